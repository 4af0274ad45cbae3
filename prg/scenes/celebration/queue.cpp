// The queue celebrations of kinds 10-13: the scorer runs to the spot and
// plays the long pose 1434; queued team-mates join it one after another with
// their own partner motions while the scorer's motion is held in loops, and
// the whole group is sent to its closing frames together.
#include "prg/scenes/celebration/perform.h"

#include <cmath>
#include <cstdlib>

#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

enum : uint8_t { TRIG_CLOSE = 255 };

static CelebPath &path() { return phsRecords.celebPath; }
static CelebState &state() { return phsRecords.celebState; }
static MotionInstance *mot(SceneActor *a) { return a->player->motion.get(); }
static float frameOf(SceneActor *a) { return mot(a)->time; }
static uint8_t &hold() { return phsCelebScorer()->player->keeper.sceneLoopCount; }

// Puts the actor's motion at a frame (a jump, not a step).
static void frameSet(SceneActor *a, float f, int32_t blend)
{
    MotionInstance *mi = mot(a);
    if (blend)
        motBlendSelf(mi, blend);
    mi->time = f;
    mi->prevTime = f;
}

static int32_t at(SceneActor *a, float f) { return a && motIsAtFrame(mot(a), f); }

// The scorer at his second check frame: passed by the step, or put there by
// the group's jump. A jump leaves the time on the frame and the same frame's
// step then starts from it, so the span test alone never sees the frame the
// jump put him at; it is met on the next test instead, when the step began
// there.
static int32_t atCheck(SceneActor *a, float f) { return at(a, f) || (a && mot(a)->prevTime == f); }

// The actor in queue place k (1-8), null for an empty place.
static SceneActor *member(int32_t k)
{
    uint8_t id = k >= 1 && k <= 8 ? path().queue[k - 1] : 0;
    return id != 0 && id < MOT_ACTOR_COUNT ? phsActorGet(id) : nullptr;
}

static int32_t memberNear(int32_t k) { return member(k) && member(k)->work->etaFrames < 64; }

// The frames of one queue kind's pose (1434 and its partner motions).
struct QueueKind {
    uint8_t  kind, start, run, pose, queueSub;
    uint8_t  mate[3];         // place 1-3 sub-states (pose = mate + 1)
    uint8_t  places;
    uint16_t mateMotion;      // place n joins with mateMotion + n - 1
    uint16_t giveUpMotion;    // 0: the give-up jumps to giveUpFrame instead
    float    windowOpen, soloCheck, soloBack, soloGiveUp, giveUpFrame;
    float    scorerAtM1;      // < 0: 248 - L0 + 2
    float    groupCheck, groupBack, groupCheck2;
    float    m1Hold, m1Release, m1Close, m2Hold, m2Back, m2Release, m2Close;
    float    scorerClose, m1CloseCheck;
    int32_t  closeBlend3;     // blend of the close with three members in the queue
};

static const QueueKind kQueueKinds[] = {
    {12, 46, 47, 48, 55, {49, 51, 53}, 3, 1435, 1438, 122, 181, 122, 182, 0, 184, 355, 296, 356, 156, 216, 370, 116,
     116, 176, 330, 510, 215, 10},
    {11, 85, 86, 87, 94, {88, 90, 92}, 3, 1435, 1438, 104, 141, 104, 142, 0, 144, 339, 280, 340, 136, 196, 260, 60, 60,
     120, 184, 404, 195, 10},
    {13, 56, 57, 58, 65, {59, 61, 63}, 3, 1436, 1435, 132, 191, 132, 192, 0, -1, 407, 348, 408, 140, 200, 388, 68, 67,
     128, 316, 596, 199, 12},
    {10, 38, 39, 40, 45, {41, 43, 0}, 2, 1435, 0, 81, 121, 82, 122, 520, 122, 211, 182, 212, 60, 90, 306, 0, 0, 0, 0,
     520, 89, 10},
};

static const QueueKind *queueKindOf(uint8_t kind)
{
    for (const QueueKind &q : kQueueKinds)
        if (q.kind == kind)
            return &q;
    return nullptr;
}

