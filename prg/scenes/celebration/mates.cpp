// The scorer's team-mates in the celebration: the fit of each queued
// team-mate to each formation slot, the tests that let him step into a slot
// or make him give up, the chase sub-states and targets and the queue.  The
// slot targets, the pair partners and the pace matching are in
// mates_slots.cpp.
#include "prg/scenes/celebration/mates_local.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/scenes/goal_scene_pending.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// A team-mate whose kind gave him no follow-on sub-state never takes a
// place (his chase step keeps him chasing), so the queue walks pass over
// him as they pass over those already placed: were he first among those
// without a place, nobody behind him could ever queue.
static bool neverQueues(uint8_t id) { return motPlayers[id].actPending == CELEB_FOLLOW_NONE; }

// ---------------------------------------------------------------------------
// Slot fit.

void phsCelebSlotFitUpdate(SceneActor *actor)
{
    // Each slot gets a byte of bits that the join tests read: 0x04, 0x02 and 0x01 for closeness,
    // 0x10 and 0x20 for the side, 0x40 for the facing and 0x80 for a position that rules the slot
    // out. An early return leaves the previous bytes standing.
    PlayerObject *p = actor->player;
    SceneActorWork *w = actor->work;
    SceneActor *sa = phsCelebScorer();
    const PlayerObject *s = sa->player;
    if (p == s || p->side != s->side || w->distToScorer > 4608 || w->queueSlot == 0 || w->queueSlot == 255)
        return;
    const CelebState &st = state();
    const CelebPath &pa = path();
    uint8_t group = st.group;
    float dist;
    int32_t a, b;
    // The distance, the bearing to the actor and the heading must share one reference point: the
    // second anchor for these groups, else the scorer, and then only while neither man is in a
    // scene.
    if ((group == 6 || group == 7 || group == 8) && st.camHint == 2) {
        dist = std::sqrt(mtDistSqF(p->posX, p->posZ, st.anchor2X, st.anchor2Z));
        a = mtAngleTo(st.anchor2X, st.anchor2Z, p->posX, p->posZ);
        b = st.anchor2Heading;
    } else {
        if (sa->work->inScene || w->inScene)
            return;
        dist = float(w->distToScorer);
        a = mtAngleTo(s->posX, s->posZ, p->posX, p->posZ);
        b = s->facing;
    }
    int32_t d = mtAngleDiff(p->facing, b);
    int32_t e = mtAngleDiff(p->facing, a);
    bool mirrored = s->motion->mirror != 0;
    for (int32_t i = 0; i < pa.usedSlots && i < 8; i++) {
        int32_t g = mtAngleDiff(b + pa.slotTurn[i], a);
        int32_t h = mtAngleDiff(b - pa.slotTurn[i], a);
        // Both angles are reduced to their size without sign before they are compared, so one slot
        // angle serves either side: 0x4000 and -0x4000 count the same.
        int32_t l = mtAngleDiff(d, mtAngleDiff(0, pa.slotAngle[i]));
        float range = float(pa.slotRange[i]);
        // At most one closeness bit is set. For a range of 400, a distance of 390 gives 0x04, 500
        // gives 0x02, 700 gives 0x01 and 800 gives none.
        uint8_t f = dist < range ? 0x04 : dist < range + 128.0f ? 0x02 : dist < range + 384.0f ? 0x01 : 0;
        if (group != 6 && group != 8) {
            if (pa.slotRange[i] > 320) {
                // Assigned, not or-ed, so being too close also drops the closeness bit. A range of
                // 400 rules out distances under 240; the branch for ranges up to 320 uses three
                // quarters, which for 320 is also 240.
                if (dist < range - 160.0f)
                    f = 0x80;
            } else if (dist < float(pa.slotRange[i] * 3 / 4)) {
                f = 0x80;
            }
        } else if (w->distToScorer < 1024) {
            int32_t t = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ);
            // Here closeness alone does not rule him out. The bit is added when his heading is
            // over 0x2800 off his target, and only with the target at least 112 away, as the
            // bearing to a nearer one swings too easily.
            if (mtAngleDiff(p->heading, t) > 0x2800 && mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) >= 12544.0f)
                f |= 0x80;
        }
        // The limit is 10 degrees. The side bits are relative to the scorer's mirror: 0x10 is the
        // side that suits the pose as he now plays it, 0x20 the one that needs the other mirror.
        if (float(g) < 1820.44f)
            f |= mirrored ? 0x20 : 0x10;
        if (float(h) < 1820.44f)
            f |= mirrored ? 0x10 : 0x20;
        // Within 60 degrees of the slot's angle, and turned more than a quarter away from the line
        // that leads outward from the reference, so he faces back toward it.
        if (float(l) < 10922.67f && e > 16384)
            f |= 0x40;
        w->slotFit[i] = f;
    }
}

