// The game database image: binding with full checks, and the team,
// kit and static-table accessors.
#include "prg/data/gamedb.h"

#include <cstring>

#include "prg/data/db_internal.h"
#include "prg/data/option_data.h"

// Checks a database image held in memory and then hands out pointers straight into it, so the
// buffer must outlive the binding and every pointer taken from it. dbImageBind fills s_db only
// after all its checks pass, and the accessors lean on those checks, testing little more than
// their own index. Team lookups are layered: an edit or user record in the option data is asked
// first where one exists, then the image row, with a user team resolved to its source team. The
// five ids here have a second formation record, which dbFormationRecord finds by their position in
// this list.
const uint16_t g_dbAltFormationTeams[5] = {128, 108, 76, 43, 63};

namespace {

// Pointers into the caller's buffer; nothing here is owned. All members are null or zero while no
// image is bound, which is what the accessors test before indexing.
struct Db {
    const uint8_t         *bytes;
    const DbImageHeader   *hdr;
    const TeamInfoRow     *teams;
    const TeamNameRow     *nameRows;
    const char            *text;
    uint32_t               textSize;
    const CountryRow      *countries;
    const uint16_t        *squads;
    const uint8_t         *numbers;
    const uint8_t         *defaultNumbers;
    const PlayerRecord    *players;
    uint32_t               playerCount;
    const FormationRecord *formations;
    const TeamLevelRow    *levelRows;
    const TacticRow       *tacticRows;
    const TeamStyleRow    *styleRows;
    const TeamUniform     *uniforms;
    const uint32_t        *stadiums;
    const uint32_t        *competitions;
    const OfficialRecord  *officials;
    const KitColourRow    *kitTable;
};

Db              s_db;
// Pointers registered by callers. They are independent of the image: binding and unbinding leave
// them as they are.
const void     *s_section2[15];
// Borrowed from the caller of dbUserTeamOverride, so the records must live as long as they are set
// here or held as released. They stand in for DB_USER_TEAM_B only.
UserTeamRecord *s_userOverride;
TeamPlanRecord *s_planOverride;
// The blocks of user team 290 that the last release set aside: a load the
// player cancels puts them back; a new override forgets them.
UserTeamRecord *s_userReleased;
TeamPlanRecord *s_planReleased;

// Does no checking. In dbImageBind it may be called only after the section loop has proved
// offsets, sizes and alignment.
template <typename T>
const T *sectionAt(const uint8_t *bytes, const DbImageHeader *h, DbSection s)
{
    return reinterpret_cast<const T *>(bytes + h->sections[s].offset);
}

}  // namespace

// Text of the pool at `off`, "" when out of range.
const char *dbText(uint32_t off)
{
    // Only the start needs a test: the bind made sure the pool's last byte is 0, so a string from
    // any offset inside it ends inside it.
    if (!s_db.text || off >= s_db.textSize)
        return "";
    return s_db.text + off;
}

// Record index of a database player id, -1 when the id names none.
int dbPlayerIndex(int id)
{
    // Two id ranges map onto one array, club players first. With 4000 club players, id 4000 gives
    // index 3999 and id DB_OTHER_PLAYER_BASE gives index 4000. Id 0 and the gap between the ranges
    // give -1.
    if (!s_db.hdr)
        return -1;
    if (id >= 1 && id <= s_db.hdr->clubPlayers)
        return id - 1;
    if (id >= DB_OTHER_PLAYER_BASE && id < DB_OTHER_PLAYER_BASE + s_db.hdr->otherPlayers)
        return s_db.hdr->clubPlayers + (id - DB_OTHER_PLAYER_BASE);
    return -1;
}

const PlayerRecord *dbImagePlayer(int id)
{
    int i = dbPlayerIndex(id);
    return i < 0 ? nullptr : &s_db.players[i];
}

// The result points at DB_SQUAD_MAX ids in the image itself. Edits made to a team elsewhere do not
// show in it.
const uint16_t *dbImageSquadRow(int team)
{
    if (!s_db.squads || team < 0 || team >= DB_TEAM_COUNT)
        return nullptr;
    return s_db.squads + team * DB_SQUAD_MAX;
}

// Laid out like dbImageSquadRow, so entry m of both rows belongs to the same squad place.
const uint8_t *dbImageNumberRow(int team)
{
    if (!s_db.numbers || team < 0 || team >= DB_TEAM_COUNT)
        return nullptr;
    return s_db.numbers + team * DB_SQUAD_MAX;
}

