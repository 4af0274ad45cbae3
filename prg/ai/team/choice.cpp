// The behaviour choice: on a player's turn, while he runs to his target,
// the role slots that the team evaluations filled become behaviour codes;
// a supporting player of the side in possession (behaviour 8) with no role
// asks a chain of situational tests whether to start a run.  Both entries
// report whether they decided, so the dispatcher stops for that frame.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/services/svc_ai_support.h"

// Collapses a tactic setting to 0 or 1, so the weights in the scores below add a fixed amount
// however large the stored value is.
static int32_t flag(const PlayerObject *p, int32_t k) { return p->tacticSettings[k] != 0 ? 1 : 0; }
// Mirrors a coordinate by the player's side sign, so one comparison serves both directions of
// play. With a sign of -1, an x of -9500 becomes 9500 and counts as beyond 9241. Both sides of a
// comparison need the same treatment, while absolute distances need none.
static float sx(const PlayerObject *p, float x) { return aiSign(p) * x; }
static bool hasBall(const PlayerObject *p) { return aiOutOfPossession(p) == 0; }
// Zero belongs to the positive side: 0 and 5 match, 0 and -1 do not.
static bool sameZSide(float a, float b) { return (a >= 0.0f) == (b >= 0.0f); }
// The opposing side's line as a raw x, which callers still have to mirror with sx before an
// ordered comparison.
static float otherBack(const PlayerObject *p) { return matchState.defenceLineX[1 - aiSide(p)]; }
// A draw equal to the score passes too, so a score of 0 still succeeds on a draw of 0. Each call
// consumes a random number, so moving a call past another condition changes how many draws are
// made.
static bool passes(int32_t score) { return mtRandom(100) <= score; }

static bool openPlay()
{
    // Differing flags mean that exactly one side is defending; equal flags mean possession is not
    // settled, and no run may start.
    return matchState.sideDefending[0] != matchState.sideDefending[1] && !matchState.keeperHoldsBall &&
           mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY && aiScratch.tacticsTicks >= 16;
}

// Replaces the target with a point 44 steps of current velocity ahead. Mode 0 acts only when the
// target lies behind the player, mode 1 only when it does not, and other values act regardless. A
// target level with him counts as not behind.
void aiTargetAhead(PlayerObject *p, int32_t mode)
{
    // An arc run in progress keeps its own target.
    if (p->ai.arcRunStage != 0)
        return;
    float s = aiSign(p);
    bool behind = s * p->targetX < s * p->posX;
    if ((mode == 0 && !behind) || (mode == 1 && behind))
        return;
    float x = p->posX + 44.0f * p->velX, z = p->posZ + 44.0f * p->velZ;
    // Each axis is clamped separately with its sign kept: from x 13000 at velocity 20 the
    // projection is 13880, which becomes 13465.
    x = std::fabs(x) > 13465.0f ? (x >= 0.0f ? 13465.0f : -13465.0f) : x;
    z = std::fabs(z) > 8729.0f ? (z >= 0.0f ? 8729.0f : -8729.0f) : z;
    p->targetX = x;
    p->targetZ = z;
}

// ---------------------------------------------------------------------------
// The run tests.

static int32_t load18(const PlayerObject *p)
{
    // Forwards weigh on the load only from the third on: with a load of 1, two forwards leave it
    // at 1, three make it 2 and five make it 4.
    int32_t load = aiCountClassAhead(p, 18), near = aiCountForwards(p, 1);
    return near >= 3 ? load + near - 2 : load;
}

// Behaviour 34: the draw is made but the test never passes.
static int32_t runTest34(const PlayerObject *p)
{
    if (!openPlay() || !aiUrgeRoll(p) || !hasBall(p))
        return 0;
    int32_t side = aiSide(p);
    if (sx(p, p->posX) < sx(p, ballObject.posX) || std::fabs(p->posX - ballObject.posX) > 6732.5f ||
        sx(p, p->posX) < sx(p, matchState.shapeLineX[side]) || std::fabs(p->posZ - ballObject.posZ) > 5819.33f ||
        cpuPlayDepthBand(p->id) > 3 || std::fabs(ballObject.posZ) > 5160.0f || aiCountBehaviour(side, 34) != 0)
        return 0;
    int32_t att = aiTeamAttitude(aiTeam(p));
    // Attitude sets how much load is tolerated: 0 allows none, 1 allows 1, 4 allows 3 and the rest
    // 2. The comparison is load >= cap, so a load equal to the cap already refuses.
    int32_t cap = att == 0 ? 0 : att == 1 ? 1 : att == 4 ? 3 : 2;
    if (cap == 0 || load18(p) >= cap)
        return 0;
    int32_t score = 0;
    if (p->outfield < 27 || p->outfield > 31)
        score = aiS(aiPlayerOr1(aiNearestToBall(side)), 2, 21, 40) / 10;
    score += sx(p, p->posZ) < 0.0f ? 8 * flag(p, 3) + 4 * flag(p, 4) : 4 * flag(p, 6) + 8 * flag(p, 7);
    // The result is dropped but the random number is consumed, so removing the call would shift
    // the draws of the tests that follow in the chain.
    passes(score);
    return 0;
}

