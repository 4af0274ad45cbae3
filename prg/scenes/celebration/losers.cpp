// The side that conceded, during the goal celebration: its players stop,
// turn to the ball or away, hang their heads, argue, walk back toward their
// places and keep out of the celebrating group (sub-states 130-142).  Their
// gestures are scene actions; the reaction targets keep clear of the
// celebration spot and never lead deeper into a goal.
#include "prg/scenes/celebration/losers_local.h"

#include <cmath>
#include <cstdlib>

#include "prg/ai/team/team.h"
#include "prg/data/team_sheet.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/rules/clock.h"
#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/rules/rules.h"
#include "prg/scenes/goal_scene_pending.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_ids_scene.h"

// Tests whether segment A-B crosses segment C-D and returns 1 or 0. Box overlap is checked first,
// then the side each end lies on relative to the other segment. For (0,0)-(10,10) against
// (0,10)-(10,0) the cross products are 100, -100, -100 and 100, so both pairs differ in sign and
// the result is 1.
int32_t phsSegmentsCross(float ax, float az, float bx, float bz, float cx, float cz, float dx, float dz)
{
    if (std::fmax(ax, bx) < std::fmin(cx, dx) || std::fmax(cx, dx) < std::fmin(ax, bx) ||
        std::fmax(az, bz) < std::fmin(cz, dz) || std::fmax(cz, dz) < std::fmin(az, bz))
        return 0;
    auto cross = [](float ox, float oz, float px, float pz, float qx, float qz) {
        return (px - ox) * (qz - oz) - (pz - oz) * (qx - ox);
    };
    float d1 = cross(ax, az, bx, bz, cx, cz), d2 = cross(ax, az, bx, bz, dx, dz);
    float d3 = cross(cx, cz, dx, dz, ax, az), d4 = cross(cx, cz, dx, dz, bx, bz);
    // Zero counts as "not positive", so collinear segments give four false values and return 0
    // even when they overlap.
    return ((d1 > 0.0f) != (d2 > 0.0f)) && ((d3 > 0.0f) != (d4 > 0.0f));
}

// Draws random numbers, so two calls in the same frame can disagree; a caller that needs one
// consistent answer must keep the result. One call in ten ends here with 0 whatever the score is.
int32_t phsCelebLoserDejected(SceneActor *a)
{
    if (mtRandom(10) == 0)
        return 0;
    const PlayerObject *p = a->player;
    int32_t own = mtTeamScore(p->team & 1, 0), other = mtTeamScore((p->team & 1) ^ 1, 0);
    // Positive when the other side leads: own 1, other 4 gives 3 and returns 1. A gap of 6 or more
    // falls through to the tests below.
    int32_t behind = other - own;
    if (behind >= 3 && behind <= 5)
        return 1;
    uint8_t m = mtMatchMinute();
    // The windows cover the last stretch of normal time's halves and of extra time's, with both
    // ends included: minute 75 counts, minute 74 does not.
    bool late = (m >= 40 && m <= 45) || (m >= 75 && m <= 90) || (m >= 95 && m <= 105) || (m >= 110 && m <= 120);
    if (behind <= 0 && behind >= -2 && late)
        return 1;
    if (matchState.goldenGoalFlag)
        return mtRandom(2) == 0;
    return 0;
}

// Moves a reaction target of an outfield player away from the celebration.
void phsCelebLoserAvoidSpot(SceneActor *a, float *x, float *z)
{
    const PlayerObject *p = a->player;
    const PlayerObject *s = scorer();
    // Players of the scorer's own team and keepers keep their target exactly as given; even the
    // limits at the end are not applied to them.
    if ((p->team & 1) == (s->team & 1) || isKeeper(p))
        return;
    const CelebState &st = phsRecords.celebState;
    // Squared distances are compared, so the radius of 2048 is squared too. A target inside it
    // keeps its x and has its z moved to one of two lines at 4364.5 either side of the middle.
    if (mtDistSqF(*x, *z, st.spotX, st.spotZ) < 2048.0f * 2048.0f) {
        // With the spot and the target both outside the same line, that line is used: spot z 6000
        // and target z 5500 give 4364.5. Otherwise the player's own side decides: target z 500 and
        // player z -300 give -4364.5, so he need not cross the middle.
        bool both = std::fabs(st.spotZ) > 4364.5f && std::fabs(*z) > 4364.5f && (st.spotZ > 0.0f) == (*z > 0.0f);
        float sign = both ? (*z > 0.0f ? 1.0f : -1.0f) : (p->posZ >= 0.0f ? 1.0f : -1.0f);
        *z = 4364.5f * sign;
    }
    // If his straight path would cut the scorer's path to the spot, the target is mirrored to the
    // other half of the width. This runs after the step above, so it tests the z already moved.
    if (phsSegmentsCross(p->posX, p->posZ, *x, *z, s->posX, s->posZ, st.spotX, st.spotZ))
        *z = -*z;
    *x = std::fmax(-13465.0f, std::fmin(13465.0f, *x));
    *z = std::fmax(-8729.0f, std::fmin(8729.0f, *z));
}

// Writes the raw target into the player without turning him. After a golden goal it is a fixed
// point on x 0 at the z limit; otherwise his home spot, moved off the celebration.
void phsCelebLoserTarget(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (matchState.goldenGoalFlag) {
        p->targetX = 0.0f;
        p->targetZ = 8729.0f;
        return;
    }
    phsCelebHomeSpot(a, &p->targetX, &p->targetZ);
    phsCelebLoserAvoidSpot(a, &p->targetX, &p->targetZ);
}

