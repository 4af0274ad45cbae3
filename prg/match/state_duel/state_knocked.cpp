// Action states 16 (knocked off balance) and 20 (tackled: falling,
// staggering, lying).  The knock and fall entries start the reaction motion
// and the sub-state; these handlers play it out, let the player recover
// early for the ball, hand him on when it ends, and every frame make a
// keeper holding the ball or a ball owner lose it.
#include <algorithm>

#include "prg/match/act/act.h"
#include "prg/match/act/act_body.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/body.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_record.h"

namespace {

MotionInstance *knMi(PlayerObject *p) { return p->motion.get(); }
bool knDone(const PlayerObject *p) { return motIsFinished(p->motion.get()) != 0; }
float knTime(const PlayerObject *p) { return p->motion->time; }
float knRecover(const PlayerObject *p) { return motRecTime(p->motion->record.recoverAt); }
bool knLast(const PlayerObject *p) { return matchState.lastTouchers[0] == p->id; }
void knEnter(PlayerObject *p, int32_t state, int32_t sub)
{
    p->actState = static_cast<uint8_t>(state);
    p->actSub = static_cast<uint16_t>(sub);
}
// r: a random share of the get-up value, drawn when used.
int32_t knR(const PlayerObject *p) { return mtRandom(p->getUpSkill / 10); }
// Lies down to wait n frames (state 24, sub-state 2).
void knDownWait(PlayerObject *p, int32_t n)
{
    motStart(knMi(p), MOT_ID_REST, 0.0f);
    p->speed = 0;
    p->waitFrames = static_cast<uint8_t>(n);
    knEnter(p, ACT_ST_SETTLE, 2);
}
void knStep(PlayerObject *p) { motStepForward(knMi(p)); }
// Driving the motion plays the clip on and moves the player with it.
void knDrive(PlayerObject *p)
{
    motStepForward(knMi(p));
    motDriveActor(p);
}
void knStepSpeed(PlayerObject *p)
{
    motStepForward(knMi(p));
    motApplyMotionSpeed(p);
}
bool knRecovered(PlayerObject *p) { return actKnockRecovered(p, stb::tI(knRecover(p))) != 0; }
// Facing moved by a fractional Angle16 step, minus when mirrored.
void knTurnBy(PlayerObject *p, float step)
{
    float f = static_cast<float>(p->facing) + (p->motion->mirror ? -step : step);
    p->facing = static_cast<uint16_t>(static_cast<int32_t>(f));
}
void knBackToRun(PlayerObject *p)
{
    motChainNext(knMi(p));
    knEnter(p, ACT_ST_FREE_RUN, 0);
}

// ---------------------------------------------------------------------------
// State 16 sub-states.

void knKeepRunning(PlayerObject *p)
{
    knStepSpeed(p);
    int32_t k = ballPredIndex(7);   // the ball 8 frames ahead
    if (knTime(p) >= 42.0f && stb::distSqTo(p, ballObject.predX[k], ballObject.predZ[k]) < 1024u * 1024u) {
        actChaseAtHeadHeight(p);
        int32_t dir = mtAngleTo(p->posX, p->posZ, actReachX(), actReachZ()) & 0xffff;
        if (mtAngleDiff8(dir, p->facing) <= 88) {
            int32_t dist = stb::tI(mtSqrt(mtDistSqF(p->posX, p->posZ, actReachX(), actReachZ())));
            actRunStep(p, dir, dir, stb::tired(p, 6400), dist);
            motBlendSelf(knMi(p), 10);
            knEnter(p, ACT_ST_FREE_RUN, 0);
            return;
        }
    }
    if (knDone(p))
        knDownWait(p, 12 - knR(p));
}

void knSkid(PlayerObject *p)
{
    knStep(p);
    motReduceSpeed(p, 1024);
    int32_t t = stb::tI(knTime(p));
    if (t <= 10)
        p->speed = std::max(p->speed, 1536);
    else if (t <= 32)
        p->speed = 1024;
    p->heading = p->facing;
    if (!knDone(p))
        return;
    p->speed = 0;
    motStart(knMi(p), MOT_ID_REST, 0.0f);
    if (knLast(p))
        knEnter(p, ACT_ST_STAND, 0);
    else
        knDownWait(p, 2 * (12 - knR(p)));
}

void knStagger830(PlayerObject *p)
{
    knStepSpeed(p);
    if (knTime(p) > knRecover(p)) {
        uint8_t owner = matchState.ballOwnerId;
        bool oppOwns = owner >= 1 && owner <= 22 && (motPlayers[owner].side & 1) != (p->side & 1);
        bool loose = owner == 0 && ((mtPlayerIsHumanOrNearest(p) && stb::stick()) || ballObject.contactKind == 11 ||
                                    p->ballDistSq < 4194304u);
        if ((oppOwns || loose) && actGoForLooseBall(p))
            return;
    }
    if (knDone(p)) {
        p->speed = 0;
        if (p->outfield == 0 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY) {
            motStart(knMi(p), MOT_ID_KEEPER_STAND, 0.0f);
            knEnter(p, ACT_ST_GK_READY, 0);
            p->heading = p->facing;
            return;
        }
        knDownWait(p, 2 * (12 - knR(p)));
    }
    p->heading = p->facing;
}

void knStumble(PlayerObject *p)
{
    knStepSpeed(p);
    if (knDone(p)) {
        motChainNextBlend(knMi(p));
        p->actSub = 0;
        if (knLast(p)) {
            p->act.contactBy = 255;
            p->kickFollowFrames = 8;
            p->actState = ACT_ST_LOOSE_BALL;
        } else {
            p->actState = ACT_ST_SETTLE;
        }
    }
    if (knTime(p) >= knRecover(p) && actBallPlayChoice(p, p->ballAngle))
        return;
    if (knRecovered(p))
        return;
    if (knLast(p) && knTime(p) <= 24.0f && p->ballDistSq < 1024u * 1024u && ballObject.contactKind != 4 &&
        matchState.touchCount >= 24)
        p->facing = stb::turn(p->facing, p->ballAngle, 512);
}

void knFlight(PlayerObject *p)
{
    knStep(p);
    p->facing = static_cast<uint16_t>(p->facing + (p->motion->mirror ? 256 : -256));
    if (knDone(p)) {
        motStart(knMi(p), MOT_ID_KNOCKED_AIRBORNE_END, 14.0f);
        p->actSub = 5;
        return;
    }
    if (stb::tI(knTime(p)) < stb::tI(motRecTime(p->motion->record.syncEnd))) {
        p->posY -= p->velY;
        p->speed = p->speed * 98 / 100;
    } else {
        p->velY = 0.0f;
        p->posY = 0.0f;
        p->speed = p->speed * 9 / 10;
    }
}

void knBounce(PlayerObject *p)
{
    // The bump was chosen from the contact record without reading its
    // points; it is spent now.  Left unread, a later knock that records no
    // contact would take it for fresh and aim by points the states in
    // between have written their own scratch over.
    if (p->act.contactFresh == ACT_CONTACT_FRESH)
        p->act.contactFresh = 0;
    knDrive(p);
    if (motIsAtFrame(knMi(p), 48.0f) &&
        (actStaminaPercent(p) < 40 || mtRandomPercent(static_cast<int16_t>(99 - actAbility(p, 1, 18, 50)))) &&
        mtRandom(3) == 1) {
        actTackledFromFront(p);
        p->facing = static_cast<uint16_t>(p->facing + (p->motion->mirror ? 0x4000 : -0x4000));
        return;
    }
    if (knDone(p))
        knDownWait(p, 12 - knR(p));
}

// Sub-states 53-55 and 58-62: a bump reaction that turns into a bounce when
// the bumper still runs head-on into him.
void knBumped(PlayerObject *p)
{
    const PlayerObject *h = actPlayerById(p->act.contactBy);
    if (actHeadOnBump(p, h)) {
        motStart(knMi(p), MOT_ID_HEAD_ON_BUMP, 8.0f);
        motBlendSelf(knMi(p), 4);
        uint16_t toH = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, h->posX, h->posZ));
        knMi(p)->mirror = static_cast<uint8_t>(static_cast<uint16_t>(toH - p->facing) <= 0x8000);
        knMi(p)->rate *= 1.2f;
        p->motionSpeed = p->speed;
        p->actSub = 32;
        return;
    }
    knDrive(p);
    if (knRecovered(p))
        return;
    if (knDone(p)) {
        motChainNext(knMi(p));
        motBlendSelf(knMi(p), 4);
        p->waitFrames = 3;
        knEnter(p, ACT_ST_FREE_RUN, 0);
    }
}

