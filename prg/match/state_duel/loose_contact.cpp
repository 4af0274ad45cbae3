// The routines the first-time contact states share around the contact: the
// aim of a first-time contact and of a clearance, the run to the reach point
// while the contact is awaited, the give-up test, and the start of a body
// challenge on an opponent instead of playing the ball.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/match/state_duel/st_loose.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

int32_t sgn(const PlayerObject *p) { return p->side & 1 ? -1 : 1; }
int32_t zSign(float z) { return z >= 0.0f ? 1 : -1; }
// Mirrored x: measured toward the goal his side attacks, as the coordinate
// is (a fraction of a unit past a mark counts).
float fwdX(const PlayerObject *p, float x) { return p->side & 1 ? -x : x; }
int32_t acc(const PlayerObject *p) { return actAbility(p, 5, 7, 50); }
uint32_t chaserDistSq(const PlayerObject *p) { return actDistSqToOpponentChaser(p); }
bool isKeeper(const PlayerObject *p) { return motIsKeeperId(p->id); }
int32_t otherIx(const PlayerObject *p) { return p->side & 1 ? 0 : 1; }
PlayerObject *oppNearest(const PlayerObject *p) { return actPlayerById(matchState.padFocusId[otherIx(p)][0]); }
PlayerObject *oppPairFirst(const PlayerObject *p) { return actPlayerById(matchState.sideChasers[otherIx(p)][0]); }

bool sideNearestTwo(const PlayerObject *p)
{
    const uint8_t *n = matchState.padFocusId[p->side & 1];
    return n[0] == p->id || n[1] == p->id;
}

// A player's position 16 frames ahead by his velocity.
void ahead16(const PlayerObject *q, float &x, float &z)
{
    x = q->posX + 16.0f * q->velX;
    z = q->posZ + 16.0f * q->velZ;
}

// Starts from prediction entry 16 to match ahead16, so that an aim at a team-mate sets ball and
// receiver against each other at the same moment.
int32_t fromPred16To(float x, float z) { return mtAngleTo(ballObject.predX[16], ballObject.predZ[16], x, z); }

uint16_t turnBy(int32_t from, int32_t to, int32_t n) { return turn(from, to, n); }

// Settles a base aim first, then lets two later tests replace or bend it: one for a fast run deep
// in his own end, one for contact kind 8. A result may fall outside 0-65535, and actFirstTimeAim
// wraps it with its cast.
int32_t clearanceStateAim(PlayerObject *p)
{
    int32_t s = sgn(p);
    float fs = static_cast<float>(s);
    if (isKeeper(p) && chaserDistSq(p) < 1024u * 1024u)
        return angleTo(p, -2048.0f * fs, static_cast<float>(zSign(p->posZ) * 8729));
    int32_t aim;
    if (std::abs(tI(p->posZ)) < 1537) {   // the one test on the truncated z
        aim = angleTo(p, p->posX + 26930.0f * fs, static_cast<float>(mtRandomSigned(5160)));
    } else {
        aim = p->aimDir;
        if (mtRandom(3) != 0 && fwdX(p, p->posX) > -6169.0f) {
            int32_t g = static_cast<int32_t>(actAngleToAttackedGoal(p));
            aim = turnBy(p->aimDir, g, mtRandom(d16(p->aimDir, g)));
        }
    }
    bool fast = p->speed > tired(p, 5888) || (p->speed > tired(p, 4864) && chaserDistSq(p) < 288u * 288u);
    // At speed he cannot send the ball far off his facing: the allowed turn is 0x4800 (18432) less
    // a third of the speed, so a speed of 6144 leaves 16384, a quarter circle. An aim well behind
    // him is first replaced by a point level with the halfway line on his side of the pitch.
    if (fast && fwdX(p, ballObject.predX[16]) < -9241.0f) {
        if (d8(p->aimDir, p->facing) > 95)
            aim = angleTo(p, 0.0f, static_cast<float>(zSign(p->posZ) * 9753));
        return turnBy(p->facing, aim, 0x4800 - p->speed / 3);
    }
    if (ballObject.contactKind == 8 && fwdX(p, p->posX) < -7193.0f) {
        if (fs * p->posZ < 0.0f)
            return p->aimDir - 2048 - 256 * mtRandom(12);
        aim = p->aimDir + 2048 + 256 * mtRandom(12);
    }
    return aim;
}

}  // namespace

