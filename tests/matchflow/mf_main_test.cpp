// The match main state machine: where a match leaves to, which loading it
// takes, what the attract demo skips, the replay-save offer, and a whole
// computer match run through every state of mode 8.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/heap.h"
#include "prg/data/save_ctrl.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/record/replay_kind.h"
#include "prg/matchflow/matchflow.h"
#include "shell/shell_modes.h"
#include "tests/support/testkit.h"
#include "tools/match_runner/runner_setup.h"
#include "tools/match_standin/standin.h"

namespace {

enum : int32_t { FRONT_END = SYS_MODE_SELECT, COMPETITION = SYS_MODE_CAREER };

// State 13 of a match of gameMode: the mode it leaves to.
int32_t leaveFrom(uint32_t gameMode, uint8_t toFrontEnd)
{
    gameSettings.matchType = gameMode;
    gameSettings.matchOption = MFL_OPTION_MATCH;
    gameSettings.leaveToFrontEnd = toFrontEnd;
    sysModeSet(0, SYS_MODE_MATCH);
    mflMatchMainStateSet(MFL_STATE_LEAVE);
    mflMatchMain();
    EXPECT_EQ(mflMatchMainState(), MFL_STATE_INIT) << gameMode;
    return sysModeGet(0);
}

TEST(MatchMain, LeavesToTheCompetitionOrTheFrontEndByGameMode)
{
    struct Case {
        uint32_t gameMode;
        int32_t  mode;
    };
    const Case cases[] = {
        {0, FRONT_END},  {1, COMPETITION}, {2, COMPETITION}, {3, FRONT_END},  {4, COMPETITION},
        {5, FRONT_END},  {6, FRONT_END},   {7, FRONT_END},   {8, FRONT_END},  {9, FRONT_END},
        {10, FRONT_END}, {11, FRONT_END},  {12, FRONT_END},  {13, COMPETITION}, {14, FRONT_END},
        {0x80000001u, FRONT_END},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(mflLeaveModeFor(c.gameMode), c.mode) << c.gameMode;
        EXPECT_EQ(leaveFrom(c.gameMode, 0), c.mode) << c.gameMode;
    }
    // The quit to the front end wins over a competition and is used up.
    for (uint32_t gameMode : {1u, 4u, 13u}) {
        EXPECT_EQ(leaveFrom(gameMode, 1), FRONT_END) << gameMode;
        EXPECT_EQ(gameSettings.leaveToFrontEnd, 0) << gameMode;
    }
}

TEST(MatchMain, ShootoutAndReplayAlwaysTakeTheFullLoading)
{
    for (uint32_t gameMode = 0; gameMode < 14; gameMode++) {
        bool alwaysFull = gameMode == MFL_GAME_SHOOTOUT || gameMode == MFL_GAME_REPLAY;
        EXPECT_EQ(mflLoadStateFor(gameMode, 0), MFL_STATE_LOAD_FULL) << gameMode;
        EXPECT_EQ(mflLoadStateFor(gameMode, 1), alwaysFull ? MFL_STATE_LOAD_FULL : MFL_STATE_LOAD_SHORT) << gameMode;
    }
}

// The attract demo's match: after its teardown no option save, no wait for
// the loading screen, and no change of mode; only its finished byte.
TEST(MatchMain, AttractDemoNeitherSavesOptionsNorChangesMode)
{
    tkHeapFresh();
    gameSettings.matchType = 0;
    gameSettings.matchOption = MFL_OPTION_DEMO;
    gameSettings.leaveToFrontEnd = 0;
    savMarkOptionsChanged(1);
    mflDemoFinished = 0;
    sysModeSet(0, SYS_MODE_MATCH);
    // From the teardown's step after the closing fade (the UI's fade does
    // not run here).
    const uint8_t afterFade = 1;
    mflMatchMainStateSet(MFL_STATE_UNLOAD);
    mtPhaseSet(MT_LEVEL_PHASE, afterFade);
    std::set<int32_t> seen;
    for (int frame = 0; frame < 100 && mflMatchMainState() != MFL_STATE_INIT; frame++) {
        mflMatchMain();
        seen.insert(mflMatchMainState());
    }
    EXPECT_EQ(mflMatchMainState(), MFL_STATE_INIT);
    for (int32_t state : {MFL_STATE_OPTIONS_ASK, MFL_STATE_OPTIONS_COVER, MFL_STATE_OPTIONS_SAVE})
        EXPECT_EQ(seen.count(state), 0u) << state;
    EXPECT_EQ(sysModeGet(0), SYS_MODE_MATCH);
    EXPECT_EQ(mflDemoFinished, 1);
    EXPECT_EQ(savOpState(), 0);
    gameSettings.matchOption = MFL_OPTION_MATCH;
}

// The option save's end (state 10) falls into the release (state 11) in
// the same call: the match modules go and the machine waits for the
// loading screen or leaves.
TEST(MatchMain, TheOptionSaveFallsIntoTheRelease)
{
    gameSettings.matchType = 0;
    gameSettings.matchOption = MFL_OPTION_MATCH;
    sysModeSet(0, SYS_MODE_MATCH);
    mflMatchMainStateSet(MFL_STATE_OPTIONS_SAVE);
    const uint8_t saveDone = 3;
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, saveDone);
    EXPECT_EQ(mflMatchMain(), 0);
    EXPECT_TRUE(mflMatchMainState() == MFL_STATE_LOADING_END || mflMatchMainState() == MFL_STATE_LEAVE)
        << mflMatchMainState();
    EXPECT_EQ(mtPhaseStateGet()[MT_LEVEL_SCENE], MT_SCENE_INTRO);
    mflMatchMainReset();
}