// Tightens the target to limits 1280 inside those of phsCelebLoserAvoidSpot, so the golden goal
// target's z of 8729 becomes 7449. It works on the target already stored, so one must be set
// first.
void phsCelebLoserTargetClamp(SceneActor *a)
{
    PlayerObject *p = a->player;
    p->targetX = std::fmax(-12185.0f, std::fmin(12185.0f, p->targetX));
    p->targetZ = std::fmax(-7449.0f, std::fmin(7449.0f, p->targetZ));
    // Eight-bit angles have 256 units to a turn, so 64 is a quarter turn. A player in the goal
    // mouth whose target lies toward the centre is first sent straight out in front of the goal.
    if (inGoalMouth(p) && mtAngleDiff8(toTarget(p), toCentre(p)) < 64) {
        p->targetX = p->posX < 0.0f ? -11929.0f : 11929.0f;
        // Within 683 of the middle he keeps his own z and walks straight out, otherwise he aims
        // for the middle: at x -13500, z 400 gives (-11929, 400), and z -800 gives (-11929, 0).
        p->targetZ = std::fabs(p->posZ) <= 683.0f ? p->posZ : 0.0f;
    }
}

// The order matters: the clamp corrects what the first call stores. The player's facing is left
// alone, so callers follow with faceTarget before they compare angles.
void phsCelebLoserNewTarget(SceneActor *a)
{
    phsCelebLoserTarget(a);
    phsCelebLoserTargetClamp(a);
}

// A point 1280 from the centre spot in a random direction.
static void nearCentreTarget(SceneActor *a)
{
    PlayerObject *p = a->player;
    // 65536 is a full turn in 16-bit angle units, so the direction is drawn evenly from the whole
    // circle.
    int32_t r = mtRandom(65536);
    p->targetX = float(mtCosMul(r, 1280));
    p->targetZ = float(mtSinMul(r, 1280));
    phsCelebLoserAvoidSpot(a, &p->targetX, &p->targetZ);
    phsCelebLoserTargetClamp(a);
}

// Sets the clip, the move step and the sub-state together, since loserWalk takes over from
// sub-state 130 on the next pass. The facing is not changed, so a caller that needs a turn must
// handle it first.
static void walkOn(SceneActor *a)
{
    motStart(mot(a), MOT_ID_WALK, 0.0f);
    a->player->moveStep = 128;
    a->player->actSub = 130;
}

