// The team shape, the searches and chasers, the formation place and the
// restart formation, the chase engine's mode choice, the open-play gate and
// the roles, each on a small placed fixture.
#include "tests/ai/ai_fixture.h"

#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/team/chase.h"
#include "prg/ai/team/nearest.h"
#include "prg/ai/team/team.h"
#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/records.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/record/match_random.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match_db/db_bridge.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/actor.h"

namespace {

class Shape : public AiMatch {
protected:
    void SetUp() override
    {
        AiMatch::SetUp();
        matchState.landingPubX = matchState.landingPubZ = 0x7fff;
        matchState.ballOwnerId = 0;
        ballObject.contactKind = 0;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            place(id,
                  id <= 11 ? -2000.0f - 300.0f * static_cast<float>(id)
                           : 2000.0f + 300.0f * static_cast<float>(id - 11),
                  0.0f);
        setBall(0.0f, 0.0f);
    }
    // Side 0's team (the team of player 2) defends or attacks; the other
    // team does the opposite.  Returns that team.
    int32_t sideZeroDefends(bool defends)
    {
        int32_t team0 = player(2)->team & 1;
        matchState.sideDefending[team0] = defends ? 1 : 0;
        matchState.sideDefending[team0 ^ 1] = defends ? 0 : 1;
        return team0;
    }
};

// ---------------------------------------------------------------------------
// Formation place and restart formation.

TEST_F(Shape, FormationPlaceSlidesBetweenTheBackAndForwardCells)
{
    // Player 5 is slot 3 of side 0: depth code 10 (back cell -10772, forward
    // cell -513), width code 52 (z 0).
    g_formationDepthCode[0][3] = 10;
    g_formationWidthCode[0][3] = 52;
    setPhase(MT_PHASE_FREE_KICK);
    const struct {
        float spotX;
        float x;
    } cases[] = {{13465.0f, -513.0f}, {-13465.0f, -10772.0f}};
    for (const auto &c : cases) {
        matchState.stoppageX = c.spotX;
        matchState.stoppageZ = 0.0f;
        aiFormationPlace(player(5));
        EXPECT_EQ(aiScratch.scratchTargetX, c.x) << c.spotX;
        EXPECT_EQ(aiScratch.scratchTargetZ, 0.0f);
    }
}

// The place's edges: the forward cell of the deepest-forward code at the
// attacked goal line is 13335 (inside the 13337 bound); a wide code with
// the reference at the touchline slides past 8601 and is held there.
TEST_F(Shape, FormationPlaceHeldInsideTheTouchlineBand)
{
    setPhase(MT_PHASE_FREE_KICK);
    const struct { float spotX, spotZ; uint8_t depth, width; float x, z; } cases[] = {
        {13465.0f, 0.0f, 64, 52, 13335.0f, 0.0f},
        {0.0f, 8729.0f, 10, 104, -5642.0f, 8601.0f},
        {0.0f, -8729.0f, 10, 0, -5642.0f, -8601.0f},
        {0.0f, 4000.0f, 10, 104, -5642.0f, 8601.0f},   // u = -7: 8645 + 716 is past the band
        {0.0f, -1000.0f, 10, 104, -5642.0f, 8542.0f},  // u = 1: 8645 - 103
    };
    for (const auto &c : cases) {
        g_formationDepthCode[0][3] = c.depth;
        g_formationWidthCode[0][3] = c.width;
        matchState.stoppageX = c.spotX;
        matchState.stoppageZ = c.spotZ;
        aiFormationPlace(player(5));
        EXPECT_EQ(aiScratch.scratchTargetX, c.x) << c.spotX << " " << c.spotZ;
        EXPECT_EQ(aiScratch.scratchTargetZ, c.z) << c.spotX << " " << c.spotZ;
    }
}

// In play the reference point comes from, in turn: a restart contact's
// aim point (1536 back toward his own goal while his team is out of
// possession), the published landing point, the point ahead of the owner
// (speed / 4 + 1024 along his facing), the ball 10 frames ahead.
TEST_F(Shape, PlayReferenceInPlayBySource)
{
    setPhase(MT_PHASE_IN_PLAY);
    const struct { uint8_t contact; bool defends; int16_t landX; uint8_t owner; float refX, refZ; } cases[] = {
        {1, false, 0x7fff, 0, 3000.0f, 2000.0f},
        {1, true, 0x7fff, 0, 1464.0f, 2000.0f},
        {0, true, 4000, 8, 4000.0f, -3000.0f},
        {0, false, 0x7fff, 8, 3048.0f, 500.0f},
        {0, false, 0x7fff, 0, -2500.0f, 700.0f},
    };
    for (const auto &c : cases) {
        sideZeroDefends(c.defends);
        ballObject.contactKind = c.contact;
        matchState.restartAimX = 3000;
        matchState.restartAimZ = 2000;
        matchState.landingPubX = c.landX;
        matchState.landingPubZ = -3000;
        matchState.ballOwnerId = c.owner;
        place(8, 1000.0f, 500.0f);
        player(8)->facing = 0;
        player(8)->speed = 4096;
        ballObject.predX[10] = -2500.0f;
        ballObject.predZ[10] = 700.0f;
        aiScratch.playRefPrevX[0] = aiScratch.playRefPrevZ[0] = -13000.0f;
        aiFormationPlace(player(5));
        EXPECT_EQ(aiScratch.playRefX[0], c.refX) << int(c.contact) << c.defends << " " << c.landX << " " << int(c.owner);
        EXPECT_EQ(aiScratch.playRefZ[0], c.refZ) << int(c.contact) << c.defends << " " << c.landX << " " << int(c.owner);
    }
}

TEST_F(Shape, PlayReferenceKeepsEachCoordinateForSmallMovesInPlay)
{
    setPhase(MT_PHASE_IN_PLAY);
    const struct {
        float ballX, ballZ, refX, refZ;
    } steps[] = {{1000.0f, 0.0f, 0.0f, 0.0f},
                 {2400.0f, 1000.0f, 2400.0f, 0.0f},
                 {3935.0f, 1600.0f, 2400.0f, 1600.0f},
                 {3936.0f, 1700.0f, 3936.0f, 1600.0f}};
    for (const auto &st : steps) {
        setBall(st.ballX, st.ballZ);
        aiFormationPlace(player(5));
        EXPECT_EQ(aiScratch.playRefX[0], st.refX) << st.ballX;
        EXPECT_EQ(aiScratch.playRefZ[0], st.refZ) << st.ballZ;
    }
}

// At a goal kick the play is taken at the goal area's corner on the ball's
// end and side.
TEST_F(Shape, PlayReferenceAtAGoalKickIsTheGoalAreaCornerOnTheBallsSide)
{
    setPhase(MT_PHASE_GOAL_KICK);
    const struct {
        float ballX, ballZ, refX, refZ;
    } cases[] = {{-5000.0f, 3000.0f, -12057.0f, 2344.0f}, {5000.0f, -10.0f, 12057.0f, -2344.0f}};
    for (const auto &c : cases) {
        setBall(c.ballX, c.ballZ);
        aiFormationPlace(player(5));
        EXPECT_EQ(aiScratch.playRefX[0], c.refX) << c.ballX;
        EXPECT_EQ(aiScratch.playRefZ[0], c.refZ) << c.ballZ;
    }
}

TEST_F(Shape, RestartPlaceBeyondTheCentreIsPulledBackAndReadThroughTheAccessor)
{
    TeamTactics &t = g_teamTactics[player(5)->team & 1];
    TeamStrategySlot &slot = t.slots[t.activeSlot <= 2 ? t.activeSlot : 0];
    slot.posX[3] = 48;   // depth code 64: the place lies deep in the other half
    slot.posX[4] = 0;    // depth code 0: deep in the own half
    slot.posZ[4] = 52;
    slot.posX[5] = 9;    // depth code 12: cells -10260 and 0
    slot.posZ[5] = 52;
    setPhase(MT_PHASE_KICKOFF, 3);
    cpuRestartFormation();
    float x, z;
    cpuRestartShapePoint(5, &x, &z);
    EXPECT_EQ(x, -256.0f);
    cpuRestartShapePoint(6, &x, &z);
    EXPECT_LT(x, -8000.0f);
    // The reference halfway into the own half, -6732.5 read as the whole
    // -6732, gives t = -14: (44 x -10260 + 16 x 0) / 60.
    cpuRestartShapePoint(7, &x, &z);
    EXPECT_EQ(x, -7524.0f);
    EXPECT_EQ(z, 0.0f);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_KICKOFF);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 3);   // the kick-off keeps its step
}

// In a network match the phase's frame handler follows the phase: the
// formation's borrowed phase must not leave the kick-off running the
// corner's handler.
TEST_F(Shape, RestartFormationLeavesTheNetworkFrameHandlerOnThePhase)
{
    MtNetService kept = mtNet;
    mtNet.isActive = [] { return int32_t{1}; };
    setPhase(MT_PHASE_KICKOFF, 3);
    ASSERT_EQ(netMatch.sync.handlerPhase, MT_PHASE_KICKOFF);
    cpuRestartFormation();
    EXPECT_EQ(netMatch.sync.handlerPhase, MT_PHASE_KICKOFF);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 3);
    mtNet = kept;
}

// ---------------------------------------------------------------------------
// Searches, chasers and the shape.

