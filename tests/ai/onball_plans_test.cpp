// The working plans of a computer holder: playing out of danger and the
// arrival of the ball, the pass and shot plans, carrying and the run
// direction; and computer-v-computer matches that keep plan codes in range
// and repeat by seed.
#include <cmath>
#include <cstring>
#include <utility>

#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/motion/actor.h"
#include "tests/ai/onball_fixture.h"
#include "prg/data/team_sheet.h"
#include "prg/match/present/goal_presentation.h"
#include "prg/match/record/snapshot.h"
#include "tools/match_runner/cpu_match.h"
#include "prg/match/core/act_states.h"

namespace {

class PlanFixture : public OnBallMatch {
protected:
    void SetUp() override
    {
        OnBallMatch::SetUp();
        // Each side plays along its own direction; the keepers stand in
        // their goal mouths; the back lines are 9000 out.
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            player(id)->aimDir = id <= 11 ? 0 : 0x8000;
        player(1)->posZ = player(12)->posZ = 0.0f;
        for (int k = 0; k < 2; k++) {
            aiScratch.holderPlanFrames[k] = 0;
            aiScratch.attackMode[k] = 0;
        }
        matchState.defenceLineX[0] = -9000.0f;
        matchState.defenceLineX[1] = 9000.0f;
        matchRandomSeed = 4242;
    }
    // The holder (side 0, attacking +x) at (x, z), facing `facing`, with
    // the ball at his feet, in plan `plan` with parameter `param`.
    static void hold(float x, float z, int facing = 0, int plan = 0, int param = 0, int id = 7)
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
        matchState.ballOwnerId = p->id;
        refresh();
    }
    // A fresh lane-test cache and every actor's distances and angles.
    static void refresh()
    {
        gameSettings.matchFrame += 1;
        perceive();
    }
    static int plan() { return holder()->aiWork[0]; }
    static int param() { return holder()->aiWork[1]; }
};

}  // namespace

// ---------------------------------------------------------------------------
// Plan 12 and the arrival decision.

TEST_F(PlanFixture, KeeperWithAnOpponentWithin2048NeedsAClearance)
{
    // The keeper's facing and the opponent's side do not matter.
    const struct { int facing; float ox, oz; } cases[] = {
        {0, -11000.0f, 0.0f}, {0x4000, -11200.0f, 900.0f}, {0x8000, -12000.0f, -1500.0f}, {0xC000, -10600.0f, 600.0f},
    };
    for (const auto &c : cases) {
        hold(-12400.0f, 0.0f, c.facing, 12, 1, 1);
        put(20, c.ox, c.oz);
        EXPECT_EQ(cpuClearanceNeeded(player(1)), 1) << c.facing << " " << c.ox;
    }
}

TEST_F(PlanFixture, OutfieldHolderWithAFreeLaneAndRoomNeverNeedsAClearance)
{
    // Deep in his own box, long on the ball, an opponent 1400 away beside
    // him: with the lane along his play direction free he keeps it.
    const struct { float x, z; int facing; uint8_t state; } cases[] = {
        {-11000.0f, 0.0f, 0, 0}, {-10000.0f, 2000.0f, 0x2000, 14}, {-9500.0f, -3000.0f, 0xE000, 2},
        {-7000.0f, 0.0f, 0x4000, 1},
    };
    for (const auto &c : cases) {
        hold(c.x, c.z, c.facing, 12, 1);
        holder()->actState = c.state;
        aiScratch.holderPlanFrames[0] = 1000;
        put(20, c.x - 600.0f, c.z + 1260.0f);
        EXPECT_EQ(cpuClearanceNeeded(holder()), 0) << c.x << " " << c.z;
    }
}

TEST_F(PlanFixture, BackPassRefusedWhileAMateIsGradedFourUnlessTheFirstTestPasses)
{
    // Outside his own box in defence band 2, turned away from play with an
    // opponent near; the keeper 6000 behind him with a free lane.
    const struct { int facingOff; uint8_t grade; int force; int expected; } cases[] = {
        {60, 3, 0, 1},    // second test: refused only by the grades
        {60, 4, 0, 0},
        {60, 9, 0, 0},
        {40, 4, 1, 1},    // forced and turned to the keeper: the first test passes
        {60, 4, 1, 0},    // forced but turned too far for the first test
    };
    for (const auto &c : cases) {
        hold(-7000.0f, 0.0f, 0x8000 + c.facingOff * 256, 12, 1);
        aiScratch.holderFacingAway[0] = 1;
        put(20, -5800.0f, 400.0f);
        player(5)->ai.passGrade = c.grade;
        EXPECT_EQ(cpuKeeperBackPassTest(holder(), c.force), c.expected)
            << c.facingOff << " grade " << int(c.grade) << " force " << c.force;
    }
}

// The later rules of the clearance test for an outfield holder facing his
// play: an opponent in the play lane inside 2560 keeps rule 2 from
// answering 0, and long on the ball he then clears (rule 11); an opponent
// within 1024 beside him clears him short of the last 6169 of his half
// (rule 10) even when he is fresh on the ball.
TEST_F(PlanFixture, ClearanceNeededByThePlayLaneAndTheDepthOfHisHalf)
{
    const struct { float x, ox, oz; uint32_t frames; int expected; } cases[] = {
        {-7000.0f, -4500.0f, 0.0f, 1000, 1},   // 2500 ahead: the lane is not free
        {-7000.0f, -4400.0f, 0.0f, 1000, 0},   // 2600 ahead: free, nobody within 1280
        {-7000.0f, -4500.0f, 0.0f, 200, 0},    // fresh on the ball
        {-6200.0f, -6200.0f, 900.0f, 200, 1},  // beside him, deep in his half
        {-6100.0f, -6100.0f, 900.0f, 200, 0},
    };
    for (const auto &c : cases) {
        hold(c.x, 0.0f, 0, 12, 1);
        aiScratch.holderPlanFrames[0] = c.frames;
        put(20, c.ox, c.oz);
        EXPECT_EQ(cpuClearanceNeeded(holder()), c.expected) << c.x << " " << c.ox << " " << c.frames;
    }
}

// A keeper facing his play with nobody near clears a ball he touched
// second or third most recently; one he did not, far from the halfway
// line, he keeps.
TEST_F(PlanFixture, KeeperClearsABallHeTouchedJustBefore)
{
    const struct { uint16_t facing; uint8_t second, third; int expected; } cases[] = {
        {0, 1, 5, 1}, {0, 5, 1, 1}, {0, 5, 6, 0}, {0x2100, 1, 5, 0},
    };
    for (const auto &c : cases) {
        hold(-12000.0f, 0.0f, c.facing, 12, 1, 1);
        matchState.lastTouchers[0] = 1;
        matchState.lastTouchers[1] = c.second;
        matchState.lastTouchers[2] = c.third;
        EXPECT_EQ(cpuClearanceNeeded(player(1)), c.expected) << c.facing << " " << int(c.second) << int(c.third);
    }
}

// The clearance kick: turned more than 40 from his play, or in defence
// band 1, the kick request 0x40; otherwise 0x10 with the pass targets
// cleared. Either way plan 0 with the side's chain and plan frames reset.
TEST_F(PlanFixture, ClearKickRequestByHisTurnAndBand)
{
    const struct { float x; int facing; uint32_t request; } cases[] = {
        {-3000.0f, 40 * 256, 0x10}, {-3000.0f, 41 * 256, 0x40}, {-3000.0f, -40 * 256, 0x10}, {-11000.0f, 0, 0x40},
    };
    for (const auto &c : cases) {
        hold(c.x, 0.0f, c.facing & 0xffff, 12, 3);
        aiPassTargetId(holder()) = 5;
        aiPassTargetId2(holder()) = 6;
        aiScratch.passChainCount[0] = 3;
        aiScratch.holderPlanFrames[0] = 400;
        cpuClearKick(holder());
        EXPECT_EQ(holder()->inputPressed, c.request) << c.x << " " << c.facing;
        EXPECT_EQ(aiPassTargetId(holder()), c.request == 0x10 ? 0 : 5) << c.x << " " << c.facing;
        EXPECT_EQ(plan(), 0);
        EXPECT_EQ(aiScratch.passChainCount[0], 0);
        EXPECT_EQ(aiScratch.holderPlanFrames[0], 0u);
    }
}

// Shielding with nobody near and the lanes to his own goal free: he turns
// toward his own goal by at most a quarter from his facing (0x1000 turns
// to 0x5000, the octant bits 0x9), not by an eighth (0x3000, bits 0x1).
TEST_F(PlanFixture, ShieldTurnsTowardTheOwnGoalByAQuarterAtMost)
{
    hold(-5000.0f, 0.0f, 0x1000, 12, 4);
    holder()->aiWork[5] = 10;
    cpuPlan12(holder());
    EXPECT_EQ(plan(), 12);
    EXPECT_EQ(param(), 4);
    EXPECT_EQ(holder()->inputHeld & 0xF, 0x9u);
}

TEST_F(PlanFixture, WideRunGoesToAFreeTeamMateOnTheFarFlankOnly)
{
    // The holder just off the long axis; every other team-mate stands far
    // back on his own goal line.
    const struct { float x, z; int expected; } cases[] = {
        {-1500.0f, -6000.0f, 9},   // far flank, less than 2048 behind him
        {-2500.0f, -6000.0f, 0},   // far flank, more than 2048 behind
        {-1500.0f, 7500.0f, 0},    // his own flank
    };
    for (const auto &c : cases) {
        hold(0.0f, 1000.0f, 0, 12, 1);
        put(9, c.x, c.z);
        EXPECT_EQ(cpuWideRunAllowed(holder()), c.expected) << c.x << " " << c.z;
    }
}

// The default direction deep in his own half, facing his own goal line:
// the pitch edge makes directions 3 and 5 danger 1 and 4 off the pitch,
// so the forward picker over order 4 (4, 5, 3, 6) takes 6 at threshold 0,
// which only a holder with the ball at his feet tries; without an owner
// the first threshold is 1 and direction 5 comes first.
TEST_F(PlanFixture, DefaultDirectionTriesThresholdZeroOnlyWithAnOwner)
{
    for (uint8_t owner : {7, 0}) {
        hold(-11500.0f, 0.0f, 0x8000);
        matchState.ballOwnerId = owner;
        EXPECT_EQ(cpuDefaultDirection(holder()), owner ? 6 * 8192 : 5 * 8192) << int(owner);
    }
}

TEST_F(PlanFixture, ArrivalLeavesAPlanAloneOnceTheBallIsWithin1536)
{
    for (int code : {1, 2, 10, 11, 12, 13}) {
        for (float d : {200.0f, 900.0f, 1500.0f}) {
            hold(-2000.0f, 0.0f, 0, code, 1);
            ballAt(-2000.0f + d, 0.0f);
            matchState.ballOwnerId = 0;
            holder()->actState = ACT_ST_MEET_PASS;
            holder()->speed = 3000;
            refresh();
            EXPECT_EQ(cpuArrivalDecide(holder()), 0) << code << " " << d;
            EXPECT_EQ(plan(), code);
        }
    }
}

