// Phase 1, the end-of-period whistle and the offside call.
#include "prg/match/rules/inplay.h"
#include "prg/match/rules/foul.h"

#include <cmath>
#include <cstdlib>

#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/flags.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/core/match.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/rules/rules.h"
#include "prg/match/present/sound.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"

static uint8_t s_whistleRule;

uint8_t mtPeriodEndWhistleRule() { return s_whistleRule; }

void mtPhaseInPlay()
{
    mtCameraModeRequest(MT_CAM_MODE_STANDARD);
    mtPadSwitchAuto();
    mtMatchUpdate();
    ballUpdate();
    if (gameSettings.framePhase4 == 0)
        mtTeamAi.tacticsUpdate();
    else if (gameSettings.framePhase4 == 3)
        mtDelayedHooksRun();
    if (gameSettings.matchType == 5) {
        mtDrillClock();
        mtDrillSendOff();
    } else if (mtPeriodEndWhistle()) {
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
        // The snapshot is the client's only news of the whistle, and it
        // travels unacknowledged: resent until the client is there too.
        if (mtNet.isActive())
            mtNetJobRequest(NS_ACTOR_SNAPSHOT, ND_PEER_AT_PERIOD_END, 2);
        return;
    }
    mtAdvantageStep();
    mtOffsideCheck();
}

// ---------------------------------------------------------------------------
// The whistle.

struct WhistleView {
    uint8_t phase;
    int32_t r;             // frame rate
    bool    bias;          // the referee-bias option is on
    int32_t fav;           // the favoured team
    float   favSign;       // +1 when fav plays on side 0
    int32_t b;             // strength of the bias
    bool    nearBox, inArea;
    bool    clockDone;     // regular time over, no foul pending
    bool    timeUp, timeUpSoon;
    bool    favBehind, favAhead, favNotAhead;
    bool    sidesDiffer;   // one team has the ball, the other defends
    float   x;
};

static WhistleView whistleView()
{
    WhistleView v = {};
    const BallObject &ball = ballObject;
    v.phase = mtPhaseGet(MT_LEVEL_PHASE);
    v.r = gameSettings.frameRate;
    v.bias = matchSetup.refereeBiasOn != 0;
    v.fav = matchState.refereeBias > 0 ? 0 : 1;
    int32_t favSide = v.fav ^ (gameSettings.endsSwapped & 1);
    v.favSign = favSide == 0 ? 1.0f : -1.0f;
    v.b = std::abs(static_cast<int32_t>(matchState.refereeBias));
    float ax = std::fabs(ball.posX), az = std::fabs(ball.posZ);
    v.x = ball.posX;
    v.nearBox = ax >= 7241.0f && az <= 6160.0f;
    v.inArea = ax >= 9241.0f && az <= 5160.0f;
    v.clockDone = matchState.periodFramesLeft == 0 && matchState.pendingStop == 0x7fff;
    uint8_t period = gameSettings.currentPeriod;
    v.timeUp = v.clockDone && (matchState.addedTimeFrames == 0 || period == 2);
    v.timeUpSoon = v.clockDone && (matchState.addedTimeFrames < 3 * v.r || period == 2);
    int32_t lead = mtTieGoalDifference(v.fav);
    bool strong = v.b > 25 && period >= 1 && period <= 3;
    bool favAttacks = matchState.sideDefending[v.fav] == 0;
    v.favBehind = strong && favAttacks && lead <= 0;
    v.favAhead = strong && favAttacks && lead > 0;
    v.favNotAhead = strong && lead <= 0;
    v.sidesDiffer = matchState.sideDefending[0] != matchState.sideDefending[1];
    return v;
}

static int32_t decided(uint8_t rule, int32_t result)
{
    s_whistleRule = rule;
    return result;
}

// The referee waits: after 60 seconds of waiting he blows anyway.
static int32_t wait(uint8_t rule, int32_t r)
{
    matchState.whistleWait = static_cast<int16_t>(matchState.whistleWait + 1);
    return decided(rule, matchState.whistleWait > 60 * r);
}

