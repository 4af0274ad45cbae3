// The event cameras of goals and the offside scene (modes 19-21) and the
// cut director of the substitution scene (mode 28).
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "cam_fixture.h"
#include "prg/camera/cam_event.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_view_local.h"
#include "prg/data/fixture.h"
#include "prg/match/people/people.h"
#include "prg/match/record/match_random.h"
#include "prg/match/services/svc_camera.h"
#include "prg/scenes/scene_records.h"

namespace {

// Runs the event camera modes and the cut director frame by frame on a scripted match state and
// checks the view they leave behind. A typical test seeds the random generator, places players and
// ball, enters a mode, calls camUpdate and then reads camState, camEvents and camMatch. The seed
// has to come before the draws it governs. For the cut director, choosing a list code and building
// its shots are first checked as plain calls, then the shots are played. All of this state is
// global, so SetUp rebuilds it for each test.
class EventCameraTest : public CameraTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the values below are written on top of its reset and not
        // wiped by it.
        CameraTest::SetUp();
        // The frame counts expected below assume this rate: a pan of at least 90 frames is 90 / 60
        // = 1.5 seconds.
        gameSettings.frameRate = 60;
        gameSettings.speedDivisor = 256.0f / 213.0f;
        matchState.ownGoal = 0;
        phsRecords.celebClock.frame = 0;
        phsRecords.celebState.camHint = 0;
        // The base fixture resets camState but not camEvents, so candidates, pan and cut shots of
        // an earlier test would otherwise remain.
        camEvents = CamEventRecords{};
        for (PlayerObject &p : motPlayers) {
            // The feature mode drops a player whose live is 0 from its candidates. Everyone starts
            // eligible, and a test that wants somebody left out clears the flag itself.
            p.motion->live = 1;
            p.speed = 0;
            p.facing = p.heading = 0;
        }
    }
    static void enter(uint8_t mode) { camSwitchMode(mode); }
};

void expectEye(float x, float y, float z)
{
    // Compares for exact equality, so callers need expected values that the camera's float
    // arithmetic reaches without rounding.
    float e[3];
    camGetEye(e);
    EXPECT_EQ(e[0], x);
    EXPECT_EQ(e[1], y);
    EXPECT_EQ(e[2], z);
}