// Four lists, numbered 0 to 3, of DB_NATION_SQUAD numbers each; note the shorter row length than
// in the team rows.
const uint8_t *dbImageDefaultNumbers(int list)
{
    if (!s_db.defaultNumbers || list < 0 || list > 3)
        return nullptr;
    return s_db.defaultNumbers + list * DB_NATION_SQUAD;
}

const TeamInfoRow *dbImageTeam(int team)
{
    if (!s_db.teams || team < 0 || team >= DB_TEAM_COUNT)
        return nullptr;
    return &s_db.teams[team];
}

const char *dbStadiumName(int n)
{
    if (!s_db.stadiums || n < 0 || n >= DB_STADIUM_COUNT)
        return "";
    return dbText(s_db.stadiums[n]);
}

const char *dbCompetitionDefaultName(int n)
{
    if (!s_db.competitions || n < 0 || n >= 23)
        return "";
    return dbText(s_db.competitions[n]);
}

// ---------------------------------------------------------------------------
// Binding
// ---------------------------------------------------------------------------

static uint32_t expectedSize(DbSection s, const DbImageHeader *h)
{
    // The exact byte size each section must have. A table whose row type or count changes
    // therefore makes older images fail to bind instead of being read with the wrong stride.
    switch (s) {
    case DB_SEC_TEAMS:           return DB_TEAM_COUNT * sizeof(TeamInfoRow);
    case DB_SEC_NAME_ROWS:       return DB_TEAM_COUNT * sizeof(TeamNameRow);
    // The 0 is not compared with anything: dbImageBind treats the text section separately and asks
    // only that it is not empty.
    case DB_SEC_TEXT:            return 0;   // any size >= 1
    case DB_SEC_COUNTRIES:       return DB_COUNTRY_ROW_COUNT * sizeof(CountryRow);
    case DB_SEC_SQUADS:          return DB_TEAM_COUNT * DB_SQUAD_MAX * 2;
    case DB_SEC_NUMBERS:         return DB_TEAM_COUNT * DB_SQUAD_MAX;
    case DB_SEC_DEFAULT_NUMBERS: return 4 * DB_NATION_SQUAD;
    // Depends on the header's counts, so those must have passed their range check before this is
    // called.
    case DB_SEC_PLAYERS:         return uint32_t(h->clubPlayers + h->otherPlayers) * sizeof(PlayerRecord);
    case DB_SEC_FORMATIONS:      return DB_FORMATION_ROWS * sizeof(FormationRecord);
    case DB_SEC_LEVEL_ROWS:      return DB_TEAM_ROWS * sizeof(TeamLevelRow);
    case DB_SEC_TACTIC_ROWS:     return DB_TEAM_ROWS * sizeof(TacticRow);
    case DB_SEC_STYLE_ROWS:      return DB_TEAM_ROWS * sizeof(TeamStyleRow);
    case DB_SEC_UNIFORMS:        return DB_TEAM_COUNT * sizeof(TeamUniform);
    case DB_SEC_STADIUMS:        return DB_STADIUM_COUNT * 4;
    case DB_SEC_COMPETITIONS:    return 23 * 4;
    case DB_SEC_OFFICIALS:       return DB_OFFICIAL_COUNT * sizeof(OfficialRecord);
    case DB_SEC_KIT_TABLE:       return DB_KIT_TABLE_ROWS * sizeof(KitColourRow);
    default:                     return 0;
    }
}

// Returns 0 so a check can report and leave in one statement. The reason is a literal the caller
// need not free, and a successful bind leaves *err untouched.
static int fail(const char **err, const char *why)
{
    if (err)
        *err = why;
    return 0;
}

