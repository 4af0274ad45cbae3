// Computer managers in acting runner matches: fifty seeds play to the
// second half (the first half shortened, some players tired at half-time)
// and the managers keep within the allowed substitutions, queue them only
// when the match asks (period starts, kick-offs, offsides), keep the
// attitude in 0-4 stepping only in its two-second windows, and leave a team
// with a controller alone.
#include "prg/ai/ai.h"
#include "prg/ai/manager/manager.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/standin/stand_states.h"
#include "tools/match_standin/setup.h"
#include "tools/match_standin/standin.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/runner_setup.h"
#include "prg/matchflow/mf_break.h"
#include <gtest/gtest.h>

namespace {

struct MgrWatch {
    int32_t queuedInCalls = 0;   // substitutions queued inside the manager's calls this frame
    uint32_t calls = 0, queuedTotal = 0;
    uint32_t outsideCalls = 0, overLimit = 0, attitudeRange = 0, attitudeWindow = 0, controlled = 0;
};
MgrWatch g_mgrWatch;

int32_t pendingSum() { return matchState.subsPending[0] + matchState.subsPending[1]; }
// Substitutions queued so far, made or still waiting: the restarts carry the
// waiting ones out, which moves them from one count to the other.
int32_t queuedSum() { return pendingSum() + matchState.subsMade[0] + matchState.subsMade[1]; }

int32_t countedRun()
{
    int32_t before = pendingSum();
    int32_t r = aiSubstitutionsRun();

    g_mgrWatch.calls += 1;
    g_mgrWatch.queuedInCalls += pendingSum() - before;
    return r;
}
void countedPeriodStart() { countedRun(); }

void tireSome()
{
    for (auto &team : mtPlayerRecords)
        for (int slot = 0; slot < MT_SQUAD_SLOTS; slot += 3)
            team[slot].stamina = uint32_t(team[slot].staminaMax / 100 * 10);
}

}  // namespace

TEST(ManagerMatch, FiftySeedsKeepTheManagersRules)
{
    for (uint32_t seed = 1; seed <= 50; seed++) {
        RunnerSetup setup;
        setup.seed = seed;
        setup.motions = 1;
        ASSERT_TRUE(runnerSetup(setup));
        mtStandPuppetsActing(1);
        matchSetup.subsSetting = 4;
        if (seed & 1) {
            // A controller on team 1 (nobody presses it).
            mtPadSlots[0].port = 0;
            mtPadSlots[0].team = 1;
        }
        MtTeamAiService team = mtTeamAi;
        team.substitutionsRun = countedRun;
        mtTeamAiServiceSet(&team);
        mtPrePlay.aiSubstitutionsRun = countedPeriodStart;
        g_mgrWatch = MgrWatch{};
        uint8_t attitude[2] = {matchState.pressMode[0], matchState.pressMode[1]};
        bool shortened = false, tired = false;
        uint32_t secondHalfFrames = 0;
        for (uint32_t frame = 0; frame < 8000 && secondHalfFrames < 1200; frame++) {
            int32_t before = queuedSum();
            g_mgrWatch.queuedInCalls = 0;
            uint32_t tick = gameSettings.matchFrame;
            mtMatchTick();
            standinHudPoll();
            if (gameSettings.matchEnded) {
                if (!mflBreakWithoutMenu())
                    break;
                // The break's stamina recovery has run: tired again for the
                // second half.
                if (tired)
                    tireSome();
            }
            if (queuedSum() - before != g_mgrWatch.queuedInCalls)
                g_mgrWatch.outsideCalls++;
            g_mgrWatch.queuedTotal += uint32_t(g_mgrWatch.queuedInCalls);
            uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);

            bool play = mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_MATCH;
            if (play && phase == MT_PHASE_IN_PLAY && gameSettings.currentPeriod == 0 && !shortened) {
                matchState.periodFramesLeft = 600;   // a short first half
                shortened = true;
            }
            if (play && phase == MT_PHASE_PERIOD_END && !tired) {
                tireSome();
                tired = true;
            }
            if (gameSettings.currentPeriod == 1 && play && phase == MT_PHASE_IN_PLAY)
                secondHalfFrames++;
            for (int t = 0; t < 2; t++) {
                if (matchState.subsMade[t] + matchState.subsPending[t] > matchSetup.subsSetting + 3)
                    g_mgrWatch.overLimit++;
                uint8_t a = matchState.pressMode[t];
                if (a > 4)
                    g_mgrWatch.attitudeRange++;
                uint32_t cycle = 2u * gameSettings.frameRate;
                if (a != attitude[t] && tick % cycle > 3 && gameSettings.matchFrame % cycle > 3)
                    g_mgrWatch.attitudeWindow++;
                attitude[t] = a;
                if (aiTeamController(t) != 255 && aiCpuManagesSide(t) != 0)
                    g_mgrWatch.controlled++;
            }
        }
        EXPECT_TRUE(tired) << "seed " << seed;
        EXPECT_EQ(g_mgrWatch.outsideCalls, 0u) << "seed " << seed;
        EXPECT_EQ(g_mgrWatch.overLimit, 0u) << "seed " << seed;
        EXPECT_EQ(g_mgrWatch.attitudeRange, 0u) << "seed " << seed;
        EXPECT_EQ(g_mgrWatch.attitudeWindow, 0u) << "seed " << seed;
        EXPECT_EQ(g_mgrWatch.controlled, 0u) << "seed " << seed;
        EXPECT_GT(g_mgrWatch.calls, 0u) << "seed " << seed;
        if (seed & 1) {
            EXPECT_EQ(matchState.subsPending[1] + matchState.subsMade[1], 0) << "seed " << seed;
        }
        // Tired players at half-time: the managers act in at least one seed.
        static uint32_t queuedSeeds;
        queuedSeeds += g_mgrWatch.queuedTotal > 0 ? 1 : 0;
        if (seed == 50) {
            EXPECT_GT(queuedSeeds, 0u);
        }
    }
    mtStandPuppetsActing(0);
}
