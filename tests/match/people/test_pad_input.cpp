// Controller input: stick records, view rotation, and the input words a
// controller gives a player.
#include "tests/match/actor_fixture.h"

namespace {

uint16_t g_orient = 0x4000;
int32_t  g_analogOff;
uint16_t testOrient() { return g_orient; }
int32_t  testAnalogOff(int32_t) { return g_analogOff; }

class PadInput : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        g_orient = 0x4000;
        g_analogOff = 0;
        MtFlowService svc = {};
        svc.viewOrient = testOrient;
        svc.portAnalogOff = testAnalogOff;
        mtFlowServiceSet(&svc);
    }
    // Sets port's movement stick bytes (minus x, plus x, minus z, plus z)
    // and reads the sticks.
    static void stick(int port, uint8_t mx, uint8_t px, uint8_t mz, uint8_t pz)
    {
        uint8_t *b = matchPadInput[port].buttons;
        b[8] = mx;
        b[9] = px;
        b[10] = mz;
        b[11] = pz;
        mtPadSticksRead();
    }
};

}  // namespace

TEST_F(PadInput, StickDeadZoneAngleStrengthAndBits)
{
    const struct {
        uint8_t  mx, px, mz, pz;
        uint16_t angle;
        uint8_t  strength, bits;
    } cases[] = {
        {0, 24, 0, 24, 0, 0, 0},           // inside the dead zone on both axes
        {24, 0, 24, 0, 0, 0, 0},
        {0, 25, 0, 0, 0x0000, 1, 2},       // 25 on one axis is a direction
        {25, 0, 0, 0, 0x8000, 1, 8},
        {0, 0, 200, 0, 0x4000, 8, 1},      // strength 200 / 16 capped at 8
        {0, 0, 0, 96, 0xC000, 6, 4},
        {0, 100, 0, 100, 0xE000, 8, 6},    // diagonal +x +z
        {40, 90, 0, 0, 0x0000, 5, 2},      // the plus byte wins over the minus byte
    };
    for (const auto &c : cases) {
        stick(0, c.mx, c.px, c.mz, c.pz);
        const PadStick &s = mtPadSticks.move[0];
        EXPECT_EQ(s.angle, c.angle) << int(c.mx) << "," << int(c.px) << "," << int(c.mz) << "," << int(c.pz);
        EXPECT_EQ(s.strength, c.strength);
        EXPECT_EQ(s.dirBits, c.bits);
    }
    // The second stick reads bytes 12-15 the same way.
    matchPadInput[5].buttons[13] = 60;
    mtPadSticksRead();
    EXPECT_EQ(mtPadSticks.aux[5].dirBits, 2);
    EXPECT_EQ(mtPadSticks.move[5].dirBits, 0);
}

TEST_F(PadInput, ViewRotationOfBitsAndAngles)
{
    const struct {
        uint16_t orient;
        uint32_t bitsIn, bitsOut;
        int32_t  angleIn, angleOut;
    } cases[] = {
        {0x0000, 1, 2, 0x4000, 0x0000},
        {0x0000, 8, 1, 0x8000, 0x4000},
        {0x0000, 0x1003, 0x1006, 0x2000, 0xE000},   // buttons pass unchanged
        {0x8000, 1, 8, 0x0000, 0x4000},
        {0x8000, 2, 1, 0xE000, 0x2000},
        {0x8000, 12, 6, 0x4000, 0x8000},
        {0x4000, 9, 9, 0x1234, 0x1234},             // any other orientation: unchanged
        {0x1000, 4, 4, 0xC000, 0xC000},
    };
    for (const auto &c : cases) {
        g_orient = c.orient;
        EXPECT_EQ(mtPadBitsToView(c.bitsIn), c.bitsOut) << c.orient << " " << c.bitsIn;
        EXPECT_EQ(mtAngleToView(c.angleIn), c.angleOut) << c.orient << " " << c.angleIn;
        // The rotated bits and angle agree.
        if ((c.bitsIn & 15) != 0) {
            EXPECT_EQ(mtPadDirAngle(mtPadBitsToView(c.bitsIn)), mtAngleToView(mtPadDirAngle(c.bitsIn)));
        }
    }
}

TEST_F(PadInput, DirectionBitTables)
{
    const uint32_t bits[] = {2, 3, 1, 9, 8, 12, 4, 6};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(mtPadDirAngle(bits[i]), i * 0x2000);
        EXPECT_EQ(mtAngleToDirBits(i * 0x2000 + 0x0FFF), bits[i]);
        EXPECT_EQ(mtAngleToDirBits(i * 0x2000 - 0x1000), bits[i]);
        EXPECT_EQ(mtAngleToPadDirection(i * 0x2000 + 0x1FFE), bits[i]);
    }
    for (uint32_t none : {0u, 5u, 7u, 10u, 11u, 13u, 14u, 15u})
        EXPECT_EQ(mtPadDirAngle(none), 0xFFFF) << none;
    EXPECT_EQ(mtAngleToPadDirection(0xFFFF), 0u);
}

