// The size of a curled aim and a human shooter's choice of its side with the
// stick: the lateral offset on the goal line that the shot and set-piece
// routines aim at.
#include <cstdlib>

#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/move/act_loco.h"
#include "prg/motion/actor.h"

// The size is 688 with a scatter that shrinks as the ability grows, plus noise from up to half the
// angle between the facing and the goal. Ability 80 scatters by mtRandomSigned(115). Each call
// draws anew, so a caller that needs the same size twice must keep it.
uint16_t actCurveAmount(const PlayerObject *p)
{
    int32_t curve = actAbility(p, 4, 21, 30);
    int32_t a = 688 + mtRandomSigned(195 - curve);
    a += mtRandomSigned(mtAngleDiff8(p->facing, static_cast<int32_t>(actAngleToAttackedGoal(p))) / 2);
    return static_cast<uint16_t>(a);
}

int16_t actShotCurveByStick(PlayerObject *p)
{
    uint32_t bits = matchState.curDirBits;
    int32_t A = actCurveAmount(p);
    int32_t r;
    if (mtCam.kindGet() < 9) {
        // Which stick bits mean minus or plus depends on the side, as the two ends are seen from
        // opposite directions. Minus is tested first and wins if bits of both groups are set.
        bool minus = p->side ? (bits & 3u) != 0 : (bits & 9u) != 0;
        bool plus = p->side ? (bits & 12u) != 0 : (bits & 6u) != 0;
        if (minus)
            r = -A;
        else if (plus)
            r = A;
        else
            r = p->actState == ACT_ST_SHOOT ? mtRandomSigned(2 * A / 3) : mtRandomSigned(896);
    } else {
        // The view never looks along 0x8000 in this camera set, so the
        // result is not negated.
        r = (bits & 1u) ? -A : ((bits & 4u) ? A : mtRandomSigned(A / 3));
    }
    return static_cast<int16_t>(r);
}

// ---------------------------------------------------------------------------
// The shot's aim point on the goal line.

namespace {

// Zero counts as positive, so a player exactly on the centre line still gets a side.
int32_t signOf(int32_t v) { return v < 0 ? -1 : 1; }
// Multiplying x by this makes the attacked goal lie at positive x for both teams.
int32_t shotSide(const PlayerObject *p) { return p->side ? -1 : 1; }
bool    ownerless() { return matchState.ballOwnerId == 0 || matchState.ballOwnerId > 22; }

// The sum is made in 64 bits and capped, so a very long distance stays long instead of wrapping to
// a short one.
uint32_t distSqTo(float x0, float z0, float x1, float z1)
{
    int64_t d = mtDistSq(static_cast<int32_t>(x0), static_cast<int32_t>(z0), static_cast<int32_t>(x1),
                         static_cast<int32_t>(z1));
    return d > 0xffffffffLL ? 0xffffffffu : static_cast<uint32_t>(d);
}

// The free-line tries of a shooter facing the goal: 0 when none is free.
uint16_t freeLineAim(PlayerObject *p, int32_t X, int32_t z, const PlayerObject *K)
{
    int32_t s = shotSide(p);
    int32_t J = 0;
    int32_t I = signOf(z) * actCurveAmount(p);
    // Close in, with K near the middle, the first try is the z the shooter's own speed carries him
    // to in 8 frames, and the second is the centre. From elsewhere the centre comes first and the
    // curl to his own side second.
    if (std::abs(z) <= 895 && s * static_cast<int32_t>(p->posX) > 12569 &&
        std::abs(static_cast<int32_t>(K->posZ)) < 939) {
        J = static_cast<int32_t>(p->posZ + 8.0f * p->velZ);
        I = 0;
        p->act.shotFlag = 1;
    }
    int32_t tries[2] = {J, I};
    for (int32_t off : tries) {
        int32_t a = actShotLaneFree(p, static_cast<int16_t>(X), static_cast<int16_t>(off));
        if (a != 0) {
            p->act.shotTargetZ = off;
            p->act.shotFlag = 1;
            return static_cast<uint16_t>(a);
        }
    }
    // The last try is the opposite side, with a newly drawn size: for z = 500 away from the goal
    // the offsets run 0, about +688, about -688.
    int32_t off = -signOf(z) * actCurveAmount(p);
    int32_t a = actShotLaneFree(p, static_cast<int16_t>(X), static_cast<int16_t>(off));
    if (a == 0)
        return 0;
    p->act.shotTargetZ = off;
    p->act.shotFlag = 1;
    return static_cast<uint16_t>(a);
}

// A computer shooter's offset when no free line was found.
int32_t cpuShotOffset(PlayerObject *p, int32_t z, int32_t G)
{
    int32_t s = shotSide(p);
    int32_t C;
    int32_t r = mtRandom(9);
    if (r == 4 || r == 7) {
        // On a draw of 4 or 7 the offset may stay on the shooter's own side. Every other draw
        // sends it across the goal.
        bool across = mtRandom(4) != 0 && G <= 40 &&
                      distSqTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ) > 512u * 512u;
        C = across ? -signOf(z) * actCurveAmount(p) : signOf(z) * actCurveAmount(p);
    } else {
        C = -signOf(z) * actCurveAmount(p);
    }
    float gx = static_cast<float>(s * 13465);
    // With nobody counted in the cone toward the goal, the side chosen above is usually dropped
    // for a random offset around the centre.
    if (mtRandom(3) != 0 &&
        mtCpuAi.countInCone(p, static_cast<int32_t>(actAngleToAttackedGoal(p)), 16,
                            distSqTo(p->posX, p->posZ, gx, 0.0f), 1) == 0)
        C = p->actState == ACT_ST_SHOOT ? mtRandomSigned(2 * actCurveAmount(p) / 3) : mtRandomSigned(896);
    // This comes last so that shot style 1 can override both earlier choices with a straight shot.
    if (p->act.shotStyle == 1 && mtRandom(3) != 0)
        C = 0;
    return C;
}

} // namespace

