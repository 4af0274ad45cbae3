// What follows a performance: the hand-over to the follow-up kind and the
// switch to it, the choice after a performance (a new opening run or the
// follow-up) and the queue reset between kinds.  The walk back of kind 0
// and the pair pose of kind 3 are in follow_up_kinds.cpp.
#include "prg/scenes/celebration/follow_ups_local.h"

#include <cmath>
#include <cstdlib>

#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// Chooses what an actor does once a performance is over and moves the other outfield actors along
// with him. phsCelebAfterRun leads to phsCelebAfterPerformance, which picks a new run or
// phsCelebFollowUp; the latter sets a movement kind and passes control to phsCelebSwitchKind. The
// steps share the blocks behind state(), path() and pair(): phsCelebHandOver fills in the next
// kind, the anchor and the partner slots, and the switch must read them before it clears them.
// Queue changes walk the outfield actors one by one and mostly leave an order in actPending.
SceneActor *phsCelebQueued(int32_t i)
{
    const CelebPath &pa = path();
    // Entry 0 counts as no actor, so callers get null for it as well as for a slot past
    // queueCount. A negative i is not caught here.
    if (i >= pa.queueCount || pa.queue[i] == 0 || pa.queue[i] >= MOT_ACTOR_COUNT)
        return nullptr;
    return phsActorGet(pa.queue[i]);
}

// The scorer's heading plus or minus a slot angle (minus when his motion
// plays mirrored).
uint16_t phsCelebBesideScorer(uint16_t angle)
{
    const PlayerObject *s = scorerObj();
    // The cast wraps the result into one turn: facing 1000 with angle 2000 gives 64536 when
    // mirrored and 3000 when not.
    return uint16_t(s->motion->mirror ? s->facing - angle : s->facing + angle);
}

// ---------------------------------------------------------------------------
// Next kind, hand-over and switch.

void phsCelebNextKindSet()
{
    static const uint8_t kWalkBack[] = {0,  3,  15, 16, 17, 18, 23, 27, 28, 29, 30, 31, 34, 36, 37, 38, 40,
                                        41, 45, 46, 47, 52, 58, 60, 62, 64, 68, 73, 74, 76, 78};
    uint8_t k = state().kind;
    // The pair pose is the default; only kinds listed in kWalkBack, or the three tested last, get
    // something else.
    uint8_t next = PHS_CELEB_KIND_PAIR_POSE;
    for (uint8_t w : kWalkBack)
        if (w == k)
            next = PHS_CELEB_KIND_WALK_BACK;
    // These kinds are not in the table, so without this test they would end in the pair pose.
    if (k == 43 || k == 48 || k == 63)
        next = 6;
    state().nextKind = next;
}

// Orders 212 only for active teammates who hold no queue slot and are not on their way home, so a
// running order is not replaced.
static void cuePair(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (phsCelebActive(p) && !homeBound(p->actSub) && a->work->queueSlot == 0 && sameTeam(p))
        p->actPending = 212;
}

// Works out where a motion would end by playing it on the real actor and then undoing it. point
// and heading are both input and output: the start pose goes in, the end pose comes out.
void phsCelebGhostRunHold(SceneActor *a, uint16_t motion, float point[2], uint16_t *heading, float frame,
                          int32_t endFrame)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    // A full copy, because motStart and the ghost run work on the live instance; position, facing
    // and heading are saved for the same reason.
    MotionInstance kept = *mi;
    float x = p->posX, z = p->posZ;
    uint16_t facing = p->facing, move = p->heading;
    p->posX = point[0];
    p->posZ = point[1];
    p->facing = p->heading = *heading;
    motStart(mi, motion, frame);
    phsMotionGhostRun(a, point, heading, endFrame);
    *mi = kept;
    p->posX = x;
    p->posZ = z;
    p->facing = facing;
    p->heading = move;
}

