// The stretcher scene after a foul (phase 16): the match fades out, every
// actor but the fouled player is hidden, four bearers and the stretcher are
// brought in around him, the scene plays for five seconds (a button cuts it
// short), and the foul's restart resumes or its replay follows.
#include "prg/match/ball/ball.h"
#include "prg/match/core/actors.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/people.h"
#include "prg/match/core/records.h"
#include "prg/match/record/replay_kind.h"
#include "prg/scenes/foul_local.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/motion.h"

#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"

enum : uint32_t { SKIP_BUTTONS = 0x10000 | 0x40000 };
enum : uint8_t { BEARERS = 4 };

static int32_t fps() { return gameSettings.frameRate; }
static void next(uint8_t s) { mtPhaseSet(MT_LEVEL_STEP, s); }

// The loader's next state after asking for a set: 5 waits for it; without
// a motion catalogue to load from (the headless runner's idle mode) the
// scene goes on with the motions there are.
static uint8_t bankLoad(int32_t set)
{
    motSetBankFile(5, motGetMotionSetFile(set));
    return motLoadBank(5) ? 5 : 6;
}

// ---------------------------------------------------------------------------
// The loader beside the steps.

// Every actor in a generic scene motion goes back to motion 0, and the
// set-piece bank is freed for the scene's sets.
static void sceneMotionsRelease()
{
    for (PlayerObject &p : motPlayers)
        if (p.motion->motionId > 1433)
            motStart(p.motion.get(), MOT_ID_REST, 0.0f);
    motFreeBank(4);
    // The bank holds no set-piece pack now: a restored snapshot and the
    // replay must not take the freed one for loaded.
    matchState.takerMotionSet = 255;
}

