// Running pace: how fast a computer-run player runs to his movement target,
// decided apart from where the target lies.  On his 22-frame turn the pace
// mode (0-6) drops for a tired player, is held to a jog early in a move, and
// otherwise moves toward what his behaviour, his distances to the target and
// to the ball and the shape of both teams call for; most rules move it one
// or two steps per turn, so a player speeds up and slows down over a few
// turns.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/data/db_logic.h"
#include "prg/data/team_sheet.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/services/svc_ai_support.h"

// The distances d, bd and ballDistSq are squares, so the limits are squared to match instead of
// taking roots. The largest radius used here, 6144, gives 37748736, which fits 32 bits easily.
static constexpr uint32_t sq(uint32_t n) { return n * n; }

// What the rules read, gathered once per update.  Primes are side-relative
// x values: larger lies nearer the goal he attacks.
// Distances along one axis are compared as they are, to the fraction; only
// the marker's rules take the truncated differences their bounds are set on.
struct PaceCtx {
    PlayerObject *p;
    // Both are squared: d is his distance to the movement target as handed in by the caller, bd
    // his distance to the ball.
    uint32_t d, bd;
    // s is the sign that turns x into side-relative x. P, T and B are the player, his target and
    // the ball; L is the other side's back line and mid his own side's shape line, so L < P means
    // he is already beyond that back line.
    float s, P, T, B, L, mid;
    int32_t side, v;
    bool inPossession;
};

// This is a reference to the player's stored pace, so a rule changes it even though the context is
// const, and a later test in the same turn reads the new value.
static uint8_t &mode(const PaceCtx &c) { return c.p->aiRunMode; }
static void setPace(const PaceCtx &c, int32_t v) { mode(c) = static_cast<uint8_t>(v); }
// Neither up nor down clamps, and down at 0 would wrap the byte to 255. The callers test the mode
// first; a new rule must do the same.
static void up(const PaceCtx &c) { mode(c) += 1; }
static void down(const PaceCtx &c) { mode(c) -= 1; }
static void step(const PaceCtx &c, int32_t g, int32_t st)
{
    mode(c) = static_cast<uint8_t>(static_cast<int32_t>(
        aiStepToward(static_cast<float>(g), static_cast<float>(mode(c)), static_cast<float>(st))));
}

// The mark raises the tiredness limits in tiredRules and the slowing margin in shapePace. The
// captain's bonus is added before the cap, so a scaled 95 becomes 105 and is returned as 99.
static int32_t staminaMark(const PlayerObject *p)
{
    int32_t v = mtAbilityScale(aiA(p, 5, 7), 60);
    if (p->squadSlot == g_teamSheet[aiTeam(p)].captainSlot)
        v += 10;
    return v > 99 ? 99 : v;
}

int32_t aiRunClass(const PlayerObject *player)
{
    if (player->actState != ACT_ST_RUN_TO_TARGET)
        return 1;
    switch (player->actSub) {
    // The bar is a third of his present top speed and falls as he tires: 2133 at tiredness 0, 1933
    // at tiredness 50. Class 0 lets defaultRule ease off from 2048 units out instead of 1024.
    case 0: case 1: return player->speed >= (6400 - 12 * player->tiredness) / 3 ? 1 : 0;
    case 4: case 5: case 6: case 12: case 13: case 19: case 20: case 27: case 28: case 29: case 40: return 0;
    case 7: case 8: return 2;
    default: return 1;
    }
}

// ---------------------------------------------------------------------------
// The shared rules.

static void defaultRule(const PaceCtx &c)
{
    // Being beyond the other back line is tested before the distances, so a slow player there
    // speeds up even when he is close to his target.
    if (c.L < c.P && mode(c) < 4)
        up(c);
    else if ((c.d < sq(2048) && aiRunClass(c.p) == 0) || c.d < sq(1024))
        step(c, 1, 1);
    else if (c.p->tiredness == 0 || c.d >= sq(3072))
        step(c, 4, 2);
    else
        step(c, 2, 1);
}