TEST_F(PadInput, ReadPadInputWordsDirectionAndFrozenHold)
{
    PlayerObject *p = actor(8);
    p->padSlot = 3;
    g_orient = 0;
    matchPadInput[3].held = 0x1000;
    matchPadInput[3].pressed = 0x1000;
    stick(3, 0, 0, 0, 90);   // +z: bits 4

    mtPlayerReadPadInput(p);
    EXPECT_EQ(p->inputHeld, 0x1000u);
    EXPECT_EQ(p->inputKept, 0x1000u);
    EXPECT_EQ(p->inputPressed, 0x1000u);
    EXPECT_EQ(matchState.curDirBits, 8u);          // the stick's 4, turned by the view
    EXPECT_EQ(p->stickAngle, 0x8000);              // 0xC000 turned by the view
    EXPECT_EQ(p->stickLevel, 5);

    // The d-pad wins over the stick; analogOff keeps the stick out.
    matchPadInput[3].held = 0x0001;
    mtPlayerReadPadInput(p);
    EXPECT_EQ(matchState.curDirBits, 2u);
    matchPadInput[3].held = 0;
    g_analogOff = 1;
    mtPlayerReadPadInput(p);
    EXPECT_EQ(matchState.curDirBits, 0u);

    // While the replay countdown runs the held word stays frozen, but a
    // press still comes through.
    p->inputKept = 0x0200;
    p->inputReplayFrames = 4;
    matchPadInput[3].held = 0x0402;
    matchPadInput[3].pressed = 0x0400;
    mtPlayerReadPadInput(p);
    EXPECT_EQ(p->inputHeld, 0x0200u);
    EXPECT_EQ(p->inputKept, 0x0200u);
    EXPECT_EQ(p->inputPressed, 0x0400u);

    // The second tick of a displayed frame sees no press.
    gameSettings.tickRan = 1;
    mtPlayerReadPadInput(p);
    EXPECT_EQ(p->inputPressed, 0u);

    // No port: nothing is touched.
    p->padSlot = MOT_NO_PAD;
    p->inputHeld = 0x77;
    mtPlayerReadPadInput(p);
    EXPECT_EQ(p->inputHeld, 0x77u);
}

TEST_F(PadInput, ReadPadFromSlotAndDirectionOnlyButton)
{
    PlayerObject *p = actor(9);
    slot(2, 6, 0, 1);
    mtPadSlots[2].actor = 9;
    p->cpuCapable = 2;
    matchPadInput[6].held = 0x2000;
    matchPadInput[6].pressed = 0x2000;
    stick(6, 0, 80, 0, 0);   // +x: bits 2, or-ed into a word without direction

    mtPlayerReadPad(p);
    EXPECT_EQ(p->padSlot, 6);
    EXPECT_EQ(p->cpuCapable, 0);
    EXPECT_EQ(p->inputHeld, 0x2002u);
    EXPECT_EQ(p->inputPressed, 0x2000u);
    EXPECT_EQ(matchState.curDirBits, 2u);

    // Under an end view the movement stick's angle is turned, the second
    // stick's and the direction bits are not.
    g_orient = 0;
    matchPadInput[6].buttons[13] = 60;   // second stick +x: angle 0
    mtPadSticksRead();
    mtPlayerReadPad(p);
    EXPECT_EQ(p->stickAngle, 0xC000);
    EXPECT_EQ(p->stick2Angle, 0x0000);
    EXPECT_EQ(matchState.curDirBits, 2u);
    g_orient = 0x4000;

    // Holding 0x8000 reduces the input to its direction.
    matchPadInput[6].held = 0x8000 | 0x2000 | 0x8;
    mtPlayerReadPad(p);
    EXPECT_EQ(p->inputHeld, 0x8u);
    EXPECT_EQ(p->inputPressed, 0u);

    // A computer slot marks the player computer-driven and counts the
    // stoppage while the line-up changes.
    mtPadSlots[2].port = MT_PAD_CPU_PORT;
    gameSettings.lineupChanged = 1;
    matchState.stoppageFrames = 3;
    mtPlayerReadPad(p);
    EXPECT_EQ(p->cpuCapable, 2);
    EXPECT_EQ(matchState.stoppageFrames, 4);
}

