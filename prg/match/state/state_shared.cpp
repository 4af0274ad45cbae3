// Small tests shared by the states in which a player runs free, presses an
// opponent, covers or runs for the ball: whether to move side-on to the
// opposing chaser, the brake-turn-settle step, the reaction delays to a
// loose ball, the ball's zone and the reaction ability.
#include <cmath>

#include "prg/match/services/svc_actors.h"
#include "prg/match/state/st_ball.h"

using namespace stb;

namespace {

// Ready wait and delay base by computer level.  The delay base has no value
// of its own for level 6: it keeps the level-5 delay, as the ready wait
// keeps its value from level 3 on.
const int32_t kReadyWait[7] = {16, 12, 10, 8, 8, 8, 8};
const int32_t kDelayBase[7] = {80, 40, 32, 24, 18, 18, 18};

int32_t level() { return matchSetup.cpuLevel < 7 ? matchSetup.cpuLevel : 6; }
// The opposing side's player nearest to the ball (255 reads player 1).
PlayerObject *opposingNearest(const PlayerObject *p)
{
    return actPlayerById(matchState.padFocusId[(p->side & 1) ^ 1][0]);
}
int32_t absI(float v) { return tI(std::fabs(v)); }

}  // namespace

int32_t actSideStepTest(PlayerObject *player, int32_t a, int32_t b, int32_t dist)
{
    PlayerObject *P = player;
    if (owns(P))
        return 0;
    PlayerObject *O = opposingNearest(P);
    uint32_t dO2 = distSqTo(P, O->posX, O->posZ);
    int32_t aO = angleTo(P, O->posX, O->posZ);
    uint16_t bd = ballObject.direction;
    if (O->speed < tired(P, 4352) && d8(P->ballAngle, aO) <= 40 && d8(a, aO) <= 40 && d8(P->ballAngle, bd) > 112 &&
        dO2 < distSqTo(P, ballObject.posX, ballObject.posZ) && dO2 < 384u * 384u)
        return O->speed + 6 * tI(mtSqrt(static_cast<float>(dO2))) < P->speed ? 1 : 0;
    if ((d8(a, bd) <= 64 && d8(P->facing, a) <= 32 && d8(P->facing, b) >= 64) || (dist > 512 && d8(a, aO) >= 16))
        return 0;
    if (d8(P->facing, O->facing) <= 32 && O->speed > tired(P, 5888))
        return 0;
    if ((d8(P->facing, P->heading) <= 32 && (P->speed > tired(P, 5888) || dist > 512)) ||
        (dO2 >= 256u * 256u && d8(a, aO) >= 32 && dist > 512))
        return 0;
    if (d8(bd, P->ballAngle) <= 64 && d8(bd, a) <= 64 &&
        (dist > 384 || ballObject.speed > 4096 ||
         (ballObject.predY[0] > -160.0f && absI(ballObject.vertSpeed) < 3760)))
        return 0;
    if (owns(O) && d8(P->facing, O->facing) >= 32)
        return 0;
    return dO2 <= 384u * 384u ? 1 : 0;
}

int32_t actBrakeTurnSettle(PlayerObject *player, int32_t angle, int32_t motion)
{
    if (actBrakeStep(player, 0) == 0 || actTurnInPlace(player, angle, 0) != 0)
        return 0;
    if (mid(player) != motion)
        motBlendToFlip(player->motion.get(), static_cast<uint16_t>(motion), 0.0f, 6);
    return 1;
}

int32_t actReactionDelay(const PlayerObject *player)
{
    const PlayerObject *p = player;
    if (matchState.ballOwnerId != 0)
        return 0;
    if (d8(p->facing, p->heading) <= 32 && p->speed >= tired(p, 4352) && d8(p->facing, p->ballAngle) <= 64)
        return 0;
    int32_t A0 = actAbility(p, 1, 11, 20);
    int32_t limit = (99 - A0) / 20 + (p->cpuCapable != 0 ? kDelayBase[level()] : 18);
    return matchState.touchCount < limit ? 1 : 0;
}

int32_t actReactionReady(const PlayerObject *player)
{
    const PlayerObject *p = player;
    int32_t n = actFramesForSpeed(p->cpuCapable != 0 ? kReadyWait[level()] : 8);
    int32_t age = matchState.touchCount;
    if (age < n)
        return 0;
    if (p->ballDistSq < 256u * 256u && age < n + 4)
        return 0;
    if (d8(p->facing, p->ballAngle) >= 96 && age < n + 4)
        return 0;
    return 1;
}

// The zone is read where a pass still more than a frame from its receiver
// is meant to be played, else at the ball's point 10; while the other side
// breaks away it counts 1024 nearer the own goal.  The point is compared as
// the float it is: a ball a fraction of a unit inside a line is inside it.
int32_t actBallZone(const PlayerObject *player)
{
    const BallObject &bo = ballObject;
    float x = bo.contactKind == 1 && bo.kindCountdown > 1 ? static_cast<float>(matchState.passTargetX) : bo.predX[10];
    float v = (player->side & 1 ? -1.0f : 1.0f) * x;
    if (mtCpuAi.sideFlag(player->side & 1 ? 0 : 1) != 0)
        v -= 1024.0f;
    if (v < -9241.0f)
        return std::fabs(ballObject.predZ[0]) < 5160.0f ? 4 : 3;
    if (v < -4096.0f)
        return 2;
    return v < 0.0f ? 1 : 0;
}

int32_t actReactionAbility(const PlayerObject *player) { return actAbility(player, 2, 14, 50) / 10; }
