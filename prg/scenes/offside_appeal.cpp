// The two offside moments the watching players act out: the defenders'
// appeal when a pass finds an attacker in an offside position (while the
// offside window is open), and the reactions of the offside player and the
// team-mates near him once play has been stopped for it.
#include <cmath>

#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/motion/actor.h"
#include "prg/scenes/celebration/celeb_local.h"
#include "prg/scenes/stop_local.h"
#include "prg/motion/motion.h"

// Moves each watching player through a chain of short steps, held in actSub while his state is
// ACT_ST_WATCH. A start function decides who takes part, stores a wait and enters the first step.
// The step functions then advance the motion, count keeper.sceneLoopCount down, start a gesture
// and move actSub on, so a start has to come before the steps that read its values. An appealing
// player keeps his gesture in actionTag, while a reaction is picked from tables only when the wait
// is over. Closing the offside window cuts an appeal gesture short and returns the player to play.
enum : int32_t { NO_WINDOW = 0x7fff };

static MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
static int32_t fps() { return gameSettings.frameRate; }
static bool training() { return gameSettings.matchType == 5; }
// The speed that separates a running appeal from a standing one falls as tiredness rises: 0 gives
// 5376, 48 gives 4800.
static int32_t slowSpeed(const PlayerObject *p) { return 12 * (448 - int32_t(p->tiredness)); }
// Multiplying an x by this lets one test serve both teams: x = 3000 for side 1 becomes -3000, the
// same as x = -3000 for side 0.
static float sideSign(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }
static bool windowOpen() { return matchState.offsideWindow != NO_WINDOW; }

static void enter(PlayerObject *p, uint16_t sub)
{
    p->actState = ACT_ST_WATCH;
    p->actSub = sub;
}

// Every condition must hold, and the random draw comes late, so a player rejected by an earlier
// test uses up no random number.
static bool appeals(PlayerObject *p, uint16_t toBall)
{
    if (p->outfield == 0 || !p->motion->live || matchState.sideDefending[p->team & 1] != 1)
        return false;
    if (mtAngleDiff8(toBall, ballObject.direction) >= 120)
        return false;
    bool slow = p->speed < slowSpeed(p) || mtAngleDiff8(p->facing, p->heading) >= 32;
    float s = sideSign(p);
    // The area test gives a signed result; times the side sign it is negative only in the area at
    // the player's negative end. A player there appeals only if he is running and his heading is
    // close to aimDir.
    bool outsideArea = float(mtInPenaltyArea(p->posX, p->posZ)) * s >= 0.0f;
    if (!outsideArea && (slow || mtAngleDiff8(p->heading, p->aimDir) > 32))
        return false;
    // Draws run from 0 to 9 and 7, 8 and 9 refuse, so seven in ten candidates pass this point.
    if (mtRandom(10) > 6 || actIsBusy(p))
        return false;
    if (std::fabs(float(int32_t(p->posX)) - matchState.shapeLineX[p->side & 1]) > 2304.0f)
        return false;
    // Both the ball and the player must be in the half that is negative for his side.
    return s * ballObject.posX < 0.0f && s * p->posX < 0.0f;
}

