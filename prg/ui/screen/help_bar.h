// Help bar: the band at the bottom of menu screens that tells which button
// does what.  Up to six slots, each a button icon and a short text; a
// button-to-slot map puts each button in a fixed slot.  One row of six
// narrow slots at 60 frames per second, two rows of three wide slots at 50.
// A single instance for the whole run; a UI task fades new slots in.
#pragma once

#include <cstdint>

struct UiGroup;
struct UiQuad;
struct UiRenderState;
struct UiTask;
struct UiText;

enum : int32_t {
    UI_HELP_SLOTS = 6,
    UI_HELP_EMPTY = 6,           // slot index of an empty slot
    UI_HELP_TEXT_MAX = 128,      // copy buffer; longer texts are not kept
    UI_HELP_DEPTH = 725,
    UI_HELP_FADE_STEP = 64,
};

struct UiHelpItem {
    int32_t button;
    const char *text;
};

struct UiHelpItemId {
    int32_t button;
    int32_t msgId;
};

struct UiHelpSlot {
    int32_t slot;
    int32_t button;
    const char *text;
    char copy[UI_HELP_TEXT_MAX];
    UiGroup *iconGroup;
    UiQuad *iconQuad;
    int32_t icon;
    UiText *textObject;
    int32_t targetAlpha;
    int32_t alpha;
    uint32_t flags;
    float boxX, boxW;            // the text box after row fitting
};

int32_t uiHelpBarSet(const UiHelpItem *items, int32_t count);
int32_t uiHelpBarSetIds(const UiHelpItemId *items, int32_t count);
void uiHelpBarSetOne(int32_t button, int32_t msgId);
int32_t uiHelpBarSetSix(const char *t11, const char *t12, const char *t5, const char *t6, const char *t15,
                        const char *t13);
int32_t uiHelpBarSetSixAlt(const char *t11, const char *t15, const char *t5, const char *t6, const char *t12,
                           const char *t13);
int32_t uiHelpBarSetSixIds(int32_t id11, int32_t id12, int32_t id5, int32_t id6, int32_t id15, int32_t id13);
void uiHelpBarHideButton(int32_t button);
void uiHelpBarHide();
void uiHelpBarDestroy();
// Drops the bar's objects unfreed, as at the start: the heap they lived in
// is gone (a fresh toolkit in tests).
void uiHelpBarForget();
uint32_t uiHelpBarUseRegionMap();
void uiHelpBarSetDepth(float z);
void uiHelpBarSetDefaultDepth();
void uiHelpBarSetLayer(uint8_t q);
void uiHelpBarResetLayer();
void uiHelpBarShowBackground();
void uiHelpBarHideBackground();
void uiHelpBarDarken();
void uiHelpBarInit();
void uiHelpBarShutdown();
int32_t uiHelpBarStep(void *work);

// Slot of a button through the map in force; -1 for buttons without a slot.
int32_t uiHelpBarSlotOf(int32_t button);
const UiHelpSlot *uiHelpBarGetSlot(int32_t n);
UiQuad *uiHelpBarBand();
