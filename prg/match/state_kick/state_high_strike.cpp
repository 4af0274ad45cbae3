// The one-touch strikes at goal on a ball above knee height: state 41 (a
// running strike with motion 805, or 466 for a ball too high for it, struck
// at frame 10; a shooter in state 4 plays it in his own state) and state 66
// (motion 940, the player launched along his run, struck between frames 6
// and 9, then into state 13).
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/present/sound.h"
#include "prg/match/state_duel/st_receive.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion_record.h"

using namespace rcv;

namespace {

// The keepers sit at fixed places in motPlayers: 1 for side 0 and 12 for side 1, so each side
// looks up the other's.
const PlayerObject *opposingKeeper(const PlayerObject *p) { return &motPlayers[p->side ? 1 : 12]; }

// The ball's contact height band of state 41: the contact point from 192
// below to 128 above the ball.
bool inBand41(float ballY)
{
    // Both limits are excluded. A contact height of -600 with the ball at -420 gives -180 and
    // passes; with the ball at -408 it gives -192 and fails.
    float d = cY() - ballY;
    return d > -192.0f && d < 128.0f;
}

// A ball too high for motion 805 is struck with 466, which needs the
// opposing keeper close in front (unless a shooter in state 4 plays it).
bool highStrikeAllowed(PlayerObject *p, int32_t ai)
{
    if (p->actState == ACT_ST_SHOOT && p->act.shotStyle != 0)
        return true;
    const PlayerObject *k = opposingKeeper(p);
    int32_t ak = mtAngleTo(p->posX, p->posZ, k->posX, k->posZ) & 0xffff;
    uint32_t dsq = static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(k->posX), tI(k->posZ)));
    // The keeper must lie in nearly the same direction as the ball and within 384 (384 * 384 =
    // 147456).
    return d8(ak, ai) <= 32 && dsq <= 147456u;
}

