// The end-of-period whistle and the offside call.
#include "tests/match/play_fixture.h"

#include "prg/match/ball/goalline.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/rules/rules.h"
#include "prg/match/present/sound.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/stats.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/services/svc_net.h"

namespace {

class Whistle : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        timeUp();
        // Side 0 has the ball: side 1 defends.
        matchState.sideDefending[0] = 0;
        matchState.sideDefending[1] = 1;
    }
    static void timeUp()
    {
        matchState.periodFramesLeft = 0;
        matchState.addedTimeFrames = 0;
        matchState.whistleWait = 0;
        matchState.overtimeFrames = 0;
    }
    static void ballAt(float x, float y, float z)
    {
        ballMove(x - 1.0f, y, z, x, y, z);
        ballObject.speed = 2000;
    }
};

class OffsideCall : public PlayFixture {
protected:
    enum : uint8_t { FLAGGED = 10 };
    void SetUp() override
    {
        PlayFixture::SetUp();
        matchState.offsidePlayerId = FLAGGED;
        matchState.offsideLineX = 9000.0f;
        matchState.offsideBallState = 255;
        for (float &x : ballObject.predX)
            x = 5000.0f;
        ballMove(5000.0f, -28.0f, 0.0f, 5000.0f, -28.0f, 0.0f);
        motPlayers[FLAGGED].posX = 9200.0f;
        motPlayers[FLAGGED].posZ = 1000.0f;
    }
};

}  // namespace

TEST_F(Whistle, NeverBeforeTimeOrWithAFoulPending)
{
    ballAt(0.0f, -28.0f, 0.0f);   // rule 9 would end it at once
    matchState.periodFramesLeft = 1;
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 2);
    timeUp();
    matchState.addedTimeFrames = 1;
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    timeUp();
    matchState.pendingStop = 4;
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    matchState.pendingStop = 0x7fff;
    EXPECT_EQ(mtPeriodEndWhistle(), 1);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 9);
    // Other phases never end the period; throw-ins and goal kicks only
    // by their own rules.
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 1);
}

// In a network match the whistle's actor snapshot is the client's only news
// of the period's end and travels unacknowledged: it is resent every fourth
// frame until the client's phase is the period's end or its highlights.
TEST_F(Whistle, TheNetworkSnapshotOfTheWhistleIsResentUntilTheClientIsThere)
{
    static int32_t sends;
    MtNetService svc{};
    svc.isActive = [] { return int32_t(1); };
    svc.isHost = [] { return int32_t(1); };
    svc.localNode = [] { return uint8_t(1); };
    svc.send = [](uint16_t, uint8_t, const NetMsg *m) { sends += m->type == NET_MSG_ACTOR_SYNC; };
    mtNetServiceSet(&svc);
    netMatch = NetMatch{};
    sends = 0;
    ballAt(0.0f, -28.0f, 0.0f);   // nothing holds the whistle back
    matchState.pendingStop = 0x7fff;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    mtPhaseInPlay();
    ASSERT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_PERIOD_END);
    EXPECT_EQ(sends, 1);
    netMatch.sync.peerPhase = MT_PHASE_IN_PLAY;   // the first one was lost
    for (int32_t k = 1; k <= 8; k++) {
        gameSettings.matchFrame = uint32_t(k);
        mtNetJobStep();
    }
    EXPECT_EQ(sends, 3);
    for (uint8_t there : {MT_PHASE_PERIOD_END, MT_PHASE_HIGHLIGHTS}) {
        netMatch.sync.job = NS_NONE;
        mtNetJobRequest(NS_ACTOR_SNAPSHOT, ND_PEER_AT_PERIOD_END, 2);
        netMatch.sync.peerPhase = there;
        mtNetJobStep();
        EXPECT_EQ(netMatch.sync.job, NS_NONE) << int(there);
    }
    mtNetServiceSet(nullptr);
}

