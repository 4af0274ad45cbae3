// The defensive choice of a player who runs toward, waits for or moves near
// the ball: in the forward part a block on an opponent about to strike; in
// the own half a computer clearance, a clearance off the goal line, a lunge,
// a save on the goal line, and against an opponent receiving the ball in the
// own third a poke, a tackle, a run-in or side-on clearance kick, a pressing
// run toward the keeper or closing the receiver down.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/match/act/act_body.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/ball/points.h"
#include "prg/match/state_duel/st_loose.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

// Splits on how far up the pitch the player stands, then runs a chain of tests in which a test
// that fits puts him in a new state and returns 1, while 0 reports that nothing was chosen. The
// deep branch gathers angles and distances to the predicted ball in one Receiving record and hands
// it down to narrower choices. Ball forecasts come from ballObject and the nearest players of both
// sides from matchState.padFocusId, so both must be current before the call. Some results travel
// through shared state instead of parameters: the jockey target in ballObject.scratch and a
// motion's reach in matchState.contactPointX/Z. Random draws sit inside the conditions, so
// reordering the tests changes which draws are made.
MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
int32_t sideIx(const PlayerObject *p) { return p->side & 1; }
int32_t sideSign(const PlayerObject *p) { return p->side & 1 ? -1 : 1; }
// The clamp makes the result a valid index into the ball prediction arrays, so F(n) can be used
// there directly. It can be 0, which is why divisions by it go through std::max(..., 1).
int32_t F(int32_t n) { return std::clamp(actFramesForSpeed(n), 0, BALL_PRED_FRAMES - 1); }
// Gives 1 when a lies from zero to half a turn ahead of b on the 16-bit circle. For a = 0x1000 and
// b = 0xF000 the wrapped difference is 0x2000, so the result is 1; swapped it is 0xE000 and the
// result 0.
int32_t mirrorOf(int32_t a, int32_t b) { return static_cast<uint16_t>(a - b) <= 0x8000 ? 1 : 0; }
int32_t footOf(const PlayerObject *p) { return static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1u); }
int32_t tackling(const PlayerObject *p) { return actAbility(p, 1, 11, 20); }
float px(int32_t k) { return ballObject.predX[k]; }
float pz(int32_t k) { return ballObject.predZ[k]; }
// Squared distance of coordinates cut to whole units. Callers compare it with squares such as
// 2048u * 2048u, which spares them a square root.
uint32_t dsqI(float ax, float az, float bx, float bz)
{
    return static_cast<uint32_t>(mtDistSq(tI(ax), tI(az), tI(bx), tI(bz)));
}
uint32_t between(const PlayerObject *a, const PlayerObject *b) { return dsqI(a->posX, a->posZ, b->posX, b->posZ); }
int32_t distF(float ax, float az, float bx, float bz) { return tI(std::sqrt(mtDistSqF(ax, az, bx, bz))); }
int32_t angleToward(const PlayerObject *p, const PlayerObject *q) { return angleTo(p, q->posX, q->posZ); }
bool isNearest(const PlayerObject *p) { return matchState.padFocusId[sideIx(p)][0] == p->id; }
bool nearestTwo(const PlayerObject *p)
{
    const uint8_t *n = matchState.padFocusId[sideIx(p)];
    return n[0] == p->id || n[1] == p->id;
}
PlayerObject *oppNearest(const PlayerObject *p) { return actPlayerById(matchState.padFocusId[sideIx(p) ^ 1][0]); }
// The first of his side's two listed players, or the second when he is the first himself. A player
// outside the pair therefore gets the nearest man, not the second nearest.
PlayerObject *mateNearest(const PlayerObject *p)
{
    const uint8_t *n = matchState.padFocusId[sideIx(p)];
    return actPlayerById(n[0] == p->id ? n[1] : n[0]);
}
// The player table is indexed by id, with the keeper of side 0 at 1 and the keeper of side 1 at
// 12.
PlayerObject *ownKeeper(const PlayerObject *p) { return &motPlayers[p->side & 1 ? 12 : 1]; }
int32_t contactImminent(PlayerObject *q) { return mtKeeper.ballContactImminent(q, 1); }
bool keeperSaving(const PlayerObject *k)
{
    uint16_t m = mid(k);
    return m == 99 || m == 100 || m == 102;
}

struct Point {
    float x, z;
};
Point pred(int32_t k) { return {px(k), pz(k)}; }
Point along(Point from, int32_t dir, int32_t r)
{
    return {from.x + static_cast<float>(mtCosMul(dir, r)), from.z + static_cast<float>(mtSinMul(dir, r))};
}
// actEnterJockey reads its target from ballObject.scratch and not from a parameter, so the calls
// to it in this chain set the point here first. Without that it would steer at whatever point was
// left there.
void scratchAt(Point q)
{
    ballObject.scratch.posX = q.x;
    ballObject.scratch.posZ = q.z;
}

