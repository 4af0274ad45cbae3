// The set-up screens on the 2D toolkit with the data set's layouts: the
// setting list's arrows and scroll bar, and the controller set-up and match
// settings run from pads as a match is set up: two controllers on opposite
// sides and changed settings give the match those pad slots and conditions.
#include <cstring>
#include <initializer_list>
#include <string>

#include "fe_setup_fixture.h"
#include "front_fixture.h"

#include "core/heap.h"
#include "core/random.h"
#include "gfx/gfx.h"
#include "input/pad.h"
#include "plat/input_fake.h"
#include "plat/net_fake.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_list.h"
#include "prg/frontend/fe_net_settings.h"
#include "prg/frontend/fe_net_unavailable.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_opt_controls.h"
#include "prg/frontend/fe_opt_graphics.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_settings.h"
#include "prg/frontend/fe_setup.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/net/net_transport.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/wgt_widget.h"
#include "shell/shell_modes.h"
#include "tests/support/testkit.h"
#include "tools/mkdata/ui/gen_ctrl_opt_layouts.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/ui/gen_setup_layouts.h"

namespace {

// Report bits of the pad by binding button (tests/ui/core/bind_input_test).
enum { R_UP = 4, R_RIGHT = 5, R_DOWN = 6, R_LEFT = 7, R_B5 = 14 };

const char kIcons[] = "texture wind\ncell\n  part tex=0 rect=-8,-8,16,16\n"
                      "anim tex=0\n  frame cell=0 dur=4\nanim tex=0\n  frame cell=0 dur=4\n"
                      "anim tex=0\n  frame cell=0 dur=4\nanim tex=0\n  frame cell=0 dur=4\n";

class FeSetupScreens : public FrontTest {
protected:
    OptionData *before = nullptr;

    void SetUp() override
    {
        FrontTest::SetUp();
        uiCellPoolForget();
        uiScreensForget();
        uiHelpBarForget();   // a bar another test left lived in the heap before
        padReset();
        uiScreensInit();
        uiTaskRunFrame();
        before = optData();
        std::memset(static_cast<void *>(options()), 0, sizeof(OptionData));
        optDataBind(options());
        sysModeSet(0, SYS_MODE_SELECT);
        gameSettings.matchType = 0;
        feSetupHooksReset();
        feMatchSettingsReset();
        feControllerScreenReset();
        fePanelsInstall();
        fePanelRunnersReset();
        g_feControllers = FeControllerSetup{};
        mtPadSlotsReset();
        registerLayout(feListLayout(), setupListLayoutText().c_str());
        registerLayout(0xe0101e0, setupControllerLayoutText().c_str());
        registerLayout(UI_LAYOUT_ICONS, kIcons);
        ASSERT_NE(uiIconLayoutFind(), nullptr);
        uiCoverFree();
        feUnbindMenuButtons();
        feBindMenuButtons();
        feClearPadEvents();
        feHelpBarForget();
    }
    void TearDown() override
    {
        // The screens' furniture goes before the heap it lives in.
        feSetHelpBarKind(FE_HELP_DESTROY);
        feHelpBarForget();
        uiScreenHeaderDestroy();
        uiCoverFree();
        feUnbindMenuButtons();
        feIconSlotsFree();
        feScrollBarDestroy();
        uiIconLayoutRelease();
        optDataBind(before);
        FrontTest::TearDown();
    }
    static OptionData *options()
    {
        static OptionData *data = new OptionData;
        return data;
    }
    void registerLayout(uint32_t id, const char *text) { setupLayoutRegister(id, text); }
    // One front-end frame with these report bits down on `port` (the
    // events of the frame before cleared first, as the dispatcher does).
    static void pad(std::initializer_list<int> bits, int port)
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
        gfxFadeStep();
    }
    // A press and its release on a port, with `step` run in both frames;
    // the first non-zero answer.
    template <typename Step>
    static int32_t tap(int bit, int port, Step step)
    {
        pad({bit}, port);
        int32_t a = step();
        pad({}, port);
        int32_t b = step();
        return a ? a : b;
    }
};

