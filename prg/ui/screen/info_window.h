// Information window: the modal pop-up with a block of explanatory text in
// a framed box, scrollable when longer than the box, closed with a button.
// It is built on a scrolling text window (UiTextWindow), the menu window's
// sibling that holds any number of lines.  While open it takes over the
// input bindings of all controllers.  One information window at a time.
#pragma once

#include <cstdint>

#include "prg/ui/widget/menu_window.h"

struct UiClip;
struct UiTask;

enum : int32_t {
    UI_TEXTWIN_MAX_LINES = 64,
    UI_TEXTWIN_GAP = 18,         // line gap and scroll step
    UI_INFO_OPENING = 1,
    UI_INFO_OPEN = 2,
    UI_INFO_CLOSING = 3,
    UI_INFO_CLOSED = 4,
};

enum : uint32_t { UI_INFO_CUE = 0x8C008003 };

struct UiTextWinLine {
    UiText *text;
    float x, y, w, h;
    uint8_t colour[4];
    uint32_t colourSet;
};

struct UiTextWindow {
    float framesLeft, stepCount;
    uint8_t effect, style;
    UiRect target, current;
    float depth, depthOffset;
    int32_t font;
    UiTextWinLine lines[UI_TEXTWIN_MAX_LINES];
    int32_t lineCount;
    UiRect content;
    UiWidget *root, *frame, *scrollBar;
    UiClip *clip;
    int32_t fits;
    uint16_t state;
    uint8_t shown;
    UiRect effectRect, limit, inner;
    uint8_t frameColour[4];
    float scrollTarget;
    int32_t fitDepth;            // bottom-line adjustments in a row (at most 2)
};

// Caller's text: pointers to {kind, string, message id} entries.
struct UiInfoText {
    const UiMenuContentEntry *const *entries;
    int32_t count;
};

UiTextWindow *uiTextWinCreate();
void uiTextWinDestroy(UiTextWindow *w);
void uiTextWinSetText(UiTextWindow *w, const UiInfoText *text, int32_t refill);
void uiTextWinOpen(UiTextWindow *w);
void uiTextWinClose(UiTextWindow *w);
int32_t uiTextWinUpdate(UiTextWindow *w);
void uiTextWinSetEffect(UiTextWindow *w, int32_t n);
void uiTextWinSetRect(UiTextWindow *w, const UiRect *rect);
uint16_t uiTextWinGetState(const UiTextWindow *w);
void uiTextWinSetLayer(UiTextWindow *w, uint8_t q);
void uiTextWinScroll(UiTextWindow *w, int32_t down);
void uiTextWinScrollStep(UiTextWindow *w);
void uiTextWinFitBottom(UiTextWindow *w);

void uiInfoWinOpen(const UiInfoText *text);
void uiInfoWinOpenEx(const UiInfoText *text, int32_t sound);
int32_t uiInfoWinIsOpen();
void uiInfoWinSetController(int32_t n);
void uiInfoWinPresetRect(const UiRect *rect);
void uiInfoWinSetLayer(uint8_t q);
UiTextWindow *uiInfoWinGet();
int32_t uiInfoWinPhase();
