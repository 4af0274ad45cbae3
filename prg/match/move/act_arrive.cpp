// Arrival at a target and the ball-speed caps of a run near the ball.
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"

using namespace loco;

// The test after the stopping distance, by the playing motion.
static int32_t arrivedByMotion(PlayerObject *p, int32_t a, int32_t b)
{
    // The caller has already ruled out a distance inside the stopping distance, so what remains is
    // whether the playing motion itself amounts to an arrival.
    uint16_t m = motionOf(p);
    switch (m) {
    case 48: case MOT_ID_TURN_IN_PLACE: case MOT_ID_TURN_SIDE_ON: case MOT_ID_BRAKING_TURN: case 829:
        return 1;
    case MOT_ID_STOP: case MOT_ID_STOP_STRAIGHT:
        // From time 8 on, a stop still farther than 3 * b from the target is no arrival. Earlier
        // or nearer, it is judged like the short stop below.
        if (mi(p)->time >= 8.0f && a > 3 * b)
            return 0;
        [[fallthrough]];
    case MOT_ID_STOP_SHORT:
        if (!finished(p))
            return 1;
        // A finished stop is replaced by the rest here, so asking the question changes the
        // player's motion. The answer is still 0, and a later call judges him from the new motion.
        start(p, MOT_ID_REST, 0.0f, 4);
        return 0;
    default:
        break;
    }
    if (a > 2 * b)
        return 0;
    switch (m) {
    case 0: case 107: case MOT_ID_STEP_BACK: case MOT_ID_KEEPER_STAND: case MOT_ID_STAND_BRAKING_TARGET:
    case MOT_ID_BRAKE_NO_JOG_OUT: case 795:
        return p->actState != ACT_ST_MEET_PASS && a < b ? 1 : 0;
    case MOT_ID_RUN: case MOT_ID_STEP_AWAY: case 408:
        // The time is cut to whole units first: with a sync end of 12, a time of 12.9 counts as 12
        // and answers 0.
        return static_cast<float>(static_cast<int32_t>(mi(p)->time)) > syncEndNow(p) ? 1 : 0;
    case MOT_ID_GOAL_STAND_RUN:
        // The caller passes b = 16 for this motion, so a distance above 24 is refused before the
        // time is looked at.
        if (b < 32 && a > 3 * b / 2)
            return 0;
        return mi(p)->time > 40.0f ? 1 : 0;
    default:
        return 0;
    }
}

int32_t actArrivedAtTarget(PlayerObject *player, int32_t a, int32_t b)
{
    PlayerObject *p = player;
    uint16_t m = motionOf(p);
    if (m == MOT_ID_LAST_STRIDES || m == MOT_ID_SHORT_STOP || m == MOT_ID_RUN_OUT_CRUISE) {
        // Angles compare in 256ths of a turn: 10 is about 14 degrees and 96 is 135. A direction
        // that far from the player's angle to the ball means it travels back toward him.
        bool facingBall = d8(p->ballAngle, p->facing) <= 10;
        bool ballComes = d8(p->ballAngle, ballObject.direction) >= 96;
        if (facingBall && ballComes) {
            if (a < p->speed / 64 + 256)
                return 1;
            // This wider b serves the reject test below, where 2 * b gives 512; the stopping
            // switch then sets b to 192 for the same three motions.
            b = 256;
        }
    }
    switch (m) {
    case 114: case MOT_ID_TURN_IN_PLACE: case MOT_ID_BRAKING_TURN: case 829:
        return 1;
    case 48: case MOT_ID_TURN_SIDE_ON: case 595:
        return 0;
    default:
        break;
    }
    if (a > p->speed / 128 + 2 * b || p->turningFrames != 0)
        return 0;
    // The stopping distance grows with speed. At speed 6400, c is 80, so a run with b = 64 arrives
    // below 80 + 32 + 64 = 176.
    int32_t c = p->speed / 80;
    int32_t S;
    switch (m) {
    case MOT_ID_RUN: case 107: case MOT_ID_STEP_AWAY:
        S = c + 32 + b;
        break;
    case MOT_ID_LAST_STRIDES: case MOT_ID_SHORT_STOP: case MOT_ID_RUN_OUT_CRUISE:
        S = c + 192;
        b = 192;
        break;
    case MOT_ID_GOAL_STAND_RUN: case 289:
        S = c + 16;
        b = 16;
        break;
    case 313: case 314: case 316: case 317: case 432:
        S = c + 32;
        b = 32;
        break;
    default:
        S = c + b;
        break;
    }
    if (a < S)
        return 1;
    return arrivedByMotion(p, a, b);
}

