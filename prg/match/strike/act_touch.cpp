// The dribble touch starters: self-contained routines that each start one
// dribble touch (a sub-state of state 2) or test for one.  The ball turn and
// the running side touch are called by the dribbling states directly; the
// others are steps of the dribble turn choice.  Each returns 1 when it
// started its touch and 0 otherwise, leaving the player unchanged.
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_turn.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

using namespace dtn;

namespace {

// Masks both angles so that callers may pass sums that have left the 16-bit range. The result
// counts 256 to the circle, so 64 is a quarter turn.
int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a & 0xffff, b & 0xffff); }
// Fills in what the height tests need and leaves the rest zero. The heading t.H is read only after
// measure has run for the chosen motion.
Turn touchOf(PlayerObject *p, float rate)
{
    Turn t{};
    t.p = p;
    t.h = actHeightCm(p);
    t.base = motTimeStep;
    t.e = rate;
    return t;
}
int32_t A1of(const PlayerObject *p) { return actAbility(p, 2, 21, 40); }
int32_t A2of(const PlayerObject *p) { return actAbility(p, 3, 0, 40); }
// Yields 0 or 1 so that it can be compared directly with a side flag, as the running side touch
// does.
int32_t footOf(const PlayerObject *p) { return static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1); }
bool evadeAllows(PlayerObject *p, int32_t dir) { return d8(dir, actEvadeAngle(p, dir, 65536)) < 80; }

// One row of the ball turn: the turn d1 (and d2) picks the motion.
struct BallTurnRow {
    uint16_t m;
    int32_t  k;        // contact clip frame
    int32_t  mirror;
    // Facing for the turn, not wrapped: a small facing less 6734 is negative.
    int32_t  A;
};

// Tests the turn from the facing (d1) from largest to smallest, then lets the turn from the
// heading (d2) choose between two variants. For 91/92 and 96/97 the variant swaps the mirror but
// turns the same way. For 94/95 the mirror stays and the turn changes sides.
BallTurnRow ballTurnRow(const PlayerObject *p, int32_t d, int32_t d1, int32_t d2)
{
    int32_t f = p->facing;
    int32_t N = sideOf(f, d), Nh = sideOf(p->heading, d);
    if (d1 >= 112)
        return {93, 10, sideOf(p->heading, d), f};
    if (d1 >= 80) {
        if (d2 >= 64)
            return {92, 14, 1 - N, (1 - N) ? f + 6734 : f - 6734};
        return {91, 14, N, N ? f - 7826 : f + 7826};
    }
    if (d1 >= 48) {
        if (d2 >= 64)
            return {97, 10, 1 - N, (1 - N) ? f + 3276 : f - 3276};
        return {96, 10, N, N ? f - 4732 : f + 4732};
    }
    if (d1 >= 24) {
        if (d2 >= 64)
            return {95, 8, Nh, Nh ? f + 2184 : f - 2184};
        return {94, 8, Nh, Nh ? f - 2184 : f + 2184};
    }
    return {90, 8, Nh, f};
}

}  // namespace

// Looks up the row for the wanted turn, measures the speed that reaches the ball, and starts only
// if that speed and heading suit his present run.
int32_t actStartBallTurn(PlayerObject *p)
{
    if (ballObject.touchLock || matchState.curDirBits == 0)
        return 0;
    int32_t d = mtPlayerFacingOctant(p) & 0xffff;
    int32_t s = A1of(p) + A2of(p);
    // Ability counts only above a sum of 100: a sum of 144 would play the motion at 1.25 times the
    // normal step.
    float rate = s > 100 ? motTimeStep * static_cast<float>(s + 576) / 576.0f : motTimeStep;
    int32_t d1 = d8(d, p->facing), d2 = d8(d, p->heading);
    int32_t cap = p->runSpeed;
    BallTurnRow row = ballTurnRow(p, d, d1, d2);
    if (row.m == 93) {
        cap = tired(p, 4352);
        p->act.kickFlags = 0;
    }
    Turn t = touchOf(p, rate);
    int32_t n = framesAt(static_cast<float>(row.k), rate);
    if (!actBallPointUncontested(p, n) || above(t, n, 96))
        return 0;
    // Allows a gain of 1024 over his speed, but with a floor of 3584 so that a slow player can
    // still start. At speed 1000 the cap is 3584, not 2024.
    cap = actMaxInt(actMinInt(cap, p->speed + 1024), 3584);
    measure(t, row.m, row.A, row.mirror, n);
    int32_t R = runSpeed(t, n);
    // He is much too fast for the normal touch, so it is hurried: half as quick again, with
    // contact at clip frame 8. The measurement is repeated because the frame count has changed.
    if (p->speed > R + 2560) {
        rate *= 1.5f;
        n = framesAt(8.0f, rate);
        measure(t, row.m, row.A, row.mirror, n);
    }
    // Above a speed of 1024 he cannot change heading by 48 or more. Needing more speed is
    // acceptable only up to the cap; needing less passes this test.
    if ((p->speed > 1024 && d8(t.H, p->heading) >= 48) || (R > p->speed && R > cap))
        return 0;
    Go g{row.m, 0.0f, n, row.mirror, 240, 6};
    g.heading = t.H;
    g.speed = R;
    g.target = g.want = d;
    g.drib = d1 / 32;
    g.turnTo = row.A;
    g.push = 0;
    return startTouch(p, g);
}

