// The attract demo camera (camera mode 11).  Each clip gets one shot: the
// eye moves along a fixed path toward the goal the clip ends at, looking
// over the ball, over a player or at the ball, with a zoom that tightens or
// widens along the path; eye, target and zoom are eased every frame.
#include "prg/camera/demo_camera.h"

#include <cmath>

#include "core/random.h"
#include "prg/camera/cam_points.h"
#include "prg/camera/cam_view.h"
#include "prg/camera/demo_player.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/record/replay_ring.h"
#include "prg/motion/actor.h"

DemoCameraState camDemo;

namespace {

enum : uint32_t {
    RUNNING_WRAP = 10000,
    FIRST_SEED_RANGE = 100,
    BALL_CYCLE_LENGTH = 6,
    ACTOR_CYCLE_LENGTH = 4,
    ADVANCE_EIGHTHS = 6,   // the demo player moves the clip 6 eighths a frame in this mode
};

enum : uint8_t {
    SHOT_NET_SIDE = 6,     // beside the net, z mirrored to the ball's side
    SHOT_PLAYER = 7,       // beyond one player, the goal behind him
    SHOT_ACROSS = 8,       // across the pitch from the ball
    LAST_ACTOR = 22,
    ACTOR_ONE_ALIAS = 255,
};

constexpr float kGoalX = 13465.0f;
constexpr float kPlayerShotBack = 3000.0f;
constexpr float kBallTargetTop = -250.0f;
constexpr float kEyeEase = 0.05f;
constexpr float kZoomKeep = 0.95f;

// Written for a clip ending at the positive-x goal.
struct DemoShot {
    float start[3], end[3];
    float zoomStart, zoomEnd;
    bool  eased;
};

const DemoShot kShots[9] = {
    {{13000.0f, -50.0f, 9500.0f}, {7000.0f, -1000.0f, 9000.0f}, 50.0f, 20.0f, true},
    {{13000.0f, -50.0f, -9500.0f}, {7000.0f, -1000.0f, -9000.0f}, 50.0f, 20.0f, true},
    {{0.0f, -1300.0f, 3000.0f}, {3000.0f, -1000.0f, 1000.0f}, 40.0f, 20.0f, true},
    {{0.0f, -1300.0f, -3000.0f}, {3000.0f, -1000.0f, -1000.0f}, 40.0f, 20.0f, true},
    {{14976.0f, -1500.0f, 2000.0f}, {14976.0f, -800.0f, 0.0f}, 40.0f, 10.0f, true},
    {{14976.0f, -1500.0f, -2000.0f}, {14976.0f, -800.0f, 0.0f}, 40.0f, 10.0f, true},
    {{14500.0f, -416.0f, 234.75f}, {14500.0f, -208.0f, 156.5f}, 25.0f, 20.0f, false},
    {{0.0f, -500.0f, 0.0f}, {0.0f, -300.0f, 0.0f}, 50.0f, 30.0f, false},
    {{10000.0f, -2000.0f, 0.0f}, {6000.0f, -600.0f, 0.0f}, 15.0f, 20.0f, false},
};

const uint8_t kBallCycle[BALL_CYCLE_LENGTH] = {0, 3, 4, 1, 2, 5};
const uint8_t kActorCycle[ACTOR_CYCLE_LENGTH] = {0, 3, 1, 2};
const float kTargetRate[3] = {0.1f, 0.1f, 0.2f};

const ReplayFrame &clipEndFrame() { return rplRing()->frame[rplCursor.clipEnd % RPL_FRAMES]; }

// Type 7: the eye 3000 units beyond the player on the line from the goal
// through him, so that he is seen with the goal behind him.
void playerShotPoint(float s[3], float e[3])
{
    const PlayerObject &a = motPlayers[camDemo.actor == ACTOR_ONE_ALIAS ? 1 : camDemo.actor % MOT_ACTOR_COUNT];
    float g = camDemo.sideFlag == 1 ? kGoalX : -kGoalX;
    float vx = a.posX - g, vz = a.posZ;
    if (vx == 0.0f && vz == 0.0f)
        vx = camDemo.sideFlag == 0 ? 1.0f : -1.0f;
    float len = std::sqrt(vx * vx + vz * vz);
    vx /= len, vz /= len;
    s[0] = e[0] = a.posX + kPlayerShotBack * vx;
    s[2] = e[2] = a.posZ + kPlayerShotBack * vz;
}

// The shot's path for this frame (step 3), with the progress eased or not.
void shotPath(float s[3], float e[3], float *t, bool first)
{
    const DemoShot &row = kShots[camDemo.shotType];
    for (int32_t i = 0; i < 3; i++)
        s[i] = row.start[i], e[i] = row.end[i];
    if (camDemo.shotType == SHOT_PLAYER) {
        playerShotPoint(s, e);
        return;
    }
    if (camDemo.sideFlag == 0)
        s[0] = -s[0], e[0] = -e[0];
    if (camDemo.shotType == SHOT_NET_SIDE) {
        if (first)
            camDemo.zMirror = clipEndFrame().ball[2] > 0 ? 1 : 0;
        if (camDemo.zMirror == 1)
            s[2] = -s[2], e[2] = -e[2];
    } else if (camDemo.shotType == SHOT_ACROSS) {
        s[2] = e[2] = -ballObject.posZ;
    }
    if (row.eased)
        *t = 1.0f - (1.0f - *t) * (1.0f - *t);
}

// Step 7: the target of this frame before easing, unless it is held.
void rawTarget()
{
    float *raw = camDemo.rawTarget;
    float h = camDemo.eye[1];
    bool ballKind = camDemo.targetKind == CAM_DEMO_OVER_BALL || camDemo.targetKind == CAM_DEMO_BALL;
    if (ballKind && camDemo.runState == CAM_DEMO_RUNNING && camBallBeyondGoalLine()) {
        camDemo.runState = CAM_DEMO_HELD;
        return;
    }
    switch (camDemo.targetKind) {
    case CAM_DEMO_OVER_BALL: camBallAbovePoint(h, raw); break;
    case CAM_DEMO_OVER_ACTOR: camActorAbovePoint(camDemo.actor, h, raw); break;
    default:
        raw[0] = ballObject.posX;
        raw[1] = std::fmin(ballObject.posY, kBallTargetTop);
        raw[2] = ballObject.posZ;
        break;
    }
}

}  // namespace