static void sharedRule(const PaceCtx &c)
{
    PlayerObject *p = c.p;
    float lastLine = c.s * aiPredictedLastLine(1 - c.side, 100);
    // He eases off when the target is close behind him and he has not yet reached the predicted
    // last line.
    if (c.d < sq(2048) && c.T < c.P && c.P < lastLine && mode(c) > 4)
        return down(c);
    // The target lies ahead, and the fewer players counted around it, the faster he goes: none
    // within 2560 calls for 6, none within 2048 or a run of over 4096 for 5. If neither holds, the
    // rules below still decide.
    if (c.d > sq(512) && c.T > c.P) {
        if (cpuCountPlayersNear(c.side, p->targetX, p->targetZ, 2560) == 0)
            return step(c, 6, 2);
        if (cpuCountPlayersNear(c.side, p->targetX, p->targetZ, 2048) == 0 || c.d > sq(4096))
            return step(c, 5, 2);
    }
    if (c.bd < sq(3072) && c.d > sq(2048))
        return step(c, 5, 2);
    if (c.d < sq(1024) && p->speed == 0) {
        if (c.P < c.mid)
            return step(c, 1, 1);
        float edge = c.s * matchState.shapeFrontX[c.side];
        // edge - P is how far the front of his team's shape lies ahead of him. A standing player
        // near the ball or near that front stays livelier (3) than one left well behind it (2).
        if (p->ballDistSq < sq(6144) || edge - c.P <= 3072.0f)
            return step(c, 3, 1);
        return step(c, 2, 1);
    }
    step(c, 4, 1);
}

// ---------------------------------------------------------------------------
// Rules of single behaviours.

static void supportRunnerPace(const PaceCtx &c)
{
    PlayerObject *p = c.p;
    if (std::fabs(p->posZ - ballObject.posZ) > 8729.0f)
        return step(c, c.d > sq(2048) ? 4 : 2, 1);
    // This ends the turn, so the distance rules below start from 4 or more. Close to the target
    // they can step 4 down to 3, and the next turn lifts him back to 4 here.
    if (mode(c) < 4)
        return setPace(c, 4);
    if (c.d <= sq(2048)) {
        if (c.d >= sq(1024))
            return step(c, 4, 1);
        return step(c, p->ballDistSq < sq(4096) ? 3 : 2, 1);
    }
    step(c, aiScratch.alertLatch ? 6 : 5, 1);
}

static void leadStrikerPace(const PaceCtx &c)
{
    PlayerObject *p = c.p;
    // This is the one jump straight to 6 in this rule. It needs his aim and heading to agree and
    // the ball to be well away from the halfway line.
    if (mtAngleDiff8(p->aimDir, p->heading) < 32 && std::fabs(ballObject.posX) > 6732.5f &&
        std::fabs(p->posX) < 9241.0f && mode(c) < 6)
        return setPace(c, 6);
    if (c.L < c.P && mode(c) < 4)
        return up(c);
    if (c.T > c.P && c.d > sq(1024) && mode(c) <= 3)
        return step(c, 4, 2);
    if (mode(c) >= 3 && c.d < sq(1024) && c.bd > sq(4096))
        down(c);
}

static void lineHoldPace(const PaceCtx &c)
{
    float t = static_cast<float>(aiF(c.p, 8, 19));
    // The two margins slow him before he reaches the other back line, the nearer one first because
    // it allows a lower pace. With t at 0 they are 32 and 256 units, with t at 1 they are 160 and
    // 896.
    if (c.L < c.P + 128.0f * t + 32.0f && mode(c) > 3)
        return down(c);
    if (c.L < c.P + 640.0f * t + 256.0f && mode(c) > 4)
        return down(c);
    if (c.d < sq(1024) && mode(c) > 4)
        return down(c);
    if (c.d > sq(1536) && c.P < c.T && mode(c) < 5)
        return step(c, 5, 2);
    // The line rule can leave him at 3 for a turn; here he is brought back to 4 once nothing above
    // applies.
    if (mode(c) <= 3)
        setPace(c, 4);
}

