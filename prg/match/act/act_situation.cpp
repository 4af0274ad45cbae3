// Situation tests around a player: possession and touches, who is near the
// ball, lanes, the ball's flight, where he stands and how tired or skilled
// he is.  Pure queries apart from the few result bytes named where they are
// written (touchStarted, shotTargetZ, the side's nearest-pair bytes).
#include <cstdlib>

#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/scene/scene.h"

// Index of his side in the two-entry tables of the match state; any non-zero side counts as 1.
static int32_t ownSide(const PlayerObject *p) { return p->side ? 1 : 0; }
static int32_t otherSide(const PlayerObject *p) { return p->side ? 0 : 1; }
// Side 0 attacks toward positive x and side 1 toward negative x, so multiplying an x by this puts
// the own goal at the negative end for both.
static int32_t sideSign(const PlayerObject *p) { return p->side ? -1 : 1; }
// Cuts toward zero, so limits are compared in whole units: 13721.9 does not exceed 13721.
static int32_t whole(float v) { return static_cast<int32_t>(v); }
static int32_t wholeAbs(float v) { return std::abs(static_cast<int32_t>(v)); }
// Height mark k scaled by the player's height (negative: y grows downward).
static int32_t heightMark(const PlayerObject *p, int32_t k) { return actScaleByHeight(p, -k); }
// A speed limit lowered by the player's tiredness.
static int32_t limit(const PlayerObject *p, int32_t base) { return base - 12 * p->tiredness; }

// The unsigned 32-bit result has room for the pitch: from corner to corner, 26930 by 17458 units,
// it is about 1.03 billion.
static uint32_t distSq(float x0, float z0, float x1, float z1)
{
    return static_cast<uint32_t>(mtDistSq(whole(x0), whole(z0), whole(x1), whole(z1)));
}
static uint32_t distSqTo(const PlayerObject *a, const PlayerObject *b)
{
    return distSq(a->posX, a->posZ, b->posX, b->posZ);
}
static uint32_t distSqToBall(const PlayerObject *p)
{
    return distSq(p->posX, p->posZ, ballObject.posX, ballObject.posZ);
}
static uint32_t distSqToPred(const PlayerObject *p, int32_t n)
{
    int32_t k = ballPredIndex(n);
    return distSq(p->posX, p->posZ, ballObject.predX[k], ballObject.predZ[k]);
}
static int32_t angleTo(const PlayerObject *a, const PlayerObject *b)
{
    return mtAngleTo(a->posX, a->posZ, b->posX, b->posZ);
}

static bool ownsBall(const PlayerObject *p) { return matchState.ballOwnerId == p->id; }
// True for a teammate's possession as well as an opponent's.
static bool otherOwns(const PlayerObject *p) { return matchState.ballOwnerId != 0 && matchState.ballOwnerId != p->id; }
// The opposing side's player nearest to the ball.
static PlayerObject *opponentNearest(const PlayerObject *p)
{
    return actPlayerById(matchState.padFocusId[otherSide(p)][0]);
}
static bool inGroup(const PlayerObject *p)
{
    const uint8_t *g = matchState.nearBallGroup[ownSide(p)];
    return g[0] == p->id || g[1] == p->id;
}

// ---------------------------------------------------------------------------
// Possession and touches.

int32_t actBallNotFree(const PlayerObject *player)
{
    // His own possession does not count against him; a holder or a phase other than play does.
    return otherOwns(player) || matchState.ballHolderId != 0 || mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY;
}

int32_t actLastTouchNotOwnSide(const PlayerObject *player)
{
    // With no toucher on record this answers 1, while actLastToucherOther answers 0, so the two
    // are not interchangeable.
    uint8_t t = matchState.lastTouchers[0];
    if (t == MT_NO_ACTOR)
        return 1;
    return actPlayerById(t)->side != player->side;
}

int32_t actLastToucherOther(const PlayerObject *player, int32_t k)
{
    // k is clamped to the ten entries: -1 reads entry 0 and 12 reads entry 9.
    uint8_t t = matchState.lastTouchers[k < 0 ? 0 : k > 9 ? 9 : k];
    if (t == MT_NO_ACTOR)
        return 0;
    return actPlayerById(t)->side != player->side;
}

