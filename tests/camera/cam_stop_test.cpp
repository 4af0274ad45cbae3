// The stoppage cameras: the foul camera's pick and its timed cut, the
// shoot-out intro, the injury moves, the shoot-out camera and the
// period-end camera.
#include "cam_fixture.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_play.h"
#include "prg/camera/cam_stop.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/match_random.h"
#include "prg/match/rules/shootout.h"
#include "prg/motion/motion_record.h"
#include "prg/scenes/phases.h"
#include "prg/scenes/scene_records.h"

namespace {

// Shared ground for the stoppage tests. Tests set up a match phase and a camera state by hand, run
// camUpdate one frame at a time and read the state it leaves, so the records cleared here must not
// carry anything over from an earlier test.
class StopCameraTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        // The frame counts in the tests rest on this rate: 120 frames are two seconds, 210 are 3.5
        // s, 20 are a third of a second and 6 a tenth.
        gameSettings.frameRate = 60;
        gameSettings.paused = 0;
        camMatch = MatchCamera{};
        camPlayReset();
        mtPeople.foul = MtFoulScene{};
        mtShootout = ShootoutState{};
        phsRecords.period = PhsPeriodWork{};
        matchState.stoppageFrames = 0;
        matchState.goldenGoalFlag = 0;
        matchState.secondActorId = 255;
        matchSeed(1);
        for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
            // The id equals the array index, so a focus or kicker id can be compared directly with
            // the index a test used in motPlayers.
            motPlayers[a].id = uint8_t(a);
            motPlayers[a].posZ = 0.0f;
            motPlayers[a].motion->motionId = MOT_ID_STAND;
            // Both bytes start at 1. The closing-shot test clears only the shown byte, to prove
            // that the live byte alone is enough to frame a player.
            motPlayers[a].motion->live = 1;
            motPlayers[a].motion->shown = 1;
        }
    }
    static void matchSeed(uint32_t s) { mtRandomSeedSet(s); }
    // Starts a mode from sub-state 0. A test that wants a later state must write subState after
    // this call, or the zero here overwrites it.
    static void enter(uint8_t mode)
    {
        camSwitchMode(mode);
        camState.subState = 0;
    }
};

// Step 4 of the foul phase takes the camera out of panning state 5 into a state chosen by the
// outcome. Outcome 8 may give 13 or 11, so eight seeds are tried and either is accepted; the test
// does not demand that both turn up.
TEST_F(StopCameraTest, FoulSceneShotFollowsTheRefereesScene)
{
    struct Case {
        uint8_t outcome;
        uint8_t first, second;   // the states the pick may give
    } cases[] = {{3, 24, 24}, {4, 9, 9}, {5, 9, 9}, {8, 13, 11}, {7, 18, 18}};
    for (const Case &c : cases) {
        for (uint32_t seed = 1; seed <= 8; seed++) {
            enter(MT_CAM_MODE_FOUL);
            // Seeded after the mode switch, so the pick starts from a known number whatever the
            // switch itself may draw.
            matchSeed(seed);
            mtPeople.foul.outcome = c.outcome;
            mtPeople.foul.sceneKind = 2;   // outcome 7 of another kind always gives 18
            phase(MT_PHASE_FOUL, 4);
            camState.subState = 5;
            camUpdate();
            uint8_t s = camState.subState;
            EXPECT_TRUE(s == c.first || s == c.second) << "outcome " << int(c.outcome) << " gave " << int(s);
            EXPECT_EQ(camStop.foulCounter, 0u);
        }
    }
    // Before the referee's scene the camera keeps panning.
    enter(MT_CAM_MODE_FOUL);
    mtPeople.foul.outcome = 4;
    // One step short of the 4 used above: an outcome that is already set is not enough to end the
    // pan.
    phase(MT_PHASE_FOUL, 3);
    camState.subState = 5;
    camUpdate();
    EXPECT_EQ(camState.subState, 5);
}

