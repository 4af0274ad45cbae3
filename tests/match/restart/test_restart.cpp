// The restart services, the throw-in and the bench line.
#include "tests/match/actor_fixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "prg/match/move/act_reach.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/core/geometry.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/present/look.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/people.h"
#include "prg/match/restart/restart.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/match/restart/throwin.h"
#include "prg/match/restart/wall.h"
#include "prg/scene/scene.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion_record.h"

namespace {

class Restart : public ActorTest {
protected:
    static void phase(uint8_t ph, uint8_t step = 0)
    {
        mtPhaseSet(MT_LEVEL_PHASE, ph);
        mtPhaseSet(MT_LEVEL_STEP, step);
    }
    static void stoppage(float x, float z)
    {
        matchState.stoppageX = x;
        matchState.stoppageZ = z;
    }
};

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
    for (const Case &c : cases) {
        PlayerObject *p = &motPlayers[c.id];
        MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        ASSERT_NE(rec, nullptr);
        rec->abilityWords[MT_ABILITY_F] = c.left ? (1u << 21) : 0u;
        stoppage(-100, c.sz * 5000);
        float x = 0, z = 0;
        mtRestartSpot(&x, &z, c.id);
        EXPECT_EQ(x, -13433 + c.dx) << int(c.id) << c.left << c.sz;
        EXPECT_EQ(z, c.sz * 8665 + c.dz) << int(c.id) << c.left << c.sz;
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

TEST_F(Restart, ThrowSpeedsAndLifts)
{
    PlayerObject *t = &motPlayers[5];
    MatchPlayerRecord *rec = mtPlayerRecordOf(t);
    rec->abilityWords[MT_ABILITY_E] &= ~(1u << 31);
    int32_t speed = 0, lift = 0;
    mtThrowInSpeedLift(t, 2, 61, 255, &speed, &lift);
    EXPECT_EQ(speed, 0x4000);
    EXPECT_EQ(lift, 48);
    mtThrowInSpeedLift(t, 2, 60, 255, &speed, &lift);
    EXPECT_EQ(speed, 0x4800);
    EXPECT_EQ(lift, 36);
    // A long-throw specialist (sign bit of the fifth ability word) throws
    // 16-20 x 128 faster and 7-10 higher.
    rec->abilityWords[MT_ABILITY_E] |= 1u << 31;
    for (int i = 0; i < 20; i++) {
        mtThrowInSpeedLift(t, 2, 61, 255, &speed, &lift);
        EXPECT_GE(speed, 0x4000 + 16 * 128);
        EXPECT_LE(speed, 0x4000 + 20 * 128);
        EXPECT_GE(lift, 48 + 7);
        EXPECT_LE(lift, 48 + 10);
    }
    rec->abilityWords[MT_ABILITY_E] &= ~(1u << 31);
    for (int i = 0; i < 20; i++) {
        mtThrowInSpeedLift(t, 0, 61, 255, &speed, &lift);
        EXPECT_GE(speed, 0x4000);
        EXPECT_LE(speed, 0x4180);
        EXPECT_EQ(lift, 4);
    }
    // Pass-rule throws to a near receiver are never slower than 0x3000.
    PlayerObject *r = &motPlayers[6];
    r->posX = t->posX + 300;
    r->posZ = t->posZ;
    for (uint8_t kind : {0, 4}) {
        mtThrowInSpeedLift(t, kind, 61, 6, &speed, &lift);
        EXPECT_GE(speed, 0x3000) << int(kind);
        EXPECT_EQ(lift, kind == 4 ? -16 : -4);
    }
    // A throw to a receiver takes the lofted-kick speed: it simulates the
    // flight along the facing, so it leaves its stop point as the pass
    // target, and never passes the top speed of 20480.
    r->posX = t->posX + 2600;
    t->facing = 0;
    for (uint8_t kind : {0, 4}) {
        matchState.passTargetX = matchState.passTargetZ = 0x7fff;
        mtThrowInSpeedLift(t, kind, 61, 6, &speed, &lift);
        EXPECT_NE(matchState.passTargetX, 0x7fff) << int(kind);
        EXPECT_LE(speed, 20480) << int(kind);
        EXPECT_GE(speed, kind == 4 ? 6 * 2600 + 4608 : 0x3000) << int(kind);
    }
}

// A pad thrower on either touchline and one receiver 2100 in from the line
// (everybody else far off); the throw of kind 4 leads the receiver along
// the line.
class ThrowInAim : public Restart {
protected:
    // The on-ball AI's receiver search, faked: it answers `found` and keeps
    // the arguments of the last call.
    struct Search {
        int calls = 0;
        int32_t dir = -1, kind = -1, tolerance = -1;
        uint8_t found = 6;
    };
    static Search &search()
    {
        static Search s;
        return s;
    }
    static uint8_t fakeFind(PlayerObject *, int32_t dir, int32_t kind, int32_t tolerance)
    {
        Search &s = search();
        s.calls += 1;
        s.dir = dir;
        s.kind = kind;
        s.tolerance = tolerance;
        return s.found;
    }
    void SetUp() override
    {
        Restart::SetUp();
        search() = Search{};
        static MtCpuAiService cpu{};
        cpu.findReceiver = fakeFind;
        mtCpuAiServiceSet(&cpu);
    }
    PlayerObject *setUp(float s)
    {
        for (int id = 1; id <= 22; id++)
            standAt(actor(id), -13000.0f, 0.0f, 0);
        PlayerObject *t = actor(5);
        standAt(t, 0.0f, s * 9113.0f, 0);
        t->facing = t->heading = static_cast<uint16_t>(mtAngleTo(0.0f, s * 9113.0f, 0.0f, 0.0f));
        t->aimDir = 0;
        t->inputHeld = 0;
        t->tiredness = 0;
        PlayerObject *r = actor(6);
        standAt(r, 1000.0f, s * 7000.0f, 0);
        r->aimDir = 0;
        r->speed = 0;
        r->velX = r->velZ = 0.0f;
        r->targetX = 5000.0f;
        r->targetZ = s * 7000.0f;
        return t;
    }
};

TEST_F(ThrowInAim, KindFourLeadsTheReceiverAlikeOnBothTouchlines)
{
    for (float s : {1.0f, -1.0f}) {
        // Standing: 1024 ahead, toward the goal his side attacks.
        PlayerObject *t = setUp(s);
        mtThrowInPadAim(t, 4);
        EXPECT_EQ(t->act.passReceiver, 6) << s;
        EXPECT_EQ(matchState.restartAimX, 1000 + 1024) << s;
        EXPECT_EQ(matchState.restartAimZ, int32_t(s * 7000.0f)) << s;
        // Running fast down the line (heading 0 toward his target): the
        // lead grows by speed / 16 + 64 x 16, less 512 for a thrower facing
        // straight across, on either touchline (velocity along x 0 here,
        // so the clip-length term is 0).
        actor(6)->speed = 6000;
        mtThrowInPadAim(t, 4);
        EXPECT_EQ(matchState.restartAimX, 1000 + 1024 + 6000 / 16 + 64 * 16 - 512) << s;
        // Running the other way: the lead goes the other way, by as much.
        PlayerObject *r = actor(6);
        r->facing = r->heading = 0x8000;
        r->targetX = -5000.0f;
        mtThrowInPadAim(t, 4);
        EXPECT_EQ(matchState.restartAimX, 1000 - (1024 + 6000 / 16 + 64 * 16 - 512)) << s;
        // A receiver running at the thrower is not led: the aim is ahead
        // of him along his run.
        r->heading = static_cast<uint16_t>(mtAngleTo(r->posX, r->posZ, t->posX, t->posZ));
        r->targetX = t->posX;
        r->targetZ = t->posZ;
        mtThrowInPadAim(t, 4);
        EXPECT_EQ(std::fabs(float(matchState.restartAimZ)) > 7000.0f, true) << s;
    }
}

TEST_F(ThrowInAim, ShortThrowAimsAtAStandingReceiverAndStickKindsAlongTheFacing)
{
    PlayerObject *t = setUp(1.0f);
    int32_t aim = mtThrowInPadAim(t, 0);
    EXPECT_EQ(matchState.restartAimX, 1000);
    EXPECT_EQ(matchState.restartAimZ, 7000);
    EXPECT_EQ(aim, mtAngleTo(0.0f, 9113.0f, 1000.0f, 7000.0f));
    for (uint8_t kind : {5, 6})
        EXPECT_EQ(mtThrowInPadAim(t, kind), t->facing) << int(kind);
    // Nobody within reach: along the facing.
    standAt(actor(6), -13000.0f, 0.0f, 0);
    search().found = MT_NO_ACTOR;
    EXPECT_EQ(mtThrowInPadAim(t, 0), t->facing);
    EXPECT_EQ(t->act.passReceiver, MT_NO_ACTOR);
}

// The thrower's receiver is the on-ball AI's search for pass kind 240 (the
// short search that takes any team-mate) within 13312 of the computer
// thrower's facing, kind 2 (a well-placed team-mate) in the first second;
// a pad thrower's within 6144 of his facing, or of the held direction
// when it points into the pitch (held within 48 degrees of straight
// across), and nobody when it points out.
TEST_F(ThrowInAim, ReceiverIsTheOnBallSearchOfThePassKindAndTolerance)
{
    PlayerObject *t = setUp(1.0f);
    gameSettings.frameRate = 60;
    matchState.contactCorrection = 0;
    struct CpuCase {
        int32_t frames, kind;
    };
    for (const CpuCase &c : {CpuCase{0, 2}, CpuCase{59, 2}, CpuCase{60, 240}, CpuCase{500, 240}}) {
        search() = Search{};
        matchState.stoppageFrames = c.frames;
        mtThrowInCpuAim(t);
        EXPECT_EQ(search().calls, 1) << c.frames;
        EXPECT_EQ(search().kind, c.kind) << c.frames;
        EXPECT_EQ(search().tolerance, 13312) << c.frames;
        EXPECT_EQ(search().dir, t->facing) << c.frames;
        EXPECT_EQ(t->act.passReceiver, 6) << c.frames;
    }
    search() = Search{};
    t->inputHeld = 0;
    mtThrowInPadAim(t, 0);
    EXPECT_EQ(search().calls, 1);
    EXPECT_EQ(search().kind, 240);
    EXPECT_EQ(search().tolerance, 6144);
    EXPECT_EQ(search().dir, t->facing);
    int32_t across = mtAngleTo(t->posX, t->posZ, t->posX, 0.0f);
    int inward = 0, outward = 0;
    for (uint32_t bit : {1u, 2u, 4u, 8u}) {
        search() = Search{};
        t->act.passReceiver = 0;
        t->inputHeld = bit;
        matchState.curDirBits = mtPadBitsToView(bit);
        int32_t dir = mtPlayerFacingOctant(t);
        mtThrowInPadAim(t, 0);
        if (mtAngleDiff8(dir, across) < 72) {
            inward++;
            EXPECT_EQ(search().calls, 1) << bit;
            EXPECT_EQ(search().kind, 240) << bit;
            EXPECT_EQ(search().tolerance, 6144) << bit;
            EXPECT_EQ(search().dir, mtThrowInAimLimit(t, dir)) << bit;
            EXPECT_EQ(t->act.passReceiver, 6) << bit;
        } else {
            outward++;
            EXPECT_EQ(search().calls, 0) << bit;
            EXPECT_EQ(t->act.passReceiver, MT_NO_ACTOR) << bit;
        }
    }
    EXPECT_GT(inward, 0);
    EXPECT_GT(outward, 0);
}

// While the thrower holds the ball the other players' nearby flags are
// cleared; while he throws they are set.
TEST_F(Restart, ThrowerClearsTheNearbyFlagsWhileHoldingAndSetsThemWhileThrowing)
{
    struct Case {
        uint8_t sub, before, after;
    } cases[] = {{5, 1, 0}, {6, 0, 1}};
    for (const Case &c : cases) {
        phase(MT_PHASE_IN_PLAY);
        PlayerObject *t = actor(5);
        motStart(t->motion.get(), MOT_ID_STAND, 0.0f);
        t->actState = ACT_ST_THROW_IN;
        t->actSub = c.sub;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            motPlayers[id].motion->nearby = c.before;
        actStateThrowIn(t);
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            EXPECT_EQ(motPlayers[id].motion->nearby, id == 5 ? c.before : c.after) << int(c.sub) << " " << id;
    }
}

// "Within 1280 of the spot" includes 1280 itself: (1024, -768) off the spot
// is exactly 1280 away, one unit farther is clear.
TEST_F(Restart, ThrowSpotIsCrowdedUpToAndIncluding1280)
{
    phase(MT_PHASE_THROW_IN);
    stoppage(0.0f, 9500.0f);
    matchState.kickerId = 5;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        standAt(actor(id), -13000.0f, 0.0f, 0);
    const struct {
        float dx;
        int32_t crowded;
    } cases[] = {{1024.0f, 1}, {1025.0f, 0}, {-1024.0f, 1}, {-1025.0f, 0}};
    for (const auto &c : cases) {
        standAt(actor(7), c.dx, 9113.0f - 768.0f, 0);
        EXPECT_EQ(mtThrowInSpotCrowded(), c.crowded) << c.dx;
    }
}

TEST_F(Restart, ReceiverTargetBeyondTheLineIsPulledIn)
{
    PlayerObject *t = &motPlayers[5];
    PlayerObject *r = &motPlayers[6];
    t->posX = 13000;
    t->posZ = 9113;
    t->facing = 0;
    t->actState = ACT_ST_THROW_IN;
    t->actSub = 5;
    t->padSlot = MOT_NO_PAD;
    t->act.passReceiver = 6;
    mtThrowIn.throwerId = 5;
    mtThrowInReceiverTarget();
    EXPECT_EQ(r->targetX, 13337.0f);
    EXPECT_EQ(r->targetZ, 6937.0f);
    t->posX = -13000;
    t->posZ = -9113;
    t->facing = 0x8000;
    mtThrowInReceiverTarget();
    EXPECT_EQ(r->targetX, -13337.0f);
    EXPECT_EQ(r->targetZ, -6937.0f);
}

// A pad thrower's receiver whom no controller drives runs on the thrower's
// input words: with a direction held his AI keeps steering him (his target
// is left alone, even beyond the goal line); with none he runs on along his
// velocity.  A receiver with a controller of his own keeps his words and
// only has a target beyond the line pulled in.
TEST_F(Restart, PadThrowersReceiverTakesTheThrowersInput)
{
    PlayerObject *t = &motPlayers[5];
    PlayerObject *r = &motPlayers[6];
    struct Case {
        const char *what;
        uint8_t receiverPad;
        uint32_t held;
        bool copied;
        float x, z;   // the receiver's target afterwards
    };
    const Case cases[] = {
        {"a direction held", MOT_NO_PAD, 0x2000 | 0x1, true, 13500, 5000},
        {"only the dash button", MOT_NO_PAD, 0x2000, true, 12000 + 300, 4000 - 200},
        {"nothing held", MOT_NO_PAD, 0, true, 12000 + 300, 4000 - 200},
        {"the receiver has a controller", 1, 0x2000 | 0x1, false, 13337, 6937},
    };
    for (const Case &c : cases) {
        t->posX = 11000;
        t->posZ = 9113;
        t->actState = ACT_ST_THROW_IN;
        t->actSub = 5;
        t->padSlot = 0;
        t->act.passReceiver = 6;
        t->inputHeld = c.held;
        t->inputPressed = c.held & 0x2000;
        t->inputKept = 0x40;
        mtThrowIn.throwerId = 5;
        r->padSlot = c.receiverPad;
        r->inputHeld = r->inputPressed = r->inputKept = 0x80000;
        r->posX = 12000;
        r->posZ = 4000;
        r->velX = 300;
        r->velZ = -200;
        r->targetX = 13500;
        r->targetZ = 5000;
        mtThrowInReceiverTarget();
        EXPECT_EQ(r->inputHeld, c.copied ? c.held : 0x80000u) << c.what;
        EXPECT_EQ(r->inputPressed, c.copied ? c.held & 0x2000 : 0x80000u) << c.what;
        EXPECT_EQ(r->inputKept, c.copied ? 0x40u : 0x80000u) << c.what;
        EXPECT_EQ(r->targetX, c.x) << c.what;
        EXPECT_EQ(r->targetZ, c.z) << c.what;
    }
    r->padSlot = MOT_NO_PAD;
    t->padSlot = MOT_NO_PAD;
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

// The thrower is the cheapest suitable team-mate in the focus player's list:
// keepers, codes above 26, backs below the top computer level and the
// wrong flank are passed over; the flank codes 10-14 and 22-26 pay a third
// more and 2048.  The partner is the side's other focus player nearer him.
TEST_F(Restart, ThrowerIsTheCheapestSuitableTeamMate)
{
    struct Mate {
        uint8_t id, code;
        float dx;   // his distance from the focus player, along x
    };
    struct Case {
        const char *what;
        float ballZ;
        Mate mates[3];
        uint8_t thrower;
    };
    // Side 0: the focus player is 10; every other player of the side stands
    // far off (code 0) unless a case places him.
    const Case cases[] = {
        {"the nearest suitable", 9113, {{3, 17, 3000}, {4, 19, 2000}, {5, 9, 2500}}, 4},
        {"a keeper code is passed over", 9113, {{3, 0, 500}, {4, 17, 3000}, {5, 1, 900}}, 4},
        {"a code above 26 is passed over", 9113, {{3, 27, 500}, {4, 26, 9000}, {5, 17, 3000}}, 5},
        {"a back waits for the top level", 9113, {{3, 7, 500}, {4, 24, 3000}, {5, 2, 800}}, 4},
        {"z > 0: codes 8, 10, 11, 15, 16, 20, 22, 23 sit out", 9113, {{3, 8, 500}, {4, 23, 900}, {5, 9, 3000}}, 5},
        {"z < 0: codes 9, 13, 14, 18, 19, 21, 25, 26 sit out", -9113, {{3, 9, 500}, {4, 26, 900}, {5, 8, 3000}}, 5},
        {"a flank code pays 4/3 and 2048", 9113, {{3, 12, 3000}, {4, 17, 6047}, {5, 0, 100}}, 4},
        {"equal costs go to the lower id", 9113, {{3, 0, 100}, {4, 17, 4714}, {5, 12, 2000}}, 4},
        {"nobody suitable: the focus player", 9113, {{3, 0, 500}, {4, 30, 900}, {5, 3, 3000}}, 10},
    };
    PlayerObject *focus = &motPlayers[10];
    for (const Case &c : cases) {
        for (int id = 1; id <= 22; id++) {
            PlayerObject *q = &motPlayers[id];
            q->outfield = id == 1 || id == 12 ? 0 : 30;
            q->posX = q->side ? 12000.0f : -12000.0f;
            q->posZ = float(id * 300 - 3000);
        }
        focus->outfield = 30;
        focus->posX = 0.0f;
        focus->posZ = 8000.0f;
        for (const Mate &m : c.mates) {
            PlayerObject *q = &motPlayers[m.id];
            q->outfield = m.code;
            q->posX = focus->posX - m.dx;
            q->posZ = focus->posZ;
        }
        matchState.padFocusId[0][0] = 10;
        matchState.padFocusId[0][1] = 11;
        ballObject.posZ = c.ballZ;
        actPerceptionRefresh(focus, 1);
        mtThrowInTakerChoose(10);
        EXPECT_EQ(matchState.kickerId, c.thrower) << c.what;
        EXPECT_EQ(matchState.secondActorId, c.thrower == 10 ? 11 : 10) << c.what;
    }

    // Side 1 reads the flank the other way round: z > 0 keeps code 8.
    PlayerObject *f1 = &motPlayers[21];
    for (int id = 13; id <= 22; id++)
        motPlayers[id].outfield = 30;
    motPlayers[14].outfield = 8;
    motPlayers[14].posX = f1->posX + 700;
    motPlayers[14].posZ = f1->posZ;
    motPlayers[15].outfield = 9;
    motPlayers[15].posX = f1->posX + 300;
    motPlayers[15].posZ = f1->posZ;
    matchState.padFocusId[1][0] = 21;
    matchState.padFocusId[1][1] = 14;
    ballObject.posZ = 9113;
    actPerceptionRefresh(f1, 1);
    mtThrowInTakerChoose(21);
    EXPECT_EQ(matchState.kickerId, 14);
    EXPECT_EQ(matchState.secondActorId, 21) << "the partner is the focus player who does not throw";

    // At the top computer level a back is taken when the side may play in
    // its own half.
    for (int inOwnHalf : {0, 1}) {
        static int s_inOwnHalf;
        s_inOwnHalf = inOwnHalf;
        MtTeamAiService team = mtTeamAi;
        team.aiLevel = [] { return int32_t(5); };
        mtTeamAiServiceSet(&team);
        MtAiSupportService sup = mtAiSup;
        sup.playInOwnHalf = [](const PlayerObject *) { return int32_t(s_inOwnHalf); };
        mtAiSupportServiceSet(&sup);
        for (int id = 2; id <= 11; id++)
            motPlayers[id].outfield = 30;
        motPlayers[3].outfield = 7;
        motPlayers[3].posX = focus->posX - 500;
        motPlayers[3].posZ = focus->posZ;
        motPlayers[4].outfield = 17;
        motPlayers[4].posX = focus->posX - 3000;
        motPlayers[4].posZ = focus->posZ;
        matchState.padFocusId[0][0] = 10;
        matchState.padFocusId[0][1] = 3;
        actPerceptionRefresh(focus, 1);
        mtThrowInTakerChoose(10);
        EXPECT_EQ(matchState.kickerId, inOwnHalf ? 3 : 4);
        EXPECT_EQ(matchState.secondActorId, inOwnHalf ? 10 : 3) << "the nearer of the two focus players";
        mtAiSupportServiceSet(nullptr);
        mtTeamAiServiceSet(nullptr);
    }
}

// A long throw asks the boards 640 straight out toward the thrower's
// touchline: boards that near leave no room for the run-up (motion 59),
// otherwise he runs up (60); the other kinds throw from the hold (61).
TEST_F(Restart, LongThrowRunsUpUnlessTheBoardsStandNear)
{
    static float s_from[3], s_by[3], s_boardZ;
    MtBallService svc = mtBallSvc;
    svc.boardsHitTest = [](const float p[3], const float d[3], float *, float *) -> int32_t {
        for (int k = 0; k < 3; k++) {
            s_from[k] = p[k];
            s_by[k] = d[k];
        }
        return std::fabs(p[2] + d[2]) >= s_boardZ ? 2 : 0;
    };
    mtBallServiceSet(&svc);
    struct Case {
        uint8_t kind;
        float z, boardZ;
        int32_t motion;
    };
    const Case cases[] = {
        {2, 9113, 9900, 60}, {2, 9113, 9700, 59}, {6, -9113, 9753, 59}, {6, -9113, 9754, 60},
        {0, 9113, 9700, 61}, {4, 9113, 9700, 61},  {5, -9113, 9700, 61},
    };
    PlayerObject *t = &motPlayers[5];
    for (const Case &c : cases) {
        t->posX = 3000;
        t->posZ = c.z;
        t->act.kickKind = c.kind;
        s_boardZ = c.boardZ;
        s_by[2] = 0;
        EXPECT_EQ(mtThrowInMotion(t), c.motion) << int(c.kind) << " " << c.z << " " << c.boardZ;
        if (c.motion == 61)
            continue;
        EXPECT_EQ(s_from[0], 3000.0f);
        EXPECT_EQ(s_from[2], c.z);
        EXPECT_EQ(s_by[0], 0.0f);
        EXPECT_EQ(s_by[2], c.z < 0 ? -640.0f : 640.0f);
    }
    mtBallServiceSet(nullptr);

    // Our venue's side boards (the ball-sized box from |z| 9872) stand 759
    // beyond the throw spot at |z| 9113: a long throw from the spot runs up.
    objReset();
    ASSERT_EQ(objVenueInstallDefault(), SCN_OK);
    t->act.kickKind = 2;
    for (float z : {9113.0f, -9113.0f, 9231.0f, 9232.0f}) {
        t->posZ = z;
        EXPECT_EQ(mtThrowInMotion(t), z == 9232.0f ? 59 : 60) << z;
    }
    objReset();
}

// A computer-run receiver waiting with play stopped (state 1 sub-state 48)
// is sent where the computer thrower holding the ball wants him: 1792 in
// front of the thrower.  Not when a controller drives him, nor when the
// thrower does not hold the ball yet, nor outside the throw-in.
TEST_F(Restart, ThrowReceiverWaitingWithPlayStoppedIsSentToTheThrow)
{
    PlayerObject *t = &motPlayers[5], *r = &motPlayers[6];
    struct Case {
        const char *what;
        uint8_t phase, throwerState;
        bool pad;
        bool sent;
    };
    const Case cases[] = {
        {"the throw's receiver", MT_PHASE_THROW_IN, 44, false, true},
        {"a controller drives him", MT_PHASE_THROW_IN, 44, true, false},
        {"the thrower is still walking", MT_PHASE_THROW_IN, 253, false, false},
        {"a free kick", MT_PHASE_FREE_KICK, 44, false, false},
    };
    for (const Case &c : cases) {
        phase(c.phase, 9);
        t->posX = 2000;
        t->posZ = 9113;
        t->facing = 0xC000;   // straight across toward -z
        t->actState = c.throwerState;
        t->actSub = 5;
        t->padSlot = MOT_NO_PAD;
        t->act.passReceiver = 6;
        matchState.kickerId = 5;
        mtThrowIn.throwerId = 5;
        slot(0, 0, 0, 0);
        mtPadSlots[0].actor = c.pad ? 6 : 9;
        r->actState = ACT_ST_FREE_RUN;
        r->actSub = 48;
        r->posX = r->targetX = -3000;
        r->posZ = r->targetZ = 4000;
        mtActionStateRun(r);
        float x = c.sent ? 2000.0f + float(mtCosMul(0xC000, 1792)) : -3000.0f;
        float z = c.sent ? 9113.0f + float(mtSinMul(0xC000, 1792)) : 4000.0f;
        EXPECT_EQ(r->targetX, x) << c.what;
        EXPECT_EQ(r->targetZ, z) << c.what;
    }
}

TEST_F(Restart, AimLimitHoldsFortyEightDegreesOfStraightAcross)
{
    PlayerObject *t = &motPlayers[5];
    t->posX = 0;
    t->posZ = 9113;
    int32_t across = mtAngleTo(0, 9113, 0, 0);
    EXPECT_EQ(mtThrowInAimLimit(t, across + 1000), across + 1000);
    EXPECT_EQ(mtThrowInAimLimit(t, across + 12000), int32_t(float(across) + 8738.13f) & 0xffff);
    EXPECT_EQ(mtThrowInAimLimit(t, across - 12000), int32_t(float(across) - 8738.13f) & 0xffff);
}

TEST_F(Restart, InjuryStopsAndBenchPlaces)
{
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

}  // namespace

namespace {


class Wall : public ActorTest {};

TEST_F(Wall, EntryWaitsByTheBallsDistanceFromGoal)
{
    PlayerObject *p = &motPlayers[15];   // side 1 defends the goal at +13465
    struct Case {
        float ballX;
        int lo, hi;
    };
    const Case cases[] = {{13465.0f - 7680.0f, 0, 3}, {0.0f, 0, 3}, {13465.0f - 100.0f, 19, 22}, {13465.0f, 20, 23}};
    for (const Case &c : cases) {
        for (int i = 0; i < 8; i++) {
            ballObject.posX = c.ballX;
            ballObject.posZ = 0;
            mtWallEnter(p);
            EXPECT_EQ(p->actState, 53);
            EXPECT_EQ(p->actSub, 2);
            EXPECT_GE(p->waitFrames, c.lo) << c.ballX;
            EXPECT_LE(p->waitFrames, c.hi) << c.ballX;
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

}  // namespace

namespace {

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

}  // namespace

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