// ---------------------------------------------------------------------------
// Join tests.

static bool phaseTest(uint8_t fit, int32_t i)
{
    // A phase of 0 or above 9999 sets no timing, and a man already within range need not wait for
    // it.
    uint16_t ph = path().slotPhase[i];
    if (ph > 9999 || ph == 0 || (fit & 0x04))
        return true;
    const MotionInstance *mi = scorerPlayer()->motion.get();
    // The other side meets the same pose half a cycle later: slot phase 7000 becomes 12000 and
    // wraps to 2000.
    return motIsAtPhase(mi, (fit & 0x20) ? (ph + 5000) % 10000 : ph) != 0;
}

static bool scorerGoing(SceneActor *sa)
{
    uint8_t ph = phsCelebPhaseGet(sa);
    return ph == 2 || ph > 5;
}

// Wants 0x10 with 0x04 or 0x02; the outermost closeness bit is not enough. It is more than a
// query: a blocked approach sets trigger to 255, and phsCelebMayQueue and phsCelebMayQueueGroup6
// then let no one else queue.
int32_t phsCelebSlotReady(SceneActor *actor)
{
    SceneActorWork *w = actor->work;
    if (!hasPlace(w))
        return 0;
    uint8_t fit = w->slotFit[w->queueSlot - 1];
    if (fit & 0x07) {
        if (phsCelebJoinBlocked(actor)) {
            path().trigger = 255;
            return 0;
        }
    } else if (fit & 0x80) {
        return 0;
    }
    return (fit & 0x10) && (fit & 0x06);
}

// The actor must be counted in queueCount when this is called, as the subtraction has no lower
// limit. The lower count can let another team-mate queue, unless the caller also sets trigger to
// 255.
static void giveUp(SceneActor *actor)
{
    path().queueCount -= 1;
    actor->player->actSub = 143;
}

// Joins only the slot that matches his queue place. Places count from 1 and slots from 0, so place
// 3 uses slotFit[2] and mask bit 2. Once bit 0 is set, nobody joins this way any more.
int32_t phsCelebJoinOwnSlot(SceneActor *actor)
{
    SceneActor *sa = phsCelebScorer();
    CelebPath &pa = path();
    SceneActorWork *w = actor->work;
    if (sa->work->inScene || !scorerGoing(sa) || state().camHint == 3 || (phsRecords.celebClock.arcMask & 1))
        return 0;
    uint8_t b = w->queueSlot;
    if (b < 1 || b > 8)
        return 0;
    uint8_t fit = w->slotFit[b - 1];
    if (!((fit & 0x30) && (fit & 0x06) && phaseTest(fit, b - 1) && (fit & 0x40)))
        return 0;
    if (!(fit & 0x80) && !phsCelebJoinBlocked(actor)) {
        pa.queuePos = uint8_t(b - 1);
        phsRecords.celebClock.arcMask |= uint8_t(1u << (b - 1));
        return 1;
    }
    // Reached with the timing right but the way shut: he drops out, and trigger 255 closes the
    // queue behind him too.
    giveUp(actor);
    pa.trigger = 255;
    return 0;
}

