// Phase 2, the free kick: the spot, the taker, the injury and substitution
// stops, the taker's run-up style and motions, every player at his place in
// the set-piece state, the two-man prompt, and the placement of the taker
// and his partner behind and beside the ball.  The shared restart-play step
// then runs until the taker plays the ball.
#include <cmath>

#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/rules/clock.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/core/match.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/people.h"
#include "prg/match/ball/points.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/restart/restart_phases_local.h"
#include "prg/match/core/preplay.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/restart/setpiece_local.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_sound.h"
#include "prg/match/restart/throwin.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/present/turf.h"
#include "prg/match/restart/wall.h"
#include "prg/data/team_sheet.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

enum : uint8_t { SUB_TAKER = 1 };
// Above every injury stop limit.
enum : uint8_t { TAKER_INJURY_WAIT = 255 };

static uint8_t step() { return mtPhaseGet(MT_LEVEL_STEP); }
static void setStep(uint8_t s) { mtPhaseSet(MT_LEVEL_STEP, s); }
static int32_t fade16(int32_t direction) { return mtFadeStep(direction, 256 / 16); }
static float signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }
static PlayerObject *taker() { return &motPlayers[spValidId(matchState.kickerId) ? matchState.kickerId : 1]; }

// ---------------------------------------------------------------------------
// Spot, taker and style.

void mtFreeKickSpotFix(float *x, float *z)
{
    // A foul inside the goal area is taken from the corner of the area.
    if (std::fabs(*z) < 2344.0f && std::fabs(*x) >= 12057.0f) {
        *x = signOf(*x) * 12089.0f;
        *z = signOf(*z) * 2280.0f;
    }
    if (std::fabs(*x) > 13401.0f)
        *x = signOf(*x) * 13401.0f;
    if (std::fabs(*z) > 8601.0f)
        *z = signOf(*z) * 8601.0f;
}

// The restart taker chosen for the fouled player's team (the plan's free-kick
// takers by distance, the remembered taker of this restart first); the first
// id of that side when the choice gives nobody.
static uint8_t takerOfTeam(const PlayerObject *fouled)
{
    int32_t id = mtFlow.restartTakerChoose(fouled);
    if (id >= 1 && id < MOT_ACTOR_COUNT)
        return uint8_t(id);
    return uint8_t(fouled->side ? MOT_SIDE1_FIRST : 1);
}

int32_t mtFreeKickInAttackingHalf(const PlayerObject *p)
{
    if (mtTrainingKind0Variant1())
        return 0;
    float x = 0.0f, z = 0.0f;
    mtRestartSpot(&x, &z, matchState.kickerId);
    return float(spSign(p)) * x > 0.0f ? 1 : 0;
}

int32_t mtFreeKickKickerInAttackingHalf() { return mtFreeKickInAttackingHalf(taker()); }

int32_t mtFreeKickDistanceShow(const PlayerObject *p)
{
    int32_t metres = spBallGoalDist(p) / 256;
    mtReqTakerPanelFor(uint32_t(metres));
    return metres;
}

void mtFreeKickStyleChoose(PlayerObject *t)
{
    matchState.kickOrigin = 8;
    uint8_t style = uint8_t(actAbilityWord(t, 2) >> 29);
    uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
    float sx = matchState.stoppageX, sz = matchState.stoppageZ;
    if (ph == MT_PHASE_GOAL_KICK) {
        style = 0;
    } else if (style != 4) {
        if (ph != MT_PHASE_FREE_KICK || matchState.pendingRestart != 0 || float(spSign(t)) * sx < 2048.0f)
            style = 0;
        if (std::fabs(sz) >= 5672.0f && style != 3)
            style = 0;
    }
    if (mtTrainingKind0Variant1())
        style = 0;
    if (mtTwoManPromptActive() && mtSetPiece.styleKick == 0)
        style = 0;
    t->match.setPieceStyle = style;
}

// ---------------------------------------------------------------------------
// Run-up and placement.

static uint16_t runUpAction(const PlayerObject *t, bool *turns)
{
    *turns = true;
    switch (t->match.setPieceStyle) {
    case 3: return 18;
    case 4: return 1;
    case 5: return 13;
    case 6: return 4;
    case 7: *turns = false; return 15;
    default:
        if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FREE_KICK)
            return 3;
        *turns = false;
        return 26;
    }
}

