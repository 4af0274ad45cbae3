// The shoot-out's kick reactions (top state 74): the keeper of a kick reacts
// once the ball has gone in or failed, the kicker walks back toward the
// halfway line and reacts to his kick on the way, and the players not in the
// kick stand in a line by the centre.  Once the shoot-out is decided the
// same state plays the closing scene: the winners run to their hero, the
// losers sink down.
//
// The phase's two "done" bytes: ShootoutState.sceneDone ends the taker-and-
// keeper scene before a deciding kick (step 4 waits on it) and
// ShootoutState.endReady ends the closing scene (step 7 waits on it).
#include "prg/scenes/shootout_local.h"

#include <algorithm>

#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/motion/actor.h"
#include "prg/scenes/goal_scene_pending.h"
#include "prg/scenes/stop_pending.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/record/stats.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

// The values are the actSub numbers of top state 74 and index the handlers table in phsTopState74,
// so the two must keep the same order. R_CLOSING is also the upper bound tested there and has to
// stay last.
enum : uint8_t {
    R_SET_UP,
    R_BENCH,
    R_PERFORM,
    R_DECIDING,
    R_KEEPER_POSE,
    R_REACT,
    R_TO_CUE,
    R_WALK_BACK,
    R_WAIT_REACT,
    R_WAIT_1027,
    R_CLOSING,
};
// SO_FLAG_SPOT shares soFlags with the three SO_FLAG bits of the header and so uses a bit they
// leave free. FASTER is compared with a strict greater-than: a player at exactly 3328 still counts
// as slow.
enum : int32_t { SO_FLAG_SPOT = 0x10, FASTER = 3328 };

static MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
static int32_t fps() { return phsSoFps(); }
static bool isKeeper(const PlayerObject *p) { return motIsKeeperId(p->id); }
// An id outside 1-22 falls back to player 1, so callers can use the pointer without a null test; 0
// and 255 both give motPlayers[1].
static PlayerObject *byId(uint8_t id) { return &motPlayers[id >= 1 && id <= 22 ? id : 1]; }
// The result stays squared to save a root, so callers compare it with a squared range.
static float sqDist(const PlayerObject *p, float x, float z)
{
    float dx = x - p->posX, dz = z - p->posZ;
    return dx * dx + dz * dz;
}
// The shoot-out counts its kicks and goals by team (ids 1-11 kick first).
static int32_t goals(int32_t team) { return mtTeamStatWord5(team & 1); }
static int32_t teamOf(const PlayerObject *p) { return p->id <= 11 ? 0 : 1; }
// Worked out afresh from the goal counts on each call, so the answer can change within a kick as
// soon as a goal is counted.
static int32_t decided() { return mtShootoutDecided(uint8_t(goals(0)), uint8_t(goals(1))); }
// Sets the state words and nothing else. Motion, action, tag and frame counter must be set by the
// caller to suit the sub-state entered.
static void enter74(PlayerObject *p, uint8_t sub)
{
    p->actState = ACT_ST_SHOOTOUT_AFTER_KICK;
    p->actSub = sub;
}
// The model held at one level of detail: the kick's keeper at the finest,
// the closing line at 1 while the camera runs a controlled shot, else 2.
static void lodLock(PlayerObject *p, int32_t level)
{
    mtMdl.lodLevelSet(p->id, level);
    mtMdl.lodLockSet(p->id, 1);
}
static int32_t closingLod() { return mtCam.matchControlFlags() != 0 ? 1 : 2; }
// A window of a quarter turn centred on 0x8000, 45 degrees either way. That is the direction
// toward negative x: phsShootoutDecidingKick puts the taker at the ball's x plus 544 and turns him
// to 0x8000 to face it.
static bool facingHome(const PlayerObject *p) { return p->facing >= 0x6000 && p->facing <= 0xA000; }

// The hero of the closing scene: the kicker of a deciding goal, else the
// keeper who kept the deciding kick out.
static PlayerObject *phsShootoutHero()
{
    return mtShootout.result == 1 ? byId(mtShootout.takerId) : byId(mtShootout.keeperId);
}

// The keeper takes the side of his team-mate with the next id.
static void keeperSide(PlayerObject *p)
{
    if (isKeeper(p))
        p->side = motPlayers[p->id + 1].side;
}

// Overwrites targetX, targetZ and targetFacing together. Callers that want just one of the results
// save the others first and put them back, as the two keeper turns do.
void phsShootoutWalkTargetPick(PlayerObject *p)
{
    float s = phsSoSideSign(p);
    if (!decided()) {
        if (motIsKeeperId(p->id)) {
            p->targetX = -12441.0f;
            p->targetZ = p->id == 1 ? -5160.0f : 5160.0f;
        } else {
            p->targetX = 0.0f;
            p->targetZ = -5004.5f * s;
        }
    } else {
        // keeperSide may change the keeper's side, so the side sign is asked for again below
        // instead of reusing s.
        keeperSide(p);
        p->targetX = 0.0f;
        p->targetZ = -2909.6667f * phsSoSideSign(p);
    }
    p->targetFacing = phsSoBearing(p, p->targetX, p->targetZ);
}

// ---------------------------------------------------------------------------
// The keeper's reaction codes.

static int32_t beyondLine(const PlayerObject *k) { return k->posX > 13465.0f || k->posX < -13465.0f; }
static float absZ(const PlayerObject *k) { return k->posZ < 0.0f ? -k->posZ : k->posZ; }

// Picks 111 for a keeper behind the line and wide of the middle, else 129. At x -13500 and z 700
// he gets 111 and a target heading of 0; at x -13500 and z 600 he gets 129 and his heading target
// is untouched.
static int32_t phsShootoutKeeperHoldCode(PlayerObject *k)
{
    if (beyondLine(k) && absZ(k) >= 672.0f) {
        k->targetFacing = 0;
        return 111;
    }
    return 129;
}

// A non-zero flag, set for a goal that settles the shoot-out, draws from the first table whatever
// his position. Otherwise the place test comes before the dice, so a keeper behind the line and
// wide of 671 gets 33 without a draw.
static int32_t phsShootoutKeeperCode(PlayerObject *k, int32_t flag)
{
    static const uint8_t won[3] = {12, 23, 47}, other[4] = {33, 58, 39, 22};
    if (flag)
        return won[mtRandom(3)];
    if (beyondLine(k) && absZ(k) > 671.0f)
        return 33;
    // The values 70-99 give 129, about three times in ten; the rest share the four other codes
    // evenly.
    if (mtRandom(100) > 69)
        return 129;
    return other[mtRandom(4)];
}

