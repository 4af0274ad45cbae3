// Match engine: the frame entries, the scene machine and the phase state.
//
// The match flow and the training mode call mtMatchTick once per displayed
// frame, the network session mtNetMatchTick.  Both run mtSceneTick, which runs
// the handler of the scene; scene 5 is mtMatchFrame, which dispatches the
// phase handler and then runs the common tail of every match frame.
#pragma once

#include <cstdint>

#include "prg/match/core/records.h"

enum : uint8_t {
    MT_LEVEL_SCENE = 0,
    MT_LEVEL_PHASE = 1,
    MT_LEVEL_STEP  = 2,
};

// Scene codes (level 0).
enum : uint8_t {
    MT_SCENE_INTRO  = 0,
    MT_SCENE_SETUP  = 1,
    MT_SCENE_PERIOD = 2,
    MT_SCENE_LOAD   = 3,
    MT_SCENE_NONE   = 4,
    MT_SCENE_MATCH  = 5,
};

// Phase codes (level 1) the engine names itself.
enum : uint8_t {
    MT_PHASE_KICKOFF      = 0,
    MT_PHASE_IN_PLAY      = 1,
    MT_PHASE_FREE_KICK    = 2,
    MT_PHASE_THROW_IN     = 3,
    MT_PHASE_CORNER       = 4,
    MT_PHASE_IDLE         = 5,
    MT_PHASE_FOUL         = 6,
    MT_PHASE_GOAL         = 7,
    MT_PHASE_SHOOTOUT     = 8,
    MT_PHASE_GOAL_KICK    = 9,
    MT_PHASE_PERIOD_END   = 10,
    MT_PHASE_REPLAY       = 11,
    MT_PHASE_OFFSIDE      = 12,
    MT_PHASE_TRAINING     = 13,
    MT_PHASE_HIGHLIGHTS   = 14,
    MT_PHASE_INJURY       = 15,
    MT_PHASE_AFTER_FOUL   = 16,
    MT_PHASE_SUBSTITUTION = 17,
    MT_PHASE_AFTER_OFFSIDE = 23,
    MT_PHASE_PENALTY      = 24,
    MT_PHASE_CORNER_SCENE = 26,
};

// The byte of level 0, 1 or 2 (0 for another level).
uint8_t mtPhaseGet(int level);
// Stores the byte and clears the lower levels; in a network game, setting the
// phase while the scene is 5 selects the phase's network frame handler.
void mtPhaseSet(int level, uint8_t value);
// mtPhaseSet(level, get(level) + 1), 255 wrapping to 0.
void mtPhaseNext(int level);
void mtPhaseClear();
// A frame handler run in place of any phase that has no handler of its own
// (built, or installed in its slot); null for none, the default.
void mtPhaseStandInSet(MtPhaseFn fn);
// Runs the phase stand-in set above (nothing when none is set).
void mtPhaseStandInRun();
// The three bytes for the snapshot.
const uint8_t *mtPhaseStateGet();
void mtPhaseRestore(const uint8_t bytes[3]);

// The handler the dispatch runs for a phase (its slot or its own); null
// while the phase has none (it then runs only the common tail).
MtPhaseFn mtPhaseHandlerGet(uint8_t phase);
void      mtPhaseDispatch(uint8_t phase);   // the phase handler, or the stand-in frame of play

void mtMatchTick();
void mtNetMatchTick();
void mtSceneTick();
void mtMatchFrame();
void mtNetFrameReset();