// Knocked off balance: keeping the run, skids, staggers, stumbles and the
// flight and bounce of a fall.  true when the sub-state was one of them.
bool knFallSubState(PlayerObject *p)
{
    switch (p->actSub) {
    case 1: knKeepRunning(p); return true;
    case 3: knSkid(p); return true;
    case 4: knStagger830(p); return true;
    case 5:
        knStep(p);
        motSetSpeedPercent(knMi(p), mtRandomSigned(40));
        motApplyMotionSpeed(p);
        if (!knRecovered(p))
            actSettleAfterMotion(p);
        return true;
    case 6: knStumble(p); return true;
    case 7: knEnter(p, ACT_ST_RUN_TO_TARGET, 0); return true;
    case 9:
        knStepSpeed(p);
        if (!knRecovered(p) && knDone(p))
            knDownWait(p, 2 * (12 - knR(p)));
        return true;
    case 10:
        knStep(p);
        p->turnStep = static_cast<uint16_t>(actTurnPerFrame(p, 180));
        p->facing = static_cast<uint16_t>(p->facing + (p->motion->mirror ? -p->turnStep : p->turnStep));
        motApplyMotionSpeed(p);
        if (!knRecovered(p))
            actSettleAfterMotion(p);
        return true;
    case 16: knFlight(p); return true;
    case 32: knBounce(p); return true;
    default:
        return false;
    }
}