// Starts a turn action from the keeper's mirror flag and the post he will walk to. It runs while
// the shoot-out is undecided, when a keeper's target z is exactly 5160 or -5160, so the float
// comparison is exact.
static void phsShootoutKeeperGetUp(SceneActor *a)
{
    PlayerObject *k = a->player;
    k->targetFacing = phsSoBearing(k, 0.0f, k->posZ);
    uint16_t keep = k->targetFacing;
    float tx = k->targetX, tz = k->targetZ;
    // Called just to learn the post side. The old target is restored below, and targetFacing goes
    // back to the bearing toward x 0 at his own z, which the turn action then uses.
    phsShootoutWalkTargetPick(k);
    bool ownPost = (mo(k)->mirror == 0 && k->targetZ == 5160.0f) || (mo(k)->mirror == 1 && k->targetZ == -5160.0f);
    k->targetX = tx, k->targetZ = tz;
    k->targetFacing = keep;
    int32_t r = mtRandom(2);
    phsTurnActionStart(a, ownPost ? (r == 1 ? 11 : 10) : (r == 1 ? 8 : 9));
    // Mode 2 sends phsShootoutReactionStep into its turn branch, which steps the turn action
    // instead of a plain one.
    a->work->sceneByte = 2;
}

// Returns 1 once a turn action has started. It returns 0 when the walk target lies a quarter turn
// (0x4000) or more off his facing; the heading is then restored, the target goes back in whole
// units, and the caller tries another reaction.
static int32_t phsShootoutKeeperTurnAway(SceneActor *a, int32_t flag)
{
    PlayerObject *k = a->player;
    if (flag) {
        k->targetFacing = phsSoBearing(k, 0.0f, 8729.0f);
        phsTurnActionStart(a, 3);
    } else {
        float tx = float(int32_t(k->targetX)), tz = float(int32_t(k->targetZ));
        uint16_t keep = k->targetFacing;
        phsShootoutWalkTargetPick(k);
        if (mtAngleDiff(k->facing, k->targetFacing) >= 0x4000) {
            k->targetX = tx, k->targetZ = tz;
            k->targetFacing = keep;
            return 0;
        }
        int32_t r = mtRandom(3);
        if (r == 0) {
            // The walk target found above stays in targetX and targetZ; just the heading is
            // replaced, by the middle of the goal line here or by straight toward x 0 in the other
            // two cases.
            k->targetFacing = phsSoBearing(k, -13465.0f, 0.0f);
            phsTurnActionStart(a, 2);
        } else {
            k->targetFacing = phsSoBearing(k, 0.0f, k->posZ);
            phsTurnActionStart(a, r == 1 ? 6 : 7);
        }
    }
    k->posY = 0.0f;
    a->work->sceneByte = 2;
    return 1;
}

// Motions that have to play out before a reaction can begin. The director answers them with one of
// the two waiting sub-states instead of starting an action.
static bool keeperHolds(const PlayerObject *k)
{
    uint16_t m = k->motion->motionId;
    return m == MOT_ID_STAND_UP || m == MOT_ID_RECOVER_MOVING || m == MOT_ID_RECOVER_FROM_LYING ||
        m == MOT_ID_RECOVER_MOVING_ALT || m == MOT_ID_LAND_AFTER_SIDE_VOLLEY;
}

// One of these conditions is enough. A keeper who meets none is left alone, and the director asks
// again on its next call.
static bool keeperReady(PlayerObject *k)
{
    uint16_t m = k->motion->motionId;
    return actIsReadyForPhase(k) || m == MOT_ID_STAND || m == MOT_ID_SCENE_REST || k->actState == ACT_ST_STAND ||
           k->actState == ACT_ST_GK_READY || k->actState == ACT_ST_SCENE_WALK;
}

// A keeper already moved on by the director is left to his reaction.
void phsShootoutAfterKick()
{
    ShootoutState &s = mtShootout;
    PlayerObject *k = byId(s.keeperId);
    // Entering top state 74 below makes this test true from then on, so a reaction is chosen once
    // for a kick and not restarted on each frame.
    if (k->actState == ACT_ST_PENALTY_KICK || k->actState == ACT_ST_SHOOTOUT_AFTER_KICK)
        return;
    SceneActor *a = phsActorGet(k->id);
    bool holding = keeperHolds(k);
    bool diveEnd = actKeeperStandTest(k) != 0;
    bool scored = s.result == 1;
    // A goal takes the lower path, and so does a finished dive with keeperByte at 1 whatever the
    // result. This branch takes the rest, including a kick that still has no result.
    if (!scored && !(s.keeperByte == 1 && diveEnd)) {
        // 255 stands for no result yet. The keeper waits until stoppageFrames has passed six
        // seconds, more than 360 at 60 frames a second, and then reacts as to a failed kick.
        if (s.result == 255 && matchState.stoppageFrames <= 6 * fps())
            return;
        if (s.result != 0 && s.result != 255)
            return;
        uint8_t sub;
        if (!decided()) {
            if (holding) {
                k->bumped = 3, k->speed = 0;
                // The code cannot start while he is still getting up, so it is kept as the tag and
                // waitToStand starts it once he stands.
                a->work->actionTag = uint8_t(phsShootoutKeeperHoldCode(k));
                sub = R_WAIT_REACT;
            } else if (diveEnd) {
                phsShootoutKeeperGetUp(a);
                sub = R_REACT;
            } else {
                if (!keeperReady(k))
                    return;
                k->bumped = 3, k->speed = 0;
                int32_t code = phsShootoutKeeperHoldCode(k);
                phsActionStart(a, code, 1, code == 111 ? 5 : 0);
                sub = R_REACT;
            }
        } else {
            // A keeper not yet ready is left as he is until he is.
            if (!holding && !diveEnd && !keeperReady(k))
                return;
            // A zero tag matters: phsShootoutClosing sends a player with a non-zero tag to his
            // nearest mate, and one with zero through the run to the hero.
            a->work->actionTag = 0;
            soFrames(k) = 0;
            k->bumped = 3;
            if (holding) {
                sub = R_WAIT_1027;
            } else if (!diveEnd) {
                motBlendToFlip(mo(k), MOT_ID_SHOOTOUT_KICK, 0.0f, 8);
                sub = R_CLOSING;
            } else {
                motBlendToFlip(mo(k), 1452, 0.0f, 8);
                // A quarter turn to one side or the other by the mirror flag, wrapped to 16 bits.
                // From facing 0x1000 a mirrored keeper aims at 0x5000 and an unmirrored one at
                // 0xD000.
                k->targetFacing = uint16_t(k->facing + 0x4000 - (mo(k)->mirror ? 0 : 0x8000));
                phsTurnRateSet(a, k->targetFacing, 28.0f);
                sub = R_CLOSING;
            }
        }
        enter74(k, sub);
        return;
    }
    // The flag is set for a goal that has settled the shoot-out. A finished dive that came here
    // without a goal passes 0 even when all is decided.
    int32_t flag = decided() && scored ? 1 : 0;
    if (holding) {
        a->work->actionTag = uint8_t(phsShootoutKeeperCode(k, flag));
        enter74(k, R_WAIT_REACT);
    } else if (diveEnd && k->posY == 0.0f && phsShootoutKeeperTurnAway(a, flag)) {
        // The turn action was already started inside the condition above. Had it returned 0,
        // control would have gone on to the readiness test instead.
        enter74(k, R_REACT);
        return;
    } else if (keeperReady(k)) {
        phsActionStart(a, phsShootoutKeeperCode(k, flag), 1, 0);
        enter74(k, R_REACT);
    }
    // Also reached when no branch could start anything yet, so the model lock and the bumped value
    // are renewed on each call until the keeper is ready.
    lodLock(k, 0);
    k->bumped = 3;
}

