// The challenge state (12): the frame around the sub-states (stamina, the
// head-height chase plan, the common tail that moves the challenger and lets
// the ball bounce off his body), the run-through challenges, the getting-up
// and blocking recoveries, the shadowing of the nearest opponent, and the
// turn-around hook that a player turning in motion 195 may start.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/match/act/act_body.h"
#include "prg/match/ball/body.h"
#include "prg/match/present/look.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/people/squad.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/record/stats.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion_record.h"

using namespace stb;

namespace {

MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
void step(PlayerObject *p) { motStepForward(mo(p)); }
int32_t sideIx(const PlayerObject *p) { return p->side & 1; }
bool nearest(const PlayerObject *p) { return matchState.padFocusId[sideIx(p)][0] == p->id; }
bool lastToucher(const PlayerObject *p) { return actPlayerById(matchState.lastTouchers[0]) == p; }

// Free player: the chase of the loose ball for his side's nearest, the run
// to the AI target for anyone else.
void endAsFree(PlayerObject *p)
{
    p->heading = p->facing;
    p->actSub = 0;
    // Only the side's nearest man gets the loose-ball state, with the ball's predicted point 8 as
    // his target. The state is written directly here, so the sub-state is cleared by hand above.
    if (nearest(p)) {
        p->kickFollowFrames = 8;
        p->act.chaseEntry = 255;
        actSetTargetClamped(p, ballObject.predX[8], ballObject.predZ[8]);
        p->actState = ACT_ST_LOOSE_BALL;
    } else {
        p->actState = ACT_ST_RUN_TO_TARGET;
    }
}

// Steps the motion, then tests contact. When the motion ends, ownership decides the exit: an
// unowned ball goes through endAsFree, an owned one to the free run.
void runThrough(PlayerObject *p, int32_t F)
{
    step(p);
    p->ballTouchState = 0;
    actChallengeContactStep(p, 0);
    if (finished(p)) {
        start(p, 585, 17.0f, 0);
        if (matchState.ballOwnerId == 0)
            endAsFree(p);
        else
            enter(p, ACT_ST_FREE_RUN, 0);
    }
    if (F > 10) {
        p->heading = p->facing;
        motApproachSpeed(p, tired(p, 6400), p->tiredness + 32);
    }
}

// Plays the turn that actTryTurnChallenge set up, using its turnStep. The stamina cost comes on
// top of the 400 that actStateChallenge takes, so each frame here asks for 700.
void turnHook(PlayerObject *p)
{
    actStaminaAdd(p, -300);
    actChallengeContactStep(p, 3);
    step(p);
    p->facing = static_cast<uint16_t>(p->facing - sense(p) * p->turnStep);
    motApplyMotionSpeed(p);
    if (finished(p)) {
        motChainNext(mo(p));
        enter(p, ACT_ST_FREE_RUN, 0);
    }
}

void blockAfterHit(PlayerObject *p, int32_t F)
{
    step(p);
    motApplyMotionSpeed(p);
    if (finished(p)) {
        p->motionDir = static_cast<uint16_t>(angleToPred(p, 10));
        motStartAtPhase(mo(p), MOT_ID_RUN_CYCLE, 8750);
        enter(p, ACT_ST_FREE_RUN, 0);
    }
    // The first frames leave the touch state as it was; from F = 2 on it is forced to 3 every
    // frame.
    if (F >= 2)
        p->ballTouchState = 3;
}

void gettingUp(PlayerObject *p, int32_t F)
{
    // Kept in a local because the exits below change the player's sub-state while the later tests
    // still need the one this frame began with.
    uint16_t sub = p->actSub;
    if (sub == 130 && p->motion->time < 10.0f)
        p->facing = static_cast<uint16_t>(p->facing + sense(p) * p->turnStep);
    step(p);
    p->ballTouchState = 0;
    if (p->motion->time < 16.0f)
        actChallengeContactStep(p, 0);
    actTackleContactCheck(p);
    // Sub-state 128 leaves through actChallengeLeave and speeds up by approach. 129 and 130 chain
    // to the next motion and take their speed from the motion instead.
    if (sub == 128) {
        if (finished(p)) {
            start(p, 585, 17.0f, 0);
            p->actSub = 0;
            actChallengeLeave(p);
        }
        if (F > 10)
            motApproachSpeed(p, tired(p, 6400), p->tiredness + 32);
        return;
    }
    if (finished(p)) {
        motChainNext(mo(p));
        enter(p, ACT_ST_FREE_RUN, 0);
    }
    if (F > 10) {
        // From motion time 40 he may break off for a loose ball, unless the contact kind is 15.
        // The time is read after the possible chaining, so it belongs to the motion now playing.
        if (p->motion->time >= 40.0f && ballObject.contactKind != 15 && actGoForLooseBall(p))
            return;
        motApplyMotionSpeed(p);
    }
}

void bodyBlock(PlayerObject *p)
{
    actTurnFacingDefault(p);
    step(p);
    // Once he is in the knocked state he only makes this frame's move. Going on would let the
    // finish test below replace that state with the run to target.
    if (actStrikeBalanceCheck(p) && p->actState == ACT_ST_KNOCKED) {
        mtPlayerMoveStep(p);
        return;
    }
    uint16_t sub = p->actSub;
    if (finished(p)) {
        start(p, 0, 0.0f, 0);
        enter(p, ACT_ST_RUN_TO_TARGET, 0);
    }
    float t = p->motion->time;
    switch (sub) {
    case 192:
        // Between 9 and 18 he loses 1% a frame, so 5000 becomes 4950; after 18 the fixed reduction
        // takes over.
        if (t > 18.0f)
            motReduceSpeed(p, 512);
        else if (t > 9.0f)
            p->speed = p->speed * 99 / 100;
        break;
    case 193:
        // From 22 he loses 4% a frame, but until 45 the speed is held at 1024 or more: 1050 gives
        // 1008 and is raised to 1024. After 45 it may fall further.
        if (t >= 22.0f) {
            p->speed = p->speed * 96 / 100;
            if (t < 45.0f && p->speed < 1024)
                p->speed = 1024;
        } else if (t >= 4.0f) {
            p->speed = p->speed * 255 / 256;
        }
        break;
    default: motApplyMotionSpeed(p); break;
    }
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
    actTackleContactCheck(p);
}

void followThroughTurn(PlayerObject *p)
{
    step(p);
    actTurnFacing(p, p->turnStep);
    motApplyMotionSpeed(p);
    if (finished(p)) {
        motChainNext(mo(p));
        enter(p, ACT_ST_FREE_RUN, 0);
    }
}

void turningBlock(PlayerObject *p)
{
    // Whole turns for sub-states 203, 204 and 205 in 65536ths of a circle: 110, 150 and 180
    // degrees. The turn is spread over the motion's length less 2, so a length of 42 gives
    // 20024.89 / 40, cut to 500 a frame for 203.
    static const float kTurn[3] = {20024.89f, 27306.67f, 32768.0f};
    uint16_t sub = p->actSub;
    p->turnStep = static_cast<uint16_t>(static_cast<int32_t>(kTurn[sub - 203] / static_cast<float>(lengthOf(p) - 2)));
    step(p);
    if (actGoForLooseBallLate(p))
        return;
    if (finished(p)) {
        motChainNext(mo(p));
        enter(p, ACT_ST_RUN_TO_TARGET, 0);
        return;
    }
    if (sub == 205)
        p->facing = static_cast<uint16_t>(p->facing - sense(p) * p->turnStep);
    else
        p->facing = static_cast<uint16_t>(p->facing + sense(p) * p->turnStep);
    motApplyMotionSpeed(p);
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
    actTackleContactCheck(p);
}

// Shadowing: a stronger challenger slows the opposing chaser beside him;
// the speed he leaves him is never below 0.
void shadowing(PlayerObject *p)
{
    step(p);
    // The motion restarts only when it has ended and the opposing chaser is more than 288 away;
    // nearer than that it stays finished.
    if (actDistSqToOpponentChaser(p) > 288u * 288u && finished(p))
        start(p, 585, 0.0f, 0);
    PlayerObject *N = actPlayerById(matchState.padFocusId[sideIx(p) ^ 1][0]);
    if (mid(N) == 649) {
        N->facing = turn(N->facing, ballObject.direction, 2048);
        N->heading = turn(N->heading, ballObject.direction, 2048);
    }
    if (mtDistSqF(p->posX, p->posZ, N->posX, N->posZ) <= static_cast<float>(0xc400)) {
        // The limit is the challenger's speed plus the strength difference less 50. Strengths 70
        // against his 80 at speed 3000 give 70 - 80 - 50 + 3000 = 2940, so an opponent at 4000
        // drops to 2940 and one already slower is untouched. The reach is 224 (0xc400 is its
        // square).
        int32_t V = (static_cast<int32_t>(N->bodyStrength) - static_cast<int32_t>(p->bodyStrength)) - 50 + p->speed;
        if (V < N->speed)
            N->speed = std::max(V, 0);
    }
}

// The deflection off his body (steps 3 and 4 of the tail).
void bodyDeflection(PlayerObject *p)
{
    uint16_t ck = ballObject.contactKind;
    if (ck == 15 || !(mtDistSqF(p->posX, p->posZ, ballObject.posX, ballObject.posZ) < static_cast<float>(0x24000)))
        return;
    int32_t D = ballDeflectDirection(p);
    int32_t P;
    uint8_t v = chVariant(p);
    // P is the pace change passed to the body hit. Motion 656 adds the most: a speed of 2000 gives
    // 2800 + 3072 = 5872. The other variants depend on chVariant, and the last case takes 2048 off
    // only when the ball is faster than 0x4000.
    if (mid(p) == 656)
        P = p->speed * 14 / 10 + 3072;
    else if (v == 0)
        P = ck == 3 ? -4096 : p->speed * 9 / 10;
    else if (v == 255)
        P = p->speed;
    else
        P = ballObject.speed > 0x4000 ? -2048 : 0;
    int32_t L = ballDeflectLift(p, D);
    if (matchState.touchCount >= 16 && d8(D, ballObject.direction) >= 0x50)
        L += mtRandom((ballObject.speed + P) / 640);
    // Read before the hit, so the test below concerns whoever owned the ball when it struck him,
    // even if the hit changes ownership.
    uint8_t owner = matchState.ballOwnerId;
    if (!ballBodyHit(p, 24, D, P, L, 0))
        return;
    mtOffsideMarkOnPass(p);
    if (owner != 0) {
        PlayerObject *O = actPlayerById(owner);
        // The order matters: the shoulder bump is tried only on an owner who is not busy, or whose
        // dribble is exposed, and he is sent to settle only if no bump resulted.
        if (!(actIsBusy(O) && !actDribbleSubStateExposed(O)) && !actShoulderBump(p, O) && actPastHoldMotion(O))
            enter(O, ACT_ST_SETTLE, 0);
    }
    actDeflectionGoalCheck(p);
}

// Moves him first, so bodyDeflection measures the ball from his new position. The chase plan is
// reloaded only for his side's nearest man, and contact kind 15 counts only if he touched the ball
// last.
void commonTail(PlayerObject *p)
{
    actCallOffTeammates(p, 0);
    mtPlayerMoveStep(p);
    p->act.steerDir = p->heading;
    uint16_t ck = ballObject.contactKind;
    if (nearest(p) && (ck == 3 || ck == 4 || ck == 11 || (ck == 15 && lastToucher(p)))) {
        actLoadReachPlan(p, p);
        actChaseCoordinate(p);
    }
    bodyDeflection(p);
}

}  // namespace

