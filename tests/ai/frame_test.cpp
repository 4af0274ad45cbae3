// The AI frame's small services: the input word, the round-robin turn, the
// zone and band tests, the target clamps and the frame-rate constants.
#include <cmath>
#include <utility>

#include "prg/ai/ai_local.h"
#include "prg/match/core/geometry.h"
#include "prg/ai/counts.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/act_states.h"
#include "prg/match/people/pads.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tests/ai/ai_fixture.h"

using AiFrame = AiMatch;

TEST_F(AiFrame, InputWordPacksTheOctantDashAndTheHolderRequest)
{
    struct Case {
        int32_t  angle;
        int32_t  dash;
        uint32_t word;
    } cases[] = {
        {0xF000, 0, 0x2}, {4095, 0, 0x2}, {4096, 0, 0x3}, {0x4000, 0, 0x1}, {0x8000, 1, 0x2008},
        {0xA000, 0, 0xC}, {0xC000, 0, 0x4}, {0xE000, 0, 0x6}, {0xFFFF, 1, 0},
    };
    PlayerObject *p = player(7);
    for (const Case &c : cases) {
        p->inputHeld = 0xdead;
        EXPECT_EQ(aiInputSetDirection(p, c.angle, c.dash), c.word) << c.angle;
        EXPECT_EQ(p->inputHeld, c.word) << c.angle;
    }

    // The holder's cells: the request waits for a frame on which he owns
    // the ball; no direction clears his dash flag but keeps the request.
    p->aiBehaviour = 12;
    aiScratch.holderSpecialRequest[0] = 1;
    matchState.ballOwnerId = 8;
    EXPECT_EQ(aiInputSetDirection(p, 0x2000, 1), 0x2003u);
    EXPECT_EQ(aiScratch.holderSpecialRequest[0], 1);
    EXPECT_EQ(aiScratch.holderDashFlag[0], 1);
    EXPECT_EQ(aiScratch.holderInputAngle[0], 0x2000);
    EXPECT_EQ(p->aiWork[3], 0x2003);
    matchState.ballOwnerId = 7;
    EXPECT_EQ(aiInputSetDirection(p, 0x2000, 0), 0x4003u);
    EXPECT_EQ(aiScratch.holderSpecialRequest[0], 0);
    aiScratch.holderSpecialRequest[0] = 1;
    EXPECT_EQ(aiInputSetDirection(p, 0xFFFF, 0), 0u);
    EXPECT_EQ(aiScratch.holderDashFlag[0], 0);
    EXPECT_EQ(aiScratch.holderSpecialRequest[0], 1);
    EXPECT_EQ(aiScratch.holderInputAngle[0], 0x2000);
    EXPECT_EQ(p->aiWork[3], 0);
}

TEST_F(AiFrame, PlayerFiveThinksEveryTwentyTwoFramesAndEveryHundredSeventySixAtAGoalKick)
{
    struct Case {
        uint8_t  phase;
        uint32_t turns[3];
    } cases[] = {{MT_PHASE_IN_PLAY, {5, 27, 49}}, {MT_PHASE_FOUL, {5, 49, 93}}, {MT_PHASE_GOAL_KICK, {5, 181, 357}}};
    PlayerObject *p = player(5);
    for (const Case &c : cases) {
        setPhase(c.phase);
        int k = 0;
        for (uint32_t f = 0; f <= c.turns[2]; f++) {
            gameSettings.matchFrame = f;
            if (mtPlayerTurnThisFrame(p)) {
                ASSERT_LT(k, 3) << "phase " << int(c.phase) << " frame " << f;
                EXPECT_EQ(f, c.turns[k]) << "phase " << int(c.phase);
                k++;
            }
        }
        EXPECT_EQ(k, 3);
    }
    // At a throw-in the side in possession thinks every 88 frames, the
    // other every 44.
    setPhase(MT_PHASE_THROW_IN);
    matchState.sideDefending[p->team & 1] = 0;
    gameSettings.matchFrame = 5 + 44;
    EXPECT_EQ(mtPlayerTurnThisFrame(p), 0);
    matchState.sideDefending[p->team & 1] = 1;
    EXPECT_EQ(mtPlayerTurnThisFrame(p), 1);
}