// The checks build on each other: size before the header is read, header before the sections,
// sections before their contents. Any failure returns before s_db is touched, so an image bound
// earlier stays in use.
int dbImageBind(const uint8_t *bytes, size_t size, const char **err)
{
    if (!bytes || size < sizeof(DbImageHeader))
        return fail(err, "database image too short");
    // The sections are read in place through typed pointers. With the base and every section
    // offset a multiple of 4, their 32-bit fields are aligned too.
    if (reinterpret_cast<uintptr_t>(bytes) % 4)
        return fail(err, "database image misaligned");
    const DbImageHeader *h = reinterpret_cast<const DbImageHeader *>(bytes);
    if (std::memcmp(h->magic, "TLDB", 4) || h->version != DB_IMAGE_VERSION)
        return fail(err, "not a database image");
    // The second limit keeps the ids of the other players below 0x8000: the highest is
    // DB_OTHER_PLAYER_BASE + otherPlayers - 1, at most 0x7fff.
    if (h->clubPlayers >= DB_CLUB_PLAYER_LIMIT || h->otherPlayers > 0x8000 - DB_OTHER_PLAYER_BASE)
        return fail(err, "player counts out of range");
    for (uint32_t s = 0; s < DB_SEC_COUNT; s++) {
        const DbSectionRef &r = h->sections[s];
        // The order matters. Once offset > size is ruled out, size - offset cannot wrap, and
        // comparing against the remainder avoids a sum that could. An offset inside the header is
        // refused as well.
        if (r.offset % 4 || r.offset < sizeof(DbImageHeader) || r.offset > size || r.size > size - r.offset)
            return fail(err, "section outside the image");
        uint32_t want = expectedSize(DbSection(s), h);
        if (s == DB_SEC_TEXT ? r.size == 0 : r.size != want)
            return fail(err, "section size does not match");
    }
    const char *text = sectionAt<char>(bytes, h, DB_SEC_TEXT);
    uint32_t textSize = h->sections[DB_SEC_TEXT].size;
    // The section loop has refused an empty text section, so textSize - 1 is a valid index. dbText
    // depends on this final 0.
    if (text[textSize - 1] != 0)
        return fail(err, "text pool not terminated");

    // Every text offset must land inside the pool.
    const TeamNameRow *rows = sectionAt<TeamNameRow>(bytes, h, DB_SEC_NAME_ROWS);
    for (int t = 0; t < DB_TEAM_COUNT; t++) {
        const TeamNameRow &r = rows[t];
        if (r.localText >= textSize || r.englishText >= textSize || r.codeText >= textSize ||
            r.shortText >= textSize)
            return fail(err, "team name outside the text pool");
    }
    const CountryRow *cr = sectionAt<CountryRow>(bytes, h, DB_SEC_COUNTRIES);
    for (int c = 0; c < DB_COUNTRY_ROW_COUNT; c++)
        if (cr[c].codeText >= textSize || cr[c].nameText >= textSize)
            return fail(err, "country text outside the text pool");
    const uint32_t *st = sectionAt<uint32_t>(bytes, h, DB_SEC_STADIUMS);
    for (int i = 0; i < DB_STADIUM_COUNT; i++)
        if (st[i] >= textSize)
            return fail(err, "stadium name outside the text pool");
    const uint32_t *cn = sectionAt<uint32_t>(bytes, h, DB_SEC_COMPETITIONS);
    for (int i = 0; i < 23; i++)
        if (cn[i] >= textSize)
            return fail(err, "competition name outside the text pool");
    // The referee panel shows an official's country from the country table.
    const OfficialRecord *off = sectionAt<OfficialRecord>(bytes, h, DB_SEC_OFFICIALS);
    for (int i = 0; i < DB_OFFICIAL_COUNT; i++)
        if (off[i].country >= DB_COUNTRY_ROW_COUNT)
            return fail(err, "official's country outside the country table");

    // Built aside and copied in one assignment after the last check, so s_db holds either the old
    // image or the complete new one, not a mixture.
    Db d = {};
    d.bytes = bytes;
    d.hdr = h;
    d.teams = sectionAt<TeamInfoRow>(bytes, h, DB_SEC_TEAMS);
    d.nameRows = rows;
    d.text = text;
    d.textSize = textSize;
    d.countries = cr;
    d.squads = sectionAt<uint16_t>(bytes, h, DB_SEC_SQUADS);
    d.numbers = sectionAt<uint8_t>(bytes, h, DB_SEC_NUMBERS);
    d.defaultNumbers = sectionAt<uint8_t>(bytes, h, DB_SEC_DEFAULT_NUMBERS);
    d.players = sectionAt<PlayerRecord>(bytes, h, DB_SEC_PLAYERS);
    d.playerCount = h->clubPlayers + h->otherPlayers;
    d.formations = sectionAt<FormationRecord>(bytes, h, DB_SEC_FORMATIONS);
    d.levelRows = sectionAt<TeamLevelRow>(bytes, h, DB_SEC_LEVEL_ROWS);
    d.tacticRows = sectionAt<TacticRow>(bytes, h, DB_SEC_TACTIC_ROWS);
    d.styleRows = sectionAt<TeamStyleRow>(bytes, h, DB_SEC_STYLE_ROWS);
    d.uniforms = sectionAt<TeamUniform>(bytes, h, DB_SEC_UNIFORMS);
    d.stadiums = st;
    d.competitions = cn;
    d.officials = off;
    d.kitTable = sectionAt<KitColourRow>(bytes, h, DB_SEC_KIT_TABLE);
    s_db = d;
    return 1;
}

