// The referee in the foul scene (action state 225): he goes to the foul,
// plays his whistle and card motions, shows and hides the card and the
// props of his model at fixed motion frames, releases the offender's
// reaction when the card is shown, and then strolls with gestures or
// watches the offender.
#include "prg/match/move/act_loco.h"
#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/core/preplay.h"
#include "prg/scenes/foul_local.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/motion.h"

// Drives the referee through the foul scene and keeps the record of which parts of his model are
// shown. Sub-states 10 to 15 bring him to the foul and leave him watching; 0 to 3 play the card
// motions, 4 and 5 alternate strolling with gestures, and 7 to 9 serve single scene kinds. Card
// and prop changes hang on exact frames, so each handler steps the motion before testing them. The
// flags he raises are shared with the other players' handlers: the offender's wait does not count
// until the card is shown.
void phsModelElementShow(int32_t actor, int32_t element, int32_t on)
{
    // The upper bound matches the 16-bit mask in refElements; a larger element would have no bit
    // there.
    if (actor != 0 || element < 0 || element > 15)
        return;
    uint16_t bit = uint16_t(1u << element);
    PhsFoulWork &w = phsFoulWork();
    // The mask is updated together with the model, so it tells what is shown: element 9 on sets
    // bit 512.
    w.refElements = on ? uint16_t(w.refElements | bit) : uint16_t(w.refElements & ~bit);
    mtMdl.elementShow(actor, element, on);
}

void phsRefereeCardShow(int32_t actor, int32_t kind, int32_t on)
{
    // The numbering runs backwards: kind 1 is element 3, kind 2 is element 2, kind 3 is element 1,
    // and any other kind is element 4.
    int32_t element = kind == 1 ? 3 : kind == 2 ? 2 : kind == 3 ? 1 : 4;
    phsModelElementShow(actor, element, on);
}

void phsRefereeElement9Show(int32_t actor, int32_t on) { phsModelElementShow(actor, 9, on); }
void phsRefereeElement10Show(int32_t actor, int32_t on) { phsModelElementShow(actor, 10, on); }

static MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
// Both the motion and the frame must match, because the same frame number occurs in several
// motions.
static bool at(PlayerObject *p, uint16_t motion, float f)
{
    return mo(p)->motionId == motion && motIsAtFrame(mo(p), f);
}
static void steerStep(SceneActor *a)
{
    phsMotionSteer(a);
    motStepForward(mo(a->player));
}
// Hides elements 4 and 3, the two that the second-caution motion shows, whichever of them is up.
static void cardsHide()
{
    phsModelElementShow(0, 4, 0);
    phsModelElementShow(0, 3, 0);
}
// Raising the flag is what starts the count in the offender's phsFoulerWaitCard, so it belongs to
// the frame at which the card becomes visible.
static void cardShown()
{
    phsRefereeCardShow(0, phsFoulWork().cardKind, 1);
    phsFoulFlags() |= PHS_FOUL_CARD_SHOWN;
}
// Every walk-on of the referee keeps the heading he has: the stroll steers
// toward the target heading, which the card motions leave holding a turn
// amount rather than a direction.
static void strollOn(PlayerObject *ref, uint16_t sub)
{
    ref->targetFacing = ref->facing;
    phsFoulWalkOn(ref);
    ref->actSub = sub;
}
// The difference wraps as an unsigned number: 1000 minus 2000 becomes 64536 and gives true, while
// exactly half a turn gives false.
static bool over16(const PlayerObject *p) { return uint16_t(p->targetFacing - p->facing) > 32768; }

// ---------------------------------------------------------------------------
// The card motion (sub-state 0) and what follows it.

