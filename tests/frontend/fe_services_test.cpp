// The front-end screen services: menu input from fake pads through the
// bindings, the panel operations and runners, the stepping helpers and the
// help-bar presets.
#include <cstring>
#include <initializer_list>
#include <string>

#include "front_fixture.h"
#include "core/heap.h"
#include "input/pad.h"
#include "plat/input_fake.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_services.h"
#include "prg/ui/core/list_pool.h"
#include "prg/match/core/records.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "shell/lang_select.h"
#include "shell/shell_modes.h"
#include "tests/support/testkit.h"
#include "tools/mkdata/ui/gen_layout_compile.h"

namespace {

// Report bits of the pad by binding button (tests/ui/core/bind_input_test).
enum {
    R_UP = 4, R_RIGHT = 5, R_DOWN = 6, R_LEFT = 7, R_B9 = 8, R_B10 = 9, R_B7 = 10, R_B8 = 11,
    R_B6 = 12, R_B12 = 13, R_B5 = 14, R_B11 = 15, R_B13 = 0,
};

class FeServices : public FrontTest {
protected:
    void SetUp() override
    {
        FrontTest::SetUp();
        uiCellPoolForget();
        uiScreensForget();
        padReset();
        uiScreensInit();
        uiTaskRunFrame();   // the binding task's start stage
        feUnbindMenuButtons();
        feClearPadEvents();
        fePanelRunnersReset();
        feHelpBarForget();
        feServiceHooksReset();
        g_feInput.controller = 0;
    }
    void TearDown() override
    {
        feUnbindMenuButtons();
        for (FePanel &p : g_fePanels)
            p.ops = nullptr;
        FrontTest::TearDown();
    }