TEST_F(AiFrame, ZoneTestsUseSideSignedStrictBounds)
{
    PlayerObject *p = player(14);   // side 1 attacks -x
    struct Case {
        float   x, z;
        int32_t attack, defence, areaPlus, areaMinus;
    } cases[] = {
        {-9000, 0, 1, 0, 0, 0}, {-8985, 0, 0, 0, 0, 0}, {-9000, 4904, 0, 0, 0, 0}, {9000, 4391, 0, 1, 0, 0},
        {9300, 5160, 0, 0, 1, 0}, {9300, 5161, 0, 0, 0, 0}, {-9242, -5160, 0, 0, 0, 1}, {-9241, 0, 1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        p->posX = c.x;
        p->posZ = c.z;
        EXPECT_EQ(cpuInAttackZone(p), c.attack) << c.x << "," << c.z;
        EXPECT_EQ(cpuInDefenceZone(p), c.defence) << c.x << "," << c.z;
        EXPECT_EQ(cpuInPenaltyAreaOf(p, 0), c.areaPlus) << c.x << "," << c.z;
        EXPECT_EQ(cpuInPenaltyAreaOf(p, 1), c.areaMinus) << c.x << "," << c.z;
    }
}

// A dribbler's run angle is one of the dribbling state's own direction
// words: the dribble direction in the run and carry sub-states, the
// second direction in the first-time kicks out of the dribble, the facing he
// turns toward in the others.  A side-1 dribbler heading for the goal he
// attacks (-x) must not read as running toward his own.
TEST_F(AiFrame, DribblerRunAngleIsTheDribblingStateDirection)
{
    PlayerObject *p = player(17);
    p->facing = 0x9000;
    p->targetFacing = 0x8000;
    p->act.dribbleDir = 0x7400;
    p->act.dribbleDirAlt = 0xA000;
    struct Case {
        uint8_t  state;
        uint16_t sub;
        int32_t  angle;
    } cases[] = {
        {2, 8, 0x7400},   {2, 16, 0x7400},  {2, 104, 0x7400}, {2, 216, 0x7400}, {2, 210, 0xA000},
        {2, 212, 0xA000}, {2, 0, 0x8000},   {2, 24, 0x8000},  {2, 41, 0x8000},  {2, 213, 0x8000},
        {1, 16, 0x9000},  {3, 210, 0x9000},
    };
    for (const Case &c : cases) {
        p->actState = c.state;
        p->actSub = c.sub;
        EXPECT_EQ(cpuPlayerMoveAngle(p), c.angle) << int(c.state) << "/" << c.sub;
    }
}

TEST_F(AiFrame, HalvesAndDepthBandsFollowThePlayReferencePoint)
{
    PlayerObject *p = player(3);
    ballObject.contactKind = 0;
    matchState.landingPubX = 0x7fff;
    // The midpoint of the reference and the ball exactly 0: neither half.
    ballObject.posX = -300.0f;
    ballObject.predX[10] = 300.0f;
    EXPECT_EQ(cpuPlayInOwnHalf(p), 0);
    EXPECT_EQ(cpuPlayInOpponentHalf(p), 0);
    // A kicked ball: its reference point, 1536 back toward the own goal when
    // his team has the ball.
    ballObject.contactKind = 1;
    matchState.restartAimX = 3008 + 1536;
    matchState.restartAimZ = 0;
    matchState.sideDefending[p->team & 1] = 0;
    EXPECT_EQ(cpuPlayInAttackBand1(p), 0);   // exactly 3008 is not beyond
    matchState.restartAimX += 1;
    EXPECT_EQ(cpuPlayInAttackBand1(p), 1);
    // Depth bands, measured for the side out of possession (side 0 here):
    // 0 in its opponents' half beyond 2304, 1 the middle strip, 2, 3, 5
    // ever deeper in its own half, 4 deep and wide.
    ballObject.contactKind = 0;
    matchState.ballOwnerId = 0;
    matchState.sideDefending[motPlayers[2].team & 1] = 1;
    matchState.sideDefending[motPlayers[13].team & 1] = 0;
    struct Case {
        int32_t x, z, band;
    } bands[] = {{2304, 0, 0},     {-2304, 0, 1},   {2303, 0, 1},        {-6000, 0, 3},
                 {-5745, 0, 2},    {-8218, 0, 5},   {-7705, -4392, 4},   {-7704, 4392, 3}};
    for (const Case &c : bands) {
        matchState.landingPubX = c.x;
        matchState.landingPubZ = c.z;
        ballObject.posX = static_cast<float>(c.x);
        EXPECT_EQ(cpuPlayDepthBand(255), c.band) << c.x << "," << c.z;
    }
}

// Whose view the depth band takes with the ball owned by side 0: a player
// in behaviours 36-54 measures it from himself, one in 8-35 from the other
// side's first player, any other from the side out of possession's first
// player.  The ball at 6000 lies in side 0's attacking half: band 0 from
// side 0, band 3 from side 1.
TEST_F(AiFrame, DepthBandTakesItsReferencePlayerByBehaviour)
{
    ballObject.contactKind = 0;
    matchState.sideDefending[motPlayers[2].team & 1] = 0;
    matchState.sideDefending[motPlayers[13].team & 1] = 1;
    matchState.ballOwnerId = 7;
    matchState.landingPubX = 6000;
    matchState.landingPubZ = 0;
    ballObject.posX = 6000.0f;
    const struct {
        int32_t id, behaviour, band;
    } rows[] = {{2, 40, 0}, {2, 36, 0}, {2, 54, 0}, {2, 8, 3}, {2, 35, 3}, {2, 55, 3}, {2, 7, 3},
                {13, 40, 3}, {13, 8, 0}, {13, 60, 3}};
    for (const auto &r : rows) {
        player(r.id)->aiBehaviour = static_cast<uint8_t>(r.behaviour);
        EXPECT_EQ(cpuPlayDepthBand(r.id), r.band) << "player " << r.id << " behaviour " << r.behaviour;
    }
    // With nobody owning the ball the side out of possession's view holds.
    matchState.ballOwnerId = 0;
    player(2)->aiBehaviour = 40;
    EXPECT_EQ(cpuPlayDepthBand(2), 3);
}

TEST_F(AiFrame, CountsSkipThePlayerAndFallBackToTheFirstOutfieldId)
{
    perceive();
    PlayerObject *p = player(4);
    uint8_t out[11];
    EXPECT_EQ(cpuListPlayersInCone(p, 0, 0, 0, 30000, out), 10);   // window 0: any direction
    EXPECT_EQ(cpuListPlayersInCone(p, 1, 0, 0, 30000, out), 11);
    for (int id = 13; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].motion->live = 0;
    EXPECT_EQ(cpuNearestOutfield(p, 1, 0), 13);
    p->posZ = 5160.0f;
    EXPECT_EQ(cpuCountBehind(p, 2, 2), 0);
    p->posZ = 0.0f;
    p->posX = 13000.0f;
    EXPECT_GT(cpuCountBehind(p, 2, 2), 0);
}

// A reach beyond 65535 covers the whole pitch: an opponent 30528 away is
// within 70000.
TEST_F(AiFrame, OpponentWithinAReachBeyond65535)
{
    PlayerObject *p = player(4);
    p->posX = -13000.0f;
    p->posZ = -8000.0f;
    for (int id = 12; id < MOT_ACTOR_COUNT; id++) {
        motPlayers[id].posX = 13000.0f;
        motPlayers[id].posZ = 8000.0f;
    }
    perceive();
    EXPECT_EQ(cpuOpponentWithin(p, 30000), 0);
    EXPECT_EQ(cpuOpponentWithin(p, 70000), 1);
}

TEST_F(AiFrame, MoveTargetClampsToThePitchByPhase)
{
    PlayerObject *p = player(6);
    p->posX = 0.0f;
    p->posZ = 0.0f;
    matchState.landingPubX = 0x7fff;
    ballObject.contactKind = 0;
    ballObject.predX[10] = 0.0f;
    struct Case {
        uint8_t phase;
        float   refX;
        float   x, z;
        float   wantX, wantZ;
    } cases[] = {
        {MT_PHASE_IN_PLAY, 0, 1000, -9000, 1000, -8217}, {MT_PHASE_IN_PLAY, 0, 500, 0, 500, 0},
        {MT_PHASE_IN_PLAY, 0, 14000, 9000, 12953, 8217}, {MT_PHASE_IN_PLAY, 5000, -14000, 0, -12441, 0},
        {MT_PHASE_THROW_IN, 0, -14000, 0, -13337, 0},
    };
    for (const Case &c : cases) {
        setPhase(c.phase);
        ballObject.predX[10] = c.refX;
        aiMoveTarget(p, c.x, c.z);
        EXPECT_EQ(p->targetX, c.wantX) << c.x << "," << c.z;
        EXPECT_EQ(p->targetZ, c.wantZ) << c.x << "," << c.z;
    }
    // An arc run keeps its pace mode.
    setPhase(MT_PHASE_IN_PLAY);
    p->ai.arcRunStage = 1;
    p->aiRunMode = 6;
    p->inputHeld = 0;
    aiMoveTarget(p, 8000.0f, 0.0f);
    EXPECT_EQ(p->aiRunMode, 6);
    EXPECT_EQ(p->inputHeld, 0u);
}

TEST_F(AiFrame, PaceSixDashesWheneverHeIsNotTooTired)
{
    PlayerObject *p = player(9);
    p->aiRunMode = 6;
    p->tiredness = 0;
    EXPECT_EQ(aiShouldDash(p, 1), 1);
    p->tiredness = 200;
    EXPECT_EQ(aiShouldDash(p, 0xffffffffu), 0);
}

// At pace 5 the sprint goes with the side's possession: in possession only
// toward a target at or ahead of him, out of it only at or behind him, and
// then only beyond the radius of his position class.
TEST_F(AiFrame, PaceFiveSprintsForwardWithTheBallAndBackWithout)
{
    PlayerObject *p = player(9);
    int32_t team = p->team & 1;
    aiScratch.tacticsTicks = 16;
    p->tiredness = 0;
    p->speed = 0;
    p->aiRunMode = 5;
    p->ai.positionSense = 50;
    p->ai.arcRunStage = 0;
    p->posX = 0.0f;
    p->posZ = 0.0f;
    float s = aiSign(p);
    const uint32_t far = 5000u * 5000u;
    struct Case {
        uint8_t  outOfPossession;
        float    ahead;
        uint32_t d;
        int32_t  dash;
    } cases[] = {
        {0, 3000.0f, far, 1}, {0, 0.0f, far, 1}, {0, -3000.0f, far, 0}, {0, 3000.0f, 1000u * 1000u, 0},
        {1, -3000.0f, far, 1}, {1, 0.0f, far, 1}, {1, 3000.0f, far, 0},
    };
    for (const Case &c : cases) {
        matchState.sideDefending[team] = c.outOfPossession;
        p->targetX = s * c.ahead;
        p->targetZ = 0.0f;
        EXPECT_EQ(aiShouldDash(p, c.d), c.dash) << int(c.outOfPossession) << " " << c.ahead;
    }
}

// In possession the sprint radius is 4096, 3072 or 2048 by position class,
// two thirds of it (truncated) once he runs faster than his top speed.
TEST_F(AiFrame, SprintRadiusByClassShrinksAboveTopSpeed)
{
    PlayerObject *p = player(9);
    matchState.sideDefending[p->team & 1] = 0;
    aiScratch.tacticsTicks = 16;
    p->tiredness = 0;
    p->aiRunMode = 5;
    p->ai.positionSense = 50;
    p->ai.arcRunStage = 0;
    p->aiPartnerId = 0;
    p->posX = 0.0f;
    p->posZ = 0.0f;
    p->targetX = aiSign(p) * 5000.0f;
    p->targetZ = 0.0f;
    p->facing = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, p->targetX, 0.0f));
    struct Case {
        uint8_t  positionCode;   // classes 0, 1, 2
        uint32_t radius;
    } cases[] = {{1, 4096}, {3, 3072}, {4, 2048}};
    for (const Case &c : cases) {
        p->positionCode = c.positionCode;
        for (int32_t fast = 0; fast < 2; fast++) {
            p->speed = fast ? 6401 : 0;
            uint32_t r = fast ? 2 * c.radius / 3 : c.radius;
            EXPECT_EQ(aiShouldDash(p, r * r), 0) << c.radius << " " << fast;
            EXPECT_EQ(aiShouldDash(p, r * r + 1), 1) << c.radius << " " << fast;
        }
    }
}

