// The goal scene in a running match: the handler slots, the HUD timeline at
// both frame rates, the end by time, by the own-goal limit and by a skip
// button, and the ball a keeper holds when the goal is given.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/match/ball/ball.h"
#include "prg/match/present/flags.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/scenes/phases.h"
#include "tools/match_standin/script_goal.h"
#include "tools/match_standin/standin.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tools/match_runner/runner_setup.h"
#include "tests/scenes/goal_scene_fixture.h"
#include "tests/support/ball_path.h"

namespace {

TEST(PhaseInstall, FillsTheSlotsOnceAndBuildsTheActorTable)
{
    RunnerSetup setup;
    ASSERT_TRUE(runnerSetup(setup));   // the set-up installs the phases
    for (int phase : {18, 19, 20, 21, 22, 25})
        EXPECT_EQ(matchHandlers.phaseSlots[mtPhaseSlotIndex(phase)], nullptr) << phase;
    for (int phase : {6, 7, 10, 15, 16, 17, 23, 26})
        EXPECT_NE(matchHandlers.phaseSlots[mtPhaseSlotIndex(phase)], nullptr) << phase;
    EXPECT_EQ(matchHandlers.phaseSlots[mtPhaseSlotIndex(7)], phsPhaseGoal);
    for (MtTopStateFn fn : matchHandlers.topStateSlots)
        EXPECT_NE(fn, nullptr);
    EXPECT_EQ(matchHandlers.topStateSlots[mtTopStateSlotIndex(51)], phsCelebrationState);
    EXPECT_EQ(phsSceneModelParam(), 74);

    MatchHandlers before = matchHandlers;
    phsHandlersInstall();
    for (int i = 0; i < MT_PHASE_SLOTS; i++)
        EXPECT_EQ(matchHandlers.phaseSlots[i], before.phaseSlots[i]);
    for (int i = 0; i < MT_TOP_SLOTS; i++)
        EXPECT_EQ(matchHandlers.topStateSlots[i], before.topStateSlots[i]);
    EXPECT_EQ(phsActorGet(0)->player, &motPlayers[0]);
    EXPECT_EQ(phsActorGet(22)->player, &motPlayers[22]);
    EXPECT_EQ(phsActorGet(22)->work, phsActorWorkArea() + 22);

    // The scene hook switches the frame-rate control on for a scene.
    phsSceneHookStart();
    EXPECT_EQ(runnerFrameRateControl(), 1);
    phsSceneHookEnd();
    EXPECT_EQ(runnerFrameRateControl(), 0);
}

// What the HUD saw of the score panel in one goal scene, by celebration
// frame, and when the scene handed over to the replay.
struct GoalScene {
    int32_t shown = -1, closed = -1, flashOff = -1;
    int32_t flashFirst = -1, flashLast = -1, flashTeam = -1;
    int32_t replayAt = -1;
    int32_t inTopState51 = 0;
    std::vector<int32_t> skippedAt;
};

class GoalMatch : public ::testing::TestWithParam<int> {
protected:
    void start(int fps)
    {
        RunnerSetup setup;
        setup.fps = fps;
        setup.seed = 5;
        setup.motions = 1;
        ASSERT_TRUE(runnerSetup(setup));
        runnerActorsShow();
        ballContactRoutinesSet(noTouch, noBlock);
        ASSERT_TRUE(tickUntil(MT_PHASE_IN_PLAY, 600));
    }
    void TearDown() override { ballContactRoutinesSet(nullptr, nullptr); }
    static int32_t noTouch(PlayerObject *, int32_t) { return 0; }
    static int32_t noBlock(PlayerObject *) { return 0; }
    static uint8_t phase() { return mtPhaseGet(MT_LEVEL_PHASE); }
    static bool tickUntil(uint8_t wanted, int frames) { return goalSceneTickUntil(wanted, frames); }
    static void run(const char *name, std::vector<int32_t> args) { goalSceneCommand(name, std::move(args)); }
    // Player id shoots from (x, z) along +x into the goal. The keeper of
    // that goal stands aside: a shot at his middle is his to save.
    void shootAndWaitForGoal(int32_t id, int32_t x, int32_t z)
    {
        run("place", {12, 6000, -6000});
        run("place", {id, x - 100, z});
        run("ball", {x, 0, z});
        run("owner", {id});
        run("kick", {id, 0, 30000, 0});
        ASSERT_TRUE(tickUntil(MT_PHASE_GOAL, 200)) << int(phase()) << " " << ballObject.posX << " "
                                                   << ballObject.posZ;
    }
    // Plays the goal scene to the replay, noting the HUD's score panel
    // requests; a press of buttons on port at celebration frame pressAt.
    static GoalScene play(int port = -1, int32_t pressAt = -1, int otherPort = -1, int32_t otherAt = -1)
    {
        GoalScene g;
        const int limit = 20 * 60;
        for (int f = 0; f < limit && phase() == MT_PHASE_GOAL; f++) {
            int32_t c = int32_t(phsRecords.celebClock.frame);
            std::memset(mtPadPorts, 0, sizeof mtPadPorts);
            if (port >= 0 && c == pressAt)
                mtPadPorts[port].pressed = 0x10000;
            if (otherPort >= 0 && c == otherAt)
                mtPadPorts[otherPort].pressed = 0x10000 | 0x40000;
            mtMatchTick();
            if (phsRecords.scene.sceneSkipped)
                g.skippedAt.push_back(c);
            if (mtFlagPeek(MF_RESULT, 2) && g.shown < 0)
                g.shown = c;
            if (mtFlagPeek(MF_RESULT, 4) && g.closed < 0)
                g.closed = c;
            if (mtFlagPeek(MF_RESULT, 5)) {
                if (matchFlags.resultValue[1] == -1) {
                    g.flashOff = c;
                } else {
                    g.flashFirst = g.flashFirst < 0 ? c : g.flashFirst;
                    g.flashLast = c;
                    g.flashTeam = matchFlags.resultValue[1];
                }
            }
            if (c == 10 * int32_t(gameSettings.frameRate)) {
                // A player who reached his home spot has left the scene; one
                // still settling after his last action (24) joins when the
                // settle ends: its stand-in can hold him past 10 s.
                for (int id = 1; id < MOT_ACTOR_COUNT; id++)
                    g.inTopState51 += motPlayers[id].actState == ACT_ST_CELEBRATION ||
                                      motPlayers[id].actState == ACT_ST_SETTLE ||
                                      (motPlayers[id].actState == ACT_ST_STAND && motPlayers[id].actSub == 0);
            }
            if (phase() == MT_PHASE_REPLAY || phase() == MT_PHASE_KICKOFF)
                g.replayAt = c;
            standinHudPoll();
        }
        return g;
    }
};

TEST_P(GoalMatch, PanelTimelineAndEndByTime)
{
    int fps = GetParam();
    start(fps);
    shootAndWaitForGoal(10, 12000, 0);
    uint8_t team = motPlayers[10].team;
    phsCelebNoHandlerFramesClear();
    GoalScene g = play();
    EXPECT_EQ(g.shown, 3 * fps);
    EXPECT_EQ(g.flashFirst, 3 * fps + 1);
    EXPECT_EQ(g.flashLast, 9 * fps / 2 - 1);
    EXPECT_EQ(g.flashTeam, team);
    EXPECT_EQ(g.flashOff, 9 * fps / 2);
    EXPECT_EQ(g.closed, 6 * fps);
    EXPECT_GE(g.inTopState51, 20);   // the outfield players; a keeper joins once free
    // The scorer stands at his shot: the scene ends at 15 s, then the fade.
    EXPECT_GE(g.replayAt, 15 * fps);
    EXPECT_LE(g.replayAt, 15 * fps + 16 + 2);
    EXPECT_TRUE(g.skippedAt.empty());
    // Every sub-state this scene reaches has its own handler.
    EXPECT_EQ(phsCelebNoHandlerFrames(), 0u);
}

TEST_P(GoalMatch, OwnGoalEndsByHalfOfFifteenSeconds)
{
    int fps = GetParam();
    start(fps);
    shootAndWaitForGoal(15, 10000, 300);
    ASSERT_EQ(matchState.ownGoal, 1);
    GoalScene g = play();
    // The kind chosen for the goal, as kept for the next one: the own-goal
    // reaction clears the live kind once the scorer, slowed down, has shown
    // his dejection.
    EXPECT_EQ(phsRecords.scene.celebPrevKind, PHS_CELEB_KIND_OWN_GOAL);
    EXPECT_GE(g.replayAt, 15 * fps / 2);
    EXPECT_LE(g.replayAt, 15 * fps / 2 + 16 + 2);
}

// In network play the goal scene's start takes the goal demonstration this
// station received, once; the frames after it do not.
TEST_P(GoalMatch, NetworkPlayTakesTheGoalDemoOnceAtTheSceneStart)
{
    start(GetParam());
    shootAndWaitForGoal(10, 11000, 0);
    ASSERT_EQ(mtPhaseGet(MT_LEVEL_STEP), 0);
    standin.log.clear();
    standin.logOn = true;
    standin.netActive = 1;
    for (int f = 0; f < 3; f++)
        phsPhaseGoal();
    standin.netActive = 0;
    standin.logOn = false;
    EXPECT_EQ(standinCount("net.goaldemo"), 1);
}

// A scorer back within 768 of the halfway line ends a normal goal scene at
// once, before the 15 s; one just beyond it does not.  He is held at x
// from the fifth second on.
TEST_P(GoalMatch, AScorerBackNearTheHalfwayLineEndsTheScene)
{
    int fps = GetParam();
    const struct {
        float x;
        bool early;
    } rows[] = {{700.0f, true}, {-700.0f, true}, {840.0f, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "x " << row.x);
        start(fps);
        shootAndWaitForGoal(10, 12000, 0);
        int32_t endAt = -1;
        for (int f = 0; f < 20 * 60 && phase() == MT_PHASE_GOAL; f++) {
            int32_t c = int32_t(phsRecords.celebClock.frame);
            if (c >= 5 * fps)
                motPlayers[10].posX = row.x;
            mtMatchTick();
            if (endAt < 0 && phase() == MT_PHASE_GOAL && mtPhaseGet(MT_LEVEL_STEP) >= 3)
                endAt = c;
            standinHudPoll();
        }
        if (row.early)
            EXPECT_EQ(endAt, 5 * fps);
        else
            EXPECT_GE(endAt, 15 * fps - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, GoalMatch, ::testing::Values(60, 50));

class GoalSkip : public GoalMatch {};

TEST_F(GoalSkip, OnlyTheScorersTeamsPadEndsTheScene)
{
    start(60);
    shootAndWaitForGoal(10, 10000, 0);
    uint8_t team = motPlayers[10].team;
    // Port 0 steers the scorer's team, port 1 the other.
    mtPadSlots[0] = mtPadSlots[1] = mtPadSlots[7];
    mtPadSlots[0].port = 0;
    mtPadSlots[0].team = team;
    mtPadSlots[0].actor = 255;
    mtPadSlots[1].port = 1;
    mtPadSlots[1].team = team ^ 1;
    mtPadSlots[1].actor = 255;
    // The other team's pad at 1.5 s does nothing; the scorer's team's at 2 s
    // ends the scene.
    GoalScene own = play(0, 120, 1, 90);
    ASSERT_EQ(own.skippedAt.size(), 1u);
    EXPECT_EQ(own.skippedAt[0], 120);
    EXPECT_LE(own.replayAt, 120 + 16 + 2);
}

TEST(GoalSkipMask, NetworkPlayAndScorersOwnPort)
{
    RunnerSetup setup;
    ASSERT_TRUE(runnerSetup(setup));
    matchState.kickerId = 10;
    std::memset(matchPadInput, 0, sizeof matchPadInput);
    matchPadInput[3].pressed = 0x40000;
    matchPadInput[5].pressed = 0x10000 | 0x40000;
    phsSkipMaskAll();
    EXPECT_EQ(phsSkipPressed(), 0x40000u);   // port 3 comes first
    // Without a port on the scorer's team every port may skip; the team's
    // ports (a team-mate's, one steering nobody) may, the other team's not;
    // a port that steers the scorer himself limits the skip to it, whichever
    // team ports come before it.
    const uint8_t team = motPlayers[10].team;
    for (PadSlot &slot : mtPadSlots)
        slot.port = 255;
    phsSkipMaskScorer();
    EXPECT_EQ(phsRecords.scene.skipMask, 255u);
    mtPadSlots[0] = {};
    mtPadSlots[0].port = 1, mtPadSlots[0].team = team ^ 1, mtPadSlots[0].actor = 20;
    mtPadSlots[1] = mtPadSlots[0];
    mtPadSlots[1].port = 3, mtPadSlots[1].team = team, mtPadSlots[1].actor = 4;
    mtPadSlots[3] = mtPadSlots[0];
    mtPadSlots[3].port = 6, mtPadSlots[3].team = team, mtPadSlots[3].actor = 255;
    phsSkipMaskScorer();
    EXPECT_EQ(phsRecords.scene.skipMask, (1u << 3) | (1u << 6));
    mtPadSlots[2] = mtPadSlots[0];
    mtPadSlots[2].port = 5, mtPadSlots[2].team = team, mtPadSlots[2].actor = 10;
    phsSkipMaskScorer();
    EXPECT_EQ(phsRecords.scene.skipMask, 1u << 5);
    EXPECT_EQ(phsSkipPressed(), 0x10000u);
    standin.netActive = 1;
    EXPECT_EQ(phsSkipPressed(), 0u);
    standin.netActive = 0;
}

TEST(GoalBall, AKeeperDropsTheBallUnlessTheKindKeepsIt)
{
    RunnerSetup setup;
    setup.motions = 1;
    for (uint8_t kind : {0, 72}) {
        ASSERT_TRUE(runnerSetup(setup));
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL);
        mtPhaseSet(MT_LEVEL_STEP, 2);
        matchState.kickerId = 10;
        phsRecords.celebState.kind = kind;
        phsRecords.celebClock.frame = 2 * 60;
        matchState.ballHolderId = 1;
        ballObject.state = BALL_HANDS;
        phsPhaseGoal();
        if (kind == 72)
            EXPECT_EQ(ballObject.state, BALL_HANDS);
        else
            EXPECT_NE(ballObject.state, BALL_HANDS);
    }
}

// A goal-scene match at step 2 of phase 7 with actor 10 the scorer, every
// other player parked along the far touchline; frame is the scene's clock.
void goalSceneAt(uint32_t frame, uint8_t kind = 0)
{
    RunnerSetup setup;
    setup.motions = 1;
    ASSERT_TRUE(runnerSetup(setup));
    runnerActorsShow();
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL);
    mtPhaseSet(MT_LEVEL_STEP, 2);
    matchState.kickerId = 10;
    matchState.ownGoal = 0;
    std::memset(&phsRecords.celebClock, 0, sizeof phsRecords.celebClock);
    phsRecords.celebState.kind = kind;
    phsRecords.celebClock.frame = frame;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject &p = motPlayers[id];
        p.posX = -12000.0f + 1000.0f * float(id);
        p.posZ = 8000.0f;
        p.posY = 0.0f;
        p.speed = 0;
    }
}

