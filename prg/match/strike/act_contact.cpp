// The contact-motion fit test and ball-contact planning: whether a motion
// that touches the ball, started now with a given aim and mirror side, puts
// its contact point where the ball will be at a chosen prediction frame at a
// run speed the player can and should use.  A fit leaves the contact plan in
// MatchState (planSpeed, planHeading, contactPointX/Y/Z) for the caller to
// apply right away.
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "prg/match/core/codes.h"
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

// Angles are 16-bit with 0x4000 as a quarter turn, while differences come in 256ths of a turn: 32
// is 45 degrees, 64 a right angle and 128 straight opposite.
static int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a, b); }
static int32_t tI(float v) { return static_cast<int32_t>(v); }

// The run speed that covers `units` while the motion carries the player
// `dist` up to its contact.  A motion that carries him no distance counts as
// one unit, so the division stays finite.
static int32_t neededSpeed(int32_t units, int32_t dist)
{
    // Speeds are in 256ths, so a gap equal to the motion's own travel needs speedDivisor * 256,
    // and a gap twice as long needs double that. The result is truncated.
    float d = static_cast<float>(dist < 1 ? 1 : dist);
    return static_cast<int32_t>(static_cast<float>(units) * gameSettings.speedDivisor * 256.0f / d);
}

static int32_t floatDist(float x0, float z0, float x1, float z1)
{
    float dx = x1 - x0, dz = z1 - z0;
    return static_cast<int32_t>(mtSqrt(dx * dx + dz * dz));
}

// ---------------------------------------------------------------------------
// The fit test.

struct Fit {
    PlayerObject *p;
    uint16_t motion;
    // T is the tiredness deduction. t is the speed needed to meet the ball now and l the bearing
    // from contact point to ball; M is the speed needed if the start waits one frame. N and L are
    // how far the bearing lies off the heading, now and after that frame. ao is the bearing's
    // distance from the aim, D the speed ceiling, G the allowed shortfall below refSpeed, and aq
    // the bearing limit for a slow runner.
    int32_t T, t, M, N, L, ao, l, D, G, aq, mode, refSpeed;
    // sideAim is the aim turned a quarter, to the side that the mirror flag picks through E.
    uint16_t aim, sideAim;
    int32_t E;
    // True when waiting a frame would bring the ball's bearing closer to the heading, which many
    // running tests take as a reason to hold off.
    bool P;
};

// The last man to touch the ball may gain only 512 on his present speed. Others get k percent of
// top speed: 6000 at k = 95 gives 5700.
static int32_t ownerCase(const PlayerObject *p, int32_t k)
{
    return matchState.lastTouchers[0] == p->id ? p->speed + 512 : p->topSpeed * k / 100;
}

// The speed ceiling of step 5; returns 0 when the motion is refused.
static bool ceilingByMotion(Fit &f)
{
    // D comes in as the general ceiling. lower() can only reduce it, while a plain assignment
    // replaces it and may raise it. The remaps below change only the local m, so the later steps
    // still see the motion first asked for in f.motion.
    PlayerObject *p = f.p;
    int32_t T = f.T, D = f.D, m = f.motion;
    uint16_t bdir = ballObject.direction;
    auto lower = [&](int32_t v) { D = v < D ? v : D; };
    if (m == 703 || m == 704) {
        if (f.t < 3072)
            return false;
        m = 459;
    }
    if (m == 762) {
        if (d8(p->heading, f.aim) > 63)
            return false;
        m = 575;
    }
    if (m == 684) {
        // Off the side aim by more than 79, the motion gets its own low ceiling and leaves at
        // once; otherwise it shares the rule of 681.
        if (d8(f.sideAim, f.l) > 79) {
            lower(3840 - T);
            f.D = D;
            return true;
        }
        m = 681;
    }
    if (m == 489 || m == 689) {
        if (p->speed > 6400 - T && d8(p->facing, bdir) < 49)
            return false;
        lower(6400 - T);
    } else if (mtCodeIn(m, {499, 726, 731, 732, 772})) {
        if (d8(p->facing, f.l) > 32)
            lower(4352 - T);
        else
            D = p->topSpeed;
    } else if (m == 682) {
        D = p->topSpeed;
    } else if (m == 680 || m == 764) {
        lower(4864 - T);
    } else if (mtCodeIn(m, {683, 771, 781, 785, 788, 790, 791, 793, 951})) {
        D = 7424 - T;
    } else if (m == 681) {
        // The limits combine as a minimum, so their order does not matter. With T = 0, speed 3000
        // and the ball within 40 of his facing, 4352, 4536 and 6400 leave 4352.
        if (d8(p->facing, f.l) <= 40)
            lower(4352 - T);
        if (p->speed > 2560)
            lower(p->speed + 1536);
        lower(6400 - T);
    } else if (mtCodeIn(m, {686, 773, 774, 776})) {
        lower(6400 - T);
    } else if (m == 688) {
        lower(d8(static_cast<uint16_t>(f.aim + f.E), f.l) > 32 ? 3328 - T : 1024);
    } else if (mtCodeIn(m, {690, 760, 784, 789, 792})) {
        lower(4608 - T);
    } else if (mtCodeIn(m, {693, 695, 730, 736, 878, 879, 944, 945})) {
        D = ownerCase(p, 95);
        // A man already moving fast may gain at most a fifth: at speed 4400 with T = 0 the ceiling
        // is 5280, even if 95 percent of top speed is 5700.
        if (p->speed > 4352 - T)
            lower(p->speed * 12 / 10);
    } else if (mtCodeIn(m, {697, 698, 706})) {
        D = ownerCase(p, 110);
    } else if (mtCodeIn(m, {459, 460, 699, 700, 701, 702, 705, 707, 708})) {
        D = ownerCase(p, 95);
    } else if (mtCodeInRange(m, 714, 722) || m == 758) {
        D = 7936 - T;
    } else if (mtCodeInRange(m, 723, 725)) {
        D = p->topSpeed * 110 / 100;
    } else if (mtCodeIn(m, {727, 729, 733, 735, 763})) {
        lower(5376 - T);
    } else if (m == 728 || m == 734) {
        D = d8(bdir, f.l) < 96 ? 4352 - T : 6912 - T;
    } else if (mtCodeIn(m, {575, 777, 778})) {
        lower(4352 - T);
    } else if (m == 767) {
        D = p->speed + 1024 < p->topSpeed ? p->speed + 1024 : p->topSpeed;
    } else if (m == 769) {
        D = 6912 - T;
    } else if (m == 775 || m == 779) {
        lower(d8(p->facing, p->heading) > 32 ? 4352 - T : 6400 - T);
    } else if (m == 876 || m == 877) {
        if (p->speed > 6400 - T && d8(p->facing, bdir) < 49)
            return false;
        D = 10240;
        // Switching to mode 2 here also turns off the ceiling test and the later speed comparisons
        // in actContactMotionFits, so this function has to run before them.
        if (f.t <= 10240)
            f.mode = 2;
    }
    f.D = D;
    return true;
}

