// The services every front-end screen is built from: the per-controller
// menu input tables and their 8 x 22 button bindings, the 13 panel records
// with their five operations and the runners that drive a panel from its
// creation to its result, 16 icon slots, the screen background, header,
// help bar and ticker, a scroll bar, value and cursor stepping helpers and
// the front-end save step.  The training, edit, career and pause screens
// reuse the bindings and the input tables.  Main thread only.
#pragma once

#include <cstdint>

struct UiSprite;
struct UiSpriteAttach;

enum : int32_t {
    FE_CONTROLLERS = 8,
    FE_BINDINGS = 22,            // handlers per controller
    FE_PANELS = 13,
    FE_PANEL_STATE_WORDS = 5,    // word 4 is the panel's sub-state
    FE_ICON_SLOTS = 16,
    FE_ICON_DEPTH_MIN = 1500,
    FE_HELP_PRESETS = 21,
    FE_HELP_MENU = 2,            // select and back: the menus' usual preset
    FE_HELP_HIDE = 19,
    FE_HELP_DESTROY = 20,
    FE_BACKGROUND_KINDS = 5,     // kinds 1-5; 0 none

    // List-move codes (auto-repeat of the four directions).
    FE_MOVE_UP = 16,
    FE_MOVE_DOWN = 32,
    FE_MOVE_LEFT = 64,
    FE_MOVE_RIGHT = 128,
    // Direction-press codes (fresh presses of the four directions).
    FE_PRESS_UP = 0x20000,
    FE_PRESS_DOWN = 0x40000,
    FE_PRESS_RIGHT = 0x80000,
    FE_PRESS_LEFT = 0x100000,
    // Action codes.
    FE_ACT_DECIDE = 1,
    FE_ACT_CANCEL = 2,

    // Panels.
    FE_PANEL_MODE_SELECT = 0,
    FE_PANEL_CONTROLLERS = 1,
    FE_PANEL_TEAM_SELECT = 2,
    FE_PANEL_KITS = 3,
    FE_PANEL_LEAGUE = 4,
    FE_PANEL_CAREER = 5,
    FE_PANEL_CUP = 6,
    FE_PANEL_MATCH_SETTINGS = 7,
    FE_PANEL_TRAINING = 8,
    FE_PANEL_DRAW = 9,
    FE_PANEL_NET_SETTINGS = 10,
    FE_PANEL_NET_HOST = 11,
    FE_PANEL_NET_CLIENT = 12,
    // Panel result after the front-end init: the byte 255.
    FE_PANEL_RESULT_NONE = -1,
};

// ---------------------------------------------------------------------------
// Input (fe_input.cpp)

// One frame's menu events of every controller port, written by the button
// handlers and cleared after every front-end frame.
struct FeInput {
    int32_t listMove[FE_CONTROLLERS];   // FE_MOVE_*
    int32_t dirPress[FE_CONTROLLERS];   // FE_PRESS_*
    int32_t action[FE_CONTROLLERS];     // FE_ACT_* and the other button codes
    uint8_t controller;                 // whose codes a screen reads
    uint8_t otherController;            // the other side's controller
};
extern FeInput g_feInput;

// Binds the 22 handlers of every controller unless they are bound.
void feBindMenuButtons();
// Unbinds all 176 handlers, clears their ids and the bound flag.
void feUnbindMenuButtons();
int32_t feMenuButtonsBound();
// Zeroes the three input tables.
void feClearPadEvents();
// 1 when port 0-7 is connected (bits 1, 16, 2, 4, 8, 32, 64, 128).
int32_t feIsPortConnected(int32_t port);
// The connected-mask bit of port 0-7 (0 for other ports).
uint32_t fePortBit(int32_t port);
// 0 when user slot's controller configuration is the default button map,
// else 1 (also read as "the controller configuration was changed").
int32_t feIsPadConfigDefault(int32_t slot);
// The slot-to-controller table the controller assignment fills: entry s is
// the port that filled pad slot s.
extern uint8_t g_feSlotPort[FE_CONTROLLERS];
int32_t feGetPadSlotPort(int32_t slot);   // slots outside 0-7 read entry 0

// ---------------------------------------------------------------------------
// Panels (fe_panels.cpp)

typedef int32_t (*FePanelFn)(int32_t panel);
// A panel's operations; a null entry is an operation the panel lacks.
struct FePanelOps {
    FePanelFn create;
    FePanelFn update;     // every frame
    FePanelFn opening;    // the transition in: 2 open, 1 skip the run
    FePanelFn closing;    // the transition out: 1 once closed
    FePanelFn run;        // input and logic: non-zero once the panel is done
};
struct FePanel {
    int16_t state[FE_PANEL_STATE_WORDS];
    const FePanelOps *ops;
};
extern FePanel g_fePanels[FE_PANELS];
// The panels built so far: 0 the mode select, 1 the controller set-up, 2
// the team select, 3 the kit selection, 7 the match settings (10, the
// network match settings, in fe_net_settings.h).
extern const FePanelOps g_feModePanelOps;
extern const FePanelOps g_feControllerPanelOps;
extern const FePanelOps g_feTeamSelectPanelOps;
extern const FePanelOps g_feKitPanelOps;
extern const FePanelOps g_feSettingsPanelOps;
// Every panel record back to its operations (the start's; tests).
void fePanelsInstall();
// The opening shared by the settings panels: 1 once the screen cover has
// lifted, else 0.
int32_t fePanelOpenWhenUncovered(int32_t panel);
extern int8_t g_fePanelResult;          // 1 back, 2 done, panel-specific values
extern uint32_t g_feRedrawBits;         // bit n: area n of the screen is to be redrawn

