// The replay demo player's step machine: each clip of the playlist is
// loaded into the clip buffer, copied into the replay ring, shown from its
// first to its last recorded frame at the camera of the player's mode, and
// the next clip loads in the background meanwhile.
#include "prg/camera/demo_player.h"

#include <cmath>
#include <cstring>

#include "prg/camera/cam_director.h"
#include "prg/camera/cam_view.h"
#include "prg/camera/demo_camera.h"
#include "prg/camera/replay_play.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/present/camera.h"
#include "prg/match/record/replay_ring.h"
#include "prg/match/restart/restart.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/motion.h"

// Works through one playlist as a state machine that rplDemoStep moves on by at most one state per
// call, returning 1 once finish has freed the buffer. rplDemoStart resets rplDemo and allocates
// the buffer, and the loader reports back through rplDemoClipLoaded, whose result prepare judges
// after the loader has gone idle. rplDemo holds the playlist position, the flags and the buffer,
// s_win the bounds and orbit distance of the clip in play, and rplCursor the bounds that playback
// runs on. Poses come from the ring and never from the buffer, which is why the next file can be
// loaded into the buffer during play.
ReplayDemoPlayer rplDemo;

namespace {

// ST_BEGIN must stay 0, because rplDemoStart relies on value initialisation to select it.
// ST_FINISH has no case of its own in rplDemoStep and is reached through the default.
enum : uint8_t {
    ST_BEGIN, ST_LOAD, ST_WAIT, ST_PREPARE, ST_MOTIONS, ST_FIRST_FRAME, ST_LOAD_NEXT, ST_PLAY, ST_NEXT, ST_FINISH,
};

enum : int32_t {
    ORBIT_MIN_DISTANCE = 512,
    ORBIT_CAMERA_VARIANT = 10,
    STOP_AFTER_FRAMES = 16,
    ATTRACT_ADVANCE = 6,       // three-quarter speed under the attract demo camera
    NORMAL_ADVANCE = 8,
    TRAINING_CAMERA_KIND = 3,
    SETTLE_AT = 2, FADE_IN_FROM = 3, FADE_IN_TO = 10, FADE_OUT_BEFORE = 8,
    HEAD_BONE = 16,
    BALL_STANDS_IN = 23,
};

constexpr float kDemoProjection = 1430.0f;
constexpr float kOrbitProjection = 1125.0f;
constexpr float kOrbitNear = 50.0f, kOrbitFar = 16000.0f;
constexpr float kOrbitTop = -128.0f;
constexpr float kAngleToRadians = 6.28318530717958647692f / 65536.0f;
constexpr uint16_t kNoPack = 0xffff;

// The player's own frame bounds and orbit distance of the clip in play.
struct ClipWindow {
    uint16_t start, end;
    uint16_t distance;
};
ClipWindow s_win;

// Valid only while rplDemo.clip is below the playlist's count. nextClip can leave it equal to the
// count, so atEnd has to run before the next use.
const ReplayDemoClip &entry() { return rplDemo.playlist->clips[rplDemo.clip]; }
bool attractCamera() { return camState.mode == MT_CAM_MODE_ATTRACT_DEMO; }

void pose()
{
    if (entry().swapped)
        rplApplyFrameSwapped(rplRing());
    else
        rplApplyFrame(rplRing());
}

void begin()
{
    gameSettings.highlightShowActive = 1;
    matchState.stoppageHold = 0;   // the recorder disarmed
    rplDemoServices.sceneAnimation(1);
    if (rplDemo.mode == RPL_DEMO_ATTRACT) {
        mtCameraModeRequest(MT_CAM_MODE_ATTRACT_DEMO);
        camDemoCameraReset();
    } else {
        // Makes atEnd and loadNextClip wrap to clip 0, so these modes run until a stop is
        // requested, while the attract mode ends after one pass.
        rplDemo.flags |= RPL_DEMO_LOOP;
    }
}

int32_t queueClip(uint8_t index)
{
    // Cleared before the request, so that the success of the previous clip cannot pass for this
    // one if the load fails.
    rplDemo.loadOk = 0;
    return rplDemoServices.clipQueue(rplDemo.playlist->clips[index].fileId, rplDemo.buffer,
                                     RPL_DEMO_BUFFER_BYTES);
}

void cameraForClip()
{
    const ReplayDemoClip &e = entry();
    if (e.eyeActor > 22 || e.targetActor > 22) {
        mtCameraModeRequest(MT_CAM_MODE_CLOSE_UP_DEMO);
        camState.variant = ORBIT_CAMERA_VARIANT;
        if (s_win.distance < ORBIT_MIN_DISTANCE)
            s_win.distance = ORBIT_MIN_DISTANCE;
        camSetProjectionDistance(kDemoProjection);
    }
    // Runs after the orbit choice and overrides it: outside the attract mode the standard camera
    // is used even for a clip with an actor number above 22.
    if (rplDemo.mode != RPL_DEMO_ATTRACT) {
        rplDemoServices.matchCameraReset();
        camSetProjectionDistance(kDemoProjection);
        mtCameraModeRequest(MT_CAM_MODE_STANDARD);
        camState.variant = 0;
        camState.kind = TRAINING_CAMERA_KIND;
        camState.followed = CAM_FOLLOW_NONE;
        camState.swingSetting = 0;
    }
}

// The recorded span of the ring, narrowed by the entry's bounds.
void clipBounds()
{
    const ReplayRing *ring = rplRing();
    const ReplayDemoClip &e = entry();
    uint16_t start = 0, end = RPL_FRAMES - 1;
    // Stops at the last index even if no frame is recorded, so start is a valid ring index in
    // every case.
    while (start < RPL_FRAMES - 1 && !rplFrameRecorded(ring->frame[start]))
        start++;
    while (end > start && !rplFrameRecorded(ring->frame[end]))
        end--;
    // The entry can narrow the recorded span but not widen it. With frames 10 to 90 recorded, a
    // startFrame of 5 is ignored and 40 is taken; an endFrame of 95 is ignored and 70 is taken.
    if (e.startFrame != 0 && e.startFrame > start && e.startFrame < RPL_FRAMES)
        start = e.startFrame;
    if (e.endFrame != 0 && e.endFrame < end)
        end = e.endFrame;
    // Bounds that cross, such as start 60 and end 40, become a clip of the single frame 60.
    if (end < start)
        end = start;
    s_win.start = start, s_win.end = end;
}

// 0 when the loaded clip is not a whole ring image with a recorded frame:
// the playlist then goes on without it.
bool prepare()
{
    // Tested before the copy, so a failed or short load leaves the ring as it was.
    if (!rplDemo.loadOk || rplDemo.loadedBytes != RPL_IMAGE_BYTES)
        return false;
    ReplayRing *ring = rplRing();
    std::memcpy(static_cast<void *>(ring), rplDemo.buffer, RPL_IMAGE_BYTES);
    if (rplImageCheck(ring) < 0)
        return false;
    rplDemoServices.modelsEnable(0);
    // Has to come before cameraForClip, which raises a distance below 512 in s_win because the
    // playlist entry is const.
    s_win.distance = entry().orbitDistance;
    cameraForClip();
    for (int32_t id = 0; id < MOT_ACTOR_COUNT; id++) {
        motPlayers[id].motion->live = 1;
        mtMdl.lodLockSet(id, 0);
    }
    clipBounds();
    // The cursor gets its own copy of the bounds, since playFrame may pull clipEnd in for a stop.
    rplCursor.clipStart = s_win.start;
    rplCursor.clipEnd = s_win.end;
    rplSeekFrame(s_win.start);
    rplCursor.autoPlay = 1;
    return true;
}

void loadMotions()
{
    // Both loads started here depend on the clip now in the ring, so this state follows prepare.
    // ST_FIRST_FRAME then waits for an idle loader before anything is posed.
    uint16_t pack = rplClipSpecialPack();
    if (pack != kNoPack && pack != matchState.takerMotionSet)
        mtTakerMotionsLoad(motGetMotionSetFile(pack));
    uint16_t style = rplClipStyleSet();
    if (style != kNoPack)
        rplDemoServices.styleSetLoad(style);
}

void runCallback()
{
    if (rplDemo.callback)
        rplDemo.callback(rplDemo.clip, matchState.replayFrame, rplCursor.clipStart, rplCursor.clipEnd);
}

void showFirstFrame()
{
    rplDemoServices.modelsEnable(1);
    pose();
    if (attractCamera()) {
        bool attract = rplDemo.mode == RPL_DEMO_ATTRACT;
        camDemoCameraSetup(attract ? entry().eyeActor : 0, attract ? entry().targetActor : 0);
        camDemoCameraUpdate();
    }
    runCallback();
}

// 1 once the next clip is queued (or none is to come).
int32_t loadNextClip()
{
    int32_t next = rplDemo.clip + 1;
    if (next >= rplDemo.playlist->count) {
        // Play may start with nothing queued here, because atEnd finishes the player after the
        // last clip and ST_WAIT is not entered again.
        if (!(rplDemo.flags & RPL_DEMO_LOOP))
            return 1;
        next = 0;
    }
    return queueClip(uint8_t(next));
}

void runCamera()
{
    switch (camState.mode) {
    case MT_CAM_MODE_STANDARD: camUpdate(); break;
    case MT_CAM_MODE_ATTRACT_DEMO: camDemoCameraUpdate(); break;
    case MT_CAM_MODE_CLOSE_UP_DEMO: rplDemoOrbitCamera(); break;
    default: break;
    }
}

// The training demonstrations' camera settle and overlay fades.
void trainingSchedule()
{
    int32_t n = rplNext(matchState.replayFrame);
    int32_t start = rplCursor.clipStart, end = rplCursor.clipEnd;
    // For a clip from 20 to 100 the camera settles at n = 22, the fade in is called for n = 23 to
    // 30 and the fade out from n = 92 on. A paused player repeats the calls with the same n.
    if (n == start + SETTLE_AT)
        rplDemoServices.matchCameraSettle();
    if (n >= start + FADE_IN_FROM && n <= start + FADE_IN_TO)
        rplDemoServices.trainingFade(rplDemo.mode, 1, n);
    if (n >= end - FADE_OUT_BEFORE)
        rplDemoServices.trainingFade(rplDemo.mode, 0, n);
}

int32_t playFrame()
{
    // A pause holds back only the advance, the pose and the net; the stop request, callback and
    // camera below are still served.
    if (!(rplDemo.flags & RPL_DEMO_PAUSED)) {
        rplAdvance(attractCamera() ? ATTRACT_ADVANCE : NORMAL_ADVANCE, 0, 0);
        pose();
        ballNetClothUpdate();
    }
    // The applied flag lets the end be moved once. Without it the end would keep moving 16 frames
    // ahead of the replay. At frame 40 a clipEnd of 120 becomes 56, while one of 50 stays.
    if ((rplDemo.flags & RPL_DEMO_STOP_REQUESTED) && !(rplDemo.flags & RPL_DEMO_STOP_APPLIED)) {
        rplDemo.flags |= RPL_DEMO_STOP_APPLIED;
        int32_t soon = matchState.replayFrame + STOP_AFTER_FRAMES;
        if (soon < rplCursor.clipEnd)
            rplCursor.clipEnd = uint16_t(soon);
    }
    runCallback();
    runCamera();
    if (rplDemo.mode != RPL_DEMO_ATTRACT)
        trainingSchedule();
    return matchState.replayFrame == rplCursor.clipEnd;
}

void nextClip()
{
    rplDemo.clip++;
    rplCursor.posed = 0;
    for (PlayerObject &p : motPlayers) {
        motStart(p.motion.get(), MOT_ID_REST, 0.0f);
        p.motion->changeMark = 0;
    }
    rplDemoServices.cullingReset();
    camSetRoll(0.0f);
    camSetProjectionDistance(kDemoProjection);
}

int32_t atEnd()
{
    // A stop request outranks both the clips that remain and the loop flag.
    if (rplDemo.flags & RPL_DEMO_STOP_REQUESTED)
        return 1;
    if (rplDemo.clip < rplDemo.playlist->count)
        return 0;
    rplDemo.clip = 0;
    return (rplDemo.flags & RPL_DEMO_LOOP) ? 0 : 1;
}

// A clip that could not be shown: the next one is queued in its place.
uint8_t skipClip()
{
    nextClip();
    return atEnd() ? uint8_t(ST_FINISH) : uint8_t(ST_LOAD);
}

// The buffer is freed only once no load writes into it any more.
int32_t finish()
{
    if (!rplDemoServices.loaderIdle())
        return 0;
    rplDemoServices.modelsEnable(1);
    rplDemoServices.bufferFree(rplDemo.buffer);
    // Also clears the playlist pointer, so a further rplDemoStep goes straight to ST_FINISH until
    // rplDemoStart is called again.
    rplDemo = ReplayDemoPlayer{};
    return 1;
}

}  // namespace

