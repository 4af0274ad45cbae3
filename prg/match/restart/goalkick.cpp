// Phase 9, the goal kick: the players leave the kicking team's penalty area
// behind the faded screen, the keeper may put the ball down from his hands
// and then, in his dead-ball state 45, kicks long or plays short to a
// team-mate; the shared restart-play step runs until he has.
#include <cmath>

#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/boards.h"
#include "prg/match/present/camera.h"
#include "prg/match/rules/clock.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/restart/restart_phases_local.h"
#include "prg/match/core/preplay.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/restart/setpiece_local.h"
#include "prg/match/present/sound.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_sound.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

// Drives the goal kick with two linked machines: a list of phase steps that prepares the restart,
// and an action state that the taker runs once placed. The steps do not run in numeric order:
// set-up jumps to the delay, the checks and taker preparation follow, the approach leads back to
// scene set-up, and that hands over to the shared play step. Taker preparation stores the taker's
// id and his put-down style, and scene set-up reads both. From there the action state works
// through the optional put-down, the aiming and the kick, sharing the ball, matchState and the
// player's actSub with the steps.
enum : uint8_t {
    // A sub-state of ACT_ST_SCENE_WALK, tested in keeperAtBall; the four values below are
    // sub-states of ACT_ST_GOAL_KICK.
    SUB_AT_BALL = 25,
    SUB_WAIT = 0,
    SUB_TAKER = 1,
    SUB_LONG = 2,
    SUB_PUT_DOWN = 3,
};

static void setStep(uint8_t s) { mtPhaseSet(MT_LEVEL_STEP, s); }
// Returned by reference so that takerStep can write the id and sceneSetUp can read it several
// steps later.
static uint8_t &chosenTaker() { return mtRestartState.spare; }

// Draws up to 5 give style 0 (no put-down), 6 and 7 give style 2, and higher ones style 1. Style 2
// ends with the ball rolling and style 1 with it dead, so a wet pitch turns 2 into 1.
uint8_t mtGoalKickStyleFor(int32_t r, int32_t wet)
{
    uint8_t style = r <= 5 ? 0 : (r <= 7 ? 2 : 1);
    if (wet && style == 2)
        style = 1;
    return style;
}

// Shifts the ball sideways to suit the kicking foot: 40 toward z = 0 or 32 away from it. With z =
// 2000 and aim 0 the side direction is 16384, so d is below 32769; a left-footer gets 1960 and a
// right-footer 2032.
float mtGoalKickPutDownZ(float z, uint16_t aim, int32_t leftFoot)
{
    uint16_t d = uint16_t(mtAngleTo(0.0f, 0.0f, 0.0f, z) - aim);
    float toward = z < 0.0f ? 1.0f : -1.0f;
    if (leftFoot == (d < 32769 ? 1 : 0))
        return z + toward * 40.0f;
    return z - toward * 32.0f;
}

// Tells whether a live player of either team, other than the taker, is still in the taker's
// penalty area or far behind his goal line.
int32_t mtGoalAreaOccupied()
{
    const PlayerObject *t = rpTaker();
    // Mirrors x so that the taker's own goal is always at negative x. For a side 1 taker, a man at
    // x = 10000, z = 1000 becomes x = -10000 and counts as inside.
    float s = t->side ? -1.0f : 1.0f;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (id == t->id || !p->motion->live || !mtPlayerRecordOf(p) || p->actState == ACT_ST_OFF_PITCH)
            continue;
        float x = p->posX * s;
        if (x < -13593.0f || (x < -9241.0f && std::fabs(p->posZ) <= 5160.0f))
            return 1;
    }
    return 0;
}

// Picks the gathering point on the stoppage's side of the pitch (a zero coordinate counts as
// positive) and the short-pass partner. waitStep and computerChoice later read that partner from
// secondActorId, where MT_NO_ACTOR means there is none.
void mtGoalKickSetUp()
{
    float gx = matchState.stoppageX < 0.0f ? -12057.0f : 12057.0f;
    float gz = matchState.stoppageZ < 0.0f ? -8729.0f : 8729.0f;
    mtTeamAi.gatherPointSet(gx, gz);
    const PlayerObject *t = rpTaker();
    int32_t other = actOtherChaserId(t);
    uint8_t partner = other >= 1 && other <= 22 ? uint8_t(other) : uint8_t(MT_NO_ACTOR);
    // In this training kind the partner is dropped if he is the taker himself or off the pitch.
    if (mtTrainingKindIs0() && partner != MT_NO_ACTOR &&
        (partner == t->id || motPlayers[partner].actState == ACT_ST_OFF_PITCH))
        partner = MT_NO_ACTOR;
    matchState.secondActorId = partner;
}

