// The team step: its timetable, breath and stamina, the occupancy grid.
#include <vector>

#include "prg/ai/ai_local.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/data/db_player.h"
#include "prg/data/gamedb.h"
#include "prg/match/core/geometry.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"
#include "tests/ai/ai_fixture.h"

using TeamStep = AiMatch;

TEST_F(TeamStep, TimetableRunsTheRowsOfTheFrame)
{
    struct Case {
        uint32_t                   frame;
        uint8_t                    held;
        std::vector<AiScheduledOp> ops;
    } cases[] = {
        {0, 0, {AI_OP_CHASER_UPDATE, AI_OP_NEAR_BALL_UPDATE, AI_OP_SIDE_WATCH, AI_OP_GRADE_OWNER, AI_OP_TEAM_ROLES,
                AI_OP_CHALLENGE_SLOT, AI_OP_FLANK_RUNNER_MARKING, AI_OP_DEFENDER_JOIN, AI_OP_STRATEGY_KEYS}},
        {65, 0, {AI_OP_CHASER_UPDATE, AI_OP_NEAR_BALL_UPDATE, AI_OP_TEAM_SHAPE, AI_OP_SHAPE_TRACKER, AI_OP_GRADE_OWNER,
                 AI_OP_TACTIC_MARKING, AI_OP_ZONAL_MARKING, AI_OP_SECOND_PRESS_SLOT, AI_OP_JOIN_SLOTS,
                 AI_OP_TASK_SLOTS, AI_OP_FORWARD_RUN_SLOT, AI_OP_STRATEGY_KEYS}},
        // A keeper holding the ball: of the 20-frame table only the roles
        // and the marked-by refresh, every 20 frames.
        {0, 1, {AI_OP_CHASER_UPDATE, AI_OP_NEAR_BALL_UPDATE, AI_OP_SIDE_WATCH, AI_OP_GRADE_OWNER, AI_OP_TEAM_ROLES,
                AI_OP_MARKED_BY, AI_OP_DEFENDER_JOIN, AI_OP_STRATEGY_KEYS}},
        {65, 1, {AI_OP_CHASER_UPDATE, AI_OP_NEAR_BALL_UPDATE, AI_OP_TEAM_SHAPE, AI_OP_SHAPE_TRACKER, AI_OP_GRADE_OWNER,
                 AI_OP_SECOND_PRESS_SLOT, AI_OP_JOIN_SLOTS, AI_OP_TASK_SLOTS, AI_OP_FORWARD_RUN_SLOT,
                 AI_OP_STRATEGY_KEYS}},
        {11, 0, {AI_OP_CHASER_UPDATE, AI_OP_NEAR_BALL_UPDATE, AI_OP_TEAM_SHAPE, AI_OP_SHAPE_TRACKER, AI_OP_GRADE_OTHER,
                 AI_OP_STRATEGY_KEYS}},
    };
    for (const Case &c : cases) {
        matchState.keeperHoldsBall = c.held;
        gameSettings.matchFrame = c.frame;
        aiCallsClear();
        aiTeamStep();
        uint32_t want[AI_OP_COUNT] = {};
        for (AiScheduledOp op : c.ops)
            want[op] += 1;
        for (int op = 0; op < AI_OP_COUNT; op++)
            EXPECT_EQ(aiCalls.op[op], want[op]) << "frame " << c.frame << " held " << int(c.held) << " op " << op;
    }
}

TEST_F(TeamStep, SprintingCostsStaminaOnlyBelowNinetyPercentBreath)
{
    PlayerObject *p = player(6);
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    int32_t full = gameSettings.frameRate * 1000;
    struct Case {
        int32_t  breath;
        int32_t  spent;
        int64_t  staminaChange;
    } cases[] = {
        {full, 0, 0},                 // full pool
        {full * 91 / 100 + 100, 0, 0},
        {full * 90 / 100, 0, -100},   // at 90 %: (100 - 89) / 11 = 1 once the step's cost lands
        {0, 0, -900},                 // empty pool
        {0, -700, -900},
    };
    for (const Case &c : cases) {
        p->speed = 9000;   // a sprint
        rec->breath = c.breath;
        rec->staminaFrameSum = c.spent;
        rec->stamina = 1000000;
        aiTeamStep();
        EXPECT_EQ(static_cast<int64_t>(rec->stamina) - 1000000, c.staminaChange) << "breath " << c.breath;
        EXPECT_EQ(rec->staminaFrameSum, 0);
        EXPECT_GE(rec->breath, 0);
    }
    // Standing restores breath up to the full pool.
    p->speed = 0;
    rec->breath = full;
    aiTeamStep();
    EXPECT_EQ(rec->breath, full);
}

