// The camera director: the mode switch's leave and enter actions through
// the match's request and set accessors, the dispatcher's swing word and
// high view, and the snapshot share.
#include <cstring>

#include "prg/camera/cam_match.h"
#include "prg/match/present/flags.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/record/hash.h"
#include "prg/match/record/snapshot.h"
#include "prg/scenes/scene_records.h"
#include "tests/camera/cam_fixture.h"

TEST_F(CameraTest, RequestOfTheCurrentModeRunsNothingAndSetRunsBoth)
{
    mtCameraModeSet(MT_CAM_MODE_GOAL_KICK);
    EXPECT_EQ(camGetProjectionDistance(), 714.97241f);
    camSetProjectionDistance(1000.0f);
    camState.aux = 4;
    EXPECT_EQ(mtCameraModeRequest(MT_CAM_MODE_GOAL_KICK), 0);
    EXPECT_EQ(camGetProjectionDistance(), 1000.0f);
    EXPECT_EQ(camState.aux, 4);
    EXPECT_EQ(mtCameraModeSet(MT_CAM_MODE_GOAL_KICK), 1);
    EXPECT_EQ(camGetProjectionDistance(), 714.97241f);
    EXPECT_EQ(camState.aux, 0);
    // Through the request a new mode runs the leave of the old one: 31
    // leaves the standard camera to re-place itself.
    mtCameraModeSet(MT_CAM_MODE_REPLAY_CUT);
    camState.variant = 0;
    mtCameraModeRequest(MT_CAM_MODE_STANDARD);
    EXPECT_EQ(camState.variant, CAM_VARIANT_REPLACE);
    EXPECT_EQ(mtCameraModeGet(), MT_CAM_MODE_STANDARD);
}

TEST_F(CameraTest, LeavingTheMatchCameraHidesTheProfilePanelAndSettles)
{
    mtCameraModeSet(MT_CAM_MODE_MATCH);
    ballObject.posX = 3000.0f;
    ballObject.posZ = 1000.0f;
    camState.variant = CAM_VARIANT_FREE;
    matchFlags.word[MF_PROFILE_PANEL] = 0;
    mtCameraModeRequest(MT_CAM_MODE_STANDARD);
    EXPECT_EQ(matchFlags.word[MF_PROFILE_PANEL] & 1u, 1u);
    // Settled: a hundred follow steps bring the target onto the aim.
    EXPECT_NEAR(camGetTargetX(), 3000.0f - 256.0f, 1.0f);
    EXPECT_NEAR(camGetTargetZ(), 1000.0f, 1.0f);
}

// Modes from 33 on place nothing and run no action; 25 and 26 only set the
// fog and show the whole venue.  (Leaving some of them resets the match
// camera, and with it the view: the camera is placed after the switch.)
TEST_F(CameraTest, ModesWithoutARoutineLeaveTheCameraAlone)
{
    const struct {
        uint8_t mode;
        uint8_t hideMask;
        uint8_t aux;
    } cases[] = {{33, 5, 3}, {200, 5, 3}, {25, 0, 3}, {26, 0, 3}, {11, 5, 3}, {0, 5, 3}};
    for (const auto &c : cases) {
        camState.hideMask = 5;
        camState.aux = 3;
        mtCameraModeSet(c.mode);
        camSetClipPlanes(10.0f, 500.0f);
        camSetEye(1.0f, -2.0f, 3.0f);
        camUpdate();
        EXPECT_EQ(camState.mode, c.mode);
        EXPECT_EQ(camState.hideMask, c.hideMask) << int(c.mode);
        EXPECT_EQ(camState.aux, c.aux) << int(c.mode);
        EXPECT_EQ(camViewLive()->nearClip, 10.0f) << int(c.mode);
        EXPECT_EQ(camGetEyeX(), 1.0f) << int(c.mode);
    }
    // The clearing modes clear and set the clip planes.
    camState.aux = 3;
    mtCameraModeSet(MT_CAM_MODE_FOUL);
    EXPECT_EQ(camState.aux, 0);
    EXPECT_EQ(camViewLive()->nearClip, 50.0f);
}