bool state41Ruled(PlayerObject *p)
{
    // Up is negative, so the second test refuses a ball that will be less than 96 off the ground
    // at entry 10.
    if (d8(p->facing, p->heading) > 47 || ballObject.predY[10] >= -96.0f)
        return true;
    // The distances are squared. Refused when keeper or goal is over 2048 away, the ball is slow
    // and no chaser is within 512; the next test refuses when the goal is over 4096 and the keeper
    // over 2048 away.
    if (actDistSqToKeeperOrGoal(p) > 4194304u && ballObject.speed < 8192 && actDistSqToOpponentChaser(p) >= 262144u)
        return true;
    if (actDistSqToAttackedGoal(p) > 16777216u && actDistSqToOpposingKeeper(p) > 4194304u)
        return true;
    return actBallPointContested(p, 10, 65536) != 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// 41.

int32_t actTryState41(PlayerObject *p)
{
    // The function writes to the player only after the last refusal, so a return of 0 leaves his
    // motion, speed and state as its own code found them.
    if (state41Ruled(p))
        return 0;
    int32_t i = actFramesForSpeed(10);
    int32_t aim = actShotAimDir(p, i + 1, 1);
    int32_t ai = angleP(p, i);
    if (d8(p->facing, ai) > 47 || d8(p->facing, aim) > 47)
        return 0;
    // Above his normal run the ball must be much closer to straight ahead: 15 instead of 47.
    if (p->speed > topRun(p) && d8(p->facing, ai) > 15)
        return 0;
    // A fast ball running away along his line is left alone when no opponent will be within 1024
    // of it at entry 16.
    if (ballObject.speed > topRun(p) && d8(ai, ballObject.direction) <= 40 &&
        actNearestOpponentDistSqAt(p, pX(16), pZ(16)) >= 1048576u)
        return 0;
    int32_t m = 805;
    // The contact height of 805 must be set before it is compared with the ball. contactAt below
    // sets the contact again for the motion finally chosen.
    mtMotionContactHeight(p, 805, 0);
    if (pY(i) < cY() - 128.0f) {
        m = 466;
        if (!highStrikeAllowed(p, ai))
            return 0;
    }
    contactAt(p, m, 0, ai, foot(p));
    int32_t cdir = angleC(i);
    if (!(d8(p->heading, aim) < 48 && d8(p->heading, cdir) < 48))
        return 0;
    int32_t K = sk(p, 4, 0, 50);
    int32_t run = motDistanceToFrame(p, static_cast<uint16_t>(m), 0.0f, 10.0f, motTimeStep);
    // Guards the division when the motion covers no distance by frame 10. The limits then apply in
    // order: at speed 4000 the floor is 1952 and the ceiling 6048, but a turn limit of 1500 comes
    // after the floor and wins.
    int32_t s1 = run != 0 ? tI(static_cast<float>(distC(i)) * div() * 256.0f / static_cast<float>(run)) : 0;
    s1 = imax(s1, p->speed - 2048);
    s1 = imin(s1, actTurnSpeedLimit(p, cdir, p->heading, p->topSpeed - 1024 + 10 * K, 64));
    s1 = imin(s1, p->speed + 2048);
    // The vertical step per frame, from 4 up to 16 down. With i = 9 and a gap of -100 the wanted
    // -10 is cut to -4, so the contact moves only 40 up in 10 frames; the band test after
    // contactCarry decides whether that is enough.
    int32_t vy = imax(imin(tI((pY(i) - cY()) / static_cast<float>(i + 1)), 16), -4);
    contactCarry(i + 1, cdir, s1, static_cast<float>((i + 1) * vy));
    if (!inBand41(pY(i)))
        return 0;
    int32_t kind = ballObject.speed >= 5120 ? 1 : 0;
    if (actContactMeetsBall(p, i, 0, kind, ballObject.speed <= 12288 ? 36864 : 82944) == 0)
        return 0;
    MotionInstance *mi = p->motion.get();
    motStart(mi, static_cast<uint16_t>(m), 0.0f);
    motBlendSelf(mi, 6);
    p->targetFacing = static_cast<uint16_t>(ai);
    actTurnFacingDefault(p);
    // Reads the speed he had before the strike, so it must stay ahead of the assignment of s1.
    // When fast, his heading may change by at most 0x2000, an eighth of a turn.
    p->heading = p->speed > 5376 - 12 * p->tiredness ? limitTo(cdir, p->heading, 0x2000) : static_cast<uint16_t>(cdir);
    p->velY = static_cast<float>(vy);
    // The first frame's step is applied at once; actState41 adds velY undivided on each later
    // rising frame.
    p->posY = static_cast<float>(vy);
    p->motionSpeed = p->speed = s1;
    p->ballTouchState = 0;
    mi->mirror = static_cast<uint8_t>(foot(p));
    p->act.scratchByteD = 4;
    p->act.dribbleDir = static_cast<uint16_t>(aim);
    p->act.reachMark = 0;
    // A shooter keeps his own state and moves to sub-state 39. The strike inside actState41 is
    // made only in ACT_ST_HIGH_STRIKE.
    if (p->actState == ACT_ST_SHOOT) {
        p->actSub = 39;
    } else {
        stb::enter(p, ACT_ST_HIGH_STRIKE, 0);
        p->act.power = 0;
    }
    return 1;
}

static void strike41(PlayerObject *p)
{
    int32_t D = limitTo(actKickDirSpread(p, p->act.dribbleDir, 1), p->facing, 0x2C00);
    int32_t dF = d8(D, p->facing);
    // The further the kick turns from his facing, the weaker it is: dF 0 gives 20480 and dF 40
    // gives 19840, plus up to 1023 at random.
    int32_t V = mtRandom(1024) + (1280 - dF) * 16;
    bool onRun = d8(D, p->heading) <= 32;
    if (onRun)
        V += p->speed / 32;
    int32_t L;
    uint16_t m = p->motion->motionId;
    if (m == 466) {
        L = mtRandom(16) + 64;
    } else if (!mtRandomPercent(static_cast<int16_t>(sk(p, 4, 14, 40) - 40))) {
        L = mtRandom((111 - sk(p, 4, 7, 50)) * 2) + 2;  // the level may draw too: after
        L += 2 * actCpuKickLevel(p);
    } else {
        L = mtRandom(12) + 8;
    }
    L = imin(L, 80);
    // Each unit of L costs 94 of power, so the top value of 80 takes off 7520.
    V -= L * 188 / 2;
    // A strike along his run with 805 adds one and a half times his speed: 6000 at speed 4000,
    // besides the small share added above.
    if (m == 805 && onRun)
        V += p->speed * 15 / 10;
    spinSet(onLeft(D, p->facing), 128 - dF / 4 - mtRandom(32), 0);
    ballObject.spin = -512 - mtRandom(512);
    strikeKick(p, D, V, L);
    actShotAftermath(p, 11);
}

void actState41(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    mtPlayerMotionFlagSet(p->id, 1);
    motStepForward(mi);
    actTurnFacingDefault(p);
    // The phase lives in reachMark, which actTryState41 sets to 0: 0 rises and strikes, 1 comes
    // down, 2 is on the ground.
    uint8_t &phase = p->act.reachMark;
    if (phase == 0) {
        p->posY += p->velY;
        if (p->actState == ACT_ST_HIGH_STRIKE && motIsAtFrame(mi, 10.0f) && actBallContactTest(p, 0, 0) &&
            inBand41(ballObject.predY[0])) {
            // The ball is moved to the contact point before the kick, so its flight starts there.
            // Its height is kept from -56 upward; a lower one, such as -30, becomes -40.
            ballObject.posX = cX();
            ballObject.posZ = cZ();
            ballObject.posY = ballObject.predY[0] <= -56.0f ? ballObject.predY[0] : -40.0f;
            strike41(p);
        }
        motApplyMotionSpeed(p);
        // From the key frame on he comes down: the landing velocity is set once here and then
        // subtracted in phase 1 until syncEnd, where posY is cleared.
        if (mi->time > motRecTime(mi->record.keyFrame)) {
            actLandingVelocity(p);
            phase = 1;
        }
    } else if (phase == 1) {
        p->ballTouchState = 3;
        motApplyMotionSpeed(p);
        p->posY -= p->velY;
        if (mi->time >= motRecTime(mi->record.syncEnd)) {
            p->posY = 0.0f;
            phase = 2;
        }
    } else if (phase == 2) {
        motApplyMotionSpeed(p);
        // Three times in four the motion 805 ends in a stagger. The draw comes last, so it is made
        // only at frame 22 of that motion.
        if (mi->motionId == 805 && motIsAtFrame(mi, 22.0f) && mtRandom(4) != 0) {
            motStart(mi, MOT_ID_KNOCK_STAGGER, 8.0f);
            mi->changeMark = 255;
            motBlendSelf(mi, 4);
            stb::enter(p, ACT_ST_KNOCKED, 4);
        }
        actSettleAfterMotion(p);
    }
    actPlanReachIfStale(p);
    mtPlayerMoveStep(p);
    actPadRumble(p, p->act.power);
    actGoalFrameCollide(p);
}

// ---------------------------------------------------------------------------
// 66.

static bool state66Ruled(PlayerObject *p)
{
    return d8(p->facing, ballObject.direction) > 95 || d8(p->facing, p->heading) > 31 ||
           actDistSqToAttackedGoal(p) > 16777216u || actBallPointContested(p, 6, 102400) != 0;
}

int32_t actTryState66(PlayerObject *p)
{
    if (state66Ruled(p))
        return 0;
    // Each pair is the look-ahead in frames and the clip's start frame. Both bring the clip to
    // frame 6 at contact (0 + 6 and 2 + 4), where the strike window of actState66 opens.
    static const int32_t plans[2][2] = {{6, 0}, {4, 2}};
    int32_t K = sk(p, 4, 0, 50);
    int32_t h = actHeightCm(p);
    for (const auto &plan : plans) {
        int32_t i = actFramesForSpeed(plan[0]);
        // The required ball height grows with the player's: a height of 183 asks for -96 or
        // higher, 190 for -99.
        if (!(pY(i) <= static_cast<float>(-(96 * h) / 183)))
            continue;
        int32_t aim = actShotAimDir(p, i + 1, 1);
        int32_t ai = angleP(p, i);
        int32_t aBall = mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ) & 0xffff;
        if (!(d8(p->facing, ai) < 32 && d8(aBall, ai) < 64))
            continue;
        contactAt(p, 940, 0, ai, foot(p));
        if (!(d8(aim, angleC(i)) < 72))
            continue;
        int32_t s1 = tI(static_cast<float>(distC(i)) * div() / static_cast<float>(i + 1));
        int32_t cap = imin(actTurnSpeedLimit(p, ai, p->heading, p->topSpeed + 10 * K, 64), p->speed + 2048);
        // The floor of 2048 applies only below the cap. With a cap of 5000, a wanted 1500 becomes
        // 2048 and 6000 becomes 5000.
        int32_t speed = s1 >= cap ? cap : imax(s1, 2048);
        // The launch speed that carries the contact point to the ball's
        // height at entry i (negative rises), at most 3072 downward and at
        // most 1024 + 5K upward: an abler player jumps higher.
        int32_t vy = imax(imin(tI((pY(i) - cY()) * div() / static_cast<float>(i + 1)), 3072), -1024 - 5 * K);
        contactCarry(i + 1, ai, speed, static_cast<float>((i + 1) * vy) / div());
        // The limits are 320 and 448 squared, the wider one for a very fast ball. If the contact
        // fails, the loop goes on to the shorter plan.
        int64_t limit = ballObject.speed < 24576 ? 102400 : 200704;
        if (actContactMeetsBall(p, i, 1, 1, limit) == 0)
            continue;
        MotionInstance *mi = p->motion.get();
        p->targetFacing = static_cast<uint16_t>(ai);
        motStart(mi, MOT_ID_HIGH_STRIKE, static_cast<float>(plan[1]));
        actTurnFacingDefault(p);
        p->speed = speed;
        p->heading = static_cast<uint16_t>(ai);
        p->ballTouchState = 0;
        // velY is kept undivided here, unlike in state 41; actState66 divides it by div() on each
        // frame, and this line applies the first share.
        p->posY = static_cast<float>(vy) / div();
        p->velY = static_cast<float>(vy);
        mi->mirror = static_cast<uint8_t>(foot(p));
        p->act.scratchByteD = 4;
        p->act.dribbleDir = static_cast<uint16_t>(aim);
        p->act.word7 = distC(i);
        stb::enter(p, ACT_ST_HIGH_STRIKE_LEAP, 0);
        return 1;
    }
    return 0;
}

