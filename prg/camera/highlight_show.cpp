// Phase 14: the highlights of the match after a period.  Every stored clip
// is copied into the replay ring and replayed once or several times, each
// viewing with a camera shot chosen by the kind of event, between fades;
// after the first half a flight over the stadium comes first.  Outside
// network play the presentation loops until a controller skips.
#include "prg/match/record/highlight.h"
#include "prg/camera/highlight_show.h"
#include "prg/camera/highlight_show_local.h"

#include <cmath>

#include "core/random.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/present/look_at.h"
#include "prg/match/core/match.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/people.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart.h"
#include "prg/match/present/sound.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_gfx.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/match/present/trail.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue.h"

static uint8_t step() { return mtPhaseGet(MT_LEVEL_STEP); }
static void    stepSet(uint8_t s) { mtPhaseSet(MT_LEVEL_STEP, s); }
static void overlaySet(float opacity) { mtGfx.screenOverlay(opacity); }

// ---------------------------------------------------------------------------
// Variant counters: the same clip is shown with other shots on later showings.

static const uint8_t kVariantModuli[9] = {14, 12, 2, 3, 3, 3, 2, 2, 3};

static void variantsSeed()
{
    HighlightShow &s = hs();
    for (int i = 0; i < 9; i++)
        s.variant[i] = uint8_t(s.variantBase % kVariantModuli[i]);
}

static void variantBaseAdvance() { hs().variantBase = uint16_t((hs().variantBase + 1) % 10000); }

// The program's first presentation draws its base; every later one, in this
// match or a later one, takes the base after the last one's, so a clip seen
// again is shot differently.
static void variantBaseNext()
{
    HighlightShow &s = hs();
    if (s.baseTaken) {
        variantBaseAdvance();
        return;
    }
    s.variantBase = uint16_t(sysRandomBelow(100));
    s.baseTaken = 1;
}

uint8_t mtHighlightVariantNext(int32_t i)
{
    uint8_t v = hs().variant[i];
    hs().variant[i] = uint8_t((v + 1) % kVariantModuli[i]);
    return v;
}

// ---------------------------------------------------------------------------
// The replay window of a clip.

// The first frame among 10-70 where the ball state moves from inside
// {1, 2, 3, 8} (the ball on its own) to outside it, after the ball has been
// outside it earlier in the clip: the touch that follows an earlier one.
static bool ballFree(int32_t i)
{
    uint8_t st = ringFrame(i).ballState;
    return st == 1 || st == 2 || st == 3 || st == 8;
}

static uint16_t touchFrame(int32_t last)
{
    if (last + 1 < 80)
        return WIN_NONE;
    bool outside = false;
    for (int32_t i = 0; i <= 70; i++) {
        if (i >= 10 && outside && ballFree(i - 1) && !ballFree(i))
            return uint16_t(i);
        outside = outside || !ballFree(i);
    }
    return WIN_NONE;
}

static uint8_t nearestToBall(const ReplayFrame &f)
{
    uint8_t best = 1;
    int64_t bestD = -1;
    for (uint8_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        int64_t dx = f.actor[id].pos[0] - f.ball[0], dz = f.actor[id].pos[2] - f.ball[2];
        int64_t d = dx * dx + dz * dz;
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = id;
        }
    }
    return best;
}

void mtHighlightWindowCompute()
{
    ReplayWindow &w = window();
    const HighlightInfo &in = info();
    w.start = w.endSide = w.touch = WIN_NONE;
    w.featured = in.featuredId;
    int32_t last = clipLastFrame();
    w.positiveSide = last >= 0 && ringFrame(last).ball[0] > 0 ? 1 : 0;
    if (last < 0)
        return;
    uint8_t k = in.highlightKind;
    if (k >= 9 && k <= 12)
        return;
    if (k == 18 || k == 19) {
        w.featured = nearestToBall(ringFrame(last));
        return;
    }
    w.touch = touchFrame(last);
    if (k == 20) {
        w.endSide = WIN_NONE;
        for (int32_t i = last; i >= 0; i--)
            if (ringFrame(i).ballState == 4) {
                w.endSide = uint16_t(i);
                break;
            }
        if (w.endSide != WIN_NONE && w.endSide >= 20 && w.endSide <= 299)
            w.start = uint16_t(w.endSide - 20);
        return;
    }
    int32_t i = last;
    while (i >= 0 && ringFrame(i).ballState != 4)
        i--;
    if (i >= 0) {
        while (i > 0 && ringFrame(i - 1).ballState == 4)
            i--;
        w.endSide = uint16_t(i);
        w.start = w.endSide >= 20 ? uint16_t(w.endSide - 20) : 0;
    }
}

// ---------------------------------------------------------------------------
// Steps.