// Clears the pointers only; the buffer remains the caller's. The user team override and the
// s_section2 entries survive.
void dbImageUnbind() { s_db = Db{}; }
int dbImageBound() { return s_db.hdr != nullptr; }
const DbImageHeader *dbImageHeader() { return s_db.hdr; }

uint32_t dbBlockSize(int n)
{
    if (!s_db.hdr || n < 0 || n >= int(DB_SEC_COUNT))
        return 0;
    return s_db.hdr->sections[n].size;
}

// Keeps the pointer without copying what it points to. An entry outside 0-14 is ignored, and
// dbSectionGet2 answers null for it.
void dbSectionSet2(int entry, const void *value)
{
    if (entry >= 0 && entry < 15)
        s_section2[entry] = value;
}

const void *dbSectionGet2(int entry)
{
    return (entry >= 0 && entry < 15) ? s_section2[entry] : nullptr;
}

// ---------------------------------------------------------------------------
// Teams
// ---------------------------------------------------------------------------

static bool isUserTeam(int team) { return team == DB_USER_TEAM_A || team == DB_USER_TEAM_B; }
static bool isEditTeam(int team) { return team >= DB_EDIT_TEAM_FIRST && team <= DB_EDIT_TEAM_LAST; }

// A null record ends the override, and the plan is then ignored too, so no plan is left standing
// without its record. Clearing the released pair stops a later dbApplySecondUserTeam from
// replacing this newer override.
void dbUserTeamOverride(UserTeamRecord *record, TeamPlanRecord *plan)
{
    s_userOverride = record;
    s_planOverride = record ? plan : nullptr;
    s_userReleased = nullptr;
    s_planReleased = nullptr;
}

void dbReleaseSecondUserTeam()
{
    // Both pointers must be saved first, since dbUserTeamOverride clears all four. A second
    // release in a row finds no override and so stores nulls, leaving nothing to put back.
    UserTeamRecord *record = s_userOverride;
    TeamPlanRecord *plan = s_planOverride;
    dbUserTeamOverride(nullptr, nullptr);
    s_userReleased = record;
    s_planReleased = plan;
}

void dbApplySecondUserTeam()
{
    // The pointers are passed by value, so the clearing inside the call does no harm. The released
    // pair is empty afterwards and a repeated call does nothing.
    if (s_userReleased)
        dbUserTeamOverride(s_userReleased, s_planReleased);
}

UserTeamRecord *dbUserTeam(int team)
{
    // Tested before the option data, so the override works even when none is loaded.
    // DB_USER_TEAM_A has no override.
    if (team == DB_USER_TEAM_B && s_userOverride)
        return s_userOverride;
    OptionData *o = optData();
    if (!o || !isUserTeam(team))
        return nullptr;
    return &o->s.userTeams[team - DB_USER_TEAM_A];
}

UserTeamRecord *dbUserTeamRecord(int team) { return dbUserTeam(team); }

// Maps a user team to the team it is based on and passes any other id through unchecked. The
// result is not itself a user team, so resolving once is enough.
int dbUserTeamSource(int team)
{
    if (!isUserTeam(team))
        return team;
    UserTeamRecord *u = dbUserTeam(team);
    // A source read from saved data must be a real built-in team.
    if (!u || u->sourceTeam >= DB_USER_TEAM_A)
        return DB_EDIT_TEAM_FIRST + (team - DB_USER_TEAM_A);
    return u->sourceTeam;
}

int dbTeamResolveUser(int team) { return dbUserTeamSource(team); }

void dbUserTeamSetSource(int team, int source)
{
    UserTeamRecord *u = dbUserTeam(team);
    // The range is tested on the int, before the cast to 16 bits could turn a bad value into a
    // valid id. User teams are refused as sources, which keeps the chain one step long.
    if (u && source >= 0 && source < DB_USER_TEAM_A)
        u->sourceTeam = uint16_t(source);
}

int dbUserTeamIsCustom(int team)
{
    UserTeamRecord *u = dbUserTeam(team);
    return u ? u->custom : 0;
}

int dbTeamKind(int team)
{
    // Judged by the source, so a user team based on team 60 is kind 2 and one based on team 210 is
    // kind 3. Ids outside the listed ranges are kind 0.
    int t = dbTeamResolveUser(team);
    if (t >= 57 && t <= 63)
        return 2;
    if ((t >= 64 && t <= 203) || t == 210 || (t >= 282 && t <= 288))
        return 3;
    return 0;
}

