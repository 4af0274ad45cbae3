// Routines the kicking states share around a shot: the flight constants of a
// kick, the choice of shot styles 1 and 2, the keeper tests, the pressure
// test, the launch direction with its error, what happens on the pitch after
// a kick, and the controller vibration.
#include <algorithm>
#include <cstdlib>

#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

namespace {

int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a, b); }
// 1 when x lies on the positive side (x mod 65536 at most 0x8000).
int32_t pos(int32_t x) { return static_cast<uint16_t>(x) <= 0x8000 ? 1 : 0; }
int32_t angleTo(const PlayerObject *p, const PlayerObject *q)
{
    return mtAngleTo(p->posX, p->posZ, q->posX, q->posZ) & 0xffff;
}
uint32_t distSq(const PlayerObject *p, const PlayerObject *q)
{
    return static_cast<uint32_t>(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                                          static_cast<int32_t>(q->posX), static_cast<int32_t>(q->posZ)));
}
// Side 0 attacks toward positive x, so this sign times 13465 is the x of the goal line he shoots
// at.
int32_t sideSign(const PlayerObject *p) { return p->side ? -1 : 1; }
int32_t otherSide(const PlayerObject *p) { return p->side ? 0 : 1; }
// A player id read from a pair list; 255 (nobody) reads player 1.
PlayerObject *byId(uint8_t id) { return actPlayerById(id == 255 ? 1u : id); }
// The opposing keeper: the other side's first player.
PlayerObject *opposingKeeper(const PlayerObject *p) { return actPlayerById(p->side ? 1u : 12u); }

int32_t curveSkill(const PlayerObject *p) { return actAbility(p, 4, 21, 30); }
int32_t longSkill(const PlayerObject *p) { return actAbility(p, 4, 14, 30); }
int32_t strikeSkill(const PlayerObject *p) { return actAbility(p, 5, 14, 40); }
int32_t balanceSkill(const PlayerObject *p) { return actAbility(p, 1, 18, 50); }

bool ownsBall(const PlayerObject *p) { return matchState.ballOwnerId == p->id; }
bool teamOnBall(const PlayerObject *p) { return matchState.sideDefending[p->team & 1] == 0; }

// A shot style chosen while the shot waits for its contact: the motion
// cross-fades into itself and the shot state starts its strike afresh.
void takeStyle(PlayerObject *p, uint8_t style, int32_t withBlend)
{
    p->act.shotStyle = style;
    if (!withBlend)
        return;
    motBlendSelf(p->motion.get(), 8);
    p->act.kickFlags = 0;
    p->actSub = 2;
}

void sendAfterBall(PlayerObject *q, int32_t sub)
{
    q->act.contactBy = 48;
    q->act.shotMemoryFrames = 0;
    q->actState = ACT_ST_LOOSE_BALL;
    q->actSub = static_cast<uint16_t>(sub);
}

}  // namespace

// Sets the side and the count of the ball's curve. The wider the kick leaves the facing, the
// smaller the count: it starts from 224 - 8c less a draw, so c of 10 starts from 144, and c of 21
// or more ends on the floor of 56 before the last two steps raise it. The cap of 16 comes before c
// is scaled, so c can end above it.
void actKickFlightTuning(PlayerObject *p, int32_t direction, int32_t minTurn)
{
    const MotionInstance *mi = p->motion.get();
    int32_t d = d8(p->facing, direction);
    int32_t c = std::max(minTurn, d);
    uint16_t special = motSpecialActionOf(mi->motionId);
    if ((special == 1 || special == 13 || special == 18) && c > 16)
        c = 16;
    // y is negative upward: a ball higher than 64/183 of his height.
    if (ballObject.predY[0] < static_cast<float>(actScaleByHeight(p, -64)))
        c = c * (10 + mtRandom(6)) / 10;
    int32_t k = pos(p->facing - direction);
    // A motion mirrored against the side of the kick more than doubles the turn: c of 10 becomes
    // 28.
    if (mi->mirror != k)
        c = 2 * c + 8;
    bool flag2 = (mi->record.recordFlags & 0x2) != 0;
    if (flag2)
        ballObject.curveSide = mi->mirror;
    else if (d > 4)
        ballObject.curveSide = static_cast<uint8_t>(pos(direction - p->facing));
    else
        ballObject.curveSide = static_cast<uint8_t>(mi->mirror ^ 1);
    int32_t t = 224 - 8 * c - mtRandom(8 * c + 48);
    // firstTimeLoop sets lowContactFoot with motion 249; here it takes a little off the count.
    if (p->actState == ACT_ST_SHOOT && p->act.lowContactFoot)
        t += mtRandom(16) - 16;
    if (t < 57 || t >= 2048)
        t = 56;
    if (flag2)
        t = t * 13 / 10;
    t += mtRandom(t / 8);
    ballObject.curveCount = static_cast<uint16_t>(t);
}

