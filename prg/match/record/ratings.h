// Player ratings at the end of a match (3-20, half points of a ten-point
// scale), kept in the players' statistics records.
#pragma once

#include <cstdint>

// At statistics start: the team bases and every player's expectation.
void     mtRatingsPrepare();
// 1 when the ratings were computed; 0 before the match is over or when no
// player has a statistics record.
int32_t  mtRatingsCompute();
// Step of the compute: the rating work's scores spread to a mean of 60 and
// ten points a deviation; the count of entries with a record.
int32_t  mtRatingsNormalise();
int32_t  mtPlayerRated(int32_t key, int32_t side);
uint8_t  mtPlayerRating(int32_t side, int32_t key);
uint8_t  mtRatedFlagByKey(int32_t side, int32_t key);
uint8_t  mtRatedFlagByOrder(int32_t side, int32_t index);
uint32_t mtLastGoalSummary();
float    mtTeamStrength(int32_t side);
float    mtRatingExpected(int32_t key, int32_t side);
// The raw weighted score of a player before blending and normalising.
float    mtRatingRawScore(int32_t side, int32_t key, float expected);
// Sub-score A (the result) of a player of a line, from his side's goals.
float    mtRatingSubScoreA(int32_t line, int32_t goalsFor, int32_t goalsAgainst);
