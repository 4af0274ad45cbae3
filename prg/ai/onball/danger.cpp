// The yes/no questions that decide whether the holder must get rid of the
// ball (clearance), whether an opponent runs at him, whether he should hold
// it up, whether he must act now, and whether a turn or a special press is
// wise; and whether the ball comes within his reach height.
//
// "Within n" of an angle means a difference of at most n unless a rule says
// "less than".
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"

// Answers tests about the holder as 0 or 1, with cpuTackleThreat alone grading 0 to 2. Positions
// are multiplied by the side's sign, so a team's own end has negative x whichever way it plays.
// cpuClearTest is a ladder of rules where the first match decides; it draws on cpuTackleThreat,
// the pass grades stored on team-mates, and the reach plan loaded into ballObject. Some tests also
// draw random numbers, and cpuHoldUpWanted writes the player's input when it answers 1, so asking
// is not always free of effects.
static bool isBallPlayer(const PlayerObject *p)
{
    int32_t side = aiSide(p);
    return matchState.ballOwnerId == p->id || aiNearestToBall(side) == p->id || aiSecondToBall(side) == p->id;
}

// Only the opponent is moved ahead; p stays where he is now. The result is a squared distance, so
// limits must be squared too.
static uint32_t distToAhead(const PlayerObject *p, const PlayerObject *o, float frames)
{
    return aiU32(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                          static_cast<int32_t>(o->posX + frames * o->velX),
                          static_cast<int32_t>(o->posZ + frames * o->velZ)));
}

static int32_t outwardAngle(const PlayerObject *p) { return p->posZ < 0.0f ? 0x4000 : 0xC000; }

// Skips the side's first id and p himself. It reads passGrade as last stored, so
// cpuGradePassOptions must have graded for p beforehand.
static bool noMateGradedFour(const PlayerObject *p)
{
    int32_t first = cpuFirstOfSide(p);
    for (int32_t id = first + 1; id <= first + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (q != p && aiMotionLive(q) && q->ai.passGrade >= 4)
            return false;
    }
    return true;
}

// Rule 8 at the higher levels: an opponent within reach turned at him or
// at the ball.
static bool opponentTurnedAtHim(const PlayerObject *p, int32_t dist)
{
    uint8_t list[11];
    int32_t n = cpuListPlayersInCone(p, aiSide(p) ^ 1, p->heading, 0, dist, list);
    for (int32_t i = 0; i < n; i++) {
        const PlayerObject *o = &motPlayers[list[i]];
        int32_t toP = mtAngleTo(o->posX, o->posZ, p->posX, p->posZ);
        int32_t toBall = mtAngleTo(o->posX, o->posZ, ballObject.posX, ballObject.posZ);
        if (mtAngleDiff8(o->heading, toP) <= 64 || mtAngleDiff8(o->heading, toBall) <= 64)
            return true;
    }
    return false;
}

// Rule 12: the ball is going out over a line.
static int32_t ballGoingOut(PlayerObject *p)
{
    // With a reach plan the ball is judged where he would meet it, at a frame below 224. The
    // limits lie 256 inside the pitch grid's edges of 13465 and 8729.
    if (actLoadReachPlan(p, p) && ballObject.reachFrame < 224) {
        int32_t f = ballObject.reachFrame;
        if (aiAbsTrunc(ballObject.predX[f]) > 13209)
            return 1;
        return aiAbsTrunc(ballObject.predZ[f]) > 8473 ? 1 : 0;
    }
    // Without a usable plan the ball must already be past a limit and still moving outward: x
    // 13300 going to 13350 counts, going to 13250 does not.
    int32_t bx = aiAbsTrunc(ballObject.posX), bz = aiAbsTrunc(ballObject.posZ);
    if (bx > 13209 && aiAbsTrunc(ballObject.predX[1]) > bx)
        return 1;
    return bz > 8473 && aiAbsTrunc(ballObject.predZ[1]) > bz ? 1 : 0;
}