static int32_t runTest18(const PlayerObject *p)
{
    if (!openPlay() || !aiUrgeRoll(p) || !hasBall(p))
        return 0;
    int32_t side = aiSide(p), team = aiTeam(p);
    int32_t att = aiTeamAttitude(team);
    // Attitude 1 grants a place only in the opponent's half; other attitudes are used directly as
    // the cap, so 0 refuses unless the forwards added below raise it.
    int32_t cap = att == 1 ? (cpuPlayInOpponentHalf(p) ? 1 : 0) : att;
    if (p->outfield >= 27) {
        cap += aiCountForwards(p, 0);
        if (sx(p, p->posX) > 9241.0f)
            return 0;
    }
    if (load18(p) >= cap)
        return 0;
    int32_t m = aiCountBehaviour(side, 18);
    // Owner ids above 22 fall back to entry 0, which keeps the index within the player entries.
    const PlayerObject *o = &motPlayers[matchState.ballOwnerId <= 22 ? matchState.ballOwnerId : 0];
    int32_t oAngle = o->playerAngle[p->id];
    // Shortcut without a score draw: he is past halfway, the holder is behind him, within 4096,
    // facing within 48 angle units of him and slow enough. The speed limit falls with tiredness,
    // so at 100 it is 6400 - 1200 = 5200.
    if (sx(p, p->posX) > 0.0f && o->speed < 6400 - 12 * p->tiredness && o->playerDistSq[p->id] < 4096u * 4096u &&
        sx(p, o->posX) < sx(p, p->posX) && mtAngleDiff8(o->facing, oAngle) < 48)
        return 1;
    int32_t score = aiS(p, 5, 0, 40) / 2 + 10 + 8 * flag(p, 5) + 4 * flag(p, 4) + 4 * flag(p, 6);
    if (!passes(score))
        return 0;
    // When the holder faces him in band 4 but the inner test fails, the else branch is not tried;
    // control drops to the later tests. The inner test wants him less than 2048 behind the ball
    // and his target more than 2048 behind him: position 5000, ball 6000 and target 2500 pass.
    if (mtAngleDiff8(o->facing, oAngle) < 32 && cpuPlayDepthBand(p->id) == 4) {
        if (sx(p, ballObject.posX) - 2048.0f < sx(p, p->posX) && sx(p, p->targetX) + 2048.0f < sx(p, p->posX))
            return 1;
    } else if (std::fabs(p->posZ - ballObject.posZ) > 4096.0f && std::fabs(p->posZ) < 5160.0f &&
               sx(p, p->posX) > sx(p, matchState.shapeLineX[side])) {
        return 1;
    }
    if (p->outfield <= 9)
        return 0;
    // Outfield values 10 to 14 skip this block but can still qualify through the unpressed-holder
    // tests below.
    if (p->outfield >= 15 && std::fabs(p->posX - otherBack(p)) > 2048.0f &&
        std::fabs(p->posX - ballObject.posX) < 3072.0f && std::fabs(p->posZ - ballObject.posZ) < 8729.0f &&
        (std::fabs(p->posZ) <= 5160.0f || m == 0) && sx(p, p->posX) < sx(p, ballObject.posX) &&
        cpuOpponentPressure(p, p->aimDir, 32, 2048u * 2048u))
        return 1;
    if (!cpuSides.holderUnpressed[side] || std::fabs(p->posZ) >= 5160.0f)
        return 0;
    if (aiLaneToGoalOpen(p) || sx(p, p->posX) > sx(p, matchState.shapeLineX[side]))
        return 1;
    // The last route is open only while no one on the side is already on behaviour 18.
    if (m > 0)
        return 0;
    return std::fabs(p->posX - matchState.shapeFrontX[side]) <= 4096.0f;
}

