// The side volleys: a player in the attacking half meets a ball in the air
// with his body turned a quarter turn from the shot and strikes it at goal,
// standing (30, motions 802-807, struck at frame 10) or jumping (31,
// motions 276-278, struck at frame 16, then down into state 17).
#include <cmath>

#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/present/sound.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/state_duel/st_receive.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace rcv;

namespace {

// The motion of the list whose contact height at half-frame 0 is nearest to
// height, measured on the height as it is (not cut to whole units); the
// earlier on a tie.
int32_t nearestByHeight(PlayerObject *p, std::initializer_list<int32_t> motions, int32_t height)
{
    // Zero means no motion chosen yet, so the first entry is taken whatever its gap.
    int32_t best = 0;
    float bestGap = 0.0f;
    for (int32_t m : motions) {
        // The call leaves the contact point where cY() reads it, so the two lines must stay
        // together. When the loop ends, cY() still belongs to the last motion of the list, not to
        // the one returned.
        mtMotionContactHeight(p, static_cast<uint16_t>(m), 0);
        float gap = std::fabs(cY() - static_cast<float>(height));
        if (best == 0 || gap < bestGap) {
            best = m;
            bestGap = gap;
        }
    }
    return best;
}

int32_t boost(const PlayerObject *p) { return p->kickBoost; }

// The body direction of a volley aimed at aim with the ball coming from a0.
int32_t volleyBody(int32_t a0, int32_t aim, int32_t *mirror)
{
    *mirror = onLeft(a0, aim);
    // 0x10000 is a full circle, and the mask wraps the result into it. An aim of 0x1000 without
    // mirror gives 0x1000 - 0x4000, which wraps to 0xd000.
    return (*mirror ? aim + 0x4000 : aim - 0x4000) & 0xffff;
}

}  // namespace

int32_t actPickSideVolleyMotion(PlayerObject *p, int32_t height)
{
    // The order of the list settles ties: 802 wins over any other motion with an equal gap.
    return nearestByHeight(p, {802, 806, 807, 803, 804}, height);
}

int32_t actPickJumpVolleyMotion(PlayerObject *p, int32_t height) { return nearestByHeight(p, {277, 278, 276}, height); }

// ---------------------------------------------------------------------------
// 30: the side volley.

static bool sideVolleyAllowed(PlayerObject *p)
{
    // A touchCount of 17 to 24 passes only with bounceCount above 1; from 25 on the bounces no
    // longer matter. The speed limit falls with tiredness: at 50 it is 3840 - 600 = 3240.
    return p->speed <= 3840 - 12 * p->tiredness && (matchState.bounceCount > 1 || matchState.touchCount > 24) &&
           matchState.touchCount > 16 && actBallPointClear(p, 1, 10) != 0 && actBallPointContested(p, 10, 65536) == 0;
}

