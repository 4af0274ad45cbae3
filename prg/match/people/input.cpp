// Controller input of the match: the per-tick copy of the eight ports, the
// stick records, and the input words a controller gives a player, made
// relative to the camera's view.
#include <cmath>
#include <cstring>

#include "prg/match/act/act.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/geometry.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/core/steps.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"

// Carries controller data through three steps that must run in order: the port records are read
// and copied to matchPadInput, the sticks are worked out from that copy, and a player's read then
// combines both into his input words. The player's read also writes matchState.curDirBits, a
// single value shared by the whole match, so the facing and aim functions answer for the player
// read last. Directions and angles are turned to the camera's view on the way, with a separate
// path for the free view. In training matches a hook filters the result at the end.
MatchPadInput mtPadPorts[MT_PAD_PORTS];
MatchPadInput matchPadInput[MT_PAD_PORTS];
PadSticks     mtPadSticks;

// Holds the port records alone. The stick values are not part of it, so they must be read again
// after a restore.
static MatchPadInput s_backup[MT_PAD_PORTS];
static MtPadPortReader s_portReader;

// Direction bits for the eight octants of a 16-bit angle. Straight directions have one bit, and
// the diagonals between them combine both neighbours.
static const uint8_t s_octantBits[8] = {2, 3, 1, 9, 8, 12, 4, 6};
static const uint8_t kFreeView = 12;

// ---------------------------------------------------------------------------
// Port records.

void mtPadPortReaderSet(MtPadPortReader reader) { s_portReader = reader; }

void mtPadRecordsRead()
{
    // With no reader set, mtPadPorts is copied as it stands, so values placed there by other means
    // are used.
    if (s_portReader)
        for (int32_t port = 0; port < MT_PAD_PORTS; port++)
            s_portReader(port, &mtPadPorts[port]);
    std::memcpy(matchPadInput, mtPadPorts, sizeof matchPadInput);
}
void mtPadInputClear() { std::memset(matchPadInput, 0, sizeof matchPadInput); }
void mtPadInputBackup() { std::memcpy(s_backup, matchPadInput, sizeof s_backup); }
void mtPadInputRestore() { std::memcpy(matchPadInput, s_backup, sizeof matchPadInput); }

void mtPadInputLoad(const MatchPadInput source[MT_PAD_PORTS])
{
    if (source)
        std::memcpy(matchPadInput, source, sizeof matchPadInput);
}

// The tick's entries (steps.h).
void mtPadCopyAll() { mtPadRecordsRead(); }
void mtPadSticksUpdate() { mtPadSticksRead(); }

// One stick from its four button bytes (minus x, plus x, minus z, plus z):
// nothing within 24 on both axes.
static PadStick stickRead(const uint8_t *b)
{
    // When both bytes of an axis are set, the plus side wins.
    int32_t x = b[1] ? b[1] : -b[0];
    int32_t z = b[3] ? b[3] : -b[2];
    PadStick s = {0, 0, 0};
    if (std::abs(x) > 24 || std::abs(z) > 24) {
        int32_t angle = mtAngleTo(0.0f, 0.0f, static_cast<float>(x), static_cast<float>(z));
        // Length in steps of 16, capped at 8: 100 on one axis gives 6, a full 255 gives 15 and so
        // 8. The smallest value past the dead zone, 25, still gives 1, so strength 0 means a stick
        // at rest.
        int32_t strength = static_cast<int32_t>(std::sqrt(static_cast<float>(x * x + z * z))) / 16;
        s.angle = static_cast<uint16_t>(angle);
        s.strength = static_cast<uint8_t>(strength > 8 ? 8 : strength);
        // Half an octant is added so that each direction is centred on its angle: 0x2000 becomes
        // 0x3000, index 1, bits 3.
        s.dirBits = s_octantBits[((angle + 0x1000) & 0xFFFF) >> 13];
    }
    return s;
}

