// The scorer's performances with a partner (kinds 14, 43, 57, 65, 66, 71,
// 72 and 81): the scorer runs to a place and plays a long motion; one
// team-mate runs alongside and joins with its own motion at the scorer's
// cue frame; the others drop out.  Kind 72 is the ball carry: the scorer
// fetches the ball and carries it back in his hands.
#include "prg/scenes/celebration/perform.h"

#include <cmath>
#include <cstdlib>

#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

// Sub-states 9 and 125 have no case in phsCelebPartnerHandler, so storing either one ends the
// actor's time in this file's handlers. 255 goes into `bumped`.
enum : uint8_t { CONTACT_EXEMPT = 255, SUB_DROP = 9, SUB_PERFORM_END = 125 };

static MotionInstance *mot(SceneActor *a) { return a->player->motion.get(); }
static CelebState &state() { return phsRecords.celebState; }
static CelebPath &path() { return phsRecords.celebPath; }
static SceneActor *scorer() { return phsCelebScorer(); }
static uint16_t scorerMotion() { return scorer()->player->motion->motionId; }
static float scorerFrame() { return scorer()->player->motion->time; }

// Each coordinate is cut to a whole unit before the subtraction, so gaps below one unit can
// vanish: 10.9 and 10.1 both become 10 and count as distance 0.
static float distSq(const PlayerObject *p, float x, float z)
{
    return mtDistSqF(float(int32_t(p->posX)), float(int32_t(p->posZ)), float(int32_t(x)), float(int32_t(z)));
}
// Compares squares to spare the root. The test is strict: a player exactly d away is not within d.
static bool within(const PlayerObject *p, float x, float z, float d) { return distSq(p, x, z) < d * d; }
static bool nearTarget(const PlayerObject *p, float d) { return within(p, p->targetX, p->targetZ, d); }
// Runs toward the target already stored in the player, so a handler must write targetX and targetZ
// before calling this.
static int32_t goTo(SceneActor *a) { return phsCelebGoTo(a, a->player->targetX, a->player->targetZ); }

// Steers first, then advances the motion by one step, and returns the finished state after that
// step. Callers therefore learn of the end in the same call that reaches it.
static int32_t play(SceneActor *a)
{
    phsMotionSteer(a);
    motStepForward(mot(a));
    return motIsFinished(mot(a));
}

// Both times are set, so the jump leaves no span between the previous and the current frame.
static void frameSet(MotionInstance *mi, float f)
{
    mi->time = f;
    mi->prevTime = f;
}

// Repeats the running motion's sync window.
static void syncLoop(MotionInstance *mi)
{
    // The window's bounds are stored at half the scale of `time`, hence the doubling: a syncEnd of
    // 30 is reached at frame 60. A motion whose window is empty fails the first test and simply
    // plays on.
    if (mi->record.syncEnd > mi->record.syncStart && motIsAtFrame(mi, 2.0f * float(mi->record.syncEnd)))
        frameSet(mi, 2.0f * float(mi->record.syncStart));
}

static void aimHome(SceneActor *a)
{
    PlayerObject *p = a->player;
    // The home spot must be written first, because the bearing on the next line is taken to the
    // new target and not to the old one.
    phsCelebHomeSpot(a, &p->targetX, &p->targetZ);
    p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
}

static void giveUp(SceneActor *a) { phsCelebSkipPerformance(a); }

// A team-mate that is not the partner drops out.
static void dropOut(SceneActor *a)
{
    phsCelebMoveKindSet(a, 2);
    a->player->actSub = SUB_DROP;
}

// The locomotion motion at phase p when its mirror equals s, at q when not.
static int32_t atRunPhase(SceneActor *a, int32_t s, int32_t p, int32_t q)
{
    // A phase only means something in the run itself, so while another motion plays the answer is
    // 0. Every caller passes two phases half a cycle (5000 of 10000) apart, which picks the same
    // step of the run on the opposite foot when the mirror differs.
    const MotionInstance *mi = mot(a);
    if (mi->motionId != phsCelebMoveMotionGet(a))
        return 0;
    return motIsAtPhase(mi, int32_t(mi->mirror) == s ? p : q);
}

// Shared opening of the scorer's kinds: copy the chosen spot into the target, set the movement
// behaviour, and go to sub-state `next`. An action of -1 becomes 0 when he already stands less
// than 5120 from the spot, so the target has to be in place before that test.
static void spotStart(SceneActor *a, uint8_t kind, int32_t action, uint8_t next)
{
    PlayerObject *p = a->player;
    p->targetX = state().spotX;
    p->targetZ = state().spotZ;
    phsCelebBehaviourSet(a, kind, action, 0, 0, 1);
    if (action == -1 && nearTarget(p, 5120.0f))
        phsCelebActionSet(a, 0);
    p->actSub = next;
}

// The point `dist` behind the scorer (against his facing).
static void behindScorer(PlayerObject *p, float dist)
{
    // Angles use 65536 for a full turn, so adding 0x8000 points backward. At facing 0 the target
    // is the scorer's x minus `dist`, with z unchanged. The distance loses its fraction here.
    const PlayerObject *s = scorer()->player;
    int32_t d = int32_t(dist);
    p->targetX = s->posX + float(mtCosMul(s->facing + 0x8000, d));
    p->targetZ = s->posZ + float(mtSinMul(s->facing + 0x8000, d));
}

// The partner takes the scorer's facing plus a slot angle, his mirror and
// the partner motion, and follows the path to its place; with `contact` he
// is kept out of the player separation (body contact 255).
static void partnerJoin(SceneActor *a, uint16_t motion, int32_t slot, int32_t pathPoint, int32_t blendFromAngle,
                        bool contact = true)
{
    PlayerObject *p = a->player;
    const PlayerObject *s = scorer()->player;
    const CelebPath &pa = path();
    uint8_t mir = s->motion->mirror;
    MotionInstance *mi = mot(a);
    mi->mirror = mir;
    // With blendFromAngle 0 the facing stays as the caller has just set it, as kinds 65 and 66
    // need. Otherwise the slot angle is added, or subtracted when mirrored: facing 1000 and angle
    // 16384 give 17384, or mirrored -15384, which wraps to 50152.
    if (blendFromAngle)
        p->facing = uint16_t(mir ? s->facing - pa.slotAngle[slot] : s->facing + pa.slotAngle[slot]);
    if (contact)
        p->bumped = CONTACT_EXEMPT;
    motStart(mi, motion, 0.0f);
    motBlendSelf(mi, 10);
    // The path is followed from the partner's facing, so the facing must be final before this
    // call.
    phsCelebPathFollow(a, p->facing, 0.0f, float(int32_t(pa.slotLeadFrames[slot])), pathPoint);
    p->actSub = SUB_PERFORM_END;
}

