// Motion points: the contact point and height land in MatchState.contactPoint,
// placed by the player's position, facing and mirror.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/match/points.h"
#include "prg/match/records.h"
#include "prg/match/standin/standin.h"
#include "prg/motion/actor.h"

// An id with no loaded clip uses the motion system's default track sample
// (0, -32, -152): 152 ahead of the body, 32 up.
TEST(MotionPoints, ContactPointFollowsPlaceAndFacing)
{
    standinResetAll();
    PlayerObject p;
    std::memset(&p, 0, sizeof p);
    p.posX = 1000;
    p.posZ = 500;

    mtMotionContactPoint(&p, 1499, 3, 0, 0);
    EXPECT_NEAR(matchState.contactPointX, 1152.0f, 0.01f);
    EXPECT_NEAR(matchState.contactPointY, -32.0f, 0.01f);
    EXPECT_NEAR(matchState.contactPointZ, 500.0f, 0.01f);

    mtMotionHandPoint(&p, 1499, 2.5f, 0x4000, 1);  // facing -z
    EXPECT_NEAR(matchState.contactPointX, 1000.0f, 0.01f);
    EXPECT_NEAR(matchState.contactPointZ, 348.0f, 0.01f);

    matchState.contactPointY = 0;
    mtMotionContactHeight(&p, 1499, 0);
    EXPECT_EQ(matchState.contactPointY, -32.0f);

    // A bone the skeleton does not have leaves the point alone.
    matchState.contactPointX = 7;
    EXPECT_EQ(mtPlayerBonePosition(&p, 19), 0);
    EXPECT_EQ(mtPlayerBonePosition(&p, -1), 0);
    EXPECT_EQ(matchState.contactPointX, 7.0f);
    EXPECT_EQ(mtPlayerBonePosition(&p, 16), 1);
}