TEST_F(Shape, SideTestsAndTies)
{
    EXPECT_EQ(aiOnOtherSides(0, 7), 255);
    EXPECT_EQ(aiOnOtherSides(3, 14), 1);
    EXPECT_EQ(aiOnOtherSides(13, 20), 0);

    // Two players at the same distance: the later id takes the first slot.
    place(4, -1000.0f, 500.0f);
    place(6, -1000.0f, -500.0f);
    aiNearestTwoPlain(0, -1000.0f, 0.0f, 0, 1);
    EXPECT_EQ(matchState.sideChasers[0][0], 6);
    EXPECT_EQ(matchState.sideChasers[0][1], 4);
    // The facing search passes over the corner post man standing his post.
    player(6)->aiBehaviour = 1;
    aiScratch.cornerPostDefenderId = 6;
    aiNearestTwoFacing(nullptr, 0, -1000.0f, 0.0f, 0);
    EXPECT_EQ(matchState.sideChasers[0][0], 4);
    player(6)->aiBehaviour = 0;
    aiScratch.cornerPostDefenderId = 0;

    // The reach rule keeps the earlier of two equal players.
    for (int id = 2; id <= MOT_SIDE0_LAST; id++)
        player(id)->ballDist = 5000;
    player(4)->ballDist = player(5)->ballDist = 100;
    matchState.ballOwnerId = 3;
    matchState.sideDefending[player(3)->team & 1] = 0;
    matchState.sideDefending[(player(3)->team & 1) ^ 1] = 1;
    aiChaserUpdate(2);
    EXPECT_EQ(matchState.padFocusId[0][0], 3);
    EXPECT_EQ(matchState.padFocusId[0][1], 4);
    // So does the first slot: an earlier player level with the owner keeps
    // it, and the owner, not taking it, is second.
    player(2)->ballDist = 0;
    aiChaserUpdate(2);
    EXPECT_EQ(matchState.padFocusId[0][0], 2);
    EXPECT_EQ(matchState.padFocusId[0][1], 3);
}

// In a training drill a player left out (state 255) is no candidate while
// anybody of the searched range is in the drill: with the keeper on the
// ball the range takes him, so ten outfield players all left out do not
// come in, and the second chaser stays.
TEST_F(Shape, TrainingRangeWithTheKeeperKeepsLeftOutPlayersOut)
{
    uint32_t type = gameSettings.matchType;
    gameSettings.matchType = 5;
    sideZeroDefends(false);
    for (int id = 2; id <= MOT_SIDE0_LAST; id++) {
        player(id)->actState = ACT_ST_OFF_PITCH;
        player(id)->ballDist = 5000;
    }
    player(5)->ballDist = 100;
    matchState.ballOwnerId = 1;
    matchState.padFocusId[0][0] = 9;
    matchState.padFocusId[0][1] = 10;
    aiChaserUpdate(2);
    EXPECT_EQ(matchState.padFocusId[0][0], 1);
    EXPECT_EQ(matchState.padFocusId[0][1], 10);
    gameSettings.matchType = type;
}

TEST_F(Shape, ChaserSearchWithoutRoomAndTheKeeperAloneOnTheLane)
{
    EXPECT_EQ(aiFindChasers(0, 0.0f, 0.0f, 0x8000, 128, 0), 255);

    // The line along +x from the centre: a player near it is placed when
    // his bearing differs by less than 40/256 within 256 units, 24 within
    // 512, 12 within 768, and otherwise by no more than the tolerance (0).
    const struct { float dist, diff; bool placed; } lane[] = {
        {200.0f, 39.5f, true},  {200.0f, 40.5f, false}, {400.0f, 23.5f, true}, {400.0f, 24.5f, false},
        {700.0f, 11.5f, true},  {700.0f, 12.5f, false}, {1000.0f, 0.0f, true}, {1000.0f, 1.5f, false},
    };
    for (const auto &c : lane) {
        float a = c.diff / 256.0f * 6.2831853f;
        place(4, c.dist * std::cos(a), -c.dist * std::sin(a));
        EXPECT_EQ(aiFindChasers(0, 0.0f, 0.0f, 0, 0, 1100u * 1100u), c.placed ? 4 : 255) << c.dist << " " << c.diff;
    }
    place(4, -2000.0f - 300.0f * 4.0f, 0.0f);

    // Side 0 defends; its outfield players stand wide, its keeper on the
    // line from the ball to his goal.
    matchState.sideDefending[player(2)->team & 1] = 1;
    matchState.sideDefending[(player(2)->team & 1) ^ 1] = 0;
    for (int id = 2; id <= MOT_SIDE0_LAST; id++)
        place(id, -6000.0f, id % 2 ? 8000.0f : -8000.0f);
    place(1, -12600.0f, 0.0f);
    aiChaserUpdate(2);
    EXPECT_EQ(matchState.noChaserFound[0], 1);
}

// A loose ball with a landing point and nobody pad-led: when the side's two
// chasers are one player, the second becomes the nearest other outfield man
// of his side to the landing point; with no chaser at all nothing changes
// (never a player of the other side).
TEST_F(Shape, LandingPointGivesALoneChaserASecondOfHisOwnSide)
{
    matchState.landingPubX = 3000;
    matchState.landingPubZ = 1000;
    place(17, 3000.0f, 1200.0f);
    place(5, 3000.0f, 1000.0f);   // nearer, but of the other side
    matchState.padFocusId[1][0] = matchState.padFocusId[1][1] = 15;
    aiChaserUpdate(13);
    EXPECT_EQ(matchState.padFocusId[1][0], 15);
    EXPECT_EQ(matchState.padFocusId[1][1], 17);

    for (int side = 0; side < 2; side++) {
        matchState.padFocusId[side][0] = matchState.padFocusId[side][1] = 255;
        aiChaserUpdate(side ? 13 : 2);
        EXPECT_EQ(matchState.padFocusId[side][0], 255) << side;
        EXPECT_EQ(matchState.padFocusId[side][1], 255) << side;
    }
}

// A ball in flight: everybody but the current first chaser carries 3072²
// more while the ball has an aimed landing point (countdown above 1), and the
// current first's values shrink by 16 once the countdown is below 16, so he
// keeps the ball from a team-mate 1000 units from it at 3000 but not at 4000
// until the countdown drops to 15.
TEST_F(Shape, BallInFlightFavoursTheCurrentFirstByTheCountdown)
{
    sideZeroDefends(false);
    ballObject.contactKind = 1;
    matchState.touchCount = 10;
    matchState.restartAimX = matchState.restartAimZ = 0;
    const struct {
        uint8_t countdown;
        float x3;
        uint8_t want0;
    } rows[] = {{16, -3000.0f, 3}, {16, -4000.0f, 4}, {15, -4000.0f, 3}};
    for (const auto &r : rows) {
        for (int id = 2; id <= MOT_SIDE0_LAST; id++)
            place(id, -12000.0f, 6000.0f);
        place(3, r.x3, 0.0f);
        place(4, -1000.0f, 0.0f);
        ballObject.kindCountdown = r.countdown;
        matchState.padFocusId[0][0] = 3;
        matchState.padFocusId[0][1] = 5;
        aiChaserUpdate(2);
        EXPECT_EQ(matchState.padFocusId[0][0], r.want0) << int(r.countdown) << " " << r.x3;
    }
}

// A ball in flight after the ball's 32nd frame since the touch takes no
// player but those meeting it or led by a pad, so the chasers stay; up to
// then two players level with the target share it, the later id first and
// the earlier second.
TEST_F(Shape, BallInFlightTiesAndTheTouchAge)
{
    sideZeroDefends(false);
    ballObject.contactKind = 1;
    ballObject.kindCountdown = 40;
    matchState.restartAimX = matchState.restartAimZ = 0;
    const struct { uint8_t touch, want0, want1; } rows[] = {{32, 6, 4}, {33, 11, 10}};
    for (const auto &r : rows) {
        matchState.touchCount = r.touch;
        place(4, 1000.0f, 0.0f);
        place(6, -1000.0f, 0.0f);
        matchState.padFocusId[0][0] = 11;
        matchState.padFocusId[0][1] = 10;
        aiChaserUpdate(2);
        EXPECT_EQ(matchState.padFocusId[0][0], r.want0) << int(r.touch);
        EXPECT_EQ(matchState.padFocusId[0][1], r.want1) << int(r.touch);
    }
}

// A loose ball without a landing point: a player pressing or going for the
// ball counts his squared distance over 4096, and everybody but the current
// first chaser carries 4194304 more, so the first chaser keeps the ball
// from a team-mate only a little nearer.
TEST_F(Shape, LooseBallChasersByStateAndTheCurrentFirst)
{
    aiScratch.tacticsTicks = 40;
    const struct {
        float x3, x4, x5;
        uint8_t cur0, cur1, want0, want1;
    } cases[] = {
        {3800.0f, 60.0f, 9000.0f, 10, 11, 3, 4},    // 3800 pressing beats 60 running
        {9000.0f, 100.0f, 1000.0f, 5, 6, 5, 4},     // the current first keeps it at 1000
        {9000.0f, 100.0f, 2040.0f, 5, 6, 5, 4},     // 2040² is still inside 100² + 4194304
        {9000.0f, 100.0f, 2060.0f, 5, 6, 4, 3},     // 2060² is not; the presser's 9000² / 4096 comes second
    };
    for (const auto &c : cases) {
        place(3, c.x3, 0.0f);
        player(3)->actState = ACT_ST_PRESS;
        place(4, c.x4, 0.0f);
        place(5, c.x5, 0.0f);
        matchState.padFocusId[0][0] = c.cur0;
        matchState.padFocusId[0][1] = c.cur1;
        aiChaserUpdate(2);
        EXPECT_EQ(matchState.padFocusId[0][0], c.want0) << c.x3;
        EXPECT_EQ(matchState.padFocusId[0][1], c.want1) << c.x3;
    }
}

