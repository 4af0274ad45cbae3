// The cameras of a goal replay: the match camera's preset chosen at its
// start (camera mode 32), the goal camera of its second pass (variant 8
// behind the goal that turns to follow the ball once it is in the net, or
// variant 9 beside the goal that comes down as the ball arrives), and the
// cut camera of the restart replays (camera mode 31).
#include "prg/camera/replay_play.h"

#include <cmath>
#include <cstdlib>

#include "prg/camera/cam_director.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_points.h"
#include "prg/camera/cam_view.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/match/present/camera.h"
#include "prg/match/record/replay_ring.h"

namespace {

constexpr float kGoalLine = 13465.0f;
constexpr float kTwoPi = 6.2831855f;
constexpr int32_t kEase = 0x800;
constexpr int32_t kLiftMax = 0x1000;

// The goal camera, presentation only.
struct GoalCam {
    float   eye[3], target[3], offset[3];
    float   roll, projection;
    int32_t distance, baseYaw, basePitch;
    int32_t goalTurn, lift;
    uint8_t touched;
    // Variant 9.
    uint8_t stage;        // 0 waiting for the touch, 1 waiting for the ball, 2 coming down
    uint16_t touchFrame;
    float   descent;
};
GoalCam s_goal;

// The cut camera of mode 31.
float s_cutZoom = 11.2f;

const ReplayRing *ring() { return rplRing(); }
float signOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
int32_t isign(int32_t v) { return v >= 0 ? 1 : -1; }
float rad(int32_t a) { return float(int16_t(a)) * kTwoPi / 65536.0f; }

// An angle moved 0x800 toward 0 the shorter way round, 0 when within it.
int32_t easeToZero(int32_t a)
{
    int32_t s = int16_t(a);
    if (std::abs(s) <= kEase)
        return 0;
    return s > 0 ? s - kEase : s + kEase;
}

void viewSet(const float eye[3], const float target[3], float roll, float projection)
{
    camSetEye(eye[0], eye[1], eye[2]);
    camSetTarget(target[0], target[1], target[2]);
    camSetRoll(roll * 0.017453292f);
    camSetProjectionDistance(projection);
}

// The last frame of the clip where the ball became a dribble touch.
int32_t lastTouchFrame(float *x, float *z)
{
    int32_t found = -1;
    uint16_t i = rplCursor.clipStart;
    uint8_t before = 255;
    for (int32_t n = 0; n < RPL_FRAMES; n++, i = rplNext(i)) {
        const ReplayFrame &f = ring()->frame[i];
        if (rplFrameRecorded(f)) {
            if (f.ballState == 4 && before != 4) {
                found = i;
                *x = float(f.ball[0]);
                *z = float(f.ball[2]);
            }
            before = f.ballState;
        }
        if (i == rplCursor.clipEnd)
            break;
    }
    return found;
}

void followStart(float x, float z)
{
    GoalCam &g = s_goal;
    float sx = signOf(x), sz = signOf(z);
    g.eye[0] = 13849.0f * sx, g.eye[1] = -576.0f, g.eye[2] = 939.0f * sz;
    g.target[0] = 9241.0f * sx, g.target[1] = 2560.0f, g.target[2] = -4392.0f * sz;
    g.roll = 5.0f * sx * sz;
    g.projection = 357.5f;
    for (int k = 0; k < 3; k++)
        g.offset[k] = g.target[k] - g.eye[k];
    g.distance = int32_t(std::sqrt(g.offset[0] * g.offset[0] + g.offset[1] * g.offset[1] + g.offset[2] * g.offset[2]));
    g.baseYaw = mtAtan2(int32_t(-g.offset[2]), int32_t(g.offset[0]));
    g.basePitch = mtAtan2(int32_t(-g.offset[1]), int32_t(g.offset[0]));
    g.goalTurn = g.lift = 0;
    g.touched = 0;
}

void sideStart(float x)
{
    GoalCam &g = s_goal;
    g.eye[0] = 14745.0f * signOf(x), g.eye[1] = -1536.0f, g.eye[2] = 0.0f;
    g.target[0] = ballObject.posX, g.target[1] = ballObject.posY, g.target[2] = ballObject.posZ;
    g.roll = 0.0f;
    g.projection = 1430.0f;
    g.stage = 0;
    g.descent = 0.0f;
}

// Variant 8: the eye stays behind the goal; once the ball has touched the
// net the view turns after it.
void followFrame()
{
    GoalCam &g = s_goal;
    ballNetFreezeNear(g.eye);
    const ReplayFrame &f = ring()->frame[matchState.replayFrame % RPL_FRAMES];
    if ((f.netByte >> 4) != 0)
        g.touched = 1;
    if (g.touched) {
        int32_t bx = int32_t(ballObject.posX), by = int32_t(ballObject.posY), bz = int32_t(ballObject.posZ);
        int32_t ex = int32_t(g.eye[0]), ey = int32_t(g.eye[1]), ez = int32_t(g.eye[2]);
        int32_t side = 0;
        if (std::abs(bz) + 28 > 951 && isign(ez) == isign(bz)) {
            float q = 1.0f + 0.5f * float(std::abs(by - ey)) / float(std::abs(ex - bx) + 1);
            side = mtAtan2(int32_t(-float(ez - bz - 28 * isign(bz)) / q), isign(ex) * std::abs(ex - bx));
            if (ex < 0)
                side += 0x8000;
        }
        if (std::abs(bx) + 28 >= 13906) {
            float q = 1.0f + 0.5f * float(std::abs(by - ey)) / float(std::abs(bz - ez) + 1);
            g.goalTurn = mtAtan2(isign(ez) * std::abs(ez - bz), int32_t(float(ex - bx - 28 * isign(bx)) / q)) +
                         (ez <= 0 ? 0x4000 : 0xc000);
        } else {
            g.goalTurn = easeToZero(g.goalTurn);
        }
        if (std::abs(by) + 28 >= 624) {
            float q = 1.0f + 1.5f * float(std::abs(bz - ez)) / float(std::abs(bz - ez) + 1);
            int32_t l = int16_t(mtAtan2(int32_t(float(ey - by - 28 * isign(by)) / q), isign(ex) * std::abs(ex - bx)));
            if (ex > 0)
                l = -l;
            g.lift = l < -kLiftMax ? -kLiftMax : (l > kLiftMax ? kLiftMax : l);
        } else {
            g.lift = easeToZero(g.lift);
        }
        float yaw = rad(g.baseYaw + side - g.goalTurn), pitch = rad(g.basePitch + g.lift), d = float(g.distance);
        const float now[3] = {d * std::cos(yaw), -d * std::sin(pitch), -d * std::sin(yaw)};
        for (int k = 0; k < 3; k++) {
            g.offset[k] = (4.0f * now[k] + 6.0f * g.offset[k]) / 10.0f;
            g.target[k] = g.eye[k] + g.offset[k];
        }
    }
    viewSet(g.eye, g.target, g.roll, g.projection);
}

// Variant 9: beside the goal, coming down as the ball arrives.
void sideFrame()
{
    GoalCam &g = s_goal;
    float bx = std::fabs(ballObject.posX);
    if (g.stage == 0 && matchState.replayFrame == g.touchFrame)
        g.stage = 1;
    if ((g.stage == 1 && bx > 9241.0f) || bx > kGoalLine)
        g.stage = 2;
    if (g.stage == 2) {
        if (g.eye[1] < -576.0f) {
            g.descent = g.descent + 2.0f > 30.0f ? 30.0f : g.descent + 2.0f;
            g.eye[1] += g.descent;
        } else {
            g.eye[1] += (-384.0f - g.eye[1]) / 6.0f;
        }
    }
    if (g.projection < 1182.5f)
        g.projection += 13.75f;
    const float b[3] = {ballObject.posX, ballObject.posY, ballObject.posZ};
    for (int k = 0; k < 3; k++)
        g.target[k] = 0.7f * b[k] + 0.3f * g.target[k];
    viewSet(g.eye, g.target, g.roll, g.projection);
}

}  // namespace

