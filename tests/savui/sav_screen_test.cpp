// The save screens driven through the controller with scripted presses:
// choosing a folder, the overwrite question, loads, backing out, the result
// of a failed write, and what an exit leaves of the caller's help bar.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "prg/data/save_ctrl.h"
#include "prg/savui/sav_screen.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/widget/menu_window.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"
#include "savui_fixture.h"
#include "plat/plat_sys.h"

namespace {

const char *text(uint16_t entry) { return uiMsgGetText(uiMsgId(SAV_MSG_GROUP, entry)); }
const char *resultText(int32_t code) { return text(uint16_t(SAV_MSG_RESULT_FIRST + code)); }

// The row line of folder f in the list.
std::string folderRow(int32_t f)
{
    const char *s = savScreenLine(1 + UI_MENU_COLUMNS + f - 1);
    return s ? s : "";
}

bool contains(const std::string &s, const char *part) { return part && s.find(part) != std::string::npos; }

// The fill byte of the kind's file in a folder, -1 when it does not load.
int32_t fileFill(int32_t folder)
{
    uint8_t body[16];
    if (savFileLoad(folder, "kind05.sav", 5, 1, body, sizeof body) != SAV_OK)
        return -1;
    return body[0];
}

}  // namespace

using SavScreens = SavUiTest;

TEST_F(SavScreens, SaveIntoAnEmptyFolderAsksNothing)
{
    storeKind(6, 0x11);
    std::memset(image(), 0x42, 16);
    savFolderSelect(3);
    ASSERT_EQ(savOpStart(SAVE_OP, 0), 1);
    ASSERT_TRUE(untilReady());
    EXPECT_EQ(savScreenPhase(), SAV_PHASE_LIST);
    EXPECT_EQ(savScreenCursor(), 3);
    ASSERT_NE(text(SAV_MSG_TITLE_SAVE), nullptr) << "the data set lacks the save screens' texts";
    EXPECT_STREQ(savScreenLine(0), text(SAV_MSG_TITLE_SAVE));
    EXPECT_TRUE(contains(folderRow(3), "Folder 3") && contains(folderRow(3), text(SAV_MSG_EMPTY))) << folderRow(3);
    EXPECT_TRUE(contains(folderRow(6), text(SAV_MSG_HOLDS_SAVE))) << folderRow(6);

    EXPECT_EQ(press(SAV_BUTTON_DOWN), 0);
    EXPECT_EQ(savScreenCursor(), 4);
    EXPECT_EQ(press(SAV_BUTTON_DECIDE), 0);
    EXPECT_EQ(savScreenPhase(), SAV_PHASE_RESULT);
    EXPECT_EQ(fileFill(4), 0x42);
    EXPECT_EQ(fileFill(3), -1);
    ASSERT_TRUE(untilReady());
    EXPECT_STREQ(savScreenLine(0), resultText(SAV_RESULT_SAVED));
    EXPECT_EQ(press(SAV_BUTTON_DECIDE), 0);
    EXPECT_GT(untilDone(), 0);
    EXPECT_EQ(savGetResult(), SAV_RESULT_SAVED);
    EXPECT_EQ(savScreenPhase(), SAV_PHASE_CLOSED);
    EXPECT_EQ(savOpState(), 0);
}

TEST_F(SavScreens, SaveOverASaveAsksAndNoWritesNothing)
{
    storeKind(2, 0xAA);
    std::memset(image(), 0x55, 16);
    savFolderSelect(2);
    ASSERT_EQ(savOpStart(SAVE_OP, 0), 1);
    ASSERT_TRUE(untilReady());
    press(SAV_BUTTON_DECIDE);
    EXPECT_EQ(savScreenPhase(), SAV_PHASE_CONFIRM);
    ASSERT_TRUE(untilReady());
    EXPECT_STREQ(savScreenLine(0), text(SAV_MSG_OVERWRITE));
    EXPECT_EQ(savScreenCursor(), 0);   // on "no"

    // "No" and back both return to the list and write nothing.
    for (int32_t answer : {SAV_BUTTON_DECIDE, SAV_BUTTON_BACK}) {
        EXPECT_EQ(press(answer), 0);
        EXPECT_EQ(savScreenPhase(), SAV_PHASE_LIST) << answer;
        EXPECT_EQ(fileFill(2), 0xAA) << answer;
        ASSERT_TRUE(untilReady());
        press(SAV_BUTTON_DECIDE);
        ASSERT_TRUE(untilReady());
        ASSERT_EQ(savScreenPhase(), SAV_PHASE_CONFIRM);
    }

    press(SAV_BUTTON_UP);
    EXPECT_EQ(savScreenCursor(), 1);   // on "yes"
    press(SAV_BUTTON_DECIDE);
    EXPECT_EQ(savScreenPhase(), SAV_PHASE_RESULT);
    EXPECT_EQ(fileFill(2), 0x55);
    ASSERT_TRUE(untilReady());
    press(SAV_BUTTON_BACK);   // back dismisses the result as well
    EXPECT_GT(untilDone(), 0);
    EXPECT_EQ(savGetResult(), SAV_RESULT_SAVED);
}

