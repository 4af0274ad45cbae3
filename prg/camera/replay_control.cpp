// The interactive replay (kinds 0, 7 and 9): the viewer's pad moves the
// cursor (play, slow motion, stepping, rewinding, jumps), turns and moves
// the replay camera, changes the followed actor and the name panel; the
// replay ends on request, or, when nobody watches, after a while without a
// move.
#include "prg/camera/replay_play.h"

#include <cmath>

#include "prg/camera/cam_director.h"
#include "prg/camera/cam_view.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/present/sound.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/replay_ring.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue.h"

namespace {

// Pad bits of the replay controls.
enum : uint32_t {
    PAD_FORWARD = 0x2,
    PAD_BACK = 0x8,
    PAD_NEARER = 0x1,
    PAD_FURTHER = 0x4,
    PAD_END_REPLAY = 0x10000,
    PAD_CAMERA = 0x20000,
    PAD_STEP = 0x40000,
    PAD_SAVE = 0x80000,
    PAD_FAST = 0x100000,
    PAD_TURN_LEFT = 0x200000,
    PAD_NEXT = 0x400000,
    PAD_TURN_RIGHT = 0x800000,
    PAD_PREVIOUS = 0x1000000,
    PAD_NAMES = 0x2000000,
};

// The four values match the low pad bits above. On the turning stick the forward and back bits
// turn the camera instead of moving the cursor.
enum : uint8_t { DIR_NEARER = 1, DIR_FORWARD = 2, DIR_FURTHER = 4, DIR_BACK = 8 };

// Indexed by stick strength: strengths 0 to 3 move by 1, 4 moves by 2 and 8 moves by 8, so a light
// push gives fine control.
constexpr uint8_t kSpeed[9] = {1, 1, 1, 1, 2, 3, 4, 6, 8};
// Entry v is applied on entering variant v, not on leaving it. The four factors multiply to about
// 1, so a full round of variants comes back near the first distance unless truncation or the
// limits change it.
constexpr float kVariantScale[4] = {0.84615386f, 1.0227273f, 0.5151515f, 2.2431374f};
constexpr uint32_t kOptionAttract = 4;
constexpr uint32_t kTrainingMode = 5, kLoadedReplayMode = 10;
constexpr float kAbsentX = 28672.0f;
constexpr float kBenchZDefault = 9600.0f;

const PadStick &moveStick() { return mtPadSticks.move[rplCursor.viewerPort % MT_PAD_PORTS]; }
const PadStick &turnStick() { return mtPadSticks.aux[rplCursor.viewerPort % MT_PAD_PORTS]; }

bool networkGame() { return mtNet.isActive() != 0; }

void forward(uint8_t n)
{
    if (!rplAtClipEnd())
        rplAdvance(n, 0, 0);
}

// Also ends automatic play, even at the clip's start, so the cursor stands still once the rewind
// control is let go.
void backward(uint8_t n)
{
    if (!rplAtClipStart())
        rplAdvance(n, 1, 0);
    rplCursor.autoPlay = 0;
}

// A held stepping button: single steps and jumps.
void stepping(uint32_t pressed, uint32_t held)
{
    // Half of the usual move of 4, or a quarter with PAD_FAST. The direction tests use the pressed
    // bits, so holding a direction does not repeat the step.
    uint8_t n = (held & PAD_FAST) ? 1 : 2;
    if ((pressed & PAD_FORWARD) && !rplAtClipEnd())
        rplAdvance(n, 0, 0);
    if (pressed & PAD_NEXT)
        rplSeekFrame(rplCursor.clipEnd);
    if ((pressed & PAD_BACK) && !rplAtClipStart())
        rplAdvance(n, 1, 0);
    if (pressed & PAD_PREVIOUS)
        rplSeekFrame(rplCursor.clipStart);
}

// 1 when the frame moves ended in the fast mode (no focus or end test).
bool moveCursor(uint32_t pressed, uint32_t held)
{
    // The first control that matches wins: stepping, then the stick, then PAD_FAST, then the plain
    // buttons; automatic play moves the cursor only when none of them is used.
    const PadStick &s = moveStick();
    if (held & PAD_STEP) {
        stepping(pressed, held);
    } else if (s.dirBits & DIR_FORWARD) {
        forward(kSpeed[s.strength % 9]);
    } else if (s.dirBits & DIR_BACK) {
        backward(kSpeed[s.strength % 9]);
    } else if (held & PAD_FAST) {
        if (held & PAD_FORWARD) {
            forward(8);
        } else if (held & PAD_BACK) {
            backward(8);
        } else {
            // PAD_FAST without a direction is slow motion: it moves by 2 and turns automatic play
            // on, so the replay goes on at 4 after release.
            rplCursor.autoPlay = 1;
            forward(2);
        }
        return true;
    } else if (held & PAD_FORWARD) {
        forward(4);
    } else if (held & PAD_BACK) {
        backward(4);
    } else if (rplCursor.autoPlay) {
        forward(4);
    }
    return false;
}

// The shown table must have been built for the current clip, see shownTableBuild. An actor without
// a match record is not ruled out by that alone.
bool focusable(uint8_t id)
{
    const PlayerObject &p = motPlayers[id];
    const MatchPlayerRecord *r = mtPlayerRecordOf(&p);
    return p.motion->live && p.posX <= kAbsentX && !(r && r->trainingHidden) && rplPlay.shown[id];
}

float benchLimit()
{
    const ScnStadium *s = objVenueStadiumRecord(objVenueStadium());
    return s ? s->benchZ : kBenchZDefault;
}

// An actor may be followed when he stands on the pitch side of the bench.
void shownTableBuild()
{
    const ReplayRing *r = rplRing();
    // In these two match types an actor must pass in every frame of the clip; otherwise the clip's
    // first frame decides alone.
    bool everyFrame = gameSettings.matchType == kTrainingMode || gameSettings.matchType == kLoadedReplayMode;
    float limit = benchLimit() - 10.0f;
    for (int32_t id = 0; id < MOT_ACTOR_COUNT; id++) {
        bool shown = true;
        uint16_t i = rplCursor.clipStart;
        for (int32_t n = 0; n < RPL_FRAMES; n++, i = rplNext(i)) {
            const ReplayActorRecord &a = r->frame[i].actor[id];
            // The limit itself fails: with the default bench at 9600 the limit is 9590, so z 9589
            // passes and 9590 does not.
            if (a.pos[0] == RPL_EMPTY_TAG || !(limit > float(a.pos[2])))
                shown = false;
            // Tested after the check, so the clip's last frame counts too. The RPL_FRAMES bound
            // ends the walk if clipEnd is not met.
            if (!everyFrame || i == rplCursor.clipEnd)
                break;
        }
        rplPlay.shown[id] = shown ? 1 : 0;
    }
}

}  // namespace

