// The foul camera's shots of the referee's scene: the pick by the scene
// the referee plays, the set-up states and the states that hold, widen or
// tighten a shot and may cut to the close shot of state 16.
#include "prg/camera/cam_stop.h"
#include "prg/camera/cam_stop_local.h"
#include "prg/match/core/geometry.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/camera.h"

namespace {

// The first five entries are the presets of kPresetsA5, so an even draw from this table lands on
// one of those half the time.
const uint8_t kPresetsA10[10] = {0, 3, 4, 10, 14, 6, 5, 7, 13, 17};
// These are exactly the presets for which camPresetIsWide returns 0.
const uint8_t kPresetsA5[5] = {10, 14, 0, 3, 4};

// Numbering continues after states 0-5, which camFoulCamera sends to panStates. Each state handled
// by setUp must be followed directly by its holding state, because setUp leaves with s + 1.
enum : uint8_t {
    ST_REFEREE = 6, ST_REFEREE_HOLD = 7, ST_TAKER_HOLD = 8, ST_PAIR = 9, ST_PAIR_HOLD = 10,
    ST_TAKER_CLOSE = 11, ST_TAKER_CLOSE_HOLD = 12, ST_PAIR_CLOSE = 13, ST_PAIR_WIDEN = 14,
    ST_HEADING = 15, ST_CLOSE = 16, ST_CLOSE_RUN = 17, ST_TAKER_WIDE = 18, ST_TAKER_WIDE_HOLD = 19,
    ST_OTHER = 20, ST_OTHER_MEET = 21, ST_SCENE = 22, ST_SCENE_HOLD = 23, ST_CARD = 24, ST_CARD_HOLD = 25,
};

// Bit 2 and bits 8-9 of the foul record's flag word.
constexpr uint32_t kFlagBit2 = 0x4, kFlagBits89 = 0x300;
constexpr float kLagFloor = 0.1f, kLagFall = 0.005f;
constexpr float kRangeFloor = 900.0f;

uint32_t flagWord() { return mtPeople.foul.variant; }
bool bit2() { return (flagWord() & kFlagBit2) != 0; }
bool bits89() { return (flagWord() & kFlagBits89) != 0; }
// The fraction is cut off: at 25 frames a second, 2.5 seconds would give 62 frames, not 62.5.
uint32_t frames(float seconds) { return uint32_t(seconds * float(camStopFps())); }

// The argument of mtRandom is the table's length and the result is used as the index, so the two
// must change together.
void presetA10() { camMatchStartPreset(kPresetsA10[mtRandom(10)]); }
void presetA5() { camMatchStartPreset(kPresetsA5[mtRandom(5)]); }
void presetA5OrA10()
{
    if (mtRandomPercent(71))
        presetA5();
    else
        presetA10();
}
// A 0 from camFoulPresetChoice means that the drawn preset is already running; the camera then
// keeps it instead of starting it again.
void presetChoice()
{
    if (uint8_t p = camFoulPresetChoice())
        camMatchStartPreset(p);
}

// The limits are tested before the step, so the range can end up to one step beyond them. Widening
// by 5 up to 2300 takes 2298 to 2303 and then stops; shrinking by 4 takes 902 to 898, below the
// floor of 900.
void rangeAdd(float by, float whileAbove, float whileAtMost)
{
    float r = camMatchGetRange();
    if (r > whileAbove && r <= whileAtMost)
        camMatchSetRange(r + by);
}
void shrink(float by) { rangeAdd(-by, kRangeFloor, 1e30f); }

// Compares squared distances on the ground plane, which saves a square root; a distance of exactly
// d counts as within.
bool within(uint8_t a, uint8_t b, float d)
{
    const PlayerObject &p = camStopActor(a), &q = camStopActor(b);
    return mtDistSqF(p.posX, p.posZ, q.posX, q.posZ) <= d * d;
}

// The counter of a holding shot: 1 in the frame it reaches at, when the
// 50 % cut to the close shot is drawn.
bool tick(uint32_t at)
{
    // The equality below holds in one frame only, so a draw that fails is not repeated. The
    // counter has to start below the limit, and the >= tests in holdStates rely on this increment
    // having run first.
    camStop.foulCounter++;
    return camStop.foulCounter == at;
}
// Only the state changes here; the close shot is set up on the next call, and the rest of the
// current holding step still runs.
void maybeClose()
{
    if (mtRandomPercent(50))
        camState.subState = ST_CLOSE;
}

void settle()
{
    if (camStop.foulLag > kLagFloor)
        camFoulLag(camStop.foulLag - kLagFall);
}

// The phase counter moved on so that the scene ends with the shot.
void phaseCounterTo(float seconds) { matchState.stoppageFrames = int32_t(frames(seconds)); }

// Waits for bit 2 of the flag word, then leaves the referee shot in one of three ways: on to the
// taker, the same preset without a focus, or a new shot without a focus.
void refereeHold()
{
    if (!bit2())
        return;
    // With bits 8-9 clear the taker is certain and no random number is drawn; with either set, the
    // draw decides.
    if (!bits89() || mtRandomPercent(71)) {
        camMatchSetFocus(camStopTaker());
        camFoulLag(0.7f);
        camStop.foulCounter = 0;
        camState.subState = ST_TAKER_HOLD;
        return;
    }
    // The preset drawn at set-up decides: 0, 3, 4, 10 and 14 go to the else branch and get a new
    // shot, while the others keep their framing and only lose the focus.
    if (camPresetIsWide(camMatchGetMode())) {
        camMatchSetFocus(CAM_FOCUS_NONE);
        camFoulLag(0.9f);
    } else {
        camStopShot();
        phaseCounterTo(mtPeople.foul.outcome == 1 ? 1.0f : 2.0f);
        presetChoice();
        camMatchSetFocus(CAM_FOCUS_NONE);
        camFoulLag(0.7f);
        camMatchSetOffset(0.0f, -20.0f, 0.0f);
        camStopRange(800, 800);
        camStopLayout(3);
    }
    camState.subState = CAM_FOUL_SETTLE;
}

void sceneHold()
{
    uint8_t t = camStopTaker();
    // Actor 0 is the referee. The focus test keeps the channels from being set again each frame
    // once the taker has the focus.
    if (within(t, 0, 640.0f) && camMatchGetFocus() != t) {
        camMatchSetFocus(t);
        camMatchChannel1(0.05f, 1.0f, 0.7f);
        camMatchChannel2(0.05f, 1.0f, 0.7f);
        camMatchChannel3(0.5f, 1.0f, 3000.0f);
    }
    if (!tick(frames(2.5f)))
        return;
    camStopShot();
    if (bits89() && mtRandomPercent(30)) {
        camMatchSetFocus(CAM_FOCUS_NONE);
    } else if (camMatchGetFocus() == t) {
        // The focus already reached the taker, so neither a new preset nor a new range is chosen
        // and the phase counter is left alone.
        camFoulLag(1.0f);
        camState.subState = CAM_FOUL_SETTLE;
        return;
    } else {
        camMatchSetFocus(t);
    }
    presetChoice();
    camFoulLag(0.3f);
    camStopRange(700, 600);
    camSetDepthMode(3);
    camMatchSetOffset(0.0f, -10.0f, 0.0f);
    camSetControlFlagsByte(3);
    phaseCounterTo(mtPeople.foul.outcome == 1 ? 1.5f : 2.5f);
    camState.subState = CAM_FOUL_SETTLE;
}

// The set-up states (6, 9, 11, 13, 16, 18, 20, 22, 24).
void setUp(uint8_t s)
{
    // The taker and the other player are looked up again for each set-up, and camStopShot comes
    // before any setting of the new shot.
    uint8_t t = camStopTaker(), o = camStopOther();
    camStopShot();
    switch (s) {
    case ST_REFEREE:
        camMatchSetFocusAt(0, t);
        camMatchSetFocusAt(1, 0);
        presetA10();
        camFoulLag(0.6f);
        camMatchSetOffset(0.0f, -20.0f, 0.0f);
        camStopRange(1000, 1000);
        camStopLayout(4);
        break;
    case ST_PAIR:
        camMatchSetFocusAt(0, o);
        camMatchSetFocusAt(1, t);
        presetA10();
        camFoulLag(0.7f);
        if (mtRandom(3) < 2) {
            camMatchSetOffset(0.0f, -60.0f, 0.0f);
            camStopRange(1500, 800);
        } else {
            camStopRange(2000, 1500);
        }
        camStopLayout(3);
        break;
    case ST_TAKER_CLOSE: case ST_PAIR_CLOSE:
        if (s == ST_TAKER_CLOSE) {
            camMatchSetFocus(t);
        } else {
            camMatchSetFocusAt(0, o);
            camMatchSetFocusAt(1, t);
        }
        presetA5OrA10();
        camFoulLag(0.7f);
        camMatchSetOffset(0.0f, -20.0f, 0.0f);
        if (s == ST_TAKER_CLOSE)
            camStopRange(1000, 1500);
        else
            camStopRange(700, 500);
        camStopLayout(3);
        break;
    case ST_CLOSE:
        presetChoice();
        camMatchSetFocus(t);
        camFoulLag(0.7f);
        camStopRange(500, 500);
        camStopLayout(3);
        break;
    case ST_TAKER_WIDE:
        camMatchSetFocus(t);
        presetA10();
        camFoulLag(0.7f);
        if (mtPeople.foul.sceneKind == 1)
            camStopRange(1500, 1000);
        else
            camStopRange(2000, 1500);
        camStopLayout(3);
        break;
    case ST_OTHER:
        camMatchSetFocus(o);
        presetA10();
        camFoulLag(0.7f);
        camMatchSetOffset(0.0f, -70.0f, 0.0f);
        camStopRange(1000, 800);
        camStopLayout(3);
        break;
    case ST_SCENE:
        camMatchSetFocus(CAM_FOCUS_NONE);
        presetA5();
        camFoulLag(0.8f);
        camStopRange(1000, 1000);
        camSetDepthMode(3);
        camMatchSetOffset(0.0f, -20.0f, 0.0f);
        camSetControlFlagsByte(3);
        // sceneHold times its cut from this zero.
        camStop.foulCounter = 0;
        break;
    default:   // ST_CARD
        camStop.foulCounter = 0;
        camMatchSetFocus(CAM_FOCUS_NONE);
        presetA10();
        camFoulLag(0.8f);
        if (mtRandomPercent(50))
            camStopRange(1800, 800);
        else
            camStopRange(3500, 1500);
        camStopLayout(4);
        break;
    }
    // Moves to the paired holding state, for example 9 to 10 or 24 to 25.
    camState.subState = uint8_t(s + 1);
}

// One frame of a holding shot. State 17 has no case and falls to the default, so the close shot
// stays as set up, with no timer.
void holdStates(uint8_t s)
{
    uint8_t t = camStopTaker(), o = camStopOther();
    switch (s) {
    case ST_TAKER_HOLD:
        if (tick(frames(2.0f)))
            maybeClose();
        if (camStop.foulCounter >= frames(2.0f))
            shrink(4.0f);
        settle();
        break;
    case ST_PAIR_HOLD:
        if (tick(frames(3.0f))) {
            if (mtRandomPercent(50)) {
                camState.subState = ST_CLOSE;
            } else {
                camMatchSetFocus(o);
                camFoulLag(0.9f);
            }
        }
        break;
    case ST_TAKER_CLOSE_HOLD:
        if (tick(frames(5.0f)))
            maybeClose();
        if (camStop.foulCounter >= frames(5.0f))
            shrink(4.0f);
        break;
    case ST_PAIR_WIDEN:
        if (tick(frames(2.0f)))
            maybeClose();
        // After two seconds the range grows by 5 a frame. Once it is at least 1500 the focus goes
        // to the taker, and growth goes on to just past 2300: from 1500, 161 steps end at 2305.
        if (camStop.foulCounter >= frames(2.0f)) {
            if (camMatchGetRange() >= 1500.0f) {
                camMatchSetFocus(t);
                camFoulLag(0.7f);
            }
            rangeAdd(5.0f, -1e30f, 2300.0f);
        }
        break;
    case ST_TAKER_WIDE_HOLD:
        if (tick(frames(3.0f)))
            maybeClose();
        break;
    case ST_OTHER_MEET:
        // There is no timer here: the pair framing and the widening apply only in frames where the
        // two are within 256 of each other.
        if (within(t, o, 256.0f)) {
            camMatchSetFocusAt(0, t);
            camMatchSetFocusAt(1, o);
            camFoulLag(0.7f);
            rangeAdd(5.0f, -1e30f, 2000.0f);
        }
        break;
    case ST_CARD_HOLD:
        // The percentage is drawn only in the frame when the tick fires; if it fails, the card
        // shot stays and keeps tightening.
        if (tick(frames(2.0f)) && mtRandomPercent(50)) {
            camStopShot();
            presetChoice();
            camFoulLag(0.8f);
            camStopRange(800, 800);
            camStopLayout(3);
            camState.subState = CAM_FOUL_SETTLE;
        }
        if (camStop.foulCounter >= frames(2.0f))
            shrink(8.0f);
        break;
    default: break;
    }
}

}  // namespace

