// The throw-in: its speeds and lifts, the aim and the receiver, the thrower's
// choice and run-up, and the flags and crowding around the throw.
#include "prg/match/services/svc_camera.h"
#include "prg/motion/actor.h"
#include "tests/match/restart/restart_fixture.h"

namespace {

uint32_t s_camFlags;
int s_camResets, s_drillEntries;
uint32_t testCamFlags() { return s_camFlags; }
void testCamReset() { s_camResets++; }
int32_t testDrillEnter()
{
    s_drillEntries++;
    return 1;
}

// The end of the throw-in's wait: after the fade-out the match camera gives
// up a shot of its own, and in a set-piece drill the ball placement may
// take over instead of the injury step.
TEST_F(Restart, ThrowInWaitEndsTheCamerasShotAndMayHandOverToTheDrill)
{
    MtCameraService cam{};
    cam.matchControlFlags = testCamFlags;
    cam.matchReset = testCamReset;
    mtCameraServiceSet(&cam);
    struct Case {
        uint32_t flags;
        uint32_t matchType;
        int resets, entries;
        uint8_t step;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 2},
        {4, 0, 1, 0, 2},
        {0, 5, 0, 1, 1},   // training kind 0: the drill's placement
    };
    for (const Case &c : cases) {
        phase(MT_PHASE_THROW_IN, 1);
        gameSettings.matchType = c.matchType;
        gameSettings.trainingKind = 0;
        matchHandlers.trainingPlaceEnter = testDrillEnter;
        matchState.restartDelay = 0;
        matchState.stoppageFrames = 0;
        s_camFlags = c.flags;
        s_camResets = s_drillEntries = 0;
        for (int f = 0; f < 40 && mtPhaseGet(MT_LEVEL_STEP) == 1 && s_drillEntries == 0; f++)
            mtPhaseThrowIn();
        EXPECT_EQ(s_camResets, c.resets) << "flags " << c.flags << " type " << c.matchType;
        EXPECT_EQ(s_drillEntries, c.entries) << "flags " << c.flags << " type " << c.matchType;
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), c.step) << "flags " << c.flags << " type " << c.matchType;
    }
    matchHandlers.trainingPlaceEnter = nullptr;
    gameSettings.matchType = 0;
    s_camFlags = 0;
    mtCameraServiceSet(nullptr);
}

