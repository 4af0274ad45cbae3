// The competition work record: the whole state of a running league, cup or
// career game in one static record of 743,940 bytes.  Saves copy whole
// sections of it as byte images, so every offset below is a stored format
// and is pinned by static_asserts.  There is exactly one record; it is
// never allocated or freed, so no accessor has a "missing record" case.
#pragma once

#include <cstddef>
#include <cstdint>

enum : int32_t {
    CAR_WORK_BYTES = 743940,
    CAR_FLOW_BYTES = 36876,
    CAR_STAT_LISTS = 4,
    CAR_STAT_ENTRIES = 400,
    CAR_STAT_LIST_BYTES = 2402,
    CAR_STRUCTURE_BYTES = 25352,
    CAR_ROUND_TABLE_BYTES = 3128,
    CAR_SECTION_74988_BYTES = 512,
    CAR_PAGE_WORK_BYTES = 1604,
    CAR_TRANSFER_BYTES = 123208,
    CAR_TEAM_RECORDS = 72,
    CAR_TEAM_RECORD_BYTES = 2048,
    CAR_USER_TEAM_NONE = 255,
    CAR_SEASON_RECORD_BYTES = 3040,
    CAR_DB_PLAYERS = 5000,
    CAR_PLAYER_CAREER_BYTES = 56,
    CAR_IMPORTED_PLAYERS = 37,
    CAR_IMPORTED_BLOCK_BYTES = 132,
    CAR_SECTION_637772_BYTES = 260,
    CAR_OPPONENT_RECORDS = 15,
    CAR_OPPONENT_RECORD_BYTES = 7060,
    // Offsets inside the transfer section.
    CAR_TRANSFER_START_CHOICE = 102724,
};

// Absolute offsets of the flow section's fields the engine reads.
enum : int32_t {
    CAR_FLOW_SEASON = 22,            // byte: the current season's number
    CAR_FLOW_FLAGS2 = 124,           // u32
    CAR_FLOW_FLAGS = 128,            // u32
    CAR_FLOW_BONUS_NATIONS = 132,    // u32, bits 0-6: teams 57-63
    CAR_FLOW_PLAYER_MASK_A = 136,    // u32: player ids 4627-4658
    CAR_FLOW_PLAYER_MASK_B = 140,    // u32: player ids 4659-4690
    CAR_FLOW_BYTE_33998 = 33998,
    CAR_FLOW_OPP_SIDE = 34493,       // 15 bytes
    CAR_FLOW_OPP_ROUND = 34508,      // 15 bytes
    CAR_FLOW_POINTS_AWARD = 34524,   // u32
    CAR_FLOW_PLAYER_MASK_C = 36708,  // u32: player ids 4691-4722
};

struct CarStatEntry {
    uint16_t player;   // 0 = none
    uint16_t first;    // 0xffff = frozen
    uint16_t second;   // 0xffff = frozen
};
struct CarStatList {
    uint16_t count;    // 0-400
    CarStatEntry entries[CAR_STAT_ENTRIES];
};
static_assert(sizeof(CarStatList) == CAR_STAT_LIST_BYTES);

struct CareerWork {
    uint32_t page;                 // 0: current career page
    uint32_t pageSubState;         // 4
    uint32_t pageWord3;            // 8: cleared with the two above
    uint8_t unused12[2];           // 12: in no save span
    uint8_t lastOpponentRecord;    // 14: 0-14
    uint8_t unused15;
    uint8_t flow[CAR_FLOW_BYTES];  // 16: flags, counters, per-career values
    uint32_t optionWord;           // 36892
    uint8_t kind;                  // 36896: competition kind 0-30
    uint8_t unused36897;
    uint8_t setupValue;            // 36898
    uint8_t leagueVariant;         // 36899: 1-6 for kinds 13-18
    CarStatList statLists[CAR_STAT_LISTS];                  // 36900
    uint8_t structure[CAR_STRUCTURE_BYTES];                 // 46508
    uint8_t roundTables[CAR_ROUND_TABLE_BYTES];             // 71860
    uint8_t section74988[CAR_SECTION_74988_BYTES];          // 74988
    uint8_t pageWork[CAR_PAGE_WORK_BYTES];                  // 75500
    uint8_t transfer[CAR_TRANSFER_BYTES];                   // 77104
    uint32_t teamRecordWord;                                // 200312: never read
    uint8_t teamRecords[CAR_TEAM_RECORDS][CAR_TEAM_RECORD_BYTES];   // 200316
    uint8_t userTeamIndex;                                  // 347772: 0-71, 255 none
    uint8_t unused347773[3];
    uint8_t seasonRecords[CAR_SEASON_RECORD_BYTES];         // 347776
    uint8_t playerCareer[CAR_DB_PLAYERS][CAR_PLAYER_CAREER_BYTES];            // 350816
    uint8_t importedCareer[CAR_IMPORTED_PLAYERS][CAR_PLAYER_CAREER_BYTES];    // 630816
    uint8_t importedBlocks[CAR_IMPORTED_PLAYERS][CAR_IMPORTED_BLOCK_BYTES];   // 632888
    uint8_t section637772[CAR_SECTION_637772_BYTES];        // 637772
    uint32_t listSortColumn;                                // 638032: 0-38
    uint32_t listSortDirection;
    uint8_t opponentRecords[CAR_OPPONENT_RECORDS][CAR_OPPONENT_RECORD_BYTES]; // 638040
};
static_assert(offsetof(CareerWork, lastOpponentRecord) == 14);
static_assert(offsetof(CareerWork, flow) == 16);
static_assert(offsetof(CareerWork, optionWord) == 36892);
static_assert(offsetof(CareerWork, kind) == 36896);
static_assert(offsetof(CareerWork, setupValue) == 36898);
static_assert(offsetof(CareerWork, leagueVariant) == 36899);
static_assert(offsetof(CareerWork, statLists) == 36900);
static_assert(offsetof(CareerWork, structure) == 46508);
static_assert(offsetof(CareerWork, roundTables) == 71860);
static_assert(offsetof(CareerWork, section74988) == 74988);
static_assert(offsetof(CareerWork, pageWork) == 75500);
static_assert(offsetof(CareerWork, transfer) == 77104);
static_assert(offsetof(CareerWork, teamRecordWord) == 200312);
static_assert(offsetof(CareerWork, teamRecords) == 200316);
static_assert(offsetof(CareerWork, userTeamIndex) == 347772);
static_assert(offsetof(CareerWork, seasonRecords) == 347776);
static_assert(offsetof(CareerWork, playerCareer) == 350816);
static_assert(offsetof(CareerWork, importedCareer) == 630816);
static_assert(offsetof(CareerWork, importedBlocks) == 632888);
static_assert(offsetof(CareerWork, section637772) == 637772);
static_assert(offsetof(CareerWork, listSortColumn) == 638032);
static_assert(offsetof(CareerWork, opponentRecords) == 638040);
static_assert(sizeof(CareerWork) == CAR_WORK_BYTES);

