// Kinds 4, 8 and 9: the scorer runs toward the spot and the first team-mate
// who reaches a slot beside him is taken into a joint pose.  One pattern: a
// start that sorts the actors, a scorer run that waits for the partner's cue,
// a partner run that raises it, and the two pose play-outs.
#include "prg/scenes/celebration/celeb_follow.h"

#include <cmath>

#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

static CelebPath &path() { return phsRecords.celebPath; }

// The start: the scorer runs, queue place 1 becomes the partner, everyone
// else goes home.  The partner always runs at 6400; kinds 8 and 9 also set
// the scorer's pace (kind 4 keeps his).
static void sortActors(SceneActor *a, uint16_t scorerSub, uint16_t mateSub, uint8_t camHint, bool scorerPaced)
{
    PlayerObject *p = a->player;
    if (phsCelebIsScorer(a)) {
        phsCelebCamHintSet(camHint);
        phsCelebBehaviourSet(a, 2, -1, 1, 0, 1);
        if (scorerPaced)
            p->speed = 3328;
        p->actSub = scorerSub;
    } else if (a->work->queueSlot == 1) {
        phsCelebBehaviourSet(a, 4, 0, 0, 0, 0);
        p->speed = 6400;
        p->actSub = mateSub;
    } else {
        p->actSub = 145;
    }
}

// The scorer's run: his arrival estimate, the go-to, and his pose once the
// partner cues it.
static bool scorerRun(SceneActor *a)
{
    PlayerObject *p = a->player;
    CelebState &st = phsRecords.celebState;
    float d = std::sqrt(mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ));
    st.scorerEta = int32_t(gameSettings.speedDivisor * d / float(p->speed + 1));
    phsCelebGoTo(a, p->targetX, p->targetZ);
    return path().trigger == 1;
}

static void partnerPose(SceneActor *a, uint16_t m, int32_t slot, uint16_t next)
{
    PlayerObject *p = a->player;
    path().trigger = 3;
    p->bumped = 255;
    phsCelebPartnerStart(a, m, slot, 0.0f, 10, 1);
    p->actSub = next;
}

// ---------------------------------------------------------------------------
// Kind 8.

void phsCelebKind8Start(SceneActor *a) { sortActors(a, 96, 98, 0, true); }

void phsCelebKind8ScorerRun(SceneActor *a)
{
    if (!scorerRun(a))
        return;
    phsCelebScorerPoseStart(a, 1266, 8, 1);
    a->player->actSub = 97;
}

void phsCelebKind8MateJoin(SceneActor *a)
{
    PlayerObject *p = a->player;
    phsCelebGoTo(a, p->targetX, p->targetZ);
    if (path().trigger == 0 && phsCelebJoinAnySlot(a)) {
        phsRecords.celebState.group = 5;
        path().trigger = 1;
    }
    if (path().trigger == 2)
        partnerPose(a, 1267, 0, 99);
}

void phsCelebScorerPoseFinish(SceneActor *a, int32_t blend)
{
    MotionInstance *mi = phsCelebMot(a);
    phsCelebSceneLockOff(a);
    phsCelebSwitchKind(a);
    motChainNext(mi);
    phsCelebWalkModeFromMotion(a);
    if (blend)
        motBlendSelf(mi, 8);
}

static void poseEnd(SceneActor *a, bool blend)
{
    bool end = phsCelebPlayOn(a) != 0;
    phsCelebHoldRelease(a);
    if (!end)
        return;
    phsCelebCamHintSet(4);
    phsCelebScorerPoseFinish(a, blend);
}

void phsCelebScorerPoseEnd(SceneActor *a) { poseEnd(a, false); }
void phsCelebScorerPoseEnd2(SceneActor *a) { poseEnd(a, true); }

// ---------------------------------------------------------------------------
// Kind 9.

void phsCelebKind9Start(SceneActor *a) { sortActors(a, 101, 103, 0, true); }

void phsCelebKind9ScorerRun(SceneActor *a)
{
    if (!scorerRun(a))
        return;
    phsCelebScorerPoseStart(a, path().queuePos == 1 ? 1251 : 1249, 10, 1);
    a->player->actSub = 102;
}

void phsCelebKind9MateJoin(SceneActor *a)
{
    PlayerObject *p = a->player;
    CelebPath &pa = path();
    phsCelebGoTo(a, p->targetX, p->targetZ);
    if (pa.trigger == 0 && phsCelebJoinAnySlot(a)) {
        phsRecords.celebState.group = 5;
        pa.trigger = 1;
    }
    if (pa.trigger != 2)
        return;
    int32_t slot = pa.queuePos == 1 ? 1 : 0;
    // He starts only once the scorer's pose has passed his slot's join frame
    // (the frame after which the slot's actor joins).
    if (motPlayers[phsCelebScorerId()].motion->time <= pa.slotJoinFrame[slot])
        return;
    phsCelebMateLock(a);
    partnerPose(a, slot == 1 ? 1250 : 1248, slot, 104);
}

// ---------------------------------------------------------------------------
// Kind 4.

void phsCelebKind4Start(SceneActor *a)
{
    sortActors(a, 34, 36, 5, false);
    if (a->player->actSub == 36)
        a->player->actPending = 146;
}

void phsCelebKind4ScorerRun(SceneActor *a)
{
    if (!scorerRun(a))
        return;
    static const uint16_t kPose[3] = {1262, 1264, 1260};
    uint8_t g = phsRecords.celebState.group;
    phsCelebScorerPoseStart(a, g >= 2 && g <= 4 ? kPose[g - 2] : 640, 8, 1);
    a->player->bumped = 255;
    a->player->actSub = 35;
}

void phsCelebKind4MateJoin(SceneActor *a)
{
    PlayerObject *p = a->player;
    CelebPath &pa = path();
    CelebState &st = phsRecords.celebState;
    phsCelebGoTo(a, p->targetX, p->targetZ);
    if (pa.trigger == 0 && phsCelebJoinAnySlot(a)) {
        if (st.group == 1)
            st.group = uint8_t(pa.queuePos + 2);
        pa.trigger = 1;
    }
    if (pa.trigger != 2)
        return;
    static const uint16_t kPartner[3] = {1263, 1265, 1261};
    uint8_t g = st.group;
    bool known = g >= 2 && g <= 4;
    phsCelebMateLock(a);
    partnerPose(a, known ? kPartner[g - 2] : MOT_ID_SCENE_REST, known ? g - 2 : 0, 37);
}

void phsCelebKind4MatePlay(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    bool end = phsCelebPlayOn(a) != 0;
    phsCelebHoldRelease(a);
    if (!end)
        return;
    p->actSub = p->actPending;
    phsCelebMateRelease(a);
    motChainNext(mi);
    if (p->actSub != 146)
        return;
    phsCelebHomeSpot(a, &p->targetX, &p->targetZ);
    phsCelebWalkModeFromMotion(a);
    uint8_t r = uint8_t(mtRandom(2));
    phsCelebBehaviourSet(a, phsCelebMoveKindOf(mi->motionId), -1, uint8_t(r + 1), 0, 16);
}
