// The offender in the foul scene (action state 50), and in scene kinds 7
// and 8 the fouled player too: the first reaction after the whistle, the
// gestures toward the referee, the walk with gestures, the wait for the
// card and the kind-specific cue motions. His distances to the fouled player
// are strict limits (a squared distance below the limit's square).
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/scenes/foul_local.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_ids_scene.h"

// Plays the offender's side of the foul scene as a table of sub-states, with phsTopState50 running
// one handler per call before the head flag and move step. Sub-state 0 chooses a reaction from
// speed, score, period and foul class; sub-states 1 to 3 stop him, start the action and walk him
// on. The card scenes use 5 to 8, where he waits for the flag the referee raises and then
// alternates strolling with gestures. Sub-states 10 to 12 finish the motions of kinds 6 to 8. The
// lists hold action codes, and actionTag carries the chosen code from one sub-state to the next.
static const uint8_t L1[] = {2, 28, 138, 139, 135, 137};
static const uint8_t L2[] = {138, 139, 135, 136, 137};
static const uint8_t L3[] = {1, 56};
static const uint8_t L4[] = {94, 95, 27};
static const uint8_t L5[] = {94, 95, 58, 129};
static const uint8_t L6[] = {21, 89, 76, 77, 78, 125};
static const uint8_t L7[] = {21, 89, 76, 78, 26, 46};
static const uint8_t L8[] = {21, 89, 76, 78, 125};
// The sizeof gives the number of entries because they are single bytes and the argument is a real
// array; a pointer or a wider type would give a wrong count.
#define PICK(list) phsFoulPick(list, int32_t(sizeof list))

static MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
static bool training() { return gameSettings.matchType == 5; }
static float distSq(const PlayerObject *a, const PlayerObject *b)
{
    return mtDistSqF(a->posX, a->posZ, b->posX, b->posZ);
}
static uint16_t angleTo(const PlayerObject *a, const PlayerObject *b)
{
    return uint16_t(mtAngleTo(a->posX, a->posZ, b->posX, b->posZ));
}
// An id of 0 or above 22 falls back to player 1, so the result is never null and the index stays
// within 1 to 22.
static const PlayerObject *victimOr1()
{
    uint8_t v = matchState.secondActorId;
    return &motPlayers[v == 0 || v > 22 ? 1 : v];
}

// The walk to his place for the restart (also every fall-back).
static void walkToPlace(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *v = victimOr1();
    mtFoulRestartTarget(p);
    p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
    if (distSq(p, v) < 512.0f * 512.0f)
        p->targetFacing = uint16_t(angleTo(p, v) + 32768);
    p->targetFacing = uint16_t(mtHeadingKeepOnPitch(p, p->targetFacing, 2560));
    phsActionStart(a, p->speed < 1408 ? 129 : 131, 1, 0);
    p->actSub = 3;
}

// The score is kept by team, and the teams change ends each period: his
// team, not his side, is the one whose goals are his.
static bool teamBehind(const PlayerObject *p)
{
    // Level scores give false, which is why reactMoving tests for a draw separately.
    int32_t own = mtTeamScore(p->team & 1, 0), other = mtTeamScore((p->team & 1) ^ 1, 0);
    return own < other;
}

// Chooses the action of a player still at speed and starts it without stopping him first. A code
// that does not fit is replaced below by 135 or 136.
static void reactMoving(SceneActor *a)
{
    PlayerObject *p = a->player;
    p->targetFacing = angleTo(p, phsFoulReferee());
    int32_t code;
    if (phsFoulWork().foulClass == 1)
        code = 139;
    else if (training())
        code = 136;
    else if (teamBehind(p) || (gameSettings.currentPeriod > 0 && !teamBehind(p) &&
                               mtTeamScore(p->team & 1, 0) == mtTeamScore((p->team & 1) ^ 1, 0)))
        code = PICK(L1);
    else
        code = PICK(L2);
    // Overrides all the choices above, training included. Even the last resort 50 still has to
    // pass the turn test that follows.
    if (phsFoulWork().foulCleared == 1)
        code = phsActionFitsTurn(a, 137) ? 137 : phsActionFitsTurn(a, 2) ? 2 : 50;
    if (!phsActionFitsTurn(a, code))
        code = mtRandom(100) >= 51 ? 135 : 136;
    // Done after the final choice because 135 and 136 do not face the referee: 135 turns an eighth
    // of a turn from his facing and 136 goes straight on.
    if (code == 135)
        p->targetFacing = uint16_t(p->facing + 8192);
    else if (code == 136)
        p->targetFacing = p->facing;
    phsActionStart(a, code, 1, 0);
    p->actSub = 3;
}