// A loose ball without a landing point: a back-line man marking somebody
// other than the opponents' first chaser is held back at 76195440 while the
// play is in bands 0-1, and so is anybody marking a role-3 opponent while
// his side's holder flag is clear; a farther free team-mate then goes first.
TEST_F(Shape, LooseBallHoldsBackAManMarkingAnotherOpponent)
{
    aiScratch.tacticsTicks = 40;
    matchState.padFocusId[1][0] = 14;
    const struct {
        uint8_t place, mark, role, unpressed, want0, want1;
    } cases[] = {
        {5, 15, 0, 0, 4, 3},
        {5, 15, 0, 1, 4, 3},    // bands 0-1 hold him back whatever the flag
        {5, 14, 3, 0, 3, 4},    // he marks their first chaser
        {5, 0, 0, 0, 3, 4},
        {10, 15, 0, 0, 3, 4},   // not a back-line place
        {10, 15, 3, 0, 4, 3},   // a role-3 man
        {10, 15, 3, 1, 3, 4},
    };
    for (const auto &c : cases) {
        for (int id = 2; id <= MOT_SIDE0_LAST; id++)
            place(id, -12000.0f, 0.0f);
        place(3, -100.0f, 0.0f);
        place(4, -8000.0f, 0.0f);
        player(3)->outfield = c.place;
        player(3)->aiPartnerId = c.mark;
        aiScratch.teamRole[15] = c.role;
        cpuSides.holderUnpressed[0] = c.unpressed;
        matchState.padFocusId[0][0] = 10;
        matchState.padFocusId[0][1] = 11;
        ASSERT_LE(cpuPlayDepthBand(3), 1);
        aiChaserUpdate(2);
        EXPECT_EQ(matchState.padFocusId[0][0], c.want0) << int(c.place) << " " << int(c.mark);
        EXPECT_EQ(matchState.padFocusId[0][1], c.want1) << int(c.place) << " " << int(c.mark);
    }
}

namespace {
// Only players 4 and 5 of side 0 in play.
void onlyFourAndFiveLive()
{
    for (int id = 2; id <= MOT_SIDE0_LAST; id++)
        motPlayers[id].motion->live = 0;
    for (int id : {4, 5})
        motPlayers[id].motion->live = 1;
}
// The ball's prediction rolls along +x at 100 a frame from (100, 0) and
// stops at 6000.
void ballRollsAlongX()
{
    for (int k = 0; k < BALL_PRED_FRAMES; k++) {
        bool rolling = k < 59;
        ballObject.predX[k] = rolling ? 100.0f * static_cast<float>(k + 1) : 6000.0f;
        ballObject.predSpeed[k] = rolling ? static_cast<int32_t>(100.0f * gameSettings.speedDivisor) : 0;
    }
}
}  // namespace

// The reach search pairs each player by his own meeting point with the
// ball, not by where the ball is a few frames ahead.  The ball rolls along
// +x at 100 a frame and stops at 6000: player 4 waits there and meets it
// about 1100 short of him (3600 from where it is 24 frames ahead); player
// 5, 1500 to the side of its start, is near it now but cannot reach it
// within the prediction, so his point is the ball's last, 5604 from him.
// Everybody else of the side is off.
TEST_F(Shape, ReachPairMeasuresToEachPlayersOwnMeetingPoint)
{
    onlyFourAndFiveLive();
    place(4, 6000.0f, 0.0f);
    place(5, 600.0f, 1500.0f);
    setBall(0.0f, 0.0f);
    ballRollsAlongX();
    perceive();
    aiNearestTwoToReach(0, 0);
    EXPECT_EQ(matchState.sideChasers[0][0], 4);
    EXPECT_EQ(matchState.sideChasers[0][1], 5);
}

// The reach search counts a meeting within 128 of him as reached on the
// spot.  The ball rolls along +x at 100 a frame from (100, 0): player 5,
// off its first point by up to 128, meets it there; a step further out he
// never catches it and his point is the ball's last, far from him.  Player
// 4 waits on the line at 3000 and meets it 500 short of him either way.
TEST_F(Shape, ReachPairCountsAMeetingWithin128AsReachedOnTheSpot)
{
    onlyFourAndFiveLive();
    const struct { float off; uint8_t first, second; } rows[] = {{120.0f, 5, 4}, {128.0f, 5, 4}, {129.0f, 4, 5}};
    for (const auto &r : rows) {
        place(4, 3000.0f, 0.0f);
        place(5, 100.0f, r.off);
        setBall(0.0f, 0.0f);
        ballRollsAlongX();
        perceive();
        aiNearestTwoToReach(0, 0);
        EXPECT_EQ(matchState.sideChasers[0][0], r.first) << r.off;
        EXPECT_EQ(matchState.sideChasers[0][1], r.second) << r.off;
    }
}

TEST_F(Shape, NearBallPairAndKeeperOnlyShape)
{
    matchState.padFocusId[0][0] = 2;
    matchState.padFocusId[0][1] = 3;
    place(7, 512.0f, 0.0f);
    place(8, 511.0f, 0.0f);
    aiNearBallUpdate(2);
    EXPECT_EQ(matchState.nearBallGroup[0][0], 8);
    EXPECT_EQ(matchState.nearBallGroup[0][1], 255);   // exactly 512 away is not near
    // A later player level with a slot's holder does not displace him.
    place(7, 300.0f, 0.0f);
    place(8, -300.0f, 0.0f);
    place(9, 0.0f, 300.0f);
    aiNearBallUpdate(2);
    EXPECT_EQ(matchState.nearBallGroup[0][0], 7);
    EXPECT_EQ(matchState.nearBallGroup[0][1], 8);
    for (int id : {7, 8, 9})
        place(id, -2000.0f - 300.0f * static_cast<float>(id), 0.0f);
    place(8, 511.0f, 0.0f);

    for (int id = 2; id <= MOT_SIDE0_LAST; id++)
        player(id)->motion->live = 0;
    place(1, -12000.0f, 300.0f);
    aiTeamShapeUpdate();
    EXPECT_EQ(matchState.defenceLineX[0], -12000.0f);
    EXPECT_EQ(matchState.shapeFrontX[0], -13465.0f);
    EXPECT_EQ(aiScratch.shapeLowZ[0], 0.0f);
    EXPECT_EQ(aiScratch.shapeHighZ[0], 0.0f);
}

// The shape of a side from its counted players: the keeper is the deepest,
// so the back line is the deepest outfield player; a player out of play or
// without a live motion counts nowhere.  The lanes split the width in
// thirds, a player on either boundary going to the centre lane.  A side
// with nobody counted leans on the other side's lines, 1024 beyond them.
TEST_F(Shape, ShapeMeasuresLinesWidthAndLanesOfTheCountedPlayers)
{
    struct Spot {
        int id;
        float x, z;
    } spots[] = {{1, -12000.0f, 0.0f},   {2, -9000.0f, -3000.0f}, {3, -8000.0f, 3000.0f}, {4, -7000.0f, -1000.0f},
                 {5, -1000.0f, 1000.0f}, {6, 4000.0f, -2000.0f},  {7, 5000.0f, 2500.0f},  {8, 9000.0f, 0.0f},
                 {9, 10000.0f, -5000.0f}};
    for (const Spot &sp : spots)
        place(sp.id, sp.x, sp.z);
    player(8)->actState = ACT_ST_OFF_PITCH;
    for (int id : {9, 10, 11})
        player(id)->motion->live = 0;
    for (int id = MOT_SIDE1_FIRST; id <= MOT_SIDE1_FIRST + 10; id++)
        player(id)->motion->live = 0;
    aiTeamShapeUpdate();
    EXPECT_EQ(matchState.defenceLineX[0], -9000.0f);
    EXPECT_EQ(matchState.shapeFrontX[0], 5000.0f);
    EXPECT_EQ(matchState.shapeLineX[0], -2000.0f);
    EXPECT_EQ(aiScratch.shapeLowZ[0], -3000.0f);
    EXPECT_EQ(aiScratch.shapeHighZ[0], 3000.0f);
    // Lanes in the order low, high, centre.
    const float edge[3] = {4000.0f, 5000.0f, -1000.0f}, back[3] = {-9000.0f, -8000.0f, -7000.0f};
    for (int l = 0; l < 3; l++) {
        EXPECT_EQ(aiScratch.laneEdgeX[l][0], edge[l]) << "lane " << l;
        EXPECT_EQ(aiScratch.laneBackX[l][0], back[l]) << "lane " << l;
    }
    EXPECT_EQ(matchState.defenceLineX[1], 5000.0f + 1024.0f);
    EXPECT_EQ(matchState.shapeFrontX[1], -9000.0f + 1024.0f);
}

