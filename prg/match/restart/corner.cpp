// Phase 4, the corner kick: the players walk to their places behind the
// faded screen while the taker walks to the flag, the corner-taker scene may
// be played, the taker stands at the ball in his dead-ball state 47 and the
// shared restart-play step runs until he plays the ball.
#include "prg/match/restart/restart_phases.h"

#include <cmath>

#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/people.h"
#include "prg/match/ball/points.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/restart_phases_local.h"
#include "prg/match/core/preplay.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/restart/setpiece_local.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_sound.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

enum : uint8_t {
    SUB_AT_BALL = 25,
};

static uint8_t step() { return mtPhaseGet(MT_LEVEL_STEP); }
static void setStep(uint8_t s) { mtPhaseSet(MT_LEVEL_STEP, s); }

// ---------------------------------------------------------------------------
// Shared with the goal kick and the penalty (restart_phases_local.h).

PlayerObject *rpActor(uint8_t id) { return &motPlayers[id >= 1 && id < MOT_ACTOR_COUNT ? id : 1]; }
PlayerObject *rpTaker() { return rpActor(matchState.kickerId); }

void rpSideDefendingSet(const PlayerObject *t)
{
    int team = t->team & 1;
    matchState.sideDefending[team] = 0;
    matchState.sideDefending[team ^ 1] = 1;
    matchState.sideDefendingSaved[0] = matchState.sideDefending[0];
    matchState.sideDefendingSaved[1] = matchState.sideDefending[1];
}

void rpSideDefendingRestore()
{
    matchState.sideDefending[0] = matchState.sideDefendingSaved[0];
    matchState.sideDefending[1] = matchState.sideDefendingSaved[1];
}

int32_t rpFade(int32_t direction) { return mtFadeStep(direction, 256 / 16); }

// The replay of a near miss: the ball left at kind 11 or 13 or (the goal
// kick) 4, 9, 10 or 13 low and close to the goal.
bool rpNearMissSpot() { return matchState.stoppageY > -1136.0f && matchState.stoppageZ < 2856.0f &&
                               matchState.stoppageZ > -2856.0f; }

bool rpReplayAllowed() { return gameSettings.matchType != 5 || mtTrainingKindIs4(); }

// The restart delay: restartDelay and stoppageFrames count down; 1 once
// both ran out (the screen may then fade).
bool rpDelayDone()
{
    if (matchState.restartDelay > 0)
        matchState.restartDelay -= 1;
    if (matchState.stoppageFrames > 0)
        matchState.stoppageFrames -= 1;
    if (matchState.restartDelay != 0)
        return false;
    matchState.stoppageHold = 0;
    return matchState.stoppageFrames == 0;
}

// One frame of the injury check: 1 when the phase goes on, 0 when it waits
// or the injury stop has been entered.
bool rpInjuryStep()
{
    mtRestartFrame();
    if (!mtInjuryStoppageCheck())
        return true;
    if (rpFade(1))
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_INJURY);
    return false;
}

// The set-up's notice of an injury waiting to be announced: a serious
// injury (class 2, more than 20 days) or a player already marked injured
// raises the gauge, 1 when marked, else 2; the injury record's grade is
// not its class.
void rpInjuryNotice()
{
    if (!matchState.injuryPending)
        return;
    uint8_t inj = matchState.injuredSlot;
    const MatchPlayerRecord *rec =
        inj < MT_SQUAD_SLOTS ? &mtPlayerRecords[matchState.injuredTeam & 1][inj] : nullptr;
    if (rec && (mtInjuryClass(rec) == 2 || rec->injured))
        mtReqChargeGauge(rec->injured ? 1 : 2);
}

// Runs the step's handler; a step beyond the table starts the phase again
// at step 0 in the same frame.
void rpStepDispatch(const MtPhaseFn *steps, int32_t count)
{
    uint8_t s = mtPhaseGet(MT_LEVEL_STEP);
    if (s >= count) {
        mtPhaseSet(MT_LEVEL_STEP, 0);
        s = 0;
    }
    steps[s]();
}

