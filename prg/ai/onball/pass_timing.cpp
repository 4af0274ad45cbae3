// Small timing tests the plans share: hold the ball a little longer, give
// the pass to a nearer and better graded team-mate on the same line, wait
// before releasing a pass, and whether a turn back is blocked.
#include "prg/ai/counts.h"
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/act_states.h"

// Answers timing questions about the ball holder's next pass from distances, angles and lane
// tests, and leaves acting on the answers to its callers. The four public tests need no order of
// calls between them; three of them look at a receiver, handed in or taken from the plan.
// Distances are compared squared, so 0x100000 stands for 1024 and 0x240000 for 1536. Positions
// along the pitch are multiplied by the side's sign, which lets one comparison serve both teams.
static const PlayerObject *otherNearest(const PlayerObject *p) { return aiPlayerOr1(aiNearestToBall(aiSide(p) ^ 1)); }

// The nearest opponent is passed or turned away: space ahead.
static bool pastOpponent(const PlayerObject *p, const PlayerObject *o, int32_t m, bool headingTest)
{
    float s = aiSign(p);
    if (s * o->posX < s * p->posX)
        return true;
    if (o->motion->motionId == 665 && mtAngleDiff8(m, p->playerAngle[o->id]) > 40)
        return true;
    return headingTest && mtAngleDiff8(p->playerAngle[o->id], m) > 64 && mtAngleDiff8(o->heading, m) > 64;
}

// Returns 0, 1 or 2 from the first rule that matches, so the order of the rules is their priority.
// cpuQuickPassReceiver gives up its search on 2; a 1 does not stop it.
int32_t cpuKeepRunning(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (p->ai.callAnsweredLevel == 2 || p->ai.callAnsweredLevel == 3)
        return 0;
    int32_t m = cpuPlayerMoveAngle(p);
    int32_t param = cpuPlanParamW(p);
    if (cpuPlanCode(p) == 10 && (param == 64 || param == 80)) {
        if (!cpuSides.holderUnpressed[side])
            return 0;
        if (mtAngleDiff8(m, p->attackGoalAngle) <= 32)
            return 1;
    } else if (cpuKickBallHigh(p)) {
        return 2;
    }
    if (cpuPlayDepthBand(p->id) != 4 && cpuLane(p, p->attackGoalAngle, 24, 0x100000)) {
        const PlayerObject *o = otherNearest(p);
        bool along = mtAngleDiff8(m, p->aimDir) < 48;
        if (cpuPlayInAttackBand1(p) && along && pastOpponent(p, o, m, true))
            return 2;
        if (cpuSides.holderUnpressed[side] && along && cpuPlayInOpponentHalf(p) && pastOpponent(p, o, m, false))
            return 2;
    }
    if (cpuPlanReceiver(p) == 0)
        return 0;
    const PlayerObject *r = aiPlayerOr1(static_cast<uint8_t>(cpuPlanReceiver(p)));
    float s = aiSign(p);
    if (cpuSides.holderUnpressed[side] && cpuLane(p, p->attackGoalAngle, 24, 0x240000) && s * p->posX > s * r->posX)
        return 2;
    // The limits are 768 and 1280 squared. A receiver 1000 away gives 1000000, over 589824 but
    // under 1638400, so by distance he counts only if he faces the holder within 48.
    uint32_t d = p->playerDistSq[r->id];
    if (d < 0x90000u)
        return 1;
    if (d < 0x190000u && mtAngleDiff8(r->facing, r->playerAngle[p->id]) < 48)
        return 1;
    if (aiScratch.passStyle[side] == 2 && r->ai.passGrade <= 3)
        return 1;
    return 0;
}

// The grade a better team-mate must reach; 0 none.
static int32_t nextTier(int32_t grade)
{
    // Grades form bands: below 1, 1 to 3, 4 to 6, and 7 up. A rival must reach the next band, so a
    // receiver graded 2 gives way only to a 4 or better.
    if (grade >= 4)
        return 7;
    return grade >= 1 ? 4 : 1;
}

