// The ball's frame and the goal line.
#include "prg/match/ball/goalline.h"
#include "prg/match/rules/foul.h"

#include <cmath>
#include <cstdlib>

#include "prg/match/core/actors.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/boards.h"
#include "prg/match/rules/clock.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalframe.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/ball/predict.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/restart/throwin.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"

MtGoalPresentation mtGoalPresentation;

enum : int32_t {
    LINE_PLANE   = 13465,   // the ball's edge at the goal line
    LINE_BEYOND  = 13490,   // fully beyond
    MOUTH_Z      = 939,
    MOUTH_Y      = 624,
    TOUCHLINE_Z  = 8754,    // 8704 + 50
    CORNER_X     = 13489,   // out over the touchline this far along counts as the goal line
    NO_STOP      = 0x7fff,
    BEHAVIOUR_STOPPED = 55,
};

static int32_t absTrunc(float v) { return std::abs(static_cast<int32_t>(v)); }

static bool isPlayerId(uint8_t id) { return id >= 1 && id < MOT_ACTOR_COUNT; }

uint8_t mtPlayerIdOr1(uint8_t id) { return isPlayerId(id) ? id : 1; }

uint8_t mtBallOwner()
{
    uint8_t id = matchState.ballOwnerId;
    return isPlayerId(id) ? id : 0;
}

static const PlayerObject *actorOf(uint8_t id) { return &motPlayers[mtPlayerIdOr1(id)]; }

// +1 for side 0 (attacks +x), -1 for side 1.
static float sideSign(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }

static uint8_t otherSideFirstId(const PlayerObject *p) { return p->side ? 1 : 12; }

static bool networkClient() { return mtNet.isActive() && !mtNet.isHost(); }

// ---------------------------------------------------------------------------
// The ball's frame.

static PlayerObject *holder()
{
    uint8_t id = matchState.ballHolderId;
    return id >= 1 && id < MOT_ACTOR_COUNT ? &motPlayers[id] : nullptr;
}

// The goal the reference player's side attacks, seen from the next
// predicted point; kept when nobody touched or holds the ball.  The angle
// toward the goal each side attacks is kept beside it, from the same point
// in the same frame, for readers who ask on behalf of a side: a player
// about to play a ball the other side touched last, or a taker whose set
// piece has just made him the reference player.
static void goalAngleUpdate()
{
    BallObject &b = ballObject;
    uint8_t r = matchState.ballRefPlayerId;
    if (r == 0 || r == MT_NO_ACTOR)
        r = matchState.ballHolderId;
    if (r == 0 || r >= MOT_ACTOR_COUNT)
        return;
    for (int32_t side = 0; side < 2; side++) {
        float s = side ? -1.0f : 1.0f;
        b.sideGoalAngle[side] = static_cast<uint16_t>(mtAngleTo(b.predX[0], b.predZ[0], s * 13465.0f, 0.0f));
    }
    b.goalAngle = b.sideGoalAngle[motPlayers[r].side ? 1 : 0];
}

void ballUpdate()
{
    BallObject &b = ballObject;
    b.prevPosX = b.posX;
    b.prevPosY = b.posY;
    b.prevPosZ = b.posZ;
    b.prevDirection = b.direction;
    b.prevState = b.state;

    matchState.touchFrames[0] += 1;
    b.contactFrames += 1;
    matchState.keeperHoldsBall = 0;
    PlayerObject *h = holder();
    if (h && h->outfield == 0 &&
        (matchState.touchRepeat <= 3 || b.posY < static_cast<float>(ballPlayerLevel(h, 64))))
        matchState.keeperHoldsBall = 1;

    if (b.kindCountdown > 1 && (b.contactKind == 1 || b.contactKind == 2))
        b.kindCountdown -= 1;
    else
        b.kindCountdown = 1;

    matchState.ballRefPlayerId = matchState.lastTouchers[0];
    ballStepReal(h, 1);
    goalAngleUpdate();

    if (b.contactSkip != 0)
        b.contactSkip -= 1;
    else
        ballPlayerContacts();
    if (b.touchLock != 0)
        b.touchLock -= 1;

    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY)
        mtGoalLineOutcome();
    else
        ballGoalFrameCollide();
    // The boards in every phase: in play too, since the goal line leaves the
    // ball alone while an offside call or a foul is pending and after a
    // throw-in, and such a ball must not run through the boards.
    ballBoardsCollide();
    ballPredictPath(BALL_PRED_FRAMES);
}

// ---------------------------------------------------------------------------
// The crossing point.

int32_t ballGoalLineCross()
{
    BallObject &b = ballObject;
    b.crossedThisFrame = 0;
    int32_t x = absTrunc(b.posX);
    if (x >= LINE_PLANE) {
        if (b.beyondLine == 0) {
            b.beyondLine = 1;
            b.crossedThisFrame = 1;
            float out[3];
            ballGoalLineCrossPoint(out);
            b.outX = out[0];
            b.outY = out[1];
            b.outZ = out[2];
        }
    } else {
        b.beyondLine = 0;
    }
    return x > LINE_BEYOND;
}

