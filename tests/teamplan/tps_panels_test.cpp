// The team-plan panels: the command menu, the popup list, the dialog, the
// team bar and the opponent list, driven through a scripted port.
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "prg/ui/widget/wgt_widget.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

// Checks each panel from the outside: a test presses buttons through one scripted port, calls the
// panel's own input function and compares the result code, the panel's fields and the cues played.
// One call to frame() makes one frame, so a press has to come before the input call that should
// see it. The menu and the dialog belong to the fixture, which closes them after a test, while the
// team bar and the opponent list are locals that their test destroys itself.
class TpPanels : public TeamPlanScreenTest {
protected:
    // A new frame in which the scripted port presses `word` (0: nothing).
    static void frame(uint32_t word)
    {
        // Static, so the array is still there when the input call reads the port after this
        // function has returned.
        static InputScript script[2];
        script[0] = {0, word};
        script[1] = {0, 0};
        // Clears the script of the frame before. With a word of 0 nothing is started afterwards,
        // which gives a frame without a press.
        tpInputScriptsReset();
        if (word)
            tpInputScriptStart(TP_PORT_SCRIPT_A, script);
        tick();
    }
    static int32_t menu(CommandMenu *m, uint32_t word)
    {
        frame(word);
        return tpMenuInput(m, TP_PORT_SCRIPT_A);
    }
    void TearDown() override
    {
        // Runs after tests that never opened a menu or dialog too, so both calls must accept a
        // zeroed object. The panels go before the base fixture takes down what they were built on.
        tpMenuDestroy(&m_menu);
        tpDialogClose(&m_dialog);
        TeamPlanScreenTest::TearDown();
    }
    CommandMenu m_menu{};
    TeamPlanDialog m_dialog{};
};

const int16_t kAt[2] = {-82, -206};

