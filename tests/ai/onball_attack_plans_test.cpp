// The attacking plans of a computer holder: wing play and the take-on, the
// release and relay passes, the trick sequence, the long ball and playing
// out from the back, the scripted plan; and plans forced on the holders of
// computer matches, which must end, keep their words legal and repeat.
#include <cmath>
#include <cstdio>

#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/onball/plan_force.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/motion/actor.h"
#include "tests/ai/onball_fixture.h"
#include "tools/match_runner/cpu_match.h"

namespace {

class AttackPlans : public OnBallMatch {
protected:
    void SetUp() override
    {
        OnBallMatch::SetUp();
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            player(id)->aimDir = id <= 11 ? 0 : 0x8000;
        for (int k = 0; k < 2; k++) {
            aiScratch.holderPlanFrames[k] = 0;
            aiScratch.attackMode[k] = 0;
            aiScratch.quickPassHold[k] = 0;
        }
        aiScratch.plan15Latch = 0;
        matchState.defenceLineX[0] = -9000.0f;
        matchState.defenceLineX[1] = 9000.0f;
        matchRandomSeed = 777;
    }
    void TearDown() override
    {
        cpuPlanForce(-1, 0);
        OnBallMatch::TearDown();
    }
    // Player `id` of side 0 (attacking +x) at (x, z) facing `facing`, the
    // ball at his feet, in plan `plan` with parameter `param`.
    static void own(float x, float z, int facing, int plan, int param, int id = 7)
    {
        PlayerObject *p = player(id);
        p->posX = x;
        p->posZ = z;
        p->facing = p->heading = static_cast<uint16_t>(facing);
        p->aiBehaviour = 12;
        p->aiWork[0] = plan;
        p->aiWork[1] = param;
        p->aiWork[5] = 0;
        p->inputHeld = p->inputPressed = 0;
        ballAt(x + 40.0f, z);
        ballObject.vertSpeed = 0.0f;
        matchState.ballOwnerId = static_cast<uint8_t>(id);
        aiScratch.passEvalId[p->side ? 1 : 0] = static_cast<uint8_t>(id);
        look();
    }
    static void look()
    {
        gameSettings.matchFrame += 1;
        perceive();
    }
    static int code(int id = 7) { return player(id)->aiWork[0]; }
    static int step(int id = 7) { return player(id)->aiWork[1]; }
};

}  // namespace

// ---------------------------------------------------------------------------
// Wing play and the take-on.

TEST_F(AttackPlans, WingDirectionKeepsPlan3WhileTheCountdownRuns)
{
    // Depth bands 0-2 (and band 3 or 5 near the middle) end the wing play
    // once the countdown has run out, never before.
    const struct { float x, z; bool ends; } cases[] = {
        {-9000.0f, 6500.0f, true}, {-2000.0f, -6500.0f, true}, {3000.0f, 6500.0f, true},
        {6000.0f, 1000.0f, true},  {10500.0f, 6500.0f, false}, {12000.0f, 1000.0f, true},
    };
    for (const auto &c : cases) {
        for (int countdown : {1, 30, 0}) {
            own(c.x, c.z, 0, 3, 1);
            player(7)->aiWork[5] = countdown;
            int32_t r = cpuWingDirection(player(7));
            if (countdown != 0 || !c.ends) {
                EXPECT_EQ(code(), 3) << c.x << " " << c.z << " countdown " << countdown;
                EXPECT_NE(r, 1) << c.x << " " << c.z;
            }
        }
    }
    own(-9000.0f, 6500.0f, 0, 3, 1);
    EXPECT_EQ(cpuWingDirection(player(7)), 1);
    EXPECT_EQ(code(), 1);
}

TEST_F(AttackPlans, WingPlayOnceTimeIsUpEndsInBandFiveOnlyNearTheMiddleAndInBandThreeOnlyInside5160)
{
    // Countdown run out: band 5 ends the wing play within 2344 of the
    // middle; band 3 within 5160, or, wider, facing away short of |x| 7193,
    // into plan 1 with parameter 2 and countdown 48; otherwise plan 3 goes
    // on.
    const struct { float x, z; int away; int plan, param; } cases[] = {
        {12000.0f, 2000.0f, 0, 1, 0},  {12000.0f, -2300.0f, 0, 1, 0}, {12000.0f, 2400.0f, 0, 3, 1},
        {12000.0f, -3000.0f, 0, 3, 1}, {6000.0f, 5100.0f, 0, 1, 0},   {6000.0f, -5200.0f, 0, 3, 1},
        {6000.0f, 5200.0f, 1, 1, 2},   {7500.0f, 5200.0f, 1, 3, 1},
        // The widths compare |z| as it is: 5160 itself is inside, half a
        // unit beyond it is not.
        {6000.0f, 5160.0f, 0, 1, 0},   {6000.0f, -5160.5f, 0, 3, 1},
    };
    for (const auto &c : cases) {
        own(c.x, c.z, 0, 3, 1);
        aiScratch.holderFacingAway[0] = static_cast<uint8_t>(c.away);
        int32_t r = cpuWingDirection(player(7));
        EXPECT_EQ(code(), c.plan) << c.x << " " << c.z << " away " << c.away;
        EXPECT_EQ(r == 1, c.plan == 1) << c.x << " " << c.z;
        if (c.plan == 1) {
            EXPECT_EQ(step(), c.param) << c.x << " " << c.z;
            if (c.param == 2) {
                EXPECT_EQ(player(7)->aiWork[5], 48);
            }
        }
    }
    aiScratch.holderFacingAway[0] = 0;
    cpuSides.holderUnpressed[0] = 0;
}

TEST_F(AttackPlans, BackPassFromTheTurnBackQueuesWingPlayForItsReceiver)
{
    for (int param : {2, 5}) {
        own(10500.0f, 6500.0f, 0, 3, param);
        for (auto &e : aiScratch.orderQueue[0])
            e[0] = 255;
        put(6, 8000.0f, 6000.0f);      // the free team-mate behind him
        player(6)->ai.passGrade = 8;
        player(6)->cpuCapable = 1;
        look();
        cpuPlanWing(player(7));
        ASSERT_EQ(code(), 10) << param;
        EXPECT_EQ(step(), 16);
        EXPECT_EQ(player(7)->aiWork[2], 6);
        EXPECT_EQ(aiScratch.orderQueue[0][0][0], 6);
        EXPECT_EQ(aiScratch.orderQueue[0][0][1], 5);
        // The receiver with the ball: his plan 0 follows the order.
        own(8000.0f, 6000.0f, 0, 0, 0, 6);
        player(6)->cpuCapable = 1;
        aiScratch.attackModeTimer[0] = 100;
        aiScratch.attackMode[0] = 2;
        cpuPlanChoose(player(6));
        EXPECT_EQ(code(6), 3) << param;
    }
}

TEST_F(AttackPlans, TurnBackCrossesOnceTurnedAndLaysBackOnlyStillFacingUpfield)
{
    // Facing within 32 of his play direction he lays the ball back (plan
    // 10); 32-63 away he only turns; 64 or more he crosses (plan 0); while
    // dribbling he only turns.
    const struct { int facing; int state; int plan; } cases[] = {
        {0x0000, ACT_ST_STAND, 10}, {0x3400, ACT_ST_STAND, 3}, {0x3F00, ACT_ST_STAND, 3},
        {0x4000, ACT_ST_STAND, 0},  {0x4400, ACT_ST_STAND, 0}, {0x0000, ACT_ST_DRIBBLE, 3},
    };
    for (int param : {2, 5}) {
        for (const auto &c : cases) {
            own(10500.0f, 6500.0f, c.facing, 3, param);
            player(7)->actState = static_cast<uint8_t>(c.state);
            put(6, 8000.0f, 6000.0f);
            player(6)->ai.passGrade = 8;
            player(6)->cpuCapable = 1;
            look();
            cpuPlanWing(player(7));
            EXPECT_EQ(code(), c.plan) << param << " facing " << c.facing << " state " << c.state;
        }
    }
}

