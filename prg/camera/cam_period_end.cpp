// The period-end camera (mode 22): a wide shot of the outfield, then timed
// shots of the players walking off, each on a player not shown yet or on
// the players the period-end scene asks to feature.  The scene leaves its
// request in its own record (the shot kind is the request's priority, the
// countdown its end frame); the camera takes it, and keeps the scene's
// copy of what is on screen up to date.
#include <cmath>

#include "prg/camera/cam_pending.h"
#include "prg/camera/cam_stop.h"
#include "prg/camera/cam_stop_local.h"
#include "prg/match/services/svc_net.h"
#include "prg/scenes/scene_records.h"

namespace {

enum : uint8_t { ST_WIDE = 0, ST_WIDE_HOLD = 1, ST_CHOOSE = 2, ST_HOLD = 3 };
enum : uint8_t { SHOT_FREE = 0, SHOT_CLOSE = 1, SHOT_SECOND = 2, SHOT_CUT = 3 };

const CamPresetChoice kListA[5] = {{3, 25, 0}, {4, 25, 0}, {0, 20, 0}, {10, 15, 0}, {14, 15, 0}};
const CamPresetChoice kListB[7] = {{3, 15, 0}, {4, 15, 0}, {5, 15, 0}, {6, 15, 0},
                                   {7, 15, 0}, {8, 12, 0}, {9, 13, 0}};
const CamPresetChoice kListC[5] = {{5, 30, 0}, {6, 30, 0}, {7, 15, 0}, {8, 12, 0}, {9, 13, 0}};

constexpr uint32_t kAllPlayers = 0x7ffffe;     // actors 1-22
constexpr uint32_t kTeamMaskFlags = 0x18;      // the players worth a shot
constexpr float kTouchline = 8729.0f, kInside = 768.0f;
constexpr float kDrift = 5.0f;

PhsPeriodWork &pw() { return phsRecords.period; }
int32_t now() { return matchState.stoppageFrames; }
int32_t frames(float seconds) { return int32_t(seconds * float(camStopFps())); }

void startWeighted(const CamPresetChoice *list, uint16_t count)
{
    uint8_t p = camPickPresetWeighted(list, count);
    camMatchStartPreset(p == 255 ? list[0].preset : p);
}

bool wider() { return pw().styleFlag != 0; }
// Two draws in this order (the operands of one sum would leave it open).
void widerRange()
{
    int32_t far = mtRandom(2);
    camMatchSetRange(float(500 + 4400 * far + mtRandom(400)));
}

// The scene's copy of the feature on screen.
void onScreen(uint8_t a, uint8_t b, uint8_t priority)
{
    pw().focus[0] = a;
    pw().focus[1] = b;
    pw().shownPriority = priority;
}

void shotEnd()
{
    onScreen(0, 0, 0);
    camState.subState = ST_CHOOSE;
}

void wideShot()
{
    camStopShot();
    camMatchSetFocus(CAM_FOCUS_NONE);
    startWeighted(kListA, 5);
    camMatchAimAtOutfield(0);
    camMatchSetLag(0.8f);
    camStopRange(10000, 5000);
    camSetControlFlags(CAMF_ZOOM_TO_RANGE);
    camState.modeCounter = uint16_t(now());
    camState.secondCounter = uint16_t(matchState.goldenGoalFlag ? now() : now() + frames(3.5f));
    camState.aux = 0;
    pw().featurePriority = SHOT_FREE;
    camState.secondSubState = 0;
    camState.subState = ST_WIDE_HOLD;
}

bool freeShot()
{
    uint32_t shown = pw().featuredMask;
    uint32_t toShow = camPlayerMask((1u << pw().cameraTeam) | kTeamMaskFlags);
    camMatchFocusRandomPlayer(toShow & ~shown);
    if (camMatchGetFocus() == 0)
        camMatchFocusRandomPlayer(kAllPlayers & ~shown);
    uint8_t id = camMatchGetFocus();
    if (id == 0 || id >= MOT_ACTOR_COUNT) {
        pw().featuredMask = 0;
        return false;
    }
    camStopShot();
    if (wider()) {
        widerRange();
        startWeighted(kListC, 5);
    } else {
        camStopRange(600, 300);
        startWeighted(kListB, 7);
    }
    camMatchSetLag(0.8f);
    camSetControlFlagsByte(3);
    camState.modeCounter = uint16_t(now());
    camState.secondCounter = uint16_t(now() + mtRandom(frames(0.3f)) + frames(3.0f));
    camState.aux = SHOT_FREE;
    pw().featuredMask |= 1u << id;
    onScreen(id, 0, 0);
    camState.subState = ST_HOLD;
    return true;
}

bool featureShot(uint8_t k)
{
    uint8_t a = camStopTaker(), b = matchState.foulVictimId;
    if (!(kTouchline - std::fabs(motPlayers[a].posZ) > kInside))
        return false;
    int32_t end = k == SHOT_CLOSE ? pw().featureEnd + mtRandom(camStopFps()) : pw().featureEnd - frames(0.1f);
    int32_t least = camState.modeCounter + frames(2.0f);
    camState.secondCounter = uint16_t(end > least ? end : least);
    camStopShot();
    if (wider())
        startWeighted(kListC, 5);
    else
        startWeighted(kListB, 7);
    if (k == SHOT_SECOND)
        camStopRange(550, 350);
    else if (wider())
        widerRange();
    else
        camStopRange(600, 300);
    camMatchSetFocusAt(0, a);
    camMatchSetFocusAt(1, b != 0 && b < MOT_ACTOR_COUNT ? b : uint8_t(CAM_FOCUS_NONE));
    camMatchSetLag(0.8f);
    camSetControlFlagsByte(3);
    camState.aux = k;
    pw().featuredMask |= 1u << a;
    if (b != 0 && b < MOT_ACTOR_COUNT)
        pw().featuredMask |= 1u << b;
    onScreen(a, b < MOT_ACTOR_COUNT ? b : 0, k);
    camState.subState = ST_HOLD;
    return true;
}

void choose()
{
    uint8_t k = pw().featurePriority;
    if (k == SHOT_FREE)
        freeShot();
    else if (k == SHOT_CLOSE || k == SHOT_SECOND)
        featureShot(k);
    pw().featurePriority = SHOT_FREE;
    camMatchStartMotion(CAM_CLIP_PERIOD_END);
    camSetClipPlay(1);
    camMatchUpdate();
}

// The least time a feature shot runs before another request may cut it.
int32_t leastTime(uint8_t k)
{
    bool afterFeature = camState.aux >= SHOT_SECOND;
    if (k == SHOT_CLOSE)
        return frames(afterFeature ? 3.0f : 2.0f);
    return frames(afterFeature ? 2.0f : 1.5f);
}

void hold()
{
    if (pw().duration - now() >= camStopFps()) {
        if (now() >= camState.secondCounter)
            shotEnd();
        uint8_t k = pw().featurePriority;
        if (k == SHOT_CUT) {
            shotEnd();
        } else if ((k == SHOT_CLOSE || k == SHOT_SECOND) && now() - camState.modeCounter >= leastTime(k)) {
            if (now() >= pw().featureEnd - camStopFps())
                pw().featurePriority = SHOT_FREE;
            else if (mtRandom(frames(k == SHOT_CLOSE ? 0.4f : 0.3f)) == 0)
                shotEnd();
        }
    }
    camMatchUpdate();
}

void wideHold()
{
    if (now() < camState.secondCounter) {
        float t[3];
        camGetTarget(t);
        camMatchSetKeyTarget(0, t[0], t[1], t[2] + kDrift);
        camMatchUpdate();
        return;
    }
    camState.subState = ST_CHOOSE;
    choose();
}

}  // namespace

void camPeriodEndCamera()
{
    // Both machines of a network game draw the same shots.
    if (mtNet.isActive())
        mtRandomSeedSet(mtNet.sharedSeed());
    switch (camState.subState) {
    case ST_WIDE:
        wideShot();
        if (matchState.goldenGoalFlag)
            wideHold();
        else
            camMatchUpdate();
        return;
    case ST_WIDE_HOLD: wideHold(); return;
    case ST_CHOOSE: choose(); return;
    default: hold(); return;
    }
}
