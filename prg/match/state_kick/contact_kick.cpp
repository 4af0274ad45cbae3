// The kick-contact chooser: whether and how a player meets an incoming ball
// first time with one of the kick contact motions 122-153 (first-time
// passes, clearances, turns with the ball, touches that hold off an
// opponent).  It picks the motion, body direction and foot, tries three
// contact timings, plans the run and any jump, and starts the motion in state
// 36 or 37.  Beside it: the run-and-jump plan, the jump limit and the aerial
// contest that the other contact planners share, and the choice of the
// team-mate a first-time pass goes to.
#include "prg/match/state_kick/st_first.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match_queries.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace ftp;

// Picks a contact motion in steps, each reading what the one before it wrote. actTryKickContact
// settles body direction and aim, asks actBaseContactMotion for a motion, then tries contact
// frames 16, 14 and 12 through kickTiming until one starts. The KickPlan is handed on by
// reference, while targetFacing, the stored aim, matchState.planSpeed, matchState.kickLift and
// matchState.planMirror are shared through the player and match state, so the calls can't be
// reordered freely. Random draws are scattered through these steps, so moving one shifts the draws
// that follow it.
ActFirstPlan actFirstPlan;

namespace {

int32_t rnd(int32_t n) { return mtRandom(n); }
bool pct(int32_t v) { return mtRandomPercent(static_cast<int16_t>(v)) != 0; }

// His side's player nearest to the ball, or the side's second chaser when
// that is himself.
PlayerObject *mateNear(const PlayerObject *p)
{
    PlayerObject *m = mateOf(p);
    if (m == p)
        m = actPlayerById(matchState.padFocusId[p->side & 1][1]);
    return m;
}

uint16_t motionOf(const PlayerObject *o) { return o->motion->motionId; }

bool isTurnMotion(int32_t m)
{
    switch (m) {
    case 19: case 24: case 27: case 28: case 29: case 49: case 51: case 183: case 193:
    case 199: case 200: case 201: case 202: case 203: case 585: case 847:
        return true;
    default:
        return false;
    }
}

// Fallback by aim difference when no other rule chose a motion: 10 gives 140, 30 gives 142 and 48
// or more gives 143.
int32_t pickByAim(int32_t A) { return A < 16 ? 140 : A < 48 ? 142 : 143; }

}  // namespace

// ---------------------------------------------------------------------------
// The chooser.

