// The shot motion choice of the shot state: once the ball is within reach,
// how the player shoots.  By the turn N between the shot aim and the ball
// line it tries the turn-and-kick and reversing kicks (shooting backward),
// the turning shots, the shots along the ball line (a quick, a placed, a
// lofted or a first-time shot), and for the shot styles 1 and 2 the kicks
// on the run.  It starts the motion and sets the sub-state of the shot state
// that plays it, or answers 0 to try again next frame.
#include "prg/match/strike/act_strike_inl.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/act_states.h"

using namespace sk;

namespace {

// Working values of one choice. chooseMotion fills them step by step and passes the struct by
// reference, so each must be set before the first step that reads it: the backward kicks of step 3
// run before Q, Y, far and YorFlag are set. J is a squared distance, compared with squares such as
// sq(5120).
struct Shot {
    PlayerObject *p;
    int64_t J;
    // D0 and D10 are the angles to the ball now and a little later, K the shot aim, e the ball
    // line and N the turn between e and K. O is the run speed cap for the plans, Q the side of the
    // shot (0 or 1, used as the mirror), F is 1 when the foot may be chosen freely, and Tt is 12
    // per point of tiredness, taken off speed limits.
    int32_t D0, D10, K, e, N, O, Q, F, Tt, foot;
    float M;
    bool Y, far, YorFlag;
};

int32_t footOf(const PlayerObject *p) { return static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1u); }
int32_t weakFootOf(const PlayerObject *p) { return static_cast<int32_t>((actAbilityWord(p, 7) >> 26) & 7u); }
int32_t curveSkill(const PlayerObject *p) { return actAbility(p, 4, 21, 30); }
int32_t aimSkill(const PlayerObject *p) { return actAbility(p, 4, 7, 30); }
int32_t longSkill(const PlayerObject *p) { return actAbility(p, 4, 14, 30); }
int32_t strikeSkill(const PlayerObject *p) { return actAbility(p, 5, 14, 40); }
bool human(const PlayerObject *p) { return p->cpuCapable == 0; }
int32_t kickLevel(PlayerObject *p) { return human(p) ? p->act.power : actCpuKickLevel(p); }
// Turns current toward target by at most step, wrapped to 16 bits. The target comes first: tw(s.K,
// s.e, 4096) starts on the ball line and moves up to 22.5 degrees toward the aim.
int32_t tw(int32_t target, int32_t current, int32_t step) { return mtAngleTurnToward(target, current, step) & 0xffff; }
int32_t sq(int32_t v) { return v * v; }
bool plan(Shot &s, int32_t m, int32_t mirror, int32_t start, int32_t n, int32_t aim, int32_t cap)
{
    return actPlanContactMotion(s.p, static_cast<uint16_t>(m), mirror, start, n, static_cast<uint16_t>(aim), cap,
                                s.M) == 1;
}
bool runFits(Shot &s, int32_t m, int32_t start, int32_t aim, int32_t mirror, int32_t n)
{
    return actRunningContactFits(s.p, static_cast<uint16_t>(m), start, static_cast<uint16_t>(aim), mirror, n, s.M) != 0;
}
// The turn offset of a motion: e + s' x (N x turn rate / 0x4000), s' = -1 for Q = 1.
int32_t turnOffset(const Shot &s, int32_t rate) { return (s.e + (s.Q ? -1 : 1) * (s.N * rate / 0x4000)) & 0xffff; }
// Answers 1 so that a step can select the playing sub-state and report the started shot in one
// return.
int32_t sub(PlayerObject *p, int32_t v)
{
    p->actSub = static_cast<uint16_t>(v);
    return 1;
}
// Starts a planned shot motion: the facing fix, the motion at its start
// frame with its mirror, the contact rate, the aim and a cross-fade.
void startShot(Shot &s, int32_t m, int32_t start, int32_t n, int32_t mirror, int32_t aim, int32_t blend,
               bool turnByDiff)
{
    PlayerObject *p = s.p;
    actFixMotion281Facing(p);
    startTimed(p, m, start, n, mirror);
    actAimContactAtBall(p, static_cast<uint16_t>(aim), 0, n, 0);
    motBlendSelf(p->motion.get(), blend);
    p->targetFacing = static_cast<uint16_t>(aim);
    // With turnByDiff the angle to the aim is spread over the n frames to contact, and an n of 0
    // divides by 1 instead. Only lineShots asks for this.
    if (turnByDiff)
        p->turnStep = static_cast<uint16_t>(d16(p->facing, aim) / (n > 0 ? n : 1));
    else
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, aim, n));
}
// Tiredness lowers the limit: with 6912 and tiredness 20 the threshold is 6912 - 240 = 6672, so a
// tired player gets the higher base of 288 at a lower start speed.
int32_t paceBase(const Shot &s, int32_t limit) { return s.p->act.shotStartSpeed < limit - s.Tt ? 272 : 288; }

