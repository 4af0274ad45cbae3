// Action states 5 and 6, the kick states: the player waits for the ball to
// come into his reach, the set-up picks a kick motion, the strike plays the
// ball at the motion's contact frame and the receivers are named the frame
// after; then he settles, runs on for a return pass (give-and-go) or is
// released.  State 5 is the ground kick, state 6 the lofted kick; one
// handler serves both.
#include <cmath>

#include "prg/match/state/st_ball.h"
#include "prg/motion/locomotion.h"
#include "prg/match/state_kick/st_first.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/predict.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion_record.h"

using namespace stb;

namespace {

int32_t fps() { return gameSettings.frameRate; }
uint8_t byteOf(int32_t v) { return static_cast<uint8_t>(v); }
MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
bool at(PlayerObject *p, float f) { return motIsAtFrame(mo(p), f) != 0; }
bool computer(const PlayerObject *p) { return p->cpuCapable != 0; }
bool chargeHeld(PlayerObject *p) { return actSecondStickRequest(p, 1) != 0; }
// The 8.x countdown clear: the reach mark and the gait countdown.
void clearCountdowns(PlayerObject *p)
{
    p->act.reachMark = 0;
    p->runGaitFrames = 0;
}
void startAt(PlayerObject *p, uint16_t m, float from, int32_t blend, int32_t sub)
{
    motStart(mo(p), m, from);
    if (blend > 0)
        motBlendSelf(mo(p), blend);
    p->actSub = static_cast<uint16_t>(sub);
}
void startPhase0(PlayerObject *p, uint16_t m, int32_t blend, int32_t sub)
{
    motStartAtPhase(mo(p), m, 0);
    motBlendSelf(mo(p), blend);
    p->actSub = static_cast<uint16_t>(sub);
}
bool kind2(PlayerObject *p) { return kick::kind(p) == 2; }

// The break: a player past the committed part may go for the loose ball.
void breakOff(PlayerObject *p)
{
    if (actMayBreakToBall(p))
        actGoForLooseBall(p);
}
bool inState(PlayerObject *p, uint16_t sub)
{
    return (p->actState == ACT_ST_KICK || p->actState == ACT_ST_LOFT) && p->actSub == sub;
}

// ---------------------------------------------------------------------------
// Sub-state 1: waiting for the ball.

// The keeper holding the ball pushes it on instead of touching it.
void keeperPush(PlayerObject *p)
{
    int32_t v = actMaxInt(p->speed * 110 / 100 + 1024, tired(p, 4864));
    uint16_t bd = ballObject.direction;
    int32_t dir = d8(bd, p->facing) <= 24 ? turn(p->facing, bd, 0x0c00) : p->facing;
    int32_t lift = tI(ballObject.predY[0] * 0.05f);
    ballKickSpin(p, dir, v, lift);
    matchState.ballOwnerId = p->id;
    ballObject.spin = -1536 - 7 * actAbility(p, 2, 21, 40);
    ballPredictPath(24);
    ballObject.state = BALL_TOUCHED;
    actClearReachPlan(p);
}

// 1 when the push touch or the keeper's push took the frame.
bool pushTouch(PlayerObject *p)
{
    if (computer(p) || d8(ballObject.direction, p->ballAngle) > 16 ||
        actNearestOpponentDistSqAt(p, ballObject.predX[5], ballObject.predZ[5]) < 0x10000 ||
        kick::touches(p) > fps() / 4 || (p->inputHeld & (ACT_IN_LOFT | ACT_IN_KICK)) == 0)
        return false;
    kick::touches(p)++;
    if (ballObject.predY[0] < static_cast<float>(mark(p, 96)) && actChooseFirstTimeStrike(p, p->ballAngle, 1))
        return true;
    if (matchState.ballHolderId != 0 && matchState.ballHolderId == p->id) {   // the keeper holding the ball
        keeperPush(p);
        return true;
    }
    return false;
}

// 1 when the charged kick is still charging (the frame ends).
bool charging(PlayerObject *p)
{
    if (!chargeHeld(p))
        return false;
    if (kick::strength(p) < 8192) {
        kick::strength(p) += 512;
        p->act.power++;
        return true;
    }
    kick::strength(p) = 8192;
    p->act.power = 16;
    return false;
}

// A ball that comes in high and free is met first time instead of waited
// for: a kick without a receiver takes the first-time pass's receiver, the
// aim is the first-time aim (held near his facing while he runs fast, and
// kept off his own goal deep in his half), and the contact planner looks
// for a motion that meets the ball.  True when it started one.
bool firstTimeHighBall(PlayerObject *p)
{
    if (kick::none(kick::receiver(p)))
        kick::receiver(p) = static_cast<uint8_t>(actPickFirstTimeReceiver(p));
    int32_t aim = actFirstTimeAim(p);
    if (p->speed >= 6400 - 12 * p->tiredness)
        aim = turn(p->facing, aim, 0x4800);
    aim = actClearanceAim(p, aim) & 0xffff;
    kick::aimError(p) = aim;
    return actTryFirstTimeContact(p, aim, 0) != 0;
}

// The free kick, corner or goal kick this player takes still waits on his
// strike: the ball lies untouched on its spot.
bool restartWaitsOnKicker(const PlayerObject *p)
{
    uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
    return (ph == MT_PHASE_FREE_KICK || ph == MT_PHASE_CORNER || ph == MT_PHASE_GOAL_KICK) &&
           matchState.kickerId == p->id && ballObject.speed == 0;
}

// The taker goes back to the still ball of his restart and kicks again,
// entered as the set piece hands him over (kind and receiver kept).
void retake(PlayerObject *p, uint8_t state)
{
    enter(p, state, 1);
    kick::flags(p) |= 1;
    kick::timer(p) = byteOf(2 * fps());
    p->act.power = 0;
    kick::approach(p) = static_cast<uint16_t>(p->speed);
    clearCountdowns(p);
}

// A kick motion whose contact missed the still ball of a restart ends with
// the ball on its spot and nobody to play it: the taker retakes it instead
// of settling and leaving the restart stalled.
void retakeDeadBall(PlayerObject *p, uint8_t state)
{
    if ((p->actState != ACT_ST_SETTLE && p->actState != ACT_ST_FREE_RUN && p->actState != ACT_ST_RUN_TO_TARGET) ||
        !restartWaitsOnKicker(p))
        return;
    retake(p, state);
}

// The wait ran out with the restart's ball still untouched: the approach
// left its taker beside the ball where no kick fits (a keeper who put the
// ball down from his hands stands off it), and giving up would leave the
// dead ball to nobody.  He is placed behind the ball toward his aim, as a
// set piece places its taker, and retakes from there, where the standing
// kick fits.  He is placed toward his receiver, or the restart's own aim
// without one: the set-up's aim is only written while the ball lies in his
// reach, and otherwise holds another state's scratch.
void retakeFromBehindTheBall(PlayerObject *p)
{
    uint8_t r = kick::receiver(p);
    int32_t aim = p->match.kickAim;
    if (!kick::none(r) && r < MOT_ACTOR_COUNT)
        aim = mtAngleTo(ballObject.posX, ballObject.posZ, motPlayers[r].posX, motPlayers[r].posZ);
    mtSetPieceTakerPlace(p, aim);
    p->speed = 0;
    retake(p, p->actState);
}

void waitForBall(PlayerObject *p)
{
    kick::step(p) = 4;
    motStepForward(mo(p));
    if (d16(p->facing, ballObject.direction) >= 96 * 256 && ballObject.speed > 8192)
        kick::timer(p) = byteOf(3 * fps());
    if (matchState.ballOwnerId != 0 && !owns(p)) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    if (actShouldLeaveBall(p)) {
        enter(p, ACT_ST_SETTLE, 0);
        return;
    }
    if (kick::timer(p) == 0 && ballObject.predY[0] > static_cast<float>(mark(p, 64))) {
        if (restartWaitsOnKicker(p)) {
            retakeFromBehindTheBall(p);
            return;
        }
        if (owns(p)) {
            enter(p, ACT_ST_FREE_RUN, 0);
        } else {
            enter(p, ACT_ST_LOOSE_BALL, 0);
            kick::receiver(p) = 255;
        }
        return;
    }
    if (actApproachBall(p, 1))
        return;
    if (ballObject.contactKind != 7 && (p->inputHeld & (ACT_IN_DASH | ACT_IN_MOD_B)) == (ACT_IN_DASH | ACT_IN_MOD_B)) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    if (kick::kind(p) == 8) {
        if (charging(p))
            return;
    } else {
        if (ballObject.predY[9] < -192.0f && matchState.ballOwnerId == 0 && firstTimeHighBall(p))
            return;
        if (pushTouch(p))
            return;
    }
    if (actBallInDribbleReach(p, 16)) {
        actKickSetup(p);
    } else if (matchState.ballOwnerId == 0 && matchState.padFocusId[p->side & 1][0] == p->id &&
               d8(ballObject.direction, p->ballAngle) <= 64) {
        actChaseCoordinate(p);
    }
    actCallOffTeammates(p, 0);
    actBallPlayChoice(p, angleToPred(p, 0));
}

// ---------------------------------------------------------------------------
// The kick-motion sub-states.

struct KickSub {
    uint16_t sub;
    float    contact;     // contact frame (0: twice the clip's key frame)
    bool     correct;     // course correction before the contact
    bool     oneTwo;      // the one-two check runs
};
const KickSub kKickSubs[] = {
    {16, 10, false, true}, {32, 10, false, true}, {17, 10, true, true},  {19, 10, true, true},
    {33, 10, true, true},  {48, 16, false, true}, {49, 16, true, true},  {56, 16, true, true},
    {65, 16, true, true},  {64, 16, true, true},  {66, 10, false, true}, {80, 18, true, true},
    {82, 10, false, true}, {88, 16, true, true},  {89, 10, false, false}, {90, 0, false, false},
    {91, 10, false, false},
};

const KickSub *kickSub(uint16_t sub)
{
    for (const KickSub &k : kKickSubs)
        if (k.sub == sub)
            return &k;
    return nullptr;
}

// The give-and-go start after a kind-2 kick: motion m from frame `from`.
void runOnFrom(PlayerObject *p, uint16_t m, float from, int32_t blend) { startAt(p, m, from, blend, 128); }

// The follow-ups of the driven kicks (16-49): the give-and-go run after a
// kind-2 kick, else settling and breaking off (16, 32 and 48 settle in the
// frame their run starts as well).  true when the sub-state was one of them.
bool followUpDrivenKick(PlayerObject *p, uint16_t sub, uint16_t m, float t)
{
    switch (sub) {
    case 16: case 32:
        if (kind2(p) && at(p, 20))
            runOnFrom(p, MOT_ID_RUN_CYCLE, 12, 0);
        actSettleAfterMotion(p);
        breakOff(p);
        return true;
    case 17:
        if (kind2(p)) {
            if ((m == 219 && t >= 20) || (m != 219 && t > 25))
                startPhase0(p, m == 219 ? 292 : MOT_ID_RUN_CYCLE, 10, 128);
            return true;
        }
        actSettleAfterMotion(p);
        breakOff(p);
        return true;
    case 19: case 33:
        if (kind2(p)) {
            if (t > 25)
                startPhase0(p, m == 220 ? 292 : MOT_ID_RUN_CYCLE, 10, 128);
            return true;
        }
        actSettleAfterMotion(p);
        if (t >= 10 && p->speed > 2048)
            actKickBodyContact(p);
        breakOff(p);
        return true;
    case 48:
        if (kind2(p) && at(p, 20))
            runOnFrom(p, MOT_ID_RUN_CYCLE, 12, 0);
        actSettleAfterMotion(p);
        if (t < 30)
            actKickBodyContact(p);
        return true;
    case 49:
        if (kind2(p)) {
            if (t > 28)
                startPhase0(p, MOT_ID_RUN_CYCLE, 10, 128);
            return true;
        }
        if (tm(p) >= keyT(p) + 1 && actKickBodyContact(p))
            return true;
        breakOff(p);
        return true;
    default:
        return false;
    }
}

// The follow-ups of the other kicks (56-91) and the give-and-go run after
// them.
void followUpOtherKick(PlayerObject *p, uint16_t sub, uint16_t m, float t)
{
    switch (sub) {
    case 56: case 65:
        actSettleAfterMotion(p);
        breakOff(p);
        actKickBodyContact(p);
        return;
    case 66: {
        uint8_t c = mo(p)->record.recoverAt;
        if (kind2(p) && c != 0 && t > motRecTime(c)) {
            runOnFrom(p, MOT_ID_RUN_CYCLE, 0, 8);
            return;
        }
        breakOff(p);
        return;
    }
    case 80: {
        breakOff(p);
        actSettleAfterMotion(p);
        if (kind2(p) && inState(p, 80)) {
            float k = m == 959 ? static_cast<float>(lengthOf(p) - 9) : (m == 970 ? 46.0f : 34.0f);
            if (at(p, k)) {
                p->facing = static_cast<uint16_t>(actBodyFacing(p));
                runOnFrom(p, MOT_ID_RUN_CYCLE, 30, 0);
            }
        }
        return;
    }
    case 82:
        if (finished(p)) {
            motChainNextBlend(mo(p));
            if (kind2(p))
                p->actSub = 128;
            else
                enter(p, ACT_ST_SETTLE, 0);
            return;
        }
        if (t >= 11)
            actKickBodyContact(p);
        return;
    case 88:
        actSettleAfterMotion(p);
        breakOff(p);
        return;
    case 89: case 91:
        actSettleAfterMotion(p);
        return;
    case 90:
        if (t > static_cast<float>(keyT(p)))
            actChaseCheckLoose(p);
        return;
    default:
        return;
    }
}

void followUp(PlayerObject *p, uint16_t sub)
{
    uint16_t m = mid(p);
    float t = mo(p)->time;
    if (!followUpDrivenKick(p, sub, m, t))
        followUpOtherKick(p, sub, m, t);
}

void kickMotion(PlayerObject *p, const KickSub &k)
{
    uint16_t sub = p->actSub;
    uint8_t state = p->actState;
    // Sub-state 82, and 91 with motion 499, play their clip two steps a
    // frame.  The contact test then looks at the whole span the clip played
    // this frame, or a contact frame inside the first step would be missed.
    int32_t steps = sub == 82 || (sub == 91 && mid(p) == 499) ? 2 : 1;
    float before = mo(p)->time;
    for (int32_t i = 0; i < steps; i++)
        motStepForward(mo(p));
    if (steps > 1 && mo(p)->time >= before)
        mo(p)->prevTime = before;
    // Driving the motion plays the clip on and moves the player with it.
    motDriveActor(p);
    if (k.oneTwo)
        actKickOneTwoCheck(p);
    float f = k.contact > 0 ? k.contact : static_cast<float>(keyT(p));
    // The body turns into the kick up to the contact: sub-states 48 and 80
    // then set the run direction (the same word as the facing target) to the
    // ball's flight, which the body must not follow.
    actTurnIntoContact(p, f, steps);
    if (k.correct && mo(p)->time < f)
        actCorrectContactCourse(p, tI(f));
    float assignAt = sub == 80 ? 19.0f : f + 1.0f;
    if (at(p, f)) {
        if (sub == 80 && mid(p) == 242 && kick::kind(p) != 3)
            kick::kind(p) = 12;
        if (actBallAtContactPoint(p, 1))
            actKickStrike(p);
        kick::step(p) = 3;
        if (sub == 48 || sub == 80)
            kick::runDir(p) = ballObject.direction;
    }
    if (at(p, assignAt))
        actKickAssignReceivers(p);
    followUp(p, sub);
    // A kick motion with no exit of its own lets him go once its clip has
    // ended (before the retake test, which looks for the released taker).
    if (inState(p, sub))
        actLeaveEndedKickClip(p);
    retakeDeadBall(p, state);
}

// ---------------------------------------------------------------------------
// The give-and-go run (128-130) and the run onto a lofted through ball (144).

int32_t sideSign(const PlayerObject *p) { return p->side ? -1 : 1; }

void runAlong(PlayerObject *p, int32_t sprint)
{
    motStepForward(mo(p));
    float x = p->posX + static_cast<float>(mtCosMul(kick::runDir(p), 2048));
    float z = p->posZ + static_cast<float>(mtSinMul(kick::runDir(p), 2048));
    ballObject.scratch.posX = x;
    ballObject.scratch.posZ = z;
    actRunToBallPoint(p, p->topSpeed, sprint, 1);
    actSetTargetClamped(p, x, z);
}

bool amongNewestTouchers(const PlayerObject *p)
{
    for (int i = 0; i < 3; i++)
        if (matchState.lastTouchers[i] == p->id)
            return true;
    return false;
}

bool runOnEnds(PlayerObject *p)
{
    int32_t s = sideSign(p);
    float sx = static_cast<float>(s) * p->posX;
    if (!amongNewestTouchers(p))
        return true;
    if (kick::runOn(p) != 1 &&
        (sx > 13337.0f || sx > static_cast<float>(s) * matchState.shapeLineX[(p->side & 1) ^ 1] ||
         (std::fabs(p->posZ) < 2344.0f && sx > 12057.0f)))
        return true;
    if (ballObject.contactKind == 11)
        return true;
    int32_t b = actAbility(p, 6, 0, 40);
    int32_t level = actTeamLevelOf(p);
    if (kick::timer(p) < (fps() + (2 - level - actPositionClass(p)) * 10) * 2 - b)
        return true;
    if (matchState.ballOwnerId != 0) {
        PlayerObject *o = actPlayerById(matchState.ballOwnerId);
        if (d16(o->facing, angleTo(o, p->posX, p->posZ)) > 0x6000 && matchState.touchCount > fps())
            return true;
    }
    if (actLastTouchNotOwnSide(p) == 1)
        return true;
    return mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || kick::timer(p) == 0;
}

void giveAndGo(PlayerObject *p)
{
    if (p->actSub == 128) {
        if (mid(p) != MOT_ID_RUN_CYCLE)
            motStart(mo(p), MOT_ID_RUN_CYCLE, 2.0f);
        int32_t r = actAbility(p, 2, 14, 50);
        kick::timer(p) = byteOf(actFramesForSpeed(mtRandom(r / 3) + 4));
        int32_t a = actAbility(p, 6, 0, 40);
        if (kick::runOn(p) == 1)
            kick::runDir(p) = static_cast<uint16_t>(actBallAngleToOwnGoal(p));
        else if (static_cast<float>(sideSign(p)) * p->posX <= 10649.0f &&
                 !mtRandomPercent(static_cast<int16_t>(a / 2)))
            kick::runDir(p) = p->aimDir;
        else
            kick::runDir(p) = static_cast<uint16_t>(actAngleToAttackedGoal(p));
        p->actSub = 129;
    }
    if (p->actSub == 129) {
        runAlong(p, 0);
        if (kick::timer(p) == 0) {
            p->actSub = 130;
            kick::timer(p) = byteOf(4 * fps());
        }
        return;
    }
    runAlong(p, 1);
    // A runner who has not yet turned into his run goes on turning; but in
    // play his run faces the ball, and with the ball off to his side he may
    // never face the run's way: the run's time limit and the end of play
    // still end it, or he would run on off the pitch for good.
    bool timeLeft = kick::timer(p) != 0 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY;
    if (d8(p->facing, kick::runDir(p)) > 16 && timeLeft)
        return;
    if (runOnEnds(p))
        enter(p, ACT_ST_SETTLE, 0);
}

void throughRun(PlayerObject *p)
{
    motStepForward(mo(p));
    float x = static_cast<float>(matchState.passTargetX), z = static_cast<float>(matchState.passTargetZ);
    ballObject.scratch.posX = x;
    ballObject.scratch.posZ = z;
    actRunToBallPoint(p, p->topSpeed, 0, 1);
    actSetTargetClamped(p, x, z);
    if (matchState.ballOwnerId == 0 && ballObject.contactKind != 1 && kick::timer(p) <= 64) {
        enter(p, ACT_ST_SETTLE, 0);
        return;
    }
    bool far = distSqTo(p, x, z) > 0x4000;
    bool keep = d8(p->facing, kick::runDir(p)) > 16 ||
                (static_cast<float>(sideSign(p)) * p->posX <= 13337.0f &&
                 matchState.sideDefending[p->team & 1] != 1 && kick::timer(p) != 0 &&
                 mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY);
    if (!(far && keep))
        enter(p, ACT_ST_SETTLE, 0);
}

void tail(PlayerObject *p)
{
    actPlanReachIfStale(p);
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
    p->stayFrames = byteOf(ballObject.kindCountdown + 16);
    if (kick::kind(p) == 8 && p->padSlot < 8)
        actPadRumble(p, p->act.power);
}

}  // namespace