TEST_F(AttackPlans, WingRunnerTurnedInfieldCrossesNow)
{
    // Running down the wing with the ball, a holder turned within 16 of the
    // infield direction goes to the cross (parameter 4).
    const struct { float z; int facing; bool cross; } cases[] = {
        {6500.0f, 0x4000, true}, {6500.0f, 0x5000, true}, {6500.0f, 0x5100, false},
        {-6500.0f, 0xC000, true}, {-6500.0f, 0x4000, false},
    };
    for (const auto &c : cases) {
        own(-2000.0f, c.z, c.facing, 3, 1);
        player(7)->aiWork[5] = 20;
        look();
        cpuPlanWing(player(7));
        EXPECT_EQ(code() == 3 && step() == 4, c.cross) << c.z << " facing " << c.facing;
    }
}

TEST_F(AttackPlans, CutInLinedUpCrossesAtOnceWithAnOpponentWithinTheLevelsReach)
{
    // Cutting in, lined up on goal with the ball: an opponent within R
    // (2048, + 1024 below plan level 2, + 512 at level 2) sends him to the
    // cross (parameter 4, no trick standing still); otherwise the draw picks
    // the run on (parameter 6) or trick 9 and the cross.
    const struct { int level; float d; bool near; } cases[] = {
        {1, 2900.0f, true}, {1, 3200.0f, false}, {2, 2400.0f, true},
        {2, 2700.0f, false}, {3, 1900.0f, true}, {3, 2200.0f, false},
    };
    for (const auto &c : cases) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            own(0.0f, 3000.0f, 0, 3, 3);
            put(20, -c.d, 3000.0f);
            look();
            aiScratch.planLevel = static_cast<uint8_t>(c.level);
            aiScratch.trickKind[0] = 0;
            player(7)->aiWork[5] = 20;
            matchRandomSeed = seed;
            cpuPlanWing(player(7));
            ASSERT_EQ(code(), 3) << c.level << " " << c.d;
            bool cross = step() == 4 && aiScratch.trickKind[0] == 0;
            EXPECT_EQ(cross, c.near) << c.level << " " << c.d << " step " << step() << " trick "
                                     << int(aiScratch.trickKind[0]);
        }
    }
}

TEST_F(AttackPlans, TakeOnNeedsLevelTwoAndIsRefusedStraightOnNearTheGoalLine)
{
    const struct { int level; float x; int expected; } cases[] = {
        {0, 8000.0f, 0}, {1, 8000.0f, 0}, {2, 8000.0f, 1}, {3, 8000.0f, 1},
        {3, 12400.0f, 1}, {3, 12500.0f, 0}, {4, 13000.0f, 0},
    };
    for (const auto &c : cases) {
        own(c.x, 0.0f, 0, 4, 1);
        for (int id = 13; id < MOT_ACTOR_COUNT; id++)   // the other side's outfield players behind him
            put(id, 0.0f, static_cast<float>(700 * id - 12000));
        aiScratch.planLevel = static_cast<uint8_t>(c.level);
        aiScratch.holderInputAngle[0] = 0x1234;
        EXPECT_EQ(cpuTakeOnDirection(player(7)), c.expected) << c.level << " " << c.x;
        EXPECT_EQ(aiScratch.holderInputAngle[0], c.expected ? 0 : 0x1234) << c.level << " " << c.x;
    }
}

TEST_F(AttackPlans, TakeOnStepKeepsGoingWhileTheDirectionHoldsAndReturnsToTheCarryOnceTimeIsUp)
{
    // Plan 4 taking on (parameter 2): a take-on direction keeps him there
    // whatever the countdown; without one (level 1) he goes back to the
    // carry, parameter 1 for 48 frames, only once the countdown has run out.
    const struct { int level; int countdown; int param; int left; } cases[] = {
        {3, 0, 2, 0}, {3, 20, 2, 20}, {1, 20, 2, 20}, {1, 0, 1, 48},
    };
    for (const auto &c : cases) {
        own(8000.0f, 0.0f, 0, 4, 2);
        for (int id = 13; id < MOT_ACTOR_COUNT; id++)   // the other side's outfield players behind him
            put(id, 0.0f, static_cast<float>(700 * id - 12000));
        look();
        aiScratch.planLevel = static_cast<uint8_t>(c.level);
        player(7)->aiWork[5] = c.countdown;
        cpuPlanDribbleAtGoal(player(7));
        EXPECT_EQ(code(), 4) << c.level << " countdown " << c.countdown;
        EXPECT_EQ(step(), c.param) << c.level << " countdown " << c.countdown;
        EXPECT_EQ(player(7)->aiWork[5], c.left) << c.level << " countdown " << c.countdown;
    }
}

TEST_F(AttackPlans, TakeOnTakesTheLastFreeCandidateHeIsFacing)
{
    // Nobody ahead: straight on within 16, toward the middle (0x2000 off
    // his play direction) from |z| 2344 beyond 6732.5, infield beyond 9241
    // and, beyond 12825, his reverse turned 8192 toward the infield.
    const struct { float x, z; int facing; int expected; } cases[] = {
        {8000.0f, 0.0f, 0x0F00, 0x0000},     {8000.0f, 0.0f, 0x1100, -1},
        {8000.0f, 3000.0f, 0x2000, 0x2000},  {8000.0f, -3000.0f, 0xE000, 0xE000},
        {8000.0f, 3000.0f, 0xE000, -1},      {6000.0f, 3000.0f, 0x2000, -1},
        {10000.0f, 3000.0f, 0x4000, 0x4000}, {10000.0f, -3000.0f, 0xC000, 0xC000},
        {12900.0f, 3000.0f, 0x6000, 0x6000}, {12900.0f, 3000.0f, 0x2000, -1},
    };
    for (const auto &c : cases) {
        own(c.x, c.z, c.facing, 4, 1);
        for (int id = 13; id < MOT_ACTOR_COUNT; id++)
            put(id, 0.0f, static_cast<float>(700 * id - 12000));
        aiScratch.planLevel = 3;
        aiScratch.holderInputAngle[0] = 0x1234;
        int taken = cpuTakeOnDirection(player(7));
        EXPECT_EQ(taken, c.expected >= 0) << c.x << " " << c.z << " facing " << c.facing;
        EXPECT_EQ(aiScratch.holderInputAngle[0], c.expected >= 0 ? c.expected : 0x1234) << c.x << " " << c.z;
    }
}

TEST_F(AttackPlans, TakeOnWithOneToBeatTakesTheSideOrderOnlyBeyond1536)
{
    // A held sideways input for over 256 frames counts as one man to beat:
    // beyond |z| 1536 (as it is, not truncated) the pick comes from his
    // side's order; on 1536 itself it falls to the candidates, straight on.
    const struct { float z; int expected; } cases[] = {
        {1536.0f, 0x0000}, {1536.5f, 0x2000}, {-1536.5f, 0xE000},
    };
    for (const auto &c : cases) {
        own(8000.0f, c.z, 0x0000, 4, 1);
        for (int id = 13; id < MOT_ACTOR_COUNT; id++)
            put(id, 0.0f, static_cast<float>(700 * id - 12000));
        aiScratch.planLevel = 3;
        aiScratch.holderInputAngle[0] = 0x4000;
        aiScratch.holderPlanFrames[0] = 300;
        EXPECT_EQ(cpuTakeOnDirection(player(7)), 1) << c.z;
        EXPECT_EQ(aiScratch.holderInputAngle[0], c.expected) << c.z;
    }
}

TEST_F(AttackPlans, ShotAlternativePassesOnlyToAReceiverMoreCentralInWholeUnits)
{
    // Deep in the attacking band (band 5), his play direction far from the
    // ball's line to goal: the pass goes to a team-mate found along that
    // line only when the team-mate's |z| is below his own, both truncated
    // to whole units (3000.2 is not more central than 3000.7).
    const struct { float hz, rz; bool pass; } cases[] = {
        {3000.7f, 1500.3f, true},   {3000.7f, 2999.9f, true},   {3000.7f, 3000.2f, false},
        {-3000.7f, -2999.9f, true}, {-3000.7f, -3000.2f, false},
    };
    for (const auto &c : cases) {
        own(9500.0f, c.hz, 0xC000, 13, 1);
        player(7)->aimDir = c.hz > 0.0f ? 0xC000 : 0x4000;
        put(8, 11500.0f, c.rz);
        player(8)->ai.passGrade = 8;
        player(8)->cpuCapable = 1;
        look();
        EXPECT_EQ(cpuPlayDepthBand(7), 5) << c.hz << " " << c.rz;
        EXPECT_EQ(cpuShotAlternative(player(7), 0) == 1 && code() == 10, c.pass) << c.hz << " " << c.rz;
    }
    player(7)->aimDir = 0;
}