// The end of the restart delay (after the step's restart frame): the
// prompt goes, the screen fades out (the goal kick then resets every
// actor's expression), the highlight is noted, a training drill may take
// over with its ball placement, and the near miss's replay comes first;
// then the step `next`.
void rpDelayTail(uint8_t next, bool expressionsReset)
{
    if (!rpDelayDone())
        return;
    gameSettings.restartPrompt = 0;
    if (!mtTrainingKindIs2() && !rpFade(1))
        return;
    if (expressionsReset)
        mtMdl.expressionsReset();
    if (gameSettings.matchType != 5)
        mtHighlightTrigger(1);
    if (mtTrainingKindIs0() && matchHandlers.trainingPlaceEnter && matchHandlers.trainingPlaceEnter())
        return;
    if (matchState.replayPending) {
        matchState.replayPending = 0;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_REPLAY);
        return;
    }
    mtPhaseSet(MT_LEVEL_STEP, next);
}

// The substitution check: step `none` when nothing waits, `done` once the
// changes are applied.
void rpSubsStep(uint8_t none, uint8_t done)
{
    switch (mtRestartSubsStep()) {
    case MT_RESTART_SUBS_NONE: mtPhaseSet(MT_LEVEL_STEP, none); break;
    case MT_RESTART_SUBS_DONE: mtPhaseSet(MT_LEVEL_STEP, done); break;
    default: break;
    }
}

// The taker preparation's restart frame; true while it must wait for an
// actor's special motion (not once the restart is under way).
bool rpTakerPrepWaits()
{
    mtRestartFrame();
    return mtRestartState.restartTaken == 0 && mtSpecialMotionActive(nullptr);
}

// The return from a substitution scene shared by the corner and the goal
// kick: once the screen is dark and the player models are rebuilt the
// model passes run again and the players who came on are placed.  False
// while the fade or the rebuild runs.
bool rpAfterCut()
{
    if (!rpFade(1))
        return false;
    if (mtSquadModelsPoll())
        return false;
    mtModelSwapQueueReset();
    mtMdl.enable(1);
    return true;
}

void rpAfterCutPlace()
{
    mtPlaceNewSubstitutes();
    mtRestartPlacedSetAll(2);
    mtRestartWaitReset();
    mtRestartFramesPerStepSet(255);
}

// The taker's motion set in bank 4, loaded when another one is needed.
void rpTakerMotionsNeed(const PlayerObject *t)
{
    uint32_t file = mtRestartTakerMotionSet(t);
    if (file)
        mtTakerMotionsLoad(file);
}

// The walk to the ball (corner and goal kick): 1000 restart frames at once
// for a taker already in his dead-ball state, the forced end after 30
// seconds, else framesPerStep restart frames; ready() tells when the taker
// stands at the ball.  Returns 1 when the phase is to go on (the caller
// then decides), 0 while waiting.
int32_t rpApproach(uint8_t takerState, bool (*ready)(), uint8_t thisStep)
{
    bool loaded = mtTakerMotionsLoaded() != 0;
    mtPadInputClear();
    const PlayerObject *t = rpTaker();
    if (t->actState == takerState) {
        if (!loaded)
            return 0;
        mtRestartSkipWalk();
        return 2;
    }
    if (loaded && mtRestartWaitOver())
        return 1;
    for (uint32_t i = 0;;) {
        if (i > 0)
            gameSettings.matchFrame += 1;
        mtRestartFrame();
        bool atBall = ready();
        if (atBall)
            mtRestartFramesPerStepSet(1);
        mtRestartWaitCount();
        if (atBall && loaded)
            return 1;
        i++;
        if (i >= mtRestartFramesPerStep() || step() != thisStep)
            return 0;
    }
}

// Every player whose record is on the pitch and uninjured, with the injured
// players' lying scene kept on a visible actor.
bool rpOnPitch(PlayerObject *p)
{
    int32_t moved = 0;
    return mtInjuredSceneTransfer(p, &moved) != 0;
}