namespace {

// Working plan for one contact. M is the motion id, m its mirror flag, n the contact frame in the
// motion and i the same moment in game frames at the current rate. v2, a2 and lift are the run
// speed, heading and vertical speed; W and l are handed to actContactMeetsBall. The plan isn't
// reset between timings, so a motion or W changed at frame 16 is still in force at 14 and 12.
struct KickPlan {
    int32_t M, m, W, i, n, lift, v2, a2;
    int64_t l;
    bool    planned;
};

// Body direction and aim before the motion is chosen; 0 when a running
// turn far from his own goal rules the contact out.
bool kickBodyAndAim(PlayerObject *p, int32_t F, int32_t need0, int32_t j, int32_t &aim)
{
    int32_t s = sgnSide(p);
    if (need0 >= 3584 && d8(F, p->aimDir) >= 96 && static_cast<float>(s) * pX(j) < -9241.0f &&
        d8(p->facing, F) <= 48) {
        // The first target pulls posX in towards the halfway line by a tenth or a fifth and lies
        // on the edge of the pitch on his side. If that lies too close to the Db() direction, the
        // second target is at the far end, midway between his posZ and that edge: posZ 2000 gives
        // (2000 + 8729) / 2 = 5364.5.
        float tx = p->posX * static_cast<float>(9 - rnd(2)) / 10.0f;
        float tz = p->posZ >= 0.0f ? 8729.0f : -8729.0f;
        int32_t T = angTo(p, tx, tz);
        if (d8(T, Db()) <= 32) {
            float gx = p->posX >= 0.0f ? -13465.0f : 13465.0f;
            float gz = (p->posZ + (p->posZ >= 0.0f ? 8729.0f : -8729.0f)) * 0.5f;
            T = angTo(p, gx, gz);
        }
        p->targetFacing = toward(F, T, 0x2000);
        aim = aimW(p) = toward(p->targetFacing, T, 0x2000);
    } else if (isTurnMotion(mid(p))) {
        // 16777216 is 4096 squared, so this refusal applies only further than 4096 from his own
        // goal. It comes before any write, so a refused contact leaves targetFacing and the stored
        // aim as they were.
        if (actDistSqToOwnGoal(p) > 16777216u && d8(p->heading, p->aimDir) >= 80 && d8(p->heading, aim) >= 96 &&
            p->speed >= 5888 - Tt(p))
            return false;
        aim = aimW(p) = actAimWideNearOwnGoal(p, aim);
        p->targetFacing = toward(p->facing, aim, dfull(aim, p->facing) / 3);
    } else {
        // Here the aim itself stays unchanged; only the body direction is set. It starts from the
        // reverse of Db(), takes a third of the gap towards the aim, and then turns the present
        // facing towards that result with a limit of 0x2000.
        int32_t Rv = Db() + 0x8000;
        int32_t Q = toward(Rv, aim, dfull(aim, Rv) / 3);
        p->targetFacing = toward(p->facing, Q, 0x2000);
    }
    return true;
}

// Brings mirror and body direction into line with the motion from actBaseContactMotion. It runs
// once, before the timings, because several groups flip k.m and a second pass would flip it back.
void firstAdjust(PlayerObject *p, KickPlan &k, int32_t aim, int32_t d, int32_t B0, int32_t F)
{
    int32_t M = k.M;
    if (M == 122 || M == 133 || M == 140) {
        int32_t tf = d8(p->targetFacing, p->facing);
        if ((tf > 24 || d8(aim, p->facing) > 40) && tf > 80) {
            int32_t ab = d8(aim, Db());
            // The mirror is worked out again for 152, after targetFacing has changed; 151 keeps
            // the mirror it had. Below 48 the motion stays as chosen.
            if (ab >= 96) {
                p->targetFacing = toward(p->targetFacing, p->facing, 0x4000);
                k.M = 152;
                k.m = L(p->facing, p->targetFacing);
            } else if (ab >= 48) {
                p->targetFacing = toward(p->targetFacing, p->facing, 0x4000);
                k.M = 151;
            }
        }
    } else if (M == 123 || M == 125 || M == 135 || M == 142) {
        k.m = 1 - k.m;
        p->targetFacing = static_cast<uint16_t>(d);
    } else if (M == 124 || M == 134 || M == 143) {
        // The flip must come before the offset, since the new mirror decides its side. With motion
        // 124 and m = 0, m becomes 1 and the body is set to d + 0x2000.
        k.m = 1 - k.m;
        int32_t kk = M == 124 ? 0x2000 : M == 134 ? 0x800 : 0xe38;
        p->targetFacing = static_cast<uint16_t>(k.m ? d + kk : d - kk);
    } else if (M == 146) {
        k.m = L(B0, F);
    } else if (M == 147) {
        // planMirror was written by the contested branch of actBaseContactMotion, which is where
        // 147 comes from at this stage.
        k.m = matchState.planMirror;
    } else if (M == 149 || M == 150) {
        k.m = L(F, p->targetFacing);
    }
}

// Sets the first values of W and l, which kickTiming may still override. Deep in his own end near
// the middle, or somewhat wider with an opponent within 2048 (4194304 is 2048 squared), W depends
// on how the opponent stands to player and ball. Elsewhere it depends only on how far up the pitch
// he is. A non-zero W also waives the 48-unit height test in kickTiming.
void farContactKind(PlayerObject *p, KickPlan &k, float xj, float zj, uint32_t c2)
{
    int32_t az = iabs(tI(p->posZ));
    if (mx(p) <= -9241.0f && (az <= 2344 || (az <= 5160 && c2 < 4194304u))) {
        PlayerObject *o = oppOf(p);
        int32_t s = sgnSide(p);
        bool wide = o->actState == ACT_ST_DROP_VOLLEY || dsqP(p, o) < 1048576u || dsqBall(o, 32) < 1048576u ||
                    d8(Db(), o->ballAngle) > 95 ||
                    (static_cast<float>(s) * xj < -13465.0f && iabs(tI(zj)) < 963) ||
                    dsqPt(o, static_cast<float>(tI(xj)), static_cast<float>(tI(zj))) <
                        dsqPt(p, static_cast<float>(tI(xj)), static_cast<float>(tI(zj)));
        k.W = wide ? 0xff : 0;
        k.l = isMate(p) ? 82944 : 36864;
    } else {
        k.W = mx(p) > -6732.5f ? 0xff : 0;
        k.l = 36864;
    }
}

// Swaps the motion once the needed run direction a and speed v are known, mostly for a variant
// suited to running when he already faces that way. The caller must call contactAt again
// afterwards, because motion, mirror and body direction may all have changed. 592 lies outside the
// 122-153 range, so a range test on the motion id would miss it.
void secondAdjust(PlayerObject *p, KickPlan &k, int32_t aim, int32_t a, int32_t v, int32_t B0)
{
    int32_t M = k.M;
    if (M == 123 || (M == 124 && v >= 3584)) {
        if (v > 2048 && d8(p->facing, a) <= 32) {
            p->targetFacing = p->facing;
            k.M = 146;
            k.m = 1 - L(p->facing, aim);
        }
    } else if (M == 125 || M == 133 || M == 140 || M == 142) {
        if (v > 2560 && d8(p->targetFacing, a) <= 32) {
            k.M = 592;
            k.m = 1 - L(p->targetFacing, aim);
        }
    } else if (M == 134 || M == 143) {
        if (v > 4096 && d8(p->facing, a) <= 32 && d8(p->heading, a) <= 32) {
            p->targetFacing = static_cast<uint16_t>(a);
            k.M = 145;
            k.m = L(aim, a);
        } else if (p->actState == ACT_ST_HIGH_BALL_CLEAR && v > 2560) {
            if (d8(B0, a) >= 112 || d8(p->facing, a) >= 112) {
                k.M = 129;
                p->targetFacing = static_cast<uint16_t>(B0);
            } else if (d8(p->heading, a) <= 32) {
                k.M = 153;
                p->targetFacing = static_cast<uint16_t>(B0);
            }
        }
    } else if (M == 150) {
        if (d8(p->facing, a) <= 32) {
            k.M = 147;
            if (p->speed > 4352 - Tt(p) && d8(p->facing, p->heading) <= 32) {
                PlayerObject *o = oppOf(p);
                p->targetFacing = p->heading;
                k.m = L(aim, angTo(p, o->posX, o->posZ));
            }
        }
    }
}

void startKickContact(PlayerObject *p, KickPlan &k, float rate)
{
    MotionInstance *mi = p->motion.get();
    motTurnToward(p, p->targetFacing);
    motStart(mi, static_cast<uint16_t>(k.M), 0.0f);
    motBlendSelf(mi, 6);
    mi->rate = rate;
    p->ballTouchState = 3;
    // Plans the run here if kickTiming left it unplanned, as it does with an opponent within 288.
    // Planning twice would shrink a strong lift twice: on a half turn -1000 becomes -550, and a
    // second pass would make it -302.
    if (!k.planned && k.v2 > 1024) {
        actPlanRunAndJump(p, k.a2, k.v2, k.lift);
        k.v2 = matchState.planSpeed;
        k.lift = matchState.kickLift;
    }
    p->velY = static_cast<float>(k.lift);
    p->speed = p->motionSpeed = k.v2;
    // The turn is spread evenly over the frames to contact, so k.i must not be zero: 0x2000 over
    // 16 frames is 512 a frame.
    p->turnStep = static_cast<uint16_t>(dfull(p->targetFacing, p->facing) / k.i);
    p->heading = static_cast<uint16_t>(k.a2);
    // Must follow the assignment to velY, which it scales and clamps in place. posY below is taken
    // from the planned lift, not from the reduced velY.
    actAerialChallenge(p);
    p->posY = static_cast<float>(k.lift) / div();
    mi->mirror = static_cast<uint8_t>(k.m);
    contactIdx(p) = static_cast<uint16_t>(k.n);
    framesW(p) = k.i;
    runW(p) = k.v2;
    // The old state is read before entering the new one, because it decides between the clearing
    // and the ordinary high-ball state.
    uint8_t st = p->actState;
    stb::enter(p,
               st == ACT_ST_FIRST_TIME || st == ACT_ST_HIGH_BALL_CLEAR || st == ACT_ST_RUN_ON_CLEAR ||
                       st == ACT_ST_KEEPER_FIRST_TIME
                   ? ACT_ST_HIGH_BALL_CLEAR
                   : ACT_ST_HIGH_BALL,
               3);
    distW(p) = 4096;
    mtPlayerMoveStep(p);
}

// One timing n: 1 started, 0 failed (try the next).
int32_t kickTiming(PlayerObject *p, KickPlan &k, float rate, int32_t aim, int32_t B0, uint32_t c2)
{
    int32_t n = k.n;
    int32_t i = k.i = actMotionFrames(static_cast<float>(n), rate);
    actFirstPlan.contactIndex = n;
    contactAt(p, k.M, n, p->targetFacing, k.m);
    int32_t a = angleC(i);
    int32_t v = needC(i);
    // A player slower than the run needs, with his body turned well away from it, gets 128 or 151
    // instead. The contact point moves with the motion, so direction and speed are read again.
    if (p->speed < v && v > 2048 && (k.M == 122 || k.M == 140)) {
        int32_t e = d8(p->targetFacing, a);
        if (e >= 32) {
            k.M = e >= 96 ? 128 : 151;
            contactAt(p, k.M, n, p->targetFacing, k.m);
            a = angleC(i);
            v = needC(i);
        }
    }
    secondAdjust(p, k, aim, a, v, B0);
    k.M = actAvoidMateContactMotion(k.M, p);
    contactAt(p, k.M, n, p->targetFacing, k.m);
    k.a2 = angleC(i);
    k.v2 = needC(i);
    // The fit test applies only when the opposing chaser is more than 384 away (147456 is 384
    // squared); closer than that, the contact is tried without it.
    if (c2 > 147456u &&
        actContactMotionFits(p, static_cast<uint16_t>(k.M), p->targetFacing, p->speed * 9 / 10, k.m, 0, i, n, rate,
                             2) == 0)
        return 0;
    // A speed of 5000 gives 4500, and a standing player still gets 2048. When heading and facing
    // both match the run, a quarter of his speed is added, here 1250. The limits after that can
    // bring the result below 2048 again.
    int32_t cap = imax(imin(p->speed * 9 / 10, 6912 - Tt(p)), 2048);
    if (actRunDirAllowed(p, k.a2) == 0)
        return 0;
    if (d8(p->heading, k.a2) <= 16 && d8(p->facing, k.a2) <= 16)
        cap += p->speed / 4;
    cap = imin(cap, p->topSpeed - 1536);
    cap = actTurnSpeedLimit(p, k.a2, p->heading, cap, 64);
    cap = actContactRunLimit(p, k.M, cap);
    k.v2 = imin(k.v2, cap);
    float by = pY(i), cy = cY();
    bool incoming = d8(B0, Db()) < 96;
    if (!((k.W != 0 || by - cy < 48.0f) &&
          (by >= cy - 32.0f || (c2 <= 262144u && d8(k.a2, Db()) < 96) || incoming)))
        return 0;
    // The height gap is shared over i + 1 frames. The same i + 1 is multiplied back into
    // contactPointY below, so the contact height follows the lift that was really allowed.
    int32_t b = tI((by - cy) * div() / static_cast<float>(i + 1));
    int32_t g = p->actState == ACT_ST_HIGH_BALL_CLEAR ? b + 512 + rnd(512) : b - rnd(p->getUpSkill / 2);
    if (!((d8(B0, Db()) < 80 && c2 <= 1048576u) || g <= 768))
        return 0;
    k.lift = actContactLiftLimit(p, k.M, g, k.a2);
    // The challenge threshold is drawn here, per timing and after the jump
    // roll, so the random stream keeps the order of the steps.
    int32_t T = c2 < 50176u && !pct((ab(p, 0, 18, 50) + p->getUpSkill) / 2 - 60) ? ab(p, 4, 0, 50) * 3
                                                                                   : ab(p, 4, 0, 50) * 5;
    k.planned = false;
    // Beyond 288 the run is planned now, so the height and contact tests below work with the
    // reduced speed and lift. The planned flag keeps startKickContact from planning it again.
    if (c2 > 82944u && k.v2 > 1024) {
        actPlanRunAndJump(p, k.a2, k.v2, k.lift);
        k.v2 = matchState.planSpeed;
        k.lift = matchState.kickLift;
        k.planned = true;
    }
    matchState.contactPointY += static_cast<float>((i + 1) * k.lift) / div();
    // The three overrides of W are in rising priority: each later one replaces the earlier, so a
    // slow ball or contactKind 11 ends with 0x80 whatever came before.
    if ((k.lift > 767 || cY() - by > 72.0f || d8(B0, Db()) > 95) && (d8(B0, p->facing) < 49 || Vb() < 8192) &&
        d8(p->facing, p->heading) <= 32 && actBallPointClear(p, 2, i) != 0)
        k.W = 0;
    if (static_cast<float>(sgnSide(p)) * pX(i) < -13529.0f && by - cY() < 32.0f) {
        k.W = 0xfe;
        k.l = 589824;
    }
    if (Vb() < 4096 || ballObject.contactKind == 11)
        k.W = 0x80;
    carry(i + 1, k.a2, k.v2);
    if ((k.M == 123 || k.M == 124 || k.M == 135 || k.M == 148) && iabs(tI(cY() - by)) >= 24)
        return 0;
    if (cY() - by >= 48.0f) {
        // This height is kept even though the timing fails, and stays on the player after the
        // return.
        heightW(p) = tI(cY());
        return 0;
    }
    if (actContactMeetsBall(p, i, 1, k.W, k.l) != 0) {
        startKickContact(p, k, rate);
        return 1;
    }
    // When the kick doesn't meet the ball, a body challenge may start instead. It also returns 1,
    // so a result of 1 doesn't prove that a kick motion began. The threshold is compared with v,
    // the speed needed before secondAdjust, not with the capped k.v2.
    if (T < v && actStartBodyChallenge(p, 0) != 0) {
        mtPlayerMoveStep(p);
        return 1;
    }
    return 0;
}

}  // namespace