// "Runs" reads the action a player last started (his tag), as the count of
// players running a code does: a team-mate whose chain has moved on to a
// follow-on, or has ended, still runs the code he started.
bool phsCelebMatesInAction(SceneActor *a, int32_t code)
{
    const PlayerObject *p = a->player;
    // The count over all players is a cheap way out before the list is walked.
    if (code > 144 || phsActionCount(code) == 0)
        return false;
    for (int32_t i = 0; i < 10; i++) {
        uint8_t id = p->nearList[p->side][i];
        if (id == MT_NO_ACTOR)
            break;
        // Stopping here instead of skipping relies on the list running from nearest to farthest:
        // once one mate is beyond 5376, the rest are too.
        if (p->playerDistSq[id] > 5376u * 5376u)
            break;
        if (phsActorGet(id)->work->actionTag == code)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Handlers.

// The scorer was flagged at the last pass (slot 0) or, for a goal from a
// touch, header or shot, at the one before (slot 1).
static bool scorerFlagged()
{
    // Contact kind 0 looks at the last pass and kind 3, for example, at the one before. Kinds 6, 7
    // and 9 and those above 11 give false, so no protest follows them.
    uint8_t k = ballObject.contactKind;
    int32_t slot;
    if (k == 0)
        slot = 0;
    else if ((k >= 1 && k <= 5) || k == 8 || k == 10 || k == 11)
        slot = 1;
    else
        return false;
    return mtOffsideWasMarked(scorer(), 1, slot) != 0;
}

// A walker whose nearest opponent stands offside, near the referee and
// heading the way the referee means to face, raises his arm to him.
static bool offsideAppeal(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *ref = &motPlayers[0];
    uint8_t o = nearest(p, false);
    // All conditions must hold together; the referee has to be within 2048, and the two target
    // facings less than a quarter turn apart.
    if (o == MT_NO_ACTOR || !mtOffsidePosition(&motPlayers[o], 0.0f) ||
        mtDistSqF(p->posX, p->posZ, ref->posX, ref->posZ) >= 2048.0f * 2048.0f ||
        mtAngleDiff8(p->targetFacing, ref->targetFacing) >= 64)
        return false;
    mtPlayerMotionFlagSet(p->id, 5);
    int32_t b = bearing(p, ref->posX, ref->posZ);
    // The 16-bit subtraction wraps, so the sign of the turn comes out right across zero: facing
    // 0xF000 and bearing 0x1000 give 0x2000 and set the mirror, while the reverse gives 0xE000 and
    // clears it.
    mot(a)->mirror = uint16_t(b - p->facing) <= 0x8000 ? 1 : 0;
    motStart(mot(a), MOT_ID_FOUL_CUED_WALK, 0.0f);
    // Sub-state 142 plays the clip to its end in loserMotionEnd, which hands him back to the walk.
    p->actSub = 142;
    return true;
}

static bool isCaptain(const PlayerObject *p) { return p->squadSlot == g_teamSheet[p->team & 1].captainSlot; }

// The look gesture of a walker: a dejected captain (or a player whose
// record marks him so) hangs his head, the others look about.
static int32_t lookGesture(SceneActor *a)
{
    static const int32_t G[5] = {21, 89, 76, 125, 31};
    const PlayerObject *p = a->player;
    bool golden = matchState.goldenGoalFlag != 0;
    // The dejection test comes before the captain test, so its random draws are made for other
    // players too; swapping them would change how many numbers are drawn.
    if (!golden && phsCelebLoserDejected(a) && (isCaptain(p) || ((mtFlow.abilityWord(p, 8) >> 4) & 1)))
        return 49;
    // Outfield players, and keepers after a golden goal, take one of the five looks. Another
    // keeper does so half the time and otherwise splits evenly between 49 and 26, a quarter each.
    if (!isKeeper(p) || golden)
        return G[mtRandom(5)];
    if (mtRandom(2) == 1)
        return G[mtRandom(5)];
    return mtRandom(2) == 1 ? 49 : 26;
}

// The walk's gestures, once he faces his target: a look gesture (always
// for the featured player) or a glance back or aside.
static void walkGesture(SceneActor *a)
{
    PlayerObject *p = a->player;
    bool featured = mtCam.featuredActor() == p->id;
    // The featured player tries on each call, others on one call in ten. An attempt whose cue is
    // not reached starts nothing and falls through to the glance below.
    if (mtRandom(10) == 0 || featured) {
        int32_t g = lookGesture(a);
        // At most two players share a look gesture, except that the featured player ignores the
        // limit.
        if ((featured || phsActionCount(g) < 2) && phsActionCueReached(a, g)) {
            // Aiming him where he already faces keeps him from turning while the gesture plays.
            p->targetFacing = p->facing;
            startAction(a, g);
            p->actSub = 137;
            return;
        }
    }
    if (mtRandom(10) != 0 || mtAngleDiff8(p->facing, p->targetFacing) >= 15)
        return;
    // A target nearer than 4096 takes glance 127, a farther one 126.
    int32_t code = mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) < 4096.0f * 4096.0f ? 127 : 126;
    if (phsActionCueReached(a, code) && phsActionFitsTurn(a, code)) {
        // The remaining turn is under 15/256, small enough to be taken at once, so the glance
        // starts exactly on the line to the target.
        p->facing = p->targetFacing;
        phsActionStart(a, code, 0, 0);
        p->actSub = 137;
    }
}

// Ends the run a player was in when the goal fell. It is tried again on each pass, with fresh
// random draws, until an action is accepted or the run cycle is over.
static void loserRun(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (inGoalMouth(p)) {
        p->targetFacing = p->facing;
        // Action 134 goes with sub-state 132, not 137: loserIdle lets it play out and then leaves
        // him standing.
        startAction(a, 134);
        p->actSub = 132;
        return;
    }
    // The offside protest needs a flagged scorer and no near team-mate already protesting. After
    // an own goal it is further cut to one draw in five.
    if (scorerFlagged() && ballObject.contactKind != 9 && !phsCelebMatesInAction(a, 103) && phsActionFitsTurn(a, 103) &&
        (!matchState.ownGoal || mtRandom(5) == 0)) {
        startAction(a, 103);
        p->actSub = 137;
        return;
    }
    phsCelebLoserNewTarget(a);
    faceTarget(p);
    int32_t code;
    bool ok;
    if (phsCelebLoserDejected(a)) {
        int32_t r = mtRandom(4);
        code = r == 0 ? 14 : r == 1 ? 4 : r == 2 ? 32 : 28;
        // Actions 14 and 4 are also refused while a near mate runs 16 or 6, the codes tested as
        // their partners; 50 and 52 below are paired in the same way.
        ok = code == 14 ? !phsCelebMatesInAction(a, 14) && !phsCelebMatesInAction(a, 16)
           : code == 4  ? !phsCelebMatesInAction(a, 4) && !phsCelebMatesInAction(a, 6)
                        : nobodyRuns(code);
    } else {
        int32_t r = mtRandom(3);
        code = r == 0 ? 50 : r == 1 ? 54 : 20;
        ok = code == 50 ? nobodyRuns(50) && nobodyRuns(52) : nobodyRuns(code);
    }
    if (ok && phsActionFitsTurn(a, code)) {
        startAction(a, code);
        p->actSub = 137;
        return;
    }
    // Refused this time, he runs on to the end of the clip and draws again on the next pass. Only
    // when the clip is over, or he is on another one, does he fall back on action 134.
    if (motionOf(a) == MOT_ID_RUN_CYCLE && !motIsFinished(mot(a))) {
        motStepForward(mot(a));
        return;
    }
    startAction(a, 134);
    p->actSub = 132;
}

// Brings a walker to a stand: he keeps walking straight until the cue of action 128, since
// starting it between cues would break the step. loserIdle then plays 128 out and clears his
// speed.
static void loserApproach(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint8_t o;
    if (phsCelebLoserOpponentClose(a, &o)) {
        phsCelebLoserFaceAction(a, o);
        return;
    }
    motStepForward(mot(a));
    actCycleMoveStep(p, p->facing);
    if (phsActionCueReached(a, 128)) {
        p->heading = p->facing;
        p->moveStep = 129;
        startAction(a, 128);
        p->actSub = 132;
    }
}

// Step 4 of the idle loop: he turns toward his target and walks on, or
// first turns on the spot when it lies more than 63/256 off his heading.
static void turnAndWalkOn(SceneActor *a)
{
    PlayerObject *p = a->player;
    faceTarget(p);
    if (mtAngleDiff8(p->facing, p->targetFacing) > 63) {
        startAction(a, 129);
        p->actSub = 137;
    } else {
        walkOn(a);
    }
}

// A new target to walk to; one within 512 gives way to a point near the
// centre spot (a keeper walking off rests instead when KEEPER_RESTS).
static void walkOff(SceneActor *a, bool keeperRests)
{
    PlayerObject *p = a->player;
    phsCelebLoserNewTarget(a);
    // The new target is practically where he stands, so walking to it would end at once. The
    // keeper's rest lasts 2 to 6 loops and leaves him in the idle sub-state.
    if (mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) < 512.0f * 512.0f) {
        if (keeperRests && isKeeper(p)) {
            startAction(a, 119, uint8_t(2 + mtRandom(5)));
            return;
        }
        nearCentreTarget(a);
    }
    turnAndWalkOn(a);
}