static void blendFrom106(PlayerObject *p)
{
    if (mo(p)->motionId == MOT_ID_ACCELERATE_ONTO_BALL)
        motBlendTo(mo(p), MOT_ID_WALK, 0.0f, 6);
}

// Decides between walking off, stopping for a gesture and moving toward the fouled player. The
// first test sends him straight to his place in training, for class 1, from frame 100 on, or
// within 256 of the fouled player.
static void reactSlow(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *v = victimOr1(), *ref = phsFoulReferee();
    PhsFoulWork &w = phsFoulWork();
    int32_t r = mtRandom(2);
    if (training() || w.foulClass == 1 || mtPeople.foul.frames >= 100 || distSq(p, v) < 256.0f * 256.0f) {
        walkToPlace(a);
        return;
    }
    bool firstPeriod = gameSettings.currentPeriod == 0;
    // With a draw of 1 this branch is taken whatever the score. Otherwise it needs the first
    // period and a team that is not behind, so a trailing player goes on to the L3 codes.
    if (r == 1 || (firstPeriod && !teamBehind(p))) {
        blendFrom106(p);
        if ((w.reactFlags & 2) || mtRandom(2) == 0) {
            p->targetFacing = angleTo(p, ref);
            actTurnToFace(p, p->facing);
            // Code 45 serves when the referee is less than a quarter turn off his facing and 3
            // when he is farther round. The tag must be set before sub-state 1, which starts it
            // once he has stopped.
            a->work->actionTag = mtAngleDiff(angleTo(p, ref), p->facing) < 16384 ? 45 : 3;
            p->actSub = 1;
            return;
        }
        if (phsFoulOutcome() == 1 || distSq(p, v) < 768.0f * 768.0f) {
            walkToPlace(a);
            return;
        }
        // He goes toward the fouled player rather than to his place, with the heading corrected to
        // keep on the pitch.
        p->targetFacing = uint16_t(mtHeadingKeepOnPitch(p, angleTo(p, v), 2560));
        phsActionStart(a, p->speed < 1408 ? 129 : 131, 1, 0);
        p->actSub = 3;
        return;
    }
    blendFrom106(p);
    p->targetFacing = angleTo(p, ref);
    int32_t code = PICK(L3);
    if (phsActionFitsTurn(a, code)) {
        actTurnToFace(p, p->facing);
        a->work->actionTag = uint8_t(code);
        // The same bit that forces a gesture above also rules out the fall-back walk here; a
        // difference of exactly 16384 takes 56.
        p->actSub = 1;
    } else if (w.reactFlags & 2) {
        a->work->actionTag = mtAngleDiff(angleTo(p, ref), p->facing) > 16384 ? 27 : 56;
        p->actSub = 1;
    } else {
        walkToPlace(a);
    }
}

// Sorts out special motions before the general reaction: 1106 and 1122 go to sub-state 4, and a
// motion that turns to the referee plays 110.
static void phsFoulerReact(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint16_t m = mo(p)->motionId;
    if (m == 1106 || m == 1122) {
        p->actState = ACT_ST_FOUL_OFFENDER;
        p->actSub = 4;
        return;
    }
    if (actMotionTurnsToReferee(p)) {
        p->targetFacing = angleTo(p, phsFoulReferee());
        phsActionStart(a, 110, 1, 0);
        p->actSub = 3;
        return;
    }
    p->bumped = 3;
    // Motion 0 and the acceleration onto the ball take the slow path at any speed; for the latter
    // reactSlow has a blend to the walk.
    if (p->speed >= 2048 && m != 0 && m != MOT_ID_ACCELERATE_ONTO_BALL)
        reactMoving(a);
    else
        reactSlow(a);
}

