// The other players in the foul scene (action state 72): the first
// reaction after the whistle, the walk toward the places for the restart
// with short gestures and looks about, and the referee- and offender-cued
// protest motions of the scripted bystanders.
#include "prg/match/move/act_loco.h"
#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/scenes/foul_local.h"
#include "prg/motion/motion.h"

// Moves a bystander through the foul scene: phsTopState72 runs the handler numbered by actSub, and
// that handler steps the motion and may write the next number. Sub-state 0 picks a first reaction,
// sub-state 4 sorts out what follows an ended action, and the rest walk, look about, idle or wait
// for a motion frame of the referee or offender. Handlers share actionTag, cueMotion,
// sceneLoopCount and the target point and heading, which must be set before the sub-state that
// reads them. Angles count 65536 to a turn, hence the uint16_t casts that wrap sums.
static MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
// "Within" a distance or an angle is strict in these scenes.
static bool near(const PlayerObject *a, const PlayerObject *b, float r)
{
    return mtDistSqF(a->posX, a->posZ, b->posX, b->posZ) < r * r;
}
static bool nearTarget(const PlayerObject *p, float r)
{
    return mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) < r * r;
}
// Strict as well, so a player exactly r away is neither near his target nor farther from it;
// phsFoulMateActionEnd lets him idle then.
static bool fartherFromTarget(const PlayerObject *p, float r)
{
    return mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) > r * r;
}
static uint16_t angleTo(const PlayerObject *a, const PlayerObject *b)
{
    return uint16_t(mtAngleTo(a->posX, a->posZ, b->posX, b->posZ));
}
static void faceTarget(PlayerObject *p)
{
    p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
}
// The sub-state given is the one that waits for the action to end: 4 carries on toward the place,
// 13 finishes in a stand and 14 decides on another look.
static void start(SceneActor *a, int32_t code, uint16_t sub)
{
    phsActionStart(a, code, 1, 0);
    a->player->actSub = sub;
}
// Serves both as a helper and, through the table, as sub-state 9, which just plays its motion and
// never changes actSub.
static void steerStep(SceneActor *a)
{
    phsMotionSteer(a);
    motStepForward(mo(a->player));
}

// Walk to the place for the restart, turned away from a fouled player
// close by.
static void walkToPlace(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *v = phsFoulVictim();
    mtFoulRestartTarget(p);
    faceTarget(p);
    // Replaces the heading but not the target point, so later distance tests still measure to the
    // restart place. Half a turn is added: a direction of 40000 to the fouled player gives 72768,
    // which wraps to 7232.
    if (near(p, v, 512.0f))
        p->targetFacing = uint16_t(angleTo(p, v) + 32768);
    start(a, p->speed != 0 ? 131 : 129, 4);
}

// Stops the player first. Tag 0 tells phsFoulMateSettle that no action is waiting, so the walk is
// worked out after the stop, from the spot where he ends up.
static void settle(SceneActor *a)
{
    actTurnToFace(a->player, a->player->facing);
    a->work->actionTag = 0;
    a->player->actSub = 1;
}

// A slow player leaves the chosen code in actionTag and stops, and phsFoulMateSettle starts it; a
// moving player starts it at once.
static void reactNear(SceneActor *a, bool slow)
{
    PlayerObject *p = a->player;
    const PlayerObject *ref = phsFoulReferee();
    bool cls1 = phsFoulWork().foulClass == 1;
    int32_t code;
    if (slow) {
        if (cls1) {
            code = 143;
            p->targetFacing = angleTo(p, ref);
        } else if (mtRandom(2)) {
            code = 144;
            p->targetFacing = angleTo(p, ref);
        } else {
            code = 45;
            p->targetFacing = p->facing;
        }
        // The count test keeps a code that is already counted from being taken again; such a
        // player walks off instead of stopping.
        if (!phsActionFitsTurn(a, code) || phsActionCount(code) > 0) {
            walkToPlace(a);
            return;
        }
        a->work->actionTag = uint8_t(code);
        actTurnToFace(p, p->facing);
        p->actSub = 1;
        return;
    }
    if (cls1) {
        code = 140;
        p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, 0.0f, 0.0f));
    } else {
        static const uint8_t codes[3] = {20, 142, 103};
        code = phsFoulPick(codes, 3);
        // Code 20 heads for the restart place, so the target is worked out in this case; the other
        // two codes face the referee.
        if (code == 20) {
            mtFoulRestartTarget(p);
            faceTarget(p);
        } else {
            p->targetFacing = angleTo(p, ref);
        }
    }
    // Both branches above have set the target heading by now, which has to happen before the turn
    // is tested.
    if (phsActionFitsTurn(a, code) && phsActionCount(code) == 0)
        start(a, code, 4);
    else
        settle(a);
}