int32_t actTrySideVolley(PlayerObject *p)
{
    if (!sideVolleyAllowed(p))
        return 0;
    int32_t a0 = angleP(p, 0);
    // Each pair holds the motion frames left until contact and the frame to start the motion at.
    // They add up to 10, the strike frame, so the soonest contact is tried first and joins the
    // motion latest.
    static const int32_t plans[5][2] = {{6, 4}, {7, 3}, {8, 2}, {9, 1}, {10, 0}};
    bool fast = ballObject.speed > topRun(p);
    for (const auto &plan : plans) {
        int32_t i = actMotionFrames(static_cast<float>(plan[0]), motTimeStep);
        int32_t f = plan[1];
        // A ball faster than the player can run and moving on along the line from him to it would
        // not be caught, so this plan is dropped.
        if (fast && d8(angleP(p, i), ballObject.direction) <= 32)
            continue;
        int32_t aim = actShotAimDir(p, i, 1);
        int32_t mirror;
        int32_t body = volleyBody(a0, aim, &mirror);
        int32_t m = actPickSideVolleyMotion(p, tI(pY(i)));
        if (d8(body, a0) >= 96 || (fast && d8(body, ballObject.direction) <= 40))
            continue;
        // Picking the motion left another motion's contact point behind. This sets the point of m
        // in the planned pose, and the height test below depends on it.
        contactAt(p, m, 0, body, mirror);
        if (pY(i) > cY() + 60.0f)
            continue;
        int32_t cap = 4352 - 12 * p->tiredness;
        if (!actPlanContactMotion(p, static_cast<uint16_t>(m), mirror, f, i, static_cast<uint16_t>(body), cap,
                                  motTimeStep)) {
            // Only 802 has a substitute: when its plan fails, 807 is tried with the same timing
            // and body direction before moving to the next pair.
            if (m != 802)
                continue;
            m = 807;
            if (!actPlanContactMotion(p, 807, mirror, f, i, static_cast<uint16_t>(body), cap, motTimeStep))
                continue;
        }
        MotionInstance *mi = p->motion.get();
        motStart(mi, static_cast<uint16_t>(m), static_cast<float>(f));
        mi->rate = actFramesToContactPer(p, i);
        motBlendSelf(mi, 6);
        p->targetFacing = static_cast<uint16_t>(body);
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, body, i));
        // planHeading and planSpeed are read as the results of the actPlanContactMotion call that
        // succeeded, so no other plan may be made in between.
        p->heading = matchState.planHeading;
        // The aim is kept here until the strike, which takes its kick direction from it.
        p->act.dribbleDir = static_cast<uint16_t>(aim);
        p->speed = matchState.planSpeed;
        mi->mirror = static_cast<uint8_t>(mirror);
        p->ballTouchState = 0;
        // A charge built up in the shooting state is carried into the volley; from other states it
        // starts at zero. The test has to come before enter changes the state.
        if (p->actState != ACT_ST_SHOOT)
            p->act.power = 0;
        stb::enter(p, ACT_ST_SIDE_VOLLEY, 0);
        return 1;
    }
    return 0;
}

// The speed and lift of a side volley driven down or struck through.
static void sideVolleyPace(PlayerObject *p, float y0, int32_t *V, int32_t *L)
{
    uint32_t G = actDistSqToAttackedGoal(p);
    float c = cY();
    // Y grows downward, so y0 above c means the ball is below the contact point. More than 20
    // below is always driven down; from 4 to 20 below it takes lucky draws and a goal nearer than
    // 3584 units. The draws stop at the first failed test, so reordering them changes the random
    // sequence.
    if (y0 > c + 20.0f || (mtRandom(2) == 0 && G < 12845056u &&
                           mtRandom((99 - sk(p, 4, 14, 40)) / 10 + 1) == 0 && y0 > c + 4.0f)) {
        *V = mtRandom(1024) + 1024 + (boost(p) * 284 >> 8);
        *L = mtRandom(8) - 30;
        return;
    }
    int32_t t = mtRandom(1024) + (boost(p) * 284 >> 8);
    int32_t A = mtRandom((99 - sk(p, 3, 14, 30)) / 10) + 2;
    // Beyond 4096 units the lift grows with distance: at 5120 units it gains 5120 / 512 = 10.
    if (G > 16777216u)
        A += tI(mtSqrt(static_cast<float>(G))) / 512;
    if (fastFoot(p)) {
        *V = t * 108 / 100;
        A -= 2;
    } else {
        *V = t;
    }
    // Half the height gap becomes lift. With c = -100, y0 = -120 and A = 5 this gives 10 + 5 = 15.
    // A ball below the contact point is then held to a negative lift by the next tests.
    int32_t l = tI((c - y0) * 0.5f + static_cast<float>(A));
    if (y0 > c + 8.0f && l >= -3)
        l = -4;
    else if (y0 > c && l >= -1)
        l = -2;
    // A ball above the contact point may fly up to 27 higher. A bumped player always takes that
    // draw; otherwise it follows a failed skill roll.
    if (y0 < c) {
        if (p->bumped != 0)
            l += mtRandom(28);
        else if (!mtRandomPercent(static_cast<int16_t>(sk(p, 3, 14, 30))))
            l += mtRandom(28);
    }
    *L = l;
}

