// The actor update: the action-state table, control codes, input words by
// code, countdowns and the perception schedule.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "prg/motion/actor.h"
#include "tests/match/actor_fixture.h"
#include "prg/match/core/geometry.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/core/act_states.h"
#include "prg/match/standin/stand_states.h"

namespace {

MtStandFamily expectedFamily(int code)
{
    static const std::set<int> core = {18, 24, 43, 45, 47, 48, 49, 53, 69, 224};
    static const std::set<int> actions = {8, 10, 65, 13, 55, 68, 14, 16, 20, 64};
    static const std::set<int> play = {0,  1,  2,  3,  4,  251, 5,  6,  9,  11, 12, 15, 67, 17, 21, 22, 23, 26,
                                       29, 30, 31, 32, 33, 34, 36, 37, 38, 39, 40, 41, 42, 54, 66, 200, 253};
    static const std::set<int> slots = {46, 50, 51, 70, 71, 72, 73, 74, 81, 225};
    if (core.count(code))
        return MT_FAMILY_CORE;
    if (actions.count(code))
        return MT_FAMILY_ACTIONS;
    if (play.count(code))
        return MT_FAMILY_PLAY;
    if (slots.count(code))
        return MT_FAMILY_PHASES;
    return MT_FAMILY_KEEPER;
}

int g_slotCalls;
void slotHandler(PlayerObject *) { g_slotCalls++; }
int g_ownCalls;
void ownHandler(PlayerObject *) { g_ownCalls++; }

std::vector<std::pair<int, int>> g_perception;
void recordPerception(PlayerObject *p, int32_t mode) { g_perception.push_back({p->id, mode}); }

using Dispatch = ActorTest;

}  // namespace

TEST_F(Dispatch, EveryCodeReachesItsHandlerFamily)
{
    int keeperCodes = 0;
    for (int code = 0; code < 256; code++) {
        // Free running, the dribble, the dash, the shot, the kick states, the
        // run to a target, the pass, the cross, the first-time kick, the
        // strike, the trick, the thrower, the goal-kick keeper, the corner
        // taker, the penalty wait, the referee, the walk off the pitch, the
        // run-in, the post guard, the corner-flag run, the penalty kick, the
        // stoppage walk, standing, lying and getting up, the side volleys,
        // the overhead kick, the meeting of a pass, the one-touch strike, the
        // high-ball strikes, the challenge, the press,
        // the cover, the hold-back, the chase of a loose ball, the first-time
        // contact states and the header, and the engine's own
        // states (stumble, settle, kick-off, set-piece taker, wall, support
        // run) have their real handlers: no stand-in runs.
        if (code == 0 || code == 11 || code == 33 || code == 18 || code == 24 || code == 43 || code == 48 ||
            code == 53 || code == 69 || code == 1 || code == 2 || code == 3 || code == 4 || code == 5 || code == 6 ||
            code == 251 || code == 7 || code == 8 || code == 9 || code == 10 || code == 14 || code == 64 ||
            code == 65 || code == 44 || code == 45 || code == 47 || code == 49 || code == 224 || code == 255 ||
            code == 21 || code == 26 || code == 29 || code == 54 || code == 253 || code == 16 || code == 20 ||
            code == 17 || code == 30 || code == 31 || code == 32 || code == 41 || code == 66 || code == 13 ||
            code == 55 || code == 68 || code == 34 || (code >= 36 && code <= 40) || code == 42 || code == 12 ||
            code == 15 || code == 67 || code == 22 || code == 23 || code == 27)
            continue;
        PlayerObject *p = actor(5);
        p->actState = static_cast<uint8_t>(code);
        mtStandCallsClear();
        mtActionStateDispatch(p);
        MtStandFamily want = expectedFamily(code);
        EXPECT_EQ(mtStandCalls.lastFamily, want) << "code " << code;
        EXPECT_EQ(mtStandCalls.lastCode, code);
        uint32_t total = 0;
        for (uint32_t n : mtStandCalls.calls)
            total += n;
        EXPECT_EQ(total, 1u) << "code " << code;
        keeperCodes += want == MT_FAMILY_KEEPER;
    }
    // The 187 codes without an entry of their own, 129-159 among them (200
    // is the runner's acting puppets').
    EXPECT_EQ(keeperCodes, 187);

    // Codes that share a state reach one handler.
    EXPECT_EQ(mtActionStateGet(ACT_ST_PRESS_HOLDER), mtActionStateGet(ACT_ST_PRESS));
}