static int32_t runTest33(const PlayerObject *p)
{
    if (!openPlay() || !aiUrgeRoll(p) || !hasBall(p) || aiCountBehaviour(aiSide(p), 33) != 0)
        return 0;
    int32_t score = aiS(p, 0, 4, 20) / 30 + (aiF(p, 4, 29) || aiF(p, 4, 31) ? 10 : 0);
    // The draw comes last in this condition, so it is made only for a player with role 3 who has a
    // marker. The position checks after it can still refuse a passed draw.
    if (aiScratch.teamRole[p->id] != 3 || p->ai.markedById == 0 || !passes(score))
        return 0;
    const PlayerObject *marker = aiPlayerOr1(p->ai.markedById);
    return sx(p, p->posX) >= sx(p, ballObject.posX) && std::fabs(p->posX - otherBack(p)) <= 2048.0f &&
           p->ballDistSq < 4096u * 4096u && p->playerDistSq[marker->id] < 1024u * 1024u;
}

static int32_t runTest32(const PlayerObject *p)
{
    if (!openPlay())
        return 0;
    int32_t side = aiSide(p), att = aiTeamAttitude(aiTeam(p));
    // Behaviours 32 and 15 share one allowance: attitude 2 allows one, 3 allows two, 4 allows
    // three, and 0 or 1 none.
    int32_t cap = att <= 1 ? 0 : att - 1;
    if (aiCountBehaviour(side, 32) + aiCountBehaviour(side, 15) >= cap)
        return 0;
    if (sx(p, p->posX) < 7193.0f || aiScratch.deepPlayCount == 0)
        return 0;
    // The settings bring the threshold closer: t runs from 1280 with none of them on to 1792 with
    // all three, so the line moves from 7961 to 7449. No draw is made in this test.
    float t = static_cast<float>(256 * (flag(p, 3) + 5) + 128 * flag(p, 4) + 128 * flag(p, 2));
    if (sx(p, p->posX) > 9241.0f - t && std::fabs(p->posZ) < 2856.0f && sx(p, p->targetX) < sx(p, p->posX))
        return 1;
    return sx(p, p->targetX) + 512.0f > sx(p, otherBack(p));
}

static int32_t runTest26(const PlayerObject *p)
{
    if (!openPlay() || !aiUrgeRoll(p) || !cpuInAttackZone(p))
        return 0;
    // He must be near the middle in z, across the centre from the ball and more than 2048 away
    // from it in z.
    if (std::fabs(p->posZ) >= 2344.0f || sameZSide(p->posZ, ballObject.posZ) ||
        std::fabs(p->posZ - ballObject.posZ) <= 2048.0f)
        return 0;
    int32_t score = (aiF(p, 4, 29) ? 40 : 10) + (aiF(p, 4, 31) ? 10 : 0);
    if (!passes(score))
        return 0;
    // Checked after the draw, so the random number is spent even when someone already holds
    // behaviour 26.
    return aiCountBehaviour(aiSide(p), 26) == 0;
}

int32_t aiRunTest24(const PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (!openPlay() || !hasBall(p) || aiLaneToGoalOpen(p) || cpuSides.holderUnpressed[side] ||
        aiScratch.alertLatch || aiScratch.alertCount)
        return 0;
    if (sx(p, ballObject.posX) > sx(p, p->posX) || std::fabs(p->posX - matchState.shapeFrontX[side]) >= 2048.0f ||
        !sameZSide(p->posZ, ballObject.posZ) || std::fabs(p->posZ) <= std::fabs(ballObject.posZ))
        return 0;
    // A player already on 24 continues without a draw while the count is at most one; a newcomer
    // needs it to be zero. aiBehaviourChoose reaches this test only with behaviour 8, so there the
    // newcomer path applies.
    if (p->aiBehaviour == 24)
        return aiCountBehaviour(side, 24) <= 1;
    int32_t score = aiF(p, 8, 20) ? (flag(p, 5) ? 2 : 5) : 1;
    int32_t dir;
    // The mirrored z picks which group of settings counts and which way the cone is turned, a
    // quarter turn of 0x4000 from his aim.
    if (sx(p, p->posZ) < 0.0f) {
        score += 4 * flag(p, 3) + flag(p, 4) + flag(p, 2);
        dir = p->aimDir + 0x4000;
    } else {
        score += 4 * flag(p, 7) + flag(p, 6) + 1 + flag(p, 8);
        dir = p->aimDir - 0x4000;
    }
    // The mask wraps the angle into 16 bits: 0x1000 - 0x4000 becomes 0xd000. Anyone counted in the
    // cone halves the score with truncation, so 5 becomes 2 and 1 becomes 0.
    if (cpuCountPlayersInCone(p, dir & 0xffff, 48, 8729u * 8729u, 2) != 0)
        score /= 2;
    if (!passes(score))
        return 0;
    return aiCountBehaviour(side, 24) == 0;
}