static void sideVolleyStrike(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    float y0 = ballObject.predY[0], c = cY();
    int32_t V, L;
    sideVolleyPace(p, y0, &V, &L);
    if (mi->motionId == 804)
        V = V * 94 / 100;
    if (mi->mirror != foot(p)) {
        V -= actAbilityExtra(p, 2048);
        L += actAbilityExtra(p, 8);
    }
    int32_t u = actKickDirSpread(p, p->act.dribbleDir, 1);
    int32_t centre = mi->mirror ? p->facing - 0x3000 : p->facing + 0x3000;
    // The centre lies 0x3000 to the shooting side of the facing. Mirrored, the window runs from
    // facing - 0x5800 to facing - 0x800, which includes the ideal quarter turn at facing - 0x4000.
    int32_t D = limitTo(u, centre, 0x2800);
    if (d8(D, ballObject.direction) <= 32)
        V -= 10 * sk(p, 3, 21, 30) + 1058;
    // A height limit scaled to the player: at 183 cm it is 64 units above the ground, hence -64.
    int32_t hk = -(64 * actHeightCm(p)) / 183;
    if (y0 < static_cast<float>(hk) && y0 > c + 8.0f) {
        int32_t l2 = tI(static_cast<float>(mtRandom(28) + 30) * (c + 8.0f - y0) * 0.005f + 4.0f);
        V += (mtRandom(30) + 30) * (L - l2) * 188 / 100;
        L = l2;
    }
    // A ball well above the contact point is lifted more and loses pace. With hk = -64, c = -60
    // and y0 = -108, k is 40: the lift gains at least 10 and the speed loses 10 * 188 = 1880.
    if (y0 < static_cast<float>(hk) && y0 < c - 8.0f) {
        int32_t k = tI(c - 8.0f - y0);
        if (c < static_cast<float>(hk))
            k /= 2;
        L += k / 4 + k * mtRandom(99 - sk(p, 3, 14, 30)) / 400;
        V -= (k / 4) * 188;
    }
    if (L > 20 && y0 > c - 8.0f && ballObject.vertSpeed > 3008.0f) {
        ballObject.spin = mtRandom(2048) + 2560;
        L = L * 12 / 10;
    } else {
        ballObject.spin = -mtRandom(1024) - 2048;
    }
    p->act.scratchAngleB = static_cast<uint16_t>(d8(D, p->act.dribbleDir));
    actKickFlightTuning(p, D, p->act.scratchAngleB);
    // Keeps 51 to 100 percent of the curve. It has to follow the flight tuning and precede
    // ballKick.
    ballObject.curveCount = static_cast<uint16_t>((100 - mtRandom(50)) * ballObject.curveCount / 100);
    ballObject.curveSide = static_cast<uint8_t>(onLeft(D, p->act.dribbleDir));
    ballKick(p, D, V, L, 0);
    ballObject.touchLock = 4;
    ballObject.state = BALL_TOUCHED;
    mtEffectCue(2);
    actShotAftermath(p, 2);
}

void actStateSideVolley(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    if (p->actSub == 0) {
        actTurnFacing(p, static_cast<int16_t>(p->turnStep));
        if (motIsAtFrame(mi, 10.0f)) {
            // The sub-state moves on before the contact test, so the strike gets one try, hit or
            // miss. On a miss the player also gives up the ball if he owned it.
            p->actSub = 1;
            p->waitFrames = 8;
            p->ballTouchState = 3;
            if (actBallContactTest(p, 1, 1) == 0) {
                if (matchState.ballOwnerId == p->id)
                    matchState.ballOwnerId = 0;
            } else {
                sideVolleyStrike(p);
            }
        }
    } else if (p->actSub == 1) {
        if (p->waitFrames == 0)
            mtPlayerMotionFlagSet(p->id, 1);
        p->turnStep = static_cast<uint16_t>(actTurnPerFrame(p, 140));
        spinBody(p, p->turnStep);
        motApplyMotionSpeed(p);
        if (actChallengeByNearest(p) == 0)
            actSettleAfterMotion(p);
    }
    actKickBodyContact(p);
    actPlanReachIfStale(p);
    actPadRumble(p, p->act.power);
    mtPlayerMoveStep(p);
}

