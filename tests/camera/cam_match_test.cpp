// The match camera: its focus list and range, the framed focus point, the
// lens, presets, timed moves and venue shots, the choosers, the smoothing
// setters, the shake and the pitch limit.
#include <cmath>

#include "prg/camera/cam_match.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/record/match_random.h"
#include "prg/motion/motion.h"
#include "prg/motion/pose.h"
#include "prg/scene/scene.h"
#include "tests/camera/cam_fixture.h"
#include "tests/match/actor_fixture.h"

namespace {

class MatchCameraTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        camMatchReset();
        motInitTimeScale(0);
        // Poses cached by earlier tests of the binary must not stand in
        // for the motions these tests start.
        motPoseInit();
    }
    void TearDown() override
    {
        motInitTimeScale(0);
        camMatchReset();
        CameraTest::TearDown();
    }
    static PlayerObject *player(uint8_t id, float x, float z)
    {
        PlayerObject *p = &motPlayers[id];
        p->posX = x;
        p->posY = 0.0f;
        p->posZ = z;
        p->motion->live = 1;
        p->motion->shown = 1;
        return p;
    }
};

TEST_F(MatchCameraTest, FocusListAndRange)
{
    EXPECT_EQ(camMatch.focusCount, 1);
    EXPECT_EQ(camMatchFocusAt(1), CAM_FOCUS_NONE);   // n equal to the count
    camMatchSetFocusAt(1, 7);
    EXPECT_EQ(camMatch.focusCount, 2);
    EXPECT_EQ(camMatchFocusAt(1), 7);
    camMatchSetFocusAt(1, CAM_FOCUS_NONE);   // cuts the list before slot 1
    EXPECT_EQ(camMatch.focusCount, 1);
    EXPECT_EQ(camMatchGetFocus(), 1);
    EXPECT_TRUE(camGetControlFlags() & CAMF_FOCUS_CHANGED);

    const struct {
        float asked, stored;
    } ranges[] = {{100.0f, 200.0f}, {50000.0f, 40000.0f}, {0.0f, 0.0f}, {4000.0f, 4000.0f}};
    for (const auto &r : ranges) {
        camMatchSetRange(r.asked);
        EXPECT_EQ(camMatchGetRange(), r.stored) << r.asked;
    }
}

// A player's framed point blends his extended upper body (close) into his
// root (from 2000 on); from 3000 on its height is his body's alone.  Any
// focus point is at least 100 above the ground.
TEST_F(MatchCameraTest, FocusPointFramesTheBodyByDistance)
{
    actorTestMotionsInstall();
    PlayerObject *p = player(5, 1000.0f, -2000.0f);
    motStart(p->motion.get(), MOT_ID_REST, 0.0f);
    camMatchSetFocus(5);
    float r[3], u[3];
    ASSERT_TRUE(camBoneOffset(p, 1, r));
    ASSERT_TRUE(camBoneOffset(p, 16, u));
    ASSERT_NE(u[1], r[1]);
    CamVec4 f;
    camMatchFocusPoint(300.0f, &f);
    EXPECT_NEAR(f.x, p->posX + r[0] + 1.25f * (u[0] - r[0]), 0.01f);
    EXPECT_NEAR(f.y, std::fmin(r[1] + 1.25f * (u[1] - r[1]), 0.8f * r[1]), 0.01f);
    camMatchFocusPoint(1150.0f, &f);   // half way between the two
    ASSERT_NE(u[0], r[0]);
    EXPECT_NEAR(f.x, p->posX + r[0] + 0.5f * 1.25f * (u[0] - r[0]), 0.01f);
    camMatchFocusPoint(2000.0f, &f);
    EXPECT_NEAR(f.x, p->posX + r[0], 0.01f);
    EXPECT_NEAR(f.y, std::fmin(0.8f * r[1], -100.0f), 0.01f);
    camMatchFocusPoint(3000.0f, &f);
    EXPECT_NEAR(f.y, -1.28f * 148.0f, 0.01f);   // height code 0: 148 cm
    EXPECT_NEAR(f.z, p->posZ + r[2], 0.01f);

    ballObject.posX = 50.0f;
    ballObject.posY = -28.0f;
    camMatchSetFocus(CAM_FOCUS_BALL);
    camMatchFocusPoint(1000.0f, &f);
    EXPECT_EQ(f.x, 50.0f);
    EXPECT_EQ(f.y, -100.0f);
}

