// The holder's option evaluation: the lane test and its cache, the pickers,
// the pitch-edge dangers, the edge filter and the evasion search.
#include <cstring>
#include <vector>

#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/motion/actor.h"
#include "tests/ai/ai_fixture.h"
#include "prg/match/core/act_states.h"

namespace {

class Options : public AiMatch {
protected:
    void SetUp() override
    {
        AiMatch::SetUp();
        // Everybody far away and still; player 7 at the centre spot.
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = player(id);
            p->posX = id <= 11 ? -12000.0f : 12000.0f;
            p->posZ = static_cast<float>(id * 700 - 8000);
            p->velX = p->velZ = 0.0f;
            p->speed = 0;
        }
        holder()->posX = 0.0f;
        holder()->posZ = 0.0f;
        gameSettings.matchFrame = 100;
    }
    static PlayerObject *holder() { return player(7); }
    static PlayerObject *opponent() { return player(15); }
};

}  // namespace

TEST_F(Options, LaneTestWindowsWidenNearAndReuseTheFrameCache)
{
    // An opponent straight ahead (+x): within 1024 the window grows by 4,
    // within 2048 by 2, farther by nothing.
    struct Case {
        float    ox;
        int32_t  dir, window;
        uint32_t limitSq;
        int32_t  free;
    } cases[] = {
        {1000.0f, 0x1000, 12, 0x400000, 1},    // 16/256 off: window 12 + 4 is not enough
        {1000.0f, 0x1000, 13, 0x400000, 0},
        {2100.0f, 0x1000, 16, 0x500000, 1},    // beyond 2048: no widening
        {2100.0f, 0x1000, 17, 0x500000, 0},
        {1500.0f, 0, 1, 0x400000, 0},          // inside any window
        {1500.0f, 0x1000, 14, 0x400000, 1},    // window 14 + 2 is not enough
        {1500.0f, 0x1000, 15, 0x400000, 0},
        {1500.0f, 0, 48, 1500u * 1500u, 1},    // the limit is strict
        {1500.0f, 0x1000, 256, 0x400000, 0},   // 256 is kept
        {1500.0f, 0x1000, 257, 0x400000, 1},   // 257 becomes its high byte, 1
    };
    for (const Case &c : cases) {
        opponent()->posX = c.ox;
        opponent()->posZ = 0.0f;
        gameSettings.matchFrame += 1;
        EXPECT_EQ(cpuOpponentPressure(holder(), c.dir, c.window, c.limitSq), c.free)
            << c.ox << " " << c.dir << " " << c.window;
    }
    // The same frame, player and point: the cached distance stands even
    // though the opponent moved away; the angle is taken afresh.
    opponent()->posX = 0.0f;
    opponent()->posZ = -9000.0f;
    EXPECT_EQ(cpuOpponentPressure(holder(), 0x4000, 1, 0x400000), 0);
    EXPECT_EQ(cpuOpponentPressure(holder(), 0, 1, 0x400000), 1);
    gameSettings.matchFrame += 1;
    EXPECT_EQ(cpuOpponentPressure(holder(), 0x4000, 1, 0x400000), 1);
}

// The peek answers as the test does and leaves the frame cache alone.
TEST_F(Options, LanePeekAnswersAsTheTestWithoutTheCache)
{
    opponent()->posX = 1500.0f;
    opponent()->posZ = 0.0f;
    const int32_t dirs[] = {0, 0x1000, 0x4000, 0xc000};
    const int32_t windows[] = {1, 14, 15, 48, 257};
    AiPressureCache cache = aiScratch.pressureCache;
    std::vector<int32_t> peeks;
    for (int32_t d : dirs)
        for (int32_t w : windows)
            peeks.push_back(cpuOpponentPressurePeek(holder(), d, w, 0x400000));
    EXPECT_EQ(std::memcmp(&cache, &aiScratch.pressureCache, sizeof cache), 0);
    size_t i = 0;
    for (int32_t d : dirs)
        for (int32_t w : windows)
            EXPECT_EQ(peeks[i++], cpuOpponentPressure(holder(), d, w, 0x400000)) << d << " " << w;
    // Where the cache holds an older distance, the peek measures afresh.
    opponent()->posX = 0.0f;
    opponent()->posZ = -9000.0f;
    EXPECT_EQ(cpuOpponentPressure(holder(), 0x4000, 1, 0x400000), 0);
    EXPECT_EQ(cpuOpponentPressurePeek(holder(), 0x4000, 1, 0x400000), 1);
}