// Getting up and back into play: the drives, steps and turns after a fall or
// a bump, and the reaction choice for any other sub-state.
void knRecoverSubState(PlayerObject *p)
{
    switch (p->actSub) {
    case 33:
        knDrive(p);
        if (knDone(p)) {
            motChainNext(knMi(p));
            p->speed = 0;
            p->waitFrames = static_cast<uint8_t>(12 - knR(p));
            knEnter(p, ACT_ST_SETTLE, 2);
        }
        return;
    case 48:
        knDrive(p);
        if (knDone(p))
            knDownWait(p, 12 - knR(p));
        return;
    case 49:
        knDrive(p);
        if (knDone(p))
            knBackToRun(p);
        return;
    case 50:
        knStepSpeed(p);
        if (knDone(p))
            knBackToRun(p);
        return;
    case 51:
        knStep(p);
        actTurnFacing(p, p->turnStep);
        motApplyMotionSpeed(p);
        if (!knRecovered(p) && knDone(p))
            knBackToRun(p);
        return;
    case 52:
        knStep(p);
        p->facing = static_cast<uint16_t>(p->facing + (p->motion->mirror ? p->turnStep : -p->turnStep));
        motApplyMotionSpeed(p);
        if (knDone(p))
            knBackToRun(p);
        knRecovered(p);
        return;
    case 53: case 54: case 55: case 58: case 59: case 60: case 61: case 62:
        knBumped(p);
        return;
    case 56:
        knDrive(p);
        if (!knRecovered(p) && knDone(p)) {
            motChainNext(knMi(p));
            motBlendSelf(knMi(p), 4);
            knTurnBy(p, 5461.33f);
            p->waitFrames = 3;
            knEnter(p, ACT_ST_FREE_RUN, 0);
        }
        return;
    case 57:
        knDrive(p);
        if (!knRecovered(p) && knDone(p)) {
            motChainNextBlend(knMi(p));
            p->waitFrames = 3;
            knEnter(p, ACT_ST_SETTLE, 0);
        }
        return;
    case 63:
        knStep(p);
        if (knTime(p) > motRecTime(p->motion->record.keyFrame))
            p->turnStep = static_cast<uint16_t>(actTurnPerFrame(p, 180));
        p->facing = static_cast<uint16_t>(p->facing + (p->motion->mirror ? p->turnStep : -p->turnStep));
        motApplyMotionSpeed(p);
        if (knDone(p))
            knBackToRun(p);
        return;
    case 128:
        knDrive(p);
        if (knDone(p)) {
            motStart(knMi(p), MOT_ID_REST, 0.0f);
            motBlendSelf(knMi(p), 6);
            knEnter(p, ACT_ST_RUN_TO_TARGET, 0);
        }
        return;
    default:
        actChooseKnockReaction(p);
        return;
    }
}

void knSubState(PlayerObject *p)
{
    if (!knFallSubState(p))
        knRecoverSubState(p);
}

