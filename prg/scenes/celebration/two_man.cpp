// The two-man poses of kinds 6, 5 and 1: the scorer runs on while the first
// queued team-mate chases him; once the team-mate reaches a fitting slot he
// raises the trigger, the scorer takes the scene with a pose motion and the
// team-mate starts the matching partner motion from his slot.
#include "prg/scenes/celebration/celeb_follow.h"

#include <cmath>

#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

static CelebPath &path() { return phsRecords.celebPath; }
static CelebState &state() { return phsRecords.celebState; }
static SceneActor *scorer() { return phsCelebScorer(); }
static bool poseGroup(uint8_t g) { return g >= 2 && g <= 4; }

void phsCelebMateSpeedMatch(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (phsCelebIsScorer(a))
        return;
    int32_t tired = int32_t(p->tiredness) + 32;
    switch (phsCelebMoveKindGet(a)) {
    case 2: motApproachSpeed(p, 3712, 32); break;
    case 3: motApproachSpeed(p, 5376, tired); break;
    case 4: motApproachSpeed(p, 7168, tired * 14 / 10); break;
    default: break;
    }
}

static int32_t turnCode(uint16_t heading, uint16_t target)
{
    int32_t d = mtAngleDiff(heading, target);
    bool right = uint16_t(target - heading) <= 0x8000;
    if (d < 16384)
        return right ? 2 : 1;
    return right ? 4 : 3;
}

int32_t phsCelebTurnHomeCode(SceneActor *a)
{
    PlayerObject *p = a->player;
    p->targetFacing = uint16_t(phsCelebHomeBearing(a));
    return turnCode(p->facing, p->targetFacing);
}

// The start of kinds 6, 5 and 1: the first queued team-mate chases in the
// kind's movement kind, anyone else goes home.  Kinds 6 and 5 clear the arc
// mask.
static void mateStart(SceneActor *a, bool clearMask, uint8_t moveKind, uint16_t sub)
{
    PlayerObject *p = a->player;
    if (a->work->queueSlot != 1) {
        p->actSub = 145;
        return;
    }
    SceneActor *sa = scorer();
    uint8_t c = phsCelebZoneClass(sa);
    if (clearMask)
        phsRecords.celebClock.arcMask = 0;
    float frames = float(a->work->distToScorer) * gameSettings.speedDivisor / 6400.0f;
    if (c != 1 && c != 2 && frames > 120.0f) {
        // The team-mate is far: the scorer looks round for him.
        phsCelebActionSet(sa, 0);
        sa->work->goFlags |= 0x02;
    }
    phsCelebBehaviourSet(a, moveKind, 0, 0, 0, 0);
    p->actSub = sub;
}

// Kinds 6 and 5 start alike: the scorer runs on ready to take a team-mate
// (camera hint 0, ready count 1) and the first queued team-mate chases him.
// Kind 6's scorer also waits for the team-mate's cue (joinReady) and runs
// with his action motion whatever his zone; kind 5's plays one only in zone
// class 0.
static void runOnStart(SceneActor *a, bool kindSix)
{
    if (!phsCelebIsScorer(a)) {
        mateStart(a, true, kindSix ? 3 : 5, kindSix ? 18 : 24);
        return;
    }
    PlayerObject *p = a->player;
    uint8_t c = phsCelebZoneClass(a);
    phsCelebCamHintSet(0);
    if (kindSix) {
        a->work->joinReady = 1;
        phsCelebBehaviourSet(a, 3, -1, 1, 0, 1);
    } else if ((c & 7) == 0) {
        phsCelebBehaviourSet(a, 4, -1, 1, 0, 1);
    } else {
        phsCelebBehaviourSet(a, 4, 0, 0, 0, 1);
    }
    p->keeper.sceneLoopCount = 1;
    p->actSub = kindSix ? 16 : 22;
}

// The partner motion of kind 6 from the scorer's running pose motion, 0
// while he plays none of them.
static uint16_t kind6Partner(uint16_t m)
{
    static const uint16_t k[6][2] = {{1276, 1281}, {1277, 1278}, {1279, 1280},
                                     {1368, 1366}, {1369, 1367}, {1375, 1376}};
    for (const auto &r : k)
        if (r[0] == m)
            return r[1];
    return 0;
}

