// Stand-ins for the match engine's own action states that are built with the
// restarts, the wall and the settle/stumble/support states.
// Each replaces itself by installing its real handler over the code.
#include "prg/match/ai_needs.h"
#include "prg/match/ball.h"
#include "prg/match/kick.h"
#include "prg/match/geometry.h"
#include "prg/match/goalline.h"
#include "prg/match/kickoff.h"
#include "prg/match/match.h"
#include "prg/match/pads.h"
#include "prg/match/restart.h"
#include "prg/match/scenes.h"
#include "prg/match/setpiece.h"
#include "prg/match/sound.h"
#include "prg/match/stand_states.h"
#include "prg/match/training.h"
#include "prg/motion/actor.h"

MT_PUPPET(MT_FAMILY_CORE, actStateStumble)
MT_PUPPET(MT_FAMILY_CORE, actStateSettle)
MT_PUPPET(MT_FAMILY_CORE, actStateSupportRun)

// Kick-off (state 43), as far as play needs it until the state is built:
// everybody stands and joins play (state 7) once the ball is in play; a
// computer taker (16) presses 1.5 seconds into the stoppage (at once in
// training kind 0) and taps the ball to his partner on the 14th frame of
// the tap (17), then runs on (18) and joins play; the partner (32) waits
// for the ball and joins play once nobody owns it.
enum : uint16_t { KO_ALL = 0, KO_TAKER = 16, KO_TAP = 17, KO_AFTER = 18, KO_PARTNER = 32 };
enum : uint8_t { TAP_FRAME = 14, STATE_PLAY = 7 };

static void joinPlay(PlayerObject *p)
{
    // Acting puppets join open play as puppets of their own.
    p->actState = mtStandPuppetsActingOn() && p->outfield != 0 ? 27 : STATE_PLAY;
    p->actSub = 0;
    p->targetX = p->posX;
    p->targetZ = p->posZ;
}

static bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }

static void kickoffTap(PlayerObject *p)
{
    ballKickSpin(p, p->aimDir + 14336, 5120, 0);
    ballContactKindSet(12);
    matchState.contactCorrection = 4;
    uint8_t partner = matchState.secondActorId;
    if (partner >= 1 && partner < MOT_ACTOR_COUNT)
        mtPadSwitchPlayer(&motPlayers[partner], 1);
    mtEffectCue(3);
    mtPlayersResetForRestart();
}

static void actStateKickoff(PlayerObject *p)
{
    mtStandNote(MT_FAMILY_CORE, "actStateKickoff", p);
    p->speed = 0;
    switch (p->actSub) {
    case KO_TAKER: {
        bool computer = p->padSlot >= MOT_NO_PAD || p->cpuCapable;
        if (computer && (matchState.stoppageFrames > 3 * gameSettings.frameRate / 2 || mtTrainingKindIs0())) {
            matchState.stoppageHold = 1;
            p->ballTouchState = 0;
            p->act.stateCount = 0;
            p->actSub = KO_TAP;
        }
        break;
    }
    case KO_TAP:
        p->act.stateCount += 1;
        if (p->act.stateCount == TAP_FRAME)
            kickoffTap(p);
        else if (p->act.stateCount > TAP_FRAME) {
            p->waitFrames = 32;
            p->actSub = KO_AFTER;
        }
        break;
    case KO_AFTER:
        if (p->waitFrames == 0)
            joinPlay(p);
        break;
    case KO_PARTNER:
        if (inPlay() && matchState.ballOwnerId == 0)
            joinPlay(p);
        break;
    default:
        if (inPlay())
            joinPlay(p);
        break;
    }
}

// The set-piece state (48), as far as the free kick, the corner and the goal
// kick need it until the state is built: a corner or goal-kick taker kicks
// at once (restartKick); the taker (sub-state 1) takes the computer's decision once the
// screen has faded in and 1.5 seconds have passed (a pad taker once he
// presses a kick button), runs straight at the ball (2) and kicks it with
// the decision's aim and power; play resumes.  Everybody else in the state,
// and the wall (53), holds his place until play resumes.
enum : uint16_t { SP_TAKER = 1, SP_RUN = 2, SP_CROSS = 55 };

