// The penalty shoot-out camera (mode 18): a fixed view of the spot while a
// kick is set up (its aux state is the cue the kicker waits on), then
// match-camera shots of the run-up, of the kicker or the keeper after the
// kick, and a wide shot once the shoot-out is decided.
#include "prg/camera/cam_stop.h"
#include "prg/camera/cam_stop_local.h"
#include "prg/match/core/match.h"
#include "prg/match/present/flags.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/services/svc_model.h"
#include "prg/scenes/phases.h"
#include "prg/scenes/scene_records.h"

namespace {

constexpr int16_t kSpotDistance = 5120;
constexpr float kSpotX = -10649.0f, kSpotY = -240.0f, kSpotEyeY = -768.0f;
constexpr float kSpotProjection = 1430.0f;
constexpr uint8_t kReacting = 5;            // the kicker's reaction after the kick
constexpr uint8_t kQuietA = 129, kQuietB = 130;
constexpr uint8_t kLastPlayer = 22;
constexpr uint8_t kTenthKick = 9;           // kick numbers count from 0

uint8_t kicker() { return camStopId(mtShootout.takerId); }
uint8_t reaction(uint8_t id) { return phsActorGet(id)->work->actionTag; }
bool reacting(uint8_t id) { return motPlayers[id].actSub == kReacting; }
bool quiet(uint8_t code) { return code == kQuietA || code == kQuietB; }
int32_t goals(int32_t side) { return mtTeamStatWord5(side); }
bool oddKick() { return (mtShootout.kickIndex & 1) != 0; }
// The side that just kicked: side 1 on odd kicks.
int32_t kickingSide() { return oddKick() ? 1 : 0; }

void panelsHide()
{
    mtReqProfilePanelHide();
    mtReqPlayerMarkers(0);
    mtReqShootoutPanel(0);
}

// The common end of the side, kicker and other shots.
void kickShot(uint8_t preset)
{
    uint8_t k = kicker();
    camStopShot();
    camMatchStartPreset(preset);
    camMatchSetFocus(k);
    camStopRange(800, 800);
    camMatchSetLag(0.2f);
    camStopLayout(3);
    mtMdl.lodLevelSet(k, 0);
    mtMdl.lodLockSet(k, 1);
    panelsHide();
    camState.subState = 1;
}

void runUpShot()
{
    camStopShot();
    switch (mtRandom(3)) {
    case 0: camMatchStartPreset(20); camStopRange(1000, 500); break;
    case 1: camMatchStartPreset(11); camStopRange(1000, 800); break;
    default:
        camMatchStartPreset(16);
        camStopRange(800, 1000);
        camMatchSetOffset(-100.0f, 0.0f, 0.0f);
        break;
    }
    camMatchSetLag(0.2f);
    camStopLayout(3);
    camState.subState = 1;
}

void sideShot()
{
    static const uint8_t kPresets[5] = {5, 6, 12, 13, 14};
    uint8_t k = kicker();
    if (!reacting(k) || quiet(reaction(k)))
        return;
    int32_t s = kickingSide();
    if (mtShootout.pressureMark[s] != 2)
        return;
    mtShootout.pressureMark[s] = 0;
    mtShootout.pressureMark[s ^ 1] = 1;
    kickShot(kPresets[mtRandom(5)]);
}

void kickerShot()
{
    static const uint8_t kCheer[4] = {12, 13, 5, 14}, kPlain[2] = {5, 14};
    uint8_t k = kicker(), code = reaction(k);
    if (!reacting(k) || quiet(code))
        return;
    int32_t s = kickingSide();
    if (mtShootout.pressureMark[s] == 2)
        mtShootout.pressureMark[s] = 0;
    else if (goals(s) <= goals(s ^ 1))
        return;
    bool cheer = code == 22 || code == 33 || code == 39 || code == 58;
    kickShot(cheer ? kCheer[mtRandom(4)] : kPlain[mtRandom(2)]);
}

void otherShot()
{
    uint8_t k = kicker();
    if (!camShootoutResultIsShot(k))
        return;
    if (mtShootout.kickIndex >= kTenthKick && reacting(k)) {
        kickShot(camShootoutPickPreset());
        return;
    }
    int32_t s = kickingSide();
    if (goals(s) > goals(s ^ 1)) {
        kickShot(camShootoutPickPreset());
    } else if (goals(s) == goals(s ^ 1) && mtShootout.pressureMark[s] == 2) {
        mtShootout.pressureMark[s] = 0;
        kickShot(camShootoutPickPreset());
    }
}

void decidedShot()
{
    uint8_t focus = camStopId(mtShootout.result == 1 ? mtShootout.takerId : mtShootout.keeperId);
    camStopShot();
    camMatchSetFocus(focus);
    matchState.kickerId = focus;
    for (uint8_t id = 1; id <= kLastPlayer; id++)
        mtMdl.lodLockSet(id, 0);
    switch (mtRandom(4)) {
    case 1: camMatchStartPreset(0); camStopRange(4000, 4000); break;
    case 2: camMatchStartPreset(5); camStopRange(1500, 800); break;
    case 3: camMatchStartPreset(13); camStopRange(3000, 3000); break;
    default: camMatchStartPreset(14); camStopRange(3000, 3000); break;
    }
    camMatchSetLag(0.2f);
    camSetControlFlagsByte(1);
    panelsHide();
    camState.subState = 1;
}

// The decided wide shot comes a third of a second after the deciding
// kick, once no shot of the match camera holds the flags.  The focus mark
// the match camera's reset leaves is no shot: only the next update clears
// it, and the spot view runs none.
void decidedWait()
{
    if (camStop.shotCounter >= uint32_t(camStopFps() / 3)) {
        if ((camGetControlFlags() & ~uint32_t(CAMF_FOCUS_CHANGED)) == 0)
            decidedShot();
        return;
    }
    camStop.shotCounter++;
}

void shotChoose()
{
    switch (mtPhaseGet(MT_LEVEL_STEP)) {
    case 4: runUpShot(); return;
    case 6:
        if (mtShootoutDecided(uint8_t(goals(0)), uint8_t(goals(1)))) {
            decidedWait();
            return;
        }
        if (mtShootout.result == 1) {
            sideShot();
        } else if (mtShootout.result == 0 ||
                   (mtShootout.result == 255 && matchState.stoppageFrames > 3 * camStopFps())) {
            if (kicker() == matchState.lastTouchers[0])
                kickerShot();
            else
                otherShot();
        }
        return;
    case 7: decidedWait(); return;
    default: return;
    }
}

void spotView()
{
    camState.distance = kSpotDistance;
    camState.viewAngle = 0;
    camState.aux = 1;
    camSetTarget(kSpotX, kSpotY, 0.0f);
    camSetEye(kSpotX, kSpotEyeY, float(kSpotDistance));
    camSetProjectionDistance(kSpotProjection);
}

}  // namespace

uint8_t camShootoutPickPreset()
{
    static const uint8_t kPresets[4] = {20, 13, 8, 14};
    return kPresets[mtRandom(4)];
}

int32_t camShootoutResultIsShot(uint8_t actor)
{
    uint8_t c = reaction(camStopId(actor));
    return c == 2 || (c >= 5 && c <= 11) || c == 22 || c == 33 || c == 39 || c == 58 || c == 111 ? 1 : 0;
}

void camShootoutCamera()
{
    switch (camState.subState) {
    case 0:
        spotView();
        shotChoose();
        return;
    case 1: {
        camMatchUpdate();
        uint8_t step = mtPhaseGet(MT_LEVEL_STEP);
        if (step == 3 || step == 5) {
            camMatchReset();
            camSetClipPlanes(50.0f, 16000.0f);
            camStop.shotCounter = 0;
            camState.subState = 0;
        }
        return;
    }
    default: return;
    }
}