// Tries motion 75, then 76 if 75 would slow him too much. The player's fields are written only
// once every test has passed.
int32_t actStartHighTouch(PlayerObject *p, int32_t dir, int32_t mirror)
{
    uint16_t cur = p->motion->motionId;
    // Includes 75 and 76, the motions started here, so the touch cannot restart itself on each
    // frame.
    if (cur == 67 || cur == 68 || cur == 71 || cur == 72 || cur == 75 || cur == 76)
        return 0;
    int32_t A1 = A1of(p), A2 = A2of(p);
    float rate = motTimeStep * static_cast<float>(A2 + 288) / 288.0f;
    Turn t = touchOf(p, rate);
    int32_t n = framesAt(8.0f, rate);
    if (!actBallPointUncontested(p, n) || above(t, n, 228))
        return 0;
    bool loose = noOwner();
    // A loose ball that is moving faster than he is cannot be reached this way.
    if (loose && (p->speed < ballObject.speed || ballObject.predVert[predIdx(n)] < -3008))
        return 0;
    bool sprint = owner(p) && ((p->inputHeld & ACT_IN_DASH) || cur == MOT_ID_SPRINT);
    // A loose ball or a sprint is limited from his top speed. Otherwise the limit comes from his
    // run speed and is also held to 1024 above his present speed.
    int32_t cap =
        (loose || sprint) ? 3 * A2 + p->topSpeed - 937 : actMinInt(3 * A1 + p->runSpeed + 128, p->speed + 1024);
    int32_t o = angleToPred(p, n);
    if (d8(o, p->facing) >= 32)
        return 0;
    int32_t tt = mtAngleTurnToward(dir, o, 1820) & 0xffff;
    int32_t M = 1 - mirror;
    uint16_t m = 75;
    measure(t, m, tt, M, n);
    if (d8(t.H, p->heading) > 32)
        return 0;
    int32_t R = runSpeed(t, n);
    // The new motion changes both the heading and the needed speed, so both are taken again before
    // the final tests.
    if (R + 1024 < p->speed && R <= tired(p, 5376)) {
        m = 76;
        measure(t, m, tt, M, n);
        R = runSpeed(t, n);
    }
    // At speed 5000 the needed speed may not pass 7560, and above 3976 it must also respect the
    // cap. Below 2440 it is refused only when the ball runs within 16 of his facing.
    if ((R + 2560 < p->speed && d8(p->facing, ballObject.direction) <= 16) || R > p->speed + 2560 ||
        (R > p->speed - 1024 && R > cap) || d8(t.H, p->heading) > 24)
        return 0;
    p->act.dribbleFlag = 0;
    p->act.touchStarted = 0;
    p->facing = static_cast<uint16_t>(o);
    Go g{m, 0.0f, n, M, 8, 6};
    g.heading = t.H;
    g.speed = R;
    g.target = tt;
    g.want = dir;
    g.drib = mtAngleTurnToward(dir, o, 13312);
    g.turnTo = tt;
    g.push = 0;
    return startTouch(p, g);
}

// A short touch for low speeds: it must need less than 3072 and less than 1024 above his present
// speed. It enters the clip at frame 2 with 6 clip frames left to contact.
int32_t actStartQuickTouch(PlayerObject *p, int32_t dir, int32_t turn, int32_t mirror, float rate)
{
    Turn t = touchOf(p, rate);
    int32_t n = framesAt(6.0f, rate);
    int32_t A = mtAngleTurnToward(dir, p->facing, 2912) & 0xffff;
    int32_t M = 1 - mirror;
    measure(t, 633, A, M, n);
    int32_t R = runSpeed(t, n);
    if (R >= 3072 || R >= p->speed + 1024 || !evadeAllows(p, dir))
        return 0;
    Go g{633, 2.0f, n, M, 208, 6};
    g.push = 0;
    g.turnTo = A;
    g.target = g.want = dir;
    g.drib = 4 * turn;
    g.aim = A;
    return startTouch(p, g);
}