// Entered from slowDown once the foul phase reaches the scene step. It picks the state that
// camFoulShotStates runs from the next frame on.
void camFoulSceneShot()
{
    uint8_t outcome = mtPeople.foul.outcome;
    uint8_t next;
    if (outcome == 3) {
        next = ST_CARD;
    } else if (outcome == 4 || outcome == 5) {
        next = ST_PAIR;
    } else if (outcome == 7) {
        next = mtPeople.foul.sceneKind == 1 && mtRandomPercent(50) ? ST_OTHER : ST_TAKER_WIDE;
    } else if (outcome == 8) {
        next = mtRandomPercent(50) ? ST_PAIR_CLOSE : ST_TAKER_CLOSE;
    } else {
        const MatchPlayerRecord *rec = mtPlayerRecordOf(&camStopActor(camStopTaker()));
        camStopShot();
        // camFoulPresetByAngle starts a preset as a side effect, so it must follow camStopShot. If
        // a later condition fails, the state chosen instead draws its own preset in setUp. The
        // draw passes for 0-7, eight times in ten.
        if (camFoulPresetByAngle() && mtRandom(10) <= 7 && rec && !rec->outOfAction) {
            camMatchSetFocus(camStopTaker());
            camFoulLag(0.6f);
            camMatchSetOffset(0.0f, -20.0f, 0.0f);
            if (mtRandom(3) == 0)
                camStopRange(800, 800);
            else
                camStopRange(1000, 1600);
            camStopLayout(3);
            // This state has no case in setUp, so its shot is fully prepared above.
            next = ST_HEADING;
        } else if (mtRandom(10) <= 5 && within(camStopTaker(), 0, 1536.0f)) {
            next = ST_REFEREE;
        } else {
            next = ST_SCENE;
        }
    }
    camState.subState = next;
    // The holding states compare the counter for equality, so it must not carry over the count
    // left by speedUp.
    camStop.foulCounter = 0;
    mtFogApply(1);
}

// The result tells camFoulCamera whether to call camMatchUpdate in this frame. Except for the
// referee shot, set-up states return false, so the update resumes with the holding state in the
// next frame.
bool camFoulShotStates()
{
    uint8_t s = camState.subState;
    switch (s) {
    case ST_REFEREE:
        setUp(s);
        return true;
    case ST_PAIR: case ST_TAKER_CLOSE: case ST_PAIR_CLOSE: case ST_CLOSE: case ST_TAKER_WIDE: case ST_OTHER:
    case ST_SCENE: case ST_CARD:
        setUp(s);
        return false;
    case ST_REFEREE_HOLD: refereeHold(); return true;
    case ST_SCENE_HOLD: sceneHold(); return true;
    case ST_HEADING:
        // Unlike refereeHold, this needs bit 2 and one of bits 8-9 together; until then the lag
        // just keeps falling.
        if (bit2() && bits89()) {
            camMatchSetFocus(CAM_FOCUS_NONE);
            camFoulLag(0.7f);
            camState.subState = CAM_FOUL_SETTLE;
        } else {
            settle();
        }
        return true;
    case CAM_FOUL_SETTLE: settle(); return true;
    default:
        holdStates(s);
        return true;
    }
}