static const QueueKind &running()
{
    const QueueKind *q = queueKindOf(state().kind);
    return q ? *q : kQueueKinds[0];
}

int32_t phsCelebQueueReach()
{
    uint8_t k = state().kind;
    return k == 11 || k == 12 ? 2560 : 3072;
}

void phsCelebQueueRecall(SceneActor *actor, int32_t reach)
{
    CelebPath &pa = path();
    phsCelebQueueLeave(actor);
    pa.queuePos = 0;
    uint32_t n = pa.count < 8 ? pa.count : 8;
    for (uint32_t i = 0; i < n; i++) {
        SceneActor *m = member(int32_t(i + 1));
        if (!m)
            break;
        if (m->work->distToScorer < uint32_t(reach))
            pa.queuePos += 1;
        else
            m->player->actSub = running().queueSub;
    }
}

void phsCelebQueueStepAside(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    actor->work->inScene = 1;
    p->bumped = 0;
    const PlayerObject *s = phsCelebScorer()->player;
    int32_t b = mtAngleTo(p->posX, p->posZ, s->posX, s->posZ);
    int32_t sgn = uint16_t(b - p->facing) > 0x8000 ? 1 : 0;
    p->facing = uint16_t(mtAngleTurnToward(p->facing + 1024 - 2048 * (1 - sgn), p->facing, 8192));
    p->heading = p->facing;
    MotionInstance *mi = mot(actor);
    mi->mirror = uint8_t(1 - sgn);
    motStart(mi, MOT_ID_IDLE_GESTURE, 0.0f);
    motBlendSelf(mi, 10);
    p->actSub = 144;
}

// Saves what a placement moves and puts it back.
struct PlaceKeep {
    float    x, z, time, prev;
    uint16_t facing;
};

static PlaceKeep keep(SceneActor *a)
{
    const PlayerObject *p = a->player;
    return {p->posX, p->posZ, mot(a)->time, mot(a)->prevTime, p->facing};
}

static void restore(SceneActor *a, const PlaceKeep &k)
{
    PlayerObject *p = a->player;
    p->posX = k.x;
    p->posZ = k.z;
    p->facing = k.facing;
    mot(a)->time = k.time;
    mot(a)->prevTime = k.prev;
}

static void rootToPath(SceneActor *a, int32_t n)
{
    if (n < 0 || n >= PHS_PATH_POINTS)
        return;
    const MotionInstance *mi = mot(a);
    phsCelebRootAt(a, mi->motionId, float(2 * n), a->player->facing, mi->mirror, 0);
    path().pathX[n] = matchState.contactPointX;
    path().pathY[n] = matchState.contactPointY;
    path().pathZ[n] = matchState.contactPointZ;
}

void phsCelebPlaceForMotion(SceneActor *actor, int32_t n, int32_t fromFrame, int32_t toFrame)
{
    PlaceKeep k = keep(actor);
    PlayerObject *p = actor->player;
    float pos[2];
    uint16_t h = p->facing;
    phsMotionGhostRunFrom(actor, pos, &h, fromFrame, toFrame);
    p->posX = pos[0];
    p->posZ = pos[1];
    p->facing = h;
    mtPlayerMoveStep(p);
    rootToPath(actor, n);
    // Position and facing go back; the motion keeps the whole frame the
    // off-screen run set it back to.
    p->posX = k.x;
    p->posZ = k.z;
    p->facing = k.facing;
}

void phsCelebPlaceForMotionAt(float frame, float startFrame, SceneActor *actor, int32_t n, int32_t mode)
{
    PlaceKeep k = keep(actor);
    PlayerObject *p = actor->player;
    if (mode != 0) {
        float pos[2];
        uint16_t h = p->facing;
        phsMotionGhostRunFrom(actor, pos, &h, int32_t(startFrame), int32_t(frame));
        p->posX = pos[0];
        p->posZ = pos[1];
        p->facing = h;
    }
    mot(actor)->time = frame;
    rootToPath(actor, n);
    restore(actor, k);
}

