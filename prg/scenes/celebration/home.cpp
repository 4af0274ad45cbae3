// The common ending of every celebration routine: the scene locks that take
// actors into a joint pose and release them, the body-contact release while
// a pose motion plays, leaving the queue, the withdrawal from the scene
// (143, 144), the way home (145, 146) that ends an actor's celebration, the
// end of a performance (125) and the play-out handlers of the poses.
#include "prg/scenes/celebration/celeb_local.h"

#include <cmath>

#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// The body-contact separation leaves out an actor whose byte is 255.
enum : uint8_t { CONTACT_EXEMPT = 255 };

static MotionInstance *mot(SceneActor *a) { return a->player->motion.get(); }

// Reads the motion running now, so after a clip has ended it belongs behind motChainNext; before
// it, the step would be chosen for the finished clip.
static void moveModeFromMotion(SceneActor *a)
{
    a->player->moveStep = phsCelebMoveKindOf(mot(a)->motionId) == 1 ? 128 : 135;
}

static void homeTarget(SceneActor *a) { phsCelebHomeSpot(a, &a->player->targetX, &a->player->targetZ); }

// Plays the running motion on; 1 at its end.
static int32_t playOut(SceneActor *a)
{
    // Each call advances the clip by a step, so a handler must not call this twice in one frame.
    phsMotionSteer(a);
    motStepForward(mot(a));
    return motIsFinished(mot(a));
}

// ---------------------------------------------------------------------------
// Locks.

void phsCelebSceneLockOn(SceneActor *a)
{
    // Takes the scorer into a pose: contact goes off, pending movement actions are dropped and
    // both anchors are frozen at his present position and facing.
    SceneActorWork *w = a->work;
    PlayerObject *p = a->player;
    CelebState &st = phsRecords.celebState;
    w->inScene = 1;
    p->bumped = CONTACT_EXEMPT;
    phsRecords.celebPath.turnLatch = 0;
    w->goActionMotion = 0;
    w->goRepeat = 0;
    w->goFlags = 0;
    w->goPhase = 2;
    st.anchorX = st.anchor2X = p->posX;
    st.anchorZ = st.anchor2Z = p->posZ;
    st.anchorHeading = st.anchor2Heading = p->facing;
    // A computed arrival time is not negative, so -1 cannot be confused with one.
    st.scorerEta = -1;
    st.nextKind = PHS_CELEB_KIND_WALK_BACK;
}

// Call this before motChainNext: the new move kind comes from the followId of the motion that has
// just ended. It also resets the shared trigger to 0, which ends the stage count of a group pose.
void phsCelebSceneLockOff(SceneActor *a)
{
    SceneActorWork *w = a->work;
    PlayerObject *p = a->player;
    w->inScene = 0;
    w->joinReady = 0;
    p->heading = p->facing;
    p->bumped = 0;
    phsRecords.celebPath.trigger = 0;
    phsRecords.celebPath.turnLatch = 0;
    uint8_t k = phsCelebMoveKindOf(mot(a)->record.followId);
    // Kind 0 means the follow-up motion names no way of moving, and the current kind is then kept.
    if (k != 0)
        phsCelebMoveKindSet(a, k);
}

void phsCelebMateLock(SceneActor *a)
{
    a->work->inScene = 1;
    a->player->bumped = CONTACT_EXEMPT;
    mtPlayerMotionFlagSet(a->player->id, 0);
}

// The mate lock plus clearing the pending action, so that no earlier movement order carries on
// into the pose.
void phsCelebPoseLock(SceneActor *a)
{
    phsCelebMateLock(a);
    a->work->goActionMotion = 0;
    a->work->goRepeat = 0;
}

// Undoes phsCelebMateLock and also gives up the queue place. It does not close the gap in the
// queue or lower queueCount; a caller that needs this, such as phsCelebKind5MatePlay, does it
// itself.
void phsCelebMateRelease(SceneActor *a)
{
    SceneActorWork *w = a->work;
    w->inScene = 0;
    w->joinReady = 0;
    w->queueSlot = 255;
    a->player->bumped = 0;
    mtPlayerMotionFlagSet(a->player->id, 2);
    mtPlayerMotionParamSet(a->player->id, phsCelebScorerId());
}

// Looks for a team-mate outside the scene closer than 160 units, compared as a square: 159 gives
// 25281 and counts, 160 gives 25600 and does not. The list ends early at MT_NO_ACTOR.
int32_t phsCelebFreeMateNear(SceneActor *a)
{
    const PlayerObject *p = a->player;
    for (int32_t i = 0; i < 11; i++) {
        uint8_t id = p->nearList[p->side][i];
        if (id == MT_NO_ACTOR)
            break;
        if (!phsActorGet(id)->work->inScene && p->playerDistSq[id] < 25600u)
            return 1;
    }
    return 0;
}