static void cardFrames(PlayerObject *ref, int32_t set)
{
    bool cardSet = set == 39 || set == 40 || set == 42;
    if (!cardSet)
        return;
    if (at(ref, 1434, 38.0f)) {
        cardShown();
        phsRefereeElement9Show(0, 1);
    }
    // In this motion the prop comes at frame 22 and the card at 56; in 1434 and 1436 both appear
    // together.
    if (at(ref, 1435, 22.0f))
        phsRefereeElement9Show(0, 1);
    if (at(ref, 1435, 56.0f))
        cardShown();
    if (at(ref, 1436, 58.0f)) {
        cardShown();
        phsRefereeElement9Show(0, 1);
    }
    // The second caution: the first card, taken away, then the second.  The
    // same frames hold in every card set, so that the offender's wait for
    // the card always ends.
    if (at(ref, 1437, 2.0f)) {
        phsRefereeElement9Show(0, 1);
        phsModelElementShow(0, 4, 1);
    }
    if (at(ref, 1437, 66.0f)) {
        phsModelElementShow(0, 4, 0);
        // From here on cardKind agrees with element 3, which is shown at frame 110.
        phsFoulWork().cardKind = 1;
    }
    if (at(ref, 1437, 110.0f)) {
        phsModelElementShow(0, 3, 1);
        // Raised with the second card and not with the first, so the offender does not start
        // counting at frame 2.
        phsFoulFlags() |= PHS_FOUL_CARD_SHOWN;
    }
}

// Plays the card motion, then picks the one that puts the card away and the sub-state that knows
// its frames.
static void phsRefereeCard(SceneActor *a)
{
    PlayerObject *ref = a->player;
    int32_t set = phsFoulMotionSet();
    uint8_t kind = phsFoulKind(), joined = phsFoulWork().joined;
    steerStep(a);
    cardFrames(ref, set);
    if (kind == 7) {
        const PlayerObject *f = phsFoulOffender();
        int32_t toF = mtAngleTo(ref->posX, ref->posZ, f->posX, f->posZ);
        // Turns him toward the offender with a step of 128 per call; heading is set too, so that
        // both fields agree.
        ref->facing = uint16_t(mtAngleTurnToward(toF, ref->facing, 128));
        ref->heading = ref->facing;
    }
    if (!motIsFinished(mo(ref)))
        return;
    if (kind == 1 || kind == 7) {
        int32_t c = mtAngleTo(ref->posX, ref->posZ, 0.0f, 0.0f);
        // If the pitch origin is less than a quarter turn off, he turns 20480, or 112.5 degrees,
        // from his facing instead. With facing 0 and the origin at 5000 the target is 20480.
        ref->targetFacing = uint16_t(mtAngleDiff(c, ref->facing) < 16384 ? ref->facing + 20480 : c);
        ref->targetFacing = uint16_t(mtAngleDiff(ref->targetFacing, ref->facing));
        if (set == 40 && (joined & 1))
            phsFoulMotion(ref, 1442, 0.0f, 0);
        else if (over16(ref))
            phsFoulMotion(ref, 1438, 0.0f, 0);
        else
            phsFoulMotion(ref, mtRandom(2) ? 1439 : 1437, 0.0f, 0);
        // With the first joined bit set, phsRefereeFollowUp takes over; otherwise
        // phsRefereeCardAway does.
        ref->actSub = (joined & 1) ? 2 : 1;
    } else {
        // The first joined bit has precedence over the second; with neither, a draw decides
        // between 1439 and 1438.
        uint16_t m = (joined & 1) ? 1443 : (joined & 2) ? 1444 : (mtRandom(2) ? 1439 : 1438);
        phsFoulMotion(ref, m, 0.0f, 0);
        ref->actSub = 2;
    }
    // Set on the call that starts the next motion, whichever branch chose it.
    phsFoulFlags() |= PHS_FOUL_CARD_OVER;
}

static void pickStrollTag(SceneActor *a) { a->work->actionTag = mtRandom(2) ? 78 : 76; }