uint32_t camDemoCycleNext(int32_t cycle)
{
    uint32_t *pos = cycle == CAM_DEMO_BALL_CYCLE ? &camDemo.ballCycle : &camDemo.actorCycle;
    uint32_t length = cycle == CAM_DEMO_BALL_CYCLE ? BALL_CYCLE_LENGTH : ACTOR_CYCLE_LENGTH;
    uint32_t was = *pos;
    *pos = was + 1 >= length ? 0 : was + 1;
    return was;
}

void camDemoCameraReset()
{
    camResetView();
    uint32_t n = camDemo.running;
    if (!camDemo.seeded) {
        n = sysRandomBelow(FIRST_SEED_RANGE);
        camDemo.seeded = 1;
    }
    camDemo.ballCycle = n % BALL_CYCLE_LENGTH;
    camDemo.actorCycle = n % ACTOR_CYCLE_LENGTH;
    camDemo.running = n + 1 >= RUNNING_WRAP ? 0 : n + 1;
}

void camDemoCameraSetup(uint8_t choice, uint8_t actor)
{
    camDemo.runState = CAM_DEMO_SET_UP;
    camDemo.actor = actor;
    camDemo.sideFlag = clipEndFrame().ball[0] > 0 ? 1 : 0;
    if (actor == 0 || actor > LAST_ACTOR)
        choice = 0;
    switch (choice) {
    case 1: camDemo.shotType = SHOT_NET_SIDE, camDemo.targetKind = CAM_DEMO_OVER_BALL; break;
    case 2: camDemo.shotType = SHOT_PLAYER, camDemo.targetKind = CAM_DEMO_OVER_ACTOR; break;
    case 3: camDemo.shotType = SHOT_ACROSS, camDemo.targetKind = CAM_DEMO_BALL; break;
    case 4:
        camDemo.targetKind = CAM_DEMO_OVER_ACTOR;
        camDemo.shotType = kActorCycle[camDemoCycleNext(CAM_DEMO_ACTOR_CYCLE)];
        break;
    default:
        camDemo.targetKind = CAM_DEMO_BALL;
        camDemo.shotType = kBallCycle[camDemoCycleNext(CAM_DEMO_BALL_CYCLE)];
        break;
    }
}

uint8_t camDemoCameraUpdate()
{
    uint8_t entry = camDemo.runState;
    bool first = entry == CAM_DEMO_SET_UP;
    if (first) {
        rplDemoServices.cullingReset();
        camDemo.position = uint32_t(matchState.replayFrame) * 8;
        camDemo.endPosition = uint32_t(rplCursor.clipEnd) * 8;
    }
    float t = 1.0f;
    if (camDemo.position < camDemo.endPosition) {
        camDemo.position += ADVANCE_EIGHTHS;
        if (camDemo.position < camDemo.endPosition)
            t = float(camDemo.position) / float(camDemo.endPosition);
    }
    float s[3], e[3];
    shotPath(s, e, &t, first);
    const DemoShot &row = kShots[camDemo.shotType];
    float rawZoom = (1.0f - t) * row.zoomStart + t * row.zoomEnd;
    for (int32_t i = 0; i < 3; i++) {
        float raw = s[i] + (e[i] - s[i]) * t;
        camDemo.eye[i] = first ? raw : camDemo.eye[i] + (raw - camDemo.eye[i]) * kEyeEase;
    }
    camDemo.zoom = first ? rawZoom : kZoomKeep * camDemo.zoom + kEyeEase * rawZoom;
    camSetEye(camDemo.eye[0], camDemo.eye[1], camDemo.eye[2]);
    if (camDemo.runState != CAM_DEMO_HELD)
        rawTarget();
    uint8_t kind = camDemo.targetKind > CAM_DEMO_BALL ? uint8_t(CAM_DEMO_BALL) : camDemo.targetKind;
    float rate = kTargetRate[kind];
    for (int32_t i = 0; i < 3; i++)
        camDemo.target[i] = first ? camDemo.rawTarget[i]
                                  : camDemo.target[i] + (camDemo.rawTarget[i] - camDemo.target[i]) * rate;
    camSetTarget(camDemo.target[0], camDemo.target[1], camDemo.target[2]);
    camZoomForDistance(camDemo.zoom);
    if (camDemo.runState == CAM_DEMO_SET_UP)
        camDemo.runState = CAM_DEMO_RUNNING;
    return entry;
}
