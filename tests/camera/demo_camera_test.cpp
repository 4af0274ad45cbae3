// The attract demo camera: the shot a playlist entry picks, the cycles'
// start moving on by one per attract run, the eye's place along each path
// (eased or linear, mirrored for the negative-x goal), the player shot's
// eye beyond the player, and the target held once the ball crosses a goal
// line.
#include <cmath>

#include "prg/camera/demo_camera.h"
#include "prg/camera/demo_player.h"
#include "prg/match/record/replay_ring.h"
#include "tests/camera/cam_fixture.h"

namespace {

class DemoCameraTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        camDemo = DemoCameraState{};
        rplRingReset(rplRing());
        rplCursor = ReplayCursor{};
        rplCursor.clipEnd = 100;
        endBall(5000, 100);
    }
    void TearDown() override
    {
        camDemo = DemoCameraState{};
        rplCursor = ReplayCursor{};
        rplRingReset(rplRing());
        CameraTest::TearDown();
    }
    // The ball's x and z in the clip's end frame.
    static void endBall(int16_t x, int16_t z)
    {
        rplRing()->frame[rplCursor.clipEnd].ball[0] = x;
        rplRing()->frame[rplCursor.clipEnd].ball[2] = z;
    }
    // A run seeded at running number n, so the cycles start at n mod 6/4.
    static void runFrom(uint32_t n)
    {
        camDemo.seeded = 1;
        camDemo.running = n;
        camDemoCameraReset();
    }
};

TEST_F(DemoCameraTest, EntryPicksTheShot)
{
    struct Case {
        uint8_t choice, actor, type, kind;
    } cases[] = {
        {1, 5, 6, CAM_DEMO_OVER_BALL},  {2, 5, 7, CAM_DEMO_OVER_ACTOR}, {3, 5, 8, CAM_DEMO_BALL},
        {4, 5, 3, CAM_DEMO_OVER_ACTOR},   // actor cycle position 1
        {0, 5, 3, CAM_DEMO_BALL},         // ball cycle position 1
        // actor 0 or above 22: the next ball-cycle shot, whatever the choice
        {2, 0, 3, CAM_DEMO_BALL},  {1, 23, 3, CAM_DEMO_BALL}, {4, 255, 3, CAM_DEMO_BALL},
    };
    for (const Case &c : cases) {
        runFrom(1);   // ball cycle 1 (type 3), actor cycle 1 (type 3)
        camDemoCameraSetup(c.choice, c.actor);
        EXPECT_EQ(camDemo.shotType, c.type) << int(c.choice) << " " << int(c.actor);
        EXPECT_EQ(camDemo.targetKind, c.kind) << int(c.choice) << " " << int(c.actor);
        EXPECT_EQ(camDemo.runState, CAM_DEMO_SET_UP);
    }
}

TEST_F(DemoCameraTest, CyclesStepAndRunsStartOneLater)
{
    const uint8_t ballTypes[] = {0, 3, 4, 1, 2, 5, 0};
    runFrom(0);
    for (uint8_t want : ballTypes) {
        camDemoCameraSetup(0, 0);
        EXPECT_EQ(camDemo.shotType, want);
    }
    const uint8_t actorTypes[] = {0, 3, 1, 2, 0};
    for (uint8_t want : actorTypes) {
        camDemoCameraSetup(4, 9);
        EXPECT_EQ(camDemo.shotType, want);
    }
    // Two runs in a row: positions 2 and then 3 of the ball cycle.
    runFrom(2);
    camDemoCameraSetup(0, 0);
    EXPECT_EQ(camDemo.shotType, 4);
    camDemoCameraReset();
    camDemoCameraSetup(0, 0);
    EXPECT_EQ(camDemo.shotType, 1);
    EXPECT_EQ(camDemo.running, 4u);
    runFrom(9999);
    EXPECT_EQ(camDemo.running, 0u);
    EXPECT_EQ(camDemo.ballCycle, 9999u % 6);
    // The first run of the program draws its start below 100.
    camDemo = DemoCameraState{};
    camDemoCameraReset();
    EXPECT_EQ(camDemo.seeded, 1u);
    EXPECT_GE(camDemo.running, 1u);
    EXPECT_LE(camDemo.running, 100u);
}

