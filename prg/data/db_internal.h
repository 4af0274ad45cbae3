// Helpers shared by the files of this folder; not for other subsystems.
#pragma once

#include <cstdint>

#include "prg/data/db_records.h"

const char *dbText(uint32_t off);
int dbPlayerIndex(int id);
const PlayerRecord *dbImagePlayer(int id);
const uint16_t *dbImageSquadRow(int team);
// The slots dbSquadPlayerId reads for (team, kind): returns the slot count,
// and in *row the first slot's entry, the others following it (null: every
// slot reads 0).  For scans over many squads, where a call per slot costs.
int dbSquadPlayerRow(int team, int kind, const uint16_t **row);
const uint8_t *dbImageNumberRow(int team);
const uint8_t *dbImageDefaultNumbers(int list);
const TeamInfoRow *dbImageTeam(int team);
const char *dbStadiumName(int n);
const char *dbCompetitionDefaultName(int n);