// The option data keeps the edit teams first and the user teams directly behind them, so
// DB_USER_TEAM_A sits at DB_EDIT_TEAM_COUNT. The override is not consulted: under it, the names,
// colours and emblem of DB_USER_TEAM_B still come from the option data.
EditTeamRecord *dbEditTeamRecord(int team)
{
    OptionData *o = optData();
    if (!o)
        return nullptr;
    if (isEditTeam(team))
        return &o->s.editTeams[team - DB_EDIT_TEAM_FIRST];
    if (isUserTeam(team))
        return &o->s.editTeams[DB_EDIT_TEAM_COUNT + team - DB_USER_TEAM_A];
    return nullptr;
}

// Null means a bad field or team, or no image bound; a name that is merely blank comes back as an
// empty string.
static const char *builtinField(int team, int field)
{
    if (!s_db.nameRows || team < 0 || team >= DB_TEAM_COUNT)
        return nullptr;
    const TeamNameRow &r = s_db.nameRows[team];
    switch (field) {
    case 0: return dbText(r.localText);
    case 1: return dbText(r.englishText);
    case 2: return dbText(r.codeText);
    case 3: return dbText(r.shortText);
    default: return nullptr;
    }
}

static const char *recordField(const EditTeamRecord *e, int field)
{
    switch (field) {
    case 0: return e->localName;
    case 1: return e->englishName;
    case 2: return e->code;
    case 3: return e->shortName;
    default: return nullptr;
    }
}

// Looks in the edit record first, then in the image row of the resolved team. For a user team the
// record is read even when builtin is set or namesEdited is 0.
const char *dbTeamNameByField(int team, int field, int builtin)
{
    if (field < 0 || field > 3)
        return nullptr;
    EditTeamRecord *e = dbEditTeamRecord(team);
    // User teams have no built-in row: their record holds their names.
    if (e && (isUserTeam(team) || (!builtin && e->namesEdited))) {
        const char *s = recordField(e, field);
        // A blank name counts as not given and falls through to the built-in one, field by field.
        if (s[0])
            return s;
    }
    return builtinField(dbTeamResolveUser(team), field);
}

// Four kinds fold onto two fields: 0 and 1 give the English name, 2 and 3 the code. An unknown
// kind is read as 0.
const char *dbTeamName(int team, int kind, int builtin)
{
    if (kind < 0 || kind > 3)
        kind = 0;
    return dbTeamNameByField(team, kind < 2 ? 1 : 2, builtin);
}

static void copyText(char *dst, size_t cap, const char *src)
{
    // Clearing the whole field leaves no remains of a longer old name and supplies the final 0,
    // since at most cap - 1 bytes are copied. A null source just empties the field.
    std::memset(dst, 0, cap);
    if (src)
        std::strncpy(dst, src, cap - 1);
}

int dbTeamNameSet(int team, int field, const char *text)
{
    EditTeamRecord *e = dbEditTeamRecord(team);
    if (!e || !text)
        return 0;
    switch (field) {
    case 0: copyText(e->localName, sizeof e->localName, text); break;
    case 1: copyText(e->englishName, sizeof e->englishName, text); break;
    case 2: copyText(e->code, sizeof e->code, text); break;
    case 3: copyText(e->shortName, sizeof e->shortName, text); break;
    default: return 0;
    }
    // One flag covers all four names: after setting only the code, the other three are read from
    // the record as well, and blank ones fall back to the image. A bad field returns earlier and
    // leaves the flag alone.
    e->namesEdited = 1;
    return 1;
}

// The count is 0 exactly when the returned pointer is null, so a caller can loop on it without a
// test of its own.
const TeamNameRow *dbTeamNameTable(int *count)
{
    if (count)
        *count = s_db.nameRows ? DB_NAME_ROW_COUNT : 0;
    return s_db.nameRows;
}

const CountryRow *dbCountryTable(int *count)
{
    if (count)
        *count = s_db.countries ? DB_COUNTRY_ROW_COUNT : 0;
    return s_db.countries;
}

const char *dbCountryCode(int country)
{
    if (!s_db.countries || country < 0 || country >= DB_COUNTRY_ROW_COUNT)
        return "";
    return dbText(s_db.countries[country].codeText);
}

int dbTeamCountry(int team)
{
    const TeamInfoRow *r = dbImageTeam(dbTeamResolveUser(team));
    return r ? r->country : 0;
}

// A stadium id out of range in the record is skipped in favour of the image row, and 255 is the
// answer when that has no valid one either.
int dbTeamStadium(int team, int builtin)
{
    EditTeamRecord *e = dbEditTeamRecord(team);
    if (e && !builtin && e->stadium < DB_STADIUM_COUNT)
        return e->stadium;
    const TeamInfoRow *r = dbImageTeam(dbTeamResolveUser(team));
    return (r && r->stadium < DB_STADIUM_COUNT) ? r->stadium : 255;
}