static void passesSet(int32_t on)
{
    mtMdl.enable(on);
    mtPrePlay.sceneObjectsShow(on);
}

static void actorsPose()
{
    const ReplayFrame &f = ringFrame(replayFrame());
    for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        const ReplayActorRecord &a = f.actor[id];
        p->posX = float(a.pos[0]);
        p->posY = float(a.pos[1]);
        p->posZ = float(a.pos[2]);
        p->facing = a.heading;
        p->motion->shown = a.pos[0] != RPL_EMPTY_TAG && std::fabs(p->posX) <= 28672.0f ? 1 : 0;
    }
}

void mtHighlightActorsCull()
{
    for (int id = 0; id < MOT_ACTOR_COUNT; id++)
        if (std::fabs(motPlayers[id].posX) > 28672.0f)
            motPlayers[id].motion->shown = 0;
}

void mtHighlightPrepare()
{
    passesSet(0);
    hs().waitCounter = 0;
    uint16_t set = mtHighlightSpecialMotionSet(matchState.highlightIndex);
    if (set != 0xFFFF && set != matchState.takerMotionSet) {
        mtTakerMotionsLoad(motGetMotionSetFile(set));
        stepSet(3);
    } else {
        stepSet(4);
    }
}

// A presentation starts its clips afresh: the looping flag and the once-a-
// clip preload mark are cleared (a skip leaves the mark of the clip it cut
// short).  The variant base moves on and the third viewing's rotation goes
// on from the last presentation.
static void presentationSeed()
{
    variantBaseNext();
    variantsSeed();
    hs().looping = 0;
    hs().preloaded = 0;
}

void mtPhase14Start()
{
    gameSettings.restartPrompt = 0;
    if (!mtFadeStep(1, 16))
        return;
    matchState.savedPeriod = gameSettings.currentPeriod;
    matchState.savedEndsSwapped = gameSettings.endsSwapped;
    uint8_t setting = gameSettings.presentationSetting;
    if (setting == 4 || (setting == 5 && gameSettings.currentPeriod == 2) || !mtHighlightClipExists(0)) {
        stepSet(11);
        return;
    }
    ballObject.active = 0;
    for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
        motStart(motPlayers[id].motion.get(), MOT_ID_REST, 0.0f);
        mtMdl.lodLevelSet(id, 0);
        mtMdl.lodLockSet(id, 1);
        motPlayers[id].motion->shown = 0;
    }
    passesSet(0);
    matchState.highlightIndex = 0;
    hs().showFlag = 1;
    ballNetClothReset();
    matchState.stoppageHold = 0;
    gameSettings.endsSwapped = 0;
    gameSettings.currentPeriod = 0;
    mtLookAtEnable(1);
    mtLookSuppressAll(1);
    mtCameraModeRequest(MT_CAM_MODE_PRESENTATION);
    presentationSeed();
    mtReqHighlightStart();
    stepSet(1);
}

static void introDone()
{
    mtCameraModeRequest(MT_CAM_MODE_ATTRACT_DEMO);
    mtPrePlay.sceneObjectsShow(1);
    mtReqHighlightFlag(1);
    mtHighlightPrepare();
}

enum : uint32_t { FLIGHT_SHOT = 1u << 6 };   // the venue shots meant for the flight

// Starts the stadium flight on a venue shot whose flags hold bit 6; its
// fade-out starts `hold` frames before the end, and the camera flies on
// through it.  0 when the venue has no camera shots.
int32_t mtHighlightFlightStart(uint8_t hold)
{
    ScnShot shot;
    if (!objVenueShotPick(FLIGHT_SHOT, &shot))
        return 0;
    HighlightShow &s = hs();
    s.flightCounter = 0;
    s.flightHold = hold;
    s.flightRunning = 1;
    mtCam.setClipPlanes(50.0f, 16000.0f);
    s.flightDist[0] = shot.startDistance;
    s.flightDist[1] = shot.endDistance;
    for (int k = 0; k < 3; k++) {
        s.flightEye[0][k] = shot.startEye[k];
        s.flightEye[1][k] = shot.endEye[k];
        s.flightTarget[0][k] = shot.startTarget[k];
        s.flightTarget[1][k] = shot.endTarget[k];
    }
    return 1;
}

void mtPhase14IntroWait()
{
    if (!mtPrePlay.loadsIdle())
        return;
    if (matchState.savedPeriod == 0 && mtHighlightFlightStart(16)) {
        mtPrePlay.sceneObjectsShow(1);
        mtFadeStep(0, 16);
        stepSet(2);
        return;
    }
    introDone();
}

static float lerp(float a, float b, float t) { return a + t * (b - a); }

