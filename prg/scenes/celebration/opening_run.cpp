// The scorer's opening run: a burst with one of four run-off motions (1, 2),
// the turn toward home at its end (3) or the stop from a standing
// performance (4), and the beckoning wait (5, 20) in which team-mates are
// called in for the joint pose of kind 6 (then 7).
#include "prg/scenes/celebration/celeb_follow.h"

#include <cmath>
#include <cstdlib>

#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

int32_t phsCelebRunOffSyncPhase(uint16_t m)
{
    switch (m) {
    case 1270: return 5000;
    case 1271: return 1666;
    case MOT_ID_SCORER_RUN_OFF:
    case 1283: return 4500;
    default: return 0;
    }
}

static bool isRunOff(uint16_t m) { return m == 1270 || m == 1271 || m == MOT_ID_SCORER_RUN_OFF || m == 1283; }

int32_t phsCelebRunOffMirror(SceneActor *a, uint16_t m)
{
    if (!isRunOff(m))
        return 0;
    return phsCelebTurnsLeft(a->player->facing, phsCelebHomeBearing(a));
}

// Compares magnitudes only: a scorer close to a line who runs away from it
// counts as near it too.
int32_t phsCelebNearBoundary(SceneActor *a)
{
    const PlayerObject *p = a->player;
    int32_t s = std::abs(mtSinMul(p->heading, 2048));
    int32_t c = std::abs(mtCosMul(p->heading, 2048));
    return float(s) > 8729.0f - std::fabs(p->posZ) || float(c) > 13465.0f - std::fabs(p->posX);
}

static void gatherOne(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (!phsCelebActive(p) || p->actSub == 145 || p->actSub == 146)
        return;
    bool mate = (p->team & 1) == (motPlayers[phsCelebScorerId()].team & 1);
    if (a->work->queueSlot != 0) {
        a->work->queueSlot = 255;
        p->actSub = 143;
        phsRecords.celebPath.queueCount = 0;
    }
    // A team-mate who leaves a queue place is called in too: kept, the
    // follow-on of the kind before would take him back into its routine.
    if (mate)
        p->actPending = 15;
}

void phsCelebGatherMates(SceneActor *scorer)
{
    PlayerObject *p = scorer->player;
    SceneActorWork *w = scorer->work;
    CelebState &st = phsRecords.celebState;
    phsCelebStateClear();
    phsCelebWorkClear();
    st.kind = 6;
    phsCelebFormationSet();
    w->goActionMotion = 0;
    w->goRepeat = 0;
    w->goFlags = 0;
    w->goPhase = 2;
    p->keeper.sceneLoopCount = uint8_t(mtRandom(136) & 1);
    phsCelebForEachOutfield(gatherOne);
    st.anchorX = p->posX;
    st.anchorZ = p->posZ;
    st.anchorHeading = p->facing;
    phsCelebCamHintSet(1);
}

// Marks the slots whose turned direction points into the line the scorer
// stands near, so that no team-mate is placed beyond it.
static void markAgainst(uint16_t h, int32_t sign, uint16_t e)
{
    const CelebPath &pa = phsRecords.celebPath;
    for (int32_t i = 0; i < pa.usedSlots && i < 8; i++) {
        uint16_t d = uint16_t(h + sign * int32_t(pa.slotTurn[i]));
        float g = float(mtAngleDiff(d, e));
        if (g >= 2730.67f && g <= 30037.33f && uint16_t(d - e) <= 0x8000)
            phsRecords.celebClock.arcMask |= uint8_t(1u << i);
    }
}

void phsCelebMarkMatesInArc(SceneActor *scorer, float x, float z, uint16_t h, int32_t mirror)
{
    uint8_t c = phsCelebZoneClassDepth(scorer);
    int32_t flip = x * z > 0.0f ? 1 : 0;
    int32_t sign = mirror ? -1 : 1;
    uint16_t aim = scorer->player->aimDir;
    if (c & 0x01)
        markAgainst(h, sign, uint16_t(aim + flip * 0x8000));
    if (c & 0x08)
        markAgainst(h, sign, uint16_t(aim - 0x4000));
}