int32_t actHasBallClose(const PlayerObject *player)
{
    if (ownsBall(player))
        return 1;
    // 0x100000 is 1024 units squared. Ownership needs no distance test; the last touch and the
    // free run both do.
    bool close = player->ballDistSq < 0x100000;
    int32_t kind = ballObject.contactKind;
    if (matchState.lastTouchers[0] == player->id && (kind == 0 || kind == 5) && close)
        return 1;
    return player->actState == ACT_ST_FREE_RUN && close;
}

int32_t actBallFreeToPlay(const PlayerObject *player)
{
    int32_t touch = matchState.touchCount;
    if (otherOwns(player))
        return 0;
    // Tested before the holder and keeper checks, so a ball about to reach the own goal line is
    // playable in spite of them once the count is 16.
    if (touch >= 16 && actBallNearOwnGoalLine(player))
        return 1;
    if ((ballObject.contactKind == 13 && touch < 24) || matchState.ballHolderId != 0 || matchState.keeperHoldsBall ||
        touch < 16)
        return 0;
    bool theirs = actLastTouchNotOwnSide(player);
    if (theirs && touch < 24)
        return 0;
    // A fast ball of kind 4 from the own side is left alone longest. At count 30 and speed 21000
    // it is not free, but the same ball from the other side is; at 48 both are.
    if (!theirs && ballObject.contactKind == 4 && touch < 48 && ballObject.speed > 20480)
        return 0;
    return 1;
}

int32_t actShouldLeaveBall(const PlayerObject *player)
{
    // The order of the tests matters: this state overrides everything below, even a ball out of
    // bounds.
    if (player->actState == ACT_ST_SHOOT_LOOSE)
        return 0;
    // An outfield player leaves the ball unless he owns it, is human-controlled or nearest, or is
    // second in his side's nearest pair.
    if (player->outfield != 0 && !ownsBall(player) && !mtPlayerIsHumanOrNearest(player) &&
        matchState.padFocusId[ownSide(player)][1] != player->id)
        return 1;
    // Placed before the ownership test, so even the owner leaves a ball that is well outside the
    // pitch or already in a goal.
    if (wholeAbs(ballObject.predX[0]) > 13721 || wholeAbs(ballObject.predZ[0]) >= 8857 ||
        mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_GOAL)
        return 1;
    if (player->actState == ACT_ST_KEEPER_FIRST_TIME || ownsBall(player))
        return 0;
    // On a touch count of 2 or less only the last toucher himself may go on.
    return matchState.keeperHoldsBall || otherOwns(player) ||
           (matchState.lastTouchers[0] != player->id && matchState.touchCount <= 2);
}

// ---------------------------------------------------------------------------
// Who is near the ball.

PlayerObject *actOpposingChaser(const PlayerObject *player)
{
    PlayerObject *o = opponentNearest(player);
    // A nearest opponent who is knocked, down or tackled cannot chase, so the second takes his
    // place, whatever state that one is in.
    if (o->actState == ACT_ST_KNOCKED || o->actState == ACT_ST_DOWN || o->actState == ACT_ST_TACKLED)
        o = actPlayerById(matchState.padFocusId[otherSide(player)][1]);
    return o;
}

int32_t actIsNearBallGroup(const PlayerObject *player)
{
    // Wider than actIsSecondNearBall, which leaves out the focus entry and looks only at the two
    // group ids.
    return matchState.padFocusId[ownSide(player)][0] == player->id || inGroup(player);
}

int32_t actIsSecondNearBall(const PlayerObject *player) { return inGroup(player); }

int32_t actSecondWithNearestDown(const PlayerObject *player)
{
    const uint8_t *pair = matchState.padFocusId[ownSide(player)];
    if (pair[1] != player->id)
        return 0;
    // Only the second of the pair gets a 1, and only while the first is sliding or on the ground,
    // so one player at most steps in for him.
    uint8_t s = actPlayerById(pair[0])->actState;
    return s == ACT_ST_SLIDE || s == ACT_ST_KNOCKED || s == ACT_ST_DOWN || s == ACT_ST_SLIDE_AT_CHASER ||
           s == ACT_ST_SLIDE_REACH;
}