uint8_t cpuPreferCloserReceiver(PlayerObject *p, int32_t receiver, int32_t force)
{
    int32_t side = aiSide(p);
    if (aiScratch.orderQueue[side][0][0] != 255)
        return 0;
    const PlayerObject *r = aiPlayerOr1(static_cast<uint8_t>(receiver));
    int32_t rg = r->ai.passGrade;
    if ((force == 0 && rg >= 4) || rg >= 7)
        return 0;
    int32_t e = p->playerAngle[r->id], m = cpuPlayerMoveAngle(p);
    int32_t first = cpuFirstOfSide(p);
    uint8_t better = 0;
    for (int32_t id = first + 1; id <= first + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (!aiMotionLive(q) || q == p || q == r)
            continue;
        int32_t a = p->playerAngle[id];
        // Each candidate is measured against r, not against the last one found, so with several
        // matches the highest id is returned; 0 means keep r.
        if (q->ai.passGrade >= nextTier(rg) && (mtAngleDiff8(a, e) < 16 || mtAngleDiff8(a, m) < 16) &&
            p->playerDistSq[id] < p->playerDistSq[r->id])
            better = static_cast<uint8_t>(id);
    }
    return better;
}

// A team-mate other than the receiver stands in the way along a.
static bool mateInTheWay(const PlayerObject *p, const PlayerObject *r, int32_t a)
{
    int32_t first = cpuFirstOfSide(p);
    for (int32_t id = first + 1; id <= first + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (!aiMotionLive(q) || q == p || q == r)
            continue;
        uint32_t d = p->playerDistSq[id];
        int32_t e = mtAngleDiff8(a, p->playerAngle[id]);
        if ((matchState.ballOwnerId == 0 && d < 0x240000u && e < 16) || (d < 0x100000u && e < 24) ||
            (d < 0x40000u && e < 56))
            return true;
    }
    return false;
}

int32_t cpuPassNotYet(PlayerObject *p, int32_t a, uint32_t limitSq)
{
    if (p->actState == ACT_ST_FREE_RUN && (p->actSub == 16 || p->actSub == 18 || p->actSub == 19) &&
        mtAngleDiff8(p->heading, ballObject.direction) <= 32) {
        // His spot five velocity steps on must come within 512 of the ball's predX[10] and
        // predZ[10]. This return also skips the release after 768 plan frames below.
        float fx = p->posX + 5.0f * p->velX, fz = p->posZ + 5.0f * p->velZ;
        if (mtDistSq(static_cast<int32_t>(fx), static_cast<int32_t>(fz), static_cast<int32_t>(ballObject.predX[10]),
                     static_cast<int32_t>(ballObject.predZ[10])) > 0x40000)
            return 1;
    }
    const PlayerObject *r = aiPlayerOr1(static_cast<uint8_t>(cpuPlanReceiver(p)));
    int32_t result = mateInTheWay(p, r, a) ? 1 : 0;
    float s = aiSign(p);
    if (aiIsSupportRunner(r) && s * r->posX < s * p->posX && s * p->posX < s * r->targetX && limitSq > 0x400000u &&
        r->speed > cpuTopSpeed(p) / 2) {
        // A higher k asks for less room: a k of 50 gives a cone of 20 and an opponent radius of
        // 262.
        int32_t k = aiS(p, 2, 7, 30);
        if (cpuLane(p, a, (99 - k) / 10 + 16, limitSq) && cpuOpponentPressure(r, p->aimDir, 16, 0x900000) == 1)
            result = 1;
        if (!cpuOpponentWithin(p, 512 - 5 * k) &&
            mtDistSq(static_cast<int32_t>(r->targetX), static_cast<int32_t>(r->targetZ), static_cast<int32_t>(p->posX),
                     static_cast<int32_t>(p->posZ)) > 0x240000 &&
            cpuCountPlayersNear(aiSide(p) ^ 1, r->targetX, r->targetZ, 1536) == 0)
            result = 1;
    }
    if (cpuIsDribbling(p) && mtAngleDiff8(p->facing, cpuPlayerMoveAngle(p)) > 8)
        result = 1;
    // Must stay after the rules that set result, since it overrides them: beyond 768 frames in the
    // plan they no longer hold the pass back.
    if (aiScratch.holderPlanFrames[aiSide(p)] > 768)
        result = 0;
    return result;
}

int32_t cpuTurnBackBlocked(PlayerObject *p, int32_t a)
{
    if (!aiScratch.holderFacingAway[aiSide(p)] || mtAngleDiff8(p->facing, a) <= 64)
        return 0;
    // Both lanes must be open, a narrow one out to 1024 and a wide one out to 512; either one
    // closed gives 1.
    return cpuLane(p, a, 32, 0x100000) && cpuLane(p, a, 64, 0x40000) ? 0 : 1;
}