static uint16_t drawRunOff(SceneActor *a)
{
    int32_t div;
    if (phsCelebNearBoundary(a)) {
        div = 2;
    } else {
        uint8_t k = phsCelebMoveKindGet(a);
        div = k >= 4 && k <= 6 ? 8 : 3;
    }
    int32_t r = mtRandom(6) % div;
    if (r == 0)
        return 1270;
    if (r == 1)
        return 1283;
    if (r <= 4) {
        phsRecords.celebClock.arcMask |= 0x03;
        return 1282;
    }
    return 1271;
}

void phsCelebRunOff(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = phsCelebMot(a);
    CelebState &st = phsRecords.celebState;
    if (p->actSub == 1) {
        phsRecords.celebClock.arcMask = 0;
        w->celebMotion = drawRunOff(a);
        phsCelebGatherMates(a);
        p->actSub = 2;
    }
    uint16_t m = w->celebMotion;
    int32_t f = phsCelebRunOffSyncPhase(m);
    int32_t s = phsCelebRunOffMirror(a, m);
    if (mi->mirror != s)
        f = (f + 5000) % 10000;
    phsCelebGoTo(a, p->targetX, p->targetZ);
    if (motIsAtPhase(mi, f)) {
        motStart(mi, m, 0.0f);
        mi->mirror = uint8_t(s);
        float pt[2];
        uint16_t hd;
        phsMotionGhostRun(a, pt, &hd, 0);
        st.anchorX = pt[0];
        st.anchorZ = pt[1];
        st.anchorHeading = hd;
        phsCelebMarkMatesInArc(a, st.anchorX, st.anchorZ, st.anchorHeading, s);
        phsCelebHoldSet(m);
        motBlendSelf(mi, 20);
        w->inScene = 1;
        p->actSub = 3;
        return;
    }
    // Only the two short run-offs fit near a line: any other is drawn again.
    if (m != 1270 && m != 1283 && phsCelebNearBoundary(a))
        p->actSub = 1;
}

// Turns the scorer toward home: the target heading, the mirror toward it,
// ready for team-mates, and the beckon 1320 from frame 28.
static void beckon(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    p->targetFacing = uint16_t(phsCelebHomeBearing(a));
    uint8_t mirror = uint8_t(phsCelebTurnsLeft(p->facing, p->targetFacing));
    a->work->joinReady = 1;
    a->work->inScene = 0;
    motStart(mi, MOT_ID_SCORER_BECKON, 28.0f);
    mi->mirror = mirror;
    motBlendSelf(mi, 8);
}

void phsCelebRunOffTurn(SceneActor *a)
{
    if (!phsCelebPlayOn(a))
        return;
    beckon(a);
    a->player->actSub = 5;
}

void phsCelebRunOffStop(SceneActor *a)
{
    MotionInstance *mi = phsCelebMot(a);
    if (mi->motionId != MOT_ID_SCORER_STAND) {
        motStart(mi, MOT_ID_SCORER_STAND, 0.0f);
        motBlendSelf(mi, 10);
    }
    phsCelebPlayOn(a);
    if (mi->motionId != MOT_ID_SCORER_STAND || !(motIsAtFrame(mi, 22.0f) || motIsAtFrame(mi, 48.0f)))
        return;
    beckon(a);
    phsCelebGatherMates(a);
    const CelebState &st = phsRecords.celebState;
    phsCelebMarkMatesInArc(a, st.anchorX, st.anchorZ, st.anchorHeading, mi->mirror);
    a->player->actSub = 5;
}

// 1 while a slot of the formation is still usable.
bool phsCelebSlotLeft()
{
    const CelebPath &pa = phsRecords.celebPath;
    for (int32_t i = 0; i < pa.usedSlots && i < 8; i++)
        if (!((phsRecords.celebClock.arcMask >> i) & 1))
            return true;
    return false;
}