    // One front-end frame with these report bits down on `port`: events
    // of the frame before are cleared first, as the dispatcher does.
    void pad(std::initializer_list<int> bits, int port = 0)
    {
        feClearPadEvents();
        PadBuffer r{};
        r.mode = 0x41;
        uint16_t word = 0xFFFF;
        for (int b : bits)
            word &= uint16_t(~(1u << b));
        padBufferSetWord(r, word);
        uint16_t pressed;
        padConvert(port, r, &pressed);
        uiTaskRunFrame();
    }
};

TEST_F(FeServices, FreshPressesWriteTheirCodesAndRepeatsKeepThem)
{
    feBindMenuButtons();
    feBindMenuButtons();   // bound once only
    struct { int bit; int32_t action, move, dir; } cases[] = {
        {R_B7, 256, 0, 0},   {R_B8, 512, 0, 0},   {R_B9, 4096, 0, 0},   {R_B10, 8192, 0, 0},
        {R_B5, 1, 0, 0},     {R_B6, 2, 0, 0},     {R_B11, 4, 0, 0},     {R_B12, 8, 0, 0},
        {R_B13, 0x10000, 0, 0},
        {R_UP, 0, 16, 0x20000},   {R_DOWN, 0, 32, 0x40000},
        {R_RIGHT, 0, 128, 0x80000}, {R_LEFT, 0, 64, 0x100000},
    };
    for (int port : {0, 5}) {
        for (const auto &c : cases) {
            pad({}, port);
            pad({c.bit}, port);
            EXPECT_EQ(g_feInput.action[port], c.action) << "bit " << c.bit << " port " << port;
            EXPECT_EQ(g_feInput.listMove[port], c.move) << "bit " << c.bit;
            EXPECT_EQ(g_feInput.dirPress[port], c.dir) << "bit " << c.bit;
            EXPECT_EQ(g_feInput.action[port ^ 1], 0);
        }
    }
}

TEST_F(FeServices, HeldButtonsRepeatOrHoldAfterTheirPressFrame)
{
    feBindMenuButtons();
    struct { int bit; int32_t press, later; } cases[] = {
        {R_B7, 256, 1024}, {R_B8, 512, 2048}, {R_B9, 4096, 0x4000}, {R_B10, 8192, 0x8000}, {R_B11, 4, 0x200000},
    };
    for (const auto &c : cases) {
        pad({});
        pad({c.bit});
        EXPECT_EQ(g_feInput.action[0], c.press) << c.bit;
        int32_t later = 0;
        for (int f = 0; f < 40 && later == 0; f++) {
            pad({c.bit});
            later = g_feInput.action[0];
        }
        EXPECT_EQ(later, c.later) << c.bit;
    }
    feUnbindMenuButtons();
    pad({});
    pad({R_B5});
    EXPECT_EQ(g_feInput.action[0], 0);
    EXPECT_EQ(feMenuButtonsBound(), 0);
}

TEST_F(FeServices, PadConfigIsDefaultOnlyForTheDefaultMapWithFlagClear)
{
    const uint8_t kDefault[12] = {13, 14, 15, 12, 14, 15, 12, 13, 10, 11, 9, 8};
    static OptionData options;
    OptionData *before = optData();
    optDataBind(&options);
    uint8_t *config = optPadConfig(3);
    ASSERT_NE(config, nullptr);
    struct { int at; uint8_t value; int32_t expected; } cases[] = {
        {-1, 0, 0}, {0, 14, 1}, {11, 9, 1}, {16, 1, 1}, {12, 7, 0},
    };
    for (const auto &c : cases) {
        std::memcpy(config, kDefault, 12);
        config[16] = 0;
        if (c.at >= 0)
            config[c.at] = c.value;
        EXPECT_EQ(feIsPadConfigDefault(3), c.expected) << c.at;
    }
    optDataBind(before);
}

// A controller plugged into one pad port at a time lights that port alone
// (the keyboard keeps port 0): each port reads its own connection bit, and
// ports 1-7 are not in device order.
TEST_F(FeServices, PortConnectedFollowsTheControllerOnEachPort)
{
    uint8_t guid[16];
    for (int i = 0; i < 16; i++)
        guid[i] = uint8_t(0x60 + i);
    ASSERT_NE(platInputFakeAddPad(guid, PlatPadCaps{4, 12, 1, 0}, "Test Pad"), nullptr);
    for (int i = 0; i < 60; i++)   // the device list is refreshed once a second
        padServiceAll();
    for (int32_t port = 1; port < FE_CONTROLLERS; port++) {
        padAssignDevice(port, guid);
        for (int i = 0; i < 5; i++)
            padServiceAll();
        for (int32_t p = 0; p < FE_CONTROLLERS; p++)
            EXPECT_EQ(feIsPortConnected(p), p == 0 || p == port ? 1 : 0) << "pad on " << port << ", asked " << p;
        padAssignDevice(port, nullptr);
        padServiceAll();
        EXPECT_EQ(feIsPortConnected(port), 0) << "unplugged from " << port;
    }
    EXPECT_EQ(feIsPortConnected(-1), 0);
    EXPECT_EQ(feIsPortConnected(FE_CONTROLLERS), 0);
}

// ---------------------------------------------------------------------------
// Panels

std::string g_panelLog;
int32_t g_opening, g_run, g_closing;

int32_t logCreate(int32_t n) { return g_panelLog += "c" + std::to_string(n), 0; }
int32_t logUpdate(int32_t) { return g_panelLog += "u", 0; }
int32_t logOpening(int32_t) { return g_panelLog += "o", g_opening; }
int32_t logClosing(int32_t) { return g_panelLog += "x", g_closing; }
int32_t logRun(int32_t) { return g_panelLog += "r", g_run; }

const FePanelOps kFull = {logCreate, logUpdate, logOpening, logClosing, logRun};
const FePanelOps kBare = {logCreate, nullptr, nullptr, nullptr, nullptr};

TEST_F(FeServices, PanelOperationsAnswerForMissingPanelsAndOperations)
{
    g_fePanels[3].ops = &kBare;
    g_fePanels[4].ops = nullptr;
    g_opening = 7;
    g_closing = 0;
    g_run = 0;
    g_fePanels[5].ops = &kFull;
    struct { int32_t n; int32_t opening, closing, run, update; } cases[] = {
        {3, 1, 1, 0, 0},   // no transitions: finished at once
        {4, 0, 0, 0, 0},   // no record
        {13, 0, 0, 0, 0},  // past the table
        {-1, 0, 0, 0, 0},
        {5, 7, 0, 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fePanelOpening(c.n), c.opening) << c.n;
        EXPECT_EQ(fePanelClosing(c.n), c.closing) << c.n;
        EXPECT_EQ(fePanelRun(c.n), c.run) << c.n;
        EXPECT_EQ(fePanelUpdate(c.n), c.update) << c.n;
    }
}

TEST_F(FeServices, RunPanelWaitsInEachTransitionAndReturnsTheResult)
{
    g_fePanels[2].ops = &kFull;
    fePanelStateReset();
    g_panelLog.clear();
    g_opening = 0;
    g_run = 0;
    g_closing = 0;
    EXPECT_EQ(feRunPanel(2), 0);   // create, update
    for (int32_t r : {0, 3, -1}) {   // anything but 1 and 2 keeps it opening
        g_opening = r;
        EXPECT_EQ(feRunPanel(2), 0);
    }
    g_opening = 2;
    EXPECT_EQ(feRunPanel(2), 0);
    EXPECT_EQ(feRunPanel(2), 0);   // run gives 0: runs on
    g_run = 2;
    EXPECT_EQ(feRunPanel(2), 0);
    EXPECT_EQ(feRunPanel(2), 0);   // closing not yet done
    g_closing = 1;
    EXPECT_EQ(feRunPanel(2), 2);
    EXPECT_EQ(g_panelLog, "c2u" "ou" "ou" "ou" "ou" "ru" "ru" "x" "x");

    // Opening 1 skips the run: the result is what the panel left (255 here).
    g_panelLog.clear();
    fePanelStateReset();
    g_opening = 1;
    EXPECT_EQ(feRunPanel(2), 0);
    EXPECT_EQ(feRunPanel(2), 0);
    EXPECT_EQ(feRunPanel(2), FE_PANEL_RESULT_NONE);
    EXPECT_EQ(g_panelLog, "c2uoux");
}

TEST_F(FeServices, SettingsRunnerEndsOnRunResultsOneOrTwoWithThePanelsOwnResult)
{
    g_fePanels[FE_PANEL_MATCH_SETTINGS].ops = &kFull;
    g_panelLog.clear();
    g_opening = 0;
    g_closing = 0;
    g_run = 3;
    g_fePanelResult = 6;
    EXPECT_EQ(feRunSettingsPanel(), 0);   // create, no update
    EXPECT_EQ(feRunSettingsPanel(), 0);
    g_opening = 1;
    EXPECT_EQ(feRunSettingsPanel(), 0);
    EXPECT_EQ(feRunSettingsPanel(), 0);   // run 3 goes on
    g_run = 1;
    EXPECT_EQ(feRunSettingsPanel(), 0);
    g_closing = 5;
    EXPECT_EQ(feRunSettingsPanel(), 0);
    EXPECT_EQ(feRunSettingsPanel(), 6);
    EXPECT_EQ(g_panelLog, "c7" "o" "o" "ru" "ru" "x");
}

// ---------------------------------------------------------------------------
// Helpers

TEST_F(FeServices, StepValueWrapsByCodeAndOrder)
{
    struct { int32_t code, value, swapped, expected; } cases[] = {
        {16, 2, 0, 9}, {64, 2, 0, 9}, {32, 9, 0, 2}, {128, 9, 0, 2}, {32, 5, 0, 6}, {16, 5, 0, 4},
        {64, 5, 1, 6}, {128, 5, 1, 4}, {64, 9, 1, 2}, {128, 2, 1, 9}, {1, 5, 0, 5}, {0x20000, 5, 1, 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(feStepValue(c.code, c.value, 2, 9, c.swapped), c.expected) << c.code << " " << c.value;
}

TEST_F(FeServices, MenuCursorSkipsDisabledEntriesAndKeepsItWhenNoneIsEnabled)
{
    struct {
        uint8_t list[6];
        int32_t move, action, result, cursor;
    } cases[] = {
        {{0, 4, 0, 1, 0, 1}, 16, 0, 3, 2},   // back from 0 wraps, skipping 3
        {{2, 4, 0, 1, 0, 1}, 32, 0, 4, 0},   // forward past the end
        {{1, 4, 1, 0, 1, 1}, 32, 0, 4, 1},   // the only enabled entry
        {{1, 4, 1, 1, 1, 1}, 32, 0, 0, 1},   // none enabled: stays
        {{1, 4, 0, 0, 0, 0}, 64, 0, 5, 1},
        {{1, 4, 0, 0, 0, 0}, 128, 0, 6, 1},
        {{1, 4, 0, 0, 0, 0}, 0, 1, 2, 1},
        {{1, 4, 0, 0, 0, 0}, 0, 2, 1, 1},
        {{1, 4, 0, 0, 0, 0}, 0, 4, 0, 1},
    };
    g_feInput.controller = 2;
    for (auto &c : cases) {
        g_feInput.listMove[2] = c.move;
        g_feInput.action[2] = c.action;
        EXPECT_EQ(feMenuCursorStep(c.list), c.result) << c.move << " " << c.action;
        EXPECT_EQ(c.list[0], c.cursor) << c.move << " " << c.action;
    }
}

TEST_F(FeServices, ValueListStepsValuesSkipsRowsAndCommitsOnDecide)
{
    FeValueRow rows[4] = {
        {1, 1, 0, 3, 0, 1}, {5, 5, 0, 5, 1, 0}, {0, 0, 0, 2, 0, 0}, {7, 7, 7, 9, 1, 1},
    };
    int32_t cursor = 0;
    auto input = [&](int32_t move, int32_t action) {
        g_feInput.listMove[0] = move;
        g_feInput.action[0] = action;
        return feValueListInput(&cursor, 0, 3, rows, 4);
    };
    EXPECT_EQ(input(64, 0), 5);
    EXPECT_EQ(rows[0].working, 0);
    EXPECT_EQ(input(64, 0), 5);   // wraps to the maximum
    EXPECT_EQ(rows[0].working, 3);
    EXPECT_EQ(input(32, 0), 4);   // row 1 is skipped
    EXPECT_EQ(cursor, 2);
    EXPECT_EQ(input(128, 0), 6);
    EXPECT_EQ(input(128, 0), 6);
    EXPECT_EQ(input(128, 0), 6);  // no wrap: stays at the maximum
    EXPECT_EQ(rows[2].working, 2);
    EXPECT_EQ(input(32, 0), 4);   // rows 3 and 1 skipped, wraps to 0
    EXPECT_EQ(cursor, 0);
    EXPECT_EQ(rows[0].committed, 1);
    EXPECT_EQ(input(0, 1), 2);
    EXPECT_EQ(rows[0].committed, 3);
    EXPECT_EQ(rows[2].committed, 2);
    EXPECT_EQ(input(0, 2), 1);

    // Every row skipped: the cursor stays.
    for (FeValueRow &r : rows)
        r.skip = 1;
    EXPECT_EQ(input(16, 0), 3);
    EXPECT_EQ(cursor, 0);
}

TEST_F(FeServices, AddBitsAddsAMissingBitOnce)
{
    EXPECT_EQ(feAddBits(0, 4), 4u);
    EXPECT_EQ(feAddBits(4, 4), 4u);
    EXPECT_EQ(feAddBits(5, 2), 7u);
}

// ---------------------------------------------------------------------------
// Help bar

std::string slotText(int32_t button)
{
    const UiHelpSlot *s = uiHelpBarGetSlot(uiHelpBarSlotOf(button));
    return s && s->text ? s->text : "";
}

// A message file made in the test, parsed from a heap copy as the loader
// hands it over.
bool parseTestMsgFile(uint32_t fileId, const std::vector<uint8_t> &msg)
{
    void *copy = memAlloc(uint32_t(msg.size()));
    if (!copy)
        return false;
    std::memcpy(copy, msg.data(), msg.size());
    MsgBank *bank = uiMsgParseFile(fileId, copy, uint32_t(msg.size()), memGetCurrentArea());
    memFree(copy);
    return bank != nullptr;
}

TEST_F(FeServices, HelpPresetShowsItsTextsAndIsNotShownAgain)
{
    ASSERT_TRUE(
        parseTestMsgFile(0x30002, frontTestMsgFile(0x6c, {{0x23, "Select"}, {0x29, "Back"}, {0x3a, "Decide"}})));

    feSetHelpBarKind(3);
    EXPECT_EQ(feHelpBarKind(), 3);
    EXPECT_EQ(slotText(5), "Decide");
    EXPECT_EQ(slotText(11), "Select");
    EXPECT_EQ(slotText(12), "Back");
    EXPECT_EQ(slotText(6), "");

    // The same preset again leaves a bar changed behind its back alone.
    uiHelpBarHide();
    feSetHelpBarKind(3);
    EXPECT_EQ(slotText(11), "");

    // Hiding and destroying are presets too.
    for (int32_t preset : {FE_HELP_HIDE, FE_HELP_DESTROY}) {
        feSetHelpBarKind(preset);
        EXPECT_EQ(slotText(11), "");
        uiHelpBarSetSixIds(0x6c0023, -1, -1, -1, -1, -1);
        feSetHelpBarKind(preset);
        EXPECT_EQ(slotText(11), "Select") << preset;
    }
    uiHelpBarDestroy();

    // Every listed preset names its texts; 13 is preset 3 again.
    for (int32_t p = 0; p < FE_HELP_HIDE; p++)
        EXPECT_NE(feHelpPresetIds(p), nullptr) << p;
    EXPECT_EQ(std::memcmp(feHelpPresetIds(13), feHelpPresetIds(3), 6 * sizeof(int32_t)), 0);
    EXPECT_EQ(feHelpPresetIds(21), nullptr);
    uiMsgUnload(0x30002);
}

// The shared captions stay loaded with message file 1 in every installed
// text language: the help-bar presets' captions and the yes, no, on and off
// of every menu resolve to a text.
TEST_F(FeServices, SharedCaptionsResolveInEveryInstalledLanguage)
{
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS"}) {
        uint32_t size = 0;
        void *block = tkDataSetEntry(archive, 2, &size);
        if (!block)
            GTEST_SKIP() << "no data set (build the data target)";
        MsgBank *bank = uiMsgParseFile(0x30002, block, size, memGetCurrentArea());
        memFree(block);
        ASSERT_NE(bank, nullptr) << archive;
        std::vector<int32_t> ids = {0x6c0006, 0x6c0007, 0x6c000e, 0x6c000f};
        for (int32_t p = 0; p < FE_HELP_HIDE; p++)
            for (int32_t k = 0; k < 6; k++)
                if ((feHelpPresetIds(p)[k] >> 16) == 0x6c)
                    ids.push_back(feHelpPresetIds(p)[k]);
        for (int32_t id : ids) {
            const char *t = uiMsgGetText(MsgId(id));
            EXPECT_TRUE(t && *t) << archive << std::hex << " 0x" << id;
        }
        uiMsgUnload(0x30002);
    }
}

// Every caption of every preset shows in the help bar in each installed
// text language, with the message files of the screens that use them
// loaded: message file 1 (the shared captions), 15 (controller settings),
// 16 (network screens) and 18 (controller set-up).  Slots a preset leaves
// empty stay empty.
TEST_F(FeServices, EveryPresetCaptionShowsInEveryInstalledLanguage)
{
    const uint32_t indexes[] = {2, 83, 85, 89};
    const int32_t buttons[6] = {5, 6, 11, 12, 13, 15};
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS"}) {
        for (uint32_t index : indexes) {
            uint32_t size = 0;
            void *block = tkDataSetEntry(archive, index, &size);
            if (!block)
                GTEST_SKIP() << "no data set (build the data target)";
            ASSERT_NE(uiMsgParseFile(0x30000 + index, block, size, memGetCurrentArea()), nullptr)
                << archive << " " << index;
            memFree(block);
        }
        for (int32_t p = 0; p < FE_HELP_HIDE; p++) {
            feSetHelpBarKind(p);
            for (int32_t k = 0; k < 6; k++) {
                bool captioned = feHelpPresetIds(p)[k] >= 0;
                EXPECT_EQ(!slotText(buttons[k]).empty(), captioned)
                    << archive << " preset " << p << " button " << buttons[k] << std::hex << " 0x"
                    << feHelpPresetIds(p)[k];
            }
        }
        uiHelpBarDestroy();
        feHelpBarForget();
        for (uint32_t index : indexes)
            uiMsgUnload(0x30000 + index);
    }
}

// Over the paused match the sound screen has only message file 17 (index
// 87) beside the shared captions: the help of each of its rows, the OK
// row's among them, is in that file in every installed text language.
TEST_F(FeServices, SoundRowsHelpIsInItsOwnMessageFile)
{
    const uint32_t help[] = {0xc80026, 0xcd0006, 0xcd000c, 0xcd0007, 0xcd0008,
                             0xcd0009, 0xcd000a, 0xcd0004, 0xcd0003, 0xcd0002};
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS"}) {
        uint32_t size = 0;
        void *block = tkDataSetEntry(archive, 87, &size);
        if (!block)
            GTEST_SKIP() << "no data set (build the data target)";
        ASSERT_NE(uiMsgParseFile(0x30057, block, size, memGetCurrentArea()), nullptr) << archive;
        memFree(block);
        for (uint32_t id : help) {
            const char *t = uiMsgGetText(MsgId(id));
            EXPECT_TRUE(t && *t) << archive << std::hex << " 0x" << id;
        }
        uiMsgUnload(0x30057);
    }
}