int32_t actFirstTimeAim(PlayerObject *player)
{
    // The first rule that fits decides: a clearing state, a chosen receiver, cpuCapable 0, and
    // after those his place on the pitch, which is near the attacked goal with mates in the box,
    // in his own third, or anywhere else.
    PlayerObject *p = player;
    uint8_t st = p->actState;
    if (st == ACT_ST_FIRST_TIME || st == ACT_ST_HIGH_BALL_CLEAR || st == ACT_ST_RUN_ON_CLEAR ||
        st == ACT_ST_KEEPER_FIRST_TIME)
        return static_cast<uint16_t>(clearanceStateAim(p));
    int32_t s = sgn(p);
    float fs = static_cast<float>(s);
    uint8_t r = p->act.passReceiver;
    if (r != 0 && r != MT_NO_ACTOR) {
        float x, z;
        ahead16(actPlayerById(r), x, z);
        return fromPred16To(x, z);
    }
    if (p->cpuCapable == 0) {
        int32_t base;
        if (matchState.curDirBits != 0)
            base = mtPlayerFacing(p);
        else {
            base = ballObject.direction + 0x8000;
            if (d8(p->facing, base) <= 32)
                base = p->facing;
        }
        // Ability narrows the random spread and a bump widens it: acc 50 gives 354, or 3028 when
        // bumped, and acc 99 gives 256 or 2048.
        int32_t w = p->bumped != 0 ? 4028 - 20 * acc(p) : 454 - 2 * acc(p);
        return static_cast<uint16_t>(base + mtRandomSigned(w));
    }
    float fx = fwdX(p, p->posX);
    if (fx > 8729.0f && std::fabs(p->posZ) < 5160.0f && mtTeamAi.countMatesInAttackBox(p, 0)) {
        // The pair has to be found for this point before actOtherChaserId is asked for the
        // team-mate. The last case below keeps the same order with a point ahead of the player.
        mtTeamAi.nearestTwoToPoint(p->side & 1, 10649.0f * fs, 0.0f, 0);
        const PlayerObject *q = actPlayerById(static_cast<uint32_t>(actOtherChaserId(p)));
        float x, z;
        ahead16(q, x, z);
        x += fs * static_cast<float>(256 + mtRandom(1024));
        return fromPred16To(x, z);
    }
    // The mark is the edge of his own third: a third of the 26930 between the goal lines is
    // 8976.67, and -13465 + 8976.67 = -4488.33.
    if (fx <= -4488.33f) {
        if (isKeeper(p))
            return static_cast<uint16_t>(angleTo(p, -6732.5f * fs, static_cast<float>(zSign(p->posZ) * 8729)) +
                                         mtRandomSigned(4096));
        if (std::fabs(p->posZ) < 7705.0f && mtRandom(2) != 0)
            return static_cast<uint16_t>(p->aimDir + mtRandomSigned(4096));
        int32_t a = angleTo(p, 10649.0f * fs, 0.0f) + mtRandomSigned(5120);
        return static_cast<uint16_t>(a + mtRandomSigned(4096));
    }
    float px = p->posX + fs * static_cast<float>(2048 + mtRandom(512));
    mtTeamAi.nearestTwoToPoint(p->side & 1, px, p->posZ, 0);
    const PlayerObject *q = actPlayerById(static_cast<uint32_t>(actOtherChaserId(p)));
    if (q == p)
        return static_cast<uint16_t>(static_cast<int32_t>(actAngleToAttackedGoal(p)) + mtRandomSigned(8192));
    int32_t v = angleTo(p, q->posX + fs * static_cast<float>(512 + mtRandom(1024)), q->posZ);
    if (fx < 0.0f && d8(v, p->aimDir) >= 64)
        return static_cast<uint16_t>(p->aimDir + mtRandomSigned(4096));
    return static_cast<uint16_t>(v);
}

