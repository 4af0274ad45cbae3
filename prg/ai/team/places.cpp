// The two off-ball target selectors: a computer-run player's place in his
// team's shape while his team has the ball (attacking) and while it has not
// (defending).  Both start from his formation place, bend it by the team's
// attitude, apply the rule of his position class, the team's strategy codes
// and tendencies, and end with the offside line (attacking) or the back
// lines and cover line (defending).  The result is the scratch target; with
// the flag set it becomes his movement target.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/services/ai_needs.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/services/svc_ai_support.h"

// Both axes refer to one shared scratch target that the rules below edit in place. A selector must
// therefore finish one player before another is started, and the order of the rules matters.
static float &tx() { return aiScratch.scratchTargetX; }
static float &tz() { return aiScratch.scratchTargetZ; }
static int32_t topSpeed(const PlayerObject *p) { return 6400 - 12 * p->tiredness; }
// Ids are spread over 22 frames, so a player is charged at most once in that span however often
// his place is worked out.
static bool onTurn(const PlayerObject *p) { return p->id % 22 == gameSettings.matchFrame % 22; }
static float otherBackLine(const PlayerObject *p) { return matchState.defenceLineX[1 - aiSide(p)]; }

// The stamina charge of a pulling rule: on his turn, at top speed.
static void staminaCharge(PlayerObject *p, int32_t amount)
{
    if (onTurn(p) && p->speed >= topSpeed(p))
        actStaminaAdd(p, amount);
}

static void pressPull(PlayerObject *p, int32_t n)
{
    float s = aiSign(p);
    uint8_t f = p->outfield;
    // These four codes keep their place and are not drawn to the ball.
    if (f == 3 || f == 4 || f == 8 || f == 9)
        return;
    if ((f >= 10 && f <= 14) || f == 20 || f == 21) {
        tx() = aiLerpPercent(tx(), ballObject.posX, 10.0f);
        tz() = aiLerpPercent(tz(), ballObject.posZ, static_cast<float>(n - 10));
    } else if ((f >= 22 && f <= 26) || f == 29 || f == 32 || f == 33) {
        tz() = aiLerpPercent(tz(), ballObject.posZ, static_cast<float>(n - 10));
    } else {
        // The x pull is followed by a shift of 768 toward his own goal, so he closes on the ball
        // from behind it. With n 20 he goes 10 percent of the way in x and 20 percent in z.
        tx() = aiLerpPercent(tx(), ballObject.posX, static_cast<float>(n - 10)) - 768.0f * s;
        tz() = aiLerpPercent(tz(), ballObject.posZ, static_cast<float>(n));
    }
}

static int32_t byMode(int32_t mode) { return mode == 0 ? 20 : mode == 1 ? 15 : 10; }

static void strategyCode(PlayerObject *p, uint8_t code, bool possession)
{
    float s = aiSign(p);
    uint8_t f = p->outfield;
    bool wideGroup = !(f == 27 || f == 29 || f == 31 || f == 32 || f == 33);
    int32_t team = aiTeam(p);
    switch (code) {
    case 2:
        if (possession && (f == 5 || f >= 10 || f == 0)) {
            float w = 2.0f;
            if (!cpuPlayInOwnHalf(p)) {
                float b = std::fabs(ballObject.posX);
                // The pull toward the middle grows as the ball gets further from halfway: 5, 10,
                // then 18 percent.
                w = b < 4488.333f ? 5.0f : b < 6732.5f ? 10.0f : 18.0f;
            }
            tz() = aiLerpPercent(tz(), 0.0f, w);
        }
        break;
    case 3:
        if (possession && wideGroup)
            tz() = aiLerpTenth(tz(), 8729.0f * s, 2.0f);
        break;
    case 4:
        if (possession && wideGroup)
            tz() = aiLerpTenth(tz(), -8729.0f * s, 2.0f);
        break;
    case 5:
        if (possession && wideGroup) {
            // Only a target already wide on the side away from the ball is pushed wider. These are
            // plain z values, so s is not used.
            if (ballObject.posZ < 0.0f && tz() > 4364.5f)
                tz() = aiLerpTenth(tz(), 8729.0f, 2.0f);
            else if (ballObject.posZ >= 0.0f && tz() < -4364.5f)
                tz() = aiLerpTenth(tz(), -8729.0f, 2.0f);
        }
        break;
    case 6:
        if (f >= 20)
            tz() = -tz();
        break;
    case 8:
        if (!possession) {
            int32_t n = byMode(aiPressMode(team));
            if (cpuPlayDepthBand(p->id) == 4)
                n /= 2;
            staminaCharge(p, -(n / 3) * 100);
            pressPull(p, n);
        }
        break;
    case 9: {
        int32_t mode = aiForwardMode(team), n = byMode(mode);
        float line = otherBackLine(p) - 512.0f * s;
        bool mids = f >= 22 && f <= 26 && mode != 2, fwds = f >= 27 && f <= 33;
        // With mode 0 the weights are 30 percent for codes 22 to 26 and 50 percent for 27 to 33;
        // with mode 2 the first group stays put and the second gets 30. The aim point is 512 short
        // of the other back line.
        if (mids)
            tx() = aiLerpPercent(tx(), line, static_cast<float>(n + 10));
        if (fwds)
            tx() = aiLerpPercent(tx(), line, static_cast<float>(2 * n + 10));
        if (mids || fwds)
            staminaCharge(p, -(n / 3) * 100);
        break;
    }
    default: break;
    }
}