static void attackPlacePace(const PaceCtx &c)
{
    PlayerObject *p = c.p;
    if (c.T < c.P - 2048.0f && mode(c) > 4)
        return down(c);
    // The target is behind him but the ball is still ahead, so a class 2 player drops to 1 at once
    // instead of running back.
    if (c.T < c.P && c.P < c.B && mtAiSup.positionClassOrTactic(p, 1) == 2 && mode(c) > 1)
        return setPace(c, 1);
    int32_t cls = actPositionClass(p);
    if (mode(c) < 4) {
        uint32_t r = cpuPlayDepthBand(p->id) == 4 && std::fabs(p->posX) < 9241.0f ? 2048 : 2816;
        // The radius shrinks by 512 per class, so class 2 gets 1792, or 1024 in the central band 4
        // case. The subtraction is unsigned, so a class above 4 would wrap the smaller radius to a
        // huge value.
        r -= 512u * static_cast<uint32_t>(cls);
        if (c.d > r * r)
            return step(c, 4, 1);
        if (c.s * aiPredictedLastLine(1 - c.side, 100) < c.P)
            return up(c);
    }
    // The burst toward 5 is open only early in the move, and longer for a bolder attitude:
    // attitude 2 gives 28 ticks.
    int32_t k = 6 * aiTeamAttitude(aiTeam(p)) + 16;
    if (aiScratch.playTicks < k && c.inPossession && c.T - 2048.0f > c.P && (cls == 2 || (cls == 1 && c.P > c.mid)))
        return step(c, 5, 2);
    if (c.d < sq(1280)) {
        if (c.P < c.mid)
            return step(c, 1, 1);
        return step(c, p->ballDistSq < sq(6144) ? 3 : 2, 1);
    }
    if (c.d < sq(2048) && (mode(c) > 4 || (c.T < c.P && mode(c) > 2)))
        return down(c);
    // The last slowing below needs the ball to be well ahead of him along the pitch; otherwise the
    // pace stays as it is.
    if (std::fabs(p->posX - ballObject.posX) <= 6732.5f || c.B <= c.P)
        return;
    if (c.d < sq(2048) && mode(c) > 2)
        down(c);
}

static void shapePace(const PaceCtx &c)
{
    PlayerObject *p = c.p;
    int32_t cls = actPositionClass(p);
    uint8_t f = p->outfield;
    float own = c.s * matchState.defenceLineX[c.side];
    if (c.inPossession && mode(c) < 4) {
        // The hurry radius is 2816, 2304 or 1792 for classes 0, 1 and 2. Codes from 22 up in class
        // 2 speed up whatever the distance.
        uint32_t r = static_cast<uint32_t>(2816 - 512 * cls);
        if ((f >= 22 && cls == 2) || c.d > r * r)
            return up(c);
    }
    // On a long run the first case lifts the pace to 4 at most. The second, for targets near or
    // behind his own back line and for codes below 10, lifts it to 5.
    if (c.d > sq(3072) && ((aiScratch.markSituation != 2 && c.T < c.mid && mode(c) < 4) ||
                           ((c.T < own + 2048.0f || f < 10) && mode(c) < 5)))
        return up(c);
    if (mode(c) < 5) {
        // r is how close to the other back line he may be before hurrying. A class outside 1 to 10
        // gives 0, so he has to be past the line.
        int32_t pc = dbPositionClass(f);
        float r = pc >= 1 && pc <= 5 ? 4096.0f : pc <= 7 && pc >= 6 ? 3584.0f : pc == 8 ? 3072.0f
                : pc == 9 || pc == 10 ? 2048.0f : 0.0f;
        if (c.L < c.P + r && mode(c) < 4)
            return up(c);
    }
    if (aiScratch.markSituation == 0) {
        if (f < 15 && mode(c) < 4)
            return setPace(c, 4);
    } else if (c.P < c.T && mode(c) > 3) {
        return down(c);
    }
    int32_t ct = mtAiSup.positionClassOrTactic(p, 1);
    // Class 0 is held at 4 from both sides; at exactly 4 it goes on to the rules below.
    if (ct == 0) {
        if (mode(c) < 4)
            return setPace(c, 4);
        if (mode(c) > 4)
            return down(c);
    } else if (ct == 2 && c.P > 0.0f && c.B + 2560.0f < c.T) {
        return step(c, 1, 2);
    }
    if (f > 14 && c.d < sq(2048) && std::fabs(p->posX - matchState.defenceLineX[c.side]) > 2048.0f) {
        if (c.B + 2560.0f < c.T)
            return step(c, 1, 2);
        // The margin shrinks with tiredness and grows with the stamina mark. At tiredness 20 and
        // mark 60 it is 512 - 320 + 960 = 1152, so the ball must lie over 1152 behind the target;
        // a more tired man slows sooner.
        if (mode(c) > 3 && (std::fabs(p->posX - p->targetX) < 1024.0f ||
                            c.B + 512.0f - 16.0f * p->tiredness + 16.0f * static_cast<float>(c.v) < c.T))
            return down(c);
        if (c.P < c.T || aiScratch.alertCount == 0) {
            if (mode(c) > 2 && (std::fabs(p->posZ - ballObject.posZ) > 4096.0f || p->ballDistSq > sq(6144)))
                return down(c);
            if (c.d < sq(1024) && mode(c) > 2)
                return down(c);
        }
    }
    if (mode(c) > 4)
        down(c);
}