int32_t actSideIdOrChaser(const PlayerObject *player, int32_t id)
{
    if (id == 0)
        return 0;
    // Side 0 has ids 1 to 11 and side 1 has 12 to 22. For side 1, id 15 is returned as it is,
    // while id 5 is replaced by the team chaser's; 0 stays 0.
    int32_t first = player->side ? 12 : 1;
    if (id >= first && id <= first + 10)
        return id;
    return actTeamChaserId(player);
}

int32_t actCountSideInState(int32_t side, int32_t state)
{
    int32_t n = 0;
    // Entry 0 is skipped, and a player whose motion is not live is not counted.
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        n += p->motion->live && p->side == side && p->actState == state;
    }
    return n;
}

int32_t actActiveOutfieldCount(int32_t side)
{
    int32_t n = 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        n += p->motion->live && p->side == side && p->outfield != 0 && p->actState != ACT_ST_OFF_PITCH;
    }
    return n;
}

int32_t actLeaveToOthers(const PlayerObject *player)
{
    // Once the own side touched last and somebody owns the ball, he leaves it without looking at
    // the other conditions.
    uint8_t t = matchState.lastTouchers[0];
    if (t != MT_NO_ACTOR && actPlayerById(t)->side == player->side && matchState.ballOwnerId != 0)
        return 1;
    const uint8_t *pair = matchState.padFocusId[ownSide(player)];
    // Every condition must hold: a chaser was found, and this player is neither in the group, nor
    // human or nearest, nor one of the focus pair.
    return matchState.noChaserFound[ownSide(player)] == 0 && !inGroup(player) && !mtPlayerIsHumanOrNearest(player) &&
           mtCpuAi.sideFlag(otherSide(player)) == 0 && pair[0] != player->id && pair[1] != player->id;
}

int32_t actOpponentBeforeBall(const PlayerObject *player)
{
    const PlayerObject *o = opponentNearest(player);
    // The opponent must lie within 48 of the ball's direction. Then he counts if he is nearer than
    // the ball, or within 288 units (82944 squared) even when he is behind it.
    if (mtAngleDiff8(angleTo(player, o), player->ballAngle) > 48)
        return 0;
    uint32_t d = distSqTo(player, o);
    return d < distSqToBall(player) || d < 82944;
}

// Steps 1 and 2 of the clear-way test against Q: 0 when Q blocks.
static bool wayClearOf(const PlayerObject *player, const PlayerObject *q, int32_t n)
{
    int32_t k = ballPredIndex(n);
    // An opponent within 256 units of the predicted ball blocks from any angle.
    if (distSq(q->posX, q->posZ, ballObject.predX[k], ballObject.predZ[k]) < 0x10000)
        return false;
    uint32_t c = distSqTo(player, q);
    if (c < distSqToBall(player)) {
        int32_t u = mtAngleDiff8(angleTo(player, q), player->ballAngle);
        // The blocking angle doubles to 16 within 512 units, where a body covers more of the view.
        if (u <= (c < 0x40000 ? 16 : 8))
            return false;
    }
    return true;
}

// Mode 1 tests a second player after the nearest opponent; other modes stop after one round.
int32_t actBallPointClear(const PlayerObject *player, int32_t mode, int32_t n)
{
    const PlayerObject *q = opponentNearest(player);
    int rounds = mode == 1 ? 2 : 1;
    for (int r = 0; r < rounds; r++) {
        if (!wayClearOf(player, q, n))
            return 0;
        // Runs at the end of each passed round, the last one included, so a result of 1 leaves the
        // own side's nearest pair rewritten in any mode.
        mtTeamAi.nearestTwoToPoint(ownSide(player), ballObject.predX[0], ballObject.predZ[0], 0);
        q = actPlayerById(static_cast<uint32_t>(actOtherChaserId(player)));
    }
    return 1;
}

