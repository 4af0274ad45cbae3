// Action state 24: a player whose action has ended is brought out of the
// finished motion, slowed, stopped and turned toward the ball, then handed
// back to the normal states (0, 1, 7) or to the phase's own state (46 after
// a period, 51 after a goal), unless play calls him earlier.
#include <cmath>
#include <initializer_list>

#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/services/ai_needs.h"
#include "prg/match/core/core_states.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion_record.h"

namespace {

uint8_t settlePhase() { return mtPhaseGet(MT_LEVEL_PHASE); }
bool settleInPlay() { return settlePhase() == MT_PHASE_IN_PLAY; }
MotionInstance *settleMot(PlayerObject *p) { return p->motion.get(); }
// Ability word n of the record is word n + 1 to actAbility and actAbilityWord.
int32_t settleAccel(const PlayerObject *p) { return actAbility(p, 2, 7, 50); }
int32_t settleAgility(const PlayerObject *p) { return actAbility(p, 1, 11, 20); }
// Unlike the two abilities above, this is a raw seven-bit field of its word, so it runs from 0 to
// 127.
int32_t settleBalance(const PlayerObject *p) { return int32_t((actAbilityWord(p, 11) >> 7) & 0x7f); }
// Indexed by the low bit of team, while the other lookups in this state index by side.
bool sideDefends(const PlayerObject *p) { return matchState.sideDefending[p->team & 1] == 1; }
bool someoneOwns() { return matchState.ballOwnerId != 0; }
bool onPitch(const PlayerObject *p) { return std::fabs(p->posX) <= 13465.0f && std::fabs(p->posZ) <= 8729.0f; }
// The other side's focus player.
PlayerObject *opponentsFocus(const PlayerObject *p) { return actPlayerById(matchState.padFocusId[p->side ? 0 : 1][0]); }
// Takes a square root; the other distance tests here compare squared distances with squared limits
// instead.
float distTo(const PlayerObject *p, const PlayerObject *q) { return mtSqrt(csDistSqTo(p, q->posX, q->posZ)); }

// Used on paths that finish the frame themselves and so skip the move step in commonTail.
void settleMove(PlayerObject *p) { mtPlayerMoveStep(p); }

// The balance draw that lets a bump through: a percent draw on balance - 20
// fails, or it succeeds with a 1 in 20 draw.
bool balanceGives(const PlayerObject *p)
{
    // With balance 80 the draw is on 60 percent: about 40 in 100 fail it and let the bump through,
    // and the 1 in 20 draw adds about 3 of the other 60. The second draw is made only when the
    // first succeeds, so the number of random draws varies.
    if (!mtRandomPercent(int16_t(settleBalance(p) - 20)))
        return true;
    return mtRandom(20) == 0;
}

void bumpByNearest(PlayerObject *p)
{
    // The side index is the opponents' (side 1 searches 0, side 0 searches 1). The search has to
    // come first, because the next line reads slot 0 of that same side.
    mtTeamAi.nearestTwoToPoint(p->side ? 0 : 1, p->posX, p->posZ, 1);
    PlayerObject *o = actPlayerById(matchState.sideChasers[p->side ? 0 : 1][0]);
    actKnockByBody(o, p, 0);
}

// The standing group of motions: step, restore the standing pose, turn.
void toStanding(PlayerObject *p)
{
    // Only entry calls this, and it then reports the frame as done. The move step is therefore
    // made here, and faceBall takes over on the next frame through sub-state 16.
    motStepForward(settleMot(p));
    actStandAfterLongMotion(p);
    p->actSub = 16;
    settleMove(p);
}

// Tells whether the motion he arrived with already counts as standing, in which case entry skips
// the jog and brake and goes straight to toStanding. The ids are not one closed range: 312 and 313
// belong, 314 does not.
bool standingGroup(uint16_t m)
{
    switch (m) {
    case 0: case MOT_ID_ACCELERATE_ONTO_BALL: case MOT_ID_STAND_SHORT: case MOT_ID_STEP_BACK:
    case MOT_ID_GOAL_STAND_RUN: case 304: case 312: case 313: case 315: case 316: case 433: case 434: case 435:
    case MOT_ID_STAND_BRAKED: case MOT_ID_STAND_SLOWED: case MOT_ID_WALK: case MOT_ID_STAND_WATCH:
    case MOT_ID_STAND_WATCH_ALT: return true;
    default: return false;
    }
}

// Entry (sub-state 0 and every sub-state without a case); true when the
// frame is done.
bool entry(PlayerObject *p)
{
    MotionInstance *mi = settleMot(p);
    // Settling gives up the ball. The holder sends it along his facing at his own speed plus 1024,
    // so 3000 gives 4024; a player who is only the owner just has the ownership cleared.
    if (matchState.ballHolderId == p->id)
        ballKickSpin(p, p->facing, p->speed + 1024, 0);
    else if (matchState.ballOwnerId == p->id)
        matchState.ballOwnerId = 0;
    if (csWithin(p->facing, p->heading, 32)) {
        // Fast enough to run out while the keeper has the ball. False lets commonTail move him
        // this frame; its calls back into play leave the cruise motion alone.
        if (p->speed >= p->runSpeed && matchState.keeperHoldsBall) {
            motStart(mi, MOT_ID_RUN_OUT_CRUISE, 0.0f);
            motBlendSelf(mi, 4);
            p->motionSpeed = p->speed;
            p->actSub = 3;
            return false;
        }
        // Tiredness lowers the bar: at 0 the speed must exceed 6912, at 100 only 5712. Slower
        // players fall through to the choice by motion below.
        if (p->speed > (576 - p->tiredness) * 12) {
            if (settleInPlay()) {
                motStart(mi, MOT_ID_SETTLE_JOG_BACK, 0.0f);
                motSetSpeedPercent(mi, mtRandomSigned(8));
                p->actSub = 4;
            } else {
                motStart(mi, MOT_ID_SHORT_STOP, 4.0f);
                p->actSub = 9;
            }
            p->motionSpeed = p->speed;
            motBlendSelf(mi, 4);
            return true;
        }
    }
    // Still the motion of the ended action, since both branches above that start another motion
    // have already returned. The order of the tests from here on matters, as each one assumes that
    // the earlier ones failed.
    uint16_t m = mi->motionId;
    if (m == MOT_ID_TURN_IN_PLACE || m == MOT_ID_TURN_IN_PLACE_SLOW) {
        motStepForward(mi);
        actStopMotion(p, 0);
        p->actSub = 18;
        settleMove(p);
        return true;
    }
    if (m == 35 || m == 64) {
        csEnter(p, ACT_ST_KNOCKED, 0);
        // The knocked state runs within this same frame. Returning true keeps commonTail from also
        // running on a player who has left this state.
        mtActionStateRun(p);
        return true;
    }
    if (standingGroup(m)) {
        toStanding(p);
        return true;
    }
    // actSub is not set here, so unless the step itself changes it, entry runs again on the next
    // frame.
    if (m == MOT_ID_WALK_OWN_FACING || m == MOT_ID_WALK_SHARP_PIVOT) {
        motStepForward(mi);
        actCycleMoveStepSpecial(p, p->motionDir, MOT_ID_REFEREE_CYCLE);
        settleMove(p);
        return true;
    }
    // Past this test he is at 3584 or faster and faces within 63 of his heading. The narrower
    // limit of 32 further down then separates those who jog out from those who only turn.
    if (!csWithin(p->facing, p->heading, 63) || p->speed < 3584) {
        toStanding(p);
        return true;
    }
    if (settlePhase() == MT_PHASE_GOAL) {
        motStepForward(mi);
        p->actSub = 16;
        return false;
    }
    if (csWithin(p->facing, p->heading, 32)) {
        // Agile players wait less: agility 80 gives 16 - 8 plus 0 to 3, so 8 to 11 frames, while
        // agility 20 gives 14 to 17.
        p->waitFrames = uint8_t(16 - settleAgility(p) / 10 + mtRandom(4));
        if (mi->motionId != MOT_ID_JOG) {
            motChangeSynced(mi, MOT_ID_JOG, mi->time);
            motBlendSelf(mi, 8);
        }
        // False with sub-state 1 makes actStateSettle run jogOut in this same frame.
        p->actSub = 1;
        return false;
    }
    p->actSub = 16;
    return false;
}

// Sub-state 1: the jog out; true when the frame is done.
bool jogOut(PlayerObject *p)
{
    MotionInstance *mi = settleMot(p);
    motStepForward(mi);
    motLoopCycle(mi);
    PlayerObject *o = opponentsFocus(p);
    // Either call may have put him into another state or sub-state, so the rest of the jog is
    // skipped. False still lets commonTail move him.
    if (actTryChallenge(p) || actSettleWatchPass(p))
        return false;
    // The distance is measured to the other side's focus player, but bumpByNearest picks the
    // nearest opponent, who may be someone else. The balance draw comes after the contact tests so
    // that random numbers are used only when there is contact; moving it changes the number of
    // draws. The limit 8473 lies 256 inside the 8729 used for the pitch.
    if (settleInPlay() && csWithin(p->facing, p->ballAngle, 16) && (p->bumped || distTo(p, o) < 256.0f) &&
        balanceGives(p) && std::fabs(p->posX) < 13465.0f && std::fabs(p->posZ) < 8473.0f &&
        csBallDistSq(p) < 768.0f * 768.0f) {
        bumpByNearest(p);
        settleMove(p);
        return true;
    }
    if (settleInPlay()) {
        // Looks 32 steps of velocity ahead: at X 13000 with velocity 20 he would reach 13640, past
        // 13465, and so stops jogging now. The ball is checked on X alone.
        float ax = p->posX + 32.0f * p->velX, az = p->posZ + 32.0f * p->velZ;
        bool inside = std::fabs(ballObject.posX) < 13465.0f && std::fabs(ax) < 13465.0f && std::fabs(az) < 8729.0f;
        if (!inside) {
            p->waitFrames = uint8_t(p->waitFrames + 16 + mtRandom(8));
            p->actSub = 16;
        } else if (p->waitFrames == 0) {
            // The sign mirrors X, so one limit serves both sides: with sign -1 a ball at X -5000
            // counts as 5000 and fails the test.
            float ss = float(csSideSign(p));
            if (sideDefends(p) && someoneOwns() && ss * ballObject.posX < 4096.0f) {
                csEnter(p, ACT_ST_FREE_RUN, 0);
            } else if (matchState.contactCorrection >= 11) {
                // The wait is zero here, so this gives 16 to 23 frames. If he brakes, that is how
                // long brake may hold him; if he goes to sub-state 16, faceBall sets a wait of its
                // own.
                p->waitFrames = uint8_t(p->waitFrames + 16 + mtRandom(8));
                // A tired player brakes without the agility draw; a fresh
                // one brakes when it fails and then a 2 in 3 draw holds.
                bool brakes = p->tiredness >= actFramesForSpeed(20);
                if (!brakes && !mtRandomPercent(int16_t(settleAgility(p))))
                    brakes = mtRandom(3) != 0;
                if (brakes)
                    p->actSub = 2;
                else
                    p->actSub = 16;
            }
        }
    } else {
        p->waitFrames = uint8_t(p->waitFrames + 16 + mtRandom(8));
        p->actSub = 16;
    }
    // Reached from each branch above, including the one that has just entered the free run, so
    // heading and speed are updated in that frame too.
    p->heading = p->facing;
    // The last argument rises with tiredness and falls with acceleration: tiredness 10 and
    // acceleration 80 give 10 - 8 + 28 = 30.
    motApproachSpeed(p, csTired(p, 5376), p->tiredness - settleAccel(p) / 10 + 28);
    if (mtActions.kickBlockReaction(p, 1)) {
        settleMove(p);
        return true;
    }
    return false;
}

// Slows him until the wait runs out or the brake step returns 0, which clears the wait at once;
// the phase then picks the next state. The remembered angle is the ball angle from the start of
// the frame.
void brake(PlayerObject *p, uint16_t &remembered)
{
    MotionInstance *mi = settleMot(p);
    motStepForward(mi);
    if (actBrakeStep(p, 2) == 0) {
        p->waitFrames = 0;
    } else {
        motReduceSpeed(p, 1024);
        if (settlePhase() == MT_PHASE_PERIOD_END)
            p->facing = remembered;
        uint16_t m = mi->motionId;
        // While the contact is recent and the ball has no owner, a moving player goes back to the
        // jog motion at the same clip time. Otherwise he turns toward the ball, in open play only.
        if (matchState.contactCorrection < 24 && !someoneOwns() && m != MOT_ID_STAND && m != 0 &&
            m != MOT_ID_STEP_BACK && m != MOT_ID_BRAKE_NO_JOG_OUT && p->speed != 0) {
            motChangeSynced(mi, MOT_ID_JOG, mi->time);
            p->heading = p->facing;
        } else if (settleInPlay()) {
            actTurnInPlace(p, remembered, 1);
        }
    }
    if (p->waitFrames != 0)
        return;
    switch (settlePhase()) {
    case MT_PHASE_IN_PLAY:
        // An instance already on motion 0 is left to play on instead of being started over.
        if (mi->motionId != 0)
            motStart(mi, MOT_ID_REST, 0.0f);
        csEnter(p, ACT_ST_STAND, 0);
        break;
    case MT_PHASE_GOAL: csEnter(p, ACT_ST_CELEBRATION, 0); break;
    case MT_PHASE_PERIOD_END: csEnter(p, ACT_ST_PERIOD_END, 0); break;
    default:
        // In the remaining phases an outfield player still moving on the pitch keeps going for
        // half a second, 30 frames at 60 per second, before he stands.
        if (onPitch(p) && p->speed > 1023 && p->outfield != 0) {
            p->waitFrames = uint8_t(gameSettings.frameRate / 2);
            p->actSub = 8;
        } else {
            csEnter(p, ACT_ST_STAND, 0);
        }
        break;
    }
}

// Lets the motion carry him until the clip ends, then rests him for half a second up to almost one
// and a half: 30 to 89 frames at 60 per second. The checks after that run on each frame, so play
// can call him out before or after the clip ends.
void runOut(PlayerObject *p)
{
    MotionInstance *mi = settleMot(p);
    motStepForward(mi);
    if (!motIsFinished(mi)) {
        motDriveActor(p);
    } else {
        p->waitFrames = uint8_t(mtRandom(int32_t(gameSettings.frameRate)) + int32_t(gameSettings.frameRate) / 2);
        p->speed = 0;
        motStart(mi, MOT_ID_REST, 0.0f);
        motBlendSelf(mi, 4);
        p->actSub = 80;
    }
    if (!matchState.keeperHoldsBall && someoneOwns() && sideDefends(p)) {
        actGoForLooseBall(p);
    } else if (settleInPlay() && !matchState.keeperHoldsBall && csBallDistSq(p) < 192.0f * 192.0f &&
               csPredY(0) > -72.0f && std::fabs(ballObject.vertSpeed) < 3008.0f &&
               csWithin(p->facing, p->ballAngle, 32)) {
        csEnter(p, ACT_ST_STUMBLE, 0);
    }
}

// Has two stages told apart by the motion: a jog that lasts until the wait is over or the ball or
// player passes the limits, and the jog-back clip, which then supplies the speed.
void jogBack(PlayerObject *p)
{
    MotionInstance *mi = settleMot(p);
    motStepForward(mi);
    if (mi->motionId == MOT_ID_JOG) {
        motApproachSpeed(p, csTired(p, 4864), p->tiredness - settleAccel(p) / 10 + 28);
        bool inside = std::fabs(csPredX(0)) <= 13465.0f && std::fabs(p->posX) <= 13465.0f &&
                      std::fabs(p->posZ) <= 8601.0f;
        if (p->waitFrames != 0 && inside)
            return;
        motStart(mi, MOT_ID_SETTLE_JOG_BACK, 0.0f);
        motSetSpeedPercent(mi, mtRandomSigned(8));
        p->motionSpeed = p->speed;
        return;
    }
    motApplyMotionSpeed(p);
    if (settleInPlay() && (csClipTime(p) > 25.0f || (!someoneOwns() && csClipTime(p) > 8.0f))) {
        csEnter(p, ACT_ST_FREE_RUN, 0);
        // Without this return a clip ending in the same frame would overwrite the sub-state and
        // wait of the state just entered.
        return;
    }
    if (motIsFinished(mi)) {
        motChainNext(mi);
        p->waitFrames = uint8_t(gameSettings.frameRate);
        p->actSub = 8;
    }
}

// Follows a pass while the wait lasts. Ids 1 and 12 are the two keepers; the first lookup takes
// the other side's and the later one his own. The exits are tested in order, and each returns so
// that a later one cannot replace the chosen state.
void watchPass(PlayerObject *p)
{
    MotionInstance *mi = settleMot(p);
    PlayerObject *keeper = actPlayerById(p->side ? 1 : 12);
    if (csDistSqTo(p, keeper->posX, keeper->posZ) < 2048.0f * 2048.0f)
        mtPlayerMotionParamSet(p->id, keeper->id);
    else
        mtPlayerMotionFlagSet(p->id, 1);
    motStepForward(mi);
    motSetSpeedPercent(mi, mtRandomSigned(40));
    if (p->speed >= p->runSpeed) {
        motStart(mi, MOT_ID_RUN_OUT_CRUISE, 0.0f);
        motBlendSelf(mi, 4);
        p->motionSpeed = p->speed;
        p->actSub = 3;
        return;
    }
    p->targetFacing = p->ballAngle;
    if (p->speed == 0)
        actTurnInPlace(p, p->ballAngle, 1);
    for (uint8_t k : {uint8_t(1), uint8_t(12)}) {
        uint8_t s = motPlayers[k].actState;
        if (s == ACT_ST_SET_PIECE_TAKER || s == ACT_ST_GK_RECOVER || s == ACT_ST_GK_LAND ||
            s == ACT_ST_GK_GET_UP_TURN) {
            csEnter(p, ACT_ST_FREE_RUN, 0);
            return;
        }
    }
    PlayerObject *own = actPlayerById(p->side ? 12 : 1);
    // Tested before the wait, so a player close to his own rushing keeper stays here even after
    // the count has reached zero.
    if (own->actState == ACT_ST_GK_RUSH && csDistSqTo(p, own->posX, own->posZ) < 256.0f * 256.0f)
        return;
    if (p->waitFrames == 0) {
        csEnter(p, ACT_ST_RUN_TO_TARGET, 0);
        return;
    }
    float myD = csBallDistSq(p), ownD = csBallDistSq(own);
    if (ballObject.contactKind == 11 && matchState.lastTouchers[0] == own->id && own->actState != ACT_ST_GK_READY &&
        own->actState != ACT_ST_GK_RUSH && myD < ownD) {
        csEnter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    // At 60 frames per second the limit is 50, so the 16 frames given by actSettleWatchPass pass
    // it at once.
    if (p->waitFrames < gameSettings.frameRate - 10) {
        // The two branches split on ownership. If an opponent may be challenged for the ball, he
        // goes whatever the distance; otherwise he must be within 512, nearer than his keeper, and
        // the ball must not be heading along his line to it.
        if ((!someoneOwns() || !sideDefends(p)) && myD < ownD && !csWithin(ballObject.direction, p->ballAngle, 95) &&
            myD < 512.0f * 512.0f)
            csEnter(p, ACT_ST_FREE_RUN, 0);
        else if (someoneOwns() && sideDefends(p))
            csEnter(p, ACT_ST_FREE_RUN, 0);
    }
}

// Sub-state 16 turns him to the ball, 17 keeps his facing. The new wait is 8 to 11 frames. A
// keeper resting on motion 0 may be taken over by settleIdle, and then the sub-state is left
// alone.
void faceBall(PlayerObject *p)
{
    p->waitFrames = uint8_t((mtRandom(8) + 16) / 2);
    actTurnToFace(p, p->actSub == 16 ? p->ballAngle : p->facing);
    if (p->outfield == 0 && p->stayFrames == 0 && settleMot(p)->motionId == 0 && mtKeeper.settleIdle(p))
        return;
    p->actSub = 18;
}

void stopStep(PlayerObject *p)
{
    if (settlePhase() == MT_PHASE_GOAL) {
        uint8_t scorer = matchState.kickerId;
        // The range test guards the table index; any other id counts as side 0. A scorer on side 0
        // makes side 1 the conceding side, and an own goal makes it side 0. Only that side leaves
        // here at once.
        int32_t scorerSide = scorer >= 1 && scorer <= 22 ? motPlayers[scorer].side : 0;
        int32_t conceding = matchState.ownGoal ? scorerSide : 1 - scorerSide;
        if (p->side == conceding) {
            csEnter(p, ACT_ST_CELEBRATION, 0);
            return;
        }
    }
    actSettleLookAtKeeper(p);
    motStepForward(settleMot(p));
    actStopMotion(p, 0);
    if (p->speed == 0)
        p->actSub = 19;
    actTryChallenge(p);
}

void turnToBall(PlayerObject *p)
{
    // Each step aims at most 8192 from the present facing, an eighth of the 65536 circle.
    int32_t want = mtAngleTurnToward(csAngleToAhead(p, 16), p->facing, 8192);
    int32_t turning = actTurnInPlace(p, want, 1);
    // Setting the wait to 8 on each frame holds this player here for as long as the ball has no
    // owner.
    if (mtTrainingKind0Variant1() && !someoneOwns() && p->id == matchState.secondActorId) {
        // The limit 102400 is 320 squared: a player already facing a ball that close does not wait
        // any longer.
        p->waitFrames = 8;
    } else if ((settleInPlay() && csWithin(p->facing, p->ballAngle, 32) && p->ballDistSq < 102400) ||
               p->match.quickResume) {
        p->waitFrames = 0;
    }
    // Outside open play the extra frame keeps the wait above zero, even after a quick resume, so
    // he cannot leave in the middle of a turn.
    if (turning && !settleInPlay())
        p->waitFrames = uint8_t(p->waitFrames + 1);
    if (p->speed != 0 || p->waitFrames != 0)
        return;
    switch (settlePhase()) {
    case MT_PHASE_IN_PLAY:
        p->ballTouchState = 1;
        if (motIsKeeperId(p->id) && mtKeeper.settleIdle(p))
            return;
        if (settleMot(p)->motionId != 0)
            motStart(settleMot(p), MOT_ID_REST, 0.0f);
        csEnter(p, ACT_ST_STAND, 0);
        break;
    case MT_PHASE_THROW_IN: csEnter(p, ACT_ST_RUN_TO_TARGET, 0); break;
    case MT_PHASE_GOAL: csEnter(p, ACT_ST_CELEBRATION, 0); break;
    case MT_PHASE_PERIOD_END: csEnter(p, ACT_ST_PERIOD_END, 0); break;
    default: csEnter(p, ACT_ST_STAND, 0); break;
    }
}

void endOfFall(PlayerObject *p)
{
    MotionInstance *mi = settleMot(p);
    motStepForward(mi);
    if (motIsFinished(mi)) {
        p->speed = 0;
        motBlendTo(mi, MOT_ID_REST, 0.0f, 4);
        csEnter(p, ACT_ST_STAND, 0);
    }
}

void backOff(PlayerObject *p)
{
    motStepForward(settleMot(p));
    // Half a circle is added to get the direction away from the ball, with at most a quarter
    // circle of change from his heading. He runs that way while the ball angle is passed as the
    // way to face.
    int32_t d = mtAngleTurnToward(p->ballAngle + 32768, p->heading, 16384);
    actRunStep(p, d, p->ballAngle, csTired(p, 6400), 2048);
    if (csWithin(ballObject.direction, p->ballAngle, 64) || someoneOwns())
        csEnter(p, ACT_ST_FREE_RUN, 0);
}

void getUp(PlayerObject *p)
{
    MotionInstance *mi = settleMot(p);
    motStepForward(mi);
    if (!motIsFinished(mi)) {
        motDriveActor(p);
        return;
    }
    motStartAtPhase(mi, MOT_ID_WALK, 4411);
    p->actSub = 16;
}

void standAndTurn(PlayerObject *p)
{
    motStepForward(settleMot(p));
    actTurnInPlace(p, p->ballAngle, 1);
    if (settleMot(p)->motionId == 0 && p->waitFrames == 0)
        csEnter(p, ACT_ST_STAND, 0);
    // Not an else: a player who has just stopped still goes for the ball
    // when the other side has it.
    if (!matchState.keeperHoldsBall && someoneOwns() && sideDefends(p))
        actGoForLooseBall(p);
}

// After the sub-state: play may call him out.
void commonTail(PlayerObject *p)
{
    // Runs again after the sub-state, so a player whose frame ends here does not keep the
    // ownership.
    if (matchState.ballOwnerId == p->id)
        matchState.ballOwnerId = 0;
    uint16_t m = settleMot(p)->motionId;
    // The state is checked because the sub-state may have moved him on already, and that choice
    // must stand. Sub-state 7 has its own exits in watchPass.
    if (!mtTrainingKindIs1() && p->actState == ACT_ST_SETTLE && settleInPlay() && m != MOT_ID_STOP &&
        m != MOT_ID_RUN_OUT_CRUISE && p->actSub != 7) {
        float d2 = csBallDistSq(p);
        PlayerObject *o = opponentsFocus(p);
        if (someoneOwns() && sideDefends(p) && csWithin(p->facing, p->ballAngle, 64) && d2 < 768.0f * 768.0f &&
            matchState.contactCorrection > 11) {
            csEnter(p, ACT_ST_FREE_RUN, 0);
        } else if (!someoneOwns() && mtPlayerIsHumanOrNearest(p) && p->stayFrames == 0 && ballObject.contactKind != 4 &&
                   p->speed < csTired(p, 6400) && (p->speed < 2048 || d2 < csBallDistSq(o)) &&
                   matchState.contactCorrection > 15 && csWithin(p->facing, p->ballAngle, 60)) {
            csEnter(p, ACT_ST_FREE_RUN, 0);
        } else if (p->waitFrames == 0 && ballObject.contactKind == 11 && p->speed < csTired(p, 4352) &&
                   matchState.contactCorrection > 17 && csWithin(p->facing, p->ballAngle, 56) &&
                   d2 < 512.0f * 512.0f && p->stayFrames == 0) {
            csEnter(p, ACT_ST_LOOSE_BALL, 0);
            p->match.receiverId = MT_NO_ACTOR;
        }
    }
    mtTeamAi.nearestTwoToPoint(p->side ? 0 : 1, p->posX, p->posZ, 1);
    // This is the nearest opponent, not the focus player used above.
    PlayerObject *o = actPlayerById(matchState.sideChasers[p->side ? 0 : 1][0]);
    // The 1 in 4 draw comes before the balance draw, and both come after the bump and speed tests,
    // so the order decides how many random numbers are used. The second condition needs no draw,
    // only high speed and an opponent within 224.
    bool first = p->bumped && p->speed >= 3072 && mtRandom(4) == 0 && balanceGives(p) && settleInPlay() &&
                 std::fabs(p->posX) < 13465.0f && std::fabs(p->posZ) < 8473.0f;
    bool second = p->speed > csTired(p, 5888) && csDistSqTo(p, o->posX, o->posZ) < 224.0f * 224.0f;
    if (first || second)
        actKnockByBody(o, p, 0);
    actTargetAheadClamped(p);
    p->ballTouchState = 3;
    if (mtPlayerIsHumanOrNearest(p)) {
        actChaseAtHeadHeight(p);
        actChaseCoordinate(p);
    }
    // The steering direction is set before the move step, and the goal frame is tested after it,
    // against the position he has moved to.
    p->act.steerDir = p->heading;
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
}

}  // namespace

// Returns 1 once it has put him into sub-state 7 with 16 frames to watch. That needs a contact of
// kind 2 less than 17 old by contactCorrection, with the last toucher within 640 and close to his
// heading.
int32_t actSettleWatchPass(PlayerObject *p)
{
    if (ballObject.contactKind != 2 || matchState.contactCorrection >= 17)
        return 0;
    PlayerObject *t = actPlayerById(matchState.lastTouchers[0]);
    if (csDistSqTo(p, t->posX, t->posZ) >= 640.0f * 640.0f)
        return 0;
    if (!csWithin(mtAngleTo(p->posX, p->posZ, t->posX, t->posZ), p->heading, 32))
        return 0;
    csEnter(p, ACT_ST_SETTLE, 7);
    p->waitFrames = 16;
    return 1;
}

// Beyond 384 nothing is changed, so the flag set at the start of actStateSettle stands.
void actSettleLookAtKeeper(PlayerObject *p)
{
    PlayerObject *keeper = actPlayerById(p->side ? 1 : 12);
    if (keeper != p && csDistSqTo(p, keeper->posX, keeper->posZ) < 384.0f * 384.0f)
        mtPlayerMotionParamSet(p->id, keeper->id);
}

void actStateSettle(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 1);
    // Taken before the sub-state runs, so brake works with one angle throughout the frame.
    uint16_t remembered = p->ballAngle;
    actStaminaAdd(p, -200);
    p->match.kickPower = 0;
    switch (p->actSub) {
    case 1:
        // True means he has already been moved; running commonTail as well would move him twice.
        if (jogOut(p))
            return;
        break;
    case 2: brake(p, remembered); break;
    case 3: runOut(p); break;
    case 4: jogBack(p); break;
    case 5:
        motStepForward(settleMot(p));
        motReduceSpeed(p, 1024);
        if (p->speed < 1024) {
            motStart(settleMot(p), MOT_ID_REST, 0.0f);
            csEnter(p, ACT_ST_STAND, 0);
        }
        break;
    case 6:
        motStepForward(settleMot(p));
        if (motIsFinished(settleMot(p))) {
            motStart(settleMot(p), MOT_ID_REST, 0.0f);
            motBlendSelf(settleMot(p), 8);
            p->moveStep = 0;
            p->act.stateCount = 40;
            // Half a circle from his facing, wrapped to 16 bits: 10000 becomes 42768.
            p->targetFacing = uint16_t(p->facing - 32768);
            csEnter(p, ACT_ST_SCENE_WALK, 20);
            return;
        }
        motReduceSpeed(p, 1024);
        // This sub-state returns without commonTail, so it makes its own move step.
        mtPlayerMoveStep(p);
        return;
    case 7: watchPass(p); break;
    case 8:
        motStepForward(settleMot(p));
        actCycleMoveStep(p, p->facing);
        // Ends the run-on begun by brake or jogBack, earlier if he leaves the pitch.
        if (p->waitFrames == 0 || !onPitch(p))
            csEnter(p, ACT_ST_STAND, 0);
        break;
    case 9:
        motStepForward(settleMot(p));
        motApplyMotionSpeed(p);
        if (motIsFinished(settleMot(p))) {
            motChainNext(settleMot(p));
            p->actSub = 16;
        }
        break;
    case 16:
    case 17: faceBall(p); break;
    case 18: stopStep(p); break;
    case 19: turnToBall(p); break;
    case 32: endOfFall(p); break;
    case 48: backOff(p); break;
    case 64: getUp(p); break;
    case 80: standAndTurn(p); break;
    default:
        if (entry(p))
            return;
        // Only entry can have set sub-state 1 here, because a player who began the frame with it
        // took the first case.
        if (p->actSub == 1 && jogOut(p))
            return;
        break;
    }
    commonTail(p);
}