// An idle player's action other than the resting ones: it plays on, turned
// toward an opponent who comes close or aside from the scorer; once it has
// ended he walks on, rests a while or walks off.
static void idleAction(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    // phsActionStep returns nonzero once the action has ended. While it still plays, an opponent
    // who comes close takes precedence over the look check.
    if (!phsActionStep(a)) {
        uint8_t o;
        if (phsCelebLoserOpponentClose(a, &o)) {
            phsCelebLoserFaceAction(a, o);
        } else if (phsCelebLoserLookCheck(a, 0)) {
            phsCelebLoserTarget(a);
            p->keeper.sceneLoopCount = 0;
            p->actSub = 134;
        }
        return;
    }
    // The action left him on the walk clip, so the walk handler can take over without starting a
    // new one.
    if (motionOf(a) == MOT_ID_WALK) {
        p->moveStep = 128;
        p->actSub = 130;
        return;
    }
    // Four times in five a player who is not featured stays where he is. If his last started
    // action was already the rest 119, the code is cleared instead, and loserIdle makes its own
    // choice on the next pass.
    if (mtCam.featuredActor() != p->id && mtRandom(5) != 0) {
        if (w->actionTag == 119) {
            p->speed = 0;
            w->actionCode = 0;
        } else {
            startAction(a, 119, uint8_t(3 + mtRandom(3)));
        }
        return;
    }
    walkOff(a, false);
}

// The featured player's gesture while idle; 0 when it is refused.
static bool featuredGesture(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    // The target and facing change even when the gesture is then refused. On success the sub-state
    // stays as it is, so the idle handler plays the gesture.
    phsCelebLoserNewTarget(a);
    faceTarget(p);
    int32_t r = mtRandom(3);
    int32_t code;
    uint8_t loops;
    if (r == 0) {
        // He neither repeats his own last gesture nor copies a near team-mate; 33 and 35 are
        // tested together as one gesture.
        if (w->actionTag == 22 || phsCelebMatesInAction(a, 22))
            return false;
        code = 22;
        loops = uint8_t(2 + mtRandom(5));
    } else if (r == 1) {
        if (w->actionTag == 33 || w->actionTag == 35 || phsCelebMatesInAction(a, 33) || phsCelebMatesInAction(a, 35))
            return false;
        code = 33;
        loops = uint8_t(2 + mtRandom(5));
    } else {
        if (w->actionTag == 39 || phsCelebMatesInAction(a, 39))
            return false;
        code = 39;
        loops = uint8_t(mtRandom(3));
    }
    startAction(a, code, loops);
    return true;
}

// Works down a fixed order: a resting action, any other action, coming to a stop, then the choices
// of a standing player. Each step returns once it has acted, so moving one changes which behaviour
// wins.
static void loserIdle(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    uint16_t code = w->actionCode;
    // These four actions play to their end without reacting to anybody. Clearing the code then
    // opens the choices below on the next pass.
    if (code == 112 || code == 119 || code == 128 || code == 134) {
        if (phsActionStep(a)) {
            p->speed = 0;
            w->actionCode = 0;
        }
        return;
    }
    if (code != 0) {
        idleAction(a);
        return;
    }
    uint16_t m = motionOf(a);
    // He has no action but still has speed, and his clip is not one of those exempted here, so he
    // must be slowed to a stand before anything else is chosen.
    if (p->speed != 0 && m != MOT_ID_GK_TURN_TO_FAST_BALL && m != MOT_ID_SCENE_REST && m != 1070 && m != MOT_ID_LOOK_AROUND &&
        m != MOT_ID_STAND_STOPPAGE) {
        if (m == 1061 || m == 1080 || m == 1095) {
            idleAction(a);
            return;
        }
        motStepForward(mot(a));
        if (!actStopMotion(p, 0) && p->speed != 0)
            return;
        p->speed = 0;
        motBlendToFlip(mot(a), MOT_ID_STAND_STOPPAGE, 0.0f, 6);
        return;
    }
    mot(a)->mirror = 0;
    p->speed = 0;
    // The turn check runs just in the frames this player is given for it, while the look check
    // below runs on each pass. A keeper does not leave the idle state for the turn check.
    if (mtPlayerTurnThisFrame(p) && phsCelebLoserTurnCheck(a) && !isKeeper(p)) {
        p->actSub = 134;
        return;
    }
    if (phsCelebLoserLookCheck(a, 1)) {
        p->actSub = 134;
        return;
    }
    if (mtCam.featuredActor() == p->id && mtRandom(5) == 0 && featuredGesture(a))
        return;
    // One pass in twenty in the goal mouth he makes his way out: 127 when the target is less than
    // a quarter turn away, otherwise the turn 129.
    if (inGoalMouth(p) && mtRandom(20) == 0) {
        phsCelebLoserTargetClamp(a);
        faceTarget(p);
        startAction(a, mtAngleDiff8(p->facing, p->targetFacing) < 64 ? 127 : 129);
        p->actSub = 137;
        return;
    }
    // After an own goal its scorer is himself on the conceding side, and he gets a reaction of his
    // own.
    if (phsRecords.celebState.kind == PHS_CELEB_KIND_OWN_GOAL && p->id == phsCelebScorerId()) {
        phsCelebLoserOwnGoalReact(a);
        p->actSub = 137;
        return;
    }
    uint8_t mate = nearest(p, true);
    // Too close to a team-mate, he shifts his stored target by 512 in a random direction and
    // walks. Avoiding, clamping and facing have to be repeated because the shift may have undone
    // them.
    if (within(p, mate, 512)) {
        int32_t r = mtRandom(65536);
        p->targetX += float(mtCosMul(r, 512));
        p->targetZ += float(mtSinMul(r, 512));
        phsCelebLoserAvoidSpot(a, &p->targetX, &p->targetZ);
        phsCelebLoserTargetClamp(a);
        faceTarget(p);
        walkOn(a);
        return;
    }
    if (mtRandom(10) == 0 || m == MOT_ID_GK_TURN_TO_FAST_BALL) {
        int32_t r = mtRandom(3);
        // The choice avoids his last gesture for 22 and 39: a drawn 22 becomes 33 if he has just
        // done 22, and a drawn 39 becomes 22.
        int32_t g = r == 0 ? (w->actionTag == 22 ? 33 : 22) : r == 1 ? (w->actionTag == 39 ? 22 : 39) : 33;
        bool busy = g == 33 ? phsCelebMatesInAction(a, 33) || phsCelebMatesInAction(a, 35)
                            : phsCelebMatesInAction(a, g);
        if (!busy && phsActionFitsTurn(a, g)) {
            startAction(a, g);
            return;
        }
        // Refused, he plays his clip on for this frame.
        motStepForward(mot(a));
        phsMotionSteer(a);
        return;
    }
    if (onPitch(p)) {
        // This is 3.75 seconds in frames. Multiplying first keeps the fraction: at 30 frames a
        // second it gives 112, where 15/4 rounded first would give 90.
        uint32_t wait = 15u * gameSettings.frameRate / 4u;
        // On the pitch he leaves with one chance in fifty per pass, and not before the wait is
        // over. Off the pitch this is skipped and he walks off at once.
        if (!(mtRandom(50) == 0 && phsRecords.celebClock.frame > wait)) {
            // He waits on his standing clip: a finished one starts again
            // rather than hold its last frame.
            if (motIsFinished(mot(a)))
                motStart(mot(a), m, 0.0f);
            motStepForward(mot(a));
            phsMotionSteer(a);
            return;
        }
    }
    walkOff(a, true);
}