// Returns the angle to shoot at and leaves the matching offset in act.shotTargetZ. The loose-ball
// state returns early and does not write that offset.
uint16_t actShotAim(PlayerObject *p)
{
    const BallObject &b = ballObject;
    if (p->actState == ACT_ST_SHOOT_LOOSE)
        return static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, b.predX[4], b.predZ[4]));
    int32_t s = shotSide(p);
    int32_t z = static_cast<int32_t>(p->posZ);
    const PlayerObject *K = &motPlayers[mtOtherTeamFirstId(p->id)];
    int32_t G = mtAngleDiff8(static_cast<int32_t>(actAngleToAttackedGoal(p)), p->aimDir);
    // If the ball will already be past 13433 between the posts in 4 frames, the target moves back
    // to 13721 so that it still lies ahead. On side 1, a predicted x of -13500 gives X = -13721.
    int32_t X = std::abs(static_cast<int32_t>(b.predZ[4])) < 939 && s * static_cast<int32_t>(b.predX[4]) > 13433
                    ? s * 13721
                    : s * 13433;
    float fx = static_cast<float>(X);
    bool cpu = p->cpuCapable != 0;

    if (cpu && mtRandom(4) == 0 &&
        mtAngleDiff8(p->facing, mtAngleTo(b.predX[6], b.predZ[6], fx, 0.0f)) > 15 &&
        mtAngleDiff8(p->facing, p->aimDir) <= 16) {
        // Both sides are sized by separate draws, and the one needing the smaller turn from the
        // present facing is taken. Its own size must be stored with it.
        int32_t A1 = actCurveAmount(p);
        int32_t E = mtAngleTo(b.posX, b.posZ, fx, static_cast<float>(-A1));
        int32_t A2 = actCurveAmount(p);
        int32_t F = mtAngleTo(b.posX, b.posZ, fx, static_cast<float>(A2));
        if (mtAngleDiff8(p->facing, E) < mtAngleDiff8(p->facing, F)) {
            p->act.shotTargetZ = -A1;
            return static_cast<uint16_t>(E);
        }
        p->act.shotTargetZ = A2;
        return static_cast<uint16_t>(F);
    }
    bool keeperIn = mtTrainingKindGet() == 5 || mtActorShown(K);
    if (mtAngleDiff8(p->aimDir, p->facing) <= 80 && keeperIn) {
        uint16_t a = freeLineAim(p, X, z, K);
        if (a != 0)
            return a;
    }
    // Reached when no early curl was taken and no free line was found or looked for. The angle is
    // then measured from the ball's place 8 frames on.
    int32_t C = cpu ? cpuShotOffset(p, z, G) : actShotCurveByStick(p);
    p->act.shotTargetZ = C;
    return static_cast<uint16_t>(mtAngleTo(b.predX[8], b.predZ[8], fx, static_cast<float>(C)));
}