// ---------------------------------------------------------------------------
// 31: the jumping side volley.

static bool jumpingVolleyAllowed(PlayerObject *p)
{
    return rcv::raw(p, 9, 10) >= 85 && p->speed <= 4864 - 12 * p->tiredness &&
           actBallPointContested(p, 16, 331776) == 0 && actDistSqToAttackedGoal(p) <= 37748736u;
}

int32_t actTryJumpingVolley(PlayerObject *p)
{
    if (!jumpingVolleyAllowed(p))
        return 0;
    int32_t a0 = angleP(p, 0);
    int32_t i = actFramesForSpeed(16);
    // The ball must be at least the scaled 288 units up at contact, and neither start nor end too
    // far round the player.
    if (pY(i) > static_cast<float>(actScaleByHeight(p, -288)) || d8(p->facing, a0) >= 64 ||
        d8(a0, angleP(p, i)) >= 80)
        return 0;
    int32_t aim = actShotAimDir(p, i, 1);
    int32_t mirror;
    int32_t body = limitTo(volleyBody(a0, aim, &mirror), p->facing, 0x4000);
    int32_t m = actPickJumpVolleyMotion(p, tI(pY(i)));
    contactAt(p, m, 0, body, mirror);
    int32_t dir = angleC(i);
    int32_t speed = tI(static_cast<float>(distC(i)) * div() / 16.0f);
    int32_t K = sk(p, 4, 0, 50);
    int32_t cap = 10 * K + 4096;
    if (m == 276)
        cap = cap * 7 / 10;
    cap = imin(cap, p->speed + 1024);
    speed = imin(speed, actTurnSpeedLimit(p, dir, p->heading, cap, 64));
    // Applied last, so this lower bound wins over both the cap and the turning limit: the player
    // never sheds more than 2048 at take-off.
    speed = imax(speed, p->speed - 2048);
    // The height gap is spread over i - 1 frames because the first frame of the state steps the
    // motion without moving posY. The clamp lets a better skill rise faster: K = 50 allows -200.
    int32_t vy = tI((pY(i) - cY()) * div() / static_cast<float>(i - 1));
    vy = imax(imin(vy, 1024), -4 * K);
    // Carries the contact point along with the clamped speed and rise, so the tests below judge
    // what the jump really reaches.
    contactCarry(i + 1, dir, speed, static_cast<float>((i - 1) * vy) / div());
    // With an opponent within 1024 units, the limit of 48 units above the contact point is waived
    // here, though the strike itself still applies it.
    int32_t kind = actDistSqToOpponentChaser(p) < 1048576u ? 1 : 0;
    if (kind == 0 && pY(i) < cY() - 48.0f)
        return 0;
    if (actContactMeetsBall(p, i, 1, kind, 36864) == 0)
        return 0;
    MotionInstance *mi = p->motion.get();
    motStart(mi, static_cast<uint16_t>(m), 0.0f);
    motBlendSelf(mi, 8);
    p->targetFacing = static_cast<uint16_t>(body);
    actTurnFacing(p, 0x2000);
    p->velY = static_cast<float>(vy);
    p->act.dribbleDir = static_cast<uint16_t>(aim);
    p->heading = static_cast<uint16_t>(dir);
    p->speed = speed;
    p->ballTouchState = 0;
    mi->mirror = static_cast<uint8_t>(mirror);
    stb::enter(p, ACT_ST_JUMPING_VOLLEY, 0);
    return 1;
}