// Step 5: the turning shots (N of 8704 or more).
int32_t turningShots(Shot &s)
{
    PlayerObject *p = s.p;
    int32_t h = actHeightCm(p);
    // y is negative upward, so a ball above this limit has the smaller value. It scales from 96 at
    // 183 cm: a player of 170 cm gets -16320 / 183 = -89 by integer division.
    float hi = static_cast<float>(-96 * h / 183);
    // The contact lies on motion frame 16. Starting at frame 10 leaves 6 motion frames, then 8,
    // then 10, so the soonest contact is tried first and the later ones allow more time.
    for (int32_t start = 10; start >= 6; start -= 2) {
        int32_t n = actMotionFrames(static_cast<float>(16 - start), s.M);
        int32_t m, aim, mirror = s.Q, pace;
        bool high = predY(n) < hi;
        if (high) {
            if (s.N < 0x3800) {
                if (s.YorFlag) {
                    m = 233;
                    aim = (s.Q ? s.e - 4186 : s.e + 4186) & 0xffff;
                    pace = 220 + mtRandom(8);
                } else {
                    m = 262;
                    aim = turnOffset(s, actTurnToContact(262, 90));
                    pace = 248 + mtRandom(16);
                }
                // When 969 is the closer one in height, the aim has to be worked out again,
                // because each motion turns the body by its own amount. The pace drawn above
                // stays.
                if (actCloserHeightMotion(p, predY(n), m, 969) == 969) {
                    m = 969;
                    aim = turnOffset(s, actMotionTurnRate(969, 16, 90));
                }
            } else if (s.YorFlag) {
                m = 231;
                aim = (s.Q ? s.e - 7462 : s.e + 7462) & 0xffff;
                pace = 244 + mtRandom(16);
            } else {
                m = 264;
                aim = (s.Q ? s.e - 6188 : s.e + 6188) & 0xffff;
                pace = 256 + mtRandom(16);
            }
            if (!runFits(s, m, start, aim, s.Q, n)) {
                m = actCloserHeightMotion(p, predY(n), 245, 969);
                aim = turnOffset(s, actMotionTurnRate(static_cast<uint16_t>(m), 16, 90));
                pace = 168 + mtRandom(8);
            }
        } else if (s.Q != s.foot && s.J < static_cast<int64_t>(sq(5120)) && strikeSkill(p) >= 85 && weakFootOf(p) < 3) {
            // Q is not his own foot here, so 1 - Q mirrors the motion to the foot he prefers, and
            // the aim turns by the full N. The pace of 0 does not last: the 838 case below sets
            // its own.
            m = 838;
            mirror = 1 - s.Q;
            aim = (s.Q ? s.e - s.N : s.e + s.N) & 0xffff;
            pace = 0;
        } else {
            m = p->act.shotFlag ? 217 : 258;
            // A ball that swings by more than 31 while it lies on the side of e away from Q is
            // passed over. None of these values depends on start, so a later pass gets further
            // only if the ball counts as high by then.
            if (d8(s.D0, s.D10) > 31 && side(s.e, s.D0) != s.Q)
                continue;
            aim = turnOffset(s, actMotionTurnRate(static_cast<uint16_t>(m), 16, m == 217 ? 90 : 135));
            if (runFits(s, m, start, aim, s.Q, n)) {
                pace = 232 + mtRandom(16);
            } else {
                m = 269;
                aim = turnOffset(s, actTurnRateFor(20, 16, 90));
                pace = 216 + mtRandom(16);
            }
        }
        // After a failed plan 231 and 264 turn to the high contact, and 269 goes back to the
        // motion that runFits had refused, now judged by the plan itself. The others wait for the
        // next start.
        if (!plan(s, m, mirror, start, n, aim, s.O)) {
            if (m == 231 || m == 264) {
                if (actTryHighContactB(p, s.K, s.e, mirror, s.O, s.J, s.YorFlag))
                    return sub(p, 24);
                continue;
            }
            if (m != 269)
                continue;
            // The pace drawn for 269 does not survive this switch: 258 draws its own below, and
            // 217 is chosen with shotFlag set, which gives 224.
            m = p->act.shotFlag ? 217 : 258;
            if (d8(s.D0, s.D10) > 31 && side(s.e, s.D0) != s.Q)
                continue;
            aim = turnOffset(s, actMotionTurnRate(static_cast<uint16_t>(m), 16, m == 217 ? 90 : 135));
            if (!plan(s, m, mirror, start, n, aim, s.O))
                continue;
        }
        startShot(s, m, start, n, mirror, aim, 6, false);
        p->act.shotPace = p->act.shotFlag ? 224 : pace;
        if (m == 231 || m == 264) {
            p->motion->time += 2.0f;
            return sub(p, 24);
        }
        if (m == 258) {
            p->act.shotPace = 240 + mtRandom(16);
            return sub(p, 17);
        }
        if (m == 838) {
            p->act.shotPace = 216 + mtRandom(16);
            return sub(p, 17);
        }
        return sub(p, 20);
    }
    return 0;
}