int32_t actBallPointUncontested(const PlayerObject *player, int32_t n)
{
    if (ownsBall(player))
        return 1;
    int32_t k = ballPredIndex(n);
    int32_t other = otherSide(player);
    // Must come before sideChasers is read: it fills the other side's pair for the predicted
    // point.
    mtTeamAi.nearestTwoToPoint(other, ballObject.predX[k], ballObject.predZ[k], 1);
    const PlayerObject *q = actPlayerById(matchState.sideChasers[other][0]);
    uint32_t e = distSq(q->posX, q->posZ, ballObject.predX[k], ballObject.predZ[k]);
    // A knocked or tackled opponent more than 320 units from the point is no rival, even if he is
    // nearer than the player.
    if ((q->actState == ACT_ST_KNOCKED || q->actState == ACT_ST_TACKLED) && e > 102400)
        return 1;
    // Equal distances go to the player.
    return e >= distSqToPred(player, n);
}

int32_t actOpponentInLane(const PlayerObject *player, int32_t dir, int32_t maxAngle, uint32_t maxDistSq)
{
    int32_t other = otherSide(player);
    // The blockers found replace the other side's sideChasers entries, so a nearest pair stored
    // there earlier is lost after this call.
    actLaneBlockers(other, player->posX, player->posZ, dir, maxAngle, maxDistSq);
    return matchState.sideChasers[other][0] != MT_NO_ACTOR;
}

// The same test with the lane starting at the ball's predicted position instead of at the player.
int32_t actOpponentInLaneAt(const PlayerObject *player, int32_t dir, int32_t maxAngle, uint32_t maxDistSq, int32_t n)
{
    int32_t other = otherSide(player);
    int32_t k = ballPredIndex(n);
    actLaneBlockers(other, ballObject.predX[k], ballObject.predZ[k], dir, maxAngle, maxDistSq);
    return matchState.sideChasers[other][0] != MT_NO_ACTOR;
}

int32_t actShotLaneFree(PlayerObject *player, int16_t x, int16_t z)
{
    int32_t c = mtAngleTo(ballObject.posX, ballObject.posZ, x, z);
    int32_t longSkill = actAbility(player, 4, 14, 30);
    // A smaller d is a narrower lane and lets more shots through. With an ability of 90 a computer
    // player needs 15 against a ready keeper and 5 against a busy one; others need 24 and 8.
    bool strongCpu = mtTeamAi.aiLevel() >= 4;
    int32_t d;
    if (actOpposingKeeperBusy(player))
        d = player->cpuCapable ? (strongCpu ? 6 : 8 - longSkill / 30) : 8;
    else
        d = player->cpuCapable ? (strongCpu ? 15 : 24 - longSkill / 10) : 24;
    // The lane reaches as far as the player's squared distance to the target on the attacked goal
    // line, so opponents farther off do not block.
    uint32_t r = distSq(player->posX, player->posZ, static_cast<float>(13465 * sideSign(player)), z);
    if (actLaneBlockers(otherSide(player), ballObject.predX[8], ballObject.predZ[8], c, d, r) != MT_NO_ACTOR)
        return 0;
    // Written only when the lane is free; a refused shot keeps the earlier target.
    player->act.shotTargetZ = z;
    // Non-zero means free, so an angle of exactly 0 is returned as 1.
    return c == 0 ? 1 : c;
}

static bool keeperBusy(const PlayerObject *k)
{
    uint8_t s = k->actState;
    return s == ACT_ST_SET_PIECE_TAKER || s == ACT_ST_GK_RECOVER || s == ACT_ST_GK_LAND || s == ACT_ST_GK_GET_UP_TURN;
}

int32_t actOpposingKeeperBusy(const PlayerObject *player)
{
    // The first id of a team is taken to be its keeper.
    return keeperBusy(&motPlayers[mtOtherTeamFirstId(player->id)]);
}

int32_t actOwnKeeperBusy(const PlayerObject *player) { return keeperBusy(&motPlayers[mtOwnTeamFirstId(player->id)]); }

// ---------------------------------------------------------------------------
// The ball's flight.

int32_t actBallAboveReach(const PlayerObject *player)
{
    // Y grows downward, so low means greater than the negative mark: with a mark of -420, a ball
    // at -300 is low and one at -500 is not. A low ball still counts as out of reach at a vertical
    // speed of 4512 or more.
    bool low = ballObject.posY > static_cast<float>(heightMark(player, 420));
    return low && std::abs(ballObject.vertSpeed) < 4512.0f ? 0 : 1;
}

