// The header (state 42): a player waits under a dropping high ball, running
// to its reach point while he decides among a one-touch strike, a jump for a
// rising ball, a header or giving the ball up; then he plays one of the
// header motions 15, 16, 17, 18 or 497 and heads the ball at its key frame,
// in the attacking area as the cross strike does, elsewhere as a clearing
// header.  Beside it: the guard that keeps a clearance from deep in the own
// half out of the own goal mouth.
#include "prg/match/ball/kick.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/present/sound.h"
#include "prg/match/state_kick/st_first.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/state_kick/st_shot.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace ftp;

namespace {

int32_t rnd(int32_t n) { return mtRandom(n); }
int32_t rs(int32_t n) { return mtRandomSigned(n); }

void enter(PlayerObject *p, int32_t st, int32_t sub) { stb::enter(p, st, sub); }

// The direction he would like to head toward.
int32_t headTarget(PlayerObject *p)
{
    // Starts from the stick or planned direction in aimDir and, unless rnd(3) is 0, swings it a
    // random part of the way to the attacked goal. The two position tests below can replace the
    // result, but the random draws have been spent by then.
    int32_t td = p->aimDir;
    if (rnd(3) != 0) {
        int32_t g = static_cast<int32_t>(actAngleToAttackedGoal(p));
        td = toward(p->aimDir, g, rnd(dfull(p->aimDir, g)));
    }
    float s = static_cast<float>(sgnSide(p));
    if (mx(p) > 4096.0f)
        td = angTo(p, s * 10649.0f, 0.0f);
    else if (std::fabs(p->posZ) <= 1536.0f)
        td = angTo(p, p->posX + s * 12288.0f, static_cast<float>(rs(6681)));
    return td;
}

// Runs once a frame while he waits. The tests go in order of priority and nearly every one
// returns, so moving one changes which action wins. Falling through to the end means the header
// was refused and a first-time strike is taken instead.
void headerWait(PlayerObject *p)
{
    motStepForward(p->motion.get());
    int32_t ab0 = angleP(p, 0);
    if (actBallPlayChoice(p, ab0) != 0)
        return;
    if (actTryState33(p) != 0) {
        enter(p, ACT_ST_ONE_TOUCH, 0);
        return;
    }
    // Heights are negative upward, so "less than" means higher. The jump also needs kindB to be 1,
    // which actState42 clears on entry 0 but leaves alone on entry 8.
    if (pY(16) < static_cast<float>(-hd(p, 432)) && vy() < 0.0f && kindB(p) == 1) {
        enter(p, ACT_ST_HIGH_BALL_CLEAR, 0);
        return;
    }
    int32_t td = headTarget(p);
    int32_t bd = angleP(p, 16);
    // 65536 is 256 squared: with an opponent that close and the wanted direction far behind him,
    // he drops the header and goes for the loose ball.
    if (d8(p->facing, td) > 96 && d8(p->facing, bd) <= 32 && actDistSqToOpponentChaser(p) < 65536u) {
        actClearReachPlan(p);
        enter(p, ACT_ST_LOOSE_BALL, 98);
        return;
    }
    if (actFirstTimeGiveUp(p) != 0) {
        enter(p, ACT_ST_RUN_TO_TARGET, 0);
        return;
    }
    if ((p->inputHeld & 0x10) != 0)
        p->waitFrames = gameSettings.frameRate;
    if (matchState.ballOwnerId == 0 && d8(bd, Db()) >= 96)
        p->waitFrames = static_cast<uint8_t>(p->waitFrames + 1);
    // Tested after both top-ups above, so a count that has just run out is still rescued by the
    // held button or by the unowned ball.
    if (p->waitFrames == 0) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    float reach;
    if (mx(p) < -9241.0f && std::fabs(p->posZ) < 5160.0f)
        reach = static_cast<float>(actScaleByHeight(p, -384));
    else
        reach = static_cast<float>(-(d8(p->facing, td) <= 96 ? 160 : 352) * hgt(p) / 180);
    // The height stays in shared match state for the run, and is used again below as the gate for
    // the first-time strike. With hgt 180 it is -160 when td lies within 96 of his facing,
    // otherwise -352.
    matchState.contactPointY = reach;
    actRunToReachPoint(p, 0.0f, 0.0f, 7);
    // He stays if he owns the ball, or if nobody does, touchCount is not 1 and actChaseCoordinate
    // agrees. That call is made only once the two tests before it have passed.
    if (!ownsBall(p) &&
        !(matchState.ballOwnerId == 0 && matchState.touchCount != 1 && actChaseCoordinate(p) != 0)) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    // 13465 is the goal line distance that actOwnGoalGuard uses too. Past it the frame ends here
    // in either case, so no header is tried for a ball going out.
    if (static_cast<float>(sgnSide(p)) * pX(16) > 13465.0f && d8(ab0, Db()) >= 96) {
        if (!isMate(p)) {
            actClearReachPlan(p);
            enter(p, ACT_ST_LOOSE_BALL, 98);
        }
        return;
    }
    PlayerObject *mate = mateOf(p);
    // mateOf can hand back the player himself, who would pass the distance test, hence the first
    // check. A team mate within 512 (262144 is its square) and nearly in line with the ball takes
    // it over.
    if (mate != p && dsqP(p, mate) < 262144u && d8(angTo(p, mate->posX, mate->posZ), bd) <= 16) {
        enter(p, ACT_ST_RUN_TO_TARGET, 0);
        return;
    }
    if (actTryHeader(p) != 0)
        return;
    // The ball is still above the reach height, so he keeps waiting: with reach at -160, a value
    // of -200 returns and -100 goes on.
    if (pY(16) < reach)
        return;
    int32_t m = mid(p);
    // These motions go straight to the strike, skipping both the vertical speed test and the
    // penalty area test below.
    if (m == 689 || m == 772 || m == 775) {
        kindB(p) = 1;
        enter(p, ACT_ST_FIRST_TIME, 16);
        return;
    }
    if (std::fabs(vy()) > 3760.0f && std::fabs(pX(16)) <= 13433.0f)
        return;
    if (p->cpuCapable == 0 && mtCpuAi.inPenaltyAreaOf(p, (p->side & 1) ^ 1) == 0) {
        enter(p, ACT_ST_LOOSE_BALL, 98);
        return;
    }
    kindB(p) = 1;
    enter(p, ACT_ST_FIRST_TIME, 16);
}

// The clearing header, aimed at aimW.
void clearingHeader(PlayerObject *p)
{
    int32_t aim = aimW(p) & 0xffff;
    int32_t d = d8(aim, p->facing) / 2;
    int32_t K2 = ab(p, 2, 21, 40);
    // With kickBoost 30000 and a draw of 0 this starts at 24000. A d8 of 128 makes d 64, so
    // 448/512 of it is left: 21000.
    int32_t V = imin((rnd(11) + 80) * p->kickBoost / 100, 26624) * (512 - d) / 512;
    int32_t Lf = rs(16) + 68;
    int32_t D, k;
    if (mid(p) == 18) {
        V = imax(V, 4096);
        // The random spread shrinks as K2 grows: at 40 the range is 7324 instead of 8124.
        D = aim + rs(8124 - 20 * K2);
        V = imin(V, 10240);
        Lf = imax(Lf, 64);
        k = rnd(8);
    } else {
        if (mid(p) == 16)
            V = V * 9 / 10;
        V = imax(V, 8192);
        // The word also takes a body contact's record (0x7fffffff): the
        // limit is worked out wide and never below 0.
        int64_t lim = 20480 - 7LL * heightW(p) / 10;
        // heightW holds the running speed that actTryHeader stored, so a faster run allows less
        // turn away from his facing: 10000 leaves 20480 - 7000 = 13480.
        D = toward(p->facing, aim + rs(4574 - 10 * K2), static_cast<int32_t>(lim < 0 ? 0 : lim));
        V += rnd(10240);
        k = rnd(24);
        if (d8(Db(), p->facing) >= 64)
            k += Vb() / 2048;
        k = imin(k, 28);
    }
    D &= 0xffff;
    // k trades V for Lf: each unit costs at least 192 of V and adds one to Lf. V must be worked
    // out first, because it uses Lf before k is added.
    V = tI(static_cast<float>(V) - static_cast<float>(Lf - 48) * div()) - (192 + rnd(128)) * k;
    Lf += k;
    // The 16-bit subtraction wraps, so the side is right across zero: D 0x1000 and facing 0xF000
    // differ by 0x2000, giving 1.
    ballObject.curveSide = static_cast<uint8_t>(static_cast<uint16_t>(D - p->facing) <= 0x8000 ? 1 : 0);
    p->targetFacing = static_cast<uint16_t>(D);
    int32_t dd = imin(d8(D, p->facing), 48);
    if (rnd(4) == 0) {
        V = V * 9 / 10;
        ballObject.curveCount = static_cast<uint16_t>(rnd(32) + 32);
    } else {
        ballObject.curveCount = static_cast<uint16_t>(128 - rnd(dd + 48));
    }
    // Spin comes from V before the clamp below. A V of 8000 gives spin -500, though the ball is
    // then kicked at 10240.
    ballObject.spin = -(V / 16);
    ballObject.posY = ballObject.predY[0];
    V = imax(imin(V, 40960), 10240);
    ballKick(p, D, V, Lf, 0);
    ballContactKindSet(2);
    ballObject.contactSkip = 1;
    ballObject.state = BALL_TOUCHED;
    mtEffectCue(2);
    // The landing point is published before its coordinates go to the chasers below.
    ballLandingPointPublish();
    matchState.touchCount = 0;
    actSendChasers(p, 1, 1, static_cast<float>(matchState.landingX), static_cast<float>(matchState.landingZ));
    mtOffsideMarkOnPass(p);
}

void headerMotion(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    // Driving the actor moves him with the clip but does not play it on:
    // without the step the header clip stood at its start frame for good.
    motStepForward(mi);
    motDriveActor(p);
    // clearingHeader sets touchCount to 0 when it plays the ball, so a low count here means a
    // fresh touch and the planned contact no longer holds.
    if (matchState.touchCount <= 2) {
        actGoForLooseBall(p);
        return;
    }
    if (mi->time < 16.0f)
        actCorrectContactCourse(p, 2 * static_cast<int32_t>(mi->record.keyFrame));
    if (motIsAtKeyFrame(mi) == 0)
        return;
    // Set before the contact test, so hit or miss, the key frame is not handled twice and
    // headerAfter takes over.
    p->actSub = 3;
    if (actBallContactTest(p, 0, 1) == 0) {
        if (ownsBall(p))
            matchState.ballOwnerId = 0;
        p->ballTouchState = 3;
    } else if (mx(p) > 4096.0f) {
        kindB(p) = 0;
        p->act.power = 0;
        actCrossStrike(p);
    } else {
        clearingHeader(p);
    }
}

void headerAfter(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    // Places the contact point for the current pose, before the body check and before the clip is
    // stepped on.
    mtMotionContactPoint(p, mi->motionId, tI(mi->time + 0.5f), p->facing, mi->mirror);
    actBodyContactCheck(p);
    motStepForward(mi);   // the header clip plays on to its end
    motDriveActor(p);
    actSettleAfterMotion(p);
    if (actMayBreakToBall(p) != 0)
        actGoForLooseBall(p);
}

// The header motion whose contact height at half-frame 0 is nearer to y: 17
// on a tie.
int32_t nearerHeader(PlayerObject *p, float y)
{
    // cY() gives the result of the latest height call, so each must be read before the next call.
    // For y -300 and heights -320 (17) and -290 (16), the gaps are 20 and 10, so 16 wins.
    mtMotionContactHeight(p, 17, 0);
    float g17 = std::fabs(cY() - y);
    mtMotionContactHeight(p, 16, 0);
    float g16 = std::fabs(cY() - y);
    return g17 <= g16 ? 17 : 16;
}

}  // namespace