void phsCelebHandOver(SceneActor *s)
{
    phsCelebNextKindSet();
    if (state().nextKind != PHS_CELEB_KIND_PAIR_POSE)
        return;
    phsCelebCamHintSet(3);
    phsCelebForEachOutfield(cuePair);
    MotionInstance *mi = phsCelebMot(s);
    float pt[2];
    uint16_t h;
    // pt and h are unset until this call fills them with the end pose of the current motion.
    phsMotionGhostRun(s, pt, &h, 0);
    phsCelebHoldSet(mi->motionId);
    s->work->celebMotion = mi->record.followId;
    uint8_t k = phsCelebMoveKindOf(mi->record.followId);
    if (k != 1 && k != 0) {
        // A run follows: the pose stops 384 further on with 1377.
        pt[0] += float(mtCosMul(h, 384));
        pt[1] += float(mtSinMul(h, 384));
        phsCelebHoldAdd(1377);
        // Starts from the point moved 384 ahead, so the anchor stored below is where the stopping
        // motion ends, not where the run does.
        phsCelebGhostRunHold(s, 1377, pt, &h, 0.0f, 0);
    }
    state().anchorX = pt[0];
    state().anchorZ = pt[1];
    state().anchorHeading = h;
    // Has to come after phsCelebNextKindSet, since nextKind decides which slot table is loaded.
    phsCelebPathForPair(s);
}

// One partner place relative to the anchor. A row with x and z both zero marks an unused slot.
struct PairSlot {
    float    x, z;
    uint16_t angle;
    uint16_t phase;
    float    join, lead;
};

static const PairSlot kPairWalk[8] = {
    {2.931f, -2.744f, 60984, 400, 0, 16}, {3.702f, -1.323f, 59164, 5833, 0, 14}, {4.366f, 8.39f, 40960, 7916, 0, 28},
    {1.2719f, -2.3653f, 0, 417, 0, 10},   {-6.0f, 14.3f, 25486, 417, 0, 32},     {2.532f, 15.467f, 0x8000, 8333, 0, 40},
};
static const PairSlot kPairPose[8] = {
    {-0.257f, 3.705f, 0x8000, 0, 0, 14},
    {2.71f, 3.853f, 40960, 0, 56, 20},
};

void phsCelebPathForPair(SceneActor *)
{
    CelebWork2 &pr = pair();
    bool walk = state().nextKind == PHS_CELEB_KIND_WALK_BACK;
    const PairSlot *rows = walk ? kPairWalk : kPairPose;
    pr.slotCount = walk ? 6 : 2;
    // Starts at the full eight and drops by one per empty row, ending at 6 for the walk and 2 for
    // the pose, the same as slotCount.
    pr.usedSlots = 8;
    for (int32_t i = 0; i < 8; i++) {
        const PairSlot &r = rows[i];
        pr.slotOffsetX[i] = r.x;
        pr.slotOffsetZ[i] = r.z;
        pr.slotAngle[i] = r.angle;
        pr.slotPhase[i] = r.phase;
        pr.slotJoinFrame[i] = r.join;
        pr.slotLeadFrames[i] = r.lead;
        if (r.x == 0.0f && r.z == 0.0f) {
            pr.usedSlots -= 1;
            continue;
        }
        pr.slotTurn[i] = uint16_t(mtAngleTo(0.0f, 0.0f, r.z * 10000.0f, -r.x * 10000.0f));
        // The factor 100 under the root makes this ten times the distance, cut to a whole number:
        // (-0.257, 3.705) is about 3.714 away and gives 37.
        pr.slotRange[i] = int32_t(std::sqrt(double(r.x * r.x + r.z * r.z) * 100.0));
    }
}

void phsCelebArcMaskDraw()
{
    uint8_t &m = phsRecords.celebClock.arcMask;
    m = 0;
    if (mtRandom(255) & 1)
        m = 0x30;
    if (mtRandom(135) % 3 != 0)
        m |= 0x01;
    // Guarantees at least one of the bits 0x10 and 0x20. If the first draw fails, the second sets
    // 0x01 and this one comes out odd, the mask is 0x21.
    if (!(m & 0x30))
        m |= (mtRandom(64) & 1) ? 0x20 : 0x10;
}

