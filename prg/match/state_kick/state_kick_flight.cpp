// Kick flight: the lift a kick needs for a distance, the kicker's swerve,
// the speed that still has a given speed at a distance, the speed of a kick
// a receiver can meet, and the flight simulation that stops where a
// receiver can reach the ball.  All of them fly the prediction's working
// ball (BallObject.scratch) with the real ball physics, so the answers hold
// for the kicked ball, and count the simulated frames in the ball's own
// count-down (BallObject.kindCountdown), which the ball step then lowers
// frame by frame as the kicked ball flies: the frames left until it
// reaches the point the solver stopped at.
#include <cmath>
#include <cstdlib>

#include "prg/match/ball/predict.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_kick/st_kick.h"

using namespace stb;

namespace {

int32_t roundI(float v) { return static_cast<int32_t>(std::lround(v)); }
float absF(float v) { return std::fabs(v); }

// Puts the working ball at a kick's start.
void scratchKick(float x, float y, float z, int32_t direction, int32_t speed, float vertical, uint8_t state,
                 int32_t spin)
{
    BallFields &s = ballObject.scratch;
    s = BallFields{};
    s.posX = x;
    s.posY = y;
    s.posZ = z;
    s.direction = static_cast<uint16_t>(direction);
    s.speed = speed;
    s.vertSpeed = vertical;
    s.state = state;
    s.spin = spin;
}

void scratchStep(int32_t n)
{
    ballPredictFrames(n);
    ballObject.kindCountdown = static_cast<uint16_t>(ballObject.kindCountdown + n);
}

// The lift cap of the kick motion the kicker plays.
int32_t liftCap(uint16_t m, int32_t L)
{
    switch (m) {
    case 216: case 217: case 221: case 233: case 234: case 236: case 239: case 240: case 576: case 903:
        return L > 24 ? 24 : L;
    case 220: case 737:
        return L > 22 ? 22 : L;
    case 242:
        return L < 64 ? 64 : L;
    default:
        return L > 28 ? 28 : L;
    }
}

bool strongFootKick(const PlayerObject *p)
{
    return (p->motion->mirror ? 1u : 0u) == ((actAbilityWord(p, 7) >> 21) & 1u);
}

// The frames the receiver needs to reach the point at speed.
int32_t framesToReach(const PlayerObject *r, float x, float z, int32_t speed)
{
    float d = mtSqrt(static_cast<float>(distSqTo(r, x, z)));
    return tI(d * gameSettings.speedDivisor / static_cast<float>(speed));
}

}  // namespace

int32_t actKickSwerve(PlayerObject *player)
{
    int32_t w = actAbility(player, 3, 14, 50);
    if (strongFootKick(player))
        return w * 30;
    return w * 320 / weakFoot(player, 16);
}

int32_t actKickLiftForDistance(PlayerObject *player, int32_t distance, int32_t base)
{
    float vertical = ballObject.vertSpeed;
    if (vertical > 6016.0f)
        return roundI(vertical * -0.0026595744f);
    if (distance < 0x800)
        return 2;
    int32_t s = actKickSwerve(player);
    int32_t a = actAbility(player, 3, 7, 30);
    int32_t v = base + s / 32 - mtRandom(99 - a);
    if (v < 0x80)
        v = 0x80;
    int32_t L = distance / v + 2;
    if (vertical < -1504.0f)
        return roundI(static_cast<float>(L) -
                      static_cast<float>(mtRandom(10) + 20) * vertical * 0.00005319149f);
    return liftCap(mid(player), L);
}

int32_t actKickSpeedForDistance(PlayerObject *player, int32_t distance, int32_t arrivalSpeed, int32_t spin)
{
    const BallFields &s = ballObject.scratch;
    for (int32_t v = arrivalSpeed + 256; v < kKickNoSpeed; v += 2048) {
        int32_t lift = actKickLiftForDistance(player, distance, 0x180);
        scratchKick(0.0f, -28.0f, 0.0f, 0, v, static_cast<float>(lift * -188), BALL_FLIGHT, spin);
        ballObject.kindCountdown = 1;
        while (s.posX < static_cast<float>(distance) && s.speed > arrivalSpeed && s.speed > 128)
            scratchStep(4);
        if (s.posX >= static_cast<float>(distance) && s.speed >= arrivalSpeed)
            return v;
    }
    return kKickNoSpeed;
}

