// The scorer's team-mates in the celebration: the pre-steps that set the
// movement targets before the handlers, the formation slot each heads for,
// the two partners of the pair pose, the way home and the pace matching of
// group kind 6.
#include "prg/scenes/celebration/mates_local.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/scenes/goal_scene_pending.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// ---------------------------------------------------------------------------
// Pre-steps.

void phsCelebSteerToSpot(SceneActor *actor)
{
    // A man with a queue place from 1 to 8 keeps the target he already has, and the shared spot
    // stays as it was.
    if (hasPlace(actor->work))
        return;
    phsCelebSteer(actor);
    // The spot is a shared copy of the steering result. phsCelebScorerSteer reads it in phase 0,
    // so the steering call has to come before these two lines.
    state().spotX = actor->player->targetX;
    state().spotZ = actor->player->targetZ;
}

// Picks the scorer's target by his phase; for any other actor it does nothing. Phases 1, 2 and 7
// and the fallback share the common steering, while the other cases write a point directly.
void phsCelebScorerSteer(SceneActor *actor)
{
    if (!phsCelebIsScorer(actor))
        return;
    PlayerObject *p = actor->player;
    uint8_t ph = phsCelebPhaseGet(actor);
    if (ph > 7) {
        // Leads his own position by 16 steps of his velocity, so the target keeps moving ahead of
        // him along his present course. At zero velocity it is the spot he stands on.
        p->targetX = p->posX + 16.0f * p->velX;
        p->targetZ = p->posZ + 16.0f * p->velZ;
    } else if (ph == 0) {
        p->targetX = state().spotX;
        p->targetZ = state().spotZ;
    } else if (ph == 1 || ph == 2 || ph == 7) {
        phsCelebSteer(actor);
        // In zone class 1 the sub-action becomes 1, with two exceptions: group 6 with its own
        // style already loaded, and a sub-action of 2, which is left standing.
        if (phsCelebZoneClass(actor) == 1 && !(state().group == 6 && phsCelebStyleLoaded() == state().styleIndex) &&
            p->actSub != 2)
            p->actSub = 1;
    } else if (phsCelebIsStopTurn(p->motion->motionId)) {
        // During a stop turn the target sits 256 units ahead on his heading, so it turns with him
        // and does not pull him to one side.
        along(p->posX, p->posZ, p->heading, 256, &p->targetX, &p->targetZ);
    } else {
        phsCelebSteer(actor);
    }
}

// ---------------------------------------------------------------------------
// Slot targets: the formation slot a team-mate heads for, led by the frames
// he needs to get there so that he meets the moving scorer or pose.

enum SlotBase : uint8_t { FROM_SCORER, FROM_ANCHOR, FROM_ANCHOR2 };

// The scorer's clip mirror also applies to slots hung on the two anchors, so a formation flips as
// a whole with his clip.
static int32_t scorerMirror() { return scorerPlayer()->motion->mirror; }

// The point of offset (a, b) turned into place from the base at the scale.
static void offsetPoint(SlotBase base, float a, float b, float scale, float out[2])
{
    // An anchor base gives a point independent of where the scorer is now, while FROM_SCORER
    // follows him from call to call.
    const CelebState &st = state();
    if (base == FROM_SCORER)
        phsCelebOffsetFromActor(phsCelebScorer(), a, b, scale, out);
    else if (base == FROM_ANCHOR)
        phsCelebOffsetPoint(st.anchorX, st.anchorZ, st.anchorHeading, scorerMirror(), a, b, scale, out);
    else
        phsCelebOffsetPoint(st.anchor2X, st.anchor2Z, st.anchor2Heading, scorerMirror(), a, b, scale, out);
}

static void slotPoint(int32_t i, SlotBase base, float scale, float out[2])
{
    offsetPoint(base, path().slotOffsetX[i], path().slotOffsetZ[i], scale, out);
}

// The side slot's first offset component: on the actor's side of the scorer.
static float sideComponent(SceneActor *actor, int32_t i)
{
    const PlayerObject *s = scorerPlayer();
    const PlayerObject *p = actor->player;
    // The 16-bit wrap splits the circle into two halves. With the scorer facing 0x4000, an actor
    // at bearing 0x2000 gives 0x2000 and sign 1; one at 0x6000 gives 0xE000 and sign -1. The
    // stored sign of the offset is dropped, so the actor's position alone decides the side.
    float sgn = uint16_t(s->facing - mtAngleTo(s->posX, s->posZ, p->posX, p->posZ)) <= 0x8000 ? 1.0f : -1.0f;
    float a = -sgn * std::fabs(path().slotOffsetX[i]);
    return scorerMirror() ? -a : a;
}