// The defending side's tracked ball moves only when the ball, or its
// published landing point, has gone more than 1024 from it.
TEST_F(Shape, BallTrackMovesOnlyBeyond1024)
{
    setPhase(MT_PHASE_IN_PLAY);
    sideZeroDefends(true);
    struct Case {
        float ball;
        int16_t landing;   // 0x7fff: none published
        int16_t want;
    } cases[] = {{1024.0f, 0x7fff, 0}, {-1024.0f, 0x7fff, 0}, {1025.5f, 0x7fff, 1025}, {0.0f, 1025, 1025},
                 {3000.0f, 1024, 0}};
    for (const Case &c : cases) {
        setBall(c.ball, 0.0f);
        matchState.landingPubX = c.landing;
        aiScratch.ballTrackX[0] = 0;
        aiShapeTracker();
        EXPECT_EQ(aiScratch.ballTrackX[0], c.want) << c.ball << " " << c.landing;
    }
}

// ---------------------------------------------------------------------------
// The chase engine.

TEST_F(Shape, HighOrFastKickedBallGoesAerialAtOnce)
{
    const struct {
        float y0;
        int32_t speed;
        int32_t mode;
    } cases[] = {{-200.0f, 0, 2}, {0.0f, 4096, 2}, {0.0f, 4095, 1}};
    for (const auto &c : cases) {
        PlayerObject *p = player(9);
        p->aiWork[3] = 0;
        p->aiWork[4] = 1;
        ballObject.contactKind = 3;
        ballObject.predY[0] = c.y0;
        ballObject.speed = c.speed;
        ballObject.vertSpeed = 0.0f;
        aiBallChase(p);
        EXPECT_EQ(p->aiWork[4], c.mode) << c.y0 << " " << c.speed;
    }
}

// The ground mode adds the default steering to the pad word only while the
// hold bit is clear.
TEST_F(Shape, GroundContestNeverSteersWhileTheHoldBitIsSet)
{
    for (uint16_t hold : {uint16_t(0), uint16_t(0x40)}) {
        PlayerObject *p = player(9);
        matchState.ballOwnerId = 0;
        p->actState = ACT_ST_PRESS;
        p->inputHeld = 0;
        p->inputPressed = hold;
        aiGroundContest(p);
        EXPECT_EQ(p->inputHeld != 0, hold == 0) << hold;
    }
}

TEST_F(Shape, BelowLevelThreeEveryRisingLooseBallIsAerial)
{
    PlayerObject *p = player(9);
    p->cpuCapable = 2;
    matchSetup.cpuLevel = 2;
    p->aiWork[3] = 0;
    p->aiWork[4] = 1;
    ballObject.contactKind = 2;
    ballObject.predY[0] = -300.0f;
    aiBallChase(p);
    EXPECT_EQ(p->aiWork[4], 2);
}

// The aerial decision looks at the ball only after the windows that follow
// a touch: 16 frames (32 after a kind-11 contact), 24 out of possession.
// Past them a defender out of possession first searches the ball's point at
// his jump reach, which leaves that height in the contact point.
TEST_F(Shape, NoAerialDecisionSoonAfterATouch)
{
    const struct {
        int16_t sinceTouch;
        uint16_t kind;
        bool decided;
    } cases[] = {{16, 0, false}, {24, 0, false}, {25, 0, true}, {32, 11, false}, {33, 11, true}};
    PlayerObject *p = player(9);
    matchState.padFocusId[0][0] = 9;
    matchState.sideDefending[0] = matchState.sideDefending[1] = 1;
    for (const auto &c : cases) {
        p->actState = ACT_ST_LOOSE_BALL;
        p->actSub = 0;
        matchState.touchCount = c.sinceTouch;
        ballObject.contactKind = c.kind;
        matchState.contactPointY = 12345.0f;
        EXPECT_EQ(aiAirDefenceChoice(p), 0);
        float reach = static_cast<float>(-(aiHeightCm(p) * 544 / 183));
        EXPECT_EQ(matchState.contactPointY, c.decided ? reach : 12345.0f) << c.sinceTouch << " " << c.kind;
    }
    // The entry: the chaser goes into the loose-ball state; in the attacking
    // choice any player not on the ball does.
    p->actState = ACT_ST_RUN_TO_TARGET;
    EXPECT_EQ(aiAirDefenceChoice(p), 0);
    EXPECT_EQ(p->actState, 27);
    EXPECT_EQ(p->act.chaseEntry, 2);   // the loose-ball state reads its entry code there
    PlayerObject *q = player(5);
    q->actState = ACT_ST_RUN_TO_TARGET;
    aiAirDefenceChoice(q);
    EXPECT_EQ(q->actState, 7);
    aiAirAttackChoice(q);
    EXPECT_EQ(q->actState, 27);
}

// A defending side's first chaser while a hand-over is pending: the old first
// chaser is passed over and the old second carries 1536 more.  A team-mate
// 1535 further from the ball takes over; 1536 further, the tie keeps the
// earlier id, the old second.
TEST_F(Shape, DefendingFirstChaserWithAHandOverPending)
{
    sideZeroDefends(false);
    matchState.ballOwnerId = 5;
    matchSetup.cpuLevel = 1;
    aiScratch.alertCount = 0;
    gameSettings.matchFrame = 5;
    for (int32_t extra : {1535, 1536}) {
        for (int id = 13; id <= 22; id++)
            player(id)->ballDist = 30000;
        player(15)->ballDist = 5000;
        player(16)->ballDist = 5000 + extra;
        matchState.padFocusId[1][0] = 14;
        matchState.padFocusId[1][1] = 15;
        aiScratch.chaserSwapPending = 1;
        aiChaserChooseDefending(13);
        EXPECT_EQ(aiNearestToBall(1), extra == 1535 ? 16 : 15) << extra;
        EXPECT_EQ(aiScratch.chaserSwapPending, 0);
    }
}

// The defending chaser choice's own weights, side 1 defending a still ball:
// the current first chaser's distance counts a third (a quarter of that
// again while he is nearer the ball than its owner), the strictly lowest
// weight wins the first place; a second chaser in a challenge far from the
// ball has every candidate weighed by his plain distance, and of equals the
// later id takes the second place.
TEST_F(Shape, DefendingChaserWeightsAndTies)
{
    sideZeroDefends(false);
    matchState.ballOwnerId = 5;
    matchSetup.cpuLevel = 1;
    aiScratch.alertCount = 0;
    gameSettings.matchFrame = 5;
    const struct {
        int32_t curFirstDist, rivalDist, ownerDist;
        uint8_t first;
    } firsts[] = {{9000, 3001, 0, 14}, {9000, 2999, 0, 15}, {9000, 751, 10000, 14}, {9000, 749, 10000, 15}};
    for (const auto &c : firsts) {
        for (int id = 13; id <= 22; id++)
            player(id)->ballDist = 30000;
        player(5)->ballDist = c.ownerDist;
        player(14)->ballDist = c.curFirstDist;
        player(15)->ballDist = c.rivalDist;
        matchState.padFocusId[1][0] = 14;
        matchState.padFocusId[1][1] = 16;
        aiScratch.chaserSwapPending = 0;
        aiChaserChooseDefending(13);
        EXPECT_EQ(aiNearestToBall(1), c.first) << c.rivalDist << " against " << c.curFirstDist << ", owner " << c.ownerDist;
    }
    for (int id = 13; id <= 22; id++)
        player(id)->ballDist = 30000;
    player(5)->ballDist = 0;
    player(15)->ballDist = 1000;
    player(17)->ballDist = player(18)->ballDist = 4000;
    matchState.padFocusId[1][0] = 15;
    matchState.padFocusId[1][1] = 16;
    player(16)->actState = ACT_ST_PRESS_HOLDER;   // 3500 from the ball: the keep-second rule
    aiChaserChooseDefending(13);
    EXPECT_EQ(aiNearestToBall(1), 15);
    EXPECT_EQ(aiSecondToBall(1), 18);
}

// A defender in the loose-ball state with the play in his attack band 1
// jumps (3) only when his reach point lies within 2560 - 9 a of him and the
// other side's chaser needs fewer frames than his own J + 8 (28 here), which
// must lie strictly between 24 and 40.
TEST_F(Shape, AerialDefenceInAttackBandJumpsOnlyWithinReachAndWhenBeaten)
{
    sideZeroDefends(true);
    setPhase(MT_PHASE_IN_PLAY);
    PlayerObject *p = player(9), *o = player(13);
    matchState.padFocusId[0][0] = 9;
    matchState.padFocusId[1][0] = 13;
    matchState.touchCount = 100;
    ballObject.contactKind = 3;   // no interception test first
    place(9, 4000.0f, 0.0f);
    place(13, 4500.0f, 3000.0f);
    setBall(9000.0f, 0.0f);
    p->facing = p->aimDir;
    int32_t reach = 2560 - 9 * aiS(p, 0, 11, 20);
    const struct {
        int32_t dist, hisFrame, answer;
        uint16_t kind;
        uint16_t myFrame;
    } cases[] = {{reach - 2, 10, 3, 3, 20}, {reach + 2, 10, 0, 3, 20}, {reach - 2, 30, 0, 3, 20},
                 {reach - 2, 25, 3, 3, 20}, {reach - 2, 25, 0, 8, 20},   // a kind-8 contact adds 3 frames to his
                 {reach - 2, 10, 3, 3, 17}, {reach - 2, 10, 0, 3, 16},   // his own J + 8 must pass 24 ...
                 {reach - 2, 10, 3, 3, 31}, {reach - 2, 10, 0, 3, 32}};  // ... and stay below 40
    for (const auto &c : cases) {
        ballObject.contactKind = c.kind;
        p->actState = ACT_ST_LOOSE_BALL;
        p->actSub = 0;
        ReachPlan *mine = actReachPlanOf(p), *his = actReachPlanOf(o);
        mine->claim = his->claim = 0;
        mine->stamp = his->stamp = static_cast<int32_t>(gameSettings.matchFrame);
        mine->ownFrame = c.myFrame;
        mine->ownPoint[0] = 4000.0f + static_cast<float>(c.dist);
        mine->ownPoint[1] = -100.0f;
        mine->ownPoint[2] = 0.0f;
        his->sharedFrame = static_cast<uint16_t>(c.hisFrame);
        his->sharedPoint[0] = mine->ownPoint[0];
        his->sharedPoint[1] = -100.0f;
        his->sharedPoint[2] = 0.0f;
        EXPECT_EQ(aiAirDefenceChoice(p), c.answer) << c.dist << " " << c.hisFrame << " " << c.kind << " " << c.myFrame;
    }
    actReachPlansReset();
}