static void phsFoulMateReact(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *v = phsFoulVictim();
    uint16_t m = mo(p)->motionId;
    // The fouled player and anyone in these three motions leave this state. actSub is cleared with
    // actState, since the numbers used here mean handlers of this state.
    if (m == MOT_ID_RUN_OUT_CRUISE || m == MOT_ID_STOP || m == MOT_ID_SETTLE_JOG_BACK || p == v) {
        p->actState = ACT_ST_SCENE_WALK;
        p->actSub = 0;
        return;
    }
    p->bumped = 3;
    bool training = gameSettings.matchType == 5;
    bool slow = p->speed < 2048;
    int32_t off = mtAngleDiff(p->facing, angleTo(p, v));
    // The narrow case comes first and falls through when it fails. At distance 900 with speed
    // 3000, an offset of 3000 tries code 75, while 5000 misses the 4096 limit and is judged by the
    // wider test below.
    if (near(p, v, 1024.0f) && off < 4096 && !slow && !training) {
        mtFoulRestartTarget(p);
        faceTarget(p);
        if (phsActionFitsTurn(a, 75)) {
            start(a, 75, 4);
            return;
        }
    }
    if (near(p, v, 4096.0f) && off < 16384 && !training) {
        // Players whose side has the same parity as the fouled player's react without a draw; the
        // others need a foulClass other than 1 and a lucky draw.
        bool reacts = (p->side & 1) == (v->side & 1) ||
                      (phsFoulWork().foulClass != 1 && mtRandom(10) < 5);
        if (reacts) {
            reactNear(a, slow);
            return;
        }
    }
    if (slow)
        walkToPlace(a);
    else
        settle(a);
}

// Waits in sub-state 1 until actStopMotion reports the stop, then starts the tagged action.
static void phsFoulMateSettle(SceneActor *a)
{
    PlayerObject *p = a->player;
    motStepForward(mo(p));
    if (!actStopMotion(p, 0))
        return;
    // A tag left by reactNear keeps the heading chosen there; with tag 0 the place and heading are
    // computed now and code 129 is used.
    if (a->work->actionTag == 0) {
        const PlayerObject *v = phsFoulVictim();
        mtFoulRestartTarget(p);
        faceTarget(p);
        if (near(p, v, 512.0f))
            p->targetFacing = uint16_t(angleTo(p, v) + 32768);
        a->work->actionTag = 129;
    }
    start(a, a->work->actionTag, 4);
}

// Steers along his present facing, so he walks straight on and does not home in on the target. The
// stop waits for the cue of action 128, even when he is already within 512.
static void phsFoulMateWalk(SceneActor *a)
{
    PlayerObject *p = a->player;
    motStepForward(mo(p));
    actCycleMoveStep(p, p->facing);
    if (nearTarget(p, 512.0f) && phsActionCueReached(a, 128)) {
        p->targetFacing = p->facing;
        start(a, 128, 4);
    }
}

// Differs from the plain walk in how it ends: he stops through sub-state 1 with tag 0, which works
// out the place anew.
static void phsFoulMateSideStep(SceneActor *a)
{
    PlayerObject *p = a->player;
    motStepForward(mo(p));
    actCycleMoveStepSpecial(p, p->targetFacing, mo(p)->motionId);
    if (nearTarget(p, 512.0f) && phsActionCueReached(a, 128)) {
        actTurnToFace(p, p->facing);
        p->targetFacing = p->facing;
        a->work->actionTag = 0;
        p->actSub = 1;
    }
}

// The value 255 is a marker, not a count: phsFoulMateIdle then keeps him standing instead of
// counting down to a look.
static void idleFrom(PlayerObject *p)
{
    p->keeper.sceneLoopCount = 255;
    p->actSub = 15;
}