// ---------------------------------------------------------------------------
// Icon slots

// Icon animations 0-3 and a box at (40, 50) to place icons around.
const char kIconLayout[] = "texture demo_tex\n"
                           "cell\n  part tex=0 rect=0,0,8,8\n  box id=0 rect=40,50,30,10\n"
                           "anim tex=0\n  frame cell=0 dur=1\n"
                           "anim tex=0\n  frame cell=0 dur=1\n"
                           "anim tex=0\n  frame cell=0 dur=1\n"
                           "anim tex=0\n  frame cell=0 dur=1\n";

int32_t spriteCount()
{
    int32_t n = 0;
    for (UiSprite *s = uiSpriteListFirst(); s; s = s->listNext)
        n++;
    return n;
}

// Icons come hidden and in front of the panels; a slot filled again frees
// its old icon; the arrows around a value keep their depth and sit 3 left
// of the box and 15 past the text plus the extra; slots outside 0-15 are
// ignored.
TEST_F(FeServices, IconSlotsKeepInFrontReplaceAndFrameAValue)
{
    std::vector<uint8_t> bytes;
    std::string err;
    ASSERT_TRUE(layCompile(kIconLayout, &bytes, &err)) << err;
    void *data = memAlloc(uint32_t(bytes.size()));
    ASSERT_NE(data, nullptr);
    std::memcpy(data, bytes.data(), bytes.size());
    ASSERT_NE(uiLayoutRegister(UI_LAYOUT_ICONS, data, uint32_t(bytes.size()), memGetCurrentArea()), nullptr);
    ASSERT_NE(uiIconLayoutFind(), nullptr);
    UiSprite *holder = uiIconCreate(0);
    ASSERT_NE(holder, nullptr);
    const int32_t before = spriteCount();

    feIconSlotCreate(0, 1);
    feIconSlotCreate(1, 2);
    feIconSlotCreate(FE_ICON_SLOTS, 1);
    feIconSlotCreate(-1, 1);
    EXPECT_EQ(spriteCount(), before + 2);
    for (int32_t slot : {0, 1}) {
        ASSERT_NE(g_feIcons[slot], nullptr);
        EXPECT_EQ(feIconSlotVisible(slot), 0) << slot;
        EXPECT_GE(uiSpriteGetDepth(g_feIcons[slot]), float(FE_ICON_DEPTH_MIN)) << slot;
    }
    feIconSlotCreate(1, 3);
    EXPECT_EQ(spriteCount(), before + 2) << "the replaced icon was not freed";

    uiSpriteSetDepth(g_feIcons[1], 1800.0f);
    feIconSlotsAroundText(0, 1, holder, 0, nullptr, 5.0f);
    float box[4], left[4], right[4];
    ASSERT_NE(uiSpriteGetBoxRect(holder, box, 0), nullptr);
    uiSpriteGetPos(g_feIcons[0], left);
    uiSpriteGetPos(g_feIcons[1], right);
    EXPECT_FLOAT_EQ(left[0], box[0] - 3.0f);
    EXPECT_FLOAT_EQ(right[0], box[0] + 5.0f + 15.0f);
    EXPECT_FLOAT_EQ(left[1], box[1]);
    EXPECT_FLOAT_EQ(right[1], box[1]);
    EXPECT_EQ(feIconSlotVisible(0) + feIconSlotVisible(1), 2);
    EXPECT_FLOAT_EQ(uiSpriteGetDepth(g_feIcons[1]), 1800.0f);

    feIconSlotsFree();
    EXPECT_EQ(spriteCount(), before);
    for (UiSprite *icon : g_feIcons)
        EXPECT_EQ(icon, nullptr);
    uiSpriteDestroy(holder);
    uiIconLayoutRelease();
    uiLayoutUnload(UI_LAYOUT_ICONS);
}

