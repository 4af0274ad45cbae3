// The two follow-up kinds that carry most goals to their end: the walk back
// of kind 0 (and kind 35) and the pair pose of kind 3.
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

// ---------------------------------------------------------------------------
// Kind 0: the walk back.

int32_t phsCelebNearTouchline(SceneActor *a)
{
    // The touchline is at 8729, so this is its last 256, and it applies while the queue position
    // is 2 or less.
    return std::fabs(a->player->posZ) > 8473.0f && path().queuePos <= 2;
}

int32_t phsCelebKind0MayJoin(SceneActor *a)
{
    SceneActor *sa = scorer();
    const PlayerObject *s = sa->player;
    // The distance is unsigned, so a limit of 0 turns nobody away. A slowed or held scorer raises
    // it to 512, and one who walks or is near the touchline raises it to 1536, which overrides the
    // 512.
    uint32_t limit = 0;
    if (s->speed < int32_t(phsCelebMoveSpeedOf(sa)) - 256 || phsCelebIsHeldMode(sa))
        limit = 512;
    if (s->moveStep == 128 || phsCelebNearTouchline(sa))
        limit = 1536;
    // A mate already inside the limit is too close to take a place and leaves the queue; 0 tells
    // phsCelebKind0MateWalk not to cue a pose.
    if (a->work->distToScorer < limit) {
        phsCelebQueueLeave(a);
        return 0;
    }
    return phsCelebJoinAnySlot(a);
}

// The cycle mover follows the new movement kind: its walk mode from the
// kind's cycle, and from rest he sets off in that cycle.  Left in the walk
// mode or the standing clip of a pose's end, the cycle mover would idle in
// place for good (as the go-to does after a standing action).
static void cycleModeFromKind(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    // Reads the cycle of the current movement kind, so callers run this after
    // phsCelebBehaviourSet.
    uint16_t cycle = a->work->goMoveMotion;
    p->moveStep = cycle == MOT_ID_WALK ? 128 : 135;
    // The blend is for an actor at rest or nearly so: above speed 1024, without a cycle, or when
    // already in that cycle, the running motion is kept.
    if (p->moveStep == 135 && p->speed <= 1024 && cycle != 0 && mi->motionId != cycle)
        motBlendTo(mi, cycle, 0.0f, 4);
}

static void walkBackBegin(SceneActor *a, uint32_t flags)
{
    phsCelebStateClear();
    phsCelebWorkClear();
    // The kind is written after the two clears, so they cannot undo it, and before the formation
    // is set.
    state().kind = PHS_CELEB_KIND_WALK_BACK;
    phsCelebFormationSet();
    phsCelebCamHintSet(4);
    phsCelebQueueReset();
    // The home target has to be in place before the behaviour starts, since the go-to that follows
    // steers to it.
    phsCelebHomeTarget(a);
    phsCelebBehaviourSet(a, 2, 0, 0, 0, flags);
    cycleModeFromKind(a);
}

void phsCelebKind35Start(SceneActor *a)
{
    a->work->inScene = 0;
    a->work->joinReady = 0;
    // Set here as well as in walkBackBegin, so the arc mask draw in between already finds the
    // walk-back kind. This start skips the turn and the pause and goes straight to 209, where the
    // scorer waits for a cue.
    state().kind = PHS_CELEB_KIND_WALK_BACK;
    phsCelebArcMaskDraw();
    walkBackBegin(a, 81);
    a->player->actSub = 209;
}

static bool turnHomeMotion(uint16_t m) { return m == 1290 || m == 1363 || m == 1364; }

