// The match update of the 23 actors: perception schedule, control codes,
// input words, the action-state table and the countdowns, and the head-turn
// targets of the actors.
//
// Input words of a PlayerObject (inputHeld, inputPressed, inputKept): bits
// 0-3 are direction bits (2 = angle 0, 1 = 0x4000, 8 = 0x8000, 4 = 0xC000, a
// diagonal is the sum of its neighbours), the bits above are controller
// buttons.  Computer players write the same words.
#pragma once

#include <cstdint>

struct PlayerObject;

// Controller buttons the match core reads itself.
enum : uint32_t {
    MT_PAD_DIR_MASK     = 0x000f,
    MT_PAD_WALL_CHARGE  = 0x0100,
    MT_PAD_WALL_HOLD    = 0x0200,
    MT_PAD_WALL_JUMP    = 0x0400,
    MT_PAD_WALL_TOGGLE  = 0x0800,  // with MT_PAD_SWITCH: ask for the goalkeeper
    MT_PAD_SWITCH       = 0x1000,
    MT_PAD_BALL_REQUEST = 0x4000,
    MT_PAD_DIR_ONLY     = 0x8000,  // held: input reduced to its direction
};

// Control codes (mtControlCodeGet, or the training hook).
enum : uint8_t {
    MT_CTRL_AI        = 0,    // AI run (goalkeepers always)
    MT_CTRL_PAD_FIRST = 1,    // 1-8: the controller of port code - 1
    MT_CTRL_PAD_LAST  = 8,
    MT_CTRL_CPU       = 9,    // the computer, on a side a controller plays
    MT_CTRL_CPU_KEEP  = 10,   // the computer, keeping its decision
    MT_CTRL_REPLAY    = 11,   // nobody this frame: the kept word is replayed
    MT_CTRL_NONE_12   = 12,
    MT_CTRL_NONE_13   = 13,   // from the training hook: let mtControlCodeGet decide
    MT_CTRL_TRAINING  = 14,   // the training input hook
    MT_CTRL_REFEREE   = 15,   // actor 0: nothing
};

// 0 after the players are reset for a restart, 1 once the restart's players
// are placed (the restart phases and the kick-off set it).
extern uint8_t mtRestartPlaced;

// One update of all actors (every live phase calls it).
void    mtMatchUpdate();
// One frame of one actor.
void    mtActionStateDispatch(PlayerObject *player);
// The control code 0-11; sets padSlot and, for keepers, cpuCapable.
int32_t mtControlCodeGet(PlayerObject *player);
// Copies every valid pass receiver into lastReceiverId.
void    mtReceiverRemember();
// The head-turn targets of all actors (start of every match frame).
void    mtLookTargetsUpdate();
// 1 when the actor's motion instance is shown (dispatched, looked at).
int32_t mtActorShown(const PlayerObject *player);

// Direction bits <-> Angle16.  An angle's bits are taken by octant with a
// half-octant offset; bits without an angle (0, 5, 7, 10, 11 and three at
// once) give 0xFFFF.
uint16_t mtPadDirAngle(uint32_t bits);
uint32_t mtAngleToDirBits(int32_t angle);
// Octant without the half-octant offset; 0xFFFF (no angle) gives 0.
uint32_t mtAngleToPadDirection(int32_t angle);

// ---------------------------------------------------------------------------
// The action-state table: code -> handler.  Every code not given a handler of
// its own reaches the keeper dispatcher.  The top states with a slot in
// MatchHandlers (73, 74, 46, 50, 72, 51, 70, 71, 81, 225) run that slot.

typedef void (*MtActionStateFn)(PlayerObject *player);

// Installs the handler of one code (the owning subsystem's install step);
// null returns the code to the keeper dispatcher.
void mtActionStateSet(int32_t code, MtActionStateFn fn);
MtActionStateFn mtActionStateGet(int32_t code);
void mtKeeperDispatcherSet(MtActionStateFn fn);
// The stand-in's dispatcher, used while the keeper has set none.
void mtKeeperStandInSet(MtActionStateFn fn);
// Runs the handler of the player's action state.
void mtActionStateRun(PlayerObject *player);
// Fills the table with the handlers of every code: the stand-ins of the
// subsystems whose states are not built yet, and the keeper stand-in.
void mtActionStatesInstallDefaults();
