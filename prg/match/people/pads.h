// Controllers in the match: the match's own copy of the eight controller
// ports with their stick records, the input words a controller gives a
// player, and the eight controller slots that decide which actor each
// controller drives.
//
// Once per match tick the match copies mtPadPorts into matchPadInput and
// never reads the ports while players move.  In the game a port reader is
// installed (mtPadPortReaderSet) that fills mtPadPorts from the controller
// layer just before that copy; tests and the headless runner install none
// and fill mtPadPorts themselves.
#pragma once

#include <cstdint>
#include <type_traits>

struct PlayerObject;

enum : uint8_t {
    MT_PAD_PORTS      = 8,
    MT_PAD_SLOTS      = 8,
    MT_PAD_BYTES      = 24,
    MT_PAD_CPU_PORT   = 8,     // a slot driven by the computer
    MT_PAD_FREE       = 255,   // a free slot
    MT_PAD_NO_SLOT    = 255,
    MT_PAD_NO_REQUEST = 255,
};

enum : uint32_t {
    MT_PAD_SKIP_BUTTON  = 0x10000,   // the start button of the pressed word
    MT_PAD_SKIP_REQUEST = 0x30000,   // start or decide: ends a flight or a viewing
};

// One port's state for a frame.  Button bytes 8-11 are the movement stick
// (8 minus x, 9 plus x, 10 minus z, 11 plus z), 12-15 the second stick.
struct MatchPadInput {
    uint32_t pressed;
    uint32_t released;
    uint32_t held;
    uint32_t repeat;
    uint32_t analogPressed;
    uint32_t analogReleased;
    uint32_t analogHeld;
    uint32_t analogRepeat;
    uint8_t  buttons[MT_PAD_BYTES];
};
static_assert(sizeof(MatchPadInput) == 56);
static_assert(std::is_trivially_copyable_v<MatchPadInput>);

// A stick reduced to an angle, a strength 0-8 and direction bits.
struct PadStick {
    uint16_t angle;
    uint8_t  strength;
    uint8_t  dirBits;
};
static_assert(sizeof(PadStick) == 4);

struct PadSticks {
    PadStick move[MT_PAD_PORTS];
    PadStick aux[MT_PAD_PORTS];
};

// One controller slot.
struct PadSlot {
    uint8_t port;          // 0-7; 8 driven by the computer; 255 free
    uint8_t team;          // 0/1, 255 none
    uint8_t nextShared;    // next switching slot of the team (cyclic), 255 for a fixed slot
    uint8_t switchStyle;   // 0 stays on one line-up position; 1/2 restrict automatic switching; 9 port 8
    uint8_t autoSwitchOn;
    uint8_t idBase;        // first actor id of the slot's team, 255 for a free slot
    uint8_t switchRequest; // 255 none, 1 nearest the ball's target, 2 choose the best
    uint8_t switchHold;    // frames without a new switch
    uint8_t switchDelay;   // frames before the next manual request is accepted
    uint8_t actor;         // 255 none
    uint8_t lineupSlot;    // the line-up position a switchStyle 0 slot follows
};
static_assert(sizeof(PadSlot) == 11);

// An entry of the saved slot table (mtPadSlotsSave).
struct PadSlotSaved {
    uint8_t port, team, actor, switchStyle;
};

// The bytes shared by the eight slots.
struct PadShared {
    uint8_t firstSharedSlot[2];        // per team, 255 none
    uint8_t setPieceActors[MT_PAD_SLOTS];
    uint8_t setPieceTakerSlot;         // 255 none
    uint8_t switchCooldown[2][11];     // per team, by index within the side
    uint8_t switchCount[2];            // per team, at most 10
    uint8_t wallControl[MT_PAD_SLOTS]; // per slot: switching runs over the wall members
    PadSlotSaved saved[MT_PAD_SLOTS];
};
static_assert(std::is_trivially_copyable_v<PadShared>);

