// The set-piece and stoppage states on the actor fixture: the penalty
// taker's wait, aim and walk-back, the stoppage walk and the taker's pick-up,
// the run into the box and the post guard; and the table of the
// slow-motion pair choice.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <set>

#include <set>

#include "prg/match/act/act.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/aliases.h"
#include "prg/match/restart/restart.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/points.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/locomotion.h"
#include "tests/match/restart/setpiece_states_fixture.h"
#include "prg/motion/motion_record.h"

namespace {

int32_t netActive() { return 1; }
int32_t netHost() { return 1; }
void netNothing() {}
void netOverlay(int32_t) {}

// A network match seen from its host, exchanging nothing; the caller sets
// the peers' set-piece buttons (and may change the host answer).
MtNetService netHostService()
{
    MtNetService net{};
    net.isActive = netActive;
    net.isHost = netHost;
    net.frameExchange = netNothing;
    net.pauseOverlay = netOverlay;
    return net;
}

// A throw-in with actor 9 its taker, the stoppage on the touchline at x 2000.
void throwInByNine()
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
    matchState.kickerId = 9;
    matchState.stoppageX = 2000.0f;
    matchState.stoppageZ = 8729.0f;
}

// ---------------------------------------------------------------------------
// The penalty.

TEST_F(SetPieceStates, PenaltyWaitsForTheComputerTheHumanAndTheNetwork)
{
    // A computer taker kicks once the wait reaches 2 x (3 x 60 / 2) frames;
    // a human who presses nothing once it passes 5 x 60.
    EXPECT_EQ(framesToRunUp(penaltyTaker(2), 1000), 180);
    EXPECT_EQ(framesToRunUp(penaltyTaker(0), 1000), 301);
    // In network play the wait counter stays 0: only the button starts it.
    MtNetService net = netHostService();
    mtNetServiceSet(&net);
    PlayerObject *t = penaltyTaker(0);
    EXPECT_EQ(framesToRunUp(t, 1000), -1);
    EXPECT_EQ(matchState.stoppageFrames, 0);
    mtNetServiceSet(nullptr);
}

// In network play the peers' buttons are set after the taker's own frame:
// they stand over the computer's drawn kick, and the injury wait reads the
// inputs from before they are set.
TEST_F(SetPieceStates, PenaltyWaitTakesTheNetworkButtonsLast)
{
    struct Case {
        int      cpu;
        bool     injury;
        uint16_t wantSub;
        uint8_t  wantPending;
    };
    const Case cases[] = {
        {2, false, 1, 0},   // the computer's kick draw does not override the peers
        {0, true, 1, 1},    // the peers' direction does not end the injury wait early
    };
    MtNetService net = netHostService();
    net.setPieceButtons = [](PlayerObject *taker) {
        taker->inputHeld = 2;
        taker->inputPressed = 2;
        return int32_t{1};
    };
    mtNetServiceSet(&net);
    for (const Case &c : cases) {
        PlayerObject *t = penaltyTaker(c.cpu);
        matchState.stoppageFrames = 1000;   // past the computer's wait
        matchState.injuryPending = c.injury ? 1 : 0;
        matchState.injuredTeam = 1;
        matchState.injuredSlot = 3;
        mtPlayerRecords[1][3].injured = c.injury ? 1 : 0;
        if (c.injury)
            matchState.stoppageFrames = 0;
        actStatePenaltyKick(t);
        EXPECT_EQ(t->actSub, c.wantSub) << c.cpu;
        EXPECT_EQ(t->inputPressed, 2u) << c.cpu;
        EXPECT_EQ(matchState.stoppageFrames, 0) << c.cpu;
        EXPECT_EQ(matchState.injuryPending, c.wantPending) << c.cpu;
    }
    mtPlayerRecords[1][3].injured = 0;
    matchState.injuryPending = 0;
    mtNetServiceSet(nullptr);
}

// In network play only the host reads the taker's pad, after the injury wait
// and before the peers' buttons: a stick-only aim (no d-pad bits) reaches the
// zone on the host; the client keeps the word he had.
TEST_F(SetPieceStates, PenaltyWaitReadsThePadOnTheNetworkHostOnly)
{
    static int32_t host;
    MtNetService net = netHostService();
    net.isHost = [] { return host; };
    net.setPieceButtons = [](PlayerObject *taker) {
        taker->inputPressed = 0x40;
        return int32_t{1};
    };
    mtNetServiceSet(&net);
    for (auto [h, wantZone] : {std::pair{1, 0}, std::pair{0, 1}}) {
        host = h;
        PlayerObject *t = penaltyTaker(0);
        mtPadSlots[0].port = 0;
        mtPadSlots[0].team = 0;
        mtPadSlots[0].actor = t->id;
        matchPadInput[0] = MatchPadInput{};
        mtPadSticks.move[0].dirBits = 8;
        actStatePenaltyKick(t);
        EXPECT_EQ(t->actSub, 6) << h;
        EXPECT_EQ(matchState.penaltyAimZone, wantZone) << h;
    }
    mtPadSticks.move[0].dirBits = 0;
    mtPadSlots[0].port = MT_PAD_FREE;
    mtPadSlots[0].actor = MT_NO_ACTOR;
    mtNetServiceSet(nullptr);
}

// In a network shoot-out the peers' kick button is held, and the pad inputs
// cleared, until the network step is the run-up's (5); a penalty in the match
// does not look at the step.
TEST_F(SetPieceStates, NetworkShootoutKickWaitsForTheRunUpStep)
{
    const struct {
        uint8_t phase, step;
        uint16_t wantSub;
    } cases[] = {{MT_PHASE_SHOOTOUT, 5, 6}, {MT_PHASE_SHOOTOUT, 3, 1}, {MT_PHASE_SHOOTOUT, 6, 1},
                 {MT_PHASE_PENALTY, 3, 6}};
    MtNetService net = netHostService();
    net.setPieceButtons = [](PlayerObject *taker) {
        taker->inputHeld = 2;
        taker->inputPressed = 0x40;
        return int32_t{1};
    };
    mtNetServiceSet(&net);
    for (const auto &c : cases) {
        PlayerObject *t = penaltyTaker(2);
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        netMatch.sync.localStep = c.step;
        matchPadInput[0].held = 0x40;
        actStatePenaltyKick(t);
        EXPECT_EQ(t->actSub, c.wantSub) << int(c.phase) << " " << int(c.step);
        if (c.wantSub == 1) {
            EXPECT_EQ(t->inputPressed, 0u);
            EXPECT_EQ(matchPadInput[0].held, 0u);
            EXPECT_EQ(matchState.stoppageFrames, 0);
        }
    }
    netMatch.sync.localStep = 0;
    matchPadInput[0] = MatchPadInput{};
    mtNetServiceSet(nullptr);
}

// A player being treated holds the kick: once the computer taker has waited
// more than a second the injury message the stoppage posted on the timed
// message panel is taken down (mode 3, a new request) and the pending mark
// cleared; the five- and ten-frame notices are left alone.
TEST_F(SetPieceStates, PenaltyWaitTakesDownTheInjuryMessageAfterTreatment)
{
    PlayerObject *t = penaltyTaker(2);
    matchState.injuryPending = 1;
    matchState.injuredTeam = 1;
    matchState.injuredSlot = 3;
    mtPlayerRecords[1][3].injured = 1;
    mtReqChargeGauge(1);
    mtFlagTake(MF_CHARGE_GAUGE, 0);
    matchFlags.noticeValue = 7;
    int f = 0;
    while (matchState.injuryPending != 0 && f++ < 200)
        actStatePenaltyKick(t);
    EXPECT_EQ(f, 61);
    EXPECT_EQ(matchFlags.chargeMode, 3u);
    EXPECT_EQ(mtFlagPeek(MF_CHARGE_GAUGE, 0), 1);
    EXPECT_EQ(mtFlagPeek(MF_CHARGE_GAUGE, 1), 0);
    EXPECT_EQ(mtFlagPeek(MF_NOTICE, 2), 0);
    EXPECT_EQ(matchFlags.noticeValue, 7u);
    mtPlayerRecords[1][3].injured = 0;
}

TEST_F(SetPieceStates, PenaltyZonesAimsAndReadableKicks)
{
    struct Row {
        uint32_t bits;
        int      zone, placed;
        float    zLo, zHi;   // the aimed z on the goal line (side 0 aims at +x)
    };
    const Row rows[] = {
        {2, 2, 0, 576, 1091},    {8, 0, 0, -1091, -576}, {12, 3, 2, -1155, -576},
        {6, 5, 2, 576, 1155},    {4, 4, 2, -128, 128},   {0, 1, 0, -64, 64},
    };
    for (const Row &r : rows) {
        for (uint32_t seed = 1; seed <= 40; seed++) {
            mtRandomSeedSet(seed);
            PlayerObject *t = penaltyTaker(0);
            t->inputHeld = r.bits;
            t->inputPressed = 0x40;
            actStatePenaltyKick(t);
            ASSERT_EQ(t->actSub, 6) << r.bits;
            ASSERT_EQ(matchState.penaltyAimZone, r.zone) << r.bits;
            EXPECT_EQ(t->act.word2, r.placed) << r.bits;
            float dx = 13465.0f - ballObject.posX;
            float a = float(t->act.scratchAngleA) * 6.2831853f / 65536.0f;
            float z = ballObject.posZ - dx * std::tan(a);
            // The angle table's error at this range is a few units.
            EXPECT_GE(z, r.zLo - 16.0f) << r.bits << " seed " << seed;
            EXPECT_LE(z, r.zHi + 16.0f) << r.bits << " seed " << seed;
            if (r.zone == 4 || r.zone == 1) {
                EXPECT_EQ(matchState.penaltyReadable, 0) << r.bits;
            }
        }
    }
}

