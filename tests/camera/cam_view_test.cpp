// The view set-up: the derived values of the reset view, the frame step's
// pitch limit, the clamps of the setters, the matrices (a look-at in render
// space, the roll, the projection to the screen), the committed copy that
// drawing reads, the model near limit and the depth slices.
#include <cmath>
#include <cstring>

#include "tests/camera/cam_fixture.h"

namespace {

constexpr float kPi = 3.1415927f;

void toView(const float pitchPoint[3], float out[3])
{
    GdMatrix v = camViewLive()->view;
    const float q[3] = {-0.2f * pitchPoint[0], 0.2f * pitchPoint[1], 0.2f * pitchPoint[2]};
    for (int j = 0; j < 3; j++)
        out[j] = q[0] * v.m[0][j] + q[1] * v.m[1][j] + q[2] * v.m[2][j] + v.m[3][j];
}

}  // namespace

TEST_F(CameraTest, ResetViewLooksFromBehindTheTouchlineAtTheCentreSpot)
{
    EXPECT_NEAR(camGetPitch(), std::asin(-0.89442719f), 1e-6f);
    EXPECT_NEAR(camGetPitch() * 180.0f / kPi, -63.43f, 0.01f);
    EXPECT_FLOAT_EQ(camGetYaw(), kPi);
    EXPECT_NEAR(camGetDistance(), 11180.34f, 0.01f);
    EXPECT_EQ(camViewCacheWord(), uint32_t(CAM_CACHE_DIRECTION | CAM_CACHE_PITCH | CAM_CACHE_YAW));
    // The rest of the defaults: clips, projection, view scale, depth slices.
    const ViewState &v = *camViewLive();
    EXPECT_EQ(v.nearClip, 50.0f);
    EXPECT_EQ(v.farClip, 16000.0f);
    EXPECT_EQ(v.projectionDistance, 1430.0f);
    const float scale[4] = {v.viewScale[0], v.viewScale[1], v.viewScale[2], v.viewScale[3]};
    EXPECT_EQ(std::vector<float>(scale, scale + 4), (std::vector<float>{1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(v.depthOn, 0u);
    EXPECT_EQ(v.depthFocus, 10.0f);
    EXPECT_EQ(v.depthNearSpan + v.depthFarSpan + v.depthNearStep + v.depthFarStep, 4000.0f);
    EXPECT_EQ(v.depthLayout, 0u);
    camSetEye(0.0f, -10000.0f, 4000.0f);
    EXPECT_EQ(camViewCacheWord(), 0u);
    // An eye on its target: distance 10000 along +z.
    camSetTarget(0.0f, -10000.0f, 4000.0f);
    EXPECT_EQ(camGetDistance(), 10000.0f);
    EXPECT_EQ(camGetDirZ(), 1.0f);
}

TEST_F(CameraTest, FrameStepKeepsThePitchWithin85DegreesAndTheEyeWhereItIs)
{
    camSetEye(300.0f, -1000.0f, 200.0f);
    camSetTarget(300.0f, 0.0f, 200.0f);   // straight above: direction y = 1
    EXPECT_FLOAT_EQ(camGetPitch(), -1.5707964f);
    EXPECT_EQ(camGetYaw(), 0.0f);
    camFrameUpdate();
    EXPECT_FLOAT_EQ(camGetPitch(), -1.4835298f);
    EXPECT_EQ(camGetYaw(), 0.0f);
    EXPECT_EQ(camGetEyeX(), 300.0f);
    EXPECT_EQ(camGetEyeY(), -1000.0f);
    EXPECT_NEAR(camGetDistance(), 1000.0f, 1e-3f);
    EXPECT_NEAR(camGetTargetY() - camGetEyeY(), 1000.0f * std::sin(1.4835298f), 1e-2f);
}

TEST_F(CameraTest, SettersClampAndWrap)
{
    camSetClipPlanes(0.5f, 50.0f);
    EXPECT_EQ(camViewLive()->nearClip, 1.0f);
    EXPECT_EQ(camViewLive()->farClip, 101.0f);
    camSetProjectionDistance(150.0f);
    EXPECT_EQ(camGetProjectionDistance(), 200.0f);
    const struct {
        float in, out;
    } rolls[] = {{4.0f, 4.0f - 2.0f * kPi}, {-4.0f, 2.0f * kPi - 4.0f}, {3.0f, 3.0f}, {7.0f, 7.0f - 2.0f * kPi},
                 {3.5f, 3.5f - 2.0f * kPi}};
    for (const auto &r : rolls) {
        camSetRoll(r.in);
        EXPECT_NEAR(camGetRoll(), r.out, 1e-5f) << r.in;
    }
    camSetDepthRanges(-5.0f, 7.0f);
    camSetDepthSteps(3.0f, -1.0f);
    EXPECT_EQ(camViewLive()->depthNearSpan, 0.0f);
    EXPECT_EQ(camViewLive()->depthFarSpan, 7.0f);
    EXPECT_EQ(camViewLive()->depthNearStep, 3.0f);
    EXPECT_EQ(camViewLive()->depthFarStep, 0.0f);
    camSetDepthSteps(-2.0f, 5.0f);
    EXPECT_EQ(camViewLive()->depthNearStep, 0.0f);
    EXPECT_EQ(camViewLive()->depthFarStep, 5.0f);
    // Pitch and yaw keep the eye and the distance and move the target.
    camSetPitchYaw(-3.0f, 4.0f);
    EXPECT_FLOAT_EQ(camGetPitch(), -1.5707964f);
    EXPECT_NEAR(camGetYaw(), 4.0f - 2.0f * kPi, 1e-5f);
    EXPECT_EQ(camGetEyeZ(), 5000.0f);
    EXPECT_NEAR(camGetTargetY(), -10000.0f + 11180.34f, 0.05f);
}

// The view matrix is a left-handed look-at in render space (x mirrored,
// a fifth of the size) turned by the roll; the projection puts the view's
// centre at the screen's centre.
TEST_F(CameraTest, ViewMatrixAndProjectionPlaceTheTargetAtTheScreenCentre)
{
    camBuildViewProjection();
    const float target[3] = {0.0f, 0.0f, 0.0f}, right[3] = {1000.0f, 0.0f, 0.0f};
    float v[3];
    toView(target, v);
    EXPECT_NEAR(v[0], 0.0f, 1e-3f);
    EXPECT_NEAR(v[1], 0.0f, 1e-3f);
    EXPECT_NEAR(v[2], 0.2f * 11180.34f, 0.01f);
    toView(right, v);   // render x is mirrored: pitch +x lies to the right
    EXPECT_NEAR(v[0], 200.0f, 1e-3f);
    float s[3];
    camProjectToScreen(s, target);
    EXPECT_NEAR(s[0], 0.0f, 1e-3f);
    EXPECT_NEAR(s[1], 0.0f, 1e-3f);
    camProjectToScreen(s, right);
    EXPECT_NEAR(s[0], 1430.0f * 200.0f / (0.2f * 11180.34f), 0.05f);
    camSetRoll(kPi / 2.0f);
    camBuildViewMatrix();
    toView(right, v);
    EXPECT_NEAR(v[0], 0.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(v[1]), 200.0f, 1e-3f);
}

// Seen from off to one side, the target still lies at the screen centre
// (the direction is mirrored with the eye); on a 640 x 480 screen the
// projection scales x by W / 512 and y by (H x 640 / (W x 480)) x W / 512.
TEST_F(CameraTest, ProjectionFollowsAnEyeOffToTheSideAndTheScreenSize)
{
    static const CamRenderService screen640 = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                               [](int32_t *w, int32_t *h) {
                                                   *w = 640;
                                                   *h = 480;
                                               },
                                               nullptr, nullptr, nullptr, nullptr, nullptr};
    camRenderServiceSet(&screen640);
    camSetEye(3000.0f, -2000.0f, 5000.0f);
    camSetTarget(400.0f, -100.0f, -300.0f);
    camBuildViewProjection();
    const float target[3] = {400.0f, -100.0f, -300.0f}, other[3] = {900.0f, -700.0f, 200.0f};
    float s[3], v[3];
    camProjectToScreen(s, target);
    EXPECT_NEAR(s[0], 0.0f, 1e-2f);
    EXPECT_NEAR(s[1], 0.0f, 1e-2f);
    camProjectToScreen(s, other);
    toView(other, v);
    EXPECT_NEAR(s[0], 1430.0f * 1.25f * v[0] / v[2], 0.05f);
    EXPECT_NEAR(s[1], 1430.0f * 1.25f * v[1] / v[2], 0.05f);
}

TEST_F(CameraTest, DrawingReadsTheCommittedViewOfTheFrame)
{
    camFrameUpdate();
    const CommittedView *first = camCommittedLatest();
    camSetEye(100.0f, -2000.0f, 3000.0f);
    EXPECT_EQ(camViewEyeX(), 0.0f);
    EXPECT_EQ(camViewEyeZ(), 5000.0f);
    camFrameUpdate();
    EXPECT_NE(camCommittedLatest(), first);
    EXPECT_EQ(camViewEyeX(), 100.0f);
    EXPECT_EQ(camSent.nearClip, 50.0f);
    EXPECT_EQ(camSent.farClip, 16000.0f);
    EXPECT_EQ(camSent.projection, 1430.0f);
    EXPECT_EQ(camSent.scale[0], 1.0f);
    EXPECT_EQ(camSent.scale[3], 0.0f);
    GdMatrix m;
    camViewMatrix(&m);
    EXPECT_EQ(std::memcmp(&m, &camSent.view, sizeof m), 0);
}

// The model near limit: (near + margin) / projection distance, the margin
// by the committed pitch.
TEST_F(CameraTest, ModelNearLimitFollowsTheCommittedPitch)
{
    const struct {
        float pitch, margin;
    } cases[] = {
        {0.0f, 40.0f},
        {-1.4835298f, 40.0f * (1.0f - 1.4835298f * 0.63661977f)},
        {0.3926991f, 40.0f + 50.0f * (0.3926991f * 1.2732395f)},
        {0.75f, 40.0f + 50.0f * (0.75f * 1.2732395f)},   // just below pi/4
        {0.7853982f, 90.0f},
        {1.2f, 90.0f},
    };
    for (const auto &c : cases) {
        camSetPitchYaw(c.pitch, 0.0f);
        camFrameUpdate();
        EXPECT_FLOAT_EQ(camGetModelNearLimit(), (50.0f + c.margin) / 1430.0f) << c.pitch;
    }
}

// Slices in render units: focus 5000 is 1000, spans and steps of 1000 are
// 200; the layout picks how many slices are distinct on each side.
TEST_F(CameraTest, DepthSlicesFollowTheLayoutTable)
{
    camApplyDepthEffect();
    EXPECT_TRUE(camSent.slices.empty());   // nothing committed, effect off
    camSetDepthEffect(1);
    camSetDepthFocus(5000.0f);
    const struct {
        uint32_t layout;
        float slices[5];   // 0, 1, 2, -1, -2
    } cases[] = {
        {0, {800, 600, 400, 1200, 1400}}, {1, {800, 600, 400, 1200, 1200}}, {2, {800, 600, 400, 800, 800}},
        {5, {800, 600, 600, 800, 800}},   {6, {800, 800, 800, 1200, 1400}}, {8, {800, 800, 800, 800, 800}},
        {9, {800, 600, 400, 1200, 1400}},
    };
    for (const auto &c : cases) {
        camSetDepthMode(c.layout);
        camFrameUpdate();
        camSent.slices.clear();
        camApplyDepthEffect();
        ASSERT_EQ(camSent.slices.size(), 5u);
        const int32_t index[5] = {0, 1, 2, -1, -2};
        for (int i = 0; i < 5; i++) {
            EXPECT_EQ(camSent.slices[i].first, index[i]);
            EXPECT_NEAR(camSent.slices[i].second, c.slices[i], 1e-3f) << c.layout << " " << i;
        }
    }
    // The mode went once, after the reset; the slices end every frame.
    EXPECT_EQ(camSent.begins, 1);
    EXPECT_EQ(camSent.mode, 2u);
    EXPECT_EQ(camSent.ends, 7);
    // The slices stay within the committed clip distances.
    camSetDepthFocus(100.0f);
    camFrameUpdate();
    camSent.slices.clear();
    camApplyDepthEffect();
    EXPECT_EQ(camSent.slices[0].second, 50.0f);
    EXPECT_NEAR(camSent.slices[3].second, 250.0f, 1e-3f);
}
