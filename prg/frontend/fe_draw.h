// The competition draw (panel 9): before a league or cup starts the
// entrants are placed into the competition's slots (two knockout brackets
// of 16, eight groups of 4 or two groups of 10), by hand from a grid of
// team emblems or at random, each picked team taking the next human
// controller number; the confirmed draw becomes the work record's team
// records in slot order with their controller numbers.  Main thread only;
// one instance.
#pragma once

#include <cstdint>

struct FePanelOps;

enum : int32_t {
    FE_DRAW_BRACKETS = 0,         // layouts
    FE_DRAW_GROUPS_4 = 1,
    FE_DRAW_GROUPS_10 = 2,
    FE_DRAW_GRID_ROWS = 5,
    FE_DRAW_GRID_COLUMNS = 13,
    FE_DRAW_GRID_CELLS = FE_DRAW_GRID_ROWS * FE_DRAW_GRID_COLUMNS,
    FE_DRAW_TEAMS = 202,          // team ids 0-201 can be drawn
    FE_DRAW_SLOT_EMPTY = 205,     // a slot still to be drawn
    FE_DRAW_SLOT_UNUSED = 0xffff, // a slot this competition does not use
    FE_DRAW_GRID_EMPTY = 0xffff,
    FE_DRAW_PENDING_NONE = 255,
    FE_DRAW_PENDING_TEAM = 0,     // a grid team waits for a slot
    FE_DRAW_PENDING_MOVE = 1,     // a slot waits for the one to swap with
    FE_DRAW_NO_CONTROLLER = 255,
    FE_DRAW_CURSOR_GRID = 0,
    FE_DRAW_CURSOR_SLOTS = 1,
    FE_DRAW_DRAWING = 0,          // done states
    FE_DRAW_COMPLETE = 1,
    FE_DRAW_COMPLETE_RANDOM = 2,
    FE_DRAW_GAME_LEAGUE = 1,      // the match types of the two games
    FE_DRAW_GAME_CUP = 2,
};

struct FeDrawSlot {
    uint16_t team;                // FE_DRAW_SLOT_EMPTY, FE_DRAW_SLOT_UNUSED or a team id
    uint32_t controller;          // 1-32 a human's number, 0 a computer team
};

struct FeDrawCursor {
    int32_t row;                  // grid row, or the slot's group / bracket
    int32_t column;               // grid column, or the slot in it
};

struct FeDrawState {
    uint8_t layout;
    uint8_t entrants;
    uint8_t controllers;
    uint8_t placed;
    uint8_t pending;
    uint16_t picked;
    uint8_t used[FE_DRAW_TEAMS];
    int32_t grid[FE_DRAW_GRID_CELLS];   // column-major order is not implied: cell = row * 13 + column
    FeDrawCursor cursor[2];
    uint8_t activeCursor;
    uint8_t nextController;
    uint16_t poolBase;
    uint8_t poolSize;
    uint8_t page;
    int32_t done;
    uint8_t preset;
    // What the settings gave: the game, its team category and club flag.
    uint8_t game;
    uint8_t category;
    uint8_t clubFlag;
    // The slot picked for a move (pending 1).
    FeDrawCursor moveFrom;
    FeDrawSlot brackets[2][16];
    FeDrawSlot groups4[8][4];
    FeDrawSlot groups10[2][10];
};
extern FeDrawState g_feDraw;

// The draw's settings, as the league or cup settings give them.
struct FeDrawSettings {
    int32_t game;                 // FE_DRAW_GAME_*
    int32_t layout;               // the cup's; the league always draws two groups of 10
    int32_t category;
    int32_t clubFlag;
    int32_t entrants;
    int32_t controllers;
};

// The settings of the running set-up (league or cup by the match type).
FeDrawSettings feDrawSettingsNow();
// Resets the state from the settings, builds the grid, the pool and the
// layout; a continued competition (main-menu sub-item 2) reloads its draw.
void feDrawInit();
void feDrawInitFrom(const FeDrawSettings &s, bool continued);
// Rebuilds the grid for the current page.
void feDrawBuildGrid();
void feDrawInitLayout();
void feDrawReset();
// 0 and the slot cursor on the first empty slot; 1 and the first used slot
// when none is empty.
int32_t feDrawFindEmptySlot();
// The lowest controller number no slot holds, minus one; 255 when none.
int32_t feDrawNextController();
void feDrawPickInGrid();
void feDrawSlotAction();
void feDrawPlaceRandom();
void feDrawFillRandom();
// The draw into the work record's team records, and back.
void feDrawCommit();
void feDrawLoadFromCareer();
// One frame of input: 0 while drawing, 1 back (nothing placed), 2 the
// confirmed draw.
int32_t feDrawRun();

// Slots of the layout: the number of groups or brackets, their slot
// count, and slot (group, index) of the current layout (null outside).
int32_t feDrawGroupCount();
int32_t feDrawGroupSize();
FeDrawSlot *feDrawSlotAt(int32_t group, int32_t index);
// The team under the active cursor (0xffff none).
int32_t feDrawCursorTeam();

// The work record's team record `index` (0-71) set up for team id `team`:
// its id, squad order and line-up, the database squad under contract and
// the team's plan; and the team id record `index` holds (0xffff outside
// 0-71).  The career engine's own team-record code is not in the tree yet.
void feCareerInitTeamRecord(int32_t team, int32_t index);
int32_t feCareerTeamOfRecord(int32_t index);

extern const FePanelOps g_feDrawPanelOps;
// The panel's sequencer: 0 while it runs, then 1 back or 2 OK.
int32_t feDrawPanel();
// Tests: the state and the sequencer back to their start.
void feDrawPanelReset();