void mtFreeKickRunUpStart(PlayerObject *t)
{
    MotionInstance *mi = t->motion.get();
    t->posX = ballObject.posX;
    t->posZ = ballObject.posZ;
    uint16_t facing = t->facing;
    bool turns = false;
    uint16_t action = runUpAction(t, &turns);
    int32_t left = spLeftFoot(t) ? -1 : 1;
    motStart(mi, mtTakerMotion(action), 0.0f);
    // 45 degrees over the run-up clip itself: the kick turns him by the same
    // clip's share (mtFreeKickRunUpTurn).
    int32_t turn = turns ? actTurnPerFrame(t, 45) : 0;
    for (int i = 0; i < 255; i++) {
        motStepForward(mi);
        t->facing = uint16_t(t->facing + left * turn);
        t->heading = t->facing;
        mtSetPieceRunUpSpeed(t);
        mtPlayerMoveStep(t);
        uint16_t now = motSpecialActionOf(mi->motionId);
        if (now == 15) {
            if (motIsFinished(mi)) {
                motStart(mi, mtTakerMotion(14), 0.0f);
                turn = actTurnPerFrame(t, 23);
            }
        } else if (now == 26) {
            if (mi->time >= 40.0f) {
                motStart(mi, mtTakerMotion(0), 0.0f);
                turn = actTurnPerFrame(t, 45);
            }
        } else if (mi->time >= 2.0f * float(motFrameCount(mi->motionId))) {
            break;
        }
        if (motIsFinished(mi) && now != 15)
            break;
    }
    // The contact point is taken at the facing he keeps in his run-up
    // (the turn only steers the measured travel, as it steers his kick's
    // run: mtSetPieceStyleDrive): placed by a turned facing, his foot
    // would meet the ball's side, not the ball.
    t->facing = facing;
    mtMotionContactPoint(t, mi->motionId, int32_t(mi->time), t->facing, spLeftFoot(t));
    t->posX = ballObject.posX - (matchState.contactPointX - ballObject.posX);
    t->posZ = ballObject.posZ - (matchState.contactPointZ - ballObject.posZ);
}

// Whether the taker's current clip is one his placement measured, and the
// degrees it turned him over it.
static bool measuredClip(const PlayerObject *t, int32_t *deg)
{
    uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
    int32_t style = t->match.setPieceStyle;
    *deg = 0;
    if (ph == MT_PHASE_SHOOTOUT || ph == MT_PHASE_PENALTY || style == 0 || style == 2)
        return false;
    bool turns = false;
    uint16_t measured = runUpAction(t, &turns);
    uint16_t now = motSpecialActionOf(t->motion->motionId);
    if (now == measured) {
        *deg = turns ? 45 : 0;
        return true;
    }
    // Style 7's run goes on into action 14.
    if (measured == 15 && t->motion->motionId == mtTakerMotion(14)) {
        *deg = 23;
        return true;
    }
    return false;
}

int32_t mtFreeKickRunUpTurn(const PlayerObject *t)
{
    int32_t deg = 0;
    if (!measuredClip(t, &deg) || deg == 0)
        return 0;
    int32_t turn = actTurnPerFrame(t, deg);
    return spLeftFoot(t) ? -turn : turn;
}

// Whether the clip carries him at this frame (its speed sample is not 0).
static bool clipCarries(const MotionInstance *mi)
{
    uint32_t count = 0;
    const uint8_t *d = motGetClipData(mi->motionId, &count);
    if (!d || count == 0)
        return false;
    uint32_t s = uint32_t(mi->time > 0.0f ? mi->time / 2.0f : 0.0f);
    if (s >= count)
        s = count - 1;
    return d[2 * s + 1] != 0;
}

void mtSetPieceStyleDrive(PlayerObject *p)
{
    int32_t deg = 0;
    if (measuredClip(p, &deg)) {
        // As measured: he runs where he faces, and the turn steers the run
        // while the clip carries him (a standing kick keeps its facing).
        if (clipCarries(p->motion.get()))
            p->facing = uint16_t(p->facing + mtFreeKickRunUpTurn(p));
        p->heading = p->facing;
    }
    motDriveActor(p);
}

struct PlaceOffset {
    int32_t a, r;
};