static void markerClosing(const PaceCtx &c, const PlayerObject *m)
{
    // The marked man is further upfield, so the marker is already between him and the goal he
    // defends and can settle to 3 near his place.
    if (c.s * m->posX > c.P && c.d < sq(1536))
        step(c, 3, 1);
}

static void markerRole2(const PaceCtx &c, const PlayerObject *m)
{
    PlayerObject *p = c.p;
    int32_t dz = aiAbsTrunc(p->posZ - ballObject.posZ), mz = aiAbsTrunc(m->posZ - ballObject.posZ);
    // When he or his man is far across the pitch from the ball there is little urgency, so this
    // comes before the test for a man who has got behind him.
    if ((dz > 8729 || mz > 8729) && c.d < sq(3072))
        return step(c, c.d < sq(1536) ? 1 : 2, 1);
    if (c.s * m->posX < c.P)
        return step(c, 5, 1);
    if (static_cast<float>(dz) > 5819.33f || static_cast<float>(mz) > 5819.33f)
        return step(c, 3, 1);
    if (c.d < sq(1536))
        return step(c, 2, 1);
    if (mode(c) < 3)
        return step(c, 3, 2);
    if (mode(c) > 4)
        return down(c);
    if (c.d > sq(2560)) {
        if (mode(c) == 3)
            setPace(c, 4);
        return;
    }
    markerClosing(c, m);
}

// These rules mostly set the pace outright instead of stepping, so a marker of a role 3 man reacts
// within one turn. An open lane to goal is tested first, then a man who has got goal side of him.
static void markerRole3(const PaceCtx &c, const PlayerObject *m)
{
    PlayerObject *p = c.p;
    if (aiLaneToGoalOpen(m) && c.d > sq(2048)) {
        if (mode(c) < 5)
            setPace(c, 5);
        return;
    }
    if (c.d > sq(1024) && c.s * m->posX < c.P)
        return setPace(c, 5);
    if (cpuInDefenceZone(p) && m->speed < 4096 && c.d < sq(2048) && aiAbsTrunc(p->posX - p->targetX) < 1536)
        return setPace(c, 3);
    if (c.d > sq(2560))
        return setPace(c, 5);
    if (aiScratch.alertLatch && c.d > sq(1536)) {
        if (mode(c) < 4)
            setPace(c, 4);
        return;
    }
    setPace(c, c.d < sq(1024) ? 3 : 4);
}

static void markerPace(const PaceCtx &c)
{
    int32_t id = c.p->aiWork[2];
    // Zero means he has no man to mark, so his target alone sets the pace.
    if (id == 0) {
        if (c.d < sq(1536) || (c.T > c.P && c.d < sq(3072)))
            return step(c, 2, 1);
        return step(c, 4, 1);
    }
    const PlayerObject *m = aiPlayerOr1(static_cast<uint8_t>(id));
    switch (aiScratch.teamRole[m->id]) {
    case 0: case 1:
        if (c.d >= sq(1536))
            return step(c, 4, 1);
        // markerClosing may step toward 3 a second time in the same turn, so a goal-side marker at
        // 5 can reach 3 at once.
        mode(c) = static_cast<uint8_t>(static_cast<int32_t>(aiStepToward(3.0f, static_cast<float>(mode(c)), 1.0f)));
        return markerClosing(c, m);
    case 2: return markerRole2(c, m);
    case 3: return markerRole3(c, m);
    default: return markerClosing(c, m);
    }
}

