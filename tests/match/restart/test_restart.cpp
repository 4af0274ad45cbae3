// The restart services and the bench line: the spots, the frame, the timers,
// the team AI's calls, injuries, the wall and the waiting idles.
#include "tests/match/restart/restart_fixture.h"
#include "prg/match/present/camera.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/present/flags.h"
#include "prg/match/record/match_random.h"
#include "prg/match/restart/setpiece.h"
#include "prg/motion/motion.h"

namespace {

TEST_F(Restart, SpotsByPhaseSideFootAndSign)
{
    float x = 1, z = 1;
    struct Case {
        uint8_t phase;
        float sx, sz;
        uint8_t player;
        float x, z;
    };
    const Case cases[] = {
        {MT_PHASE_THROW_IN, 14000, -9000, 5, 13337, -9113},   // beyond the flag
        {MT_PHASE_THROW_IN, -13400, 9000, 5, -13337, 9113},
        {MT_PHASE_THROW_IN, 0, 0, 5, 0, 9113},                // x = 0 and z = 0 count as positive
        {MT_PHASE_THROW_IN, 500, -1, 5, 500, -9113},
        {MT_PHASE_GOAL_KICK, 0, 0, 1, 12121, 2280},
        {MT_PHASE_GOAL_KICK, -13000, -50, 1, -12121, -2280},
        {MT_PHASE_FREE_KICK, 12500, 1000, 5, 12500, 1000},
        {MT_PHASE_SHOOTOUT, 0, 0, 5, -10649, 0},
        {MT_PHASE_PENALTY, 0, 0, 5, 10649, 0},
        {MT_PHASE_PENALTY, 0, 0, 15, -10649, 0},
        {MT_PHASE_PENALTY, 0, 0, 255, 10649, 0},               // 255 reads as player 1
    };
    for (const Case &c : cases) {
        phase(c.phase);
        stoppage(c.sx, c.sz);
        mtRestartSpot(&x, &z, c.player);
        EXPECT_EQ(x, c.x) << int(c.phase) << " " << c.sx;
        EXPECT_EQ(z, c.z) << int(c.phase) << " " << c.sz;
    }
    // Any other phase leaves the output as it was.
    phase(MT_PHASE_IN_PLAY);
    x = z = 7;
    mtRestartSpot(&x, &z, 5);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(z, 7);
}

TEST_F(Restart, CornerSpotsBySideFootAndSz)
{
    struct Case {
        uint8_t id;
        bool left;
        float sz, dx, dz;
    };
    const Case cases[] = {
        {5, false, 1, -96, -112}, {5, false, -1, 0, 208},  {5, true, 1, 0, -208},  {5, true, -1, -96, 112},
        {15, false, 1, 0, -208},  {15, false, -1, 96, 112}, {15, true, 1, 96, -112}, {15, true, -1, 0, 208},
    };
    phase(MT_PHASE_CORNER);
    // At either end (the sides change ends at half-time) the x step is taken
    // toward the pitch: a ball set down at 13529 would be fully beyond the
    // goal line and called out the moment the corner is kicked.
    for (float sx : {1.0f, -1.0f}) {
        for (const Case &c : cases) {
            PlayerObject *p = &motPlayers[c.id];
            MatchPlayerRecord *rec = mtPlayerRecordOf(p);
            ASSERT_NE(rec, nullptr);
            rec->abilityWords[MT_ABILITY_F] = c.left ? (1u << 21) : 0u;
            stoppage(sx * 100, c.sz * 5000);
            float x = 0, z = 0;
            mtRestartSpot(&x, &z, c.id);
            EXPECT_EQ(x, sx * (13433 - std::fabs(c.dx))) << int(c.id) << c.left << c.sz << sx;
            EXPECT_EQ(z, c.sz * 8665 + c.dz) << int(c.id) << c.left << c.sz << sx;
        }
    }
}

TEST_F(Restart, FrameStandsForeignTakersStillAndSettles)
{
    phase(MT_PHASE_THROW_IN, 1);
    mtRestartStateReset();
    PlayerObject *stray = &motPlayers[6];
    stray->actState = ACT_ST_CORNER_TAKER;   // a corner taker's state during a throw-in
    PlayerObject *wall = &motPlayers[7];
    wall->actState = ACT_ST_WALL;    // a wall member on the ground outside a free kick
    PlayerObject *ref = &motPlayers[0];
    matchState.actor0Active = 1;
    ref->match.restartPlaced = 2;
    matchState.kickerId = 9;
    mtRestartFrame();
    EXPECT_EQ(stray->actState, 253);
    EXPECT_EQ(stray->match.restartPlaced, 1);
    EXPECT_EQ(stray->motion->motionId, MT_MOTION_STAND);
    EXPECT_EQ(wall->actState, 253);
    EXPECT_EQ(ref->match.restartPlaced, 1);
    // The same states in their own phase are left to walk.
    phase(MT_PHASE_CORNER, 1);
    mtRestartStateReset();
    stray->actState = ACT_ST_CORNER_TAKER;
    matchState.kickerId = 6;
    stray->posZ = -3000;   // the other half from the corner spot
    matchState.stoppageZ = 9000;
    mtRestartFrame();
    EXPECT_EQ(stray->actState, 253) << "a corner taker on the far side stands until the set piece begins";
}

// Resumption once the restart is taken: play in phase 1 with the offside and
// foul bookkeeping cleared, every actor's queued action dropped and his
// level-of-detail lock ended, the clock running (training: stopped, with
// 16 seconds added), the HUD shown unless the match option hides it.
int32_t s_unlocked[MOT_ACTOR_COUNT];
void testLodLock(int32_t actor, int32_t on)
{
    if (actor >= 0 && actor < MOT_ACTOR_COUNT && on == 0)
        s_unlocked[actor] += 1;
}

TEST_F(Restart, ResumptionClearsTheStopAndRestartsTheClock)
{
    MtModelService mdl{};
    mdl.lodLockSet = testLodLock;
    mtModelServiceSet(&mdl);
    const struct {
        uint8_t  phase;
        uint32_t matchType, option;
        uint8_t  clock, kickoffFlag, hudShown;
        int16_t  added;
    } cases[] = {
        {MT_PHASE_FREE_KICK, 0, 0, 1, 0, 1, 5},
        {MT_PHASE_KICKOFF, 0, 0, 1, 1, 1, 5},
        {MT_PHASE_CORNER, 0, 4, 1, 0, 0, 5},
        {MT_PHASE_THROW_IN, 5, 0, 0, 0, 1, 16 * 60},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.phase));
        gameSettings.frameRate = 60;
        gameSettings.matchType = c.matchType;
        gameSettings.matchOption = c.option;
        std::fill(std::begin(s_unlocked), std::end(s_unlocked), 0);
        phase(c.phase, 3);
        matchState.offsideSide = 0;
        matchState.offsideMask = 0x0f;
        matchState.offsideWindow = 12;
        matchState.pendingStop = 40;
        matchState.clockRunning = 7;
        matchState.addedTimeFrames = 5;
        matchFlags = MatchFlags{};
        for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
            motPlayers[id].actPending = ACT_ST_DASH;   // any queued state
            motPlayers[id].match.kickoffFlag = 0;
        }
        mtPlayersResetForRestart();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_IN_PLAY);
        EXPECT_EQ(matchState.offsideSide, 255);
        EXPECT_EQ(matchState.offsideMask, 0);
        EXPECT_EQ(matchState.offsideWindow, 0x7fff);
        EXPECT_EQ(matchState.pendingStop, 0x7fff);
        EXPECT_EQ(matchState.clockRunning, c.clock);
        EXPECT_EQ(matchState.addedTimeFrames, c.added);
        EXPECT_EQ((matchFlags.word[MF_HUD_VISIBLE] >> 1) & 1u, c.hudShown);
        for (int id : {0, 1, 12, 22}) {
            EXPECT_EQ(motPlayers[id].actPending, 255) << id;
            EXPECT_EQ(motPlayers[id].match.kickoffFlag, c.kickoffFlag) << id;
            EXPECT_EQ(s_unlocked[id], 1) << id;
        }
    }
    gameSettings.matchType = 0;
    gameSettings.matchOption = 0;
    mtModelServiceSet(nullptr);
}

