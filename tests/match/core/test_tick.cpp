// The scene machine, the phase state and the phase dispatch with its tail.
#include <gtest/gtest.h>

#include <vector>

#include "prg/match/ball/ball.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/match.h"
#include "tools/match_standin/standin.h"

#include "prg/motion/actor.h"

namespace {

int g_slotRuns[MT_PHASE_COUNT];
uint8_t g_lastSlotPhase;

template <int P>
void slotHandler()
{
    g_slotRuns[P]++;
    g_lastSlotPhase = P;
}

class Tick : public ::testing::Test {
protected:
    void SetUp() override
    {
        standinResetAll();
        for (int &n : g_slotRuns)
            n = 0;
        // The restart phases run the match update: the actors stand on
        // the pitch, not where an earlier test left them.
        motActorsCreate();
        for (PlayerObject &p : motPlayers)
            p.posX = p.posY = p.posZ = p.targetX = p.targetZ = 0.0f;
        // Nor does the ball fly on from where an earlier test struck it.
        ballResetToCentre();
    }
    void enterPlay(uint8_t phase)
    {
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, phase);
        standin.log.clear();
    }
    int tails() { return standinCount("snd.commentary"); }
};

}  // namespace

TEST_F(Tick, SettingALevelClearsTheLowerOnes)
{
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL_KICK);
    mtPhaseSet(MT_LEVEL_STEP, 4);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_MATCH);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 0);

    mtPhaseSet(MT_LEVEL_STEP, 7);
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);  // a new period starts at phase 0 step 0
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_KICKOFF);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 0);

    mtPhaseSet(MT_LEVEL_STEP, 255);
    mtPhaseNext(MT_LEVEL_STEP);     // byte arithmetic wraps
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 0);
    mtPhaseNext(MT_LEVEL_PHASE);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), 1);

    mtPhaseSet(3, 9);               // no such level: nothing changes
    EXPECT_EQ(mtPhaseGet(3), 0);

    const uint8_t saved[3] = {5, 12, 3};
    mtPhaseRestore(saved);
    EXPECT_EQ(mtPhaseStateGet()[1], 12);
    EXPECT_EQ(mtPhaseStateGet()[2], 3);
    mtPhaseClear();
    EXPECT_EQ(mtPhaseStateGet()[0] | mtPhaseStateGet()[1] | mtPhaseStateGet()[2], 0);
}

TEST_F(Tick, ScenesBeforePlayReachTheKickoff)
{
    // Intro (one frame), set-up after its 16-frame fade-out, period start,
    // then the load scene's steps 0, 2, 3 and 4 before the match scene.
    // The set-up forgets who was nearest the ball when it last went out.
    matchState.outNearestId = 7;
    std::vector<uint8_t> want(16, MT_SCENE_SETUP);
    want.push_back(MT_SCENE_PERIOD);
    want.insert(want.end(), 4, MT_SCENE_LOAD);
    want.insert(want.end(), 2, MT_SCENE_MATCH);
    for (size_t f = 0; f < want.size(); f++) {
        mtMatchTick();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_SCENE), want[f]) << "frame " << f + 1;
    }
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_KICKOFF);
    EXPECT_EQ(gameSettings.matchFrame, 23u);
    EXPECT_EQ(matchState.outNearestId, MT_NO_ACTOR);
}

TEST_F(Tick, SlotPhasesRunTheirSlotAndEmptyPhasesOnlyTheTail)
{
    mtPhaseSlotSet(6, slotHandler<6>);
    mtPhaseSlotSet(7, slotHandler<7>);
    mtPhaseSlotSet(10, slotHandler<10>);
    mtPhaseSlotSet(15, slotHandler<15>);
    mtPhaseSlotSet(16, slotHandler<16>);
    mtPhaseSlotSet(17, slotHandler<17>);
    mtPhaseSlotSet(23, slotHandler<23>);
    mtPhaseSlotSet(26, slotHandler<26>);
    mtPhaseSlotSet(3, slotHandler<3>);  // a direct phase has no slot: ignored

    for (int phase = 0; phase < 30; phase++) {
        enterPlay(static_cast<uint8_t>(phase));
        int before = phase < MT_PHASE_COUNT ? g_slotRuns[phase] : 0;
        mtMatchTick();
        bool filled = phase == 6 || phase == 7 || phase == 10 || phase == 15 || phase == 16 ||
                      phase == 17 || phase == 23 || phase == 26;
        if (phase < MT_PHASE_COUNT) {
            EXPECT_EQ(g_slotRuns[phase] - before, filled ? 1 : 0) << "phase " << phase;
        }
        EXPECT_EQ(tails(), 1) << "phase " << phase;
        EXPECT_EQ(standinCount("snd.ambience"), 1) << "phase " << phase;
        // The tail's two HUD requests: radar dirty and marker refresh.
        EXPECT_EQ(mtFlagTake(MF_RADAR, 0), 1);
        EXPECT_EQ(mtFlagTake(MF_MARKERS, 2), 1);
        // Phase 11 is the replay's own handler.
        EXPECT_EQ(standinCount("rpl.phase"), phase == 11 ? 1 : 0) << "phase " << phase;
    }
    EXPECT_EQ(g_slotRuns[3], 0);
}