// How far the needed speed may fall below the reference before the motion counts as too slow. The
// motion's lists are tried first and the player's state only after them. With the default 2048 and
// a reference of 5000, a needed speed under 2952 is refused.
static int32_t toleranceOf(const PlayerObject *p, int32_t m)
{
    if (mtCodeIn(m, {53, 138, 139, 209, 681, 682, 683, 738, 739, 742, 743, 776}))
        return 3584;
    if (mtCodeInRange(m, 158, 163) || m == MOT_ID_TRAP_VOLLEY || m == MOT_ID_TRAP_VOLLEY_B)
        return 2560;
    if (mtCodeIn(m, {726, 727, 729, 732, 733, 735}))
        return 4096;
    if (mtCodeIn(m, {489, 575, 687, 689, 692, 694, 706, 876, 877}))
        return 3072;
    uint8_t s = p->actState;
    if (mtCodeIn(s, {ACT_ST_SHOOT, ACT_ST_KICK, ACT_ST_LOFT, ACT_ST_PASS, ACT_ST_CROSS, ACT_ST_FIRST_TIME,
                     ACT_ST_KEEPER_FIRST_TIME}))
        return 3072;
    if (mtCodeIn(s, {ACT_ST_HIGH_BALL, ACT_ST_HIGH_BALL_CLEAR, ACT_ST_RUN_ON, ACT_ST_RUN_ON_CLEAR, ACT_ST_TRICK,
                     ACT_ST_GK_READY, ACT_ST_GK_RUSH}))
        return 3584;
    return 2048;
}