void actStateChallenge(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 1);
    actStaminaAdd(p, -400);
    // Taken before the sub-state steps or replaces the motion, so the F > 10 tests still see the
    // old value on the frame a motion ends.
    int32_t F = tm(p);
    actChaseAtHeadHeight(p);
    switch (p->actSub) {
    case 0: runThrough(p, F); break;
    case 1: turnHook(p); break;
    case 10: blockAfterHit(p, F); break;
    case 18:
        if (actChallengeFootRunOut(p))
            return;
        break;
    case 128: case 129: case 130: gettingUp(p, F); break;
    // bodyBlock and turningBlock make their own move, so they return here; falling into commonTail
    // would move him twice in one frame.
    case 192: case 193: case 194: case 195: case 196: bodyBlock(p); return;
    case 198: followThroughTurn(p); break;
    case 203: case 204: case 205: turningBlock(p); return;
    case 224: shadowing(p); break;
    default:
        if (actChallengeTackleSub(p))
            return;
        break;
    }
    commonTail(p);
}

// Tries to turn a player in the side-on turn, at frame 8 of it, into a challenge on an opposing
// owner. Returns 0 with nothing changed if a test fails, or 1 once motion 645 has started.
int32_t actTryTurnChallenge(PlayerObject *p, int32_t enterNow)
{
    uint8_t owner = matchState.ballOwnerId;
    if (mid(p) != MOT_ID_TURN_SIDE_ON || !motIsAtFrame(mo(p), 8.0f) || owner == 0)
        return 0;
    PlayerObject *O = actPlayerById(owner);
    if ((O->side & 1) == sideIx(p))
        return 0;
    const MatchPlayerRecord *r = mtPlayerRecordOf(p);
    if ((r && r->cautions != 0) || p->outfield >= 22)
        return 0;
    // The random draw is made only when stamina is under 20%, and then just a draw of 0 lets the
    // challenge go on.
    if (actStaminaPercent(p) < 20 && mtRandom(10) != 0)
        return 0;
    uint8_t b8 = mtStatsHeaderByte8();
    if (b8 == 0 || b8 == 3)
        return 0;
    if (std::fabs(ballObject.posX) > 8921.0f && std::fabs(ballObject.posZ) < 4840.0f)
        return 0;
    if (d16(ballObject.direction, angleToPred(p, 0)) > 27307)
        return 0;
    int32_t B = angleToPred(p, 28);
    int32_t sideOf = static_cast<uint16_t>(B - p->facing) <= 0x8000 ? 1 : 0;
    uint32_t d = distSqToPred(p, 0);
    // The ball must be between 256 and 528 away (the limits are squares), and its point 28 at
    // least 110 degrees off his facing, on the side that does not match the motion's mirror flag.
    if (sideOf == mo(p)->mirror || d <= 0x10000 || d >= 0x44100 || d16(B, p->facing) < 20025)
        return 0;
    start(p, 645, 0.0f, 0);
    p->targetFacing = static_cast<uint16_t>(B);
    p->motionDir = static_cast<uint16_t>(B);
    // The rate is raised before the frames are counted so that turnStep fits the faster motion: a
    // turn of 24000 over 26 frames gives 24000 / 24 = 1000 a frame.
    mo(p)->rate *= 1.4f;
    int32_t frames = actMotionFrames(static_cast<float>(lengthOf(p)), mo(p)->rate);
    p->turnStep = static_cast<uint16_t>(d16(p->facing, B) / std::max(frames - 2, 1));
    mo(p)->mirror ^= 1;
    chPending(p) = 1;
    p->act.challengeTarget = O->id;
    // With enterNow 0 the motion, turn and target are already set but the state is unchanged, so
    // the caller must enter the challenge state itself.
    if (enterNow)
        enter(p, ACT_ST_CHALLENGE, 1);
    return 1;
}

// A ball deflected off a body toward the goal the player attacks may be
// charged to him as a foul (the goal-bound check); the charge itself is all
// that follows here.
void actDeflectionGoalCheck(PlayerObject *p) { actGoalBoundFoulCheck(p); }