void phsCelebKind0TurnHome(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = phsCelebMot(a);
    // Until the turn begins he runs straight on: the target is put 1024 ahead of his heading again
    // each frame.
    phsCelebAhead(p, p->heading, 1024, &p->targetX, &p->targetZ);
    if (turnHomeMotion(mi->motionId)) {
        // While a turn clip plays, nothing else here runs. At its end he picks up the next motion
        // and goes to the restart, without the pause.
        if (phsCelebPlayOn(a)) {
            motChainNext(mi);
            phsCelebHomeTarget(a);
            p->actSub = 208;
        }
        return;
    }
    phsCelebGoTo(a, p->targetX, p->targetZ);
    int32_t home = phsCelebHomeBearing(a);
    // No turn is played when the point ahead is off the pitch or when he already faces within
    // 0x2FFF of home, about 67 degrees. He then goes through the pause instead.
    if (!phsCelebOnPitch(p->targetX, p->targetZ) || mtAngleDiff(p->facing, home) <= 0x2FFF) {
        phsCelebHomeTarget(a);
        p->actSub = 207;
        return;
    }
    if (w->goPhase != 2)
        return;
    static const uint16_t kTurns[3] = {1290, 1363, 1364};
    static const int32_t kMeet[3] = {0, 0, 4500};
    // The clip is drawn once and kept while he waits for the right point in his stride; drawing
    // each frame would change the phase he waits for.
    if (!turnHomeMotion(w->celebMotion))
        w->celebMotion = kTurns[mtRandom(3)];
    int32_t f = w->celebMotion == 1364 ? kMeet[2] : kMeet[0];
    p->targetFacing = uint16_t(home);
    uint8_t mirror = uint8_t(phsCelebTurnsLeft(p->facing, home));
    // A mirrored stride is half a cycle out, so the phase moves by 5000 of 10000: 4500 becomes
    // 9500 and 0 becomes 5000.
    if (mi->mirror != mirror)
        f = (f + 5000) % 10000;
    if (!motIsAtPhase(mi, f))
        return;
    motStartAtPhase(mi, w->celebMotion, 0);
    mi->mirror = mirror;
    motBlendSelf(mi, 4);
    // Cleared so that the next turn draws afresh.
    w->celebMotion = 0;
    phsCelebBehaviourSet(a, 2, -1, 0, 0, 16);
}

void phsCelebKind0Pause(SceneActor *a)
{
    PlayerObject *p = a->player;
    phsCelebGoTo(a, p->targetX, p->targetZ);
    // The pause timer lives in the player's keeper fields, which are used here for any actor.
    uint8_t &s = p->keeper.pauseSeconds, &f = p->keeper.pauseFrames;
    if (s != 0 || f != 0) {
        if (f != 0) {
            f -= 1;
        } else {
            s -= 1;
            // Borrows a second: at 60 frames a second, 1 s 0 f becomes 0 s 59 f, so one second
            // lasts exactly 60 calls.
            f = uint8_t(gameSettings.frameRate - 1);
        }
    }
    // A finished timer is not enough; he also waits for go-to phase 2. With the timer at zero on
    // entry he can pass in the first frame.
    if (s == 0 && f == 0 && a->work->goPhase == 2) {
        phsCelebBehaviourSet(a, 2, 0, 0, 0, 16);
        p->actSub = 208;
    }
}

void phsCelebKind0Restart(SceneActor *a)
{
    PlayerObject *p = a->player;
    // Mates change only their own movement here. The shared state is cleared and rebuilt in the
    // scorer's branch, so it happens once and not once per mate.
    if (!phsCelebIsScorer(a)) {
        phsCelebArcMaskDraw();
        // An angle under 14337, about 79 degrees, means the mate is behind the scorer and has to
        // catch up, so he gets movement kind 4 instead of 2.
        phsCelebBehaviourSet(a, a->work->scorerBearingOff < 14337 ? 4 : 2, 0, 0, 0, 0);
        cycleModeFromKind(a);
        p->actSub = 210;
        return;
    }
    walkBackBegin(a, 16);
    phsCelebGoTo(a, p->targetX, p->targetZ);
    p->actSub = 209;
}

void phsCelebScorerPoseStart(SceneActor *a, uint16_t pose, int32_t blend, int32_t alongMove)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    // Trigger 2 together with camera hint 2 is what a waiting mate tests before he starts his
    // part, so both are set in the same call.
    path().trigger = 2;
    phsCelebCamHintSet(2);
    phsCelebSceneLockOn(a);
    mi->mirror = path().mirror;
    if (alongMove)
        p->facing = p->heading;
    motStart(mi, pose, 0.0f);
    motBlendSelf(mi, blend);
    // Comes last, when mirror, facing and motion are already those of the pose.
    phsCelebPathBuild(a);
}