TEST_F(TeamStep, OccupancyGridCountsBothSidesAndKeepsTheGoalLineInColumn26)
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        player(id)->posX = 30000.0f;   // off the grid
    }
    player(2)->posX = 13465.0f;
    player(2)->posZ = 8729.0f;
    player(3)->posX = -13465.0f;
    player(3)->posZ = -8729.0f;
    player(13)->posX = 13465.0f;
    player(13)->posZ = 8729.0f;
    // Either side of the first inner column and row boundaries
    // (x = -13465 + 26930 / 27, z = -8729 + 17458 / 17).
    player(5)->posX = -12467.0f;
    player(5)->posZ = -7702.5f;
    player(6)->posX = -12468.0f;
    player(6)->posZ = -7701.5f;
    // Either side of the last column boundary (x = -13465 + 26 x 26930 / 27).
    player(7)->posX = 12467.8f;
    player(7)->posZ = 0.0f;
    player(8)->posX = 12467.4f;
    player(8)->posZ = 0.0f;
    aiOccupancyGridUpdate();
    EXPECT_EQ(player(7)->ai.gridCol, 26);
    EXPECT_EQ(player(8)->ai.gridCol, 25);
    EXPECT_EQ(player(5)->ai.gridCol, 1);
    EXPECT_EQ(player(5)->ai.gridRow, 0);
    EXPECT_EQ(player(6)->ai.gridCol, 0);
    EXPECT_EQ(player(6)->ai.gridRow, 1);
    EXPECT_EQ(player(2)->ai.gridCol, 26);
    EXPECT_EQ(player(2)->ai.gridRow, 16);
    EXPECT_EQ(player(3)->ai.gridCol, 0);
    EXPECT_EQ(aiGridCount(26, 16, 0), 1);
    EXPECT_EQ(aiGridCount(26, 16, 1), 1);
    EXPECT_EQ(aiGridCount(27, 16, 0), 0);
    EXPECT_EQ(player(4)->ai.gridCol, 255);
}

TEST_F(TeamStep, DefenderJoinIsTheGapBelowTheAverageLoad)
{
    // Only player 2 counts: a forward position (8) and no tiredness.
    for (int id = 2; id <= MOT_SIDE0_LAST; id++)
        player(id)->outfield = 10;
    PlayerObject *p = player(2);
    p->outfield = 8;
    p->tiredness = 0;
    int32_t team = p->team & 1;
    int32_t a = dbPlayerCanPlayClass(dbSquadPlayerAttrBlock(team, p->squadSlot, 0), 4) ? 0 : 20;
    struct Case {
        uint8_t attitude;
        uint8_t tiredness;
        int32_t join;
    } cases[] = {{3, 0, 59 - a}, {2, 0, 39 - a}, {1, 0, a ? 0 : 19}, {3, 59, 0}, {3, 58, a ? 0 : 1}};
    for (const Case &c : cases) {
        matchState.pressMode[team] = c.attitude;
        p->tiredness = c.tiredness;
        aiDefenderJoinUpdate();
        EXPECT_EQ(aiScratch.defenderJoin[team], c.join) << int(c.attitude) << " " << int(c.tiredness);
    }

    // Only player 3 counts, a back (position 3): the back-line trait (bit 4
    // of his eighth ability word) lifts the gap by 40 unless the attitude
    // is 0.
    p->outfield = 10;
    PlayerObject *b = player(3);
    b->outfield = 3;
    b->tiredness = 0;
    MatchPlayerRecord *rec = mtPlayerRecordOf(b);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep7 = rec->abilityWords[7];
    auto attr = dbSquadPlayerAttrBlock(team, b->squadSlot, 0);
    int32_t back = dbPlayerCanPlayClass(attr, 1) || dbPlayerCanPlayClass(attr, 2) || dbPlayerCanPlayClass(attr, 3) ? 0 : 70;
    struct Lead {
        bool trait;
        uint8_t attitude;
        int32_t join;
    } leads[] = {{true, 3, 99 - back}, {false, 3, back ? 0 : 59}, {true, 0, back ? 0 : 59}};
    for (const Lead &l : leads) {
        rec->abilityWords[7] = l.trait ? keep7 | (1u << 4) : keep7 & ~(1u << 4);
        matchState.pressMode[team] = l.attitude;
        aiDefenderJoinUpdate();
        EXPECT_EQ(aiScratch.defenderJoin[team], l.join) << l.trait << " " << int(l.attitude);
    }
    rec->abilityWords[7] = keep7;
}

