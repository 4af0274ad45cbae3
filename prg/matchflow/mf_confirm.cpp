// The confirmation dialog of the command list's commands (see
// mf_commands.h): a menu window with a question and two answers, or a
// message alone that closes by itself.
#include <cstring>

#include "core/heap.h"
#include "prg/match/core/records.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_commands.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/widget/menu_window.h"
#include "snd/snd.h"

namespace {

// Puts up a menu window, binds pad buttons to it and drives it with a step task. mflConfirmOpen
// suspends the other bindings and creates the window and the task; the button callbacks then move
// the answer or run a handler, and mflConfirmStep updates the window until it has closed. Closing
// only unbinds the buttons and starts the window's closing, while mflConfirmDestroy resumes the
// suspended bindings and frees the memory. s_open remembers the dialog opened last.
enum : int32_t {
    FRAME_STYLE = 0,
    OPEN_EFFECT = 1,
    STYLE_OPENING = 7,
    STYLE_OPEN = 2,
    DRAW_QUEUE = 3,
    MESSAGE_SECONDS = 15,
    ROW_FIRST = 1 + UI_MENU_COLUMNS,
    ANSWER_YES = 0,
    ANSWER_NO = 1,
};
constexpr float DEPTH = 1250.0f;
constexpr UiRect RECT = {-40.0f, -100.0f, 250.0f, 160.0f};
constexpr MsgId MSG_YES = 0x6c0006, MSG_NO = 0x6c0007;

ConfirmDialog *s_open;

ConfirmDialog *dialogOf(uintptr_t user) { return reinterpret_cast<ConfirmDialog *>(user); }

// A message alone closes on either button.
int32_t closeMessage(ConfirmDialog *d, int32_t id)
{
    mflConfirmClose(d, id);
    return UI_BIND_UNBIND_STOP;
}

// NO counts only if there is a no handler; otherwise the yes handler runs, and with neither the
// dialog simply closes. The handler's return value becomes the callback's own result.
int32_t runAnswer(ConfirmDialog *d, int32_t id)
{
    ConfirmHandler h = d->answer == ANSWER_NO && d->no ? d->no : d->yes;
    if (!h)
        return closeMessage(d, id);
    // The handler closes the dialog keeping this binding; the binding set
    // then removes it.
    d->handles[0] = d->handles[0] == id ? -1 : d->handles[0];
    d->handles[1] = d->handles[1] == id ? -1 : d->handles[1];
    return h(d);
}

int32_t onDecide(int32_t, uintptr_t user, int32_t id) { return runAnswer(dialogOf(user), id); }

int32_t onBack(int32_t, uintptr_t user, int32_t id)
{
    ConfirmDialog *d = dialogOf(user);
    // Back runs the no handler whichever row is selected, and falls back to the yes handler when
    // the question has no other.
    ConfirmHandler h = d->messageOnly || !d->no ? d->yes : d->no;
    if (!h)
        return closeMessage(d, id);
    d->handles[0] = d->handles[0] == id ? -1 : d->handles[0];
    d->handles[1] = d->handles[1] == id ? -1 : d->handles[1];
    return h(d);
}

int32_t onUp(int32_t, uintptr_t user, int32_t)
{
    mflConfirmMove(dialogOf(user), -1);
    return UI_BIND_CONSUME;
}

int32_t onDown(int32_t, uintptr_t user, int32_t)
{
    mflConfirmMove(dialogOf(user), 1);
    return UI_BIND_CONSUME;
}

// The dialog's address travels as the callback's integer user value and dialogOf turns it back, so
// the dialog must outlive its bindings.
int32_t bind(ConfirmDialog *d, int32_t position, UiBindCallback cb)
{
    const MenuButtonMapEntry &m = kMenuButtonMap[position];
    return uiBindButtonRaw(d->controller, m.button, m.mode, cb, reinterpret_cast<uintptr_t>(d));
}

int32_t stepTask(void *user) { return mflConfirmStep(static_cast<ConfirmDialog *>(user)); }

// Freeing is not done here: the end callback is told that the window is gone, with -1 as no
// binding to keep.
void finishTask(void *user)
{
    ConfirmDialog *d = static_cast<ConfirmDialog *>(user);
    if (d->end)
        d->end(d, -1);
}

}  // namespace

ConfirmDialog *mflConfirmCurrent() { return s_open; }

