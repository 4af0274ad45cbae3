// The goal celebration: the kind choice by score, time and preferences, and
// whole goal scenes with a forced kind: the scorer reaches his spot, his
// team-mates join him, nobody ends off the pitch, the conceding side reacts,
// and a rerun repeats every actor's sub-states.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <tuple>
#include <vector>

#include "prg/match/ball/ball.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/scenes/celebration/celeb_local.h"
#include "prg/scenes/goal_scene_pending.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "tools/match_standin/script_goal.h"
#include "tools/match_standin/standin.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tools/match_runner/runner_setup.h"
#include "tests/scenes/celeb_scene_once.h"
#include "tests/scenes/goal_scene_fixture.h"

namespace {

// ---------------------------------------------------------------------------
// Kind choice.

class CelebKind : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerSetup setup;
        ASSERT_TRUE(runnerSetup(setup));
        matchState.kickerId = 10;
        matchState.ownGoal = 0;
        matchState.goldenGoalFlag = 0;
        gameSettings.currentPeriod = 0;
        phsRecords.scene.celebPrevKind = 0;
        score(0, 0);
        celebrations(0, 0);
        goals(0);
    }
    static PlayerObject &scorerObj() { return motPlayers[10]; }
    static void score(int own, int other)
    {
        uint8_t t = scorerObj().team & 1;
        matchStats.team[t].word[0] = int16_t(own);
        matchStats.team[t ^ 1].word[0] = int16_t(other);
    }
    static void celebrations(uint32_t first, uint32_t second)
    {
        mtPlayerRecordOf(&scorerObj())->celebrations = (first << 4) | (second << 11);
    }
    static void goals(uint8_t n)
    {
        MatchPlayerStats *r = mtPlayerStatOf(10);
        ASSERT_NE(r, nullptr);
        std::memset(r->goalsBySlot, 0, sizeof r->goalsBySlot);
        r->goalsBySlot[0] = n;
    }
};

TEST_F(CelebKind, OwnGoalFirstGoalAndHatTrick)
{
    static const uint8_t kFirst[] = {13, 47, 17, 18, 65, 45, 5, 1};
    struct Case {
        const char *what;
        uint8_t own, other, ownGoal, hatTrick;
        uint32_t first;
    } cases[] = {
        {"own goal with preferences", 0, 1, 1, 1, 9},
        {"1-0 in the first half, no personal kind", 1, 0, 0, 0, 0},
        {"hat-trick, level", 3, 3, 0, 1, 9},
        {"hat-trick, ahead, second entry table-mapped", 3, 0, 0, 1, 1},
    };
    for (const Case &c : cases) {
        for (uint32_t seed = 1; seed <= 40; seed++) {
            SetUp();
            mtRandomSeedSet(seed);
            score(c.own, c.other);
            matchState.ownGoal = c.ownGoal;
            goals(c.hatTrick ? 3 : 1);
            celebrations(c.first, 0);
            uint8_t k = phsCelebKindPick();
            if (c.ownGoal)
                EXPECT_EQ(k, 25) << c.what;
            else if (c.first == 9)
                EXPECT_EQ(k, 34) << c.what;   // personal entry 9 is kind 34
            else if (c.first == 1)
                EXPECT_EQ(k, 76) << c.what;
            else
                EXPECT_NE(std::find(std::begin(kFirst), std::end(kFirst), k), std::end(kFirst))
                    << c.what << " " << int(k);
        }
    }
}

// The kick the goal's attack came from marks a special goal: a pass (21)
// always, a free kick (8) on half the draws, any other kick never.
TEST_F(CelebKind, ThePlayTheAttackCameFromMarksASpecialGoal)
{
    struct Case {
        uint8_t origin;
        int     lowest, highest;   // special goals over 40 seeds
    } cases[] = {{21, 40, 40}, {8, 1, 39}, {9, 0, 0}, {17, 0, 0}, {255, 0, 0}};
    for (const Case &c : cases) {
        matchState.kickOrigin = c.origin;
        int special = 0;
        for (uint32_t seed = 1; seed <= 40; seed++) {
            mtRandomSeedSet(seed);
            special += phsSpecialGoal();
        }
        EXPECT_GE(special, c.lowest) << int(c.origin);
        EXPECT_LE(special, c.highest) << int(c.origin);
    }
}

