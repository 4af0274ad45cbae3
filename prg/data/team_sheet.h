// The match's per-side team records (line-up, takers, strategies) and the
// plan operations that move them to and from the stored plan format.
//
// The records live here, below the match, because the plan export and
// import, the line-up repair and the first-boot plans all work on them;
// the match engine and the match flow read and write them directly.
#pragma once

#include <cstdint>

#include "prg/data/db_records.h"
#include "prg/data/fixture.h"

struct TeamSubEntry {
    uint8_t on;    // squad index coming on, 255 empty
    uint8_t off;   // squad index going off, 255 empty
    uint8_t b2;
    uint8_t b3;
};

struct TeamSheet {
    uint8_t      setPieceTakers[5];  // line-up slots, 255 none; sheet order (below)
    uint8_t      captainSlot;
    uint8_t      lineup[32];         // position -> line-up slot
    uint8_t      shootOutOrder[32];
    TeamSubEntry subs[7];
    uint8_t      work[16];
    uint8_t      formation[5];       // defenders, midfielders, forwards, back and front depth
    uint8_t      starterCount;       // 11 at the match set-up; + subsMade = players who took part
    uint8_t      lineupWork[11];     // the eleven's slots as the substitutions work on them
};

struct TeamTactics {
    uint8_t          teamIdLow;
    uint8_t          activeSlot;        // 0-2
    uint8_t          strategy7Player;   // the team plan's work bytes
    uint8_t          slotSwitchMode;
    TeamStrategySlot slots[3];
    uint8_t          currentPosXZ[20];
    uint8_t          currentPosCode[11];
    uint8_t          keeperQuickRelease; // percent chance a computer keeper throws or rolls instead of kicking
    int16_t          restartShape[11][2];   // restart places of the outfield slots 0-9 (own frame)
    int16_t          posPoints[11][2];
    uint8_t          tacticRow[36];     // key players as u16 line-up slots at 16-21
    uint8_t          teamLevelLive[4];  // live copy of the active slot's four team-level bytes
    int8_t           leadSetting;       // goals of lead (tie-break count) from which the team plays safe
    uint8_t          spare[3];
};

struct TeamStyle {
    uint8_t v[16];
};

// The sheet keeps its five takers in the order left corner, right corner,
// penalty, far free kick, near free kick (the order the database's team
// rows fill and the set-piece menu writes); plans, the taker rules and the
// team-plan screens name them by set-piece kind: left corner, right corner,
// far free kick, near free kick, penalty.  Set-piece kinds:
enum : uint8_t {
    DB_TAKER_CORNER_LEFT = 0,
    DB_TAKER_CORNER_RIGHT = 1,
    DB_TAKER_FREE_KICK_FAR = 2,
    DB_TAKER_FREE_KICK_NEAR = 3,
    DB_TAKER_PENALTY = 4,
};
// Free kicks are measured from the point this far beyond the centre on the
// attacking side: the kind of one whose spot lies at squared distance d2
// from it is near (below 0x4000000, 32 m), far (below 0x6400000, 40 m), or
// -1 (no free-kick taker) beyond.
constexpr int32_t DB_FREE_KICK_GOAL_X = 13465;
int  dbFreeKickKind(double d2);
// The sheet's index of the taker of set-piece kind k.
int  dbSheetTakerIndex(int kind);
void dbTakersSheetToKinds(const uint8_t sheet[5], uint8_t kinds[5]);
void dbTakersKindsToSheet(const uint8_t kinds[5], uint8_t sheet[5]);

extern TeamSheet   g_teamSheet[2];
extern TeamTactics g_teamTactics[2];
extern TeamStyle   g_teamStyle[2];
// MatchSquadIds: the squads as taken from the database, [side][slot].
extern uint16_t    g_matchSquadIds[2][32];

// The kit colour value (two 4-bit colour indices) of a match side's team;
// 0 for a bad side.
int dbMatchSideColours(int side);

// The substitution screens' copy of one side: its formation bytes, line-up
// and the shirt number (255 none) and presence of its 32 squad entries.
struct DbSheetWork {
    uint8_t formation[5];
    uint8_t lineup[32];     // position -> squad index
    uint8_t shirt[32];      // by squad index
    uint8_t present[32];    // by squad index: 1 a registered player
    uint8_t roles[11];      // position codes of positions 0-10 (active slot)
    uint8_t depth[11];      // grid depth 0-48 of positions 0-10 (keeper 0)
};
// Copies side 0/1's sheet into `w`; 0 for a bad side or null.
int  dbTeamSheetLoad(DbSheetWork *w, int side);
// Recomputes the five formation bytes from the eleven of `w`'s line-up:
// the counts of defenders, midfielders and forwards among the present
// starters, then the mean depth (0-48) of the back line and of the front
// line (the furthest line that has players); 0 for an empty line.
void dbFormationSummary(DbSheetWork *w);
// Writes `w`'s five formation bytes back to the side's sheet.
int  dbFormationBytesStore(const DbSheetWork *w, int side);

// When both match sides play the same team, side 1 gets the automatic
// line-up of side 0's squad (the same players, chosen afresh for side 1's
// roles).  Returns 1 when it did so.
int dbAutoLineupSameTeam();

// Writes side 0/1's plan body (line-up, squad ids, buttons, takers, captain,
// strategy slots).  0 for a bad side or a null buffer.
int dbTeamPlanExport(int side, TeamPlanBody *out);
// Reads a plan body back into the side's sheet and tactics.  Mode 0 the
// strategies only; 1 and 2 also the line-up, takers and captain, and mode 1
// then repairs the line-up against the squad.  Every value is range-checked
// first; bad ones fall back to safe defaults.  0 for a bad side or null body.
int dbTeamPlanImport(int side, const TeamPlanBody *in, int mode);

// Brings every value of a plan body into range; returns how many it mended.
int dbPlanBodySanitize(TeamPlanBody *b);

// After players moved on the grid: within each class of each line, the
// slot's position codes are handed out again in ascending order across the
// pitch (ascending z), so roles follow the players' order.
void dbFormationLineSort(TeamStrategySlot *slot);
void dbSlotRolesByPosition(TeamStrategySlot *slot);

// Copies the active slot's grid and roles into the current copies.
void dbTacticsRefreshCurrent(TeamTactics *t);

// The team's tactic row as a match side holds it (TeamTactics::tacticRow):
// the database row with every zero among bytes 0-2 and 4-9 raised to 1 and
// the three key players' ids turned into their line-up slots (255 when not
// in the squad); a club (64-201) short of key players borrows more from
// the other teams' rows, and the shares are scaled to at most 100
// together.  0 when no database is bound or out is null.
int dbTacticRowForMatch(int team, uint8_t out[36]);

// Fills a stored plan from the database; unknown ids give the neutral plan
// (team id 0xffff).  0 for a null record.
int tpPlanRecordFromDb(TeamPlanRecord *rec, int team);
