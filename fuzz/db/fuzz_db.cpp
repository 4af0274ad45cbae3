// The database image: fuzzer bytes bound as the game binds the image, then
// every team's records, squads and players read through the accessors the
// game uses; the same bytes bound as the name table and every name read.
#include <cstdint>
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/data/gamedb.h"

static void readTeams()
{
    for (int team = 0; team < int(DB_TEAM_COUNT); team++) {
        for (int kind = 0; kind < 3; kind++)
            if (const char *name = dbTeamName(team, kind))
                (void)std::strlen(name);
        dbTeamCountry(team);
        dbTeamStadium(team);
        dbTeamRating(team);
        dbTeamColours(team);
        dbTeamEmblemId(team);
        dbTeamUniformRecord(team);
        for (int slot = 0; slot < 2; slot++)
            dbFormationRecord(team, slot);
    }
}

static void readPlayer(int id)
{
    for (int copy = 0; copy < 2; copy++) {
        (void)std::strlen(copy ? dbPlayerNameRaw(id, 0) : dbPlayerName(id, 0));
        (void)std::strlen(copy ? dbPlayerShirtName2(id, 0) : dbPlayerShirtName(id, 0));
    }
    dbPlayerCallNameId(id, 0);
    const PlayerAttrBlock *b = dbPlayerAttrBlock2(id);
    dbPlayerClass(b);
    dbMeanAbility(b);
    for (int cls = 0; cls <= 10; cls++)
        dbPositionClassFit(b, cls);
}

// Teams whose squads read differently: nations, the two with default
// number lists, clubs, the other teams (202 holds the seed's players), the
// 23-slot teams 212 and 213, the 32-slot others and the user teams.  Every
// slot of every team would cut the run rate to a quarter and reach no
// other code.
static const int s_squadTeams[] = {0, 53, 54, 64, 202, 210, 212, 213, 283, 289, 290};

// Every player of the image once, then the squads of the teams above.
static void readSquads()
{
    const DbImageHeader *h = dbImageHeader();
    for (int i = 0; i < h->clubPlayers; i++)
        readPlayer(1 + i);
    for (int i = 0; i < h->otherPlayers; i++)
        readPlayer(DB_OTHER_PLAYER_BASE + i);
    for (int team : s_squadTeams) {
        dbSquadSize(team);
        for (int slot = 0; slot < int(DB_SQUAD_MAX); slot++)
            for (int kind = 0; kind < 3; kind++)
                dbSquadPlayerChecked(team, slot, kind);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *err = nullptr;
    if (dbImageBind(data, size, &err)) {
        readTeams();
        readSquads();
        dbImageUnbind();
    }
    if (dbNameTableBind(data, size)) {
        for (int id = 0; id < 4096; id += 7)
            for (int kind = 0; kind < 2; kind++) {
                dbNameTableName(id, kind);
                if (const char *shirt = dbNameTableShirtName(id, kind))
                    (void)std::strlen(shirt);
                dbNameTableCallNameId(id, kind);
            }
    }
    return 0;
}