int32_t aiRunTest25(const PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (!openPlay() || !aiUrgeRoll(p) || !hasBall(p))
        return 0;
    if (std::fabs(p->posX - matchState.shapeFrontX[side]) > 2048.0f || !sameZSide(p->posZ, ballObject.posZ) ||
        std::fabs(p->posZ) <= std::fabs(ballObject.posZ))
        return 0;
    return p->aiBehaviour == 25 ? aiCountBehaviour(side, 25) <= 1 : 0;
}

static int32_t runTest29(const PlayerObject *p)
{
    uint8_t f = p->outfield;
    // aiUrgeRoll draws before the outfield range is looked at, so swapping these conditions would
    // change the draw sequence.
    if (matchState.ballOwnerId == 0 || aiCountBehaviour(aiSide(p), 29) >= 2 || !aiUrgeRoll(p) || f < 3 || f > 5)
        return 0;
    if (sx(p, p->posX) > 0.0f)
        return 0;
    return !cpuPlayInAttackBand1(p) && hasBall(p) && sx(p, ballObject.posX) - 2048.0f <= sx(p, p->posX) &&
           aiBehaviourClass(p) == 0;
}

static int32_t runTest46(const PlayerObject *p)
{
    // He must be level with or ahead of the ball, yet at least 1024 short of the opposing back
    // line.
    if (sx(p, ballObject.posX) > sx(p, p->posX) || sx(p, p->posX) + 1024.0f > sx(p, otherBack(p)))
        return 0;
    int32_t c = mtAiSup.positionClassOrTactic(p, 1);
    return c == 2 || (c == 1 && p->outfield >= 27);
}

// ---------------------------------------------------------------------------
// The two entries.

static bool busyCode(uint8_t b) { return b == 12 || b == 14 || b == 37 || b == 41 || b == 55; }

static void toKeeperHolds(PlayerObject *p)
{
    aiBehaviourChange(p, 7);
    p->aiPartnerId = 0;
}

// A marking target set: he marks (behaviour 39) unless engaged or already
// marking.
static void markingTurn(PlayerObject *p)
{
    // Callers report a decision whether or not anything changes here, so a set partner ends the
    // turn before any slot or run test.
    if (!aiPlayerEngaged(p) && p->aiBehaviour != 39) {
        aiSetBehaviour(p, 39);
        p->aiWork[2] = p->aiPartnerId;
    }
}

// The set-slots in table order: the first that names him gives the code.
static int32_t setSlotCode(const PlayerObject *p)
{
    const AiScratch &a = aiScratch;
    uint8_t id = p->id;
    int32_t side = aiSide(p);
    const struct {
        uint8_t slot, code;
    } slots[] = {{a.supportRunner1, 9}, {a.supportRunner2, 10}, {a.supportRunner3, 11}, {a.roleSlot19, 19},
                 {a.roleSlot20, 20},    {a.roleSlot30, 30},     {a.roleSlot28, 28},     {a.roleSlot22, 22},
                 {a.roleSlot21, 21},    {a.roleSlot23, 23},     {a.roleSlot13, 13},     {a.roleSlot15[side], 15}};
    // Table order is precedence: a player named in both supportRunner1 and roleSlot15 gets 9. The
    // roleSlot17 cells are consulted last, and 0 means no slot names him.
    for (const auto &s : slots)
        if (s.slot == id)
            return s.code;
    for (uint8_t cell : a.roleSlot17)
        if (cell == id)
            return 17;
    return 0;
}

