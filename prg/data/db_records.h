// Fixed-layout records of the game database and the option data.
//
// Every record here is stored in the database image or in the option file,
// so each one has explicit widths and a size check.  All values are
// little-endian; text slots in database rows are offsets into the image's
// text pool, never addresses.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Ids and ranges
// ---------------------------------------------------------------------------
enum : int {
    DB_TEAM_COUNT        = 291,   // team ids 0-290
    DB_NAME_ROW_COUNT    = 282,   // built-in team name table rows (ids 0-281)
    DB_NATION_COUNT      = 64,    // national teams 0-63
    DB_EDIT_TEAM_FIRST   = 64,    // editable club teams 64-201
    DB_EDIT_TEAM_LAST    = 201,
    DB_EDIT_TEAM_COUNT   = 138,
    DB_USER_TEAM_A       = 289,
    DB_USER_TEAM_B       = 290,
    DB_SQUAD_MAX         = 32,
    DB_NATION_SQUAD      = 23,
    DB_STADIUM_COUNT     = 30,
    DB_COUNTRY_ROW_COUNT = 64,
    DB_EMBLEM_UNKNOWN    = 504,
    DB_EMBLEM_EDIT_FIRST = 420,   // edit emblem images 420-483
    DB_EMBLEM_USER_FIRST = 484,   // user team images 484-487
    DB_CREATED_FIRST     = 0x8000,
    DB_CREATED_COUNT     = 184,   // created players 0x8000-0x80B7
    DB_USER_PLAYER_FIRST = 28768, // user teams' own players: 289's 28768-28799, 290's 28800-28831
    DB_OTHER_PLAYER_BASE = 5001,  // players of teams 202-288 start here
    DB_CALL_NAME_FIRST   = 99,    // spoken-name ids the generator gives: the
    DB_CALL_NAME_LAST    = 3651,  // commentary's name clips 0x20063-0x20e43
    DB_CLUB_PLAYER_LIMIT = 5000,  // club (and national) player ids stay below
    DB_POS_CLASS_NONE    = 11,
};

// ---------------------------------------------------------------------------
// Players
// ---------------------------------------------------------------------------

// The 72-byte attribute block: 18 packed words w0-w17 (abilities, skills,
// basic settings, appearance).  Field positions are in db_player.h.
struct PlayerAttrBlock {
    uint32_t w[18];
};
static_assert(sizeof(PlayerAttrBlock) == 72);

// A player of the database (copy 1) or of the option data (copy 0).
struct PlayerRecord {
    uint16_t        name[16];      // UTF-16, 15 used + terminator; empty = name table
    char            shirtName[16]; // single-byte second name
    uint16_t        callNameId;    // 0xffff = name table's, 0 = none
    uint8_t         namesEdited;
    uint8_t         nameForm;
    PlayerAttrBlock attr;
};
static_assert(sizeof(PlayerRecord) == 124);

// One entry of a per-language player name table.
struct NameTableEntry {
    uint16_t name[16];
    char     shirtName[16];
    uint16_t callNameId;
    uint16_t reserved;
};
static_assert(sizeof(NameTableEntry) == 52);

// ---------------------------------------------------------------------------
// Teams
// ---------------------------------------------------------------------------

// A row of the built-in team name table: offsets into the text pool of the
// local, English, three-letter and short names, and class flags.
struct TeamNameRow {
    uint32_t localText;
    uint32_t englishText;
    uint32_t codeText;
    uint32_t shortText;
    uint32_t flags;
};
static_assert(sizeof(TeamNameRow) == 20);

// A row of the country table; the first word is the code text's offset.
struct CountryRow {
    uint32_t codeText;
    uint32_t nameText;
    uint32_t team;
    uint32_t reserved[2];
};
static_assert(sizeof(CountryRow) == 20);

// Per-team facts of the database (one per team id 0-290).
struct TeamInfoRow {
    uint8_t  squadSize;
    uint8_t  country;     // national team id of the team's country
    uint8_t  stadium;     // home stadium 0-29, 255 none
    uint8_t  colours;     // packed: low 4 bits colour 1, high 4 bits colour 2
    uint16_t emblemId;
    uint8_t  rating;      // team strength 40-85
    uint8_t  league;      // club league 0-3, 255 none
    uint16_t venueCode;
    uint16_t reserved;
    uint32_t standCode;   // table << 24 | file << 16 | entry
};
static_assert(sizeof(TeamInfoRow) == 16);

