// The match camera's record, its reset and setters, and the frame step:
// the script (a preset or a timed move), aiming at the focus list, the
// smoothing (cam_match_smooth.cpp) and the lens.
#include "prg/camera/cam_match.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "prg/match/ball/ball.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/match/services/ball_svc.h"
#include "prg/motion/actor.h"

// Turns the inputs kept in this one record into the view once per frame. The setters only store
// values and flags; camMatchUpdate then reads the view back, steps the script, aims at the focus
// list, smooths the target, fits the lens and writes the result out. The order matters, because
// aiming derives the working range, the lens needs the unsmoothed target saved between aiming and
// smoothing, and the focus-changed flag lasts until the lens is done. Upward is negative y
// throughout.
MatchCamera camMatch;

// Each row is x, y, z, and its index is the preset number that the choosers return. Row 0 also
// stands in for any number out of range. Rows 0 and 2 are equal, so sorting by angle or distance
// leaves them in number order.
const int16_t camPresetTable[CAM_PRESETS][3] = {
    {0, -3584, 16640},      {0, -5888, 16640},      {0, -3584, 16640},     {-10240, -3584, 16640},
    {10240, -3584, 16640},  {-9344, -360, 9984},    {0, -358, 10240},      {9344, -360, 9984},
    {-4480, -360, 9856},    {4480, -360, 9856},     {-19968, -4864, 0},    {-14976, -360, -5120},
    {-14976, -358, 2176},   {-14976, -360, 5120},   {19968, -4864, 0},     {14976, -360, -5120},
    {14976, -358, 2176},    {14976, -360, 5120},    {0, -3584, -16640},    {-9344, -360, -9984},
    {0, -358, -10240},      {9344, -360, -9984},    {-9984, -160, 9216},   {9984, -160, 9216},
    {-9984, -160, -9216},   {9984, -160, -9216},    {-14976, -896, 0},     {14976, -896, 0},
    {-1792, -360, 9984},
};