// In the scene's first second a ball still loose at the goal mouth (less
// than 683 across 10 frames on) is offered to the players level with the
// goal when it runs on outward faster than 16384, or comes back or stays
// inside 13849; the ball-fetching kind 72 keeps it for its own scene.  A
// claim marks the scene.
TEST(GoalBall, ALooseBallAtTheMouthIsGoneForInTheFirstSecond)
{
    struct Case {
        float x, z;     // the ball now
        float xp, zp;   // and 10 frames on
        int32_t speed;
        uint32_t frame;
        uint8_t kind;
        bool offered;
    } cases[] = {
        {12500.0f, 600.0f, 12500.0f, 650.0f, 0, 0, 0, true},
        {12500.0f, 600.0f, 12500.0f, 683.0f, 0, 0, 0, false},
        {12500.0f, 0.0f, 13900.0f, 0.0f, 16385, 0, 0, true},
        {12500.0f, 0.0f, 13900.0f, 0.0f, 16384, 0, 0, false},
        {13000.0f, 0.0f, 12900.0f, 0.0f, 0, 0, 0, true},
        {13900.0f, 0.0f, 13849.0f, 0.0f, 0, 0, 0, false},
        {12500.0f, 0.0f, 12500.0f, 0.0f, 0, 59, 0, true},
        {12500.0f, 0.0f, 12500.0f, 0.0f, 0, 60, 0, false},
        {12500.0f, 0.0f, 12500.0f, 0.0f, 0, 0, 72, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.z << " to " << c.xp << " " << c.zp << " speed " << c.speed
                                        << " frame " << c.frame << " kind " << int(c.kind));
        goalSceneAt(c.frame, c.kind);
        gameSettings.frameRate = 60;
        BallPath path;
        path.x = c.x;
        path.z = c.z;
        path.speed = c.speed;
        ballPathSet(path);
        ballObject.predX[9] = c.xp;
        ballObject.predZ[9] = c.zp;
        PlayerObject &p = motPlayers[9];   // 1000 short of the ball, facing it at a run
        p.posX = c.x - 1000.0f;
        p.posZ = c.z;
        p.facing = p.heading = 0;
        p.speed = 5000;
        phsPhaseGoal();
        EXPECT_EQ(phsCelebFlagTest(2) != 0, c.offered);
    }
}