// The keeper holding the ball in his hands kicks it loose as he goes; a
// ball owner just loses it.
void knLoseBall(PlayerObject *p)
{
    if (matchState.ballHolderId == p->id) {
        int32_t dir = p->facing + mtRandomSigned(8192);
        int32_t s = p->speed > 2048 ? p->speed - mtRandom((p->getUpSkill / 10) * 128) + 2048 : 3072 + mtRandom(2048);
        int32_t lift = mtRandom(16);
        ballKickSpin(p, dir, s, lift);
        matchState.touchCount = 0;
    } else if (matchState.ballOwnerId == p->id) {
        matchState.ballOwnerId = 0;
        matchState.touchCount = 0;
    }
}

void knTail(PlayerObject *p)
{
    const PlayerObject *c = actPlayerById(matchState.padFocusId[p->side ? 0 : 1][0]);
    if (p->motion->motionId == MOT_ID_KNOCK_KEEP_RUNNING && stb::distSqTo(p, c->posX, c->posZ) <= 73984u &&
        mtAngleDiff8(p->facing, c->facing) >= 88) {
        bool pos = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, c->posX, c->posZ) - p->facing) <= 0x8000;
        p->facing = stb::turn(p->facing, pos ? c->facing + 0x6000 : c->facing - 0x6000, 512);
    }
    actTargetAheadClamped(p);
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
    knLoseBall(p);
    p->ballTouchState = 3;
    actChaseAtHeadHeight(p);
    if (mtPlayerIsHumanOrNearest(p))
        actChaseCoordinate(p);
}

// ---------------------------------------------------------------------------
// State 20 sub-states.

// The scorer lying in the goal phase gets up for the celebration at frame
// `frame`; true when he left (the frame ends without the tail).
bool tkCelebrate(PlayerObject *p, float frame)
{
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_GOAL || matchState.kickerId != p->id || !motIsAtFrame(knMi(p), frame))
        return false;
    knEnter(p, ACT_ST_CELEBRATION, 0);
    mtPlayerMoveStep(p);
    return true;
}

// The tackle as it lands: from the front, side or behind, the stagger and
// the fall.  1 or 0 the result, -1 for the later sub-states.
int32_t tkFallSubState(PlayerObject *p, uint16_t sub)
{
    switch (sub) {
    case 0: {
        int32_t d = mtAngleDiff8(p->facing, p->heading);
        if (d >= 112) {
            actTackledFromFront(p);
        } else if (d >= 48 && d <= 80) {
            actTackledFromSide(p);
            knMi(p)->mirror = static_cast<uint8_t>(static_cast<uint16_t>(p->heading - p->facing) <= 0x8000);
        } else {
            actTackledFromBehind(p);
        }
        return 1;
    }
    case 8: case 9: {
        knStepSpeed(p);
        uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
        bool play = (ph == MT_PHASE_IN_PLAY || ph == MT_PHASE_GOAL) && mtKeeper.ballPlayable(p);
        if (!play) {
            if (knDone(p)) {
                actTackledDown(p);
                return 0;
            }
            return 1;
        }
        if (knDone(p)) {
            motStart(knMi(p), MOT_ID_GET_UP_FROM_FALL, 0.0f);
            if (mtRandom(100) <= 5 && !actInOwnHalf(p))
                knEnter(p, ACT_ST_INJURED, 0);
            else
                knEnter(p, ACT_ST_DOWN, 0);
        }
        return 1;
    }
    case 16:
        actTackledStagger(p, knMi(p)->mirror);
        [[fallthrough]];
    case 17:
        knStep(p);
        p->turnStep = static_cast<uint16_t>(actTurnPerFrame(p, 90));
        p->facing = static_cast<uint16_t>(p->facing + (p->motion->mirror ? -p->turnStep : p->turnStep));
        motApplyMotionSpeed(p);
        if (knDone(p)) {
            actTackledDown(p);
        } else if (actBoardsAhead(p, 256)) {
            p->speed = p->speed * 240 / 256;
            if (actBoardsAhead(p, 48))
                p->speed = 0;
        }
        return 1;
    case 50:
        knStep(p);
        if (knDone(p))
            actTackledDown(p);
        else
            motApplyMotionSpeed(p);
        return 1;
    default:
        return -1;
    }
}

