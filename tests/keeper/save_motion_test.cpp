// The save-motion pickers and the planned run: which motion a save takes by
// the height its contact point meets the ball at, and the frame at which the
// run brings that contact point onto the ball.
#include "tests/keeper/keeper_fixture.h"

#include <cmath>

#include "prg/match/ball/points.h"
#include "prg/motion/motion.h"

using SaveMotion = KeeperMatch;

namespace {

const uint16_t kStepSaveOrder[6] = {505, 510, 512, 511, 506, 509};

// The index of the nearest of `count` heights to y, the first winning a tie.
int nearestOf(const float *heights, int count, float y)
{
    int best = 0;
    for (int i = 1; i < count; i++)
        if (std::fabs(heights[i] - y) < std::fabs(heights[best] - y))
            best = i;
    return best;
}

// The same with both sides cut to whole units first.
int nearestInWholeUnits(const float *heights, int count, float y)
{
    int best = 0;
    auto d = [&](int i) { return std::abs(static_cast<int>(heights[i]) - static_cast<int>(y)); };
    for (int i = 1; i < count; i++)
        if (d(i) < d(best))
            best = i;
    return best;
}

}  // namespace

// The step save is the one whose contact height lies nearest the ball's
// height, measured exactly: a ball height whose whole-unit part would pick a
// neighbour still takes the nearer motion.
TEST_F(SaveMotion, StepSaveByTheExactDistanceOfItsContactHeight)
{
    PlayerObject *k = keeper();
    int32_t n = actFramesForSpeed(12);
    float heights[6];
    for (int i = 0; i < 6; i++) {
        mtMotionContactHeight(k, kStepSaveOrder[i], n);
        heights[i] = matchState.contactPointY;
    }
    // A ball height where the exact and the whole-unit distances disagree.
    float yb = 1.0f;
    for (float y = -900.0f; y < 0.0f && yb > 0.0f; y += 0.25f)
        if (nearestOf(heights, 6, y) != nearestInWholeUnits(heights, 6, y))
            yb = y;
    ASSERT_LT(yb, 0.0f) << "no height tells the two measures apart";
    uint16_t want = kStepSaveOrder[nearestOf(heights, 6, yb)];

    // A run the step save allows: the ball straight ahead of that motion's
    // contact point, a needed speed of about 3000 away.
    k->facing = k->heading = k->targetFacing = 0;
    k->motion->mirror = 0;
    mtMotionContactPoint(k, want, 12, 0, 0);
    float ahead = 3000.0f * static_cast<float>(n + 1) / gameSettings.speedDivisor;
    ballPathAt(matchState.contactPointX + ahead, yb, matchState.contactPointZ, 0x2000);
    ASSERT_EQ(gkPickStepSaveMotion(k, yb, n), 1);
    EXPECT_EQ(k->keeper.diveMotion, want) << "ball height " << yb;
}