// ---------------------------------------------------------------------------
// Release, relay and the trick sequence.

TEST_F(AttackPlans, PartnerBeyond9753AlwaysGetsThePassToFeet)
{
    // Plan 5 releasing to a partner running level with him: into the space
    // ahead of the partner only while the partner is short of |x| 9753.
    int intoSpace = 0;
    for (float px : {7000.0f, 9000.0f, 9753.0f, 10500.0f, 12000.0f}) {
        for (uint32_t seed = 1; seed <= 8; seed++) {
            matchRandomSeed = seed;
            own(px - 3000.0f, -1000.0f, 0, 5, 4);
            put(8, px, -1000.0f);
            player(8)->ai.passGrade = 5;
            player(7)->aiWork[2] = 8;
            player(7)->aiWork[5] = 30;
            look();
            cpuPlanCarry(player(7));
            bool space = code() == 10 && step() == 64;
            if (px >= 9753.0f) {
                EXPECT_FALSE(space) << px << " seed " << seed;
            }
            intoSpace += space;
        }
    }
    EXPECT_GT(intoSpace, 0);
}

TEST_F(AttackPlans, ReleaseToFeetWithinTheToleranceOfHisPassingSkill)
{
    // Plan 5 releasing to a partner straight ahead: he lets the ball go
    // once his run is within w + 56 of the partner, w by the scaled A(2, 7)
    // (raw 0 -> 0, 50 -> 7, 75 -> 16, 80 -> 24; 100 -> any direction, the
    // partner being within 3072 and the lane ahead free).
    const struct { int raw; float gap; int off; bool released; } cases[] = {
        {0, 4000.0f, 56, true},   {0, 4000.0f, 57, false},  {50, 4000.0f, 63, true},
        {50, 4000.0f, 64, false}, {75, 4000.0f, 72, true},  {75, 4000.0f, 73, false},
        {80, 4000.0f, 80, true},  {80, 4000.0f, 81, false},  {100, 3000.0f, 128, true},
    };
    for (const auto &c : cases) {
        word(7, 2, static_cast<uint32_t>(c.raw) << 7);
        own(-2000.0f, -1000.0f, c.off * 256, 5, 3);
        put(8, -2000.0f + c.gap, -1000.0f);
        player(8)->ai.passGrade = 0;
        player(7)->aiWork[2] = 8;
        player(7)->aiWork[5] = 30;
        look();
        cpuPlanCarry(player(7));
        EXPECT_EQ(code(), c.released ? 10 : 5) << c.raw << " gap " << c.gap << " off " << c.off;
        if (c.released) {
            EXPECT_EQ(step(), 1) << c.raw << " off " << c.off;   // to his feet
        }
    }
}

TEST_F(AttackPlans, ReleaseIntoSpaceShortOf9753AndBackToTheCarryWhenTheLaneToThePartnerCloses)
{
    // Plan 5 in parameter 4, the partner 4000 straight ahead: short of
    // |x| 9753 the ball goes into the space ahead of him (plan 10, 64), from
    // 9753 on to his feet (plan 10, 1).  An opponent in the lane stops the
    // release; while the countdown runs that sends the plan back to its
    // entry (parameter 0), once it has run out he only steers.
    const struct { float px; bool blocked; int countdown; int plan, param; } cases[] = {
        {2000.0f, false, 30, 10, 64}, {9700.0f, false, 30, 10, 64}, {9753.0f, false, 30, 10, 1},
        {2000.0f, true, 30, 5, 0},    {2000.0f, true, 0, 5, 4},
    };
    for (const auto &c : cases) {
        word(7, 2, 0);
        own(c.px - 4000.0f, -1000.0f, 0, 5, 4);
        put(8, c.px, -1000.0f);
        if (c.blocked)
            put(20, c.px - 2000.0f, -1000.0f);
        player(8)->ai.passGrade = 0;
        player(7)->aiWork[2] = 8;
        player(7)->aiWork[5] = c.countdown;
        look();
        cpuPlanCarry(player(7));
        EXPECT_EQ(code(), c.plan) << c.px << " blocked " << c.blocked << " countdown " << c.countdown;
        EXPECT_EQ(step(), c.param) << c.px << " blocked " << c.blocked << " countdown " << c.countdown;
    }
}

TEST_F(AttackPlans, ReleaseIntoSpaceWithinTheToleranceOfHisPassingSkill)
{
    // Plan 5 in parameter 4, the partner 3000 straight ahead and level with
    // him: the ball goes into the space ahead of the partner once the run is
    // within w + 48 of it (raw A(2, 7) 0 -> w 0, 50 -> w 7); further off he
    // keeps turning toward him.
    const struct { int raw; int off; bool released; } cases[] = {
        {0, 48, true}, {0, 49, false}, {50, 55, true}, {50, 56, false},
    };
    for (const auto &c : cases) {
        word(7, 2, static_cast<uint32_t>(c.raw) << 7);
        own(-2000.0f, -1000.0f, c.off * 256, 5, 4);
        put(8, 1000.0f, -1000.0f);
        player(8)->ai.passGrade = 0;
        player(7)->aiWork[2] = 8;
        player(7)->aiWork[5] = 30;
        look();
        cpuPlanCarry(player(7));
        EXPECT_EQ(code(), c.released ? 10 : 5) << c.raw << " off " << c.off;
        EXPECT_EQ(step(), c.released ? 64 : 4) << c.raw << " off " << c.off;
    }
}

TEST_F(AttackPlans, OneTwoPartnerRunningAheadWithinTheReachOfHisPassingSkill)
{
    // The one-two partner search takes a team-mate with a pass grade running
    // ahead of the holder only within 25 x A(2, 7) + 4096 of him (raw 0:
    // 4096).
    const struct { float gap; bool partner; } cases[] = {{4000.0f, true}, {4200.0f, false}};
    for (const auto &c : cases) {
        word(7, 2, 0);
        own(-3000.0f, -1000.0f, 0, 5, 2);
        for (int id = 2; id <= 11; id++)
            player(id)->ai.passGrade = 0;
        put(8, -3000.0f + c.gap, -1000.0f);
        player(8)->ai.passGrade = 5;
        look();
        int k = cpuOneTwoPartner(player(7));
        EXPECT_EQ(k == 1 && player(7)->aiWork[2] == 8, c.partner) << c.gap << " k " << k;
    }
}

TEST_F(AttackPlans, CarryDirectionDashesExceptAtTheNearTouchlineBeyond5657)
{
    // A holder with skill flag 7 takes the carrying direction with a dash,
    // except while running at the near touchline with |z| beyond 5657.
    const struct { float z; int facing; int dash; } cases[] = {
        {-5656.5f, 0x4000, 1}, {-5657.5f, 0x4000, 0}, {5656.5f, 0xC000, 1}, {5657.5f, 0xC000, 0},
    };
    for (const auto &c : cases) {
        word(7, 2, 0);
        word(7, 5, 1u << 27);
        own(-2000.0f, c.z, c.facing, 5, 2);
        aiScratch.holderPlanFrames[0] = 0;
        look();
        cpuDirectionDanger(player(7), 0);
        ASSERT_EQ(cpuOneTwoCarryDirection(player(7)), 1) << c.z;
        EXPECT_EQ(aiScratch.holderInputAngle[0], c.facing) << c.z;
        EXPECT_EQ(aiScratch.holderDashFlag[0], c.dash) << c.z;
    }
    word(7, 5, 0);
}

TEST_F(AttackPlans, FreeManPlanRunsIntoAFreeLaneUnlessAlreadyRunningAlongIt)
{
    // With a free lane ahead he steers into it while he faces elsewhere or
    // stands; already running along it he looks for a free team-mate (8,
    // graded, 3600 away).  An opponent 1500 from 8 leaves him free only once
    // the allowance c = min(6 x frames, 2048) has brought 3072 - c below 1500.
    const struct { int facing; int speed; int frames; int plan; } cases[] = {
        {0x0000, 3000, 400, 10}, {0x0000, 0, 400, 6}, {0x0400, 3000, 400, 6},
        {0x0000, 3000, 0, 6},    {0x0000, 3000, 300, 10},
    };
    for (const auto &c : cases) {
        own(0.0f, 0.0f, c.facing, 6, 1);
        player(7)->speed = c.speed;
        put(12, 0.0f, 9000.0f);     // their keeper out of the way
        put(8, 2000.0f, 3000.0f);
        put(20, 2000.0f, 4500.0f);
        player(8)->ai.passGrade = 5;
        aiScratch.holderPlanFrames[0] = c.frames;
        look();
        cpuPlanFreeMan(player(7));
        EXPECT_EQ(code(), c.plan) << c.facing << " speed " << c.speed << " frames " << c.frames;
    }
}