// Every mode's enter action (from mode 0) and leave action (to mode 0): the
// state bytes cleared, the clip planes, the fog (0: default clear colour and
// fog off; 1: the venue's fog value 100; 2: scaled by kind 0's 0.2, only in
// the zoomed-fog modes), the mode-9 and mode-19..21 projections, the match
// camera reset, the variant 3 of leaving 13 and 31, the settle of leaving 15,
// 28 and 31.
TEST_F(CameraTest, EnterAndLeaveActionsFollowTheTables)
{
    enum Fog { NONE, OFF, PLAIN, ZOOMED };
    struct Row {
        uint8_t mode;
        bool clear, clip;
        Fog fog;
        bool matchReset, variant3, settles;
    };
    const Row rows[] = {
        {1, true, true, ZOOMED, false, false, false},   {2, true, true, ZOOMED, false, false, false},
        {3, true, true, ZOOMED, false, false, false},   {4, false, false, ZOOMED, false, false, false},
        {5, true, true, PLAIN, false, false, false},    {6, true, true, ZOOMED, false, false, false},
        {7, false, true, PLAIN, false, false, false},   {8, true, true, PLAIN, false, false, false},
        {9, true, true, PLAIN, false, false, false},    {10, true, true, ZOOMED, false, false, false},
        {11, false, false, PLAIN, true, false, false},  {12, false, true, PLAIN, false, false, false},
        {13, false, true, PLAIN, true, true, false},    {14, true, true, ZOOMED, true, false, false},
        {15, true, true, PLAIN, true, false, true},     {16, true, true, PLAIN, true, false, false},
        {17, true, true, PLAIN, true, false, false},    {18, true, true, PLAIN, true, false, false},
        {19, true, true, ZOOMED, true, false, false},   {20, true, true, ZOOMED, true, false, false},
        {21, true, true, ZOOMED, true, false, false},   {22, true, true, NONE, true, false, false},
        {23, true, true, NONE, false, false, false},    {24, true, true, PLAIN, true, false, false},
        {25, false, false, PLAIN, true, false, false},  {26, false, false, PLAIN, true, false, false},
        {27, true, true, NONE, false, false, false},    {28, true, true, NONE, true, false, true},
        {29, true, true, NONE, true, false, false},     {30, false, false, PLAIN, true, false, false},
        {31, false, false, PLAIN, false, true, true},   {32, false, false, PLAIN, true, false, false},
        {33, false, false, NONE, false, false, false},
    };
    standin.hasLight = 1;
    standin.light.fogValue = 100;
    for (const Row &r : rows) {
        mtCameraModeSet(MT_CAM_MODE_NONE);
        camState.subState = camState.secondSubState = camState.aux = 3;
        camSetClipPlanes(10.0f, 500.0f);
        camSetProjectionDistance(1000.0f);
        standin.log.clear();
        mtCameraModeSet(r.mode);
        EXPECT_EQ(camState.subState + camState.secondSubState + camState.aux, r.clear ? 0 : 9) << int(r.mode);
        EXPECT_EQ(camViewLive()->nearClip, r.clip ? 50.0f : 10.0f) << int(r.mode);
        Fog fog = standinCount("gfx.fogOff") ? OFF
                  : standinCount("gfx.fogMode 100") ? PLAIN
                  : standinCount("gfx.fogMode 20") ? ZOOMED
                                                    : NONE;
        EXPECT_EQ(fog, r.fog) << int(r.mode);
        // Mode 6's entry runs one standard step (projection 1430).
        float projection = r.mode == 9 ? 714.97241f : r.mode == 6 ? 1430.0f : 1000.0f;
        EXPECT_EQ(camGetProjectionDistance(), projection) << int(r.mode);

        // Leaving it for mode 0 (whose own entry only switches the fog off).
        camSetProjectionDistance(1200.0f);
        camMatch.control = 1;
        camState.variant = CAM_VARIANT_FREE;
        camState.countdown = 0;
        ballObject.posX = 3000.0f;
        camSetEye(0.0f, -2432.0f, 7417.0f);
        camSetTarget(0.0f, -142.0f, 0.0f);
        standin.log.clear();
        mtCameraModeSet(MT_CAM_MODE_NONE);
        EXPECT_EQ(standinCount("gfx.fogOff"), 1) << int(r.mode);
        EXPECT_EQ(camMatch.control == CAMF_FOCUS_CHANGED, r.matchReset) << int(r.mode);
        EXPECT_EQ(camState.variant == CAM_VARIANT_REPLACE, r.variant3) << int(r.mode);
        EXPECT_EQ(camGetTargetX() > 2000.0f, r.settles) << int(r.mode);
        bool restores = r.mode >= 19 && r.mode <= 21;
        // The match camera's reset resets the view (its projection 1430)
        // before the saved distance of modes 19-21 comes back.
        EXPECT_EQ(camGetProjectionDistance(), restores ? 1000.0f : r.settles || r.matchReset ? 1430.0f : 1200.0f)
            << int(r.mode);
    }
}

