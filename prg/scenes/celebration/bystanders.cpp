// The team-mates outside the kind's routine: they chase the
// scene (7-10), run on ahead after a sprint (11), react to the scorer with a
// short gesture (12, 13) or walk over to their nearest team-mate (128, 129).
// Also the small helpers the follow-up files share.
#include "prg/scenes/celebration/celeb_follow.h"

#include <cmath>

#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// ---------------------------------------------------------------------------
// Shared helpers.

MotionInstance *phsCelebMot(SceneActor *a) { return a->player->motion.get(); }

int32_t phsCelebPlayOn(SceneActor *a)
{
    // Steering comes before the step and the end test after it, so the call that plays the last
    // step already reports the end.
    phsMotionSteer(a);
    motStepForward(phsCelebMot(a));
    return motIsFinished(phsCelebMot(a));
}

int32_t phsCelebHomeBearing(SceneActor *a)
{
    float x, z;
    phsCelebHomeSpot(a, &x, &z);
    return mtAngleTo(a->player->posX, a->player->posZ, x, z);
}

// From 0xF000 to 0x1000 the turn wraps to 0x2000 and gives 0; the way back is 0xE000 and gives 1.
// Exactly half a circle gives 0.
int32_t phsCelebTurnsLeft(int32_t from, int32_t to) { return uint16_t(to - from) > 0x8000 ? 1 : 0; }

int32_t phsCelebActive(const PlayerObject *p) { return p->actState == CELEB_STATE && p->motion->live; }

void phsCelebForEachOutfield(PhsCelebMateFn fn)
{
    int32_t first = motPlayers[phsCelebScorerId()].side == 0 ? 2 : 13;
    // There is no filter on the scorer: if he is an outfield player, fn is called for him as well.
    for (int32_t id = first; id < first + 10; id++)
        fn(phsActorGet(id));
}

void phsCelebAhead(const PlayerObject *p, uint16_t heading, int32_t dist, float *x, float *z)
{
    *x = p->posX + float(mtCosMul(heading, dist));
    *z = p->posZ + float(mtSinMul(heading, dist));
}

// Points on the limits count as on the pitch. phsCelebIdle repeats both numbers for the scorer's
// path, so keep them alike.
int32_t phsCelebOnPitch(float x, float z) { return std::fabs(x) <= 13465.0f && std::fabs(z) <= 8729.0f; }

void phsCelebWalkModeFromMotion(SceneActor *a)
{
    // Motion ids unknown to phsCelebMoveKindOf count as kind 1 and so get the walk mode 128.
    a->player->moveStep = phsCelebMoveKindOf(phsCelebMot(a)->motionId) == 1 ? 128 : 135;
}

static const PlayerObject *scorerObj() { return &motPlayers[phsCelebScorerId()]; }

// ---------------------------------------------------------------------------
// Chase and run-out.

void phsCelebChase(SceneActor *a) { phsCelebGoTo(a, a->player->targetX, a->player->targetZ); }

void phsCelebRunOut(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    bool arrived = phsCelebGoTo(a, p->targetX, p->targetZ) != 0;
    bool end = arrived;
    // Only motion 1208 can end before arrival, at frame 68; with any other motion the run lasts
    // until the target is reached.
    if (mi->motionId == 1208) {
        // Half the run-outs skip the slowing stretch: from frame 70 on the run
        // never meets frame 68 and ends only on arrival.
        if (motIsAtFrame(mi, 32.0f) && mtRandom(2) != 0)
            motStart(mi, 1208, 70.0f);
        if (motIsAtFrame(mi, 68.0f))
            end = true;
    }
    if (!end)
        return;
    // 1664 is the set speed of kind 1. A player at 1664 goes on as kind 3 in sub-state 8, one at
    // 1663 as kind 1 in sub-state 10; after an own goal both go to 145.
    uint8_t kind = p->speed >= 1664 ? 3 : 1;
    phsCelebBehaviourSet(a, kind, -1, 0, 0, 1);
    if (matchState.ownGoal)
        p->actSub = 145;
    else
        p->actSub = kind == 1 ? 10 : 8;
}

// ---------------------------------------------------------------------------
// The visit to the nearest team-mate.

static uint8_t nearestMate(const PlayerObject *p) { return p->nearList[p->side][0]; }

static void aimAt(PlayerObject *p, uint8_t id)
{
    // The neighbour list can hold an id outside the actor table; the scorer then serves as the
    // target.
    if (id >= MOT_ACTOR_COUNT)
        id = phsCelebScorerId();
    p->targetX = motPlayers[id].posX;
    p->targetZ = motPlayers[id].posZ;
}