namespace {

constexpr float kDegrees = 57.29578f;
constexpr float kRadians = 0.017453292f;
// Ties the three lens quantities together: range = distance / projection distance * 1375. At
// distance 8000 and projection 1000 the range is 11000.
constexpr float kLensScale = 1375.0f;
constexpr float kRangeMin = 200.0f, kRangeMax = 40000.0f;
constexpr float kMinProjection = 600.0f;
constexpr float kFarClip = 16000.0f;
constexpr float kNearFixed = 50.0f;
constexpr float kAimDistance = 10000.0f;
constexpr float kFocusFloor = -100.0f;   // a focus point is at least 100 above the ground
constexpr uint8_t kFocusDefault = 1;
constexpr float kDefaultShakeTime = 0.31f;
constexpr float kDefaultAperture = 0.001f;
constexpr int32_t kBoneRoot = 1, kBoneUpper = 16;
constexpr int32_t kHeightBase = 148;   // a player's height in cm is 148 + his height code

float len3(const float a[3]) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
float dist3(const CamVec4 &a, const CamVec4 &b)
{
    const float d[3] = {a.x - b.x, a.y - b.y, a.z - b.z};
    return len3(d);
}
float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Called after the control word is written, so that the view's depth effect follows the CAMF_DEPTH
// bit.
void depthResend() { camSetDepthEffect(camMatch.control & CAMF_DEPTH); }

bool moveActive() { return camMatch.control & CAMF_MOVE_ACTIVE; }

// An actor of the focus list whose model plays in the match: his motion's
// active byte.  The shown byte is only the replay's display byte, left at 0
// in ordinary play, so it must not decide what the camera frames.
const PlayerObject *focusActor(uint8_t id)
{
    if (id >= MOT_ACTOR_COUNT)
        return nullptr;
    const PlayerObject *p = &motPlayers[id];
    return p->motion->live ? p : nullptr;
}

// The framed point of one player for a view from `distance`: the extended
// upper body close up, the root further away, and from 3000 on a height
// taken from his body height alone.
void playerPoint(const PlayerObject *p, float distance, float out[3])
{
    // Zeros remain if a bone is missing, since camBoneOffset then leaves its output alone; the
    // point falls back towards the player's own position.
    float r[3] = {0, 0, 0}, u[3] = {0, 0, 0};
    camBoneOffset(p, kBoneRoot, r);
    camBoneOffset(p, kBoneUpper, u);
    // h runs from 0 at distance 300 to 1 at 2000, so at 1150 the upper-body point and the root
    // count half each. The 1.25 puts the upper-body point a quarter of the root-to-bone span
    // beyond the bone.
    float h = clamp01((distance - 300.0f) / 1700.0f), g = 1.0f - h;
    for (int k = 0; k < 3; k += 2)
        out[k] = g * (r[k] + 1.25f * (u[k] - r[k])) + h * r[k];
    float n = r[1] + 1.25f * (u[1] - r[1]);
    float f = 0.8f * r[1];
    // With y negative upward, this keeps the close-up point from sinking below 0.8 of the root's
    // height when the player bends or lies down.
    if (n > f)
        n = f;
    // Between 2000 and 3000 the bone height fades out in favour of the body height, so animation
    // no longer moves the aim vertically. A 180 cm player ends at 230.4 above his position.
    float kf = clamp01((distance - 2000.0f) / 1000.0f);
    float height = float(kHeightBase + mtBallSvc.playerHeightCode(p));
    out[1] = (h * f + g * n) * (1.0f - kf) - kf * 1.28f * height;
    out[0] += p->posX;
    out[1] += p->posY;
    out[2] += p->posZ;
}

// An entry's plain position: the player, the ball or the present target.
void entryPosition(uint8_t id, bool framed, float distance, float out[3])
{
    // An actor whose motion isn't live falls through to the present target below, as does
    // CAM_FOCUS_NONE, so such an entry holds the aim instead of pulling it to a stale position.
    if (const PlayerObject *p = focusActor(id)) {
        if (framed) {
            playerPoint(p, distance, out);
        } else {
            out[0] = p->posX;
            out[1] = p->posY;
            out[2] = p->posZ;
        }
        return;
    }
    if (id >= CAM_FOCUS_BALL && id <= CAM_FOCUS_BALL_LOW) {
        out[0] = ballObject.posX;
        out[1] = ballObject.posY;
        out[2] = ballObject.posZ;
        return;
    }
    out[0] = camMatch.target.x;
    out[1] = camMatch.target.y;
    out[2] = camMatch.target.z;
}

void meanOfList(bool framed, float distance, float out[3])
{
    MatchCamera &m = camMatch;
    // An empty list keeps the target where it is and avoids a division by zero.
    if (m.focusCount == 0) {
        out[0] = m.target.x;
        out[1] = m.target.y;
        out[2] = m.target.z;
        return;
    }
    float sum[3] = {0, 0, 0};
    for (int32_t i = 0; i < m.focusCount && i < 2; i++) {
        float p[3];
        entryPosition(m.focus[i], framed, distance, p);
        for (int k = 0; k < 3; k++)
            sum[k] += p[k];
    }
    for (int k = 0; k < 3; k++)
        out[k] = sum[k] / float(m.focusCount);
}

void targetFromFocus(float distance)
{
    CamVec4 p;
    camMatchFocusPoint(distance, &p);
    camMatch.target = p;
}

void updateRange(float d)
{
    MatchCamera &m = camMatch;
    // A one-shot request: the flag is cleared before the test of the projection, so it is dropped,
    // not retried, when the projection distance isn't positive.
    if (m.control & CAMF_RANGE_FROM_DIST) {
        m.control &= ~CAMF_RANGE_FROM_DIST;
        float dist = dist3(m.eye, m.target);
        if (dist < 1.0f)
            dist = 1.0f;
        // The range this distance shows at the present projection distance.
        if (m.proj > 0.0f)
            camMatchSetRange(dist / m.proj * kLensScale);
    }
    // Without a fixed range the working range is the distance itself. Its sign carries over from
    // the previous value, and zero counts as negative, so readers must take the magnitude.
    if (m.range == 0.0f)
        m.workRange = m.workRange > 0.0f ? d : -d;
}

// The eye and target of a relative move turned by the first focus's
// heading about the vertical, then carried to the focus list's centre.
void turnRelative()
{
    // Heading units are 65536 to a full turn, so 16384 is 90 degrees, which carries an offset of
    // (0, 0, 1000) to (1000, 0, 0). Eye and target are changed in place and must hold offsets from
    // the focus on entry; a second call in the same frame would turn them again.
    MatchCamera &m = camMatch;
    float a = camWrapAngle(float(m.moveHeading) * 360.0f / 65536.0f * kRadians);
    float c = std::cos(a), s = std::sin(a), centre[3];
    camMatchFocusCentre(centre);
    for (CamVec4 *v : {&m.eye, &m.target}) {
        float x = v->x * c + v->z * s, z = -v->x * s + v->z * c;
        v->x = x + centre[0];
        v->y += centre[1];
        v->z = z + centre[2];
    }
}

void aim()
{
    MatchCamera &m = camMatch;
    if ((m.moveFlags & CAM_MOVE_RELATIVE) && moveActive())
        turnRelative();
    float d = dist3(m.eye, m.target);
    if (m.moveFlags & CAM_MOVE_FOCUS) {
        // A key's negative projection asks for a fixed range: -5000 becomes range 5000, within the
        // limits of camMatchSetRange.
        if (!(m.proj > 0.0f) && moveActive())
            camMatchSetRange(-m.proj);
        CamVec4 p;
        // The framed point depends on the viewing distance, and that distance on the point. A far
        // framing at 10000 gives a first distance, which then selects the real framing.
        camMatchFocusPoint(kAimDistance, &p);
        d = dist3(m.eye, p);
        targetFromFocus(d);
    }
    updateRange(d);
    if (!(m.moveFlags & CAM_MOVE_FOCUS))
        return;
    float r = m.workRange != 0.0f ? std::fabs(m.workRange) : m.range;
    targetFromFocus(r);
    // Limiting the target changes its distance from the eye, and with no fixed range that changes
    // the range the limit works with, so a second pass lets the two settle.
    for (int i = 0; i < 2; i++) {
        camMatchLimitTarget(&m.target, std::fabs(m.workRange));
        updateRange(dist3(m.eye, m.target));
    }
}

// The near clip of a zoomed fixed range by the range seen at the target.
float nearByBands(float u, float h)
{
    // The bands meet at their borders: 2300 is taken off up to range 750, 2900 at 1000, 8000 at
    // 2000 and 8200 from 3000 to 6000. For u 12000 and h 1500 that is 5450, leaving 6550. Keep the
    // joins when changing a slope, or the near clip jumps during a zoom.
    float n;
    if (h > 6000.0f)
        n = u - ((h - 6000.0f) * 15.0f + 8200.0f);
    else if (h > 3000.0f)
        n = u - 8200.0f;
    else if (h > 2000.0f)
        n = u - ((h - 2000.0f) * 0.2f + 8000.0f);
    else if (h > 1000.0f)
        n = u - ((h - 1000.0f) * 5.1f + 2900.0f);
    else if (h > 750.0f)
        n = u - ((h - 750.0f) * 2.4f + 2300.0f);
    else
        n = u - 2300.0f;
    if (n < 50.0f)
        n = 50.0f;
    // A second floor, about 1/55 of the distance, which exceeds the fixed 50 once u passes 2750.
    if (n < u * 0.018181818f)
        n = u * 0.018181818f;
    return n;
}

// The near plane must not cut into the pitch in front of the eye.
float nearAbovePitch(float n)
{
    const MatchCamera &m = camMatch;
    float dx = m.target.x - m.eye.x, dz = m.target.z - m.eye.z;
    float flat = std::sqrt(dx * dx + dz * dz);
    // A level view or one straight up or down has no usable slope, so the near clip passes
    // unchanged. Otherwise the result can only be lowered, and only by a positive value.
    if (m.eye.y == m.target.y || flat == 0.0f)
        return n;
    float s = (m.target.y - m.eye.y) / flat;
    float q = s + 224.0f / m.proj;
    if (q == 0.0f)
        return n;
    float v = -(m.eye.y * (s * s + 1.0f) / q);
    return v > 0.0f && v < n ? v : n;
}

void depthSend()
{
    MatchCamera &m = camMatch;
    camSetDepthFocus(m.depthFocus);
    float a = m.proj * 5.0f * m.depthAperture;
    float nearSpan = m.depthFocus * 8.704f / (a + 9.216f);
    // While a is below 5.12 this comes out negative for a positive focus distance. The negated
    // tests below turn that, and a NaN, into 500 as well. With projection 2000 and aperture 0.001,
    // a is 10, and a focus of 10000 gives spans of about 4530 and 10492.
    float farSpan = m.depthFocus * -5.12f / (5.12f - a);
    if (!(nearSpan > 500.0f))
        nearSpan = 500.0f;
    if (!(farSpan > 500.0f))
        farSpan = 500.0f;
    camSetDepthRanges(nearSpan, farSpan);
    camSetDepthSteps(nearSpan, farSpan);
}

void lens()
{
    MatchCamera &m = camMatch;
    // Measured to the target before smoothing, so the lag of the smoothing doesn't shift the depth
    // focus or the clip planes.
    const float raw[3] = {m.eye.x - m.rawTarget[0], m.eye.y - m.rawTarget[1], m.eye.z - m.rawTarget[2]};
    float u = len3(raw);
    if (u < 1.0f)
        u = 1.0f;
    if (!(m.control & CAMF_KEEP_FOCUS))
        m.depthFocus = u;
    // With no fixed range the projection, the eye and the clip planes all stay as they are.
    if (m.range == 0.0f) {
        m.workRange = u;
        if (m.control & CAMF_DEPTH)
            depthSend();
        return;
    }
    float nearClip;
    if (m.control & CAMF_ZOOM_TO_RANGE) {
        // Zooming leaves the eye in place and narrows the view: distance 10000 with range 5000
        // gives projection 2750. Where minProj takes over, the range really seen differs from the
        // one asked for, so it is computed again below.
        m.proj = m.viewDist / m.range * kLensScale;
        if (m.proj < m.minProj)
            m.proj = m.minProj;
        float h = u / m.proj * kLensScale;
        m.workRange = h;
        nearClip = nearAbovePitch(nearByBands(u, h)) * 0.2f;
    } else {
        m.workRange = m.range;
        // The factor is 1/1375, making b the distance the range calls for over the present one.
        // Range 2750 at projection 1000 calls for 2000; from 4000 away b is 0.5 and the eye moves
        // halfway in. It is never pushed outwards. workRange must be set first, as
        // camMatchWorkRange reads it.
        float b = camMatchWorkRange() * (m.proj / m.viewDist) * 0.00072727f;
        if (b < 1.0f) {
            m.eye.x = m.target.x + b * (m.eye.x - m.target.x);
            m.eye.y = m.target.y + b * (m.eye.y - m.target.y);
            m.eye.z = m.target.z + b * (m.eye.z - m.target.z);
            if (!(m.control & CAMF_KEEP_FOCUS))
                m.depthFocus = m.workRange;
        } else {
            m.workRange = u;
        }
        nearClip = kNearFixed;
    }
    camSetClipPlanes(nearClip, kFarClip);
    if (m.control & CAMF_DEPTH)
        depthSend();
}

void viewRead()
{
    // Each frame starts from the view's own state, so an eye or target written into camMatch
    // between updates is lost, and without a script the camera stays put. Roll is in degrees here
    // and in radians in the view.
    MatchCamera &m = camMatch;
    float t[3], e[3];
    camGetTarget(t);
    camGetEye(e);
    m.target = CamVec4{t[0], t[1], t[2], 1.0f};
    m.eye = CamVec4{e[0], e[1], e[2], 1.0f};
    m.proj = camGetProjectionDistance();
    m.roll = camGetRoll() * kDegrees;
}

void viewWrite()
{
    const MatchCamera &m = camMatch;
    camSetTarget(m.target.x, m.target.y, m.target.z);
    camSetEye(m.eye.x, m.eye.y, m.eye.z);
    camSetProjectionDistance(m.proj);
    camSetRoll(m.roll * kRadians);
}

}  // namespace