TEST_F(Dispatch, InstalledHandlersReplaceStandIns)
{
    PlayerObject *p = actor(5);
    // A filled top-state slot runs instead of the phases' stand-in.
    mtTopStateSlotSet(70, slotHandler);
    p->actState = ACT_ST_INJURED;
    mtStandCallsClear();
    mtActionStateRun(p);
    EXPECT_EQ(g_slotCalls, 1);
    EXPECT_EQ(mtStandCalls.calls[MT_FAMILY_PHASES], 0u);

    // A registered handler takes its code; clearing it hands the code to
    // the keeper dispatcher.
    mtActionStateSet(ACT_ST_CHALLENGE, ownHandler);
    p->actState = ACT_ST_CHALLENGE;
    mtActionStateRun(p);
    EXPECT_EQ(g_ownCalls, 1);
    mtActionStateSet(ACT_ST_CHALLENGE, nullptr);
    mtActionStateRun(p);
    EXPECT_EQ(mtStandCalls.lastFamily, MT_FAMILY_KEEPER);
}

TEST_F(Dispatch, KeeperDispatcherOnlyLowersItsCountdownForUnknownCodes)
{
    PlayerObject *p = actor(5);
    const struct {
        uint8_t code;
        uint8_t before, after;
    } cases[] = {{19, 3, 2}, {100, 1, 0}, {100, 0, 0}, {140, 5, 4}};
    for (const auto &c : cases) {
        p->actState = c.code;
        p->keeper.stateCountdown = c.before;
        float x = p->posX;
        p->targetX = x + 1000.0f;
        mtActionStateRun(p);
        EXPECT_EQ(p->keeper.stateCountdown, c.after) << int(c.code);
        // Outside the keeper's own states nothing moves.
        if (c.code < 129) {
            EXPECT_EQ(p->posX, x);
        }
    }
}

TEST_F(Dispatch, RefereeGetsNoInputButHisCountdownsRun)
{
    PlayerObject *ref = actor(0);
    ref->inputHeld = 0x55;
    ref->inputKept = 0x77;
    for (int i = 0; i < 10; i++)
        ref->countdowns[i] = static_cast<uint8_t>(i);
    mtActionStateDispatch(ref);
    EXPECT_EQ(ref->inputHeld, 0x55u);
    EXPECT_EQ(ref->inputKept, 0x77u);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(ref->countdowns[i], i > 0 ? i - 1 : 0) << i;
    EXPECT_EQ(ref->actState, 224);
}

TEST_F(Dispatch, KeepersAlwaysGetTheAiCode)
{
    PlayerObject *k = actor(12);
    EXPECT_EQ(mtControlCodeGet(k), MT_CTRL_AI);
    EXPECT_EQ(k->padSlot, MOT_NO_PAD);

    // Owning the ball makes a pad-capable keeper computer-run; a slot on a
    // port hands him back to the controller, a computer slot keeps him 2.
    k->cpuCapable = 0;
    matchState.ballOwnerId = 12;
    EXPECT_EQ(mtControlCodeGet(k), MT_CTRL_AI);
    EXPECT_EQ(k->cpuCapable, 2);
    slot(0, 3, 1, 1);
    mtPadSlots[0].actor = 12;
    EXPECT_EQ(mtControlCodeGet(k), MT_CTRL_AI);
    EXPECT_EQ(k->padSlot, 3);
    EXPECT_EQ(k->cpuCapable, 0);
    mtPadSlots[0].port = MT_PAD_CPU_PORT;
    EXPECT_EQ(mtControlCodeGet(k), MT_CTRL_AI);
    EXPECT_EQ(k->cpuCapable, 2);
}

