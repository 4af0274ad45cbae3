// Stand-ins for the restart services shared by every restart phase, until
// the restart machinery is built: the restart timers, the restart camera,
// and the resumption of play in phase 1.  Each does the part the kick-off
// and the goal line rely on (timers, camera, clock, the pending-rule words,
// phase 1); the line-up work, the statistics and the network steps wait for
// their own code.
#include "prg/match/actors.h"
#include "prg/match/camera.h"
#include "prg/match/fade.h"
#include "prg/match/flags.h"
#include "prg/match/geometry.h"
#include "prg/match/kick.h"
#include "prg/match/kickoff.h"
#include "prg/match/match.h"
#include "prg/match/pads.h"
#include "prg/match/squad.h"
#include "prg/match/training.h"
#include "prg/match/ball.h"
#include "prg/motion/actor.h"
#include "prg/match/svc_net.h"

void mtRestartBegin()
{
    uint32_t r = gameSettings.frameRate;
    if (!mtFadeScreenClear()) {
        matchState.restartDelay = 0;
        matchState.stoppageFrames = 0;
        return;
    }
    matchState.restartDelay = static_cast<uint16_t>(r / 2);
    matchState.stoppageFrames = static_cast<int32_t>(r + matchState.restartDelay);
    if (gameSettings.matchType == 5 && !mtNet.isActive())
        matchState.stoppageFrames = static_cast<int32_t>(2 * r);
}

void mtRestartCamera()
{
    mtControlKindRefresh();
    switch (mtPhaseGet(MT_LEVEL_PHASE)) {
    case MT_PHASE_KICKOFF: mtCameraModeRequest(2); break;
    case MT_PHASE_FREE_KICK: mtCameraModeRequest(7); break;
    default: mtCameraModeRequest(3); break;
    }
}

void mtPlayersResetForRestart()
{
    bool kickoff = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_KICKOFF;
    for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        p->ballAngle = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ));
        p->actPending = 255;
        if (kickoff)
            p->match.kickoffFlag = 1;
    }
    mtFrameIntervalRequest();
    mtCameraModeRequest(3);
    ballTouchRepeatSave();
    bool hidden = gameSettings.matchOption == 4 || (gameSettings.matchOption == 6 && mtTrainingKindIs2());
    mtReqHudVisible(hidden ? 0 : 1);
    if (gameSettings.matchType == 5) {
        matchState.addedTimeFrames = static_cast<int16_t>(16 * gameSettings.frameRate);
        matchState.clockRunning = 0;
    } else {
        mtReqScoreClockB();
        matchState.clockRunning = 1;
    }
    matchState.offsideSide = 255;
    matchState.offsideMask = 0;
    matchState.offsideWindow = 0x7fff;
    matchState.pendingStop = 0x7fff;
    matchState.deflectTimer = 0;
    matchState.advantageShow = 0;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    mtPlayersTirednessUpdate();
    matchState.restartRefId = 0;
}