// Step 6c: the shots along the ball line of a short range, a ball far off
// the line, a curled aim or a busy keeper.
int32_t lineShots(Shot &s)
{
    PlayerObject *p = s.p;
    int32_t h = actHeightCm(p);
    if (actShotQuick(p, side(s.D0, s.K), tw(p->facing, s.e, 6144), s.O))
        return 1;
    float hi = static_cast<float>(-96 * h / 183), hi64 = static_cast<float>(-64 * h / 183);
    // A local copy, because 235, 237 and 238 lower it. It lives outside the loop, so once lowered
    // (to 5376 - 240 = 5136 at tiredness 20) it stays so for the fallbacks and the later starts.
    int32_t O = s.O;
    // Contact is on motion frame 10 and the starts run upward, so the first pass has the longest
    // run-in and the last only 6 motion frames. The low, placed, block and volley fallbacks belong
    // to start 0 and therefore come before the shorter run-ins.
    for (int32_t start = 0; start <= 4; ++start) {
        int32_t n = actMotionFrames(static_cast<float>(10 - start), s.M);
        int32_t m, mirror = s.Q, aim = s.e;
        bool freeOther = s.F == 1 && s.Q != s.foot;
        if (predY(n) < hi) {
            if (runFits(s, 230, start, s.e, s.Q, n))
                m = s.N < 4608 ? 230 : 232;
            else if (d8(p->facing, s.K) < 17)
                m = s.F == 0 ? 225 : 241;
            else if (freeOther && s.N < 4608)
                m = 225, mirror = s.foot;
            else
                m = 232;
        } else if (s.N > 4608) {
            // The shot side's own foot (216, 227, 235) unless the foot is free
            // while the ball lies off it on a turn up to 6143: then the strong
            // foot plays (223, 237).
            bool footOk = s.F == 0 || s.Q == s.foot || s.N > 6143;
            // 216 is the probe for the whole branch, also when 227 or 223 is then played.
            if (runFits(s, 216, start, s.e, s.Q, n)) {
                if (footOk) {
                    if (p->act.shotFlag)
                        m = 216;
                    else
                        m = 227, aim = tw(s.K, s.e, 1456);
                } else {
                    m = 223, aim = tw(s.K, s.e, 6912), mirror = s.foot;
                }
            } else {
                O = std::min(O, 5376 - s.Tt);
                if (footOk)
                    m = 235;
                else
                    m = 237, mirror = s.foot;
            }
        } else if (runFits(s, 229, start, s.e, s.Q, n)) {
            if (freeOther)
                m = 223, aim = tw(s.K, p->facing, 3072), mirror = s.foot;
            else if (s.N < 2049 || s.Q == side(p->facing, s.K))
                m = p->act.shotFlag ? 215 : 226;
            else
                m = 223, aim = tw(s.K, p->facing, 3072);
        } else {
            O = std::min(O, 5376 - s.Tt);
            if (freeOther)
                m = 237, mirror = s.foot;
            else
                m = 238;
        }
        if (!plan(s, m, mirror, start, n, aim, O)) {
            if (start == 0 && actTryLowContact(p, s.e, s.K, mirror, O, s.J))
                return sub(p, 22);
            bool took229 = m == 226 && plan(s, 229, mirror, start, n, aim, O);
            if (took229) {
                m = 229;
            } else {
                if (start != 0)
                    continue;
                // After 226 the ball's height alone lets the
                // placed shot be tried; the other motions also need the range.
                bool highAt16 = predY(actFramesForSpeed(16)) < hi64;
                bool placedMayTry = m == 226 ? highAt16 : s.J > static_cast<int64_t>(sq(2560)) && highAt16;
                if (placedMayTry && actShotPlaced(p, mirror, s.K, s.e, s.N, O, s.F))
                    return 1;
                if (actTryBlockContact(p, mirror, s.e, s.K, O) || (m != 226 && actTryVolley(p, mirror, s.e, s.K, 0)))
                    return sub(p, 36);
                continue;
            }
        }
        startShot(s, m, start, n, mirror, aim, 4, true);
        if (m == 215 || m == 216 || m == 223 || m == 226 || m == 227 || m == 229)
            return sub(p, 19);
        if (m == 230 || m == 232)
            return sub(p, 25);
        return sub(p, 18);
    }
    return 0;
}