void phsOffsideAppealStart()
{
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        uint16_t toBall = uint16_t(mtAngleTo(p->posX, p->posZ, ballObject.predX[0], ballObject.predZ[0]));
        if (!appeals(p, toBall))
            continue;
        SceneActor *a = phsActorGet(id);
        // The same test as in appeals, needed again because it chooses the branch: slow players
        // turn to the ball first, runners appeal on the move.
        bool slow = p->speed < slowSpeed(p) || mtAngleDiff8(p->facing, p->heading) >= 32;
        if (slow) {
            // At 60 frames a second this gives 4 to 33 frames, or 2 to 16 after the halving below.
            int32_t r = mtRandom(fps() / 2) + 4;
            if (matchState.offsideBallState == 255)
                r /= 2;
            p->keeper.reactFrames = uint8_t(r);
            actTurnToFace(p, mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ));
            enter(p, 3);
            continue;
        }
        // Sideways drift is dropped here, because the run step moves the player along his facing.
        p->heading = p->facing;
        p->keeper.sceneLoopCount = uint8_t(mtRandom(10) + 1);
        uint16_t h = p->facing;
        // Within an eighth of a turn of 0x4000 or 0xc000 he keeps his direction and takes gesture
        // 141.
        if ((h >= 0x2000 && h <= 0x6000) || (h >= 0xa000 && h <= 0xe000)) {
            p->targetFacing = h;
            a->work->actionTag = 141;
        } else {
            // The farther of the two directions is chosen: facing 0x1000 is 0x3000 from 0x4000, so
            // the target becomes 0xc000.
            p->targetFacing = mtAngleDiff(h, 0x4000) >= 0x4000 ? 0x4000 : 0xc000;
            static const uint8_t tags[3] = {142, 102, 103};
            a->work->actionTag = tags[mtRandom(3)];
        }
        MotionInstance *mi = mo(p);
        // The new cycle begins at the phase of the old one so that the stride does not jump; a jog
        // or last strides simply carry on.
        if (mi->motionId != MOT_ID_JOG && mi->motionId != MOT_ID_LAST_STRIDES)
            motStartAtPhase(mi, MOT_ID_REFEREE_CYCLE, motGetPhase(mi));
        enter(p, 2);
    }
}

// Speed is tested afresh each frame, so a runner who has slowed below the limit takes the standing
// branch and goes to step 4 instead of 5. A count of 3 waits two frames and starts the gesture on
// the third.
void phsOffsideAppealRun(SceneActor *a)
{
    PlayerObject *p = a->player;
    motStepForward(mo(p));
    if (p->keeper.sceneLoopCount != 0)
        p->keeper.sceneLoopCount -= 1;
    if (p->speed >= slowSpeed(p)) {
        actCycleMoveStepSpecial(p, p->facing, mo(p)->motionId);
        if (p->keeper.sceneLoopCount != 0)
            return;
        phsActionStart(a, a->work->actionTag, 1, 0);
        // Gesture 141 reuses the counter, which has just reached zero, so it must be loaded again
        // here.
        if (a->work->actionTag == 141)
            p->keeper.sceneLoopCount = uint8_t(mtRandom(3) + 1);
        p->actSub = 5;
        return;
    }
    if (p->keeper.sceneLoopCount != 0)
        return;
    phsActionStart(a, a->work->actionTag, 1, 0);
    p->actSub = 4;
}

// Once the stop motion has finished, the player is given gesture 144 with a random mirror and a
// new wait of 1 to 10 frames, and then joins the runners' step 2.
void phsOffsideAppealStop(SceneActor *a)
{
    PlayerObject *p = a->player;
    motStepForward(mo(p));
    if (!actStopMotion(p, 0))
        return;
    mo(p)->mirror = uint8_t(mtRandom(2));
    p->keeper.sceneLoopCount = uint8_t(mtRandom(10) + 1);
    a->work->actionTag = 144;
    p->actSub = 2;
}

static void backToPlay(PlayerObject *p)
{
    p->actState = ACT_ST_RUN_TO_TARGET;
    p->actSub = 0;
}

// The gesture has ended: a short rest, then play or the walk home.  0 when
// the player went back to play.
static int32_t gestureEnd(SceneActor *a)
{
    PlayerObject *p = a->player;
    // One to just under two seconds, 60 to 119 frames at 60 a second; the byte holds the largest
    // result up to a frame rate of 128.
    p->keeper.reactFrames = uint8_t(mtRandom(fps()) + fps());
    p->speed = 0;
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY) {
        backToPlay(p);
        return 0;
    }
    phsCelebHomeSpot(a, &p->targetX, &p->targetZ);
    p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
    return 1;
}

void phsOffsideAppealGesture(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (!windowOpen()) {
        backToPlay(p);
        return;
    }
    // gestureEnd runs only once the action has finished. When it returns 0 the player is already
    // back in play, and writing actSub after that would overwrite his new state.
    if (!phsActionStep(a) || !gestureEnd(a))
        return;
    p->moveStep = 0;
    p->actSub = 9;
}

