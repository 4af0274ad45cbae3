// The match camera's eye: presets (a fixed eye while the target follows the
// focus), timed moves through one to four keys with their splines, venue
// shots and the intro camera of mode 24.
#include "prg/camera/cam_match.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "core/random.h"
#include "prg/camera/cam_director.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue.h"

namespace {

constexpr float kPresetProjection = 1375.0f;
constexpr float kSignedProjection = 200.0f;
constexpr int32_t kIntroSecondsDefault = 24;
constexpr float kFramesPerSecond = 60.0f;   // move lengths are written in 60 Hz frames
constexpr uint32_t kIntroButton = 0x400000;
constexpr uint32_t kTrainingGameMode = 5;
constexpr uint8_t kVenueShots = 10;
constexpr float kIntroAdvanceFrames = 6.0f;

// The venue shot the intro camera plays next; presentation only.
uint8_t s_venueShot;

// Called whenever a new shot begins, so that the target cuts to its new place instead of gliding
// there from the last shot.
void smoothingRestart()
{
    // At 0 the next smoothStep() takes the raw target as it is. While it is 0, soften() in the
    // limits also uses the full count of 40, so a correction gets 40/41 of the weight at once.
    camMatch.smoothState = 0;
    camMatch.shakeState = 0;
}

// The low four bits of keyInfo hold the count less one, so 0 stands for one key and the result is
// at least 1.
uint8_t storedCount() { return uint8_t((camMatch.keyInfo & 15) + 1); }

// The keys up to and including the first that ends the move; a second key
// that repeats the first makes a one-key move.
int32_t keyCountOf(int32_t n)
{
    const MatchCamera &m = camMatch;
    if (n > CAM_KEYS)
        n = CAM_KEYS;
    int32_t count = n;
    // Key times are shares of the move, so a time of 1 is its end and later keys are dropped:
    // times 0, 1, 1, 1 give a count of 2.
    for (int32_t i = 0; i < n; i++)
        if (m.keyTime[i] >= 1.0f) {
            count = i + 1;
            break;
        }
    // Compared exactly, and without keyFocus. A count of 1 makes camMatchEvalKeys() take the first
    // key directly instead of blending two equal ones.
    if (count == 2) {
        const CamVec4 &e0 = m.keyEye[0], &e1 = m.keyEye[1], &t0 = m.keyTarget[0], &t1 = m.keyTarget[1];
        if (e0.x == e1.x && e0.y == e1.y && e0.z == e1.z && t0.x == t1.x && t0.y == t1.y && t0.z == t1.z &&
            m.keyProj[0] == m.keyProj[1])
            count = 1;
    }
    return count;
}

// Ids below MOT_ACTOR_COUNT index motPlayers directly; the ball's ids are a closed range. Any
// other focus has no heading and gives 0.
uint16_t headingOfFocus()
{
    uint8_t id = camMatchGetFocus();
    if (id < MOT_ACTOR_COUNT)
        return motPlayers[id].facing;
    if (id >= CAM_FOCUS_BALL && id <= CAM_FOCUS_BALL_LOW)
        return ballObject.direction;
    return 0;
}

// The cubic through four points (or the quadratic through three at the
// ends) of a segment, s in 0..1, per component.
float segment(const float *pm, const float *p0, const float *p1, const float *p2, float s, int32_t k)
{
    // No point before: a parabola through p0, p1, p2 at s = 0, 1, 2. Halfway, at s = 0.5, the
    // weights are 0.375, 0.75 and -0.125. This branch reads p2, so a spline needs at least three
    // points.
    if (!pm) {
        float a = p0[k], b = p1[k], c = p2[k];
        return a * (s - 1.0f) * (s - 2.0f) * 0.5f - b * s * (s - 2.0f) + c * s * (s - 1.0f) * 0.5f;
    }
    // No point after: the parabola runs through pm, p0, p1 at s = -1, 0, 1, so it still meets p0
    // at s = 0 and p1 at s = 1.
    if (!p2) {
        float a = pm[k], b = p0[k], c = p1[k];
        return a * s * (s - 1.0f) * 0.5f - b * (s + 1.0f) * (s - 1.0f) + c * (s + 1.0f) * s * 0.5f;
    }
    // An inner segment is a Catmull-Rom cubic, which passes through p0 and p1 and uses the outer
    // two points only for its slopes there.
    float a = pm[k], b = p0[k], c = p1[k], d = p2[k];
    return 0.5f * (2.0f * b + (c - a) * s + (2.0f * a - 5.0f * b + 4.0f * c - d) * s * s +
                   (-a + 3.0f * b - 3.0f * c + d) * s * s * s);
}

// The spline through `count` points of `dim` floats at key position p.
void splineAt(const float pts[CAM_KEYS][3], int32_t count, int32_t dim, float p, float *out)
{
    int32_t i = int32_t(p);
    // The last point belongs to the segment before it: with three points, p = 2 becomes segment 1
    // with s = 1, which keeps pts[i + 1] inside the array.
    if (i > count - 2)
        i = count - 2;
    if (i < 0)
        i = 0;
    float s = p - float(i);
    const float *pm = i > 0 ? pts[i - 1] : nullptr;
    const float *p2 = i + 2 < count ? pts[i + 2] : nullptr;
    for (int32_t k = 0; k < dim; k++)
        out[k] = segment(pm, pts[i], pts[i + 1], p2, s, k);
}

void evalSpline(int32_t count, float t)
{
    MatchCamera &m = camMatch;
    // The last segment is the default, for a t beyond the last key time. Key times must not
    // decrease, since the search stops at the first segment whose end reaches t.
    int32_t i = count - 2;
    for (int32_t j = 0; j + 1 < count; j++)
        if (m.keyTime[j + 1] >= t) {
            i = j;
            break;
        }
    // Turns time into a key position. With key times 0, 0.25, 1 and t = 0.4 the segment is 1 and p
    // = 1 + 0.15 / 0.75 = 1.2. Two keys at the same time would divide by zero, so p then stays at
    // the segment's start.
    float span = m.keyTime[i + 1] - m.keyTime[i];
    float p = float(i) + (span != 0.0f ? (t - m.keyTime[i]) / span : 0.0f);
    float eyes[CAM_KEYS][3], aims[CAM_KEYS][3], lens[CAM_KEYS][3];
    for (int32_t k = 0; k < count; k++) {
        const CamVec4 &e = m.keyEye[k], &g = m.keyTarget[k];
        eyes[k][0] = e.x, eyes[k][1] = e.y, eyes[k][2] = e.z;
        // The spline runs over the offset from eye to target, not over the target itself, and the
        // offset is added back to the splined eye below. The view direction thus follows a curve
        // of its own.
        aims[k][0] = g.x - e.x, aims[k][1] = g.y - e.y, aims[k][2] = g.z - e.z;
        lens[k][0] = m.keyProj[k], lens[k][1] = m.keyFocus[k], lens[k][2] = 0.0f;
    }
    float e[3], a[3], l[2];
    splineAt(eyes, count, 3, p, e);
    m.eye = CamVec4{e[0], e[1], e[2], 1.0f};
    // With this flag the target is left as it stands and only the eye and the lens follow the
    // keys.
    if (!(m.moveFlags & CAM_MOVE_FOCUS)) {
        splineAt(aims, count, 3, p, a);
        m.target = CamVec4{e[0] + a[0], e[1] + a[1], e[2] + a[2], 1.0f};
    }
    splineAt(lens, count, 2, p, l);
    m.proj = l[0];
    // The curve can overshoot through zero between keys. The first key's sign holds for the whole
    // move: if it is positive and the spline gives -15, the projection becomes 200.
    if ((m.proj < 0.0f) != (m.keyProj[0] < 0.0f))
        m.proj = m.keyProj[0] < 0.0f ? -kSignedProjection : kSignedProjection;
    m.depthFocus = l[1];
}

CamVec4 lerp4(const CamVec4 &a, const CamVec4 &b, float t)
{
    return CamVec4{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, 1.0f};
}

}  // namespace