int32_t actBallHighAtGoalMouth()
{
    // Height is tested with <= because higher means more negative: -600 is high enough, -500 is
    // not.
    return wholeAbs(ballObject.predX[0]) > 13320 && wholeAbs(ballObject.predZ[0]) <= 1024 &&
           ballObject.predY[0] <= -592.0f;
}

int32_t actBallNearOwnGoalLine(const PlayerObject *player)
{
    float s = static_cast<float>(sideSign(player));
    // The ball is sampled at three points of its predicted flight and one hit is enough.
    // Multiplied by the side's sign, an x of 13400 for side 1 becomes -13400 and lies past the own
    // line.
    static const int32_t frames[3] = {15, 10, 4};
    for (int32_t n : frames)
        if (s * ballObject.predX[n] < -13337.0f && wholeAbs(ballObject.predZ[n]) < 5160)
            return 1;
    return 0;
}

int32_t actBallRunsOutWide(PlayerObject *player)
{
    int32_t i = ballPredIndex(actFramesForSpeed(16));
    int32_t a = mtAngleDiff8(player->facing, player->aimDir);
    if (matchState.ballOwnerId != 0)
        return 0;
    // Goes on only for a ball that is low at that time, with the opposing chaser more than 2048
    // units away.
    if (!(ballObject.predY[i] >= static_cast<float>(heightMark(player, 96)) &&
          actDistSqToOpponentChaser(player) > 0x400000))
        return 0;
    // Either a sideways aim (24 to 104 off the facing) with the ball already 7961 out, or a ball
    // past the touchline at 8729 four entries later, keeps the answer open.
    if ((a < 24 || a > 104 || std::abs(ballObject.predZ[i]) < 7961.0f) &&
        std::abs(ballObject.predZ[ballPredIndex(i + 4)]) <= 8729.0f)
        return 0;
    // The reach search runs only when no stored plan could be loaded, and it must precede the read
    // of the scratch position below.
    if (actLoadReachPlan(player, player) != 1)
        actBallReachFrame(player, player, player->speed, 0, 192, heightMark(player, 420));
    return wholeAbs(ballObject.scratch.posZ) >= 8473;
}

static int32_t runOntoLowBall(const PlayerObject *player, uint32_t l, const PlayerObject *o)
{
    // With a tiredness of 50 the limit is 5800: he must run at least that fast and the ball must
    // be slower.
    int32_t full = limit(player, 6400);
    // The ball has to roll almost along his heading, outside the penalty area he attacks, with the
    // nearest opponent more than 3072 units off.
    if (mtAngleDiff8(player->heading, ballObject.direction) > 4 || player->speed < full || ballObject.speed >= full ||
        mtCpuAi.inPenaltyAreaOf(player, otherSide(player)) || distSqTo(player, o) <= 0x900000)
        return 0;
    // The scratch position is read as an earlier reach calculation left it; nothing here fills it.
    if (wholeAbs(ballObject.scratch.posZ) >= 8217)
        return 0;
    return l < 102400 || distSq(player->posX, player->posZ, ballObject.scratch.posX, ballObject.scratch.posZ) < 102400;
}

static int32_t runOntoOtherBall(const PlayerObject *player, int32_t a, uint32_t l)
{
    if (ballObject.vertSpeed < 0.0f || l > 0x10000)
        return 0;
    // The opposing chaser's squared distance must exceed the player's own by 0x10000, so a close
    // race is refused.
    if (actDistSqToOpponentChaser(player) < l + 0x10000)
        return 0;
    // The reach grows with his speed over the ball's: 4000 against 3200 gives 50 + 208 = 258.
    // Results from 0 to 207 are raised to 208.
    int32_t reach = (player->speed - ballObject.speed) / 16 + 208;
    uint16_t m = player->motion->motionId;
    if (m == MOT_ID_RUN_ONTO_BALL || m == 58)
        reach *= 2;
    if (reach >= 0 && reach <= 207)
        reach = 208;
    if (mtAngleDiff8(a, ballObject.direction) > 48 && !(ballObject.speed < limit(player, 6400) / 2))
        return 0;
    // Squared in 64 bits so that a large reach cannot overflow.
    return static_cast<int64_t>(l) < static_cast<int64_t>(reach) * reach;
}