// A player who does not take part in a training drill goes to the bench line.
void rpBenchIfOut(PlayerObject *p, uint8_t takerId)
{
    if (!mtTrainingKindIs0() || mtPlayerTakesPart(p) || p->id == takerId)
        return;
    p->posX = mtBenchLineX(p);
    p->posZ = mtBenchLineZ(p);
    p->facing = 0x4000;
    if (mtBenchFlag())
        motStart(p->motion.get(), MOT_ID_BENCH_IDLE, 0.0f);
    p->actState = ACT_ST_OFF_PITCH;
    p->actSub = 0;
}

void rpBallAngleRefreshAll()
{
    for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        p->ballAngle = uint16_t(mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ));
    }
}

void rpTakerChoose()
{
    int32_t id = mtFlow.restartTakerChoose(rpTaker());
    if (id >= 1 && id < MOT_ACTOR_COUNT)
        matchState.kickerId = matchState.lastHandler = uint8_t(id);
}

// ---------------------------------------------------------------------------
// Steps.

// The corner taker stored at the taker preparation (restored at the scene
// set-up when kickerId changed meanwhile): the kicker byte of the restart.
static uint8_t &chosenTaker() { return mtRestartState.spare; }

// The corner drills of variants 3 and 4 restart from the corner flag on
// one side of the goal at +x, the ball at its height.
void mtDrillCornerSpot()
{
    bool right = mtTrainingKind0Variant3() != 0;
    if (!right && !mtTrainingKind0Variant4())
        return;
    matchState.stoppageX = 13465.0f;
    matchState.stoppageY = ballObject.posY;
    matchState.stoppageZ = right ? -8757.0f : 8757.0f;
}

static void setUp()
{
    if (mtTrainingKindIs0())
        mtDrillCornerSpot();
    mtDrillResetCheck();
    mtSetPiecePromptSet(0);
    matchState.goalMouthLatch = 0;
    matchState.pendingRestart = 2;
    mtRestartBegin();
    rpSideDefendingSet(rpTaker());
    matchState.replayPending = 0;
    matchState.nearMiss = 0;
    if (rpReplayAllowed()) {
        const BallObject &b = ballObject;
        if (b.lastOutKind == 11 || b.lastOutKind == 13) {
            for (int i = 0; i < 3; i++)
                if (b.contactKindHistory[i] == 4)
                    matchState.replayPending = 1;
        }
        if (matchState.replayPending) {
            if (rpNearMissSpot()) {
                rplKindSet(3);
                matchState.nearMiss = 1;
            } else {
                matchState.replayPending = 0;
            }
        }
    }
    if (!mtTrainingFixedTaker())
        rpTakerChoose();
    mtTeamAi.restartPlaceAll();
    aiSetBehaviourAll(1);
    mtTeamAi.setPieceRolesAssign(1, 1);
    mtRestartFrame();
    mtSnd.seqOp(2);
    setStep(1);
}

static void delayStep()
{
    if (gameSettings.matchFrame % 5 == 0) {
        uint8_t before = matchState.kickerId;
        rpTakerChoose();
        if (matchState.kickerId != before)
            mtTeamAi.restartPlaceAll();
    }
    mtRestartFrame();
    rpDelayTail(2, false);
}

static void takerStep()
{
    if (rpTakerPrepWaits())
        return;
    PlayerObject *t = rpTaker();
    mtFreeKickStyleChoose(t);
    chosenTaker() = t->id;
    rpTakerMotionsNeed(t);
    matchState.contactCorrection = 0;
    setStep(5);
}

static bool takerAtBall()
{
    const PlayerObject *t = rpTaker();
    return t->actState == ACT_ST_SCENE_WALK && t->actSub == SUB_AT_BALL &&
           mtRestartWaitGet() > uint32_t(gameSettings.frameRate) * 3;
}

static void sceneDecision()
{
    if (mtCornerSceneChance(rpTaker()))
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER_SCENE);
    else
        setStep(8);
}

static void approachStep()
{
    if (mtTrainingKind0Variant3() || mtTrainingKind0Variant4()) {
        mtPadInputClear();
        if (mtTakerMotionsLoaded())
            setStep(8);
        return;
    }
    switch (rpApproach(ACT_ST_CORNER_TAKER, takerAtBall, 5)) {
    case 2: setStep(8); return;
    case 1: sceneDecision(); return;
    default: return;
    }
}