// ---------------------------------------------------------------------------
// A computer kicker's power level.

namespace {

// Level 5 keeps d exact and level 4 adds a small draw. Lower levels add more and, when the longPct
// roll fails, end at 1 or 5 higher: d = 8 with a draw of 3 gives 11, or else 1 or 16.
int32_t levelSpread(int32_t d, int32_t lv, int32_t rnd4, int32_t longPct)
{
    if (lv == 5)
        return d;
    if (lv == 4)
        return d + mtRandom(rnd4);
    d += mtRandom(6);
    if (!mtRandomPercent(static_cast<int16_t>(longPct)))
        d = mtRandom(2) != 0 ? 1 : d + 5;
    return d;
}

// The two rolls are drawn only below level 4 and inside the angle window. shotLevel can apply this
// twice on its long-range path, for 4 in all.
int32_t facingBonus(const PlayerObject *p, int32_t d, int32_t lv, int32_t window, int32_t aim, int32_t k6)
{
    if (lv < 4 && mtAngleDiff8(p->attackGoalAngle, p->facing) < window && mtRandomPercent(static_cast<int16_t>(aim)) &&
        mtRandomPercent(static_cast<int16_t>(k6)))
        d += 2;
    return d;
}

int32_t freeKickLevel(const PlayerObject *p, uint32_t B)
{
    // B is a squared distance: from 6656 to 6912 the base is 9, elsewhere it is 8 plus a draw.
    int32_t d = B >= 6656u * 6656u && B <= 6912u * 6912u ? 9 : 8 + mtRandom(2);
    int32_t t = ballObject.curveCount;
    if (t > 104)
        d += -1 - mtRandom(2);
    else if (t >= 57)
        d -= 1;
    else if (t >= 49)
        d -= mtRandom(2);
    else if (mtRandomPercent(static_cast<int16_t>(99 - actAbility(p, 6, 20, 50))))
        d += mtRandom(2);
    // The lower the ability, the wider the extra: 39 gives (99 - 39) / 20 = 3, so mtRandom(3) is
    // added.
    if (p->act.freeKickMode == 2)
        d += mtRandom((99 - actAbility(p, 4, 14, 30)) / 20);
    return d < 7 ? 7 : d > 10 ? 10 : d;
}

bool weakFootKick(const PlayerObject *p)
{
    uint32_t w7 = actAbilityWord(p, 7);
    // True when the clip's mirror differs from bit 21 and bit 22 is clear. With bit 22 set,
    // neither mirroring counts.
    return (p->motion->mirror ? 1u : 0u) != ((w7 >> 21) & 1u) && ((w7 >> 22) & 1u) == 0;
}

int32_t shotLevel(PlayerObject *p, uint32_t B, int32_t c)
{
    const PlayerObject *K = &motPlayers[mtOtherTeamFirstId(p->id)];
    // e is the distance beyond 2048, held at zero so that the divisions below cannot lower the
    // level for a near shot.
    int32_t e = c - 2048 < 0 ? 0 : c - 2048;
    uint32_t L = distSqTo(p->posX, p->posZ, K->posX, K->posZ);
    int32_t curve = actAbility(p, 4, 21, 30), aim = actAbility(p, 4, 7, 30), longS = actAbility(p, 4, 14, 30);
    int32_t k6 = actAbility(p, 6, 0, 40);
    int32_t lv = mtTeamAi.aiLevel();
    if (L < 1024u * 1024u && mtRandom(5) != 0 && e < 5120)
        return 1 + mtRandom(3);
    if (L < 3072u * 3072u && mtRandomPercent(static_cast<int16_t>(curve)) && curve > aim) {
        // At c = 4096, e is 2048 and the level is 4 + 1 plus a draw. This path returns before the
        // level spread and the facing bonus.
        int32_t d = mtRandom(3) + e / 512 + 1;
        if (!mtRandomPercent(static_cast<int16_t>(curve)) && weakFootKick(p))
            d += actAbilityExtra(p, e / 256);
        if (ownerless())
            d += lv == 5 ? 3 : lv == 4 ? 2 : 0;
        return d < 14 ? d : 14;
    }
    int32_t d;
    int32_t toKeeper = mtAngleTo(p->posX, p->posZ, K->posX, K->posZ);
    if (mtRandom(4) == 0 && L < 2048u * 2048u && mtAngleDiff8(ballObject.direction, toKeeper) <= 12) {
        d = e / 2048 + 10;
    } else if (L > 3072u * 3072u && e > 3072) {
        // A smaller divisor means more power: for e = 4096, 1024 gives 4 + 5 = 9, and the pressure
        // case with 768 gives 5 + 5 = 10. The random part only shrinks the divisor.
        d = e / (1024 - mtRandom(96)) + 5;
        if (mtRandomPercent(static_cast<int16_t>(aim)) &&
            mtCpuAi.opponentPressure(p, p->attackGoalAngle, 8, 2048u * 2048u) == 1)
            d = e / (768 - mtRandom(96)) + 5;
        d = levelSpread(d, lv, 3, longS);
        d = facingBonus(p, d, lv, 32, aim, k6);
    } else if (L <= 2048u * 2048u && e < 5120 && mtRandom(2) != 0) {
        d = 1;
    } else if (e < 5120 && mtRandom(3) == 0 && actOpponentInLane(p, ballObject.direction, 40, B) == 0) {
        d = 1 + mtRandom(3);
    } else {
        d = e / (1280 - mtRandom(96)) + 5;
        d = levelSpread(d, lv, 4, longS + 10 * lv);
    }
    d = facingBonus(p, d, lv, 48, aim, k6);
    return d < 14 ? d : 14;
}

} // namespace