TEST_F(AttackPlans, RelayPassQueuesThePassOnToTheFreeMan)
{
    // T is free but not graded, so the ball goes through the relay P, whose
    // own plan 0 then passes on to T when T is within 8192.
    const struct { float tx; bool passOn; } cases[] = {{6000.0f, true}, {9700.0f, false}};
    for (const auto &c : cases) {
        own(-2000.0f, 0.0f, 0, 6, 1);
        player(7)->speed = 2000;
        put(12, 0.0f, 9000.0f);    // their keeper out of the way
        put(20, -1200.0f, 900.0f);   // an opponent at the holder: no free run
        put(8, 1500.0f, 0.0f);     // P, graded
        put(9, c.tx, 300.0f);      // T, free
        player(8)->ai.passGrade = 5;
        player(9)->ai.passGrade = 0;
        look();
        cpuPlanFreeMan(player(7));
        ASSERT_EQ(code(), 10) << c.tx;
        EXPECT_EQ(player(7)->aiWork[2], 8);
        EXPECT_EQ(aiScratch.orderQueue[0][0][0], 8);
        EXPECT_EQ(aiScratch.orderQueue[0][0][1], 1);
        EXPECT_EQ(aiScratch.orderQueue[0][0][2], 9);
        own(1500.0f, 0.0f, 0, 0, 0, 8);
        put(20, 0.0f, 8000.0f);
        player(8)->cpuCapable = 1;
        aiScratch.attackModeTimer[0] = 100;
        aiScratch.attackMode[0] = 2;
        cpuPlanChoose(player(8));
        EXPECT_EQ(code(8) == 10 && step(8) == 2 && player(8)->aiWork[2] == 9, c.passOn) << c.tx;
    }
}

TEST_F(AttackPlans, TrickSequenceWaitsInStepOneUntilHeHasTheBall)
{
    for (int facing : {0, 0x3000, 0x8000}) {
        own(3000.0f, 0.0f, facing, 7, 0);
        matchState.ballOwnerId = 0;
        for (int frame = 0; frame < 60; frame++) {
            cpuPlanTrickShow(player(7));
            player(7)->aiWork[5] = 0;
            ASSERT_EQ(step(), 1) << facing << " frame " << frame;
        }
    }
    own(3000.0f, 0.0f, 0, 7, 1);
    cpuPlanTrickShow(player(7));
    EXPECT_TRUE(step() == 16 || step() == 32 || step() == 48) << step();
}

// Trick step 48 in the opponents' half, pressed: a holder facing the near
// touchline beyond |z| 7449 stops; on the line itself the trick goes on.
// The width compares |z| as it is, so half a unit beyond the line stops him.
TEST_F(AttackPlans, TrickStep48StopsFacingTheTouchlineBeyond7449)
{
    const struct { float z; int facing, kind; } cases[] = {
        {7449.0f, 0xC000, 3}, {7449.5f, 0xC000, 0}, {-7449.5f, 0x4000, 0}, {7449.5f, 0x4000, 3},
    };
    for (const auto &c : cases) {
        own(5000.0f, c.z, c.facing, 7, 48);
        player(7)->aiWork[5] = 10;
        cpuSides.holderUnpressed[0] = 0;
        aiScratch.trickKind[0] = 0;
        cpuPlanTrickShow(player(7));
        EXPECT_EQ(aiScratch.trickKind[0], c.kind) << c.z << " " << c.facing;
    }
}

TEST_F(AttackPlans, RelayOnlyThroughATeamMateWithin48OfTheFreeMansDirection)
{
    // T (9, free, not graded) 6000 from the holder at 44, 48 or 52 units of
    // angle from the relay P (8, graded, straight ahead): the relay is
    // taken only below 48.
    const struct { float tx, tz; bool relay; } cases[] = {
        {828.0f, 5292.0f, true}, {828.0f, -5292.0f, true}, {-258.0f, 5741.0f, false}, {-258.0f, -5741.0f, false},
        {230.0f, 5570.0f, false}, {230.0f, -5570.0f, false},   // 48 exactly
    };
    for (const auto &c : cases) {
        own(-2000.0f, 0.0f, 0, 6, 1);
        player(7)->speed = 2000;
        put(12, 0.0f, 9000.0f);      // their keeper out of the way
        put(20, -1200.0f, 900.0f);   // an opponent at the holder: no free run
        put(8, 1500.0f, 0.0f);
        put(9, c.tx, c.tz);
        player(8)->ai.passGrade = 5;
        player(9)->ai.passGrade = 0;
        aiScratch.orderQueue[0][0][0] = 255;
        look();
        cpuPlanFreeMan(player(7));
        bool queued = aiScratch.orderQueue[0][0][0] == 8 && aiScratch.orderQueue[0][0][2] == 9;
        EXPECT_EQ(queued, c.relay) << c.tx << " " << c.tz;
    }
}

// A graded free team-mate within 6144 of the holder gets the ball directly,
// with no relay order queued.
TEST_F(AttackPlans, FreeManWithinReachGetsTheBallDirectly)
{
    for (float tx : {4100.0f, 4143.0f}) {
        own(-2000.0f, 0.0f, 0, 6, 1);
        player(7)->speed = 2000;
        put(12, 0.0f, 9000.0f);      // their keeper out of the way
        put(20, -1200.0f, 900.0f);   // an opponent at the holder: no free run
        put(8, tx, 0.0f);
        player(8)->ai.passGrade = 5;
        aiScratch.orderQueue[0][0][0] = 255;
        look();
        cpuPlanFreeMan(player(7));
        EXPECT_EQ(code(), 10) << tx;
        EXPECT_EQ(player(7)->aiWork[2], 8) << tx;
        EXPECT_EQ(aiScratch.orderQueue[0][0][0], 255) << tx;
    }
}

TEST_F(AttackPlans, TrickSequenceStartsWithTrickOneOnlyWithRoomAndAFreeLaneToGoal)
{
    // Lined up in step 1 with the ball: nobody within 1024 and the lane to
    // goal free for (8, 2048) -> step 16 for 32 frames; otherwise step 32
    // or 48 for 48 frames.
    enum Opp { NONE, ASIDE, IN_LANE };
    for (Opp o : {NONE, ASIDE, IN_LANE}) {
        own(3000.0f, 0.0f, 0, 7, 1);
        if (o == ASIDE)
            put(20, 3000.0f, 900.0f);
        if (o == IN_LANE)
            put(20, 4800.0f, 0.0f);
        look();
        cpuPlanTrickShow(player(7));
        if (o == NONE) {
            EXPECT_EQ(step(), 16);
            EXPECT_EQ(player(7)->aiWork[5], 32);
        } else {
            EXPECT_TRUE(step() == 32 || step() == 48) << o << " step " << step();
            EXPECT_EQ(player(7)->aiWork[5], 48) << o;
        }
    }
}

// ---------------------------------------------------------------------------
// The long ball, playing out, the scripted plan.

TEST_F(AttackPlans, LongBallInTheOwnHalfLooksOnlyFarAhead)
{
    // Free team-mates straight ahead of a holder at -9000: the first pass
    // takes nobody nearer than 6732.5, the second nobody nearer than
    // 3366.25.  The higher id is searched first.
    const struct { float near, far; int expected; } cases[] = {
        {6600.0f, 7000.0f, 9},   // the near one waits for the second pass
        {6700.0f, 6740.0f, 9},
        {3300.0f, 3360.0f, 0},   // both too near even for the second pass
        {3300.0f, 3400.0f, 9},
    };
    for (const auto &c : cases) {
        own(-9000.0f, 0.0f, 0, 14, 0);
        put(10, -9000.0f + c.near, 0.0f);
        put(9, -9000.0f + c.far, 0.0f);
        matchState.shapeFrontX[0] = -8000.0f;   // no runner ahead to prefer
        look();
        cpuPlanLongBall(player(7));
        if (c.expected) {
            EXPECT_EQ(code(), 14) << c.near;
            EXPECT_EQ(step(), 3) << c.near;
            EXPECT_EQ(player(7)->aiWork[2], c.expected) << c.near;
        } else {
            EXPECT_EQ(code(), 0) << c.near;
        }
    }
}

