// The replay: the cursor's moves through a clip, and the phase playing the
// kinds of a goal replay (first pass, goal camera, interactive) and an
// unknown kind.
#include <vector>

#include "prg/camera/cam_match.h"
#include "prg/camera/replay_play.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/replay_ring.h"
#include "tests/camera/cam_fixture.h"

namespace {

class ReplayPlayTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        motActorsCreate();
        gameSettings.frameRate = 60;
        // Nobody watches: the interactive pass ends once it stands still.
        gameSettings.sideController[0] = gameSettings.sideController[1] = 255;
        for (PlayerObject &p : motPlayers)
            p.motion->live = 1;
        ballObject.active = 1;
        for (MatchPadInput &in : matchPadInput)
            in = MatchPadInput{};
    }
    void TearDown() override
    {
        rplCursor = ReplayCursor{};
        rplRingReset(rplRing());
        for (MatchPadInput &in : matchPadInput)
            in = MatchPadInput{};
        camMatchReset();
        CameraTest::TearDown();
    }
    // A goal: the ball runs into the goal at +x over `frames` frames.
    static void recordGoal(int32_t frames)
    {
        rplClearBuffer();
        for (int32_t f = 0; f < frames; f++) {
            matchState.stoppageHold = 1;
            ballObject.posX = 12000.0f + float(f) * 40.0f;
            ballObject.posZ = 100.0f;
            ballObject.state = f == frames / 2 ? 4 : 1;
            for (PlayerObject &p : motPlayers)
                p.posX = float(p.id * 100 + f);
            rplRecordFrame();
        }
    }
    static void replayStart(uint8_t kind)
    {
        rplKindSet(kind);
        phase(MT_PHASE_REPLAY, RPL_STEP_BEGIN);
    }
    static bool replaying() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_REPLAY && mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_MATCH; }
};

TEST_F(ReplayPlayTest, CursorMovesInEighthsWithinTheClip)
{
    rplCursor.clipStart = 290;
    rplCursor.clipEnd = 10;   // the clip wraps the ring's end
    matchState.replayFrame = 299;
    rplCursor.sub = 4;
    rplAdvance(6, 0, 0);
    EXPECT_EQ(matchState.replayFrame, 0);
    EXPECT_EQ(rplCursor.sub, 2);
    EXPECT_EQ(rplPlaybackPosition(), 6);   // across the wrap, not -2394
    rplAdvance(4, 1, 0);
    EXPECT_EQ(matchState.replayFrame, 299);
    EXPECT_EQ(rplPlaybackPosition(), -4);
    EXPECT_EQ(rplCursor.near[3], 0);
    EXPECT_EQ(rplCursor.near[4], 1);

    rplSeekFrame(100);   // outside the clip: ignored
    EXPECT_EQ(matchState.replayFrame, 299);
    rplSeekFrame(5);
    EXPECT_EQ(matchState.replayFrame, 5);
    EXPECT_EQ(rplCursor.sub, 0);

    // Three moves of 3 cross one frame and leave 1.
    for (int i = 0; i < 3; i++)
        rplAdvance(3, 0, 0);
    EXPECT_EQ(matchState.replayFrame, 6);
    EXPECT_EQ(rplCursor.sub, 1);
    // The doubling flag moves twice the eighths.
    rplAdvance(4, 0, 1);
    EXPECT_EQ(matchState.replayFrame, 7);
    EXPECT_EQ(rplCursor.sub, 1);
    rplAdvance(9, 0, 0);   // above 8: nothing
    EXPECT_EQ(rplCursor.sub, 1);

    // At the clip end forward moves stay there with sub-step 0; the
    // neighbours after it are the end itself.
    rplSeekFrame(10);
    for (int i = 0; i < 3; i++)
        rplAdvance(5, 0, 0);
    EXPECT_EQ(matchState.replayFrame, 10);
    EXPECT_EQ(rplCursor.sub, 0);
    EXPECT_EQ(rplCursor.near[3], 10);
    EXPECT_EQ(rplCursor.near[4], 10);
    // And at the start backward moves stay there.
    rplSeekFrame(290);
    rplAdvance(8, 1, 0);
    EXPECT_EQ(matchState.replayFrame, 290);
    EXPECT_EQ(rplCursor.near[0], 290);
    EXPECT_EQ(rplCursor.near[1], 290);
}

// A goal replay chains its kinds 0 -> 5 -> 8 -> 9 and then hands over to
// the kick-off's loading scene; a skip in the first pass goes straight to
// the interactive pass.
TEST_F(ReplayPlayTest, GoalReplayChainsItsPasses)
{
    for (bool skip : {false, true}) {
        recordGoal(60);
        replayStart(RPL_KIND_GOAL);
        std::vector<uint8_t> kinds;
        for (int f = 0; f < 5000 && replaying(); f++) {
            if (mtPhaseGet(MT_LEVEL_STEP) == RPL_STEP_BEGIN)
                kinds.push_back(rplKindGet());
            matchPadInput[0].pressed = skip && rplKindGet() == RPL_KIND_GOAL_FIRST_PASS && f == 10 ? 0x30000 : 0;
            rplPhaseHandler();
            camUpdate();
        }
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_LOAD) << skip;
        std::vector<uint8_t> want = skip ? std::vector<uint8_t>{RPL_KIND_GOAL, RPL_KIND_GOAL_VIEWER}
                                         : std::vector<uint8_t>{RPL_KIND_GOAL, RPL_KIND_GOAL_CAMERA, RPL_KIND_GOAL_VIEWER};
        EXPECT_EQ(kinds, want) << skip;
        EXPECT_EQ(rplCursor.posed, 0);
        EXPECT_FALSE(rplFrameRecorded(rplRing()->frame[0]));   // the ring is emptied for the kick-off
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    }
}

// A kind without handlers plays one eighth a frame and ends as a goal's.
TEST_F(ReplayPlayTest, UnknownKindPlaysAtOneEighth)
{
    recordGoal(20);
    replayStart(10);
    rplPhaseHandler();   // begin
    ASSERT_EQ(mtPhaseGet(MT_LEVEL_STEP), RPL_STEP_PLAY);
    uint16_t start = rplPosition();
    int frames = 0;
    while (replaying() && mtPhaseGet(MT_LEVEL_STEP) == RPL_STEP_PLAY && frames < 1000) {
        rplPhaseHandler();
        frames++;
        if (frames == 5) {
            EXPECT_EQ(rplPosition(), start + 5);
        }
    }
    EXPECT_EQ(frames, 19 * 8);
    rplPhaseHandler();   // the end
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_LOAD);
}

// An empty ring ends the replay at once.
TEST_F(ReplayPlayTest, EmptyRingEndsAtOnce)
{
    rplClearBuffer();
    replayStart(RPL_KIND_GOAL);
    rplPhaseHandler();
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_LOAD);
}

}  // namespace