void phsCelebSwitchKind(SceneActor *a)
{
    PlayerObject *p = a->player;
    CelebState &st = state();
    uint8_t next = st.nextKind;
    // No change of kind, so nothing is cleared and the queue stays as it is.
    if (next == st.kind) {
        p->actSub = 208;
        return;
    }
    // Read before phsCelebWorkClear so that the clear cannot alter the number handed to
    // phsCelebQueuePick.
    uint32_t count = path().count;
    phsCelebWorkClear();
    if (next == 0) {
        int32_t off = mtAngleDiff(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ), p->facing);
        phsCelebArcMaskDraw();
        // Within 0x3000 of the target, 67.5 degrees, or with goFlags bit 0 set, he goes without a
        // turn; otherwise 206 is set, which phsCelebFollowUp checks for afterwards.
        if ((a->work->goFlags & 0x01) || off <= 0x3000) {
            if (phsCelebMoveKindGet(a) == 2) {
                p->actSub = 209;
                phsCelebHomeTarget(a);
                phsCelebBehaviourSet(a, 2, 0, 0, 0, slowFlags(p, 832));
            } else {
                p->actSub = 207;
            }
        } else {
            phsCelebActionSet(a, 0);
            p->actSub = 206;
        }
        phsCelebQueueReset();
    } else if (next == 3) {
        // A result of 1 means no usable partner: the actor gets 224 and the rest are reset. With 0
        // the queue is picked instead.
        if (phsCelebPartnersReady() == 1) {
            p->actSub = 224;
            phsCelebQueueReset();
            p->actPending = 208;
        } else {
            phsCelebQueuePick(int32_t(count));
            p->actSub = 212;
        }
    }
    // Cleared only now, because phsCelebPartnersReady and phsCelebQueuePick above still read the
    // pair slots and the state.
    phsCelebWork2Clear();
    phsCelebStateClear();
    // Written from the local copy after the clear. With both fields equal, another switch takes
    // the short 208 exit until nextKind changes.
    st.kind = next;
    st.nextKind = next;
    phsCelebFormationSet();
    phsCelebCamHintSet(4);
}

// ---------------------------------------------------------------------------
// After a performance.

// A running action, turning run, reaction or look keeps its movement kind
// and runs on (205).
static bool keepRunning(SceneActor *a)
{
    PlayerObject *p = a->player;
    // On false the actor has not been touched, so the caller can go on choosing for him.
    if (!phsCelebIsFreeMotion(phsCelebMot(a)->motionId))
        return false;
    phsCelebBehaviourSet(a, phsCelebMoveKindGet(a), 0, 0, 0, slowFlags(p, 832));
    p->actSub = 205;
    return true;
}

void phsCelebAfterPerformance(SceneActor *a)
{
    const PlayerObject *p = a->player;
    uint8_t t = p->team & 1;
    bool levelOrAhead = matchStats.team[t].word[0] >= matchStats.team[t ^ 1].word[0];
    // Both conditions are needed for a new run. With team 0, side 1 and word[0] at 2 against 1 he
    // runs again; at 1 against 2 he takes the follow-up.
    if (levelOrAhead && (p->side & 1) != t)
        phsCelebRunOffAgain(a);
    else
        phsCelebFollowUp(a);
}

void phsCelebRunOffAgain(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    if (standing(mi->motionId)) {
        p->speed = 0;
        motStart(mi, MOT_ID_SCORER_STAND, 0.0f);
        motBlendSelf(mi, 8);
    }
    if (mi->motionId == MOT_ID_SCORER_STAND) {
        phsCelebQueueRejoin();
        p->actSub = 4;
        return;
    }
    if (keepRunning(a))
        return;
    float x, z;
    phsCelebAhead(p, p->heading, 2048, &x, &z);
    // Needs room ahead as well as speed: a point 2048 further on at x = 14048 is beyond 13465, so
    // he falls through to the follow-up.
    if (p->speed > 0 && std::fabs(x) < 13465.0f && std::fabs(z) < 8729.0f) {
        phsCelebQueueRejoin();
        p->actSub = 1;
        return;
    }
    phsCelebFollowUp(a);
}

// The pause before the walk back, drawn in frames and kept as whole
// seconds and frames.
void phsCelebPauseDraw(PlayerObject *p, int32_t range)
{
    int32_t fps = int32_t(gameSettings.frameRate);
    // A range of zero or less means no pause. At a frame rate of 30, a draw of 100 is kept as 3
    // seconds and 10 frames.
    int32_t d = range > 0 ? mtRandom(range) : 0;
    p->keeper.pauseSeconds = uint8_t(d / fps);
    p->keeper.pauseFrames = uint8_t(d % fps);
}