// Step 6d's first-time loop.
int32_t firstTimeLoop(Shot &s)
{
    PlayerObject *p = s.p;
    // A local copy: once a pass clears it, it stays cleared for the remaining starts and for the
    // placed shot at the end.
    int32_t F = s.F;
    // Contact is on motion frame 16. The ball angle, the side and the skill rolls are taken anew
    // on each pass, so one start may pick another motion than the start before.
    for (int32_t start = 4; start >= 0; --start) {
        int32_t n = actMotionFrames(static_cast<float>(16 - start), s.M);
        // Set together with motion 249 and cleared on each pass, so that a 249 whose plan failed
        // leaves no mark on the next choice. actKickFlightTuning reads it for the curve of the
        // ball.
        p->act.lowContactFoot = 0;
        int32_t A = angleToPred(p, n);
        int32_t q = side(A, s.K);
        bool same = q == side(A, s.D0);
        if (same && d8(A, s.D0) > 23)
            F = 0;
        int32_t m, aim, mirror;
        if (F == 1 && q != s.foot && s.N <= 6656) {
            mirror = s.foot;
            // The chance in percent is curveSkill - 50: a skill of 80 gives 30, a skill of 50
            // gives 0.
            if (s.N <= 2560 && mtRandomPercent(static_cast<int16_t>(curveSkill(p) - 50))) {
                m = 249, aim = tw(s.K, A, 3072);
                p->act.lowContactFoot = 1;
            } else {
                m = 255, aim = tw(s.K, p->facing, 4004);
            }
        } else if ((!same && s.Q == q) || F == 1) {
            m = (p->act.shotStyle != 0 || kickLevel(p) > 6) ? 257 : 252;
            aim = A, mirror = q;
        } else if (s.N > 2560) {
            m = 255, aim = tw(s.K, p->facing, 4004), mirror = s.Q;
        } else if (mtRandomPercent(static_cast<int16_t>(curveSkill(p) - 50))) {
            m = 249, aim = tw(s.K, A, 3072), mirror = s.Q;
            p->act.lowContactFoot = 1;
        } else {
            m = 255, aim = tw(s.K, p->facing, 4004), mirror = s.Q;
        }
        if (!plan(s, m, mirror, start, n, aim, s.O)) {
            if (start != 0)
                continue;
            if (actShotQuick(p, side(s.D0, s.K), tw(p->facing, A, 6144), s.O))
                return 1;
            if (actShotPlaced(p, mirror, s.K, A, s.N, s.O, F))
                return 1;
            if (actTryBlockContact(p, q, A, s.K, s.O) || actTryVolley(p, mirror, A, s.K, 0))
                return sub(p, 36);
            if (actTryLowContact(p, A, s.K, mirror, s.O, s.J))
                return sub(p, 22);
            return 0;
        }
        startShot(s, m, start, n, mirror, aim, 4, false);
        p->act.shotPace = paceBase(s, 6912) + mtRandom(8);
        if (m == 257)
            return sub(p, 35);
        if (m == 249)
            return sub(p, 17);
        if (m == 252)
            return sub(p, 34);
        p->act.shotPace -= 4;
        return sub(p, 37);
    }
    return 0;
}