int32_t actStartHeightTouch(PlayerObject *p, int32_t dir, int32_t toBall, float rate, int32_t mirror)
{
    // Flips X by side, so the one limit of -4096 serves both teams.
    int32_t sideX = static_cast<int32_t>(p->posX) * (p->side ? -1 : 1);
    // Either of two 7-bit ability values reaching 80 is enough.
    bool able = (actAbilityWord(p, 11) & 0x7f) > 79 || ((actAbilityWord(p, 10) >> 17) & 0x7f) > 79;
    if (!able || ballObject.speed > 8192 || ballObject.vertSpeed > 7520.0f || matchState.touchCount < 13 ||
        p->speed > tired(p, 4352) || sideX < -4096)
        return 0;
    Turn t = touchOf(p, rate);
    // Each pair holds the clip frames left to contact and the frame to enter at. They add up to
    // 12, the contact frame, so a ball arriving sooner enters the clip later.
    static const int32_t kTries[3][2] = {{4, 8}, {6, 6}, {8, 4}};
    for (const auto &tr : kTries) {
        int32_t n = framesAt(static_cast<float>(tr[0]), rate);
        mtMotionContactHeight(p, 65, 0);
        float y = ballObject.predY[predIdx(n)], cy = matchState.contactPointY;
        if (!(y >= cy - 40.0f && y <= cy + 32.0f && d8(toBall, p->facing) <= 48))
            continue;
        toBall = p->facing;
        mirror = 1 - mirror;
        measure(t, 65, p->facing, mirror, n);
        int32_t R = runSpeed(t, n);
        // The owner may need a speed just under 4096, while a player without the ball must stay
        // under 3072.
        if (R < 4096 && (owner(p) || R < 3072) && d8(dir, actEvadeAngle(p, dir, 65536)) <= 80) {
            Go g{65, static_cast<float>(tr[1]), n, mirror, 81, 6};
            g.push = 0;
            g.target = g.want = dir;
            g.aim = p->facing;
            startTouch(p, g);
            p->turnStep = 0;
            return 1;
        }
    }
    return 0;
}

// Meets the ball at clip frame 14, within a band of height, and turns him partly towards dir as he
// does so.
int32_t actStartBounceTouch(PlayerObject *p, int32_t dir, int32_t, float rate, int32_t)
{
    Turn t = touchOf(p, rate);
    int32_t cap = p->runSpeed * 108 / 100;
    int32_t n = framesAt(14.0f, rate);
    float y = ballObject.predY[predIdx(n)];
    // Y gets smaller upwards, so the 192 limit is the lower number. The ball must be between the
    // two heights at contact.
    if (!actBallPointUncontested(p, n) || y < static_cast<float>(limitOf(t, 192)) ||
        y > static_cast<float>(limitOf(t, 64)))
        return 0;
    if (noOwner() && (d8(angleToPred(p, 0), p->facing) > 63 ||
                      (ballObject.speed > 4096 && d8(ballObject.direction, dir) <= 71 &&
                       d8(p->facing, ballObject.direction) >= 32)))
        return 0;
    int32_t a = angleToPred(p, n);
    if (d8(a, p->facing) >= 32)
        return 0;
    int32_t u = d8(a, dir);
    int32_t r = actMotionTurnRate(63, 14, 135);
    int32_t M = static_cast<uint16_t>(dir - p->facing) > 32768 ? 1 : 0;
    // Scales the clip's turn by the wanted turn: 48 gives half of r and 96 the whole of it.
    int32_t A = M ? p->facing - u * r / 96 : p->facing + u * r / 96;
    measure(t, 63, A, M, n);
    int32_t T = travelSpeed(t, 63, 0.0f, 14, rate, 4, nullptr);
    if (!(p->speed <= 2048 || d8(t.H, p->heading) <= 31))
        return 0;
    // He is far too fast for this touch. If the ball lies ahead and runs away from him he is
    // slowed by 512, so this refusal can still change the player, and a later try has a better
    // chance.
    if (T + 4096 < p->speed) {
        if (d8(p->ballAngle, ballObject.direction) <= 16)
            motReduceSpeed(p, 512);
        return 0;
    }
    // With speed 5000 and a cap of 5400, a needed speed of 2500 passes as a clear slowing down and
    // 5300 passes under the cap, but 5500 is refused.
    if (!(T >= 2048 && (T + 2048 < p->speed || (T <= p->speed + 2048 && T <= cap))))
        return 0;
    Go g{63, 0.0f, n, M, 68, 8};
    g.heading = t.H;
    g.motionSpeed = T;
    g.target = A;
    g.push = 0;
    g.turnTo = A;
    // 24576 equals 96 in d8 units. Past that the direction is fixed at 24576 from his facing, on
    // the side given by the mirror.
    g.drib = d8(dir, p->facing) <= 96 ? mtAngleTurnToward(dir, p->facing, 24576)
                                      : (M ? p->facing - 24576 : p->facing + 24576);
    return startTouch(p, g);
}