// ---------------------------------------------------------------------------
// Kinds 14 and 57: the partner joins at the scorer's cue frame.

struct CueKind {
    // One row per kind. The first five fields are the kind and its sub-states, which must match
    // the case numbers in phsCelebPartnerHandler. `cue` and `homeFrame` are frames of the scorer's
    // motion 1434.
    uint8_t kind, run, perform, mateRun, mateJoin;
    float   behind;           // x the speed divisor: the follower's distance behind the scorer
    float   cue, homeFrame;
};

// The cues 198 and 240 also appear as literals in the phsCelebAnchorsFromMotion calls of the two
// run handlers. Change them together, or the anchor will belong to another frame than the one at
// which the pair joins.
static const CueKind kCueKinds[] = {
    {14, 81, 82, 83, 84, 658944.0f, 198.0f, 320.0f},
    {57, 163, 164, 165, 166, 798720.0f, 240.0f, 410.0f},
};

static const CueKind &cueKind()
{
    // Any kind other than 57 falls back to the row of kind 14. Scorer and partner both look the
    // row up from the shared state on every call, so they agree as long as the kind does not
    // change.
    return state().kind == 57 ? kCueKinds[1] : kCueKinds[0];
}

static void phsCelebKind14Start(SceneActor *a) { spotStart(a, 4, -1, 81); }
static void phsCelebKind57Start(SceneActor *a) { spotStart(a, 3, -1, 163); }

static void phsCelebKind14Run(SceneActor *a)
{
    PlayerObject *p = a->player;
    goTo(a);
    // While the style is not ready he keeps running, but gives up once less than 2560 remains.
    // When it is ready he runs on to 888 and performs there.
    if (!phsCelebStyleReady()) {
        if (nearTarget(p, 2560.0f))
            giveUp(a);
        return;
    }
    if (!nearTarget(p, 888.0f))
        return;
    MotionInstance *mi = mot(a);
    CelebPath &pa = path();
    uint8_t mir = phsCelebSideOfHome(a) == 0 ? 1 : 0;
    p->speed = 0;
    p->keeper.sceneLoopCount = 0;
    motStart(mi, 1434, 0.0f);
    motBlendSelf(mi, 10);
    mi->mirror = mir;
    // Path point 0 is the corner of the quarter he stands in, at the same limits
    // phsCelebNearBoundary measures from. At x -200 and z 0 this gives (-13465, 8729), since zero
    // counts as positive.
    pa.pathX[0] = p->posX < 0.0f ? -13465.0f : 13465.0f;
    pa.pathY[0] = -384.0f;
    pa.pathZ[0] = p->posZ < 0.0f ? -8729.0f : 8729.0f;
    float L0 = float(int32_t(pa.slotLeadFrames[0]));
    phsCelebPathFollow(a, p->facing, L0, L0, 0);
    p->actSub = 82;
    phsCelebCamHintSet(2);
    phsCelebAnchorsFromMotion(198, a);
}

static void phsCelebKind57Run(SceneActor *a)
{
    PlayerObject *p = a->player;
    goTo(a);
    // Giving up is tested first, so the performance can only start from 1280 up to just under 2048
    // from the spot. At 1500 a ready scorer waits for the right step of his run. At 1279 he gives
    // up even if he is ready.
    if (nearTarget(p, 1280.0f)) {
        giveUp(a);
        return;
    }
    if (!phsCelebStyleReady() || !nearTarget(p, 2048.0f))
        return;
    int32_t s = phsCelebSideOfHome(a);
    // The wait for the phase uses up ground, which is what the band between 2048 and 1280 leaves
    // room for.
    if (!atRunPhase(a, s, 5000, 0))
        return;
    MotionInstance *mi = mot(a);
    motStart(mi, 1434, 0.0f);
    mi->mirror = uint8_t(s);
    p->actSub = 164;
    phsCelebCamHintSet(2);
    phsCelebAnchorsFromMotion(240, a);
}

// Plays the scorer's solo motion 1434. At the cue frame it either switches to the paired motion
// 1435, if the partner has raised the trigger, or lets the solo run on. Only the solo reaches the
// home frame, where the new target facing is taken, and the chained follow-up at the end.
static void cuePerform(SceneActor *a)
{
    const CueKind &k = cueKind();
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    if (play(a)) {
        // Kind 14 ends by snapping to the facing that aimHome stored at frame 320. This comes
        // before the chained motion starts, so that motion begins in the new direction.
        if (k.kind == 14) {
            p->facing = p->targetFacing;
            p->heading = p->targetFacing;
        }
        motChainNext(mi);
        phsCelebFollowUp(a);
        return;
    }
    if (motIsAtFrame(mi, k.cue)) {
        // cueMateJoin raises this trigger one frame before the cue, so it is already set when the
        // cue frame comes. The hand-over below happens with or without a partner.
        if (path().trigger == 1) {
            p->bumped = CONTACT_EXEMPT;
            motStart(mi, 1435, 0.0f);
            phsCelebPathBuild(a);
            p->actSub = SUB_PERFORM_END;
        }
        phsCelebHandOver(a);
    } else if (motIsAtFrame(mi, k.homeFrame)) {
        aimHome(a);
    }
}

static void cueMateRun(SceneActor *a)
{
    const CueKind &k = cueKind();
    PlayerObject *p = a->player;
    behindScorer(p, k.behind / gameSettings.speedDivisor);
    // Taken before goTo moves him, against the target just computed behind the scorer. It decides
    // his role when the scorer starts to perform: less than 1280 away he joins, otherwise he drops
    // out.
    bool wasNear = nearTarget(p, 1280.0f);
    phsCelebMatchMoveKind(scorer(), a);
    phsCelebActionSet(a, 0);
    goTo(a);
    if (phsCelebFlagTest(1)) {
        dropOut(a);
        return;
    }
    if (scorer()->player->actSub != k.perform)
        return;
    phsCelebMoveKindSet(a, 2);
    p->actSub = wasNear ? k.mateJoin : uint8_t(SUB_DROP);
}

