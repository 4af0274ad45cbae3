// The main menu on the 2D toolkit with the mode-select layout as mkdata
// makes it: the idle count, the carousel's frames and turns, the levels'
// input, the quit question, the network refusals, the match types and
// flows the chosen entries give, and the load kinds of the closing.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "front_fixture.h"

#include "core/heap.h"
#include "gfx/gfx.h"
#include "gfx/tex.h"
#include "plat/net_fake.h"
#include "prg/data/db_records.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"
#include "prg/data/save_ctrl.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_main_menu.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_net_unavailable.h"
#include "prg/frontend/fe_options.h"
#include "prg/frontend/fe_question.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_setup.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/match/core/records.h"
#include "prg/net/net_session.h"
#include "prg/net/net_session_state.h"
#include "prg/net/net_transport.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/menu_list.h"
#include "shell/lang_select.h"
#include "shell/shell_frame.h"
#include "shell/shell_modes.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/ui/gen_mode_layouts.h"
#include "tools/mkdata/ui/list_menu_layout.h"

namespace {

class FeMainMenuTest : public FrontTest {
protected:
    OptionData *before = nullptr;

    void SetUp() override
    {
        FrontTest::SetUp();
        before = optData();
        std::memset(static_cast<void *>(options()), 0, sizeof(OptionData));
        optDataBind(options());
        sysModeSet(0, SYS_MODE_SELECT);
        sysSetFrameRateMode(0);
        gameSettings.matchType = 0;
        feModeReset();
        feSetupHooksReset();
        fePanelsInstall();
        fePanelStateReset();
        feModePanelReset();
        feMainMenuFlowsReset();
        registerLayout(feLanguageId(0x40101e0), modeSelectLayoutText());
        uiCoverFree();
        feClearPadEvents();
        feHelpBarForget();
    }
    void TearDown() override
    {
        feModePanelReset();
        feMainMenuFlowsReset();
        feSetHelpBarKind(FE_HELP_DESTROY);
        feHelpBarForget();
        uiScreenHeaderDestroy();
        uiCoverFree();
        feModeReset();
        feSetupHooksReset();
        feMenuScreensReset();
        fePanelStateReset();
        optDataBind(before);
        gameSettings.matchType = 0;
        sysSetFrameRateMode(0);
        FrontTest::TearDown();
    }
    // Layout text compiled as mkdata does, registered under `id`.
    static void registerLayout(uint32_t id, const std::string &text)
    {
        std::vector<uint8_t> bytes;
        std::string err;
        ASSERT_TRUE(layCompile(text, &bytes, &err)) << err;
        void *data = memAlloc(uint32_t(bytes.size()));
        ASSERT_NE(data, nullptr);
        std::memcpy(data, bytes.data(), bytes.size());
        ASSERT_NE(uiLayoutRegister(id, data, uint32_t(bytes.size()), memGetCurrentArea(), nullptr), nullptr);
    }
    static OptionData *options()
    {
        static OptionData *data = new OptionData;
        return data;
    }
    // This frame's codes of controller 0 (the frame before's cleared).
    static void input(int32_t move, int32_t action)
    {
        feClearPadEvents();
        g_feInput.listMove[0] = move;
        g_feInput.action[0] = action;
    }
    static void frame()
    {
        uiTaskRunFrame();
        gfxFadeStep();
    }
    // One menu frame with these codes; the panel step's answer.
    static int32_t step(int32_t move = 0, int32_t action = 0)
    {
        input(move, action);
        int32_t r = feMainMenuPanelStep(&g_feMainMenu.screen);
        frame();
        return r;
    }
    // The panel from its creation to the carousel's run (the entry, or the
    // sub-list with the special entry).
    static void openPanel()
    {
        for (int32_t k = 0; k < 80 && g_feMainMenu.panelStep != 2; k++)
            step();
        ASSERT_EQ(g_feMainMenu.panelStep, 2);
    }
    // Frames until the carousel rests again.
    static void settle()
    {
        for (int32_t k = 0; k < 20 && !feModeSettled(); k++)
            step();
    }
};

// Three minutes without a code of controller 0 on the carousel start the
// attract cycle with match type 255; any code starts the count again, and
// an open sub-list never counts.
TEST_F(FeMainMenuTest, IdleThreeMinutesStartTheAttractCycle)
{
    struct Case {
        uint32_t rateMode;
        int32_t limit;
    };
    for (Case c : {Case{0, 10800}, Case{1, 9000}}) {
        SCOPED_TRACE(c.limit);
        sysSetFrameRateMode(c.rateMode);
        feModePanelReset();
        fePanelStateReset();
        g_feMainMenu = FeMainMenu{};
        feSetModeState(FE_STATE_MAIN_MENU);
        EXPECT_EQ(feMainMenuIdleLimit(), c.limit);
        openPanel();
        for (int32_t k = 0; k < c.limit - 10; k++)
            step();
        step(0, 99);   // an action code of any kind
        EXPECT_EQ(g_feMainMenu.idleFrames, 0);
        for (int32_t k = 0; k < c.limit - 1; k++)
            step();
        EXPECT_EQ(g_feMainMenu.panelStep, 2);
        step();
        EXPECT_EQ(g_feMainMenu.panelStep, 5);
        for (int32_t k = 0; k < 200 && feModeState() == FE_STATE_MAIN_MENU; k++)
            step();
        EXPECT_EQ(feModeState(), FE_STATE_ATTRACT);
        EXPECT_EQ(gameSettings.matchType, 255u);
        EXPECT_EQ(g_feMainMenu.panelStep, 0);
    }
    // The sub-list open: the count stays 0.
    sysSetFrameRateMode(0);
    feModePanelReset();
    fePanelStateReset();
    g_feMainMenu = FeMainMenu{};
    openPanel();
    step(0, FE_ACT_DECIDE);
    step();
    ASSERT_EQ(feModePanelLevel(), FE_LEVEL_SUB_LIST);
    for (int32_t k = 0; k < 20; k++)
        step();
    EXPECT_EQ(g_feMainMenu.idleFrames, 0);
}

// Item i rests on frame 10 x ((chosen - i + 4) mod 9) + 5, the chosen one
// on 45; the entry makes the title at its frame 36 and ends at 37.
TEST_F(FeMainMenuTest, CarouselRestsOnItsTrackFramesAfterTheEntry)
{
    g_feMainMenu.item = 2;
    fePanelCreate(FE_PANEL_MODE_SELECT);
    // The counter after each call: the title comes with the call of frame 36.
    int32_t calls = 0, titleAfter = -1;
    while (fePanelOpening(FE_PANEL_MODE_SELECT) != 2 && calls < 100) {
        calls++;
        if (titleAfter < 0 && feModeTitleShown())
            titleAfter = feModeIntroCounter();
    }
    EXPECT_EQ(calls, 37) << "frames 0-36, then frame 37 ends the entry";
    EXPECT_EQ(titleAfter, 37) << "made by frame 36";
    for (int32_t i = 0; i < FE_ITEMS; i++)
        EXPECT_EQ(feModeItemFrame(i), 10 * ((2 - i + 4 + 9) % 9) + 5) << "item " << i;
    EXPECT_EQ(feModeItemFrame(2), 45);
}

// A turn steps every track a frame a frame until the new choice is in
// front; a turn pressed while moving is ignored.
TEST_F(FeMainMenuTest, TurnMovesOneStepAndIgnoresPressesWhileMoving)
{
    openPanel();
    step(FE_MOVE_RIGHT);
    EXPECT_EQ(g_feMainMenu.item, 1);
    step();   // the update starts the turn
    EXPECT_EQ(feModeSettled(), 0);
    step(FE_MOVE_RIGHT);
    EXPECT_EQ(g_feMainMenu.item, 1) << "the press while moving";
    settle();
    EXPECT_EQ(feModeSettled(), 1);
    for (int32_t i = 0; i < FE_ITEMS; i++)
        EXPECT_EQ(feModeItemFrame(i), 10 * ((1 - i + 4 + 9) % 9) + 5) << "item " << i;
    step(FE_MOVE_LEFT);
    step(FE_MOVE_LEFT);
    settle();
    step(FE_MOVE_LEFT);
    settle();
    EXPECT_EQ(g_feMainMenu.item, 8) << "wraps past 0";
    EXPECT_EQ(feModeItemFrame(8), 45);
}

// Confirming on the carousel: the competitions open on their second entry,
// edit answers at once, quit asks, the others open on their first entry.
TEST_F(FeMainMenuTest, ConfirmOnEachItem)
{
    struct Case {
        int32_t item, level, subItem, answer;
    };
    const Case cases[] = {
        {FE_ITEM_MATCH, FE_LEVEL_SUB_LIST, 0, 0},   {FE_ITEM_CAREER, FE_LEVEL_SUB_LIST, 1, 0},
        {FE_ITEM_LEAGUE, FE_LEVEL_SUB_LIST, 1, 0},  {FE_ITEM_CUP, FE_LEVEL_SUB_LIST, 1, 0},
        {FE_ITEM_EDIT, FE_LEVEL_CAROUSEL, -1, 2},   {FE_ITEM_OPTIONS, FE_LEVEL_SUB_LIST, 0, 0},
        {FE_ITEM_TRAINING, FE_LEVEL_SUB_LIST, 0, 0}, {FE_ITEM_QUIT, FE_LEVEL_QUIT, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        feModePanelReset();
        fePanelStateReset();
        g_feMainMenu = FeMainMenu{};
        g_feMainMenu.item = c.item;
        g_feMainMenu.subItem = -1;
        openPanel();
        input(0, FE_ACT_DECIDE);
        EXPECT_EQ(fePanelRun(FE_PANEL_MODE_SELECT), c.answer);
        EXPECT_EQ(feModePanelLevel(), c.level);
        EXPECT_EQ(g_feMainMenu.subItem, c.subItem);
    }
}

// The quit question starts on its second answer: confirming at once keeps
// the game; moving to the first and confirming quits (answer 1).
TEST_F(FeMainMenuTest, QuitQuestionDefaultsToStaying)
{
    g_feMainMenu.item = FE_ITEM_QUIT;
    openPanel();
    input(0, FE_ACT_DECIDE);
    fePanelRun(FE_PANEL_MODE_SELECT);
    ASSERT_EQ(feModePanelLevel(), FE_LEVEL_QUIT);
    input(0, 0);
    EXPECT_EQ(fePanelRun(FE_PANEL_MODE_SELECT), 0);
    EXPECT_TRUE(feQuestionIsOpen());
    EXPECT_EQ(feQuestionCursor(), 1);
    input(0, FE_ACT_DECIDE);
    EXPECT_EQ(fePanelRun(FE_PANEL_MODE_SELECT), 0);
    EXPECT_EQ(feModePanelLevel(), FE_LEVEL_CAROUSEL);
    EXPECT_FALSE(feQuestionIsOpen());
    // Asked again: the first answer quits.
    input(0, FE_ACT_DECIDE);
    fePanelRun(FE_PANEL_MODE_SELECT);
    input(0, 0);
    fePanelRun(FE_PANEL_MODE_SELECT);
    input(FE_MOVE_LEFT, 0);
    fePanelRun(FE_PANEL_MODE_SELECT);
    EXPECT_EQ(feQuestionCursor(), 0);
    input(0, FE_ACT_DECIDE);
    EXPECT_EQ(fePanelRun(FE_PANEL_MODE_SELECT), 1);
}

// The network item: no connection gives level 200, a modem level 300, and
// neither opens the sub-list; a usable connection opens it on entry 0.  A
// refusal's window shows its own message, ignores the press of the frame
// that opened it, and goes on decide or cancel alike.
TEST_F(FeMainMenuTest, NetworkItemRefusedOfflineAndOnAModem)
{
    PlatFakeNet *net = platFakeNetCreate(1, 0);
    const PlatNetOps *kept = netStation()->ops;
    struct Case {
        int32_t up, level;
        uint32_t message;
        int32_t dismiss;
    };
    for (Case c : {Case{0, FE_LEVEL_OFFLINE, 0x3890001, FE_ACT_DECIDE}, Case{-2, FE_LEVEL_MODEM, 0x3890002, FE_ACT_CANCEL},
                   Case{1, FE_LEVEL_SUB_LIST, 0, 0}}) {
        SCOPED_TRACE(c.up);
        netStation()->ops = platFakeNetMachine(net, 0x0a000001u + uint32_t(c.up + 2), c.up);
        feModePanelReset();
        fePanelStateReset();
        g_feMainMenu = FeMainMenu{};
        g_feMainMenu.item = FE_ITEM_NETWORK;
        openPanel();
        step(0, FE_ACT_DECIDE);
        EXPECT_EQ(feModePanelLevel(), c.level);
        step(0, c.dismiss);   // the window opens: this frame's press is not read
        EXPECT_EQ(feModeSubListShown(), c.level == FE_LEVEL_SUB_LIST ? 1 : 0);
        EXPECT_EQ(feNetUnavailableMessage(), c.message);
        if (c.level != FE_LEVEL_SUB_LIST) {
            step(0, c.dismiss);
            EXPECT_EQ(feModePanelLevel(), FE_LEVEL_CAROUSEL) << "decide or cancel closes the message";
            EXPECT_EQ(feNetUnavailableMessage(), 0u);
        }
    }
    netStation()->ops = kept;
    platFakeNetDestroy(net);
}

// Every sub-list shows its entries' pictures: on the list layout the game
// makes, each entry's picture is on its own item's picture box (10), with
// the picture of its entry (training with and without unlock flag 0).
TEST_F(FeMainMenuTest, SubListEntriesShowTheirOwnPictures)
{
    registerLayout(65565, listMenuLayoutText());
    const bool fonts = loadDataSetFonts();   // the texts' places need the data set's fonts
    // The entries' texts, group by group, and a picture for every number.
    const std::map<uint16_t, std::vector<uint16_t>> texts = {
        {0x12c, {0x11, 0x41, 0x42, 0x13, 0x14, 0x15, 0x18, 0x29, 0x45, 0x2d, 0x2f, 0x2a, 0x2c}},
        {0x3, {0x12}}, {0x5, {0x0}}, {0x31, {0x0}}, {0x6, {0x1}}, {0x7, {0x1f}}, {0x2d, {0x1}},
        {0x9, {0x6, 0x0}}, {0x389, {0x2, 0x3}}};
    // The banks outlive the test's heap: they go when the test ends, however it ends.
    struct Banks {
        uint32_t first = 40, next = 40;
        ~Banks()
        {
            for (uint32_t f = first; f < next; f++)
                uiMsgUnload(uiLangMsgFile(f));
        }
    } banks;
    for (const auto &[group, ids] : texts) {
        std::vector<FrontMsgEntry> entries;
        for (uint16_t id : ids)
            entries.push_back({id, "Entry"});
        std::vector<uint8_t> msg = frontTestMsgFile(group, entries);
        ASSERT_NE(uiMsgParseFile(uiLangMsgFile(banks.next++), msg.data(), uint32_t(msg.size()), memGetCurrentArea()),
                  nullptr);
    }
    const uint32_t pictures[] = {20165, 20166, 20167, 20168, 20174, 20175, 20176, 20177, 20178, 20179, 20180, 20181,
                                 20182, 20183, 20184, 20185, 20186, 20187, 20188, 20189, 20190, 21505, 21506};
    static std::vector<uint8_t> images(sizeof pictures / sizeof pictures[0] * 4096);
    for (size_t i = 0; i < sizeof pictures / sizeof pictures[0]; i++)
        ASSERT_NE(uiTexAdd(gfxTexImageCreate(&images[i * 4096], pictures[i], TEX_TYPE_32, 8, 8)), nullptr);
    PlatFakeNet *net = platFakeNetCreate(1, 0);
    const PlatNetOps *kept = netStation()->ops;
    netStation()->ops = platFakeNetMachine(net, 0x0a000003u, 1);   // a usable connection
    struct Case {
        int32_t item, unlocked;
        std::vector<uint32_t> pictures;
    };
    const Case cases[] = {
        {FE_ITEM_MATCH, 0, {20174, 20175, 20176, 20177}},
        {FE_ITEM_CAREER, 0, {20178, 20165}},
        {FE_ITEM_LEAGUE, 0, {20178, 20165}},
        {FE_ITEM_CUP, 0, {20178, 20165, 20179}},
        {FE_ITEM_OPTIONS, 0, {20180, 20166, 20181, 20167, 20182, 20183, 20184, 20185}},
        {FE_ITEM_TRAINING, 1, {20186, 20189, 20187, 20188, 20190, 20168}},
        {FE_ITEM_TRAINING, 0, {20186, 20189, 20187, 20190, 20168}},
        {FE_ITEM_NETWORK, 0, {21505, 21506}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        feSetUnlocked(0, c.unlocked);
        feModePanelReset();
        fePanelStateReset();
        g_feMainMenu = FeMainMenu{};
        g_feMainMenu.item = c.item;
        openPanel();
        step(0, FE_ACT_DECIDE);
        for (int32_t k = 0; k < 8; k++) {
            step();
            uiUpdateRunAll();   // the sprites move their attachments
        }
        ASSERT_EQ(feModePanelLevel(), FE_LEVEL_SUB_LIST);
        UiListMenu *list = uiListMenuCurrent();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count, int32_t(c.pictures.size()));
        for (int32_t i = 0; i < list->count; i++) {
            const UiListItem &it = list->items[i];
            ASSERT_NE(it.icon, nullptr) << i;
            EXPECT_EQ(it.icon->texture, uiTexFind(c.pictures[size_t(i)])) << i;
            float box[4];
            ASSERT_TRUE(uiSpriteGetBoxRect(it.sprite, box, UI_LIST_ICON_BOX));
            EXPECT_FLOAT_EQ(it.icon->x, box[0]) << i;
            EXPECT_FLOAT_EQ(it.icon->y, box[1]) << i;
            if (fonts) {
                ASSERT_NE(it.text, nullptr);
                EXPECT_GE(it.text->x, box[0] + box[2]) << "the text starts clear of the picture " << i;
            }
        }
    }
    netStation()->ops = kept;
    platFakeNetDestroy(net);
    feSetUnlocked(0, 0);
}

// The training list has its sixth entry only with unlock flag 0, and that
// entry opens its own child list.
TEST_F(FeMainMenuTest, TrainingListFollowsUnlockFlagZero)
{
    EXPECT_EQ(feModeLastSubIndex(FE_ITEM_TRAINING), 4);
    feSetUnlocked(0, 1);
    EXPECT_EQ(feModeLastSubIndex(FE_ITEM_TRAINING), 5);
    g_feMainMenu.item = FE_ITEM_TRAINING;
    openPanel();
    step(0, FE_ACT_DECIDE);
    for (int32_t k = 0; k < 3; k++)
        step(FE_MOVE_DOWN);
    EXPECT_EQ(g_feMainMenu.subItem, 3);
    step(0, FE_ACT_DECIDE);
    EXPECT_EQ(feModePanelLevel(), FE_LEVEL_CHILD_LIST);
    EXPECT_EQ(g_feMainMenu.childCount, 2);
    step(FE_MOVE_DOWN);
    step(FE_MOVE_DOWN);
    EXPECT_EQ(g_feMainMenu.child, 0) << "wraps";
    step(0, FE_ACT_CANCEL);
    EXPECT_EQ(feModePanelLevel(), FE_LEVEL_SUB_LIST);
    // Without the flag sub-item 3 is the next entry, which confirms.
    feSetUnlocked(0, 0);
    step(0, FE_ACT_CANCEL);
    step(0, FE_ACT_DECIDE);
    for (int32_t k = 0; k < 3; k++)
        step(FE_MOVE_DOWN);
    input(0, FE_ACT_DECIDE);
    EXPECT_EQ(fePanelRun(FE_PANEL_MODE_SELECT), 2);
}

// Back from a network game the panel's creation clears the session's
// loads-ready flag the host flow set.
TEST_F(FeMainMenuTest, CreateClearsTheNetworkLoadsReadyFlag)
{
    netSessionSetReady();
    ASSERT_EQ(netSession()->loadsReady, 1);
    openPanel();
    EXPECT_EQ(netSession()->loadsReady, 0);
}

// Screen 1: the match type and the next screen of each entry.
TEST_F(FeMainMenuTest, ChosenEntryGivesMatchTypeAndScreen)
{
    struct Case {
        int32_t item, subItem, loadRequested;
        uint32_t type;
        int32_t screen;
    };
    const Case cases[] = {
        {FE_ITEM_MATCH, 0, 0, 0, FE_MENU_MATCH},
        {FE_ITEM_MATCH, 1, 0, 0, FE_MENU_QUICK_MATCH},
        {FE_ITEM_MATCH, 2, 0, 0, FE_MENU_QUICK_MATCH},
        {FE_ITEM_MATCH, 3, 0, FE_MATCH_TYPE_SHOOTOUT, FE_MENU_MATCH},
        {FE_ITEM_CAREER, 0, 0, FE_MATCH_TYPE_CAREER, FE_MENU_CAREER},
        {FE_ITEM_CAREER, 1, 1, FE_MATCH_TYPE_CAREER, FE_MENU_LOAD},
        {FE_ITEM_LEAGUE, 0, 0, 1, FE_MENU_LEAGUE},
        {FE_ITEM_CUP, 0, 0, 2, FE_MENU_CUP},
        {FE_ITEM_CUP, 2, 1, 2, FE_MENU_LOAD},
        {FE_ITEM_OPTIONS, 3, 0, FE_MATCH_TYPE_OPTIONS, FE_MENU_SUB_SCREEN},
        {FE_ITEM_TRAINING, 2, 0, FE_MATCH_TYPE_TRAINING, FE_MENU_TRAINING},
        {FE_ITEM_NETWORK, 0, 0, 77, FE_MENU_NETWORK_A},
        {FE_ITEM_NETWORK, 1, 0, 77, FE_MENU_NETWORK_B},
        {FE_ITEM_QUIT, 0, 0, 77, FE_MENU_CHOOSE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + "/" + std::to_string(c.subItem));
        gameSettings.matchType = 77;
        g_feMainMenu = FeMainMenu{};
        g_feMainMenu.screen = FE_MENU_CHOOSE;
        g_feMainMenu.item = g_feMainMenu.itemAtExit = c.item;
        g_feMainMenu.subItem = c.subItem;
        g_feMainMenu.loadRequested = c.loadRequested;
        EXPECT_EQ(feMainMenu(), 0);
        EXPECT_EQ(gameSettings.matchType, c.type);
        EXPECT_EQ(g_feMainMenu.screen, c.screen);
    }
}

// The closing sets the load kind of the competitions' load entries.
TEST_F(FeMainMenuTest, ClosingGivesTheLoadKinds)
{
    struct Case {
        int32_t item, subItem, kind;
    };
    for (Case c : {Case{FE_ITEM_CAREER, 1, 5}, Case{FE_ITEM_LEAGUE, 1, 3}, Case{FE_ITEM_CUP, 1, 2},
                   Case{FE_ITEM_CUP, 2, 1}, Case{FE_ITEM_CUP, 0, 0}, Case{FE_ITEM_MATCH, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.item) + "/" + std::to_string(c.subItem));
        g_feMainMenu = FeMainMenu{};
        g_feMainMenu.item = c.item;
        g_feMainMenu.subItem = c.subItem;
        g_feMainMenu.loadRequested = 1;
        fePanelClosing(FE_PANEL_MODE_SELECT);
        EXPECT_EQ(g_feMainMenu.loadRequested, c.kind ? 1 : 0);
        EXPECT_EQ(g_feMainMenu.loadKind, c.kind);
        for (int32_t k = 0; k < 200 && fePanelClosing(FE_PANEL_MODE_SELECT) != 1; k++)
            frame();
        uiCoverFree();
    }
}

// Edit leaves for front-end state 4 with the special-entry flag cleared;
// any other confirmed entry sets it and goes to screen 1.
TEST_F(FeMainMenuTest, EditClearsTheSpecialEntryOthersSetIt)
{
    g_feMainMenu.item = FE_ITEM_EDIT;
    g_feMainMenu.specialEntry = 1;
    feSetModeState(FE_STATE_MAIN_MENU);
    openPanel();
    for (int32_t k = 0; k < 200 && feModeState() == FE_STATE_MAIN_MENU; k++)
        step(0, k == 0 ? FE_ACT_DECIDE : 0);
    EXPECT_EQ(feModeState(), FE_STATE_EDIT);
    EXPECT_EQ(g_feMainMenu.specialEntry, 0);
    EXPECT_EQ(gameSettings.matchType, uint32_t(FE_MATCH_TYPE_EDIT));
    uiCoverFree();

    feModePanelReset();
    fePanelStateReset();
    g_feMainMenu = FeMainMenu{};
    g_feMainMenu.item = FE_ITEM_MATCH;
    openPanel();
    step(0, FE_ACT_DECIDE);
    int32_t answer = 0;
    for (int32_t k = 0; k < 200 && answer == 0; k++)
        answer = step(0, k == 1 ? FE_ACT_DECIDE : 0);
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(g_feMainMenu.screen, FE_MENU_CHOOSE);
    EXPECT_EQ(g_feMainMenu.specialEntry, 1);
}

// The options item's language entry: screen 11 answers 0 each frame while
// the shell's language screen runs (for the commentary from child 1), then
// the menu comes back on screen 0 and reopens on the sub-list.
TEST_F(FeMainMenuTest, LanguageEntryRunsTheLanguageScreenAndBringsTheMenuBack)
{
    g_feMainMenu.screen = FE_MENU_SUB_SCREEN;
    g_feMainMenu.item = FE_ITEM_OPTIONS;
    g_feMainMenu.subItem = 7;   // the language
    g_feMainMenu.child = 1;
    g_feMainMenu.specialEntry = 1;
    sysLanguageScreenSetPurpose(0);
    int32_t (*saveHook)() = g_feModeHooks.optionSaveStep;
    g_feModeHooks.optionSaveStep = [] { return feOptionSaveStep(0); };
    input(0, 0);
    EXPECT_EQ(feMainMenu(), 0);
    EXPECT_EQ(feHelpBarKind(), FE_HELP_HIDE);
    EXPECT_EQ(feMainMenu(), 0);
    EXPECT_EQ(sysLanguageScreenPurpose(), 3);
    EXPECT_FALSE(feQuestionIsOpen());
    int32_t frames = 0;
    for (; frames < 50 && g_feMainMenu.screen == FE_MENU_SUB_SCREEN; frames++)
        EXPECT_EQ(feMainMenu(), 0);
    ASSERT_LT(frames, 50) << "the language screen never came back";
    EXPECT_EQ(g_feMainMenu.screen, FE_MENU_PANEL);
    EXPECT_EQ(feHelpBarKind(), FE_HELP_MENU);
    EXPECT_EQ(g_feBackground.kind, 1) << "the menus' background";
    // The panel reopens on the sub-list.
    openPanel();
    EXPECT_EQ(feModePanelLevel(), FE_LEVEL_SUB_LIST);
    EXPECT_EQ(feModeSubListShown(), 1);
    EXPECT_EQ(g_feMainMenu.subItem, 7);
    feBackgroundRelease();
    feLanguageSetUpReset();
    g_feModeHooks.optionSaveStep = saveHook;
}

// A mode still to come (training, here) sends the player back to the front
// end; the main menu shows the "not yet" window before it builds the panel,
// and only once: the next return to screen 0 goes straight to the panel.
TEST_F(FeMainMenuTest, ModeStillToComeShowsNotYetThenThePanel)
{
    sysModeSet(0, SYS_MODE_TRAINING);
    feMenuNotYetMode();
    EXPECT_EQ(sysModeGet(0), SYS_MODE_SELECT);
    g_feMainMenu.screen = FE_MENU_PANEL;
    input(0, 0);
    EXPECT_EQ(feMainMenu(), 0);
    EXPECT_TRUE(feQuestionIsOpen());
    for (int32_t k = 0; k < 5; k++) {
        input(0, 0);
        EXPECT_EQ(feMainMenu(), 0);
        frame();
    }
    EXPECT_TRUE(feQuestionIsOpen()) << "the window waits for the player";
    EXPECT_EQ(g_feMainMenu.panelStep, 0) << "no panel under the window";
    int32_t frames = 0;
    for (; frames < 20 && feQuestionIsOpen(); frames++) {
        input(0, frames == 0 ? FE_ACT_DECIDE : 0);
        feMainMenu();
        frame();
    }
    EXPECT_FALSE(feQuestionIsOpen());
    EXPECT_EQ(g_feMainMenu.panelStep, 1) << "the panel is created once the window closes";
    openPanel();
    feModePanelReset();
    fePanelStateReset();
    g_feMainMenu = FeMainMenu{};
    input(0, 0);
    feMainMenu();
    EXPECT_FALSE(feQuestionIsOpen());
    EXPECT_EQ(g_feMainMenu.panelStep, 1);
}

// Scripted answers of the competition set-up's screens and a record of
// the training mode's sub-mode calls.
struct Scripted {
    std::vector<int32_t> cup, draw;
    size_t cupAt = 0, drawAt = 0;
    std::vector<std::string> calls;
};
Scripted g_scripted;

int32_t nextOf(const std::vector<int32_t> &answers, size_t &at) { return at < answers.size() ? answers[at++] : 0; }
int32_t scriptedCup() { return nextOf(g_scripted.cup, g_scripted.cupAt); }
int32_t scriptedDraw() { return nextOf(g_scripted.draw, g_scripted.drawAt); }
void recordPush(int32_t mode, int32_t a, int32_t b, int32_t child)
{
    g_scripted.calls.push_back("push " + std::to_string(mode) + " " + std::to_string(a) + " " + std::to_string(b) +
                               " " + std::to_string(child));
}
void recordPop() { g_scripted.calls.push_back("pop"); }
void recordConditions() { g_scripted.calls.push_back("conditions"); }

// The cup flow: settings back gives the menu; forward opens the draw,
// whose back returns to the settings (panel result 255), and whose forward
// starts the competition mode; the flow starts over each time it leaves.
TEST_F(FeMainMenuTest, CupFlowGoesBetweenSettingsAndDraw)
{
    g_scripted = Scripted{};
    g_feSetupHooks.cupSettingsPanel = scriptedCup;
    g_feSetupHooks.drawPanel = scriptedDraw;
    g_scripted.cup = {0, 2, 2, 1, 2};
    g_scripted.draw = {0, 1, 2};
    g_feMainMenu.screen = FE_MENU_CUP;
    g_fePanelResult = 0;
    feMainMenu();   // settings running
    feMainMenu();   // settings forward
    EXPECT_EQ(g_scripted.cupAt, 2u);
    feMainMenu();   // draw running
    feMainMenu();   // draw back
    EXPECT_EQ(g_fePanelResult, -1);
    EXPECT_EQ(g_scripted.drawAt, 2u);
    feMainMenu();   // settings again, forward
    EXPECT_EQ(g_scripted.cupAt, 3u);
    feMainMenu();   // draw forward
    EXPECT_EQ(feModeState(), FE_STATE_COMPETITION);
    // Back from the settings the next time: the menu.
    feSetModeState(FE_STATE_MAIN_MENU);
    g_feMainMenu.screen = FE_MENU_CUP;
    feMainMenu();
    EXPECT_EQ(g_scripted.cupAt, 4u) << "the flow starts at the settings again";
    EXPECT_EQ(g_feMainMenu.screen, FE_MENU_PANEL);
}

// Training's first step by entry: the set-play and extra entries push
// their sub-mode (a load child asks for the load screen with its kind),
// the two match entries go straight to the start with their sub-modes,
// and the free training match pushes none; controller 0 plays alone.
TEST_F(FeMainMenuTest, TrainingEntriesPushTheirSubModes)
{
    struct Case {
        int32_t extra, sub, child;
        const char *calls;
        int32_t loadKind, screen;
    };
    const Case cases[] = {
        {0, 0, 0, "", 0, FE_MENU_TRAINING},
        {0, 1, 0, "", 0, FE_MENU_TRAINING},
        {0, 2, 0, "push 2 0 0 0", 0, FE_MENU_TRAINING},
        {0, 2, 1, "push 2 0 0 1", 8, FE_MENU_LOAD},
        {1, 3, 1, "push 2 1 0 1", 9, FE_MENU_LOAD},
        {1, 3, 0, "push 2 1 0 0", 0, FE_MENU_TRAINING},
        {0, 3, 0, "conditions push 4 0 0 0", 0, FE_MENU_FINISHED},
        {0, 4, 0, "conditions push 1 0 0 0", 0, FE_MENU_FINISHED},
        {1, 4, 0, "conditions push 4 0 0 0", 0, FE_MENU_FINISHED},
        {1, 5, 0, "conditions push 1 0 0 0", 0, FE_MENU_FINISHED},
    };
    g_feSetupHooks.trainingPushSubMode = recordPush;
    g_feSetupHooks.trainingPopSubMode = recordPop;
    g_feSetupHooks.trainingConditions = recordConditions;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.extra) + " " + std::to_string(c.sub) + " " + std::to_string(c.child));
        feMainMenuFlowsReset();
        g_scripted = Scripted{};
        feSetUnlocked(0, c.extra);
        feSideLockSet(0);
        feLevelFloorSet(0);
        g_feControllers.rows[3].side = 1;
        matchState.humanSides = 2;
        g_feMainMenu.item = FE_ITEM_TRAINING;
        g_feMainMenu.subItem = c.sub;
        g_feMainMenu.child = c.child;
        g_feMainMenu.loadKind = 0;
        g_feMainMenu.screen = FE_MENU_TRAINING;
        feSetupTeamSet(0, 7);
        feSetupTeamSet(1, 7);
        feMainMenu();   // the entry's first step
        feMainMenu();   // the load screen's request, or the start
        std::string calls;
        for (const std::string &k : g_scripted.calls)
            calls += (calls.empty() ? "" : " ") + k;
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(g_feMainMenu.loadKind, c.loadKind);
        EXPECT_EQ(g_feMainMenu.screen, c.screen);
        EXPECT_EQ(g_feControllers.rows[0].side, -1);
        EXPECT_EQ(g_feControllers.rows[3].side, 0);
        EXPECT_EQ(matchState.humanSides, 1);
        int32_t locks = c.sub == 1 || c.sub == 2 || (c.extra && c.sub == 3);
        EXPECT_EQ(feSideLockGet(), locks);
        EXPECT_EQ(feLevelFloorGet(), locks);
        // The match entries start with no team chosen.
        uint16_t team = c.screen == FE_MENU_FINISHED ? 0 : 7;
        EXPECT_EQ(feSetupTeam(0), team);
        EXPECT_EQ(feSetupTeam(1), team);
    }
    feSetUnlocked(0, 0);
    feSideLockSet(0);
    feLevelFloorSet(0);
    feSetupTeamSet(0, 0);
    feSetupTeamSet(1, 0);
}

