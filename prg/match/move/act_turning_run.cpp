// The turning run step: the run direction a and the look direction b differ
// by m (1/256 turn); small offsets run forward (rule S), up to 48 angled
// (rule L), beyond that sideways, backward or with a pivot (rule W).
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion_record.h"

using namespace loco;

// 1 when a lies on the positive side of b.
static int32_t sideOf(int32_t a, int32_t b) { return actMirrorBy(a, b); }

namespace {

// Rule S keeps the body turned toward b while the run goes along a. Sprints and large facing
// errors go to motMovePlayer, a rushing keeper with kickKind 3 gets his own motion, and everyone
// else plays one of two forward cycles.
void runRuleS(PlayerObject *p, int32_t a, int32_t b, int32_t c, int32_t d, int32_t M, bool slow)
{
    int32_t t = p->tiredness;
    int32_t o = d8(p->facing, b);
    // The facing error o is in 1/256 turn. A player slower than 1024 is handed over from 48 (67.5
    // degrees), a faster one from 72 (101.25 degrees), so the cycles below start with the body
    // already roughly toward b.
    if (actIsSprinting(p) || (p->speed < 1024 && o >= 48) || o >= 72) {
        motMovePlayer(p, static_cast<uint16_t>(a), static_cast<uint16_t>(b), c, d);
        return;
    }
    if (p->actState == ACT_ST_GK_RUSH && p->act.kickKind == 3) {
        if (motionOf(p) != 939)
            start(p, 939, 0.0f, 4);
        else if (finished(p))
            mi(p)->time = syncStartNow(p);
        // In this motion the keeper runs where he faces: the heading is taken from the facing, a
        // and b are ignored, and the speed aimed for is at most 4096.
        p->heading = p->facing;
        motApproachSpeed(p, c < 4096 ? c : 4096, t + 12);
        p->act.steerDir = p->heading;
        return;
    }
    uint16_t id = d < 160 || slow ? MOT_ID_STAND_BRAKED : 315;
    if (motionOf(p) == id) {
        motLoopCycle(mi(p));
    } else {
        setMirror(p, M);
        start(p, id, 0.0f, 6);
        // Above 2048 the clip is entered at frame 12, so a player already moving does not begin
        // from its first frame.
        if (p->speed > 2048)
            mi(p)->time = 12.0f;
    }
    p->facing = turn(p->facing, b, 2048);
    // A run more than 80/256 (112.5 degrees) off the heading is not turned into at speed. He
    // brakes along the old heading and takes a once below 1024; with a smaller error the heading
    // jumps to a at once.
    if (d8(p->heading, a) > 80) {
        motReduceSpeed(p, 1024);
        if (p->speed < 1024)
            p->heading = static_cast<uint16_t>(a);
        p->act.steerDir = p->heading;
    } else {
        p->motionSpeed = c < 6400 - 12 * t ? c : 6400 - 12 * t;
        motApplyClipSpeed(p);
        p->heading = p->act.steerDir = static_cast<uint16_t>(a);
    }
}

// Rule L gives actStartRunTurn the first chance; if that takes over, nothing else may touch the
// motion this frame. Otherwise it picks cycle 294, 316 or 317, and the pick also sets the speed
// cap.
void runRuleL(PlayerObject *p, int32_t a, int32_t b, int32_t c, int32_t d, int32_t M, bool slow)
{
    int32_t t = p->tiredness;
    if (actStartRunTurn(p, b, a, d))
        return;
    uint16_t f = motionOf(p), h;
    // The limits depend on the cycle playing, so small changes in c or d do not swap clips every
    // frame. With t 0, c 4500 and d 600, 294 stays 294 and 316 stays 316, but 317 goes to 294.
    if (f == 294)
        h = slow || d < 128 ? 317 : 294;
    else if (f == 316)
        h = slow || d < 128 ? 317 : (d < 641 || c <= 4864 - 12 * t) ? 316 : 294;
    else if (f == 317)
        h = c < 2561 || d < 257 ? 317 : (d > 512 && c > 4352 - 12 * t) ? 294 : 316;
    else if (c > 4352 - 12 * t && d > 224)
        h = d < 513 ? 316 : 294;
    else
        h = 317;
    if (h == f) {
        motLoopCycle(mi(p));
        // The mirror is compared before and after setMirror so that the 6-frame blend is asked for
        // just when the side really changes, not on every loop.
        uint8_t before = mi(p)->mirror;
        setMirror(p, M);
        if (mi(p)->mirror != before)
            blend(p, 6);
    } else {
        setMirror(p, M);
        actMotStart(p, h, 0.0f);
        if (p->speed > 2048 && d8(p->heading, a) <= 48)
            mi(p)->time = syncStartNow(p);
        blend(p, 6);
    }
    p->facing = turn(p->facing, b, 2048);
    if (d8(p->heading, a) <= 80) {
        // Each cycle has its own ceiling: a wanted speed of 4000 gives 3072 in 317 but stays 4000
        // in 316.
        int32_t cap = h == 316 ? 5376 : h == 317 ? 3072 : 6400 - 12 * t;
        p->motionSpeed = c < cap ? c : cap;
        motApplyClipSpeed(p);
        p->heading = p->act.steerDir = static_cast<uint16_t>(a);
    } else {
        motReduceSpeed(p, 1024);
        if (p->speed < 1024)
            p->heading = static_cast<uint16_t>(a);
        // While braking, steerDir already holds the wanted run a; in rule S it follows the heading
        // instead.
        p->act.steerDir = static_cast<uint16_t>(a);
    }
}

// From a run-turn motion the side and back runs start at frame 2.
bool fromRunTurn(uint16_t m)
{
    return m == MOT_ID_RUN_PIVOT || m == MOT_ID_SPRINT_WATCHING_BALL || m == 203 || m == MOT_ID_RUN_CYCLE ||
        m == MOT_ID_RUN_WITH_BALL;
}

// Starts a cycle from frame 0, or from the frame syncStartNow gives when he moves faster than 2048
// and his heading is within 48/256 of a. The time has to be set after actMotStart, which is given
// frame 0.
void freshStart(PlayerObject *p, uint16_t id, int32_t a, int32_t b, int32_t fade)
{
    motTurnForMotion(p, MOT_ID_GOAL_STAND_RUN, static_cast<uint16_t>(b));
    actMotStart(p, id, 0.0f);
    if (p->speed > 2048 && d8(p->heading, a) <= 48)
        mi(p)->time = syncStartNow(p);
    blend(p, fade);
}

// The back run (the wanted facing far off the way he runs): he backs off
// while the facing stays near the run, or turns with a run-turn motion.
void backRunW(PlayerObject *p, int32_t a, int32_t b, int32_t c, uint16_t cur)
{
    int32_t t = p->tiredness;
    int32_t top = 6400 - 12 * t;
    // r is a 16-bit angle: 0x4800 is 72/256, or 101.25 degrees. The pivot in the else branch needs
    // a facing at least that far from b and a heading within 64/256 of a.
    int32_t r = d16(b, p->facing);
    if (r < 0x4800 || d8(p->heading, a) > 64) {
        if (cur != 312) {
            motTurnForMotion(p, MOT_ID_GOAL_STAND_RUN, static_cast<uint16_t>(b));
            start(p, 312, 0.0f, 4);
            if (p->speed < 1024)
                p->heading = static_cast<uint16_t>(a);
            if (p->speed > 2048 && d8(p->heading, a) <= 48)
                mi(p)->time = syncStartNow(p);
        } else {
            motLoopCycle(mi(p));
        }
        uint16_t aim = static_cast<uint16_t>(mtAngleLimitAround(b, static_cast<uint16_t>(a + 0x8000), 8192));
        p->facing = turn(p->facing, aim, 2048);
        if (d8(p->heading, a) > 80) {
            motReduceSpeed(p, 1024);
            if (p->speed < 3584)
                p->heading = static_cast<uint16_t>(a);
            p->act.steerDir = static_cast<uint16_t>(a);
        } else {
            motSetMotionSpeed(p, c, top);
            motApproachMotionSpeed(p, c * 20 / 16, 16);
            motApplyMotionSpeed(p);
            p->heading = p->act.steerDir = static_cast<uint16_t>(a);
            // The motion speed asked for is c * 20 / 16, so c 6400 asks for 8000; the clamp brings
            // the speed back to what his tiredness allows.
            if (p->speed > top)
                p->speed = top;
        }
    } else {
        // Close to a half turn (0x7000 and up) the shorter way round can flip with a tiny change
        // of b, so the listed turning motions keep their mirror. Otherwise the shorter way
        // decides: facing 0x1000 and b 0xB000 differ by 0xA000, above 0x8000, so the mirror is
        // set.
        bool keep =
            r >= 0x7000 && ((cur >= 27 && cur <= 29) || (cur >= 38 && cur <= 40) || cur == MOT_ID_RUN_PIVOT ||
                            cur == MOT_ID_SPRINT_WATCHING_BALL || (cur >= 199 && cur <= 203) || cur == 205);
        if (!keep)
            setMirror(p, static_cast<uint16_t>(b - p->facing) > 0x8000);
        uint16_t id = p->speed > 4864 - 12 * t ? MOT_ID_RUN_PIVOT_FAST : MOT_ID_PIVOT_SLOW;
        start(p, id, 4.0f, 4);
        p->act.turnFacing = static_cast<uint16_t>(b);
        p->act.turnHeading = static_cast<uint16_t>(mtAngleLimitAround(a, p->heading, 4096));
        // The whole turn is shared out over the clip's frames, and the first share is applied here
        // at once. A turn of 0x6000 over 12 frames would be 2048 a frame.
        p->turnStep = static_cast<uint16_t>(d16(p->act.turnFacing, p->facing) / actClipFramesLess(id, 6));
        p->facing = static_cast<uint16_t>(p->facing + sense(p) * p->turnStep);
    }
    p->act.steerDir = p->heading;
}

// The side run: the run-turn when it starts, else the sideways cycle.
void sideRunW(PlayerObject *p, int32_t a, int32_t b, int32_t c, int32_t d, int32_t M, uint16_t cur)
{
    int32_t t = p->tiredness;
    int32_t top = 6400 - 12 * t;
    if (actStartRunTurn(p, b, a, d))
        return;
    // 313 needs the speed in either case, but d above 224 just to enter it. With t 50 the speed
    // limit is 3752, so c 4000 and d 200 keep a playing 313, while another motion gets 314.
    uint16_t R = c > 4352 - 12 * t && (cur == 313 || d > 224) ? 313 : 314;
    if (fromRunTurn(cur)) {
        motTurnForMotion(p, MOT_ID_GOAL_STAND_RUN, static_cast<uint16_t>(b));
        start(p, R, 2.0f, 4);
    } else if (cur == R) {
        motLoopCycle(mi(p));
    } else {
        freshStart(p, R, a, b, 4);
    }
    setMirror(p, M);
    p->facing = turn(p->facing, b, 2048);
    if (d8(p->heading, a) > 80) {
        motReduceSpeed(p, 1024);
        if (p->speed < 3584)
            p->heading = static_cast<uint16_t>(a);
    } else {
        p->heading = static_cast<uint16_t>(a);
        motSetMotionSpeed(p, c * 22 / 16, top);
        motApplyClipSpeed(p);
    }
    p->act.steerDir = p->heading;
}

// The half-side run: the cycle chosen by the run's speed and the turn wanted.
void halfSideRunW(PlayerObject *p, int32_t a, int32_t b, int32_t c, int32_t d, int32_t M, uint16_t cur)
{
    int32_t t = p->tiredness;
    int32_t top = 6400 - 12 * t;
    uint16_t l;
    // The same request can give different cycles: with t 0, c 4000 and d 300, a playing 408 stays
    // 408, 435 stays 435 and 432 stays 432.
    if (cur == 408)
        l = d > 256 || c > 3840 - 12 * t ? 408 : 435;
    else if (cur == 432)
        l = c > 4352 - 12 * t && d > 256 ? 435 : 432;
    else if (cur == 435)
        l = d > 384 && c > 4096 - 12 * t ? 408 : (d > 224 || c > 3328 - 12 * t) ? 435 : 432;
    else if (c > 4352 - 12 * t && d > 224)
        l = d < 513 ? 435 : 408;
    else
        l = 432;
    if (actStartRunTurn(p, b, a, d))
        return;
    if ((cur == 408 || cur == 435) && l == cur) {
        motLoopCycle(mi(p));
    } else if (fromRunTurn(cur)) {
        motTurnForMotion(p, MOT_ID_GOAL_STAND_RUN, static_cast<uint16_t>(b));
        start(p, l, 2.0f, 2);
    } else if (cur == 408) {
        // Leaving 408 needs a speed above 4352 - 12 * t; below that it loops on although another
        // cycle was picked.
        if (l != cur && p->speed > 4352 - 12 * t)
            start(p, l, 10.0f, 2);
        else
            motLoopCycle(mi(p));
    } else {
        if (p->speed < 1024)
            p->heading = static_cast<uint16_t>(a);
        if (l != cur)
            freshStart(p, l, a, b, 4);
    }
    setMirror(p, M);
    uint16_t look = static_cast<uint16_t>(b);
    // For 432 and 408 the body is aimed a quarter turn off the run instead of at b. The mirror
    // picks the side, so setMirror must come first: with a 0x2000 the look is 0xE000 mirrored and
    // 0x6000 unmirrored.
    if (l == 432 || l == 408)
        look = static_cast<uint16_t>(mi(p)->mirror ? a - 0x4000 : a + 0x4000);
    p->facing = turn(p->facing, look, 2048);
    if (d8(p->heading, a) > 80) {
        motReduceSpeed(p, 1024);
        if (p->speed < 3584)
            p->heading = static_cast<uint16_t>(a);
    } else {
        motSetMotionSpeed(p, c * 22 / 16, top);
        p->heading = turn(p->heading, a, 2048);
        motApplyClipSpeed(p);
    }
    p->act.steerDir = p->heading;
}

// Picks the run by m: above 112 back, 81 to 112 side, the rest half-side. runRuleFor may have
// replaced m to force a branch, so it need not be the real angle here.
void runRuleW(PlayerObject *p, int32_t a, int32_t b, int32_t c, int32_t d, int32_t m, int32_t M)
{
    int32_t t = p->tiredness;
    // The limit is 1.2 times the tired top speed, 7680 at t 0 and 6240 at t 100. Above it he keeps
    // his heading and is moved with a lower wanted speed before a side or back run may start.
    if (p->speed > (76800 - 144 * t) / 10) {
        motMovePlayer(p, p->heading, static_cast<uint16_t>(b), 4352 - 12 * t, d);
        return;
    }
    uint16_t cur = motionOf(p);
    if (m > 112)
        backRunW(p, a, b, c, cur);
    else if (m > 80)
        sideRunW(p, a, b, c, d, M, cur);
    else
        halfSideRunW(p, a, b, c, d, M, cur);
}

// The rule a run takes by how far the wanted facing lies off the run.
enum RunRule { RUN_RULE_NONE, RUN_RULE_S, RUN_RULE_L, RUN_RULE_W, RUN_RULE_DONE };

// The rule the playing motion calls for, or RUN_RULE_DONE when the motion
// moved the player itself this frame; m and d may be re-aimed for the rule.
RunRule runRuleFor(PlayerObject *p, int32_t a, int32_t b, int32_t c, int32_t &d, int32_t &m)
{
    RunRule rule = RUN_RULE_NONE;
    switch (motionOf(p)) {
    case MOT_ID_RUN_PIVOT_FAST: case MOT_ID_PIVOT_SLOW:
        motMovePlayer(p, static_cast<uint16_t>(a), static_cast<uint16_t>(b), c, d);
        // When motMovePlayer has gone on to the plain run, that is replaced at once by the step
        // away, entered at frame 16.
        if (motionOf(p) == MOT_ID_RUN) {
            setMirror(p, sideOf(b, a));
            actMotStart(p, MOT_ID_STEP_AWAY, 16.0f);
        }
        return RUN_RULE_DONE;
    case MOT_ID_TURN_IN_PLACE:
        if (!(actStopMotion(p, 0) || actMotionInterruptible(p)))
            return RUN_RULE_DONE;
        break;
    case MOT_ID_RUN_TURN: case 103: case MOT_ID_TURN_STEP: case 107: case MOT_ID_TURN_TO_RECEIVE: case 110:
    case MOT_ID_STAND_SHORT: case 307: case 586:
        motMovePlayer(p, static_cast<uint16_t>(a), static_cast<uint16_t>(b), c, d);
        return RUN_RULE_DONE;
    case MOT_ID_RUN_TURN_KEEP_FACING:
        if (d8(a, p->act.turnHeading) <= 32) {
            motMovePlayer(p, static_cast<uint16_t>(a), static_cast<uint16_t>(b), c, d);
            return RUN_RULE_DONE;
        }
        break;
    case MOT_ID_RUN_PIVOT: case 203: case MOT_ID_RUN_CYCLE: case MOT_ID_RUN_WITH_BALL:
        if (!(m < 22 || m > 30))
            rule = RUN_RULE_L;
        break;
    case MOT_ID_STEP_AWAY: case 433: case 434:
        // 97 lies in the side run's range, so even an m of 120 goes from these motions to the side
        // run, not the back run.
        if (m >= 88) {
            rule = RUN_RULE_W;
            m = 97;
        }
        break;
    case MOT_ID_GOAL_STAND_RUN:
        // Widens rule L for this motion: an m from 49 to 104 would otherwise fall to rule W.
        if (!(m < 32 || m > 104))
            rule = RUN_RULE_L;
        break;
    case 312:
        // The back run normally needs m above 112; once playing it is held down to 108 by passing
        // 113.
        if (m >= 108) {
            rule = RUN_RULE_W;
            m = 113;
        }
        break;
    case 313:
        // The side run is held 4/256 past both ends of its range: 76 to 80 is passed as 81, and
        // 112 to 116 as 111.
        if (m >= 76 && m <= 80) {
            rule = RUN_RULE_W;
            m = 81;
        } else if (m >= 112 && m <= 116) {
            rule = RUN_RULE_W;
            m = 111;
        }
        break;
    case 315:
        if (m < 21)
            rule = RUN_RULE_S;
        break;
    case 316: case 317:
        // Rule L is held a little past both of its limits. An m of 14 stays in L from 316, yet
        // takes rule S from 315.
        if ((m > 11 && m <= 16) || (m >= 48 && m <= 52))
            rule = RUN_RULE_L;
        break;
    case 408: case 432: case 435:
        if (m >= 44 && m <= 48) {
            rule = RUN_RULE_W;
            m = 49;
        } else if (m >= 80 && m <= 84) {
            rule = RUN_RULE_W;
            m = 79;
        }
        break;
    case MOT_ID_STAND_BRAKED:
        // Lowering d to 128 keeps rule S below its limit of 160, so the braked motion is left at
        // 208 or more. A d of 180 keeps this motion, while a playing 315 stays 315.
        if (d <= 207)
            d = 128;
        if (m > 32 && m <= 48)
            rule = RUN_RULE_L;
        break;
    default:
        break;
    }
    return rule;
}

}  // namespace