// Step 6d: a first-time shot at the ball line.
int32_t firstTimeShot(Shot &s)
{
    PlayerObject *p = s.p;
    float M = s.M;
    int32_t T16 = angleToPred(p, actMotionFrames(16.0f, M));
    bool runLine = d8(p->facing, p->heading) < 32 && p->speed >= 4352 - s.Tt;
    // The long run-up with motion 250: the side of his own foot, range 5120 or more, at speed, and
    // the ball close to his facing. This branch returns in each case, so the motions below are not
    // tried after it.
    if (p->actState != ACT_ST_SHOOT_LOOSE && s.Q == s.foot && s.far && runLine && s.N <= 4096 &&
        d8(T16, p->facing) <= 16) {
        // Three kinds of answer: 1 means the contact was started, 255 ends the choice for this
        // frame, and anything else goes on to the next motion.
        int32_t r = actTryContact246(p, tw(s.K, T16, 3072), s.Q, s.O);
        if (r == 1) {
            p->act.shotPace = 240 + mtRandom(8);
            return sub(p, 17);
        }
        if (r == 255)
            return 0;
        int32_t Q = s.F == 1 ? s.foot : s.Q;
        int32_t a = tw(s.K, T16, 2048);
        int32_t n = actMotionFrames(24.0f, M);
        if (!plan(s, 250, Q, 0, n, a, s.O + 1024))
            return actShotPlaced(p, Q, s.K, T16, s.N, s.O, s.F);
        p->act.shotPace = (p->act.shotStartSpeed < 5888 - s.Tt ? 272 : 288) + mtRandom(16 - (99 - longSkill(p)) / 10);
        // 679 is played on the timing and aim planned for 250, so the two are exchanged only after
        // the plan. A human with power 7 gets 679, with power 8 gets 250.
        int32_t m = kickLevel(p) <= 7 && (!human(p) || p->act.power < 8) ? 679 : 250;
        startShot(s, m, 0, n, Q, a, 8, false);
        return sub(p, 16);
    }
    if ((s.J >= static_cast<int64_t>(sq(6144)) && runLine) || s.N > 4096 || d8(T16, p->facing) > 16)
        return firstTimeLoop(s);
    int32_t a = tw(s.K, T16, 3072);
    int32_t r = actTryContact246(p, a, s.Q, s.O);
    if (r == 1) {
        p->act.shotPace = 240 + mtRandom(8);
        return sub(p, 17);
    }
    if (r == 255)
        return 0;
    int32_t m, mirror = s.Q;
    if (s.F == 1 && s.Q != s.foot)
        m = 255, mirror = s.foot;
    else
        m = p->act.shotStyle == 0 && kickLevel(p) < 7 ? 251 : 249;
    for (int32_t start = 4; start >= 0; start -= 2) {
        int32_t n = actMotionFrames(static_cast<float>(16 - start), M);
        // An opponent within 512 swaps the motion for 259, which has the lowest pace of this loop.
        // The swap stays for the later starts, and 251 is exempt from it.
        if ((m == 249 || m == 255 || m == 257) && actDistSqToOpponentChaser(p) < 512u * 512u)
            m = 259;
        if (!plan(s, m, mirror, start, n, a, s.O)) {
            if (start != 0)
                continue;
            // Fallbacks for the last start. When all of them fail, the break leads to
            // firstTimeLoop, which chooses again with the ball angle of each start.
            if (actTryLowContact(p, T16, s.K, s.Q, s.O, s.J))
                return sub(p, 22);
            if (actShotPlaced(p, s.Q, s.K, T16, s.N, s.O, s.F))
                return 1;
            if (actTryBlockContact(p, s.Q, T16, s.K, s.O) || actTryVolley(p, s.Q, T16, s.K, 0))
                return sub(p, 36);
            break;
        }
        startShot(s, m, start, n, m == 255 ? s.foot : mirror, a, 4, false);
        p->act.shotPace = paceBase(s, 6912) + mtRandom(8);
        switch (m) {
        case 251: return sub(p, 34);
        case 255: p->act.shotPace = 248 + mtRandom(8); return sub(p, 37);
        case 259: p->act.shotPace = 224 + mtRandom(8); return sub(p, 17);
        default: return sub(p, 17);
        }
    }
    return firstTimeLoop(s);
}