// The editable part of a club team (64-201) and of the two user teams.
struct EditTeamRecord {
    char     localName[49];   // +0  first name field, 48 bytes and a terminator
    char     englishName[24]; // +49
    char     code[4];         // +73
    char     shortName[33];   // +77
    uint8_t  namesEdited;     // +110
    uint8_t  reserved0;
    uint16_t emblemId;        // +112 team emblem
    uint16_t reserved1;
    uint16_t kitEmblemId;     // +116
    uint16_t reserved2;
    uint8_t  emblemDiffers[2];// +120
    uint8_t  flagPattern;     // +122, also the emblem design byte
    uint8_t  reserved3;
    uint32_t flagColour[2];   // +124, +128 RGBA, also the emblem colours
    uint8_t  colours;         // +132 packed kit colours
    uint8_t  stadium;         // +133
    uint8_t  coloursChanged;  // +134
    uint8_t  stadiumChanged;  // +135
    uint8_t  reserved4[4];
};
static_assert(sizeof(EditTeamRecord) == 140);
static_assert(__builtin_offsetof(EditTeamRecord, emblemId) == 112);
static_assert(__builtin_offsetof(EditTeamRecord, flagColour) == 124);
static_assert(__builtin_offsetof(EditTeamRecord, colours) == 132);

// ---------------------------------------------------------------------------
// Kits and emblems
// ---------------------------------------------------------------------------
struct TeamKitEntry {
    uint8_t inUse;        // 1 = designed from styles and palette indices
    uint8_t shirtStyle;   // 0-59
    uint8_t shortsStyle;  // 0-38
    uint8_t socksStyle;   // 0-32
    uint8_t keeperMark;
    uint8_t part4;        // 0-3
    uint8_t colour[11];   // indices into the 70-colour kit palette
    uint8_t reserved[3];
};
static_assert(sizeof(TeamKitEntry) == 20);

struct TeamKitColours {
    uint8_t initialised;
    uint8_t shortsNumberOption;
    uint8_t shortsNumberColour;
    uint8_t backNumberFont;   // 0, 2 or 3
    uint8_t backNumberColour;
    uint8_t nameFont;
    uint8_t nameColour;
    uint8_t nameStyle;
    uint8_t nameShown;
    uint8_t reserved[3];
};
static_assert(sizeof(TeamKitColours) == 12);

// 128 bytes per team: kit entry index = kit * 2 + f (f 1 field, 0 keeper).
struct TeamUniform {
    TeamKitEntry   entry[4];
    TeamKitColours colours[4];
};
static_assert(sizeof(TeamUniform) == 128);

// The built-in kit colours of a source team (teams 0-203), for a team
// without kit entries: palette indices of {first kit primary, secondary,
// third, first-kit keeper primary, second kit primary, secondary, third,
// second-kit keeper primary}.
enum : int {
    DB_KIT_TABLE_ROWS = 204,
    DB_KIT_PALETTE_COLOURS = 70,
};
struct KitColourRow {
    uint8_t colour[8];
};
static_assert(sizeof(KitColourRow) == 8);

// Colour n (0-4) of a kit entry with its part's special styles applied:
// colours 0-2 are the shirt's, 3 and 4 the shorts'; style 0 is plain and
// the three special styles of a part have fixed colours.  0 for a null
// entry, n out of range or an index past the palette.  Inline: the 2D
// toolkit, which does not link the database, reads kits through it too.
inline int dbKitEntryColour(const TeamKitEntry *entry, int n)
{
    if (!entry || n < 0 || n > 4)
        return 0;
    int style = n <= 2 ? entry->shirtStyle : entry->shortsStyle, base = n <= 2 ? 57 : 36;
    static const int special[3] = {4, 37, 11};
    if (style == 0)
        return n <= 2 ? 0 : 3;
    if (style >= base && style < base + 3)
        return special[style - base];
    int c = entry->colour[n];
    return c < DB_KIT_PALETTE_COLOURS ? c : 0;
}