// A: the block of an opponent about to strike, in the forward part.
int32_t forwardBlock(PlayerObject *p)
{
    uint16_t ck = ballObject.contactKind;
    // A side not marked as defending makes no block while the last contact kind is 1, 2 or 3.
    if (matchState.sideDefending[p->team & 1] == 0 && (ck == 1 || ck == 2 || ck == 3))
        return 0;
    int32_t other = sideIx(p) ^ 1;
    // The search leaves its result in sideChasers, so the id has to be read after this call. It is
    // taken around the ball's present position, index 0 of the prediction.
    mtTeamAi.nearestTwoToPoint(other, px(0), pz(0), 1);
    uint8_t id = matchState.sideChasers[other][0];
    // Guards the table access below, since ids from 23 up name no player.
    if (id >= 23)
        return 0;
    PlayerObject *o = &motPlayers[id];
    float os = static_cast<float>(sideSign(o));
    // Multiplying by the opponent's sign makes x grow toward the goal he attacks, so the blocker
    // must be on the goal side of him or at most 256 units behind. With the opponent at x = 1000
    // attacking toward negative x, the blocker needs x below 1256.
    if (!(d8(angleToward(p, o), p->aimDir) < 32 && os * p->posX > os * o->posX - 256.0f &&
          d8(p->facing, o->facing) > 32 && between(p, o) < 2048u * 2048u))
        return 0;
    uint16_t m = mid(o);
    // Motion 17 allows the block only up to time 16. The listed strike motions, and others with a
    // fitting special action, allow it only while the opponent's contact with the ball is
    // imminent.
    switch (m) {
    case 17:
        if (o->motion->time > 16.0f)
            return 0;
        break;
    case 248: case MOT_ID_DEFAULT_SHOT: case 251: case 252: case 254: case 256: case 258: case 261: case 263: case 265:
        if (!contactImminent(o))
            return 0;
        break;
    default: {
        uint16_t a = motSpecialActionOf(m);
        if (!(a == 1 || a == 3 || a == 4 || a == 13 || a == 14 || a == 16 || a == 18) || !contactImminent(o))
            return 0;
        break;
    }
    }
    return actStartBodyChallenge(p, 3);
}

// D's common settings: the clearance state 13.
int32_t clearanceState(PlayerObject *p, int32_t sub)
{
    PlayerObject *on = oppNearest(p);
    p->act.contactBy = on->id;
    chPending(p) = 1;
    chClean(p) = 1;
    p->ballTouchState = 3;
    p->act.slideOwnerId = matchState.ballOwnerId;
    p->act.lookAngle = static_cast<uint16_t>(d8(angleToward(p, on), on->facing));
    enter(p, ACT_ST_SLIDE, sub);
    p->act.power = 0;
    return 1;
}

// D1: the run-in clearance kick.
int32_t runInClearance(PlayerObject *p, int32_t ang, int32_t dC, int32_t cap)
{
    uint16_t mm = mid(mateNearest(p));
    uint16_t motion;
    bool sideMirror = false;
    if (mm == 617) {
        start(p, MOT_ID_SLIDE_STRAIGHT, 0.0f, 0);
        motion = MOT_ID_SLIDE_STRAIGHT;
    } else if (mm == MOT_ID_SLIDE_STRAIGHT) {
        start(p, 617, 6.0f, 0);
        motion = 617;
        sideMirror = true;
    } else if (!isNearest(p)) {
        start(p, MOT_ID_SLIDE_STRAIGHT, 0.0f, 0);
        mo(p)->mirror = static_cast<uint8_t>(footOf(p));
        motion = MOT_ID_SLIDE_STRAIGHT;
    } else if (mtRandom(3) != 0) {
        start(p, 617, 6.0f, 0);
        motion = 617;
        sideMirror = true;
    } else {
        start(p, MOT_ID_SLIDE_LONG, 0.0f, 0);
        motion = MOT_ID_SLIDE_LONG;
        sideMirror = true;
    }
    if (sideMirror)
        mo(p)->mirror = static_cast<uint8_t>(mirrorOf(static_cast<int32_t>(actAngleToAttackedGoal(p)), ang));
    motBlendSelf(mo(p), 8);
    // The immediate turn grows with the tackling ability: a value of 50 allows 12 * 50 + 2048 =
    // 2648 angle units at once. The rest is spread over later frames by turnStep.
    p->facing = turn(p->facing, ang, 12 * tackling(p) + 2048);
    int32_t heading;
    // A fast runner can bend his course by only 4096 units, while a slower one takes the wanted
    // direction at once. The limit falls with fatigue: at tiredness 50 it is 6400 - 600 = 5800.
    if (p->speed > tired(p, 6400)) {
        heading = turn(p->heading, ang, 4096);
        p->targetFacing = turn(p->facing, ang, 4096);
    } else {
        p->targetFacing = turn(p->facing, ang, 8192);
        heading = ang;
    }
    p->turnStep = static_cast<uint16_t>(d16(p->facing, p->targetFacing) / 16);
    // The speed that carries the contact point over the remaining distance dC in the F(17) frames
    // until the kick, so a longer gap gives a faster slide.
    int32_t v = tI(static_cast<float>(dC) * gameSettings.speedDivisor) / std::max(F(17), 1);
    v = std::min(v, cap);
    // The floor comes after the cap and wins over it, so he loses at most 1024 at the start of the
    // slide. From speed 6000 a computed 3000 becomes 4976.
    if (v < p->speed - 1024)
        v = p->speed - 1024;
    p->speed = v;
    p->heading = static_cast<uint16_t>(heading);
    // The sub-state must match the motion started above: 7 for 617, 16 for the long slide and 1
    // for the straight one.
    return clearanceState(p, motion == 617 ? 7
                             : (motion == MOT_ID_SLIDE_LONG || motion == MOT_ID_SLIDE_LONG_TURNED) ? 16 : 1);
}

