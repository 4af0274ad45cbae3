// The scorer's team-mates in the celebration: the fit of each queued
// team-mate to each formation slot, the tests that let him step into a slot
// or make him give up, the chase sub-states and targets, the queue, the
// pre-steps that set the movement targets before the handlers, and the pace
// matching of group kind 6.
#include "prg/scenes/celebration/celeb_local.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/scenes/pending.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

static CelebPath &path() { return phsRecords.celebPath; }
static CelebState &state() { return phsRecords.celebState; }
static PlayerObject *scorerPlayer() { return &motPlayers[phsCelebScorerId()]; }

static bool hasPlace(const SceneActorWork *w) { return w->queueSlot >= 1 && w->queueSlot <= 8; }

// A team-mate whose kind gave him no follow-on sub-state never takes a
// place (his chase step keeps him chasing), so the queue walks pass over
// him as they pass over those already placed: were he first among those
// without a place, nobody behind him could ever queue.
static bool neverQueues(uint8_t id) { return motPlayers[id].actPending == CELEB_FOLLOW_NONE; }

// The point `dist` along `angle` from (x, z).
static void along(float x, float z, int32_t angle, int32_t dist, float *ox, float *oz)
{
    *ox = x + float(mtCosMul(angle, dist));
    *oz = z + float(mtSinMul(angle, dist));
}

static void clampTarget(PlayerObject *p)
{
    if (std::fabs(p->targetX) > 13465.0f)
        p->targetX = p->targetX < 0.0f ? -13209.0f : 13209.0f;
    if (std::fabs(p->targetZ) > 8729.0f)
        p->targetZ = p->targetZ < 0.0f ? -8473.0f : 8473.0f;
}

// ---------------------------------------------------------------------------
// Slot fit.

void phsCelebSlotFitUpdate(SceneActor *actor)
{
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
        int32_t l = mtAngleDiff(d, mtAngleDiff(0, pa.slotAngle[i]));
        float range = float(pa.slotRange[i]);
        uint8_t f = dist < range ? 0x04 : dist < range + 128.0f ? 0x02 : dist < range + 384.0f ? 0x01 : 0;
        if (group != 6 && group != 8) {
            if (pa.slotRange[i] > 320) {
                if (dist < range - 160.0f)
                    f = 0x80;
            } else if (dist < float(pa.slotRange[i] * 3 / 4)) {
                f = 0x80;
            }
        } else if (w->distToScorer < 1024) {
            int32_t t = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ);
            if (mtAngleDiff(p->heading, t) > 0x2800 && mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) >= 12544.0f)
                f |= 0x80;
        }
        if (float(g) < 1820.44f)
            f |= mirrored ? 0x20 : 0x10;
        if (float(h) < 1820.44f)
            f |= mirrored ? 0x10 : 0x20;
        if (float(l) < 10922.67f && e > 16384)
            f |= 0x40;
        w->slotFit[i] = f;
    }
}

// ---------------------------------------------------------------------------
// Join tests.

static bool phaseTest(uint8_t fit, int32_t i)
{
    uint16_t ph = path().slotPhase[i];
    if (ph > 9999 || ph == 0 || (fit & 0x04))
        return true;
    const MotionInstance *mi = scorerPlayer()->motion.get();
    return motIsAtPhase(mi, (fit & 0x20) ? (ph + 5000) % 10000 : ph) != 0;
}

static bool scorerGoing(SceneActor *sa)
{
    uint8_t ph = phsCelebPhaseGet(sa);
    return ph == 2 || ph > 5;
}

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

static void giveUp(SceneActor *actor)
{
    path().queueCount -= 1;
    actor->player->actSub = 143;
}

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
    giveUp(actor);
    pa.trigger = 255;
    return 0;
}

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
        mask |= uint8_t(1u << i);
        if ((fit & 0x80) || phsCelebJoinBlocked(actor)) {
            giveUp(actor);
            return 0;
        }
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

