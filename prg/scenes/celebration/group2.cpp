// The large group pose of celebration kind 2: the queued team-mates gather
// round the scorer's pose 1434.  The first decides when the pose may start,
// the second joins with a random flourish, every later one slips in with its
// own motion while the scorer's motion is held in a loop.
#include "prg/scenes/celebration/perform.h"

#include <cmath>

#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// The trigger is the shared stage counter of the pose: mate1 raises it to 1, scorerRun to 2, and
// each member who joins moves it on from there. 255 lies outside that count but also passes tests
// such as trigger > 4, so mate3 has to exclude it by name before joining.
enum : uint8_t { TRIG_CLOSE = 255 };

static CelebPath &path() { return phsRecords.celebPath; }
static MotionInstance *mot(SceneActor *a) { return a->player->motion.get(); }
static float frameOf(SceneActor *a) { return mot(a)->time; }

// Moves time and prevTime together, so a jump leaves no stretch between them that could be taken
// for a played step. A null actor is ignored, which lets callers pass the result of member()
// straight in.
static void frameSet(SceneActor *a, float f)
{
    if (!a)
        return;
    mot(a)->time = f;
    mot(a)->prevTime = f;
}

// Places count from 1 while the queue array counts from 0. The result is null for a place outside
// 1-8, for an empty entry (0) and for an id at or beyond MOT_ACTOR_COUNT, so callers must test it
// or hand it to something that accepts null.
static SceneActor *member(int32_t k)
{
    uint8_t id = k >= 1 && k <= 8 ? path().queue[k - 1] : 0;
    return id != 0 && id < MOT_ACTOR_COUNT ? phsActorGet(id) : nullptr;
}

static bool hasLeft(SceneActor *m) { return !m || m->work->queueSlot == 255 || m->player->actSub == 143; }

// Frames at running speed from the actor to its target.
static int32_t runFrames(SceneActor *a)
{
    const PlayerObject *p = a->player;
    float d = std::sqrt(mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ));
    // Uses the fixed running speed 4352, not the actor's present speed, and drops fractions twice.
    // With a speedDivisor of 16, a distance of 6528 gives 6528 * 16 / 4352 = 24 frames.
    return int32_t(float(uint32_t(d)) * gameSettings.speedDivisor / 4352.0f);
}

// Gives up the place without touching the queue array or queueCount, so the members behind keep
// their numbers. phsCelebQueueLeave in home.cpp, by contrast, moves everyone up. hasLeft() accepts
// either of the two marks set here.
static void leave(SceneActor *a)
{
    a->work->queueSlot = 255;
    a->player->actSub = 143;
}

// The first team-mate may start the pose when the second is 48 to 96 frames away, the scorer is in
// phase 2, no opponent is close to him and the asking actor's own place is marked as fitting. Any
// failed condition gives 0, and mate1 asks again on a later call.
int32_t phsCelebKind2CanJoin(SceneActor *actor)
{
    const CelebPath &pa = path();
    SceneActor *sa = phsCelebScorer();
    SceneActor *m2 = member(2);
    if (pa.queueCount < 2 || !m2)
        return 0;
    int32_t eta = m2->work->etaFrames;
    if (eta < 48 || eta > 96 || phsCelebPhaseGet(sa) != 2)
        return 0;
    const PlayerObject *s = sa->player;
    // side ^ 1 selects the opposing side's list, whose first entry may be MT_NO_ACTOR and must be
    // tested before it serves as an index. Distances are kept squared, so an opponent at 2000
    // blocks the pose and one at exactly 2048 does not.
    uint8_t opp = s->nearList[s->side ^ 1][0];
    if (opp != MT_NO_ACTOR && s->playerDistSq[opp] < 2048u * 2048u)
        return 0;
    uint8_t slot = actor->work->queueSlot;
    // The range test comes first because the slot is used as an index; a member who has left
    // carries 255 and is turned down here.
    return slot >= 1 && slot <= 8 && (actor->work->slotFit[slot - 1] & 0x40) ? 1 : 0;
}

// Stores the motion for the current queuePos in the actor's work and returns the position itself,
// unclamped. With queuePos 3 the actor gets motion 1438. mate3 relies on the stored value, so this
// has to run before it starts the clip.
int32_t phsCelebKind2MateMotion(SceneActor *actor)
{
    // The two leading zeros let queuePos index the table directly; the range test below keeps them
    // from being used.
    static const uint16_t motions[8] = {0, 0, 1437, 1438, 1439, 1440, 1441, 1442};
    int32_t d = path().queuePos;
    // A place outside 2-7 has no motion of its own: it takes the last one.
    actor->work->celebMotion = d >= 2 && d <= 7 ? motions[d] : 1442;
    return d;
}