// The record's raw value, with neither the range test nor the fallback of dbTeamStadium.
int optEditTeamStadium(int team)
{
    EditTeamRecord *e = dbEditTeamRecord(team);
    return e ? e->stadium : 255;
}

int dbTeamRating(int team)
{
    const TeamInfoRow *r = dbImageTeam(dbTeamResolveUser(team));
    // Without a row the rating is a middling 50 rather than 0.
    return r ? r->rating : 50;
}

int dbTeamHomeVenueCode(int team)
{
    const TeamInfoRow *r = dbImageTeam(dbTeamResolveUser(team));
    return r ? r->venueCode : 0;
}

uint32_t dbTeamStandCode(int team)
{
    // Ids above the edit teams get this fixed code without a look at the image; only the user
    // teams go on to their source's row. A missing row gives the same code.
    if (team > DB_EDIT_TEAM_LAST && !isUserTeam(team))
        return 2u << 24;
    const TeamInfoRow *r = dbImageTeam(dbTeamResolveUser(team));
    return r ? r->standCode : 2u << 24;
}

int dbTeamColours(int team, int builtin)
{
    EditTeamRecord *e = dbEditTeamRecord(team);
    // The record's value is used whether or not coloursChanged is set, unlike the names, which
    // wait for namesEdited. The record must therefore hold the right colours even for an unedited
    // team.
    if (e && !builtin)
        return e->colours;
    const TeamInfoRow *r = dbImageTeam(dbTeamResolveUser(team));
    return r ? r->colours : 0;
}

void dbTeamColoursSet(int team, int value, int reset)
{
    EditTeamRecord *e = dbEditTeamRecord(team);
    if (!e)
        return;
    if (reset) {
        // Must ask for the built-in value: without the 1 the call would return the record's own
        // colours and the reset would change nothing.
        e->colours = uint8_t(dbTeamColours(team, 1));
        e->coloursChanged = 0;
    } else {
        e->colours = uint8_t(value);
        e->coloursChanged = 1;
    }
}

static bool ownEmblem(int team)
{
    return (team >= 0 && team <= 63) || (team >= 202 && team <= 215) || (team >= 221 && team <= 281);
}

// A team with an edit record uses the emblem id stored there, so the ranges below matter only for
// the others. Teams 216-220 move to 488-492.
int dbTeamEmblemId(int team)
{
    if (EditTeamRecord *e = dbEditTeamRecord(team))
        return e->emblemId;
    if (ownEmblem(team))
        return team;
    if (team >= 216 && team <= 220)
        return team + 272;
    return DB_EMBLEM_UNKNOWN;
}

// Differs from dbTeamEmblemId in reading kitEmblemId and in having no emblem for teams 216-220.
int dbTeamEmblemIdAlt(int team)
{
    if (EditTeamRecord *e = dbEditTeamRecord(team))
        return e->kitEmblemId;
    if (ownEmblem(team))
        return team;
    return DB_EMBLEM_UNKNOWN;
}

int dbTeamEmblemDesign(int team)
{
    EditTeamRecord *e = dbEditTeamRecord(team);
    return e ? e->flagPattern : 0;
}

// Points into the option data, so the caller's writes take effect at once and set no change flag.
// Teams without an edit record get null, as does any n but 0 and 1.
uint32_t *dbTeamEmblemColour(int team, int n)
{
    EditTeamRecord *e = dbEditTeamRecord(team);
    if (!e || n < 0 || n > 1)
        return nullptr;
    return &e->flagColour[n];
}

int dbTeamKitEdited(int team)
{
    EditTeamRecord *e = dbEditTeamRecord(team);
    TeamKitMarks *m = dbTeamKitMarks(team);
    if (!e)
        return 0;
    // The marks are looked up separately and may be null, hence the test before initialised is
    // read.
    return e->coloursChanged || e->emblemDiffers[0] || e->emblemDiffers[1] || (m && m->initialised);
}

int dbTeamDataEdited(int team)
{
    EditTeamRecord *e = dbEditTeamRecord(team);
    if (!e)
        return 0;
    return e->namesEdited || e->stadiumChanged || dbTeamKitEdited(team);
}

int dbTeamFlagPattern(int team) { return dbTeamEmblemDesign(team); }