// The low corners (zones 3 and 5): a placed kick goes 899 + a draw of 256
// from the centre, any other 640 + a signed draw of 64, toward -z for
// zone 3 and +z for zone 5 (side 0).
TEST_F(SetPieceStates, PenaltyLowCornerSpots)
{
    // No finishing and the bit of ability word 5 that makes one kick in four
    // placed.
    static MtFlowService flow;
    flow = mtFlow;
    flow.abilityWord = [](const PlayerObject *, int32_t w) -> uint32_t { return w == 6 ? 1u << 29 : 0u; };
    mtFlowServiceSet(&flow);
    int placed = 0;
    for (uint32_t bits : {12u, 6u}) {
        for (uint32_t seed = 1; seed <= 24; seed++) {
            mtRandomSeedSet(seed);
            PlayerObject *t = penaltyTaker(0);
            t->inputHeld = bits;
            t->inputPressed = 0x40;
            actStatePenaltyKick(t);
            ASSERT_EQ(t->actSub, 6) << bits;
            mtRandomSeedSet(seed);
            const int32_t s = bits == 12 ? -1 : 1;
            const bool well = actPenaltyPlacedWell(t);
            placed += well;
            const int32_t z = well ? s * (899 + mtRandom(256)) : s * (640 + mtRandomSigned(64));
            EXPECT_EQ(t->act.scratchAngleA, uint16_t(mtAngleTo(ballObject.posX, ballObject.posZ, 13465.0f, float(z))))
                << bits << " seed " << seed;
        }
    }
    EXPECT_GT(placed, 4);
    EXPECT_LT(placed, 44);
    mtFlowServiceSet(nullptr);
}

// The high corners (zones 2 and 0) and the centre (zone 1) by their draws,
// every ability word holding 64 at bits 14-20: two chance tests (finishing
// from 30, then word 4 from 40) decide a high kick, one placed in two at
// 640 with a power class of 20 + a draw of 4, the other at 835 + a draw of
// 256; failing either, 640 marked readable.  The centre is strong (25 + a
// draw of 4) when a draw of 8 - (99 - finishing) / 10 gives 2, else 16.
// The class then grows by a draw of (99 - finishing) / 40.
TEST_F(SetPieceStates, PenaltyHighAndCentreKicksByTheirDraws)
{
    static MtFlowService flow;
    flow = mtFlow;
    flow.abilityWord = [](const PlayerObject *, int32_t) -> uint32_t { return 64u << 14; };
    mtFlowServiceSet(&flow);
    int high = 0, strong = 0;
    for (uint32_t bits : {2u, 8u, 0u}) {
        for (uint32_t seed = 1; seed <= 40; seed++) {
            mtRandomSeedSet(seed);
            PlayerObject *t = penaltyTaker(0);
            t->inputHeld = bits;
            t->inputPressed = 0x40;
            actStatePenaltyKick(t);
            ASSERT_EQ(t->actSub, 6) << bits;
            const int32_t a = actAbility(t, 4, 14, 30), b = actAbility(t, 5, 14, 40);
            ASSERT_NE(a, b);
            mtRandomSeedSet(seed);
            int32_t power = 19, z = 0, readable = 0;
            if (bits == 0) {
                const bool well = mtRandom(8 - (99 - a) / 10) == 2;
                strong += well;
                power = well ? 25 + mtRandom(4) : 16;
                z = mtRandomSigned(64);
            } else {
                const int32_t s = bits == 2 ? 1 : -1;
                const bool first = mtRandom(100) < a;
                const bool second = mtRandom(100) < b;
                if (!first || !second) {
                    high++;
                    if (mtRandom(2) == 0) {
                        power = 20 + mtRandom(4);
                        z = s * (640 + mtRandomSigned(64));
                    } else {
                        z = s * (835 + mtRandom(256));
                    }
                } else {
                    z = s * (640 + mtRandomSigned(64));
                    readable = 1;
                }
            }
            power += mtRandom((99 - a) / 40);
            const std::string what = std::to_string(bits) + " seed " + std::to_string(seed);
            EXPECT_EQ(t->act.scratchAngleA, uint16_t(mtAngleTo(ballObject.posX, ballObject.posZ, 13465.0f, float(z))))
                << what;
            EXPECT_EQ(t->act.power, power) << what;
            EXPECT_EQ(matchState.penaltyReadable, readable) << what;
        }
    }
    EXPECT_GT(high, 20);
    EXPECT_GT(strong, 0);
    mtFlowServiceSet(nullptr);
}

// The strike: a power class of 16 or more kicks at 272/256 of the taker's
// kick speed, a lower one at 248/256, less the error drawn first in the
// strike from his finishing; the lift is twice the power class; the spin is
// drawn after the kick, so it stays a small backward spin.
TEST_F(SetPieceStates, PenaltyStrikeSpeedLiftAndSpinByThePowerClass)
{
    for (uint32_t bits : {0u, 12u}) {
        mtRandomSeedSet(3);
        PlayerObject *t = penaltyTaker(0);
        t->inputHeld = bits;
        t->inputPressed = 0x40;
        t->kickBoost = 30000;
        ballObject.contactKind = 0;
        uint32_t before = 0;
        for (int f = 0; ballObject.contactKind != 9 && f < 600; f++) {
            before = mtRandomSeedGet();
            actStatePenaltyKick(t);
        }
        ASSERT_EQ(ballObject.contactKind, 9) << bits;
        EXPECT_EQ(t->act.power >= 16, bits == 0) << "zone 1 kicks at 16 or more, zone 3 below";
        const int32_t k = bits == 0 ? 272 : 248;
        mtRandomSeedSet(before);
        const int32_t e = mtRandom(actAbility(t, 4, 14, 30) * t->kickBoost / 700);
        EXPECT_EQ(ballObject.speed, t->kickBoost * k / 256 - e) << bits;
        EXPECT_EQ(ballObject.vertSpeed, float(-188 * 2 * t->act.power)) << bits;
        EXPECT_EQ(ballObject.touchLock, 4) << bits;
        EXPECT_LE(ballObject.spin, 0) << bits;
        EXPECT_GT(ballObject.spin, -1536) << bits;
        // The curl's side: 1 when the ball leaves within half a turn to the
        // left of his facing.
        const uint16_t off = uint16_t(ballObject.direction - t->facing);
        EXPECT_EQ(ballObject.curveSide, off <= 0x8000 ? 1 : 0) << bits;
        // Its length: 192 frames less a quarter of that angle in 256ths of a
        // turn and a draw of 32.
        const int32_t most = 192 - mtAngleDiff8(ballObject.direction, t->facing) / 4;
        EXPECT_LE(ballObject.curveCount, most) << bits;
        EXPECT_GE(ballObject.curveCount, most - 31) << bits;
    }
}

// The striking motion at the end of the run-up by how far his facing is
// turned from the kick direction: below 5120, below 9216, else; 249, 257,
// 258 for a driven kick (zone 1), 226, 227 and the special motion of
// action 25 for a placed one (zone 3).  The run-up steers him toward the
// ball, so the kick direction is put off his facing each frame of the
// run-up instead (the run-up step may turn him a little further); every
// band is met.
TEST_F(SetPieceStates, PenaltyStrikingMotionByTheTurnToTheKick)
{
    for (uint32_t bits : {0u, 12u}) {
        const uint16_t bands[3] = {uint16_t(bits ? 226 : 249), uint16_t(bits ? 227 : 257),
                                   uint16_t(bits ? motSpecialMotionFor(25) : 258)};
        std::set<uint16_t> seen;
        for (int32_t off : {-4096, 0, 1024, 5119, 5120, 9215, 9216, 12288}) {
            SCOPED_TRACE(testing::Message() << "bits " << bits << " off " << off);
            mtRandomSeedSet(3);
            PlayerObject *t = penaltyTaker(0);
            t->inputHeld = bits;
            t->inputPressed = 0x40;
            for (int f = 0; t->actSub != 6 && f < 600; f++)
                actStatePenaltyKick(t);
            ASSERT_EQ(t->actSub, 6);
            for (int f = 0; t->actSub == 6 && f < 600; f++) {
                t->act.scratchAngleA = uint16_t(t->facing - off);
                actStatePenaltyKick(t);
            }
            ASSERT_EQ(t->actSub, 2);
            const int32_t v = mtAngleDiff(t->facing, t->act.scratchAngleA);
            EXPECT_EQ(t->motion->motionId, bands[v < 5120 ? 0 : v < 9216 ? 1 : 2]) << "turn " << v;
            seen.insert(t->motion->motionId);
        }
        EXPECT_EQ(seen.size(), 3u) << bits;
    }
}