TEST_F(Dispatch, ComputerPlayersThinkOnTheirTurnUnlessFocused)
{
    PlayerObject *p = actor(5);
    p->cpuCapable = 2;
    for (uint32_t frame = 100; frame < 144; frame++) {
        gameSettings.matchFrame = frame;
        int32_t want = frame % 22 == 5 ? MT_CTRL_CPU_KEEP : MT_CTRL_REPLAY;
        EXPECT_EQ(mtControlCodeGet(p), want) << frame;
    }
    // A focus player decides every frame.
    matchState.padFocusId[0][1] = 5;
    for (uint32_t frame = 100; frame < 122; frame++) {
        gameSettings.matchFrame = frame;
        EXPECT_EQ(mtControlCodeGet(p), MT_CTRL_CPU_KEEP) << frame;
    }
    // A side with a fixed controller makes it code 9; in the goal phase the
    // kept word is replayed.
    slot(0, 0, 0, 0);
    mtPadSlots[0].actor = 9;
    EXPECT_EQ(mtControlCodeGet(p), MT_CTRL_CPU);
    // A switching controller on the side wins over the fixed one: the
    // computer keeps its decision (code 10), not code 9.
    slot(1, 1, 0, 1);
    mtPadSlots[1].actor = 10;
    EXPECT_EQ(mtControlCodeGet(p), MT_CTRL_CPU_KEEP);
    mtPadSlots[1].port = MT_PAD_FREE;
    // At the end of a period (state 46) the kept word is replayed.
    p->actState = ACT_ST_PERIOD_END;
    EXPECT_EQ(mtControlCodeGet(p), MT_CTRL_REPLAY);
    p->actState = ACT_ST_STAND;
    EXPECT_EQ(mtControlCodeGet(p), MT_CTRL_CPU);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL);
    EXPECT_EQ(mtControlCodeGet(p), MT_CTRL_REPLAY);
}

TEST_F(Dispatch, PadCodesByPhaseAndKeeperHolding)
{
    PlayerObject *p = actor(7);
    slot(0, 4, 0, 1);
    mtPadSlots[0].actor = 7;
    gameSettings.matchFrame = 7;  // his AI turn, so the fallback is code 10

    const struct {
        uint8_t phase;
        uint8_t cpuCapable;
        uint8_t keeperHolds;
        int32_t code;
    } cases[] = {
        {MT_PHASE_IN_PLAY, 1, 0, 5},
        {MT_PHASE_IN_PLAY, 0, 1, MT_CTRL_CPU_KEEP},     // a keeper holds the ball
        {MT_PHASE_FREE_KICK, 0, 0, 5},
        {MT_PHASE_THROW_IN, 2, 0, MT_CTRL_CPU_KEEP},    // computer-marked: never handed to a pad
        {MT_PHASE_CORNER, 1, 0, MT_CTRL_CPU_KEEP},
        {MT_PHASE_GOAL_KICK, 1, 0, MT_CTRL_CPU_KEEP},
        {MT_PHASE_GOAL_KICK, 0, 0, 5},
        {MT_PHASE_KICKOFF, 0, 0, MT_CTRL_CPU_KEEP},     // no scan outside these phases
    };
    for (const auto &c : cases) {
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        p->cpuCapable = c.cpuCapable;
        matchState.keeperHoldsBall = c.keeperHolds;
        EXPECT_EQ(mtControlCodeGet(p), c.code) << int(c.phase) << " " << int(c.cpuCapable);
        EXPECT_EQ(p->padSlot, c.code == 5 ? 4 : MOT_NO_PAD);
    }
}

TEST_F(Dispatch, InputWordsByCode)
{
    PlayerObject *p = actor(6);
    // Code 11: the kept word is replayed; with the line-up changing only its
    // direction survives and the stoppage counter restarts.
    p->inputKept = 0x1003;
    p->inputPressed = 0x2000;
    gameSettings.matchFrame = 1;
    gameSettings.lineupChanged = 2;
    matchState.stoppageFrames = 40;
    mtActionStateDispatch(p);
    EXPECT_EQ(p->inputHeld, 0x3u);
    EXPECT_EQ(p->inputPressed, 0u);
    EXPECT_EQ(matchState.stoppageFrames, 0);
    EXPECT_EQ(matchState.curDirBits, 0x3u);

    // Code 1-8: the controller's words; the player is pad-driven from now on.
    gameSettings.lineupChanged = 0;
    slot(0, 2, 0, 1);
    mtPadSlots[0].actor = 6;
    matchPadInput[2].held = 0x0108;
    matchPadInput[2].pressed = 0x0100;
    p->cpuCapable = 1;
    p->aiPartnerId = 9;
    mtActionStateDispatch(p);
    EXPECT_EQ(p->inputHeld, 0x0108u);
    EXPECT_EQ(p->inputPressed, 0x0100u);
    EXPECT_EQ(p->cpuCapable, 0);
    EXPECT_EQ(p->aiPartnerId, 0);
    EXPECT_EQ(p->aiBehaviour, 37);

    // Countdowns run down after the handler and stop at 0.
    p->waitFrames = 1;
    p->trickWindow = 0;
    mtActionStateDispatch(p);
    EXPECT_EQ(p->waitFrames, 0);
    EXPECT_EQ(p->trickWindow, 0);
}