// The team-mate takes the scene: trigger 3, locked, partner motion from his
// slot beside the scorer.  Only kind 6 (kindSix) also turns his move
// direction to the new heading; in kinds 5 and 1 the path's move step and
// extra frame run along the direction he had, and whatever that extra
// frame's steer writes stands.  Kinds 5 and 1 also clear the late-join count
// they keep in pauseFrames; kind 6 keeps none and leaves it.
static void mateEnter(SceneActor *a, uint16_t m, float frame, uint16_t sub, bool kindSix)
{
    PlayerObject *p = a->player;
    uint8_t g = state().group;
    path().trigger = 3;
    phsCelebMateLock(a);
    if (!kindSix)
        p->keeper.pauseFrames = 0;
    phsCelebPartnerStart(a, m, poseGroup(g) ? g - 2 : 0, frame, 10, kindSix ? 1 : 0);
    p->actSub = sub;
}

// ---------------------------------------------------------------------------
// Kind 6.

void phsCelebKind6Start(SceneActor *a)
{
    runOnStart(a, true);
}

// The scorer runs on; once the team-mate cues, he poses by the group kind
// (640 for a group without a slot).
static bool scorerPoses(SceneActor *a, const uint16_t poses[3], int32_t alongMove)
{
    PlayerObject *p = a->player;
    phsCelebGoTo(a, p->targetX, p->targetZ);
    if (path().trigger != 1)
        return false;
    uint8_t g = state().group;
    phsCelebScorerPoseStart(a, poseGroup(g) ? poses[g - 2] : 640, 8, alongMove);
    return true;
}

void phsCelebKind6ScorerRun(SceneActor *a)
{
    static const uint16_t kPose[3] = {1279, 1277, 1276};
    if (!scorerPoses(a, kPose, 0))
        return;
    a->player->bumped = 255;
    a->player->keeper.sceneLoopCount = 0;   // no longer ready for a join
    a->player->actSub = 17;
}

static void leaveQueue(SceneActor *a)
{
    a->work->queueSlot = 255;
    if (path().queueCount)
        path().queueCount -= 1;
    a->player->actSub = 143;
}

void phsCelebKind6MateJoin(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    SceneActor *sa = scorer();
    CelebPath &pa = path();
    phsCelebGoTo(a, p->targetX, p->targetZ);
    // The scorer waits for team-mates while he is ready (joinReady): he only
    // enters the scene once one of them has cued the pose.
    if (pa.trigger == 0 && sa->player->keeper.sceneLoopCount != 0 && sa->work->joinReady &&
        phsCelebJoinSideSlot(a)) {
        state().group = uint8_t(pa.queuePos + 2);
        pa.trigger = 1;
        w->joinReady = 1;
    } else if (motIsAtFrame(phsCelebMot(sa), 76.0f) && sa->player->actSub == 5) {
        p->actSub = 0;
        return;
    }
    if (!(w->joinReady && pa.trigger == 2)) {
        // With every slot of the formation marked unusable nobody can take
        // the pose, and the slot pre-step aims him at the scorer himself: he
        // would run into the waiting scorer and push him along (over a line
        // when the scorer stands near one). Cancel the joins as the scorer's
        // wait does when nobody came: trigger 255 makes him leave below and
        // keeps every team-mate from queueing again.
        if (pa.trigger == 0 && pa.usedSlots > 0 && !phsCelebSlotLeft())
            pa.trigger = 255;
        if (pa.trigger == 255 || (pa.trigger == 0 && w->etaFrames <= 31 && w->goPhase != 2))
            leaveQueue(a);
        return;
    }
    uint16_t m = kind6Partner(sa->player->motion->motionId);
    if (m == 0)
        return;   // the scorer's pose has not started yet
    w->joinReady = 0;
    mateEnter(a, m, 0.0f, 19, true);
}

// ---------------------------------------------------------------------------
// Kind 5.

void phsCelebKind5Start(SceneActor *a)
{
    runOnStart(a, false);
}

