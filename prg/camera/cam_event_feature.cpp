// Mode 20: the player of the event, or a goalkeeper, featured in changing
// shots.  Each shot is a preset chosen for where the featured actor stands
// and looks, with a range that is fixed, ramps, holds then ramps, or follows
// the distance to the eye; a shot ends when its preset no longer suits him
// or its time is up.
#include <cmath>

#include "prg/camera/cam_director.h"
#include "prg/camera/cam_event.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_pending.h"
#include "prg/camera/cam_view.h"
#include "prg/match/act/act.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/match/record/match_random.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"

namespace {

// Features the event player or a keeper in a chain of preset shots. Sub-state 0 fills the
// candidates, 1 picks the actor and his shot, and 2 runs that shot until shotEnded sends it back
// to 1. The shot choosers store the preset, length and range behaviour in camEvents.event; on
// later frames rangeStep and camEventPreFrame adjust the match camera from that record before
// camMatchUpdate places the view. Choices are drawn from the match random channel, so the order
// and number of draws are part of the result.
EventCamState &ev() { return camEvents.event; }
const PlayerObject &actor(uint8_t id) { return motPlayers[id % MOT_ACTOR_COUNT]; }

constexpr int32_t kMoving = 3328;      // speed value of a moving player
constexpr float kGoalLine = 13465.0f;
constexpr float kTouchline = 8729.0f;
constexpr float kFarEndX = 21657.0f;
// An eighth of a turn, 45 degrees. playerOrder also uses the same number as a distance to the
// lines.
constexpr int32_t kFacing = 8192;
constexpr int32_t kNear = 2048;
constexpr float kPresetClear = 1600.0f;
constexpr float kLowPreset = -1024.0f;
constexpr float kRangeMax = 15000.0f;
constexpr uint32_t kShotEndSeconds = 13;

// The range look.
constexpr float kWide = 3000.0f;
constexpr float kDeep = 1500.0f;
constexpr float kLookOffset = -0.05f;
constexpr float kWideOffset = 0.00006666667f;

float fps() { return float(camEventFps()); }
int32_t ifps() { return int32_t(camEventFps()); }

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

float distance2(float ax, float az, float bx, float bz) { return std::sqrt((bx - ax) * (bx - ax) + (bz - az) * (bz - az)); }

// The presets in an order, by one of the preset utilities.
enum OrderKind : uint8_t { ORDER_REL, ORDER_ABS, ORDER_DIST };
// The angle is not read for ORDER_DIST; fourWay fills it with 0.
struct Order {
    OrderKind kind;
    uint16_t  angle;
};

void orderPresets(uint8_t id, Order o, uint8_t out[CAM_PRESETS])
{
    if (o.kind == ORDER_REL)
        camPresetsByRelAngle(id, o.angle, out);
    else if (o.kind == ORDER_ABS)
        camPresetsByAngle(id, o.angle, out);
    else
        camPresetsByDistance(id, out);
}

Order fourWay()
{
    switch (mtRandom(4)) {
    case 0: return {ORDER_REL, 0x8000};
    case 1: return {ORDER_REL, 0x4000};
    case 2: return {ORDER_REL, 0};
    default: return {ORDER_DIST, 0};
    }
}

// The order of the presets for the event player: by where he stands,
// whether he moves and which way he looks.
Order playerOrder(const PlayerObject &p)
{
    float x = p.posX, z = p.posZ;
    // Distances to the nearer goal line and touchline, positive on either side of the line: x
    // -12000 gives g 1465, x 14000 gives 535.
    float g = std::fabs(kGoalLine - std::fabs(x)), t = std::fabs(kTouchline - std::fabs(z));
    int32_t h = p.facing;
    int32_t toGoalLine = mtAngleTo(x, z, x >= 0.0f ? kGoalLine : -kGoalLine, z);
    int32_t toTouchline = mtAngleTo(x, z, x, z >= 0.0f ? kTouchline : -kTouchline);
    bool moving = p.speed >= kMoving, own = actInOwnHalf(&p) != 0;
    // A standing player who looks at a goal line less than 8192 away. In his own half the && skips
    // the draw and the angle is 0x4000; elsewhere it is 0x8000 half the time.
    if (!moving && mtAngleDiff(h, toGoalLine) < kFacing && g < float(kFacing))
        return {ORDER_REL, uint16_t(!own && mtRandom(2) == 1 ? 0x8000 : 0x4000)};
    if (!moving && mtAngleDiff(h, toTouchline) < kFacing && t < float(kFacing))
        return {ORDER_REL, uint16_t(!own && mtRandom(2) == 1 ? 0x4000 : 0)};
    if (g < float(kNear) && g < t) {
        if (own || mtRandom(2) == 0)
            return fourWay();
        // The direction to the player from a point on the pitch's long axis 8192 beyond the goal
        // line at his end.
        return {ORDER_ABS, uint16_t(mtAngleTo(x >= 0.0f ? kFarEndX : -kFarEndX, 0.0f, x, z))};
    }
    // Away from the touchline: 0x8000 and 0x4000 come up once in eight draws each, 0 in the other
    // six.
    if (t > float(kNear - 1)) {
        int32_t r = mtRandom(8);
        return {ORDER_REL, uint16_t(r == 0 ? 0x8000 : r == 1 ? 0x4000 : 0)};
    }
    if (own || mtRandom(2) == 0)
        return fourWay();
    // The second point is one touchline distance inward of him, so the angle runs straight across
    // the pitch toward the other side whatever his z: z 8000 gives -729.
    return {ORDER_ABS, uint16_t(mtAngleTo(x, z, x, z >= 0.0f ? z - kTouchline : z + kTouchline))};
}

// The first preset of the order that suits the player, lies clear of him
// and is a new view; the angle test loosens each full pass.
int32_t pickForPlayer(uint8_t id, const uint8_t order[CAM_PRESETS], uint8_t featuredBefore, int32_t e)
{
    const PlayerObject &p = actor(id);
    // The tolerance halves from 8192 down to 1 and then 0. It applies while the same actor stays
    // featured; a newly featured one takes the first suitable preset that differs from the last.
    // At 0 the angle test passes for any preset, so reaching the return below means none was
    // found, and the caller reads the old preset as no change.
    for (int32_t tol = kFacing;; tol /= 2) {
        for (int32_t i = 0; i < CAM_PRESETS; i++) {
            int32_t n = order[i];
            if (!camPresetSuits(n, p.posX, p.posZ) || float(camPresetDistance(id, n)) <= kPresetClear)
                continue;
            if (id != featuredBefore) {
                if (n != ev().shotPreset)
                    return n;
            } else if (std::abs(mtAngleDiff(p.facing, camPresetAngleFrom(id, n)) - e) >= tol) {
                return n;
            }
        }
        if (tol == 0)
            return ev().shotPreset;
    }
}

float rangeDrawn(float present)
{
    // 1000 is listed twice and is therefore twice as likely. The loop redraws while the value
    // equals the present range, so a new shot does not repeat it.
    static const float kRanges[6] = {600.0f, 800.0f, 1000.0f, 1000.0f, 2000.0f, 4000.0f};
    float b;
    do
        b = kRanges[mtRandom(6)];
    while (b == present);
    return b;
}

// A fixed range, perhaps with a ramp toward a tighter one or a hold then a
// ramp out to 2000.
float rangeFixed(float present)
{
    EventCamState &s = ev();
    float b = rangeDrawn(present);
    s.rangeState = CAM_EVENT_RANGE_FIXED;
    s.rampStep = 0.0f;
    // Only 4000 goes out here; 2000 itself may still ramp inward to 1000.
    if (b > 2000.0f)
        return b;
    int32_t k = mtRandom(20);
    float target = 0.0f;
    if (k == 0 && b > 600.0f && b < 2000.0f)
        target = 600.0f;
    else if (k == 1 && b > 800.0f && b < 2000.0f)
        target = 800.0f;
    else if (k == 2 && b > 1000.0f)
        target = 1000.0f;
    if (target != 0.0f) {
        s.rangeState = CAM_EVENT_RANGE_RAMP_START;
        s.rampTarget = target;
        // At 60 frames a second the ramp takes 10 to 29 frames: from 1000 to 800 in 20 frames the
        // step is -10.
        s.rampStep = (target - b) / float(mtRandom(ifps() / 3) + 10);
    } else if (b < 2000.0f && mtRandom(4) == 0) {
        // The step is worked out now, but the range stands still until rangeStep releases the
        // hold.
        s.rangeState = CAM_EVENT_RANGE_HOLD;
        s.rampTarget = 2000.0f;
        s.rampStep = (2000.0f - b) / float(mtRandom(ifps() / 2) + ifps() / 2);
    }
    return b;
}

void playerShotSetUp(uint8_t id, int32_t n)
{
    EventCamState &s = ev();
    const PlayerObject &p = actor(id);
    const int16_t *e = camPresetTable[n];
    s.panEye[0] = float(e[0]);
    s.panEye[1] = float(e[1]);
    s.panEye[2] = float(e[2]);
    float X = float(camPresetDistance(id, n));
    int32_t Y = mtAngleDiff(p.facing, camPresetAngleFrom(id, n));
    // Height is negative y, so a larger y means a lower preset.
    bool low = float(e[1]) > kLowPreset;
    float present = camMatchGetRange(), range;
    // A low preset close to the actor, or within 8192 and 45 degrees of where he looks, lets the
    // range follow the distance: X 3000 gives 1500. Set-up uses the same clamp as rangeStep, so
    // the range has no change of rule after the first frame.
    if (low && (X < 4096.0f || (X < 8192.0f && Y < 8192))) {
        range = clampf(X - 1500.0f, 600.0f, 2000.0f);
        s.rangeState = CAM_EVENT_RANGE_DISTANCE;
        // The draw is made only for a high preset after a range under 4000; one time in three the
        // long zoom below is taken.
        s.rampStep = 0.0f;
    } else if (present >= 4000.0f || low || mtRandom(3) != 0) {
        range = rangeFixed(present);
    } else {
        // 40 to 79 percent of the way beyond 600: X 10600 at 50 percent gives 5600. The ramp then
        // runs in to 2240, and at 10 a frame that takes 336 frames.
        range = float(40 + mtRandom(40)) * (X - 600.0f) * 0.01f + 600.0f;
        if (range > kRangeMax)
            range = kRangeMax;
        s.rampTarget = 0.4f * range;
        s.rampStep = -float(10 + mtRandom(10));
        s.rangeState = CAM_EVENT_RANGE_RAMP_START;
    }
    if (range > kRangeMax)
        range = kRangeMax;
    // Close shots last 3 to just under 8 seconds, wider ones 2 to just under 5.
    s.panFrames = uint16_t(range <= 2000.0f ? mtRandom(5 * ifps()) + 3 * ifps() : mtRandom(3 * ifps()) + 2 * ifps());
    camMatchStartPreset(n);
    camMatchChannel1(0.3f, 0.7f, 0.3f);
    camMatchChannel2(0.7f, 1.0f, 0.3f);
    camMatchChannel3(0.3f, 0.7f, 2000.0f);
    camMatchSetRange(range);
    camEventRangeLook(range);
    s.shotPreset = uint8_t(n);
}

// One step of the range by its behaviour; 1 when a new range came out.
bool rangeStep(float *out)
{
    // Writes *out only when it returns true, so the caller must not use its value otherwise.
    EventCamState &s = ev();
    float r = camMatchGetRange();
    switch (s.rangeState) {
    case CAM_EVENT_RANGE_RAMP_START:
        s.rangeState = CAM_EVENT_RANGE_RAMP;
        [[fallthrough]];
    case CAM_EVENT_RANGE_RAMP:
        if (s.rampStep == 0.0f || r == s.rampTarget)
            return false;
        r += s.rampStep;
        // A step past the target is cut back to it: 805 with step -10 and target 800 gives 800,
        // and the range is fixed from then on.
        if ((s.rampStep > 0.0f && r >= s.rampTarget) || (s.rampStep < 0.0f && r <= s.rampTarget)) {
            r = s.rampTarget;
            s.rangeState = CAM_EVENT_RANGE_FIXED;
        }
        *out = r;
        return true;
    case CAM_EVENT_RANGE_HOLD: {
        uint8_t es = camEventStateGet();
        // In event states 2 and 3 each frame has one chance in two seconds' worth of frames, 1 in
        // 120 at 60 a second, to start the ramp. Other states draw nothing.
        if ((es == 2 || es == 3) && mtRandom(2 * ifps()) == 0)
            s.rangeState = CAM_EVENT_RANGE_RAMP;
        return false;
    }
    case CAM_EVENT_RANGE_DISTANCE: {
        const PlayerObject &p = actor(s.featured);
        float d = std::trunc(distance2(camGetEyeX(), camGetEyeZ(), p.posX, p.posZ));
        *out = clampf(d - 1500.0f, 600.0f, 2000.0f);
        return true;
    }
    default:
        return false;
    }
}

// Mode 20's candidates: the event player when he is one of the 22 and on
// the pitch, and the keeper of the side that conceded.
void candidatesSet()
{
    EventCamState &s = ev();
    s = EventCamState{};
    uint8_t byte = matchState.kickerId;
    // The range test comes first, so an id such as 255 never indexes motPlayers.
    if (byte >= 1 && byte <= 22 && motPlayers[byte].motion->live)
        s.candidates[0] = byte;
    // Ids below 12 count as one side, the rest as the other, and an own goal swaps them: id 5
    // gives the keeper of side 1, or of side 0 after an own goal.
    bool far = (byte < 12 && matchState.ownGoal == 0) || (byte >= 12 && matchState.ownGoal != 0);
    uint8_t keeper = far ? MOT_SIDE1_FIRST : MOT_SIDE0_FIRST;
    if (motPlayers[keeper].motion->live)
        s.candidates[1] = keeper;
    // A value no real preset has, so the first preset tested counts as new.
    s.shotPreset = CAM_EVENT_NO_PRESET;
}

void featureChoose()
{
    EventCamState &s = ev();
    if (mtNet.isActive())
        camEventSeedSync();
    uint8_t before = s.featured;
    // The first choice is the event player. Later ones draw between the candidates in event state
    // 4; the test for at least one non-zero candidate is what lets the loop end.
    if (before != 0 && camEventStateGet() == 4 && (s.candidates[0] || s.candidates[1])) {
        int32_t slot;
        do
            slot = mtRandom(2);
        while (s.candidates[slot] == 0);
        s.featured = s.candidates[slot];
        // The keeper is dropped once chosen, so he is featured a single time.
        if (slot == 1)
            s.candidates[1] = 0;
    } else {
        s.featured = s.candidates[0];
    }
    camMatchSetFocus(s.featured);
    if (s.featured != 0 && s.featured == camEventPlayer())
        camEventShotPlayer(s.featured, before);
    else
        camEventShotOther(s.featured);
    // Reset even if no new preset was found; the old shot then runs for its length again.
    s.frameCount = 0;
    camState.subState = 2;
}

bool shotEnded()
{
    EventCamState &s = ev();
    const PlayerObject &p = actor(s.featured);
    // This test also refreshes panEye each frame with the present preset, which camEventPreFrame
    // reads.
    if (!camPresetSuits(s.shotPreset, p.posX, p.posZ))
        return true;
    // After 13 seconds of the event, time no longer ends a shot, only an unsuitable preset does.
    return s.frameCount >= s.panFrames && camEventFrames() < kShotEndSeconds * camEventFps();
}

}  // namespace

