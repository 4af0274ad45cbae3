// Boards, the field's edge and the goal nets of the generated venue.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/scene/scene.h"

namespace {

struct Venue : ::testing::Test {
    void SetUp() override
    {
        objReset();
        ASSERT_EQ(objVenueInstallDefault(), SCN_OK);
    }
    void TearDown() override { objVenueDataRelease(); }
};

struct Move {
    const char *what;
    float from[3], by[3];
    int32_t set;            // 0: no hit
    float normal[3];
    float contactAxis;      // expected contact coordinate along the normal's axis
};

TEST_F(Venue, BallMovesMeetTheBoardsWithTheInwardNormal)
{
    const float r = SCN_BALL_RADIUS;
    const Move moves[] = {
        {"out behind the +x goal line", {13000, -28, 0}, {2000, 0, 0}, 1, {-1, 0, 0}, SCN_BOARD_END_X - r},
        {"out behind the -x goal line", {-13000, -28, 300}, {-2000, 0, 0}, 1, {1, 0, 0}, -SCN_BOARD_END_X + r},
        {"out over the +z touchline", {500, -28, 8600}, {0, 0, 2000}, 2, {0, 0, -1}, SCN_BOARD_SIDE_Z - r},
        {"out over the -z touchline", {-500, -28, -8600}, {300, 0, -2000}, 2, {0, 0, 1}, -SCN_BOARD_SIDE_Z + r},
        {"dropping onto the top of an end board", {14620, -400, 0}, {0, 200, 0}, 1, {0, -1, 0},
         -SCN_BOARD_HEIGHT - r},
        {"lofted over the end boards into the stand", {14000, -900, 0}, {2000, 0, 0}, 1, {-1, 0, 0},
         SCN_STAND_END_X - r},
        {"rolling on the pitch", {0, -28, 0}, {600, 0, 400}, 0, {}, 0},
        {"short of the boards", {14000, -28, 0}, {500, 0, 0}, 0, {}, 0},
        {"standing still at the boards", {SCN_BOARD_END_X - r, -28, 0}, {0, 0, 0}, 0, {}, 0},
        {"leaving a board it lies inside", {14620, -28, 0}, {-200, 0, 0}, 0, {}, 0},
    };
    for (const Move &m : moves) {
        float c[3] = {}, n[3] = {};
        int32_t set = objBoardsHitTest(m.from, m.by, c, n);
        EXPECT_EQ(set, m.set) << m.what;
        if (set == 0 || set != m.set)
            continue;
        int axis = -1;
        for (int k = 0; k < 3; k++) {
            EXPECT_FLOAT_EQ(n[k], m.normal[k]) << m.what;
            if (m.normal[k] != 0)
                axis = k;
        }
        ASSERT_GE(axis, 0);
        EXPECT_NEAR(c[axis], m.contactAxis, 0.01f) << m.what;
        // The contact lies on the segment.
        float t = (c[axis] - m.from[axis]) / m.by[axis];
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(c[k], m.from[k] + m.by[k] * t, 0.01f) << m.what;
    }
}

// The match tests the boards only beyond |x| 13465 or |z| 8729, and the
// nets up to the rear posts: no board may stand inside those limits.
TEST_F(Venue, NoBoardInsideTheFieldOrTheGoal)
{
    uint32_t count = 0;
    const ScnBoardBox *boxes = objBoardBoxes(&count);
    ASSERT_EQ(count, 8u);
    for (uint32_t i = 0; i < count; i++) {
        const ScnBoardBox &b = boxes[i];
        bool clearInX = b.min[0] > SCN_REAR_POST_X + SCN_REAR_POST_RADIUS || b.max[0] < -SCN_REAR_POST_X - 40;
        bool clearInZ = b.min[2] > 8729 || b.max[2] < -8729;
        EXPECT_TRUE(clearInX || clearInZ) << "box " << i;
    }
    // A diagonal into a corner meets whichever board comes first.
    const float from[3] = {13000, -28, 8700}, by[3] = {3000, 0, 3000};
    float c[3], n[3];
    EXPECT_EQ(objBoardsHitTest(from, by, c, n), 2);
    EXPECT_FLOAT_EQ(n[2], -1.0f);
}

TEST_F(Venue, OutsideTheBoardsBox)
{
    EXPECT_EQ(objOutsideBoardsBox(0, -28, 0), 0);
    EXPECT_EQ(objOutsideBoardsBox(13465, -28, 8729), 0);
    EXPECT_EQ(objOutsideBoardsBox(14700, -28, 0), 1);
    EXPECT_EQ(objOutsideBoardsBox(-14700, -28, 0), 1);
    EXPECT_EQ(objOutsideBoardsBox(0, -28, -10000), 1);
    // Without a venue there are no boards at all.
    objVenueDataRelease();
    EXPECT_EQ(objOutsideBoardsBox(20000, 0, 20000), 0);
    const float from[3] = {13000, -28, 0}, by[3] = {3000, 0, 0};
    float c[3], n[3];
    EXPECT_EQ(objBoardsHitTest(from, by, c, n), 0);
}

TEST_F(Venue, NetsReadyWithTheGeneratedVenue)
{
    EXPECT_EQ(objGoalNetsReady(), 1);
    for (int g = 0; g < 2; g++) {
        const ScnGoalNetResource *r = objGoalNetResource(g);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->sign, g ? 1 : -1);
        EXPECT_FLOAT_EQ(r->mouthZ, SCN_POST_Z);
        EXPECT_FLOAT_EQ(r->rearX, SCN_REAR_POST_X);
    }
    objVenueDataRelease();
    EXPECT_EQ(objGoalNetsReady(), 0);
    EXPECT_EQ(objGoalNetResource(0), nullptr);
}

TEST_F(Venue, ClothRecordsAndDrawWords)
{
    static uint8_t verts[235 * 36], quads[208 * 16], strips[7 * 96];
    objGoalNetSetCloth(0, 208, 235, 0xffffffffu, verts, quads);
    objGoalNetSetFrameData(0, 7, 0xffffffffu, strips);
    objGoalNetSetCloth(2, 208, 235, 0, verts, quads);   // no such goal: ignored
    objGoalNetsSetup();
    objGoalNetSetWord(0, 1);
    objGoalNetSetWord(1, 0);
    const ObjGoalNetCloth *g0 = objGoalNetCloth(0), *g1 = objGoalNetCloth(1);
    EXPECT_TRUE(g0->clothSet && g0->stripsSet && g0->prepared && g0->drawCloth);
    EXPECT_EQ(g0->quadCount, 208u);
    EXPECT_FALSE(g1->clothSet || g1->drawCloth);
    EXPECT_EQ(objGoalNetCloth(2), nullptr);
    // The cloth is simulated at positive x: goal 1 maps it into model space
    // (x mirrored), goal 0 takes it turned by half a turn.
    EXPECT_FLOAT_EQ(g1->scaleX, -0.2f);
    EXPECT_FLOAT_EQ(g1->scaleZ, 0.2f);
    EXPECT_FLOAT_EQ(g0->scaleX, -g1->scaleX);
    EXPECT_FLOAT_EQ(g0->scaleZ, -g1->scaleZ);
    objResetMatchSet();
    EXPECT_FALSE(objGoalNetCloth(0)->clothSet);
}

}  // namespace