TEST_F(Whistle, WaitsAtMostSixtySecondsAndEndsThreeHundredAfterTheClock)
{
    // A loose ball in a penalty area: the referee waits.
    ballAt(10000.0f, -28.0f, 0.0f);
    int32_t calls = 0;
    while (mtPeriodEndWhistle() == 0 && calls < 10000)
        calls++;
    EXPECT_EQ(calls, 60 * 60);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 5);
    // 300 seconds after the clock stopped the period ends whatever holds.
    timeUp();
    ballAt(6000.0f, -600.0f, 0.0f);   // a high loose ball holds
    matchState.overtimeFrames = 300 * 60 - 1;
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    EXPECT_EQ(mtPeriodEndWhistle(), 1);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 3);
}

TEST_F(Whistle, LooseBallRules)
{
    struct Case {
        float x, y;
        uint16_t kind;
        uint8_t t0, t2;
        int32_t result;
        uint8_t rule;
        int16_t waitAfter;
    } cases[] = {
        {4487.0f, -28.0f, 0, 255, 255, 1, 9, 0},      // near halfway: at once
        {-4487.0f, -900.0f, 0, 255, 255, 1, 9, 0},
        {4488.0f, -28.0f, 0, 255, 255, 0, 14, 1},     // low loose ball: wait
        {6000.0f, -513.0f, 0, 255, 255, 0, 14, 0},    // high: hold
        {6000.0f, -512.0f, 0, 255, 255, 0, 14, 1},
        {6000.0f, -28.0f, 2, 10, 9, 0, 14, 0},        // a pass on its way: hold
        {6000.0f, -28.0f, 2, 10, 10, 0, 14, 1},       // back to the same player: wait
    };
    for (const Case &c : cases) {
        timeUp();
        ballAt(c.x, c.y, 0.0f);
        ballObject.contactKind = c.kind;
        matchState.lastTouchers[0] = c.t0;
        matchState.lastTouchers[2] = c.t2;
        matchState.whistleWait = 0;
        EXPECT_EQ(mtPeriodEndWhistle(), c.result) << c.x << " " << c.y;
        EXPECT_EQ(mtPeriodEndWhistleRule(), c.rule) << c.x << " " << c.y;
        EXPECT_EQ(matchState.whistleWait, c.waitAfter) << c.x << " " << c.y;
    }
}

TEST_F(Whistle, OwnerAndKeeperRules)
{
    ballAt(6000.0f, -28.0f, 0.0f);
    // A keeper holding the ball: hold.
    matchState.keeperHoldsBall = 1;
    matchState.whistleWait = 7;
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 12);
    EXPECT_EQ(matchState.whistleWait, 0);
    matchState.keeperHoldsBall = 0;
    // An owner running at goal holds the whistle; standing still he does not.
    PlayerObject *o = &motPlayers[10];
    matchState.ballOwnerId = 10;
    matchState.lastTouchers[0] = 10;
    matchState.lastTouchers[2] = 9;
    o->speed = 4000;
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    EXPECT_EQ(matchState.whistleWait, 0);
    o->speed = 0;
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    EXPECT_EQ(matchState.whistleWait, 1);
    // A leading owner away from the box: at once.
    matchStats.team[o->team & 1].word[0] = 1;
    EXPECT_EQ(mtPeriodEndWhistle(), 1);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 13);
    // Owner 255 reads as nobody.
    matchStats.team[o->team & 1].word[0] = 0;
    matchState.ballOwnerId = 255;
    ballObject.contactKind = 0;
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 14);
}

// An owner running at goal holds the whistle only while his play is fresh:
// a touch older than six seconds, or the ball back at the player who had it
// two touches ago, lets the referee wait.  A hold byte counts only for the
// team that defends.
TEST_F(Whistle, StalePlayAndTheDefendersHoldLetTheRefereeWait)
{
    struct Case {
        uint32_t touchAge;
        uint8_t t2;
        uint8_t hold0, hold1;
        float x;
        int32_t result;
        uint8_t rule;
        int16_t waitAfter;
    } cases[] = {
        {6 * 60, 9, 0, 0, 6000.0f, 0, 13, 0},
        {6 * 60 + 1, 9, 0, 0, 6000.0f, 0, 13, 1},
        {10, 10, 0, 0, 6000.0f, 0, 13, 1},
        {10, 9, 0, 1, 0.0f, 0, 4, 1},    // team 1 defends and holds
        {10, 9, 1, 0, 0.0f, 1, 9, 0},    // the attackers' byte: halfway ends it
    };
    PlayerObject *o = &motPlayers[10];
    for (const Case &c : cases) {
        timeUp();
        ballAt(c.x, -28.0f, 0.0f);
        matchState.ballOwnerId = 10;
        o->speed = 4000;
        matchState.lastTouchers[0] = 10;
        matchState.lastTouchers[2] = c.t2;
        matchState.touchFrames[0] = c.touchAge;
        matchState.teamHold[0] = c.hold0;
        matchState.teamHold[1] = c.hold1;
        EXPECT_EQ(mtPeriodEndWhistle(), c.result) << c.touchAge << " " << int(c.hold1);
        EXPECT_EQ(mtPeriodEndWhistleRule(), c.rule) << c.touchAge << " " << int(c.hold1);
        EXPECT_EQ(matchState.whistleWait, c.waitAfter) << c.touchAge << " " << int(c.hold1);
    }
    matchState.teamHold[0] = matchState.teamHold[1] = 0;
}

