// The standard camera's follow step by family and camera variant: the side
// family looks across the pitch (view angle 0x4000), the end family along
// it from behind (view angle 0).  Variant 3 re-places the camera, 1 follows
// a kick's flight toward its landing point, 0 follows the ball freely.
#include <cmath>

#include "prg/camera/cam_standard_local.h"
#include "prg/camera/cam_view.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/motion/actor.h"

namespace {

constexpr float kProjection = 1430.0f;
constexpr int32_t kNoLanding = 0x7fff;
constexpr uint8_t kBallState5 = 5;
// Side family, flight: the push-back of kinds 0 and 1 while the ball rolls
// or flies high, and the soft limit of the eye's depth.
constexpr float kGateLow = 128.0f;
constexpr float kGateHigh = 512.0f;
constexpr int16_t kPushStep = 64;
constexpr int16_t kPushMax = 2048;
constexpr float kEyeZSoft = 18944.0f;
// Side family, free follow: the lead's speed and the owner framing.
constexpr int16_t kLeadStep = 24;
constexpr float kOwnerNear = 512.0f;
constexpr float kOwnerFar = 1280.0f;
constexpr float kOwnerWeight = 76.8f;
constexpr float kOwnerDrop = 640.0f;
constexpr float kOwnerAhead = 8.0f;

float ballX() { return ballObject.posX; }
float ballZ() { return ballObject.posZ; }

// (k x old + new) / (k + 1) for each of the six values.
void easeAll(float pair[6], const float fresh[6], float k)
{
    for (int32_t i = 0; i < 6; i++)
        pair[i] = (k * pair[i] + fresh[i]) / (k + 1.0f);
}

void place(float pair[6], const float fresh[6])
{
    for (int32_t i = 0; i < 6; i++)
        pair[i] = fresh[i];
}

float sideEyeX(const CamKindRow &r, float x) { return x * 128.0f / float(r.xDivisor + camSwingWord); }

void sideFresh(float fresh[6], const CamKindRow &r, float x, float z)
{
    x = camClamp(x, -r.aimXLimit, r.aimXLimit);
    z = camClamp(z, r.aimZMin, r.aimZMax);
    camPairSet(fresh, sideEyeX(r, x), r.eyeY, r.eyeDepth + z, x, r.targetY, z);
}

void sideReplace(float pair[6], const CamKindRow &r, bool smooth)
{
    camState.smoothing = 20.0f;
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    float x = ballX(), z = ballZ();
    if (phase != MT_PHASE_KICKOFF) {
        camState.sideOffset = int16_t(camSideSign(matchState.kickerId) * r.lead);
        if (phase == MT_PHASE_THROW_IN || phase == MT_PHASE_GOAL_KICK)
            camTakerSpot(&x, &z);
        x += camState.sideOffset;
    }
    float fresh[6];
    sideFresh(fresh, r, x, z);
    if (phase == MT_PHASE_KICKOFF || phase == MT_PHASE_THROW_IN || phase == MT_PHASE_GOAL_KICK) {
        place(pair, fresh);
        camState.distance = 0;
    } else if (!smooth) {
        place(pair, fresh);
    } else {
        easeAll(pair, fresh, 5.0f);
    }
}

void sidePushBack()
{
    uint8_t kind = camState.kind;
    if (kind != 0 && kind != 1)
        return;
    float gate = -ballObject.posY;   // the ball's height above the ground
    if (!gameSettings.paused && (gate < kGateLow || gate > kGateHigh)) {
        int32_t d = camState.distance + kPushStep;
        camState.distance = int16_t(d > kPushMax ? kPushMax : d);
    } else {
        camState.distance = 0;
    }
}

void sideFlight(float pair[6], const CamKindRow &r, bool smooth)
{
    if (camState.countdown != 0) {
        camState.distance = 0;
        return;
    }
    if (matchState.landingPubX == kNoLanding) {
        camState.variant = CAM_VARIANT_FREE;
        return;
    }
    float ax = (8.0f * (ballX() + float(camState.sideOffset)) + 2.0f * float(matchState.landingX)) / 10.0f;
    float az = (float(matchState.landingZ) + ballZ()) / 2.0f;
    float y = 0.2f * ballObject.posY;
    if (y > r.targetY)
        y = r.targetY;
    camState.smoothing = camState.smoothing > 15.0f ? camState.smoothing - 1.0f : 15.0f;
    sidePushBack();
    int32_t x = int32_t(camClamp(ax, -r.aimXLimit, r.aimXLimit));
    int32_t z = int32_t(camClamp(az, r.aimZMin, r.aimZMax));
    float eyeX = float(x * 128 / (r.xDivisor + camSwingWord));
    float eyeZ = float(r.eyeDepth + z + camState.distance);
    float s = camState.smoothing;
    if (smooth) {
        pair[3] = (s * pair[3] + float(x)) / (s + 1.0f);
        pair[4] = (7.0f * pair[4] + y) / 8.0f;
        pair[5] = (s * pair[5] + float(z)) / (s + 1.0f);
        pair[0] = (eyeX + s * pair[0]) / (s + 1.0f);
        pair[1] = (13.0f * pair[1] + float(r.eyeY)) / 14.0f;
        pair[2] = (eyeZ + s * pair[2]) / (s + 1.0f);
    } else {
        camPairSet(pair, eyeX, r.eyeY, eyeZ, float(x), y, float(z));
    }
    if (camState.kind == 0 || camState.kind == 1) {
        if (pair[2] > kEyeZSoft)
            pair[2] = (5.0f * pair[2] + kEyeZSoft) / 6.0f;
        else if (pair[2] < -kEyeZSoft)
            pair[2] = (5.0f * pair[2] - kEyeZSoft) / 6.0f;
    }
}

// The lead moves toward the side whose player touched the ball last, as the
// ball step copies him (the keeper while he holds the ball, the deflection
// rule's player after a deflection).
void sideLead(const CamKindRow &r)
{
    if (gameSettings.paused)
        return;
    uint8_t toucher = matchState.ballRefPlayerId;
    bool side0 = toucher < MOT_ACTOR_COUNT && motPlayers[toucher].side == 0;
    int32_t goal = side0 ? r.lead : -r.lead, o = camState.sideOffset;
    if (o < goal)
        o = o + kLeadStep > goal ? goal : o + kLeadStep;
    else if (o > goal)
        o = o - kLeadStep < goal ? goal : o - kLeadStep;
    camState.sideOffset = int16_t(o);
}

// The aim of the free follow: the taker's spot, the ball owner, or the ball.
void sideFreeAim(const CamKindRow &r, float *x, float *z)
{
    uint8_t owner = matchState.ballOwnerId;
    float offset = float(camState.sideOffset);
    if (camTakerRestartMoment()) {
        camState.sideOffset = int16_t(camSideSign(matchState.kickerId) * r.lead);
        camTakerSpot(x, z);
        *x += float(camState.sideOffset);
        return;
    }
    if (owner == 0 || owner >= MOT_ACTOR_COUNT || camState.countdown != 0) {
        *x = ballX() + offset;
        *z = ballZ();
        return;
    }
    const PlayerObject &o = motPlayers[owner];
    float dx = ballX() - (o.posX + kOwnerAhead * o.velX), dz = ballZ() - (o.posZ + kOwnerAhead * o.velZ);
    float d = std::sqrt(dx * dx + dz * dz);
    if (d < kOwnerNear) {
        *x = o.posX + offset;
        *z = o.posZ;
        return;
    }
    float w = d > kOwnerFar ? 0.0f : (kOwnerFar - d) / kOwnerWeight;
    *x = 0.1f * (ballX() * (10.0f - w) + o.posX * w) + offset;
    *z = 0.1f * (ballZ() * (10.0f - w) + o.posZ * w);
    if (d > kOwnerDrop && ballObject.state == kBallState5) {
        camState.smoothing = 100.0f;
        matchState.ballOwnerId = 0;
    }
}

void sideFree(float pair[6], const CamKindRow &r, bool smooth)
{
    sideLead(r);
    float x, z;
    sideFreeAim(r, &x, &z);
    // S eases back by 1 a frame, to 18 while the countdown runs, else to 14.
    float lowest = camState.countdown != 0 ? 18.0f : 14.0f;
    if (camState.smoothing > lowest)
        camState.smoothing = camState.smoothing - 1.0f < lowest ? lowest : camState.smoothing - 1.0f;
    float fresh[6];
    sideFresh(fresh, r, x, z);
    // At a corner and a goal kick the camera keeps its depth while the
    // taker walks up; later in those restarts it eases at the base rate.
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE), step = mtPhaseGet(MT_LEVEL_STEP);
    bool keepDepth =
        (phase == MT_PHASE_CORNER && step <= 1) || (phase == MT_PHASE_GOAL_KICK && (step == 0 || step == 3));
    if (keepDepth) {
        fresh[5] = pair[5];
        fresh[2] = r.eyeDepth + pair[5];
    } else if (phase == MT_PHASE_CORNER || phase == MT_PHASE_GOAL_KICK) {
        camState.smoothing = 14.0f;
    }
    if (smooth)
        easeAll(pair, fresh, camState.smoothing);
    else
        place(pair, fresh);
}

