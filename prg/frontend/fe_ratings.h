// A team's five strength ratings (0-100) from the ability fields of its
// eleven starters, and the shared rating-bar widget that draws them.
// Main thread only.
#pragma once

#include <cstdint>

enum : int32_t {
    FE_RATINGS = 5,
    FE_RATING_MAX = 100,
    FE_BAR_MAX_WIDTH = 55,     // a rating of 100
    FE_BAR_STEP = 3,           // units a bar moves per frame
    FE_NO_TEAM = 0xffff,
};

struct TeamRatings {
    uint8_t rating[FE_RATINGS];
};

// Sorts a[low..high] (inclusive) in ascending order in place.
void feSortInts(int32_t *a, int32_t low, int32_t high);
// The ratings of eleven ability blocks (word n at words[i][n]; a null block
// reads as all zero fields).
TeamRatings *feRatingsOfBlocks(TeamRatings *out, const uint32_t *const words[11]);
// A database team's starters (squad slots 0-10, data kind 0).
TeamRatings *feTeamRatings(TeamRatings *out, int32_t team);
// The same from the career's data kind (1); team 210 instead of the given
// one while the career's start choice is 0.
TeamRatings *feTeamRatingsCareer(TeamRatings *out, int32_t team);
// The first eleven match player records of side 0 or 1 (the match's
// ability words of the day).
int8_t *feTeamRatingsMatch(int8_t out[FE_RATINGS], int32_t side);

// ---------------------------------------------------------------------------
// Rating bars (fe_rating_bars.cpp): one instance, ten bars of texture 20000.

enum : int32_t {
    FE_BARS_SIDE0 = 0,         // side 0's bars only
    FE_BARS_SIDE1 = 1,         // side 1's bars only
    FE_BARS_BOTH = 2,
};
void feRatingBarsCreate(int32_t mode, int32_t frame);
// One step of side 0's (bars 0-4) or side 1's (5-9) bars towards team's
// ratings; teams 205, 207, 209 and FE_NO_TEAM give zero.
void feRatingBarsUpdate(int32_t side, int32_t team);
void feRatingBarsShowSecond(int32_t visible);
void feRatingBarsShow(int32_t visible);
void feRatingBarsDestroy();
// The drawn width of bar 0-9 (tests and the screens).
int32_t feRatingBarWidth(int32_t bar);
// Bar 0-9's quad, null when the mode has none (tests and pictures).
struct UiQuad;
const UiQuad *feRatingBarQuad(int32_t bar);
// The five target widths of a team (rating x 0.55); tests.
void feRatingBarTargets(int32_t team, int32_t out[FE_RATINGS]);