int32_t actKeeperScreened(PlayerObject *p)
{
    PlayerObject *K = opposingKeeper(p);
    int32_t ks = K->side & 1;
    int32_t watch = K->act.keeperWatchDir & 0xffff;
    uint32_t lim = static_cast<uint32_t>(mtDistSq(static_cast<int32_t>(K->posX), static_cast<int32_t>(K->posZ),
                                                  static_cast<int32_t>(ballObject.predX[0]),
                                                  static_cast<int32_t>(ballObject.predZ[0])));
    mtTeamAi.findChasers(ks, K->posX, K->posZ, watch, 8, lim);
    const uint8_t *found = matchState.sideChasers[ks];
    if (found[0] == MT_NO_ACTOR)
        return 0;
    if (d8(watch, angleTo(K, actPlayerById(found[0]))) <= 2)
        return 1;
    if (found[1] == MT_NO_ACTOR)
        return 0;
    return d8(watch, angleTo(K, actPlayerById(found[1]))) <= 2 ? 1 : 0;
}

int32_t actChooseShotStyle1(PlayerObject *p, int32_t withBlend)
{
    // A style already taken stays, so holding the button does not restart the strike again and
    // again.
    if (p->act.shotStyle == 1 || p->act.shotStyle == 2)
        return 0;
    bool held = ownsBall(p) || (teamOnBall(p) && ballObject.contactKind == 1);
    uint32_t buttons = held ? p->inputHeld : p->inputPressed;
    if (!(buttons & 0x1000))
        return 0;
    takeStyle(p, 1, withBlend);
    return 1;
}

// Not a pure test: with the keeper 24 or more off the line to the goal it also resets shotStyle to
// 0. The CPU part of actChooseShotStyle2 then gives up.
int32_t actKeeperOffShotLine(PlayerObject *p)
{
    if (d8(static_cast<int32_t>(actAngleToAttackedGoal(p)), angleTo(p, opposingKeeper(p))) < 24)
        return 0;
    p->act.shotStyle = 0;
    return 1;
}

int32_t actChooseShotStyle2(PlayerObject *p, int32_t withBlend)
{
    if (p->actState == ACT_ST_SHOOT_LOOSE)
        return 0;
    if (!p->cpuCapable) {
        bool chip = (p->inputPressed & 0x2000) != 0 ||
                    (ownsBall(p) && actPadOptions(p)->option[3] != 0 && (p->inputPressed & 0x40) != 0);
        if (!chip)
            return 0;
        takeStyle(p, 2, withBlend);
        return 1;
    }
    if (actKeeperOffShotLine(p) || p->act.kickKind != 0)
        return 0;
    PlayerObject *K = opposingKeeper(p);
    // The odds are one in n: 6 as a rule, 2 with the ability bit, and 3 for a free ball last
    // touched by the keeper and before him by this player.
    int32_t n = 6;
    if ((actAbilityWord(p, 6) >> 30) & 1)
        n = 2;
    else if (matchState.ballOwnerId == 0 && matchState.lastTouchers[0] == K->id &&
             matchState.lastTouchers[1] == p->id)
        n = 3;
    // Refused only when both skills are below 59; one of them at 59 is enough.
    if (99 - strikeSkill(p) > 40 && 99 - longSkill(p) > 40)
        return 0;
    bool chip = false;
    if (distSq(p, K) < 1280u * 1280u && mtRandom(n) == 0 &&
        (K->actState == ACT_ST_KNOCKED || K->actState == ACT_ST_GK_RUN_OUT || K->actState == ACT_ST_GK_RUSH))
        chip = true;
    // A second, separate draw. With n of 6, a keeper who meets both conditions gives 1 - 25/36,
    // about 31 percent, and not one in six.
    if (!chip) {
        int32_t s = sideSign(p);
        int64_t g = mtDistSq(static_cast<int32_t>(K->posX), static_cast<int32_t>(K->posZ), s * 13465, 0);
        chip = g > int64_t{3072} * 3072 && mtRandom(n) == 0;
    }
    if (!chip)
        return 0;
    takeStyle(p, 2, withBlend);
    return 1;
}

