// Rainbow ball trail.
#include "prg/match/present/trail.h"

#include <cmath>
#include <cstring>

#include "core/heap.h"
#include "core/random.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_model.h"

// Keeps the ball's recent positions in a 20-slot ring and turns them into a ribbon of two vertices
// a point. trailStart allocates the one BallTrail and trailEnd frees it; the setters between them
// do nothing while there is no block. The update job reads ball and camera, moves the ring with
// trailFollow and rebuilds the vertices with trailBuild. The draw job submits what the last update
// left, so the update has to run first.
TrailControl trailControl;

static const float s_ramp[7][4] = {
    {1.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f},
    {0.0f, 1.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f}, {0.5f, 0.0f, 0.5f, 0.0f},
};

// Blends between neighbouring ramp rows, with the modulo closing the ramp into a loop, so x = 1
// gives the colour of x = 0. x must not be negative, or the row index would be too. For x = 0.25,
// 7x = 1.75 lies three quarters of the way from row 1 to row 2: green is 0.875, giving (255, 223,
// 0).
void rainbowColour(float x, int32_t withAlpha, uint8_t out[4])
{
    int32_t a = int32_t(7.0f * x);
    float f = 7.0f * x - float(a);
    const float *k0 = s_ramp[a % 7];
    const float *k1 = s_ramp[(a + 1) % 7];
    for (int32_t i = 0; i < 3; i++) {
        float c = f < 0.0001f ? k0[i] : f > 0.9999f ? k1[i] : k0[i] + (k1[i] - k0[i]) * f;
        out[i] = uint8_t(int32_t(c * 255.0f));
    }
    if (withAlpha)
        out[3] = 255;
}

void trailInit()
{
    trailControl.trailMode = 0;
    trailControl.trailUpdateGate = trailControl.trailDrawGate = 0xffffffffu;
}

void trailClear()
{
    BallTrail *t = trailControl.trail;
    if (!t)
        return;
    t->count = 0;
    t->growing = 0;
    t->hold = 0;
}

// The first mode stays until trailEnd; a second start is ignored. The mode is stored even if the
// allocation fails, which is why jobOn also tests the pointer.
void trailStart(uint32_t mode)
{
    if (trailControl.trailMode)
        return;
    trailControl.trailMode = mode;
    if (!(mode & 1) || trailControl.trail)
        return;
    BallTrail *t = static_cast<BallTrail *>(memAlloc(sizeof(BallTrail)));
    if (!t)
        return;   // no block: the trail stays off
    // Zeroed, the trail has no points and does not grow, so nothing shows until trailGrow is
    // called.
    std::memset(t, 0, sizeof *t);
    t->prim.kind = 83;
    t->prim.vertices = t->vertices;
    trailControl.trail = t;
}

void trailEnd()
{
    if (!trailControl.trailMode)
        return;
    if ((trailControl.trailMode & 1) && trailControl.trail) {
        memFree(trailControl.trail);
        trailControl.trail = nullptr;
    }
    trailControl.trailMode = 0;
}

void trailGrow()
{
    if (trailControl.trail)
        trailControl.trail->growing = 1;
}

void trailShrink()
{
    if (trailControl.trail)
        trailControl.trail->growing = 0;
}

void trailHoldSet(uint32_t n)
{
    if (trailControl.trail)
        trailControl.trail->hold = uint8_t(n < TRAIL_HOLD_MAX ? n : uint32_t(TRAIL_HOLD_MAX));
}

static bool samePoint(const float a[4], const float b[4]) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

static void setPoint(float dst[4], const float b[4])
{
    for (int32_t i = 0; i < 4; i++)
        dst[i] = b[i];
}

// Steps 3 and 4: the ring follows the ball.
static void trailFollow(BallTrail *t, const float b[4])
{
    if (t->count > 0) {
        // While growing, the newest point is moved along with the ball for up to hold updates
        // before a new slot is taken, which spaces the points wider. With hold = 3, three updates
        // move it and the fourth adds a point.
        if (t->growing && t->count > 1 && t->holdCount < t->hold) {
            t->holdCount++;
            uint8_t n = uint8_t((t->head + 1) % TRAIL_POINTS);
            if (!samePoint(b, t->points[n])) {
                setPoint(t->points[t->head], b);
            } else {
                // The ball is back on the second newest point, so the newest is dropped rather
                // than kept as a duplicate.
                t->count--;
                t->head = n;
            }
        } else {
            t->holdCount = 0;
            // A moved ball enters the ring even while the trail shrinks: 5 points become 4, the
            // new one and the 3 newest old ones. A ball at rest costs a tail point an update,
            // growing or not.
            if (!samePoint(b, t->points[t->head])) {
                if (t->growing)
                    t->count = t->count < TRAIL_POINTS ? t->count + 1 : int32_t(TRAIL_POINTS);
                else
                    t->count--;
                if (t->count > 0) {
                    // The head steps backwards, so older points follow at head + 1, head + 2 and
                    // so on; with a full ring the new point overwrites the oldest.
                    t->head = uint8_t((t->head + TRAIL_POINTS - 1) % TRAIL_POINTS);
                    setPoint(t->points[t->head], b);
                }
            } else {
                t->count--;
            }
        }
    }
    // An emptied but growing trail restarts at the ball with a new random colour phase.
    if (t->count == 0 && t->growing) {
        t->count = 1;
        t->colourPhase = uint8_t(sysRandomBelow(200));
        t->head = TRAIL_POINTS - 1;
        setPoint(t->points[TRAIL_POINTS - 1], b);
    }
}