static void phsStretcherLoader()
{
    PhsFoulWork &w = phsFoulWork();
    switch (w.stretcherLoad) {
    case 0:
        sceneMotionsRelease();
    {
        // The bearers' look variant, drawn on the match channel.
        int32_t v = mtRandom(4);
        for (int32_t i = 0; i < BEARERS; i++)
            phsExtraActorCreate(i);
        mtMdl.bearersSetup(v, phsRecords.scene.modelParam);
        // The scene's course counts the prop as there: what the drawing
        // could not load (a headless match, a damaged file) is not shown,
        // but the match goes the same way in both.
        w.propLoaded = 1;
        w.stretcherLoad = 1;
        break;
    }
    case 1:
        // The bearers' models are built once their kit has come.
        if (mtMdl.bearersBuild())
            w.stretcherLoad = 2;
        break;
    case 2:
        // The stretcher's set, then its motion pack.
        if (mtMdl.stretcherPropLoad(0))
            w.stretcherLoad = 3;
        break;
    case 3:
        if (mtMdl.stretcherPropLoad(1))
            w.stretcherLoad = bankLoad(37);
        break;
    case 4: {
        int32_t set = phsFoulMotionSet();
        if (set == 40 || set == 42 || set == 43) {
            w.stretcherLoad = 6;
            break;
        }
        w.stretcherLoad = bankLoad(43);
        break;
    }
    case 5:
        if (motIsBankLoaded(5))
            w.stretcherLoad = 6;
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// The scene.

static void phsStretcherPlace()
{
    PlayerObject *v = phsFoulVictim();
    float x = v->posX, y = v->posY, z = v->posZ;
    struct Bearer {
        float dx, dz;
        uint16_t motion;
    };
    static const Bearer kBearers[BEARERS] = {
        {0.0f, 0.0f, 1436}, {450.4f, -8.8f, 1437}, {396.0f, -629.1f, 1435}, {-10.8f, -551.4f, 1434}};
    for (int32_t i = 0; i < BEARERS; i++) {
        PhsExtraActor *b = phsExtraActorGet(i);
        if (!b)
            continue;
        b->posX = x + kBearers[i].dx;
        b->posY = y;
        b->posZ = z + kBearers[i].dz;
        b->heading = 0xc000;
        b->moveDir = 0xc000;
        phsExtraActorSetMotion(b, kBearers[i].motion, 0.0f);
    }
    mtMdl.bearersPose();
    v->motion->live = 1;
    v->motion->shown = 1;
    v->motion->mirror = 0;
    v->facing = 0xc000;
    v->heading = 0xc000;
    v->actState = ACT_ST_INJURED;
    v->actSub = 6;
    bool leaves = phsFoulWork().stretcherCarry != 0;
    v->posX = x + (leaves ? 219.1f : 0.0f);
    v->posZ = z - (leaves ? 316.5f : 191.0f);
    motStart(v->motion.get(), leaves ? 1439 : 1438, 0.0f);
    mtMdl.stretcherPropAttach();
}

// The stretcher stays with bearer 0, its own motion on his clock.
static void stretcherPropFollow()
{
    if (phsFoulWork().propLoaded)
        mtMdl.stretcherPropFollow();
}

static void bearersStep()
{
    for (int32_t i = 0; i < BEARERS; i++)
        if (PhsExtraActor *b = phsExtraActorGet(i); b && b->active)
            phsExtraActorStep(b);
    mtMdl.bearersPose();
}

static void phsStretcherBegin()
{
    PhsFoulWork &w = phsFoulWork();
    MtFoulScene &f = mtPeople.foul;
    phsRecords.scene.stepFrames = 0;
    phsRecords.scene.sceneSkipped = 0;
    w.propLoaded = 0;
    // The foul phase's decisions: whether he must be carried (and leaves),
    // and whether the foul's restart follows at once (or its replay).
    int32_t carry = mtFoulInjuryMark();
    w.stretcherCarry = carry ? 1 : 0;
    bool toFreeKick = f.sceneKind == 1 || (f.outcome != MT_FOUL_SCENE_NONE && f.sceneKind == 2);
    w.restartFollows = toFreeKick ? 1 : 0;
    w.stretcherLoad = carry ? 0 : 4;
    next(1);
}

static void phsStretcherIsolate()
{
    if (!mtFadeStep(1, 32))
        return;
    PlayerObject *v = phsFoulVictim();
    for (int32_t id = 0; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (p == v)
            continue;
        phsRecords.work[id].actionTag = 0;
        p->keeper.sceneLoopCount = 0;
        if (p->motion->motionId >= 1434) {
            motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
            p->motion->changeMark = 0;
        }
        p->motion->live = 0;
        p->motion->shown = 0;
    }
    v->motion->live = 1;
    v->motion->shown = 1;
    next(2);
}

static void phsStretcherStage()
{
    if (phsFoulWork().stretcherLoad != 6)
        return;
    // Both machines of a network game draw the stretcher scene alike.
    if (mtNet.isActive())
        mtRandomSeedSet(mtNet.sharedSeed());
    PlayerObject *v = phsFoulVictim();
    mtMdl.lodLockSet(v->id, 1);
    mtReqHudVisible(0);
    mtReqProfileFoul(v);
    mtCameraModeRequest(MT_CAM_MODE_AFTER_FOUL);
    mtMdl.ballVisibleSet(0);
    if (phsFoulWork().propLoaded) {
        if (v->posX > 12457.0f)
            v->posX = 12457.0f;
        if (v->posX < -12457.0f)
            v->posX = -12457.0f;
        phsStretcherPlace();
    }
    next(3);
}

static void phsStretcherPlay()
{
    mtMatchUpdate();
    int32_t len = 5 * fps();
    if (phsRecords.scene.stepFrames < len)
        mtFadeStep(0, 32);
    bearersStep();
    stretcherPropFollow();
    // A running match-camera shot is not cut: the count and the skip wait.
    if (mtCam.matchBusyFlags() != 0)
        return;
    phsSkipMaskScorer();
    if (!mtNet.isActive() && (phsSkipPressed() & SKIP_BUTTONS)) {
        phsRecords.scene.stepFrames = len + 1;
        phsRecords.scene.sceneSkipped = 1;
    }
    phsRecords.scene.stepFrames += 1;
    if (phsRecords.scene.stepFrames > len) {
        next(4);
        return;
    }
    if (phsRecords.scene.stepFrames >= 3 && !phsFoulWork().stretcherCarry)
        mtReqProfileDetailB();
}

static void phsStretcherFadeOut()
{
    mtMatchUpdate();
    ballUpdate();
    stretcherPropFollow();
    bearersStep();
    if (mtFadeStep(1, 32))
        next(5);
}

static void phsStretcherFree()
{
    if (phsFoulWork().propLoaded) {
        mtMdl.stretcherPropFree();
        mtMdl.bearersFree();
    }
    for (int32_t i = 0; i < BEARERS; i++)
        phsExtraActorDisable(i);
    // (The stretcher's set and the bearers are not loaded into a heap area
    // of their own, so no area is destroyed here.)
}

static void phsStretcherEnd()
{
    PlayerObject *v = phsFoulVictim();
    mtMdl.expressionsReset();
    mtMdl.lodLockSet(v->id, 0);
    phsSeparationRestore();
    for (int32_t id = 0; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (p != v || p->motion->motionId >= 1434) {
            motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
            p->motion->changeMark = 0;
        }
        mtMdl.lodLockSet(id, 0);
        if (id == 0)
            continue;
        const MatchPlayerRecord *r = mtPlayerRecordOf(p);
        bool on = r && r->onPitch;
        if (on)
            motStart(p->motion.get(), MOT_ID_INJURED_LYING, 0.0f);
        else
            on = r && r->injured;
        p->motion->live = on ? 1 : 0;
        p->motion->shown = on ? 1 : 0;
    }
    mtCam.setProjectionDistance(1430.0f);
    mtReqProfilePanelHide();
    mtMdl.ballVisibleSet(1);
    phsStretcherFree();
    // The injury takes effect: a serious one takes him off the match.
    if (matchState.injuryPending) {
        uint8_t team = matchState.injuredTeam & 1;
        for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
            if (motPlayers[id].team == team && motPlayers[id].squadSlot == matchState.injuredSlot)
                mtInjuryApply(&motPlayers[id]);
        matchState.injuryPending = 0;
    }
    if (phsFoulWork().restartFollows) {
        mtPhaseSet(MT_LEVEL_PHASE, mtFoulInOwnArea() ? uint8_t(MT_PHASE_PENALTY) : uint8_t(MT_PHASE_FREE_KICK));
        phsInjuredSidelineStart();
        // A player carried off may leave his side short of players: the
        // replay's presence sync then ends the match.
        mtCam.replayPresenceSync();
        return;
    }
    phsFoulOffender()->motion->live = 1;
    phsFoulOffender()->motion->shown = 1;
    v->motion->live = 1;
    v->motion->shown = 1;
    rplKindSet(4);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_REPLAY);
}

void phsPhase16()
{
    switch (mtPhaseGet(MT_LEVEL_STEP)) {
    case 0: phsStretcherBegin(); break;
    case 1: phsStretcherIsolate(); break;
    case 2: phsStretcherStage(); break;
    case 3: phsStretcherPlay(); break;
    case 4: phsStretcherFadeOut(); break;
    case 5: phsStretcherEnd(); break;
    default: break;
    }
    phsStretcherLoader();
    // No frame of this scene enters the replay ring.
    matchState.stoppageHold = 0;
}
