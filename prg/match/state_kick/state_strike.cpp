// Action state 14: the player plays a ball-contact motion (a first-time
// shot or pass, a volley, a header, a knock-on, a block, a clearance).  The
// strike starters start the motion and set the sub-state; each frame the
// handler advances the motion, runs the sub-state and then the common tail
// (the touch mark of a non-owner, the power gauge, the rumble and the
// movement).  The sub-states that play the ball with the body, turn on after
// a strike, take a ball that ran into the player or turn away from it are
// here, the striking sub-states in the strike_*.cpp files by family; a
// sub-state without a branch only plays its motion.
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/state_kick/st_strike.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

namespace {

int32_t tI(float v) { return static_cast<int32_t>(v); }
MotionInstance *mi(PlayerObject *p) { return p->motion.get(); }
void enter(PlayerObject *p, int32_t s, int32_t sub)
{
    p->actState = static_cast<uint8_t>(s);
    p->actSub = static_cast<uint16_t>(sub);
}

// Sub-states 32 and 33: the ball is played with the body.
void bodyPlay(PlayerObject *p)
{
    p->targetFacing = ballObject.direction;
    motApplyMotionSpeed(p);
    actChallengeFromBehind(p);
    actCallOffTeammates(p, 0);
    actDribbleKick(p, ballObject.direction);
    actChooseNextAction(p, 6);
}

// Sub-state 34: turn and run on after a strike.
void turnOn(PlayerObject *p)
{
    if (mi(p)->time >= 6.0f) {
        p->facing = static_cast<uint16_t>(mtAngleTurnToward(p->ballAngle, p->facing, 1024));
        p->heading = p->facing;
    }
    motApproachSpeed(p, p->runSpeed, p->tiredness - actAbility(p, 2, 7, 50) / 10 + 28);
    if (actChaseCoordinate(p) == 1)
        actChooseNextAction(p, 10);
    else
        enter(p, ACT_ST_FREE_RUN, 0);
    actCallOffTeammates(p, 0);
}

// Sub-state 64: the ball ran into the player.
void ranInto(PlayerObject *p, uint16_t startBallAngle)
{
    p->act.power = 0;
    p->ballTouchState = static_cast<uint8_t>(2 + (matchState.touchCount < 24 ? 1 : 0));
    actStopMotion(p, 0);
    bool noMotion = mi(p)->motionId == 0;
    uint32_t d = static_cast<uint32_t>(
        mtDistSq(tI(p->posX), tI(p->posZ), tI(ballObject.predX[0]), tI(ballObject.predZ[0])));
    if (ballObject.predY[0] > -96.0f && d < 25601u && (noMotion || matchState.touchCount >= 16)) {
        ballObject.touchLock = 8;
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    if (actWantsBall(p) != 1)
        return;
    if (p->waitFrames == 0 || noMotion) {
        if (matchState.ballOwnerId != 0 || mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY) {
            enter(p, ACT_ST_FREE_RUN, 0);
        } else {
            p->act.contactBy = 255;
            enter(p, ACT_ST_LOOSE_BALL, 0);
        }
    } else if (mtAngleDiff8(p->facing, startBallAngle) < 17 && matchState.lastTouchers[0] != p->id) {
        p->waitFrames = static_cast<uint8_t>(p->waitFrames + 16 + mtRandom(8));
        enter(p, ACT_ST_SETTLE, 2);
    }
    if (matchState.padFocusId[p->side ? 1 : 0][0] == p->id)
        actChaseCoordinate(p);
    actGoalFrameCollide(p);
}

// The controller passes to the side-mate nearest to where the ball will be.
void handOverController(PlayerObject *p)
{
    // The ball 20 frames ahead: entry 19.
    float x = ballObject.predX[19] + static_cast<float>(mtCosMul(ballObject.direction, 1536));
    float z = ballObject.predZ[19] + static_cast<float>(mtSinMul(ballObject.direction, 1536));
    mtTeamAi.nearestTwoToPoint(p->side, x, z, 0);
    uint8_t n = matchState.sideChasers[p->side ? 1 : 0][0];
    if (n != MT_NO_ACTOR && n != p->id)
        mtPadSwitchPlayer(actPlayerById(n), 1);
}

// Sub-state 130: motion 673, turning away and passing control on.
void turnAway(PlayerObject *p)
{
    actStaminaAdd(p, -200);
    MotionInstance *m = mi(p);
    if (motIsAtFrame(m, 10.0f) && ballObject.contactKind == 1)
        matchState.touchCount = -8;
    if (m->time >= 11.0f)
        p->facing = static_cast<uint16_t>(p->facing + (m->mirror ? -640 : 640));
    else
        p->facing = static_cast<uint16_t>(mtAngleTurnToward(ballObject.direction + 0x8000, p->facing, 4096));
    if (motIsAtFrame(m, 10.0f))
        handOverController(p);
    motApplyMotionSpeed(p);
    if (motIsFinished(m)) {
        motStart(m, MOT_ID_REST, 0.0f);
        enter(p, ACT_ST_STAND, 0);
    }
}

// Sub-state 131: a second such turn.
void turnAwayAgain(PlayerObject *p)
{
    actStaminaAdd(p, -200);
    actTurnFacing(p, p->turnStep);
    int32_t goal = 4352 - 12 * p->tiredness;
    if (p->speed < goal)
        motApproachSpeed(p, goal, p->tiredness + 32);
    MotionInstance *m = mi(p);
    if (motIsAtFrame(m, 6.0f) && matchState.touchCount >= 16)
        matchState.touchCount = -12;
    if (motIsAtFrame(m, 8.0f))
        handOverController(p);
    if (m->time >= motRecTime(m->record.keyFrame) + 3.0f && actShoulderChargeCheck(p))
        return;
    if (motIsFinished(m)) {
        motChainNext(m);
        enter(p, ACT_ST_FREE_RUN, 0);
    }
}

// Sub-state 132: a spin on the spot.
void spin(PlayerObject *p)
{
    MotionInstance *m = mi(p);
    if (motIsAtKeyFrame(m)) {
        m->rate = motGetClipRate(m->motionId);
        p->motionSpeed = m->record.baseSpeed;
    }
    if (m->time >= motRecTime(m->record.keyFrame))
        mtPlayerMotionFlagSet(p->id, 0);
    p->turnStep = static_cast<uint16_t>(actTurnPerFrame(p, 45));
    p->facing = static_cast<uint16_t>(m->mirror ? p->facing + p->turnStep : p->facing - p->turnStep);
    motApplyMotionSpeed(p);
    if ((matchState.curDirBits != 0 && actGoForLooseBallLate(p) == 1) || !motIsFinished(m))
        return;
    motChainNext(m);
    motBlendSelf(m, 4);
    enter(p, ACT_ST_STAND, 0);
}

} // namespace

void actStateStrikeBall(PlayerObject *p)
{
    MotionInstance *m = mi(p);
    mtPlayerMotionFlagSet(p->id, 1);
    m->actionMark = 1;   // the strike mark
    actStaminaAdd(p, -300);
    actPlanReachIfStale(p);
    motStepForward(m);
    uint16_t startBallAngle = p->ballAngle;

    switch (p->actSub) {
    case 32: case 33: bodyPlay(p); break;
    case 34: turnOn(p); break;
    case 64: ranInto(p, startBallAngle); break;
    case 130: turnAway(p); break;
    case 131: turnAwayAgain(p); break;
    case 132: spin(p); break;
    case 8: actStrikeFirstTime(p); break;
    case 16: actStrikeAtKeyFrame(p); break;
    case 17: actStrikeAimed(p); break;
    case 18: actStrikeAimedTurn(p); break;
    case 19: actStrikeVolleyAimed(p); break;
    case 20: actStrikeVolleySide(p); break;
    case 21: actStrikeVolleyHigh(p); break;
    case 48: actStrikeKnockOn(p); break;
    case 112: actStrikePush(p); break;
    case 128: actStrikeVolley(p); break;
    case 129: actStrikeFlick(p); break;
    case 144: actStrikeOverhead(p); break;
    case 160: actStrikeHalfVolley(p); break;
    case 176: actStrikeClose(p); break;
    default: break;   // an unlisted sub-state only plays its motion
    }

    uint16_t id = m->motionId;
    if (id != MOT_ID_CONTACT_PASS_FREE && id != MOT_ID_CONTACT_PASS && matchState.ballOwnerId != p->id &&
        matchState.touchCount < 17)
        p->ballTouchState = 3;
    actChargePower(p);
    actPadRumble(p, p->act.power);
    mtPlayerMoveStep(p);
}