int32_t actCanRunOntoBall(const PlayerObject *player, int32_t a)
{
    if (player->motion->motionId == MOT_ID_SPRINT)
        return 0;
    // Holding the stick within 48 of the heading while the ball is low rules the run out.
    if (matchState.curDirBits != 0 && ballObject.predY[0] > static_cast<float>(heightMark(player, 420)) &&
        mtAngleDiff8(player->heading, mtPlayerFacingOctant(player)) <= 48)
        return 0;
    // Refuses a ball that will be above the 384 mark at prediction index 8.
    if (ballObject.predY[8] < static_cast<float>(heightMark(player, 384)))
        return 0;
    uint32_t l = distSqToPred(player, 0);
    const PlayerObject *o = opponentNearest(player);
    if (distSqTo(player, o) <= 0x100000)
        return 0;
    bool lowCalm = ballObject.predY[0] > static_cast<float>(heightMark(player, 144)) &&
                   std::abs(ballObject.vertSpeed) < 3008.0f;
    // A low ball with little vertical speed takes the strict test along the heading; the others
    // are judged by reach.
    return lowCalm ? runOntoLowBall(player, l, o) : runOntoOtherBall(player, a, l);
}

// ---------------------------------------------------------------------------
// The player's place and condition.

int32_t actInPenaltyZone(const PlayerObject *player)
{
    // Both ends of the pitch count, whichever side he plays for.
    return wholeAbs(player->posZ) < 5160 && wholeAbs(player->posX) > 9241;
}

// The halfway line itself belongs to side 1's half, so no position is in both.
int32_t actInOwnHalf(const PlayerObject *player) { return player->side ? player->posX >= 0.0f : player->posX < 0.0f; }

int32_t actBoardsAhead(const PlayerObject *player, int32_t dist)
{
    float x = player->posX + static_cast<float>(mtCosMul(player->heading, dist));
    float z = player->posZ + static_cast<float>(mtSinMul(player->heading, dist));
    // The box test is asked only for a point on or past the pitch edge, 13465 by 8729; inside it
    // the answer is 0 at once.
    if (!(std::abs(x) >= 13465.0f || std::abs(z) >= 8729.0f))
        return 0;
    return objOutsideBoardsBox(x, player->posY, z) ? 1 : 0;
}

// A record without a match stamina (0: none given yet, as in a scene
// started without the period start that sets it) counts as fresh rather
// than dividing by zero: nothing of it has been spent.  The product is
// taken in 64 bits: a long match's stamina times 100 passes the 32-bit
// range.
enum : int32_t { STAMINA_PERCENT_UNSET = 100 };

int32_t actStaminaPercent(const PlayerObject *player)
{
    int64_t full = mtFlow.matchStamina(player);
    if (full == 0)
        return STAMINA_PERCENT_UNSET;
    // The division cuts the fraction off: 299 of 400 gives 74.
    return static_cast<int32_t>(int64_t(mtFlow.stamina(player)) * 100 / full);
}

static int32_t balanceRoll(const PlayerObject *player)
{
    // The sense is inverted: a successful balance roll gives 0, a failed one gives 1 for a
    // stumble.
    return mtRandomPercent(static_cast<int16_t>(actAbility(player, 1, 18, 50))) ? 0 : 1;
}

int32_t actFatigueStumble(const PlayerObject *player)
{
    // A bumped player above 6400 less 12 per point of tiredness stumbles without a roll; slower,
    // the roll decides.
    if (player->bumped != 0)
        return player->speed > limit(player, 6400) ? 1 : balanceRoll(player);
    // Without a bump he must be faster still, above 6824 at a tiredness of 50, and only one draw
    // in three reaches the balance roll.
    if (player->speed <= limit(player, 7424) || mtRandom(3) != 0)
        return 0;
    return balanceRoll(player);
}

int32_t actSkillFlag(const PlayerObject *player) { return (actAbilityWord(player, 8) >> 28) & 1; }