// A marker of a team-role 3 player may sprint 5 points of tiredness longer.
TEST_F(AiFrame, SprintTirednessLimitRisesByFiveForARoleThreeMark)
{
    PlayerObject *p = player(9);
    p->aiRunMode = 6;
    p->aiPartnerId = 0;
    int32_t limit = 0;
    while (limit < 200) {
        p->tiredness = static_cast<uint8_t>(limit);
        if (!aiShouldDash(p, 1))
            break;
        limit++;
    }
    ASSERT_LT(limit, 200);
    p->aiPartnerId = 15;
    aiScratch.teamRole[15] = 3;
    p->tiredness = static_cast<uint8_t>(limit + 4);
    EXPECT_EQ(aiShouldDash(p, 1), 1);
    p->tiredness = static_cast<uint8_t>(limit + 5);
    EXPECT_EQ(aiShouldDash(p, 1), 0);
    aiScratch.teamRole[15] = 2;
    p->tiredness = static_cast<uint8_t>(limit);
    EXPECT_EQ(aiShouldDash(p, 1), 0);
}

// The run-to-target state keeps the pace beyond 512 only for a marker, an
// arc run or a pace of 5 or 6.
TEST_F(AiFrame, RunHoldsPaceBeyond512ForMarkersArcRunsAndFullPace)
{
    PlayerObject *p = player(9);
    struct Case {
        uint32_t d;
        uint8_t  partner, arc, pace;
        int32_t  holds;
    } cases[] = {
        {512u * 512u, 0, 0, 5, 1}, {512u * 512u - 1, 0, 0, 6, 0}, {512u * 512u, 0, 0, 4, 0},
        {600u * 600u, 0, 0, 6, 1}, {600u * 600u, 15, 0, 1, 1},     {600u * 600u, 0, 1, 1, 1},
    };
    for (const Case &c : cases) {
        p->aiPartnerId = c.partner;
        p->ai.arcRunStage = c.arc;
        p->aiRunMode = c.pace;
        EXPECT_EQ(aiRunHoldsPace(p, c.d), c.holds) << c.d << " " << int(c.pace);
    }
}

