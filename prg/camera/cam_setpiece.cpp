// The scripted cameras around kick-off and restarts: the opening zoom
// (mode 1), the taker camera (5) and its eased follow-up (6), the free-kick
// camera (7), the corner and goal-kick cameras (8, 9) and the training
// overview (23).  Each places the view itself; 5 and 7-9 hand over to the
// standard camera when their shot is over.
#include <cmath>

#include "prg/camera/cam_play.h"
#include "prg/camera/cam_standard_local.h"
#include "prg/camera/cam_view.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/camera.h"
#include "prg/match/restart/setpiece.h"
#include "prg/motion/actor.h"

namespace {

// Opening zoom: from 8800 down to the kind's projection distance after a
// wait of 10 frames, in at most 180 frames.
constexpr float kZoomStart = 8800.0f;
constexpr float kZoomGoal = 1430.0f;
constexpr float kZoomGoalBroadcast = 1960.0f;
constexpr uint16_t kZoomWait = 10;
constexpr uint16_t kZoomFrames = 180;
constexpr float kZoomScale = 0.0055555557f;   // 1 / 180
// camOpeningZoom has no case for this value, so a finished zoom leaves the view alone on later
// calls.
constexpr uint8_t kZoomDone = 255;

constexpr float kProjection = 1430.0f;
constexpr float kAngleScale = 9.587097e-05f;  // 2 pi / 65536

// Taker camera.
constexpr float kTakerBack = 2176.0f;
constexpr float kTakerTargetY = -512.0f;
constexpr float kTakerEyeY = -704.0f;

// Eased standard framing: eleven parts old, one part new.
constexpr float kEaseOld = 11.0f;
constexpr float kEaseAll = 12.0f;
constexpr float kBroadcastWide = 8473.0f;
constexpr float kCornerX = 8729.0f;
constexpr float kCornerZ = 4648.0f;

// Soft limits of the eye: (x, z) tight and wide; the eye never passes the
// limit by more than 2048.
constexpr float kTightX = 13849.0f, kTightZ = 9113.0f;
constexpr float kWideX = 15257.0f, kWideZ = 10521.0f;
constexpr float kSoftOver = 2048.0f;
constexpr float kSoftWeight = 1000.0f;

// Goal-kick camera and its settle.
constexpr float kGoalKickX = 12057.0f;
constexpr float kGoalKickZ = 2344.0f;
// Both lengths last 1.5 seconds: 90 frames at 60 per second and 75 at 50.
constexpr int32_t kSettle60 = 90;
constexpr int32_t kSettle50 = 75;

// 255 stands for no kicker and falls back to actor 1; taker() does the same for an id past the
// actor array, so its reference never indexes out of range.
uint8_t takerId() { return matchState.kickerId == 255 ? 1 : matchState.kickerId; }
const PlayerObject &taker() { return motPlayers[takerId() < MOT_ACTOR_COUNT ? takerId() : 1]; }

bool broadcastKind() { return camState.kind == 6 || camState.kind == 7; }

// The taker's restart heading: the set-piece kick's aim.
void restartDirection(float *dx, float *dz) { camAngleDirection(uint16_t(taker().match.kickAim), dx, dz); }

void handToStandard()
{
    mtCameraModeRequest(MT_CAM_MODE_STANDARD_REPLACED);
    camUpdate();
}

// One step of the zoom. The weight of the goal grows with the counter: at c = 90 the new distance
// is 135/180 of the old one plus 45/180 of the goal. The blend slows as the gap closes, so the
// last 20 units go by one unit a step.
void zoomStep()
{
    float goal = broadcastKind() ? kZoomGoalBroadcast : kZoomGoal;
    float p = camGetProjectionDistance();
    uint16_t c = camState.modeCounter;
    if (p < goal + 20.0f)
        p = p - 1.0f;
    else
        p = (float(kZoomFrames - c / 2) * p + float(c) * goal * 0.5f) * kZoomScale;
    camSetProjectionDistance(p);
    camState.modeCounter = uint16_t(c + 1);
    // Either the frame count or the distance ends the zoom. The distance may then lie off the goal
    // on either side, so it is set to the goal exactly.
    if (camState.modeCounter >= kZoomFrames || p <= goal) {
        camState.aux = 1;
        // camFollowSavedView starts from this saved pair, so it has to hold the view the zoom
        // ended on.
        camGetEye(camState.savedEye);
        camGetTarget(camState.savedTarget);
        camSetProjectionDistance(goal);
        camState.subState = kZoomDone;
    }
}

// Looks along the kick's aim from behind the ball: a is how far the target lies behind the ball
// and c how far the eye does. With a = 0 the target stands over the ball itself.
void freeKickAux1(const PlayerObject &t)
{
    float a = 0.0f, ty = -320.0f, c = 5632.0f, ey = -1024.0f;
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FREE_KICK) {
        if (t.training.stateWord == 2) {
            a = 2048.0f;
            ty = -448.0f;
            c = 9216.0f;
            ey = -1536.0f;
        } else if (mtTwoManPromptActive()) {
            c = 7168.0f;
        }
    }
    float dx, dz;
    restartDirection(&dx, &dz);
    camSetTarget(ballObject.posX - a * dx, ty, ballObject.posZ - a * dz);
    camSetEye(ballObject.posX - c * dx, ey, ballObject.posZ - c * dz);
    // The limit reads the eye back from the view, so it must come after camSetEye.
    camEyeSoftLimit(1);
}