// A keeper at the end of a save motion joins the scene where he lies when he
// is on the ground; still off it he waits.
TEST(GoalBall, AKeeperAtTheEndOfHisSaveJoinsOnTheGround)
{
    for (float y : {0.0f, -10.0f}) {
        SCOPED_TRACE(testing::Message() << "height " << y);
        goalSceneAt(120);
        PlayerObject &k = motPlayers[1];
        k.posX = -13000.0f;
        k.posZ = 0.0f;
        k.posY = y;
        k.actState = ACT_ST_GK_LAND;
        k.actSub = 0;
        motStart(k.motion.get(), 334, float(motFrameCount(334)) - 2.0f);
        phsPhaseGoal();
        EXPECT_EQ(k.actState == ACT_ST_CELEBRATION, y == 0.0f);
    }
}

}  // namespace

// The kick scenes strike the ball at one frame of each kick motion (in the
// shoot-out and the goal scene), or from a frame on (the goal kick); any
// other motion or phase never strikes.
TEST(SceneKickContact, EachKickMotionStrikesAtItsOwnFrame)
{
    RunnerSetup setup;
    setup.motions = 1;
    ASSERT_TRUE(runnerSetup(setup));
    const struct {
        uint8_t phase;
        uint16_t motion;
        float prev, now;
        int32_t strikes;
    } rows[] = {
        {MT_PHASE_SHOOTOUT, 226, 35.0f, 36.0f, 1},  {MT_PHASE_SHOOTOUT, 226, 36.0f, 37.0f, 0},
        {MT_PHASE_GOAL, 227, 27.0f, 28.0f, 1},      {MT_PHASE_GOAL, 227, 28.0f, 29.0f, 0},
        {MT_PHASE_SHOOTOUT, 249, 61.0f, 62.0f, 1},  {MT_PHASE_SHOOTOUT, 249, 60.0f, 61.0f, 0},
        {MT_PHASE_GOAL, 251, 51.0f, 52.0f, 1},      {MT_PHASE_GOAL, 251, 52.0f, 53.0f, 0},
        {MT_PHASE_SHOOTOUT, 210, 41.0f, 42.0f, 0},
        {MT_PHASE_GOAL_KICK, 210, 41.0f, 42.0f, 1}, {MT_PHASE_GOAL_KICK, 210, 40.0f, 41.0f, 0},
        {MT_PHASE_GOAL_KICK, 249, 45.0f, 46.0f, 1}, {MT_PHASE_GOAL_KICK, 249, 38.0f, 39.0f, 0},
        {MT_PHASE_GOAL_KICK, 257, 48.0f, 49.0f, 1}, {MT_PHASE_GOAL_KICK, 257, 46.0f, 47.0f, 0},
        {MT_PHASE_GOAL_KICK, 226, 35.0f, 36.0f, 0},
    };
    PlayerObject *p = &motPlayers[10];
    MotionInstance *mi = p->motion.get();
    for (const auto &row : rows) {
        mtPhaseSet(MT_LEVEL_PHASE, row.phase);
        motStart(mi, row.motion, 0.0f);
        mi->fading = 0;
        mi->rate = 1.0f;
        mi->prevTime = row.prev;
        mi->time = row.now;
        EXPECT_EQ(phsKickContactReached(p), row.strikes) << int(row.phase) << " " << row.motion << " " << row.now;
    }
}

