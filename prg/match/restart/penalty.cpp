// Phase 24, a penalty kick during play: behind the dark screen the taker of
// the fouled player's team is chosen and the players leave the area; the
// taker stands at the spot in the penalty state 54, the others wait in the
// dead-ball state 49, and the shared restart-play step runs until he kicks.
#include "prg/match/act/act.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/rules/clock.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/core/match.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/restart/restart_phases_local.h"
#include "prg/match/core/preplay.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/restart/setpiece_local.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/present/turf.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

enum : uint8_t {
    SUB_STANCE = 7,
};

static void setStep(uint8_t s) { mtPhaseSet(MT_LEVEL_STEP, s); }

void mtTakerStyleFromRecord(PlayerObject *p) { p->match.setPieceStyle = uint8_t((actAbilityWord(p, 9) >> 2) & 3); }

uint16_t mtPenaltyWaitMotion(const PlayerObject *p, int32_t keeperSign)
{
    return p->posX * float(keeperSign) <= -7961.0f ? 0 : MT_MOTION_STAND;
}

uint16_t mtPenaltyKeeperStance(int32_t draw)
{
    switch (draw) {
    case 1: return 47;
    case 2: return 49;
    case 3: return 48;
    default: return 50;
    }
}

// ---------------------------------------------------------------------------
// Steps.

static void setUp()
{
    if (!rpFade(1))
        return;
    mtDrillResetCheck();
    mtSetPiecePromptSet(0);
    matchState.goalMouthLatch = 0;
    matchState.pendingRestart = 3;
    mtRestartBegin();
    PlayerObject *before = rpTaker();
    if (!mtPlayerRecordOf(before)) {
        before->motion->live = 0;
        before->ballTouchState = 0;
    }
    mtReqTakerPanel(0);
    PlayerObject *fouled = rpActor(matchState.secondActorId);
    rpSideDefendingSet(fouled);
    int32_t taker = mtFlow.restartTakerChoose(fouled);
    matchState.kickerId = taker >= 1 && taker <= 22 ? uint8_t(taker) : fouled->id;
    matchState.lastHandler = matchState.kickerId;
    mtRefereePlace(1);
    mtAddedTimeAdd(8);
    float sx = 0.0f, sz = 0.0f;
    mtRestartSpot(&sx, &sz, fouled->id);
    ballObject.posX = sx;
    ballObject.posY = 0.0f;
    ballObject.posZ = sz;
    ballObject.speed = 0;
    mtTeamAi.penaltyPlaceAll();
    aiSetBehaviourAll(6);
    ballNetClothReset();
    mtCam.replayClear();
    setStep(1);
}

static void styleStep()
{
    PlayerObject *t = rpTaker();
    mtTakerStyleFromRecord(t);
    uint32_t file = mtRestartTakerMotionSet(t);
    if (!file) {
        setStep(5);
        return;
    }
    mtTakerMotionsLoad(file);
    mtMdl.enable(0);
    setStep(4);
}

static void controllersSet(PlayerObject *t, PlayerObject *keeper)
{
    if (mtRestartState.restartTaken) {
        mtPadSetPieceRestore();
    } else {
        mtPadSwitchPlayer(mtPlayerTakesPart(keeper) ? keeper : t, 7);
        mtPadSetPieceSave();
    }
    mtRestartState.restartTaken = 1;
}