// The offer acts on a save that was asked for (state 2) alone, and always
// ends it as done (3).
TEST(MatchMain, ReplaySaveOfferActsOnlyOnAnAskedSave)
{
    for (uint8_t state : {0, 1, 3, 4, 255}) {
        rplSaveStateSet(state);
        for (int i = 0; i < 5; i++)
            mflReplaySaveOfferStep();
        EXPECT_EQ(rplSaveStateGet(), state);
        EXPECT_EQ(savOpState(), 0) << int(state);
    }
    rplSaveStateSet(2);
    int calls = 0;
    while (rplSaveStateGet() == 2 && calls < 1000) {
        mflReplaySaveOfferStep();
        calls++;
    }
    EXPECT_EQ(rplSaveStateGet(), 3);
    EXPECT_GE(calls, 3);   // request, run, done: one step a frame
    rplSaveStateSet(0);
}

// A whole computer match from mode 8's first state: it plays to its final
// whistle, tears down, and leaves to the front end in state 1, with every
// heap area holding as many blocks as before the match.
TEST(MatchMain, ComputerMatchRunsThroughEveryStateToTheFrontEnd)
{
    tkHeapFresh();
    RunnerSetup setup;
    setup.seed = 7;
    setup.motions = 1;
    ASSERT_TRUE(runnerSetup(setup));
    runnerActorsShow();
    gameSettings.matchType = 0;
    gameSettings.matchOption = MFL_OPTION_MATCH;
    gameSettings.leaveToFrontEnd = 0;
    std::vector<uint32_t> liveBefore;
    for (int32_t area = 1; area <= 13; area++)
        liveBefore.push_back(memAreaLiveCount(area));

    sysModeSet(0, SYS_MODE_MATCH);
    mflMatchMainReset();
    std::vector<int32_t> states;
    uint8_t periodAtEnd = 255;
    for (uint32_t frame = 0; frame < 400000 && sysModeGet(0) == SYS_MODE_MATCH; frame++) {
        int32_t before = mflMatchMainState();
        mflMatchMain();
        standinHudPoll();   // the HUD's task, once a frame
        int32_t now = mflMatchMainState();
        if (before == MFL_STATE_PLAY && now == MFL_STATE_UNLOAD)
            periodAtEnd = gameSettings.currentPeriod;
        if (states.empty() || states.back() != now)
            states.push_back(now);
    }
    EXPECT_EQ(sysModeGet(0), FRONT_END);
    EXPECT_EQ(mflMatchMainState(), MFL_STATE_INIT);
    EXPECT_EQ(states, (std::vector<int32_t>{MFL_STATE_LOAD_FULL, MFL_STATE_SCENE_START, MFL_STATE_PLAY,
                                            MFL_STATE_UNLOAD, MFL_STATE_OPTIONS_ASK, MFL_STATE_RELEASE,
                                            MFL_STATE_LOADING_END, MFL_STATE_INIT}));
    EXPECT_EQ(periodAtEnd, 1);   // the second half's whistle
    for (int32_t area = 1; area <= 13; area++)
        EXPECT_EQ(memAreaLiveCount(area), liveBefore[size_t(area - 1)]) << "area " << area;
}

}  // namespace
