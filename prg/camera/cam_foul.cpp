// The foul camera (mode 14): a pan from the play framing toward the foul,
// then, once the referee's scene begins, one of the shots of
// cam_foul_shots.cpp chosen by the scene the referee plays.
#include <cmath>

#include "prg/camera/cam_standard_local.h"
#include "prg/camera/cam_stop.h"
#include "prg/camera/cam_stop_local.h"
#include "prg/match/core/match.h"
#include "prg/match/people/people.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/flags.h"
#include "prg/match/rules/rules.h"
#include "prg/match/services/svc_net.h"

CamStopState camStop;

namespace {

enum : uint8_t {
    ST_START = 0,
    ST_PAN_FAST = 1,
    ST_PAN_SLOW = 2,
    ST_AIM = 3,
    ST_SPEED_UP = 4,
    ST_SLOW_DOWN = 5,
};

constexpr uint8_t kCamKindPlayer = 12;
constexpr int32_t kSlowPanChance = 59;   // mtRandom (100) above it: the slow pan
constexpr uint8_t kSceneStep = 4;        // the step at which the referee's scene begins

float aimZMax() { return float(camKindRow(camState.kind)->aimZMax); }

// The human's player of the player camera is out of action.
bool followedOutOfAction()
{
    for (const PadSlot &s : mtPadSlots) {
        if (s.actor == MT_NO_ACTOR || s.actor >= MOT_ACTOR_COUNT)
            continue;
        const MatchPlayerRecord *rec = mtPlayerRecordOf(&motPlayers[s.actor]);
        return rec && rec->outOfAction;
    }
    return false;
}

// The slow pan: a plain foul, not in a restart's position, with nothing
// else to show, by a side that is not ahead, and only now and then.
bool slowPan()
{
    if (mtNet.isActive() || mtPeople.foul.sceneKind != 1 || matchState.foulRestart == 1 ||
        matchState.advantagePlayed != 0 || matchState.advantageCalledLate != 0)
        return false;
    int32_t side = camStopTaker() >= MOT_SIDE1_FIRST ? 1 : 0;
    if (mtTeamScore(side, 0) > mtTeamScore(side ^ 1, 0))
        return false;
    return mtRandom(100) > kSlowPanChance;
}

void panStart()
{
    float pair[6], framing[6];
    camGetEye(pair);
    camGetTarget(pair + 3);
    for (int32_t i = 0; i < 6; i++)
        framing[i] = pair[i];
    camFollowStep(framing);
    bool slow = slowPan();
    float frames = slow ? float(camStopFps()) : float(camStopFps() / 2);
    for (int32_t i = 0; i < 6; i++) {
        camStop.pan[i] = framing[i] - pair[i];
        camStop.panStep[i] = camStop.pan[i] / frames;
    }
    camState.viewAngle = 0;
    if (slow)
        camSetControlFlags(CAMF_DEPTH);
    camState.subState = slow ? ST_PAN_SLOW : ST_PAN_FAST;
}

// One frame of the pan: eye and target move on while the target stays in
// front of the kind's far aim limit.
void panStep()
{
    float eye[3], target[3];
    camGetEye(eye);
    camGetTarget(target);
    if (!(target[2] < aimZMax()))
        return;
    for (int32_t i = 0; i < 3; i++) {
        eye[i] += camStop.panStep[i];
        target[i] += camStop.panStep[i + 3];
        camStop.pan[i] -= camStop.panStep[i];
        camStop.pan[i + 3] -= camStop.panStep[i + 3];
    }
    camSetEyeVec(eye);
    camSetTargetVec(target);
}

// The motions in which the fouled player is worth the focus.
bool otherDown()
{
    uint16_t m = camStopActor(camStopOther()).motion->motionId;
    return m == 1142 || (m >= 1145 && m <= 1147);
}

void slowPanEnd()
{
    camStopShot();
    camMatchSetFocus(otherDown() && mtRandomPercent(71) ? camStopOther() : camStopTaker());
    if (uint8_t p = camFoulPresetChoice())
        camMatchStartPreset(p);
    camFoulLag(0.1f);
    if (mtRandomPercent(50) && camPresetIsWide(camMatchGetMode()))
        camMatchSetOffset(0.0f, -40.0f, 0.0f);
    switch (mtRandom(3)) {
    case 0: camStopRange(800, 1000); camSetDepthMode(4); break;
    case 1: camStopRange(2000, 1000); camSetDepthMode(8); break;
    default: camStopRange(700, 500); camSetDepthMode(4); break;
    }
    camSetControlFlagsByte(3);
    mtReqHudVisible(0);
    camState.subState = CAM_FOUL_SETTLE;
}

// The target's pan toward the taker or the other player: direction and
// the acceleration that covers the distance in F frames each way.
void aimStart()
{
    const PlayerObject &p = camStopActor(matchState.foulRestart == 1 ? camStopTaker() : camStopOther());
    float target[3];
    camGetTarget(target);
    float pz = p.posZ < aimZMax() ? p.posZ : aimZMax();
    float d[3] = {p.posX - target[0], 0.0f, pz - target[2]};
    float len = std::sqrt(d[0] * d[0] + d[2] * d[2]);
    camStop.dir[0] = len > 0.0f ? d[0] / len : 0.0f;
    camStop.dir[1] = 0.0f;
    camStop.dir[2] = len > 0.0f ? d[2] / len : 0.0f;
    float f = float(camStopFps());
    camStop.accel = len / (f * f);
    camStop.speed = 0.0f;
    camStop.foulCounter = 0;
    camState.subState = ST_SPEED_UP;
}

void aimMove()
{
    float target[3];
    camGetTarget(target);
    for (int32_t i = 0; i < 3; i++)
        target[i] += camStop.speed * camStop.dir[i];
    if (target[2] > aimZMax())
        target[2] = aimZMax();
    camSetTargetVec(target);
}

void speedUp()
{
    camStop.speed += camStop.accel;
    aimMove();
    if (++camStop.foulCounter >= uint32_t(camStopFps()))
        camState.subState = ST_SLOW_DOWN;
}

void slowDown()
{
    camStop.speed = camStop.speed > camStop.accel ? camStop.speed - camStop.accel : 0.0f;
    aimMove();
    if (mtPhaseGet(MT_LEVEL_STEP) == kSceneStep && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FOUL)
        camFoulSceneShot();
}

// States 0-5; 1 when camMatchUpdate is to follow.
bool panStates()
{
    int32_t f = camStopFps();
    switch (camState.subState) {
    case ST_START:
        if (camState.kind == kCamKindPlayer && followedOutOfAction())
            camState.subState = ST_SLOW_DOWN;
        else if (mtPhaseGet(MT_LEVEL_STEP) == 1)
            panStart();
        return true;
    case ST_PAN_FAST:
        panStep();
        if (matchState.stoppageFrames >= f / 2) {
            camStop.foulCounter = 0;
            camState.subState = ST_AIM;
        }
        return true;
    case ST_PAN_SLOW:
        panStep();
        if (matchState.stoppageFrames >= f)
            slowPanEnd();
        return true;
    case ST_AIM: aimStart(); return true;
    case ST_SPEED_UP: speedUp(); return true;
    default: slowDown(); return true;
    }
}

}  // namespace

void camFoulCamera()
{
    bool update = camState.subState <= ST_SLOW_DOWN ? panStates() : camFoulShotStates();
    if (update)
        camMatchUpdate();
}
