// The defending class rules: step 7 of the defending place bends a player's
// formation place by his position class while his team is out of
// possession.  The backs hold a line that follows the ball and the
// opponents' forwards and steps up to the cover line, the last defender
// holds the offside line; midfielders drop toward their back line and keep a
// minimum gap in front of it; forwards stay onside and follow the ball's
// side.  Only the scratch target is read and rewritten.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/rules/rules.h"
#include "prg/match/services/svc_ai_support.h"

// Both accessors return references into the shared scratch, so each assignment feeds the next
// blend and the order of steps inside a rule changes the result.
static float &tx() { return aiScratch.scratchTargetX; }
static float &tz() { return aiScratch.scratchTargetZ; }
static float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }
// The two blend helpers take weights on different scales, tenths here and percent in lerp100, so
// the same number means a different share in each.
static float lerp10(float a, float b, float t) { return aiLerpTenth(a, b, t); }
static float lerp100(float a, float b, float p) { return aiLerpPercent(a, b, p); }

// What every rule reads, gathered once.
struct DefCtx {
    PlayerObject *p;
    // Direction sign: s * x grows toward the goal the player attacks, so a smaller s * x is
    // deeper. The comparisons below use this form to serve both sides.
    float s;
    int32_t side, team, level, band;
    // dl is the own defence line and dlo the opponents'; edgeO is the front of the opponents'
    // shape.
    float dl, dlo, refZ, edgeO, predZ5;
    bool unpressed;
};

static DefCtx ctxOf(PlayerObject *p)
{
    DefCtx c;
    c.p = p;
    c.s = aiSign(p);
    c.side = aiSide(p);
    c.team = aiTeam(p);
    c.level = aiTeamAttitude(c.team);
    c.band = cpuPlayDepthBand(p->id);
    c.dl = matchState.defenceLineX[c.side];
    c.dlo = matchState.defenceLineX[1 - c.side];
    c.refZ = aiScratch.playRefZ[c.side];
    c.edgeO = matchState.shapeFrontX[1 - c.side];
    c.predZ5 = ballObject.predZ[5];
    c.unpressed = cpuSides.holderUnpressed[c.side] != 0;
    return c;
}

static bool isLastDefender(const DefCtx &c) { return aiLastDefender(c.side) == c.p->id; }

// The player's calm: until play has run 16 ticks he moves only part of the
// way from where he stands.
static void calmX(const DefCtx &c)
{
    if (aiScratch.playLatch16 != 0)
        return;
    // A tired player moves a third of the way, others half: standing at 0 with a target of 3000,
    // he gets 1000 or 1500.
    if (c.p->tiredness != 0)
        tx() = (2.0f * c.p->posX + tx()) / 3.0f;
    else
        tx() = (c.p->posX + tx()) / 2.0f;
}

static void clampAbs(float limit)
{
    // The sign is kept, so -10000 with a limit of 9241 becomes -9241.
    if (aiAbsTrunc(tx()) > static_cast<int32_t>(limit))
        tx() = limit * sgn(tx());
}

// ---------------------------------------------------------------------------
// The back players.

static void stayCompact(const DefCtx &c)
{
    float s = c.s;
    // Keeps the target from lying deeper than the opponents' front line while play is in this
    // band.
    if (cpuPlayInDefenceBand2(c.p) && s * c.edgeO > s * tx())
        tx() = c.edgeO;
    // With nobody on the ball he leans toward where he stands and toward the opponents' front.
    // That second pull weakens as the join value rises: 0 gives weight 7, 21 gives 4.
    if (matchState.ballOwnerId == 0) {
        tz() = lerp10(tz(), c.p->posZ, 2.0f);
        tx() = lerp10(tx(), c.edgeO, static_cast<float>(7 - aiScratch.defenderJoin[c.team] / 7));
    }
    int32_t other = 1 - c.side;
    // When no team-mate is near the ball's x at the reference z but an opponent is, the target
    // drops to the ball's depth. It is not moved forward, since the ball must be deeper than the
    // target.
    if (cpuCountPlayersNear(c.side, ballObject.posX, c.refZ, 1024) == 0 &&
        cpuCountPlayersNear(other, ballObject.posX, c.refZ, 2048) != 0 && s * ballObject.posX < s * tx())
        tx() = ballObject.posX;
}