// Sections.  Each returns an address inside the record and never fails.
CareerWork *carGetWork();
uint8_t *carGetFlowSection();
uint8_t *carGetStructure();
uint8_t *carGetStructureBytes();
uint8_t *carGetRoundTables();
uint8_t *carGetSection74988();
uint8_t *carGetTransferSection();
uint8_t *carGetTeamRecords();
uint8_t *carGetSeasonRecords();
uint8_t *carGetSection637772();
uint32_t *carGetListSortState();
// Zeroes all 743,940 bytes; returns 0.
int32_t carClearWork();

// Header words.
void carSetPage(uint32_t page);
uint32_t carGetPage();
void carSetPageSubState(uint32_t sub);
uint32_t carGetPageSubState();
uint8_t carGetLastOpponentRecord();
uint8_t carGetUserTeamIndex();

// Option word: each setter replaces only its own field with the low bits of
// the value, each getter returns its field right-aligned.
void carSetOptionBits0to2(uint32_t v);
uint32_t carGetOptionBits0to2();
void carSetOptionBits3to5(uint32_t v);
uint32_t carGetOptionBits3to5();
void carSetOptionBit6(uint32_t v);
uint32_t carGetOptionBit6();
void carSetOptionBit7(uint32_t v);
uint32_t carGetOptionBit7();
void carSetOptionBit8(uint32_t v);
uint32_t carGetOptionBit8();
void carSetOptionBit9(uint32_t v);
uint32_t carGetOptionBit9();
void carClearOptionBit10();
uint32_t carGetOptionBit11();
void carSetOptionBit12(uint32_t v);
uint32_t carGetOptionBit12();
void carSetOptionBit13(uint32_t v);
void carSetBallKind(uint32_t v);
uint32_t carGetBallKind();
void carSetOptionBit18(uint32_t v);
void carSetLetteredGroups(uint32_t v);
uint32_t carGetLetteredGroups();
void carSetOptionBit20(uint32_t v);
uint32_t carGetOptionBit20();

// Kind, set-up value and the start choice.
uint8_t carGetCompetitionKind();
uint8_t carGetCompetitionKindExt();
// Stores the kind; kinds 13-18 set the league variant to kind - 12, every
// other kind to 0.
void carSetCompetitionKind(uint8_t kind);
uint8_t carGetLeagueVariant();
void carSetLeagueVariant(uint8_t v);
void carSetSetupValue(uint8_t v);
uint8_t carGetSetupValue();
void carSetStartChoice(uint8_t choice);
uint8_t carGetStartChoice();

// Flow section fields.
uint8_t carGetFlowByte33998();
uint32_t carGetPointsAward();

// Statistics lists: the entry of a player (400 when absent, 0 for a list
// above 3) and its first count (0 without an entry).
int32_t carFindStatEntry(int32_t list, uint16_t player);
uint16_t carGetStatFirstCount(int32_t list, uint16_t player);

// The result of the last training for the user's squad, written by the
// training mode: a first row the engine does not read, then one row of
// drill result flags per squad position.
enum : int32_t {
    CAR_TRAINING_ROW_BYTES = 18,
    CAR_TRAINING_SQUAD_ROWS = 32,
};
struct CareerTrainingResult {
    uint8_t head[CAR_TRAINING_ROW_BYTES];
    uint8_t rows[CAR_TRAINING_SQUAD_ROWS][CAR_TRAINING_ROW_BYTES];
};
static_assert(sizeof(CareerTrainingResult) == 594);
CareerTrainingResult *carGetTrainingResult();
void carClearTrainingResult();