TEST_F(PadInput, FacingAimAndStickAimTest)
{
    PlayerObject *p = actor(10);
    p->facing = 0x1234;
    matchState.curDirBits = 0;
    EXPECT_EQ(mtPlayerFacing(p), 0x1234);
    EXPECT_EQ(mtPlayerFacingOctant(p), 0x2000);
    // In motions 33, 34, 588 and 589 the motion's own direction stands in.
    p->motionDir = 0x1111;
    for (uint16_t m : {33, 34, 588, 589, 35}) {
        p->motion->motionId = m;
        EXPECT_EQ(mtPlayerFacingOctant(p), m == 35 ? 0x2000 : 0x1111) << m;
    }
    matchState.curDirBits = 4;
    EXPECT_EQ(mtPlayerFacing(p), 0xC000);
    EXPECT_EQ(mtPlayerFacingOctant(p), 0xC000);

    // Aim: the stick's own bytes when they are deflected.
    slot(1, 2, 0, 1);
    mtPadSlots[1].actor = 10;
    p->cpuCapable = 0;
    EXPECT_EQ(mtPlayerAimAngle(p), 0xC000);
    matchPadInput[2].buttons[8] = 100;   // minus x
    EXPECT_EQ(mtPlayerAimAngle(p), 0x0000);   // angle of (100 - 0, 0 - 0)
    // Only the view of orientation 0 turns the stick's own angle.
    for (uint16_t orient : {0x0000, 0x8000}) {
        g_orient = orient;
        EXPECT_EQ(mtPlayerAimAngle(p), orient == 0 ? 0xC000 : 0x0000) << orient;
    }
    g_orient = 0x4000;
    p->cpuCapable = 2;
    EXPECT_EQ(mtPlayerAimAngle(p), 0x1234);

    // The strongest stick so far wins; a weaker one or a wide angle fails.
    matchState.aimStickBest = 0;
    p->stickLevel = 4;
    p->stickAngle = 0x4000;
    EXPECT_EQ(mtStickAimTest(p, 0x4000 + 31 * 256), 1);
    EXPECT_EQ(matchState.aimStickBest, 4);
    EXPECT_EQ(mtStickAimTest(p, 0x4000 + 32 * 256), 0);
    p->stickLevel = 3;
    EXPECT_EQ(mtStickAimTest(p, 0x4000), 0);
    // An equal strength still passes; a centred stick never does.
    p->stickLevel = 4;
    EXPECT_EQ(mtStickAimTest(p, 0x4000), 1);
    p->stickLevel = 0;
    matchState.aimStickBest = 0;
    EXPECT_EQ(mtStickAimTest(p, 0x4000), 0);
}

TEST_F(PadInput, TickCopiesPortsAndReadsSticks)
{
    mtPadPorts[4].held = 0x11;
    mtPadPorts[4].buttons[11] = 200;
    mtMatchTick();
    EXPECT_EQ(matchPadInput[4].held, 0x11u);
    EXPECT_EQ(mtPadSticks.move[4].dirBits, 4);
    mtPadPorts[4] = MatchPadInput{};
}

// In the free view (camera kind 12, orientation 0x4000) the pad directions are
// screen directions turned by the camera's heading, or by the player's facing
// when the first assigned slot's actor owns the ball; the second stick turns
// by the heading too.
TEST_F(PadInput, FreeViewTurnsDirectionsByTheCameraHeading)
{
    static float s_tx, s_tz;
    MtFlowService svc = {};
    svc.viewOrient = testOrient;
    svc.portAnalogOff = testAnalogOff;
    svc.viewEyeTarget = [](float eye[3], float target[3]) {
        eye[0] = eye[1] = eye[2] = 0.0f;
        target[0] = s_tx;
        target[1] = 0.0f;
        target[2] = s_tz;
    };
    mtFlowServiceSet(&svc);
    MtCameraService cam{};
    cam.kindGet = [] { return uint8_t(12); };
    mtCameraServiceSet(&cam);

    PlayerObject *p = actor(7);
    slot(0, 2, 0, 1);
    mtPadSlots[0].actor = 7;
    const struct {
        float    tx, tz;      // camera target seen from the eye at the centre
        bool     owns;        // the first slot's actor owns the ball: base on his facing
        uint16_t facing;
        uint32_t held, bits;
    } cases[] = {
        {100, 0, false, 0, 1, 2},          // heading 0: up runs along +x
        {100, 0, false, 0, 2, 4},
        {100, 0, false, 0, 8, 1},
        {100, 0, false, 0, 4, 8},
        {100, 0, false, 0, 9, 3},          // a diagonal
        {0, -100, false, 0, 1, 1},         // heading 0x4000: up runs along -z
        {0, -100, false, 0, 0, 0},         // no direction
        {0, -100, true, 0x0F00, 1, 2},     // base on the facing, below the half-octant mark
        {0, -100, true, 0x1000, 1, 3},     // from 0x1000 within the octant: one octant on
    };
    for (const auto &c : cases) {
        s_tx = c.tx;
        s_tz = c.tz;
        matchState.ballOwnerId = c.owns ? 7 : 0;
        p->facing = c.facing;
        p->padSlot = 2;
        matchPadInput[2].held = c.held;
        matchPadInput[2].buttons[13] = 90;   // second stick along +x: angle 0
        mtPadSticksRead();
        mtPlayerReadPadInput(p);
        EXPECT_EQ(matchState.curDirBits, c.bits) << c.tx << "," << c.tz << " held " << c.held;
        // The second stick: its angle plus the heading less a quarter turn.
        uint16_t heading = c.tz < 0 ? 0x4000 : 0;
        EXPECT_EQ(p->stick2Angle, uint16_t(heading - 0x4000));
        // The slot reader takes the same turn.
        mtPlayerReadPad(p);
        EXPECT_EQ(matchState.curDirBits, c.bits) << "slot reader " << c.held;
    }
    mtCameraServiceSet(nullptr);
}

