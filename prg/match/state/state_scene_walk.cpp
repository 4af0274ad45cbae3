// Action state 253: the walk to the places while the ball is out of play.
// Every player walks or jogs to the target the team AI gives him for the
// restart, turns to the ball or the taker and waits; the taker walks to the
// ball, picks it up (he becomes its owner and holds it in his hands), turns
// and carries it to the restart spot.  As soon as play is on the walk ends
// in state 7.
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/points.h"
#include "prg/match/restart/restart.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion_record.h"

using namespace stb;

namespace {

// Runs one frame of the walk as a machine of numbered sub-states held in actSub. The frame
// function measures the distance to the target, subStep runs the body for the current number, and
// a common end handles boards, goal frame, blending and movement. Sub-state 0 picks a gait, the
// walking and turning bodies hand over to one another until 22, and the ball bodies lead through
// pick-up and turn to 28. actSetPieceTarget supplies targets and actLeaveSceneCheck the way out.
// Distances are compared squared: FAR_SQ, 0xffff, stands for just under 256 units.
enum : uint32_t { FAR_SQ = 0xffff };

int32_t phase() { return mtPhaseGet(MT_LEVEL_PHASE); }
// Zero counts as positive, so a player exactly on an axis still gets a definite side and no
// coordinate is multiplied by 0.
int32_t sgn(float v) { return v < 0.0f ? -1 : 1; }
bool isTaker(const PlayerObject *p) { return p->id == matchState.kickerId; }
// One countdown byte shared by several sub-states, each of which lowers it itself. Whoever
// switches to a sub-state that depends on it sets it first, and no value above 255 fits.
uint8_t &walkWait(PlayerObject *p) { return p->act.scratchByteD; }
uint32_t targetDistSq(const PlayerObject *p) { return distSqTo(p, p->targetX, p->targetZ); }
int32_t targetAngle(const PlayerObject *p) { return angleTo(p, p->targetX, p->targetZ); }
// The direction to walk in, which differs from targetAngle while he has to come out from behind
// the goal line first.
int32_t walkDir(const PlayerObject *p) { return actGoalMouthDetour(targetAngle(p), p); }
bool offFacing(const PlayerObject *p) { return d8(targetAngle(p), p->facing) > 64; }
int32_t fr() { return gameSettings.frameRate; }
bool phaseIn(std::initializer_list<int32_t> list)
{
    for (int32_t v : list)
        if (phase() == v)
            return true;
    return false;
}
void restartSpotOf(uint8_t id, float *x, float *z) { mtRestartSpot(x, z, id); }

// The frame's own values, read once at its start.
struct WalkFrame {
    // Squared distance to the target as it stood before the sub-state body ran. A refresh inside
    // the body can move the target without changing this, which is why settle measures again.
    uint32_t d;
    bool     far;
    // The motion at the start of the frame; the common end compares against it to see whether a
    // blend is needed.
    uint16_t motion;
};

// Refresh: the leave test (1 ends the frame) and the restart target.
bool refresh(PlayerObject *p)
{
    // The leave test comes first because it may already have put him in another state, and the
    // caller must then stop touching actSub.
    if (actLeaveSceneCheck(p))
        return true;
    actSetPieceTarget(p, 1);
    return false;
}

void avoidOwnPostHeading(PlayerObject *p)
{
    // If his heading points almost exactly at the post on his own half of the goal mouth (z 939 or
    // -939), his facing is turned toward the middle, by 512 a frame. With posZ 400 the post is at
    // 939 and the turn goes toward 0xc000, the negative z direction.
    float s = p->side ? 1.0f : -1.0f;   // his own goal line
    float pz = p->posZ > 0.0f ? 939.0f : -939.0f;
    if (d8(p->heading, angleTo(p, 13465.0f * s, pz)) <= 8)
        p->facing = uint16_t(mtAngleTurnToward(p->posZ > 0.0f ? 0xc000 : 0x4000, p->facing, 512));
}

void boardsCheck(PlayerObject *p)
{
    uint16_t s = p->actSub;
    bool lineRestart = phaseIn({MT_PHASE_THROW_IN, MT_PHASE_CORNER, MT_PHASE_GOAL_KICK});
    // Runs after the body, so it tests the sub-state he is in now, not the one that just ran.
    // Restarts from the edge of the pitch are exempt because players then have business close to
    // the boards.
    if (!(s == 1 || s == 5 || s == 9 || s == 10 || s == 12 || s == 16 || s == 17) || lineRestart)
        return;
    // A fast player is caught at the long look-ahead of 768 and handed to the watch state. A
    // slower one may come up to 256, then stands for 8 frames in sub-state 19 before he aims
    // again.
    if (p->speed > 4863 && actBoardsAhead(p, 768)) {
        enter(p, ACT_ST_WATCH, 0);
    } else if (actBoardsAhead(p, 256)) {
        p->speed = 0;
        start(p, MOT_ID_STAND, 0.0f, 6);
        walkWait(p) = 8;
        enter(p, ACT_ST_SCENE_WALK, 19);
    }
}

void lookAtSetPieceKicker(PlayerObject *p)
{
    if (phase() != MT_PHASE_FOUL || isTaker(p) || p->id == matchState.secondActorId)
        return;
    // The kicker is tried before the second actor, and the first one who is in front of him and
    // nearer than 1280 units (0x18ffff is 1280 squared less one) wins. An id of 0 or beyond the
    // actor table is skipped before it can index motPlayers.
    for (uint8_t id : {matchState.kickerId, matchState.secondActorId}) {
        if (id == 0 || id >= MOT_ACTOR_COUNT)
            continue;
        const PlayerObject *q = &motPlayers[id];
        if (distSqTo(p, q->posX, q->posZ) < 0x18ffff && d8(angleTo(p, q->posX, q->posZ), p->facing) <= 64) {
            mtPlayerMotionParamSet(p->id, id);
            return;
        }
    }
}

// Sub-state 0; false when the frame stops here.
bool decide(PlayerObject *p)
{
    // All exits but the last return false, so the common end is skipped for them; those that still
    // need movement this frame call mtPlayerMoveStep themselves.
    p->ballTouchState = 3;
    if (refresh(p))
        return false;
    p->targetFacing = uint16_t(walkDir(p));
    motStepForward(p->motion.get());
    if (gameSettings.matchType == 5 && mtTrainingKindIs1())
        return false;
    if (phase() == MT_PHASE_GOAL) {
        enter(p, ACT_ST_CELEBRATION, 0);
        return false;
    }
    // actBallWatchMove may change the motion, hence the second test. While the slowed stand goes
    // on he moves and stays in sub-state 0, to decide again next frame.
    if (mid(p) == MOT_ID_STAND_SLOWED) {
        actBallWatchMove(p);
        if (mid(p) == MOT_ID_STAND_SLOWED) {
            mtPlayerMoveStep(p);
            return false;
        }
    }
    // A player who holds the ball as the walk begins plays it off along his facing at 12/10 of his
    // own speed: 2000 gives 2400.
    if (matchState.ballHolderId == p->id)
        ballKickSpin(p, p->facing, p->speed * 12 / 10, 0);
    bool keeperPlaced = false;
    if (p->outfield == 0) {
        // A keeper goes to the middle of his goal, 256 units in front of the goal line at 13465,
        // unless he takes the goal kick himself and so needs the restart target. Either way he
        // skips the random carry-on below.
        if (phase() != MT_PHASE_GOAL_KICK || !isTaker(p)) {
            p->targetX = p->side ? 13209.0f : -13209.0f;
            p->targetZ = 0.0f;
        }
        keeperPlaced = true;
    }
    // An outfield player already moving straight ahead keeps his momentum unless the draw is 0.
    // From 1664 to 2560 he walks on, or turns in sub-state 18 if the target is off to the side;
    // from 2561 he runs in through sub-state 1.
    if (!keeperPlaced && mtRandom(4) != 0 && p->speed > 1663 && d8(p->heading, p->facing) <= 16) {
        p->moveStep = 0;
        if (p->speed < 2561) {
            if (d8(targetAngle(p), p->facing) <= 64) {
                p->actSub = 5;
            } else {
                walkWait(p) = uint8_t(mtRandom(20) + 10);
                p->actSub = 18;
            }
        } else {
            p->act.word5 = mtRandom(100) - 106;   // the walk's speed variance
            walkWait(p) = 0;
            p->actSub = 1;
        }
        return false;
    }
    // Those left over who are still fast jog on in sub-state 12 instead of braking at once.
    // Everyone else falls through to a stop in sub-state 4 with a short random wait.
    if (p->speed > tired(p, 4864) && !actInNoTurnMotion(p) && d16(p->facing, p->heading) <= 512) {
        mtPlayerMoveStep(p);
        p->moveStep = 0;
        walkWait(p) = uint8_t(mtRandom(20) + 10);
        p->actSub = 12;
        return false;
    }
    p->moveStep = 0;
    actTurnToFace(p, p->facing);
    p->actSub = 4;
    p->waitFrames = uint8_t(mtRandom(8) + 1);
    return true;
}

void runIn(PlayerObject *p, const WalkFrame &f)
{
    // The run loses 2 percent of its speed a frame, 5000 becoming 4900, but never drops below 1536
    // here. A player already slower than that is left as he is.
    if (p->speed > 1536) {
        p->speed -= p->speed * 2 / 100;
        if (p->speed < 1536)
            p->speed = 1536;
    }
    motStepForward(p->motion.get());
    int32_t mode = 0;
    int32_t R = int32_t(f.d);
    const PlayerObject *k = actPlayerById(matchState.kickerId);
    if (phase() == MT_PHASE_FOUL) {
        // Within 1536 units of the kicker at a foul the distance is treated as 0. That passes both
        // stop tests below, so he halts there whatever his run mode.
        if (distSqTo(p, k->posX, k->posZ) < 0x240000)
            R = 0;
    } else if (phase() == MT_PHASE_GOAL_KICK && k->actState == ACT_ST_GOAL_KICK &&
               d8(targetAngle(p), p->ballAngle) > 63) {
        // While the goal kick is being taken and his way is not toward the ball, he moves with his
        // eyes on it: mode 2 nearer than 768 units, mode 1 up to 2048, the plain cycle beyond.
        mode = f.d < 0x90000 ? 2 : f.d <= 0x400000 ? 1 : 0;
    }
    int32_t stop = 0;
    // Inside about 768 units he may stop if he is running straight, but run modes 5 and 6 keep
    // going unless stamina is down to 20 percent. Inside 256 he stops regardless.
    if (R < 0x8ffff) {
        bool mayStop = (p->aiRunMode != 5 && p->aiRunMode != 6) || actStaminaPercent(p) <= 20;
        if (mayStop && d8(p->facing, p->heading) <= 32)
            stop = 2;
        if (R < 0x10000)
            stop = 3;
    }
    int32_t wd = walkDir(p);
    p->targetFacing = uint16_t(wd);
    if (stop) {
        p->inputKept = 0;
        p->targetFacing = p->facing;
        p->actSub = 18;
    } else if (mode != 0 || d8(wd, p->facing) <= 48) {
        if (mode == 1)
            motMovePlayer(p, uint16_t(wd), p->ballAngle, tired(p, 6400), R);
        else if (mode == 2)
            actRunStepFast(p, wd, p->ballAngle, tired(p, 6400), R);
        else
            actCycleMoveStepSpecial(p, wd, MOT_ID_REFEREE_CYCLE);
    } else {
        p->actSub = 8;
    }
}

void faceWhileSlowing(PlayerObject *p)
{
    if (mid(p) != MOT_ID_STEP_BACK)
        motStepForward(p->motion.get());
    if (phaseIn({MT_PHASE_THROW_IN, MT_PHASE_CORNER, MT_PHASE_GOAL_KICK})) {
        actSetPieceTarget(p, 1);
        // A target more than 768 units away means he should not be slowing at all. Setting
        // sub-state 0 also makes subStep return false, so the new decision is taken next frame.
        if (targetDistSq(p) > 0x90000) {
            p->actSub = 0;
            return;
        }
    }
    int32_t a = p->ballAngle;
    if (phase() == MT_PHASE_FOUL) {
        const PlayerObject *q = actPlayerById(matchState.secondActorId);
        // The second actor cannot take an angle to his own position, so he keeps the facing he
        // has.
        a = q == p ? p->facing : angleTo(p, q->posX, q->posZ);
    }
    actTurnWhileSlowing(p, a);
    motReduceSpeed(p, 1024);
}

void stopStep(PlayerObject *p, const WalkFrame &f)
{
    motStepForward(p->motion.get());
    // Both conditions must hold: the motion has come to rest and the random wait given by decide
    // has run out.
    if (!actStopMotion(p, 0) || p->waitFrames != 0)
        return;
    if (f.far) {
        p->moveStep = 0;
        // Nearer than 4096 units he walks; farther off a draw chooses between walking and running
        // in, so that distant players do not all set off alike.
        p->actSub = f.d < 0x1000000 || mtRandom(2) ? 5 : 1;
    } else {
        p->actSub = 9;
    }
}

void walk(PlayerObject *p, const WalkFrame &f)
{
    motStepForward(p->motion.get());
    int32_t dir = walkDir(p);
    p->targetFacing = uint16_t(dir);
    if (walkWait(p))
        walkWait(p) -= 1;
    // The taker of an edge restart must be able to reach the boards. Others swing their direction
    // by at most 512 a frame and hold it for two seconds' worth of frames, during which the gait
    // is not chosen again.
    if (!(isTaker(p) && phaseIn({MT_PHASE_THROW_IN, MT_PHASE_CORNER, MT_PHASE_GOAL_KICK})) && actBoardsAhead(p, 768)) {
        dir = mtAngleTurnToward(dir, p->facing, 512);
        p->facing = uint16_t(dir);
        walkWait(p) = uint8_t(2 * fr());
    }
    if (d8(dir, targetAngle(p)) <= 64)
        actCycleMoveStep(p, dir);
    // Arrival is tested before the rest. Once the countdown is over and he is lined up, less than
    // 896 units means walk and more means run; if the way lies well to the side he turns through
    // sub-state 18.
    if (!f.far)
        p->actSub = 8;
    else if (walkWait(p) == 0 && d16(p->facing, dir) <= 512)
        p->actSub = f.d < 0xc4000 ? 5 : 1;
    else if (d8(dir, p->facing) >= 64)
        p->actSub = 18;
}

// Sub-state 7; false when the refresh ended the frame.
bool slowAndReaim(PlayerObject *p, const WalkFrame &f)
{
    motStepForward(p->motion.get());
    motReduceSpeed(p, 1024);
    // Close enough already: he holds his facing and goes to look at the ball without asking for a
    // new target.
    if (!f.far) {
        p->inputKept = 0;
        p->targetFacing = p->facing;
        p->act.dribbleDir = p->ballAngle;
        p->actSub = 8;
        return true;
    }
    if (refresh(p))
        return false;
    p->targetFacing = uint16_t(walkDir(p));
    if (p->waitFrames != 0)
        return true;
    walkWait(p) = uint8_t(mtRandom(fr()) + 10);
    p->actSub = offFacing(p) ? 18 : 17;
    return true;
}

void turnToLook(PlayerObject *p)
{
    motStepForward(p->motion.get());
    // Lasts a single frame. In phases that are neither a foul nor one of the listed restarts he
    // keeps his present facing.
    int32_t a = p->facing;
    if (phaseIn({MT_PHASE_FREE_KICK, MT_PHASE_THROW_IN, MT_PHASE_CORNER, MT_PHASE_GOAL_KICK})) {
        a = p->ballAngle;
    } else if (phase() == MT_PHASE_FOUL) {
        const PlayerObject *k = actPlayerById(matchState.kickerId);
        a = angleTo(p, k->posX, k->posZ);
    }
    p->motionDir = uint16_t(a);
    actTurnToFace(p, a);
    p->actSub = 9;
}

// Sub-state 9; false when the refresh ended the frame.
bool settle(PlayerObject *p)
{
    motStepForward(p->motion.get());
    if (!actStopMotion(p, 0))
        return true;
    p->speed = 0;
    p->moveStep = 0;
    if (refresh(p))
        return false;
    // The distance is measured afresh because refresh may just have moved the target. If it is
    // still beyond 256 units he sets off again, otherwise he has arrived and goes to 22.
    if (targetDistSq(p) > FAR_SQ) {
        if (offFacing(p)) {
            walkWait(p) = uint8_t(mtRandom(fr()) + 10);
            p->actSub = 18;
        } else {
            p->actSub = 5;
        }
    } else {
        p->actSub = 22;
    }
    return true;
}

void turnEnd(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    motApplyMotionSpeed(p);
    avoidOwnPostHeading(p);
    if (!finished(p))
        return;
    motChainNext(mi);
    p->moveStep = 0;
    if (phase() == MT_PHASE_GOAL) {
        enter(p, ACT_ST_CELEBRATION, 0);
    } else if (p->outfield == 0 && targetDistSq(p) < 0x240000) {
        // A keeper within 1536 units of his place gets the longest countdown the byte holds, so he
        // backs toward the goal facing the ball for up to 255 frames.
        walkWait(p) = 255;
        p->actSub = 18;
    } else if (offFacing(p)) {
        walkWait(p) = uint8_t(fr() + mtRandom(30));
        p->actSub = 18;
    } else {
        p->actSub = 5;
    }
}

void jog(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    // He keeps to his old heading rather than the target, since this jog just runs out his
    // momentum before he turns round.
    int32_t dir = p->heading;
    motStepForward(mi);
    actCycleMoveStepSpecial(p, dir, MOT_ID_JOG);
    avoidOwnPostHeading(p);
    if (walkWait(p))
        walkWait(p) -= 1;
    if (mi->motionId == MOT_ID_SETTLE_JOG_BACK) {
        p->actSub = 10;
        return;
    }
    // The jog ends on the countdown, after two lengths of the motion, or 128 units short of the
    // goal line or touch line, so that the turn back still fits on the pitch.
    if (walkWait(p) == 0 || std::fabs(p->posX) > 13337.0f || std::fabs(p->posZ) > 8601.0f ||
        mi->time >= 2.0f * float(motFrameCount(mi->motionId))) {
        if (motGetPhase(mi) < 5000)
            mi->mirror ^= 1;
        motBlendToFlip(mi, MOT_ID_SETTLE_JOG_BACK, 4.0f, 4);
        p->actSub = 10;
    }
}

void walkFacing(PlayerObject *p, const WalkFrame &f)
{
    int32_t dir = walkDir(p);
    int32_t keep = p->facing;
    // While the countdown runs he moves toward the target but looks at the ball, or at a corner at
    // the corner of the pitch the kick is taken from.
    if (walkWait(p) != 0) {
        if (phase() == MT_PHASE_CORNER) {
            float sx, sz;
            restartSpotOf(matchState.kickerId, &sx, &sz);
            keep = angleTo(p, 13465.0f * float(sgn(sx)), 8729.0f * float(sgn(sz)));
        } else {
            keep = p->ballAngle;
        }
    } else if (f.d <= 409600 && d8(dir, p->facing) > 71) {
        // Close to a target that lies behind him he is told to face the opposite way, so a facing
        // of 0x2000 asks for 0xa000.
        keep = uint16_t(p->facing + 0x8000);
    }
    motStepForward(p->motion.get());
    actCycleMoveStepFacing(p, dir, keep);
    p->act.dribbleDir = uint16_t(keep);
    if (walkWait(p))
        walkWait(p) -= 1;
    // Otherwise he leaves once he is lined up with his way, taking a short countdown into 17 so
    // that the gait is not chosen again immediately.
    if (!f.far) {
        p->actSub = 8;
    } else if (d8(dir, p->facing) <= 15) {
        walkWait(p) = uint8_t(mtRandom(10) + 10);
        p->actSub = 17;
    }
}

// Sub-state 19; false when the refresh ended the frame.
bool atBoards(PlayerObject *p)
{
    if (walkWait(p))
        walkWait(p) -= 1;
    motStepForward(p->motion.get());
    // He stands until the countdown set by boardsCheck is over; only then are the leave test and a
    // new target worth doing.
    if (walkWait(p) != 0)
        return true;
    if (refresh(p))
        return false;
    p->moveStep = 0;
    if (d8(walkDir(p), p->facing) > 47) {
        walkWait(p) = uint8_t(fr() / 2 + mtRandom(20));
        p->actSub = 18;
    } else {
        p->actSub = 5;
    }
    return true;
}

// Back inside the pitch after sub-states 20 and 30.
void backInside(PlayerObject *p, int32_t dir)
{
    if (phase() == MT_PHASE_IN_PLAY) {
        actTurnToFace(p, dir);
        enter(p, ACT_ST_RUN_TO_TARGET, 11);
    } else {
        p->actSub = p->waitFrames == 0 ? 18 : 17;
    }
}

void backOntoPitch(PlayerObject *p)
{
    if (walkWait(p))
        walkWait(p) -= 1;
    motStepForward(p->motion.get());
    float az = std::fabs(p->posZ), ax = std::fabs(p->posX);
    int32_t dir = walkDir(p);
    // The post is at z 939, and 779 to 1099 is the band of 160 units either side of it. Outside
    // the band he can go straight back toward the pitch; inside it and deeper than 14192 he moves
    // sideways first, clear of the goal frame.
    if (az >= 1099.0f || az <= 779.0f) {
        walkWait(p) = 1;
        dir = angleTo(p, 0.0f, p->posZ);
    } else if (ax >= 14192.0f) {
        dir = angleTo(p, p->posX, 8729.0f * float(sgn(p->posZ)));
    }
    if (walkWait(p))
        actCycleMoveStepSpecial(p, dir, MOT_ID_REFEREE_CYCLE);
    else
        actCycleMoveStepFacing(p, dir, p->facing);
    // Asks for 192 units inside the goal line, not just the line itself, so he does not stop right
    // beside the post.
    if (std::fabs(p->posX) <= 13273.0f && std::fabs(p->posZ) <= 8729.0f)
        backInside(p, dir);
}

void arrived(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    if (phase() == MT_PHASE_IN_PLAY) {
        if (mi->motionId != MOT_ID_WALK)
            motChangeSynced(mi, MOT_ID_WALK, mi->time);
        enter(p, ACT_ST_RUN_TO_TARGET, 28);
    } else if (phaseIn({MT_PHASE_FREE_KICK, MT_PHASE_THROW_IN, MT_PHASE_CORNER, MT_PHASE_GOAL_KICK})) {
        actSetPieceTarget(p, 1);
        // The target is refreshed before the test, so a taker whose spot has moved is sent off to
        // run there instead of standing.
        if (isTaker(p) && targetDistSq(p) <= FAR_SQ) {
            start(p, MOT_ID_STAND, 0.0f, 8);
            p->actSub = 25;
        } else {
            enter(p, ACT_ST_RUN_TO_TARGET, 0);
        }
    }
}

void walkToBall(PlayerObject *p)
{
    p->ballTouchState = 2;
    motStepForward(p->motion.get());
    // The ball 16 frames on: prediction entry 15 (entry 0 is one frame on).
    float px = ballObject.predX[15], pz = ballObject.predZ[15];
    // He hurries when the predicted point is 768 units or more away, or when the ball outruns him
    // by 1024 or more.
    bool fast = distSqTo(p, px, pz) > 0x8ffff || ballObject.speed - p->speed > 1023;
    p->runGait = fast ? 8 : 6;
    int32_t a = angleTo(p, px, pz);
    if (p->runGait == 6)
        actCycleMoveStep(p, a);
    else
        actCycleMoveStepSpecial(p, a, MOT_ID_REFEREE_CYCLE);
    // A ball still rolling is stopped first; the pick-up is begun once it is slow and within 192
    // units, as its reach is worked out for a nearly still ball.
    if (ballObject.speed > 831)
        actStopRollingBall(p, p->facing);
    else if (distSqTo(p, ballObject.posX, ballObject.posZ) < 0x9000)
        actPickUpBall(p);
}

void entry(PlayerObject *p)
{
    motStepForward(p->motion.get());
    if (!isTaker(p)) {
        start(p, motSpecialMotionFor(61), 0.0f, 0);
        p->actSub = 26;
    } else if (phase() == MT_PHASE_THROW_IN) {
        actPickUpBall(p);
    }
}

// The taker's restart spot, and the angle he carries the ball toward.
int32_t spotAngle(const PlayerObject *p, float *sx, float *sz)
{
    restartSpotOf(matchState.kickerId, sx, sz);
    // At less than 256 units the angle to the spot would swing wildly, so he is turned straight
    // across the pitch toward z 0 instead.
    if (matchState.kickerId != 0 && distSqTo(p, *sx, *sz) < 0x10000)
        return angleTo(p, p->posX, 0.0f);
    return angleTo(p, *sx, *sz);
}

void pickUp(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    // Frame 12 is the moment actPickUpBall aimed the hands at. Owner, holder, last toucher and
    // ball state change together here, so the ball is his from one frame to the next.
    if (motIsAtFrame(mi, 12.0f)) {
        matchState.lastTouchers[0] = p->id;
        matchState.ballOwnerId = p->id;
        matchState.ballHolderId = p->id;
        ballObject.state = 3;
        p->speed = 0;
    }
    if (!finished(p))
        return;
    float sx, sz;
    // The cast to 16 bits takes the shorter way round: from facing 0xf000 to angle 0x1000 gives
    // 8192, a turn of 45 degrees, not one of 315.
    int32_t T = int16_t(uint16_t(spotAngle(p, &sx, &sz) - p->facing));
    int32_t aT = T < 0 ? -T : T;
    // Below 15 degrees no turn is played. From there up to 60 degrees motion 62 serves, and above
    // that 63.
    if (float(aT) > 2730.67f) {
        start(p, motSpecialMotionFor(float(aT) >= 10922.67f ? 63 : 62), 0.0f, 0);
        mi->mirror = T < 0 ? 1 : 0;
        // The turn is spread over the frames of the motion just started, so the count must be read
        // after start. With 34 frames, 8192 over 32 gives 256 a frame; the mirror flag carries the
        // sign.
        int32_t n = int32_t(motFrameCount(mi->motionId)) - 2;
        p->turnStep = uint16_t(n > 0 ? aT / n : aT);
        p->actSub = 27;
    } else {
        p->actSub = 28;
    }
}

void turnWithBall(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    p->facing = uint16_t(p->facing + (mi->mirror ? -1 : 1) * int32_t(p->turnStep));
    if (!finished(p))
        return;
    float sx, sz;
    restartSpotOf(matchState.kickerId, &sx, &sz);
    const PlayerObject *k = actPlayerById(matchState.kickerId);
    // More than 256 units from the spot means a carry. The small remainder lost in dividing the
    // turn does not matter, as carry aims again each frame.
    if (distSqTo(k, sx, sz) > FAR_SQ) {
        start(p, MOT_ID_CARRY_BALL_TO_SPOT, 0.0f, 0);
        p->actSub = 29;
    } else {
        p->actSub = 28;
    }
}

void carry(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    motLoopCycle(mi);
    p->speed = tired(p, 6400);
    float sx, sz;
    restartSpotOf(matchState.kickerId, &sx, &sz);
    // Heading and facing are set directly at the spot every frame, so he cannot drift past it;
    // within 256 units he is done.
    p->heading = p->facing = uint16_t(angleTo(p, sx, sz));
    if (distSqTo(p, sx, sz) < 0x10000)
        p->actSub = 28;
}

void offPitch(PlayerObject *p)
{
    motStepForward(p->motion.get());
    int32_t dir = walkDir(p);
    // The goal line is dealt with before the touch line, so from outside a corner he first comes
    // in along x and then along z.
    if (std::fabs(p->posX) > 13465.0f)
        dir = angleTo(p, 0.0f, p->posZ);
    else if (std::fabs(p->posZ) > 8729.0f)
        dir = angleTo(p, p->posX, 0.0f);
    actCycleMoveStep(p, dir);
    if (actBoardsAhead(p, 256))
        p->speed = 0;
    if (std::fabs(p->posX) <= 13465.0f && std::fabs(p->posZ) <= 8729.0f)
        backInside(p, dir);
}

// The sub-state body; false when the frame stops without the common end.
bool subStep(PlayerObject *p, const WalkFrame &f)
{
    switch (p->actSub) {
    case 1: runIn(p, f); return true;
    // faceWhileSlowing sets 0 when it wants a new decision, and the common end is skipped for that
    // frame.
    case 2: faceWhileSlowing(p); return p->actSub != 0;
    case 4: stopStep(p, f); return true;
    case 5:
    case 17: walk(p, f); return true;
    case 7: return slowAndReaim(p, f);
    case 8: turnToLook(p); return true;
    case 9: return settle(p);
    case 10: turnEnd(p); return true;
    case 12: jog(p); return true;
    case 18: walkFacing(p, f); return true;
    case 19: return atBoards(p);
    case 20: backOntoPitch(p); return true;
    case 22: arrived(p); return true;
    case 23: walkToBall(p); return true;
    case 24: entry(p); return true;
    case 25:
        motStepForward(p->motion.get());
        motLoopCycle(p->motion.get());
        motReduceSpeed(p, 1024);
        // Near his target he goes back to the walk (which settles him again);
        // a target that has moved away keeps him holding here.
        if (!f.far)
            p->actSub = 5;
        return true;
    case 26: pickUp(p); return true;
    case 27: turnWithBall(p); return true;
    // Holds him where he is with the ball; nothing here moves on from this sub-state, so the leave
    // test has to end it.
    case 28: return true;
    case 29: carry(p); return true;
    case 30: offPitch(p); return true;
    // Sub-state 0 and any number without a case of its own start over with a decision.
    default:
        p->actSub = 0;
        return decide(p);
    }
}

}  // namespace