// Hides the card and shows element 10 at frames that depend on the motion set, then leads on to
// the closing motion or straight to the stroll.
static void phsRefereeCardAway(SceneActor *a)
{
    PlayerObject *ref = a->player;
    int32_t set = phsFoulMotionSet();
    steerStep(a);
    bool old = set == 39 || set == 40;
    if (old) {
        if (at(ref, 1437, 48.0f) || at(ref, 1438, 52.0f) || at(ref, 1439, 60.0f))
            cardsHide();
        if (at(ref, 1438, 80.0f) || at(ref, 1439, 80.0f))
            phsRefereeElement10Show(0, 1);
    } else if (set == 42 && (at(ref, 1440, 34.0f) || at(ref, 1441, 40.0f))) {
        phsRefereeElement10Show(0, 1);
    }
    if (!motIsFinished(mo(ref)))
        return;
    uint16_t m = mo(ref)->motionId;
    if (old && m == 1437) {
        strollOn(ref, 4);
    } else if ((old && (m == 1438 || m == 1439)) || (set == 42 && (m == 1440 || m == 1441))) {
        MotionInstance *mi = mo(ref);
        // The new motion takes over at the phase the old one has reached, so the change does not
        // restart the movement from its beginning.
        motStartAtPhase(mi, old ? 1440 : 1442, motGetPhase(mi));
        ref->actSub = 3;
    }
    // Chosen even when a closing motion comes first, since phsRefereeCardEnd enters the stroll
    // without choosing a tag.
    pickStrollTag(a);
}

// For set 42 with nobody joined this is a middle step that hides the cards and returns to
// sub-state 1. All other cases hide them at their own frame and end in the stroll.
static void phsRefereeFollowUp(SceneActor *a)
{
    PlayerObject *ref = a->player;
    int32_t set = phsFoulMotionSet();
    steerStep(a);
    if (set == 42 && phsFoulWork().joined == 0) {
        if (at(ref, 1438, 36.0f) || at(ref, 1439, 42.0f))
            cardsHide();
        if (!motIsFinished(mo(ref)))
            return;
        int32_t c = mtAngleTo(ref->posX, ref->posZ, 0.0f, 0.0f);
        ref->targetFacing = uint16_t(mtAngleDiff(c, ref->facing) < 16384 ? ref->facing + 20480 : c);
        ref->targetFacing = uint16_t(mtAngleDiff(ref->targetFacing, ref->facing));
        // These are the two motions phsRefereeCardAway expects in set 42, where frames 34 and 40
        // bring out element 10.
        phsFoulMotion(ref, over16(ref) ? 1440 : 1441, 0.0f, 0);
        ref->actSub = 1;
        phsFoulFlags() |= PHS_FOUL_CARD_OVER;
        return;
    }
    if ((set == 40 && at(ref, 1442, 32.0f)) || (set == 42 && (at(ref, 1443, 56.0f) || at(ref, 1444, 30.0f))))
        cardsHide();
    if (motIsFinished(mo(ref)))
        strollOn(ref, 4);
}

// Takes element 10, shown in phsRefereeCardAway, off again at frame 114, before the stroll.
static void phsRefereeCardEnd(SceneActor *a)
{
    PlayerObject *ref = a->player;
    steerStep(a);
    if (motIsAtFrame(mo(ref), 114.0f))
        phsRefereeElement10Show(0, 0);
    if (motIsFinished(mo(ref)))
        strollOn(ref, 4);
}

// The cue is reached again in later steps, so a draw that fails merely delays the gesture. The tag
// must hold a code before this sub-state is useful.
static void phsRefereeStroll(SceneActor *a)
{
    PlayerObject *ref = a->player;
    motStepForward(mo(ref));
    actCycleMoveStep(ref, ref->targetFacing);
    if (phsActionCueReached(a, a->work->actionTag) && mtRandom(10) <= 5) {
        phsActionStart(a, a->work->actionTag, 1, 0);
        ref->actSub = 5;
    }
}