// While the line-up changes the slot reader reduces both words to their
// direction bits and gives no direction.
TEST_F(PadInput, ReadPadWhileTheLineupChanges)
{
    PlayerObject *p = actor(9);
    slot(2, 6, 0, 1);
    mtPadSlots[2].actor = 9;
    matchPadInput[6].held = 0x2004;
    matchPadInput[6].pressed = 0x2004;
    gameSettings.lineupChanged = 1;
    mtPlayerReadPad(p);
    EXPECT_EQ(p->inputHeld, 0x4u);
    EXPECT_EQ(p->inputPressed, 0x4u);
    EXPECT_EQ(matchState.curDirBits, 0u);
    gameSettings.lineupChanged = 0;
}

// A network client plays on port 1 with the local controller of port 0:
// port 0's stick angles and strengths are copied over, on a client only.
TEST_F(PadInput, NetworkClientCopiesPortZerosSticks)
{
    static int32_t s_host;
    MtNetService net{};
    net.isActive = [] { return int32_t(1); };
    net.isHost = [] { return s_host; };
    mtNetServiceSet(&net);
    for (int32_t host : {0, 1}) {
        s_host = host;
        matchPadInput[0].buttons[11] = 200;   // movement stick +z
        matchPadInput[0].buttons[13] = 60;    // second stick +x
        matchPadInput[1].buttons[8] = 100;    // port 1's own movement stick -x
        mtPadSticksRead();
        EXPECT_EQ(mtPadSticks.move[1].angle, host ? 0x8000 : 0xC000) << host;
        EXPECT_EQ(mtPadSticks.move[1].strength, host ? 6 : 8) << host;
        EXPECT_EQ(mtPadSticks.move[1].dirBits, 8) << host;   // bits stay port 1's
        EXPECT_EQ(mtPadSticks.aux[1].strength, host ? 0 : 3) << host;
    }
    mtNetServiceSet(nullptr);
}

// In a training match both readers hand the player to the lesson's input
// filter, which acts in the lessons (training kind 1): a locked lesson
// clears the input read from the pad.
TEST_F(PadInput, TrainingLessonFilterFollowsBothReaders)
{
    const struct {
        uint32_t matchType;
        uint32_t kind;
        bool     cleared;
    } cases[] = {
        {5, 1, true},
        {5, 0, false},   // training, not a lesson
        {0, 1, false},   // not training
    };
    PlayerObject *p = actor(8);
    slot(0, 3, 0, 1);
    mtPadSlots[0].actor = 8;
    matchPadInput[3].held = 0x0402;
    matchPadInput[3].pressed = 0x0400;
    matchState.lessonLock = 1;
    for (const auto &c : cases) {
        gameSettings.matchType = c.matchType;
        gameSettings.trainingKind = c.kind;
        p->padSlot = 3;
        mtPlayerReadPadInput(p);
        EXPECT_EQ(p->inputHeld, c.cleared ? 0u : 0x0402u) << c.matchType << " kind " << c.kind;
        EXPECT_EQ(p->inputPressed, c.cleared ? 0u : 0x0400u) << c.matchType << " kind " << c.kind;
        mtPlayerReadPad(p);
        EXPECT_EQ(p->inputHeld, c.cleared ? 0u : 0x0402u) << "slot reader " << c.matchType;
        EXPECT_EQ(matchState.curDirBits, c.cleared ? 0u : 2u) << "slot reader " << c.matchType;
    }
    matchState.lessonLock = 0;
    gameSettings.matchType = 0;
    gameSettings.trainingKind = 0;
}
