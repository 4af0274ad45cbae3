// The scorer's own solo performances: the pose at the spot (kinds 34, 54),
// the stop and turn (55), the ring round the spot (56), the hand-held prop
// (73), the slide with a repeated loop (80), the run behind the goal line
// (82) and the prop at the corner side (83).
#include "prg/scenes/celebration/perform.h"

#include <cmath>
#include <cstdlib>

#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_sound.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "src/fs/loader.h"

static MotionInstance *mot(SceneActor *a) { return a->player->motion.get(); }
static CelebState &state() { return phsRecords.celebState; }

// Squared integer distance from the actor to a point (truncated
// coordinates); kept in integers, as a float square loses its low bits
// beyond 4096 apart.
static int64_t distSq(const PlayerObject *p, float x, float z)
{
    return mtDistSq(int32_t(p->posX), int32_t(p->posZ), int32_t(x), int32_t(z));
}
// The test is strict and compares squares, so no root is taken: with d = 1280 a player 1279 away
// is within, one exactly 1280 away is not.
static bool within(const PlayerObject *p, float x, float z, int64_t d) { return distSq(p, x, z) < d * d; }
static bool nearTarget(const PlayerObject *p, int64_t d) { return within(p, p->targetX, p->targetZ, d); }

// Copies the shared spot into the player's own target, which goTo and nearTarget read, so a start
// stage must do this before either is used.
static void targetSpot(PlayerObject *p)
{
    p->targetX = state().spotX;
    p->targetZ = state().spotZ;
}

// Replaces the performance target by the home spot once a cue frame is reached. From then on
// nearTarget measures against the new target.
static void aimHome(SceneActor *a)
{
    PlayerObject *p = a->player;
    phsCelebHomeSpot(a, &p->targetX, &p->targetZ);
    p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
}

// Steering and one step of the performance motion; 1 at its end.
static int32_t play(SceneActor *a)
{
    phsMotionSteer(a);
    motStepForward(mot(a));
    return motIsFinished(mot(a));
}

// Call this once play has returned nonzero. The chain step comes first, so phsCelebFollowUp works
// on whatever motion it leaves in place.
static void endFollowUp(SceneActor *a)
{
    motChainNext(mot(a));
    phsCelebFollowUp(a);
}

// Heads for whatever target is stored at the moment. Kinds 34 and 56 take a nonzero result as
// arrival; the other kinds ignore it and test distance or phase themselves.
static int32_t goTo(SceneActor *a) { return phsCelebGoTo(a, a->player->targetX, a->player->targetZ); }

// The locomotion motion at phase p when its mirror equals s, at q when not.
static int32_t atRunPhase(SceneActor *a, int32_t s, int32_t p, int32_t q)
{
    const MotionInstance *mi = mot(a);
    // A phase means something only in the current locomotion motion; in any other one the answer
    // is 0 and the caller waits for a later call.
    if (mi->motionId != phsCelebMoveMotionGet(a))
        return 0;
    // With s = 1, p = 9000 and q = 4000, a motion with mirror 1 must be at phase 9000 and one with
    // mirror 0 at 4000.
    return motIsAtPhase(mi, int32_t(mi->mirror) == s ? p : q);
}

// ---------------------------------------------------------------------------
// Kinds 34 and 54.

static void kind34Start(SceneActor *a)
{
    targetSpot(a->player);
    if (state().kind == 54)
        phsCelebBehaviourSet(a, 2, 0, 0, 1, 1);
    else
        phsCelebBehaviourSet(a, 4, -1, 0, 1, 1);
    a->player->actSub = 123;
}

static void kind34Run(SceneActor *a)
{
    PlayerObject *p = a->player;
    // Taken before goTo and motStart can touch the motion, and written back after motStart, so the
    // performance keeps the side he was running with.
    uint8_t mirror = mot(a)->mirror;
    p->keeper.sceneLoopCount = 0;
    int32_t arrived = goTo(a);
    // While the style is not ready he keeps running, but closer than 1280 there is no room left to
    // wait and the performance is dropped.
    if (!phsCelebStyleReady() && nearTarget(p, 1280)) {
        phsCelebSkipPerformance(a);
        return;
    }
    if (!arrived)
        return;
    MotionInstance *mi = mot(a);
    phsCelebCamHintSet(2);
    motStart(mi, state().kind == 54 ? 1215 : 1434, 0.0f);
    // The follow-on id is read after motStart, so it belongs to the motion just started and not to
    // the run.
    if (!phsCelebIsRestMotion(mi->record.followId))
        phsCelebHandOver(a);
    mi->mirror = mirror;
    p->actSub = 124;
}