int32_t phsCelebJoinSlotLate(SceneActor *actor)
{
    if (scorerPlayer()->keeper.sceneLoopCount == 0)
        return 0;
    return joinSide(actor, true);
}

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
            if (mtAngleDiff8(p->playerAngle[id], p->facing) <= 16)
                return 1;
        }
    }
    return 0;
}

int32_t phsCelebScorerScreened(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    const PlayerObject *s = scorerPlayer();
    int32_t a = mtAngleTo(p->posX, p->posZ, s->posX, s->posZ);
    float r = float(actor->work->distToScorer);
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
        if (mtAngleDiff8(p->playerAngle[id], a) <= 16 && float(p->playerDistSq[id]) < r * r)
            return 1;
    }
    uint8_t k = state().kind;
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
        if (phsActorGet(id)->work->scorerBearingOff > 0x7000)
            return 1;
        if (mtAngleDiff8(p->playerAngle[id], a) <= 16 && float(p->playerDistSq[id]) < r * r)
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
            float gap = 13465.0f - std::fabs(actor->player->posX);
            if (gap < 768.0f || float(mtAngleDiff(sa->player->heading, sa->player->aimDir)) < 14563.56f)
                return 1;
        }
    }
    return phsCelebScorerScreened(actor);
}

int32_t phsCelebHeightMismatch(SceneActor *actor)
{
    uint8_t k = state().kind;
    if (k != 0 && k != 1 && k != 4 && k != 9)
        return 0;
    return phsCelebHeightGap(actor, phsCelebScorer()) > 15;
}

// ---------------------------------------------------------------------------
// Chase.

int32_t phsCelebScorerApproachable(SceneActor *actor)
{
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
    if (i > int32_t(path().count) + 1)
        return i % 3 == 1 ? 9 : 8;
    return i % 3 == 1 ? 7 : 8;
}

uint8_t phsCelebChaseCode(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    SceneActor *sa = phsCelebScorer();
    const PlayerObject *s = sa->player;
    int64_t c = mtDistSq(int32_t(s->posX), int32_t(s->posZ), int32_t(p->posX), int32_t(p->posZ));
    int32_t b = mtAngleTo(s->posX, s->posZ, p->posX, p->posZ);
    int32_t ref = phsCelebPhaseGet(sa) != 0 ? s->facing : s->targetFacing;
    int32_t d = mtAngleDiff(ref, b);
    phsCelebChaseTarget(actor);
    bool chasing = p->actSub >= 7 && p->actSub <= 9;
    if (c > int64_t(3840) * 3840) {
        if (c > int64_t(7680) * 7680 || d > 0x6000)
            return 7;
        return chasing ? uint8_t(p->actSub) : rankCode(s, p->id);
    }
    if (phsCelebScorerApproachable(actor)) {
        int64_t r1 = 2560 + 384 * mtRandom(3);
        int64_t r2 = 2560 + 384 * mtRandom(3);
        if (c < r1 * r2) {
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
    if (a < 0x3000) {
        turn = e == f ? 0x2000 : 0;
    } else if (a < 0x5000) {
        turn = 0x2000;
        f = e;
    } else {
        int32_t own = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ);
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
                b = uint16_t(b - t) < 32769 ? t + 5120 : t - 5120;
                break;
            }
        }
        along(s->posX, s->posZ, b, radius, &p->targetX, &p->targetZ);
    } else {
        int32_t own = mtAngleTo(s->posX, s->posZ, s->targetX, s->targetZ);
        if (float(mtAngleDiff(own, b)) < 5461.33f) {
            int32_t side = uint16_t(b - s->heading) <= 0x8000 ? 0x3000 : -0x3000;
            along(s->posX, s->posZ, s->heading + side, 768, &p->targetX, &p->targetZ);
        } else {
            float c = std::sqrt(mtDistSqF(s->posX, s->posZ, p->posX, p->posZ));
            float div = gameSettings.speedDivisor;
            int32_t frames = int32_t(float(int32_t(c)) * div / float(p->speed + 1664));
            int32_t g = int32_t(float(frames * s->speed) / div);
            along(s->posX, s->posZ, s->heading, g, &p->targetX, &p->targetZ);
            if (full)
                phsCelebSidestep(sa, actor);
        }
    }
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
    if (w->distToScorer < 3072 && (w->goMoveKind == 1 || actor->player->speed < 2662))
        return 0;
    const PlayerObject *s = sa->player;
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
        return mtAngleDiff(b, st.anchorHeading + pr.slotAngle[0]) <= 0x47FF ||
               mtAngleDiff(b, st.anchorHeading + pr.slotAngle[1]) <= 0x47FF;
    }
    return 1;
}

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
    placeTaken(actor, uint8_t(path().count + pr.arcCount));
}