// The motion in which the action ended decides what comes next: standing, walking, or anything
// else as a side step.
static void phsFoulMateActionEnd(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (!phsActionStep(a))
        return;
    uint16_t m = mo(p)->motionId;
    if (m == MOT_ID_STAND || m == MOT_ID_STAND_STOPPAGE) {
        mtFoulRestartTarget(p);
        if (fartherFromTarget(p, 512.0f)) {
            faceTarget(p);
            // actSub stays 4, so the end of this walk start is judged here again.
            phsActionStart(a, 129, 1, 0);
        } else {
            idleFrom(p);
        }
    } else if (m == MOT_ID_WALK) {
        p->moveStep = 128;
        p->actSub = 2;
    } else {
        p->moveStep = 135;
        p->targetFacing = p->facing;
        p->actSub = 3;
    }
}

static void mateGestureEnd(SceneActor *a)
{
    if (!phsActionStep(a))
        return;
    a->work->actionTag = 0;
    a->player->moveStep = 128;
    a->player->actSub = 6;
}

// Keeps walking toward the target heading and plays the tagged gesture when its cue comes and the
// draw allows. A failed draw leaves him walking until the cue is reached again.
static void phsFoulMateStroll(SceneActor *a)
{
    PlayerObject *p = a->player;
    motStepForward(mo(p));
    actCycleMoveStep(p, p->targetFacing);
    uint8_t tag = a->work->actionTag;
    if (phsActionCueReached(a, tag) && mtRandom(10) <= 5) {
        phsActionStart(a, tag, 1, 0);
        if (tag == 77)
            phsActionStart(a, 77, 1, 255);
        p->actSub = 5;
    }
}

// Sets the target heading to his facing because the stroll steers toward it; an old target would
// bend his path.
static void strollOn(SceneActor *a)
{
    a->player->targetFacing = a->player->facing;
    a->work->actionTag = 0;
    phsFoulWalkOn(a->player);
    a->player->actSub = 6;
}

// Steps the motion and keeps the walking and protest cycles going; 1 when
// another motion ended.
static bool stepKeepLoop(SceneActor *a)
{
    MotionInstance *mi = mo(a->player);
    steerStep(a);
    // Tested after the step, so an end is seen in the call in which it happens. The walk and run
    // cycles are excluded because they loop below.
    if (motIsFinished(mi) && mi->motionId != MOT_ID_WALK && mi->motionId != MOT_ID_RUN_CYCLE)
        return true;
    motLoopCycle(mi);
    return false;
}

// A cue of 0 means that no motion is planned. The mirror flag is carried over so that the side
// does not flip between motions.
static void cueStart(PlayerObject *p, uint16_t cue)
{
    if (cue != 0)
        phsFoulMotion(p, cue, 0.0f, mo(p)->mirror);
}

// Starts his protest from the walk or run cycle when the referee's motion gives the cue. An ended
// motion is neither of those cycles, so a cue and an end cannot fall in the same call.
static void phsFoulMateCuedWalk(SceneActor *a)
{
    PlayerObject *p = a->player;
    const MotionInstance *rm = phsFoulReferee()->motion.get();
    bool ended = stepKeepLoop(a);
    MotionInstance *mi = mo(p);
    uint8_t kind = phsFoulKind();
    if (kind == 1 && mi->motionId == MOT_ID_WALK && rm->motionId == 1442) {
        phsFoulMotion(p, 1441, 0.0f, mi->mirror);
    } else if (kind == 2 && mi->motionId == MOT_ID_WALK && rm->motionId == 1443) {
        phsFoulMotion(p, 1450, 0.0f, mi->mirror);
        a->work->cueMotion = MOT_ID_FOUL_CUED_WALK;
    } else if (kind == 2 && mi->motionId == MOT_ID_RUN_CYCLE && rm->motionId == 1444 && rm->time >= 24.0f) {
        cueStart(p, a->work->cueMotion);
    }
    if (!ended)
        return;
    p->targetFacing = p->facing;
    // In kind 2 motion 1450 is followed by MOT_ID_FOUL_CUED_WALK and then the stroll. The last
    // test stops that motion from being started a second time when it is the one that ended.
    if (kind == 2 && a->work->cueMotion == MOT_ID_FOUL_CUED_WALK && mi->motionId != MOT_ID_FOUL_CUED_WALK) {
        phsFoulMotion(p, MOT_ID_FOUL_CUED_WALK, 0.0f, mi->mirror);
        p->actSub = 8;
        return;
    }
    strollOn(a);
}