// The frame of the running pose motion at which body contact comes back
// (-1 none).
static float releaseFrame(uint16_t m)
{
    struct Row {
        uint16_t a, b, c, d;
        float frame;
    };
    static const Row rows[] = {
        {1248, 1249, 0, 0, 34},       {1250, 1251, 1260, 1261, 46}, {1262, 1263, 1277, 1278, 44},
        {1264, 1265, 0, 0, 70},       {1266, 1267, 0, 0, 24},       {1276, 1281, 0, 0, 90},
        {1279, 1280, 0, 0, 88},       {1326, 1330, 0, 0, 120},      {1327, 1328, 0, 0, 30},
        {1329, 1392, 0, 0, 78},       {1366, 1368, 0, 0, 136},      {1367, 1369, 1375, 1376, 100},
    };
    // Columns c and d are zero in rows with two motions; testing r.c first keeps motion 0 from
    // matching that padding. Motion 1260, for example, matches the second row and returns 46.
    for (const Row &r : rows)
        if (m == r.a || m == r.b || (r.c && (m == r.c || m == r.d)))
            return r.frame;
    // The group pose motions are decided by their variant instead of by id. A variant not listed
    // falls through to -1, and phsCelebHoldRelease then leaves contact alone.
    if (m >= 1434 && m <= 1481) {
        uint16_t v = phsMotionVariant(m);
        if (v == 201 || v == 202)
            return 180;
        if (v == 203 || v == 204)
            return 100;
        if (v == 205 || v == 206)
            return 10;
    }
    return -1.0f;
}

// Called before the clip is advanced, so it judges the frame reached by the last step. Beyond the
// release frame neither branch applies and contact keeps its state.
void phsCelebHoldRelease(SceneActor *a)
{
    PlayerObject *p = a->player;
    const MotionInstance *mi = mot(a);
    float f = releaseFrame(mi->motionId);
    if (f < 0.0f)
        return;
    // The step that meets f counts as past it, even where it ends a fraction
    // short of f (a 50 Hz step of 1.2 frames): contact is back and stays back.
    if (motIsAtFrame(mi, f)) {
        p->bumped = 0;
    } else if (mi->time < f) {
        // Before the release frame contact comes back early while a free team-mate stands close,
        // so the two do not run through each other, and goes off again once nobody is near.
        if (phsCelebFreeMateNear(a))
            p->bumped = 0;
        else if (p->bumped == 0)
            p->bumped = CONTACT_EXEMPT;
    }
}

// ---------------------------------------------------------------------------
// Leaving the queue and the scene.

void phsCelebQueueLeave(SceneActor *a)
{
    // Closes the gap by moving each follower up one place, and hands on the subs as well, because
    // the sub belongs to the place and not to the actor. If A, B and C hold places 1-3 with subs
    // 70, 73 and 76 and A leaves, B becomes first with 70 and C second with 73.
    CelebPath &pa = phsRecords.celebPath;
    SceneActorWork *w = a->work;
    uint8_t s = w->queueSlot;
    if (s >= 1 && s <= 8) {
        uint16_t carried = a->player->actSub;
        uint32_t end = pa.count < 8 ? pa.count : 8;
        for (uint32_t i = uint32_t(s - 1); i < end; i++) {
            // Place 8 has no successor, so a zero is moved in there instead of reading beyond the
            // array.
            uint8_t b = i + 1 < 8 ? pa.queue[i + 1] : 0;
            pa.queue[i] = b;
            if (b != 0 && b < MOT_ACTOR_COUNT) {
                SceneActor *m = phsActorGet(b);
                m->work->queueSlot = uint8_t(i + 1);
                uint16_t old = m->player->actSub;
                m->player->actSub = carried;
                carried = old;
            }
        }
        // The test keeps an unsigned count from wrapping below zero.
        if (pa.queueCount)
            pa.queueCount -= 1;
    }
    w->queueSlot = 255;
    w->joinReady = 0;
    a->player->bumped = 0;
    a->player->actSub = 143;
}

int32_t phsCelebSideOfScorer(SceneActor *a)
{
    const PlayerObject *p = a->player;
    // The subtraction wraps within 16 bits, so the seam of the circle does no harm: an angle of
    // 4000 with a facing of 60000 gives 9536, within the half circle, and returns 1. Callers use
    // the result as the mirror flag.
    return uint16_t(p->playerAngle[phsCelebScorerId()] - p->facing) <= 0x8000;
}

