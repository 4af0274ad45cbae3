// Action state 53: a defender standing in the wall at a free kick.  He
// takes his place, fidgets, watches the kick and jumps, holds his place or
// charges out at the ball as the pad or the computer chose; a ball that hits
// him from behind knocks him over; afterwards he returns to play (state 7).
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/body.h"
#include "prg/match/core/core_states.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/restart/wall.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion_record.h"

namespace {


MotionInstance *wm(PlayerObject *p) { return p->motion.get(); }
// Jump: ability word 4 bit 0; reaction: word 1 bit 14 (actAbility counts
// the words from 1).
int32_t wallJump(const PlayerObject *p) { return actAbility(p, 5, 0, 50); }
int32_t wallReactionAbility(const PlayerObject *p) { return actAbility(p, 2, 14, 50); }
bool wallInPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }
PlayerObject *wallTaker() { return actPlayerById(matchState.kickerId); }
// Both parts must hold: a player left out of any other drill still counts as included here, so
// hold and ballHit treat him like any member.
bool excludedInDrill(const PlayerObject *p) { return !mtPlayerTakesPart(p) && mtTrainingKind0Variant2(); }

// A wall member's slot and his charge countdown live in keeper-only words
// of his record (no keeper stands in a wall).
void toSlot(PlayerObject *p)
{
    // The slot is the whole-unit position takePlace saved. Callers run this before commonEnd, so
    // the ball is tested against the slot and not against a position the clip or an earlier move
    // step left behind.
    p->posX = p->keeper.standX;
    p->posZ = p->keeper.standZ;
}

// The ball against the member; a hit from behind in the exposed sub-states
// knocks him down.
bool ballHit(PlayerObject *p, uint16_t sub)
{
    int32_t toBall = mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ);
    int32_t dir = ballDeflectDirection(p);
    int32_t lift = ballDeflectLift(p, dir);
    if (!ballBodyHit(p, BODY_SET_ALL, dir, 0, lift, BODY_DEFLECT))
        return false;
    // A hit deflects the ball in every sub-state, but only holding (4), waiting after the kick
    // (5), the clip running out (7) and the charge (48) can end in a fall.
    if (sub != 4 && sub != 5 && sub != 7 && sub != 48)
        return false;
    if (excludedInDrill(p))
        return false;
    if (mtAngleDiff8(p->facing, toBall) < 112)
        return false;
    MotionInstance *mi = wm(p);
    // Above speed 1664 he always takes the first fall; slower, it is an even draw. The draw stands
    // first, so a random number is used up whatever his speed is.
    if (mtRandom(100) < 50 || p->speed > 1664) {
        motStart(mi, MOT_ID_KNOCKED_BACK, 6.0f);
        csEnter(p, ACT_ST_KNOCKED, 129);
    } else {
        motStart(mi, MOT_ID_KNOCKED_FRONT, 18.0f);
        csEnter(p, ACT_ST_KNOCKED, 128);
    }
    motBlendSelf(mi, 8);
    return true;
}

void commonEnd(PlayerObject *p, uint16_t sub)
{
    // The result is ignored on purpose of order alone: a member just put into ACT_ST_KNOCKED still
    // gets this frame's move step below.
    ballHit(p, sub);
    mtSetPieceInterrupted();
    mtPlayerMoveStep(p);
}

void takePlace(PlayerObject *p)
{
    mtWallIdleMotion(p, 0);
    int32_t a = mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ);
    p->facing = p->targetFacing = uint16_t(a);
    p->speed = 0;
    // Set after the idle motion is chosen, because a freshly started loop may draw its own mirror;
    // a member already in a loop gets a new mirror only here.
    wm(p)->mirror = uint8_t(mtRandom(2));
    // Up to 47 units forward or back along his facing, which points at the ball, so the members do
    // not stand in one exact line.
    int32_t d = mtRandom(48);
    if (mtRandom(2) == 0)
        d = -d;
    p->posX += float(mtCosMul(p->facing, d));
    p->posZ += float(mtSinMul(p->facing, d));
    p->match.kickVariant = 0;
    p->actSub = 1;
    // These three belong to the whole wall, so each arriving member sets them again.
    // mtWallReactions puts wallReady back to 255 itself but never clears wallJumped, so once set
    // it lasts through later calls.
    mtWall.wallJumped = 0;
    mtWall.wallReady = 1;
    mtWall.wallActive = 1;
    // Saved after the random offset and cut to whole units: -1234.7 is kept as -1234, and toSlot
    // returns him there.
    p->keeper.standX = float(int32_t(p->posX));
    p->keeper.standZ = float(int32_t(p->posZ));
    p->match.wallReaction = 0;
    // mtWallReactions passes over computer members whose setPieceKind is not 0, so this zero lets
    // him be given one reaction, which he then keeps for the kick.
    p->match.setPieceKind = 0;
}