void phsOffsideAppealRunGesture(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    // With the window closed the gesture jumps to its frame 34 and plays on
    // to 44, where he goes back to play.
    if (!windowOpen()) {
        if (mi->time < 34.0f) {
            // The hold count is cleared before the jump.
            p->keeper.sceneLoopCount = 0;
            motBlendTo(mi, mi->motionId, 34.0f, 8);
        }
        if (mi->time >= 44.0f) {
            backToPlay(p);
            return;
        }
    }
    if (!phsActionStep(a) || !gestureEnd(a))
        return;
    if (phsMotionGait(mi->motionId)) {
        p->moveStep = 135;
        // A motion that ends in a gait keeps the player going straight on, replacing the homeward
        // direction that gestureEnd has just set.
        p->targetFacing = p->facing;
        p->actSub = 10;
        return;
    }
    p->moveStep = 0;
    a->work->actionTag = 0;
    // A quarter turn or more takes step 11: facing 0x1000 with target 0x6000 differs by 0x5000.
    p->actSub = mtAngleDiff(p->facing, p->targetFacing) >= 0x4000 ? 11 : 9;
}

// ---------------------------------------------------------------------------
// The reactions once play has stopped.

static int32_t phsOffsideReactOffenderStart(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    // Only a player moving nearly straight ahead, within 2048 of 65536 angle units, may jog on;
    // others stand and wait at most 9 frames.
    if (mtAngleDiff(p->heading, p->facing) < 2048 && p->speed > 2048) {
        motBlendTo(mi, MOT_ID_JOG, motGetCycleStart(MOT_ID_JOG), 8);
        p->heading = p->facing;
        p->keeper.sceneLoopCount = uint8_t(mtRandom(30) + 10);
        a->work->actionTag = 0;
    } else {
        motBlendTo(mi, MOT_ID_STAND, 0.0f, 8);
        p->keeper.sceneLoopCount = uint8_t(mtRandom(10));
    }
    enter(p, 7);
    return 1;
}

static int32_t phsOffsideReactMateStart(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *o = phsOffsidePlayer();
    if (training() || p->side != o->side)
        return 0;
    // The squares are summed in 64 bits, since pitch distances squared can exceed 32 bits.
    int64_t dx = int32_t(p->posX) - int32_t(o->posX), dz = int32_t(p->posZ) - int32_t(o->posZ);
    if (dx * dx + dz * dz > int64_t(2048) * 2048)
        return 0;
    // Step 7 is the wait and step 6 the gesture, so two watchers in either one keep further
    // team-mates out.
    if (phsCountWatchersBySub(7, 0) >= 2 || phsCountWatchersBySub(6, 0) >= 2)
        return 0;
    MotionInstance *mi = mo(p);
    int32_t m = mtAngleDiff(p->heading, p->facing);
    if (m < 512 && p->speed > 2048) {
        motBlendTo(mi, MOT_ID_JOG, motGetCycleStart(MOT_ID_JOG), 8);
        p->heading = p->facing;
        bool sameMotion = o->motion->motionId == mi->motionId;
        // When both share a motion, the mate waits 2 to 6 frames longer than the offender has
        // left: 20 left gives 22 to 26.
        p->keeper.sceneLoopCount = uint8_t(sameMotion ? o->keeper.sceneLoopCount + 2 + mtRandom(5) : mtRandom(30) + 10);
    } else if (m < 512 && p->speed > 512) {
        motBlendTo(mi, MOT_ID_WALK, 0.0f, 8);
        p->keeper.sceneLoopCount = uint8_t(mtRandom(5) + 10);
    } else {
        motBlendTo(mi, MOT_ID_STAND_STOPPAGE, 0.0f, 8);
        p->keeper.sceneLoopCount = uint8_t(mtRandom(2) + 12);
    }
    enter(p, 7);
    return 1;
}

// Returns 1 when the player has entered the reaction and 0 when a team-mate was turned down; only
// the offender resets the close-up count.
int32_t phsOffsideReactStart(SceneActor *a)
{
    if (a->player != phsOffsidePlayer())
        return phsOffsideReactMateStart(a);
    phsOffsideReactOffenderStart(a);
    phsRecords.stop.closeUpFrames = 0;
    return 1;
}