int32_t actTryKickContact(PlayerObject *p, float rate)
{
    int32_t j = actMotionFrames(16.0f, rate);
    int32_t F = angleP(p, j), B0 = angleP(p, 0);
    // The run speed that covers the whole distance (its integer part) in
    // j + 1 frames, as the later needs count it.
    int32_t d0 = tI(mtSqrt(mtDistSqF(p->posX, p->posZ, pX(j), pZ(j))));
    int32_t need0 = tI(static_cast<float>(d0) * div() / static_cast<float>(j + 1));
    int32_t aim = aimW(p) & 0xffff;
    // Has to run before the mirror and motion are chosen, since both depend on the targetFacing
    // and aim it sets.
    if (!kickBodyAndAim(p, F, need0, j, aim))
        return 0;
    float xj = pX(j);
    xj = xj < -13481.0f ? -13481.0f : xj > 13481.0f ? 13481.0f : xj;
    float zj = pZ(j);
    int32_t back = (Db() + 0x8000) & 0xffff;
    int32_t d = d8(back, B0) <= 32 ? back : d8(p->facing, F) <= 32 ? F : B0;
    KickPlan k{};
    k.m = L(p->targetFacing, aim);
    k.M = actBaseContactMotion(p, xj, need0, d8(aim, d), d8(p->facing, d), B0, aim, k.m);
    firstAdjust(p, k, aim, d, B0, F);
    uint32_t c2 = actDistSqToOpponentChaser(p);
    farContactKind(p, k, xj, zj, c2);
    // The latest contact frame is tried first. A success or a body challenge ends the search; if
    // all three fail, 0 is returned with targetFacing and the stored aim possibly changed.
    for (int32_t n : {16, 14, 12}) {
        k.n = n;
        if (kickTiming(p, k, rate, aim, B0, c2))
            return 1;
    }
    return 0;
}