// The run-up that carries the strike itself (style 1): from its mark the
// run is aimed at the ball over the frames left to the contact, counted from
// the clip's own time.  Played a little slower, the clip's time stands
// between whole frames at the mark, where counting from its whole frames
// gives one frame more and a slower run.  The ball lies still on the spot,
// so the aim's speed shows the count.
TEST_F(SetPieceStates, PenaltyRunUpOfItsOwnStrikeCountsFramesFromTheClipTime)
{
    actorTestSetPackInstall(60);   // the penalty pack
    mtRandomSeedSet(3);
    PlayerObject *t = penaltyTaker(0);
    t->match.setPieceStyle = 1;
    t->inputPressed = 0x40;
    for (int f = 0; t->actSub == 1 && f < 600; f++)
        actStatePenaltyKick(t);
    ASSERT_EQ(t->actSub, 6);
    ASSERT_EQ(motSpecialActionOf(t->motion->motionId), 55);
    t->motion->rate = 0.9f;
    for (int f = 0; t->actSub == 6 && f < 600; f++)
        actStatePenaltyKick(t);
    ASSERT_EQ(t->actSub, 2);
    const float time = t->motion->time;
    const int32_t key = 2 * t->motion->record.keyFrame;
    const int32_t n = int32_t(float(key) - time), whole = key - int32_t(time);
    ASSERT_NE(whole, n) << "time " << time;   // the scenario tells the counts apart
    const int32_t speed = t->speed;
    const uint16_t heading = t->heading;
    actAimContactAtBall(t, t->facing, 0, n, 0);
    EXPECT_EQ(t->speed, speed) << "time " << time << ", " << n << " frames";
    EXPECT_EQ(t->heading, heading);
    actAimContactAtBall(t, t->facing, 0, whole, 0);
    EXPECT_NE(t->speed, speed);
}

// The keeper's reaction at the start of the run-up: in his stance of
// special action 49 or 50 his time is raised to the end of the committed
// part when below it; 49 also plays on at 0.8 times its rate (sub-state
// 20), 50 at its own (sub-state 19).  Past the committed end the time
// stays; any other motion is left alone.
TEST_F(SetPieceStates, PenaltyKeeperReactsByHisStance)
{
    actorTestSetPackInstall(60);   // the penalty pack
    for (int32_t action : {49, 50}) {
        for (bool late : {false, true}) {
            PlayerObject *t = penaltyTaker(0);
            PlayerObject *k = actor(mtOtherTeamFirstId(t->id));
            const uint16_t m = motSpecialMotionFor(action);
            ASSERT_EQ(motSpecialActionOf(m), action);
            motStart(k->motion.get(), m, 0.0f);
            const float commit = motRecTime(k->motion->record.recoverAt);
            if (!late && commit < 1.0f)
                continue;   // this pack's clip has no committed part to raise to
            k->motion->time = late ? commit + 1.0f : commit - 1.0f;
            const float rate = k->motion->rate;
            actPenaltyKeeperReact(t);
            const std::string what = std::to_string(action) + (late ? " late" : " early");
            EXPECT_EQ(k->motion->time, late ? commit + 1.0f : commit) << what;
            EXPECT_EQ(k->actState, ACT_ST_PENALTY_KICK) << what;
            EXPECT_EQ(k->actSub, action == 49 ? 20 : 19) << what;
            EXPECT_EQ(k->motion->rate, action == 49 ? motGetClipRate(m) * 0.8f : rate) << what;
        }
    }
    PlayerObject *t = penaltyTaker(0);
    PlayerObject *k = actor(mtOtherTeamFirstId(t->id));
    k->actState = ACT_ST_GK_READY;
    motStart(k->motion.get(), MOT_ID_KEEPER_STAND, 0.0f);
    actPenaltyKeeperReact(t);
    EXPECT_EQ(k->actState, ACT_ST_GK_READY);
    EXPECT_EQ(k->motion->time, 0.0f);
}

int g_readyReacts = 0;

// The keeper's ready reaction is called on every frame of a walked run-up
// that ends with the taker within about 415 of the ball (squared at most
// 172032, positions in whole units).  Run-ups started a few units apart
// put some frame between 400 and 415.
TEST_F(SetPieceStates, PenaltyKeeperReadiesOnceTheTakerIsWithin415)
{
    MtKeeperService gk = mtKeeper;
    gk.penaltyReadyReact = [](int32_t) {
        g_readyReacts++;
        return 0;
    };
    mtKeeperServiceSet(&gk);
    int inBand = 0;
    for (int back = 0; back < 16; back++) {
        mtRandomSeedSet(3);
        PlayerObject *t = penaltyTaker(0);
        t->posX -= float(back);
        t->inputPressed = 0x40;
        actStatePenaltyKick(t);
        ASSERT_EQ(t->actSub, 6);
        for (int f = 0; t->actSub == 6 && f < 600; f++) {
            const int before = g_readyReacts;
            actStatePenaltyKick(t);
            const int64_t dx = int32_t(t->posX) - int32_t(ballObject.posX);
            const int64_t dz = int32_t(t->posZ) - int32_t(ballObject.posZ);
            const int64_t d = dx * dx + dz * dz;
            EXPECT_EQ(g_readyReacts > before, d <= 172032) << "start " << back << " back, squared distance " << d;
            inBand += d > 160000 && d <= 172032;
        }
    }
    EXPECT_GT(inBand, 0) << "no frame between 400 and 415 from the ball";
}

// The strike's motion ends: in a match with play stopped the taker of the
// placed kick (226) steps back into a run (603 from frame 8, state 1
// sub-state 24) and any other taker stands (state 0); with play on he stays
// with a kick that is still his (sub-state 5).
TEST_F(SetPieceStates, PenaltyStrikeEndsByItsMotionAndTheBallsOwner)
{
    struct Row {
        uint16_t motion;
        int phase;
        bool his;
        uint8_t state, sub;
    } rows[] = {
        {226, MT_PHASE_PENALTY, false, ACT_ST_FREE_RUN, 24},
        {249, MT_PHASE_PENALTY, false, ACT_ST_STAND, 0},
        {226, MT_PHASE_PENALTY, true, ACT_ST_FREE_RUN, 24},
        {226, MT_PHASE_IN_PLAY, true, ACT_ST_PENALTY_KICK, 5},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "motion " << r.motion << " phase " << r.phase << " his " << r.his);
        PlayerObject *t = penaltyTaker(0);
        inPhase(r.phase);
        t->actSub = 2;
        motStart(t->motion.get(), r.motion, 0.0f);
        matchState.contactHalfFrame = 255;   // no strike on the way
        matchState.lastTouchers[0] = r.his ? t->id : 7;
        for (int f = 0; t->actState == ACT_ST_PENALTY_KICK && t->actSub == 2 && f < 600; f++)
            actStatePenaltyKick(t);
        EXPECT_EQ(t->actState, r.state);
        EXPECT_EQ(t->actSub, r.sub);
        if (r.state == ACT_ST_FREE_RUN) {
            EXPECT_EQ(t->motion->motionId, MOT_ID_STOP_STRAIGHT);
            EXPECT_EQ(t->motion->time, 8.0f);
        } else {
            EXPECT_NE(t->motion->motionId, MOT_ID_STOP_STRAIGHT);
        }
    }
}

TEST_F(SetPieceStates, PenaltyCentreZoneIsNeverPlacedOrReadable)
{
    // Direction bits 4: no placement test draws, so the random stream after
    // the aim is the same whatever the taker's ability.
    for (uint32_t seed = 1; seed <= 30; seed++) {
        mtRandomSeedSet(seed);
        PlayerObject *t = penaltyTaker(2);
        framesToRunUp(t, 1000);
        if (matchState.penaltyAimZone != 4)
            continue;
        EXPECT_EQ(matchState.penaltyReadable, 0);
        EXPECT_EQ(t->act.word2, 2);
    }
}

// Without the shoot-out scene's entries (no reaction takes him over, no walk
// target) the taker walks back on his own.
TEST_F(SetPieceStates, ShootoutTakerWalksBackTowardTheCentre)
{
    inPhase(MT_PHASE_SHOOTOUT);
    mtShootoutSceneHooksSet(MtShootoutSceneHooks{});
    PlayerObject *t = actor(2);
    t->posX = 10000.0f;
    t->posZ = 500.0f;
    t->actState = ACT_ST_PENALTY_KICK;
    t->actSub = 4;
    t->moveStep = 0;
    matchState.shootoutStep = 0;
    matchState.stoppageFrames = 0;
    motStart(t->motion.get(), MOT_ID_REST, 0.0f);
    int32_t toCentre = 0;   // the bearing at the start of the last frame, which he aims at
    for (int f = 0; f < 240; f++) {
        toCentre = mtAngleTo(t->posX, t->posZ, 0.0f, 0.0f);
        mtActionStateDispatch(t);
        // Not before the wait of one second.
        if (f < 59) {
            ASSERT_EQ(t->moveStep, 0) << f;
        }
    }
    // He has turned to the centre spot and walks toward it in the cycle mover.
    EXPECT_EQ(t->actState, 54);
    EXPECT_EQ(t->targetFacing, uint16_t(toCentre));
    EXPECT_LE(mtAngleDiff8(t->facing, toCentre), 8);
    EXPECT_NE(t->moveStep, 0);
    EXPECT_LT(t->posX, 10000.0f);
}

int32_t contactReached(const PlayerObject *) { return 1; }