TEST_F(AiFrame, FrameRateModeAppliesOneConstantSet)
{
    struct Case {
        int32_t mode;
        float   divisor, ballA, ballB, venue, step;
    } cases[] = {
        {1, 213.0f, 2654905.25f, 1100000.0f, 120.0f, 1.2f},
        {0, 256.0f, 4551266.0f, 1400000.0f, 160.0f, 1.0f},
        {2, 256.0f, 4551266.0f, 1400000.0f, 160.0f, 1.0f},
        {2, 256.0f, 4551266.0f, 1400000.0f, 160.0f, 1.0f},
    };
    for (const Case &c : cases) {
        mtFrameRateModeSet(c.mode);
        EXPECT_EQ(gameSettings.frameRateMode, c.mode);
        EXPECT_EQ(gameSettings.speedDivisor, c.divisor);
        EXPECT_EQ(gameSettings.ballDragDivisor, c.ballA);
        EXPECT_EQ(gameSettings.ballLiftDivisor, c.ballB);
        EXPECT_EQ(gameSettings.rollDivisorBase, c.venue);
        EXPECT_EQ(motTimeStep, c.step);
    }
    mtFrameRateModeSet(0);
    // The start-up reduces the system's mode to 0 or 1 and stores the rate.
    uint8_t rate = gameSettings.frameRate;
    struct Start {
        uint32_t systemMode;
        int32_t  mode, fps;
        float    divisor;
    } starts[] = {{1, 1, 50, 213.0f}, {0, 0, 60, 256.0f}};
    for (const Start &c : starts) {
        mtFrameRateStart(c.systemMode);
        EXPECT_EQ(gameSettings.frameRateMode, c.mode);
        EXPECT_EQ(gameSettings.frameRate, c.fps);
        EXPECT_EQ(gameSettings.speedDivisor, c.divisor);
    }
    mtFrameRateModeSet(0);
    gameSettings.frameRate = rate;
}

TEST_F(AiFrame, LaneWidthDeepInTheOwnHalfNarrowsByTheExactFraction)
{
    // Play deep in side 0's own half (band 5) and nobody owning the ball.
    PlayerObject *p = player(3);
    ballObject.contactKind = 0;
    matchState.ballOwnerId = 0;
    matchState.sideDefending[motPlayers[2].team & 1] = 1;
    matchState.sideDefending[motPlayers[13].team & 1] = 0;
    matchState.landingPubX = -8218;
    matchState.landingPubZ = 0;
    ballObject.posX = -8218.0f;
    ASSERT_EQ(cpuPlayDepthBand(p->id), 5);
    // One live opponent, not a chaser of his side.
    for (int id = 13; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].motion->live = id == 20;
    matchState.padFocusId[1][0] = 14;
    matchState.padFocusId[1][1] = 15;
    PlayerObject *q = player(20);
    q->ballAngle = 0x1000;
    int32_t behindQ = 0x1000 + 0x8000;
    // |z| 8000: w = int(32 - 729 / 384) = int(30.1) = 30; whole-number
    // division would give 31.  |z| 8729: w = 32.
    struct Case {
        float   z;
        int32_t off;   // in 256ths of a turn
        int32_t counted;
    } cases[] = {{8000.0f, 29, 1}, {8000.0f, 30, 0}, {-8000.0f, 30, 0}, {8729.0f, 31, 1}, {8729.0f, 32, 0}};
    for (const Case &c : cases) {
        p->posZ = c.z;
        EXPECT_EQ(cpuCountOpponentsInLane(p, (behindQ + c.off * 256) & 0xffff), c.counted) << c.z << " " << c.off;
    }
}

// In depth band 2 the lane to goal is 16/256 of a turn wide, plus 8 for an
// opponent within 1536 and 6 within 2048; a player in his own half never
// has an open lane.
TEST_F(AiFrame, LaneToGoalWidthInBandTwoWidensForNearOpponents)
{
    // Side 0 defends with the play in its own half (band 2); player 20 of
    // side 1 stands at his side's front edge in side 0's half.
    ballObject.contactKind = 0;
    matchState.ballOwnerId = 0;
    matchState.sideDefending[motPlayers[2].team & 1] = 1;
    matchState.sideDefending[motPlayers[13].team & 1] = 0;
    matchState.landingPubX = -4000;
    matchState.landingPubZ = 0;
    ballObject.posX = -4000.0f;
    PlayerObject *p = player(20);
    place(20, -3000.0f, 0.0f);
    matchState.shapeFrontX[1] = -3000.0f;
    ASSERT_EQ(cpuPlayDepthBand(p->id), 2);
    for (int id = 1; id <= 11; id++)
        motPlayers[id].motion->live = id == 5;
    PlayerObject *q = player(5);
    place(5, -4500.0f, 0.0f);
    int32_t g = mtAngleTo(p->posX, p->posZ, -13465.0f, 0.0f);
    struct Case {
        uint32_t distSq;
        int32_t  off;   // in 256ths of a turn from the line to goal
        int32_t  open;
    } cases[] = {{1500u * 1500u, 23, 0}, {1500u * 1500u, 24, 1}, {2000u * 2000u, 21, 0}, {2000u * 2000u, 22, 1},
                 {3000u * 3000u, 15, 0}, {3000u * 3000u, 16, 1}};
    for (const Case &c : cases) {
        p->playerDistSq[q->id] = c.distSq;
        p->playerAngle[q->id] = static_cast<uint16_t>(g + c.off * 256);
        EXPECT_EQ(aiLaneToGoalOpen(p), c.open) << c.distSq << " " << c.off;
    }
    // An opponent up to 1024 behind him still stands in the lane.
    p->playerDistSq[q->id] = 3000u * 3000u;
    p->playerAngle[q->id] = static_cast<uint16_t>(g + 15 * 256);
    for (const auto &r : {std::pair<float, int32_t>{-1976.0f, 0}, {-1975.0f, 1}}) {
        q->posX = r.first;
        EXPECT_EQ(aiLaneToGoalOpen(p), r.second) << r.first;
    }
    p->posX = 100.0f;   // his own half
    EXPECT_EQ(aiLaneToGoalOpen(p), 0);
}

