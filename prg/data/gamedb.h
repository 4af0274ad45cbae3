// The game database: teams, players, squads, kits and the static team
// tables, read from one image that the data tool writes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "prg/data/db_records.h"
#include "prg/data/db_player.h"

// The image: a header with a table of sections, then the sections.
enum DbSection : uint32_t {
    DB_SEC_TEAMS,       // TeamInfoRow x 291
    DB_SEC_NAME_ROWS,   // TeamNameRow x 291 (the first 282 are the name table)
    DB_SEC_TEXT,        // UTF-8 texts, each zero-terminated; ends in 0
    DB_SEC_COUNTRIES,   // CountryRow x 64
    DB_SEC_SQUADS,      // u16 player ids x 291 x 32
    DB_SEC_NUMBERS,     // u8 shirt number - 1 x 291 x 32 (0xff none)
    DB_SEC_DEFAULT_NUMBERS,  // u8 x 4 x 23: teams 53, 54, 212, 213
    DB_SEC_PLAYERS,     // PlayerRecord x (club + other players)
    DB_SEC_FORMATIONS,  // FormationRecord x (291 + default + 5 alternatives)
    DB_SEC_LEVEL_ROWS,  // TeamLevelRow x 292 (last: default)
    DB_SEC_TACTIC_ROWS, // TacticRow x 292
    DB_SEC_STYLE_ROWS,  // TeamStyleRow x 292
    DB_SEC_UNIFORMS,    // TeamUniform x 291
    DB_SEC_STADIUMS,    // u32 text offsets x 30
    DB_SEC_COMPETITIONS,// u32 text offsets x 23
    DB_SEC_OFFICIALS,   // OfficialRecord x 81
    DB_SEC_KIT_TABLE,   // KitColourRow x 204
    DB_SEC_COUNT
};

struct DbSectionRef {
    uint32_t offset;
    uint32_t size;
};
static_assert(sizeof(DbSectionRef) == 8);

struct DbImageHeader {
    char         magic[4];      // "TLDB"
    uint32_t     version;
    uint16_t     clubPlayers;   // ids 1..clubPlayers
    uint16_t     otherPlayers;  // ids 5001..5000+otherPlayers
    uint32_t     seed;
    DbSectionRef sections[DB_SEC_COUNT];
};
static_assert(sizeof(DbImageHeader) == 152);

enum : uint32_t {
    DB_IMAGE_VERSION   = 3,
    DB_FORMATION_ROWS  = DB_TEAM_COUNT + 1 + 5,
    DB_FORMATION_DEFAULT = DB_TEAM_COUNT,   // row index of the default record
    DB_TEAM_ROWS       = DB_TEAM_COUNT + 1,  // level, tactic, style rows
    DB_ROW_DEFAULT     = DB_TEAM_COUNT,
    DB_FILE_DATABASE   = 0x10012,            // 0_TEXT.AFS index 18
    DB_FILE_NAME_TABLE_E = 0x30000 + 140,    // E_TEXT.AFS index 140
};

// Teams with an alternative formation record for strategy slot 1.
extern const uint16_t g_dbAltFormationTeams[5];

// ---------------------------------------------------------------------------
// Binding
// ---------------------------------------------------------------------------

// Checks an image and, when sound, makes it the database (the bytes must
// stay alive while bound).  Returns 0 and leaves the previous database bound
// when the image is bad; `err` (optional) gets a short reason.
int  dbImageBind(const uint8_t *bytes, size_t size, const char **err = nullptr);
void dbImageUnbind();
int  dbImageBound();
const DbImageHeader *dbImageHeader();

// The name table: 52-byte entries indexed like the player records.
struct NameTableHeader {
    char     magic[4];      // "TLNT"
    uint16_t clubPlayers;
    uint16_t otherPlayers;
};
static_assert(sizeof(NameTableHeader) == 8);
int  dbNameTableBind(const uint8_t *bytes, size_t size);
// Loads the name table of the current language through the file loader.
void dbNameTableLoad(int kind);
const uint16_t *dbNameTableName(int id, int kind);
const char *dbNameTableShirtName(int id, int kind);
int  dbNameTableCallNameId(int id, int kind);