int32_t actClearanceAim(PlayerObject *player, int32_t aim)
{
    PlayerObject *p = player;
    int32_t back = d8(p->facing, p->aimDir);
    // Only the hard case is changed: deep in his own end, more than 1024 from the goal and with
    // aimDir at least 72 off his facing. Otherwise the caller's aim comes back as it was.
    if (fwdX(p, p->posX) > -9241.0f || actDistSqToOwnGoal(p) <= 1024u * 1024u || back < 72)
        return aim;
    float side10 = static_cast<float>(zSign(ballObject.predZ[10]) * 8729);
    if (back > 96 && std::fabs(ballObject.predZ[10]) < 5160.0f && chaserDistSq(p) < 1024u * 1024u)
        return angleTo(p, 0.7f * p->posX, side10);
    // The base here is straight toward the nearer touchline, and the caller's aim pulls it back by
    // 0x3800. Only a player within 971 of the middle and 2816 of the goal line (13465 - 10649)
    // goes on to the tests below.
    if (std::fabs(p->posZ) > 971.0f || fwdX(p, p->posX) > -10649.0f)
        return turnBy(angleTo(p, p->posX, static_cast<float>(zSign(p->posZ) * 8729)), aim, 0x3800);
    if (back < 80 && actNearestOpponentDistSqAt(p, ballObject.predX[8], ballObject.predZ[8]) >= 288u * 288u)
        return aim;
    // Aiming at 0.7 of his x sends the ball outward and up the pitch: from x = -12000 the target
    // is x = -8400 at the touchline. A fast player then turns from his facing toward it by 0x4800,
    // about 101 degrees.
    int32_t v = angleTo(p, 0.7f * p->posX, side10);
    if (p->speed > tired(p, 5888) || (p->speed > tired(p, 4864) && chaserDistSq(p) < 288u * 288u))
        v = turnBy(p->facing, v, 0x4800);
    return v;
}