// The random seed serves as the witness here: it must stay the same through frames 1 to 119 and
// change in frame 120, which shows when the draw is made without depending on its value.
TEST_F(StopCameraTest, FoulHoldDrawsItsCutChanceAtTwoSeconds)
{
    enter(MT_CAM_MODE_FOUL);
    phase(MT_PHASE_FOUL, 5);
    camState.subState = 8;
    // Cleared by hand because state 8 is entered directly, without the pick that leaves the
    // counter at 0.
    camStop.foulCounter = 0;
    camStop.foulLag = 0.7f;
    camMatchSetRange(2000.0f);
    for (int32_t f = 1; f < 120; f++) {
        uint32_t seed = mtRandomSeedGet();
        camUpdate();
        ASSERT_EQ(mtRandomSeedGet(), seed) << "no draw in frame " << f;
        if (f == 1) {
            EXPECT_FLOAT_EQ(camStop.foulLag, 0.695f) << "the lag eases as in the closing state";
        }
    }
    EXPECT_EQ(camMatchGetRange(), 2000.0f) << "the range holds until then";
    uint32_t seed = mtRandomSeedGet();
    camUpdate();
    EXPECT_NE(mtRandomSeedGet(), seed) << "the cut chance is drawn at frame 120";
    // Either result of the draw is valid. If the state holds, this same frame already takes 4 off
    // the range, 2000 to 1996; otherwise the camera has cut to state 16.
    if (camState.subState == 8) {
        EXPECT_EQ(camMatchGetRange(), 1996.0f) << "from then on the range shrinks";
    } else {
        EXPECT_EQ(camState.subState, 16);
    }
}

// The taker's facing decides the group as well as his place: at (100, 100) facing 0x8000 allows
// presets 5, 3 and 13, while 0x1000 allows 7, 4 and 17. The choice within a group may vary, hence
// the repeated tries.
TEST_F(StopCameraTest, FoulPresetChoiceFramesTheTakerFromInFront)
{
    struct Case {
        float x, z;
        uint16_t facing;
        uint8_t group[3];
    } cases[] = {
        {100, 100, 0x8000, {5, 3, 13}},  {100, 100, 0x1000, {7, 4, 17}},  {100, -100, 0x2000, {18, 19, 11}},
        {100, -100, 0x9000, {5, 3, 13}}, {-100, 100, 0x2000, {7, 4, 17}}, {-100, -100, 0x2000, {18, 21, 15}},
        {-100, -100, 0xd000, {7, 4, 17}},
    };
    matchState.kickerId = 5;
    for (const Case &c : cases) {
        motPlayers[5].posX = c.x;
        motPlayers[5].posZ = c.z;
        motPlayers[5].facing = c.facing;
        for (int32_t i = 0; i < 6; i++) {
            // Preset 0 belongs to none of the groups, so running it first rules out no member of
            // the expected three.
            camMatchSelectPreset(0);
            uint8_t p = camFoulPresetChoice();
            EXPECT_TRUE(p == c.group[0] || p == c.group[1] || p == c.group[2]) << c.x << " " << c.z << " " << p;
            // The preset already running is no choice.
            camMatchSelectPreset(p);
            uint8_t q = camFoulPresetChoice();
            EXPECT_NE(q, p);
        }
    }
}

