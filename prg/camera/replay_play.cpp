// The replay phase's four steps: begin (the clip, the playback form, the
// camera, the kind's start), the wait for a special-motion pack, one
// playback frame a game frame (with the replay-save pause), and the end.
#include "prg/camera/replay_play.h"

#include "gfx/gfx.h"
#include "prg/camera/cam_director.h"
#include "prg/camera/cam_view.h"
#include "prg/camera/replay_local.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/present/match_small.h"
#include "prg/match/present/trail.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/replay_ring.h"
#include "prg/match/restart/restart.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/motion/motion.h"
#include "prg/motion/pose.h"
#include "prg/scene/scene.h"
#include "prg/sound/sound.h"

namespace {

// Runs a replay as a small state machine whose step is kept in the match's phase levels.
// rplPhaseHandler calls one step function at a time: begin finds the clip and leads to playFrame,
// by way of waitForPack when the clip needs motions that are not loaded, and rplFadeOutEnd sets
// the step that runs end. The kind's handlers are called from inside these steps. begin and end
// share rplCursor, which holds the clip bounds and the continuing flag, and rplPlay, which holds
// the values end puts back, so begin must have run first.
constexpr uint32_t kLoadedReplayMode = 10;
constexpr uint32_t kOptionAttract = 4;
constexpr uint8_t kFadeStep = 16;           // a 16-frame fade
constexpr uint8_t kIdleSeconds = 4;
constexpr int16_t kReplayDistance = 0x2000;
constexpr uint8_t kCameraCountdown = 9;
constexpr uint8_t kSavePauseDone = 3;
constexpr uint16_t kNoPack = 0xffff;
constexpr uint16_t kSpecialFirst = 1482, kSpecialLast = 1505;

uint8_t kind() { return rplKindGet(); }
uint8_t step() { return mtPhaseGet(MT_LEVEL_STEP); }
// The kinds for which begin leaves the saved index, camera variant and frame interval as they are.
bool    continuing(uint8_t k) { return k == RPL_KIND_GOAL_FIRST_PASS || k == RPL_KIND_GOAL_CAMERA || k == RPL_KIND_GOAL_VIEWER; }
bool    normalPlay() { return gameSettings.matchOption == 0 || gameSettings.matchOption == 6; }
ReplayRing *ring() { return rplRing(); }

void fadeIn() { mtFadeStart(0, kFadeStep); }

// The clip: from the oldest recorded frame to the newest; false when the
// ring holds nothing.
bool clipFind()
{
    // The search goes forward from the current ring position to the first recorded slot, then
    // backward from that slot to the last one. With ten slots, 2 to 5 recorded and now at 6, start
    // wraps round to 2 and end goes back from 1 to 5. The second loop needs no stop test: start
    // itself is recorded, so a single frame gives a clip that starts and ends on it.
    const ReplayRing *r = ring();
    uint16_t now = uint16_t(matchState.replayFrame % RPL_FRAMES), start = now;
    while (!rplFrameRecorded(r->frame[start])) {
        start = rplNext(start);
        if (start == now)
            return false;
    }
    uint16_t end = rplPrev(start);
    while (!rplFrameRecorded(r->frame[end]))
        end = rplPrev(end);
    rplCursor.clipStart = start;
    rplCursor.clipEnd = end;
    return true;
}

void hudAtBegin()
{
    mtReqHudVisible(0);
    mtReqInfoPanelRebuild();
    mtReqInfoPanel(0);
    mtReqInfoPage(0);
    if (normalPlay())
        mtReqReplayCaption(1);
}

void modelsBuild()
{
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        mtMdl.build(a);
}

void end();

// Step 0.
void begin()
{
    matchState.replayPending = 0;
    // While the loads are busy the step stays 0, so begin is entered again on the next call.
    // Everything below this block therefore runs once per replay.
    if (gameSettings.matchType == kLoadedReplayMode) {
        if (!mtPrePlay.loadsIdle())
            return;
        modelsBuild();
    }
    const RplKindHandlers *h = rplKindHandlers(kind());
    // Set before the kind's begin handler, which can then read it or replace it.
    rplCursor.eventActor = matchState.kickerId;
    if (h->begin)
        h->begin();
    for (int32_t a = 1; a < MOT_ACTOR_COUNT; a++)
        mtMdl.lodLockSet(a, 0);
    if (kind() != RPL_KIND_INSTANT && kind() != RPL_KIND_GOAL_VIEWER)
        mtPrePlay.sceneObjectsShow(1);
    camState.countdown = kCameraCountdown;
    rplCursor.continuing = 1;
    rplCursor.posed = 1;
    matchState.stoppageHold = 0;
    rplCursor.autoPlay = 1;
    rplSaveStateSet(0);
    rplCursor.viewerPort = uint8_t(rplViewerPort());
    rplIdleReload();
    rplPlay.fadeLatchAux = 0;
    hudAtBegin();
    // Playback moves replayFrame, so the recording position is saved before the seek below. Kinds
    // 5, 8 and 9 skip this and keep the values already in rplPlay for a later end.
    if (!continuing(kind())) {
        rplPlay.savedIndex = matchState.replayFrame;
        rplPlay.savedVariant = camState.variant;
        rplPlay.savedInterval = gfxGetFrameIntervalRequest();
    }
    if (!clipFind()) {
        // Nothing recorded since the ring was last cleared: the kind's start
        // never runs, so the places a goal keeps are taken here.  A goal
        // that ends the match has left play at the period end; the loading
        // scene would start it again with a kick-off.
        if (mtGoldenGoalPeriod())
            rplGoalPlacesSave();
        // end runs directly, without the play step. The phase is read only afterwards, because the
        // kind's end handler can have changed it.
        end();
        if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_PERIOD_END)
            mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_LOAD);
        return;
    }
    rplSeekFrame(rplCursor.clipStart);
    // Puts the ring into its playback form. end calls this with 1 when recording goes on from the
    // kept ring; otherwise it clears the ring and has nothing to turn back.
    rplDeltaEncode(0);
    mtCameraModeRequest(MT_CAM_MODE_CLOSE_UP);
    camState.distance = kReplayDistance;
    int32_t quarter = mtRandom(4);
    // A quarter turn for each unit drawn: a draw of 3 gives 49152, three quarters of the 65536
    // values a 16-bit angle has.
    camState.viewAngle = uint16_t(quarter * 16384);
    rplApplyFrame(ring());
    if (kind() != RPL_KIND_INSTANT)
        camResetView();
    rplPlay.fadeLatch = 0;
    if (h->start)
        h->start();
    // Posed a second time, since the start handler can have moved the cursor after the pose above.
    rplApplyFrame(ring());
    mtMdl.enable(1);
    if (matchSetup.trailSwitch == 1) {
        trailClear();
        trailGrow();
    }
    uint16_t pack = rplClipSpecialPack();
    // A pack that is already the taker's loaded set needs no wait. Otherwise the models are
    // switched off until waitForPack sees the load finish, so that no actor is shown without its
    // motion.
    if (pack != kNoPack && pack != matchState.takerMotionSet) {
        mtMdl.enable(0);
        mtTakerMotionsLoad(motGetMotionSetFile(pack));
        rplStepSet(RPL_STEP_WAIT);
        return;
    }
    if (kind() == RPL_KIND_GOAL || kind() == RPL_KIND_GOAL_FIRST_PASS)
        fadeIn();
    rplStepSet(RPL_STEP_PLAY);
}

