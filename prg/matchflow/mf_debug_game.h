// The debug menu's direct game: a list of 25 settings chosen with pad 0
// (teams, kits, game kind, rules, venue and officials), then the match
// records filled from them without the front end, and the match prepared
// for its entrance.  mflDebugGameLaunch runs once per frame while the
// menu's entry is active.  Main thread only; one instance.
#pragma once

#include <cstdint>

enum : int32_t {
    MFL_DEBUG_SETTINGS = 25,
    // The settings, by index; each maps its value onto one thing of the
    // match (see mf_debug_game.cpp for the value counts).
    MFL_DEBUG_KIT = 0,
    MFL_DEBUG_GAME_KIND = 1,
    MFL_DEBUG_MEMBERS = 2,
    MFL_DEBUG_EXTRA_TIME = 3,
    MFL_DEBUG_SHOOT_OUT = 4,
    MFL_DEBUG_GOAL_RULE = 5,
    MFL_DEBUG_MATCH_LENGTH = 6,
    MFL_DEBUG_SUBSTITUTIONS = 7,
    MFL_DEBUG_LEVEL = 8,
    MFL_DEBUG_RULE_VALUE = 9,
    MFL_DEBUG_KNOCKOUT = 10,
    MFL_DEBUG_INJURIES = 11,
    MFL_DEBUG_STADIUM = 12,
    MFL_DEBUG_TIME_OF_DAY = 13,
    MFL_DEBUG_WEATHER = 14,
    MFL_DEBUG_SEASON = 15,
    MFL_DEBUG_SUPPORTERS = 16,
    MFL_DEBUG_VENUE_OPTION = 17,
    MFL_DEBUG_REFEREE = 18,
    MFL_DEBUG_BALL = 19,
    MFL_DEBUG_LOGO = 20,
    MFL_DEBUG_HOME_TEAM = 21,
    MFL_DEBUG_AWAY_TEAM = 22,
    MFL_DEBUG_AWAY_FORM = 23,
    MFL_DEBUG_REFEREE_BIAS = 24,
    // The hot button's teams.
    MFL_DEBUG_HOT_HOME = 202,
    MFL_DEBUG_HOT_AWAY = 203,
    // The launcher's states: 8 the match is ready; 9 (or any beyond) tears
    // a match down and goes back to the debug menu.
    MFL_DEBUG_LAUNCH_READY = 8,
    MFL_DEBUG_LAUNCH_UNLOAD = 9,
};

struct DebugGameSetting {
    uint16_t    count;   // values 0 to count - 1
    uint16_t    value;
    const char *name;    // as the menu shows it
};

struct DebugGameState {
    DebugGameSetting settings[MFL_DEBUG_SETTINGS];
    int32_t  cursor;          // 0-24
    uint16_t teams[2];        // the debug choice's team ids
    int32_t  launchState;     // 0-8, then the teardown
    int32_t  setupStep;       // 0-3
    int32_t  trainingStep;    // 0-5
    int32_t  startDelay;      // frames of the start delay
};
extern DebugGameState g_mflDebugGame;

// Set by the launcher for a training game (the training's scene start reads
// it to start its snapshot ring).
extern uint8_t mflTrainingSnapshotFlag;

// What the launcher needs of the front end, which sits above the match
// flow: naming its member records and assigning the controllers by the
// members setting (0-3), and its match preparation of the fixture's teams.
// The game's wiring fills them; null skips the step.
struct MflDebugGameHooks {
    void (*membersApply)(int32_t assignment);
    void (*prepareMatch)();
};
extern MflDebugGameHooks g_mflDebugGameHooks;

// The settings at their first values, the cursor on 0, the launcher at
// state 0 (the boot and the tests).
void mflDebugGameReset();
// 1 on the frame the match is ready (state 8); the teardown states return
// to the debug menu (mode 100) and answer 0.
int32_t mflDebugGameLaunch();
// Pad 0's pressed bits on the settings; 1 when bit 17 (decide) was pressed.
int32_t mflDebugGameInput();
// Sub-steps 0-3 of the match records' set-up; the last moves the launcher
// on.
void mflGameDirectSetup();
// The training's set-up (a game of kind 2), else straight on; the last
// sub-step moves the launcher to state 7.
void mflDebugTrainingSetup();
// Two frames, then state 2.
void mflDebugStartDelay();
// "NAME  value" of setting i, for the launcher's screen.
void mflDebugSettingText(int32_t i, char *out, uint32_t size);