// Steps 7 and 8: the shot styles 1 and 2 play the kicks on the run.
int32_t styledShot(Shot &s)
{
    PlayerObject *p = s.p;
    if (s.N < 5120) {
        int32_t K2 = tw(s.K, s.e, 4096);
        if (actTryBlockContact(p, s.Q, K2, s.K, s.O))
            return sub(p, 36);
        // Outside ACT_ST_SHOOT_LOOSE a human's J comes from the power: power 7 gives 816 * 7 =
        // 5712 and passes the 5120 limit, power 6 gives 4896 and does not. The turning run kick
        // has no fallback here.
        if (s.J >= static_cast<int64_t>(sq(5120)) || (human(p) && p->act.power > 7))
            return actStartRunContactTurn(p, s.e, s.K, s.Q, s.O) ? sub(p, 30) : 0;
        if (actStartRunContact(p, s.e, s.Q, s.O))
            return sub(p, 29);
        if (actTryLowContact(p, s.e, s.K, s.Q, s.O, s.J))
            return sub(p, 22);
        return 0;
    }
    matchState.planHeading = static_cast<uint16_t>(s.K);
    // J is 64-bit and is capped at 0x7fffffff before the cast, so that a huge range cannot turn
    // negative. Answer 1 is played by sub-state 29, answer 2 by 22.
    int32_t r =
        actStartRunContactAngled(p, s.e, s.K, s.N, s.Q, s.O, static_cast<int32_t>(std::min<int64_t>(s.J, 0x7fffffff)));
    if (r == 1)
        return sub(p, 29);
    if (r == 2)
        return sub(p, 22);
    return 0;
}

// The choice itself, past the trick.
int32_t chooseMotion(PlayerObject *p)
{
    // The range, the ball line and the turn come first, then the steps from the widest turn to the
    // smallest. Steps 3 and 5 return in each case, so step 6 can count on N below 8704 (47.8
    // degrees). shotBallTurn, shotTurn and passAim are written even when the answer is 0.
    Shot s{};
    s.p = p;
    s.Tt = 12 * p->tiredness;
    s.foot = footOf(p);
    uint8_t style = p->act.shotStyle;
    // 1. The range.
    s.J = actDistSqToAttackedGoal(p);
    int64_t kd = actDistSqToOpposingKeeper(p);
    // A keeper nearer than the goal sets the range, but a player with aimSkill below 70 takes this
    // into account only once the keeper is within 2048.
    if (kd < s.J && (aimSkill(p) >= 70 || kd < static_cast<int64_t>(sq(2048))))
        s.J = kd;
    if (human(p) && (style == 1 || style == 2))
        s.J = static_cast<int64_t>(816 * p->act.power) * (816 * p->act.power);
    // Comes last to override the distances above: 10240 squared makes the shot count as far and
    // keeps Y false.
    if (p->actState == ACT_ST_SHOOT_LOOSE)
        s.J = 104857600;
    // 2. The ball line and the turn.
    s.D0 = angleToPred(p, 0);
    s.D10 = angleToPred(p, actFramesForSpeed(10));
    s.K = actShotAim(p);
    int32_t fD10 = d8(p->facing, s.D10), KD10 = d8(s.D10, s.K);
    // The facing serves as the ball line when the ball will lie 80 or more off it, or when the aim
    // is nearer to the facing than to D10 and D10 is more than 31 off one of them. Otherwise it is
    // D10, or the middle between D10 and D0 for a ball that swings by 96 or more.
    if (fD10 >= 80 || (d8(p->facing, s.K) < KD10 && (KD10 > 31 || fD10 > 31)))
        s.e = p->facing;
    else if (d8(s.D0, s.D10) >= 96)
        s.e = tw(s.D0, s.D10, d16(s.D0, s.D10) / 2);
    else
        s.e = s.D10;
    p->act.shotBallTurn = static_cast<uint8_t>(d8(s.e, s.D0));
    s.N = d16(s.K, s.e);
    p->act.shotTurn = s.N;
    s.O = actContactRunSpeed(p);
    p->act.passAim = static_cast<uint16_t>(s.D0);
    // Must precede YorFlag and the motion choices, which read shotFlag.
    if (style == 1 || style == 2)
        p->act.shotFlag = 1;
    s.M = actContactRate(p);
    // 3. Shooting backward.
    if (s.N >= 0x7000) {
        // From 0x7000 (157.5 degrees) on. Q is not set yet, so the high contact below gets mirror
        // 0.
        if (actTryContact268(p, s.e, s.K, s.O))
            return sub(p, 27);
        if (actTryHighContactA(p, s.K, s.e, 0, s.O, s.J, p->act.shotFlag))
            return sub(p, 24);
        return 0;
    }
    // 4. Wide turns.
    s.Q = side(s.e, s.K);
    s.Y = s.J < static_cast<int64_t>(sq(3072));
    s.far = s.J >= static_cast<int64_t>(sq(5120));
    s.YorFlag = s.Y || p->act.shotFlag != 0;
    if (s.N >= 0x4400) {
        // D0 points from the player to the ball, so a ball direction 96 or more off it means the
        // ball comes toward him. The mirror then follows the ball's present angle instead of the
        // ball line.
        int32_t mir = d8(s.D0, ballObject.direction) < 96 ? s.Q : side(s.D0, s.K);
        if (actTryHighContactB(p, s.K, s.e, mir, s.O, s.J, s.YorFlag))
            return sub(p, 24);
        // The answer 0 puts the shot off to the next frame. With curveSkill 80 the first roll
        // passes at 60 percent and, below 0x5C00 (129 degrees), a second one at 40, so about 24
        // percent of the tries wait.
        if (mtRandomPercent(static_cast<int16_t>(curveSkill(p) - 20)) &&
            (s.N >= 0x5C00 || mtRandomPercent(static_cast<int16_t>(curveSkill(p) - 40))))
            return 0;
        if (below(p, 18, 64) && actDistSqToOpponentChaser(p) >= 512u * 512u && owns(p))
            return 0;
    }
    // 5. Turning shots.
    if (s.N >= 8704) {
        if (actTryBlockContact(p, s.Q, s.e, s.K, s.O))
            return sub(p, 36);
        if (style == 1 || style == 2)
            return styledShot(s);
        if (s.N <= 0x3400 && actTryLowContact(p, s.e, s.K, s.Q, s.O, s.J))
            return sub(p, 22);
        return turningShots(s);
    }
    // 6a. Side and foot freedom.
    int32_t g = std::max(d8(p->facing, s.D0), static_cast<int32_t>(p->act.shotBallTurn));
    bool someoneOwns = matchState.ballOwnerId != 0 && matchState.ballOwnerId <= 22;
    // The foot is free when the ball is roughly in front and also owned, nearly straight ahead, or
    // the player runs well off his facing. A small turn then takes his own foot, a ball rolling
    // near the aim takes the side of the aim from his facing, and otherwise Q stays as step 4 set
    // it.
    if (g <= 71 && (someoneOwns || g < 40 || d8(p->facing, p->heading) > 56)) {
        s.F = 1;
        if (s.N <= 2560)
            s.Q = s.foot;
        else if (d8(s.K, ballObject.direction) < 48)
            s.Q = side(p->facing, s.K);
    } else {
        // Without a free foot the ball's side decides, so Q may differ from the side of the aim.
        s.F = 0;
        s.Q = side(s.D0, p->facing);
    }
    if (style == 1 || style == 2)
        return styledShot(s);
    if (s.Y || p->act.shotBallTurn > 79 || p->act.shotFlag || actOpposingKeeperBusy(p))
        return lineShots(s);
    return firstTimeShot(s);
}

}  // namespace