TEST_F(Whistle, BiasRulesOnlyWithTheOption)
{
    // Team 0 favoured strongly, ahead, with the ball in its own half: the
    // biased referee ends the period at once; without the option the loose
    // ball rule waits.
    matchState.refereeBias = 60;
    gameSettings.currentPeriod = 1;
    matchStats.team[0].word[0] = 1;
    ballAt(-6000.0f, -28.0f, 0.0f);
    for (int on = 0; on < 2; on++) {
        timeUp();
        matchSetup.refereeBiasOn = static_cast<uint8_t>(on);
        EXPECT_EQ(mtPeriodEndWhistle(), on) << on;
        EXPECT_EQ(mtPeriodEndWhistleRule(), on ? 6 : 14) << on;
    }
    // Favoured but behind, near the goal it attacks: the biased referee holds.
    matchStats.team[0].word[0] = 0;
    matchStats.team[1].word[0] = 1;
    ballAt(8000.0f, -28.0f, 0.0f);
    matchState.whistleWait = 5;
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 8);
    EXPECT_EQ(matchState.whistleWait, 0);
    matchSetup.refereeBiasOn = 0;
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 14);
    EXPECT_EQ(matchState.whistleWait, 1);
}

TEST_F(Whistle, BiasCountsOnlyWhenStrongAndInPeriodsOneToThree)
{
    // Team 0 ahead with the ball in its own half: rule 6 ends the period
    // only for a bias above 25 in periods 1-3; otherwise the loose ball
    // rule decides.
    struct Row { uint8_t period; int8_t bias; uint8_t rule; };
    const Row rows[] = {{0, 60, 14}, {1, 60, 6}, {3, 60, 6}, {4, 60, 14}, {1, 26, 6}, {1, 25, 14}};
    matchSetup.refereeBiasOn = 1;
    matchStats.team[0].word[0] = 1;
    ballAt(-6000.0f, -28.0f, 0.0f);
    for (const Row &r : rows) {
        timeUp();
        gameSettings.currentPeriod = r.period;
        matchState.refereeBias = r.bias;
        mtPeriodEndWhistle();
        EXPECT_EQ(mtPeriodEndWhistleRule(), r.rule) << int(r.period) << " " << int(r.bias);
    }
}

TEST_F(Whistle, ThrowInAndGoalKickNearTheEnd)
{
    // A goal kick with under three seconds left ends the period.
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL_KICK);
    matchState.addedTimeFrames = 3 * 60 - 1;
    ballAt(12000.0f, -28.0f, 2000.0f);
    EXPECT_EQ(mtPeriodEndWhistle(), 1);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 7);
    matchState.addedTimeFrames = 3 * 60;   // three seconds left: not yet
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 15);
    matchState.addedTimeFrames = 3 * 60 - 1;
    // A throw-in: for side 1's last touch (side 0 throws) the point is
    // judged along side 0's attack: deep in side 0's half ends it.
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
    timeUp();
    ballAt(12000.0f, -28.0f, 8000.0f);   // away from halfway, not in a box
    matchState.ballRefPlayerId = 15;
    matchState.stoppageX = -7300.0f;
    EXPECT_EQ(mtPeriodEndWhistle(), 1);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 11);
    matchState.stoppageX = -7200.0f;   // side 1 ref: s = +1 -> -7200 < 7241
    EXPECT_EQ(mtPeriodEndWhistle(), 1);
    matchState.stoppageX = 7241.0f;
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 11);
    // A reference id of 255 reads as actor 1.
    matchState.ballRefPlayerId = 255;
    matchState.stoppageX = -7241.0f;
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
}

