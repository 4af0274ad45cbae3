// The break menu's team change screen (mf_team_change.cpp): after an
// ordinary match the players pick two other teams on emblem grids and then
// their kits, and the match starts again with them.  Each side with a human
// chooses its own team; a human whose opponent is the computer then chooses
// the computer's team too.  Choosing the edit team loads the edit data from
// the save folders first.  Confirming writes the teams into MatchSetup, the
// kits into GameSettings and raises the team-change flag the restart reads.
#pragma once

#include <cstdint>

enum : int32_t {
    MFL_TC_COLUMNS = 5,
    MFL_TC_ROWS = 13,
    MFL_TC_CELLS = MFL_TC_COLUMNS * MFL_TC_ROWS,
    MFL_TC_CATEGORIES = 4,
    MFL_TC_EMPTY = -1,
    MFL_TC_EDIT_TEAM = 209,       // the cell that loads an edited team
    MFL_TC_LOADED_HOME = 289,     // the edited team a side loaded: 289 + side
    MFL_TC_LAST_TEAM = 201,
    MFL_TC_HANDLERS = 9,
    MFL_TC_LAYOUT = 65888,
    MFL_TC_TEXPACK = 12,
    MFL_TC_FLAG_BANK = 2,
};

// A side's state on the screen.
enum : uint8_t {
    MFL_TC_NO_HUMAN = 0,
    MFL_TC_CHOOSING = 1,
    MFL_TC_CHOOSING_OTHER = 2,    // this side's human chooses the other side's team
    MFL_TC_WAITING = 3,           // chosen, waiting for the other side
    MFL_TC_KITS = 4,
};

// What the screen needs of the front end, which sits above the match flow
// (the game's wiring fills them; null reads every bonus team as closed and
// leaves the kit bytes as they are).
struct MflTeamChangeHooks {
    int32_t (*bonusTeamOpen)(int32_t team);
    // The clash-free kits of the MatchSetup teams into GameSettings.kitChoice.
    void (*defaultKits)();
};
extern MflTeamChangeHooks mflTeamChangeHooks;

// A team's category: below 64 is 0, 64-121 1, 122-179 2, 180 and above 3.
int32_t mflTeamCategory(int32_t team);
// The 65 cells of a category for a side (a team id or MFL_TC_EMPTY):
// closed bonus teams are empty, category 3 ends with the edit team and
// the side's loaded edited team.
void    mflTeamChangeCells(int32_t side, int32_t category, int16_t out[MFL_TC_CELLS]);
// 1 when the team is a bonus team that is not open.
int32_t mflBonusTeamIsClosed(int32_t team);
// 1 when the side's match team is a closed bonus team.
int32_t mflBonusTeamClosed(int32_t side);
// The save operation that loads the edit data for two chosen teams (0 when
// neither is the edit team).
int32_t mflTeamChangeLoadOp(int32_t home, int32_t away);

// 1 in an ordinary match, a shoot-out or game mode 8, offline, once the
// match is over.
int32_t mflTeamChangeAvailable();
// The screen's resources: flag bank 2, the language's texture pack 12 and
// layout 65888 (the break menu loads them when the screen is offered).
void    mflTeamChangeLoadRes();
void    mflTeamChangeReleaseRes(int32_t area);
// The break screen: 0 while running, 1 back to the root list, 8 restart
// with the new teams.  Steps: 0 create, 1 run, 2 uncover after an edit
// load, 3 wait for the loading screen, 4 destroy.
int32_t mflTeamChangeStep(int32_t *step);
// The screen built over its layout (null: no sprites, the tests' screen);
// 1 once open.
struct UiLayout;
int32_t mflTeamChangeCreate(UiLayout *layout);

// The team-change flag: set when the screen confirmed new teams; the next
// break clears it.
int32_t mflTeamChangeDone();
void    mflTeamChangeFlagClear();
// A side loaded an edited team in this session (its cell shows in
// category 3).
extern uint8_t mflTeamChangeEditLoaded[2];
// Both teams' stored plans onto the new match (the restart after a team
// change).
void    mflApplyStoredPlans();

// The open screen (diagnostics and tests): 1 while open, then a side's
// state, chosen team, grid category, cursor column and row, kit byte and
// the cell ids of its grid.
int32_t mflTeamChangeOpen();
int32_t mflTeamChangeSideState(int32_t side);
int32_t mflTeamChangeTeam(int32_t side);
int32_t mflTeamChangeCursor(int32_t side, int32_t *category, int32_t *column, int32_t *row);
int32_t mflTeamChangeKit(int32_t side);
// The screen's handlers as a controller's buttons reach them (tests).
enum : int32_t {
    MFL_TC_DECIDE, MFL_TC_BACK, MFL_TC_UP, MFL_TC_DOWN, MFL_TC_LEFT, MFL_TC_RIGHT,
    MFL_TC_PREV_CATEGORY, MFL_TC_NEXT_CATEGORY, MFL_TC_RANDOM,
};
int32_t mflTeamChangePress(int32_t controller, int32_t handler);
