// Team roles: every 20 frames the ten outfield players of the side in
// possession are sorted into attacking roles (0 in his place, 1 joins the
// attack, 2 supports high up, 3 stands in the attack line) and the other
// side's roles fade one step at a time.  The same run counts the AI's
// ticks since the kick-off (tacticsTicks).  Roles live in AiScratch.teamRole
// per actor; 255 marks, inside one run only, a former attack-line player
// who earns a wider tolerance.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/act/act.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/restart/restart.h"

// Grades the ten outfield players of one side by their part in its attack and lowers the other
// side's grades step by step. aiTeamRolesUpdate gathers the ball point, the shape lines from
// matchState and a tendency level into a RoleCtx, and rolesOfAttack picks one of three rule sets
// by the depth band of the play. rolesOutsidePlay runs last and overrides the result at stoppages.
// The shape lines must already be measured when a run starts; the grades stay in
// aiScratch.teamRole, where the sprint limit in targets.cpp reads them too.
static const uint8_t kWas3 = 255;

// The exponent comes first and the base second: aiIntPow(2, 4096) is 4096 squared, 16777216. An
// exponent of zero or less gives 1.
int32_t aiIntPow(int32_t n, int32_t a)
{
    int32_t r = 1;
    for (int32_t i = 0; i < n; i++)
        r *= a;
    return r;
}

static uint8_t &role(int32_t id) { return aiScratch.teamRole[id]; }

// Covers the same ten ids that rolesOfAttack grades. It belongs outside a run, because a 255 mark
// would pass as a very high role.
uint8_t aiCountRolesAtLeast(int32_t r)
{
    int32_t first = aiSideFirstPlayer(0)->id, n = 0;
    for (int id = first; id < first + 10; id++)
        if (aiMotionLive(&motPlayers[id]) && role(id) >= r)
            n++;
    return static_cast<uint8_t>(n);
}

// Returns 1 for a player who is not live, so 0 means both live and free of the duties tested here.
int32_t aiPlayerEngaged(const PlayerObject *p)
{
    if (!aiMotionLive(p))
        return 1;
    int32_t side = aiSide(p);
    bool nearest = aiNearestToBall(side) == p->id;
    uint8_t b = p->aiBehaviour, st = p->actState;
    if (aiOutOfPossession(p)) {
        if (nearest || b == 15 || b == 16 || b == 43 || b == 44 || (b >= 48 && b <= 53 && b != 49))
            return 1;
        if (st == ACT_ST_PRESS || st == ACT_ST_COVER || st == ACT_ST_HOLD_BACK || st == ACT_ST_GUARD_POST ||
            st == ACT_ST_LOOSE_BALL || st == ACT_ST_PRESS_HOLDER)
            return 1;
        if (st != ACT_ST_SCENE_WALK && actIgnoresBallHit(p))
            return 1;
    } else if (nearest && p->ballDistSq < 1048576u) {
        // In possession the nearest man counts only within 1024 of the ball (1048576 is 1024
        // squared); out of possession he counts at any distance.
        return 1;
    }
    return b == 38 ? 1 : 0;
}

// The ball point of the roles and of the restart marking: the ball, or the
// taker's restart spot at throw-ins, corners and goal kicks (the spot the
// ball is put down at, not where it went out).
void aiRoleBallPoint(float *bx, float *bz)
{
    uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
    if (ph == MT_PHASE_THROW_IN || ph == MT_PHASE_CORNER || ph == MT_PHASE_GOAL_KICK) {
        mtRestartSpot(bx, bz, matchState.kickerId);
        return;
    }
    *bx = ballObject.posX;
    *bz = ballObject.posZ;
}

static void fadeDefenders()
{
    uint8_t n = aiScratch.roleRunCount;
    // Roles drop on every third run. A player who passes the keep test is spared at odd counts, so
    // over 3, 6, 9 and 12 he loses a step at 6 and 12 only.
    if (n % 3 != 0)
        return;
    int32_t first = aiSideFirstPlayer(1)->id;
    for (int id = first; id < first + 10; id++) {
        const PlayerObject *p = &motPlayers[id];
        bool keep = cpuPlayInAttackBand2(p) && aiSign(p) * p->posX > 7961.0f && std::fabs(p->posZ) < 4392.0f &&
                    n % 6 != 0;
        // The zero test stops the unsigned role from wrapping to 255, the value of kWas3.
        if (!keep && role(id) != 0)
            role(id) -= 1;
    }
}