// The raw eye at t = 0.5: an eye already standing there does not move.
TEST_F(DemoCameraTest, EyeAtHalfTime)
{
    struct Case {
        uint8_t choice, actor, typeWanted;
        int16_t endX;
        float x, y, z;
    } cases[] = {
        // types 0-5 eased: three quarters along
        {0, 0, 0, 5000, 13000.0f - 6000.0f * 0.75f, -50.0f - 950.0f * 0.75f, 9500.0f - 500.0f * 0.75f},
        {0, 0, 0, -5000, -(13000.0f - 6000.0f * 0.75f), -50.0f - 950.0f * 0.75f, 9500.0f - 500.0f * 0.75f},
        {0, 0, 0, 0, -(13000.0f - 6000.0f * 0.75f), -50.0f - 950.0f * 0.75f, 9500.0f - 500.0f * 0.75f},
        // type 6 linear, z mirrored for a ball ending at z above 0
        {1, 3, 6, 5000, 14500.0f, -312.0f, -(234.75f + 156.5f) / 2.0f},
        {1, 3, 6, -5000, -14500.0f, -312.0f, -(234.75f + 156.5f) / 2.0f},
        // type 8 linear, across the pitch from the ball
        {3, 3, 8, -5000, -8000.0f, -1300.0f, -700.0f},
    };
    for (const Case &c : cases) {
        endBall(c.endX, 100);
        ballObject.posZ = 700.0f;
        runFrom(0);
        camDemoCameraSetup(c.choice, c.actor);
        ASSERT_EQ(camDemo.shotType, c.typeWanted);
        matchState.replayFrame = 10;
        camDemoCameraUpdate();
        camDemo.position = 400 - 6;
        camDemo.eye[0] = c.x, camDemo.eye[1] = c.y, camDemo.eye[2] = c.z;
        camDemoCameraUpdate();
        EXPECT_NEAR(camDemo.eye[0], c.x, 0.01f) << int(c.typeWanted) << " end x " << c.endX;
        EXPECT_NEAR(camDemo.eye[1], c.y, 0.01f) << int(c.typeWanted) << " end x " << c.endX;
        EXPECT_NEAR(camDemo.eye[2], c.z, 0.01f) << int(c.typeWanted) << " end x " << c.endX;
    }
}

// After the first update the eye and the zoom ease 5 percent of the way
// to this frame's raw values, the target at its kind's rate.
TEST_F(DemoCameraTest, LaterUpdatesEaseEyeZoomAndTarget)
{
    struct Case {
        uint8_t choice, kind;
        float rate;
    } cases[] = {{1, CAM_DEMO_OVER_BALL, 0.1f}, {2, CAM_DEMO_OVER_ACTOR, 0.1f}, {3, CAM_DEMO_BALL, 0.2f}};
    motPlayers[5].posX = 2000.0f, motPlayers[5].posZ = 1000.0f;
    for (const Case &c : cases) {
        ballObject.posX = 4000.0f, ballObject.posY = -100.0f, ballObject.posZ = 700.0f;
        runFrom(0);
        camDemoCameraSetup(c.choice, 5);
        ASSERT_EQ(camDemo.targetKind, c.kind);
        matchState.replayFrame = 10;
        camDemoCameraUpdate();
        camDemo.position = 400 - 6;   // t = 0.5 on this update
        camDemo.eye[0] = camDemo.eye[1] = camDemo.eye[2] = 0.0f;
        camDemo.target[0] = camDemo.target[1] = camDemo.target[2] = 0.0f;
        camDemo.zoom = 10.0f;
        ballObject.posX = 5000.0f;
        camDemoCameraUpdate();
        for (int32_t i = 0; i < 3; i++)
            EXPECT_NEAR(camDemo.target[i], camDemo.rawTarget[i] * c.rate, 0.001f) << int(c.choice) << " " << i;
        if (c.choice != 3)
            continue;
        // Type 8, linear: raw eye (8000, -1300, -700), raw zoom 17.5.
        EXPECT_NEAR(camDemo.eye[0], 8000.0f * 0.05f, 0.001f);
        EXPECT_NEAR(camDemo.eye[1], -1300.0f * 0.05f, 0.001f);
        EXPECT_NEAR(camDemo.eye[2], -700.0f * 0.05f, 0.001f);
        EXPECT_NEAR(camDemo.zoom, 0.95f * 10.0f + 0.05f * 17.5f, 0.0001f);
        EXPECT_FLOAT_EQ(camDemo.rawTarget[0], 5000.0f);
    }
}

