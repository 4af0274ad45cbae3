// The ceremony show's cast: the squad, two presenters and three extra
// actors that every shot addresses by slot.  The list is built and ordered
// by a shot's cast script (a five-byte header with the flags, then groups
// of five signed bytes {anchor, target in range 0, target in range 1, run
// in range 0, run in range 1}, ended by 100), adjusted by its shown list
// (25 pairs {shown, level code}), and its actors run their appearance
// times and routines every frame.
#pragma once

#include <cstdint>

struct PlayerObject;

enum : int8_t { RPL_CAST_END = 100, RPL_CAST_CAPTAIN_R0 = -1, RPL_CAST_CAPTAIN_R1 = -2 };
enum : uint8_t {
    RPL_CAST_HALVES = 1u << 0,     // two halves of eleven
    RPL_CAST_SORT_FIRST = 1u << 1,
    RPL_CAST_SORT_SECOND = 1u << 2,
};

// The cast script cast preparation orders with.
extern const int8_t rplShowBuiltInCast[];

int32_t rplShowPrepareCast();
void    rplShowCastOrder(const int8_t *script);
void    rplShowCastReorder(int32_t first, int32_t end, const uint8_t *shown);
void    rplShowRelease();
void    rplShowActorsAppear();

// The actor values cast ordering reads (from the actor's model; 0 without one).
uint8_t rplCastHeight(const PlayerObject *p);
float   rplCastBodyScale(const PlayerObject *p);
uint8_t rplCastKind(const PlayerObject *p);
uint8_t rplCastCaptain(const PlayerObject *p);
// An actor whose model was destroyed (or never made) is left out of a shot.
bool    rplCastModelExists(const PlayerObject *p);

// A placed actor's routine restarted (the shot set-up calls it per slot).
void    rplShowRoutineReset(int32_t slot);