// Reactions to other players come first, then leaving the goal mouth, the appeal and the walk
// itself. Gestures come last, so they are tried when nothing else has claimed the pass.
static void loserWalk(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (mtPlayerTurnThisFrame(p) && (phsCelebLoserTurnCheck(a) || phsCelebLoserLookCheck(a, 1))) {
        p->actSub = 134;
        return;
    }
    if (inGoalMouth(p)) {
        phsCelebLoserTargetClamp(a);
        faceTarget(p);
        if (mtAngleDiff8(p->facing, p->targetFacing) < 32) {
            // Facing out of the goal, he walks on while he holds a queue slot; without one he goes
            // to sub-state 133 and comes to a stand.
            if (a->work->queueSlot != 0) {
                motStepForward(mot(a));
                actCycleMoveStep(p, p->facing);
            } else {
                p->moveStep = 128;
                p->targetFacing = p->facing;
                p->actSub = 133;
            }
            return;
        }
        if (phsActionCueReached(a, 129)) {
            startAction(a, 129);
            p->actSub = 137;
            return;
        }
        // Turned away from his target he goes on with the walk below, whose
        // turn-step cue turns him round before he walks into the goal.
    }
    if (offsideAppeal(a))
        return;
    if (phsCelebLoserWalkStep(a)) {
        p->moveStep = 128;
        // His target facing is set to his own so that he stops straight ahead instead of turning
        // in his last steps.
        p->targetFacing = p->facing;
        p->actSub = 133;
        return;
    }
    if (!onPitch(p)) {
        phsCelebLoserTargetClamp(a);
        faceTarget(p);
        if (phsCelebLoserTurnStepCue(a)) {
            startAction(a, 131);
            p->actSub = 137;
        } else {
            p->moveStep = 128;
            p->targetFacing = p->facing;
            p->actSub = 133;
        }
        return;
    }
    // More than 31/256 off his line, he waits for the turn-step cue and turns with action 131.
    // Until then no gesture is tried, as those assume he faces his target.
    if (mtAngleDiff8(p->facing, p->targetFacing) > 31) {
        if (phsCelebLoserTurnStepCue(a)) {
            startAction(a, 131);
            p->actSub = 137;
        }
        return;
    }
    walkGesture(a);
}

// The glances and turns a walker plays on the move: the scene-action
// handler carries them on.
static bool runningGlance(uint16_t code)
{
    return code == 126 || code == 127 || code == 152 || code == 155 || code == 156;
}

