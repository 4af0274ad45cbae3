// The save-motion pickers and the planned run: which motion a save takes by
// the height its contact point meets the ball at, and the frame at which the
// run brings that contact point onto the ball.
#include "tests/keeper/keeper_fixture.h"

#include <algorithm>
#include <cmath>

#include "prg/keeper/gk_local.h"
#include "prg/match/ball/points.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_ids_keeper.h"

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
// height, measured exactly: a ball height whose whole units would pick a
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
        float vx;         // the ball's run away from the contact point
        int32_t speed;    // the keeper's
        float meetFrame;  // motion time the plan starts the motion at
    } rows[] = {{63.5f, 100.0f, 0, 6.0f}, {64.0f, 100.0f, 0, 0.0f}, {-63.5f, 100.0f, 0, 6.0f},
                {-64.0f, 100.0f, 0, 0.0f}, {63.5f, 10.0f, 6000, 0.0f}};
    for (const auto &row : rows) {
        SetUp();
        PlayerObject *k = keeper();
        // Running at 6000 toward a slow ball, each later frame's speed lies
        // nearer his own (9/10 of it), so no frame stops the walk.
        k->speed = row.speed;
        int32_t n = actFramesForSpeed(12);
        k->keeper.diveMotion = MOT_ID_GK_TAKE_IN_HANDS;
        k->targetFacing = 0;
        k->motion->mirror = 0;
        mtMotionContactPoint(k, MOT_ID_GK_TAKE_IN_HANDS, 12, 0, 0);
        // The ball sits on the contact point at the first frame walked and
        // moves straight away from it, so the first frame not skipped stops
        // the walk.
        BallPath p;
        p.vx = row.vx;
        p.x = matchState.contactPointX - p.vx * static_cast<float>(n - 5);
        p.y = matchState.contactPointY + row.gap;
        p.z = matchState.contactPointZ;
        p.speed = 0x1000;
        ballPathSet(p);
        gkPlanSaveRun(k, n);
        EXPECT_EQ(k->motion->time, row.meetFrame) << "gap " << row.gap << " speed " << row.speed;
    }
}