static void kind34Perform(SceneActor *a)
{
    if (play(a))
        endFollowUp(a);
}

// ---------------------------------------------------------------------------
// Kind 55.

static void kind55Start(SceneActor *a)
{
    // His own position becomes the target, so goTo in the next stage has no distance to cover and
    // brings him to a stop.
    PlayerObject *p = a->player;
    p->targetX = p->posX;
    p->targetZ = p->posZ;
    phsCelebBehaviourSet(a, 1, 0, 0, 0, 0);
    p->actSub = 156;
}

static void kind55Turn(SceneActor *a)
{
    PlayerObject *p = a->player;
    goTo(a);
    // The turn waits for phase 2 of the stop. The home spot is fetched only then, so the turn is
    // measured from where he really came to rest.
    if (phsCelebPhaseGet(a) != 2)
        return;
    phsCelebHomeSpot(a, &p->targetX, &p->targetZ);
    MotionInstance *mi = mot(a);
    motStart(mi, 1399, 0.0f);
    motBlendSelf(mi, 10);
    p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
    // The 16-bit difference wraps, so it gives the turning side across zero too: facing 0x1000
    // with target 0xF000 gives 0x2000 and mirror 1, the reverse gives 0xE000 and mirror 0.
    mi->mirror = uint16_t(p->facing - p->targetFacing) <= 0x8000 ? 1 : 0;
    p->actSub = 157;
    phsCelebCamHintSet(2);
}

static void kind55Perform(SceneActor *a)
{
    PlayerObject *p = a->player;
    if (!play(a))
        return;
    phsCelebBehaviourSet(a, 4, 1346, uint8_t(1 + mtRandom(3)), 0, 0);
    motStart(mot(a), MOT_ID_CELEB_ACTION_RUN, 28.0f);
    phsCelebHomeSpot(a, &p->targetX, &p->targetZ);
    p->actSub = 158;
}

static void kind55Walk(SceneActor *a)
{
    goTo(a);
    if (phsCelebPhaseGet(a) == 2)
        phsCelebFollowUp(a);
}

// ---------------------------------------------------------------------------
// Kind 56: a point on a ring round the spot.

static void kind56Start(SceneActor *a)
{
    PlayerObject *p = a->player;
    const CelebState &st = state();
    int32_t r1 = mtRandom(2);
    int32_t r2 = mtRandom(5957);
    int32_t q = a->work->queueSlot;
    // Neighbouring queue slots fan out to alternate sides of slot 0: slots 0, 1, 2, 3, 4 give
    // steps 0, 10, 1, 9, 2 of the eleven round the ring.
    int32_t e = q % 2 == 0 ? q / 2 : 10 - q / 2;
    // One step is 65536 / 11, about 5957, and r2 adds a small scatter after the division. An odd
    // slot from 23 up makes e negative; the mask then folds the angle back into 16 bits.
    int32_t ang = (((e % 11) * 65536 + r2) / 11 + 0xE000) & 0xffff;
    if (st.spotX < 0.0f)
        ang = (ang + 0x8000) & 0xffff;
    // Together with the half turn above, the base angle of step 0 becomes 0xE000 for x and z both
    // positive, 0x6000 for both negative, 0x2000 for z alone negative and 0xA000 for x alone
    // negative.
    if (st.spotX * st.spotZ < 0.0f)
        ang = (ang + 0x4000) & 0xffff;
    p->targetX = st.spotX + float(mtCosMul(ang, 768));
    p->targetZ = st.spotZ + float(mtSinMul(ang, 768));
    p->aimDir = uint16_t(mtAngleTo(p->targetX, p->targetZ, st.spotX, st.spotZ));
    uint8_t m = 4;
    if (!phsCelebIsScorer(a)) {
        const PlayerObject *s = phsCelebScorer()->player;
        int64_t D = distSq(p, p->targetX, p->targetZ);
        int64_t B = distSq(s, p->targetX, p->targetZ);
        // These are squared distances, so B / 2 means about 0.71 of the scorer's way. If he has
        // 1000 to go, a mate at 700 gets 2, at 800 gets 3 and at 1000 gets 4.
        m = D < B / 2 ? 2 : D < B ? 3 : 4;
    }
    phsCelebBehaviourSet(a, m, -1, uint8_t(r1 + 1), -1, 1);
    p->actSub = 160;
}