static void applyTeamTendencies(PlayerObject *p)
{
    float s = aiSign(p);
    uint8_t f = p->outfield;
    int32_t team = aiTeam(p);
    if (f >= 22 && f <= 33) {
        int32_t t = aiTendencyShift(static_cast<uint8_t>(aiForwardTendency(team)), aiForwardMode(team));
        // A tendency of 60 gives 6 percent for codes up to 26 and 9 percent above. The division is
        // in whole numbers, so small tendencies give no pull.
        int32_t w = f <= 26 ? t * 10 / 100 : t * 15 / 100;
        tx() = aiLerpPercent(tx(), otherBackLine(p) - 512.0f * s, static_cast<float>(w));
        staminaCharge(p, -(t / 15) * 100);
    }
    if (aiOutOfPossession(p) != 1)
        return;
    int32_t g = aiTendencyShift(static_cast<uint8_t>(aiPressTendency(team)), aiPressMode(team));
    staminaCharge(p, -(g / 15) * 100);
    if (f == 3 || f == 4 || f == 8 || f == 9)
        return;
    // The pull is cut to whole percents: g 60 gives 2, and anything below 25 gives 0.
    float k = static_cast<float>(g * 4 / 100);
    if ((f >= 10 && f <= 14) || f == 20 || f == 21) {
        tx() = aiLerpPercent(tx(), ballObject.posX, k);
        tz() = aiLerpPercent(tz(), ballObject.posZ, k);
    } else if (f == 22 || f == 24 || f == 26 || f == 29 || f == 32 || f == 33) {
        tz() = aiLerpPercent(tz(), ballObject.posZ, k);
    } else {
        int32_t h = g * 8 / 100;
        // Codes 23 and 25 land here, though pressPull gives them a z pull alone. The 768 shift
        // applies even when h is 0, and adds to the one from strategy code 8.
        tx() = aiLerpPercent(tx(), ballObject.posX, static_cast<float>(h / 2)) - 768.0f * s;
        tz() = aiLerpPercent(tz(), ballObject.posZ, static_cast<float>(h));
    }
}

void aiApplyStrategyCodes(PlayerObject *p)
{
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || matchState.keeperHoldsBall)
        return;
    uint8_t codes[4];
    const uint8_t *team = aiScratch.teamStrategyCodes[aiTeam(p)];
    for (int i = 0; i < 4; i++) {
        codes[i] = team[i];
        // Repeats are blanked to 0, which strategyCode ignores. A doubled code 6 would otherwise
        // flip z twice and cancel itself. The test reads the untouched list, so 6, 6, 6 becomes 6,
        // 0, 0.
        for (int j = 0; j < i; j++)
            if (codes[i] == team[j])
                codes[i] = 0;
    }
    bool possession = aiOutOfPossession(p) == 0;
    for (uint8_t code : codes)
        strategyCode(p, code, possession);
    applyTeamTendencies(p);
}

// ---------------------------------------------------------------------------
// Attacking place.