TEST_F(SavScreens, LoadFromAFolderAsksNothing)
{
    storeKind(7, 0x33);
    ASSERT_EQ(savOpStart(LOAD_OP, 0), 1);
    ASSERT_TRUE(untilReady());
    EXPECT_EQ(savScreenCursor(), 1);
    EXPECT_STREQ(savScreenLine(0), text(SAV_MSG_TITLE_LOAD));
    press(SAV_BUTTON_UP);   // the cursor wraps from folder 1 to 8
    EXPECT_EQ(savScreenCursor(), 8);
    press(SAV_BUTTON_UP);
    press(SAV_BUTTON_DECIDE);
    EXPECT_EQ(savScreenPhase(), SAV_PHASE_RESULT);
    EXPECT_EQ(image()[0], 0x33);
    ASSERT_TRUE(untilReady());
    EXPECT_STREQ(savScreenLine(0), resultText(SAV_RESULT_LOADED));
    press(SAV_BUTTON_DECIDE);
    EXPECT_GT(untilDone(), 0);
    EXPECT_EQ(savGetResult(), SAV_RESULT_LOADED);
}

// A direction's first frame comes from the pad layer as a press and as a
// repeat: it moves the cursor by one; a held direction's repeats go on.
TEST_F(SavScreens, FreshPressCountsOnceBesideItsRepeat)
{
    ASSERT_EQ(savOpStart(LOAD_OP, 0), 1);
    ASSERT_TRUE(untilReady());
    ASSERT_EQ(savScreenCursor(), 1);
    uiBindingDispatch(0, SAV_BUTTON_DOWN, 0);
    uiBindingDispatch(0, SAV_BUTTON_DOWN, 1);
    frame();
    EXPECT_EQ(savScreenCursor(), 2);
    uiBindingDispatch(0, SAV_BUTTON_DOWN, 1);
    frame();
    EXPECT_EQ(savScreenCursor(), 3);
    press(SAV_BUTTON_BACK);
    EXPECT_GT(untilDone(), 0);
}

TEST_F(SavScreens, BackingOutWritesNothing)
{
    storeKind(1, 0xAA);
    std::memset(image(), 0x55, 16);
    ASSERT_EQ(savOpStart(SAVE_OP, 0), 1);
    ASSERT_TRUE(untilReady());
    ASSERT_EQ(savOpStart(SAVE_OP, 0), 0);   // one runs
    press(SAV_BUTTON_DECIDE);
    ASSERT_TRUE(untilReady());
    press(SAV_BUTTON_BACK);
    ASSERT_EQ(savScreenPhase(), SAV_PHASE_LIST);
    ASSERT_TRUE(untilReady());
    EXPECT_EQ(press(SAV_BUTTON_BACK), 1);   // the operation ends in that frame
    EXPECT_EQ(savGetResult(), SAV_RESULT_NONE);
    EXPECT_EQ(savScreenPhase(), SAV_PHASE_CLOSED);
    EXPECT_EQ(fileFill(1), 0xAA);
    for (int32_t f = 2; f <= SAV_FOLDER_COUNT; f++)
        EXPECT_FALSE(std::filesystem::exists(path(f, "kind05.sav"))) << f;
}

TEST_F(SavScreens, AFailedWriteShowsTheReason)
{
    platSetWriteFailure(true);   // as on a full disc
    ASSERT_EQ(savOpStart(SAVE_OP, 0), 1);
    ASSERT_TRUE(untilReady());
    press(SAV_BUTTON_DECIDE);
    ASSERT_TRUE(untilReady());
    platSetWriteFailure(false);
    EXPECT_EQ(savGetResult(), SAV_RESULT_WRITE_FAILED);
    EXPECT_STREQ(savScreenLine(0), resultText(SAV_RESULT_WRITE_FAILED));
    EXPECT_STRNE(savLastError(), "");
    EXPECT_STREQ(savScreenLine(1), savLastError());
    EXPECT_TRUE(contains(savScreenLine(1), "kind05.sav")) << savScreenLine(1);
    press(SAV_BUTTON_DECIDE);
    EXPECT_GT(untilDone(), 0);
    EXPECT_EQ(savGetResult(), SAV_RESULT_WRITE_FAILED);
}