static void kind56Run(SceneActor *a)
{
    PlayerObject *p = a->player;
    // Both reasons to give up are tested before goTo. The scorer skips his performance, while a
    // mate drops to move kind 1 and sub-state 10, which the handler below does not serve.
    if (phsCelebFlagTest(1) || (!phsCelebStyleReady() && nearTarget(p, 1280))) {
        if (phsCelebIsScorer(a)) {
            phsCelebSkipPerformance(a);
        } else {
            phsCelebMoveKindSet(a, 1);
            p->actSub = 10;
        }
        return;
    }
    if (!goTo(a))
        return;
    const CelebState &st = state();
    p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, st.spotX, st.spotZ));
    phsTurnRateSet(a, p->targetFacing, 132.0f);
    // Despite their names, these three counters are budgets for the three backward jumps in
    // kind56Perform, and must be drawn before that stage begins.
    p->keeper.sceneLoopCount = uint8_t(1 + mtRandom(3));
    p->keeper.pauseSeconds = uint8_t(1 + mtRandom(3));
    p->keeper.pauseFrames = uint8_t(1 + mtRandom(3));
    motStart(mot(a), 1434, 0.0f);
    p->actSub = 161;
    phsCelebCamHintSet(2);
}

// Both times are set, so a jump leaves no span between the previous and the current frame for a
// later frame test to work on.
static void frameSet(MotionInstance *mi, float f)
{
    mi->time = f;
    mi->prevTime = f;
}

static void kind56Perform(SceneActor *a)
{
    PlayerObject *p = a->player;
    const CelebState &st = state();
    MotionInstance *mi = mot(a);
    int32_t step = phsCelebIsScorer(a) ? 176 : 64 + mtRandom(48);
    // The bearing is taken afresh on each call and followed by at most step, so he keeps turning
    // to the spot while the motion plays. The heading is kept equal to the facing.
    p->facing = uint16_t(mtAngleTurnToward(mtAngleTo(p->posX, p->posZ, st.spotX, st.spotZ), p->facing, step));
    p->heading = p->facing;
    PlayerKeeperBlock &k = p->keeper;
    // The random draw comes before the frame test and is made on each call while the counter
    // lasts; swapping the two would change how many numbers are drawn. A jump from 132 to 34
    // replays 98 frames.
    if (k.sceneLoopCount > 0 && mtRandom(2) != 0 && motIsAtFrame(mi, 132.0f)) {
        k.sceneLoopCount -= 1;
        frameSet(mi, 34.0f);
    } else if (k.pauseSeconds > 0 && mtRandom(2) != 0 && motIsAtFrame(mi, 270.0f)) {
        k.pauseSeconds -= 1;
        frameSet(mi, 214.0f);
    } else if (k.pauseFrames > 0 && motIsAtFrame(mi, 318.0f)) {
        k.pauseFrames -= 1;
        frameSet(mi, 34.0f);
    }
    if (play(a))
        endFollowUp(a);
}

// ---------------------------------------------------------------------------
// Kind 73: the hand-held prop.

static void propAttach(SceneActor *a) { mtMdl.celebPropAttach(state().propSet, 0, a->player->id); }
static void propStep(SceneActor *a) { mtMdl.celebPropStep(int32_t(state().propSet), a->player->id); }

static void kind73Start(SceneActor *a)
{
    PlayerObject *p = a->player;
    targetSpot(p);
    phsCelebBehaviourSet(a, 4, -1, 0, 0, 1);
    // If he already starts closer than 5120 the change from move kind 4 to 3 is made at once;
    // otherwise kind73Run makes it at 2560.
    if (nearTarget(p, 5120)) {
        phsCelebMoveKindSet(a, 3);
        phsCelebActionSet(a, 0);
    }
    p->actSub = 191;
}