// A throw-in near the end with the bias option: deep in the half the
// thrower's side attacks the period ends while the favoured team is not
// ahead; elsewhere it ends only for a throw of the favoured team when it is
// ahead.
TEST_F(Whistle, BiasedThrowInNearTheEnd)
{
    matchSetup.refereeBiasOn = 1;
    matchState.refereeBias = 60;   // team 0
    gameSettings.currentPeriod = 1;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
    ballAt(12000.0f, -28.0f, 8000.0f);
    const struct {
        int16_t goals0;
        uint8_t ref;         // the reference player: 5 team 0, 15 team 1
        float   stoppageX;   // judged along the attack of the ref's opponents
        int32_t result;
    } rows[] = {
        {1, 5, -7241.0f, 1},   // ahead, the favoured team's throw
        {1, 15, 7241.0f, 0},   // ahead, the other team's throw
        {0, 5, 0.0f, 0},       // not ahead: the deep rule holds
        {0, 5, -7241.0f, 0},
        {1, 5, 0.0f, 1},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "goals " << r.goals0 << " ref " << int(r.ref) << " x " << r.stoppageX);
        timeUp();
        matchStats.team[0].word[0] = r.goals0;
        matchState.ballRefPlayerId = r.ref;
        matchState.stoppageX = r.stoppageX;
        EXPECT_EQ(mtPeriodEndWhistle(), r.result);
        EXPECT_EQ(mtPeriodEndWhistleRule(), 11);
    }
    matchStats.team[0].word[0] = 0;
    matchSetup.refereeBiasOn = 0;
    matchState.refereeBias = 0;
}

// With the bias option the defenders' hold byte counts only when the
// referee leans more than 20 toward the attacking team.
TEST_F(Whistle, TheDefendersHoldUnderTheBias)
{
    matchSetup.refereeBiasOn = 1;
    gameSettings.currentPeriod = 1;
    const struct {
        int8_t  bias;
        int32_t result;
        uint8_t rule;
    } rows[] = {{21, 0, 4}, {20, 1, 9}, {-30, 1, 9}};
    PlayerObject *o = &motPlayers[10];
    for (const auto &r : rows) {
        timeUp();
        matchState.refereeBias = r.bias;
        ballAt(0.0f, -28.0f, 0.0f);
        matchState.ballOwnerId = 10;
        o->speed = 4000;
        matchState.lastTouchers[0] = 10;
        matchState.lastTouchers[2] = 9;
        matchState.touchFrames[0] = 10;
        matchState.teamHold[1] = 1;   // team 1 defends
        EXPECT_EQ(mtPeriodEndWhistle(), r.result) << int(r.bias);
        EXPECT_EQ(mtPeriodEndWhistleRule(), r.rule) << int(r.bias);
    }
    matchState.teamHold[1] = 0;
    matchSetup.refereeBiasOn = 0;
    matchState.refereeBias = 0;
}

// The frame's quarter: the computer's tactics in the first, the delayed
// sound hook in the last.
TEST_F(Whistle, TheFramesQuarterRunsTheTacticsOrTheDelayedHook)
{
    static int32_t tactics;
    MtTeamAiService ai{};
    ai.tacticsUpdate = [] { tactics++; };
    mtTeamAiServiceSet(&ai);
    matchState.periodFramesLeft = 600;
    for (uint8_t q = 0; q < 4; q++) {
        tactics = 0;
        matchSoundHooks.delayIndex = 1;
        matchSoundHooks.delayFrames = 5;
        gameSettings.framePhase4 = q;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        mtPhaseInPlay();
        EXPECT_EQ(tactics, q == 0 ? 1 : 0) << int(q);
        EXPECT_EQ(matchSoundHooks.delayFrames, q == 3 ? 4u : 5u) << int(q);
    }
    matchSoundHooks.delayIndex = MT_DELAY_NONE;
    matchSoundHooks.delayFrames = 0;
    mtTeamAiServiceSet(nullptr);
}