// ---------------------------------------------------------------------------
// Start.

static void queueStart(SceneActor *actor)
{
    const QueueKind &q = running();
    PlayerObject *p = actor->player;
    SceneActorWork *w = actor->work;
    CelebState &st = state();
    if (phsCelebIsScorer(actor)) {
        phsCelebCamHintSet(0);
        bool k10 = q.kind == 10;
        phsCelebBehaviourSet(actor, k10 ? 3 : 5, 0, 0, 0, 1);
        uint8_t m = st.spotX * st.spotZ >= 0.0f ? 1 : 0;
        path().mirror = m;
        phsCelebMirrorStore(actor, m);
        p->keeper.pauseFrames = k10 ? 0 : 1;
        p->actSub = q.run;
        return;
    }
    if (w->queueSlot == 0) {
        p->actSub = 145;
        return;
    }
    if (phsCelebPhaseGet(actor) == 3) {
        phsCelebGoTo(actor, p->targetX, p->targetZ);
        return;
    }
    uint8_t kind;
    if (q.kind == 13)
        kind = float(w->etaFrames) > path().slotJoinFrame[0] / 3.0f ? 4 : 3;
    else
        kind = w->etaFrames <= 64 ? 3 : 4;
    phsCelebBehaviourSet(actor, kind, 0, 0, 0, 0);
    p->actSub = q.queueSub;
}

// ---------------------------------------------------------------------------
// The scorer's run.

static void takeScene(SceneActor *actor, const QueueKind &q)
{
    PlayerObject *p = actor->player;
    MotionInstance *mi = mot(actor);
    phsCelebSceneLockOn(actor);
    path().trigger = 1;
    phsCelebCamHintSet(2);
    // A kind-13 scorer already in the long pose as he takes the scene (he
    // came back into his run from it) picks the pose up at frame 14 over a
    // longer fade instead of starting it afresh.
    bool again = q.kind == 13 && mi->motionId == 1434;
    motStart(mi, 1434, again ? 14.0f : 0.0f);
    if (q.kind != 11)
        motBlendSelf(mi, again ? 16 : 8);
    if (q.kind == 11)
        p->heading = p->facing;
    else
        p->facing = p->heading;
    p->keeper.sceneLoopCount = 0;
    uint8_t m = p->posZ * p->posX >= 0.0f ? 1 : 0;
    mi->mirror = m;
    path().mirror = m;
    phsCelebPathBuild(actor);
    p->actSub = q.pose;
}

static void anchorFollows(SceneActor *actor)
{
    const PlayerObject *p = actor->player;
    CelebState &st = state();
    st.anchorX = p->posX;
    st.anchorZ = p->posZ;
    st.anchorHeading = p->facing;
}

static void scorerRun(SceneActor *actor)
{
    const QueueKind &q = running();
    PlayerObject *p = actor->player;
    uint8_t c = phsCelebZoneClass(actor);
    phsCelebGoTo(actor, p->targetX, p->targetZ);
    anchorFollows(actor);
    float d = std::sqrt(mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ));
    float speed = q.kind == 11 ? 6400.0f : float(phsCelebMoveSpeedOf(actor));
    state().scorerEta = speed > 0.0f ? int32_t(d * gameSettings.speedDivisor / speed) : 0;
    if ((c != 1 && c != 2) || !motIsAtPhase(mot(actor), path().slotPhase[0]))
        return;
    bool blocked = !phsCelebStyleReady() || (q.kind != 11 && phsCelebLaneBlocked(actor));
    if (blocked) {
        // The skip may switch the kind (clearing the path); the closed
        // trigger is set after it, so no team-mate joins the scorer at once.
        phsCelebSkipPerformance(actor);
        path().trigger = TRIG_CLOSE;
    } else if (p->keeper.pauseFrames != 0) {
        p->keeper.pauseFrames -= 1;
    } else {
        takeScene(actor, q);
    }
}