static void phsRefereeGesture(SceneActor *a)
{
    if (!phsActionStep(a))
        return;
    uint8_t was = a->work->actionTag;
    uint8_t tag = mtRandom(2) ? 78 : 76;
    // The two codes alternate: after 78 the next is 76 whatever the draw. After a tag of 0 the
    // draw itself decides.
    if (tag == was)
        tag = tag == 78 ? 76 : 78;
    a->work->actionTag = tag;
    a->player->actSub = 4;
}

// Steps and loops the motion; 1 when a motion that does not loop ended.
static bool stepLoop(SceneActor *a)
{
    MotionInstance *mi = mo(a->player);
    steerStep(a);
    if (motIsFinished(mi) && mi->motionId != MOT_ID_WALK)
        return true;
    motLoopCycle(mi);
    return false;
}

// Shows the card in motion 1434, passes to 1437 to hide it, and answers the offender's motion 1438
// with 1440.
static void phsRefereeKind45(SceneActor *a)
{
    PlayerObject *ref = a->player;
    const PlayerObject *f = phsFoulOffender();
    phsMotionSteer(a);
    motStepForward(mo(ref));
    if (at(ref, 1434, 58.0f)) {
        cardShown();
        phsRefereeElement9Show(0, 1);
    }
    if (at(ref, 1437, 56.0f))
        cardsHide();
    MotionInstance *mi = mo(ref);
    // Motion 1440 is exempt and is handed to the loop call below, so it is not replaced by 1437.
    if (motIsFinished(mi) && mi->motionId != MOT_ID_WALK && mi->motionId != 1440) {
        phsFoulMotion(ref, 1437, 0.0f, mi->mirror);
        return;
    }
    motLoopCycle(mi);
    // The time is tested with at least, not equality, so a step that jumps past 60 still triggers.
    // Leaving the walk stops a second start.
    if (mi->motionId == MOT_ID_WALK && f->motion->motionId == 1438 && f->motion->time >= 60.0f)
        phsFoulMotion(ref, 1440, 0.0f, mi->mirror);
}

// Tag 0 marks that no gesture has been played yet, which leaves the first choice in
// phsRefereeGesture to the draw.
static void strollAfter(SceneActor *a)
{
    a->work->actionTag = 0;
    strollOn(a->player, 4);
}

static void phsRefereeKind6(SceneActor *a)
{
    PlayerObject *ref = a->player;
    const PlayerObject *f = phsFoulOffender();
    bool ended = stepLoop(a);
    MotionInstance *mi = mo(ref);
    // The walk is the waiting state: he stays in it until the offender's motion 1437 has reached
    // 28.
    if (mi->motionId == MOT_ID_WALK) {
        if (f->motion->motionId == 1437 && f->motion->time >= 28.0f)
            phsFoulMotion(ref, 1438, 0.0f, mi->mirror);
        return;
    }
    if (ended)
        strollAfter(a);
}

