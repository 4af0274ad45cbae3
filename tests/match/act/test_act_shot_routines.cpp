// Shot routines: the flight constants of a kick, the choice of shot styles,
// the keeper and pressure tests, the launch direction, the touch count the
// aftermath leaves and the controller vibration.
#include <algorithm>

#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"

namespace {

uint32_t s_words[13];

class ShotRoutines : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        mtRandomSeedSet(17);
        for (uint32_t &w : s_words)
            w = 0;
        MtFlowService flow = {};
        flow.abilityWord = [](const PlayerObject *, int32_t w) { return s_words[w]; };
        mtFlowServiceSet(&flow);
        ballPointAt(9000.0f, 0.0f);
        matchState.touchCount = 100;
        for (uint8_t &t : matchState.lastTouchers)
            t = 255;
    }
    // Shooter 10 (side 0) at (9000, 0) facing the goal at +x; keeper 12 on
    // his line.
    PlayerObject *shooter()
    {
        PlayerObject *k = placeActor(12, 13000.0f, 0.0f, 0x8000, 0, 0);
        k->actState = ACT_ST_GK_READY;
        PlayerObject *p = placeActor(10, 9000.0f, 0.0f, 0, 3000, 0);
        p->actState = ACT_ST_SHOOT;
        p->act.shotStyle = 0;
        p->cpuCapable = 1;
        return p;
    }
    // Sets the 7-bit ability field of word w (1-11) at bit `shift`.
    static void ability(PlayerObject *, int w, int shift, uint32_t v)
    {
        s_words[w] = (s_words[w] & ~(0x7fu << shift)) | (v << shift);
    }
};

// A kick from the other side of the body doubles the turn term and lowers
// the tuning; the tuning never falls below 56 before its random part.
TEST_F(ShotRoutines, FlightTuningByTheKickingSide)
{
    PlayerObject *p = shooter();
    int32_t sum[2] = {0, 0};
    for (int mirror = 0; mirror < 2; mirror++) {
        for (int n = 0; n < 50; n++) {
            p->motion->mirror = static_cast<uint8_t>(mirror);
            actKickFlightTuning(p, 0x0400, 0);   // direction on the positive side: k = 0
            EXPECT_GE(ballObject.curveCount, 56);
            EXPECT_LT(ballObject.curveCount, 2048 * 13 / 10 + 2048 * 13 / 80 + 1);
            sum[mirror] += ballObject.curveCount;
        }
    }
    EXPECT_GT(sum[0], sum[1]);
    for (int n = 0; n < 50; n++) {
        p->motion->mirror = 1;
        actKickFlightTuning(p, 0x4000, 64);   // a wide turn: the floor and its random eighth
        EXPECT_GE(ballObject.curveCount, 56);
        EXPECT_LE(ballObject.curveCount, 56 + 6);
    }
}

// The height term only widens the turn for a ball above 64/183 of the
// kicker's height (y is negative upward): a ground ball keeps c = 4, whose
// tuning never falls below 224 - 32 - 79 = 113; a high ball's c of 5 or 6
// sometimes does.
TEST_F(ShotRoutines, FlightTuningHeightTermOnlyForAHighBall)
{
    PlayerObject *p = shooter();
    p->act.lowContactFoot = 0;
    p->motion->mirror = 1;   // facing 0 and direction 0: k = 1, same side
    int32_t lowest[2] = {4096, 4096};
    const float heights[2] = {0.0f, -200.0f};
    for (int h = 0; h < 2; h++) {
        for (int n = 0; n < 200; n++) {
            ballObject.predY[0] = heights[h];
            actKickFlightTuning(p, 0, 4);
            lowest[h] = std::min<int32_t>(lowest[h], ballObject.curveCount);
        }
    }
    EXPECT_GE(lowest[0], 113);
    EXPECT_LT(lowest[1], 113);
}