static PlaceOffset takerOffset(const PlayerObject *t, bool penaltyLike, bool corner, uint8_t ph)
{
    uint8_t style = t->match.setPieceStyle;
    if (penaltyLike) {
        static const PlaceOffset pen[3] = {{6144, 752}, {12288, 320}, {2048, 960}};
        return style < 3 ? pen[style] : PlaceOffset{0, 1};
    }
    if (mtSetPiece.styleKick == 0)
        return {5120, 1408};
    switch (style) {
    case 2: return {0, 2304};
    case 3: return {10240, 800};
    case 4: return {corner ? 2560 : 7680, 768};
    case 5: return {4608, 576};
    case 6: return {4096, 416};
    case 7: return {3072, 1152};
    default:
        if (corner)
            return {3584, 688};
        return ph == MT_PHASE_GOAL_KICK ? PlaceOffset{8192, 768} : PlaceOffset{6144, 768};
    }
}

void mtSetPieceTakerPlace(PlayerObject *t, int32_t angle)
{
    MotionInstance *mi = t->motion.get();
    int32_t left = spLeftFoot(t);
    mi->mirror = uint8_t(left);
    uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
    if (ph != MT_PHASE_FREE_KICK) {
        mtSetPiece.prompt = 0;
        mtSetPiece.styleKick = 1;
    }
    bool penaltyLike = ph == MT_PHASE_SHOOTOUT || ph == MT_PHASE_PENALTY;
    bool corner = ph == MT_PHASE_CORNER;
    uint8_t style = t->match.setPieceStyle;
    PlaceOffset o = takerOffset(t, penaltyLike, corner, ph);
    int32_t a2 = left ? angle + o.a : angle - o.a;
    t->posX = ballObject.posX - float(mtCosMul(a2, o.r));
    t->posZ = ballObject.posZ - float(mtSinMul(a2, o.r));
    t->posY = 0.0f;
    int32_t facing = mtAngleTo(t->posX, t->posZ, ballObject.posX, ballObject.posZ);
    if (!penaltyLike) {
        if (style == 3)
            facing += left ? -3584 : 3584;
        else if (style == 5)
            facing = mtAngleTo(t->posX, t->posZ, spGoalX(t), 0.0f) + (left ? 1024 : -1024);
    }
    t->facing = uint16_t(facing);
    t->heading = t->facing;
    t->act.stateCount = 0;
    uint16_t action;
    if (!penaltyLike) {
        if (style == 1 || (style >= 3 && style <= 7) || (style == 0 && corner))
            mtFreeKickRunUpStart(t);
        if (style <= 1) {
            action = 11;
        } else if (style == 3) {
            mi->mirror ^= 1;
            action = 12;
        } else {
            action = 12;
        }
    } else if (style == 1) {
        action = 56;
        t->facing = uint16_t(t->facing + (mi->mirror ? -8192 : 8192));
    } else if (style == 2) {
        action = 12;
    } else {
        action = 11;
        t->facing = uint16_t(t->facing + (mi->mirror ? -1024 : 1024));
    }
    uint8_t mirror = mi->mirror;
    motStart(mi, mtTakerMotion(action), 0.0f);
    mi->mirror = mirror;
    mtReqHudVisible(1);
    // His touch mode from open play would let the contact pass hand him the
    // ball at his feet (some 64 units away) before he has decided anything:
    // the pass offers a placed taker nothing until his state plays the ball.
    t->ballTouchState = 0;
    mtSetPiece.boxRunPending = mtSetPiece.secondPending = 1;
    mtSetPiece.keeperCuePending = mtSetPiece.partnerLookPending = 1;
    matchState.contactCorrection = 128;
    int side = t->side ? 1 : 0;
    matchState.padFocusId[side][0] = t->id;
    ballTouchHistoryClear();
    ballTouchRecord(t->id);
    matchState.ballHolderId = 0;
    matchState.ballOwnerId = t->id;
    ballObject.speed = 0;
    // He stands: his waiting clip is stepped at the motion's speed, which
    // would otherwise keep the pace of his walk to the spot (or of the
    // run-up measured above) and carry him over the ball while he decides.
    t->speed = t->motionSpeed = 0;
    actClearCountdowns(t);
    t->waitFrames = 0;
    // The on-the-ball flag is kept per team, the focus per side.
    int team = t->team & 1;
    matchState.sideDefending[team] = 0;
    matchState.sideDefending[team ^ 1] = 1;
    // The camera holds its aim on the placed taker until the kick.
    mtBallSvc.cameraCueTimerSet(32768);
    ballObject.state = 0;
    matchState.ballRefPlayerId = t->id;
    motEndBlend(mi);
    mtFlow.actorCullClear(t);
}