static void cueMateJoin(SceneActor *a)
{
    const CueKind &k = cueKind();
    PlayerObject *p = a->player;
    const CelebPath &pa = path();
    float pt[2];
    phsCelebOffsetFromAnchor(a, scorer(), pa.slotOffsetX[0], pa.slotOffsetZ[0], 100.0f, pt);
    p->targetX = pt[0];
    p->targetZ = pt[1];
    // The pace is chosen from the frames left until the cue. For kind 14 with the scorer at frame
    // 150, 48 frames remain.
    phsCelebMoveKindForDistance(int32_t(k.cue - scorerFrame()), a, 2);
    goTo(a);
    // The trigger goes up at cue minus one (197 for kind 14, 239 for kind 57), and cuePerform
    // reads it at the cue itself. Once the scorer has answered by starting 1435, the partner
    // starts 1436 from slot 0.
    if (scorerMotion() == 1434 && motIsAtFrame(mot(scorer()), k.cue - 1.0f))
        path().trigger = 1;
    else if (scorerMotion() == 1435)
        partnerJoin(a, 1436, 0, 0, 1);
}

static void phsCelebKind14Perform(SceneActor *a) { cuePerform(a); }
static void phsCelebKind14MateRun(SceneActor *a) { cueMateRun(a); }
static void phsCelebKind14MateJoin(SceneActor *a) { cueMateJoin(a); }
static void phsCelebKind57Perform(SceneActor *a) { cuePerform(a); }
static void phsCelebKind57MateRun(SceneActor *a) { cueMateRun(a); }
static void phsCelebKind57MateJoin(SceneActor *a) { cueMateJoin(a); }

// ---------------------------------------------------------------------------
// Kind 65.

static void phsCelebKind65Start(SceneActor *a) { spotStart(a, 3, -1, 168); }

static void phsCelebKind65Run(SceneActor *a)
{
    PlayerObject *p = a->player;
    CelebState &st = state();
    CelebPath &pa = path();
    goTo(a);
    int32_t s = phsCelebSideOfHome(a);
    // The partner raises the trigger in mateRunStep when he is in place. The scorer still waits
    // for the right step of his run, and if he comes within 1280 of the spot before it, he gives
    // up in spite of the trigger.
    if (pa.trigger != 0 && atRunPhase(a, s, 3333, 8333)) {
        MotionInstance *mi = mot(a);
        mi->mirror = uint8_t(s);
        motStart(mi, 1434, 0.0f);
        mi->mirror = uint8_t(s);
        p->bumped = CONTACT_EXEMPT;
        phsCelebCamHintSet(2);
        p->actSub = SUB_PERFORM_END;
        phsCelebAnchorsFromMotion(int32_t(pa.slotLeadFrames[0] + pa.slotJoinFrame[0]), a);
        // The path is laid from the second anchor.
        float x = p->posX, z = p->posZ;
        uint16_t f = p->facing;
        // phsCelebPathBuild is given only the actor, so he is moved to the second anchor for the
        // length of the call. The anchors must have been computed before this point.
        p->posX = st.anchor2X;
        p->posZ = st.anchor2Z;
        p->facing = st.anchor2Heading;
        phsCelebPathBuild(a);
        // His real place and facing have to be put back before returning, or he would visibly jump
        // to the anchor.
        p->posX = x;
        p->posZ = z;
        p->facing = f;
        return;
    }
    if (nearTarget(p, 1280.0f))
        giveUp(a);
}

// The partner's run beside the scorer (kinds 65 and 66): he keeps the
// scorer's pace toward his target; the scorer's performance motion takes him
// into his own, and near his target, facing the scorer's way, he cues it.
struct MateRunCue {
    uint16_t scorerMotion;   // the scorer's motion that sends him on
    uint8_t  next;           // his sub-state then
    float    radius;         // cue distance to his target
    int32_t  facingOff;      // his facing lies strictly within this of the scorer's
};

// One frame of the run beside the scorer. The caller must have written this frame's target first.
// Dropping out comes before following the scorer's motion, and that comes before cueing. The
// trigger is only raised from 0, so a later value such as 2 is not overwritten.
static void mateRunStep(SceneActor *a, const MateRunCue &c)
{
    PlayerObject *p = a->player;
    SceneActor *sa = scorer();
    CelebPath &pa = path();
    phsCelebMatchMoveKind(sa, a);
    phsCelebActionSet(a, 0);
    goTo(a);
    if (phsCelebFlagTest(1)) {
        dropOut(a);
    } else if (scorerMotion() == c.scorerMotion) {
        p->actSub = c.next;
    } else if (pa.trigger == 0 && phsCelebStyleReady() && nearTarget(p, c.radius) &&
               mtAngleDiff(p->facing, sa->player->facing) < c.facingOff) {
        pa.trigger = 1;
    }
}

static void phsCelebKind65MateRun(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActor *sa = scorer();
    const PlayerObject *s = sa->player;
    CelebPath &pa = path();
    // Places him diagonally behind the scorer, 0x6000 (135 degrees) off his facing. On side 0 the
    // added 0xC000 turns minus 0x6000 into plus 0x6000, which is the other shoulder.
    int32_t ang = s->facing - 0x6000 + (phsCelebSideOfHome(sa) == 0 ? 0xC000 : 0);
    int32_t d = int32_t(pa.slotJoinFrame[0] * 4096.0f / gameSettings.speedDivisor);
    p->targetX = s->posX + float(mtCosMul(ang, d));
    p->targetZ = s->posZ + float(mtSinMul(ang, d));
    static const MateRunCue kCue = {1434, 170, 512.0f, 8192};
    mateRunStep(a, kCue);
}

