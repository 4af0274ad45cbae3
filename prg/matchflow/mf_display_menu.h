// The command list's display menu: the radar's markers (off or one of two
// places) and a few HUD display toggles, each switched at once through the
// display switches of the HUD (hud_overlays.h) so that the paused match
// shows the change.  Decide keeps the HUD option byte in the display
// options; back puts every row back as it was when the menu opened.
//
// The rows' toggles, by number: 1 team-panel names (HUD option bit 2),
// 2 team-panel level bars (bit 8), 3 clock (bit 3), 4 score (bit 4),
// 5 status icons (bit 5), 6 the command list's saved training value,
// 7 the training record's second value, 8 status icons (bit 5) again for
// the drills' variant.  Row 0 is the marker mode of every variant.
#pragma once

#include <cstdint>

#include "prg/matchflow/mf_menu_kit.h"

enum : int32_t {
    MFL_DISPLAY_ROWS = 6,
    MFL_DISPLAY_ELEMENTS = 37,
    MFL_DISPLAY_SPRITES = 19,    // the panel, six row bands, six left and six right arrows
    MFL_DISPLAY_SLOTS = 13,      // the title, six captions, six values
    MFL_DISPLAY_HANDLERS = 6,    // decide, back, up, down, left, right
    MFL_DISPLAY_VARIANTS = 4,
};

struct DisplayMenu {
    int32_t row;
    int32_t variant;             // 0 the match, 1-3 the training's
    int32_t rowCount;
    int32_t start[MFL_DISPLAY_ROWS];   // each row's value at opening (for back)
    MenuSpriteList sprites;
    UiSprite *spriteStore[MFL_DISPLAY_SPRITES];
    MenuTextSlot slots[MFL_DISPLAY_SLOTS];
    int32_t handles[MFL_DISPLAY_HANDLERS];
    int32_t controller;
    uint8_t done;
    UiTask *task;
};

// The panel's elements (the training pages are built on it too): sprite 0
// the panel, 1-6 the row bands, 7-12 the left arrows, 13-18 the right
// arrows; slot 0 the title, 1-6 the captions, 7-12 the values.
const MenuElementDesc *mflDisplayRowsLayout();

int32_t mflDisplayMenuOpen(int32_t controller, int32_t button, int32_t mode, int32_t id);
DisplayMenu *mflDisplayMenu();
// The variant by the game: 0 the match; in the training 1 (sub-mode 0 or
// training kind 4), 2 (sub-mode 2), 3 (sub-modes 3-5).
int32_t mflDisplayMenuVariant();
// The toggle a row of a variant switches (0 for row 0, the marker mode).
int32_t mflDisplayRowToggle(int32_t variant, int32_t row);
int32_t mflDisplayToggleGet(int32_t toggle);
void    mflDisplayToggleSet(int32_t toggle, int32_t on);

// The marker mode 0-2 (none, first place, second place) from the HUD
// option bits: bit 0 off gives 0; else the chosen camera's place bit (bit 7
// for camera kinds 9-11, else bit 6) gives 2 or 1.
int32_t mflMarkerModeGet();
void    mflMarkerModeSet(int32_t mode);
