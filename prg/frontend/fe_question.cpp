// The question window over a menu window: the text on the title line and
// the answers on rows 0 and 1.
#include "prg/frontend/fe_question.h"

#include "prg/frontend/fe_services.h"
#include "prg/ui/widget/menu_window.h"
#include "snd/snd.h"

namespace {

// Keeps a single window in s_q. Opening builds the window and its content, the input call polls it
// once per frame and moves the cursor, and the step wrapper closes it as soon as an answer comes
// back. The answer count stored at opening decides whether cursor moves and the first answer are
// possible, so a message alone can end only in the second answer.
enum : int32_t {
    ROW_FIRST = 1 + UI_MENU_COLUMNS,
    FRAME_STYLE = 0,
    STYLE_OPEN = 2,
};
constexpr UiRect kRect = {-130.0f, -40.0f, 260.0f, 110.0f};

struct Question {
    UiMenuWindow *win;
    int32_t cursor;
    int32_t answers;   // 0 or 2
};
Question s_q;

void content(uint32_t text, uint32_t first, uint32_t second)
{
    UiMenuContent c = {};
    c.entries[0] = {2, nullptr, text};
    // Both ids must be non-zero, the same test that sets answers in feQuestionOpen; with just one
    // given, the window shows the text alone.
    if (first && second) {
        c.entries[ROW_FIRST] = {2, nullptr, first};
        c.entries[ROW_FIRST + 1] = {2, nullptr, second};
    }
    c.titleSpacing = 8.0f;
    uiMenuWinSetContent(s_q.win, &c);
}

}  // namespace

void feQuestionOpen(uint32_t text, uint32_t first, uint32_t second, int32_t cursor, float depth)
{
    // Closes a window still open, because its pointer is about to be overwritten.
    feQuestionClose();
    s_q.win = uiMenuWinCreate();
    if (!s_q.win)
        return;
    s_q.answers = first && second ? 2 : 0;
    // Reduced to 0 or 1, since the input step flips it with XOR 1 and selects that row.
    s_q.cursor = s_q.answers ? (cursor ? 1 : 0) : 0;
    uiMenuWinSetFrameStyle(s_q.win, FRAME_STYLE);
    uiMenuWinSetRect(s_q.win, &kRect);
    uiMenuWinSetDepth(s_q.win, depth);
    uiMenuWinSetStyle(s_q.win, STYLE_OPEN);
    content(text, first, second);
    uiMenuWinShowCursor(s_q.win, s_q.answers != 0);
    uiMenuWinOpen(s_q.win);
    uiMenuWinUpdate(s_q.win);
    if (s_q.answers)
        uiMenuWinSelectRow(s_q.win, s_q.cursor);
}

void feQuestionSetText(uint32_t text)
{
    if (!s_q.win)
        return;
    s_q.answers = 0;
    UiMenuContent c = {};
    c.entries[0] = {2, nullptr, text};
    c.titleSpacing = 8.0f;
    uiMenuWinReplaceContent(s_q.win, &c);
    uiMenuWinShowCursor(s_q.win, 0);
}

int32_t feQuestionIsOpen() { return s_q.win ? 1 : 0; }
int32_t feQuestionCursor() { return s_q.cursor; }

int32_t feQuestionInput(int32_t controller, int32_t axis)
{
    // Without a window, for example after a failed creation, the caller gets an answer at once
    // instead of waiting forever.
    if (!s_q.win)
        return FE_QUESTION_SECOND;
    uiMenuWinUpdate(s_q.win);
    int32_t c = controller >= 0 && controller < FE_CONTROLLERS ? controller : 0;
    int32_t move = g_feInput.listMove[c];
    int32_t toggles = axis == FE_QUESTION_UP_DOWN ? FE_MOVE_UP | FE_MOVE_DOWN : FE_MOVE_LEFT | FE_MOVE_RIGHT;
    int32_t action = g_feInput.action[c];
    if (action == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        return FE_QUESTION_SECOND;
    }
    if (action == FE_ACT_DECIDE) {
        sndPlay(SD_DECIDE);
        return s_q.answers && s_q.cursor == 0 ? FE_QUESTION_FIRST : FE_QUESTION_SECOND;
    }
    // Reached only without a cancel or decide this frame; both directions pressed together still
    // flip the cursor once.
    if (s_q.answers && (move & toggles)) {
        sndPlay(SD_SELECT_01);
        s_q.cursor ^= 1;
        uiMenuWinSelectRow(s_q.win, s_q.cursor);
    }
    return FE_QUESTION_OPEN;
}

int32_t feQuestionStep(int32_t controller, int32_t axis)
{
    int32_t answer = feQuestionInput(controller, axis);
    if (answer != FE_QUESTION_OPEN)
        feQuestionClose();
    return answer;
}

void feQuestionClose()
{
    if (s_q.win)
        uiMenuWinDestroy(s_q.win);
    // The cursor returns to 0 too, so after feQuestionStep closes the window feQuestionCursor no
    // longer tells the choice.
    s_q = Question{};
}
