// What the computer manager knows of a squad member: the 19 role ratings
// from his ability words, his value for a formation position (fitness and
// side weighted), the role masks of the eleven and the line-up helpers the
// substitutions and formation moves share.
#include "prg/ai/ai_local.h"
#include "prg/ai/manager/manager.h"
#include "prg/data/db_logic.h"
#include "prg/match/people/squad.h"

// An ability field is seven bits wide, 0 to 127, starting at bit b of the given word.
static int32_t A(const uint32_t *w, int32_t word, int32_t b) { return int32_t(w[word] >> b & 0x7f); }
static int32_t F(const uint32_t *w, int32_t word, int32_t b) { return int32_t(w[word] >> b & 1); }
// A six-bit field, 0 to 63. The ratings that use it add 143 to it inside their constants.
static int32_t H(const uint32_t *w) { return int32_t(w[10] >> 26 & 0x3f); }
// Limits from above only.
static int32_t cap(int32_t v) { return v > 1000 ? 1000 : v; }
// Bit 27 outranks bit 28, so the bonuses do not add up.
static int32_t footBonus(const uint32_t *w) { return F(w, 5, 27) ? 100 : (F(w, 5, 28) ? 50 : 0); }

// The ability weights sum to 4 and the 4 added makes four full fields of 99 reach 400. That scales
// to 1000, is cut to 950, and the flag adds the last 50.
static int32_t rating13(const uint32_t *w)
{
    return cap(((A(w, 6, 7) + 2 * A(w, 0, 11) + A(w, 1, 14) + 4) * 1000 / 400) * 95 / 100 + 50 * F(w, 7, 12));
}

static int32_t rating1(const uint32_t *w)
{
    // The halved field rounds up, so three fields of 99 give 50 + 99 + 99 + 2 = 250. That becomes
    // 1000, then 800, and the three flags can add the missing 200.
    int32_t S = (A(w, 6, 7) + 1) / 2 + A(w, 1, 21) + A(w, 2, 0);
    return cap(((S + 2) * 1000 / 250) * 8 / 10 + 50 * F(w, 8, 18) + 50 * F(w, 7, 8) + 100 * F(w, 3, 31));
}

// Each rating sums its fields plus 1 per unit of weight, so that fields of 99 fill the divisor,
// and scales to 1000. Multiplying before dividing keeps the precision; regrouping the terms would
// change the truncation. Ratings without cap can pass 1000: four fields of 127 in case 0 give 512
// * 1000 / 400 = 1280.
int32_t aiRoleRating(const uint32_t *w, int32_t r)
{
    int32_t S;
    switch (r) {
    case 0: return (A(w, 1, 7) + A(w, 0, 25) + A(w, 5, 0) + A(w, 1, 0) + 4) * 1000 / 400;
    case 1: return rating1(w);
    case 2: return cap(((A(w, 2, 14) + A(w, 4, 14) + A(w, 2, 7) + 3) * 1000 / 300) * 95 / 100 + 50 * F(w, 7, 2));
    case 3:
        return cap(((A(w, 4, 14) + A(w, 6, 7) + A(w, 1, 21) + A(w, 0, 18) + A(w, 0, 4) + 5) * 1000 / 500) * 85 / 100 +
                   50 * F(w, 7, 29) + 100 * F(w, 8, 18));
    case 4: return cap(((A(w, 2, 21) + A(w, 3, 0) + 2) * 1000 / 200) * 9 / 10 + footBonus(w));
    case 5: return (A(w, 4, 21) + A(w, 2, 21) + A(w, 3, 0) + 3) * 1000 / 300;
    case 6: return cap(((A(w, 2, 21) + A(w, 4, 21) + A(w, 3, 0) + 3) * 1000 / 300) * 9 / 10 + footBonus(w));
    case 7: return cap(((A(w, 2, 14) + A(w, 2, 7) + 2) * 1000 / 200) * 9 / 10 + footBonus(w));
    case 8:
        S = (A(w, 1, 21) + 1) / 2 + A(w, 4, 14) + A(w, 3, 21) + A(w, 3, 14) + A(w, 3, 7);
        return cap(((S + 4) * 1000 / 450) * 8 / 10 + 50 * (F(w, 5, 30) + F(w, 4, 30) + F(w, 4, 29) + F(w, 4, 31)));
    case 9:
        // Builds on rating 1, which brings at most 400 of the 700 points, so a change to rating1
        // shifts this one too.
        return cap(((rating1(w) * 400 / 1000 + A(w, 3, 21) + A(w, 3, 14) + A(w, 3, 7) + 3) * 1000 / 700) * 875 / 1000 +
                   25 * F(w, 7, 28) + 50 * F(w, 5, 30) + 50 * F(w, 4, 31));
    case 10:
        return cap(((H(w) + A(w, 4, 7) + A(w, 4, 0) + 145) * 1000 / 400) * 9 / 10 + 50 * F(w, 4, 30) +
                   50 * F(w, 4, 29));
    case 11:
        return cap(((A(w, 1, 14) + A(w, 4, 7) + A(w, 3, 21) + A(w, 3, 14) + 4) * 1000 / 400) * 9 / 10 +
                   50 * F(w, 4, 29) + 50 * F(w, 4, 31));
    case 12:
        S = (A(w, 2, 7) + 1) / 2 + A(w, 0, 18) + A(w, 0, 4) + A(w, 4, 14);
        return cap(((S + 3) * 1000 / 350) * 9 / 10 + 100 * F(w, 4, 28));
    case 13: return rating13(w);
    case 14: return (rating13(w) * 500 / 1000 + A(w, 1, 7) + A(w, 0, 25) + A(w, 1, 0) + 3) * 1000 / 800;
    case 15: return (rating13(w) * 400 / 1000 + H(w) + A(w, 4, 0) + 144) * 1000 / 700;
    // Without the flag the rating tops out at 800; the flag is worth 200.
    case 16: return (100 * F(w, 7, 3) + rating13(w) * 400 / 1000) * 1000 / 500;
    case 17: return (100 * F(w, 7, 4) + rating13(w) * 400 / 1000) * 1000 / 500;
    case 18:
        S = A(w, 4, 0) + A(w, 6, 14) + A(w, 0, 11) + 25 * (F(w, 7, 30) + F(w, 7, 7) + F(w, 7, 6) + F(w, 7, 5)) +
            (A(w, 1, 7) + 1) / 2 + A(w, 1, 14) + 4;
        // The field at word 6, bit 14 counts twice: once inside S and again as a percentage of S.
        // At 49 it halves the whole sum before the six-bit field is added.
        return ((S * (A(w, 6, 14) + 1) / 100 + H(w) + 143) * 1000) / 750;
    default: return 0;
    }
}