// The slow pan's closing shot from a preset across the pitch frames the
// taker, though in play his motion's shown byte (the replay's display byte)
// is 0: the match camera takes the active byte.  A view aimed at the
// preset's own target (the centre spot) showed only grass.
TEST_F(StopCameraTest, FoulClosingShotFramesTheTakerInPlay)
{
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        motPlayers[a].motion->shown = 0;
    matchState.kickerId = 5;
    matchState.secondActorId = 14;
    // The two players stand 100 apart on both axes, so the tolerance of 150 below accepts an aim
    // at either of them or between them, but not at the centre spot.
    motPlayers[5].posX = 5000.0f;
    motPlayers[5].posZ = -3000.0f;
    motPlayers[14].posX = 5100.0f;
    motPlayers[14].posZ = -3100.0f;
    for (uint32_t seed = 1; seed <= 4; seed++) {
        enter(MT_CAM_MODE_FOUL);
        camState.subState = 2;
        camStop.foulLag = 0.7f;   // left by the shot of an earlier foul
        matchSeed(seed);
        phase(MT_PHASE_FOUL, 1);
        matchState.stoppageFrames = 60;
        for (int32_t f = 0; f < 40; f++)
            camUpdate();
        ASSERT_EQ(camState.subState, 28);
        EXPECT_NEAR(camGetTargetX(), 5000.0f, 150.0f) << "seed " << seed << " preset " << camMatchGetMode();
        EXPECT_NEAR(camGetTargetZ(), -3000.0f, 150.0f) << "seed " << seed;
        EXPECT_FLOAT_EQ(camMatch.channel[0].b, 0.1f) << "the pan's lag holds, not an earlier foul's";
    }
    // The period-end shots' chooser counts them as well (none would give
    // the referee).
    camMatchFocusRandomPlayer(0x7ffffeu);
    // The mask 0x7ffffe has bits 1 to 22 set and bit 0 clear. With the shown byte still 0 for all
    // actors, a focus other than 0 means the chooser did find a player.
    EXPECT_NE(camMatchGetFocus(), 0);
}

// Preset 10, no focus and a clear low flag byte must come together, and in the very first frame.
// Entry mode 0 must give none of the three.
TEST_F(StopCameraTest, ShootoutIntroLeftUnchangedShowsTheOverviewAtOnce)
{
    struct Case {
        uint8_t entryMode;
        bool overview;
    } cases[] = {{0, false}, {1, true}, {2, true}};
    for (const Case &c : cases) {
        mtShootout.entryMode = c.entryMode;
        matchState.stoppageFrames = 0;
        enter(MT_CAM_MODE_SHOOTOUT_SETUP);
        camUpdate();
        EXPECT_EQ(camMatchGetMode() == 10, c.overview) << int(c.entryMode);
        EXPECT_EQ(camMatchGetFocus() == CAM_FOCUS_NONE, c.overview);
        EXPECT_EQ(camGetControlFlags() & 0xff, c.overview ? 0u : 1u);
    }
}

TEST_F(StopCameraTest, InjuryMoveIsMirroredForAPlayerOnTheLeft)
{
    struct Case {
        // A player exactly on x 0 counts as left: his keys are mirrored, so the first eye key lies
        // at x -3574 instead of 3574.
        float x;
        float sign;
    } cases[] = {{-3000.0f, -1.0f}, {0.0f, -1.0f}, {3000.0f, 1.0f}};
    for (const Case &c : cases) {
        mtPeople.foul.injuredActor = 7;
        motPlayers[7].posX = c.x;
        motPlayers[7].motion->motionId = MOT_ID_STAND;   // not lying still: keys C
        bool moved = false;
        // The move depends on a draw, so seeds are tried until one starts it. The seeds are fixed,
        // which makes the result the same on each run.
        for (uint32_t seed = 1; seed <= 10 && !moved; seed++) {
            // Cleared for each seed, so that a timed move left by the previous case cannot pass
            // for a new one.
            camMatch = MatchCamera{};
            enter(MT_CAM_MODE_INJURY);
            matchSeed(seed);
            camUpdate();
            if (camMatch.moveState != CAM_MOVE_TIMED)
                continue;
            moved = true;
            EXPECT_EQ(camMatch.keyEye[0].x, c.sign * 3574.0f) << c.x;
            EXPECT_EQ(camMatch.keyTarget[3].x, c.sign * 6964.0f);
            // The z carries no sign: the mirroring is across x only.
            EXPECT_EQ(camMatch.keyEye[0].z, 9508.0f);
        }
        EXPECT_TRUE(moved) << "two thirds of the draws give the move";
    }
}