int32_t aiBehaviourChoose(PlayerObject *p)
{
    if (matchState.keeperHoldsBall) {
        toKeeperHolds(p);
        return 1;
    }
    uint8_t b = p->aiBehaviour;
    if (busyCode(b))
        return 0;
    if (matchState.sideDefending[0] == matchState.sideDefending[1] || mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY ||
        aiScratch.tacticsTicks < 16)
        return 0;
    if (aiNearestToBall(aiSide(p)) == p->id || p->actState != ACT_ST_RUN_TO_TARGET)
        return 0;
    // Ranks above marking and clears the partner, so a later turn does not fall into the marking
    // branch.
    if (aiScratch.roleSlot45 == p->id) {
        aiBehaviourChange(p, 45);
        p->aiPartnerId = 0;
        return 1;
    }
    if (p->aiPartnerId) {
        markingTurn(p);
        return 1;
    }
    aiCoverForBackUpdate(p);
    if (int32_t code = setSlotCode(p)) {
        // Holding the same code already counts as decided, but neither the behaviour nor the
        // target is set again. A new code moves the target only if it lies behind him.
        if (p->aiBehaviour != code) {
            aiSetBehaviour(p, static_cast<uint8_t>(code));
            aiTargetAhead(p, 0);
        }
        return 1;
    }
    if (aiScratch.roleSlot31 == p->id) {
        aiBehaviourChange(p, 31);
        return 1;
    }
    if (p->aiBehaviour != 8 || p->aiWork[0] != 0)
        return 0;
    // The first test to pass wins and stops the rest, so the order fixes both the priority and
    // which random draws are made.
    static const struct {
        int32_t (*test)(const PlayerObject *);
        uint8_t code;
    } chain[] = {{runTest34, 34}, {runTest18, 18}, {runTest33, 33},
                 {runTest32, 32}, {runTest26, 26}, {aiRunTest24, 24}};
    for (const auto &c : chain)
        if (c.test(p)) {
            aiBehaviourChange(p, c.code);
            return 1;
        }
    aiRunTest25(p);   // for its draws only
    if (runTest29(p)) {
        aiBehaviourChange(p, 29);
        return 1;
    }
    return 0;
}

int32_t aiBehaviourApply(PlayerObject *p)
{
    if (matchState.keeperHoldsBall) {
        toKeeperHolds(p);
        return 1;
    }
    int32_t side = aiSide(p);
    // The player nearest the ball is left undecided here, as is anyone not running to a target.
    if (aiNearestToBall(side) == p->id || p->actState != ACT_ST_RUN_TO_TARGET || busyCode(p->aiBehaviour))
        return 0;
    const AiScratch &a = aiScratch;
    // Slot 51 wins when both name him. This, the line step-up and marking come before
    // aiOpenPlayGate, so they do not depend on it.
    if (a.roleSlot51 == p->id || a.roleSlot45 == p->id) {
        aiBehaviourChange(p, a.roleSlot51 == p->id ? 51 : 45);
        p->aiPartnerId = 0;
        return 1;
    }
    // Once stepping up he stays so: the turn is claimed without asking aiLineStepUp again, and any
    // marking partner is dropped.
    if (p->aiBehaviour == 43 || p->aiBehaviour == 44) {
        p->aiPartnerId = 0;
        return 1;
    }
    int32_t k = aiLineStepUp(p);
    if (k == 1 || k == 2) {
        aiBehaviourChange(p, k == 1 ? 43 : 44);
        p->aiWork[0] = 0;
        // Only code 43 gets a new target, and only outside an arc run; code 44 keeps the one he
        // has.
        if (k == 1 && p->ai.arcRunStage == 0) {
            p->targetX = p->posX + 44.0f * p->velX;
            p->targetZ = p->posZ + 44.0f * p->velZ;
        }
        p->aiPartnerId = 0;
        return 1;
    }
    if (p->aiPartnerId) {
        markingTurn(p);
        return 1;
    }
    if (!aiOpenPlayGate())
        return 0;
    const struct {
        uint8_t slot, code;
    } slots[] = {{a.roleSlot53, 53}, {a.roleSlot48, 48}, {a.roleSlot52, 52}, {a.roleSlot50, 50}};
    for (const auto &s : slots)
        if (s.slot == p->id) {
            aiBehaviourChange(p, s.code);
            return 1;
        }
    // The slot is kept per side, and its parameter is handed to the behaviour through aiWork[0]
    // after the change.
    if (a.roleSlot16[side] == p->id) {
        aiBehaviourChange(p, 16);
        p->aiWork[0] = a.roleSlot16Param[side];
        return 1;
    }
    // Only players already on 36 or 42 can move on to 46; for others the test is not run.
    if ((p->aiBehaviour == 36 || p->aiBehaviour == 42) && runTest46(p)) {
        aiBehaviourChange(p, 46);
        p->aiWork[1] = 4;
        return 1;
    }
    return 0;
}