static void kind73Run(SceneActor *a)
{
    PlayerObject *p = a->player;
    goTo(a);
    // The order of the tests leaves a ring from 1280 to 2048 in which the motion can start. If the
    // loader stays busy or the run phase does not come up there, he crosses 1280 and the
    // performance is skipped.
    if (nearTarget(p, 1280)) {
        phsCelebSkipPerformance(a);
    } else if (phsCelebMoveKindGet(a) == 4 && nearTarget(p, 2560)) {
        phsCelebMoveKindSet(a, 3);
        phsCelebActionSet(a, 0);
    } else if (fsLoadAllIdle() && nearTarget(p, 2048)) {
        int32_t s = phsCelebSideOfHome(a);
        if (!atRunPhase(a, s, 9000, 4000))
            return;
        MotionInstance *mi = mot(a);
        phsCelebCamHintSet(2);
        motStart(mi, 1434, 0.0f);
        phsCelebHandOver(a);
        mi->mirror = uint8_t(s);
        // The counter serves as a flag in the next stage: 1 while the prop is in use, 0 before and
        // after.
        p->keeper.sceneLoopCount = 0;
        p->actSub = 192;
    }
}

static void kind73Perform(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    int32_t end = play(a);
    // The step follows play, so the prop is moved after the player's motion has advanced. A prop
    // attached at frame 140 gets its first step on the next call, and its last on the call that
    // frees it at 260.
    if (p->keeper.sceneLoopCount == 1)
        propStep(a);
    if (end) {
        endFollowUp(a);
    } else if (motIsAtFrame(mi, 140.0f)) {
        p->keeper.sceneLoopCount = 1;
        propAttach(a);
    } else if (motIsAtFrame(mi, 260.0f)) {
        p->keeper.sceneLoopCount = 0;
        mtMdl.celebPropFree(state().propSet);
    } else if (motIsAtFrame(mi, 397.0f)) {
        aimHome(a);
    }
}

// ---------------------------------------------------------------------------
// Kind 80: the sync window repeats while he is still far from the spot.

static void kind80Start(SceneActor *a)
{
    targetSpot(a->player);
    phsCelebBehaviourSet(a, 3, 0, 0, 0, 1);
    a->player->actSub = 194;
}

static void kind80Run(SceneActor *a)
{
    PlayerObject *p = a->player;
    int32_t s = phsCelebSideOfHome(a);
    goTo(a);
    // Tested before the start condition, so the motion starts at 2560 or farther out and
    // kind80Perform has a stretch to cover with its loop.
    if (nearTarget(p, 2560)) {
        phsCelebSkipPerformance(a);
        return;
    }
    if (!phsCelebStyleReady() || !atRunPhase(a, s, 8500, 3500))
        return;
    MotionInstance *mi = mot(a);
    motStart(mi, 1434, 0.0f);
    mi->mirror = uint8_t(s);
    p->keeper.sceneLoopCount = 0;
    p->actSub = 195;
    phsCelebCamHintSet(2);
}

static void kind80Perform(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    // This end is reached when the second motion was not started, and it leads to
    // phsCelebAfterPerformance instead of the usual follow-up.
    if (play(a)) {
        motChainNext(mi);
        phsCelebAfterPerformance(a);
        return;
    }
    if (!nearTarget(p, 2560)) {
        // The sync marks are doubled to reach the scale of the motion time: marks 20 and 45 would
        // send frame 90 back to frame 40.
        if (motIsAtFrame(mi, 2.0f * float(mi->record.syncEnd))) {
            frameSet(mi, 2.0f * float(mi->record.syncStart));
            // The count stops at 255; wrapping to 0 would make a long slide pass the test for
            // fewer than four loops below.
            if (p->keeper.sceneLoopCount < 255)
                p->keeper.sceneLoopCount += 1;
        }
    } else if (p->keeper.sceneLoopCount < 4 && motIsAtPhase(mi, 7500)) {
        motStart(mi, 1435, 0.0f);
        p->actSub = 196;
    }
}