// ---------------------------------------------------------------------------
// Presets and moves.

void camMatchStartPreset(int32_t n)
{
    // Sets up a one-key move that never runs out: the preset supplies only the eye's position, as
    // three whole numbers.
    MatchCamera &m = camMatch;
    m.control |= CAMF_PRESET;
    const int16_t *p = camMatchSelectPreset(n);
    m.keyEye[0] = CamVec4{float(p[0]), float(p[1]), float(p[2]), 1.0f};
    m.keyTarget[0] = CamVec4{0.0f, 0.0f, 0.0f, 1.0f};
    m.keyProj[0] = kPresetProjection;
    m.keyTime[0] = 0.0f;
    m.keyInfo = 0;
    m.moveFlags = CAM_MOVE_FOCUS;
    // Hold is neither NONE nor TIMED, so camMatchScriptStep() evaluates the key on each call
    // without advancing the time and never reports an end.
    m.moveState = CAM_MOVE_HOLD;
    m.moveNext = CAM_MOVE_HOLD;
    m.moveTime = 0.0f;
    m.moveFrames = 0;
    m.moveLength = 1.0f;
    m.moveRoll = 0.0f;
    m.moveAperture = 0.001f;
    smoothingRestart();
    m.workRange = 0.0f;
    m.control |= CAMF_ZOOM_TO_RANGE;
    m.offsetMode = 0;
    std::memset(m.offset, 0, sizeof m.offset);
    m.offsetWord = 0;
    // The mask is replaced as a whole, so no limit of the former shot lives on. Presets 5 to 10,
    // 14 and those from 19 up have none.
    if (n <= 4 || n == 18)
        m.limits = CAML_PITCH;
    else if (n >= 11 && n <= 13)
        m.limits = CAML_END_LOW;
    else if (n >= 15 && n <= 17)
        m.limits = CAML_END_HIGH;
    else
        m.limits = 0;
}