// Row 2 (the level) does not wrap: at its top the right arrow goes, at its
// bottom the left; both go on the heading and on a locked row.  A list of
// 20 rows has a scroll bar, one of 14 none, and its body stays at the top.
TEST_F(FeSetupScreens, ArrowsFollowTheBoundsAndShortListsHaveNoScrollBar)
{
    fePanelCreate(FE_PANEL_MATCH_SETTINGS);
    SettingList &list = g_feSettingsList;
    ASSERT_NE(list.sprites, nullptr);
    EXPECT_EQ(list.scrollBar, 1);
    struct Case {
        int32_t row;
        int16_t value;
        int32_t left, right;
    } cases[] = {{2, 4, 1, 0}, {2, 0, 0, 1}, {2, 2, 1, 1}, {1, 5, 1, 1}, {0, 0, 0, 0}, {15, 0, 0, 0}};
    for (const Case &c : cases) {
        list.cursor = int8_t(c.row);
        list.rows[c.row].working = c.value;
        feListArrows(&list);
        feListFitValues(&list);
        EXPECT_EQ(feIconSlotVisible(0), c.left) << c.row << " at " << c.value;
        EXPECT_EQ(feIconSlotVisible(1), c.right) << c.row << " at " << c.value;
    }
    g_fePanelResult = 1;
    feListPreview(list.sprites, &list, 0, FE_PREVIEW_DESTROY, 0);
    feListDestroy(&list);
    EXPECT_EQ(list.sprites, nullptr);

    SettingList small{};
    for (int32_t i = 0; i < FE_LIST_SHOWN; i++)
        small.rows[i].visible = 1;
    small.rowCount = FE_LIST_SHOWN;
    const uint32_t labels[FE_LIST_ROWS] = {};
    feListBuild(labels, &small);
    EXPECT_EQ(small.scrollBar, 0);
    small.cursor = 13;
    for (int32_t f = 0; f < 8; f++)
        feListScroll(&small);
    float pos[4];
    uiSpriteGetPos(small.sprites[0], pos);
    EXPECT_EQ(pos[1], 0.0f);
    feListDestroy(&small);
}

// From the keyboard on port 0 and a pad on port 1: port 0 stays home, port
// 1 goes away, port 0 confirms; the settings take a longer match and the
// evening kick-off; the match gets both controllers' pad slots and those
// conditions, and the same seed rolls the same random conditions.
TEST_F(FeSetupScreens, ControllersOnBothSidesAndChangedSettingsSetUpTheMatch)
{
    uint8_t guid[16];
    for (int i = 0; i < 16; i++)
        guid[i] = uint8_t(0x70 + i);
    ASSERT_NE(platInputFakeAddPad(guid, PlatPadCaps{4, 12, 1, 0}, "Test Pad"), nullptr);
    for (int i = 0; i < 60; i++)
        padServiceAll();
    padAssignDevice(1, guid);
    for (int i = 0; i < 5; i++)
        padServiceAll();
    optGameOptions()[0] = 1;
    optGameOptions()[11] = 4;   // home supporters: random
    feControllerRowsInit();

    auto screen = [] { return feRunControllerScreen(); };
    int32_t result = 0;
    for (int32_t f = 0; f < 30 && !result; f++)
        result = (pad({}, 0), screen());   // opens
    result = result ? result : tap(R_RIGHT, 1, screen);
    for (int32_t f = 0; f < 200 && !result; f++)
        result = f == 0 ? tap(R_B5, 0, screen) : (pad({}, 0), screen());
    ASSERT_EQ(result, 2);
    EXPECT_EQ(g_feControllers.rows[0].side, -1);
    EXPECT_EQ(g_feControllers.rows[1].side, 1);
    EXPECT_EQ(mtPadSlots[0].port, 0);
    EXPECT_EQ(mtPadSlots[0].team, 0);
    EXPECT_EQ(mtPadSlots[1].port, 1);
    EXPECT_EQ(mtPadSlots[1].team, 1);
    EXPECT_EQ(mtPadSlots[2].port, MT_PAD_FREE);
    EXPECT_EQ(matchState.humanSides, 3);
    EXPECT_EQ(g_feInput.controller, 0);
    EXPECT_EQ(g_feInput.otherController, 1);

    auto settings = [] { return feRunSettingsPanel(); };
    result = 0;
    for (int32_t f = 0; f < 30 && !result; f++)
        result = (pad({}, 0), settings());
    result = result ? result : tap(R_DOWN, 0, settings);
    result = result ? result : tap(R_RIGHT, 0, settings);   // 15 minutes
    for (int32_t n = 1; n < 9 && !result; n++)
        result = tap(R_DOWN, 0, settings);                  // to row 9
    result = result ? result : tap(R_RIGHT, 0, settings);   // the evening
    result = result ? result : tap(R_B5, 0, settings);      // back to the heading
    sysRandomSeed(RANDOM_CHANNEL_GENERAL, 4242);
    result = result ? result : tap(R_B5, 0, settings);
    for (int32_t f = 0; f < 200 && !result; f++)
        result = (pad({}, 0), settings());
    ASSERT_EQ(result, 2);
    EXPECT_EQ(feSetupByte(15), 2);
    EXPECT_EQ(optGameOptions()[0], 2);
    EXPECT_EQ(feSetupByte(6), 1);
    uint8_t fixture[31];
    for (int32_t i = 0; i < 31; i++)
        fixture[i] = feSetupByte(i);
    sysRandomSeed(RANDOM_CHANNEL_GENERAL, 4242);
    feMatchSettingsApply();   // the same confirm from the same seed
    for (int32_t i = 0; i < 31; i++)
        EXPECT_EQ(feSetupByte(i), fixture[i]) << "a seeded confirm repeats: byte " << i;
    padAssignDevice(1, nullptr);
}