// A keeper who takes a shoot-out kick turns away after motion 226 by his
// team's side, taken from his team-mate with the next id, whatever side he
// was given while he stood in goal.
TEST_F(SetPieceStates, ShootoutKeeperTakerTurnsAwayByHisTeamsSide)
{
    struct Row {
        int     keeper;
        uint8_t keeperSide, mateSide, mirror;
    };
    const Row rows[] = {{12, 0, 1, 1}, {1, 1, 0, 0}};
    inPhase(MT_PHASE_SHOOTOUT);
    mtShootoutSceneHooksSet(MtShootoutSceneHooks{});
    matchHandlers.kickContactReached = contactReached;
    for (const Row &r : rows) {
        PlayerObject *k = actor(r.keeper);
        k->side = r.keeperSide;
        actor(r.keeper + 1)->side = r.mateSide;
        k->actState = ACT_ST_PENALTY_KICK;
        k->actSub = 2;
        motStart(k->motion.get(), 226, 0.0f);
        k->motion->mirror = r.mirror;
        matchState.contactHalfFrame = 250;   // the strike is not in this frame
        actStatePenaltyKick(k);
        EXPECT_EQ(k->side, r.mateSide) << r.keeper;
        EXPECT_EQ(k->actState, 74) << r.keeper;
        EXPECT_EQ(k->actSub, 7) << r.keeper;
    }
}

// The keeper waiting in goal for a kick (sub-state 16) plays for side 0,
// attacking along 0, while both sides kick at one goal; otherwise he keeps
// his side and his attack direction.
TEST_F(SetPieceStates, OneGoalShootoutKeeperDefendsAsSideZero)
{
    struct Row {
        uint8_t oneGoal, side;
        uint16_t aim;
    };
    const Row rows[] = {{1, 0, 0}, {0, 1, 0x8000}};
    inPhase(MT_PHASE_SHOOTOUT);
    PlayerObject *k = actor(12);
    for (const Row &r : rows) {
        matchState.oneGoalShootout = r.oneGoal;
        k->side = 1;
        k->aimDir = 0x8000;
        k->actState = ACT_ST_PENALTY_KICK;
        k->actSub = 16;
        motStart(k->motion.get(), MOT_ID_STAND, 0.0f);
        actStatePenaltyKick(k);
        EXPECT_EQ(k->side, r.side) << int(r.oneGoal);
        EXPECT_EQ(k->aimDir, r.aim) << int(r.oneGoal);
        EXPECT_EQ(k->actSub, 16);
    }
    matchState.oneGoalShootout = 0;
}

// ---------------------------------------------------------------------------
// The stoppage walk.

TEST_F(SetPieceStates, StoppageWalkersReachTheirTargetsFacingTheBall)
{
    inPhase(MT_PHASE_THROW_IN);
    ballTestPlace(2000.0f, 8729.0f);
    matchState.kickerId = 9;
    const int ids[] = {3, 6, 14, 17};
    for (int id : ids) {
        PlayerObject *p = actor(id);
        p->targetX = p->posX + 1500.0f;
        p->targetZ = p->posZ + 800.0f;
        p->actState = ACT_ST_SCENE_WALK;
        p->actSub = 0;
    }
    // Each walks to his target.
    int faceOff[23];
    for (int &v : faceOff)
        v = 255;
    actServicesInstall();
    for (int f = 0; f < 600; f++)
        for (int id : ids) {
            PlayerObject *p = actor(id);
            if (p->actState != ACT_ST_SCENE_WALK)
                continue;
            uint16_t was = p->actSub;
            mtActions.perceptionRefresh(p, 0);   // the match update refreshes it every frame
            mtActionStateDispatch(p);
            int32_t toBall = mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ);
            if (was == 8 && p->actSub == 9)
                faceOff[id] = mtAngleDiff8(p->motionDir, toBall);
        }
    int looked = 0;
    for (int id : ids) {
        PlayerObject *p = actor(id);
        EXPECT_LT(std::hypot(p->posX - p->targetX, p->posZ - p->targetZ), 400.0f) << id;
        // Who arrives walking turns to look at the ball before settling.
        if (faceOff[id] != 255) {
            EXPECT_LE(faceOff[id], 1) << id;
            looked++;
        }
    }
    EXPECT_GT(looked, 0);
}

TEST_F(SetPieceStates, TakerCatchesOnceAtTimeTwelveAndTurnsOnlyPastFifteenDegrees)
{
    throwInByNine();
    struct Case {
        int  degrees;   // his facing off the angle to the restart spot
        int  next;
    };
    for (Case c : {Case{10, 28}, Case{14, 28}, Case{16, 27}, Case{80, 27}}) {
        PlayerObject *p = actor(9);
        p->posX = 2000.0f;
        p->posZ = 6000.0f;
        ballTestPlace(2000.0f, 6100.0f);
        float sx, sz;
        mtRestartSpot(&sx, &sz, 9);
        int32_t toSpot = mtAngleTo(p->posX, p->posZ, sx, sz);
        matchState.ballOwnerId = 0;
        actPickUpBall(p);
        ASSERT_EQ(p->actSub, 26);
        p->speed = 0;   // he stays where the turn was measured
        p->facing = uint16_t(toSpot + c.degrees * 65536 / 360);
        int catches = 0;
        float catchTime = -1.0f, catchEnd = -1.0f;   // the motion's time before and after the catching step
        for (int f = 0; f < 200 && p->actSub == 26; f++) {
            float t0 = p->motion->time;
            actStateSceneWalk(p);
            if (matchState.ballOwnerId == p->id) {
                catches++;
                catchTime = t0;
                catchEnd = p->motion->time;
                matchState.ballOwnerId = 0;   // a second catch would set it again
                EXPECT_EQ(ballObject.state, 3);
                EXPECT_EQ(matchState.ballHolderId, p->id);
            }
        }
        EXPECT_EQ(catches, 1) << c.degrees;
        EXPECT_LT(catchTime, 12.0f);
        EXPECT_NEAR(catchEnd, 12.0f, 0.5f) << "the step that passes time 12 catches";
        EXPECT_EQ(p->actSub, c.next) << c.degrees;
    }
}

TEST_F(SetPieceStates, ATakerBesideTheSpotTurnsTowardTheMiddleAfterThePickUp)
{
    // Within 256 units of the restart spot (a squared distance below
    // 0x10000) the taker turns toward z = 0 along his x instead of toward
    // the spot: facing the spot, that is a quarter turn (sub-state 27);
    // exactly 256 away he already faces where he goes and waits (28).
    throwInByNine();
    float sx, sz;
    mtRestartSpot(&sx, &sz, 9);
    struct Case {
        float off;   // his distance along x short of the spot
        int   next;
    };
    for (Case c : {Case{255.0f, 27}, Case{256.0f, 28}}) {
        PlayerObject *p = actor(9);
        p->posX = std::trunc(sx) - c.off;
        p->posZ = sz;
        ballTestPlace(p->posX + 100.0f, sz);
        matchState.ballOwnerId = 0;
        actPickUpBall(p);
        ASSERT_EQ(p->actSub, 26);
        p->speed = 0;
        p->facing = uint16_t(mtAngleTo(p->posX, p->posZ, sx, sz));
        for (int f = 0; f < 200 && p->actSub == 26; f++)
            actStateSceneWalk(p);
        EXPECT_EQ(p->actSub, c.next) << c.off;
    }
}

TEST_F(SetPieceStates, WalkingToTheBallJogsByItsPointSixteenFramesOnWhichIsEntryFifteen)
{
    // Sub-state 23: the ball 16 frames on (prediction entry 15, entry 0 being
    // one frame on) beyond 0x8ffff squared makes the walk a jog (mode 8);
    // entry 16 beside it does not count.
    inPhase(MT_PHASE_THROW_IN);
    matchState.kickerId = 9;
    struct Case {
        float    far15, far16;   // how far those two entries lie ahead of him
        uint16_t gait;
    };
    for (Case c : {Case{800.0f, 100.0f, 8}, Case{100.0f, 800.0f, 6}}) {
        PlayerObject *p = actor(9);
        p->posX = 2000.0f;
        p->posZ = 6000.0f;
        p->speed = 0;
        p->facing = p->heading = 0;
        ballTestPlace(2300.0f, 6000.0f);
        ballObject.predX[15] = 2000.0f + c.far15;
        ballObject.predX[16] = 2000.0f + c.far16;
        p->actState = ACT_ST_SCENE_WALK;
        p->actSub = 23;
        actStateSceneWalk(p);
        EXPECT_EQ(p->runGait, c.gait) << c.far15;
    }
    // With the point near, a ball more than 1023 faster than he moves makes
    // it a jog too.
    for (int32_t gap : {1023, 1024}) {
        PlayerObject *p = actor(9);
        p->posX = 2000.0f;
        p->posZ = 6000.0f;
        p->speed = 500;
        p->facing = p->heading = 0;
        ballTestPlace(2300.0f, 6000.0f);
        ballObject.predX[15] = 2100.0f;
        ballObject.speed = 500 + gap;
        p->actState = ACT_ST_SCENE_WALK;
        p->actSub = 23;
        actStateSceneWalk(p);
        EXPECT_EQ(p->runGait, gap > 1023 ? 8 : 6) << "gap " << gap;
    }
}