// The frame a slow ball against the outside netting goes out for a goal
// kick: in added time with more than three seconds left the net ends the
// period; while the regular time runs it does not.
TEST_F(Whistle, TheNetEndsAGoalKickFrameOnlyOnceTheClockHasRunOut)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL_KICK);
    ballAt(13600.0f, -28.0f, 960.0f);
    ballObject.speed = 500;
    ballInNet = 1;
    matchState.periodFramesLeft = 600;
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 15);
    timeUp();
    matchState.addedTimeFrames = 10 * 60;
    EXPECT_EQ(mtPeriodEndWhistle(), 1);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 10);
    // A ball someone owns is his to play, even against the net.
    matchState.ballOwnerId = 5;
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 15);
    matchState.ballOwnerId = 0;
    ballObject.speed = 1024;
    EXPECT_EQ(mtPeriodEndWhistle(), 0);
    EXPECT_EQ(mtPeriodEndWhistleRule(), 15);
    ballInNet = 0;
}

TEST_F(OffsideCall, CountsDownThenCalls)
{
    matchState.lastTouchers[0] = FLAGGED;
    matchState.offsideWindow = 3;
    mtOffsideCheck();
    mtOffsideCheck();
    EXPECT_EQ(phase(), MT_PHASE_IN_PLAY);
    EXPECT_EQ(matchState.offsideWindow, 1);
    mtOffsideCheck();
    EXPECT_EQ(phase(), MT_PHASE_OFFSIDE);
    EXPECT_EQ(matchState.kickerId, FLAGGED);
    EXPECT_EQ(matchState.secondActorId, 12);
    EXPECT_EQ(matchState.stoppageX, 9000.0f);
    EXPECT_EQ(matchState.stoppageZ, 1000.0f);
    EXPECT_EQ(matchState.stoppageFrames, 15);
    EXPECT_EQ(matchState.setPieceFlag, 1);
    // No window: nothing happens.
    start(60);
    EXPECT_EQ(matchState.offsideWindow, 0x7fff);
    mtOffsideCheck();
    EXPECT_EQ(matchState.offsideWindow, 0x7fff);
}

TEST_F(OffsideCall, EarlyWhenTheBallIsAboutToCrossAGoalLine)
{
    // Eight frames ahead is prediction entry 7; entry 8 is nine frames on.
    matchState.offsideWindow = 20;
    ballObject.predX[7] = 13465.0f;
    ballObject.predX[8] = 20000.0f;
    mtOffsideCheck();
    EXPECT_EQ(phase(), MT_PHASE_IN_PLAY);
    ballObject.predX[7] = -13466.0f;
    mtOffsideCheck();
    EXPECT_EQ(phase(), MT_PHASE_OFFSIDE);
}

TEST_F(OffsideCall, UninvolvedPlayerIsNotCalled)
{
    struct Case {
        uint8_t toucher3;    // lastTouchers[3]
        float ballX;
        int32_t passKind;
        bool called;
    } cases[] = {
        {7, 5000.0f, 2, false},          // another kind of contact, outside the areas
        {FLAGGED, 5000.0f, 2, true},     // he touched it among the four newest
        {7, 10000.0f, 2, true},          // the ball in a penalty area
        {7, 5000.0f, 3, true},           // still the pass's contact kind
    };
    for (const Case &c : cases) {
        SetUp();
        ballObject.contactKind = 3;
        matchState.offsideBallState = c.passKind;
        matchState.lastTouchers[3] = c.toucher3;
        ballMove(c.ballX, -28.0f, 0.0f, c.ballX, -28.0f, 0.0f);
        matchState.offsideWindow = 1;
        mtOffsideCheck();
        EXPECT_EQ(phase() == MT_PHASE_OFFSIDE, c.called) << c.ballX << " " << c.passKind;
        EXPECT_EQ(matchState.offsideWindow, c.called ? 0 : 0x7fff);
    }
}

