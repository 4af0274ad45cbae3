// The team-select grid: each side's half of 65 emblem cells (13 rows of 5)
// holding the teams of its category, a cursor per side with the cursor
// team's name, region marker and region icon, the category's name and
// number; its input in the three ways the team-select panel drives it
// (one side after the other, both with their own controllers, host and
// client); and the shared emblem cells of the grid, the kit panel, the
// draw and the shop.  The team-select panel (panel 2) and the kit panel
// (panel 3) are at the end.  Main thread only.
#pragma once

#include <cstdint>

enum : int32_t {
    FE_GRID_CELLS = 65,
    FE_GRID_COLUMNS = 5,
    FE_GRID_CATEGORIES = 4,
    FE_EMBLEM_CELLS = 133,
    FE_EMBLEM_TEXTURES = 203,
    FE_GRID_EMPTY = -1,
    FE_ACT_RANDOM = 4,            // own controllers: start the random pick
    FE_ACT_RANDOM_HELD = 0x200000,
    FE_ACT_CATEGORY_DOWN = 256,
    FE_ACT_CATEGORY_UP = 512,
    FE_TEAM_SELECT_BOTH = 2,      // panel 2's sub-states
    FE_TEAM_SELECT_RANDOM = 3,
    FE_TEAM_SELECT_DONE = 5,
};

struct FeGridCell {
    int16_t team;                 // FE_GRID_EMPTY for none
    int32_t mark;                 // 1: a decided choice (drawn grey)
};
struct FeGridSide {
    int32_t cursor;               // cell 0-64
    int32_t decided;
    int16_t category;             // 1-4
    int16_t ready;                // network: 1 loaded, -1 reset
};
extern FeGridCell g_feGrid[2][FE_GRID_CELLS];
extern FeGridSide g_feGridSide[2];

// What the network set-up keeps of the team select: each station's chosen
// flag, what was last seen of the peer's half, each side's kit-selection
// word.
struct FeTeamSelectNet {
    int32_t chosen[2];            // 0 host, 1 client
    int32_t lastCategory, lastCursor, lastDecided;   // -1 unknown
    int32_t kitSelect[2];
    // The kit selection: each side's ready flag (-1 unknown, 0 choosing,
    // 1 ready) and the host's set-up stage, as the session delivers them.
    int32_t kitReady[2];
    int32_t hostStage;
    // The session's handle of the loader's release callback, which the
    // team select takes over with its own once its screen exists (0 none).
    int32_t loaderCallback;
};
extern FeTeamSelectNet g_feTeamSelectNet;

// Grid contents.
void feGridClear(int32_t side);
void feGridFill(int32_t side, int32_t category);
int32_t feGridRandomCell(int32_t side);
int32_t feGridMoveCursor(int32_t code, int32_t cursor, int32_t side);
void feGridChangeCategory(int32_t side, int32_t action);
// Category 1-4 of a team id.
int32_t feGridCategoryOf(int32_t team);
// The cell of team on the side's half, or -1.
int32_t feGridCellOf(int32_t side, int32_t team);
int32_t feGridCursorTeam(int32_t side);
// The box of the grid layout's main sprite where the region marker of a
// team stands.
int32_t feGridRegionBox(int32_t team);

// Input (the panel's run).
int32_t feGridInput(int32_t panel, int32_t side);
int32_t feGridInputOwn(int32_t panel, int32_t side);
int32_t feGridSideStep(int32_t panel, int32_t side);
int32_t feGridRandomPick(int32_t index);
void feGridRandomDone(int32_t panel);
void feGridInputReset();

// Drawing and lifetime.
void feGridBuild();
void feGridEmblems(int32_t side);
void feGridTints(int32_t side);
void feGridPlaceCursor(int32_t side);
void feGridShowCursor(int32_t side, int32_t on);
void feGridShowSide1(int32_t on);
int32_t feGridShow(int32_t mode);
void feGridCategoryTexts();
void feGridPageTexts();
void feGridFree();
int32_t feGridBuilt();
// The name text of a side's cursor team.
struct UiSpriteAttach;
UiSpriteAttach *feGridNameText(int32_t side);
// Every step and flag of the grid's input back to its start (tests and a
// front end that restarts).
void feGridReset();

// The shared emblem cells.
void feEmblemSetCreate();
void feEmblemLoad(int32_t kind, int32_t team);
void feEmblemRelease(int32_t kind, int32_t team);
void feEmblemCellCreate(int32_t cell, int32_t kind, int32_t team, float x, float y, float depth);
void feEmblemPairCellCreate(int32_t cell, int32_t kind, int32_t team, float x, float y, float depth);
void feEmblemCellSetTeam(int32_t cell, int32_t kind, int32_t team);
void feEmblemCellShow(int32_t cell, int32_t on);
void feEmblemCellRemove(int32_t cell);
void feEmblemCellTint(int32_t cell, int32_t marked);
void feEmblemCellsFree();
void feEmblemPairFree();
void feEmblemSetFree();
int32_t feEmblemSetExists();
// The cell's quad (tests and pictures); null when it has none.
struct UiQuad;
struct UiStatePair;
UiQuad *feEmblemCell(int32_t cell);

// ---------------------------------------------------------------------------
// Team-select panel (panel 2, fe_team_select.cpp) and kit panel (panel 3,
// fe_kit_panel.cpp)

// 0 while running, then 1 back or 2 done.
int32_t feRunTeamSelect();
int32_t feRunKitPanel();
// The network game's loaders and release callbacks (run by its session).
int32_t feNetTeamSelectLoad();
int32_t feNetKitSelectScreen();
int32_t feNetTeamSelectRelease();
int32_t feNetLoaderRelease();
int32_t feNetTeamSelectSync();
int32_t feKitPanelAbort();
// The kit combination 0-3 the kit panel shows (2 x home + away).
int32_t feKitCombination();
// The blend bracket the kit panel keeps around its preview while open.
const UiStatePair *feKitPanelStatePair();
// Every step of both panels and their runners back to the start (tests).
void feTeamSelectReset();
void feKitPanelReset();