static void strike66(PlayerObject *p)
{
    int32_t D = limitTo(actKickDirSpread(p, p->act.dribbleDir, 1), p->facing, 0x3200);
    int32_t dF = d8(p->facing, D);
    int32_t V = mtRandom(1024) + (2688 - dF) * 8;
    // A strike nearly straight ahead gains from the run: speed 4048 adds 1024 + 1000 = 2024.
    if (dF < 24 && p->speed > 2048)
        V += 1024 + (p->speed - 2048) / 2;
    int32_t B;
    if (mtRandom(2) != 0 && mtRandom((99 - sk(p, 4, 14, 40)) / 10 + 2) == 0) {
        B = mtRandom(4) + 4;
    } else {
        B = mtRandom(111 - sk(p, 4, 7, 50));  // the level may draw too: after
        B += actCpuKickLevel(p) + 1;
    }
    float y0 = ballObject.predY[0];
    int32_t L = tI((cY() - y0) * 0.25f + static_cast<float>(B));
    // With the contact at -600, the ball at -560 and B = 5, L is -10 + 5 = -5. The ball is more
    // than 16 below the contact, so L becomes -8, and the kick gets twice that, -16.
    L = y0 > cY() + 16.0f ? imin(L, -8) : imin(L, 28);
    spinSet(onLeft(D, p->facing), 144 - dF / 4 - mtRandom(32), 0);
    ballObject.spin = -512 - mtRandom(512);
    strikeKick(p, D, V, 2 * L);
    actShotAftermath(p, 10);
}