// In plan 0, pressed from the front in his own half and facing his play,
// the holder hands over to plan 12 only with the ball 1536 to 2048 away:
// nearer the plan decides, further he sets the meeting direction.
TEST_F(PlanFixture, ArrivalHandsOverOnlyWithTheBall1536To2048Away)
{
    struct Case {
        float d;
        int   result, plan;
    } cases[] = {{1500.0f, 0, 0}, {1800.0f, 2, 12}, {2100.0f, 1, 0}};
    for (const Case &c : cases) {
        hold(-6000.0f, 0.0f);
        ballAt(-6000.0f, c.d);
        ballObject.direction = 0x4000;   // coming at him
        matchState.ballOwnerId = 0;
        holder()->actState = ACT_ST_MEET_PASS;
        holder()->speed = 3000;
        put(20, -5200.0f, 0.0f);
        EXPECT_EQ(cpuArrivalDecide(holder()), c.result) << c.d;
        EXPECT_EQ(plan(), c.plan) << c.d;
    }
}

// A ball running away from his direction of play is left to come while no
// opponent is within (level + 2) x 512 (2560 at level 3): his input stays
// as it was. One 2300 away makes him set his meeting direction.
TEST_F(PlanFixture, ArrivalLetsABallRunningAwayComeWhileNobodyIsNear)
{
    for (float ox : {13000.0f, -3700.0f}) {
        hold(-6000.0f, 0.0f);
        ballAt(-6000.0f, 2500.0f);
        ballObject.direction = 0x8000;
        matchState.ballOwnerId = 0;
        holder()->actState = ACT_ST_MEET_PASS;
        holder()->speed = 3000;
        holder()->inputHeld = 0x1234;
        put(20, ox, 0.0f);
        EXPECT_EQ(cpuArrivalDecide(holder()), 1) << ox;
        EXPECT_EQ(holder()->inputHeld == 0x1234u, ox > 0.0f) << ox;
    }
}

// Standing still with nobody within 1536 but an opponent 2000 ahead in his
// play direction's lane: he is stopped (no direction) and the side's plan
// counts as changed; moving, he goes on to the meeting direction.
TEST_F(PlanFixture, ArrivalStopsAStandingHolderWithAnOpponentInHisLane)
{
    const struct { int speed; float ox; int result; bool stopped; } cases[] = {
        {0, -4000.0f, 1, true}, {3000, -4000.0f, 1, false}, {0, 6000.0f, 1, false},
    };
    for (const auto &c : cases) {
        hold(-6000.0f, 0.0f);
        ballAt(-6000.0f, 2500.0f);
        ballObject.direction = 0x4000;
        matchState.ballOwnerId = 0;
        holder()->actState = ACT_ST_MEET_PASS;
        holder()->speed = c.speed;
        holder()->inputHeld = 0x1234;
        aiScratch.planChanged[0] = 0;
        put(20, c.ox, 0.0f);
        EXPECT_EQ(cpuArrivalDecide(holder()), c.result) << c.speed << " " << c.ox;
        EXPECT_EQ(plan(), 0) << c.speed << " " << c.ox;
        EXPECT_EQ(holder()->inputHeld == 0, c.stopped) << c.speed << " " << c.ox;
        EXPECT_EQ(aiScratch.planChanged[0], 1) << c.speed << " " << c.ox;
    }
}

// Facing his play in the attack band with the ball 1800 away: beyond 10777
// and within 2856 of the middle he hands over to the shot plan.
TEST_F(PlanFixture, ArrivalHandsOverToTheShotPlanBeyond10777)
{
    const struct { float x, z; int result, plan; } cases[] = {
        {10800.0f, 0.0f, 2, 13}, {10700.0f, 0.0f, 1, 0}, {10800.0f, 2800.0f, 2, 13}, {10800.0f, -2900.0f, 1, 0},
    };
    for (const auto &c : cases) {
        hold(c.x, c.z);
        ballAt(c.x, c.z + 1800.0f);
        ballObject.direction = 0x4000;
        matchState.ballOwnerId = 0;
        holder()->actState = ACT_ST_MEET_PASS;
        holder()->speed = 3000;
        refresh();
        EXPECT_EQ(cpuArrivalDecide(holder()), c.result) << c.x << " " << c.z;
        EXPECT_EQ(plan(), c.plan) << c.x << " " << c.z;
    }
}

// Short of 10777 in the attack band the shot plan takes over a fast run
// (speed above 6400 - 12 x tiredness) facing within 32/256 of the ball's
// goal angle, the ball's point 5 frames on 512 to 1024 away and an
// opponent in his facing lane within 5 x S(A(3,7), 30) + 1024 (1024 here);
// otherwise he goes on to his meeting direction.
TEST_F(PlanFixture, ArrivalHandsAFastRunFacingGoalToTheShotPlan)
{
    const struct {
        int32_t speed, tiredness;
        float d5;
        int32_t off;   // facing off the ball's goal angle, in 1/65536 turns
        float opp;
        int result, plan;
    } cases[] = {
        {6401, 0, 600.0f, 0, 1000.0f, 2, 13},     {6400, 0, 600.0f, 0, 1000.0f, 1, 0},
        {6281, 10, 600.0f, 0, 1000.0f, 2, 13},    {6280, 10, 600.0f, 0, 1000.0f, 1, 0},
        {6401, 0, 530.0f, 0, 1000.0f, 2, 13},     {6401, 0, 500.0f, 0, 1000.0f, 1, 0},
        {6401, 0, 600.0f, 7936, 1000.0f, 2, 13},  {6401, 0, 600.0f, 8320, 1000.0f, 1, 0},
        {6401, 0, 600.0f, -7936, 1000.0f, 2, 13}, {6401, 0, 600.0f, 0, 1040.0f, 1, 0},
    };
    word(7, 3, 0);   // S(A(3,7), 30) = 0: the lane reaches 1024
    word(7, 5, 0);   // S(A(5,0), 40) = 0: beyond 7705
    aiScratch.planLevel = 1;   // no first-time pass
    for (const auto &c : cases) {
        hold(9000.0f, 0.0f);
        ballAt(9000.0f, 1800.0f);
        ballObject.predX[5] = 9000.0f;
        ballObject.predZ[5] = c.d5;
        const int32_t facing = (mtBallGoalAngleFor(holder()->side) + c.off) & 0xffff;
        holder()->facing = holder()->heading = static_cast<uint16_t>(facing);
        matchState.ballOwnerId = 0;
        holder()->actState = ACT_ST_MEET_PASS;
        holder()->speed = c.speed;
        holder()->tiredness = static_cast<uint8_t>(c.tiredness);
        const double a = facing * 3.14159265358979 / 32768.0;
        put(20, 9000.0f + c.opp * static_cast<float>(std::cos(a)), -c.opp * static_cast<float>(std::sin(a)));
        EXPECT_EQ(cpuArrivalDecide(holder()), c.result) << c.speed << " " << c.d5 << " " << c.off << " " << c.opp;
        EXPECT_EQ(plan(), c.plan) << c.speed << " " << c.d5 << " " << c.off << " " << c.opp;
    }
}

TEST_F(PlanFixture, BallGoingOutIsLeftAloneOncePerArrival)
{
    // Near the goal he attacks, the ball's point 16 frames ahead beside him
    // and over the touchline: the second input word gets 0x10 and his pass
    // targets go, once.
    hold(11000.0f, 8500.0f, 0xC000, 1, 1);
    matchState.ballOwnerId = 0;
    holder()->actState = ACT_ST_MEET_PASS;
    holder()->speed = 3000;
    ballObject.predX[16] = 11100.0f;
    ballObject.predZ[16] = 8800.0f;
    aiPassTargetId(holder()) = 5;
    aiPassTargetId2(holder()) = 6;
    cpuArrivalDecide(holder());
    EXPECT_TRUE(holder()->inputPressed & 0x10);
    EXPECT_EQ(aiPassTargetId(holder()), 0);
    EXPECT_EQ(aiPassTargetId2(holder()), 0);
    // The bit is tested before it is set: a second frame of the same
    // arrival leaves the new targets alone.
    aiPassTargetId(holder()) = 5;
    cpuArrivalDecide(holder());
    EXPECT_EQ(aiPassTargetId(holder()), 5);
    // A ball staying in play sets nothing.
    holder()->inputPressed = 0;
    ballObject.predZ[16] = 8300.0f;
    cpuArrivalDecide(holder());
    EXPECT_FALSE(holder()->inputPressed & 0x10);
}