static void phsFoulMateCuedEnd(SceneActor *a)
{
    steerStep(a);
    if (motIsFinished(mo(a->player)))
        strollOn(a);
}

// Waits in the run cycle for the offender's motion. Flag 0x40 selects motion 1434 at 36 for any
// cue; without it cue 1437 goes at 48 of motion 1435 and cue 1436 at 52.
static void phsFoulMateOffenderCue(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *f = phsFoulOffender();
    bool ended = stepKeepLoop(a);
    MotionInstance *mi = mo(p);
    uint16_t cue = a->work->cueMotion;
    if (mi->motionId == MOT_ID_RUN_CYCLE) {
        if (phsFoulFlags() & 0x40) {
            if (phsFoulReached(p, f, 1434, 36.0f))
                cueStart(p, cue);
        } else if ((cue == 1437 && phsFoulReached(p, f, 1435, 48.0f)) ||
                   (cue == 1436 && phsFoulReached(p, f, 1435, 52.0f))) {
            cueStart(p, cue);
        }
    }
    if (ended && mo(p)->motionId != MOT_ID_RUN_CYCLE) {
        p->targetFacing = p->facing;
        phsFoulWalkOn(p);
        p->actSub = 6;
    }
}

// Each cue has its own time in the referee's motion 1439, and the limit is strict: cue 1440 starts
// past 44, not at it.
static void phsFoulMateRefereeCue(SceneActor *a)
{
    PlayerObject *p = a->player;
    const MotionInstance *rm = phsFoulReferee()->motion.get();
    stepKeepLoop(a);
    uint16_t cue = a->work->cueMotion;
    if (mo(p)->motionId != MOT_ID_RUN_CYCLE || rm->motionId != 1439)
        return;
    if ((cue == 1440 && rm->time > 44.0f) || (cue == 1441 && rm->time > 72.0f) || (cue == 1442 && rm->time > 156.0f))
        cueStart(p, cue);
}

// The first of the offender, the fouled player and the referee within 2048
// whose heading is a quarter turn or more off the player's; null when none.
static const PlayerObject *turnedNearby(const PlayerObject *p)
{
    const PlayerObject *who[3] = {phsFoulOffender(), phsFoulVictim(), phsFoulReferee()};
    // If the player is himself one of the three he is passed over, because his heading differs
    // from itself by zero.
    for (const PlayerObject *o : who)
        if (near(p, o, 2048.0f) && mtAngleDiff(o->facing, p->facing) >= 16384)
            return o;
    return nullptr;
}

// While someone turned away is near, arrival is not tested: he walks on to the next cue of 128,
// stops and lets phsFoulMateLook decide.
static void phsFoulMateToPlace(SceneActor *a)
{
    PlayerObject *p = a->player;
    motStepForward(mo(p));
    actCycleMoveStep(p, p->targetFacing);
    if (turnedNearby(p)) {
        if (phsActionCueReached(a, 128)) {
            p->targetFacing = p->facing;
            start(a, 128, 14);
        }
        return;
    }
    if (!nearTarget(p, 512.0f))
        return;
    int32_t centre = mtAngleTo(p->posX, p->posZ, 0.0f, 0.0f);
    // Already facing within a quarter turn of the pitch origin he simply stops; otherwise he turns
    // to it with 131 and ends up standing.
    if (mtAngleDiff(centre, p->facing) < 16384) {
        if (phsActionCueReached(a, 128)) {
            p->targetFacing = p->facing;
            start(a, 128, 14);
        }
        return;
    }
    p->targetFacing = uint16_t(centre);
    start(a, 131, 13);
}

static void phsFoulMateTurnEnd(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (!phsActionStep(a))
        return;
    motStart(mo(p), MOT_ID_STAND_STOPPAGE, 0.0f);
    p->speed = 0;
    idleFrom(p);
}

// Moves the target 1280 ahead. As phsFoulMateToPlace counts him as arrived below 512, he walks
// about 768 before stopping.
static void lookAlong(SceneActor *a, uint16_t heading)
{
    PlayerObject *p = a->player;
    p->targetFacing = heading;
    p->targetX = p->posX + float(mtCosMul(heading, 1280));
    p->targetZ = p->posZ + float(mtSinMul(heading, 1280));
    start(a, 129, 14);
}