// ---------------------------------------------------------------------------
// The kicker's reaction codes.

static int32_t kicksTaken(int32_t side)
{
    // kickIndex counts from 0 and the current kick is included. Index 0 gives 1 and 0 kicks, index
    // 1 gives 1 and 1, index 6 gives 4 and 3.
    int32_t i = mtShootout.kickIndex;
    return side == 0 ? i / 2 + 1 : i / 2 + (i & 1);
}

// Takes the kicker into the reaction sub-state and always returns 1. The fallback is used when the
// code does not fit his turn, and is not itself tested.
static int32_t kickerStart(SceneActor *a, int32_t code, int32_t fallback)
{
    PlayerObject *p = a->player;
    if (!phsActionFitsTurn(a, code))
        code = fallback;
    // Mode 0 makes the reaction step play the code as a plain action; a leftover 1 or 2 would send
    // it into the cue or turn branch.
    a->work->sceneByte = 0;
    enter74(p, R_REACT);
    phsActionStart(a, code, 1, 0);
    return 1;
}

static bool frameIn(PlayerObject *p, float lo, float hi) { return mo(p)->time >= lo && mo(p)->time <= hi; }

// Returns 0 when nothing started, which happens just to a kicker still above FASTER. The walk back
// asks again each frame, so a running kicker gets his reaction when the motion reaches a fitting
// frame. A slow one is stopped and turned to his walk target first, and every branch gives him a
// code.
int32_t phsShootoutScoredCode(SceneActor *a, int32_t flag)
{
    static const uint8_t cheer[3] = {73, 81, 84};
    PlayerObject *p = a->player;
    bool faster = p->speed > FASTER;
    if (!faster) {
        phsShootoutWalkTargetPick(p);
        p->speed = 0;
    }
    int32_t fallback = flag ? 65 : 73;
    int32_t code = 0;
    int32_t own = teamOf(p);
    if (flag) {
        code = faster ? (frameIn(p, 12.0f, 22.0f) ? 105 : 0) : (mtRandom(2) ? 82 : 65);
        if (code)
            soFrames(p) = 0;
    } else if (mtShootout.kickIndex < 6) {
        // During the first six kicks, index 0-5, a runner gets no reaction to his goal and a slow
        // kicker always the same one.
        code = faster ? 0 : 129;
    } else if (goals(own) <= goals(own ^ 1) && kicksTaken(own) > kicksTaken(own ^ 1)) {
        // This case needs a side with one kick more than the other, which kicksTaken gives just
        // for ids 1-11 on an even index: at index 6 it is 4 against 3. Being level or behind, he
        // cheers on the draws 91-99, 9 in 100, against 85 in 100 in the last branch.
        p->moveStep = 0;
        p->keeper.sceneLoopCount = uint8_t(3 * fps() / 2);
        code = faster ? 0 : (mtRandom(100) > 90 ? cheer[mtRandom(3)] : 129);
    } else if (faster) {
        // Multiples of 3 among 0-99 make 34 in 100, but the draw is repeated on each frame asked,
        // so the chance over several frames past 32 is higher.
        code = mtRandom(100) % 3 == 0 && mo(p)->time >= 32.0f ? 100 : 0;
    } else {
        code = mtRandom(100) < 85 ? cheer[mtRandom(3)] : 129;
    }
    return code ? kickerStart(a, code, fallback) : 0;
}

// Draws a code first and then checks that the current frame suits it. A rejected code returns 0
// and the next call draws again, so for a runner the frame windows decide the outcome as much as
// the tables do.
int32_t phsShootoutMissedCode(SceneActor *a, int32_t flag)
{
    static const uint8_t fastBig[3] = {14, 4, 24}, slowBig[4] = {29, 56, 8, 18}, slowOther[3] = {47, 12, 23};
    static const uint8_t fastSmall[2] = {50, 54}, slowSmall[6] = {58, 40, 44, 39, 33, 22};
    PlayerObject *p = a->player;
    phsShootoutWalkTargetPick(p);
    bool faster = p->speed > FASTER;
    int32_t own = teamOf(p);
    int32_t code;
    bool big;
    if (flag) {
        big = true;
    } else if (mtShootout.kickIndex < 6) {
        big = false;
    } else {
        // The kick counts as big when the goals differ by one, when they are level after equal
        // kicks, or when scoring it would have settled the shoot-out. For that last test one goal
        // is added to the kicker's side: at 2-3 with the first side kicking, 3-3 is asked about.
        int32_t g = goals(own), o = goals(own ^ 1);
        uint8_t firstGoals = uint8_t(own == 0 ? g + 1 : o), secondGoals = uint8_t(own == 0 ? o : g + 1);
        big = g - o == 1 || o - g == 1 || (g == o && kicksTaken(own) == kicksTaken(own ^ 1)) ||
              mtShootoutDecided(firstGoals, secondGoals);
    }
    if (faster) {
        code = big ? fastBig[mtRandom(3)] : fastSmall[mtRandom(2)];
    } else if (flag) {
        if (mtRandom(100) < 60) {
            code = slowBig[mtRandom(4)];
            p->moveStep = 0;
        } else {
            code = slowOther[mtRandom(3)];
        }
    } else if (mtShootout.kickIndex < 6) {
        code = mtRandom(100) < 70 ? slowSmall[mtRandom(6)] : 129;
    } else {
        code = big ? slowBig[mtRandom(4)] : slowSmall[mtRandom(6)];
    }
    if (!flag)
        p->moveStep = 0;
    // The four codes tested here occur in the two running tables alone, so a slow kicker is never
    // turned away. Code 24 has no window and can start on any frame.
    if ((code == 4 && mo(p)->time < 16.0f) || ((code == 14 || code == 50) && !frameIn(p, 18.0f, 28.0f)) ||
        (code == 54 && !frameIn(p, 12.0f, 22.0f)))
        return 0;
    p->speed = 0;
    return kickerStart(a, code, flag ? 8 : 58);
}