int32_t actSkillCheck(const PlayerObject *player)
{
    if ((actAbilityWord(player, 8) >> 29) & 1)
        return 1;
    // Both values are seven-bit fields. From 90 up either one passes outright; below that each
    // gets its own roll at its value less 40, so 70 and 60 roll at 30 and 20 percent.
    int32_t c = static_cast<int32_t>(actAbilityWord(player, 11) & 0x7f);
    int32_t v = static_cast<int32_t>((actAbilityWord(player, 10) >> 17) & 0x7f);
    if (c >= 90 || v >= 90)
        return 1;
    if (mtRandomPercent(static_cast<int16_t>(c - 40)))
        return 1;
    return mtRandomPercent(static_cast<int16_t>(v - 40)) ? 1 : 0;
}

int32_t actPressureKickExtra(const PlayerObject *player)
{
    const PlayerObject *o = opponentNearest(player);
    int32_t skill = actAbility(player, 5, 14, 40);
    // Pressure means the nearest opponent is within 80 of the facing and either challenging or no
    // more than 384 units away.
    bool close = mtAngleDiff8(angleTo(player, o), player->facing) <= 80 &&
                 (o->actState == ACT_ST_CHALLENGE || distSqTo(player, o) <= 0x24000);
    // With a skill of 79 the random part is drawn from 160 on top of 768; without pressure it is
    // drawn from 40 with no base.
    if (close)
        return 768 + mtRandom(8 * (99 - skill));
    if (matchState.strikeDone > 1)
        return 0;
    return mtRandom(2 * (99 - skill));
}

// For the listed motions the direction is read from bone 0 or bone 8 instead of the facing field;
// a new motion gets the plain facing unless it is added here.
int32_t actBodyFacing(const PlayerObject *player)
{
    switch (player->motion->motionId) {
    case MOT_ID_RUN_IN_TURN: case 36: case 52: case 64: case 67: case 68: case 82: case 85: case 88: case 91: case 97:
    case MOT_ID_RUN_PIVOT_FAST: case MOT_ID_STAND_SHORT: case MOT_ID_BRAKING_TURN: case 211: case 456: case 507:
    case 526: case 796: case 963:
        return mtBoneFacing(player, 0);
    case 89: case 90: case 92: case 100:
        return mtBoneFacing(player, 8);
    default:
        return player->facing;
    }
}

int32_t actStickAwayFromFacing(const PlayerObject *player)
{
    // An opposing chaser within 512 units, or a low ball with little vertical speed, gives 0
    // before the stick is looked at.
    if (actDistSqToOpponentChaser(player) < 0x40000)
        return 0;
    if (wholeAbs(ballObject.vertSpeed) <= 3008 && ballObject.predY[0] >= static_cast<float>(heightMark(player, 144)))
        return 0;
    return mtAngleDiff8(mtPlayerFacingOctant(player), player->facing) > 48;
}

void actNoteSideStick(PlayerObject *player)
{
    uint16_t m = player->motion->motionId;
    if (m == 358 || m == 526 || !(actAbilityWord(player, 8) & 0x100))
        return;
    if (matchState.curDirBits == 0)
        return;
    // The mirror picks the side: an eighth of a turn is added or subtracted, and the cast wraps
    // the sum to 16 bits for the exact comparison with the stick.
    int32_t side = player->motion->mirror ? 0x2000 : -0x2000;
    uint16_t want = static_cast<uint16_t>(player->act.wantDir + side);
    // The flag is only set here, never cleared, so an earlier 1 survives a call that does not
    // match.
    if (static_cast<uint16_t>(mtPlayerFacingOctant(player)) == want)
        player->act.touchStarted = 1;
}

int32_t actStopButtonPressed()
{
    bool anyPort = false;
    for (const PadSlot &slot : mtPadSlots) {
        // A slot whose port is out of range is passed over, which also keeps it from indexing the
        // pad table.
        if (slot.port >= MT_PAD_PORTS)
            continue;
        anyPort = true;
        if (matchPadInput[slot.port].pressed & ACT_IN_RAW_STOP)
            return 1;
    }
    // Pad 0 stands in only when no slot has a valid port. Once one is assigned, a press on an
    // unassigned pad is ignored.
    if (!anyPort)
        return (matchPadInput[0].pressed & ACT_IN_RAW_STOP) ? 1 : 0;
    return 0;
}