// The nearest free slot among the first n within 90 degrees of the actor's
// heading (the first in slot order on equal distance); -1 for none.
static int32_t nearestFreeSlot(SceneActor *actor, int32_t n, SlotBase base, float scale, bool side, float out[2])
{
    const PlayerObject *p = actor->player;
    // Bit i set means slot i is taken. The mask has one bit for each of the eight slots, hence the
    // cap of 8 in the loop whatever n is passed.
    uint8_t mask = phsRecords.celebClock.arcMask;
    int32_t best = -1;
    float bestD = 0.0f;
    for (int32_t i = 0; i < n && i < 8; i++) {
        if ((mask >> i) & 1)
            continue;
        float pt[2];
        if (side)
            offsetPoint(base, sideComponent(actor, i), path().slotOffsetZ[i], scale, pt);
        else
            slotPoint(i, base, scale, pt);
        if (mtAngleDiff(p->facing, mtAngleTo(p->posX, p->posZ, pt[0], pt[1])) >= 0x4000)
            continue;
        float d = mtDistSqF(p->posX, p->posZ, pt[0], pt[1]);
        // The strict comparison keeps the earlier slot on a tie. The point is written together
        // with the index, so when -1 comes back out was never filled, and callers must test the
        // result before reading it.
        if (best < 0 || d < bestD) {
            best = i;
            bestD = d;
            out[0] = pt[0];
            out[1] = pt[1];
        }
    }
    return best;
}

// Adds trunc(f x speed / divisor) along the angle, f = the actor's frames
// to the point at 50 per frame.
static void lead(const PlayerObject *p, const float pt[2], int32_t speed, int32_t angle, float *x, float *z)
{
    // Frames are cut to whole numbers: 1010 units give 20, and anything under 50 units gives 0 and
    // so no lead. The distance is measured to pt and not to the running x and z, so several leads
    // can be added in a row without affecting one another.
    int32_t f = int32_t(std::sqrt(mtDistSqF(p->posX, p->posZ, pt[0], pt[1])) * 0.02f);
    int32_t d = int32_t(float(f * speed) / gameSettings.speedDivisor);
    *x += float(mtCosMul(angle, d));
    *z += float(mtSinMul(angle, d));
}

static void targetScorer(PlayerObject *p)
{
    p->targetX = scorerPlayer()->posX;
    p->targetZ = scorerPlayer()->posZ;
}

// A slot that became too close or off course while the scorer waits for his
// partners sends the actor away.
static void leaveIfOff(SceneActor *actor, int32_t i)
{
    SceneActorWork *w = actor->work;
    // Three things must hold together: the top bit of this slot's fit value, no trigger yet, and a
    // scorer who is ready for the join.
    if (!(w->slotFit[i] & 0x80) || path().trigger != 0 || !phsCelebScorer()->work->joinReady)
        return;
    path().queueCount -= 1;
    // 255 lies outside 1 to 8, so hasPlace and ownSlot treat him as having no place from here on.
    w->queueSlot = 255;
    actor->player->actSub = 143;
}

static int32_t bearingFromScorer(float x, float z)
{
    const PlayerObject *s = scorerPlayer();
    return mtAngleTo(s->posX, s->posZ, x, z);
}

static int32_t signedByMirror(int32_t angle) { return scorerMirror() ? -angle : angle; }