class ShootoutCameraTest : public StopCameraTest {
protected:
    void SetUp() override
    {
        StopCameraTest::SetUp();
        // The after-kick test reaches the kicker's work record through this table, so it must be
        // built before the test body runs.
        phsActorTableBuild();
        mtShootout.takerId = 4;
        mtShootout.keeperId = 12;
        matchState.lastTouchers[0] = 4;
        motPlayers[4].actSub = 5;
        phase(MT_PHASE_SHOOTOUT, 6);
        enter(MT_CAM_MODE_SHOOTOUT);
    }
};

// Two updates are needed: the first only leaves the shot for state 0, the second places the spot
// view.
TEST_F(ShootoutCameraTest, SetUpStepReturnsToTheSpotView)
{
    camState.subState = 1;
    phase(MT_PHASE_SHOOTOUT, 3);
    camUpdate();
    EXPECT_EQ(camState.subState, 0);
    // Cleared between the updates, so the 1 checked below can only come from the frame that places
    // the spot view.
    camState.aux = 0;
    camUpdate();
    float e[3], t[3];
    camGetEye(e);
    camGetTarget(t);
    EXPECT_EQ(e[0], -10649.0f);
    // Height is negative upwards: the eye is 768 up and looks down to a point 240 up.
    EXPECT_EQ(e[1], -768.0f);
    EXPECT_EQ(e[2], 5120.0f);
    EXPECT_EQ(t[1], -240.0f);
    EXPECT_EQ(camState.aux, 1) << "the spot view cues the kicker";
    EXPECT_EQ(camGetProjectionDistance(), 1430.0f);
}

// The reaction decides, not the result: 22 starts the shot with result 0 and 1, and 129 starts it
// with neither.
TEST_F(ShootoutCameraTest, AfterKickShotByTheKickersReaction)
{
    struct Case {
        uint8_t reaction, result;
        bool shot;
    } cases[] = {{129, 0, false}, {130, 0, false}, {22, 0, true}, {129, 1, false}, {22, 1, true}};
    for (const Case &c : cases) {
        camState.subState = 0;
        mtShootout.kickIndex = 0;   // even: side 0 kicked
        mtShootout.result = c.result;
        mtShootout.pressureMark[0] = mtShootout.pressureMark[1] = 2;
        phsActorGet(4)->work->actionTag = c.reaction;
        camUpdate();
        EXPECT_EQ(camState.subState == 1, c.shot) << int(c.reaction) << " result " << int(c.result);
        if (c.shot) {
            EXPECT_EQ(camMatchGetFocus(), 4);
        }
    }
}

TEST_F(ShootoutCameraTest, DecidedShotWaitsAThirdOfASecondAndForTheFlags)
{
    phase(MT_PHASE_SHOOTOUT, 7);
    mtShootout.result = 1;
    camSetControlFlagsByte(3);
    // Three times the normal wait, so only the control flags can be what holds the shot back.
    for (int32_t f = 0; f < 60; f++)
        camUpdate();
    EXPECT_EQ(camState.subState, 0) << "a control flag holds it back";
    camSetControlFlagsByte(0);
    // Restarts the wait from here, whatever was counted while the flags were set. Twenty frames
    // must then pass in state 0, and the 21st starts the shot.
    camStop.shotCounter = 0;
    for (int32_t f = 0; f < 20; f++) {
        camUpdate();
        ASSERT_EQ(camState.subState, 0) << f;
    }
    camUpdate();
    EXPECT_EQ(camState.subState, 1);
    EXPECT_EQ(camMatchGetFocus(), 4);
    EXPECT_EQ(matchState.kickerId, 4) << "the focus becomes the taker of the match";

    // As in a shoot-out: the kick's shot, the match camera reset at the
    // kick, then the shoot-out is decided; the wide shot still comes.
    camState.subState = 1;
    phase(MT_PHASE_SHOOTOUT, 5);
    camUpdate();
    ASSERT_EQ(camState.subState, 0);
    phase(MT_PHASE_SHOOTOUT, 7);
    // Allows the same 21 updates as above but stops as soon as the shot starts, so that a later
    // frame cannot move the state on.
    for (int32_t f = 0; f <= 20 && camState.subState == 0; f++)
        camUpdate();
    EXPECT_EQ(camState.subState, 1) << "the reset's focus mark is no shot holding the flags";
}