TEST_F(SetPieceStates, TheTakersReachesAtTheBallAndTheSpotAreStrict)
{
    // "Within" a squared distance is below it: at exactly 192 units the
    // walk to the ball goes on, and at exactly 256 from the restart spot the
    // carry does.
    throwInByNine();
    float sx, sz;
    mtRestartSpot(&sx, &sz, 9);
    struct Case {
        uint16_t sub;
        float    off;   // his distance along x from the ball or the spot
        uint16_t next;
    };
    const Case cases[] = {{23, 191.0f, 26}, {23, 192.0f, 23}, {29, 255.0f, 28}, {29, 256.0f, 29}};
    for (const Case &c : cases) {
        PlayerObject *p = actor(9);
        float ax = c.sub == 23 ? 2000.0f : sx, az = c.sub == 23 ? 6000.0f : sz;
        p->posX = ax - c.off;
        p->posZ = az;
        p->speed = 0;
        p->facing = p->heading = 0;
        ballTestPlace(2000.0f, 6000.0f);
        p->actState = ACT_ST_SCENE_WALK;
        p->actSub = c.sub;
        motStart(p->motion.get(), c.sub == 23 ? MOT_ID_STAND : MOT_ID_CARRY_BALL_TO_SPOT, 0.0f);
        actStateSceneWalk(p);
        EXPECT_EQ(p->actSub, c.next) << c.sub << " at " << c.off;
    }
}

TEST_F(SetPieceStates, PickUpOfARollingBallAimsAtItsPointTwelveFramesOnWhichIsEntryEleven)
{
    // The taker meets a ball still rolling: he faces the ball 12 frames on
    // (prediction entry 11), and the pick-up's contact point heads for that
    // same point.
    inPhase(MT_PHASE_THROW_IN);
    matchState.kickerId = 9;
    PlayerObject *p = actor(9);
    p->posX = 2000.0f;
    p->posZ = 6000.0f;
    p->facing = p->heading = 0x4000;
    ballTestRoll(1900.0f, 6100.0f, 40.0f);
    // Entry 12 apart from entry 11, so that the two readings differ.
    ballObject.predX[12] = ballObject.predX[11] - 400.0f;
    ballObject.predZ[12] = ballObject.predZ[11] + 300.0f;
    actPickUpBall(p);
    float bx = ballObject.predX[11], bz = ballObject.predZ[11];
    EXPECT_EQ(p->targetFacing, uint16_t(mtAngleTo(p->posX, p->posZ, bx, bz)));
    EXPECT_EQ(p->heading, uint16_t(mtAngleTo(matchState.contactPointX, matchState.contactPointZ, bx, bz)));
    // The speed that covers the contact point's distance to it in 13 frames.
    float gap = std::sqrt((bx - matchState.contactPointX) * (bx - matchState.contactPointX) +
                          (bz - matchState.contactPointZ) * (bz - matchState.contactPointZ));
    EXPECT_EQ(p->speed, int32_t(gap * gameSettings.speedDivisor / 13.0f));
    EXPECT_EQ(p->actSub, 26);
    // That contact point is the pick-up clip's at clip time 12, the catch.
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    mtMotionContactPoint(p, MOT_ID_PICK_UP_BALL, 12, p->targetFacing, p->motion->mirror);
    EXPECT_EQ(cx, matchState.contactPointX);
    EXPECT_EQ(cz, matchState.contactPointZ);
    mtMotionContactPoint(p, MOT_ID_PICK_UP_BALL, 14, p->targetFacing, p->motion->mirror);
    EXPECT_TRUE(cx != matchState.contactPointX || cz != matchState.contactPointZ);   // two clip frames on it has moved
}

TEST_F(SetPieceStates, AHoldingTakerWalksOnWhenNearHisTargetAndHoldsWhenItIsFar)
{
    // Holding at the ball, the taker goes back to the walk while his target is
    // within 256 units (squared distance at most 0xffff); beyond that he keeps
    // holding, the idle clip looping and his speed falling.
    struct Case {
        float targetZ;
        int   next;
    };
    const Case cases[] = {
        {8100.0f, 5},    // 100 units: near
        {8255.0f, 5},    // 255 units: d = 0xfe01, near
        {8256.0f, 25},   // 256 units: d = 0x10000, far: he holds
        {6000.0f, 25},
    };
    for (const Case &c : cases) {
        inPhase(MT_PHASE_THROW_IN);
        ballTestPlace(2000.0f, 8729.0f);
        matchState.kickerId = 9;
        PlayerObject *p = actor(9);
        p->posX = p->targetX = 2000.0f;
        p->posZ = 8000.0f;
        p->targetZ = c.targetZ;
        p->speed = 2048;
        p->actState = ACT_ST_SCENE_WALK;
        p->actSub = 25;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        actStateSceneWalk(p);
        EXPECT_EQ(p->actSub, c.next) << c.targetZ;
        if (c.next == 25) {
            EXPECT_EQ(p->motion->motionId, 540) << c.targetZ;
            EXPECT_LT(p->speed, 2048) << c.targetZ;
        }
    }
}

TEST_F(SetPieceStates, PlayersBehindTheGoalLineAreSentOutOfTheMouthFirst)
{
    struct Case {
        int   phase;
        float x, z;
        float tx;   // 0: not sent out
    };
    const Case cases[] = {
        {MT_PHASE_CORNER, 13600.0f, 500.0f, 12953.0f},
        {MT_PHASE_CORNER, -13600.0f, -2000.0f, -12953.0f},
        {MT_PHASE_GOAL_KICK, 13600.0f, 0.0f, 8729.0f},
        {MT_PHASE_CORNER, 13600.0f, 3000.0f, 0.0f},
        {MT_PHASE_CORNER, 13400.0f, 500.0f, 0.0f},
    };
    for (const Case &c : cases) {
        inPhase(c.phase);
        PlayerObject *p = actor(5);
        p->posX = c.x;
        p->posZ = c.z;
        p->targetX = 111.0f;
        p->targetZ = 222.0f;
        actSetPieceTarget(p, 1);
        if (c.tx != 0.0f) {
            EXPECT_EQ(p->targetX, c.tx) << c.x << " " << c.z;
            EXPECT_EQ(p->targetZ, c.z);
        } else {
            EXPECT_NE(p->targetX, c.tx);
        }
    }
}

TEST_F(SetPieceStates, RestartDropsTheWalkersToStateSevenSaveThreeSubStates)
{
    inPhase(MT_PHASE_IN_PLAY);
    const int subs[] = {0, 1, 5, 9, 18, 19, 20, 28, 30};
    for (int s : subs) {
        PlayerObject *p = actor(6);
        p->actState = ACT_ST_SCENE_WALK;
        p->actSub = uint16_t(s);
        // Still at the boards, still off the pitch: their own ways back.
        p->act.scratchByteD = 5;
        p->posX = s == 20 || s == 30 ? 14300.0f : -4600.0f;
        actStateSceneWalk(p);
        bool stays = s == 19 || s == 20 || s == 30;
        EXPECT_EQ(p->actState == ACT_ST_SCENE_WALK, stays) << s;
    }
}

// ---------------------------------------------------------------------------
// The run-in and the post guard.

TEST_F(SetPieceStates, RunInAimsAtTheGoalCentreAfterAPenaltyAndLeavesPastTheLanding)
{
    PlayerObject *p = actor(10);
    auto running = [&](float x, float z) {
        p->posX = x;
        p->posZ = z;
        p->actState = ACT_ST_RUN_IN;
        p->actSub = 2;
        p->waitFrames = 40;
        p->act.scratchByteD = 10;
        p->act.word1 = 13000;
        p->aiPartnerId = 0;
    };
    matchState.pendingRestart = 3;
    running(9000.0f, 2500.0f);
    actStateRunIn(p);
    EXPECT_EQ(ballObject.scratch.posZ, 0.0f);
    EXPECT_EQ(ballObject.scratch.posX, 13465.0f);
    EXPECT_EQ(p->actState, 21);

    matchState.pendingRestart = 2;
    running(-9000.0f, 2500.0f);
    actStateRunIn(p);
    EXPECT_EQ(ballObject.scratch.posZ, 2500.0f);
    EXPECT_EQ(ballObject.scratch.posX, -13465.0f);

    // Already past where the last kick lands: out on the first running frame.
    matchState.landingX = 8000;
    running(9000.0f, 0.0f);
    actStateRunIn(p);
    EXPECT_EQ(p->actState, ACT_ST_RUN_TO_TARGET);

    // After a penalty the wait is rnd(16) when the kick's per-team flag says
    // the other team played the ball last, else rnd(32) + 2; the touch list
    // does not decide it.
    matchState.pendingRestart = 3;
    matchState.lastTouchers[0] = 0;
    for (uint8_t other : {1, 0}) {
        matchState.sideDefending[p->team & 1] = other;
        int32_t lo = 255, hi = 0;
        for (int i = 0; i < 64; i++) {
            p->actState = ACT_ST_RUN_IN;
            p->actSub = 0;
            actStateRunIn(p);
            lo = std::min<int32_t>(lo, p->waitFrames);
            hi = std::max<int32_t>(hi, p->waitFrames);
        }
        EXPECT_LT(hi, other ? 16 : 34);
        EXPECT_GE(lo, other ? 0 : 2);
        EXPECT_GE(hi, other ? 8 : 16);
    }
}