static void afterCutStep()
{
    if (!rpAfterCut())
        return;
    rpTakerChoose();
    mtTeamAi.restartPlaceAll();
    rpAfterCutPlace();
    setStep(4);
}

// The aim of a corner: the point 11417 in front of the attacked goal.
static int32_t cornerAim(const PlayerObject *t)
{
    return mtAngleTo(ballObject.posX, ballObject.posZ, t->side ? -11417.0f : 11417.0f, 0.0f);
}

static void playersToPlaces(uint8_t tid)
{
    bool drill = mtTrainingKind0Variant3() || mtTrainingKind0Variant4();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (!rpOnPitch(p))
            continue;
        if (drill) {
            motStart(p->motion.get(), MT_MOTION_STAND, 0.0f);
            p->posX = p->targetX;
            p->posZ = p->targetZ;
            p->actState = ACT_ST_RUN_TO_TARGET;
            p->actSub = 0;
        }
        p->waitFrames = 0;
        rpBenchIfOut(p, tid);
    }
}

void mtCornerSceneSetUp()
{
    matchState.clockRunning = 0;
    if (gameSettings.matchType == 5 && !mtTrainingKindIs4())
        mtReqTakerPanel(0);
    mtTeamAi.restartPlaceAll();
    if (spValidId(chosenTaker()))
        matchState.kickerId = chosenTaker();
    matchState.lastHandler = matchState.kickerId;
    mtRefereePlace(1);
    mtStatsHoldRestartSet(0);
    PlayerObject *t = rpTaker();
    playersToPlaces(t->id);

    float sx = 0.0f, sz = 0.0f;
    mtRestartSpot(&sx, &sz, t->id);
    ballObject.posX = sx;
    ballObject.posZ = sz;
    ballObject.posY = 0.0f;
    mtFreeKickStyleChoose(t);
    matchState.ballHolderId = 0;
    matchState.ballOwnerId = t->id;

    int32_t aim = cornerAim(t);
    ballObject.direction = uint16_t(aim);
    t->match.kickAim = aim;
    t->targetFacing = uint16_t(aim);
    int32_t left = spLeftFoot(t);
    t->motion->mirror = uint8_t(left);
    int32_t facing = left ? aim + 4096 : aim - 4096;
    t->facing = uint16_t(facing);
    mtSetPieceTakerPlace(t, facing);
    t->match.shotAim = uint16_t(aim - facing);
    t->actState = ACT_ST_CORNER_TAKER;
    t->actSub = 1;
    rpBallAngleRefreshAll();

    PlayerObject *k = &motPlayers[t->side ? 1 : 12];
    if (mtPlayerTakesPart(k)) {
        k->speed = 0;
        k->posX = k->targetX;
        k->posZ = k->targetZ;
        k->facing = k->heading = uint16_t(mtAngleTo(k->posX, k->posZ, ballObject.posX, ballObject.posZ));
        motStart(k->motion.get(), MT_MOTION_STAND, 0.0f);
        k->actState = ACT_ST_RUN_TO_TARGET;
        k->actSub = 0;
    }
    mtCornerRunnerPlace();
    ballNetClothReset();
    mtCam.replayClear();
    matchState.landingPubX = 0x7fff;
    mtReqHudShowApply();
    if (mtRestartState.restartTaken) {
        mtPadSetPieceRestore();
    } else {
        mtPadSwitchPlayer(t, 6);
        mtPadSetPieceSave();
    }
    mtRestartState.restartTaken = 1;
    mtRestartCamera();
    matchState.stoppageFrames = 0;
    mtSnd.seqOp(5);
    setStep(9);
    mtReqHudFadeFinish();
    if (mtTrainingKind0Variant3() || mtTrainingKind0Variant4()) {
        uint16_t keep = t->facing;
        aiAllFaceBall();
        t->facing = keep;
        mtTeamAi.restartFastForward(MT_RESTART_SETTLE_FRAMES);
    }
    mtRestartReleasePadPlayers();
}

