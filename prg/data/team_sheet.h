// The match's per-side team records (line-up, takers, strategies) and the
// plan operations that move them to and from the stored plan format.
//
// The records live here, below the match, because the plan export and
// import, the line-up repair and the first-boot plans all work on them;
// the match engine and the match flow read and write them directly.
#pragma once

#include <cstdint>

#include "prg/data/db_records.h"

struct TeamSubEntry {
    uint8_t on;    // squad index coming on, 255 empty
    uint8_t off;   // squad index going off, 255 empty
    uint8_t b2;
    uint8_t b3;
};

struct TeamSheet {
    uint8_t      setPieceTakers[5];  // line-up slots, 255 none
    uint8_t      captainSlot;
    uint8_t      lineup[32];         // position -> line-up slot
    uint8_t      shootOutOrder[32];
    TeamSubEntry subs[7];
    uint8_t      work[16];
};

struct TeamTactics {
    uint8_t          teamIdLow;
    uint8_t          activeSlot;        // 0-2
    uint8_t          strategy7Player;   // the team plan's work bytes
    uint8_t          slotSwitchMode;
    TeamStrategySlot slots[3];
    uint8_t          currentPosXZ[20];
    uint8_t          currentPosCode[11];
    uint8_t          reserved;
    int16_t          restartPoints[11][2];
    int16_t          posPoints[11][2];
    uint8_t          tacticRow[36];     // key players as u16 line-up slots at 16-21
};

struct TeamStyle {
    uint8_t v[16];
};

extern TeamSheet   g_teamSheet[2];
extern TeamTactics g_teamTactics[2];
extern TeamStyle   g_teamStyle[2];
extern uint16_t    g_matchSquadIds[2][32];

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

// Fills a stored plan from the database; unknown ids give the neutral plan
// (team id 0xffff).  0 for a null record.
int tpPlanRecordFromDb(TeamPlanRecord *rec, int team);