// The network match settings run from their creation to the confirmed
// answer: a decide held from the first frame counts only once the own
// address line rests, and the screen's objects go when it closes.
TEST_F(FeSetupScreens, NetworkSettingsRunToTheConfirmedAnswer)
{
    netSettingsReset();
    int32_t result = 0, frames = 0;
    while (result == 0 && frames < 200) {
        feClearPadEvents();
        g_feInput.action[0] = FE_ACT_DECIDE;
        result = netSettingsScreen();
        uiTaskRunFrame();
        gfxFadeStep();
        frames++;
    }
    EXPECT_EQ(result, NET_SETTINGS_CONFIRMED);
    EXPECT_GT(frames, 11);
    EXPECT_EQ(netOwnAddressSlideDone(), 1);
    EXPECT_EQ(netSettingsList()->sprites, nullptr);
    netSettingsReset();
}

// Backing out of the network match settings ends the host flow: the own
// address line goes with the screen.
TEST_F(FeSetupScreens, NetworkSettingsBackReleasesTheAddressLine)
{
    netSettingsReset();
    int32_t result = 0;
    for (int32_t frames = 0; result == 0 && frames < 200; frames++) {
        feClearPadEvents();
        g_feInput.action[0] = FE_ACT_CANCEL;
        result = netSettingsScreen();
        uiTaskRunFrame();
        gfxFadeStep();
    }
    EXPECT_EQ(result, NET_SETTINGS_BACK);
    EXPECT_EQ(netOwnAddressSlideDone(), 0);
    netSettingsReset();
}

// The network match settings as the host sees them once the address line
// rests: the data set's fonts and texts, a fake machine's own address.
TEST_F(FeSetupScreens, NetworkSettingsPicture)
{
    if (!loadDataSetFonts())
        GTEST_SKIP() << "no data set (build the data target)";
    // The layout names its font: made again now that the font exists.
    uiLayoutUnload(feListLayout());
    registerLayout(feListLayout(), setupListLayoutText().c_str());
    const uint32_t files[] = {2, 103, 85};   // group 2 and 0x6c; the tickers; the network bank
    for (uint32_t index : files) {
        uint32_t size = 0;
        void *block = tkDataSetEntry("E_TEXT.AFS", index, &size);
        ASSERT_NE(block, nullptr) << index;
        ASSERT_NE(uiMsgParseFile(0x39000 + index, block, size, memGetCurrentArea()), nullptr) << index;
        memFree(block);
    }
    PlatFakeNet *net = platFakeNetCreate(1, 0);
    const PlatNetOps *before = netStation()->ops;
    netStationInit(netStation(), platFakeNetMachine(net, 0x020200c0u));
    // A pale backdrop where the game has its background picture, so that
    // the black address line shows.
    UiGroup *backdrop = uiGroupCreate();
    ASSERT_NE(backdrop, nullptr);
    const uint8_t pale[4] = {200, 200, 190, 255};
    backdrop->kind = UI_GROUP_VERTEX_COLOURS;
    uiGroupSetDepth(backdrop, 4000.0f);   // behind the list
    UiQuad *q = uiGroupAddQuad(backdrop);
    uiQuadSetRect(q, -256.0f, -224.0f, 512.0f, 448.0f);
    for (int32_t corner = 0; corner < 4; corner++)
        uiQuadSetVertexColor(q, corner, pale);
    uiQuadSetVisible(q, 1);
    uiGroupSetVisible(backdrop, 1);
    netSettingsReset();
    g_feInput = FeInput{};
    for (int32_t n = 0; n < 30; n++) {
        feClearPadEvents();
        ASSERT_EQ(netSettingsScreen(), NET_SETTINGS_RUNNING);
        frame();
    }
    ASSERT_EQ(netOwnAddressSlideDone(), 1);
    frame(true);
    expectGolden("net_settings");

    feListDestroy(netSettingsList());
    netSettingsReset();
    fePanelRunnersReset();
    uiGroupDestroy(backdrop);
    netStationInit(netStation(), before);
    platFakeNetDestroy(net);
    for (uint32_t index : files)
        uiMsgUnload(0x39000 + index);
}

