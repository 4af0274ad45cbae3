// Stand-in for the set-piece taker state (48) until the built one
// (taker.cpp, actStateSetPieceTaker) plays every restart through to the
// resumption of play in the runner's matches.  With the built state
// installed 8 of 200 acting matches still stall: the ball at the spot is
// touched away by the placed taker while the restart's updates run
// (ballPlayerContacts offers it to him as its owner, some 64 units away);
// a pass from the spot at corners and goal kicks hands the still ball to
// the kick state (5), whose set-up starts no kick motion for a ball lying
// along the kicker's facing, or whose contact misses it.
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


enum : uint8_t { STATE_PLAY = 7 };

static void joinPlay(PlayerObject *p)
{
    // Acting puppets join open play as puppets of their own.
    p->actState = mtStandPuppetsActingOn() && p->outfield != 0 ? 27 : STATE_PLAY;
    p->actSub = 0;
    p->targetX = p->posX;
    p->targetZ = p->posZ;
}

static bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }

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

static void actStateSetPieceTakerStandIn(PlayerObject *p)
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

void mtStandCoreStatesInstall() { mtActionStateSet(48, actStateSetPieceTakerStandIn); }