// Kind 10: the scorer runs on until the first team-mate raises the trigger
// or he reaches the line zone, then poses at his running phase.
static void kind10ScorerRun(SceneActor *actor)
{
    const QueueKind &q = running();
    PlayerObject *p = actor->player;
    SceneActorWork *w = actor->work;
    CelebPath &pa = path();
    uint8_t c = phsCelebZoneClass(actor);
    phsCelebGoTo(actor, p->targetX, p->targetZ);
    anchorFollows(actor);
    SceneActor *m1 = member(1);
    if ((c == 0 || c == 4) && pa.queueCount != 0 && m1) {
        if (m1->work->etaFrames >= 97)
            w->goFlags |= 0x02;
        else if (m1->work->etaFrames < 48)
            w->goFlags &= ~0x02u;
    } else {
        w->goFlags &= ~0x02u;
    }
    bool zOk = std::fabs(p->posZ) <= 7705.0f;
    if (pa.trigger != 1 && c != 1) {
        if (pa.trigger == TRIG_CLOSE || !zOk)
            phsCelebSkipPerformance(actor);
        return;
    }
    if (!phsCelebStyleReady() || !zOk) {
        phsCelebSkipPerformance(actor);
        return;
    }
    if (pa.queueCount != 0 && m1) {
        uint8_t opp = p->nearList[p->side ^ 1][0];
        if (opp != MT_NO_ACTOR && phsActorGet(opp)->work->distToScorer < 1024)
            return;
        if (!(phsCelebZoneClassDepth(actor) & 0x08) && mtAngleDiff(p->facing, m1->player->facing) > 3640.89f)
            p->facing = uint16_t(mtAngleTurnToward(m1->player->facing, p->facing, 512));
    }
    if (!motIsAtPhase(mot(actor), pa.slotPhase[0]))
        return;
    MotionInstance *mi = mot(actor);
    phsCelebSceneLockOn(actor);
    pa.trigger = 1;
    phsCelebCamHintSet(2);
    motStart(mi, 1434, 0.0f);
    motBlendSelf(mi, 8);
    float hx, hz;
    phsCelebHomeSpot(actor, &hx, &hz);
    uint8_t m = uint16_t(mtAngleTo(p->posX, p->posZ, hx, hz) - p->facing) > 0x8000 ? 1 : 0;
    mi->mirror = m;
    pa.mirror = m;
    p->heading = p->facing;
    p->keeper.sceneLoopCount = 0;
    phsCelebPathBuild(actor);
    p->actSub = q.pose;
}

// ---------------------------------------------------------------------------
// Queued team-mates.

static void queueWait(SceneActor *actor)
{
    const QueueKind &q = running();
    PlayerObject *p = actor->player;
    SceneActorWork *w = actor->work;
    CelebPath &pa = path();
    phsCelebGoTo(actor, p->targetX, p->targetZ);
    uint32_t d = w->distToScorer;
    uint32_t reach = uint32_t(phsCelebQueueReach());
    if (q.kind == 10) {
        if (d <= 2048) {
            phsCelebQueueLeave(actor);
            return;
        }
        if (d >= 3072) {
            if (pa.trigger == TRIG_CLOSE)
                phsCelebQueueLeave(actor);
            return;
        }
    } else if (phsCelebCamHintGet() == 2) {
        if (d < 1536) {
            phsCelebQueueLeave(actor);
            return;
        }
        if (d >= reach)
            return;
    } else {
        if (pa.trigger == TRIG_CLOSE)
            phsCelebQueueLeave(actor);
        return;
    }
    if (pa.queuePos >= q.places || w->queueSlot < 1 || w->queueSlot > 8)
        return;
    // This team-mate takes the next place: it changes places with the member
    // there.
    uint8_t p0 = pa.queuePos;
    uint8_t mine = uint8_t(w->queueSlot - 1);
    uint8_t other = pa.queue[p0];
    pa.queue[mine] = other;
    pa.queue[p0] = p->id;
    if (other != 0 && other < MOT_ACTOR_COUNT)
        phsActorGet(other)->work->queueSlot = uint8_t(mine + 1);
    pa.queuePos += 1;
    w->queueSlot = pa.queuePos;
    p->actSub = q.mate[pa.queuePos - 1];
}