// The kicker's state asks after his kick whether a reaction takes him over;
// none while the kick has no result.
int32_t phsShootoutKickerReactPick(PlayerObject *taker)
{
    // Any result but 1 and 255 is treated as a failed kick below.
    if (mtShootout.result == 255)
        return 0;
    SceneActor *a = phsActorGet(taker->id);
    int32_t flag = decided();
    return mtShootout.result == 1 ? phsShootoutScoredCode(a, flag) : phsShootoutMissedCode(a, flag);
}

// ---------------------------------------------------------------------------
// Sub-states 1 and 5-9.

static void benchIdle(SceneActor *a)
{
    PlayerObject *p = a->player;
    mtPlayerMotionFlagSet(p->id, 0);
    if (isKeeper(p)) {
        phsActionStep(a);
        // Put back to its full value after each step of the keeper's action, matching the 255 that
        // phsShootoutClosingPlace starts the action with.
        p->keeper.sceneLoopCount = 255;
        return;
    }
    motStepForward(mo(p));
    motLoopCycle(mo(p));
    p->speed = 0;
}

// Picks a second reaction for the walk that follows the first; 0 means he just walks on. The
// keeper has one half the time, another player in 20 of 100 draws after a goal and 40 of 100 after
// a miss.
static uint8_t followUpTag(PlayerObject *p)
{
    ShootoutState &s = mtShootout;
    if (s.result == 255)
        return 0;
    bool scored = s.result == 1;
    if (p->id == s.keeperId) {
        static const uint8_t afterGoal[4] = {21, 89, 76, 125}, afterMiss[2] = {21, 89};
        if (mtRandom(100) >= 50)
            return 0;
        return scored ? afterGoal[mtRandom(4)] : afterMiss[mtRandom(2)];
    }
    static const uint8_t afterGoal[4] = {116, 118, 86, 89}, afterMiss[5] = {21, 46, 89, 76, 125};
    if (mtRandom(100) >= (scored ? 20 : 40))
        return 0;
    return scored ? afterGoal[mtRandom(4)] : afterMiss[mtRandom(5)];
}

// sceneByte chooses the mode: 2 steps a turn action, 1 keeps him moving until the cue of the
// stored tag, and otherwise the current action is played to its end. Modes 1 and 2 drop to 0 when
// they start a plain action, which this same handler then continues.
static void phsShootoutReactionStep(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = mo(p);
    if (w->sceneByte == 2) {
        phsShootoutWalkTargetPick(p);
        // Read before the step, since the step may change the motion and the choice below depends
        // on the one that was playing.
        uint16_t m = mi->motionId;
        int32_t ended = phsTurnActionStep(a, p->targetFacing);
        if ((m >= 1023 && m <= 1025) || m == 1079 || m == 1075) {
            // The rest of the full circle, not the short way, is spread over 78 frames. With a
            // difference of 0x4000 that is 49152 / 78, a step of 630 a frame.
            if (m == 1075 && mi->time > 104.0f)
                p->turnStep = uint16_t((0x10000 - mtAngleDiff(p->facing, p->targetFacing)) / 78);
            if (ended) {
                p->actSub = R_TO_CUE;
                p->moveStep = 128;
            }
        } else if (ended) {
            phsActionStart(a, 129, 1, 0);
            w->sceneByte = 0;
        }
        return;
    }
    if (w->sceneByte == 1) {
        uint16_t before = mi->motionId;
        motStepForward(mi);
        actCycleMoveStep(p, p->targetFacing);
        if (mi->motionId != before)
            motBlendSelf(mi, 8);
        if (phsActionCueReached(a, w->actionTag)) {
            phsActionStart(a, w->actionTag, 1, 0);
            w->sceneByte = 0;
        }
        return;
    }
    // The closing run's tags only play their action out; once it has ended
    // the player runs to his nearest mate.
    if (w->actionTag == 65 || w->actionTag == 66) {
        // A zero actionCode means that the action is over. The tag itself is still 65 or 66 then,
        // and being non-zero it makes phsShootoutClosing choose the run to the nearest mate, in
        // this same frame.
        if (w->actionCode != 0) {
            phsActionStep(a);
            return;
        }
        p->actSub = R_CLOSING;
        phsShootoutClosing(a);
        return;
    }
    // Any other tag without an action blends into the slump first.
    if (w->actionCode == 0)
        phsActionStart(a, 58, 1, 0);
    if (!phsActionStep(a))
        return;
    // The motion he ended in decides what follows: a stand gets action 129 and stays in this
    // sub-state, a walk goes on to the cue with a possible follow-up, and anything else joins the
    // walk back.
    p->moveStep = 0;
    uint16_t m = mi->motionId;
    if (m == MOT_ID_STAND || m == MOT_ID_STAND_STOPPAGE) {
        phsActionStart(a, 129, 1, 0);
    } else if (m == MOT_ID_WALK) {
        w->actionTag = 0;
        w->actionTag = followUpTag(p);
        p->actSub = R_TO_CUE;
    } else {
        p->actSub = R_WALK_BACK;
    }
}

// Walks straight ahead until the tag's cue, then returns to the reaction step with the action
// started. With tag 0 no cue is awaited and he walks until the phase is no longer the shoot-out.
static void toCue(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_SHOOTOUT) {
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 28;
        return;
    }
    motStepForward(mo(p));
    actCycleMoveStep(p, p->facing);
    uint8_t tag = a->work->actionTag;
    if (tag != 0 && phsActionCueReached(a, tag)) {
        phsActionStart(a, tag, 1, 0);
        p->actSub = R_REACT;
    }
}

// Integer arithmetic, so the fraction is dropped: tiredness 0 gives 448 / 10 = 44, and 32 gives
// 896 / 10 = 89.
static int32_t rateOf(const PlayerObject *p) { return 14 * (p->tiredness + 32) / 10; }

