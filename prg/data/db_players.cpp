// Players, names, the name table and squads.
#include <cstring>

#include "prg/data/db_internal.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"

namespace {

// Resolves player and squad ids to records, names and shirt numbers. Data comes from the editable
// option data, the database image and a name table bound at run time; lookups with copy or kind 0
// try the editable side first and fall back to the image. A record's own name wins over the name
// table, which is consulted only when that name is empty. The edit functions write straight into
// the editable records, so later lookups see the change at once. Names returned as char text
// mostly sit in static buffers that the next call overwrites.
const NameTableHeader *s_ntHdr;
const NameTableEntry  *s_ntEntries;

// The record returned for unknown ids: an ordinary midfielder with middling
// values, so that nothing reading it divides by or subtracts from zero.
PlayerRecord makeDefaultRecord()
{
    // Zeroing leaves both names empty and the call name at 0, which means none rather than the
    // name table's.
    PlayerRecord r = {};
    for (int k = 0; k < 30; k++)
        dbAbilitySet(&r.attr, k, dbAbilityIsNarrow(k) ? 4 : 50);
    dbFieldSet(&r.attr, DB_F_POSITION, 5);
    dbPlayerCanPlayClassSet(&r.attr, 5, 1);
    dbFieldSet(&r.attr, DB_F_HEIGHT, 180 - 148);
    dbFieldSet(&r.attr, DB_F_WEIGHT, 75);
    dbFieldSet(&r.attr, DB_F_AGE, 25 - 15);
    dbFieldSet(&r.attr, DB_F_ACROBATICS, 50);
    dbFieldSet(&r.attr, DB_F_BODY_CHARGE, 50);
    dbFieldSet(&r.attr, DB_F_CATCHING, 50);
    dbFieldSet(&r.attr, DB_F_FEINT, 50);
    dbFieldSet(&r.attr, DB_F_JUGGLING, 50);
    return r;
}

// Built during static initialisation; the ability field table it reads has constant initialisers,
// so it is ready by then whatever the order of the source files.
const PlayerRecord s_defaultRecord = makeDefaultRecord();

bool isUserTeam(int team) { return team == DB_USER_TEAM_A || team == DB_USER_TEAM_B; }
bool isEditTeam(int team) { return team >= DB_EDIT_TEAM_FIRST && team <= DB_EDIT_TEAM_LAST; }
bool isCreated(int id) { return id >= DB_CREATED_FIRST && id < DB_CREATED_FIRST + DB_CREATED_COUNT; }

}  // namespace

// ---------------------------------------------------------------------------
// UTF-8 / UTF-16 (the basic plane; other characters become '?')
// ---------------------------------------------------------------------------

void dbUtf16ToUtf8(const uint16_t *src, int units, char *out, int outSize)
{
    if (!out || outSize <= 0)
        return;
    int o = 0;
    // A zero unit ends the text early, and a null source gives an empty string.
    for (int i = 0; src && i < units && src[i]; i++) {
        uint32_t c = src[i];
        // Each half of a surrogate pair is replaced by itself, so one character outside the basic
        // plane becomes two question marks.
        if (c >= 0xd800 && c <= 0xdfff)
            c = '?';
        char buf[3];
        int n;
        if (c < 0x80) {
            buf[0] = char(c);
            n = 1;
        } else if (c < 0x800) {
            buf[0] = char(0xc0 | (c >> 6));
            buf[1] = char(0x80 | (c & 0x3f));
            n = 2;
        } else {
            // For example 0x3042 becomes the bytes e3 81 82.
            buf[0] = char(0xe0 | (c >> 12));
            buf[1] = char(0x80 | ((c >> 6) & 0x3f));
            buf[2] = char(0x80 | (c & 0x3f));
            n = 3;
        }
        // A character is written whole or not at all, and one byte is kept for the terminator: a
        // 4-byte buffer takes one 3-byte character.
        if (o + n >= outSize)
            break;
        std::memcpy(out + o, buf, size_t(n));
        o += n;
    }
    out[o] = 0;
}