TEST_F(CelebKind, CategoryDrawsNeverRepeatTheLastKind)
{
    mtRandomSeedSet(7);
    uint8_t last = 255;
    int singles = 0;
    for (int goal = 0; goal < 1000; goal++) {
        // Scores and periods spread over every category.
        score(goal % 4, (goal / 4) % 4);
        gameSettings.currentPeriod = uint8_t(goal % 3);
        goals(uint8_t(goal % 5 == 0 ? 3 : 1));
        celebrations(0, 0);
        phsCelebKindChoose();
        uint8_t k = phsRecords.celebState.kind;
        ASSERT_LT(k, PHS_CELEB_KIND_NONE);
        // Kind 72 is the only kind of its category (a late deficit).
        if (k == last && k == PHS_CELEB_KIND_FETCH_BALL)
            singles++;
        else
            EXPECT_NE(k, last) << goal;
        EXPECT_EQ(phsRecords.scene.celebPrevKind, k);
        last = k;
    }
    (void)singles;
}

// The category by score and period decides the list a kind is drawn from,
// and the team-mates' group kind follows the same situation; a scorer with
// a personal kind and no hat-trick uses it four times in five.
// A scorer with a hat-trick and one personal celebration, his team not
// behind, always performs it: each entry of the personal table gives its
// kind, entries 2 and 45 one of their three, any other value the kind itself.
TEST_F(CelebKind, PersonalEntriesMapToTheirKinds)
{
    static const uint8_t kKind[48] = {0,  76, 0,  57, 36, 37, 40, 48, 43, 34, 67, 62, 61, 52, 53, 79,
                                      59, 60, 51, 58, 68, 56, 54, 50, 44, 63, 69, 78, 24, 80, 70, 49,
                                      77, 32, 46, 38, 42, 64, 83, 41, 55, 26, 39, 15, 19, 0,  75, 74};
    for (uint32_t v = 1; v <= 50; v++) {
        for (bool second : {false, true}) {
            SetUp();
            goals(3);
            score(3, 0);
            if (second)
                celebrations(0, v);
            else
                celebrations(v, 0);
            uint8_t k = phsCelebKindPick();
            if (v == 2)
                EXPECT_TRUE(k == 66 || k == 29 || k == 30) << int(k);
            else if (v == 45)
                EXPECT_TRUE(k >= 20 && k <= 22) << int(k);
            else
                EXPECT_EQ(k, v <= 47 ? kKind[v] : v) << v << (second ? " second" : " first");
        }
    }
}

