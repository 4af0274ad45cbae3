// Resident module slots: which numbered module each of the 13 slots holds
// and whether it is active.  Bookkeeping only: nothing is loaded here.
#pragma once

#include <cstdint>

enum : int32_t {
    MODULE_SLOT_COUNT = 13,
    MODULE_TABLE_ROWS = 35,  // rows of the start-up table
    MODULE_NONE = -1,
};

struct ModuleSlot {
    int32_t module;  // -1 = none
    int32_t state;   // 1 active, 0 inactive
};
static_assert(sizeof(ModuleSlot) == 8);

struct ModuleTableRow {
    int32_t fileId;  // FileId, -1 = none
    int32_t slot;
};
static_assert(sizeof(ModuleTableRow) == 8);

// The table the start-up installs (module number = row).
extern const ModuleTableRow g_moduleTable[MODULE_TABLE_ROWS];

// Allocates the 13 slots in the current heap area, each {-1, 0}; returns 13.
int32_t sysSlotsInit(void);
int32_t sysSlotsInitAlias(void);
// Copies the rows into a block of the current heap area, replacing (and
// freeing) the previous copy.
void sysModuleTableSet(const ModuleTableRow *rows, int32_t count);
// Row m's slot becomes {m, active}; 0 when no table or m is out of range.
int32_t sysModuleActivate(int32_t m);
int32_t sysModuleSlot(int32_t m);    // 0 when no table or out of range
int32_t sysModuleFileId(int32_t m);  // -1 when no table or out of range
int32_t sysSlotModule(int32_t s);    // -1 when s is not a slot
int32_t sysSlotIsActive(int32_t s);
int32_t sysSlotState(int32_t s);     // 0 when s is not a slot
void sysSlotSet(int32_t s, int32_t module, int32_t state);
void sysSlotDeactivate(int32_t s);   // keeps the module number
void sysSlotClear(int32_t s);
void sysSlotReset(int32_t s);
int32_t sysModuleReady(void);        // always 1