void mtPadSticksRead()
{
    for (int port = 0; port < MT_PAD_PORTS; port++) {
        // Bytes 8 to 11 belong to the movement stick and 12 to 15 to the second one.
        mtPadSticks.move[port] = stickRead(&matchPadInput[port].buttons[8]);
        mtPadSticks.aux[port] = stickRead(&matchPadInput[port].buttons[12]);
    }
    // A network client plays on port 1 with the local controller of port 0.
    if (mtNet.isActive() && !mtNet.isHost()) {
        mtPadSticks.move[1].angle = mtPadSticks.move[0].angle;
        mtPadSticks.move[1].strength = mtPadSticks.move[0].strength;
        mtPadSticks.aux[1].angle = mtPadSticks.aux[0].angle;
        mtPadSticks.aux[1].strength = mtPadSticks.aux[0].strength;
    }
}

// ---------------------------------------------------------------------------
// View rotation.

// Each direction bit turned one step round 1 -> 2 -> 4 -> 8 -> 1 (forward)
// or 1 -> 8 -> 4 -> 2 -> 1.
static uint32_t bitsTurn(uint32_t bits, bool forward)
{
    uint32_t d = bits & MT_PAD_DIR_MASK;
    // The bit pushed out at one end comes back at the other: 9 forward is 18 | 1 = 19, masked to
    // 3.
    uint32_t t = forward ? ((d << 1) | (d >> 3)) : ((d >> 1) | (d << 3));
    return (bits & ~MT_PAD_DIR_MASK) | (t & MT_PAD_DIR_MASK);
}

uint32_t mtPadBitsToView(uint32_t bits)
{
    uint16_t orient = mtFlow.viewOrient();
    if (orient == 0)
        return bitsTurn(bits, true);
    if (orient == 0x8000)
        return bitsTurn(bits, false);
    return bits;
}

// The angle counterpart of mtPadBitsToView, and the two must stay in step. At orientation 0 bits 2
// turn to 4, and angle 0 turns to 0xC000, whose octant also has bits 4.
int32_t mtAngleToView(int32_t angle)
{
    uint16_t orient = mtFlow.viewOrient();
    if (orient == 0)
        return (angle + 0xC000) & 0xFFFF;
    if (orient == 0x8000)
        return (angle + 0x4000) & 0xFFFF;
    return angle & 0xFFFF;
}

static bool freeView() { return mtCam.kindGet() == kFreeView && mtFlow.viewOrient() == 0x4000; }

static bool trainingMatch() { return gameSettings.matchType == 5; }

// In a training match the player actions' training hook filters what the
// controller gave (the lesson's input filter, in the lessons only).
static void trainingFilter(PlayerObject *player)
{
    if (trainingMatch())
        actTrainingInputHook(0, player);
}

// ---------------------------------------------------------------------------
// Input words of a controller-driven player.

uint32_t mtPadPressedWord(const MatchPadInput &rec) { return gameSettings.tickRan ? 0 : rec.pressed; }

// A press by anyone who drives a slot counts here, and port 0 stands in when nobody does.
int32_t mtPadSkipAny()
{
    uint32_t pressed = 0;
    bool driven = false;
    for (const PadSlot &s : mtPadSlots)
        if (s.port < MT_PAD_PORTS) {
            driven = true;
            pressed |= mtPadPressedWord(matchPadInput[s.port]);
        }
    if (!driven)
        pressed = mtPadPressedWord(matchPadInput[0]);
    return (pressed & MT_PAD_SKIP_BUTTON) ? 1 : 0;
}

// The port of the first slot a person drives decides (port 0 when the
// computer drives every slot); in network play the two machines must leave
// together, so no local press counts.
int32_t mtPadSkipRequested()
{
    if (mtNet.isActive())
        return 0;
    uint8_t port = 0;
    for (const PadSlot &s : mtPadSlots)
        if (s.port < MT_PAD_PORTS) {
            port = s.port;
            break;
        }
    return (mtPadPressedWord(matchPadInput[port]) & MT_PAD_SKIP_REQUEST) ? 1 : 0;
}