// Step 1.
void waitForPack()
{
    if (!mtTakerMotionsLoaded())
        return;
    mtMdl.enable(1);
    uint8_t k = kind();
    if (k == RPL_KIND_GOAL || k == RPL_KIND_FOUL || k == RPL_KIND_GOAL_FIRST_PASS)
        fadeIn();
    rplStepSet(RPL_STEP_PLAY);
}

// The pause while the match flow saves the replay.
void savePause()
{
    // States 1 to 4 run in order: fade out, hold, a one-call change from 3 to 4, then fade in and
    // back to 0. Nothing here leaves state 2; the pause lasts until the state is set from
    // elsewhere.
    uint8_t state = rplSaveStateGet();
    switch (state) {
    case 1:
        if (mtFadeStep(1, kFadeStep)) {
            mtMdl.enable(0);
            rplSaveStateSet(2);
        }
        return;
    case 2:
        rplCursor.autoPlay = 0;
        // Refilled on every call of the hold, so playback resumes with the full idle time.
        rplIdleReload();
        return;
    case kSavePauseDone:
        rplSaveStateSet(4);
        return;
    default:
        // savePause marks that the models and the pose are back, so this part runs once while the
        // fade in takes many calls. It is cleared with the state, ready for another save.
        if (rplPlay.savePause == 0) {
            if (!mtPrePlay.loadsIdle())
                return;
            mtMdl.enable(1);
            rplApplyFrame(ring());
            rplPlay.savePause = 1;
        }
        if (mtFadeStep(0, kFadeStep)) {
            rplPlay.savePause = 0;
            rplSaveStateSet(0);
        }
        return;
    }
}

