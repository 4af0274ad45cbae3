// The match report records: the statistics and event log turned into the
// records the information pages read (team summaries, per-player event
// lists, key events, cards, quarter-hour tables, goals, substitutions and
// player statistics), the compact 1444-byte report a network host sends
// its client in chunks, and the 3712-byte block exported to the
// competitions after a league or cup match.
#pragma once

#include <cstdint>

enum : int32_t {
    MFL_REPORT_PLAYERS = 18,
    MFL_REPORT_MINUTES = 10,
    MFL_REPORT_KEY_EVENTS = 100,
    MFL_REPORT_CARDS = 25,
    MFL_REPORT_STATS = 35,
    MFL_REPORT_COUNTERS = 12,
    MFL_REPORT_ZONES = 48,
    MFL_REPORT_QUARTERS = 498,
    MFL_REPORT_SUMMARY = 15,
    MFL_REPORT_BLOCK = 1444,
    MFL_EXPORT_BLOCK = 3712,
    MFL_REPORT_RECORDS = 10,
    // A player's three 18-byte zone grids sit this far before his 100-byte
    // export record (in the previous record's unused tail).
    MFL_EXPORT_GRIDS_BEFORE = 56,
    MFL_EXPORT_GRID = 18,
};

enum : uint8_t {
    MFL_REC_SUMMARY_0 = 1,
    MFL_REC_SUMMARY_1 = 2,
    MFL_REC_EVENTS_0 = 3,
    MFL_REC_EVENTS_1 = 4,
    MFL_REC_GOALS = 5,
    MFL_REC_KEY_EVENTS = 6,
    MFL_REC_CARDS = 7,
    MFL_REC_SUBS = 8,
    MFL_REC_QUARTERS = 9,
    MFL_REC_PLAYER_STATS = 10,
};

struct ReportSummary {
    int16_t v[MFL_REPORT_SUMMARY];
};

struct ReportPlayerEntry {
    uint8_t key;
    int16_t minuteCount;
    uint8_t order;            // 255 none
    uint8_t *minutes;         // minuteCount bytes
};
struct ReportPlayerEvents {
    int32_t count;
    ReportPlayerEntry entries[MFL_REPORT_PLAYERS];
};

struct ReportKeyEvent {
    uint8_t side, slot, type, minute;
};
struct ReportKeyEvents {
    int32_t count;
    ReportKeyEvent *entries;
};

struct ReportCard {
    uint8_t slot, code, minute;
};
struct ReportCards {
    int32_t count[2];
    ReportCard entries[2][MFL_REPORT_CARDS];
};

struct ReportQuarters {
    int32_t v[MFL_REPORT_QUARTERS];
};

struct ReportTouch {
    uint8_t side, slot, kind, flag;
    float x, z, endX, endZ;
};
struct ReportGoal {
    uint8_t minute, side, slot, distance;
    uint8_t assist;           // the assisting player's slot, 255 none
    uint8_t ownGoal;          // 1: the scorer plays for the other side
    uint8_t score[2];         // the score after the goal
    int32_t touchCount;
    ReportTouch touches[3];
};
struct ReportGoalRef {
    uint8_t scorer, number;
};
struct ReportGoals {
    int32_t count[2][8];
    ReportGoalRef refs[2][8][16];
    int32_t total;
    ReportGoal *goals;
};

struct ReportSub {
    uint8_t third, on, off;
};
struct ReportSubs {
    int32_t count[2];
    ReportSub entries[2][7];
};

struct ReportPlayerStats {
    uint8_t side, key;
    uint8_t stat[MFL_REPORT_STATS];
    uint8_t hasCounters;
    uint8_t counters[MFL_REPORT_COUNTERS];
    uint8_t partnerKey[MFL_REPORT_PLAYERS];
    uint8_t partnerCount[MFL_REPORT_PLAYERS];
    uint8_t zones[2][MFL_REPORT_ZONES];
    uint8_t condition;
    float time;
};
struct ReportPlayers {
    int32_t took[2];          // players who took part
    int32_t count[2];         // records kept
    ReportPlayerStats players[2][MFL_REPORT_PLAYERS];
};

int32_t mflReportBuild();
int32_t mflReportFree();
int32_t mflReportBuilt();
const void *mflReportRecord(uint8_t kind);

// Getters: 0 (or 150 and 200 where noted) for an index past the count.
int32_t mflReportSummary(int32_t side, int32_t byteIndex);
int32_t mflReportEventCount(int32_t side);
int32_t mflReportEventKey(int32_t side, int32_t i);
int32_t mflReportEventOrder(int32_t side, int32_t i);
int32_t mflReportEventMinutes(int32_t side, int32_t i);
int32_t mflReportEventMinute(int32_t side, int32_t i, int32_t k);
int32_t mflReportKeyEventCount();
const ReportKeyEvent *mflReportKeyEvent(int32_t i);
int32_t mflReportCardCount(int32_t side);
const ReportCard *mflReportCard(int32_t side, int32_t i);
int32_t mflReportQuarter(int32_t i);
int32_t mflReportPlayerCount(int32_t side);
const ReportPlayerStats *mflReportPlayer(int32_t side, int32_t i);
int32_t mflReportPlayerStat(int32_t side, int32_t i, int32_t n);   // 150 for n >= 35
int32_t mflReportPlayerCounter(int32_t side, int32_t i, int32_t n); // 200 without, 150 past 11
int32_t mflReportSubCount(int32_t side);
int32_t mflReportGoalCount();
const ReportGoal *mflReportGoal(int32_t i);   // null past the count

// The report block: packed (offline and on the host), its byte sum, and on
// a client the block received in chunks.
void     mflReportPack();
uint32_t mflReportChecksum();
const uint8_t *mflReportBlock();
// Checks a received block of `received` bytes: 1 once it is whole and its
// sum matches (the report is then ready), 0 otherwise.
int32_t  mflReportReceived(const uint8_t *block, uint32_t received);
int32_t  mflReportReady();
// The byte sum of +4..+1443 of a block.
uint32_t mflReportBlockSum(const uint8_t *block);

// The competition export: fills the block; returns the game mode.
int32_t  mflReportExport();
const uint8_t *mflReportExportBlock();

// The zone ranking of a player's 48 values: for each of 6 columns and 3
// bit sets the byte whose bit m is set when the zone's grade matches.
void mflZoneRank(const uint8_t values[MFL_REPORT_ZONES], uint8_t out[18]);

// What the break prepares: the records, the report block (offline or on
// the host) and the export.
void mflReportPrepare();