int32_t actStateSceneWalk(PlayerObject *p)
{
    WalkFrame f;
    // Taken before the body so that the whole frame works from one distance, even if the target
    // changes on the way.
    f.d = targetDistSq(p);
    f.far = f.d > FAR_SQ;
    lookAtSetPieceKicker(p);
    f.motion = mid(p);
    // A return of 0 here does not mean he is still walking: the body may have put him in another
    // state already.
    if (!subStep(p, f))
        return 0;
    boardsCheck(p);
    if (p->actSub != 20)
        actGoalFrameCollide(p);
    MotionInstance *mi = p->motion.get();
    // A motion changed by the body without a blend of its own gets one of 4 frames; one already
    // fading is left to finish.
    if (mi->motionId != f.motion && !mi->fading)
        motBlendSelf(mi, 4);
    mtPlayerMoveStep(p);
    return actLeaveSceneCheck(p);
}

void actStateSceneWalkHandler(PlayerObject *p) { actStateSceneWalk(p); }

void actPickUpBall(PlayerObject *p)
{
    // The ball 12 frames on: prediction entry 11.
    float px = ballObject.predX[11], pz = ballObject.predZ[11];
    // Aims at the ball's place 12 frames on, the same frame at which pickUp takes it.
    p->targetFacing = uint16_t(angleTo(p, px, pz));
    mtMotionContactPoint(p, MOT_ID_PICK_UP_BALL, 12, p->targetFacing, p->motion->mirror);
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    p->heading = uint16_t(mtAngleTo(cx, cz, px, pz));
    // His body slides so that the contact point of the motion meets the ball: a gap of 130 units
    // over 13 frames is 10 a frame, scaled by speedDivisor into speed units.
    p->speed = tI(std::sqrt((px - cx) * (px - cx) + (pz - cz) * (pz - cz)) * gameSettings.speedDivisor / 13.0f);
    motStart(p->motion.get(), MOT_ID_PICK_UP_BALL, 0.0f);
    enter(p, ACT_ST_SCENE_WALK, 26);
}