ConfirmDialog *mflConfirmOpen(MsgId question, ConfirmHandler yes, ConfirmHandler no, ConfirmEnd end)
{
    ConfirmDialog *d = static_cast<ConfirmDialog *>(memCalloc(1, sizeof(ConfirmDialog)));
    if (!d)
        return nullptr;
    // Suspended only after the allocation has succeeded, so the null return leaves the bindings as
    // they were. The matching resume is in mflConfirmDestroy.
    uiBindingsSuspend();
    d->yes = yes;
    d->no = no;
    d->end = end;
    d->messageOnly = no == nullptr && yes == nullptr ? 1 : 0;
    d->controller = gameSettings.pauseOpener <= 7 ? gameSettings.pauseOpener : 0;
    // The zeroed block is not enough, since -1 marks an empty slot. A message alone leaves its up
    // and down slots that way.
    for (int32_t &h : d->handles)
        h = -1;
    d->handles[MFL_BTN_DECIDE] = bind(d, MFL_BTN_DECIDE, onDecide);
    d->handles[MFL_BTN_BACK] = bind(d, MFL_BTN_BACK, onBack);
    if (!d->messageOnly) {
        d->handles[MFL_BTN_UP] = bind(d, MFL_BTN_UP, onUp);
        d->handles[MFL_BTN_DOWN] = bind(d, MFL_BTN_DOWN, onDown);
    }
    d->window = uiMenuWinCreate();
    uiMenuWinSetFrameStyle(d->window, FRAME_STYLE);
    uiMenuWinSetRect(d->window, &RECT);
    uiMenuWinSetDepth(d->window, DEPTH);
    uiMenuWinSetLayer(d->window, DRAW_QUEUE);
    uiMenuWinSetEffect(d->window, OPEN_EFFECT);
    uiMenuWinSetStyle(d->window, STYLE_OPENING);
    UiMenuContent c = {};
    c.entries[0] = {2, nullptr, question};
    bool twoChoices = !d->messageOnly && no;
    if (twoChoices) {
        c.entries[ROW_FIRST] = {2, nullptr, MSG_YES};
        c.entries[ROW_FIRST + 1] = {2, nullptr, MSG_NO};
    }
    c.titleSpacing = 8.0f;
    uiMenuWinSetContent(d->window, &c);
    uiMenuWinShowCursor(d->window, twoChoices);
    uiMenuWinOpen(d->window);
    uiMenuWinUpdate(d->window);
    // With two rows the cursor starts on NO, so deciding without moving runs the no handler. The
    // answer doubles as the row number.
    d->answer = twoChoices ? ANSWER_NO : ANSWER_YES;
    uiMenuWinSelectRow(d->window, d->answer);
    d->task = mflMenuStepTaskCreate(stepTask, finishTask, d);
    s_open = d;
    return d;
}

int32_t mflConfirmStep(ConfirmDialog *d)
{
    if (!d)
        return 1;
    d->frames++;
    // At 60 frames a second this is frame 900, at 50 frame 750. The equality lets the timeout
    // close the dialog once, though frames keeps counting while the window closes.
    if (d->messageOnly && d->frames == uint32_t(MESSAGE_SECONDS * gameSettings.frameRate))
        mflConfirmClose(d, -1);
    uiMenuWinUpdate(d->window);
    uint16_t state = uiMenuWinGetState(d->window);
    if (state == UI_MENU_OPEN)
        uiMenuWinSetStyle(d->window, STYLE_OPEN);
    return state == UI_MENU_CLOSED_AFTER ? 1 : 0;
}

void mflConfirmClose(ConfirmDialog *d, int32_t keep)
{
    if (!d)
        return;
    // The binding whose callback is running is passed as keep and left for the binding set to
    // remove; -1 keeps none.
    mflMenuUnbindTable(d->handles, 4, keep);
    uiMenuWinClose(d->window);
}

void mflConfirmDestroy(ConfirmDialog *d)
{
    if (!d)
        return;
    mflMenuUnbindTable(d->handles, 4, -1);
    uiBindingsResume();
    uiMenuWinDestroy(d->window);
    // A dialog opened later may already have taken s_open, and must not be cleared by this one.
    if (s_open == d)
        s_open = nullptr;
    memFree(d);
}

void mflConfirmMove(ConfirmDialog *d, int32_t step)
{
    if (!d || d->messageOnly)
        return;
    // The direction picks the answer outright, so the cursor stops at both ends instead of
    // wrapping, and no sound plays there.
    int16_t next = step < 0 ? ANSWER_YES : ANSWER_NO;
    if (next == d->answer)
        return;
    sndPlay(SD_SELECT_01);
    d->answer = next;
    uiMenuWinSelectRow(d->window, d->answer);
}