// A wide save takes group 1 of the table only for a ball point farther than
// 96 from him (squared above 0x2400): with the ball at the height that group
// 1's second column (388) meets, 97 away picks 388 and 96 away a motion of
// group 0.
TEST_F(SaveMotion, WideGroupNeedsTheBallPointBeyondNinetySix)
{
    for (float dist : {96.0f, 97.0f}) {
        SetUp();
        PlayerObject *k = keeper();
        k->targetFacing = 0;
        int32_t n = actFramesForSpeed(12);
        mtMotionContactHeight(k, 365, n);
        const int32_t first = static_cast<int32_t>(matchState.contactPointY);
        mtMotionContactHeight(k, 388, n);
        ASSERT_NE(static_cast<int32_t>(matchState.contactPointY), first);
        // A quarter turn off his facing: 64 in 256ths, inside 28 to 96.
        ballPathAt(k->posX, matchState.contactPointY, k->posZ + dist, 0x1000);
        gkPickSaveMotion(k, n, 1);
        if (dist > 96.0f) {
            EXPECT_EQ(k->keeper.diveMotion, 388);
        } else {
            const uint16_t *row = GK_SAVE_MOTIONS[0];
            EXPECT_TRUE(std::find(row, row + 6, k->keeper.diveMotion) != row + 6) << k->keeper.diveMotion;
        }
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

// On his save line: facing and running within 16 of the save's direction,
// the ball his or touched more than 24 frames ago, and farther than 0x7900
// or running faster than 5888 - 12t.
TEST_F(SaveMotion, OnTheSaveLineByFacingTouchAndDistanceOrSpeed)
{
    const struct {
        uint16_t facing, heading;
        int16_t touch;
        int64_t d;
        int32_t speed;
        int32_t on;
    } rows[] = {
        {0, 0, 25, 0x7901, 0, 1},       {0, 0, 25, 0x7900, 0, 0},      {0, 0, 25, 0x7900, 5889, 1},
        {0, 0, 25, 0x7900, 5888, 0},    {0, 0, 24, 0x8000, 0, 0},      {16 * 256, 0, 25, 0x8000, 0, 1},
        {17 * 256, 0, 25, 0x8000, 0, 0}, {0, 17 * 256, 25, 0x8000, 0, 0},
    };
    for (const auto &r : rows) {
        PlayerObject *k = keeper();
        k->targetFacing = 0;
        k->facing = r.facing;
        k->heading = r.heading;
        k->speed = r.speed;
        matchState.touchCount = r.touch;
        EXPECT_EQ(gkOnSaveLine(k, r.d), r.on) << r.facing << " " << r.heading << " " << r.touch << " " << r.d << " "
                                             << r.speed;
    }
}

// The reaction time a save needs: none with an owner; T(19) for a ball
// slower than 0x5000; for a faster one T(31) with the plain and wide low
// motions 365, 388, 389, 392 and T(23) with any other.
TEST_F(SaveMotion, SaveTimingByBallSpeedAndMotion)
{
    PlayerObject *k = keeper();
    const struct {
        uint8_t owner;
        int32_t ballSpeed;
        uint16_t motion;
        int32_t base;
    } rows[] = {{0, 0x4fff, 388, 19}, {0, 0x5000, 365, 31}, {0, 0x5000, 392, 31}, {0, 0x5000, 378, 23}};
    for (const auto &r : rows) {
        matchState.ballOwnerId = r.owner;
        ballObject.speed = r.ballSpeed;
        k->keeper.diveMotion = r.motion;
        int32_t need = actFramesForSpeed(r.base - actAbility(k, 7, 14, 20) / 20);
        matchState.touchCount = static_cast<int16_t>(need - 1);
        EXPECT_EQ(gkSaveTimingOk(k), 0) << r.motion << " " << r.ballSpeed;
        matchState.touchCount = static_cast<int16_t>(need);
        EXPECT_EQ(gkSaveTimingOk(k), 1) << r.motion << " " << r.ballSpeed;
        matchState.ballOwnerId = 14;
        matchState.touchCount = 0;
        EXPECT_EQ(gkSaveTimingOk(k), 1);
    }
}

// Crowding: the first of the four nearest players (his side's two, then the
// other side's two) who is not the keeper, lies within 0x10000 squared of him
// and runs faster than 1024 or is off the ground.
TEST_F(SaveMotion, CrowdedByANearPlayerWhoRunsOrJumps)
{
    const struct {
        float dx;
        int32_t speed;
        float y;
        int32_t crowded;
    } rows[] = {{255.0f, 1025, 0.0f, 1}, {256.0f, 1025, 0.0f, 0}, {100.0f, 1024, 0.0f, 0}, {100.0f, 0, -1.0f, 1}};
    for (const auto &r : rows) {
        SetUp();
        PlayerObject *k = keeper();
        for (int id = 2; id < MOT_ACTOR_COUNT; id++) {
            player(id)->posX = 0.0f;
            player(id)->posZ = 6000.0f;
            player(id)->speed = 0;
        }
        PlayerObject *o = player(14);
        o->posX = k->posX + r.dx;
        o->posZ = k->posZ;
        o->posY = r.y;
        o->speed = r.speed;
        matchState.padFocusId[0][0] = k->id;
        matchState.padFocusId[0][1] = 2;
        matchState.padFocusId[1][0] = 13;
        matchState.padFocusId[1][1] = 14;
        EXPECT_EQ(gkPlayerCrowding(k), r.crowded) << r.dx << " " << r.speed << " " << r.y;
    }
}

// The ball's side of the goal: the angle from the ball to his own goal lies
// within 48 of the aim turned an eighth toward the save's side.
TEST_F(SaveMotion, BallSideOfGoalWithinFortyEightOfTheTurnedAim)
{
    PlayerObject *k = keeper();
    ballPathAt(-12000.0f, -28.0f, 0.0f, 0);
    int32_t g = static_cast<int32_t>(actBallAngleToOwnGoal(k));
    const struct {
        int32_t offset;   // aim minus the goal angle, 1/256 turns
        int32_t mirrored, side;
    } rows[] = {{32 + 48, 0, 1}, {32 + 49, 0, 0}, {-32 - 48, 1, 1}, {-32 - 49, 1, 0}, {32, 1, 0}};
    for (const auto &r : rows)
        EXPECT_EQ(gkBallSideOfGoal(k, g + r.offset * 256, r.mirrored), r.side) << r.offset << " " << r.mirrored;
}

// The catch of a middle or high ball takes, of two catching motions, the one
// whose contact height lies nearer the ball's, and the catch needs the ball
// no more than a margin above the contact height of 374; both on the exact
// heights (a 190 cm keeper's carry fractions), so a ball height whose whole
// units would pick the other motion, or a ball a quarter unit past the
// margin, is still told apart.
TEST_F(SaveMotion, CatchChoiceAndCatchHeightOnExactHeights)
{
    PlayerObject *k = keeper();
    setHeight(k, 190);  // contact heights with fractions
    auto height = [&](uint16_t m) {
        mtMotionContactHeight(k, m, 12);
        return matchState.contactPointY;
    };
    const uint16_t pairs[][2] = {{374, 375}, {911, 912}};
    for (const auto &p : pairs) {
        float h0 = height(p[0]), h1 = height(p[1]);
        auto exact = [&](float y) { return std::fabs(h0 - y) < std::fabs(h1 - y); };
        auto whole = [&](float y) {
            int b = static_cast<int>(y);
            return std::abs(static_cast<int>(h0) - b) < std::abs(static_cast<int>(h1) - b);
        };
        float yb = 1.0f;
        for (float y = -900.0f; y < 0.0f && yb > 0.0f; y += 0.0625f)
            if (exact(y) != whole(y))
                yb = y;
        ASSERT_LT(yb, 0.0f) << "no height tells " << p[0] << " and " << p[1] << " apart";
        uint16_t want = exact(yb) ? p[0] : p[1];
        EXPECT_EQ(gk::nearerCatchMotion(k, yb, p[0], p[1]), want) << "ball height " << yb;
    }

    const struct {
        float margin, past;  // the ball lies margin + past above the contact
        bool within;
    } rows[] = {{32.0f, 0.25f, false}, {32.0f, 0.0f, true}, {32.0f, -0.25f, true},
                {64.0f, 0.25f, false}, {64.0f, 0.0f, true}, {64.0f, -0.25f, true}};
    float h374 = height(374);
    for (const auto &r : rows)
        EXPECT_EQ(gk::withinCatchHeight(k, r.margin, h374 - r.margin - r.past), r.within)
            << "margin " << r.margin << " past " << r.past;
}