// Returns 1 to clear and 0 to play on. The order matters: an early 0, as for a man near the
// touchline, hides every later rule, and the deeper zones only add to the shallower ones.
int32_t cpuClearTest(PlayerObject *p)
{
    if (cpuPlayInOpponentHalf(p))
        return 0;
    int32_t side = aiSide(p), level = aiScratch.planLevel;
    int32_t s = aiSignI(p);
    float sx = aiSign(p) * p->posX;
    bool ownBox = sx < -8089.0f && aiAbsTrunc(p->posZ) < 2600;
    if (matchState.ballOwnerId != p->id && mtInPenaltyArea(p->posX, p->posZ) == -s && matchState.touchCount < 40 &&
        ballObject.speed > 0x5000)
        return 1;
    if (ownBox && cpuOpponentWithin(p, 1024) && noMateGradedFour(p))
        return 1;
    const uint8_t *tv = cpuTeamValues(p);
    // b ends as 3, 6 or 9, and as 6 again when both draws succeed (6 to 9, less 3). It is used
    // only in the defence line rule, as a distance of 256 * b: 768, 1536 or 2304. Both draws are
    // made here even if that rule is never reached.
    int32_t b = 6;
    if (mtRandom(100) < tv[4])
        b = 9;
    if (mtRandom(100) < tv[5])
        b -= 3;
    // For the side's first player only: facing nearly along his aim, he clears unless both a
    // narrow lane of 4096 and a wider one of 2048 are free.
    if (p->id == cpuFirstOfSide(p) && ownBox && mtAngleDiff8(p->facing, p->aimDir) <= 48 &&
        (!cpuLane(p, p->facing, 48, 0x1000000) || !cpuLane(p, p->facing, 80, 0x400000)))
        return 1;
    if (aiAbsTrunc(p->posZ) > 7065 && mtAngleDiff8(p->facing, p->aimDir) > 72 &&
        mtAngleDiff8(p->facing, outwardAngle(p)) <= 40)
        return 0;
    int32_t t = cpuTackleThreat(p);
    if (sx < -7449.0f) {
        if (level < 3 && cpuOpponentWithin(p, 768))
            return 1;
        if (level >= 3 && t == 2)
            return 1;
    }
    if (sx < -9241.0f) {
        // A ball with no owner adds 512 to every distance below, so he reacts to opponents sooner.
        int32_t x0 = matchState.ballOwnerId != 0 ? 0 : 512;
        if (level < 3) {
            // The wider the cone, the shorter the distance that must be free: 1536, 1152, then 768
            // over the whole circle, since 128 is half a turn to either side. One blocked lane is
            // enough to clear.
            if (!(cpuLane(p, p->aimDir, 48, cpuSq(1536 + x0)) && cpuLane(p, p->aimDir, 80, cpuSq(1152 + x0)) &&
                  cpuLane(p, p->aimDir, 128, cpuSq(768 + x0))))
                return 1;
        } else {
            bool near = opponentTurnedAtHim(p, 256 + x0);
            if (t == 2)
                return 1;
            if (matchState.ballOwnerId == 0 && near &&
                mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                         static_cast<int32_t>(ballObject.posX), static_cast<int32_t>(ballObject.posZ)) < 0x10000)
                return 1;
        }
    }
    // He must stand within 512 of his own defence line. The opponent nearest the ball is taken
    // three frames ahead; with b at 6 he must come closer than 1536, and from level 3 up a tackle
    // threat of 2 is needed as well.
    if (aiScratch.holderFacingAway[side] && cpuPlayInDefenceBand2(p) &&
        aiAbsTrunc(p->posX - matchState.defenceLineX[side]) < 512) {
        const PlayerObject *o = aiPlayerOr1(aiNearestToBall(side ^ 1));
        if (distToAhead(p, o, 3.0f) < cpuSq(256 * b) && (level < 3 || t == 2))
            return 1;
    }
    if (!cpuPlayInDefenceBand1(p) || !isBallPlayer(p))
        return 0;
    // Ids 1 to 11 belong to side 0 and 12 to 22 to side 1. The last rule applies only if his own
    // side touched the ball last; an id outside 1 to 22 ends it with 0.
    uint8_t last = matchState.lastTouchers[0];
    if (last < 1 || last > 22 || (last < 12 ? 0 : 1) != side)
        return 0;
    if (!((level < 3 && cpuOpponentWithin(p, 512)) || (level >= 3 && cpuTackleThreat(p) != 0)))
        return 0;
    return ballGoingOut(p);
}

