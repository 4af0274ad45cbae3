// The on-ball plan dispatcher: pacing by level, plan switches, the attack
// mode timer and the ownership test.
#include <utility>

#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/match/ball/ball.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "tests/ai/ai_fixture.h"
#include "prg/match/core/act_states.h"

namespace {

// Every ability word 0: every scaled ability is 0.
uint32_t noAbility(const PlayerObject *, int32_t) { return 0; }

class PlanDispatch : public AiMatch {
protected:
    void SetUp() override
    {
        AiMatch::SetUp();
        MtFlowService flow{};
        flow.abilityWord = noAbility;
        mtFlowServiceSet(&flow);
    }
    void TearDown() override { mtFlowServiceSet(nullptr); }
};

// Calls of cpuPlanPace from a decision to the next one.
int paceCycle(PlayerObject *p)
{
    p->aiWork[4] = 0;
    EXPECT_EQ(cpuPlanPace(p), 0);
    for (int n = 2; n < 300; n++)
        if (cpuPlanPace(p) == 1 && p->aiWork[4] == 0)
            return n;
    return -1;
}

}  // namespace

TEST_F(PlanDispatch, PaceIntervalByComputerLevel)
{
    PlayerObject *p = player(7);
    p->posX = 0.0f;
    p->posZ = 0.0f;
    p->speed = 0;
    p->ballDistSq = 0;
    p->facing = static_cast<uint16_t>(p->aimDir + 0x4000);   // not running along his play direction
    p->aiWork[3] = 0x2;                                        // a plan word: no extra counts
    struct Case {
        uint8_t level;
        int32_t plan;
        uint8_t urgency;
        uint8_t otherCpu;
        int     cycle;   // e + 1
    } cases[] = {
        {4, 0, 0, 0, 4},  {4, 10, 0, 0, 4}, {4, 12, 0, 0, 4}, {4, 14, 0, 0, 4}, {5, 0, 0, 0, 4},
        {3, 0, 0, 0, 21}, {3, 10, 0, 0, 11}, {0, 0, 0, 0, 101}, {1, 0, 1, 0, 90}, {1, 0, 2, 0, 78},
        {2, 0, 0, 0, 71}, {2, 0, 0, 1, 34},
    };
    for (const Case &c : cases) {
        aiScratch.planLevel = c.level;
        aiScratch.teamUrgency[p->team & 1] = c.urgency;
        aiPlayerOr1(aiNearestToBall(1))->cpuCapable = c.otherCpu;
        p->aiWork[0] = c.plan;
        p->aiWork[1] = 1;
        aiScratch.planChanged[0] = 0;
        EXPECT_EQ(paceCycle(p), c.cycle) << "level " << int(c.level) << " plan " << c.plan;
    }
    // Plans 1-7 and 9 without a parameter think every frame; a plan change
    // makes the next frame a decision frame.
    p->aiWork[0] = 3;
    p->aiWork[1] = 0;
    p->aiWork[4] = 5;
    EXPECT_EQ(cpuPlanPace(p), 0);
    p->aiWork[1] = 1;
    aiScratch.planChanged[0] = 1;
    EXPECT_EQ(cpuPlanPace(p), 0);
    EXPECT_EQ(aiScratch.planChanged[0], 0);
}

TEST_F(PlanDispatch, FreshPlansClearThePlanWord)
{
    PlayerObject *p = player(7);
    struct Case {
        int32_t code;
        int32_t flagsAfter;
    } cases[] = {{12, 0}, {5, 0x1234}, {9, 0}, {15, 0}, {8, 0x1234}};
    for (const Case &c : cases) {
        p->aiWork[3] = 0x1234;
        aiScratch.holderPlanFrames[0] = 40;
        p->inputHeld = 7;
        cpuPlanSetWithParam(p, c.code, 0x1ff);
        EXPECT_EQ(p->aiWork[3], c.flagsAfter) << c.code;
        EXPECT_EQ(p->aiWork[0], c.code);
        EXPECT_EQ(p->aiWork[1], 0xff);
        EXPECT_EQ(aiScratch.planChanged[0], 1);
        EXPECT_EQ(aiScratch.holderPlanFrames[0], c.flagsAfter ? 40 : 0) << c.code;
    }
}

