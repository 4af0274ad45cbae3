#include "tools/match_runner/cpu_match.h"

#include <cstring>

#include "prg/ai/ai.h"
#include "prg/ai/stand_ai.h"
#include "prg/ai/team/nearest.h"
#include "prg/match/squad.h"
#include "prg/data/db_records.h"
#include "prg/match_db/db_bridge.h"
#include "prg/match/hash.h"
#include "prg/match/match.h"
#include "prg/match/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tools/match_runner/runner_setup.h"
#include "tools/match_runner/script.h"

// Side 0's centre forward takes the kick-off.
static const uint8_t kKickoffTaker = 10;

bool runnerCpuMatchStart(uint32_t seed, int fps)
{
    RunnerSetup setup;
    setup.seed = seed;
    setup.fps = fps;
    setup.motions = 1;
    if (!runnerSetup(setup))
        return false;
    runnerActorsShow();
    runnerPhaseStandIn(1);
    // The teams' active strategies: formation positions and the formation
    // codes the shape reads.
    dbApplyTeamPlanToActors();
    for (int id = 1; id <= 22; id++) {
        PlayerObject *p = &motPlayers[id];
        p->outfield = mtActiveStrategy(p->team & 1).posCode[(id - 1) % 11];
        aiStandKickoffPlace(id, &p->posX, &p->posZ);
        p->targetX = p->posX;
        p->targetZ = p->posZ;
        p->cpuCapable = 1;
        p->actState = 7;
        p->aiBehaviour = 0;
    }
    PlayerObject *taker = &motPlayers[kKickoffTaker];
    taker->posX = -200.0f;
    taker->posZ = 0.0f;
    runnerBallAtRest(0.0f, -28.0f, 0.0f);
    matchState.ballOwnerId = kKickoffTaker;
    matchState.sideDefending[taker->team & 1] = 0;
    matchState.sideDefending[(taker->team & 1) ^ 1] = 1;
    // No pass is being watched for offside: a window left at 0 would call
    // the first frame offside and hold the match in that phase.
    matchState.offsideWindow = 0x7fff;
    // No foul is waiting to be called (0 would be a stop at once).
    matchState.pendingStop = 0x7fff;
    // Nor did a period start: without time on the clock the whistle would
    // end the period at once.  The computer match gets ten minutes.
    if (matchState.periodFramesLeft == 0)
        matchState.periodFramesLeft = 600u * (gameSettings.frameRate ? gameSettings.frameRate : 60u);
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    // The match set-up's chaser update: both sides have their pair from the
    // first frame.
    aiChaserUpdate(2);
    aiChaserUpdate(13);
    return true;
}

void runnerCpuMatchPlay(uint32_t frames, CpuMatchReport *report, CpuMatchObserver observer, void *ctx)
{
    std::memset(report, 0, sizeof *report);
    uint8_t last[3];
    std::memcpy(last, mtPhaseStateGet(), 3);
    uint32_t run = 0;
    for (uint32_t frame = 1; frame <= frames; frame++) {
        mtMatchTick();
        for (int id = 1; id <= 22; id++)
            report->behaviourFrames[motPlayers[id].aiBehaviour] += 1;
        uint8_t owner = matchState.ballOwnerId;
        if (owner >= 1 && owner <= 22 && motPlayers[owner].aiBehaviour == 12)
            report->planFrames[motPlayers[owner].aiWork[0] & 0xff] += 1;
        report->watchdogReports += static_cast<uint32_t>(motWatchdogStep(600));
        const uint8_t *now = mtPhaseStateGet();
        run = std::memcmp(now, last, 3) == 0 ? run + 1 : 1;
        std::memcpy(last, now, 3);
        if (run > report->longestPhaseRun) {
            report->longestPhaseRun = run;
            std::memcpy(report->longestPhase, now, 3);
        }
        report->frames = frame;
        if (observer)
            observer(frame, ctx);
    }
    report->hash = mtStateHash();
}