void camMatchScript(uint8_t moveFlags, int32_t keyCountMinus1, const CamKeyDef *keys, uint32_t mirror,
                    int32_t frames)
{
    // Replaces whatever move or preset was running. moveAperture and keyFocus are not touched here
    // and carry over from before.
    MatchCamera &m = camMatch;
    m.control &= ~CAMF_PRESET;
    m.moveFlags = moveFlags;
    m.moveTime = 0.0f;
    m.moveFrames = 0;
    // Length divides the time in camMatchEvalKeys(), so 0 frames becomes 1.
    m.moveLength = frames == 0 ? 1.0f : float(frames);
    m.moveState = CAM_MOVE_TIMED;
    // Once the time is up the move goes to this state, so by default the camera stops being
    // scripted. A hold at the last key has to be asked for after this call, because it resets the
    // field.
    m.moveNext = CAM_MOVE_NONE;
    camMatchLoadKeys(uint8_t(keyCountMinus1), keys);
    // The heading is taken once, at the start: a focus that turns during the move does not turn
    // the shot with it.
    if (moveFlags & CAM_MOVE_RELATIVE)
        m.moveHeading = headingOfFocus();
    m.limits = 0;
    m.offsetMode = 0;
    std::memset(m.offset, 0, sizeof m.offset);
    m.offsetWord = 0;
    m.moveRoll = 0.0f;
    smoothingRestart();
    m.workRange = 0.0f;
    // Has to follow camMatchLoadKeys(), because it changes the stored keys in place and takes
    // their number from keyInfo.
    camMatchMirrorKeys(mirror);
}

void camMatchScriptDefault(int32_t keyCountMinus1, const CamKeyDef *keys, uint32_t mirror, int32_t frames)
{
    camMatchScript(0, keyCountMinus1, keys, mirror, frames);
}

void camMatchLoadKeys(uint8_t info, const CamKeyDef *keys)
{
    // The caller's array must hold as many entries as the low four bits ask for, up to CAM_KEYS,
    // even if a key time of 1 ends the move earlier.
    MatchCamera &m = camMatch;
    int32_t n = (info & 15) + 1;
    if (n > CAM_KEYS)
        n = CAM_KEYS;
    for (int32_t i = 0; i < n; i++) {
        const CamKeyDef &k = keys[i];
        m.keyEye[i] = CamVec4{float(k.eye[0]), float(k.eye[1]), float(k.eye[2]), 1.0f};
        m.keyTarget[i] = CamVec4{float(k.target[0]), float(k.target[1]), float(k.target[2]), 1.0f};
        m.keyProj[i] = k.proj;
        m.keyTime[i] = k.time;
    }
    // Counted only now because keyCountOf() reads the keys just stored. Info 3 with times 0, 1, 1,
    // 1 is stored as 1, two keys; the upper four bits are kept.
    m.keyInfo = uint8_t((info & ~15u) | uint32_t(keyCountOf(n) - 1));
    m.moveRoll = 0.0f;
}

// Counts the keys as they are now. After a change through the key setters this can be lower than
// the stored count, which is what camMatchEvalKeys() goes by.
int32_t camMatchKeyCount() { return keyCountOf(storedCount()); }

