// Where a covering defender stands: the cover kind (how tightly he marks),
// the gap between the ball and him along its line toward his goal, the
// cover point itself, how long he waits before closing in and how close he
// comes; and the small helpers the pressing and covering files share.
#include <cmath>
#include <cstdlib>

#include "prg/match/core/ai_support.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/state_duel/st_press.h"
#include "prg/match/core/act_states.h"

using namespace stb;
using namespace prs;

// ---------------------------------------------------------------------------
// Shared helpers.

namespace prs {

// The level is read for side 0 whichever side asks, and held to 0-6, which lets actCoverDistance
// index its seven-entry table without a check of its own.
int32_t level()
{
    int32_t v = mtTeamAi.tacticValue(0, MT_TACTIC_CPU_LEVEL);
    return v < 0 ? 0 : (v > 6 ? 6 : v);
}
int32_t tactic(const PlayerObject *p, int32_t item) { return mtTeamAi.tacticValue(p->side & 1, item); }
int32_t breakaway(const PlayerObject *p) { return mtCpuAi.sideFlag(otherSide(p)) != 0 ? 1 : 0; }
PlayerObject *sideNearest(int32_t side) { return actPlayerById(matchState.padFocusId[side & 1][0]); }
PlayerObject *sideChaser(int32_t side) { return actPlayerById(matchState.padFocusId[side & 1][1]); }
int32_t opponentsTouchedLast(const PlayerObject *p) { return matchState.sideDefending[p->team & 1] == 1 ? 1 : 0; }
int32_t depthBand(const PlayerObject *p) { return mtCpuAi.playDepthBand(p->id); }
int32_t inCone(const PlayerObject *p, int32_t dir, int32_t window, uint32_t limitSq, int32_t mode)
{
    return mtCpuAi.countInCone(p, dir & 0xffff, window, limitSq, mode);
}
int32_t goalConeMates(const PlayerObject *p, int32_t z)
{
    return inCone(p, angleToOwnGoal(p), std::abs(z) / 1024 + 24, 13465u * 13465u - 1u, 2);
}
int32_t angleToOwnGoal(const PlayerObject *p) { return angleTo(p, ownGoalX(p), 0.0f); }
int32_t angleFromTo(float x0, float z0, float x1, float z1) { return mtAngleTo(x0, z0, x1, z1); }
// The point moved along a direction by r, then taken in whole units: the
// start keeps its fraction until after the move, so a point that crosses
// x = 0 or z = 0 lands on the truncation of the moved point.
void alongBy(float x, float z, int32_t dir, int32_t r, float *ox, float *oz)
{
    *ox = static_cast<float>(tI(x + static_cast<float>(mtCosMul(dir & 0xffff, r))));
    *oz = static_cast<float>(tI(z + static_cast<float>(mtSinMul(dir & 0xffff, r))));
}
uint32_t distSqPts(float x0, float z0, float x1, float z1)
{
    return static_cast<uint32_t>(mtDistSq(tI(x0), tI(z0), tI(x1), tI(z1)));
}
int32_t distPts(float x0, float z0, float x1, float z1)
{
    return tI(mtSqrt(static_cast<float>(distSqPts(x0, z0, x1, z1))));
}
// A pass still on its way (frames left to its receiver) and not yet slow:
// its target stands for the opponent's point.
bool passInFlight(const PlayerObject *, float *x, float *z)
{
    if (ballObject.contactKind != 1 || ballObject.kindCountdown <= 1 || ballObject.speed <= 0x2000)
        return false;
    *x = static_cast<float>(matchState.passTargetX);
    *z = static_cast<float>(matchState.passTargetZ);
    return true;
}
// Leaves x and z untouched when it returns false, so a caller can preset a fallback, as
// actCoverGap does with the predicted ball point. Unlike passInFlight it has no speed test, so a
// slow pass still counts.
bool opponentsPassInFlight(const PlayerObject *p, float *x, float *z)
{
    if (!actLastTouchNotOwnSide(p) || ballObject.kindCountdown <= 1 || ballObject.contactKind != 1)
        return false;
    *x = static_cast<float>(matchState.passTargetX);
    *z = static_cast<float>(matchState.passTargetZ);
    return true;
}
// The scratch point is shared through the ball. The gap routines and actCoverPoint read it as the
// place of a loose ball, and actCoverPoint then overwrites it with its result, so the gap has to
// be worked out before the point.
void scratchSet(float x, float z)
{
    ballObject.scratch.posX = x;
    ballObject.scratch.posZ = z;
}
int32_t waitTable(int32_t k)
{
    static const int32_t kWait[7] = {80, 64, 40, 24, 16, 16, 32};
    return kWait[k < 0 ? 0 : (k > 6 ? 6 : k)];
}

}  // namespace prs