// Sends each participant to its own running handler by role: the scorer to sub 67, place 1 to 70,
// place 2 to 73 and later places to 76.
static void start(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    SceneActorWork *w = actor->work;
    if (phsCelebIsScorer(actor)) {
        phsCelebCamHintSet(0);
        phsCelebBehaviourSet(actor, 4, 0, 0, 0, 1);
        p->actSub = 67;
        const CelebState &st = phsRecords.celebState;
        // The pose is mirrored when spotX and spotZ have opposite signs: 3000 and -2000 give 1,
        // while a zero in either gives 0. The value waits in the path until scorerRun puts it on
        // the scorer's motion, from which the joining members copy it.
        uint8_t m = st.spotX * st.spotZ < 0.0f ? 1 : 0;
        path().mirror = m;
        phsCelebMirrorStore(actor, m);
        // Makes scorerRun spend one further pass after its start condition first holds before it
        // locks the scene.
        p->keeper.pauseFrames = 1;
        return;
    }
    uint8_t kind;
    switch (w->queueSlot) {
    case 1:
        kind = 4;
        p->actSub = 70;
        break;
    case 2: {
        float d = float(w->distToScorer);
        // Compares the estimated running time to the scorer with 128 frames, the limit itself
        // still giving kind 4. With a speedDivisor of 16 that limit is a distance of 34816.
        kind = d * gameSettings.speedDivisor / 4352.0f <= 128.0f ? 4 : 6;
        p->actSub = 73;
        break;
    }
    // Without a place in the queue there is nothing to join, so the actor heads for the way home
    // and skips the shared behaviour setup below.
    case 0:
    case 255:
        p->actSub = 145;
        return;
    default:
        kind = 2;
        p->actSub = 76;
        break;
    }
    phsCelebBehaviourSet(actor, kind, 0, 0, 0, 0);
}

static void scorerRun(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    CelebState &st = phsRecords.celebState;
    uint8_t c = phsCelebZoneClass(actor);
    phsCelebGoTo(actor, p->targetX, p->targetZ);
    // The anchor follows the scorer on each pass until phsCelebSceneLockOn freezes it at the spot
    // where the pose begins.
    st.anchorX = p->posX;
    st.anchorZ = p->posZ;
    st.anchorHeading = p->facing;
    float d = std::sqrt(mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ));
    float speed = float(phsCelebMoveSpeedOf(actor));
    // Unlike runFrames this uses his own current move speed, so a speed of zero has to be caught
    // before the division.
    st.scorerEta = speed > 0.0f ? int32_t(d * gameSettings.speedDivisor / speed) : 0;
    // The slow-down near the line follows in the same frame whichever way
    // the pose start went.
    if (path().trigger == 1 || c == 1) {
        // Zone class 1 leads here even if the first team-mate never raised the trigger, so the
        // pose can begin without him being ready.
        if (!phsCelebStyleReady()) {
            phsCelebSkipPerformance(actor);
        } else if (p->keeper.pauseFrames != 0) {
            p->keeper.pauseFrames -= 1;
        } else {
            MotionInstance *mi = mot(actor);
            phsCelebSceneLockOn(actor);
            // Stage 2 together with camera hint 2 tells mate1 that the scorer's clip is running
            // and that he may wait for his cue.
            path().trigger = 2;
            phsCelebCamHintSet(2);
            motStart(mi, 1434, 0.0f);
            p->heading = p->facing;
            mi->mirror = path().mirror;
            phsCelebPathBuild(actor);
            p->actSub = 68;
        }
    }
    if (c == 4 && phsCelebMoveKindGet(actor) == 4)
        phsCelebMoveKindSet(actor, 3);
}

