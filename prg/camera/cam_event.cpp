// The event cameras' shared steps and the two short modes: the pan toward
// the goal area on the ball's side (mode 19) and the event player, then the
// referee (mode 21).  The featured player of mode 20 is cam_event_feature.cpp.
#include "prg/camera/cam_event.h"

#include <cmath>
#include <cstring>

#include "prg/camera/cam_director.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_pending.h"
#include "prg/camera/cam_view.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/present/camera.h"
#include "prg/match/record/match_random.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"
#include "prg/scenes/phases.h"
#include "prg/scenes/scene_records.h"

// Runs the pan of mode 19 and the two shots of mode 21, and supplies the helpers mode 20 shares
// with them. The pan moves the view itself, a fraction per frame through camEventViewBlend, while
// mode 21 sets up a preset and lets camMatchUpdate place the view. Both step camState.subState and
// expect it to be 0 at the start, which the mode switch sees to. The record in camEvents.event is
// common to modes 19 and 20, and camPresetSuits writes to its panEye.
CamEventRecords camEvents;

namespace {

EventCamState &ev() { return camEvents.event; }

// The pan: 1.5 to 3 seconds toward the goal area, the eye drawn 1024 in
// toward the centre line and to two thirds of its height and depth.
constexpr float kPanInward = 1024.0f;
constexpr float kPanGoalX = 12953.0f;
constexpr float kPanTargetZ = 963.0f;

// Mode 21.
constexpr float kEventLag = 0.3f;
constexpr float kEventOffsetY = -0.3f;
constexpr uint32_t kDepthLayout = 6;
constexpr uint8_t kZoomAndDepth = 3;   // control low byte: zoom to range, depth effect
constexpr uint8_t kRefereeStep = 6;
// 4096 is a sixteenth of a full turn, 22.5 degrees.
constexpr int32_t kSameDirection = 4096;
constexpr float kOffsetPerRange = -0.0002f;
constexpr float kOffsetBelow = 2000.0f;
// The draws that index these lists use the literal lengths 6 and 7, so a list that changes size
// needs its mtRandom argument changed too.
const uint8_t kPlayerPresets[6] = {2, 3, 4, 18, 10, 14};
const uint8_t kRefereeRight[7] = {6, 14, 16, 17, 18, 20, 21};
const uint8_t kRefereeLeft[7] = {2, 3, 5, 6, 10, 11, 20};

// The preset fit: the touchline and goal-line bands a preset cannot look
// into, and the reach of the wide and end presets.
constexpr float kTouchBand = 8217.0f;
constexpr float kReach = 13977.0f;
constexpr float kEndBand = 12057.0f;
constexpr float kCornerX = 11545.0f;
constexpr float kCornerZ = 5160.0f;

// The modulo wraps an id beyond the table instead of reading past its end.
const PlayerObject &actor(uint8_t id) { return motPlayers[id % MOT_ACTOR_COUNT]; }

void framePreset(int32_t preset, uint8_t focus, float range)
{
    camMatchStartPreset(preset);
    camMatchSetFocus(focus);
    camMatchSetLag(kEventLag);
    camMatchSetRange(range);
}

void refereeShot()
{
    const PlayerObject &ref = actor(0), &p = actor(camEventPlayer());
    const uint8_t *list = ref.posX > 0.0f ? kRefereeRight : kRefereeLeft;
    int32_t preset = list[mtRandom(7)];
    const int16_t *e = camPresetTable[preset];
    int32_t toPlayer = mtAngleTo(ref.posX, ref.posZ, p.posX, p.posZ);
    int32_t toPreset = mtAngleTo(ref.posX, ref.posZ, float(e[0]), float(e[2]));
    // True when the preset lies within 22.5 degrees of the player's direction as seen from the
    // referee, with both men on the same side of z = 0. The range is then 4000 to 6999, otherwise
    // 1000 to 1999. Both branches draw once, so the random sequence advances equally.
    bool behind = mtAngleDiff(toPlayer, toPreset) < kSameDirection && ref.posZ * p.posZ > 0.0f;
    float r = behind ? float(4000 + mtRandom(3000)) : float(1000 + mtRandom(1000));
    framePreset(preset, 0, r);
    camSetDepthMode(kDepthLayout);
    camSetControlFlagsByte(kZoomAndDepth);
    if (r < kOffsetBelow) {
        camMatchSetOffsetMode(1);
        // Grows with the range: 1500 gives -0.3. The far ranges, from 4000 up, get no offset here.
        camMatchSetOffset(0.0f, kOffsetPerRange * r, 0.0f);
    }
    // No case in camEventRefereeMode acts on 3, so the referee's shot is chosen once and then
    // held.
    camState.subState = 3;
}

void panStart()
{
    // Before any draw, so that the pan length below comes from the synchronised sequence.
    if (mtNet.isActive())
        camEventSeedSync();
    ev() = EventCamState{};
    camClearControlFlags(CAMF_PRESET);
    // At 60 frames a second f is 90 and the pan gets 90 to 179 frames.
    uint32_t f = camEventFps() * 3 / 2;
    ev().panFrames = uint16_t(f + uint32_t(mtRandom(int32_t(f))));
    float x = camGetEyeX();
    // An eye at x 5000 ends at 3976; one exactly on the centre line keeps its x.
    ev().panEye[0] = x > 0.0f ? x - kPanInward : (x < 0.0f ? x + kPanInward : x);
    ev().panEye[1] = camGetEyeY() * 2.0f / 3.0f;
    ev().panEye[2] = camGetEyeZ() * 2.0f / 3.0f;
    ev().panProj = camGetProjectionDistance();
    camState.subState = 1;
}

}  // namespace