int32_t actCapByBallSpeed(const PlayerObject *player, int32_t v)
{
    int64_t d2 = mtDistSq(static_cast<int32_t>(player->posX), static_cast<int32_t>(player->posZ),
                          static_cast<int32_t>(ballObject.predX[0]), static_cast<int32_t>(ballObject.predZ[0]));
    // 18496 is 136 squared; outside that radius v passes unchanged.
    if (d2 <= 18496)
        return v < ballObject.speed ? v : ballObject.speed;
    return v;
}

int32_t actCapByBallSpeedUnsteered(const PlayerObject *player, int32_t v)
{
    if (matchState.curDirBits != 0 && d8(ballObject.direction, mtPlayerFacingOctant(player)) <= 32)
        return v;
    int64_t d2 = mtDistSq(static_cast<int32_t>(player->posX), static_cast<int32_t>(player->posZ),
                          static_cast<int32_t>(ballObject.predX[0]), static_cast<int32_t>(ballObject.predZ[0]));
    // The radius here is 224, since 0xc400 is 224 squared.
    if (d2 <= 0xc400)
        return v < ballObject.speed ? v : ballObject.speed;
    return v;
}

int32_t actCapSpeedToBallDrop(const PlayerObject *player, int32_t v)
{
    // The drop search leaves its frame in the prediction's scratch ball;
    // the caller's scratch point is kept.
    BallFields saved = ballObject.scratch;
    int32_t F = ballPredictUntil(-96 * actHeightCm(player) / 183, 0);
    float D = static_cast<float>(static_cast<int32_t>(
        mtSqrt(mtDistSqF(player->posX, player->posZ, ballObject.scratch.posX, ballObject.scratch.posZ))));
    // D has to be read before this line, which puts the caller's point back over the drop point.
    ballObject.scratch = saved;
    // Adding 2 keeps a drop at frame 0 from dividing by zero.
    int32_t cap = static_cast<int32_t>(D * gameSettings.speedDivisor / static_cast<float>(F + 2));
    return v < cap ? v : cap;
}

// y + a random value below y, with y = x x ((198 - strikeSkill) / 2) / 400.
static int32_t kickSpread(const PlayerObject *player, int32_t x)
{
    int32_t s = actAbility(player, 5, 14, 40);
    // With x = 4000 and s = 80, y is 4000 * 59 / 400 = 590.
    int32_t y = x * ((198 - s) / 2) / 400;
    return y + mtRandom(y);
}

int32_t actBallPaceBonus(const PlayerObject *player, int32_t d)
{
    int32_t diff = d8(d, ballObject.direction);
    if (diff >= 64)
        return 0;
    // At diff = 24 and speed 12240, 40 * 2000 / 40 = 2000 goes into the spread.
    if (ballObject.speed > 10240)
        return kickSpread(player, (64 - diff) * (ballObject.speed - 10240) / 40);
    return 0;
}

int32_t actReboundSpeed(const PlayerObject *player, int32_t d)
{
    int32_t s = actAbility(player, 5, 14, 40);
    int32_t vert = static_cast<int32_t>(ballObject.vertSpeed);
    int32_t V = vert < 0 ? -vert : vert;
    int32_t ballSpeed = ballObject.speed;
    int32_t D = V + ballSpeed;
    // The faster the player runs, the lower E is, and the sooner the ball's speed counts as hard.
    int32_t E = 0x6000 - player->speed;
    int32_t G;
    if (D >= 28673)
        G = (D - 0x7000) / 2 + 512;
    else if (ballSpeed < E || D < E)
        G = mtRandom(4 * (99 - s));
    else
        G = (ballSpeed - E) / 4 + 512;
    int32_t H = G * 12 / 10;
    int32_t touch = matchState.touchCount;
    // The extra fades as touchCount nears 48. At 16 with ball speed 8192 it is 1024 when the roll
    // gives 1, otherwise 2048.
    if (D > 8 * E / 10 && touch <= 48)
        H += mtRandomPercent(static_cast<int16_t>(s)) == 1 ? (48 - touch) * ballSpeed / 256
                                                           : (48 - touch) * ballSpeed / 128;
    if (player->bumped)
        H = H * (100 + mtRandom(20)) / 100;
    if (V > 4512)
        H += (V - 4512) * 100 / (2 * s + 400);
    int32_t spread = kickSpread(player, mtRandomPercent(static_cast<int16_t>(s)) == 1 ? H : 2 * H);
    return spread + actBallPaceBonus(player, d);
}
