// Model instances: the ball and its shadow.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/model/model.h"

namespace {

TEST(ModelInstances, BallAndShadow)
{
    mdlStartup();
    // The last two arguments set the texture and material slots: the ball gets one and two, so
    // below texture 0 and material 1 are stored while texture 1 is refused.
    ModelInstance *ball = mdlCreateInstance(0, 0, 0, 1, 2);
    ModelInstance *shadow = mdlCreateInstance(0, 0, 0, 1, 0);
    ASSERT_TRUE(ball && shadow);
    EXPECT_EQ(mdlCreateInstance(-1, 0, 0, 1, 0), nullptr);
    // Only the addresses of these bytes are compared, so they stand in for real images.
    static const uint8_t tex = 1, mat = 2;
    mdlSetTextureImage(ball, 0, &tex);
    mdlSetMaterialImage(ball, 1, &mat);
    mdlSetMaterialImage(shadow, 0, &mat);    // the shadow has no material slot
    mdlSetTextureImage(ball, 1, &tex);       // nor the ball a second texture slot
    EXPECT_EQ(ball->texture[0], &tex);
    EXPECT_EQ(ball->material[1], &mat);
    EXPECT_EQ(shadow->material[0], nullptr);
    EXPECT_EQ(ball->texture[1], nullptr);
    mdlAddToDrawList(ball, 1);
    mdlAddToDrawList(shadow, 0);
    mdlAddToDrawList(shadow, 9);             // no such list: unchanged
    EXPECT_EQ(shadow->drawList, 0);

    mdlSetBallInstances(ball, shadow);
    mdlSetBallVisible(1);
    mdlSetInstancePositionXYZ(ball, 1000, -300, -500);
    mdlBallModelJob();
    EXPECT_FLOAT_EQ(ball->matrix.m[3][0], -200.0f);   // model space: x mirrored, 1/5
    EXPECT_FLOAT_EQ(ball->matrix.m[3][1], -60.0f);
    EXPECT_FLOAT_EQ(shadow->matrix.m[3][0], -200.0f);
    // The ball is 60 above the ground, yet its shadow stays at height 0 and follows only x and z
    // (-500 / 5 = -100).
    EXPECT_FLOAT_EQ(shadow->matrix.m[3][1], 0.0f);
    EXPECT_FLOAT_EQ(shadow->matrix.m[3][2], -100.0f);
    EXPECT_EQ(shadow->drawEnable, 1);
    // Two quarter turns about y make a half turn: x goes to -x.
    const float s = std::sqrt(0.5f), quarter[4] = {0, s, 0, s};
    // The quaternion is x, y, z, w with the sine and cosine of half of 90 degrees, both about
    // 0.7071. The turns must add up: if the second replaced the first, m[0][0] would be near 0,
    // not -1.
    mdlModelRotate(0, quarter);
    mdlModelRotate(0, quarter);
    mdlBallModelJob();
    EXPECT_NEAR(ball->matrix.m[0][0], -1.0f, 1e-5f);
    EXPECT_NEAR(ball->matrix.m[1][1], 1.0f, 1e-5f);
    EXPECT_NEAR(ball->matrix.m[2][2], -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ball->matrix.m[3][0], -200.0f);   // the place stays
    mdlSetBallVisible(0);
    mdlBallModelJob();
    EXPECT_EQ(shadow->drawEnable, 0);
    mdlDestroyInstance(ball);
    mdlBallModelJob();                       // no ball: nothing moves
    mdlSetBallVisible(1);
    // The pointer is still readable after the destroy, which clears the live flag.
    EXPECT_FALSE(ball->live);
}

TEST(ModelInstances, AHiddenShadowStaysOffWhileTheBallIsDrawn)
{
    mdlStartup();
    ModelInstance *ball = mdlCreateInstance(0, 0, 0, 1, 2);
    ModelInstance *shadow = mdlCreateInstance(0, 0, 0, 1, 0);
    ASSERT_TRUE(ball && shadow);
    mdlSetBallInstances(ball, shadow);
    mdlSetBallVisible(1);
    // Hiding the shadow is separate from the ball's visibility, so the job must leave the ball
    // drawn.
    mdlSetBallShadowHidden(1);
    mdlBallModelJob();
    EXPECT_EQ(ball->drawEnable, 1);
    EXPECT_EQ(shadow->drawEnable, 0);
    mdlSetBallShadowHidden(0);
    mdlBallModelJob();
    EXPECT_EQ(shadow->drawEnable, 1) << "the shadow follows the ball again";
    // Hidden again so that the shutdown has a set flag to clear; otherwise the last check would
    // pass without it.
    mdlSetBallShadowHidden(1);
    mdlShutdown();
    EXPECT_EQ(mdlBallShadowHidden(), 0) << "a model layer shut down shows the shadow again";
}

}  // namespace