TEST_F(EventCameraTest, ViewBlendReachesItsGoalOnTheLastFrame)
{
    const float eye[3] = {1000.0f, -500.0f, 2000.0f}, target[3] = {10.0f, 0.0f, -30.0f};
    // One frame left, none, or an overrun count must all land exactly on the goal. A plain
    // division by the frames left would fail at 0 and move away from the goal at -3.
    for (int32_t left : {1, 0, -3}) {
        // The view is put back before each round, since the round before has already left it on
        // the goal.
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
    // Each value covers 1/2 of its remaining way: eye y goes from -1000 to -750 on its way to
    // -500, and the projection from 1430 to (1430 + 900) / 2 = 1165.
    camEventViewBlend(eye, target, 900.0f, 2);
    expectEye(500.0f, -750.0f, 1000.0f);
    EXPECT_EQ(camGetProjectionDistance(), 1165.0f);
}

TEST_F(EventCameraTest, PanLastsOneAndAHalfToThreeSecondsTowardTheBallsGoal)
{
    struct Case {
        // A ball exactly on the halfway line (x = 0) counts toward the negative goal; the positive
        // one needs x above 0.
        float ballX, goalX;
    } cases[] = {{0.0f, -12953.0f}, {-50.0f, -12953.0f}, {3000.0f, 12953.0f}};
    uint32_t seed = 7;
    for (const Case &c : cases) {
        for (int32_t run = 0; run < 4; run++) {
            // Each of the twelve runs gets its own seed, so the length bounds are tried on several
            // draws.
            mtRandomSeedSet(seed++);
            ballObject.posX = c.ballX;
            // Half of this is 2000, well past the goal area, so the expected target z of 963 shows
            // the bound at work.
            ballObject.posZ = 4000.0f;
            enter(MT_CAM_MODE_EVENT_PAN);
            camSetEye(2000.0f, -3000.0f, 9000.0f);
            camUpdate();
            // Read after the first update, because the length belongs to the pan that this update
            // has begun.
            uint16_t length = camEvents.event.panFrames;
            EXPECT_GE(length, 90);
            EXPECT_LE(length, 179);
            EXPECT_EQ(camEvents.event.panEye[0], 976.0f);
            EXPECT_EQ(camEvents.event.panEye[1], -2000.0f);
            EXPECT_EQ(camEvents.event.panEye[2], 6000.0f);
            // The update above already was the pan's first frame. Starting at 0 would leave the
            // count one short of panFrames.
            int32_t frames = 1;
            // The cap lies far above the longest pan of 179 frames. A pan that never ends then
            // fails the length check instead of hanging the test.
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
    // The same sub state in another mode must not pass for an ended pan, so the query has to look
    // at the mode as well.
    camState.subState = 2;
    EXPECT_EQ(camIsMode19Variant2(), 0);
}

TEST_F(EventCameraTest, RefereeModeFramesTheEventPlayerThenTheReferee)
{
    // The referee looks from beside the player toward preset 10 behind the
    // x < 0 goal: that preset sees the two from far off, the others close.
    bool nearSeen = false, farSeen = false;
    // The referee's viewpoint is drawn at random. Forty seeds are enough for both the near and the
    // far kind to turn up, which the two flags confirm at the end.
    for (uint32_t seed = 1; seed <= 40; seed++) {
        mtRandomSeedSet(seed);
        matchState.kickerId = 255;   // no event player: player 1 stands in
        motPlayers[0].posX = -3000.0f;
        motPlayers[0].posZ = 2000.0f;
        motPlayers[1].posX = -6000.0f;
        motPlayers[1].posZ = 1800.0f;
        // The phase step drives the cut: at step 5 the player is in focus, and raising it to 6
        // makes the next update turn to actor 0, the referee.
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
        EXPECT_EQ(camView.depthLayout, 6u);
        EXPECT_EQ(camGetControlFlags() & 0xff, 3u);
        float r = camMatch.range;
        // The split leaves a gap on purpose: a shot is either below 2000 or, by the check in the
        // other branch, at least 4000 away. A range of 3000 would fail.
        if (r < 2000.0f) {
            nearSeen = true;
            EXPECT_EQ(camMatch.offsetMode, 1);
            // The vertical offset grows with the distance in a near shot, for example -0.0002 *
            // 1500 = -0.3, while a far shot has none.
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
    // The second candidate is the keeper who was beaten. Players below 12 are side 0, so a goal by
    // 5 brings keeper 12, but an own goal by 5 brings his own keeper 1. Without an event player
    // (255) the first slot is 0, the referee, and the keeper slot is 1.
    struct Case {
        uint8_t kicker, ownGoal;
        uint8_t first, keeper;
    } cases[] = {{5, 0, 5, 12}, {5, 1, 5, 1}, {15, 0, 15, 1}, {15, 1, 15, 12}, {255, 0, 0, 1}};
    for (const Case &c : cases) {
        // The same seed for each case, so that differences come from the kicker and the own goal
        // flag and not from the draw.
        mtRandomSeedSet(99);
        matchState.kickerId = c.kicker;
        matchState.ownGoal = c.ownGoal;
        enter(MT_CAM_MODE_EVENT_FEATURE);
        camUpdate();
        EXPECT_EQ(camEvents.event.candidates[0], c.first) << int(c.kicker);
        EXPECT_EQ(camEvents.event.candidates[1], c.keeper) << int(c.kicker);
        EXPECT_EQ(camFeaturedActor(), c.first);
        // The service table's entry has to give the same answer as the direct call.
        EXPECT_EQ(mtCam.featuredActor(), c.first);
        EXPECT_EQ(camState.subState, 2);
    }
    // A player off the pitch is no candidate, the event player no more than
    // the keeper.
    matchState.kickerId = 5;
    matchState.ownGoal = 0;
    motPlayers[5].motion->live = 0;
    motPlayers[12].motion->live = 0;
    enter(MT_CAM_MODE_EVENT_FEATURE);
    camUpdate();
    // Both slots fall back to 0: player 5 scored, so his opponent's keeper 12 would have filled
    // the second one.
    EXPECT_EQ(camEvents.event.candidates[0], 0);
    EXPECT_EQ(camEvents.event.candidates[1], 0);
}

TEST_F(EventCameraTest, FeatureModeWithoutAnEventPlayerFeaturesTheRefereeInEveryShot)
{
    mtRandomSeedSet(3);
    matchState.kickerId = 255;
    // With this hint later shots may turn to the keeper slot, which holds player 1 when there is
    // no event player. The checks below show that he still never appears.
    phsRecords.celebState.camHint = 4;
    enter(MT_CAM_MODE_EVENT_FEATURE);
    int32_t shots = 0;
    for (int32_t f = 0; f < 3000; f++) {
        camUpdate();
        // Counts frames that end in sub state 1. The mode's first update ends in 2, so the opening
        // shot is not among them.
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
        // ASSERT and not EXPECT: the preset is passed on as an index in the next check, so the
        // test has to stop on one out of range.
        ASSERT_LT(s.shotPreset, CAM_PRESETS);
        EXPECT_TRUE(camPresetSuits(s.shotPreset, 6000.0f, 3000.0f));
        EXPECT_GE(camMatch.range, 200.0f);
        EXPECT_LE(camMatch.range, 15000.0f);
        if (camState.subState == 1)
            shots++;
    }
    EXPECT_GT(shots, 3);
}

TEST_F(EventCameraTest, RangeLookByTheShotsRange)
{
    // Below 3000 a low target gets the depth layout and zoom with depth; a
    // high one keeps what it had.  From 3000 on the offset grows with r.
    struct Case {
        float    r, targetY;
        uint32_t layout;
        uint8_t  control;
        float    offsetY;
    } cases[] = {
        {1000.0f, 0.0f, 6, 3, -0.05f},       {1499.0f, -1000.0f, 6, 3, -0.05f},
        {1500.0f, 0.0f, 7, 3, -0.05f},       {2999.0f, 0.0f, 7, 3, -0.05f},
        {1000.0f, -1024.0f, 99, 0x40, -0.05f}, {3000.0f, 0.0f, 99, 1, -0.1f},
        {6000.0f, -3000.0f, 99, 1, -0.15f},
    };
    for (const Case &c : cases) {
        // 99 and the 0x40 below are markers. Where they come back unchanged, the call has left the
        // layout or the control byte alone; from 3000 on the layout stays but the control byte
        // becomes 1.
        camView.depthLayout = 99;
        camSetControlFlagsByte(0x40);
        // Cleared first, so that the CAM_MOVE_FOCUS found afterwards was set by this call.
        camMatch.moveFlags = 0;
        camSetTarget(0.0f, c.targetY, 0.0f);
        camEventRangeLook(c.r);
        EXPECT_EQ(camMatch.moveFlags, CAM_MOVE_FOCUS) << c.r;
        EXPECT_EQ(camView.depthLayout, c.layout) << c.r << " " << c.targetY;
        EXPECT_EQ(camGetControlFlags() & 0xff, c.control) << c.r << " " << c.targetY;
        EXPECT_EQ(camMatch.offset[0], 0.0f);
        EXPECT_FLOAT_EQ(camMatch.offset[1], c.offsetY) << c.r;
        EXPECT_EQ(camMatch.offset[2], 0.0f);
    }
}

TEST_F(EventCameraTest, FeatureModeFeaturesTheKeeperOnceWhenTheEventStateIsFour)
{
    // The event player is featured first; later shots draw a slot, and the
    // keeper, once drawn, leaves the list.
    for (uint32_t seed : {1u, 2u, 3u}) {
        mtRandomSeedSet(seed);
        matchState.kickerId = 9;
        phsRecords.celebState.camHint = 4;
        enter(MT_CAM_MODE_EVENT_FEATURE);
        camUpdate();
        EXPECT_EQ(camFeaturedActor(), 9);
        int32_t keeperShots = 0;
        uint8_t last = 9;
        for (int32_t f = 0; f < 6000; f++) {
            camUpdate();
            uint8_t now = camFeaturedActor();
            // Counts changes to the keeper and not frames, since one shot keeps him featured over
            // many frames. He is 12 because event player 9 belongs to side 0.
            if (now == 12 && last != 12)
                keeperShots++;
            // Actor 0 is not accepted either: the slot emptied after the keeper's turn must not be
            // drawn as if the referee stood in it.
            EXPECT_TRUE(now == 9 || now == 12) << int(now);
            last = now;
        }
        EXPECT_EQ(keeperShots, 1) << seed;
        EXPECT_EQ(camEvents.event.candidates[1], 0);
    }
    // Any other event state keeps to the event player.
    mtRandomSeedSet(4);
    // The keeper stays among the candidates, but with a hint other than 4 the later shots must not
    // draw him.
    phsRecords.celebState.camHint = 2;
    enter(MT_CAM_MODE_EVENT_FEATURE);
    for (int32_t f = 0; f < 3000; f++) {
        camUpdate();
        EXPECT_EQ(camFeaturedActor(), 9);
    }
}

TEST_F(EventCameraTest, PresetSuitsByWhereThePlayerStands)
{
    // Presets 2 and 13 stand on the near touchline (z > 0), 14 behind the
    // x > 0 goal: see camPresetTable.
    ASSERT_GT(camPresetTable[2][2], 0);
    ASSERT_GT(camPresetTable[13][2], 0);
    ASSERT_GT(camPresetTable[14][0], 0);
    // Presets 29, 0 and 23 are fixed answers: the first suits even far off the pitch, the others
    // not even at the centre. Most others are tried on both sides of a limit; preset 26 at x =
    // 11600, for one, refuses z = 5000 and accepts 5200.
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
    // Value-initialised, so both sides' counts are 0 and the class is used as given. The four
    // player numbers differ, which lets a test tell from a shot's param which side and which of
    // its two players was picked.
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
                // Reseeded before each call, because a choice may draw from the generator and
                // would otherwise depend on the calls before it.
                mtRandomSeedSet(seed);
                uint8_t code = camCutChooseList(cutInput(4, 2, side, st));
                EXPECT_TRUE(code == 14 || code == 15 || code == 18) << int(st);
                mtRandomSeedSet(seed);
                // Stadiums 28 and 29 answer 12 here for either side, whatever the seed; st % 2
                // alternates between them.
                EXPECT_EQ(camCutChooseList(cutInput(3, 1, side, uint8_t(28 + st % 2))), 12);
                for (uint8_t cls = 0; cls < 4; cls++) {
                    mtRandomSeedSet(seed);
                    code = camCutChooseList(cutInput(3, cls, side, st));
                    EXPECT_GE(code, 1);
                    EXPECT_LE(code, 18);
                }
                // A side with a count of its own is taken as class 0.
                CamCutInput counted = cutInput(3, 2, side, st);
                // Only the count of the side in question is raised. Class 2 must then give what
                // class 0 gives on the same seed.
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

// The codes a request can give, as bit sets over the codes 1-18.
constexpr uint32_t codes(std::initializer_list<int> list)
{
    uint32_t m = 0;
    for (int c : list)
        m |= 1u << c;
    return m;
}

TEST_F(EventCameraTest, CutListCodesCoverEachStadiumsChoices)
{
    const uint32_t end0 = codes({1, 2}), end1 = codes({3, 4}), short0 = codes({2}), three = codes({8, 9, 10}),
                   four = codes({7, 8, 9, 10}), fiveOrSix = codes({5, 6}), six = codes({6}),
                   five5 = codes({11, 12, 13, 14, 15}), five6 = codes({11, 12, 13, 14, 15, 17});
    // Request 3 fills the first five columns: class 0 and 1 by side, class 2 with one set for both
    // sides. The last column is request 4.
    struct Row {
        uint32_t c0side0, c0side1, c1side0, c1side1, c2, state4;
    };
    const uint32_t s4a = codes({14, 15}), s4b = codes({15, 18}), s4c = codes({15}), s4d = codes({14, 18});
    const Row rows[28] = {
        /* 0 */ {end0, end1, fiveOrSix, three, codes({12, 14, 15}), s4d},
        /* 1 */ {end0, end1, fiveOrSix, three, codes({12, 14, 15, 17}), s4d},
        /* 2 */ {end0, end1, fiveOrSix, four, five6, s4d},
        /* 3 */ {end0, end1, fiveOrSix, three, codes({12, 14, 15}), s4d},
        /* 4 */ {end0, end1, fiveOrSix, three, five5, s4a},
        /* 5 */ {end0, end1, fiveOrSix, four, five5, s4d},
        /* 6 */ {end0, end1, fiveOrSix, four, five6, s4d},
        /* 7 */ {end0, end1, fiveOrSix, three, five6, s4a},
        /* 8 */ {short0, end1, fiveOrSix, four, five6, s4d},
        /* 9 */ {end0, end1, six, three, codes({12, 14, 15, 17}), s4d},
        /* 10 */ {end0, end1, fiveOrSix, four, five6, s4d},
        /* 11 */ {end0, end1, fiveOrSix, four, five6, s4d},
        /* 12 */ {short0, end1, fiveOrSix, codes({8}), codes({11, 12, 13}), s4c},
        /* 13 */ {short0, end1, fiveOrSix, four, five5, s4d},
        /* 14 */ {end0, end1, six, three, five5, s4c},
        /* 15 */ {short0, end1, six, codes({8, 10}), five5, s4a},
        /* 16 */ {short0, end1, six, three, five5, s4a},
        /* 17 */ {end0, end1, fiveOrSix, four, five5, s4d},
        /* 18 */ {end0, end1, fiveOrSix, three, codes({11, 12, 13, 15, 17}), s4b},
        /* 19 */ {codes({2}), codes({4}), six, codes({10}), codes({11, 12, 13, 15}), s4c},
        /* 20 */ {codes({2}), codes({4}), six, codes({10}), codes({11, 12, 13, 15}), s4c},
        /* 21 */ {short0, end1, six, three, five5, s4a},
        /* 22 */ {short0, end1, six, three, codes({11, 12, 13, 15, 17}), s4c},
        /* 23 */ {short0, end1, fiveOrSix, four, five6, s4d},
        /* 24 */ {end0, end1, fiveOrSix, three, five6, s4d},
        /* 25 */ {end0, end1, fiveOrSix, four, five6, s4d},
        /* 26 */ {short0, end1, fiveOrSix, four, five5, s4d},
        /* 27 */ {end0, end1, fiveOrSix, three, codes({11, 12, 13, 15, 17}), s4b},
    };
    auto seen = [](uint8_t request, uint8_t cls, uint8_t side, uint8_t st) {
        uint32_t m = 0;
        // The sets are compared for equality, so a code outside the row fails, and so does a
        // listed code that never comes up. Two hundred seeds give the rarer codes their chance.
        for (uint32_t seed = 0; seed < 200; seed++) {
            mtRandomSeedSet(seed);
            m |= 1u << camCutChooseList(cutInput(request, cls, side, st));
        }
        return m;
    };
    for (uint8_t st = 0; st < 28; st++) {
        const Row &r = rows[st];
        EXPECT_EQ(seen(3, 0, 0, st), r.c0side0) << int(st);
        EXPECT_EQ(seen(3, 0, 1, st), r.c0side1) << int(st);
        EXPECT_EQ(seen(3, 1, 0, st), r.c1side0) << int(st);
        EXPECT_EQ(seen(3, 1, 1, st), r.c1side1) << int(st);
        EXPECT_EQ(seen(3, 2, 0, st), r.c2) << int(st);
        EXPECT_EQ(seen(3, 2, 1, st), r.c2) << int(st);
        EXPECT_EQ(seen(4, 2, 0, st), r.state4) << int(st);
    }
    // A stadium number beyond the rows still gets an answer, the single code 15.
    EXPECT_EQ(seen(4, 2, 1, 30), s4c);
}

TEST_F(EventCameraTest, CutListsFrameThePlayersOfTheSide)
{
    // A param is a player for the shots that frame somebody and a length in frames for the path
    // shots. Code 3 for side 0 gives path 10 over 480 frames, then shot 8 on player 3. Code 17
    // picks its path by side, 24 or 25, and code 0 builds the same list as 14.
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
        // Type 0 marks the end of a list, so nothing may follow the second shot.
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
    // Until the scene raises the sub state, the director returns 0 and stays in sub state 0,
    // however often it is called.
    for (int32_t f = 0; f < 5; f++)
        EXPECT_EQ(camCutDirector(), 0);
    EXPECT_EQ(camState.subState, 0);
    mtCam.subStateRaise();
    camUpdate();
    // A single update after the signal chooses the list, builds it and starts its first shot: sub
    // state 2 starts the shot at the index, 3 means it is running.
    EXPECT_EQ(camState.subState, 3);
    EXPECT_EQ(camEvents.cut.shots[0].type, 20);
    EXPECT_TRUE(camGetControlFlags() & CAMF_CLIP_PLAY);
    EXPECT_EQ(camMatch.moveState, CAM_MOVE_TIMED);

    // Two shots, the first of which ends on the scene's frame counter.
    camEvents.cut = CamCutState{};
    camCutListBuild(6, cutInput(3, 0, 0, 0));
    // Skips the wait and the choice, so the list built by hand above is the one that plays.
    camState.subState = 2;
    sub.frame = 0;
    camUpdate();
    EXPECT_EQ(camMatchFocusAt(0), 4);
    // The director is stepped with the scene's counter at 1 to 181. Since sub state 2 lasts one
    // update only, finding it afterwards means that the first shot ended on the last of these.
    for (sub.frame = 1; sub.frame <= 181; sub.frame++)
        camUpdate();
    EXPECT_EQ(camEvents.cut.index, 1);
    EXPECT_EQ(camState.subState, 2);
    // Ending a shot and starting the next take separate updates; this one starts path shot 15,
    // hence the clip flag.
    camUpdate();
    EXPECT_EQ(camState.subState, 3);
    EXPECT_TRUE(camGetControlFlags() & CAMF_CLIP_PLAY);

    // The walk-off shot ends once the player is near the touchline.
    camEvents.cut = CamCutState{};
    camCutListBuild(11, cutInput(3, 0, 0, 0));
    // Player 4 is the second of side 0's pair, the one the walk-off shot follows. At 8000 the shot
    // goes on, at 8600 it ends, and one update later the list's next shot frames player 3.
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

namespace {

// One shot of the cut director started on its own: mode 28 with the shot
// as its list's first entry, run for one frame.
void cutShotStart(uint16_t type, uint16_t param, uint8_t side)
{
    mtPeople.sub = MtSubScene{};
    mtPeople.sub.featuredSide = side;
    // The mode is switched before the shot and the sub state are written, so that entering the
    // mode cannot overwrite them.
    camSwitchMode(MT_CAM_MODE_CUT_DIRECTOR);
    camEvents.cut = CamCutState{};
    // The other entries stay at type 0, which makes this a list of one shot.
    camEvents.cut.shots[0] = {type, param};
    camState.subState = 2;
    camUpdate();
}

TEST_F(EventCameraTest, CutPresetShotsFrameTheirPlayerAsSetUp)
{
    // The range is drawn from range up to, but not including, range + spread: type 2 lies in 600
    // to 1000. The last column is the lag expected in the first channel.
    struct Case {
        uint16_t type;
        int32_t  preset;
        float    range, spread, lag;
    } cases[] = {
        {1, 0, 600, 200, 0.3f},    {2, 14, 600, 400, 0.6f},   {3, 14, 2000, 400, 0.6f}, {4, 11, 1000, 400, 0.8f},
        {13, 9, 800, 200, 0.6f},   {5, 4, 600, 400, 0.5f},    {6, 4, 600, 400, 0.5f},   {7, 11, 1000, 400, 0.5f},
        {8, 10, 1200, 200, 0.5f},  {9, 6, 1200, 0, 0.6f},     {12, 14, 1600, 200, 0.5f}, {14, 3, 1200, 200, 0.5f},
        {16, 4, 1600, 200, 0.5f},  {22, 28, 970, 0, 0.5f},
    };
    for (const Case &c : cases) {
        // Start values that the first seed replaces, so lo and hi end as the smallest and largest
        // range drawn.
        float lo = 1e9f, hi = 0.0f;
        for (uint32_t seed = 1; seed <= 40; seed++) {
            mtRandomSeedSet(seed);
            // For these types the param is the player to frame, so 5 has to come back as the
            // single focus below.
            cutShotStart(c.type, 5, 0);
            const int16_t *p = camPresetTable[c.preset];
            EXPECT_EQ(camMatch.keyEye[0].x, float(p[0])) << c.type;
            EXPECT_EQ(camMatch.keyEye[0].y, float(p[1])) << c.type;
            EXPECT_EQ(camMatch.keyEye[0].z, float(p[2])) << c.type;
            EXPECT_EQ(camMatchFocusAt(0), 5) << c.type;
            EXPECT_EQ(camMatch.focusCount, 1) << c.type;
            EXPECT_EQ(camMatch.limits & CAML_PITCH, 0) << c.type;
            EXPECT_FLOAT_EQ(camMatch.channel[0].b, c.lag) << c.type;
            EXPECT_FALSE(camGetControlFlags() & CAMF_CLIP_PLAY) << c.type;
            lo = std::min(lo, camMatch.range);
            hi = std::max(hi, camMatch.range);
        }
        EXPECT_GE(lo, c.range) << c.type;
        // The limit is exclusive. With a spread of 0 it would equal the range itself, so at least
        // 1 is added to let the fixed range pass.
        EXPECT_LT(hi, c.range + std::max(c.spread, 1.0f)) << c.type;
        // A shot with a spread must really vary over the seeds; a constant range would satisfy the
        // two bounds above.
        if (c.spread > 0.0f) {
            EXPECT_GT(hi, lo) << c.type;
        }
    }
}

TEST_F(EventCameraTest, CutPathShotsFollowTheirKeys)
{
    struct V {
        float x, y, z;
    };
    // Type 20 mirrors its path by the side: for side 1 each x changes sign, as from -63 to 63,
    // while y and z stay. Types 24 and 25 are two separate paths that mirror each other in the
    // same way.
    struct Case {
        uint16_t type;
        uint8_t  side;
        int32_t  last;   // index of the last key
        V        eye0, eyeLast, targetLast;
        float    proj0, projLast;
    } cases[] = {
        {19, 0, 1, {1210, -345, 5190}, {1210, -345, 5190}, {-4185, -288, 21331}, 1375.0f, 1375.0f},
        {10, 0, 1, {-1725, -272, 8867}, {-1727, -272, 8927}, {18427, -1191, 8580}, 1767.5f, 1767.5f},
        {20, 0, 1, {-63, -394, 10033}, {126, -394, 10005}, {-11546, 1287, -28852}, 1025.0f, 1025.0f},
        {20, 1, 1, {63, -394, 10033}, {-126, -394, 10005}, {11546, 1287, -28852}, 1025.0f, 1025.0f},
        {11, 0, 1, {576, -109, 9924}, {340, -108, 10095}, {-5223, -1635, 991}, 1630.0f, 1630.0f},
        {21, 0, 1, {-369, -861, 7595}, {-369, -861, 7595}, {-558, 3858, 17324}, 530.0f, 530.0f},
        {15, 0, 2, {368, -163, 9562}, {359, -163, 9584}, {-26917, -9692, -5061}, 915.0f, 1492.5f},
        {17, 0, 1, {58, -964, 9770}, {58, -964, 9770}, {6719, 16110, -15917}, 2290.0f, 1255.0f},
        {23, 0, 2, {-596, -131, 9899}, {-605, -130, 9905}, {9863, -2874, 9787}, 1320.0f, 1320.0f},
        {24, 1, 1, {-710, -451, 8334}, {-860, -451, 8334}, {22010, 106, 32556}, 860.0f, 860.0f},
        {25, 0, 1, {710, -451, 8334}, {860, -451, 8334}, {-22010, 106, 32556}, 860.0f, 860.0f},
    };
    auto expectV = [](const CamVec4 &v, const V &w, uint16_t type) {
        EXPECT_EQ(v.x, w.x) << type;
        EXPECT_EQ(v.y, w.y) << type;
        EXPECT_EQ(v.z, w.z) << type;
    };
    for (const Case &c : cases) {
        // For path shots the param is the length in frames, which the check on moveLength reads
        // back.
        cutShotStart(c.type, 300, c.side);
        expectV(camMatch.keyEye[0], c.eye0, c.type);
        expectV(camMatch.keyEye[c.last], c.eyeLast, c.type);
        expectV(camMatch.keyTarget[c.last], c.targetLast, c.type);
        EXPECT_EQ(camMatch.keyProj[0], c.proj0) << c.type;
        EXPECT_EQ(camMatch.keyProj[c.last], c.projLast) << c.type;
        // Key times are fractions of the path's length, so the last key must stand at 1 for the
        // path to run its full 300 frames.
        EXPECT_EQ(camMatch.keyTime[c.last], 1.0f) << c.type;
        EXPECT_EQ(camMatch.moveLength, 300.0f) << c.type;
        EXPECT_FLOAT_EQ(camMatch.shakeAmp, 0.85f) << c.type;
        EXPECT_FLOAT_EQ(camMatch.shakeTime, 0.5f) << c.type;
        EXPECT_TRUE(camGetControlFlags() & CAMF_CLIP_PLAY) << c.type;
    }
    // The middle keys of the three-key paths.
    cutShotStart(15, 300, 0);
    EXPECT_EQ(camMatch.keyProj[1], 1203.8f);
    // At 300 frames this key falls on frame 0.52 * 300 = 156, just past the middle.
    EXPECT_EQ(camMatch.keyTime[1], 0.52f);
    EXPECT_EQ(camMatch.keyTarget[1].x, -25611.0f);
    cutShotStart(23, 300, 0);
    EXPECT_EQ(camMatch.keyTime[1], 0.5f);
    EXPECT_EQ(camMatch.keyTarget[1].z, 1553.0f);
}

}  // namespace