struct TeamKitLettering {
    uint16_t text[12];
    uint8_t  shown;
    uint8_t  font;
    uint8_t  x;
    uint8_t  y;
    uint32_t colour[4];
};
static_assert(sizeof(TeamKitLettering) == 44);

struct TeamImageMark {
    uint8_t  x;
    uint8_t  y;
    uint8_t  image;   // small-image record number
    uint8_t  shown;
    uint32_t colour[4];
};
static_assert(sizeof(TeamImageMark) == 20);

struct TeamKitMarks {
    TeamKitLettering lettering[4];
    TeamImageMark    image[2];      // +176
    uint8_t          emblemX;       // +216
    uint8_t          emblemY;
    uint8_t          emblemShown;
    uint8_t          reserved0;
    uint8_t          initialised;   // +220
    uint8_t          reserved1[3];
};
static_assert(sizeof(TeamKitMarks) == 224);

// The uniform of an edit or user team: the 128-byte part and its marks.
struct TeamUniformEdit {
    TeamUniform  base;
    TeamKitMarks marks;
};
static_assert(sizeof(TeamUniformEdit) == 352);

// An edit emblem in texture layout: header, 256-colour palette, 64 x 48 pixels.
struct EditEmblemImage {
    uint8_t  header[64];
    uint32_t palette[256];
    uint8_t  pixels[64 * 48];
};
static_assert(sizeof(EditEmblemImage) == 4160);

struct SmallImage {
    uint8_t  inUse;
    char     name[31];
    uint32_t palette[16];
    uint8_t  pixels[32 * 32 / 2];   // 4 bits per pixel
};
static_assert(sizeof(SmallImage) == 608);

// ---------------------------------------------------------------------------
// Static team tables read at match set-up
// ---------------------------------------------------------------------------

// Formation of one team: roles, grid positions and instructions of
// positions 1-10 (codes and grid) and 0-10 (instructions, flags).
struct FormationRecord {
    uint8_t posCode[10];
    uint8_t posX[10];     // 0-48 up the pitch
    uint8_t posZ[10];     // 0-104 across, 52 centre
    uint8_t instrA[11];   // instruction codes 0-8
    uint8_t instrB[11];
    uint8_t posFlag[11];
};
static_assert(sizeof(FormationRecord) == 63);

// Team-level row: bytes 3, 2, 4, 1, 0 are the set-piece takers 0-4 of the
// match sheet, byte 5 the captain (squad slots).
struct TeamLevelRow {
    uint8_t b[6];
};
static_assert(sizeof(TeamLevelRow) == 6);

// Tactic row: 0-9 tactic values, 10-15 team values (12-15 the strategy
// buttons), 16-21 three u16 key-player ids, 22-24 kinds, 25-27 percentages,
// 28-35 further values (31-34 the grades).
struct TacticRow {
    uint8_t b[36];
};
static_assert(sizeof(TacticRow) == 36);

struct TeamStyleRow {
    uint8_t v[16];   // 0-4
};
static_assert(sizeof(TeamStyleRow) == 16);

// ---------------------------------------------------------------------------
// Match officials
// ---------------------------------------------------------------------------

// One of the 81 match officials.  Its three look blocks are copied into the
// match's look records as they stand (head part, appearance, second part),
// so they share those records' layouts: the appearance keeps the face id's
// high byte raised by DB_OFFICIAL_FACE_RAISE, and the second part starts
// with the official's leniency and spread (0-100 each, read when he
// referees).
// Dressed as one of the match's look records, the record is also the
// referee's strictness (0-99 a byte) where the foul judgement reads it: the
// mean of bytes 0 and 1 scales slide fouls, of bytes 3, 4 and 5 standing
// tackles; byte 7 is the blocked-goal look-ahead, byte 8 the head-on charge
// chance, bytes 14-17 the card limits and byte 18 the leniency in his own
// area.  Bytes 0-5 are the index and the country as well, so only byte 3
// (the high byte of `value`) and bytes 7, 8, 14-18 are his own to draw.
struct OfficialRecord {
    uint16_t index;          // his own index 0-80
    uint16_t value;          // high byte: a strictness byte (see above)
    uint16_t country;        // index into the country table
    uint8_t  headRest[14];   // bytes 6-19: strictness bytes 7, 8, 14-18
    uint8_t  appearance[36];
    uint8_t  part2[36];
    uint8_t  tail[4];
};
static_assert(sizeof(OfficialRecord) == 96);
static_assert(__builtin_offsetof(OfficialRecord, appearance) == 20);
static_assert(__builtin_offsetof(OfficialRecord, part2) == 56);