// The arrival decision at the edges of its numbers: each pair of rows sits
// just inside and just outside one comparison, so moving any of them by one
// unit (or swapping a strict and an inclusive test) turns one row.
//   out-x    ahead of 9241 (strict), the ball going out noted
//   out-near ball's point 16 frames on within 768 (inclusive)
//   out-gx   its whole-unit x beyond 13465 (strict, truncated)
//   out-gz   its whole-unit z beyond 8729 (strict, truncated)
//   stand    standing, a lane opponent ahead: stopped only with nobody
//            under 1536 away; stand-wide/goal: found only by the 64/256
//            lane to 2048, or the goal lane to 3072
//   high-z/y/f  high ball (y under -256) near a touchline, |z| beyond 7193,
//            facing it under 48/256 of a turn (truncated): he turns to his
//            own goal (1) instead of leaving it to the plan (0)
//   near     ball under 1536 away: the plan runs; 1536 to under 2048: the
//            close-arrival steps (plan 12 here); 2048: meeting direction
//   shot-x   facing his play in the attack band: beyond 10777 (strict)
//   fast-x   a fast run facing goal: beyond 7705 - (64 x S(A(5,0), 40))/10,
//            S = 51 here, so 7379 (and not 7385, the quotient taken first)
//   come-dir/near  a ball running over 64/256 off his play with nobody
//            under (level + 2) x 512 away (2560) comes on: his input stays
TEST_F(PlanFixture, ArrivalDecisionAtTheEdgesOfItsNumbers)
{
    enum Kind { OUT_X, OUT_NEAR, OUT_GX, OUT_GZ, STAND, STAND_WIDE, STAND_GOAL, HIGH_Z, HIGH_Y, HIGH_F, HIGH_FN, NEAR, SHOT_X, FAST_X, COME_DIR, COME_NEAR };
    enum In { ANY, STOP, KEEP, SET };   // his input after: unread, none, as before, a new one
    const struct {
        Kind  kind;
        float v;
        int   result, plan;   // result -1: only the going-out bit is read
        bool  out;
        In    in;
    } rows[] = {
        {OUT_X, 9241.0f, -1, 0, false, ANY},     {OUT_X, 9241.5f, -1, 0, true, ANY},
        {OUT_NEAR, 768.0f, -1, 0, true, ANY},    {OUT_NEAR, 769.0f, -1, 0, false, ANY},
        {OUT_GX, 13465.9f, -1, 0, false, ANY},   {OUT_GX, 13466.0f, -1, 0, true, ANY},
        {OUT_GZ, 8729.9f, -1, 0, false, ANY},    {OUT_GZ, 8730.0f, -1, 0, true, ANY},
        {NEAR, 1535.0f, 0, 0, false, ANY},       {NEAR, 1536.0f, 2, 12, false, ANY},
        {NEAR, 2047.0f, 2, 12, false, ANY},      {NEAR, 2048.0f, 1, 0, false, ANY},
        {SHOT_X, 10777.0f, 1, 0, false, ANY},    {SHOT_X, 10777.5f, 2, 13, false, ANY},
        {FAST_X, 7379.0f, 1, 0, false, ANY},     {FAST_X, 7379.5f, 2, 13, false, ANY},
        {FAST_X, 7385.5f, 2, 13, false, ANY},
        {STAND, 1535.0f, 1, 0, false, SET},      {STAND, 1536.0f, 1, 0, false, STOP},
        {STAND_WIDE, 48, 1, 0, false, STOP},     {STAND_WIDE, 72, 1, 0, false, SET},
        {STAND_GOAL, 2500, 1, 0, false, STOP},   {STAND_GOAL, 3100, 1, 0, false, SET},
        {HIGH_Z, 7193.0f, 0, 0, false, ANY},     {HIGH_Z, 7193.5f, 1, 0, false, SET},
        {HIGH_Z, -7193.0f, 0, 0, false, ANY},    {HIGH_Z, -7193.5f, 1, 0, false, SET},
        {HIGH_Y, -256.0f, 0, 0, false, ANY},     {HIGH_Y, -256.5f, 1, 0, false, SET},
        {HIGH_F, 0x2fff, 1, 0, false, SET},      {HIGH_F, 0x3000, 0, 0, false, ANY},
        {HIGH_FN, 0x2fff, 1, 0, false, SET},     {HIGH_FN, 0x3000, 0, 0, false, ANY},
        {COME_DIR, 0x40ff, 1, 0, false, SET},    {COME_DIR, 0x4100, 1, 0, false, KEEP},
        {COME_NEAR, 2559.0f, 1, 0, false, SET},  {COME_NEAR, 2560.0f, 1, 0, false, KEEP},
    };
    for (const auto &r : rows) {
        aiScratch.planLevel = 3;
        word(7, 3, 0);
        word(7, 5, 0);
        float hx = -6000.0f, hz = 0.0f, qx = 0.0f, qz = 0.0f;   // holder; ball's point 16 frames on
        switch (r.kind) {
        case OUT_X: hx = r.v, hz = 8500.0f, qx = r.v, qz = 8730.0f; break;
        case OUT_NEAR: hx = 12000.0f, hz = 8000.0f, qx = 12000.0f, qz = 8000.0f + r.v; break;
        case OUT_GX: hx = 13000.0f, qx = r.v; break;
        case OUT_GZ: hx = 12000.0f, hz = 8500.0f, qx = 12000.0f, qz = r.v; break;
        case SHOT_X: hx = r.v; break;
        case FAST_X:
            hx = r.v;
            word(7, 5, 71);             // S(A(5,0), 40) = 51
            aiScratch.planLevel = 1;    // no first-time pass
            break;
        case STAND_GOAL: hx = 8000.0f, hz = 7000.0f; break;   // his goal 37/256 off his play
        case HIGH_Z: hx = 0.0f, hz = r.v; break;
        case HIGH_Y:
        case HIGH_F: hx = 0.0f, hz = 7500.0f; break;
        case HIGH_FN: hx = 0.0f, hz = -7500.0f; break;
        default: break;
        }
        const bool high = r.kind == HIGH_Z || r.kind == HIGH_Y || r.kind == HIGH_F || r.kind == HIGH_FN;
        const int off = r.kind == HIGH_F || r.kind == HIGH_FN ? static_cast<int>(r.v) : 0;
        const int facing = (hz < 0.0f ? 0x4000 : 0xc000) + off;
        hold(hx, hz, high ? facing : 0);
        const bool come = r.kind == COME_DIR || r.kind == COME_NEAR;
        const bool stand = r.kind == STAND || r.kind == STAND_WIDE || r.kind == STAND_GOAL;
        const float bz = r.kind == NEAR ? r.v : stand || come ? 2500.0f : 1800.0f;
        if (!high)
            ballAt(hx, hz + bz);   // else at his feet
        ballObject.posY = r.kind == HIGH_Y ? r.v : high ? -257.0f : 0.0f;
        ballObject.direction = r.kind == COME_DIR ? static_cast<uint16_t>(r.v) : come ? 0x8000 : 0x4000;
        matchState.ballOwnerId = 0;
        holder()->actState = ACT_ST_MEET_PASS;
        holder()->speed = stand ? 0 : 3000;
        holder()->inputHeld = 0x1234;
        if (r.kind == STAND)
            put(20, hx + r.v, 0.0f);   // in his play's lane
        if (r.kind == STAND_WIDE || r.kind == STAND_GOAL) {
            const int dir = r.kind == STAND_WIDE ? static_cast<int>(r.v) * 256 : holder()->attackGoalAngle;
            const float d = r.kind == STAND_WIDE ? 1800.0f : r.v;
            const double a = dir * 3.14159265358979 / 32768.0;
            put(20, hx + d * static_cast<float>(std::cos(a)), hz - d * static_cast<float>(std::sin(a)));
        }
        if (r.kind == COME_DIR)
            put(20, 13000.0f, 0.0f);
        if (r.kind == COME_NEAR)
            put(20, hx - r.v, 0.0f);   // behind him
        if (r.result < 0) {
            ballObject.predX[16] = qx;
            ballObject.predZ[16] = qz;
        }
        if (r.kind == NEAR)
            put(20, -5200.0f, 0.0f);   // pressing him from in front
        if (r.kind == FAST_X) {
            ballObject.predX[5] = hx;
            ballObject.predZ[5] = 600.0f;
            const int32_t facing = mtBallGoalAngleFor(holder()->side);
            holder()->facing = holder()->heading = static_cast<uint16_t>(facing);
            holder()->speed = 6401;
            holder()->tiredness = 0;
            const double a = facing * 3.14159265358979 / 32768.0;
            put(20, hx + 1000.0f * static_cast<float>(std::cos(a)), -1000.0f * static_cast<float>(std::sin(a)));
        }
        refresh();
        const int got = cpuArrivalDecide(holder());
        if (r.result < 0) {
            EXPECT_EQ((holder()->inputPressed & 0x10) != 0, r.out) << r.kind << " " << r.v;
            continue;
        }
        EXPECT_EQ(got, r.result) << r.kind << " " << r.v;
        EXPECT_EQ(plan(), r.plan) << r.kind << " " << r.v;
        const uint32_t in = holder()->inputHeld;
        const bool inAsRow = r.in == ANY    ? true
                             : r.in == STOP ? in == 0
                             : r.in == KEEP ? in == 0x1234u
                                            : in != 0 && in != 0x1234u;
        EXPECT_TRUE(inAsRow) << r.kind << " " << r.v << " input " << in;
    }
}

// ---------------------------------------------------------------------------
// The pass and shot plans.

TEST_F(PlanFixture, PassToNoTeamMateFallsBackToTheQuickPassOrPlanTwo)
{
    for (int receiver : {0, 12, 20}) {
        hold(-3000.0f, 0.0f, 0, 10, 1);
        holder()->aiWork[2] = receiver;
        cpuPlanPass(holder());
        // Nobody is near enough for a quick pass: the build-up plan.
        EXPECT_EQ(plan(), 2) << receiver;
        EXPECT_EQ(param(), 0) << receiver;
    }
}

// The pass is given up while the holder must keep running: with the ball
// high at his feet (keep running 2) he is first turned along his play (his
// facing, bits 0x2); with the receiver within 768 (1) he drops it too.
// Either way the call record is refused, plan 0, and quick passes wait 16
// frames. An answered call (level 2) keeps the pass.
TEST_F(PlanFixture, PassGivenUpWhileHeMustKeepRunning)
{
    const struct { float ballY, rx; uint8_t level; bool givesUp; uint32_t bits; } cases[] = {
        {-200.0f, 0.0f, 0, true, 0x2}, {0.0f, -2400.0f, 0, true, 0}, {-200.0f, 0.0f, 2, false, 0},
    };
    for (const auto &c : cases) {
        hold(-3000.0f, 0.0f, 0, 10, 1);
        holder()->actState = ACT_ST_FREE_RUN;
        holder()->ai.callAnsweredLevel = c.level;
        holder()->ai.callRetry = 0;
        holder()->aiWork[2] = 5;
        aiScratch.passStyle[0] = 0;
        aiScratch.quickPassHold[0] = 0;
        put(5, c.rx, 2500.0f * (c.rx == 0.0f));
        ballObject.posY = c.ballY;
        cpuPlanPass(holder());
        EXPECT_EQ(plan() == 0 && aiScratch.quickPassHold[0] == 16, c.givesUp) << c.ballY << " " << c.rx;
        if (c.givesUp) {
            EXPECT_EQ(holder()->ai.callRetry, 1) << c.ballY << " " << c.rx;
            if (c.bits != 0) {
                EXPECT_EQ(holder()->inputHeld & 0xF, c.bits) << c.ballY << " " << c.rx;
            }
        }
        holder()->ai.callAnsweredLevel = 0;
    }
}

TEST_F(PlanFixture, PlayNowCancelsForAReceiverCloserThan768)
{
    for (float d : {300.0f, 700.0f}) {
        hold(-3000.0f, 0.0f, 0, 10, 16);
        holder()->aiWork[2] = 5;
        put(5, -3000.0f + d, 0.0f);
        cpuPlanPass(holder());
        EXPECT_EQ(plan(), 0) << d;
        EXPECT_EQ(holder()->inputPressed, 0u) << d;
    }
    // Farther away the pass goes at once.
    hold(-3000.0f, 0.0f, 0, 10, 16);
    holder()->aiWork[2] = 5;
    put(5, -1500.0f, 0.0f);
    cpuPlanPass(holder());
    EXPECT_EQ(holder()->inputPressed, 0x20u);
}