static int32_t homeBearing(SceneActor *a)
{
    float x, z;
    phsCelebHomeSpot(a, &x, &z);
    return mtAngleTo(a->player->posX, a->player->posZ, x, z);
}

uint16_t phsCelebWithdrawMotion(SceneActor *a, int32_t *phase)
{
    // 0x4000 is a quarter of the full circle of 0x10000. If he is already heading within a quarter
    // turn of home he gets motion 1402, otherwise 1401, each with the stride phase at which it may
    // be started.
    if (mtAngleDiff(a->player->heading, homeBearing(a)) < 0x4000) {
        *phase = 9411;
        return 1402;
    }
    *phase = 7941;
    return 1401;
}

// Runs each frame until one of its ways out changes the sub: a turn on the spot, a turn away from
// the scorer, a turn timed to the stride, or sub 12.
void phsCelebWithdraw(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    MotionInstance *mi = mot(a);
    uint16_t before = mi->motionId;
    bool playing = before == 1394 || before == 1396;
    if (playing) {
        if (playOut(a))
            motChainNext(mi);
    } else {
        phsCelebGoTo(a, p->targetX, p->targetZ);
        // While the movement is in one of these phases, or a held mode is still faster than 512,
        // nothing else is decided this frame.
        if (w->goPhase == 3 || w->goPhase == 5 || (phsCelebIsHeldMode(a) && p->speed > 512))
            return;
    }
    w->queueSlot = 255;
    w->inScene = 0;
    p->bumped = 0;
    // Read afresh because motChainNext may have changed the motion. A clip 1394 or 1396 that has
    // not finished still passes the test below and is replaced by the turn straight away, with a
    // blend.
    uint16_t now = mi->motionId;
    if (w->goPhase == 6 || now == MOT_ID_STAND_STOPPAGE || now == 1394 || now == 1396) {
        phsCelebFlagBitSet(a, 0x20, 0);
        p->targetFacing = uint16_t(homeBearing(a));
        // 29127.11 is 160 degrees on a circle of 65536. If home lies nearer than that to his
        // facing, he turns half round instead: facing 0 with home at 20000 gives 32768, while home
        // at 30000 is kept.
        if (float(mtAngleDiff(p->facing, p->targetFacing)) < 29127.11f)
            p->targetFacing = uint16_t(p->facing + 0x8000);
        static const uint16_t turns[3] = {1214, 1246, 1247};
        uint16_t m = turns[mtRandom(255) % 3];
        uint8_t side = uint8_t(phsCelebSideOfScorer(a));
        motStart(mi, m, 0.0f);
        mi->mirror = side;
        if (playing)
            motBlendSelf(mi, 16);
        p->actSub = 144;
        return;
    }
    const PlayerObject *s = &motPlayers[phsCelebScorerId()];
    int32_t toScorer = p->playerAngle[s->id];
    // Applies when he runs almost straight at a slower scorer from close by. Bit 0x20 records that
    // this was already dealt with, so the branch is not entered again.
    if (w->distToScorer < 768 && mtAngleDiff8(p->heading, toScorer) <= 15 && s->speed <= 3327 &&
        p->speed >= 1920 && !(w->goFlags & 0x20)) {
        p->targetFacing = uint16_t(homeBearing(a));
        // Looks 1536 units ahead along his facing. If that point lies beyond the limits in one of
        // these zones, he is told to stop instead of being given a turn that would carry him
        // outside.
        float px = p->posX + float(mtCosMul(p->facing, 1536));
        float pz = p->posZ + float(mtSinMul(p->facing, 1536));
        uint8_t zc = phsCelebZoneClass(a);
        bool off = std::fabs(px) > 13465.0f || std::fabs(pz) > 8729.0f;
        if ((zc == 1 || zc == 2 || zc == 255) && off) {
            phsCelebFlagBitSet(a, 0x20, 1);
            w->goStopMotion = 1;
            return;
        }
        if (float(mtAngleDiff(p->facing, p->targetFacing)) < 29127.11f) {
            motStart(mi, MOT_ID_TURN_AWAY_FROM_MATE, 0.0f);
            motBlendSelf(mi, 16);
            mi->mirror = uint8_t(phsCelebSideOfScorer(a));
            p->actSub = 144;
            return;
        }
        // With the bit set, a later call passes over this branch and reaches the test that
        // switches to sub 12.
        phsCelebFlagBitSet(a, 0x20, 1);
        w->goStopMotion = 1;
        return;
    }
    if ((p->speed > 1792 && w->goMoveKind != 1) || (w->goFlags & 0x20)) {
        p->actSub = 12;
        return;
    }
    int32_t phase;
    uint16_t m = phsCelebWithdrawMotion(a, &phase);
    uint8_t side = uint8_t(phsCelebSideOfScorer(a));
    if (mi->mirror != side)
        phase = (phase + 5000) % 10000;
    if (w->distToScorer >= 512) {
        // Tested on each call until the stride meets the phase, so that the turn takes over on the
        // matching foot.
        if (motIsAtPhase(mi, phase)) {
            motStart(mi, m, 0.0f);
            mi->mirror = side;
            p->actSub = 144;
        }
    } else {
        phsCelebFlagBitSet(a, 0x20, 1);
    }
}

