// The ball against the players' bodies.
#include "prg/match/ball/body.h"

#include <cmath>
#include <cstdlib>

#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/pose.h"

namespace {

// How a body point is found: a bone joint, a point fixed in a bone's frame,
// or the midpoint of two earlier points (bone -1).
struct BodyPointDef {
    int8_t  bone;
    float   local[3];
    int8_t  a, b;
    int16_t radius;
};

const BodyPointDef kPoints[BODY_POINTS] = {
    {0, {}, 0, 0, 64},           {2, {}, 0, 0, 64},   {4, {}, 0, 0, 48},   {-1, {}, 1, 2, 68},
    {6, {}, 0, 0, 56},           {-1, {}, 2, 4, 56},  {3, {}, 0, 0, 64},   {5, {}, 0, 0, 48},
    {-1, {}, 6, 7, 68},          {7, {}, 0, 0, 56},   {-1, {}, 7, 9, 56},  {8, {}, 0, 0, 68},
    {16, {0, -0.3f, 0}, 0, 0, 58}, {12, {}, 0, 0, 56}, {14, {}, 0, 0, 48}, {-1, {}, 13, 14, 48},
    {18, {0.3f, 0, 0}, 0, 0, 50}, {-1, {}, 14, 16, 56}, {11, {}, 0, 0, 56}, {13, {}, 0, 0, 48},
    {-1, {}, 18, 19, 48},        {17, {0.3f, 0, 0}, 0, 0, 50}, {-1, {}, 19, 21, 56},
};

// The points a set tests, ended by -1.
const int8_t kSetLeg[] = {1, 2, 3, 4, 5, -1};
const int8_t kSetLegMirror[] = {6, 7, 8, 9, 10, -1};
const int8_t kSetHands[] = {2, 7, 16, 17, 21, 22, -1};
const int8_t kSetLeg2[] = {18, 19, 20, -1};
const int8_t kSetFoot[] = {4, -1};
const int8_t kSetHand[] = {16, -1};
const int8_t kSetHead[] = {12, -1};
const int8_t kSetAll[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, -1};

const int8_t *setPoints(const PlayerObject *player, int32_t set)
{
    switch (set) {
    case BODY_SET_LEG: return player->motion->mirror ? kSetLegMirror : kSetLeg;
    case BODY_SET_HANDS: return kSetHands;
    case BODY_SET_LEG2: return kSetLeg2;
    case BODY_SET_FOOT: return kSetFoot;
    case BODY_SET_HAND: return kSetHand;
    case BODY_SET_HEAD: return kSetHead;
    case BODY_SET_ALL: return kSetAll;
    default: return nullptr;
    }
}

// The world positions of the 23 points into MatchState.bodyPoints; a bit of
// the result is set for every point the skeleton gave.
uint32_t bodyPointsCompute(const PlayerObject *player)
{
    uint32_t valid = 0;
    for (int i = 0; i < BODY_POINTS; i++) {
        const BodyPointDef &d = kPoints[i];
        float *out = matchState.bodyPoints[i];
        int32_t ok;
        if (d.bone < 0) {
            ok = (valid >> d.a & 1) && (valid >> d.b & 1);
            if (ok)
                for (int k = 0; k < 3; k++)
                    out[k] = (matchState.bodyPoints[d.a][k] + matchState.bodyPoints[d.b][k]) * 0.5f;
        } else {
            ok = d.local[0] != 0.0f || d.local[1] != 0.0f ? mtBonePointPosition(player, d.bone, d.local)
                                                          : mtPlayerBonePosition(player, d.bone);
            if (ok) {
                out[0] = matchState.contactPointX;
                out[1] = matchState.contactPointY;
                out[2] = matchState.contactPointZ;
            }
        }
        if (ok)
            valid |= 1u << i;
    }
    return valid;
}

// The hit found by the search: point, its distance and radius, the ball
// point of the sub-step.
struct BodyHit {
    int32_t point;
    float   d, radius;
    float   q[3];
};

int32_t pointRadius(const PlayerObject *player, int32_t point, int32_t adjust)
{
    int32_t r = kPoints[point].radius + adjust;
    if ((point == 6 || point == 7) && player->motion->motionId == MOT_ID_SLIDE_STRAIGHT)
        r += 8;
    return r;
}

// Steps 4-6 of the hit test: the three sub-steps of the ball's path, the
// nearest hit point of the first sub-step with a hit.  mode 255 stops at
// the first point hit.
bool bodyHitSearch(PlayerObject *player, const int8_t *pts, uint32_t valid, int32_t set, int32_t mode, BodyHit *hit)
{
    const BallObject &b = ballObject;
    bool nearGoal = std::fabs(player->posX) >= 13209.0f && std::fabs(player->posZ) >= 427.0f &&
                    std::fabs(player->posZ) <= 1195.0f;
    const float s0[3] = {b.prevPosX, b.prevPosY, b.prevPosZ};
    const float s1[3] = {b.predX[0], b.predY[0], b.predZ[0]};
    int32_t adjust = mtKeeper.bodyHitMargin(player, set);
    float best = 1e30f;
    for (int s = 1; s <= 3; s++) {
        float q[3];
        for (int k = 0; k < 3; k++)
            q[k] = s == 3 ? s1[k] : s == 1 ? (2.0f * s0[k] + s1[k]) / 3.0f : (s0[k] + 2.0f * s1[k]) / 3.0f;
        if (nearGoal && ballPointShieldedByFrame(q[0], q[1], q[2]))
            continue;
        bool found = false;
        for (const int8_t *p = pts; *p >= 0; p++) {
            if (!(valid >> *p & 1))
                continue;
            const float *v = matchState.bodyPoints[*p];
            float dx = v[0] - q[0], dy = v[1] - q[1], dz = v[2] - q[2];
            float d = mtSqrt(dx * dx + dz * dz + dy * dy);
            float r = static_cast<float>(pointRadius(player, *p, adjust));
            if (d < r && d < best) {
                best = d;
                found = true;
                hit->point = *p;
                hit->d = d;
                hit->radius = r;
                for (int k = 0; k < 3; k++)
                    hit->q[k] = q[k];
                if (mode == BODY_PROBE)
                    return true;
            }
        }
        if (found)
            return true;
    }
    return false;
}

// True when the hit lies more to the side than above or below the point.
bool horizontalHit(const BodyHit &h)
{
    const float *v = matchState.bodyPoints[h.point];
    float dx = v[0] - h.q[0], dz = v[2] - h.q[2];
    return mtSqrt(dx * dx + dz * dz) > std::fabs(v[1] - h.q[1]);
}

void ballPut(float x, float y, float z)
{
    BallObject &b = ballObject;
    b.posX = x;
    b.posY = y;
    b.posZ = z;
}

// Mode 254: the ball against the body.
int32_t bodyPlace(PlayerObject *player, const BodyHit &h, int32_t propDir)
{
    BallObject &b = ballObject;
    const float *v = matchState.bodyPoints[h.point];
    bool flat = horizontalHit(h);
    int32_t V = mtAngleTo(v[0], v[2], h.q[0], h.q[2]);
    if (flat && b.speed > 16384 && mtAngleDiff8(player->heading, b.direction) >= 32 &&
        mtAngleDiff8(V, b.direction) <= 32)
        V = mtAngleTurnToward(propDir, b.direction + 0x8000, 2048);
    float w = std::max(h.d, h.radius - 8.0f);
    float px = player->posX - b.posX, pz = player->posZ - b.posZ;
    if (flat || px * px + pz * pz < 6401.0f) {
        int32_t wi = static_cast<int32_t>(w);
        ballPut(v[0] + static_cast<float>(mtCosMul(V, wi)), b.predY[0], v[2] + static_cast<float>(mtSinMul(V, wi)));
    } else {
        V = static_cast<int32_t>(b.direction) + mtRandomSigned(4096);
        float y = b.predY[0] > v[1] ? v[1] + w : v[1] - w;
        ballPut(b.predX[0], std::min(y, -28.0f), b.predZ[0]);
    }
    b.predX[0] = b.posX;
    b.predY[0] = b.posY;
    b.predZ[0] = b.posZ;
    b.state = BALL_TOUCHED;
    matchState.bodyHitPoint = static_cast<uint8_t>(h.point);
    matchState.bodyHitAngle = static_cast<int16_t>(V);
    return 1;
}

// The choice of the deflected direction among U (away from the hit point),
// the proposal and the ball's own direction: the proposal, turned toward U
// by a limit that shrinks with the ball's pace (a hard ball leaves the body
// near the line it came on, a soft one goes where the body sends it); a
// hand plays the ball where it wants.
int32_t deflectDirection(int32_t point, int32_t U, int32_t prop)
{
    int32_t speed = ballObject.speed;
    int32_t limit;
    if (point == 16 || point == 21)
        limit = 19456;
    else if (speed > 20480)
        limit = 2048;
    else if (speed > 12288)
        limit = 4096;
    else if (speed > 4096)
        limit = 6144;
    else
        limit = 24576;
    return mtAngleTurnToward(U, prop, limit) & 0xffff;
}

// The knock-on: a rising ball hits a player who does not claim it and flies
// on, slowed, with a swerve.
void bodyKnockOn(PlayerObject *player, int32_t U, int32_t prop)
{
    BallObject &b = ballObject;
    int32_t dir = b.direction;
    int32_t f;
    if (mtAngleDiff8(U, dir) > 64)
        f = mtAngleTurnToward(prop, dir, 8192 + mtRandomSigned(4096));
    else
        f = U + mtRandomSigned(8192);
    f &= 0xffff;
    int32_t s = b.speed * (5 + mtRandom(3)) / 10;
    if (s > 8192)
        s = 8192;
    int32_t lift = (b.speed - s) / (3 + mtRandom(3)) / 188 - static_cast<int32_t>(b.vertSpeed / 188.0f);
    b.curveCount = static_cast<uint16_t>(34 + mtRandom(16));
    b.curveSide = static_cast<uint16_t>(dir - f) <= 32768 ? 1 : 0;
    b.spin = -1024 - mtRandom(1024);
    ballKick(player, f, s, lift, 0);
    matchState.contactCorrection = static_cast<uint16_t>(-2);
    b.touchLock = 8;
    b.contactSkip = 1;
    b.state = BALL_TOUCHED;
    ballContactKindSet(11);
    matchState.sideDefending[player->team & 1] = 1;
}

}  // namespace