void dbUtf8ToUtf16(const char *src, uint16_t *out, int units)
{
    if (!out || units <= 0)
        return;
    // Clearing the whole slot pads the unused units and supplies the terminator, because the loop
    // below never fills the last unit. A 16-unit slot thus keeps 15.
    std::memset(out, 0, size_t(units) * 2);
    const unsigned char *s = reinterpret_cast<const unsigned char *>(src ? src : "");
    int o = 0;
    while (*s && o < units - 1) {
        uint32_t c = *s++;
        int more = 0;
        // Four-byte characters do not fit one unit. The -1 makes the step below skip their
        // continuation bytes, so one such character gives a single question mark.
        if (c >= 0xf0) {
            c = '?';
            more = -1;
        } else if (c >= 0xe0) {
            c &= 0x0f;
            more = 2;
        } else if (c >= 0xc0) {
            c &= 0x1f;
            more = 1;
        } else if (c >= 0x80) {
            c = '?';
        }
        if (more < 0) {
            while ((*s & 0xc0) == 0x80)
                s++;
        }
        for (int i = 0; i < more; i++) {
            // The byte that breaks a sequence is not consumed and is decoded next as a character
            // of its own. The terminator also fails this test, so a cut-off sequence cannot run
            // past the end of the text.
            if ((*s & 0xc0) != 0x80) {
                c = '?';
                break;
            }
            c = (c << 6) | (*s++ & 0x3f);
        }
        out[o++] = uint16_t(c);
    }
}

const char *dbShortNameToUtf8(const uint16_t *name)
{
    // Room for twelve units of three bytes and a terminator. The buffer is static, so copy the
    // result before calling again.
    static char buf[12 * 3 + 1];
    dbUtf16ToUtf8(name, 12, buf, sizeof buf);
    return buf;
}

int dbUtf8ToShortName(uint16_t *dest, const char *text)
{
    if (!dest || !text)
        return 0;
    // Twelve units, all of which may be used: convert into a wider buffer.
    uint16_t tmp[13];
    dbUtf8ToUtf16(text, tmp, 13);
    // A twelve-character name fills the slot and leaves no terminator, so readers must stop at
    // twelve units, as dbShortNameToUtf8 does.
    std::memcpy(dest, tmp, 24);
    return 1;
}

// ---------------------------------------------------------------------------
// Name table
// ---------------------------------------------------------------------------

int dbNameTableBind(const uint8_t *bytes, size_t size)
{
    // Cleared first, so a failed bind also drops the table bound before it.
    s_ntHdr = nullptr;
    s_ntEntries = nullptr;
    // Header and entries are read in place through pointers, which is why the bytes must be
    // 4-aligned.
    if (!bytes || size < sizeof(NameTableHeader) || reinterpret_cast<uintptr_t>(bytes) % 4)
        return 0;
    const NameTableHeader *h = reinterpret_cast<const NameTableHeader *>(bytes);
    if (std::memcmp(h->magic, "TLNT", 4))
        return 0;
    size_t want = sizeof(NameTableHeader) + size_t(h->clubPlayers + h->otherPlayers) * sizeof(NameTableEntry);
    if (size != want)
        return 0;
    // The table is not copied: the caller's bytes must stay in place and unchanged while it is
    // bound.
    s_ntHdr = h;
    s_ntEntries = reinterpret_cast<const NameTableEntry *>(bytes + sizeof(NameTableHeader));
    return 1;
}

static const NameTableEntry *nameEntry(int id)
{
    if (!s_ntHdr)
        return nullptr;
    // Club players come first in the table and the others follow without a gap. With 4000 club
    // players, id 5003 is entry 4000 + 5003 - 5001 = 4002.
    int i = -1;
    if (id >= 1 && id <= s_ntHdr->clubPlayers)
        i = id - 1;
    else if (id >= DB_OTHER_PLAYER_BASE && id < DB_OTHER_PLAYER_BASE + s_ntHdr->otherPlayers)
        i = s_ntHdr->clubPlayers + id - DB_OTHER_PLAYER_BASE;
    return i < 0 ? nullptr : &s_ntEntries[i];
}

// The second argument is not read here, nor in the two lookups below: one table serves whatever
// kind is asked for.
const uint16_t *dbNameTableName(int id, int)
{
    const NameTableEntry *e = nameEntry(id);
    return e ? e->name : nullptr;
}

const char *dbNameTableShirtName(int id, int)
{
    const NameTableEntry *e = nameEntry(id);
    return e ? e->shirtName : nullptr;
}

int dbNameTableCallNameId(int id, int)
{
    const NameTableEntry *e = nameEntry(id);
    return e ? e->callNameId : 0;
}

// ---------------------------------------------------------------------------
// Player records
// ---------------------------------------------------------------------------