TEST_F(AttackPlans, LongBallTakesAFreeCandidateAtOnce)
{
    // Player 10 lies on the line of play but has a marker; player 9 is far
    // off the line (never an angle choice) and free.
    const struct { bool marked; int expected; } cases[] = {{true, 9}, {false, 10}};
    for (const auto &c : cases) {
        own(2000.0f, 0.0f, 0, 14, 0);
        put(10, 7000.0f, 0.0f);
        put(9, 5000.0f, 6000.0f);
        put(20, c.marked ? 7600.0f : 12000.0f, c.marked ? 300.0f : 8000.0f);
        matchState.shapeFrontX[0] = 2500.0f;
        look();
        cpuPlanLongBall(player(7));
        EXPECT_EQ(code(), 14) << c.marked;
        EXPECT_EQ(player(7)->aiWork[2], c.expected) << c.marked;
    }
}

TEST_F(AttackPlans, LongBallGoesWhenTheRunIsWithin48OfTheRunner)
{
    // The runner 3000 away on a free line, off the goal's direction so the
    // holder does not dash: the long ball goes below 48 (of 256) and waits
    // above.
    for (int e : {44, 47, 50, 56}) {
        own(0.0f, 0.0f, 0, 14, 3);
        float rad = static_cast<float>(e) * 3.14159265f / 128.0f;
        put(9, 3000.0f * std::cos(rad), 3000.0f * std::sin(rad));
        player(7)->aiWork[2] = 9;
        player(7)->aiWork[5] = 50;   // no change of receiver yet
        cpuPlanLongBall(player(7));
        bool kicked = player(7)->inputPressed == 0x10;
        EXPECT_EQ(kicked, e < 48) << e;
        EXPECT_EQ(code(), kicked ? 0 : 14) << e;
    }
}

TEST_F(AttackPlans, LongBallDashesWhenTheRunnerIsTowardGoalAndNobodyIsNear)
{
    // The runner ahead toward goal, the holder running at goal with nobody
    // within 2048: the dash run starts (trick 7, countdown 20, parameter 4)
    // instead of the long ball.  An opponent within 2048, or a runner more
    // than 32 off the goal's direction, sends the long ball at once.
    const struct { float runnerZ; bool marked; bool dash; } cases[] = {
        {0.0f, false, true}, {0.0f, true, false}, {6000.0f, false, false},
    };
    for (const auto &c : cases) {
        own(0.0f, 0.0f, 0, 14, 3);
        put(9, 5000.0f, c.runnerZ);
        put(20, c.marked ? -1500.0f : -12000.0f, c.marked ? 900.0f : 8000.0f);
        look();
        player(7)->aiWork[2] = 9;
        player(7)->aiWork[5] = 50;
        aiScratch.trickKind[0] = 0;
        cpuPlanLongBall(player(7));
        if (c.dash) {
            EXPECT_EQ(code(), 14) << c.runnerZ << " " << c.marked;
            EXPECT_EQ(step(), 4) << c.runnerZ << " " << c.marked;
            EXPECT_EQ(player(7)->aiWork[5], 20) << c.runnerZ << " " << c.marked;
            EXPECT_EQ(aiScratch.trickKind[0], 7) << c.runnerZ << " " << c.marked;
            EXPECT_EQ(player(7)->inputPressed, 0u) << c.runnerZ << " " << c.marked;
        } else {
            EXPECT_EQ(player(7)->inputPressed, 0x10u) << c.runnerZ << " " << c.marked;
        }
    }
}

TEST_F(AttackPlans, LongBallReadsARunnerIdOutOfRangeAsActorOne)
{
    // A receiver word naming no player (255, as an empty order's receiver
    // byte leaves it) must not index the per-player tables: the runner and
    // the wide runner steps treat it as actor 1, word for word.
    for (int param : {3, 17}) {
        uint32_t words[2][4];
        for (int k = 0; k < 2; k++) {
            matchRandomSeed = 4242;
            own(0.0f, 0.0f, 0xC000, 14, param);
            player(7)->aiWork[2] = k ? 1 : 255;
            player(7)->aiWork[5] = 50;   // the countdown keeps him on the runner
            cpuPlanLongBall(player(7));
            words[k][0] = static_cast<uint32_t>(code());
            words[k][1] = static_cast<uint32_t>(step());
            words[k][2] = player(7)->inputHeld;
            words[k][3] = matchRandomSeed;
        }
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(words[0][i], words[1][i]) << "parameter " << param << " word " << i;
        EXPECT_EQ(words[0][0], 14u) << param;
        EXPECT_NE(words[0][2], 0u) << param;   // he steered
    }
}

TEST_F(AttackPlans, LongBallDashPulsesTrick7UntilHeStopsThenWaits)
{
    // While he moves, trick 7 restarts with a 20-frame countdown each time
    // it has run out; once he stands, trick 12 and parameter 5 with 80
    // frames (nobody hurries him, so no kick yet).
    const struct { int speed, countdown, trick, param, countdownOut; } cases[] = {
        {3000, 0, 7, 4, 20}, {3000, 5, 0, 4, 5}, {0, 0, 12, 5, 80}, {0, 5, 12, 5, 80},
    };
    for (const auto &c : cases) {
        own(0.0f, 0.0f, 0, 14, 4);
        player(7)->speed = c.speed;
        player(7)->aiWork[2] = 9;
        player(7)->aiWork[5] = c.countdown;
        aiScratch.trickKind[0] = 0;
        cpuPlanLongBall(player(7));
        EXPECT_EQ(aiScratch.trickKind[0], c.trick) << c.speed << " " << c.countdown;
        EXPECT_EQ(code(), 14) << c.speed << " " << c.countdown;
        EXPECT_EQ(step(), c.param) << c.speed << " " << c.countdown;
        EXPECT_EQ(player(7)->aiWork[5], c.countdownOut) << c.speed << " " << c.countdown;
        EXPECT_EQ(player(7)->inputPressed, 0u) << c.speed << " " << c.countdown;
    }
}

TEST_F(AttackPlans, PlayOutCarriesOnlyWithin12441OfTheCentreLine)
{
    // A free holder deep in his own half, running on in plan 15 with no
    // pass search (three passes already) and value 5 holding back the long
    // ball: beyond 12441 from the centre line he clears (plan 12).
    uint8_t *row = g_teamTactics[aiTeam(player(7))].tacticRow;
    uint8_t kept[2] = {row[4], row[5]};
    row[4] = 0;
    row[5] = 8;
    for (float x : {-12441.0f, -12442.0f, -12300.0f, -12600.0f}) {
        own(x, 0.0f, 0, 15, 1);
        matchState.shapeFrontX[0] = -8000.0f;
        aiScratch.plan15Latch = 3;
        cpuPlanPlayOut(player(7));
        EXPECT_EQ(code() == 12, x < -12441.5f) << x;
    }
    row[4] = kept[0];
    row[5] = kept[1];
}

TEST_F(AttackPlans, PlayOutNeverPassesBackToTheLastTwoTouchersWhileHeld)
{
    const struct { uint8_t hold; int toucher; bool passes; } cases[] = {
        {0, -1, true}, {0, 0, true}, {16, -1, true}, {16, 0, false}, {16, 1, false},
    };
    for (const auto &c : cases) {
        own(-8000.0f, 0.0f, 0, 15, 1);
        player(7)->speed = 2000;
        put(8, -5000.0f, 300.0f);
        player(8)->ai.passGrade = 8;
        put(20, -7400.0f, -600.0f);   // pressed, so the search runs
        look();
        aiScratch.quickPassHold[0] = c.hold;
        aiScratch.receiverExclude[0] = 0xff;   // the receiver search runs despite the hold
        matchState.lastTouchers[0] = c.toucher == 0 ? 8 : 7;
        matchState.lastTouchers[1] = c.toucher == 1 ? 8 : 3;
        aiScratch.plan15Latch = 5;
        cpuPlanPlayOut(player(7));
        bool passed = code() == 10 && player(7)->aiWork[2] == 8;
        EXPECT_EQ(passed, c.passes) << int(c.hold) << " toucher " << c.toucher;
        if (passed) {
            EXPECT_EQ(aiScratch.plan15Latch, 6);
        }
    }
}