void rplDemoClipLoaded(uint32_t bytes)
{
    rplDemo.loadedBytes = bytes;
    rplDemo.loadOk = bytes != 0;
}

void rplDemoStart(int32_t mode, const ReplayDemoPlaylist *playlist, RplDemoCallback callback)
{
    // Drops the old buffer pointer without freeing it, so an earlier run must have been stepped to
    // its end first. If the allocation below fails, the first step goes to ST_FINISH.
    rplDemo = ReplayDemoPlayer{};
    rplDemo.mode = mode;
    rplDemo.playlist = playlist;
    rplDemo.callback = callback;
    rplDemo.buffer = rplDemoServices.bufferAlloc(RPL_DEMO_BUFFER_BYTES);
}

int32_t rplDemoStep()
{
    if (!rplDemo.playlist || !rplDemo.buffer || rplDemo.playlist->count == 0)
        rplDemo.state = ST_FINISH;
    switch (rplDemo.state) {
    case ST_BEGIN: begin(); rplDemo.state = ST_LOAD; break;
    case ST_LOAD:
        if (queueClip(rplDemo.clip))
            rplDemo.state = ST_WAIT;
        break;
    case ST_WAIT:
        if (rplDemoServices.loaderIdle())
            rplDemo.state = ST_PREPARE;
        break;
    case ST_PREPARE: rplDemo.state = prepare() ? uint8_t(ST_MOTIONS) : skipClip(); break;
    case ST_MOTIONS: loadMotions(); rplDemo.state = ST_FIRST_FRAME; break;
    case ST_FIRST_FRAME:
        if (rplDemoServices.loaderIdle()) {
            showFirstFrame();
            rplDemo.state = ST_LOAD_NEXT;
        }
        break;
    case ST_LOAD_NEXT:
        if (loadNextClip())
            rplDemo.state = ST_PLAY;
        break;
    case ST_PLAY:
        if (playFrame())
            rplDemo.state = ST_NEXT;
        break;
    case ST_NEXT:
        nextClip();
        // ST_WAIT rather than ST_LOAD, because loadNextClip has already queued this clip. skipClip
        // goes to ST_LOAD, as nothing has been queued behind a rejected clip.
        rplDemo.state = atEnd() ? uint8_t(ST_FINISH) : uint8_t(ST_WAIT);
        break;
    default: return finish();
    }
    return 0;
}