// A load that finds nothing (here the save system refuses the operation)
// brings the menu back with no load kind; in training it pops the
// sub-mode the entry pushed and the training flow starts over.
TEST_F(FeMainMenuTest, LoadThatFindsNothingReturnsToTheMenu)
{
    g_feSetupHooks.trainingPushSubMode = recordPush;
    g_feSetupHooks.trainingPopSubMode = recordPop;
    g_scripted = Scripted{};
    gameSettings.matchType = FE_MATCH_TYPE_TRAINING;
    g_feMainMenu.item = FE_ITEM_TRAINING;
    g_feMainMenu.subItem = 2;
    g_feMainMenu.child = 1;
    g_feMainMenu.screen = FE_MENU_TRAINING;
    feMainMenu();
    feMainMenu();
    ASSERT_EQ(g_feMainMenu.screen, FE_MENU_LOAD);
    g_feMainMenu.loadKind = 63;   // no save kind is bound to it
    for (int32_t k = 0; k < 20 && g_feMainMenu.screen == FE_MENU_LOAD; k++)
        feMainMenu();
    EXPECT_EQ(g_feMainMenu.screen, FE_MENU_PANEL);
    EXPECT_EQ(g_feMainMenu.loadKind, 0);
    EXPECT_EQ(g_feSaveOp, 0);
    ASSERT_EQ(g_scripted.calls.size(), 2u);
    EXPECT_EQ(g_scripted.calls[1], "pop");
    // The flow starts again at its first step, which pushes again.
    g_feMainMenu.screen = FE_MENU_TRAINING;
    feMainMenu();
    ASSERT_EQ(g_scripted.calls.size(), 3u);
    EXPECT_EQ(g_scripted.calls[2], "push 2 0 0 1");
    gameSettings.matchType = 0;
}