// Returns 1 when the nearest opponent can contest the ball point n frames ahead, yet the player is
// closer to the ball now. It starts no touch.
int32_t actOpponentInTheWay(PlayerObject *p, int32_t n, int32_t)
{
    Turn t = touchOf(p, motTimeStep);
    if (matchState.curDirBits == 0 || above(t, n, 64) || ((actAbilityWord(p, 10) >> 17) & 0x7f) < 60)
        return 0;
    int32_t k = predIdx(n);
    float bx = ballObject.predX[k], bz = ballObject.predZ[k];
    int32_t other = p->side ? 0 : 1;
    // Must run before the next line, which reads the nearest opponent from sideChasers.
    mtTeamAi.nearestTwoToPoint(other, bx, bz, 1);
    const PlayerObject *o = actPlayerById(matchState.sideChasers[other][0]);
    if (d8(o->facing, p->facing) <= 80)
        return 0;
    // Moves the opponent on in a straight line for n frames, so that he is compared with the ball
    // at the same moment.
    float ox = o->posX + static_cast<float>(n) * o->velX, oz = o->posZ + static_cast<float>(n) * o->velZ;
    uint32_t c = static_cast<uint32_t>(mtDistSq(static_cast<int32_t>(ox), static_cast<int32_t>(oz),
                                                static_cast<int32_t>(bx), static_cast<int32_t>(bz)));
    // 50176 is 224 squared. An opponent heading roughly the player's way counts only within that
    // distance; others count up to 448, whose square is the last limit below.
    if (d8(o->heading, p->facing) <= 64 && c > 50176)
        return 0;
    int32_t px = static_cast<int32_t>(ballObject.posX), pz = static_cast<int32_t>(ballObject.posZ);
    int64_t mine = mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ), px, pz);
    int64_t his = mtDistSq(static_cast<int32_t>(o->posX), static_cast<int32_t>(o->posZ), px, pz);
    return mine < his && c <= 200704 ? 1 : 0;
}

// Handles turns from 8 to 79 at high speed. Larger ones go to the dribble turn choice, and a ball
// too high for this touch goes to the high touch.
int32_t actStartRunningSideTouch(PlayerObject *p)
{
    int32_t d = mtPlayerFacingOctant(p) & 0xffff;
    int32_t u = d8(d, p->facing);
    if (p->speed < tired(p, 6400) || u < 8)
        return 0;
    if (u > 79)
        return actChooseDribbleTurn(p);
    int32_t A2 = A2of(p);
    float rate = motTimeStep * static_cast<float>(A1of(p) + A2 + 576) / 576.0f;
    int32_t q = actDribbleTouchLevel(p);
    // A higher touch level enters the clip at a later frame q, which leaves 12 - q frames, so
    // contact stays at clip frame 12.
    int32_t n = framesAt(static_cast<float>(12 - q), rate);
    int32_t Z = sideOf(d, p->facing);
    bool same = Z == footOf(p);
    // Motion 37 is used when the turn side matches his foot flag, otherwise 36 with the mirror
    // reversed.
    uint16_t m = same ? 37 : 36;
    int32_t M = same ? Z : 1 - Z;
    int32_t r = actMotionTurnRate(m, 12, same ? 15 : 25);
    int32_t A = Z ? p->facing + r : p->facing - r;
    Turn t = touchOf(p, rate);
    if (above(t, n, 96))
        return actStartHighTouch(p, d, Z);
    int32_t cap = 6 * A2 + p->topSpeed - 809;
    // Adding 2048 and masking rounds his facing to the nearest sixteenth of a circle: 6200 becomes
    // 8192.
    int32_t W = mtAngleTurnToward(d, (p->facing + 2048) & 0xf000, 4096);
    measure(t, m, A, M, n);
    int32_t R = runSpeed(t, n);
    // At speed 7000 the needed speed must lie between 5464 and 7512. Up to 5976 it passes without
    // the cap, and above that it must also be within the cap.
    if (!(R >= p->speed - 1536 && R <= p->speed + 512 && (R <= p->speed - 1024 || R <= cap)))
        return 0;
    if (d8(t.H, p->heading) > 24)
        return 0;
    Go g{m, static_cast<float>(q), n, M, same ? 25 : 24, 5};
    g.heading = t.H;
    g.speed = R;
    g.target = A;
    g.want = W;
    g.turnTo = A;
    g.push = 0;
    return startTouch(p, g);
}