// A team-mate of place n joins the pose.
static void mateJoin(SceneActor *actor, const QueueKind &q, int32_t n)
{
    PlayerObject *p = actor->player;
    CelebPath &pa = path();
    SceneActor *sa = phsCelebScorer();
    const PlayerObject *s = sa->player;
    pa.trigger = uint8_t(n + 1);
    // The joiner clears his own loop byte; the scorer's hold is left to his
    // pose, which keeps looping until the joiner reaches his lead frame.
    p->keeper.sceneLoopCount = 0;
    if (q.kind == 10)
        phsCelebMateLock(actor);
    else
        phsCelebPoseLock(actor);
    p->facing = s->facing;
    p->heading = s->facing;
    MotionInstance *mi = mot(actor);
    mi->mirror = mot(sa)->mirror;
    if (q.kind == 13 && n != 2)
        phsCelebPlaceForMotionAt(frameOf(sa) + pa.slotLeadFrames[n - 1], frameOf(sa), sa, n - 1, 0);
    motStart(mi, uint16_t(q.mateMotion + n - 1), 0.0f);
    motBlendSelf(mi, q.kind == 10 ? 10 : 8);
    phsCelebPathFollow(actor, p->facing, 0.0f, float(int32_t(pa.slotLeadFrames[n - 1])), n - 1);
    p->actSub = uint8_t(q.mate[n - 1] + 1);
}

static void mateGiveUp(SceneActor *actor, const QueueKind &q, int32_t n)
{
    CelebPath &pa = path();
    SceneActorWork *w = actor->work;
    if (q.kind == 10) {
        if (n == 1) {
            pa.trigger = TRIG_CLOSE;
            phsCelebQueueLeave(actor);
        } else {
            phsCelebQueueRecall(actor, phsCelebQueueReach());
        }
        phsCelebQueueStepAside(actor);
        return;
    }
    if (w->slotFit[n - 1] & 0x80)
        phsCelebQueueRecall(actor, phsCelebQueueReach());
    else if (pa.trigger == TRIG_CLOSE)
        phsCelebQueueLeave(actor);
}

// Kind 10's first team-mate raises the trigger once it is near its place.
static void kind10Raise(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    CelebPath &pa = path();
    if (pa.trigger != 0)
        return;
    if (!phsCelebStyleReady()) {
        if (phsRecords.celebClock.frame > 1024) {
            phsCelebQueueLeave(actor);
            pa.trigger = TRIG_CLOSE;
        }
        return;
    }
    float d = std::sqrt(mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ));
    if (int32_t(float(uint32_t(d)) * gameSettings.speedDivisor / 6400.0f) <= 34)
        pa.trigger = 1;
}

static void mateRun(SceneActor *actor, int32_t n)
{
    const QueueKind &q = running();
    PlayerObject *p = actor->player;
    CelebPath &pa = path();
    phsCelebGoTo(actor, p->targetX, p->targetZ);
    if (q.kind == 10 && n == 1) {
        kind10Raise(actor);
        if (p->actSub != q.mate[0])
            return;
    }
    bool open = phsCelebCamHintGet() == 2;
    if (q.kind == 10) {
        bool ready = open && hold() != 0 && phsCelebSlotReady(actor);
        if (ready && pa.trigger == n) {
            mateJoin(actor, q, n);
            return;
        }
        if ((n == 2 && ready) || (actor->work->slotFit[0] & 0x80) || pa.trigger == TRIG_CLOSE)
            mateGiveUp(actor, q, n);
        return;
    }
    if (open && pa.trigger < n + 1 && phsCelebSlotReady(actor) && (n != 1 || hold() != 0)) {
        if (pa.trigger == n)
            mateJoin(actor, q, n);
        else
            phsCelebQueueRecall(actor, phsCelebQueueReach());
        return;
    }
    mateGiveUp(actor, q, n);
}

// ---------------------------------------------------------------------------
// The scorer's pose.