// The other side's chaser without a plan of his own: in the defender's own
// half his frames go by the defender's |x| as it is, so at 6732.7 (past the
// 6732.5 edge though its integer is not) the chaser counts by the mid
// band's (speed + 25344) / 4 and comes in first (the defender, an opponent
// near him, jumps: 3) where the near band's (speed + 8448) / 2 would make
// him late (0).
TEST_F(Shape, AerialDefenceCountsTheChasersFramesByTheDefendersXAsItIs)
{
    sideZeroDefends(true);
    setPhase(MT_PHASE_IN_PLAY);
    PlayerObject *p = player(9), *o = player(13);
    matchState.padFocusId[0][0] = 9;
    matchState.padFocusId[1][0] = 13;
    matchState.touchCount = 100;
    matchState.defenceLineX[aiSide(p)] = -12000.0f;   // far from his line
    const float dO = 25.0f * 6336.0f / gameSettings.speedDivisor;   // 25 frames in the mid band, 37 in the near
    const struct {
        float x;
        int32_t answer;
    } cases[] = {{-6732.7f, 3}, {-6732.4f, 0}};
    for (const auto &c : cases) {
        ballObject.contactKind = 3;   // no interception test first
        place(9, c.x, 3000.0f);
        place(13, c.x + 100.0f + dO, 3000.0f);
        p->nearList[1][0] = 14;   // an opponent 1000 from him, within 3072
        p->playerDistSq[14] = 1000u * 1000u;
        o->speed = 0;
        setBall(c.x + 100.0f, 3000.0f);
        ballObject.posY = -600.0f;
        p->facing = static_cast<uint16_t>(p->aimDir + 0x8000);
        p->actState = ACT_ST_LOOSE_BALL;
        p->actSub = 0;
        ReachPlan *mine = actReachPlanOf(p), *his = actReachPlanOf(o);
        mine->claim = his->claim = 0;
        mine->stamp = static_cast<int32_t>(gameSettings.matchFrame);
        his->stamp = static_cast<int32_t>(gameSettings.matchFrame) - 1000;   // stale: counted from his distance
        mine->ownFrame = 20;
        mine->ownPoint[0] = c.x + 100.0f;
        mine->ownPoint[1] = -600.0f;
        mine->ownPoint[2] = 3000.0f;
        EXPECT_EQ(aiAirDefenceChoice(p), c.answer) << c.x;
    }
    actReachPlansReset();
}

// The attacking choice's strike tests make their draws whenever they are
// reached, so the match stream does not hang on the tests' other terms: a
// header facing the goal (the first strike test's angles all hold) and one
// facing away leave the stream alike unless the strike is taken.  Far from
// the goal no later rule draws.
TEST_F(Shape, AerialAttackStrikeDrawsDoNotHangOnTheAngles)
{
    sideZeroDefends(false);
    setPhase(MT_PHASE_IN_PLAY);
    PlayerObject *p = player(9);
    matchState.padFocusId[0][0] = 9;
    matchState.touchCount = 100;
    float gx = aiSign(p) * 13465.0f;
    place(9, gx - aiSign(p) * 8000.0f, 3000.0f);
    setBall(p->posX, 3000.0f);
    const uint16_t g = 0x1000;
    int struck = 0;
    for (uint32_t k = 1; k <= 200; k++) {
        uint32_t seed = k * 2654435761u, after[2];
        int32_t answer[2];
        for (int toward = 0; toward < 2; toward++) {
            ballObject.contactKind = 3;   // no interception test first
            ballObject.direction = static_cast<uint16_t>(g + 0x8000);   // crossing his path
            p->attackGoalAngle = p->aimDir = g;
            p->facing = toward ? g : static_cast<uint16_t>(g + 0x8000);
            p->ballAngle = static_cast<uint16_t>(g + 0x4000);   // the second test's angle fails
            p->ballDistSq = 3000u * 3000u;
            p->attackGoalDistSq = 8000u * 8000u;
            p->actState = ACT_ST_LOOSE_BALL;
            p->actSub = 0;
            ReachPlan *mine = actReachPlanOf(p);
            mine->claim = 0;
            mine->stamp = static_cast<int32_t>(gameSettings.matchFrame);
            mine->ownFrame = 60;
            mine->ownPoint[0] = p->posX + 500.0f;
            mine->ownPoint[1] = -600.0f;
            mine->ownPoint[2] = p->posZ;
            mtRandomSeedSet(seed);
            answer[toward] = aiAirAttackChoice(p);
            after[toward] = mtRandomSeedGet();
        }
        EXPECT_NE(answer[0], 6) << seed;
        if (answer[1] == 6) {   // the strike taken: the second test is not reached
            struck++;
            continue;
        }
        EXPECT_EQ(after[0], after[1]) << seed;
    }
    EXPECT_GT(struck, 0);   // the first test's angles held facing the goal
    actReachPlansReset();
}

// Every later rule of the attacking choice that draws makes its draw
// whenever the rule is reached, so the match stream does not hang on the
// rule's other terms.  Each row reaches one rule with two placements that
// differ only in one such term (the second placement lets the rule hold):
// the stream after the call is alike in both unless the rule's answer is
// taken, and each row must take it for some seed.
TEST_F(Shape, AerialAttackRuleDrawsDoNotHangOnTheirTerms)
{
    sideZeroDefends(false);
    setPhase(MT_PHASE_IN_PLAY);
    PlayerObject *p = player(9), *o = player(14);
    ASSERT_NE(p->team & 1, o->team & 1);
    matchState.padFocusId[0][0] = 9;
    matchState.touchCount = 100;
    const float s = aiSign(p);
    const int32_t side = aiSide(p);
    using Vary = void (*)(PlayerObject *, int32_t goal, int holds);
    const struct {
        const char *rule;
        float x, z, px, pz;   // his place and the plan point, x toward the goal he attacks
        uint16_t J;
        int32_t taken;
        bool blocked;         // an opponent 800 ahead of him toward the goal
        Vary vary;
    } rows[] = {
        // The second strike: the ball's angle off the goal line, the first
        // strike failing on a ball travelling toward the goal; far from
        // the goal no later rule draws.
        {"strike from the goal side", 5465.0f, 3000.0f, 5765.0f, 3000.0f, 60, 6, false,
         [](PlayerObject *q, int32_t goal, int holds) {
             ballObject.direction = static_cast<uint16_t>(goal);
             q->ballAngle = static_cast<uint16_t>(holds ? goal : goal + 0x4000);
             q->ballDistSq = 3000u * 3000u;
         }},
        // In the box: his nearest team-mate 2560 or more away answers 2
        // whatever the draw; nearer, the draw decides (then 2 again, the
        // plan point being close to the goal).
        {"in the box", 12300.0f, 0.0f, 12100.0f, 0.0f, 20, 2, false,
         [](PlayerObject *q, int32_t, int holds) {
             q->attackGoalDistSq = 2000u * 2000u;
             for (int id = 1; id < MOT_ACTOR_COUNT; id++)
                 if (id != q->id && (player(id)->team & 1) == (q->team & 1))
                     q->playerDistSq[id] = holds ? 1000u * 1000u : 3000u * 3000u;
         }},
        // The jump in possession with an opponent in the goal-ward cone:
        // his side's holder unpressed spares the rule.
        {"jump in possession", 8000.0f, 1000.0f, 9800.0f, 1500.0f, 10, 3, true,
         [](PlayerObject *q, int32_t, int holds) { cpuSides.holderUnpressed[aiSide(q)] = holds ? 0 : 1; }},
        // Wide of the goal: the header for a high ball within 52 of the
        // goal's angle.
        {"wide header", 8000.0f, 1000.0f, 9800.0f, 1500.0f, 10, 2, true,
         [](PlayerObject *q, int32_t goal, int holds) {
             q->attackGoalAngle = q->aimDir = q->facing = static_cast<uint16_t>(goal + (holds ? 45 : 60) * 256);
             q->ballAngle = static_cast<uint16_t>(q->attackGoalAngle + 0x4000);
             q->ai.stateBalance = 90;
             ballObject.posY = -600.0f;
         }},
    };
    for (const auto &r : rows) {
        const float gx = s * 13465.0f, px = s * r.px;
        const int32_t goal = mtAngleTo(px, r.pz, gx, 0.0f);
        place(9, s * r.x, r.z);
        float ux = gx - px, uz = -r.pz, n = std::sqrt(ux * ux + uz * uz);
        if (r.blocked)
            place(14, p->posX + 800.0f * ux / n, p->posZ + 800.0f * uz / n);
        else
            place(14, 2000.0f + 300.0f * 3.0f, 0.0f);   // his place in the fixture
        int taken = 0;
        for (uint32_t k = 1; k <= 200; k++) {
            uint32_t seed = k * 2654435761u, after[2];
            int32_t answer[2];
            for (int holds = 0; holds < 2; holds++) {
                ballObject.contactKind = 3;   // no interception test first
                ballObject.speed = 0;
                setBall(p->posX, p->posZ);
                ballObject.posY = 0.0f;
                ballObject.direction = static_cast<uint16_t>(goal + 0x8000);   // away from the goal
                p->attackGoalAngle = p->aimDir = p->facing = static_cast<uint16_t>(goal);
                p->ballAngle = static_cast<uint16_t>(goal + 0x4000);   // the second strike's angle fails
                p->ballDistSq = 6000u * 6000u;
                p->attackGoalDistSq = 5000u * 5000u;
                cpuSides.holderUnpressed[side] = 0;
                matchState.noChaserFound[1 - side] = 0;
                r.vary(p, goal, holds);
                p->actState = ACT_ST_LOOSE_BALL;
                p->actSub = 0;
                ReachPlan *mine = actReachPlanOf(p);
                mine->claim = 0;
                mine->stamp = static_cast<int32_t>(gameSettings.matchFrame);
                mine->ownFrame = r.J;
                mine->ownPoint[0] = px;
                mine->ownPoint[1] = -600.0f;
                mine->ownPoint[2] = r.pz;
                mtRandomSeedSet(seed);
                answer[holds] = aiAirAttackChoice(p);
                after[holds] = mtRandomSeedGet();
            }
            if (answer[1] == r.taken)
                taken++;
            if (answer[0] != answer[1]) {   // the rule taken: nothing after it is reached
                EXPECT_EQ(answer[1], r.taken) << r.rule << " " << seed;
                continue;
            }
            EXPECT_EQ(after[0], after[1]) << r.rule << " " << seed;
        }
        EXPECT_GT(taken, 0) << r.rule;
    }
    actReachPlansReset();
}

