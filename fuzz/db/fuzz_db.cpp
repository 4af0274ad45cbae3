// The database image: fuzzer bytes bound as the game binds the image, then
// every team's records read through the accessors the game uses; the same
// bytes bound as the name table and every name read.
#include <cstdint>
#include <cstring>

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *err = nullptr;
    if (dbImageBind(data, size, &err)) {
        readTeams();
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