void phsCelebWithdrawTurn(SceneActor *a)
{
    if (!playOut(a))
        return;
    homeTarget(a);
    // The chained motion must be in place before the move step is derived from it; sub 145 then
    // sets up the run home.
    motChainNext(mot(a));
    moveModeFromMotion(a);
    a->work->inScene = 0;
    a->player->actSub = 145;
}

// ---------------------------------------------------------------------------
// The way home.

static bool scorerNear(SceneActor *a)
{
    const PlayerObject *s = &motPlayers[phsCelebScorerId()];
    // 1048576 is 1024 squared. The scorer is excluded so that he does not count as being near
    // himself.
    return s != a->player && s->playerDistSq[a->player->id] < 1048576u;
}

void phsCelebReturnStart(SceneActor *a)
{
    PlayerObject *p = a->player;
    homeTarget(a);
    p->heading = p->facing;
    p->keeper.pauseFrames = 0;
    uint32_t flags = 16 + (p->speed < 554 ? 1 : 0);
    uint8_t kind;
    if (scorerNear(a) || phsCelebIsSpecialMove(a)) {
        kind = 2;
    } else if (p->speed > 1664) {
        kind = mtRandom(3) == 0 ? 2 : 3;
    } else {
        kind = 1;
        // The value is stored in a byte, so three times the frame rate has to fit: at 50 frames a
        // second the bound is 150.
        p->keeper.sceneLoopCount = uint8_t(mtRandom(3 * int32_t(gameSettings.frameRate)));
    }
    phsCelebBehaviourSet(a, kind, -1, uint8_t(1 + mtRandom(2)), 0, flags);
    phsCelebHomeTargetAvoid(a);
    if (std::fabs(p->posZ) > 7705.0f)
        phsCelebActionSet(a, 0);
    phsCelebGoTo(a, p->targetX, p->targetZ);
    p->actSub = 146;
}

void phsCelebReturnRun(SceneActor *a)
{
    PlayerObject *p = a->player;
    SceneActorWork *w = a->work;
    SceneActor *sa = phsCelebScorer();
    uint16_t speedA = phsCelebMoveSpeedOf(a), speedB = phsCelebMoveSpeedOf(sa);
    float hx, hz;
    phsCelebHomeSpot(a, &hx, &hz);
    // A positive product means the home spot and the actor are on the same half in x.
    if (hx * p->posX > 0.0f)
        phsCelebStopMotionSet(a, 1);
    // A non-zero result means he has arrived. Going back to the standing state here ends his
    // celebration.
    if (phsCelebGoTo(a, p->targetX, p->targetZ)) {
        p->actState = ACT_ST_STAND;
        p->actSub = 0;
        return;
    }
    if (w->goMoveKind == 1) {
        // 58982400 is 7680 squared. Frames spent in kind 1 this far from the target are counted,
        // and more than two seconds of them switch him to kind 2. At 50 frames a second the count
        // must exceed 100.
        if (w->goPhase == 2 && mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) > 58982400.0f) {
            uint8_t before = p->keeper.pauseFrames;
            // Stops at 255 so that the byte does not wrap and start the wait over.
            if (p->keeper.pauseFrames < 255)
                p->keeper.pauseFrames += 1;
            if (before > 2 * gameSettings.frameRate)
                phsCelebMoveKindSet(a, 2);
        }
        return;
    }
    if (scorerNear(a)) {
        phsCelebMoveKindSet(a, 2);
        return;
    }
    if (w->goMoveKind == 4)
        return;
    // He moves up a kind when slower than the scorer or more than 4096 further out in x: with the
    // scorer at 5000, a position of 9200 is enough.
    if (speedA < speedB || std::fabs(p->posX) > std::fabs(sa->player->posX) + 4096.0f)
        phsCelebMoveKindUp(a);
}

// ---------------------------------------------------------------------------
// The end of a performance and the play-outs of the poses.