static void injuryStep()
{
    if (rpInjuryStep())
        setStep(3);
}

static void subsStep() { rpSubsStep(4, 6); }

// Step by step: 0 set-up, 1 delay, 2 injury check, 3 substitution check,
// 4 taker preparation, 5 approach, 6 and 7 return from a substitution
// scene, 8 scene set-up, 9 the shared restart-play step.
static const MtPhaseFn s_cornerSteps[] = {setUp,         delayStep,    injuryStep,   subsStep,
                                          takerStep,     approachStep, afterCutStep, afterCutStep,
                                          mtCornerSceneSetUp, mtRestartPlayStep};

void mtPhaseCorner()
{
    rpSideDefendingRestore();
    rpStepDispatch(s_cornerSteps, int32_t(sizeof s_cornerSteps / sizeof s_cornerSteps[0]));
}

// ---------------------------------------------------------------------------
// The corner-taker scene and the near-post runner.

int32_t mtCornerSceneChance(PlayerObject *t)
{
    int32_t a = mtRandom(100);
    bool scene = a <= 10 && t->match.setPieceStyle == 0;
    if (!scene) {
        int32_t b = mtRandom(100);
        scene = b <= 40 && t->match.setPieceStyle == 4;
    }
    if (!scene) {
        int32_t c = mtRandom(100);
        if (c > 30 || (actAbilityWord(t, 8) & 3) != 3)
            return 0;
    }
    if (matchState.trainingScene != 0 || gameSettings.lineupChanged || mtNet.isActive())
        return 0;
    mtCornerScenePrepare();
    return 1;
}

void mtCornerScenePrepare()
{
    mtTeamAi.restartPlaceAll();
    mtRefereePlace(1);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (!rpOnPitch(p))
            continue;
        p->posX = p->targetX;
        p->posY = 0.0f;
        p->posZ = p->targetZ;
        p->waitFrames = 0;
        motStart(p->motion.get(), MT_MOTION_STAND, 0.0f);
        p->actSub = 0;
        p->actState = id == matchState.secondActorId ? ACT_ST_CORNER_TAKER : ACT_ST_RUN_TO_TARGET;
    }
    mtCornerRunnerPlace();
    ballNetClothReset();
}

void mtCornerRunnerPlace()
{
    uint8_t r = aiNearPostRunnerId();
    if (r == 0 || r >= MOT_ACTOR_COUNT)
        return;
    PlayerObject *p = &motPlayers[r];
    float sx = 0.0f, sz = 0.0f;
    mtRestartSpot(&sx, &sz, matchState.kickerId);
    float sgx = sx < 0.0f ? -1.0f : 1.0f, sgz = sz < 0.0f ? -1.0f : 1.0f;
    float nx = sgx * 13441.0f, nz = sgz * 939.0f;
    int32_t face = mtAngleTo(p->posX, p->posZ, p->posX, sz);
    uint8_t mirror = sgx == sgz ? 1 : 0;
    uint16_t motion = mtTakerMotion(57);
    mtMotionContactPoint(p, motion, 0, uint16_t(face), mirror);
    float offX = p->posX - matchState.contactPointX, offZ = p->posZ - matchState.contactPointZ;
    motStart(p->motion.get(), motion, 0.0f);
    p->motion->mirror = mirror;
    p->posX = nx + offX;
    p->posZ = nz + offZ;
    p->facing = p->heading = uint16_t(face);
    int32_t curve = int32_t(actCurveAmount(p)) - 64;
    p->match.kickCurve = p->posZ < 0.0f ? -curve : curve;
    p->actState = ACT_ST_GUARD_POST;
    p->actSub = 4;
}

// ---------------------------------------------------------------------------
// Action state 47.

static void cornerDecide(uint32_t *buttons)
{
    if (gameSettings.matchType == 5) {
        if (!mtTrainingKindIs0() && !mtTrainingKindIs4())
            return;
        if (!spValidId(matchState.secondActorId))
            *buttons = SP_BUTTON_LONG;
        return;
    }
    *buttons = mtRandom(6) != 0 ? SP_BUTTON_LONG : SP_BUTTON_PASS;
}