int32_t actFirstTimeGiveUp(PlayerObject *player)
{
    PlayerObject *p = player;
    uint8_t owner = matchState.ballOwnerId;
    if (owner != p->id && (matchState.keeperHoldsBall || matchState.ballHolderId != 0 || owner != 0))
        return 1;
    float bx = ballObject.posX, bz = ballObject.posZ;
    bool outsideAreas = std::fabs(bx) < 9241.0f || std::fabs(bz) > 5160.0f;
    if (outsideAreas && p->outfield != 0 && !sideNearestTwo(p))
        return 1;
    // Gives up on a low ball that runs away from him more than 2048 units off. Heights are
    // negative upward, so a value greater than the limit means a lower ball: the limit is -419 for
    // a player of 183 cm and -377 for 165.
    if (d8(p->ballAngle, ballObject.direction) <= 32 &&
        ballObject.predY[actFramesForSpeed(10)] > static_cast<float>(-(419 * actHeightCm(p) / 183)) &&
        p->ballDistSq > 2048u * 2048u)
        return 1;
    // An outfield player outside the areas has already needed to be one of the nearest two. For
    // the cases left, a pad in control of him is enough to go on.
    if (!sideNearestTwo(p) && !mtPlayerHasPad(p))
        return 1;
    return std::fabs(bx) >= 13465.0f || std::fabs(bz) >= 8729.0f ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The body challenge.

namespace {

// Kind 0: a challenge on an opponent who is about to strike the ball near
// the own goal.  Fills o and b; false when there is nobody to challenge.
bool strikerChallenge(PlayerObject *p, PlayerObject *&o, int32_t &b)
{
    if (actDistSqToOwnGoal(p) >= 5120u * 5120u)
        return false;
    int32_t other = otherIx(p);
    // The pair is found for the ball's predicted place at entry 16, and sideChasers is read only
    // after that, so o is the opponent nearest to where the ball will be, not to where it is now.
    mtTeamAi.nearestTwoToPoint(other, ballObject.predX[16], ballObject.predZ[16], 1);
    o = actPlayerById(matchState.sideChasers[other][0]);
    if (p->playerDistSq[o->id] >= 1536u * 1536u)
        return false;
    // The draw sets how far ahead the ball is predicted, depending on how soon the striker's state
    // should bring his contact. A striker in another state, or too far into one of these, ends the
    // test.
    int32_t f;
    uint8_t os = o->actState;
    uint16_t sub = o->actSub;
    if (os == ACT_ST_ONE_TOUCH)
        f = 18 + mtRandom(8);
    else if (os == ACT_ST_DROP_VOLLEY && sub == 1)
        f = 12 + mtRandom(4);
    else if (os == ACT_ST_RUN_ON_SHOT && sub <= 3)
        f = 8 + mtRandom(2);
    else if (os == ACT_ST_TRICK && o->ballDistSq < 272u * 272u)
        f = 8 + mtRandom(2);
    else
        return false;
    b = angleToPred(p, actFramesForSpeed(f));
    if (d8(b, p->ballAngle) >= 64 && d8(p->facing, ballObject.direction) >= 96 &&
        d8(ballObject.direction, p->ballAngle) >= 96)
        b = p->ballAngle;
    if (ballObject.speed > 8192 && distSqToPred(o, 0) < 384u * 384u)
        return false;
    bool close = p->playerDistSq[o->id] < 768u * 768u;
    return (close || d8(b, static_cast<int32_t>(actAngleToAttackedGoal(o))) >= 48) && d8(p->facing, b) < 64;
}

// The opponent and the body direction of the kind; false to refuse.
bool challengeAim(PlayerObject *p, int32_t kind, PlayerObject *&o, int32_t &b)
{
    int32_t m = sense(p);
    switch (kind) {
    case 0:
        return strikerChallenge(p, o, b);
    case 1:
        o = oppNearest(p);
        b = angleToPred(p, actFramesForSpeed(16 - mtRandom(4)));
        return true;
    case 2:
        if (d8(p->heading, ballObject.direction) <= 32 && actDistSqToOwnGoal(p) > 4096u * 4096u)
            return false;
        o = oppNearest(p);
        b = p->heading;
        return true;
    case 3:
        o = oppPairFirst(p);
        b = p->heading;
        // The facing is turned before actStartBodyChallenge makes its angle tests, so those tests
        // judge the new facing.
        p->facing = static_cast<uint16_t>(p->facing - m * 4096);
        return true;
    case 4:
        o = oppNearest(p);
        b = matchState.planHeading;
        return true;
    default: {
        o = oppPairFirst(p);
        int32_t toGoal = static_cast<int32_t>(actAngleToAttackedGoal(o));
        // Aims 256 units ahead of the opponent on his line to goal, to cut across his way instead
        // of running at where he stands.
        b = angleTo(p, o->posX + static_cast<float>(mtCosMul(toGoal, 256)),
                    o->posZ + static_cast<float>(mtSinMul(toGoal, 256)));
        p->facing = static_cast<uint16_t>(p->facing - m * 4096);
        return true;
    }
    }
}

void turnAndFlip(PlayerObject *p, int32_t b)
{
    if (motTurnToward(p, static_cast<uint16_t>(b)))
        p->motion->mirror ^= 1;
}

// Variant 0's choice for kind 0 (and variant 2): the turning challenge or
// the straight one.
void turnOrStraight(PlayerObject *p, int32_t &motion, int32_t &sub, int32_t b)
{
    // Motion and sub-state change as a pair: 155 goes with 194 and 157 with 193, the same pairs
    // that variants 4 and 1 set directly. Only the turning one needs a speed below the limit.
    if (mtRandom(2) == 0 && p->speed < tired(p, 5888)) {
        turnAndFlip(p, b);
        motion = 155;
        sub = 194;
    } else {
        motion = 157;
        sub = 193;
    }
}

}  // namespace

int32_t actStartBodyChallenge(PlayerObject *player, int32_t kind)
{
    PlayerObject *p = player;
    if (matchState.ballOwnerId == p->id)
        return 0;
    // The strip is the last 640 units before the goal line or touchline: 13465 - 12825 and 8729 -
    // 8089 both give 640. A high, moving ball there rules the challenge out.
    bool beyond = std::fabs(p->posX) > 12825.0f || std::fabs(p->posZ) > 8089.0f;
    if (beyond && ballObject.posY < -896.0f && ballObject.speed >= 1664)
        return 0;
    PlayerObject *o = nullptr;
    int32_t b = 0;
    if (!challengeAim(p, kind, o, b))
        return 0;
    if (d8(b, p->heading) >= 32 || d8(p->facing, angleTo(p, o->posX, o->posZ)) >= 72)
        return 0;
    p->targetFacing = static_cast<uint16_t>(b);
    // The speed limit compares b with the heading before it is turned, so the speed has to be
    // worked out before the next line changes the heading.
    p->speed = actTurnSpeedLimit(p, b, p->heading, p->speed + 512, 64);
    p->heading = turnBy(p->heading, b, 0x1000);
    int32_t v;
    // Kinds 3 and 5 take variants from 10 up and the others those below 5, so the two groups share
    // only the default motion 136.
    if (kind == 3 || kind == 5)
        v = d8(p->facing, o->facing) >= 48 ? 11 + mtRandom(3) : 10;
    else
        v = mtRandom(5);
    int32_t motion = 136, sub = 192;
    bool target = true;
    switch (v) {
    case 0:
        if (kind == 0 && d8(b, o->facing) <= 48)
            turnOrStraight(p, motion, sub, b);
        break;
    case 1: motion = 157; sub = 193; break;
    case 2:
        turnAndFlip(p, b);
        turnOrStraight(p, motion, sub, b);
        break;
    case 3: motion = 156; sub = 195; break;
    case 4: motion = 155; sub = 194; break;
    case 11: motion = 279; sub = 205; break;
    case 12: motion = 941; sub = 204; break;
    case 13: motion = 942; sub = 203; target = false; break;
    default: break;   // 10: the plain challenge
    }
    if (target)
        p->act.challengeTarget = o->id;
    start(p, static_cast<uint16_t>(motion), 0.0f, 0);
    enter(p, ACT_ST_CHALLENGE, sub);
    p->ballTouchState = 3;
    if (p->speed > tired(p, 5888))
        p->speed = p->speed * 9 / 10;
    p->motionSpeed = p->speed;
    motBlendSelf(p->motion.get(), 6);
    return 1;
}

// ---------------------------------------------------------------------------
// The run to the reach point of a player waiting for a first-time contact.

namespace {

// Step 4: the reach frame, from his stored plan or a fresh search that the
// interception and contest tests may move.
int32_t reachFrameFor(PlayerObject *p, int32_t k, int32_t g)
{
    if (actLoadReachPlan(p, p))
        return ballObject.reachFrame;
    // The result is copied into locals because the next two calls may move the reach point. If the
    // ball comes toward him and the move is under 128 units (128 * 128 = 16384), the searched
    // point is put back. The frame returned is the searched one either way.
    int32_t f = actBallReachFrame(p, p, p->topSpeed, k, 256, static_cast<int32_t>(matchState.contactPointY));
    float sx = actReachX(), sy = actReachY(), sz = actReachZ();
    uint8_t sf = ballObject.reachFrame;
    actTryIntercept(p, 1);
    actContestOpponentReach(p);
    actStoreReachPlan(p);
    if (d8(g, ballObject.direction) >= 96 && mtDistSqF(actReachX(), actReachZ(), sx, sz) < 16384.0f) {
        ballObject.scratch.posX = sx;
        ballObject.scratch.posZ = sz;
    }
    actSetSharedReachPoint(p, sx, sy, sz, sf);
    return f;
}

int32_t runModeFor(PlayerObject *p, int32_t D, int32_t need, int32_t f, int32_t b, int32_t c, int32_t g, int32_t a)
{
    if (actBallAtChestSoon(p))
        return 1;
    const PlayerObject *o = oppNearest(p);
    bool close = chaserDistSq(p) < 256u * 256u;
    if (D < 256 || (o->speed < tired(p, 5376) && close && D < 512))
        return 4;
    // A small need or a short way gets a slower gait. When tired leaves the limits as given, b =
    // 20, D = 500 and a need of 4000 give 4, since 500 is below 2 * 20 + 512, while D = 600 gives
    // 3.
    if (need <= tired(p, 5376) || D <= 384 || (D <= 2 * b + 256 && c >= 49))
        return need > tired(p, 4864) || D >= 2 * b + 512 ? 3 : 4;
    uint16_t mode = p->runGait;
    // The gait in use widens its own limits so that it does not flip back and forth at one: gait 3
    // holds up to 768 instead of 640, and the next test lets a gait other than 0 take 2 up to 7424
    // instead of 6656.
    if (d8(g, a) > 96 && ((D < 640 && d8(ballObject.direction, p->aimDir) <= 96) ||
                          (mode == 3 && D < 768 && need < tired(p, 7424))))
        return 3;
    if (need <= tired(p, 6656) || (mode != 0 && need <= tired(p, 7424) && f <= 16))
        return 2;
    return 0;
}

void runStep(PlayerObject *p, int32_t a, int32_t g, int32_t D)
{
    int32_t R = tI(static_cast<float>(D) * gameSettings.speedDivisor);
    int32_t mode = p->runGait;
    if (mode == 0 && p->cpuCapable == 1 && matchSetup.cpuLevel < 2)
        mode = 2;
    if (mode == 0) {
        actRunToBallPoint(p, R, 1, 0);
        return;
    }
    if (mode == 5) {
        actTurningRunStep(p, a, g, R, D);
        return;
    }
    if (mode >= 1 && mode <= 4 && actRunTurnIfNeeded(p, a, R))
        return;
    switch (mode) {
    case 2: motMovePlayer(p, static_cast<uint16_t>(a), static_cast<uint16_t>(g), R, D); break;
    case 3: actRunStepFast(p, a, g, R, D); break;
    case 4: actRunStep(p, a, g, R, D); break;
    default: motMovePlayerLimited(p, static_cast<uint16_t>(a), static_cast<uint16_t>(g), R, D); break;
    }
}

}  // namespace

void actRunToReachPoint(PlayerObject *player, float offX, float offZ, int32_t reachMode)
{
    PlayerObject *p = player;
    actStaminaAdd(p, -300);
    if (!actWantsBall(p)) {
        actBallWatchMove(p);
        return;
    }
    if ((p->inputHeld & 0x6000) == 0x6000) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    int32_t g = angleToPred(p, 0);
    int32_t k = reachMode;
    bool rising = ballObject.vertSpeed < 0.0f || matchState.contactPointY < -512.0f;
    bool deep = fwdX(p, ballObject.predX[20]) < -9241.0f || fwdX(p, p->posX) < -9241.0f;
    if (matchState.sideDefending[p->team & 1] == 1 && rising && deep && std::fabs(p->posZ) < 5160.0f)
        k = d8(g, ballObject.direction) <= 8 ? 0 : 7;
    int32_t f = reachFrameFor(p, k, g);
    // The offset goes in after reachFrameFor has settled the reach point and before the angle and
    // distance are taken, so the run heads for the shifted point and not the searched one.
    if (offX != 0.0f) {
        ballObject.scratch.posX += offX;
        ballObject.scratch.posZ += offZ;
    }
    ballObject.scratch.posX = std::clamp(ballObject.scratch.posX, -13465.0f, 13465.0f);
    int32_t a = angleTo(p, actReachX(), actReachZ());
    int32_t D = tI(mtSqrt(mtDistSqF(p->posX, p->posZ, actReachX(), actReachZ())));
    int32_t u = d8(g, ballObject.direction), b = d8(a, p->facing), c = d8(g, a);
    if (actArrivedAtTarget(p, D, actMotionAngleTolerance(p))) {
        mtFlow.actorCullClear(p);
        if (chaserDistSq(p) < 256u * 256u)
            actTurningRunStep(p, a, g, D * 256, D);
        else if (actBrakeStep(p, 0))
            actTurnInPlace(p, g, 1);
    } else {
        // At least one frame keeps the division below defined. The need is the speed that covers D
        // in f frames: 600 units in 30 frames with a divisor of 256 give 5120.
        if (f < 1)
            f = 1;
        int32_t need = tI(static_cast<float>(D) * gameSettings.speedDivisor / static_cast<float>(f));
        // A high ball moving away from close by is followed and not overtaken, so the need is held
        // to the ball's own speed. The floor of 2560 comes after this and still applies to a slow
        // ball.
        if (u <= 32 && ballObject.predY[8] < static_cast<float>(-(432 * actHeightCm(p) / 183)) &&
            distSqToPred(p, 0) < 256u * 256u && need > ballObject.speed)
            need = ballObject.speed;
        if (need < 2560)
            need = 2560;
        // A chosen gait is kept until modeTimer is back at 0, which stops it from changing on each
        // call. The side-step test below is made on each call and can switch to gait 5 at once.
        if (p->modeTimer == 0) {
            p->modeTimer = 8;
            p->runGait = static_cast<uint16_t>(runModeFor(p, D, need, f, b, c, g, a));
        }
        if (actSideStepTest(p, a, g, D))
            p->runGait = 5;
        runStep(p, a, g, D);
    }
    if (matchState.ballOwnerId == p->id) {
        uint16_t m = mid(p);
        if (m == 689 || m == 772 || m == 775) {
            enter(p, ACT_ST_STRIKE, m == 689 ? 16 : 0);
            p->ballTouchState = 0;
        } else {
            enter(p, ACT_ST_LOOSE_BALL, 1);
            p->act.chaseEntry = 0;
        }
    }
    if (matchState.padFocusId[p->side & 1][0] == p->id)
        actCallOffTeammates(p, 0);
    float bx = ballObject.predX[0], bz = ballObject.predZ[0];
    // Comes last, so it overrides a strike or loose-ball state entered just above. The marks lie
    // 32 units outside the lines: 13497 - 13465 and 8761 - 8729 both give 32.
    if (!actChaseCoordinate(p) || std::fabs(bx) > 13497.0f || std::fabs(bz) > 8761.0f)
        enter(p, ACT_ST_SETTLE, 0);
}