int32_t ballBodyHit(PlayerObject *player, int32_t set, int32_t direction, int32_t speed, int32_t lift, int32_t mode)
{
    BallObject &b = ballObject;
    // The outfield states that meet the ball with the body call here
    // directly, past the contact pass: the quiet pass's gate applies to them
    // as well.  A keeper's saves are his own states' (his catches never pass
    // the gate either), so his parries stay whole.
    if (player->outfield != 0 && !ballContactTakesAllowed(player))
        return 0;
    const int8_t *pts = setPoints(player, set);
    if (!pts)
        return 0;
    float dx = player->posX - b.posX, dz = player->posZ - b.posZ;
    if (dx * dx + dz * dz > 409600.0f)
        return 0;
    uint8_t holder = matchState.ballHolderId;
    if ((matchState.keeperHoldsBall && holder == player->id) || holder == 1 || holder == 12 ||
        mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_OFFSIDE)
        return 0;
    bool last = player->id == matchState.lastTouchers[0];
    if (last && (b.touchLock != 0 || b.contactSkip != 0) && b.contactKind != 13)
        return 0;
    motUpdatePose(player);
    uint32_t valid = bodyPointsCompute(player);

    BodyHit h{};
    if (!bodyHitSearch(player, pts, valid, set, mode, &h))
        return 0;
    const float *v = matchState.bodyPoints[h.point];
    if (mode == BODY_PROBE) {
        matchState.bodyHitPoint = static_cast<uint8_t>(h.point);
        matchState.bodyHitAngle = static_cast<int16_t>(mtAngleTo(v[0], v[2], h.q[0], h.q[2]));
        return 1;
    }
    if (b.speed > 8192 && h.d <= 32.0f)
        speed += 1024;
    if (mode == BODY_PLACE)
        return bodyPlace(player, h, direction);

    // The ball out of the body along U.
    matchState.bodyHitPoint = static_cast<uint8_t>(h.point);
    int32_t U = mtAngleTo(v[0], v[2], h.q[0], h.q[2]);
    if (b.speed > 20480 && player->id != matchState.ballRefPlayerId &&
        h.q[1] > static_cast<float>(ballPlayerLevel(player, 608))) {
        if (mtAngleDiff8(U, b.direction) <= 56)
            U = mtAngleTurnToward(direction, b.direction + 0x8000, 2048) & 0xffff;
        if (h.point != 16 && h.point != 21 && mtAngleDiff8(direction, U) > 111) {
            if (mtAngleDiff(direction, b.direction) < mtAngleDiff(U, b.direction))
                U = direction;
            else
                direction = U;
        }
    }
    int32_t out = static_cast<int32_t>(std::max(h.d + 8.0f, h.radius));
    ballPut(v[0] + static_cast<float>(mtCosMul(U, out)), b.predY[0], v[2] + static_cast<float>(mtSinMul(U, out)));

    // The deflection (modes 0 and 1).
    int32_t e = deflectDirection(h.point, U, direction);
    // A ball dropping hard onto the lower body keeps half its drop as lift;
    // mode 1 keeps it wherever it lands.
    if (b.vertSpeed > 6016.0f && (mode == BODY_DEFLECT_DROP || v[1] > -256.0f))
        lift += static_cast<int32_t>(b.vertSpeed / 188.0f) / 2;
    // The knock-on asks for the ball itself above height 256 (it now sits
    // at the predicted height), where the lift of a drop asks for the point.
    if (mode == BODY_DEFLECT && !mtActions.claimsBall(player) && b.vertSpeed < -6016.0f && b.posY < -256.0f &&
        mtAngleDiff8(e, b.direction) > 95) {
        bodyKnockOn(player, U, direction);
        return 1;
    }
    int16_t cc = static_cast<int16_t>(matchState.contactCorrection);
    if ((!last || cc > 24) && cc > 8 && mtAngleDiff8(e, b.direction) <= 64) {
        b.touchLock = 1;
    } else if (mtAngleDiff8(e, player->heading) > 48) {
        b.touchLock = 1;
    } else {
        if (b.speed > 10239)
            speed += (mtRandom(48) + 64) * player->speed / 256;
        else
            speed = (mtRandom(48) + 256) * player->speed / 256;
        if (speed < 2560)
            speed = 2560;
        b.touchLock = b.speed <= 8192 ? 1 : 4;
    }
    if (!(last && b.contactKind == 11))
        matchState.contactCorrection = mode == BODY_DEFLECT_DROP ? 3 : 0;
    int32_t inSpeed = b.speed;
    float inVert = b.vertSpeed;
    ballRebound(player, e, lift, speed + mtKeeper.bodyHitBoost(player, h.point));
    if (last && inSpeed <= 10240 && inVert > 6016.0f)
        b.touchLock = 0;
    else if (inSpeed < 3072)
        matchState.contactCorrection = 8;
    b.state = BALL_TOUCHED;
    if (player->ballTouchState != 8)
        ballContactKindSet(11);
    matchState.sideDefending[player->team & 1] = 1;
    return 1;
}