static void enqueue(SceneActor *actor)
{
    CelebPath &pa = path();
    PlayerObject *p = actor->player;
    if (pa.queueCount >= 8)
        return;
    pa.queue[pa.queueCount] = p->id;
    pa.queueCount += 1;
    placeTaken(actor, pa.queueCount);
}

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
    if (k >= 7 && k <= 10)
        phsCelebMoveKindSet(actor, uint8_t(11 - k));
}

// ---------------------------------------------------------------------------
// Pre-steps.

void phsCelebSteerToSpot(SceneActor *actor)
{
    if (hasPlace(actor->work))
        return;
    phsCelebSteer(actor);
    state().spotX = actor->player->targetX;
    state().spotZ = actor->player->targetZ;
}

void phsCelebScorerSteer(SceneActor *actor)
{
    if (!phsCelebIsScorer(actor))
        return;
    PlayerObject *p = actor->player;
    uint8_t ph = phsCelebPhaseGet(actor);
    if (ph > 7) {
        p->targetX = p->posX + 16.0f * p->velX;
        p->targetZ = p->posZ + 16.0f * p->velZ;
    } else if (ph == 0) {
        p->targetX = state().spotX;
        p->targetZ = state().spotZ;
    } else if (ph == 1 || ph == 2 || ph == 7) {
        phsCelebSteer(actor);
        if (phsCelebZoneClass(actor) == 1 && !(state().group == 6 && phsCelebStyleLoaded() == state().styleIndex) &&
            p->actSub != 2)
            p->actSub = 1;
    } else if (phsCelebIsStopTurn(p->motion->motionId)) {
        along(p->posX, p->posZ, p->heading, 256, &p->targetX, &p->targetZ);
    } else {
        phsCelebSteer(actor);
    }
}

// ---------------------------------------------------------------------------
// Slot targets: the formation slot a team-mate heads for, led by the frames
// he needs to get there so that he meets the moving scorer or pose.

enum SlotBase : uint8_t { FROM_SCORER, FROM_ANCHOR, FROM_ANCHOR2 };

static int32_t scorerMirror() { return scorerPlayer()->motion->mirror; }

// The point of offset (a, b) turned into place from the base at the scale.
static void offsetPoint(SlotBase base, float a, float b, float scale, float out[2])
{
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
    float sgn = uint16_t(s->facing - mtAngleTo(s->posX, s->posZ, p->posX, p->posZ)) <= 0x8000 ? 1.0f : -1.0f;
    float a = -sgn * std::fabs(path().slotOffsetX[i]);
    return scorerMirror() ? -a : a;
}

// The nearest free slot among the first n within 90 degrees of the actor's
// heading (the first in slot order on equal distance); -1 for none.
static int32_t nearestFreeSlot(SceneActor *actor, int32_t n, SlotBase base, float scale, bool side, float out[2])
{
    const PlayerObject *p = actor->player;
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
        if (mtAngleDiff(p->facing, mtAngleTo(p->posX, p->posZ, pt[0], pt[1])) > 0x4000)
            continue;
        float d = mtDistSqF(p->posX, p->posZ, pt[0], pt[1]);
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
    if (!(w->slotFit[i] & 0x80) || path().trigger != 0 || !phsCelebScorer()->work->joinReady)
        return;
    path().queueCount -= 1;
    w->queueSlot = 255;
    actor->player->actSub = 143;
}

static int32_t bearingFromScorer(float x, float z)
{
    const PlayerObject *s = scorerPlayer();
    return mtAngleTo(s->posX, s->posZ, x, z);
}