// Chooses a free slot afresh on each call, then shifts its point by two leads. With no slot free
// ahead of him the actor heads for the scorer himself.
void phsCelebSlotTarget(SceneActor *actor, int32_t n)
{
    PlayerObject *p = actor->player;
    const PlayerObject *s = scorerPlayer();
    const CelebState &st = state();
    SlotBase base = st.camHint == 1 ? FROM_ANCHOR : st.camHint == 2 ? FROM_ANCHOR2 : FROM_SCORER;
    float pt[2];
    int32_t i = nearestFreeSlot(actor, n, base, base == FROM_SCORER ? 90.0f : 70.0f, false, pt);
    if (i < 0) {
        targetScorer(p);
        return;
    }
    float x = pt[0], z = pt[1];
    int32_t toActor = bearingFromScorer(p->posX, p->posZ);
    if (st.camHint == 1) {
        // Around the first anchor the two leads add up: one straight back from the anchor's
        // heading, the other along the slot's own turn, which flips with the scorer's mirror.
        lead(p, pt, 3328, st.anchorHeading + 0x8000, &x, &z);
        lead(p, pt, 6400, st.anchorHeading + signedByMirror(path().slotTurn[i]), &x, &z);
    } else if (st.group == 6) {
        int32_t a = st.camHint == 2 ? st.anchor2Heading + signedByMirror(path().slotAngle[i]) - 0x8000
                                    : (s->facing + toActor + 0x8000) / 2;
        lead(p, pt, 6400, a, &x, &z);
    } else {
        lead(p, pt, s->speed, bearingFromScorer(pt[0], pt[1]), &x, &z);
        lead(p, pt, p->speed, s->heading, &x, &z);
    }
    p->targetX = x;
    p->targetZ = z;
    leaveIfOff(actor, i);
}

void phsCelebSideSlotTarget(SceneActor *actor, int32_t n)
{
    PlayerObject *p = actor->player;
    const PlayerObject *s = scorerPlayer();
    float pt[2];
    int32_t i = nearestFreeSlot(actor, n, FROM_SCORER, 80.0f, true, pt);
    if (i < 0) {
        targetScorer(p);
        return;
    }
    float x = pt[0], z = pt[1];
    lead(p, pt, 4352, s->heading, &x, &z);
    lead(p, pt, 6400, bearingFromScorer(pt[0], pt[1]), &x, &z);
    p->targetX = x;
    p->targetZ = z;
    if ((actor->work->slotFit[i] & 0x80) && path().trigger == 0) {
        // Unlike leaveIfOff this does not wait for the scorer to be ready. The slot's bit is set
        // after he has left, so nearestFreeSlot passes over this slot while the bit stands.
        phsCelebQueueLeave(actor);
        phsRecords.celebClock.arcMask |= uint8_t(1u << i);
    }
}

// The actor's own slot (queue place - 1), -1 for a place outside 1-8.
static int32_t ownSlot(SceneActor *actor)
{
    uint8_t q = actor->work->queueSlot;
    return q >= 1 && q <= 8 ? q - 1 : -1;
}

// Works on the place the actor already holds, without searching. Without a valid place the target
// is left untouched.
void phsCelebSlotTargetRun(SceneActor *actor)
{
    int32_t i = ownSlot(actor);
    if (i < 0)
        return;
    PlayerObject *p = actor->player;
    const PlayerObject *s = scorerPlayer();
    const CelebState &st = state();
    bool second = st.camHint == 2;
    float pt[2];
    slotPoint(i, second ? FROM_ANCHOR2 : FROM_SCORER, second ? 100.0f : 90.0f, pt);
    int32_t a = second ? st.anchor2Heading + signedByMirror(path().slotAngle[i]) + 0x8000
                       : (s->facing + 0x8000 + bearingFromScorer(p->posX, p->posZ)) / 2;
    // The bare slot point must be stored first, because lead adds to what the target holds.
    p->targetX = pt[0];
    p->targetZ = pt[1];
    lead(p, pt, 6400, a, &p->targetX, &p->targetZ);
}

// Like phsCelebSlotTargetRun, but the slot hangs on an anchor in both cases: the second for hint
// 2, the first for any other hint.
void phsCelebSlotTargetFixed(SceneActor *actor)
{
    int32_t i = ownSlot(actor);
    if (i < 0)
        return;
    PlayerObject *p = actor->player;
    const CelebState &st = state();
    bool second = st.camHint == 2;
    float pt[2];
    slotPoint(i, second ? FROM_ANCHOR2 : FROM_ANCHOR, second ? 90.0f : 95.0f, pt);
    int32_t a = (second ? st.anchor2Heading : st.anchorHeading) + signedByMirror(path().slotAngle[i]) + 0x8000;
    p->targetX = pt[0];
    p->targetZ = pt[1];
    lead(p, pt, 4352, a, &p->targetX, &p->targetZ);
}

