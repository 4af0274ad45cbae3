// Whether a pass is worth playing now: a pass to a team-mate running into
// space, to a free team-mate with an open lane to goal, then the evaluators
// (through ball, cut-back, diagonal, forward, wing pass, long ball) over the
// outfield team-mates, gated by draws whose odds follow the passer's vision,
// the computer level and the side's attack mode.  The first pass found is
// started.
#include "prg/ai/counts.h"
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/act_states.h"

// Tries a ball holder's passes in order of priority and starts at most one per call.
// cpuTryPassOptions asks cpuTryRunnerPass first, passes a row of refusals, then asks
// cpuTryOpenManPass and at last the evaluators, which tryEval, cutBack and longBall run over the
// same ten ids. A result of 1 or true means that a pass or kick has already been started, so the
// caller must stop there. Random draws sit between the tests, so moving a test changes both the
// priority and the draws that later tests receive. Multiplying x by the side's sign makes a larger
// value farther forward for either team.
typedef int32_t (*CpuEvalFn)(PlayerObject *passer, const PlayerObject *mate);

// The first outfield team-mate, walking down (ids first + 10 to first + 1)
// or up, whom the evaluator accepts; null none.
static const PlayerObject *firstAccepted(PlayerObject *p, CpuEvalFn eval, bool down)
{
    int32_t first = cpuFirstOfSide(p);
    for (int32_t k = 1; k <= 10; k++) {
        // With first = 11 the walk down visits 21 to 12 and the walk up 12 to 21, so the side's
        // first id is not offered. The passer is not filtered out here, so the evaluator can be
        // called with him as the mate.
        const PlayerObject *t = &motPlayers[down ? first + 11 - k : first + k];
        if (eval(p, t))
            return t;
    }
    return nullptr;
}

static bool tryEval(PlayerObject *p, CpuEvalFn eval, bool down)
{
    const PlayerObject *t = firstAccepted(p, eval, down);
    if (!t)
        return false;
    cpuPassStart(p, t->id, 64, 0);
    return true;
}

// The odds denominator of the evaluator draws.
static int32_t passOdds(const PlayerObject *p, bool m12, int32_t hurry)
{
    // A smaller result means a likelier pass, as callers test mtRandom(odds) == 0. A rating of 74
    // gives 25 / 5 + 2 = 7; plan level 0 or 1 makes that 14, level 3 makes it 4, level 4 makes it
    // 3, and mode 12 makes it 3 whatever the level. Hurry then halves the result.
    int32_t o = (99 - aiS(p, 2, 7, 30)) / 5 + 2;
    if (m12) {
        o /= 2;
    } else {
        switch (aiScratch.planLevel) {
        case 0:
        case 1: o = 2 * o; break;
        case 2: break;
        case 3: o = 2 * o / 3; break;
        case 4: o = o / 2; break;
        default: o = o / 3; break;
        }
    }
    return hurry ? o / 2 : o;
}

static bool cutBack(PlayerObject *p)
{
    const PlayerObject *t = firstAccepted(p, cpuEvalCutBack, true);
    if (!t)
        return false;
    cpuPassStart(p, t->id, 64, 0);
    // The pass is already under way; this only decides whether the receiver also gets an order in
    // the side's first queue entry. The nearer ring allows a wider angle: at distance 5000 a
    // difference of 28 qualifies, at 7000 it must be below 24. At 4096 or less no order is
    // written.
    uint32_t g = t->attackGoalDistSq;
    int32_t d = mtAngleDiff8(t->attackGoalAngle, t->aimDir);
    if ((g > cpuSq(4096) && g < cpuSq(6144) && d < 32) || (g > cpuSq(4096) && g < cpuSq(8192) && d < 24)) {
        uint8_t *e = aiScratch.orderQueue[aiSide(p)][0];
        e[0] = t->id;
        e[1] = 4;
    }
    return true;
}