// Fills the input words from the port already kept in padSlot, which mtPlayerReadPad sets; a port
// out of range leaves the player untouched.
void mtPlayerReadPadInput(PlayerObject *player)
{
    uint8_t port = player->padSlot;
    if (port >= MT_PAD_PORTS)
        return;
    const MatchPadInput &rec = matchPadInput[port];
    uint32_t held = rec.held;
    // While replay frames remain, the held buttons stay as last kept. Presses and sticks still
    // come live from the controller.
    if (player->inputReplayFrames)
        player->inputHeld = player->inputKept;
    else
        player->inputHeld = player->inputKept = held;
    player->inputPressed = mtPadPressedWord(rec);

    const PadStick &move = mtPadSticks.move[port];
    const PadStick &aux = mtPadSticks.aux[port];
    player->stickAngle = static_cast<uint16_t>(mtAngleToView(move.angle));
    player->stickLevel = move.strength;
    player->stick2Angle = static_cast<uint16_t>(mtAngleToView(aux.angle));
    player->stick2Level = aux.strength;

    uint32_t dir = held & MT_PAD_DIR_MASK;
    // The stick gives a direction only when no direction button is held and the port's analog
    // input is not switched off.
    if (dir == 0 && !mtFlow.portAnalogOff(port))
        dir = move.dirBits;
    // The free view works out its own direction from the held buttons, so it gets the plain stick
    // bits and not dir.
    if (freeView())
        mtPadViewDirection(player, move.dirBits);
    else
        matchState.curDirBits = mtPadBitsToView(dir);
    trainingFilter(player);
}

// Finds the slot that drives the player, stores its port and marks him as driven by a person or
// the computer. Unlike mtPlayerReadPadInput it adds the stick's direction to inputHeld and leaves
// curDirBits unturned outside the free view.
void mtPlayerReadPad(PlayerObject *player)
{
    uint8_t s = mtPadSlotDriving(player->id);
    if (s == MT_PAD_NO_SLOT) {
        trainingFilter(player);
        return;
    }
    uint8_t port = mtPadSlots[s].port;
    player->padSlot = port;
    if (port >= MT_PAD_PORTS) {
        // 2 marks a slot without a controller; a person's read sets 0, which mtPlayerAimAngle
        // requires before it uses the stick.
        player->cpuCapable = 2;
        if (gameSettings.lineupChanged)
            matchState.stoppageFrames += 1;
        trainingFilter(player);
        return;
    }
    const MatchPadInput &rec = matchPadInput[port];
    const PadStick &move = mtPadSticks.move[port];
    uint32_t held = rec.held;
    if ((held & MT_PAD_DIR_MASK) == 0)
        held |= move.dirBits;
    player->inputHeld = held;
    matchState.curDirBits = held & MT_PAD_DIR_MASK;
    player->inputPressed = mtPadPressedWord(rec);
    // Stored unturned, because mtPadViewDirection adds the view's angle to it in the free view.
    player->stick2Angle = mtPadSticks.aux[port].angle;
    player->stickAngle = static_cast<uint16_t>(mtAngleToView(move.angle));
    player->stickLevel = move.strength;
    player->cpuCapable = 0;

    // While one of these buttons is held, the player gets directions but no presses.
    if (rec.held & MT_PAD_DIR_ONLY) {
        player->inputHeld &= MT_PAD_DIR_MASK;
        player->inputPressed = 0;
    } else {
        // During a line-up change every button except the directions is dropped, so no action can
        // start from it.
        if (gameSettings.lineupChanged) {
            matchState.curDirBits = 0;
            player->inputHeld &= MT_PAD_DIR_MASK;
            player->inputPressed &= MT_PAD_DIR_MASK;
        }
        if (freeView())
            mtPadViewDirection(player, move.dirBits);
    }
    trainingFilter(player);
}

// Screen angle of pad directions in the free view.
static int32_t screenAngle(uint32_t d)
{
    // Opposite directions held together, such as 5, match no case and give 0.
    switch (d) {
    case 9: return 0x2000;
    case 12: return 0x6000;
    case 6: return 0xA000;
    case 3: return 0xE000;
    case 1: return 0x0000;
    case 8: return 0x4000;
    case 4: return 0x8000;
    case 2: return 0xC000;
    default: return 0;
    }
}

static bool firstSlotActorOwnsBall()
{
    // Only the first slot in use decides, even if a later slot's player has the ball.
    for (const PadSlot &slot : mtPadSlots)
        if (slot.port != MT_PAD_FREE)
            return slot.actor == matchState.ballOwnerId && slot.actor != MT_NO_ACTOR;
    return false;
}