TEST_F(PlanFixture, PlayNowMeasuresTheReceiverOneFrameAhead)
{
    // After an answered call (so the holder is not kept running and the
    // pass is not given up before): the pass is cancelled while the
    // receiver one frame ahead is nearer than 768, else it goes to feet.
    const struct { float gap, velX; bool cancels; } cases[] = {
        {700.0f, 0.0f, true},   {760.0f, 0.0f, true},   {768.0f, 0.0f, false},  {780.0f, 0.0f, false},
        {820.0f, -60.0f, true}, {740.0f, 60.0f, false},
    };
    for (const auto &c : cases) {
        hold(-3000.0f, 0.0f, 0, 10, 16);
        holder()->ai.callAnsweredLevel = 2;
        holder()->aiWork[2] = 5;
        put(5, -3000.0f + c.gap, 0.0f);
        player(5)->velX = c.velX;
        cpuPlanPass(holder());
        EXPECT_EQ(plan(), 0) << c.gap << " " << c.velX;
        EXPECT_EQ(holder()->inputPressed, c.cancels ? 0u : 0x20u) << c.gap << " " << c.velX;
        player(5)->velX = 0.0f;
        holder()->ai.callAnsweredLevel = 0;
    }
}

TEST_F(PlanFixture, IntoTheRunGivesUpOnAReceiverRunningBackBehindHim)
{
    // The pass into the run is dropped (plan 0, no kick) only for a
    // receiver who is moving, runs back, stands behind and is less than
    // 2048 across; otherwise the plan goes on (it may kick at once).
    const struct { float rx, rz, velX; int speed; bool givesUp; } cases[] = {
        {-4000.0f, 300.0f, -30.0f, 2000, true},  {-4000.0f, 300.0f, 30.0f, 2000, false},
        {-4000.0f, 300.0f, -30.0f, 0, false},    {-2000.0f, 300.0f, -30.0f, 2000, false},
        {-4000.0f, 2100.0f, -30.0f, 2000, false}, {-4000.0f, 2000.0f, -30.0f, 2000, true},
    };
    for (int param : {64, 80}) {
        for (const auto &c : cases) {
            hold(-3000.0f, 0.0f, 0, 10, param);
            holder()->ai.callAnsweredLevel = 2;
            aiScratch.planLevel = 0;
            holder()->aiWork[2] = 5;
            put(5, c.rx, c.rz);
            player(5)->velX = c.velX;
            player(5)->speed = c.speed;
            cpuPlanPass(holder());
            bool gaveUp = plan() == 0 && holder()->inputPressed == 0;
            EXPECT_EQ(gaveUp, c.givesUp) << param << " " << c.rx << " " << c.rz << " " << c.velX << " " << c.speed;
            player(5)->velX = 0.0f;
            player(5)->speed = 0;
            holder()->ai.callAnsweredLevel = 0;
        }
    }
}

TEST_F(PlanFixture, EarlyKickIntoTheRunOnlyFromLevelFour)
{
    // A team-mate stands in the line to the runner, so the pass waits,
    // except for the early kick to a runner standing still.
    for (uint8_t level : {0, 1, 2, 3, 4, 5}) {
        hold(-3000.0f, 0.0f, 0, 10, 64);
        aiScratch.planLevel = level;
        holder()->aiWork[2] = 5;
        holder()->velX = 20.0f;
        put(5, -500.0f, 300.0f);
        put(6, -2200.0f, 80.0f);
        cpuPlanPass(holder());
        bool kicked = holder()->inputPressed == 0x80;
        EXPECT_EQ(kicked, level >= 4) << int(level);
        EXPECT_EQ(plan(), kicked ? 0 : 10) << int(level);
    }
}

TEST_F(PlanFixture, PassToFeetGoesOnceTheTurnLeftIsBelow80LessTheMargin)
{
    // A graded team-mate 1800 away on free lanes: the aim margin is 24, so
    // the pass goes while he faces within 55 (of 256) of the receiver.
    for (int a : {40, 54, 58, 70}) {
        hold(2000.0f, 0.0f, 0, 10, 1);
        holder()->aiWork[2] = 8;
        player(8)->ai.passGrade = 5;
        float rad = static_cast<float>(a) * 3.14159265f / 128.0f;
        put(8, 2000.0f + 1800.0f * std::cos(rad), 1800.0f * std::sin(rad));
        ASSERT_EQ(cpuPassAimMargin(holder(), holder()->playerAngle[8], holder()->playerDistSq[8]), 24) << a;
        cpuPlanPass(holder());
        bool kicked = holder()->inputPressed == 0x20;
        EXPECT_EQ(kicked, a < 56) << a;
        EXPECT_EQ(plan(), kicked ? 0 : 10) << a;
    }
}

// The pass to feet aims where the receiver will be n frames ahead, n his
// distance across both axes over 256 plus 2 (10 here): a receiver running
// across the line at 24 a frame is still within the kick's turn then, at 26
// he has left it.
TEST_F(PlanFixture, PassToFeetAimsAtTheReceiverTheFramesAhead)
{
    for (const auto &c : {std::pair<float, bool>{0.0f, true}, {24.0f, true}, {26.0f, false}}) {
        hold(2000.0f, 0.0f, 0, 10, 1);
        holder()->aiWork[2] = 8;
        player(8)->ai.passGrade = 5;
        const float rad = 50.0f * 3.14159265f / 128.0f;
        put(8, 2000.0f + 1800.0f * std::cos(rad), 1800.0f * std::sin(rad));
        player(8)->velX = -c.first * std::sin(rad);
        player(8)->velZ = c.first * std::cos(rad);
        refresh();
        cpuPlanPass(holder());
        EXPECT_EQ(holder()->inputPressed == 0x20, c.second) << c.first;
        player(8)->velX = player(8)->velZ = 0.0f;
    }
}

// Past the aim margin (44 for a graded receiver 3500 away) the pass to
// feet still goes within 64 when the opponents' chaser, within 512, faces
// along the holder's run while the holder aims more than 48 off it.
TEST_F(PlanFixture, PassToFeetGoesEarlyWithTheChaserAtHisBackFacingHisRun)
{
    const struct {
        int a;
        uint16_t chaserFacing, aim;
        float chaserX;
        bool kicks;
    } rows[] = {
        {50, 0, 0x4000, 1700.0f, true},       {60, 0, 0x4000, 1700.0f, true},
        {50, 0x4000, 0x4000, 1700.0f, false}, {50, 0x0F00, 0x4000, 1700.0f, true},
        {50, 0x1000, 0x4000, 1700.0f, false}, {50, 0, 0x3000, 1700.0f, false},
        {50, 0, 0x4000, 1400.0f, false},
    };
    for (const auto &r : rows) {
        hold(2000.0f, 0.0f, 0, 10, 1);
        holder()->aimDir = r.aim;
        holder()->aiWork[2] = 8;
        player(8)->ai.passGrade = 5;
        const float rad = static_cast<float>(r.a) * 3.14159265f / 128.0f;
        put(8, 2000.0f + 3500.0f * std::cos(rad), 3500.0f * std::sin(rad));
        put(20, r.chaserX, 0.0f);
        player(20)->facing = r.chaserFacing;
        matchState.padFocusId[1][0] = 20;
        refresh();
        ASSERT_LE(80 - cpuPassAimMargin(holder(), holder()->playerAngle[8], holder()->playerDistSq[8]), r.a);
        cpuPlanPass(holder());
        EXPECT_EQ(holder()->inputPressed == 0x20, r.kicks)
            << r.a << " facing " << r.chaserFacing << " aim " << r.aim << " x " << r.chaserX;
    }
}

// Into the run with the receiver well off his run (more than 64 of 256):
// he turns with the ball while the receiver lies within 112, or beyond
// 1536 away; otherwise (more than 112 off and near) he kicks at once.
TEST_F(PlanFixture, IntoTheRunTurnsWithTheBallBeforeKickingBehindHim)
{
    const struct { int off; float dist; bool kicks; } cases[] = {
        {100, 1000.0f, false}, {112, 1000.0f, false}, {120, 1000.0f, true}, {120, 1700.0f, false}, {66, 1000.0f, false}, {64, 1000.0f, true},
    };
    for (const auto &c : cases) {
        hold(-3000.0f, 0.0f, 0, 10, 64);
        holder()->aiWork[2] = 5;
        float rad = (static_cast<float>(c.off) + 0.5f) * 3.14159265f / 128.0f;
        put(5, -3000.0f + c.dist * std::cos(rad), c.dist * std::sin(rad));
        ASSERT_EQ(mtAngleDiff8(holder()->playerAngle[5], 0), c.off) << c.off;
        cpuPlanPass(holder());
        EXPECT_EQ(holder()->inputPressed == 0x80, c.kicks) << c.off << " " << c.dist;
        EXPECT_EQ(plan(), c.kicks ? 0 : 10) << c.off << " " << c.dist;
    }
}

TEST_F(PlanFixture, IntoTheRunMode3ComesAtOnceOnlyForParameter80)
{
    // A runner straight ahead on a free line: parameter 80 kicks with mode
    // 3, parameter 64 with mode 1 (mode 3 there needs an opponent near the
    // runner and the draw).
    for (int param : {64, 80}) {
        hold(-3000.0f, 0.0f, 0, 10, param);
        holder()->aiWork[2] = 5;
        put(5, -500.0f, 300.0f);
        cpuPlanPass(holder());
        EXPECT_EQ(holder()->inputPressed, 0x80u) << param;
        EXPECT_EQ(aiPassTargetId2(holder()), param == 80 ? 3 : 1) << param;
    }
}

TEST_F(PlanFixture, LevelZeroSendsEveryAbleBreakawayHolderPastTheKeeper)
{
    // The keeper off his line 1500 ahead, nobody else near, unpressed.
    // Raw 76 scales to 60 above the floor 40, raw 75 to 58.
    const struct { uint32_t dribble; bool past; } cases[] = {
        {127u << 21, true}, {100u << 21, true}, {76u << 21, true}, {75u << 21, false}, {10u << 21, false},
    };
    for (const auto &c : cases) {
        for (float z : {0.0f, 1500.0f, -2500.0f}) {
            aiScratch.planLevel = 0;
            word(7, 1, c.dribble);
            hold(7000.0f, z, 0, 13, 1);
            cpuSides.holderUnpressed[0] = 1;
            holder()->aiWork[5] = 20;
            put(12, 8500.0f, z);
            cpuPlanShot(holder());
            EXPECT_EQ(plan() == 13 && param() == 9, c.past) << (c.dribble >> 21) << " " << z;
        }
    }
}

TEST_F(PlanFixture, BreakawayDuelShootsOnceHeIsPastTheKeeper)
{
    // Unpressed at level 0, running straight at goal just over 4096 from
    // it, the keeper 2973 away off to the side: nothing before the last
    // two rules of the breakaway duel shoots, and he shoots only once he
    // is past the keeper; in his first second on the plan with the lane
    // ahead free he holds on instead.
    const struct { float kx; uint8_t frames; int32_t result; } cases[] = {
        {8300.0f, 100, 1}, {9300.0f, 100, 0}, {10300.0f, 100, 0}, {8300.0f, 59, 0}, {8300.0f, 60, 1},
    };
    for (const auto &c : cases) {
        aiScratch.planLevel = 0;
        hold(9300.0f, 0.0f, 0, 13, 1);
        cpuSides.holderUnpressed[0] = 1;
        aiScratch.holderPlanFrames[0] = c.frames;
        put(12, c.kx, 2800.0f);
        int32_t r = cpuKeeperDuel(holder(), holder()->facing, 0, 1);
        EXPECT_EQ(r, c.result) << c.kx << " " << int(c.frames);
        EXPECT_EQ(plan() == 0, c.result == 1) << c.kx << " " << int(c.frames);
    }
    cpuSides.holderUnpressed[0] = 0;
}