// The kicker's walk back after his kick (and the winning keepers' run).
static void phsShootoutWalkBack(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    ShootoutState &s = mtShootout;
    p->heading = p->facing;
    // Taken from the clip's own rate each frame, not from the current one, so the halving does not
    // build up.
    mi->rate = motGetClipRate(mi->motionId) * 0.5f;
    motStepForward(mi);
    uint16_t m = mi->motionId;
    // Two match fields serve as working memory here. penaltySwayZ holds the stage: 0 running on, 1
    // and 2 turning back. The low byte of penaltySwayX is a per-kick variation of where and how
    // fast he turns.
    int32_t &stage = matchState.penaltySwayZ;
    uint8_t randByte = uint8_t(matchState.penaltySwayX);
    if (m == 1007) {
        if (motIsAtFrame(mi, 36.0f))
            mi->time = 0.0f;
        PlayerObject *kicker = byId(s.takerId);
        // The bearing is renewed each frame, so the run follows the kicker as he moves.
        p->facing = p->heading = phsSoBearing(p, kicker->posX, kicker->posZ);
        p->speed = 5120;
    } else if (m == 1032) {
        motApproachSpeed(p, 5120 - 12 * p->tiredness, rateOf(p));
        if (mtPhaseGet(MT_LEVEL_STEP) == 7) {
            phsShootoutWalkTargetPick(p);
            p->facing = p->heading = uint16_t(mtAngleTurnToward(p->targetFacing, p->facing, 128));
        }
    } else if (m == MOT_ID_SUB_WALK) {
        motApproachSpeed(p, 3328, 32);
    } else if (m == MOT_ID_SUB_WALK_LONG || m == MOT_ID_SPECIAL_CYCLE) {
        // Happens once, since the step is 6 afterwards. Clearing stoppageFrames makes the
        // three-second limit below count from this moment.
        if (mtPhaseGet(MT_LEVEL_STEP) == 5) {
            matchState.stoppageFrames = 0;
            mtPhaseSet(MT_LEVEL_STEP, 6);
        }
        if (motIsAtFrame(mi, 38.0f))
            mi->time = 0.0f;
        phsShootoutWalkTargetPick(p);
        if (stage == 0) {
            motApproachSpeed(p, 4352, rateOf(p));
            // He runs on toward negative x until he is below randByte - 11161, a point between
            // -11161 and -10906.
            if (float(int32_t(randByte) - 11161) > p->posX)
                stage = 1;
        } else {
            mtPlayerMotionFlagSet(p->id, 0);
            motApproachSpeed(p, 4096, rateOf(p));
            // Bytes below 128 are lifted by 128, so the turn step lies in 128-255: 0 gives 128,
            // 100 gives 228 and 200 stays 200. A zero byte would otherwise never turn him.
            int32_t turn = randByte + (randByte < 128 ? 128 : 0);
            p->facing = p->heading = uint16_t(mtAngleTurnToward(p->targetFacing, p->facing, turn));
        }
        // A kick still open after three seconds is recorded as failed, which lets the tests below
        // and the keeper's director go on.
        if (s.result == 255 && matchState.stoppageFrames > 3 * fps()) {
            s.result = 0;
            mtReqShootoutSide(0);
        }
        if (s.result == 1 && a->work->actionTag == 0) {
            // After a settling goal he may react at any heading. Otherwise it must happen before
            // he turns back or while he is still within 45 degrees of 0x8000; once he has turned
            // further, the walk goes on without a reaction.
            if (decided()) {
                phsShootoutScoredCode(a, 1);
            } else if (stage == 0 || facingHome(p)) {
                phsShootoutScoredCode(a, 0);
            }
            if (stage == 1)
                stage = 2;
        } else if (s.result == 0) {
            p->keeper.sceneLoopCount = 255;
            p->keeper.stateStep = 0;
            if (decided()) {
                phsShootoutMissedCode(a, 1);
            } else if (stage == 0 || facingHome(p)) {
                // When a reaction starts here he is already in sub-state 5, so this walk does not
                // run for him on the next frame.
                phsShootoutMissedCode(a, 0);
            } else if (stage == 1) {
                stage = 2;
            }
        }
    } else {
        motApproachSpeed(p, 5120 - 12 * p->tiredness, rateOf(p));
    }
    motLoopCycle(mi);
}

// Serves sub-states 8 and 9. Nothing happens until he is idle or has been stepped to a stand; then
// 8 goes on to the stored reaction and 9 to the closing scene.
static void waitToStand(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (!actSceneMotionIsIdle(p) && !actSceneStepToStand(p))
        return;
    if (p->actSub == R_WAIT_REACT) {
        uint8_t tag = a->work->actionTag;
        // In mode 1 the reaction step starts the tag itself at its cue, so starting it here would
        // play it too early.
        if (a->work->sceneByte != 1)
            phsActionStart(a, tag, 1, tag == 33 || tag == 111 ? 5 : 0);
        p->actSub = R_REACT;
        return;
    }
    motBlendToFlip(mo(p), MOT_ID_SHOOTOUT_KICK, 0.0f, 8);
    p->actSub = R_CLOSING;
}

void phsTopState74(PlayerObject *player)
{
    typedef void (*Handler)(SceneActor *);
    static const Handler handlers[11] = {phsShootoutSetUp74, benchIdle, phsShootoutPerformStep,
                                         phsShootoutDecidingKickStep, phsShootoutKeeperPose, phsShootoutReactionStep,
                                         toCue, phsShootoutWalkBack, waitToStand, waitToStand, phsShootoutClosing};
    SceneActor *a = phsActorGet(player->id);
    if (player->actSub <= R_CLOSING)
        handlers[player->actSub](a);
    // Comes after the handler so that the speed and heading it has just set move the player in the
    // same frame. A sub-state changed by the handler is served from the next call.
    mtPlayerMoveStep(player);
}

// ---------------------------------------------------------------------------
// The closing line and the closing scene.

// How many of the player's side-mates already stand in the closing line with
// variant 4; three of them are enough, the rest take variant 3.
static int32_t phsShootoutVariantCount(const PlayerObject *p)
{
    int32_t fours = 0;
    for (int32_t o = 1; o < MOT_ACTOR_COUNT; o++)
        if (teamOf(&motPlayers[o]) == teamOf(p) && o != p->id && phsActorGet(o)->work->closingVariant == 4)
            fours++;
    return fours;
}