// D2: the side-on clearance kick.
int32_t sideOnClearance(PlayerObject *p, PlayerObject *opp, int32_t oppAtk, int32_t dAtk)
{
    Point P;
    int32_t aim;
    if (dAtk >= 112) {
        P = pred(4);
        // Aims square to the opponent's attacking line, on the side where the ball is. With oppAtk
        // 0 and the ball at angle 0x3000 the wrapped difference is 0xD000, above 0x8000, so the
        // aim is 0x4000.
        aim = static_cast<uint16_t>(oppAtk - angleToPred(p, 0)) > 0x8000 ? oppAtk + 0x4000 : oppAtk - 0x4000;
    } else {
        uint16_t m = mid(opp);
        // The percentage is drawn only when the opponent is in one of these three motions, because
        // of the short circuit.
        if ((m == 99 || m == 100 || m == 102) && mtRandomPercent(static_cast<int16_t>(p->tackleRating - 20)))
            P = pred(8);
        else
            P = along(pred(8), oppAtk, tI(std::sqrt(static_cast<float>(p->ballDistSq))) * 7 / 10);
        aim = angleTo(p, P.x, P.z);
    }
    if (d8(p->facing, aim) >= 64)
        return 0;
    // Leaves its answer in matchState.contactPointX/Z, which the next line reads, so no other
    // contact query may come between. The reach is judged with motion 617, before the motion to
    // play is drawn.
    mtMotionContactPoint(p, 617, 16, static_cast<uint16_t>(aim), footOf(p));
    int32_t dC2 = distF(matchState.contactPointX, matchState.contactPointZ, P.x, P.z);
    // The nearest man may miss the point by up to 672 units, the second man by only 512, so the
    // latter commits only when he is better placed.
    if (dC2 > 672 || (dC2 > 512 && !isNearest(p)))
        return 0;
    uint16_t mm = mid(mateNearest(p));
    uint16_t motion = mm == 617                     ? MOT_ID_SLIDE_STRAIGHT
                      : mm == MOT_ID_SLIDE_STRAIGHT ? 617
                                                    : (mtRandom(2) != 0 ? 617 : MOT_ID_SLIDE_STRAIGHT);
    start(p, motion, 0.0f, 0);
    mo(p)->mirror = static_cast<uint8_t>(footOf(p));
    // A player already running fast and straight, close enough to the aim, keeps his course
    // instead of turning.
    if (d8(p->heading, aim) <= 32 && d8(p->facing, p->heading) <= 16 && p->speed >= tired(p, 4352))
        aim = p->heading;
    p->facing = turn(p->facing, aim, 4096);
    p->heading = turn(p->facing, aim, p->speed < tired(p, 7424) ? 4096 : 2048);
    p->targetFacing = turn(p->facing, aim, 12288);
    p->turnStep = static_cast<uint16_t>(d16(p->facing, p->targetFacing) / 16);
    p->ballTouchState = 3;
    int32_t cap = actTurnSpeedLimit(p, p->heading, p->heading, std::min(p->speed + 1536, p->topSpeed), 48);
    // The least of the speed needed to arrive in time, the limit for turning and his top speed.
    // The floor below then keeps the loss of speed to 2048, even where that exceeds the limits.
    int32_t v = std::min({dC2 * 256 / std::max(F(17), 1), cap, p->topSpeed});
    if (v + 2048 < p->speed)
        v = p->speed - 2048;
    p->speed = v;
    return clearanceState(p, 7);
}