TEST_F(PlanFixture, LongRangeChanceShootsAtOnceOnlyAtFullRunQuality)
{
    // Parameter 5 running straight at goal, the lane blocked 3000 ahead and
    // an opponent 1800 aside: he shoots (plan 0) only at run quality 3,
    // `speed` at least 6272 - 12 x `tiredness`; a step slower he carries on.
    const struct { int tiredness; int speed; bool shot; } cases[] = {
        {0, 6272, true}, {0, 6271, false}, {10, 6152, true}, {10, 6151, false},
    };
    for (const auto &c : cases) {
        aiScratch.planLevel = 1;
        hold(8000.0f, 0.0f, 0, 13, 5);
        holder()->tiredness = static_cast<uint8_t>(c.tiredness);
        holder()->speed = c.speed;
        put(20, 8000.0f, 1800.0f);
        put(21, 11000.0f, 0.0f);
        refresh();
        cpuPlanShot(holder());
        EXPECT_EQ(plan() == 0, c.shot) << c.tiredness << " speed " << c.speed;
        EXPECT_EQ(plan() == 13 && param() == 5, !c.shot) << c.tiredness << " speed " << c.speed;
    }
    holder()->tiredness = 0;
}

TEST_F(PlanFixture, ShotOnSightWhenHisRunIsWithin24OfTheBallsLineToGoalOr32WithHisLaneBlocked)
{
    // The keeper on his line blocks every lane to the goal, so only the
    // angle test can shoot: his run (his facing, not dribbling) below 24
    // from the ball's line to goal, below 32 with an opponent 1000 ahead in
    // his play lane.
    const struct { int facing; bool blocked; int shot; } cases[] = {
        {0x1700, false, 1}, {0x1800, false, 0}, {0xE900, false, 1}, {0xE800, false, 0},
        {0x1F00, true, 1},  {0x2000, true, 0},
    };
    for (const auto &c : cases) {
        aiScratch.planLevel = 1;
        hold(9000.0f, 0.0f, c.facing, 13, 1);
        put(12, 12500.0f, 0.0f);
        if (c.blocked)
            put(20, 10000.0f, 0.0f);
        refresh();
        EXPECT_EQ(cpuShotOnSight(holder(), holder()->facing), c.shot) << c.facing << " blocked " << c.blocked;
    }
}

TEST_F(PlanFixture, ApproachWithoutADirectionShootsUnlessFacingAway)
{
    for (uint8_t away : {0, 1}) {
        hold(5000.0f, 0.0f, 0x4000, 13, 1);
        aiScratch.planLevel = 1;
        aiScratch.holderFacingAway[0] = away;
        holder()->actState = ACT_ST_DRIBBLE;
        holder()->actSub = 0;
        holder()->targetFacing = 0x4000;    // he runs across the pitch
        put(15, 7000.0f, 0.0f);               // and the lanes toward goal are blocked
        // No preference order offers a direction.
        for (auto &order : aiScratch.dirOrder)
            order[0] = 255;
        cpuPlanShot(holder());
        EXPECT_EQ(holder()->inputPressed == 0x40, away == 0) << int(away);
        cpuDirOrdersInit();
    }
}

TEST_F(PlanFixture, BuildUpHolderCaughtFacingHisGoalTurnsToPlan15UnlessDribbling)
{
    // Deep in his own half, turned toward his own goal, the marker 500 away.
    for (uint8_t state : {0, 2, 11}) {
        hold(-5000.0f, 0.0f, 0x8000, 2, 1);
        holder()->actState = state;
        aiScratch.holderFacingAway[0] = 1;
        put(20, -5500.0f, 0.0f);
        EXPECT_EQ(cpuBuildUpDirection(holder()), 1) << int(state);
        EXPECT_EQ(plan() == 15, state != 2) << int(state);
    }
}


TEST_F(PlanFixture, BuildUpEndsPastTheMarkerWithAFreeLaneOrOnceTimeIsUp)
{
    // The marker (20) stands 1000 ahead in his lane, 1000 behind him, or
    // 1000 ahead but 3000 aside; `none` marks nobody, so actor 1 (his own
    // keeper, far behind) stands in.  Time is 3 s wide of |z| 5160, 5 s
    // inside it; beyond |z| 7193 the build-up is always done.
    const auto rate = gameSettings.frameRate;
    gameSettings.frameRate = 60;
    enum Marker { AHEAD, BEHIND, ASIDE, NONE };
    const struct { float z; Marker m; int frames; int done; } cases[] = {
        {0.0f, AHEAD, 300, 0},    {0.0f, AHEAD, 301, 1},  {6000.0f, AHEAD, 180, 0}, {6000.0f, AHEAD, 181, 1},
        {0.0f, BEHIND, 0, 1},     {0.0f, ASIDE, 0, 0},    {0.0f, NONE, 0, 1},       {7300.0f, AHEAD, 0, 1},
    };
    for (const auto &c : cases) {
        hold(-2000.0f, c.z, 0, 2, 1);
        const float dx[] = {1000.0f, -1000.0f, 1000.0f, 15000.0f}, dz[] = {0.0f, 0.0f, 3000.0f, 0.0f};
        matchState.padFocusId[1][0] = c.m == NONE ? 0 : 20;
        put(20, -2000.0f + dx[c.m], c.z + dz[c.m]);
        aiScratch.holderPlanFrames[0] = c.frames;
        EXPECT_EQ(cpuBuildUpDone(holder()), c.done) << c.z << " marker " << c.m << " frames " << c.frames;
    }
    cpuSides.holderUnpressed[0] = 1;
    hold(-2000.0f, 0.0f, 0, 2, 1);
    put(20, -1000.0f, 0.0f);
    EXPECT_EQ(cpuBuildUpDone(holder()), 1);
    gameSettings.frameRate = rate;
}

TEST_F(PlanFixture, BuildUpCarryAlongTheTouchlineTurnsIntoHisPlayDirectionOrItsReverse)
{
    // Only one direction code is free of danger, so the carry picks it.
    // Beyond |z| 7961 a carry within 48 of either touchline direction
    // becomes his play direction (0) or, when it points 64 or more away
    // from it, the reverse (0x8000); inside that band it stays as picked.
    const struct { float z; int code; int expected; } cases[] = {
        {8000.0f, 6, 0x8000},  {8000.0f, 2, 0x8000}, {8000.0f, 1, 0x0000}, {8000.0f, 7, 0x0000},
        {8000.0f, 5, 0x8000},  {-8000.0f, 3, 0x8000}, {7900.0f, 6, 0xC000}, {7900.0f, 1, 0x2000},
    };
    uint8_t danger[8];
    std::memcpy(danger, aiScratch.directionDanger, sizeof danger);
    for (const auto &c : cases) {
        hold(-2000.0f, c.z, 0, 2, 1);
        aiScratch.holderFacingAway[0] = 0;
        matchState.padFocusId[1][0] = 20;
        put(20, -6000.0f, 0.0f);   // his marker far off
        for (int k = 0; k < 8; k++)
            aiScratch.directionDanger[k] = k == c.code ? 0 : 9;
        EXPECT_EQ(cpuBuildUpDirection(holder()), 0) << c.z << " code " << c.code;
        EXPECT_EQ(aiScratch.holderInputAngle[0], c.expected) << c.z << " code " << c.code;
    }
    std::memcpy(aiScratch.directionDanger, danger, sizeof danger);
}

TEST_F(PlanFixture, BuildUpHolderFacingAwayWithTheBallWithin256DropsADirectionAlongHisRun)
{
    // Turned away with his marker inside 2048, the ball at his feet (within
    // 256, strictly below 256 in whole units) and the only free direction
    // along his run: the build-up finds no carrying direction (255). With
    // the ball 256 or farther off the direction stands (0).
    const struct { float ball; int expected; } cases[] = {{255.0f, 255}, {256.0f, 0}, {257.0f, 0}};
    uint8_t danger[8];
    std::memcpy(danger, aiScratch.directionDanger, sizeof danger);
    for (const auto &c : cases) {
        hold(-2000.0f, 0.0f, 0, 2, 1);
        aiScratch.holderFacingAway[0] = 1;
        aiScratch.holderPlanFrames[0] = 0;
        matchState.padFocusId[1][0] = 20;
        put(20, -3500.0f, 0.0f);   // his marker 1500 behind him
        ballAt(-2000.0f + c.ball, 0.0f);
        refresh();
        ASSERT_EQ(holder()->ballDistSq, static_cast<uint32_t>(c.ball * c.ball)) << c.ball;
        for (int k = 0; k < 8; k++)
            aiScratch.directionDanger[k] = k == 0 ? 0 : 9;
        EXPECT_EQ(cpuBuildUpDirection(holder()), c.expected) << "ball " << c.ball << " away";
    }
    std::memcpy(aiScratch.directionDanger, danger, sizeof danger);
}

// ---------------------------------------------------------------------------
// Carrying and the run direction.

TEST_F(PlanFixture, FreeBeyondTheAttackBandTheRunAimsAtThePenaltySpot)
{
    const struct { int id; float x, z; } cases[] = {
        {7, 9800.0f, 6000.0f}, {7, 11000.0f, -7500.0f}, {7, 9500.0f, 0.0f},
        {18, -9800.0f, -6000.0f}, {18, -9500.0f, 0.0f},
    };
    for (const auto &c : cases) {
        for (int mode : {0, 1}) {
            hold(c.x, c.z, 0x4000, 1, 1, c.id);
            PlayerObject *p = player(c.id);
            float s = p->side ? -1.0f : 1.0f;
            // The other side waits behind him, so the lane to the spot is free.
            for (int id = p->side ? 1 : 12; id < (p->side ? 12 : 23); id++)
                player(id)->posX = -s * 12000.0f;
            refresh();
            ASSERT_EQ(cpuDribbleDecide(p, mode), 0) << c.x;
            int side = p->side ? 1 : 0;
            EXPECT_EQ(aiScratch.holderInputAngle[side], mtAngleTo(c.x, c.z, 10521.0f * s, 0.0f)) << c.x << " " << c.z;
            EXPECT_EQ(aiScratch.holderDashFlag[side], 1);
        }
    }
}