void phsCelebScorerWalkTrigger(SceneActor *a)
{
    PlayerObject *p = a->player;
    phsCelebGoTo(a, p->targetX, p->targetZ);
    // Trigger 1 is the cue a mate gives through kind0Cue; until then the scorer just walks on.
    if (path().trigger != 1)
        return;
    uint16_t pose = 640, next = 146;
    switch (state().group) {
    case 2: pose = 1262; next = 35; break;
    case 3: pose = 1264; next = 35; break;
    case 4: pose = 1260; next = 35; break;
    // For group 5 the cueing mate has left the pose and the sub-state after it in the scorer's own
    // fields. Position 4, for example, leaves 1249 and 102.
    case 5: pose = a->work->celebMotion; next = p->actPending; break;
    default: break;
    }
    phsCelebScorerPoseStart(a, pose, 10, 1);
    p->actSub = next;
}

// The partner motion and its next sub-state for the scorer's pose.
static bool partnerOf(uint16_t scorerMotion, uint16_t *partner, uint16_t *next)
{
    // Each row holds the scorer's motion, the partner's motion and the partner's next sub-state. A
    // scorer's motion that is not listed, such as 640, has no partner part.
    static const uint16_t k[6][3] = {{1249, 1248, 104}, {1251, 1250, 104}, {1260, 1261, 37},
                                     {1262, 1263, 37},  {1264, 1265, 37},  {1266, 1267, 99}};
    for (const auto &r : k)
        if (r[0] == scorerMotion) {
            *partner = r[1];
            *next = r[2];
            return true;
        }
    return false;
}

void phsCelebPartnerStart(SceneActor *a, uint16_t m, int32_t slot, float frame, int32_t blend, int32_t alongMove)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    const CelebPath &pa = path();
    p->facing = phsCelebBesideScorer(pa.slotAngle[slot]);
    if (alongMove)
        p->heading = p->facing;
    // The partner copies the scorer's mirror, otherwise the two halves of the pose would not meet.
    mi->mirror = scorerObj()->motion->mirror;
    motStart(mi, m, 0.0f);
    motBlendSelf(mi, blend);
    // The lead is cut to whole frames, so 14.6 counts as 14.
    phsCelebPathFollow(a, p->facing, frame, float(int32_t(pa.slotLeadFrames[slot])), 0);
}

// A team-mate of the walk back cues a joint pose from his slot.
static void kind0Cue(SceneActor *a)
{
    CelebPath &pa = path();
    SceneActor *sa = scorer();
    uint8_t pos = pa.queuePos;
    if (pos == 3) {
        uint8_t fit = a->work->slotFit[3];
        // Position 3 needs fit bit 0x04. Without it no cue is given: the mask keeps all bits but
        // 0x08, and trigger stays 0, so the mate can try again in a later frame.
        if (!(fit & 0x04)) {
            phsRecords.celebClock.arcMask = 247;
            if (fit & 0x20)
                phsCelebMirrorStore(sa, pa.mirror);
            return;
        }
    }
    if (pos >= 3 && pos <= 5) {
        static const uint16_t kPose[3][2] = {{1266, 97}, {1249, 102}, {1251, 102}};
        // The pose is handed over through the scorer's fields, and group 5 tells
        // phsCelebScorerWalkTrigger to read them there.
        sa->work->celebMotion = kPose[pos - 3][0];
        sa->player->actPending = kPose[pos - 3][1];
        state().group = 5;
    } else if (state().group == 1) {
        // Positions 0 to 2 become groups 2 to 4, and just from group 1, so a group already chosen
        // is kept. Position 1 gives group 3, hence pose 1264 with partner motion 1265.
        state().group = uint8_t(pos + 2);
    }
    pa.trigger = 1;
    // The value 240 marks the mate who gave the cue; he alone answers it when the pose has begun.
    a->work->joinReady = 240;
}

void phsCelebKind0MateWalk(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    CelebPath &pa = path();
    if (w->scorerBearingOff < 0x6000)
        phsRecords.celebClock.arcMask |= 0x34;
    // Close to his target he settles at kind 3. Farther out, a pace equal to the scorer's would
    // not close the gap, so he goes one kind up.
    if (w->etaFrames < 32)
        phsCelebMoveKindSet(a, 3);
    else if (phsCelebMoveSpeedOf(a) == phsCelebMoveSpeedOf(scorer()))
        phsCelebMoveKindUp(a);
    phsCelebGoTo(a, p->targetX, p->targetZ);
    if (pa.trigger == 0 && phsCelebKind0MayJoin(a)) {
        kind0Cue(a);
        return;
    }
    if (!(state().camHint == 2 && pa.trigger == 2 && w->joinReady == 240))
        return;
    // The partner motion is looked up from what the scorer really plays, so the two cannot drift
    // apart if the cue was changed.
    uint16_t m, next;
    if (!partnerOf(scorerObj()->motion->motionId, &m, &next))
        return;
    // Moving the trigger on to 3 closes the cue, so no second mate starts on it.
    pa.trigger = 3;
    w->joinReady = 0;
    phsCelebMateLock(a);
    if (m == 1267) {
        phsCelebArcMaskDraw();
        // The bit is added after the draw so that the draw cannot drop it.
        phsRecords.celebClock.arcMask |= 0x08;
    }
    p->actPending = 146;
    // He faces along his slot; his move direction stays as it was.
    phsCelebPartnerStart(a, m, pa.queuePos, 0.0f, 10, 0);
    p->actSub = next;
}