// ---------------------------------------------------------------------------
// Screen header

// The header's icon, variant and decoration by match type, the competition
// mode's own variants and the network game's plain header; the title is
// always the one asked for and the variant marker always shown.
TEST_F(FeServices, HeaderIconAndVariantByMatchTypeModeAndNetworkGame)
{
    uint32_t size = 0;
    void *layout = tkDataSetEntry("0_TEXT.AFS", 0x17, &size);
    if (!layout)
        GTEST_SKIP() << "no data set (build the data target)";
    const char *why = nullptr;
    ASSERT_NE(uiLayoutRegister(0x10017, layout, size, memGetCurrentArea(), &why), nullptr) << why;
    ASSERT_TRUE(parseTestMsgFile(0x30067, frontTestMsgFile(0x90, {{0, "Options"}})));

    struct {
        uint32_t matchType;
        int32_t mode;
        bool network;
        int32_t icon, variant, extra;
    } cases[] = {
        {0, 4, false, 1, 0, 1},  {7, 4, false, 1, 0, 1},  {1, 4, false, 4, 0, 1},  {2, 4, false, 2, 0, 1},
        {4, 4, false, 3, 0, 1},  {5, 4, false, 5, 0, 1},  {6, 4, false, 7, 0, 1},  {12, 4, false, 10, 0, 1},
        {3, 4, false, 0, 0, 1},  {13, 4, false, 0, 0, 1}, {1, 7, false, 4, 4, 0},  {2, 7, false, 2, 4, 0},
        {4, 7, false, 3, 3, 0},  {0, 7, false, 1, 0, 1},  {5, 7, false, 5, 0, 1},  {4, 4, true, 1, 0, 0},
        {1, 7, true, 1, 0, 0},   {12, 4, true, 1, 0, 0},
    };
    for (const auto &c : cases) {
        gameSettings.matchType = c.matchType;
        sysModeSet(0, c.mode);
        g_padNetHooks.isActive = c.network ? +[]() -> int32_t { return 1; } : nullptr;
        feSetHeaderForMode(0x900000);
        UiHeaderRecord r{};
        uiScreenHeaderSave(&r);
        EXPECT_EQ(r.icon, c.icon) << c.matchType << " mode " << c.mode << " network " << c.network;
        EXPECT_EQ(r.variant, c.variant) << c.matchType << " mode " << c.mode << " network " << c.network;
        EXPECT_EQ(r.decorationVisible, c.extra) << c.matchType << " mode " << c.mode << " network " << c.network;
        EXPECT_EQ(r.variantVisible, 1);
        EXPECT_EQ(r.titleMsgId, 0x900000);
    }
    g_padNetHooks.isActive = nullptr;
    gameSettings.matchType = 0;
    uiScreenHeaderDestroy();
    uiLayoutUnload(0x10017);
    uiMsgUnload(0x30067);
}