static float performRelease(uint16_t m)
{
    // Gives the frame at which contact returns, chosen by celebration kind and for some kinds by
    // motion as well. Where it yields 0, the end of the motion in phsCelebPerformEnd still
    // restores contact.
    switch (phsRecords.celebState.kind) {
    case 57: case 81: return 300;
    case 65: return m == 1434 ? 366 : m == 1435 ? 180 : 0;
    case 71:
        if (m == 1434 || m == 1435) return 200;
        if (m == 1436 || m == 1437) return 180;
        if (m == 1438 || m == 1439) return 150;
        return 0;
    case 14: case 66: return 200;
    case PHS_CELEB_KIND_FETCH_BALL: return 40;
    default: return 0;
    }
}

void phsCelebPerformEnd(SceneActor *a)
{
    PlayerObject *p = a->player;
    MotionInstance *mi = mot(a);
    a->work->inScene = 1;
    bool end = playOut(a);
    if (motIsAtFrame(mi, performRelease(mi->motionId)))
        p->bumped = 0;
    if (!end)
        return;
    p->bumped = 0;
    a->work->inScene = 0;
    if (phsCelebIsScorer(a)) {
        motChainNext(mi);
        phsCelebFollowUp(a);
        return;
    }
    // A team-mate goes directly to sub 146 and so misses the setup of phsCelebReturnStart; the
    // target and behaviour are therefore set here.
    uint8_t c = uint8_t(mtRandom(3));
    motChainNext(mi);
    homeTarget(a);
    phsCelebBehaviourSet(a, 2, -1, c, 0, 0);
    p->actSub = 146;
    a->work->queueSlot = 255;
}

// The lock is released before the next motion is chained because it needs the finished clip's
// record; step and blend come last because they concern the new one.
void phsCelebScorerMotionEnd(SceneActor *a)
{
    if (!playOut(a))
        return;
    phsCelebSceneLockOff(a);
    phsCelebSwitchKind(a);
    motChainNext(mot(a));
    moveModeFromMotion(a);
    motBlendSelf(mot(a), 8);
}

void phsCelebKind5ScorerPlay(SceneActor *a)
{
    phsCelebHoldRelease(a);
    if (!playOut(a))
        return;
    phsCelebCamHintSet(0);
    phsCelebSceneLockOff(a);
    motChainNext(mot(a));
    moveModeFromMotion(a);
    a->player->actSub = 22;
    motBlendSelf(mot(a), 12);
}

// The end of a team-mate's pose: released, he goes home.
static void mateHome(SceneActor *a, uint32_t flags)
{
    // Enters the run home at sub 146 without passing phsCelebReturnStart, so it sets target,
    // behaviour and the cleared pause count itself. The move kind is taken after chaining and thus
    // fits the motion that follows the pose.
    PlayerObject *p = a->player;
    uint8_t r = uint8_t(mtRandom(2));
    phsCelebMateRelease(a);
    homeTarget(a);
    motChainNext(mot(a));
    uint8_t k = phsCelebMoveKindOf(mot(a)->motionId);
    moveModeFromMotion(a);
    phsCelebBehaviourSet(a, k, -1, uint8_t(r + 1), 0, flags);
    p->keeper.pauseFrames = 0;
    p->actSub = 146;
}

void phsCelebPoseMatePlay(SceneActor *a)
{
    phsCelebHoldRelease(a);
    if (playOut(a))
        mateHome(a, 0);
}

// Has no early contact release, so contact stays as the pose left it until mateHome frees the
// actor.
void phsCelebPlayOutMate(SceneActor *a)
{
    if (playOut(a))
        mateHome(a, 0);
}

void phsCelebKind1MatePlay(SceneActor *a)
{
    if (!playOut(a))
        return;
    mateHome(a, 16);
    a->player->heading = a->player->facing;
}

// Here the mate does not go home but carries on with sub 12. As phsCelebMateRelease leaves
// queueCount alone, it is lowered here, with a test against wrapping below zero.
void phsCelebKind5MatePlay(SceneActor *a)
{
    phsCelebHoldRelease(a);
    if (!playOut(a))
        return;
    uint8_t r = uint8_t(mtRandom(2));
    phsCelebMateRelease(a);
    if (phsRecords.celebPath.queueCount)
        phsRecords.celebPath.queueCount -= 1;
    phsRecords.celebState.group = 1;
    motChainNext(mot(a));
    moveModeFromMotion(a);
    motBlendSelf(mot(a), 12);
    phsCelebBehaviourSet(a, phsCelebMoveKindOf(mot(a)->motionId), -1, uint8_t(r + 1), 0, 0);
    a->player->actSub = 12;
}