class PeriodEndCameraTest : public StopCameraTest {
protected:
    void SetUp() override
    {
        StopCameraTest::SetUp();
        phase(MT_PHASE_PERIOD_END, 1);
        phsRecords.period.duration = 20 * 60;
        enter(MT_CAM_MODE_PERIOD_END);
    }
};

TEST_F(PeriodEndCameraTest, GoldenGoalSkipsTheEstablishingShot)
{
    struct Case {
        uint8_t golden, subState;
    } cases[] = {{0, 1}, {1, 3}};
    for (const Case &c : cases) {
        enter(MT_CAM_MODE_PERIOD_END);
        // Cleared for each case, so a player featured in the previous one does not narrow the
        // choice.
        phsRecords.period.featuredMask = 0;
        matchState.goldenGoalFlag = c.golden;
        camUpdate();
        EXPECT_EQ(camState.subState, c.subState) << int(c.golden);
    }
    // The wide shot holds for 3.5 s.
    enter(MT_CAM_MODE_PERIOD_END);
    matchState.goldenGoalFlag = 0;
    camUpdate();
    // 3.5 x 60 = 210, read right after the frame that starts the shot: that frame does not yet
    // count down.
    EXPECT_EQ(camState.secondCounter, 210);
}

TEST_F(PeriodEndCameraTest, EveryPlayerShownClearsTheMask)
{
    PhsPeriodWork &w = phsRecords.period;
    camState.subState = 2;
    // Bits 1 to 22 mark all the players as already shown. Finding nobody left costs one frame: it
    // clears the mask, and the choice is made in the next.
    w.featuredMask = 0x7ffffe;
    camUpdate();
    EXPECT_EQ(w.featuredMask, 0u);
    EXPECT_EQ(camState.subState, 2) << "no shot started";
    camUpdate();
    EXPECT_EQ(camState.subState, 3) << "the next choice starts over";
    uint8_t id = camMatchGetFocus();
    EXPECT_EQ(w.featuredMask, 1u << id);
    EXPECT_EQ(w.focus[0], id) << "the scene sees who is on screen";
}

// A request of priority 2 puts two players in one shot, the kicker first and the foul victim
// second. Both are marked as featured, bits 3 and 4, and the length is 300 - 6 = 294 frames.
TEST_F(PeriodEndCameraTest, FeatureRequestIsTakenAndShown)
{
    PhsPeriodWork &w = phsRecords.period;
    camState.subState = 2;
    w.featurePriority = 2;
    w.featureEnd = 300;
    matchState.kickerId = 3;
    matchState.foulVictimId = 4;
    camUpdate();
    EXPECT_EQ(camState.subState, 3);
    EXPECT_EQ(w.featurePriority, 0) << "taken";
    EXPECT_EQ(w.shownPriority, 2);
    EXPECT_EQ(w.featuredMask, (1u << 3) | (1u << 4));
    EXPECT_EQ(camMatchFocusAt(0), 3);
    EXPECT_EQ(camMatchFocusAt(1), 4);
    EXPECT_EQ(camState.secondCounter, 300 - 6) << "a second player's shot ends a tenth of a second early";
    // A player by the touchline is not featured.
    camState.subState = 2;
    w.featurePriority = 1;
    // The touchline lies 9113 from the middle, so 8100 is still on the pitch but already too near
    // the edge.
    motPlayers[3].posZ = 8100.0f;
    camUpdate();
    EXPECT_EQ(camState.subState, 2);
    // A refused request is used up as well; it does not wait for the player to come back infield.
    EXPECT_EQ(w.featurePriority, 0);
}

}  // namespace