// Relies on actionTag having been filled in by reactSlow. The action waits until actStopMotion
// reports that he has stopped.
static void phsFoulerSettle(SceneActor *a)
{
    PlayerObject *p = a->player;
    motStepForward(mo(p));
    if (!actStopMotion(p, 0))
        return;
    phsActionStart(a, a->work->actionTag, 1, 0);
    p->actSub = 3;
}

// Walks along his present facing and corrects his course with a separate turning action, not by
// steering.
static void phsFoulerWalk(SceneActor *a)
{
    PlayerObject *p = a->player;
    motStepForward(mo(p));
    actCycleMoveStep(p, p->facing);
    int32_t toTarget = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ);
    // He turns when he is more than 768 from the fouled player and at least 12288, or 67.5
    // degrees, off the way to the target; the cue is asked for last.
    if (distSq(p, victimOr1()) > 768.0f * 768.0f && mtAngleDiff(p->facing, toTarget) >= 12288 &&
        phsActionCueReached(a, 131)) {
        p->targetFacing = uint16_t(toTarget);
        phsActionStart(a, 131, 1, 0);
        p->actSub = 3;
    }
}

static void phsFoulerActionEnd(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (!phsActionStep(a))
        return;
    uint16_t m = mo(p)->motionId;
    if (m == MOT_ID_STAND || m == MOT_ID_STAND_STOPPAGE) {
        const PlayerObject *v = victimOr1();
        // Close to the fouled player he leaves for his place; from 768 outward he walks toward
        // him.
        if (distSq(p, v) < 768.0f * 768.0f) {
            mtFoulRestartTarget(p);
            p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
        } else {
            p->targetFacing = angleTo(p, v);
        }
        // actSub stays 3, so the end of this start comes back here and, once he walks, leads to
        // sub-state 2.
        phsActionStart(a, 129, 1, 0);
    } else if (m == MOT_ID_WALK) {
        p->moveStep = 128;
        p->actSub = 2;
    }
}

// Plays the motion to its end, unless the foulMark value 32767 allows him to break off for a loose
// ball.
static void phsFoulerDown(SceneActor *a)
{
    PlayerObject *p = a->player;
    phsMotionSteer(a);
    motStepForward(mo(p));
    // The call that goes for the ball stands last because it acts when it succeeds; nothing here
    // may touch his state after that.
    if (phsFoulWork().foulMark == 32767 && actMotionInterruptible(p) && actGoForLooseBall(p))
        return;
    if (!motIsFinished(mo(p)))
        return;
    // The phase is read when the motion ends: during the foul he joins the scene through sub-state
    // 3, otherwise he returns to the ordinary stand.
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FOUL) {
        mtFoulRestartTarget(p);
        p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
        phsActionStart(a, 129, 1, 0);
        p->actSub = 3;
    } else {
        p->actState = ACT_ST_STAND;
        p->actSub = 0;
    }
}

// The next gesture of the walk: never the one just played.
static uint8_t walkGesture(SceneActor *a, bool first)
{
    static const uint8_t nextL6[][2] = {{21, 89}, {89, 76}, {76, 78}, {78, 125}, {125, 21}};
    static const uint8_t nextL7[][2] = {{21, 89}, {89, 76}, {76, 78}, {78, 125}, {26, 46}, {46, 21}};
    uint8_t code = first ? uint8_t(PICK(L6)) : uint8_t(PICK(L7));
    // A repeat is swapped by table instead of drawn again: with 26 as the last tag, a new pick of
    // 26 gives 46.
    if (code != a->work->actionTag)
        return code;
    if (first) {
        for (const auto &n : nextL6)
            if (n[0] == code)
                return n[1];
    } else {
        for (const auto &n : nextL7)
            if (n[0] == code)
                return n[1];
    }
    return code;
}