extern MatchPadInput mtPadPorts[MT_PAD_PORTS];     // filled by the controller layer
extern MatchPadInput matchPadInput[MT_PAD_PORTS];  // the match's copy
extern PadSticks     mtPadSticks;
extern PadSlot       mtPadSlots[MT_PAD_SLOTS];
extern PadShared     mtPadShared;

// ---------------------------------------------------------------------------
// Controller input.

// Fills one port's record from the controller layer (port 0-7).
typedef void (*MtPadPortReader)(int32_t port, MatchPadInput *out);
// Null takes the reader away: mtPadPorts is then left as its writer set it.
void mtPadPortReaderSet(MtPadPortReader reader);

void mtPadRecordsRead();
void mtPadSticksRead();
void mtPadInputClear();
void mtPadInputBackup();
void mtPadInputRestore();
void mtPadInputLoad(const MatchPadInput source[MT_PAD_PORTS]);

void mtPlayerReadPadInput(PlayerObject *player);
// A port's newly pressed buttons, or none in the second tick of a frame
// (they were handed out in the first).
uint32_t mtPadPressedWord(const MatchPadInput &rec);
// 1 when a controller that drives a slot (port 0 when none does) newly
// pressed the start button: the skip of the highlights.
int32_t mtPadSkipAny();
// 1 when the port of the first person-driven slot (port 0 when none)
// newly pressed start or decide; never in network play.
int32_t mtPadSkipRequested();
void mtPlayerReadPad(PlayerObject *player);
uint32_t mtPadBitsToView(uint32_t bits);
int32_t  mtAngleToView(int32_t angle);
void     mtPadViewDirection(PlayerObject *player, uint32_t stickBits);
int32_t  mtPlayerFacing(const PlayerObject *player);
int32_t  mtPlayerFacingOctant(const PlayerObject *player);
int32_t  mtPlayerAimAngle(const PlayerObject *player);
int32_t  mtStickAimTest(PlayerObject *player, int32_t angle);

// ---------------------------------------------------------------------------
// Controller slots and switching.

// Frees the eight slots and clears the shared bytes and the match's pad
// records (match start; the set-up screens then fill the slots).
void    mtPadSlotsReset();
void    mtPadSlotsSetup();
int32_t mtPadSlotRefresh(int32_t slot);
void    mtPadSlotsRefreshAll();
void    mtPadLinksBuild();
void    mtPadFirstSharedFind();
void    mtPadAssignAll();
void    mtPadSlotTake(uint8_t actor, int32_t anyPort);
uint8_t mtPadSlotOf(const PlayerObject *player);
void    mtPadSwitchPlayer(PlayerObject *player, int32_t event);
void    mtPadSwitchAuto();
void    mtPadAutoSwitch(PlayerObject *player);
void    mtPadAssign();
void    mtControlKindRefresh();
void    mtPadSetPieceSave();
void    mtPadSetPieceRestore();
void    mtPadSlotsSave();

int32_t mtPlayerHasPad(const PlayerObject *player);
int32_t mtPlayerIsHumanOrNearest(const PlayerObject *player);
int32_t mtPadPortDrives(const PlayerObject *player);
uint8_t mtPadPortSlotIndex(const PlayerObject *player);
int32_t mtPadSlotIsStyle1(const PlayerObject *player);
int32_t mtPadSlotFixed(const PlayerObject *player);
int32_t mtPadTeamSlotCount(int32_t team, int32_t anyPort);
void    mtPadSlotClear(int32_t slot);
void    mtPadPassRequest(const PlayerObject *player);
uint8_t mtPadRequestLevelOf(int32_t port);

// Training values kept beside the slots: the value is used (and stored)
// only in training kind 1, the MatchState word only in training kind 0.
int32_t  mtTrainingValueOr0(int32_t value);
void     mtTrainingValueSet(int32_t *out, int32_t value);
void     mtTrainingWordSet(uint32_t value);
uint32_t mtTrainingWordGet();

// The slot driving the actor (255 none), and the first id of a team.
uint8_t mtPadSlotDriving(uint8_t actor);
uint8_t mtTeamFirstId(int32_t team);