// A fixed range met by the projection distance never goes below 600; met
// by moving the eye it leaves the near clip at 50.  The far clip is 16000.
TEST_F(MatchCameraTest, LensOfAFixedRange)
{
    player(5, 0.0f, 0.0f);
    camMatchStartPreset(6);
    camMatchSetFocus(5);
    for (float r : {40000.0f, 25000.0f}) {   // 352 and about 560 raised to 600
        camMatchSetRange(r);
        camMatchUpdate();
        EXPECT_EQ(camGetProjectionDistance(), 600.0f) << r;
    }
    camMatchSetRange(10000.0f);
    camMatchUpdate();
    EXPECT_GT(camGetProjectionDistance(), 1000.0f);
    EXPECT_EQ(camViewLive()->farClip, 16000.0f);

    // A range seen at the target of 3000-6000 puts the near plane 8200
    // before it, scaled by 0.2.
    camMatchSetRange(4000.0f);
    camMatchUpdate();
    float u = std::hypot(camMatch.eye.x - camMatch.rawTarget[0], camMatch.eye.y - camMatch.rawTarget[1],
                         camMatch.eye.z - camMatch.rawTarget[2]);
    ASSERT_GT(camMatch.workRange, 3000.0f);
    ASSERT_LE(camMatch.workRange, 6000.0f);
    EXPECT_NEAR(camViewLive()->nearClip, (u - 8200.0f) * 0.2f, 0.05f);

    camClearControlFlags(CAMF_ZOOM_TO_RANGE);
    // The eye comes in to b = R x (proj / viewDist) / 1375 of its distance.
    float eye0[3], t0[3];
    camMatchSetRange(7000.0f);
    camMatchUpdate();
    camGetEye(eye0);
    camGetTarget(t0);
    float d0 = std::hypot(0.0f + 358.0f, 10240.0f);
    float b = 7000.0f * (1375.0f / d0) * 0.00072727f;
    EXPECT_NEAR(std::hypot(eye0[0] - t0[0], eye0[1] - t0[1], eye0[2] - t0[2]), b * d0, 0.02f * d0);
    camMatchSetRange(300.0f);
    camMatchUpdate();
    EXPECT_EQ(camViewLive()->nearClip, 50.0f);
    EXPECT_EQ(camViewLive()->farClip, 16000.0f);
    // The eye came in toward the target.
    float eye[3], t[3];
    camGetEye(eye);
    camGetTarget(t);
    float d = std::hypot(eye[0] - t[0], eye[1] - t[1], eye[2] - t[2]);
    EXPECT_LT(d, std::hypot(0.0f + 358.0f, 10240.0f));
}

TEST_F(MatchCameraTest, PresetsSetTheirLimits)
{
    const struct {
        int32_t preset;
        uint16_t limits;
    } cases[] = {{0, CAML_PITCH}, {2, CAML_PITCH}, {4, CAML_PITCH}, {18, CAML_PITCH}, {12, CAML_END_LOW},
                 {16, CAML_END_HIGH}, {11, CAML_END_LOW}, {13, CAML_END_LOW}, {15, CAML_END_HIGH},
                 {17, CAML_END_HIGH}, {5, 0}, {14, 0}, {28, 0}};
    for (const auto &c : cases) {
        camMatchStartPreset(c.preset);
        EXPECT_EQ(camMatch.limits, c.limits) << c.preset;
        EXPECT_EQ(camMatchGetMode(), c.preset);
        EXPECT_EQ(camMatch.keyEye[0].z, float(camPresetTable[c.preset][2])) << c.preset;
    }
    EXPECT_EQ(camPresetTable[0][1], camPresetTable[2][1]);
}