int32_t actUnderPressure(PlayerObject *p)
{
    PlayerObject *K = opposingKeeper(p);
    if (distSq(p, K) < 512u * 512u && d8(static_cast<int32_t>(actAngleToAttackedGoal(p)), angleTo(p, K)) <= 48)
        return 1;
    if (p->bumped)
        return 1;
    PlayerObject *O = byId(matchState.padFocusId[otherSide(p)][0]);
    // The stronger body may shrug the opponent off: 95 against 70 gives a chance of 95 - 70 - 20 =
    // 5 percent.
    if (mtRandomPercent(static_cast<int16_t>(p->bodyStrength - O->bodyStrength - 20)))
        return 0;
    uint32_t Q = distSq(p, O);
    int32_t a = d8(p->facing, angleTo(p, O));
    // The nearer the opponent, the less his direction matters: within 288 any angle counts, within
    // 512 up to 48 off the facing, within 1024 only 16.
    if (Q < 288u * 288u || (Q < 512u * 512u && a <= 48) || (Q < 1024u * 1024u && a <= 16))
        return 1;
    if (mtRandomPercent(static_cast<int16_t>(curveSkill(p))))
        return 0;
    return Q < 640u * 640u && a <= 48 ? 1 : 0;
}

// Aims at shotTargetZ on the goal and adds a random error limited by W. W grows with low skill,
// speed, pressure, the other foot and a ball that swings or moves vertically. Pressure is partly
// drawn at random, so equal situations can give different limits.
uint16_t actShotDirection(PlayerObject *p, int32_t baseSpread, int32_t pace)
{
    if (p->actState == ACT_ST_SHOOT_LOOSE)
        return p->facing;
    int32_t t = p->tiredness;
    int32_t curve = curveSkill(p), lng = longSkill(p);
    int32_t start = p->act.shotStartSpeed;
    int32_t W = baseSpread + 16 * (99 - lng);
    // Example without tiredness: start 6800, curveSkill 83 and pace 256 add 400 / 2 = 200 and 80 *
    // 256 * 8 / 256 = 640, together 840.
    if (start >= 6400 - 12 * t && pace > 240)
        W += (start + 12 * t - 6400) / 2 + (163 - curve) * pace * 8 / 256;
    if (actUnderPressure(p))
        W += pace * 2048 / (curve + mtRandom(balanceSkill(p)) + 256);
    if (matchState.touchCount < 40)
        W += mtRandom(10 * (99 - lng)) + 1024;
    uint32_t w7 = actAbilityWord(p, 7);
    if (p->motion->mirror != ((w7 >> 21) & 1) && ((w7 >> 22) & 1) == 0)
        W += actAbilityExtra(p, 12 * pace);
    W += (18 - curve / 25) * p->act.shotBallTurn +
         256 * std::abs(static_cast<int32_t>(ballObject.vertSpeed * 0.0026595744f));
    W = static_cast<int16_t>(W);
    // The styles must be tested before shotFlag, because chooseMotion sets shotFlag for styles 1
    // and 2 too; in the other order they would get the narrowing to 0.6 and not the widening.
    if (p->act.shotStyle == 1)
        W = 12 * W / 10 + start / 200 + 4;
    else if (p->act.shotStyle == 2)
        W = 12 * W / 10;
    else if (p->act.shotFlag)
        W = 6 * W / 10;
    int32_t s = sideSign(p);
    float bx = ballObject.predX[0], bz = ballObject.predZ[0];
    float X = static_cast<float>(s) * 13481.0f;
    // A ball within 256 of the goal line, or past it, in front of the goal gets a target 256 ahead
    // of itself, so the direction does not turn sideways or back.
    if (static_cast<float>(s) * bx + 256.0f >= 13465.0f && std::abs(bz) < 939.0f)
        X = bx + static_cast<float>(256 * s);
    int32_t u = mtAngleTo(bx, bz, X, static_cast<float>(p->act.shotTargetZ)) & 0xffff;
    // Three times in four, a fast runner who shoots well off his heading errs only to one side,
    // back toward the heading: a target on its positive side has the draw subtracted.
    if (start > 6912 - 12 * t && mtRandom(4) != 0 && d8(u, p->heading) >= 32) {
        if (pos(u - p->heading))
            return static_cast<uint16_t>(u - mtRandom(W));
        return static_cast<uint16_t>(u + mtRandom(W));
    }
    return static_cast<uint16_t>(u + mtRandomSigned(W));
}