TEST_F(PlanDispatch, AttackModeTimerFallsOnlyOnFramesDivisibleByFour)
{
    PlayerObject *p = player(7);
    aiScratch.attackModeTimer[0] = 5;
    aiScratch.attackMode[0] = 4;
    for (uint32_t f = 1; f <= 9; f++) {
        gameSettings.matchFrame = f;
        EXPECT_EQ(cpuAttackModeChoose(p), 4);
    }
    EXPECT_EQ(aiScratch.attackModeTimer[0], 3);
}

TEST_F(PlanDispatch, OnlyTheOwnerHasTheBallWhileThereIsOne)
{
    perceive();
    matchState.ballOwnerId = 7;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = player(id);
        p->cpuCapable = 1;
        p->ballDistSq = 0;
        p->actState = ACT_ST_DRIBBLE;
        EXPECT_EQ(cpuHasBall(p), id == 7 ? 1 : 0) << id;
    }
    player(7)->cpuCapable = 0;
    EXPECT_EQ(cpuHasBall(player(7)), 0);
}

TEST_F(PlanDispatch, LevelZeroWithoutAnOwnerClearsTheDirection)
{
    PlayerObject *p = player(7);
    matchSetup.cpuLevel = 0;
    matchState.ballOwnerId = 0;
    p->cpuCapable = 1;
    p->aiBehaviour = 12;
    p->aiWork[3] = 0x2003;
    p->inputHeld = 0x2003;
    cpuPlanDispatch(p);
    EXPECT_EQ(p->inputHeld, 0u);
    EXPECT_EQ(p->aiWork[3], 0);
}

// The team AI's level (what the throw-in's thrower choice and the kick
// levels ask) is the level the dispatcher works at: the computer level of
// the match set-up, 0-5 with the extra sixth level, or 3 for a player with
// control kind 2 or under match option 4.
TEST_F(PlanDispatch, TeamAiLevelIsTheDispatchersLevel)
{
    PlayerObject *p = player(7);
    struct Case {
        uint8_t cpuLevel, cpuCapable;
        uint32_t option;
        int32_t level;
    } cases[] = {{5, 1, 0, 5}, {4, 1, 0, 4}, {0, 1, 0, 0}, {5, 2, 0, 3}, {5, 1, 4, 3}, {1, 1, 4, 3}};
    for (const Case &c : cases) {
        matchSetup.cpuLevel = c.cpuLevel;
        gameSettings.matchOption = c.option;
        matchState.ballOwnerId = 7;
        p->cpuCapable = c.cpuCapable;
        p->aiBehaviour = 12;
        cpuPlanDispatch(p);
        EXPECT_EQ(mtTeamAi.aiLevel(), c.level) << int(c.cpuLevel) << " " << int(c.cpuCapable) << " " << c.option;
    }
    gameSettings.matchOption = 0;
}

// A mode of 1-6 chosen early is kept by every early choice; from 60 ticks
// of play a holder outside the opponents' half is given mode 2.
TEST_F(PlanDispatch, EarlyAttackModeIsKeptUntilSixtyTicksOfPlay)
{
    PlayerObject *p = player(7);
    p->posX = ballObject.posX = -3000.0f;
    ballObject.contactKind = 0;
    matchState.landingPubX = 0x7fff;
    ballObject.predX[10] = -3000.0f;
    cpuSides.holderUnpressed[0] = 0;
    for (auto [ticks, mode] : {std::pair{59, 6}, std::pair{60, 2}}) {
        aiScratch.playTicks = static_cast<uint8_t>(ticks);
        aiScratch.attackModeTimer[0] = 0;
        aiScratch.attackMode[0] = 6;
        EXPECT_EQ(cpuAttackModeChoose(p), mode) << ticks;
        EXPECT_EQ(aiScratch.attackModeTimer[0], 128);
    }
}