// ---------------------------------------------------------------------------
// Steps.

static void setUp()
{
    mtSetPiecePromptSet(0);
    matchState.goalMouthLatch = 0;
    matchState.pendingRestart = 5;
    mtRestartBegin();
    rpSideDefendingSet(rpTaker());
    matchState.replayPending = 0;
    mtTeamAi.goalKickPlaceAll();
    mtGoalKickSetUp();
    aiSetBehaviourAll(4);
    mtRestartFrame();
    mtSnd.seqOp(2);
    matchState.nearMiss = 0;
    uint16_t k = ballObject.lastOutKind;
    // replayPending and nearMiss were cleared above, so both stay 0 unless each of these
    // conditions holds.
    if (rpReplayAllowed() && (k == 4 || k == 9 || k == 10 || k == 13) && rpNearMissSpot()) {
        matchState.replayPending = 1;
        rplKindSet(2);
        matchState.nearMiss = 1;
    }
    setStep(3);
}

static void delayStep()
{
    mtRestartFrame();
    rpDelayTail(4, true);
}

static void takerStep()
{
    if (rpTakerPrepWaits())
        return;
    PlayerObject *t = rpTaker();
    // A taker already in the goal-kick state keeps his style here; sceneSetUp then sets it to 0,
    // so he does not put the ball down again.
    if (t->actState != ACT_ST_GOAL_KICK) {
        // Drawn before the network test, so a random number is used up even in network play, where
        // the style is fixed at 0.
        int32_t r = mtRandom(10);
        t->match.goalKickStyle = mtNet.isActive() ? 0 : mtGoalKickStyleFor(r, ballPitchWet());
    }
    // In this phase the call sets setPieceStyle to 0, which is separate from goalKickStyle, and
    // sets kickOrigin to 8.
    mtFreeKickStyleChoose(t);
    chosenTaker() = t->id;
    rpTakerMotionsNeed(t);
    setStep(7);
}

// Passed to rpApproach as its arrival test. Being at the ball is not enough: the area must be
// clear and the restart wait must exceed twice the frame rate, so 121 or more at a rate of 60.
static bool keeperAtBall()
{
    const PlayerObject *t = rpTaker();
    return t->actState == ACT_ST_SCENE_WALK && t->actSub == SUB_AT_BALL && !mtGoalAreaOccupied() &&
           mtRestartWaitGet() > uint32_t(gameSettings.frameRate) * 2;
}

static void approachStep()
{
    if (rpApproach(ACT_ST_GOAL_KICK, keeperAtBall, 7))
        setStep(1);
}

// Goes back to taker preparation rather than on to the approach, so the taker's style and motions
// are settled again after the substitution scene.
static void afterCutStep()
{
    if (!rpAfterCut())
        return;
    mtTeamAi.goalKickPlaceAll();
    rpAfterCutPlace();
    setStep(6);
}

// The put-down from the hands: the ball in the keeper's hands at the
// contact point of the put-down motion, the keeper the distance behind it.
static void putDownSetUp(PlayerObject *t)
{
    ballObject.state = 3;
    matchState.ballHolderId = t->id;
    t->facing = t->aimDir;
    uint8_t style = t->match.goalKickStyle;
    uint16_t action = style == 1 ? 20 : 21;
    int32_t dist = style == 1 ? 256 : 288;
    int32_t left = spLeftFoot(t);
    // Shifted before the keeper is placed, because his position below is measured from the ball.
    if (style == 2)
        ballObject.posZ = mtGoalKickPutDownZ(ballObject.posZ, t->aimDir, left);
    MotionInstance *mi = t->motion.get();
    uint16_t motion = mtTakerMotion(action);
    motStart(mi, motion, 0.0f);
    int32_t aim = t->match.kickAim;
    // The order matters: the keeper is set behind the ball's spot, the contact point is worked out
    // from his new position, and then the ball is moved from the spot into his hands.
    t->posX = ballObject.posX - float(mtCosMul(aim, dist));
    t->posZ = ballObject.posZ - float(mtSinMul(aim, dist));
    mtMotionContactPoint(t, motion, int32_t(motRecTime(mi->record.keyFrame)), t->facing, left);
    ballObject.posX = matchState.contactPointX;
    ballObject.posY = matchState.contactPointY;
    ballObject.posZ = matchState.contactPointZ;
    mi->mirror = uint8_t(left);
    t->turnStep = uint16_t(actTurnPerFrame(t, 45));
    t->actSub = SUB_PUT_DOWN;
}