// On the run the timer holds (+1 against the dispatcher's -1) only while
// an owner has the ball in ball state 0, stopped; a still ball in another
// state, such as a keeper's catch, does not hold it.
TEST_F(SetPieceStates, RunInTimerHoldsOnlyForAnOwnedBallInTheStoppedState)
{
    struct Case {
        uint8_t owner, ballState;
        int32_t timer;
    } cases[] = {{2, 0, 41}, {12, 3, 40}, {2, 4, 40}, {0, 0, 40}};
    PlayerObject *p = actor(10);
    matchState.pendingRestart = 2;
    matchState.landingX = 0x7fff;
    for (const Case &c : cases) {
        p->posX = 9000.0f;
        p->posZ = 0.0f;
        p->actState = ACT_ST_RUN_IN;
        p->actSub = 2;
        p->waitFrames = 40;
        p->act.scratchByteD = 10;
        p->act.word1 = 13000;
        p->aiPartnerId = 0;
        matchState.ballOwnerId = c.owner;
        ballObject.state = c.ballState;
        ballObject.speed = 0;
        ballObject.contactKind = 3;
        actStateRunIn(p);
        EXPECT_EQ(p->waitFrames, c.timer) << "owner " << int(c.owner) << " ball state " << int(c.ballState);
    }
    matchState.ballOwnerId = 0;
}

TEST_F(SetPieceStates, TwoGuardsOnThePostsSwitchToTheTimedWait)
{
    ballTestPlace(-9000.0f, 6000.0f);
    for (int id : {3, 4}) {
        PlayerObject *g = actor(id);
        g->posX = -13433.0f;
        g->posZ = id == 3 ? -811.0f : 811.0f;   // his place with his keeper on the line
        g->act.scratchB = int32_t(g->posZ);
        g->actState = ACT_ST_GUARD_POST;
        g->actSub = 1;
        g->waitFrames = 100;
        g->cpuCapable = 2;
    }
    actStateGuardPost(actor(3));
    EXPECT_EQ(actor(3)->actSub, 3);
    EXPECT_EQ(actor(3)->waitFrames, 60);
}

// The guard of the post at z 400 on side 0's goal line, waiting (sub-state
// 1) under the computer, with a ball struck at his line from x0 that runs
// 150 a frame at height y and passes z 400 - across.
static PlayerObject *guardFacingABall(PlayerObject *g, float x0, float y, float across)
{
    g->posX = -13433.0f;
    g->posZ = 400.0f;
    g->act.scratchB = 400;
    g->facing = g->aimDir = 0;
    g->actState = ACT_ST_GUARD_POST;
    g->actSub = 1;
    g->waitFrames = 100;
    g->cpuCapable = 2;
    ballTestPlace(x0, 400.0f - across);
    ballObject.speed = 20000;
    ballObject.contactKind = 3;
    matchState.touchCount = 200;
    for (int i = 0; i < BALL_PRED_FRAMES; i++) {
        ballObject.predX[i] = x0 - 150.0f * float(i + 1);
        ballObject.predY[i] = y;
        ballObject.predZ[i] = 400.0f - across;
    }
    return g;
}

TEST_F(SetPieceStates, ABallCrossingFarAcrossEndsTheGuard)
{
    // The ball runs at his goal line (x -13433 for side 0) and crosses it
    // across units beside him: closer than 504 he stays on his post, from 504
    // on he gives up the guard.
    for (float across : {200.0f, 503.5f, 504.0f, 700.0f}) {
        PlayerObject *g = guardFacingABall(actor(3), -11000.0f, -100.0f, across);
        actStateGuardPost(g);
        EXPECT_EQ(g->actState, across >= 504.0f ? ACT_ST_RUN_TO_TARGET : 26) << across;
    }
}

// The block is timed to meet the ball on his line: with g the last frame
// before the ball crosses it, a block whose contact point U (half-frames)
// lies below g - 1 would come too early and is not started yet.
TEST_F(SetPieceStates, ABlockThatWouldMeetTheBallTooEarlyWaits)
{
    const int32_t U = 2 * int32_t(motGetClip(579)->keyFrame);
    ASSERT_LE(U + 3, actFramesForSpeed(24));
    const struct {
        int32_t g;
        uint8_t sub;
    } rows[] = {{U + 1, 2}, {U + 2, 1}};
    for (const auto &r : rows) {
        // 150 a frame from x0: entry g + 1 is the first beyond his line
        // (x -13417), 75 past it.
        float x0 = -13417.0f + 150.0f * float(r.g + 2) - 75.0f;
        PlayerObject *g = guardFacingABall(actor(3), x0, -600.0f, 100.0f);
        ballObject.direction = 0x8000;
        actStateGuardPost(g);
        EXPECT_EQ(g->actState, 26) << r.g;
        EXPECT_EQ(g->actSub, r.sub) << r.g;
        if (r.sub == 2) {
            EXPECT_EQ(g->motion->motionId, 579) << r.g;
        } else {
            // Still waiting on a struck ball (contact kind 3): three seconds.
            EXPECT_EQ(g->waitFrames, 3 * gameSettings.frameRate) << r.g;
        }
    }
    // Only a ball below 736 at frame n is blocked; one at 736 is let be.
    for (float y : {-735.5f, -736.0f}) {
        PlayerObject *g = guardFacingABall(actor(3), -13000.0f, y, 100.0f);
        ballObject.direction = 0x8000;
        actStateGuardPost(g);
        EXPECT_EQ(g->actSub, y > -736.0f ? 2 : 1) << y;
    }
}

// A ball through the goal mouth beside him: the block motion by its height
// and by how far across it passes, to the fraction of a unit (a high ball:
// 579 up to 111 units, 580 beyond; a low one: 583 up to 95, 666 up to 191,
// 665 below 304).
TEST_F(SetPieceStates, BlockMotionByTheBallsHeightAndReachAcross)
{
    struct Row { float y, across; uint16_t motion; };
    const Row rows[] = {
        {-600.0f, 100.0f, 579}, {-600.0f, 111.0f, 579}, {-600.0f, 111.5f, 580}, {-600.0f, 120.0f, 580},
        {-50.0f, 95.0f, 583},   {-50.0f, 95.5f, 666},   {-50.0f, 191.0f, 666},  {-50.0f, 191.5f, 665},
        {-50.0f, 303.5f, 665},
    };
    for (const Row &r : rows) {
        PlayerObject *g = guardFacingABall(actor(3), -13000.0f, r.y, r.across);
        ballObject.direction = 0x8000;
        actStateGuardPost(g);
        ASSERT_EQ(g->actSub, 2) << r.y << " " << r.across;
        EXPECT_EQ(g->motion->motionId, r.motion) << r.y << " " << r.across;
    }
}

// The block's speed carries him over the whole distance from the motion's
// contact point to the ball, fraction included: balls a tenth of a unit
// apart give him three different speeds.
TEST_F(SetPieceStates, ABlocksSpeedCoversTheDistanceToItsFraction)
{
    std::vector<int32_t> speeds;
    for (float shift : {0.0f, 0.1f, 0.2f}) {
        PlayerObject *g = guardFacingABall(actor(3), -13000.0f, -600.0f, 100.0f);
        ballObject.direction = 0x8000;
        for (int i = 0; i < BALL_PRED_FRAMES; i++)
            ballObject.predX[i] += shift;
        actStateGuardPost(g);
        ASSERT_EQ(g->actSub, 2) << shift;
        ASSERT_LT(g->motionSpeed, int32_t(g->motion->record.baseSpeed) + 1024) << shift;
        speeds.push_back(g->motionSpeed);
    }
    EXPECT_NE(speeds[0], speeds[1]);
    EXPECT_NE(speeds[1], speeds[2]);
    EXPECT_NE(speeds[0], speeds[2]);
    // A ball 300 across is farther than the motion can carry him: the speed
    // stops at the motion's own speed + 1024.
    PlayerObject *g = guardFacingABall(actor(3), -13000.0f, -600.0f, 300.0f);
    ballObject.direction = 0x8000;
    actStateGuardPost(g);
    ASSERT_EQ(g->actSub, 2);
    EXPECT_EQ(g->motionSpeed, int32_t(g->motion->record.baseSpeed) + 1024);
}

// Blocking with the high motion 580 he turns only once its motion time is
// above twice the key frame: the time itself, so a fraction past the key
// frame turns and the key frame itself does not.
TEST_F(SetPieceStates, AHighBlockTurnsOnlyPastItsKeyFrame)
{
    for (float past : {0.0f, 0.4f}) {
        PlayerObject *g = actor(3);
        g->posX = -13433.0f;
        g->posZ = 400.0f;
        g->act.scratchB = 400;
        g->facing = g->heading = g->aimDir = 0x4000;
        g->actState = ACT_ST_GUARD_POST;
        g->actSub = 2;
        g->waitFrames = 0;
        g->cpuCapable = 2;
        ballTestPlace(-5000.0f, 0.0f);
        ballObject.speed = 0;
        MotionInstance *mi = g->motion.get();
        motStart(mi, 580, 0.0f);
        float key = 2.0f * float(mi->record.keyFrame);
        ASSERT_GT(float(motFrameCount(580)), key + 2.0f);
        mi->time = key + past - mi->rate;
        mi->prevTime = mi->time - mi->rate;
        actStateGuardPost(g);
        ASSERT_FLOAT_EQ(mi->time, key + past);
        EXPECT_EQ(g->facing != 0x4000, past > 0.0f) << past;
    }
}