// Returns 0 when he is not one of the ball players, 2 when an opponent within 400 has him less
// than a quarter turn off his heading, and 1 otherwise. The cone follows his movement first and
// his heading only if that finds nobody.
int32_t cpuTackleThreat(PlayerObject *p)
{
    if (!isBallPlayer(p))
        return 0;
    uint8_t list[11];
    int32_t other = aiSide(p) ^ 1;
    int32_t n = cpuListPlayersInCone(p, other, cpuPlayerMoveAngle(p), 0x8000, 400, list);
    if (n == 0)
        n = cpuListPlayersInCone(p, other, p->heading, 0x8000, 400, list);
    for (int32_t i = 0; i < n; i++) {
        const PlayerObject *o = &motPlayers[list[i]];
        if (mtAngleDiff8(o->heading, mtAngleTo(o->posX, o->posZ, p->posX, p->posZ)) < 64)
            return 2;
    }
    return 1;
}

int32_t cpuHoldUpWanted(PlayerObject *p)
{
    int32_t side = aiSide(p), team = aiTeam(p);
    // 0x24000 is 384 squared and 0x400000 is 2048 squared: the ball must be at his feet and the
    // way ahead open for either kind of holding.
    if (!(p->ballDistSq < 0x24000u) || !cpuLane(p, p->aimDir, 48, 0x400000))
        return 0;
    // A side that leads, in its own half and unpressed, simply stands: all input is cleared.
    if (aiScratch.holderPlanFrames[side] < 24 && cpuPlayInOwnHalf(p) && gameSettings.currentPeriod >= 1 &&
        mtTeamScore(team ^ 1, 0) < mtTeamScore(team, 0) && p->facing == p->aimDir && !cpuOpponentWithin(p, 1280)) {
        p->inputHeld = 0;
        p->inputPressed = 0;
        cpuPlanFlagsW(p) = 0;
        return 1;
    }
    if (aiS(p, 1, 21, 40) < 50 || aiScratch.deepAttackFlag[side] || aiAbsTrunc(p->posZ) > 3112 ||
        !cpuPlayInAttackBand2(p) || aiAbsTrunc(p->posX - matchState.shapeFrontX[side]) < 256)
        return 0;
    const PlayerObject *o1 = aiPlayerOr1(aiNearestToBall(side ^ 1));
    const PlayerObject *o2 = aiPlayerOr1(aiSecondToBall(side ^ 1));
    uint32_t d5 = distToAhead(p, o1, 5.0f);
    int32_t g = cpuBallGoalAngle(p);
    if (mtAngleDiff8(mtAngleTo(p->posX, p->posZ, o1->posX, o1->posZ), g) >= 40 ||
        mtAngleDiff8(mtAngleTo(p->posX, p->posZ, o2->posX, o2->posZ), g) >= 40)
        return 0;
    // The clear space he needs grows by 8 for each plan frame, so a hold ends by itself as
    // pressure nears. With an ability value of 60 it is 904 at frame 0 and 1304 at frame 50. The
    // d5 limit of 1536 also demands that an opponent is coming close.
    int32_t reach = (4 * aiScratch.holderPlanFrames[side] - aiS(p, 2, 7, 30) + 512) * 2;
    if (cpuOpponentWithin(p, reach) || mtAngleDiff8(p->facing, p->aimDir) > 64 || d5 > 0x240000u)
        return 0;
    p->inputHeld = 0;
    cpuPlanFlagsW(p) = 0;
    p->inputPressed = 0x2000;
    return 1;
}