// Operation of panel n (0-12) with the panel number; see fe_panels.cpp for
// what each answers without a record or an operation.
int32_t fePanelCreate(int32_t n);
int32_t fePanelUpdate(int32_t n);
int32_t fePanelOpening(int32_t n);
int32_t fePanelClosing(int32_t n);
int32_t fePanelRun(int32_t n);
// Drives panel n one frame at a time: 0 while it runs, then the result.
int32_t feRunPanel(int32_t n);
// The runner of the match settings panel (7).
int32_t feRunSettingsPanel();
// Clears every panel's state words; the panel result becomes 255.
void fePanelStateReset();
// word + mask unless every bit of mask is already set.
uint32_t feAddBits(uint32_t word, uint32_t mask);
// The runners' steps go back to 0 (tests, and a front end that restarts).
void fePanelRunnersReset();

// ---------------------------------------------------------------------------
// Icon slots (fe_icons.cpp)

extern UiSprite *g_feIcons[FE_ICON_SLOTS];

void feIconSlotCreate(int32_t slot, int32_t kind);
void feIconSlotCreateAtBox(int32_t slot, int32_t kind, const UiSprite *sprite, int32_t box);
void feIconSlotShow(int32_t slot, int32_t on);
int32_t feIconSlotVisible(int32_t slot);
void feIconSlotStop(int32_t slot);
void feIconSlotPlay(int32_t slot);
void feIconSlotCopyFrame(int32_t slot, int32_t from);
void feIconSlotPlace(int32_t slot, float x, float y);
void feIconSlotPlaceAtBox(int32_t slot, const UiSprite *sprite, int32_t box);
void feIconSlotFree(int32_t slot);
void feIconSlotsFree();
// Arrows around a value: icon i 3 pixels left of the box, icon j past the
// text's width plus `extra` plus 15.
void feIconSlotsAroundText(int32_t i, int32_t j, const UiSprite *sprite, int32_t box, UiSpriteAttach *text,
                           float extra);

// ---------------------------------------------------------------------------
// Screen furniture (fe_screen.cpp)

struct FeBackground {
    UiSprite *sprites[2];
    int32_t kind;          // 0 none, 1-5
};
extern FeBackground g_feBackground;

void feBackgroundSet(int32_t kind);
void feBackgroundRelease();
int32_t feBackgroundPicture();
// The layout of background kind 1-5 for the text language (0 for others).
uint32_t feBackgroundLayout(int32_t kind);
void feSetHeaderForMode(int32_t titleMsgId);
// Shows help-bar preset 0-20 unless it is the one shown last.
void feSetHelpBarKind(int32_t preset);
int32_t feHelpBarKind();
// The six message ids of preset 0-18 for buttons 5, 6, 11, 12, 13, 15
// (-1: empty); null for other presets.
const int32_t *feHelpPresetIds(int32_t preset);
// Forgets the preset shown, so the next one is shown whatever it is.
void feHelpBarForget();
void feTicker(int32_t n);
void feSetTeamNameText(int32_t team, UiSpriteAttach *text);
int32_t feTeamRegion(int32_t team);

void feScrollBarCreate(float x, float y, float depth, int32_t orientation, float trackSize, float thumbSize);
void feScrollBarSetPos(float pos);
void feScrollBarSetThumb(float size);
void feRootWidgetShow(int32_t on);
void feScrollBarDestroy();

// ---------------------------------------------------------------------------
// Helpers and the save step (fe_helpers.cpp)

// Value row of the setting lists.
struct FeValueRow {
    int16_t committed;
    int16_t working;
    int16_t minimum;
    int16_t maximum;
    uint8_t skip;
    uint8_t wrap;
};
static_assert(sizeof(FeValueRow) == 10);

int32_t feStepValue(int32_t code, int32_t value, int32_t low, int32_t high, int32_t swapped);
// list: {cursor, count, disabled flag per entry}.
int32_t feMenuCursorStep(uint8_t *list);
int32_t feValueListInput(int32_t *cursor, int32_t first, int32_t last, FeValueRow *rows, int32_t count);
void feFreeAndClear(void **block);
void feZeroFill(void *buffer, int32_t length);

// The save-data operation the save step runs (the set-up screens write it).
extern int32_t g_feSaveOp;
// One step of the pending save-data operation; 1 once finished.
int32_t feSaveStep();
// The last operation's result (0 when the save system refused to start it).
int32_t feSaveResult();
void feSaveStepReset();

// What the services need from other parts of the game.
struct FeServiceHooks {
    // The front-end mode's menu resource step n; 1 when done.
    int32_t (*menuResourceStep)(int32_t n);
    // One step of acquiring the match players' textures.
    void (*acquirePlayerTextures)();
};
extern FeServiceHooks g_feServiceHooks;
void feServiceHooksReset();