void endFresh(float fresh[6], const CamKindRow &r, float x, float y, float z, bool clampX)
{
    if (clampX)
        x = camClamp(x, -r.aimXLimit, r.aimXLimit);
    z = camClamp(z, r.aimZMin, r.aimZMax);
    camPairSet(fresh, x + r.eyeXOffset, r.eyeY, z, x, y, z);
}

void endFollowVariant(float pair[6], const CamKindRow &r, bool smooth)
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    float fresh[6], x = ballX(), z = ballZ();
    if (camState.variant == CAM_VARIANT_REPLACE) {
        float y = r.targetY;
        if (camTakerRestartMoment())
            camTakerSpot(&x, &z);
        else
            y += ballObject.posY;
        endFresh(fresh, r, x, y, z, true);
        if (phase == MT_PHASE_KICKOFF || phase == MT_PHASE_THROW_IN || !smooth)
            place(pair, fresh);
        else
            easeAll(pair, fresh, 5.0f);
        return;
    }
    bool clampX = true;
    if (camState.variant == CAM_VARIANT_FLIGHT) {
        if (camState.countdown != 0)
            return;
        if (matchState.landingX == kNoLanding) {
            camState.variant = CAM_VARIANT_FREE;
            return;
        }
        x = (float(matchState.landingX) + x) / 2.0f;
        z = (float(matchState.landingZ) + z) / 2.0f;
    } else if (phase == MT_PHASE_GOAL && matchState.ballOwnerId != 0 && matchState.ballOwnerId < MOT_ACTOR_COUNT) {
        x = motPlayers[matchState.ballOwnerId].posX;
        z = motPlayers[matchState.ballOwnerId].posZ;
        clampX = false;
    } else if (camTakerRestartMoment()) {
        camTakerSpot(&x, &z);
    }
    endFresh(fresh, r, x, r.targetY, z, clampX);
    if (smooth)
        easeAll(pair, fresh, 8.0f);
    else
        place(pair, fresh);
}

}  // namespace

void camSideFollow(float pair[6], bool smooth)
{
    const CamKindRow &r = *camKindRow(camState.kind);
    camSetProjectionDistance(kProjection);
    camState.viewAngle = CAM_SIDE_ANGLE;
    switch (camState.variant) {
    case CAM_VARIANT_REPLACE: sideReplace(pair, r, smooth); break;
    case CAM_VARIANT_FLIGHT: sideFlight(pair, r, smooth); break;
    case CAM_VARIANT_FREE: sideFree(pair, r, smooth); break;
    default: break;   // the replay's variants leave the camera where it is
    }
}

void camEndFollow(float pair[6], bool smooth)
{
    const CamKindRow &r = *camKindRow(camState.kind);
    camSetProjectionDistance(kProjection);
    camState.viewAngle = 0;
    uint8_t v = camState.variant;
    if (v == CAM_VARIANT_REPLACE || v == CAM_VARIANT_FLIGHT || v == CAM_VARIANT_FREE)
        endFollowVariant(pair, r, smooth);
}