TEST_F(TeamStep, BreathMovesByTheEffortOfTheFrame)
{
    PlayerObject *p = player(6);
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    int32_t s = aiS(p, 0, 25, 50);
    int32_t half = gameSettings.frameRate * 500;
    struct Case {
        int32_t speed, spent;
        uint8_t tired;
        int32_t delta;
    } cases[] = {
        {0, -600, 0, (s - 100) / 6 - 39},         // a hard frame whatever the speed
        {7342, -300, 0, (s - 100) / 6 - 39},      // hard: spent 300 at 7342
        {7342, -299, 0, (s - 100) / 14 - 13},     // else a sprint
        {7326, -300, 1, (s - 100) / 6 - 39},      // each point of tiredness lowers both marks
        {6871, 0, 0, (s - 100) / 14 - 13},        // sprint from trunc(13742 / 2)
        {6857, 0, 1, (s - 100) / 14 - 13},        // trunc((13742 - 28) / 2)
        {6870, 0, 0, s / 20 + 5},                 // running
        {5121, 0, 0, s / 20 + 5},
        {5120, 0, 0, s / 10 + 10},                // walking
    };
    for (const Case &c : cases) {
        p->speed = c.speed;
        p->tiredness = c.tired;
        rec->breath = half;
        rec->staminaFrameSum = c.spent;
        aiTeamStep();
        EXPECT_EQ(rec->breath - half, c.delta) << c.speed << " " << c.spent << " " << int(c.tired);
    }
    // The sprint's breath by the stamina ability, written out: (s - 100) / 14
    // truncates toward zero, so s = 88 loses only the base 13, s = 86 and
    // s = 74 one more (14 / 14 and 26 / 14 are both 1), s = 0 seven more.
    const uint32_t keep0 = rec->abilityWords[0];
    struct Sprint {
        uint32_t ability;   // the 7-bit field at bit 25 of word 0: s = 2 x (a - 50)
        int32_t delta;
    } sprints[] = {{93, -14}, {94, -13}, {87, -14}, {50, -20}};
    for (const Sprint &c : sprints) {
        rec->abilityWords[0] = (keep0 & ~(0x7fu << 25)) | (c.ability << 25);
        p->speed = 7000;
        p->tiredness = 0;
        rec->breath = half;
        rec->staminaFrameSum = 0;
        aiTeamStep();
        EXPECT_EQ(rec->breath - half, c.delta) << "ability " << c.ability;
    }
    rec->abilityWords[0] = keep0;
}

// With the attacking chaser's lane to goal crowded the alert count is left
// alone; only when it is 0 does a back player upfield raise it to 1.
TEST_F(TeamStep, AlertCountRisesFromZeroWhileABackPlayerIsUpfield)
{
    int32_t team0 = player(2)->team & 1;
    matchState.sideDefending[team0] = 0;   // side 0 attacks
    matchState.sideDefending[team0 ^ 1] = 1;
    matchState.keeperHoldsBall = 0;
    matchState.ballOwnerId = 0;
    matchState.landingPubX = matchState.landingPubZ = 0x7fff;
    ballObject.contactKind = 0;
    setBall(0.0f, 0.0f);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        place(id, id <= 11 ? -6000.0f : -9000.0f, 300.0f * static_cast<float>(id % 11) - 1500.0f);
    place(9, -200.0f, 0.0f);   // side 0's chaser
    place(16, 3000.0f, 100.0f);   // two defenders between the ball and the goal side 0 attacks
    place(17, 3500.0f, -100.0f);
    matchState.padFocusId[0][0] = 9;
    matchState.padFocusId[1][0] = 20;
    matchState.padFocusId[1][1] = 21;
    perceive();
    ASSERT_EQ(cpuPlayDepthBand(255), 1);
    ASSERT_GT(cpuCountOpponentsInLane(player(9), 0), 1);
    struct Case {
        uint8_t count, hold, want;
    } cases[] = {{0, 3, 1}, {0, 0, 0}, {3, 3, 3}};
    for (const Case &c : cases) {
        cpuSides.holderUnpressedHold[0] = cpuSides.holderUnpressedHold[1] = 0;
        aiScratch.alertCount = c.count;
        aiScratch.upfieldDefenderHold = c.hold;
        aiAlertUpdate();
        EXPECT_EQ(aiScratch.alertCount, c.want) << int(c.count) << " " << int(c.hold);
    }
    // A single defender in the lane alerts as an empty lane does.
    place(17, -9000.0f, 3000.0f);
    perceive();
    ASSERT_EQ(cpuCountOpponentsInLane(player(9), 0), 1);
    cpuSides.holderUnpressedHold[0] = cpuSides.holderUnpressedHold[1] = 0;
    aiScratch.alertCount = 0;
    aiScratch.upfieldDefenderHold = 0;
    aiAlertUpdate();
    EXPECT_EQ(aiScratch.alertCount, 5);
}