// Inputs shared by one run, in pitch coordinates: s is the side sign, edge the side's front line,
// mid the line halfway between its front and defence lines, l the whole-number size of edge. The
// rules multiply x by s before comparing depths.
struct RoleCtx {
    float s, bx, bz, edge, mid;
    int32_t level, l;
};

static bool sameSign(float a, float b) { return (a >= 0.0f) == (b >= 0.0f); }
static int32_t edgeGap(float x, const RoleCtx &c)
{
    return std::abs(static_cast<int32_t>(x) - static_cast<int32_t>(c.edge));
}
// Leans a third of the way to the target: from 3000 with a target of 6000 it gives 4000.
static float smoothed(const PlayerObject *p) { return (2.0f * p->posX + p->targetX) / 3.0f; }
static float predicted(const PlayerObject *p, float s)
{
    // Only speed toward the attacked goal is projected. The result is also left in scratchTargetX,
    // so a call changes shared state.
    float x = p->posX;
    if (s * p->velX > 0.0f)
        x += 44.0f * p->velX;
    aiScratch.scratchTargetX = x;
    return x;
}

// Bands 2 and 3: the play in the own half, not deep.
static int32_t rolesMiddle(const PlayerObject *p, const RoleCtx &c, int32_t cur)
{
    // The first rule that holds decides, so their order is their rank. With -1 the caller leaves
    // the reset value in place.
    float s = c.s, sx = s * p->posX, sbx = s * c.bx;
    if (aiInHoldState(p))
        return 3;
    if (p->aiBehaviour == 13 && sx > sbx)
        return 3;
    // A front line at 11241 gives (11241 - 9241) / 2 = 1000, and a former role 3 player gets 1280
    // more, so his allowed gap grows from 2048 to 4328.
    int32_t extra = (c.l > 9241 ? (c.l - 9241) / 2 : 0) + (cur == kWas3 ? 1280 : 0);
    float ledX = smoothed(p) + 24.0f * p->velX;
    if (sbx < sx + 1024.0f && edgeGap(ledX, c) < extra + 2048 &&
        std::fabs(aiLerpTenth(p->posZ, -0.5f * c.bz, 2.0f)) < 3368.0f)
        return 3;
    if (aiIsSupportRunner(p) && sbx < sx + 2048.0f && sameSign(c.bz, p->posZ))
        return 2;
    if (sbx < sx + 2048.0f && aiLaneToGoalOpen(p))
        return 3;
    if (std::fabs(p->posX - c.edge) < 1536.0f)
        return 3;
    if (std::fabs(aiLerpTenth(p->posZ, -c.bz, 1.0f)) < 5160.0f && sx > sbx - 2048.0f && sx > s * c.mid)
        return 2;
    float sp = s * predicted(p, s);
    if (sp > sbx)
        return 2;
    int32_t lv = c.level;
    // At level 2 he may be 6144 from the ball in z and 1536 behind it, but his predicted x must
    // pass 2248.
    if (std::fabs(p->posZ - c.bz) <= static_cast<float>((lv + 10) * 512) &&
        sbx - static_cast<float>(768 * lv) <= sp && static_cast<float>(3272 - 512 * lv) < sp)
        return 1;
    return -1;
}

// Bands 4 and 5: the play deep or wide near the own goal.
static int32_t rolesDeep(const PlayerObject *p, const RoleCtx &c, int32_t cur)
{
    float s = c.s, sx = s * p->posX;
    if (aiInHoldState(p))
        return 3;
    int32_t extra = c.l > 9241 ? (c.l - 9241) * 2 / 3 : 0;
    if (cur == kWas3)
        extra += 1280;
    else if (aiLaneToGoalOpen(p))
        extra += 512;
    float ledX = smoothed(p) + 24.0f * p->velX;
    if (edgeGap(ledX, c) < extra + 1280) {
        if (std::fabs(p->posZ) < 5160.0f)
            return 3;
        if (std::fabs(aiLerpTenth(p->posZ, -0.5f * c.bz, 1.0f)) < 5672.0f)
            return 2;
    }
    // The needed depth falls as the ball comes away from the goal line: with the ball at 10465 it
    // is 7449 - 1000 = 6449.
    if (sx > 7449.0f - (13465.0f - std::fabs(c.bx)) / 3.0f && std::fabs(p->posZ) < 3368.0f)
        return 2;
    if (static_cast<float>(6544 - 512 * c.level) < sx)
        return 1;
    return -1;
}

