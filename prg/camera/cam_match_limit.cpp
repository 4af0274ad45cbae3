// The match camera's target limits: a height band, the outline of the
// visible pitch on the ground, and the ends of the pitch.  Each correction
// is softened over the frames it stays in use by a counter of its own.
#include "prg/camera/cam_match.h"

#include <cmath>

namespace {

constexpr float kPitchX = 14965.0f, kPitchZ = 8929.0f;
constexpr float kCornerX = 16065.0f, kCornerZ = 8929.0f;
constexpr float kSideZ = 8779.0f;
constexpr float kCornerOutX = 0.342f, kCornerOutZ = 0.9397f;
constexpr float kHalfWidth = 0.1954909f;   // the view's half-width at the target per unit of range
constexpr float kEndFar = 40395.0f;
constexpr uint8_t kSoftenMax = 40;
constexpr float kNoCrossing = 255.0f;

struct Pt {
    float x, z;
};

// The counter of a correction in use this frame.
float soften(int32_t i)
{
    uint8_t &c = camMatch.soften[i];
    c = camMatch.smoothState == 0 ? kSoftenMax : uint8_t(c < kSoftenMax ? c + 1 : kSoftenMax);
    return float(c);
}

float softened(int32_t i, float now, float old)
{
    float c = soften(i);
    return (c * now + old) / (c + 1.0f);
}

bool focusHolds(uint8_t id)
{
    for (int32_t i = 0; i < camMatch.focusCount && i < 2; i++)
        if (camMatch.focus[i] == id)
            return true;
    return false;
}

// A point of the outline pulled in toward the pitch: by how much depends on
// how the eye sees it (from the side, along the direction or against it).
Pt groundProject(Pt p, float dirX, float dirZ, float range)
{
    const CamVec4 &eye = camMatch.eye;
    float hx = p.x - eye.x, hz = p.z - eye.z;
    float l = std::sqrt(hx * hx + hz * hz);
    if (l < 0.001f)
        l = 0.001f;
    float c = (hx * dirX + hz * dirZ) / l;
    float dy = 0.0f - eye.y;
    if (dy < 0.001f)
        dy = 0.001f;
    float q = 0.155f * range, u;
    if (c >= 0.0f)
        u = 1.27f * q * (1.0f - c) + c * (dy < 0.39f * l ? q * 0.39f * l / dy : q);
    else
        u = 1.27f * q * (1.0f + c) - c * (0.55f * l > dy ? q + (1.0f - dy / (0.55f * l)) * (range - q) : q);
    return Pt{p.x - u * dirX, p.z - u * dirZ};
}

// The crossing of the line a0-a1 with the line b0-b1: s along a, e along b;
// false when they are parallel.
bool lineIntersect(Pt a0, Pt a1, Pt b0, Pt b1, float *s, float *e)
{
    float ax = a1.x - a0.x, az = a1.z - a0.z, bx = b1.x - b0.x, bz = b1.z - b0.z;
    float d = ax * bz - az * bx;
    if (d == 0.0f)
        return false;
    float cx = b0.x - a0.x, cz = b0.z - a0.z;
    *s = (cx * bz - cz * bx) / d;
    *e = (cx * az - cz * ax) / d;
    return true;
}

struct Crossing {
    bool  empty = true;
    float s = 0.0f, e = kNoCrossing;
    int32_t edge = 0;
};

struct Outline {
    Pt      p[6];
    int32_t n = 0;
    Pt   at(int32_t i) const { return p[((i % n) + n) % n]; }
    float turn(int32_t i) const
    {
        Pt a = at(i - 1), b = at(i), c = at(i + 1);
        return (b.x - a.x) * (c.z - b.z) - (b.z - a.z) * (c.x - b.x);
    }
    Pt onEdge(const Crossing &c) const
    {
        float e = c.e < 0.0f ? 0.0f : (c.e > 1.0f ? 1.0f : c.e);
        Pt a = at(c.edge), b = at(c.edge + 1);
        return Pt{a.x + e * (b.x - a.x), a.z + e * (b.z - a.z)};
    }
};

Outline outlineBuild(float range)
{
    const CamVec4 &eye = camMatch.eye;
    Pt c0 = groundProject({-kCornerX, -kCornerZ}, -kCornerOutX, -kCornerOutZ, range);
    Pt c1 = groundProject({kCornerX, -kCornerZ}, kCornerOutX, -kCornerOutZ, range);
    Pt c2 = groundProject({kCornerX, kCornerZ}, kCornerOutX, kCornerOutZ, range);
    Pt c3 = groundProject({-kCornerX, kCornerZ}, -kCornerOutX, kCornerOutZ, range);
    Outline o;
    o.p[o.n++] = c0;
    if (eye.x > c0.x && eye.x < c1.x)
        o.p[o.n++] = groundProject({eye.x, -kSideZ}, 0.0f, -1.0f, range);
    o.p[o.n++] = c1;
    o.p[o.n++] = c2;
    if (eye.x > c3.x && eye.x < c2.x)
        o.p[o.n++] = groundProject({eye.x, kSideZ}, 0.0f, 1.0f, range);
    o.p[o.n++] = c3;
    return o;
}

// The two crossings of the line from the eye's ground point to the target
// with the outline's edges: where it enters and where it leaves.
void crossingsFind(const Outline &o, Pt g, Pt t, Crossing *enter, Crossing *leave)
{
    float dx = t.x - g.x, dz = t.z - g.z;
    for (int32_t i = 0; i < o.n; i++) {
        Pt a = o.at(i), b = o.at(i + 1);
        float s, e;
        if (!lineIntersect(g, t, a, b, &s, &e))
            continue;
        bool entering = (b.x - a.x) * dz - (b.z - a.z) * dx > 0.0f;
        Crossing &slot = entering ? *enter : *leave;
        Crossing &other = entering ? *leave : *enter;
        if (!slot.empty && slot.e >= 0.0f && slot.e <= 1.0f)
            continue;
        Crossing c{false, s, e, i};
        if (e >= 0.0f) {
            slot = c;
            continue;
        }
        if (i == 0 || other.empty || other.e <= 1.0f) {
            slot = c;
            continue;
        }
        // The line passed the end of an earlier edge: the crossing ends the
        // search, unless this edge turns in between two that turn out.
        slot = c;
        if (o.turn(i) < 0.0f && o.turn(i - 1) > 0.0f && o.turn(i + 1) > 0.0f) {
            other = Crossing{};
            continue;
        }
        return;
    }
}

void pitchLimit(CamVec4 *target, float range)
{
    MatchCamera &m = camMatch;
    target->x = target->x < -kPitchX ? -kPitchX : (target->x > kPitchX ? kPitchX : target->x);
    target->z = target->z < -kPitchZ ? -kPitchZ : (target->z > kPitchZ ? kPitchZ : target->z);
    Outline o = outlineBuild(range);
    Crossing enter, leave;
    crossingsFind(o, Pt{m.eye.x, m.eye.z}, Pt{target->x, target->z}, &enter, &leave);
    // A slot left empty: the target stays as it is.
    if (enter.empty || leave.empty)
        return;
    Pt pe = o.onEdge(enter), pl = o.onEdge(leave), np;
    if ((enter.e < 0.0f) != (leave.e < 0.0f)) {
        float we = std::fabs(leave.s - 1.0f), wl = std::fabs(enter.s - 1.0f), w = we + wl;
        if (w == 0.0f)
            w = 1.0f, we = wl = 0.5f;
        np = Pt{(we * pe.x + wl * pl.x) / w, (we * pe.z + wl * pl.z) / w};
    } else if (leave.s <= enter.s) {
        np = Pt{(pe.x + pl.x) * 0.5f, (pe.z + pl.z) * 0.5f};
    } else if (enter.s > 1.0f) {
        np = pe;
    } else if (leave.s < 1.0f) {
        np = pl;
    } else {
        m.soften[0] = 0;
        m.soften[2] = 0;
        return;
    }
    target->x = softened(0, np.x, target->x);
    target->z = softened(2, np.z, target->z);
}

void heightLimit(CamVec4 *target, float range)
{
    float t = 0.08064f * range;
    float lim = -(t < 235.25f ? t : 235.25f);
    if (target->y - lim < -t)
        target->y += t;
    else
        target->y = lim;
    float mm = 1.3f * lim < -0.1173f * range ? 1.3f * lim : -0.1173f * range;
    float w = 1.8f * lim + mm;
    if (target->y < w) {
        float c = soften(1);
        target->y = (target->y + c * w) / (c + 1.0f);
    } else {
        camMatch.soften[1] = 0;
    }
}

void endLimit(CamVec4 *target, uint16_t bits, float range)
{
    float g = 14865.0f - kHalfWidth * range;
    float upper = (bits & CAML_END_HIGH) ? g : kEndFar;
    float lower = (bits & CAML_END_LOW) ? -g : -kEndFar;
    if (target->x > upper || target->x < lower) {
        target->x = target->x > upper ? upper : lower;
        soften(0);
    } else {
        camMatch.soften[0] = 0;
    }
}

}  // namespace

void camMatchLimitTarget(CamVec4 *target, float range)
{
    uint16_t bits = camMatch.limits;
    if (focusHolds(CAM_FOCUS_BALL_HIGH))
        bits |= CAML_HEIGHT;
    if (focusHolds(CAM_FOCUS_BALL_LOW))
        bits |= CAML_GROUND | CAML_PITCH;
    if (bits & CAML_GROUND)
        target->y = 0.0f;
    else if (bits & CAML_HEIGHT)
        heightLimit(target, range);
    if (bits & CAML_PITCH)
        pitchLimit(target, range);
    if (bits & (CAML_END_LOW | CAML_END_HIGH))
        endLimit(target, bits, range);
}