static void sceneSetUp()
{
    matchState.clockRunning = 0;
    mtRestartState.restartTaken = 1;
    ballNetClothReset();
    mtStatsHoldRestartSet(0);
    // Must come before rpTaker below, so that the scene is built around the man takerStep
    // prepared.
    if (spValidId(chosenTaker()))
        matchState.kickerId = chosenTaker();
    matchState.lastHandler = matchState.kickerId;
    PlayerObject *t = rpTaker();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (!rpOnPitch(p))
            continue;
        p->waitFrames = 0;
        rpBenchIfOut(p, t->id);
    }
    mtRefereePlace(1);
    float sx = 0.0f, sz = 0.0f;
    mtRestartSpot(&sx, &sz, t->id);
    ballObject.posX = sx;
    ballObject.posY = 0.0f;
    ballObject.posZ = sz;
    mtFreeKickStyleChoose(t);
    matchState.ballOwnerId = t->id;
    // Set before the placement, since putDownSetUp measures the keeper's distance along kickAim.
    t->match.kickAim = t->aimDir;
    t->targetFacing = t->aimDir;
    ballObject.direction = t->aimDir;
    if (t->actState == ACT_ST_GOAL_KICK)
        t->match.goalKickStyle = 0;
    if (t->match.goalKickStyle == 0) {
        mtSetPieceTakerPlace(t, t->aimDir);
        t->actSub = SUB_TAKER;
    } else {
        putDownSetUp(t);
    }
    t->actState = ACT_ST_GOAL_KICK;
    t->ballTouchState = 0;   // as at the corner: the contact pass leaves the ball to his decision
    motEndBlend(t->motion.get());
    mtPadSwitchPlayer(t, 6);
    mtAddedTimeAdd(5);
    rpBallAngleRefreshAll();
    mtRestartCamera();
    mtCam.shotCueSet(0);
    ballPredictPath(224);
    matchState.landingPubX = 0x7fff;
    mtCam.replayClear();
    setStep(2);
    mtReqHudShowApply();
    mtReqHudFadeFinish();
    mtRestartReleasePadPlayers();
}

static void injuryStep()
{
    if (rpInjuryStep())
        setStep(5);
}

static void subsStep() { rpSubsStep(6, 8); }

// Step by step: 0 set-up, 1 scene set-up, 2 the shared restart-play step,
// 3 delay, 4 injury check, 5 substitution check, 6 taker preparation,
// 7 approach, 8 return from a substitution scene.
static const MtPhaseFn s_goalKickSteps[] = {setUp,      sceneSetUp, mtRestartPlayStep, delayStep,   injuryStep,
                                            subsStep,   takerStep,  approachStep,      afterCutStep};

void mtPhaseGoalKick()
{
    rpSideDefendingRestore();
    rpStepDispatch(s_goalKickSteps, int32_t(sizeof s_goalKickSteps / sizeof s_goalKickSteps[0]));
}

// ---------------------------------------------------------------------------
// Action state 45.

static void waitStep(PlayerObject *p)
{
    p->speed = 0;
    MotionInstance *mi = p->motion.get();
    // The partner stands still until longKick marks the ball with contact kind 7. Everyone else in
    // this sub-state leaves at once to run to his target.
    if (p->id == matchState.secondActorId) {
        if (mi->motionId != 0)
            motStart(mi, MOT_ID_REST, 0.0f);
        motStepForward(mi);
        if (ballObject.contactKind != 7)
            return;
    } else {
        motBlendTo(mi, MOT_ID_REST, 0.0f, 4);
    }
    p->actState = ACT_ST_RUN_TO_TARGET;
    p->actSub = 0;
}

// Returns a button bit, so the computer's decision goes through the same branches as a pad press.
static uint32_t computerChoice(const PlayerObject *p)
{
    uint8_t partner = matchState.secondActorId;
    bool hasPartner = spValidId(partner);
    // The draw comes first in every mode; a training taker without a
    // partner then always kicks long.
    if (mtRandom(8) != 0 || (gameSettings.matchType == 5 && !hasPartner))
        return SP_BUTTON_LONG;
    // Reached only on a draw of 0. The short pass needs the partner's nearest opponent to be more
    // than 1024 away; with no partner, outside training, it is chosen as well.
    if (!hasPartner || actNearestOpponentDistSq(&motPlayers[partner]) > 1024u * 1024u)
        return SP_BUTTON_PASS;
    (void)p;
    return SP_BUTTON_LONG;
}

