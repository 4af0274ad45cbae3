// The command list's instant replay: refused while the ring holds no
// frame; otherwise the list hides, the match plays its replay phase with
// the instant kind, and when the phase is over the pause comes back, the
// recorder is re-armed and the list is shown again.
#include <cstring>

#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/replay_ring.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_replay_cmd.h"
#include "tests/matchflow/menu_fixture.h"
#include "tests/support/testkit.h"

namespace {

class ReplayCommandTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        ASSERT_NE(tkRecordingStart(640, 480), nullptr);
        rplRingReset(rplRing());
        gameSettings.paused = MFL_PAUSE_OPEN;
        gameSettings.pauseOpener = 0;
        ASSERT_EQ(mflCmdListOpen(), 1);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        rplKindSet(3);
        cues();
    }
    void TearDown() override
    {
        rplKindSet(0);
        MenuTest::TearDown();
        tkRecordingStop();
    }
    // A recorded frame behind the current index, with the recorder armed.
    static void recordOne()
    {
        matchState.replayFrame = 5;
        rplRing()->frame[4].ball[0] = 0;
        matchState.stoppageHold = 1;
    }
};

TEST_F(ReplayCommandTest, WithoutARecordedFrameTheRowRefuses)
{
    matchState.stoppageHold = 1;
    mflReplayOpen(0, 0, 0, -1);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008005"});
    EXPECT_EQ(mflReplayCommand(), nullptr);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_FREE_KICK);
    // A frame recorded but the recorder disarmed counts as none too.
    recordOne();
    matchState.stoppageHold = 0;
    mflReplayOpen(0, 0, 0, -1);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008005"});
}

TEST_F(ReplayCommandTest, TheReplayPhaseRunsAndTheListReturnsWhenItEnds)
{
    recordOne();
    mflReplayOpen(0, 0, 0, -1);
    ASSERT_NE(mflReplayCommand(), nullptr);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008000"});
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_REPLAY);
    EXPECT_EQ(rplKindGet(), 7);
    EXPECT_EQ(gameSettings.paused, MFL_PAUSE_RUNNING);
    EXPECT_EQ(gameSettings.playRunning, 0);
    EXPECT_EQ(matchState.stoppageHold, 0);

    frames(10);
    ASSERT_NE(mflReplayCommand(), nullptr);
    EXPECT_EQ(gameSettings.paused, MFL_PAUSE_RUNNING);
    // The replay's end puts the match back in its phase.
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    frames(1);
    EXPECT_EQ(gameSettings.paused, MFL_PAUSE_OPEN);
    ASSERT_NE(mflReplayCommand(), nullptr);
    frames(4);
    EXPECT_EQ(mflReplayCommand(), nullptr);
    EXPECT_EQ(gameSettings.playRunning, 1);
    EXPECT_EQ(matchState.stoppageHold, 1);
    EXPECT_EQ(rplKindGet(), 3);
    EXPECT_NE(mflCmdList(), nullptr);
}

}  // namespace