// Picks where a player stands in the line and his variant. Keepers just record their present
// position and return before the spot flag is set.
static void phsShootoutClosingSpot(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (isKeeper(p)) {
        p->keeper.standX = p->posX;
        p->keeper.standZ = p->posZ;
        return;
    }
    int32_t id = p->id;
    // Sides stand on opposite halves of z, 256 apart by id. Before the random part, id 5 comes to
    // -(5 * 256 + 768) = -2048 and id 15 to 4 * 256 + 768 = 1792.
    float x = -float(mtRandom(1792));
    float z =
        id < 12 ? -float(mtRandomSigned(256) + id * 256 + 768) : float(mtRandomSigned(256) + (id - 11) * 256 + 768);
    int32_t first = mtShootout.sceneByte1[0] == 0 ? 5 : 15;
    const PlayerObject *lead = &motPlayers[first];
    if (id == first) {
        a->work->closingVariant = 0;
        x -= 1024.0f;
    } else if (id == first + 1 || id == first + 2) {
        // The second and third stand beside the first by fixed offsets from his recorded spot, so
        // his spot has to be chosen before theirs.
        a->work->closingVariant = uint16_t(id - first);
        x = lead->keeper.standX + (id == first + 1 ? 16.0f : 20.0f);
        z = lead->keeper.standZ - (id == first + 1 ? 96.0f : 192.0f);
    } else {
        // Variant 3 or 4 by an even draw, until three side-mates hold 4; from then on always 3.
        a->work->closingVariant = uint16_t(phsShootoutVariantCount(p) >= 3 ? 3 : 3 + mtRandom(2));
    }
    p->keeper.standX = x;
    p->keeper.standZ = z;
    // Keeps phsShootoutSetUp74 from drawing again, so the player returns to the same random spot
    // and variant in later scenes while the flag stands.
    soFlags(p) |= SO_FLAG_SPOT;
}

// Visibility in the closing scenes; false for a hidden player, who gets
// nothing more.
static bool closingShown(PlayerObject *p)
{
    // Leaves eight players a side, ids 1-8 and 12-19, plus the kicker and the keeper of the kick
    // should they be among the others.
    bool hidden = (p->id >= 9 && p->id <= 11) || (p->id >= 20 && p->id <= 22);
    if (hidden && p->id != matchState.kickerId && p->id != mtShootout.keeperId) {
        p->motion->shown = 0;
        p->speed = 0;
        return false;
    }
    p->motion->shown = 1;
    return true;
}

// The z values match the keepers' walk targets, but x lies 512 from the goal line at -13465,
// against 1024 for the target of the walk.
static void keeperAtPost(PlayerObject *k)
{
    k->posX = -12953.0f;
    k->posZ = k->id == 1 ? -5160.0f : 5160.0f;
}

static void phsShootoutClosingPlace(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (p->id == mtShootout.takerId)
        return;
    // A hidden player is moved too, but returns before a new sub-state is set, so the set-up runs
    // for him again on the next frame.
    p->posX = p->keeper.standX;
    p->posZ = p->keeper.standZ;
    if (!closingShown(p))
        return;
    if (isKeeper(p)) {
        keeperAtPost(p);
        p->facing = p->heading = phsSoBearing(p, -13465.0f, 0.0f);
        p->speed = 0;
        phsActionStart(a, 33, 1, 255);
        enter74(p, R_BENCH);
        return;
    }
    // phsShootoutPerformStep reads this word as its stage number and starts the motion at 0; an
    // old count would drop him into the middle of the sequence.
    soFrames(p) = 0;
    mo(p)->mirror = 0;
    enter74(p, R_PERFORM);
    lodLock(p, closingLod());
}

// Splits the players by goals scored: winning outfield players perform, a winning keeper runs to
// the kicker through the walk back, and the losers play a sinking action. The taker keeps whatever
// he is doing.
static void phsShootoutWinnersPlace(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (p->id == mtShootout.takerId)
        return;
    if (!closingShown(p))
        return;
    keeperSide(p);
    int32_t team = teamOf(p);
    bool winner = goals(team) > goals(team ^ 1);
    PlayerObject *kicker = byId(mtShootout.takerId);
    if (winner && !isKeeper(p)) {
        soFrames(p) = 0;
        mo(p)->mirror = 0;
        enter74(p, R_PERFORM);
    } else if (winner) {
        keeperAtPost(p);
        p->facing = p->heading = p->targetFacing = phsSoBearing(p, kicker->posX, kicker->posZ);
        motStart(mo(p), 1007, 0.0f);
        enter74(p, R_WALK_BACK);
        return;
    } else {
        if (isKeeper(p))
            keeperAtPost(p);
        static const uint8_t sink[6] = {33, 8, 40, 58, 39, 22};
        p->facing = phsSoBearing(p, -13465.0f, 0.0f);
        p->targetFacing = phsSoBearing(p, 0.0f, 8729.0f);
        // A player whose last tag was 4 gets 0 or 12 instead of a draw from the table.
        uint8_t tag = a->work->actionTag == 4 ? (mtRandom(2) ? 0 : 12) : sink[mtRandom(6)];
        a->work->actionTag = tag;
        phsActionStart(a, tag, 1, 0);
        a->work->sceneByte = 0;
        enter74(p, R_REACT);
    }
    lodLock(p, closingLod());
}

// Puts the taker of the deciding kick behind the ball, facing it, for the
// scene of that kick.
static void phsShootoutDecidingKick(PlayerObject *p)
{
    p->facing = p->heading = 0x8000;
    p->posX = ballObject.posX + 544.0f;
    p->posZ = ballObject.posZ;
    motStart(mo(p), mtRandom(2) ? 1457 : 1456, 0.0f);
    enter74(p, R_DECIDING);
}

// Sorts the players by the phase's step. When no case applies, sub-state 0 stays and the question
// is asked again next frame, which is how players wait for the step to arrive.
void phsShootoutSetUp74(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint8_t step = mtPhaseGet(MT_LEVEL_STEP);
    if (step == 4 && p->id == mtShootout.takerId) {
        phsShootoutDecidingKick(p);
        return;
    }
    if (step == 4 && p->id == mtShootout.keeperId) {
        motStart(mo(p), mtRandom(2) ? 1455 : 1454, 0.0f);
        enter74(p, R_KEEPER_POSE);
        return;
    }
    if (step == 4 || step == 5) {
        // The spot is drawn once, but the placing is repeated at each set-up.
        if (!(soFlags(p) & SO_FLAG_SPOT))
            phsShootoutClosingSpot(a);
        phsShootoutClosingPlace(a);
    } else if (step == 7) {
        phsShootoutWinnersPlace(a);
    }
}

// Steps the taker's scene and raises sceneDone, either on time or on a skip press.
void phsShootoutDecidingKickStep(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    ShootoutState &s = mtShootout;
    uint16_t m = mi->motionId;
    float frame = mi->time;
    phsMotionSteer(a);
    motStepForward(mi);
    if (m == 1456 || m == 1457) {
        // Up to frame 160 or 146, depending on the motion, the ball is placed at the contact point
        // on each frame; afterwards it stays where it was left. The limit uses the frame before
        // the step, the position the one after it.
        if ((m == 1456 && frame < 160.0f) || (m == 1457 && frame < 146.0f)) {
            phsCelebRootAt(a, m, mi->time, p->facing, mi->mirror, 1);
            ballObject.posX = matchState.contactPointX;
            ballObject.posY = matchState.contactPointY;
            ballObject.posZ = matchState.contactPointZ;
        }
        matchState.stoppageFrames += 1;
        if (matchState.stoppageFrames >= 4 * fps())
            s.sceneDone = 1;
    } else if (motSpecialActionOf(m) == 11) {
        p->speed = 0;
        motLoopCycle(mi);
        // The same counter runs on from the first motion, so its frames count toward this
        // one-second limit.
        matchState.stoppageFrames += 1;
        if (matchState.stoppageFrames >= fps())
            s.sceneDone = 1;
    }
    // No skip is taken in the first second, once the scene is done, or while mtFadeInDone returns
    // non-zero.
    if (matchState.stoppageFrames < fps() || s.sceneDone != 0 || mtFadeInDone())
        return;
    phsSkipMaskScorer();
    if (phsSkipPressed() & (0x10000u | 0x40000u))
        s.sceneDone = 1;
}

