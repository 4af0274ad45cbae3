// Ball path prediction over the scratch ball.
#include "prg/match/predict.h"

#include <cstdlib>

#include "prg/match/ball.h"
#include "prg/match/records.h"

// Runs the ball ahead on the scratch copy inside ballObject and counts the frames until it meets a
// height or a landing. ballPredictPath reloads the scratch ball and records each step in the pred
// arrays; ballPredictUntil then scans those arrays or, in mode 1, steps the reloaded ball afresh.
// The scratch ball and the arrays are shared by all callers, so a scan reads whatever was recorded
// last.
enum : int32_t {
    PRED_SEARCH_STEPS = 512,
    PRED_GOAL_PLANE   = 13465,   // the goal line at 13440 plus 25
};

// The cast drops the fraction first: -13465.9 gives 13465 and meets the goal plane, 13464.9 gives
// 13464 and does not.
static int32_t absTrunc(float v) { return std::abs(static_cast<int32_t>(v)); }

static void recordEntry(int32_t k, const BallFields &s)
{
    BallObject &b = ballObject;
    b.predDirection[k] = s.direction;
    b.predSpeed[k] = s.speed;
    // A rise slower than one unit, such as -0.5, is stored as 0, so searchArrays does not treat
    // that entry as rising.
    b.predVert[k] = static_cast<int32_t>(s.vertSpeed);
    b.predX[k] = s.posX;
    b.predY[k] = s.posY;
    b.predZ[k] = s.posZ;
}

void ballPredictPath(int32_t n)
{
    if (n <= 0)
        return;
    if (n > BALL_PRED_FRAMES)
        n = BALL_PRED_FRAMES;
    BallFields &s = ballObject.scratch;
    ballFieldsLoad(s);
    for (int32_t k = 0; k < n; k++) {
        ballStep(1, s, nullptr, 1);
        recordEntry(k, s);
    }
}

// Continues from wherever the scratch ball stands, since nothing is reloaded here.
void ballPredictFrames(int32_t n) { ballStep(1, ballObject.scratch, nullptr, n); }

// Mode 1: steps the scratch ball itself.
static int32_t searchByStepping(int32_t height)
{
    BallObject &b = ballObject;
    BallFields &s = b.scratch;
    float h = static_cast<float>(height);
    for (int32_t i = 0; i < PRED_SEARCH_STEPS; i++) {
        ballStep(1, s, nullptr, 1);
        if (i >= 1 && i < BALL_PRED_FRAMES) {
            b.predX[i] = s.posX;
            b.predY[i] = s.posY;
            b.predZ[i] = s.posZ;
            b.predVert[i] = static_cast<int32_t>(s.vertSpeed);
        }
        if (height != 0) {
            // Y grows downward, so a negative speed is a rise. Steps are skipped only while
            // ballObject's own vertSpeed is negative too.
            if (b.vertSpeed < 0.0f && s.vertSpeed < 0.0f)
                continue;   // still rising
            if (absTrunc(s.posX) >= PRED_GOAL_PLANE || h <= s.posY)
                return i + 1;
        } else {
            if (i >= 1 && s.posY == -28.0f)
                return i;
            if (0.0f <= s.posY)
                return i + 1;
        }
    }
    return PRED_SEARCH_STEPS;
}

static void scratchFromEntry(int32_t i)
{
    BallObject &b = ballObject;
    b.scratch.posX = b.predX[i];
    b.scratch.posY = b.predY[i];
    b.scratch.posZ = b.predZ[i];
    b.scratch.vertSpeed = static_cast<float>(b.predVert[i]);
}

// The other modes: a scan of the recorded arrays.  Returns the frame count
// and the entry it stands for, or -1 when no entry qualifies.
static int32_t searchArrays(int32_t height, int32_t mode, int32_t *entry)
{
    const BallObject &b = ballObject;
    float h = static_cast<float>(height);
    int32_t landings = 0;
    for (int32_t i = 0; i < BALL_PRED_FRAMES; i++) {
        *entry = i;
        if (height != 0) {
            if (mode == 3) {
                if (h <= b.predY[i])
                    return i + 1;
                continue;
            }
            if (b.vertSpeed < 0.0f && b.predVert[i] < 0)
                continue;
            if (mode == 2 && i < 48)
                continue;
            if (absTrunc(b.predX[i]) >= PRED_GOAL_PLANE || h <= b.predY[i])
                return i + 1;
        } else {
            if (i >= 1 && b.predY[i] == -28.0f) {
                landings++;
                // Mode 3 waits for the second landing: with -28 at entries 20 and 45 it returns
                // 45, the other modes 20.
                if (mode != 3 || landings == 2)
                    return i;
            } else if (0.0f <= b.predY[i]) {
                return i + 1;
            }
        }
    }
    return -1;
}

int32_t ballPredictUntil(int32_t height, int32_t mode)
{
    ballFieldsLoad(ballObject.scratch);
    if (mode == 1)
        return searchByStepping(height);
    int32_t entry = 0;
    int32_t found = searchArrays(height, mode, &entry);
    if (found >= 0) {
        scratchFromEntry(entry);
        return found;
    }
    // No entry qualified: Y and vertical speed come from the last entry, X and Z from the landing
    // point in matchState.
    scratchFromEntry(BALL_PRED_FRAMES - 1);
    ballObject.scratch.posX = static_cast<float>(matchState.landingX);
    ballObject.scratch.posZ = static_cast<float>(matchState.landingZ);
    return BALL_PRED_FRAMES;
}