void dbTeamFlagPatternSet(int team, int pattern)
{
    // Patterns run from 0 to 11; anything else is stored as 0, tested before the cast so that 256
    // + 3 does not pass as 3.
    if (EditTeamRecord *e = dbEditTeamRecord(team))
        e->flagPattern = uint8_t((pattern < 0 || pattern >= 12) ? 0 : pattern);
}

uint32_t *dbTeamFlagColour(int team, int n) { return dbTeamEmblemColour(team, n); }

// ---------------------------------------------------------------------------
// Kits and emblems
// ---------------------------------------------------------------------------

TeamUniformEdit *dbTeamUniformEdit(int team)
{
    // Indexed like dbEditTeamRecord, edit teams first and user teams behind them, so the two
    // arrays must stay in step.
    OptionData *o = optData();
    if (!o)
        return nullptr;
    if (isEditTeam(team))
        return &o->s.uniforms[team - DB_EDIT_TEAM_FIRST];
    if (isUserTeam(team))
        return &o->s.uniforms[DB_EDIT_TEAM_COUNT + team - DB_USER_TEAM_A];
    return nullptr;
}

TeamUniformEdit *dbEditUniformRecord(int team) { return dbTeamUniformEdit(team); }

const TeamUniform *dbTeamUniformRecord(int team)
{
    // These two teams wear team 53's uniform. The swap comes before both lookups, so it holds for
    // the edited and the built-in record alike.
    if (team == 212 || team == 213)
        team = 53;
    if (TeamUniformEdit *u = dbTeamUniformEdit(team))
        return &u->base;
    // A user team gets this far only when there is no option data, since otherwise its own uniform
    // record was returned above.
    if (isUserTeam(team))
        team = dbTeamResolveUser(team);
    if (!s_db.uniforms || team < 0 || team >= DB_TEAM_COUNT)
        return nullptr;
    return &s_db.uniforms[team];
}

// The part decides the type behind the pointer: 0 and 2 the whole record, 1 the marks, 3 the first
// entry, 4 the first colours. Part 1 is null for a team without an edit record, even though its
// uniform exists.
const void *dbTeamUniform(int team, int part)
{
    const TeamUniform *u = dbTeamUniformRecord(team);
    if (!u)
        return nullptr;
    switch (part) {
    case 0:
    case 2: return u;
    case 1: return dbTeamKitMarks(team);
    case 3: return &u->entry[0];
    case 4: return &u->colours[0];
    default: return nullptr;
    }
}

const TeamKitEntry *dbTeamKitEntry(int team, int kit, int f)
{
    const TeamUniform *u = dbTeamUniformRecord(team);
    // Both numbers are limited to 0 and 1 before dbKitEntryIndex combines them into the place in
    // the array.
    if (!u || kit < 0 || kit > 1 || f < 0 || f > 1)
        return nullptr;
    return &u->entry[dbKitEntryIndex(kit, f)];
}

const TeamKitColours *dbTeamKitColours(int team, int kit, int f)
{
    const TeamUniform *u = dbTeamUniformRecord(team);
    if (!u || kit < 0 || kit > 1 || f < 0 || f > 1)
        return nullptr;
    return &u->colours[dbKitEntryIndex(kit, f)];
}

// Does not return null: a bad source or an unbound image yields a shared row of zeros, so callers
// may read the result directly.
const KitColourRow *dbKitColourRow(int source)
{
    static const KitColourRow zero = {};
    if (!s_db.kitTable || source < 0 || source >= DB_KIT_TABLE_ROWS)
        return &zero;
    return &s_db.kitTable[source];
}

// Here n is the plain array index 0-3, not the kit and f pair of dbTeamKitEntry. The entry can be
// written, and only edit and user teams have one.
TeamKitEntry *dbEditKitEntry(int team, int n)
{
    TeamUniformEdit *u = dbTeamUniformEdit(team);
    if (!u || n < 0 || n > 3)
        return nullptr;
    return &u->base.entry[n];
}

TeamKitMarks *dbTeamKitMarks(int team)
{
    TeamUniformEdit *u = dbTeamUniformEdit(team);
    return u ? &u->marks : nullptr;
}

TeamImageMark *dbTeamImageMark(int team, int k)
{
    TeamKitMarks *m = dbTeamKitMarks(team);
    if (!m || k < 0 || k > 1)
        return nullptr;
    return &m->image[k];
}

SmallImage *dbSmallImageRecord(int n)
{
    OptionData *o = optData();
    if (!o || n < 0 || n >= OPT_SMALL_IMAGES)
        return nullptr;
    return &o->s.smallImages[n];
}