// Works in two parts divided by the camera hint. At 0 he adjusts his approach and may raise the
// trigger to 1; at 2 the scorer is already posing and he waits for the cue frame to join.
static void mate1(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    CelebPath &pa = path();
    SceneActor *sa = phsCelebScorer();
    phsCelebGoTo(actor, p->targetX, p->targetZ);
    int32_t f = runFrames(actor);
    uint8_t hint = phsCelebCamHintGet();
    uint8_t k = phsCelebMoveKindGet(actor);
    if (hint == 2 && f < 24 && k != 3)
        phsCelebMoveKindSet(actor, 3);
    if (hint == 0 && phsCelebStyleReady()) {
        // Arriving this early, before the pose could start, calls it off for the group: the closed
        // trigger makes mate2 and mate3 leave as well.
        if (f < 8 && phsCelebPhaseGet(sa) == 2) {
            leave(actor);
            pa.trigger = TRIG_CLOSE;
            return;
        }
        if (f < 24) {
            // k was read before this change, so the tests below fetch the move kind again instead
            // of using it.
            if (k == 6)
                phsCelebMoveKindSet(actor, 4);
            if (phsCelebKind2CanJoin(actor)) {
                phsCelebMoveKindSet(actor, 2);
                pa.trigger = 1;
            } else if (phsCelebMoveKindGet(actor) != 3) {
                phsCelebMoveKindSet(actor, 3);
            } else if (phsCelebMoveKindGet(sa) != 3) {
                phsCelebMoveKindSet(sa, 4);
            }
        } else if (f > 32) {
            // The gap between 24 and 32 frames stops the kind from flickering. Kind 3 taken at 23
            // is not turned back to 4 at 28, but is at 33; in between, only the speed comparison
            // with the scorer can change it.
            if (k == 3)
                phsCelebMoveKindSet(actor, 4);
        } else if (k != 6 && phsCelebPhaseGet(sa) == 2 && p->speed < sa->player->speed) {
            phsCelebMoveKindSet(actor, 6);
        }
    }
    // Joining at scorer frame 36 fixes the offset between the two clips. The later jumps in
    // poseStep keep it: 134 and 98, 160 and 124, 184 and 148 all differ by 36.
    if (hint == 2 && pa.trigger == 2 && motIsAtFrame(mot(sa), 36.0f)) {
        const PlayerObject *s = sa->player;
        pa.trigger = 3;
        sa->player->keeper.sceneLoopCount = 0;
        phsCelebPoseLock(actor);
        p->heading = p->facing;
        uint8_t mir = mot(sa)->mirror;
        mot(actor)->mirror = mir;
        // A mirrored pose turns the place angle the other way. The cast wraps the result into the
        // 16-bit circle: facing 1000 less an angle of 3000 gives 63536.
        p->facing = uint16_t(mir ? s->facing - pa.slotAngle[0] : s->facing + pa.slotAngle[0]);
        motStart(mot(actor), 1435, 0.0f);
        motBlendSelf(mot(actor), 8);
        phsCelebPlaceForMotion(sa, 0, int32_t(frameOf(sa)), 100);
        phsCelebPathFollow(actor, p->facing, 0.0f, float(int32_t(pa.slotLeadFrames[0])), 0);
        p->actSub = 71;
        return;
    }
    // Gives up waiting once the celebration clock reaches 1025 and closes the pose for those still
    // on their way.
    if (phsRecords.celebClock.frame >= 1025) {
        leave(actor);
        pa.trigger = TRIG_CLOSE;
    }
}

// Joins without a cross-fade of the move: contact off, action cleared.
static void joinLock(SceneActor *actor)
{
    // Leaves the actor in the same state as phsCelebPoseLock in home.cpp, so a change to one of
    // them most likely concerns the other too.
    PlayerObject *p = actor->player;
    p->bumped = 255;
    actor->work->inScene = 1;
    mtPlayerMotionFlagSet(p->id, 0);
    actor->work->goActionMotion = 0;
    actor->work->goRepeat = 0;
}