void phsShootoutKeeperPose(SceneActor *a)
{
    phsMotionSteer(a);
    motStepForward(mo(a->player));
}

// The hero himself counts as arrived.
static void heroCheck(const PlayerObject *p, float range)
{
    const PlayerObject *h = phsShootoutHero();
    if (sqDist(p, h->posX, h->posZ) < range * range)
        mtShootout.endReady = 1;
}

// The heroes' trio at the head of the closing line (variants 0-2) plays its
// own performance when the player and both his neighbours in the line (the
// next two ids for the first, one either side for the second, the two before
// for the third) are live and did not take the kick, and his side has won
// more kicks.  The third runs to the hero, and so waits for the closing step
// like variant 4: a run between two kicks would end the closing scene before
// it began.
static bool trioPerforms(const PlayerObject *p, uint16_t variant, bool winner, bool closing)
{
    static const int8_t mates[3][2] = {{1, 2}, {-1, 1}, {-2, -1}};
    // The range test must come first, because the mates table has rows for variants 0-2 alone.
    if (variant > 2 || !winner || (variant == 2 && !closing))
        return false;
    auto ready = [](int32_t id) {
        return id >= 1 && id < MOT_ACTOR_COUNT && motPlayers[id].motion->live && id != mtShootout.takerId;
    };
    return ready(p->id) && ready(p->id + mates[variant][0]) && ready(p->id + mates[variant][1]);
}

// One frame of the trio's performance: the first plays 1442 and, in the
// closing step past its frame 22, 1443 held in the window 60-88; the second
// 1444 and then 1445 held in 78-116; the third 1446, 1447 and then runs to
// the hero (1007 from frame 36, then 1034 from phase 9500 looping at 40).
static void trioStep(SceneActor *a, uint16_t variant, bool closing)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    static const uint16_t first[3] = {1442, 1444, 1446}, second[3] = {1443, 1445, 1447};
    static const float loopFrom[2] = {60.0f, 78.0f}, loopAt[2] = {88.0f, 116.0f};
    const PlayerObject *h = phsShootoutHero();
    // In this scene soFrames holds a stage from 0 to 4, not a number of frames.
    switch (soFrames(p)) {
    case 0:
        motStart(mi, first[variant], 0.0f);
        soFrames(p) = 1;
        break;
    case 1:
        motStepForward(mi);
        // The first waits for the closing step and leaves his motion in the middle; the other two
        // go on when theirs has finished.
        if (variant == 0 ? closing && mi->time > 22.0f : motIsFinished(mi) != 0) {
            motStart(mi, second[variant], 0.0f);
            soFrames(p) = 2;
        } else if (motIsFinished(mi)) {
            // Played again until the closing step: an ended clip stays ended.
            motStart(mi, mi->motionId, 0.0f);
        }
        break;
    case 2:
        motStepForward(mi);
        if (variant < 2) {
            if (motIsAtFrame(mi, loopAt[variant]))
                mi->time = loopFrom[variant];
            heroCheck(p, 2048.0f);
        } else if (motIsFinished(mi)) {
            motStart(mi, 1007, 36.0f);
            soFrames(p) = 3;
        }
        break;
    // Stages 3 and 4 share the run: the heading follows the hero each frame, at a fixed speed.
    default:
        motStepForward(mi);
        if (soFrames(p) == 3 && motIsFinished(mi)) {
            motStartAtPhase(mi, MOT_ID_SUB_WALK_LONG, 9500);
            soFrames(p) = 4;
        } else if (soFrames(p) == 4 && motIsAtFrame(mi, 40.0f)) {
            mi->time = 0.0f;
        }
        p->facing = p->heading = phsSoBearing(p, h->posX, h->posZ);
        p->speed = 5120;
        heroCheck(p, 2048.0f);
        break;
    }
}

// The closing line: every player plays the common performance (1448, then
// in the closing step 1449 facing the hero); the heroes' trio plays its own
// (above), and in the closing step a winner of variant 4 plays his own pair
// of motions, a wait between them, and jogs to the hero.  Until then he
// waits in the line with the others: his pair played through between two
// kicks left him standing on its last frame until the shoot-out ended.
void phsShootoutPerformStep(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    phsMotionSteer(a);
    bool winner = goals(teamOf(p)) > goals(teamOf(p) ^ 1);
    bool closing = mtPhaseGet(MT_LEVEL_STEP) == 7;
    // The remainder keeps the variant in 0-4 whatever the stored word holds.
    uint16_t variant = uint16_t(a->work->closingVariant % 5);
    if (trioPerforms(p, variant, winner, closing)) {
        trioStep(a, variant, closing);
        return;
    }
    bool own = variant == 4 && winner && closing;
    const PlayerObject *h = phsShootoutHero();
    switch (soFrames(p)) {
    case 0:
        motStart(mi, own ? 1450 : 1448, 0.0f);
        if (!own)
            p->facing = p->heading = 0x8000;
        // A delay of 0-49 frames, so that the players do not change motion together. For the
        // common performance it counts down before 1449, for a variant 4 winner between 1450 and
        // 1451.
        p->keeper.sceneLoopCount = uint8_t(mtRandom(50));
        soFrames(p) = 1;
        break;
    case 1:
        motStepForward(mi);
        if (own && motIsFinished(mi)) {
            if (p->keeper.sceneLoopCount != 0) {
                p->keeper.sceneLoopCount -= 1;
                break;
            }
            motStart(mi, 1451, 0.0f);
            soFrames(p) = 3;
        } else if (!own && closing) {
            if (p->keeper.sceneLoopCount != 0) {
                p->keeper.sceneLoopCount -= 1;
                break;
            }
            motBlendTo(mi, 1449, 0.0f, 8);
            p->facing = p->heading = phsSoBearing(p, h->posX, h->posZ);
            soFrames(p) = 2;
        } else if (motIsFinished(mi)) {
            // Played again from its start: a clip that has ended stays
            // ended whatever its time, so setting the time alone froze him.
            motStart(mi, mi->motionId, 0.0f);
        }
        break;
    case 2:
        motStepForward(mi);
        // Restarts at frame 44, so the opening of the motion is seen once and its tail repeats.
        if (motIsFinished(mi))
            motStart(mi, mi->motionId, 44.0f);
        heroCheck(p, 2048.0f);
        break;
    case 3:
        motStepForward(mi);
        if (motIsFinished(mi)) {
            motStart(mi, MOT_ID_JOG, 28.0f);
            // A small change of rate for each jogger keeps their steps from matching.
            mi->rate *= 1.0f + float(mtRandomSigned(5)) / 100.0f;
            soFrames(p) = 4;
        }
        break;
    default:
        motStepForward(mi);
        motLoopCycle(mi);
        p->facing = p->heading = phsSoBearing(p, h->posX, h->posZ);
        p->speed = 5120;
        heroCheck(p, 2048.0f);
        break;
    }
}