void phsCelebToNearestStart(SceneActor *a)
{
    PlayerObject *p = a->player;
    // The target must be set first, since phsCelebGoTo below is given these coordinates.
    aimAt(p, nearestMate(p));
    phsCelebBehaviourSet(a, 1, -1, uint8_t(mtRandom(3)), 0, 1);
    phsCelebGoTo(a, p->targetX, p->targetZ);
    p->actSub = 129;
}

static void stopNearScene(SceneActor *a)
{
    phsCelebActionSet(a, 0);
    phsCelebMoveKindSet(a, 2);
    a->player->actSub = 9;
}

void phsCelebToNearestRun(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint8_t n = nearestMate(p);
    uint8_t sid = phsCelebScorerId();
    int32_t fps = int32_t(gameSettings.frameRate);
    // Aimed afresh on every call, because the team-mate may be moving too.
    aimAt(p, n);
    uint32_t ds = p->playerDistSq[sid];
    // Without a valid neighbour the distance is 0, which counts as "arrived" below and turns a
    // joining actor toward the scorer.
    uint32_t dn = n < MOT_ACTOR_COUNT ? p->playerDistSq[n] : 0;
    // Distances are compared squared: 14745600 is 3840 units, and 589824 further down is 768.
    if (ds < 14745600u) {
        stopNearScene(a);
    } else if (2 * phsRecords.celebClock.frame > uint32_t(15 * fps) && mtRandom(3 * fps) == 0) {
        // Possible once the clock passes 7.5 times the frame rate, from frame 451 at a rate of 60,
        // and then with a chance of 1 in 180 per call.
        p->actSub = 145;
    } else if (p->keeper.joinTrait != 0) {
        if (dn > 14745600u) {
            phsCelebMoveKindSet(a, 2);
        } else if (dn < 589824u) {
            // Close to the team-mate he heads for the scorer instead. This holds for the current
            // call only, as the next one aims at the team-mate again.
            aimAt(p, sid);
            if (mtRandom(3 * fps) == 0)
                stopNearScene(a);
        }
    }
    // Runs even when the sub-state has just changed, so the actor still moves in that frame.
    phsCelebGoTo(a, p->targetX, p->targetZ);
}

// ---------------------------------------------------------------------------
// Reactions.

struct Gesture {
    uint16_t motion;
    // The distance to the target, in pitch units, within which the gesture may start.
    int16_t  reach;
    // The point of the running motion's cycle, in 10000ths, at which the gesture takes over. It
    // holds for equal mirror flags; phsCelebIdle shifts it by half a cycle otherwise.
    int16_t  phase;
    uint8_t  flip;
};

static const Gesture kGestures[] = {
    {1216, 1536, 4500, 0}, {1217, 1536, 5000, 0}, {1218, 1536, 7500, 1}, {1219, 1536, 3000, 1},
    {1220, 1792, 7500, 0}, {1221, 1536, 8000, 0}, {1244, 1536, 1000, 0}, {1245, 2048, 1666, 0},
    {1295, 1280, 0, 0},    {1296, 1280, 0, 0},    {1339, 1280, 0, 0},    {1304, 1280, 6000, 0},
    {1341, 1280, 6000, 0}, {1305, 1280, 1000, 0}, {1321, 1024, 3333, 0}, {1322, 1024, 0, 0},
    {1323, 1024, 4000, 0}, {1324, 1024, 9000, 1}, {1340, 1280, 7000, 0}, {1342, 1280, 7000, 0},
    {1344, 1280, 7000, 0}, {1343, 1280, 5000, 0}, {1372, 1280, 5000, 0}, {1345, 1280, 8333, 0},
    {1397, 1280, 8333, 0}, {1371, 1280, 7500, 0}, {1398, 1280, 7500, 0}, {1378, 2560, 7000, 0},
    {1379, 2560, 6500, 0}, {1380, 2560, 4500, 0}, {1381, 1536, 7000, 0}, {1382, 1536, 0, 0},
    {1385, 1536, 0, 0},    {1386, 1536, 0, 0},    {1387, 1536, 0, 0},    {1383, 1536, 6000, 0},
    {1395, 1280, 6666, 0},
};

static const Gesture *gestureOf(uint16_t m)
{
    for (const Gesture &g : kGestures)
        if (g.motion == m)
            return &g;
    return nullptr;
}

// The motion of the first neighbour (own side, nearest first) who is
// gesturing, else 0: the actor avoids repeating it.
static uint16_t neighbourGesture(const PlayerObject *p)
{
    for (int32_t i = 0; i < 11; i++) {
        uint8_t id = p->nearList[p->side][i];
        if (id >= MOT_ACTOR_COUNT)
            break;
        if (motPlayers[id].actSub == 13)
            return motPlayers[id].motion->motionId;
    }
    return 0;
}