namespace {

// The kicker's team-mates near the ball's drop: the first free one of the
// pair nearest to M runs for it, and team-mates standing on the ball's line
// join in.
void sendOwnSide(PlayerObject *p, float mx, float mz)
{
    int32_t side = p->side & 1;
    mtTeamAi.nearestTwoToPoint(side, mx, mz, 0);
    // Copied out because findChasers below refills the same array.
    uint8_t pair[2] = {matchState.sideChasers[side][0], matchState.sideChasers[side][1]};
    for (uint8_t id : pair) {
        if (id == MT_NO_ACTOR)
            continue;
        PlayerObject *q = actPlayerById(id);
        if (q == p || actIsBusy(q))
            continue;
        sendAfterBall(q, 48);
        matchState.padFocusId[side][1] = id;
        break;
    }
    mtTeamAi.findChasers(side, ballObject.posX, ballObject.posZ, ballObject.direction, 16, 4096u * 4096u);
    for (uint8_t id : matchState.sideChasers[side]) {
        if (id == MT_NO_ACTOR)
            continue;
        PlayerObject *q = actPlayerById(id);
        if (q->actState == ACT_ST_RUN_TO_TARGET) {
            q->actState = ACT_ST_LOOSE_BALL;
            q->actSub = 64;
        }
    }
}

// The defenders nearest to M go for the ball; the first takes the controller.
void sendOtherSide(PlayerObject *p, float mx, float mz)
{
    int32_t side = otherSide(p);
    mtTeamAi.nearestTwoToPoint(side, mx, mz, 0);
    // Both focus slots are taken over before the checks, so they may hold MT_NO_ACTOR or a busy
    // player. actUnderPressure reads slot 0 through byId for that reason.
    matchState.padFocusId[side][0] = matchState.sideChasers[side][0];
    matchState.padFocusId[side][1] = matchState.sideChasers[side][1];
    bool first = true;
    for (int32_t i = 0; i < 2; i++) {
        uint8_t id = matchState.padFocusId[side][i];
        if (id == MT_NO_ACTOR)
            continue;
        PlayerObject *q = actPlayerById(id);
        if (q->actState == ACT_ST_PRESS || q->actState == ACT_ST_PRESS_HOLDER || !actIsBusy(q)) {
            sendAfterBall(q, 0);
            // The controller goes to the first player actually sent, which is the second of the
            // pair when the first is absent or busy.
            if (first)
                mtPadSwitchPlayer(q, 1);
            first = false;
        }
    }
}

}  // namespace

void actShotAftermath(PlayerObject *p, int32_t code)
{
    matchState.kickOrigin = static_cast<uint8_t>(code);
    matchState.afterKickMark = 255;
    ballPredictUntil(-288, 0);
    int32_t s = sideSign(p);
    // Halfway between the predicted reach point and the middle of the goal, whose z is 0.
    // ballPredictUntil has to run first.
    float mx = (static_cast<float>(s * 13465) + actReachX()) / 2.0f, mz = actReachZ() / 2.0f;
    sendOwnSide(p, mx, mz);
    sendOtherSide(p, mx, mz);
    int32_t D = static_cast<int32_t>(mtSqrt(static_cast<float>(actDistSqToOpposingKeeper(p))));
    ballContactKindSet(4);
    if (mtOffsideInvolved(p) == 0)
        mtOffsideMarkOnPass(p);
    ballObject.touchLock = 4;
    int32_t tc = mtRandom(2) - 1;
    int32_t curve = curveSkill(p);
    int32_t k = 15 * (99 - curve);
    if (p->actState == ACT_ST_SET_PIECE_TAKER) {
        if (D > k + 3072) {
            tc += 4;
            // The divisor is negative, so distance lowers the count: with curveSkill 79, k is 300
            // and the divisor -848, and a keeper at 5068 gives 1696 / -848 = -2.
            tc += (D - k - 3072) / (4 * (curve - 291));
        }
        matchState.touchCount = static_cast<int16_t>(tc);
        return;
    }
    if (D > k + 2560)
        tc += (D - k - 2560) / (4 * (curve - 259));
    int32_t a = d8(ballObject.direction, p->facing);
    if (a <= 32)
        tc += mtRandom(2);
    else if (a >= 64)
        tc += -1 - mtRandom(3);
    // The floor covers the distance and angle parts only; a screened keeper can still take the
    // count below -8 afterwards.
    if (tc <= -8)
        tc = -8;
    if (p->actState == ACT_ST_SHOOT && p->act.shotStyle != 0) {
        matchState.touchCount = static_cast<int16_t>(tc + 2);
        return;
    }
    if (actKeeperScreened(p))
        tc += -6 - mtRandom(3);
    if (d8(static_cast<int32_t>(actAngleToAttackedGoal(p)), p->aimDir) > d8(ballObject.direction, p->aimDir))
        tc += 4;
    matchState.touchCount = static_cast<int16_t>(tc);
}

void actPadRumble(PlayerObject *p, int32_t strength)
{
    if (p->cpuCapable)
        return;
    mtReqRumble(p, strength);
}