static void phsCelebKind65MateJoin(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActor *sa = scorer();
    const PlayerObject *s = sa->player;
    const CelebState &st = state();
    const CelebPath &pa = path();
    float pt[2];
    // The slot is measured from the second anchor, the same point from which phsCelebKind65Run
    // lays the scorer's path, so both players' places share one origin.
    phsCelebOffsetPoint(st.anchor2X, st.anchor2Z, st.anchor2Heading, s->motion->mirror, pa.slotOffsetX[0],
                        pa.slotOffsetZ[0], 100.0f, pt);
    p->targetX = pt[0];
    p->targetZ = pt[1];
    float J0 = pa.slotJoinFrame[0];
    phsCelebMoveKindForDistance(int32_t(J0 - scorerFrame()), a, 2);
    goTo(a);
    if (scorerMotion() != 1434 || !motIsAtFrame(s->motion.get(), J0))
        return;
    uint8_t mir = s->motion->mirror;
    // Both branches turn 0x6800 (146.25 degrees) away from the scorer's facing: plus when
    // mirrored, and minus otherwise, since 0x6800 - 0xD000 is -0x6800. partnerJoin gets 0 for its
    // angle flag so that it keeps this facing.
    p->facing = uint16_t(mir ? s->facing + 0x6800 : s->facing + 0x6800 - 0xD000);
    partnerJoin(a, 1435, 0, 0, 0);
}

// ---------------------------------------------------------------------------
// Kind 66.

static void phsCelebKind66Start(SceneActor *a) { spotStart(a, 3, -1, 172); }

static void phsCelebKind66Run(SceneActor *a)
{
    PlayerObject *p = a->player;
    // The target slides outward by 10 on each call, toward the end he is on, until it is at least
    // 12441 from the centre. From 12000 that takes 45 calls and ends at 12450.
    if (std::fabs(p->targetX) < 12441.0f)
        p->targetX += p->posX < 0.0f ? -10.0f : 10.0f;
    goTo(a);
    // Once the partner has cued and the phase state is 2, the early return below keeps him from
    // giving up while he waits for phase 4500. That is the same phase phsCelebRunOffSyncPhase
    // gives for this motion.
    if (path().trigger != 0 && phsCelebPhaseGet(a) == 2) {
        if (motIsAtPhase(mot(a), 4500)) {
            motStart(mot(a), MOT_ID_SCORER_RUN_OFF, 0.0f);
            p->actSub = 173;
            phsCelebAnchorsFromMotion(74, a);
        }
        return;
    }
    if (nearTarget(p, 1280.0f))
        giveUp(a);
}

static void phsCelebKind66Perform(SceneActor *a)
{
    // The run-off plays to its end, then the standing motion is entered at frame 22 and held by
    // the next sub-state.
    if (!play(a))
        return;
    motStart(mot(a), MOT_ID_SCORER_STAND, 22.0f);
    a->player->actSub = 174;
}

static void phsCelebKind66Perform2(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    // phsCelebKind66MateJoin sets the trigger to 2 when the partner comes within 512. Until then
    // the standing motion repeats its sync window, so the wait has no fixed length.
    if (path().trigger == 2) {
        p->bumped = CONTACT_EXEMPT;
        motStart(mi, 1434, 0.0f);
        motBlendSelf(mi, 10);
        mi->mirror = uint8_t(phsCelebPreferredFoot(a));
        phsCelebPathBuild(a);
        p->actSub = SUB_PERFORM_END;
        phsCelebCamHintSet(2);
        return;
    }
    play(a);
    syncLoop(mi);
}

static void phsCelebKind66MateRun(SceneActor *a)
{
    behindScorer(a->player, 252928.0f / gameSettings.speedDivisor);
    static const MateRunCue kCue = {1282, 176, 256.0f, 16384};
    mateRunStep(a, kCue);
}

static void phsCelebKind66MateJoin(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActor *sa = scorer();
    const PlayerObject *s = sa->player;
    const CelebPath &pa = path();
    float pt[2];
    phsCelebOffsetFromAnchor(a, sa, pa.slotOffsetX[0], pa.slotOffsetZ[0], 100.0f, pt);
    p->targetX = pt[0];
    p->targetZ = pt[1];
    // Drops by two for each frame of the scorer's run-off: 152 at frame 0, 52 at frame 50 and 0 at
    // frame 76. In any other motion it is 0.
    int32_t n = scorerMotion() == MOT_ID_SCORER_RUN_OFF ? int32_t(152.0f - 2.0f * scorerFrame()) : 0;
    phsCelebMoveKindForDistance(n, a, 3);
    goTo(a);
    if (scorerMotion() == 1434) {
        // The partner faces the scorer head on, half a turn from his facing, and partnerJoin is
        // told to leave that alone.
        p->facing = uint16_t(s->facing + 0x8000);
        partnerJoin(a, 1435, 0, 0, 0);
        // Unlike the other joins, this one also advances the new motion within the same call, so
        // the partner is already one step into it on return.
        phsMotionSteer(a);
        motStepForward(mot(a));
        phsCelebCamHintSet(2);
    } else if (within(p, s->posX, s->posZ, 512.0f)) {
        // Measured to the scorer himself, not to the slot the partner runs to. It may be set while
        // the run-off still plays, and then it stays until phsCelebKind66Perform2 reads it.
        path().trigger = 2;
    }
}

// ---------------------------------------------------------------------------
// Kind 71.

static void phsCelebKind71Start(SceneActor *a)
{
    PlayerObject *p = a->player;
    p->targetX = state().spotX;
    p->targetZ = state().spotZ;
    phsCelebBehaviourSet(a, 1, 0, 0, 0, 0);
    p->actSub = 178;
}

static void phsCelebKind71Turn(SceneActor *a)
{
    PlayerObject *p = a->player;
    goTo(a);
    if (phsCelebPhaseGet(a) != 2)
        return;
    MotionInstance *mi = mot(a);
    uint8_t mir = uint8_t(phsCelebSideOfHome(a));
    aimHome(a);
    motStart(mi, MOT_ID_SHOOTOUT_KEEPER_HOLD, 0.0f);
    mi->mirror = mir;
    // One repeat: phsCelebKind71Perform plays the sync window, jumps back once, and then lets the
    // motion run out.
    p->keeper.sceneLoopCount = 1;
    p->actSub = 179;
    phsCelebCamHintSet(2);
    phsCelebAnchorsFromMotion(64, a);
}