// Style 1 comes by button and never replaces a chosen style; a computer
// shooter gets style 2 only while the keeper stands in his line and one of
// his strike and long abilities is at least 59.
TEST_F(ShotRoutines, ShotStylesByButtonAndKeeperLine)
{
    PlayerObject *p = shooter();
    p->inputPressed = 0x1000;
    EXPECT_EQ(actChooseShotStyle1(p, 1), 1);
    EXPECT_EQ(p->act.shotStyle, 1);
    EXPECT_EQ(p->actSub, 2);
    p->act.shotStyle = 2;
    EXPECT_EQ(actChooseShotStyle1(p, 0), 0);
    EXPECT_EQ(p->act.shotStyle, 2);

    PlayerObject *k = actor(12);
    k->posX = 10000.0f;   // 3465 from the goal centre: the far-keeper draw applies
    ability(p, 5, 14, 127);
    ability(p, 4, 14, 127);
    int chips = 0;
    for (int n = 0; n < 60; n++) {
        p->act.shotStyle = 0;
        chips += actChooseShotStyle2(p, 0);
    }
    EXPECT_GT(chips, 0);
    EXPECT_LT(chips, 60);
    ability(p, 5, 14, 0);
    ability(p, 4, 14, 0);
    for (int n = 0; n < 60; n++)
        EXPECT_EQ(actChooseShotStyle2(p, 0), 0);
    ability(p, 5, 14, 127);
    k->posZ = 3000.0f;   // off the line to the goal
    for (int n = 0; n < 60; n++) {
        p->act.shotStyle = 1;
        EXPECT_EQ(actChooseShotStyle2(p, 0), 0);
        EXPECT_EQ(p->act.shotStyle, 0);
    }
}

// Pressure: the keeper close in the line, a bump, an opponent at arm's
// length in front; a free man far from everybody is never pressed.
TEST_F(ShotRoutines, PressureTest)
{
    PlayerObject *p = shooter();
    PlayerObject *o = placeActor(15, 3000.0f, 6000.0f, 0, 0, 0);
    matchState.padFocusId[1][0] = 15;
    for (int n = 0; n < 30; n++)
        EXPECT_EQ(actUnderPressure(p), 0);
    p->bumped = 1;
    EXPECT_EQ(actUnderPressure(p), 1);
    p->bumped = 0;
    actor(12)->posX = 9400.0f;
    EXPECT_EQ(actUnderPressure(p), 1);
    actor(12)->posX = 13000.0f;
    o->posX = 9200.0f;
    o->posZ = 0.0f;
    p->bodyStrength = o->bodyStrength = 50;
    int pressed = 0;
    for (int n = 0; n < 30; n++)
        pressed += actUnderPressure(p);
    EXPECT_EQ(pressed, 30);
}

// State 251 launches along the facing; otherwise the spread is centred on
// the aim point in the goal.
TEST_F(ShotRoutines, ShotDirection)
{
    PlayerObject *p = shooter();
    p->actState = ACT_ST_SHOOT_LOOSE;
    p->facing = 0x1234;
    EXPECT_EQ(actShotDirection(p, 0, 200), 0x1234);
    p->actState = ACT_ST_SHOOT;
    p->act.shotTargetZ = 0;
    p->act.shotStartSpeed = 1000;
    for (int n = 0; n < 30; n++) {
        uint16_t d = actShotDirection(p, 0, 200);
        EXPECT_LT(mtAngleDiff(d, 0), 0x2000) << d;
    }
}