// A network offside called deep in a half waits restartDelay + 2 seconds;
// anywhere else, or offline, the usual 1.5 seconds.
int32_t testNetOn() { return 1; }

TEST_F(Restart, NetworkOffsideDeepInAHalfWaitsLonger)
{
    gameSettings.frameRate = 60;
    gameSettings.matchType = 0;
    phase(MT_PHASE_OFFSIDE, 0);
    mtRestartBegin();
    if (matchState.restartDelay == 0)
        GTEST_SKIP() << "the screen is not faded in: both timers stay 0";
    MtNetService net{};
    net.isActive = testNetOn;
    net.isHost = testNetOn;
    PlayerObject *f = &motPlayers[10];
    matchState.offsidePlayerId = f->id;
    const struct {
        bool  net;
        float playerX, ballX;
        int32_t want;
    } cases[] = {
        {true, 9000.0f, 8100.0f, 30 + 120},
        {true, -9000.0f, -8100.0f, 30 + 120},
        {true, 8941.0f, 8100.0f, 90},    // the player on the line: not beyond
        {true, 9000.0f, 8041.0f, 90},    // the ball on the line
        {false, 9000.0f, 8100.0f, 90},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.playerX);
        mtNetServiceSet(c.net ? &net : nullptr);
        f->posX = c.playerX;
        ballObject.posX = c.ballX;
        mtRestartBegin();
        EXPECT_EQ(matchState.stoppageFrames, c.want);
    }
    mtNetServiceSet(nullptr);
}

int32_t testNetOff() { return 0; }

// Before the set-piece bank is replaced a network client takes the players
// off its clips (ids above 1433); the host and an offline match leave them.
// The bank's reload does it first.
TEST_F(Restart, NetworkClientDropsTheSetPieceBanksMotions)
{
    const struct {
        int32_t (*active)();
        int32_t (*host)();
        bool dropped;
    } cases[] = {{testNetOn, testNetOff, true}, {testNetOn, testNetOn, false}, {testNetOff, testNetOff, false}};
    for (int32_t pass = 0; pass < 6; pass++) {
        const bool viaLoad = pass >= 3;
        const auto &c = cases[pass % 3];
        SCOPED_TRACE(testing::Message() << "client " << c.dropped << " through the bank load " << viaLoad);
        MtNetService net{};
        net.isActive = c.active;
        net.isHost = c.host;
        mtNetServiceSet(&net);
        const struct {
            uint8_t id;
            uint16_t motion;
            bool inBank;
        } actors[] = {{0, 1490, false}, {3, 1434, true}, {22, 1500, true}, {7, 1433, false}};
        for (const auto &a : actors)
            motPlayers[a.id].motion->motionId = a.motion;
        if (viaLoad)
            mtTakerMotionsLoad(motGetMotionSetFile(59));
        else
            mtNetDropBankMotions();
        for (const auto &a : actors)
            EXPECT_EQ(motPlayers[a.id].motion->motionId, c.dropped && a.inBank ? MOT_ID_REST : a.motion)
                << int(a.id);
        mtNetServiceSet(nullptr);
    }
}

// A shooter walking to his place watches (state 71) once the scene's kick
// test says his kick reached its contact frame; without it he walks on.
const PlayerObject *s_kicked;
int32_t testKickReached(const PlayerObject *p) { return p == s_kicked; }

TEST_F(Restart, ShooterWhoseKickReachedContactWatches)
{
    // Only the goal and shoot-out scenes move a shooter on; a goal kick's
    // own contact frames say nothing about a shot's follow-through.
    const struct {
        uint8_t ph;
        bool moves;
    } cases[] = {{MT_PHASE_GOAL, true}, {MT_PHASE_SHOOTOUT, true}, {MT_PHASE_GOAL_KICK, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ph));
        phase(c.ph, 1);
        mtRestartStateReset();
        matchState.stoppageFrames = 30;
        PlayerObject *a = &motPlayers[9], *b = &motPlayers[10];
        a->actState = b->actState = ACT_ST_SHOOT;
        s_kicked = a;
        matchHandlers.kickContactReached = testKickReached;
        mtRestartFrame();
        matchHandlers.kickContactReached = nullptr;
        EXPECT_EQ(a->actState == ACT_ST_WATCH, c.moves);
        EXPECT_EQ(a->match.restartPlaced, 0) << "still walking while the stoppage lasts";
        EXPECT_NE(b->actState, ACT_ST_WATCH);
    }
}