// Flag 0x40 waits for the offender's motion 1434 and otherwise 1435 is the cue. The card frames
// below belong to set 44 in the first motion and set 45 in the second.
static void phsRefereeKind8(SceneActor *a)
{
    PlayerObject *ref = a->player;
    const PlayerObject *f = phsFoulOffender();
    int32_t set = phsFoulMotionSet();
    bool ended = stepLoop(a);
    MotionInstance *mi = mo(ref);
    // Read before any new motion starts and passed on to it, so the element numbers keep matching
    // the side on which the motion is played.
    uint8_t mir = mi->mirror;
    if (phsFoulFlags() & 0x40) {
        if (mi->motionId == MOT_ID_WALK && f->motion->motionId == 1434 && f->motion->time >= 60.0f)
            phsFoulMotion(ref, 1436, 0.0f, mir);
        else if (f->motion->motionId == 1434 && f->motion->time < 60.0f)
            phsRefereeElement9Show(0, 1);
    } else {
        if (mi->motionId == MOT_ID_WALK && f->motion->motionId == 1435 && f->motion->time >= 140.0f)
            phsFoulMotion(ref, 1438, 0.0f, mir);
        else if (mi->motionId == MOT_ID_WALK)
            phsModelElementShow(0, mir ? 4 : 2, 1);
    }
    if (set == 44 && at(ref, 1436, 146.0f))
        cardShown();
    if (set == 44 && at(ref, 1436, 262.0f))
        phsRefereeCardShow(0, phsFoulWork().cardKind, 0);
    if (set == 45 && at(ref, 1438, 52.0f)) {
        // Unmirrored, element 2 gives way to 4 and element 1 appears; mirrored, 4 gives way to 2
        // and 3 appears. Frame 230 undoes exactly these three changes.
        phsModelElementShow(0, mir ? 2 : 4, 1);
        phsModelElementShow(0, mir ? 4 : 2, 0);
        phsModelElementShow(0, mir ? 3 : 1, 1);
        phsFoulFlags() |= PHS_FOUL_CARD_SHOWN;
    }
    if (set == 45 && at(ref, 1438, 230.0f)) {
        phsModelElementShow(0, mir ? 2 : 4, 0);
        phsModelElementShow(0, mir ? 4 : 2, 1);
        phsModelElementShow(0, mir ? 3 : 1, 0);
    }
    if (ended && mo(ref)->motionId != MOT_ID_WALK)
        strollAfter(a);
}

// ---------------------------------------------------------------------------
// Going to the foul (sub-states 10-15).

void phsRefereeWatchPoint(PlayerObject *referee)
{
    const PlayerObject *v = phsFoulVictim();
    float s = v->side == 0 ? 1.0f : -1.0f;
    int32_t a = mtAngleTo(v->posX, v->posZ, s * 13465.0f, 0.0f);
    // Tells on which side of that direction the stored heading lies; the wrapped difference is
    // above 32768 on one side and below it on the other.
    bool minus = uint16_t(a - v->keeper.auxHeading) > 32768;
    float x, z;
    // A fouled player at x -3000 with side 0 gives -3000, so the point lies 6400 away from him and
    // 1024, about 5.6 degrees, off the line.
    if (s * v->posX <= 0.0f) {
        int32_t b = a + (minus ? -1024 : 1024);
        x = v->posX + float(mtCosMul(b, 6400));
        z = v->posZ + float(mtSinMul(b, 6400));
    } else {
        x = v->posX + float(mtCosMul(a, 1792));
        z = v->posZ + float(mtSinMul(a, 1792));
        int32_t more = s * 7705.0f <= v->posX ? 2048 : 1536;
        // Adding 49152 equals taking away a quarter turn, so the second offset runs at right
        // angles to the first, to either side.
        int32_t b = a + (minus ? 49152 : 16384);
        x += float(mtCosMul(b, more));
        z += float(mtSinMul(b, more));
    }
    referee->targetX = x;
    referee->targetZ = z;
    referee->targetFacing = uint16_t(mtAngleTo(referee->posX, referee->posZ, x, z));
}

// Chooses the way in by distance and speed, in a single call. At 1500 away and speed 2000 he plays
// 112 first; at speed 1000 he walks in directly.
static void phsRefereeApproach(SceneActor *a)
{
    PlayerObject *ref = a->player;
    int32_t cls = ref->speed >= 1536 ? 0 : ref->speed < 0 ? 2 : 1;
    if (phsFoulKind() == 1)
        phsRefereeWatchPoint(ref);
    else
        mtRefereeTarget(ref, 1);
    float d = mtSqrt(mtDistSqF(ref->posX, ref->posZ, ref->targetX, ref->targetZ));
    if (d > 2048.0f) {
        ref->actSub = 12;
    } else if (d > 640.0f) {
        if (cls == 0) {
            phsActionStart(a, 112, 1, 0);
            ref->actSub = 15;
        } else {
            ref->actSub = 11;
        }
    } else if (cls == 2) {
        ref->actSub = 13;
    } else {
        actTurnToFace(ref, ref->targetFacing);
        ref->actSub = 14;
    }
}