TEST_F(CelebKind, SituationPicksTheCategoryAndGroupKind)
{
    static const uint8_t kFirst[] = {13, 47, 17, 18, 65, 45, 5, 1};
    static const uint8_t kSecondHalfFirst[] = {13, 47, 65, 45, 5, 1};
    static const uint8_t kLevel[] = {10, 13, 47, 11, 65, 12, 1, 73};
    static const uint8_t kOther[] = {71, 14, 16, 23, 45, 81, 5, 31};
    static const uint8_t kLateLead[] = {10, 82, 11, 12, 1};
    static const uint8_t kLateDeficit[] = {72};
    static const uint8_t kBehind[] = {33, 17, 18, 35, 72};
    struct Case {
        const char *what;
        uint8_t period, own, other;
        const uint8_t *kinds;
        size_t n;
        uint8_t groupLo, groupHi;
    };
    const Case cases[] = {
        {"1-0 in the first half", 0, 1, 0, kFirst, 8, 3, 5},
        {"1-0 in the second half", 1, 1, 0, kSecondHalfFirst, 6, 3, 5},
        {"2-2 in the second half", 1, 2, 2, kLevel, 8, 3, 5},
        {"2-2 in the first half", 0, 2, 2, kOther, 8, 3, 5},
        {"3-1 in the first half", 0, 3, 1, kOther, 8, 2, 4},
        {"2-1 in extra time", 2, 2, 1, kLateLead, 5, 5, 7},
        {"1-2 in extra time", 2, 1, 2, kLateDeficit, 1, 1, 1},
        {"0-2 in the first half", 0, 0, 2, kBehind, 5, 2, 4},
        {"0-3 in the first half", 0, 0, 3, kBehind, 5, 1, 1},
    };
    for (const Case &c : cases) {
        for (uint32_t seed = 1; seed <= 30; seed++) {
            SetUp();
            mtRandomSeedSet(seed);
            gameSettings.currentPeriod = c.period;
            score(c.own, c.other);
            uint8_t k = phsCelebKindPick();
            EXPECT_NE(std::find(c.kinds, c.kinds + c.n, k), c.kinds + c.n) << c.what << ": kind " << int(k);
            uint8_t g = phsCelebGroupKindPick();
            EXPECT_GE(g, c.groupLo) << c.what;
            EXPECT_LE(g, c.groupHi) << c.what;
        }
    }
    matchState.goldenGoalFlag = 1;
    EXPECT_EQ(phsCelebGroupKindPick(), 9);
    matchState.goldenGoalFlag = 0;

    int personal = 0;
    for (uint32_t seed = 1; seed <= 400; seed++) {
        SetUp();
        mtRandomSeedSet(seed);
        score(2, 0);
        celebrations(9, 0);
        personal += phsCelebKindPick() == 34 ? 1 : 0;
    }
    EXPECT_GT(personal, 296) << "entry 9 (kind 34) is used four times in five";
    EXPECT_LT(personal, 344);
}

// A lead of one is late beyond the 30th minute of the second half and in
// all of extra time, a deficit of one likewise; the minute is the period's
// game time in whole minutes, so 30:59 is not yet late.
TEST_F(CelebKind, LateLeadAndDeficitByPeriodAndMinute)
{
    const struct {
        uint8_t  period;
        uint32_t seconds;   // game time into the period
        int      own, other;
        int32_t  lateLead, lateDeficit;
    } rows[] = {
        {1, 30 * 60 + 59, 2, 1, 0, 0}, {1, 31 * 60, 2, 1, 1, 0},     {1, 30 * 60 + 59, 1, 2, 0, 0},
        {1, 31 * 60, 1, 2, 0, 1},      {0, 44 * 60, 2, 1, 0, 0},     {0, 44 * 60, 1, 2, 0, 0},
        {2, 0, 2, 1, 1, 0},            {3, 0, 1, 2, 0, 1},           {1, 40 * 60, 3, 1, 0, 0},
        {1, 40 * 60, 1, 3, 0, 0},      {1, 40 * 60, 1, 1, 0, 0},
    };
    gameSettings.frameRate = 60;
    gameSettings.gameTimeFactor = 1.0f;
    gameSettings.periodLengthFrames = 60u * 60u * 60u;
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "period " << int(r.period) << " at " << r.seconds << " s, " << r.own << "-"
                                        << r.other);
        gameSettings.currentPeriod = r.period;
        matchState.periodFramesLeft = gameSettings.periodLengthFrames - r.seconds * 60u;
        score(r.own, r.other);
        EXPECT_EQ(phsLateLead(&scorerObj()), r.lateLead);
        EXPECT_EQ(phsLateDeficit(&scorerObj()), r.lateDeficit);
    }
}

// Without a hat-trick the personal celebration is used on a draw of
// random(100) below 80: the draws of 79 and 80 found by seed.
TEST_F(CelebKind, PersonalCelebrationNeedsADrawBelow80)
{
    uint32_t seedOf[2] = {0, 0};   // draws 79 and 80
    for (uint32_t seed = 1; seed < 100000 && !(seedOf[0] && seedOf[1]); seed++) {
        mtRandomSeedSet(seed);
        int32_t d = mtRandom(100);
        if (d == 79 || d == 80)
            seedOf[d - 79] = seed;
    }
    ASSERT_TRUE(seedOf[0] && seedOf[1]);
    celebrations(9, 0);
    goals(1);
    mtRandomSeedSet(seedOf[0]);
    EXPECT_EQ(phsPersonalCelebration(&scorerObj()), 34);
    mtRandomSeedSet(seedOf[1]);
    EXPECT_EQ(phsPersonalCelebration(&scorerObj()), PHS_CELEB_KIND_NONE);
    goals(3);   // a hat-trick takes it without a draw
    mtRandomSeedSet(seedOf[1]);
    EXPECT_EQ(phsPersonalCelebration(&scorerObj()), 34);
}

