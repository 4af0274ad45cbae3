// The computer managers' profiles: 16 bytes per team (values 0-4, byte 7
// 0-18), read by the computer manager's substitutions and formation moves.
#pragma once

#include <cstdint>

enum : int { DB_MANAGER_PROFILE_ROWS = 210, DB_MANAGER_PROFILE_BYTES = 16 };

// The profile row of a database team id: the table row of ids 0-209, the
// fixed row of the user and edit teams 209, 210, 289 and 290, and a row of
// zeros for every other id.  Never null.
const uint8_t *dbManagerProfile(int teamId);