void mtSetPiecePartnerSetUp(uint8_t kickerId)
{
    PlayerObject *k = &motPlayers[spValidId(kickerId) ? kickerId : 1];
    uint8_t pid = mtSetPiecePartnerChoose(k);
    matchState.secondActorId = pid;
    if (pid == MT_NO_ACTOR) {
        mtSetPiecePromptSet(0);
        return;
    }
    PlayerObject *p = &motPlayers[pid];
    MotionInstance *mi = p->motion.get();
    float sx = 0.0f, sz = 0.0f;
    mtRestartSpot(&sx, &sz, kickerId);
    uint8_t mirror = uint8_t(spLeftFoot(k) ^ mtSetPiece.mirrorStyle);
    int32_t g = mtAngleTo(sx, sz, spGoalX(p), 0.0f) + (mirror ? -16384 : 16384);
    int32_t dir, dist;
    uint16_t motion;
    if (!mtSetPiece.standAside) {
        motion = mtTakerMotion(10);
        mtMotionContactPoint(p, motion, 0, uint16_t(g + 32768), mirror);
        float cx = matchState.contactPointX, cz = matchState.contactPointZ;
        // The offset that brings the contact point onto the spot.
        dir = mtAngleTo(p->posX, p->posZ, cx, cz) + 32768;
        dist = int32_t(std::sqrt(mtDistSqF(p->posX, p->posZ, cx, cz)));
    } else {
        dir = g + (mirror ? -60416 : 60416);
        dist = 640;
        motion = MT_MOTION_STAND;
    }
    p->posX = sx + float(mtCosMul(dir, dist));
    p->posZ = sz + float(mtSinMul(dir, dist));
    p->posY = 0.0f;
    p->facing = p->heading = uint16_t(mtAngleTo(p->posX, p->posZ, sx, sz));
    p->speed = 0;
    p->match.setPieceStyle = 0;
    // As for the taker: the touch mode his open-play state left him would let
    // the contact pass hand him his own tap back as it rolls past him, and he
    // would then own a ball nobody else takes while he waits for another
    // toucher.  His set-piece states play the ball themselves (the run-over
    // sets its own mode).
    p->ballTouchState = 0;
    motStart(mi, motion, 0.0f);
    mi->mirror = mirror;
    motEndBlend(mi);
    mtFlow.actorCullClear(p);
    p->actState = ACT_ST_SET_PIECE_TAKER;
    p->actSub = 54;
}

// ---------------------------------------------------------------------------
// Steps.

void mtFreeKickSetUp()
{
    mtDrillResetCheck();
    matchState.pendingRestart = 0;
    mtRestartBegin();
    ballNetClothReset();
    mtAddedTimeAdd(8);
    // The taker of the set piece before this one, sent off meanwhile, leaves
    // the picture before the new taker is chosen, and both sides' actors
    // follow their team sheets again (the restart start may have moved a
    // player into the keeper's place).
    const MatchPlayerRecord *before = mtPlayerRecordOf(taker());
    if (before && !before->onPitch) {
        taker()->motion->live = 0;
        mtFlow.sideOrderRebuild(0);
        mtFlow.sideOrderRebuild(1);
    }
    mtSetPiece.trainingKick = mtSetPiece.mirrorStyle = 0;
    mtSetPiece.partnerStepsAway = mtSetPiece.standAside = 0;
    mtSetPiece.styleKick = 1;
    if (mtTrainingKindIs0()) {
        if (mtTrainingKind0Variant0()) {
            matchState.addedTimeFrames = 0;
        } else {
            matchState.stoppageX = ballObject.posX;
            matchState.stoppageZ = ballObject.posZ;
        }
    } else {
        mtFreeKickSpotFix(&matchState.stoppageX, &matchState.stoppageZ);
    }
    matchState.stoppageY = ballObject.posY;
    if (!mtTrainingFixedTaker()) {
        uint8_t fouled = matchState.secondActorId;
        const PlayerObject *f = &motPlayers[spValidId(fouled) ? fouled : taker()->id];
        matchState.kickerId = takerOfTeam(f);
    }
    matchState.lastHandler = matchState.kickerId;
    PlayerObject *t = taker();
    // Kept per team: after the ends swap a side is the other team.
    rpSideDefendingSet(t);
    ballObject.posX = matchState.stoppageX;
    ballObject.posZ = matchState.stoppageZ;
    mtTeamAi.freeKickPlaceAll();
    float sx = matchState.stoppageX, sz = matchState.stoppageZ;
    // The goal must lie within 40 of his side's direction of play, however
    // he happens to face as the kick is set up.
    int32_t toGoal = mtAngleTo(sx, sz, spGoalX(t), 0.0f);
    bool prompt = matchState.setPieceFlag == 1 && mtAngleDiff8(toGoal, t->aimDir) <= 40 &&
                  mtDistSqF(t->posX, t->posZ, spGoalX(t), 0.0f) <= 10240.0f * 10240.0f &&
                  mtFreeKickInAttackingHalf(t);
    mtSetPiecePromptSet(prompt ? 2 : 0);
    aiSetBehaviourAll(2);
    mtReqHudFadeFinish();
    setStep(4);
}