// A level score after the first half draws from the level list, kind 73
// included where the kit style allows it (style byte 0: entry 0, its prop
// set); kind 73's prop is the kit entry for an outfield scorer and none (3)
// for a goalkeeper; kind 83 has prop 2 and every other kind none.
TEST_F(CelebKind, LevelListDrawsEveryKindAndKind73TakesItsKitProp)
{
    gameSettings.currentPeriod = 1;
    score(2, 2);
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 300; seed++) {
        mtRandomSeedSet(seed);
        seen.insert(phsCelebKindPick());
    }
    EXPECT_EQ(seen, (std::set<int>{10, 13, 47, 11, 65, 12, 1, 73}));
    EXPECT_EQ(phsCelebKindProp(73), 0u);
    EXPECT_EQ(phsCelebKindProp(83), 2u);
    EXPECT_EQ(phsCelebKindProp(1), 3u);
    matchState.kickerId = 1;   // a goalkeeper
    EXPECT_EQ(phsCelebKindProp(73), 3u);
    matchState.kickerId = 10;
}

// ---------------------------------------------------------------------------
// Whole goal scenes with a forced kind.

// The frame rate of the scenes: the match set-up applies its own (60 Hz
// unless told), so the rate is handed to it.
int g_fps = 60;
void frameRateSet(uint32_t mode)
{
    g_fps = mode == 1 ? 50 : 60;
    mtFrameRateStart(mode);
}

uint8_t g_forcedKind = 0;
uint8_t forceKind(uint8_t) { return g_forcedKind; }

// A player's time off the pitch: whether he left it in a walking turn and
// the farthest he got beyond the line.
struct Excursion {
    bool  off = false;
    bool  inTurn = false;
    float deepest = 0.0f;
};

// How far beyond a line a walking turn may carry a player.  The cycle
// mover's turn while walking swings the facing round at 165 a frame and
// keeps the move heading until it is done, so a walker who turns at the line
// steps over it; at walking pace that is a few strides.  A depth, not a
// count of frames back: it reads the same at 50 and 60 Hz and judges a turn
// that ends in the scene's last frames as well as any other.
constexpr float kTurnDepth = 512.0f;

struct SceneResult {
    bool scorerAtSpot = false;     // within 512 of the spot, or posing, before 15 s
    int matesNear = 0;             // team-mates that came within 1024 of him
    bool offPitch = false;         // an actor ended off the pitch (not in a walking turn's excursion)
    float turnDepth = 0.0f;        // deepest a walking turn took anybody beyond a line
    bool losersReacted = false;
    bool posed = false;            // a team-mate played a partner pose with him
    float partnerGap = -1.0e9f;    // at a partner pose's start: his distance less his slot's
    std::map<int, std::vector<int>> subs;   // per actor, the sub-states in order
    int frozenFrames = 0;          // longest stay of an actor in one sub-state on a finished clip
    int turnRoundFrames = 0;       // longest stay of an actor in the walker's turn round (811)
    bool ended = false;            // the goal scene ended within the 20 s watched
    uint32_t noHandlerFrames = 0;  // the dispatcher's count of frames in sub-states without a handler
    CelebLoopResult loop;          // the scene's end and its frozen actors, as the performance tests read them
};