// k = (1 - count / n)^2 of the goal-kick settle, counted up to n.
float settleWeight()
{
    int32_t n = gameSettings.frameRateMode == 1 ? kSettle50 : kSettle60;
    if (camState.modeCounter >= n)
        return 0.0f;
    // Counting before computing makes the first weight (89/90)^2, about 0.98, when n is 90; at
    // count 45 it is 0.25. The counter stops at n, so it can't wrap and the weight stays 0.
    camState.modeCounter = uint16_t(camState.modeCounter + 1);
    float q = 1.0f - float(camState.modeCounter) / float(n);
    return q * q;
}

void goalKickCamera(float dx, float dz)
{
    // The signs pick the ball's quarter of the pitch, with a coordinate of 0 counting as positive.
    // The framing hangs on a fixed point of that quarter, not on the ball's exact place.
    float sx = ballObject.posX < 0.0f ? -1.0f : 1.0f, sz = ballObject.posZ < 0.0f ? -1.0f : 1.0f;
    float t[3] = {1024.0f * dx + sx * kGoalKickX, -364.0f, 1024.0f * dz + sz * kGoalKickZ};
    float e[3] = {sx * kGoalKickX - 2368.0f * dx, -360.0f, sz * kGoalKickZ - 2368.0f * dz};
    float k = settleWeight();
    bool flagged = taker().match.goalKickStyle != 0;
    // Each of these blends adds k times an offset that fades out: the target height is -489 at k =
    // 0.25 and rests at -364 once k is 0.
    t[1] = k * (t[1] - 500.0f) + (1.0f - k) * t[1];
    if (flagged) {
        t[2] = k * (t[2] - sz * 300.0f) + (1.0f - k) * t[2];
        e[1] = k * (e[1] + 100.0f) + (1.0f - k) * e[1];
        e[2] = k * (e[2] + sz * 200.0f) + (1.0f - k) * e[2];
    } else {
        e[1] = k * (e[1] + 200.0f) + (1.0f - k) * e[1];
    }
    // Draws the eye back from the target along the ground by up to 500 units, shrinking with k. It
    // uses the shifted points, so it follows the blends above; a zero length skips the division.
    float hx = e[0] - t[0], hz = e[2] - t[2], len = std::sqrt(hx * hx + hz * hz);
    if (len > 0.0f) {
        e[0] += 500.0f * k * hx / len;
        e[2] += 500.0f * k * hz / len;
    }
    camSetTargetVec(t);
    camSetEyeVec(e);
}

}  // namespace

void camAngleDirection(uint16_t angle, float *dx, float *dz)
{
    // The quarter turn makes angle 0 point along +x (dx = 1, dz = 0) and 0x4000 along -z (dx = 0,
    // dz = -1).
    float b = float(int32_t(angle) + 0x4000) * kAngleScale;
    *dx = std::sin(b);
    *dz = std::cos(b);
}