// Step 2.
void playFrame()
{
    // Any state but 0 suspends the kind's handlers, so the clip stands still during a save.
    if (rplSaveStateGet() != 0) {
        savePause();
        return;
    }
    const RplKindHandlers *h = rplKindHandlers(kind());
    if (h->preFrame)
        h->preFrame();
    if (normalPlay())
        mtReqReplayCaptionBlink();
    if (matchSetup.trailSwitch == 1)
        trailHoldSet(0);
    // frame and end are called without a null test, unlike begin, start and preFrame, so every
    // kind's table must fill both.
    if (!h->frame())
        rplApplyFrame(ring());
}

// Step 3.
void end()
{
    // Read before the kind's end handler, which can store the kind of a following replay.
    uint8_t k = kind();
    // After kinds 5 and 8 the camera variant and frame interval stay as they are, because another
    // replay of the same goal can follow. The last one restores them.
    if (k != RPL_KIND_GOAL_FIRST_PASS && k != RPL_KIND_GOAL_CAMERA) {
        if (matchSetup.trailSwitch == 1)
            trailClear();
        camState.variant = rplPlay.savedVariant;
        gfxSetFrameIntervalRequest(rplPlay.savedInterval);
    }
    mtPrePlay.sceneObjectsShow(1);
    objEnableAnimation(1);
    mtReqPlayerCaption(0);
    mtReqInfoPage(0);
    mtReqReplayCaption(0);
    mtReqInfoPanel(0);
    mtReqInfoPanelClose();
    // Cleared before the kind's end handler, which sets it again to chain another replay. The
    // tests further down rely on this order.
    rplCursor.continuing = 0;
    int32_t keep = rplKindHandlers(k)->end();
    // Read after the end handler, so the HUD comes back according to the phase it left. A phase
    // still at the replay keeps it hidden.
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (gameSettings.matchType != kLoadedReplayMode && phase != MT_PHASE_REPLAY && phase != MT_PHASE_PERIOD_END &&
        gameSettings.matchOption != kOptionAttract)
        mtReqHudVisible(1);
    if (keep) {
        matchState.replayFrame = rplPlay.savedIndex;
        rplDeltaEncode(1);
        // An instant replay hands back to play, which records on.
        if (!rplCursor.continuing)
            matchState.stoppageHold = 1;
    } else {
        rplClearBuffer();
    }
    rplCursor.posed = 0;
    // Nobody keeps a pose between two recorded frames past the replay: the
    // play that follows reads the bodies.
    motPosePairClearAll();
    motBoneCheck = 0;
    // The replay has ended: its kind byte, which the commentary reads as a
    // replay showing, goes back to 0 (a chained goal replay keeps its next kind).
    if (!rplCursor.continuing) {
        rplKindSet(0);
        sndReplayEndedSet(1);
    }
}

}  // namespace

