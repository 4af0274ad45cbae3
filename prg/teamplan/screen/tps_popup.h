// The popup list's record: a small list of up to eight choices that its
// owner fills, places and judges through callbacks (the command menu and
// the position editor each hold one).
#pragma once

#include <cstdint>

struct UiBakedText;
struct UiQuad;
struct UiWidget;

enum : int32_t { TP_POPUP_ITEMS = 8 };

struct PopupFill {
    int32_t width;
    const char *items[TP_POPUP_ITEMS];   // end at the first null
    uint8_t side;
    uint8_t valuesGiven;
    int32_t values[TP_POPUP_ITEMS];
    uint8_t enabledGiven;                // 0: every item enabled
    uint8_t enabled[TP_POPUP_ITEMS];
    int32_t current;                     // the item of this value is the initial one
    const char *title;
};
typedef void (*TpPopupFillFn)(void *context, int32_t owner, PopupFill *fill);
typedef void (*TpPopupPlaceFn)(void *context, int32_t owner, float rect[4]);
typedef int32_t (*TpPopupDecideFn)(void *context, int32_t owner, int32_t value);

struct PopupList {
    uint8_t side, count, cursor, initial;
    int32_t owner;
    uint8_t enabled[TP_POPUP_ITEMS];
    int32_t values[TP_POPUP_ITEMS];
    TpPopupFillFn fill;
    void *fillContext;
    TpPopupPlaceFn place;
    void *placeContext;
    TpPopupDecideFn decide;
    void *decideContext;
    UiWidget *root;                      // the hidden box under the owner
    UiWidget *panel;
    UiQuad *itemQuads[TP_POPUP_ITEMS];
    UiBakedText *itemTexts[TP_POPUP_ITEMS];
    UiBakedText *titleText;
    UiQuad *bar;
};
