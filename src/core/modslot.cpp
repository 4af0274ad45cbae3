// Resident module slots.
#include "core/modslot.h"

#include <cstring>

#include "core/heap.h"

// Keeps two pieces of state: an array recording which module each slot holds, and a private copy
// of a table whose row number is the module number and whose fields give its file id and slot.
// Activation goes from module number through that table to a slot, while the sysSlot calls address
// the slot array directly. Lookups pass through slotAt and rowAt, which answer null for a bad
// index or an array not yet set up, so early calls read defaults and change nothing.
const ModuleTableRow g_moduleTable[MODULE_TABLE_ROWS] = {
    {-1, 0},       {0x40011, 3},  {0x4000d, 3},  {0x4001b, 4},  {0x4001e, 4},  {0x40007, 4},  {0x40010, 1},
    {0x0, 2},      {0x40005, 5},  {0x4001c, 5},  {0x40000, 5},  {0x40019, 5},  {0x40021, 5},  {0x40020, 5},
    {0x4001d, 5},  {0x4001f, 5},  {0x40004, 5},  {0x40008, 6},  {0x40012, 6},  {0x4000b, 6},  {0x4001a, 6},
    {0x40001, 6},  {0x4000c, 7},  {0x4000f, 7},  {0x40003, 8},  {0x4000e, 8},  {0x40013, 9},  {0x40014, 9},
    {0x40015, 9},  {0x40016, 9},  {0x40017, 9},  {0x40018, 9},  {0x4000a, 10}, {0x4000a, 10}, {0x40002, 11},
};

// The slots live in the heap area current at start-up; the static copy only
// stands in when that allocation fails, so a query never meets a null.
static ModuleSlot s_fallbackSlots[MODULE_SLOT_COUNT];
static ModuleSlot *s_slots;
static ModuleTableRow *s_table;
static int32_t s_tableRows;

static ModuleSlot *slotAt(int32_t s)
{
    return s_slots && s >= 0 && s < MODULE_SLOT_COUNT ? &s_slots[s] : nullptr;
}

static const ModuleTableRow *rowAt(int32_t m)
{
    return s_table && m >= 0 && m < s_tableRows ? &s_table[m] : nullptr;
}

int32_t sysSlotsInit(void)
{
    s_slots = static_cast<ModuleSlot *>(memCallocIn(memGetCurrentArea(), MODULE_SLOT_COUNT, sizeof(ModuleSlot)));
    if (!s_slots)
        s_slots = s_fallbackSlots;
    // Zeroed memory would not do here, because module 0 is a valid row number; an empty slot has
    // to say MODULE_NONE.
    for (int32_t i = 0; i < MODULE_SLOT_COUNT; i++)
        s_slots[i] = {MODULE_NONE, 0};
    return MODULE_SLOT_COUNT;
}

int32_t sysSlotsInitAlias(void) { return sysSlotsInit(); }

void sysModuleTableSet(const ModuleTableRow *rows, int32_t count)
{
    memFree(s_table);
    s_table = nullptr;
    // Pointer and row count are emptied before the early returns, so a call with no rows or a
    // failed allocation leaves an empty table, not a freed one.
    s_tableRows = 0;
    if (!rows || count <= 0)
        return;
    s_table = static_cast<ModuleTableRow *>(
        memAllocIn(memGetCurrentArea(), static_cast<uint32_t>(count) * sizeof(ModuleTableRow)));
    if (!s_table)
        return;
    std::memcpy(s_table, rows, static_cast<size_t>(count) * sizeof(ModuleTableRow));
    s_tableRows = count;
}

int32_t sysModuleActivate(int32_t m)
{
    const ModuleTableRow *row = rowAt(m);
    if (!row)
        return 0;
    // With the start-up rows, module 1 has slot 3, so slot 3 becomes {1, 1}, replacing whatever it
    // held.
    if (ModuleSlot *slot = slotAt(row->slot))
        *slot = {m, 1};
    return 1;
}

int32_t sysModuleSlot(int32_t m)
{
    const ModuleTableRow *row = rowAt(m);
    return row ? row->slot : 0;
}

int32_t sysModuleFileId(int32_t m)
{
    const ModuleTableRow *row = rowAt(m);
    return row ? row->fileId : -1;
}

int32_t sysSlotModule(int32_t s)
{
    ModuleSlot *slot = slotAt(s);
    return slot ? slot->module : MODULE_NONE;
}

int32_t sysSlotIsActive(int32_t s) { return sysSlotState(s) == 1; }

int32_t sysSlotState(int32_t s)
{
    ModuleSlot *slot = slotAt(s);
    return slot ? slot->state : 0;
}

void sysSlotSet(int32_t s, int32_t module, int32_t state)
{
    if (ModuleSlot *slot = slotAt(s))
        *slot = {module, state};
}

void sysSlotDeactivate(int32_t s)
{
    if (ModuleSlot *slot = slotAt(s))
        slot->state = 0;
}

void sysSlotClear(int32_t s) { sysSlotSet(s, MODULE_NONE, 0); }

void sysSlotReset(int32_t s) { sysSlotSet(s, MODULE_NONE, 0); }

int32_t sysModuleReady(void) { return 1; }