static float scorerAtM1(const QueueKind &q)
{
    return q.scorerAtM1 >= 0.0f ? q.scorerAtM1 : 248.0f - path().slotLeadFrames[0] + 2.0f;
}

// Loops member k back to its loop frame once it has reached its hold frame,
// else keeps the scorer's hold (2).
static void holdMember(SceneActor *m, float holdFrame, float backFrame)
{
    if (!m)
        return;
    if (frameOf(m) >= holdFrame)
        frameSet(m, backFrame, 10);
    else
        hold() = 2;
}

static void closeGroup(const QueueKind &q, SceneActor *sa, int32_t members, int32_t blend)
{
    if (members >= 2 && member(2))
        frameSet(member(2), q.m2Close, blend);
    if (members >= 1 && member(1))
        frameSet(member(1), q.m1Close, blend);
    frameSet(sa, q.scorerClose, blend);
}

// The queue as the scorer poses: its path, hold count and the mates in it.
struct QueuePose {
    CelebPath &pa;
    uint8_t &h;
    SceneActor *m1, *m2, *m3;
    float L0, L1, L2;
};

// The scorer alone (trigger 1): he waits in his window for a first mate, then
// gives up.
static int32_t poseAlone(SceneActor *sa, const QueueKind &q, QueuePose &qp)
{
    CelebPath &pa = qp.pa;
    uint8_t &h = qp.h;
    float L0 = qp.L0;
    if (at(sa, q.windowOpen - L0) && h == 0) {
        h = 1;
        sa->work->joinReady = 1;
    }
    if (at(sa, q.soloCheck) && h != 0) {
        frameSet(sa, q.soloBack, 0);
        h -= 1;
        if (pa.queueCount != 0 && memberNear(1))
            h += 1;
    }
    if (at(sa, q.soloGiveUp) && h == 0) {
        pa.trigger = TRIG_CLOSE;
        if (q.giveUpMotion)
            motStart(mot(sa), q.giveUpMotion, 0.0f);
        else
            frameSet(sa, q.giveUpFrame, 0);
    }
    return 0;
}

// One mate has joined (trigger 2): the scorer holds while a second comes near.
static int32_t poseWithOne(SceneActor *sa, const QueueKind &q, QueuePose &qp)
{
    CelebPath &pa = qp.pa;
    uint8_t &h = qp.h;
    SceneActor *m1 = qp.m1;
    float L0 = qp.L0;
    if (at(m1, 2.0f))
        frameSet(sa, scorerAtM1(q), q.scorerAtM1 < 0 ? 8 : frameOf(sa) < q.windowOpen ? 16 : 10);
    if (at(m1, L0))
        h = 1;
    if (at(sa, q.groupCheck) && h != 0) {
        frameSet(sa, q.groupBack, 0);
        holdMember(m1, q.m1Hold, q.m1Hold);
        h -= 1;
        if (pa.queueCount > 1 && memberNear(2))
            h += 1;
    }
    if (at(m1, q.m1Release) && h == 0) {
        frameSet(sa, q.scorerClose, 10);
        if (m1)
            frameSet(m1, q.m1Close, 10);
        pa.trigger = TRIG_CLOSE;
        return 1;
    }
    if (h != 0 && at(sa, q.groupCheck2))
        frameSet(sa, q.groupBack, 0);
    if (h != 0 && at(m1, q.m1Release))
        frameSet(m1, q.m1Hold, 0);
    return 0;
}

// Two mates have joined (trigger 3): the group holds while a third comes near.
static int32_t poseWithTwo(SceneActor *sa, const QueueKind &q, QueuePose &qp)
{
    CelebPath &pa = qp.pa;
    uint8_t &h = qp.h;
    SceneActor *m1 = qp.m1, *m2 = qp.m2;
    float L1 = qp.L1;
    if (at(m2, L1))
        h = 1;
    if (at(sa, q.groupCheck) && h != 0) {
        frameSet(sa, q.groupBack, 0);
        holdMember(m1, q.m1Hold, q.m1Hold);
        holdMember(m2, q.m2Hold, q.m2Back);
        h -= 1;
        if (pa.queueCount > 2 && memberNear(3))
            h += 1;
    }
    if (at(m2, q.m2Release) && h == 0) {
        closeGroup(q, sa, 2, 10);
        pa.trigger = TRIG_CLOSE;
        return 1;
    }
    if (h != 0 && at(sa, q.groupCheck2))
        frameSet(sa, q.groupBack, 0);
    if (h != 0 && at(m1, q.m1Release))
        frameSet(m1, q.m1Hold, 0);
    if (h != 0 && at(m2, q.m2Release))
        frameSet(m2, q.m2Back, 0);
    return 0;
}