// Chase grades with the play deep in side 0's half out on the wing (depth
// band 4).  Mode 3: 3 for a code above 7 or a ball within 4648 of the
// centre line, else 0.  Mode 2 for a marker whose man is no threat: 1 once
// he stands beyond ball x + |ball z| / 16 + 512 (his z on the ball's), else
// the final rule's 3 for a midfielder.
TEST_F(Shape, ChaseGradesDeepOnTheWing)
{
    sideZeroDefends(true);
    matchState.ballOwnerId = 0;
    ballObject.contactKind = 0;
    matchState.landingPubX = -10000;
    matchState.landingPubZ = 6000;
    setBall(-10000.0f, 6000.0f);
    cpuSides.holderUnpressed[0] = 0;
    aiScratch.alertLatch = aiScratch.alertCount = 0;
    matchState.padFocusId[0][0] = 2;
    matchState.padFocusId[0][1] = 3;
    PlayerObject *p = player(6);
    ASSERT_EQ(cpuPlayDepthBand(6), 4);
    const struct {
        uint8_t code;
        float   ballZ;
        int32_t grade;
    } mode3[] = {{7, 6000, 0}, {8, 6000, 3}, {7, 4648, 3}, {7, 4649, 0}, {1, -6000, 0}};
    for (const auto &c : mode3) {
        p->outfield = c.code;
        ballObject.posZ = c.ballZ;
        EXPECT_EQ(aiChaseGrade(p, 3), c.grade) << int(c.code) << " " << c.ballZ;
    }
    ballObject.posZ = 6000.0f;
    p->outfield = 10;
    p->aiPartnerId = 17;
    aiScratch.teamRole[17] = 0;
    p->ownGoalDistSq = 0;
    for (float x : {-9112.0f, -9113.0f}) {
        place(6, x, 6000.0f);
        EXPECT_EQ(aiChaseGrade(p, 2), x > -9113.0f ? 1 : 3) << x;
    }
    // With his side's holder unpressed that marker is left free (0) while
    // the ball travels within 32 (inclusive) of its line to his goal.
    place(6, -9112.0f, 6000.0f);
    cpuSides.holderUnpressed[0] = 1;
    ASSERT_EQ(cpuPlayDepthBand(6), 4);
    int32_t toGoal = mtAngleTo(ballObject.posX, ballObject.posZ, -13465.0f, 0.0f);
    const struct {
        int32_t off, grade;
    } travel[] = {{0, 0}, {32 * 256, 0}, {-32 * 256, 0}, {33 * 256, 1}, {-33 * 256, 1}};
    for (const auto &t : travel) {
        ballObject.direction = static_cast<uint16_t>(toGoal + t.off);
        ASSERT_EQ(mtAngleDiff8(ballObject.direction, toGoal), std::abs(t.off) / 256);
        EXPECT_EQ(aiChaseGrade(p, 2), t.grade) << t.off;
    }
}

// The flight grade (mode 1) restricts a defender only once he stands more
// than 256 beyond the ball toward the goal he attacks, and only on a fast
// ball (or an alert): deep on the wing (band 4) he then gets 2, else 3.
TEST_F(Shape, FlightGradeRestrictsOnlyBeyondTheBallBy256)
{
    sideZeroDefends(true);
    matchState.ballOwnerId = 0;
    ballObject.contactKind = 0;
    matchState.landingPubX = -10000;
    matchState.landingPubZ = 6000;
    setBall(-10000.0f, 6000.0f);
    cpuSides.holderUnpressed[0] = 0;
    aiScratch.alertLatch = aiScratch.alertCount = 0;
    matchState.padFocusId[0][0] = 2;
    matchState.padFocusId[0][1] = 3;
    PlayerObject *p = player(6);
    p->outfield = 10;
    ASSERT_EQ(cpuPlayDepthBand(6), 4);
    const struct {
        float beyond;
        int32_t ballSpeed, grade;
    } rows[] = {{256.0f, 5000, 3}, {257.0f, 5000, 2}, {257.0f, 4096, 3}, {-300.0f, 5000, 3}};
    for (const auto &r : rows) {
        place(6, -10000.0f + r.beyond, 5000.0f);
        ballObject.speed = r.ballSpeed;
        EXPECT_EQ(aiChaseGrade(p, 1), r.grade) << r.beyond << " beyond, ball speed " << r.ballSpeed;
    }
}

TEST_F(Shape, SecondChaserKeepsTheRing)
{
    const struct {
        float x;
        float target;
    } cases[] = {{500.0f, 1024.0f}, {3000.0f, 2048.0f}, {1500.0f, 777.0f}};
    PlayerObject *n = player(2);
    place(2, 0.0f, 0.0f);
    for (const auto &c : cases) {
        PlayerObject *p = player(3);
        place(3, c.x, 0.0f);
        p->targetX = 777.0f;
        aiSecondChaserRing(p, n);
        EXPECT_NEAR(p->targetX, c.target, 2.0f) << c.x;
    }
}

// ---------------------------------------------------------------------------
// Gate, choice and roles.

TEST_F(Shape, OpenPlayGateWaitsSixteenTicks)
{
    matchState.sideDefending[0] = 0;
    matchState.sideDefending[1] = 1;
    matchState.keeperHoldsBall = 0;
    aiScratch.tacticsTicks = 15;
    EXPECT_EQ(aiOpenPlayGate(), 0);
    aiScratch.tacticsTicks = 16;
    EXPECT_EQ(aiOpenPlayGate(), 1);
}

TEST_F(Shape, KeeperHoldingSendsTheChoiceToBehaviourSeven)
{
    PlayerObject *p = player(6);
    p->aiBehaviour = 9;
    p->aiPartnerId = 17;
    matchState.keeperHoldsBall = 1;
    EXPECT_EQ(aiBehaviourChoose(p), 1);
    EXPECT_EQ(p->aiBehaviour, 7);
    EXPECT_EQ(p->aiPartnerId, 0);
}

// Away from play the defending side's target line is (L + 3 back) / 4 with
// L = T / 2 - 2560 - 512 (4 - attitude); the cover line rises an eighth of
// the way toward it and drops a quarter, within 11673 of the centre.
TEST_F(Shape, CoverLineRisesSlowlyDropsFasterAndStaysWithinItsBound)
{
    setPhase(MT_PHASE_KICKOFF);
    int32_t team0 = sideZeroDefends(true);
    matchState.pressMode[team0] = 2;
    matchState.defenceLineX[0] = -4000.0f;
    aiScratch.ballTrackX[0] = 0;
    // L = (-2560 - 1024 + 3 x -4000) / 4 = -3896.
    struct Case {
        int16_t old, want;
    } cases[] = {
        {0, -974},           // above the target: a quarter of the way down
        {-8000, -7487},      // below it: an eighth of the way up
        {-14000, -11673},    // trunc((7 x -14000 - 3896) / 8) = -12737, held at the bound
    };
    for (const Case &c : cases) {
        aiScratch.coverLineX[0] = c.old;
        aiShapeTracker();
        EXPECT_EQ(aiScratch.coverLineX[0], c.want) << c.old;
    }
}