// Percent a wide rating keeps at a position on one flank: full for the
// player whose side code and wide values fit it.
static int32_t sideFactor(int32_t code, int32_t r, const uint32_t *w)
{
    // Only these six ratings depend on the flank; the others keep their full value.
    if (r != 5 && r != 6 && r != 7 && r != 8 && r != 9 && r != 11)
        return 100;
    int32_t wanted, group;   // group 1 the flank groups, 2 the inner wide codes
    switch (code) {
    case 8: case 16: case 20: case 23: case 28: case 32:
        // The flag gives full value on this flank whatever the side fields say. The inner codes
        // further down have no such shortcut.
        if (F(w, 8, 24)) return 100;
        wanted = 0, group = 1;
        break;
    case 9: case 18: case 21: case 25: case 30: case 33:
        if (F(w, 8, 23)) return 100;
        wanted = 1, group = 1;
        break;
    case 22: case 27: wanted = 0, group = 2; break;
    case 26: case 31: wanted = 1, group = 2; break;
    default: return 100;
    }
    int32_t sideCode = int32_t(w[6] >> 21 & 3);
    // With both at 7 the factor comes out at 100, so a player whose side code differs from wanted
    // loses nothing.
    int32_t b = 7, e = 7;
    if (sideCode == wanted) {
        b = int32_t(w[6] >> 23 & 7);
        e = int32_t(w[6] >> 26 & 7);
    }
    int32_t x = b * 100 / 7, y = e * 50 / 7 + 50;
    // With b = 3 and e = 4, x is 42 and y is 78. Ratings 5 and 6 keep 32 percent, the others 16 +
    // 50 = 66.
    int32_t f = r == 5 || r == 6 ? x * y / 100 : x * y / 200 + 50;
    // The inner codes feel a fifth of the loss: 32 becomes 100 - 68 / 5 = 87.
    return group == 1 ? f : 100 - (100 - f) / 5;
}

// Percent of each rating, by its number, that is left at a condition of 0.
static const uint8_t s_fatigueWeight[19] = {55, 55, 80, 65, 80, 80, 80, 80, 75, 70, 75, 65, 75, 60, 55, 60, 55, 60, 80};