// The touch count after the kick: a far free kick takes it below its start
// by one per 4 x (291 - curve) units beyond the limit; outside the free kick
// it never goes below -8 without a screened keeper.
TEST_F(ShotRoutines, AftermathTouchCount)
{
    PlayerObject *p = shooter();
    ability(p, 4, 21, 0);   // curve at its floor
    p->posX = -3000.0f;     // 16000 from the keeper
    ballPointAt(-3000.0f, 0.0f);
    p->actState = ACT_ST_SET_PIECE_TAKER;
    actShotAftermath(p, 12);
    EXPECT_EQ(matchState.kickOrigin, 12);
    EXPECT_EQ(matchState.afterKickMark, 255);
    EXPECT_EQ(ballObject.contactKind, 4);
    int32_t D = static_cast<int32_t>(mtSqrt(static_cast<float>(actDistSqToOpposingKeeper(p))));
    int32_t curve = actAbility(p, 4, 21, 30);
    int32_t step = (D - 15 * (99 - curve) - 3072) / (4 * (curve - 291));
    EXPECT_GE(matchState.touchCount, -1 + 4 + step);
    EXPECT_LE(matchState.touchCount, 0 + 4 + step);
    EXPECT_LT(step, -5);

    p->actState = ACT_ST_SHOOT;
    for (int n = 0; n < 30; n++) {
        shooter();
        p->posX = 9000.0f;
        actor(12)->act.keeperWatchDir = 0x8000;
        actShotAftermath(p, 12);
        EXPECT_GE(matchState.touchCount, -8 + (actKeeperScreened(p) ? -8 : 0));
    }
}

// A shooter meeting an opponent's slide 150 units ahead: a back-to-front
// run hurdles (273), a sideways one side-steps (274, its mirror toward the
// run and set before the cross-fade), a straight one jumps clear (272) when
// either runs fast, else he is knocked (672); no slide, no bump: nothing.
TEST_F(ShotRoutines, HurdleChallengeByTheRunAngle)
{
    struct Case {
        uint16_t heading;
        int32_t speed, oppSpeed;
        uint16_t oppMotion;
        int32_t result;
        uint16_t motion;
        uint8_t state, sub;
        int32_t minSpeed;
    };
    const Case cases[] = {
        {0x8000, 500, 0, 618, 1, 273, 18, 3, 1024}, {0xc000, 500, 0, 621, 1, 274, 18, 2, 3072},
        {0x4000, 500, 0, 623, 1, 274, 18, 2, 3072}, {0x0000, 500, 2000, 247, 1, 272, 18, 1, 500},
        {0x0000, 3000, 0, 618, 1, 672, 16, 48, 3000}, {0x0000, 3000, 0, 19, 0, 0, 4, 0, 3000},
    };
    for (const Case &c : cases) {
        PlayerObject *p = shooter();
        p->heading = c.heading;
        p->speed = c.speed;
        p->tiredness = 0;
        p->bumped = 0;
        p->motion->mirror = 0;
        p->actSub = 0;
        PlayerObject *o = placeActor(15, 9150.0f, 0.0f, 0x8000, c.oppSpeed, c.oppMotion);
        EXPECT_EQ(actHurdleChallenge(p, 0), c.result) << c.heading;
        EXPECT_EQ(p->motion->motionId, c.motion) << c.heading;
        EXPECT_EQ(p->actState, c.state) << c.heading;
        EXPECT_EQ(p->actSub, c.sub) << c.heading;
        EXPECT_GE(p->speed, c.minSpeed) << c.heading;
        if (c.motion == 274) {
            EXPECT_EQ(p->motion->mirror, c.heading == 0xc000 ? 1 : 0);
            EXPECT_EQ(p->motion->fadeMirror, p->motion->mirror);
        }
        if (c.motion == 272) {
            EXPECT_EQ(p->motion->mirror, 1);
            EXPECT_EQ(p->targetFacing, 0x8000);
        }
        if (c.motion == 672) {
            EXPECT_EQ(p->act.contactBy, o->id);
        }
    }
}

// A human's vibration is capped at full strength; a computer player never
// vibrates the pad.
TEST_F(ShotRoutines, PadRumbleOnlyForHumans)
{
    PlayerObject *p = shooter();
    matchFlags = MatchFlags{};
    p->cpuCapable = 1;
    actPadRumble(p, 40);
    EXPECT_EQ(matchFlags.rumbleStrength, 0.0f);
    p->cpuCapable = 0;
    actPadRumble(p, 40);
    EXPECT_EQ(matchFlags.rumbleStrength, 1.0f);
}

}  // namespace
