// The short stoppage scripts: the fouled player in the phase after the
// foul (mode 16), the teams before a penalty shoot-out (mode 17) and the
// injured player (mode 29).
#include "prg/camera/cam_stop.h"
#include "prg/camera/cam_stop_local.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/match/rules/shootout.h"

namespace {

// Runs three short scenes, each using camState.subState to tell the first call, which sets up the
// shot, from later ones, which mainly advance it with camMatchUpdate. The shoot-out intro also
// watches matchState.stoppageFrames and swaps shots when it reaches set times. Actors, presets and
// moves are drawn with mtRandom, so the order of the draws decides which shots a given random
// sequence yields.
constexpr uint16_t kLyingMotion = 1434;   // the injured player lies still
constexpr uint32_t kMirrorX = 2;           // mirror value that negates x

// The injury moves: a sweep from the stand toward the lying player.
const CamKeyDef kInjuryA[CAM_KEYS] = {
    {{3812, -180, 9523}, {13288, -1032, -289}, 660.0f, 0.0f},
    {{3826, -180, 9537}, {13157, -1043, -410}, 660.0f, 0.71f},
    {{4068, -264, 9643}, {8779, -642, -3175}, 660.0f, 0.85f},
    {{4282, -297, 9608}, {6434, -347, -3885}, 660.0f, 1.0f},
};
const CamKeyDef kInjuryB[CAM_KEYS] = {
    {{3936, -215, 9227}, {14435, -2986, 932}, 852.5f, 0.0f},
    {{4293, -215, 9394}, {8517, -3193, -3252}, 852.5f, 0.68f},
    {{4317, -222, 9356}, {6372, -2319, -3980}, 852.5f, 0.83f},
    {{4393, -222, 9344}, {5521, -1759, -4178}, 852.5f, 1.0f},
};
const CamKeyDef kInjuryC[CAM_KEYS] = {
    {{3574, -135, 9508}, {14059, -1563, 850}, 742.5f, 0.0f},
    {{3588, -135, 9525}, {13884, -1563, 643}, 742.5f, 0.71f},
    {{3693, -140, 9553}, {11411, -1189, -1681}, 742.5f, 0.86f},
    {{3988, -149, 9703}, {6964, -1198, -3598}, 742.5f, 1.0f},
};

// Shoot-out intro: the keeper's team-mates at 0 and 15 seconds, the whole
// pitch from 30.
const uint8_t kIntroFirst[3] = {8, 9, 10}, kIntroSecond[3] = {19, 20, 21};
const uint8_t kIntroPresetsFirst[4] = {0, 3, 6, 8}, kIntroPresetsSecond[4] = {18, 19, 4, 15};
constexpr int32_t kIntroSecondAt = 15, kIntroOverviewAt = 30;

// Only id is checked for presence; the fallback is returned as it is.
uint8_t presentOr(uint8_t id, uint8_t fallback)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(&motPlayers[id]);
    return rec && rec->present ? id : fallback;
}

void introShot(const uint8_t actors[3], uint8_t fallback, const uint8_t presets[4])
{
    camStopShot();
    // The actor is drawn before the preset, in separate statements, which fixes the order of the
    // two draws.
    camMatchSetFocus(presentOr(actors[mtRandom(3)], fallback));
    camMatchStartPreset(presets[mtRandom(4)]);
    camMatchSetLag(0.7f);
    camMatchSetOffset(0.0f, -40.0f, 0.0f);
    camStopRange(1500, 1500);
    camSetControlFlagsByte(1);
}

void introOverview()
{
    camStopShot();
    camMatchSetFocus(CAM_FOCUS_NONE);
    camMatchStartPreset(10);
    camMatchSetLag(10.0f);
    camMatchSetRange(0.0f);
    // With no actor in focus the aim is given by hand: above the centre of the pitch, 4608 up,
    // since y is negative upward.
    camMatchSetKeyTarget(0, 0.0f, -4608.0f, 0.0f);
    camSetControlFlagsByte(0);
    camSetClipPlanes(50.0f, 16000.0f);
}

void injuryShot(uint8_t id)
{
    static const uint8_t kPresets[4] = {18, 0, 3, 4};
    camMatchSetFocus(id);
    // Kept in a variable because the offset and range below depend on which preset was drawn.
    uint8_t preset = kPresets[mtRandom(4)];
    camMatchStartPreset(preset);
    camMatchSetLag(0.1f);
    if (preset == 18) {
        camMatchSetOffset(0.0f, -80.0f, 0.0f);
        camStopRange(1000, 1000);
    } else {
        camMatchSetOffset(0.0f, 110.0f, 0.0f);
        camStopRange(1500, 1500);
    }
    camStopLayout(4);
}

}  // namespace

void camPhase16Camera()
{
    static const uint8_t kPresets[5] = {0, 3, 4, 10, 14};
    if (camState.subState == 0) {
        camMatchSetFocus(camStopOther());
        camMatchStartPreset(kPresets[mtRandom(5)]);
        camMatchShake(10.0f);
        // A nonzero variant gives a range from 1301 to 1700; the other case uses the shorter 600.
        if (mtPeople.foul.variant != 0)
            camMatchSetRange(float(1700 - mtRandom(400)));
        else
            camStopRange(600, 600);
        camStopLayout(8);
        camState.subState = 1;
    }
    camMatchUpdate();
}

void camShootoutIntroCamera()
{
    int32_t f = camStopFps();
    if (camState.subState == 0) {
        // Moving the clock to 30 seconds makes the last test below true in this same call, so the
        // overview replaces the first shot at once and the second group is skipped.
        if (mtShootout.entryMode == 1 || mtShootout.entryMode == 2)
            matchState.stoppageFrames = kIntroOverviewAt * f;
        introShot(kIntroFirst, 1, kIntroPresetsFirst);
        camState.subState = 1;
    }
    // An exact match starts the shot once, but the counter must land on that frame. At 60 frames a
    // second the changes come at 900 and 1800.
    if (matchState.stoppageFrames == kIntroSecondAt * f)
        introShot(kIntroSecond, MOT_SIDE1_FIRST, kIntroPresetsSecond);
    if (matchState.stoppageFrames == kIntroOverviewAt * f)
        introOverview();
    camMatchUpdate();
}

void camInjuryCamera()
{
    if (camState.subState != 0) {
        camMatchUpdate();
        return;
    }
    uint8_t id = camStopId(mtPeople.foul.injuredActor);
    const PlayerObject &p = motPlayers[id];
    camStopShot();
    // Two times in three a scripted move plays, otherwise a preset shot on the player.
    if (mtRandom(3) > 0) {
        const CamKeyDef *keys = kInjuryC;
        if (p.motion->motionId == kLyingMotion)
            keys = mtRandomPercent(50) ? kInjuryB : kInjuryA;
        // The keys are written for the positive x half, so a player at x 0 or below gets them
        // mirrored. The move is given four seconds of frames.
        camMatchScriptDefault(CAM_KEYS - 1, keys, p.posX <= 0.0f ? kMirrorX : 0, 4 * camStopFps());
    } else {
        injuryShot(id);
    }
    // The setup call ends here without camMatchUpdate; updates begin with the next call.
    camState.subState = 1;
}