// The other side's offside line: its back line, pushed by any moving
// outfield player a third of the way toward his own target.
static int32_t offsideLine(const PlayerObject *p)
{
    float s = aiSign(p);
    int32_t l = static_cast<int16_t>(static_cast<int32_t>(otherBackLine(p)));
    int32_t first = mtOtherTeamFirstId(p->id);
    // The loop starts after the side's first id, leaving that player out of the line.
    for (int id = first + 1; id <= first + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (!aiMotionLive(q) || q->speed == 0)
            continue;
        float x = (2.0f * q->posX + q->targetX) / 3.0f;
        // The line can only move toward the goal being defended. A player at 6000 running to 9000
        // counts as 7000 and moves a line that stood at 6500.
        if (s * x > s * static_cast<float>(l))
            l = static_cast<int16_t>(static_cast<int32_t>(x));
    }
    return l;
}

// The result is how far short of the line the target must stay; a negative value lets him run
// beyond it.
static int32_t offsideMargin(const PlayerObject *p)
{
    int32_t a = aiS(p, 0, 4, 20);
    int32_t m;
    switch (cpuPlayDepthBand(p->id)) {
    case 0: m = 1024 - 3 * a; break;
    case 1: m = 512 - 3 * a; break;
    case 4:
    case 5: m = 256 - 2 * a; break;
    default: m = 384 - 3 * a; break;
    }
    float s = aiSign(p);
    int32_t d = static_cast<int32_t>(aiScratch.playRefX[aiSide(p)] - p->posX);
    int32_t ad = d < 0 ? -d : d;
    if (ad >= 4096)
        return m;
    float travel = s * (ballObject.predX[1] - ballObject.predX[0]);
    int32_t a40 = aiS(p, 5, 0, 40);
    // The ball is moving forward, so he may go early. With a40 at 20 the margin is -100, and -1124
    // if he is marked or near the reference point; in the attack zone it is put back to 0.
    if (travel >= 20.0f) {
        m = aiF(p, 4, 30) ? -1024 : -5 * a40;
        if (p->ai.markedById != 0 || ad < 2048)
            m -= 1024;
        if (cpuInAttackZone(p))
            m = 0;
        return m;
    }
    // This replaces the margin of his depth band. Class 2 with a40 at 20 gives 16 * (8 - 4 - 2) =
    // 32, class 0 with a40 at 0 gives 128.
    m = 16 * (8 - 2 * mtAiSup.positionClassOrTactic(p, 0) - a40 / 10);
    if (travel <= 0.0f && aiAbsTrunc(p->posX) > 8217)
        m = mtAngleDiff8(ballObject.direction, p->ballAngle + 0x8000) > 64 ? 384 : 128;
    if (cpuOpponentWithin(p, 1536) == 0)
        m = 128;
    return m;
}

void aiAttackingPlace(PlayerObject *player, int32_t apply)
{
    float s = aiSign(player);
    int32_t side = aiSide(player);
    aiFormationPlace(player);
    aiScratch.sideSignScratch = s;
    tx() += s * 2304.0f;
    // Each point of attitude moves him 8 percent of the way to the front of the shape, so attitude
    // 3 gives 24 percent.
    tx() = aiLerpPercent(tx(), matchState.shapeFrontX[side], static_cast<float>(8 * aiTeamAttitude(aiTeam(player))));
    aiAttackClassRule(player);
    aiApplyStrategyCodes(player);
    // The offside limit comes after the class and strategy rules, because those can push the
    // target past the line.
    int32_t l = offsideLine(player);
    float lf = static_cast<float>(l);
    int32_t m = offsideMargin(player);
    if (s * tx() > 11769.0f)
        tx() = s * 11769.0f;
    if (s * tx() > s * lf - static_cast<float>(m))
        tx() = lf - s * static_cast<float>(m);
    if (s * player->posX > s * lf) {
        player->ai.aiWaitCount2 = 1;
        // He is beyond the line himself, so a target near or past it is brought back to 16 short
        // of it.
        if (s * tx() + 1024.0f > s * lf)
            tx() = lf - 16.0f * s;
        // A target this close would hardly move him, so it is set 272 behind him to make him come
        // back.
        if (aiAbsTrunc(player->posX - tx()) < 256)
            tx() = player->posX - 272.0f * s;
        tx() += 22.0f * motPlayers[aiLastDefender(1 - side)].velX;
        // Halving the sideways part keeps his way back mostly straight.
        tz() = (player->posZ + tz()) / 2.0f;
    }
    if (apply == 1)
        aiMoveTarget(player, tx(), tz());
}