// ---------------------------------------------------------------------------
// Kind 3: the pair pose.

void phsCelebKind3Start(SceneActor *a)
{
    PlayerObject *p = a->player;
    CelebPath &pa = path();
    if (phsCelebIsScorer(a)) {
        phsRecords.celebClock.arcMask = 0;
        uint16_t m = phsCelebMot(a)->motionId;
        uint8_t kind;
        // A scorer who already stands or walks goes straight to the walk of 223. A moving one
        // first waits in 213 for his partner and the right stride.
        if (m == MOT_ID_WALK || m == MOT_ID_STAND_STOPPAGE) {
            p->moveStep = 128;
            p->actSub = 223;
            kind = 1;
        } else {
            p->actSub = 213;
            // Loads the hold count with the length of 1377 before that clip starts, because the
            // partners pace themselves by this count from the outset.
            phsCelebHoldSet(1377);
            kind = 2;
        }
        SceneActor *q = phsCelebQueued(0);
        // A first partner who is only at movement kind 1 gets another slot: angle 0x8000, half a
        // turn from the scorer's direction, joining at frame 0 with a lead of 14 frames.
        if (q && phsCelebMoveKindGet(q) == 1) {
            pa.slotOffsetX[0] = -0.266f;
            pa.slotOffsetZ[0] = 2.99f;
            pa.slotJoinFrame[0] = 0.0f;
            pa.slotLeadFrames[0] = 14.0f;
            pa.slotAngle[0] = 0x8000;
        }
        phsCelebAhead(p, p->facing, 4096, &p->targetX, &p->targetZ);
        phsCelebBehaviourSet(a, kind, 0, 0, 0, 0x10);
        cycleModeFromKind(a);
        // A celebration that opens with kind 3 had no switch to it: it takes
        // the switch's camera hint, which the scorer's wait needs.
        if (phsCelebCamHintGet() == 0)
            phsCelebCamHintSet(4);
        phsCelebGoTo(a, p->targetX, p->targetZ);
        phsCelebNextKindSet();
        return;
    }
    int32_t place = a->work->queueSlot;
    // With camera hint 3 the mates counted in pa.count still stand ahead of him in the numbering:
    // slot 4 with a count of 3 is place 1.
    if (state().camHint == 3)
        place -= int32_t(pa.count);
    if (place == 1) {
        phsCelebBehaviourSet(a, a->work->scorerBearingOff < 14337 ? 4 : 2, 0, 0, 0, 0);
        p->actSub = 215;
    } else if (place == 2) {
        phsCelebBehaviourSet(a, 3, 0, 0, 0, 0);
        p->moveStep = 135;
        p->actSub = 217;
    } else {
        p->actSub = 145;   // no partner place for him: he walks home
    }
}

void phsCelebScorerNextPart(SceneActor *a)
{
    PlayerObject *p = a->player;
    int32_t F = int32_t(gameSettings.frameRate);
    phsCelebGoTo(a, p->targetX, p->targetZ);
    // The next part waits for go-to phase 2, so a clip or turn in progress is not cut off.
    if (a->work->goPhase != 2)
        return;
    uint16_t m = phsCelebMot(a)->motionId;
    uint8_t kind;
    if (standing(m) || m == MOT_ID_WALK) {
        kind = 1;
        // The pause bound is given in frames: 3 * F is 180 at 60 frames a second.
        phsCelebPauseDraw(p, 3 * F);
    } else if (m == 1032 || m == 1159 || m == 1160) {
        kind = 4;
        phsCelebPauseDraw(p, 5 * F);
    } else if (m >= 1034 && m <= 1036) {
        kind = 3;
        phsCelebPauseDraw(p, 5 * F);
    } else {
        kind = 2;
    }
    // The kind chosen above carries the ending motion over into a matching pace, and it is set
    // before the switch to the next part.
    phsCelebBehaviourSet(a, kind, -1, 0, 0, slowFlags(p, 554));
    phsCelebSwitchKind(a);
}