void actState42(PlayerObject *p)
{
    switch (p->actSub) {
    case 0:
        kindB(p) = 0;
        [[fallthrough]];
    case 8:
        p->ballTouchState = 1;
        actClearReachPlan(p);
        p->waitFrames = gameSettings.frameRate;
        p->actSub = 1;
        [[fallthrough]];
    case 1:
        headerWait(p);
        break;
    case 2:
        headerMotion(p);
        break;
    case 3:
        headerAfter(p);
        break;
    default:
        break;
    }
    // These three run after every phase, even when the phase has just moved him to another state.
    actPlanReachIfStale(p);
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
}

// On success he is already in the header state at phase 2, with the motion started and aimW and
// heightW filled for clearingHeader. On 0 the caller must choose something else.
int32_t actTryHeader(PlayerObject *p)
{
    if (matchState.touchCount < 17 || actBallPointClear(p, 1, 16) == 0)
        return 0;
    float step = actContactRate(p);
    int32_t ab0 = angleP(p, 0);
    int32_t aim;
    if (mx(p) <= 4096.0f) {
        aim = actClearanceDir(p, step) & 0xffff;
    } else {
        // The cross target is chosen first, since the aim is then taken from passTargetX and
        // passTargetZ.
        receiver(p) = actChooseCrossTarget(p);
        aim = angTo(p, p->act.passTargetX, p->act.passTargetZ);
    }
    // Each pair is the lead time to contact and the clip's start frame, adding up to 16. The
    // shortest lead is tried first; later pairs meet the ball later and play more of the clip.
    static const int32_t plans[5][2] = {{8, 8}, {10, 6}, {12, 4}, {14, 2}, {16, 0}};
    for (const auto &pl : plans) {
        int32_t i = actMotionFrames(static_cast<float>(pl[0]), step);
        int32_t f = pl[1];
        if (!(pY(i) < -88.0f) || actBallPointContested(p, i, 16384) != 0)
            continue;
        int32_t bi = angleP(p, i);
        if (d8(p->facing, bi) >= 48)
            continue;
        int32_t a = d8(aim, bi);
        int32_t body = bi;
        int32_t m;
        if (a < 33) {
            m = nearerHeader(p, pY(i));
        } else if (a <= 96) {
            mtMotionContactHeight(p, 15, 0);
            m = pY(i) > cY() ? 497 : 15;
            // The body turns only part of the way to the aim, in proportion to the angle: a of 48
            // takes three quarters of the contact turn, 96 one and a half times it.
            body = toward(bi, aim, actTurnToContact(static_cast<uint16_t>(m), 90) * a / 64);
        } else {
            // The aim is mostly behind him here, so the body keeps facing the ball and motion 18
            // sends it backward.
            m = 18;
        }
        int32_t mirror = a < 5 ? static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1) : L(body, aim);
        if (d8(ab0, body) > 79 && d8(body, Db()) <= 32)
            body = toward(Db() + 0x8000, body, 0x6800);
        contactAt(p, m, 0, body, mirror);
        if (actPlanContactMotion(p, static_cast<uint16_t>(m), mirror, f, i, static_cast<uint16_t>(body),
                                 actContactRunSpeed(p), step) == 0)
            continue;
        MotionInstance *mi = p->motion.get();
        motStart(mi, static_cast<uint16_t>(m), static_cast<float>(f));
        mi->rate = actFramesToContactPer(p, i);
        p->ballTouchState = 0;
        mi->mirror = static_cast<uint8_t>(mirror);
        p->targetFacing = static_cast<uint16_t>(body);
        // Spreads the turn over the i frames left, so he faces the contact direction when the ball
        // arrives.
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, body, i));
        aimW(p) = aim;
        heightW(p) = p->speed;
        actAimContactAtBall(p, static_cast<uint16_t>(body), 0, i, 0);
        motBlendSelf(mi, 4);
        enter(p, ACT_ST_HEADER, 2);
        return 1;
    }
    return 0;
}

