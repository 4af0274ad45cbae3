// State 32: the overhead kick.  A player with his back more or less to the
// attacked goal jumps to a ball crossing in front of him, turns over in the
// air (motion 577, or 874 for a lower ball) and strikes it back over
// himself toward goal at the planned frame, then falls and lands.
#include "prg/match/ball/kick.h"
#include "prg/match/present/sound.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/state_duel/st_receive.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace rcv;

// Four gates, and all must hold: the ability value above 74, the attacked goal within 4608 units
// (21233664 is 4608 squared), no rival contesting the ball point, and a run not too fast.
// Tiredness lowers the speed limit, so at 50 he must be at 3752 or slower.
static bool overheadAllowed(PlayerObject *p)
{
    return rcv::raw(p, 9, 10) > 74 && actDistSqToAttackedGoal(p) <= 21233664u &&
           actBallPointContested(p, actFramesForSpeed(16), 147456) == 0 && p->speed <= 4352 - 12 * p->tiredness;
}

// Returns 1 once the state is entered and 0 otherwise. Up to the motStart call a failed attempt
// changes nothing on the player; the trial work goes into the shared contact point in matchState.
int32_t actTryOverheadKick(PlayerObject *p)
{
    if (!overheadAllowed(p))
        return 0;
    int32_t k0 = actMotionFrames(16.0f, motTimeStep);
    int32_t aim = actShotAimDir(p, k0 + 1, 0);
    if (d8(p->facing, aim + 0x8000) >= 112)
        return 0;
    // The body is turned to have its back to the aim, so the facing is compared with the aim plus
    // half a turn.
    int32_t body = limitTo(aim + 0x8000, p->facing, 0x5800);
    int32_t K = sk(p, 4, 0, 50);
    // Three starts are tried. Skipping f frames of the clip brings the contact f frames nearer, so
    // 16, 15 and 14 frames pair with starts 0, 1 and 2.
    for (int32_t n = 16, f = 0; n >= 14; n--, f++) {
        int32_t i = actMotionFrames(static_cast<float>(n), motTimeStep);
        if (ballObject.speed > 12288 && ballObject.predVert[ix(i)] < -1504)
            return 0;
        if (d8(p->facing, body) >= 66)
            continue;
        int32_t mirror = actMotionMirrorCloser(p, 577, 0, static_cast<uint16_t>(body), i);
        contactAt(p, 577, 0, body, mirror);
        int32_t m = 577;
        // Larger y is lower here. A ball more than 32 below the contact point of 577 needs motion
        // 874, and the contact point is worked out again for it.
        if (pY(i) > cY() + 32.0f) {
            m = 874;
            contactAt(p, 874, 0, body, mirror);
        }
        if (mtRandomPercent(static_cast<int16_t>(sk(p, 4, 14, 40) - 20)))
            matchState.contactPointY += static_cast<float>(8 + mtRandom(16));
        // Distance over i + 1 steps, because the entry below already takes the first step of the
        // rise.
        int32_t speed = tI(static_cast<float>(distC(i)) * div() / static_cast<float>(i + 1));
        int32_t dir = angleC(i);
        if (actRunDirAllowed(p, dir) == 0)
            continue;
        // The speed needed may be cut by the turn limit or by the present speed plus 1024. The
        // meeting test further down therefore runs on the capped values, not on the ideal ones.
        speed = imin(imin(speed, actTurnSpeedLimit(p, dir, p->heading, 10 * K + 3584, 64)), p->speed + 1024);
        int32_t vy = tI((pY(i) - cY()) * div() / static_cast<float>(i + 1));
        // Negative is upward, so skill raises the highest jump: K of 80 allows -576 per frame.
        vy = imax(imin(vy, m == 577 ? 1536 : 256), -256 - 4 * K);
        contactCarry(i + 1, dir, speed, static_cast<float>((i + 1) * vy) / div());
        if (actContactMeetsBall(p, i, 1, 1, 82944) == 0)
            continue;
        MotionInstance *mi = p->motion.get();
        motStart(mi, static_cast<uint16_t>(m), static_cast<float>(f));
        mi->rate = actFramesToContactPer(p, i);
        motBlendSelf(mi, 6);
        p->ballTouchState = 0;
        mi->mirror = static_cast<uint8_t>(mirror);
        p->targetFacing = static_cast<uint16_t>(body);
        // Part of a large turn is taken at once, and turnStep spreads the rest over the i frames
        // to contact, so this must come before it.
        p->facing = limitTo(p->facing, body, 0x2000);
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, body, i));
        p->velY = static_cast<float>(vy);
        p->act.contactFrameEnd = static_cast<uint8_t>(i);
        p->heading = static_cast<uint16_t>(dir);
        p->speed = p->motionSpeed = speed;
        actAerialChallenge(p);
        stb::enter(p, ACT_ST_OVERHEAD_KICK, 0);
        p->posY += static_cast<float>(vy) / div();
        return 1;
    }
    return 0;
}