// A shooter who has finished his kick in the goal scene watches, but keeps
// walking to his place while more than 10 stoppage frames remain and he is
// inside |x| < 13721, |z| < 8729; then he settles.
TEST_F(Restart, FinishedShooterWalksOnUntilTenFramesRemainOrHeIsOutside)
{
    const struct {
        int32_t frames;
        float x, z;
        bool placed;
    } cases[] = {{11, 0, 0, false},       {10, 0, 0, true},       {30, 13720, 0, false}, {30, 13721, 0, true},
                 {30, -13720, 0, false},  {30, -13721, 0, true},  {30, 0, -8728, false}, {30, 0, 8729, true},
                 {30, 0, -8729, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames at " << c.x << ", " << c.z);
        phase(MT_PHASE_GOAL, 1);
        mtRestartStateReset();
        matchState.stoppageFrames = c.frames;
        PlayerObject *a = &motPlayers[9];
        a->actState = ACT_ST_SHOOT;
        a->posX = c.x;
        a->posZ = c.z;
        a->speed = 0;
        a->facing = a->heading = 0;
        s_kicked = a;
        matchHandlers.kickContactReached = testKickReached;
        mtRestartFrame();
        matchHandlers.kickContactReached = nullptr;
        EXPECT_EQ(a->actState, ACT_ST_WATCH);
        EXPECT_EQ(a->match.restartPlaced, c.placed ? 1 : 0);
    }
}

// Under the match camera the restart frame fades the HUD in by 4 a frame up
// to 255; at the last stoppage frame the fade ends and the HUD and profile
// panel are put away.  Under any other camera nothing happens.
uint8_t s_camMode;
uint8_t testCamMode() { return s_camMode; }

TEST_F(Restart, MatchCameraFadesTheHudOverTheRestart)
{
    MtCameraService cam{};
    cam.modeGet = testCamMode;
    mtCameraServiceSet(&cam);
    phase(MT_PHASE_FREE_KICK, 1);
    s_camMode = MT_CAM_MODE_MATCH;
    matchState.stoppageFrames = 1;
    mtRestartFrame();   // from 0
    ASSERT_EQ(mtRestartHudFadeGet(), 0);
    matchState.stoppageFrames = 30;
    std::vector<int> seen;
    for (int i = 0; i < 65; i++) {
        mtRestartFrame();
        seen.push_back(mtRestartHudFadeGet());
    }
    EXPECT_EQ(seen[0], 4);
    EXPECT_EQ(seen[62], 252);
    EXPECT_EQ(seen[63], 255);
    EXPECT_EQ(seen[64], 255);
    s_camMode = 3;
    matchState.stoppageFrames = 1;
    matchFlags = MatchFlags{};
    mtRestartFrame();
    EXPECT_EQ(mtRestartHudFadeGet(), 255);
    EXPECT_EQ(matchFlags.word[MF_PROFILE_PANEL], 0u);
    s_camMode = MT_CAM_MODE_MATCH;
    mtRestartFrame();
    EXPECT_EQ(mtRestartHudFadeGet(), 0);
    EXPECT_EQ(matchFlags.word[MF_HUD_FADE] & 0x6u, 0x2u) << "the fade finished";
    EXPECT_EQ(matchFlags.word[MF_HUD_VISIBLE] & 0x3u, 0x1u) << "the HUD hidden";
    EXPECT_EQ(matchFlags.word[MF_PROFILE_PANEL] & 0x3u, 0x1u) << "the profile panel hidden";
    mtCameraServiceSet(nullptr);
}

TEST_F(Restart, PadPlayersReleasedExceptInPenaltyKicks)
{
    mtPadSlotsReset();
    PlayerObject *p = &motPlayers[8];
    mtPadSlotTake(8, 0);
    mtPadSlots[0].port = 0;
    mtPadSlots[0].team = p->team;
    mtPadSlots[0].actor = 8;
    matchState.kickerId = 9;
    for (uint8_t ph : {MT_PHASE_PENALTY, MT_PHASE_THROW_IN}) {
        phase(ph);
        p->actState = ACT_ST_WATCH;
        p->actSub = 0;
        mtRestartReleasePadPlayers();
        if (ph == MT_PHASE_PENALTY) {
            EXPECT_EQ(p->actState, 71);
        } else if (mtPadPortDrives(p)) {
            EXPECT_EQ(p->actState, 1);
            EXPECT_EQ(p->actSub, 48);
        }
    }
}

// The keeper driven by a controller keeps his place at a kick-off, a
// throw-in and a goal kick, and at a free kick or corner against his side;
// at the other side's set pieces he is released to his ready stance.
TEST_F(Restart, PadKeeperReleasedOnlyAtTheOtherSidesSetPieces)
{
    mtPadSlotsReset();
    PlayerObject *k = &motPlayers[1];
    k->outfield = 0;
    mtPadSlots[0].port = 0;
    mtPadSlots[0].team = k->team;
    mtPadSlots[0].actor = 1;
    ASSERT_TRUE(mtPadPortDrives(k));
    matchState.kickerId = 20;
    const struct {
        uint8_t ph, defending;
        bool released;
    } cases[] = {{MT_PHASE_KICKOFF, 0, false},  {MT_PHASE_THROW_IN, 0, false}, {MT_PHASE_THROW_IN, 1, false},
                 {MT_PHASE_GOAL_KICK, 0, false}, {MT_PHASE_FREE_KICK, 1, false}, {MT_PHASE_FREE_KICK, 0, true},
                 {MT_PHASE_CORNER, 1, false},   {MT_PHASE_CORNER, 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << int(c.ph) << " defending " << int(c.defending));
        phase(c.ph);
        matchState.sideDefending[k->team & 1] = c.defending;
        k->actState = ACT_ST_WATCH;
        k->actSub = 5;
        mtRestartReleasePadPlayers();
        EXPECT_EQ(k->actState, c.released ? ACT_ST_GK_READY : ACT_ST_WATCH);
        EXPECT_EQ(k->actSub, c.released ? 0 : 5);
    }
}

// The settle test: a player still turning by more than 32/256 keeps moving
// while faster than 1024; slower, or turned, he waits at his place.  The
// thrower coming back on at a throw-in is forced.
TEST_F(Restart, SettleWaitsForATurningPlayerAbove1024)
{
    const struct {
        uint16_t heading;
        int32_t speed;
        bool settles;
    } cases[] = {{0x2100, 1025, false}, {0x2100, 1024, true}, {0x2000, 6000, true}, {0x2100, 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " speed " << c.speed);
        phase(MT_PHASE_THROW_IN, 1);
        mtRestartStateReset();
        PlayerObject *t = &motPlayers[9];
        matchState.kickerId = 9;
        t->actState = ACT_ST_OFF_PITCH;
        t->actSub = 3;
        t->match.restartPlaced = 0;
        t->facing = 0;
        t->heading = c.heading;
        t->speed = c.speed;
        mtRestartFrame();
        EXPECT_EQ(t->actState == ACT_ST_WATCH, c.settles);
        EXPECT_EQ(t->match.restartPlaced, c.settles ? 1 : 0);
    }
}

TEST_F(Restart, TimersAndTrainingWaits)
{
    for (uint8_t rate : {60, 50}) {
        gameSettings.frameRate = rate;
        gameSettings.matchType = 0;
        matchState.restartTakerMark[0] = 3;
        mtRestartBegin();
        // The team's remembered taker outlives the stop: he takes the next
        // restart too while he is still there to take it.
        EXPECT_EQ(matchState.restartTakerMark[0], 3);
        if (matchState.restartDelay == 0)
            continue;   // the screen is not faded in: both timers stay 0
        EXPECT_EQ(matchState.restartDelay, rate / 2);
        EXPECT_EQ(matchState.stoppageFrames, rate + rate / 2);
        gameSettings.matchType = 5;
        mtRestartBegin();
        EXPECT_EQ(matchState.stoppageFrames, 2 * rate);
    }
    gameSettings.matchType = 0;
    mtRestartStateReset();
    EXPECT_EQ(mtRestartFramesPerStep(), 128);
    mtRestartFramesPerStepSet(0);
    EXPECT_EQ(mtRestartFramesPerStep(), 1);
    gameSettings.frameRate = 60;
    for (int i = 0; i < 1800; i++)
        mtRestartWaitCount();
    EXPECT_EQ(mtRestartWaitOver(), 0);
    mtRestartWaitCount();
    EXPECT_EQ(mtRestartWaitOver(), 1);
}

// While a restart waits the team AI reviews the markers once a second and
// hands out the set-piece roles every 4 seconds at free kicks (kind 0) and
// throw-ins (kind 2); at a corner the roles are reshuffled every 8 seconds
// (kind 1); in other phases nothing.
TEST_F(Restart, PeriodicTeamAiCallsByPhase)
{
    static std::vector<std::string> s_calls;
    MtTeamAiService team = mtTeamAi;
    team.restartMarking = [](int32_t flag) {
        s_calls.push_back("mark " + std::to_string(gameSettings.matchFrame) + " " + std::to_string(flag));
    };
    team.setPieceRolesAssign = [](int32_t shuffle, int32_t kind) {
        s_calls.push_back("roles " + std::to_string(gameSettings.matchFrame) + " " + std::to_string(shuffle) + " " +
                          std::to_string(kind));
    };
    mtTeamAiServiceSet(&team);
    struct Case {
        uint8_t phase;
        std::vector<std::string> calls;
    };
    // 60 Hz, frames 0-599: 10 seconds.
    const Case cases[] = {
        {MT_PHASE_FREE_KICK, {"roles 0 0 0", "mark 30 1", "mark 90 1", "mark 150 1", "mark 210 1", "roles 240 0 0",
                              "mark 270 1", "mark 330 1", "mark 390 1", "mark 450 1", "roles 480 0 0", "mark 510 1",
                              "mark 570 1"}},
        {MT_PHASE_THROW_IN, {"roles 0 0 2", "mark 30 1", "mark 90 1", "mark 150 1", "mark 210 1", "roles 240 0 2",
                             "mark 270 1", "mark 330 1", "mark 390 1", "mark 450 1", "roles 480 0 2", "mark 510 1",
                             "mark 570 1"}},
        {MT_PHASE_CORNER, {"roles 0 1 1", "roles 480 1 1"}},
        {MT_PHASE_GOAL_KICK, {}},
        {MT_PHASE_IN_PLAY, {}},
    };
    ASSERT_EQ(gameSettings.frameRate, 60u);
    for (const Case &c : cases) {
        phase(c.phase);
        s_calls.clear();
        for (uint32_t f = 0; f < 600; f++) {
            gameSettings.matchFrame = f;
            mtRestartTeamAiCalls();
        }
        EXPECT_EQ(s_calls, c.calls) << int(c.phase);
    }
    mtTeamAiServiceSet(nullptr);
}

// The limit by match length (above 5 as 1) and injury class; length 4's
// class-0 limit is larger than length 5's.
TEST_F(Restart, InjuryStopLimitByMatchLengthAndClass)
{
    PlayerObject *p = &motPlayers[4];
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    static const int32_t want[7][3] = {{2, 5, 7},     {5, 10, 15},  {7, 15, 22}, {10, 20, 30},
                                       {22, 25, 32}, {15, 30, 45}, {5, 10, 15}};
    // Injury kind 4 counts its days as written: none below grade 3, 5 days
    // (class 1) at severity 0 grade 4, 180 (class 2) at severity 5 grade 5.
    const struct {
        uint8_t severity, grade;
    } classes[3] = {{0, 0}, {0, 4}, {5, 5}};
    const uint8_t keepLength = matchSetup.matchLength;
    rec->injury.kind = 4;
    for (uint8_t len = 0; len <= 6; len++)
        for (int c = 0; c < 3; c++) {
            matchSetup.matchLength = len;
            rec->injury.severity = classes[c].severity;
            rec->injury.grade = classes[c].grade;
            ASSERT_EQ(mtInjuryClass(rec), c);
            EXPECT_EQ(mtInjuryStoppageLimit(p), want[len][c]) << "length " << int(len) << " class " << c;
        }
    matchSetup.matchLength = keepLength;
}

TEST_F(Restart, InjuryStopsAndBenchPlaces)
{
    // Nobody else waits injured beside the pitch (the records outlive a
    // test, and any injured player's wait could make the stop).
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        if (MatchPlayerRecord *other = mtPlayerRecordOf(&motPlayers[id]))
            other->injured = 0;
    PlayerObject *p = &motPlayers[4];
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    rec->onPitch = 1;
    rec->injured = 1;
    rec->injury.grade = 1;
    rec->injuryMinute = 0;
    matchState.subsPending[0] = matchState.subsPending[1] = 0;
    // The check writes the stoppage's own injured-actor word; the foul
    // phase's yes/no injury flag keeps its value (a stale flag would lengthen
    // the next foul's wait and send a fouled player to a stretcher).
    matchState.injuryPending = 0;
    mtPeople.foul.injuredActor = 0;
    // Carried off with a light injury, he waits beside the pitch: with more
    // seconds left than the limit no stop brings him back, whatever the
    // minute of his injury; at the limit the stop is made for him.
    p->keeper.pauseSeconds = uint8_t(mtInjuryStoppageLimit(p) + 1);
    EXPECT_EQ(mtInjuryStoppageCheck(), 0) << "just carried off: his wait is not half over";
    EXPECT_EQ(mtPeople.foul.injuredActor, 255);
    EXPECT_EQ(matchState.injuryPending, 0);
    p->keeper.pauseSeconds = uint8_t(mtInjuryStoppageLimit(p));
    EXPECT_EQ(mtInjuryStoppageCheck(), 1);
    EXPECT_EQ(mtPeople.foul.injuredActor, 4);
    EXPECT_EQ(matchState.injuryPending, 0);
    matchState.subsPending[1] = 1;
    EXPECT_EQ(mtInjuryStoppageCheck(), 0) << "substitutions pending: no injury stop";
    matchState.subsPending[1] = 0;
    rec->injury.grade = 5;   // class 2: 180 days x the area's factor
    rec->injury.severity = 5;
    EXPECT_EQ(mtInjuryStoppageCheck(), 0) << "a class-2 injury never stops play";
    rec->injured = 0;

    // Bench places lie 200 apart, away from the halfway line.
    EXPECT_EQ(mtBenchLineX(&motPlayers[3]) - mtBenchLineX(&motPlayers[2]), -200.0f);
    EXPECT_EQ(mtBenchLineX(&motPlayers[14]) - mtBenchLineX(&motPlayers[13]), 200.0f);
    // State 255 walks a player who takes part again back into play.
    PlayerObject *q = &motPlayers[9];
    q->actState = ACT_ST_OFF_PITCH;
    mtActionStateRun(q);
    EXPECT_EQ(q->actState, 0);
}

// The carried-off scene follows the injured player: one back on the pitch
// who still plays it hands it (place, both injury bytes, state) to the
// injured team-mate off the pitch; an injured player off the pitch takes
// it from whoever plays it; only a normal on-pitch player answers 1.
TEST_F(Restart, CarriedOffSceneFollowsTheInjuredPlayer)
{
    PlayerObject *back = &motPlayers[4], *hurt = &motPlayers[5], *other = &motPlayers[6];
    ASSERT_EQ(back->side, hurt->side);
    ASSERT_EQ(back->side, other->side);
    for (PlayerObject *x : {back, hurt, other})
        x->actState = ACT_ST_RUN_TO_TARGET;
    auto record = [](PlayerObject *x, uint8_t onPitch, uint8_t injured) {
        MatchPlayerRecord *r = mtPlayerRecordOf(x);
        r->onPitch = onPitch;
        r->injured = injured;
    };
    record(back, 1, 0);
    record(hurt, 0, 1);
    record(other, 1, 0);
    back->actState = ACT_ST_INJURED;
    back->actSub = 7;
    back->posX = -4488.0f, back->posZ = 9625.0f;
    back->keeper.sceneLoopCount = 33;
    back->keeper.pauseSeconds = 12;
    back->bumped = 255;
    hurt->motion->shown = 0;
    int32_t moved = -1;
    EXPECT_EQ(mtInjuredSceneTransfer(back, &moved), 1);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(hurt->actState, 70);
    EXPECT_EQ(hurt->actSub, 7);
    EXPECT_EQ(hurt->posX, -4488.0f);
    EXPECT_EQ(hurt->posZ, 9625.0f);
    EXPECT_EQ(hurt->facing, 0x4000);
    EXPECT_EQ(hurt->keeper.sceneLoopCount, 33);
    EXPECT_EQ(hurt->keeper.pauseSeconds, 12);
    EXPECT_EQ(hurt->bumped, 255);
    EXPECT_EQ(hurt->motion->shown, 1);
    EXPECT_EQ(back->bumped, 0);
    EXPECT_EQ(mtInjuredSceneTransfer(other, &moved), 1) << "not in the scene: nothing handed over";
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(mtInjuredSceneTransfer(hurt, &moved), 0) << "he plays it already";
    EXPECT_EQ(moved, 0);

    // The other way: the injured player off the pitch takes the scene over.
    back->actState = ACT_ST_RUN_TO_TARGET;
    record(other, 0, 1);
    hurt->waitFrames = 9;
    hurt->actSub = 9;
    EXPECT_EQ(mtInjuredSceneTransfer(other, &moved), 0);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(other->actState, 70);
    EXPECT_EQ(other->actSub, 9);
    EXPECT_EQ(other->keeper.pauseSeconds, 12);
    EXPECT_EQ(other->bumped, 255);
    EXPECT_EQ(hurt->waitFrames, 0);
    record(back, 1, 1);
    EXPECT_EQ(mtInjuredSceneTransfer(back, &moved), 0) << "injured on the pitch";
    EXPECT_EQ(moved, 0);
}

class Wall : public ActorTest {};

// The wall's wait before its reaction: (7680 - d) / 384 frames, truncated,
// for a ball d units from the centre of the goal the member defends (none
// from 7,680 on; d keeps its fraction), plus mtRandom(4) drawn after the
// motion rate's mtRandom(10).
TEST_F(Wall, EntryWaitsByTheBallsDistanceFromGoal)
{
    PlayerObject *p = &motPlayers[15];   // side 1 defends the goal at +13465
    struct Case {
        float ballX, ballZ;
        int wait;
    };
    const Case cases[] = {
        {13465.0f - 7681.0f, 0.0f, 0}, {13465.0f - 7680.0f, 0.0f, 0}, {13465.0f - 7297.0f, 0.0f, 0},
        {13465.0f - 7296.0f, 0.0f, 1}, {13465.0f - 7296.5f, 0.0f, 0}, {13465.0f - 6912.25f, 0.0f, 1},
        {13465.0f - 4000.0f, 3000.0f, 6}, {13465.0f - 100.0f, 0.0f, 19},
        {13465.0f, 0.0f, 20},          {0.0f, 0.0f, 0},
    };
    for (const Case &c : cases) {
        for (uint32_t k = 1; k <= 8; k++) {
            SCOPED_TRACE(testing::Message() << "ball " << c.ballX << " " << c.ballZ << " seed " << k);
            ballObject.posX = c.ballX;
            ballObject.posZ = c.ballZ;
            const uint32_t seed = k * 2654435761u;
            mtRandomSeedSet(seed);
            mtRandom(10);
            const int32_t extra = mtRandom(4);
            mtRandomSeedSet(seed);
            mtWallEnter(p);
            EXPECT_EQ(p->actState, 53);
            EXPECT_EQ(p->actSub, 2);
            EXPECT_EQ(p->waitFrames, c.wait + extra);
        }
    }
}

TEST_F(Wall, SortKeepsFiveAndComputerChargersStayAtTwo)
{
    matchState.kickerId = 5;   // side 0 takes; side 1 (12-22) defends
    for (int id = 13; id <= 18; id++) {
        motPlayers[id].actState = ACT_ST_WALL;
        motPlayers[id].posZ = float(id * 10);
    }
    mtWallSort();
    EXPECT_EQ(mtWall.wallCount, 5);
    EXPECT_EQ(mtWall.wallOrder[0], 17);
    EXPECT_EQ(mtWall.wallOrder[4], 13);
    EXPECT_EQ(motPlayers[18].actState, 7) << "a sixth member leaves the wall";

    // One human charges; the computer members join up to two chargers.
    for (int round = 0; round < 50; round++) {
        mtWall.wallReady = 3;
        mtWall.wallActive = 2;
        int32_t chargers = 1;
        int joined = 0;
        for (int member = 0; member < 4; member++) {
            uint8_t r = mtWallHumanReaction(&chargers);
            EXPECT_TRUE(r == 3 || r == 2);
            joined += r == 3;
        }
        EXPECT_LE(chargers, 2);
        EXPECT_LE(joined, 1);
    }
    // A decided jump or hold is copied as it is.
    mtWall.wallReady = 1;
    int32_t none = 0;
    EXPECT_EQ(mtWallHumanReaction(&none), 1);
}

// The wall stance plays at 100-109 % of the clip's rate; the idle loops
// follow their entry motions with their own countdowns, and a running
// countdown only raises the motion flag when it runs out.
TEST_F(Wall, EntryRateAndIdleLoops)
{
    actorTestSetPackInstall(48);   // a free-kick pack holds the wall motions
    uint16_t loopA = motSpecialMotionFor(28), loopB = motSpecialMotionFor(32);
    ASSERT_GE(loopA, MT_SPECIAL_MOTION_FIRST);
    ASSERT_LE(loopA, MT_SPECIAL_MOTION_LAST);
    PlayerObject *p = &motPlayers[15];
    MotionInstance *mi = p->motion.get();
    for (int i = 0; i < 20; i++) {
        motStart(mi, MT_MOTION_STAND, 0.0f);
        mtWallEnter(p);
        float base = motGetClipRate(mi->motionId);
        EXPECT_GE(mi->rate, base * 0.999f);
        EXPECT_LE(mi->rate, base * 1.091f);
    }
    struct Case {
        uint16_t entry, loop;
        int lo, hi;
    };
    for (const Case &c : {Case{29, loopA, 48, 207}, Case{33, loopB, 32, 159}}) {
        motStart(mi, motSpecialMotionFor(c.entry), 0.0f);
        mtWallIdleMotion(p, 1);
        EXPECT_EQ(mi->motionId, c.loop) << c.entry;
        EXPECT_GE(p->act.stateCount, c.lo);
        EXPECT_LE(p->act.stateCount, c.hi);
    }
    mtPlayerMotionFlagSet(p->id, 0);
    p->act.stateCount = 1;
    float t = mi->time;
    mtWallIdleStep(p);
    EXPECT_EQ(p->act.stateCount, 0);
    EXPECT_EQ(mtPlayerMotionFlagGet(p->id), 1);
    EXPECT_EQ(mi->time, t) << "nothing else on the frame the countdown ends";
    // At 0 the loop steps on; at its end it restarts with a new countdown.
    motStart(mi, loopA, 19.99f);
    for (int f = 0; f < 200 && p->act.stateCount == 0; f++)
        mtWallIdleStep(p);
    EXPECT_LT(mi->time, 20.0f);
    EXPECT_GE(p->act.stateCount, 48);
}

// The computer's charge out of the wall: 14 in 100 with the ball within
// 5,888 units of the goal the wall defends, 8 in 100 farther out, never
// with fewer than three in the wall; a lofted or curled kick's taker makes
// the wall jump 80 times in 100 first.  Each draw is previewed on a copy of
// the seed so every row checks the exact threshold.
TEST_F(Wall, ComputerChargeChanceByTheBallsDistanceFromGoal)
{
    matchState.kickerId = 5;
    PlayerObject *p = &motPlayers[15];   // side 1 defends the goal at +13465
    struct Case {
        float ballX;
        uint8_t style;
        int members;
        int chargeBelow, jumpBelow;
    };
    const Case cases[] = {
        {13465.0f - 5887.0f, 0, 3, 14, 0}, {13465.0f - 5889.0f, 0, 3, 8, 0}, {13465.0f - 1000.0f, 0, 2, 0, 0},
        {13465.0f - 1000.0f, 3, 3, 14, 80}, {13465.0f - 1000.0f, 5, 3, 14, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "ball x " << c.ballX << " style " << int(c.style) << " members "
                                        << c.members);
        for (int id = 12; id <= 22; id++)
            motPlayers[id].actState = id - 12 < c.members ? ACT_ST_WALL : ACT_ST_RUN_TO_TARGET;
        motPlayers[5].match.setPieceStyle = c.style;
        ballObject.posX = c.ballX;
        ballObject.posZ = 0.0f;
        int charged = 0;
        for (uint32_t k = 1; k <= 400; k++) {
            uint32_t seed = k * 2654435761u;   // spread: neighbouring seeds draw alike
            mtRandomSeedSet(seed);
            int32_t first = mtRandom(100);
            int32_t second = mtRandom(100);
            uint32_t expected = 0;
            if (first < c.jumpBelow)
                expected = 0x400;
            else if (c.chargeBelow > 0 && (c.jumpBelow ? second : first) < c.chargeBelow)
                expected = 0x100;
            mtRandomSeedSet(seed);
            mtWallCpuChoice(p);
            ASSERT_EQ(p->inputPressed, expected) << "seed " << seed;
            charged += expected == 0x100;
        }
        EXPECT_EQ(charged > 0, c.chargeBelow > 0) << "the seeds must reach the threshold";
    }
}

// The wall's reactions: without a controller every member takes the
// computer's choice (charge 0x100 gives 3, else 0 here) in id order; a
// controlled member decides for himself and the computer members copy him,
// joining his charge only while fewer charge than 1 + mtRandom(2); a
// controlled player outside the wall lends his reaction and style; once the
// taker's kick is chosen nothing changes.
TEST_F(Wall, ReactionsFromControllersAndTheComputer)
{
    matchState.kickerId = 5;   // side 0 takes; side 1 (12-22) defends
    PlayerObject *taker = &motPlayers[5];
    taker->match.setPieceStyle = 0;
    ballObject.posX = 0.0f;   // far from goal: the computer charges 8 times in 100
    ballObject.posZ = 0.0f;
    const uint8_t members[] = {13, 14, 15, 16};
    const uint8_t team = motPlayers[12].team;
    auto setUp = [&](uint8_t padActor, uint32_t pressed) {
        for (int id = 12; id <= 22; id++) {
            motPlayers[id].actState = ACT_ST_RUN_TO_TARGET;
            motPlayers[id].match.setPieceKind = 0;
            motPlayers[id].match.wallReaction = 0;
        }
        for (uint8_t id : members)
            motPlayers[id].actState = ACT_ST_WALL;
        taker->match.setPieceKind = 0;
        mtWall.wallJumped = 0;
        mtWall.wallActive = 2;   // a stale style the computer must not take
        mtPadSlotsReset();
        if (padActor != 255) {
            mtPadSlots[0] = {0, team, 255, 0, 0, 12, 255, 0, 0, padActor, 0};
            matchPadInput[0] = MatchPadInput{};
            matchPadInput[0].pressed = pressed;
        }
    };
    int charges = 0;
    for (uint32_t k = 1; k <= 60; k++) {
        SCOPED_TRACE(testing::Message() << "seed " << k);
        const uint32_t seed = k * 2654435761u;
        // No controller: the computer's choice for each member in id order.
        setUp(255, 0);
        mtRandomSeedSet(seed);
        uint8_t expect[4];
        for (int i = 0; i < 4; i++)
            expect[i] = mtRandom(100) < 8 ? 3 : 0;
        mtRandomSeedSet(seed);
        mtWallReactions(taker);
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(motPlayers[members[i]].match.wallReaction, expect[i]) << "member " << int(members[i]);
            EXPECT_EQ(motPlayers[members[i]].match.setPieceKind, 1);
            charges += expect[i] == 3;
        }
        EXPECT_EQ(mtWall.wallJumped, 0);
        EXPECT_EQ(mtWall.wallReady, 255);

        // A controlled member charges: the others join while fewer than
        // 1 + mtRandom(2) charge, else take his style (1: no hold bit).
        setUp(14, 0x100);
        mtRandomSeedSet(seed);
        int32_t chargers = 1;
        uint8_t copied[3];
        for (int i = 0; i < 3; i++) {
            bool join = chargers < 1 + mtRandom(2);
            chargers += join;
            copied[i] = join ? 3 : 1;
        }
        mtRandomSeedSet(seed);
        mtWallReactions(taker);
        EXPECT_EQ(mtWall.wallJumped, 1);
        EXPECT_EQ(mtWall.wallReady, 3);
        EXPECT_EQ(mtWall.wallActive, 1);
        EXPECT_EQ(motPlayers[14].match.wallReaction, 3);
        const uint8_t others[] = {13, 15, 16};
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(motPlayers[others[i]].match.wallReaction, copied[i]) << "member " << int(others[i]);
    }
    EXPECT_GT(charges, 0) << "the seeds must reach the charge";

    // A controlled player outside the wall holds: the wall holds with him.
    setUp(20, 0x200);
    mtWallReactions(taker);
    EXPECT_EQ(mtWall.wallJumped, 1);
    EXPECT_EQ(mtWall.wallReady, 2);
    EXPECT_EQ(mtWall.wallActive, 2);
    for (uint8_t id : members)
        EXPECT_EQ(motPlayers[id].match.wallReaction, 2) << "member " << int(id);

    // Once the taker's kick is chosen the wall is left alone.
    setUp(14, 0x100);
    taker->match.setPieceKind = 1;
    mtWall.wallReady = 7;
    mtWallReactions(taker);
    EXPECT_EQ(mtWall.wallReady, 7);
    EXPECT_EQ(mtWall.wallJumped, 0);
    for (uint8_t id : members)
        EXPECT_EQ(motPlayers[id].match.setPieceKind, 0);
    mtPadSlotsReset();
}

