// The standard camera: the camera of open play in the user's camera kind.
// It follows the ball, leads toward the attacking side, follows a kick's
// flight toward its landing point, jumps to the restart spot at set pieces
// and eases every move with the divisor S that match events tune.  Kinds
// 0-5 and 8 look across the pitch from the side, 9-11 along it from
// behind; the broadcast kinds 6 and 7 and the player camera (12) have
// cameras of their own.
#include "prg/camera/cam_standard_local.h"

#include "prg/camera/cam_play.h"
#include "prg/camera/cam_view.h"
#include "prg/data/option_data.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/fade.h"
#include "prg/match/restart/restart.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"

namespace {

constexpr int32_t kSettleSteps = 100;
constexpr uint8_t kFollowOption = 7;   // display option of the followed controller

// One row per kind 0-11 (the unread values are 0).
const CamKindRow kKinds[12] = {
    {256, -142, 0, -2432, 7417, -5376, 7168, 13056, 144},
    {496, -128, 0, -3835, 9439, -5888, 7168, 12544, 144},
    {656, -100, 0, -5800, 12426, -5888, 6656, 12544, 132},
    {656, -100, 0, -6735, 15894, -5888, 5632, 11776, 132},
    {656, -224, 0, -23552, 16512, -5888, 6656, 11008, 128},
    {656, -128, 0, -3835, 12907, -6144, 5632, 12288, 144},
    {0, -196, 0, -4608, 21376, -6144, 8192, 11520, 144},
    {0, -196, 0, -4608, 21376, -6144, 8192, 11520, 144},
    {416, -228, 0, -2151, 7417, -5376, 8192, 13056, 144},
    {0, 0, -7320, -1894, 0, -8192, 8292, 10831, 0},
    {0, 100, -10017, -2642, 0, -7936, 7936, 9954, 0},
    {0, 100, -13485, -4069, 0, -7408, 7408, 8885, 0},
};

bool netClient() { return mtNet.isActive() && !mtNet.isHost(); }

}  // namespace

const CamKindRow *camKindRow(uint8_t kind)
{
    // The player camera has no row of its own: where its kind is read
    // (the eased standard framing) it reads kind 2's, as does a kind byte
    // out of range.
    if (kind >= 12)
        return &kKinds[2];
    return &kKinds[kind];
}

bool camEndFamily(uint8_t kind) { return kind >= 9 && kind <= 11; }

bool camRestartMoment()
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE), step = mtPhaseGet(MT_LEVEL_STEP);
    return (phase == MT_PHASE_FREE_KICK && step == 1) || (phase == MT_PHASE_THROW_IN && step == 9) ||
           (phase == MT_PHASE_CORNER && step == 9) || (phase == MT_PHASE_GOAL_KICK && step == 2);
}

bool camTakerRestartMoment()
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE), step = mtPhaseGet(MT_LEVEL_STEP);
    return (phase == MT_PHASE_THROW_IN && step == 9) || (phase == MT_PHASE_GOAL_KICK && step == 2);
}

int32_t camSideSign(uint8_t actor)
{
    return actor < MOT_ACTOR_COUNT && motPlayers[actor].side != 0 ? -1 : 1;
}

void camTakerSpot(float *x, float *z) { mtRestartSpot(x, z, matchState.kickerId); }

int32_t camSmoothAllowed()
{
    if (gameSettings.paused)
        return 0;
    if (camRestartMoment() && camState.kind != CAM_KIND_PLAYER)
        return mtFadeInDone() ? 1 : 0;
    return 1;
}

void camStandardStep()
{
    if (!netClient() && camState.kind != CAM_KIND_PLAYER && camRestartMoment()) {
        camSettle();
        if (camState.kind == 7)
            camBroadcastReset(0);
    }
    float pair[6];
    camGetEye(pair);
    camGetTarget(pair + 3);
    camFollowStep(pair);
    camSetEyeVec(pair);
    camSetTargetVec(pair + 3);
}

void camFollowStep(float pair[6])
{
    bool smooth = camSmoothAllowed() != 0;
    if (camPlay.broadcast.state == 3)
        camSetClipPlanes(50.0f, 16000.0f);
    if (camState.countdown != 0)
        camState.countdown -= 1;
    uint8_t kind = camState.kind;
    if (kind == 6 || kind == 7)
        camBroadcastFollow(pair, smooth);
    else if (kind == CAM_KIND_PLAYER)
        camPlayerFollow(pair, smooth);
    else if (camEndFamily(kind))
        camEndFollow(pair, smooth);
    else
        camSideFollow(pair, smooth);
    if (camState.followed != CAM_FOLLOW_NONE)
        camFramePadPlayer(pair);
}

void camSettle()
{
    for (int32_t i = 0; i < kSettleSteps; i++) {
        float pair[6];
        camGetEye(pair);
        camGetTarget(pair + 3);
        camFollowStep(pair);
        camSetEyeVec(pair);
        camSetTargetVec(pair + 3);
    }
}

void camFollowSavedView()
{
    float pair[6] = {camState.savedEye[0],    camState.savedEye[1],    camState.savedEye[2],
                     camState.savedTarget[0], camState.savedTarget[1], camState.savedTarget[2]};
    camFollowStep(pair);
    for (int32_t i = 0; i < 3; i++) {
        camState.savedEye[i] = pair[i];
        camState.savedTarget[i] = pair[3 + i];
    }
}

void camStandardReplace()
{
    camState.variant = CAM_VARIANT_REPLACE;
    if (camState.kind != CAM_KIND_PLAYER)
        camSettle();
    camStandardStep();
    camGetEye(camState.savedEye);
    camGetTarget(camState.savedTarget);
}

// A followed controller that drives no player is dropped (the option goes
// back to 8) and the frame is placed by the normal follow.
void camFramePadPlayer(float pair[6])
{
    const PadSlot *slot = nullptr;
    for (const PadSlot &s : mtPadSlots)
        if (s.port == camState.followed) {
            slot = &s;
            break;
        }
    if (!slot || slot->actor == 255 || slot->actor >= MOT_ACTOR_COUNT) {
        camState.followed = CAM_FOLLOW_NONE;
        if (uint8_t *opt = optDisplayOptions())
            opt[kFollowOption] = CAM_FOLLOW_NONE;
        if (!(slot && camState.mode == 1))
            camUpdate();
        return;
    }
    uint8_t kind = camState.kind;
    if (kind == CAM_KIND_PLAYER)
        return;
    const PlayerObject &p = motPlayers[slot->actor];
    const CamKindRow &r = *camKindRow(kind);
    float x = camClamp(p.posX, -r.aimXLimit, r.aimXLimit), z = camClamp(p.posZ, r.aimZMin, r.aimZMax);
    if (camEndFamily(kind)) {
        camState.viewAngle = 0;
        camPairSet(pair, x + r.eyeXOffset, r.eyeY, z, x, 0.0f, z);
        return;
    }
    pair[3] = x;
    pair[4] = r.targetY;
    pair[5] = z;
    if (kind == 6 || kind == 7)
        return;
    camState.viewAngle = CAM_SIDE_ANGLE;
    camPairSet(pair, x * 128.0f / float(r.xDivisor + camSwingWord), r.eyeY, r.eyeDepth + z, x, r.targetY, z);
}
