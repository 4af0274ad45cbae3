// Team ratings: per rating two ability fields of each starter, the seven
// best values of each field averaged, the two averages halved and scaled
// by 1.2 into 0-100.
#include "prg/frontend/fe_ratings.h"

#include "prg/data/gamedb.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/match/people/squad.h"

namespace {

enum : int32_t {
    STARTERS = 11,
    COUNTED = 7,               // the seven highest values count
    FIRST_COUNTED = STARTERS - COUNTED,
    KIND_DATABASE = 0,
    KIND_CAREER = 1,
    CAREER_OWN_CLUB = 210,     // the career's own club before its start choice
};

// A field: word, first bit, width; a 7-bit field v counts 2v - 100, the
// 3-bit one 28v - 100.
struct Field {
    uint8_t word, bit, width;
};
struct RatingFields {
    Field first, second;
};
constexpr RatingFields kFields[FE_RATINGS] = {
    {{0, 4, 7}, {3, 14, 7}},
    {{0, 11, 7}, {0, 18, 7}},
    {{6, 0, 7}, {5, 14, 3}},
    {{1, 0, 7}, {1, 7, 7}},
    {{4, 14, 7}, {2, 7, 7}},
};
constexpr double kScale = 1.2;

int32_t fieldValue(const uint32_t *words, Field f)
{
    uint32_t raw = words ? (words[f.word] >> f.bit) & ((1u << f.width) - 1u) : 0u;
    int32_t v = int32_t(raw);
    return f.width == 3 ? 28 * v - 100 : 2 * v - 100;
}

// The mean of the seven highest of eleven values (sorted in place).
int32_t bestSevenMean(int32_t values[STARTERS])
{
    feSortInts(values, 0, STARTERS - 1);
    int32_t sum = 0;
    for (int32_t i = FIRST_COUNTED; i < STARTERS; i++)
        sum += values[i];
    return sum / COUNTED;
}

TeamRatings *fromSquad(TeamRatings *out, int32_t team, int32_t kind)
{
    const uint32_t *words[STARTERS];
    for (int32_t slot = 0; slot < STARTERS; slot++) {
        const PlayerAttrBlock *b = dbSquadPlayerAttrBlock(team, slot, kind);
        words[slot] = b ? b->w : nullptr;
    }
    return feRatingsOfBlocks(out, words);
}

void swapInts(int32_t *a, int32_t *b)
{
    int32_t t = *a;
    *a = *b;
    *b = t;
}

}  // namespace

// A partition sort around the middle element, recursing into both parts.
void feSortInts(int32_t *a, int32_t low, int32_t high)
{
    if (!a || low >= high)
        return;
    int32_t pivot = a[low + (high - low) / 2];
    int32_t i = low, j = high;
    while (i <= j) {
        while (a[i] < pivot)
            i++;
        while (a[j] > pivot)
            j--;
        if (i <= j)
            swapInts(&a[i++], &a[j--]);
    }
    feSortInts(a, low, j);
    feSortInts(a, i, high);
}

TeamRatings *feRatingsOfBlocks(TeamRatings *out, const uint32_t *const words[STARTERS])
{
    for (int32_t k = 0; k < FE_RATINGS; k++) {
        int32_t first[STARTERS], second[STARTERS];
        for (int32_t p = 0; p < STARTERS; p++) {
            first[p] = fieldValue(words[p], kFields[k].first);
            second[p] = fieldValue(words[p], kFields[k].second);
        }
        int32_t half = (bestSevenMean(first) + bestSevenMean(second)) / 2;
        int32_t r = int32_t(half * kScale);
        out->rating[k] = uint8_t(r < 0 ? 0 : r > FE_RATING_MAX ? FE_RATING_MAX : r);
    }
    return out;
}

TeamRatings *feTeamRatings(TeamRatings *out, int32_t team) { return fromSquad(out, team, KIND_DATABASE); }

TeamRatings *feTeamRatingsCareer(TeamRatings *out, int32_t team)
{
    if (g_feSetupHooks.careerStartChoice() == 0)
        team = CAREER_OWN_CLUB;
    return fromSquad(out, team, KIND_CAREER);
}

int8_t *feTeamRatingsMatch(int8_t out[FE_RATINGS], int32_t side)
{
    const uint32_t *words[STARTERS];
    for (int32_t slot = 0; slot < STARTERS; slot++)
        words[slot] = mtPlayerRecords[side & 1][slot].abilityWords;
    TeamRatings r;
    feRatingsOfBlocks(&r, words);
    for (int32_t k = 0; k < FE_RATINGS; k++)
        out[k] = int8_t(r.rating[k]);
    return out;
}