static int32_t phsOffsideReactOffender(SceneActor *a)
{
    PlayerObject *p = a->player;
    // Late in the match a level score is not settled; the player's team must be ahead.
    bool settled = !phsLateMinutes() || mtTeamScore(p->team & 1, 0) > mtTeamScore((p->team & 1) ^ 1, 0) || training();
    uint16_t m = mo(p)->motionId;
    int32_t code, fallback;
    if (m == MOT_ID_STAND || m == MOT_ID_SCENE_REST || m == MOT_ID_STAND_STOPPAGE) {
        if (settled) {
            static const uint8_t t[9] = {58, 22, 39, 33, 13, 129, 45, 44, 3};
            code = t[mtRandom(9)];
            // Gesture 3 needs a target between a quarter turn and just under three eighths from
            // his facing, set before the turn test below.
            if (code == 3)
                p->targetFacing = uint16_t(p->facing + 0x4000 + mtRandom(0x2000));
            fallback = 45;
        } else {
            static const uint8_t t[5] = {56, 27, 29, 8, 1};
            code = t[mtRandom(5)];
            fallback = 29;
        }
    } else if (m == MOT_ID_JOG) {
        if (settled) {
            static const uint8_t t[10] = {50, 54, 20, 85, 106, 90, 112, 103, 28, 137};
            code = t[mtRandom(10)];
            fallback = 50;
        } else {
            static const uint8_t t[7] = {14, 4, 2, 32, 139, 55, 24};
            code = t[mtRandom(7)];
            if (code == 2)
                p->targetFacing = 0x4000;
            fallback = 14;
        }
    } else {
        return 56;
    }
    // In his own half the table's pick is always replaced, so a settled jogging player there gets
    // 50.
    if (!phsActionFitsTurn(a, code) || actInOwnHalf(p))
        code = fallback;
    return code;
}

static int32_t phsOffsideReactMate(SceneActor *a)
{
    uint16_t m = mo(a->player)->motionId;
    if (m == MOT_ID_JOG) {
        static const uint8_t t[3] = {50, 54, 20};
        int32_t code = t[mtRandom(3)];
        if (!phsActionFitsTurn(a, code))
            code = 50;
        // Avoids copying a gesture another watcher is playing: 50 becomes 54, anything else
        // becomes 50. The replacement is not checked again.
        if (phsCountWatchersByTag(code, 0) > 0)
            code = code == 50 ? 54 : 50;
        return code;
    }
    if (m == MOT_ID_WALK) {
        static const uint8_t t[3] = {37, 128, 131};
        return t[mtRandom(3)];
    }
    static const uint8_t t[6] = {58, 22, 39, 33, 13, 129};
    int32_t code = t[mtRandom(6)];
    if (phsCountWatchersByTag(code, 0) > 0)
        code = code == 58 ? 33 : 58;
    return code;
}

void phsOffsideReact(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    motStepForward(mi);
    if (p->keeper.sceneLoopCount != 0)
        p->keeper.sceneLoopCount -= 1;
    // A count of 0 or 1 on entry acts in the first frame. Until then joggers and walkers loop
    // their cycle, and a standing player's speed halves each frame, 1000 to 500 to 250.
    if (p->keeper.sceneLoopCount != 0) {
        if (mi->motionId == MOT_ID_JOG || mi->motionId == MOT_ID_WALK)
            motLoopCycle(mi);
        else
            p->speed /= 2;
        return;
    }
    // The default target points straight along the pitch to the halfway line; it is set before the
    // pick because some gestures replace it.
    p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, 0.0f, p->posZ));
    bool offender = p == phsOffsidePlayer();
    int32_t code = offender ? phsOffsideReactOffender(a) : phsOffsideReactMate(a);
    phsActionStart(a, code, 1, 0);
    p->actSub = 6;
    // The draw is made only for gesture 33, and one time in three it gets a count of 240, four
    // seconds at 60 frames a second.
    if (code != 33 || mtRandom(3) != 0)
        return;
    if (offender)
        p->keeper.sceneLoopCount = 240;
    else
        phsActionStart(a, 33, 1, 240);
}