static void injuryStep()
{
    if (!fade16(1))
        return;
    if (mtInjuryStoppageCheck())
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_INJURY);
    else
        setStep(5);
}

static void subsStep()
{
    switch (mtRestartSubsStep()) {
    case MT_RESTART_SUBS_NONE: setStep(6); break;
    case MT_RESTART_SUBS_DONE: setStep(8); break;
    default: break;
    }
}

static void takerStep()
{
    PlayerObject *t = taker();
    mtFreeKickStyleChoose(t);
    uint32_t file = mtRestartTakerMotionSet(t);
    if (file) {
        mtTakerMotionsLoad(file);
        mtMdl.enable(0);
        setStep(7);
        return;
    }
    setStep(3);
}

static void afterCutStep()
{
    if (!fade16(1))
        return;
    // The substitution scene leaves the new players' models to be built.
    if (mtSquadModelsPoll())
        return;
    mtReqChargeEnd(0);
    mtPlaceNewSubstitutes();
    mtMdl.enable(1);
    mtTeamAi.freeKickPlaceAll();
    mtRestartPlacedSetAll(2);
    mtRestartFramesPerStepSet(255);
    mtRestartWaitReset();
    setStep(6);
}

void mtFreeKickPromptToggleStep()
{
    if (!fade16(1))
        return;
    if (mtSetPiece.prompt == 0) {
        mtSetPiece.prompt = 2;
        mtSetPiece.styleKick = mtSetPiece.partnerStepsAway ^ 1;
    } else if (mtSetPiece.mirrorStyle == 0) {
        mtSetPiece.mirrorStyle = 1;
    } else {
        mtSetPiece.prompt = 0;
        mtSetPiece.styleKick = 1;
        mtSetPiece.mirrorStyle = 0;
    }
    setStep(6);
}

static void placeAtTarget(PlayerObject *p)
{
    p->posX = p->targetX;
    p->posZ = p->targetZ;
    p->posY = 0.0f;
}

static void playersToPlaces()
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        int32_t moved = 0;
        if (!mtInjuredSceneTransfer(p, &moved))
            continue;
        motEndBlend(p->motion.get());
        p->match.restartPlaced = 0;
        if (p->actState == ACT_ST_WALL) {
            mtWallIdleMotion(p, 1);
            placeAtTarget(p);
            continue;
        }
        if (p->actState == ACT_ST_OFF_PITCH && !mtPlayerTakesPart(p))
            continue;
        motStart(p->motion.get(), MT_MOTION_STAND, 0.0f);
        // The taker too: the settle below sees him at his place, and he is
        // set apart on the ball only after it.
        placeAtTarget(p);
        p->speed = 0;
        p->actState = ACT_ST_SET_PIECE_TAKER;
        p->actSub = 0;
        if (p->aiBehaviour != 39)
            aiSetBehaviour(p, 2);
    }
}

// Play settles twice more once the wall stands.  In a training free kick
// the second settle is the long one and spends the request the drill left
// pending.
static void settleAfterWall()
{
    mtTeamAi.restartFastForward(MT_RESTART_SETTLE_FRAMES);
    if (mtTrainingKindIs0()) {
        matchState.trainingWord = 0;
        mtTeamAi.restartFastForward(MT_RESTART_SETTLE_FRAMES_TRAINING);
        return;
    }
    mtTeamAi.restartFastForward(MT_RESTART_SETTLE_FRAMES);
}