// Unlike phsCelebJoinOwnSlot, this takes the first free slot that fits, whatever his queue place,
// and also records the mirror the pose needs.
int32_t phsCelebJoinAnySlot(SceneActor *actor)
{
    SceneActor *sa = phsCelebScorer();
    CelebPath &pa = path();
    uint8_t &mask = phsRecords.celebClock.arcMask;
    if (pa.trigger != 0 || sa->work->inScene || !scorerGoing(sa))
        return 0;
    for (int32_t i = 0; i < pa.usedSlots && i < 8; i++) {
        uint8_t fit = actor->work->slotFit[i];
        if ((mask >> i) & 1)
            continue;
        if (!((fit & 0x30) && (fit & 0x06) && phaseTest(fit, i) && (fit & 0x40)))
            continue;
        // Marked before the blocked test, so the slot is used up even if he gives up, and no one
        // else tries for it.
        mask |= uint8_t(1u << i);
        if ((fit & 0x80) || phsCelebJoinBlocked(actor)) {
            giveUp(actor);
            return 0;
        }
        // A slot on the other side flips the scorer's mirror: mirror 1 with 0x20 set gives 0,
        // without it 1 stays.
        pa.mirror = uint8_t(sa->player->motion->mirror ^ ((fit & 0x20) ? 1 : 0));
        pa.queuePos = uint8_t(i);
        return 1;
    }
    return 0;
}

// The first free slot on the scorer's side of the reference heading, in
// reach: taken when the actor faces it and nobody screens the scorer, else he
// gives up.  A late join marks the slot taken, an early one keeps the
// scorer's mirror for the pose.
static int32_t joinSide(SceneActor *actor, bool late)
{
    CelebPath &pa = path();
    uint8_t &mask = phsRecords.celebClock.arcMask;
    for (int32_t i = 0; i < pa.usedSlots && i < 8; i++) {
        uint8_t fit = actor->work->slotFit[i];
        if (((mask >> i) & 1) || !(fit & 0x10) || !(fit & 0x06))
            continue;
        // The first slot that matches side and range decides; after a failure here the later slots
        // are not tried.
        if ((fit & 0x80) || !(fit & 0x40) || phsCelebJoinBlocked(actor)) {
            giveUp(actor);
            return 0;
        }
        pa.queuePos = uint8_t(i);
        if (late)
            mask |= uint8_t(1u << i);
        else
            pa.mirror = uint8_t(scorerPlayer()->motion->mirror);
        return 1;
    }
    return 0;
}

int32_t phsCelebJoinSideSlot(SceneActor *actor)
{
    if (path().trigger != 0 || phsCelebScorer()->work->inScene || path().usedSlots == 0)
        return 0;
    return joinSide(actor, false);
}

// Possible only once sceneLoopCount is above zero. Neither trigger nor the scorer's scene flag is
// tested, unlike in phsCelebJoinSideSlot.
int32_t phsCelebJoinSlotLate(SceneActor *actor)
{
    if (scorerPlayer()->keeper.sceneLoopCount == 0)
        return 0;
    return joinSide(actor, true);
}

// Looks for a live player of either side within 2048 and 16/256 of a turn, 22.5 degrees, of the
// actor's facing. Leaving the loop at the first one beyond 2048 relies on nearList being ordered
// nearest first.
int32_t phsCelebLaneBlocked(SceneActor *actor)
{
    const PlayerObject *p = actor->player;
    for (uint8_t side : {uint8_t(p->side), uint8_t(p->side ^ 1)}) {
        for (int32_t i = 0; i < 11; i++) {
            uint8_t id = p->nearList[side][i];
            if (id == MT_NO_ACTOR)
                break;
            if (id == p->id || !motPlayers[id].motion->live)
                continue;
            if (p->playerDistSq[id] > 2048u * 2048u)
                break;
            if (mtAngleDiff8(p->playerAngle[id], p->facing) < 16)
                return 1;
        }
    }
    return 0;
}