void ballRebound(PlayerObject *player, int32_t a, int32_t b, int32_t c)
{
    BallObject &ball = ballObject;
    if (player->outfield == 0 && player->id != 0)
        mtKeeper.parryRating(player);
    b = b < -80 ? -80 : b > 80 ? 80 : b;
    int32_t r = mtRandom(18);
    int32_t t = mtAngleDiff8(a, ball.direction) * (mtRandom(6) + 5) / 10;
    if (ball.speed <= 8192 || static_cast<int16_t>(matchState.contactCorrection) < 9)
        t /= 2;
    float v = static_cast<float>(b * -188), w = ball.vertSpeed;
    int32_t u = v < w ? static_cast<int32_t>(v - w) * -7 / 10 : static_cast<int32_t>(v - w) * 4 / 10;
    c += (r + 50) * ball.speed / 100 * 128 / (t + 128) + u;
    if (c > 18432)
        c = 18432;
    if (ball.speed < 192) {
        if (c < ball.speed / 2)
            c = ball.speed / 2;
    } else if (c < 192) {
        c = 192;
    }
    ball.curveSide = static_cast<uint16_t>(ball.direction - a) <= 32768 ? 1 : 0;
    ball.curveCount = static_cast<uint16_t>(34 + mtRandom(34));
    ball.spin = -1024 - mtRandom(1024);
    ball.spin += mtRandomSigned(ball.spin / 4);
    ballKick(player, a, c, b, 0);
    if (b < 16)
        matchState.landingX = BALL_NO_LANDING;
}