// The ball deep in a corner of the attacked end (depth band 4, |z| above
// 6184 and |x| above 9241, untruncated) clears the attackers' unpressed flag,
// the alert count and the latch and stops; elsewhere the empty lane to goal
// sets the count to 5.
TEST_F(TeamStep, AlertStopsWithTheBallDeepInACorner)
{
    int32_t team0 = player(2)->team & 1;
    matchState.sideDefending[team0] = 0;   // side 0 attacks
    matchState.sideDefending[team0 ^ 1] = 1;
    matchState.keeperHoldsBall = 0;
    matchState.ballOwnerId = 0;
    referenceOnBallPath();
    struct Case {
        float x, z;
        bool  stops;
    } const cases[] = {{9241.5f, 6184.5f, true},  {9241.0f, 6184.5f, false}, {9600.0f, 6184.0f, false},
                       {9600.0f, -6185.0f, true}, {9241.5f, -6184.5f, true}};
    for (const Case &c : cases) {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            place(id, -9000.0f, 300.0f * static_cast<float>(id % 11) - 1500.0f);
        place(9, c.x - 200.0f, c.z);   // side 0's chaser, nobody ahead of him
        setBall(c.x, c.z);
        matchState.padFocusId[0][0] = 9;
        perceive();
        ASSERT_EQ(cpuPlayDepthBand(255), 4) << c.x << "," << c.z;
        cpuSides.holderUnpressedHold[0] = cpuSides.holderUnpressedHold[1] = 0;
        cpuSides.holderUnpressed[0] = 1;
        aiScratch.alertCount = 3;
        aiScratch.alertLatch = 1;
        aiScratch.alertLatchHold = 0;
        aiAlertUpdate();
        const char *at = c.stops ? "stops" : "goes on";
        EXPECT_EQ(aiScratch.alertCount, c.stops ? 0 : 5) << c.x << "," << c.z << " " << at;
        EXPECT_EQ(cpuSides.holderUnpressed[0], c.stops ? 0 : 1) << c.x << "," << c.z << " " << at;
        // An empty lane holds the unpressed verdict for the next five updates.
        EXPECT_EQ(cpuSides.holderUnpressedHold[0], c.stops ? 0 : 5) << c.x << "," << c.z << " " << at;
        if (c.stops) {
            EXPECT_EQ(aiScratch.alertLatch, 0) << c.x << "," << c.z;
        }
    }
}

// With the ball loose and neither side out of possession the latch watches
// the nearer of the two sides' nearest players, side 0's on a tie: here side
// 0's has side 1's in his lane (latch cleared), side 1's looks away from him.
TEST_F(TeamStep, AlertLatchWatchesSideZerosNearestOnATie)
{
    matchState.sideDefending[0] = matchState.sideDefending[1] = 0;
    matchState.keeperHoldsBall = 0;
    matchState.ballOwnerId = 0;
    referenceOnBallPath();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        place(id, -12000.0f, 400.0f * static_cast<float>(id % 11) - 2000.0f);
    setBall(0.0f, 0.0f);
    const int near0 = player(2)->side == 0 ? 9 : 20, near1 = near0 == 9 ? 20 : 9;
    place(near0, -1000.0f, 0.0f);
    place(near1, 1000.0f, 0.0f);
    player(near0)->aimDir = 0;
    player(near1)->aimDir = 0;
    perceive();
    matchState.padFocusId[0][0] = static_cast<uint8_t>(near0);
    matchState.padFocusId[1][0] = static_cast<uint8_t>(near1);
    aiScratch.alertCount = 3;
    aiScratch.alertLatch = 1;
    aiScratch.alertLatchHold = 0;
    aiAlertUpdate();
    EXPECT_EQ(aiScratch.alertLatch, 0);
    EXPECT_EQ(aiScratch.alertLatchHold, 0);
}