enum : int {
    DB_OFFICIAL_COUNT      = 81,
    DB_OFFICIAL_FACE_BYTE  = 9,     // byte of the appearance: the face id's high byte
    DB_OFFICIAL_FACE_RAISE = 108,   // added to it in the table
    DB_OFFICIAL_LENIENCY   = 0,     // bytes of part2
    DB_OFFICIAL_SPREAD     = 1,
    DB_OFFICIAL_HEAD_REST  = 6,     // the record's byte of headRest[0]
};

// The record's strictness bytes that are no field of their own, and the
// range each is drawn from (around the middle of 0-99, as the leniency).
inline constexpr uint8_t DB_OFFICIAL_STRICT_BYTES[7] = {7, 8, 14, 15, 16, 17, 18};
inline constexpr uint8_t DB_OFFICIAL_STRICT_MIN = 20;
inline constexpr uint8_t DB_OFFICIAL_STRICT_MAX = 80;

// The six nations whose own competitions are refereed by officials of
// their own: the table holds at least four officials of each.
inline constexpr uint8_t DB_OFFICIAL_HOME_NATIONS[6] = {6, 8, 9, 13, 15, 26};

// ---------------------------------------------------------------------------
// Team plans
// ---------------------------------------------------------------------------

// A strategy slot; the match's tactics hold the same 171 bytes per slot.
struct TeamStrategySlot {
    uint8_t defined;
    uint8_t posX[10];        // players 2-11, 0-48
    uint8_t posZ[10];        // players 2-11, 0-104
    uint8_t posCode[11];     // roles of players 1-11, keeper 0
    uint8_t instr[11][9];    // instruction flags 0-8
    uint8_t setting[11];     // the match calls it posFlag
    uint8_t markKind[11];    // 1 none, 2/3 man-marking
    uint8_t markTarget[11];  // line-up position 0-10, 255 none
    uint8_t keyMode;
    uint8_t keyPlayer;       // 1-10, above 10 none
    uint8_t attack;          // 0-3
    uint8_t grades[4];       // 0-2
};
static_assert(sizeof(TeamStrategySlot) == 171);

// Bytes 6-627 of a plan record: what export and import move.
struct TeamPlanBody {
    uint8_t          lineup[32];    // position -> squad index
    uint16_t         playerIds[32];
    uint8_t          buttons[4];    // strategy numbers 0-12
    uint8_t          strategy7Player;
    uint8_t          slotSwitchMode;
    uint8_t          takers[5];     // squad indices
    uint8_t          captain;
    TeamStrategySlot slots[3];
    uint8_t          tail;
};
static_assert(sizeof(TeamPlanBody) == 622);

struct TeamPlanRecord {
    uint16_t     teamId;   // 0xffff neutral
    char         code[3];
    uint8_t      zero;
    TeamPlanBody body;
};
static_assert(sizeof(TeamPlanRecord) == 628);
static_assert(__builtin_offsetof(TeamPlanRecord, body.slots) == 114);

// ---------------------------------------------------------------------------
// User teams (289, 290)
// ---------------------------------------------------------------------------
struct UserTeamRecord {
    uint16_t       squad[32];     // player ids
    uint8_t        numbers[32];   // shirt number - 1, 0xff none
    uint16_t       sourceTeam;
    uint8_t        custom;
    uint8_t        reserved0;
    TeamPlanRecord plan;
    PlayerRecord   players[32];   // the team's own players
    uint8_t        reserved1[100];
};
static_assert(sizeof(UserTeamRecord) == 4796);