void rplStepSet(uint8_t s) { mtPhaseSet(MT_LEVEL_STEP, s); }
// At 60 frames a second this is 240. The count is a byte, so a frame rate above 63 would not fit.
void rplIdleReload() { rplPlay.idle = uint8_t(kIdleSeconds * gameSettings.frameRate); }
// Compares whole frame indices; the eighths between two frames play no part.
int32_t rplAtClipEnd() { return matchState.replayFrame == rplCursor.clipEnd; }
int32_t rplAtClipStart() { return matchState.replayFrame == rplCursor.clipStart; }

// Call it every frame until it returns 1. It only sets the end step, so end itself runs on the
// next call of rplPhaseHandler.
int32_t rplFadeOutEnd()
{
    rplPlay.fadeLatch = 1;
    if (!mtFadeStep(1, kFadeStep))
        return 0;
    rplStepSet(RPL_STEP_END);
    return 1;
}

uint32_t rplPressed() { return mtPadPressedWord(matchPadInput[rplCursor.viewerPort % MT_PAD_PORTS]); }
uint32_t rplHeld() { return matchPadInput[rplCursor.viewerPort % MT_PAD_PORTS].held; }

void rplPhaseHandler()
{
    if (gameSettings.matchHold)
        return;
    switch (step()) {
    case RPL_STEP_WAIT: waitForPack(); break;
    case RPL_STEP_PLAY: playFrame(); break;
    case RPL_STEP_END: end(); break;
    // Step 0 and any unknown step value begin the replay.
    default: begin(); break;
    }
}

uint16_t rplClipSpecialPack()
{
    const ReplayRing *r = ring();
    uint16_t i = rplCursor.clipStart;
    // Goes through the clip with its end frame included, for at most one round of the ring. The
    // first actor found with a motion from 1482 to 1505 decides, and the pack of that frame stands
    // for the whole clip.
    for (int32_t n = 0; n < RPL_FRAMES; n++, i = rplNext(i)) {
        const ReplayFrame &f = r->frame[i];
        if (rplFrameRecorded(f))
            for (const ReplayActorRecord &a : f.actor) {
                uint16_t id = uint16_t(a.motionWord & RPL_M_ID);
                if (a.pos[0] != RPL_EMPTY_TAG && id >= kSpecialFirst && id <= kSpecialLast)
                    return f.specialPack;
            }
        if (i == rplCursor.clipEnd)
            break;
    }
    return kNoPack;
}

uint16_t rplClipStyleSet() { return ring()->frame[rplCursor.clipStart % RPL_FRAMES].styleSet; }

void rplRestoreAtEnd()
{
    rplSeekFrame(rplCursor.clipEnd);
    rplApplyFrame(ring());
    rplCursor.posed = 0;
    // The ball is written after rplApplyFrame, which poses it too and would overwrite these
    // values.
    const ReplayCarry &c = rplCarry;
    BallObject &b = ballObject;
    b.speed = c.ballSpeed;
    b.direction = c.ballDirection;
    b.prevDirection = c.ballPrevDirection;
    b.state = c.ballStateByte;
    b.posX = float(c.ballValues[0]);
    b.posY = float(c.ballValues[1]);
    b.posZ = float(c.ballValues[2]);
    b.vertSpeed = float(c.ballValues[3]);
}

void rplServicesInstall()
{
    // Works on a copy of the installed service, so the entries not set here keep their values.
    MtCameraService cam = mtCam;
    cam.replayPhase = rplPhaseHandler;
    cam.replayPresenceSync = rplSyncActorPresence;
    mtCameraServiceSet(&cam);
}

int32_t padSkipRequested() { return mtPadSkipRequested(); }
