// The ceremony show's props: the show type's trophy and its stand, loaded
// once before the first shot through the scene props' loader, and the
// shots' prop sets, lists of {prop slot, routine, data} run every frame of
// a shot that names one.  The game installs these as the show's props
// services.
#pragma once

#include <cstdint>

enum : int32_t {
    RPL_SHOW_PROP_SLOTS = 20,     // prop slots 0-19 of a show type
    RPL_SHOW_PROP_TROPHY = 0,     // our content's slots
    RPL_SHOW_PROP_STAND = 1,
    RPL_SHOW_PROP_HELD_FIRST = 4, // slots 4-17 wait while the props are held
    RPL_SHOW_PROP_HELD_LAST = 17,
    RPL_SHOW_PROP_RISING = 18,    // rises 1.5 after its routine, every frame
    RPL_SHOW_POINT_TYPE_FIRST = 64,   // point codes from here: the show type's table
    RPL_SHOW_CAST_FIXED = 128,        // cast codes from here: fixed point code - 128
};

enum RplShowPropRoutine : uint8_t { RPL_PROP_NONE = 0, RPL_PROP_ATTACH, RPL_PROP_START };

// One entry of a prop set; a routine of RPL_PROP_NONE ends the list.
// attach: {point code, cast code}; start: {motion, cast code, followed
// cast slot (for a fixed point; 255 none), animation record (the point
// the prop keeps from its actor), loop flag}.
struct RplShowPropEntry {
    uint8_t slot;
    uint8_t routine;
    uint8_t data[6];
};
enum : uint8_t { RPL_SHOW_NO_FOLLOW = 255 };

// The entries of prop set n (null: none in our content).
const RplShowPropEntry *rplShowPropSet(int32_t set);
// The prop content file of a show type (0x100e5 for types 0, 1 modulo 4,
// else 0x100e8) and the mesh of its trophy in that file.
uint32_t rplShowPropFile(int32_t type);
int32_t  rplShowTrophyMesh(int32_t type);

// The services: load the type's props (1 when done, also when nothing
// came), free them, clear every prop's state (hidden, not placed), and run
// a prop set's routines for this frame.
int32_t rplShowPropsLoad(uint8_t type);
void    rplShowPropsFree(uint8_t type);
void    rplShowPropsClear(uint8_t type);
void    rplShowPropsRun(uint8_t set, int32_t reset, int32_t held);
// The attach routine: the prop at slot follows the cast slot's actor or
// stands at a fixed point.
void    rplShowPropAttach(int32_t slot, const uint8_t *data);
// The start routine: the prop at slot starts its animation, motion =
// the data's motion + the set's motion variant (set 13: slots 2-7; set 14:
// slots 2-6), and follows the actor or point named as for attach; later
// frames step the animation on.
void    rplShowPropStart(int32_t slot, const uint8_t *data, int32_t set);
// The preload of a shot's prop animation data (file `id`, 0 none): staged
// while the loader is idle, put in place when `commit`.  1 when it is in
// (or will not come: the shot then runs without), 0 while it loads.
int32_t rplShowPropDataPreload(uint32_t id, int32_t commit);
// The file staged and the one in place (0 none).
uint32_t rplShowPropDataStaged();
uint32_t rplShowPropDataCurrent();
// A prop slot's model instance (null when none is made).
struct ModelInstance *rplShowPropInstance(int32_t slot);
