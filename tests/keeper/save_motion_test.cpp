// The save-motion pickers and the planned run: which motion a save takes by
// the height its contact point meets the ball at, and the frame at which the
// run brings that contact point onto the ball.
#include "tests/keeper/keeper_fixture.h"

#include <cmath>

#include "prg/keeper/gk_local.h"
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

// The planned run meets the ball at the first frame of the walk that the
// contact height allows: a ball 64 or more above or below the contact is
// skipped, one 63.5 off is not (exact heights, not whole units), and with
// every frame skipped the run meets the ball at the horizon.
TEST_F(SaveMotion, PlannedRunSkipsFramesByTheExactHeightGap)
{
    const struct {
        float gap;        // ball height minus contact height
        float meetFrame;  // motion time the plan starts the motion at
    } rows[] = {{63.5f, 6.0f}, {64.0f, 0.0f}, {-63.5f, 6.0f}, {-64.0f, 0.0f}};
    for (const auto &row : rows) {
        SetUp();
        PlayerObject *k = keeper();
        int32_t n = actFramesForSpeed(12);
        k->keeper.diveMotion = 386;
        k->targetFacing = 0;
        k->motion->mirror = 0;
        mtMotionContactPoint(k, 386, 12, 0, 0);
        // The ball sits on the contact point at the first frame walked and
        // moves straight away from it, so the first frame not skipped stops
        // the walk.
        BallPath p;
        p.vx = 100.0f;
        p.x = matchState.contactPointX - p.vx * static_cast<float>(n - 5);
        p.y = matchState.contactPointY + row.gap;
        p.z = matchState.contactPointZ;
        p.speed = 0x1000;
        ballPathSet(p);
        gkPlanSaveRun(k, n);
        EXPECT_EQ(k->motion->time, row.meetFrame) << "gap " << row.gap;
    }
}

// The dive toward the crossing point picks the motion of its set whose
// contact height lies nearest the meet height; the distance is taken on the
// exact heights (a 190 cm keeper's heights carry fractions), and for the
// parry set a contact point above the ball counts 7/10 of its distance.
TEST(DiveHeightGap, ExactDistanceAndTheParrySetsSevenTenths)
{
    const struct {
        float height, meetY;
        bool parry;
        float gap;
    } rows[] = {
        {-300.25f, -301.0f, false, 0.75f}, {-301.75f, -301.0f, false, 0.75f},
        {-29.0f, -29.0f, false, 0.0f},     {-310.0f, -300.0f, true, 7.0f},
        {-303.5f, -300.0f, true, 2.45f},   {-290.5f, -300.0f, true, 9.5f},
    };
    for (const auto &r : rows)
        EXPECT_FLOAT_EQ(gk::diveHeightGap(r.height, r.meetY, r.parry), r.gap)
            << r.height << " " << r.meetY << " " << r.parry;
}