// The shared measurements of one challenge. ownHalf fills opp, oppAtk, angBall0, ang5 and ang17,
// and receivingChallenge the rest, before the choices below it read them. The ang fields and
// oppAtk are 16-bit directions; dAtk and dOA are differences in the coarser units of d8.
struct Receiving {
    PlayerObject *opp;
    int32_t oppAtk, angBall0, ang5, ang17, dAtk, ang10, angOpp, dOA, angP, distP;
    uint32_t distSqP;
    Point P;
};

// C6: the run-in on the opponent's line.
int32_t runInChoice(PlayerObject *p, Receiving &r)
{
    PlayerObject *K = ownKeeper(p);
    // The second man joins only when the ball's line differs enough from the attacking line, and
    // not when the nearest man is already in a straight slide closer to the ball.
    if (!isNearest(p)) {
        if (r.dAtk <= 48)
            return 0;
        PlayerObject *n = actPlayerById(matchState.padFocusId[sideIx(p)][0]);
        if (mid(n) == MOT_ID_SLIDE_STRAIGHT && dsqI(n->posX, n->posZ, ballObject.posX, ballObject.posZ) <
                                 dsqI(p->posX, p->posZ, ballObject.posX, ballObject.posZ))
            return 0;
    }
    // Leaves the ball to the keeper when he is within 384 units of where it will be at index 16
    // and that point is still short of the own goal line.
    if (dsqI(K->posX, K->posZ, px(16), pz(16)) < 384u * 384u &&
        static_cast<float>(sideSign(p)) * px(16) > -13401.0f)
        return 0;
    int32_t ang = r.angP;
    Point P = r.P;
    // While the keeper is saving, the draw may switch the target from the point ahead of the
    // opponent to the ball itself. The speed cap and contact point below use ang, so this has to
    // come first.
    if (keeperSaving(K) && mtRandomPercent(static_cast<int16_t>(p->tackleRating - 20))) {
        P = pred(4);
        ang = angleToPred(p, 4);
    }
    int32_t cap = actTurnSpeedLimit(p, ang, p->heading, std::min(p->speed + 1536, p->topSpeed), 64);
    mtMotionContactPoint(p, MOT_ID_SLIDE_STRAIGHT, 16, static_cast<uint16_t>(ang), footOf(p));
    int32_t dC = distF(matchState.contactPointX, matchState.contactPointZ, P.x, P.z);
    // Out of sliding reach he may still press toward the keeper. actEnterPressRun refuses from
    // 1024 units, so a gap of 800 can start the run and one of 1100 returns 0.
    if (dC > 640 || (dC > 512 && !isNearest(p)))
        return actEnterPressRun(p, K, r.angBall0, dC);
    if (d8(p->facing, ang) >= 64)
        return 0;
    PlayerObject *o2 = oppNearest(p);
    // Does nothing when he is clearly nearer the coming ball than the opponent. With the opponent
    // 400 away the bound is 160000 - 16384 = 143616, a distance of about 379. The 64-bit sums keep
    // the addition from wrapping.
    if (static_cast<int64_t>(distSqToPred(p, 4)) + 16384 < static_cast<int64_t>(distSqToPred(o2, 4)))
        return 0;
    // The body challenges are considered only while both the opponent and the ball four indexes
    // ahead are at least 512 units away.
    if (between(p, o2) >= 512u * 512u && distSqToPred(p, 4) >= 512u * 512u) {
        if (d8(ang, r.oppAtk) <= 16) {
            if (mtRandom(2) != 0)
                return 0;
            actStartBodyChallenge(p, 2);
            return 1;
        }
        int32_t dBall = d8(ang, ballObject.direction);
        if ((dBall <= 32 || (dBall <= 48 && dC > 512)) && mtRandom(2) != 0 && mtRandom(3) == 0) {
            actStartBodyChallenge(p, 2);
            return 1;
        }
        if (d8(r.angBall0, angleToward(p, o2)) <= 32 && d8(r.angBall0, o2->facing) <= 32 &&
            d8(r.angBall0, ballObject.direction) >= 80) {
            matchState.planHeading = static_cast<uint16_t>(ang);
            actStartBodyChallenge(p, 4);
            return 1;
        }
    }
    // Running the same way as the opponent, or coming at him nearly head-on to his attacking line,
    // he closes him down; the slide is kept for the angles between.
    if (d8(ang, o2->facing) <= 40 || r.dOA >= 112) {
        scratchAt(P);
        actEnterJockey(p, o2, r.angBall0, r.oppAtk, r.dOA, ang);
        return 1;
    }
    return runInClearance(p, ang, dC, cap);
}