// Adds up the ratings chosen by mask, each lowered for tiredness and flank. It is a sum and not an
// average, so values are comparable only under the same mask.
int32_t aiSubValue(int32_t q, const uint32_t *words, uint32_t mask, int32_t code)
{
    int32_t sum = 0;
    for (int32_t r = 0; r < 19; r++) {
        if (!(mask >> r & 1))
            continue;
        int32_t v = aiRoleRating(words, r);
        // Tiredness counts below 50 and grows evenly. At q = 20, rating 0 with weight 55 keeps 100
        // - 45 * 30 / 50 = 73 percent, so 800 becomes 584.
        if (q < 50)
            v = v * (100 - (100 - s_fatigueWeight[r]) * (50 - q) / 50) / 100;
        sum += v * sideFactor(code, r, words) / 100;
    }
    // The result is never 0, even for an empty mask.
    return sum ? sum : 1;
}

uint32_t aiSubClassMask(int32_t cls)
{
    // Bit r stands for rating r: 0x2084 asks for ratings 2, 7 and 13. A class outside 0 to 10
    // gives an empty mask.
    static const uint32_t masks[11] = {0x40000, 8192, 8192, 8192, 0x4001, 0x2004, 0x2084, 0x60, 0x80, 0x100, 0x20};
    return cls >= 0 && cls <= 10 ? masks[cls] : 0;
}

// The ratings relevant to each position class.
static const uint32_t s_classRatings[11] = {
    1u << 18,
    (1u << 2) | (1u << 4) | (1u << 13) | (1u << 15) | (1u << 16) | (1u << 17),
    (1u << 2) | (1u << 4) | (1u << 13) | (1u << 15) | (1u << 16) | (1u << 17),
    (1u << 2) | (1u << 4) | (1u << 13) | (1u << 15) | (1u << 16) | (1u << 17),
    (1u << 0) | (1u << 1) | (1u << 13) | (1u << 14) | (1u << 16),
    (1u << 0) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 6) | (1u << 13) | (1u << 16),
    (1u << 0) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6) | (1u << 7) | (1u << 8) | (1u << 11) |
        (1u << 13),
    (1u << 1) | (1u << 5) | (1u << 6) | (1u << 14),
    (1u << 3) | (1u << 5) | (1u << 6) | (1u << 7) | (1u << 8) | (1u << 11),
    (1u << 7) | (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11) | (1u << 12),
    (1u << 5) | (1u << 8) | (1u << 10),
};

// The relevant ratings that reach 90% of his best relevant one.
static uint32_t ownRoleMask(const uint32_t *w, int32_t cls)
{
    // An unknown class has no relevant ratings and ends with an empty mask.
    uint32_t rel = cls >= 0 && cls <= 10 ? s_classRatings[cls] : 0;
    int32_t v[19] = {}, best = 0;
    for (int32_t r = 0; r < 19; r++)
        if (rel >> r & 1) {
            v[r] = aiRoleRating(w, r);
            best = v[r] > best ? v[r] : best;
        }
    uint32_t mask = 0;
    // A second pass is needed because the mark depends on the best value: a best of 800 lets in
    // everything from 720. The best rating itself always qualifies.
    for (int32_t r = 0; r < 19; r++)
        if ((rel >> r & 1) && v[r] >= best * 9 / 10)
            mask |= 1u << r;
    return mask;
}

// Players sent off or with two cautions do not count toward the class totals in aiSubRoleMasks.
static int32_t counted(int32_t team, int32_t i)
{
    const MatchPlayerRecord &rec = mtPlayerRecords[team][aiLineupSlot(team, i)];
    return rec.sentOff == 0 && rec.cautions < 2;
}

// Flips the bit: a rating in the mask leaves it, one that is not enters it.
static void toggle(uint32_t *m, int32_t r) { *m ^= 1u << r; }