int32_t actShotChooseMotion(PlayerObject *p)
{
    if (p->act.shotStyle == 3) {
        p->act.kickKind = 1;
        p->act.trickFrames = 0;
        int32_t O = mtPlayerFacingOctant(p);
        if (d8(p->facing, O) >= 14)
            p->act.trickSide = static_cast<uint8_t>(side(p->facing, O));
        else
            p->act.trickSide = static_cast<uint8_t>(footOf(p));
        p->actState = ACT_ST_TRICK;
        p->actSub = 0;
        return 1;
    }
    // The shot sub-states turn the body by the per-frame turn of the start;
    // a start that sets none (the straight run kick of sub-state 29) leaves
    // no turn behind from an earlier motion.  When nothing starts, the run-up
    // keeps the turn of the approach it goes on with.
    uint16_t kept = p->turnStep;
    p->turnStep = 0;
    if (chooseMotion(p))
        return 1;
    p->turnStep = kept;
    return 0;
}

// Placed shot, the fallback of the line and first-time shots. It starts its motion and sets
// sub-state 33 itself, so a caller adds none. It measures the goal distance afresh and ignores the
// J of the caller, which may stand for the keeper or the power.
int32_t actShotPlaced(PlayerObject *p, int32_t mirror, int32_t aim, int32_t ballLine, int32_t turn, int32_t runSpeed,
                      int32_t useFoot)
{
    int64_t T = actDistSqToAttackedGoal(p);
    float M = actContactRate(p);
    // Motion frames 0 to 16 reach up to the latest contact below; a single contested ball point
    // among them refuses the shot.
    for (int32_t f = 0; f <= 16; ++f)
        if (actBallPointContested(p, actMotionFrames(static_cast<float>(f), M), 224u * 224u))
            return 0;
    int32_t k = side(ballLine, aim);
    turn = std::max(turn, d16(ballLine, aim));
    int32_t foot = footOf(p);
    for (int32_t i = 0; i < 3; ++i) {
        // start + time is 16, the contact frame, on each pass: 4 + 12, 2 + 14, 0 + 16.
        int32_t time = 12 + 2 * i, start = 4 - 2 * i;
        int32_t n = actMotionFrames(static_cast<float>(time), M);
        int32_t m, mir, aimM = ballLine;
        int32_t k2 = side(p->facing, aim);
        if (useFoot && foot != k && turn >= 0x800 && turn <= 0x1800) {
            m = 256, mir = foot;
        } else if (turn <= 0x1000 || (turn <= 0x1800 && mirror == k)) {
            m = 260, mir = mirror;
        } else if (!useFoot && mirror != k2) {
            m = 256, mir = mirror;
        } else {
            m = 261, mir = k2;
            aimM = tw(aim, ballLine, actMotionTurnRate(261, 16, 45));
        }
        // Within 4608 the plan is tried at once. From farther out, either the ball is not his and
        // moves more than 16 off his facing, or it must be at least as high at contact as the
        // motion's contact point, which with y negative upward means predY is the smaller.
        bool tried = T <= static_cast<int64_t>(4608) * 4608;
        if (!tried) {
            if (matchState.ballOwnerId != p->id && d8(ballObject.direction, p->facing) > 16)
                tried = true;
            else
                tried = predY(n) <= contactY(p, m);
        }
        if (!tried)
            continue;
        bool ok = actPlanContactMotion(p, static_cast<uint16_t>(m), mir, start, n, static_cast<uint16_t>(aimM),
                                       runSpeed, M) == 1;
        if (!ok && turn <= 0x1000) {
            m = 265;
            aimM = tw(aim, p->facing, 0x800);
            mir = side(p->ballAngle, p->facing);
            ok = actPlanContactMotion(p, 265, mir, start, n, static_cast<uint16_t>(aimM), runSpeed, M) == 1;
        }
        if (!ok)
            continue;
        actFixMotion281Facing(p);
        startTimed(p, m, start, n, mir);
        int32_t draw = mtRandom(16 - (99 - longSkill(p)) / 10);
        p->act.shotPace = (p->act.shotStartSpeed >= p->topSpeed - 512 ? 280 : 272) + draw;
        p->act.contactFrameEnd = static_cast<uint8_t>(n);
        actAimContactAtBall(p, static_cast<uint16_t>(aimM), 0, n, 0);
        motBlendSelf(p->motion.get(), 8);
        p->targetFacing = static_cast<uint16_t>(aimM);
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, aimM, n));
        p->actSub = 33;
        return 1;
    }
    return 0;
}