// The pair pose falls through to the walk back.
static void pairCancelled(SceneActor *a)
{
    // Sub-state 224 is phsCelebScorerNextPart, which waits for go-to phase 2 and then switches the
    // kind.
    a->player->actSub = 224;
    phsCelebQueueReset();
    a->player->actPending = 208;
}

static uint32_t etaOf(const SceneActor *q)
{
    const PlayerObject *p = q->player;
    // Worked out from the mate's present position and target, not read from his etaFrames, which
    // dates from his own last frame.
    float d = std::sqrt(mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ));
    return uint32_t(float(uint32_t(d)) * gameSettings.speedDivisor / 6400.0f);
}

static int32_t pairPhase(int32_t f, const MotionInstance *mi)
{
    // Half a cycle is taken off when his mirror differs from the pair's: 9583 becomes 4583. The
    // phases passed in are above 5000, so the result stays positive.
    return mi->mirror != path().mirror ? f - 5000 : f;
}

void phsCelebKind3ScorerWait(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = phsCelebMot(a);
    phsCelebGoTo(a, p->targetX, p->targetZ);
    if (state().camHint != 4)
        return;
    if (w->goPhase == 3 || w->goPhase == 4 || w->goPhase == 7) {
        pairCancelled(a);
        return;
    }
    if (w->goPhase != 2)
        return;
    SceneActor *q = phsCelebQueued(0);
    uint32_t f = q ? etaOf(q) : 0xffffffffu;
    // The pair pose needs a first partner within 160 frames, and beyond 63 he must also be ready.
    // At 100 frames a ready partner keeps it alive and an unready one ends it. No partner counts
    // as infinitely far.
    if (!q || f > 160 || (f > 63 && !q->work->joinReady) || phsCelebPartnersReady() != 0) {
        phsCelebSwitchKind(a);
        return;
    }
    if (!motIsAtPhase(mi, pairPhase(9583, mi)))
        return;
    motStart(mi, 1377, 0.0f);
    phsCelebMoveKindSet(a, 1);
    mi->mirror = path().mirror;
    motBlendSelf(mi, 10);
    float pt[2];
    uint16_t h;
    // Called once the new motion and its mirror are in place; the point and heading it fills in
    // become the anchor of the pair.
    phsMotionGhostRun(a, pt, &h, 0);
    state().anchorX = pt[0];
    state().anchorZ = pt[1];
    state().anchorHeading = h;
    // The hold starts again at full length now that 1377 really runs, so the partners' countdown
    // matches the clip.
    phsCelebHoldSet(1377);
    p->actSub = 222;
}

static void pairPose(SceneActor *a, int32_t blend)
{
    phsCelebScorerPoseStart(a, 1326, blend, 1);
    a->player->actSub = 214;
}

void phsCelebKind3ScorerSettle(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    if (!phsCelebPlayOn(a))
        return;
    motChainNext(mi);
    // If the cue is there and the stride fits, the pose follows directly. Otherwise he walks on in
    // 223, which keeps looking for the cue.
    if (path().trigger == 1 && motIsAtPhase(mi, pairPhase(8529, mi))) {
        pairPose(a, 10);
        return;
    }
    phsCelebMoveKindSet(a, 1);
    p->moveStep = 128;
    motBlendSelf(mi, 4);
    p->actSub = 223;
}

void phsCelebKind3ScorerWalk(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    CelebPath &pa = path();
    phsCelebGoTo(a, p->targetX, p->targetZ);
    if (pa.trigger == 1) {
        SceneActor *q = phsCelebQueued(0);
        bool close = q && (q->work->slotFit[0] & 0x04);
        // He normally waits for the right stride, but with the partner already close he starts at
        // once and uses a blend of 16 instead of 8 to cover the mismatch.
        if (motIsAtPhase(mi, pairPhase(8529, mi)) || close)
            pairPose(a, close ? 16 : 8);
        return;
    }
    if (phsCelebPartnersReady() == 1 || pa.trigger == 255) {
        // The value 255 tells the partners that the pose is off; both of their run handlers leave
        // the queue on it.
        pa.trigger = 255;
        state().nextKind = PHS_CELEB_KIND_WALK_BACK;
        pairCancelled(a);
    }
}