// A stored team on the away side is set aside while the picked team
// loads and comes back when the load ends with nothing; a later override
// forgets what was set aside.
TEST_F(FeMainMenuTest, CancelledLoadPutsTheStoredAwayTeamBack)
{
    static UserTeamRecord stored, other;
    dbUserTeamOverride(&stored, nullptr);
    matchSetup.teamId[1] = DB_USER_TEAM_B;
    g_feSaveOp = 63;   // no save kind is bound to it: nothing loads
    int32_t answer = feLoadPickedTeam();
    EXPECT_NE(dbUserTeam(DB_USER_TEAM_B), &stored) << "kept during the load";
    for (int32_t k = 0; k < 20 && answer == 0; k++)
        answer = feLoadPickedTeam();
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(dbUserTeam(DB_USER_TEAM_B), &stored);
    dbReleaseSecondUserTeam();
    dbUserTeamOverride(&other, nullptr);
    dbUserTeamOverride(nullptr, nullptr);
    dbApplySecondUserTeam();
    EXPECT_NE(dbUserTeam(DB_USER_TEAM_B), &stored);
    matchSetup.teamId[1] = 0;
}

std::vector<int32_t> g_resourceSteps;
int32_t g_lineupSetUps;

// The load of a picked stored team on its own steps: the menu motion bank
// goes before the save screens (kept, with the help bar hidden) and comes
// back after them whatever the end; a load answers 2 and sets up the
// line-up scene outside training; an older save answers 1 at once.
TEST_F(FeMainMenuTest, PickedTeamLoadGivesTheMenuBankBackAndAnswersByResult)
{
    enum { SAVE_OP = 21, LOAD_OP = 33, KIND = 13, SAVED_VERSION = 1 };
    struct Case {
        uint32_t type;
        int32_t version, answer, lineups;
    } cases[] = {
        {0, SAVED_VERSION, 2, 1},
        {FE_MATCH_TYPE_TRAINING, SAVED_VERSION, 2, 0},
        {0, SAVED_VERSION + 1, 1, 0},
    };
    FrontSaveRoot root;
    static uint8_t bytes[16];
    auto spans = [](int32_t, int32_t, SavSpan *out) {
        out[0] = {bytes, sizeof bytes};
        return 1;
    };
    int32_t (*resourceHook)(int32_t) = g_feServiceHooks.menuResourceStep;
    g_feServiceHooks.menuResourceStep = [](int32_t n) {
        g_resourceSteps.push_back(n);
        return 1;
    };
    g_feSetupHooks.lineupScenesSetup = [] { g_lineupSetUps++; };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " version " << c.version);
        SavKindDesc desc = {SAVED_VERSION, spans, nullptr};
        ASSERT_TRUE(savKindRegister(KIND, &desc));
        ASSERT_TRUE(savOpBind(SAVE_OP, SAV_ACT_SAVE_KIND, KIND));
        ASSERT_TRUE(savOpBind(LOAD_OP, SAV_ACT_LOAD_KIND, KIND));
        ASSERT_EQ(savOpStart(SAVE_OP, 0), 1);
        for (int32_t k = 0; k < 20 && savOpRun() != 1; k++) {
        }
        desc.version = uint8_t(c.version);
        ASSERT_TRUE(savKindRegister(KIND, &desc));
        gameSettings.matchType = c.type;
        g_feSaveOp = LOAD_OP;
        g_resourceSteps.clear();
        g_lineupSetUps = 0;
        savScreenKeepResources(0);
        int32_t answer = feLoadPickedTeam();
        EXPECT_EQ(feHelpBarKind(), FE_HELP_HIDE);
        EXPECT_EQ(savScreenKeepResourcesGet(), 1);
        for (int32_t k = 0; k < 40 && answer == 0; k++)
            answer = feLoadPickedTeam();
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(g_resourceSteps, (std::vector<int32_t>{3, 2}));
        EXPECT_EQ(g_lineupSetUps, c.lineups);
        EXPECT_EQ(g_feSaveOp, 0);
    }
    g_feServiceHooks.menuResourceStep = resourceHook;
    gameSettings.matchType = 0;
}