// The block ahead of a player: his column and the two beyond it toward the
// goal he attacks, the rows beside his; off the grid counts nothing.
TEST_F(AiFrame, GridBlockAheadLiesTowardTheGoalHeAttacks)
{
    for (auto &col : aiScratch.occupancyGrid)
        for (uint8_t &cell : col)
            cell = 0;
    // Side 1 players (high nibble) in columns 9-13 of row 5, side 0 ones
    // (low nibble) likewise, a different number per column.
    for (int c = 9; c <= 13; c++)
        aiScratch.occupancyGrid[c][5] = static_cast<uint8_t>((c - 8) * 16 + (c - 8));
    aiScratch.occupancyGrid[11][8] = 0x11;   // a row too far
    PlayerObject *a = player(5);   // side 0: columns 11, 12, 13
    a->ai.gridCol = 11;
    a->ai.gridRow = 6;
    EXPECT_EQ(aiGridCountAhead(a), 3 + 4 + 5);
    PlayerObject *b = player(16);   // side 1: columns 12, 11, 10
    b->ai.gridCol = 11;
    b->ai.gridRow = 4;
    EXPECT_EQ(aiGridCountAhead(b), 4 + 3 + 2);
    a->ai.gridCol = 26;   // only his own column is on the grid
    a->ai.gridRow = 5;
    aiScratch.occupancyGrid[26][5] = 0x70;
    EXPECT_EQ(aiGridCountAhead(a), 7);
}

// The own-box danger test: within 5160 of the long axis, the player or the
// ball at least 9433 back, and not both beyond the end (the player 13593
// back, the ball 13465).  Side 1 measures the same from +x.
TEST_F(AiFrame, OwnBoxDangerByThePlayerAndTheBallDepth)
{
    const struct {
        int id;
        float x, z, ballX;
        int32_t danger;
    } rows[] = {
        {3, -9433, 0, -5000, 1},      {3, -9420, 0, -5000, 0},    {3, -9000, 0, -9433, 1},
        {3, -9000, 0, -9432, 0},      {3, -13594, 0, -13466, 0},  {3, -13594, 0, -13465, 1},
        {3, -9500, 5160, -5000, 0},   {3, -9500, -5159, -5000, 1}, {14, 9433, 0, 5000, 1},
        {14, -9500, 0, -9500, 0},
    };
    for (const auto &r : rows) {
        place(r.id, r.x, r.z);
        setBall(r.ballX, 0.0f);
        EXPECT_EQ(cpuOwnBoxDanger(player(r.id)), r.danger) << r.id << " " << r.x << "," << r.z << " ball " << r.ballX;
    }
}

// The cone counts widen the window by 5 for a player nearer than 1024 and
// by 3 nearer than 2048.  One opponent at a distance and an angle off the
// direction (in 256ths, mid-step) against a window of 10.
TEST_F(AiFrame, ConeCountWidensForNearPlayers)
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        place(id, -12000.0f + 100.0f * static_cast<float>(id), 8000.0f);
    PlayerObject *p = player(4);
    place(4, 0.0f, 0.0f);
    const struct {
        float dist;
        int32_t off, count;
    } rows[] = {{1000, 14, 1}, {1000, 15, 0}, {1500, 12, 1}, {1500, 13, 0}, {2100, 9, 1}, {2100, 10, 0}};
    for (const auto &r : rows) {
        const float a = (static_cast<float>(r.off) * 256.0f + 128.0f) * 6.28318531f / 65536.0f;
        place(16, r.dist * std::cos(a), -r.dist * std::sin(a));
        perceive();
        EXPECT_EQ(cpuCountPlayersInCone(p, 0, 10, 0x1000000u, 0), r.count) << r.dist << " " << r.off;
    }
}

// The nearest outfield player of a side: mode 1 leaves out the chasers of
// both sides, mode 2 also everyone more than 1024 behind him one frame
// ahead; with nobody left, the side's first outfield id.
TEST_F(AiFrame, NearestOutfieldSkipsChasersAndPlayersLeftBehind)
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        place(id, -12000.0f + 100.0f * static_cast<float>(id), 8000.0f);
    PlayerObject *p = player(4);
    place(4, 0.0f, 0.0f);
    place(14, -1100.0f, 0.0f);   // nearest, 1100 behind him
    place(15, 1500.0f, 0.0f);
    place(16, 1600.0f, 0.0f);
    player(14)->velX = 50.0f;    // one frame ahead 1050 behind: still left out
    matchState.padFocusId[0][0] = 10;
    matchState.padFocusId[0][1] = 11;
    matchState.padFocusId[1][0] = 15;
    matchState.padFocusId[1][1] = 22;
    perceive();
    EXPECT_EQ(cpuNearestOutfield(p, 1, 0), 14);
    EXPECT_EQ(cpuNearestOutfield(p, 1, 1), 14);
    EXPECT_EQ(cpuNearestOutfield(p, 1, 2), 16);
    player(14)->velX = 100.0f;   // 1000 behind one frame ahead: kept
    EXPECT_EQ(cpuNearestOutfield(p, 1, 2), 14);
}

// Players behind him, by filter: 2 counts all, 0 leaves out his side's
// chasers, 1 the positions 8 and 9, 3 anyone wider than 3752.
TEST_F(AiFrame, CountBehindByItsFilters)
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        place(id, 5000.0f, -8000.0f + 600.0f * static_cast<float>(id));
    PlayerObject *p = player(2);
    place(2, 0.0f, 0.0f);
    place(3, -1000.0f, 0.0f);
    place(4, -1000.0f, 3752.0f);
    place(5, -1000.0f, 1000.0f);
    place(6, -1000.0f, -3753.0f);
    for (int id = 2; id <= 11; id++)
        player(id)->outfield = 16;
    player(3)->outfield = 8;
    matchState.padFocusId[0][0] = 5;
    matchState.padFocusId[0][1] = 9;
    const struct {
        int32_t filter, count;
    } rows[] = {{2, 4}, {0, 3}, {1, 3}, {3, 3}};
    for (const auto &r : rows)
        EXPECT_EQ(cpuCountBehind(p, r.filter, 2), r.count) << r.filter;
}

