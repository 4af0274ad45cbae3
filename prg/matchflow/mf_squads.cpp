// Squad building: the fixture's two squads from the player database into
// MatchSquadIds and the 64 MatchPlayerRecords (ids, names, shirt numbers,
// appearance, packed abilities and the pair values of every two team-mates).
#include "prg/matchflow/matchflow.h"

#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/data/db_player.h"
#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/matchflow/mf_pending.h"
#include "shell/shell_modes.h"

namespace {

enum : int32_t {
    DATA_KIND_SQUAD = 0,
    DATA_KIND_DEMO = 2,         // the squads the attract demos play with
    NAME_COPY = 45,             // bytes of the name copied (the 46th stays 0)
    SHIRT_NAME_COPY = 15,
    SHIRT_WORD = 6,             // the appearance word whose first byte is the number
    NUMBER_ABILITY_WORD = 9,    // the ability word whose top byte is the number
    CAREER_GAME = 4,
};
enum : uint8_t { NO_MINUTE = 255 };

bool carriesOver(uint32_t gameMode) { return gameMode == 1 || gameMode == 2 || gameMode == CAREER_GAME; }

// At most n bytes of a UTF-8 text, cut back to the last whole character.
void utf8Copy(char *dst, const char *src, size_t n)
{
    if (!src)
        return;
    size_t len = strnlen(src, n);
    if (len == n)
        while (len > 0 && (uint8_t(src[len]) & 0xc0) == 0x80)
            len--;
    std::memcpy(dst, src, len);
}

// The re-packed words' fields: the database field, the bits of it taken,
// and where they go.
struct Repacked {
    DbField from;
    uint8_t width, word, shift;
};
const Repacked kRepacked[] = {
    {DB_F_FOOT, 1, 9, 0},        // the left-foot bit alone
    {DB_F_ACROBATICS, 7, 9, 10},
    {DB_F_FEINT, 7, 9, 17},
    {DB_F_JUGGLING, 7, 10, 0},
    {DB_F_BODY_CHARGE, 7, 10, 7},
    {DB_F_AGE, 5, 10, 21},
    {DB_F_HEIGHT, 6, 10, 26},
    {DB_F_CATCHING, 7, 11, 0},
};

void attributesCopy(MatchPlayerRecord &r, uint16_t p)
{
    const PlayerAttrBlock *b = carIsCareerMode() ? carGetPlayerRecord(p) : dbPlayerAttrBlock(p);
    if (!b)
        return;
    for (int w = 0; w < 9; w++)
        r.lookWords[w] = b->w[9 + w];
    mflPackedFieldsCopy(r.abilityWords, b->w);
    r.abilityWords[NUMBER_ABILITY_WORD] = (r.abilityWords[NUMBER_ABILITY_WORD] & 0x00ffffffu) |
                                          (uint32_t(r.shirtNumber) << 24);
    r.lookWords[SHIRT_WORD] = (r.lookWords[SHIRT_WORD] & ~0xffu) | r.shirtNumber;
    std::memcpy(r.baseAbilityWords, r.abilityWords, sizeof r.baseAbilityWords);
    r.heightCode = dbFieldGet(b, DB_F_HEIGHT) << 26;
    r.weightWord = dbFieldGet(b, DB_F_WEIGHT) << 3;
    r.celebrations = (dbFieldGet(b, DB_F_CELEB1) << 4) | (dbFieldGet(b, DB_F_CELEB2) << 11);
}

void recordBuild(int side, int slot)
{
    MatchPlayerRecord &r = mtPlayerRecords[side][slot];
    uint32_t bookings = r.carriedBookings, carried = r.carriedWord;
    // Everything else of the match starts clear: nobody is booked, sent
    // off, out of action or restricted before a match.  (The player
    // database holds no booking value to start from.)
    std::memset(&r, 0, sizeof r);
    if (carriesOver(gameSettings.matchType)) {
        r.carriedBookings = bookings;
        r.carriedWord = carried;
    }
    int team = matchSetup.teamId[side];
    uint16_t p = g_matchSquadIds[side][slot];
    // The user teams' own players are read by their ids as they stand.
    r.dbPlayerId = p;
    utf8Copy(r.name, dbPlayerName(p, dbTeamKind(team)), NAME_COPY);
    if (const char *shirt = dbPlayerShirtName(p))
        std::strncpy(r.shirtName, shirt, SHIRT_NAME_COPY);
    r.shirtNumber = uint8_t(dbSquadPlayerChecked(team, slot, DATA_KIND_SQUAD));
    r.present = 1;
    r.isEmpty = uint8_t(dbPlayerIsEmpty(p) ? 1 : 0);
    r.condition = 2;
    // Every registered member can play, on the pitch or from the bench.
    r.onPitch = p != 0;
    std::memset(r.markMinute, NO_MINUTE, sizeof r.markMinute);
    // An id of 0 names no player: the record keeps no abilities, so nothing
    // takes the empty entry for one.
    if (p)
        attributesCopy(r, p);
}

void pairValuesBuild(int side)
{
    for (int j = 0; j < MT_SQUAD_SLOTS; j++) {
        int a = g_matchSquadIds[side][j];
        for (int k = 0; k < MT_SQUAD_SLOTS; k++) {
            int b = g_matchSquadIds[side][k];
            int v = 0;
            if (a != b && a && b)
                v = gameSettings.matchType == CAREER_GAME ? carPlayerPairValue(a, b) : dbPlayerPairValue(a, b);
            mtPlayerRecords[side][j].pairValue[k] = uint8_t(v);
        }
    }
}

}  // namespace

void mflPackedFieldsCopy(uint32_t dst[12], const uint32_t src[18])
{
    // Words 0-8 are packed fields from end to end (abilities, skill and
    // position flags, styles and the match's own flag bits).
    for (int w = 0; w < 9; w++)
        dst[w] = src[w];
    for (const Repacked &f : kRepacked) {
        uint32_t mask = ((1u << f.width) - 1u) << f.shift;
        uint32_t v = ((src[f.from.word] >> f.from.shift) << f.shift) & mask;
        dst[f.word] = (dst[f.word] & ~mask) | v;
    }
}

void mflSquadIdSet(int32_t side, int32_t slot, uint16_t playerId)
{
    g_matchSquadIds[uint32_t(side) % 2][uint32_t(slot) % MT_SQUAD_SLOTS] = playerId;
}

void mflSquadIdsBuild()
{
    int kind = sysModeGet(0) == SYS_MODE_ATTRACT_DEMOS ? DATA_KIND_DEMO : DATA_KIND_SQUAD;
    for (int side = 0; side < 2; side++)
        for (int slot = 0; slot < MT_SQUAD_SLOTS; slot++)
            mflSquadIdSet(side, slot, uint16_t(dbSquadPlayerId(matchSetup.teamId[side], slot, kind)));
}

void mflSquadRecordsBuild()
{
    for (int side = 0; side < 2; side++) {
        for (int slot = 0; slot < MT_SQUAD_SLOTS; slot++)
            recordBuild(side, slot);
        pairValuesBuild(side);
    }
}

void mflBuildMatchSquads()
{
    mflSquadIdsBuild();
    mflSquadRecordsBuild();
}