void actState66(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    actTurnFacingDefault(p);
    int32_t t = tI(mi->time);
    // He rises up to frame 7, comes down by the same step until frame 17 and is on the ground from
    // 18.
    if (t >= 1 && mi->time <= 7.0f) {
        p->posY += p->velY / div();
    } else if (t >= 18) {
        p->speed = p->speed * 95 / 100;
        p->posY = 0.0f;
    } else {
        p->speed = p->speed * 97 / 100;
        p->posY -= p->velY / div();
        // Once posY and velY differ in sign he has passed ground level, so he is held at 0 until
        // the clip moves on.
        if (oppositeSigns(p->posY, p->velY))
            p->posY = 0.0f;
    }
    // A window instead of a single frame: if the ball is not yet in contact at frame 6, the test
    // is repeated up to frame 9.
    if ((motIsAtFrame(mi, 6.0f) || t >= 6) && t <= 9 && actBallContactTest(p, 1, 1))
        strike66(p);
    if (motIsFinished(mi)) {
        motStart(mi, MOT_ID_SLIDE_LOOSE_BALL, 24.0f);
        p->act.passReceiver = 0;
        p->act.power = 0;
        stb::enter(p, ACT_ST_SLIDE, 8);
    }
    if (t > 5)
        p->ballTouchState = 3;
    actPlanReachIfStale(p);
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
}