// The full queue (trigger 4): it closes once everyone reached his hold frame.
static int32_t poseWithThree(SceneActor *sa, const QueueKind &q, QueuePose &qp)
{
    CelebPath &pa = qp.pa;
    uint8_t &h = qp.h;
    SceneActor *m1 = qp.m1, *m2 = qp.m2, *m3 = qp.m3;
    float L2 = qp.L2;
    bool done = frameOf(sa) >= q.groupBack && m1 && frameOf(m1) >= q.m1Hold && m2 && frameOf(m2) >= q.m2Hold &&
                m3 && frameOf(m3) >= L2;
    h = done ? 0 : 1;
    if (h == 0) {
        frameSet(sa, q.groupCheck2, 10);
        if (m1)
            frameSet(m1, q.m1Release, 10);
        if (m2)
            frameSet(m2, q.m2Release, 10);
        pa.trigger = TRIG_CLOSE;
    } else if (at(sa, q.groupCheck)) {
        frameSet(sa, q.groupBack, 0);
        holdMember(m1, q.m1Hold, q.m1Hold);
        holdMember(m2, q.m2Hold, q.m2Back);
        h -= 1;
    }
    return 0;
}

// The queue closing: the last mates finish before the group closes.
static int32_t poseClosing(SceneActor *sa, const QueueKind &q, QueuePose &qp)
{
    CelebPath &pa = qp.pa;
    SceneActor *m1 = qp.m1, *m2 = qp.m2;
    if (pa.queueCount == 0) {
        if (at(sa, q.soloGiveUp) && q.giveUpMotion)
            motStart(mot(sa), q.giveUpMotion, 0.0f);
        return 0;
    }
    if (atCheck(sa, q.groupCheck2)) {
        if (pa.queueCount == 2 && m2 && frameOf(m2) < q.m2Hold && at(m1, q.m1CloseCheck)) {
            frameSet(sa, q.groupBack, 0);
            if (m1)
                frameSet(m1, q.m1Hold, 0);
            return 1;
        }
        if (m1 && frameOf(m1) < q.m1Hold && at(sa, q.groupCheck)) {
            frameSet(sa, q.groupBack, 0);
            return 1;
        }
        closeGroup(q, sa, pa.queueCount, pa.queueCount >= 3 ? q.closeBlend3 : 10);
    }
    return 0;
}

// Returns 1 when the handler stops for this frame.
static int32_t poseStep(SceneActor *sa, const QueueKind &q)
{
    CelebPath &pa = path();
    uint8_t &h = hold();
    SceneActor *m1 = member(1), *m2 = member(2), *m3 = member(3);
    float L0 = pa.slotLeadFrames[0], L1 = pa.slotLeadFrames[1], L2 = pa.slotLeadFrames[2];
    QueuePose qp{pa, h, m1, m2, m3, L0, L1, L2};
    switch (pa.trigger) {
    case 1: return poseAlone(sa, q, qp);
    case 2: return poseWithOne(sa, q, qp);
    case 3: return poseWithTwo(sa, q, qp);
    case 4: return poseWithThree(sa, q, qp);
    case TRIG_CLOSE: return poseClosing(sa, q, qp);
    default: return 0;
    }
}