TEST_F(PlanFixture, RunDirectionModeZeroNeverSwitchesPlans)
{
    // Each scene is played in mode 0 and then, from the same start, in
    // mode 1: some of the scenes do switch plans in mode 1, so mode 0's
    // refusal is its own and not the scene's.
    int stored = 0, switchedInModeOne = 0;
    for (uint8_t mode : {0, 4, 13}) {
        for (float x : {-9000.0f, 0.0f, 6000.0f, 8000.0f, 9000.0f}) {
            for (float z : {-7000.0f, 0.0f, 6000.0f}) {
                for (int32_t decideMode : {0, 1}) {
                    hold(x, z, 0, 1, 1);
                    aiScratch.attackMode[0] = mode;
                    cpuSides.holderUnpressed[0] = 1;
                    // Someone near behind him: no free run at goal, and the
                    // lanes ahead stay open.
                    put(16, x - 1200.0f, z);
                    matchRandomSeed = 4242;
                    int32_t r = cpuDribbleDecide(holder(), decideMode);
                    if (decideMode == 1) {
                        switchedInModeOne += r == 1;
                        continue;
                    }
                    EXPECT_NE(r, 1);
                    stored += r == 0;
                    EXPECT_EQ(plan(), 1) << int(mode) << " " << x << " " << z;
                    EXPECT_EQ(param(), 1);
                }
            }
        }
    }
    EXPECT_GT(stored, 0);
    EXPECT_GT(switchedInModeOne, 0);
}

TEST_F(PlanFixture, RunDirectionTurnsAwaySideStepsOrSprintsAlongHisFacing)
{
    // A holder in the middle with every lane free and no danger anywhere:
    // the forward order gives him 0 first, which the later steps bend by his
    // play direction, facing, pace and abilities.
    const struct {
        float x;
        int aim, facing, speed;
        uint32_t w1, w3, w5;
        int angle, dash;
    } cases[] = {
        // 0 lies 96 from his play direction: below top speed he turns away
        // from the play, by 0x2000 from his facing toward its reverse.
        {0.0f, 0x6000, 0x8000, 0, 0, 0, 0, 0xA000, 0},
        // At top speed he keeps 0, and with the side-step flag, beyond depth
        // band 2, steps a quarter turn off his facing (the -0x4000 side
        // first); at 4000 (depth band 2) the band is too low for it.
        {8000.0f, 0x6000, 0x8000, 6400, 0, 1u << 31, 0, 0x4000, 0},
        {8000.0f, 0x8000, 0x8000, 6400, 0, 1u << 31, 0, 0x4000, 0},
        {4000.0f, 0x6000, 0x8000, 6400, 0, 1u << 31, 0, 0, 0},
        // 0 lies 64 from his play direction: with pace and run above 50 he
        // sprints along his facing instead; at 50 either way he does not.
        {0.0f, 0x4000, 0x4000, 0, 71, 0, 71, 0x4000, 1},
        {0.0f, 0x4000, 0x4000, 0, 70, 0, 71, 0, 0},
        {0.0f, 0x4000, 0x4000, 0, 71, 0, 70, 0, 0},
    };
    for (const auto &c : cases) {
        hold(c.x, 0.0f, c.facing, 1, 1);
        PlayerObject *p = holder();
        p->aimDir = static_cast<uint16_t>(c.aim);
        p->speed = c.speed;
        word(7, 1, c.w1);
        word(7, 3, c.w3);
        word(7, 5, c.w5);
        aiScratch.alertCount = 0;
        refresh();
        ASSERT_EQ(cpuDribbleDecide(p, 0), 0) << c.x << " " << c.aim;
        EXPECT_EQ(aiScratch.holderInputAngle[0], c.angle) << c.x << " " << c.aim << " " << c.speed << " " << c.w1;
        EXPECT_EQ(aiScratch.holderDashFlag[0], c.dash) << c.x << " " << c.aim << " " << c.w1 << " " << c.w5;
    }
}

TEST_F(PlanFixture, QuickBurstPastTheChaserWithin768InADeepAttack)
{
    // A standing holder at level 4 with the other side's chaser straight
    // ahead: the burst sprints him along the first forward direction;
    // without it he takes the same direction at walking pace (no sprint
    // along his facing: his pace ability is 0).
    const struct { float d; int deep, facing, dash; } cases[] = {
        {767.0f, 1, 0, 1},   {768.0f, 1, 0, 1},   {769.0f, 1, 0, 0},   {700.0f, 0, 0, 0},
        {700.0f, 1, 0x2000, 1}, {700.0f, 1, 0x2100, 0},
    };
    aiScratch.planLevel = 4;
    word(7, 5, 100);   // a5 = 100: the burst's draw is always 0
    for (const auto &c : cases) {
        hold(0.0f, 0.0f, c.facing, 1, 1);
        aiScratch.deepAttackFlag[0] = static_cast<uint8_t>(c.deep);
        put(20, c.d, 0.0f);
        int32_t r = cpuDribbleDecide(holder(), 0);
        EXPECT_EQ(r, 0) << c.d;
        EXPECT_EQ(aiScratch.holderDashFlag[0], c.dash) << c.d << " " << c.deep << " " << c.facing;
    }
    aiScratch.deepAttackFlag[0] = 0;
}

TEST_F(PlanFixture, RunDirectionWingHoldKeepsADashAlongTheTouchline)
{
    // Dashing along his play direction far out wide and short of the goal
    // line's last 3200 units: he keeps his play direction at a sprint.
    // Anywhere else nothing here sprints him (no deep attack, no free run
    // at goal, too wide for the sprint along his facing).
    const struct { float x, z; uint8_t state; int facing; int held; } cases[] = {
        {0.0f, 7706.0f, ACT_ST_DASH, 0, 1},      {0.0f, -7706.0f, ACT_ST_DASH, 0, 1},
        {0.0f, 7705.0f, ACT_ST_DASH, 0, 0},      {10200.0f, 7706.0f, ACT_ST_DASH, 0, 1},
        {-10300.0f, 7706.0f, ACT_ST_DASH, 0, 0}, {0.0f, 7706.0f, ACT_ST_STAND, 0, 0},
        {0.0f, 7706.0f, ACT_ST_DASH, 0x100, 0},
    };
    for (const auto &c : cases) {
        hold(c.x, c.z, c.facing, 1, 1);
        holder()->actState = c.state;
        aiScratch.holderInputAngle[0] = 0x1234;
        int32_t r = cpuDribbleDecide(holder(), 0);
        EXPECT_EQ(aiScratch.holderDashFlag[0], c.held) << c.x << " " << c.z << " " << int(c.state) << " " << c.facing;
        if (c.held) {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(aiScratch.holderInputAngle[0], 0);
        }
    }
}

TEST_F(PlanFixture, HoldWideEarlyInThePossessionOnlyFarOutWideAndShortOfTheAttackBand)
{
    // The first rule alone: far out wide early in the possession, short of
    // the attacking band 2.  He faces a little off his play direction and
    // nobody is ahead of him, so the later rules stay quiet.
    const struct { float x, z; int32_t frames; uint8_t deep; int wide; } cases[] = {
        {0.0f, 7706.0f, 0, 0, 1},    {0.0f, 7705.0f, 0, 0, 0},    {0.0f, -7706.0f, 127, 0, 1},
        {0.0f, 7706.0f, 128, 0, 0},  {6100.0f, 7706.0f, 0, 0, 0}, {5900.0f, 7706.0f, 0, 0, 1},
        {0.0f, 7706.0f, 0, 1, 0},    {-8800.0f, 7706.0f, 0, 0, 0},
    };
    aiScratch.alertLatch = aiScratch.alertCount = 0;
    for (const auto &c : cases) {
        hold(c.x, c.z, 0x0100, 1, 1);
        aiScratch.holderPlanFrames[0] = c.frames;
        aiScratch.deepAttackFlag[0] = c.deep;
        EXPECT_EQ(cpuPlan1HoldWide(holder()), c.wide) << c.x << " " << c.z << " " << c.frames << " " << int(c.deep);
    }
    aiScratch.deepAttackFlag[0] = 0;
    aiScratch.holderPlanFrames[0] = 0;
}

TEST_F(PlanFixture, TurnBackWhenFacingAwayWithoutADirectionOrDeepAndWideRunningOffTheGoal)
{
    // Facing away with no run direction turns him back anywhere; otherwise
    // only deep in the attacking band, at least 2344 wide, facing along his
    // play direction and with the run direction off both the goal and the
    // play direction.
    const int32_t none = 0xFFFF;
    const struct {
        float x, z;
        uint8_t away;
        bool owned;
        int32_t a;
        int want;
    } cases[] = {
        {0.0f, 0.0f, 1, true, none, 1},          {0.0f, 0.0f, 1, true, 0, 0},
        {0.0f, 0.0f, 0, true, none, 0},          {11000.0f, 2344.0f, 0, true, 0xC000, 1},
        {11000.0f, 2343.9f, 0, true, 0xC000, 0}, {11000.0f, 2344.0f, 0, false, 0xC000, 0},
        {11000.0f, 2344.0f, 0, true, 0x0800, 0},
    };
    for (const auto &c : cases) {
        hold(c.x, c.z, 0, 1, 3);
        aiScratch.holderFacingAway[0] = c.away;
        if (!c.owned)
            matchState.ballOwnerId = 0;
        if (c.x > 0.0f) {
            ASSERT_EQ(cpuPlayDepthBand(holder()->id), 5);
        }
        EXPECT_EQ(cpuPlan1TurnBack(holder(), c.a), c.want) << c.x << " " << c.z << " " << int(c.away) << " " << c.a;
    }
    aiScratch.holderFacingAway[0] = 0;
}

TEST_F(PlanFixture, DeepRunTurnsBackOutOfTroubleOnlyOnceItsCountdownIsDownTo224)
{
    // Pressed, 3000 wide past 8217, facing back along a free lane: the deep
    // run turns back out of trouble (state 8, countdown 96), but not while
    // its countdown is still above 224.
    for (int32_t cd : {225, 224}) {
        hold(9000.0f, 3000.0f, 0x8000, 1, 3);
        holder()->aiWork[5] = cd;
        cpuSides.holderUnpressed[0] = 0;
        aiScratch.holderFacingAway[0] = aiScratch.alertLatch = 0;
        aiScratch.deepAttackFlag[0] = 1;
        cpuPlan1Carry(holder());
        ASSERT_EQ(plan(), 1) << cd;
        EXPECT_EQ(param() == 8 && holder()->aiWork[5] == 96, cd == 224) << cd << " " << param();
    }
    aiScratch.deepAttackFlag[0] = 0;
}