PlayerRecord *dbCreatedPlayer(int n)
{
    OptionData *o = optData();
    if (!o || n < 0 || n >= DB_CREATED_COUNT)
        return nullptr;
    return &o->s.created[n];
}

// The user teams' own players: ids 28768-28799 are team 289's record
// slots 0-31, 28800-28831 team 290's.
static PlayerRecord *userTeamPlayer(int id)
{
    if (id < DB_USER_PLAYER_FIRST || id >= DB_USER_PLAYER_FIRST + 64)
        return nullptr;
    // Id 28805 gives n = 37, which is slot 5 of team 290.
    int n = id - DB_USER_PLAYER_FIRST;
    UserTeamRecord *u = dbUserTeam(DB_USER_TEAM_A + n / 32);
    return u ? &u->players[n % 32] : nullptr;
}

PlayerRecord *dbPlayerRecordEdit(int id)
{
    if (isCreated(id))
        return dbCreatedPlayer(id - DB_CREATED_FIRST);
    if (PlayerRecord *u = userTeamPlayer(id))
        return u;
    OptionData *o = optData();
    // dbPlayerIndex only decides whether the id exists; the option array itself is indexed by id -
    // 1.
    if (!o || id < 1 || id > OPT_PLAYER_COUNT || dbPlayerIndex(id) < 0)
        return nullptr;
    return &o->s.players[id - 1];
}

const PlayerRecord *dbPlayerRecord(int id, int, int copy)
{
    // A created player has one record whatever copy asks for, and a missing one gives null without
    // trying the image.
    if (isCreated(id))
        return dbCreatedPlayer(id - DB_CREATED_FIRST);
    if (const PlayerRecord *u = userTeamPlayer(id))
        return u;
    // Copy 0 prefers the editable record and falls through to the image when there is none; other
    // values skip the edits.
    if (copy == 0)
        if (const PlayerRecord *r = dbPlayerRecordEdit(id))
            return r;
    return dbImagePlayer(id);
}

const PlayerRecord *dbDefaultPlayerRecord() { return &s_defaultRecord; }

const PlayerRecord *dbPlayerRecordOrDefault(int id, int copy)
{
    const PlayerRecord *r = dbPlayerRecord(id, 0, copy);
    return r ? r : &s_defaultRecord;
}

// Neither block lookup returns null: unknown ids get the default record's attributes, so callers
// must use dbPlayerIsEmpty to tell a real player.
const PlayerAttrBlock *dbPlayerAttrBlock(int id) { return &dbPlayerRecordOrDefault(id, 0)->attr; }
const PlayerAttrBlock *dbPlayerAttrBlock2(int id) { return &dbPlayerRecordOrDefault(id, 1)->attr; }

int dbPlayerIsEmpty(int id)
{
    if (id == 0 || dbCareerPlaceholder(id))
        return 1;
    const PlayerRecord *r = dbPlayerRecord(id, 0, 0);
    if (!r)
        return 1;
    // A player with a record still counts as empty when neither the record nor the name table
    // names him.
    if (r->name[0])
        return 0;
    const uint16_t *n = dbNameTableName(id, 0);
    return !(n && n[0]);
}

static const char *nameOf(const PlayerRecord *r, int id, int kind)
{
    // Shared by dbPlayerName and dbPlayerNameRaw, so fetching a second name overwrites the first.
    static char buf[16 * 3 + 1];
    buf[0] = 0;
    if (!r)
        return buf;
    // Kind 4 keeps to the record's own name. For other kinds a table miss passes null to the
    // converter, which yields an empty string.
    if (r->name[0])
        dbUtf16ToUtf8(r->name, 16, buf, sizeof buf);
    else if (kind != 4)
        dbUtf16ToUtf8(dbNameTableName(id, kind), 16, buf, sizeof buf);
    return buf;
}

const char *dbPlayerName(int id, int kind) { return nameOf(dbPlayerRecord(id, 0, 0), id, kind); }
const char *dbPlayerNameRaw(int id, int kind) { return nameOf(dbPlayerRecord(id, 0, 1), id, kind); }

const uint16_t *dbPlayerNameUtf16(int id, int form)
{
    const PlayerRecord *r = dbPlayerRecord(id, 0, 0);
    if (!r)
        return nullptr;
    if (r->name[0] || form == 4)
        return r->name;
    const uint16_t *n = dbNameTableName(id, form);
    // Falling back to the record's empty name means null is returned only when the player has no
    // record.
    return n ? n : r->name;
}

