// Position arithmetic, fits, abilities for the day and pair values.
#include <cstring>

#include "prg/data/db_internal.h"
#include "prg/data/db_logic.h"
#include "prg/data/db_player.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"

// Rates players against pitch positions, scores pairs of players and scales abilities for the
// day's condition. A position code 0-33 is mapped to a class 0-10, and the fit compares that class
// with the player's registered class and playable flags. Codes and classes are different
// numberings, so each line function must get its own kind. Both scaling functions pass through
// scaleField, which holds results to 1-99.
int dbPositionLine(int code)
{
    if (code <= 0)
        return 0;
    if (code <= 9)
        return 1;
    if (code <= 26)
        return 2;
    return 3;
}

int dbPositionLineFine(int cls)
{
    if (cls <= 0)
        return 0;
    if (cls <= 4)
        return 1;
    if (cls <= 8)
        return 2;
    return 3;
}

static const uint8_t s_class[34] = {
    0,                      // 0
    3, 3, 3, 2, 1, 3, 3,    // 1-7
    4, 4,                   // 8, 9
    5, 5, 5, 5, 5,          // 10-14
    6, 6, 6, 6, 6,          // 15-19
    7, 7,                   // 20, 21
    8, 8, 8, 8, 8,          // 22-26
    9, 9, 9, 9, 9,          // 27-31
    10, 10,                 // 32, 33
};

static const uint8_t s_classAlt[34] = {
    0,
    1, 1, 1, 2, 3, 1, 1,    // 1-7
    4, 5,                   // 8, 9
    6, 6, 6, 6, 6,          // 10-14
    7, 7, 7, 7, 7,          // 15-19
    8, 9,                   // 20, 21
    10, 10, 10, 10, 10,     // 22-26
    11, 11, 11, 11, 11,     // 27-31
    12, 13,                 // 32, 33
};

int dbPositionClass(int code) { return (code < 0 || code > 33) ? 0 : s_class[code]; }
int dbPositionClassAlt(int code) { return (code < 0 || code > 33) ? 0 : s_classAlt[code]; }

int dbPositionClassFit(const PlayerAttrBlock *b, int cls)
{
    if (!b || cls < 0 || cls > 10)
        return 0;
    int reg = dbPlayerClass(b);
    // Class 0 is all or nothing: registered or flagged gives 9, otherwise 0.
    if (cls == 0)
        return (reg == 0 || dbPlayerCanPlayClass(b, 0)) ? 9 : 0;
    // A player registered as class 0 needs a flag for any other class. Class 1 has none, so he
    // always gets 0 there.
    if (reg == 0 && !dbPlayerCanPlayClass(b, cls))
        return 0;
    // Class 1 (the free defender) has no flag of its own: centre-backs
    // play it one step worse than their own class.
    if (cls == 1) {
        int f = dbPositionClassFit(b, 3);
        return f > 0 ? f - 1 : 0;
    }
    if (reg == cls)
        return 9;
    if (!dbPlayerCanPlayClass(b, cls))
        return 0;
    return dbPositionLineFine(reg) == dbPositionLineFine(cls) ? 6 : 4;
}

int dbPositionFit(const PlayerAttrBlock *b, int code)
{
    // Checked here because dbPositionClass turns a bad code into class 0, which would rate it as a
    // real position.
    if (code < 0 || code > 33)
        return 0;
    return dbPositionClassFit(b, dbPositionClass(code));
}

int dbMeanAbility(const PlayerAttrBlock *b)
{
    if (!b)
        return 0;
    int sum = 0, n = 0;
    for (int k = 0; k < 30; k++)
        if (!dbAbilityIsNarrow(k)) {
            sum += dbAbilityGet(b, k);
            n++;
        }
    return sum / n;
}

int dbPlayerPositionFit(const PlayerAttrBlock *b, int code)
{
    // With abilities up to 99 the mean adds at most 9, so a better fit always wins: fit 9 with
    // mean 50 gives 95, fit 6 with mean 99 gives 69.
    return dbPositionFit(b, code) * 10 + dbMeanAbility(b) / 10;
}