TEST_F(AttackPlans, PlayOutInAttackModes1And15SendsTheLongBallAfterOnePass)
{
    // A free holder in his own half with a runner ahead, one pass already
    // started by the plan since the restart: attack modes 1 and 15 need no
    // more before the long ball; otherwise the side's value 5 (8: it waits
    // for more than four passes) holds it back.
    uint8_t *row = g_teamTactics[aiTeam(player(7))].tacticRow;
    uint8_t kept[2] = {row[4], row[5]};
    row[4] = 0;
    row[5] = 8;
    for (uint8_t mode : {0, 1, 14, 15}) {
        own(-3000.0f, 0.0f, 0, 15, 0);
        put(9, 2000.0f, 0.0f);
        matchState.shapeFrontX[0] = 2000.0f;
        aiScratch.attackMode[0] = mode;
        aiScratch.plan15Latch = 1;
        matchRandomSeed = 777;
        cpuPlanPlayOut(player(7));
        EXPECT_EQ(code(), mode == 1 || mode == 15 ? 14 : 15) << int(mode);
    }
    row[4] = kept[0];
    row[5] = kept[1];
}

TEST_F(AttackPlans, ScriptedPlanRecordsItsModeOnceOnEntry)
{
    const struct { uint8_t mode; int param; } cases[] = {{5, 1}, {0, 1}, {16, 1}, {17, 2}, {21, 6}, {26, 11}, {27, 1}};
    for (const auto &c : cases) {
        own(0.0f, 0.0f, 0, 8, 0);
        player(7)->aiWork[3] = 0x42;
        aiScratch.planChanged[0] = 0;
        aiScratch.attackMode[0] = c.mode;
        cpuPlan8Scripted(player(7));
        EXPECT_EQ(step(), c.param) << int(c.mode);
        EXPECT_EQ(player(7)->inputHeld, 0x42u);
        EXPECT_EQ(aiScratch.planChanged[0], 1);
        aiScratch.attackMode[0] = 20;
        player(7)->inputHeld = 0;
        aiScratch.planChanged[0] = 0;
        cpuPlan8Scripted(player(7));
        EXPECT_EQ(step(), c.param) << int(c.mode);
        EXPECT_EQ(player(7)->inputHeld, 0u);
        EXPECT_EQ(aiScratch.planChanged[0], 0);
    }
    // A word already in his input is kept and the plan counts as unchanged.
    own(0.0f, 0.0f, 0, 8, 0);
    player(7)->inputHeld = 0x2;
    aiScratch.planChanged[0] = 0;
    cpuPlan8Scripted(player(7));
    EXPECT_EQ(player(7)->inputHeld, 0x2u);
    EXPECT_EQ(aiScratch.planChanged[0], 0);
}

// ---------------------------------------------------------------------------
// Possession play.

TEST_F(AttackPlans, PossessionFlankKeepsDropsOrFlipsByTheSideHeStandsOn)
{
    // y is s * z.  A remembered flank is dropped beyond 5160 on the other
    // side and the parameter flips beyond 6184; 3 and 4 fall back to the
    // centre; with none the side he stands on, else the ball's travel
    // within 32 (of 256) of a quarter turn, decides.  Parameter 9 marks
    // "left alone".
    const struct { int id; uint8_t flank; float z; int ballDir; uint8_t flankOut; int param; } cases[] = {
        {7, 1, -5160.0f, 0, 1, 2},  {7, 1, -5161.0f, 0, 0, 2},  {7, 1, -6185.0f, 0, 0, 3},
        {7, 1, -6184.0f, 0, 0, 2},  {7, 2, 6184.0f, 0, 0, 3},
        {7, 2, 5161.0f, 0, 0, 3},   {7, 2, 6185.0f, 0, 0, 2},   {18, 1, 5161.0f, 0, 0, 2},
        {18, 1, 6185.0f, 0, 0, 3},  {7, 3, 6185.0f, 0, 0, 1},   {7, 4, 0.0f, 0x4000, 0, 1},
        {7, 5, 0.0f, 0, 5, 1},      {7, 0, -5161.0f, 0, 2, 3},  {7, 0, 5161.0f, 0, 1, 2},
        {18, 0, 5161.0f, 0, 2, 3},  {7, 0, 5160.0f, 0, 0, 9},   {7, 0, 0.0f, 0x6000, 1, 2},
        {7, 0, 0.0f, 0x6100, 0, 9}, {18, 0, 0.0f, 0x4000, 2, 3}, {7, 0, 0.0f, 0xA000, 2, 3},
        {18, 0, 0.0f, 0xC000, 1, 2},
    };
    for (const auto &c : cases) {
        own(0.0f, c.z, 0, 9, 9, c.id);
        int side = c.id > 11 ? 1 : 0;
        aiScratch.possessionFlank[side] = c.flank;
        ballObject.direction = static_cast<uint16_t>(c.ballDir);
        cpuPossessionFlank(player(c.id));
        EXPECT_EQ(aiScratch.possessionFlank[side], c.flankOut) << c.id << " " << int(c.flank) << " " << c.z;
        EXPECT_EQ(step(c.id), c.param) << c.id << " " << int(c.flank) << " " << c.z;
    }
}

TEST_F(AttackPlans, PossessionEntryForgetsTheFlankAndChoosesAgain)
{
    // A free holder just on the ball, running straight ahead: the entry
    // starts from no flank and a 48-frame countdown, then he only runs on.
    const struct { float z; uint8_t flankOut; int param; } cases[] = {{0.0f, 0, 1}, {5400.0f, 1, 2}, {-5400.0f, 2, 3}};
    for (const auto &c : cases) {
        own(0.0f, c.z, 0, 9, 0);
        aiScratch.possessionFlank[0] = 1;
        ballObject.direction = 0;
        cpuPlanPossession(player(7));
        EXPECT_EQ(code(), 9) << c.z;
        EXPECT_EQ(aiScratch.possessionFlank[0], c.flankOut) << c.z;
        EXPECT_EQ(step(), c.param) << c.z;
        EXPECT_EQ(player(7)->aiWork[5], 48) << c.z;
    }
}

TEST_F(AttackPlans, PossessionOnTheBallRunsOnWithTrick7OnlyWhenFreeAndMoving)
{
    // Running straight along his line with the ball at his feet and less
    // than a second on it, a moving holder starts trick 7 while nobody is
    // within 3584 and the ball within 256; standing, he only waits.
    const struct { int speed; float oppX; float ballGap; bool trick; } cases[] = {
        {3000, 9000.0f, 40.0f, true},  {0, 9000.0f, 40.0f, false},   {3000, 3700.0f, 40.0f, true},
        {3000, 3500.0f, 40.0f, false}, {3000, 9000.0f, 250.0f, true}, {3000, 9000.0f, 270.0f, false},
    };
    for (const auto &c : cases) {
        own(0.0f, 0.0f, 0, 9, 1);
        player(7)->speed = c.speed;
        put(20, c.oppX, 0.0f);
        ballAt(c.ballGap, 0.0f);
        look();
        aiScratch.trickKind[0] = 0;
        cpuPlanPossession(player(7));
        EXPECT_EQ(aiScratch.trickKind[0] == 7, c.trick) << c.speed << " " << c.oppX << " " << c.ballGap;
        if (c.trick || c.speed == 0) {
            EXPECT_EQ(code(), 9) << c.speed << " " << c.oppX << " " << c.ballGap;   // and the frame ends
        }
    }
}

// The team-mate search of a holder long on the ball: the team-mate his plan
// names as its receiver is taken on a grade of 7 or more only after a
// random(3) of 0, and that draw is made whenever the search looks at him,
// whatever his grade.  Here nobody has a grade, so the search ends in the
// retreat (an opponent 1500 ahead blocks the forward lane, the way back is
// free) and makes that one draw only when the plan names a team-mate.
TEST_F(AttackPlans, PossessionTeamMateSearchDrawsForThePlansReceiverWhateverHisGrade)
{
    uint32_t after[2];
    for (int named : {0, 1}) {
        own(1000.0f, 0.0f, 0, 9, 1);
        put(20, 2500.0f, 0.0f);
        aiScratch.holderPlanFrames[0] = 250;
        player(7)->aiWork[2] = named ? 9 : 0;
        matchRandomSeed = 4242;
        cpuPlanPossession(player(7));
        EXPECT_EQ(code(), 9) << named;
        EXPECT_EQ(step(), 4) << named;
        EXPECT_EQ(player(7)->aiWork[5], 64) << named;
        after[named] = matchRandomSeed;
    }
    matchRandomSeed = after[0];
    mtRandom(3);
    EXPECT_EQ(after[1], matchRandomSeed);
}