// The team AI's target routine for a restart kind (0 foul restart, 1
// throw-in, 2 and 3 set piece, 5 and 6 goal kick); false for other kinds.
static bool restartTarget(PlayerObject *p, int32_t kind)
{
    switch (kind) {
    case 0: mtTeamAi.freeKickTarget(p, actPlayerById(matchState.secondActorId)->side); break;
    case 1: mtTeamAi.throwInTarget(p); break;
    case 2:
    case 3:
        if (isTaker(p) || p->aiBehaviour != 1) {
            mtTeamAi.setPieceTarget(p);
        } else {
            // This player is placed directly by the team AI, so the target copy below is skipped.
            mtTeamAi.restartPlace(p);
            return false;
        }
        break;
    case 5:
    case 6: mtTeamAi.goalKickTarget(p); break;
    default: return false;
    }
    float t[2];
    mtTeamAi.restartTargetGet(p, t);
    p->targetX = t[0];
    p->targetZ = t[1];
    return true;
}

void actSetPieceTarget(PlayerObject *p, int32_t force)
{
    if (!force && !mtTeamAi.playerTurnThisFrame(p))
        return;
    // Behind the goal line near the goal he is first brought straight back, whatever the restart.
    // From x -13600, z 500 the target is x -12953, z 500, or x -8729 at a goal kick.
    if (std::fabs(p->posX) >= 13497.0f && std::fabs(p->posZ) <= 2344.0f) {
        float x = phase() == MT_PHASE_GOAL_KICK ? 8729.0f : 12953.0f;
        p->targetX = float(sgn(p->posX)) * x;
        p->targetZ = p->posZ;
        return;
    }
    switch (phase()) {
    case MT_PHASE_THROW_IN: restartTarget(p, 1); break;
    case MT_PHASE_CORNER:
        restartTarget(p, 2);
        if (isTaker(p)) {
            float sx, sz;
            restartSpotOf(matchState.kickerId, &sx, &sz);
            // Replaces the team AI's target for the taker: slightly toward midfield from the spot
            // and 128 units outside the touch line, behind the ball.
            p->targetX = 0.98f * sx;
            p->targetZ = 8857.0f * float(sgn(sz));
        }
        break;
    case MT_PHASE_FOUL:
    case MT_PHASE_AFTER_FOUL: restartTarget(p, 0); break;
    case MT_PHASE_GOAL_KICK: restartTarget(p, 5); break;
    case MT_PHASE_INJURY: restartTarget(p, matchState.pendingRestart); break;
    default: break;
    }
}