// Entry for one frame: clamp the wanted speed, let a running transition finish, ask the playing
// motion for a rule, then run that rule. The order matters because runRuleFor may change d and m,
// and the rule must get the changed values.
void actTurningRunStep(PlayerObject *player, int32_t a, int32_t b, int32_t c, int32_t d)
{
    PlayerObject *p = player;
    a = static_cast<uint16_t>(a);
    b = static_cast<uint16_t>(b);
    int32_t t = p->tiredness;
    int32_t m = d8(b, a);
    int32_t M = sideOf(a, b);
    if (c > 6400 - 12 * t)
        c = 6400 - 12 * t;
    bool slow = c < 2048;
    if (motHandleTransition(p, static_cast<uint16_t>(a), d)) {
        uint16_t id = motionOf(p);
        bool listed =
            id == 33 || id == 34 || id == 586 || id == 588 || id == 589 || id == 591 || id == 593 || id == 594;
        // A transition normally ends the step. The listed motions may be cut short when the look
        // is more than 16/256 off the run and the body is already within 32/256 of it.
        if (!(listed && m > 16 && d8(p->facing, b) <= 32))
            return;
    }
    RunRule rule = runRuleFor(p, a, b, c, d, m);
    if (rule == RUN_RULE_DONE)
        return;
    if (rule == RUN_RULE_NONE)
        rule = m <= 16 ? RUN_RULE_S : m <= 48 ? RUN_RULE_L : RUN_RULE_W;
    switch (rule) {
    case RUN_RULE_S: runRuleS(p, a, b, c, d, M, slow); break;
    case RUN_RULE_L: runRuleL(p, a, b, c, d, M, slow); break;
    default: runRuleW(p, a, b, c, d, m, M); break;
    }
}