static void phsCelebKind71Perform(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    CelebPath &pa = path();
    if (play(a)) {
        motChainNext(mi);
        phsCelebFollowUp(a);
        return;
    }
    if (pa.trigger != 0) {
        static const uint16_t motions[3] = {1438, 1436, 1434};
        phsCelebSceneLockOn(a);
        // The queue position picks the pose: 0 gives 1438, 1 gives 1436, and 2 or more gives 1434.
        // The partner finds his own motion from this number, so the table must stay in step with
        // the one in phsCelebKind71MateJoin.
        motStart(mi, motions[pa.queuePos < 3 ? pa.queuePos : 2], 0.0f);
        motBlendSelf(mi, 10);
        mi->mirror = pa.mirror;
        p->bumped = CONTACT_EXEMPT;
        phsCelebPathBuild(a);
        p->actSub = SUB_PERFORM_END;
        return;
    }
    if (p->keeper.sceneLoopCount != 0 && mi->record.syncEnd > mi->record.syncStart &&
        motIsAtFrame(mi, 2.0f * float(mi->record.syncEnd))) {
        frameSet(mi, 2.0f * float(mi->record.syncStart));
        p->keeper.sceneLoopCount -= 1;
    }
    if (motIsAtFrame(mi, 2.0f * float(mi->record.syncStart)))
        phsCelebMoveKindSet(a, 2);
}

// Takes a team-mate out of the queue with the same slot 255 and sub-state 143 that gatherOne uses.
// The test keeps the count from going below zero.
static void kind71Leave(SceneActor *a)
{
    if (path().queueCount)
        path().queueCount -= 1;
    a->work->queueSlot = 255;
    a->player->actSub = 143;
}

static void phsCelebKind71MateJoin(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActor *sa = scorer();
    const PlayerObject *s = sa->player;
    const CelebState &st = state();
    CelebPath &pa = path();
    const MotionInstance *smi = s->motion.get();
    uint16_t sm = smi->motionId;
    float syncS = 2.0f * float(smi->record.syncStart), syncE = 2.0f * float(smi->record.syncEnd);
    float d;
    int32_t u;
    // During the hold the distance and bearing are measured to the anchor, while
    // phsCelebNearestSlotLead works with the slots. In any other motion, target and measurements
    // all use the scorer's own position.
    if (sm == MOT_ID_SHOOTOUT_KEEPER_HOLD) {
        phsCelebNearestSlotLead(a, st.anchorX, st.anchorZ, st.anchorHeading, pa.usedSlots);
        d = std::sqrt(distSq(p, st.anchorX, st.anchorZ));
        u = mtAngleTo(p->posX, p->posZ, st.anchorX, st.anchorZ);
    } else {
        p->targetX = s->posX;
        p->targetZ = s->posZ;
        d = std::sqrt(distSq(p, s->posX, s->posZ));
        u = mtAngleTo(p->posX, p->posZ, s->posX, s->posZ);
    }
    // Before the window opens, the pace comes from the frames left: a syncStart of 30 opens at
    // frame 60, so at frame 45 there are 15. Inside the window he matches the scorer's pace.
    if (sm == MOT_ID_SHOOTOUT_KEEPER_HOLD && smi->time < syncS)
        phsCelebMoveKindForDistance(int32_t(syncS - smi->time), a, 3);
    else if (sm == MOT_ID_SHOOTOUT_KEEPER_HOLD)
        phsCelebMatchMoveKind(sa, a);
    else
        phsCelebMoveKindSet(a, 2);
    phsCelebActionSet(a, 0);
    goTo(a);
    if (phsCelebFlagTest(1)) {
        dropOut(a);
        return;
    }
    int32_t A = mtAngleDiff(p->facing, u);
    if (sm == MOT_ID_SHOOTOUT_KEEPER_HOLD) {
        bool ready = phsCelebStyleReady() != 0;
        // Closer than 384 he always leaves. From 384 up to 640 he stays only if the style is
        // ready, the window has opened and he faces the anchor within 4096 (22.5 degrees). At 500
        // before the window opens he leaves.
        if (d < 384.0f || (d < 640.0f && !(ready && smi->time >= syncS && A <= 4096))) {
            kind71Leave(a);
            return;
        }
        if (ready && smi->time >= syncS && smi->time < syncE && d > 384.0f && d < 640.0f && A <= 4096)
            pa.trigger = 1;
        return;
    }
    // Recovers the pose index from the scorer's motion. It selects the partner's motion, the slot
    // angle and the lead frames together, and is -1 while no paired pose is running.
    int32_t s3 = sm == 1438 ? 0 : sm == 1436 ? 1 : sm == 1434 ? 2 : -1;
    if (s3 >= 0) {
        static const uint16_t partner[3] = {1439, 1437, 1435};
        MotionInstance *mi = mot(a);
        uint8_t mir = smi->mirror;
        mi->mirror = mir;
        p->facing = uint16_t(mir ? s->facing - pa.slotAngle[s3] : s->facing + pa.slotAngle[s3]);
        p->bumped = CONTACT_EXEMPT;
        motStart(mi, partner[s3], 0.0f);
        motBlendSelf(mi, 10);
        phsCelebPathFollow(a, p->facing, 0.0f, float(int32_t(pa.slotLeadFrames[s3])), 0);
        p->actSub = SUB_PERFORM_END;
        return;
    }
    if (d < 640.0f)
        kind71Leave(a);
}

// ---------------------------------------------------------------------------
// Kind 81.

static void phsCelebKind81Start(SceneActor *a)
{
    spotStart(a, 3, 0, 148);
    phsCelebMirrorStore(a, phsCelebSideOfHome(a) == 0 ? 1 : 0);
}

static void phsCelebKind81Run(SceneActor *a)
{
    PlayerObject *p = a->player;
    CelebPath &pa = path();
    uint8_t m = phsCelebSideOfHome(a) == 0 ? 1 : 0;
    phsCelebMirrorStore(a, m);
    goTo(a);
    MotionInstance *mi = mot(a);
    if (pa.trigger != 0 && mi->motionId == phsCelebMoveMotionGet(a)) {
        // The cue holds only while the run's mirror matches the side of home. On a mismatch it is
        // withdrawn and the partner has to cue again. The test at the end can then make the scorer
        // give up in the same call, because the trigger is 0.
        if (mi->mirror != m) {
            pa.trigger = 0;
        } else if (motIsAtPhase(mi, 3000)) {
            phsCelebCamHintSet(2);
            motStart(mi, 1435, 0.0f);
            mi->mirror = m;
            phsCelebHandOver(a);
            p->bumped = CONTACT_EXEMPT;
            phsCelebPathBuild(a);
            p->actSub = SUB_PERFORM_END;
            return;
        }
    }
    if (pa.trigger == 0 && nearTarget(p, 1280.0f))
        giveUp(a);
}