static void mate2(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    CelebPath &pa = path();
    SceneActor *sa = phsCelebScorer();
    phsCelebGoTo(actor, p->targetX, p->targetZ);
    int32_t f = runFrames(actor);
    uint8_t k = phsCelebMoveKindGet(actor);
    if (phsCelebCamHintGet() == 2) {
        // Distances of 69 to 80 frames match neither test, so the move kind stays as it is there
        // and does not swing between 3 and 6.
        if (f >= 24 && f <= 68)
            phsCelebMoveKindSet(actor, 3);
        else if (f > 80)
            phsCelebMoveKindSet(actor, 6);
        if (f <= 23 && frameOf(sa) > 88.0f) {
            if (k == 2)
                phsCelebMoveKindSet(actor, 3);
            // Stage 3 means the first team-mate has joined, so the second cannot overtake him. The
            // test further down sees stage 4 in this same call and starts the join at once.
            if (pa.trigger == 3)
                pa.trigger = 4;
        }
    } else if (f <= 55) {
        phsCelebMoveKindSet(actor, 2);
    } else if (k == 2) {
        // Kind 2 is taken at 55 frames or less but given up only beyond 90, so small changes of
        // distance do not switch it back and forth.
        if (f > 90)
            phsCelebMoveKindSet(actor, 3);
    } else if (f < 110) {
        phsCelebMoveKindSet(actor, 3);
    } else if (f <= 119) {
        phsCelebMoveKindSet(actor, 4);
    } else if (f > 120 && k == 3) {
        phsCelebMoveKindSet(actor, 4);
    }
    if (phsCelebCamHintGet() == 2 && pa.trigger == 4) {
        static const uint8_t flourish[6] = {56, 84, 140, 168, 112, 196};
        const PlayerObject *s = sa->player;
        pa.trigger = 5;
        phsRecords.celebClock.arcMask = 255;
        int32_t r = mtRandom(255) % 6;
        // The mask starts with all bits set and the exclusive or clears those of the drawn entry:
        // entry 56 leaves 199.
        phsRecords.celebClock.arcMask ^= flourish[r];
        p->keeper.sceneLoopCount = 0;
        joinLock(actor);
        p->facing = s->facing;
        p->heading = s->heading;
        mot(actor)->mirror = mot(sa)->mirror;
        motStart(mot(actor), 1436, 0.0f);
        motBlendSelf(mot(actor), 8);
        phsCelebPlaceForMotion(sa, 1, int32_t(frameOf(sa)), 160);
        phsCelebPathFollow(actor, p->facing, 0.0f, float(int32_t(pa.slotLeadFrames[1])), 1);
        p->actSub = 75;
        return;
    }
    if (pa.trigger == TRIG_CLOSE)
        leave(actor);
}

static void mate3(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    CelebPath &pa = path();
    SceneActor *sa = phsCelebScorer();
    phsCelebGoTo(actor, p->targetX, p->targetZ);
    // Stage 5 is reached when the second team-mate joins. Each later join adds one, so three of
    // them bring the trigger to 8, the stage poseStep treats separately.
    if (pa.trigger > 4 && pa.trigger != TRIG_CLOSE && phsCelebJoinSlotLate(actor)) {
        const PlayerObject *s = sa->player;
        pa.trigger += 1;
        joinLock(actor);
        p->heading = p->facing;
        uint8_t mir = mot(sa)->mirror;
        mot(actor)->mirror = mir;
        int32_t d = phsCelebKind2MateMotion(actor);
        // Masking keeps the index within 0-7 for the slot arrays, as the returned position has not
        // been range-checked.
        int32_t slot = d & 7;
        p->facing = uint16_t(mir ? s->facing - pa.slotAngle[slot] : s->facing + pa.slotAngle[slot]);
        motStart(mot(actor), actor->work->celebMotion, 0.0f);
        phsCelebPlaceForMotion(sa, slot, int32_t(frameOf(sa)), int32_t(frameOf(sa)));
        phsCelebPathFollow(actor, p->facing, 0.0f, float(int32_t(pa.slotLeadFrames[slot])), slot);
        p->actSub = 77;
        return;
    }
    // Reached when he did not join in this call: a closed pose, or one that already has its three
    // later members, sends him away.
    if (pa.trigger == TRIG_CLOSE || pa.trigger > 7)
        leave(actor);
}

// A later member posing beyond its sync start goes back there: 1 when it
// did, 0 when it is not posing there yet.
static int32_t laterMemberLoop(SceneActor *m)
{
    if (!m->work->inScene)
        return 0;
    // With a syncStart of 30 the return point is frame 60: a member at 75 goes back to 60 and
    // reports 1, while one at 50, or exactly at 60, is left to play on and reports 0.
    float back = 2.0f * float(mot(m)->record.syncStart);
    if (frameOf(m) <= back)
        return 0;
    frameSet(m, back);
    return 1;
}

// Winds the three clips back together. The distances of 36 and 108 frames between them must stay
// fixed or the figures would drift apart, and the scorer repeats the stretch from 184 to 221 while
// the group is held.
static void holdGroup(SceneActor *sa)
{
    frameSet(sa, 184);
    frameSet(member(1), 148);
    frameSet(member(2), 76);
}