// A shot and a free kick have their own scales; the other states fall through to the distance
// formula below. Within 2048 of the goal that formula gives a negative level.
int32_t actCpuKickLevel(PlayerObject *p)
{
    float gx = static_cast<float>(shotSide(p) * 13465);
    uint32_t B = distSqTo(ballObject.posX, ballObject.posZ, gx, 0.0f);
    int32_t c = static_cast<int32_t>(mtSqrt(static_cast<float>(B)));
    switch (p->actState) {
    case ACT_ST_SHOOT_LOOSE:
        return 16;
    case ACT_ST_SET_PIECE_TAKER:
        return freeKickLevel(p, B);
    case ACT_ST_SHOOT:
        return shotLevel(p, B, c);
    default:
        break;
    }
    if (c <= 2048)
        return -5 - mtRandom(4);
    int32_t e = c - 2048;
    int32_t k5 = actAbility(p, 5, 7, 50), longS = actAbility(p, 4, 14, 30);
    // The + 1 keeps the draw's range above zero for very high abilities. For e = 3520 the usual
    // path gives 3520 / 704 - 2 = 3, while a draw of 0 gives 3520 / 1536 - 3 = -1. Better
    // abilities narrow the range, so that 0 comes up more often.
    int32_t d = mtRandom((99 - k5) / 10 + (99 - longS) / 10 + 1) != 0 ? e / (704 - mtRandom(64)) - 2
                                                                       : e / (1536 - mtRandom(256)) - 3;
    return d < 16 ? d : 16;
}
