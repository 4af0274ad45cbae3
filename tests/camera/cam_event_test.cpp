// The event cameras of goals and the offside scene (modes 19-21) and the
// cut director of the substitution scene (mode 28).
#include <cmath>

#include "cam_fixture.h"
#include "prg/camera/cam_event.h"
#include "prg/camera/cam_match.h"
#include "prg/data/fixture.h"
#include "prg/match/people/people.h"
#include "prg/match/record/match_random.h"
#include "prg/match/services/svc_camera.h"
#include "prg/scenes/scene_records.h"

namespace {

class EventCameraTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        gameSettings.frameRate = 60;
        gameSettings.speedDivisor = 256.0f / 213.0f;
        matchState.ownGoal = 0;
        phsRecords.celebClock.frame = 0;
        phsRecords.celebState.camHint = 0;
        camEvents = CamEventRecords{};
        for (PlayerObject &p : motPlayers) {
            p.motion->live = 1;
            p.motion->shown = 1;
            p.speed = 0;
            p.facing = p.heading = 0;
        }
    }
    static void enter(uint8_t mode) { camSwitchMode(mode); }
};

void expectEye(float x, float y, float z)
{
    float e[3];
    camGetEye(e);
    EXPECT_EQ(e[0], x);
    EXPECT_EQ(e[1], y);
    EXPECT_EQ(e[2], z);
}

TEST_F(EventCameraTest, ViewBlendReachesItsGoalOnTheLastFrame)
{
    const float eye[3] = {1000.0f, -500.0f, 2000.0f}, target[3] = {10.0f, 0.0f, -30.0f};
    for (int32_t left : {1, 0, -3}) {
        camSetEye(0.0f, -1000.0f, 0.0f);
        camSetProjectionDistance(1430.0f);
        camEventViewBlend(eye, target, 900.0f, left);
        expectEye(1000.0f, -500.0f, 2000.0f);
        EXPECT_EQ(camGetTargetZ(), -30.0f);
        EXPECT_EQ(camGetProjectionDistance(), 900.0f);
    }
    // Two frames left: half way.
    camSetEye(0.0f, -1000.0f, 0.0f);
    camSetProjectionDistance(1430.0f);
    camEventViewBlend(eye, target, 900.0f, 2);
    expectEye(500.0f, -750.0f, 1000.0f);
    EXPECT_EQ(camGetProjectionDistance(), 1165.0f);
}

TEST_F(EventCameraTest, PanLastsOneAndAHalfToThreeSecondsTowardTheBallsGoal)
{
    struct Case {
        float ballX, goalX;
    } cases[] = {{0.0f, -12953.0f}, {-50.0f, -12953.0f}, {3000.0f, 12953.0f}};
    uint32_t seed = 7;
    for (const Case &c : cases) {
        for (int32_t run = 0; run < 4; run++) {
            mtRandomSeedSet(seed++);
            ballObject.posX = c.ballX;
            ballObject.posZ = 4000.0f;
            enter(MT_CAM_MODE_EVENT_PAN);
            camSetEye(2000.0f, -3000.0f, 9000.0f);
            camUpdate();
            uint16_t length = camEvents.event.panFrames;
            EXPECT_GE(length, 90);
            EXPECT_LE(length, 179);
            EXPECT_EQ(camEvents.event.panEye[0], 976.0f);
            EXPECT_EQ(camEvents.event.panEye[1], -2000.0f);
            EXPECT_EQ(camEvents.event.panEye[2], 6000.0f);
            int32_t frames = 1;
            while (camState.subState == 1 && frames < 400) {
                EXPECT_EQ(mtCam.panEnded(), 0);
                camUpdate();
                frames++;
            }
            EXPECT_EQ(frames, length);
            EXPECT_EQ(camIsMode19Variant2(), 1);
            EXPECT_EQ(mtCam.panEnded(), 1);
            expectEye(976.0f, -2000.0f, 6000.0f);
            EXPECT_EQ(camGetTargetX(), c.goalX);
            EXPECT_EQ(camGetTargetZ(), 963.0f);   // half the ball's z, held to the goal area
            // The ended pan holds its view.
            camUpdate();
            EXPECT_EQ(camGetTargetX(), c.goalX);
        }
    }
    enter(MT_CAM_MODE_EVENT_REFEREE);
    camState.subState = 2;
    EXPECT_EQ(camIsMode19Variant2(), 0);
}