// Kind 10's pose: two team-mates, its own loop frames.
static int32_t kind10PoseStep(SceneActor *sa, const QueueKind &q)
{
    CelebPath &pa = path();
    uint8_t &h = hold();
    SceneActor *m1 = member(1), *m2 = member(2);
    float L0 = pa.slotLeadFrames[0], L1 = pa.slotLeadFrames[1];
    switch (pa.trigger) {
    case 1:
        return poseStep(sa, q);
    case 2:
        if (at(m1, 2.0f))
            frameSet(sa, q.scorerAtM1, 10);
        if (at(m1, L0))
            h = 1;
        if (at(sa, q.groupCheck) && h != 0) {
            frameSet(sa, q.groupBack, 0);
            holdMember(m1, q.m1Hold, q.m1Hold);
            h -= 1;
        }
        if (at(m1, q.m1Release) && h == 0) {
            frameSet(sa, q.groupBack, 10);
            if (m1)
                frameSet(m1, q.m1Close, 10);
            pa.trigger = TRIG_CLOSE;
            return 1;
        }
        break;
    case 3:
        if (frameOf(sa) >= q.groupBack && m1 && frameOf(m1) >= q.m1Hold && m2 && frameOf(m2) >= L1) {
            frameSet(sa, q.groupCheck2, 10);
            frameSet(m1, q.m1Release, 10);
            pa.trigger = TRIG_CLOSE;
        } else if (at(sa, q.groupCheck)) {
            frameSet(sa, q.groupBack, 0);
            holdMember(m1, q.m1Hold, q.m1Hold);
        }
        break;
    case TRIG_CLOSE: {
        if (at(m1, q.m1CloseCheck)) {
            frameSet(sa, q.groupBack, 10);
            frameSet(m1, q.m1Close, 10);
        }
        // The scorer holds his loop while member 1 still plays its pose.
        bool m1Posing = m1 && m1->player->actSub == q.mate[0] + 1 && frameOf(m1) <= 392.0f;
        if (atCheck(sa, q.groupCheck2))
            frameSet(sa, m1Posing ? q.groupBack : q.scorerClose, 10);
        break;
    }
    default:
        break;
    }
    return 0;
}

static void scorerPose(SceneActor *actor)
{
    const QueueKind &q = running();
    PlayerObject *p = actor->player;
    int32_t stop = q.kind == 10 ? kind10PoseStep(actor, q) : poseStep(actor, q);
    if (stop)
        return;
    MotionInstance *mi = mot(actor);
    // Steered like every scene motion: the speed follows the clip, not
    // the running speed he took the scene with.
    phsMotionSteer(actor);
    motStepForward(mi);
    if (!motIsFinished(mi))
        return;
    phsCelebCamHintSet(4);
    phsCelebSceneLockOff(actor);
    motChainNext(mi);
    p->actSub = 208;
    if (q.kind == 10) {
        phsCelebHomeSpot(actor, &p->targetX, &p->targetZ);
        if (mi->motionId == MOT_ID_WALK)
            p->moveStep = 128;
        motBlendSelf(mi, 8);
        phsCelebBehaviourSet(actor, 2, 0, 0, 0, 0);
        phsCelebGoTo(actor, p->targetX, p->targetZ);
        return;
    }
    phsCelebBehaviourSet(actor, 2, 0, 0, 0, 0);
}

static void scorerRunAny(SceneActor *actor)
{
    if (running().kind == 10)
        kind10ScorerRun(actor);
    else
        scorerRun(actor);
}

static void mate1(SceneActor *a) { mateRun(a, 1); }
static void mate2(SceneActor *a) { mateRun(a, 2); }
static void mate3(SceneActor *a) { mateRun(a, 3); }

PhsCelebHandler phsCelebQueueHandler(int32_t sub)
{
    for (const QueueKind &q : kQueueKinds) {
        if (sub == q.start)
            return queueStart;
        if (sub == q.run)
            return scorerRunAny;
        if (sub == q.pose)
            return scorerPose;
        if (sub == q.queueSub)
            return queueWait;
        if (sub == q.mate[0])
            return mate1;
        if (sub == q.mate[1])
            return mate2;
        if (q.mate[2] != 0 && sub == q.mate[2])
            return mate3;
    }
    return nullptr;
}