int32_t ballCrossedGoalMouth()
{
    const BallObject &b = ballObject;
    return absTrunc(b.outX) >= LINE_PLANE && absTrunc(b.outZ) <= MOUTH_Z && absTrunc(b.outY) <= MOUTH_Y;
}

// The tail's goal-mouth latch asks the same test in the phases around play,
// so a ball that crosses while an offside call or a foul is being dealt
// with is seen too.
int32_t mtGoalMouthCrossed() { return ballGoalLineCross() && ballCrossedGoalMouth(); }

// ---------------------------------------------------------------------------
// Restarts.

static void stoppageAtBall()
{
    matchState.stoppageX = ballObject.posX;
    matchState.stoppageY = ballObject.posY;
    matchState.stoppageZ = ballObject.posZ;
}

// Enters the restart phase, or the foul phase when an advantage is running.
static void restartStep(uint8_t phase)
{
    if (mtAdvantagePending()) {
        mtFoulPhaseEnter(phase);
    } else {
        mtPhaseSet(MT_LEVEL_PHASE, phase);
    }
    mtReqHudFadeFinish();
    mtGoalPresentation.eventByte = matchState.kickOrigin;
    if (mtNet.isActive() && mtNet.isHost())
        mtNetRestartAnnounce();
}

// A body deflection must not count as the last touch: the deflecting
// player moves to second place and the ball is credited to the other
// side's focus player.
static void deflectionRule()
{
    if (matchState.deflectTimer == 0 || matchState.lastTouchers[0] != matchState.deflectId)
        return;
    matchState.deflectTimer = 0;
    uint8_t id = matchState.deflectId;
    matchState.lastTouchers[1] = id;
    const PlayerObject *p = actorOf(id);
    matchState.lastTouchers[0] = matchState.padFocusId[p->side ? 0 : 1][0];
    matchState.ballRefPlayerId = matchState.lastTouchers[0];
}

static void throwIn()
{
    aiSetBehaviourAll(BEHAVIOUR_STOPPED);
    mtReqOutOfPlay(0);
    const PlayerObject *last = actorOf(matchState.ballRefPlayerId);
    mtThrowInTakerChoose(matchState.padFocusId[last->side ? 0 : 1][0]);
    mtAddedTimeAdd(6);
    stoppageAtBall();
    mtStatsHoldRestartSet(1);
    restartStep(MT_PHASE_THROW_IN);
}

void mtGoalLineOutOfPlay()
{
    BallObject &b = ballObject;
    b.lastOutKind = b.contactKind;
    b.outSpeed = b.speed;
    stoppageAtBall();
    mtStatsHoldRestartSet(1);
    aiSetBehaviourAll(BEHAVIOUR_STOPPED);

    const PlayerObject *r = actorOf(matchState.ballRefPlayerId);
    if (sideSign(r) * b.posX > 0.0f) {
        // The attackers put it out: goal kick for the other side's keeper.
        mtReqOutOfPlay(1);
        matchState.kickerId = otherSideFirstId(r);
        matchState.lastHandler = matchState.kickerId;
        restartStep(MT_PHASE_GOAL_KICK);
        matchState.secondActorId = MT_NO_ACTOR;
        for (int i = 0; i < 3; i++) {
            // An empty place in the history (255) is nobody, not actor 1.
            if (!isPlayerId(matchState.lastTouchers[i]))
                continue;
            const PlayerObject *t = &motPlayers[matchState.lastTouchers[i]];
            if (sideSign(t) * matchState.stoppageX > 0.0f) {
                matchState.secondActorId = t->id;
                break;
            }
        }
        return;
    }
    restartStep(MT_PHASE_CORNER);
    if (gameSettings.matchType != 5) {
        mtReqOutOfPlay(2);
        mtAddedTimeAdd(7);
    }
    matchState.kickerId = otherSideFirstId(r);
}

// ---------------------------------------------------------------------------
// Goals.

// The player in lastTouchers[i] becomes the assist when he plays on the
// scorer's side and is not the scorer.  An empty place (255) is nobody: read
// as actor 1 it would credit side 0's keeper with the assist of a goal
// scored straight from a restart.
static bool assistFrom(const PlayerObject *scorer, int i)
{
    if (!isPlayerId(matchState.lastTouchers[i]))
        return false;
    const PlayerObject *q = &motPlayers[matchState.lastTouchers[i]];
    if (q->side != scorer->side || q->id == scorer->id)
        return false;
    mtGoalPresentation.assistId = q->id;
    return true;
}

// The assist of a goal: the touch before the scorer's, within a short run
// with the ball; after a deflection (contact kind 11) the touch before that.
static void assistRule(const PlayerObject *scorer, int first)
{
    if (mtStatsLastRunFrames() >= 60)
        return;
    if (!assistFrom(scorer, first) && ballObject.contactKind == 11)
        assistFrom(scorer, first + 1);
}

