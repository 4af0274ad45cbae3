// Ball path prediction over the scratch ball.
#include "prg/match/ball/predict.h"

#include <cstdlib>
#include <cstring>

#include "prg/match/ball/ball.h"
#include "prg/match/core/records.h"

enum : int32_t {
    PRED_SEARCH_STEPS = 512,
    PRED_GOAL_PLANE   = 13465,   // the goal line at 13440 plus 25
};

static int32_t absTrunc(float v) { return std::abs(static_cast<int32_t>(v)); }

static void recordEntry(int32_t k, const BallFields &s)
{
    BallObject &b = ballObject;
    b.predDirection[k] = s.direction;
    b.predSpeed[k] = s.speed;
    b.predVert[k] = static_cast<int32_t>(s.vertSpeed);
    b.predX[k] = s.posX;
    b.predY[k] = s.posY;
    b.predZ[k] = s.posZ;
}

// The last path stepped, kept because the ball is stepped every frame from
// where the path said it would be: an untouched ball's next path is this one
// moved on by a frame, so only its last frame needs a new step.  The
// predicting step depends on nothing but its fields and the key, so a
// reused step gives the very bits a new one would.
namespace {
// A window of frames: each frame on moves the path's first index up by one,
// and the known frames go back to the window's start when it is used up.
constexpr int32_t PATH_WINDOW = 4 * BALL_PRED_FRAMES;

struct PathMemo {
    bool        valid;
    BallStepKey key;
    BallFields  start;   // the ball the path was stepped from
    int32_t     first;   // window index of the ball one frame after start
    int32_t     count;   // frames known
    BallFields  step[PATH_WINDOW];
    // Each frame as the prediction arrays record it, laid out like them so a
    // reused path is copied in runs.
    int32_t  speed[PATH_WINDOW];
    float    x[PATH_WINDOW], y[PATH_WINDOW], z[PATH_WINDOW];
    uint16_t direction[PATH_WINDOW];
    int32_t  vert[PATH_WINDOW];
};
PathMemo s_path;

template <typename T> void windowMove(T *a, int32_t from, int32_t n) { std::memmove(a, a + from, sizeof(T) * n); }

// Keeps what the path already knows of a walk from `from`.
void pathAdopt(const BallFields &from, const BallStepKey &key)
{
    PathMemo &m = s_path;
    if (m.valid && ballStepKeysEqual(m.key, key)) {
        if (ballPredictStepSame(from, m.start))
            return;
        if (m.count > 0 && ballPredictStepSame(from, m.step[m.first])) {
            // One frame on: the first step known is where the ball now is.
            m.start = m.step[m.first];
            m.first += 1;
            m.count -= 1;
            return;
        }
    }
    m.valid = true;
    m.key = key;
    m.start = from;
    m.first = 0;
    m.count = 0;
}

// Steps the path on from its last known frame until it knows n frames.
void pathExtend(int32_t n)
{
    PathMemo &m = s_path;
    if (m.first + BALL_PRED_FRAMES > PATH_WINDOW) {
        windowMove(m.step, m.first, m.count);
        windowMove(m.speed, m.first, m.count);
        windowMove(m.x, m.first, m.count);
        windowMove(m.y, m.first, m.count);
        windowMove(m.z, m.first, m.count);
        windowMove(m.direction, m.first, m.count);
        windowMove(m.vert, m.first, m.count);
        m.first = 0;
    }
    BallFields s = m.count > 0 ? m.step[m.first + m.count - 1] : m.start;
    for (; m.count < n; m.count++) {
        ballStep(1, s, nullptr, 1);
        int32_t i = m.first + m.count;
        m.step[i] = s;
        m.speed[i] = s.speed;
        m.x[i] = s.posX;
        m.y[i] = s.posY;
        m.z[i] = s.posZ;
        m.direction[i] = s.direction;
        m.vert[i] = static_cast<int32_t>(s.vertSpeed);
    }
}

template <typename T> void pathCopy(T *to, const T *from, int32_t n) { std::memcpy(to, from, sizeof(T) * n); }
}   // namespace

void ballPredictPath(int32_t n)
{
    if (n <= 0)
        return;
    if (n > BALL_PRED_FRAMES)
        n = BALL_PRED_FRAMES;
    BallObject &b = ballObject;
    BallFields &s = b.scratch;
    ballFieldsLoad(s);
    BallStepKey key;
    if (!ballPredictStepKey(s, &key)) {
        for (int32_t k = 0; k < n; k++) {
            ballStep(1, s, nullptr, 1);
            recordEntry(k, s);
        }
        return;
    }
    pathAdopt(s, key);
    pathExtend(n);
    const PathMemo &m = s_path;
    pathCopy(b.predSpeed, m.speed + m.first, n);
    pathCopy(b.predX, m.x + m.first, n);
    pathCopy(b.predY, m.y + m.first, n);
    pathCopy(b.predZ, m.z + m.first, n);
    pathCopy(b.predDirection, m.direction + m.first, n);
    pathCopy(b.predVert, m.vert + m.first, n);
    s = m.step[m.first + n - 1];
}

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
    scratchFromEntry(BALL_PRED_FRAMES - 1);
    ballObject.scratch.posX = static_cast<float>(matchState.landingX);
    ballObject.scratch.posZ = static_cast<float>(matchState.landingZ);
    return BALL_PRED_FRAMES;
}