void phsCelebKind5ScorerRun(SceneActor *a)
{
    PlayerObject *p = a->player;
    static const uint16_t kPose[3] = {1436, 1438, 1434};
    if (!scorerPoses(a, kPose, 1))
        return;
    p->bumped = 0;
    p->keeper.sceneLoopCount = 0;
    p->actSub = 23;
}

// The scorer looks round for a team-mate who is still far (bit 1 of his
// go-to flags), unless he stands near a goal line or in his zone class 4,
// and stops looking once the team-mate is near.
static void lookRound(SceneActor *a, int32_t near, int32_t far)
{
    SceneActor *sa = scorer();
    int32_t e = a->work->etaFrames;
    uint8_t c = phsCelebZoneClass(sa);
    if (e <= near || sa->player->keeper.sceneLoopCount == 0) {
        sa->work->goFlags &= ~0x02u;
    } else if (e >= far && c != 1 && c != 2 && c != 4) {
        phsCelebActionSet(sa, 0);
        sa->work->goFlags |= 0x02;
    }
}

static void behindMark(SceneActor *a, bool pace)
{
    if (a->work->scorerBearingOff < 26625) {
        phsRecords.celebClock.arcMask |= 0x04;
        if (pace && phsCelebMoveKindGet(a) == 3)
            phsCelebMoveKindSet(a, 5);
    } else {
        phsRecords.celebClock.arcMask = 0;
        if (pace)
            phsCelebMoveKindSet(a, 3);
    }
}

// A team-mate who has been second-nearest to the scorer for 81 frames while
// the nearest is still queued gives up his place.
static void lateJoin(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *s = scorer()->player;
    uint8_t n = s->nearList[p->side][0];
    if (n == p->id) {
        p->keeper.pauseFrames = 0;
        return;
    }
    if (n >= MOT_ACTOR_COUNT)
        return;
    if (a->work->scorerBearingOff < 14336 && phsActorGet(n)->work->queueSlot != 255 && p->keeper.pauseFrames < 255)
        p->keeper.pauseFrames += 1;
    if (p->keeper.pauseFrames >= 81 && a->work->goPhase == 2) {
        phsCelebQueueLeave(a);
        a->work->queueSlot = 0;
        p->keeper.pauseFrames = 0;
    }
}

void phsCelebKind5MateJoin(SceneActor *a)
{
    PlayerObject *p = a->player;
    CelebPath &pa = path();
    SceneActor *sa = scorer();
    phsCelebGoTo(a, p->targetX, p->targetZ);
    phsCelebMateSpeedMatch(a);
    behindMark(a, true);
    lookRound(a, 64, 89);
    if (phsCelebStyleReady() && pa.trigger == 0 && phsCelebJoinAnySlot(a)) {
        uint8_t own = phsCelebZoneClass(a);
        const PlayerObject *s = sa->player;
        int32_t steer = mtAngleTo(s->posX, s->posZ, s->targetX, s->targetZ);
        if ((own == 1 || own == 2 || own == 4) && mtAngleDiff(s->heading, steer) < 0x5800) {
            phsCelebQueueLeave(a);
            return;
        }
        if (state().group == 1)
            state().group = uint8_t(pa.queuePos + 2);
        pa.trigger = 1;
    } else if (pa.trigger == 2) {
        static const uint16_t kPartner[3] = {1437, 1439, 1435};
        uint8_t g = state().group;
        mateEnter(a, poseGroup(g) ? kPartner[g - 2] : MOT_ID_SCENE_REST, 0.0f, 25, false);
        // The late-join count runs on the join frame too, after the start
        // cleared it.
        lateJoin(a);
        return;
    }
    if (p->actSub == 24)
        lateJoin(a);
}

// ---------------------------------------------------------------------------
// Kind 1.