void phsCelebFollowUp(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    int32_t F = int32_t(gameSettings.frameRate);
    if (keepRunning(a))
        return;
    // Set before the switch, because the angle test below and the one in phsCelebSwitchKind both
    // measure against this target.
    phsCelebHomeSpot(a, &p->targetX, &p->targetZ);
    uint16_t m = mi->motionId;
    uint8_t c;
    if (standing(m)) {
        p->speed = 0;
        c = mtRandom(3) == 0 ? 1 : 2;
    } else if (m == MOT_ID_WALK) {
        c = 1;
    } else if (m == 1032 || m == 1159 || m == 1160) {
        c = 4;
    } else if (m >= 1034 && m <= 1036) {
        c = 3;
    } else {
        c = 2;
    }
    // The limits are 3 seconds for movement kind 1 and 5 for kinds 3 and 4. Kind 2 draws nothing
    // and leaves the pause fields as they were.
    if (c == 1)
        phsCelebPauseDraw(p, 3 * F);
    else if (c != 2)
        phsCelebPauseDraw(p, 5 * F);
    phsCelebBehaviourSet(a, c, -1, 0, 0, slowFlags(p, 832));
    int32_t off = mtAngleDiff(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ), p->facing);
    // Overrides the kind chosen earlier. Speed 900 while facing 0x5000 away from home forces the
    // walk back even with camera hint 3; a movement kind other than 2 forces it only without that
    // hint.
    if ((p->speed >= 832 && off > 0x4000) || (phsCelebMoveKindGet(a) != 2 && phsCelebCamHintGet() != 3))
        state().nextKind = PHS_CELEB_KIND_WALK_BACK;
    phsCelebSwitchKind(a);
    if (p->actSub != 206)
        phsCelebHomeTarget(a);
    a->work->inScene = 0;
    a->work->joinReady = 0;
}

void phsCelebAfterRun(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = phsCelebMot(a);
    phsCelebAhead(p, p->facing, 2048, &p->targetX, &p->targetZ);
    if (!phsCelebOnPitch(p->targetX, p->targetZ))
        phsCelebHomeTarget(a);
    phsCelebGoTo(a, p->targetX, p->targetZ);
    if (w->goPhase == 2) {
        phsCelebAfterPerformance(a);
    } else if (w->goPhase == 4) {
        float start = motRecTime(mi->record.syncStart), end = motRecTime(mi->record.syncEnd);
        // Jumps from the sync start to the sync end, skipping the frames between. The end > start
        // test keeps time from being set backwards.
        if (end > start && motIsAtFrame(mi, start))
            mi->time = end;
    }
}

// ---------------------------------------------------------------------------
// Queue reset, rejoin and pick.

enum Band { BAND_NEAR, BAND_MID, BAND_FAR };

static Band bandOf(const SceneActorWork *w)
{
    // Upper limits are exclusive: 1535 is near, 1536 is mid and 2560 is far.
    return w->distToScorer < 1536 ? BAND_NEAR : w->distToScorer < 2560 ? BAND_MID : BAND_FAR;
}

static bool resettable(SceneActor *a)
{
    const PlayerObject *p = a->player;
    return phsCelebActive(p) && p != scorerObj() && !a->work->inScene;
}

// Applied to the mid band only; far actors are reset even with slot 255 or when home bound.
static bool skipMid(SceneActor *a)
{
    const PlayerObject *p = a->player;
    return a->work->queueSlot == 255 || homeBound(p->actSub) || homeBound(p->actPending);
}

static void resetOne(SceneActor *a)
{
    if (!resettable(a))
        return;
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    Band b = bandOf(w);
    if (b == BAND_NEAR) {
        // A near actor in slots 1 to 8 leaves through phsCelebQueueLeave and gets no 208 order.
        if (w->queueSlot >= 1 && w->queueSlot <= 8) {
            phsCelebQueueLeave(a);
            path().queueCount = 0;
            return;
        }
        if (w->queueSlot == 255)
            return;
    } else if (b == BAND_MID && skipMid(a)) {
        return;
    }
    if (w->queueSlot != 0) {
        w->queueSlot = 0;
        // One member dropping out empties the whole queue, not just his place.
        path().queueCount = 0;
        uint8_t k = phsCelebChaseCode(a);
        p->actSub = k;
        phsCelebMoveKindSet(a, k == 7 ? 4 : k == 9 ? 2 : k == 10 ? 1 : 3);
        p->bumped = 0;
        if (w->goPhase == 6) {
            motBlendSelf(phsCelebMot(a), 16);
            w->goPhase = 0;
        }
    }
    // Outside the slot block, so teammates without a queue slot get the order too.
    if (sameTeam(p))
        p->actPending = 208;
}