int32_t jockeyOnBall(PlayerObject *p, Receiving &r)
{
    // Targets the ball at index 16 itself only against a crossing opponent and on a draw of 0.
    // Otherwise the point lies 240 units further along the ball's path. The draw is made first,
    // whatever the opponent does.
    Point Q =
        (mtRandom(3) == 0 && r.opp->actState == ACT_ST_CROSS) ? pred(16) : along(pred(16), ballObject.direction, 240);
    int32_t angQ = angleTo(p, Q.x, Q.z);
    if (r.distSqP > 704u * 704u && p->ballDistSq > 512u * 512u && r.dAtk <= 80)
        return 0;
    scratchAt(Q);
    actEnterJockey(p, r.opp, r.angBall0, r.oppAtk, r.dOA, angQ);
    return 1;
}

// C: the challenge of an opponent receiving the ball in the own third.
int32_t receivingChallenge(PlayerObject *p, Receiving &r)
{
    PlayerObject *opp = r.opp;
    r.dAtk = d8(r.ang5, r.oppAtk);
    r.ang10 = angleToPred(p, F(10));
    r.angOpp = angleToward(p, opp);
    if (d8(r.angOpp, r.ang10) >= 64 || contactImminent(opp) == 0 || p->ballDistSq > 1600u * 1600u)
        return 0;
    if (d8(r.ang10, r.angOpp) <= 32 &&
        actTryPokeContact(p, static_cast<uint16_t>(r.ang10 - r.angOpp) <= 0x8000 ? 1 : 0, r.ang10, r.ang10, 1)) {
        actEnterPokeStretch(p);
        return 1;
    }
    r.P = along(pred(F(8)), r.oppAtk, 320);
    r.angP = angleTo(p, r.P.x, r.P.z);
    r.dOA = d8(r.oppAtk, r.angOpp);
    r.distP = distF(p->posX, p->posZ, r.P.x, r.P.z);
    r.distSqP = dsqI(p->posX, p->posZ, r.P.x, r.P.z);
    // Rules out the run-in when he is nearly standing, when the ball's direction is too far off
    // the attacking line, or when the opponent is crossing.
    bool fallBack = (p->ballDistSq < 384u * 384u && r.dAtk >= 50) || r.dAtk >= 96 || p->speed <= 512 ||
                    opp->actState == ACT_ST_CROSS;
    if (!fallBack)
        return runInChoice(p, r);
    // This returns the result even when it is 0, so a refusal against a crossing opponent ends the
    // choice and does not fall through to the clearance.
    if (opp->actState == ACT_ST_CROSS && mtRandom(4) != 0)
        return jockeyOnBall(p, r);
    if (r.dAtk > 104 && r.distSqP < 512)
        return jockeyOnBall(p, r);
    if (r.distP >= 1024 && between(p, opp) >= 512u * 512u)
        return 0;
    // The allowed angle shrinks as he gets closer to P. At 448 units the bonus is 320 / 16 = 20,
    // so a dOA above 92 is enough; at 768 it takes 112.
    if (r.dOA >= 112 || r.distP > 768 || (768 - r.distP) / 16 + r.dOA > 112) {
        scratchAt(r.P);
        actEnterJockey(p, opp, r.angBall0, r.oppAtk, r.dOA, r.angP);
        return 1;
    }
    if (d8(r.angP, opp->facing) <= 48) {
        scratchAt(r.P);
        actEnterJockey(p, opp, r.angBall0, r.oppAtk, r.dOA, r.angP);
        return 1;
    }
    return sideOnClearance(p, opp, r.oppAtk, r.dAtk);
}

