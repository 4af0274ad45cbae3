// Small operations of the cameras that cut between fixed positions (the
// cut sequences of the replays and the attract demo camera): the camera
// point table, the goal-line test, a clamp to the playing area, the framed
// focus of a cut with its lead, the zoom factor that depends on where that
// focus lies, look-at points over the ball or an actor, and the zoom step.
#include "prg/camera/cam_points.h"

#include <cmath>

#include "prg/camera/cam_view.h"
#include "prg/match/ball/ball.h"
#include "prg/motion/actor.h"

namespace {

constexpr float kLineX = 13465.0f, kLineZ = 8729.0f;
constexpr float kLeadX = 8000.0f, kPullZ = 4000.0f;

const int16_t kPoints[CAM_POINTS][3] = {
    {0, -5000, 16640},     {0, -3584, 16640},     {0, -358, 10240},       {-10240, -3584, 16640},
    {10240, -3584, 16640}, {-9344, -410, 9984},   {9344, -410, 9984},     {-19968, -3000, 0},
    {-14976, -358, 2176},  {-14976, -410, 5120},  {-15000, -1100, 0},     {19968, -3000, 0},
    {14976, -358, 2176},   {14976, -410, 5120},   {15000, -1100, 0},      {-12000, -200, 9000},
    {12000, -200, 9000},
};

// The focus of the last cut, which the zoom factor reads.
float s_lastFocus[3];

const PlayerObject &actorOf(uint8_t actor) { return motPlayers[actor == 255 ? 1 : actor % MOT_ACTOR_COUNT]; }

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float min1(float v) { return v < 1.0f ? v : 1.0f; }

void aboveHeight(float h, float out[3])
{
    if (h >= -300.0f) {
        out[1] = -300.0f;
        return;
    }
    float y = -h - 600.0f;
    out[1] = y < -250.0f ? y : -250.0f;
}

}  // namespace

void camTablePoint(int32_t index, float out[3])
{
    const int16_t *p = kPoints[index >= 0 && index < CAM_POINTS ? index : 0];
    for (int k = 0; k < 3; k++)
        out[k] = float(p[k]);
}

int32_t camBallBeyondGoalLine() { return ballObject.posX > kLineX || ballObject.posX < -kLineX ? 1 : 0; }

void camClampPoint(float p[3])
{
    p[0] = clampf(p[0], -kLineX, kLineX);
    p[2] = clampf(p[2], -kLineZ, kLineZ);
    p[1] = clampf(p[1], -1000.0f, -500.0f);
}

void camCutFocusPoint(float out[3], uint8_t kind, uint8_t actor, float t)
{
    const PlayerObject &a = actorOf(actor);
    float ball[3] = {ballObject.posX, ballObject.posY, ballObject.posZ};
    float at[3] = {a.posX, a.posY, a.posZ};
    float p[3];
    if (kind == 2) {
        camClampPoint(ball);
        camClampPoint(at);
        for (int k = 0; k < 3; k++)
            p[k] = at[k] + (ball[k] - at[k]) * t;
    } else {
        // Kind 0 the ball, 1 (and any other) the actor.
        const float *src = kind == 0 ? ball : at;
        for (int k = 0; k < 3; k++)
            p[k] = src[k];
        camClampPoint(p);
    }
    for (int k = 0; k < 3; k++)
        s_lastFocus[k] = p[k];
    float e = 0.4f * min1(std::fabs(p[0]) / kLeadX);
    float s = p[0] > 0.0f ? kLeadX : -kLeadX;
    out[0] = p[0] + e * (s - p[0]);
    out[1] = p[1] / 2.0f;
    float g = p[2] > kPullZ ? 0.1f : 0.1f + 0.5f * min1((kPullZ - p[2]) / 8000.0f);
    out[2] = p[2] + g * (kPullZ - p[2]);
}

float camZoomFactorAt(float factor)
{
    const float *p = s_lastFocus;
    float cz = p[2] / kLineZ;
    float c = cz * cz;
    float k = 5.0f;
    if (p[2] > 0.0f) {
        float a = p[0] / kLineX;
        k = 9.0f * (1.0f - a * a) + 7.0f * a * a;
    }
    return (1.0f - c) * factor + c * k;
}

void camBallAbovePoint(float h, float out[3])
{
    out[0] = ballObject.posX;
    out[2] = ballObject.posZ;
    aboveHeight(h, out);
}

void camActorAbovePoint(uint8_t actor, float h, float out[3])
{
    const PlayerObject &a = actorOf(actor);
    out[0] = a.posX;
    out[2] = a.posZ;
    aboveHeight(h, out);
}

void camZoomForDistance(float f)
{
    if (!(f > 0.0f))
        return;
    float d = camGetDistance();
    float p = d * 0.2f * f / 11.2f;
    if (p < 500.0f)
        p = 500.0f;
    if (p > 3000.0f) {
        p = 3000.0f;
        float target[3], dir[3];
        camGetTarget(target);
        camGetDirection(dir);
        float back = 168000.0f / f;
        camSetEye(target[0] - dir[0] * back, target[1] - dir[1] * back, target[2] - dir[2] * back);
    }
    camSetProjectionDistance(p);
    float e = (p - 500.0f) * 0.0004f;
    float nearClip = 10.0f + 90.0f * e;
    float dy = camGetDirY();
    float q = dy > 0.2f ? (dy - 0.2f) * 1.25f : 0.0f;
    camSetClipPlanes(nearClip, 15000.0f - 5000.0f * q);
}