void rplDemoStopSoon() { rplDemo.flags |= RPL_DEMO_STOP_REQUESTED; }

void rplDemoSetPaused(int32_t on)
{
    rplDemo.flags = uint8_t(on ? rplDemo.flags | RPL_DEMO_PAUSED : rplDemo.flags & ~RPL_DEMO_PAUSED);
}

int32_t rplDemoIsPaused() { return (rplDemo.flags & RPL_DEMO_PAUSED) ? 1 : 0; }
int32_t rplDemoClipIndex() { return rplDemo.clip; }

void rplDemoOrbitCamera()
{
    const ReplayDemoClip &e = entry();
    // 255 selects actor 1, and 23 wraps to index 0. An object whose id is 0 is replaced by the
    // ball below.
    const PlayerObject &eye = motPlayers[e.eyeActor == 255 ? 1 : e.eyeActor % BALL_STANDS_IN];
    const PlayerObject &aim = motPlayers[e.targetActor == 255 ? 1 : e.targetActor % BALL_STANDS_IN];
    float ex = eye.id ? eye.posX : ballObject.posX, ez = eye.id ? eye.posZ : ballObject.posZ;
    float d = float(s_win.distance);
    // The quarter turn puts the eye on the positive x side for an orbitAngle of 0, as the sine is
    // then 1 and the cosine 0.
    float a = float(int32_t(e.orbitAngle) + 0x4000) * kAngleToRadians;
    camSetEye(std::sin(a) * d + ex, -64.0f - d / 6.0f, std::cos(a) * d + ez);
    float h = ballObject.posY, tx = ballObject.posX, tz = ballObject.posZ;
    if (aim.id) {
        tx = aim.posX, tz = aim.posZ;
        if (!rplDemoServices.bonePitchY(aim.id, HEAD_BONE, &h))
            h = aim.posY;
    }
    // Moves a tenth of the way per call towards two thirds of h: with h = -300 and a target y of
    // -128 the result is -135.2. The next line keeps y at -128 or less.
    float y = (2.0f * h / 3.0f + 9.0f * camGetTargetY()) / 10.0f;
    camSetTarget(tx, y < kOrbitTop ? y : kOrbitTop, tz);
    camSetProjectionDistance(kOrbitProjection);
    camSetClipPlanes(kOrbitNear, kOrbitFar);
}