// Walking back to his place on the line (z 400): within 160 of it, or with
// the ball running toward his own half, he settles (sub-state 1, half a
// second's wait); farther out, with the ball going the other way, he walks on.
TEST_F(SetPieceStates, AReturningGuardSettlesWithin160OfHisPlace)
{
    const struct {
        float off;
        uint16_t ballDir;
        uint16_t wantSub;
    } rows[] = {{159.0f, 0, 1}, {600.0f, 0, 0}, {600.0f, 0x8000, 1}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.off << " " << r.ballDir);
        PlayerObject *g = actor(3);
        g->posX = -13433.0f + r.off;
        g->posZ = 400.0f;
        g->act.scratchB = 400;
        g->facing = g->heading = g->aimDir = 0;
        g->actState = ACT_ST_GUARD_POST;
        g->actSub = 0;
        g->waitFrames = 0;
        g->cpuCapable = 2;
        ballTestPlace(-5000.0f, 0.0f);
        ballObject.direction = r.ballDir;
        matchState.keeperHoldsBall = 0;
        actStateGuardPost(g);
        EXPECT_EQ(g->actState, ACT_ST_GUARD_POST);
        EXPECT_EQ(g->actSub, r.wantSub);
        EXPECT_EQ(g->waitFrames, r.wantSub == 1 ? gameSettings.frameRate / 2 : 0);
    }
}

TEST_F(SetPieceStates, CornerFlagRunEndsWhenAKeeperHoldsTheBall)
{
    for (uint8_t holder : {0, 12}) {
        PlayerObject *p = actor(9);
        p->posX = 9000.0f;
        p->posZ = 0.0f;
        p->actState = ACT_ST_RUN_TO_CORNER_FLAG;
        p->actSub = 0;
        ballTestPlace(6000.0f, 2000.0f);
        matchState.ballOwnerId = 0;
        matchState.ballHolderId = holder;
        actStateRunToCornerFlag(p);
        EXPECT_EQ(p->actState, holder ? ACT_ST_RUN_TO_TARGET : 29) << int(holder);
    }
    matchState.ballHolderId = 0;
}

// ---------------------------------------------------------------------------
// The slow-motion pair choice.

TEST(ReplayPair, ResultsFromTheRecordedNeighbours)
{
    struct Frame {
        uint16_t motion;
        float    time;
        uint8_t  flags;
    };
    struct Case {
        const char *name;
        Frame       q2, q1, c, p1, p2;
        int         want;
    };
    const Case cases[] = {
        {"frozen actor", {5, 1, 0}, {5, 1, 0}, {5, 1, 0}, {5, 1, 0}, {5, 1, 0}, 0},
        {"steady motion", {5, 1, 0}, {5, 2, 0}, {5, 3, 0}, {5, 4, 0}, {5, 5, 0}, 0},
        {"next two equal", {5, 1, 0}, {5, 2, 0}, {5, 3, 0}, {5, 4, 0}, {5, 4, 0}, 2},
        {"current repeats", {5, 1, 0}, {5, 2, 0}, {5, 3, 0}, {5, 3, 0}, {5, 4, 0}, 3},
        {"two changes ahead", {5, 1, 0}, {5, 2, 0}, {5, 3, 0}, {6, 0, 0}, {7, 0, 0}, 4},
        {"change ahead, flagged", {5, 1, 0}, {5, 2, 0}, {5, 3, 0}, {6, 0, 0}, {7, 0, 2}, 0},
        {"change ahead, then steady", {5, 1, 0}, {5, 2, 0}, {5, 3, 0}, {6, 0, 0}, {6, 1, 0}, 4},
        {"change behind and ahead", {5, 1, 0}, {4, 9, 0}, {5, 3, 0}, {6, 0, 0}, {6, 1, 0}, 5},
        {"change behind, flagged", {5, 1, 0}, {4, 9, 1}, {5, 3, 0}, {6, 0, 0}, {6, 1, 0}, 0},
        {"both flagged", {5, 1, 0}, {4, 9, 3}, {5, 3, 0}, {6, 0, 0}, {7, 1, 1}, 0},
        {"changed before, same after", {4, 1, 0}, {4, 2, 0}, {5, 3, 0}, {5, 4, 0}, {5, 5, 0}, 5},
        {"motion word high bits ignored", {5, 1, 0}, {5, 2, 0}, {0x805, 3, 0}, {5, 4, 0}, {5, 5, 0}, 0},
    };
    for (const Case &c : cases) {
        const Frame *f[5] = {&c.q2, &c.q1, &c.c, &c.p1, &c.p2};
        ReplayPoseData data[5];
        ReplayPoseNode nodes[5];
        for (int i = 0; i < 5; i++) {
            data[i] = {f[i]->motion, f[i]->time, f[i]->flags};
            nodes[i].data = &data[i];
            nodes[i].prev = &nodes[(i + 4) % 5];
            nodes[i].next = &nodes[(i + 1) % 5];
        }
        EXPECT_EQ(rplInterpPairKind(&nodes[2]), c.want) << c.name;
    }
}

TEST_F(SetPieceStates, SlowingFarFromHisTargetHeWalksOnOrFacesAPointByTheAngleToTheTarget)
{
    // Sub-state 7 far from the target, his wait over: he walks on (17)
    // unless the angle to the target is more than 64 off his facing (18).
    // Just behind the goal line beside the mouth the walk direction is
    // straight back onto the pitch, not the angle to the target: that is
    // the angle the choice reads.
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_KICKOFF);
    int differs = 0;
    for (uint32_t f = 0; f < 0x10000; f += 0x400) {
        PlayerObject *p = actor(9);
        p->posX = 13480.0f;
        p->posZ = 500.0f;
        p->targetX = 10000.0f;
        p->targetZ = 3000.0f;
        p->speed = 0;
        p->heading = 0x8000;
        p->facing = uint16_t(f);
        p->waitFrames = 0;
        p->actState = ACT_ST_SCENE_WALK;
        p->actSub = 7;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        int32_t toTarget = mtAngleTo(13480.0f, 500.0f, 10000.0f, 3000.0f);
        bool off = mtAngleDiff8(toTarget, int32_t(f)) > 64;
        differs += off != (mtAngleDiff8(0x8000, int32_t(f)) > 64) ? 1 : 0;
        actStateSceneWalk(p);
        EXPECT_EQ(p->actSub, off ? 18 : 17) << "facing " << f;
    }
    EXPECT_GT(differs, 0);   // the two angles do choose differently here
}

TEST_F(SetPieceStates, AWaitingRunnerHoldsWhileHisManIsNotFarEnoughAheadByTheirPositionsAsTheyAre)
{
    // Sub-state 1: while 2 x positioning + (his man's x - 1024) lies beyond
    // his own x he holds (the timer goes up by one) on a frame not his own of
    // 32.  With the fixture's abilities (0) the margin is the 1024 alone, and
    // the positions' fractions count.
    PlayerObject *p = actor(10), *m = actor(16);
    struct Row {
        float px, mx;
        bool  holds;
    };
    const Row rows[] = {{1976.2f, 3000.5f, true}, {1976.6f, 3000.5f, false}, {1975.9f, 3000.0f, true},
                        {1976.0f, 3000.0f, false}};
    for (const Row &row : rows) {
        p->posX = row.px;
        p->posZ = 1000.0f;
        m->posX = row.mx;
        m->posZ = 1000.0f;
        m->speed = 0;
        p->aiPartnerId = 16;
        p->actState = ACT_ST_RUN_IN;
        p->actSub = 1;
        p->waitFrames = 20;
        gameSettings.matchFrame = uint32_t(p->id) + 1;
        actStateRunIn(p);
        EXPECT_EQ(p->waitFrames, row.holds ? 21 : 20) << row.px << " " << row.mx;
    }
    p->aiPartnerId = 0;
}

TEST_F(SetPieceStates, AWaitingRunnersTimerFallsByAQuarterOnceHisManRunsInCloseBy)
{
    // Sub-state 1: once his man is moving and running in (state 21, past his
    // wait) within 2w + 512 of him in x (w = positioning, 0 in the fixture),
    // the wait drops to three quarters.  His man stays less than 1024 ahead,
    // so the hold does not add to it.
    PlayerObject *p = actor(10), *m = actor(16);
    struct Row {
        float   dx;      // his man's x less his
        int32_t speed;   // his man's
        uint8_t state, sub;
        uint8_t timer;
    };
    const Row rows[] = {
        {511.0f, 2000, ACT_ST_RUN_IN, 2, 15},        {-511.5f, 2000, ACT_ST_RUN_IN, 2, 15},
        {512.0f, 2000, ACT_ST_RUN_IN, 2, 20},        {-512.0f, 2000, ACT_ST_RUN_IN, 2, 20},
        {100.0f, 0, ACT_ST_RUN_IN, 2, 20},           {100.0f, 2000, ACT_ST_RUN_IN, 1, 20},
        {100.0f, 2000, ACT_ST_RUN_TO_TARGET, 2, 20},
    };
    for (const Row &row : rows) {
        p->posX = 2000.0f;
        p->posZ = 1000.0f;
        m->posX = 2000.0f + row.dx;
        m->posZ = 1500.0f;
        m->speed = row.speed;
        m->actState = row.state;
        m->actSub = row.sub;
        p->aiPartnerId = 16;
        p->actState = ACT_ST_RUN_IN;
        p->actSub = 1;
        p->waitFrames = 20;
        gameSettings.matchFrame = uint32_t(p->id) + 1;
        actStateRunIn(p);
        EXPECT_EQ(p->waitFrames, row.timer) << row.dx << " speed " << row.speed << " state " << int(row.state)
                                            << "/" << int(row.sub);
    }
    p->aiPartnerId = 0;
}