static int32_t longBall(PlayerObject *p, bool m12, int32_t hurry, int32_t m)
{
    int32_t side = aiSide(p);
    int32_t g = (99 - aiS(p, 2, 21, 40)) / 10 + 12;
    // Attack mode 2 keeps the base odds, even in a hurry. Otherwise a rating of 59 gives 40 / 10 +
    // 12 = 16, halved to 8 by the team value or mode 12, and to 4 by hurry. The key player draw
    // replaces whatever was reached with 2, so it has to come before the hurry step.
    if (aiScratch.attackMode[side] != 2) {
        int32_t draw = mtRandom(100);
        if (draw < cpuTeamValues(p)[4] || m12)
            g /= 2;
        if (mtRandom(60) < cpuKeyPlayerWeight(p, 1))
            g = 2;
        if (hurry)
            g /= 2;
    }
    // The odds draw is made whenever this test is reached, also when the
    // owner or the holder's state already refuses the long ball.
    int32_t draw = mtRandom(g);
    if (matchState.ballOwnerId == 0 || p->actState == ACT_ST_DRIBBLE || p->actState == ACT_ST_DASH || draw != 0 ||
        mtAngleDiff8(m, p->aimDir) > 64)
        return 0;
    int32_t first = cpuFirstOfSide(p);
    for (int32_t id = first + 1; id <= first + 10; id++) {
        const PlayerObject *t = &motPlayers[id];
        int32_t r = cpuEvalLongBall(p, t, hurry);
        // The evaluator picks the delivery as well as the man: 1 starts a kick, 2 a pass, and
        // other results move on to the next id.
        if (r == 1) {
            cpuKickStart(p, t->id, 255, 0x10);
            return 1;
        }
        if (r == 2) {
            cpuPassStart(p, t->id, 80, 0);
            return 1;
        }
    }
    return 0;
}

int32_t cpuTryPassOptions(PlayerObject *p, int32_t hurry)
{
    // Tried before the passEvalId gate, so a holder who is not the side's current evaluation id
    // can still play this one pass. The same goes for attack modes 3, 6 and 13, which stop
    // everything below.
    if (cpuTryRunnerPass(p, hurry))
        return 1;
    int32_t side = aiSide(p);
    if (aiScratch.passEvalId[side] != p->id)
        return 0;
    int32_t m = cpuPlayerMoveAngle(p);
    uint8_t mode = aiScratch.attackMode[side];
    if (mode == 3 || mode == 6 || mode == 13)
        return 0;
    bool m12 = mode == 12;
    if (p->actState == ACT_ST_STRIKE)
        return 0;
    float s = aiSign(p);
    const PlayerObject *o = aiPlayerOr1(aiNearestToBall(side ^ 1));
    // The opponent nearest the ball is farther forward than the holder. If the lane ahead is not
    // clear, but the holder is unpressed and faces exactly along his play direction, he keeps the
    // ball. A higher rating narrows the lane tested: 60 gives 64 - 6 = 58.
    if (cpuPlayDepthBand(p->id) != 5 && s * o->posX > s * p->posX) {
        int32_t t = aiS(p, 5, 0, 40);
        if (!cpuLane(p, p->aimDir, 64 - t / 10, cpuSq(1536)) && cpuSides.holderUnpressed[side] &&
            p->facing == p->aimDir)
            return 0;
    }
    if (matchState.ballOwnerId == 0)
        return 0;
    if (p->actState == ACT_ST_DASH && mtAngleDiff8(p->aimDir, p->facing) <= 32)
        return 0;
    if (cpuTryOpenManPass(p))
        return 1;
    if (cpuPlayInDefenceBand1(p))
        return 0;
    int32_t odds = passOdds(p, m12, hurry);
    bool inside = aiAbsTrunc(p->posX) < 9241;
    // The draw stands first, so it is made even when the holder is too far upfield for this pass.
    // The diagonal pass below makes a fresh draw at the same odds.
    if (mtRandom(odds) == 0 && inside && tryEval(p, cpuEvalThroughBall, true))
        return 1;
    if (aiAbsTrunc(p->posX) > 9241 && !cpuSides.holderUnpressed[side] && cutBack(p))
        return 1;
    if (mtRandom(odds) == 0 && inside && tryEval(p, cpuEvalDiagonalPass, true))
        return 1;
    bool lateDribble = p->actState == ACT_ST_DRIBBLE && p->actSub >= 64;
    bool turned = !cpuSides.holderUnpressed[side] || mtAngleDiff8(p->facing, p->aimDir) >= 40;
    // Drawn at twice the odds number, so odds of 7 give one chance in 14. It is made before the
    // other conditions are looked at.
    int32_t draw = mtRandom(2 * odds);
    if (turned && draw == 0 && p->actState != ACT_ST_DASH && !lateDribble && tryEval(p, cpuEvalForwardPass, true))
        return 1;
    // The wing pass needs no draw, and it walks the ids upwards, so the lowest accepted id gets
    // the ball. In depth band 4 it is open only to a holder who is facing away.
    if ((cpuPlayDepthBand(p->id) != 4 || aiScratch.holderFacingAway[side]) && !lateDribble &&
        tryEval(p, cpuEvalWingPass, false))
        return 1;
    return longBall(p, m12, hurry, m);
}

// ---------------------------------------------------------------------------
// A pass to a team-mate running into space or toward goal.