// ---------------------------------------------------------------------------
// Background and save step

TEST_F(FeServices, BackgroundLayoutByKindAndTheNetworkGame)
{
    // English text: the per-language kinds give their base layouts.
    struct { int32_t kind; bool network; uint32_t layout; } cases[] = {
        {1, false, 0x130101e0}, {1, true, 0x101e5}, {2, false, 0x150101e0}, {2, true, 0x150101e0},
        {3, false, 0x101ce},    {4, false, 0x101cf}, {5, true, 0x101e6},     {0, false, 0}, {6, false, 0},
    };
    sysLanguageSet(1, LANG_ENGLISH);
    for (const auto &c : cases) {
        g_padNetHooks.isActive = c.network ? +[]() -> int32_t { return 1; } : nullptr;
        EXPECT_EQ(feBackgroundLayout(c.kind), c.layout) << c.kind << " " << c.network;
    }
    g_padNetHooks.isActive = nullptr;

    // Without its layout nothing is made, but the kind names the picture.
    feBackgroundSet(3);
    EXPECT_EQ(g_feBackground.sprites[0], nullptr);
    EXPECT_EQ(feBackgroundPicture(), 20004);
    feBackgroundRelease();
    EXPECT_EQ(feBackgroundPicture(), 0);
}

// Each background kind names its cover picture while it is set; an unknown
// kind names none.
TEST_F(FeServices, BackgroundPictureByKind)
{
    const int32_t pictures[] = {0, 20169, 20193, 20004, 20118, 20199, 0};
    for (int32_t kind = 0; kind <= FE_BACKGROUND_KINDS + 1; kind++) {
        feBackgroundSet(kind);
        EXPECT_EQ(feBackgroundPicture(), pictures[kind]) << "kind " << kind;
        feBackgroundRelease();
    }
}

