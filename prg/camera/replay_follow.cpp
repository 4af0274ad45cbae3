// The replay follow camera.
#include "prg/camera/replay_follow.h"

#include "prg/match/ball/ball.h"
#include "prg/match/present/fade.h"
#include "prg/match/core/match.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"

// Shows a replay clip from an eye placed once at the start, while the look target and projection
// distance change. rplFollowStart turns the clip's end into an offset from the ring's start and
// resets the state; each rplFollowStep then aims, smooths, zooms and sets the playback step.
// Everything is kept in rplFollow, so the start has to run before the first step.
ReplayFollow rplFollow;

static const float GOAL_LINE_X = 13465.0f;

void rplFollowReset() { mtCam.resetView(); }

void rplFollowStart(int32_t endFrame)
{
    ReplayFollow &f = rplFollow;
    f.stage = 0;
    f.frameStep = 8;
    f.zoomGoal = 4.0f;
    f.firstClip = 1;
    if (endFrame < RPL_RING_FRAMES) {
        // The ring can wrap inside the clip, so the end is measured from the ring's start: start
        // 290 and endFrame 20 give -270, then 30.
        int32_t off = endFrame - int32_t(mtCam.replayRingStart());
        if (off < 0)
            off += RPL_RING_FRAMES;
        // A clip that ends within 18 frames of the ring's start has no room
        // for the slow ending: it plays open-ended.
        if (off < 18) {
            f.endOffset = RPL_RING_FRAMES;
            f.zoomMode = 0;
        } else {
            f.endOffset = uint16_t(off);
            f.zoomMode = 1;
        }
    } else {
        f.endOffset = RPL_RING_FRAMES;
        f.zoomMode = 0;
    }
    float eye[3];
    mtCam.pointGet(0, eye);
    mtCam.setEye(eye[0], eye[1], eye[2]);
    mtCam.setClipPlanes(1000.0f, 10000.0f);
}

static float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Step 1: the look target, pulled onto the clamped ball over the last 18
// frames of a clip with an end.
static void followLookTarget(int32_t c, int32_t g)
{
    ReplayFollow &f = rplFollow;
    // Stage 3 keeps the last look target, so the view settles there instead of chasing a ball
    // beyond the goal line.
    if (f.stage == 1 && (ballObject.posX > GOAL_LINE_X || ballObject.posX < -GOAL_LINE_X)) {
        f.stage = 3;
        return;
    }
    mtCam.followLookTarget(f.lookTarget);
    if (f.endOffset >= RPL_RING_FRAMES || c <= g)
        return;
    float b[3] = {clampf(ballObject.posX, -GOAL_LINE_X, GOAL_LINE_X),
                  ballObject.posY > -100.0f ? -100.0f : ballObject.posY, ballObject.posZ};
    // The pull grows over six frames: 3 frames past g give w = 0.5, and from 6 on the target is
    // the ball's clamped place.
    if (c - g <= 6) {
        float w = float(c - g) / 6.0f;
        for (int32_t i = 0; i < 3; i++)
            f.lookTarget[i] = (1.0f - w) * f.lookTarget[i] + w * b[i];
    } else {
        for (int32_t i = 0; i < 3; i++)
            f.lookTarget[i] = b[i];
    }
}

static void followZoom()
{
    ReplayFollow &f = rplFollow;
    float w;
    if (f.firstClip) {
        if (f.stage == 2)
            f.zoomRamp = 0.0f;
        else if (f.stage == 0)
            f.zoomRamp = 1.0f;
        // At full speed this adds 8 * 0.0000125 = 0.0001 a step. w acts on the already blended
        // value, so the drift still builds up.
        f.zoomRamp += float(f.frameStep) * 0.0000125f;
        w = f.zoomRamp < 1.0f ? f.zoomRamp : 1.0f;
    } else {
        if (f.stage == 2)
            f.rampFrames = 0;
        else if (f.stage == 0)
            f.rampFrames = 240;
        f.rampFrames += f.frameStep;
        if (f.rampFrames < 240) {
            float r = float(f.rampFrames) / 240.0f;
            w = r * r;
        } else {
            w = 1.0f;
        }
    }
    if (f.stage == 0) {
        f.zoomBlend = f.zoomGoal;
        f.zoom = mtCam.zoomCurve(f.zoomBlend);
    } else {
        f.zoomBlend = (1.0f - w) * f.zoomBlend + w * f.zoomGoal;
        f.zoom = 0.05f * mtCam.zoomCurve(f.zoomBlend) + 0.95f * f.zoom;
    }
    // 0.08928572 is 1 / 11.2: distance 10000 at zoom 11.2 gives 2000, inside the limits.
    mtCam.setProjectionDistance(clampf(mtCam.distance() * 0.2f * f.zoom * 0.08928572f, 500.0f, 3000.0f));
}

int32_t rplFollowStep()
{
    ReplayFollow &f = rplFollow;
    int32_t c = int32_t(matchState.replayFrame) - int32_t(mtCam.replayRingStart());
    if (c < 0)
        c += RPL_RING_FRAMES;
    int32_t g = int32_t(f.endOffset) - 18;

    if (f.stage != 3)
        followLookTarget(c, g);
    for (int32_t i = 0; i < 4; i++)
        f.viewTarget[i] = f.stage != 0 ? f.viewTarget[i] + (f.lookTarget[i] - f.viewTarget[i]) * 0.05f
                                       : f.lookTarget[i];
    mtCam.setTarget(f.viewTarget[0], f.viewTarget[1], f.viewTarget[2]);
    followZoom();
    // Must come after followZoom, which has to see stage 0 or 2 once to set its ramp anew. The
    // zoom changes below raise stage 2 for the next step.
    if (f.stage == 0 || f.stage == 2)
        f.stage = 1;
    if (f.zoomMode == 1) {
        f.zoomMode = 2;
        f.zoomGoal = 5.0f;
        f.stage = 2;
    } else if (f.zoomMode == 2 && c > g) {
        f.zoomMode = 3;
        f.firstClip = 0;
        f.zoomGoal = 10.0f;
        f.stage = 2;
    }

    if (f.endOffset >= RPL_RING_FRAMES || c <= g)
        return 0;
    if (c > int32_t(f.endOffset)) {
        f.frameStep = 1;
        return c > int32_t(f.endOffset) + 4 ? 1 : 0;
    }
    // k falls from 1 to 0 over the 18 frames: 9 frames in, k = 0.5 and 7 * 0.25 truncates to 1, so
    // the step is 2. The added 1 keeps the clip moving.
    float k = 1.0f - float(c - g) * 0.055555556f;
    f.frameStep = uint8_t(1 + int32_t(7.0f * (k * k)));
    return 0;
}

uint8_t rplFollowFrameStep() { return rplFollow.frameStep; }

void rplUnpackRotation(const int16_t packed[4], float out[4])
{
    // The factor is 1 / 32768: 16384 becomes 0.5 and -32768 becomes -1.
    for (int32_t i = 0; i < 4; i++)
        out[i] = float(packed[i]) * 3.0517578e-05f;
}

void rplPhaseStep1()
{
    if (!mtMdl.motionSetReady())
        return;
    mtMdl.enable(1);
    uint8_t k = rplKindState.kind;
    // The picture clears over the first frames of the playback.
    if (k == 0 || k == 4 || k == 5)
        mtFadeStart(0, 16);
    mtPhaseSet(MT_LEVEL_STEP, 2);
}
