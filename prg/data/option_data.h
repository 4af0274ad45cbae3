// The option data: game options and the editable team and player data, the
// in-memory image of the option file (1,259,632 bytes after its block
// header).  Built at first boot from the database, then saved and loaded.
#pragma once

#include "prg/data/db_records.h"

enum : int {
    OPT_DATA_SIZE        = 1259632,
    OPT_PAD_SLOTS        = 8,
    OPT_PROFILE_SLOTS    = 8,
    OPT_COMPETITIONS     = 11,
    OPT_COMPETITION_NAMES = 23,
    OPT_PLAN_COUNT       = 204,   // teams 0-201, then 289 and 290
    OPT_EDIT_RECORDS     = 140,   // teams 64-201, then 289 and 290
    OPT_EMBLEM_IMAGES    = 68,    // slots 0-63, 64/65 team 289, 66/67 team 290
    OPT_SMALL_IMAGES     = 84,    // 0-79 shared, 80/81 team 289, 82/83 team 290
    OPT_PLAYER_COUNT     = 4824,  // edited copy of player ids 1-4824
};

struct OptShopRecord {
    uint32_t unlock;
    uint32_t cards[3];      // also the bought squad slots of shop teams 283-285
    uint32_t bonusTeams;    // teams 57-63
    uint32_t competitionWins;
    uint32_t awards[4];
    int32_t  points;
    int32_t  switchB;
    int32_t  switchA;
};
static_assert(sizeof(OptShopRecord) == 52);

struct OptTrainingRecord {
    int32_t  setting[3];
    uint16_t matchSeconds;   // 0 means 60
    uint16_t reserved0;
    int32_t  setting4;
    uint8_t  reserved1;
    uint8_t  setting5;       // +21, the stadium byte
    uint8_t  reserved2[26];
    int32_t  displayToggle[2];  // +48, +52
    int32_t  demonstration;     // +56
    int32_t  teamScreen;        // +60
};
static_assert(sizeof(OptTrainingRecord) == 64);

struct OptCompetitionWins {
    uint8_t  shortWins[13][800];
    uint8_t  careerWins[6][10828];
    uint32_t storedMask;
};
static_assert(sizeof(OptCompetitionWins) == 75372);

struct OptionDataBody {
    uint8_t            gameOptions[17];
    uint8_t            editDataFlag;
    uint8_t            bibFlag;
    uint8_t            reserved0;
    uint8_t            displayOptions[16];
    uint8_t            soundOptions[7];
    uint8_t            reserved1;
    uint8_t            padConfig[OPT_PAD_SLOTS][76];
    uint8_t            userProfile[OPT_PROFILE_SLOTS][96];
    uint8_t            stadium[DB_STADIUM_COUNT][61];
    uint8_t            competition[OPT_COMPETITIONS][84];
    char               competitionName[OPT_COMPETITION_NAMES][32];
    OptCompetitionWins wins;
    OptShopRecord      shop;
    OptTrainingRecord  training;
    TeamPlanRecord     plans[OPT_PLAN_COUNT];
    EditTeamRecord     editTeams[OPT_EDIT_RECORDS];
    TeamUniformEdit    uniforms[OPT_EDIT_RECORDS];
    EditEmblemImage    emblems[OPT_EMBLEM_IMAGES];
    SmallImage         smallImages[OPT_SMALL_IMAGES];
    PlayerRecord       created[DB_CREATED_COUNT];
    UserTeamRecord     userTeams[2];
    uint16_t           nationSquads[DB_NATION_COUNT][DB_NATION_SQUAD];
    uint8_t            nationNumbers[DB_NATION_COUNT][DB_NATION_SQUAD];
    uint16_t           editSquads[DB_EDIT_TEAM_COUNT][DB_SQUAD_MAX];
    uint8_t            editNumbers[DB_EDIT_TEAM_COUNT][DB_SQUAD_MAX];
    PlayerRecord       players[OPT_PLAYER_COUNT];
};

struct OptionData {
    OptionDataBody s;
    uint8_t        tail[OPT_DATA_SIZE - sizeof(OptionDataBody)];
};
static_assert(sizeof(OptionData) == OPT_DATA_SIZE);