class CelebScene : public ::testing::Test {
protected:
    void TearDown() override
    {
        ballContactRoutinesSet(nullptr, nullptr);
        phsCelebKindHookSet(nullptr);
    }
    static int32_t noTouch(PlayerObject *, int32_t) { return 0; }
    static int32_t noBlock(PlayerObject *) { return 0; }
    static uint8_t phase() { return mtPhaseGet(MT_LEVEL_PHASE); }
    static bool tickUntil(uint8_t wanted, int frames) { return goalSceneTickUntil(wanted, frames); }
    static void cmd(const char *name, std::vector<int32_t> args) { goalSceneCommand(name, std::move(args)); }
        // The kinds whose performance is a standard motion rather than one of
    // the style set: the action motion of kinds 15-18, 23 and 31, played on
    // the way (its run then ends where the stop after it ends, toward the
    // home target), and the running performances of kinds 27-30, started
    // anywhere within their start limit.  0 for the other kinds.
    static uint16_t standardPerformance(uint8_t kind)
    {
        switch (kind) {
        case 15: return 1331;
        case 16: return 1346;
        case 17: return 1230;
        case 18: return 1231;
        case 23: return 1354;
        case 31: return 1325;
        case 27: return 1314;
        case 28: return 1315;
        case 29: return 1288;
        case 30: return 1365;
        case 55: return 1399;   // played where his stop ends, before the spot
        default: return 0;
        }
    }
    // The burst of the scorer's opening run (his own run-off performance),
    // which his steering starts wherever his run meets the zone next to the
    // goal line in the kinds that take a partner.
    static bool runOffBurst(uint16_t m) { return m == 1270 || m == 1271 || m == MOT_ID_SCORER_RUN_OFF || m == 1283; }
    // The cycle mover's turns while walking: the facing turns toward the new
    // direction while the move heading stays, so a walker turned near a line
    // carries on across it.
    static bool walkingTurn(uint16_t m) { return m == MOT_ID_WALK_TURN || m == MOT_ID_WALK_FACING; }
    // The sub-states of the partner poses.
    static bool partnerPose(int sub)
    {
        switch (sub) {
        case 19: case 25: case 30: case 32: case 37: case 99: case 104: case 216: case 218: case 221: return true;
        default: return false;
        }
    }
    // A goal by player 10 from the right of the box, with the kind forced.
    static SceneResult goal(uint8_t kind, uint32_t seed, uint8_t level = standinSetupDefaults().cpuLevel)
    {
        SceneResult r;
        RunnerSetup setup;
        setup.seed = seed;
        setup.motions = 1;
        setup.fps = g_fps;
        setup.fixture.cpuLevel = level;
        EXPECT_TRUE(runnerSetup(setup));
        runnerActorsShow();
        ballContactRoutinesSet(noTouch, noBlock);
        if (!tickUntil(MT_PHASE_IN_PLAY, 600)) {
            ADD_FAILURE() << "no kick-off";
            r.loop.faults.push_back("no goal");
            return r;
        }
        g_forcedKind = kind;
        phsCelebKindHookSet(forceKind);
        int32_t z = int32_t(seed % 3) * 700 - 700;
        cmd("place", {12, 6000, -6000});
        cmd("place", {10, 11900, z});
        // Three team-mates came up with the attack.
        cmd("place", {9, 9200, 2600});
        cmd("place", {11, 8600, -2800});
        cmd("place", {8, 7000, 400});
        cmd("ball", {12000, 0, z});
        cmd("owner", {10});
        cmd("kick", {10, 0, 30000, 0});
        if (!tickUntil(MT_PHASE_GOAL, 200)) {
            ADD_FAILURE() << "no goal";
            r.loop.faults.push_back("no goal");
            return r;
        }
        // The script's kick leaves the scorer in its own state; a scorer in
        // play is free once he has shot.
        motPlayers[10].actState = ACT_ST_STAND;
        motPlayers[10].speed = 0;
        phsCelebNoHandlerFramesClear();
        const int fps = gameSettings.frameRate;
        FrozenWatch frozen;
        // Per actor (1-22), indexed by id: the scene is watched every frame
        // for every actor, so its records are plain arrays.
        std::array<bool, 23> near{};
        std::array<int, 23> still{};
        std::array<int, 23> stillSub{};
        std::array<int, 23> turnRound{};
        std::array<bool, 23> posedBy{};
        std::array<std::vector<int>, 23> subs;
        std::array<Excursion, 23> out;        // per actor, his latest time off the pitch
        for (int f = 0; f < 20 * fps && phase() == MT_PHASE_GOAL; f++) {
            mtMatchTick();
            standinHudPoll();
            if (f < celebLoopLimit(fps) + fps)
                frozen.frame(fps, &r.loop);
            const PlayerObject &s = motPlayers[matchState.kickerId];
            const CelebState &st = phsRecords.celebState;
            // A pose or performance begins where his run meets its cue (a
            // zone, a running phase, a lead distance), not on the spot itself:
            // its style-set motion, or the kind's standard performance
            // motion, counts as his arrival.
            if (int(phsRecords.celebClock.frame) < 15 * fps &&
                (mtDistSqF(s.posX, s.posZ, st.spotX, st.spotZ) < 512.0f * 512.0f ||
                 s.motion->motionId >= MOT_ID_GENERIC_FIRST || runOffBurst(s.motion->motionId) ||
                 (standardPerformance(kind) != 0 && s.motion->motionId == standardPerformance(kind))))
                r.scorerAtSpot = true;
            for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
                const PlayerObject &p = motPlayers[id];
                Excursion &e = out[id];
                if (offThePitch(p)) {
                    if (!e.off)
                        e = {true, walkingTurn(p.motion->motionId), 0.0f};
                    e.deepest = std::max(e.deepest, beyondTheLines(p));
                    if (e.inTurn)
                        r.turnDepth = std::max(r.turnDepth, e.deepest);
                } else {
                    e.off = false;
                }
                int &t = turnRound[id];
                t = p.motion->motionId == MOT_ID_TURN_ROUND ? t + 1 : 0;
                r.turnRoundFrames = std::max(r.turnRoundFrames, t);
                if (p.actState == ACT_ST_CELEBRATION) {
                    std::vector<int> &v = subs[id];
                    if (v.empty() || v.back() != p.actSub)
                        v.push_back(p.actSub);
                    if (p.actSub >= 130 && p.actSub <= 142)
                        r.losersReacted = true;
                    int &n = still[id];
                    n = motIsFinished(p.motion.get()) && stillSub[id] == p.actSub ? n + 1 : 0;
                    stillSub[id] = p.actSub;
                    r.frozenFrames = std::max(r.frozenFrames, n);
                    bool poseStart = v.size() >= 2 && v.back() == p.actSub && id != s.id &&
                                     partnerPose(p.actSub) && !partnerPose(v[v.size() - 2]) && !posedBy[id];
                    if (poseStart) {
                        posedBy[id] = true;
                        const CelebPath &pa = phsRecords.celebPath;
                        float gap = std::sqrt(mtDistSqF(p.posX, p.posZ, s.posX, s.posZ)) -
                                    float(pa.slotRange[pa.queuePos < 8 ? pa.queuePos : 0]);
                        r.partnerGap = std::max(r.partnerGap, gap);
                    }
                    if (partnerPose(p.actSub))
                        r.posed = true;
                }
                if (id != s.id && (p.team & 1) == (s.team & 1) &&
                    mtDistSqF(p.posX, p.posZ, s.posX, s.posZ) < 1024.0f * 1024.0f)
                    near[id] = true;
            }
        }
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            if (!subs[id].empty())
                r.subs[id] = std::move(subs[id]);
        r.ended = phase() != MT_PHASE_GOAL;
        r.noHandlerFrames = phsCelebNoHandlerFrames();
        celebLoopEnd(r.noHandlerFrames, &r.loop);
        r.matesNear = int(std::count(near.begin(), near.end(), true));
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            if (out[id].off && !out[id].inTurn)
                r.offPitch = true;
        return r;
    }
    static void everyKind(uint32_t rateMode, bool rerun);