// B3: the clearance off the goal line; B4: the lunge.  1 entered, 0 nothing
// (go on), -1 the choice ends with 0.
int32_t goalLineAndLunge(PlayerObject *p, int32_t gx)
{
    bool steered = p->cpuCapable == 0;
    // A steered player with a nonzero control level keeps the decision himself while the ball
    // stays 256 or more from the goal line, unless he is pressing.
    bool skip = steered && gx >= 256 && mtPlayerControlLevel(p) != 0 && p->actState != ACT_ST_PRESS;
    if (!skip) {
        uint8_t st = p->actState;
        // Needs a loose ball and a player not already in one of the three first-time states, so a
        // running clearance is not restarted. Height is negative upward: predY above -624 means
        // the ball is lower than 624 units.
        if (matchState.ballOwnerId == 0 && st != ACT_ST_FIRST_TIME && st != ACT_ST_RUN_ON_CLEAR &&
            st != ACT_ST_KEEPER_FIRST_TIME && gx < 512 && ballObject.predY[16] > -624.0f &&
            std::fabs(pz(16)) < 939.0f && distSqToPred(p, 16) <= 512u * 512u) {
            enter(p, ACT_ST_FIRST_TIME, 16);
            return 1;
        }
    }
    if (!steered) {
        // Below computer level 2 the -1 ends the whole choice here, so neither the save nor the
        // challenges further down are reached.
        if (matchSetup.cpuLevel < 2)
            return -1;
        if (actDistSqToOwnGoal(p) < 4608u * 4608u && actTrySlideReach(p, 1, 1)) {
            enter(p, ACT_ST_SLIDE_REACH, 0);
            return 1;
        }
        return 0;
    }
    if (actDistSqToOwnGoal(p) >= 2048u * 2048u)
        return 0;
    // Needs immediate danger, either the ball near the goal line within 939 of the middle or an
    // opposing chaser within 2048 units.
    if (!(gx < 256 && std::fabs(pz(8)) < 939.0f) && actDistSqToOpponentChaser(p) >= 2048u * 2048u)
        return 0;
    // The lunge test enters state 68 itself when it passes; with the ball
    // point contested the choice still goes on, and a later step may put him
    // in another state.
    if (actTrySlideReach(p, 1, 1) && actBallPointContested(p, F(16), 512u * 512u) == 0) {
        enter(p, ACT_ST_SLIDE_REACH, 0);
        return 1;
    }
    return 0;
}

// B9: the save on the goal line.  1 entered, -1 the choice ends, 0 go on.
int32_t goalLineSave(PlayerObject *p, int32_t moveDir, int32_t k17, int32_t ang17, uint32_t d17)
{
    float s = static_cast<float>(sideSign(p));
    // Applies to a low ball that by index k17 has reached the own goal line between the limits in
    // z. The sign turns both sides' own goal to negative x, so one comparison serves both.
    if (!(matchState.touchCount > 16 && ballObject.predY[k17] >= -256.0f && s * px(k17) <= -13401.0f &&
          std::fabs(pz(k17)) < 907.0f))
        return 0;
    // Here -1 and not 0: the later challenges must not run for a player who already has the ball
    // and faces his aim.
    if (matchState.ballOwnerId == p->id && d8(p->facing, p->aimDir) <= 80)
        return -1;
    PlayerObject *mn = mateNearest(p);
    if (between(p, mn) < 1024u * 1024u && mn->actState == ACT_ST_SLIDE)
        return -1;
    // The reach is wider when he already moves the way the ball goes: a difference of 0 gives 288
    // * 4 = 1152 units, one of 64 gives 896. It is squared below to compare with d17.
    int32_t R = (288 - d8(moveDir, ballObject.direction)) * 4;
    PlayerObject *K = ownKeeper(p);
    if ((p == K || d8(angleToward(p, K), ang17) >= 24) && K->act.lookAngle != 0 && d17 > 288u * 288u &&
        d17 < static_cast<uint32_t>(R * R) && d8(p->facing, ang17) <= 80) {
        enter(p, ACT_ST_SLIDE, 0);
        return 1;
    }
    return 0;
}