static PlayerObject *phsShootoutNearestMate(PlayerObject *p)
{
    PlayerObject *best = nullptr;
    float bestD = 0.0f;
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *o = &motPlayers[id];
        // Hidden players are passed over, so no one runs to a mate who cannot be seen.
        if (o == p || teamOf(o) != teamOf(p) || !o->motion->shown)
            continue;
        float d = sqDist(p, o->posX, o->posZ);
        if (!best || d < bestD)
            best = o, bestD = d;
    }
    // Returns the player himself when he has no visible mate, never null. Callers that measure the
    // distance must test for this, since it would be 0.
    return best ? best : p;
}

// The run of a player with a non-zero tag: he heads for his nearest mate and, once close, blends
// into motion 1453, whose two seconds end the scene.
static void phsShootoutClosingRun(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    keeperSide(p);
    // The keeper of the last kick finishes the action he is in before he starts to run.
    if (p->id == mtShootout.keeperId && a->work->actionCode != 0) {
        phsActionStep(a);
        return;
    }
    if (mi->motionId == 1453) {
        phsMotionSteer(a);
        motStepForward(mi);
        if (motIsAtFrame(mi, 138.0f))
            mi->time = 80.0f;
        // Here the word counts frames again, from the 0 set when 1453 began, while the motion
        // loops between frames 80 and 138.
        soFrames(p) += 1;
        if (soFrames(p) >= 2 * fps())
            mtShootout.endReady = 1;
        return;
    }
    PlayerObject *mate = phsShootoutNearestMate(p);
    p->targetFacing = phsSoBearing(p, mate->posX, mate->posZ);
    uint16_t before = mi->motionId;
    actCycleMoveStepSpecial(p, p->targetFacing, MOT_ID_SUB_WALK_LONG);
    mi->rate = motGetClipRate(mi->motionId) * 0.5f;
    if (mi->motionId != before)
        motBlendSelf(mi, 8);
    if (p->moveStep == 128 && p->keeper.reactFrames > 5)
        p->keeper.reactFrames = 5;
    motStepForward(mi);
    // The constant is 4096 squared. Without the test for himself, a lone player would be at
    // distance 0 and begin at once.
    if (mate != p && sqDist(p, mate->posX, mate->posZ) < 16777216.0f) {
        motBlendTo(mi, 1453, 0.0f, 8);
        soFrames(p) = 0;
    }
}

// Driven by the current motion: the waiting motion or the turn 1452 leads to the run 1007, and
// that to the long run cycle, until the hero is within 2304 and endReady is set.
void phsShootoutClosing(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (a->work->actionTag != 0) {
        phsShootoutClosingRun(a);
        return;
    }
    MotionInstance *mi = mo(p);
    PlayerObject *mate = phsShootoutNearestMate(p);
    mtPlayerMotionFlagSet(p->id, 2);
    mtPlayerMotionParamSet(p->id, mate->id);
    const PlayerObject *h = phsShootoutHero();
    uint16_t toHero = phsSoBearing(p, h->posX, h->posZ);
    motStepForward(mi);
    switch (mi->motionId) {
    case 1007:
        // Ten percent more a frame, up to the run of the walk back: the
        // growth alone has no end.
        p->speed = std::min(p->speed + p->speed / 10, int32_t(5120));
        // Sends the run back to its start while loops are left. The count is drawn as 1-5 when a
        // turn or the waiting motion ends, so the length of the run varies.
        if (motIsAtFrame(mi, 34.0f) && p->keeper.sceneLoopCount != 0) {
            p->keeper.sceneLoopCount -= 1;
            mi->time = 0.0f;
        }
        heroCheck(p, 2304.0f);
        if (motIsFinished(mi)) {
            motStart(mi, MOT_ID_SUB_WALK_LONG, 38.0f);
            // Half the time he leaves for the perform step. The non-zero tag would lead him to the
            // run to his mates if he came back to this sub-state.
            if (mtRandom(2) == 0) {
                a->work->actionTag = 1;
                p->actSub = R_PERFORM;
                p->moveStep = 135;
            }
        }
        break;
    case MOT_ID_SHOOTOUT_KICK:
        p->facing = uint16_t(mtAngleTurnToward(toHero, p->facing, 48));
        if (motIsFinished(mi)) {
            p->keeper.sceneLoopCount = uint8_t(mtRandom(5) + 1);
            motStart(mi, 1007, 16.0f);
        }
        break;
    case MOT_ID_SUB_WALK_LONG:
        motLoopCycle(mi);
        p->facing = p->heading = toHero;
        heroCheck(p, 2304.0f);
        break;
    case 1452:
        if (mi->time < 16.0f)
            p->speed -= p->speed / 8;
        // The turn has two legs. The first, set when the director starts this motion, covers 28
        // frames; the second aims at the hero over 56, which ends at frame 84, where the turning
        // below stops.
        if (motIsAtFrame(mi, 28.0f)) {
            p->targetFacing = toHero;
            phsTurnRateSet(a, toHero, 56.0f);
        }
        if (mi->time < 84.0f)
            p->facing = uint16_t(mtAngleTurnToward(p->targetFacing, p->facing, p->turnStep));
        if (motIsFinished(mi)) {
            motStartAtPhase(mi, 1007, 4444);
            p->keeper.sceneLoopCount = uint8_t(mtRandom(5) + 1);
        }
        break;
    default:
        // Any other motion is allowed to finish before the turn toward the hero begins.
        if (motIsFinished(mi)) {
            p->targetFacing = toHero;
            phsTurnRateSet(a, toHero, 56.0f);
            motStart(mi, 1452, 0.0f);
        }
        break;
    }
}