// The wall breaks for a kick without a contact frame once the ball's next
// point is within 160 units of the taker, for one with a contact frame c at
// time 2c - 16, and at any motion within the taker's reach: speed / 24 + 256
// for style 2, speed / 40 + 192 for other styles only in open play.
TEST_F(Wall, BreakByContactFrameBallDistanceAndTakersReach)
{
    matchState.kickerId = 5;
    PlayerObject *t = &motPlayers[5];
    MotionInstance *mi = t->motion.get();
    struct Case {
        uint8_t kind;
        uint16_t keyFrame;
        float time, ballDist;
        uint8_t style, phase;
        int32_t speed, expected;
    };
    const Case cases[] = {
        {3, 0, 0.0f, 160.0f, 0, MT_PHASE_FREE_KICK, 0, 1},
        {4, 0, 0.0f, 161.0f, 0, MT_PHASE_FREE_KICK, 0, 0},
        {3, 20, 24.0f, 1000.0f, 0, MT_PHASE_FREE_KICK, 0, 1},
        {3, 20, 23.5f, 1000.0f, 0, MT_PHASE_FREE_KICK, 0, 0},
        {3, 20, 0.0f, 150.0f, 0, MT_PHASE_FREE_KICK, 0, 0},
        {3, 200, 0.0f, 256.0f + 2400.0f / 24.0f, 2, MT_PHASE_FREE_KICK, 2400, 1},
        {3, 200, 0.0f, 257.0f + 2400.0f / 24.0f, 2, MT_PHASE_FREE_KICK, 2400, 0},
        {3, 200, 0.0f, 192.0f + 2400.0f / 40.0f, 0, MT_PHASE_IN_PLAY, 2400, 1},
        {3, 200, 0.0f, 193.0f + 2400.0f / 40.0f, 0, MT_PHASE_IN_PLAY, 2400, 0},
        {3, 200, 0.0f, 192.0f, 0, MT_PHASE_FREE_KICK, 2400, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " key " << c.keyFrame << " time " << c.time
                                        << " ball " << c.ballDist << " style " << int(c.style));
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        mi->record.kindFlags = uint8_t(c.kind << 1);
        mi->record.keyFrame = c.keyFrame;
        mi->time = c.time;
        t->match.setPieceStyle = c.style;
        t->speed = c.speed;
        t->posX = 1000.0f;
        t->posZ = 500.0f;
        ballObject.predX[0] = t->posX;
        ballObject.predZ[0] = t->posZ + c.ballDist;
        mtSetPiece.secondPending = 1;
        mtSetPiece.partnerLookPending = 1;
        EXPECT_EQ(mtWallBreakTest(), c.expected);
        EXPECT_EQ(mtSetPiece.secondPending, c.expected ? 0 : 1);
        EXPECT_EQ(mtSetPiece.partnerLookPending, c.expected ? 0 : 1);
    }
}