static void phsCelebKind81MateJoin(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActor *sa = scorer();
    const PlayerObject *s = sa->player;
    CelebPath &pa = path();
    float pt[2];
    phsCelebOffsetFromActorTest(sa, pa.slotOffsetX[0], pa.slotOffsetZ[0], pt);
    p->targetX = pt[0];
    p->targetZ = pt[1];
    phsCelebMatchMoveKind(sa, a);
    phsCelebActionSet(a, 0);
    goTo(a);
    // Cleared on every call and raised again only if he is in place now, so a partner who falls
    // back withdraws his cue.
    pa.trigger = 0;
    if (phsCelebFlagTest(1)) {
        dropOut(a);
    } else if (scorerMotion() == 1435) {
        partnerJoin(a, 1436, 0, 0, 1);
    } else if (phsCelebStyleReady() && nearTarget(p, 256.0f) && mtAngleDiff(p->facing, s->facing) < 8192) {
        pa.trigger = 1;
    }
}

// ---------------------------------------------------------------------------
// Kind 43.

static void phsCelebKind43Start(SceneActor *a) { spotStart(a, 4, 0, 151); }

static void phsCelebKind43Run(SceneActor *a)
{
    PlayerObject *p = a->player;
    goTo(a);
    // He gives up within 2048 whether or not the style is ready, so the motion has to start
    // farther out. No trigger is read: he starts whether or not a team-mate has caught up.
    if (nearTarget(p, 2048.0f)) {
        giveUp(a);
        return;
    }
    if (!phsCelebStyleReady())
        return;
    int32_t s = phsCelebSideOfHome(a) == 0 ? 1 : 0;
    if (!atRunPhase(a, s, 9444, 4444))
        return;
    MotionInstance *mi = mot(a);
    phsCelebCamHintSet(2);
    motStart(mi, 1434, 0.0f);
    phsCelebHandOver(a);
    mi->mirror = uint8_t(s);
    p->actSub = 152;
}

static void phsCelebKind43Perform(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    if (play(a)) {
        // Sub-state 4 is phsCelebRunOffStop, which would restart the standing motion if another
        // one were playing, so it is started here first.
        motStart(mi, MOT_ID_SCORER_STAND, 0.0f);
        phsCelebQueueRejoin();
        p->actSub = 4;
        return;
    }
    // Frames 60 to 98 repeat for as long as he is more than 1280 from the target, stretching the
    // motion by 38 frames each time round.
    if (motIsAtFrame(mi, 98.0f) && distSq(p, p->targetX, p->targetZ) > 1280.0f * 1280.0f)
        frameSet(mi, 60.0f);
}

static void phsCelebKind43MateStart(SceneActor *a)
{
    phsCelebBehaviourSet(a, 4, 0, 0, 0, 1);
    a->player->actSub = 154;
}

static void phsCelebKind43MateRun(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *s = scorer()->player;
    // Gives 0x3000 (67.5 degrees) to one side of the scorer's facing when he is mirrored, and the
    // same to the other side when not. The place is 512 away.
    int32_t ang = s->facing + 0x3000 - (s->motion->mirror ? 0 : 0x6000);
    p->targetX = s->posX + float(mtCosMul(ang, 512));
    p->targetZ = s->posZ + float(mtSinMul(ang, 512));
    goTo(a);
    if (nearTarget(p, 256.0f) && mtAngleDiff(p->facing, s->facing) < 4096)
        phsCelebMoveKindSet(a, 2);
    if (scorerMotion() == 1434 && motIsAtFrame(s->motion.get(), 160.0f))
        dropOut(a);
}

// ---------------------------------------------------------------------------
// Kind 72: the ball carry.

static void phsCelebKind72Start(SceneActor *a)
{
    PlayerObject *p = a->player;
    p->targetX = ballObject.posX;
    p->targetZ = ballObject.posZ;
    // The target is the ball, so both tests measure the same distance, once against 2560 for the
    // flags and once against 1024 for the move kind. phsCelebKind72Approach chooses the kind again
    // on every call.
    uint32_t flags = within(p, ballObject.posX, ballObject.posZ, 2560.0f) ? 72 : 73;
    uint8_t kind = distSq(p, p->targetX, p->targetZ) > 1024.0f * 1024.0f ? 4 : 3;
    phsCelebBehaviourSet(a, kind, 0, 0, 0, flags);
    p->actSub = 182;
}

// Zero counts as positive, so the result is never 0 and a push scaled by it always moves the
// player.
static float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// Keeps the fetcher out of the goal: pushed back toward the pitch beyond
// the line, and away from the post.
static void kind72Bounds(PlayerObject *p)
{
    float ax = std::fabs(p->posX);
    if (ax > 13778.0f) {
        p->posX -= 16.0f * sgn(p->posX);
        p->velX = 0.0f;
    }
    // Both pushes apply; the post test reads x after the first push.
    ax = std::fabs(p->posX);
    // At x 13910 the first push gives 13894, which brings him inside the 13906 limit, so the post
    // test applies in the same call. There z 900 becomes 884, toward the goal's middle, and z 1000
    // becomes 1016, away from it.
    if (ax > 13337.0f && ax < 13906.0f && std::fabs(std::fabs(p->posZ) - 951.0f) < 128.0f) {
        p->posZ += std::fabs(p->posZ) < 951.0f ? -16.0f * sgn(p->posZ) : 16.0f * sgn(p->posZ);
    }
}