int32_t actOwnGoalGuard(PlayerObject *p, int32_t dir)
{
    dir &= 0xffff;
    if (mx(p) > -9241.0f || d8(p->aimDir, dir) <= 56)
        return dir;
    float s = static_cast<float>(sgnSide(p));
    float gx = -s * 13465.0f;
    int32_t gc = angTo(p, gx, 0.0f);
    // Almost level with the goal line, a target on that line would give a nearly sideways angle,
    // so the point is drawn toward midfield: posX 13300 gives 11970.
    float X = std::fabs(p->posX - gx) < 256.0f ? 0.9f * p->posX : gx;
    for (float pz : {-1067.0f, 1067.0f}) {
        int32_t gp = angTo(p, gx, pz);
        // Wrapped differences put dir and the goal centre on the same or opposite sides of this
        // post. Same side and nearer the post than the centre means dir points into the goal
        // mouth.
        bool sameSide = (static_cast<uint16_t>(dir - gp) <= 0x8000) == (static_cast<uint16_t>(gc - gp) <= 0x8000);
        if (d8(gp, dir) < d8(gp, gc) && sameSide) {
            // Between the posts he clears toward the touchline on his own side, with z 0 counting
            // as positive. Wider out he gets the reverse of aimDir.
            if (std::fabs(p->posZ) <= 1067.0f)
                return angTo(p, X, p->posZ >= 0.0f ? 5160.0f : -5160.0f);
            return (p->aimDir + 0x8000) & 0xffff;
        }
    }
    return dir;
}

// The kick layer's names for these: the header try of the first-time strike
// (its direction is the header's own) and the safe clearance direction.
int32_t actHeaderTry(PlayerObject *p, int32_t, int32_t) { return actTryHeader(p); }
int32_t actSafeClearDir(PlayerObject *p, int32_t dir) { return actOwnGoalGuard(p, dir); }