static void pressPace(const PaceCtx &c)
{
    PlayerObject *p = c.p;
    // The last defender is kept out of the sprint toward 6 even when he is far from his target.
    if (c.d <= sq(2048) || aiLastDefender(c.side) == p->id) {
        if (c.d >= sq(1024))
            return step(c, 4, 1);
        return step(c, p->ballDistSq <= sq(6144) ? 3 : 2, 1);
    }
    step(c, 6, 2);
}

static void recoverPace(const PaceCtx &c)
{
    if (c.P <= 0.0f)
        return setPace(c, 1);
    float k = static_cast<float>(actPositionClass(c.p));
    // The margin before the other back line is 1536, 768 or 0 for classes 0, 1 and 2. Nearer than
    // that he goes at 4, from there up to 2048 short of it at 3, and further off his pace is left
    // alone.
    if (c.P + 1536.0f - 768.0f * k <= c.L) {
        if (!(c.P + 2048.0f <= c.L))
            setPace(c, 3);
        return;
    }
    setPace(c, 4);
}

static void chasePace(const PaceCtx &c)
{
    PlayerObject *p = c.p;
    if (aiScratch.alertLatch == 0 && aiScratch.alertCount != 5) {
        if (c.d > sq(4096))
            return step(c, 5, 3);
        if (c.d >= sq(2048) || c.B <= c.P)
            return step(c, 4, 1);
        return step(c, std::fabs(p->posZ - ballObject.posZ) <= 6144.0f ? 3 : 2, 1);
    }
    // On alert the step is 3, so even a player at 0 reaches 6 in two turns.
    step(c, c.d > sq(1024) ? 6 : 5, 3);
}

static void behaviourPace(const PaceCtx &c)
{
    PlayerObject *p = c.p;
    uint32_t d = c.d;
    switch (p->aiBehaviour) {
    case 1: return setPace(c, 4);
    case 2:
        if (p->actState == ACT_ST_WALL)
            return setPace(c, 1);
        // The play has gone past him: his side has the ball ahead of him, or the other side has it
        // behind him.
        if ((c.inPossession && c.P < c.B) || (!c.inPossession && c.B < c.P))
            return setPace(c, 1);
        return setPace(c, 4);
    case 6: return setPace(c, 1);
    case 7:
        if (p->aiStep == 3 || p->aiStep == 5)
            return setPace(c, d >= sq(2048) ? 2 : 1);
        if (d < sq(2048))
            return setPace(c, 2);
        if (!c.inPossession && std::fabs(p->targetX - matchState.defenceLineX[c.side]) <= 4096.0f)
            return setPace(c, 5);
        return setPace(c, 4);
    case 8: return attackPlacePace(c);
    case 9: case 10: case 11: return supportRunnerPace(c);
    case 13: return leadStrikerPace(c);
    case 15:
        if (p->outfield <= 9 && !c.inPossession && d > sq(2048) && c.T < c.P && mode(c) < 5)
            return up(c);
        return sharedRule(c);
    case 16: case 19: case 21: case 22: case 23: case 28: return sharedRule(c);
    case 17:
        if (d < sq(2048))
            return step(c, 2, 1);
        return step(c, d >= sq(4096) ? 4 : 3, 1);
    case 18: return lineHoldPace(c);
    case 20:
        if (d >= sq(1024))
            return setPace(c, d < sq(2048) ? 2 : 4);
        return setPace(c, 1);
    case 30:
        if (d > sq(2048))
            return step(c, 5, 2);
        if (d >= sq(1024)) {
            // Between 1024 and 2048 units he changes pace only if the target is more than 256
            // ahead of him.
            if (c.T - 256.0f > c.P)
                step(c, 4, 1);
            return;
        }
        return step(c, 1, 1);
    case 32:
        if (d > sq(4096) && mode(c) < 5)
            return setPace(c, 5);
        if (c.P < c.T - 1024.0f && mode(c) < 4)
            return up(c);
        return defaultRule(c);
    case 33:
        if (d <= sq(1536))
            return step(c, 3, d < sq(1024) ? 2 : 1);
        return step(c, p->ballDistSq < sq(4096) ? 6 : 5, 2);
    case 34:
        if (d > sq(1024))
            return setPace(c, p->aiStep == 5 ? 4 : 5);
        return setPace(c, 3);
    case 36: case 40: case 42: return shapePace(c);
    case 39: return markerPace(c);
    case 43: case 48: return pressPace(c);
    case 44:
        if (mode(c) <= 3)
            up(c);
        return;
    case 45:
        if (d >= sq(1024))
            return setPace(c, d > sq(3072) ? 5 : 4);
        return setPace(c, 1);
    case 46: return recoverPace(c);
    case 47:
        if (d >= sq(1536)) {
            if (mode(c) <= 4)
                up(c);
            return;
        }
        return setPace(c, 4);
    case 50:
        if (mode(c) <= 5)
            up(c);
        return;
    case 51: case 53: return chasePace(c);
    default: return defaultRule(c);
    }
}