// Scripted screens of the flows: each call answers the next of its list
// (0 once the list is spent) and is written to the log.
struct FlowScript {
    std::map<std::string, std::vector<int32_t>> answers;
    std::map<std::string, size_t> at;
    std::string log;
    int32_t planNeeded = 0;
    int32_t startChoice = 1;
};
FlowScript g_flow;

int32_t answerOf(const std::string &name)
{
    g_flow.log += (g_flow.log.empty() ? "" : " ") + name;
    std::vector<int32_t> &a = g_flow.answers[name];
    size_t &at = g_flow.at[name];
    return at < a.size() ? a[at++] : 0;
}

// A flow's run through scripted screens, by the answers each screen gives.
struct FlowCase {
    const char *name;
    int32_t screen, matchType, subItem, saveOp, planNeeded;
    std::map<std::string, std::vector<int32_t>> answers;
    const char *log;
    int32_t endScreen;
    uint16_t endState;
    int32_t startChoice = 1;   // the career's: 2 makes a new club first
};

// Each flow's table step by step: every back answer leads where its
// table says (the kits back to the team select, the draw back to the
// settings), forward answers on to the match, the competition mode or
// the menu; training's free match pushes no sub-mode on its whole way.
TEST_F(FeMainMenuTest, FlowsFollowTheirTablesThroughScriptedScreens)
{
    const FlowCase cases[] = {
        {"match, each back", FE_MENU_MATCH, 0, 0, 0, 0,
         {{"controllers", {2, 2}}, {"team", {1, 2, 2}}, {"kits", {1, 2, 2}}, {"settings", {1, 2}}},
         "controllers team controllers team kits team kits settings kits settings", FE_MENU_FINISHED,
         FE_STATE_MAIN_MENU},
        {"match, controllers back", FE_MENU_MATCH, 0, 0, 0, 0, {{"controllers", {1}}}, "controllers", FE_MENU_PANEL,
         FE_STATE_MAIN_MENU},
        {"match, stored team", FE_MENU_MATCH, 0, 0, 3, 0,
         {{"controllers", {2}}, {"team", {2, 2}}, {"stored", {1, 2}}, {"kits", {2}}, {"settings", {2}}},
         "controllers team stored team stored kits settings", FE_MENU_FINISHED, FE_STATE_MAIN_MENU},
        {"shoot-out with a plan", FE_MENU_MATCH, FE_MATCH_TYPE_SHOOTOUT, 3, 0, 1,
         {{"controllers", {2}}, {"team", {2}}, {"kits", {2}}, {"settings", {2}}, {"plan", {0, 1}}},
         "controllers team kits settings plan? plan plan", FE_MENU_FINISHED, FE_STATE_MAIN_MENU},
        {"shoot-out without a plan", FE_MENU_MATCH, FE_MATCH_TYPE_SHOOTOUT, 3, 0, 0,
         {{"controllers", {2}}, {"team", {2}}, {"kits", {2}}, {"settings", {2}}},
         "controllers team kits settings plan?", FE_MENU_FINISHED, FE_STATE_MAIN_MENU},
        {"quick match, team back", FE_MENU_QUICK_MATCH, 0, 1, 0, 0, {{"team", {1}}}, "team", FE_MENU_PANEL,
         FE_STATE_MAIN_MENU},
        {"quick match, kits back", FE_MENU_QUICK_MATCH, 0, 2, 0, 0, {{"team", {2, 2}}, {"kits", {1, 2}}},
         "team kits team kits", FE_MENU_FINISHED, FE_STATE_MAIN_MENU},
        {"league", FE_MENU_LEAGUE, 1, 0, 0, 0,
         {{"controllers", {2, 2}}, {"league", {1, 2, 2}}, {"draw", {1, 2}}},
         "reset controllers league controllers league draw league draw", FE_MENU_LEAGUE, FE_STATE_COMPETITION},
        {"league, controllers back", FE_MENU_LEAGUE, 1, 0, 0, 0, {{"controllers", {1}}}, "reset controllers",
         FE_MENU_PANEL, FE_STATE_MAIN_MENU},
        {"career, own club", FE_MENU_CAREER, FE_MATCH_TYPE_CAREER, 0, 0, 0,
         {{"controllers", {2, 2}}, {"career", {1, 2}}}, "reset controllers career controllers career", FE_MENU_CAREER,
         FE_STATE_COMPETITION},
        {"career, new club", FE_MENU_CAREER, FE_MATCH_TYPE_CAREER, 0, 0, 0,
         {{"controllers", {2}}, {"career", {2}}, {"club", {0, 1}}}, "reset controllers career club club", FE_MENU_CAREER,
         FE_STATE_COMPETITION, 2},
        {"training, free match", FE_MENU_TRAINING, FE_MATCH_TYPE_TRAINING, 0, 0, 0,
         {{"controllers", {2}}, {"team", {2, 2}}, {"training", {1, 2}}},
         "controllers team training team training plan? conditions", FE_MENU_FINISHED, FE_STATE_MAIN_MENU},
        {"training, stored team", FE_MENU_TRAINING, FE_MATCH_TYPE_TRAINING, 0, 3, 0,
         {{"controllers", {2}}, {"team", {2, 2}}, {"stored", {1, 2}}, {"training", {2}}},
         "controllers team stored team stored training plan? conditions", FE_MENU_FINISHED, FE_STATE_MAIN_MENU},
        {"training, drills", FE_MENU_TRAINING, FE_MATCH_TYPE_TRAINING, 1, 0, 0, {{"controllers", {2}}},
         "controllers conditions push 3 0 0 0", FE_MENU_FINISHED, FE_STATE_MAIN_MENU},
        {"training, set plays back", FE_MENU_TRAINING, FE_MATCH_TYPE_TRAINING, 2, 0, 0, {{"controllers", {1}}},
         "push 2 0 0 0 controllers pop", FE_MENU_PANEL, FE_STATE_MAIN_MENU},
    };
    for (const FlowCase &c : cases) {
        SCOPED_TRACE(c.name);
        feMainMenuFlowsReset();
        feSetupHooksReset();
        g_flow = FlowScript{};
        g_flow.answers = c.answers;
        g_flow.planNeeded = c.planNeeded;
        g_flow.startChoice = c.startChoice;
        g_feMenuScreens = FeMenuScreens{[](int32_t *) { return answerOf("controllers"); },
                                        [] { return answerOf("team"); },
                                        [] { return answerOf("stored"); },
                                        [] { return answerOf("kits"); },
                                        [] { return answerOf("settings"); },
                                        [] {
                                            answerOf("plan?");
                                            return g_flow.planNeeded;
                                        },
                                        [] { return answerOf("plan"); }};
        g_feSetupHooks.leagueSettingsPanel = [] { return answerOf("league"); };
        g_feSetupHooks.careerSettingsPanel = [] { return answerOf("career"); };
        g_feSetupHooks.drawPanel = [] { return answerOf("draw"); };
        g_feSetupHooks.competitionSetupReset = [] { answerOf("reset"); };
        g_feSetupHooks.careerStartChoice = [] { return g_flow.startChoice; };
        g_feSetupHooks.clubMaker = [] { return answerOf("club"); };
        g_feSetupHooks.trainingSettingsPanel = [] { return answerOf("training"); };
        g_feSetupHooks.trainingConditions = [] { answerOf("conditions"); };
        g_feSetupHooks.trainingPushSubMode = [](int32_t m, int32_t a, int32_t b, int32_t k) {
            answerOf("push " + std::to_string(m) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                     std::to_string(k));
        };
        g_feSetupHooks.trainingPopSubMode = [] { answerOf("pop"); };
        feSetModeState(FE_STATE_MAIN_MENU);
        gameSettings.matchType = uint32_t(c.matchType);
        g_feMainMenu.item = c.screen == FE_MENU_TRAINING ? FE_ITEM_TRAINING : FE_ITEM_MATCH;
        g_feMainMenu.subItem = c.subItem;
        g_feMainMenu.child = 0;
        g_feSaveOp = c.saveOp;
        g_feMainMenu.screen = c.screen;
        g_feControllers.rows[3].side = 1;
        matchState.humanSides = 2;
        for (int32_t k = 0; k < 40 && g_feMainMenu.screen == c.screen && feModeState() == FE_STATE_MAIN_MENU; k++)
            feMainMenu();
        EXPECT_EQ(g_flow.log, c.log);
        EXPECT_EQ(g_feMainMenu.screen, c.endScreen);
        EXPECT_EQ(feModeState(), c.endState);
        EXPECT_EQ(gameSettings.matchType, uint32_t(c.matchType)) << "a flow keeps the chosen entry's match type";
        // The competitions and training are set up for controller 0 alone.
        if (c.screen != FE_MENU_MATCH && c.screen != FE_MENU_QUICK_MATCH) {
            EXPECT_EQ(g_feControllers.rows[0].side, -1);
            EXPECT_EQ(g_feControllers.rows[3].side, 0);
            EXPECT_EQ(matchState.humanSides, 1);
        }
        // A stored team in training plays both sides as the first user team.
        if (c.screen == FE_MENU_TRAINING && c.saveOp) {
            EXPECT_EQ(feSetupTeam(0), 289);
            EXPECT_EQ(feSetupTeam(1), 289);
        }
    }
    g_feSaveOp = 0;
    gameSettings.matchType = 0;
    feSetupTeamSet(0, 0);
    feSetupTeamSet(1, 0);
    feMenuScreensReset();
    feTeamPlanFlagSet(0);
    feSetModeState(FE_STATE_INIT);
}

