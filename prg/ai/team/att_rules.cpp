// The attacking class rules: the attacking place bends a player's formation
// place by a rule of his formation position while his team has the ball.
// Wing-backs overlap on the ball's flank, defenders hold a line behind the
// ball, midfielders slide with it and join in as the play goes deeper,
// forwards keep ahead of the ball and drift to its far side.  Only the
// scratch target is read and rewritten.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/services/svc_ai_support.h"

// Both accessors hand out references, so an assignment writes the shared scratch target at once
// and the next read in the same rule sees the new value. The order of the steps in each rule
// therefore matters.
static float &tx() { return aiScratch.scratchTargetX; }
static float &tz() { return aiScratch.scratchTargetZ; }
// Zero counts as positive. The result is never 0, so a cap such as 10649 times the sign lands on
// one of the two limits.
static float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }
static float lerp10(float a, float b, float t) { return aiLerpTenth(a, b, t); }
static float lerp100(float a, float b, float p) { return aiLerpPercent(a, b, p); }
static float absT(float v) { return static_cast<float>(aiAbsTrunc(v)); }

// The inputs of one call, fetched once and not changed by the rules. Multiplying an x by s turns
// it into the attacking direction, so one comparison serves both sides. The target is left out
// because the rules rewrite it step by step.
struct AttCtx {
    PlayerObject *p;
    float s;
    int32_t side, team, level, band, cls, a40;
    float predZ5;
};

static AttCtx attCtxOf(PlayerObject *p)
{
    AttCtx c;
    c.p = p;
    c.s = aiSign(p);
    c.side = aiSide(p);
    c.team = aiTeam(p);
    c.level = aiTeamAttitude(c.team);
    c.band = cpuPlayDepthBand(p->id);
    c.cls = mtAiSup.positionClassOrTactic(p, 0);
    c.a40 = aiS(p, 5, 0, 40);
    c.predZ5 = ballObject.predZ[5];
    return c;
}