int32_t ballDeflectLift(const PlayerObject *player, int32_t a)
{
    const BallObject &b = ballObject;
    int32_t c;
    if (b.speed > 16384 && b.vertSpeed < -1504.0f && b.posY < static_cast<float>(ballPlayerLevel(player, 288))) {
        float k = static_cast<float>(mtRandom(8) + 12);
        c = static_cast<int32_t>(k * (-b.vertSpeed / 188.0f) * 0.1f - 4.0f);
    } else {
        c = mtRandomSigned(b.speed / 1024) - static_cast<int32_t>(b.vertSpeed / 188.0f);
        if (mtAngleDiff8(a, b.direction) > 80)
            c += mtRandom(player->speed / 1024);
    }
    return c < -64 ? -64 : c > 64 ? 64 : c;
}

int32_t ballDeflectDirection(const PlayerObject *player)
{
    const BallObject &b = ballObject;
    int32_t a = mtAngleTo(player->posX, player->posZ, b.posX, b.posZ);
    int32_t d = b.direction;
    if (b.speed > 4095 || mtAngleDiff8(a, player->facing) > 32) {
        int32_t c = mtAngleDiff(d - 0x8000, a) + mtRandom(6144);
        c = std::min(c, std::min(b.speed * 7 / 10, 14336));
        if (player->motion->motionId == 326 && b.posY < static_cast<float>(ballPlayerLevel(player, 256)))
            c = c * 6 / 4;
        int32_t side = static_cast<int16_t>(a - d) > 0 ? d + 4096 : d - 4096;
        return mtAngleTurnToward(side, d + 0x8000, c * (mtRandom(11) + 14) / 10) & 0xffff;
    }
    return (a + mtRandomSigned(4096)) & 0xffff;
}

int32_t ballPointShieldedByFrame(float x, float y, float z)
{
    float ax = std::fabs(x), az = std::fabs(z);
    float px = ax - 13440.0f, pz = az - 951.0f, by = y + 640.0f;
    if (px * px + pz * pz <= 1600.0f)
        return 1;
    if (px * px + by * by <= 1413.76f && az < 991.0f)
        return 1;
    if (ax <= 13400.0f)
        return 0;
    float bx = std::fabs(ballObject.posX), bz = std::fabs(ballObject.posZ);
    if ((az < 951.0f) == (bz < 951.0f))
        return 0;
    float l = std::fabs(az - 951.0f), m = std::fabs(bz - 951.0f);
    float o = (m * bx + ax * l) / (l + m);
    return std::fabs(o) > 13425.0f ? 1 : 0;
}