TEST_F(OffsideCall, RestartPointIsClamped)
{
    struct Case {
        uint32_t matchType;
        float lineX, z;
        float x0, z0;
        int32_t frames;
    } cases[] = {
        {0, 13400.0f, 9000.0f, 13337.0f, 8601.0f, 15},
        {0, -13400.0f, -9000.0f, -13337.0f, -8601.0f, 15},
        {5, 13400.0f, 100.0f, 12057.0f, 100.0f, 120},
        {5, -3000.0f, 100.0f, 0.0f, 100.0f, 120},   // training: own half -> halfway
    };
    for (const Case &c : cases) {
        SetUp();
        gameSettings.matchType = c.matchType;
        matchState.offsideLineX = c.lineX;
        motPlayers[FLAGGED].posZ = c.z;
        matchState.lastTouchers[0] = FLAGGED;
        matchState.offsideWindow = 1;
        mtOffsideCheck();
        EXPECT_EQ(phase(), MT_PHASE_OFFSIDE);
        EXPECT_EQ(matchState.stoppageX, c.x0) << c.lineX;
        EXPECT_EQ(matchState.stoppageZ, c.z0) << c.z;
        EXPECT_EQ(matchState.stoppageFrames, c.frames);
    }
}

TEST_F(OffsideCall, MarginalOffsideOfTheFavouredSideMayPass)
{
    // With the bias option a draw above 30 lets a marginal offside of the
    // favoured team pass; without the option it is always called.
    matchState.lastTouchers[0] = FLAGGED;
    matchState.offsideDepth[FLAGGED - 1] = 50.0f;
    matchState.refereeBias = 127;
    EXPECT_EQ(mtOffsideMarginal(FLAGGED), 1);
    int passed = 0;
    for (int i = 0; i < 40; i++) {
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        matchSetup.refereeBiasOn = 1;
        matchState.offsideWindow = 1;
        mtOffsideCheck();
        passed += phase() == MT_PHASE_IN_PLAY;
    }
    EXPECT_GT(passed, 0);
    EXPECT_LT(passed, 40);
    matchSetup.refereeBiasOn = 0;
    for (int i = 0; i < 10; i++) {
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        matchState.offsideWindow = 1;
        mtOffsideCheck();
        EXPECT_EQ(phase(), MT_PHASE_OFFSIDE);
    }
}

TEST_F(OffsideCall, TheBiasDrawDecidesAMarginalOffside)
{
    // The draw mtRandom(refereeBias) must exceed 30 in size, the flagged
    // player must be of the team the draw's sign favours (team 1 for a draw
    // of 0 or less), and he must stand less than 100 beyond the line.
    struct Row { uint8_t id; int8_t bias; int32_t draw; float depth; bool passes; };
    const Row rows[] = {
        {FLAGGED, 127, 31, 50.0f, true},   {FLAGGED, 127, 30, 50.0f, false},
        {FLAGGED, 127, 31, 100.0f, false}, {FLAGGED, 127, 31, 99.5f, true},
        {FLAGGED, -127, -31, 50.0f, false}, {15, -127, -31, 50.0f, true},
        {15, -127, -30, 50.0f, false},      {15, 127, 31, 50.0f, false},
    };
    matchSetup.refereeBiasOn = 1;
    for (const Row &r : rows) {
        uint32_t seed = 1;
        for (;; seed++) {
            mtRandomSeedSet(seed);
            if (mtRandom(r.bias) == r.draw)
                break;
        }
        mtRandomSeedSet(seed);
        matchState.refereeBias = r.bias;
        matchState.offsidePlayerId = r.id;
        matchState.lastTouchers[0] = r.id;
        matchState.offsideDepth[(r.id - 1) % 11] = r.depth;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        matchState.offsideWindow = 1;
        mtOffsideCheck();
        EXPECT_EQ(phase(), r.passes ? MT_PHASE_IN_PLAY : MT_PHASE_OFFSIDE)
            << int(r.id) << " " << int(r.bias) << " " << r.draw << " " << r.depth;
    }
}

TEST(PenaltyArea, SignOrNone)
{
    EXPECT_EQ(mtInPenaltyArea(9242.0f, 5159.0f), 1);
    EXPECT_EQ(mtInPenaltyArea(-9242.0f, -5159.0f), -1);
    EXPECT_EQ(mtInPenaltyArea(9241.0f, 0.0f), 0);
    EXPECT_EQ(mtInPenaltyArea(10000.0f, 5160.0f), 0);
}