void camOpeningZoom()
{
    switch (camState.subState) {
    case 0:
        camState.modeCounter = 0;
        // The end of the zoom sets aux, so a restart of the mode with aux still set goes to a
        // sub-state that does nothing instead of zooming again.
        if (camState.aux != 0) {
            camState.subState = 3;
            return;
        }
        camState.variant = CAM_VARIANT_REPLACE;
        camFollowSavedView();
        camSetTargetVec(camState.savedTarget);
        camSetEyeVec(camState.savedEye);
        camSetProjectionDistance(kZoomStart);
        camState.subState = 1;
        return;
    case 1:
        camState.modeCounter = uint16_t(camState.modeCounter + 1);
        if (camState.modeCounter == kZoomWait) {
            // zoomStep uses the same counter as its blend weight and must start from 0.
            camState.modeCounter = 0;
            camState.subState = 2;
        }
        return;
    case 2: zoomStep(); return;
    default: return;
    }
}

void camTakerCamera()
{
    const PlayerObject &t = taker();
    if (t.cpuCapable == 1) {
        mtCameraModeRequest(MT_CAM_MODE_EASED_STANDARD);
        camUpdate();
        return;
    }
    // Half a turn from the facing, wrapping in 16 bits, gives the direction from the taker back to
    // the eye.
    camState.viewAngle = uint16_t(mtPlayerFacing(&t) + 0x8000);
    camSetProjectionDistance(kProjection);
    camState.distance = int16_t(kTakerBack);
    camState.aux = 1;
    float dx, dz;
    camAngleDirection(camState.viewAngle, &dx, &dz);
    camSetTarget(t.posX, kTakerTargetY, t.posZ);
    camSetEye(t.posX + kTakerBack * dx, kTakerEyeY, t.posZ + kTakerBack * dz);
}

// Eases the current view toward the kind's framing of the ball. Each call covers a twelfth of the
// remaining gap: a gap of 1200 closes by 100, the next call by about 92.
void camEasedStandard()
{
    const CamKindRow &r = *camKindRow(camState.kind);
    float ax = camClamp(ballObject.posX, -r.aimXLimit, r.aimXLimit), az = ballObject.posZ;
    if (az > r.aimZMax) {
        az = r.aimZMax;
    } else if (az < r.aimZMin) {
        float bx = std::fabs(ballObject.posX);
        // Near the corners the broadcast aim may pass aimZMin by half the ball's distance from a
        // fixed point. With aimZMin at -6144, a ball at x 8729, z -6648 is 2000 away and gives
        // -7144.
        if (broadcastKind() && bx >= kBroadcastWide) {
            float ex = kCornerX - bx, ez = kCornerZ - std::fabs(ballObject.posZ);
            az = r.aimZMin - 0.5f * std::sqrt(ex * ex + ez * ez);
        } else {
            az = r.aimZMin;
        }
    }
    float e[3], t[3];
    camGetEye(e);
    camGetTarget(t);
    t[0] = (kEaseOld * t[0] + ax) / kEaseAll;
    t[1] = (kEaseOld * t[1] + r.targetY) / kEaseAll;
    t[2] = (kEaseOld * t[2] + az) / kEaseAll;
    if (broadcastKind()) {
        // The broadcast eye is fixed and set without easing; only the target glides.
        e[0] = 0.0f;
        e[1] = r.eyeY;
        e[2] = r.eyeDepth;
        camBroadcastClear();
    } else if (camEndFamily(camState.kind) || camState.kind == CAM_KIND_PLAYER) {
        e[0] = (ax + kEaseOld * e[0] + r.eyeXOffset) / kEaseAll;
        e[1] = (kEaseOld * e[1] + r.eyeY) / kEaseAll;
        e[2] = (az + kEaseOld * e[2]) / kEaseAll;
    } else {
        // The eye moves sideways less than the aim when the divisor sum exceeds 128: with 144, an
        // aim x of 9000 gives an eye goal of 8000.
        e[0] = (ax * 128.0f / float(r.xDivisor + camSwingWord) + kEaseOld * e[0]) / kEaseAll;
        e[1] = (kEaseOld * e[1] + r.eyeY) / kEaseAll;
        e[2] = (az + kEaseOld * e[2] + r.eyeDepth) / kEaseAll;
    }
    camSetTargetVec(t);
    camSetEyeVec(e);
}

