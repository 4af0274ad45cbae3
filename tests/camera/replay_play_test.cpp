// The replay: the cursor's moves through a clip, and the phase playing the
// kinds of a goal replay (first pass, goal camera, interactive), the end of
// a foul replay and an unknown kind.
#include <vector>

#include "prg/camera/cam_director.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/replay_local.h"
#include "prg/camera/replay_play.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/people/pads.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/replay_ring.h"
#include "prg/motion/pose.h"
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
    // A move that lands on the clip end drops its eighths there; the frame
    // before the end has the end as both later neighbours.
    rplSeekFrame(9);
    EXPECT_EQ(rplCursor.near[3], 10);
    EXPECT_EQ(rplCursor.near[4], 10);
    rplAdvance(4, 0, 0);
    rplAdvance(6, 0, 0);
    EXPECT_EQ(matchState.replayFrame, 10);
    EXPECT_EQ(rplCursor.sub, 0);
    // And at the start backward moves stay there.
    rplSeekFrame(290);
    rplAdvance(8, 1, 0);
    EXPECT_EQ(matchState.replayFrame, 290);
    EXPECT_EQ(rplCursor.near[0], 290);
    EXPECT_EQ(rplCursor.near[1], 290);
}

// The viewer's pad: the stick by the speed table, the fast button, the
// normal half pace of auto-play; and the camera: a press cycles the
// variant and scales the distance by the new variant's factor, held
// buttons turn and move it, and the distance is held in the variant's band.
TEST_F(ReplayPlayTest, ViewerPadMovesTheCursorAndTheCamera)
{
    const struct {
        uint8_t  dir, strength;
        uint32_t held;
        uint8_t  autoPlay;
        int32_t  eighths;
    } moves[] = {{2, 7, 0, 1, 6}, {2, 13, 0, 1, 2}, {8, 8, 0, 1, -8}, {0, 0, 0x100000, 0, 2},
                 {0, 0, 0x100002, 1, 8}, {0, 0, 0, 1, 4}, {0, 0, 0, 0, 0}, {0, 0, 0x8, 1, -4}};
    rplCursor.viewerPort = 0;
    for (const auto &m : moves) {
        rplCursor.clipStart = 0;
        rplCursor.clipEnd = 100;
        matchState.replayFrame = 50;
        rplCursor.sub = 0;
        rplCursor.autoPlay = m.autoPlay;
        rplPlay.idle = 100;
        mtPadSticks.move[0] = PadStick{0, m.strength, m.dir};
        matchPadInput[0].held = m.held;
        rplInteractiveFrame();
        EXPECT_EQ(int32_t(rplPosition()) - 400, m.eighths) << int(m.dir) << " " << m.held;
    }
    mtPadSticks.move[0] = PadStick{};

    rplCursor.focus = 3;
    const struct {
        uint8_t  variant;
        int16_t  distance;
        uint32_t pressed, held;
        uint8_t  newVariant;
        int16_t  want;
        uint16_t angle;
    } cams[] = {
        {3, 0x2000, 0x20000, 0, 0, 6931, 0},  {0, 0x2000, 0x20000, 0, 1, 8378, 0},
        {1, 2000, 0x20000, 0, 2, 1030, 0},    {2, 2000, 0x20000, 0, 3, 4486, 0},
        {0, 10900, 0, 0x4, 0, 11008, 0},      {0, 600, 0, 0x1, 0, 496, 0},
        {1, 1300, 0, 0x1, 1, 1184, 0},        {2, 2300, 0, 0x4, 2, 2363, 0},
        {3, 31400, 0, 0x4, 3, 31488, 0},      {0, 5000, 0, 0x200000, 0, 5000, 256},
        {0, 5000, 0, 0x800000, 0, 5000, 0xff00},
    };
    for (const auto &c : cams) {
        camState.variant = c.variant;
        camState.distance = c.distance;
        camState.viewAngle = 0;
        matchPadInput[0].pressed = c.pressed;
        matchPadInput[0].held = c.held;
        rplCameraControl();
        EXPECT_EQ(camState.variant, c.newVariant) << int(c.variant) << " " << c.held;
        EXPECT_EQ(camState.distance, c.want) << int(c.variant) << " " << c.held;
        EXPECT_EQ(camState.viewAngle, c.angle) << int(c.variant) << " " << c.held;
    }
}