static bool hasStrategyCode(int32_t team, uint8_t code)
{
    // The mask keeps the index at 0 or 1. A code counts in whichever of the team's entries it
    // stands.
    for (uint8_t c : aiScratch.teamStrategyCodes[team & 1])
        if (c == code)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Defenders: level with the ball while the side builds up, else a line by
// position behind halfway.

static bool holdLevelWithBall(const AttCtx &c)
{
    PlayerObject *p = c.p;
    if (aiScratch.buildUpCount == 0 || matchState.ballOwnerId == 0 ||
        mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return false;
    // The gap to keep behind the ball. It shrinks only for a man wider than the ball: up to 2048
    // sideways it stays 3584, at 3072 it is 3584 - 1024 * 14 / 8 = 1792, and at 4096 it reaches 0,
    // so there is no jump at either end.
    int32_t h = 3584;
    if (aiAbsTrunc(p->posZ) > aiAbsTrunc(ballObject.posZ)) {
        uint32_t d = static_cast<uint32_t>(aiAbsTrunc(p->posZ - ballObject.posZ));
        if (d > 4096)
            h = 0;
        else if (d > 2048)
            h = 3584 - static_cast<int32_t>((d - 2048u) * 14u / 8u);
    }
    tx() = ballObject.posX - c.s * static_cast<float>(h);
    if (c.s * tx() < -10649.0f)
        tx() = -10649.0f * c.s;
    // With the ball at the team's first id, a man less than 5120 to the side of it is drawn toward
    // a place 5120 away, on the side where his target already lies.
    if (matchState.ballOwnerId == mtOwnTeamFirstId(p->id) && absT(tz() - ballObject.posZ) < 5120.0f)
        tz() = lerp10(tz(), ballObject.posZ + 5120.0f * sgn(tz() - ballObject.posZ), 6.0f);
    // Comes after the gap is applied, so a defender holding level never gets a target beyond
    // halfway, however deep the ball is. The true result makes defenderRule skip its own line.
    if (c.s * tx() > 0.0f)
        tx() = 0.0f;
    return true;
}

// Added to the forward limit in defenderRule, so a larger value lets the man stand higher. The
// second attack band is asked first because it earns the larger offset. Places that no case names
// get 0.
static int32_t defenderLineOffset(const PlayerObject *p)
{
    switch (p->outfield) {
    case 4: return -1024;
    case 5: return 768;
    case 1: case 2: case 3: case 6: case 7:
        if (cpuPlayInAttackBand2(p))
            return 1024;
        return cpuPlayInAttackBand1(p) ? 512 : -1024;
    default: return 0;
    }
}

static void defenderRule(const AttCtx &c)
{
    if (holdLevelWithBall(c))
        return;
    PlayerObject *p = c.p;
    // For a loose ball behind his target he drops: the new target lies between where he stands and
    // a point 1024 behind the ball. The weight is an integer division, so a join value of 60 gives
    // 60 / 3 + 30 = 50.
    if (matchState.ballOwnerId == 0 && c.s * ballObject.posX < c.s * tx())
        tx() = lerp100(p->posX, ballObject.posX - 1024.0f * c.s,
                       static_cast<float>(aiScratch.defenderJoin[c.team] / 3 + 30));
    int32_t m = defenderLineOffset(p);
    uint8_t t = aiTendencyShift(static_cast<uint8_t>(aiTeamTendency(c.team) * 12), aiStrategyMode(c.team));
    // The team's tendency moves the limit by 20 for each step of t / 2. With t = 100 and an offset
    // of -1024 it is -1024 + 20 * (50 - 99) = -2004, which is 2004 behind halfway.
    int16_t limit = static_cast<int16_t>(m + 20 * (static_cast<int32_t>(t >> 1) - 99));
    // In the low run modes the target stays within 4096 of where he stands. The line limit
    // follows, so it has the last word even if that makes the distance longer again.
    if (p->aiRunMode <= 4 && absT(p->posX - tx()) > 4096.0f)
        tx() = p->posX + 4096.0f * sgn(tx() - p->posX);
    if (c.s * tx() > static_cast<float>(limit))
        tx() = c.s * static_cast<float>(limit);
}

// ---------------------------------------------------------------------------
// Wing-backs: the overlap, unless the opponents' forwards outnumber the backs
// left near his line.

static void wingBackRule(const AttCtx &c)
{
    PlayerObject *p = c.p;
    // Runs from 0 to 3 and scales the pull into the overlap. His position class gives up to 2 and
    // the tactic class adds 1; at 0 there is no overlap.
    int32_t lvl = 0;
    int32_t k = actPositionClass(p);
    if (k == 1 && !cpuPlayInDefenceBand1(p))
        lvl = 1;
    else if (k == 2)
        lvl = 2;
    if (mtAiSup.positionClassOrTactic(p, 1) == 2)
        lvl += 1;
    const PlayerObject *other = &motPlayers[aiFirstIdOfSide(1 - c.side)];
    bool overlap = !(aiCountBacks(p, 1) < aiCountForwards(other, 1) || lvl == 0);
    // A bolder attitude starts the overlap with the ball deeper: level 2 needs it beyond 1683.125
    // - 1536 = 147.125, level 3 already allows -620.875. The goal point runs ahead of the ball,
    // for instance 24 * (60 + 20) = 1920 with a40 at 60 and level 2.
    if (overlap && c.s * ballObject.posX > 1683.125f - 768.0f * static_cast<float>(c.level)) {
        float gx = ballObject.posX + 24.0f * c.s * static_cast<float>(c.a40 + 10 * c.level);
        if (sgn(tz()) == sgn(aiScratch.playRefZ[c.side])) {
            tx() = lerp100(tx(), gx, static_cast<float>(15 * lvl));
        } else if ((hasStrategyCode(c.team, 3) && p->outfield == 9) ||
                   (hasStrategyCode(c.team, 4) && p->outfield == 8)) {
            tx() = lerp100(tx(), gx, static_cast<float>(10 * lvl));
            tz() = 5160.0f * sgn(tz());
        }
    }
    // Holds without an overlap too, since the incoming formation place may already lie beyond this
    // limit.
    if (absT(tx()) > 9241.0f)
        tx() = 9241.0f * sgn(tx());
}

// ---------------------------------------------------------------------------
// Midfielders.

static void holdingMidRule(const AttCtx &c)
{
    PlayerObject *p = c.p;
    float s = c.s, bl = matchState.defenceLineX[c.side];
    float level = static_cast<float>(c.level);
    // The weight falls as the attitude rises, 5 at level 0 and 1 at level 4, so a bold team pulls
    // its holding men back less. In the deeper bands class 1 keeps its place.
    if (c.band <= 1) {
        tx() = lerp10(tx(), (bl + matchState.shapeLineX[c.side]) / 2.0f, 5.0f - level);
    } else if (c.cls == 0) {
        tx() = lerp10(tx(), bl, 5.0f - level);
    } else if (c.cls == 2) {
        tx() = tx() + 768.0f * level * s;
    }
    bool anchor = p->outfield == 12;
    int32_t w;
    switch (c.band) {
    case 0: case 1: w = anchor ? 15 : 10; break;
    case 2: case 3: w = anchor ? 25 : 15; break;
    case 4:
        // Levels 2 to 4 replace the push added above by a fixed depth; other levels keep it. The
        // blend by position code then still applies, so 8217 at level 3 with code 0 ends at about
        // 6574, two tenths of the way back to 0.
        if (c.cls == 2) {
            if (c.level == 2)
                tx() = 5913.0f * s;
            else if (c.level == 3)
                tx() = 8217.0f * s;
            else if (c.level == 4)
                tx() = 9241.0f * s;
        }
        switch (mtAiSup.positionCode(p)) {
        case 2: case 3: case 4: tx() = lerp10(tx(), -2344.0f * s, 2.0f); break;
        case 6: case 7: case 8: tx() = lerp10(tx(), 2344.0f * s, 2.0f); break;
        default: tx() = lerp10(tx(), 0.0f, 2.0f); break;
        }
        w = anchor ? 20 : 10;
        break;
    default: w = anchor ? 30 : 20; break;
    }
    tz() = lerp100(tz(), c.predZ5, static_cast<float>(w));
    // Runs last, so the pull back to the defence line acts on whatever depth the band gave him.
    if (hasStrategyCode(c.team, 7) && aiPressTrigger(p, 0) == 1)
        tx() = lerp10(tx(), bl, 4.0f);
}

// Central (15-19) and wide (20-21) midfielders share one scheme.
static void midfieldRule(const AttCtx &c, bool wide)
{
    PlayerObject *p = c.p;
    float s = c.s, level = static_cast<float>(c.level);
    // The slide grows with his distance from the ball: 5120 sideways gives a weight of 10, and
    // below 512 the integer division gives 0, so he does not follow at all.
    float follow = static_cast<float>(aiAbsTrunc(tz() - ballObject.posZ) / 512);
    switch (c.band) {
    case 0: case 1:
        if (wide) {
            tx() = matchState.shapeLineX[c.side] / 2.0f;
        } else {
            tx() = (matchState.shapeLineX[c.side] + tx()) / 2.0f;
            tz() = lerp100(tz(), c.predZ5, follow);
        }
        return;
    case 2: case 3:
        tz() = wide ? lerp10(tz(), c.predZ5, 1.0f) : lerp100(tz(), c.predZ5, follow);
        if (c.cls == 0)
            tx() = tx() + 192.0f * level * s;
        else if (c.cls == 1)
            tx() = tx() + 384.0f * level * s;
        else
            tx() = lerp10(tx(), ballObject.predX[5], 1.0f) + 512.0f * level * s;
        return;
    case 4: {
        bool pushes = wide ? c.cls == 2 : c.cls >= 1;
        // From level 3 on he goes to the full 10649; each level below takes off 1024, so level 2
        // gives 8601. Wide men need class 2 for this, central men class 1.
        if (pushes)
            tx() = (c.level >= 3 ? 10649.0f : 10649.0f - 1024.0f * static_cast<float>(4 - c.level)) * s;
        if (wide) {
            // Picks the wide man on the flank away from the reference z, who comes inside. With
            // a40 at 70 the weight is 7 + 1 = 8 tenths toward the middle.
            uint8_t far = s * aiScratch.playRefZ[c.side] < 0.0f ? 21 : 20;
            if (p->outfield == far)
                tz() = lerp10(tz(), 0.0f, static_cast<float>(c.a40 / 10 + 1));
        }
        if (absT(tx()) > 10649.0f)
            tx() = 10649.0f * sgn(tx());
        return;
    }
    default:
        tx() = lerp10(tx(), ballObject.posX, 1.0f);
        // The fixed depth replaces the blend toward the ball made just before. That blend counts
        // only for a man already at 9241 or more.
        if (absT(p->posX) < 9241.0f)
            tx() = 6169.0f * s;
        tz() = lerp10(tz(), 0.0f, static_cast<float>(c.a40 / 10 + 3));
        return;
    }
}

static bool ballRising()
{
    // Needs a loose ball. The speed test ignores direction, so a fast drop passes as well as a
    // fast climb.
    return matchState.ballOwnerId == 0 && ballObject.contactKind != 1 &&
           (ballObject.predY[0] <= -256.0f || absT(ballObject.vertSpeed) >= 3008.0f);
}

static void attackingMidRule(const AttCtx &c)
{
    PlayerObject *p = c.p;
    float s = c.s, b = static_cast<float>(c.cls);
    float edge = matchState.shapeFrontX[c.side], refZ = aiScratch.playRefZ[c.side];
    switch (c.band) {
    case 0: case 1: tx() = (matchState.shapeLineX[c.side] + edge + tx()) / 3.0f; break;
    case 2: tz() = lerp10(tz(), c.predZ5, 1.0f); break;
    case 3:
        tx() = lerp10(tx(), 12057.0f * s, 1.0f);
        tz() = tz() * 2.0f / 3.0f;
        tz() = lerp10(tz(), c.predZ5, 1.0f);
        break;
    case 4:
        // He heads for the mirror of the reference z and then halves the result: 3000 with a
        // reference of 1000 becomes 2200, then 1100.
        tz() = lerp10(tz(), -refZ, 2.0f) / 2.0f;
        tx() = lerp10(tx(), edge, b + 1.0f);
        break;
    default: {
        bool rising = ballRising();
        if (absT(p->posX) < 9241.0f && rising)
            tx() = 6681.0f * s;
        tx() = lerp10(tx(), edge, b + 2.0f);
        // Enough mates in the box hold him at his present depth. The number needed is level / 2 +
        // 2 in whole numbers, so 3 at level 3.
        if (absT(p->posX) < 9241.0f && aiCountMatesInAttackBox(p, 0) >= c.level / 2 + 2)
            tx() = p->posX;
        if (!rising)
            tz() = tz() / 3.0f;
        // Done after the width is cut to a third, which could bring him too near. A target 1000
        // from the reference is moved out to 1792 on the same side.
        if (absT(tz() - refZ) < 1792.0f)
            tz() = refZ + 1792.0f * sgn(tz() - refZ);
        break;
    }
    }
    // A soft cap that takes off half the excess: 11649 becomes 11149.
    if (absT(tx()) > 10649.0f)
        tx() = lerp10(tx(), 10649.0f * sgn(tx()), 5.0f);
    if (cpuPlayInOwnHalf(p))
        tz() = lerp10(tz(), c.predZ5, 2.0f);
}

// ---------------------------------------------------------------------------
// Forwards.

static void stayAheadOfBall(float s, int32_t gap)
{
    // A target at least the gap away from the ball is left alone; a nearer one is set exactly the
    // gap ahead. With class 0 the first gap is 16 * 160 = 2560, with class 2 it is 22 * 160 =
    // 3520.
    if (absT(ballObject.posX - tx()) < static_cast<float>(gap))
        tx() = ballObject.posX + static_cast<float>(gap) * s;
}

static void scaleWidth(const PlayerObject *p)
{
    tz() = absT(p->posZ) < 5160.0f ? tz() * 5.0f / 6.0f : tz() * 3.0f / 4.0f;
}

static void forwardRule(const AttCtx &c)
{
    PlayerObject *p = c.p;
    float s = c.s;
    int32_t b = 3 * c.cls;
    // A forward already in the attack band does not wait with the deep-play rule. The value 3 has
    // no case of its own and leads to the default branch.
    int32_t band = c.band == 0 && cpuPlayInAttackBand1(p) ? 3 : c.band;
    bool wideForward = p->outfield >= 32;
    float refZ = aiScratch.playRefZ[c.side];
    switch (band) {
    case 0: case 1:
        if (wideForward)
            tx() = lerp10(tx(), matchState.shapeLineX[c.side], 2.0f);
        else
            tz() = tz() * 6.0f / 7.0f;
        stayAheadOfBall(s, (b + 16) * 160);
        break;
    case 2:
        if (wideForward)
            tx() = lerp10(tx(), matchState.shapeLineX[c.side], 1.0f);
        // The negated z sends him to the side away from the ball. The weight grows with his class,
        // from 15 for class 0 to 27 for class 2.
        tz() = lerp100(tz(), -c.predZ5, static_cast<float>(2 * b + 15));
        tx() = lerp10(tx(), 9241.0f * s, 2.0f);
        scaleWidth(p);
        stayAheadOfBall(s, (b + 20) * 128);
        break;
    case 4:
        tx() = lerp10(tx(), ballObject.predX[10], 3.0f);
        tx() = lerp10(tx(), 12057.0f * s, static_cast<float>(b));
        if (sgn(tz()) == sgn(refZ))
            tz() = lerp100(tz(), -c.predZ5, 10.0f);
        tz() = tz() / 2.0f;
        // A man on the other side from the reference keeps his z if the new target would take him
        // further from it. The cap at 2344 comes after and binds the kept z too.
        if (sgn(p->posZ) != sgn(refZ) && std::fabs(tz() - refZ) > std::fabs(p->posZ - refZ))
            tz() = p->posZ;
        if (absT(tz()) > 2344.0f)
            tz() = 2344.0f * sgn(tz());
        break;
    default:
        tz() = lerp100(tz(), -c.predZ5, static_cast<float>(2 * b + 5));
        tx() = lerp10(tx(), 9241.0f * s, 2.0f);
        scaleWidth(p);
        stayAheadOfBall(s, (b + 16) * 128);
        // The free-lane test looks toward the goal his side attacks.
        if (absT(refZ - p->posZ) < 3072.0f && cpuOpponentPressure(p, 32768 * c.side, 16, 2359296u) == 1)
            tz() = p->posZ;
        break;
    }
}

void aiAttackClassRule(PlayerObject *player)
{
    // The caller must have put the formation place into the scratch target first, because the
    // rules blend from it. Places outside 8 to 33 end in the defender rule.
    AttCtx c = attCtxOf(player);
    uint8_t f = player->outfield;
    if (f == 8 || f == 9)
        wingBackRule(c);
    else if (f >= 10 && f <= 14)
        holdingMidRule(c);
    else if (f >= 15 && f <= 19)
        midfieldRule(c, false);
    else if (f == 20 || f == 21)
        midfieldRule(c, true);
    else if (f >= 22 && f <= 26)
        attackingMidRule(c);
    else if (f >= 27 && f <= 33)
        forwardRule(c);
    else
        defenderRule(c);
}