uint8_t camEventPlayer()
{
    uint8_t id = matchState.kickerId;
    return id == 255 ? 1 : uint8_t(id % MOT_ACTOR_COUNT);
}

uint8_t camEventStateGet() { return phsCelebCamHintGet(); }
uint32_t camEventFrames() { return phsRecords.celebClock.frame; }
uint32_t camEventFps() { return gameSettings.frameRate; }

uint8_t camFeaturedActor() { return ev().featured; }

int32_t camIsMode19Variant2() { return camState.mode == MT_CAM_MODE_EVENT_PAN && camState.subState == 2 ? 1 : 0; }

// Each call re-reads the present view and covers 1/framesLeft of what remains, which gives equal
// steps for a fixed goal: 300 units with 3 frames left go 100, 100, 100. Below 1 the goal is set
// outright, which also keeps the division away from zero.
void camEventViewBlend(const float eye[3], const float target[3], float proj, int32_t framesLeft)
{
    if (framesLeft < 1) {
        camSetEye(eye[0], eye[1], eye[2]);
        camSetTarget(target[0], target[1], target[2]);
        camSetProjectionDistance(proj);
        return;
    }
    float h = float(framesLeft), k = float(framesLeft - 1);
    float e[3], t[3];
    camGetEye(e);
    camGetTarget(t);
    camSetEye((k * e[0] + eye[0]) / h, (k * e[1] + eye[1]) / h, (k * e[2] + eye[2]) / h);
    camSetTarget((k * t[0] + target[0]) / h, (k * t[1] + target[1]) / h, (k * t[2] + target[2]) / h);
    camSetProjectionDistance((k * camGetProjectionDistance() + proj) / h);
}

int32_t camPresetSuits(int32_t n, float x, float z)
{
    // Covers CAM_EVENT_NO_PRESET (29), which thus always suits, without touching the table or
    // panEye.
    if (n > 28)
        return 1;
    if (n < 0)
        return 0;
    const int16_t *e = camPresetTable[n];
    float px = float(e[0]), pz = float(e[2]);
    // Written even when the answer is 0, so after a search panEye holds the last preset tested.
    ev().panEye[0] = px;
    ev().panEye[1] = float(e[1]);
    ev().panEye[2] = pz;
    // Refuses a preset on the same side as a player close to the touchline: z 9000 with a preset
    // at positive z fails, at negative z it passes.
    bool intoTouchline = std::fabs(z) > kTouchBand && pz * z > 0.0f;
    bool reach = std::fabs(x) <= kReach;
    switch (n) {
    case 2: case 3: case 4: case 18:
        return !intoTouchline && reach;
    case 5: case 6: case 7: case 8: case 9: case 19: case 20: case 21: case 28:
        return !intoTouchline;
    case 10: case 14:
        return !(std::fabs(x) > kEndBand && px * x > 0.0f);
    case 11: case 12: case 13: case 15: case 16: case 17:
        return !(pz * z < 0.0f) && reach;
    case 26: case 27:
        return !(std::fabs(x) > kCornerX && std::fabs(z) < kCornerZ);
    default:   // 0, 1 and 22-25
        return 0;
    }
}

uint8_t camEventPanMode()
{
    // Set-up leaves the sub-state at 1, so the first step of the pan follows in the same frame.
    if (camState.subState == 0)
        panStart();
    if (camState.subState != 1)
        return camState.subState >= 2 ? 1 : 0;
    EventCamState &s = ev();
    s.frameCount = uint16_t(s.frameCount + 1);
    // The count rises before the test, so 90 frames give 89 blends, with framesLeft running from
    // 89 down to 1, and the goal is reached on the last. Later frames return 1 and leave the view
    // alone.
    if (s.frameCount >= s.panFrames) {
        s.frameCount = 0;
        s.panFrames = 0;
        camState.subState = 2;
        return 1;
    }
    float bx = ballObject.posX, bz = ballObject.posZ * 0.5f;
    // Half the ball's z, held within 963 of the middle: 1000 gives 500, 4000 gives 963. The target
    // follows the ball during the pan.
    bz = bz < -kPanTargetZ ? -kPanTargetZ : (bz > kPanTargetZ ? kPanTargetZ : bz);
    float target[3] = {bx > 0.0f ? kPanGoalX : -kPanGoalX, camGetTargetY(), bz};
    camEventViewBlend(s.panEye, target, s.panProj, int32_t(s.panFrames) - int32_t(s.frameCount));
    return 0;
}

uint8_t camEventRefereeMode()
{
    switch (camState.subState) {
    case 0: {
        // Drawn in its own statement so that it always precedes the preset draw below.
        float r = float(600 + mtRandom(1200));
        framePreset(kPlayerPresets[mtRandom(6)], camEventPlayer(), r);
        camMatchSetOffsetMode(1);
        camMatchSetOffset(0.0f, kEventOffsetY, 0.0f);
        camSetDepthMode(kDepthLayout);
        camSetControlFlagsByte(kZoomAndDepth);
        camState.subState = 1;
        [[fallthrough]];
    }
    case 1:
        if (mtPhaseGet(MT_LEVEL_STEP) == kRefereeStep)
            refereeShot();
        break;
    case 2:
        refereeShot();
        break;
    default:
        break;
    }
    // Runs in every sub-state, so a shot set up above is placed in the same frame.
    return camMatchUpdate();
}
