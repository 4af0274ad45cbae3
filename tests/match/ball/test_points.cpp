// Motion points: the contact point and height land in MatchState.contactPoint,
// placed by the player's position, facing and mirror.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "prg/match/ball/ball.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/receive.h"
#include "prg/match/core/records.h"
#include "tools/match_standin/standin.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tests/match/actor_fixture.h"

// Every player of these tests is as tall as the record's height field says
// (ability word 11, top 6 bits: cm - 148).
static uint32_t s_heightWord;
static uint32_t heightWord(const PlayerObject *, int32_t w) { return w == 11 ? s_heightWord : 0u; }

static void heightSet(int32_t cm)
{
    MtFlowService flow{};
    flow.abilityWord = heightWord;
    mtFlowServiceSet(&flow);
    s_heightWord = static_cast<uint32_t>(cm - 148) << 26;
}

// An id with no loaded clip uses the motion system's default track sample
// (0, -32, -152): 152 ahead of the body, 32 up.
TEST(MotionPoints, ContactPointFollowsPlaceAndFacing)
{
    standinResetAll();
    heightSet(183);   // the body the tracks are laid out for: no scaling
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
    mtFlowServiceSet(nullptr);
}

// A player's contact point, contact height and bones scale with his height
// over 183 cm about his position, and so does the ball-control ceiling of
// 96 x height / 183 (truncated): a short player meets the ball lower and
// nearer, a tall one higher and farther.
TEST(MotionPoints, BodyPointsAndLevelsScaleWithHeight)
{
    struct Case {
        int32_t cm;
        float   ahead, up;     // default track sample (0, -32, -152) scaled
        int32_t ceiling;       // highest ball y he may control
    };
    const Case cases[] = {{148, 122.93f, -25.88f, -77}, {183, 152.0f, -32.0f, -96}, {200, 166.12f, -34.97f, -104}};
    float head[3] = {};
    for (int i = 0; i < 3; i++) {
        const Case &c = cases[i];
        standinResetAll();
        heightSet(c.cm);
        PlayerObject *p = &motPlayers[2];
        p->posX = 1000.0f, p->posY = 0.0f, p->posZ = 500.0f, p->facing = 0;

        mtMotionContactPoint(p, 1499, 3, 0, 0);
        EXPECT_NEAR(matchState.contactPointX, 1000.0f + c.ahead, 0.01f) << c.cm;
        EXPECT_NEAR(matchState.contactPointY, c.up, 0.01f) << c.cm;
        matchState.contactPointY = 0;
        mtMotionContactHeight(p, 1499, 0);
        EXPECT_NEAR(matchState.contactPointY, c.up, 0.01f) << c.cm;

        ASSERT_EQ(mtPlayerBonePosition(p, 16), 1);
        head[i] = matchState.contactPointY;

        ballObject.posY = static_cast<float>(c.ceiling);
        EXPECT_EQ(ballControlAllowed(p), 1) << c.cm;
        ballObject.posY = static_cast<float>(c.ceiling - 1);
        EXPECT_EQ(ballControlAllowed(p), 0) << c.cm;
    }
    ASSERT_LT(head[1], -300.0f);
    EXPECT_NEAR(head[0] / head[1], 148.0f / 183.0f, 0.001f);
    EXPECT_NEAR(head[2] / head[1], 200.0f / 183.0f, 0.001f);
    mtFlowServiceSet(nullptr);
}

// With a real clip the track moves between samples: a hand point at a
// fractional time lies the tenths of the way from one half-frame's point to
// the next, and an odd half-frame's height is the mean of the two samples
// around it while an even one takes its own sample.
class MotionPointsClip : public ActorTest {};

TEST_F(MotionPointsClip, FractionalTimesAndOddHalfFramesBlendTheirTwoSamples)
{
    actorTestBodiesOf183();
    PlayerObject *p = &motPlayers[1];
    // The first clip whose track moves from half-frame 6 to 7.
    uint16_t clip = 0;
    float at[2][3];
    for (uint16_t id = 1; id < 2000 && clip == 0; id++) {
        if (motFrameCount(id) < 16)
            continue;
        for (int k = 0; k < 2; k++) {
            mtMotionHandPoint(p, id, static_cast<float>(6 + k), 0x2000, 0);
            at[k][0] = matchState.contactPointX, at[k][1] = matchState.contactPointY;
            at[k][2] = matchState.contactPointZ;
        }
        if (std::fabs(at[1][0] - at[0][0]) + std::fabs(at[1][2] - at[0][2]) > 8.0f)
            clip = id;
    }
    ASSERT_NE(clip, 0);
    mtMotionHandPoint(p, clip, 6.3f, 0x2000, 0);
    const float got[3] = {matchState.contactPointX, matchState.contactPointY, matchState.contactPointZ};
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(got[i], at[0][i] + (at[1][i] - at[0][i]) * 0.3f, 0.01f) << i;

    // A half-frame whose two samples differ in height.
    int32_t half = -1;
    int16_t e1[3] = {}, e2[3] = {};
    uint8_t kind = 0;
    for (int32_t s = 0; s + 2 < static_cast<int32_t>(motFrameCount(clip)) / 2 && half < 0; s++) {
        motContactPoint(clip, s, &kind, e1);
        motContactPoint(clip, s + 1, &kind, e2);
        if (e1[1] != e2[1])
            half = 2 * s;
    }
    ASSERT_GE(half, 0);
    mtMotionContactHeight(p, clip, half);
    EXPECT_EQ(matchState.contactPointY, static_cast<float>(e1[1]));
    mtMotionContactHeight(p, clip, half + 1);
    EXPECT_EQ(matchState.contactPointY, (static_cast<float>(e1[1]) + static_cast<float>(e2[1])) * 0.5f);
}
