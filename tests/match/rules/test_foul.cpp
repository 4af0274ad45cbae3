// The referee's decision on a recorded foul: when it is decided, when
// advantage is played, how the tracker ends it, and the cards of the call.
#include "tests/match/play_fixture.h"

#include <cstdlib>
#include <vector>

#include "prg/match/rules/foul.h"
#include "prg/match/people/people.h"
#include "prg/match/core/steps.h"
#include "prg/match/present/fade.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_preplay.h"

namespace {

class FoulTest : public PlayFixture {
protected:
    static constexpr uint8_t kOffender = 15, kVictim = 5;

    // Side-signed x: positive toward the goal the victim attacks.
    static float forward(float x) { return motPlayers[kVictim].side ? -x : x; }

    static void foul(uint8_t kind, float x, int32_t delay = 1, uint8_t owner = kVictim)
    {
        matchState.ballOwnerId = owner;
        mtFoulRecord(kOffender, kVictim, kind, 1, forward(x), 0.0f, delay);
    }

    static int32_t decideAfter(int32_t frames)
    {
        int32_t r = FOUL_WAIT;
        for (int i = 0; i < frames && r == FOUL_WAIT; i++)
            r = mtFoulDecision();
        return r;
    }
};

TEST_F(FoulTest, DeepInTheFouledHalfIsNeverAdvantage)
{
    for (float x : {-7742.0f, -9000.0f, -12500.0f})
        for (uint8_t kind : {1, 2, 3, 4})
            for (uint8_t owner : {kVictim, uint8_t(0)}) {
                foul(kind, x, 1, owner);
                EXPECT_EQ(mtFoulDecision(), FOUL_CALL) << x << " kind " << int(kind);
            }
    // The same foul in midfield, or on the deep line itself, the fouled
    // side on the ball: play on, and a kind-2 foul is marked down to 1.
    for (float x : {0.0f, -7741.0f}) {
        foul(2, x);
        EXPECT_EQ(mtFoulDecision(), FOUL_ADV_PLAY) << x;
        EXPECT_EQ(matchState.foulKind, 1) << x;
    }
    // A caution needs the side's hold for play-on.
    foul(3, 0.0f);
    EXPECT_EQ(mtFoulDecision(), FOUL_CALL);
}

// With the referee's bias on, play goes on after a draw below the bias
// that lands within 20 of 0; beyond that only when the fouled player is not
// of team 1 (a positive draw) or not of team 0 (otherwise): else the foul
// is called.
TEST_F(FoulTest, ABiasedRefereeLetsPlayOnByTheDrawAndTheFouledTeam)
{
    matchSetup.refereeBiasOn = 1;
    matchState.refereeBias = 25;
    for (uint8_t victim : {kVictim, kOffender}) {
        uint8_t offender = victim == kVictim ? kOffender : kVictim;
        int team = motPlayers[victim].team & 1;
        int called = 0, favoured = 0;
        for (uint32_t seed = 1; seed <= 80; seed++) {
            mtRandomSeedSet(seed);
            int32_t r = mtRandom(25);
            matchState.ballOwnerId = victim;
            mtFoulRecord(offender, victim, 2, 1, 0.0f, 0.0f, 1);
            mtRandomSeedSet(seed);
            bool playOn = mtFoulDecision() == FOUL_ADV_PLAY;
            bool against = std::abs(r) > 20 && team == (r > 0 ? 1 : 0);
            EXPECT_EQ(playOn, !against) << "victim " << int(victim) << " seed " << seed << " draw " << r;
            called += playOn ? 0 : 1;
            favoured += std::abs(r) > 20 && !against ? 1 : 0;
        }
        // Draws beyond 20 come up for each victim.
        EXPECT_GT(called + favoured, 0) << int(victim);
    }
    matchSetup.refereeBiasOn = 0;
}

TEST_F(FoulTest, TheDelayRunsUntilTheBallLeavesThePitch)
{
    foul(1, 0.0f, 50);
    EXPECT_EQ(decideAfter(10), FOUL_WAIT);
    EXPECT_EQ(matchState.pendingStop, 40);
    ballObject.posX = 13481.0f;   // on the line: the referee still watches
    EXPECT_EQ(decideAfter(1), FOUL_WAIT);
    ballObject.posX = 13482.0f;
    EXPECT_NE(mtFoulDecision(), FOUL_WAIT);
    EXPECT_EQ(matchState.pendingStop, FOUL_NONE);
    // Nothing pending: nothing to decide, the scene hold refilled.
    EXPECT_EQ(mtFoulDecision(), FOUL_WAIT);
    EXPECT_EQ(matchState.foulSceneHold, gameSettings.frameRate * 4 / 3);
}

TEST_F(FoulTest, CautionsAndSendingsOff)
{
    MatchPlayerRecord *rec = mtPlayerRecordOf(&motPlayers[kOffender]);
    ASSERT_NE(rec, nullptr);
    rec->onPitch = 1;
    rec->foulTallyPending = 7;
    for (int n = 1; n <= 2; n++) {
        foul(3, -12000.0f);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        mtAdvantageStep();
        EXPECT_EQ(phase(), MT_PHASE_FOUL);
        EXPECT_EQ(rec->cautions, n);
        EXPECT_EQ(rec->onPitch, n == 2 ? 0 : 1);
    }
    EXPECT_EQ(rec->foulTally, 7);
    EXPECT_EQ(matchState.kickerId, kOffender);
    EXPECT_EQ(matchState.secondActorId, kVictim);

    MatchPlayerRecord *other = mtPlayerRecordOf(&motPlayers[kOffender + 1]);
    ASSERT_NE(other, nullptr);
    other->onPitch = 1;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    mtFoulRecord(kOffender + 1, kVictim, 4, 2, forward(-12000.0f), 0.0f, 1);
    mtAdvantageStep();
    EXPECT_EQ(other->sentOff, 1);
    EXPECT_EQ(other->onPitch, 0);
    EXPECT_EQ(matchState.setPieceFlag, 1);
}

TEST_F(FoulTest, AdvantageEndsQuietlyOrIsCalledLate)
{
    int32_t r = gameSettings.frameRate;
    // Three seconds of nothing: the advantage ends without a call.
    foul(1, 0.0f);
    mtAdvantageStep();
    ASSERT_TRUE(matchState.advantageTrack.active);
    EXPECT_EQ(matchState.advantagePlayed, 1);
    for (int f = 1; f < 3 * r; f++)
        mtAdvantageStep();
    EXPECT_TRUE(matchState.advantageTrack.active);
    mtAdvantageStep();
    EXPECT_FALSE(matchState.advantageTrack.active);
    EXPECT_EQ(matchState.advantagePlayed, 0);
    EXPECT_EQ(matchState.advantageCalledLate, 0);
    EXPECT_EQ(phase(), MT_PHASE_IN_PLAY);

    // The fouled side passes: over at once, quietly.
    foul(1, 0.0f);
    mtAdvantageStep();
    matchState.lastTouchers[0] = kVictim + 1;
    ballContactKindSet(1);
    mtAdvantageStep();
    EXPECT_FALSE(matchState.advantageTrack.active);
    EXPECT_EQ(phase(), MT_PHASE_IN_PLAY);

    // A change of contact kind counts even when the kind comes back: back
    // at rest after an old touch, it is over quietly.
    ballContactKindSet(0);
    foul(1, 0.0f);
    mtAdvantageStep();
    matchState.lastTouchers[0] = kVictim + 1;
    ballContactKindSet(5);
    mtAdvantageStep();
    ASSERT_TRUE(matchState.advantageTrack.active);
    ballContactKindSet(0);
    matchState.touchFrames[0] = static_cast<uint32_t>(r + 1);
    mtAdvantageStep();
    EXPECT_FALSE(matchState.advantageTrack.active);
    EXPECT_EQ(phase(), MT_PHASE_IN_PLAY);

    // The other side wins the ball: the foul is called late at its spot.
    foul(2, 1000.0f);
    mtAdvantageStep();
    ballContactKindSet(0);
    ASSERT_TRUE(matchState.advantageTrack.active);
    matchState.ballOwnerId = kOffender + 2;
    ballObject.posX = 5000.0f;
    mtAdvantageStep();
    EXPECT_EQ(phase(), MT_PHASE_FOUL);
    EXPECT_EQ(matchState.advantageCalledLate, 1);
    EXPECT_EQ(matchState.stoppageX, forward(1000.0f));
    EXPECT_EQ(matchState.foulKind, 1);
    EXPECT_EQ(matchState.kickerId, kOffender);
}

// An advantage of the fouled side's play in which nothing happens (the same
// toucher, nobody owning the ball, the same contact kind) is called late
// after two seconds; the goal-bound advantage waits out its three seconds.
TEST_F(FoulTest, AdvantageWithoutAnyChangeIsCalledLateAfterTwoSeconds)
{
    int32_t r = gameSettings.frameRate;
    for (int32_t kind : {FOUL_ADV_OWN, FOUL_ADV_PLAY, FOUL_ADV_GOAL}) {
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        mtFoulRecord(kOffender, kVictim, 2, 1, forward(1000.0f), 0.0f, 1);
        matchState.pendingStop = FOUL_NONE;
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = kVictim + 1;
        ballContactKindSet(5);
        matchState.advantageCalledLate = 0;
        mtAdvantageStart(&matchState.advantageTrack, kind);
        int32_t frames = 0;
        while (matchState.advantageTrack.active && frames < 4 * r) {
            mtAdvantageStep();
            frames++;
        }
        bool late = kind != FOUL_ADV_GOAL;
        EXPECT_EQ(frames, late ? 2 * r + 1 : 3 * r + 1) << kind;
        EXPECT_EQ(matchState.advantageCalledLate, late ? 1 : 0) << kind;
        EXPECT_EQ(phase(), late ? MT_PHASE_FOUL : MT_PHASE_IN_PLAY) << kind;
    }
}

TEST_F(FoulTest, WithTheBiasOptionOffTheBiasChangesNothing)
{
    matchSetup.refereeBiasOn = 0;
    std::vector<int32_t> first;
    uint32_t seed0 = 0;
    for (int8_t bias : {-127, -60, 0, 60, 127}) {
        matchState.refereeBias = bias;
        mtRandomSeedSet(99);
        std::vector<int32_t> got;
        for (float x : {0.0f, 5000.0f, -9000.0f}) {
            foul(2, x);
            got.push_back(mtFoulDecision());
        }
        got.push_back(mtRefereeBiasTest(&motPlayers[kOffender]));
        if (first.empty()) {
            first = got;
            seed0 = mtRandomSeedGet();
        }
        EXPECT_EQ(got, first) << int(bias);
        EXPECT_EQ(mtRandomSeedGet(), seed0) << int(bias);
    }
}

// While the substitution notice shows, the computer players' input step
// holds the foul scene's frame count at 0, and the notice waits for the
// fade-in: the scene still fades in, the notice runs out and the scene then
// ends (without the fade-in neither would ever end).
TEST_F(FoulTest, SceneEndsWhileTheSubstitutionNoticeShows)
{
    mtFadeReset();
    mtFadeStep(1, 255);   // the screen covered, as the scene's start leaves it
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    mtPhaseSet(MT_LEVEL_STEP, 4);
    mtPeople.foul.outcome = 1;
    mtPeople.foul.sceneKind = 1;
    matchState.stoppageFrames = 0;
    gameSettings.lineupChanged = 5;
    int n = 0;
    for (; n < 60 * 60 && mtPhaseGet(MT_LEVEL_STEP) == 4; n++) {
        if (gameSettings.lineupChanged) {
            mtSubsNoticeStep();
            matchState.stoppageFrames = 0;   // the input step's hold
        }
        mtPhaseFoul();
    }
    EXPECT_EQ(gameSettings.lineupChanged, 0) << "the notice ran out";
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 5) << "the scene ended after " << n << " frames";
}

