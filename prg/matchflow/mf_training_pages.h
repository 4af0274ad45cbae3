// The training rows of the command list: the settings page (level, four
// on/off settings and the match time of the training match), the variant
// page (restarts the training situation in another variant) and two
// commands that only leave a flag for the training flow and close the list.
// The training's values are read and written through its accessors
// (mf_pause_pending.h); the pages change them live and back puts them back.
#pragma once

#include <cstdint>

#include "prg/matchflow/mf_menu_kit.h"

enum : int32_t {
    MFL_TRN_ROWS = 6,               // level, setting 0, 1, 2, match time, setting 4
    MFL_TRN_HANDLERS = 7,           // decide, back, up, down, left, right, button 11 held
    MFL_TRN_VARIANTS = 5,
    MFL_TRN_VARIANT_HANDLERS = 4,
    MFL_TRN_SPRITES = 19,
    MFL_TRN_SLOTS = 13,
    MFL_TRN_TIME_MAX = 600,
};

struct TrainingSettingsPage {
    int16_t heldNow, heldLast;      // button 11 held this frame, last frame
    int32_t cursor;
    int32_t firstRow;               // 0 with the level row, 1 without
    int32_t rowCount;
    uint8_t savedLevel;
    int32_t saved[3];               // settings 0, 1, 2
    uint16_t savedTime;
    int32_t saved4;
    MenuSpriteList sprites;
    UiSprite *spriteStore[MFL_TRN_SPRITES];
    MenuTextSlot slots[MFL_TRN_SLOTS];
    int32_t handles[MFL_TRN_HANDLERS];
    int32_t controller;
    uint8_t done;
    UiTask *task;
};

struct TrainingVariantPage {
    int32_t current, saved;
    MenuSpriteList sprites;
    UiSprite *spriteStore[MFL_TRN_SPRITES];
    MenuTextSlot slots[MFL_TRN_SLOTS];
    int32_t handles[MFL_TRN_VARIANT_HANDLERS];
    uint8_t done;
    UiTask *task;
};

// The rows' commands (command-list handlers: 3 when they take over, 1
// after the refused cue).
int32_t mflTrnFlagCmd(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflTrnMatchFlagCmd(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflTrnSettingsOpen(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflTrnVariantOpen(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflTrnFlagCmdAvailable();
int32_t mflTrnMatchFlagCmdAvailable();
int32_t mflTrnSettingsAvailable();

TrainingSettingsPage *mflTrnSettings();
TrainingVariantPage *mflTrnVariant();
// The highest level: 4, or 5 with the points-shop unlock 6.
int32_t mflTrnLevelMax();
// The current row's value stepped by -1 or +1.
void    mflTrnSettingsChange(int32_t step);