TEST_F(Dispatch, PerceptionScheduleAndShownActors)
{
    MtActionsService svc = {};
    svc.perceptionRefresh = recordPerception;
    mtActionsServiceSet(&svc);
    actor(17)->motion->live = 0;
    ballTestPlace(1000.0f, -500.0f);

    for (uint32_t frame = 16; frame < 24; frame++) {
        g_perception.clear();
        gameSettings.matchFrame = frame;
        mtMatchUpdate();
        std::vector<std::pair<int, int>> want;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            if (id % 8 == static_cast<int>(frame % 8))
                want.push_back({id, 0});
        EXPECT_EQ(g_perception, want) << frame;
    }
    // Between full refreshes the keepers keep their ball angle fresh.
    gameSettings.matchFrame = 2;
    actor(12)->ballAngle = 0;
    mtMatchUpdate();
    EXPECT_EQ(actor(12)->ballAngle, mtAngleTo(actor(12)->posX, actor(12)->posZ, 1000.0f, -500.0f));

    // While a throw-in is being placed everybody gets the restart refresh.
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
    mtRestartPlaced = 0;
    g_perception.clear();
    mtMatchUpdate();
    ASSERT_EQ(g_perception.size(), 22u);
    for (const auto &e : g_perception)
        EXPECT_EQ(e.second, 2);

    // The hidden actor is not dispatched: 22 handler runs (counted on a
    // stand-in state: the open-play action states have their real handlers,
    // so the acting puppets' own code, 200).
    for (int id = 0; id < MOT_ACTOR_COUNT; id++)
        actor(id)->actState = MT_PUPPET_STATE;
    mtStandCallsClear();
    mtMatchUpdate();
    uint32_t total = 0;
    for (uint32_t n : mtStandCalls.calls)
        total += n;
    EXPECT_EQ(total, 22u);
}

TEST_F(Dispatch, ReceiverRememberedOnlyWhenValid)
{
    actor(4)->act.passReceiver = 9;
    actor(5)->act.passReceiver = 0;
    actor(5)->match.lastReceiverId = 3;
    actor(6)->act.passReceiver = 23;
    actor(6)->match.lastReceiverId = 2;
    mtReceiverRemember();
    EXPECT_EQ(actor(4)->match.lastReceiverId, 9);
    EXPECT_EQ(actor(5)->match.lastReceiverId, 3);
    EXPECT_EQ(actor(6)->match.lastReceiverId, 2);
}

namespace {

std::vector<std::string> g_aiCalls;
void aiChange(PlayerObject *p, int32_t b)
{
    g_aiCalls.push_back("change " + std::to_string(b));
    p->aiBehaviour = static_cast<uint8_t>(b);
}
void aiDispatch(PlayerObject *p, int32_t)
{
    g_aiCalls.push_back("dispatch");
    p->inputHeld = 0x4009;
}
void aiPlan(PlayerObject *p)
{
    g_aiCalls.push_back("plan");
    p->inputHeld = 0x0106;
}
void gkFollow(PlayerObject *) { g_aiCalls.push_back("follow"); }
int32_t cpuHas(PlayerObject *p) { return p->id == 12; }

}  // namespace

TEST_F(Dispatch, ComputerCodesRunTheAiAndKeepItsWord)
{
    MtTeamAiService ai = {};
    ai.behaviourChange = aiChange;
    ai.behaviourDispatch = aiDispatch;
    ai.onBallPlanStep = aiPlan;
    mtTeamAiServiceSet(&ai);
    MtKeeperService gk = {};
    gk.controlFollowUp = gkFollow;
    mtKeeperServiceSet(&gk);
    MtCpuAiService cpu = {};
    cpu.hasBall = cpuHas;
    mtCpuAiServiceSet(&cpu);

    // Code 0 for a computer keeper on the ball: the on-ball plan decides.
    PlayerObject *k = actor(12);
    k->cpuCapable = 2;
    mtActionStateDispatch(k);
    EXPECT_EQ(g_aiCalls, (std::vector<std::string>{"change 12", "plan", "follow"}));
    EXPECT_EQ(k->inputKept, 0x0106u);
    EXPECT_EQ(matchState.curDirBits, 0x6u);

    // Code 0 off the ball in state 7 with behaviour 1 while his team has it.
    g_aiCalls.clear();
    PlayerObject *g = actor(1);
    g->aiBehaviour = 1;
    mtActionStateDispatch(g);
    EXPECT_EQ(g_aiCalls, (std::vector<std::string>{"dispatch", "follow"}));
    EXPECT_EQ(g->inputHeld, 0x4009u);

    // Code 9: the computer on a side a controller plays.
    g_aiCalls.clear();
    slot(0, 0, 0, 0);
    mtPadSlots[0].actor = 2;
    PlayerObject *p = actor(8);
    p->cpuCapable = 2;
    p->aiPartnerId = 4;
    gameSettings.matchFrame = 8;
    mtActionStateDispatch(p);
    EXPECT_EQ(g_aiCalls, (std::vector<std::string>{"dispatch"}));
    EXPECT_EQ(p->aiPartnerId, 0);
    EXPECT_EQ(matchState.curDirBits, 0x9u);
}

