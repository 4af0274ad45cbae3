// Resumption of play once the taker has played the ball.
#include <cstring>

#include "prg/match/restart/restart.h"

#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/people/squad.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// ---------------------------------------------------------------------------
// Resumption.

void mtPlayersResetForRestart()
{
    bool kickoff = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_KICKOFF;
    for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        motEndBlend(p->motion.get());
        mtMdl.lodLockSet(id, 0);   // a scene's close-up lock ends with the restart
        p->ballAngle = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ));
        p->actPending = ACT_NO_STATE;
        if (kickoff)
            p->match.kickoffFlag = 1;
    }
    mtFrameIntervalRequest();
    mtCameraModeRequest(MT_CAM_MODE_STANDARD);
    ballTouchRepeatSave();
    ballNetClothReset();
    // The restart's taker is remembered only while it lasts (the choice
    // keeps him through the restart's steps and the team-plan screens);
    // the next restart chooses afresh.
    std::memset(matchState.restartTakerMark, 0, sizeof matchState.restartTakerMark);
    mtRestartStateReset();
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