// Starts from each player's own best roles, then adjusts them by who plays beside him: forwards
// first, then classes 4 and 7 together, then class 5. The later rules see the masks the earlier
// ones have changed.
void aiSubRoleMasks(int32_t team, uint32_t masks[11])
{
    int32_t cls[11], n[11] = {};
    for (int32_t i = 0; i < 11; i++) {
        cls[i] = dbPositionClass(aiLineupCode(team, i));
        masks[i] = ownRoleMask(aiSlotWords(team, aiLineupSlot(team, i)), cls[i]);
        // The class indexes n, so dbPositionClass has to answer 0 to 10.
        if (counted(team, i))
            n[cls[i]] += 1;
    }
    const TeamStrategySlot &slot = mtActiveStrategy(team);
    // posX starts with the second player of the eleven, hence i - 1; the first has depth 0.
    auto depth = [&](int32_t i) { return i >= 1 ? int32_t(slot.posX[i - 1]) : 0; };
    if (n[9] > 0) {
        int32_t lead = -1, best = -1;
        bool tie = false;
        // The search covers every class 9 player, including those left out of n.
        for (int32_t i = 0; i < 11; i++) {
            if (cls[i] != 9)
                continue;
            if (depth(i) > best)
                best = depth(i), lead = i, tie = false;
            else if (depth(i) == best)
                tie = true;
        }
        // Two forwards equally deep: no lead forward.
        if (tie)
            lead = -1;
        if (lead >= 0) {
            toggle(&masks[lead], 7);
            toggle(&masks[lead], 11);
        }
        if (n[9] >= 2)
            for (int32_t i = 0; i < 11; i++) {
                // On a tie lead is -1, so no forward is skipped and all of them get rating 12
                // flipped.
                if (cls[i] != 9 || i == lead)
                    continue;
                toggle(&masks[i], 12);
                // Tests the lead's rating 8, which the flips above leave untouched.
                if (n[9] == 2 && lead >= 0 && !(masks[lead] >> 8 & 1))
                    toggle(&masks[i], 7);
            }
    }
    if (n[4] > 0 && n[7] > 0) {
        bool has8 = false, has9 = false;
        for (int32_t i = 0; i < 11; i++) {
            has8 = has8 || aiLineupCode(team, i) == 8;
            has9 = has9 || aiLineupCode(team, i) == 9;
        }
        for (int32_t i = 0; i < 11; i++) {
            int32_t code = aiLineupCode(team, i);
            // If rating 14 is the only one in the mask, the flip would leave the player without a
            // role, so he is passed over.
            if (((code == 20 && has8) || (code == 21 && has9)) && masks[i] != (1u << 14))
                toggle(&masks[i], 14);
        }
    }
    if (n[5] > 0) {
        int32_t low = -1, lowV = 0;
        for (int32_t i = 0; i < 11; i++) {
            if (cls[i] != 5)
                continue;
            int32_t v = aiRoleRating(aiSlotWords(team, aiLineupSlot(team, i)), 0);
            // A strict comparison: among equals the first in line-up order is taken.
            if (low < 0 || v < lowV)
                low = i, lowV = v;
        }
        // The weakest of class 5 at rating 0 has it flipped, unless it is his only role.
        if (low >= 0 && masks[low] != 1u)
            toggle(&masks[low], 0);
    }
}

// ---------------------------------------------------------------------------
// Line-up helpers.

int32_t aiLineupSlot(int32_t team, int32_t i) { return g_teamSheet[team & 1].lineup[i & 31] & (MT_SQUAD_SLOTS - 1); }
// An index outside the eleven reads as code 0 instead of reaching past posCode.
int32_t aiLineupCode(int32_t team, int32_t i) { return i >= 0 && i < 11 ? mtActiveStrategy(team).posCode[i] : 0; }

const uint32_t *aiSlotWords(int32_t team, int32_t slot)
{
    // Masking with the slot count minus 1 keeps the index in range when the count is a power of
    // two.
    return mtPlayerRecords[team & 1][slot & (MT_SQUAD_SLOTS - 1)].abilityWords;
}

// Condition in percent: stamina over a hundredth of its maximum.  A record
// whose maximum is below 100 (no stamina set) reads as fully fit rather
// than dividing by zero.
int32_t aiSlotCondition(int32_t team, int32_t slot)
{
    const MatchPlayerRecord &rec = mtPlayerRecords[team & 1][slot & (MT_SQUAD_SLOTS - 1)];
    // A maximum of 5000 gives 50, so a stamina of 3000 reads as 60. The division drops the
    // remainder: a full 4050 reads as 101, so the result can slightly exceed 100.
    int32_t per = rec.staminaMax / 100;
    return per > 0 ? int32_t(rec.stamina) / per : 100;
}

int32_t aiIndexPresent(int32_t team, int32_t i)
{
    return mtPlayerRecords[team & 1][aiLineupSlot(team, i)].onPitch != 0;
}
int32_t aiIndexOutOfAction(int32_t team, int32_t i)
{
    return mtPlayerRecords[team & 1][aiLineupSlot(team, i)].outOfAction != 0;
}

// Position codes belong to the line-up index, so exchanging two entries exchanges the players'
// positions. Unlike in aiLineupSlot the indices are not masked and must be valid. The flag tells
// the rest of the match that the order has changed.
void aiLineupSwap(int32_t team, int32_t a, int32_t b)
{
    uint8_t *l = g_teamSheet[team & 1].lineup;
    uint8_t t = l[a];
    l[a] = l[b];
    l[b] = t;
    matchState.lineupChanged = 1;
}