// Replaces the offset on each call, so a caller that wants its own must set it afterwards.
void camEventRangeLook(float r)
{
    camMatch.moveFlags = CAM_MOVE_FOCUS;
    if (r < kWide) {
        // With a higher target the depth mode and control flags stay as they were.
        if (camGetTargetY() > kLowPreset) {
            camSetDepthMode(r < kDeep ? 6 : 7);
            camSetControlFlagsByte(CAMF_ZOOM_TO_RANGE | CAMF_DEPTH);
        }
        camMatchSetOffset(0.0f, kLookOffset, 0.0f);
        return;
    }
    camSetControlFlagsByte(CAMF_ZOOM_TO_RANGE);
    // Slopes on from the near offset: 3000 gives -0.1 and 6000 gives -0.15.
    camMatchSetOffset(0.0f, kLookOffset - r * kWideOffset * 0.25f, 0.0f);
}

void camEventShotPlayer(uint8_t id, uint8_t featuredBefore)
{
    const PlayerObject &p = actor(id);
    int32_t e = mtAngleDiff(p.facing, mtAngleTo(p.posX, p.posZ, camGetEyeX(), camGetEyeZ()));
    uint8_t order[CAM_PRESETS];
    orderPresets(id, playerOrder(p), order);
    int32_t n = pickForPlayer(id, order, featuredBefore, e);
    // Nothing is set up when the pick is the present preset or CAM_EVENT_NO_PRESET, and the old
    // shot goes on.
    if (n != ev().shotPreset && n < CAM_PRESETS)
        playerShotSetUp(id, n);
}