static int32_t signedByMirror(int32_t angle) { return scorerMirror() ? -angle : angle; }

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
    p->targetX = pt[0];
    p->targetZ = pt[1];
    lead(p, pt, 6400, a, &p->targetX, &p->targetZ);
}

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

static void partnerLead(PlayerObject *p, const float pt[2], int32_t s1, int32_t g, int32_t s2, int32_t h, int32_t k)
{
    int32_t u = int32_t(std::sqrt(mtDistSqF(p->posX, p->posZ, pt[0], pt[1])) * 0.02f);
    float div = gameSettings.speedDivisor;
    int32_t d1 = int32_t(float(u * s1) / div);
    int32_t d2 = int32_t(float(u * s2) / div) + k;
    p->targetX = pt[0] + float(mtCosMul(g, d1)) + float(mtCosMul(h, d2));
    p->targetZ = pt[1] + float(mtSinMul(g, d1)) + float(mtSinMul(h, d2));
}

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
        partnerLead(p, pt, 3328, g, scorerPlays(808) ? 0 : 3328, angleMean(toActor, st.anchorHeading), 0);
        return;
    }
    pa.mirror = pairMirror(toActor, s->facing, pa.queueCount, pa.queue[1]);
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
        bool close = actor->work->joinReady && p->speed < 1920 && actor->work->etaFrames < 24;
        phsCelebOffsetPoint(st.anchor2X, st.anchor2Z, st.anchor2Heading, pa.mirror, pa.slotOffsetX[1], pa.slotOffsetZ[1],
                            close ? 40.0f : 60.0f, pt);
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
    if (pa.queueCount == 0 || pa.queue[0] >= MOT_ACTOR_COUNT)
        return;
    const PlayerObject *m = &motPlayers[pa.queue[0]];
    int32_t b = mtAngleTo(p->posX, p->posZ, m->posX, m->posZ);
    if (mtAngleDiff(b, p->facing) <= pa.slotTurn[0] / 2)
        return;
    p->facing = uint16_t(mtAngleTurnToward(b, p->facing, 192));
    along(p->posX, p->posZ, p->facing, 4096, &p->targetX, &p->targetZ);
}

void phsCelebHomeTarget(SceneActor *actor)
{
    PlayerObject *p = actor->player;
    phsCelebHomeSpot(actor, &p->targetX, &p->targetZ);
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
    if (std::fabs(p->posX) > 13209.0f || std::fabs(p->posZ) > 8473.0f || p == s)
        return;
    float d2 = mtDistSqF(p->posX, p->posZ, s->posX, s->posZ);
    bool ahead = mtAngleDiff(p->facing, p->playerAngle[s->id]) < 0x4000;
    if (d2 < 1536.0f * 1536.0f || (d2 < 2560.0f * 2560.0f && ahead))
        phsCelebSidestep(sa, actor);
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
    int32_t f = int32_t(dist * gameSettings.speedDivisor / 6400.0f);
    float J = (pa.slotJoinFrame[q] - pa.slotLeadFrames[q]) * 0.5f;
    const PlayerObject *s = scorerPlayer();
    uint8_t hint = state().camHint;
    uint8_t kind = w->goMoveKind;
    if (hint == 2) {
        float kf = J - s->motion->time * 0.5f;
        int32_t k = kf > 0.0f ? int32_t(kf) : 0;
        if (kind == 2 && f < 16)
            return;
        if (k == 0)
            kind = 5;
        else if (f + 4 < k)
            kind = 2;
        else if (f < k)
            kind = 3;
        else if (f - k > 32)
            kind = 5;
        else if (f - k >= 17)
            kind = 4;
    } else if (hint == 0) {
        int32_t toScorer = p->playerAngle[s->id];
        int32_t toTarget = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ);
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
            p->targetX = s->posX;
            p->targetZ = s->posZ;
            kind = 2;
        }
    }
    if (kind != w->goMoveKind)
        phsCelebMoveKindSet(actor, kind);
}