// Entering the carrying plan: the deep run (countdown 128) when its draw is
// sure in attack mode 3, the carry (countdown 16) for a holder within 1024
// of his back line, who never goes deep.  In the carry the countdown-0
// rules wait for the countdown: at 5 he carries on, at 0 he goes deep.
// (At level 1 no cut-in is wanted, which would come before the deep run.)
TEST_F(PlanFixture, CarryEntersTheDeepRunOrTheCarryAndWaitsForItsCountdown)
{
    const struct {
        int param, countdown;
        float backLine;
        int wantParam, wantCountdown;
    } cases[] = {
        {0, 0, -9000.0f, 3, 128}, {0, 0, -2500.0f, 1, 16}, {1, 5, -9000.0f, 1, 5}, {1, 0, -9000.0f, 3, 128},
    };
    aiScratch.planLevel = 1;
    for (const auto &c : cases) {
        hold(-3000.0f, 0.0f, 0, 1, c.param);
        holder()->aiWork[5] = c.countdown;
        aiScratch.attackMode[0] = 3;
        aiScratch.deepAttackFlag[0] = 0;
        matchState.defenceLineX[0] = c.backLine;
        cpuPlan1Carry(holder());
        ASSERT_EQ(plan(), 1) << c.param << " " << c.countdown;
        EXPECT_EQ(param(), c.wantParam) << c.param << " " << c.countdown << " " << c.backLine;
        EXPECT_EQ(holder()->aiWork[5], c.wantCountdown) << c.param << " " << c.countdown << " " << c.backLine;
    }
    matchState.defenceLineX[0] = -9000.0f;
    aiScratch.attackMode[0] = 0;
    aiScratch.deepAttackFlag[0] = 0;
    aiScratch.planLevel = 3;
}

// Close in and central with the ball's way to goal along his run, a run
// direction more than 24 off his run hands over to the shot plan: past
// 10265 - 256 x level (9497 at level 3, his x as it is) and less than 3880
// from the middle.
TEST_F(PlanFixture, DirectionActHandsOverToTheShotCloseInWithARunOff24)
{
    const struct {
        float x, z;
        int c;
        bool shot;
    } cases[] = {
        {9600.0f, 0.0f, 25, true},     {9600.0f, 0.0f, 24, false},    {9497.0f, 0.0f, 25, false},
        {9497.5f, 0.0f, 25, true},     {9600.0f, 3879.5f, 25, true},  {9600.0f, 3880.0f, 25, false},
        {9600.0f, -3879.5f, 25, true}, {9600.0f, -3880.0f, 25, false},
    };
    for (const auto &c : cases) {
        hold(c.x, c.z, 0, 1, 1);
        holder()->facing = static_cast<uint16_t>(cpuBallGoalAngle(holder()));
        cpuSides.holderUnpressed[0] = 0;
        aiScratch.holderFacingAway[0] = 0;
        int32_t a = (holder()->facing + c.c * 256) & 0xffff;
        EXPECT_EQ(cpuPlan1DirectionAct(holder(), a), c.shot ? 1 : 0) << c.x << " " << c.z << " " << c.c;
        EXPECT_EQ(plan() == 13, c.shot) << c.x << " " << c.z << " " << c.c;
    }
}

// Without a run direction the carry's tail runs along his play direction
// while his x, truncated, is short of 11929 and that lane is free; from
// there to 12697 it turns 45 degrees toward the middle.  (State 5 has no
// attempts of its own.  He is moving, wide, no preference order offers a
// direction and one opponent stands behind him, so that the run decision
// does not aim him at the goal: it gives no direction, and nothing before
// the tail acts.)
TEST_F(PlanFixture, CarryTailWithoutADirectionTurnsTowardTheMiddleFrom11929)
{
    const struct {
        float x;
        uint16_t dir;
    } cases[] = {{11928.9f, 0}, {11929.0f, 0x2000}, {12696.9f, 0x2000}};
    for (const auto &c : cases) {
        hold(c.x, 6500.0f, 0, 1, 5);
        holder()->aiWork[5] = 10;
        holder()->speed = 3000;
        put(15, c.x - 2500.0f, 6500.0f);   // within 3072, behind him
        for (auto &order : aiScratch.dirOrder)   // no preference order offers a direction
            order[0] = 255;
        cpuPlan1Carry(holder());
        ASSERT_EQ(plan(), 1) << c.x;
        EXPECT_EQ(param(), 5) << c.x;
        EXPECT_EQ(aiScratch.holderInputAngle[0], c.dir) << c.x;
        cpuDirOrdersInit();
    }
}

// The deep run's odds: 5 percent, 25 with the deep-attack flag or bit 31
// of ability word 3, sure in attack modes 3 and 13.  2000 asks from one
// seed; a holder within 1024 of his back line never goes and draws nothing.
TEST_F(PlanFixture, DeepRunOddsByFlagAbilityAndAttackMode)
{
    const struct {
        uint8_t deep, mode;
        uint32_t word3;
        int lo, hi;
    } cases[] = {
        {0, 0, 0, 60, 140}, {1, 0, 0, 440, 560}, {0, 0, 1u << 31, 440, 560}, {0, 13, 0, 2000, 2000},
        {0, 3, 0, 2000, 2000}, {1, 2, 0, 440, 560},
    };
    for (const auto &c : cases) {
        hold(0.0f, 0.0f, 0, 1, 1);
        aiScratch.deepAttackFlag[0] = c.deep;
        aiScratch.attackMode[0] = c.mode;
        word(7, 3, c.word3);
        int n = 0;
        for (int k = 0; k < 2000; k++)
            n += cpuPlan1GoDeep(holder());
        EXPECT_GE(n, c.lo) << int(c.deep) << " " << int(c.mode) << " " << c.word3;
        EXPECT_LE(n, c.hi) << int(c.deep) << " " << int(c.mode) << " " << c.word3;
    }
    matchState.defenceLineX[0] = -500.0f;
    uint32_t seed = matchRandomSeed;
    EXPECT_EQ(cpuPlan1GoDeep(holder()), 0);
    EXPECT_EQ(matchRandomSeed, seed);
    matchState.defenceLineX[0] = -9000.0f;
    word(7, 3, 0);
    aiScratch.deepAttackFlag[0] = 0;
    aiScratch.attackMode[0] = 0;
}

TEST_F(PlanFixture, HoldUpStateRunsTrickSevenWhileItsCountdownRunsThenReturnsToCarrying)
{
    // Nobody near and no hold-up wanted: only the countdown keeps him in
    // the hold-up state.  A moving holder runs trick 7 each frame of it, a
    // standing one does nothing; at countdown 0 he carries on (state 1,
    // countdown 48).
    for (int32_t speed : {0, 3000}) {
        for (int32_t cd : {20, 1, 0}) {
            hold(0.0f, 0.0f, 0, 1, 4);
            holder()->speed = speed;
            holder()->aiWork[5] = cd;
            aiScratch.trickKind[0] = 0;
            cpuPlan1Carry(holder());
            ASSERT_EQ(plan(), 1);
            if (cd != 0) {
                EXPECT_EQ(param(), 4) << speed << " " << cd;
                EXPECT_EQ(aiScratch.trickKind[0], speed != 0 ? 7 : 0) << speed << " " << cd;
            } else {
                EXPECT_EQ(param(), 1) << speed;
                EXPECT_EQ(holder()->aiWork[5], 48) << speed;
                EXPECT_EQ(aiScratch.trickKind[0], 0) << speed;
            }
        }
    }
}

TEST_F(PlanFixture, TurnBackStateAlwaysEndsWithADirection)
{
    for (float z : {-3000.0f, 0.0f, 2500.0f}) {
        for (bool crowded : {false, true}) {
            hold(-2000.0f, z, 0x8000, 1, 8);
            holder()->aiWork[5] = 40;
            if (crowded) {
                put(15, -2900.0f, z + 500.0f);
                put(16, -2900.0f, z - 500.0f);
                put(17, -1000.0f, z);
            }
            cpuPlan1Carry(holder());
            EXPECT_EQ(plan(), 1);
            EXPECT_NE(holder()->inputHeld & 0xF, 0u) << z << " " << crowded;
        }
    }
}

TEST_F(PlanFixture, BelowLevelThreeTheTailTurnsToPlan12OnlyForATooSharpTurn)
{
    // Carrying on in defence band 1 with nobody near, the way he is to run
    // (the ball's goal direction here) straight back toward his own goal:
    // more than 72 from his play direction.
    for (uint8_t level : {0, 1, 2, 3}) {
        for (uint8_t away : {0, 1}) {
            hold(-8000.0f, 0.0f, 0x8000, 1, 11);
            aiScratch.planLevel = level;
            aiScratch.holderFacingAway[0] = away;
            holder()->aiWork[5] = 10;
            for (auto &order : aiScratch.dirOrder)
                order[0] = 255;
            ballObject.sideGoalAngle[0] = 0x8000;   // the angle kept for his side
            cpuPlan1Carry(holder());
            EXPECT_EQ(plan() == 12, level <= 2 && away == 0) << int(level) << " " << int(away);
            cpuDirOrdersInit();
        }
    }
}

// A holder who has not yet controlled a ball an opponent touched last: the
// ball step keeps the ball's goal angle for the opponent's side, which is
// the holder's own goal.  Carrying on toward goal (state 11, no dribble
// direction) he runs at the goal his side attacks, and the pass toward goal
// does not go back to the free team-mate behind him.
TEST_F(PlanFixture, UnownedBallAnOpponentTouchedLastStillAimsAtTheGoalHeAttacks)
{
    const struct {
        int   holder, behind, opponent;
        float s;
    } rows[] = {{7, 8, 15, 1.0f}, {18, 19, 4, -1.0f}};
    for (const auto &r : rows) {
        uint16_t forward = r.s > 0.0f ? 0 : 0x8000;
        hold(-2000.0f * r.s, 0.0f, forward, 1, 11, r.holder);
        put(r.behind, -5000.0f * r.s, 600.0f);
        ballAt(-1960.0f * r.s, 0.0f);
        matchState.ballOwnerId = 0;
        matchState.ballHolderId = 0;
        matchState.lastTouchers[0] = static_cast<uint8_t>(r.opponent);
        matchState.ballRefPlayerId = static_cast<uint8_t>(r.opponent);
        // As the ball step keeps it: toward the goal the opponent attacks
        // (beside the angle toward each side's goal, set by ballAt).
        ballObject.goalAngle =
            static_cast<uint16_t>(mtAngleTo(ballObject.predX[0], ballObject.predZ[0], -13465.0f * r.s, 0.0f));
        refresh();
        PlayerObject *p = player(r.holder);
        aiScratch.passEvalId[aiSide(p)] = static_cast<uint8_t>(r.holder);
        player(r.behind)->ai.passGrade = 9;
        p->aiWork[5] = 10;
        for (auto &order : aiScratch.dirOrder)
            order[0] = 255;
        cpuPlan1Carry(p);
        EXPECT_EQ(p->aiWork[0], 1) << r.holder;   // no pass started
        EXPECT_EQ(aiScratch.holderInputAngle[aiSide(p)], forward) << r.holder;
        cpuDirOrdersInit();
    }
}

// ---------------------------------------------------------------------------
// A batch of computer-v-computer matches.