static void kind80Perform2(SceneActor *a)
{
    if (play(a))
        endFollowUp(a);
    else if (motIsAtFrame(mot(a), 91.0f))
        aimHome(a);
}

// ---------------------------------------------------------------------------
// Kind 82: behind the goal line, then on toward the touchline.

static void kind82Start(SceneActor *a)
{
    PlayerObject *p = a->player;
    float x = float(phsCelebVenueLineX());
    // The end is chosen by the player's own half, while the z comes from the spot.
    p->targetX = p->posX < 0.0f ? -x : x;
    p->targetZ = state().spotZ;
    phsCelebBehaviourSet(a, 4, 0, 0, 0, 1);
    p->actSub = 198;
}

static void kind82Run(SceneActor *a)
{
    PlayerObject *p = a->player;
    goTo(a);
    if (std::abs(int32_t(p->posZ)) > 1219)
        phsCelebFlagBitSet(a, 0x08, 1);
    // Without the style he is stopped at 1536, outside the 1024 at which the motion would start,
    // so he does not run on into the start ring.
    if (!phsCelebStyleReady()) {
        if (nearTarget(p, 1536))
            phsCelebSkipPerformance(a);
        return;
    }
    if (!nearTarget(p, 1024))
        return;
    MotionInstance *mi = mot(a);
    // The side is worked out before motStart, from a point 8729 out on the target's side, and used
    // as the mirror afterwards.
    uint8_t m = uint8_t(phsCelebSideOfPoint(a, p->targetX, p->targetZ > 0.0f ? 8729.0f : -8729.0f));
    motStart(mi, mtRandom(2) != 0 ? 1435 : 1434, 0.0f);
    motBlendSelf(mi, 10);
    mi->mirror = m;
    p->actSub = 199;
    phsCelebCamHintSet(2);
}

static void kind82Perform(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    float cue = mi->motionId == 1435 ? 158.0f : 176.0f;
    if (play(a)) {
        motChainNext(mi);
        phsCelebCamHintSet(4);
        p->actSub = 200;
        phsCelebBehaviourSet(a, 3, -1, 0, 0, 0x10);
        return;
    }
    if (motIsAtFrame(mi, cue - 1.0f)) {
        // Reached one frame before the cue, at 157 for motion 1435 and 175 for 1434. The old
        // target moves 128 farther out, so a target x of 13600 becomes 13728, and z goes to his
        // own side.
        float x = std::fabs(float(int32_t(p->targetX))) + 128.0f;
        p->targetX = p->posX < 0.0f ? -x : x;
        p->targetZ = p->posZ < 0.0f ? -9241.0f : 9241.0f;
        p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
    }
}

static void kind82Walk(SceneActor *a)
{
    PlayerObject *p = a->player;
    goTo(a);
    // Within 256 he is done. Beyond 2048, with no action motion set, action -1 is requested; in
    // between he just keeps going.
    if (nearTarget(p, 256))
        phsCelebFollowUp(a);
    else if (a->work->goActionMotion == 0 && !nearTarget(p, 2048))
        phsCelebActionSet(a, -1);
}

// ---------------------------------------------------------------------------
// Kind 83: the prop at the corner side.

static void kind83Point(int32_t s, float out[2])
{
    const CelebState &st = state();
    const CelebPath &pa = phsRecords.celebPath;
    phsCelebOffsetPoint(st.anchorX, st.anchorZ, st.anchorHeading, s, pa.slotOffsetX[0], pa.slotOffsetZ[0], 100.0f,
                        out);
}

static void kind83Start(SceneActor *a)
{
    PlayerObject *p = a->player;
    CelebState &st = state();
    int32_t s = phsCelebSideOfHome(a);
    phsCelebBehaviourSet(a, 4, -1, 0, 0, 1);
    // The anchor and its heading must be stored before kind83Point is called, as it builds the
    // point from them.
    st.anchorX = st.spotX;
    st.anchorZ = st.spotZ;
    st.anchorHeading = st.spotZ < 0.0f ? 0x4000 : 0xC000;
    float pt[2];
    kind83Point(s, pt);
    p->targetX = pt[0];
    p->targetZ = pt[1];
    if (nearTarget(p, 5120)) {
        phsCelebMoveKindSet(a, 3);
        phsCelebActionSet(a, 0);
    }
    goTo(a);
    p->actSub = 202;
    p->keeper.sceneLoopCount = 0;
}