// Quick shot with the single motion 213, whose contact is on frame 10 (4 + 6, 2 + 8, 0 + 10). The
// ball must lie almost straight ahead both now and at contact.
int32_t actShotQuick(PlayerObject *p, int32_t mirror, int32_t aim, int32_t runSpeed)
{
    float M = actContactRate(p);
    int32_t now = mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ) & 0xffff;
    for (int32_t i = 0; i < 3; ++i) {
        int32_t time = 6 + 2 * i, start = 4 - 2 * i;
        int32_t n = actMotionFrames(static_cast<float>(time), M);
        bool offLine = d8(angleToPred(p, n), p->facing) > 6 || d8(now, p->facing) > 16;
        if (!offLine ||
            actPlanContactMotion(p, 213, mirror, start, n, static_cast<uint16_t>(aim), runSpeed, M) != 1)
            continue;
        startTimed(p, 213, start, n, mirror);
        p->act.shotPace = 240 + mtRandom(8);
        // Heading and speed come from the plan fields of matchState, so they are read before
        // anything plans again. motApplyMotionSpeed has to follow the new motionSpeed.
        p->heading = matchState.planHeading;
        p->motionSpeed = matchState.planSpeed;
        motApplyMotionSpeed(p);
        motBlendSelf(p->motion.get(), 6);
        p->ballTouchState = 0;
        p->targetFacing = static_cast<uint16_t>(aim);
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, aim, n));
        p->actSub = 18;
        return 1;
    }
    return 0;
}