// A wall member counts as out of the drill exactly where a training keeps
// a participant list (kind 0, kind 2, and kind 1 in situations 5 and 6)
// and leaves him off it; everywhere else he takes part.
TEST_F(Wall, TakesPartUnlessATrainingListLeavesHimOut)
{
    PlayerObject *p = &motPlayers[15];
    const struct {
        uint32_t matchType, kind, situation;
        bool listed, takesPart;
    } cases[] = {
        {0, 0, 0, false, true},  {5, 0, 0, false, false}, {5, 0, 0, true, true},  {5, 2, 0, false, false},
        {5, 2, 0, true, true},   {5, 1, 5, false, false}, {5, 1, 6, false, false}, {5, 1, 3, false, true},
        {5, 3, 0, false, true},  {5, 4, 0, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.matchType << " kind " << c.kind << " situation " << c.situation
                                        << " listed " << c.listed);
        gameSettings.matchType = c.matchType;
        mtTrainingKindSet(c.kind);
        mtTrainingSituationSet(c.situation);
        mtDrillMaskSet(p->team, c.listed ? 1u << (p->id - 12) : 0u);
        EXPECT_EQ(mtWallTakesPart(p), c.takesPart ? 1 : 0);
    }
    gameSettings.matchType = 0;
}

class WaitIdle : public ActorTest {};