int32_t camBoneOffset(const PlayerObject *player, int32_t bone, float out[3])
{
    MatchState &s = matchState;
    // mtPlayerBonePosition delivers its result through the match's contact point, so the old
    // values are put back even on failure; otherwise drawing the camera would alter the match.
    float kept[3] = {s.contactPointX, s.contactPointY, s.contactPointZ};
    int32_t ok = mtPlayerBonePosition(player, bone);
    if (ok) {
        out[0] = s.contactPointX - player->posX;
        out[1] = s.contactPointY - player->posY;
        out[2] = s.contactPointZ - player->posZ;
    }
    s.contactPointX = kept[0];
    s.contactPointY = kept[1];
    s.contactPointZ = kept[2];
    return ok;
}

void camMatchFocusPoint(float distance, CamVec4 *out)
{
    float p[3];
    meanOfList(true, distance, p);
    // A greater y is lower, so a ball lying at y 0 is aimed at as -100.
    if (p[1] > kFocusFloor)
        p[1] = kFocusFloor;
    *out = CamVec4{p[0], p[1], p[2], 1.0f};
}

// Uses plain positions without the floor, so the origin of relative keys doesn't shift with the
// framing distance.
void camMatchFocusCentre(float out[3]) { meanOfList(false, 0.0f, out); }