void camMatchMirrorKeys(uint32_t bits)
{
    MatchCamera &m = camMatch;
    int32_t n = storedCount();
    for (int32_t i = 0; i < n; i++)
        for (CamVec4 *v : {&m.keyTarget[i], &m.keyEye[i]}) {
            if (bits & 1)
                v->z = -v->z;
            if (bits & 2)
                v->x = -v->x;
        }
    // Runs the path backwards. The key times stay in their places, so they still rise as
    // evalSpline() needs: keys A, B, C at 0, 0.3, 1 become C, B, A at 0, 0.3, 1.
    if (bits & 4)
        for (int32_t i = 0, j = n - 1; i < j; i++, j--) {
            std::swap(m.keyTarget[i], m.keyTarget[j]);
            std::swap(m.keyEye[i], m.keyEye[j]);
            std::swap(m.keyProj[i], m.keyProj[j]);
        }
}

void camMatchSetKeyTarget(int32_t i, float x, float y, float z)
{
    // An index outside the key array is ignored. The stored key count is not changed, so a key
    // beyond it has no effect on the move.
    if (i >= 0 && i < CAM_KEYS)
        camMatch.keyTarget[i] = CamVec4{x, y, z, 1.0f};
}

void camMatchSetKeyEye(int32_t i, float x, float y, float z)
{
    if (i >= 0 && i < CAM_KEYS)
        camMatch.keyEye[i] = CamVec4{x, y, z, 1.0f};
}

void camMatchAimAtOutfield(int32_t skip)
{
    if (skip)
        return;
    float x = 0.0f, z = 0.0f;
    int32_t n = 0;
    for (int32_t id = 2; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject &p = motPlayers[id];
        // Ids 0, 1 and MOT_SIDE1_FIRST are left out of the mean, as is anyone not live. Every
        // other id needs a valid motion pointer.
        if (id == MOT_SIDE1_FIRST || !p.motion->live)
            continue;
        x += p.posX;
        z += p.posZ;
        n++;
    }
    // With nobody counted the sums stay 0, and the aim falls on the origin, the middle of the
    // pitch.
    if (n) {
        x /= float(n);
        z /= float(n);
    }
    // Both keys get the same point, so over a two-key move the aim stays still while the eye
    // travels.
    camMatchSetKeyTarget(0, x, 0.0f, z);
    camMatchSetKeyTarget(1, x, 0.0f, z);
}

int32_t camMatchScriptStep()
{
    MatchCamera &m = camMatch;
    m.moveEnded = 0;
    // The active flag is dropped one call after the end: the step that finishes a move still
    // evaluates its keys and returns 1, and the next one lands here.
    if (m.moveState == CAM_MOVE_NONE) {
        m.control &= ~CAMF_MOVE_ACTIVE;
        return 0;
    }
    if (m.moveState == CAM_MOVE_TIMED) {
        // Frames times the step rather than a running sum: a 1440-frame
        // move at 50 Hz (step 1.2) ends after exactly 1200 frames.
        m.moveFrames += 1;
        m.moveTime = float(m.moveFrames) * motTimeStep;
        if (m.moveTime >= m.moveLength) {
            // moveTime is not reset, so a move that goes on to hold keeps showing its final pose.
            m.moveState = m.moveNext;
            m.moveNext = CAM_MOVE_NONE;
            m.moveEnded = 1;
        }
    }
    m.control |= CAMF_MOVE_ACTIVE;
    camMatchEvalKeys();
    return m.moveEnded;
}

void camMatchEvalKeys()
{
    MatchCamera &m = camMatch;
    int32_t count = storedCount();
    float t = m.moveLength != 0.0f ? m.moveTime / m.moveLength : 0.0f;
    if (count == 2) {
        // The last step can run past the length: with length 10 and a step of 1.2 the ninth step
        // is at 10.8. Without the clamp the camera would shoot beyond the second key.
        float f = m.moveTime <= 0.0f ? 0.0f : (m.moveTime >= m.moveLength ? 1.0f : t);
        m.target = lerp4(m.keyTarget[0], m.keyTarget[1], f);
        m.eye = lerp4(m.keyEye[0], m.keyEye[1], f);
        m.proj = m.keyProj[0] + (m.keyProj[1] - m.keyProj[0]) * f;
    } else if (count >= 3 && count <= CAM_KEYS) {
        evalSpline(count, t);
    } else {
        m.target = m.keyTarget[0];
        m.eye = m.keyEye[0];
        m.proj = m.keyProj[0];
    }
    m.roll = m.moveRoll;
    // An aperture of 0 or less leaves the aperture as it was. With three or more keys evalSpline()
    // has already set the focus distance.
    if (m.moveAperture > 0.0f) {
        m.depthAperture = m.moveAperture;
        if (count == 2)
            m.depthFocus = m.keyFocus[0] + (m.keyFocus[1] - m.keyFocus[0]) * t;
        else if (count < 3 || count > CAM_KEYS)
            m.depthFocus = m.keyFocus[0];
    }
}

