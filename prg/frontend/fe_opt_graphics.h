// The graphics options screen (the main menu's options, sub-item 6) and
// the message window the options screens share for "saved" and warnings.
// The screen edits a choice record of the display mode, resolution,
// texture quality and brightness; brightness shows at once, the rest is
// applied to the display on confirming, and settings.dat is written only
// when something changed.  Main thread only.
#pragma once

#include <cstdint>

enum : int32_t {
    FE_GFX_ROWS = 5,            // 0 confirm, 1 display, 2 resolution, 3 quality, 4 brightness
    FE_GFX_BRIGHTNESS_MAX = 16,
    FE_GFX_QUALITY_MAX = 2,
    FE_GFX_SAVED_FRAMES = 30,   // the saved window's frames on screen
};

// The choice record; the entry copy holds its first five fields.
struct FeGraphicsChoice {
    int32_t fullScreen;
    int32_t width, height;
    int32_t quality;
    int32_t brightness;
    int32_t modeCount;
    int32_t modeIndex;
    int32_t cursor;
};
extern FeGraphicsChoice g_feGraphics;
extern FeGraphicsChoice g_feGraphicsEntry;

// One frame of the screen, run by the options dispatcher; when it has
// finished it resets its step and brings the main menu back.
void feGraphicsOptionsScreen();

// The record from the display and the settings, and its entry copy.
void feGraphicsChoiceOpen();
// Row r's handler with direction -1 or +1: 1 when the value changed.
int32_t feGraphicsRowHandler(int32_t row, int32_t dir);
// 1 when any of the five fields differs from the entry copy.
int32_t feGraphicsChanged();
// Action 8: full screen, 800 x 600, quality 1, brightness 8.
void feGraphicsDefaults();
// Confirmed: full screen, display size, texture quality, in this order.
void feGraphicsApply();
// One frame of controller c's input: 0 open, 1 cancelled, 2 confirmed.
int32_t feGraphicsInput(int32_t c);
void feGraphicsReset();   // tests

// The message window (one at a time): a text alone in a menu window, or
// under a title when one is given.
void feOptWindowOpen(uint32_t msg, float depth, uint32_t title = 0);
void feOptWindowHide();
void feOptWindowClose();
int32_t feOptWindowIsOpen();
int32_t feOptWindowIsShown();   // open and not hidden
void feOptWindowUpdate();

// The saved window with settings.dat written: call once a frame from the
// first frame; 1 once it has been shown 30 frames, hidden on the 31st and
// destroyed on the 32nd.
int32_t feOptSavedWindowStep(int32_t *frames);