void phsCelebKind3Pose(SceneActor *a)
{
    MotionInstance *mi = phsCelebMot(a);
    bool end = phsCelebPlayOn(a) != 0;
    phsCelebHoldRelease(a);
    // Frame 48 is the fork. A ready second partner gets trigger 4, his cue, and the pose goes on;
    // otherwise trigger 5 sends him away and the short ending starts.
    if (motIsAtFrame(mi, 48.0f)) {
        SceneActor *second = phsCelebQueued(1);
        if (second && second->work->joinReady) {
            path().trigger = 4;
        } else {
            path().trigger = 5;
            motStart(mi, MOT_ID_CELEB_PAIR_POSE_END, 0.0f);
            a->player->actSub = 220;
            return;
        }
    }
    if (end)
        phsCelebScorerPoseFinish(a, 1);
}

void phsCelebKind3PoseEnd(SceneActor *a) { phsCelebScorerPoseEnd2(a); }

void phsCelebMatePoseEnd(SceneActor *a) { phsCelebPoseMatePlay(a); }

void phsCelebKind3Partner1Pose(SceneActor *a)
{
    MotionInstance *mi = phsCelebMot(a);
    phsCelebPoseMatePlay(a);
    // The play step above may already have moved him on, so the sub-state is checked again before
    // the ending is started.
    if (a->player->actSub != 216 || !motIsAtFrame(mi, 48.0f))
        return;
    SceneActor *second = phsCelebQueued(1);
    // The same readiness test at the same frame as the scorer's, so both take the same branch.
    if (state().group == 6 || (second && second->work->joinReady))
        return;
    motStart(mi, MOT_ID_CELEB_PARTNER_POSE, 0.0f);
    a->player->actSub = 221;
}

static uint16_t pairMirror() { return state().camHint == 3 ? pair().mirror : path().mirror; }

static int32_t holdNow()
{
    int32_t h = state().holdFrames;
    return h < 0 ? 0 : h;
}

static uint16_t turnSpan(uint16_t a, uint16_t b) { return uint16_t(mtAngleDiff(a, b)); }

static void sideStepStart(SceneActor *a, uint16_t m)
{
    MotionInstance *mi = phsCelebMot(a);
    motStart(mi, m, 0.0f);
    mi->mirror = uint8_t(pairMirror());
    motBlendSelf(mi, 12);
    phsCelebPlayOn(a);
    phsCelebBehaviourSet(a, 1, 0, 0, 0, 0);
}

// The first partner's pace: he meets the scorer's pose as its hold runs out.
static void partner1Pace(SceneActor *a, int32_t f, int32_t h)
{
    PlayerObject *p = a->player;
    uint8_t k = phsCelebMoveKindGet(a);
    // f is his own arrival time and h the hold frames left. Inside 6 frames he reports ready. Slow
    // and with more than 8 frames to wait, he asks for a side step facing the scorer through flag
    // 0x20.
    if (f < 6) {
        a->work->joinReady = 1;
        int32_t toTarget = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ);
        if (h == 0 && k != 1) {
            k = 2;
        } else if (h < 16 && mtAngleDiff(p->heading, toTarget) < 0x2800) {
            k = 1;
        } else if (h > 8 && p->speed <= 1664) {
            p->keeper.preferredFacing = p->playerAngle[phsCelebScorerId()];
            phsCelebFlagBitSet(a, 0x20, 1);
        }
    } else if (f < 26) {
        scorer()->work->goFlags &= ~0x02u;
        // Between 6 and 25 frames he brakes by how early he is. At f 10, h 30 gives kind 1, since
        // 26 < 30, and h 20 gives kind 2, since 18 < 20.
        if (f + 16 < h)
            k = 1;
        else if (f + 8 < h && k != 1)
            k = 2;
        if (h == 0 && k == 5)
            k = 4;
    } else if (f > 48) {
        // Far out there is a band in which the pace is kept, so it does not flicker. At f 60, h 70
        // gives kind 3, h 50 changes nothing and h 40 gives kind 5.
        if (f < h)
            k = 3;
        if (f > h + 16)
            k = 5;
    }
    phsCelebMoveKindSet(a, k);
}