// Step 10 a: the motion's own rule.  -1 goes on, 0 or 1 is the answer.
static int32_t motionRule(const Fit &f)
{
    const PlayerObject *p = f.p;
    int32_t m = f.motion, N = f.N, T = f.T;
    uint16_t bdir = ballObject.direction;
    // The bearing must be within 16 of the heading, or within 8 if waiting a frame would improve
    // it.
    if (mtCodeIn(m, {99, 100, 675, 676, 723, 724, 725, 738, 739, 781}))
        return N < 16 && (!f.P || N < 8) ? -1 : 0;
    if (mtCodeIn(m, {102, 115, 360, 581}))
        return f.ao > 31 || N >= 16 ? 0 : -1;
    // A bearing within 32 accepts the motion outright, so none of the later running tests apply to
    // it.
    if (m == 139 || m == MOT_ID_SLIDING_TACKLE)
        return N <= 32 ? 1 : -1;
    if (mtCodeInRange(m, 158, 162)) {
        if (N < 32)
            return -1;
        m = 250;
    }
    if (m == 250)
        return N < d8(f.l, bdir) / 8 + 16 ? -1 : 0;
    if (mtCodeIn(m, {213, 260, 261, 265}))
        return d8(f.aim, f.l) < 32 && N < 17 ? -1 : 0;
    if (mtCodeIn(m, {216, 218, 258, 865}))
        return N < 32 ? -1 : 0;
    if (m == 256 || m == 793)
        return d8(f.aim, f.l) > 31 || N > 23 ? 0 : -1;
    if (mtCodeIn(m, {459, 460, 697, 698, 699, 700, 703, 704, 706, 707, 878, 879}) || mtCodeInRange(m, 714, 722)) {
        // Passing here does not settle the matter: the motion must also meet the rule of 701
        // below.
        if ((p->speed > 3840 && d8(f.l, f.aim) > 31) || N >= 32)
            return 0;
        m = 701;
    }
    if (mtCodeIn(m, {701, 702, 705})) {
        int32_t Q = 4864 - T;
        // A bearing of 32 or more is tolerated only when both the needed and the present speed are
        // about 2048 or less. Once either speed exceeds Q, the bearing must be under 20.
        bool a = (f.t <= 2048 && p->speed < 2049) || N < 32;
        bool b = f.t > Q ? N < 20 : (p->speed <= Q || N < 20);
        return a && b ? -1 : 0;
    }
    if (m == 680 || m == 951)
        return d8(f.l, bdir) < 96 || f.M >= f.t || p->speed >= f.M + 2048 ? -1 : 0;
    if (m == 682 || m == 685)
        return f.t < 3073 || p->speed + 2048 >= f.t ? -1 : 0;
    if (mtCodeIn(m, {693, 695, 758, 767, 768, 770, 780}))
        return d8(f.aim, f.l) < 24 ? -1 : 0;
    if (mtCodeIn(m, {740, 741}) || mtCodeInRange(m, 744, 757))
        return (p->speed + 1024 < f.t && f.t > 2048) || N >= 32 ? 0 : -1;
    if (m == 742 || m == 743)
        return d8(f.l, f.sideAim) < 48 ? -1 : 0;
    if (m == 769 || m == 944 || m == 945)
        return d8(f.l, p->facing) > 47 || N >= 16 ? 0 : -1;
    if (mtCodeIn(m, {783, 785, 786, 788, 790, 791})) {
        if (N >= 16 && f.t > 2048 && (p->speed * 9 / 10 < f.t || p->speed > 4352 - T))
            return 0;
        // A fast runner off the ball's line is refused when aimed along
        // the ball's own direction.
        if (p->speed <= 6400 - T || N < 16)
            return -1;
        return d8(f.aim, bdir) <= 32 ? 0 : -1;
    }
    return -1;
}