// Bands 0 and 1: the play in the opponents' half or near the halfway line.
static int32_t rolesHigh(const PlayerObject *p, const RoleCtx &c, int32_t cur)
{
    float s = c.s, sx = s * p->posX, sbx = s * c.bx;
    if (aiInHoldState(p))
        return 3;
    int32_t extra = cur == kWas3 ? 1280 : 0;
    if (sx + static_cast<float>(extra) + 2048.0f > sbx && aiLaneToGoalOpen(p))
        return 3;
    if (edgeGap(smoothed(p), c) < extra + 1536)
        return 3;
    if (std::fabs(p->posZ) < 5160.0f && sx > sbx - 2048.0f && sx > s * c.mid)
        return 2;
    if (aiIsSupportRunner(p) && sx + 2048.0f > sbx && sameSign(c.bz, p->posZ))
        return 1;
    float sp = s * predicted(p, s);
    // The cast drops fractions, so a forward speed below 1 counts as none.
    if (s * static_cast<float>(static_cast<int32_t>(p->velX)) > 0.0f && sbx - static_cast<float>(512 * c.level) < sp)
        return 1;
    return -1;
}

static void rolesOfAttack(const RoleCtx &base, int32_t first)
{
    int32_t side = aiSide(&motPlayers[first]);
    uint8_t nearest = aiNearestToBall(side);
    // The nearest man to the ball restarts at 0 and is skipped below, so he ends this pass without
    // an attacking role.
    for (int id = first; id < first + 10; id++)
        role(id) = role(id) == 3 && id != nearest ? kWas3 : 0;
    int32_t band = cpuPlayDepthBand(first);
    for (int id = first; id < first + 10; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (!aiMotionLive(p) || id == nearest)
            continue;
        if (band != 0 && band != 1 && base.s * p->posX < 0.0f)
            continue;
        int32_t cur = role(id);
        int32_t r = band == 2 || band == 3 ? rolesMiddle(p, base, cur) : band >= 4 ? rolesDeep(p, base, cur)
                                                                                   : rolesHigh(p, base, cur);
        if (r >= 0)
            role(id) = static_cast<uint8_t>(r);
    }
    // Marks that no rule replaced must go, or later readers would take 255 for a real role.
    for (int id = first; id < first + 10; id++)
        if (role(id) == kWas3)
            role(id) = 0;
}

static void rolesOutsidePlay(int32_t first, const RoleCtx &c)
{
    uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
    for (int id = first; id < first + 10; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (!aiMotionLive(p))
            continue;
        if (ph != MT_PHASE_IN_PLAY && cpuInAttackZone(p))
            role(id) = 3;
        if (ph != MT_PHASE_THROW_IN)
            continue;
        // The taker loses even a 3 given just above. Others within 4096 of the stoppage point get
        // 3, and the last rule can only raise a role to 2.
        if (id == matchState.kickerId)
            role(id) = 0;
        else if (mtDistSqF(p->posX, p->posZ, matchState.stoppageX, matchState.stoppageZ) <
                 static_cast<float>(aiIntPow(2, 4096)))
            role(id) = 3;
        else if (c.s * matchState.stoppageX < c.s * p->posX + 1536.0f && std::fabs(p->posZ - c.bz) < 10265.0f &&
                 role(id) < 2)
            role(id) = 2;
    }
}

void aiKickoffReset() { aiScratch.tacticsTicks = 0; }

void aiTeamRolesUpdate()
{
    AiScratch &a = aiScratch;
    RoleCtx c;
    aiRoleBallPoint(&c.bx, &c.bz);
    // Holding at 255 keeps a long match from looking like a fresh kick-off to the under-16 test in
    // targets.cpp.
    if (a.tacticsTicks != 255)
        a.tacticsTicks += 1;
    a.roleRunCount += 1;
    fadeDefenders();
    const PlayerObject *fp = aiSideFirstPlayer(0);
    int32_t side = aiSide(fp);
    c.s = aiSign(fp);
    c.edge = matchState.shapeFrontX[side];
    c.mid = matchState.shapeLineX[side];
    c.l = std::abs(static_cast<int32_t>(c.edge));
    int32_t other = aiTeam(fp) ^ 1;
    // The level comes from the opposing team's tendency, in whole steps of 14: a shifted value of
    // 60 gives 4.
    c.level = aiTendencyShift(static_cast<uint8_t>(12 * aiTeamTendency(other)), aiStrategyMode(other)) / 14;
    rolesOfAttack(c, fp->id);
    rolesOutsidePlay(fp->id, c);
}