TEST_F(Options, PickersWalkTheirOrderUpToTheLength)
{
    cpuDirOrdersInit();
    const uint8_t *order0 = aiScratch.dirOrder[AI_ORDER_0];
    for (uint8_t &d : aiScratch.directionDanger)
        d = 3;
    EXPECT_EQ(cpuDirPick(order0, 8, 2), 0xFFFF);
    aiScratch.directionDanger[6] = 1;   // fifth of order 0 (0, 7, 1, 6, ...)
    EXPECT_EQ(cpuDirPick(order0, 3, 2), 0xFFFF);
    EXPECT_EQ(cpuDirPick(order0, 4, 2), 6 * 8192);
    EXPECT_EQ(cpuDirPick(order0, 0, 9), 0xFFFF);
    EXPECT_EQ(cpuDirPickByAngle(0xF800, 8, 2), 6 * 8192);   // sixteenth 15: order 0
    // Kind 0 turns first toward direction 1, kind 1 toward 7, and sets the
    // flank kind; kind 255 leaves it.
    cpuDirOrderSet(0);
    EXPECT_EQ(aiScratch.dirOrder[AI_ORDER_0][1], 1);
    EXPECT_EQ(aiScratch.flankKind, 0);
    cpuDirOrderSet(255);
    EXPECT_EQ(aiScratch.dirOrder[AI_ORDER_0][1], 7);
    EXPECT_EQ(aiScratch.flankKind, 0);
    EXPECT_EQ(aiScratch.dirOrder[AI_ORDER_3][8], 255);
}

TEST_F(Options, DangerMapMarksThePitchEdges)
{
    // At x = -12500, still: past -11929 and -12441 + 266, away from every
    // opponent.
    PlayerObject *p = holder();
    p->posX = -12500.0f;
    p->posZ = 0.0f;
    matchState.ballOwnerId = 7;
    cpuDirectionDanger(p, 0);
    EXPECT_EQ(aiScratch.directionDanger[4], 16);
    EXPECT_EQ(aiScratch.directionDanger[3], 16);
    EXPECT_EQ(aiScratch.directionDanger[5], 16);
    EXPECT_EQ(aiScratch.directionDanger[0], 0);
    // Toward the goal he attacks, still and fresh (the reach w is 6400/24 =
    // 266): past 11161 the forward three are at least 1, past 11929 the
    // straight one is off the pitch, past 12441 - 266 the diagonals too.
    for (int id = 12; id <= 22; id++)
        player(id)->posX = -12000.0f;
    const struct { float x; uint8_t straight, diagonal; } edges[] = {
        {11100.0f, 0, 0}, {11900.0f, 1, 1}, {11950.0f, 16, 1}, {12150.0f, 16, 1}, {12200.0f, 16, 16},
    };
    for (const auto &e : edges) {
        p->posX = e.x;
        cpuDirectionDanger(p, 0);
        EXPECT_EQ(aiScratch.directionDanger[0], e.straight) << e.x;
        EXPECT_EQ(aiScratch.directionDanger[1], e.diagonal) << e.x;
        EXPECT_EQ(aiScratch.directionDanger[7], e.diagonal) << e.x;
    }
    aiScratch.forwardPenalty[0] = 1;
    p->posX = 0.0f;
    cpuDirectionDanger(p, 0);
    EXPECT_EQ(aiScratch.directionDanger[0], 2);
    EXPECT_EQ(aiScratch.directionDanger[3], 0);
}