void camEventShotOther(uint8_t id)
{
    EventCamState &s = ev();
    const PlayerObject &q = actor(id), &p = actor(camEventPlayer());
    bool ahead = mtRandom(2) == 1;
    // The event player's position one second ahead, from his heading and speed per frame.
    float ax = p.posX + float(mtCosMul(p.heading, p.speed)) / gameSettings.speedDivisor * fps();
    float az = p.posZ + float(mtSinMul(p.heading, p.speed)) / gameSettings.speedDivisor * fps();
    uint8_t order[CAM_PRESETS];
    if (ahead)
        camPresetsByAngle(id, uint16_t(mtAngleTo(ax, az, q.posX, q.posZ)), order);
    else
        camPresetsByRelAngle(id, uint16_t(mtRandom(0x3000)), order);
    int32_t n = -1;
    // Pass 0 runs only when looking along the event player's path and takes presets with y above
    // -256, close to the ground. If it finds none, ahead is dropped and pass 1 accepts any height
    // in the same order.
    for (int32_t pass = ahead ? 0 : 1; pass < 2 && n < 0; pass++) {
        for (int32_t i = 0; i < CAM_PRESETS && n < 0; i++) {
            int32_t c = order[i];
            if (c == s.shotPreset || (pass == 0 && float(camPresetTable[c][1]) <= -256.0f))
                continue;
            if (camPresetSuits(c, q.posX, q.posZ))
                n = c;
        }
        if (n < 0)
            ahead = false;
    }
    if (n < 0)
        return;
    const int16_t *e = camPresetTable[n];
    // True when the lines from the preset and from the event player's coming position to this
    // actor differ by less than 22.5 degrees. The range then grows with the gap between the two:
    // 2000 apart gives 2000.
    bool along = ahead && mtAngleDiff(mtAngleTo(float(e[0]), float(e[2]), q.posX, q.posZ),
                                      mtAngleTo(ax, az, q.posX, q.posZ)) < 4096;
    static const float kRanges[4] = {600.0f, 800.0f, 1000.0f, 2000.0f};
    float range = along ? 0.7f * distance2(p.posX, p.posZ, q.posX, q.posZ) + 600.0f : kRanges[mtRandom(4)];
    if (range > kRangeMax)
        range = kRangeMax;
    s.panFrames = uint16_t(mtRandom(2 * ifps()) + ifps());
    camMatchStartPreset(n);
    camMatchSetLag(0.3f);
    camMatchSetRange(range);
    camEventRangeLook(range);
    if (along) {
        // After the look, whose offset would hide this one.
        camMatchSetOffsetMode(1);
        camMatchSetOffset(0.0f, -0.00025f * range, 0.0f);
    }
    s.rangeState = CAM_EVENT_RANGE_FIXED;
    s.shotPreset = uint8_t(n);
}