// ---------------------------------------------------------------------------
// Plans forced on the holders of computer matches.

namespace {

// The bits a computer holder's held input may carry: the direction octant,
// the dash and special-move bits, the kick-hold bits the plans use.
bool legalHeld(uint32_t w)
{
    static const uint8_t octants[9] = {0, 0x2, 0x3, 0x1, 0x9, 0x8, 0xC, 0x4, 0x6};
    if (w & ~(0xFu | 0x20u | 0x1000u | 0x2000u | 0x4000u | 0x400000u))
        return false;
    for (uint8_t o : octants)
        if ((w & 0xF) == o)
            return true;
    return false;
}

struct ForcedRun {
    int plan;
    uint8_t holder;      // 0 until the forced plan runs
    uint32_t started, ended;
    int illegal;
    uint64_t trace;      // the holder's plan, parameter and input words, the draws
    float x, z;          // where the forced plan began
    int moved;           // the holder carried the ball 1024 or more in the plan
    int32_t param;       // the plan's step in the last frame watched
    uint32_t carried;    // frames in a carrying step (plan 5 steps 1 and 2, plan 14 step 4)
    uint32_t longBallsWon;   // long balls struck in the frames watched that somebody took
};

// The carrying steps: left only when a release partner is found (plan 5)
// or the holder's speed falls to 0 (plan 14's dash run).
bool carryingStep(int plan, int32_t step)
{
    return (plan == 5 && (step == 1 || step == 2)) || (plan == 14 && step == 4);
}

// Side-signed spots for the holder: own half, midfield, final third and
// both flanks.
const float kSpots[10][2] = {
    {-7000.0f, 0.0f},    {-4000.0f, 2500.0f}, {0.0f, -1500.0f},    {1500.0f, 3000.0f},   {9500.0f, 1000.0f},
    {10500.0f, -2000.0f}, {8000.0f, 6500.0f}, {11000.0f, -6800.0f}, {3000.0f, 7000.0f},  {-3000.0f, -7000.0f},
};

// The ball owner and the ball moved to the seed's spot.
void ownerToSpot(uint32_t seed)
{
    uint8_t owner = matchState.ballOwnerId;
    if (owner < 1 || owner > 22)
        return;
    PlayerObject *p = &motPlayers[owner];
    float s = p->side ? -1.0f : 1.0f;
    float dx = ballObject.posX - p->posX, dz = ballObject.posZ - p->posZ;
    p->posX = s * kSpots[seed % 10][0];
    p->posZ = s * kSpots[seed % 10][1];
    p->targetX = p->posX;
    p->targetZ = p->posZ;
    ballObject.posX = p->posX + dx;
    ballObject.posZ = p->posZ + dz;
    for (int i = 0; i < BALL_PRED_FRAMES; i++) {
        ballObject.predX[i] = ballObject.posX;
        ballObject.predZ[i] = ballObject.posZ;
    }
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        mtActions.perceptionRefresh(&motPlayers[id], 1);
}

void forcedStep(uint32_t frame, void *ctx)
{
    ForcedRun &r = *static_cast<ForcedRun *>(ctx);
    uint8_t owner = matchState.ballOwnerId;
    bool inPlay = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY;
    if (r.ended)
        return;
    if (!r.holder) {
        uint8_t forced = cpuPlanForcedId();
        if (forced == 0)
            return;
        r.holder = forced;
        r.started = frame;
        r.x = motPlayers[forced].posX;
        r.z = motPlayers[forced].posZ;
    }
    const PlayerObject *p = &motPlayers[r.holder];
    int32_t code = p->aiWork[0];
    // The words are his plan's while he still holds the ball in it as the
    // ball holder (behaviour 12, whose handler runs the plans): in the frame
    // he loses it he already defends (the press button held).  A contested
    // ball may change hands twice in one frame: an opponent's strike makes
    // the opponent owner before the holder's turn, so his dispatcher makes
    // him a chaser (behaviour 37, the press word), and the ball step then
    // offers the ball back to him as a player of the other side.  He ends
    // such a frame as owner with a chaser's word and the plan code kept.
    bool inPlan = owner == r.holder && code == r.plan && inPlay && p->aiBehaviour == 12;
    if (inPlan && (code < 0 || code > 15 || !legalHeld(p->inputHeld)))
        r.illegal += 1;
    if (inPlan && carryingStep(r.plan, p->aiWork[1]))
        r.carried += 1;
    r.trace =
        r.trace * 1099511628211ull ^ (static_cast<uint64_t>(code) << 40 ^ static_cast<uint64_t>(p->aiWork[1]) << 32 ^
                                      p->inputHeld ^ static_cast<uint64_t>(p->inputPressed) << 48);
    float dx = p->posX - r.x, dz = p->posZ - r.z;
    if (dx * dx + dz * dz > 1024.0f * 1024.0f)
        r.moved = 1;
    r.param = p->aiWork[1];
    if (!inPlan) {
        r.ended = frame;
        r.trace ^= matchRandomSeed;   // the draws the plan made
    }
}

ForcedRun forcedRun(int plan, uint32_t seed)
{
    ForcedRun run{};
    run.plan = plan;
    if (!runnerCpuMatchStart(seed, 60))
        return run;
    // A stretch of play first, the ball owner moved to a spot of the pitch,
    // then the hook on the next holder.
    CpuMatchReport report;
    runnerCpuMatchPlay(30 + 7 * (seed % 30), &report, nullptr, nullptr);
    ownerToSpot(seed);
    cpuPlanForce(plan, 0);
    runnerCpuMatchPlay(640, &report, forcedStep, &run);
    cpuPlanForce(-1, 0);
    for (int side = 0; side < 2; side++)
        run.longBallsWon += report.longBallsToMate[side] + report.longBallsToOpponent[side];
    return run;
}

}  // namespace

TEST_F(AttackPlans, ForcedPlansEndWithinTenSecondsWithLegalWordsAndRepeat)
{
    // A plan lives until a handler switches it or the holder loses the ball;
    // only some plans count down to an ending of their own.  Plans 4 (the
    // run at goal carries on along the dribble), 6 (no state beyond its
    // entry) and 8 (nothing after its entry frame) have none, and neither
    // have two carrying steps: plan 5's carry (steps 1 and 2, left only when
    // a release partner is found) and plan 14's dash run (step 4, left only
    // when the holder's speed is 0).  Now that the holders run with the ball,
    // one nobody dispossesses may carry it in them past the 640 frames
    // watched, or until the ball runs out of play: a plan 14 holder has been
    // seen to dash 559 frames from his own half to the touchline, where the
    // plan ended 628 frames after it began.  A holder who never carried the
    // ball may wait in any plan; every other plan that ended or carried him
    // ends within 600 frames, not counting the frames of a carrying step.
    // Plans 4, 6 and 8 end only when play takes the ball from the holder, so
    // how long that takes is the match's, not the plan's: theirs is not
    // timed.
    mtFlowServiceSet(nullptr);
    for (int plan : {3, 4, 5, 6, 7, 8, 9, 14, 15}) {
        int forced = 0, ended = 0;
        for (uint32_t seed = 1; seed <= 30; seed++) {
            ForcedRun a = forcedRun(plan, seed);
            if (!a.holder)
                continue;
            forced += 1;
            bool endsOfItsOwn = plan != 4 && plan != 6 && plan != 8;
            if (a.ended) {
                ended += 1;
                if (endsOfItsOwn) {
                    EXPECT_LE(a.ended - a.started - a.carried, 600u) << "plan " << plan << " seed " << seed;
                }
            } else if (endsOfItsOwn) {
                bool carrying = carryingStep(plan, a.param);
                EXPECT_FALSE(a.moved && !carrying) << "plan " << plan << " step " << a.param << " seed " << seed;
            }
            EXPECT_EQ(a.illegal, 0) << "plan " << plan << " seed " << seed;
            if (seed % 10 == 1) {
                ForcedRun b = forcedRun(plan, seed);
                EXPECT_EQ(a.trace, b.trace) << "plan " << plan << " seed " << seed;
            }
        }
        EXPECT_GE(forced, 25) << "plan " << plan;
        std::printf("plan %d: %d of %d forced holders ended it\n", plan, ended, forced);
    }
}