namespace {
uint8_t s_foulCamBusy;
uint8_t foulCamBusy() { return s_foulCamBusy; }
}  // namespace

// The referee scene waits while the match camera reports a busy flag: its
// frame count holds, and runs on once the camera is free.
TEST_F(FoulTest, SceneWaitsWhileTheMatchCameraIsBusy)
{
    MtCameraService cam{};
    cam.matchBusyFlags = foulCamBusy;
    mtCameraServiceSet(&cam);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    mtPhaseSet(MT_LEVEL_STEP, 4);
    mtPeople.foul = MtFoulScene{};
    mtPeople.foul.outcome = 1;
    mtPeople.foul.sceneKind = 1;
    matchState.stoppageFrames = 10;
    for (uint8_t busy : {1, 0}) {
        s_foulCamBusy = busy;
        mtPhaseFoul();
        EXPECT_EQ(matchState.stoppageFrames, busy ? 10 : 11) << int(busy);
    }
    s_foulCamBusy = 0;
    mtCameraServiceSet(nullptr);
}

// A skip button ends a skippable referee scene (here the penalty scene) at
// once, but never in network play.
TEST_F(FoulTest, SkipEndsTheSceneButNeverInNetworkPlay)
{
    for (int32_t net : {0, 1}) {
        SCOPED_TRACE(net);
        standin.netActive = net;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
        mtPhaseSet(MT_LEVEL_STEP, 4);
        mtPeople.foul = MtFoulScene{};
        mtPeople.foul.outcome = MT_FOUL_SCENE_PENALTY;
        mtPeople.foul.sceneKind = 1;
        matchState.stoppageFrames = 0;
        gameSettings.tickRan = 0;
        matchPadInput[0].pressed = 0x10000;
        mtPhaseFoul();
        matchPadInput[0].pressed = 0;
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), net ? 4 : 5);
        EXPECT_EQ(mtPeople.foul.skipped, net ? 0 : 1);
    }
    standin.netActive = 0;
}