// A move of 0 frames lasts one; keys that end on a copy of the first make a
// one-key move; a timed move's keys blend linearly and the move ends when
// its time reaches its length.
TEST_F(MatchCameraTest, TimedMoves)
{
    CamKeyDef keys[4] = {};
    keys[0] = {{0, -1000, 5000}, {0, 0, 0}, 1000.0f, 0.0f};
    keys[1] = {{1000, -1000, 5000}, {100, 0, 0}, 2000.0f, 1.0f};
    camMatchScriptDefault(1, keys, 0, 0);
    EXPECT_EQ(camMatch.moveLength, 1.0f);
    EXPECT_EQ(camMatchKeyCount(), 2);
    camMatchScriptDefault(1, keys, 0, 10);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(camMatchUpdate(), 0);
    EXPECT_NEAR(camGetEyeX(), 500.0f, 0.01f);
    for (int i = 0; i < 4; i++)
        camMatchUpdate();
    EXPECT_EQ(camMatchUpdate(), 1);   // the tenth frame ends it
    EXPECT_NEAR(camGetEyeX(), 1000.0f, 0.01f);

    keys[1] = keys[0];
    keys[1].time = 1.0f;
    camMatchScriptDefault(1, keys, 0, 10);
    EXPECT_EQ(camMatchKeyCount(), 1);
    // Mirror bits: z, x, order.
    keys[1] = {{1000, -1000, 5000}, {100, 0, 0}, 2000.0f, 1.0f};
    camMatchScriptDefault(1, keys, 3, 10);
    EXPECT_EQ(camMatch.keyEye[1].x, -1000.0f);
    EXPECT_EQ(camMatch.keyEye[1].z, -5000.0f);
    camMatchScriptDefault(1, keys, 4, 10);
    EXPECT_EQ(camMatch.keyProj[0], 2000.0f);
}

// Four keys: the eye runs through every key's eye on the spline.
TEST_F(MatchCameraTest, SplineMovesPassTheirKeys)
{
    CamKeyDef keys[4] = {
        {{0, -1000, 8000}, {0, 0, 0}, 1000.0f, 0.0f},
        {{3000, -2000, 8000}, {0, 0, 0}, 1000.0f, 0.25f},
        {{6000, -1000, 6000}, {0, 0, 0}, 1000.0f, 0.75f},
        {{9000, -500, 4000}, {0, 0, 0}, 1000.0f, 1.0f},
    };
    camMatchScriptDefault(3, keys, 0, 100);
    ASSERT_EQ(camMatchKeyCount(), 4);
    for (int f = 1; f <= 100; f++) {
        camMatchUpdate();
        if (f == 25) {
            EXPECT_NEAR(camGetEyeX(), 3000.0f, 0.5f);
        }
        if (f == 50) {   // inside the middle segment: evenly spaced keys stay on their line
            EXPECT_NEAR(camGetEyeX(), 4500.0f, 0.5f);
        }
        if (f == 75) {
            EXPECT_NEAR(camGetEyeY(), -1000.0f, 0.5f);
        }
    }
    EXPECT_NEAR(camGetEyeZ(), 4000.0f, 0.5f);
}

// The intro camera plays venue shots of 24 seconds by default: 1440 frames
// of move time, run out in 1440 frames at 60 Hz and 1200 at 50 Hz.
TEST_F(MatchCameraTest, IntroShotsLastTheirSecondsAtBothRates)
{
    if (objVenueShotCount() == 0)
        objVenueInstallDefault();
    ASSERT_GT(objVenueShotCount(), 0u);
    for (int hz50 : {0, 1}) {
        motInitTimeScale(hz50);
        camMatch.introShotSeconds = 0;
        camState.subState = 0;
        camIntroCamera();
        EXPECT_EQ(camMatch.introShotSeconds, 24);
        EXPECT_EQ(camMatch.moveLength, 1440.0f);
        int frames = 1;
        while (camState.subState == 1 && frames < 3000) {
            camIntroCamera();
            frames++;
        }
        EXPECT_EQ(frames, hz50 ? 1200 : 1440) << hz50;
    }
    // A shot may be cut short once it has run more than 6 frames.
    camState.subState = 1;
    camMatch.moveTime = 6.0f;
    camIntroShotAdvance();
    EXPECT_EQ(camState.subState, 1);
    camMatch.moveTime = 6.5f;
    camIntroShotAdvance();
    EXPECT_EQ(camState.subState, 0);
}