// Sets curDirBits for the free view by adding the pad's direction to a base angle and rounding to
// an octant. It also turns stick2Angle on from its present value, so the caller must store a fresh
// angle before each call.
void mtPadViewDirection(PlayerObject *player, uint32_t stickBits)
{
    uint8_t port = player->padSlot;
    uint32_t held = port < MT_PAD_PORTS ? matchPadInput[port].held : 0;
    uint32_t d = held & MT_PAD_DIR_MASK;
    if (d == 0 && port < MT_PAD_PORTS && !mtFlow.portAnalogOff(port))
        d = stickBits & MT_PAD_DIR_MASK;

    float eye[3], target[3];
    mtFlow.viewEyeTarget(eye, target);
    int32_t h = mtAngleTo(eye[0], eye[2], target[0], target[2]);
    // With the ball at the first slot's player, directions are relative to the way this player
    // faces; otherwise they follow the camera's line of sight.
    int32_t base = firstSlotActorOwnsBall() ? player->facing : h;
    int32_t v = screenAngle(d) + base;
    // Rounds to the nearest octant by stepping up when the remainder is half or more. 0x3400 has
    // remainder 0x1400, so it becomes 0x5400, then 0x9400 with the quarter turn: index 4, bits 8.
    if ((v & 0x1F00) >= 0x1000)
        v += 0x2000;
    v += 0x4000;
    uint32_t b = s_octantBits[(v & 0xFFFF) >> 13];
    // Turns the bits one step forward, as bitsTurn does, so 8 becomes 1. Without a direction the
    // result is 0, whatever the base angle.
    matchState.curDirBits = d ? (((b & 7) << 1) | ((b >> 3) & 1)) : 0;
    player->stick2Angle = static_cast<uint16_t>(player->stick2Angle + h - 0x4000);
}

// ---------------------------------------------------------------------------
// Facing and aim.

int32_t mtPlayerFacing(const PlayerObject *player)
{
    if (matchState.curDirBits)
        return mtPadDirAngle(matchState.curDirBits);
    return player->facing;
}

int32_t mtPlayerFacingOctant(const PlayerObject *player)
{
    if (matchState.curDirBits)
        return mtPadDirAngle(matchState.curDirBits);
    uint16_t m = player->motion->motionId;
    // In these four motions the direction of the motion counts and not the way the body faces.
    if (m == 33 || m == 34 || m == 588 || m == 589)
        return player->motionDir;
    // Rounds to the nearest multiple of 0x2000: 0x2FFF gives 0x2000 and 0x3000 gives 0x4000.
    return (player->facing + 0x1000) & 0xE000;
}

int32_t mtPlayerAimAngle(const PlayerObject *player)
{
    uint8_t s = mtPadSlotDriving(player->id);
    // Only a player driven by a person and holding a direction can aim away from his facing.
    if (player->cpuCapable != 0 || matchState.curDirBits == 0 || s == MT_PAD_NO_SLOT ||
        mtPadSlots[s].port >= MT_PAD_PORTS)
        return player->facing;
    const uint8_t *b = matchPadInput[mtPadSlots[s].port].buttons;
    // With the stick bytes at zero the direction bits give the aim, in eight steps; otherwise the
    // stick's own angle allows finer aim.
    if (b[8] == 0 && b[9] == 0 && b[10] == 0 && b[11] == 0)
        return mtPadDirAngle(matchState.curDirBits);
    int32_t a = mtAngleTo(0.0f, 0.0f, static_cast<float>(b[8] - b[9]), static_cast<float>(b[11] - b[10]));
    if (mtFlow.viewOrient() == 0)
        a = (a + 0xC000) & 0xFFFF;
    return a;
}

// Keeps the strongest stick that points within 32 of the angle. An equal strength is accepted too,
// so the later player wins a tie. The best value is never lowered here, so it has to be reset
// before a new comparison.
int32_t mtStickAimTest(PlayerObject *player, int32_t angle)
{
    if (player->stickLevel == 0 || player->stickLevel < matchState.aimStickBest ||
        mtAngleDiff8(angle, player->stickAngle) >= 32)
        return 0;
    matchState.aimStickBest = player->stickLevel;
    return 1;
}