int32_t actKickLoftedSpeed(PlayerObject *player, PlayerObject *receiver, int32_t direction, int32_t spin,
                           int32_t maxSpeed, int32_t minArrival, int32_t receiverSpeed, int32_t startSpeed,
                           int32_t distance, int32_t frameOffset, int32_t lift)
{
    const BallFields &s = ballObject.scratch;
    const float x0 = ballObject.predX[0], y0 = ballObject.predY[0], z0 = ballObject.predZ[0];
    const float reach = static_cast<float>(mark(player, 384));
    const uint32_t dist2 = static_cast<uint32_t>(distance) * static_cast<uint32_t>(distance);
    int32_t v = startSpeed;
    for (;;) {
        bool last = v >= maxSpeed;
        if (last)
            v = maxSpeed;
        scratchKick(x0, y0, z0, direction, v, static_cast<float>(lift * -188), lift == 0 ? BALL_ROLL : BALL_FLIGHT,
                    spin);
        ballObject.kindCountdown = 0;
        while (mtDistSqF(x0, z0, s.posX, s.posZ) < static_cast<float>(dist2) && s.speed > 0x800 &&
               absF(s.posX) < 13433.0f)
            scratchStep(1);
        bool accept = (s.speed > minArrival * 3 / 4 && s.vertSpeed > 0.0f && s.posY > reach) || s.speed >= minArrival;
        if (!accept && mtDistSqF(x0, z0, s.posX, s.posZ) < static_cast<float>(dist2)) {
            v += 0x1100;
        } else if (!accept && receiver && receiverSpeed > 0) {
            int32_t k = framesToReach(receiver, s.posX, s.posZ, receiverSpeed) + frameOffset;
            int32_t frames = ballObject.kindCountdown;
            if (k < 16)
                v += 0x100;
            else if ((absF(s.posX) > 13321.0f || absF(s.posZ) > 8601.0f) && frames <= k + 16)
                accept = true;
            else if (frames + actAbility(player, 3, 14, 50) / 20 <= k)
                accept = true;
            else
                v += 0x100;
        } else {
            accept = true;
        }
        if (accept || last) {
            matchState.passTargetX = tI(s.posX);
            matchState.passTargetZ = tI(s.posZ);
            return v;
        }
    }
}

void actKickSimulateFlight(int32_t direction, int32_t refAngle, int32_t speed, int32_t targetX, int32_t targetZ,
                           float vertical, int32_t receiverId, int32_t mode)
{
    const BallFields &s = ballObject.scratch;
    const float bx = ballObject.posX, bz = ballObject.posZ;
    scratchKick(bx, ballObject.posY, bz, direction, speed, vertical, ballObject.state, ballObject.spin);
    ballObject.scratch.curveCount = ballObject.curveCount;
    ballObject.scratch.curveSide = ballObject.curveSide;
    ballObject.kindCountdown = 1;
    const float D = mtDistSqF(bx, bz, static_cast<float>(targetX), static_cast<float>(targetZ));
    const int32_t A = d8(direction, refAngle);
    PlayerObject *r = actPlayerById(static_cast<uint32_t>(receiverId));
    auto angleFromReceiver = [&]() { return mtAngleTo(r->posX, r->posZ, s.posX, s.posZ); };
    // Stops once the simulated ball leaves over a line the real ball is inside.
    auto leftPitch = [&]() {
        return (absF(bx) <= 13273.0f && absF(s.posX) > 13337.0f) || (absF(bz) < 8473.0f && absF(s.posZ) >= 8473.0f);
    };
    // The guard bounds a ball that neither lands nor leaves (the prediction's
    // own limit).
    const int32_t kGuard = 512;
    if (mode == 1) {
        while (s.speed > 0x2800 && d8(angleFromReceiver(), direction) >= 32 && ballObject.kindCountdown < kGuard) {
            if (leftPitch())
                return;
            scratchStep(1);
        }
    } else if (mode == 2) {
        while (d8(angleFromReceiver(), r->aimDir) > 1 && s.speed > 0x800 && ballObject.kindCountdown < kGuard)
            scratchStep(1);
    }
    while (ballObject.kindCountdown < kGuard) {
        if (s.posY >= -128.0f && (mtDistSqF(bx, bz, s.posX, s.posZ) >= D || s.speed < 0x800))
            return;
        if (leftPitch())
            return;
        scratchStep(1);
        int32_t n = ballObject.kindCountdown;
        if (s.posY < -128.0f || s.speed > 0x1fff || receiverId == 0 || n % 4 != 0 || n <= 48)
            continue;
        float d = mtSqrt(mtDistSqF(r->posX, r->posZ, s.posX, s.posZ));
        int32_t u = tI(d * gameSettings.speedDivisor / static_cast<float>(n));
        int32_t toPoint = d8(angleFromReceiver(), refAngle);
        if (mode == 3 && u < r->topSpeed && toPoint <= 32)
            return;
        if (u < 6400 && n >= 120 && A <= 8)
            return;
        if (u < tired(r, 6400) && d > 512.0f && toPoint <= 48)
            return;
    }
}

// The name the player actions call the speed search by.
int32_t actChipSpeed(PlayerObject *player, int32_t range, int32_t a, int32_t b)
{
    return actKickSpeedForDistance(player, range, a, b);
}