// Searches just the slots in use, and takes the scorer as base for any hint but 2, including hint
// 1, where phsCelebSlotTarget uses the anchor.
void phsCelebSlotTargetNear(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    const PlayerObject *s = scorerPlayer();
    SlotBase base = state().camHint == 2 ? FROM_ANCHOR2 : FROM_SCORER;
    float pt[2];
    int32_t i = nearestFreeSlot(actor, path().usedSlots, base, 90.0f, false, pt);
    if (i < 0) {
        targetScorer(p);
        return;
    }
    float x = pt[0], z = pt[1];
    // The first lead carries the slot forward by the way the scorer covers in the actor's frames;
    // the second pushes it outward from the scorer.
    lead(p, pt, s->speed, s->heading, &x, &z);
    lead(p, pt, p->speed, bearingFromScorer(pt[0], pt[1]), &x, &z);
    p->targetX = x;
    p->targetZ = z;
    leaveIfOff(actor, i);
}

// ---------------------------------------------------------------------------
// The two partners of the pair pose.

// The mean of two angles, taken along the shorter arc.
static int32_t angleMean(int32_t a, int32_t b) { return a + int16_t(uint16_t(b - a)) / 2; }

// The movement kind of the scorer's motion, which sets how wide and how far
// ahead the partners aim.
static bool scorerWalks() { return phsCelebMoveKindOf(scorerPlayer()->motion->motionId) == 1; }
static bool scorerPlays(uint16_t m) { return scorerPlayer()->motion->motionId == m; }

// 1 when the actor (or the second member of the list) comes from the left of
// the reference heading.
static uint8_t pairMirror(int32_t toActor, int32_t ref, uint8_t count, uint8_t second)
{
    // With no valid second member the actor's own side decides. Otherwise the test is reversed,
    // because the second partner stands opposite the first: for a reference of 0x4000, an actor at
    // 0x6000 gives 1, and so does a second member at 0x2000.
    if (count < 2 || second >= MOT_ACTOR_COUNT)
        return uint16_t(toActor - ref) <= 0x8000;
    const PlayerObject *m = &motPlayers[second];
    return uint16_t(bearingFromScorer(m->posX, m->posZ) - ref) > 0x8000;
}

// A partner slot from the scorer: its first component signed by the pair's
// mirror and by the scorer's clip mirror, which the offset from the scorer
// undoes, so the slot lies on the pair's side whichever way his clip plays.
static void partnerFromScorer(int32_t i, float scale, float out[2])
{
    float a = std::fabs(path().slotOffsetX[i]);
    if (path().mirror)
        a = -a;
    if (scorerMirror())
        a = -a;
    offsetPoint(FROM_SCORER, a, path().slotOffsetZ[i], scale, out);
}

// Leads pt by two speeds along two directions at once and overwrites the target. The constant k is
// added to the second distance after the scaling, so it remains even when the actor is already at
// the point.
static void partnerLead(PlayerObject *p, const float pt[2], int32_t s1, int32_t g, int32_t s2, int32_t h, int32_t k)
{
    int32_t u = int32_t(std::sqrt(mtDistSqF(p->posX, p->posZ, pt[0], pt[1])) * 0.02f);
    float div = gameSettings.speedDivisor;
    int32_t d1 = int32_t(float(u * s1) / div);
    int32_t d2 = int32_t(float(u * s2) / div) + k;
    p->targetX = pt[0] + float(mtCosMul(g, d1)) + float(mtCosMul(h, d2));
    p->targetZ = pt[1] + float(mtSinMul(g, d1)) + float(mtSinMul(h, d2));
}

// Settles which side the pair takes and stores it as the mirror that phsCelebPartnerTarget2 reads,
// so the second partner depends on this having run. Hint 3 keeps its own mirror in celebWork2,
// apart from the one in the path.
void phsCelebPartnerTarget1(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    const PlayerObject *s = scorerPlayer();
    const CelebState &st = state();
    CelebPath &pa = path();
    int32_t toActor = bearingFromScorer(p->posX, p->posZ);
    float pt[2];
    if (st.camHint == 3) {
        CelebWork2 &pr = phsRecords.celebWork2;
        pr.mirror = pairMirror(toActor, st.anchorHeading, pr.arcCount, pr.arc[1]);
        phsCelebMirrorStore(phsCelebScorer(), pr.mirror);
        phsCelebOffsetPoint(st.anchorX, st.anchorZ, st.anchorHeading, pr.mirror, pr.slotOffsetX[0], pr.slotOffsetZ[0],
                            scorerWalks() ? 140.0f : 200.0f, pt);
        int32_t slotDir = st.anchorHeading + (pr.mirror ? -pr.slotAngle[0] : pr.slotAngle[0]);
        int32_t g = angleMean(mtAngleTo(st.anchorX, st.anchorZ, p->posX, p->posZ), slotDir);
        partnerLead(p, pt, 3328, g, scorerPlays(MOT_ID_WALK) ? 0 : 3328, angleMean(toActor, st.anchorHeading), 0);
        return;
    }
    pa.mirror = pairMirror(toActor, s->facing, pa.queueCount, pa.queue[1]);
    // During motion 1377 the slot hangs on the first anchor with its stored sign, so the pair's
    // mirror does not move it.
    bool pose = scorerPlays(1377);
    if (pose)
        slotPoint(0, FROM_ANCHOR, 80.0f, pt);
    else
        partnerFromScorer(0, scorerWalks() ? 80.0f : 200.0f, pt);
    int32_t s1 = pose || scorerWalks() ? 3328 : 6400;
    partnerLead(p, pt, s1, angleMean(toActor, bearingFromScorer(pt[0], pt[1])), 3328, angleMean(toActor, s->facing), 0);
}