// v lowered by the join share: quotient 0-1 by 3, 2-3 by 2, 4-5 by 1.
static int32_t joinLowered(int32_t v, int32_t join)
{
    int32_t q = join / 7;
    int32_t d = q <= 1 ? 3 : q <= 3 ? 2 : q <= 5 ? 1 : 0;
    v -= d;
    // Floored at zero: v = 2 with join 10 would give -1 and returns 0.
    return v < 0 ? 0 : v;
}

static void backLineRule(const DefCtx &c)
{
    // Until the counter reaches 16 the band result from the calling rule stands as it is.
    if (aiScratch.tacticsTicks < 16)
        return;
    PlayerObject *p = c.p;
    float s = c.s;
    int32_t join = aiScratch.defenderJoin[c.team];
    // How far behind the opponents' front the target may lie: level 2 gives 3584, or 4608 when the
    // ball is deeper than that front.
    int32_t e = (c.level + 12) * 256;
    if (s * ballObject.posX < s * c.edgeO)
        e += 1024;
    e = static_cast<int16_t>(e);
    if (s * tx() < s * c.edgeO - static_cast<float>(e))
        tx() = c.edgeO - static_cast<float>(e) * s;
    if (c.unpressed)
        return;
    int32_t t = aiTendencyShift(static_cast<uint8_t>(aiTeamTendency(c.team) * 12), aiStrategyMode(c.team));
    int32_t v = t / 7;
    float cover = aiScratch.coverLineX[c.side];
    if (c.band == 2 || c.band == 3) {
        // This blend uses v before it is lowered by the join value; the depth limit below uses it
        // after. Swapping the two lines would weaken the pull to the cover line.
        tx() = lerp10(tx(), cover, static_cast<float>(v + 2));
        v = joinLowered(v, join);
        // Deepest x allowed in these bands, in side-signed terms: -11545 for v = 0 and -10393 for
        // v = 3.
        float l = static_cast<float>(384 * v - 11545);
        if (s * tx() < l)
            tx() = l * s;
        float a = static_cast<float>(aiS(p, 0, 11, 20));
        // The test looks at where the player stands, not at his target. If he is less than 2048 +
        // 16a goal-side of the ball, the target is set to exactly that distance; a = 10 gives
        // 2208.
        if (16.0f * a + s * p->posX + 2048.0f > s * ballObject.posX)
            tx() = ballObject.posX - (16.0f * a + 2048.0f) * s;
    } else {
        tx() = lerp10(tx(), cover, static_cast<float>(v + 2));
        // A target less than 1024 ahead of the own line is blended toward that mark rather than
        // set to it. These bands then return, so the last-defender handling applies to bands 2 and
        // 3.
        if (s * c.dl + 1024.0f > s * tx())
            tx() = lerp10(tx(), c.dl + 1024.0f * s, static_cast<float>(v + 2));
        return;
    }
    // A target behind the own line is drawn back toward it, more strongly with higher join and
    // position sense: join 42 and sense 60 give 3 + 3 = 6.
    if (s * c.dl > s * tx())
        tx() = lerp10(tx(), c.dl + 128.0f * s, static_cast<float>((join / 2) / 7 + p->ai.positionSense / 20));
    if (matchState.ballOwnerId == 0)
        return;
    if (isLastDefender(c)) {
        // With no alert the last defender does not retreat from where he stands, which would pull
        // the line back with him; he is sent 128 forward instead.
        if (aiScratch.alertCount == 0 && s * tx() < s * p->posX)
            tx() = p->posX + 128.0f * s;
        if (!c.unpressed)
            tx() = lerp100(tx(), p->posX + 256.0f * s,
                           static_cast<float>(p->ai.positionSense / 2 + aiAbsTrunc(p->posZ) / 128));
        return;
    }
    const PlayerObject *last = &motPlayers[aiLastDefender(c.side)];
    // While the last defender has a man to mark, the others stay at least 128 ahead of the line.
    if (last->aiPartnerId != 0 && s * c.dl + 128.0f > s * tx())
        tx() = c.dl + 128.0f * s;
}