static void setPieceKick(PlayerObject *p)
{
    int32_t choice = mtSetPieceChoiceFromInput(p);
    int32_t aim = p->match.kickAim;
    if (choice == 2) {
        mtSetPieceCpuShotAim(p);
        aim = p->match.kickAim;
    } else {
        uint8_t r = p->match.receiverId;
        if (r >= 1 && r <= 22 && r != p->id)
            aim = mtAngleTo(ballObject.posX, ballObject.posZ, motPlayers[r].posX, motPlayers[r].posZ);
        mtSetPieceKickPower(p);
    }
    int32_t lift = choice == 0 ? 0 : 24;
    ballKick(p, aim, int32_t(matchState.kickPowerValue) * 64, lift, 0);
    mtPlayersResetForRestart();
    mtPlayerSpecialMotionEnd(p);
    joinPlay(p);
}

// A corner or goal kick handed to the state: the cross (sub-state 55) at
// the taker's aim, or the short pass (2) to the restart's partner, else to
// the side's nearest team-mate.
static void restartKick(PlayerObject *p)
{
    if (p->actSub == SP_CROSS) {
        ballKick(p, p->match.kickAim, 22528, 36, 0);
    } else {
        uint8_t r = matchState.secondActorId;
        if (r < 1 || r > 22 || r == p->id || (motPlayers[r].side & 1) != (p->side & 1))
            r = mtPlayerIdOr1(p->side ? 13 : 2);
        int32_t aim = mtAngleTo(ballObject.posX, ballObject.posZ, motPlayers[r].posX, motPlayers[r].posZ);
        ballKick(p, aim, 12288, 0, 0);
    }
    mtPlayersResetForRestart();
    mtPlayerSpecialMotionEnd(p);
    joinPlay(p);
}

static bool cornerOrGoalKick()
{
    uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
    return ph == MT_PHASE_CORNER || ph == MT_PHASE_GOAL_KICK;
}

static void actStateSetPieceTaker(PlayerObject *p)
{
    mtStandNote(MT_FAMILY_CORE, "actStateSetPieceTaker", p);
    if (p->id == matchState.kickerId && cornerOrGoalKick() && (p->actSub == SP_RUN || p->actSub == SP_CROSS)) {
        p->speed = 0;
        restartKick(p);
        return;
    }
    bool taker = p->id == matchState.kickerId && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FREE_KICK;
    if (!taker || (p->actSub != SP_TAKER && p->actSub != SP_RUN)) {
        p->speed = 0;
        if (inPlay())
            joinPlay(p);
        return;
    }
    if (p->actSub == SP_TAKER) {
        p->speed = 0;
        if (!gameSettings.restartPrompt)
            return;
        matchState.stoppageFrames += 1;
        bool computer = p->padSlot >= MOT_NO_PAD;
        if (computer) {
            if (matchState.stoppageFrames <= int32_t(3 * gameSettings.frameRate / 2))
                return;
            mtSetPieceCpuDecide(p);
        }
        if (mtSetPieceChoiceFromInput(p) == 255)
            return;
        matchState.stoppageHold = 1;
        p->act.stateCount = 0;
        p->actSub = SP_RUN;
        return;
    }
    // A plain run-up: straight at the ball, at most a second.
    int32_t toBall = mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ);
    p->facing = p->heading = uint16_t(toBall);
    p->speed = 3072;
    p->act.stateCount += 1;
    if (mtDistSqF(p->posX, p->posZ, ballObject.posX, ballObject.posZ) < 160.0f * 160.0f ||
        p->act.stateCount >= gameSettings.frameRate) {
        p->speed = 0;
        setPieceKick(p);
        return;
    }
    mtPlayerMoveStep(p);
}

static void actStateWall(PlayerObject *p)
{
    mtStandNote(MT_FAMILY_CORE, "actStateWall", p);
    p->speed = 0;
    if (inPlay())
        joinPlay(p);
}

void mtStandCoreStatesInstall()
{
    mtActionStateSet(18, actStateStumble);
    mtActionStateSet(24, actStateSettle);
    mtActionStateSet(43, actStateKickoff);
    mtActionStateSet(48, actStateSetPieceTaker);
    mtActionStateSet(53, actStateWall);
    mtActionStateSet(69, actStateSupportRun);
}

// ---------------------------------------------------------------------------
// Services the AI calls (ai_needs.h): no training sub-mode.
int32_t mtTrainingSubModeIs1() { return 0; }