static uint16_t drawUnlike(const uint16_t *list, int32_t n, uint16_t prev)
{
    uint16_t g;
    // Needs at least one motion in the list that differs from prev, or it would never end. A prev
    // of 0 matches none, so the first draw stands.
    do {
        g = list[mtRandom(n)];
    } while (g == prev);
    return g;
}

// The gesture by the direction of the home spot (16 sectors of the facing).
static uint16_t homeGesture(SceneActor *a)
{
    PlayerObject *p = a->player;
    uint16_t prev = neighbourGesture(p);
    // Each sector is 4096 wide, or 22.5 degrees, with 15 and 0 on either side of straight ahead. A
    // turn of 0x3800 falls in sector 3 and draws from kSide.
    uint32_t sector = uint16_t(phsCelebHomeBearing(a) - p->facing) >> 12;
    static const uint16_t kSide[6] = {1245, 1221, 1322, 1385, 1386, 1387};
    static const uint16_t kBack[5] = {1217, 1323, 1381, 1382, 1383};
    switch (sector) {
    case 0: case 15: return prev == 1321 ? 1216 : 1321;
    case 1: case 2: return 1220;
    case 3: case 4: case 11: case 12: return drawUnlike(kSide, 6, prev);
    case 5: case 6: case 9: case 10: return prev == 1218 ? 1244 : 1218;
    case 7: case 8: return drawUnlike(kBack, 5, prev);
    default: return prev == 1324 ? 1219 : 1324;
    }
}

static void gestureStart(SceneActor *a, uint16_t g, uint8_t mirror, int32_t blend)
{
    MotionInstance *mi = phsCelebMot(a);
    // Stays set while the gesture plays; phsCelebIdleGesture clears it at the end.
    a->work->inScene = 1;
    motStart(mi, g, 0.0f);
    mi->mirror = mirror;
    motSetSpeedPercent(mi, mtRandomSigned(30));   // 70-130 % of the clip's rate
    motBlendSelf(mi, blend);
    // Sub-state 13 is also what neighbourGesture looks for, so from here on the neighbours avoid
    // this motion.
    a->player->actSub = 13;
}

// The gesture toward a scorer running on, by how far round he must look.
static uint16_t runningGesture(int32_t a1, int32_t speed)
{
    // The limits are 30, 70 and 130 degrees, with 65536 to the full circle.
    float d = float(a1);
    if (speed < 6400) {
        if (d <= 5461.33f) return 1371;
        if (d <= 12743.11f) return 1395;
        if (d <= 23665.78f) return mtRandom(2) != 0 ? 1398 : 1372;
        return 1397;
    }
    static const uint16_t k30[3] = {1344, 1345, 1371}, k70[3] = {1342, 1343, 1395};
    static const uint16_t k130[4] = {1340, 1341, 1372, 1398};
    if (d <= 5461.33f) return k30[mtRandom(3)];
    if (d <= 12743.11f) return k70[mtRandom(3)];
    if (d <= 23665.78f) return k130[mtRandom(4)];
    return mtRandom(2) != 0 ? 1397 : 1339;
}

static void dropOut(SceneActor *a, uint8_t kind, uint16_t sub)
{
    phsCelebMoveKindSet(a, kind);
    a->player->actSub = sub;
}