TEST_F(EventCameraTest, RefereeModeFramesTheEventPlayerThenTheReferee)
{
    // The referee looks from beside the player toward preset 10 behind the
    // x < 0 goal: that preset sees the two from far off, the others close.
    bool nearSeen = false, farSeen = false;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        mtRandomSeedSet(seed);
        matchState.kickerId = 255;   // no event player: player 1 stands in
        motPlayers[0].posX = -3000.0f;
        motPlayers[0].posZ = 2000.0f;
        motPlayers[1].posX = -6000.0f;
        motPlayers[1].posZ = 1800.0f;
        mtPhaseSet(MT_LEVEL_STEP, 5);
        enter(MT_CAM_MODE_EVENT_REFEREE);
        camUpdate();
        EXPECT_EQ(camMatchFocusAt(0), 1);
        EXPECT_EQ(camState.subState, 1);
        EXPECT_EQ(camMatch.offset[1], -0.3f);
        EXPECT_GE(camMatch.range, 600.0f);
        EXPECT_LT(camMatch.range, 1800.0f);
        mtPhaseSet(MT_LEVEL_STEP, 6);
        camUpdate();
        EXPECT_EQ(camMatchFocusAt(0), 0);
        EXPECT_EQ(camState.subState, 3);
        float r = camMatch.range;
        if (r < 2000.0f) {
            nearSeen = true;
            EXPECT_EQ(camMatch.offsetMode, 1);
            EXPECT_FLOAT_EQ(camMatch.offset[1], -0.0002f * r);
        } else {
            farSeen = true;
            EXPECT_GE(r, 4000.0f);
            EXPECT_EQ(camMatch.offset[1], 0.0f);
        }
    }
    EXPECT_TRUE(nearSeen);
    EXPECT_TRUE(farSeen);
}

TEST_F(EventCameraTest, FeatureModeChoosesItsCandidates)
{
    struct Case {
        uint8_t kicker, ownGoal;
        uint8_t first, keeper;
    } cases[] = {{5, 0, 5, 12}, {5, 1, 5, 1}, {15, 0, 15, 1}, {15, 1, 15, 12}, {255, 0, 0, 1}};
    for (const Case &c : cases) {
        mtRandomSeedSet(99);
        matchState.kickerId = c.kicker;
        matchState.ownGoal = c.ownGoal;
        enter(MT_CAM_MODE_EVENT_FEATURE);
        camUpdate();
        EXPECT_EQ(camEvents.event.candidates[0], c.first) << int(c.kicker);
        EXPECT_EQ(camEvents.event.candidates[1], c.keeper) << int(c.kicker);
        EXPECT_EQ(camFeaturedActor(), c.first);
        EXPECT_EQ(mtCam.featuredActor(), c.first);
        EXPECT_EQ(camState.subState, 2);
    }
    // A player off the pitch or not shown is no candidate, the event player
    // no more than the keeper.
    struct Hidden {
        uint8_t live, shown;
    } hidden[] = {{0, 1}, {1, 0}};
    matchState.kickerId = 5;
    matchState.ownGoal = 0;
    for (const Hidden &h : hidden) {
        for (uint8_t id : {5, 12}) {
            motPlayers[id].motion->live = h.live;
            motPlayers[id].motion->shown = h.shown;
        }
        enter(MT_CAM_MODE_EVENT_FEATURE);
        camUpdate();
        EXPECT_EQ(camEvents.event.candidates[0], 0) << int(h.live) << int(h.shown);
        EXPECT_EQ(camEvents.event.candidates[1], 0) << int(h.live) << int(h.shown);
    }
}

TEST_F(EventCameraTest, FeatureModeWithoutAnEventPlayerFeaturesTheRefereeInEveryShot)
{
    mtRandomSeedSet(3);
    matchState.kickerId = 255;
    phsRecords.celebState.camHint = 4;
    enter(MT_CAM_MODE_EVENT_FEATURE);
    int32_t shots = 0;
    for (int32_t f = 0; f < 3000; f++) {
        camUpdate();
        if (camState.subState == 1)
            shots++;
        EXPECT_EQ(camFeaturedActor(), 0);
        EXPECT_EQ(camMatchFocusAt(0), 0);
    }
    EXPECT_GT(shots, 2);
}