// One opponent 1000 from a still holder stands in the second ring (kind 2).
// Straight ahead: without the contest flag every direction within 40 of him
// is at 3, with it only the one within 24 (the two beside it at 2). Fifty
// units off direction 0: that direction is raised once without the flag
// and left at 0 with it.
TEST_F(Options, DangerRingOfAnOpponentDependsOnTheContestFlag)
{
    PlayerObject *p = holder();
    p->facing = 0;
    p->actState = ACT_ST_STAND;
    p->aiWork[0] = 0;
    ballObject.posX = ballObject.posZ = 0.0f;
    ballObject.contactKind = 0;
    matchState.ballOwnerId = 7;
    aiScratch.forwardPenalty[0] = 0;
    struct Case {
        float   x, z;
        uint8_t flag;
        uint8_t danger[8];
    } cases[] = {
        {1000.0f, 0.0f, 0, {3, 3, 0, 0, 0, 0, 0, 3}},
        {1000.0f, 0.0f, 1, {3, 2, 0, 0, 0, 0, 0, 2}},
        {337.0f, -942.0f, 0, {1, 3, 3, 2, 0, 0, 0, 0}},
        {337.0f, -942.0f, 1, {0, 3, 3, 2, 0, 0, 0, 0}},
        // Ring 1 reaches 256 + 1123 - 75 (his scaled skill) = 1304 from
        // him: inside it the same marks as at 1000, just outside it those
        // of ring 2 (kind 1).
        {1300.0f, 0.0f, 0, {3, 3, 0, 0, 0, 0, 0, 3}},
        {1310.0f, 0.0f, 0, {1, 1, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case &c : cases) {
        opponent()->posX = c.x;
        opponent()->posZ = c.z;
        perceive();
        aiScratch.deepAttackFlag[0] = c.flag;
        cpuDirectionDanger(p, 0);
        for (int j = 0; j < 8; j++)
            EXPECT_EQ(aiScratch.directionDanger[j], c.danger[j])
                << c.x << " " << c.z << " flag " << int(c.flag) << " direction " << j;
    }
}

TEST_F(Options, EdgeFilterAndEvasionKeepTheirAnswers)
{
    PlayerObject *p = holder();
    EXPECT_EQ(cpuEdgeFilter(p, 0xFFFF), 0xFFFF);
    p->posX = 12500.0f;
    EXPECT_EQ(cpuEdgeFilter(p, 0x0800), 0xFFFF);
    EXPECT_EQ(cpuEdgeFilter(p, 0x8000), 0x8000);
    // Hemmed in on every side: the search fails and still gives the
    // snapped direction.
    p->posX = 0.0f;
    int k = 0;
    for (int id = 13; id <= 20; id++, k++) {
        player(id)->posX = static_cast<float>(mtCosMul(k * 8192, 600));
        player(id)->posZ = static_cast<float>(mtSinMul(k * 8192, 600));
    }
    p->nearList[1][0] = 13;   // his nearest opponent, 600 away
    p->nearList[1][1] = 14;
    p->playerDistSq[13] = p->playerDistSq[14] = 600 * 600;
    gameSettings.matchFrame += 1;
    int32_t failed = 0;
    EXPECT_EQ(cpuEvadeDirection(p, 0x1F00, &failed), 0x2000);
    EXPECT_EQ(failed, 1);
}

// Facing 0x7000 and asked for 0: the run is far from the wanted direction,
// so the search turns his run a quarter toward it (0x3000), and when an
// opponent blocks that lane, an eighth (0x5000). One opponent 1400 away at
// 0x1C00 blocks the quarter turn but not the eighth.
TEST_F(Options, EvasionTriesTheEighthTurnWhenTheQuarterTurnIsBlocked)
{
    PlayerObject *p = holder();
    p->facing = 0x7000;
    p->actState = ACT_ST_STAND;
    const struct { int32_t at; int32_t expected; } cases[] = {
        {0x1C00, 0x5000},   // the quarter turn blocked, the eighth free
        {0xB000, 0x3000},   // nobody in the quarter turn's lane
    };
    for (const auto &c : cases) {
        opponent()->posX = static_cast<float>(mtCosMul(c.at, 1400));
        opponent()->posZ = static_cast<float>(mtSinMul(c.at, 1400));
        perceive();
        gameSettings.matchFrame += 1;
        int32_t failed = 1;
        EXPECT_EQ(cpuEvadeDirection(p, 0, &failed), c.expected) << c.at;
        EXPECT_EQ(failed, 0) << c.at;
    }
}

// Mode 0 of the flank choice is paced: it chooses again only on frames
// that are multiples of 378 - 20 x level - 2 x his scaled vision (65 here)
// - 50 when he faces a touchline with an opponent in that lane. His team's
// split sends every choice to kind 1, which the flank kind shows.
TEST_F(Options, FlankChoiceInModeZeroChoosesOnlyOnItsPeriod)
{
    PlayerObject *p = holder();
    p->posX = -3000.0f;
    p->actState = ACT_ST_STAND;
    uint8_t *split = g_teamTactics[aiTeam(p)].tacticRow;
    split[0] = 100;
    split[1] = split[2] = 0;
    const struct { uint8_t level; uint16_t facing; bool pressed; uint32_t period; } cases[] = {
        {0, 0, false, 248}, {2, 0, false, 208}, {2, 0x4000, false, 208}, {2, 0x4000, true, 158},
    };
    for (const auto &c : cases) {
        aiScratch.planLevel = c.level;
        p->facing = c.facing;
        opponent()->posX = c.pressed ? -3000.0f : 12000.0f;
        opponent()->posZ = c.pressed ? -1500.0f : 2500.0f;
        perceive();
        for (uint32_t frame : {c.period - 1, c.period, c.period + 1, 2 * c.period}) {
            gameSettings.matchFrame = frame;
            cpuDirOrderSet(0);
            cpuFlankChoose(p, 0);
            EXPECT_EQ(aiScratch.flankKind, frame % c.period == 0 ? 1 : 0)
                << int(c.level) << " " << c.facing << " " << c.pressed << " frame " << frame;
        }
    }
}

// Near a touchline and turned well away from the wanted run, a run off the
// pitch within 32 of straight out becomes a run along the line: toward -x
// when it leans that way or points straight out at z < 0, else toward +x.
TEST_F(Options, TouchlineTurnSendsARunOffThePitchAlongTheLine)
{
    PlayerObject *p = holder();
    matchState.ballOwnerId = 7;
    const struct { float z; uint16_t facing; int32_t dir, expected; } cases[] = {
        {-7500.0f, 0xC000, 0x4000, 0x8000}, {-7500.0f, 0xC000, 0x5000, 0x8000}, {-7500.0f, 0xC000, 0x3000, 0},
        {-7500.0f, 0xC000, 0x6200, 0x6200},   // more than 32 off straight out
        {-7500.0f, 0x7F00, 0x4000, 0x4000},   // facing within 64 of the run
        {-7500.0f, 0x8000, 0x4000, 0x8000},   // 64 away is turned enough
        {-7400.0f, 0xC000, 0x4000, 0x4000},   // not yet beyond 7449
        {7500.0f, 0x4000, 0xC000, 0},       {7500.0f, 0x4000, 0xB000, 0x8000}, {7500.0f, 0x4000, 0xD000, 0},
        {7400.0f, 0x4000, 0xC000, 0xC000},    {7500.0f, 0x4000, 0xFFFF, 0xFFFF},
    };
    for (const auto &c : cases) {
        p->posZ = c.z;
        p->facing = c.facing;
        EXPECT_EQ(cpuTouchlineTurn(p, c.dir), c.expected) << c.z << " " << c.facing << " " << c.dir;
    }
}

// The forward picker walks four entries of the order his facing names
// (order 0 facing +x: 0, 7, 1, 6); with a threshold and nobody close or
// no owner it falls back to the whole order 0 at threshold 1.
TEST_F(Options, ForwardPickWalksFourEntriesThenFallsBackToTheWholeOrder)
{
    cpuDirOrdersInit();
    PlayerObject *p = holder();
    p->facing = 0;
    perceive();
    const struct { int8_t freeDir; int32_t threshold; uint8_t owner; int32_t expected; } cases[] = {
        {6, 0, 7, 6 * 8192},   // fourth entry
        {2, 0, 7, 0xFFFF},     // fifth entry: beyond the four
        {2, 1, 7, 0xFFFF},     // an owner and nobody within 512: no fallback
        {2, 1, 0, 2 * 8192},   // no owner: the whole order at threshold 1
    };
    for (const auto &c : cases) {
        for (uint8_t &d : aiScratch.directionDanger)
            d = 3;
        aiScratch.directionDanger[c.freeDir] = 0;
        matchState.ballOwnerId = c.owner;
        EXPECT_EQ(cpuDirPickForward(c.threshold, p), c.expected) << int(c.freeDir) << " " << c.threshold;
    }
}