void phsCelebKind3Partner1Run(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = phsCelebMot(a);
    CelebPath &pa = path();
    int32_t f = w->etaFrames, h = holdNow();
    if (mi->motionId == 1396) {
        phsCelebPlayOn(a);
        // The side step repeats between its two sync marks until the hint is 4 and fewer than 8
        // hold frames are left; then it plays out to its end.
        if (state().camHint == 4 && h < 8) {
            if (motIsFinished(mi)) {
                motChainNext(mi);
                motBlendSelf(mi, 16);
            }
        } else if (motIsAtFrame(mi, motRecTime(mi->record.syncEnd))) {
            mi->time = motRecTime(mi->record.syncStart);
        }
        return;
    }
    if (w->goPhase == 6) {
        // Spreads the turn over 16 frames, or 24 when there is more time: an angle of 8192 over 16
        // frames is 512 a frame.
        p->turnStep = uint16_t(turnSpan(p->heading, p->keeper.preferredFacing) / (h < 17 ? 16 : 24));
        sideStepStart(a, 1396);
        return;
    }
    partner1Pace(a, f, h);
    phsCelebGoTo(a, p->targetX, p->targetZ);
    if (pa.trigger == 0 && phsCelebJoinOwnSlot(a)) {
        // The mirror is fixed before the cue is given, because the scorer starts his pose with it
        // once he sees trigger 1.
        pa.mirror = uint8_t(phsCelebPartnerMirror(a));
        pa.trigger = 1;
    } else if (state().camHint != 3 && pa.trigger == 2) {
        // Slow also covers being inside three quarters of the slot range: with a range of 400,
        // anything under 300. Together with movement kind 1 it picks 1392 over 1329.
        bool slow = p->speed <= 1664 || mi->motionId == MOT_ID_WALK ||
                    float(w->distToScorer) < 0.75f * float(pa.slotRange[0]);
        uint16_t m = phsCelebMoveKindGet(a) == 1 && slow ? 1392 : 1329;
        // He holds back until the scorer's clip has reached the join frame of slot 0, and repeats
        // this test each frame.
        if (scorerObj()->motion->time >= pa.slotJoinFrame[0]) {
            phsCelebMateLock(a);
            pa.trigger = 3;
            pa.queuePos = 0;
            phsCelebPartnerStart(a, m, 0, 0.0f, 10, 1);
            p->actSub = 216;
        }
    } else if ((pa.trigger == 255 || w->queueSlot == 255) && state().camHint != 3) {
        phsCelebQueueLeave(a);
    }
}

// The second partner's pace: t is the frames left until his cue.
static bool partner2Pace(SceneActor *a, int32_t f, int32_t t)
{
    PlayerObject *p = a->player;
    uint8_t k = phsCelebMoveKindGet(a);
    if (f < 8) {
        int32_t toTarget = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ);
        if (t < 8 && mtAngleDiff(p->heading, toTarget) < 0x2800) {
            k = 1;
        } else if (t > 8 && p->speed <= 1664) {
            p->keeper.preferredFacing = p->playerAngle[phsCelebScorerId()];
            phsCelebFlagBitSet(a, 0x20, 1);
            // Steers him to where he stands, so he stops. The result false keeps the caller from
            // steering him to the target in the same frame.
            phsCelebGoTo(a, p->posX, p->posZ);
            return false;
        } else {
            k = 1;
        }
    } else if (f < 32) {
        // At f 10 and t 20 he is early and drops to kind 1. With f 10 and t 5 he takes kind 2,
        // unless he is already at kind 1.
        if (f < t && f < 19) {
            scorer()->work->goFlags &= ~0x02u;
            k = 1;
        } else if (!(f >= t + 16 || k == 1)) {
            k = 2;
        }
    } else if (f <= 224) {
        // Kinds change at separate limits to avoid flicker. At f 100, from a kind above 1, t 60
        // gives 3 and t 20 gives 4, while t 40 lies between t + 48 and t + 72 and changes nothing.
        if (f < t)
            k = 2;
        else if (k == 1)
            k = f > t + 16 ? 2 : k;
        else if (f < t + 48)
            k = 3;
        else if (f > t + 72)
            k = 4;
    } else {
        k = 4;
    }
    phsCelebMoveKindSet(a, k);
    return true;
}

