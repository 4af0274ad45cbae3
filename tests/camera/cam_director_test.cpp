// The camera director: the mode switch's leave and enter actions through
// the match's request and set accessors, the dispatcher's swing word and
// high view, and the snapshot share.
#include "prg/match/present/flags.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/record/hash.h"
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

// The opening zoom stands in by ending at once: entering mode 1 clears the
// aux state, its first routine sets it, which the kick-off waits on.
TEST_F(CameraTest, OpeningZoomEndsAtOnceForTheKickOff)
{
    camState.aux = 7;
    mtCameraModeRequest(MT_CAM_MODE_OPENING_ZOOM);
    EXPECT_EQ(mtCam.shotCueGet(), 0);
    camUpdate();
    EXPECT_EQ(mtCam.shotCueGet(), 1);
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
    for (uint8_t mode : {MT_CAM_MODE_STANDARD, MT_CAM_MODE_TAKER}) {
        mtCameraModeSet(mode);
        camState.variant = 9;   // a replay variant: the standard camera stays put
        camSetEye(0.0f, -9200.0f, 5000.0f);
        camUpdate();
        EXPECT_EQ(camState.highView, mode == MT_CAM_MODE_STANDARD ? 1 : 0) << int(mode);
    }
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