void phsCelebKind1Start(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (!phsCelebIsScorer(a)) {
        mateStart(a, false, 5, 29);
        return;
    }
    uint8_t c = phsCelebZoneClass(a);
    if (c == 1 || c == 2 || c == 4) {
        phsCelebBehaviourSet(a, 3, 0, 0, 0, 1);
        p->keeper.pauseFrames = c == 4 ? 2 : p->keeper.pauseFrames;
    } else {
        phsCelebBehaviourSet(a, 4, -1, mtRandom(255) % 3 == 0 ? 1 : 0, 0, 1);
        p->keeper.pauseFrames = 0;
    }
    p->keeper.sceneLoopCount = 1;
    phsCelebCamHintSet(0);
    p->actSub = 27;
}

static uint16_t exitOf(int32_t code, uint16_t pose, int32_t m, const uint16_t poses[3], const uint16_t base[3][4])
{
    for (int32_t i = 0; i < 3; i++) {
        if (poses[i] != pose)
            continue;
        uint16_t b = base[i][code - 1];
        return uint16_t(code == 1 || code == 3 ? b - m : b + m);
    }
    return 0;
}

static const uint16_t kScorerPoses[3] = {1434, 1444, 1454};
static const uint16_t kScorerExit[3][4] = {
    {1436, 1435, 1438, 1437}, {1447, 1446, 1449, 1448}, {1456, 1455, 1458, 1457}};
static const uint16_t kMatePoses[3] = {1439, 1445, 1459};
static const uint16_t kMateExit[3][4] = {{1443, 1442, 1441, 1440}, {1451, 1450, 1453, 1452}, {1461, 1460, 1463, 1462}};

void phsCelebKind1ExitMotion(SceneActor *sa)
{
    PlayerObject *p = sa->player;
    CelebState &st = state();
    CelebPath &pa = path();
    MotionInstance *mi = phsCelebMot(sa);
    phsCelebHomeSpot(sa, &p->targetX, &p->targetZ);
    int32_t b = mtAngleTo(st.anchorX, st.anchorZ, p->targetX, p->targetZ);
    if (pa.turnLatch == 0)
        pa.turnLatch = uint8_t(turnCode(st.anchorHeading, uint16_t(b)));
    uint16_t exit = exitOf(pa.turnLatch, mi->motionId, mi->mirror, kScorerPoses, kScorerExit);
    if (exit == 0)
        return;   // another pose: the running motion plays on
    sa->work->celebMotion = exit;
    phsCelebHoldAdd(exit);
    float pt[2] = {st.anchorX, st.anchorZ};
    uint16_t h = st.anchorHeading;
    phsCelebGhostRunHold(sa, exit, pt, &h, 0.0f, 0);
    st.anchorX = pt[0];
    st.anchorZ = pt[1];
    st.anchorHeading = h;
    uint8_t k = phsCelebMoveKindOf(motGetClip(exit) ? motGetClip(exit)->followId : 0);
    if (k == 0 || k == 1)
        return;
    st.anchorX += float(mtCosMul(st.anchorHeading, 512));
    st.anchorZ += float(mtSinMul(st.anchorHeading, 512));
    phsCelebHoldAdd(1377);
    pt[0] = st.anchorX;
    pt[1] = st.anchorZ;
    h = st.anchorHeading;
    phsCelebGhostRunHold(sa, 1377, pt, &h, 0.0f, 0);
}

// The point where the partner must meet the pose: the scorer's root at the
// slot's lead frame, from where he will be at that frame.
static void meetPoint(SceneActor *a, uint16_t pose)
{
    PlayerObject *p = a->player;
    CelebPath &pa = path();
    float lead = pa.slotLeadFrames[pa.queuePos < 8 ? pa.queuePos : 0];
    float x = p->posX, z = p->posZ;
    uint16_t facing = p->facing, heading = p->heading;
    mtPlayerMoveStep(p);
    float pt[2];
    uint16_t h;
    phsMotionGhostRun(a, pt, &h, int32_t(lead));
    p->posX = pt[0];
    p->posZ = pt[1];
    p->facing = h;
    phsCelebRootAt(a, pose, lead, h, pa.mirror, 1);
    pa.pathX[0] = matchState.contactPointX;
    pa.pathY[0] = matchState.contactPointY;
    pa.pathZ[0] = matchState.contactPointZ;
    p->posX = x;
    p->posZ = z;
    p->facing = facing;
    p->heading = heading;
}