void chargeStart(PlayerObject *p)
{
    p->targetX = csPredX(0);
    p->targetZ = csPredZ(0);
    if (wallInPlay() && mtTwoManPromptActive()) {
        p->waitFrames = uint8_t(mtRandom(8) + 10);
        p->act.stateCount = uint8_t(mtRandom(20) + int32_t(gameSettings.frameRate));
    } else {
        p->waitFrames = uint8_t(mtRandom(5));
        p->act.stateCount = 0;
    }
    // Staggers the charge by the members already in sub-state 48. With a wait of 3, two chargers
    // and a draw of 1 he waits 3 + 11 * 2 = 25 frames. His own actSub is set further down, so he
    // does not count himself.
    p->waitFrames = uint8_t(p->waitFrames + (mtRandom(3) + 10) * mtWallCountSub(48));
    p->keeper.pauseFrames = 10;
    p->actSub = 48;
}

// Sub-state 1; false when the frame ends at once.
bool waitKick(PlayerObject *p)
{
    // Passed to commonEnd instead of p->actSub, which mtWallEnter has already changed to 2 by
    // then.
    const uint16_t sub = 1;
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FREE_KICK)
        p->facing = uint16_t(mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ));
    PlayerObject *t = wallTaker();
    PlayerObject *q = actPlayerById(matchState.secondActorId);
    if (mtTwoManPromptActive() && motSpecialActionOf(wm(q)->motionId) == 8) {
        // The moment a computer member starts his crouch against the partner's clip, in clip time,
        // which is twice the record's frame. Key frame 20 and a draw of 1 give (20 - 1) * 2 - 8 =
        // 30.
        float f = float((int32_t(wm(q)->record.keyFrame) - mtRandom(3)) * 2 - 8);
        if (motIsAtFrame(wm(q), f) && !mtPlayerHasPad(p)) {
            mtWallEnter(p);
            // actStateWall returns at once on false, so this path runs the frame's end itself; the
            // other early returns below go without a ball test or move step in this frame.
            commonEnd(p, sub);
            return false;
        }
    }
    if (wallInPlay() && ballObject.speed != 0 && mtSetPiece.mirrorStyle) {
        int32_t s = csSideSign(t);
        // The uint16_t cast wraps the difference, so its half of the circle tells to which side of
        // the aim the ball went: +1000 gives -1, while -1000 becomes 64536 and gives 1.
        int32_t u = uint16_t(ballObject.direction - t->aimDir) <= 32768 ? -1 : 1;
        int32_t v = p->posX >= 0.0f ? 1 : -1;
        float qx = float(13465 * s), qz = float(626 * u * v);
        float px = csAheadX(4), pz = csAheadZ(4);
        // Seen from the point ahead, he stands more than 2560 (about 14 degrees) off the line to
        // the point at x = ±13465, z = ±626. He then skips the jump and goes to sub-state 5.
        if (mtAngleDiff(mtAngleTo(px, pz, qx, qz), mtAngleTo(px, pz, p->posX, p->posZ)) > 2560) {
            p->act.stateCount = uint8_t(mtRandom(6));
            p->actSub = 5;
            return false;
        }
    }
    // Must come before the two tests below: when the kick breaks the wall this call clears
    // partnerLookPending and secondPending, and the member then reacts in the same frame.
    if (mtWallBreakTest() == 255) {
        p->act.stateCount = uint8_t(mtRandom(10));
        p->actSub = 5;
        return false;
    }
    mtWallIdleStep(p);
    if (mtSetPiece.partnerLookPending == 0) {
        mtWallReactions(t);
        if (p->match.wallReaction == 3) {
            chargeStart(p);
            return false;
        }
    }
    if (mtSetPiece.secondPending == 0) {
        mtWallReactions(t);
        // Only a chosen hold keeps him down. Reaction 0, no choice at all, goes to the crouch and
        // so to the jump as well.
        if (p->match.wallReaction == 2) {
            mtWallIdleMotion(p, 0);
            p->actSub = 4;
        } else {
            mtWallEnter(p);
        }
    }
    toSlot(p);
    return true;
}