void actKickEnter(PlayerObject *p)
{
    if (!computer(p)) {
        kick::receiver(p) = 255;
        int32_t mod = static_cast<int32_t>((p->inputHeld >> 11) & 2);
        if (p->actState == ACT_ST_KICK)
            kick::kind(p) = byteOf(chargeHeld(p) ? 8 : mod);
        else
            kick::kind(p) = byteOf(mod | 1);
    }
    matchState.aimStickBest = 0;
    kick::strength(p) = 0;
    kick::timer(p) = byteOf((owns(p) ? 2 : 1) * fps());
    kick::flags(p) = matchState.lastTouchers[0] != p->id ? 1 : 0;
    kick::runOn(p) = 0;
    kick::touches(p) = 0;
    actClearReachPlan(p);
    kick::approach(p) = static_cast<uint16_t>(actMinInt(p->speed, p->topSpeed));
    clearCountdowns(p);
    kick::aim(p) = chargeHeld(p) ? p->stickAngle : p->facing;
}

void actKickOneTwoCheck(PlayerObject *p)
{
    if (!computer(p) && kick::kind(p) == 0 && (p->inputPressed & (ACT_IN_MOD_A | ACT_IN_MOD_B)) != 0)
        kick::kind(p) = 11;
}

void actStateKick(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 1);
    actStaminaAdd(p, -400);
    uint16_t sub = p->actSub;
    if (sub == 0 || sub == 2) {
        if (sub == 0)
            p->act.power = 0;
        actKickEnter(p);
        p->actSub = 1;
        sub = 1;
    }
    if (sub == 1) {
        waitForBall(p);
    } else if (const KickSub *k = kickSub(sub)) {
        kickMotion(p, *k);
    } else if (sub >= 128 && sub <= 130) {
        giveAndGo(p);
    } else if (sub == 144) {
        throughRun(p);
    }
    tail(p);
}