// Down after the tackle: the drives to the ground, the celebration of a
// foul won and the get-up.
bool tkDownSubState(PlayerObject *p, uint16_t sub)
{
    switch (sub) {
    case 128: case 130: case 131: case 132: case 133: case 134: case 135: case 138: case 139: case 140: case 141:
        // (139, the fall from behind, would also mark the motion instance's
        // strike; the instance keeps no such mark.)
        knDrive(p);
        if (knDone(p))
            actTackledDown(p);
        return true;
    case 129:
        knDrive(p);
        if (knDone(p)) {
            p->facing = static_cast<uint16_t>(p->facing + 0x8000);
            actTackledDown(p);
        }
        return true;
    case 136:
        knStepSpeed(p);
        if (tkCelebrate(p, 38.0f))
            return false;
        if (knDone(p)) {
            p->speed = 0;
            motStart(knMi(p), MOT_ID_REST, 0.0f);
            motBlendSelf(knMi(p), 4);
            p->waitFrames = static_cast<uint8_t>(2 * (12 - knR(p)));
            knEnter(p, ACT_ST_SETTLE, 18);
        }
        return true;
    case 137:
        knStep(p);
        {
            int32_t t = actTurnPerFrame(p, 36);
            p->facing = static_cast<uint16_t>(p->facing + (p->motion->mirror ? t : -t));
        }
        motApplyMotionSpeed(p);
        if (tkCelebrate(p, 104.0f))
            return false;
        if (knDone(p)) {
            if (mtKeeper.ballPlayable(p)) {
                motChainNext(knMi(p));
                motBlendSelf(knMi(p), 10);
                p->actSub = 35;
            } else {
                motBlendTo(knMi(p), MOT_ID_STAND_UP, 44.0f, 10);
                p->actSub = 36;
            }
            p->actState = ACT_ST_DOWN;
            knTurnBy(p, 7281.78f);
            // The get-up clips take their pace from the motion speed, which
            // still holds the pace he fell at: they go on at the speed the
            // fall came to rest at, or he would slide on while standing up.
            p->motionSpeed = p->speed;
        }
        return true;
    default:
        return true;
    }
}

// Returns false when the frame ends without the tail.
bool tkSubState(PlayerObject *p)
{
    uint16_t sub = p->actSub;
    int32_t r = tkFallSubState(p, sub);
    if (r >= 0)
        return r != 0;
    return tkDownSubState(p, sub);
}

void tkTail(PlayerObject *p)
{
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
    if (mtPlayerIsHumanOrNearest(p)) {
        int32_t k = ballPredIndex(223);
        actReachPointSet(ballObject.predX[k], actReachY(), ballObject.predZ[k]);
        actStoreReachPlan(p);
        actChaseCoordinate(p);
    }
    bool lost = true;
    if (matchState.ballHolderId == p->id) {
        int32_t dir = p->facing + mtRandomSigned(8192);
        ballKickSpin(p, dir, 9216, 4);
        matchState.sideDefending[p->team & 1] = 1;
        ballContactKindSet(14);
    } else if (matchState.ballOwnerId == p->id) {
        ballContactKindSet(14);
        matchState.ballOwnerId = 0;
    } else if (knLast(p) && ballObject.speed <= 0 && ballObject.vertSpeed <= 188.0f) {
        lost = false;
    } else {
        int32_t dir = ballDeflectDirection(p);
        lost = ballBodyHit(p, BODY_SET_ALL, dir, 0, ballDeflectLift(p, dir), 0) != 0;
        if (lost) {
            ballObject.touchLock = 0;
            ballContactKindSet(14);
        }
    }
    if (lost) {
        matchState.spillTimer = static_cast<uint16_t>(2 * gameSettings.frameRate);
        matchState.spillBy = p->id;
    }
}

}  // namespace

int32_t actKnockRecovered(PlayerObject *p, int32_t fromTime)
{
    if (knDone(p) || knTime(p) < static_cast<float>(fromTime) || matchState.keeperHoldsBall ||
        !mtPlayerIsHumanOrNearest(p))
        return 0;
    int32_t dir = ballObject.direction;
    if (knLast(p)) {
        if (mtAngleDiff8(dir, p->ballAngle) > 16 || mtAngleDiff8(dir, p->facing) > 16)
            return 1;
        return actGoForLooseBallLate(p) ? 1 : 0;
    }
    if (actDistSqToOpponentChaser(p) < 65536u || matchState.ballOwnerId != 0 ||
        mtAngleDiff8(p->facing, p->ballAngle) >= 64 || matchState.touchCount <= 16)
        return 0;
    return actGoForLooseBallLate(p) ? 1 : 0;
}

void actStateKnocked(PlayerObject *p)
{
    actStaminaAdd(p, -400);
    knSubState(p);
    knTail(p);
}

void actStateTackled(PlayerObject *p)
{
    p->ballTouchState = 3;
    actStaminaAdd(p, -400);
    if (tkSubState(p))
        tkTail(p);
}