// The team-select grid's region groups by team number, at the edges of
// each range.
TEST_F(FeServices, TeamRegionsByTeamNumber)
{
    struct { int32_t team, region; } cases[] = {
        {0, 0},   {31, 0},  {32, 1},  {38, 1},  {39, 2},  {42, 2},  {43, 3},  {50, 3},  {51, 4},
        {52, 5},  {53, 4},  {54, 4},  {55, 5},  {56, 6},  {57, 3},  {58, 3},  {59, 0},  {179, 0},
        {180, 3}, {181, 3}, {182, 0}, {183, 0}, {184, 3}, {185, 0}, {201, 0}, {202, 7}, {209, 7},
    };
    for (const auto &c : cases)
        EXPECT_EQ(feTeamRegion(c.team), c.region) << "team " << c.team;
}

std::string g_steps;
int32_t g_releaseReady;
int32_t logResourceStep(int32_t n)
{
    g_steps += std::to_string(n);
    return (n == 3 || n == 5 || n == 7 || n == 9) ? g_releaseReady : 1;
}

TEST_F(FeServices, SaveStepReleasesTheMotionBankFirstAndReloadsAfter)
{
    g_feServiceHooks.menuResourceStep = logResourceStep;
    sysModeSet(0, 4);
    feBindMenuButtons();
    feSetHelpBarKind(FE_HELP_MENU);
    g_feSaveOp = 0;   // no save action: the save system finishes at once, result 0
    g_releaseReady = 0;
    g_steps.clear();
    EXPECT_EQ(feSaveStep(), 0);   // the motion bank cannot go yet
    EXPECT_EQ(feMenuButtonsBound(), 1);
    g_releaseReady = 1;
    EXPECT_EQ(feSaveStep(), 0);
    EXPECT_EQ(feMenuButtonsBound(), 0);
    EXPECT_EQ(feHelpBarKind(), FE_HELP_MENU);   // operation 0 keeps the menu's bar
    EXPECT_EQ(feSaveStep(), 0);   // started
    EXPECT_EQ(feSaveStep(), 0);   // competition preloads; the operation ends
    g_releaseReady = 0;
    EXPECT_EQ(feSaveStep(), 0);   // the preloads cannot be released yet
    g_releaseReady = 1;
    EXPECT_EQ(feSaveStep(), 1);
    EXPECT_EQ(g_steps, "33" "468" "579" "5792");
    EXPECT_EQ(feMenuButtonsBound(), 1);

    // Another operation drops the bar; outside the front end no resource step runs.
    sysModeSet(0, 6);
    g_feSaveOp = 63;   // an operation without an action here
    g_steps.clear();
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ(feSaveStep(), 0);
    EXPECT_EQ(feHelpBarKind(), FE_HELP_DESTROY);
    int32_t r = 0;
    for (int32_t i = 0; i < 10000 && r == 0; i++)
        r = feSaveStep();
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g_steps, "");
    EXPECT_EQ(feHelpBarKind(), FE_HELP_MENU);
}

}  // namespace