// The scene's motions load only once the file loader is idle.
TEST_F(FoulTest, SceneMotionsWaitForTheFileLoader)
{
    static int32_t idle;
    MtPrePlayService pre = mtPrePlay;
    pre.loadsIdle = [] { return idle; };
    mtPrePlayServiceSet(&pre);
    gameSettings.matchType = 0;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    mtPhaseSet(MT_LEVEL_STEP, 2);
    mtPeople.foul = {};
    mtPeople.foul.outcome = 2;
    idle = 0;
    for (int i = 0; i < 5; i++)
        mtPhaseFoul();
    EXPECT_EQ(mtPeople.foul.loadStep, 1) << "waits at the loader";
    EXPECT_EQ(mtPeople.foul.motionSet, 0);
    idle = 1;
    mtPhaseFoul();
    EXPECT_EQ(mtPeople.foul.motionSet, 42);
    mtPrePlayServiceSet(nullptr);
}

}  // namespace

// A ball on its way into the goal mouth plays on only while the first player
// (in id order) nearer the goal line's middle than the ball is wide of its
// lane: 1172 whole units across the pitch, truncated.
TEST_F(FoulTest, GoalBoundLaneLooksAtTheFirstPlayerInside)
{
    for (int k = 0; k < BALL_PRED_FRAMES; k++) {
        ballObject.predX[k] = 13500.0f;
        ballObject.predZ[k] = 0.0f;
        ballObject.predY[k] = -100.0f;
    }
    ballObject.contactKind = 0;
    ballObject.posX = 13000.0f;
    ballObject.posZ = 0.0f;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].posX = 13200.0f;
    EXPECT_EQ(mtGoalBoundCheck(), 1) << "nobody inside";
    struct Case {
        float z;
        int32_t expected;
    };
    for (const Case &c : {Case{1172.0f, 1}, Case{1171.9f, 0}, Case{-1172.0f, 1}}) {
        motPlayers[2].posX = 0.0f;
        motPlayers[2].posZ = c.z;
        motPlayers[3].posX = 0.0f;
        motPlayers[3].posZ = 0.0f;   // later in id order: not looked at
        EXPECT_EQ(mtGoalBoundCheck(), c.expected) << c.z;
    }
    // With that lane open and no advantage for the fouled side, a foul on
    // the deep line lets the ball go in; one unit deeper it is called.
    motPlayers[2].posZ = 1172.0f;
    for (float x : {-7741.0f, -7742.0f}) {
        foul(1, x, 1, 0);
        EXPECT_EQ(mtFoulDecision(), x == -7741.0f ? FOUL_ADV_GOAL : FOUL_CALL) << x;
    }
    ballObject.contactKind = 4;
    EXPECT_EQ(mtGoalBoundCheck(), 0) << "a keeper's ball";
}