void phsCelebPartnerTarget2(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    const PlayerObject *s = scorerPlayer();
    const CelebState &st = state();
    const CelebPath &pa = path();
    float pt[2];
    if (st.camHint == 2) {
        // Once he is ready, slow and under 24 frames away, the slot scale drops from 60 to 40,
        // drawing him in for the last steps.
        bool close = actor->work->joinReady && p->speed < 1920 && actor->work->etaFrames < 24;
        phsCelebOffsetPoint(st.anchor2X, st.anchor2Z, st.anchor2Heading, pa.mirror, pa.slotOffsetX[1],
                            pa.slotOffsetZ[1], close ? 40.0f : 60.0f, pt);
        int32_t c = st.anchor2Heading + (pa.mirror ? -pa.slotAngle[1] : pa.slotAngle[1]);
        partnerLead(p, pt, 3328, c, 1664, s->facing, 0);
        return;
    }
    if (st.camHint == 3) {
        const CelebWork2 &pr = phsRecords.celebWork2;
        phsCelebOffsetPoint(st.anchorX, st.anchorZ, st.anchorHeading, pr.mirror, pr.slotOffsetX[1], pr.slotOffsetZ[1],
                            scorerWalks() ? 100.0f : 120.0f, pt);
        int32_t c = st.anchorHeading + (pr.mirror ? -pr.slotAngle[1] : pr.slotAngle[1]);
        partnerLead(p, pt, 6400, c, 1664, st.anchorHeading, scorerWalks() ? 64 : 96);
        return;
    }
    bool pose = scorerPlays(1377);
    if (pose)
        slotPoint(1, FROM_ANCHOR, 80.0f, pt);
    else
        partnerFromScorer(1, scorerWalks() ? 80.0f : 90.0f, pt);
    int32_t c = s->facing + (pa.mirror ? -pa.slotAngle[1] : pa.slotAngle[1]);
    int32_t e = pose ? 4352 : scorerWalks() ? 3328 : 4352;
    // The constant push applies to slots that move with the scorer; the anchored pose gets none.
    int32_t k = pose ? 0 : scorerWalks() ? 64 : 128;
    partnerLead(p, pt, e, c, 3328, s->facing, k);
}

void phsCelebHomeFacing(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    const CelebPath &pa = path();
    if (state().camHint != 4) {
        phsCelebHomeSpot(actor, &p->targetX, &p->targetZ);
        return;
    }
    // An empty queue or an invalid first member leaves both facing and target as they were. The
    // check also guards the index into motPlayers.
    if (pa.queueCount == 0 || pa.queue[0] >= MOT_ACTOR_COUNT)
        return;
    const PlayerObject *m = &motPlayers[pa.queue[0]];
    int32_t b = mtAngleTo(p->posX, p->posZ, m->posX, m->posZ);
    // A deadband of half the first slot's turn to either side: inside it he is not turned at all,
    // which avoids constant small corrections.
    if (mtAngleDiff(b, p->facing) <= pa.slotTurn[0] / 2)
        return;
    p->facing = uint16_t(mtAngleTurnToward(b, p->facing, 192));
    along(p->posX, p->posZ, p->facing, 4096, &p->targetX, &p->targetZ);
}