void rplGoalCameraChoice()
{
    mtCameraModeRequest(MT_CAM_MODE_GOAL_REPLAY);
    const ReplayRing *r = ring();
    float x = 0.0f;
    bool beyond = false, low = false;
    uint16_t i = rplCursor.clipStart;
    for (int32_t n = 0; n < RPL_FRAMES; n++, i = rplNext(i)) {
        const ReplayFrame &f = r->frame[i];
        if (!rplFrameRecorded(f))
            continue;
        if (!beyond && std::fabs(float(f.ball[0])) > kGoalLine) {
            beyond = true;
            x = float(f.ball[0]);
        }
        low = low || f.ball[2] < -5120;
    }
    camMatchReset();
    int32_t preset = x < 1.0f ? (low ? 13 : 12) : (low ? 17 : 16);
    camMatchStartPreset(preset);
    // Preset 23 of the goal camera's set-up is focus id 23 (the match's
    // name for the focus setter is camMatchSetPreset): the eye stays at the
    // goal end and the view follows the ball.
    camMatchSetFocus(CAM_FOCUS_BALL);
    camMatchSetRange(4000.0f);
    camMatchSetLag(0.0f);
    camSetControlFlagsByte(1);
}

void rplGoalCamStart()
{
    mtCameraModeRequest(MT_CAM_MODE_CLOSE_UP);
    const ReplayRing *r = ring();
    float x = signOf(float(r->frame[rplCursor.clipEnd % RPL_FRAMES].ball[0])), z = 0.0f;
    int32_t touch = lastTouchFrame(&x, &z);
    s_goal.touchFrame = uint16_t(touch < 0 ? RPL_FRAMES : touch);
    if (kGoalLine - 1.2f * std::fabs(x) - 939.0f < std::fabs(z)) {
        camState.variant = RPL_CAM_GOAL_FOLLOW;
        followStart(x, std::fabs(z) < 64.0f ? ballObject.posZ : -z);
    } else {
        camState.variant = RPL_CAM_GOAL_SIDE;
        sideStart(x);
    }
    rplPlay.goalVariant = camState.variant;
    uint16_t at = rplCursor.clipStart;
    for (int32_t n = 0; n < 225 && at != rplCursor.clipEnd; n++, at = rplNext(at)) {
        const ReplayFrame &f = r->frame[at];
        if ((f.ballState == 3 || f.ballState == 4) && std::abs(int32_t(f.ball[2])) < 2344)
            break;
    }
    for (int32_t n = 0; n < 75 && at != rplCursor.clipStart; n++)
        at = rplPrev(at);
    rplSeekFrame(at);
}