void crouch(PlayerObject *p)
{
    // mtWallEnter drew this wait from the ball's distance to the goal: at 3840 units it is (7680 -
    // 3840) / 384 = 10 frames plus 0 to 3, from 7680 on just 0 to 3.
    if (p->waitFrames != 0)
        return;
    MotionInstance *mi = wm(p);
    // Once the wall has broken he takes off straight from the crouch. While the flag is still set,
    // as it can be after the two-man entry, the rest is a feint: down to frame 12, a pause, back
    // up and into sub-state 1.
    if (mtSetPiece.secondPending == 0) {
        p->velY = float(mtWallJumpVelocity(wallJump(p), ballObject.contactKind));
        p->turnStep = wallTaker()->actSub < 2 ? 0 : uint16_t(mtRandom(512) + 512);
        p->actSub = 3;
        return;
    }
    if (p->moveStep == 1) {
        if (p->act.stateCount > 0) {
            p->act.stateCount -= 1;
            return;
        }
        motStepBackward(mi);
        if (mi->time <= 0.0f) {
            // With the entry clip back at its start, mtWallIdleMotion picks the loop that belongs
            // to it: 28 after 29, 32 after 33.
            mtWallIdleMotion(p, 0);
            p->actSub = 1;
        }
        return;
    }
    motStepForward(mi);
    if (motIsAtFrame(mi, 12.0f)) {
        p->act.stateCount = uint8_t(mtRandom(5) * 2);
        p->moveStep = uint16_t(p->moveStep + 1);
        mi->rate = mi->rate * 0.7f;
    }
}

// Sub-state 3; false when the loose-ball chase took him.
bool inAir(PlayerObject *p)
{
    MotionInstance *mi = wm(p);
    motSetSpeedPercent(mi, mtRandomSigned(8));
    motStepForward(mi);
    PlayerObject *t = wallTaker();
    uint8_t lookMode = t->match.setPieceStyle == 2 ? 3 : 0;
    int32_t s = csSideSign(p);
    // Multiplying by the side's sign lets one comparison serve both teams; it holds once the ball
    // is past him.
    if (float(s) * p->posX > float(s) * ballObject.posX)
        lookMode = 1;
    mtPlayerMotionFlagSet(p->id, lookMode);
    bool drill1 = mtTrainingKindIs1() != 0;
    // The chase is tried last, since success takes him out of the wall state; below 80 in the
    // ability it is not tried.
    if (!drill1 && !mtTrainingKind0Variant2() && wallReactionAbility(p) >= 80 && actGoForLooseBallLate(p))
        return false;
    bool takesPart = mtWallTakesPart(p) != 0;
    if (motIsFinished(mi)) {
        if (drill1)
            p->actSub = 7;
        else if (!takesPart)
            p->actSub = 8;
        else
            csEnter(p, ACT_ST_RUN_TO_TARGET, 0);
        return true;
    }
    float lo = motRecTime(mi->record.syncStart), hi = motRecTime(mi->record.syncEnd);
    if (motIsAtFrame(mi, hi + 2.0f) && (drill1 || !takesPart)) {
        p->actSub = 8;
        return true;
    }
    if (mi->time >= lo && mi->time <= hi) {
        // Height is negative upward, so the first half of the window lifts him and the second
        // lowers him. For a window of 10 to 25 the turn comes at 10 + 15 / 2 = 17. The random clip
        // speed can make the halves differ in steps, and the reset to 0 outside the window puts
        // him exactly on the ground.
        float midT = lo + float(int32_t(hi - lo) / 2);
        if (mi->time < midT)
            p->posY -= p->velY / 256.0f;
        else
            p->posY += p->velY / 256.0f;
        p->facing = uint16_t(p->facing + (mi->mirror ? -1 : 1) * int32_t(p->turnStep));
    } else {
        p->posY = 0.0f;
    }
    return true;
}