void camEventPreFrame()
{
    EventCamState &s = ev();
    uint8_t id = camEventPlayer();
    // A copy: the early returns below leave the camera's own key point unchanged.
    CamVec4 eye = camMatch.keyEye[0];
    if (s.featured != id || eye.y < -1000.0f)
        return;
    const PlayerObject &p = actor(id);
    uint8_t es = camEventStateGet();
    float d = distance2(p.posX, p.posZ, eye.x, eye.z);
    // Moves 5 units a call and lands exactly when closer than that: 100 toward 200 gives 105,
    // toward 103 gives 103.
    auto drift = [](float v, float goal) { return v < goal ? (goal - v < 5.0f ? goal : v + 5.0f)
                                                           : (v - goal < 5.0f ? goal : v - 5.0f); };
    if ((es >= 1 && es <= 3) || es > 5) {
        if (p.speed >= kMoving || d >= 4096.0f)
            return;
        // For a preset beyond a touchline the eye slides in x, and beyond a goal line in z, to a
        // point 768 short of the player's coordinate on the preset's positive side or past it on
        // the negative side.
        if (std::fabs(s.panEye[2]) > kTouchline)
            eye.x = drift(eye.x, p.posX + (s.panEye[0] > 0.0f ? -768.0f : 768.0f));
        else if (std::fabs(s.panEye[0]) > kGoalLine && std::fabs(p.posZ) > 2344.0f)
            eye.z = drift(eye.z, p.posZ + (s.panEye[2] > 0.0f ? -768.0f : 768.0f));
    } else if (es == 0 && std::fabs(s.panEye[2]) > kTouchline) {
        int32_t off = mtAngleDiff(mtAngleTo(p.posX, p.posZ, eye.x, eye.z), p.heading);
        // Acts between about 4 and 45 degrees off his heading and within 8192 units.
        if (off < 0x300 || off > 0x2000 || d >= 8192.0f)
            return;
        // The sign of the x part of the direction a quarter turn from his heading decides which
        // way the eye moves.
        int32_t c = mtCosMul(int32_t(p.heading) + 0x4000, 4096);
        eye.x += c > 0 ? 5.0f : (c < 0 ? -5.0f : 0.0f);
    }
    camMatchSetKeyEye(0, eye.x, eye.y, eye.z);
}

uint8_t camEventFeatureMode()
{
    if (camState.subState == 0) {
        candidatesSet();
        camState.subState = 1;
    }
    if (camState.subState == 1) {
        // Choosing and placing happen in one frame, and the length test waits for the next.
        featureChoose();
        return camMatchUpdate();
    }
    EventCamState &s = ev();
    // The eye and range are adjusted before camMatchUpdate so that this frame already shows them.
    camEventPreFrame();
    float r;
    if (rangeStep(&r)) {
        camMatchSetRange(r);
        camEventRangeLook(r);
    }
    uint8_t result = camMatchUpdate();
    s.frameCount = uint16_t(s.frameCount + 1);
    if (shotEnded())
        camState.subState = 1;
    return result;
}