// Reports whether someone stands between the actor and the scorer. Both lists are the scorer's, so
// the early exits go by distance from him, while the screening test itself uses distance and angle
// from the actor.
int32_t phsCelebScorerScreened(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    const PlayerObject *s = scorerPlayer();
    int32_t a = mtAngleTo(p->posX, p->posZ, s->posX, s->posZ);
    float r = float(actor->work->distToScorer);
    // Team-mates count up to 256 beyond the actor's own distance: at 1000 the search ends past
    // 1256. Those who hold a place are passed over, as they belong at the scorer's side.
    float lim = (r + 256.0f) * (r + 256.0f);
    for (int32_t i = 0; i < 11; i++) {
        uint8_t id = s->nearList[s->side][i];
        if (id == MT_NO_ACTOR)
            break;
        const PlayerObject *m = &motPlayers[id];
        const SceneActorWork *mw = phsActorGet(id)->work;
        if (!m->motion->live || m == p || m == s || hasPlace(mw))
            continue;
        if (float(s->playerDistSq[id]) > lim)
            break;
        // On the line to the scorer within 22.5 degrees and nearer to the actor than the scorer
        // is.
        if (mtAngleDiff8(p->playerAngle[id], a) < 16 && float(p->playerDistSq[id]) < r * r)
            return 1;
    }
    uint8_t k = state().kind;
    // How far from the scorer opponents matter depends on the celebration kind, from 256 for kind
    // 3 to 2048 for the kinds not named.
    float R = k == 3 ? 256.0f : k == 13 ? 768.0f : (k == 6 || k == 7 || k == 11 || k == 12) ? 1024.0f : 2048.0f;
    for (int32_t i = 0; i < 11; i++) {
        uint8_t id = s->nearList[s->side ^ 1][i];
        if (id == MT_NO_ACTOR)
            break;
        const PlayerObject *o = &motPlayers[id];
        if (!o->motion->live)
            continue;
        if (float(s->playerDistSq[id]) > R * R)
            break;
        // Such an opponent blocks wherever he stands relative to the actor, provided he is within
        // R of the scorer.
        if (phsActorGet(id)->work->scorerBearingOff > 0x7000)
            return 1;
        if (mtAngleDiff8(p->playerAngle[id], a) < 16 && float(p->playerDistSq[id]) < r * r)
            return 1;
    }
    return 0;
}

int32_t phsCelebJoinBlocked(SceneActor *actor)
{
    uint8_t k = state().kind;
    if (k == 1 || k == 5) {
        SceneActor *sa = phsCelebScorer();
        if (phsCelebZoneClassDepth(sa) & 0x18) {
            // 13465 is the limit for posX that onPitch uses, so gap is the room left to the end of
            // the pitch. Less than 768, or the scorer's heading within 80 degrees of aimDir,
            // blocks the join before any screening is tested.
            float gap = 13465.0f - std::fabs(actor->player->posX);
            if (gap < 768.0f || float(mtAngleDiff(sa->player->heading, sa->player->aimDir)) < 14563.56f)
                return 1;
        }
    }
    return phsCelebScorerScreened(actor);
}

int32_t phsCelebHeightMismatch(SceneActor *actor)
{
    // Heights matter for these four kinds only; for the others the result is 0 and
    // phsCelebMayQueue is not held up by it.
    uint8_t k = state().kind;
    if (k != 0 && k != 1 && k != 4 && k != 9)
        return 0;
    return phsCelebHeightGap(actor, phsCelebScorer()) > 15;
}

// ---------------------------------------------------------------------------
// Chase.

