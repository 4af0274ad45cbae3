// The mode-select panel's own state, shared by its two files: the carousel
// (fe_mode_carousel.cpp) and the panel's operations, lists and input
// (fe_mode_panel.cpp).
#pragma once

#include <cstdint>

#include "prg/frontend/fe_main_menu.h"

struct UiLayout;
struct UiListMenu;
struct UiSprite;

enum : int32_t {
    MODE_SPRITES = 40,
    // Sprite slots.
    MODE_SPR_FRAME = 0,
    MODE_SPR_ITEM = 1,        // + item
    MODE_SPR_GLOW = 10,       // + item
    MODE_SPR_PREV_LABEL = 19,
    MODE_SPR_NEXT_LABEL = 20,
    MODE_SPR_TITLE = 21,
    MODE_SPR_LIST = 22,
    MODE_SPR_CHILD_LIST = 23,
    MODE_SPR_LIST_RULE = 24,
    // Animations.
    MODE_ANIM_FRAME = 0,
    MODE_ANIM_ITEM = 1,
    MODE_ANIM_GLOW = 10,
    MODE_ANIM_LABEL = 19,
    MODE_ANIM_LIST = 28,
    MODE_ANIM_TITLE = 29,
    MODE_ANIM_CHILD_LIST = 38,
    MODE_ANIM_LIST_RULE = 39,
    // The tracks: rest place k on frame 10k + 5, the front on 45.
    MODE_FRONT_FRAME = 45,
    MODE_GLOW_FIRST = 36,
    MODE_GLOW_LAST = 54,
    MODE_INTRO_TITLE = 36,
    MODE_INTRO_DONE = 37,
    // Redraw bits of the panel.
    MODE_REDRAW_LEFT = 1,
    MODE_REDRAW_RIGHT = 2,
    MODE_REDRAW_SUB_OPEN = 4,
    MODE_REDRAW_SUB_CURSOR = 8,
    MODE_REDRAW_SUB_CLOSE = 16,
    MODE_REDRAW_CHILD_OPEN = 32,
    MODE_REDRAW_CHILD_CURSOR = 64,
    MODE_REDRAW_CHILD_CLOSE = 128,
};

struct ModePanel {
    UiLayout *layout;
    UiSprite *sprites[MODE_SPRITES];
    int32_t speed;             // -1, 0 or +1 frames a frame while turning
    int32_t direction;         // 1 left, 2 right
    uint8_t settled;           // no item sprite moved in the last update
    UiListMenu *subList;
    UiListMenu *childList;
    uint8_t subListOpen;
    uint8_t quitChoice;
    uint8_t intro;             // frame of the entry, 0-37
    int32_t openingStep;
    int32_t closingStep;
    uint32_t redraw;
    uint8_t questionShown;     // the quit question is open
};
extern ModePanel g_modePanel;

int16_t &modeLevel();
// The rest frame of item i with `chosen` in front.
int32_t modeRestFrame(int32_t chosen, int32_t item);
// The entry, one frame a call: 1 once done.
int32_t feModeCarouselIntro();
// The carousel at rest on the chosen item, without the entry.
void feModeCarouselBuild();
void feModeCarouselStep();
void feModeTurn(int32_t direction);
void feModeNames();
// Every sprite dimmed (on 1) or back to normal.
void feModeSpriteDim(int32_t on);
void feModeSpritesFree();