static void strollWith(SceneActor *a, uint8_t tag)
{
    a->work->actionTag = tag;
    phsFoulWalkOn(a->player);
    a->player->actSub = 7;
}

// From a stand he plays a further gesture and remains in sub-state 5; once he ends in a walk, the
// next tag is chosen and the stroll takes over.
static void phsFoulerGesture(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (!phsActionStep(a))
        return;
    uint8_t kind = phsFoulKind();
    bool k13 = kind == 1 || kind == MT_FOUL_SCENE_PENALTY;
    uint16_t m = mo(p)->motionId;
    if (m == MOT_ID_STAND || m == MOT_ID_STAND_STOPPAGE) {
        int32_t code = k13 ? PICK(L5) : PICK(L4);
        p->targetFacing = uint16_t(mtFoulFaceHeading(p));
        // A code that does not fit the turn is replaced by 58, so a gesture is started in either
        // case.
        phsActionStart(a, phsActionFitsTurn(a, code) ? code : 58, 1, 0);
    } else if (m == MOT_ID_WALK) {
        // Already walking: the walk goes on as it is.
        a->work->actionTag = walkGesture(a, k13);
        p->moveStep = 128;
        p->actSub = 7;
    }
}

// First plays out any action in progress, then loops his motion and counts calls once the
// referee's card flag is up. At the limit he answers with action 8.
static void phsFoulerWaitCard(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mo(p);
    // Clearing actionCode at the end of the action is what moves later calls to the looping
    // branch.
    if (mi->motionId != MOT_ID_LOOK_AROUND && a->work->actionCode != 0) {
        if (phsActionStep(a))
            a->work->actionCode = 0;
    } else {
        motStepForward(mi);
        motLoopCycle(mi);
        p->speed = 0;
        if (phsFoulFlags() & PHS_FOUL_CARD_SHOWN)
            p->keeper.sceneLoopCount = uint8_t(p->keeper.sceneLoopCount + 1);
    }
    int32_t set = phsFoulMotionSet();
    uint16_t rm = phsFoulReferee()->motion->motionId;
    // The limit can drop while he waits: in set 39 a count of 9 is held at 12 during the referee's
    // motion 1434 and released at 8 once that motion has changed.
    int32_t limit = (set == 39 || set == 40 || set == 42) && rm != 1434 && rm != 1436 ? 8 : 12;
    if (p->keeper.sceneLoopCount < limit)
        return;
    p->keeper.sceneLoopCount = 0;
    p->targetFacing = uint16_t(mtFoulFaceHeading(p));
    phsActionStart(a, 8, 1, 0);
    p->actSub = 5;
}

// The gesture starts at a cue of the walk and after a draw; the target heading is then set to his
// facing, so the gesture does not turn him.
static void phsFoulerStroll(SceneActor *a)
{
    PlayerObject *p = a->player;
    motStepForward(mo(p));
    actCycleMoveStep(p, p->targetFacing);
    uint8_t tag = a->work->actionTag;
    if (phsActionCueReached(a, tag) && mtRandom(10) <= 5) {
        p->targetFacing = p->facing;
        phsActionStart(a, tag, 1, 0);
        if (tag == 77)
            phsActionStart(a, 77, 1, 255);
        p->actSub = 5;
    }
}

// Also sub-state 9 in the table, where the motion plays on without a change of sub-state.
static void steerStep(SceneActor *a)
{
    phsMotionSteer(a);
    motStepForward(mo(a->player));
}