// The goal replay's match camera: the preset at the goal end the ball went
// in at, the far one when the play ran along the negative-z side; its
// second pass films from behind the goal when the last touch came near
// it, else from beside it.
TEST_F(ReplayPlayTest, GoalCamerasFollowWhereTheGoalCameFrom)
{
    const struct {
        float   side, z, touchX;
        int32_t preset;
        uint8_t variant;
    } cases[] = {{1.0f, 100.0f, 13000.0f, 16, RPL_CAM_GOAL_FOLLOW}, {1.0f, -6000.0f, 2000.0f, 17, RPL_CAM_GOAL_SIDE},
                 {-1.0f, 100.0f, 2000.0f, 12, RPL_CAM_GOAL_SIDE}, {-1.0f, -6000.0f, 13000.0f, 13, RPL_CAM_GOAL_FOLLOW}};
    for (const auto &c : cases) {
        rplClearBuffer();
        for (int32_t f = 0; f < 40; f++) {
            matchState.stoppageHold = 1;
            ballObject.posX = c.side * (c.touchX + float(f - 20) * 650.0f);
            ballObject.posZ = c.z;
            ballObject.state = f == 20 ? 4 : 1;
            rplRecordFrame();
        }
        rplCursor.clipStart = 0;
        rplCursor.clipEnd = 39;
        rplDeltaEncode(0);
        rplGoalCameraChoice();
        EXPECT_EQ(camMatchGetMode(), c.preset) << c.side << " " << c.z;
        rplGoalCamStart();
        EXPECT_EQ(camState.variant, c.variant) << c.side << " " << c.touchX;
    }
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
            // Between two recorded frames the actors are posed from a pair.
            EXPECT_NE(motPosePairOf(motPlayers[3].motion.index), nullptr);
        }
    }
    EXPECT_EQ(frames, 19 * 8);
    rplPhaseHandler();   // the end
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_LOAD);
    EXPECT_EQ(motPosePairOf(motPlayers[3].motion.index), nullptr);
}

// A skip between two recorded frames ends the replay there: no actor keeps
// the pose between them for the play that follows (the ball reads bodies).
TEST_F(ReplayPlayTest, SkipBetweenRecordedFramesLeavesNoPairBehind)
{
    recordGoal(20);
    replayStart(10);
    rplPhaseHandler();   // begin
    for (int f = 0; f < 5; f++)
        rplPhaseHandler();
    matchPadInput[0].pressed = MT_PAD_SKIP_REQUEST;
    rplPhaseHandler();   // the sixth eighth, then the skip
    ASSERT_NE(rplCursor.sub, 0);
    ASSERT_NE(motPosePairOf(motPlayers[3].motion.index), nullptr);
    matchPadInput[0].pressed = 0;
    rplPhaseHandler();   // the end
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_LOAD);
    for (const PlayerObject &p : motPlayers)
        EXPECT_EQ(motPosePairOf(p.motion.index), nullptr) << p.id;
}

// A foul replay's end runs the foul scene's follow-up: the player carried
// off goes beside the pitch.
TEST_F(ReplayPlayTest, FoulReplayEndsWithTheFoulScenesFollowUp)
{
    static int followUps;
    followUps = 0;
    MtPhaseFn saved = matchHandlers.foulReplayFollowUp;
    matchHandlers.foulReplayFollowUp = [] { followUps++; };
    EXPECT_EQ(rplKindHandlers(RPL_KIND_FOUL)->end(), 0);
    matchHandlers.foulReplayFollowUp = saved;
    EXPECT_EQ(followUps, 1);
}

// An empty ring ends the replay at once.
TEST_F(ReplayPlayTest, EmptyRingEndsAtOnce)
{
    rplClearBuffer();
    replayStart(RPL_KIND_GOAL);
    rplPhaseHandler();
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_LOAD);
}

// A goal that ends the match with nothing recorded (as after a penalty
// kick) goes to the period end, not to a kick-off, and leaves the players
// and the ball where the goal found them rather than where an earlier
// goal's replay kept them.
TEST_F(ReplayPlayTest, EmptyRingAfterAGoalThatEndsTheMatch)
{
    gameSettings.currentPeriod = 2;
    gameSettings.matchType = 0;
    matchSetup.goalRuleExtraTime = 1;
    rplCarry.savedX[5] = -7000.0f;
    rplCarry.savedBallX = -7000.0f;
    motPlayers[5].posX = 3000.0f;
    ballObject.posX = 13500.0f;
    rplClearBuffer();
    replayStart(RPL_KIND_GOAL);
    rplPhaseHandler();
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_MATCH);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_PERIOD_END);
    EXPECT_EQ(motPlayers[5].posX, 3000.0f);
    EXPECT_EQ(ballObject.posX, 13500.0f);
    gameSettings.currentPeriod = 0;
    matchSetup.goalRuleExtraTime = 0;
}

}  // namespace