TEST_F(TpPanels, CommandListsShowTheTitleAndTenAndEndAtCode34)
{
    tpMenuCreate(&m_menu, kAt, 0, TP_DEPTH);
    // The first entry is the title and the count leaves it out: 13 entries are passed as 12, and
    // 10 of those are kept.
    const uint8_t twelve[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    EXPECT_EQ(tpMenuSetCommands(&m_menu, twelve, 12), 10);
    EXPECT_EQ(m_menu.count, 10);
    ASSERT_NE(m_menu.title, nullptr);
    const uint8_t *title = reinterpret_cast<UiLabel *>(m_menu.title)->colour;
    EXPECT_EQ(std::vector<int>(title, title + 4), (std::vector<int>{255, 234, 0, 255}));   // the titles' yellow
    EXPECT_NE(m_menu.items[9], nullptr);
    // Command 0 is its own entry on side 1.
    EXPECT_EQ(tpCommandText(0, 0), tpMsgText(0x3c0000));
    EXPECT_EQ(tpCommandText(1, 0), tpMsgText(0x3c0001));
    EXPECT_EQ(tpCommandText(1, 2), tpMsgText(0x3c0002));
    // 5 is the title, 19 and 20 become items, and 34 ends the list before 21, so the count is 2
    // although 5 was passed.
    const uint8_t ended[] = {5, 19, 20, 34, 21, 22};
    tpMenuSetCommands(&m_menu, ended, 5);
    EXPECT_EQ(m_menu.count, 2);
    EXPECT_EQ(m_menu.items[2], nullptr);
    // A null in the title's place empties the menu, even though one item follows it.
    const char *none[] = {nullptr, "a"};
    tpMenuSetItems(&m_menu, none, 1);
    EXPECT_EQ(m_menu.count, 0);
    EXPECT_EQ(m_menu.title, nullptr);
}

TEST_F(TpPanels, MenuInputKeepsTheButtonRules)
{
    tpMenuCreate(&m_menu, kAt, 1, TP_DEPTH);
    const char *items[] = {"Title", "a", "b", "c"};
    tpMenuSetItems(&m_menu, items, 3);
    tpMenuSetCursor(&m_menu, 0);
    tpMenuSetEnabled(&m_menu, 1, 0);
    struct Row {
        uint32_t word;
        int32_t result;
        uint8_t cursor;
        uint32_t cue;
    };
    // The rows run in order on one menu, so each starts from the cursor the row before left;
    // moving a row changes what the next ones must expect. Item 1 is disabled but can still be
    // reached, and only deciding on it is refused.
    const Row rows[] = {
        {TP_BTN_DECIDE | TP_BTN_BACK, TP_RES_NONE, 0, 0},
        {TP_BTN_UP | TP_BTN_RIGHT, TP_RES_NONE, 0, 0},       // a diagonal
        {TP_BTN_UP, TP_RES_MOVED, 2, TP_CUE_MOVE},            // from the first to the last
        {TP_BTN_DOWN, TP_RES_MOVED, 0, TP_CUE_MOVE},
        {TP_BTN_DOWN, TP_RES_MOVED, 1, TP_CUE_MOVE},          // onto a disabled item
        {TP_BTN_DECIDE, TP_RES_REFUSED, 1, TP_CUE_REFUSE},
        {TP_BTN_DOWN, TP_RES_MOVED, 2, TP_CUE_MOVE},
        {TP_BTN_DECIDE, TP_RES_DECIDE, 2, TP_CUE_DECIDE},
        {TP_BTN_BACK, TP_RES_BACK, 2, TP_CUE_CANCEL},
    };
    for (const Row &r : rows) {
        cues().clear();
        EXPECT_EQ(menu(&m_menu, r.word), r.result) << std::hex << r.word;
        EXPECT_EQ(m_menu.cursor, r.cursor) << std::hex << r.word;
        EXPECT_EQ(cues(), r.cue ? std::vector<uint32_t>{r.cue} : std::vector<uint32_t>{}) << std::hex << r.word;
    }
    tpMenuSetItems(&m_menu, items, 0);   // an empty menu decides
    EXPECT_EQ(menu(&m_menu, TP_BTN_DECIDE), TP_RES_DECIDE);
}

TEST_F(TpPanels, AMessageSitsInTheMiddleOfTheTenRows)
{
    tpMenuCreate(&m_menu, kAt, 0, TP_DEPTH);
    // 154 pixels hold 19 letters of 8: three lines.
    const char *text = "aaaaaaaaaaaaaaa bbbbbbbbbbbbbbb ccccccccccccccc";
    // Two of the words with their space need 31 letters, so each word takes a line. The positions
    // below rest on this count.
    ASSERT_EQ(tpTextLineCount(TP_FONT_SMALL, text, 154), 3);
    tpMenuSetMessage(&m_menu, "Title", text, 1);
    ASSERT_NE(m_menu.message, nullptr);
    EXPECT_EQ(m_menu.message->y - 21.0f, 72.0f);
    EXPECT_EQ(m_menu.cursor, TP_NONE);
    tpMenuSetMessage(&m_menu, nullptr, "one line", 1);
    // The division drops the half: one line leaves 9 of the ten rows, 9 / 2 is 4, and 4 * 18 + 18
    // is 90. The three lines above leave 7, which gives 3 * 18 + 18 = 72.
    EXPECT_EQ(m_menu.message->y - 21.0f, float(9 / 2 * 18 + 18));
    EXPECT_EQ(m_menu.title, nullptr);
    // The blink: every 16th frame, shown while frame / 10 is odd.
    for (auto [frame, shown] : {std::tuple{16, 1}, std::tuple{17, 1}, std::tuple{48, 0}, std::tuple{49, 0},
                                std::tuple{112, 1}}) {
        // 16 / 10 is 1, so the message shows; 48 / 10 is 4, so it hides; 112 / 10 is 11, so it
        // shows. 17 and 49 are not multiples of 16 and keep the state of the step before, so the
        // order matters.
        g_tpSession.sessionFrame = uint32_t(frame);
        tpMenuBlink(&m_menu);
        EXPECT_EQ(int(m_menu.message->visible), shown) << frame;
    }
}

// The context of both popup callbacks: how many items to fill in (at most 8), the answer to a
// decision, and whether the values count as given.
struct PopupOwner {
    int32_t items, verdict;
    bool values;
};

void popupFill(void *context, int32_t, PopupFill *f)
{
    static const char *const texts[8] = {"one", "two", "three", "four", "five", "six", "seven", "eight"};
    const PopupOwner *o = static_cast<const PopupOwner *>(context);
    f->width = 80;
    for (int32_t i = 0; i < o->items; i++)
        f->items[i] = texts[i];
    f->valuesGiven = o->values;
    for (int32_t i = 0; i < 8; i++)
        f->values[i] = 10 + i;
    // Equal to values[2], so a popup with given values opens on item 2.
    f->current = 12;
    f->title = "Pick";
}

int32_t popupDecide(void *context, int32_t, int32_t) { return static_cast<const PopupOwner *>(context)->verdict; }

TEST_F(TpPanels, PopupListsOpenOnTheirValueAndBackToIt)
{
    tpMenuCreate(&m_menu, kAt, 0, TP_DEPTH);
    PopupList &p = m_menu.popup;
    PopupOwner owner{8, 1, true};
    p.fill = popupFill;
    p.fillContext = &owner;
    EXPECT_EQ(tpPopupOpen(&p, 0), 1);
    EXPECT_EQ(p.count, 8);
    EXPECT_EQ(p.initial, 2);
    EXPECT_EQ(p.cursor, 2);
    EXPECT_EQ(std::string(p.enabled, p.enabled + 8), std::string(8, '\1'));   // none given: all enabled
    EXPECT_EQ(p.root->x, -10.0f);                                              // the menu's side 0 place
    EXPECT_EQ(p.root->y, 204.0f - p.root->h);                                  // 9 rows pass the bottom
    // Side 1's list stands out of the menu's right edge by 10.
    CommandMenu right{};
    right.side = 1;
    for (auto [h, y] : {std::tuple{40.0f, 23.0f}, std::tuple{190.0f, 14.0f}}) {
        // The usual top is 23. A height of 190 would then end at 213, past the bottom limit of
        // 204, so the box moves up to 204 - 190 = 14.
        float r[4] = {0, 0, 60, h};
        tpMenuHelpPlace(&right, 0, r);
        EXPECT_EQ((std::vector<float>{r[0], r[1]}), (std::vector<float>{174 - 60, y}));
    }
    frame(TP_BTN_DOWN);
    EXPECT_EQ(tpPopupInput(&p, TP_PORT_SCRIPT_A), TP_RES_MOVED);
    // Down went from item 2 to 3. The first back only returns to 2 and reports a move; the next
    // one, already on the initial item, leaves.
    frame(TP_BTN_BACK);
    EXPECT_EQ(tpPopupInput(&p, TP_PORT_SCRIPT_A), TP_RES_MOVED);   // back to the initial item
    EXPECT_EQ(p.cursor, 2);
    frame(TP_BTN_BACK);
    EXPECT_EQ(tpPopupInput(&p, TP_PORT_SCRIPT_A), TP_RES_BACK);
    frame(TP_BTN_DECIDE);
    EXPECT_EQ(tpPopupInput(&p, TP_PORT_SCRIPT_A), TP_RES_DECIDE);   // no decide callback
    p.decide = popupDecide;
    p.decideContext = &owner;
    for (auto [verdict, result, cue] : {std::tuple{0, TP_RES_REFUSED, TP_CUE_REFUSE},
                                        std::tuple{2, TP_RES_POPUP_B, TP_CUE_DECIDE}}) {
        owner.verdict = verdict;
        cues().clear();
        frame(TP_BTN_DECIDE);
        EXPECT_EQ(tpPopupInput(&p, TP_PORT_SCRIPT_A), result);
        EXPECT_EQ(cues(), std::vector<uint32_t>{cue});
    }
    // Opening without items still succeeds, but the list stays hidden and its input answers
    // nothing.
    owner.items = 0;
    EXPECT_EQ(tpPopupOpen(&p, 0), 1);
    EXPECT_EQ(p.count, 0);
    EXPECT_EQ(p.root->visible, 0);
    EXPECT_EQ(tpPopupInput(&p, TP_PORT_SCRIPT_A), TP_RES_NONE);
}

TEST_F(TpPanels, ConfirmationsOpenOnNoAndNoticesWaitOrTimeOut)
{
    const float rect[4] = {-80, -60, 157, 135};
    tpConfirmOpen(&m_dialog, rect, TP_DEPTH, "Sure?", TP_FONT_SMALL);
    EXPECT_EQ(m_dialog.choice, 1);
    frame(TP_BTN_UP);
    EXPECT_EQ(tpConfirmInput(&m_dialog, TP_PORT_SCRIPT_A), TP_RES_MOVED);
    // The choice stops at 0 instead of wrapping, and the second press plays no cue.
    frame(TP_BTN_UP);
    EXPECT_EQ(tpConfirmInput(&m_dialog, TP_PORT_SCRIPT_A), TP_RES_NONE);
    EXPECT_EQ(count(TP_CUE_MOVE), 1u);
    EXPECT_EQ(m_dialog.choice, 0);
    tpConfirmOpenClear(&m_dialog, rect, TP_DEPTH);   // a new confirmation opens on "no" again
    frame(TP_BTN_DECIDE);
    // Deciding on "no" gives the same result code as on "yes", so a caller must read choice as
    // well.
    EXPECT_EQ(tpConfirmInput(&m_dialog, TP_PORT_SCRIPT_A), TP_RES_DECIDE);
    EXPECT_EQ(m_dialog.choice, 1);

    tpNoticeOpenCopied(&m_dialog, rect, TP_DEPTH);
    int32_t frames = 0;
    // The limit of 30 keeps a notice that never times out from hanging the test. No button is
    // pressed, and the closing frame is counted.
    while (frames < 30) {
        frame(0);
        frames++;
        if (tpNoticeTimedInput(&m_dialog, TP_PORT_SCRIPT_A) == TP_RES_DECIDE)
            break;
    }
    EXPECT_EQ(frames, 20);
    tpNoticeOpenCentred(&m_dialog, rect, "Wait", TP_DEPTH);
    frame(TP_BTN_BACK);
    EXPECT_EQ(tpNoticeWaitInput(&m_dialog, TP_PORT_SCRIPT_A), TP_RES_DECIDE);
    EXPECT_EQ(cues().back(), uint32_t(TP_CUE_CANCEL));
}

TEST_F(TpPanels, TeamBarsGlideAndOpponentListsSkipExcludedPlayers)
{
    TeamBar bar{};
    const int16_t at[2] = {246, -204}, to[2] = {246, -100};
    tpTeamBarCreate(&bar, at, 1, TP_DEPTH, &g_teamPlans[0].work, 1);
    EXPECT_EQ(bar.x, 246 - 158);
    tpTeamBarSetTarget(&bar, to, 1);
    std::vector<int16_t> ys;
    // Of the 104 to go, two steps of 40 leave 24, then 12, 6, 3, 1 and 0 remain. The step that
    // lands on the target still reports movement, so -100 is recorded.
    while (tpTeamBarSlide(&bar))
        ys.push_back(bar.y);
    EXPECT_EQ(ys, (std::vector<int16_t>{-164, -124, -112, -106, -103, -101, -100}));
    tpTeamBarDestroy(&bar);

    TeamPlanWork w{};
    // Position p holds player p, so the numbers below mean the same either way.
    for (int p = 0; p < 32; p++)
        w.match.body.lineup[p] = uint8_t(p);
    w.excluded[3] = 1;
    OpponentList list{};
    const int16_t place[2] = {-246, -40};
    tpOppListCreate(&list, place, 0, TP_DEPTH, 1);
    EXPECT_EQ(list.y, -40 - 85);
    tpOppListLoad(&list, &w);
    EXPECT_EQ(list.entryCount, 9);   // positions 1-10 but 3
    tpOppListSelect(&list, 4);
    // The entries start 1, 2, 4, because 3 is left out, so player 4 has index 2.
    EXPECT_EQ(list.selected, 2);
    frame(TP_BTN_DOWN);
    EXPECT_EQ(tpOppListInput(&list, TP_PORT_SCRIPT_A), TP_RES_MOVED);
    EXPECT_EQ(list.selected, 3);
    // The rows scroll 4 pixels a frame until a whole row (21) has passed,
    // then the selection is the middle row again.
    int scrolling = 0;
    // Five frames cover 20 pixels, one short of a row, so a sixth is needed. Decide is held all
    // along to show that input is ignored while scrolling.
    for (; list.scrollDir && scrolling < 10; scrolling++) {
        frame(TP_BTN_DECIDE);
        EXPECT_EQ(tpOppListInput(&list, TP_PORT_SCRIPT_A), TP_RES_NONE);
    }
    EXPECT_EQ(scrolling, 6);
    EXPECT_EQ(list.topRow, 2);
    for (int p = 1; p < 11; p++)
        w.excluded[p] = 1;
    tpOppListLoad(&list, &w);
    // With all ten excluded the list is empty and answers back by itself; this test never presses
    // that button.
    EXPECT_EQ(tpOppListInput(&list, TP_PORT_SCRIPT_A), TP_RES_BACK);
    tpOppListDestroy(&list);
}

}  // namespace