// Sub-state 134 lasts while the turn or look check still asks for it. When both have let go, the
// clip he is on decides where he returns: standing to 132, walking to 130, a glance to 137.
static void loserTurnWalk(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint8_t o;
    if (phsCelebLoserOpponentClose(a, &o)) {
        phsCelebLoserFaceAction(a, o);
        return;
    }
    uint16_t m = motionOf(a);
    if (!phsCelebLoserTurnCheck(a) && !phsCelebLoserLookCheck(a, 0)) {
        if (standing(m)) {
            p->speed = 0;
            p->actSub = 132;
        } else if (m == MOT_ID_WALK) {
            faceTarget(p);
            p->moveStep = 128;
            p->actSub = 130;
        } else if (runningGlance(a->work->actionCode)) {
            p->actSub = 137;
        } else {
            faceTarget(p);
            motBlendToFlip(mot(a), MOT_ID_WALK, motGetCycleStart(MOT_ID_WALK), 6);
            p->moveStep = 128;
            p->actSub = 130;
        }
        return;
    }
    faceTarget(p);
    // Crowded by opponents away from the scorer, he stops rather than walks
    // into them.
    uint8_t o4 = p->nearList[p->side ^ 1][3];
    // The fourth nearest opponent being within 1280 means that at least four are that close.
    bool crowded = within(p, o4, 1280) && p->playerDistSq[scorer()->id] > 2048u * 2048u;
    // The wider 2048 here keeps him from stopping and starting in turn: with the fourth opponent
    // at 1600 a walker goes on, yet a standing player still waits.
    bool clear = (!within(p, o4, 2048) || p->playerDistSq[scorer()->id] < 2048u * 2048u) && onPitch(p);
    bool turned = mtAngleDiff8(p->facing, p->targetFacing) > 63;
    if (m == MOT_ID_WALK || m == MOT_ID_WALK_FACING || m == MOT_ID_TURN_ON_SPOT_LARGE ||
        m == MOT_ID_TURN_ON_SPOT_MEDIUM) {
        if (crowded) {
            p->speed = 0;
            motBlendTo(mot(a), MOT_ID_LOOK_AROUND, 0.0f, 6);
        } else if (!onPitch(p)) {
            p->speed = 0;
            motBlendTo(mot(a), MOT_ID_STAND_STOPPAGE, 0.0f, 6);
        } else if (m == MOT_ID_WALK && mtAngleDiff8(p->facing, p->targetFacing) > 31 && phsCelebLoserTurnStepCue(a)) {
            startAction(a, 131);
            p->actSub = 137;
        } else {
            motStepForward(mot(a));
            actCycleMoveStep(p, p->facing);
        }
        return;
    }
    if (m == MOT_ID_TURN_ROUND || m == MOT_ID_WALK_TURN) {
        p->speed = 0;
        motStart(mot(a), MOT_ID_LOOK_AROUND, 6.0f);
        return;
    }
    if (standing(m) || m == MOT_ID_LOOK_AROUND) {
        if (!clear) {
            // He waits on his standing clip, as in the idle wait: a finished
            // one starts again rather than hold its last frame.
            if (motIsFinished(mot(a)))
                motStart(mot(a), m, 0.0f);
            motStepForward(mot(a));
        } else if (turned) {
            startAction(a, 129);
            p->actSub = 137;
        } else {
            p->moveStep = 128;
            // The sub-state stays 134, so on the next pass he is handled by the walking branch
            // above.
            motStart(mot(a), MOT_ID_WALK, 0.0f);
        }
        return;
    }
    bool acting = a->work->actionCode != 0;
    if (turned) {
        if (!acting) {
            startAction(a, 129);
            p->actSub = 137;
        } else {
            // The turn is needed but an action is still playing, so it is carried on first; the
            // turn 129 has to wait until the action code is clear.
            phsActionStep(a);
        }
        return;
    }
    if (!acting) {
        motBlendToFlip(mot(a), MOT_ID_WALK, motGetCycleStart(MOT_ID_WALK), 6);
        p->moveStep = 128;
    } else if (phsActionStep(a)) {
        if (motionOf(a) != MOT_ID_WALK)
            motBlendToFlip(mot(a), MOT_ID_WALK, motGetCycleStart(MOT_ID_WALK), 6);
        p->moveStep = 128;
    }
}

// Gets a player out of the goal mouth. Once outside he drops his action and stands; inside he
// walks if his target is less than a quarter turn off, otherwise he turns with 129 first.
static void loserTurn(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (mtPlayerTurnThisFrame(p) && (phsCelebLoserTurnCheck(a) || phsCelebLoserLookCheck(a, 1))) {
        p->actSub = 134;
        return;
    }
    if (!inGoalMouth(p)) {
        p->speed = 0;
        a->work->actionCode = 0;
        motStart(mot(a), MOT_ID_STAND_STOPPAGE, 0.0f);
        motBlendSelf(mot(a), 6);
        p->actSub = 132;
        return;
    }
    phsCelebLoserTargetClamp(a);
    faceTarget(p);
    if (mtAngleDiff8(p->facing, p->targetFacing) < 64) {
        motStart(mot(a), MOT_ID_WALK, 0.0f);
        p->moveStep = 128;
        p->actSub = 130;
    } else {
        startAction(a, 129);
        p->actSub = 137;
    }
}

// While a conceding player's scene action plays: in the goal mouth he keeps
// his target out of the goal and turns toward the pitch when he faces deeper
// in; on a walking or turning clip he steps aside from a runner in a frame
// he turns; standing he faces an opponent who comes within 160.
static void actionRuns(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint16_t m = motionOf(a);
    if (inGoalMouth(p) && (m == MOT_ID_WALK || runningGlance(a->work->actionCode))) {
        phsCelebLoserTargetClamp(a);
        faceTarget(p);
        if (mtAngleDiff8(p->facing, toCentre(p)) > 63) {
            startAction(a, 129);
            return;
        }
    }
    if (m == MOT_ID_WALK || m == 1051 || m == 1074 || m == 1098 || m == 1162 || m == 1332) {
        if (mtPlayerTurnThisFrame(p) && (phsCelebLoserTurnCheck(a) || phsCelebLoserLookCheck(a, 1)))
            p->actSub = 134;
        return;
    }
    if (m == 1037 || m == 1038)
        return;
    uint8_t o;
    if ((m == MOT_ID_SCENE_REST || m == MOT_ID_LOOK_AROUND || m == MOT_ID_STAND_STOPPAGE) && phsCelebLoserOpponentClose(a, &o))
        phsCelebLoserFaceAction(a, o);
}