static void overheadStrike(PlayerObject *p)
{
    uint16_t m = p->motion->motionId;
    float y0 = ballObject.predY[0];
    int32_t D = limitTo(actKickDirSpread(p, p->targetFacing + 0x8000, 1), p->facing + 0x8000, 0x2400);
    int32_t V, L;
    // A ball more than 16 below the contact point in motion 577 takes the other branch, with a
    // negative lift that drives it down.
    if (y0 <= cY() + 16.0f || m == 874) {
        V = mtRandom(1024) + 18432;
        L = mtRandom((99 - sk(p, 4, 7, 50)) / 3 + 18);  // the level may draw too: after
        L += actCpuKickLevel(p) - 2;
        if (m == 874) {
            L = imax(L, 20);
            V = V - 188 * mtRandom(8) - 8064;
        }
        // Some high shots lose pace in proportion to lift: L of 40 and a draw of 10 take off 50 *
        // 40 * 188 / 100 = 3760.
        if (mtRandom(3) == 0 && L > 32 && mtRandomPercent(static_cast<int16_t>(sk(p, 4, 14, 40) - 10)))
            V -= (mtRandom(20) + 40) * L * 188 / 100;
    } else {
        V = mtRandom(1024) + 19456;
        L = mtRandom(4) - 13;
    }
    mtEffectCue(2);
    spinSet(onLeft(D, p->facing), 128 - mtRandom(64), 0);
    ballObject.spin = -1024 - mtRandom(1024);
    ballKick(p, D, V, 2 * L, 0);
    ballObject.state = BALL_TOUCHED;
    actShotAftermath(p, 3);
}

// The turn over in the air: 0x666 per frame for 577, -0x222 for 874.
static void overheadTurn(PlayerObject *p)
{
    spinBody(p, p->motion->motionId == 577 ? 0x666 : -0x222);
}

void actStateOverheadKick(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    if (p->actSub == 0)
        p->actSub = 1;
    if (p->actSub == 1) {
        motStepForward(mi);
        actTurnFacing(p, static_cast<int16_t>(p->turnStep));
        p->posY += p->velY / div();
        if (mi->frameNo >= p->act.contactFrameEnd) {
            // A missed ball skips the strike but not the change to sub-state 2, so he falls either
            // way.
            if (actBallContactTest(p, 1, 1))
                overheadStrike(p);
            p->ballTouchState = 3;
            int32_t left = 26 - tI(mi->time);
            // The fall is sized to reach the ground at motion time 26. With posY at -100 and 10
            // frames left, each step gives back 10. The zero test guards the division.
            p->velY = left != 0 ? div() * p->posY / static_cast<float>(left) : 0.0f;
            p->actSub = 2;
        }
    } else if (p->actSub == 2) {
        motStepForward(mi);
        overheadTurn(p);
        p->posY -= p->velY / div();
        actKickBodyContact(p);
        // velY was given the sign of posY, so opposite signs mean the last step went past the
        // ground.
        if (oppositeSigns(p->posY, p->velY))
            p->posY = 0.0f;
        p->speed = p->speed * 98 / 100;
        if (tI(mi->time) >= 26) {
            p->actSub = 3;
            p->posY = 0.0f;
        }
    } else if (p->actSub == 3) {
        motStepForward(mi);
        // Motion 577 stops turning at time 36, while 874 turns through the whole sub-state.
        if (mi->motionId != 577 || mi->time < 36.0f)
            overheadTurn(p);
        motApplyMotionSpeed(p);
        actSettleAfterMotion(p);
    }
    actPlanReachIfStale(p);
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
}