public:
    // goal() at the default level and the current rate, played once per
    // test program: the every-kind tests here and the performance tests
    // watch the same scenes, which are most of this program's time.
    static const SceneResult &once(uint8_t kind, uint32_t seed)
    {
        static std::map<std::tuple<int, int, int>, SceneResult> played;
        auto key = std::make_tuple(int(kind), int(seed), g_fps);
        auto it = played.find(key);
        if (it == played.end())
            it = played.emplace(key, goal(kind, seed)).first;
        return it->second;
    }
    // How far he stands beyond the goal or touch line (negative inside).
    static float beyondTheLines(const PlayerObject &p)
    {
        return std::max(std::fabs(p.posX) - 13465.0f, std::fabs(p.posZ) - 8729.0f);
    }
    static bool offThePitch(const PlayerObject &p) { return beyondTheLines(p) > 256.0f; }
};

// Kinds whose spot lies off the pitch.
bool spotOffPitch(uint8_t k) { return k == 14 || k == 82 || k == 83; }

// Kind 9's performance ends on the touchline facing out: the side slots the
// team-mates queue for are measured from him along his heading and are not
// kept on the pitch (only the chase and home targets are clamped), so a
// team-mate who leaves the queue walks on toward a point beyond the line.
bool slotsOffPitch(uint8_t k) { return k == 9; }