TEST_F(Dispatch, PuppetFacesTheBallAndWalksToItsTarget)
{
    PlayerObject *p = actor(5);
    p->posX = 100.0f;
    p->posZ = 0.0f;
    p->targetX = 2100.0f;
    p->targetZ = 0.0f;
    ballTestPlace(100.0f, 500.0f);   // straight toward +z
    mtPuppetStep(p);
    EXPECT_EQ(p->facing, 0xC000);
    EXPECT_FLOAT_EQ(p->posX, 120.0f);
    // Within 64 units of the target it stops.
    p->posX = 2050.0f;
    mtPuppetStep(p);
    EXPECT_EQ(p->speed, 0);
    EXPECT_FLOAT_EQ(p->posX, 2050.0f);
}

// The acting puppets hold the formation point of their line-up slot: side 1
// plays the shape turned half round, so a left back of either side stands
// on his own left as his side attacks.
TEST_F(Dispatch, PuppetPlacesMirrorAcrossBothAxesBySide)
{
    cpuRestartFormation();
    mtStandPuppetsActing(1);
    ballTestPlace(1000.0f, 2000.0f);
    PlayerObject *a = actor(2), *b = actor(13);   // slot 0 of each side: (-8000, -5200)
    mtPuppetAct(a);
    mtPuppetAct(b);
    mtStandPuppetsActing(0);
    EXPECT_FLOAT_EQ(a->targetX, -8000.0f * 0.6f + 500.0f);
    EXPECT_FLOAT_EQ(a->targetZ, -5200.0f * 0.8f + 600.0f);
    EXPECT_FLOAT_EQ(b->targetX, 8000.0f * 0.6f + 500.0f);
    EXPECT_FLOAT_EQ(b->targetZ, 5200.0f * 0.8f + 600.0f);
}

// A waiting idle of the set-piece pack that a restart left looping on a
// player ends when the acting puppets take him over in play (it would hold
// the next restart's taker preparation); a looping clip of his own stays.
TEST_F(Dispatch, PuppetDropsALeftOverSetPieceIdle)
{
    actorTestSetPackInstall(59);
    uint16_t idle = motSpecialMotionFor(36);
    ASSERT_GE(idle, 1482);
    ASSERT_LE(idle, 1505);
    mtStandPuppetsActing(1);
    ballTestPlace(1000.0f, 2000.0f);
    PlayerObject *p = actor(5);
    for (uint16_t m : {idle, uint16_t(540)}) {
        motStart(p->motion.get(), m, 0.0f);
        p->actState = MT_PUPPET_STATE;
        mtPuppetAct(p);
        EXPECT_EQ(p->motion->motionId, m == idle ? 0 : 540) << m;
    }
    mtStandPuppetsActing(0);
}

// The match update counts the body-contact mark down once a frame before the
// separation marks the players it pushes apart: a pair held together reads 3
// after the frame, a player left alone one less.
TEST_F(Dispatch, MatchUpdateCountsTheContactMarkDownBeforeTheSeparation)
{
    for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
        actor(id)->actState = MT_PUPPET_STATE;
        actor(id)->posX = float(id) * 1000.0f - 11000.0f;
        actor(id)->posZ = 3000.0f;
    }
    actor(5)->bumped = 3;
    actor(6)->posX = 0.0f;
    actor(6)->posZ = -3000.0f;
    actor(7)->posX = 40.0f;
    actor(7)->posZ = -3000.0f;
    mtMatchUpdate();
    EXPECT_EQ(actor(5)->bumped, 2);
    EXPECT_EQ(actor(6)->bumped, 3);
    EXPECT_EQ(actor(7)->bumped, 3);
}