void phsCelebHomeTarget(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    phsCelebHomeSpot(actor, &p->targetX, &p->targetZ);
    // Runs after the home spot is set and overrides it. Past 12441 in x or 7705 in z he is sent to
    // the centre, unless he is in phase 0 or has move kind 1.
    if (phsCelebPhaseGet(actor) != 0 && actor->work->goMoveKind != 1 &&
        (std::fabs(p->posX) > 12441.0f || std::fabs(p->posZ) > 7705.0f)) {
        p->targetX = 0.0f;
        p->targetZ = 0.0f;
    }
}

void phsCelebHomeTargetAvoid(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    SceneActor *sa = phsCelebScorer();
    const PlayerObject *s = sa->player;
    phsCelebHomeSpot(actor, &p->targetX, &p->targetZ);
    // The scorer is excluded because his distance to himself is zero and would always count as too
    // close. This return also skips the clamp at the end.
    if (std::fabs(p->posX) > 13209.0f || std::fabs(p->posZ) > 8473.0f || p == s)
        return;
    float d2 = mtDistSqF(p->posX, p->posZ, s->posX, s->posZ);
    bool ahead = mtAngleDiff(p->facing, p->playerAngle[s->id]) < 0x4000;
    // Within 1536 units he sidesteps whatever the direction; from there to 2560 the scorer must be
    // less than 90 degrees off his facing. At 2000 units a scorer behind him is ignored.
    if (d2 < 1536.0f * 1536.0f || (d2 < 2560.0f * 2560.0f && ahead))
        phsCelebSidestep(sa, actor);
    // Comes last so that it also covers a target changed by the sidestep. A targetX of 13500
    // becomes 13209, while 13300 is inside the limit and stays.
    clampTarget(p);
}

// ---------------------------------------------------------------------------
// Pace matching of group kind 6.

void phsCelebPaceMatch(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    SceneActorWork *w = actor->work;
    if (!hasPlace(w))
        return;
    const CelebPath &pa = path();
    int32_t q = w->queueSlot - 1;
    float dist = std::sqrt(mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ));
    // Whole frames to the current target at speed 6400, so the slot target must be set before this
    // runs.
    int32_t f = int32_t(dist * gameSettings.speedDivisor / 6400.0f);
    // Halving turns clip time into frames, as is done with the motion time below: a join at 80
    // with a lead of 20 gives 30.
    float J = (pa.slotJoinFrame[q] - pa.slotLeadFrames[q]) * 0.5f;
    const PlayerObject *s = scorerPlayer();
    uint8_t hint = state().camHint;
    uint8_t kind = w->goMoveKind;
    if (hint == 2) {
        // The frames left to the join, not rounded: f is whole frames, the
        // join time can fall between two.
        float k = std::max(0.0f, J - s->motion->time * 0.5f);
        float ff = float(f);
        if (kind == 2 && f < 16)
            return;
        // The later he is, the higher the kind. With k at 20, f up to 15 gives 2, 16 to 19 gives
        // 3, 20 to 36 keeps the present kind, 37 to 52 gives 4 and 53 or more gives 5. The gap
        // where nothing changes stops him from flickering between kinds.
        if (k == 0.0f)
            kind = 5;
        else if (ff + 4.0f < k)
            kind = 2;
        else if (ff < k)
            kind = 3;
        else if (ff - k > 32.0f)
            kind = 5;
        else if (ff - k >= 17.0f)
            kind = 4;
    } else if (hint == 0) {
        int32_t toScorer = p->playerAngle[s->id];
        int32_t toTarget = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ);
        // 18433 is a little over 101 degrees. Within it the target lies roughly on the scorer's
        // side, and f is compared with the full join time: for 40, f below 24 gives 2, 24 to 31
        // gives 3, 32 to 39 gives 4, 40 to 56 changes nothing and 57 or more gives 5.
        if (mtAngleDiff(toScorer, toTarget) < 18433) {
            float t = J;
            if (float(f + 16) < t)
                kind = 2;
            else if (float(f + 8) < t)
                kind = 3;
            else if (float(f) < t)
                kind = 4;
            else if (float(f) > t + 16.0f)
                kind = 5;
        } else {
            // The slot lies well away from the scorer's direction, so its target is replaced by
            // the scorer's position and the time comparison is dropped.
            p->targetX = s->posX;
            p->targetZ = s->posZ;
            kind = 2;
        }
    }
    // The setter is called on a real change, not on every frame. Hints other than 0 and 2 arrive
    // here with the kind untouched and so do nothing.
    if (kind != w->goMoveKind)
        phsCelebMoveKindSet(actor, kind);
}