// Team-mates in the box before the goal he attacks: |x| from 8217, |z|
// below 4904; on his own side of the middle within 2856 of it and no wider
// than he stands (his z whole, the mate's as it is); in mode 1 not a mate
// running back faster than 5376.  A mate in the cone toward goal is needed.
TEST_F(AiFrame, MatesInTheAttackBoxByTheirPlaceAndRun)
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        place(id, -12000.0f + 100.0f * static_cast<float>(id), 8000.0f);
    PlayerObject *p = player(4);
    place(5, 10500.0f, 1000.0f);   // in the cone toward goal and in the box
    PlayerObject *q = player(6);
    const struct {
        float   pz, x, z;
        int32_t speed, facing, mode, count;
    } rows[] = {
        {4000.0f, 9000.0f, 2856.0f, 0, 0, 0, 2},        {4000.0f, 9000.0f, 2856.5f, 0, 0, 0, 1},
        {2000.7f, 9000.0f, 2000.0f, 0, 0, 0, 2},        {2000.7f, 9000.0f, 2000.5f, 0, 0, 0, 1},
        {2000.7f, 9000.0f, -4903.5f, 0, 0, 0, 2},       {2000.7f, 9000.0f, -4904.0f, 0, 0, 0, 1},
        {2000.7f, 8217.0f, -3000.0f, 0, 0, 0, 2},       {2000.7f, 8216.9f, -3000.0f, 0, 0, 0, 1},
        {2000.7f, -9000.0f, -3000.0f, 0, 0, 0, 1},      {2000.7f, 9000.0f, -3000.0f, 5377, 0x8000, 1, 1},
        {2000.7f, 9000.0f, -3000.0f, 5376, 0x8000, 1, 2}, {2000.7f, 9000.0f, -3000.0f, 5377, 0, 1, 2},
        {2000.7f, 9000.0f, -3000.0f, 5377, 0x8000, 0, 2},
    };
    for (const auto &r : rows) {
        place(4, 9000.0f, r.pz);
        place(6, r.x, r.z);
        q->speed = r.speed;
        q->facing = static_cast<uint16_t>(r.facing);
        perceive();
        EXPECT_EQ(aiCountMatesInAttackBox(p, r.mode), r.count) << r.pz << " " << r.x << " " << r.z << " " << r.mode;
    }
    // Nobody of his side in the cone toward goal: none at all.
    place(5, 9500.0f, -7000.0f);
    place(6, 9000.0f, -3000.0f);
    perceive();
    EXPECT_EQ(aiCountMatesInAttackBox(p, 0), 0);
}

// Behaviour classes, the busy test and the first holder of a code.
TEST_F(AiFrame, BehaviourClassesAndTheBusyTest)
{
    const struct {
        int32_t code, cls;
    } classes[] = {{1, 2},  {2, 2},  {6, 2},  {13, 2}, {15, 2}, {20, 2}, {26, 2}, {28, 2}, {32, 2}, {9, 1},
                   {10, 1}, {11, 1}, {0, 0},  {3, 0},  {8, 0},  {12, 0}, {14, 0}, {27, 0}, {29, 0}, {33, 0}};
    for (const auto &c : classes)
        EXPECT_EQ(aiBehaviourClassOf(c.code), c.cls) << c.code;
    PlayerObject *p = player(6);
    const struct {
        uint8_t code;
        int32_t plan, busy;
    } busy[] = {{24, 1, 0}, {25, 1, 0}, {36, 1, 0}, {42, 1, 0}, {46, 1, 0}, {8, 0, 0}, {8, 3, 1}, {7, 0, 1}, {41, 0, 1}};
    for (const auto &b : busy) {
        p->aiBehaviour = b.code;
        p->aiWork[0] = b.plan;
        EXPECT_EQ(aiBehaviourBusy(p), b.busy) << int(b.code) << " " << b.plan;
    }
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        player(id)->aiBehaviour = 0;
    EXPECT_EQ(aiFirstWithBehaviour(0, 37), 0);
    player(9)->aiBehaviour = player(7)->aiBehaviour = 37;
    EXPECT_EQ(aiFirstWithBehaviour(0, 37), 7);
    EXPECT_EQ(aiCountBehaviour(0, 37), 2);
    EXPECT_EQ(aiCountBehaviour(1, 37), 0);
    // The hold state: the ground kick's sub-states 129 and 130 only.
    const struct {
        uint8_t state, sub;
        int32_t hold;
    } holds[] = {{ACT_ST_KICK, 129, 1}, {ACT_ST_KICK, 130, 1}, {ACT_ST_KICK, 131, 0}, {ACT_ST_SHOOT, 129, 0}};
    for (const auto &h : holds) {
        p->actState = h.state;
        p->actSub = h.sub;
        EXPECT_EQ(aiInHoldState(p), h.hold) << int(h.state) << " " << int(h.sub);
    }
    // The controller slot level: 2 for a slot in mode 0, 1 in any other.
    for (PadSlot &slot : mtPadSlots)
        slot.actor = 255;
    EXPECT_EQ(aiPadSlotLevel(p), 0);
    mtPadSlots[3].actor = 6;
    mtPadSlots[3].switchStyle = 0;
    mtPadSlots[5].actor = 6;
    mtPadSlots[5].switchStyle = 1;
    EXPECT_EQ(aiPadSlotLevel(p), 2);
    mtPadSlots[3].switchStyle = 2;
    EXPECT_EQ(aiPadSlotLevel(p), 1);
}

// Players of a class, and of a class at or ahead of the side's mid line,
// live ones only, keeper included; side 1 measures toward -x.
TEST_F(AiFrame, ClassCountAheadOfTheMidLine)
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        place(id, 0.0f, 0.0f);
        player(id)->aiBehaviour = 0;
    }
    matchState.shapeLineX[0] = 1000.0f;
    matchState.shapeLineX[1] = -999.5f;
    const struct {
        int id;
        float x;
        uint8_t behaviour;
    } men[] = {{1, 1000.0f, 9},    {3, 999.9f, 10},   {5, 2000.0f, 11},  {6, -5000.0f, 9}, {7, 3000.0f, 9},
               {8, 1500.0f, 0},    {14, -1000.0f, 2}, {15, -999.0f, 2},  {16, -999.5f, 28}, {17, 5000.0f, 3}};
    for (const auto &m : men) {
        place(m.id, m.x, 0.0f);
        player(m.id)->aiBehaviour = m.behaviour;
    }
    player(7)->motion->live = 0;
    const struct {
        int id;
        int32_t a, count;
    } rows[] = {{2, 1, 4}, {2, 17, 2}, {2, 0, 6}, {2, 16, 1}, {20, 2, 3}, {20, 18, 2}};
    for (const auto &r : rows)
        EXPECT_EQ(aiCountClassAhead(player(r.id), r.a), r.count) << r.id << " " << r.a;
}