static void centreBackRule(const DefCtx &c)
{
    float s = c.s;
    tz() = 0.8f * tz();
    switch (c.band) {
    case 0:
        // Band 0 adds the compactness step and then runs on into the band 1 blends, so it needs
        // both.
        stayCompact(c);
        [[fallthrough]];
    case 1:
        tz() = lerp10(tz(), c.refZ, 1.0f);
        tx() = lerp10(tx(), c.dl, 3.0f);
        break;
    case 2:
        tz() = lerp10(tz(), c.refZ, 2.0f);
        tx() = lerp10(tx(), c.dl, 3.0f);
        clampAbs(9241.0f);
        break;
    case 3:
        tz() = lerp10(tz(), 0.0f, 1.0f);
        tz() = lerp10(tz(), c.refZ, 2.0f);
        tx() = lerp10(tx(), c.dl, isLastDefender(c) ? 3.0f : 5.0f);
        clampAbs(9241.0f);
        break;
    case 4:
        tz() = lerp10(tz(), 0.0f, 4.0f);
        // Halfway between the current target and a point 768 goal-side of the ball: a ball at 4000
        // and a target of 1000 give 2116 before the blend to the line.
        tx() = (ballObject.posX - 768.0f * s + tx()) / 2.0f;
        tx() = lerp10(tx(), c.dl, 5.0f);
        break;
    default:
        tz() = lerp10(tz(), 0.0f, 4.0f);
        if (!c.unpressed)
            tx() = lerp10(tx(), c.dl, 5.0f);
        break;
    }
    backLineRule(c);
    // Applied after the line rule, which may have raised the target, so that a centre back is not
    // sent past halfway.
    if (s * tx() > 0.0f)
        tx() = 0.0f;
}

static void sweeperRule(const DefCtx &c)
{
    float s = c.s;
    switch (c.band) {
    case 1:
    case 2:
        // The negated reference pulls him slightly to the side away from play, unlike the other
        // backs, who shift toward it.
        tz() = lerp100(tz(), -c.refZ, 5.0f);
        tx() = lerp10(tx(), c.dl, 3.0f);
        break;
    case 3:
        tz() = lerp100(tz(), -c.refZ, 10.0f);
        tx() = lerp10(tx(), c.dl, 3.0f);
        clampAbs(9625.0f);
        break;
    case 4:
        tz() = lerp10(tz(), -tz(), 1.0f);
        tx() = (ballObject.posX - 512.0f * s + tx()) / 2.0f;
        break;
    case 5: tx() = ballObject.posX - 1280.0f * s; break;
    default: break;
    }
    // This cap precedes the line rule, so what that rule sets afterwards is not held to -1024.
    if (s * tx() > -1024.0f)
        tx() = -1024.0f * s;
    backLineRule(c);
}

static void fullBackRule(const DefCtx &c)
{
    float s = c.s;
    bool last = isLastDefender(c);
    switch (c.band) {
    case 0:
        stayCompact(c);
        [[fallthrough]];
    case 1:
        tz() = lerp10(tz(), 0.0f, 1.0f);
        tz() = lerp10(tz(), c.refZ, 1.0f);
        tx() = lerp10(tx(), c.dl + 512.0f * s, 4.0f);
        break;
    case 2:
        tz() = lerp10(tz(), 0.0f, 1.0f);
        tz() = lerp10(tz(), c.refZ, 2.0f);
        tx() = lerp10(tx(), c.dl + 512.0f * s, 3.0f);
        break;
    case 3:
        tz() = lerp10(tz(), 0.0f, 2.0f);
        tz() = lerp10(tz(), c.refZ, 2.0f);
        // As last defender he aims 1024 ahead of the line instead of 512.
        tx() = lerp10(tx(), c.dl + (last ? 1024.0f : 512.0f) * s, 3.0f);
        clampAbs(9241.0f);
        break;
    case 4:
        tz() = lerp10(tz(), 0.0f, 4.0f);
        tx() = lerp10(tx(), c.dl, 5.0f);
        break;
    default:
        tz() = lerp10(tz(), 0.0f, 4.0f);
        tx() = lerp10(tx(), c.dl, 5.0f);
        if (last)
            tx() = tx() + 1024.0f * s;
        break;
    }
    if (c.band != 4 && aiScratch.alertCount != 0)
        tz() = lerp10(tz(), c.refZ, 2.0f);
    backLineRule(c);
}