// Step 10: the player is running.
static int32_t runningFit(Fit &f)
{
    PlayerObject *p = f.p;
    int32_t T = f.T, N = f.N, L = f.L, t = f.t, M = f.M, D = f.D, G = f.G, ref = f.refSpeed;
    uint16_t bdir = ballObject.direction;
    int32_t m = f.motion;
    uint8_t s = p->actState;
    // The motion's own answer comes first. After it the tests form a chain in which the first
    // match decides, so moving one changes the result for motions that meet several.
    int32_t r = motionRule(f);
    if (r >= 0)
        return r;
    if (mtCodeIn(s, {ACT_ST_HIGH_BALL, ACT_ST_HIGH_BALL_CLEAR, ACT_ST_RUN_ON, ACT_ST_RUN_ON_CLEAR}) && N < 33)
        return 1;
    int32_t lb = d8(f.l, bdir);
    // Refuses a slow runner who would have to gain more than 1536 to meet a fast ball, when the
    // line to it runs largely against its travel.
    if (ballObject.speed > 4096 && p->speed + 1536 < t && p->speed < 3328 - T && lb > 79)
        return 0;
    if (p->speed < 5376 - T && d8(p->heading, bdir) > 31 && N < L && lb <= 64 && N < 65)
        return 1;
    // U is how far starting now lies from the reference speed, V how far starting a frame later
    // does. In mode 2 both are 0, so the tests that need one smaller than the other cannot fire.
    int32_t U = f.mode == 2 ? 0 : std::abs(ref - t);
    int32_t V = f.mode == 2 ? 0 : std::abs(ref - M);
    if (p->speed < 2048 && N <= f.aq && U < V + 32)
        return 1;
    // Starting next frame is cheaper and better lined up, so this frame is refused and
    // inputReplayFrames is set to 4. A refusal can therefore leave a change on the player.
    if (L < 16 && f.mode != 0 && p->stepHoldFrames == 0 && p->speed > 5888 - T && f.P && M < D && V < U) {
        p->inputReplayFrames = 4;
        return 0;
    }
    // Read through the negation: accepts a bearing within 80 at speeds up to 3071, as long as
    // starting now is not more than 32 worse than waiting. Above 2047 waiting must also not
    // improve the bearing.
    if (!(N > 80 || p->speed > 3071 || (p->speed > 2047 && f.P) || U >= V + 32))
        return 1;
    bool X = N > 16;
    if (!(p->speed <= 5376 - T || X || f.P))
        return 1;
    if ((lb <= 96 && N <= 4 && L + 2 >= N) || (N < 32 && V > 2559 && U < V))
        return 1;
    int32_t fh = d8(p->facing, p->heading);
    if (!(lb < 80 || d8(f.l, p->heading) > 32 || fh > 32 || N > 40 || N >= L || p->speed <= 4352 - T))
        return 1;
    if (lb > 95 && L <= 32 && V < U) {
        p->inputReplayFrames = 4;
        return 0;
    }
    int32_t fb = d8(p->facing, bdir);
    // A fast runner holds off when the bearing will improve and the speed needed next frame is
    // still high enough against the reference, less half the tolerance.
    if (p->speed > 6400 - T && N > 2 && ref < M + G / 2 && f.P && (N > 8 || fb <= 16))
        return 0;
    // The bearing limit is loosest when he faces against the ball's travel: a difference of 100
    // accepts up to 12, and 8 or less passes whatever he faces.
    if ((p->speed > 6400 - T && !X && M + G / 2 < ref) || fb / 8 >= N || N <= 8)
        return 1;
    if (mtCodeIn(m, {216, 219, 222, 223, 224, 236, 247, 255, 258, 260, 773, 776}) && p->speed < 5888 - T && N <= 40 &&
        !f.P)
        return 1;
    uint16_t sa = motSpecialActionOf(static_cast<uint16_t>(m));
    if (mtCodeIn(sa, {0, 14, 18, 19}) && N <= 40 && !f.P)
        return 1;
    // Within 32, the motion is accepted unless waiting is both possible under the ceiling and
    // favoured by one of the inner conditions.
    if (!(N > 32 || (M < D && (f.P || U >= V || ref + 2048 >= M || M <= 4096))))
        return 1;
    if (t < 4352 - T && N <= 32 && N < L)
        return 1;
    if (N <= 24 && (m == 209 || mtCodeInRange(m, 740, 743) || mtCodeInRange(m, 745, 757)))
        return 1;
    if (N <= 48 && N < L && (m == 169 || mtCodeInRange(m, 172, 179)))
        return 1;
    if (N <= 32 && (p->speed < 5888 - T || !X) && (matchState.ballOwnerId != p->id || U < V || N < L) &&
        mtCodeIn(s, {ACT_ST_SHOOT, ACT_ST_KICK, ACT_ST_LOFT, ACT_ST_PASS, ACT_ST_CROSS, ACT_ST_FIRST_TIME,
                     ACT_ST_HIGH_BALL, ACT_ST_RUN_ON, ACT_ST_RUN_ON_SHOT, ACT_ST_RUN_ON_CLEAR,
                     ACT_ST_KEEPER_FIRST_TIME})) {
        int32_t kind = motRecKind(p->motion->record);
        // Kinds 12 to 17 are not refused here; they go on to the tests below.
        if (kind < 12 || kind > 17)
            return 1;
    }
    // Decides nothing. It sets a gait for four frames when the needed speed is over 1024 below the
    // reference, and the chain goes on.
    if (N <= 48 && t + 1024 < ref && mtCodeIn(m, {460, 701, 705, MOT_ID_TRAP_VOLLEY_B}) && p->runGait == 0) {
        p->runGait = 2;
        p->runGaitFrames = 4;
    }
    if (fh / 2 >= N || (fh > 24 && d8(p->heading, p->ballAngle) <= 32 && N < 49))
        return 1;
    if (mtCodeIn(m, {138, 139, 878, 879}) ||
        mtCodeIn(s, {ACT_ST_DRIBBLE, ACT_ST_HIGH_BALL, ACT_ST_RUN_ON, ACT_ST_RUN_ON_SHOT}) || s >= 128)
        return 1;
    // Next frame would need more than the ceiling allows, so a moderate bearing is taken now.
    if (N <= 64 && lb <= 64 && D < M)
        return 1;
    if ((p->speed < 5376 - T || !X) && fh <= 32 && N <= 48 && lb > 63 && N < L)
        return 1;
    // Compares the bearing to the ball's predicted position at index 0 with its travel; over 111
    // means it is coming almost straight at him.
    int32_t a0 = mtAngleTo(p->posX, p->posZ, ballObject.predX[0], ballObject.predZ[0]);
    if (d8(a0, bdir) > 111 && (N < 49 || t < 2048) && lb < 33)
        return 1;
    if (N > 48 || f.P)
        return 0;
    // What is left passes only if waiting a frame would change the needed speed by at most 512.
    return std::abs(t - M) > 512 ? 0 : 1;
}