static void takerAtBallStep(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    motLoopCycle(mi);
    motApplyMotionSpeed(p);
    matchState.padFocusId[p->side ? 1 : 0][0] = p->id;
    mtPlayerReadPad(p);
    if (p->inputHeld & 8)
        p->match.kickAim += 64;
    if (p->inputHeld & 2)
        p->match.kickAim -= 64;
    int32_t d = int16_t(uint16_t(p->match.kickAim - p->targetFacing));
    if (d > 2048)
        p->match.kickAim = p->targetFacing + 2048;
    else if (d < -2048)
        p->match.kickAim = p->targetFacing - 2048;
    p->match.kickPower = 0;
    p->speed = 0;
    uint32_t buttons = p->inputPressed;
    if (mtFadeInDone()) {
        matchState.stoppageFrames += 1;
        bool computer = spComputer(p);
        if (computer && matchState.stoppageFrames > int32_t(gameSettings.frameRate * 3 / 2))
            cornerDecide(&buttons);
    }
    aiNearPostRequestSet((p->inputHeld & 0x1000) ? 1 : 0);
    if (buttons & SP_BUTTON_LONG) {
        p->match.setPieceKind = 3;
        p->actState = ACT_ST_SET_PIECE_TAKER;
        p->actSub = 55;
    } else if (buttons & SP_BUTTON_PASS) {
        p->match.setPieceKind = 1;
        p->match.kickVariant = 0;
        p->actState = ACT_ST_SET_PIECE_TAKER;
        p->actSub = 2;
    }
}

// The partner of the corner-taker scene: runs between two points near the
// box until play resumes.
static void partnerStep(PlayerObject *p)
{
    uint8_t &count = p->match.kickVariant;
    const PlayerObject *t = rpTaker();
    float sx = p->side ? -10649.0f : 10649.0f;
    float sgz = ballObject.posZ < 0.0f ? -1.0f : 1.0f;
    switch (count) {
    case 0:
        if (t->actState == ACT_ST_SET_PIECE_TAKER && t->actSub == 32) {
            p->waitFrames = 32;
        } else if (p->waitFrames == 0) {
            p->targetX = sx - 512.0f + float(mtRandomSigned(1536));
            p->targetZ = sgz * float(4096 + mtRandom(1536));
            count = 1;
        }
        break;
    case 1:
    case 3: {
        // The speed that would cover the distance in one frame: the run
        // step holds it to what the player can run, and it falls as he
        // nears the point.
        int32_t L = int32_t(std::sqrt(mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ)));
        if (!actArrivedAtTarget(p, L, 80)) {
            int32_t dir = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ);
            int32_t speed = int32_t(float(L) * gameSettings.speedDivisor);
            if (count == 3)
                actRunStepFast(p, dir, dir, speed, L);
            else
                actRunStep(p, dir, dir, speed, L);
        } else if (actBrakeStep(p, 2)) {   // stopped, keeping his facing
            p->waitFrames = uint8_t(mtRandom(int32_t(gameSettings.frameRate) * (count == 3 ? 2 : 1)));
            count = count == 3 ? 0 : 2;
        }
        break;
    }
    case 2:
        if (p->waitFrames == 0) {
            p->targetX = sx - 512.0f + float(mtRandomSigned(1536));
            p->targetZ = sgz * float(4648 - mtRandom(1024));
            count = 3;
        }
        break;
    default: count = 0; break;
    }
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY && p->waitFrames == 0) {
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 0;
    }
}

void actState47CornerTaker(PlayerObject *p)
{
    matchState.setPieceReady = 1;
    mtPlayerMotionFlagSet(p->id, 1);
    switch (p->actSub) {
    case 0:
        motStepForward(p->motion.get());
        p->speed = 0;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 0;
        break;
    case 1: takerAtBallStep(p); break;
    case 2: partnerStep(p); break;
    default: break;
    }
    mtPlayerMoveStep(p);
}