int32_t cpuHurryTest(PlayerObject *p)
{
    int32_t other = cpuFirstOfOther(p);
    for (int32_t id = other; id < other + 11; id++) {
        const PlayerObject *o = &motPlayers[id];
        // The margin is added to squared distances, so it shrinks as he gets farther from the
        // ball: 2048 when he is on it, but about 1266 when he is 1024 away. The 64-bit sum cannot
        // wrap.
        if (aiMotionLive(o) && static_cast<uint64_t>(o->ballDistSq) < static_cast<uint64_t>(p->ballDistSq) + 0x400000u)
            return 1;
    }
    return cpuOpponentWithin(p, 1024) || cpuPlanCountdownW(p) == 0 || aiAbsTrunc(ballObject.posX) > 13209;
}

int32_t cpuMateFarAheadTest(PlayerObject *p, const PlayerObject *q)
{
    // The draw comes first, so each call uses a random number even when the positions already rule
    // the mate out.
    if (!mtRandomPercent(static_cast<int16_t>(aiS(p, 2, 21, 40) + 20)))
        return 0;
    float s = aiSign(p);
    return s * q->posX > 6169.0f && s * q->posX > s * p->posX && aiAbsTrunc(q->posZ) < 3624 &&
           aiAbsTrunc(p->posX - q->posX) > 4095;
}

int32_t cpuTurnTooSharp(PlayerObject *p, int32_t a)
{
    return cpuPlayInDefenceBand1(p) && !aiScratch.holderFacingAway[aiSide(p)] && mtAngleDiff8(p->aimDir, a) > 72;
}

int32_t cpuSpecialPressWanted(PlayerObject *p, int32_t a)
{
    if (aiScratch.planLevel == 0)
        return 0;
    // The chance is 40 or 10 percent, less one point for each point of c above 70: with c at 90,
    // 40 becomes 20.
    int32_t e = aiF(p, 3, 31) ? 40 : 10;
    int32_t c = aiS(p, 2, 0, 40);
    if (c >= 71)
        e = e - c + 70;
    if (mtAngleDiff8(p->facing, p->attackGoalAngle) > 64)
        return 0;
    int32_t turn = mtAngleDiff8(p->facing, a);
    if (!(turn > 16 && turn < 48))
        return 0;
    if (aiAbsTrunc(p->posZ) > 6169 && mtAngleDiff8(a, outwardAngle(p)) < 48)
        return 0;
    if (aiAbsTrunc(p->posX) > 10905 && mtAngleDiff8(a, p->posX < 0.0f ? 0x8000 : 0) <= 47)
        return 0;
    if (cpuOpponentWithin(p, 512) && !cpuLane(p, a, 32, 0x400000))
        return 0;
    // The draw decides only when an opponent is within 3072; with nobody that near the answer is 1
    // whatever it gave.
    int32_t draw = mtRandomPercent(static_cast<int16_t>(e));
    return !(cpuOpponentWithin(p, 3072) && !draw);
}

int32_t aiBallWithinReach(const PlayerObject *player)
{
    PlayerObject *p = &motPlayers[player->id < MOT_ACTOR_COUNT ? player->id : 0];
    if (!actLoadReachPlan(p, p) || ballObject.reachFrame >= 224)
        return 0;
    // Height is negative upward, so a greater predY is a lower ball. With the ability bits at 0,
    // height is 148, n is -21312 and h is -117, so the ball must be below -116. Plain division
    // would round toward zero, hence the added 182.
    int32_t height = 148 + static_cast<int32_t>((actAbilityWord(p, 11) >> 26) & 63);
    int32_t n = -144 * height;
    int32_t h = n >= 0 ? n / 183 : -((-n + 182) / 183);   // rounded down
    return ballObject.predY[ballObject.reachFrame] > static_cast<float>(h + 1) ? 1 : 0;
}