// ---------------------------------------------------------------------------

static PaceCtx paceCtxOf(PlayerObject *p, uint32_t d)
{
    PaceCtx c;
    c.p = p;
    c.d = d;
    c.s = aiSign(p);
    c.side = aiSide(p);
    c.P = c.s * p->posX;
    c.T = c.s * p->targetX;
    c.B = c.s * ballObject.posX;
    c.L = c.s * matchState.defenceLineX[1 - c.side];
    c.mid = c.s * matchState.shapeLineX[c.side];
    // The positions are cut to whole units here, so bd can differ slightly from a distance taken
    // on the fractions.
    c.bd = aiU32(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                          static_cast<int32_t>(ballObject.posX), static_cast<int32_t>(ballObject.posZ)));
    c.v = staminaMark(p);
    c.inPossession = aiOutOfPossession(p) == 0;
    return c;
}

// Tiredness rules 3 to 5; true when one of them ended the update.
static bool tiredRules(const PaceCtx &c)
{
    PlayerObject *p = c.p;
    int32_t t = p->tiredness;
    if (t >= actFramesForSpeed(20) / 2 && mode(c) > 5)
        return down(c), true;
    if (!c.inPossession) {
        // Out of possession the limit is a fifth of ability plus mark, in possession a tenth.
        // Ability 15 and mark 60 allow tiredness 15 when defending but 7 when attacking before the
        // pace is brought down toward 4.
        if ((aiS(p, 0, 11, 20) + c.v) / 5 < t && mode(c) > 4)
            return down(c), true;
        int32_t team = aiTeam(p);
        int32_t q = aiTendencyShift(static_cast<uint8_t>(aiTeamTendency(team) * 12), aiStrategyMode(team));
        float gap = std::fabs(p->posX - matchState.shapeFrontX[c.side]);
        // This one raises the pace: a man standing far from his team's front is set walking. With
        // t 10 and q 42 the gap must exceed (10 - 3 + 16) * 256 = 5888 units.
        if (gap > static_cast<float>((t - q / 14 + 16) * 256) && mode(c) == 0)
            return setPace(c, 1), true;
    } else if ((aiS(p, 0, 4, 20) + c.v) / 10 < t && mode(c) > 4) {
        return down(c), true;
    }
    // Far from both target and ball, a tired man may be slowed as far as 3. With mark 60 this
    // starts at tiredness 25.
    if (c.v / 5 + 12 < t && c.d > sq(3072) && c.bd > sq(4096) && mode(c) > 3)
        return down(c), true;
    return false;
}

void aiPaceUpdate(PlayerObject *player, uint32_t d)
{
    // Off his turn, in an arc run or while busy, the stored pace stays as it was.
    if (aiSkipThisFrame(player) || player->ai.arcRunStage != 0 || actIsBusy(player))
        return;
    PaceCtx c = paceCtxOf(player, d);
    // The number is drawn before any test, so each update that passes the guard uses exactly one.
    // Making the draw conditional would shift the random sequence for what follows.
    int32_t r = mtRandom(8);
    if (aiScratch.tacticsTicks < r && !cpuPlayInOwnHalf(player)) {
        // The hold does not touch a player in possession who is more than 4096 from his own back
        // line, so the forward runners of a new move are free to go.
        if (!c.inPossession || std::fabs(player->posX - matchState.defenceLineX[c.side]) <= 4096.0f)
            return setPace(c, 1);
    }
    if (tiredRules(c))
        return;
    behaviourPace(c);
}