namespace {

// Values that hold for the whole scan, worked out once in cpuTryRunnerPass: the holder, his side's
// sign, his rating and whether the attack mode is 12.
struct RunnerScan {
    PlayerObject *p;
    float s;
    int32_t v;
    bool m12;
};

// Steps a-c: false when T is skipped.
bool runnerOnside(const RunnerScan &c, const PlayerObject *t)
{
    PlayerObject *p = c.p;
    if (!aiMotionLive(t) || t == p || aiAbsTrunc(t->posX) > 10137 || aiAbsTrunc(p->posZ - t->posZ) < 768)
        return false;
    // The chance that the defence line is respected for this mate. A rating of 40 with one of the
    // two flags at 1 gives 40 + 20 * 2 = 80; when the draw fails, a mate beyond the line is let
    // through.
    int32_t chance = c.v + 20 * (1 + aiF(p, 5, 28) + aiF(p, 5, 27));
    float line = c.s * matchState.defenceLineX[aiSide(p) ^ 1];
    // With sign 1 and the line at 6000, a mate at 6300 is kept while his target is at 5900 but
    // skipped when it is at 6100. At 6600 he is skipped whatever his target.
    if (mtRandomPercent(static_cast<int16_t>(chance)) && line < c.s * t->posX &&
        (c.s * t->posX > line + 512.0f || c.s * t->targetX > line))
        return false;
    return t->actState != ACT_ST_SETTLE;
}

// Steps d-g: the pass kind 0-2 for T, or -1 when T is skipped.
int32_t runnerKind(const RunnerScan &c, const PlayerObject *t)
{
    PlayerObject *p = c.p;
    // The added 512 squared lengthens the lane to be checked and also shortens the reach: the
    // limit of 4608 is met at a real distance of about 4579.
    uint32_t lq = p->playerDistSq[t->id] + cpuSq(512);
    if (lq > cpuSq(4608))
        return -1;
    // Half the sideways gap, at most 2560, counts as ground gained. A mate 3000 to the side may
    // therefore be up to 1500 behind the holder and still pass the test below.
    int32_t across = aiAbsTrunc(p->posZ - t->posZ) / 2;
    float q = static_cast<float>(across < 2560 ? across : 2560);
    int32_t lane = p->playerAngle[t->id];
    int32_t o = mtAngleDiff8(p->facing, lane);
    int32_t g;
    // Kind 0 needs a wide lane over about 0.7 of the distance, because lq is a square and is
    // halved. Kind 1 needs a narrower lane over the full length and a holder not turned too far
    // from it. Kind 2 is what remains when both lanes are blocked.
    if (cpuLane(p, lane, 24, lq / 2)) {
        g = 0;
    } else if (cpuLane(p, lane, 16, lq)) {
        if (o > 96)
            return -1;
        g = 1;
    } else {
        g = 2;
    }
    if (aiLaneToGoalOpen(t) && c.s * t->posX + q > c.s * p->posX) {
        int32_t pz = aiAbsTrunc(p->posZ), tz = aiAbsTrunc(t->posZ);
        bool central = pz > tz || (pz < 5160 && tz < 5160);
        // A pass that leads wider is dropped when the holder's own way forward is clear.
        if (!central && cpuLane(p, p->aimDir, 32, cpuSq(2048)) && cpuLane(p, p->aimDir, 48, cpuSq(1536)))
            return -1;
        uint8_t near = t->nearList[aiSide(p) ^ 1][0];
        // The bound check must come first, since near is used as an index straight after it.
        bool marked = near < MOT_ACTOR_COUNT && t->playerDistSq[near] <= cpuSq(2048);
        if (o > 64 && marked) {
            int32_t w = 6 - (c.m12 ? 1 : 0);
            if (!cpuLane(p, lane, 8 * w, cpuSq(1024)))
                return -1;
            if (g == 0 && !cpuLane(p, lane, 4 * w, cpuSq(1536)))
                return -1;
        }
        return g;
    }
    // Since q is not negative, a mate who is truly ahead gets here only when his own lane to goal
    // is closed. He then needs three clear lanes along the holder's play direction, and the holder
    // must face away from goal but towards him. The answer is kind 0, whatever g says.
    if (!(c.s * t->posX > c.s * p->posX) || !cpuLane(t, p->aimDir, 8, 181306224u) ||
        !cpuLane(t, p->aimDir, 16, cpuSq(3072)) || !cpuLane(t, p->aimDir, 24, cpuSq(2048)) ||
        mtAngleDiff8(p->facing, p->attackGoalAngle) <= 48 || o >= 48)
        return -1;
    return 0;
}

}  // namespace