void mtFreeKickStart()
{
    mtCam.replayClear();
    mtMdl.enable(1);
    if (gameSettings.matchType == 5 && matchHandlers.trainingBench)
        matchHandlers.trainingBench();
    // At rest on the spot: the settling frames below run the ball too, and
    // the speed it had when play stopped would roll it off the spot.
    spBallRestAt(matchState.stoppageX, matchState.stoppageZ);
    mtTeamAi.freeKickPlaceAll();
    // The placement takes the side's taker again: a man who can no longer
    // take the kick has given it to a team-mate, who is the one set apart.
    PlayerObject *t = taker();
    uint8_t tid = t->id;
    mtRefereePlace(1);
    playersToPlaces();
    // The players settle on their new places before the taker is set
    // apart; a restart's fast-forward is always this long outside training.
    mtTeamAi.restartFastForward(MT_RESTART_SETTLE_FRAMES);
    mtSetPiece.twoManReady = 1;
    // The taker's injury counter is out of reach of the injury stop's
    // limit, so the stop that follows never waits on him.
    t->keeper.pauseSeconds = TAKER_INJURY_WAIT;
    t->actState = ACT_ST_SET_PIECE_TAKER;
    t->actSub = SUB_TAKER;
    int32_t aim = mtAngleTo(ballObject.posX, ballObject.posZ, spGoalX(t), 0.0f);
    t->match.kickAim = aim;
    t->targetFacing = uint16_t(aim);
    ballObject.direction = uint16_t(aim);
    mtSetPieceTakerPlace(t, aim);
    if (mtTwoManPromptActive())
        mtSetPiecePartnerSetUp(tid);
    int side = t->side ? 1 : 0;
    matchState.padFocusId[side][0] = tid;
    mtTeamAi.nearestTwoToPoint(side ^ 1, ballObject.posX, ballObject.posZ, 0);
    matchState.padFocusId[side ^ 1][0] = matchState.sideChasers[side ^ 1][0];
    if (mtTrainingKind0Variant1() && matchHandlers.trainingTakerHook)
        matchHandlers.trainingTakerHook(t);
    if (mtRestartState.restartTaken == 0) {
        mtPadSwitchPlayer(t, 6);
        mtPadSetPieceSave();
    } else {
        mtPadSetPieceRestore();
    }
    mtRestartState.restartTaken = 1;
    mtRestartCamera();
    matchState.landingPubX = 0x7fff;
    matchState.stoppageFrames = 0;
    mtSnd.seqOp(5);
    mtReqHudShowApply();
    if (mtFreeKickInAttackingHalf(t))
        mtFreeKickDistanceShow(t);
    rpInjuryNotice();
    mtWallSort();
    setStep(1);
    settleAfterWall();
    if (!mtTrainingKind0Variant1())
        mtRestartReleasePadPlayers();
    bool training = gameSettings.matchType == 5;
    bool allowed = !training || (mtTrainingKindIs0() && !mtTrainingKind0Variant1()) || mtTrainingKindIs4();
    matchState.setPiecePromptShown = allowed && !spComputer(t) && mtFreeKickInAttackingHalf(t) ? 1 : 0;
    mtReqSetPiecePrompt(matchState.setPiecePromptShown, side);
    if (allowed) {
        mtReqNotice(matchState.setPieceFlag ? 4 : 3);
        mtReqNoticeClose();
        matchState.restartCuePending = 1;
    }
    matchState.setPieceFlagCopy = matchState.setPieceFlag != 0 ? 1 : 0;
    matchState.setPieceFlagCopy2 = 0;
    turfPrevPositionsReset();
}

void mtPhaseFreeKick()
{
    matchState.sideDefending[0] = matchState.sideDefendingSaved[0];
    matchState.sideDefending[1] = matchState.sideDefendingSaved[1];
    switch (step()) {
    case 0: mtFreeKickSetUp(); return;
    case 1: mtRestartPlayStep(); return;
    case 2: mtSetPiecePhaseStepEnd(0); return;
    case 3: mtFreeKickStart(); return;
    case 4: injuryStep(); return;
    case 5: subsStep(); return;
    case 6: takerStep(); return;
    case 7:
        if (mtTakerMotionsLoaded())
            setStep(3);
        return;
    case 8:
    case 10: afterCutStep(); return;
    case 9: mtFreeKickPromptToggleStep(); return;
    default:
        setStep(0);
        mtFreeKickSetUp();
        return;
    }
}