// Leads from the scripted motion to the stroll for kind 1 and for motions 1445, 1447 and 1448;
// other motions end in a gesture from a stand.
static void phsFoulerMotionEnd(SceneActor *a)
{
    PlayerObject *p = a->player;
    steerStep(a);
    if (!motIsFinished(mo(p)))
        return;
    uint16_t m = mo(p)->motionId;
    if (phsFoulKind() == 1) {
        strollWith(a, uint8_t(PICK(L6)));
    } else if (m == 1445 || m == 1447 || m == 1448) {
        strollWith(a, uint8_t(PICK(L7)));
    } else {
        int32_t code = PICK(L4);
        p->targetFacing = uint16_t(mtFoulFaceHeading(p));
        if (phsActionFitsTurn(a, code))
            phsActionStart(a, code, 1, 0);
        else
            phsActionStart(a, 58, 1, uint8_t(mtRandom(4)));
        p->actSub = 5;
    }
}

// The walk-ons after the kinds' own motions keep his heading.
static void strollStraightOn(SceneActor *a, uint8_t tag)
{
    a->player->targetFacing = a->player->facing;
    strollWith(a, tag);
}

// Tag 0 leaves the stroll without a gesture from the lists.
static void phsFoulerKind6End(SceneActor *a)
{
    steerStep(a);
    if (motIsFinished(mo(a->player)))
        strollStraightOn(a, 0);
}

static void phsFoulerKind7(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *v = phsFoulVictim();
    MotionInstance *mi = mo(p);
    steerStep(a);
    // The walk is the waiting loop here, so its end does not count. Because the cues below need
    // the walk, they cannot clash with an ended motion.
    bool ended = motIsFinished(mi) && mi->motionId != MOT_ID_WALK;
    if (!ended)
        motLoopCycle(mi);
    uint8_t flags = phsFoulFlags();
    // Flag 0x10 answers the fouled player's motion 1443 at 100 with 1444, and flag 0x20 answers
    // 1445 at 56 with 1446. Leaving the walk keeps a cue from firing twice.
    if (mi->motionId == MOT_ID_WALK && (flags & 0x10) && phsFoulReached(p, v, 1443, 100.0f))
        phsFoulMotion(p, 1444, 0.0f, mi->mirror);
    else if (mi->motionId == MOT_ID_WALK && (flags & 0x20) && phsFoulReached(p, v, 1445, 56.0f))
        phsFoulMotion(p, 1446, 0.0f, mi->mirror);
    if (ended)
        strollStraightOn(a, uint8_t(PICK(L6)));
}

static void phsFoulerKind8End(SceneActor *a)
{
    steerStep(a);
    if (motIsFinished(mo(a->player)))
        strollStraightOn(a, uint8_t(PICK(L8)));
}

// Where the offender's head goes: in the kind-7 scene it follows the fouled
// player while he walks or starts a motion.
static void phsFoulerMotionFlag(PlayerObject *p)
{
    MotionInstance *mi = mo(p);
    // The kicker id test singles out the offender, since the fouled player can run the same
    // sub-state.
    if (p->actSub == 11 && p->id == matchState.kickerId && (mi->motionId == MOT_ID_WALK || mi->time < 10.0f))
        mtPlayerMotionParamSet(p->id, victimOr1()->id);
    else
        mtPlayerMotionFlagSet(p->id, 0);
}

typedef void (*FoulerSub)(SceneActor *a);

void phsTopState50(PlayerObject *player)
{
    // Handlers name their successors by position in this table, so the order must match the
    // numbers they write to actSub.
    static const FoulerSub subs[13] = {
        phsFoulerReact, phsFoulerSettle, phsFoulerWalk, phsFoulerActionEnd, phsFoulerDown,
        phsFoulerGesture, phsFoulerWaitCard, phsFoulerStroll, phsFoulerMotionEnd, steerStep,
        phsFoulerKind6End, phsFoulerKind7, phsFoulerKind8End,
    };
    SceneActor *a = phsActorGet(player->id);
    if (player->actSub < 13)
        subs[player->actSub](a);
    // Comes after the handler so that it judges the new sub-state and motion.
    phsFoulerMotionFlag(player);
    mtPlayerMoveStep(player);
}