// An extra scene actor moves by its clip only in the styles that have its
// walk: style 37's walks at 1280, style 0's 1446 and style 121's 1434 at
// 1792, each of the last two turning evenly over its frame window (180 and
// 90 degrees); in any other style it only advances its frame.
TEST(SceneExtraActor, StepsByStyleAndTurnsOverItsWindow)
{
    RunnerSetup setup;
    setup.motions = 1;
    ASSERT_TRUE(runnerSetup(setup));
    const struct {
        int32_t style;
        uint16_t motion;
        float frame;
        int32_t speedBase;     // -1: left as it was
        int32_t turn;          // heading change of the step
        bool steps = true;     // its clip moves it (or stops it)
    } rows[] = {
        {37, 1434, 10.0f, 1280, 0},
        {37, 1437, 10.0f, 1280, 0},
        {0, 1446, 100.0f, 1792, 0},
        // 180 x 1000 / 43 x 182 / 2000 a frame over frames 796-881
        {0, 1446, 794.0f, 1792, 0},
        {0, 1446, 795.0f, 1792, 380},
        {0, 1446, 880.0f, 1792, 380},
        {0, 1446, 881.0f, 1792, 0},
        {0, 1440, 10.0f, -1, 0},    // no turn, no speed base of its own
        // 90 x 1000 / 26 x 182 / 2000 a frame over frames 96-147
        {121, 1434, 95.0f, 1792, 314},
        {121, 1434, 147.0f, 1792, 0},
        {5, 1434, 10.0f, -1, 0, false},   // only the frame advances
        {37, 1438, 10.0f, -1, 0, false},
        {121, 1435, 10.0f, -1, 0, false},
    };
    int32_t moving = 0;
    for (const auto &row : rows) {
        motSetBankFile(5, motGetMotionSetFile(row.style));
        ASSERT_EQ(motLoadBank(5), 1);
        ASSERT_EQ(phsCelebStyleLoaded(), uint32_t(row.style));
        phsExtraActorCreate(0);
        PhsExtraActor *r = phsExtraActorGet(0);
        phsExtraActorSetMotion(r, row.motion, row.frame);
        EXPECT_EQ(r->rate, 1.0f);
        r->heading = 0x1000;
        r->posX = 500.0f, r->posZ = -300.0f;
        r->speedBase = -1;
        r->velX = 7.0f;
        phsExtraActorStep(r);
        const char *what = "style/motion/frame";
        EXPECT_EQ(r->frame, row.frame + 1.0f) << what << " " << row.style << " " << row.motion << " " << row.frame;
        EXPECT_EQ(r->speedBase, row.speedBase) << what << " " << row.style << " " << row.motion << " " << row.frame;
        EXPECT_EQ(r->heading, uint16_t(0x1000 + row.turn))
            << what << " " << row.style << " " << row.motion << " " << row.frame;
        if (row.steps) {
            EXPECT_NE(r->velX, 7.0f) << what << " " << row.style << " " << row.motion << " " << row.frame;
            // A moving step goes along its direction by the speed over the
            // divisor; a still one has no velocity.
            float vx = 0.0f, vz = 0.0f;
            if (r->speed != 0) {
                vx = float(mtCosMul(r->moveDir, r->speed)) / gameSettings.speedDivisor;
                vz = float(mtSinMul(r->moveDir, r->speed)) / gameSettings.speedDivisor;
                moving++;
            }
            EXPECT_EQ(r->velX, vx) << what << " " << row.style << " " << row.motion << " " << row.frame;
            EXPECT_EQ(r->velZ, vz) << what << " " << row.style << " " << row.motion << " " << row.frame;
            EXPECT_EQ(r->posX, 500.0f + vx);
            EXPECT_EQ(r->posZ, -300.0f + vz);
        } else {
            EXPECT_EQ(r->velX, 7.0f) << row.style << " " << row.motion;
            EXPECT_EQ(r->posX, 500.0f);
            EXPECT_EQ(r->posZ, -300.0f);
        }
        motFreeBank(5);
    }
    EXPECT_GT(moving, 0);
    phsExtraActorDisable(0);
}