int32_t phsCelebScorerApproachable(SceneActor *actor)
{
    // The phase and the speed tested first are the actor's own: he must be moving faster than
    // 1664. With a camera hint of 1 to 4 that is enough; otherwise the scorer's phase, actions and
    // sub-state decide as well.
    uint8_t ph = phsCelebPhaseGet(actor);
    if (ph == 0 || ph == 1 || ph == 3 || ph == 4 || ph == 7 || actor->player->speed <= 1664)
        return 0;
    uint8_t hint = state().camHint;
    if (hint >= 1 && hint <= 4)
        return 1;
    SceneActor *sa = phsCelebScorer();
    uint8_t sp = phsCelebPhaseGet(sa);
    if (sp == 1 || sp == 5 || (sa->work->goActionMotion != 0 && sa->work->goRepeat != 0))
        return 0;
    return sa->player->actState == CELEB_STATE && sa->player->actSub != 0;
}

// Position in the scorer's list of his own side, 0 to 10, or 11 for a player who is not in it.
static int32_t rankOf(const PlayerObject *s, uint8_t id)
{
    for (int32_t i = 0; i < 11; i++)
        if (s->nearList[s->side][i] == id)
            return i;
    return 11;
}

static uint8_t rankCode(const PlayerObject *s, uint8_t id)
{
    int32_t i = rankOf(s, id);
    // Spreads the chasers over codes 7 to 9 by rank. With count 3, ranks 1 and 4 get 7, ranks 7
    // and 10 get 9 and the rest get 8.
    if (i > int32_t(path().count) + 1)
        return i % 3 == 1 ? 9 : 8;
    return i % 3 == 1 ? 7 : 8;
}

// Returns the chase sub-state: 7 to 9 while he runs after the scorer, 12 once he is near enough to
// queue. It also sets his target, and clears his go fields when it answers 12.
uint8_t phsCelebChaseCode(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    SceneActor *sa = phsCelebScorer();
    const PlayerObject *s = sa->player;
    // The squared distance of the positions as they are: a team-mate a
    // fraction beyond a band's edge is outside it.
    float c = mtDistSqF(s->posX, s->posZ, p->posX, p->posZ);
    int32_t b = mtAngleTo(s->posX, s->posZ, p->posX, p->posZ);
    // In phase 0 the scorer's targetFacing is used in place of his present facing.
    int32_t ref = phsCelebPhaseGet(sa) != 0 ? s->facing : s->targetFacing;
    int32_t d = mtAngleDiff(ref, b);
    // Must come before the bearing to the target is taken further down, which would otherwise use
    // the target of an earlier step.
    phsCelebChaseTarget(actor);
    bool chasing = p->actSub >= 7 && p->actSub <= 9;
    if (c > 3840.0f * 3840.0f) {
        if (c > 7680.0f * 7680.0f || d > 0x6000)
            return 7;
        // A man already chasing keeps his code, so that changes of rank do not switch it from step
        // to step.
        return chasing ? uint8_t(p->actSub) : rankCode(s, p->id);
    }
    if (phsCelebScorerApproachable(actor)) {
        int32_t r1 = 2560 + 384 * mtRandom(3);
        int32_t r2 = 2560 + 384 * mtRandom(3);
        // Each factor is 2560, 2944 or 3328, so the limit varies from man to man and from step to
        // step. Draws of 2560 and 3328 give 8519680, a distance of about 2919.
        if (c < float(r1 * r2)) {
            SceneActorWork *w = actor->work;
            w->goStopMotion = 0;
            w->goFlags = 0;
            w->goActionMotion = 0;
            w->goMoveKind = 0;
            return 12;
        }
    }
    if (chasing)
        return uint8_t(p->actSub);
    int32_t toTarget = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ);
    if (mtAngleDiff(p->facing, toTarget) < 0x2000 || d < 0x3000)
        return 9;
    return rankCode(s, p->id);
}