static bool unit(float v[3])
{
    float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len == 0.0f)
        return false;
    for (int32_t i = 0; i < 3; i++)
        v[i] /= len;
    return true;
}

static void cross(const float a[3], const float b[3], float out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// Step 6: two vertices a point, facing the camera.
static void trailBuild(BallTrail *t, const float eye[3], const float dir[3])
{
    const float up[3] = {0.0f, 1.0f, 0.0f};
    float s0[3];
    cross(up, dir, s0);
    // A view straight up or down has no sideways vector from the up axis, so the x axis serves.
    if (!unit(s0)) {
        s0[0] = 1.0f;
        s0[1] = s0[2] = 0.0f;
    }
    int32_t n = t->count;
    for (int32_t i = 0; i < n; i++) {
        const float *p = t->points[(t->head + i) % TRAIL_POINTS];
        const float *from = p, *to = t->points[(t->head + i + 1) % TRAIL_POINTS];
        // The slot after the last point holds no current position, so the last point takes its
        // direction from the one before it.
        if (i == n - 1) {
            from = t->points[(t->head + i + TRAIL_POINTS - 1) % TRAIL_POINTS];
            to = p;
        }
        float d[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
        // A zero direction stays zero, which makes the cross product zero too and selects s0
        // below.
        unit(d);
        float pe[3] = {p[0] - eye[0], p[1] - eye[1], p[2] - eye[2]}, s[3];
        cross(pe, d, s);
        if (!unit(s))
            std::memcpy(s, s0, sizeof s);
        // Needs n of at least 2; trailUpdate returns before this with fewer points.
        float m = float(i) / float(n - 1);
        float h = 28.0f * (1.0f - m) + 19.6f * m;
        MtPrimVertex *v = &t->vertices[i * 2];
        for (int32_t k = 0; k < 2; k++) {
            float sign = k == 0 ? 1.0f : -1.0f;
            v[k].x = p[0] + sign * h * s[0];
            v[k].y = p[1] + sign * h * s[1];
            v[k].z = p[2] + sign * h * s[2];
            rainbowColour(float(t->colourPhase) * 0.005f + (1.0f - m) * 0.5f, 0, v[k].colour);
            // Written after rainbowColour, which leaves alpha alone here: 128 at the ball, 0 at
            // the tail.
            v[k].colour[3] = uint8_t(int32_t((1.0f - m) * 128.0f));
        }
    }
}

void trailUpdate(BallTrail *t, const float b[4], const float eye[3], const float dir[3])
{
    trailFollow(t, b);
    if (t->count < 2)
        return;
    // The colours advance by 11 - hold an update, from 11 with no hold down to 1 at the limit of
    // 10.
    int32_t phase = t->colourPhase + 11 - t->hold;
    t->colourPhase = uint8_t(phase > 199 ? 0 : phase);
    trailBuild(t, eye, dir);
}

static bool jobOn(uint32_t gate) { return (trailControl.trailMode & 1) && (gate & 1) && trailControl.trail; }

void trailUpdateJob()
{
    if (!jobOn(trailControl.trailUpdateGate))
        return;
    BallTrail *t = trailControl.trail;
    float m[3];
    // Dropping the points when the ball has no position keeps the ribbon from joining two
    // unrelated places later.
    if (!mtMdl.ballPoint(m)) {
        t->count = 0;
        return;
    }
    // Model space to pitch units, with x mirrored: (10, 2, -4) becomes (-50, 10, -20).
    const float b[4] = {m[0] * -5.0f, m[1] * 5.0f, m[2] * 5.0f, 1.0f};
    float eye[3], target[3];
    mtFlow.viewEyeTarget(eye, target);
    const float dir[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    trailUpdate(t, b, eye, dir);
}

void trailDrawJob()
{
    if (!jobOn(trailControl.trailDrawGate))
        return;
    BallTrail *t = trailControl.trail;
    if (t->count <= 1)
        return;
    t->prim.triangles = uint16_t(2 * t->count - 2);
    mtGfx.primDraw(&t->prim);
}