// Returns a motion id, and may also change targetFacing and planMirror. It goes from the special
// turns, through a partly random choice by angle and speed, to the contested motions 147-150, and
// last avoids copying a motion that a nearby team-mate or the opponent is already in.
int32_t actBaseContactMotion(PlayerObject *p, float ballX, int32_t need, int32_t A, int32_t Fd, int32_t B0,
                             int32_t aim, int32_t m)
{
    float s = static_cast<float>(sgnSide(p));
    if (A >= 96 && d8(p->facing, Db()) >= 80 && (d8(Db(), p->aimDir) <= 32 || mx(p) > -9241.0f)) {
        if (d8(B0, Db()) >= 96 && Vb() > 12288) {
            p->targetFacing = static_cast<uint16_t>(Db() + 0x8000);
            return 123;
        }
        return 124;
    }
    // -1 means not chosen yet. Some branches leave it so on purpose: with A = 10 and Fd = 10 in
    // the first branch, a need of 2000 gives 122, but a need of 1000 falls through to pickByAim
    // and gives 140.
    int32_t M = -1;
    if (s * ballX >= -9241.0f) {
        if (rnd(2) != 0 && A <= 32 && Fd <= 32) {
            if (need >= 1536)
                M = A < 16 ? 122 : 133;
        } else {
            int32_t u = d8(p->facing, aim);
            if (p->speed > 2560 && u >= 96) {
                M = 146;
                p->targetFacing = p->facing;
            } else {
                // Widening A affects more than pickByAim: a value above 48 also rules out the
                // contested motions below.
                A = imax(A, u);
            }
        }
    } else {
        if (isMate(p) && m == L(B0, angleP(p, 16)) && A >= 48 && A <= 96 && d8(p->facing, B0) <= 48) {
            M = A <= 64 && rnd(3) != 0 ? 134 : 143;
        } else if (rnd(2) != 0 && Fd <= 32) {
            if (need >= 1536)
                M = A < 16 ? 122 : 125;
            else
                M = A < 16 ? 133 : 125;
        }
    }
    if (M < 0)
        M = pickByAim(A);

    PlayerObject *o = oppOf(p);
    int32_t ao = angTo(p, o->posX, o->posZ);
    int32_t e = d8(p->targetFacing, ao);
    // Contested stands only if none of the three tests clears it. The percentage roll is drawn
    // only when the first test fails and the angle in the second is at least 64.
    bool contested = true;
    if (e > 96 && d8(p->targetFacing, static_cast<int32_t>(actBallAngleToOwnGoal(p))) >= 64)
        contested = false;
    else if (d8(p->ballAngle, ao) >= 64 && (pct(ab(p, 4, 7, 50)) || mx(p) > -4096.0f))
        contested = false;
    else if (A > 48 || actOpponentContestsBall(p) == 0)
        contested = false;
    if (contested) {
        matchState.planMirror = static_cast<uint8_t>(m);
        if (p->speed > 4352 - Tt(p) && d8(p->facing, p->heading) <= 32) {
            p->targetFacing = p->heading;
            matchState.planMirror = static_cast<uint8_t>(L(aim, ao));
        }
        // Chosen by the angle between body and opponent: 10 gives 147, 40 gives 149, 80 gives 150
        // and anything above 96 gives 148. If the opponent is already in that motion, a
        // neighbouring one is taken.
        M = e <= 16 ? 147 : e <= 48 ? 149 : e <= 96 ? 150 : 148;
        if (motionOf(o) == M) {
            if (M == 147 || M == 150)
                M = 149;
            else if (M == 149)
                M = 150;
            else if (M == 148)
                return 123;
        }
    }
    PlayerObject *mt = mateNear(p);
    // A clash with the team-mate returns at once, so the replacement isn't compared with the
    // opponent's motion.
    if (motionOf(mt) == M) {
        switch (M) {
        case 148: return 123;
        case 140: case 147: return 133;
        case 149: return 150;
        case 150: return 149;
        case 122: case 133: return 140;
        default: return M;
        }
    }
    if (motionOf(o) == M) {
        if (M == 148)
            M = 123;
        else if (M == 140)
            M = 133;
        else if (M == 122 || M == 133)
            M = 140;
    }
    return M;
}