// Size of section n of the database (0 when none is bound or n is out of range).
uint32_t dbBlockSize(int n);
// Stores a pointer into entry 0-14 of the second section table.
void dbSectionSet2(int entry, const void *value);
const void *dbSectionGet2(int entry);

// ---------------------------------------------------------------------------
// Teams
// ---------------------------------------------------------------------------
int dbTeamKind(int team);
int dbTeamResolveUser(int team);
int dbUserTeamSource(int team);
void dbUserTeamSetSource(int team, int source);
int dbUserTeamIsCustom(int team);
UserTeamRecord *dbUserTeam(int team);
UserTeamRecord *dbUserTeamRecord(int team);
EditTeamRecord *dbEditTeamRecord(int team);
// Makes the database read user team 290 (and its plan) from the given
// blocks, e.g. an exported career team; null record stops doing so.
void dbUserTeamOverride(UserTeamRecord *record, TeamPlanRecord *plan);
// Drops user team 290's override when the menu that loaded it leaves; the
// blocks are set aside until the next override.
void dbReleaseSecondUserTeam();
// Puts back the override the last release set aside (a stored-team load
// the player cancelled); nothing when none was set aside.
void dbApplySecondUserTeam();

// Display kinds 0 and 1 the English name, 2 and 3 the three-letter code;
// an edited record's texts unless `builtin`.  Null for unknown teams.
const char *dbTeamName(int team, int kind, int builtin = 0);
// Fields 0 local name, 1 English name, 2 code, 3 short name.
const char *dbTeamNameByField(int team, int field, int builtin = 0);
int dbTeamNameSet(int team, int field, const char *text);
const TeamNameRow *dbTeamNameTable(int *count);
const CountryRow *dbCountryTable(int *count);
const char *dbCountryCode(int country);

int dbTeamCountry(int team);
int dbTeamStadium(int team, int builtin = 0);
int dbTeamRating(int team);
int dbTeamHomeVenueCode(int team);
uint32_t dbTeamStandCode(int team);
int dbTeamColours(int team, int builtin = 0);
void dbTeamColoursSet(int team, int value, int reset);
int dbTeamEmblemId(int team);
int dbTeamEmblemIdAlt(int team);
int dbTeamEmblemDesign(int team);
uint32_t *dbTeamEmblemColour(int team, int n);
// 1 when any kit, colour or emblem entry (resp. any team data) of an edit
// or user team is marked edited.
int dbTeamKitEdited(int team);
int dbTeamDataEdited(int team);
int dbTeamFlagPattern(int team);
void dbTeamFlagPatternSet(int team, int pattern);
uint32_t *dbTeamFlagColour(int team, int n);

// Kits.
const TeamUniform *dbTeamUniformRecord(int team);
TeamUniformEdit *dbTeamUniformEdit(int team);
TeamUniformEdit *dbEditUniformRecord(int team);
const void *dbTeamUniform(int team, int part);
const TeamKitEntry *dbTeamKitEntry(int team, int kit, int f);
const TeamKitColours *dbTeamKitColours(int team, int kit, int f);
TeamKitEntry *dbEditKitEntry(int team, int n);
TeamKitMarks *dbTeamKitMarks(int team);
TeamImageMark *dbTeamImageMark(int team, int k);
inline int dbKitEntryIndex(int kit, int kind) { return kit * 2 + kind; }
// The built-in kit row of a source team; a zero row outside 0-203 or when
// no database is bound.
const KitColourRow *dbKitColourRow(int source);
SmallImage *dbSmallImageRecord(int n);
EditEmblemImage *dbEmblemImage(int emblemId);
EditEmblemImage *dbEmblemImageBySlot(int slot);
uint32_t *dbEmblemPalette(int emblemId);
uint8_t *dbEmblemPixels(int emblemId);
int dbEmblemHasColours(const EditEmblemImage *img);
inline int dbEmblemColourCount() { return 256; }
// 1 when `gameMode` (the game settings' mode) is 10 and the bib flag is set.
int dbBibKitsActive(int gameMode);