TEST_F(Tick, FastPlayRunsTheMatchSceneTwiceAndEarlierScenesOnce)
{
    matchSetup.fastPlay = 1;
    mtMatchTick();  // scene 0 runs once and moves to scene 1, no second tick
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_SETUP);
    EXPECT_EQ(gameSettings.matchFrame, 1u);
    EXPECT_EQ(gameSettings.tickRan, 1);
    // So does each later scene before play, the loading included.
    for (uint8_t scene : {MT_SCENE_SETUP, MT_SCENE_PERIOD, MT_SCENE_LOAD}) {
        mtPhaseSet(MT_LEVEL_SCENE, scene);
        uint32_t before = gameSettings.matchFrame;
        mtMatchTick();
        EXPECT_EQ(gameSettings.matchFrame, before + 1) << int(scene);
    }

    enterPlay(MT_PHASE_IDLE);
    mtPhaseSlotSet(10, slotHandler<10>);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
    uint32_t frame = gameSettings.matchFrame;
    mtMatchTick();
    EXPECT_EQ(gameSettings.matchFrame, frame + 2);
    EXPECT_EQ(g_slotRuns[10], 2);
    EXPECT_EQ(tails(), 2);
    EXPECT_EQ(gameSettings.tickRan, 2);
    EXPECT_EQ(gameSettings.framePhase4, (frame + 2) & 3);

    // The replay code can deny the second tick for one frame.
    matchState.noSecondTick = 1;
    mtMatchTick();
    EXPECT_EQ(gameSettings.matchFrame, frame + 3);
    EXPECT_EQ(matchState.noSecondTick, 0);
    mtMatchTick();
    EXPECT_EQ(gameSettings.matchFrame, frame + 5);
}

TEST_F(Tick, PausedTickHoldsTheMatchFrame)
{
    enterPlay(MT_PHASE_IDLE);
    gameSettings.paused = 1;
    mtMatchTick();
    EXPECT_EQ(gameSettings.matchFrame, 0u);
    EXPECT_EQ(tails(), 0);
    EXPECT_EQ(mtFlagTake(MF_MARKERS, 2), 1);  // the HUD still gets its frame request

    // The network entry counts paused frames.
    mtNetMatchTick();
    EXPECT_EQ(gameSettings.matchFrame, 1u);
    EXPECT_EQ(tails(), 0);
    EXPECT_EQ(standinCount("net.overlay 1"), 1);

    gameSettings.paused = 0;
    mtNetMatchTick();
    EXPECT_EQ(gameSettings.matchFrame, 2u);
    EXPECT_EQ(tails(), 1);
}

TEST_F(Tick, StoppageHoldRecordsIntoTheReplayRing)
{
    enterPlay(MT_PHASE_IDLE);
    matchState.stoppageHold = 1;
    mtMatchTick();
    EXPECT_EQ(standinCount("rpl.record"), 1);

    gameSettings.matchType = 10;  // replay mode records nothing
    mtMatchTick();
    EXPECT_EQ(standinCount("rpl.record"), 1);
}

TEST_F(Tick, NetworkClientRunsNoPhaseHandler)
{
    mtPhaseSlotSet(7, slotHandler<7>);
    enterPlay(7);
    standin.netActive = 1;
    standin.netHost = 0;
    mtNetMatchTick();
    EXPECT_EQ(g_slotRuns[7], 0);
    EXPECT_EQ(standinCount("net.exchange"), 1);
    EXPECT_EQ(tails(), 1);
}

namespace {

// The goal-mouth latch is asked only in the phases around open play (1, 6,
// 7, 8, 10, 12, 15-23); the phases whose frame is the tail alone (no
// handler, or an empty slot) and a few with handlers show both sides of it.
TEST_F(Tick, GoalMouthLatchOnlyInThePhasesAroundPlay)
{
    const struct {
        uint8_t phase;
        bool    latches;
    } cases[] = {
        {5, false},  {6, true},   {7, true},   {10, true},  {15, true}, {16, true}, {17, true},
        {18, true},  {19, true},  {20, true},  {21, true},  {22, true}, {23, true}, {25, false},
        {26, false},
        // Phases with handlers of their own that leave the ball where it
        // lies: the offside call, the corner and the goal kick.
        {12, true},  {4, false},  {9, false},
    };
    for (int ph : {6, 7, 10, 15, 16, 17, 23, 26})
        mtPhaseSlotSet(ph, nullptr);
    mtPhaseStandInSet(nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.phase));
        enterPlay(c.phase);
        ballObject.prevPosX = 13400.0f;
        ballObject.posX = 13600.0f;
        ballObject.prevPosY = ballObject.posY = -100.0f;
        ballObject.prevPosZ = ballObject.posZ = 0.0f;
        ballObject.beyondLine = 0;
        matchState.goalMouthLatch = 0;
        mtMatchTick();
        EXPECT_EQ(matchState.goalMouthLatch, c.latches ? 1 : 0);
    }
}

}  // namespace