// Rerolls only 125, 142 and 143, each to one of the other two, when the near team-mate is in the
// same motion. Any other id comes back unchanged, even on a clash.
int32_t actAvoidMateContactMotion(int32_t M, PlayerObject *p)
{
    PlayerObject *mt = mateNear(p);
    if (mt == p || motionOf(mt) != M)
        return M;
    if (M == 125)
        return rnd(2) != 0 ? 142 : 143;
    if (M == 142)
        return rnd(2) != 0 ? 125 : 143;
    if (M == 143)
        return rnd(2) != 0 ? 142 : 125;
    return M;
}

int32_t actOpponentContestsBall(PlayerObject *p)
{
    PlayerObject *o = oppOf(p);
    if (o->actState == ACT_ST_KNOCKED || ballObject.contactKind == 11 || d8(p->targetFacing, o->facing) > 80)
        return 0;
    uint32_t q = dsqP(p, o);
    if (q > 1048576u)
        return 0;
    // 147457 is 384 squared plus one, so up to 384 apart he contests outright and beyond 1024 he
    // never does. Between the two he must be nearer to the player than the ball is, and on nearly
    // the opposite side from Db().
    if (q < 147457u)
        return 1;
    return q < dsqPt(p, ballObject.posX, ballObject.posZ) && d8(Db(), angTo(p, o->posX, o->posZ)) >= 112 ? 1 : 0;
}