static void poseStep(SceneActor *sa)
{
    CelebPath &pa = path();
    // A reference into the scorer's record: the count has to survive from one frame to the next,
    // and it decides whether the group is held once more.
    uint8_t &h = sa->player->keeper.sceneLoopCount;
    SceneActor *m1 = member(1), *m2 = member(2);
    uint8_t t = pa.trigger;
    if (t == 2 || t == 3) {
        // Until the second team-mate joins, scorer and first mate repeat a stretch of 19 frames,
        // 153 back to 134.
        if (motIsAtFrame(mot(sa), 153.0f)) {
            frameSet(sa, 134);
            frameSet(m1, 98);
            h = 1;
            if (m1)
                m1->player->keeper.sceneLoopCount = 1;
        }
    } else if (t == 4 || t == 5) {
        float L1 = pa.slotLeadFrames[1];
        if (m2 && frameOf(m2) < L1 && motIsAtFrame(mot(sa), 153.0f)) {
            frameSet(sa, 134);
            frameSet(m1, 98);
            h = 1;
        } else if (m2 && motIsAtFrame(mot(m2), L1)) {
            frameSet(sa, 160);
            frameSet(m1, 124);
            h = 0;
            if (m1)
                m1->player->keeper.sceneLoopCount = 0;
        } else if (motIsAtFrame(mot(sa), 183.0f)) {
            // The jump to 160 cleared the count, and passing 183 sets it to 1, which guarantees
            // one hold at 221. Holding returns to 184, already beyond 183, so a further round
            // needs a later member less than 64 frames away.
            h = 1;
        }
        if (h != 0 && motIsAtFrame(mot(sa), 221.0f)) {
            holdGroup(sa);
            h -= 1;
            for (int32_t k = 3; k <= 8; k++) {
                SceneActor *m = member(k);
                if (m && !hasLeft(m) && m->work->etaFrames < 64) {
                    h += 1;
                    break;
                }
            }
        }
        if (h == 0 && motIsAtFrame(mot(sa), 222.0f))
            pa.trigger = TRIG_CLOSE;
    } else if ((t == 6 || t == 7) && h != 0 && motIsAtFrame(mot(sa), 221.0f)) {
        h -= 1;
        if (pa.queueCount >= 3) {
            for (int32_t k = 3; k <= 8; k++) {
                SceneActor *m = member(k);
                if (!m || hasLeft(m))
                    continue;
                // laterMemberLoop must stand first in this condition: it winds the member back as
                // a side effect, which has to happen even when h is already 1.
                if (!laterMemberLoop(m) && h == 0 && m->work->etaFrames < 64)
                    h = 1;
            }
        }
        if (h != 0)
            holdGroup(sa);
    } else if (t == 8 && motIsAtFrame(mot(sa), 221.0f)) {
        // With all three later members in, the group is held once here in any case, and again
        // while one of them has not passed his sync start. When all have, the closed trigger lets
        // the clips run to their end.
        h = 0;
        holdGroup(sa);
        for (int32_t k = 3; k <= 5; k++) {
            SceneActor *m = member(k);
            if (m && !hasLeft(m) && !laterMemberLoop(m))
                h = 1;
        }
        if (h == 0)
            pa.trigger = TRIG_CLOSE;
    }
    if ((t == 6 || t == 7) && h == 0 && motIsAtFrame(mot(sa), 222.0f))
        pa.trigger = TRIG_CLOSE;
}

static void scorerEnd(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    MotionInstance *mi = mot(actor);
    // Steered like every scene motion: the speed follows the clip, not
    // the running speed he took the scene with.
    phsMotionSteer(actor);
    motStepForward(mi);
    if (!motIsFinished(mi))
        return;
    phsCelebCamHintSet(4);
    // Order matters: the lock release reads the follow-up id from the finished motion's record, so
    // it has to precede motChainNext, whereas the move kind below is taken from the motion that
    // has just been chained in.
    phsCelebSceneLockOff(actor);
    motChainNext(mi);
    uint8_t k = phsCelebMoveKindOf(mi->motionId);
    p->moveStep = k == 1 ? 128 : 135;
    p->actSub = 208;
    phsCelebBehaviourSet(actor, k, 0, 0, 0, 0);
}

// The jumps are made before the clip is advanced, so the step in scorerEnd already continues from
// the new frame.
static void scorerPose(SceneActor *actor)
{
    poseStep(actor);
    scorerEnd(actor);
}

// Other subs give null, including 71, 75 and 77, which the team-mates take on joining, so the
// result has to be tested before it is called.
PhsCelebHandler phsCelebGroupHandler(int32_t sub)
{
    switch (sub) {
    case 66: return start;
    case 67: return scorerRun;
    case 68: return scorerPose;
    case 69: return scorerEnd;
    case 70: return mate1;
    case 73: return mate2;
    case 76: return mate3;
    default: return nullptr;
    }
}