static const char *shirtOf(const PlayerRecord *r, int id, int kind)
{
    static char buf[17];
    buf[0] = 0;
    if (!r)
        return buf;
    const char *src = r->shirtName;
    if (!src[0] && kind != 4) {
        const char *t = dbNameTableShirtName(id, kind);
        if (t)
            src = t;
    }
    // The 16 source bytes may all be text, so the terminator is added in the 17th.
    std::memcpy(buf, src, 16);
    buf[16] = 0;
    return buf;
}

const char *dbPlayerShirtName(int id, int kind) { return shirtOf(dbPlayerRecord(id, 0, 0), id, kind); }
const char *dbPlayerShirtName2(int id, int kind) { return shirtOf(dbPlayerRecord(id, 0, 1), id, kind); }

const uint16_t *dbPlayerCallNameRef(int id, int kind)
{
    const PlayerRecord *r = dbPlayerRecord(id, 0, 0);
    if (!r)
        return nullptr;
    // 0xffff defers to the name table. If that has no entry, the reference to 0xffff itself is
    // returned and dbPlayerCallNameId turns it into 0.
    if (kind != 4 && r->callNameId == 0xffff) {
        const NameTableEntry *e = nameEntry(id);
        if (e)
            return &e->callNameId;
    }
    return &r->callNameId;
}

int dbPlayerCallNameId(int id, int kind)
{
    const uint16_t *p = dbPlayerCallNameRef(id, kind);
    if (!p || *p == 0xcdcd || *p == 0xffff)
        return 0;
    return *p;
}

int dbPlayerNameForm(const PlayerRecord *rec) { return rec ? rec->nameForm : 0; }

int dbPlayerNameStore(int id, const char *utf8)
{
    PlayerRecord *r = dbPlayerRecordEdit(id);
    if (!r || !utf8)
        return 0;
    // Storing an empty string clears the record's name, which brings the name table's back for
    // kinds other than 4.
    dbUtf8ToUtf16(utf8, r->name, 16);
    return 1;
}

int dbPlayerShirtNameStore(int id, const char *bytes16)
{
    PlayerRecord *r = dbPlayerRecordEdit(id);
    if (!r || !bytes16)
        return 0;
    // Reads 16 bytes whatever the text length, so the caller's buffer must be at least that long.
    std::memcpy(r->shirtName, bytes16, 16);
    return 1;
}

// The name stores above leave this flag alone; a caller that wants an edit marked must set it
// here.
void dbPlayerNamesEditedSet(int id, int flag)
{
    if (PlayerRecord *r = dbPlayerRecordEdit(id))
        r->namesEdited = uint8_t(flag);
}

// ---------------------------------------------------------------------------
// Squads
// ---------------------------------------------------------------------------

int dbSquadSize(int team)
{
    if (team < 0 || team >= DB_TEAM_COUNT)
        return 0;
    if (isEditTeam(team) || team == 210 || (team >= 283 && team <= 290))
        return DB_SQUAD_MAX;
    if (team == 212)
        return 0;
    return DB_NATION_SQUAD;
}

// Callers check the slot against the squad first; only the nations' shorter rows are tested here.
// Null means the team has no editable squad, and readers then turn to the image.
static uint16_t *editableSquadEntry(int team, int slot)
{
    if (UserTeamRecord *u = dbUserTeam(team))
        return &u->squad[slot];
    OptionData *o = optData();
    if (!o)
        return nullptr;
    if (team >= 0 && team < DB_NATION_COUNT && slot < DB_NATION_SQUAD)
        return &o->s.nationSquads[team][slot];
    if (isEditTeam(team))
        return &o->s.editSquads[team - DB_EDIT_TEAM_FIRST][slot];
    return nullptr;
}

static uint8_t *editableNumberEntry(int team, int slot)
{
    if (UserTeamRecord *u = dbUserTeam(team))
        return &u->numbers[slot];
    OptionData *o = optData();
    if (!o)
        return nullptr;
    if (team >= 0 && team < DB_NATION_COUNT && slot < DB_NATION_SQUAD)
        return &o->s.nationNumbers[team][slot];
    if (isEditTeam(team))
        return &o->s.editNumbers[team - DB_EDIT_TEAM_FIRST][slot];
    return nullptr;
}