// The alert latch of the player on the ball: an opponent inside the lane
// window along his direction of play (44/256, 35/256 while the latch is
// set, widened by 2 within 2048) and within the limit (2816, 2048 once the
// play's depth band is above 1) clears it; an empty window sets it with a
// hold of 5; an opponent within 512 - 3s (half that while set) clears it
// whatever his bearing.
TEST_F(TeamStep, AlertLatchByTheLaneWindowLimitAndReach)
{
    int32_t team0 = player(2)->team & 1;
    matchState.sideDefending[team0] = 0;   // side 0 attacks
    matchState.sideDefending[team0 ^ 1] = 1;
    matchState.keeperHoldsBall = 0;
    referenceOnBallPath();
    const int32_t s = aiS(player(9), 0, 18, 50);
    const float reach = static_cast<float>(512 - 3 * s);
    struct Case {
        uint8_t latch;
        float bin;      // the opponent's bearing from the direction of play, 1/256 turns
        float dist;
        float ballX;    // 0: depth band 1, 4000: band 2
        uint8_t want;
    } const cases[] = {
        {0, 43.5f, 1500.0f, 0.0f, 0},    {0, 46.5f, 1500.0f, 0.0f, 1},    {1, 36.5f, 1500.0f, 0.0f, 0},
        {1, 37.5f, 1500.0f, 0.0f, 1},    {0, 10.5f, 2500.0f, 0.0f, 0},    {0, 10.5f, 2500.0f, 4000.0f, 1},
        {0, 128.0f, reach - 20.0f, 0.0f, 0}, {1, 128.0f, reach / 2.0f + 20.0f, 0.0f, 1},
        {1, 128.0f, reach / 2.0f - 20.0f, 0.0f, 0},
    };
    for (const Case &c : cases) {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            place(id, -12000.0f, 400.0f * static_cast<float>(id % 11) - 2000.0f);
        setBall(c.ballX, 0.0f);
        place(9, c.ballX, 0.0f);
        matchState.ballOwnerId = 9;
        player(9)->aimDir = 0;
        int32_t a = static_cast<int32_t>(c.bin * 256.0f);
        place(15, c.ballX + static_cast<float>(mtCosMul(a, static_cast<int32_t>(c.dist))),
              static_cast<float>(mtSinMul(a, static_cast<int32_t>(c.dist))));
        perceive();
        ASSERT_EQ(cpuPlayDepthBand(255), c.ballX == 0.0f ? 1 : 2);
        aiScratch.alertCount = 3;
        aiScratch.alertLatch = c.latch;
        aiScratch.alertLatchHold = 0;
        aiAlertUpdate();
        EXPECT_EQ(aiScratch.alertLatch, c.want) << c.bin << " at " << c.dist << " latch " << int(c.latch);
        EXPECT_EQ(aiScratch.alertLatchHold, c.want ? 5 : 0) << c.bin << " at " << c.dist;
    }
}

// The handled side's count of turns out of possession rises to 255 and
// zeroes the other side's; a side in possession leaves both.
TEST_F(TeamStep, DefendingTicksCountTheHandledSideOutOfPossession)
{
    int32_t team0 = player(2)->team & 1;
    struct Case {
        uint32_t frame;          // odd: side 0 handled, even: side 1
        uint8_t  out0, out1;     // teamOutOfPossession of side 0's and side 1's team
        uint8_t  before0, before1, after0, after1;
    } const cases[] = {{1, 1, 0, 7, 9, 8, 0},     {1, 1, 0, 255, 9, 255, 0}, {2, 0, 1, 7, 9, 0, 10},
                       {1, 0, 1, 7, 9, 7, 9},     {2, 1, 0, 7, 9, 7, 9}};
    for (const Case &c : cases) {
        matchState.sideDefending[team0] = c.out0;
        matchState.sideDefending[team0 ^ 1] = c.out1;
        aiScratch.lastPossession[team0] = c.out0;
        aiScratch.lastPossession[team0 ^ 1] = c.out1;
        aiScratch.defendingTicks[0] = c.before0;
        aiScratch.defendingTicks[1] = c.before1;
        gameSettings.matchFrame = c.frame;
        aiTeamStep();
        EXPECT_EQ(aiScratch.defendingTicks[0], c.after0) << c.frame << " " << int(c.before0);
        EXPECT_EQ(aiScratch.defendingTicks[1], c.after1) << c.frame << " " << int(c.before1);
    }
}