// The live option data; null until built or loaded.
OptionData *optData();
// Makes `d` the live option data (null: none).  The caller keeps it alive.
void optDataBind(OptionData *d);

// Fills `d` with the first-boot defaults built from the bound database
// (plans through the plan builder).  0 when no database is bound.
int optDataBuildDefaults(OptionData *d);

// Checks a loaded option image: every team, player, stadium and slot index
// in it is brought into range (bad ones fall back to their defaults).
// Returns the number of values that had to be mended.
int optDataSanitize(OptionData *d);

// ---------------------------------------------------------------------------
// Accessors; each returns null (or 0) while no option data is bound.
// ---------------------------------------------------------------------------
uint8_t *optGameOptions();
uint8_t *optDisplayOptions();
uint8_t *optSoundOptions();
uint8_t *optPadConfig(int slot);             // slots above 7 give slot 0
uint8_t *optUserProfile(int slot);           // 0-7, else null
uint8_t *optStadiumRecord(int stadium);      // 0-29, else null
const uint8_t *optStadiumDefaultRecord(int stadium);
void     optStadiumFlagSet(int stadium, int flag);
const char *optCompetitionName(int n);       // 0-22, else null
uint8_t *optCompetitionRecord(int n);        // 0-10, else null
// A renameable competition's name: the user's text when set, else built-in.
const char *optCompetitionUserName(int n);
const char *optCompetitionDefaultText(int n, int which);
// Stores the user's text (reset 1: back to the built-in text); the set flag
// becomes 1 only when the text differs from the built-in one.
void optCompetitionUserNameSet(int n, int unused, const char *text, int reset);
OptCompetitionWins *optCompetitionWins();

// A stored competition win: the head every win record starts with (the
// short records are this head and free space; a career record is this
// head, free space and then the career team record).
struct OptWinHead {
    uint32_t matchWord;    // the packed final's match word
    uint16_t teamIds[2];   // winner, runner-up
    uint8_t  date[3];      // year - 2000, month, day
    uint8_t  reserved;
};
static_assert(sizeof(OptWinHead) == 12);
enum : int {
    OPT_WIN_SHORT_KINDS  = 13,     // win kinds 5-12 then 0-4
    OPT_WIN_CAREER_KINDS = 6,      // win kinds 13-18
    OPT_WIN_CAREER_TEAM  = 800,    // offset of the career team record
    OPT_WIN_CAREER_TEAM_SIZE = 10028,
};
// The final's players of the player's team, after the head of every win
// record: 13 entries (an id 0 is an empty entry), then the team-sheet byte.
struct OptWinPlayer {
    uint16_t playerId;
    uint8_t  number;       // shirt number - 1, 0xff none
    uint8_t  reserved;
};
static_assert(sizeof(OptWinPlayer) == 4);
enum : int { OPT_WIN_PLAYERS = 13, OPT_WIN_PLAYERS_AT = 12 };
// The 13 player entries of a win kind's record, null for other kinds.
OptWinPlayer *optWinPlayers(int kind);
// 1 when a win of kind 0-18 is stored (its bit in the stored-win mask).
int optWinStored(int kind);
// Record index of a win kind: short kinds 5-12 give 0-7 and 0-4 give 8-12;
// career kinds 13-18 give 0-5 (isCareer set).  -1 for other kinds.
int optWinRecordIndex(int kind, int *isCareer);
// The head of the record of a win kind, null for other kinds or no data.
OptWinHead *optWinRecord(int kind);
// The career team record (10,028 bytes) of career kinds 13-18, else null.
uint8_t *optWinCareerTeam(int kind);
// The winner's team name in display kind `nameKind`; null when no win of
// that kind is stored or the winner is no known team.
const char *optWinWinnerName(int kind, int nameKind);
// The stored date of a win: 1 and the full year, month and day when a win
// of that kind is stored, else 0.
int optWinDate(int kind, int *year, int *month, int *day);
OptShopRecord *optShopRecord();
OptTrainingRecord *optTrainingRecord();
void     optEditDataFlagSet(int flag);
int      optEditTeamStadium(int team);       // 255 for other teams