TEST_F(DemoCameraTest, PlayerShotStandsBeyondThePlayer)
{
    endBall(-5000, 0);   // the negative-x goal: never mirrored, the goal at x -13465
    motPlayers[7].posX = -10465.0f;
    motPlayers[7].posZ = 4000.0f;
    runFrom(0);
    camDemoCameraSetup(2, 7);
    matchState.replayFrame = 100;   // at the end: t = 1
    camDemoCameraUpdate();
    EXPECT_NEAR(camDemo.eye[0], -10465.0f + 3000.0f * 0.6f, 0.01f);
    EXPECT_NEAR(camDemo.eye[1], -300.0f, 0.01f);
    EXPECT_NEAR(camDemo.eye[2], 4000.0f + 3000.0f * 0.8f, 0.01f);
    EXPECT_NEAR(camDemo.zoom, 30.0f, 0.001f);
    // A player on the goal: the eye stands 3000 into the pitch.
    motPlayers[7].posX = -13465.0f;
    motPlayers[7].posZ = 0.0f;
    camDemoCameraSetup(2, 7);
    camDemoCameraUpdate();
    EXPECT_NEAR(camDemo.eye[0], -10465.0f, 0.01f);
    EXPECT_NEAR(camDemo.eye[2], 0.0f, 0.01f);
}

TEST_F(DemoCameraTest, TargetHeldOnceTheBallCrossesTheGoalLine)
{
    struct Case {
        uint8_t choice;   // 1 over the ball, 2 over the actor, 3 the ball itself
        bool    holds;
    } cases[] = {{1, true}, {2, false}, {3, true}};
    motPlayers[4].posX = 12000.0f, motPlayers[4].posZ = 0.0f;
    for (const Case &c : cases) {
        runFrom(0);
        camDemoCameraSetup(c.choice, 4);
        matchState.replayFrame = 10;
        ballObject.posX = 13000.0f;
        ballObject.posY = -100.0f;
        EXPECT_EQ(camDemoCameraUpdate(), CAM_DEMO_SET_UP);
        EXPECT_EQ(camDemo.runState, CAM_DEMO_RUNNING);
        if (c.choice == 3) {
            EXPECT_FLOAT_EQ(camDemo.target[0], 13000.0f);
            EXPECT_FLOAT_EQ(camDemo.target[1], -250.0f);   // at least 250 high
        }
        float rawBefore = camDemo.rawTarget[0];
        ballObject.posX = 13600.0f;
        camDemoCameraUpdate();
        EXPECT_EQ(camDemo.runState, c.holds ? CAM_DEMO_HELD : CAM_DEMO_RUNNING) << int(c.choice);
        float eyeBefore = camDemo.eye[1];
        ballObject.posX = 14500.0f;
        for (int32_t i = 0; i < 20; i++)
            camDemoCameraUpdate();
        if (c.holds)   // where it was before the line
            EXPECT_FLOAT_EQ(camDemo.rawTarget[0], rawBefore) << int(c.choice);
        else
            EXPECT_EQ(camDemo.runState, CAM_DEMO_RUNNING);
        EXPECT_NE(camDemo.eye[1], eyeBefore);   // the eye goes on along its path
    }
}

}  // namespace