namespace {

// Plan codes of the ball owner in behaviour 12 outside 0-15.
void planRangeStep(uint32_t, void *ctx)
{
    uint8_t owner = matchState.ballOwnerId;
    if (owner < 1 || owner > 22 || motPlayers[owner].aiBehaviour != 12)
        return;
    int32_t code = motPlayers[owner].aiWork[0];
    if (code < 0 || code > 15)
        *static_cast<int *>(ctx) += 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Plan 11 and the pass-timing tests.

TEST_F(PlanFixture, PassAimMarginByDistanceStateAndGrade)
{
    // Free lanes, the ball owned, in the opponents' half short of their box.
    const struct { uint8_t state; uint32_t d2; uint8_t grade; int margin; } cases[] = {
        {0, 0x300000, 5, 24}, {0, 0x800000, 5, 40}, {0, 0xF00000, 5, 44}, {0, 0x1100000, 5, 48},
        {2, 0xF00000, 5, 48}, {2, 0x1100000, 5, 56}, {0, 0x800000, 3, 25},
    };
    for (const auto &c : cases) {
        hold(2000.0f, 0.0f, 0, 11, 2);
        holder()->actState = c.state;
        holder()->aiWork[2] = 8;
        player(8)->ai.passGrade = c.grade;
        EXPECT_EQ(cpuPassAimMargin(holder(), 0, c.d2), c.margin) << int(c.state) << " " << c.d2;
    }
}

TEST_F(PlanFixture, Plan11WaitsForAFlightAbove24AndTurnsOnlyAsFarAs0x2000OnceTimeIsUp)
{
    // Meeting a pass: no search while the ball's flight counter is above 24.
    for (int flight : {25, 24}) {
        hold(2000.0f, 0.0f, 0, 11, 0);
        holder()->actState = ACT_ST_MEET_PASS;
        ballObject.kindCountdown = static_cast<uint8_t>(flight);
        cpuPlan11(holder());
        EXPECT_EQ(plan() == 11 && param() == 0, flight > 24) << flight;
    }
    // Aiming at a receiver 3000 across the pitch (margin 40) while facing
    // back along the pitch: no release; the run goes straight at him, or,
    // with the countdown out, turns 0x2000 from the facing toward him.
    auto bits = [](int angle) {
        PlayerObject *q = player(3);
        q->inputHeld = 0;
        aiInputSetDirection(q, angle, 0);
        return q->inputHeld;
    };
    for (int countdown : {10, 0}) {
        hold(2000.0f, 0.0f, 0x8000, 11, 2);
        holder()->actState = ACT_ST_STAND;
        put(8, 2000.0f, 3000.0f);
        player(8)->ai.passGrade = 5;
        holder()->aiWork[2] = 8;
        holder()->aiWork[5] = countdown;
        int d = holder()->playerAngle[8];
        ASSERT_TRUE(d == 0x4000 || d == 0xC000);
        cpuPlan11(holder());
        EXPECT_EQ(plan(), 11);
        EXPECT_EQ(holder()->inputHeld, bits(countdown ? d : d == 0x4000 ? 0x6000 : 0xA000)) << countdown;
    }
    // Released from less than 80 - 40 off his facing.
    for (int off : {36, 40}) {
        hold(2000.0f, 0.0f, 0, 11, 2);
        holder()->actState = ACT_ST_STAND;
        put(8, 2000.0f, 3000.0f);
        player(8)->ai.passGrade = 5;
        holder()->aiWork[2] = 8;
        holder()->aiWork[5] = 10;
        holder()->facing = static_cast<uint16_t>(holder()->playerAngle[8] + off * 256);
        cpuPlan11(holder());
        EXPECT_EQ(plan(), off < 40 ? 0 : 11) << off;
        EXPECT_EQ(holder()->inputPressed, off < 40 ? 0x20u : 0u) << off;
    }
}

TEST_F(PlanFixture, Plan11SearchesAgainOnceTheReceiverIsNoLongerAnOption)
{
    // His back to a receiver 3000 ahead: no release; while he keeps a pass
    // grade the aim goes on, once it is 0 the plan searches again.
    for (uint8_t grade : {5, 0}) {
        hold(2000.0f, 0.0f, 0x8000, 11, 2);
        holder()->actState = ACT_ST_STAND;
        put(8, 5000.0f, 0.0f);
        player(8)->ai.passGrade = grade;
        holder()->aiWork[2] = 8;
        holder()->aiWork[5] = 10;
        cpuPlan11(holder());
        EXPECT_EQ(plan(), 11) << int(grade);
        EXPECT_EQ(param(), grade ? 2 : 1) << int(grade);
    }
}

TEST_F(PlanFixture, PassAimMarginNarrowsNearTheOwnBackLineWithAnOpponentInTheLane)
{
    // In the own half (short of defence band 2) an opponent 1900 along the
    // pass cuts the margin to a quarter while the holder stands less than
    // 3072 (whole units) from his side's back line; farther from it the
    // margin stays.
    const struct { float line; int margin; } cases[] = {{-6500.0f, 10}, {-7071.0f, 10}, {-7073.0f, 40}};
    for (const auto &c : cases) {
        hold(-4000.0f, 0.0f, 0, 11, 2);
        holder()->actState = ACT_ST_STAND;
        holder()->aiWork[2] = 8;
        player(8)->ai.passGrade = 5;
        matchState.defenceLineX[0] = c.line;
        put(20, -2100.0f, 0.0f);
        ASSERT_FALSE(cpuPlayInDefenceBand2(holder()));
        EXPECT_EQ(cpuPassAimMargin(holder(), 0, 0x800000), c.margin) << c.line;
    }
}

TEST_F(PlanFixture, KeepRunningForAReceiverWithin768OrFacingHimWithin1280)
{
    const struct { float dist; int facing; int expected; } cases[] = {
        {760.0f, 0, 1}, {780.0f, 0, 0}, {780.0f, 0x8000, 1},
    };
    for (const auto &c : cases) {
        hold(-3000.0f, 0.0f);
        aiScratch.passStyle[0] = 0;
        holder()->aiWork[2] = 9;
        put(9, -3000.0f + c.dist, 0.0f);
        player(9)->facing = static_cast<uint16_t>(c.facing);
        EXPECT_EQ(cpuKeepRunning(holder()), c.expected) << c.dist << " " << c.facing;
    }
}

TEST_F(PlanFixture, CloserReceiverNeedsTheNextGradeTierAndNoQueuedOrder)
{
    // Receiver 9 3000 ahead; team-mate 8 on the same line 1500 ahead.
    const struct { uint8_t r, q; int force; bool queued; int expected; } cases[] = {
        {4, 6, 1, false, 0}, {4, 7, 1, false, 8}, {3, 4, 0, false, 8}, {3, 3, 0, false, 0},
        {0, 1, 0, false, 8}, {7, 9, 1, false, 0}, {4, 7, 0, false, 0}, {3, 4, 0, true, 0},
        {1, 1, 0, false, 0}, {1, 4, 0, false, 8},
    };
    for (const auto &c : cases) {
        hold(-3000.0f, 0.0f);
        put(9, 0.0f, 0.0f);
        put(8, -1500.0f, 0.0f);
        player(9)->ai.passGrade = c.r;
        player(8)->ai.passGrade = c.q;
        aiScratch.orderQueue[0][0][0] = c.queued ? 5 : 255;
        EXPECT_EQ(cpuPreferCloserReceiver(holder(), 9, c.force), c.expected)
            << int(c.r) << " " << int(c.q) << " " << c.force << " " << c.queued;
    }
}

// A turn back is judged only beyond 64/256 of a turn off the facing, and
// then blocked by an opponent in its lane.
TEST_F(PlanFixture, TurnBackBlockedOnlyBeyondSixtyFour)
{
    for (int32_t x8 : {64, 65}) {
        hold(-3000.0f, 0.0f);
        holder()->facing = 0;
        aiScratch.holderFacingAway[0] = 1;
        const int32_t a = x8 * 256;
        put(14, -3000.0f + float(mtCosMul(a, 300)), float(mtSinMul(a, 300)));
        EXPECT_EQ(cpuTurnBackBlocked(holder(), a), x8 == 64 ? 0 : 1) << x8;
    }
    aiScratch.holderFacingAway[0] = 0;
}

TEST_F(PlanFixture, PassNotYetForAMateInTheWayUntil768FramesOnTheBall)
{
    for (int frames : {768, 769}) {
        hold(-3000.0f, 0.0f);
        holder()->aiWork[2] = 9;
        put(9, 0.0f, 3000.0f);
        put(8, -2500.0f, 0.0f);   // 500 ahead along the pass
        aiScratch.holderPlanFrames[0] = frames;
        EXPECT_EQ(cpuPassNotYet(holder(), 0, 0x900000), frames <= 768 ? 1 : 0) << frames;
    }
}

TEST_F(PlanFixture, ComputerMatchesKeepPlanCodesInRangeAndRepeat)
{
    mtFlowServiceSet(nullptr);
    for (uint32_t seed : {1u, 7u}) {
        uint64_t hash[2];
        for (int run = 0; run < 2; run++) {
            ASSERT_TRUE(runnerCpuMatchStart(seed, 60));
            int outOfRange = 0;
            CpuMatchReport report;
            runnerCpuMatchPlay(3600, &report, planRangeStep, &outOfRange);
            EXPECT_EQ(outOfRange, 0) << seed;
            EXPECT_EQ(report.watchdogReports, 0u) << seed;
            hash[run] = report.hash;
        }
        EXPECT_EQ(hash[0], hash[1]) << seed;
    }
}

// A match started after another in the same process starts from the same
// records as the first: the replay ring's write position, the last goal's
// presentation bytes and the live team-level copy a tactic change leaves
// once made a seed replay differently as the second match of a batch.
// Compared after the first frame, which builds the goal nets' cloth anew.
TEST_F(PlanFixture, ASecondMatchStartsFromTheSameRecords)
{
    mtFlowServiceSet(nullptr);
    ASSERT_TRUE(runnerCpuMatchStart(1, 60));
    CpuMatchReport report;
    runnerCpuMatchPlay(1, &report, nullptr, nullptr);
    MtHashParts first;
    mtStateHashParts(&first);
    runnerCpuMatchPlay(150, &report, nullptr, nullptr);
    // What a goal and a tactic change would have left.
    mtGoalPresentation.assistId = 5;
    mtGoalPresentation.matchRunning = 1;
    g_teamTactics[0].teamLevelLive[2] = 7;
    ASSERT_TRUE(runnerCpuMatchStart(1, 60));
    runnerCpuMatchPlay(1, &report, nullptr, nullptr);
    MtHashParts second;
    mtStateHashParts(&second);
    char names[512] = "";
    EXPECT_EQ(mtHashPartsDiff(&first, &second, names, sizeof names), 0) << names;
}