TEST_F(CameraTest, SwingWordIsSixteenTimesTheSettingExceptForKindsFourAndFive)
{
    const struct {
        uint8_t kind, swing;
        int16_t word;
    } cases[] = {{0, 0, 0}, {1, 2, 32}, {3, 5, 80}, {4, 2, 0}, {5, 7, 0}, {9, 1, 16}};
    for (const auto &c : cases) {
        camUserChoiceSet(c.kind, c.swing, CAM_FOLLOW_NONE);
        camUpdate();
        EXPECT_EQ(camSwingWord, c.word) << int(c.kind);
    }
}

// Entering mode 1 clears the aux state, which the kick-off waits on: the
// zoom's first frame leaves it clear (the zoom sets it when it ends).
TEST_F(CameraTest, OpeningZoomMakesTheKickOffWait)
{
    camState.aux = 7;
    mtCameraModeRequest(MT_CAM_MODE_OPENING_ZOOM);
    EXPECT_EQ(mtCam.shotCueGet(), 0);
    camUpdate();
    camUpdate();
    EXPECT_EQ(mtCam.shotCueGet(), 0);
}

TEST_F(CameraTest, HighViewOnlyForKindThreeLookingFromHighAbove)
{
    const struct {
        uint8_t kind;
        int32_t viewKind;
        float eyeY, projection;
        uint8_t high;
    } cases[] = {
        {3, 2, -9200.0f, 1430.0f, 1}, {3, 2, -9196.0f, 1430.0f, 0}, {3, 2, -9200.0f, 1450.0f, 0},
        {2, 2, -9200.0f, 1430.0f, 0}, {3, 1, -9200.0f, 1430.0f, 0},
    };
    for (const auto &c : cases) {
        camUserChoiceSet(c.kind, 0, CAM_FOLLOW_NONE);
        camState.highView = 1;
        camSetEye(0.0f, c.eyeY, 5000.0f);
        camSetProjectionDistance(c.projection);
        mtCameraHighViewUpdate(c.viewKind);
        EXPECT_EQ(camState.highView, c.high) << int(c.kind) << " " << c.eyeY << " " << c.viewKind;
    }
    // The dispatcher updates it with 2 after the standard camera and with 1
    // after a set-piece camera.
    camUserChoiceSet(3, 0, CAM_FOLLOW_NONE);
    for (uint8_t mode : {MT_CAM_MODE_STANDARD, MT_CAM_MODE_TAKER, MT_CAM_MODE_CLOSE_UP}) {
        mtCameraModeSet(mode);
        camState.variant = 9;   // a replay variant: the standard camera stays put
        camSetEye(0.0f, -9200.0f, 5000.0f);
        camState.highView = 1;
        camUpdate();
        EXPECT_EQ(camState.highView, mode == MT_CAM_MODE_STANDARD ? 1 : 0) << int(mode);
    }
    // The opening zoom updates it with 2 too: while the zoom waits the view
    // stays high above.
    mtCameraModeSet(MT_CAM_MODE_OPENING_ZOOM);
    camState.subState = 1;
    camSetEye(0.0f, -9200.0f, 5000.0f);
    camSetProjectionDistance(1430.0f);
    camState.highView = 0;
    camUpdate();
    EXPECT_EQ(camState.highView, 1);
    // The match camera's reset puts mode 0, the default view and the flag 1.
    camState.highView = 0;
    mtCameraReset();
    EXPECT_EQ(camState.mode, 0);
    EXPECT_EQ(camGetEyeY(), -10000.0f);
    EXPECT_EQ(camState.highView, 1);
}