// In phase 9 a standing waiting player chooses among the first four idles
// only: never the short idle (45, full rate) nor the long one (46) after
// it; elsewhere the short idle comes up.  The doubled wait of a half-rate
// idle falls every second frame.  (The generated packs share one clip among
// these idles, so the choice shows in the rate, not the motion id.)
TEST_F(WaitIdle, GoalKickLeavesOutTheLongIdleAndHalfRateWaitsHold)
{
    actorTestSetPackInstall(59);   // the waiting motions
    PlayerObject *p = &motPlayers[6];
    ASSERT_GE(motSpecialMotionFor(46), MT_SPECIAL_MOTION_FIRST);
    for (uint8_t ph : {MT_PHASE_GOAL_KICK, MT_PHASE_THROW_IN}) {
        mtPhaseSet(MT_LEVEL_PHASE, ph);
        int fullRate = 0;
        for (int i = 0; i < 200; i++) {
            motStart(p->motion.get(), MT_MOTION_STAND, 0.0f);
            mtWaitIdleMotion(p, 0);
            fullRate += p->match.waitHalfRate == 0;
        }
        if (ph == MT_PHASE_GOAL_KICK)
            EXPECT_EQ(fullRate, 0);
        else
            EXPECT_GT(fullRate, 0);
    }
    motStart(p->motion.get(), MT_MOTION_STAND, 0.0f);
    p->actState = ACT_ST_WATCH;
    for (int i = 0; i < 50 && !p->match.waitHalfRate; i++) {
        motStart(p->motion.get(), MT_MOTION_STAND, 0.0f);
        mtWaitIdleMotion(p, 0);
    }
    if (!p->match.waitHalfRate)
        GTEST_SKIP() << "no half-rate idle in the pack";
    uint8_t wait = p->waitFrames;
    for (int f = 0; f < 20; f++) {
        gameSettings.matchFrame = uint32_t(f);
        mtActionStateDispatch(p);
    }
    EXPECT_EQ(p->waitFrames, wait - 10);
}

