// The options item's screens: the game options screen (the match display
// option and the option file's save and load), the sound options screen
// (output mode, commentary, player names and three volumes, heard at once)
// with the host that runs it over the pre-match menu and the paused match,
// and the user profiles screen (the eight profile names).  Each is a step
// machine called once a frame.  Main thread only.
#pragma once

#include <cstdint>

#include "prg/frontend/fe_services.h"

enum : int32_t {
    FE_SOUND_ROWS = 7,
    FE_OPTIONS_ROWS = 4,
    FE_PROFILES = 8,
    FE_PROFILE_DEFAULT_BYTES = 44,   // the default-name buffer's text
    // Sound option bytes.
    FE_SOUND_OUTPUT = 0,
    FE_SOUND_COMMENTARY = 1,
    FE_SOUND_VOICE = 2,
    FE_SOUND_STREAM_A = 3,
    FE_SOUND_STREAM_B = 4,
    FE_SOUND_NAMES = 6,
    // The display option the game options screen edits.
    FE_DISPLAY_OPTION_BYTE = 14,
    // Save-data operations of the option file.
    FE_OP_OPTIONS_SAVE = 39,
    FE_OP_OPTIONS_LOAD = 40,
    FE_OP_OPTION_SAVE = 41,
    FE_OP_OPTIONS_ACTION_A = 42,
    FE_OP_OPTIONS_ACTION_B = 43,
};

// Screen 11 of the main menu: the chosen sub-item's screen, one frame.
// Always 0; each screen brings the menu back itself.
int32_t feMenuSubScreen();

// One step of saving the option file when it changed (operation 41 with
// `arg`); 1 when done, at once when nothing changed.
int32_t feOptionSaveStep(int32_t arg);
void feOptionSaveStepReset();   // tests

// ---------------------------------------------------------------------------
// Game options (fe_opt_game.cpp)

// The screen's frame step: 1 once it is back at the main menu.
int32_t feOptionsScreen();
// Edit mode's option-file screen: the same screen.
int32_t feOptionFileScreen();
struct FeOptionsState {
    FeValueRow rows[FE_OPTIONS_ROWS];
    int32_t cursor;
    int32_t step;        // 0 rows, 1-2 a direct operation, 3-4 a row's operation
    int32_t closeStep;
    int32_t seqStep;
    int32_t answer;
};
const FeOptionsState &feOptionsState();   // tests
void feOptionsReset();

// ---------------------------------------------------------------------------
// Sound options (fe_opt_sound.cpp) and the option screens' hosts
// (fe_opt_host.cpp)

// The screen's sequencer: in the front end it brings the main menu back
// (and answers 0), elsewhere it answers 1 once closed.
int32_t feSoundOptionsScreen();
// The sound-options host over the pre-match menu (mode 5) or the paused
// match: one step a call, 1 when done.
int32_t feSoundOptionsHost();
// The controller set-up's host, the same way; over the match it also gives
// the controllers their players again.  It is the player screens of the
// match's command list, which hide and show the match through the player
// pages.
int32_t feControllerSetupHost();
// The front end's in-match option screens of the command list: 1 the
// controller settings, 2 the sound options; 1 when done.
int32_t feOptionScreenStep(int32_t screen);
// The row value that shows option byte 6 (and back: the mapping is its
// own inverse).
int32_t feSoundNamesRowValue(int32_t byte);
// The message of a volume level 0-15.
uint32_t feSoundLevelMsg(int32_t level);
struct FeSoundState {
    FeValueRow rows[FE_SOUND_ROWS];
    int32_t cursor;
    int32_t hideOutput;
    int32_t step;
    int32_t closeStep;
    int32_t result;
};
const FeSoundState &feSoundState();   // tests
void feSoundOptionsReset();
void feOptionHostsReset();   // the three hosts

// ---------------------------------------------------------------------------
// User profiles (fe_opt_profiles.cpp)

// The sub-screen's frame step: 1 once it is back at the main menu.
int32_t feProfilesScreen();
// The default name of profile n (message 0x1000d + n), cut to the
// default-name buffer on a whole UTF-8 character.
void feProfileDefaultName(int32_t n, char out[FE_PROFILE_DEFAULT_BYTES + 2]);
// The bytes of `text` kept within `limit` bytes without splitting a UTF-8
// character.
int32_t feUtf8CutLength(const char *text, int32_t limit);
// Edit mode's text entry (kind, controller port, the text edited in place,
// the default text): 0 running, 1 confirmed, 2 cancelled.
extern int32_t (*g_feTextInput)(int32_t kind, int32_t port, char *text, const char *defaultText);
struct FeProfilesState {
    int32_t cursor;
    int32_t inputStep;
    int32_t closeStep;
    int32_t seqStep;
};
const FeProfilesState &feProfilesState();   // tests
void feProfilesReset();