namespace {
int32_t g_callerPresses;
int32_t callerHandler(int32_t, int32_t, int32_t, int32_t)
{
    g_callerPresses++;
    return UI_BIND_PASS;
}
const char *slotText(int32_t button)
{
    const UiHelpSlot *s = uiHelpBarGetSlot(uiHelpBarSlotOf(button));
    return s && s->textObject && s->text ? s->text : "";
}
}  // namespace

// The caller's bindings sleep while the screens run and wake on exit; the
// help bar stays with the caller's items only when asked to.
TEST_F(SavScreens, ExitKeepsTheCallersHelpBarOnlyWhenAsked)
{
    g_callerPresses = 0;
    ASSERT_GT(uiBindButton(0, SAV_BUTTON_DECIDE, 0, callerHandler), 0);
    const UiHelpItem caller[] = {{11, "Caller"}};
    for (int32_t keep : {1, 0}) {
        uiHelpBarSet(caller, 1);
        frame();
        frame();   // the help bar's task puts the band up
        ASSERT_NE(uiHelpBarBand(), nullptr);
        savScreenKeepResources(keep);
        ASSERT_EQ(savOpStart(LOAD_OP, 0), 1);
        ASSERT_TRUE(untilReady());
        EXPECT_STREQ(slotText(SAV_BUTTON_DECIDE), text(SAV_MSG_DECIDE));
        EXPECT_STREQ(slotText(11), "");
        press(SAV_BUTTON_DECIDE);
        EXPECT_EQ(g_callerPresses, 0);
        ASSERT_TRUE(untilReady());
        press(SAV_BUTTON_DECIDE);
        ASSERT_GT(untilDone(), 0);
        EXPECT_EQ(savScreenKeepResourcesGet(), 0);   // the exit clears the flag
        if (keep) {
            EXPECT_NE(uiHelpBarBand(), nullptr);
            EXPECT_STREQ(slotText(11), "Caller");
            EXPECT_STREQ(slotText(SAV_BUTTON_DECIDE), "");
        } else {
            EXPECT_EQ(uiHelpBarBand(), nullptr);
            EXPECT_STREQ(slotText(11), "");
        }
        uiBindingDispatchFresh(0, SAV_BUTTON_DECIDE, 0);   // resumes apply as the task dispatches
        EXPECT_EQ(g_callerPresses, 1) << "keep " << keep;
        g_callerPresses = 0;
    }
}

TEST_F(SavScreens, ScrollBarAndTextureHelpers)
{
    UiWidget *root = uiWidgetRootCreate();
    UiWidget *entry = nullptr;
    EXPECT_EQ(savScrollBarMake(nullptr, &entry, 0), 0);
    EXPECT_EQ(savScrollBarMake(root, nullptr, 0), 0);
    EXPECT_EQ(savScrollBarMake(root, &entry, 2), 0);
    EXPECT_EQ(entry, nullptr);
    ASSERT_EQ(savScrollBarMake(root, &entry, 1), 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->type, UI_WIDGET_SCROLLBAR);
    EXPECT_NE(entry->visible, 0);
    EXPECT_EQ(reinterpret_cast<UiScrollBar *>(entry)->orientation, 1);
    UiWidget *first = entry;
    EXPECT_EQ(savScrollBarMake(root, &entry, 0), 0);   // a full entry is kept
    EXPECT_EQ(entry, first);
    uiWidgetRootDestroy(root);

    const uint32_t id = 29510;
    const uint32_t pixels[4] = {0xffffffffu, 0, 0, 0xffffffffu};
    const UiTexSize size = {0, 0, 2, 2};
    ASSERT_NE(uiTexCreateFromPixels(id, 4, &size, pixels, nullptr), nullptr);
    EXPECT_EQ(savTexReleaseById(id), 1);
    EXPECT_EQ(uiTexFind(id), nullptr);
    EXPECT_EQ(savTexReleaseById(id), 0);
}

// The folder list as it first appears, with saves in folders 2 and 5 and
// the cursor on folder 2.
TEST_F(SavScreens, FolderListPicture)
{
    storeKind(2, 1);
    storeKind(5, 1);
    savFolderSelect(2);
    ASSERT_EQ(savOpStart(SAVE_OP, 0), 1);
    ASSERT_TRUE(untilReady());
    for (int i = 0; i < 20; i++)   // the help bar's fade-in
        frame();
    frame(true);
    expectGolden("folder_list");
}