int32_t actAimWideNearOwnGoal(PlayerObject *p, int32_t aim)
{
    float s = static_cast<float>(sgnSide(p));
    if (dsqPt(p, -13465.0f * s, 0.0f) >= 16777216u)
        return aim;
    if (d8(aim, angTo(p, 13465.0f * s, 0.0f)) <= 96)
        return aim;
    int32_t base = p->posZ < 0.0f ? 0x4000 : 0xc000;
    // Within 4096 of his own goal, an aim too far from the opposite goal is rebuilt from a
    // sideways angle chosen by the sign of posZ. The random step back towards the old aim is at
    // most 10240, so it may stop short of it.
    return toward(base, aim, 10240 - rnd(10240));
}

// ---------------------------------------------------------------------------
// Run, jump and the aerial contest.

void actPlanRunAndJump(PlayerObject *p, int32_t dir, int32_t speed, int32_t vertical)
{
    int32_t a = ab(p, 4, 0, 50);
    int32_t f = dfull(p->heading, dir);
    int32_t lim;
    if (f <= 0x2000) {
        lim = p->speed * 9 / 10;
    } else {
        f = (f - 0x2000) * 60 / 100;
        lim = static_cast<int32_t>(static_cast<int64_t>(0x8000 - f) * p->speed / 0x8000);
    }
    lim = imax(lim, 10 * a + 1536);
    matchState.planSpeed = imin(speed, lim);
    matchState.kickLift =
        vertical < -512 ? static_cast<int32_t>(static_cast<int64_t>(0x8000 - f) * vertical / 0x8000) : vertical;
}