void phsCelebIdle(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *s = scorerObj();
    MotionInstance *mi = phsCelebMot(a);
    uint8_t h = phsCelebCamHintGet();
    phsCelebGoTo(a, p->targetX, p->targetZ);
    int32_t toActor = s->playerAngle[p->id];
    // a1 and a2 tell how far the actor lies off the scorer's facing and off his heading; a3 is how
    // far the actor would have to turn to face the scorer.
    int32_t a1 = mtAngleDiff(s->facing, toActor);
    int32_t a2 = mtAngleDiff(s->heading, toActor);
    int32_t a3 = mtAngleDiff(p->facing, p->playerAngle[s->id]);
    // Measured after this call's movement, and to the actor's own target rather than to the
    // scorer.
    float dt = mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ);
    uint16_t g;
    int32_t side;
    if (h == 4) {
        side = phsCelebSideOfHome(a);
        int32_t am = mtAngleDiff(p->heading, s->heading);
        g = 0;
        // The limits are 50 and 110 degrees. Between them, or in front of the scorer with headings
        // 90 degrees or more apart, g stays 0 and the draw below decides.
        if (float(a1) < 9102.22f) {
            if (am < 16384)
                g = 1304;
        } else if (float(a1) >= 20024.89f) {
            if (am >= 16384) {
                dropOut(a, 2, 9);
                return;
            }
            g = mtRandom(2) != 0 ? 1296 : 1295;
        }
        if (g == 0) {
            int32_t r = mtRandom(4);
            g = r == 0 ? 1378 : r == 1 ? 1380 : 1305;
        }
    } else if (s->speed > 2496 && (h == 0 || (h == 2 && phsRecords.celebPath.count == 0))) {
        float px, pz;
        phsCelebAhead(s, s->heading, 2560, &px, &pz);
        side = phsCelebSideOfPoint(a, px, pz);
        // The scorer is about to run off the pitch, so no gesture is aimed at him.
        if (std::fabs(px) > 13465.0f || std::fabs(pz) > 8729.0f) {
            dropOut(a, 2, 9);
            return;
        }
        // More than 150 degrees off the scorer's facing means he has already run past.
        if (float(a1) > 27306.67f) {
            dropOut(a, 1, 10);
            return;
        }
        g = runningGesture(a1, s->speed);
    } else if (h == 2 && s->speed > 2496 && a->work->distToScorer < 1536 && float(a2) < 12743.11f) {
        // The scorer runs past close by: the reaction starts at once.
        float px, pz;
        phsCelebAhead(s, s->heading, 2560, &px, &pz);
        side = phsCelebSideOfPoint(a, px, pz);
        if (phsCelebIsSpecialMove(a))
            g = mtRandom(2) != 0 ? 1400 : 1370;
        else
            g = mtRandom(2) != 0 ? 1318 : 1317;
        // These four motions have no row in kGestures, so neither reach nor phase is awaited.
        gestureStart(a, g, uint8_t(1 - side), 16);
        return;
    } else {
        side = phsCelebSideOfHome(a);
        g = homeGesture(a);
    }
    const Gesture *row = gestureOf(g);
    float w = row ? float(row->reach) : 1280.0f;
    int32_t f = row ? row->phase : 0;
    // Must come before the mirror comparison, which needs the side the gesture will really play
    // on.
    if (row && row->flip)
        side = 1 - side;
    // Opposite mirror flags put the steps half a cycle apart, so phase 7500 becomes 2500.
    if (mi->mirror != side)
        f = (f + 5000) % 10000;
    // Still out of reach. The choice is not stored, so the next call picks a gesture again.
    if (dt > w * w)
        return;
    // With a reach of 1536 he waits for the phase between 1024 and 1536 units, starts at once
    // between 768 and 1024, and gives up below 768. With a reach of 1024 both inner limits are
    // 512, so there is no immediate start.
    if (dt < (w - 512.0f) * (w - 512.0f)) {
        if (dt < (w / 2.0f) * (w / 2.0f) || a3 > 8192) {
            p->actSub = 145;
            return;
        }
        // Taking the current phase as the wanted one lets the test below pass without waiting.
        f = motGetPhase(mi);
    } else if (a3 > 8192) {
        return;
    }
    if (motIsAtPhase(mi, f))
        gestureStart(a, g, uint8_t(side), 10);
}

static bool repeatsGesture(uint16_t m)
{
    return (m >= 1216 && m <= 1221) || (m >= 1321 && m <= 1323) || (m >= 1381 && m <= 1383) ||
           (m >= 1385 && m <= 1387);
}

static bool runningReaction(uint16_t m)
{
    // These are exactly the motions runningGesture can return; one added there belongs here too,
    // or its player leaves for 145 instead of 9.
    return (m >= 1339 && m <= 1345) || m == 1371 || m == 1372 || m == 1395 || m == 1397 || m == 1398;
}

void phsCelebIdleGesture(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    uint8_t h = phsCelebCamHintGet();
    // The returned end flag is not used, because the loop below may set the time back; the end is
    // tested again after that.
    phsCelebPlayOn(a);
    uint16_t m = mi->motionId;
    if (repeatsGesture(m) && motIsAtFrame(mi, motRecTime(mi->record.syncEnd))) {
        uint8_t sid = phsCelebScorerId();
        uint32_t d2 = p->playerDistSq[sid];
        // The middle part repeats nine times in ten while the scorer is between 768 and 2048 units
        // away and within 22.5 degrees of the actor's facing; otherwise the clip plays out.
        if (d2 > 589824u && d2 < 4194304u && mtAngleDiff(p->facing, p->playerAngle[sid]) < 4096 &&
            mtRandom(10) != 0)
            mi->time = motRecTime(mi->record.syncStart);
    }
    if (!motIsFinished(mi))
        return;
    p->actSub = runningReaction(m) && (h == 0 || h == 2) ? 9 : 145;
    motChainNext(mi);
    a->work->inScene = 0;
}