// ---------------------------------------------------------------------------
// Defending place.

static int32_t pullWeight(uint8_t f)
{
    if (f == 8 || f == 9)
        return 36;
    if (f >= 10 && f <= 14)
        return 26;
    if (f >= 15 && f <= 26)
        return 22;
    if (f >= 27 && f <= 33)
        return 18;
    return 38;
}

void aiDefendingPlace(PlayerObject *player, int32_t apply)
{
    float s = aiSign(player);
    int32_t side = aiSide(player), team = aiTeam(player);
    uint8_t f = player->outfield;
    aiFormationPlace(player);
    aiScratch.sideSignScratch = s;
    // Attitude 1 bends him 15 percent toward his back line. The byte needs an attitude of 4 or
    // less, since 5 would wrap to 251.
    uint8_t bend = static_cast<uint8_t>((4 - aiTeamAttitude(team)) * 5);
    tx() = aiLerpPercent(tx(), matchState.defenceLineX[side], static_cast<float>(bend));

    int32_t k = pullWeight(f);
    int32_t q = aiScratch.playTicks * (f >= 22 ? 14 : f >= 10 ? 11 : 8);
    q = q > 768 ? 768 : q;
    int32_t t = aiTendencyShift(static_cast<uint8_t>(aiTeamTendency(team) * 12), aiStrategyMode(team));
    int32_t e = 3 * (100 - t) + q;
    // Both caps hold e at 768 or less, so the divisor 2048 - e further down stays at 1280 or more
    // and cannot reach zero.
    e = e > 768 ? 768 : e;

    float r = aiScratch.playRefZ[side];
    if (cpuPlayInOwnHalf(player)) {
        float b = static_cast<float>(aiAbsTrunc(ballObject.posX));
        float p = 0.0f;
        // The nearer the ball is to his own goal, the more the z reference is drawn to the middle:
        // about 5 percent at 8000, 18 at 9100 and 51 at 10000.
        if (b > 9241.0f)
            p = (b - 6732.5f) / 64.0f;
        else if (b > 8976.667f)
            p = (b - 6732.5f) / 128.0f;
        else if (b > 6732.5f)
            p = (b - 6732.5f) / 256.0f;
        if (p != 0.0f)
            r = aiLerpPercent(r, 0.0f, p);
    }
    uint32_t gap = static_cast<uint32_t>(aiAbsTrunc(r - tz()));
    // The percentage is the gap over the divisor in whole numbers, so distant players are pulled
    // harder. A gap of 5120 gives 2 percent with e at 0 and 4 percent with e at 768.
    tz() = aiLerpPercent(tz(), r, static_cast<float>(gap / static_cast<uint32_t>(2048 - e)));
    if (cpuPlayInOwnHalf(player)) {
        int32_t c = aiAbsTrunc(aiScratch.playRefX[side]);
        // The weight rises with the reference distance and levels off at half of k. With k 38 a
        // distance of 4000 gives about 11 percent, and beyond 6732 it stays at 19.
        float pct = c > 6732 ? static_cast<float>(k / 2) : static_cast<float>(k) * static_cast<float>(c) / 13465.0f;
        tx() = aiLerpPercent(tx(), -13465.0f * s, pct);
    }
    aiDefendClassRule(player);
    aiApplyStrategyCodes(player);
    if (aiAbsTrunc(tx()) > 11545)
        tx() = tx() < 0.0f ? -11545.0f : 11545.0f;
    if (s * tx() > s * otherBackLine(player))
        tx() = otherBackLine(player);
    float k2 = aiScratch.coverLineX[side];
    // The target lies deeper than the cover line, so it is blended back up toward it by the team's
    // join value: w 35 puts him halfway, w 70 on the line itself.
    if (s * k2 > s * tx()) {
        int32_t w = aiScratch.defenderJoin[team], a = w / 7;
        tx() = (static_cast<float>(10 - a) * tx() + static_cast<float>(w * static_cast<int32_t>(k2) / 7)) * 0.1f;
    }
    // With any other value the place is left in the scratch target for the caller to read, and his
    // movement target is not changed.
    if (apply == 1)
        aiMoveTarget(player, tx(), tz());
}