void phsCelebQueueReset() { phsCelebForEachOutfield(resetOne); }

// Differs from resetOne in having no near-band case, in giving a fresh start through
// phsCelebAssignStart and in clearing the pending order instead of setting 208.
static void rejoinOne(SceneActor *a)
{
    if (!resettable(a))
        return;
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    if (bandOf(w) == BAND_MID && skipMid(a))
        return;
    if (w->queueSlot != 0) {
        w->queueSlot = 0;
        path().queueCount = 0;
        phsCelebAssignStart(a);
    }
    if (sameTeam(p))
        p->actPending = 0;
}

void phsCelebQueueRejoin()
{
    // Hint 3 is what phsCelebHandOver sets for the pair pose; under another hint the queue is left
    // alone.
    if (phsCelebCamHintGet() != 3)
        return;
    phsCelebWork2Clear();
    phsCelebForEachOutfield(rejoinOne);
}

// The pick's n for the per-actor step: set and used within one call, never
// kept between frames.
static int32_t s_pickLower;

static void pickOne(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (!phsCelebActive(p) || p == scorerObj())
        return;
    CelebPath &pa = path();
    if (p->actSub >= 212 && p->actSub <= 224) {
        if (pa.queueCount < 8) {
            // The entry comes from the pair slots in order, not from the actor being visited; he
            // only causes the count to grow.
            pa.queue[pa.queueCount] = pair().arc[pa.queueCount];
            pa.queueCount += 1;
        }
        // Renumbers the slot after the first n are dropped: slot 5 with n = 2 becomes 3. The field
        // is unsigned, so n must not exceed the slot.
        a->work->queueSlot = uint8_t(a->work->queueSlot - s_pickLower);
        for (uint8_t &f : a->work->slotFit)
            f = 0;
    } else if (!a->work->inScene && !homeBound(p->actSub) && !homeBound(p->actPending) && sameTeam(p)) {
        p->actPending = 212;
    }
}

void phsCelebQueuePick(int32_t n)
{
    // The walk passes its callback nothing but the actor, so n has to be in place before it
    // starts.
    s_pickLower = n;
    phsCelebForEachOutfield(pickOne);
}

// Returns 0 when the first partner is usable and 1 when he is not or there is none.
int32_t phsCelebPartnersReady()
{
    const CelebState &st = state();
    if (st.camHint == 3) {
        const CelebWork2 &pr = pair();
        if (pr.arcCount == 0 || pr.arc[0] >= MOT_ACTOR_COUNT)
            return 1;
        const PlayerObject *m = &motPlayers[pr.arc[0]];
        int32_t b = mtAngleTo(st.anchorX, st.anchorZ, m->posX, m->posZ);
        int32_t ref = pr.mirror ? st.anchorHeading - pr.slotAngle[0] : st.anchorHeading + pr.slotAngle[0];
        // Tests whether he stands within 9216, about 50 degrees, of his slot's direction from the
        // anchor. Heading 10000 plus slot angle 32768 gives 42768; a partner at 50000 is 7232 off
        // and passes.
        return mtAngleDiff(b, ref) < 9216 ? 0 : 1;
    }
    SceneActor *q = phsCelebQueued(0);
    if (!q)
        return 1;
    uint8_t fit = q->work->slotFit[0];
    // Needs bit 0x40, at least one of 0x10 and 0x20, and 0x80 clear: 0x50 gives 0, 0xD0 gives 1.
    return (fit & 0x40) && (fit & 0x30) && !(fit & 0x80) ? 0 : 1;
}

int32_t phsCelebPartnerMirror(SceneActor *a)
{
    const PlayerObject *s = scorerObj();
    SceneActor *second = phsCelebQueued(1);
    if (!second)
        return s->motion->mirror;
    const PlayerObject *m = second->player;
    int32_t toSecond = mtAngleTo(s->posX, s->posZ, m->posX, m->posZ);
    int32_t toActor = mtAngleTo(s->posX, s->posZ, a->player->posX, a->player->posZ);
    // Tells on which side of the second partner the actor stands, seen from the scorer. Bearings
    // 1000 and 5000 wrap to 61536 and give 1; swapped, they give 4000 and 0.
    return uint16_t(toSecond - toActor) > 0x8000 ? 1 : 0;
}