static void kind83Run(SceneActor *a)
{
    PlayerObject *p = a->player;
    const CelebState &st = state();
    int32_t s = phsCelebSideOfHome(a);
    float P[2];
    // The side and the point are worked out anew on each call. The tests below measure against
    // this point, not against the stored target.
    kind83Point(s, P);
    phsCelebLeadTarget(a, st.anchorX, st.anchorZ, P[0], P[1], 100);
    goTo(a);
    bool nearP2560 = within(p, P[0], P[1], 2560);
    // 4096 is 22.5 degrees, the largest turn that can be seen when the facing is set to the anchor
    // heading at the start of the motion.
    bool facing = mtAngleDiff(p->facing, st.anchorHeading) <= 4096;
    // Attaching the prop takes up a call of its own in this chain, so the performance can start on
    // the next call at the earliest.
    if (p->keeper.sceneLoopCount == 0 && fsLoadAllIdle()) {
        propAttach(a);
        p->keeper.sceneLoopCount = 1;
    } else if (phsCelebMoveKindGet(a) == 4 && nearP2560) {
        phsCelebMoveKindSet(a, 3);
        phsCelebActionSet(a, 0);
    } else if (p->keeper.sceneLoopCount == 1 && std::abs(int32_t(p->posZ)) >= std::abs(int32_t(P[1])) && facing) {
        CelebPath &pa = phsRecords.celebPath;
        float L = float(int32_t(pa.slotLeadFrames[0]));
        MotionInstance *mi = mot(a);
        phsCelebCamHintSet(2);
        motStart(mi, 1434, 0.0f);
        motBlendSelf(mi, 10);
        mi->mirror = uint8_t(s);
        // The facing and path point 0 must be in place before phsCelebPathFollow, which is given
        // that facing and the lead frames.
        p->facing = st.anchorHeading;
        p->actSub = 203;
        p->bumped = 255;
        pa.pathX[0] = st.anchorX;
        pa.pathY[0] = -128.0f;
        pa.pathZ[0] = st.anchorZ;
        phsCelebPathFollow(a, p->facing, L, L, 0);
    } else if (within(p, P[0], P[1], 1280) && !(p->keeper.sceneLoopCount == 1 && facing)) {
        phsCelebSkipPerformance(a);
    }
}

static void kind83Perform(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    int32_t end = play(a);
    // The prop is stepped only up to frame 400, so it is already at rest when he turns for home at
    // 413.
    if (mi->time < 400.0f)
        propStep(a);
    if (end) {
        endFollowUp(a);
    } else if (motIsAtFrame(mi, 413.0f)) {
        aimHome(a);
    } else if (motIsAtFrame(mi, 300.0f)) {
        p->bumped = 0;
    } else if (motIsAtFrame(mi, 190.0f)) {
        mtSnd.matchSlotPlay(mtRandom(2) != 0 ? 19 : 20);
    }
}

// Each stage moves on by writing actSub, so a new stage needs its number both there and here. For
// a number not listed the result is nullptr.
PhsCelebHandler phsCelebSoloKindsHandler(int32_t sub)
{
    switch (sub) {
    case 122: return kind34Start;
    case 123: return kind34Run;
    case 124: return kind34Perform;
    case 155: return kind55Start;
    case 156: return kind55Turn;
    case 157: return kind55Perform;
    case 158: return kind55Walk;
    case 159: return kind56Start;
    case 160: return kind56Run;
    case 161: return kind56Perform;
    case 190: return kind73Start;
    case 191: return kind73Run;
    case 192: return kind73Perform;
    case 193: return kind80Start;
    case 194: return kind80Run;
    case 195: return kind80Perform;
    case 196: return kind80Perform2;
    case 197: return kind82Start;
    case 198: return kind82Run;
    case 199: return kind82Perform;
    case 200: return kind82Walk;
    case 201: return kind83Start;
    case 202: return kind83Run;
    case 203: return kind83Perform;
    default: return nullptr;
    }
}