// Kinds without a run to a spot: kind 7 gives the scorer no sub-state of its
// own, in kind 25 (an own goal) the scorer reacts with the side that
// conceded, and kinds 0, 3 and 35 start with the walk back or the pair pose.
bool runsToSpot(uint8_t k) { return k != 7 && k != 25 && k != 0 && k != 3 && k != 35; }

// Every kind, three seeds, at one rate: the scorer reaches his spot (or
// his performance, his opening run's burst or a partner pose), nobody ends
// off the pitch (unless the kind's spot or its side slots lie off it), the
// conceding side reacts, and with `rerun` a second run repeats every actor's
// sub-states.
//
// A player who left the pitch while his cycle mover turned him as he walked
// (812, 813) counts as off it only when the turn took him more than
// kTurnDepth beyond the line: that turn moves the facing and keeps the move
// heading, so a walker turned near a line steps across it (a team-mate going
// home, or following the scorer, or turned in the pair pose's run), and
// walks back on once it is done.
//
// The scenes play at the default computer level (2), the level every match
// plays: the level changes the match draws before the goal and with them
// the scene's own.  At that level the spot is missed in two scenes out of
// the 237 at 60 Hz: kind 10 seed 5 (the queue pose is called off, trigger
// 255, before it starts, and the scorer skips his performance) and kind 66
// seed 9 (a partner kind whose scorer gives up when he comes within 1280 of
// his target before his partner has cued him); none at 50 Hz.

void CelebScene::everyKind(uint32_t rateMode, bool rerun)
{
    frameRateSet(rateMode);
    int scenes = 0, atSpot = 0;
    std::string missed;   // kind/seed of the scenes whose scorer missed his spot
    for (uint8_t kind = 0; kind < PHS_CELEB_KIND_NONE; kind++) {
        for (uint32_t seed : {3u, 5u, 9u}) {
            const SceneResult &r = once(kind, seed);
            std::string at = std::to_string(kind) + " seed " + std::to_string(seed) + " at " +
                             std::to_string(gameSettings.frameRate);
            // A partner who catches the scorer on his way takes him into
            // the pose before the spot.
            if (runsToSpot(kind)) {
                scenes++;
                atSpot += r.scorerAtSpot || r.posed;
                if (!r.scorerAtSpot && !r.posed)
                    missed += " " + std::to_string(kind) + "/" + std::to_string(seed);
            }
            // Kind 25 belongs to an own goal: forced on an ordinary goal
            // its reactions fall to the scorer's own side, which
            // celebrates here.
            if (kind != PHS_CELEB_KIND_OWN_GOAL) {
                EXPECT_TRUE(r.losersReacted) << at;
            }
            if (!spotOffPitch(kind) && !slotsOffPitch(kind)) {
                EXPECT_FALSE(r.offPitch) << at;
                EXPECT_LE(r.turnDepth, kTurnDepth) << at;
            }
            if (rerun && seed == 3) {
                SceneResult again = goal(kind, seed);
                EXPECT_EQ(again.subs, r.subs) << at;
            }
        }
    }
    EXPECT_GE(atSpot * 100, scenes * 95) << atSpot << " of " << scenes << " at " << int(gameSettings.frameRate)
                                         << ", missed:" << missed;
    frameRateSet(0);
}

TEST_F(CelebScene, EveryKindReachesTheSpotAndRepeatsAt60Hz) { everyKind(0, true); }

TEST_F(CelebScene, EveryKindReachesTheSpotAt50Hz) { everyKind(1, false); }