int32_t rplInteractiveFrame()
{
    // Taken before any move, so it holds the position this frame started from.
    rplCursor.origin = rplPosition();
    objEnableAnimation(0);
    uint32_t pressed = rplPressed(), held = rplHeld();
    bool mayAsk = gameSettings.matchType != kLoadedReplayMode &&
                  !(gameSettings.matchType == kTrainingMode && gameSettings.trainingKind == 4);
    if (gameSettings.matchOption != kOptionAttract && !networkGame() && (pressed & PAD_SAVE) && mayAsk) {
        mtEffectCue(0);
        rplSaveStateSet(1);
        return 0;
    }
    // The fast mode leaves early: the camera still answers, but the focus, the idle countdown and
    // the end request wait until PAD_FAST is released.
    if (moveCursor(pressed, held)) {
        rplCameraControl();
        return 0;
    }
    // Runs before the countdown, since a camera move reloads the idle time that is then lowered
    // and tested.
    rplCameraControl();
    if (pressed & PAD_NEXT)
        rplCycleFocus(1);
    if (pressed & PAD_PREVIOUS)
        rplCycleFocus(-1);
    if (rplPlay.idle)
        rplPlay.idle -= 1;
    // (In a network game the peer's replay word, which the session does not
    // carry yet, would end it: the replay ends once it stands still.)
    bool end;
    if (networkGame()) {
        end = rplPlay.idle == 0;
    } else if (pressed & PAD_END_REPLAY) {
        mtEffectCue(0);
        end = true;
    } else {
        end = rplIdleExpired() != 0;
    }
    if (end)
        rplStepSet(RPL_STEP_END);
    return 0;
}

// Answers 1 only when the countdown is at zero in the attract option or with no controller taking
// part. In the other cases it refills the countdown, so a present viewer is not timed out.
int32_t rplIdleExpired()
{
    if (gameSettings.matchType == kLoadedReplayMode) {
        rplIdleReload();
        return 0;
    }
    if (gameSettings.matchOption == kOptionAttract)
        return rplPlay.idle == 0;
    // A port above 7 means the side has no controller; the pad slots must be empty as well.
    bool nobody = gameSettings.sideController[0] > 7 && gameSettings.sideController[1] > 7;
    for (const PadSlot &s : mtPadSlots)
        nobody = nobody && s.port >= MT_PAD_PORTS;
    if (nobody)
        return rplPlay.idle == 0;
    rplIdleReload();
    return 0;
}