TEST_F(Restart, TakerMotionSetByRestartAndStyle)
{
    struct Case {
        uint8_t phase, style;
        int32_t set;
    };
    const Case cases[] = {
        {MT_PHASE_FREE_KICK, 0, 48}, {MT_PHASE_FREE_KICK, 1, 56}, {MT_PHASE_FREE_KICK, 4, 49},
        {MT_PHASE_FREE_KICK, 7, 54}, {MT_PHASE_FREE_KICK, 9, 48},  {MT_PHASE_THROW_IN, 4, 63},
        {MT_PHASE_CORNER, 3, 46},    {MT_PHASE_CORNER, 4, 47},     {MT_PHASE_SHOOTOUT, 1, 61},
        {MT_PHASE_PENALTY, 2, 62},   {MT_PHASE_PENALTY, 5, 60},    {MT_PHASE_GOAL_KICK, 0, 57},
        {MT_PHASE_IN_PLAY, 0, 0xffff},
    };
    PlayerObject *p = &motPlayers[5];
    for (const Case &c : cases) {
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        p->match.setPieceStyle = c.style;
        EXPECT_EQ(mtRestartTakerMotionSetId(p), c.set) << int(c.phase) << " " << int(c.style);
    }
    p->match.setPieceStyle = 0;
}

}  // namespace