TEST_F(MatchCameraTest, ChoosersAndSetterLimits)
{
    camMatchStartPreset(7);
    const CamPresetChoice only[1] = {{7, 100, 0}};
    EXPECT_EQ(camPickPresetWeighted(only, 1), 255);
    const CamPresetChoice two[2] = {{7, 60, 0}, {9, 40, 0}};
    EXPECT_EQ(camPickPresetWeighted(two, 2), 9);
    // The draw r of 0-99 walks the weights: an entry is taken once r falls
    // below 0, so r = 50 goes past the first half.
    const CamPresetChoice halves[2] = {{1, 50, 0}, {2, 50, 0}};
    for (uint32_t seed = 1; seed <= 400; seed++) {
        mtRandomSeedSet(seed);
        int32_t r = mtRandom(100);
        mtRandomSeedSet(seed);
        EXPECT_EQ(camPickPresetWeighted(halves, 2), r < 50 ? 1 : 2) << seed;
    }

    camMatchSetLag(20.0f);
    EXPECT_EQ(camMatch.channel[0].b, 10.0f);
    EXPECT_FLOAT_EQ(camMatch.channel[0].a, 7.0f);
    EXPECT_EQ(camMatch.channel[2].w, 5000.0f);
    camMatchShake(5000.0f);
    EXPECT_EQ(camMatch.shakeAmp, 4000.0f);
    camMatchShakeEx(-1.0f, 0.0f, 3);
    EXPECT_EQ(camMatch.shakeAmp, 0.0f);
    EXPECT_FLOAT_EQ(camMatch.shakeTime, 0.31f);

    // Presets sorted by distance from an actor: the nearest first.
    player(3, 9344.0f, 9984.0f);
    uint8_t order[CAM_PRESETS];
    camPresetsByDistance(3, order);
    EXPECT_EQ(order[0], 7);
    for (int i = 1; i < CAM_PRESETS; i++)
        EXPECT_LE(camPresetDistance(3, order[i - 1]), camPresetDistance(3, order[i]));
}

// The end limits hold x at 14865 - 0.1954909 R on a limited end only; the
// height band lowers a high target by 0.08064 R and softens what stays
// above its window.
TEST_F(MatchCameraTest, EndAndHeightLimits)
{
    camMatch.smoothState = 0;   // the softening counters start full
    const struct {
        uint16_t limits;
        float    x, want;
    } ends[] = {{CAML_END_HIGH, 20000.0f, 14865.0f - 195.4909f}, {CAML_END_HIGH, -20000.0f, -20000.0f},
                {CAML_END_LOW, -20000.0f, -(14865.0f - 195.4909f)}, {CAML_END_LOW, 41000.0f, 40395.0f}};
    for (const auto &e : ends) {
        camMatch.limits = e.limits;
        CamVec4 t{e.x, -300.0f, 0.0f, 1.0f};
        camMatchLimitTarget(&t, 1000.0f);
        EXPECT_NEAR(t.x, e.want, 0.01f) << e.limits << " " << e.x;
    }
    camMatch.limits = CAML_HEIGHT;
    // R 1000: t 80.64, lim -80.64, window w = 1.8 lim - 117.3 = -262.452.
    CamVec4 high{0.0f, -1000.0f, 0.0f, 1.0f};
    camMatchLimitTarget(&high, 1000.0f);
    EXPECT_NEAR(high.y, (-1000.0f + 80.64f + 40.0f * -262.452f) / 41.0f, 0.05f);
    CamVec4 low{0.0f, -50.0f, 0.0f, 1.0f};
    camMatchLimitTarget(&low, 1000.0f);
    EXPECT_NEAR(low.y, -80.64f, 0.01f);
}