// Either distance is enough, and the limits count as reached when equal, unlike the strict ones of
// the other players.
static bool nearFoul(const PlayerObject *ref, float toOffender, float toTarget)
{
    const PlayerObject *f = phsFoulOffender();
    return mtDistSqF(ref->posX, ref->posZ, f->posX, f->posZ) <= toOffender * toOffender ||
           mtDistSqF(ref->posX, ref->posZ, ref->targetX, ref->targetZ) <= toTarget * toTarget;
}

static void phsRefereeWalkIn(SceneActor *a)
{
    PlayerObject *ref = a->player;
    motStepForward(mo(ref));
    actCycleMoveStep(ref, ref->targetFacing);
    if (nearFoul(ref, 640.0f, 640.0f)) {
        phsActionStart(a, 128, 1, 0);
        ref->actSub = 15;
    }
}

// Starts stopping farther out than the walk, at 1280 or 1024 instead of 640. phsRefereeArrive then
// sees how the stop ended.
static void phsRefereeRunIn(SceneActor *a)
{
    PlayerObject *ref = a->player;
    motStepForward(mo(ref));
    actCycleMoveStepSpecial(ref, ref->targetFacing, MOT_ID_REFEREE_CYCLE);
    motLoopCycle(mo(ref));
    if (nearFoul(ref, 1280.0f, 1024.0f)) {
        phsActionStart(a, 134, 1, 0);
        ref->actSub = 15;
    }
}

static void phsRefereeWatch(SceneActor *a)
{
    PlayerObject *ref = a->player;
    uint16_t m = mo(ref)->motionId;
    // Cleared before the step, so that a resting motion does not carry him along with leftover
    // speed.
    if (m == MOT_ID_SCENE_REST || m == MOT_ID_STAND)
        ref->speed = 0;
    steerStep(a);
    // Repeated on every call, with the offender's id as the value and 0 as the referee's own.
    mtPlayerMotionParamSet(0, phsFoulOffender()->id);
}

// Brakes until actStopMotion reports the stop, then passes to the watch in sub-state 13.
static void refereeStopWait(SceneActor *a)
{
    motStepForward(mo(a->player));
    if (actStopMotion(a->player, 0))
        a->player->actSub = 13;
}

// Ending in a walk sends him back to the walk-in, which tests the distances again; a stand goes to
// the watch, and any other motion is braked first.
static void phsRefereeArrive(SceneActor *a)
{
    PlayerObject *ref = a->player;
    if (!phsActionStep(a))
        return;
    uint16_t m = mo(ref)->motionId;
    if (m == MOT_ID_WALK) {
        ref->actSub = 11;
    } else if (m == MOT_ID_STAND_STOPPAGE) {
        ref->actSub = 13;
    } else {
        actTurnToFace(ref, ref->facing);
        ref->actSub = 14;
    }
}

typedef void (*RefereeSub)(SceneActor *a);

void phsTopState225(PlayerObject *referee)
{
    // Positions are the actSub numbers used above; position 6 plays its motion without leading on
    // by itself.
    static const RefereeSub subs[16] = {
        phsRefereeCard, phsRefereeCardAway, phsRefereeFollowUp, phsRefereeCardEnd,
        phsRefereeStroll, phsRefereeGesture, steerStep, phsRefereeKind45,
        phsRefereeKind6, phsRefereeKind8, phsRefereeApproach, phsRefereeWalkIn,
        phsRefereeRunIn, phsRefereeWatch, refereeStopWait, phsRefereeArrive,
    };
    SceneActor *a = phsActorGet(referee->id);
    if (referee->actSub < 16)
        subs[referee->actSub](a);
    mtPlayerMoveStep(referee);
}
