// Panel 10, the network match settings: the host's ten-row list of match
// rules and conditions shown before it waits for a client, with the host's
// own address sliding in beside it.  The values live for the whole run; the
// network session copies them into the match set-up and reads the squad-form
// row from here.  Main thread only.
#pragma once

#include <cstdint>

struct FePanelOps;
struct SettingList;

enum : int32_t {
    NET_SETTINGS_ROWS = 10,
    NET_SETTINGS_ROW_CONFIRM = 0,
    NET_SETTINGS_ROW_LENGTH = 1,
    NET_SETTINGS_ROW_EXTRA_TIME = 2,
    NET_SETTINGS_ROW_SHOOTOUT = 3,
    NET_SETTINGS_ROW_CONDITION = 4,
    NET_SETTINGS_ROW_STADIUM = 5,
    NET_SETTINGS_ROW_VENUE1 = 6,
    NET_SETTINGS_ROW_VENUE3 = 7,
    NET_SETTINGS_ROW_VENUE2 = 8,
    NET_SETTINGS_ROW_INJURIES = 9,
    // The panel's answers.
    NET_SETTINGS_RUNNING = 0,
    NET_SETTINGS_BACK = 1,
    NET_SETTINGS_CONFIRMED = 2,
    // Its redraw bits: the values, the cursor and colours.
    FE_REDRAW_NET_VALUES = 2,
    FE_REDRAW_NET_CURSOR = 4,
};

extern const FePanelOps g_feNetSettingsPanelOps;

// Runs panel 10 one frame at a time: 0 while it runs, then 1 (back to the
// main menu) or 2 (settings confirmed).
int32_t netSettingsScreen();
// Commits the rows and writes the match set-up (after the session's defaults).
void netSettingsApplyToMatch();
// The committed squad-form row: 0 rolled per player, 1-5 every player's
// fixed condition 0-4.
int16_t netSettingsCondition();

// The session's squad-form hook: the same value widened.
int32_t netSettingsSquadForm();

// The rows from the defaults or the previous visit's values.
void netSettingsInit();
// One frame's menu event of the current controller: NET_SETTINGS_*.
int32_t netSettingsInput();
// The ticker help of a row at a working value.
uint32_t netSettingsHelp(int32_t row, int32_t value);
// The settings record.
SettingList *netSettingsList();

// The host's own address line (panels 10 and 11): one frame of its slide,
// whether the slide has finished, and its release once the host flow is left
// or a client was accepted.
void netOwnAddressTextCreate();
void netOwnAddressTextSlide();
int32_t netOwnAddressSlideDone();
float netOwnAddressX();
void netOwnAddressTextDestroy();

// Back to the run's start: defaults at the next visit, no address line (tests).
void netSettingsReset();
void netSettingsRecordReset();   // the record alone
