// The ball against the goal net: the inside/outside state, the net forces,
// the spin change on contact and the frame step that also drives the cloth.
#include "prg/match/ball/goal_net.h"

#include <cmath>

#include "prg/match/ball/ball.h"
#include "prg/match/present/fade.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/match/core/steps.h"
#include "prg/match/services/svc_camera.h"
#include "prg/scene/scene.h"

// Pushes the ball with damping and spring forces where it meets the goal net, and runs the cloth
// it dents. ballNetClothUpdate drives a frame: stateStep loads the ball and decides which side of
// the net it is on, ballNetContactStep turns the forces into a new speed, heading and spin, then
// the cloth is dented, stepped and drawn. All of it shares ballNetState, and the contact mask of
// one frame is an input of the next. The force code knows one goal, at positive x; a ball in the
// other half is turned into it and its velocity turned back afterwards.
BallNetState ballNetState;
// Set by ballNetClothUpdate before that frame's state step, so it reflects the side and contact
// mask the previous update left.
uint8_t ballInNet;

// Shallow soft nets are stiff (row 2), deep soft nets slack (row 3).
const NetTypeParams ballNetTypes[4] = {
    {42.0f, 112.0f, 1.0f, 0.8f, 1.0f, 1.0f, 0.95f, 0.85f},
    {28.0f, 75.6f, 2.0f, 0.8f, 1.0f, 1.0f, 0.93f, 0.83f},
    {14.0f, 42.0f, 4.0f, 0.8f, 1.0f, 1.0f, 0.90f, 0.80f},
    {70.0f, 196.0f, 0.5f, 0.8f, 1.0f, 1.0f, 0.95f, 0.85f},
};