void rplGoalCamFrame()
{
    if (camState.variant == RPL_CAM_GOAL_FOLLOW)
        followFrame();
    else if (camState.variant == RPL_CAM_GOAL_SIDE)
        sideFrame();
}

// ---------------------------------------------------------------------------
// The cut camera: the eye at the camera point nearest the ball at its goal
// end, looking at the involved player and the ball, zoomed by where the
// focus lies.

void mtCutSequenceStart(uint16_t frame)
{
    rplPlay.cutFrame = frame;
    s_cutZoom = 11.2f;
}

uint8_t mtCutSequenceSpeed()
{
    uint16_t cut = rplPlay.cutFrame;
    if (cut < RPL_FRAMES && std::abs(int32_t(matchState.replayFrame) - int32_t(cut)) < 16)
        return 4;
    return 8;
}

int32_t mtCutSequenceUpdate()
{
    int32_t first = ballObject.posX > 0.0f ? 11 : 7;
    float best[3] = {0, 0, 0}, bestD = -1.0f;
    for (int32_t n = first; n < first + 4; n++) {
        float p[3];
        camTablePoint(n, p);
        float dx = p[0] - ballObject.posX, dz = p[2] - ballObject.posZ, d = dx * dx + dz * dz;
        if (bestD < 0.0f || d < bestD) {
            bestD = d;
            for (int k = 0; k < 3; k++)
                best[k] = p[k];
        }
    }
    float focus[3];
    camCutFocusPoint(focus, 2, rplPlay.involved, 0.5f);
    camSetEye(best[0], best[1], best[2]);
    camSetTarget(focus[0], focus[1], focus[2]);
    s_cutZoom = 0.95f * s_cutZoom + 0.05f * camZoomFactorAt(11.2f);
    camZoomForDistance(s_cutZoom);
    return rplAtClipEnd();
}