static void longKickStart(PlayerObject *p)
{
    matchState.stoppageHold = 1;
    MotionInstance *mi = p->motion.get();
    int32_t left = spLeftFoot(p);
    uint16_t motion = mtTakerMotion(19);
    motBlendTo(mi, motion, 0.0f, 6);
    mi->mirror = uint8_t(left);
    // A right-footer placed without a put-down faces about aim - 8192, so he has some 5120 to turn
    // to reach aim - 3072; the left foot mirrors this.
    p->targetFacing = uint16_t(left ? p->aimDir + 3072 : p->aimDir - 3072);
    // The turn toward targetFacing is spread up to the contact clip time.
    int32_t contact = int32_t(motRecTime(mi->record.keyFrame));
    // The 16-bit cast takes the short way round the circle. The sign is then dropped, because
    // longKickStep picks the direction from the foot. A difference of 5120 with contact at 40
    // gives a turnStep of 128.
    int32_t diff = int16_t(uint16_t(p->targetFacing - p->facing));
    p->turnStep = uint16_t(std::abs(diff) / (contact > 0 ? contact : 1));
    actAimContactAtBall(p, uint16_t(p->match.kickAim), 0, contact, 0);
    mtCam.shotCueSet(2);
    p->actSub = SUB_LONG;
}

// Handles the wait over the ball: steers the aim, then starts the long kick or hands the short one
// to the set-piece taker state. The long kick wins if both buttons are pressed.
static void takerAtBallStep(PlayerObject *p)
{
    matchState.padFocusId[p->side ? 1 : 0][0] = p->id;
    matchState.stoppageFrames += 1;
    mtPlayerReadPad(p);
    if (!spComputer(p)) {
        if (p->inputHeld & 8)
            p->match.kickAim += 128;
        if (p->inputHeld & 2)
            p->match.kickAim -= 128;
    }
    // Keeps the aim within 4096 (22.5 degrees) of targetFacing, with the 16-bit cast handling
    // wrap-around. At 128 a frame, the limit is reached 32 frames from the centre.
    int32_t d = int16_t(uint16_t(p->match.kickAim - p->targetFacing));
    if (d > 4096)
        p->match.kickAim = p->targetFacing + 4096;
    else if (d < -4096)
        p->match.kickAim = p->targetFacing - 4096;
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    motLoopCycle(mi);
    motApplyMotionSpeed(p);
    // Cleared after the motion speed is applied, or the move step that ends this state would carry
    // him over the ball.
    p->speed = 0;
    uint32_t buttons = p->inputPressed;
    // The computer waits for the fade to finish and for more than one and a half seconds of
    // frames: at a rate of 60 it can choose from frame 91.
    if (mtFadeInDone() && spComputer(p) && matchState.stoppageFrames > int32_t(gameSettings.frameRate * 3 / 2))
        buttons = computerChoice(p);
    if (buttons & SP_BUTTON_LONG) {
        longKickStart(p);
    } else if (buttons & SP_BUTTON_PASS) {
        mtCam.shotCueSet(2);
        p->match.setPieceKind = 1;
        p->match.kickVariant = 0;
        p->actState = ACT_ST_SET_PIECE_TAKER;
        p->actSub = 2;
    }
}

static void longKick(PlayerObject *p)
{
    ballObject.spin = -(5120 + mtRandom(2560));
    ballObject.curveSide = uint8_t(mtRandom(2));
    ballObject.curveCount = uint16_t(160 - mtRandom(48));
    int32_t v = 0x7400 + mtRandom(3072);
    // Takes off less than an eighth. For example, 30696 with a draw of 837 leaves 29859, and the 4
    // per cent loss below would make that 28664.
    v -= mtRandom(v / 8);
    if (mtRandom(4) == 0 && !mtRandomPercent(int16_t(actAbility(p, 4, 14, 30))))
        v = v * 96 / 100;
    int32_t e = mtRandom(5);
    int32_t a = actAbility(p, 3, 21, 40);
    // Better ability narrows the spread: 99 draws from 8 and 49 from 13. Each unit of g costs 188
    // + h of v and adds one to the next argument, so g = 5 with h = 0 takes off 940 and adds 5.
    int32_t g = mtRandom((99 - a) / 10 + 8);
    int32_t h = mtRandomSigned(64);
    ballKick(p, p->match.kickAim, v - g * (h + 188), g + e + 58, 0);
    ballObject.state = 4;
    matchState.contactCorrection = 0;
    // This is the kind waitStep looks for before it releases the partner.
    ballContactKindSet(7);
    // Published before the chasers are sent, since they are given landingX and landingZ.
    ballLandingPointPublish();
    ballPredictUntil(-512, 1);
    actSendChasers(p, 3, 0, float(matchState.landingX), float(matchState.landingZ));
    mtPlayersResetForRestart();
    mtEffectCue(2);
}

