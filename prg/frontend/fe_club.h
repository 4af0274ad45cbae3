// The user club (team 289) made from a club team or as a blank club, for
// the career's own club and edit mode's club maker.
#pragma once

#include <cstdint>

enum : int32_t {
    FE_CLUB_COPY_WITH_PLAN = 0,     // the team, its squad and its plan
    FE_CLUB_COPY_DEFAULT_SQUAD = 1, // the team with the default squad and plan
    FE_CLUB_BLANK = 2,              // a new club with no names, images or emblems of its own
};

// Fills team 289's stored data from club team 64-201 (any other id means
// 64) in variant FE_CLUB_* (3 and above mean 0).  Nothing happens without
// option data.
void feMakeUserClub(int32_t team, int32_t variant);
// Edit mode's name for the same step.
inline void feUserTeamFromTeam(int32_t team, int32_t mode) { feMakeUserClub(team, mode); }