// The flight moves a frame at every call, fade-out included, and rests at
// its end.
static void flightAdvance(int32_t total)
{
    HighlightShow &s = hs();
    if (s.flightCounter < total)
        s.flightCounter += 1;
    float t = float(s.flightCounter) / float(total);
    mtCam.setProjectionDistance(lerp(s.flightDist[0], s.flightDist[1], t));
    mtCam.setEye(lerp(s.flightEye[0][0], s.flightEye[1][0], t), lerp(s.flightEye[0][1], s.flightEye[1][1], t),
                 lerp(s.flightEye[0][2], s.flightEye[1][2], t));
    mtCam.setTarget(lerp(s.flightTarget[0][0], s.flightTarget[1][0], t),
                    lerp(s.flightTarget[0][1], s.flightTarget[1][1], t),
                    lerp(s.flightTarget[0][2], s.flightTarget[1][2], t));
}

void mtPhase14IntroFlight()
{
    HighlightShow &s = hs();
    int32_t total = gameSettings.frameRateMode == 1 ? 100 : 120;
    flightAdvance(total);
    // flightRunning holds the flying part; once it is done or skipped the
    // fade-out runs to its end while the camera flies on.
    if (s.flightRunning) {
        bool done = s.flightCounter >= total - s.flightHold;
        if (!done && !mtPadSkipRequested()) {
            // The fade service moves a step a call: the fade-in that started
            // with the flight goes on while it flies.
            mtFadeStep(0, 16);
            return;
        }
        s.flightRunning = 0;
    }
    if (!mtFadeStep(1, 16))
        return;
    introDone();
}

// The players of clip `index`'s line-up who are not on the pitch for their
// side (at most 18 a side): their face and head files are loaded ahead.
void mtHighlightLineupPreload(int32_t index)
{
    if (!mtHighlightClipExists(index))
        return;
    const HighlightInfo &in = mtHighlights.info[index];
    for (int32_t team = 0; team < 2; team++) {
        int32_t count = 0;
        for (int32_t i = 0; i < 11 && count < 18; i++) {
            uint8_t slot = in.lineup[team * 11 + i];
            bool onPitch = false;
            for (int32_t id = 1; id < MOT_ACTOR_COUNT && !onPitch; id++)
                onPitch = motPlayers[id].team == team && motPlayers[id].squadSlot == slot;
            if (onPitch)
                continue;
            mtPreloadPlayerFiles(0, team, slot);
            count++;
        }
    }
}

void mtHighlightSetup()
{
    HighlightShow &s = hs();
    ballObject.active = 1;
    const HighlightInfo &in = info();
    const ReplayWindow &w = window();
    switch (matchState.highlightPass) {
    case 0:
        mtHighlightClipLoad(matchState.highlightIndex);
        s.lastFrame = uint16_t(clipLastFrame() < 0 ? 0 : clipLastFrame());
        s.replayPos = 0;
        matchState.replaySpeed = 4;
        if (!s.looping)
            mtHighlightWindowCompute();
        s.passesWanted = in.priority > 29 && window().start != WIN_NONE ? 1 : 0;
        break;
    case 1:
        s.replayPos = uint16_t(w.start * 8);
        matchState.replaySpeed = 2;
        if (in.recordType == 0 && in.highlightKind != 2 && w.featured < 23)
            s.passesWanted = 2;
        break;
    default:
        s.replayPos = uint16_t(w.endSide * 8);
        matchState.replaySpeed = 3;
        break;
    }
    actorsPose();
    mtHighlightActorsCull();
    mtHighlightShotChoose();
    if (s.shotId <= 16)
        mtHighlightTablePoint(s.shotId);
    mtHighlightShotCamera();
}

// The ball trail is cleared only when the fixture draws it.
static void trailClearIfOn()
{
    if (matchSetup.trailSwitch == 1)
        trailClear();
}

// The start button of a controller, or in network play the peer's word
// that its match has ended: both machines leave the highlights together.
static int32_t skipWanted()
{
    if (mtPadSkipAny())
        return 1;
    return mtNet.isActive() && (netMatch.sync.peerFlags & NET_STATUS_MATCH_ENDED) ? 1 : 0;
}

int32_t mtPhase14SkipTest()
{
    if (!skipWanted())
        return 0;
    overlaySet(0.0f);
    mtFadeStep(1, 255);
    trailClearIfOn();
    mtEffectCue(0);
    stepSet(11);
    return 1;
}

// The clip's end, or a start or decide press while the viewing plays on
// its own (not while it fades in or lifts its overlay).
int32_t mtHighlightClipDone()
{
    uint16_t f = replayFrame();
    if (f >= hs().lastFrame || !rplFrameRecorded(ringFrame(f + 1)))
        return 1;
    return step() == 8 && mtPadSkipRequested();
}

