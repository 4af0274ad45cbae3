// Writes the database fuzz target's image seed: the smallest image the
// reader accepts that still has squads with players in them.
//
// The reader checks each section's size and bounds, not that sections stay
// apart, so every fixed table here shares one region as long as the kit
// table (the largest); the text pool spans that whole region too, so the
// name tables' offsets stay inside it.  Within the region the parts that
// carry data stay apart: the tables of text offsets first, then the squad
// ids, the shirt numbers, the players and the strings.  Two teams have
// players: nation 0 with three club players and club 202 with two of the
// other players, taken from the generated database so their attribute
// blocks are real ones.
//
//   build/fuzz/fuzz_db_make_seed fuzz/db/corpus/image
#include <cstdio>
#include <cstring>
#include <vector>

#include "prg/data/db_gen.h"
#include "prg/data/gamedb.h"

namespace {

constexpr int SEED_CLUB       = 3;     // players of nation 0, ids 1-3
constexpr int SEED_OTHER      = 2;     // players of club 202, ids 5001-5002
constexpr int SEED_OTHER_TEAM = 202;

enum : uint32_t {
    SEED_REGION      = DB_TEAM_COUNT * sizeof(TeamUniform),   // the largest section
    SEED_BASE        = sizeof(DbImageHeader),
    SEED_SQUADS      = SEED_BASE + DB_TEAM_COUNT * sizeof(TeamNameRow),
    SEED_NUMBERS     = SEED_SQUADS + DB_TEAM_COUNT * DB_SQUAD_MAX * 2,
    SEED_PLAYERS     = SEED_NUMBERS + DB_TEAM_COUNT * DB_SQUAD_MAX,
    SEED_TEXT        = SEED_PLAYERS + uint32_t(SEED_CLUB + SEED_OTHER) * sizeof(PlayerRecord),
    SEED_SIZE        = SEED_BASE + SEED_REGION,
};
static_assert(SEED_TEXT < SEED_SIZE - 64, "the strings must fit in the shared region");

struct Seed {
    std::vector<uint8_t> img;
    uint32_t             textEnd;   // next free byte of the strings
};

template <typename T>
T *at(Seed &s, uint32_t offset) { return reinterpret_cast<T *>(s.img.data() + offset); }

uint32_t addText(Seed &s, const char *text)
{
    size_t n = std::strlen(text) + 1;
    std::memcpy(s.img.data() + s.textEnd, text, n);
    uint32_t off = s.textEnd - SEED_BASE;
    s.textEnd += uint32_t(n);
    return off;
}

void setHeader(Seed &s)
{
    DbImageHeader *h = at<DbImageHeader>(s, 0);
    std::memcpy(h->magic, "TLDB", 4);
    h->version = DB_IMAGE_VERSION;
    h->clubPlayers = SEED_CLUB;
    h->otherPlayers = SEED_OTHER;
    h->seed = DB_GEN_DEFAULT_SEED;
    const uint32_t sizes[DB_SEC_COUNT] = {
        DB_TEAM_COUNT * sizeof(TeamInfoRow), DB_TEAM_COUNT * sizeof(TeamNameRow), SEED_REGION,
        DB_COUNTRY_ROW_COUNT * sizeof(CountryRow), DB_TEAM_COUNT * DB_SQUAD_MAX * 2,
        DB_TEAM_COUNT * DB_SQUAD_MAX, 4 * DB_NATION_SQUAD, uint32_t(SEED_CLUB + SEED_OTHER) * sizeof(PlayerRecord),
        DB_FORMATION_ROWS * sizeof(FormationRecord), DB_TEAM_ROWS * sizeof(TeamLevelRow),
        DB_TEAM_ROWS * sizeof(TacticRow), DB_TEAM_ROWS * sizeof(TeamStyleRow),
        DB_TEAM_COUNT * sizeof(TeamUniform), DB_STADIUM_COUNT * 4, 23 * 4,
        DB_OFFICIAL_COUNT * sizeof(OfficialRecord), DB_KIT_TABLE_ROWS * sizeof(KitColourRow)};
    for (uint32_t n = 0; n < DB_SEC_COUNT; n++)
        h->sections[n] = {SEED_BASE, sizes[n]};
    h->sections[DB_SEC_SQUADS].offset = SEED_SQUADS;
    h->sections[DB_SEC_NUMBERS].offset = SEED_NUMBERS;
    h->sections[DB_SEC_PLAYERS].offset = SEED_PLAYERS;
}

void setTeam(Seed &s, int team, const char *name, const char *code)
{
    TeamNameRow *r = at<TeamNameRow>(s, SEED_BASE) + team;
    r->localText = r->englishText = addText(s, name);
    r->codeText = addText(s, code);
    r->shortText = r->englishText;
}

// Copies generated player `id` into seed record `index`, as seed id `seedId`
// of `team`'s squad slot `slot`.
void setPlayer(Seed &s, const DbGenOutput &gen, int id, int index, int team, int slot, int seedId)
{
    const DbImageHeader *gh = reinterpret_cast<const DbImageHeader *>(gen.image.data());
    int genIndex = id < DB_OTHER_PLAYER_BASE ? id - 1 : gh->clubPlayers + id - DB_OTHER_PLAYER_BASE;
    const PlayerRecord *src = reinterpret_cast<const PlayerRecord *>(
        gen.image.data() + gh->sections[DB_SEC_PLAYERS].offset) + genIndex;
    PlayerRecord *p = at<PlayerRecord>(s, SEED_PLAYERS) + index;
    *p = *src;
    // The generated names live in the name table; the seed has none, so
    // all but the last player carry their names in the record.
    const NameTableEntry *e = reinterpret_cast<const NameTableEntry *>(
        gen.nameTable.data() + sizeof(NameTableHeader)) + genIndex;
    if (index + 1 < SEED_CLUB + SEED_OTHER) {
        std::memcpy(p->name, e->name, sizeof p->name);
        std::memcpy(p->shirtName, e->shirtName, sizeof p->shirtName);
    }
    at<uint16_t>(s, SEED_SQUADS)[team * DB_SQUAD_MAX + slot] = uint16_t(seedId);
    at<uint8_t>(s, SEED_NUMBERS)[team * DB_SQUAD_MAX + slot] = uint8_t(slot + 1);
}

int makeSeed(Seed &s)
{
    DbGenOutput gen;
    if (!dbGenerate(DB_GEN_DEFAULT_SEED, &gen))
        return 0;
    s.img.assign(SEED_SIZE, 0);
    s.textEnd = SEED_TEXT;
    std::memset(s.img.data() + SEED_NUMBERS, 0xff, DB_TEAM_COUNT * DB_SQUAD_MAX);
    setHeader(s);
    setTeam(s, 0, "Nation Zero", "NZR");
    setTeam(s, SEED_OTHER_TEAM, "Other Club", "OTH");
    const DbImageHeader *gh = reinterpret_cast<const DbImageHeader *>(gen.image.data());
    const uint16_t *squads = reinterpret_cast<const uint16_t *>(gen.image.data() + gh->sections[DB_SEC_SQUADS].offset);
    for (int i = 0; i < SEED_CLUB; i++)
        setPlayer(s, gen, squads[i], i, 0, i, 1 + i);
    for (int i = 0; i < SEED_OTHER; i++)
        setPlayer(s, gen, squads[SEED_OTHER_TEAM * int(DB_SQUAD_MAX) + i], SEED_CLUB + i, SEED_OTHER_TEAM, i,
                  int(DB_OTHER_PLAYER_BASE) + i);
    const char *err = "";
    if (!dbImageBind(s.img.data(), s.img.size(), &err)) {
        std::fprintf(stderr, "fuzz_db_make_seed: the seed is refused: %s\n", err);
        return 0;
    }
    dbImageUnbind();
    return 1;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_db_make_seed OUTPUT\n");
        return 2;
    }
    Seed s;
    if (!makeSeed(s))
        return 1;
    FILE *f = std::fopen(argv[1], "wb");
    bool wrote = f && std::fwrite(s.img.data(), 1, s.img.size(), f) == s.img.size();
    if (f && std::fclose(f) != 0)
        wrote = false;
    if (!wrote) {
        std::fprintf(stderr, "fuzz_db_make_seed: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