EditEmblemImage *dbEmblemImageBySlot(int slot)
{
    OptionData *o = optData();
    if (!o || slot < 0 || slot >= OPT_EMBLEM_IMAGES)
        return nullptr;
    return &o->s.emblems[slot];
}

// Two id ranges share one array of images: the 64 edit ids take slots 0-63 and the four user ids
// slots 64-67. Built-in emblem ids have no image here and give null.
EditEmblemImage *dbEmblemImage(int emblemId)
{
    if (emblemId >= DB_EMBLEM_EDIT_FIRST && emblemId < DB_EMBLEM_EDIT_FIRST + 64)
        return dbEmblemImageBySlot(emblemId - DB_EMBLEM_EDIT_FIRST);
    if (emblemId >= DB_EMBLEM_USER_FIRST && emblemId < DB_EMBLEM_USER_FIRST + 4)
        return dbEmblemImageBySlot(64 + emblemId - DB_EMBLEM_USER_FIRST);
    return nullptr;
}

// The palette can be written and belongs to the option data. Null means the id is not an editable
// emblem or no option data is loaded.
uint32_t *dbEmblemPalette(int emblemId)
{
    EditEmblemImage *i = dbEmblemImage(emblemId);
    return i ? i->palette : nullptr;
}

uint8_t *dbEmblemPixels(int emblemId)
{
    EditEmblemImage *i = dbEmblemImage(emblemId);
    return i ? i->pixels : nullptr;
}

int dbEmblemHasColours(const EditEmblemImage *img) { return img && img->header[1] != 0; }

int dbBibKitsActive(int gameMode)
{
    OptionData *o = optData();
    // The flag counts only in game mode 10; in other modes it has no effect.
    return gameMode == 10 && o && o->s.bibFlag;
}

// ---------------------------------------------------------------------------
// Static team tables
// ---------------------------------------------------------------------------

static int tableRow(int team)
{
    // User teams get the default row, not their source team's, in contrast to the name, rating and
    // colour lookups. The result is a valid row for every id, so the callers below index without
    // another check.
    if (team < 0 || team >= DB_TEAM_COUNT || team == 209 || team == 210 || isUserTeam(team))
        return DB_ROW_DEFAULT;
    return team;
}

const FormationRecord *dbFormationRecord(int team, int strategySlot)
{
    if (!s_db.formations)
        return nullptr;
    int row = tableRow(team);
    // Slot 1 of the five listed teams has its own record behind the default one: team 108 is
    // second in the list, so it reads DB_FORMATION_DEFAULT + 2. Other teams use the same record
    // for every slot.
    if (row != int(DB_ROW_DEFAULT) && strategySlot == 1)
        for (int i = 0; i < 5; i++)
            if (g_dbAltFormationTeams[i] == team)
                return &s_db.formations[DB_FORMATION_DEFAULT + 1 + i];
    // The formation table keeps its default in a different row from the other team tables, so the
    // row number has to be translated.
    return &s_db.formations[row == int(DB_ROW_DEFAULT) ? int(DB_FORMATION_DEFAULT) : row];
}

const TeamLevelRow *dbTeamLevelRow(int team)
{
    return s_db.levelRows ? &s_db.levelRows[tableRow(team)] : nullptr;
}

// Null only while no image is bound. An unknown team gets the default row, so a non-null result
// does not prove that the team exists.
const TacticRow *dbTacticRow(int team)
{
    return s_db.tacticRows ? &s_db.tacticRows[tableRow(team)] : nullptr;
}

const TeamStyleRow *dbTeamStyleRow(int team)
{
    return s_db.styleRows ? &s_db.styleRows[tableRow(team)] : nullptr;
}

const OfficialRecord *dbOfficialRecord(int index)
{
    if (!s_db.officials || index < 0 || index >= DB_OFFICIAL_COUNT)
        return nullptr;
    return &s_db.officials[index];
}

TeamPlanRecord *dbTeamPlanRecord(int team)
{
    // An override set without a plan falls through, and the team then uses its plan from the
    // option data together with the overriding record.
    if (team == DB_USER_TEAM_B && s_planOverride)
        return s_planOverride;
    OptionData *o = optData();
    if (!o)
        return nullptr;
    // Plans are indexed by the team id itself, from 0 on, and not from DB_EDIT_TEAM_FIRST as the
    // edit records are. The user teams' plans start at 202.
    if (team >= 0 && team <= DB_EDIT_TEAM_LAST)
        return &o->s.plans[team];
    if (isUserTeam(team))
        return &o->s.plans[202 + team - DB_USER_TEAM_A];
    return nullptr;
}