int32_t actContactLiftLimit(PlayerObject *p, int32_t M, int32_t g, int32_t dir)
{
    int32_t a = ab(p, 4, 0, 50);
    // The contested motions 147-150 allow 512 less lift than the others: a = 40 gives 48 against
    // 560. Running at 4096 straight into the jump adds 256, and 1152 is the ceiling.
    int32_t h = M >= 147 && M <= 150 ? 4 * a - 112 : 4 * a + 400;
    if (d8(p->facing, dir) <= 72 && p->speed > 3072 && d8(p->heading, dir) <= 32)
        h += p->speed >> 4;
    return motClampInt(g, 768, -imin(h, 1152));
}

void actAerialChallenge(PlayerObject *p)
{
    int32_t other = (p->side & 1) ^ 1;
    for (int32_t slot = 0; slot < 2; slot++) {
        PlayerObject *o = actPlayerById(matchState.padFocusId[other][slot]);
        if (dsqP(p, o) >= 50176u)
            continue;
        int32_t gap = p->bodyStrength - o->bodyStrength;
        // Each opponent within 224 (50176 is 224 squared) gets past this only if both rolls fail,
        // so greater strength protects the jump. Two opponents can both cut it: at the lowest
        // factor of 0.9, -600 falls to -486.
        if (pct(gap - 10) || pct(gap + 20))
            continue;
        p->velY *= static_cast<float>(900 + rnd(ab(p, 0, 18, 50))) * 0.001f;
    }
    // The clamp applies even when nobody is near.
    p->velY = p->velY < -512.0f ? -512.0f : p->velY > 512.0f ? 512.0f : p->velY;
}