TEST_F(SetPieceStates, SettledBeyondHisTargetHeWalksOnOrFacesItAndAtItHeHasArrived)
{
    // Sub-state 9 once he stands: beyond 0xffff squared of his target (256
    // units on) he walks on (5), or first turns to walk facing a point (18)
    // when the target lies more than 64 off his facing; nearer he has
    // arrived (22).
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_KICKOFF);
    struct Row {
        float    dx;       // the target's offset along x
        uint16_t facing;
        uint16_t next;
    };
    const Row rows[] = {{300.0f, 0, 5}, {300.0f, 0x8000, 18}, {256.0f, 0, 5}, {255.0f, 0, 22}, {100.0f, 0x8000, 22}};
    for (const Row &row : rows) {
        PlayerObject *p = actor(9);
        p->posX = 2000.0f;
        p->posZ = 1000.0f;
        p->targetX = 2000.0f + row.dx;
        p->targetZ = 1000.0f;
        p->speed = 0;
        p->facing = p->heading = row.facing;
        p->actState = ACT_ST_SCENE_WALK;
        p->actSub = 9;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        actStateSceneWalk(p);
        EXPECT_EQ(p->actSub, row.next) << row.dx << " facing " << row.facing;
    }
}

// A goalkeeper deciding in the stoppage (sub-state 0) goes for the spot in
// front of his goal: faster than 4864 - 12 x tiredness, on the line he runs,
// he jogs on (12); at that speed or below he stops and turns (4).
TEST_F(SetPieceStates, AKeeperInTheStoppageJogsOnOnlyAbove4864LessHisTiredness)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_KICKOFF);
    struct Case {
        int32_t speed, tiredness;
        uint8_t next;
    } cases[] = {{4864, 0, 4}, {4865, 0, 12}, {4744, 10, 4}, {4745, 10, 12}};
    for (const Case &c : cases) {
        PlayerObject *k = actor(1);
        k->outfield = 0;
        standAt(k, -9000.0f, 0.0f, 0x8000);
        k->speed = c.speed;
        k->tiredness = static_cast<uint8_t>(c.tiredness);
        k->actState = ACT_ST_SCENE_WALK;
        k->actSub = 0;
        motStart(k->motion.get(), MOT_ID_STAND, 0.0f);
        actStateSceneWalk(k);
        EXPECT_EQ(k->actSub, c.next) << c.speed << " tired " << c.tiredness;
        EXPECT_EQ(k->targetX, -13209.0f);
    }
}

TEST_F(SetPieceStates, AWalkerFarFromHisTargetWalksOnOrRunsInByItsDistanceAndATakerHoldsOnlyNearIt)
{
    // Walking (sub-state 5) far from his target, facing it, with no wait: he
    // keeps walking below 0xc4000 squared (896 units), else he runs in (1).
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_KICKOFF);
    struct Walk {
        float   dx;
        uint8_t next;
    };
    const Walk walks[] = {{600.0f, 5}, {895.0f, 5}, {896.0f, 1}, {2000.0f, 1}};
    for (const Walk &w : walks) {
        PlayerObject *p = actor(9);
        p->posX = 2000.0f;
        p->posZ = 1000.0f;
        p->targetX = 2000.0f + w.dx;
        p->targetZ = 1000.0f;
        p->speed = 0;
        p->facing = p->heading = 0;
        p->act.scratchByteD = 0;
        p->actState = ACT_ST_SCENE_WALK;
        p->actSub = 5;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        actStateSceneWalk(p);
        EXPECT_EQ(p->actSub, w.next) << w.dx;
    }
    // Arrived (sub-state 22) at a restart: the taker holds at the ball (25)
    // when his target is within 256 units; far from it, or anyone else, goes
    // back to the run to his target.
    inPhase(MT_PHASE_FREE_KICK);
    ballTestPlace(2000.0f, 6000.0f);
    matchState.kickerId = 9;
    struct Arrive {
        int     id;
        float   dz;
        uint8_t state, sub;
    };
    const Arrive arrivals[] = {{9, 100.0f, ACT_ST_SCENE_WALK, 25},
                               {9, 400.0f, ACT_ST_RUN_TO_TARGET, 0},
                               {8, 100.0f, ACT_ST_RUN_TO_TARGET, 0}};
    for (const Arrive &a : arrivals) {
        PlayerObject *p = actor(a.id);
        p->posX = 2000.0f;
        p->posZ = 5000.0f;
        p->targetX = 2000.0f;
        p->targetZ = 5000.0f + a.dz;
        p->speed = 0;
        p->actState = ACT_ST_SCENE_WALK;
        p->actSub = 22;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        actStateSceneWalk(p);
        EXPECT_EQ(p->actState, a.state) << a.id << " " << a.dz;
        EXPECT_EQ(p->actSub, a.sub) << a.id << " " << a.dz;
    }
}

TEST_F(SetPieceStates, ARunnerStartingHisRunSetsItsDepthByHisDistanceToTheBall)
{
    // The depth at which the run ends: 12057 less a quarter of his distance
    // to the ball (less 8192 beyond that), but at least 1024 past his own x.
    struct Row {
        float px, bx, bz;
        int32_t depth;
    };
    const Row rows[] = {{5000.0f, 0.0f, 0.0f, 12057 - 5000 / 4},
                        {5000.0f, -5000.0f, 0.0f, 12057 - (10000 - 8192) / 4},
                        {11000.0f, 11000.0f, 4000.0f, 11000 + 1024}};
    for (const Row &row : rows) {
        PlayerObject *p = actor(10);
        p->posX = row.px;
        p->posZ = 0.0f;
        p->aiPartnerId = 0;
        p->actState = ACT_ST_RUN_IN;
        p->actSub = 1;
        p->waitFrames = 0;
        ballTestPlace(row.bx, row.bz);
        actStateRunIn(p);
        EXPECT_EQ(p->actSub, 2) << row.px << " " << row.bx;
        EXPECT_EQ(p->act.word1, row.depth) << row.px << " " << row.bx;
    }
}

// The fast stretch of the run lasts rnd(8) + 20 frames, and an eighth of the
// turn between the ball's course and his attacking direction more when the
// other team played the ball last: a ball running straight back adds 16.
TEST_F(SetPieceStates, TheFastStretchOfTheRunIsLongerWhenTheOtherTeamPlayedLast)
{
    PlayerObject *p = actor(10);
    for (uint8_t other : {0, 1}) {
        for (int i = 0; i < 16; i++) {
            p->posX = 5000.0f;
            p->posZ = 0.0f;
            p->aiPartnerId = 0;
            p->aimDir = 0;
            p->actState = ACT_ST_RUN_IN;
            p->actSub = 1;
            p->waitFrames = 0;
            ballTestPlace(0.0f, 0.0f);
            ballObject.direction = 0x8000;
            matchState.sideDefending[p->team & 1] = other;
            actStateRunIn(p);
            ASSERT_EQ(p->actSub, 2);
            int32_t lo = 20 + (other ? 16 : 0);
            EXPECT_GE(p->act.scratchByteD, lo) << "other " << int(other);
            EXPECT_LE(p->act.scratchByteD, lo + 7) << "other " << int(other);
        }
    }
}

TEST_F(SetPieceStates, OnHisRunAManMoreThan768AheadOfHimCutsHisTimerByOne)
{
    // Sub-state 2: each frame the timer drops by one while his man, still
    // running and moving, is more than 768 ahead of him toward the goal.
    PlayerObject *p = actor(10), *m = actor(16);
    const float s = p->side ? -1.0f : 1.0f;
    struct Row {
        float   dx;   // his man's x less his, toward the goal he attacks
        uint8_t timer;
    };
    const Row rows[] = {{769.0f, 9}, {768.0f, 10}, {-700.0f, 10}};
    for (const Row &row : rows) {
        p->posX = s * 5000.0f;
        p->posZ = 1000.0f;
        m->posX = s * (5000.0f + row.dx);
        m->posZ = 1500.0f;
        m->speed = 2000;
        m->actState = ACT_ST_RUN_IN;
        m->actSub = 2;
        p->aiPartnerId = 16;
        p->actState = ACT_ST_RUN_IN;
        p->actSub = 2;
        p->waitFrames = 10;
        p->act.scratchByteD = 0;
        p->act.scratchByteE = 3;
        p->act.word1 = 12000;
        matchState.ballOwnerId = 0;
        matchState.landingX = 13000;
        ballObject.contactKind = 0;
        actStateRunIn(p);
        EXPECT_EQ(p->waitFrames, row.timer) << row.dx;
    }
    p->aiPartnerId = 0;
}

}  // namespace