// Carries the scene action of sub-state 137. While it plays, actionRuns may interrupt it; when it
// ends, the clip it leaves him on decides whether he walks, stands or turns.
static void loserAction(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = mot(a);
    // The stop clip is no scene action, so it is stepped here. At frame 30 he takes a new target
    // and starts to turn, with the mirror cleared first.
    if (mi->motionId == MOT_ID_STOP_READY) {
        motStepForward(mi);
        if (motIsAtFrame(mi, 30.0f)) {
            phsCelebLoserNewTarget(a);
            faceTarget(p);
            mi->mirror = 0;
            startAction(a, 129);
        }
        return;
    }
    uint8_t tag = w->actionTag;
    // Actions with these four tags keep their loop count; for the rest it is reset on each pass.
    if (tag != 12 && tag != 23 && tag != 47 && tag != 55)
        p->keeper.sceneLoopCount = 0;
    if (tag != 107 && tag != 108)
        mtPlayerMotionFlagSet(p->id, 0);
    if (!phsActionStep(a)) {
        actionRuns(a);
        return;
    }
    if (phsCelebLoserLookCheck(a, 1)) {
        p->actSub = 134;
        return;
    }
    uint16_t m = mi->motionId;
    if (m == MOT_ID_WALK) {
        bool turned = mtAngleDiff8(p->facing, p->targetFacing) > 63;
        if (inGoalMouth(p)) {
            // Turned away from his target in the goal mouth he turns round
            // at the walk's turn step before he walks on.
            if (turned && phsCelebLoserTurnStepCue(a)) {
                startAction(a, 131);
                return;
            }
        } else if (turned || mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) < 1280.0f * 1280.0f) {
            p->targetFacing = p->facing;
            p->moveStep = 128;
            p->actSub = 133;
            return;
        }
        // Starting the walk at the clip's present time keeps his legs in step.
        motStart(mi, MOT_ID_WALK, mi->time);
        p->moveStep = 128;
        p->actSub = 130;
        return;
    }
    phsCelebLoserNewTarget(a);
    if (m == MOT_ID_SCENE_REST || m == MOT_ID_LOOK_AROUND || m == MOT_ID_STAND_STOPPAGE) {
        if (inGoalMouth(p)) {
            faceTarget(p);
            if (mtAngleDiff8(p->facing, p->targetFacing) < 64) {
                p->heading = p->facing;
                walkOn(a);
            } else {
                startAction(a, 129);
            }
            return;
        }
        p->speed = 0;
        p->moveStep = 0;
        // The count of 2 to 6 is passed on to the idle state.
        p->keeper.sceneLoopCount = uint8_t(2 + mtRandom(5));
        motStart(mi, MOT_ID_STAND_STOPPAGE, mi->time);
        p->actSub = 132;
        return;
    }
    if (mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) > 256.0f * 256.0f &&
        mtAngleDiff8(p->targetFacing, p->facing) < 64) {
        faceTarget(p);
        // Less than a quarter turn remained on his earlier target facing, so he is put straight on
        // the new line while the blend into the walk covers the change.
        p->facing = p->heading = p->targetFacing;
        motBlendToFlip(mi, MOT_ID_WALK, motGetCycleStart(MOT_ID_WALK), 6);
        p->moveStep = 128;
        p->actSub = 130;
        return;
    }
    // Too close to the target, or facing too far from it, he turns and rests for 5 to 9 loops.
    actTurnToFace(p, p->targetFacing);
    startAction(a, 119, uint8_t(5 + mtRandom(5)));
    p->actSub = 132;
}

// Picks how the keeper reacts after the goal and hands over to loserTurnAction. He ends up facing
// the halfway line or sideways along x, except for code 12, which keeps his target facing.
static void keeperGround(SceneActor *a)
{
    PlayerObject *p = a->player;
    int32_t b = toHalfway(p);
    float sx = p->side ? 256.0f : -256.0f;
    int32_t aside = bearing(p, p->posX + sx, p->posZ);
    // Gives 0 to 6, nearly evenly: 143 of the 1000 values for 0 to 5 and 142 for 6.
    int32_t r = mtRandom(1000) % 7;
    int32_t code = 6;
    switch (r) {
    case 0: p->targetFacing = uint16_t(b); break;
    case 1: {
        uint8_t m = nearest(p, true), o = nearest(p, false);
        // Code 4 needs room: no team-mate within 2048 and no opponent within 1024. Otherwise the
        // default code 6 is used.
        bool alone = !within(p, m, 2048) && !within(p, o, 1024);
        code = alone ? 4 : 6;
        p->targetFacing = uint16_t(b);
        break;
    }
    case 2: code = 5; p->targetFacing = uint16_t(aside); break;
    case 3: code = 2; p->targetFacing = uint16_t(aside); break;
    case 5: code = 7; p->targetFacing = uint16_t(b); break;
    default: {
        // Draws 4 and 6 come here. Draw 4 gives code 3; draw 6 gives code 12 if he is turned to
        // the right side of the halfway bearing and the scorer is within 8192, otherwise code 3 as
        // well.
        bool asFour = r == 4 || uint16_t(p->facing - b) <= 0x8000 ||
                      scorer()->playerDistSq[p->id] >= 8192u * 8192u;
        if (asFour) {
            code = 3;
            p->targetFacing = uint16_t(b);
            p->keeper.sceneLoopCount = uint8_t(mtRandom(5));
        } else {
            code = 12;
        }
        break;
    }
    }
    phsTurnActionStart(a, code);
    p->actSub = 139;
}