// A team-mate walking home whose cycle mover turns him round (811) plays the
// turn to its end and walks on: he neither spins in the clip's window nor
// walks away across the touchline while he turns.  In kind 4 seed 3 a
// walker turns round (seed 5 until the match took the game's default
// options, referee and injuries on, which moved the play before the goal);
// the scene must show that turn, or the bound below would pass without one.
TEST_F(CelebScene, WalkersTurnedRoundFinishTheTurn)
{
    frameRateSet(0);
    const SceneResult &r = once(4, 3);
    EXPECT_FALSE(r.offPitch);
    EXPECT_LE(r.turnDepth, kTurnDepth);
    EXPECT_GT(r.turnRoundFrames, 0) << "no walker turned round: choose another kind or seed";
    EXPECT_LT(r.turnRoundFrames, gameSettings.frameRate);
}

// The team-mates who came up with the attack chase, queue and join the
// scorer before the scene ends, in every kind whose routine runs the
// bystanders, the opening run and gathering, the follow-ups and the poses
// with one or two partners.  Kinds 4, 8 and 9 take one partner and send the
// others home, so a partner pose with one team-mate near counts too.
TEST_F(CelebScene, TeamMatesGatherRoundTheScorer)
{
    int scenes = 0, gathered = 0;
    std::set<std::pair<int, int>> gapMeasured;   // (frame rate, kind) in which a partner pose started
    for (uint32_t rateMode : {0u, 1u}) {   // 60 Hz, then 50 Hz
        frameRateSet(rateMode);
        for (uint8_t kind : {0, 1, 3, 4, 5, 6, 8, 9, 35}) {
            // Kind 6 also plays seed 6: at 50 Hz none of 3, 5 and 9 starts
            // its partner pose since the conceding side's idle gestures play
            // their own steps (of seeds 1-14 only 1, 2 and 6 do).
            // Kind 9 also plays seed 4: since the kick-off and the period-end
            // scenes load their motion sets, none of 3, 5 and 9 starts its
            // partner pose at 50 Hz (of seeds 1-8 only 1 and 4 do).
            std::vector<uint32_t> seeds = {3u, 5u, 9u};
            if (kind == 6)
                seeds = {3u, 5u, 6u, 9u};
            if (kind == 9)
                seeds = {3u, 4u, 5u, 9u};
            for (uint32_t seed : seeds) {
                const SceneResult &r = once(kind, seed);
                if (r.partnerGap > -1.0e8f)
                    gapMeasured.insert({int(gameSettings.frameRate), int(kind)});
                scenes++;
                gathered += r.matesNear >= 2 || (r.matesNear >= 1 && r.posed);
                std::string at = std::to_string(kind) + " seed " + std::to_string(seed) + " at " +
                                 std::to_string(gameSettings.frameRate);
                // A partner starts his pose from his slot: within its
                // distance of the scorer (and the join band's 128 beyond it).
                EXPECT_LE(r.partnerGap, 128.0f) << at;
                // Nobody holds the last frame of a finished clip for a
                // second, and the scene ends on its clock.
                EXPECT_LT(r.frozenFrames, gameSettings.frameRate) << at;
                EXPECT_TRUE(r.ended) << at;
                // Every sub-state these kinds reach has its own handler.
                EXPECT_EQ(r.noHandlerFrames, 0u) << at;
            }
        }
    }
    frameRateSet(0);
    // Each kind with partners starts a partner pose in one scene at least,
    // at each frame rate, so the slot distance above is measured, not
    // skipped.
    for (int fps : {60, 50})
        for (int kind : {1, 4, 5, 6, 8, 9})
            EXPECT_EQ(gapMeasured.count({fps, kind}), 1u) << "kind " << kind << " at " << fps << " Hz";
    EXPECT_GE(gathered * 100, scenes * 80) << gathered << " of " << scenes;
}

}  // namespace

const CelebLoopResult &celebSceneLoop(uint8_t kind, uint32_t seed, int fps)
{
    int was = g_fps;
    g_fps = fps;
    const CelebLoopResult &r = CelebScene::once(kind, seed).loop;
    g_fps = was;
    return r;
}
