// The whole text entry as one call a frame (begin, load, bind, run, end),
// the button bindings of the controller that types, and the render-state
// bracket of the edit pages.
#include "fs/loader.h"
#include "prg/edit/edt_text_local.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/screen/scr_clip.h"
#include "prg/ui/sprite/lay_layout.h"
#include "snd/snd.h"

namespace {

// Runs the text entry as a state machine that edtTextInput steps once per call: begin, wait for
// the layouts, bind the buttons, draw, then clean up and answer. While it runs, the bound handlers
// pass input to the editing functions, and a confirmed or cancelled state set there is answered on
// the next call. Ending puts the state back to its start, so a further call with the same
// arguments opens a new entry.
enum : int32_t {
    MODE_PRESSED = 0,
    MODE_REPEAT = 1,
    LAYOUTS = 2,
};
constexpr float kBracketNear = 100.0f, kBracketFar = 16000.0f;

const uint32_t kLayouts[LAYOUTS] = {EDT_TEXT_LAYOUT, EDT_TEXT_CURSOR_LAYOUT};

// The backup lives here because the entry spans many frames and g_edtText keeps only a pointer to
// it. The bracket has its own create and free calls and outlasts an entry.
struct EntryRun {
    char backup[EDT_TEXT_MAX_BYTES + 3];
    uint8_t loaded[LAYOUTS];      // loaded by the entry itself
    UiStatePair *bracket;
};
EntryRun s_run;

// A finished entry takes no more keys until it is ended.
bool live() { return g_edtTextState != EDT_TEXT_CONFIRMED && g_edtTextState != EDT_TEXT_CANCELLED; }

int32_t cursorMove(int32_t columns, int32_t rows)
{
    if (live()) {
        // The column moves first, since the row wraps to the rows of the column it lands in. A
        // diagonal step still plays one cue.
        if (columns)
            edtTextColumnMove(columns);
        if (rows)
            edtTextRowMove(rows);
        sndPlay(SD_INPUT_01);
    }
    return UI_BIND_CONSUME;
}

int32_t onUp(int32_t, int32_t, int32_t, int32_t) { return cursorMove(0, -1); }
int32_t onDown(int32_t, int32_t, int32_t, int32_t) { return cursorMove(0, 1); }
int32_t onLeft(int32_t, int32_t, int32_t, int32_t) { return cursorMove(-1, 0); }
int32_t onRight(int32_t, int32_t, int32_t, int32_t) { return cursorMove(1, 0); }
int32_t onUpLeft(int32_t, int32_t, int32_t, int32_t) { return cursorMove(-1, -1); }
int32_t onUpRight(int32_t, int32_t, int32_t, int32_t) { return cursorMove(1, -1); }
int32_t onDownLeft(int32_t, int32_t, int32_t, int32_t) { return cursorMove(-1, 1); }
int32_t onDownRight(int32_t, int32_t, int32_t, int32_t) { return cursorMove(1, 1); }

// Turns a plain function into a button handler. The press is consumed even after the entry has
// finished, so it doesn't pass on.
template <void (*Run)()>
int32_t onAction(int32_t, int32_t, int32_t, int32_t)
{
    if (live())
        Run();
    return UI_BIND_CONSUME;
}
void caretLeft() { edtTextCaretMove(-1); }
void caretRight() { edtTextCaretMove(1); }
void nothing() {}

struct Binding {
    int32_t button, mode;
    UiBindHandler handler;
};
// Row i's handle is kept in g_edtText.bindings[i]. Moves repeat while held; typing, back and
// finish act once per press.
const Binding kBindings[EDT_TEXT_BINDINGS] = {
    {0, MODE_REPEAT, onUp},
    {1, MODE_REPEAT, onDown},
    {3, MODE_REPEAT, onLeft},
    {2, MODE_REPEAT, onRight},
    {17, MODE_REPEAT, onUpLeft},
    {16, MODE_REPEAT, onUpRight},
    {19, MODE_REPEAT, onDownLeft},
    {18, MODE_REPEAT, onDownRight},
    {7, MODE_REPEAT, onAction<caretLeft>},
    {8, MODE_REPEAT, onAction<caretRight>},
    {5, MODE_PRESSED, onAction<edtTextPressKey>},
    {6, MODE_PRESSED, onAction<edtTextBack>},
    {14, MODE_PRESSED, onAction<edtTextFinish>},
    {11, MODE_PRESSED, onAction<nothing>},   // taken, so the screens below never see it
};

}  // namespace

void edtTextInputBindKeys()
{
    for (int32_t i = 0; i < EDT_TEXT_BINDINGS; i++)
        g_edtText.bindings[i] = uiBindButton(g_edtText.port, kBindings[i].button, kBindings[i].mode, kBindings[i].handler);
}

void edtTextInputUnbindKeys()
{
    for (int32_t &b : g_edtText.bindings) {
        // Only positive handles are released, and each slot is then reset, so a second call does
        // nothing.
        if (b > 0)
            uiUnbind(b);
        b = -1;
    }
}

void edtTextInputEnd()
{
    // The sprites go before the layouts they were made from are unloaded.
    edtTextInputScreen(0);
    edtTextInputUnbindKeys();
    uiHelpBarHide();
    for (int32_t i = 0; i < LAYOUTS; i++)
        if (s_run.loaded[i])
            uiLayoutUnload(kLayouts[i]);
    s_run.loaded[0] = s_run.loaded[1] = 0;
    g_edtTextState = EDT_TEXT_BEGIN;
}

int32_t edtTextInput(int32_t kind, int32_t port, char *text, const char *defaultText)
{
    switch (g_edtTextState) {
    case EDT_TEXT_BEGIN:
        edtTextInputBegin(kind, port, text, s_run.backup, defaultText);
        // The refused state is left in place, so the next call takes the default branch and
        // answers EDT_TEXT_QUIT.
        if (g_edtTextState == EDT_TEXT_CANCELLED)
            return EDT_TEXT_RUN;   // refused: ends on the next frame
        // Only layouts that weren't already present are loaded and marked, so ending leaves
        // another screen's layouts alone.
        for (int32_t i = 0; i < LAYOUTS; i++)
            if (!uiLayoutFind(kLayouts[i]) && uiLayoutLoadCur(kLayouts[i], nullptr))
                s_run.loaded[i] = 1;
        g_edtTextState = EDT_TEXT_LOADING;
        return EDT_TEXT_RUN;
    case EDT_TEXT_LOADING:
        if (fsLoadAllIdle())
            g_edtTextState = EDT_TEXT_BINDING;
        return EDT_TEXT_RUN;
    case EDT_TEXT_BINDING:
        edtTextInputBindKeys();
        g_edtTextState = EDT_TEXT_RUNNING;
        return EDT_TEXT_RUN;
    case EDT_TEXT_RUNNING:
        edtTextInputScreen(1);
        edtTextInputHelpBar();
        return EDT_TEXT_RUN;
    default: {
        // Read before edtTextInputEnd, which resets the state.
        int32_t answer = g_edtTextState == EDT_TEXT_CONFIRMED ? EDT_TEXT_DONE : EDT_TEXT_QUIT;
        edtTextInputEnd();
        return answer;
    }
    }
}

void edtBlendBracketCreate()
{
    // A second create keeps the existing pair instead of leaking it.
    if (!s_run.bracket)
        s_run.bracket = uiStatePairCreate(kBracketFar, kBracketNear);
}

void edtBlendBracketFree()
{
    if (s_run.bracket)
        uiStatePairFree(s_run.bracket);
    s_run.bracket = nullptr;
}