// The network match settings draw the same list whatever match the player
// set up before: the confirm row shows no value.
TEST_F(FeSetupScreens, NetworkSettingsConfirmRowHasNoValueAfterACup)
{
    if (!loadDataSetFonts())
        GTEST_SKIP() << "no data set (build the data target)";
    uiLayoutUnload(feListLayout());
    registerLayout(feListLayout(), setupListLayoutText().c_str());
    gameSettings.matchType = 2;
    netSettingsReset();
    g_feInput = FeInput{};
    for (int32_t n = 0; n < 3; n++) {
        feClearPadEvents();
        netSettingsScreen();
        frame();
    }
    SettingList *l = netSettingsList();
    ASSERT_NE(l->texts, nullptr);
    UiText *value = uiSpriteAttachGetText(l->texts[FE_LIST_VALUE_TEXT]);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(uiTextGetVisible(value), 0);
    feListDestroy(l);
    netSettingsReset();
    fePanelRunnersReset();
    gameSettings.matchType = 0;
}

// The settings rows of the button configuration have a scroll bar beside
// them that follows their scroll, half the track a row: its thumb at the
// top of the track on the first rows, clear of both ends one row down, at
// the bottom on the last.
TEST_F(FeSetupScreens, ButtonConfigurationScrollBarFollowsTheRows)
{
    registerPacks();
    ASSERT_NE(uiFrameTexSet(20000), nullptr);   // the bar's pieces
    registerLayout(feLanguageId(0x140101e0), optButtonConfigLayoutText().c_str());
    feRunButtonConfigScreen(2);
    // The track's column, near its top and its bottom (the box is 10 x 80
    // at 232, 75 from the screen's centre).
    const uint32_t x = 256 + 237, top = 224 + 75 + 8, bottom = 224 + 75 + 72;
    const int32_t scrolls[3] = {0, 3, 1};
    std::vector<uint8_t> near[3][2];   // [scroll 0 / 3 / 1][top / bottom]
    for (int32_t k = 0; k < 3; k++) {
        g_feButtons.scroll = scrolls[k];
        for (int32_t f = 0; f < 4; f++)   // the rows reach their place
            feRunButtonConfigScreen(2);
        frame(true);
        near[k][0].assign(at(x, top), at(x, top) + 3);
        near[k][1].assign(at(x, bottom), at(x, bottom) + 3);
    }
    EXPECT_NE(near[0][0], near[0][1]) << "thumb and track differ";
    EXPECT_EQ(near[0][0], near[1][1]) << "the thumb went down";
    EXPECT_EQ(near[0][1], near[1][0]) << "the track shows above it";
    EXPECT_EQ(near[2][0], near[0][1]) << "one row down: track above the thumb";
    EXPECT_EQ(near[2][1], near[0][1]) << "one row down: track below the thumb";
    feButtonScreenFree();
    feScrollBarDestroy();
}