// Moves the target 3072 out from the scorer so that the chaser does not cut across his path; it
// applies only within 3072 of him. The flags e and f say on which side of the scorer's facing the
// actor and his target lie.
void phsCelebSidestep(SceneActor *scorer, SceneActor *actor)
{
    const PlayerObject *s = scorer->player;
    PlayerObject *p = actor->player;
    if (mtDistSqF(s->posX, s->posZ, p->posX, p->posZ) >= 3072.0f * 3072.0f)
        return;
    int32_t toActor = mtAngleTo(s->posX, s->posZ, p->posX, p->posZ);
    int32_t a = mtAngleDiff(s->facing, toActor);
    bool e = uint16_t(toActor - s->facing) <= 0x8000;
    int32_t toTarget = mtAngleTo(s->posX, s->posZ, p->targetX, p->targetZ);
    bool f = uint16_t(toTarget - s->facing) <= 0x8000;
    int32_t turn;
    // Ahead of the scorer he goes out at 0x2000 if actor and target share a side, else straight
    // ahead. With facing 0, actor at 0x1000 and target at 0x1800, the new target lies at 0x2000.
    if (a < 0x3000) {
        turn = e == f ? 0x2000 : 0;
    } else if (a < 0x5000) {
        turn = 0x2000;
        // Roughly level with the scorer he stays on his own side, wherever the target was.
        f = e;
    } else {
        int32_t own = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ);
        // From behind, the target is left alone if his way to it already leads a quarter turn or
        // more off the scorer's facing.
        if (mtAngleDiff(own, s->facing) >= 16385)
            return;
        turn = e == f ? 0x2000 : 0x4000;
    }
    if (!f)
        turn = -turn;
    along(s->posX, s->posZ, s->facing + turn, 3072, &p->targetX, &p->targetZ);
}

void phsCelebChaseTarget(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    SceneActor *sa = phsCelebScorer();
    const PlayerObject *s = sa->player;
    const CelebPath &pa = path();
    int32_t b = mtAngleTo(s->posX, s->posZ, p->posX, p->posZ);
    uint8_t hint = state().camHint;
    // A count of 0 is not a full queue, though both numbers are then equal.
    bool full = pa.count != 0 && pa.count == pa.queueCount;
    if (s->actState != CELEB_STATE) {
        along(s->posX, s->posZ, b, 512, &p->targetX, &p->targetZ);
    } else if (hint >= 1 && hint <= 4) {
        int32_t radius = 256;
        if (full) {
            radius = 768;
            for (int32_t i = 0; i < pa.queueCount && i < 8; i++) {
                uint8_t id = pa.queue[i];
                if (id == 0 || id >= MOT_ACTOR_COUNT)
                    continue;
                const PlayerObject *m = &motPlayers[id];
                if (phsActorGet(id)->work->distToScorer < actor->work->distToScorer)
                    continue;
                int32_t t = mtAngleTo(s->posX, s->posZ, m->targetX, m->targetZ);
                if (mtAngleDiff(t, b) >= 4096)
                    continue;
                // Shifts his bearing 5120 past that of the queued man, on the side where he
                // already is, so their targets do not coincide: t at 8192 and b at 9000 give
                // 13312. Only the first man found moves him.
                b = uint16_t(b - t) < 32769 ? t + 5120 : t - 5120;
                break;
            }
        }
        along(s->posX, s->posZ, b, radius, &p->targetX, &p->targetZ);
    } else {
        int32_t own = mtAngleTo(s->posX, s->posZ, s->targetX, s->targetZ);
        // The actor is within 30 degrees of the way the scorer is running, so he gets a target 768
        // off to his own side instead of one in the runner's path.
        if (float(mtAngleDiff(own, b)) < 5461.33f) {
            int32_t side = uint16_t(b - s->heading) <= 0x8000 ? 0x3000 : -0x3000;
            along(s->posX, s->posZ, s->heading + side, 768, &p->targetX, &p->targetZ);
        } else {
            float c = std::sqrt(mtDistSqF(s->posX, s->posZ, p->posX, p->posZ));
            float div = gameSettings.speedDivisor;
            // Aims ahead of the scorer by the ground he covers while the actor closes in. With c
            // 3000, actor speed 1336 and scorer speed 2000, frames equals div and g is 2000. The
            // added 1664 keeps the divisor above zero for a man who stands.
            int32_t frames = int32_t(c * div / float(p->speed + 1664));
            int32_t g = int32_t(float(frames * s->speed) / div);
            along(s->posX, s->posZ, s->heading, g, &p->targetX, &p->targetZ);
            if (full)
                phsCelebSidestep(sa, actor);
        }
    }
    // Last, so that every branch above, the sidestep included, ends with a clamped target.
    clampTarget(p);
}

