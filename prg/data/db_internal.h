// Helpers shared by the files of this folder; not for other subsystems.
#pragma once

#include <cstdint>

#include "prg/data/db_records.h"

const char *dbText(uint32_t off);
int dbPlayerIndex(int id);
const PlayerRecord *dbImagePlayer(int id);
const uint16_t *dbImageSquadRow(int team);
const uint8_t *dbImageNumberRow(int team);
const uint8_t *dbImageDefaultNumbers(int list);
const TeamInfoRow *dbImageTeam(int team);
const char *dbStadiumName(int n);
const char *dbCompetitionDefaultName(int n);