static void phsCelebKind72Approach(SceneActor *a)
{
    PlayerObject *p = a->player;
    CelebPath &pa = path();
    int32_t L0 = int32_t(pa.slotLeadFrames[0]);
    // Picks the predicted ball position for the lead frame of the pick-up, kept within the array:
    // a lead of 12 reads entry 11, a lead below 1 reads entry 0, and a long lead reads the last
    // entry.
    int32_t e = L0 < 1 ? 0 : L0 - 1 < BALL_PRED_FRAMES ? L0 - 1 : BALL_PRED_FRAMES - 1;
    float bx = ballObject.predX[e], by = ballObject.predY[e], bz = ballObject.predZ[e];
    p->targetX = bx;
    p->targetZ = bz;
    phsCelebMoveKindSet(a, nearTarget(p, 1024.0f) ? 3 : 4);
    if (std::fabs(bx) > 13337.0f && std::fabs(bz) > 951.0f) {
        // Behind the goal line beside the goal: round the post, not across
        // the goal mouth.
        float postX = 13209.0f * sgn(bx), postZ = 935.0f * sgn(bz);
        // A detour is needed if he is level with the goal mouth or on the other side of it from
        // the ball. This is decided afresh on each call, so he heads for the ball again as soon as
        // the way is clear.
        bool crosses = std::fabs(p->posZ) < 951.0f || sgn(p->posZ) != sgn(bz);
        if (crosses) {
            int32_t b = mtAngleTo(p->posX, p->posZ, postX, postZ);
            // Aims 1280 along the bearing to the post point, so the target stays well ahead of him
            // even when the point itself is close.
            p->targetX = p->posX + float(mtCosMul(b, 1280));
            p->targetZ = p->posZ + float(mtSinMul(b, 1280));
        }
    }
    kind72Bounds(p);
    goTo(a);
    mtPlayerMotionFlagSet(p->id, 1);
    int32_t toBall = mtAngleTo(p->posX, p->posZ, bx, bz);
    // Tested against the predicted ball and not the target, which may be the point for rounding
    // the post. He must face the ball within 0x3000 (67.5 degrees) and be less than 256 from it.
    if (by > -96.0f && mtAngleDiff(p->facing, toBall) < 0x3000 && within(p, bx, bz, 256.0f)) {
        MotionInstance *mi = mot(a);
        p->facing = uint16_t(toBall);
        p->heading = uint16_t(toBall);
        p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, 0.0f, 0.0f));
        // Facing 0x5000 with the centre at bearing 0x1000 leaves 0x4000, so the mirror is 1. The
        // turn of 16384 is under 20480 and selects 1374. A wider turn selects 1373.
        uint8_t mir = uint16_t(p->facing - p->targetFacing) <= 0x8000 ? 1 : 0;
        motStart(mi, mtAngleDiff(p->facing, p->targetFacing) < 20480 ? 1374 : 1373, 0.0f);
        motBlendSelf(mi, 10);
        mi->mirror = mir;
        pa.pathX[0] = bx;
        pa.pathZ[0] = bz;
        phsCelebPathFollow(a, p->facing, float(L0), float(L0), 0);
        p->actSub = 183;
        phsCelebCamHintSet(2);
    }
}

static void phsCelebKind72Perform(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    int32_t end = play(a);
    // The ball joins his hands only from the lead frame on. The test comes after play, so the ball
    // is placed for the pose of this frame.
    if (mi->time >= float(int32_t(path().slotLeadFrames[0])))
        phsCelebCarryBall(a);
    if (!end)
        return;
    motChainNext(mi);
    p->targetX = 0.0f;
    p->targetZ = 0.0f;
    p->keeper.sceneLoopCount = 0;
    // Tells phsCelebKind72MateRun that the carry has begun: the team-mate then heads for a slot
    // beside the carrier instead of the centre spot.
    path().trigger = 2;
    p->actSub = 184;
    phsCelebCamHintSet(4);
}

// The nearest team-mate on the side of the running mirror, within 20480 of
// the heading and within 1024.
static bool mateAlongside(const PlayerObject *p)
{
    // Only the first entry of the list for the player's own side is looked at. An empty or
    // out-of-range entry counts as nobody there.
    uint8_t id = p->nearList[p->side][0];
    if (id == MT_NO_ACTOR || id >= MOT_ACTOR_COUNT)
        return false;
    const PlayerObject *m = &motPlayers[id];
    int32_t b = mtAngleTo(p->posX, p->posZ, m->posX, m->posZ);
    bool side = (uint16_t(b - p->facing) <= 0x8000) == (p->motion->mirror != 0);
    return side && mtAngleDiff(b, p->facing) < 20480 && within(p, m->posX, m->posZ, 1024.0f);
}

static void phsCelebKind72Walk(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    CelebPath &pa = path();
    int32_t toTarget = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ);
    p->facing = uint16_t(mtAngleTurnToward(toTarget, p->facing, 176));
    p->heading = p->facing;
    phsCelebMoveKindSet(a, 4);
    // A tired player gains speed more slowly: tiredness 0 gives 32 * 14 / 10 = 44, and 68 gives
    // 140. The floor of 1 on the next line keeps the divisor above zero.
    int32_t div = (int32_t(p->tiredness) + 32) * 14 / 10;
    motApproachSpeed(p, 5888, div > 0 ? div : 1);
    motStepForward(mi);
    syncLoop(mi);
    if (phsCelebStyleReady() && pa.trigger != 3) {
        // The loop count lets 1434 play once per carry, away from the ends of the pitch, at phase
        // 0 and with a team-mate alongside.
        if (std::fabs(p->posX) < 12057.0f && p->keeper.sceneLoopCount == 0 && mateAlongside(p) &&
            motIsAtPhase(mi, 0)) {
            motStart(mi, 1434, 0.0f);
            p->keeper.sceneLoopCount = 1;
            p->actSub = 185;
        }
    } else if (phsCelebStyleReady() && pa.trigger == 3) {
        motStart(mi, 1435, 0.0f);
        motBlendSelf(mi, 10);
        p->bumped = CONTACT_EXEMPT;
        p->actSub = 185;
        // The contact point is read from the shared match state straight after this call and
        // becomes path point 0, which the partner follows when he joins. Keep the call and the
        // three reads together.
        phsCelebRootAt(a, 1435, 200.0f, p->facing, mi->mirror, 0);
        pa.pathX[0] = matchState.contactPointX;
        pa.pathY[0] = matchState.contactPointY;
        pa.pathZ[0] = matchState.contactPointZ;
    }
    phsCelebCarryBall(a);
}

static void phsCelebKind72Walk2(SceneActor *a)
{
    if (play(a)) {
        motChainNext(mot(a));
        a->player->actSub = 184;
    }
    // Runs after the motion step and also on the frame that returns to the walk, so the ball never
    // misses a frame in his hands.
    phsCelebCarryBall(a);
}

static SceneActor *carrier()
{
    // An id of 0 or one past the actor table falls back to the scorer, so the lookup always gets
    // an id in use for this scene.
    uint8_t id = state().mainActor;
    return phsActorGet(id != 0 && id < MOT_ACTOR_COUNT ? id : phsCelebScorerId());
}