void hold(PlayerObject *p)
{
    if (excludedInDrill(p))
        return;
    if (wallInPlay()) {
        p->act.stateCount = uint8_t(mtRandom(10) + 20);
        p->actSub = 5;
    }
    MotionInstance *mi = wm(p);
    // There is no return above, so even on the frame play begins this can replace sub-state 5 by
    // 80. Counting the members in 80 lets only one turn away at a time.
    if (motSpecialActionOf(mi->motionId) == 32 && mtRandom(5) == 0 && csWithin(p->facing, p->ballAngle, 5) &&
        mtWallCountSub(80) == 0) {
        motStart(mi, mtTakerMotion(34), 0.0f);
        motSetSpeedPercent(mi, mtRandomSigned(5));
        motBlendSelf(mi, 4);
        // Between 15616 and 16639, about 86 to 91 degrees from his present facing.
        p->targetFacing = uint16_t(p->facing + 15616 + mtRandom(1024));
        int32_t n = int32_t(motFrameCount(mi->motionId)) - 2;
        p->turnStep = uint16_t(mtAngleDiff(p->facing, p->targetFacing) / (n > 0 ? n : 1));
        p->actSub = 80;
    }
}

// Sub-state 6; false when the loose-ball chase took him.
bool countDown(PlayerObject *p)
{
    if (p->act.stateCount > 0)
        p->act.stateCount -= 1;
    if (p->act.stateCount != 0)
        return true;
    if (actGoForLooseBall(p))
        return false;
    // Taken from the clip's own rate, not the current one, so earlier speed changes do not
    // multiply.
    wm(p)->rate = 2.0f * motGetClipRate(wm(p)->motionId);
    p->actSub = 7;
    return true;
}

void afterKick(PlayerObject *p)
{
    int32_t s = csSideSign(p);
    // For contact kind 4 he is released when the ball comes within 256 units of his line or passes
    // it. For other kinds a count above 10 is halved, so 25 becomes 12, and countDown takes it to
    // 11 in the same frame.
    if (ballObject.contactKind == 4) {
        if (float(s) * ballObject.posX < float(s) * p->posX + 256.0f) {
            p->act.stateCount = uint8_t(mtRandom(3));
            p->actSub = 6;
        }
    } else if (p->act.stateCount > 10) {
        p->act.stateCount = uint8_t(p->act.stateCount / 2);
        p->actSub = 6;
    }
}

void stand(PlayerObject *p)
{
    MotionInstance *mi = wm(p);
    // The first frame only starts the blend; later frames find the clip running and step it. No
    // next sub-state is set here, so a member in 8 stays standing.
    if (mi->motionId == MOT_ID_STAND) {
        mtPlayerMotionFlagSet(p->id, 1);
        motStepForward(mi);
    } else {
        motBlendTo(mi, MOT_ID_STAND, 0.0f, 12);
        p->speed = 0;
    }
}

void charge(PlayerObject *p)
{
    MotionInstance *mi = wm(p);
    // Counts during the wait too, so part of the slower spell is used up standing: a count of 60
    // with a wait of 12 leaves about 48 frames at topSpeed - 768.
    if (p->act.stateCount > 0)
        p->act.stateCount -= 1;
    if (p->waitFrames == 0) {
        motStepForward(mi);
        // The point to run to is left in the ball's scratch fields before actRunToBallPoint, which
        // is passed no target of its own.
        ballObject.scratch.posX = csAheadX(8);
        ballObject.scratch.posY = csAheadY(8);
        ballObject.scratch.posZ = csAheadZ(8);
        uint16_t a = motSpecialActionOf(mi->motionId);
        if (a == 28 || a == 32)
            motBlendSelf(mi, 8);
        if (p->act.stateCount == 0)
            actRunToBallPoint(p, p->topSpeed, 1, 0);
        else
            actRunToBallPoint(p, p->topSpeed - 768, 0, 0);
    }
    // Within 512 units he is handed to the team's behaviour and free running; within 768, with the
    // ball lower than 160 and no team-mate sliding, he slides. When neither condition here holds,
    // the charge ends below, even if his wait is not over.
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FREE_KICK || mtSetPiece.twoManReady) {
        float d2 = csBallDistSq(p);
        if (d2 < 262144.0f) {
            mtTeamAi.behaviourDispatch(p, 0);
            csEnter(p, ACT_ST_RUN_TO_TARGET, 0);
        } else if (ballObject.posY > -160.0f && d2 < 768.0f * 768.0f &&
                   actCountSideInState(p->side, ACT_ST_SLIDE) == 0) {
            p->heading = p->facing;
            csEnter(p, ACT_ST_SLIDE, 0);
        } else {
            actBallPlayChoice(p, p->facing);
        }
        return;
    }
    if (p->keeper.pauseFrames > 0)
        p->keeper.pauseFrames -= 1;
    const PlayerObject *last = actPlayerById(matchState.lastTouchers[0]);
    if (mtPlayerControlLevel(p))
        csEnter(p, ACT_ST_FREE_RUN, 0);
    else if (last->side != p->side && matchState.ballOwnerId == 0)
        csEnter(p, ACT_ST_SETTLE, 0);
    else
        csEnter(p, ACT_ST_RUN_TO_TARGET, 0);
}

