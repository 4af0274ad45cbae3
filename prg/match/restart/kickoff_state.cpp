// Action state 43: the players placed for a kick-off.  Everybody stands
// until the ball is in play; the taker waits for the button (or the
// computer's press), taps the ball to his partner at frame 14 of his motion
// and runs on; the partner waits for the ball.
#include "prg/match/act/act.h"
#include "prg/match/core/core_states.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart.h"
#include "prg/match/present/sound.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/standin/net_pending.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/locomotion.h"

namespace {

enum : uint16_t { KO_ALL = 0, KO_TAKER = 16, KO_TAP = 17, KO_AFTER = 18, KO_PARTNER = 32 };
enum : int32_t { KO_TAP_FRAME = 14, KO_TAP_SPEED = 5120, KO_TAP_TURN = 14336 };
enum : uint32_t { KO_BUTTONS = 0xF0, KO_PRESS = 0x20, KO_READY_WAIT = 8 };

bool kickoffInPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }

void everybody(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    motLoopCycle(mi);
    if (kickoffInPlay()) {
        csEnter(p, ACT_ST_RUN_TO_TARGET, 0);
        return;
    }
    if (p->waitFrames == 0)
        mtWaitIdleMotion(p, 1);
}

void refereeTurns(const PlayerObject *taker)
{
    PlayerObject *r = &motPlayers[0];
    if (!r->motion->live)
        return;
    MotionInstance *mi = r->motion.get();
    motStart(mi, mtTakerMotion(42), 0.0f);
    mi->mirror = uint16_t(taker->aimDir - r->facing) <= 32768 ? 1 : 0;
    motBlendSelf(mi, 6);
    r->turnStep = uint16_t(actClipTurnPerFrame(mi->motionId, 90));
    r->actSub = 52;
}

void takerWaits(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    mi->rate = motGetClipRate(mi->motionId) / 3.0f;
    mtPlayerReadPad(p);
    // The network session holds the tap until every peer is ready, the host
    // sending its peer list again every fifteenth frame while this station
    // stands on the peer's phase and step.  Once all are ready the pending
    // request is dropped and the received one becomes the taker's buttons;
    // the tap then comes as offline, or the host's kick-off would wait for
    // ever.
    if (mtNet.isActive()) {
        if (!mtNet.peersReady()) {
            if (gameSettings.matchFrame % NET_READY_EVERY == 0 && (netMatch.sync.syncFlags & KO_READY_WAIT))
                mtNet.peerListSend();
            return;
        }
        mtNet.requestClear();
        netInputHandOverPending(p);
    }
    bool driven = mtPadSlotDriving(p->id) != MT_PAD_NO_SLOT && p->cpuCapable == 0;
    if (!driven && (matchState.stoppageFrames > int32_t(3 * gameSettings.frameRate / 2) || mtTrainingKindIs0()))
        p->inputPressed |= KO_PRESS;
    if ((p->inputPressed & KO_BUTTONS) == 0)
        return;
    matchState.stoppageHold = 1;
    motStart(mi, mtTakerMotion(35), 0.0f);
    p->ballTouchState = 0;
    p->actSub = KO_TAP;
    refereeTurns(p);
}

void tap(PlayerObject *p)
{
    ballKickSpin(p, p->aimDir + KO_TAP_TURN, KO_TAP_SPEED, 0);
    ballContactKindSet(12);
    matchState.contactCorrection = 4;
    uint8_t partner = matchState.secondActorId;
    if (partner >= 1 && partner < MOT_ACTOR_COUNT)
        mtPadSwitchPlayer(&motPlayers[partner], 1);
    mtEffectCue(3);
    mtPlayersResetForRestart();
    mtCam.shotCueSet(0);
}

void tapStep(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    if (motIsAtFrame(mi, float(KO_TAP_FRAME)))
        tap(p);
    if (motIsFinished(mi)) {
        p->act.steerDir = p->heading;
        motChainNext(mi);
        motBlendSelf(mi, 4);
        p->waitFrames = 32;
        p->actSub = KO_AFTER;
        return;
    }
    if (csClipTime(p) > float(KO_TAP_FRAME)) {
        p->facing = uint16_t(p->facing + (mi->mirror ? 768 : -768));
        motApproachSpeed(p, csTired(p, 6400), p->tiredness + 32);
        mtPlayerMoveStep(p);
    }
}

void afterTap(PlayerObject *p)
{
    motStepForward(p->motion.get());
    motMovePlayer(p, p->heading, p->ballAngle, csTired(p, 4864), 1024);
    if (p->waitFrames == 0) {
        csEnter(p, ACT_ST_RUN_TO_TARGET, 0);
        p->targetX = p->posX + 32.0f * p->velX;
        p->targetZ = p->posZ + 32.0f * p->velZ;
    }
    mtPlayerMoveStep(p);
}

void partnerWaits(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    if (motSpecialActionOf(mi->motionId) == 44 && motIsFinished(mi)) {
        // Three repeats from the sync-window start, then one from time 0:
        // the counter runs 0-3 and wraps.
        if (p->act.stateCount < 3) {
            p->act.stateCount = uint8_t(p->act.stateCount + 1);
            motStartAtTime(mi, mi->motionId, motRecTime(mi->record.syncStart));
        } else {
            p->act.stateCount = 0;
            motStartAtTime(mi, mi->motionId, 0.0f);
        }
    }
    if (matchState.ballOwnerId != 0)
        return;
    if (mi->motionId != MOT_ID_STAND) {
        motStart(mi, MOT_ID_STAND, 0.0f);
        motBlendSelf(mi, 8);
    }
    matchState.curDirBits = 0;
    actTryFirstTimeStrike(p);
}

}  // namespace

void actStateKickoff(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 0);
    switch (p->actSub) {
    case KO_TAKER: takerWaits(p); break;
    case KO_TAP: tapStep(p); break;
    case KO_AFTER: afterTap(p); break;
    case KO_PARTNER: partnerWaits(p); break;
    default: everybody(p); break;
    }
}