static void longKickStep(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    float contact = motRecTime(mi->record.keyFrame);
    // Past the contact the follow-through turns at the clip's own rate.
    if (mi->time > contact)
        p->turnStep = uint16_t(actTurnPerFrame(p, 45));
    p->facing = uint16_t(p->facing + (mi->mirror ? -int32_t(p->turnStep) : int32_t(p->turnStep)));
    // If the phase has already changed, the clip plays on but the ball is not struck.
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_GOAL_KICK && motIsAtFrame(mi, contact))
        longKick(p);
    if (motIsFinished(mi))
        mtKeeper.enterReady(p);
}

static void putDownStep(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    // Turns the opposite way to longKickStep. A right-footer at aim 0 ends near -8192, about the
    // facing mtSetPieceTakerPlace gives, and the long kick turns him back from there.
    p->facing = uint16_t(p->facing + (mi->mirror ? int32_t(p->turnStep) : -int32_t(p->turnStep)));
    uint16_t action = motSpecialActionOf(mi->motionId);
    float contact = motRecTime(mi->record.keyFrame);
    if (motIsAtFrame(mi, contact)) {
        // Action 20 leaves the ball dead at the contact frame; action 21 gives it a gentle kick,
        // so it rolls out in front of him.
        if (action == 20) {
            ballObject.spin = ballObject.speed = 0;
            ballObject.curveCount = 0;
            ballObject.state = 0;
            ballObject.contactSkip = 8;
        } else if (action == 21) {
            ballObject.spin = -3584;
            ballObject.curveCount = 0;
            ballKick(p, p->facing, 1280, 8, 0);
            ballObject.contactSkip = 8;
            matchState.ballOwnerId = p->id;
        }
    }
    // In the goal-kick camera mode either kick button cuts the put-down short. The press is not
    // used as the kick here, as this step only moves him on to SUB_TAKER.
    bool skip = mtCam.modeGet() == MT_CAM_MODE_GOAL_KICK && (p->inputPressed & (SP_BUTTON_LONG | SP_BUTTON_PASS));
    if (!skip && !motIsFinished(mi))
        return;
    motStart(mi, mtTakerMotion(11), 0.0f);
    p->actSub = SUB_TAKER;
    // A cut-short put-down may leave the ball still in his hands, so ball and taker are set
    // directly at the restart spot.
    if (skip) {
        mtCam.shotCueSet(2);
        float sx = 0.0f, sz = 0.0f;
        mtRestartSpot(&sx, &sz, p->id);
        spBallRestAt(sx, sz);
        mtSetPieceTakerPlace(p, p->match.kickAim);
    }
    // mtSetPieceTakerPlace sets most of this too, but it runs only after a skip; a put-down played
    // to its end relies on these lines.
    mtSetPiece.boxRunPending = mtSetPiece.secondPending = 1;
    mtSetPiece.keeperCuePending = mtSetPiece.partnerLookPending = 1;
    matchState.contactCorrection = 128;
    matchState.padFocusId[p->side ? 1 : 0][0] = p->id;
    ballTouchRecord(p->id);
    matchState.ballHolderId = 0;
    matchState.ballOwnerId = p->id;
    p->speed = 0;
    p->waitFrames = 0;
    rpSideDefendingSet(p);
    matchState.ballRefPlayerId = p->id;
}

void actState45GoalKeeperKick(PlayerObject *p)
{
    switch (p->actSub) {
    case SUB_WAIT: waitStep(p); break;
    case SUB_TAKER: takerAtBallStep(p); break;
    case SUB_LONG: longKickStep(p); break;
    case SUB_PUT_DOWN: putDownStep(p); break;
    default: break;
    }
    mtPlayerMoveStep(p);
}