// Returns 1 when the motion fits. planSpeed, planHeading and the contact point are written before
// the tests, so after a 0 they hold values that belong to no accepted plan. A refusal may also set
// inputReplayFrames. Mode 2 skips the ceiling and the upper speed limit.
int32_t actContactMotionFits(PlayerObject *player, uint16_t motion, uint16_t aim, int32_t refSpeed, int32_t mirror,
                             int32_t startTime, int32_t frame, int32_t contactFrame, float rate, int32_t mode)
{
    PlayerObject *p = player;
    Fit f{};
    f.p = p;
    f.motion = motion;
    f.aim = aim;
    f.mode = mode;
    f.refSpeed = refSpeed;
    f.T = 12 * p->tiredness;
    int32_t n = ballPredIndex(frame);
    mtMotionContactPoint(p, motion, contactFrame, aim, mirror);
    // Copied at once because the contact point is shared state that other calls overwrite.
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    int32_t dist = motDistanceToFrame(p, motion, static_cast<float>(startTime), static_cast<float>(contactFrame), rate);
    f.t = neededSpeed(floatDist(cx, cz, ballObject.predX[n], ballObject.predZ[n]), dist);
    f.l = mtAngleTo(cx, cz, ballObject.predX[n], ballObject.predZ[n]);
    matchState.planSpeed = f.t;
    matchState.planHeading = static_cast<uint16_t>(f.l);
    f.ao = d8(aim, f.l);
    uint16_t cur = p->motion->motionId;
    // A player facing 80 or more away from the aim is refused, unless the motion is one of those
    // listed or he is already turning in place.
    if (d8(p->facing, aim) >= 80 && !mtCodeIn(motion, {231, 244, 245, 247, 264, 266, 268}) &&
        cur != MOT_ID_TURN_IN_PLACE && cur != MOT_ID_TURN_IN_PLACE_SLOW)
        return 0;
    uint16_t bdir = ballObject.direction;
    int32_t ap = d8(p->heading, bdir);
    f.aq = (cur == MOT_ID_GOAL_STAND_RUN || cur == 435) && p->speed < 2048 ? 52 : 32;
    // The general ceiling, before the motion's own rule: 6400 when he runs at a right angle or
    // more to the ball's travel, 7424 otherwise, both less tiredness.
    f.D = (ap >= 64 ? 6400 : 7424) - f.T;
    f.E = mirror ? -0x4000 : 0x4000;
    f.sideAim = static_cast<uint16_t>(aim - f.E);
    if (!ceilingByMotion(f))
        return 0;
    int32_t T = f.T, t = f.t;
    if ((motion == 460 || motion == MOT_ID_TRAP_VOLLEY_B) && t > 4352 - T && t > p->speed + 1024)
        return 0;
    if ((mtCodeIn(motion, {460, MOT_ID_TRAP_VOLLEY_B, MOT_ID_TRAP_VOLLEY, 738, 878, 879}) ||
         mtCodeInRange(motion, 699, 705) || mtCodeInRange(motion, 723, 725)) &&
        t > 2048 && f.ao > 31)
        return 0;
    if (f.mode != 2 && t > f.D)
        return 0;
    f.G = toleranceOf(p, motion);
    // Starting now would be too slow for the reference speed, so besides refusing, the player gets
    // two inputReplayFrames.
    if (t + f.G < refSpeed) {
        p->inputReplayFrames = 2;
        return 0;
    }
    if (f.mode != 2 && refSpeed + 3072 < t && t > 4096)
        return 0;
    f.N = d8(p->heading, f.l);
    int32_t n1 = ballPredIndex(n + 1);
    // Moves the contact point on by one frame of his present velocity and compares it with the
    // ball one prediction step later. The motion's travel stays the same.
    float mx = cx + p->velX, mz = cz + p->velZ;
    f.M = neededSpeed(floatDist(mx, mz, ballObject.predX[n1], ballObject.predZ[n1]), dist);
    f.L = d8(mtAngleTo(mx, mz, ballObject.predX[n1], ballObject.predZ[n1]), p->heading);
    f.P = f.L < f.N;
    // A slow player, or one in motion 319 moving 32 or more off his facing, skips the running
    // chain and gets the short tests below.
    bool still = p->speed < 1536 || (cur == 319 && d8(p->facing, p->heading) >= 32);
    if (!still)
        return runningFit(f);
    if (mtCodeIn(motion, {102, 115, 360, 581}) && (f.ao > 31 || f.N >= 16))
        return 0;
    if ((motion == 740 || motion == 741 || mtCodeInRange(motion, 744, 757)) && f.N > 47)
        return 0;
    if (mtCodeIn(p->actState, {ACT_ST_HIGH_BALL, ACT_ST_RUN_ON, ACT_ST_RUN_ON_SHOT}))
        return 1;
    if (mtCodeInRange(motion, 802, 807) && motion != 805)
        return 1;
    // From a near standstill he starts now unless waiting saves more than 32 of speed: needing
    // 2000 now and 1900 next frame is refused, 1970 next frame is accepted.
    return f.M + 32 >= t && motion != 740 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Opponents at the ball's path.

static uint32_t dsqTo(float x0, float z0, float x1, float z1)
{
    // Positions are truncated to whole units before squaring, so fractions of a unit are lost.
    return static_cast<uint32_t>(mtDistSq(tI(x0), tI(z0), tI(x1), tI(z1)));
}

// His position n frames on at his present velocity.
static uint32_t aheadDsq(const PlayerObject *q, int32_t n, float x, float z)
{
    float fn = static_cast<float>(n);
    return dsqTo(q->posX + fn * q->velX, q->posZ + fn * q->velZ, x, z);
}

// Returns 1 when a keeper or one of the two nearest opponents could get to the predicted ball
// point, judged by where they stand and where n frames at their present velocity take them. It
// refills sideChasers, so a caller must take what it needs from there first.
int32_t actBallPointContested(PlayerObject *player, int32_t n, uint32_t radiusSq)
{
    PlayerObject *p = player;
    int32_t k = ballPredIndex(n);
    float px = ballObject.predX[k], pz = ballObject.predZ[k];
    float sign = p->side ? -1.0f : 1.0f;
    int32_t otherSide = p->side ? 0 : 1;
    // Picks the keeper of the half the ball is in, slot 1 for side 0 and slot 12 for side 1. That
    // may be p's own keeper, who then counts as a contest too, with 0x4000 added to the squared
    // radius.
    const PlayerObject *keeper = &motPlayers[sign * ballObject.posX > 0.0f ? (otherSide ? 12 : 1) : (p->side ? 12 : 1)];
    if (keeper != p && keeper->motion->live && aheadDsq(keeper, n, px, pz) < radiusSq + 0x4000u &&
        sign * px > -13401.0f)
        return 1;
    mtTeamAi.nearestTwoToPoint(otherSide, px, pz, 0);
    uint32_t mine = dsqTo(p->posX, p->posZ, px, pz);
    int32_t toPoint = mtAngleTo(p->posX, p->posZ, px, pz);
    for (int i = 0; i < 2; i++) {
        uint8_t id = matchState.sideChasers[otherSide][i];
        if (id == MT_NO_ACTOR)
            continue;
        const PlayerObject *q = actPlayerById(id);
        if (!q->motion->live)
            continue;
        uint32_t his = dsqTo(q->posX, q->posZ, px, pz);
        if (his < radiusSq)
            return 1;
        // An opponent clearly nearer the point and within 16 of p's line to it blocks the way. The
        // 64-bit sum cannot wrap as a 32-bit one could.
        if (static_cast<int64_t>(mine) > static_cast<int64_t>(his) + 0x1000 &&
            d8(toPoint, mtAngleTo(p->posX, p->posZ, q->posX, q->posZ)) <= 16)
            return 1;
        // This ends the whole test, so a second opponent is not looked at once the first is
        // farther from the ball than p and heading towards him.
        if (p->ballDistSq < q->ballDistSq && d8(q->heading, mtAngleTo(q->posX, q->posZ, p->posX, p->posZ)) <= 32)
            return 0;
        if (aheadDsq(q, n, px, pz) < radiusSq)
            return 1;
    }
    return 0;
}

// Tests each frame from 0 to lastFrame inclusive and stops at the first contested one. A negative
// lastFrame gives 0.
int32_t actBallPathContested(PlayerObject *player, int32_t lastFrame, uint32_t radiusSq)
{
    for (int32_t n = 0; n <= lastFrame; n++)
        if (actBallPointContested(player, n, radiusSq))
            return 1;
    return 0;
}

// ---------------------------------------------------------------------------
// Contact planning.

void actApplyContactPlan(PlayerObject *player)
{
    // Uses the plan left in matchState, so it belongs straight after a planner that returned 1;
    // another fit test in between would replace the plan.
    matchState.sideDefending[player->team & 1] = 0;
    player->ballTouchState = 0;
    player->motionSpeed = matchState.planSpeed;
    motApplyMotionSpeed(player);
    player->heading = matchState.planHeading;
}

// A keeper with the ball in his hands puts it down at his feet and takes it.
static void keeperDropsBall(PlayerObject *p)
{
    int32_t K = p->speed * 110 / 100 + 2048;
    int32_t floorK = 4864 - 12 * p->tiredness;
    // The release speed has a floor. With no tiredness, a keeper at 1000 works out at 3148 and is
    // raised to 4864, while one at 3000 gets 5348.
    if (K < floorK)
        K = floorK;
    uint16_t bdir = ballObject.direction;
    int32_t dir = d8(p->facing, bdir) > 24 ? p->facing : mtAngleTurnToward(bdir, p->facing, 3072);
    ballKickSpin(p, dir, K, static_cast<int32_t>(ballObject.predY[0] * 0.05f + 2.0f));
    matchState.ballOwnerId = p->id;
    ballObject.spin = -7 * actAbility(p, 2, 21, 40) - 1536;
    // The path is predicted after the kick and the spin are set, so that the prediction includes
    // both.
    ballPredictPath(24);
    ballObject.touchLock = 4;
    // While contactSkip is non-zero, actPlanContactMotion refuses new contacts.
    ballObject.contactSkip = 2;
    actClearReachPlan(p);
}

// The speed cap of the motion (step 14).
static int32_t capByMotion(const PlayerObject *p, uint16_t motion, int32_t cap, int32_t toPoint)
{
    // Only ever reduces the caller's cap: motion 236 turns 5000 into 4096 but leaves 3000 alone.
    auto lower = [&](int32_t v) { cap = v < cap ? v : cap; };
    // True when he runs the way he faces, or when the point lies within 32 of his facing. It picks
    // the lower of the two caps in the groups that use it.
    bool steady = (p->speed > 1024 && d8(p->facing, p->heading) <= 32) || d8(p->facing, toPoint) <= 32;
    if (mtCodeIn(motion, {212, 213, 230, 232, 247}))
        lower(p->topSpeed - 512);
    else if (mtCodeIn(motion, {217, 231, 233, 254, 262, 263, 264}))
        lower(6400 - 12 * p->tiredness);
    else if (mtCodeIn(motion, {234, 235, 241, 246, 266, 267, 269, 737, 766}))
        lower(steady ? 4096 : 5120);
    else if (mtCodeIn(motion, {236, 239, 240, 242}))
        lower(4096);
    else if (motion == 244 || motion == 245)
        lower(4608);
    else if (motion != 507 && (mtCodeIn(motion, {18, 469, 576, 900, 901}) || motRecKind(*motGetClip(motion)) == 6))
        lower(steady ? 2048 : 3072);
    return cap;
}

// The height window of step 16: P the contact height, Y the ball's.
static bool heightFits(const PlayerObject *p, uint16_t m, float P, float Y, int32_t vert)
{
    // Heights are negative upwards, so this refuses a ball more than 96 above the contact point
    // for every motion: with P at -100, a ball at -200 is out.
    if (Y < P - 96.0f)
        return false;
    float h232 = static_cast<float>(actScaleByHeight(p, -232));
    if (mtCodeIn(m, {15, 16, 17, 451, 497, 677, 678, 953}))
        return std::abs(tI(Y - P)) < 72;
    if (mtCodeIn(m, {225, 231, 232, 233, 240, 241, 737}))
        return Y >= h232;
    if (m == 230)
        return std::abs(tI(P - Y)) <= 40;
    if (m == 242)
        return P >= Y && std::abs(tI(P - Y)) <= 32;
    if (m == 244 || m == 245)
        return Y <= P + 32.0f;
    if (mtCodeIn(m, {256, 260, 261, 262, 264, 265, 503, 861}))
        return Y >= P - 64.0f && Y <= P + 48.0f && (vert <= 0 || Y >= P - 48.0f);
    if (m == 766)
        return Y >= P - 48.0f;
    if (m == 263)
        return Y >= h232 && Y <= P + 32.0f;
    if (m == 499)
        return Y < P + 48.0f;
    if (m == MOT_ID_FLICK_KICK)
        return Y > P - 16.0f;
    if (mtCodeInRange(m, 802, 807) && m != 805)
        return std::abs(tI(Y - P)) <= 64;
    if (m == 969 || m == 970)
        return Y >= P - 40.0f && Y <= P + 74.0f;
    // Motions without a rule of their own take balls no higher than 96, scaled to the player's
    // height.
    return Y >= static_cast<float>(actScaleByHeight(p, -96));
}

// Returns 1 with speed and heading in matchState, ready for actApplyContactPlan. A 0 is not always
// free of effects: it may have put the ball down from a keeper's hands or sent the player back to
// settling. The cheap situation tests come first, then height, speed and the fit test.
int32_t actPlanContactMotion(PlayerObject *player, uint16_t motion, int32_t mirror, int32_t startFrame, int32_t n,
                             uint16_t aim, int32_t speedCap, float rate)
{
    PlayerObject *p = player;
    BallObject &b = ballObject;
    matchState.planSpeed = p->speed;
    // The contact frame is twice the clip's keyFrame.
    int32_t C = 2 * motGetClip(motion)->keyFrame;
    if (matchState.ballHolderId == p->id && p->id != 0) {
        keeperDropsBall(p);
        return 0;
    }
    if (b.contactSkip != 0 || (b.contactKind == 5 && matchState.strikeDone == 0 && matchState.touchCount < 1))
        return 0;
    int32_t k = ballPredIndex(n);
    float nx = b.predX[k], nz = b.predZ[k];
    PlayerObject *keeper = &motPlayers[p->side ? 12 : 1];
    if (keeper->motion->live) {
        // Writes the bone's position into the shared contact point, which the next test reads and
        // the planning further down overwrites.
        mtPlayerBonePosition(keeper, 16);
        // Leaves the ball to his own keeper when it will pass below that bone and within 192 units
        // of him.
        if (keeper != p && b.predY[k] > matchState.contactPointY && dsqTo(keeper->posX, keeper->posZ, nx, nz) < 0x9000u)
            return 0;
    }
    int32_t other = p->side ? 0 : 1;
    mtTeamAi.nearestTwoToPoint(other, nx, nz, 1);
    const PlayerObject *first = actPlayerById(matchState.padFocusId[other][0]);
    if (first->ballDistSq < 82944u && p->ballDistSq > 0x40000u && d8(first->ballAngle, b.direction) >= 48)
        return 0;
    // The pointer is taken before actBallPointContested runs, because that call refills
    // sideChasers.
    PlayerObject *O = actPlayerById(matchState.sideChasers[other][0]);
    uint32_t B = dsqTo(p->posX, p->posZ, b.predX[0], b.predZ[0]);
    if (dsqTo(O->posX, O->posZ, b.predX[0], b.predZ[0]) < B && actBallPointContested(p, n, 0x9000))
        return 0;
    uint32_t toO = dsqTo(p->posX, p->posZ, O->posX, O->posZ);
    int32_t angO = mtAngleTo(p->posX, p->posZ, O->posX, O->posZ);
    // The opponent stands nearer than the ball and almost on the line to it, while the ball comes
    // towards p. The next test allows wider angles but demands a gap of 0x4000 in squared
    // distance.
    if (toO < B && d8(p->ballAngle, b.direction) >= 96 && d8(angO, p->ballAngle) <= 12)
        return 0;
    int32_t M = mtAngleTo(p->posX, p->posZ, nx, nz);
    if (d8(angO, p->ballAngle) <= 48 && d8(angO, M) <= 40 && static_cast<int64_t>(toO) + 0x4000 < B)
        return 0;
    bool D = matchState.strikeDone > 1;
    bool holding = matchState.ballHolderId == p->id;
    if (!D && holding && p->speed > 2048)
        return 0;
    bool last = matchState.lastTouchers[0] == p->id;
    if (last && matchState.ballOwnerId == p->id && p->speed > 4096 && !D && matchState.touchCount < 6)
        return 0;
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if ((phase == MT_PHASE_GOAL && p->actState != ACT_ST_SHOOT_LOOSE) || phase == MT_PHASE_THROW_IN)
        return 0;
    bool otherOwns = matchState.ballOwnerId != 0 && matchState.ballOwnerId != p->id;
    // Here the player loses his claim: besides refusing the motion, it puts him back into the
    // settle state.
    if ((!holding && matchState.keeperHoldsBall) ||
        (p->actState != ACT_ST_KEEPER_FIRST_TIME && ((!last && matchState.touchCount <= 2) || otherOwns))) {
        p->ballTouchState = 0;
        p->actState = ACT_ST_SETTLE;
        p->actSub = 0;
        return 0;
    }
    if (matchState.touchCount < 14)
        return 0;
    if ((motion == 969 || motion == 970) && actBallPathContested(p, n, 25600))
        return 0;
    int32_t cap = capByMotion(p, motion, speedCap, M);
    mtMotionContactPoint(p, motion, 0, aim, mirror);
    // The shift alters the stored contact point, so the coordinates are read only after it.
    actShiftContactSideways(p, motion, aim, mirror);
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    if (!heightFits(p, motion, matchState.contactPointY, b.predY[k], b.predVert[k]))
        return 0;
    int32_t F = d8(p->facing, b.direction), G = d8(p->ballAngle, b.direction);
    int32_t T = motDistanceToFrame(p, motion, static_cast<float>(startFrame), static_cast<float>(C), rate);
    int32_t H = mtAngleTo(cx, cz, nx, nz);
    int32_t W;
    // Both his facing and the ball's bearing are at least a right angle off its travel. This
    // branch measures the fit against nine tenths of his speed; the other uses the full speed and
    // also records contactHeading.
    if (F >= 64 && G >= 64) {
        W = neededSpeed(floatDist(cx, cz, nx, nz), T);
        if (W > cap)
            return 0;
        if (mtCodeIn(motion, {99, 100, 102, 115, 251, 360, 581, 674, 675, 676, 865, 899}) &&
            !(d8(p->heading, H) <= 15 && d8(p->facing, H) <= 31 && d8(aim, H) <= 47))
            return 0;
        // Mode 2 leaves the ceiling out of the fit test, since cap has already been applied to W.
        if (actContactMotionFits(p, motion, aim, p->speed * 9 / 10, mirror, startFrame, n, C, rate, 2) != 1)
            return 0;
    } else {
        uint32_t dsq = dsqTo(cx, cz, nx, nz);
        W = neededSpeed(static_cast<int32_t>(mtSqrt(static_cast<float>(dsq))), T);
        matchState.planSpeed = W;
        if (static_cast<uint32_t>(W) > static_cast<uint32_t>(cap))
            return 0;
        if (actContactMotionFits(p, motion, aim, p->speed, mirror, startFrame, n, C, rate, 2) != 1)
            return 0;
        b.contactHeading = static_cast<uint16_t>(H);
    }
    // The fit test wrote its own speed and heading from a contact point without the sideways
    // shift, so both are restored here from the shifted one.
    matchState.planHeading = static_cast<uint16_t>(H);
    matchState.planSpeed = W;
    return 1;
}

// A yes-or-no test for a man already running straight at the ball. It leaves planSpeed and
// planHeading alone but overwrites the shared contact point.
int32_t actRunningContactFits(PlayerObject *player, uint16_t motion, int32_t start, uint16_t aim, int32_t mirror,
                              int32_t n, float rate)
{
    PlayerObject *p = player;
    int32_t S = motion == 180 ? 3072 : motion == 865 ? 2560 : 2048;
    int32_t k = ballPredIndex(n);
    float nx = ballObject.predX[k], nz = ballObject.predZ[k];
    if (motion == 263 && d8(aim, ballObject.direction) >= 96 && p->actState != ACT_ST_SHOOT &&
        ballObject.predY[k] < static_cast<float>(actScaleByHeight(p, -96)) && ballObject.speed > 2048)
        return 0;
    int32_t A = motion == 212 || motion == 247 ? 96 : 48;
    mtMotionContactPoint(p, motion, 0, aim, mirror);
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    int32_t H = mtAngleTo(cx, cz, nx, nz);
    if (d8(p->facing, p->heading) > 48 || p->speed < S || d8(p->facing, aim) > A || d8(p->facing, H) > 40 ||
        d8(p->heading, H) > 40)
        return 0;
    int32_t dist = motDistanceToFrame(p, motion, static_cast<float>(start),
                                      static_cast<float>(2 * motGetClip(motion)->keyFrame), rate);
    // The needed speed must also reach S, which turns down a ball too close for the motion's
    // travel: with S at 2048, a gap that needs only 1500 is refused.
    return neededSpeed(floatDist(cx, cz, nx, nz), dist) >= S ? 1 : 0;
}