// The waiting idle chosen by the draw (k = rnd(10) mod 6 for a standing
// player outside phase 9): 39 and 37 start at the contact window's start
// with the usual wait, 45 at the start with a wait of (3 + rnd(2)) window
// lengths, the others somewhere inside the window.  The draws are replayed
// from the same seed to know which idle came up.
TEST_F(WaitIdle, IdleStartFrameAndWaitByTheAction)
{
    actorTestSetPackInstall(59);
    PlayerObject *p = &motPlayers[6];
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
    static const uint16_t actions[6] = {39, 37, 36, 38, 45, 46};
    int seen[6] = {};
    for (uint32_t seed = 1; seed <= 300; seed++) {
        motStart(p->motion.get(), MT_MOTION_STAND, 0.0f);
        if (motSpecialActionOf(MT_MOTION_STAND) == 46)
            GTEST_SKIP() << "the standing motion is an idle of its own";
        mtRandomSeedSet(seed);
        int k = mtRandom(10) % 6;
        uint16_t action = actions[k];
        const MotionRecord *rec = motGetClip(motSpecialMotionFor(action));
        ASSERT_NE(rec, nullptr);
        int32_t s = int32_t(motRecTime(rec->syncStart)), e = int32_t(motRecTime(rec->syncEnd));
        ASSERT_GT(e, s);
        float at = float(s);
        int32_t wait;
        if (action == 45) {
            wait = uint8_t((3 + mtRandom(2)) * (e - s));
        } else {
            if (action != 37 && action != 39)
                at = float(s + mtRandom(e - s));
            wait = 100 + mtRandom(2 * int32_t(gameSettings.frameRate));
        }
        mtRandomSeedSet(seed);
        mtWaitIdleMotion(p, 0);
        SCOPED_TRACE(testing::Message() << "seed " << seed << " action " << action);
        EXPECT_EQ(p->motion->time, at);
        EXPECT_EQ(p->waitFrames, wait);
        EXPECT_EQ(p->match.waitHalfRate, action == 45 ? 0 : 1);
        seen[k]++;
    }
    for (int k = 0; k < 6; k++)
        EXPECT_GT(seen[k], 0) << actions[k];
}

// A substitute who came on is parked at x = 32767: once shown he stands
// (motion 540) at his AI target, still, in action state 7; a hidden player
// or one already on the pitch is left alone.
TEST_F(Restart, NewSubstitutesGoToTheirTargets)
{
    struct Case {
        int id;
        float x;
        uint8_t live;
        bool placed;
    } cases[] = {{4, 32767.0f, 1, true}, {5, 32767.0f, 0, false}, {15, 1200.0f, 1, false}};
    for (const Case &c : cases) {
        PlayerObject *q = &motPlayers[c.id];
        q->posX = c.x;
        q->posZ = 500.0f;
        q->targetX = -2000.0f;
        q->targetZ = 3000.0f;
        q->speed = 900;
        q->actState = ACT_ST_OFF_PITCH;
        q->actSub = 5;
        q->motion->live = c.live;
        q->motion->shown = c.live;
        motStart(q->motion.get(), MOT_ID_REST, 0.0f);
    }
    mtPlaceNewSubstitutes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const PlayerObject *q = &motPlayers[c.id];
        EXPECT_EQ(q->posX, c.placed ? -2000.0f : c.x);
        EXPECT_EQ(q->posZ, c.placed ? 3000.0f : 500.0f);
        EXPECT_EQ(q->speed, c.placed ? 0 : 900);
        EXPECT_EQ(q->actState, c.placed ? ACT_ST_RUN_TO_TARGET : ACT_ST_OFF_PITCH);
        EXPECT_EQ(q->actSub, c.placed ? 0 : 5);
        EXPECT_EQ(q->motion->motionId, c.placed ? uint16_t(MT_MOTION_STAND) : MOT_ID_REST);
    }
}