static int32_t hold(uint8_t rule)
{
    matchState.whistleWait = 0;
    return decided(rule, 0);
}

static int16_t teamGoals(int32_t team) { return mtTeamScore(team, 0); }

// Rule 11: a throw-in once time is nearly up.
static int32_t throwInRule(const WhistleView &v)
{
    const PlayerObject *p = &motPlayers[mtPlayerIdOr1(matchState.ballRefPlayerId)];
    float s = p->side ? 1.0f : -1.0f;   // the sign of the other side
    if (s * matchState.stoppageX < 7241.0f)
        return v.bias && v.favNotAhead ? hold(11) : decided(11, 1);
    if (v.bias && !v.favNotAhead && (p->team & 1) == v.fav)
        return decided(11, 1);
    return hold(11);
}

// Rule 13: someone owns the ball.
static int32_t ownerRule(const WhistleView &v, uint8_t owner)
{
    const PlayerObject *o = &motPlayers[owner];
    int32_t team = o->team & 1;
    if (teamGoals(team) > teamGoals(team ^ 1) && !v.nearBox)
        return decided(13, 1);
    const BallObject &ball = ballObject;
    float s = o->side ? -1.0f : 1.0f;
    bool still = ball.posX == ball.prevPosX && ball.posY == ball.prevPosY && ball.posZ == ball.prevPosZ;
    if (o->speed == 0 || s * ball.posX < 0.0f || still ||
        matchState.touchFrames[0] > static_cast<uint32_t>(6 * v.r) ||
        matchState.lastTouchers[0] == matchState.lastTouchers[2])
        return wait(13, v.r);
    return hold(13);
}

int32_t mtPeriodEndWhistle()
{
    WhistleView v = whistleView();
    bool play = v.phase == MT_PHASE_IN_PLAY;
    uint8_t owner = mtBallOwner();
    if (!play && v.phase != MT_PHASE_THROW_IN && v.phase != MT_PHASE_GOAL_KICK)
        return hold(1);
    if (play && !v.timeUp)
        return hold(2);
    matchState.overtimeFrames = static_cast<int16_t>(matchState.overtimeFrames + 1);
    if (matchState.overtimeFrames > 300 * v.r)
        return decided(3, 1);
    if (play && v.sidesDiffer && (!v.bias || (v.b > 20 && matchState.sideDefending[v.fav] == 0))) {
        int32_t defending = matchState.sideDefending[0] == 1 ? 0 : 1;
        if (matchState.teamHold[defending])
            return wait(4, v.r);
    }
    if (play && owner == 0 && !matchState.keeperHoldsBall && v.inArea)
        return wait(5, v.r);
    if (v.bias && v.favAhead && v.sidesDiffer && play && v.favSign * v.x < 0.0f)
        return decided(6, 1);
    if (v.phase == MT_PHASE_GOAL_KICK && v.timeUpSoon)
        return decided(7, 1);
    if (v.bias && v.favBehind && play)
        return v.nearBox && v.favSign * v.x > 0.0f ? hold(8) : wait(8, v.r);
    if (play && std::fabs(v.x) < 4488.0f)
        return decided(9, 1);
    // The whistle is also asked in the frame the ball goes out for a goal
    // kick or a throw-in, where no rule before this one waits for the end of
    // the regular time: a slow ball against the outside netting would end
    // the period in its 20th minute.  The net ends it only once the clock
    // has run out (in open play rule 2 has made sure of that already).
    if (owner == 0 && ballObject.speed < 1024 && ballNetInNet() && v.clockDone)
        return decided(10, 1);
    if (v.phase == MT_PHASE_THROW_IN && v.timeUpSoon)
        return throwInRule(v);
    if (play && matchState.keeperHoldsBall)
        return hold(12);
    if (play && owner != 0)
        return ownerRule(v, owner);
    if (play) {
        uint16_t k = ballObject.contactKind;
        if (k == 1 || k == 2 || k == 3)
            return matchState.lastTouchers[0] == matchState.lastTouchers[2] ? wait(14, v.r) : hold(14);
        return ballObject.posY < -512.0f ? hold(14) : wait(14, v.r);
    }
    return decided(15, matchState.whistleWait > 60 * v.r);
}