// A pending action state ends the frame before the pacing and the plan; the
// plan word reaches the input word only in play.
TEST_F(PlanDispatch, PendingStateSkipsThePlanAndAppliesItsWordOnlyInPlay)
{
    PlayerObject *p = player(7);
    matchSetup.cpuLevel = 3;
    matchState.ballOwnerId = 7;
    p->cpuCapable = 1;
    p->aiBehaviour = 12;
    p->actState = ACT_ST_STAND;
    aiScratch.trickFrames[0] = 0;
    for (auto [phase, input] : {std::pair{MT_PHASE_IN_PLAY, 0x1234u}, std::pair{MT_PHASE_THROW_IN, 0u}}) {
        setPhase(phase);
        p->actPending = ACT_ST_KICK;
        p->aiWork[0] = 0;
        p->aiWork[3] = 0x1234;
        p->aiWork[4] = 7;
        p->inputHeld = 0;
        aiScratch.planChanged[0] = 0;
        cpuPlanDispatch(p);
        EXPECT_EQ(p->inputHeld, input) << int(phase);
        EXPECT_EQ(p->aiWork[4], 7) << int(phase);
    }
    p->actPending = ACT_NO_STATE;
    setPhase(MT_PHASE_IN_PLAY);
}

// With no owner the side's nearest player in play may treat the ball as his
// by his behaviour, his action state, the ball's height and his distance.
TEST_F(PlanDispatch, LooseBallIsTheNearestPlayersByBehaviourStateAndHeight)
{
    perceive();
    PlayerObject *p = player(7);
    matchState.ballOwnerId = 0;
    matchState.padFocusId[0][0] = 7;
    matchState.sideDefending[p->team & 1] = 0;
    p->cpuCapable = 1;
    const uint8_t opp = p->nearList[1][0];
    struct Case {
        uint8_t behaviour, state;
        uint16_t contact;
        float vert;
        uint32_t ballDist;
        uint8_t outOfPossession;
        uint32_t oppDist;
        uint16_t landing;
        int expect;
    } cases[] = {
        // The ball holder near a low ball: his at once, whatever his state.
        {12, ACT_ST_STAND, 0, 5000.0f, 0x23ffff, 0, 0, 0, 1},
        {12, ACT_ST_STAND, 0, 5000.0f, 0x240000, 0, 0, 0, 0},
        {12, ACT_ST_STAND, 0, 6016.0f, 0x100, 0, 0, 0, 0},
        {12, ACT_ST_STAND, 0, 0.0f, 0x100, 1, 0, 0, 0},
        // Running to a target or in another behaviour the ball must be lower.
        {12, ACT_ST_RUN_TO_TARGET, 0, 5000.0f, 0x100, 0, 0, 0, 0},
        {8, ACT_ST_DRIBBLE, 0, 3008.0f, 0x100, 0, 0, 0, 0},
        {8, ACT_ST_DRIBBLE, 0, 3007.5f, 0x100, 0, 0, 0, 1},
        {8, ACT_ST_DRIBBLE, 1, 9000.0f, 0x100, 0, 0, 0, 1},
        // Then by his action state.
        {8, ACT_ST_FREE_RUN, 0, 0.0f, 0xffff, 0, 0, 0, 1},
        {8, ACT_ST_FREE_RUN, 0, 0.0f, 0x10000, 0, 0, 0, 0},
        {8, ACT_ST_STRIKE, 0, 0.0f, 0x900000, 0, 0, 0, 1},
        {8, ACT_ST_MEET_PASS, 0, 0.0f, 0x900000, 0, 0, 33, 0},
        {8, ACT_ST_MEET_PASS, 0, 0.0f, 0x900000, 0, 0, 32, 1},
        {8, ACT_ST_LOOSE_BALL, 0, 0.0f, 0x23ffff, 0, 0, 0, 1},
        {8, ACT_ST_LOOSE_BALL, 0, 0.0f, 0x23ffff, 1, 0x240001, 0, 1},
        {8, ACT_ST_LOOSE_BALL, 0, 0.0f, 0x23ffff, 1, 0x240000, 0, 0},
        {8, ACT_ST_LOOSE_BALL, 0, 0.0f, 0xfffff, 1, 0, 0, 1},
        {8, ACT_ST_STAND, 0, 0.0f, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        p->aiBehaviour = c.behaviour;
        p->actState = c.state;
        ballObject.contactKind = c.contact;
        ballObject.vertSpeed = c.vert;
        ballObject.predY[0] = 0.0f;
        ballObject.kindCountdown = c.landing;
        ballObject.speed = 0x2001;
        p->ballDistSq = c.ballDist;
        matchState.sideDefending[p->team & 1] = c.outOfPossession;
        p->playerDistSq[opp] = c.oppDist;
        EXPECT_EQ(cpuHasBall(p), c.expect) << int(c.behaviour) << " state " << int(c.state) << " vert " << c.vert
                                           << " dist " << c.ballDist << " opp " << c.oppDist;
    }
    // Another player of the side is never the holder of a loose ball.
    p->aiBehaviour = 12;
    p->actState = ACT_ST_STAND;
    p->ballDistSq = 0;
    matchState.sideDefending[p->team & 1] = 0;
    matchState.padFocusId[0][0] = 8;
    EXPECT_EQ(cpuHasBall(p), 0);
}

// A holder striking a loose ball that is still high waits: the plan does
// not run and the plan word goes on as his input; a low ball, a kicked ball
// or an owner let the plan run.  The quick-pass hold-off counts up to 16
// while nobody owns the ball.
TEST_F(PlanDispatch, StrikingHolderWaitsForAHighLooseBall)
{
    PlayerObject *p = player(7);
    matchSetup.cpuLevel = 3;
    p->cpuCapable = 1;
    p->aiBehaviour = 12;
    struct Case {
        uint8_t owner;
        uint16_t contact;
        float predY, vert;
        bool waits;
        uint8_t hold;
    } cases[] = {
        {0, 0, -300.0f, 0.0f, true, 16},  {0, 0, -256.0f, 0.0f, true, 16}, {0, 0, 0.0f, 3008.0f, true, 16},
        {0, 0, 0.0f, -3008.0f, true, 16}, {0, 0, 0.0f, 3007.5f, false, 16}, {0, 0, -255.0f, 0.0f, false, 16},
        {0, 1, -300.0f, 9000.0f, false, 16}, {7, 0, -300.0f, 0.0f, false, 15},
    };
    for (const Case &c : cases) {
        matchState.ballOwnerId = c.owner;
        ballObject.contactKind = c.contact;
        ballObject.predY[0] = c.predY;
        ballObject.vertSpeed = c.vert;
        aiScratch.trickFrames[0] = 0;
        aiScratch.quickPassHold[0] = 15;
        aiScratch.planChanged[0] = 1;   // a decision frame
        p->actState = ACT_ST_STRIKE;
        p->actPending = ACT_NO_STATE;
        p->aiWork[0] = 20;              // out of range: the plan step sends him to plan 0
        p->aiWork[1] = 0;
        p->aiWork[3] = 0x1234;
        p->inputHeld = 0;
        cpuPlanDispatch(p);
        EXPECT_EQ(p->aiWork[0], c.waits ? 20 : 0) << c.predY << " " << c.vert << " owner " << int(c.owner);
        if (c.waits) {
            EXPECT_EQ(p->inputHeld, 0x1234u) << c.predY << " " << c.vert;
        }
        EXPECT_EQ(aiScratch.quickPassHold[0], c.hold) << int(c.owner);
    }
}
