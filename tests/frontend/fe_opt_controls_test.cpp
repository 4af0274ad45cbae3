// The controller options' records: the button configuration's swap rule,
// its store and port reset, and the device set-up's stepping through the
// device table and its button map.
#include <cstring>

#include "fe_setup_fixture.h"
#include "input/pad.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_opt_controls.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/act/act.h"
#include "prg/matchflow/mf_pause.h"
#include "shell/shell_modes.h"

namespace {

// Runs the button configuration and the device set-up through their shared records, g_feButtons,
// g_feDevices and g_feButtonPage, with no drawing. The button tests start from this record on
// eight ports, load it into working maps, edit port 2 and then store, restore or reset it. The
// device tests fill a small device table, step ports through it and compare the ports with a saved
// copy. Load has to come before an edit, because a store without storeFlag puts back what the load
// found. Some tests send an input event to the list or row handler, others call the rule behind it
// directly.
const uint8_t kDefault[12] = {13, 14, 15, 12, 14, 15, 12, 13, 10, 11, 9, 8};

class ButtonConfig : public SetupLogic {
protected:
    void SetUp() override
    {
        SetupLogic::SetUp();
        // Byte 16 is cleared along with the twelve codes, since the port reset test counts on 0
        // being its reset value.
        for (int32_t p = 0; p < 8; p++) {
            std::memcpy(optPadConfig(p), kDefault, 12);
            optPadConfig(p)[16] = 0;
        }
        // Port 2 is the port under edit from here on: swaps and setting changes land in index 2,
        // even when the event comes from pad 0.
        feButtonScreenReset(2);
        feButtonConfigLoad();
    }
    // Sets both picks directly, so feButtonSwap and feButtonSwapValid can be tried on a pair
    // without two passes through feButtonListInput.
    static void pick(int32_t a, int32_t b)
    {
        g_feButtons.firstPick = uint8_t(a);
        g_feButtons.secondPick = uint8_t(b);
    }
    static void maps(int32_t a[8], int32_t b[8])
    {
        // The size comes from the source row because a and b are plain pointers inside this
        // function; the caller's arrays must hold a full row of eight.
        std::memcpy(a, g_feButtons.mapA[2], sizeof g_feButtons.mapA[2]);
        std::memcpy(b, g_feButtons.mapB[2], sizeof g_feButtons.mapB[2]);
    }
};

// The maps hold list positions, not the record's codes. Code 13 of function 0 therefore loads as
// position 0, and an untouched record gives j at index j in both sets.
TEST_F(ButtonConfig, TheDefaultRecordLoadsAsPositionsEqualFunctions)
{
    for (int32_t j = 0; j < 8; j++) {
        EXPECT_EQ(g_feButtons.mapA[2][j], j);
        EXPECT_EQ(g_feButtons.mapB[2][j], j);
    }
}

TEST_F(ButtonConfig, FunctionSixStaysOnTheButtonsOfCodes10And8)
{
    // Function 6 sits at list position 6 (code 8); position 4 has code 10.
    struct Case {
        // Function 6 may trade only with position 4. The last case, 0 with 1, leaves function 6
        // out and so is free.
        int32_t a, b, valid;
    } cases[] = {{6, 4, 1}, {6, 0, 0}, {6, 1, 0}, {6, 2, 0}, {6, 3, 0}, {6, 5, 0}, {6, 7, 0}, {0, 1, 1}};
    for (const Case &c : cases) {
        pick(c.a, c.b);
        // Copies taken before and after show that the check only answers and never performs the
        // swap itself.
        int32_t a[8], b[8], a2[8], b2[8];
        maps(a, b);
        EXPECT_EQ(feButtonSwapValid(), c.valid) << c.a << "-" << c.b;
        maps(a2, b2);
        EXPECT_EQ(std::memcmp(a, a2, sizeof a), 0);
        EXPECT_EQ(std::memcmp(b, b2, sizeof b), 0);
    }
}

TEST_F(ButtonConfig, ARefusedSwapWarnsAndLeavesTheMaps)
{
    // The first decide stores 6 as the first pick; the second, on entry 0, completes the pair 6-0,
    // which the rule refuses. The pick is dropped as well, so the next choice starts a new pair.
    g_feButtons.mode = 1;
    g_feButtons.list = 6;
    input(2, 0, 0, FE_ACT_DECIDE);
    feButtonListInput(2);
    g_feButtons.list = 0;
    input(2, 0, 0, FE_ACT_DECIDE);
    feButtonListInput(2);
    EXPECT_EQ(g_feButtons.warning, 1);
    EXPECT_EQ(g_feButtons.firstPick, FE_BTN_NO_PICK);
    EXPECT_EQ(g_feButtons.mapA[2][6], 6);
    EXPECT_EQ(g_feButtons.mapA[2][0], 0);
    // With the warning up, cancel takes the warning down.
    input(2, 0, 0, FE_ACT_CANCEL);
    feButtonListInput(2);
    EXPECT_EQ(g_feButtons.warning, 0);
}

TEST_F(ButtonConfig, SharedFunctionsSwapInBothSetsTheOthersInTheShownOne)
{
    // Functions 0 and 1 belong to the shown set alone: set A now has 1 and 0 at the front while
    // set B still starts with 0.
    pick(0, 1);
    feButtonSwap();
    EXPECT_EQ(g_feButtons.mapA[2][0], 1);
    EXPECT_EQ(g_feButtons.mapA[2][1], 0);
    EXPECT_EQ(g_feButtons.mapB[2][0], 0);
    pick(2, 5);   // function 5 is shared
    feButtonSwap();
    EXPECT_EQ(g_feButtons.mapA[2][2], 5);
    EXPECT_EQ(g_feButtons.mapB[2][2], 5);
    EXPECT_EQ(g_feButtons.mapB[2][5], 2);
    // With set B shown, the swap of 3 and 7 still reaches set A, because function 7 is shared like
    // function 5.
    g_feButtons.shownSet = 1;
    pick(3, 7);
    feButtonSwap();
    EXPECT_EQ(g_feButtons.mapB[2][3], 7);
    EXPECT_EQ(g_feButtons.mapA[2][3], 7);
    EXPECT_EQ(g_feButtons.mapA[2][7], 3);
}

TEST_F(ButtonConfig, StoreWritesTheMapsAndTheMatchRowsCancelRestores)
{
    pick(0, 1);
    feButtonSwap();
    g_feButtons.settings[2][0] = 3;
    g_feButtons.settings[2][6] = 1;
    // This flag decides what the store does: set, the edited maps are written; clear, the records
    // found at load are put back.
    g_feButtons.storeFlag = 1;
    feButtonConfigStore();
    // The pointer is kept across the second session, so the last two checks read the live record
    // and not a copy.
    const uint8_t *rec = optPadConfig(2);
    EXPECT_EQ(rec[0], 14);   // set A function 0 on position 1 (code 14)
    EXPECT_EQ(rec[1], 13);
    EXPECT_EQ(rec[7], 13);   // set B unchanged
    EXPECT_EQ(rec[13], 3);
    EXPECT_EQ(rec[14], 1);
    EXPECT_EQ(actPadMatchOptions[2].option[1], 3);   // byte 13
    EXPECT_EQ(actPadMatchOptions[2].option[2], 1);   // byte 14
    // A second session cancelled puts back what it found.
    feButtonScreenReset(2);
    feButtonConfigLoad();
    // This swap is never confirmed, so byte 2 must end as 15 again, while byte 0 keeps the 14
    // stored by the first session.
    pick(2, 3);
    feButtonSwap();
    feButtonConfigStore();
    EXPECT_EQ(rec[0], 14);
    EXPECT_EQ(rec[2], 15);
}

TEST_F(ButtonConfig, APortResetIsWrittenAtOnceAndIsTheDefault)
{
    // The record is altered before the load so that the working copy holds the altered codes; the
    // last check relies on that copy.
    optPadConfig(2)[0] = 14;
    optPadConfig(2)[1] = 13;
    optPadConfig(2)[16] = 1;
    optPadConfig(2)[12] = 0;
    feButtonConfigLoad();
    EXPECT_EQ(feIsPadConfigDefault(2), 1);
    // The reset writes the record itself and leaves storeFlag at 0. It restores the twelve codes,
    // clears byte 16 and sets byte 12 to 1, and feIsPadConfigDefault goes from 1 to 0.
    feButtonResetPort();
    EXPECT_EQ(g_feButtons.storeFlag, 0);
    for (int32_t i = 0; i < 12; i++)
        EXPECT_EQ(optPadConfig(2)[i], kDefault[i]) << i;
    EXPECT_EQ(optPadConfig(2)[16], 0);
    EXPECT_EQ(optPadConfig(2)[12], 1);
    EXPECT_EQ(feIsPadConfigDefault(2), 0);
    // Cancelling afterwards restores the working copies: the reset port's
    // record as it was at create.
    feButtonConfigStore();
    EXPECT_EQ(optPadConfig(2)[0], 14);
}

// One unusable record replaces the whole map: all eight positions of set A fall back, including
// those whose bytes were left alone. Port 4 is used, which shows that the load covers more than
// the port under edit.
TEST_F(ButtonConfig, ADamagedRecordLoadsTheDefaultMap)
{
    optPadConfig(4)[0] = 99;
    optPadConfig(4)[1] = 13;   // two functions on code 13
    feButtonConfigLoad();
    for (int32_t j = 0; j < 8; j++)
        EXPECT_EQ(g_feButtons.mapA[4][j], j);
}

TEST_F(ButtonConfig, SettingRowsSkipFourAndFiveAndWrapTheirValues)
{
    g_feButtons.mode = 2;
    g_feButtons.row = 2;
    // Going down from row 2 gives 3 and then 6, as rows 4 and 5 cannot be entered; going up from 6
    // lands on 3 by the same skip.
    const uint8_t down[] = {3, 6};
    for (uint8_t want : down) {
        input(0, FE_MOVE_DOWN, 0, 0);
        feButtonRowsInput(0);
        EXPECT_EQ(g_feButtons.row, want);
    }
    EXPECT_EQ(g_feButtons.scroll, 3);
    input(0, FE_MOVE_UP, 0, 0);
    feButtonRowsInput(0);
    EXPECT_EQ(g_feButtons.row, 3);
    // Setting 0 runs from 0 to 4 and is a ring: left from 0 gives 4, and right from 4 gives 0.
    g_feButtons.row = 0;
    input(0, FE_MOVE_LEFT, 0, 0);
    feButtonRowsInput(0);
    EXPECT_EQ(g_feButtons.settings[2][0], 4);   // below 0 to the maximum
    input(0, FE_MOVE_RIGHT, 0, 0);
    feButtonRowsInput(0);
    EXPECT_EQ(g_feButtons.settings[2][0], 0);
}

// Leaving the rows: down past row 6 keeps the top entry left before and
// scrolls home; confirm or cancel go to the done entry, rows still scrolled.
TEST_F(ButtonConfig, LeavingTheRowsForTheTopEntries)
{
    struct Case {
        int32_t move, action;
        uint8_t top, scroll;
    };
    const Case cases[] = {
        {FE_MOVE_DOWN, 0, 1, 0},
        {0, FE_ACT_DECIDE, 0, 3},
        {0, FE_ACT_CANCEL, 0, 3},
    };
    // The full state is rebuilt for each case because the one before left mode at 0. Starting top
    // at 1 tells a kept entry from a move to entry 0.
    for (const Case &c : cases) {
        g_feButtons.mode = 2;
        g_feButtons.row = 6;
        g_feButtons.scroll = 3;
        g_feButtons.top = 1;
        input(0, c.move, 0, c.action);
        feButtonRowsInput(0);
        EXPECT_EQ(g_feButtons.mode, 0);
        EXPECT_EQ(g_feButtons.top, c.top) << c.move << " " << c.action;
        EXPECT_EQ(g_feButtons.scroll, c.scroll) << c.move << " " << c.action;
    }
}

// --------------------------------------------------------------- devices

class DeviceSetup : public SetupLogic {
protected:
    void SetUp() override
    {
        SetupLogic::SetUp();
        // Entries 0 to 2 get ids that differ in their first byte; the rest stay zero, which counts
        // as an empty slot.
        g_feDevices = FeDeviceTable{};
        for (int32_t i = 0; i < 3; i++)
            g_feDevices.devices[i].id[0] = uint8_t(i + 1);
        std::memcpy(g_feDevices.first, g_feDevices.devices[0].id, 16);
    }
    // Compares the first id byte only, which is enough for the ids made in SetUp but not for real
    // ones. A zero first byte means the port has no device and gives -1.
    static int32_t deviceOf(int32_t port)
    {
        for (int32_t i = 0; i < FE_DEV_TABLE; i++)
            if (g_feDevices.ports[port].id[0] && g_feDevices.devices[i].id[0] == g_feDevices.ports[port].id[0])
                return i;
        return -1;
    }
    // Sets both halves of an assignment, the id on the port and the mark on the device. Without
    // the mark, a step on another port could take the same device.
    static void give(int32_t port, int32_t slot)
    {
        std::memcpy(g_feDevices.ports[port].id, g_feDevices.devices[slot].id, 16);
        g_feDevices.devices[slot].inUse = 1;
    }
};

TEST_F(DeviceSetup, PortOneGetsNoDevicePastTheEndPortZeroWraps)
{
    // Port 1 leaves the last device for none, and the device it held is released. Port 0 makes the
    // same step from device 2 and arrives at device 0.
    give(1, 2);
    feDeviceStep(1, 1);
    EXPECT_EQ(deviceOf(1), -1);
    EXPECT_EQ(g_feDevices.devices[2].inUse, 0);
    give(0, 2);
    feDeviceStep(0, 1);
    EXPECT_EQ(deviceOf(0), 0);
    EXPECT_EQ(g_feDevices.devices[0].inUse, 1);
}

TEST_F(DeviceSetup, DeviceZeroIsNeverOfferedToTheOtherPorts)
{
    for (int32_t port = 1; port < 8; port++) {
        g_feDevices.ports[port] = FeDevicePort{};
        // Clearing the marks makes each port start alone, so device 1 is free whatever the port
        // before it did.
        for (FeDevice &d : g_feDevices.devices)
            d.inUse = 0;
        feDeviceStep(port, 1);
        EXPECT_EQ(deviceOf(port), 1) << port;
        feDeviceStep(port, -1);
        EXPECT_EQ(deviceOf(port), -1) << port;   // before device 1 lies only device 0
    }
    g_feDevices.ports[0] = FeDevicePort{};
    feDeviceStep(0, 1);
    EXPECT_EQ(deviceOf(0), 0);
}

TEST_F(DeviceSetup, ADeviceInUseIsSkipped)
{
    give(0, 0);
    give(3, 1);
    feDeviceStep(4, 1);
    EXPECT_EQ(deviceOf(4), 2);
    // The saved copy is the base for feDevicePortsChanged: equal right after the copy, different
    // once port 4 loses device 2.
    std::memcpy(g_feDevices.saved, g_feDevices.ports, sizeof g_feDevices.saved);
    EXPECT_EQ(feDevicePortsChanged(), 0);
    feDeviceStep(4, -1);   // device 1 is port 3's, device 0 port 0's: none
    EXPECT_EQ(deviceOf(4), -1);
    EXPECT_EQ(feDevicePortsChanged(), 1);
}

TEST_F(DeviceSetup, AnInputTakenMovesFromItsOldFunctionAndCancelRestores)
{
    FeButtonPage &b = g_feButtonPage;
    b = FeButtonPage{};
    // Functions 0 to 15 each start on the input of the same number, and any above have none.
    for (int32_t f = 0; f < FE_DEV_FUNCTIONS; f++)
        b.map[f] = b.saved[f] = f < 16 ? f : FE_DEV_UNMAPPED;
    feButtonPageAssign(3, 12);
    EXPECT_EQ(b.map[3], 12);
    EXPECT_EQ(b.map[12], FE_DEV_UNMAPPED);
    EXPECT_TRUE(feButtonPageChanged());
    EXPECT_TRUE(feButtonPageMissingRequired());   // function 12 lost its input
    feButtonPageRestore();
    EXPECT_FALSE(feButtonPageChanged());
    EXPECT_FALSE(feButtonPageMissingRequired());
    struct Case {
        int32_t f, required;
    } cases[] = {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {12, 1}, {14, 1}, {0, 0}, {13, 0}};
    // Restoring first means just one function is unmapped per case, so the answer belongs to that
    // function alone.
    for (const Case &c : cases) {
        feButtonPageRestore();
        b.map[c.f] = FE_DEV_UNMAPPED;
        EXPECT_EQ(feButtonPageMissingRequired(), c.required) << c.f;
    }
}

// The rescan reads the input layer again: every port whose device has gone
// loses it (and takes at most a device that is attached, device 0 only on
// port 0), and the ports count as changed.
TEST_F(DeviceSetup, TheRescanTakesAVanishedDeviceFromItsPort)
{
    const uint8_t gone[2][16] = {{0xee, 0xe1}, {0xee, 0xe2}};
    std::memcpy(g_feDevices.ports[0].id, gone[0], 16);
    std::memcpy(g_feDevices.ports[2].id, gone[1], 16);
    // Saved after the made-up ids are in place, so the change reported at the end comes from the
    // rescan.
    std::memcpy(g_feDevices.saved, g_feDevices.ports, sizeof g_feDevices.saved);
    feDeviceRescan();
    auto attached = [](const uint8_t *id) {
        for (int32_t i = 0; i < padDeviceCount(); i++) {
            uint8_t d[16];
            if (padDeviceInfo(i, d) && std::memcmp(d, id, 16) == 0)
                return i;
        }
        return -1;
    };
    const uint8_t none[16] = {};
    for (int32_t k = 0; k < 2; k++) {
        const uint8_t *id = g_feDevices.ports[k * 2].id;
        int32_t at = attached(id);
        // What is attached depends on the machine running the test, so both outcomes pass: an
        // empty port, or an id the input layer lists.
        EXPECT_TRUE(std::memcmp(id, none, 16) == 0 || at >= 0) << k;
        EXPECT_NE(std::memcmp(id, gone[k], 16), 0) << k;
        if (k == 1) {
            EXPECT_NE(at, 0);
        }
    }
    EXPECT_EQ(feDevicePortsChanged(), 1);
}

// Over the paused match a changed device list rebuilds the controller
// choices: the row on a port with a device keeps its side, and the match's
// mask of playing ports follows (port 3 is the mask's bit 2).
TEST_F(DeviceSetup, ChangedPortsOverTheMatchRenewItsPlayingPorts)
{
    sysModeSet(0, SYS_MODE_MATCH);
    for (ControllerRow &r : g_feControllers.rows)
        r.side = FE_SIDE_UNPLUGGED;
    g_feControllers.rows[3].side = 1;
    give(3, 1);
    // Starting with all eight low bits set proves that the mask is rebuilt, not merely added to.
    mflPause.portsInUse = 0xff;
    feDevicePortsApply();
    EXPECT_EQ(g_feControllers.rows[3].side, 1);
    EXPECT_EQ(g_feControllers.rows[0].side, FE_SIDE_UNPLUGGED);
    EXPECT_EQ(mflPause.portsInUse, 0x4u);
    // Drops port 3's device in the input layer, which this class's own SetUp does not touch.
    padAssignDevice(3, nullptr);
}

TEST_F(DeviceSetup, HotSpotsAnswerTheFirstRectangleHit)
{
    // Rectangles answer in the order they were added, so a small one lying over a larger one must
    // go in first. Point 5,5 is in both and gives 24.
    feHotSpotsClear();
    feHotSpotAdd(0, 0, 10, 10, 24);
    feHotSpotAdd(0, 0, 100, 20, 16);
    EXPECT_EQ(feHotSpotAt(5, 5), 24);
    EXPECT_EQ(feHotSpotAt(50, 5), 16);
    EXPECT_EQ(feHotSpotAt(50, 25), -1);
    EXPECT_EQ(feHotSpotAt(10, 5), 16);   // the right edge is outside
}

}  // namespace