// ---------------------------------------------------------------------------
// The receiver of a first-time pass.

int32_t actPickFirstTimeReceiver(PlayerObject *p)
{
    int32_t r = p->cpuCapable == 0 ? mtPlayerFacingOctant(p) : actOpenPassDirection(p);
    int32_t first = mtOwnTeamFirstId(static_cast<uint32_t>(p->id)) + 1;
    // 0 doubles as "nobody found" and is what the caller gets when no team-mate qualifies. The
    // search starts one past the team's first id, so that player is never chosen.
    int32_t best = 0;
    int64_t bestScore = 0;
    for (int32_t id = first; id < first + 10; id++) {
        PlayerObject *o = &motPlayers[id];
        if (o == p || actIsBusy(o) != 0 || mx(o) < -8729.0f)
            continue;
        int32_t e = d8(r, angTo(p, o->posX, o->posZ));
        if (p->cpuCapable == 0 && e >= 40)
            continue;
        uint32_t q = dsqP(p, o);
        // Keeps team-mates between 1536 and 5120 away, as squared distances.
        if (q < 2359296u || q > 26214400u)
            continue;
        // Lower is better: 4000000 at angle 10 scores 40 million and beats 9000000 at angle 5 with
        // 45 million. An exact line scores 0 whatever the distance, and ties go to the later id.
        // The product can pass the 32-bit signed range, hence the 64-bit type.
        int64_t score = static_cast<int64_t>(q) * e;
        if (best == 0 || score <= bestScore) {
            best = id;
            bestScore = score;
        }
    }
    return best;
}

int32_t actOpenPassDirection(PlayerObject *p)
{
    float s = static_cast<float>(sgnSide(p));
    int32_t d0 = angTo(p, 10649.0f * s, 0.0f);
    if (!(mx(p) >= 9241.0f && iabs(tI(p->posZ)) <= 5160))
        d0 = toward(Db() + 0x8000, d0, 0x3000);
    if (mtAiSup.playInOwnHalf(p) != 0)
        return d0;
    int32_t count[8] = {};
    int32_t first = mtOwnTeamFirstId(static_cast<uint32_t>(p->id)) + 1;
    for (int32_t id = first; id < first + 10; id++) {
        PlayerObject *o = &motPlayers[id];
        uint32_t dsq = p->playerDistSq[id];
        if (o == p || actIsBusy(o) != 0 || dsq < 1048576u || dsq > 16777216u)
            continue;
        // Adding half a sector rounds to the nearest of eight directions, and the 16-bit cast
        // wraps the circle: 0xF800 becomes 0x0800 and lands in sector 0, 0x2F00 in sector 1.
        count[static_cast<uint16_t>(p->playerAngle[id] + 0x1000) >> 13]++;
    }
    static const int32_t order0[2][5] = {{0, 1, 7, 6, 5}, {0, 1, 7, 2, 3}};
    static const int32_t order1[2][5] = {{4, 3, 5, 6, 7}, {4, 3, 5, 2, 1}};
    // Five sectors are searched in an order set by side and by the sign of posZ, and the first
    // with a free team-mate wins, however many others hold more. The second loop catches the
    // sectors left out, and d0 is the answer when all are empty.
    const int32_t *ord = p->side == 0 ? order0[p->posZ > 0.0f ? 1 : 0] : order1[p->posZ > 0.0f ? 1 : 0];
    for (int32_t k = 0; k < 5; k++)
        if (count[ord[k]] != 0)
            return ord[k] * 0x2000;
    for (int32_t k = 0; k < 8; k++)
        if (count[k] != 0)
            return k * 0x2000;
    return d0;
}

// The high-ball play of the first-time strike: the kick-contact chooser.
int32_t actHighBallPlay(PlayerObject *p, float rate) { return actTryKickContact(p, rate); }