void mtHighlightPlayStep()
{
    HighlightShow &s = hs();
    if (mtPhase14SkipTest())
        return;
    if (mtHighlightClipDone()) {
        if (matchState.highlightPass < s.passesWanted) {
            s.overlayCounter = 0;
            overlaySet(1.0f);
            matchState.highlightPass += 1;
            stepSet(5);
            return;
        }
        passesSet(0);
        matchState.highlightIndex += 1;
        matchState.highlightPass = 0;
        s.preloaded = 0;
        bool more = matchState.highlightIndex != HL_SLOTS && mtHighlightClipExists(matchState.highlightIndex);
        stepSet(more ? 9 : 10);
        return;
    }
    s.replayPos = uint16_t(s.replayPos + 2 * matchState.replaySpeed);
    if (s.replayPos / 8 > s.lastFrame)
        s.replayPos = uint16_t(s.lastFrame * 8);
    actorsPose();
    mtHighlightActorsCull();
    mtHighlightShotCamera();
}

void mtPhase14Finish()
{
    mtReqHighlightFlag(0);
    mtReqHighlightEnd();
    mtPrePlay.sceneObjectsShow(1);
    mtLookAtEnable(1);
    matchState.highlightPass = 0;
    gameSettings.currentPeriod = matchState.savedPeriod;
    gameSettings.endsSwapped = matchState.savedEndsSwapped;
    ballObject.active = 0;
    for (int id = 0; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].motion->shown = 0;
    hs().showFlag = 0;
    if (mtNet.isActive())
        netMatch.sync.syncFlags &= uint8_t(~0x10);
    if (mtPeriodEnd.afterPeriodCode >= 4) {
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
        stepSet(2);
    } else {
        gameSettings.matchEnded = 1;
    }
}

static void waitCount()
{
    if (hs().waitCounter < 40)
        hs().waitCounter += 1;
    else
        mtHudTaskSet(1);
}

// The first viewing of a clip fades in; a further one lifts the overlay
// that covered the cut over 30 frames, slowly at first; either moves on to
// plain playing once done.  Once per clip the players of the next clip are
// preloaded.  The replay plays (and the skip is looked for) from the first
// frame of the fade on.
static void clipShow()
{
    HighlightShow &s = hs();
    if (matchState.highlightPass == 0) {
        if (mtFadeStep(0, 16))
            stepSet(8);
    } else {
        s.overlayCounter += 1;
        float n = float(s.overlayCounter) / 30.0f;
        if (s.overlayCounter < 30) {
            overlaySet(1.0f - n * n);
        } else {
            overlaySet(0.0f);
            stepSet(8);
        }
    }
    if (!s.preloaded) {
        s.preloaded = 1;
        int32_t next = matchState.highlightIndex + 1;
        if (next == HL_SLOTS || !mtHighlightClipExists(next))
            next = 0;
        mtHighlightLineupPreload(next);
    }
    mtHighlightPlayStep();
    mtEndSequencePoll();
}

void mtPhase14()
{
    if (gameSettings.tickRan != 0 || gameSettings.matchType == 5 ||
        (gameSettings.matchOption != 0 && gameSettings.matchOption != 2))
        return;
    switch (step()) {
    case 0: mtPhase14Start(); break;
    case 1:
        mtPhase14IntroWait();
        if (step() == 2)
            mtHighlightLineupPreload(0);
        break;
    case 2: mtPhase14IntroFlight(); break;
    case 3:
        waitCount();
        if (!mtTakerMotionsLoaded())
            break;
        stepSet(4);
        [[fallthrough]];
    case 4:
        matchState.highlightPass = 0;
        stepSet(5);
        [[fallthrough]];
    case 5:
        mtHighlightSetup();
        stepSet(matchState.highlightPass == 0 ? 6 : 7);
        break;
    case 6:
        waitCount();
        // The poll answers 1 while the squad's models still load.
        if (mtSquadModelsPoll())
            break;
        mtHudTaskSet(0);
        passesSet(1);
        mtEndSequenceStart();
        stepSet(7);
        clipShow();
        break;
    case 7: clipShow(); break;
    case 8:
        mtHighlightPlayStep();
        mtEndSequencePoll();
        break;
    case 9:
        if (mtFadeStep(1, 16))
            mtHighlightPrepare();
        break;
    case 10:
        if (!mtFadeStep(1, 16))
            break;
        if (!mtNet.isActive()) {
            hs().looping = 1;
            variantBaseAdvance();
            variantsSeed();
            matchState.highlightIndex = 0;
            mtHighlightPrepare();
        } else {
            passesSet(1);
            ballNetFreezeSet(0);
            trailClearIfOn();
            stepSet(11);
        }
        break;
    case 11:
        stepSet(12);
        mtEndSequenceStop();
        mtCancelModelLoads(0);
        break;
    default: mtPhase14Finish(); break;
    }
}