// Slots a squad answers for: national teams and teams 212 and 213 keep
// 23-entry squads (212's size is 0, but its slots still read).
static int slotLimit(int team)
{
    if ((team >= 0 && team < DB_NATION_COUNT) || team == 212 || team == 213)
        return DB_NATION_SQUAD;
    return dbSquadSize(team);
}

int dbSquadPlayerId(int team, int slot, int kind)
{
    if (slot < 0 || slot >= slotLimit(team))
        return 0;
    // User teams read their editable record whatever kind is asked for.
    if (kind == 0 || isUserTeam(team))
        if (uint16_t *e = editableSquadEntry(team, slot))
            return *e;
    const uint16_t *row = dbImageSquadRow(team);
    return row ? row[slot] : 0;
}

int dbSquadPlayerRow(int team, int kind, const uint16_t **row)
{
    // An editable squad's slots are one array, so its first entry leads the
    // others; the squads with fewer slots (the nations) stop at the limit.
    const uint16_t *r = nullptr;
    if (kind == 0 || isUserTeam(team))
        r = editableSquadEntry(team, 0);
    *row = r ? r : dbImageSquadRow(team);
    // The limit is returned even when the row is null, so callers must test both before indexing.
    return slotLimit(team);
}

// Yields the slot's shirt number less one, not a player id, and 0xff for an empty slot or no
// number.
int dbSquadPlayerChecked(int team, int slot, int kind)
{
    int id = dbSquadPlayerId(team, slot, kind);
    if (dbPlayerIsEmpty(id))
        return 0xff;
    int n = 0xff;
    int list = team == 53 ? 0 : team == 54 ? 1 : team == 212 ? 2 : team == 213 ? 3 : -1;
    const uint8_t *def = dbImageDefaultNumbers(list);
    // For kinds 1 and 2 these four teams' default lists take precedence over the other number
    // sources.
    if ((kind == 1 || kind == 2) && def && slot < DB_NATION_SQUAD) {
        n = def[slot];
    } else if (uint8_t *e = (kind == 0 || isUserTeam(team)) ? editableNumberEntry(team, slot) : nullptr) {
        n = *e;
    } else if (const uint8_t *row = dbImageNumberRow(team)) {
        n = row[slot];
    }
    // Stored 0-98 stand for shirts 1-99; anything above counts as no number.
    return n > 98 ? 0xff : n;
}

const char *dbSquadPlayerName(int team, int slot, int kind)
{
    return dbPlayerName(dbSquadPlayerId(team, slot, kind), dbTeamKind(team));
}

const PlayerAttrBlock *dbSquadPlayerAttrBlock(int team, int slot, int kind)
{
    return dbPlayerAttrBlock(dbSquadPlayerId(team, slot, kind));
}

int dbSquadSlotEmpty(int team, int slot, int kind) { return dbPlayerIsEmpty(dbSquadPlayerId(team, slot, kind)); }

int dbSquadSlotOfKind(int player, int team, int kind)
{
    // Id 0 marks an empty slot, so searching for it would match the first gap.
    if (player <= 0)
        return 0xff;
    // Uses the squad size, not the slot limit, so team 212 is never searched although its slots
    // can be read.
    int n = dbSquadSize(team);
    for (int s = 0; s < n; s++)
        if (dbSquadPlayerId(team, s, kind) == player)
            return s;
    return 0xff;
}

int dbSquadPlayerSet(int team, int slot, int player)
{
    // Player 0 is accepted and empties the slot. A player already in another slot is not looked
    // for, so keeping a squad free of duplicates is up to the caller.
    if (slot < 0 || slot >= dbSquadSize(team) || player < 0 || player > 0xffff)
        return 0;
    uint16_t *e = editableSquadEntry(team, slot);
    if (!e)
        return 0;
    *e = uint16_t(player);
    return 1;
}

int dbSquadNumberSet(int team, int slot, int tableFlag, int number)
{
    if (slot < 0 || slot >= dbSquadSize(team))
        return 0;
    // Edit teams outside the number table belong to a running career,
    // whose data this layer does not hold.
    if (isEditTeam(team) && tableFlag != 1)
        return 0;
    // The number is stored less one, as it is read back; outside 0-98 it becomes 0xff, no number.
    uint8_t *e = editableNumberEntry(team, slot);
    if (!e)
        return 0;
    *e = uint8_t((number < 0 || number > 98) ? 0xff : number);
    return 1;
}
