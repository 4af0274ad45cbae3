// The screen kit in a sandbox: the data set's fonts, frame texture, texts
// and kit layouts drive an icon sprite, a text, a menu window with its
// cursor, a list menu and the help bar in one picture.  Reads the data set
// of the build (the `data` target); without it the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "prg/ui/text/font_table.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/widget/menu_list.h"
#include "prg/ui/widget/menu_window.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_decode.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"
#include "fs/datablock.h"
#include "core/heap.h"
#include "shell/shell_frame.h"
#include "tests/support/testkit.h"
#include "tests/support/testkit_ui.h"
#include "tests/ui/ui_picture.h"

namespace {

// Builds one picture from the kit's widgets using real data and compares it with a stored image.
// Setup registers the texture pack, messages and layouts before it initialises the screens, help
// bar and frame kit; the test then creates the widgets, steps them to a settled state and renders
// once. Teardown takes the kit down before the base class does its own cleanup.
class ScreenKitSandbox : public UiPictureTest {
protected:
    // Set once the data set is known to exist. TearDown also runs after a skip or a failed setup,
    // and this keeps it from shutting down a kit that was never begun.
    bool started = false;
    void SetUp() override
    {
        UiPictureTest::SetUp();
        // A failed ASSERT in the base setup returns only from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure())
            return;
        uint32_t size = 0;
        void *probe = tkDataSetEntry("E_TEXT.AFS", 0, &size);
        if (!probe)
            GTEST_SKIP() << "no data set (build the data target)";
        memFree(probe);
        // Set before the assertions below, so a setup that fails halfway is still cleaned up.
        started = true;
        ASSERT_TRUE(tkUiDataSetFonts(0));
        void *pack = tkDataSetEntry("E_TEXT.AFS", 0, &size);
        ASSERT_NE(pack, nullptr);
        const char *why = nullptr;
        ASSERT_NE(uiTexPackRegister(0x30000, pack, size, memGetCurrentArea(), &why), nullptr) << why;
        void *msg = tkDataSetEntry("E_TEXT.AFS", 1, &size);
        ASSERT_NE(msg, nullptr);
        ASSERT_NE(uiMsgParseFile(0x30001, msg, size, memGetCurrentArea()), nullptr);
        memFree(msg);
        for (uint32_t id : {65556u, 65557u, 65558u, 65559u, 65560u, 65565u, 66027u}) {
            // The low 16 bits of the layout id are the entry's index in the archive: 65556 gives
            // entry 20, 66027 gives 491.
            void *lay = tkDataSetEntry("0_TEXT.AFS", id & 0xFFFF, &size);
            ASSERT_NE(lay, nullptr) << id;
            ASSERT_NE(uiLayoutRegister(id, lay, size, memGetCurrentArea(), &why), nullptr) << id << " " << why;
        }
        uiCellPoolForget();
        uiScreensForget();
        uiScreensInit();
        sysSetFrameRateMode(0);
        uiHelpBarInit();
        uiFrameKitInit();
    }
    void TearDown() override
    {
        if (started) {
            // The test body leaves its list menu open; this loop destroys the current menu until
            // none remains.
            while (uiListMenuCurrent())
                uiListMenuDestroy(nullptr);
            uiHelpBarShutdown();
            uiScreensStop();
            // The message registry outlives the toolkit reset: leave no bank behind.
            uiMsgUnload(0x30001);
            // Must list the same ids as SetUp, or a layout stays registered for later tests.
            for (uint32_t id : {65556u, 65557u, 65558u, 65559u, 65560u, 65565u, 66027u})
                uiLayoutUnload(id);
            uiTexPackUnload(0x30000);
        }
        UiPictureTest::TearDown();
    }
};

TEST_F(ScreenKitSandbox, SpriteTextMenuWindowListMenuAndHelpBar)
{
    uiScreensStart();
    // The temporary vector lives until the end of this statement, so its pointer is good only
    // during the call.
    UiSprite *icon = uiIconCreateAt(1, std::vector<float>{-200, -180}.data());
    ASSERT_NE(icon, nullptr);
    UiTextPos at = {-120, -190, 0};
    UiText *text = uiTextCreate(23, &at, "Screen kit");
    ASSERT_NE(text, nullptr);

    UiMenuWindow *win = uiMenuWinCreate();
    // Zeroed first, so the entries between 0 and 9 stay blank and only four carry a message.
    UiMenuContent c = {};
    c.entries[0] = {2, nullptr, uiMsgId(0x65, 1)};
    c.entries[9] = {2, nullptr, uiMsgId(0x65, 2)};
    c.entries[10] = {2, nullptr, uiMsgId(0x65, 3)};
    c.entries[11] = {2, nullptr, uiMsgId(0x65, 4)};
    c.titleSpacing = 6;
    const UiRect left = {-240, -150, 240, 300};
    uiMenuWinSetRect(win, &left);
    uiMenuWinSetContent(win, &c);
    uiMenuWinOpen(win);
    // The window is stepped by hand through its opening before a row is selected; the state check
    // further down expects it to be fully open.
    for (int i = 0; i < 4; i++)
        uiMenuWinUpdate(win);
    uiMenuWinSelectRow(win, 1);
    uiMenuWinShowCursor(win, 1);
    // One more update after the selection and cursor calls, before the cursor quad gets its
    // colour.
    uiMenuWinUpdate(win);
    const uint8_t green[4] = {143, 255, 143, 192};
    uiQuadSetColor(win->cursorQuad, green);

    const char *items[] = {"Kick-off", "Options", "Quit"};
    const float where[2] = {40, 0};
    UiListMenu *menu = uiListMenuCreateStrings(nullptr, items, nullptr, 3, 0, where);
    ASSERT_NE(menu, nullptr);
    // One flag per item, in the order of the strings: only "Quit" is disabled, while the cursor
    // goes on "Options".
    const int32_t off[] = {0, 0, 1};
    uiListMenuSetDisabled(menu, off);
    uiListMenuSetCursor(menu, 1);
    uiListMenuSetOpened(menu);

    const UiHelpItem help[] = {{5, "Enter"}, {11, "Back"}};
    uiHelpBarSet(help, 2);
    for (int f = 0; f < 6; f++)
        uiTaskRunFrame();
    menu->pulse = -1;   // a fixed bar alpha for the picture
    // The fixed pulse needs one more task frame before rendering to reach the drawn bar.
    uiTaskRunFrame();
    renderFrame();
    EXPECT_EQ(uiMenuWinGetState(win), UI_MENU_OPEN);
    expectGolden("screenkit_sandbox", 3);
    uiMenuWinDestroy(win);
    uiTextDestroy(text);
    uiSpriteDestroy(icon);
}

}  // namespace