// Static team tables; teams 209, 210, 289 and 290 (and unknown ids) take
// the default rows.
const FormationRecord *dbFormationRecord(int team, int strategySlot);
const TeamLevelRow *dbTeamLevelRow(int team);
const TacticRow *dbTacticRow(int team);
const TeamStyleRow *dbTeamStyleRow(int team);
// The match officials' table: official 0-80, null for another index or
// when no database is bound.
const OfficialRecord *dbOfficialRecord(int index);

// Plans: the stored record of teams 0-201, 289, 290 (option data), else null.
TeamPlanRecord *dbTeamPlanRecord(int team);

// ---------------------------------------------------------------------------
// Players and squads
// ---------------------------------------------------------------------------
// Copy 0 is the edited data (option data), copy 1 the database as made.
const PlayerRecord *dbPlayerRecord(int id, int unused = 0, int copy = 0);
// The writable copy-0 record (option data: ids 1-4824 and created players).
PlayerRecord *dbPlayerRecordEdit(int id);
const PlayerRecord *dbPlayerRecordOrDefault(int id, int copy);
const PlayerRecord *dbDefaultPlayerRecord();
PlayerRecord *dbCreatedPlayer(int n);
const PlayerAttrBlock *dbPlayerAttrBlock(int id);
const PlayerAttrBlock *dbPlayerAttrBlock2(int id);
int dbPlayerIsEmpty(int id);
// The career names the player ids it holds as placeholders (squad places
// kept for players it has not made yet); dbPlayerIsEmpty answers 1 for
// them.  Null: no placeholders.
typedef int (*DbCareerPlaceholderFn)(int id);
void dbCareerPlaceholderSet(DbCareerPlaceholderFn fn);
int  dbCareerPlaceholder(int id);
// One step of the user teams' data job (1 from the club editor, 2 from the
// career): each call checks one user team's squad (ids that name no player
// are cleared with their shirt numbers, a player listed twice keeps his
// first place) and then the stored plans; non-zero once the job is done,
// after which the next call starts it again.
int dbTeamDataStep(int step);
const char *dbPlayerName(int id, int kind);
const char *dbPlayerNameRaw(int id, int kind);
const uint16_t *dbPlayerNameUtf16(int id, int form);
const char *dbPlayerShirtName(int id, int kind = 0);
const char *dbPlayerShirtName2(int id, int kind);
int dbPlayerCallNameId(int id, int kind);
inline int dbPlayerCallNameFor(int id, int kind) { return dbPlayerCallNameId(id, kind); }
const uint16_t *dbPlayerCallNameRef(int id, int kind);
int dbPlayerNameForm(const PlayerRecord *rec);
int dbPlayerNameStore(int id, const char *utf8);
int dbPlayerShirtNameStore(int id, const char *bytes16);
void dbPlayerNamesEditedSet(int id, int flag);

int dbSquadSize(int team);
int dbSquadPlayerId(int team, int slot, int kind);
int dbSquadPlayerChecked(int team, int slot, int kind = 0);
inline int dbSquadNumberChecked(int team, int slot, int kind = 0) { return dbSquadPlayerChecked(team, slot, kind); }
const char *dbSquadPlayerName(int team, int slot, int kind);
const PlayerAttrBlock *dbSquadPlayerAttrBlock(int team, int slot, int kind);
int dbSquadSlotEmpty(int team, int slot, int kind);
int dbSquadSlotOfKind(int player, int team, int kind);
inline int dbSquadSlotOf(int player, int team) { return dbSquadSlotOfKind(player, team, 0); }
int dbSquadPlayerSet(int team, int slot, int player);
int dbSquadNumberSet(int team, int slot, int tableFlag, int number);

// Names: 12-unit UTF-16 short names and UTF-8.
const char *dbShortNameToUtf8(const uint16_t *name);
int dbUtf8ToShortName(uint16_t *dest, const char *text);
// UTF-16 (up to `units`, stops at 0) to UTF-8 into out (always terminated).
void dbUtf16ToUtf8(const uint16_t *src, int units, char *out, int outSize);
// UTF-8 to UTF-16, zero-padded to `units` (the last unit always 0).
void dbUtf8ToUtf16(const char *src, uint16_t *out, int units);