// 1 when one club squad (teams 64-201, current data) holds both players.
static bool sameClub(int a, int b)
{
    // The AI asks this for pairs of players every frame: the squads are read
    // as rows rather than slot by slot.
    for (int t = DB_EDIT_TEAM_FIRST; t <= DB_EDIT_TEAM_LAST; t++) {
        const uint16_t *row = nullptr;
        int slots = dbSquadPlayerRow(t, 0, &row);
        bool hasA = false, hasB = false;
        for (int s = 0; s < DB_SQUAD_MAX; s++) {
            // A missing row or a slot past the limit reads as 0, which matches neither player
            // because dbPlayerPairValue rejects empty ones first.
            int id = row && s < slots ? row[s] : 0;
            hasA |= id == a;
            hasB |= id == b;
        }
        if (hasA || hasB)
            return hasA && hasB;   // a player belongs to one club
    }
    return false;
}

int dbPlayerPairValue(int a, int b)
{
    if (a == b || dbPlayerIsEmpty(a) || dbPlayerIsEmpty(b))
        return 0;
    // The result is 50, 60 or 70: ten each for a shared nationality and a shared club.
    int v = 50;
    if (dbFieldGet(dbPlayerAttrBlock(a), DB_F_NATIONALITY) == dbFieldGet(dbPlayerAttrBlock(b), DB_F_NATIONALITY))
        v += 10;
    if (sameClub(a, b))
        v += 10;
    return v > 100 ? 100 : v;
}

// ---------------------------------------------------------------------------
// Abilities for the day
// ---------------------------------------------------------------------------

// Wide 7-bit fields of the twelve match words: words 0-8 as the attribute
// block, then the three re-packed ones.
static int matchWideFields(DbField *out)
{
    int n = 0;
    for (int k = 0; k < 30; k++)
        if (!dbAbilityIsNarrow(k))
            out[n++] = g_dbAbilityFields[k];
    out[n++] = {9, 10, 7};
    out[n++] = {10, 7, 7};
    out[n++] = {11, 0, 7};
    return n;
}

static uint32_t scaleField(uint32_t v, int num, int den, int add)
{
    // Division truncates before the addition: 77 at 88/100 gives 67, and with 3 added 70.
    int x = int(v) * num / den + add;
    if (x < 1)
        x = 1;
    if (x > 99)
        x = 99;
    return uint32_t(x);
}

void dbAbilityDerive(uint32_t cur[12], const uint32_t base[12], int condition, int injuryClass,
                     int grade2Flag, int localSideFlag, int ruleGradeFlag)
{
    (void)ruleGradeFlag;   // the rule grade changes nothing here
    if (!cur || !base)
        return;
    if (condition < 0)
        condition = 0;
    if (condition > 4)
        condition = 4;
    // Conditions 0-4 give 88, 94, 100, 106 and 112 percent.
    int num = 100 + 6 * (condition - 2), den = 100;
    // Scaling both parts keeps the arithmetic in integers: condition 4 with injury class 1 is
    // 1008/1000, so 80 stays 80.
    if (injuryClass == 1)
        num *= 9, den *= 10;
    else if (injuryClass >= 2)
        num *= 8, den *= 10;
    // Both flags together still add only 3.
    int add = (grade2Flag || localSideFlag) ? 3 : 0;

    std::memcpy(cur, base, 12 * 4);
    DbField f[32];
    int n = matchWideFields(f);
    // The twelve words are put in a full attribute block so that the ordinary field accessors work
    // on them.
    PlayerAttrBlock tmp = {};
    std::memcpy(tmp.w, base, 12 * 4);
    PlayerAttrBlock out = tmp;
    for (int i = 0; i < n; i++) {
        uint32_t v = dbFieldGet(&tmp, f[i]);
        // A zero field is left alone, since the clamp would otherwise raise it to 1.
        if (v)
            dbFieldSet(&out, f[i], scaleField(v, num, den, add));
    }
    std::memcpy(cur, out.w, 12 * 4);
}

void dbAbilityForCondition(PlayerAttrBlock *b, int condition)
{
    if (!b)
        return;
    if (condition < 0)
        condition = 0;
    if (condition > 4)
        condition = 4;
    for (int k = 0; k < 30; k++) {
        if (dbAbilityIsNarrow(k))
            continue;
        uint32_t v = uint32_t(dbAbilityGet(b, k));
        // Works in place, so a second call scales the scaled values again: 80 at condition 3
        // becomes 84, then 89. Start from a fresh copy each time.
        if (v)
            dbAbilitySet(b, k, int(scaleField(v, 100 + 6 * (condition - 2), 100, 0)));
    }
}