// In play the defending side's target line stays W = 4096 - |T| / 4 behind
// a ball tracked in its own half: with T = -8000 and attitude 4 the line
// (-4000 - 2560 + 1024 - 40 (100 - r)) lies above -8000 - 2096 for any
// tendency r, so the bound sets it.
TEST_F(Shape, CoverLineStaysTheAllowanceBehindABallInItsOwnHalf)
{
    setPhase(MT_PHASE_IN_PLAY);
    int32_t team0 = sideZeroDefends(true);
    matchState.pressMode[team0] = 4;
    matchState.landingPubX = 0x7fff;
    matchState.defenceLineX[0] = 0.0f;   // no pull back, no deep-line rule
    setBall(-8000.0f, 0.0f);
    aiScratch.ballTrackX[0] = -8000;
    aiScratch.coverLineX[0] = -10096;
    aiShapeTracker();
    EXPECT_EQ(aiScratch.coverLineX[0], -10096);
}

// Deep in the defending half (depth band 5) the target is drawn halfway to
// 10649 only when both it and the current line lie beyond 10649.  The ball
// at -10000 with attitude 4 puts L at T - W = -11596; from an old line of 0
// the smoothing gives trunc(L / 4).
TEST_F(Shape, CoverLineDeepBandDrawsTowardItsOwnLineOnlyBeyondIt)
{
    setPhase(MT_PHASE_IN_PLAY);
    int32_t team0 = sideZeroDefends(true);
    matchState.pressMode[team0] = 4;
    setBall(-10000.0f, 0.0f);
    ASSERT_EQ(cpuPlayDepthBand(255), 5);
    struct Case {
        float back;
        int16_t want;
    } cases[] = {
        {-10000.0f, -2899},   // beyond 9241 but not 10649: L stays -11596
        {-10649.0f, -2899},   // on the line itself
        {-10650.0f, -2662},   // L = (-10650 - 10649) / 2
        {-12000.0f, -2831},   // L = (-12000 - 10649) / 2, halfway whatever L was
    };
    for (const Case &c : cases) {
        matchState.defenceLineX[0] = c.back;
        aiScratch.ballTrackX[0] = -10000;
        aiScratch.coverLineX[0] = 0;
        aiShapeTracker();
        EXPECT_EQ(aiScratch.coverLineX[0], c.want) << c.back;
    }
}

// A player named by a set-slot takes its behaviour afresh at step 0; one
// already in it keeps his step, and the choice decides either way.  Taken
// afresh, a target behind him moves to 44 frames ahead along his velocity
// (within 13465 of the centre); one ahead of him stays.
TEST_F(Shape, SetSlotStartsItsBehaviourOnlyWhenTheCodeDiffers)
{
    sideZeroDefends(false);
    matchState.keeperHoldsBall = 0;
    aiScratch.tacticsTicks = 16;
    matchState.padFocusId[0][0] = 2;
    PlayerObject *p = player(7);
    ASSERT_EQ(aiSign(p), 1.0f);
    struct Case {
        uint8_t behaviour, step;
        uint8_t wantStep;
        float   targetX, velX, wantX, wantZ;
    } cases[] = {{8, 3, 0, -4000.0f, 30.0f, -3000.0f + 1320.0f, -440.0f},
                 {8, 3, 0, -4000.0f, 400.0f, 13465.0f, -440.0f},
                 {8, 3, 0, 0.0f, 30.0f, 0.0f, 0.0f},
                 {8, 3, 0, -3000.0f, 30.0f, -3000.0f, 0.0f},   // level with him is not behind
                 {9, 3, 3, -4000.0f, 30.0f, -4000.0f, 0.0f}};
    for (const Case &c : cases) {
        aiScratch.supportRunner1 = 7;
        aiScratch.roleSlot13 = 7;   // a later slot of the table loses
        place(7, -3000.0f, 0.0f);
        p->targetX = c.targetX;
        p->velX = c.velX;
        p->velZ = -10.0f;
        p->ai.arcRunStage = 0;
        p->aiPartnerId = 0;
        p->aiBehaviour = c.behaviour;
        p->aiStep = c.step;
        EXPECT_EQ(aiBehaviourChoose(p), 1) << int(c.behaviour);
        EXPECT_EQ(p->aiBehaviour, 9) << int(c.behaviour);
        EXPECT_EQ(p->aiStep, c.wantStep) << int(c.behaviour);
        EXPECT_EQ(p->targetX, c.wantX) << int(c.behaviour) << " " << c.targetX << " " << c.velX;
        EXPECT_EQ(p->targetZ, c.wantZ) << int(c.behaviour) << " " << c.targetX << " " << c.velX;
    }
}

// The apply side's slots come first of all but the keeper's ball: 51 before
// 45, each taking the behaviour and dropping the marking target.
TEST_F(Shape, ApplyTakesSlot51Before45AndDropsTheMark)
{
    sideZeroDefends(true);
    matchState.keeperHoldsBall = 0;
    matchState.padFocusId[0][0] = 2;
    PlayerObject *p = player(7);
    const struct {
        uint8_t slot51, slot45, want;
    } rows[] = {{7, 0, 51}, {0, 7, 45}, {7, 7, 51}};
    for (const auto &r : rows) {
        aiScratch.roleSlot51 = r.slot51;
        aiScratch.roleSlot45 = r.slot45;
        p->aiBehaviour = 36;
        p->aiPartnerId = 17;
        p->actState = ACT_ST_RUN_TO_TARGET;
        EXPECT_EQ(aiBehaviourApply(p), 1) << int(r.want);
        EXPECT_EQ(p->aiBehaviour, r.want);
        EXPECT_EQ(p->aiPartnerId, 0) << int(r.want);
    }
    aiScratch.roleSlot51 = aiScratch.roleSlot45 = 0;
}

// A player of the shape behaviours 36 or 42 level with or ahead of the ball
// and at least 1024 short of the opponents' line turns to behaviour 46
// with its parameter 4; one nearer the line, or in another behaviour, is
// left to the dispatcher.
TEST_F(Shape, ApplyStartsBehaviour46FromTheShapeBelowTheLine)
{
    sideZeroDefends(false);
    matchState.keeperHoldsBall = 0;
    aiScratch.tacticsTicks = 16;
    matchState.padFocusId[0][0] = 2;
    matchState.defenceLineX[1] = 6000.0f;
    setBall(0.0f, 0.0f);
    const auto keptClass = mtAiSup.positionClassOrTactic;
    mtAiSup.positionClassOrTactic = [](const PlayerObject *, int32_t) -> int32_t { return 2; };
    aiScratch.roleSlot53 = aiScratch.roleSlot48 = aiScratch.roleSlot52 = aiScratch.roleSlot50 = 0;
    aiScratch.roleSlot51 = aiScratch.roleSlot45 = 0;
    aiScratch.roleSlot16[0] = 0;
    PlayerObject *p = player(7);
    ASSERT_EQ(aiSign(p), 1.0f);
    const struct {
        uint8_t behaviour;
        float x;
        uint8_t want;
    } rows[] = {{36, 4976.0f, 46}, {42, 0.0f, 46}, {36, 4977.0f, 36}, {40, 3000.0f, 40}};
    for (const auto &r : rows) {
        place(7, r.x, 1000.0f);
        p->ai.positionSense = 0;   // no urge: the line's step-up stays out
        p->aiPartnerId = 0;
        p->aiBehaviour = r.behaviour;
        p->aiWork[1] = 0;
        p->actState = ACT_ST_RUN_TO_TARGET;
        EXPECT_EQ(aiBehaviourApply(p), r.want == 46 ? 1 : 0) << int(r.behaviour) << " " << r.x;
        EXPECT_EQ(p->aiBehaviour, r.want) << int(r.behaviour) << " " << r.x;
        EXPECT_EQ(p->aiWork[1], r.want == 46 ? 4 : 0) << int(r.behaviour) << " " << r.x;
    }
    mtAiSup.positionClassOrTactic = keptClass;
}

// The run chain's behaviour-32 test needs no urge roll: with the others
// failing at theirs (position sense below 2) a player from x' 7193 with his
// target beyond the opponents' line starts it; at 7192 nothing is decided.
// The attitude caps the side's runs 32 and 15 together.
TEST_F(Shape, LateRunNeedsTheAttackingEndFrom7193)
{
    int32_t team0 = sideZeroDefends(false);
    matchState.keeperHoldsBall = 0;
    matchState.pressMode[team0] = 4;
    aiScratch.tacticsTicks = 16;
    aiScratch.deepPlayCount = 1;
    matchState.padFocusId[0][0] = 2;
    matchState.defenceLineX[1] = 7000.0f;
    setBall(9000.0f, 0.0f);
    PlayerObject *p = player(7);
    for (float x : {7193.0f, 7192.0f}) {
        place(7, x, 3000.0f);
        p->ai.positionSense = 0;
        p->aiPartnerId = 0;
        p->aiBehaviour = 8;
        p->aiStep = 1;
        p->aiWork[0] = 0;
        EXPECT_EQ(aiBehaviourChoose(p), x >= 7193.0f ? 1 : 0) << x;
        EXPECT_EQ(p->aiBehaviour, x >= 7193.0f ? 32 : 8) << x;
    }
    // Attitude 2 allows one such run (15 or 32) on the side.
    matchState.pressMode[team0] = 2;
    player(8)->aiBehaviour = 15;
    place(7, 7193.0f, 3000.0f);
    p->aiBehaviour = 8;
    EXPECT_EQ(aiBehaviourChoose(p), 0);
    player(8)->aiBehaviour = 8;
    EXPECT_EQ(aiBehaviourChoose(p), 1);
}

