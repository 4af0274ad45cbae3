// Information window: fitting short texts, scrolling long ones, the
// allowed controller, and the bindings given back on closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/font_fixture.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/screen/info_window.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// Counts calls of the handler bound beneath the window; a global, since that handler captures
// nothing.
int g_below = 0;

class InfoWin : public ::testing::Test {
protected:
    // The entries point at the characters in texts, and ptrs points at the entries here, so all
    // three must stay unchanged while a UiInfoText made from them is in use.
    std::vector<UiMenuContentEntry> store;
    std::vector<const UiMenuContentEntry *> ptrs;
    std::vector<std::string> texts;

    void SetUp() override
    {
        textfix::setUpFonts();
        uiCellPoolForget();
        uiScreensForget();
        uiScreensInit();
        uiTaskRunFrame();   // the binding task's start stage
        g_below = 0;
    }
    void TearDown() override
    {
        // Closes a window that a test left open. The button is sent only in the open phase; in
        // other phases the loop just runs frames, ten at most.
        for (int i = 0; i < 10 && uiInfoWinIsOpen(); i++) {
            if (uiInfoWinPhase() == UI_INFO_OPEN)
                uiBindingDispatch(0, 6, 0);
            uiTaskRunFrame();
        }
    }
    // The result borrows the fixture's vectors, so another call invalidates the one before.
    UiInfoText text(int lines)
    {
        texts.clear();
        store.clear();
        ptrs.clear();
        // All strings are added before any c_str() is taken, because a growing vector moves its
        // strings and short ones keep their characters inside the object. The entries are likewise
        // complete before their addresses are taken.
        for (int i = 0; i < lines; i++)
            texts.push_back("Line " + std::to_string(i));
        for (int i = 0; i < lines; i++)
            store.push_back({1, texts[i].c_str(), 0});
        store.push_back({2, nullptr, 0x7777000F});   // missing message: skipped
        for (auto &e : store)
            ptrs.push_back(&e);
        ptrs.push_back(nullptr);                      // null entry: skipped
        // The count includes the two skipped entries: text(3) passes five pointers and the window
        // makes three lines.
        return UiInfoText{ptrs.data(), int32_t(ptrs.size())};
    }
    void frames(int n)
    {
        for (int i = 0; i < n; i++)
            uiTaskRunFrame();
    }
};

TEST_F(InfoWin, ShortTextShrinksTheWindowAndIgnoresScrolling)
{
    UiInfoText t = text(3);
    uiInfoWinOpenEx(&t, 0);
    UiTextWindow *w = uiInfoWinGet();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lineCount, 3);
    EXPECT_EQ(w->fits, 1);
    EXPECT_EQ(reinterpret_cast<UiWidget *>(w->scrollBar)->visible, 0);
    // Three 16-unit lines 18 apart: 3 x 16 + 2 x 18 inside a 20-unit border.
    float h = w->lines[0].h;
    // With h = 16 this is 48 + 36 + 40 = 124; the 40 is the border on both sides, as in the width.
    EXPECT_FLOAT_EQ(w->limit.h, 3 * h + 36 + 40);
    EXPECT_FLOAT_EQ(w->limit.w, w->content.w + 40);
    frames(5);
    EXPECT_EQ(uiInfoWinPhase(), UI_INFO_OPEN);
    float y0 = w->lines[0].y;
    // The same input scrolls the long text of the next test; here the lines must stay put.
    uiBindingDispatch(0, 1, 2);
    frames(3);
    EXPECT_FLOAT_EQ(w->lines[0].y, y0);
}

TEST_F(InfoWin, HoldingDownScrollsToTheLastLineAndStops)
{
    UiInfoText t = text(30);
    uiInfoWinOpenEx(&t, 0);
    UiTextWindow *w = uiInfoWinGet();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->fits, 0);
    EXPECT_EQ(reinterpret_cast<UiWidget *>(w->scrollBar)->visible, 1);
    frames(5);
    ASSERT_EQ(uiInfoWinPhase(), UI_INFO_OPEN);
    float y0 = w->lines[0].y;
    uiBindingDispatch(0, 1, 2);
    // The target jumps a full step at once, while the lines move only when a frame runs.
    EXPECT_FLOAT_EQ(w->scrollTarget, w->inner.y + 18);
    frames(1);
    // The first frame covers a quarter of the step, 4.5 of 18 units, and y falls as the text
    // scrolls down.
    EXPECT_FLOAT_EQ(w->lines[0].y, y0 - 18.0f / 4);   // eases behind the target
    // 200 steps of 18 ask for 3600 units, far more than thirty lines fill, so the target has to
    // stop at the end of the text.
    for (int i = 0; i < 200; i++) {
        uiBindingDispatch(0, 1, 2);
        frames(1);
    }
    const UiTextWinLine &last = w->lines[w->lineCount - 1];
    EXPECT_NEAR(last.y + last.h, w->inner.y + w->inner.h, 0.5f);
    EXPECT_FALSE(uiTextGetVisible(w->lines[0].text));
    EXPECT_TRUE(uiTextGetVisible(last.text));
}

// Another controller cannot close it; closing gives back the bindings that
// were there before opening.
TEST_F(InfoWin, OnlyTheAllowedControllerClosesAndBindingsComeBack)
{
    // Bound before the window opens, so it belongs to the screen below.
    uiBindButton(0, 6, 0, [](int32_t, int32_t, int32_t, int32_t) {
        g_below++;
        return 0;
    });
    UiInfoText t = text(2);
    uiInfoWinOpenEx(&t, 0);
    frames(5);
    uiBindingDispatch(0, 6, 0);   // closes; the screen below is suspended
    EXPECT_EQ(g_below, 0);
    EXPECT_EQ(uiInfoWinPhase(), UI_INFO_CLOSING);
    frames(6);
    EXPECT_FALSE(uiInfoWinIsOpen());
    uiBindingDispatchFresh(0, 6, 0);   // a frame's dispatch applies the resume
    EXPECT_EQ(g_below, 1);

    uiInfoWinOpenEx(&t, 0);
    frames(5);
    uiBindingDispatch(1, 6, 0);
    EXPECT_EQ(uiInfoWinPhase(), UI_INFO_OPEN);
    // The allowed controller can change while the window is open; the press refused just before
    // now closes it.
    uiInfoWinSetController(1);
    uiBindingDispatch(1, 6, 0);
    EXPECT_EQ(uiInfoWinPhase(), UI_INFO_CLOSING);
    frames(6);
    EXPECT_FALSE(uiInfoWinIsOpen());
    // A null text opens no window.
    uiInfoWinOpenEx(nullptr, 0);
    EXPECT_FALSE(uiInfoWinIsOpen());
}

TEST_F(InfoWin, ClosingGivesBackTheSecondDirectionSetting)
{
    UiInfoText t = text(2);
    // Both starting values are needed: 0 shows that the window does not leave its own setting on,
    // and 1 that closing does not simply switch it off.
    for (int32_t before : {1, 0}) {
        if (before)
            uiBindingsSecondDirsOn();
        else
            uiBindingsSecondDirsOff();
        uiInfoWinOpenEx(&t, 0);
        EXPECT_EQ(uiBindingsSecondDirsGet(), 1);   // the window scrolls with either stick
        frames(5);
        uiBindingDispatch(0, 6, 0);
        frames(6);
        ASSERT_FALSE(uiInfoWinIsOpen());
        EXPECT_EQ(uiBindingsSecondDirsGet(), before) << "setting before opening " << before;
    }
}

}  // namespace