// ---------------------------------------------------------------------------
// Midfield and forwards.

// The minimum gap in front of the back line: x at least dl + gap (side-signed).
static void keepGap(const DefCtx &c, float gap)
{
    // With the line at -8000, s = 1 and a gap of 2048, a target of -7000 moves to -5952. A target
    // already further forward is left alone.
    if (c.s * c.dl + gap > c.s * tx())
        tx() = c.dl + gap * c.s;
}

static void holdingMidRule(const DefCtx &c)
{
    PlayerObject *p = c.p;
    float s = c.s;
    // Tells which side of the pitch the reference z is on, in the player's own frame. The uneven
    // comparison settles z = 0 as 1 for side 0 and 0 for the other.
    int32_t f = (c.side == 0 ? s * c.refZ <= 0.0f : s * c.refZ < 0.0f) ? 1 : 0;
    int32_t cls1 = mtAiSup.positionClassOrTactic(p, 1);
    int32_t k = cls1;
    int32_t code = mtAiSup.positionCode(p);
    // When play is on the matching side for his position code, k grows by 2, which adds 1536 to
    // the minimum gap below.
    if ((code == 3 || code == 4) && f == 1)
        k += 2;
    if ((code == 6 || code == 7) && f == 0)
        k += 2;
    if (cls1 == 0) {
        tz() = lerp100(tz(), c.predZ5, 10.0f);
        tx() = lerp10(tx(), c.dl, 2.0f);
    } else if (cls1 == 1) {
        tz() = lerp100(tz(), c.predZ5, 5.0f);
        tx() = lerp10(tx(), c.dl, 1.0f);
    }
    calmX(c);
    // Without an alert he is placed at least (level + 4) * 256 ahead of the line; level 2 gives
    // 1536.
    if (aiScratch.alertCount == 0 && !c.unpressed &&
        s * c.dl + 256.0f * static_cast<float>(c.level) + 1024.0f > s * tx())
        tx() = c.dl + static_cast<float>((c.level + 4) * 256) * s;
    switch (c.band) {
    case 0: tx() = ((2.0f * c.edgeO + ballObject.posX) / 3.0f + tx()) / 2.0f; break;
    case 1: tz() = lerp10(tz(), c.predZ5, 1.0f); break;
    case 2:
    case 3:
        tz() = lerp10(tz(), c.predZ5, 1.0f);
        tx() = lerp10(tx(), c.dl, 1.0f);
        break;
    default:
        tx() = lerp10(tx(), c.dl, 1.0f);
        if (aiAbsTrunc(tx()) > 9241)
            tx() = -9241.0f * s;
        tz() = lerp10(tz(), 0.0f, 2.0f);
        break;
    }
    // Comes after the band blends, since several of them pull toward the line and would otherwise
    // eat into the gap. The hold below may still draw him closer again.
    keepGap(c, static_cast<float>(768 * k + 1280));
    if (aiScratch.upfieldDefenderHold != 0)
        tx() = lerp10(tx(), c.dl, 2.0f);
}