// Keeps him from walking through a post at z 939 when he is behind the goal line and his target
// lies on the other side of it. From x 13600, z 500 to a target at z 3000 he is sent along 0x8000,
// straight back to the pitch; for a target at z 200 the angle a stands.
int32_t actGoalMouthDetour(int32_t a, const PlayerObject *p)
{
    float pz = p->posZ, tz = p->targetZ;
    bool bothIn = std::fabs(pz) < 939.0f && std::fabs(tz) < 939.0f;
    bool bothOutSame = std::fabs(pz) > 939.0f && std::fabs(tz) > 939.0f && sgn(pz) == sgn(tz);
    if (bothIn || bothOutSame || std::fabs(pz) >= 2088.0f)
        return a;
    if (std::fabs(p->posX) > 13465.0f)
        return p->posX > 0.0f ? 0x8000 : 0;
    return a;
}

int32_t actLeaveSceneCheck(PlayerObject *p)
{
    int32_t ph = phase();
    uint16_t s = p->actSub;
    // Sub-states 19, 20 and 30 are spared when play goes on, as he is still at the boards or
    // outside the pitch and must finish coming back.
    bool leave = ph == MT_PHASE_IN_PLAY && s != 19 && s != 20 && s != 30;
    // At a throw-in these AI steps release him early, but not within 128 units of the lines.
    if (!leave && ph == MT_PHASE_THROW_IN && p->aiBehaviour == 3 &&
        (p->aiStep == 3 || p->aiStep == 4 || p->aiStep == 7 || p->aiStep == 8) &&
        std::fabs(p->posX) <= 13337.0f && std::fabs(p->posZ) <= 8601.0f)
        leave = true;
    if (!leave && p->aiBehaviour == 39 && ph != MT_PHASE_OFFSIDE)
        leave = true;
    if (!leave)
        return 0;
    enter(p, ACT_ST_RUN_TO_TARGET, 0);
    return 1;
}