TEST_F(Shape, AttackLinePlayerWhoBecomesNearestLosesHisRole)
{
    matchState.sideDefending[player(2)->team & 1] = 0;
    matchState.sideDefending[(player(2)->team & 1) ^ 1] = 1;
    aiScratch.teamRole[9] = 3;
    matchState.padFocusId[0][0] = 9;
    aiTeamRolesUpdate();
    EXPECT_EQ(aiScratch.teamRole[9], 0);
}

// The roles of the side out of possession fade one step on every third run;
// a forward staying high in the middle (8000 deep, the play in his attack
// band 2) is spared on every other of those runs, one out wide is not.
TEST_F(Shape, DefendersRolesFadeMoreSlowlyForAForwardStayingHighInTheMiddle)
{
    sideZeroDefends(true);
    setPhase(MT_PHASE_IN_PLAY);
    setBall(7000.0f, 0.0f);
    place(7, 8000.0f, 0.0f);
    place(8, 8000.0f, 4400.0f);
    aiScratch.teamRole[7] = aiScratch.teamRole[8] = 3;
    const struct {
        uint8_t runsBefore;
        int middle, wide;
    } runs[] = {{1, 3, 3}, {2, 3, 2}, {5, 2, 1}};
    for (const auto &r : runs) {
        aiScratch.roleRunCount = r.runsBefore;
        aiTeamRolesUpdate();
        EXPECT_EQ(aiScratch.teamRole[7], r.middle) << int(r.runsBefore);
        EXPECT_EQ(aiScratch.teamRole[8], r.wide) << int(r.runsBefore);
    }
}

// Only a forward beyond x' 7961 is spared on a sparing run: at 7962 he keeps
// his role, at 7950 he loses a step like everyone else.
TEST_F(Shape, DefendersRolesAreSparedOnlyBeyond7961)
{
    sideZeroDefends(true);
    setPhase(MT_PHASE_IN_PLAY);
    setBall(7000.0f, 0.0f);
    for (float x : {7962.0f, 7950.0f}) {
        place(7, x, 0.0f);
        aiScratch.teamRole[7] = 3;
        aiScratch.roleRunCount = 2;
        aiTeamRolesUpdate();
        EXPECT_EQ(aiScratch.teamRole[7], x > 7961.0f ? 3 : 2) << x;
    }
}

// With the play deep near his own goal (depth band 4 or 5) a player of the
// side in possession deeper than 6544 less 512 for each level of the
// opponents' tendency (3 at their balanced strategy, 1 at their defensive
// one) takes role 1; one just short of that line keeps his own.
TEST_F(Shape, DeepPlayGivesRoleOneBeyondTheOpponentsLevelLine)
{
    sideZeroDefends(false);
    setPhase(MT_PHASE_IN_PLAY);
    const PlayerObject *fp = aiSideFirstPlayer(0);
    const float s = aiSign(fp);
    setBall(s * 9000.0f, 0.0f);
    referenceOnBallPath();
    perceive();
    const int32_t band = cpuPlayDepthBand(fp->id);
    ASSERT_TRUE(band == 4 || band == 5) << band;
    const int32_t mate = fp->id + 8;
    const struct {
        uint8_t strategy;
        float x;
        bool roleOne;
    } rows[] = {{1, 5009.0f, true}, {1, 5007.0f, false}, {2, 6033.0f, true}, {2, 6031.0f, false}};
    for (const auto &r : rows) {
        g_teamTactics[aiTeam(fp) ^ 1].teamLevelLive[0] = r.strategy;
        place(mate, s * r.x, 6000.0f);
        aiScratch.teamRole[mate] = 0;
        aiTeamRolesUpdate();
        EXPECT_EQ(aiScratch.teamRole[mate] == 1, r.roleOne) << int(r.strategy) << " " << r.x << " role "
                                                             << int(aiScratch.teamRole[mate]);
    }
}

// At a throw-in the roles measure across the pitch from the spot the ball is
// thrown from (z 9113 on the touchline), not from where it went out (9400):
// a player 10013 across from the spot joins as a supporter, one 10313
// across does not.
TEST_F(Shape, ThrowInRolesMeasureFromTheThrowSpot)
{
    sideZeroDefends(false);
    setPhase(MT_PHASE_THROW_IN);
    matchState.kickerId = 2;
    matchState.stoppageX = -6000.0f;
    matchState.stoppageZ = 9400.0f;
    for (float z : {-900.0f, -1200.0f}) {
        place(7, -4000.0f, z);
        aiScratch.teamRole[7] = 0;
        aiTeamRolesUpdate();
        EXPECT_EQ(aiScratch.teamRole[7] == 2, z == -900.0f) << z << " " << int(aiScratch.teamRole[7]);
    }
}

}  // namespace

namespace {

TEST_F(Shape, SupportSpotAndGivingWay)
{
    place(4, -3000.0f, 1000.0f);
    place(6, -2000.0f, 0.0f);
    aiSupportSpot(player(4), 6);
    EXPECT_EQ(player(4)->targetX, -3024.0f);
    EXPECT_EQ(player(4)->targetZ, 1024.0f);

    player(6)->targetX = -3000.0f;
    player(6)->targetZ = 0.0f;
    aiMakeWayFor(player(4), 6);
    EXPECT_NEAR(player(4)->targetX, -3000.0f, 2.0f);
    EXPECT_NEAR(player(4)->targetZ, 1512.0f, 2.0f);
}

}  // namespace

// With the play in depth band 0 or 1 (the ball in his own half here, so
// his lane to goal counts as closed) a support runner out wide on the
// ball's side joins the attack (role 1) while he stands less than 2048
// behind the ball; from 2100 behind nothing fires and he stays in his place.
TEST_F(Shape, HighPlaySupportRunnerOnTheBallsSideJoinsWithin2048)
{
    sideZeroDefends(false);
    setPhase(MT_PHASE_IN_PLAY);
    const PlayerObject *fp = aiSideFirstPlayer(0);
    const float s = aiSign(fp);
    const int32_t mate = fp->id + 5;
    for (float behind : {1948.0f, 2100.0f}) {
        setBall(s * -3000.0f, 6000.0f);
        referenceOnBallPath();
        place(mate, s * (-3000.0f - behind), 6000.0f);
        perceive();
        const int32_t band = cpuPlayDepthBand(fp->id);
        ASSERT_TRUE(band == 0 || band == 1) << band;
        matchState.padFocusId[aiSide(fp)][0] = static_cast<uint8_t>(fp->id);
        matchState.shapeFrontX[aiSide(fp)] = s * 2000.0f;
        matchState.shapeLineX[aiSide(fp)] = s * -1000.0f;
        aiScratch.supportRunner1 = static_cast<uint8_t>(mate);
        aiScratch.teamRole[mate] = 0;
        aiTeamRolesUpdate();
        EXPECT_EQ(aiScratch.teamRole[mate], behind < 2048.0f ? 1 : 0) << behind;
    }
}

// With the play in depth band 2 or 3 and the ball ahead of him, a player
// whose other rules do not fire (lane to goal blocked, far from the front
// line, out wide) joins the attack (role 1) while he stands within
// (level + 10) x 512 of the ball across the pitch: 5632 at the opponents'
// level 1 (their strategy setting 2, as in the deep-play test above).
TEST_F(Shape, MiddlePlayJoinsWithinTheLevelsWidthOfTheBall)
{
    sideZeroDefends(false);
    setPhase(MT_PHASE_IN_PLAY);
    const PlayerObject *fp = aiSideFirstPlayer(0);
    const float s = aiSign(fp);
    const int32_t mate = fp->id + 5;
    g_teamTactics[aiTeam(fp) ^ 1].teamLevelLive[0] = 2;
    for (float across : {5500.0f, 5632.0f, 5700.0f}) {
        setBall(s * 3000.0f, 0.0f);
        referenceOnBallPath();
        place(mate, s * 2900.0f, across);
        place(mtOtherTeamFirstId(fp->id) + 1, s * 3900.0f, across - 400.0f);   // in his lane to goal
        perceive();
        const int32_t band = cpuPlayDepthBand(fp->id);
        ASSERT_TRUE(band == 2 || band == 3) << band;
        matchState.padFocusId[aiSide(fp)][0] = static_cast<uint8_t>(fp->id);
        matchState.shapeFrontX[aiSide(fp)] = s * 9000.0f;
        matchState.shapeLineX[aiSide(fp)] = s * 5000.0f;
        aiScratch.supportRunner1 = aiScratch.supportRunner2 = aiScratch.supportRunner3 = 0;
        ASSERT_EQ(aiLaneToGoalOpen(player(mate)), 0) << across;
        aiScratch.teamRole[mate] = 0;
        aiTeamRolesUpdate();
        EXPECT_EQ(aiScratch.teamRole[mate], across <= 5632.0f ? 1 : 0) << across;
    }
}