static void midfieldRule(const DefCtx &c)
{
    int32_t k = mtAiSup.positionClassOrTactic(c.p, 1);
    if (c.level == 0)
        tz() = lerp10(tz(), c.predZ5, 2.0f);
    else if (c.level == 1)
        tz() = lerp10(tz(), c.predZ5, 1.0f);
    // The pull toward the line weakens as the level rises: 35 at level 0, 7 at level 4.
    tx() = lerp100(tx(), c.dl, static_cast<float>((5 - c.level) * 7));
    switch (c.band) {
    case 1: tz() = lerp100(tz(), c.predZ5, 10.0f); break;
    case 2: tz() = lerp100(tz(), c.predZ5, 15.0f); break;
    case 3:
        tz() = lerp100(tz(), c.predZ5, 15.0f);
        tz() = tz() * 5.0f / 6.0f;
        break;
    case 4:
    case 5: tz() = lerp10(tz(), 0.0f, 2.0f); break;
    default: break;
    }
    calmX(c);
    keepGap(c, static_cast<float>(768 * k + 2048));
    if (aiScratch.upfieldDefenderHold != 0) {
        tx() = lerp10(tx(), c.dl, 3.0f);
        tz() = lerp10(tz(), c.predZ5, 1.0f);
    }
}

// A side that is behind makes its attacking midfielders work back harder.
static int32_t attackMidWeight(const DefCtx &c)
{
    PlayerObject *p = c.p;
    int32_t w = static_cast<uint8_t>(28 - 5 * c.level);
    // Only a trailing side gets the extra weight. At level 2 with the flag set, a captain with a =
    // 85 gets 18 + 10 + 95 / 8 = 39.
    if (mtTeamScore(c.team, 0) < mtTeamScore(1 - c.team, 0)) {
        if (aiF(p, 5, 27))
            w += 10;
        int32_t a = aiS(p, 5, 7, 60);
        if (p->squadSlot == g_teamSheet[c.team].captainSlot)
            a += 10;
        a = a > 99 ? 99 : a;
        // The divisor changes at 60, so the bonus jumps there: 59 adds 5, 60 adds 7 and the capped
        // 99 adds 12.
        w += a >= 60 ? a / 8 : a / 10;
    }
    return w;
}

static void attackMidRule(const DefCtx &c)
{
    int32_t k = mtAiSup.positionClassOrTactic(c.p, 1);
    tx() = lerp100(tx(), c.dl, static_cast<float>(attackMidWeight(c)));
    if (c.level <= 1)
        tz() = lerp10(tz(), c.predZ5, 1.0f);
    tz() = lerp100(tz(), c.predZ5, k == 0 ? 15.0f : k == 1 ? 10.0f : 5.0f);
    calmX(c);
    // The gap is enforced last, so neither the calm step nor the pull toward the line can leave
    // him closer than this.
    keepGap(c, static_cast<float>(768 * k + 2816));
}

static void forwardRule(const DefCtx &c)
{
    float s = c.s;
    tx() = lerp100(tx(), c.dl, static_cast<float>(static_cast<uint8_t>(24 - 5 * c.level)));
    int32_t code = mtAiSup.positionCode(c.p);
    if (code == 1 || code == 2 || code == 8) {
        tz() = lerp100(tz(), c.predZ5, 10.0f);
        // Codes 4 to 6 match neither branch and get no sideways pull here.
        tx() = lerp10(tx(), c.dl, 1.0f);
    } else if (code < 4 || code > 6) {
        tz() = lerp100(tz(), c.predZ5, 5.0f);
    }
    // Holds him at least 1024 short of the opponents' defence line, to stay onside.
    if (s * tx() + 1024.0f > s * c.dlo)
        tx() = c.dlo - 1024.0f * s;
    if (aiScratch.playLatch16 == 0) {
        calmX(c);
        tz() = lerp10(tz(), c.predZ5, 2.0f);
    }
}

void aiDefendClassRule(PlayerObject *player)
{
    DefCtx c = ctxOf(player);
    uint8_t f = player->outfield;
    // Selection is by outfield number alone; 0 and everything from 27 up reach the forward rule.
    if ((f >= 1 && f <= 3) || f == 6 || f == 7)
        centreBackRule(c);
    else if (f == 4 || f == 5)
        sweeperRule(c);
    else if (f == 8 || f == 9)
        fullBackRule(c);
    else if (f >= 10 && f <= 14)
        holdingMidRule(c);
    else if (f >= 15 && f <= 21)
        midfieldRule(c);
    else if (f >= 22 && f <= 26)
        attackMidRule(c);
    else
        forwardRule(c);
}