void camMatchReset()
{
    MatchCamera &m = camMatch;
    const CamClipTable *table = m.clipTable;
    // Clears only the fields declared before eventValue, so the order of members in MatchCamera
    // decides what survives. clipTable lies in the cleared part and is therefore carried across by
    // hand.
    std::memset(&m, 0, offsetof(MatchCamera, eventValue));
    m.clipTable = table;
    m.eventValue = 0;
    m.focus[0] = kFocusDefault;
    m.focusCount = 1;
    m.control = CAMF_FOCUS_CHANGED;
    camMatchSetLag(0.0f);
    m.shakeAmp = 0.0f;
    m.shakeTime = kDefaultShakeTime;
    m.shakeRoll = 0;
    m.minProj = kMinProjection;
    m.moveAperture = kDefaultAperture;
    m.control = CAMF_FOCUS_CHANGED;
    depthResend();
    camResetView();
    camSetDepthMode(0);
}

uint8_t camMatchUpdate()
{
    MatchCamera &m = camMatch;
    viewRead();
    int32_t ended = camMatchScriptStep();
    aim();
    m.rawTarget[0] = m.target.x;
    m.rawTarget[1] = m.target.y;
    m.rawTarget[2] = m.target.z;
    camMatchSmooth();
    lens();
    m.control &= ~CAMF_FOCUS_CHANGED;
    depthResend();
    viewWrite();
    camMatchClipStep();
    // The end of a script is reported only while eventValue is zero.
    return ended && m.eventValue == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Setters.

void camMatchSetFocus(uint8_t id)
{
    MatchCamera &m = camMatch;
    // Setting the same single focus again raises no change flag, so callers may repeat it every
    // frame. A two-entry list is still cut down to one.
    if (m.focusCount == 1 && m.focus[0] == id)
        return;
    m.focus[0] = id;
    m.focusCount = 1;
    m.control |= CAMF_FOCUS_CHANGED;
}

void camMatchSetFocusAt(int32_t slot, uint8_t id)
{
    MatchCamera &m = camMatch;
    if (slot < 0 || slot > 1 || (slot < m.focusCount && m.focus[slot] == id))
        return;
    m.focus[slot] = id;
    // None in slot 1 shortens the list, while none in slot 0 stays as an entry that resolves to
    // the present target. From {5}, putting 23 in slot 1 makes two entries and 26 makes it one
    // again.
    if (slot == 1 && id == CAM_FOCUS_NONE) {
        if (m.focusCount > 1)
            m.focusCount = 1;
    } else if (m.focusCount < slot + 1) {
        m.focusCount = uint8_t(slot + 1);
    }
    m.control |= CAMF_FOCUS_CHANGED;
}

uint8_t camMatchGetFocus() { return camMatchFocusAt(0); }
uint8_t camMatchFocusAt(int32_t n) { return n >= 0 && n < camMatch.focusCount ? camMatch.focus[n] : uint8_t(CAM_FOCUS_NONE); }

void camMatchSetRange(float r)
{
    // Zero is kept as the sign for no fixed range; other values are held within 200 to 40000, so
    // 50 becomes 200.
    if (r != 0.0f)
        r = r < kRangeMin ? kRangeMin : (r > kRangeMax ? kRangeMax : r);
    camMatch.range = r;
}

float    camMatchGetRange() { return camMatch.range; }
float    camMatchWorkRange() { return camMatch.workRange != 0.0f ? std::fabs(camMatch.workRange) : camMatch.range; }
uint32_t camGetControlFlags() { return camMatch.control; }

void camSetControlFlagsByte(uint8_t b)
{
    // Replaces the low byte only; the move, preset and focus-changed bits above it are run by the
    // camera itself and survive.
    camMatch.control = (camMatch.control & ~0xffu) | b;
    depthResend();
}

void camSetControlFlags(uint32_t bits)
{
    camMatch.control |= bits & 0xffu;
    depthResend();
}

void camClearControlFlags(uint32_t bits)
{
    // Unlike the setter, this isn't masked to the low byte, so it can also clear the internal
    // bits.
    camMatch.control &= ~bits;
    depthResend();
}

void camSetClipPlay(int32_t on)
{
    if (on)
        camMatch.control |= CAMF_CLIP_PLAY;
    else
        camMatch.control &= ~CAMF_CLIP_PLAY;
    depthResend();
}

void     camMatchClearBits(uint16_t bits) { camMatch.limits = uint16_t(camMatch.limits & ~bits); }
void     camMatchSetStateByte(uint8_t b) { camMatch.moveFlags = b; }
uint8_t  camMatchGetStateByte() { return camMatch.moveFlags; }
uint8_t  camMatchGetFlags7() { return uint8_t(camMatch.eventValue & 0x7f); }
uint16_t camMatchGetMode() { return camMatch.preset; }

const int16_t *camMatchSelectPreset(int32_t n)
{
    // The number is stored as given even when row 0 is returned for it, and camMatchGetMode
    // reports the stored one.
    camMatch.preset = uint16_t(n);
    return camPresetTable[n >= 0 && n < CAM_PRESETS ? n : 0];
}