namespace {

// Users of this negate x and z together, a half turn about the centre spot. The contact step
// changes no position, so the answer is the same on loading the ball and on writing it back.
bool mirrored() { return ballObject.posX < 0.0f; }

struct Vec {
    float x, y, z;
};

// ---------------------------------------------------------------------------
// Forces.  Each takes the net ball and the row and adds one surface's force.

// f = -0.105 v on all three axes (0.15 x 0.7).
Vec damp(const NetBall &b) { return {-0.105f * b.vx, -0.105f * b.vy, -0.105f * b.vz}; }

// Inside: back net.
Vec insideBack(const NetBall &b, const NetTypeParams &p, float s, bool *contact)
{
    // Depth of the ball's leading face past the net, which leans toward the pitch with height. At
    // y = -28 contact starts at x = 13905.7, at y = -640 at x = 13878.
    float d = b.x - (13935.0f + 0.0453125f * b.y) + 28.0f;
    *contact = d >= 0.0f;
    if (!*contact)
        return {0, 0, 0};
    // Three zones by depth: up to w the net hangs loose and mostly damps, past w it pulls back
    // like a spring, and past r it turns the ball round.
    float w = p.softDepth, r = p.reverseDepth, k = p.stiffness;
    if (d < w) {
        // Damping is dropped for a falling ball and for one already leaving the net, so slack net
        // neither holds the ball up nor keeps it; the small constant pull then eases it out toward
        // the pitch.
        Vec f = damp(b);
        if (b.vy >= 0.0f)
            f.y = 0.0f;
        if (b.vx <= 0.0f)
            f.x = 0.0f;
        f.x -= 0.06f;
        return f;
    }
    float e = d - w;
    Vec f;
    // Pulls toward height 576 and the middle of the goal, harder with depth. Below that height the
    // force is upward: at y = -28 the bracket is 548, so f.y is negative.
    f.y = -0.00002f * k * e * (b.y + 576.0f);
    f.z = -0.00002f * k * e * b.z;
    f.x = -0.15f * b.vx;
    if (b.vx > 0.0f)
        f.x *= 1.5f;
    if (b.vy < 0.0f)
        f.y -= 0.15f * b.vy;
    f.z -= 0.15f * b.vz;
    // Cancels the outward speed and returns 0.15 of it, before the force factor: vx = 20 gives f.x
    // = -23, leaving -3.
    if (d > r && b.vx > 0.0f)
        f.x = -1.15f * b.vx;
    // The spring push stops once the ball comes back faster than 7 units a frame, which limits how
    // hard the net throws it out. The push is 2.1 at the ground (s = 0) and 3.5 at height 640 (s =
    // 1).
    if (b.vx >= -7.0f)
        f.x += 35.0f * (-0.1f * s - 0.06f * (1.0f - s));
    return f;
}

// Inside: side net, dir -1 at -z, +1 at +z.
Vec insideSide(const NetBall &b, const NetTypeParams &p, float s, float q, int dir, bool *contact)
{
    // 923 and the outside limit 979 lie one ball radius (28) either side of 951. Both sides
    // measure depth as positive, so the zone tests are shared and only the signs of the z forces
    // differ.
    float d = dir < 0 ? -(b.z + 923.0f) : b.z - 923.0f;
    *contact = d >= 0.0f;
    if (!*contact)
        return {0, 0, 0};
    float w = p.softDepth, r = p.reverseDepth, k = p.stiffness;
    // q scales the slack with distance behind the goal line: none at x = 13440, where the net is
    // tight, and the full w at x = 13935.
    if (d < w * q) {
        Vec f = damp(b);
        if (b.vy > 0.0f)
            f.y = 0.0f;
        if (dir < 0) {
            if (b.vz >= 0.0f)
                f.z = 0.0f;
            f.z += 0.08f;
        } else {
            if (b.vz <= 0.0f)
                f.z = 0.0f;
            f.z -= 0.08f;
        }
        return f;
    }
    float e = d - w * q;
    Vec f;
    f.x = -0.000008f * k * e * (b.x - 13766.2f) - 0.15f * b.vx;
    f.y = -0.00002f * k * e * (b.y + 576.0f);
    if (b.vy < 0.0f)
        f.y -= 0.15f * b.vy;
    f.z = -0.15f * b.vz;
    if (dir < 0) {
        if (b.vz < 0.0f)
            f.z *= 1.5f;
        // Replaces the damping set above, so this test has to come after it; the spring push that
        // follows is added on top.
        if (d > r * q && b.vz < 0.0f)
            f.z = -1.15f * b.vz;
        if (b.vz <= 7.0f)
            f.z += 35.0f * (0.1f * s + 0.08f * (1.0f - s));
    } else {
        if (b.vz > 0.0f)
            f.z *= 1.5f;
        if (d > r * q && b.vz > 0.0f)
            f.z = -1.15f * b.vz;
        if (b.vz >= -7.0f)
            f.z -= 35.0f * (0.1f * s + 0.08f * (1.0f - s));
    }
    return f;
}

// Inside: roof (no soft zone).
Vec insideRoof(const NetBall &b, const NetTypeParams &p, bool *contact)
{
    *contact = b.y + 612.0f <= 0.0f;
    if (!*contact)
        return {0, 0, 0};
    float e = -(b.y + 612.0f);
    Vec f = {-0.1f * b.vx * p.roofDamping, -0.5f * b.vy * p.roofDamping, -0.1f * b.vz * p.roofDamping};
    // Pushes down, since y is positive downward, in proportion to how far the ball is above 612.
    f.y += p.roofPush * 0.15f * e;
    f.z -= 0.00002f * e * b.z;
    f.x -= 0.00004f * e * (b.x - 13766.2f);
    return f;
}

// Sums the surfaces, so a ball in a corner feels two or three at once and the mask carries a bit
// for each. The velocity is left alone; the caller scales and adds fx, fy and fz.
int32_t insideForces(NetBall *b, const NetTypeParams &p)
{
    // s is the height as a share of 640 and q the distance behind x = 13440 as a share of 495: y =
    // -320 gives s = 0.5.
    float s = b->y * -0.0015625f;
    float q = (b->x - 13440.0f) * 0.002020202f;
    int32_t mask = 0;
    Vec total = {0, 0, 0};
    auto add = [&](Vec f, bool contact, int32_t bit) {
        if (!contact)
            return;
        total.x += f.x;
        total.y += f.y;
        total.z += f.z;
        mask |= bit;
    };
    bool c;
    // Kept as a separate statement from add: c must be written before it is passed, and the order
    // in which arguments are evaluated is not fixed.
    Vec f = insideBack(*b, p, s, &c);
    add(f, c, GOAL_NET_BACK);
    f = insideSide(*b, p, s, q, -1, &c);
    add(f, c, GOAL_NET_SIDE_NEG);
    f = insideSide(*b, p, s, q, 1, &c);
    add(f, c, GOAL_NET_SIDE_POS);
    f = insideRoof(*b, p, &c);
    add(f, c, GOAL_NET_ROOF);
    b->fx = total.x;
    b->fy = total.y;
    b->fz = total.z;
    return mask;
}

// The outer face of the back net, outside: y = 22.068966 x - 308148.96875.
float backOuterY(float x) { return 22.068966f * x - 308148.96875f; }

// Which one surface an outside ball meets, from the previous mask.
int32_t outsideClassify(const NetBall &b, int32_t p)
{
    // Leaving this box around the net ends the contact. Inside it a surface met earlier is kept,
    // so a ball sliding along the net does not jump from one surface's force to another's near an
    // edge.
    float az = std::fabs(b.z);
    if (!(b.x >= 13412.0f && b.x <= 13963.0f && b.y >= -668.0f && az <= 979.0f &&
          (b.x <= 13934.0f || b.y >= backOuterY(b.x))))
        return 0;
    if ((p & GOAL_NET_ROOF) && b.x < 13906.0f && az < 951.0f)
        return GOAL_NET_ROOF;
    if (p & (GOAL_NET_SIDE_NEG | GOAL_NET_SIDE_POS))
        return p;
    if (p & GOAL_NET_BACK)
        return GOAL_NET_BACK;

    // No surface carried over: the segment from the previous to the current position is cut with
    // each plane, and the cut must lie on that surface. From y = -700 to -650 the roof plane is
    // cut at t = 32 / 50 = 0.64.
    float dx = b.x - b.px, dy = b.y - b.py, dz = b.z - b.pz;
    auto at = [&](float t, float *x, float *y, float *z) {
        *x = b.px + t * dx;
        *y = b.py + t * dy;
        *z = b.pz + t * dz;
    };
    // Also rejects a path parallel to the plane: the division by zero gives an infinity or NaN,
    // and neither passes both comparisons.
    auto inRange = [](float t) { return t > 0.0f && t <= 1.0f; };
    float x, y, z;
    float t = (-668.0f - b.py) / dy;
    if (inRange(t)) {
        at(t, &x, &y, &z);
        if (x >= 13412.0f && x <= 13934.0f && std::fabs(z) <= 979.0f)
            return GOAL_NET_ROOF;
    }
    float g0 = b.py - backOuterY(b.px);
    float g1 = b.y - backOuterY(b.x);
    t = g0 / (g0 - g1);
    if (inRange(t)) {
        at(t, &x, &y, &z);
        if (y >= -668.0f && std::fabs(z) <= 979.0f)
            return GOAL_NET_BACK;
    }
    for (int dir = -1; dir <= 1; dir += 2) {
        t = (dir * 979.0f - b.pz) / dz;
        if (inRange(t)) {
            at(t, &x, &y, &z);
            if (x <= 13935.0f + 0.0453125f * y && x >= 13412.0f && y >= -668.0f)
                return dir < 0 ? GOAL_NET_SIDE_NEG : GOAL_NET_SIDE_POS;
        }
    }
    // No plane was crossed, as when the ball was already within the box a frame ago. The surface
    // is guessed from the position, with the back net as the last resort.
    if (b.x > 13626.4f)
        return GOAL_NET_BACK;
    if (b.z > 760.8f)
        return GOAL_NET_SIDE_POS;
    if (b.z < -760.8f)
        return GOAL_NET_SIDE_NEG;
    if (b.y < -448.0f)
        return GOAL_NET_ROOF;
    return GOAL_NET_BACK;
}

Vec outsideBack(const NetBall &b, const NetTypeParams &p, float s)
{
    // insideBack seen from behind: d grows as the ball presses toward the pitch, and the signs of
    // the x forces are reversed. The spring push is weaker, 1.4 at the ground and 2.8 at height
    // 640.
    float d = (13935.0f + 0.0453125f * b.y) + 28.0f - b.x;
    if (!(d >= 0.0f))
        return {0, 0, 0};
    float w = p.softDepth, r = p.reverseDepth, k = p.stiffness;
    if (d < w) {
        Vec f = damp(b);
        if (b.vy >= 0.0f)
            f.y = 0.0f;
        if (b.vx >= 0.0f)
            f.x = 0.0f;
        f.x += 0.04f;
        return f;
    }
    float e = d - w;
    Vec f;
    f.y = -0.00002f * k * e * (b.y + 576.0f);
    f.z = -0.00002f * k * e * b.z;
    f.x = -0.15f * b.vx;
    if (b.vx < 0.0f)
        f.x *= 1.5f;
    if (b.vy < 0.0f)
        f.y -= 0.15f * b.vy;
    f.z -= 0.15f * b.vz;
    if (d > r && b.vx < 0.0f)
        f.x = -1.15f * b.vx;
    if (b.vx <= 7.0f)
        f.x += 35.0f * (0.08f * s + 0.04f * (1.0f - s));
    return f;
}

// Outside: side net, dir -1 at -z, +1 at +z.
Vec outsideSide(const NetBall &b, const NetTypeParams &p, float s, float q, int dir)
{
    // The same zones as insideSide, measured from the outer limit inward, so every z sign is the
    // opposite of the inside case for the same dir.
    float d = dir < 0 ? b.z + 979.0f : 979.0f - b.z;
    if (!(d >= 0.0f))
        return {0, 0, 0};
    float w = p.softDepth, r = p.reverseDepth, k = p.stiffness;
    if (d < w * q) {
        Vec f = damp(b);
        if (b.vy > 0.0f)
            f.y = 0.0f;
        if (dir < 0) {
            if (b.vz <= 0.0f)
                f.z = 0.0f;
            f.z -= 0.08f;
        } else {
            if (b.vz >= 0.0f)
                f.z = 0.0f;
            f.z += 0.08f;
        }
        return f;
    }
    float e = d - w * q;
    Vec f;
    f.x = -0.000008f * k * e * (b.x - 13766.2f) - 0.15f * b.vx;
    f.y = -0.00002f * k * e * (b.y + 576.0f);
    if (b.vy < 0.0f)
        f.y -= 0.15f * b.vy;
    f.z = -0.15f * b.vz;
    if (dir < 0) {
        if (b.vz > 0.0f)
            f.z *= 1.5f;
        if (d > r * q && b.vz > 0.0f)
            f.z = -1.15f * b.vz;
        if (b.vz >= -7.0f)
            f.z -= 35.0f * (0.1f * s + 0.08f * (1.0f - s));
    } else {
        if (b.vz < 0.0f)
            f.z *= 1.5f;
        if (d > r * q && b.vz < 0.0f)
            f.z = -1.15f * b.vz;
        if (b.vz <= 7.0f)
            f.z += 35.0f * (0.1f * s + 0.08f * (1.0f - s));
    }
    return f;
}

// Outside: the sagging roof.  Where the ball nearly stops on an axis it
// stops there.
void outsideRoof(NetBall *b, const NetTypeParams &p, Vec *out)
{
    // The roof height depends on x and z, so the ball lies in the sag rather than on a flat plane;
    // d is how far it has sunk below that surface.
    float d = b->y - ballNetRoofHeight(b->x, b->z);
    if (!(d >= 0.0f)) {
        *out = {0, 0, 0};
        return;
    }
    Vec f = {-0.1f * b->vx * p.roofDamping, -0.2f * b->vy * p.roofDamping, -0.1f * b->vz * p.roofDamping};
    if (b->vy < 0.0f)
        f.y = 0.0f;
    f.y -= p.roofPush * 0.1f * d;
    // The slope rolls the ball sideways with at most 8 units a frame; the clamp keeps a steep spot
    // in the cloth from flinging it.
    float g = ballNetRoofSlope(b->x, b->z);
    g = g < -1.0f ? -1.0f : g > 1.0f ? 1.0f : g;
    f.z += 8.0f * g;
    if (b->x < 13766.2f)
        f.x += 0.00015f * d * (13766.2f - b->x);
    else
        f.x += 0.00015f * d * (b->x - 13766.2f) * (1.0f - std::fabs(2.0f * g));
    // Clears the velocity as well as the force, which is why this function takes a writable ball.
    // Without it a ball lying on the roof would creep on under the small forces above.
    if (std::fabs(b->vx + f.x) <= 1.0f)
        b->vx = f.x = 0.0f;
    if (std::fabs(b->vy + f.y) <= 1.0f)
        b->vy = f.y = 0.0f;
    if (std::fabs(b->vz + f.z) <= 1.0f)
        b->vz = f.z = 0.0f;
    *out = f;
}

// Unlike the inside, a single surface acts on the ball. The mask returned becomes prevMask on the
// next frame, which is what lets outsideClassify hold on to a surface.
int32_t outsideForces(NetBall *b, const NetTypeParams &p, int32_t prevMask)
{
    int32_t mask = outsideClassify(*b, prevMask);
    float s = b->y * -0.0015625f;
    float q = (b->x - 13440.0f) * 0.002020202f;
    Vec f = {0, 0, 0};
    if (mask & GOAL_NET_BACK)
        f = outsideBack(*b, p, s);
    else if (mask & GOAL_NET_SIDE_NEG)
        f = outsideSide(*b, p, s, q, -1);
    else if (mask & GOAL_NET_SIDE_POS)
        f = outsideSide(*b, p, s, q, 1);
    else if (mask & GOAL_NET_ROOF)
        outsideRoof(b, p, &f);
    b->fx = f.x;
    b->fy = f.y;
    b->fz = f.z;
    return mask;
}

// Walls the soft net does not leave to its forces: a ball turning back
// toward the field beside the mouth, and the far limits of the net.
void outerWalls(NetBall *b, int32_t side, int32_t m)
{
    // Where the ball would be after this frame, with the forces not yet scaled by forceFactor.
    // Limits are tested on this point so that a fast ball is stopped before it passes them.
    float px = b->x + b->vx + b->fx;
    float py = b->y + b->vy + b->fy;
    float pz = b->z + b->vz + b->fz;
    if (side == 1) {
        // Stops an inside ball from coming back out beside or above the mouth; through the mouth
        // itself it may leave.
        if (px <= 13493.0f && b->vx < 0.0f && (std::fabs(pz) >= 979.0f || py <= -668.0f))
            b->vx = 0.0f;
        // At a far limit the force is dropped and the ball bounces with 0.3 of its speed: vx = 20
        // becomes -6. Both assignments belong to the condition, joined by the comma.
        if ((m & GOAL_NET_BACK) && px > 14372.0f && b->vx > 0.0f)
            b->fx = 0.0f, b->vx *= -0.3f;
        if ((m & GOAL_NET_ROOF) && py < -960.0f && b->vy < 0.0f)
            b->fy = 0.0f, b->vy *= -0.3f;
        if ((m & GOAL_NET_SIDE_NEG) && pz < -1902.0f && b->vz < 0.0f)
            b->fz = 0.0f, b->vz *= -0.3f;
        if ((m & GOAL_NET_SIDE_POS) && pz > 1902.0f && b->vz > 0.0f)
            b->fz = 0.0f, b->vz *= -0.3f;
        return;
    }
    // The reverse case: a ball outside may not pass out through the mouth area from behind the
    // net.
    if (px <= 13493.0f && b->vx < 0.0f && std::fabs(pz) <= 923.0f && py >= -612.0f)
        b->vx = 0.0f;
    // The limits for pressing inward from outside. They match the fallback positions of
    // outsideClassify: 13626.4, 760.8 and height 448.
    if ((m & GOAL_NET_ROOF) && py >= -448.0f && b->vy > 0.0f)
        b->fy = 0.0f, b->vy *= -0.3f;
    if ((m & GOAL_NET_BACK) && px <= 13626.4f && b->vx < 0.0f)
        b->fx = 0.0f, b->vx *= -0.3f;
    if ((m & GOAL_NET_SIDE_NEG) && pz > -760.8f && b->vz > 0.0f)
        b->fz = 0.0f, b->vz *= -0.3f;
    if ((m & GOAL_NET_SIDE_POS) && pz < 760.8f && b->vz < 0.0f)
        b->fz = 0.0f, b->vz *= -0.3f;
}

// Treats less than 0.1 units a frame as standing still, so leftover jitter does not count as a
// change of direction in the contact step.
float small0(float v) { return std::fabs(v) < 0.1f ? 0.0f : v; }

// Float to integer toward zero; values beyond 32 bits give the
// out-of-range result 0x80000000 rather than undefined behaviour.
int32_t truncInt(float v)
{
    // Written as a negated range test so that NaN, which fails every comparison, also takes this
    // branch.
    if (!(v > -2147483648.0f && v < 2147483648.0f))
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

// ---------------------------------------------------------------------------
// Side tracking: the crossing of the plane x = 13465 from the previous to
// the current net-ball position.

void trackSide(const NetBall &b)
{
    BallNetState &st = ballNetState;
    // More than a ball radius in front of the plane counts as clear of the net, whatever the path
    // was. Past this point a ball that crosses nothing keeps its side.
    if (b.x < 13437.0f) {
        st.side = 0;
        return;
    }
    // An end lying on the plane is on neither side: a ball that stopped on
    // it crosses when it moves on (t = 0), not when it arrived (t = 1).
    float a = b.px - 13465.0f;
    float c = b.x - 13465.0f;
    // The equality test also guards the division below, which has b.x - b.px as its divisor.
    if ((a < 0.0f && c < 0.0f) || (a > 0.0f && c > 0.0f) || b.x == b.px)
        return;
    float t = (13465.0f - b.px) / (b.x - b.px);
    if (!(t >= 0.0f && t < 1.0f))
        return;
    float y = b.py + t * (b.y - b.py);
    float z = b.pz + t * (b.z - b.pz);
    // Coming back over the plane clears the side. Going in, the crossing point decides: within 939
    // of the middle and no higher than 624 is inside the net, elsewhere is behind or beside it.
    // From x = 13445 to 13485 the point is halfway along the path.
    if (b.x < b.px)
        st.side = 0;
    else
        st.side = std::fabs(z) <= 939.0f && y >= -624.0f ? 1 : -1;
}

void loadNetBall()
{
    NetBall &b = ballNetState.ball;
    float div = gameSettings.speedDivisor;
    // The old position must be saved before it is overwritten; trackSide and outsideClassify work
    // on the path between the two.
    b.px = b.x;
    b.py = b.y;
    b.pz = b.z;
    bool m = mirrored();
    b.x = m ? -ballObject.posX : ballObject.posX;
    b.y = ballObject.posY;
    b.z = m ? -ballObject.posZ : ballObject.posZ;
    // Speeds become units per frame, the scale the net forces are written in; ballNetContactStep
    // multiplies by the same divisor on the way back.
    b.vy = ballObject.vertSpeed / div;
    b.vx = static_cast<float>(mtCosMul(ballObject.direction, ballObject.speed)) / div;
    b.vz = static_cast<float>(mtSinMul(ballObject.direction, ballObject.speed)) / div;
    if (m) {
        b.vx = -b.vx;
        b.vz = -b.vz;
    }
    b.fx = b.fy = b.fz = 0.0f;
}

// The state step: returns whether the net runs this frame.
int32_t stateStep()
{
    BallNetState &st = ballNetState;
    st.settleMode = 0;
    uint8_t flag = mtCam.replayPlayback() ? 1 : 0;
    bool changed = flag != st.replayFlag;
    st.replayFlag = flag;
    st.resetHeld = mtSnapshotRingHolds() ? 1 : 0;

    // A fade that starts after a fade that was not a fade-in (the screen
    // was covered): the cloth goes back to rest behind it.
    uint8_t fadeRuns = mtFadeIsDone() ? 0 : 1;
    // fadeRan and fadeInDone still hold last frame's values here, so they are updated after this
    // test.
    if (fadeRuns && !st.fadeRan && !st.fadeInDone)
        ballNetClothReset();
    st.fadeRan = fadeRuns;
    st.fadeInDone = mtFadeInDone() ? 1 : 0;

    // While the snapshot ring holds, the cloth is put back to rest every frame and neither the
    // ball nor the side is advanced. ballNetClothUpdate skips the contact forces for the same
    // flag.
    if (st.resetHeld) {
        ballNetClothReset();
        st.settleMode = 1;
        st.stepScale = 0.0f;
        return st.clothActive ? 1 : st.side != 0;
    }

    float bx, by, bz;
    if (st.replayFlag) {
        // A replay overwrites side with recorded values, so the live one is set aside on entry and
        // restored on the first frame after it.
        if (changed)
            st.liveSide = st.side;
        uint16_t f = 0, l = 0;
        mtCam.replayClip(&f, &l);
        int32_t c = matchState.replayFrame;
        // Frame numbers wrap at 300, so both are unrolled past the clip's start. With f = 280 and
        // l = 40, frame 10 becomes 310 against an end of 340 and is inside; frame 50 becomes 350
        // and is outside. The start frame itself also counts as outside, since c = f gives c +
        // 300.
        int32_t cc = c > f ? c : c + 300;
        int32_t ll = l < f ? l + 300 : l;
        if (cc > ll) {
            st.side = 0;
            st.contactMask = 0;
        } else {
            uint8_t netByte = mtCam.replayGoalNetByte(matchState.replayFrame);
            // Undoes the packing at the end of ballNetClothUpdate: 0x12 gives side 1 and contact
            // mask 1.
            st.side = static_cast<int8_t>((netByte & 15) - 1);
            st.contactMask = static_cast<uint8_t>(netByte >> 4);
            st.packed = netByte;
        }
        // A playback step of 8 is normal speed, so a step of 4 moves the cloth at half rate.
        // Faster than normal, in either direction, is capped at 1 and settles; standing still or
        // running backward settles too.
        st.stepScale = static_cast<float>(mtCam.replayPlaybackStep()) / 8.0f;
        if (std::fabs(st.stepScale) > 1.0f) {
            st.stepScale = 1.0f;
            st.settleMode = 1;
        }
        if (st.stepScale <= 0.0f)
            st.settleMode = 1;
        bool m = mirrored();
        // The replay reads the position alone and leaves st.ball untouched, so no path is tracked
        // and no forces are built from replayed frames.
        bx = m ? -ballObject.posX : ballObject.posX;
        by = ballObject.posY;
        bz = m ? -ballObject.posZ : ballObject.posZ;
    } else {
        if (changed)
            st.side = st.liveSide;
        loadNetBall();
        st.stepScale = 1.0f;
        trackSide(st.ball);
        bx = st.ball.x;
        by = st.ball.y;
        bz = st.ball.z;
    }

    // An inside ball beyond the far limits of outerWalls is past anything the cloth should follow,
    // so the cloth is sent back to rest.
    if (st.side == 1 && (bx > 14372.0f || by < -960.0f || std::fabs(bz) > 1902.0f))
        st.settleMode = 1;
    if (st.clothActive || st.side != 0)
        return 1;
    // Clearing the mask makes the next contact count as new, which is what triggers the spin
    // change in ballNetContactStep.
    st.contactMask = 0;
    return 0;
}

// The ball (unmirrored: the dent mirrors itself) dents the cloth; outside
// only on the surface it touches.
int32_t dentByBall()
{
    const BallNetState &st = ballNetState;
    const float p[3] = {ballObject.posX, ballObject.posY, ballObject.posZ};
    // 15 selects all four surfaces. From outside, the touched surface alone is passed, so the ball
    // does not dent the others from the wrong face.
    return ballNetDent(p, ballNetNodes, st.side, st.side == -1 ? st.contactMask : 15);
}

void drawWords(int32_t goal0, int32_t goal1, bool ready)
{
    if (!ready)
        return;
    // Goal 0 is the one at negative x, as the caller's choice by the sign of the ball's posX
    // shows.
    objGoalNetSetWord(0, goal0);
    objGoalNetSetWord(1, goal1);
}

}  // namespace

// The mask keeps the row within the table's four entries.
const NetTypeParams *ballNetParams() { return &ballNetTypes[ballNetState.netType & 3]; }

// The kind names an axis and a direction of push, not a surface: the +z side from inside and the
// -z side from outside both push toward -z and share kind 3. With several bits set the back net
// wins, then the sides, then the roof.
int32_t ballNetContactKind(int32_t side, int32_t bits)
{
    bool in = side == 1;
    if (bits & GOAL_NET_BACK)
        return in ? 5 : 6;
    if (bits & GOAL_NET_SIDE_POS)
        return in ? 3 : 4;
    if (bits & GOAL_NET_SIDE_NEG)
        return in ? 4 : 3;
    if (bits & GOAL_NET_ROOF)
        return in ? 2 : 1;
    return 0;
}

// Rebuilds spin and swerve after a touch. Spin about the axis square to the surface is kept at
// 0.7; about the two axes lying in the surface it is replaced by what the ball's motion along the
// net would give, a quarter of that speed.
void ballNetSpinChange(int32_t kind, const NetBall *b)
{
    float div = gameSettings.speedDivisor;
    BallObject &ball = ballObject;
    float c = 0.0f;
    // curveCount is a divisor, so a small count means strong swerve. Here it is inverted to a
    // signed strength: 100 gives 100 toward the curveSide, and 0 stays no swerve.
    if (ball.curveCount != 0)
        c = (ball.curveSide ? 10000.0f : -10000.0f) / static_cast<float>(ball.curveCount);
    int32_t psi = ball.direction;
    int32_t h = truncInt(static_cast<float>(ball.spin) * 0.5f);
    // c0 and e0 split half the spin along the horizontal axis square to the heading; a0 and b0 are
    // that axis at unit length, used below to project the result back to one number.
    float c0 = static_cast<float>(-mtSinMul(psi, h));
    float e0 = static_cast<float>(mtCosMul(psi, h));
    float a0 = static_cast<float>(-mtSinMul(psi, 10000)) * 0.0001f;
    float b0 = static_cast<float>(mtCosMul(psi, 10000)) * 0.0001f;
    bool m = mirrored();
    if (m) {
        c0 = -c0, e0 = -e0, a0 = -a0, b0 = -b0;
    }
    float vx = b->vx, vy = b->vy, vz = b->vz;
    float C, E, A, B, d;
    switch (kind) {
    case 1:
    case 2:
        C = div * vz / 4.0f;
        E = -div * vx / 4.0f;
        A = kind == 1 ? -a0 : a0;
        B = kind == 1 ? -b0 : b0;
        c = vx == 0.0f && vy == 0.0f && vz == 0.0f ? 0.0f : 0.7f * c;
        d = 1.0f;
        break;
    case 3:
    case 4:
        C = -div * vy / 4.0f;
        E = 0.7f * e0;
        A = kind == 3 ? -a0 : a0;
        B = b0;
        c = div * vx / 4.0f;
        d = kind == 3 ? -1.0f : 1.0f;
        break;
    case 5:
    case 6:
        C = 0.7f * c0;
        E = div * vy / 4.0f;
        A = a0;
        B = kind == 5 ? -b0 : b0;
        c = -div * vz / 4.0f;
        d = kind == 5 ? -1.0f : 1.0f;
        break;
    default:
        C = c0, E = e0, A = a0, B = b0, d = 1.0f;
        break;
    }
    float M = C * A;
    float N = E * B;
    if (m) {
        M = -M;
        N = -N;
    }
    float O = c * d;
    ball.curveSide = O >= 0.0f ? 1 : 0;
    if (O == 0.0f) {
        ball.curveCount = 0;
    } else {
        // Back to a divisor, held to three steps: a strength of 200 gives 50 and so 64, 100 gives
        // 96, 50 gives 200 and so 128. Strength 0 is handled apart to avoid the division.
        uint16_t n = static_cast<uint16_t>(truncInt(10000.0f / std::fabs(O)));
        ball.curveCount = n < 64 ? 64 : n <= 128 ? 96 : 128;
    }
    // The projection onto the axis, doubled because half the spin went in.
    ball.spin = truncInt(2.0f * (M + N));
}

int32_t ballNetContactStep(NetBall *b, int32_t side, int32_t prevMask)
{
    const NetTypeParams &p = *ballNetParams();
    // Taken before the forces, since outsideRoof and outerWalls may stop or reverse the velocity
    // themselves, and the comparison at the end has to see that.
    float vs[3] = {b->vx, b->vy, b->vz};
    int32_t mask;
    if (side == 1) {
        mask = insideForces(b, p);
    } else if (side == -1) {
        mask = outsideForces(b, p, prevMask);
    } else {
        b->fx = b->fy = b->fz = 0.0f;
        return 0;
    }
    // No contact: ballObject is left as it was and the ball flies on.
    if (mask == 0)
        return 0;
    b->vx = small0(b->vx), b->vy = small0(b->vy), b->vz = small0(b->vz);
    for (float &v : vs)
        v = small0(v);
    outerWalls(b, side, mask);

    b->fx *= p.forceFactor;
    b->fy *= p.forceFactor;
    b->fz *= p.forceFactor;
    b->vx += b->fx;
    b->vy += b->fy;
    b->vz += b->fz;

    float div = gameSettings.speedDivisor;
    bool m = mirrored();
    float ux = m ? -b->vx : b->vx;
    float uz = m ? -b->vz : b->vz;
    // Velocity alone is written back; the position is left to the ball's own step. This has to
    // precede the spin changes, which read the new direction.
    ballObject.vertSpeed = b->vy * div;
    ballObject.direction = static_cast<uint16_t>(mtAtan2(truncInt(-uz), truncInt(ux)));
    float sx = ux * div;
    float sz = uz * div;
    ballObject.speed = truncInt(std::sqrt(sx * sx + sz * sz));

    // Only surfaces not touched last frame count: moving from the back net to back net and roof
    // gives the roof's kind. A ball resting in the net does not have its spin rebuilt every frame.
    if (mask & ~prevMask)
        ballNetSpinChange(ballNetContactKind(side, mask & ~prevMask), b);
    const float now[3] = {b->vx, b->vy, b->vz};
    // A component that reversed or stopped (5 to -2, or 5 to 0) is a rebound and changes the spin
    // once more, however many components did so.
    for (int k = 0; k < 3; k++)
        if (vs[k] != 0.0f && vs[k] * now[k] <= 0.0f) {
            ballNetSpinChange(ballNetContactKind(side, mask), b);
            break;
        }
    return mask;
}

void ballNetClothUpdate()
{
    BallNetState &st = ballNetState;
    bool ready = objGoalNetsReady() != 0;
    // Built once; built again when net resources appear or the scene layer
    // dropped our draw records (the resources were replaced).
    if (!st.built || (ready && !ballNetHandedOver())) {
        ballNetClothSetup();
        st.built = 1;
        ballNetClothReset();
    }
    ballInNet = st.side != 0 && st.clothActive && st.contactMask != 0;

    int32_t run = stateStep();
    // A recorded low nibble above 2 would unpack to a side greater than 1; it is treated as no
    // side.
    if (st.side > 1 || st.side < -1)
        st.side = 0;

    bool rest = false;
    if (run) {
        // Replayed frames bring their own contact mask, and a held net takes none, so forces act
        // in live play alone.
        if (!st.replayFlag && !st.resetHeld)
            st.contactMask = static_cast<uint8_t>(ballNetContactStep(&st.ball, st.side, st.contactMask));
        // A ball in the keeper's hands does not dent the net. The first dent wakes the cloth, and
        // each later one restarts the quiet count.
        if (!matchState.keeperHoldsBall && dentByBall()) {
            st.clothActive = 1;
            st.quietFrames = 0;
        }
        if (st.clothActive && !st.frozen) {
            // The pull-only strings keep an undamped tremor of a fraction of
            // a unit going, so left alone the cloth never stops pulling;
            // once nothing has dented it for two seconds it returns to rest
            // the fast way.
            if (st.quietFrames >= 2 * gameSettings.frameRate)
                st.settleMode = 1;
            else if (st.settleMode == 0)
                st.quietFrames++;
            // A result of 0 ends the cloth's run. rest then skips the second dent and the drawing
            // below, so the ball cannot disturb the net just put back.
            if (ballNetClothStep(st.settleMode, ballNetNodes, st.stepScale) == 0) {
                ballNetClothReset();
                st.clothActive = 0;
                rest = true;
            }
        }
    }
    // The cloth step has moved the nodes, so the ball is pressed in again before the strips are
    // built; otherwise the net could be drawn through it.
    if (!rest && st.clothActive && run) {
        if (!matchState.keeperHoldsBall)
            dentByBall();
        ballNetRopeStripsUpdate();
        if (ballObject.posX < 0.0f)
            drawWords(1, 0, ready);
        else
            drawWords(0, 1, ready);
    } else {
        drawWords(0, 0, ready);
    }
    // Side in the low four bits as 0 to 2, contact mask in the high four: side 1 with mask 1 gives
    // 0x12. Packed last, after the side has been checked and the mask renewed.
    st.packed = static_cast<uint8_t>(st.contactMask << 4 | ((st.side + 1) & 15));
}

int8_t ballNetSideGet() { return ballNetState.side; }
uint8_t ballNetPackedState() { return ballNetState.packed; }
// Freezing stops the cloth step, not the contact forces or the dents. The flag is cut to eight
// bits, so pass 0 or 1.
void ballNetFreezeSet(int32_t flag) { ballNetState.frozen = static_cast<uint8_t>(flag); }
int32_t ballNetClothActive() { return ballNetState.clothActive; }
int32_t ballNetInNet() { return ballInNet; }