// ---------------------------------------------------------------------------
// The offside call.

int32_t mtFoulInOffenderArea()
{
    uint8_t id = matchState.secondActorId;
    const PlayerObject *v = &motPlayers[id >= 1 && id < MOT_ACTOR_COUNT ? id : 1];
    int32_t area = mtInPenaltyArea(matchState.stoppageX, matchState.stoppageZ);
    return area != 0 && area == (v->side ? -1 : 1) ? 1 : 0;
}

int32_t mtInPenaltyArea(float x, float z)
{
    if (std::fabs(z) < 5160.0f && std::fabs(x) > 9241.0f)
        return x < 0.0f ? -1 : 1;
    return 0;
}

int32_t mtOffsideMarginal(uint8_t player)
{
    int index = (mtPlayerIdOr1(player) - 1) % 11;
    return matchState.offsideDepth[index] < 100.0f;
}

// The flagged player takes part in the play: he touched the ball lately,
// the ball is in a penalty area, or the ball is still on the pass.
static bool offsideInvolved(uint8_t id)
{
    for (int i = 0; i < 4; i++)
        if (matchState.lastTouchers[i] == id)
            return true;
    if (mtInPenaltyArea(ballObject.posX, ballObject.posZ) != 0)
        return true;
    int32_t kind = matchState.offsideBallState;
    return kind == 255 || kind == ballObject.contactKind;
}

static float clampAbs(float v, float limit) { return v > limit ? limit : v < -limit ? -limit : v; }

static void offsideCall(const PlayerObject *p)
{
    bool training = gameSettings.matchType == 5;
    float x = matchState.offsideLineX;
    float s = p->side ? -1.0f : 1.0f;
    if (training && s * x < 0.0f)
        x = 0.0f;
    matchState.stoppageX = clampAbs(x, training ? 12057.0f : 13337.0f);
    matchState.stoppageY = p->posY;
    matchState.stoppageZ = clampAbs(p->posZ, 8601.0f);
    matchState.kickerId = p->id;
    matchState.secondActorId = p->side ? 1 : 12;
    mtCam.offsideCallClear();
    if (!training) {
        mtReqOutOfPlay(3);
        matchState.stoppageFrames = gameSettings.frameRate / 4;
    } else {
        matchState.stoppageFrames = 2 * gameSettings.frameRate;
    }
    matchState.setPieceFlag = 1;
    if (mtNet.isActive()) {
        mtNetJobRequest(NS_OFFSIDE_RESTART, ND_FOUL_ACKED, 1);
        mtNetReadyReset();
    }
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_OFFSIDE);
}

void mtOffsideCheck()
{
    mtOffsideChaseTest();
    if (matchState.offsideWindow == 0x7fff)
        return;
    matchState.offsideWindow -= 1;
    // Eight frames ahead: prediction entry k is the ball k + 1 frames on.
    if (matchState.offsideWindow > 0 && std::fabs(ballObject.predX[7]) <= 13465.0f)
        return;
    uint8_t id = matchState.offsidePlayerId;
    if (!offsideInvolved(id)) {
        matchState.offsideWindow = 0x7fff;
        return;
    }
    const PlayerObject *p = &motPlayers[mtPlayerIdOr1(id)];
    if (matchSetup.refereeBiasOn) {
        int32_t r = mtRandom(matchState.refereeBias);
        int32_t favoured = r <= 0 ? 1 : 0;
        if (std::abs(r) > 30 && (p->team & 1) == favoured && mtOffsideMarginal(p->id)) {
            matchState.offsideWindow = 0x7fff;
            return;
        }
    }
    offsideCall(p);
}