// Held the same way the aim drifts faster each frame, (count + 4) x 32 with
// the count up to 8; the other way it starts again from 4 x 32.
TEST_F(Restart, AimDriftSpeedsUpWhileHeldOneWay)
{
    PlayerObject *t = &motPlayers[5];
    t->posX = 0.0f;
    t->posZ = 8600.0f;
    matchState.stoppageZ = 8600.0f;
    t->facing = uint16_t(mtAngleTo(0.0f, 8600.0f, 0.0f, 0.0f));
    mtThrowIn.throwFlags = 0;
    mtThrowIn.driftCount = 0;
    const struct {
        uint32_t bits;
        int32_t turn;
    } frames[] = {{8, 160}, {8, 192}, {8, 224}, {2, -128}, {2, -160}, {0, 0}};
    for (const auto &f : frames) {
        uint16_t before = t->facing;
        matchState.curDirBits = f.bits;
        mtThrowInAimDrift(t);
        EXPECT_EQ(int16_t(uint16_t(t->facing - before)), f.turn) << "bits " << f.bits;
    }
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
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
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

// The computer thrower turns toward a receiver more than 12 degrees off his
// facing, through the pad's aim drift and on either touchline; within 12
// degrees he holds still.
TEST_F(ThrowInAim, ComputerThrowerTurnsTowardHisReceiverThroughTheDrift)
{
    struct Case {
        float receiverX;
        bool turns;
    };
    const Case cases[] = {{1000.0f, true}, {-1000.0f, true}, {700.0f, true}, {300.0f, false}, {0.0f, false}};
    for (float s : {1.0f, -1.0f}) {
        for (const Case &c : cases) {
            PlayerObject *t = setUp(s);
            standAt(actor(6), c.receiverX, s * 7000.0f, 0);
            matchState.stoppageZ = s * 9113.0f;
            matchState.contactCorrection = 0;
            mtThrowIn.throwFlags = 0;
            mtThrowIn.driftCount = 0;
            mtThrowInCpuAim(t);
            uint32_t bits = t->inputHeld & MT_PAD_DIR_MASK;
            EXPECT_EQ(t->act.stateCount == 255, !c.turns) << s << " " << c.receiverX;
            EXPECT_EQ(bits != 0, c.turns) << s << " " << c.receiverX;
            if (!c.turns)
                continue;
            int32_t toReceiver = mtAngleTo(t->posX, t->posZ, c.receiverX, s * 7000.0f);
            int32_t before = mtAngleDiff(t->facing, toReceiver);
            matchState.curDirBits = bits;
            mtThrowInAimDrift(t);
            EXPECT_LT(mtAngleDiff(t->facing, toReceiver), before) << s << " " << c.receiverX;
        }
    }
    // The window's edge: 2184 off the facing is still within it.
    for (int32_t off : {2184, 2185, -2184, -2185}) {
        PlayerObject *t = setUp(1.0f);
        matchState.stoppageZ = 9113.0f;
        matchState.contactCorrection = 0;
        t->facing = uint16_t(mtAngleTo(t->posX, t->posZ, 1000.0f, 7000.0f) - off);
        mtThrowInCpuAim(t);
        EXPECT_EQ(t->act.stateCount == 255, std::abs(off) == 2184) << off;
    }
}

// The computer thrower's turn is the pitch's own: one frame of his hold
// turns him toward his receiver under every camera view, not only under
// the side view that turns no pad direction.
TEST_F(ThrowInAim, ComputerThrowerTurnsTowardHisReceiverUnderEveryView)
{
    static uint16_t s_orient;
    static MtFlowService flow{};
    flow.viewOrient = [] { return s_orient; };
    mtFlowServiceSet(&flow);
    for (uint16_t orient : {uint16_t(0x4000), uint16_t(0), uint16_t(0x8000)}) {
        s_orient = orient;
        PlayerObject *t = setUp(1.0f);
        phase(MT_PHASE_THROW_IN);
        t->padSlot = MOT_NO_PAD;
        t->inputPressed = 0;
        t->actState = ACT_ST_THROW_IN;
        t->actSub = 5;
        matchState.stoppageZ = 9113.0f;
        matchState.contactCorrection = 0;
        mtThrowIn.throwFlags = 0;
        mtThrowIn.driftCount = 0;
        motStart(t->motion.get(), MOT_ID_STAND, 0.0f);
        int32_t toReceiver = mtAngleTo(t->posX, t->posZ, 1000.0f, 7000.0f);
        int32_t before = mtAngleDiff(t->facing, toReceiver);
        actStateThrowIn(t);
        EXPECT_LT(mtAngleDiff(t->facing, toReceiver), before) << orient;
    }
    mtFlowServiceSet(nullptr);
}

// A pad thrower who chose a short throw keeps aiming at his receiver while
// he holds the ball: the receiver moves, the aim follows.  One who chose a
// stick throw keeps his stick's aim.
TEST_F(ThrowInAim, PadThrowerKeepsAimingAfterHeChose)
{
    PlayerObject *t = setUp(1.0f);
    phase(MT_PHASE_THROW_IN);
    t->padSlot = 0;
    t->actState = ACT_ST_THROW_IN;
    t->actSub = 5;
    t->act.kickKind = 0;
    mtThrowIn.throwFlags = 1;
    for (float rx : {1000.0f, -1500.0f}) {
        standAt(actor(6), rx, 7000.0f, 0);
        // One frame of the standing hold, still short of the throw.
        motStart(t->motion.get(), MOT_ID_STAND, 0.0f);
        t->act.scratchByteC = 0;
        t->actSub = 5;
        actStateThrowIn(t);
        EXPECT_EQ(t->actSub, 5) << rx;
        EXPECT_EQ(t->targetFacing, uint16_t(mtThrowInAimLimit(t, mtAngleTo(0.0f, 9113.0f, rx, 7000.0f)))) << rx;
    }
    // A stick throw keeps the aim its stick set.
    for (uint8_t kind : {5, 6}) {
        t->act.kickKind = kind;
        t->targetFacing = 0xD000;
        motStart(t->motion.get(), MOT_ID_STAND, 0.0f);
        t->act.scratchByteC = 0;
        t->actSub = 5;
        actStateThrowIn(t);
        EXPECT_EQ(t->targetFacing, 0xD000) << int(kind);
    }
}

// A pad thrower holding the kick button throws kind 6 along his first stick
// once it points into the pitch; the block bit, an outward stick or only the
// second stick pointing in leave the throw undecided.
TEST_F(ThrowInAim, KickButtonThrowsAlongTheFirstStick)
{
    struct Case {
        const char *what;
        uint32_t held;
        bool moveIn, auxIn;
        bool decided;
    };
    const Case cases[] = {
        {"kick button, first stick in", 0x40, true, false, true},
        {"kick button with the block bit", 0x40 | 0x8000, true, true, false},
        {"no button", 0, true, true, false},
        {"kick button, first stick out", 0x40, false, true, false},
    };
    uint8_t prompt = gameSettings.restartPrompt;
    gameSettings.restartPrompt = 1;
    for (const Case &c : cases) {
        PlayerObject *t = setUp(1.0f);
        phase(MT_PHASE_THROW_IN);
        t->padSlot = 0;
        t->actState = ACT_ST_THROW_IN;
        t->actSub = 5;
        t->act.kickKind = 0;
        t->act.scratchByteC = 0;
        t->inputHeld = c.held;
        t->inputPressed = 0;
        mtThrowIn.throwFlags = 0;
        matchState.stoppageZ = 9113.0f;
        motStart(t->motion.get(), MOT_ID_STAND, 0.0f);
        int32_t across = mtAngleTo(t->posX, t->posZ, t->posX, 0.0f);
        uint16_t in = uint16_t(across - mtAngleToView(0));
        mtPadSticks.move[0].angle = c.moveIn ? in : uint16_t(in + 0x8000);
        mtPadSticks.aux[0].angle = c.auxIn ? in : uint16_t(in + 0x8000);
        actStateThrowIn(t);
        EXPECT_EQ((mtThrowIn.throwFlags & 1) != 0, c.decided) << c.what;
        EXPECT_EQ(t->act.kickKind, c.decided ? 6 : 0) << c.what;
        if (c.decided) {
            EXPECT_EQ(t->targetFacing, uint16_t(mtThrowInAimLimit(t, across))) << c.what;
        }
    }
    gameSettings.restartPrompt = prompt;
    mtPadSticks = PadSticks{};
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

// While the thrower throws, the match's contact frame is his clip's release
// in half-frames, as a kick's is, so that whoever reads it after the throw
// reads this clip's and not the last kick's.
TEST_F(Restart, ThrowingPublishesTheReleaseAsTheContactFrame)
{
    phase(MT_PHASE_IN_PLAY);
    PlayerObject *t = actor(5);
    motStart(t->motion.get(), MOT_ID_STAND, 0.0f);
    t->motion->record.keyFrame = 37;
    t->actState = ACT_ST_THROW_IN;
    t->actSub = 6;
    matchState.contactFrame = 0xab;
    actStateThrowIn(t);
    EXPECT_EQ(matchState.contactFrame, 74);
}

// After the throw the thrower waits out his 40 frames: on the pitch he turns
// on the spot toward the ball; beyond |z| 8601 he runs back straight across
// at 6400 - 12 x tiredness with his target 16 frames of velocity ahead; at
// 0 he goes back to play.
TEST_F(Restart, ThrowerAfterTheThrowTurnsOnThePitchOrRunsBackOnto)
{
    const struct {
        float z;
        uint8_t wait;
        bool runs, leaves;
    } cases[] = {{8600, 9, false, false}, {-8600, 9, false, false}, {8601, 9, true, false},
                 {-9000, 9, true, false}, {8600, 0, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "z " << c.z << " wait " << int(c.wait));
        phase(MT_PHASE_IN_PLAY);
        PlayerObject *t = actor(5);
        motStart(t->motion.get(), MOT_ID_STAND, 0.0f);
        t->actState = ACT_ST_THROW_IN;
        t->actSub = 7;
        t->waitFrames = c.wait;
        t->posX = 2000.0f;
        t->posZ = c.z;
        t->velX = 10.0f;
        t->velZ = -20.0f;
        t->speed = 0;
        t->tiredness = 10;
        t->facing = t->heading = 0x4000;
        t->ballAngle = 0x8000;
        t->targetX = t->targetZ = 0.0f;
        actStateThrowIn(t);
        EXPECT_EQ(t->actState, c.leaves ? ACT_ST_RUN_TO_TARGET : ACT_ST_THROW_IN);
        EXPECT_EQ(t->speed, c.runs ? 6400 - 120 : 0);
        EXPECT_EQ(t->targetX, c.runs ? 2000.0f + 160.0f : 0.0f);
        EXPECT_EQ(t->targetZ, c.runs ? c.z - 320.0f : 0.0f);
        if (c.runs) {
            EXPECT_EQ(t->heading, uint16_t(mtAngleTo(2000.0f, c.z, 2000.0f, 0.0f)));
        } else if (!c.leaves) {
            EXPECT_NE(t->facing, 0x4000);
        }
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
    // Anyone standing off the pitch, beyond |z| 8857, crowds it too.
    for (float z : {8857.0f, -8857.0f, 8856.0f}) {
        standAt(actor(7), -6000.0f, z, 0);
        EXPECT_EQ(mtThrowInSpotCrowded(), z != 8856.0f ? 1 : 0) << z;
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
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *q = &motPlayers[id];
            q->outfield = motIsKeeperId(id) ? 0 : 30;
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
    for (int id = 13; id < MOT_ACTOR_COUNT; id++)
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
    matchState.lastHandler = 255;
    mtThrowInTakerChoose(21);
    EXPECT_EQ(matchState.kickerId, 14);
    EXPECT_EQ(matchState.lastHandler, 14) << "the named thrower has charge of the ball";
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
        for (int id = 2; id <= MOT_SIDE0_LAST; id++)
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

// Waiting for the thrower: once he stands ready at a clear spot the walk to
// the places drops to one restart frame a step.  His partner holds the throw
// while one of three cones from him toward the thrower finds a player (width
// 16 as far as the thrower, 32 within 1536, 48 within 768), unless nobody on
// the pitch moves; a partner whose sub-state word is 253 holds it too.
TEST_F(Restart, ThrowInWaitsForThePartnersLaneUnlessEveryoneStandsStill)
{
    static std::vector<std::string> s_cones;
    static int32_t s_findsWidth;   // the cone width that finds a player (0: none)
    MtCpuAiService ai = mtCpuAi;
    ai.countInCone = [](const PlayerObject *p, int32_t dir, int32_t w, uint32_t limitSq, int32_t mode) {
        s_cones.push_back(std::to_string(p->id) + " " + std::to_string(dir & 0xffff) + " " + std::to_string(w) +
                          " " + std::to_string(limitSq) + " " + std::to_string(mode));
        return w == s_findsWidth ? 1 : 0;
    };
    mtCpuAiServiceSet(&ai);
    const std::string toThrower = "6 " + std::to_string(mtAngleTo(0.0f, 7113.0f, 0.0f, 9113.0f) & 0xffff) + " ";
    const std::vector<std::string> cones = {toThrower + "16 4000000 1", toThrower + "32 2359296 1",
                                            toThrower + "48 589824 1"};
    struct Case {
        const char *what;
        uint8_t partner, partnerSub;
        int32_t findsWidth;
        bool someoneMoves, ready;
        size_t conesMade;   // cone tests of each restart frame, in the order above
    } cases[] = {
        {"no partner", MT_NO_ACTOR, 25, 16, true, true, 0},
        {"the lane clear", 6, 25, 0, true, true, 3},
        {"a player in the narrow cone", 6, 25, 16, true, false, 1},
        {"a player in the middle cone", 6, 25, 32, true, false, 2},
        {"a player in the wide cone", 6, 25, 48, true, false, 3},
        {"a player in the cone but nobody moves", 6, 25, 16, false, true, 0},
        {"the partner's sub-state word 253", 6, ACT_ST_SCENE_WALK, 0, true, false, 0},
    };
    for (const Case &c : cases) {
        phase(MT_PHASE_THROW_IN, 5);
        stoppage(0.0f, 9500.0f);
        // Everyone holds where he stands (his target over 256 units off, so
        // that he stays in the hold: near it he would walk on).
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = actor(id);
            standAt(p, -6000.0f + 500.0f * float(id), 0.0f, 0);
            p->actState = ACT_ST_SCENE_WALK;
            p->actSub = 25;
            p->targetX = p->posX;
            p->targetZ = p->posZ + 300.0f;
            p->speed = 0;
            p->match.restartPlaced = 1;
        }
        PlayerObject *t = actor(5), *partner = actor(6);
        standAt(t, 0.0f, 9113.0f, 0);
        standAt(partner, 0.0f, 7113.0f, 0);
        for (PlayerObject *p : {t, partner}) {
            p->targetX = p->posX;
            p->targetZ = p->posZ - 300.0f;
        }
        // The partner waits at his place, watching.
        partner->actState = ACT_ST_WATCH;
        partner->actSub = c.partnerSub;
        actor(9)->speed = c.someoneMoves ? 6000 : 0;   // slowing, still moving three frames on
        matchState.kickerId = 5;
        matchState.secondActorId = c.partner;
        mtRestartWaitReset();
        mtRestartFramesPerStepSet(3);
        s_findsWidth = c.findsWidth;
        s_cones.clear();
        mtThrowInWaitTaker();
        EXPECT_EQ(mtRestartFramesPerStep(), c.ready ? 1 : 3) << c.what;
        std::vector<std::string> want;
        for (int frame = 0; frame < (c.ready ? 1 : 3); frame++)
            want.insert(want.end(), cones.begin(), cones.begin() + long(c.conesMade));
        EXPECT_EQ(s_cones, want) << c.what;
    }
    mtCpuAiServiceSet(nullptr);
}

}  // namespace