int32_t cpuTryRunnerPass(PlayerObject *p, int32_t flag)
{
    int32_t side = aiSide(p);
    RunnerScan c{p, aiSign(p), aiS(p, 2, 7, 30), aiScratch.attackMode[side] == 12};
    if (cpuSides.holderUnpressed[side] || aiLaneToGoalOpen(p)) {
        if (cpuLane(p, cpuBallGoalAngle(p), 32, cpuSq(2048)))
            return 0;
        int32_t band = cpuPlayDepthBand(p->id);
        // A nonzero flag lifts the refusal in depth bands 3 and 5 but not the one for a clear way
        // to goal.
        if (flag == 0 && (band == 3 || band == 5))
            return 0;
    }
    if (cpuKeepRunning(p) != 0 || cpuPlayInDefenceBand1(p))
        return 0;
    if (!aiF(p, 5, 28) && !mtRandomPercent(static_cast<int16_t>(c.v + 30 * (c.m12 ? 1 : 0))))
        return 0;
    const PlayerObject *best = nullptr;
    int32_t bestKind = 0;
    int32_t first = cpuFirstOfSide(p);
    // There is no early exit: each later match replaces the one before, so the lowest qualifying
    // id wins, and runnerOnside can draw for every mate on the way.
    for (int32_t id = first + 10; id >= first + 1; id--) {
        const PlayerObject *t = &motPlayers[id];
        if (!runnerOnside(c, t))
            continue;
        int32_t g = runnerKind(c, t);
        if (g < 0)
            continue;
        if (t->id != 0 && mtAngleDiff8(t->heading, t->aimDir) < 64 && mtAngleDiff8(t->facing, t->aimDir) < 64) {
            best = t;
            bestKind = g;
        }
    }
    if (!best)
        return 0;
    cpuPassStart(p, best->id, bestKind == 0 ? 64 : bestKind == 2 ? 80 : 1, 0);
    return 1;
}

// ---------------------------------------------------------------------------
// A pass to a near team-mate with an open lane to goal.

// The tendency draw: true when the team-mate is skipped.
static bool tendencySkips(const PlayerObject *p, const PlayerObject *t)
{
    const uint8_t *tv = cpuTeamValues(p);
    int32_t tendency = aiTendencyShift(tv[3], tv[34]);
    // A tendency of 50 accepts draws 0 to 49 out of 200. Only when that fails does the mate's own
    // key player weight get a second draw.
    if (mtRandom(200) < tendency)
        return false;
    return !(mtRandom(100) < cpuKeyPlayerWeight(t, 3));
}

int32_t cpuTryOpenManPass(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (cpuSides.holderUnpressed[side] || cpuPlayDepthBand(p->id) == 4)
        return 0;
    float s = aiSign(p);
    int32_t first = cpuFirstOfSide(p);
    for (int32_t id = first + 10; id >= first + 1; id--) {
        const PlayerObject *t = &motPlayers[id];
        if (!aiMotionLive(t) || t == p || aiAbsTrunc(t->posX) > 11033 || aiAbsTrunc(p->posX - t->posX) > 4096)
            continue;
        // Below plan level 3, and without the flag, a mate beyond the defence line is still
        // considered.
        if ((aiScratch.planLevel >= 3 || aiF(p, 5, 28)) && s * t->posX > s * matchState.defenceLineX[side ^ 1])
            continue;
        int32_t dz = static_cast<int32_t>(p->posZ - t->posZ);
        int32_t adz = dz < 0 ? -dz : dz;
        // A quarter of the sideways gap is allowed as ground lost: a mate 2000 to the side may be
        // just under 500 behind.
        if (!aiLaneToGoalOpen(t) || !(s * t->posX + static_cast<float>(adz / 4) > s * p->posX))
            continue;
        int32_t grade = t->ai.passGrade;
        uint32_t d2 = cpuDistSqPlayers(p, t);
        int32_t lane = mtAngleTo(p->posX, p->posZ, t->posX, t->posZ);
        switch (grade) {
        case 2:
        case 3:
        case 7:
            // Inside the switch, continue goes to the next mate, just as break does in effect.
            // These grades must also lie near the holder's play direction, which grades 5 and 6
            // need not.
            if (mtAngleDiff8(p->aimDir, p->playerAngle[id]) > 56 || tendencySkips(p, t))
                continue;
            if (d2 < cpuSq(4096) && adz < 3072 && cpuLane(p, lane, 16, d2)) {
                cpuPassStart(p, t->id, 2, 0);
                return 1;
            }
            break;
        case 5:
        case 6:
            if (tendencySkips(p, t))
                continue;
            if (d2 < cpuSq(4096) && adz < 3584 && cpuLane(p, lane, 16, d2)) {
                cpuPassStart(p, t->id, 2, 0);
                return 1;
            }
            break;
        case 8:
        case 9:
            // Grades 8 and 9 skip the tendency draw, the distance limit and the lane check; only
            // the sideways gap counts.
            if (adz < 4096) {
                cpuPassStart(p, t->id, 1, 0);
                return 1;
            }
            break;
        default: break;
        }
    }
    return 0;
}