// The second partner's side-step loop while he waits for his cue.
static void partner2Step(SceneActor *a, int32_t f, int32_t t)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = phsCelebMot(a);
    float loopStart = motRecTime(mi->record.syncStart), loopEnd = motRecTime(mi->record.syncEnd);
    phsCelebPlayOn(a);
    if (a->work->joinReady && mi->motionId == 1396 && mi->time < loopEnd) {
        motStart(mi, 1394, 0.0f);
        motBlendSelf(mi, 12);
        return;
    }
    if (motIsFinished(mi)) {
        motChainNext(mi);
        if (path().trigger == 255) {
            motStart(mi, MOT_ID_WALK, 0.0f);
            motBlendSelf(mi, 16);
        }
        return;
    }
    // The loop goes on until the pose runs under hint 2, the cue is at most 10 frames away, and he
    // is neither nearly there nor early.
    if (motIsAtFrame(mi, loopEnd) && (state().camHint != 2 || t > 10 || f < 4 || f < t)) {
        mi->time = loopStart;
        return;
    }
    if (t >= f + 4)
        return;
    uint16_t toScorer = p->playerAngle[phsCelebScorerId()];
    p->keeper.preferredFacing = toScorer;
    // 10922.67 is a sixth of the half-turn pair, 60 degrees of a full 65536. With the scorer
    // farther round than that he gives up his place.
    if (float(mtAngleDiff(p->facing, toScorer)) > 10922.67f) {
        phsCelebQueueLeave(a);
        return;
    }
    if (mi->time >= loopStart && mi->time < loopEnd) {
        // Jumps out of the loop and spreads the remaining turn over the frames left: 4096 over 20
        // frames is 204 a frame. With no frames left the division is skipped.
        mi->time = loopEnd;
        float left = float(motFrameCount(mi->motionId)) - mi->time;
        if (left > 0.0f)
            p->turnStep = uint16_t(float(turnSpan(p->keeper.preferredFacing, p->facing)) / left);
    }
}

void phsCelebKind3Partner2Run(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = phsCelebMot(a);
    CelebPath &pa = path();
    uint8_t hint = state().camHint;
    int32_t f = w->etaFrames;
    float g = hint == 3 ? pair().slotJoinFrame[1] : pa.slotJoinFrame[1];
    if (hint == 2)
        g -= scorerObj()->motion->time;
    // Half of the join frame still ahead plus the hold: a join frame of 48 and 10 hold frames give
    // 34. Under hint 2 the scorer's clip time has been taken off first, and a passed cue counts as
    // 0.
    int32_t t = int32_t(g / 2.0f + float(holdNow()));
    if (t < 0)
        t = 0;
    if (mi->motionId == 1394 || mi->motionId == 1396) {
        partner2Step(a, f, t);
        // The step may have taken him out of the queue, and then the cue tests below must not
        // touch him.
        if (p->actSub != 217)
            return;
    } else if (w->goPhase == 6) {
        bool open = !(w->slotFit[1] & 0x06);
        p->turnStep = uint16_t(turnSpan(p->keeper.preferredFacing, p->heading) / (open ? 8 : 16));
        sideStepStart(a, open ? 1396 : 1394);
    } else if (w->goPhase == 5) {
        phsCelebFlagBitSet(a, 0x20, 0);
        phsCelebGoTo(a, p->targetX, p->targetZ);
    } else if (partner2Pace(a, f, t)) {
        phsCelebGoTo(a, p->targetX, p->targetZ);
    }
    uint8_t fit = w->slotFit[1];
    // Ready needs bits 0x10 and 0x40 plus either of 0x06: a fit of 0x52 is ready and 0x50 is not.
    // The scorer reads this at frame 48 of his pose.
    w->joinReady = (fit & 0x10) && (fit & 0x40) && (fit & 0x06) ? 1 : 0;
    if (pa.trigger == 4) {
        phsCelebMateLock(a);
        pa.queuePos = 1;
        p->facing = p->heading = phsCelebBesideScorer(pa.slotAngle[1]);
        mi->mirror = scorerObj()->motion->mirror;
        motStartAtPhase(mi, 1330, 0);
        motBlendSelf(mi, 16);
        phsCelebPathFollow(a, p->facing, 0.0f, float(int32_t(pa.slotLeadFrames[1])), 1);
        p->actSub = 218;
    } else if ((pa.trigger == 5 || pa.trigger == 255 || w->distToScorer <= 95) && hint != 3) {
        phsCelebQueueLeave(a);
    }
}