// Mode 2 re-anchors the broadcast kinds' eye before the step (a replay
// variant then leaves it where the anchor put it); other kinds keep theirs.
TEST_F(CameraTest, StandardAnchoredMovesTheBroadcastKindsEyeFirst)
{
    for (uint8_t kind : {6, 7, 2}) {
        camUserChoiceSet(kind, 0, CAM_FOLLOW_NONE);
        mtCameraModeSet(MT_CAM_MODE_STANDARD_ANCHORED);
        camState.variant = 9;
        camState.distance = 500;
        camState.viewAngle = 0;
        camSetEye(1000.0f, -2000.0f, 3000.0f);
        camUpdate();
        bool broadcast = kind != 2;
        EXPECT_FLOAT_EQ(camGetEyeX(), broadcast ? 200.0f : 1000.0f) << int(kind);
        EXPECT_FLOAT_EQ(camGetEyeY(), broadcast ? 0.2f * (-2000.0f - 14336.0f) : -2000.0f) << int(kind);
        EXPECT_FLOAT_EQ(camGetEyeZ(), broadcast ? 0.2f * (3000.0f + 66560.0f) : 3000.0f) << int(kind);
        EXPECT_EQ(camState.distance, broadcast ? 0 : 500) << int(kind);
    }
}

// Mode 4 is the standard camera only while no match-camera control flag is
// set.
TEST_F(CameraTest, ModeFourFollowsOnlyWithoutAControlFlag)
{
    for (uint8_t control : {0, 1}) {
        mtCameraModeSet(MT_CAM_MODE_MATCH_OR_STANDARD);
        camMatch.control = control;
        camState.variant = CAM_VARIANT_FREE;
        ballObject.posX = 3000.0f;
        camSetTarget(0.0f, 0.0f, 0.0f);
        camUpdate();
        EXPECT_EQ(camGetTargetX() > 0.0f, control == 0) << int(control);
    }
}

// The in-play update runs only outside the shoot-out, with match option 0 or
// 6, in phase 0 or 1 or in modes 2, 3 and 10; the play frame runs the
// director once, twice at game speed 1, never while paused.
TEST_F(CameraTest, InPlayAndPlayFrameUpdatesRunWhenTheyShould)
{
    const struct {
        uint8_t shootout, option, phase, mode;
        bool runs;
    } cases[] = {
        {0, 0, MT_PHASE_KICKOFF, 0, true},          {0, 6, MT_PHASE_IN_PLAY, 0, true},
        {1, 0, MT_PHASE_IN_PLAY, 0, false},         {0, 5, MT_PHASE_IN_PLAY, 0, false},
        {0, 0, MT_PHASE_CORNER, 0, false},          {0, 0, MT_PHASE_CORNER, MT_CAM_MODE_STANDARD_ANCHORED, true},
        {0, 0, MT_PHASE_CORNER, MT_CAM_MODE_STANDARD, true}, {0, 0, MT_PHASE_CORNER, MT_CAM_MODE_STANDARD_REPLACED, true},
        {0, 0, MT_PHASE_CORNER, MT_CAM_MODE_MATCH_OR_STANDARD, false},
    };
    camUserChoiceSet(0, 1, CAM_FOLLOW_NONE);
    for (const auto &c : cases) {
        matchSetup.shootoutOn = c.shootout;
        gameSettings.matchOption = c.option;
        phase(c.phase, 0);
        camState.mode = c.mode;
        camSwingWord = 0;
        camUpdateInPlay();
        EXPECT_EQ(camSwingWord == 16, c.runs) << int(c.shootout) << " " << int(c.option) << " " << int(c.phase)
                                              << " " << int(c.mode);
    }
    matchSetup.shootoutOn = 0;
    gameSettings.matchOption = 0;
    const struct {
        uint8_t paused, fastPlay;
        uint32_t left;
    } frames[] = {{0, 0, 9}, {0, 1, 8}, {1, 1, 10}};
    for (const auto &f : frames) {
        mtCameraModeSet(MT_CAM_MODE_STANDARD);
        gameSettings.paused = f.paused;
        matchSetup.fastPlay = f.fastPlay;
        camState.countdown = 10;
        camPlayFrame();
        EXPECT_EQ(camState.countdown, f.left) << int(f.paused) << " " << int(f.fastPlay);
    }
    gameSettings.paused = 0;
    matchSetup.fastPlay = 0;
}