int32_t phsCelebMayQueue(SceneActor *actor)
{
    SceneActor *sa = phsCelebScorer();
    const CelebPath &pa = path();
    SceneActorWork *w = actor->work;
    if (phsCelebPhaseGet(sa) == 7 || pa.trigger == 255 || pa.queueCount >= pa.count ||
        phsRecords.celebWork2.arcCount != 0 || hasPlace(w) || phsCelebHeightMismatch(actor))
        return 0;
    // Close to the scorer he must still come in with pace: under 3072, a speed below 2662 or move
    // kind 1 keeps him out.
    if (w->distToScorer < 3072 && (w->goMoveKind == 1 || actor->player->speed < 2662))
        return 0;
    const PlayerObject *s = sa->player;
    // The nearest man goes first: anyone met before the actor who is in sub-state 12 without a
    // place, and able to take one, makes him wait.
    for (int32_t i = 0; i < 11; i++) {
        uint8_t id = s->nearList[s->side][i];
        if (id == MT_NO_ACTOR)
            break;
        if (id == actor->player->id)
            return 1;
        const PlayerObject *m = &motPlayers[id];
        if (m->actState == CELEB_STATE && m->actSub == 12 && !hasPlace(phsActorGet(id)->work) &&
            !neverQueues(id))
            return 0;
    }
    return 1;
}

int32_t phsCelebMayQueueGroup6(SceneActor *actor)
{
    SceneActor *sa = phsCelebScorer();
    const CelebPath &pa = path();
    uint8_t ph = phsCelebPhaseGet(actor);
    if (pa.queueCount >= pa.count || pa.trigger == 255 || ph == 0 || ph == 1 || ph == 4 || ph == 7 ||
        hasPlace(actor->work))
        return 0;
    const PlayerObject *s = sa->player;
    const CelebState &st = state();
    int32_t r = st.camHint == 2 ? st.anchor2Heading : mtAngleTo(s->posX, s->posZ, st.spotX, st.spotZ);
    for (int32_t i = 0; i < 11; i++) {
        uint8_t id = s->nearList[s->side][i];
        if (id == MT_NO_ACTOR)
            break;
        if (hasPlace(phsActorGet(id)->work) || (id != actor->player->id && neverQueues(id)))
            continue;
        // The actor met before the deciding member is nearer the scorer
        // than it on the spot's side: he does not queue yet.
        bool off = mtAngleDiff(s->playerAngle[id], r) > 0x5FFF;
        if (id == actor->player->id && !off)
            return 0;
        if (!off)
            continue;
        if (id != actor->player->id)
            return 0;
        // The range asked for is that of the next slot to be filled, held to the last index when
        // the queue is full at 8. A slot range of 400 keeps him waiting until he is at least 912
        // from the scorer.
        int32_t q = pa.queueCount < 8 ? pa.queueCount : 7;
        return float(actor->work->distToScorer) >= float(pa.slotRange[q]) + 512.0f;
    }
    return 1;
}