// The pitch limit clamps the target into the pitch and, with the eye well
// inside, leaves a target inside the outline as it is.
TEST_F(MatchCameraTest, PitchLimitHoldsTheTargetOnThePitch)
{
    camMatch.eye = CamVec4{0.0f, -3584.0f, 16640.0f, 1.0f};
    camMatch.limits = CAML_PITCH;
    CamVec4 t{20000.0f, 0.0f, 0.0f, 1.0f};
    camMatchLimitTarget(&t, 4000.0f);
    EXPECT_LE(t.x, 14965.0f);
    CamVec4 inside{100.0f, 0.0f, 200.0f, 1.0f};
    camMatchLimitTarget(&inside, 4000.0f);
    EXPECT_EQ(inside.x, 100.0f);
    EXPECT_EQ(inside.z, 200.0f);
}

// With all b times 0 the smoothing leaves the computed target; with a lag
// the target trails a moving focus and catches up once it stops.
TEST_F(MatchCameraTest, SmoothingTrailsAndCatchesUp)
{
    PlayerObject *p = player(5, 0.0f, 0.0f);
    camMatchStartPreset(6);
    camMatchSetFocus(CAM_FOCUS_BALL);
    ballObject.posX = 0.0f;
    ballObject.posY = -500.0f;
    camMatchUpdate();
    EXPECT_NEAR(camGetTargetX(), 0.0f, 1.0f);
    (void)p;
    camMatchSetLag(1.0f);
    for (int f = 0; f < 30; f++) {
        ballObject.posX = float(f * 40);
        camMatchUpdate();
    }
    float trailing = camGetTargetX();
    EXPECT_LT(trailing, ballObject.posX);
    // Once the ball stops the target comes to rest within the dead zone
    // across the view.
    for (int f = 0; f < 400; f++)
        camMatchUpdate();
    float zone = camMatch.channel[0].w * 0.1954909f * camMatch.workRange;
    EXPECT_GT(camGetTargetX(), trailing);
    EXPECT_LE(std::fabs(camGetTargetX() - ballObject.posX), zone + 1.0f);
}

// The shake moves the target around the steady one within its amplitude.
TEST_F(MatchCameraTest, ShakeStaysNearTheSteadyTarget)
{
    camMatchStartPreset(6);
    camMatchSetFocus(CAM_FOCUS_BALL);
    ballObject.posY = -500.0f;
    camMatchUpdate();
    float steady = camGetTargetX();
    camMatchShake(1000.0f);
    float widest = 0.0f;
    for (int f = 0; f < 200; f++) {
        camMatchUpdate();
        widest = std::fmax(widest, std::fabs(camGetTargetX() - steady));
    }
    EXPECT_GT(widest, 0.0f);
    EXPECT_LT(widest, 4000.0f);
    camMatchShake(0.0f);
    camMatchUpdate();
    EXPECT_NEAR(camGetTargetX(), steady, 0.01f);
}

// A controller's pad port: the side's kept controller byte when it names a
// port (0-7), else the first pad slot of the side with a port, else 0; a
// kept byte of 8-254 names none, like 255.
TEST_F(MatchCameraTest, PadPortOfAControllerSkipsKeptBytesAboveSeven)
{
    struct Case {
        uint8_t kept;
        uint8_t slotPort;
        uint8_t port;
    };
    const Case cases[] = {{3, 5, 3}, {255, 5, 5}, {8, 5, 5}, {254, 5, 5}, {200, 255, 0}, {7, 255, 7}};
    for (const Case &c : cases) {
        mtPadSlotsReset();
        mtPadSlots[2].port = c.slotPort;
        mtPadSlots[2].team = 1;
        gameSettings.sideController[1] = c.kept;
        EXPECT_EQ(camPadPortOf(1), c.port) << int(c.kept) << " " << int(c.slotPort);
    }
    gameSettings.sideController[1] = 255;
    mtPadSlotsReset();
}

}  // namespace