// ---------------------------------------------------------------------------
// Venue shots and the intro camera.

void camMatchVenueShot(int32_t seconds)
{
    ScnShot shot{};
    // A mask picks among matching shots; without one, or when nothing matches, the running index
    // chooses. The remainder keeps that index within the venue's own number of shots.
    bool found = camMatch.shotMask ? objVenueShotPick(camMatch.shotMask, &shot) != 0 : false;
    if (!found) {
        // With no shot to show, the move in progress is left as it is.
        uint32_t count = objVenueShotCount();
        if (count == 0 || !objVenueShotEntry(s_venueShot % count, &shot))
            return;
    }
    CamKeyDef keys[CAM_KEYS];
    for (int32_t k = 0; k < 3; k++) {
        // Keys hold 16-bit whole numbers, so a shot's coordinates are rounded and must lie within
        // -32768 to 32767.
        keys[0].eye[k] = int16_t(std::lround(shot.startEye[k]));
        keys[0].target[k] = int16_t(std::lround(shot.startTarget[k]));
        keys[1].eye[k] = int16_t(std::lround(shot.endEye[k]));
        keys[1].target[k] = int16_t(std::lround(shot.endTarget[k]));
    }
    keys[0].proj = shot.startDistance;
    keys[0].time = 0.0f;
    keys[1].proj = shot.endDistance;
    keys[1].time = 1.0f;
    // Four keys are passed below and all are read. The second one's time of 1 then cuts the move
    // to two keys, or to one if start and end coincide.
    keys[2] = keys[3] = keys[1];
    // 24 seconds become 1440 frames of 1/60 second, whatever the actual frame rate.
    camMatchScript(0, 3, keys, 0, int32_t(float(seconds) * kFramesPerSecond));
}

void camMatchSetRandom(uint8_t index)
{
    s_venueShot = index;
    // Substate 0 makes camIntroCamera() start the chosen shot on its next call.
    camState.subState = 0;
}

void camMatchResetRandom()
{
    s_venueShot = uint8_t(sysRandomBelow(kVenueShots));
    camState.subState = 0;
    camMatchReset();
}

void camMatchSetShotMask(uint16_t mask) { camMatch.shotMask = mask; }
void camMatchSetIntroShotTime(int32_t seconds) { camMatch.introShotSeconds = uint16_t(seconds); }

// The result is 0 to 7 in every case. The side's own setting comes first, then the first pad slot
// on that team. Port 0 is also the answer when neither is found, so it does not prove that a pad
// is there.
uint8_t camPadPortOf(int32_t controller)
{
    // A kept controller byte above 7 (255, or 8-254) names no port.
    if (controller >= 0 && controller < 2 && gameSettings.sideController[controller] <= 7)
        return gameSettings.sideController[controller];
    for (const PadSlot &s : mtPadSlots)
        if (s.port <= 7 && s.team == controller)
            return s.port;
    return 0;
}

void camIntroCamera()
{
    uint8_t &sub = camState.subState;
    // A new shot is started and updated in the same call, so no frame passes between them. A
    // substate other than 0 or 1 only resets, and the shot starts on the call after.
    if (sub == 0) {
        if (camMatch.introShotSeconds == 0)
            camMatch.introShotSeconds = kIntroSecondsDefault;
        camMatchVenueShot(camMatch.introShotSeconds);
        sub = 1;
    } else if (sub != 1) {
        sub = 0;
        return;
    }
    bool ended = camMatchUpdate() != 0;
    bool pressed = false;
    // In this mode the button does not cut the shot short; only its end does.
    if (gameSettings.matchType != kTrainingGameMode)
        for (int32_t c = 0; c < 2; c++)
            pressed = pressed || (mtPadPressedWord(matchPadInput[camPadPortOf(c) % MT_PAD_PORTS]) & kIntroButton);
    if (ended || pressed) {
        // May wrap from 255 to 0, as camMatchVenueShot() reduces the index anyway.
        s_venueShot = uint8_t(s_venueShot + 1);
        sub = 0;
    }
}

void camIntroShotAdvance()
{
    // Requests in the first tenth of a second of a shot are ignored, so a repeated call does not
    // skip the shot that has just begun.
    if (camMatch.moveTime > kIntroAdvanceFrames) {
        s_venueShot = uint8_t(s_venueShot + 1);
        camState.subState = 0;
    }
}