// Forwards (codes above 26) within 6144 of the other side's back line and
// backs (codes below 10) within 6144 of their own, outfield players only,
// the difference cut to whole units before it is compared.
TEST_F(AiFrame, ForwardsAndBacksNearTheBackLines)
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        place(id, 0.0f, 0.0f);
        player(id)->outfield = 15;
    }
    matchState.defenceLineX[0] = -6000.0f;
    matchState.defenceLineX[1] = 5000.0f;
    player(1)->outfield = 0;
    place(1, -6000.0f, 0.0f);   // the keeper at his line: never a back
    const struct {
        int id;
        uint8_t code;
        float x;
    } men[] = {{9, 27, 11144.0f},  {10, 30, 11145.0f}, {11, 28, -1144.9f}, {8, 26, 5000.0f},
               {2, 1, -12144.0f},  {3, 9, 145.0f},     {4, 10, -6000.0f},  {5, 2, -6000.0f},  {6, 0, 144.9f}};
    for (const auto &m : men) {
        place(m.id, m.x, 0.0f);
        player(m.id)->outfield = m.code;
    }
    player(5)->motion->live = 0;
    EXPECT_EQ(aiCountForwards(player(2), 0), 3);
    EXPECT_EQ(aiCountForwards(player(2), 1), 2);
    EXPECT_EQ(aiCountBacks(player(2), 0), 3);
    EXPECT_EQ(aiCountBacks(player(2), 1), 2);
}

// The coming offside line: every live player's x some frames ahead, a run
// toward his own goal counted at half speed, then the second-deepest (an
// equal value becomes the second); one player gives his own, none the
// side's fallback.  Nobody off the pitch counts.
TEST_F(AiFrame, PredictedLastLineTakesTheSecondDeepestWithRunsBackAtHalf)
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        place(id, 0.0f, 0.0f);
    const struct {
        int id;
        float x, vx;
    } side0[] = {{1, -12000.0f, -10.0f}, {2, -11000.0f, 20.0f}, {3, -10900.0f, -20.0f}, {4, -13000.0f, 0.0f}},
      side1[] = {{12, 12000.0f, 10.0f}, {13, 11000.0f, -20.0f}, {14, 10900.0f, 20.0f}, {15, 10900.0f, 0.0f}};
    for (const auto &m : side0) {
        place(m.id, m.x, 0.0f);
        player(m.id)->velX = m.vx;
    }
    for (const auto &m : side1) {
        place(m.id, m.x, 0.0f);
        player(m.id)->velX = m.vx;
    }
    player(4)->actState = ACT_ST_OFF_PITCH;
    // Side 0 at 10 frames: -12050, -10800, -11000 (half of -200).
    EXPECT_FLOAT_EQ(aiPredictedLastLine(0, 10), -11000.0f);
    EXPECT_FLOAT_EQ(aiPredictedLastLine(0, 0), -11000.0f);
    // Side 1 at 10 frames: 12050, 10800, 11000 (half of 200) and 10900.
    EXPECT_FLOAT_EQ(aiPredictedLastLine(1, 10), 11000.0f);
    place(13, 12050.0f, 0.0f);   // level with the deepest: the second
    EXPECT_FLOAT_EQ(aiPredictedLastLine(1, 10), 12050.0f);
    for (int id = 1; id <= 11; id++)
        player(id)->motion->live = id == 2;
    EXPECT_FLOAT_EQ(aiPredictedLastLine(0, 10), -10800.0f);
    player(2)->motion->live = 0;
    EXPECT_FLOAT_EQ(aiPredictedLastLine(0, 10), 13465.0f);
    matchState.shapeFrontX[0] = 2000.0f;
    for (int id = 12; id < MOT_ACTOR_COUNT; id++)
        player(id)->motion->live = 0;
    EXPECT_FLOAT_EQ(aiPredictedLastLine(1, 10), 3024.0f);
}

// A forward run needs his team on the ball, the play short of the attack
// band and the ball no more than 2048 ahead of him, and behaviour class 0.
TEST_F(AiFrame, ForwardRunTestByTheBallAndTheBehaviourClass)
{
    PlayerObject *p = player(6);
    ballObject.contactKind = 0;
    matchState.ballOwnerId = 0;
    matchState.landingPubX = 0;
    matchState.landingPubZ = 0;
    matchState.sideDefending[p->team & 1] = 0;
    aiScratch.sideSignScratch = 1.0f;
    place(6, 1000.0f, 0.0f);
    const struct {
        float ballX;
        uint8_t behaviour, defending;
        int32_t run;
    } rows[] = {{3048.0f, 0, 0, 1}, {3048.5f, 0, 0, 0}, {-5000.0f, 0, 0, 1}, {0.0f, 9, 0, 0}, {0.0f, 1, 0, 0},
                {0.0f, 0, 1, 0}};
    for (const auto &r : rows) {
        ballObject.posX = r.ballX;
        p->aiBehaviour = r.behaviour;
        matchState.sideDefending[p->team & 1] = r.defending;
        EXPECT_EQ(aiForwardRunTest(p), r.run) << r.ballX << " " << int(r.behaviour) << " " << int(r.defending);
    }
}