static void sceneSetUp()
{
    mtMdl.enable(1);
    if (gameSettings.matchType == 5 && matchHandlers.trainingBench)
        matchHandlers.trainingBench();
    PlayerObject *t = rpTaker();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (!rpOnPitch(p) || p->actState == ACT_ST_OFF_PITCH)
            continue;
        motStart(p->motion.get(), MT_MOTION_STAND, 0.0f);
        p->posX = p->targetX;
        p->posY = 0.0f;
        p->posZ = p->targetZ;
        p->actState = ACT_ST_PENALTY_WAIT;
        p->actSub = 0;
    }
    t->actState = ACT_ST_PENALTY_WAIT;
    t->actSub = 0;

    float sx = 0.0f, sz = 0.0f;
    mtRestartSpot(&sx, &sz, t->id);
    ballObject.posX = sx;
    ballObject.posY = 0.0f;
    ballObject.posZ = sz;
    ballObject.direction = t->aimDir;
    t->match.kickAim = t->aimDir;
    ballObject.state = 0;
    t->motion->mirror = uint8_t(spLeftFoot(t));
    mtSetPieceTakerPlace(t, t->aimDir);
    int side = t->side ? 1 : 0;
    matchState.padFocusId[side][0] = t->id;
    t->ballTouchState = 0;
    t->actState = ACT_ST_PENALTY_KICK;
    t->actSub = 1;

    PlayerObject *keeper = &motPlayers[side ? 1 : 12];
    matchState.secondActorId = keeper->id;
    matchState.padFocusId[side ^ 1][0] = keeper->id;
    controllersSet(t, keeper);

    mtReqHudShowApply();
    rpBallAngleRefreshAll();
    mtCameraModeRequest(MT_CAM_MODE_FREE_KICK);
    mtCam.shotCueSet(1);   // the set-piece camera frames the taker's view
    matchState.landingPubX = 0x7fff;
    matchState.stoppageFrames = 0;
    rpInjuryNotice();
    mtReqHudVisible(1);
    // The taker and the ball were moved to the spot: the turf emitter starts
    // from here and throws nothing for the jump.
    turfPrevPositionsReset();
    setStep(6);
}

static void afterCutStep()
{
    if (!rpAfterCut())
        return;
    mtReqChargeEnd(0);   // the injury notice of the scene set-up goes
    rpTakerChoose();
    mtTeamAi.penaltyPlaceAll();
    // Setting the players up again after a line-up change hides the
    // referee, and the substitution scene dresses him as the fourth
    // official.  The other restarts place him again on their way to the
    // kick; the penalty placed him only at its set-up, so he is put back on
    // his spot here (or kept hidden when the match has no referee).
    mtRefereePlace(1);
    mtRestartPlacedSetAll(2);
    mtRestartFramesPerStepSet(255);
    setStep(3);
}

static void injuryStep()
{
    if (mtInjuryStoppageCheck())
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_INJURY);
    else
        setStep(2);
}

static void subsStep() { rpSubsStep(3, 8); }

static void bankWaitStep()
{
    if (mtTakerMotionsLoaded())
        setStep(5);
}

static void hookStep()
{
    if (mtRestartHookRun())
        setStep(0);
}

// Step by step: 0 set-up, 1 injury check, 2 substitution check, 3 taker
// style and motions, 4 wait for bank 4, 5 scene set-up, 6 the shared
// restart-play step, 7 the restart hook, 8 and 9 return from a
// substitution scene.
static const MtPhaseFn s_penaltySteps[] = {setUp,      injuryStep,        subsStep, styleStep,    bankWaitStep,
                                           sceneSetUp, mtRestartPlayStep, hookStep, afterCutStep, afterCutStep};

void mtPhasePenaltyKick()
{
    rpSideDefendingRestore();
    rpStepDispatch(s_penaltySteps, int32_t(sizeof s_penaltySteps / sizeof s_penaltySteps[0]));
}

// ---------------------------------------------------------------------------
// Action state 49.

static void waitStart(PlayerObject *p)
{
    if (p->id == matchState.kickerId)
        return;
    MotionInstance *mi = p->motion.get();
    if (p->id == matchState.secondActorId) {
        motStart(mi, mtTakerMotion(mtPenaltyKeeperStance(mtRandom(5))), 0.0f);
        p->speed = 0;
        p->actSub = SUB_STANCE;
        p->facing = p->heading = p->aimDir;
        return;
    }
    const PlayerObject *k = rpActor(matchState.secondActorId);
    motStart(mi, mtPenaltyWaitMotion(p, k->side ? -1 : 1), 0.0f);
    motSetSpeedPercent(mi, mtRandomSigned(8));   // 92-108 % of the clip's rate
    p->speed = 0;
    p->facing = p->heading = uint16_t(mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ));
    p->actState = ACT_ST_RUN_TO_TARGET;
    p->actSub = 0;
}

void actState49PenaltyWait(PlayerObject *p)
{
    switch (p->actSub) {
    case 0: waitStart(p); break;
    case SUB_STANCE: {
        MotionInstance *mi = p->motion.get();
        motStepForward(mi);
        motLoopCycle(mi);
        motApplyMotionSpeed(p);
        gkPenaltyReact(p);
        break;
    }
    default: break;
    }
}
