// The match camera's smoothing in its own frame: the raw target's movement
// as the camera sees it (stage 1, channel time a, through anti-swing
// filters) and the lag behind it (stage 2, channel time b), each with a
// time-limited follow; then the shake and the offset.  Only the target is
// moved; the eye stays where aiming put it.
#include "prg/camera/cam_match.h"

#include <cmath>
#include <cstring>

#include "core/random.h"
#include "prg/motion/motion.h"

namespace {

constexpr float kHalfWidth = 0.1954909f;
constexpr float kFrameMinLength = 6e-6f;
// A follow in progress may raise its speed by this factor per update.
constexpr float kSpeedGrowth = 1.1f;
// Also a marker: a channel whose time a reaches it no longer follows the target's movement, see
// stages().
constexpr float kTimeMax = 10.0f;
constexpr float kShakeMax = 4000.0f;
constexpr float kShakeTimeDefault = 0.31f;
constexpr float kOffsetScale = 0.14661817f;

float dot3(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Length of one update in 60 Hz frames: 1 at 60 Hz, 1.2 at 50 Hz.
float frameStep() { return motTimeStep; }

// Turns a local direction into a world one without adding the origin. Local y points down, hence
// the minus, which camFrameToLocal() mirrors.
void toWorldAxes(const CamFrame *f, const float l[3], float out[3])
{
    for (int k = 0; k < 3; k++)
        out[k] = l[0] * f->side[k] - l[1] * f->up[k] + l[2] * f->fwd[k];
}

void eyeOf(float out[3]) { out[0] = camMatch.eye.x, out[1] = camMatch.eye.y, out[2] = camMatch.eye.z; }
void targetOf(float out[3]) { out[0] = camMatch.target.x, out[1] = camMatch.target.y, out[2] = camMatch.target.z; }
void targetSet(const float v[3]) { camMatch.target = CamVec4{v[0], v[1], v[2], 1.0f}; }

void filtersClear()
{
    for (CamSteadyFilter &f : camMatch.filter)
        f = CamSteadyFilter{};
}

// ---------------------------------------------------------------------------
// Anti-swing filter: a value that swings to and fro is replaced by the mean
// over its swings, a steady one by its mean over a short block.

float steadyFilter(CamSteadyFilter &f, float v, float a)
{
    float fs = frameStep();
    // The time in updates. The window is the same figure held between 0.8 and 2 seconds: at a step
    // of 1, a = 0.5 gives c = 30 but a window of 48.
    int32_t c = int32_t(a * 60.0f / fs);
    int32_t lo = int32_t(48.0f / fs), hi = int32_t(120.0f / fs);
    int32_t window = c < lo ? lo : (c > hi ? hi : c);
    f.blockCount += 1;
    f.blockSum += v;
    float change = v - f.lastValue;
    // A turn is a change against the last change that was not zero, so a pause at the top of a
    // swing does not hide it.
    if ((change > 0.0f && f.lastChange < 0.0f) || (change < 0.0f && f.lastChange > 0.0f)) {
        // A pause at the turning point is shared between both half-swings. With hold = 3 the value
        // came four times, and two of these move to the new half.
        int32_t o = (f.hold + 1) / 2;
        // Bit 1 says a half-swing is open, bit 2 that one has been completed, bit 4 that the
        // start-up phase is over. The first turn only opens a half, since where the motion before
        // it began is unknown.
        if (f.flags & 1) {
            f.halfSum -= float(o) * f.lastValue;
            f.halfLength -= o;
            f.keptSum = f.swingSum;
            f.keptLength = f.swingLength;
            f.swingSum += f.halfSum;
            f.swingLength += f.halfLength;
            f.flags |= 2;
            if (f.halfLength > f.longest)
                f.longest = f.halfLength;
            // Beyond the window only the newest half-swing is kept. With a window of 60 and halves
            // of 25 the length goes 25, 50, 75, and then back to 25.
            if (f.swingLength > window) {
                f.swingSum -= f.keptSum;
                f.swingLength -= f.keptLength;
                f.keptSum = 0.0f;
                f.keptLength = 0;
            }
        }
        f.flags |= 1;
        f.halfSum = float(o) * f.lastValue;
        f.halfLength = o;
    }
    if (f.flags & 1) {
        f.halfSum += v;
        f.halfLength += 1;
        // The swinging has stopped when a half fills the window or lasts 1.4 times the longest so
        // far, about 28 updates after a longest of 20. The output then returns to block means.
        if (f.halfLength >= window || (f.longest > 0 && float(f.halfLength) >= 1.4f * float(f.longest))) {
            f.flags &= ~3u;
            f.swingSum = f.keptSum = 0.0f;
            f.swingLength = f.keptLength = f.longest = 0;
        }
    }
    // Until there is enough to average, the value passes straight through.
    if (!(f.flags & 4)) {
        if (f.blockCount > 40 || f.blockCount >= c || (f.flags & 2))
            f.flags |= 4;
        else
            f.out = v;
    }
    // After the start-up the output is renewed only once per block and held in between: c = 60
    // gives a block of 7 updates. With a = 0 each block is a single value.
    int32_t every = c / 8 > 1 ? c / 8 : 1;
    if ((f.flags & 4) && (f.blockCount >= every || f.blockCount >= c)) {
        if ((f.flags & 2) && f.swingLength > 0)
            f.out = f.swingSum / float(f.swingLength);
        else if (f.blockCount > 0)
            f.out = f.blockSum / float(f.blockCount);
        f.blockSum = 0.0f;
        f.blockCount = 0;
    }
    // hold counts repeats of lastValue, and lastChange keeps its sign over them; the turn test
    // above depends on both.
    if (change == 0.0f) {
        f.hold += 1;
    } else {
        f.lastChange = change;
        f.lastValue = v;
        f.hold = 0;
    }
    return f.out;
}

// ---------------------------------------------------------------------------
// The two stages.

// The part of `d` a time-limited follow takes this frame: the follow
// starts over `time` seconds and may speed up by 10% a frame.
float follow(float d, float time, float *timer, float *speed, float step)
{
    // No time means no lag: everything is taken at once.
    if (time == 0.0f)
        return 1.0f;
    float ad = std::fabs(d);
    // A timer of 0 means no follow is running. One starts only when there is a distance to cover.
    if (*timer == 0.0f) {
        if (d == 0.0f)
            return 0.0f;
        *timer = time;
        *speed = ad / time;
    } else if (ad / *timer > kSpeedGrowth * *speed) {
        *timer = ad / (kSpeedGrowth * *speed);
        if (*timer > time)
            *timer = time;
        *speed = ad / *timer;
    }
    if (step >= *timer) {
        *timer = 0.0f;
        return 1.0f;
    }
    // A share of what remains, not of the start: with 0.5 s left and steps of 0.1 s the shares are
    // 1/5, 1/4, 1/3, 1/2 and then all, which makes an even motion.
    float fraction = step / *timer;
    *timer -= step;
    return fraction;
}

void filterTarget(float lag[3])
{
    MatchCamera &m = camMatch;
    float raw[3], rawQ[3], sQ[3], t[3];
    targetOf(t);
    camFrameToLocal(&m.frameQ, m.rawPrev, rawQ);
    camFrameToLocal(&m.frameQ, m.smoothTarget, sQ);
    // When the focus has just changed, the jump is kept out of the filters and dev keeps its last
    // value. frameApply() still stores the new raw target, so the jump shows up as lag on the next
    // update.
    if (!(m.control & CAMF_FOCUS_CHANGED)) {
        camFrameToLocal(&m.frameP, t, raw);
        // The new target in the current frame minus the last raw one in the previous frame:
        // movement as seen on screen, with the camera's own motion taken out.
        for (int k = 0; k < 3; k++)
            m.dev[k] = steadyFilter(m.filter[k], raw[k] - rawQ[k], m.channel[k].a);
    }
    // How far the smoothed target was behind the raw one at the end of the last update.
    for (int k = 0; k < 3; k++)
        lag[k] = rawQ[k] - sQ[k];
}

void stages(float lag[3])
{
    MatchCamera &m = camMatch;
    float dt = frameStep() / 60.0f;
    float h = kHalfWidth * m.workRange;
    // Sideways and vertical zones are shares of the visible half-width at the working range: 10000
    // with w = 0.5 gives 977 sideways. The depth zone is a plain distance.
    const float zone[3] = {m.channel[0].w * h, 0.75f * m.channel[1].w * h, m.channel[2].w};
    for (int k = 0; k < 3; k++) {
        const CamChannel &ch = m.channel[k];
        // The lag as a share of its zone. A zone of 0 counts as fully left, so there is no dead
        // area.
        float r = zone[k] != 0.0f ? std::fabs(lag[k]) / std::fabs(zone[k]) : 1.0f;
        if (r > 1.0f)
            r = 1.0f;
        // Inside the zone a lag that is not yet being followed is dropped. Once a follow runs, it
        // goes on to its end even inside the zone.
        if (m.timer2[k] == 0.0f && r < 1.0f)
            lag[k] = 0.0f;
        float d = m.dev[k] - m.devSmooth[k];
        // Near the middle of the zone new movement hardly counts: at half the zone a quarter of it
        // gets through.
        if (m.timer1[k] == 0.0f)
            d *= r * r;
        // Keeps stage 1 from trailing stage 2. With a = 0.7, b = 1, timer1 = 0.5 and timer2 = 0.4
        // it steps an extra 0.5 - 0.28 = 0.22 s. With no second stage the step is so large that
        // stage 1 finishes at once.
        float step1 = ch.b == 0.0f ? 1e30f : dt + std::fmax(0.0f, m.timer1[k] - (m.timer2[k] / ch.b) * ch.a);
        float f1 = follow(d, ch.a, &m.timer1[k], &m.speed1[k], step1);
        // At the maximum time the movement is not followed; what is left fades instead, by a
        // factor of 0.6 per update at 60 Hz.
        if (ch.a < kTimeMax)
            m.devSmooth[k] += d * f1;
        else
            m.devSmooth[k] *= 0.01f / dt;
        // Eases out: below 0.2 s the clock slows evenly from full speed to a quarter. At 0.2 the
        // formula gives 1, so there is no jump. A fresh follow, with its timer at 0, also begins
        // at a quarter step.
        float step2 = m.timer2[k] > 0.2f ? dt : (3.75f * m.timer2[k] + 0.25f) * dt;
        float f2 = follow(lag[k], ch.b, &m.timer2[k], &m.speed2[k], step2);
        if (ch.b < kTimeMax)
            lag[k] *= f2;
    }
}

void frameApply(const float lag[3])
{
    MatchCamera &m = camMatch;
    float sQ[3], s[3], l[3], dv[3], eye[3], raw[3];
    // The old smoothed target is read in the last frame and placed in the current one, which keeps
    // it at the same spot in the view. The lag belongs to the last frame's axes, the movement to
    // the current one's.
    camFrameToLocal(&m.frameQ, m.smoothTarget, sQ);
    camFrameToWorld(&m.frameP, sQ, s);
    toWorldAxes(&m.frameQ, lag, l);
    toWorldAxes(&m.frameP, m.devSmooth, dv);
    for (int k = 0; k < 3; k++)
        s[k] += l[k] + dv[k];
    m.viewDist = m.devSmooth[2] + m.frameQ.length;
    eyeOf(eye);
    float d[3] = {s[0] - eye[0], s[1] - eye[1], s[2] - eye[2]};
    float len = std::sqrt(dot3(d, d));
    // Slides the point along its line of sight to the wanted distance, so the sideways corrections
    // do not alter the range.
    if (len > 0.0f)
        for (int k = 0; k < 3; k++)
            s[k] = eye[k] + d[k] * (m.viewDist / len);
    // The raw target must be read before targetSet() overwrites it, since the next update measures
    // movement and lag from it.
    targetOf(raw);
    std::memcpy(m.rawPrev, raw, sizeof raw);
    std::memcpy(m.smoothTarget, s, sizeof s);
    targetSet(s);
    std::memcpy(m.smoothEye, eye, sizeof eye);
}

void framesFromTarget()
{
    float eye[3], t[3];
    eyeOf(eye);
    targetOf(t);
    camFrameBuild(&camMatch.frameP, eye, t);
    // This becomes the previous frame of the next update; frameP is rebuilt there from the new
    // eye, while frameQ stays.
    camMatch.frameQ = camMatch.frameP;
}

void smoothStep()
{
    MatchCamera &m = camMatch;
    float eye[3], t[3], lag[3];
    eyeOf(eye);
    targetOf(t);
    // First update of a shot: the target is taken unsmoothed and all history is set to it, so
    // nothing of the former shot pulls on it.
    if (m.smoothState == 0) {
        std::memcpy(m.smoothTarget, t, sizeof t);
        std::memcpy(m.rawPrev, t, sizeof t);
        std::memcpy(m.smoothEye, eye, sizeof eye);
        std::memset(m.dev, 0, sizeof m.dev);
        framesFromTarget();
        filtersClear();
        m.viewDist = m.frameP.length;
        m.smoothState = 1;
        return;
    }
    // Uses the new eye with the old smoothed target, and has to come before filterTarget(), which
    // measures in this frame.
    camFrameBuild(&m.frameP, eye, m.smoothTarget);
    // The next two updates take lag and movement in full, with no follow times, so that devSmooth
    // starts from the target's real speed rather than from rest.
    if (m.smoothState < 3) {
        std::memset(m.timer1, 0, sizeof m.timer1);
        std::memset(m.speed1, 0, sizeof m.speed1);
        std::memset(m.timer2, 0, sizeof m.timer2);
        std::memset(m.speed2, 0, sizeof m.speed2);
        filterTarget(lag);
        std::memcpy(m.devSmooth, m.dev, sizeof m.dev);
        frameApply(lag);
        framesFromTarget();
        m.smoothState++;
        return;
    }
    filterTarget(lag);
    stages(lag);
    frameApply(lag);
    framesFromTarget();
}

// ---------------------------------------------------------------------------
// Shake: a chain of cubic Bezier segments between random points.

float randomSpread(float scale)
{
    // Gives -500 to 499, so a scale of 0.002 spreads over plus or minus one amplitude.
    int32_t r = sysRandomBelow(1000);
    return float(r - 500) * camMatch.shakeAmp * scale;
}

void bezierPoint(float t, float out[2])
{
    const float(*p)[2] = camMatch.shakePoly;
    float u = 1.0f - t;
    for (int k = 0; k < 2; k++)
        out[k] = u * u * u * p[0][k] + 3.0f * u * u * t * p[1][k] + 3.0f * u * t * t * p[2][k] + t * t * t * p[3][k];
}

// Simpson's rule over six intervals of the segment's speed.
float bezierLength()
{
    const float(*p)[2] = camMatch.shakePoly;
    auto speedAt = [p](float t) {
        float u = 1.0f - t, d[2];
        for (int k = 0; k < 2; k++)
            d[k] = 3.0f * u * u * (p[1][k] - p[0][k]) + 6.0f * u * t * (p[2][k] - p[1][k]) + 3.0f * t * t * (p[3][k] - p[2][k]);
        return std::sqrt(d[0] * d[0] + d[1] * d[1]);
    };
    // Simpson's rule needs an even number of intervals; the weights run 1, 4, 2, 4, 2, 4, 1.
    const int32_t n = 6;
    float h = 1.0f / float(n), sum = speedAt(0.0f) + speedAt(1.0f);
    for (int32_t i = 1; i < n; i++)
        sum += speedAt(float(i) * h) * (i % 2 ? 4.0f : 2.0f);
    return sum * h / 3.0f;
}

void shakeSegment()
{
    MatchCamera &m = camMatch;
    // The last end point is the new start, so it must be saved before the new one is drawn.
    float l[2] = {m.shakeEnd[0], m.shakeEnd[1]};
    m.shakeEnd[0] = randomSpread(0.002f);
    m.shakeEnd[1] = randomSpread(0.0014f);
    float c[2] = {m.shakeEnd[0] - l[0], m.shakeEnd[1] - l[1]};
    float d[2] = {l[0] - m.shakeCtrl[0], l[1] - m.shakeCtrl[1]};
    float cl = std::sqrt(c[0] * c[0] + c[1] * c[1]), dl = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    // A zero tangent stays zero: no direction to keep.
    if (dl > 0.0f) {
        // Holds the tangent between 0.4 and 1.2 times the distance to the new point: for a
        // distance of 100, a tangent of 200 becomes 120 and one of 10 becomes 40.
        float want = dl > 1.2f * cl ? 1.2f * cl : (dl < 0.4f * cl ? 0.4f * cl : dl);
        d[0] *= want / dl;
        d[1] *= want / dl;
    }
    // Both factors lie between -0.4 and 0.8, which varies how the curve comes in to its end point.
    float k1 = sysRandomFloat(1200.0f) * 0.001f - 0.4f;
    float k2 = sysRandomFloat(1200.0f) * 0.001f - 0.4f;
    float(*p)[2] = m.shakePoly;
    for (int k = 0; k < 2; k++) {
        p[0][k] = l[k];
        // The last control point mirrored about the joint, so the path passes from one segment to
        // the next without a corner. shakeCtrl may be replaced only after this use.
        p[1][k] = l[k] + (l[k] - m.shakeCtrl[k]);
        p[2][k] = m.shakeEnd[k] + k1 * c[k] + k2 * d[k];
        p[3][k] = m.shakeEnd[k];
        m.shakeCtrl[k] = p[2][k];
    }
    float length = bezierLength();
    // Avoids a division by zero when the segment has shrunk to a point.
    if (length == 0.0f)
        length = 1.0f;
    int32_t r = sysRandomBelow(80);
    // Progress per update. A segment longer than the amplitude gets a smaller step and a shorter
    // one a larger step. With a step of 1, time 0.31, r = 40 and length equal to the amplitude it
    // is 1 / 18.6, about 19 updates.
    m.shakeSpeed = (float(r) * 0.01f + 0.6f) / (frameStep() * 60.0f * m.shakeTime) * ((m.shakeAmp / length + 1.0f) * 0.5f);
    m.shakeProgress = 0.0f;
    m.shakeState = 2;
}

void shakeStep(float out[2])
{
    MatchCamera &m = camMatch;
    out[0] = out[1] = 0.0f;
    // Without an active move the state returns to 0 on each call, so the next move starts its
    // shake afresh.
    if (m.shakeAmp == 0.0f || !(m.control & CAMF_MOVE_ACTIVE))
        m.shakeState = 0;
    if (m.shakeAmp == 0.0f)
        return;
    // The first update only picks a starting point close to the centre and gives no offset yet.
    if (m.shakeState == 0) {
        m.shakeCtrl[0] = m.shakeCtrl[1] = 0.0f;
        m.shakeEnd[0] = randomSpread(0.0006f);
        m.shakeEnd[1] = randomSpread(0.00048f);
        m.shakeProgress = 0.0f;
        m.shakeState = 1;
        return;
    }
    if (m.shakeState == 1)
        shakeSegment();
    m.shakeProgress += m.shakeSpeed;
    if (m.shakeProgress > 1.0f) {
        out[0] = m.shakeEnd[0];
        out[1] = m.shakeEnd[1];
        // The segment is over, and the next update draws a new one from this end point.
        m.shakeState = 1;
    } else {
        bezierPoint(m.shakeProgress, out);
    }
    // Tilts with the sideways shake relative to its amplitude: half the amplitude with shakeRoll 2
    // takes 0.05 off the roll. camMatchEvalKeys() writes roll anew, so this does not add up while
    // it runs before each call.
    if (m.shakeRoll)
        m.roll -= out[0] / m.shakeAmp * float(m.shakeRoll) * 0.05f;
}

// The shake and the offset in the camera's side and up axes.
void shakeAndOffset()
{
    MatchCamera &m = camMatch;
    float s[2];
    // Called even without an active move, because shakeStep() resets its state in that case.
    shakeStep(s);
    if (!(m.control & CAMF_MOVE_ACTIVE))
        return;
    float x = s[0], y = s[1];
    // Mode 1 reads the offset as shares of the view: 0.14661817 * 1.3333334 is kHalfWidth, so 1
    // sideways is half the view's width, and 1 vertically is three quarters of that.
    if (m.offsetMode == 1) {
        float r = m.workRange * kOffsetScale;
        x += r * m.offset[0] * 1.3333334f;
        y += r * m.offset[1];
    }
    x += m.offset[0];
    y += m.offset[1];
    float eye[3], t[3];
    eyeOf(eye);
    targetOf(t);
    CamFrame f;
    camFrameBuild(&f, eye, t);
    // Done after smoothing and not stored in smoothTarget, so shake and offset are never smoothed
    // or fed back.
    for (int k = 0; k < 3; k++)
        t[k] += x * f.side[k] + y * f.up[k];
    targetSet(t);
}

}  // namespace

void camFrameBuild(CamFrame *f, const float eye[3], const float target[3])
{
    float d[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    float len = std::sqrt(dot3(d, d));
    // Keeps the division below defined when eye and target coincide.
    if (len < kFrameMinLength)
        len = kFrameMinLength;
    for (int k = 0; k < 3; k++) {
        f->fwd[k] = d[k] / len;
        f->origin[k] = eye[k];
    }
    f->length = len;
    // Up: world up (-y) without its part along the view.
    const float w[3] = {0.0f, -1.0f, 0.0f};
    float along = dot3(w, f->fwd), u[3];
    for (int k = 0; k < 3; k++)
        u[k] = w[k] - along * f->fwd[k];
    float ul = std::sqrt(dot3(u, u));
    // Looking straight up or down leaves nothing of world up to normalize, so world up itself is
    // used.
    if (ul < kFrameMinLength) {
        u[0] = 0.0f, u[1] = -1.0f, u[2] = 0.0f;
        ul = 1.0f;
    }
    for (int k = 0; k < 3; k++)
        f->up[k] = u[k] / ul;
    const float *a = f->up, *b = f->fwd;
    // Up cross forward: looking along +z, with up at -y, the side axis is -x.
    f->side[0] = a[1] * b[2] - a[2] * b[1];
    f->side[1] = a[2] * b[0] - a[0] * b[2];
    f->side[2] = a[0] * b[1] - a[1] * b[0];
}

// The inverse of camFrameToWorld(): sideways, down and depth from the frame's origin.
void camFrameToLocal(const CamFrame *f, const float p[3], float out[3])
{
    float d[3] = {p[0] - f->origin[0], p[1] - f->origin[1], p[2] - f->origin[2]};
    out[0] = dot3(d, f->side);
    out[1] = -dot3(d, f->up);
    out[2] = dot3(d, f->fwd);
}

void camFrameToWorld(const CamFrame *f, const float l[3], float out[3])
{
    toWorldAxes(f, l, out);
    for (int k = 0; k < 3; k++)
        out[k] += f->origin[k];
}

void camMatchSmooth()
{
    MatchCamera &m = camMatch;
    // Smoothing is off only when all three lag times b are 0; the times a do not matter. The state
    // is held at 0 meanwhile, so switching it on again begins from the current target.
    bool still = m.channel[0].b == 0.0f && m.channel[1].b == 0.0f && m.channel[2].b == 0.0f;
    if (still || !(m.control & CAMF_MOVE_ACTIVE)) {
        m.smoothState = 0;
        float eye[3], t[3];
        eyeOf(eye);
        targetOf(t);
        float d[3] = {t[0] - eye[0], t[1] - eye[1], t[2] - eye[2]};
        m.viewDist = std::sqrt(dot3(d, d));
    } else {
        smoothStep();
    }
    shakeAndOffset();
}

// ---------------------------------------------------------------------------
// Setters.

void camMatchChannel1(float a, float b, float w)
{
    camMatch.channel[0] = CamChannel{clampf(a, 0.0f, kTimeMax), clampf(b, 0.0f, kTimeMax), clampf(w, 0.0f, 1.0f)};
}

void camMatchChannel2(float a, float b, float w)
{
    camMatch.channel[1] = CamChannel{clampf(a, 0.0f, kTimeMax), clampf(b, 0.0f, kTimeMax), clampf(w, 0.0f, 1.0f)};
}

void camMatchChannel3(float a, float b, float w)
{
    // The depth zone is a distance rather than a share of the view, hence the far higher limit on
    // w.
    camMatch.channel[2] = CamChannel{clampf(a, 0.0f, kTimeMax), clampf(b, 0.0f, kTimeMax), clampf(w, 0.0f, 100000.0f)};
}

void camMatchSetLag(float z)
{
    z = clampf(z, 0.0f, kTimeMax);
    // One number sets all three channels: 1 gives a = 0.7, b = 1, w = 0.65 sideways. From about
    // 1.54 up this w is cut to 1. A lag of 0 turns smoothing off altogether.
    camMatchChannel1(0.7f * z, z, 0.65f * z);
    camMatchChannel2(0.7f * z, z, 0.55f * z);
    camMatchChannel3(0.5f * z, z, 5000.0f);
}

void camMatchShake(float amp)
{
    camMatch.shakeAmp = clampf(amp, 0.0f, kShakeMax);
    camMatch.shakeTime = kShakeTimeDefault;
    camMatch.shakeRoll = 0;
}

void camMatchShakeEx(float amp, float time, uint8_t roll)
{
    camMatch.shakeAmp = clampf(amp, 0.0f, kShakeMax);
    // The time divides the shake's speed in shakeSegment(), so zero and negative values fall back
    // to the default.
    camMatch.shakeTime = time > 0.0f ? time : kShakeTimeDefault;
    camMatch.shakeRoll = roll;
}

void camMatchSetOffset(float x, float y, float z)
{
    camMatch.offset[0] = x;
    camMatch.offset[1] = y;
    camMatch.offset[2] = z;
}

// Only 1 adds the offset scaled by range; any other value leaves the plain offset in world units.
void camMatchSetOffsetMode(uint16_t m) { camMatch.offsetMode = m; }