namespace {

// Small when the player stands between the opponent and the goal he attacks.
int32_t lineGap(const PlayerObject *p, const PlayerObject *O) { return d8(O->attackGoalAngle, O->playerAngle[p->id]); }
int32_t A0of(const PlayerObject *p) { return actAbility(p, 1, 11, 20); }
int32_t A5of(const PlayerObject *p) { return actAbility(p, 6, 0, 40); }
bool inCover(const PlayerObject *p) { return p->actState == ACT_ST_COVER; }
int32_t clampI(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
// A point moved along a direction by r, keeping the fraction of the point it
// starts from: the gap's trial points and the cover point are not whole
// units (alongBy gives the hold-back's whole-unit point).
void movedAlong(float x, float z, int32_t dir, int32_t r, float *ox, float *oz)
{
    *ox = x + static_cast<float>(mtCosMul(dir & 0xffff, r));
    *oz = z + static_cast<float>(mtSinMul(dir & 0xffff, r));
}

}  // namespace

// ---------------------------------------------------------------------------
// The cover kind.

// The closer marking of steps 7-10, after the kind by the state.
static void coverKindChance(PlayerObject *p, const PlayerObject *O, int32_t h, int32_t L)
{
    int32_t &kind = actionKind(p);
    bool F = tactic(p, MT_TACTIC_ATTACK_LEVEL) >= 3 && mtAiSup.playInOpponentHalf(p) != 0;
    int32_t threat = tactic(p, MT_TACTIC_THREAT_TIMER);
    // The percentage for closer marking adds up. With A5of 80, h 20, L 4 and no threat timer it is
    // 8 + 12 = 20, or 30 when the test on countBehind and the abilities also holds.
    int32_t pc = A5of(p) / 10;
    if (L >= 3 && mtCpuAi.countBehind(p, 0, 2) >= 4 && A0of(p) > actAbility(O, 2, 21, 40))
        pc += 10;
    if (threat == 0 && h < 32 && L >= 2)
        pc += 3 * L;
    bool R = mtRandomPercent(static_cast<int16_t>(pc)) != 0 || F;
    if (stepUpFlag(p) || R) {
        bool facingBall = d8(p->facing, p->ballAngle) < 32;
        // Kind 8 needs both a small line gap and a player facing the ball. Facing with h = 40, or
        // not facing with h = 20, gives 7. Otherwise the kind is only raised to 6, so a higher one
        // chosen earlier survives.
        if (facingBall && h < 32)
            kind = 8;
        else if ((h < 32 && !facingBall) || (facingBall && h < 48))
            kind = 7;
        else if (kind < 6)
            kind = 6;
    }
    // A set step-up flag, or a depth band of 4 or more, keeps the closer kind. In the lower bands
    // the tests below come last and can drop even a successful roll back to 5.
    if (stepUpFlag(p) || depthBand(p) >= 4)
        return;
    bool loose = ballObject.speed != 0 && O->speed != 0 && mtKeeper.playSafeTest(p) == 0;
    bool thinLine = tactic(p, MT_TACTIC_BACK_LINE) != 0 && mtAiSup.playInOwnHalf(p) != 0 &&
                    mtCpuAi.opponentWithin(p, 2048) != 0 &&
                    inCone(p, p->ownGoalAngle, std::abs(tI(ballObject.posZ)) / 1024 + 24, 13465u * 13465u - 1u, 2) <= 1;
    if (loose || thinLine || p->stayFrames != 0)
        kind = 5;
}

// Outside sub-state 0 the kind is chosen anew only when the countdown runs out, every 32 or 48
// calls. Between choices only a kind of 0 or above 9 is replaced. A base kind for the situation
// comes first, then coverKindChance may override it.
void actCoverKind(PlayerObject *player)
{
    PlayerObject *p = player;
    int32_t &refresh = scratchA(p);
    int32_t &kind = actionKind(p);
    if (refresh != 0)
        refresh -= 1;
    if (p->actSub == 0) {
        refresh = 0;
        kind = 0;
    }
    if (kind == 0 || kind > 9)
        kind = inCover(p) ? 4 : 5;
    if (refresh != 0)
        return;
    int32_t L = level();
    // K sets only the length of the countdown: cpuCapable 1 counts as 5 and so gets 32 at each
    // level, while the choices below still use L.
    int32_t K = p->cpuCapable == 1 ? 5 : L;
    refresh = K < 3 ? 48 : 32;
    PlayerObject *O = opponentNearest(p);
    int32_t h = lineGap(p, O);
    if (p->cpuCapable != 1 && L < 3 && kind == 1) {
        kind = 5;
        coverKindChance(p, O, h, L);
        return;
    }
    int32_t band = depthBand(p);
    if (inCover(p)) {
        if (p->cpuCapable == 1 && L == 0) {
            kind = 5;
            return;
        }
        // Later tests override earlier ones. With h = 20 and no threat timer the kind starts as 6,
        // stays 6 on a breakaway, and becomes 7 or 8 from band 4 up, unless L is below 3 and
        // cpuCapable is not 1, which leaves it at 6.
        if (tactic(p, MT_TACTIC_THREAT_TIMER) != 0)
            kind = 5;
        else
            kind = h < 16 ? 8 : (h < 32 ? 6 : (h < 48 ? 5 : 4));
        if (breakaway(p))
            kind = h < 48 ? 6 : 5;
        if (band >= 4) {
            if (p->cpuCapable != 1 && L < 3 && h >= 16)
                kind = h < 32 ? 6 : 5;
            else
                kind = inCone(O, O->attackGoalAngle, 32, 3072u * 3072u, 1) >= 2 ? 8 : 7;
        }
    } else {
        kind = 5;
        if (band == 5) {
            kind = h < 48 ? 7 : 6;
        } else if (band == 4) {
            kind = h < 48 ? 6 : 5;
            // A team-mate already stands in the opponent's lane.
            PlayerObject *M = sideNearest(p->side);
            if (M == p)
                M = sideChaser(p->side);
            if (std::fabs(O->posZ) > 5160.0f && !breakaway(p) && d8(O->attackGoalAngle, O->playerAngle[M->id]) < 48)
                kind = 9;
        }
    }
    coverKindChance(p, O, h, L);
}

// ---------------------------------------------------------------------------
// The gap.

int32_t actCoverGapSearch(PlayerObject *player, PlayerObject *opponent, int32_t step)
{
    // Walks trial points toward the own goal, from the opponent if he has the ball or else from
    // the scratch point, and stops at the first one the defender can reach in time. The radius
    // allowed is 32 * sqrt(e * e + 64), about 263 units for e = 2 and 409 for e = 10. With the
    // caller's steps of 72 and 80, the 31 trials end at 2296 and 2544 at the most.
    PlayerObject *P = player;
    const PlayerObject *O = opponent;
    int32_t G = angleFromTo(ballObject.predX[0], ballObject.predZ[0], ownGoalX(P), 0.0f);
    if (d8(G, P->ballAngle) > 119)
        return 64;
    if (d8(ballObject.direction, G) <= 64)
        G = turn(G, ballObject.direction, 4096);
    const float sx = ballObject.scratch.posX, sz = ballObject.scratch.posZ;
    // 64 bits are needed because the larger limit below passes the signed 32-bit range once e
    // reaches 1024. A loose ball adds the opponent's way to it: 640 units start e at 22 instead of
    // 2.
    int64_t e = 2;
    if (!hasOwner())
        e += distPts(O->posX, O->posZ, sx, sz) / 32;
    float bx = hasOwner() ? O->posX : sx, bz = hasOwner() ? O->posZ : sz;
    int32_t f = 64;
    const float gx = ownGoalX(P);
    for (int32_t i = 2; i <= 62; i += 2) {
        float qx, qz;
        movedAlong(bx, bz, G, f, &qx, &qz);
        int64_t r = (e * e + 64) * 1024;
        // From the fourth trial on, a point past the pitch marks or within 4096 of the goal counts
        // as reached from farther away, which ends the walk sooner: for e = 8 the squared limit is
        // 196608 instead of 131072.
        if (i >= 8 && (std::fabs(qx) > 13465.0f || std::fabs(qz) > 8729.0f ||
                       distSqPts(qx, qz, gx, 0.0f) <= 4096u * 4096u))
            r = (e * e + 32) * 2048;
        if (static_cast<int64_t>(distSqPts(P->posX, P->posZ, qx, qz)) < r)
            break;
        e += 2;
        f += step;
    }
    return f < 4096 ? f : 4096;
}

int32_t actCoverGap(PlayerObject *player)
{
    PlayerObject *p = player;
    PlayerObject *O = opponentNearest(p);
    int32_t g = actCoverGapSearch(p, O, inCover(p) ? 72 : 80);
    // With no owner the opponent still has to get to the ball, so his distance to it comes off the
    // gap, less 512 when it is longer than that: a gap of 1600 and a distance of 900 give 1600 -
    // 388 = 1212.
    if (!hasOwner()) {
        int32_t e = distPts(O->posX, O->posZ, ballObject.scratch.posX, ballObject.scratch.posZ);
        if (e > 512)
            e -= 512;
        g = g > e ? g - e : 512;
    }
    if (g < 256)
        g = 256;
    float tx = ballObject.predX[0], tz = ballObject.predZ[0];
    opponentsPassInFlight(p, &tx, &tz);
    int32_t x = distPts(p->posX, p->posZ, tx, tz);
    bool deep = depthBand(p) >= 4;
    switch (actionKind(p)) {
    case 1:
        g = actMaxInt(g, 512);
        break;
    case 5: case 9:
        g = actMaxInt(actMaxInt(g, 1024), x);
        break;
    case 6:
        g = clampI(g, 512, inCover(p) ? (deep ? 1536 : 3072) : 4096);
        break;
    case 7:
        g = clampI(g, 256, inCover(p) ? (deep ? 1024 : 2048) : 4096);
        break;
    // In cover, a gap of 900 with x = 700 and a line gap of 10 becomes 700, then 620. The flag set
    // here also matters later: coverKindChance then picks a closer kind without needing its roll.
    case 8:
        g = actMinInt(g, inCover(p) ? x : 4096);
        if (g > 80)
            g -= 80;
        g = actMaxInt(g, lineGap(p, O) <= 16 ? 256 : 384);
        stepUpFlag(p) = 1;
        break;
    default:
        g = actMinInt(g, 3072);
        break;
    }
    // The gap may leave his present distance only within limits, so the point moves in stages:
    // with x = 2000 and an owner, 800 becomes 1488 and 3000 becomes 2256.
    if (g > x + 256)
        return x + 256;
    if (hasOwner() && g < x - 512)
        return x - 512;
    return g;
}

// ---------------------------------------------------------------------------
// The point.

void actCoverPoint(PlayerObject *player, int32_t gap, int32_t a)
{
    PlayerObject *P = player;
    const PlayerObject *O = opponentNearest(P);
    const BallObject &b = ballObject;
    const float s0x = b.scratch.posX, s0z = b.scratch.posZ;
    const float gx = ownGoalX(P);
    int32_t t = (P->aimDir + 0x8000) & 0xffff;
    if (d8(b.direction, t) < 64)
        t = turn(t, b.direction, O->speed > tired(P, 6400) ? 6144 : 4096);
    int32_t G = angleFromTo(b.scratch.posX + 4.0f * O->velX, b.scratch.posZ + 4.0f * O->velZ, gx, 0.0f);
    int32_t w = d8(a, t);
    int32_t zone = actBallZone(P);
    int32_t D;
    // Below zone 3 and at a wide angle he covers the goal line G itself. The exception leans
    // toward the ball's travel, by 2048 at z = 0 and by nothing at z = 8729.
    if (zone < 3 && w > 72) {
        if (matchState.lastTouchers[0] == O->id && d8(b.direction, P->aimDir) >= 40)
            D = turn(turn(t, G, 2048), b.direction, tI((8729.0f - std::fabs(b.predZ[0])) * 2048.0f / 8729.0f));
        else
            D = G;
    } else {
        int32_t u = mtAngleDiff(t, G);
        // The direction leaves the goal line by a share that grows with w and shrinks with
        // tackleRating: u = 8192 and w = 64 give 4096 at rating 0 and 2730 at rating 128.
        int32_t k = u * w / (P->tackleRating / 2 + 128);
        if (zone == 3)
            k /= 4;
        D = turn(G, t, k);
        if (std::fabs(b.posZ) > 5160.0f && w < 64)
            D = turn(D, G, (64 - w) * 256);
    }
    float x, z, px, pz;
    // The cases are tried in order, and D counts only in the owned one. A pass in flight and a
    // loose ball use the straight line from their own point to the goal.
    if (opponentsPassInFlight(P, &px, &pz)) {
        movedAlong(px, pz, angleFromTo(px, pz, gx, 0.0f), gap, &x, &z);
    } else if (d8(a, P->aimDir) <= 56 && b.speed > 3072 && d8(a, b.direction) >= 120 && gap < 1024) {
        // The ball comes straight at him: his own next position.
        scratchSet(P->posX + P->velX, P->posZ + P->velZ);
        return;
    } else if (hasOwner()) {
        movedAlong(b.predX[0], b.predZ[0], D, gap, &x, &z);
    } else {
        movedAlong(s0x, s0z, angleFromTo(s0x, s0z, gx, 0.0f), gap, &x, &z);
    }
    // Only the own end limits x, mirrored by s, while both touchlines limit z. Each limit lies 64
    // units inside the 13465 and 8729 marks of the search.
    int32_t s = sgn(P);
    if (static_cast<float>(s) * x < -13401.0f)
        x = static_cast<float>(-13401 * s);
    if (std::fabs(z) > 8665.0f)
        z = z < 0.0f ? -8665.0f : 8665.0f;
    // Kind 8 lines up in z before closing in x: more than 128 units off, he goes only half way in
    // x, and inside that the percentage rises from 58 at 128 to 100 at 0.
    if (actionKind(P) == 8) {
        int32_t dz = tI(P->posZ - z);
        if (std::abs(dz) > 128)
            x = (P->posX + x) / 2.0f;
        else
            x = aiLerpPercent(P->posX, x, static_cast<float>(100 - std::abs(dz) / 3));
    }
    scratchSet(x, z);
}

// ---------------------------------------------------------------------------
// When and how close.

int32_t actCoverWaitFrames(PlayerObject *player)
{
    PlayerObject *p = player;
    int32_t a = angleToPred(p, 0);
    int32_t c = d8(p->facing, a);
    int32_t run = tired(p, 4352);
    if (c <= 40 && p->ballDistSq > 256u * 256u && p->speed < run)
        return 0;
    int32_t A0 = A0of(p);
    // The count is a byte: a product that would pass 255 is held at 255
    // (a wrap would make a slow, tired player react at once).
    auto byte = [](int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    // Tiredness 40 and A0 59 give 10 + 2 + 2 = 14. Speed above the run limit and a body turned
    // away from the ball add to it.
    int32_t m = p->tiredness / 4 + 2 + (99 - A0) / 20;
    if (p->speed > run)
        m += (p->speed - run) / 768;
    if (c >= 80)
        m += d8(p->heading, ballObject.direction) / 16;
    m = byte(m);
    if (!steered(p)) {
        switch (level()) {
        case 0: m = 2 * m + 8; break;
        case 1: m = 16 * m / 10 + 5; break;
        case 3: m = 9 * m / 10; break;
        case 4: m = 7 * m / 10; break;
        case 5: m = 6 * m / 10; break;
        default: break;
        }
        m = byte(m);
    }
    // This factor and the next can both apply: with A0 50, a count of 14 becomes 21 and then 31.
    if (p->ballDistSq > 1024u * 1024u && c <= 64)
        m = byte(m * (200 - A0) / 100);
    if (d8(a, ballObject.direction) <= 48)
        m = byte(m * (200 - A0) / 100);
    // From one of these motions he starts sooner: 14 becomes 8 and then 4, and a count of 8 or
    // less becomes 0.
    uint16_t mo = mid(p);
    if (mo == 0 || mo == MOT_ID_GOAL_STAND_RUN || mo == MOT_ID_KEEPER_STAND || (mo >= 432 && mo <= 436)) {
        m = 6 * m / 10;
        m = m <= 4 ? 0 : m - 4;
    }
    return m;
}

int32_t actCoverDistance(PlayerObject *player)
{
    static const int32_t kClose[7] = {1024, 224, 160, 128, 96, 96, 96};
    PlayerObject *p = player;
    int32_t K = level();
    if (p->cpuCapable == 2 && K < 2)
        K = 2;
    int32_t D = tI(mtSqrt(static_cast<float>(actDistSqToOwnGoal(p))));
    if (actIsNearBallGroup(p)) {
        // At level 2, 5120 units from goal and with tackleRating 40, this gives 160 + 20 - 80 =
        // 100. A higher rating brings him closer, down to 80.
        if ((hasOwner() || p->waitFrames != 0) && tactic(p, MT_TACTIC_GOAL_SIDE_GAP) == 0)
            return actMaxInt(kClose[K] + D / 256 - 2 * p->tackleRating, 80);
        return 80;
    }
    if (D < 4608)
        return steered(p) ? 96 : kClose[K];
    return actMaxInt(D / 128 + 128 - 2 * p->tackleRating, 80);
}
