// Resident module slots over the start-up table.
#include "core/heap.h"
#include "core/modslot.h"

#include <gtest/gtest.h>

// Gives each test an empty slot table and a copy of the module table, both allocated in area 2.
class ModuleSlots : public ::testing::Test {
protected:
    void SetUp() override
    {
        memStaticHeapInit();
        memAreaLayoutInit();
        // Must come before the two calls below, which allocate from the current area; the first
        // test counts their blocks in area 2.
        memSwitchArea(2);
        ASSERT_EQ(sysSlotsInit(), 13);
        sysModuleTableSet(g_moduleTable, MODULE_TABLE_ROWS);
    }
    // The copy lives in the heap, which the next test lays out afresh.
    void TearDown() override { sysModuleTableSet(nullptr, 0); }
};

TEST_F(ModuleSlots, StartupStateLivesInTheCurrentArea)
{
    EXPECT_EQ(memAreaLiveCount(2), 2u);  // the slots and the table copy
    for (int32_t s = 0; s < 13; s++) {
        EXPECT_EQ(sysSlotModule(s), -1);
        EXPECT_EQ(sysSlotState(s), 0);
    }
    sysModuleTableSet(g_moduleTable, MODULE_TABLE_ROWS);  // replaces and frees the old copy
    EXPECT_EQ(memAreaLiveCount(2), 2u);
}

TEST_F(ModuleSlots, TableLookups)
{
    // An unknown module answers slot 0 and file -1, exactly as module 0 does, so slot 0 alone does
    // not prove that a module is known. Module 34 is the last one found; 35 is already outside.
    struct Case {
        int32_t module, slot, fileId;
    } cases[] = {{0, 0, -1}, {1, 3, 0x40011}, {7, 2, 0}, {12, 5, 0x40021}, {33, 10, 0x4000a}, {34, 11, 0x40002},
                 {35, 0, -1}, {-1, 0, -1}, {1000, 0, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.module);
        EXPECT_EQ(sysModuleSlot(c.module), c.slot);
        EXPECT_EQ(sysModuleFileId(c.module), c.fileId);
    }
    // Without a table every lookup misses and activation is refused with 0.
    sysModuleTableSet(nullptr, 0);
    EXPECT_EQ(sysModuleFileId(1), -1);
    EXPECT_EQ(sysModuleActivate(1), 0);
}

TEST_F(ModuleSlots, ActivateDeactivateAndClear)
{
    EXPECT_EQ(sysModuleActivate(9), 1);
    EXPECT_EQ(sysModuleActivate(10), 1);
    EXPECT_EQ(sysSlotModule(5), 10);
    EXPECT_EQ(sysSlotIsActive(5), 1);

    // Deactivating drops only the active state, and the slot still names module 10. sysSlotClear
    // also resets the module to -1.
    sysSlotDeactivate(5);
    EXPECT_EQ(sysSlotModule(5), 10);
    EXPECT_EQ(sysSlotIsActive(5), 0);

    // A refused activation must leave the occupied slot 5 as it was.
    EXPECT_EQ(sysModuleActivate(35), 0);
    EXPECT_EQ(sysModuleActivate(-2), 0);
    EXPECT_EQ(sysSlotModule(5), 10);

    sysSlotSet(4, 4, 1);
    EXPECT_EQ(sysSlotIsActive(4), 1);
    sysSlotClear(4);
    EXPECT_EQ(sysSlotModule(4), -1);
    EXPECT_EQ(sysSlotState(4), 0);

    // Numbers outside the 13 slots are answered, never stored.
    sysSlotSet(13, 1, 1);
    sysSlotSet(-1, 1, 1);
    EXPECT_EQ(sysSlotModule(13), -1);
    EXPECT_EQ(sysSlotState(13), 0);
    EXPECT_EQ(sysSlotIsActive(-1), 0);
    EXPECT_EQ(sysModuleReady(), 1);
}