// The contact kinds that do not make the last toucher the scorer of an own
// goal: a keeper's save or parry, and deflections of a save.
static bool ownGoalExcused(const PlayerObject *p)
{
    const BallObject &b = ballObject;
    uint16_t k = b.contactKind, h0 = b.contactKindHistory[0], h1 = b.contactKindHistory[1];
    if (motIsKeeperId(p->id))
        return k == 4 || k == 6 || k == 7 || k > 8;
    return (k == 11 && h0 == 4) || (k == 13 && ((h0 == 11 && h1 == 4) || matchState.postKind == 4)) || k == 14;
}

// g of the assist rule: 1 withdraws the assist.
static int32_t assistGrade()
{
    const BallObject &b = ballObject;
    uint16_t k = b.contactKind, h0 = b.contactKindHistory[0];
    switch (k) {
    case 1: case 2: case 3: case 5: case 8: case 15:
        return 1;
    case 11: case 13:
        if (h0 == 1 || h0 == 2 || h0 == 3 || h0 == 5)
            return 1;
        if (h0 == 8)
            return b.contactKindHistory[1] == 3 ? 2 : 1;
        return 0;
    case 14:
        return h0 == 11 ? 1 : 0;
    default:
        return 0;
    }
}

static void goalGiven()
{
    mtGoalPresentation.goalByte = 0;
    mtGoalPresentation.assistId = MT_NO_ACTOR;
    float x = ballObject.posX;
    const PlayerObject *p = actorOf(matchState.ballRefPlayerId);
    const PlayerObject *scorer = p;
    if (sideSign(p) * x > 0.0f) {
        matchState.ownGoal = 0;
        assistRule(p, 1);
    } else {
        matchState.ownGoal = 1;
        // With nobody before him (255) it stays his own goal: read as actor
        // 1, the goal would go to side 0's keeper.
        if (ownGoalExcused(p) && isPlayerId(matchState.lastTouchers[1])) {
            const PlayerObject *q = &motPlayers[matchState.lastTouchers[1]];
            if (sideSign(q) * x > 0.0f) {
                matchState.ownGoal = 0;
                scorer = q;
                assistRule(q, 2);
            }
        }
    }
    if (matchState.ownGoal == 0) {
        int32_t g = assistGrade();
        if (mtBallOwner() != 0) {
            mtGoalPresentation.assistId = MT_NO_ACTOR;
            matchState.kickOrigin = 17;
            g = 2;
        }
        if (g == 1)
            mtGoalPresentation.assistId = MT_NO_ACTOR;
    }
    matchState.kickerId = scorer->id;
    matchState.goldenGoalFlag = gameSettings.currentPeriod >= 2 && matchSetup.goalRuleExtraTime == 1;
    if (mtNet.isActive() && mtNet.isHost()) {
        mtNetJobRequest(NS_GOAL_DEMO, ND_RESTART_ACKED, 1);
        mtNetPhaseHandOver(MT_PHASE_GOAL);
    }
    else
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL);
}

// A goal after a free kick that nobody else touched: goal kick instead.
static void setPieceIntoGoal()
{
    BallObject &b = ballObject;
    matchState.stoppageX = b.posX < 0.0f ? -13465.0f : 13465.0f;
    matchState.stoppageY = b.posY;
    matchState.stoppageZ = b.posZ;
    uint8_t first = b.posX < 0.0f ? 1 : 12;
    for (int k = 0; k < 11; k++) {
        const PlayerObject *t = &motPlayers[first + k];
        if (mtActorShown(t)) {
            matchState.kickerId = t->id;
            break;
        }
    }
    mtTeamAi.outNearestUpdate();
    restartStep(MT_PHASE_GOAL_KICK);
}

// ---------------------------------------------------------------------------

// A thrown ball starts beyond the touchline in the thrower's hands: it is
// let alone out there while it travels in from the throw.  Once it heads out
// over a touchline again it is out like any other ball.
static bool thrownInward(const BallObject &b)
{
    return b.contactKind == 6 && std::fabs(b.posZ) <= std::fabs(b.prevPosZ);
}

void mtGoalLineOutcome()
{
    if (matchState.keeperHoldsBall)
        return;
    ballGoalFrameCollide();
    if (networkClient())
        return;
    const BallObject &b = ballObject;
    int32_t X = absTrunc(b.posX), Z = absTrunc(b.posZ);
    int32_t beyond = ballGoalLineCross();
    if (matchState.offsideWindow != NO_STOP)
        return;
    if (beyond) {
        matchState.restartRefId = matchState.ballRefPlayerId;
        if (ballCrossedGoalMouth()) {
            aiSetBehaviourAll(BEHAVIOUR_STOPPED);
            if (matchState.trainingScene)
                mtTrainingSceneGoal();
            else if (matchState.setPieceFlagCopy)
                setPieceIntoGoal();
            else
                goalGiven();
            return;
        }
        deflectionRule();
        if (matchState.pendingStop == NO_STOP)
            mtGoalLineOutOfPlay();
        else
            matchState.pendingStop = 0;
        return;
    }
    if (matchState.pendingStop != NO_STOP || Z <= TOUCHLINE_Z || thrownInward(b))
        return;
    deflectionRule();
    matchState.restartRefId = matchState.ballRefPlayerId;
    if (X >= CORNER_X)
        mtGoalLineOutOfPlay();
    else
        throwIn();
}