static void jumpingVolleyStrike(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    float y0 = ballObject.predY[0], c = cY();
    int32_t centre = mi->mirror ? p->facing - 0x4000 : p->facing + 0x4000;
    int32_t D = limitTo(actKickDirSpread(p, p->act.dribbleDir, 1), centre, 0x2400);
    int32_t V, L;
    if (y0 > c + 32.0f ||
        (y0 > c + 8.0f && mtRandom(4) == 0 && mtRandom((99 - sk(p, 4, 14, 40)) / 10 + 3) == 0)) {
        V = mtRandom(512) + boost(p) * 80 / 100 + 512;
        L = mtRandom(4) - 15;
    } else {
        V = mtRandom(1024) + boost(p) * 80 / 100;
        if (iabs(tI(c) - tI(y0)) < 8)
            V = (mtRandom(10) + 100) * V / 100;
        int32_t L0 = mtRandom((99 - sk(p, 4, 7, 50)) / 3 + 16);  // the level may draw too: after
        L0 += actCpuKickLevel(p) - 6;
        L = tI((c - y0) * 0.25f + static_cast<float>(L0));
        // The earlier lift is kept and added to. With c = -100, y0 = -120 and L0 = 10, L is first
        // 15, then 10 + 15 + 12 = 37, under the cap of 40.
        if (y0 < c - 4.0f)
            L = tI((c - y0) * 0.5f + static_cast<float>(L + 12));
        L = imin(L, 40);
    }
    if (mi->mirror != foot(p))
        V = V * 9 / 10;
    ballObject.curveSide = static_cast<uint8_t>(mtRandom(2));
    ballObject.curveCount = static_cast<uint16_t>(128 - mtRandom(48));
    ballObject.spin = y0 > c && ballObject.vertSpeed > 3008.0f ? mtRandom(2048) + 3072 : -4096 - mtRandom(2048);
    strikeKick(p, D, V, 2 * L);
    actShotAftermath(p, 11);
}

static void jumpingVolleyFall(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    // The frames left after the 16 already played, leaving out the last two of the motion. The
    // half turn is spread over them: 32 frames give 1024 each. At zero the division is skipped and
    // the old step stays.
    int32_t frames = actMotionFrames(static_cast<float>(static_cast<int32_t>(motFrameCount(mi->motionId)) - 2),
                                     mi->rate) - 16;
    if (frames != 0)
        p->turnStep = static_cast<uint16_t>(0x8000 / frames);
    p->posY -= p->velY;
    spinBody(p, p->turnStep);
    // Once posY has passed zero its sign differs from that of velY, which marks the landing.
    if (oppositeSigns(p->posY, p->velY))
        p->posY = 0.0f;
    p->speed = p->speed * 95 / 100;
    if (mi->time > motRecTime(mi->record.syncEnd)) {
        p->speed = p->speed * 9 / 10;
        p->velY = 0.0f;
        p->posY = 0.0f;
    }
    if (motIsFinished(mi)) {
        bool playable = mtKeeper.ballPlayable(p) != 0;
        motStart(mi, playable ? MOT_ID_GK_TURNING_RUN_STEP : MOT_ID_LAND_AFTER_SIDE_VOLLEY, 0.0f);
        stb::enter(p, ACT_ST_DOWN, playable ? 64 : 65);
    }
    if (matchState.lastTouchers[0] != p->id)
        actChaseCoordinate(p);
}

void actStateJumpingVolley(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    if (p->actSub == 0) {
        motStepForward(mi);
        actTurnFacingDefault(p);
        p->actSub = 1;
    } else if (p->actSub == 1) {
        motStepForward(mi);
        actTurnFacingDefault(p);
        p->posY += p->velY / div();
        // Refreshes the contact point for the current frame and facing; the height test and the
        // strike below read it through cY().
        contactAt(p, mi->motionId, tI(mi->time), p->facing, mi->mirror);
        if (motIsAtFrame(mi, 16.0f)) {
            if (actBallContactTest(p, 1, 1) && !(ballObject.predY[0] < cY() - 48.0f))
                jumpingVolleyStrike(p);
            // Runs after a miss too, since the player has to come down either way.
            actLandingVelocity(p);
            p->actSub = 2;
        }
    } else if (p->actSub == 2) {
        jumpingVolleyFall(p);
    }
    actPlanReachIfStale(p);
    if (!(ballObject.contactKind == 4 && matchState.lastTouchers[0] == p->id))
        p->ballTouchState = 3;
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
}