// B: the own half deeper than 4096.
int32_t ownHalf(PlayerObject *p, int32_t moveDir)
{
    int32_t s = sideSign(p);
    if (p->cpuCapable != 0 && matchState.ballOwnerId == 0 && actTryCpuSlide(p))
        return 1;
    // Distance in x between the ball at index 16 and the own goal line, which lies at -13465 for
    // side 0 and +13465 for side 1.
    int32_t gx = std::abs(tI(px(16) + static_cast<float>(s * 13465)));
    int32_t g = goalLineAndLunge(p, gx);
    if (g != 0)
        return g > 0 ? 1 : 0;
    if (p->outfield != 0 && !nearestTwo(p))
        return 0;
    mtTeamAi.nearestTwoToPoint(sideIx(p), p->posX, p->posZ, 0);
    PlayerObject *mate = actPlayerById(static_cast<uint32_t>(actOtherChaserId(p)));
    Receiving r{};
    r.angBall0 = angleToPred(p, 0);
    // Keeps two men from sliding into the same ball. The second man waits through the first three
    // frames of the mate's slide, and later stays out if he is within 256 units and faces the same
    // way.
    if (mate->actState == ACT_ST_SLIDE && !isNearest(p)) {
        if (mate->motion->frameNo < 3)
            return 0;
        if (between(p, mate) <= 256u * 256u && d8(p->facing, mate->facing) <= 32)
            return 0;
    }
    int32_t k17 = F(17);
    r.ang17 = angleToPred(p, k17);
    uint32_t d17 = distSqToPred(p, k17);
    int32_t save = goalLineSave(p, moveDir, k17, r.ang17, d17);
    if (save != 0)
        return save > 0 ? 1 : 0;
    // Only a ball within 7296 units of the own goal line in x, or beyond it, is challenged, since
    // 13465 - 6169 = 7296.
    if (!(static_cast<float>(s) * px(6) < -6169.0f))
        return 0;
    PlayerObject *opp = oppNearest(p);
    r.opp = opp;
    r.ang5 = angleToPred(p, F(5));
    PlayerObject *mn = mateNearest(p);
    // Leaves the opponent to a team-mate who is closer to him than the opponent is and stands in
    // the line to the ball.
    if (mn != p && between(p, mn) < between(p, opp) && d8(angleToward(p, mn), r.ang17) <= 32)
        return 0;
    // Once the shot has reached sub-state 2 its stored z target gives the true line of the kick;
    // before that the direction to the goal stands in for it.
    if (opp->actState == ACT_ST_SHOOT && opp->actSub >= 2)
        r.oppAtk = mtAngleTo(opp->posX, opp->posZ, static_cast<float>(sideSign(opp) * 13465),
                             static_cast<float>(opp->act.word2));
    else
        r.oppAtk = static_cast<int32_t>(actAngleToAttackedGoal(opp));
    uint8_t os = opp->actState;
    if (!(os == ACT_ST_SHOOT || os == ACT_ST_CROSS || os == ACT_ST_SIDE_VOLLEY || os == ACT_ST_OVERHEAD_KICK ||
          os == ACT_ST_ONE_TOUCH || os == ACT_ST_HIGH_STRIKE || os == ACT_ST_HIGH_STRIKE_LEAP ||
          os == ACT_ST_SLIDE_REACH))
        return 0;
    return receivingChallenge(p, r);
}

}  // namespace

// The sign puts the own goal at negative x for both sides. A side 1 player at x = 3000 gives -3000
// and takes the forward block, at x = 5000 he gives -5000 and takes the deep branch.
int32_t actBallPlayChoice(PlayerObject *p, int32_t moveDir)
{
    if (static_cast<float>(sideSign(p)) * p->posX > -4096.0f)
        return forwardBlock(p);
    return ownHalf(p, moveDir);
}

int32_t actEnterPressRun(PlayerObject *p, PlayerObject *other, int32_t ballAngle, int32_t dist)
{
    // All conditions are tested before the first write, so a 0 leaves the player as he was and the
    // caller can simply pass it on.
    if (!(dist < 1024 && p->speed >= tired(p, 6400) && d8(angleToward(p, other), ballAngle) <= 32 &&
          d8(p->heading, ballAngle) <= 32))
        return 0;
    p->targetFacing = p->facing;
    p->ballTouchState = 0;
    p->act.challengeTarget = other->id;
    chPending(p) = 1;
    chClean(p) = 0;
    int32_t a = tackling(p);
    int32_t cap = p->speed + 7 * a;
    // Tackling shifts the ceiling around top speed by 5 per point from 40. With speed 6500,
    // ability 60 and top speed 7000 the cap is 6920, under the ceiling of 7100. The tired floor is
    // applied last and wins over both.
    if (cap > (a - 40) * 5 + p->topSpeed)
        cap = (a - 40) * 5 + p->topSpeed;
    if (cap < tired(p, 6400))
        cap = tired(p, 6400);
    chSpeedCap(p) = cap;
    start(p, 653, 0.0f, 0);
    mo(p)->mirror = static_cast<uint8_t>(mirrorOf(angleToward(p, other), p->facing));
    chVariant(p) = 0;
    enter(p, ACT_ST_CHALLENGE, 8);
    return 1;
}