// The whole CameraState travels in the snapshot and the hash.
TEST_F(CameraTest, CameraStateIsInTheSnapshotAndTheHash)
{
    uint64_t before = mtStateHash();
    camState.sideOffset = 24;
    EXPECT_NE(mtStateHash(), before);
    MtCameraSnap snap;
    mtCam.snapshotSave(&snap);
    camState = CameraState{};
    mtCam.snapshotRestore(&snap);
    EXPECT_EQ(camState.sideOffset, 24);
    EXPECT_EQ(camState.followed, uint32_t(CAM_FOLLOW_NONE));
    // The match's names reach the director's bytes.
    mtBallSvc.cameraCueSet(1);
    mtBallSvc.cameraCueTimerSet(14);
    EXPECT_EQ(camState.variant, 1);
    EXPECT_EQ(camState.countdown, 14u);
    camState.viewAngle = 0x4000;
    EXPECT_EQ(mtFlow.viewOrient(), 0x4000);
}

// A restore across a mode change brings the view back with the mode: the
// goal-kick camera's projection distance and eye go, the standard camera's
// come back, and the next frame places the camera as it would have.
TEST_F(CameraTest, SnapshotBringsTheViewBackAcrossAModeChange)
{
    camMatchServicesInstall();
    mtCameraModeSet(MT_CAM_MODE_STANDARD);
    ballObject.posX = 3000.0f;
    camUpdate();
    const ViewState before = *camViewLive();
    const uint32_t cacheBefore = camViewCacheWord();
    MatchSnapshot *snap = mtSnapshotCreate();
    ASSERT_NE(snap, nullptr);
    mtSnapshotSave(snap, MT_SNAP_KIND_FREE);
    camUpdate();
    const ViewState next = *camViewLive();

    mtCameraModeSet(MT_CAM_MODE_GOAL_KICK);
    camSetEye(-9000.0f, -700.0f, 2000.0f);
    camSetTarget(-12000.0f, -100.0f, 0.0f);
    ASSERT_EQ(camGetProjectionDistance(), 714.97241f);
    camGetPitch();   // the goal-kick view's derived values are now cached
    camGetYaw();
    ASSERT_EQ(mtSnapshotRestore(snap, MT_SNAP_KIND_FREE, 1), 1);
    mtSnapshotFree(snap);
    EXPECT_EQ(camState.mode, MT_CAM_MODE_STANDARD);
    EXPECT_EQ(camGetProjectionDistance(), 1430.0f);
    EXPECT_EQ(std::memcmp(&before.eye, &camViewLive()->eye, sizeof before.eye), 0);
    EXPECT_EQ(std::memcmp(&before.target, &camViewLive()->target, sizeof before.target), 0);
    EXPECT_EQ(camViewCacheWord(), cacheBefore);
    camUpdate();
    EXPECT_EQ(std::memcmp(&next.eye, &camViewLive()->eye, sizeof next.eye), 0);
    EXPECT_EQ(std::memcmp(&next.target, &camViewLive()->target, sizeof next.target), 0);
}
