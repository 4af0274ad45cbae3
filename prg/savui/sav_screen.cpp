// The save screens over the screen kit: a menu window listing the slot
// folders, a second one for the overwrite question and the result, the
// input bindings and the help bar.  The controller calls the three entries
// of the table once per frame while an operation runs.
#include "prg/savui/sav_screen.h"

#include <cstdio>
#include <cstring>

#include "prg/data/save_ctrl.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/widget/menu_window.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/msg_format.h"

namespace {

enum : int32_t {
    SAV_LINE_MAX = 160,
    SAV_ROW_FIRST = 1 + UI_MENU_COLUMNS,   // content index of row 0
};

// The dialog lies in front of the list: smaller depths draw over larger.
const float kListDepth = 950.0f, kDialogDepth = 850.0f;

// Presses seen by the bindings since the last frame of the screens.
struct SavInput {
    int32_t moves;               // down presses minus up presses
    int32_t decide;
    int32_t back;
    uint32_t freshDirs;          // bit 2c + (down): a fresh press of controller c this frame
};

// The caller's help bar items, put back by an exit that keeps resources.
struct SavHelpCopy {
    int32_t taken;               // the screens opened and took the copy
    int32_t count;
    int32_t buttons[UI_HELP_SLOTS];
    char texts[UI_HELP_SLOTS][UI_HELP_TEXT_MAX];
};

// One window and the texts it was given (the kit copies them into its text
// objects; these copies answer savScreenLine).
struct SavWindow {
    UiMenuWindow *win;
    char lines[UI_MENU_ENTRIES][SAV_LINE_MAX];
};

struct SavScreens {
    SavScreenPhase phase;
    int32_t op;
    int32_t isSave;
    int32_t cursor;              // list row 0-7
    int32_t yes;                 // the question's cursor: 1 on "yes"
    int32_t dismissing;          // the result window is closing
    int32_t bound;
    SavInput in;
    SavHelpCopy help;
    SavWindow list;
    SavWindow dialog;
};

SavScreens s_scr;

const char *msgText(uint16_t entry)
{
    const char *t = uiMsgGetText(uiMsgId(SAV_MSG_GROUP, entry));
    return t ? t : "";
}

void lineSet(SavWindow &w, int32_t index, const char *text)
{
    std::snprintf(w.lines[index], SAV_LINE_MAX, "%s", text ? text : "");
}

// ---------------------------------------------------------------------------
// Windows
// ---------------------------------------------------------------------------

// A fresh window each time: one still closing would refuse to open again.
void windowOpen(SavWindow &w, float depth, int32_t withCursor)
{
    uiMenuWinDestroy(w.win);
    w.win = uiMenuWinCreate();
    if (!w.win)
        return;
    UiMenuContent c = {};
    for (int32_t i = 0; i < UI_MENU_ENTRIES; i++)
        if (w.lines[i][0])
            c.entries[i] = {1, w.lines[i], 0};
    c.titleSpacing = 8.0f;
    c.columnSpacing = withCursor ? 8.0f : 0.0f;
    uiMenuWinSetDepth(w.win, depth);
    uiMenuWinSetContent(w.win, &c);
    uiMenuWinShowCursor(w.win, withCursor);
    uiMenuWinOpen(w.win);
}

// The dialog's body lets the list show through: the list's texts and
// cursor go while a dialog is up.
void listTexts(int32_t on) { uiMenuWinShowTexts(s_scr.list.win, on); }

void windowFree(SavWindow &w)
{
    uiMenuWinDestroy(w.win);
    w = SavWindow{};
}

int32_t windowOpenDone(const SavWindow &w) { return w.win && uiMenuWinGetState(w.win) == UI_MENU_OPEN; }

void listOpen()
{
    SavWindow &w = s_scr.list;
    std::memset(w.lines, 0, sizeof w.lines);
    lineSet(w, 0, msgText(s_scr.isSave ? SAV_MSG_TITLE_SAVE : SAV_MSG_TITLE_LOAD));
    char file[32];
    int32_t known = savOpFileName(s_scr.op, file, sizeof file);
    for (int32_t f = 1; f <= SAV_FOLDER_COUNT; f++) {
        char name[64];   // "Folder 8" in any language fits
        uiMsgFormat(name, sizeof name, msgText(SAV_MSG_FOLDER), &f, 1);
        int32_t holds = known && savFileExists(f, file);
        std::snprintf(w.lines[SAV_ROW_FIRST + f - 1], SAV_LINE_MAX, "%s   %s", name,
                      msgText(holds ? SAV_MSG_HOLDS_SAVE : SAV_MSG_EMPTY));
    }
    windowOpen(w, kListDepth, 1);
}

void questionOpen()
{
    SavWindow &w = s_scr.dialog;
    std::memset(w.lines, 0, sizeof w.lines);
    lineSet(w, 0, msgText(SAV_MSG_OVERWRITE));
    lineSet(w, SAV_ROW_FIRST, msgText(SAV_MSG_YES));
    lineSet(w, SAV_ROW_FIRST + 1, msgText(SAV_MSG_NO));
    s_scr.yes = 0;   // a slip of the finger must not overwrite
    windowOpen(w, kDialogDepth, 1);
    listTexts(0);
}

void resultOpen(int32_t result)
{
    SavWindow &w = s_scr.dialog;
    std::memset(w.lines, 0, sizeof w.lines);
    if (result < SAV_RESULT_NONE || result > SAV_RESULT_SAVED)
        result = SAV_RESULT_NONE;
    lineSet(w, 0, msgText(uint16_t(SAV_MSG_RESULT_FIRST + result)));
    // The reason comes from the file layer, for the failures it explains.
    if (result >= SAV_RESULT_WRITE_FAILED && result <= SAV_RESULT_VERSION)
        lineSet(w, 1, savLastError());
    windowOpen(w, kDialogDepth, 0);
    listTexts(0);
}

// The cursor of the front window, every frame once it is open: the kit
// colours the row of the set on screen, which is the new one only then.
void cursorShow()
{
    if (s_scr.phase == SAV_PHASE_LIST && windowOpenDone(s_scr.list))
        uiMenuWinSelectRow(s_scr.list.win, s_scr.cursor);
    if (s_scr.phase == SAV_PHASE_CONFIRM && windowOpenDone(s_scr.dialog))
        uiMenuWinSelectRow(s_scr.dialog.win, s_scr.yes ? 0 : 1);
}

void windowsUpdate()
{
    uiMenuWinUpdate(s_scr.list.win);
    uiMenuWinUpdate(s_scr.dialog.win);
    cursorShow();
}

// ---------------------------------------------------------------------------
// Input and help bar
// ---------------------------------------------------------------------------

// A direction's first frame comes as a press and as a repeat: it counts
// once, so one press steps the list by one and toggles the question.
bool repeatOfFreshPress(int32_t controller, int32_t button, int32_t mode)
{
    uint32_t bit = 1u << ((controller & 15) * 2 + (button == SAV_BUTTON_DOWN ? 1 : 0));
    if (mode == 0)
        s_scr.in.freshDirs |= bit;
    return mode == 1 && (s_scr.in.freshDirs & bit) != 0;
}

int32_t onButton(int32_t controller, int32_t button, int32_t mode, int32_t)
{
    if ((button == SAV_BUTTON_UP || button == SAV_BUTTON_DOWN) && repeatOfFreshPress(controller, button, mode))
        return UI_BIND_PASS;
    switch (button) {
    case SAV_BUTTON_UP: s_scr.in.moves--; break;
    case SAV_BUTTON_DOWN: s_scr.in.moves++; break;
    case SAV_BUTTON_DECIDE: s_scr.in.decide = 1; break;
    case SAV_BUTTON_BACK: s_scr.in.back = 1; break;
    default: break;
    }
    return UI_BIND_PASS;
}

void bindingsAdd()
{
    uiBindingsSuspend();
    for (int32_t c = 0; c < UI_BIND_CONTROLLERS; c++) {
        // Directions repeat while held; the buttons act once per press.
        for (int32_t mode = 0; mode <= 1; mode++) {
            uiBindButton(c, SAV_BUTTON_UP, mode, onButton);
            uiBindButton(c, SAV_BUTTON_DOWN, mode, onButton);
        }
        uiBindButton(c, SAV_BUTTON_DECIDE, 0, onButton);
        uiBindButton(c, SAV_BUTTON_BACK, 0, onButton);
    }
    s_scr.bound = 1;
}

void bindingsRemove()
{
    if (!s_scr.bound)
        return;
    uiUnbindActive();
    uiBindingsResume();
    s_scr.bound = 0;
}

void helpKeep()
{
    SavHelpCopy &h = s_scr.help;
    h.taken = 1;
    h.count = 0;
    for (int32_t n = 0; n < UI_HELP_SLOTS; n++) {
        const UiHelpSlot *slot = uiHelpBarGetSlot(n);
        if (!slot || !slot->textObject || !slot->text || !*slot->text)
            continue;
        h.buttons[h.count] = slot->button;
        std::snprintf(h.texts[h.count], UI_HELP_TEXT_MAX, "%s", slot->text);
        h.count++;
    }
}

void helpRestore()
{
    const SavHelpCopy &h = s_scr.help;
    UiHelpItem items[UI_HELP_SLOTS];
    for (int32_t i = 0; i < h.count; i++)
        items[i] = {h.buttons[i], h.texts[i]};
    uiHelpBarSet(items, h.count);
}

void helpChoose()
{
    const UiHelpItem items[] = {{SAV_BUTTON_DECIDE, msgText(SAV_MSG_DECIDE)},
                                {SAV_BUTTON_BACK, msgText(SAV_MSG_BACK)}};
    uiHelpBarSet(items, 2);
}

void helpResult()
{
    const UiHelpItem items[] = {{SAV_BUTTON_DECIDE, msgText(SAV_MSG_OK)}};
    uiHelpBarSet(items, 1);
}

SavInput inputTake()
{
    SavInput in = s_scr.in;
    s_scr.in = SavInput{};
    return in;
}

// ---------------------------------------------------------------------------
// The controller's table
// ---------------------------------------------------------------------------

void screensOpen(int32_t op, int32_t isSave, int32_t folder)
{
    s_scr.op = op;
    s_scr.isSave = isSave ? 1 : 0;
    s_scr.cursor = folder >= 1 && folder <= SAV_FOLDER_COUNT ? folder - 1 : 0;
    s_scr.in = SavInput{};
    helpKeep();
    bindingsAdd();
    helpChoose();
    listOpen();
    s_scr.phase = SAV_PHASE_LIST;
}

// One frame of the list: 1 with the folder when it is chosen (the question
// comes first for a save over an existing file), -1 when backed out.
int32_t listStep(const SavInput &in, int32_t *folder)
{
    if (in.back)
        return -1;
    if (in.moves) {
        int32_t n = (s_scr.cursor + in.moves) % SAV_FOLDER_COUNT;
        s_scr.cursor = n < 0 ? n + SAV_FOLDER_COUNT : n;
    }
    if (!in.decide)
        return 0;
    char file[32];
    int32_t chosen = s_scr.cursor + 1;
    if (s_scr.isSave && savOpFileName(s_scr.op, file, sizeof file) && savFileExists(chosen, file)) {
        questionOpen();
        s_scr.phase = SAV_PHASE_CONFIRM;
        return 0;
    }
    *folder = chosen;
    return 1;
}

int32_t questionStep(const SavInput &in, int32_t *folder)
{
    if (in.moves & 1)
        s_scr.yes ^= 1;
    if (in.decide && s_scr.yes && !in.back) {
        *folder = s_scr.cursor + 1;
        return 1;
    }
    if (!in.decide && !in.back)
        return 0;
    // "No" or back: the list again, nothing written.
    uiMenuWinClose(s_scr.dialog.win);
    listTexts(1);
    s_scr.phase = SAV_PHASE_LIST;
    return 0;
}

int32_t screensChoose(int32_t op, int32_t isSave, int32_t *folder)
{
    if (s_scr.phase == SAV_PHASE_CLOSED) {
        screensOpen(op, isSave, *folder);
        windowsUpdate();
        return 0;
    }
    windowsUpdate();
    SavInput in = inputTake();
    // Presses while a window still moves are dropped, not queued.
    if (s_scr.phase == SAV_PHASE_LIST && windowOpenDone(s_scr.list))
        return listStep(in, folder);
    if (s_scr.phase == SAV_PHASE_CONFIRM && windowOpenDone(s_scr.dialog))
        return questionStep(in, folder);
    return 0;
}

int32_t screensShowResult(int32_t, int32_t result)
{
    if (s_scr.phase != SAV_PHASE_RESULT) {
        // A controller that skipped the choice still gets its bindings.
        if (!s_scr.bound) {
            helpKeep();
            bindingsAdd();
        }
        s_scr.in = SavInput{};
        s_scr.dismissing = 0;
        helpResult();
        resultOpen(result);
        s_scr.phase = SAV_PHASE_RESULT;
        windowsUpdate();
        return 0;
    }
    windowsUpdate();
    SavInput in = inputTake();
    if (s_scr.dismissing)
        return uiMenuWinGetState(s_scr.dialog.win) == UI_MENU_CLOSED_AFTER || !s_scr.dialog.win ? 1 : 0;
    if (windowOpenDone(s_scr.dialog) && (in.decide || in.back)) {
        uiMenuWinClose(s_scr.dialog.win);
        s_scr.dismissing = 1;
    }
    return 0;
}

void screensExit(int32_t keepResources)
{
    windowFree(s_scr.dialog);
    windowFree(s_scr.list);
    bindingsRemove();
    // Screens that never opened leave the help bar as it is.
    if (s_scr.help.taken) {
        if (keepResources)
            helpRestore();
        else
            uiHelpBarDestroy();
    }
    s_scr = SavScreens{};
}

const SavScreenOps s_ops = {screensChoose, screensShowResult, screensExit};

const SavWindow *frontWindow()
{
    switch (s_scr.phase) {
    case SAV_PHASE_LIST: return &s_scr.list;
    case SAV_PHASE_CONFIRM:
    case SAV_PHASE_RESULT: return &s_scr.dialog;
    case SAV_PHASE_CLOSED: break;
    }
    return nullptr;
}

}  // namespace

const SavScreenOps *savScreensOps() { return &s_ops; }

SavScreenPhase savScreenPhase() { return s_scr.phase; }

int32_t savScreenCursor()
{
    if (s_scr.phase == SAV_PHASE_CONFIRM)
        return s_scr.yes;
    return s_scr.phase == SAV_PHASE_LIST ? s_scr.cursor + 1 : 0;
}

int32_t savScreenReady()
{
    const SavWindow *w = frontWindow();
    return w && windowOpenDone(*w) && !s_scr.dismissing ? 1 : 0;
}

const char *savScreenLine(int32_t line)
{
    const SavWindow *w = frontWindow();
    if (!w || line < 0 || line >= UI_MENU_ENTRIES)
        return nullptr;
    return w->lines[line];
}