void phsCelebKind1ScorerRun(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    uint8_t c = phsCelebZoneClass(a);
    if (c == 1 || c == 2)
        a->work->goFlags &= ~0x02u;
    phsCelebGoTo(a, p->targetX, p->targetZ);
    CelebPath &pa = path();
    if (pa.trigger != 1)
        return;
    pa.trigger = 2;
    phsCelebCamHintSet(3);
    phsCelebSceneLockOn(a);
    uint8_t g = state().group;
    uint16_t pose = poseGroup(g) ? kScorerPoses[g - 2] : MOT_ID_SCENE_REST;
    mi->mirror = pa.mirror;
    p->facing = p->heading;
    p->keeper.sceneLoopCount = 0;
    motStart(mi, pose, 0.0f);
    motBlendSelf(mi, 8);
    meetPoint(a, pose);
    phsCelebHandOver(a);
    phsCelebKind1ExitMotion(a);
    p->actSub = 28;
}

void phsCelebKind1ScorerPose(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    CelebPath &pa = path();
    float lead = pa.slotLeadFrames[pa.queuePos < 8 ? pa.queuePos : 0];
    bool end = phsCelebPlayOn(a) != 0;
    if (mi->time >= lead) {
        // A team-mate with a lower id has already moved this frame: he
        // follows the root one frame ahead, after the scorer's next movement
        // step and motion frame; the scorer's place is put back after.
        uint8_t q = pa.queue[0];
        bool ahead = q != 0 && q < p->id;
        float x = p->posX, z = p->posZ, vx = p->velX, vz = p->velZ;
        if (ahead)
            mtPlayerMoveStep(p);
        phsCelebRootAt(a, mi->motionId, ahead ? mi->time + mi->rate : mi->time, p->facing, mi->mirror, 1);
        p->posX = x;
        p->posZ = z;
        p->velX = vx;
        p->velZ = vz;
        pa.pathX[0] = matchState.contactPointX;
        pa.pathY[0] = matchState.contactPointY;
        pa.pathZ[0] = matchState.contactPointZ;
    }
    if (!end)
        return;
    uint16_t exit = a->work->celebMotion;
    if (exit != 0)
        motStart(mi, exit, 0.0f);
    else
        motChainNext(mi);
    p->keeper.pauseFrames = 0;
    p->actSub = 31;
}

void phsCelebKind1MateJoin(SceneActor *a)
{
    PlayerObject *p = a->player;
    CelebPath &pa = path();
    phsCelebGoTo(a, p->targetX, p->targetZ);
    phsCelebMateSpeedMatch(a);
    behindMark(a, false);
    lookRound(a, 63, 89);
    if (phsCelebStyleReady() && pa.trigger == 0 && phsCelebJoinAnySlot(a)) {
        if (state().group == 1)
            state().group = uint8_t(pa.queuePos + 2);
        pa.trigger = 1;
    } else if (pa.trigger == 2) {
        uint8_t g = state().group;
        int32_t s = poseGroup(g) ? g - 2 : 0;
        float lead = float(int32_t(pa.slotLeadFrames[s]));
        mateEnter(a, poseGroup(g) ? kMatePoses[s] : MOT_ID_SCENE_REST, lead, 30, false);
    }
}

void phsCelebKind1MateRun(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    CelebPath &pa = path();
    uint8_t g = state().group;
    float lead = float(int32_t(pa.slotLeadFrames[poseGroup(g) ? g - 2 : 0]));
    bool end = phsCelebPlayOn(a) != 0;
    phsCelebHoldRelease(a);
    if (mi->time >= lead)
        phsCelebPathAim(a, p->facing, mi->time, 0, 0.0f, 1.0f);
    if (!end)
        return;
    if (pa.turnLatch == 0)
        pa.turnLatch = uint8_t(phsCelebTurnHomeCode(scorer()));
    uint16_t exit = exitOf(pa.turnLatch, mi->motionId, mi->mirror, kMatePoses, kMateExit);
    if (exit != 0)
        motStart(mi, exit, 0.0f);
    else
        motChainNext(mi);
    p->actSub = 32;
}