// camState.aux picks the shot: 1 frames the ball, 2 the taker of a far kick, 3 hands over. Other
// values keep the eye and target, and the resulting view is saved in every case.
void camFreeKickCamera()
{
    const PlayerObject &t = taker();
    camSetProjectionDistance(kProjection);
    uint8_t step = mtPhaseGet(MT_LEVEL_STEP);
    // A cpuCapable taker skips the shot during the first steps of the free kick.
    if (t.cpuCapable != 0 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FREE_KICK && step <= 1)
        camState.aux = 3;
    bool farKick = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FREE_KICK && t.training.stateWord == 2;
    switch (camState.aux) {
    case 1: freeKickAux1(t); break;
    case 2:
        if (farKick) {
            camSetTarget(t.posX, -256.0f, t.posZ);
            camSetEye(t.posX, -1792.0f, t.posZ - 8192.0f);
            camEyeSoftLimit(1);
            if (broadcastKind())
                camSetProjectionDistance(1265.0f);
            break;
        }
        [[fallthrough]];
    case 3:
        mtCameraModeRequest(MT_CAM_MODE_STANDARD_REPLACED);
        camState.variant = CAM_VARIANT_REPLACE;
        // Runs a hundred follow steps at once so the standard view starts settled. Each step also
        // takes one off camState.countdown while it is not 0.
        camSettle();
        camUpdate();
        break;
    default: break;
    }
    camGetEye(camState.savedEye);
    camGetTarget(camState.savedTarget);
}

void camSetPieceCamera(int32_t variant)
{
    // Tested on every call, so the shot gives way as soon as aux becomes 2.
    if (taker().cpuCapable != 0 || camState.aux == 2) {
        camBroadcastReset(0);
        handToStandard();
        return;
    }
    float dx, dz;
    restartDirection(&dx, &dz);
    if (variant == 1) {
        camSetTarget(ballObject.posX, -345.0f, ballObject.posZ);
        camSetEye(ballObject.posX - 3340.0f * dx, -900.0f, ballObject.posZ - 3340.0f * dz);
        camSetProjectionDistance(1127.5f);
        return;
    }
    goalKickCamera(dx, dz);
}

void camTrainingOverview()
{
    camState.viewAngle = camState.kind < 9 ? CAM_SIDE_ANGLE : 0;
    float dx, dz;
    camAngleDirection(camState.viewAngle, &dx, &dz);
    // Dropping the fraction moves the view in whole units: 12.7 becomes 12 and -12.7 becomes -12.
    float tx = float(int32_t(ballObject.posX)), tz = float(int32_t(ballObject.posZ));
    camSetTarget(tx, 0.0f, tz);
    camSetEye(tx - 10240.0f * dx, -6144.0f, tz - 10240.0f * dz);
    camSetProjectionDistance(kProjection);
}

// Adjusts the eye already set in the view, z and x separately. An eye within both limits keeps its
// place.
void camEyeSoftLimit(int32_t tight)
{
    float e[3];
    camGetEye(e);
    float lim[2] = {tight ? kTightZ : kWideZ, tight ? kTightX : kWideX};
    int32_t axis[2] = {2, 0};
    float most = 0.0f;
    bool corrected = false;
    for (int32_t i = 0; i < 2; i++) {
        float v = e[axis[i]], l = lim[i], a = std::fabs(v);
        if (a <= l)
            continue;
        // The weight reaches its cap 4000 units past the limit, and from there the eye sits
        // exactly 2048 beyond it: a tight x of 20000 becomes 15897. Nearer the limit, the old
        // position keeps part of the weight.
        float w = std::fabs(a - l) * 0.25f;
        if (w > kSoftWeight)
            w = kSoftWeight;
        float sign = v < 0.0f ? -1.0f : 1.0f;
        e[axis[i]] = (sign * (l + kSoftOver) * w + (kSoftWeight - w) * v) * 0.001f;
        corrected = true;
        if (w > most)
            most = w;
    }
    if (corrected)
        e[1] += 0.5f * most;
    camSetEyeVec(e);
}
