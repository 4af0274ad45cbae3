// The saved replay: operation 21 writes the ring image behind a head of
// 37156 bytes; operation 6 takes it back into the ring for a playback in
// game mode 10, but only a record that holds a replay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "prg/data/save_ctrl.h"
#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/record/replay_ring.h"
#include "prg/matchflow/matchflow.h"
#include "tools/match_runner/runner_setup.h"

namespace {

class ReplayFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerSetup setup;
        ASSERT_TRUE(runnerSetup(setup));
        char tmpl[] = "/tmp/tl_replay_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        ASSERT_TRUE(savRootSet(root.c_str()));
        savReset();
        mflReplaySaveKindRegister();
        MatchSetupOptions o = mtMatchSetupDefaults();
        o.team[0] = 64;
        o.team[1] = 65;
        mflReplayFixtureKeep(o);
    }
    void TearDown() override
    {
        savReset();
        savRootSet(nullptr);
        std::filesystem::remove_all(root);
        rplRingReset(rplRing());
        gameSettings.matchType = 0;
    }
    static int32_t run(int32_t op)
    {
        if (!savOpStart(op, 0))
            return -1;
        for (int f = 0; f < 100; f++)
            if (savOpRun())
                return savGetResult();
        return -2;
    }
    std::string root;
};

TEST_F(ReplayFile, SavedReplayComesBackAsTheRingOfAPlayback)
{
    ReplayRing *ring = rplRing();
    rplRingReset(ring);
    for (int i = 20; i < 80; i++) {
        ring->frame[i].ball[0] = int16_t(i * 10);
        ring->frame[i].actor[3].pos[0] = int16_t(-i);
    }
    ring->recorded = 1;
    rplCursor.clipStart = 20;
    gameSettings.currentPeriod = 1;
    std::unique_ptr<ReplayRing> saved(new ReplayRing(*ring));
    ASSERT_EQ(run(21), SAV_RESULT_SAVED);
    std::string file = root + "/save/folder1/kind06.sav";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 8u + 37156u + uint32_t(sizeof(ReplayRing)));

    rplRingReset(ring);
    matchState.replayFrame = 0;
    gameSettings.matchType = 0;
    ASSERT_EQ(run(6), SAV_RESULT_LOADED);
    EXPECT_EQ(mflReplayLoaded(), 1);
    EXPECT_EQ(std::memcmp(ring, saved.get(), sizeof(ReplayRing)), 0);
    EXPECT_EQ(gameSettings.matchType, 10u);
    EXPECT_EQ(matchState.replayFrame, 20);
    EXPECT_EQ(matchState.savedPeriod, 1);

}

// A record whose ring holds no recorded frame is refused: the ring being
// shown stays as it was and no playback starts.
TEST_F(ReplayFile, ARecordWithoutAReplayIsRefused)
{
    ReplayRing *ring = rplRing();
    rplRingReset(ring);
    ASSERT_EQ(run(21), SAV_RESULT_SAVED);
    ring->frame[5].ball[0] = 77;
    ring->recorded = 1;
    gameSettings.matchType = 0;
    ASSERT_EQ(run(6), SAV_RESULT_LOADED);   // the file itself is sound
    EXPECT_EQ(mflReplayLoaded(), 0);
    EXPECT_EQ(ring->frame[5].ball[0], 77);
    EXPECT_EQ(gameSettings.matchType, 0u);
}

// A head whose start frame lies outside the ring is refused with the rest
// of the record.
TEST_F(ReplayFile, AStartFrameOutsideTheRingIsRefused)
{
    ReplayRing *ring = rplRing();
    rplRingReset(ring);
    ring->frame[30].ball[0] = 5;
    ring->recorded = 1;
    rplCursor.clipStart = RPL_FRAMES;
    ASSERT_EQ(run(21), SAV_RESULT_SAVED);
    rplCursor.clipStart = 0;
    ring->frame[30].ball[0] = 77;
    gameSettings.matchType = 0;
    ASSERT_EQ(run(6), SAV_RESULT_LOADED);   // the file itself is sound
    EXPECT_EQ(mflReplayLoaded(), 0);
    EXPECT_EQ(ring->frame[30].ball[0], 77);
    EXPECT_EQ(gameSettings.matchType, 0u);
}

}  // namespace