void rplCameraControl()
{
    uint32_t pressed = rplPressed(), held = rplHeld();
    const PadStick &s = turnStick();
    // Worked on in 32 bits and narrowed only after the limits, so scaling and moving cannot
    // overflow the 16-bit field.
    int32_t distance = camState.distance;
    if (!gameSettings.paused && (pressed & PAD_CAMERA)) {
        camState.variant = uint8_t((camState.variant + 1) % 4);
        distance = int32_t(float(distance) * kVariantScale[camState.variant % 4]);
        rplIdleReload();
    }
    // On each side the button goes before the stick; strength 8 gives 32 * 8 = 256, the button's
    // rate. Opposite buttons cancel out and then do not reload the idle time.
    int32_t turn = 0;
    if (held & PAD_TURN_LEFT)
        turn += 256;
    else if (s.dirBits & DIR_FORWARD)
        turn += 32 * s.strength;
    if (held & PAD_TURN_RIGHT)
        turn -= 256;
    else if (s.dirBits & DIR_BACK)
        turn -= 32 * s.strength;
    int32_t move = 0;
    if (held & PAD_NEARER)
        move -= 256;
    else if (s.dirBits & DIR_NEARER)
        move -= 32 * s.strength;
    if (held & PAD_FURTHER)
        move += 256;
    else if (s.dirBits & DIR_FURTHER)
        move += 32 * s.strength;
    if (turn || move)
        rplIdleReload();
    // The angle wraps at 65536: 65500 + 256 becomes 220.
    camState.viewAngle = uint16_t(camState.viewAngle + turn);
    distance += move;
    bool actor0 = rplCursor.focus == 0;
    int32_t lo = 0, hi = 31488;
    switch (camState.variant) {
    case 0: lo = 496, hi = 11008; break;
    case 1: lo = actor0 ? 1168 : 1184, hi = 11008; break;
    case 2: lo = actor0 ? 656 : 640, hi = 2363; break;
    default: break;
    }
    // Applied at every call, also without a move, because a new variant or focus can change the
    // limits. From 5000, entering variant 2 scales to 2575, which is cut to 2363.
    camState.distance = int16_t(distance < lo ? lo : (distance > hi ? hi : distance));
}

void rplCycleFocus(int32_t step)
{
    int32_t id = rplCursor.focus;
    for (int32_t n = 0; n < MOT_ACTOR_COUNT; n++) {
        // Adding the count keeps the remainder from going negative: from 0 a step of -1 gives the
        // last actor.
        id = (id + step + MOT_ACTOR_COUNT) % MOT_ACTOR_COUNT;
        // Actor 0 is accepted without a test, so the search ends there when no one else can be
        // followed.
        if (id == 0 || focusable(uint8_t(id)))
            break;
    }
    rplCursor.focus = uint8_t(id);
}

void rplNamePanel()
{
    if (rplPlay.nameToggle == 1 && !mtReqInfoPanelShown())
        mtReqInfoPanel(1);
    mtReqInfoMode(rplCursor.viewerPort);
    if (mtReqInfoPanelShown())
        mtReqPlayerCaptionFor(rplCursor.focus);
    if (!gameSettings.paused && (rplPressed() & PAD_NAMES)) {
        rplPlay.nameToggle ^= 1;
        mtReqInfoPanel(rplPlay.nameToggle);
    }
}

void rplViewerStart()
{
    if (networkGame())
        mtFadeStep(1, 255);
    // The view is saved before the close-up mode is requested, so the saved values are those from
    // before the replay camera.
    camGetEye(rplPlay.savedEye);
    camGetTarget(rplPlay.savedTarget);
    rplPlay.savedProjection = camGetProjectionDistance();
    motBoneCheck = 1;
    rplCursor.focus = 0;
    mtCameraModeRequest(MT_CAM_MODE_CLOSE_UP);
    camState.variant = 0;
    if (gameSettings.matchOption != kOptionAttract) {
        mtReqInfoPanel(rplPlay.nameToggle);
        mtReqInfoPage(1);
    }
    // Needs the clip's start and end already set in the cursor, and must run before the focus is
    // cycled, as focusable reads the table.
    shownTableBuild();
}

// Falls back to port 0 whenever no valid port is found, so the result can index the pads.
int32_t rplViewerPort()
{
    if (networkGame())
        return 0;
    if (rplKindGet() == RPL_KIND_INSTANT) {
        int32_t port = gameSettings.pauseOpener;
        return port > 7 ? 0 : port;
    }
    // An event actor out of range is replaced by actor 1, so the lookup stays inside the table.
    const PlayerObject &p = motPlayers[rplCursor.eventActor < MOT_ACTOR_COUNT ? rplCursor.eventActor : 1];
    uint8_t side = p.side & 1;
    if (gameSettings.sideController[side] <= 7)
        return gameSettings.sideController[side];
    // The side has no controller of its own, so the first pad slot playing for the actor's team is
    // taken.
    for (const PadSlot &s : mtPadSlots)
        if (s.port <= 7 && s.team == p.team)
            return s.port;
    return 0;
}