// The first queued team-mate the scorer waits for.  None once every slot is
// marked unusable, or while the team-mate has no slot to run to (his slot
// pre-step then aims at the scorer himself): nobody can take the pose, and a
// beckon repeated for him would let him push the waiting scorer along.
static SceneActor *firstQueued()
{
    const CelebPath &pa = phsRecords.celebPath;
    if (!phsCelebSlotLeft() || pa.queueCount == 0 || pa.queue[0] == 0 || pa.queue[0] >= MOT_ACTOR_COUNT)
        return nullptr;
    SceneActor *q = phsActorGet(pa.queue[0]);
    const PlayerObject *s = &motPlayers[phsCelebScorerId()];
    if (q->player->targetX == s->posX && q->player->targetZ == s->posZ)
        return nullptr;
    return q;
}

// A team-mate reached his slot: the scorer takes the scene and poses.
static bool poseOnTrigger(SceneActor *a, const uint16_t poses[3])
{
    CelebPath &pa = phsRecords.celebPath;
    if (pa.trigger != 1)
        return false;
    MotionInstance *mi = phsCelebMot(a);
    pa.trigger = 2;
    phsCelebSceneLockOn(a);
    phsCelebCamHintSet(2);
    uint8_t g = phsRecords.celebState.group;
    uint16_t pose = g >= 2 && g <= 4 ? poses[g - 2] : MOT_ID_SCENE_REST;
    motStart(mi, pose, 0.0f);
    motBlendSelf(mi, 8);
    a->player->bumped = 255;
    phsCelebPathBuild(a);
    phsCelebHandOver(a);
    a->player->actSub = 17;
    return true;
}

void phsCelebGatherWait(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    uint8_t &loops = p->keeper.sceneLoopCount;
    phsCelebPlayOn(a);
    if (SceneActor *q = firstQueued()) {
        if (loops == 0) {
            if (q->work->etaFrames < 24)
                loops = 1;
            else if (motIsAtFrame(mi, 30.0f))
                mi->time = 44.0f;   // nobody near: the wait is cut short
        } else if (motIsAtFrame(mi, 43.0f)) {
            loops -= 1;
            if (q->work->etaFrames < 32) {
                mi->time = 28.0f;   // beckon again while a team-mate comes
                loops += 1;
            }
        }
    }
    if (motIsAtFrame(mi, 44.0f)) {
        phsRecords.celebState.kind = 7;
        phsCelebFormationSet();
        loops = 0;
    }
    if (motIsAtFrame(mi, 63.0f)) {
        loops = 1;
        p->actSub = 20;
    }
    static const uint16_t kPoses[3] = {1279, 1277, 1276};
    poseOnTrigger(a, kPoses);
}

void phsCelebGatherWaitLoop(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    uint8_t &loops = p->keeper.sceneLoopCount;
    bool end = phsCelebPlayOn(a) != 0;
    if (loops != 0 && motIsAtFrame(mi, 75.0f)) {
        loops -= 1;
        mi->time = 64.0f;
        SceneActor *q = firstQueued();
        if (q && q->work->etaFrames < 64)
            loops += 1;
    }
    static const uint16_t kPoses[3] = {1375, 1369, 1368};
    if (poseOnTrigger(a, kPoses))
        return;
    if (motIsAtFrame(mi, 76.0f)) {
        // Nobody came: the scorer turns away, with 1319 only when he faces
        // more than a quarter turn off his target heading.
        a->work->joinReady = 0;
        phsRecords.celebPath.trigger = 255;
        uint8_t mirror = uint8_t(phsCelebTurnsLeft(p->facing, p->targetFacing));
        uint8_t before = mi->mirror;
        if (mtAngleDiff(p->facing, p->targetFacing) > 16384) {
            motStart(mi, MOT_ID_SCORER_TURN_AWAY, 46.0f);
            p->actSub = 6;
        }
        mi->mirror = mirror;
        if (mirror != before)
            motBlendSelf(mi, 8);
        phsCelebHandOver(a);
        return;
    }
    if (!end)
        return;
    phsCelebSceneLockOff(a);
    phsCelebSwitchKind(a);
    motChainNext(mi);
    phsCelebWalkModeFromMotion(a);
    motBlendSelf(mi, 8);
}
