// Menu windows: the framed text box of most menus, dialogs and pop-ups.  A
// frame widget around a title line, up to 8 column lines and up to 10 row
// lines, a highlight bar over one row, and an animated open, resize and
// close between rectangles.  Two complete text sets are kept so that new
// content is laid out while the old one is still on screen; the sets swap
// when a transition ends.  The owner calls uiMenuWinUpdate once per frame.
//
// Coordinates are the 2D kit's, origin at the centre of the 512 x 448
// virtual screen.  Every operation accepts a null window.
#pragma once

#include <cstdint>

struct UiGroup;
struct UiQuad;
struct UiText;
struct UiWidget;

enum : int32_t {
    UI_MENU_COLUMNS = 8,
    UI_MENU_ROWS = 10,
    UI_MENU_ENTRIES = 19,        // title, columns, rows
    UI_MENU_STYLES = 12,
    UI_MENU_EFFECTS = 13,
};

enum : uint16_t {
    UI_MENU_CLOSED = 1,
    UI_MENU_OPENING = 2,
    UI_MENU_OPEN = 3,
    UI_MENU_REFRESHING = 5,
    UI_MENU_CLOSING = 6,
    UI_MENU_CLOSED_AFTER = 7,
};

enum : uint32_t {
    UI_MENU_SHOWN = 1,
    UI_MENU_TEXTS = 2,
    UI_MENU_CURSOR = 4,
    UI_MENU_ENTRY_EMPTY = 1,
};

struct UiRect {
    float x, y, w, h;
};

// One laid-out line: title, column or row.
struct UiMenuEntry {
    float indent;
    UiText *text;
    float x, y, w, h;
    uint32_t flags;              // UI_MENU_ENTRY_EMPTY
    uint8_t colour[4];
    uint32_t colourSet;          // 1 when the caller chose the colour
};

struct UiMenuTextSet {
    UiMenuEntry title;
    float titleSpacing;
    UiMenuEntry columns[UI_MENU_COLUMNS];
    float columnSpacing;
    UiMenuEntry rows[UI_MENU_ROWS];
    float rowSpacing;
    UiRect content;
};

// Content as callers describe it: kind 0 empty, 1 the string, 2 the message id.
struct UiMenuContentEntry {
    int32_t kind;
    const char *string;
    uint32_t msgId;
};

struct UiMenuContent {
    UiMenuContentEntry entries[UI_MENU_ENTRIES];
    float titleSpacing, columnSpacing, rowSpacing;
};

struct UiMenuWindow {
    float framesLeft;
    float stepCount;
    uint8_t effect;
    uint8_t style;
    UiRect target;
    UiRect current;
    UiRect inner;
    float depth;
    uint8_t selector;            // bit 0: the shown set
    UiMenuTextSet sets[2];
    UiWidget *root;
    UiWidget *frame;
    UiGroup *cursorGroup;
    UiQuad *cursorQuad;
    uint32_t flags;
    uint16_t state;
    int32_t font;
    UiRect effectRect;
    UiRect limit;
    uint8_t frameColour[4];
    uint32_t frameColourSpare;
    uint8_t cursorRow;
    float depthOffset;
    uint8_t frameStyle;
};

UiMenuWindow *uiMenuWinCreate();
UiMenuWindow *uiMenuWinCreateWithFont(int32_t font);
void uiMenuWinDestroy(UiMenuWindow *win);
int32_t uiMenuWinUpdate(UiMenuWindow *win);
// One transition step towards the target: 1 while moving, 0 at the end.
int32_t uiMenuWinStep(float *framesLeft, UiRect *current, const UiRect *target);
UiRect *uiMenuWinSetContent(UiMenuWindow *win, const UiMenuContent *content);
void uiMenuWinOpen(UiMenuWindow *win);
void uiMenuWinRefresh(UiMenuWindow *win);
void uiMenuWinReplaceContent(UiMenuWindow *win, const UiMenuContent *content);
void uiMenuWinClose(UiMenuWindow *win);
uint16_t uiMenuWinGetState(const UiMenuWindow *win);
void uiMenuWinSetRect(UiMenuWindow *win, const UiRect *rect);
void uiMenuWinSetStyle(UiMenuWindow *win, int32_t n);
void uiMenuWinSetEffect(UiMenuWindow *win, int32_t n);
void uiMenuWinSetEffectRect(UiMenuWindow *win, const UiRect *rect);
void uiMenuWinSetItemSize(UiMenuWindow *win, int32_t kind, int32_t n, float value);
void uiMenuWinSetTextColor(UiMenuWindow *win, int32_t shownSet, int32_t kind, int32_t n, const uint8_t rgba[4]);
void uiMenuWinSelectRow(UiMenuWindow *win, int32_t n);
void uiMenuWinShowCursor(UiMenuWindow *win, int32_t on);
void uiMenuWinSetVisible(UiMenuWindow *win, int32_t on);
void uiMenuWinShowTexts(UiMenuWindow *win, int32_t on);
void uiMenuWinSetDepth(UiMenuWindow *win, float z);
void uiMenuWinSetLayer(UiMenuWindow *win, uint8_t q);
void uiMenuWinSetFrameStyle(UiMenuWindow *win, uint8_t s);
void uiMenuWinResetFrameColor(UiMenuWindow *win);
void uiMenuWinGetRect(const UiMenuWindow *win, UiRect *out);
void uiMenuWinGetItemRect(const UiMenuWindow *win, int32_t kind, int32_t n, UiRect *out);
void uiMenuWinSetItem(UiMenuWindow *win, int32_t kind, int32_t n, const UiMenuContentEntry *entry);
void uiMenuWinSetItemHidden(UiMenuWindow *win, int32_t kind, int32_t n, const UiMenuContentEntry *entry);
void uiMenuWinMoveContent(UiMenuWindow *win, const float point[2]);

// Frame border (bx, by) of a frame style.
void uiMenuFrameBorder(uint8_t frameStyle, float out[2]);
// Effect rectangle of effect kind n for target T and border b; kind 0
// keeps `current`.
UiRect uiMenuEffectRect(int32_t n, const UiRect &T, const float b[2], const UiRect &current);