// Chooses between a running approach, sub-state 160, and a turn toward the opponent, sub-state
// 144. A player who fails the running test and already faces close to oppAtk keeps his state and
// motion, though the challenge fields are written by then.
void actEnterJockey(PlayerObject *p, PlayerObject *other, int32_t ballAngle, int32_t oppAtk, int32_t dOA, int32_t aim)
{
    float tx = ballObject.scratch.posX, tz = ballObject.scratch.posZ;
    p->ballTouchState = 0;
    p->act.challengeTarget = oppNearest(p)->id;
    chPending(p) = 1;
    chClean(p) = 0;
    chVariant(p) = 5;
    uint32_t dT = distSqTo(p, tx, tz);
    uint32_t dOther = between(p, other);
    bool alongAttack = d8(ballAngle, other->aimDir) <= 40;
    // The run needs speed, a target over 288 units off and a body lined up with its course. The
    // negated part sends a slower player near the target, at a wide angle to the attack but facing
    // the ball, to the turn instead.
    if (p->speed > tired(p, 4352) && dT > 288u * 288u && d8(p->facing, p->heading) <= 48 &&
        !(dOA > 80 && p->speed <= tired(p, 5888) && dT <= 384u * 384u && d8(p->facing, ballAngle) <= 31)) {
        // At higher speed he turns his body only to his present course; slower, he can turn toward
        // the target itself.
        p->targetFacing = p->speed >= tired(p, 5888) ? p->heading : static_cast<uint16_t>(angleTo(p, tx, tz));
        uint16_t m;
        if (alongAttack)
            m = (mtRandom(4) == 0 && dOther > 384u * 384u) ? 4 : 5;
        else if (ballObject.predY[0] < -128.0f)
            m = 4;
        else if (mtRandom(3) != 0)
            m = 5;
        else if (d8(p->facing, other->facing) <= 48)
            m = 4;
        else
            m = dOther < 384u * 384u ? 5 : 4;
        start(p, m, 0.0f, 0);
        mo(p)->mirror = static_cast<uint8_t>(mirrorOf(p->targetFacing, ballAngle));
        p->turnStep = static_cast<uint16_t>(d16(p->facing, p->targetFacing) / std::max(F(8), 1));
        motBlendSelf(mo(p), 4);
        p->motionSpeed = p->speed;
        p->act.challengeTarget = other->id;
        enter(p, ACT_ST_CHALLENGE, 160);
        return;
    }
    if (d8(p->facing, oppAtk) <= 48)
        return;
    uint32_t D;
    int32_t mirror;
    // With the ball lying well against the attacking direction he turns to face the attack
    // head-on. Otherwise he stands a quarter turn off the line to the target, on the side given by
    // mirror.
    if (d8(ballAngle, oppAtk) >= 80) {
        int32_t ang20 = angleToPred(p, 20);
        mirror = d8(ang20, oppAtk) <= 48 ? mirrorOf(aim, ang20) : mirrorOf(aim, oppAtk);
        p->targetFacing = static_cast<uint16_t>(oppAtk + 0x8000);
        D = dOther;
    } else {
        mirror = mirrorOf(aim, oppAtk);
        p->targetFacing = static_cast<uint16_t>(angleTo(p, tx, tz) + (mirror ? 0x4000 : -0x4000));
        D = dT;
    }
    int32_t e = d8(p->targetFacing, ballAngle);
    uint16_t m = 0;
    float t = 0.0f;
    bool turnMotions;
    float fallbackTime;
    if (alongAttack) {
        turnMotions = !(mtRandom(4) == 0 && D > 1024u * 1024u);
        fallbackTime = 2.0f;
    } else {
        turnMotions = !(mtRandom(2) != 0 && dOther >= 1024u * 1024u);
        fallbackTime = 0.0f;
    }
    bool flip = false;
    if (!turnMotions) {
        m = 6;
    } else if (D < 640u * 640u && e <= 32) {
        // The close turn motions: at 400 units an angle error of 6 gives 666 and one of 20 gives
        // 665, while under 256 units 666 is taken up to the outer limit of 32. Both use the
        // opposite mirror, hence flip.
        m = (D < 256u * 256u || (D < 512u * 512u && e <= 8)) ? 666 : 665;
        t = 4.0f;
        flip = true;
    } else {
        m = 7;
        t = fallbackTime;
    }
    start(p, m, t, 0);
    mo(p)->mirror = static_cast<uint8_t>(flip ? mirror ^ 1 : mirror);
    motBlendSelf(mo(p), 4);
    p->turnStep = static_cast<uint16_t>(d16(p->facing, p->targetFacing) / std::max(F(8), 1));
    p->motionSpeed = p->speed;
    enter(p, ACT_ST_CHALLENGE, 144);
}

// The least stretching contact: the volley starter's contact at the ball
// 6, 8 or 10 frames ahead.
int32_t actTryPokeContact(PlayerObject *p, int32_t foot, int32_t a, int32_t b, int32_t force)
{
    return actTryVolley(p, foot, a, b, force);
}

// Follows a successful actTryPokeContact. It records the facing and speed at the start, takes the
// facing as the kick direction and clears the counters an earlier state may have left.
void actEnterPokeStretch(PlayerObject *p)
{
    p->act.ftStartFacing = p->facing;
    p->act.ftKickDir = p->facing;
    chVariant(p) = 0;
    chSubTimer(p) = 0;
    p->act.ftStartSpeed = p->speed;
    p->act.ftClearBehind = 0;
    enter(p, ACT_ST_FIRST_TIME, 7);
}