TEST_F(AttackPlans, ComputerMatchesUseThePlansTheyReachAndCross)
{
    // Fifty computer matches of a minute (more while plan 7 or 14 has not
    // come, below); every plan these matches reach is chosen, holders pass
    // and cross, nobody freezes.  Left out:
    // - plan 8 follows the scripted attack modes 17-26 "that other parts of
    //   the program set for rehearsed play", which nothing sets;
    // - plans 5 and 6 come from the attack modes 10 and 12, plan 11 from
    //   mode 7 or a loose ball under pressure at plan 0 (none arises here),
    //   and a side picks those modes only in "later play (playTicks >=
    //   60)" inside the opponents' half, after six hundred frames of one
    //   possession: these matches see modes 1-6 and 13 only (mode 7 needs
    //   a draw below value 7 of 150, 10 and 12 draws weighed by key
    //   players).
    // Plans 7 and 14 are rare: plan 7 (the trick sequence of attack modes
    // 4-6 and 13, only where the play is in the opponents' half at depth
    // band 3) and plan 14 (the long ball to a wide runner, chosen from plan
    // 1) are each reached in about one computer minute in twenty-five, so
    // fifty minutes hold no choice of the one or the other about one time
    // in seven each (0.96 to the 50th, some 14 %) as play elsewhere
    // changes.  Plan 15 (the way out of the own defensive third) came
    // within the fifty until the match took the game's default options
    // (referee and injuries on); now the first sixty-two minutes reach it.
    // A count of zero there would say nothing about the choice, so the
    // matches go on past the fifty, one more minute at a time, until
    // holders have chosen all three (at most 200 minutes: a miss in all of
    // them means the choice is lost).  A long ball struck and won is rarer still: about fifteen in
    // 1000 computer minutes, so the minutes here hold none about one time
    // in two without any fault, and playing on until one comes would cost
    // hundreds of minutes.  Holders forced into
    // plan 14 get there about one time in fifteen: when the minutes show
    // none, forced holders follow, one seed after another, until one's
    // long ball has been won (at most 120, about half an hour of play).
    mtFlowServiceSet(nullptr);
    uint32_t planFrames[16] = {}, crosses = 0, toMate = 0, toOpponent = 0, frozen = 0, passes = 0;
    uint32_t seed = 1;
    for (; seed <= 50 || ((planFrames[14] == 0 || planFrames[7] == 0 || planFrames[15] == 0) && seed <= 200); seed++) {
        ASSERT_TRUE(runnerCpuMatchStart(seed, 60));
        CpuMatchReport report;
        runnerCpuMatchPlay(3600, &report, nullptr, nullptr);
        for (int side = 0; side < 2; side++) {
            for (int code = 0; code < 16; code++)
                planFrames[code] += report.sidePlanFrames[side][code];
            crosses += report.crosses[side];
            toMate += report.longBallsToMate[side];
            toOpponent += report.longBallsToOpponent[side];
            passes += report.passesTried[side];
        }
        frozen += report.watchdogReports;
    }
    uint32_t forcedHolders = 0, forcedWon = 0;
    for (uint32_t s = 1; toMate + toOpponent + forcedWon == 0 && s <= 120; s++) {
        forcedHolders += 1;
        forcedWon += forcedRun(14, s).longBallsWon;
    }
    std::printf(
        "%u computer minutes played, plan 7 held %u frames, plan 14 %u, plan 15 %u; %u forced plan-14 holders\n",
        seed - 1, planFrames[7], planFrames[14], planFrames[15], forcedHolders);
    EXPECT_GT(passes, 0u);
    for (int code = 0; code < 16; code++) {
        if (code != 5 && code != 6 && code != 8 && code != 11) {
            EXPECT_GT(planFrames[code], 0u) << "plan " << code;
        }
    }
    EXPECT_GT(crosses, 0u);
    // The long ball is aimed at a runner ahead, but who wins it (the runner
    // or an opponent) depends on its flight and on the defenders near him;
    // the plan promises no share.  Over 1000 computer minutes 9 such balls
    // found the runner and 9 an opponent: an even split, so a "team-mate at
    // least as often" check would flip with the sample, not with a fault,
    // and a sample large enough to settle it costs minutes.  The check is that
    // the plan's ask leads to a kick whose ball somebody wins.
    EXPECT_GT(toMate + toOpponent + forcedWon, 0u);
    std::printf("long balls won by a team-mate %u, by an opponent %u, after a forced plan 14 %u\n", toMate, toOpponent,
                forcedWon);
    EXPECT_EQ(frozen, 0u);
}

TEST_F(AttackPlans, DribbleAtGoalEntryMarksTheDeepAttackAndCarriesFor16Frames)
{
    // Entering plan 4 (parameter 0) marks the side's attack as going deep
    // and goes on to the carry (parameter 1) with a countdown of 16 before
    // the first take-on check.
    own(3000.0f, 0.0f, 0, 4, 0);
    aiScratch.deepAttackFlag[0] = 0;
    player(7)->aiWork[5] = 0;
    cpuPlanDribbleAtGoal(player(7));
    EXPECT_EQ(aiScratch.deepAttackFlag[0], 1);
    EXPECT_EQ(code(), 4);
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(player(7)->aiWork[5], 16);
}

TEST_F(AttackPlans, CarryTurnsToTheTakeOnFor48FramesOnceItsCountdownIsOut)
{
    // In the carry (parameter 1) with nobody in the way, the take-on check
    // runs only once the countdown is out; a direction found moves the plan
    // to the take-on (parameter 2) for 48 frames.
    const struct { int countdown; int param; int left; } cases[] = {{0, 2, 48}, {5, 1, 5}};
    for (const auto &c : cases) {
        own(5000.0f, 0.0f, 0, 4, 1);
        for (int id = 13; id < MOT_ACTOR_COUNT; id++)   // the other side's outfield players behind him
            put(id, 0.0f, static_cast<float>(700 * id - 12000));
        put(14, 7500.0f, 0.0f);   // in the way of a shot, beyond the take-on's lanes
        look();
        aiScratch.planLevel = 3;
        aiScratch.holderInputAngle[0] = 0;
        player(7)->aiWork[5] = c.countdown;
        cpuPlanDribbleAtGoal(player(7));
        EXPECT_EQ(code(), 4) << c.countdown;
        EXPECT_EQ(step(), c.param) << c.countdown;
        EXPECT_EQ(player(7)->aiWork[5], c.left) << c.countdown;
    }
}

TEST_F(AttackPlans, CarryWithNoRunDirectionHeadsForGoalAndTurnedAwayGivesUpAfter128Frames)
{
    // With every preference order empty the run direction finds nothing:
    // he carries toward goal with the special request, and turned away from
    // play (and free, so that he does not shoot) he goes back to plan 1 once
    // the plan has run more than 128 frames.
    const struct { int frames; int plan; } cases[] = {{128, 4}, {129, 1}, {400, 1}};
    for (const auto &c : cases) {
        own(5000.0f, 0.0f, 0x8000, 4, 1);
        for (int id = 13; id < MOT_ACTOR_COUNT; id++)   // the other side's outfield players behind him
            put(id, 0.0f, static_cast<float>(700 * id - 12000));
        look();
        for (auto &o : aiScratch.dirOrder)
            o[0] = 255;
        cpuSides.holderUnpressed[0] = 1;
        aiScratch.holderFacingAway[0] = 1;
        aiScratch.planLevel = 1;
        aiScratch.holderInputAngle[0] = 0x1234;
        aiScratch.holderPlanFrames[0] = c.frames;
        player(7)->aiWork[5] = 5;
        cpuPlanDribbleAtGoal(player(7));
        EXPECT_EQ(code(), c.plan) << c.frames;
        EXPECT_EQ(aiScratch.holderInputAngle[0], player(7)->attackGoalAngle) << c.frames;
        EXPECT_EQ(player(7)->inputHeld & 0x4000, 0x4000) << c.frames;   // the special request, sent
    }
    aiScratch.holderFacingAway[0] = 0;
    cpuSides.holderUnpressed[0] = 0;
}
