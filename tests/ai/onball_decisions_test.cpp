// The computer holder's decisions: shot tests, the receiver search and the
// look-ahead grades, plan 0, and the pass, kick and shot starts.
#include <cmath>
#include <cstring>
#include <utility>

#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/onball/onball_local.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/rules.h"
#include "prg/motion/actor.h"
#include "tests/ai/onball_fixture.h"
#include "tools/match_runner/cpu_match.h"
#include "prg/match/core/act_states.h"

namespace {

class OnBall : public OnBallMatch {
protected:
    void SetUp() override
    {
        OnBallMatch::SetUp();
        aiScratch.targetManId[0] = aiScratch.targetManId[1] = 0;
        matchRandomSeed = 12345;
    }
    // The holder (side 0, attacking +x) at (x, z), facing along +x, with
    // the ball at his feet.
    static void place(float x, float z)
    {
        PlayerObject *p = holder();
        p->posX = x;
        p->posZ = z;
        p->facing = p->heading = 0;
        p->aimDir = 0;
        p->aiBehaviour = 12;
        p->aiWork[0] = 0;
        p->aiWork[1] = 0;
        ballAt(x + 40.0f, z);
        matchState.ballOwnerId = p->id;
        gameSettings.matchFrame += 1;   // a fresh lane-test cache
        perceive();
    }
    // The feint's last chance: a running holder of feint skill 45 (no trick
    // of the earlier rules) deep in attack band 3, facing 0x2400 against his
    // aim 0x1000, an opponent dist along his facing.
    static PlayerObject *lastChanceScene(float dist)
    {
        word(7, 1, 67u << 21);
        place(9500.0f, 0.0f);
        PlayerObject *p = holder();
        p->facing = 0x2400;
        p->aimDir = 0x1000;
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 16;
        p->speed = 3000;
        const float a = 0x2400 * 6.28318531f / 65536.0f;
        put(15, 9500.0f + dist * std::cos(a), -dist * std::sin(a));
        return p;
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Shots.

TEST_F(OnBall, ShotTableClearSightLevelsCentralAndKeeper)
{
    // 12 m out (3078 units), central, nobody near, facing goal: plan 13.
    place(13465.0f - 3078.0f, 0.0f);
    EXPECT_EQ(cpuTryShot(holder()), 1);
    EXPECT_EQ(holder()->aiWork[0], 13);
    EXPECT_EQ(holder()->aiWork[1], 0);
    EXPECT_EQ(cpuShotClearSight(holder()), 1);
    // An opponent in the shooting lane blocks the clear sight.
    put(15, 13465.0f - 1578.0f, 0.0f);
    EXPECT_EQ(cpuShotClearSight(holder()), 0);
    put(15, 13000.0f, -3500.0f + 4 * 700.0f);

    // Below level 2 every shot start strikes at once.
    // From level 2 a holder turned away from goal with a free lane goes to
    // the shot plan (parameter 11) instead.
    for (uint8_t level : {0, 1, 2, 3}) {
        place(6000.0f, 3000.0f);
        holder()->facing = 0x4000;
        aiScratch.planLevel = level;
        holder()->inputPressed = 0;
        holder()->aiWork[0] = 5;
        cpuShotStart(holder(), 0);
        bool now = holder()->inputPressed == 0x40;
        EXPECT_EQ(now, level < 2) << int(level);
        EXPECT_EQ(holder()->aiWork[0], now ? 0 : 13);
        EXPECT_EQ(holder()->aiWork[1], now ? 0 : 11);
    }

    // The keeper in his state 145: beaten at once.
    aiScratch.planLevel = 3;
    place(0.0f, 6000.0f);
    EXPECT_EQ(cpuShotKeeperBeaten(holder()), 0);
    player(12)->actState = ACT_ST_GK_RUN_OUT;
    EXPECT_EQ(cpuShotKeeperBeaten(holder()), 1);
}

// Near the goal with the keeper far on his line and nobody else near, only
// the last rules decide: a run 28 or more off the line to goal gives up; a
// run nearer it shoots on the play direction held straight at goal.
TEST_F(OnBall, KeeperBeatenShotStopsAtARun28OffTheGoalLine)
{
    const struct { int turn8; int shot; } cases[] = {{0, 1}, {27, 1}, {28, 0}, {-28, 0}};
    for (const auto &c : cases) {
        aiScratch.planLevel = 0;
        place(9000.0f, 0.0f);
        put(12, 13465.0f, 0.0f);
        holder()->facing = static_cast<uint16_t>(c.turn8 * 256);
        perceive();
        EXPECT_EQ(cpuShotKeeperBeaten(holder()), c.shot) << c.turn8;
    }
}

TEST_F(OnBall, ShotGatesRefuseATurnedStrikeAndAFreeHolderFacingAway)
{
    // 12 m out, central, nobody near: the clear sight of goal holds
    // whatever he faces, so only the two gates can refuse the shot.
    const struct { uint8_t state; int turn8; uint8_t away, unpressed; int shot; } cases[] = {
        {ACT_ST_STAND, 100, 0, 0, 1},   // the move-angle gate is for strikes only
        {ACT_ST_STRIKE, 47, 0, 0, 1},  {ACT_ST_STRIKE, 50, 0, 0, 0},
        {ACT_ST_STAND, 0, 1, 0, 1},    {ACT_ST_STAND, 0, 0, 1, 1},   {ACT_ST_STAND, 0, 1, 1, 0},
    };
    for (const auto &c : cases) {
        place(13465.0f - 3078.0f, 0.0f);
        holder()->actState = c.state;
        holder()->facing = static_cast<uint16_t>(cpuBallGoalAngle(holder()) + c.turn8 * 256);
        aiScratch.holderFacingAway[0] = c.away;
        cpuSides.holderUnpressed[0] = c.unpressed;
        EXPECT_EQ(cpuTryShot(holder()), c.shot) << int(c.state) << " " << c.turn8 << " " << int(c.away) << " "
                                                 << int(c.unpressed);
        EXPECT_EQ(holder()->aiWork[0], c.shot ? 13 : 0);
    }
}

TEST_F(OnBall, ShotRangeTestByDistanceTurnAndReferenceDirection)
{
    // b is his facing off the goal direction, c the goal direction off the
    // reference; "own" is the reference 0xFFFF, his own goal's direction
    // (c near 128), with which the near shot needs only b < 72.
    const int own = -1;
    const struct { float out; int b8, c8; uint8_t deep; int plan, param; } cases[] = {
        {5000.0f, 70, own, 0, 13, 0}, {5000.0f, 74, own, 0, 0, 0}, {5000.0f, 60, 0, 0, 0, 0},
        {5000.0f, 40, 40, 0, 13, 0},  {5000.0f, 60, 40, 0, 0, 0},  {5500.0f, 60, own, 0, 0, 0},
        {6000.0f, 10, own, 0, 13, 5}, {6000.0f, 10, own, 1, 0, 0}, {6000.0f, 30, own, 0, 0, 0},
    };
    for (const auto &c : cases) {
        place(13465.0f - c.out, 0.0f);
        aiScratch.deepAttackFlag[0] = c.deep;
        int32_t goal = holder()->attackGoalAngle;
        holder()->facing = static_cast<uint16_t>(goal + c.b8 * 256);
        int32_t ref = c.c8 == own ? 0xFFFF : (goal + c.c8 * 256) & 0xffff;
        EXPECT_EQ(cpuShootIfInRange(holder(), ref), c.plan != 0) << c.out << " " << c.b8 << " " << c.c8;
        EXPECT_EQ(holder()->aiWork[0], c.plan) << c.out << " " << c.b8 << " " << c.c8;
        EXPECT_EQ(holder()->aiWork[1], c.param) << c.out << " " << c.b8 << " " << c.c8;
    }
    aiScratch.deepAttackFlag[0] = 0;

    // The release to a runner moves him ahead only for its lane test and
    // names each runner it tries: with no release both come back.
    place(0.0f, 0.0f);
    word(7, 5, 100);                 // the test step is a draw below 400
    aiScratch.planLevel = 1;         // too low for any release
    put(8, 2000.0f, 500.0f);
    player(8)->ai.passGrade = 3;
    holder()->aiWork[2] = 5;
    for (int n = 0; n < 8; n++) {
        EXPECT_EQ(cpuReleaseToRunner(holder()), 0);
        EXPECT_EQ(holder()->posX, 0.0f);
        EXPECT_EQ(holder()->aiWork[2], 5);
    }
}

TEST_F(OnBall, FirstTimeShotByContactPlaceBallAndTurn)
{
    // A strong shooter (a/4 = 25 beats every draw of 18) meeting an
    // arriving ball: each bound on its own refuses the shot.
    const struct { float x, z, ballOut; uint8_t contact; int turn8; uint32_t power; int shot; } cases[] = {
        {9300.0f, 0.0f, 500.0f, 5, 0, 100, 1},     {9200.0f, 0.0f, 500.0f, 5, 0, 100, 0},
        {9300.0f, 4300.0f, 500.0f, 5, 0, 100, 1},  {9300.0f, -4400.0f, 500.0f, 5, 0, 100, 0},
        {9300.0f, 0.0f, 370.0f, 5, 0, 100, 0},     {9300.0f, 0.0f, 500.0f, 4, 0, 100, 0},
        {9300.0f, 0.0f, 500.0f, 5, 30, 100, 1},    {9300.0f, 0.0f, 500.0f, 5, 34, 100, 0},
        {9300.0f, 0.0f, 500.0f, 5, 0, 0, 0},       // a/4 = 0: no draw is below it
    };
    for (const auto &c : cases) {
        word(7, 5, c.power);
        place(c.x, c.z);
        ballAt(c.x - c.ballOut, c.z);
        ballObject.contactKind = c.contact;
        perceive();
        holder()->facing = static_cast<uint16_t>(cpuBallGoalAngle(holder()) + c.turn8 * 256);
        for (int n = 0; n < 20; n++)
            EXPECT_EQ(cpuShotFirstTime(holder()), c.shot) << c.x << " " << c.z << " " << c.ballOut << " "
                                                           << int(c.contact) << " " << c.turn8 << " " << c.power;
    }
}

TEST_F(OnBall, CutBackFromBesideTheGoalTakesTheLastFreeMateBehindAndInside)
{
    // Kind 4 always looks: the holder wide beside the goal, a team-mate
    // further in and back; each bound on its own refuses him.
    const struct { float px, tx, tz; uint8_t grade, unpressed; int passed; } cases[] = {
        {9700.0f, 7000.0f, 2000.0f, 5, 0, 1}, {9700.0f, 7000.0f, 2000.0f, 7, 0, 0},
        {9700.0f, 7000.0f, 2000.0f, 9, 1, 0}, {9700.0f, 7000.0f, 2500.0f, 8, 0, 0},
        {9700.0f, 6700.0f, 2000.0f, 6, 0, 0}, {9700.0f, 6800.0f, 2000.0f, 6, 0, 1},
        {9900.0f, 6800.0f, 2000.0f, 6, 0, 0}, {8600.0f, 7000.0f, 2000.0f, 5, 0, 0},
    };
    for (const auto &c : cases) {
        place(c.px, 4000.0f);
        put(8, c.tx, c.tz);
        player(8)->ai.passGrade = c.grade;
        cpuSides.holderUnpressed[0] = c.unpressed;
        EXPECT_EQ(cpuEscapePass(holder(), 4), c.passed) << c.px << " " << c.tx << " " << c.tz << " " << int(c.grade);
        EXPECT_EQ(holder()->aiWork[0], c.passed ? 10 : 0);
        if (c.passed) {
            EXPECT_EQ(holder()->aiWork[2], 8);
        }
    }
    cpuSides.holderUnpressed[0] = 0;

    // Two that qualify: the later id is the receiver.
    place(9700.0f, 4000.0f);
    put(8, 7000.0f, 2000.0f);
    put(9, 7200.0f, 1000.0f);
    player(8)->ai.passGrade = player(9)->ai.passGrade = 5;
    EXPECT_EQ(cpuEscapePass(holder(), 4), 1);
    EXPECT_EQ(holder()->aiWork[2], 9);
}

TEST_F(OnBall, CentralShotChanceNeverFallsAsAbilityRises)
{
    place(10000.0f, 0.0f);
    matchState.defenceLineX[1] = 12000.0f;   // still short of their rear bound
    holder()->actState = ACT_ST_FREE_RUN;
    aiScratch.holderInputAngle[0] = 0;        // no turn: only the first draw
    for (int strong = 0; strong < 2; strong++)
        for (int urgent = 0; urgent < 2; urgent++) {
            aiScratch.teamUrgency[0] = static_cast<uint8_t>(urgent);
            word(7, 4, strong ? 0x80000000u : 0);
            double last = 0.0;
            for (uint32_t raw : {76u, 82u, 88u, 94u, 100u}) {   // scaled 60, 70, 80, 90, 100
                word(7, 5, raw);
                int hits = 0;
                for (int n = 0; n < 2000; n++)
                    hits += cpuShotCentral(holder());
                double rate = hits / 2000.0;
                EXPECT_GE(rate + 0.03, last) << "raw " << raw << " strong " << strong << " urgent " << urgent;
                last = rate;
            }
            if (strong && urgent) {
                EXPECT_EQ(last, 1.0);   // the range stops at 0: a sure shot
            }
        }
}

// ---------------------------------------------------------------------------
// Receivers and grades.

TEST_F(OnBall, ReceiverSearchTable)
{
    place(0.0f, 0.0f);
    aiScratch.passEvalId[0] = 7;
    // Two team-mates ahead in the cone: 8 free, 6 marked by 16 at 400.
    put(8, 5000.0f, 2500.0f);
    put(6, 2500.0f, -300.0f);
    put(16, 2500.0f, -700.0f);
    player(8)->ai.passGrade = 9;
    player(6)->ai.passGrade = 9;
    EXPECT_EQ(cpuFindReceiver(holder(), 0, 0, 0x2000), 8);

    // Equal scores: the nearer wins.
    put(16, 13000.0f, 0.0f);
    EXPECT_EQ(cpuFindReceiver(holder(), 0, 0, 0x2000), 6);

    // Grade 0 is found only with kind 255.
    player(6)->ai.passGrade = 0;
    player(8)->ai.passGrade = 0;
    EXPECT_EQ(cpuFindReceiver(holder(), 0, 0, 0x2000), 255);
    EXPECT_EQ(cpuFindReceiver(holder(), 0, 1, 0x2000), 255);
    EXPECT_EQ(cpuFindReceiver(holder(), 0, 255, 0x2000), 6);

    // Kind 240: 4000 away is found whatever his grade or marker, 4100 is not.
    put(6, 13000.0f, 2000.0f);
    put(8, 4000.0f, 0.0f);
    put(16, 4100.0f, 0.0f);
    EXPECT_EQ(cpuFindReceiver(holder(), 0, 240, 0x2000), 8);
    put(8, 4100.0f, 0.0f);
    EXPECT_EQ(cpuFindReceiver(holder(), 0, 240, 0x2000), 255);

    // Another player's grading gives no receiver.
    put(8, 4000.0f, 0.0f);
    aiScratch.passEvalId[0] = 8;
    EXPECT_EQ(cpuFindReceiver(holder(), 0, 240, 0x2000), 255);
}

TEST_F(OnBall, ReceiverSearchKindOneLooksFourFramesAhead)
{
    place(0.0f, 0.0f);
    aiScratch.passEvalId[0] = 7;
    // Drifting into the cone: out of it 2 and 4 frames ahead, in it at 6.
    put(8, 3000.0f, 1500.0f);
    player(8)->velZ = -50.0f;
    player(8)->ai.passGrade = 9;
    EXPECT_EQ(cpuFindReceiver(holder(), 0, 0, 0x1000), 8);
    EXPECT_EQ(cpuFindReceiver(holder(), 0, 1, 0x1000), 255);

    // The nearest opponent must be 1024 away 2 frames ahead, 512 at 4, and
    // is not looked at 6 frames ahead.
    player(8)->velZ = 0.0f;
    struct Case {
        float opponentZ;
        int   kind, found;
    } cases[] = {{700.0f, 1, 8}, {400.0f, 1, 255}, {400.0f, 0, 8}};
    for (const Case &c : cases) {
        put(8, 3000.0f, 0.0f);
        put(16, 3000.0f, c.opponentZ);
        EXPECT_EQ(cpuFindReceiver(holder(), 0, c.kind, 0x1000), c.found) << c.opponentZ << " kind " << c.kind;
    }
}

// The pass evaluators bound a single coordinate as it is: half a unit past
// the bound already rejects (only differences of two players and the
// bounds written on an int() are truncated).
TEST_F(OnBall, PassEvaluatorsBoundASingleCoordinateWithoutTruncating)
{
    matchState.defenceLineX[1] = 11000.0f;
    // A long ball 7000 ahead to a team-mate at the edge of the 10265 bound.
    for (auto [x, expect] : {std::pair{10265.0f, 1}, std::pair{10265.5f, 0}}) {
        place(x - 7000.0f, 0.0f);
        put(9, x, 0.0f);
        EXPECT_EQ(cpuEvalLongBall(holder(), player(9), 0), expect) << x;
    }
    // The release of a planned pass by a holder at the edge of the 9241
    // bound: a sure chance to a team-mate behind him with nobody ahead.
    word(7, 5, 127u);
    put(9, -13000.0f, 0.0f);
    for (auto [x, expect] : {std::pair{9241.0f, 1}, std::pair{9241.5f, 0}}) {
        place(x, 0.0f);
        put(8, x - 2600.0f, 2000.0f);
        PlayerObject *p = holder();
        p->ai.positionSense = 99;
        p->facing = p->playerAngle[8];
        p->aiWork[2] = 8;
        EXPECT_EQ(cpuReleasePlannedPass(p, player(8), 0), expect) << x;
    }
    // A wing pass 1500 ahead and 3000 across to a team-mate out wide: his
    // |z| must lie in 4392-7961.
    for (auto [z, expect] : {std::pair{4392.0f, 1}, std::pair{4391.5f, 0}, std::pair{7961.0f, 1},
                             std::pair{7961.5f, 0}}) {
        place(3000.0f, z - 3000.0f);
        put(8, 4500.0f, z);
        holder()->facing = holder()->playerAngle[8];
        EXPECT_EQ(cpuEvalWingPass(holder(), player(8)), expect) << z;
    }
}

// Which grades each kind of search accepts: 0 only the widest search, 1-3
// all but kinds 1 and 2, 4-6 all but kind 2, above 9 none; kind 240 looks
// at no grade.
TEST_F(OnBall, ReceiverSearchGradesByKind)
{
    place(0.0f, 0.0f);
    aiScratch.passEvalId[0] = 7;
    put(8, 3000.0f, 0.0f);
    const int kinds[] = {0, 1, 2, 255, 240};
    const struct {
        int grade;
        bool found[5];
    } rows[] = {
        {0, {false, false, false, true, true}},  {1, {true, false, false, true, true}},
        {3, {true, false, false, true, true}},   {4, {true, true, false, true, true}},
        {6, {true, true, false, true, true}},    {7, {true, true, true, true, true}},
        {9, {true, true, true, true, true}},     {10, {false, false, false, false, true}},
    };
    for (const auto &r : rows) {
        player(8)->ai.passGrade = static_cast<uint8_t>(r.grade);
        for (int k = 0; k < 5; k++)
            EXPECT_EQ(cpuFindReceiver(holder(), 0, kinds[k], 0x2000), r.found[k] ? 8 : 255)
                << "grade " << r.grade << " kind " << kinds[k];
    }
}

TEST_F(OnBall, LookAheadGrades)
{
    place(0.0f, 0.0f);
    holder()->actState = ACT_ST_FREE_RUN;   // n = 4
    struct Case {
        float x;
        int   grade;
    } cases[] = {{1536.0f, 9}, {4000.0f, 9}, {8192.0f, 9}, {8193.0f, 0}, {1535.0f, 0}};
    for (const Case &c : cases) {
        put(8, c.x, 0.0f);
        cpuGradePassOptions(holder());
        EXPECT_EQ(player(8)->ai.passGrade, c.grade) << c.x;
        EXPECT_EQ(aiScratch.passEvalId[0], 7);
        EXPECT_EQ(holder()->ai.passGrade, 0);
    }
    // An opponent on the line short of him: no pass.
    put(8, 2000.0f, 0.0f);
    put(16, 600.0f, 0.0f);
    cpuGradePassOptions(holder());
    EXPECT_EQ(player(8)->ai.passGrade, 0);
}

// One opponent against the lane to a team-mate 4000 ahead, straight along
// the holder's run (grade 9, margin 0): the tolerance of a 4000 pass is 18
// (between 22 at 3072 and 18 at 4096), widened by a passer of vision 0 to
// S = 18 x 19 / 10 = 34.  Within 1024 of the holder the opponent kills the
// lane up to e 34 and doubts it twice up to 40; short of three quarters of
// the pass (3000) the bounds are 17, 27 and 40; up to 512 beyond the
// receiver a double doubt up to 17 and a single one up to 30; farther out
// nothing.  Short of 192 beyond the receiver an opponent less than 8 off
// the line kills it whatever the bounds.
TEST_F(OnBall, LookAheadLaneDoubtsByTheOpponentsDistanceAndAngle)
{
    const struct { float dist, diff; int grade; } cases[] = {
        {800.0f, 34.5f, 0},  {800.0f, 35.5f, 3},  {800.0f, 40.5f, 3},  {800.0f, 41.5f, 9},
        {2000.0f, 17.5f, 0}, {2000.0f, 18.5f, 3}, {2000.0f, 27.5f, 3}, {2000.0f, 28.5f, 6},
        {2000.0f, 40.5f, 6}, {2000.0f, 41.5f, 9},
        {4100.0f, 7.5f, 0},  {4100.0f, 8.5f, 3},
        {4300.0f, 17.5f, 3}, {4300.0f, 18.5f, 6}, {4300.0f, 30.5f, 6}, {4300.0f, 31.5f, 9},
        {4600.0f, 4.5f, 9},
    };
    for (const auto &c : cases) {
        place(1000.0f, 0.0f);
        holder()->actState = ACT_ST_FREE_RUN;
        put(8, 5000.0f, 0.0f);
        float a = c.diff / 256.0f * 6.2831853f;
        put(16, 1000.0f + c.dist * std::cos(a), -c.dist * std::sin(a));
        cpuGradePassOptions(holder());
        EXPECT_EQ(player(8)->ai.passGrade, c.grade) << c.dist << " at " << c.diff;
    }
}

// The base grade and the lane margin by the pass's angle off the holder's
// run, for a team-mate 3000 away (tolerance 22 x 19 / 10 = 41): below 24
// grade 9 with margin 0, below 48 grade 9 with margin 2, below 80 grade 8,
// beyond it 7.  An opponent 2000 out, 21 off the pass, is inside the kill
// bound (S x 5 / 10) only with the margin (41 gives 20, 43 gives 21); one
// 800 out, 43 off, only with all of it (S itself).
TEST_F(OnBall, LookAheadBaseGradeByTheAngleOffTheRun)
{
    const struct { float mateDiff, oppDist, oppOff; int grade; } cases[] = {
        {23.5f, 0.0f, 0.0f, 9},    {24.5f, 0.0f, 0.0f, 9},    {47.5f, 0.0f, 0.0f, 9},  {48.5f, 0.0f, 0.0f, 8},
        {79.5f, 0.0f, 0.0f, 8},    {80.5f, 0.0f, 0.0f, 7},    {23.5f, 2000.0f, 21.5f, 3}, {24.5f, 2000.0f, 21.5f, 0},
        {23.5f, 800.0f, 43.5f, 3}, {24.5f, 800.0f, 43.5f, 0},
    };
    for (const auto &c : cases) {
        place(1000.0f, 0.0f);
        holder()->actState = ACT_ST_FREE_RUN;
        float m = c.mateDiff / 256.0f * 6.2831853f;
        put(8, 1000.0f + 3000.0f * std::cos(m), -3000.0f * std::sin(m));
        float o = (c.mateDiff + c.oppOff) / 256.0f * 6.2831853f;
        if (c.oppDist > 0.0f)
            put(16, 1000.0f + c.oppDist * std::cos(o), -c.oppDist * std::sin(o));
        else
            put(16, 13000.0f, 0.0f);
        cpuGradePassOptions(holder());
        EXPECT_EQ(player(8)->ai.passGrade, c.grade) << c.mateDiff << " " << c.oppDist;
    }
}

TEST_F(OnBall, LookAheadWhileMeetingAPassFollowsTheFlightUpToTwentyFour)
{
    place(0.0f, 0.0f);
    holder()->actState = ACT_ST_MEET_PASS;
    ballObject.kindCountdown = 30;
    // Running on at 20 a frame: 24 frames take the first to 8192 (the
    // longest pass), 4 would leave the second short of 1536.
    for (float x : {7712.0f, 1100.0f}) {
        put(8, x, 0.0f);
        player(8)->velX = 20.0f;
        cpuGradePassOptions(holder());
        EXPECT_EQ(player(8)->ai.passGrade, 9) << x;
    }
}

TEST_F(OnBall, GradesStayWithinZeroToNineInPlay)
{
    for (int f = 0; f < 200; f++) {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = player(id);
            p->posX = static_cast<float>((id * 3571 + f * 977) % 24000 - 12000);
            p->posZ = static_cast<float>((id * 1931 + f * 613) % 16000 - 8000);
            p->velX = static_cast<float>((id + f) % 40 - 20);
            p->velZ = static_cast<float>((id * f) % 40 - 20);
        }
        ballAt(player(1 + f % 22)->posX, player(1 + f % 22)->posZ);
        gameSettings.matchFrame += 1;
        perceive();
        cpuGradePassOptions(player(1 + f % 22));
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            ASSERT_LE(player(id)->ai.passGrade, 9);
    }
}

TEST_F(OnBall, OpenManPassGoesByTheReceiversGrade)
{
    // The opponents all behind the play: every lane to goal is open.
    for (int id = 13; id <= 22; id++)
        player(id)->posX = -12000.0f;
    matchState.defenceLineX[1] = 12000.0f;
    struct Case {
        int grade, passed;
    } cases[] = {{9, 1}, {8, 1}, {4, 0}, {1, 0}, {0, 0}};
    for (const Case &c : cases) {
        place(0.0f, 0.0f);
        put(8, 3000.0f, 500.0f);
        player(8)->ai.passGrade = static_cast<uint8_t>(c.grade);
        EXPECT_EQ(cpuTryOpenManPass(holder()), c.passed) << c.grade;
        if (c.passed) {
            EXPECT_EQ(cpuPlanReceiver(holder()), 8);
        }
    }
}

TEST_F(OnBall, PassChainGivesNoPassInAttackModes3And6And13OrOnAnothersTurn)
{
    // A free team-mate graded 9 just ahead: the chain passes to him unless
    // the attack mode or the evaluator's turn refuses the whole chain.
    for (int id = 13; id <= 22; id++)
        player(id)->posX = -12000.0f;
    matchState.defenceLineX[1] = 12000.0f;
    const struct { int mode, evalId, passed; } cases[] = {
        {0, 7, 1}, {12, 7, 1}, {3, 7, 0}, {6, 7, 0}, {13, 7, 0}, {0, 5, 0},
    };
    for (const auto &c : cases) {
        place(0.0f, 0.0f);
        holder()->aiWork[2] = 0;
        put(8, 3000.0f, 500.0f);
        player(8)->ai.passGrade = 9;
        aiScratch.attackMode[0] = static_cast<uint8_t>(c.mode);
        aiScratch.passEvalId[0] = static_cast<uint8_t>(c.evalId);
        EXPECT_EQ(cpuTryPassOptions(holder(), 0), c.passed) << c.mode << " " << c.evalId;
        EXPECT_EQ(cpuPlanReceiver(holder()), c.passed ? 8 : 0) << c.mode;
    }
}

TEST_F(OnBall, RunnerPassGoesToTheLowestIdOfTheRunnersFacingTheirWay)
{
    // Two runners ahead of a holder in his own half, one each side, the
    // opponents all behind the play.  The pass evaluator's turn belongs to
    // another player, so only the runner pass can play the ball.
    for (int id = 13; id <= 22; id++)
        player(id)->posX = -12000.0f;
    matchState.defenceLineX[1] = 12000.0f;
    // Runner 8's x: his squared distance plus 512 squared must stay within
    // 4608 squared (about 4580 away): 4090 is 4546 away, 4150 4605.
    const struct { float x8; int facing8, facing9, passed, receiver; } cases[] = {
        {2300.0f, 0, 0, 1, 8},      {2300.0f, 0x8000, 0, 1, 9}, {2300.0f, 0, 0x8000, 1, 8},
        {2300.0f, 0x8000, 0x8000, 0, 0}, {4090.0f, 0, 0, 1, 8},   {4150.0f, 0, 0, 1, 9},
    };
    word(7, 5, 1u << 28);   // no vision draw for the runner pass
    for (const auto &c : cases) {
        place(-200.0f, 0.0f);
        PlayerObject *p = holder();
        p->aiWork[2] = 0;
        aiScratch.passEvalId[0] = 3;
        aiScratch.attackMode[0] = 0;
        const int facing[2] = {c.facing8, c.facing9};
        for (int k = 0; k < 2; k++) {
            PlayerObject *t = player(8 + k);
            t->aimDir = 0;
            t->facing = t->heading = static_cast<uint16_t>(facing[k]);
            put(8 + k, k ? 2300.0f : c.x8, k ? -1500.0f : 1500.0f);
        }
        EXPECT_EQ(cpuTryPassOptions(p, 0), c.passed) << c.x8 << " " << c.facing8 << " " << c.facing9;
        if (c.passed) {
            EXPECT_EQ(cpuPlanReceiver(p), c.receiver);
            EXPECT_EQ(cpuPlanParamW(p), 64);   // both lanes wide open
        }
    }
}

TEST_F(OnBall, LongBallDrawIsMadeWhateverTheHoldersState)
{
    // Nobody to pass to and the run turned away from the play direction:
    // the chain ends at the long ball's last test in every state, and the
    // long ball's odds draw is made before the state refuses it.
    for (int id = 13; id <= 22; id++)
        player(id)->posX = -12000.0f;
    matchState.touchCount = 8;   // past the dribble's first touches
    uint32_t after[3] = {};
    const uint8_t states[3] = {ACT_ST_STAND, ACT_ST_DRIBBLE, ACT_ST_DASH};
    for (int k = 0; k < 3; k++) {
        place(0.0f, 0.0f);
        PlayerObject *p = holder();
        p->aimDir = 0x8000;
        p->actState = states[k];
        p->actSub = 0;
        aiScratch.passEvalId[0] = 7;
        aiScratch.attackMode[0] = 0;
        matchRandomSeed = 12345;
        EXPECT_EQ(cpuTryPassOptions(p, 0), 0) << k;
        after[k] = matchRandomSeed;
    }
    EXPECT_EQ(after[1], after[0]);
    EXPECT_EQ(after[2], after[0]);
}

// ---------------------------------------------------------------------------
// Plan 0.

TEST_F(OnBall, PlanChoiceBoxOrdersLongBallAndCalls)
{
    // In his own box: plan 12.
    place(-9000.0f, 1000.0f);
    aiScratch.attackMode[0] = 2;
    cpuPlanChoose(holder());
    EXPECT_EQ(holder()->aiWork[0], 12);

    // Two queued orders for him are followed on two consecutive frames.
    place(2000.0f, 3000.0f);
    aiScratch.attackMode[0] = 0;
    aiScratch.orderQueue[0][0][0] = 7;
    aiScratch.orderQueue[0][0][1] = 5;   // plan 3
    aiScratch.orderQueue[0][1][0] = 7;
    aiScratch.orderQueue[0][1][1] = 4;   // plan 13
    cpuPlanChoose(holder());
    EXPECT_EQ(holder()->aiWork[0], 3);
    cpuPlanChoose(holder());
    EXPECT_EQ(holder()->aiWork[0], 13);
    // An order for someone else wipes the queue's player ids.
    aiScratch.orderQueue[0][0][0] = 8;
    aiScratch.orderQueue[0][2][0] = 7;
    cpuPlanChoose(holder());
    for (auto &e : aiScratch.orderQueue[0])
        EXPECT_EQ(e[0], 255);

    // Attack modes 1 and 15 draw from 0: d2 > 2048² takes the long ball.
    for (uint8_t mode : {1, 15}) {
        place(-2000.0f, 3000.0f);
        put(16, -2000.0f + 2100.0f, 3000.0f);
        aiScratch.attackMode[0] = mode;
        aiScratch.lineReceiverFlag = 1;
        cpuPlanChoose(holder());
        EXPECT_EQ(holder()->aiWork[0], 14) << int(mode);
        put(16, -2000.0f + 2000.0f, 3000.0f);
        place(-2000.0f, 3000.0f);
        aiScratch.lineReceiverFlag = 1;
        cpuPlanChoose(holder());
        EXPECT_NE(holder()->aiWork[0], 14) << int(mode);
    }

    // Calls at level 0 never switch the plan.
    place(0.0f, 0.0f);
    holder()->aiWork[0] = 2;
    holder()->ai.callCooldown = holder()->ai.callRetry = 0;
    for (int n = 0; n < 40; n++) {
        cpuPlanAnswerCall(holder());
        EXPECT_EQ(holder()->aiWork[0], 2);
    }
    // A level-3 call from a team-mate near him is answered with plan 10.
    put(8, 2000.0f, 0.0f);
    player(8)->ballRequestLevel = 3;
    holder()->ai.callRetry = 0;
    cpuPlanAnswerCall(holder());
    EXPECT_EQ(holder()->aiWork[0], 10);
    EXPECT_EQ(holder()->aiWork[2], 8);
}

// A pressed-forward holder with room around him keeps the ball from the
// second half on only with a lead of three, or of two with a runner's skill
// flag, and only within 256 frames of his side's plan count: he keeps plan 0
// with the parameter 2 and nothing else runs this frame; otherwise the
// attack-mode table hands him plan 1.
TEST_F(OnBall, KeepBallNeedsALeadOfThreeOrTwoWithTheFlag)
{
    const struct {
        int lead;
        uint32_t word5;
        int32_t frames;
        bool keeps;
    } cases[] = {{1, 1u << 27, 0, false}, {2, 0, 0, false},     {2, 1u << 27, 0, true}, {2, 1u << 28, 0, true},
                 {3, 0, 0, true},         {3, 0, 255, true},    {3, 0, 256, false}};
    gameSettings.currentPeriod = 1;
    aiScratch.tacticsTicks = 255;
    for (const auto &c : cases) {
        matchStats.team[0].word[0] = static_cast<int16_t>(c.lead);
        matchStats.team[1].word[0] = 0;
        word(7, 5, c.word5);
        put(13, 5000.0f, 0.0f);   // far enough, but in his lane
        place(0.0f, 0.0f);
        ASSERT_EQ(gkTieScore(0) - gkTieScore(1), c.lead);
        aiScratch.attackMode[0] = 2;
        aiScratch.holderPlanFrames[0] = c.frames;
        aiScratch.lineReceiverFlag = 0;
        cpuPlanChoose(holder());
        EXPECT_EQ(holder()->aiWork[0], c.keeps ? 0 : 1) << c.lead << " " << c.word5 << " " << c.frames;
        EXPECT_EQ(holder()->aiWork[1] == 2, c.keeps) << c.lead << " " << c.word5 << " " << c.frames;
    }
    matchStats.team[0].word[0] = 0;
}

TEST_F(OnBall, OwnBoxSendsHimToPlanTwelveOnlyInsideItsBounds)
{
    // Attack mode 2 gives plan 1 from the table; inside his own box
    // (s x < -8089, |z| < 2600) plan 12 is taken and the table never runs.
    // Long after the kick-off, so no back pass follows.
    const struct { float x, z; int plan; } cases[] = {
        {-9000.0f, 2500.0f, 12}, {-9000.0f, -2500.0f, 12}, {-9000.0f, 2700.0f, 1},
        {-9000.0f, -2700.0f, 1}, {-8150.0f, 0.0f, 12},     {-8000.0f, 0.0f, 1},
    };
    aiScratch.tacticsTicks = 255;
    for (const auto &c : cases) {
        place(c.x, c.z);
        aiScratch.attackMode[0] = 2;
        cpuPlanChoose(holder());
        EXPECT_EQ(holder()->aiWork[0], c.plan) << c.x << " " << c.z;
    }
}

TEST_F(OnBall, CallGatesByLevelAndTheCallBookkeeping)
{
    // The plans a call of level 1, 2 and 3 may interrupt.
    for (int plan = 0; plan <= 15; plan++) {
        holder()->aiWork[0] = plan;
        bool low = plan <= 2 || plan == 5 || plan == 10 || plan == 11 || plan == 14;
        bool mid = plan <= 2 || (plan >= 4 && plan <= 11) || plan == 14;
        EXPECT_EQ(cpuCallGateLow(holder()), low ? 1 : 0) << plan;
        EXPECT_EQ(cpuCallGateMid(holder()), mid ? 1 : 0) << plan;
        EXPECT_EQ(cpuCallGateHigh(holder()), 1) << plan;
    }

    // A level-1 call while he is in plan 3 is refused, and retried on the
    // third frame; a higher call is taken at once.
    place(0.0f, 0.0f);
    put(8, 2000.0f, 0.0f);
    PlayerAiBlock &a = holder()->ai;
    a.callCooldown = a.callRetry = 0;
    player(8)->ballRequestLevel = 1;
    holder()->aiWork[0] = 3;
    cpuPlanAnswerCall(holder());
    EXPECT_EQ(a.callRefusedLevel, 1);
    EXPECT_EQ(a.callRefusedId, 8);
    EXPECT_EQ(a.callRetry, 1);
    cpuPlanAnswerCall(holder());
    EXPECT_EQ(a.callRetry, 2);
    cpuPlanAnswerCall(holder());   // past 2: considered (and refused) again
    EXPECT_EQ(a.callRetry, 1);
    player(8)->ballRequestLevel = 3;
    cpuPlanAnswerCall(holder());
    EXPECT_EQ(holder()->aiWork[0], 10);
    EXPECT_EQ(a.callAnsweredLevel, 3);
    EXPECT_EQ(a.callCooldown, 1);

    // After an answered call the next is considered on the tenth frame.
    int frames = 0;
    do {
        holder()->aiWork[0] = 2;
        cpuPlanAnswerCall(holder());
        frames++;
    } while (holder()->aiWork[0] == 2 && frames < 20);
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(holder()->aiWork[0], 10);
}

// ---------------------------------------------------------------------------
// Starts and tests.

// A plain kick (mode 0) to a team-mate of id 1 to 9 standing within 1792
// of his side's back line, the distance truncated, marks the line receiver;
// a far one, id 10, another mode or the 0x10 button leave the mark clear.
TEST_F(OnBall, KickToABackLineReceiverMarksTheLine)
{
    struct Row {
        const char *name;
        int         id;
        float       dx;   // from the back line
        int         mode, button, flag;
    };
    const Row rows[] = {
        {"1791.9 ahead of the line", 8, 1791.9f, 0, 0x20, 1},
        {"1791.9 behind the line", 8, -1791.9f, 0, 0x20, 1},
        {"1792 ahead of the line", 8, 1792.0f, 0, 0x20, 0},
        {"id 10 on the line", 10, 0.0f, 0, 0x20, 0},
        {"mode 1 on the line", 8, 0.0f, 1, 0x80, 0},
        {"button 0x10 on the line", 8, 0.0f, 0, 0x10, 0},
    };
    matchState.defenceLineX[0] = -6000.0f;
    for (const Row &r : rows) {
        place(0.0f, 0.0f);
        put(r.id, -6000.0f + r.dx, 500.0f);
        aiScratch.lineReceiverFlag = 1 - r.flag;
        cpuKickStart(holder(), r.id, r.mode, r.button);
        EXPECT_EQ(aiScratch.lineReceiverFlag, r.flag) << r.name;
    }
}

// The pressed holder's chance at goal after a long chain of passes is drawn
// only in the opponents' half with the chain above 2 x plan level + 3; with
// the alert latch set nothing else after it draws.
TEST_F(OnBall, PressedHolderDrawsForTheLongChainOnlyWhereItCounts)
{
    struct Row {
        const char *name;
        float       x;
        uint8_t     chain;
        bool        draws;
    };
    const Row rows[] = {
        {"own half, long chain", -3000.0f, 10, false},
        {"opponents' half, chain 5 at level 1", 3000.0f, 5, false},
        {"opponents' half, chain 6 at level 1", 3000.0f, 6, true},
    };
    for (const Row &r : rows) {
        place(r.x, 0.0f);
        holder()->actState = ACT_ST_STAND;
        aiScratch.attackMode[0] = 0;
        aiScratch.deepAttackFlag[0] = 0;
        cpuSides.holderUnpressed[0] = 0;
        matchState.defenceLineX[0] = r.x;   // no back-line test in step 2
        aiScratch.planLevel = 1;
        aiScratch.passChainCount[0] = r.chain;
        aiScratch.alertLatch = 1;
        uint32_t before = mtRandomSeedGet();
        EXPECT_EQ(cpuPassUnderPressure(holder()), 0) << r.name;
        EXPECT_EQ(mtRandomSeedGet() != before, r.draws) << r.name;
    }
}

// Room to carry on (the last test before the forward passes): the radius
// is the margin g + 1024, and 768 more when the opponent nearest the ball
// is pressing (state 15).  An opponent straight ahead at g + 1024 + 640 is
// inside it only when he presses; with room the holder stops there and
// nothing more is drawn.
TEST_F(OnBall, PressedHolderHasRoomToCarryOnUnlessAPresserIsWithinTheWiderRadius)
{
    for (auto [state, blocked] : {std::pair{ACT_ST_PRESS, true}, std::pair{ACT_ST_STAND, false}}) {
        place(-3000.0f, 0.0f);   // his own half: no draws before the test
        holder()->actState = ACT_ST_STAND;
        aiScratch.attackMode[0] = 0;
        aiScratch.deepAttackFlag[0] = 1;   // mode 0: no lanes of the modes 1 and 2
        aiScratch.holderPlanFrames[0] = 0;
        aiScratch.alertLatch = 0;
        cpuSides.holderUnpressed[0] = 0;
        matchState.defenceLineX[0] = -3000.0f;
        int32_t band = cpuPlayDepthBand(holder()->id);
        float g = band <= 1 ? 512.0f : band == 2 ? 256.0f : 0.0f;   // z 0: the narrow margins
        player(20)->actState = static_cast<uint8_t>(state);
        put(20, -3000.0f + g + 1024.0f + 640.0f, 0.0f);
        ASSERT_EQ(aiNearestToBall(1), 20);   // the side's first chaser
        uint32_t before = mtRandomSeedGet();
        int32_t r = cpuPassUnderPressure(holder());
        if (!blocked) {
            EXPECT_EQ(r, 0);
        }
        EXPECT_EQ(mtRandomSeedGet() != before, blocked) << "opponent state " << int(state);
    }
}

// The one-two goes through the last team-mate in id order who is graded
// above 4, within 8192 of both, with free lanes on to the final receiver.
TEST_F(OnBall, OneTwoGoesThroughTheLastQualifyingMate)
{
    const struct {
        uint8_t grade5, grade6, grade8;
        int32_t middle;
    } rows[] = {{5, 5, 5, 8}, {5, 5, 4, 6}, {4, 4, 4, 0}};
    for (const auto &r : rows) {
        place(0.0f, 0.0f);
        put(9, 3000.0f, 0.0f);
        put(5, 1500.0f, 1500.0f);
        put(6, 1500.0f, -1500.0f);
        put(8, 1500.0f, 2500.0f);
        player(5)->ai.passGrade = r.grade5;
        player(6)->ai.passGrade = r.grade6;
        player(8)->ai.passGrade = r.grade8;
        player(9)->ai.passGrade = 9;   // the final receiver is not his own middle man
        aiScratch.orderQueue[0][0][0] = 255;
        EXPECT_EQ(cpuOneTwoStart(holder(), 9), r.middle ? 1 : 0) << r.middle;
        if (r.middle) {
            EXPECT_EQ(aiScratch.orderQueue[0][0][0], r.middle);
            EXPECT_EQ(aiScratch.orderQueue[0][0][1], 1);
            EXPECT_EQ(aiScratch.orderQueue[0][0][2], 9);
            EXPECT_EQ(holder()->aiWork[0], 10);
            EXPECT_EQ(holder()->aiWork[1], 1);
            EXPECT_EQ(holder()->aiWork[2], r.middle);
        } else {
            EXPECT_EQ(aiScratch.orderQueue[0][0][0], 255);
        }
    }
}

TEST_F(OnBall, KickStartsAndClearance)
{
    place(0.0f, 0.0f);
    put(8, 3000.0f, 0.0f);
    holder()->inputHeld = 0x2;
    aiScratch.passChainCount[0] = 6;
    cpuKickStart(holder(), 8, 0xFE, 0x10);
    EXPECT_EQ(holder()->inputHeld, 0x1000u);
    EXPECT_EQ(aiPassTargetId(holder()), 255);
    EXPECT_EQ(holder()->inputPressed, 0x10u);
    EXPECT_EQ(aiScratch.passChainCount[0], 3);   // raised by one, then halved

    // A free lane: toward the target (+x, bits 0x2); blocked within 1024 in
    // a 32-wide cone: along his move direction (facing +z, bits 0x4).
    place(0.0f, 0.0f);
    holder()->facing = 0xC000;
    cpuKickStart(holder(), 8, 0, 0x20);
    EXPECT_EQ(holder()->inputHeld & 0xF, 0x2u);
    EXPECT_EQ(aiPassTargetId2(holder()), 0);
    put(16, 800.0f, 0.0f);
    cpuKickStart(holder(), 8, 0, 0x20);
    EXPECT_EQ(holder()->inputHeld & 0xF, 0x4u);
    EXPECT_EQ(holder()->inputPressed, 0x20u);

    // The kicking states take the target and the mode as their receiver and
    // kick kind: a lofted pass (button 0x80, mode 1) to player 8.
    place(0.0f, 0.0f);
    holder()->act.passReceiver = 255;
    holder()->act.kickKind = 0;
    cpuKickStart(holder(), 8, 1, 0x80);
    EXPECT_EQ(holder()->act.passReceiver, 8);
    EXPECT_EQ(holder()->act.kickKind, 1);

    // The clearance test is 0 in the other half, whatever the danger.
    place(9000.0f, 0.0f);
    put(16, 9100.0f, 0.0f);
    EXPECT_EQ(cpuClearTest(holder()), 0);
    // A pass start applies the plan word to the input whatever it holds.
    // (the switch to plan 10 clears the plan word first).
    holder()->aiWork[3] = 0x9;
    holder()->inputHeld = 0x2;
    cpuPassStart(holder(), 8, 64, 2);
    EXPECT_EQ(holder()->inputHeld, 0u);
    EXPECT_EQ(aiScratch.passStyle[0], 2);
    EXPECT_EQ(holder()->aiWork[0], 10);
    EXPECT_EQ(holder()->aiWork[2], 8);
}

// In his own box with an opponent within 1024 (turned away from him) the
// holder clears while no live team-mate is graded 4 or better, and never
// while the play lies in the opponents' half.
TEST_F(OnBall, ClearanceInTheOwnBoxWhileNoTeamMateIsGradedFour)
{
    struct Case {
        float   ballX;
        uint8_t grade;
        int32_t clear;
    } cases[] = {{-8960.0f, 3, 1}, {-8960.0f, 4, 0}, {5000.0f, 3, 0}};
    for (const Case &c : cases) {
        place(-9000.0f, 0.0f);
        ballAt(c.ballX, 0.0f);
        player(16)->heading = 0;
        put(16, -8500.0f, 300.0f);
        player(5)->ai.passGrade = c.grade;
        matchState.lastTouchers[0] = 0;
        EXPECT_EQ(cpuClearTest(holder()), c.clear) << c.ballX << " grade " << int(c.grade);
    }
}

// The own box of the clearance rule ends 8089 from the middle, measured as
// it is; the touchline rule's |z| > 7065 takes z truncated to a whole unit
// (a holder at 7065.9 facing out is not held back and clears from the
// opponent running at him).
TEST_F(OnBall, ClearanceBoxAndTouchlineBounds)
{
    struct Case {
        float x, z;
        uint16_t facing, oppHeading;
        float oppDz;
        int32_t clear;
    } const cases[] = {
        {-8089.5f, 0.0f, 0x0000, 0x0000, 300.0f, 1}, {-8088.5f, 0.0f, 0x0000, 0x0000, 300.0f, 0},
        {-8000.0f, 7066.0f, 0xB000, 0x4000, 300.0f, 0}, {-8000.0f, 7065.9f, 0xB000, 0x4000, 300.0f, 1},
    };
    for (const Case &c : cases) {
        place(c.x, c.z);
        holder()->facing = holder()->heading = c.facing;
        ballAt(c.x + 40.0f, c.z);
        player(16)->heading = c.oppHeading;
        put(16, c.x + (c.z == 0.0f ? 500.0f : 0.0f), c.z + c.oppDz);
        player(5)->ai.passGrade = 3;
        matchState.lastTouchers[0] = 0;
        EXPECT_EQ(cpuClearTest(holder()), c.clear) << c.x << " " << c.z;
    }
}

// A holder with the keeper close in the lane toward the post nearer his
// facing goes to the shot plan's routine 2 when far enough out and central
// enough; nearer the centre line he shoots at once.
TEST_F(OnBall, ShotStartAimsAtThePostNearerHisFacing)
{
    const struct {
        float x, z, blockX, blockZ;
        int plan, param;
    } cases[] = {
        // Near post 26/256 off his facing, far post 45/256: only the near
        // post's lane is within the test's 32.
        {12000.0f, 2000.0f, 12586.0f, 1576.0f, 13, 2},
        {7300.0f, 0.0f, 8000.0f, 50.0f, 13, 2},
        {7100.0f, 0.0f, 7800.0f, 50.0f, 0, 0},   // not beyond 7193: struck now
        {7193.0f, 0.0f, 7893.0f, 50.0f, 0, 0},
        {7193.5f, 0.0f, 7893.5f, 50.0f, 13, 2},  // beyond it by a fraction: the x is not truncated
    };
    for (const auto &c : cases) {
        place(c.x, c.z);
        put(12, c.blockX, c.blockZ);
        holder()->inputPressed = 0;
        holder()->aiWork[0] = 5;
        cpuShotStart(holder(), 0);
        EXPECT_EQ(holder()->aiWork[0], c.plan) << c.x;
        EXPECT_EQ(holder()->aiWork[1], c.param) << c.x;
        EXPECT_EQ(holder()->inputPressed, c.plan ? 0u : 0x40u) << c.x;
    }
}

TEST_F(OnBall, RunMovesNeedLevelTwoAndRunOutTheirWindow)
{
    place(-5000.0f, 0.0f);   // play in his defending band: only the continuation runs
    holder()->speed = 1000;
    for (uint8_t level : {0, 1}) {
        aiScratch.planLevel = level;
        aiScratch.holdCounter[0] = 2;
        EXPECT_EQ(cpuCutInWanted(holder()), 0);
        EXPECT_EQ(aiScratch.holdCounter[0], 2);
    }
    aiScratch.planLevel = 3;
    aiScratch.holdCounter[0] = 1;
    for (int frame = 1; frame <= 4; frame++) {
        aiScratch.holdCounter[0] += 1;   // the dispatcher's count
        holder()->inputHeld = 0;
        EXPECT_EQ(cpuCutInWanted(holder()), 1) << frame;
        EXPECT_EQ(holder()->inputHeld, 0x2002u) << frame;   // along play direction, dashing
        EXPECT_EQ(aiScratch.holdCounter[0], frame < 4 ? frame + 1 : 0) << frame;
    }
    EXPECT_EQ(cpuCutInWanted(holder()), 0);
}

// A diagonal runs three frames after its start code, turned 0x2000 from the
// outward or inward angle toward his play direction, then ends.
TEST_F(OnBall, DiagonalMovesRunThreeFramesTowardTheirSide)
{
    place(-5000.0f, 2000.0f);   // only the continuation runs
    holder()->speed = 1000;
    aiScratch.planLevel = 3;
    auto bits = [](int angle) {
        PlayerObject *q = player(3);
        q->inputHeld = 0;
        aiInputSetDirection(q, angle, 1);
        return q->inputHeld;
    };
    // z >= 0: outward is 0xC000 (turned to 0xE000), inward 0x4000 (0x2000).
    for (auto [start, angle] : {std::pair{17, 0xE000}, std::pair{33, 0x2000}}) {
        aiScratch.holdCounter[0] = static_cast<uint8_t>(start);
        for (int frame = 1; frame <= 4; frame++) {
            aiScratch.holdCounter[0] += 1;   // the dispatcher's count
            holder()->inputHeld = 0;
            EXPECT_EQ(cpuCutInWanted(holder()), frame < 4 ? 1 : 0) << start << " " << frame;
            if (frame < 4) {
                EXPECT_EQ(holder()->inputHeld, bits(angle)) << start << " " << frame;
            }
        }
        EXPECT_EQ(aiScratch.holdCounter[0], 0) << start;
    }
}

// A sprint started by the continuation runs along his facing from its start
// code on; it is not taken for the end of a turn back.
TEST_F(OnBall, SprintStartedInTheContinuationRunsAlongFacing)
{
    place(-5000.0f, 0.0f);   // only the continuation runs
    holder()->facing = 0x4000;   // across the pitch
    holder()->speed = 1000;
    put(16, -5000.0f, 400.0f);   // pressed from behind, clear of his lanes
    aiScratch.planLevel = 3;
    aiScratch.holdCounter[0] = 0;
    holder()->inputHeld = 0;
    EXPECT_EQ(cpuCutInWanted(holder()), 1);
    EXPECT_EQ(aiScratch.holdCounter[0], 129);
    EXPECT_EQ(holder()->inputHeld, 0x2001u);   // along his facing, dashing
}

// Near the end line, chased from behind by a faster opponent, the holder
// turns back (kind 4): the bold flag (bit 31 of ability word 3) decides it
// at once, yet the rule's draw is made all the same.
TEST_F(OnBall, TurnBackNearTheEndLineDrawsEvenWhenTheFlagDecides)
{
    uint32_t after[2] = {};
    for (uint32_t bold : {0u, 1u}) {
        matchRandomSeed = 12345;
        aiScratch.planLevel = 4;
        aiScratch.attackMode[0] = 0;
        word(7, 3, bold << 31);
        place(9500.0f, 4500.0f);
        PlayerObject *p = holder();
        p->actState = ACT_ST_DASH;
        p->speed = 1000;
        put(20, 9300.0f, 4500.0f);   // the opposing chaser close behind him
        player(20)->speed = 3000;
        int32_t kind = cpuCutInKind(p);
        if (bold) {
            EXPECT_EQ(kind, 4);
        } else {
            EXPECT_TRUE(kind == 3 || kind == 4) << kind;
        }
        after[bold] = matchRandomSeed;
    }
    EXPECT_EQ(after[1], after[0]);
}

TEST_F(OnBall, TrickKindTwoRunsElevenFramesFromTwenty)
{
    struct Case {
        float z;
        int   frames, pushes;
    } cases[] = {{-8000.0f, 11, 2}, {8000.0f, 1, 0}, {7450.0f, 1, 0}, {7449.0f, 11, 2}};   // nearer: side flag clear
    for (const Case &c : cases) {
        place(3000.0f, c.z);
        aiScratch.trickFrames[0] = 0;
        cpuTrickRun(holder(), 2);   // the start, from a plan
        EXPECT_EQ(aiScratch.trickFrames[0], c.frames == 11 ? 20 : 10);
        int frames = 0, pushes = 0;
        while (aiScratch.trickFrames[0] != 0 && frames < 100) {   // the dispatcher's frames
            cpuTrickRun(holder(), aiScratch.trickKind[0]);
            aiScratch.trickFrames[0] -= 1;
            frames++;
            if (holder()->stickLevel == 1) {
                pushes++;
                EXPECT_EQ(holder()->stickAngle, static_cast<uint16_t>(holder()->facing - 0x4000));
            }
        }
        EXPECT_EQ(frames, c.frames) << c.z;
        EXPECT_EQ(pushes, c.pushes) << c.z;
    }
}

// Kind 7 starts at 200 and, with an owner, presses dash on the frames whose
// counter has an odd tens digit (on for ten, off for ten); a holder who
// stops ends it.
TEST_F(OnBall, TrickKindSevenDashesTenOnTenOffUntilTheHolderStops)
{
    place(3000.0f, 0.0f);
    PlayerObject *p = holder();
    p->speed = 3000;
    aiScratch.trickFrames[0] = 0;
    cpuTrickRun(p, 7);
    ASSERT_EQ(aiScratch.trickFrames[0], 200);
    int on = 0;
    for (int k = 0; k < 50; k++) {   // counters 200 down to 151
        int f = aiScratch.trickFrames[0];
        p->inputHeld = 0;
        cpuTrickRun(p, aiScratch.trickKind[0]);
        EXPECT_EQ(p->inputHeld == 0x2000u, (f / 10) % 2 == 1) << f;
        on += p->inputHeld == 0x2000u;
        aiScratch.trickFrames[0] -= 1;
    }
    EXPECT_EQ(on, 29);
    p->speed = 0;
    cpuTrickRun(p, aiScratch.trickKind[0]);
    EXPECT_EQ(aiScratch.trickFrames[0], 0);
}

// A trick that ends itself on a dispatcher frame (kind 7 on a holder who
// has stopped, kind 10 with an opponent close) leaves no trick running: the
// counter stays at 0 and the plan word is cleared, so the next frame's plan
// decides for the holder instead of the ended trick running on.
TEST_F(OnBall, TrickEndedByItsOwnStepLeavesNoTrickRunning)
{
    struct Case {
        int32_t kind;
        uint8_t state;
        float   opponentX;
    } cases[] = {{7, 0, 9000.0f}, {10, 2, 3300.0f}};
    for (const Case &c : cases) {
        place(3000.0f, 0.0f);
        put(16, c.opponentX, 200.0f);
        perceive();
        PlayerObject *p = holder();
        p->speed = 0;
        p->actState = c.state;
        p->actSub = 0;
        p->actPending = ACT_NO_STATE;
        p->cpuCapable = 1;
        aiScratch.trickKind[0] = static_cast<uint8_t>(c.kind);
        aiScratch.trickFrames[0] = 30;
        cpuPlanFlagsW(p) = 0x2000;
        cpuPlanDispatch(p);
        EXPECT_EQ(aiScratch.trickFrames[0], 0) << c.kind;
        EXPECT_EQ(cpuPlanFlagsW(p), 0) << c.kind;
    }
}

// The feint decision's last chance near the goal: once its first test sends
// it to the list of conditions for the turning trick (kind 8), the list's
// draw is made whatever the conditions before it say.  A dribbler deep in
// the opponents' half, turned 36 from the goal and 20 from his play
// direction, with an opponent 700 along his facing: the list is reached (an
// opponent within 768); the side's facing-away byte stops it early, yet the
// stream of draws moves on by the same amount.
TEST_F(OnBall, FeintLastChanceDrawsItsListDrawWhereverTheListStops)
{
    uint32_t after[2] = {};
    for (uint8_t away : {0, 1}) {
        matchRandomSeed = 12345;
        PlayerObject *p = lastChanceScene(700.0f);
        ASSERT_GE(mtAngleDiff8(p->facing, p->attackGoalAngle), 33);
        ASSERT_EQ(cpuPlayInAttackBand3(p), 1);
        aiScratch.holderFacingAway[0] = away;
        aiScratch.trickFrames[0] = 0;
        int32_t started = cpuFeintTry(p);
        if (away) {
            EXPECT_EQ(started, 0);
        }
        after[away] = matchRandomSeed;
    }
    EXPECT_EQ(after[1], after[0]);
}

// The same last chance, its list not reached: with an opponent 900 along his
// facing (in the lane ahead, none within 768) a successful first draw starts
// the turning trick at once, and the list's draw is not made.  Against the
// scene with the opponent at 700, where the list is always reached (the
// facing-away byte stops it), the stream is one draw shorter.
TEST_F(OnBall, FeintLastChanceSkipsTheListAndItsDrawWhenTheFirstTestPasses)
{
    auto feint = [&](float dist, uint32_t seed, uint32_t *after) {
        matchRandomSeed = seed;
        PlayerObject *p = lastChanceScene(dist);
        aiScratch.holderFacingAway[0] = 1;
        aiScratch.trickFrames[0] = 0;
        aiScratch.trickKind[0] = 0;
        int32_t started = cpuFeintTry(p);
        *after = matchRandomSeed;
        return started;
    };
    int found = 0;
    for (uint32_t seed = 1; seed < 40000 && found < 3; seed++) {
        uint32_t far = 0, nearer = 0;
        if (!feint(900.0f, seed, &far))
            continue;
        found++;
        EXPECT_EQ(aiScratch.trickKind[0], 8) << seed;
        EXPECT_EQ(feint(700.0f, seed, &nearer), 0) << seed;
        matchRandomSeed = far;
        mtRandom(2);
        EXPECT_EQ(matchRandomSeed, nearer) << seed << ": the list's draw was made though the list was not reached";
    }
    EXPECT_EQ(found, 3) << "no seed found whose first draw succeeds";
}

// One running frame of the tricks that steer by the input word: the side
// offset by z (+0x4000 within 5160 of the axis, else toward his own flank's
// side: + for side 0 at z >= 0), the dash state that stops kind 5's
// sidestep, kind 6's dash across, kind 10's turn, kind 11 by speed, kind 12.
TEST_F(OnBall, TrickFramesWriteTheirDirectionsAndButtons)
{
    auto bits = [](int angle, int dash) {
        PlayerObject *q = player(3);
        q->inputHeld = 0;
        aiInputSetDirection(q, angle & 0xffff, dash);
        return q->inputHeld;
    };
    const struct {
        int32_t kind;
        float z;
        int32_t speed;
        uint8_t state;
        uint32_t want;
    } rows[] = {
        {5, 0.0f, 5000, ACT_ST_FREE_RUN, bits(0x4000, 0) | 0x4000u},
        {5, 6000.0f, 5000, ACT_ST_FREE_RUN, bits(0x4000, 0) | 0x4000u},
        {5, -6000.0f, 5000, ACT_ST_FREE_RUN, bits(0xC000, 0) | 0x4000u},
        {5, -5160.9f, 5000, ACT_ST_FREE_RUN, bits(0x4000, 0) | 0x4000u},   // 5160 once truncated
        {5, -5161.0f, 5000, ACT_ST_FREE_RUN, bits(0xC000, 0) | 0x4000u},
        {5, 0.0f, 4095, ACT_ST_FREE_RUN, bits(0, 0)},
        {5, 0.0f, 5000, ACT_ST_DASH, bits(0, 0)},
        {6, 1000.0f, 0, ACT_ST_FREE_RUN, bits(0x4000, 1)},
        {6, -1000.0f, 0, ACT_ST_FREE_RUN, bits(0xC000, 1)},
        {10, 0.0f, 0, ACT_ST_STAND, bits(0x8000, 0)},
        {11, 0.0f, 2047, ACT_ST_FREE_RUN, bits(0, 0)},
        {11, 0.0f, 2048, ACT_ST_FREE_RUN, 0x4000u},
        {12, 0.0f, 0, ACT_ST_FREE_RUN, 0x3000u},
    };
    for (const auto &r : rows) {
        place(3000.0f, r.z);
        PlayerObject *p = holder();
        p->speed = r.speed;
        p->actState = r.state;
        p->actSub = 0;
        p->inputHeld = 0;
        aiScratch.holderSpecialRequest[0] = 0;
        aiScratch.trickFrames[0] = 3;   // running: no start
        cpuTrickRun(p, r.kind);
        EXPECT_EQ(p->inputHeld, r.want) << r.kind << " z " << r.z << " speed " << r.speed;
        EXPECT_EQ(aiScratch.trickFrames[0], 3) << r.kind;
    }
}

// Kind 9's running frame turns the sidestep round near the end line: beyond
// 12185 (truncated) and aimed within 48 of the sidestep, it goes the other
// way; slower than 4096 the holder just runs along his facing.
TEST_F(OnBall, TrickKindNineTurnsItsSidestepRoundNearTheEndLine)
{
    auto bits = [](int angle) {
        PlayerObject *q = player(3);
        q->inputHeld = 0;
        aiInputSetDirection(q, angle & 0xffff, 0);
        return q->inputHeld;
    };
    const struct {
        float x;
        int32_t aim, speed;
        uint32_t want;
    } rows[] = {
        {12500.0f, 0x4000, 5000, bits(0xC000) | 0x4000u},
        {12185.9f, 0x4000, 5000, bits(0x4000) | 0x4000u},
        {12500.0f, 0x0000, 5000, bits(0x4000) | 0x4000u},   // aimed 64 off the sidestep
        {12500.0f, 0x4000, 4095, bits(0)},
    };
    for (const auto &r : rows) {
        place(r.x, 0.0f);
        PlayerObject *p = holder();
        p->aimDir = static_cast<uint16_t>(r.aim);
        p->speed = r.speed;
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 0;
        p->inputHeld = 0;
        aiScratch.holderSpecialRequest[0] = 0;
        aiScratch.trickFrames[0] = 3;   // running
        cpuTrickRun(p, 9);
        EXPECT_EQ(p->inputHeld, r.want) << r.x << " aim " << r.aim << " speed " << r.speed;
        EXPECT_EQ(aiScratch.trickKind[0], 9) << r.x;
    }
}

// Kind 8 counts its five frames before the table: the first frame already
// holds the stick along his facing, and it turns 0x2000 a frame until it
// points backwards.
TEST_F(OnBall, TrickKindEightTurnsTheStickToBackwardsOverFiveFrames)
{
    place(3000.0f, 0.0f);
    PlayerObject *p = holder();
    p->facing = 0x1000;
    aiScratch.trickFrames[0] = 0;
    for (int32_t k = 0; k < 5; k++) {
        cpuTrickRun(p, 8);
        EXPECT_EQ(aiScratch.trickFrames[0], 5 - k);
        EXPECT_EQ(p->stickAngle, static_cast<uint16_t>(0x1000 + 0x2000 * k)) << k;
        EXPECT_EQ(p->stickLevel, 4) << k;
        aiScratch.trickFrames[0] -= 1;
    }
}

// The turn-back test: running free, not beyond 12057 back, within 7705 of
// the axis, with an owner, turned 48 or more from the goal, faster than 2048.
TEST_F(OnBall, TurnBackTestByItsSixConditions)
{
    const struct {
        float x, z;
        int32_t facing, speed, owned;
        uint8_t state;
        int32_t want;
    } rows[] = {
        {3000, 0, 48 * 256, 2049, 1, ACT_ST_FREE_RUN, 1},  {3000, 0, 48 * 256 - 1, 2049, 1, ACT_ST_FREE_RUN, 0},
        {3000, 0, 48 * 256, 2048, 1, ACT_ST_FREE_RUN, 0},  {3000, 0, 48 * 256, 2049, 0, ACT_ST_FREE_RUN, 0},
        {3000, 0, 48 * 256, 2049, 1, ACT_ST_DRIBBLE, 0},   {-12057, 0, 48 * 256, 2049, 1, ACT_ST_FREE_RUN, 1},
        {-12058, 0, 48 * 256, 2049, 1, ACT_ST_FREE_RUN, 0}, {3000, 7705, 0xC000, 2049, 1, ACT_ST_FREE_RUN, 1},
        {3000, 7706, 0xC000, 2049, 1, ACT_ST_FREE_RUN, 0},
    };
    for (const auto &r : rows) {
        place(r.x, r.z);
        PlayerObject *p = holder();
        p->facing = static_cast<uint16_t>(p->attackGoalAngle + r.facing);
        p->speed = r.speed;
        p->actState = r.state;
        matchState.ballOwnerId = r.owned ? p->id : 0;
        EXPECT_EQ(cpuTurnBackTest(p), r.want) << r.x << "," << r.z << " facing +" << r.facing << " speed " << r.speed;
    }
}

TEST_F(OnBall, NoWingPlayOrCrossOffARestartKick)
{
    place(12700.0f, 5000.0f);
    holder()->actState = ACT_ST_FREE_RUN;
    for (uint16_t kind : {3, 4, 6, 7}) {
        ballObject.contactKind = kind;
        EXPECT_EQ(cpuWingPlayTest(holder()), 0);
        EXPECT_EQ(cpuCrossDecide(holder()), 0);
        EXPECT_EQ(holder()->inputPressed, 0u);
    }
    // Beyond 12569 in state 1, facing exactly along play: answered at once,
    // 1 when pressed from behind within 1024.
    ballObject.contactKind = 0;
    player(2)->posX = 12000.0f;   // a team-mate in the attack box keeps the test alive
    EXPECT_EQ(cpuWingPlayTest(holder()), 0);
    put(16, 12000.0f, 5000.0f);
    EXPECT_EQ(cpuWingPlayTest(holder()), 1);
    EXPECT_EQ(holder()->posX, 12700.0f);
    // Wide means 2344 or more from the long axis.
    for (float z : {2343.0f, 2344.0f}) {
        place(12700.0f, z);
        put(16, 12000.0f, z);
        EXPECT_EQ(cpuWingPlayTest(holder()), z >= 2344.0f ? 1 : 0) << z;
    }
}

// The computer level's bound on wing play: at level 0 a holder short of
// 9241 is turned away before any draw, at level 1 short of 8217, from level
// 2 on only the later gates apply (a holder who passes them draws for his
// cross desire).
TEST_F(OnBall, WingPlayLevelBoundComesBeforeAnyDraw)
{
    const struct {
        uint8_t level;
        float x;
        bool draws;
    } rows[] = {
        {0, 9240.0f, false}, {0, 9241.0f, true}, {1, 8216.0f, false}, {1, 8217.0f, true}, {2, 7000.0f, true},
    };
    for (const auto &r : rows) {
        aiScratch.planLevel = r.level;
        place(r.x, 5000.0f);
        holder()->actState = ACT_ST_FREE_RUN;
        mtRandomSeedSet(777);
        cpuWingPlayTest(holder());
        EXPECT_EQ(mtRandomSeedGet() != 777u, r.draws) << int(r.level) << " " << r.x;
        EXPECT_EQ(holder()->posX, r.x);
    }
}

// Turning back at the end line: only 5160 or more from the long axis; on
// his foot's flank facing along play he turns about (1, plan 3 step 2) when
// the way back is free, else toward the goal from the reverse of play
// (2, plan 3 step 5) when that way is free, with the goal side blocked.
TEST_F(OnBall, EndLineTurnBackByTheWayThatIsFree)
{
    place(12000.0f, -5159.0f);
    int32_t g0 = holder()->attackGoalAngle;   // the goal side blocked: he would turn
    put(16, 12000.0f + static_cast<float>(mtCosMul(g0, 1000)), -5159.0f + static_cast<float>(mtSinMul(g0, 1000)));
    mtRandomSeedSet(777);
    EXPECT_EQ(cpuEndLineTurnBack(holder()), 0);
    EXPECT_EQ(mtRandomSeedGet(), 777u);   // before the foot gate's draw

    place(12000.0f, -6000.0f);
    int32_t g = holder()->attackGoalAngle;
    put(16, 12000.0f + static_cast<float>(mtCosMul(g, 1000)), -6000.0f + static_cast<float>(mtSinMul(g, 1000)));
    EXPECT_EQ(cpuEndLineTurnBack(holder()), 1);
    EXPECT_EQ(holder()->aiWork[0], 3);
    EXPECT_EQ(holder()->aiWork[1], 2);
    EXPECT_EQ(cpuPlanCountdownW(holder()), 32);

    // The way straight back blocked, 22.5 degrees off it away from the
    // turn toward the goal.
    place(12000.0f, -6000.0f);
    int32_t o = mtAngleTurnToward(g, 0x8000, 0x2000) & 0xffff;
    int32_t off = (0x8000 + (0x8000 - o) / 2) & 0xffff;
    put(17, 12000.0f + static_cast<float>(mtCosMul(off, 1000)), -6000.0f + static_cast<float>(mtSinMul(off, 1000)));
    EXPECT_EQ(cpuEndLineTurnBack(holder()), 2);
    EXPECT_EQ(holder()->aiWork[1], 5);

    put(17, 13000.0f, 0.0f);
    put(16, 13000.0f, 700.0f);     // the goal side free again: no turn
    place(12000.0f, -6000.0f);
    EXPECT_EQ(cpuEndLineTurnBack(holder()), 0);
}

// Every random draw the cross-kind choice names in a condition is made
// whenever the condition is reached, so the number of draws on a path does
// not hang on the other terms of the condition: with three tall team-mates
// in the attack zone, three in the attack box short of it, or none near,
// the choice uses the match stream alike.
TEST_F(OnBall, CrossKindDrawsDoNotHangOnTheMatesUpfield)
{
    const struct {
        float x;
        int32_t box;
    } rows[] = {{-13000.0f, 0}, {8500.0f, 3}, {9500.0f, 3}};
    for (int id = 2; id <= 4; id++)
        word(id, 10, 40u << 26);   // 188 tall: never a short target
    int differing = 0;
    for (uint32_t k = 1; k <= 300; k++) {
        uint32_t seed = k * 2654435761u, after[3];
        uint8_t kind[3];
        for (int i = 0; i < 3; i++) {
            for (int id = 2; id <= 4; id++)
                put(id, rows[i].x, -1000.0f * static_cast<float>(id - 1));
            place(9000.0f, 6000.0f);
            holder()->actState = ACT_ST_FREE_RUN;
            ASSERT_EQ(aiCountMatesInAttackBox(holder(), 0), rows[i].box);
            mtRandomSeedSet(seed);
            cpuCrossKindChoose(holder());
            after[i] = mtRandomSeedGet();
            kind[i] = aiPassTargetId2(holder());
        }
        EXPECT_EQ(after[0], after[1]) << seed;
        EXPECT_EQ(after[0], after[2]) << seed;
        differing += kind[0] != kind[1];
    }
    EXPECT_GT(differing, 0);   // the box test was reached
}

// ---------------------------------------------------------------------------
// In a computer match.

namespace {

struct PlayWatch {
    uint32_t badGrades = 0, badPlans = 0, kicks = 0, lastPlan = 0, switches = 0;
};

void watchPlay(uint32_t, void *ctx)
{
    PlayWatch *w = static_cast<PlayWatch *>(ctx);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        w->badGrades += p->ai.passGrade > 9;
        if (p->aiBehaviour == 12 && (p->aiWork[0] < 0 || p->aiWork[0] > 15))
            w->badPlans++;
        if (p->aiBehaviour == 12 && matchState.ballOwnerId == id && (p->inputPressed & 0xF0))
            w->kicks++;
    }
    uint8_t o = matchState.ballOwnerId;
    if (o >= 1 && o <= 22 && motPlayers[o].aiBehaviour == 12) {
        uint32_t plan = static_cast<uint32_t>(motPlayers[o].aiWork[0]);
        w->switches += plan != w->lastPlan;
        w->lastPlan = plan;
    }
}

}  // namespace

TEST(OnBallMatch, HoldersChoosePlansAndKeepGradesInRange)
{
    static CpuMatchReport report;
    PlayWatch w;
    for (uint32_t seed = 1; seed <= 4; seed++) {
        ASSERT_TRUE(runnerCpuMatchStart(seed, 60));
        runnerCpuMatchPlay(3600, &report, watchPlay, &w);
    }
    EXPECT_EQ(w.badGrades, 0u);
    EXPECT_EQ(w.badPlans, 0u);
    // Plan 0 hands the holders working plans, and kicks are started.
    EXPECT_GT(w.switches, 0u);
    EXPECT_GT(w.kicks, 0u);
    uint32_t working = 0;
    for (int c = 1; c < 16; c++)
        working += report.planFrames[c];
    EXPECT_GT(working, 0u);
}

// The holder in his own area who does not own the ball clears when it comes
// faster than 0x5000 within 40 frames of the last touch.
TEST_F(OnBall, ClearanceOfAFastBallArrivingInTheOwnArea)
{
    struct Case {
        bool owns;
        int32_t speed;
        uint8_t frames;
        int32_t clear;
    } const cases[] = {{false, 0x5001, 39, 1}, {false, 0x5000, 39, 0}, {false, 0x5001, 40, 0}, {true, 0x5001, 39, 0}};
    for (const Case &c : cases) {
        place(-11000.0f, 0.0f);
        matchState.ballOwnerId = c.owns ? holder()->id : 0;
        matchState.lastTouchers[0] = 0;
        matchState.touchCount = c.frames;
        ballObject.speed = c.speed;
        EXPECT_EQ(cpuClearTest(holder()), c.clear) << c.owns << " " << c.speed << " " << int(c.frames);
    }
}

// An opponent runs at a ball player when one within 400 heads less than
// 64/256 of a turn off straight at him (64 itself is no threat): 2; any
// other ball player 1; a player who is not a ball player 0.
TEST_F(OnBall, TackleThreatOfAnOpponentRunningAtHim)
{
    struct Case {
        float x;
        uint16_t heading;
        bool owns;
        int32_t threat;
    } const cases[] = {
        {390.0f, 0x8000, true, 2}, {410.0f, 0x8000, true, 1}, {390.0f, 0x8000 + 0x3E00, true, 2},
        {390.0f, 0x8000 + 0x4000, true, 1}, {390.0f, 0x8000 + 0x4100, true, 1}, {390.0f, 0x8000, false, 0},
    };
    for (const Case &c : cases) {
        place(0.0f, 0.0f);
        player(16)->heading = c.heading;
        put(16, c.x, 0.0f);
        matchState.ballOwnerId = c.owns ? holder()->id : 0;
        EXPECT_EQ(cpuTackleThreat(holder()), c.threat) << c.x << " heading " << c.heading;
    }
}

// The holder must act now when an opponent is less than 0x400000 (2048
// squared) farther from the ball than he is, or when the ball lies beyond
// 13209 from the middle.
TEST_F(OnBall, HurryWhenAnOpponentIsNearlyAsNearTheBall)
{
    struct Case {
        uint32_t extra;
        int32_t hurry;
        float ballX;
    } const cases[] = {{0x3FFFFF, 1, 40.0f}, {0x400000, 0, 40.0f}, {0x400000, 1, 13210.0f}, {0x400000, 0, 13209.9f}};
    for (const Case &c : cases) {
        place(0.0f, 0.0f);
        ballAt(c.ballX, 0.0f);
        cpuPlanCountdownW(holder()) = 10;
        for (int id = 12; id < MOT_ACTOR_COUNT; id++)
            player(id)->ballDistSq = 0x7000000;
        holder()->ballDistSq = 0x1000;
        player(16)->ballDistSq = 0x1000 + c.extra;
        EXPECT_EQ(cpuHurryTest(holder()), c.hurry) << std::hex << c.extra << std::dec << " ball " << c.ballX;
    }
}

// The ball at his reach frame is within reach when it is higher than one
// unit below his reach height, -144 x height / 183 rounded down (heights
// grow downward): -143 for a player of 183, -116 for one of 148.
TEST_F(OnBall, BallWithinReachBelowHisReachHeight)
{
    struct Case {
        uint32_t tall;   // bits 26-31 of ability word 10: height 148 + tall
        float y;
        int32_t reach;
    } const cases[] = {{35, -143.5f, 0}, {35, -142.5f, 1}, {0, -116.5f, 0}, {0, -115.5f, 1}};
    for (const Case &c : cases) {
        place(0.0f, 0.0f);
        word(holder()->id, 10, c.tall << 26);
        ballAt(2000.0f, 0.0f);
        matchState.ballOwnerId = 0;
        ballObject.predY[30] = c.y;
        ballObject.reachFrame = 30;
        actStoreReachPlan(holder());
        EXPECT_EQ(aiBallWithinReach(holder()), c.reach) << c.tall << " " << c.y;
    }
}

// Below the higher levels, outside his own box: from 7449 out an opponent
// within 768 makes him clear; from 9241 out the lanes ahead must be free
// to 1536, 1152 and 768, and 512 farther while the ball is loose; and with
// the side's holder facing away on the back line, the opponents' chaser
// within 256 x b (b = 9 when the team's first value draws, else 6) does.
TEST_F(OnBall, ClearanceFartherOutByTheLowLevelsRules)
{
    struct Case {
        const char *what;
        float x;
        int opp;           // the opponent placed
        float oppDx, oppDz;
        bool owned;
        uint8_t away, first;   // the holder facing away; the team value drawn for b
        int32_t clear;
    } const cases[] = {
        {"within 768 beyond 7449", -7449.5f, 16, 0.0f, 700.0f, true, 0, 0, 1},
        {"within 768 at 7449", -7449.0f, 16, 0.0f, 700.0f, true, 0, 0, 0},
        {"lane blocked at 2000, the ball loose", -9500.0f, 16, 2000.0f, 0.0f, false, 0, 0, 1},
        {"lane free at 2000, the ball owned", -9500.0f, 16, 2000.0f, 0.0f, true, 0, 0, 0},
        {"lanes checked beyond 9241", -9241.5f, 16, 2000.0f, 0.0f, false, 0, 0, 1},
        {"lanes not checked at 9241", -9241.0f, 16, 2000.0f, 0.0f, false, 0, 0, 0},
        {"chaser within 256 x 9", -6500.0f, 20, 0.0f, 2200.0f, true, 1, 100, 1},
        {"chaser 2303 away, within 256 x 9", -6500.0f, 20, 0.0f, 2303.0f, true, 1, 100, 1},
        {"chaser 2304 away, at 256 x 9", -6500.0f, 20, 0.0f, 2304.0f, true, 1, 100, 0},
        {"chaser beyond 256 x 6", -6500.0f, 20, 0.0f, 2200.0f, true, 1, 0, 0},
    };
    const uint8_t keep4 = cpuTeamValues(holder())[4], keep5 = cpuTeamValues(holder())[5];
    for (const Case &c : cases) {
        place(c.x, 0.0f);
        aiScratch.planLevel = 0;
        aiScratch.holderFacingAway[0] = c.away;
        matchState.defenceLineX[0] = c.x;
        g_teamTactics[aiTeam(holder())].tacticRow[4] = c.first;
        g_teamTactics[aiTeam(holder())].tacticRow[5] = 0;
        player(c.opp)->heading = 0x4000;   // across, not at him
        put(c.opp, c.x + c.oppDx, c.oppDz);
        matchState.ballOwnerId = c.owned ? holder()->id : 0;
        ballObject.speed = 0;
        player(5)->ai.passGrade = 4;
        matchState.lastTouchers[0] = 0;
        EXPECT_EQ(cpuClearTest(holder()), c.clear) << c.what;
    }
    g_teamTactics[aiTeam(holder())].tacticRow[4] = keep4;
    g_teamTactics[aiTeam(holder())].tacticRow[5] = keep5;
    aiScratch.holderFacingAway[0] = 0;
}

// Far out by a touchline, a holder turned more than 72/256 of a turn off his
// play direction and within 40 of facing out over the line never clears;
// turned less far off it he clears from an opponent running at him.
TEST_F(OnBall, NoClearanceFacingOutOverTheNearTouchline)
{
    struct Case {
        uint16_t facing;
        int32_t clear;
    } const cases[] = {{0xB000, 0}, {0xD000, 1}};
    for (const Case &c : cases) {
        place(-8000.0f, 7500.0f);
        holder()->facing = holder()->heading = c.facing;
        player(16)->heading = 0x4000;   // straight at him
        put(16, -8000.0f, 7800.0f);
        matchState.lastTouchers[0] = 0;
        EXPECT_EQ(cpuClearTest(holder()), c.clear) << std::hex << c.facing;
    }
}

// The special button is pressed for a run turned more than 16/256 and less
// than 48/256 off his facing; with an opponent within 3072 (and none within
// 512) only by a chance of 40 per cent for a player with the flag, 10 for
// one without.
TEST_F(OnBall, SpecialPressByTheTurnAndItsChance)
{
    struct Turn {
        int32_t turn;
        int32_t press;
    } const turns[] = {{0x1000, 0}, {0x1100, 1}, {0x2F00, 1}, {0x3000, 0}};
    for (const Turn &t : turns) {
        place(0.0f, 0.0f);
        aiScratch.planLevel = 1;
        holder()->attackGoalAngle = 0;
        EXPECT_EQ(cpuSpecialPressWanted(holder(), t.turn), t.press) << std::hex << t.turn;
    }
    struct Chance {
        uint32_t flag;
        int lo, hi;   // presses in 400 tries
    } const chances[] = {{1u << 31, 130, 190}, {0, 20, 60}};
    for (const Chance &c : chances) {
        place(0.0f, 0.0f);
        aiScratch.planLevel = 1;
        holder()->attackGoalAngle = 0;
        word(holder()->id, 3, c.flag);
        put(16, 0.0f, -2000.0f);
        int pressed = 0;
        for (int i = 0; i < 400; i++)
            pressed += cpuSpecialPressWanted(holder(), 0x2000);
        EXPECT_GE(pressed, c.lo) << c.flag;
        EXPECT_LE(pressed, c.hi) << c.flag;
    }
}

// A team-mate counts as far ahead in the attacking third beyond 6169, ahead
// of the holder by more than 4095 and within 3624 of the middle (the draw
// always succeeds for the best passer).
TEST_F(OnBall, MateFarAheadInTheAttackingThird)
{
    struct Case {
        float qx, qz, px;
        int32_t far;
    } const cases[] = {
        {6170.0f, 0.0f, 0.0f, 1}, {6160.0f, 0.0f, 0.0f, 0}, {6170.0f, 3700.0f, 0.0f, 0}, {6170.0f, 0.0f, 2100.0f, 0},
    };
    word(7, 2, 127u << 21);
    for (const Case &c : cases) {
        place(c.px, 0.0f);
        put(9, c.qx, c.qz);
        EXPECT_EQ(cpuMateFarAheadTest(holder(), player(9)), c.far) << c.qx << " " << c.qz << " " << c.px;
    }
}

// With the play deep in his own half a turn of more than 72/256 off the play
// direction is too sharp, unless the side's holder faces away from goal.
TEST_F(OnBall, TurnTooSharpWithThePlayDeepInTheOwnHalf)
{
    struct Case {
        float x;
        int32_t angle;
        uint8_t away;
        int32_t sharp;
    } const cases[] = {
        {-11000.0f, 0x4900, 0, 1}, {-11000.0f, 0x4800, 0, 0}, {-11000.0f, 0xB700, 0, 1},
        {-11000.0f, 0x4900, 1, 0}, {0.0f, 0x4900, 0, 0},
    };
    for (const Case &c : cases) {
        place(c.x, 0.0f);
        aiScratch.holderFacingAway[0] = c.away;
        EXPECT_EQ(cpuTurnTooSharp(holder(), c.angle), c.sharp) << c.x << " " << std::hex << c.angle << " " << int(c.away);
    }
    aiScratch.holderFacingAway[0] = 0;
}

// The hold-up in the attacking third: with the two nearest opponents between
// him and the goal, the first closing in, the holder within 3112 of the
// middle presses the hold-up button; wider out he does not.
TEST_F(OnBall, HoldUpOnlyWithin3112OfTheMiddle)
{
    struct Case {
        float z;
        int32_t hold;
    } const cases[] = {{3100.0f, 1}, {3120.0f, 0}};
    word(7, 1, 100u << 21);
    for (const Case &c : cases) {
        place(7000.0f, c.z);
        aiScratch.holderPlanFrames[0] = 24;
        aiScratch.deepAttackFlag[0] = 0;
        matchState.shapeFrontX[0] = 0.0f;
        // Along his line to goal: the first 2600 away coming at him at 220 a
        // frame (1500 away five frames on), the second 3500 away.
        float dx = 13465.0f - 7000.0f, dz = -c.z, n = std::sqrt(dx * dx + dz * dz);
        dx /= n;
        dz /= n;
        player(20)->velX = -220.0f * dx;
        player(20)->velZ = -220.0f * dz;
        put(20, 7000.0f + 2600.0f * dx, c.z + 2600.0f * dz);
        put(21, 7000.0f + 3500.0f * dx, c.z + 3500.0f * dz);
        holder()->inputPressed = 0;
        EXPECT_EQ(cpuHoldUpWanted(holder()), c.hold) << c.z;
        EXPECT_EQ(holder()->inputPressed, c.hold ? 0x2000u : 0u) << c.z;
        player(20)->velX = player(20)->velZ = 0.0f;
    }
}

// The third-man pass: the first receiver F is the last free team-mate
// ahead; graded 5 or more he gets the ball, else a third man Q graded above
// 4 (the holder in the opponents' half) takes it with the order {Q, 1, F}
// queued; without one nothing is played.
TEST_F(OnBall, ThirdManPassGoesToTheFirstReceiverOrThroughAThirdMan)
{
    const struct { uint8_t gradeF, gradeQ; int passed, receiver; } cases[] = {
        {5, 0, 1, 9}, {9, 7, 1, 9}, {4, 0, 0, 0}, {4, 4, 0, 0}, {4, 5, 1, 8}, {3, 9, 1, 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "F " << int(c.gradeF) << " Q " << int(c.gradeQ));
        place(1000.0f, 0.0f);
        aiScratch.attackMode[0] = 2;
        aiScratch.passEvalId[0] = holder()->id;
        aiScratch.alertLatch = 0;
        aiScratch.orderQueue[0][0][0] = 255;
        put(8, 5000.0f, 3000.0f);   // Q: 5000 from the holder, 2693 from F
        put(9, 4000.0f, 500.0f);    // F: the later id of the two free mates ahead
        player(9)->ai.passGrade = c.gradeF;
        player(8)->ai.passGrade = c.gradeQ;
        ASSERT_EQ(cpuKeepRunning(holder()), 0);
        EXPECT_EQ(cpuTryThirdManPass(holder()), c.passed);
        EXPECT_EQ(holder()->aiWork[0], c.passed ? 10 : 0);
        if (c.passed) {
            EXPECT_EQ(holder()->aiWork[1], 1);
            EXPECT_EQ(holder()->aiWork[2], c.receiver);
        }
        const uint8_t *order = aiScratch.orderQueue[0][0];
        if (c.receiver == 8) {
            EXPECT_EQ(order[0], 8);
            EXPECT_EQ(order[1], 1);
            EXPECT_EQ(order[2], 9);
        } else {
            EXPECT_EQ(order[0], 255);
        }
    }
}

// The wide dribble starts for a holder beyond 4364.5 units of the middle
// whose run points back toward it with a free lane there, on either wing;
// never while the side's last wide dribble is still marked.
TEST_F(OnBall, WideDribbleStartsBeyondItsLineTowardTheMiddle)
{
    const struct { float z; uint16_t facing; uint8_t mark; int started; } cases[] = {
        {4365.0f, 0x4000, 0, 1},  {4364.0f, 0x4000, 0, 0},  {-4365.0f, 0xC000, 0, 1},
        {-4364.0f, 0xC000, 0, 0}, {4365.0f, 0x4000, 255, 0},
    };
    g_teamTactics[holder()->team & 1].tacticRow[6] = 200;   // every draw of 130 is below it
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "z " << c.z << " facing " << c.facing << " mark " << int(c.mark));
        place(0.0f, c.z);
        holder()->facing = holder()->heading = c.facing;
        aiScratch.attackMode[0] = 0;
        aiScratch.quickPassHold[0] = 0;
        aiScratch.alertLatch = 0;
        aiScratch.wideDribbleMark[0] = c.mark;
        put(8, 2000.0f, c.z > 0.0f ? -3000.0f : 3000.0f);   // the wide-run mate on the other wing
        ASSERT_NE(cpuWideRunAllowed(holder()), 0);
        EXPECT_EQ(cpuTryWideDribble(holder()), c.started);
        EXPECT_EQ(holder()->aiWork[0], c.started ? 14 : 0);
        EXPECT_EQ(aiScratch.wideDribbleMark[0], c.started ? 255 : c.mark);
    }
}

// A loose ball near him running out over the touchline is played on: only
// when the ball's path 64 frames ahead lies beyond 8729 does the tail mark
// its searches (the excluded receiver 0xff, which finding nobody leaves).
TEST_F(OnBall, EscapeTailPlaysOnALooseBallRunningOutOverTheTouchline)
{
    for (float far : {8730.0f, 8729.0f}) {
        SCOPED_TRACE(far);
        place(0.0f, 8200.0f);
        ballAt(500.0f, 8600.0f);
        for (int i = 64; i < BALL_PRED_FRAMES; i++)
            ballObject.predZ[i] = far;
        matchState.ballOwnerId = 0;
        aiScratch.planChanged[0] = 0;   // escape kind 1 finds nothing
        perceive();
        aiScratch.receiverExclude[0] = 5;
        EXPECT_EQ(cpuEscapePass(holder(), 1), 0);   // nobody to play it to
        EXPECT_EQ(aiScratch.receiverExclude[0], far > 8729.0f ? 0xff : 5);
    }
}