TEST_F(EventCameraTest, FeatureModeShotsKeepFramingTheEventPlayer)
{
    // A player walking up the wing: every shot is a preset that suits him,
    // lies clear of him, and runs for its time.
    mtRandomSeedSet(11);
    matchState.kickerId = 7;
    motPlayers[7].posX = 6000.0f;
    motPlayers[7].posZ = 3000.0f;
    enter(MT_CAM_MODE_EVENT_FEATURE);
    int32_t shots = 0;
    for (int32_t f = 0; f < 2000; f++) {
        camUpdate();
        const EventCamState &s = camEvents.event;
        ASSERT_LT(s.shotPreset, CAM_PRESETS);
        EXPECT_TRUE(camPresetSuits(s.shotPreset, 6000.0f, 3000.0f));
        EXPECT_GE(camMatch.range, 200.0f);
        EXPECT_LE(camMatch.range, 15000.0f);
        if (camState.subState == 1)
            shots++;
    }
    EXPECT_GT(shots, 3);
}

TEST_F(EventCameraTest, PresetSuitsByWhereThePlayerStands)
{
    // Presets 2 and 13 stand on the near touchline (z > 0), 14 behind the
    // x > 0 goal: see camPresetTable.
    ASSERT_GT(camPresetTable[2][2], 0);
    ASSERT_GT(camPresetTable[13][2], 0);
    ASSERT_GT(camPresetTable[14][0], 0);
    struct Case {
        int32_t preset;
        float x, z;
        int32_t suits;
    } cases[] = {
        {29, 20000.0f, 20000.0f, 1}, {0, 0.0f, 0.0f, 0},   {23, 0.0f, 0.0f, 0},
        {2, 0.0f, 0.0f, 1},          {2, 0.0f, 8300.0f, 0}, {2, 0.0f, -8300.0f, 1}, {2, 14000.0f, 0.0f, 0},
        {6, 14000.0f, 0.0f, 1},      {6, 0.0f, 8300.0f, 0},
        {14, 12100.0f, 0.0f, 0},     {14, -12100.0f, 0.0f, 1},
        {13, 0.0f, -10.0f, 0},       {13, 0.0f, 10.0f, 1},  {13, 14000.0f, 10.0f, 0},
        {26, 11600.0f, 5000.0f, 0},  {26, 11600.0f, 5200.0f, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(camPresetSuits(c.preset, c.x, c.z), c.suits) << c.preset << " " << c.x << " " << c.z;
}

// ---------------------------------------------------------------------------
// The cut director.

CamCutInput cutInput(uint8_t request, uint8_t cls, uint8_t side, uint8_t stadium)
{
    CamCutInput in{};
    in.requestState = request;
    in.cls = cls;
    in.side = side;
    in.stadium = stadium;
    in.players[0][0] = 3;
    in.players[0][1] = 4;
    in.players[1][0] = 14;
    in.players[1][1] = 15;
    return in;
}

TEST_F(EventCameraTest, CutListCodesByRequestStadiumAndClass)
{
    for (uint8_t st = 0; st < 30; st++)
        for (uint8_t side = 0; side < 2; side++)
            for (uint32_t seed = 0; seed < 8; seed++) {
                mtRandomSeedSet(seed);
                uint8_t code = camCutChooseList(cutInput(4, 2, side, st));
                EXPECT_TRUE(code == 14 || code == 15 || code == 18) << int(st);
                mtRandomSeedSet(seed);
                EXPECT_EQ(camCutChooseList(cutInput(3, 1, side, uint8_t(28 + st % 2))), 12);
                for (uint8_t cls = 0; cls < 4; cls++) {
                    mtRandomSeedSet(seed);
                    code = camCutChooseList(cutInput(3, cls, side, st));
                    EXPECT_GE(code, 1);
                    EXPECT_LE(code, 18);
                }
                // A side with a count of its own is taken as class 0.
                CamCutInput counted = cutInput(3, 2, side, st);
                counted.count[side] = 1;
                mtRandomSeedSet(seed);
                uint8_t asCounted = camCutChooseList(counted);
                mtRandomSeedSet(seed);
                EXPECT_EQ(asCounted, camCutChooseList(cutInput(3, 0, side, st)));
            }
    // Fixed answers: stadium 19 by side and class, class 3 anywhere.
    EXPECT_EQ(camCutChooseList(cutInput(3, 0, 1, 19)), 4);
    EXPECT_EQ(camCutChooseList(cutInput(3, 1, 0, 20)), 6);
    EXPECT_EQ(camCutChooseList(cutInput(3, 1, 1, 12)), 8);
    EXPECT_EQ(camCutChooseList(cutInput(3, 3, 0, 5)), 12);
    EXPECT_EQ(camCutChooseList(cutInput(4, 0, 0, 12)), 15);
}

TEST_F(EventCameraTest, CutListsFrameThePlayersOfTheSide)
{
    struct Case {
        uint8_t code, side;
        CamCutShot first, second;
    } cases[] = {
        {1, 1, {12, 14}, {0, 0}}, {3, 0, {10, 480}, {8, 3}}, {6, 0, {6, 4}, {15, 204}}, {5, 0, {14, 4}, {0, 0}},
        {7, 1, {16, 15}, {0, 0}}, {11, 1, {5, 15}, {2, 14}}, {17, 0, {24, 300}, {0, 0}}, {17, 1, {25, 300}, {0, 0}},
        {14, 0, {4, 3}, {0, 0}},  {0, 0, {4, 3}, {0, 0}},
    };
    for (const Case &c : cases) {
        camCutListBuild(c.code, cutInput(3, 0, c.side, 0));
        const CamCutState &s = camEvents.cut;
        EXPECT_EQ(s.shots[0].type, c.first.type) << int(c.code);
        EXPECT_EQ(s.shots[0].param, c.first.param) << int(c.code);
        EXPECT_EQ(s.shots[1].type, c.second.type) << int(c.code);
        EXPECT_EQ(s.shots[1].param, c.second.param) << int(c.code);
        EXPECT_EQ(s.shots[2].type, 0);
        EXPECT_EQ(s.index, 0);
    }
}

TEST_F(EventCameraTest, CutDirectorWaitsForTheSceneThenPlaysItsShots)
{
    MtSubScene &sub = mtPeople.sub;
    sub = MtSubScene{};
    sub.requestState = 3;
    sub.scriptIndex = 0;
    sub.featuredSide = 0;
    sub.pair[0] = MtSubPair{1, 0, 0, 0};
    sub.pair[1] = MtSubPair{-1, 0, 0, 0};
    sub.actors[0] = 3;
    sub.actors[1] = 4;
    sub.actors[2] = sub.actors[3] = 255;
    sub.script[0].z = 8990.0f;
    matchSetup.stadium = 29;   // list code 12: the 300-frame path
    enter(MT_CAM_MODE_CUT_DIRECTOR);
    for (int32_t f = 0; f < 5; f++)
        EXPECT_EQ(camCutDirector(), 0);
    EXPECT_EQ(camState.subState, 0);
    mtCam.subStateRaise();
    camUpdate();
    EXPECT_EQ(camState.subState, 3);
    EXPECT_EQ(camEvents.cut.shots[0].type, 20);
    EXPECT_TRUE(camGetControlFlags() & CAMF_CLIP_PLAY);
    EXPECT_EQ(camMatch.moveState, CAM_MOVE_TIMED);

    // Two shots, the first of which ends on the scene's frame counter.
    camEvents.cut = CamCutState{};
    camCutListBuild(6, cutInput(3, 0, 0, 0));
    camState.subState = 2;
    sub.frame = 0;
    camUpdate();
    EXPECT_EQ(camMatchFocusAt(0), 4);
    for (sub.frame = 1; sub.frame <= 181; sub.frame++)
        camUpdate();
    EXPECT_EQ(camEvents.cut.index, 1);
    EXPECT_EQ(camState.subState, 2);
    camUpdate();
    EXPECT_EQ(camState.subState, 3);
    EXPECT_TRUE(camGetControlFlags() & CAMF_CLIP_PLAY);

    // The walk-off shot ends once the player is near the touchline.
    camEvents.cut = CamCutState{};
    camCutListBuild(11, cutInput(3, 0, 0, 0));
    motPlayers[4].posZ = 8000.0f;
    camState.subState = 2;
    camUpdate();
    EXPECT_EQ(camEvents.cut.index, 0);
    motPlayers[4].posZ = 8600.0f;
    camUpdate();
    EXPECT_EQ(camEvents.cut.index, 1);
    camUpdate();
    EXPECT_EQ(camMatchFocusAt(0), 3);
}

}  // namespace