// A loose ball with a landing point is predicted again only when the tick
// is 0 or 1 mod 4; the tick counts every step and wraps as a byte.
TEST_F(TeamStep, LooseBallExpectedPointRefreshesEveryFourthStep)
{
    matchState.ballOwnerId = 0;
    ballObject.contactKind = 0;
    matchState.landingX = 0;
    matchState.landingZ = 0;
    setBall(500.0f, 300.0f);
    for (int tick : {0, 1, 2, 3, 4, 5, 9, 13, 254, 255}) {
        aiScratch.expectTick = static_cast<uint8_t>(tick);
        aiScratch.ballExpectX = aiScratch.ballExpectZ = -4321.0f;
        aiTeamStep();
        const bool predicted = tick == 0 || tick % 4 == 1;
        EXPECT_EQ(aiScratch.ballExpectX != -4321.0f, predicted) << tick;
        EXPECT_EQ(aiScratch.expectTick, static_cast<uint8_t>(tick + 1)) << tick;
    }
}

// A back player of the defending side (positions 1, 3, 7, 4, 5) in the
// opponents' half starts the 12-turn hold; a held count only counts down.
TEST_F(TeamStep, UpfieldDefenderHoldByPositionAndHalf)
{
    int32_t team0 = player(2)->team & 1;
    matchState.sideDefending[team0] = 0;
    matchState.sideDefending[team0 ^ 1] = 1;   // side 1 defends
    aiScratch.lastPossession[team0] = 0;
    aiScratch.lastPossession[team0 ^ 1] = 1;
    struct Case {
        uint8_t code;
        float   x;      // side 1 attacks toward -x
        uint8_t before, after;
    } const cases[] = {{1, -100.0f, 0, 12}, {3, -100.0f, 0, 12}, {7, -100.0f, 0, 12}, {4, -100.0f, 0, 12},
                       {5, -100.0f, 0, 12}, {6, -100.0f, 0, 0},  {2, -100.0f, 0, 0},  {5, 100.0f, 0, 0},
                       {5, 0.0f, 0, 0},     {5, -100.0f, 3, 2}};
    for (const Case &c : cases) {
        for (int id = 12; id <= 22; id++) {
            player(id)->outfield = static_cast<uint8_t>(id == 12 ? 0 : 20);
            place(id, 3000.0f, 0.0f);
        }
        player(15)->outfield = c.code;
        place(15, c.x, 0.0f);
        aiScratch.upfieldDefenderHold = c.before;
        aiDefendingSideWatch();
        EXPECT_EQ(aiScratch.upfieldDefenderHold, c.after) << int(c.code) << " " << c.x << " " << int(c.before);
    }
}

// holderFacingAway (frame mod 10 = 3): the chaser faces more than 72/256 of
// a turn away from his direction of play.
TEST_F(TeamStep, HolderFacingAwayBeyond72)
{
    matchState.padFocusId[1][0] = 20;
    for (int32_t d8 : {0, 72, 73, -73, 128}) {
        player(20)->aimDir = 0x8000;
        player(20)->facing = static_cast<uint16_t>(0x8000 + d8 * 256);
        gameSettings.matchFrame = 3;   // odd: side 1's chaser stays as set
        aiTeamStep();
        EXPECT_EQ(aiScratch.holderFacingAway[1], d8 > 72 || d8 < -72 ? 1 : 0) << d8;
    }
}

// The evaluation requests are raised on the first tick and then every
// sixth.
TEST_F(TeamStep, EvalRequestsEverySixthTick)
{
    aiScratch.evalCountdown = 0;
    for (int tick = 0; tick < 13; tick++) {
        for (int team = 0; team < 2; team++)
            aiScratch.evalRequestA[team] = aiScratch.evalRequestB[team] = 0;
        aiEvalRequestTick();
        const uint8_t raised = tick % 6 == 0 ? 1 : 0;
        for (int team = 0; team < 2; team++) {
            EXPECT_EQ(aiScratch.evalRequestA[team], raised) << tick;
            EXPECT_EQ(aiScratch.evalRequestB[team], raised) << tick;
        }
    }
}