// The urge roll: no draw below a position sense of 2, else one percent
// draw of the sense + 20.
TEST_F(AiFrame, UrgeRollDrawsTheSensePlusTwenty)
{
    PlayerObject *p = player(6);
    p->ai.positionSense = 1;
    mtRandomSeedSet(12345u);
    EXPECT_EQ(aiUrgeRoll(p), 0);
    EXPECT_EQ(mtRandomSeedGet(), 12345u);
    p->ai.positionSense = 45;
    int differ = 0;
    for (uint32_t k = 1; k <= 200; k++) {
        mtRandomSeedSet(k * 2654435761u);
        int32_t roll = aiUrgeRoll(p);
        mtRandomSeedSet(k * 2654435761u);
        ASSERT_EQ(roll, mtRandomPercent(65)) << k;
        mtRandomSeedSet(k * 2654435761u);
        differ += roll != mtRandomPercent(55);
    }
    EXPECT_GT(differ, 0);   // the fixture tells 65 from 55
}

// A player running at full pace has his target swung to at most 45 degrees
// off his heading at the same distance; below 6400 - 12 x tiredness it stays.
TEST_F(AiFrame, BendTargetAtSpeedKeepsTheDistanceWithin45Degrees)
{
    PlayerObject *p = player(6);
    place(6, 0.0f, 0.0f);
    p->heading = 0;
    p->tiredness = 10;
    const struct {
        int32_t speed;
        float x, z;
    } rows[] = {{6280, static_cast<float>(mtCosMul(8192, 1000)), static_cast<float>(mtSinMul(8192, 1000))},
                {6279, 0.0f, -1000.0f}};
    for (const auto &r : rows) {
        p->targetX = 0.0f;
        p->targetZ = -1000.0f;
        p->speed = r.speed;
        aiBendTargetAtSpeed(p);
        EXPECT_FLOAT_EQ(p->targetX, r.x) << r.speed;
        EXPECT_FLOAT_EQ(p->targetZ, r.z) << r.speed;
    }
}

// The watch setter's sprint (here forced by a far old target with the ball
// behind him) bends a target nearly straight ahead onto his heading turned
// at most 2048 toward it, at the truncated distance: 10 degrees off keeps
// its direction, 20 degrees off moves onto heading + 2048, 25 degrees off
// (17/256) is not bent.
TEST_F(AiFrame, WatchSprintBendsOnlyATargetLessThan16Off)
{
    PlayerObject *p = player(6);
    struct Case {
        int32_t off;
        bool bent;
        int32_t want;
    } cases[] = {{1820, true, 0}, {3641, true, 2048}, {4551, false, 0}, {-3641, true, -2048}};   // 0: his own bearing
    for (const Case &c : cases) {
        place(6, 0.0f, 0.0f);
        p->heading = p->facing = 0;
        p->ballAngle = 0x8000;
        p->targetX = 5000.0f;
        p->targetZ = 0.0f;
        p->inputHeld = 0;
        matchState.keeperHoldsBall = 0;
        float x = static_cast<float>(mtCosMul(c.off, 3000)), z = static_cast<float>(mtSinMul(c.off, 3000));
        aiMoveTargetWatch(p, x, z);
        EXPECT_TRUE(p->inputHeld & 0x2000) << c.off;
        if (!c.bent) {
            EXPECT_EQ(p->targetX, x) << c.off;
            EXPECT_EQ(p->targetZ, z) << c.off;
            continue;
        }
        int32_t r = static_cast<int32_t>(std::sqrt(static_cast<float>(
            mtDistSq(0, 0, static_cast<int32_t>(x), static_cast<int32_t>(z)))));
        int32_t a = c.want != 0 ? c.want & 0xffff : mtAngleTo(0.0f, 0.0f, x, z);
        EXPECT_EQ(p->targetX, static_cast<float>(mtCosMul(a, r))) << c.off;
        EXPECT_EQ(p->targetZ, static_cast<float>(mtSinMul(a, r))) << c.off;
    }
}

// The restart setter's pace by behaviour and distance, and its sprint: pace
// 5 beyond 1024, pace 6 beyond 256, no other pace.
TEST_F(AiFrame, RestartPaceByBehaviourAndItsSprint)
{
    PlayerObject *p = player(9);
    place(9, 0.0f, 0.0f);
    auto sq = [](uint32_t n) { return n * n; };
    struct Case {
        uint8_t behaviour, step;
        int32_t plan;
        float x;
        uint32_t d;
        uint8_t pace;
    } cases[] = {
        {1, 2, 0, 9240.0f, sq(2048) + 1, 6}, {1, 2, 0, 9241.0f, sq(2048) + 1, 4}, {1, 2, 0, 0.0f, sq(2048), 4},
        {1, 0, 0, 0.0f, sq(4096) + 1, 4},    {1, 0, 0, 0.0f, sq(4096), 3},         {1, 0, 0, 0.0f, sq(2048), 1},
        {2, 0, 16, 0.0f, 0, 4},              {2, 0, 15, 0.0f, sq(5000), 1},        {3, 0, 0, 0.0f, sq(768) + 1, 5},
        {3, 0, 0, 0.0f, sq(768), 1},         {4, 0, 0, 0.0f, sq(4096) + 1, 5},     {4, 0, 0, 0.0f, sq(4096), 3},
        {4, 0, 0, 0.0f, sq(3072), 2},        {4, 0, 0, 0.0f, sq(2048), 1},         {5, 0, 0, 0.0f, sq(4096) + 1, 4},
        {5, 0, 0, 0.0f, sq(3072) + 1, 3},    {5, 0, 0, 0.0f, sq(2048) + 1, 2},     {5, 0, 0, 0.0f, sq(2048), 1},
    };
    for (const Case &c : cases) {
        p->ai.arcRunStage = 0;
        p->aiBehaviour = c.behaviour;
        p->aiStep = c.step;
        p->aiWork[0] = c.plan;
        p->posX = c.x;
        aiRestartPace(p, c.d);
        EXPECT_EQ(p->aiRunMode, c.pace) << int(c.behaviour) << " " << int(c.step) << " " << c.x << " " << c.d;
    }
    struct Dash {
        uint8_t pace;
        uint32_t d;
        int32_t dash;
    } dashes[] = {{5, sq(1024), 0}, {5, sq(1024) + 1, 1}, {6, sq(256), 0}, {6, sq(256) + 1, 1}, {4, 0xffffffffu, 0}};
    for (const Dash &c : dashes) {
        p->aiRunMode = c.pace;
        EXPECT_EQ(aiRestartDash(p, c.d), c.dash) << int(c.pace) << " " << c.d;
    }
}