void spinBack(PlayerObject *p)
{
    MotionInstance *mi = wm(p);
    float base = motGetClipRate(mi->motionId);
    int32_t n = int32_t(motFrameCount(mi->motionId)) - 2;
    // Spreads a half turn over the clip, raised by 6/5 to match the rate of 1.2. With n = 40 the
    // step is 819 * 6 / 5 = 982, and about 33 steps make the half turn.
    p->turnStep = uint16_t(32768 / (n > 0 ? n : 1) * 6 / 5);
    mi->rate = base * 1.2f;
    motStepForward(mi);
    p->facing = uint16_t(p->facing - (mi->mirror ? -1 : 1) * int32_t(p->turnStep));
    motApplyMotionSpeed(p);
    if (motIsFinished(mi))
        csEnter(p, ACT_ST_RUN_TO_TARGET, 0);
    else if (csClipTime(p) > 40.0f)
        actGoForLooseBall(p);
}

void turnAway(PlayerObject *p)
{
    MotionInstance *mi = wm(p);
    motStepForward(mi);
    p->facing = uint16_t(p->facing + (mi->mirror ? -1 : 1) * int32_t(p->turnStep));
    motApplyMotionSpeed(p);
    if (motIsFinished(mi))
        csEnter(p, ACT_ST_RUN_TO_TARGET, 0);
}

}  // namespace

int32_t mtWallJumpVelocity(int32_t jump, uint16_t contactKind)
{
    // Multiplied before dividing to keep the integer precision: jump 50 gives 480 + 290 = 770,
    // jump 99 gives 1056, each plus 0 to 63. The cut below takes at most 127, so the result stays
    // positive.
    int32_t v = 480 + jump * 576 / 99 + mtRandom(64);
    if (contactKind != 2 && contactKind != 3 && contactKind != 4)
        v -= mtRandom(128);
    return v;
}

void actStateWall(PlayerObject *p)
{
    p->ballTouchState = 2;
    // The knock-down looks at the sub-state the frame began in.
    const uint16_t sub = p->actSub;
    // A break leads to commonEnd, with its ball test and move step; a return skips both. Sub-state
    // 3 therefore calls commonEnd itself when the chase has taken the player.
    switch (sub) {
    case 0: takePlace(p); return;
    case 1:
        if (!waitKick(p))
            return;
        break;
    case 2:
        crouch(p);
        toSlot(p);
        break;
    case 3:
        if (!inAir(p)) {
            commonEnd(p, sub);
            return;
        }
        break;
    case 4:
        hold(p);
        toSlot(p);
        break;
    case 5:
        // Whatever the ball did, the count runs on in this frame as in 6: a
        // member the kick never freed would otherwise stand in the wall for
        // the rest of play.
        afterKick(p);
        if (!countDown(p))
            return;
        if (p->actSub == 5 || p->actSub == 6 || p->actSub == 7)
            toSlot(p);
        break;
    case 6:
        if (!countDown(p))
            return;
        toSlot(p);
        break;
    case 7:
        motStepForward(wm(p));
        // In the kind 1 drill he stays in this sub-state after the clip has ended instead of
        // running back into play.
        if (!mtTrainingKindIs1() && motIsFinished(wm(p))) {
            motStart(wm(p), MOT_ID_REST, 0.0f);
            p->speed = 0;
            csEnter(p, ACT_ST_RUN_TO_TARGET, 0);
            return;
        }
        break;
    case 8: stand(p); break;
    case 48: charge(p); break;
    case 64: spinBack(p); break;
    case 80:
        turnAway(p);
        toSlot(p);
        break;
    default: break;
    }
    commonEnd(p, sub);
}