// The pair pose (camera hint 3) takes the first team-mate, among those
// without a place, who is 2560 or more from the scorer, when he comes in
// along one of the pair's two slot directions from the anchor.
int32_t phsCelebMayQueueArc(SceneActor *actor)
{
    const CelebWork2 &pr = phsRecords.celebWork2;
    uint8_t ph = phsCelebPhaseGet(actor);
    if (ph == 0 || ph == 1 || ph == 3 || ph == 4 || ph == 7 || pr.arcCount >= pr.slotCount ||
        hasPlace(actor->work) || phsCelebHeightMismatch(actor))
        return 0;
    const PlayerObject *p = actor->player;
    const PlayerObject *s = scorerPlayer();
    const CelebState &st = state();
    for (int32_t i = 0; i < 11; i++) {
        uint8_t id = s->nearList[p->side][i];
        if (id == MT_NO_ACTOR)
            break;
        if (hasPlace(phsActorGet(id)->work) || (id != p->id && neverQueues(id)))
            continue;
        bool far = s->playerDistSq[id] >= 2560u * 2560u;
        if (id == p->id && !far)
            return 0;
        if (!far)
            continue;
        if (id != p->id)
            return 0;
        int32_t b = mtAngleTo(st.anchorX, st.anchorZ, p->posX, p->posZ);
        // Each slot direction accepts a little over a quarter turn to either side.
        return mtAngleDiff(b, st.anchorHeading + pr.slotAngle[0]) < 0x47FF ||
               mtAngleDiff(b, st.anchorHeading + pr.slotAngle[1]) < 0x47FF;
    }
    return 1;
}

// Hands over the place and the follow-on sub-state, so actPending must not be CELEB_FOLLOW_NONE;
// phsCelebChaseStep checks that. The old fit bytes are cleared so that no join test passes on them
// before the next update.
static void placeTaken(SceneActor *actor, uint8_t place)
{
    actor->work->queueSlot = place;
    actor->player->actSub = actor->player->actPending;
    for (uint8_t &f : actor->work->slotFit)
        f = 0;
}

static void enqueueArc(SceneActor *actor)
{
    CelebWork2 &pr = phsRecords.celebWork2;
    if (pr.arcCount >= 8)
        return;
    pr.arc[pr.arcCount] = actor->player->id;
    pr.arcCount += 1;
    // Pair places are numbered after the path's own: with count 3 the first pair member gets place
    // 4.
    placeTaken(actor, uint8_t(path().count + pr.arcCount));
}

static void enqueue(SceneActor *actor)
{
    CelebPath &pa = path();
    PlayerObject *p = actor->player;
    if (pa.queueCount >= 8)
        return;
    pa.queue[pa.queueCount] = p->id;
    // Raised before placeTaken, so the first man gets place 1, which the join tests turn back into
    // slot 0.
    pa.queueCount += 1;
    placeTaken(actor, pa.queueCount);
}

// One step of a chasing team-mate: find his code and target, try to give him a place, and only
// then change the sub-state. The place tests come first because a place sets the sub-state itself.
void phsCelebChaseStep(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    if (phsCelebPhaseGet(actor) != 2 && phsCelebIsHeldMode(actor)) {
        phsCelebChaseTarget(actor);
        return;
    }
    uint8_t k = phsCelebChaseCode(actor);
    // A queue place hands him his follow-on sub-state; a team-mate whose
    // kind gave him none (225) would take a code no routine serves and
    // stand still for the rest of the scene, so he keeps chasing instead.
    bool followOn = p->actPending != CELEB_FOLLOW_NONE;
    if (followOn && state().group == 6 && phsCelebMayQueueGroup6(actor)) {
        enqueue(actor);
        return;
    }
    if (followOn && state().camHint == 3 && phsCelebMayQueueArc(actor)) {
        enqueueArc(actor);
        return;
    }
    // Once in 12 he ignores the new code and leaves this sub-state through a queue place. Outside
    // group 6 he must reach 12 first, so queueing comes at the earliest one step after he gets
    // near.
    if (p->actSub == 12) {
        if (followOn && state().group != 6 && phsCelebMayQueue(actor)) {
            enqueue(actor);
            return;
        }
        phsCelebChaseTarget(actor);
        if (actor->work->goMoveKind == 1)
            phsCelebMoveKindSet(actor, 2);
        return;
    }
    if (k == p->actSub)
        return;
    p->actSub = k;
    // Codes 7, 8 and 9 set move kinds 4, 3 and 2; code 12 leaves the move kind as
    // phsCelebChaseCode cleared it.
    if (k >= 7 && k <= 10)
        phsCelebMoveKindSet(actor, uint8_t(11 - k));
}