// A load that finds its save goes on by match type and entry: the career
// and the league start the competition mode, the cup's sub-item 1 too while
// its sub-item 2 runs the cup set-up on the loaded data, and training goes
// back to its flow.  A save the system cannot read (here one of another
// version) keeps the load screen.
TEST_F(FeMainMenuTest, LoadedSaveGoesOnByMatchTypeAndEntry)
{
    enum { SAVE_OP = 21, SAVED_VERSION = 1 };
    struct Case {
        uint32_t type;
        int32_t subItem, kind, version, screen;
        uint16_t state;
    };
    const Case cases[] = {
        {FE_MATCH_TYPE_CAREER, 1, 5, SAVED_VERSION, FE_MENU_LOAD, FE_STATE_COMPETITION},
        {1, 1, 3, SAVED_VERSION, FE_MENU_LOAD, FE_STATE_COMPETITION},
        {2, 1, 2, SAVED_VERSION, FE_MENU_LOAD, FE_STATE_COMPETITION},
        {2, 2, 1, SAVED_VERSION, FE_MENU_CUP, FE_STATE_MAIN_MENU},
        {FE_MATCH_TYPE_TRAINING, 2, 8, SAVED_VERSION, FE_MENU_TRAINING, FE_STATE_MAIN_MENU},
        {1, 1, 3, SAVED_VERSION + 1, FE_MENU_LOAD, FE_STATE_MAIN_MENU},
    };
    FrontSaveRoot root;
    static uint8_t bytes[16];
    auto spans = [](int32_t, int32_t, SavSpan *out) {
        out[0] = {bytes, sizeof bytes};
        return 1;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " sub-item " << c.subItem << " version " << c.version);
        SavKindDesc desc = {SAVED_VERSION, spans, nullptr};
        ASSERT_TRUE(savKindRegister(c.kind, &desc));
        ASSERT_TRUE(savOpBind(SAVE_OP, SAV_ACT_SAVE_KIND, c.kind));
        ASSERT_EQ(savOpStart(SAVE_OP, 0), 1);
        for (int32_t k = 0; k < 20 && savOpRun() != 1; k++) {
        }
        ASSERT_EQ(savGetResult(), SAV_RESULT_SAVED);
        desc.version = uint8_t(c.version);
        ASSERT_TRUE(savKindRegister(c.kind, &desc));
        feSetModeState(FE_STATE_MAIN_MENU);
        gameSettings.matchType = c.type;
        g_feMainMenu.subItem = c.subItem;
        g_feMainMenu.loadKind = c.kind;
        g_feMainMenu.loadRequested = 1;
        g_feMainMenu.screen = FE_MENU_LOAD;
        for (int32_t k = 0; k < 40 && g_feMainMenu.screen == FE_MENU_LOAD && feModeState() == FE_STATE_MAIN_MENU; k++)
            feMainMenu();
        EXPECT_EQ(g_feMainMenu.screen, c.screen);
        EXPECT_EQ(feModeState(), c.state);
        EXPECT_EQ(g_feMainMenu.loadRequested, 0);
    }
    gameSettings.matchType = 0;
    feSetModeState(FE_STATE_INIT);
}

}  // namespace