// The button page marks each mapped pad function on its picture button
// and its slot; an unmapped one keeps the plain button.
TEST_F(FeSetupScreens, ButtonPageMarksTheMappedFunctions)
{
    registerPacks();
    registerLayout(feLanguageId(0x120101e0), optButtonPageLayoutText().c_str());
    FeButtonPage &b = g_feButtonPage;
    b = FeButtonPage{};
    for (int32_t f = 0; f < FE_DEV_FUNCTIONS; f++)
        b.map[f] = b.saved[f] = f == 1 ? FE_DEV_UNMAPPED : f;
    feButtonPage();   // builds the page
    feButtonPage();   // draws it
    frame(true);
    // A corner of the picture buttons of functions 0 (box 12), 1 (box 13)
    // and 2 (box 10), and of their slots.
    struct Case {
        uint32_t x, y;
        bool mapped;
    } cases[] = {{256 - 237, 224 - 42, true}, {256 - 181, 224 - 42, false}, {256 - 125, 224 - 76, true},
                 {256 - 7, 224 - 148, true},  {256 - 7, 224 - 124, false},  {256 - 7, 224 - 100, true}};
    for (const Case &c : cases) {
        const uint8_t *p = at(c.x, c.y);
        bool green = p[1] > p[0] + 40 && p[1] > p[2] + 30;
        EXPECT_EQ(green, c.mapped) << c.x << "," << c.y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    }
    feDeviceScreenReset();
}

// A player with the keys only confirms the button page: up from the first
// function reaches the OK button and decide there answers as its click
// does, so a required function left unmapped opens the warning instead
// (decide closes it).  Decide on a function still waits for an input.
TEST_F(FeSetupScreens, KeysReachTheButtonPagesOKAndConfirmIt)
{
    enum { FRAMES = 120, BOX_OK = 24, BOX_FIRST_FUNCTION = 26 + 12 };
    registerPacks();
    registerLayout(feLanguageId(0x120101e0), optButtonPageLayoutText().c_str());
    FeButtonPage &b = g_feButtonPage;
    // One frame of the page with the menu codes given, after the game's frame.
    auto step = [&](int32_t move, int32_t action) {
        frame();
        feClearPadEvents();
        g_feInput.listMove[0] = move;
        g_feInput.action[0] = action;
        int32_t answer = feButtonPage();
        feClearPadEvents();
        return answer;
    };
    struct Case {
        int32_t unmapped, answer;
    } cases[] = {{3, 0}, {14, 0}, {-1, 2}};
    for (const Case &c : cases) {
        b = FeButtonPage{};
        for (int32_t f = 0; f < FE_DEV_FUNCTIONS; f++)
            b.map[f] = b.saved[f] = f == c.unmapped ? FE_DEV_UNMAPPED : f;
        b.hover = -1;
        for (int32_t n = 0; n < FRAMES; n++)
            step(0, 0);
        step(FE_MOVE_DOWN, 0);
        EXPECT_EQ(b.hover, BOX_FIRST_FUNCTION) << c.unmapped;
        step(FE_MOVE_UP, 0);
        EXPECT_EQ(b.hover, BOX_OK) << c.unmapped;
        int32_t answer = step(0, FE_ACT_DECIDE);
        for (int32_t n = 0; n < FRAMES && !answer; n++)
            answer = step(0, 0);
        EXPECT_EQ(answer, c.answer) << c.unmapped;
        EXPECT_EQ(feOptWindowIsOpen(), c.answer == 0) << c.unmapped;
        if (c.answer == 0) {
            step(0, FE_ACT_DECIDE);
            EXPECT_FALSE(feOptWindowIsOpen()) << c.unmapped;
            step(FE_MOVE_DOWN, 0);
            step(0, FE_ACT_DECIDE);
            EXPECT_EQ(b.hover, BOX_FIRST_FUNCTION) << c.unmapped;
            EXPECT_EQ(b.assigning, 1) << c.unmapped;
        }
        feDeviceScreenReset();
    }
}

// The network game's end window binds the menu buttons for itself, waits
// while no press comes (clearing the frame's events) and answers 1 on
// decide or cancel with the buttons unbound again.
TEST_F(FeSetupScreens, NetworkEndWindowWaitsForDecideOrCancel)
{
    for (int32_t action : {FE_ACT_DECIDE, FE_ACT_CANCEL}) {
        feUnbindMenuButtons();
        g_feInput.action[0] = action;   // a press before the window is up is not its answer
        EXPECT_EQ(netEndWindow(), 0);
        EXPECT_EQ(feMenuButtonsBound(), 1);
        g_feInput.listMove[0] = FE_MOVE_UP;
        EXPECT_EQ(netEndWindow(), 0);
        EXPECT_EQ(g_feInput.listMove[0], 0);
        g_feInput.action[0] = action;
        EXPECT_EQ(netEndWindow(), 1) << action;
        EXPECT_EQ(feMenuButtonsBound(), 0);
    }
    feBindMenuButtons();
}

}  // namespace