static void phsFoulMateLook(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (!phsActionStep(a))
        return;
    uint16_t m = mo(p)->motionId;
    if (m == MOT_ID_WALK) {
        p->actSub = 12;
        return;
    }
    if (m != MOT_ID_STAND && m != MOT_ID_STAND_STOPPAGE)
        return;
    if (nearTarget(p, 512.0f)) {
        idleFrom(p);
        return;
    }
    if (const PlayerObject *o = turnedNearby(p)) {
        lookAlong(a, uint16_t(o->facing + 12288));
        return;
    }
    // A draw of 1 at a frame rate of 60 waits 120 calls. The result must stay below 255, which
    // phsFoulMateIdle takes as its marker.
    p->keeper.sceneLoopCount = uint8_t((mtRandom(2) + 1) * gameSettings.frameRate);
    p->actSub = 15;
}

static void phsFoulMateIdle(SceneActor *a)
{
    PlayerObject *p = a->player;
    motStepForward(mo(p));
    motLoopCycle(mo(p));
    uint8_t &n = p->keeper.sceneLoopCount;
    if (n == 255) {
        if (mtRandom(100) <= 5)
            start(a, 119, 14);
        return;
    }
    // Without this guard a count of 0 would wrap to 255 and turn a finished wait into an endless
    // stand.
    if (n > 0)
        n = uint8_t(n - 1);
    if (n == 0)
        lookAlong(a, uint16_t(p->facing + 16384));
}

// The heading is renewed on each call, so he follows a referee who moves.
static void phsFoulMateToReferee(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *ref = phsFoulReferee();
    p->targetFacing = angleTo(p, ref);
    motStepForward(mo(p));
    actCycleMoveStep(p, p->targetFacing);
    if (near(p, ref, 2048.0f) && phsActionCueReached(a, 128)) {
        p->targetFacing = p->facing;
        start(a, 128, 14);
    }
}

// The head of a bystander in his cued protest follows nothing in
// particular: the motion's own look plays.
static void phsFoulMateMotionFlag(PlayerObject *p)
{
    const MotionInstance *mi = p->motion.get();
    int32_t set = phsFoulMotionSet();
    uint16_t m = mi->motionId;
    bool own = p->actSub == 6;
    // Sub-state 7 depends on the motion and its time: in set 40 motion 1441 qualifies from 86
    // onward, while MOT_ID_FOUL_CUED_WALK qualifies up to 6.
    if (p->actSub == 7)
        own = (set == 40 && m == 1441 && mi->time >= 86.0f) ||
              (set == 42 && ((m == 1450 && mi->time >= 100.0f) || ((m == 1451 || m == 1452) && mi->time >= 84.0f))) ||
              (m == MOT_ID_FOUL_CUED_WALK && mi->time <= 6.0f);
    if (own) {
        mtPlayerMotionParamSet(p->id, 0);
        mtPlayerMotionFlagSet(p->id, 2);
    } else {
        mtPlayerMotionFlagSet(p->id, 0);
    }
}

typedef void (*MateSub)(SceneActor *a);

void phsTopState72(PlayerObject *player)
{
    // The position in this table is the number that handlers write to actSub, so inserting an
    // entry in the middle would redirect them.
    static const MateSub subs[17] = {
        phsFoulMateReact, phsFoulMateSettle, phsFoulMateWalk, phsFoulMateSideStep,
        phsFoulMateActionEnd, mateGestureEnd, phsFoulMateStroll, phsFoulMateCuedWalk,
        phsFoulMateCuedEnd, steerStep, phsFoulMateOffenderCue, phsFoulMateRefereeCue,
        phsFoulMateToPlace, phsFoulMateTurnEnd, phsFoulMateLook, phsFoulMateIdle,
        phsFoulMateToReferee,
    };
    SceneActor *a = phsActorGet(player->id);
    if (player->actSub < 17)
        subs[player->actSub](a);
    // Runs after the handler and so sees the sub-state and motion it has just chosen.
    phsFoulMateMotionFlag(player);
    mtPlayerMoveStep(player);
}