static void loserTurnAction(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = mot(a);
    p->keeper.sceneLoopCount = 0;
    mtPlayerMotionFlagSet(p->id, 0);
    // Action 6 is cut off at frame 118 and blended to a stand. The tag is cleared along with the
    // code, so later checks do not see 6 as his last action.
    if (w->actionCode == 6 && motIsAtFrame(mi, 118.0f)) {
        w->actionCode = w->actionTag = 0;
        p->speed = 0;
        motBlendTo(mi, MOT_ID_STAND_STOPPAGE, 0.0f, 6);
        p->actSub = 132;
        return;
    }
    uint16_t code = w->actionCode;
    int32_t head = (code == 2 || code == 5 || code == 97) ? toHalfway(p) : 0;
    if (!phsTurnActionStep(a, uint16_t(head)))
        return;
    uint16_t m = mi->motionId;
    if (m == MOT_ID_WALK) {
        phsCelebLoserNewTarget(a);
        faceTarget(p);
        p->moveStep = 128;
        // Already within 176 of the new target, he skips the walk and goes straight to the stop.
        p->actSub = mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) < 176.0f * 176.0f ? 133 : 130;
        return;
    }
    if (m != MOT_ID_STAND_STOPPAGE) {
        motBlendToFlip(mi, MOT_ID_WALK, motGetCycleStart(MOT_ID_WALK), 6);
        p->moveStep = 128;
        p->actSub = 130;
        return;
    }
    p->speed = 0;
    int32_t b = toHalfway(p);
    // These angles are 16-bit: 0x4000 is a quarter turn, 0x2000 an eighth. Within an eighth of the
    // halfway line, with the scorer near and contact kind not 9, the odds are 3/9 for the chain,
    // 4/9 for standing and 2/9 for a last gesture.
    if (mtAngleDiff(p->facing, b) <= 0x4000 && mtRandom(3) == 0) {
        p->targetFacing = uint16_t(b);
        p->actSub = 140;
        p->moveStep = 0;
        static const int32_t k[3] = {94, 95, 25};
        startAction(a, k[mtRandom(3)]);
        return;
    }
    if (mtRandom(3) != 0 || mtAngleDiff(p->facing, b) > 0x2000 || ballObject.contactKind == 9 ||
        scorer()->playerDistSq[p->id] >= 8192u * 8192u) {
        p->moveStep = 0;
        // The count is held in a byte: at 60 frames a second it runs from 60 to 239.
        p->keeper.sceneLoopCount = uint8_t(gameSettings.frameRate + mtRandom(180));
        motStart(mi, MOT_ID_STAND_STOPPAGE, mi->time);
        p->actSub = 132;
        return;
    }
    uint8_t mate = nearest(p, true);
    // Half the time a mate within 1024 and in front of him is addressed with 48; otherwise he
    // turns to the halfway line with 96.
    if (mtRandom(2) == 0 && within(p, mate, 1024) && mtAngleDiff8(p->facing, p->playerAngle[mate]) < 64) {
        p->targetFacing = p->playerAngle[mate];
        startAction(a, 48);
    } else {
        p->targetFacing = uint16_t(b);
        startAction(a, 96);
    }
    p->actSub = 137;
}

// The keeper's chain of gestures: 25, 94 or 95, then 49, then 37 toward his
// new target; each follow-on waits in the walk for its own cue.
static void loserActionChain(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    uint16_t code = w->actionCode;
    if (code != 0) {
        // He turns by 1/256 of a circle a pass until less than 16/256 is left, so the gesture
        // plays while he comes round slowly.
        if ((code == 49 || code == 25) && mtAngleDiff8(p->facing, p->targetFacing) >= 16)
            p->facing = uint16_t(mtAngleTurnToward(p->targetFacing, p->facing, 256));
        if (!phsActionStep(a))
            return;
    } else {
        // No action is running: he is between two links of the chain, and the clip must be stepped
        // here or the next cue would never come.
        motStepForward(mot(a));
    }
    // The tag outlives the code, so it still tells which link was started last after that action
    // has ended.
    uint16_t tag = w->actionTag;
    if (tag == 25 || tag == 94 || tag == 95) {
        if (phsActionCueReached(a, 49))
            startAction(a, 49);
        return;
    }
    if (tag == 49) {
        if (phsActionCueReached(a, 37)) {
            phsCelebLoserNewTarget(a);
            faceTarget(p);
            startAction(a, 37);
        }
        return;
    }
    // The last link is over, so he blends into the walk toward the target chosen before action 37.
    motBlendToFlip(mot(a), MOT_ID_WALK, motGetCycleStart(MOT_ID_WALK), 6);
    p->moveStep = 128;
    p->actSub = 130;
}

static void loserStop(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    motStepForward(mi);
    // This clip sheds speed bit by bit and holds him until it has finished; on other clips
    // actStopMotion decides when he has stopped. Both ways end in the idle state with no speed.
    if (mi->motionId == MOT_ID_GK_TURN_TO_FAST_BALL) {
        mtPlayerMotionFlagSet(p->id, 0);
        motReduceSpeed(p, 1024);
        if (motIsFinished(mi)) {
            p->speed = 0;
            p->actSub = 132;
        }
        return;
    }
    mtPlayerMotionFlagSet(p->id, 1);
    if (actStopMotion(p, 0)) {
        p->speed = 0;
        p->actSub = 132;
    }
}

static void loserMotionEnd(SceneActor *a)
{
    phsMotionSteer(a);
    motStepForward(mot(a));
    if (!motIsFinished(mot(a)))
        return;
    // The clip itself is not changed here; loserWalk continues from the finished one.
    a->player->moveStep = 128;
    a->player->actSub = 130;
}

// Runs one pass for a conceding player by his sub-state. The handlers switch him by writing
// actSub, which takes effect on the next call, so each must leave clip, move step and speed as the
// next one expects. Sub-states 130 and 136 share the walk; values outside 130 to 142 do nothing.
void phsCelebLoserHandler(SceneActor *a)
{
    switch (a->player->actSub) {
    case 130:
    case 136: loserWalk(a); break;
    case 131: loserRun(a); break;
    case 132: loserIdle(a); break;
    case 133: loserApproach(a); break;
    case 134: loserTurnWalk(a); break;
    case 135: loserTurn(a); break;
    case 137: loserAction(a); break;
    case 138: keeperGround(a); break;
    case 139: loserTurnAction(a); break;
    case 140: loserActionChain(a); break;
    case 141: loserStop(a); break;
    case 142: loserMotionEnd(a); break;
    default: break;
    }
}