static void phsCelebKind72MateStart(SceneActor *a)
{
    PlayerObject *p = a->player;
    CelebPath &pa = path();
    const PlayerObject *c = carrier()->player;
    // The first team-mate who qualifies claims the partner's role by raising the trigger to 1.
    // Those who come later find it set and go to watch. He must be within 6732.5 of the halfway
    // line, which is half of 13465.
    if ((p->team & 1) == (c->team & 1) && p != c && pa.trigger == 0 && std::fabs(p->posX) < 6732.5f) {
        p->actSub = 187;
        p->targetX = 0.0f;
        p->targetZ = 0.0f;
        pa.trigger = 1;
    } else {
        p->actSub = 189;
        p->targetX = ballObject.posX;
        p->targetZ = ballObject.posZ;
    }
    if (phsCelebMoveKindGet(a) == 0)
        phsCelebBehaviourSet(a, 3, 0, 0, 0, 65);
    else
        phsCelebStopMotionSet(a, 0);
    goTo(a);
}

static void phsCelebKind72MateRun(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActor *c = carrier();
    if (path().trigger == 2) {
        float pt[2];
        phsCelebOffsetFromActor(c, path().slotOffsetX[1], path().slotOffsetZ[1], 300.0f, pt);
        p->targetX = pt[0];
        p->targetZ = pt[1];
    } else {
        p->targetX = 0.0f;
        p->targetZ = 0.0f;
    }
    phsCelebMatchMoveKind(c, a);
    goTo(a);
    if (nearTarget(p, 512.0f)) {
        phsCelebMoveKindSet(a, 2);
        p->actSub = 188;
    }
}

static void phsCelebKind72MateJoin(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActor *c = carrier();
    const PlayerObject *cp = c->player;
    CelebPath &pa = path();
    float pt[2];
    phsCelebOffsetFromActorTest(c, pa.slotOffsetX[1], pa.slotOffsetZ[1], pt);
    p->targetX = pt[0];
    p->targetZ = pt[1];
    // Set back to 2 on every call and raised to 3 below only while he is in place, so the
    // carrier's walk sees a cue that holds for now.
    pa.trigger = 2;
    goTo(a);
    // The carry's partner keeps his body contact as it is.
    if (cp->motion->motionId == 1435) {
        partnerJoin(a, 1436, 1, 0, 1, false);
        return;
    }
    // Within 48 he is in place at any time. Up to 304 he counts only when the carrier's run passes
    // phase 4444. In both cases the two must face each other, more than 0x6000 (135 degrees)
    // apart.
    bool inPlace = nearTarget(p, 48.0f) || (nearTarget(p, 304.0f) && motIsAtPhase(cp->motion.get(), 4444));
    if (inPlace && mtAngleDiff(p->facing, cp->facing) > 0x6000)
        pa.trigger = 3;
}

static void phsCelebKind72Watch(SceneActor *a)
{
    PlayerObject *p = a->player;
    const PlayerObject *c = carrier()->player;
    int32_t ang = c->motion->mirror ? c->facing + 8192 : c->facing - 8192;
    float x = c->posX + float(mtCosMul(ang, 768));
    // Keeps the watcher's place off the ends of the pitch: a computed x of 13000 becomes 12697.
    p->targetX = x < -12697.0f ? -12697.0f : x > 12697.0f ? 12697.0f : x;
    p->targetZ = c->posZ + float(mtSinMul(ang, 768));
    goTo(a);
    // While the carrier or the ball is still near an end of the pitch, the watcher keeps moving
    // but his flag bit and pace stay as they were.
    if (std::fabs(c->posX) >= 12057.0f || std::fabs(ballObject.posX) >= 12057.0f)
        return;
    if (nearTarget(p, 256.0f)) {
        phsCelebFlagBitSet(a, 0x02, 1);
        return;
    }
    phsCelebFlagBitSet(a, 0x02, 0);
    if (nearTarget(p, 1536.0f))
        phsCelebMoveKindSet(a, 4);
    else if (nearTarget(p, 5120.0f))
        phsCelebMoveKindSet(a, 5);
}

// Maps a sub-state to the handler for one frame. The numbers must match the values the handlers
// store in actSub, and a caller must expect null for any sub-state not listed, including 9 and
// 125.
PhsCelebHandler phsCelebPartnerHandler(int32_t sub)
{
    switch (sub) {
    case 80: return phsCelebKind14Start;
    case 81: return phsCelebKind14Run;
    case 82: return phsCelebKind14Perform;
    case 83: return phsCelebKind14MateRun;
    case 84: return phsCelebKind14MateJoin;
    case 147: return phsCelebKind81Start;
    case 148: return phsCelebKind81Run;
    case 149: return phsCelebKind81MateJoin;
    case 150: return phsCelebKind43Start;
    case 151: return phsCelebKind43Run;
    case 152: return phsCelebKind43Perform;
    case 153: return phsCelebKind43MateStart;
    case 154: return phsCelebKind43MateRun;
    case 162: return phsCelebKind57Start;
    case 163: return phsCelebKind57Run;
    case 164: return phsCelebKind57Perform;
    case 165: return phsCelebKind57MateRun;
    case 166: return phsCelebKind57MateJoin;
    case 167: return phsCelebKind65Start;
    case 168: return phsCelebKind65Run;
    case 169: return phsCelebKind65MateRun;
    case 170: return phsCelebKind65MateJoin;
    case 171: return phsCelebKind66Start;
    case 172: return phsCelebKind66Run;
    case 173: return phsCelebKind66Perform;
    case 174: return phsCelebKind66Perform2;
    case 175: return phsCelebKind66MateRun;
    case 176: return phsCelebKind66MateJoin;
    case 177: return phsCelebKind71Start;
    case 178: return phsCelebKind71Turn;
    case 179: return phsCelebKind71Perform;
    case 180: return phsCelebKind71MateJoin;
    case 181: return phsCelebKind72Start;
    case 182: return phsCelebKind72Approach;
    case 183: return phsCelebKind72Perform;
    case 184: return phsCelebKind72Walk;
    case 185: return phsCelebKind72Walk2;
    case 186: return phsCelebKind72MateStart;
    case 187: return phsCelebKind72MateRun;
    case 188: return phsCelebKind72MateJoin;
    case 189: return phsCelebKind72Watch;
    default: return nullptr;
    }
}
