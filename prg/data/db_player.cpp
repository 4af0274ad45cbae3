// Packed attribute fields of a player.
#include "prg/data/db_player.h"

// Reads and writes the bit fields packed into a player's attribute block, each located by a word,
// shift and width. The ability and class accessors pick such a triple from a table and hand it to
// dbFieldGet or dbFieldSet, which mask the bits and ignore a null block or a word past its end.
// Nothing is cached, so a write shows in the next read.
const DbField g_dbAbilityFields[30] = {
    {0, 4, 7},  {0, 11, 7}, {0, 18, 7}, {0, 25, 7}, {1, 0, 7},  {1, 7, 7},
    {1, 14, 7}, {6, 7, 7},  {1, 21, 7}, {2, 0, 7},  {2, 7, 7},  {2, 14, 7},
    {2, 21, 7}, {3, 0, 7},  {3, 14, 7}, {3, 7, 7},  {3, 21, 7}, {5, 20, 7},
    {4, 21, 7}, {4, 7, 7},  {4, 0, 7},  {4, 14, 7}, {5, 0, 7},  {5, 7, 7},
    {5, 17, 3}, {6, 14, 7}, {6, 0, 7},  {5, 14, 3}, {6, 23, 3}, {6, 26, 3},
};

const DbField g_dbSkillBits[23] = {
    {3, 31, 1}, {8, 18, 1}, {4, 28, 1}, {4, 29, 1}, {4, 30, 1}, {8, 19, 1},
    {4, 31, 1}, {5, 27, 1}, {5, 28, 1}, {7, 8, 1},  {5, 29, 1}, {5, 30, 1},
    {5, 31, 1}, {7, 2, 1},  {8, 20, 1}, {8, 21, 1}, {7, 9, 1},  {7, 3, 1},
    {7, 4, 1},  {7, 12, 1}, {7, 5, 1},  {7, 7, 1},  {7, 6, 1},
};

static uint32_t fieldMask(DbField f)
{
    // Shifting a 32-bit value by 32 is undefined in C++, so a full-width field gets its mask
    // directly.
    return f.width >= 32 ? 0xffffffffu : ((1u << f.width) - 1u);
}

uint32_t dbFieldGet(const PlayerAttrBlock *b, DbField f)
{
    if (!b || f.word >= 18)
        return 0;
    return (b->w[f.word] >> f.shift) & fieldMask(f);
}

void dbFieldSet(PlayerAttrBlock *b, DbField f, uint32_t v)
{
    if (!b || f.word >= 18)
        return;
    uint32_t m = fieldMask(f) << f.shift;
    // Excess bits are dropped, not clamped: 130 written to a 7-bit field reads back as 2, with the
    // neighbouring fields unchanged.
    b->w[f.word] = (b->w[f.word] & ~m) | ((v << f.shift) & m);
}

int dbAbilityGet(const PlayerAttrBlock *b, int k)
{
    if (k < 0 || k >= 30)
        return 0;
    return int(dbFieldGet(b, g_dbAbilityFields[k]));
}

void dbAbilitySet(PlayerAttrBlock *b, int k, int v)
{
    if (k < 0 || k >= 30)
        return;
    dbFieldSet(b, g_dbAbilityFields[k], uint32_t(v < 0 ? 0 : v));
}

int dbPlayerClass(const PlayerAttrBlock *b)
{
    if (!b)
        return DB_POS_CLASS_NONE;
    int c = int(dbFieldGet(b, DB_F_POSITION));
    // The 4-bit field can hold 11-15 as well; they all read as no class.
    return c > 10 ? DB_POS_CLASS_NONE : c;
}

// Where the playable flag of each class lives; class 1 has none.
static bool classFlag(int cls, DbField *out)
{
    static const DbField flags[11] = {
        {1, 28, 1}, {0, 0, 0},  {1, 29, 1}, {1, 31, 1}, {2, 28, 1}, {2, 29, 1},
        {2, 30, 1}, {2, 31, 1}, {3, 28, 1}, {3, 29, 1}, {3, 30, 1},
    };
    // Class 1's zero row only keeps the table indexed by class.
    if (cls < 0 || cls > 10 || cls == 1)
        return false;
    *out = flags[cls];
    return true;
}

int dbPlayerCanPlayClass(const PlayerAttrBlock *b, int cls)
{
    DbField f;
    if (!b || !classFlag(cls, &f))
        return 0;
    return int(dbFieldGet(b, f));
}

void dbPlayerCanPlayClassSet(PlayerAttrBlock *b, int cls, int on)
{
    DbField f;
    if (classFlag(cls, &f))
        dbFieldSet(b, f, on ? 1 : 0);
}
