// Training set-up: the training settings list (panel 8) shown after team
// selection, and the conditions each training entry sets in the fixture
// record before it starts.  Main thread only; one instance.
#pragma once

#include <cstdint>

struct SettingList;
struct FePanelOps;

enum : int32_t {
    FE_TRN_ROW_LEVEL = 1,
    FE_TRN_ROW_SETTING0 = 2,
    FE_TRN_ROW_SETTING1 = 3,
    FE_TRN_ROW_SETTING2 = 4,
    FE_TRN_ROW_TIME = 5,
    FE_TRN_ROW_SETTING4 = 6,
    FE_TRN_ROW_TIME_OF_DAY = 7,
    FE_TRN_ROW_LOOK = 8,
    FE_TRN_ROW_WEATHER = 9,
    FE_TRN_ROW_STADIUM = 10,
    FE_TRN_ROW_BALL = 11,
    FE_TRN_ROW_REPLAY = 12,
    FE_TRN_ROWS = 13,
    FE_TRN_FAST_STEP = 0x200000,   // the held-button action code: ten at a time
};

extern SettingList g_feTrainingList;
extern const FePanelOps g_feTrainingPanelOps;

// The panel's sequencer: 0 while it runs, then 1 cancel or 2 OK.
int32_t feTrainingSettingsPanel();
// The rows from their stores (and the training's writable sub-mode entered).
void feTrainingSettingsLoad();
// The run's input step (the panel's answer: 1, 2, 9 or 0).
int32_t feTrainingSettingsRun(int32_t panel);
// At every closing: the confirmed rows (or, after a cancel, the rows as
// loaded) back to their stores and into the fixture record.
void feTrainingSettingsCommit();
// The fixture record for the chosen training entry.
void feTrainingConditions();
// Tests: the sequencer back to its start.
void feTrainingPanelReset();
