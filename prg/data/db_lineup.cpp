// Automatic line-ups, line-up repair, set-piece takers and the captain.
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/data/db_player.h"

// Builds or repairs an order of 32 squad indices, positions 0-10 starting, and picks set-piece
// takers and a captain from such an order. A fresh build begins with every starting position free,
// while a repair first keeps the starters who still qualify. Both then run fillStarters before
// fillRest, sharing `freePos` and `used` so that no member is placed twice. The takers and captain
// work on a separate request and read its order without changing it.
int dbLineupIsPermutation(const uint8_t order[32])
{
    uint32_t seen = 0;
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
    // Thirty-two entries in range without a repeat must cover 0-31, so no second pass is needed.
    for (int p = 0; p < 32; p++) {
        if (order[p] > 31 || (seen >> order[p]) & 1)
            return 0;
        seen |= 1u << order[p];
    }
    return 1;
}

static bool eligible(const DbLineupRequest *r, int m)
{
    return m < r->squadCount && r->available[m] && !r->excluded[m] && !r->injured[m];
}

static int score(const DbLineupRequest *r, int m, int code)
{
    // Fit (0-9) outweighs ability, which only decides between equal fits: fit 9 with mean 60 gives
    // 9060 and beats fit 6 with mean 90 at 6090.
    return dbPositionFit(r->block[m], code) * 1000 + dbMeanAbility(r->block[m]);
}

// Fills the starting positions marked free in `freePos` with the best
// eligible unused members: repeatedly the best (position, member) pair,
// so a player goes where he fits best; ties go to the lower index.
static void fillStarters(DbLineupRequest *r, bool freePos[11], bool used[32], int restrictedUsed)
{
    for (;;) {
        // Starting at -1 lets a member with fit 0 still take a position when nobody better is
        // left.
        int bestP = -1, bestM = -1, best = -1;
        for (int p = 0; p < 11; p++) {
            if (!freePos[p])
                continue;
            for (int m = 0; m < 32; m++) {
                if (used[m] || !eligible(r, m) || r->benchOnly[m])
                    continue;
                // The count passed in covers restricted starters already kept, so kept and new
                // ones share one limit; 255 switches the limit off.
                if (r->restricted[m] && r->restrictedLimit != 255 && restrictedUsed >= r->restrictedLimit)
                    continue;
                int s = score(r, m, r->roles[p]);
                if (s > best) {
                    best = s;
                    bestP = p;
                    bestM = m;
                }
            }
        }
        if (bestP < 0)
            return;
        r->order[bestP] = uint8_t(bestM);
        freePos[bestP] = false;
        used[bestM] = true;
        if (r->restricted[bestM])
            restrictedUsed++;
    }
}

// Positions 11-31 and any starter left free: eligible members by ability,
// then everyone else by index, so the order stays a permutation.
static void fillRest(DbLineupRequest *r, bool freePos[11], bool used[32], const uint8_t *keepBench)
{
    uint8_t rest[32];
    int n = 0;
    // A repair passes the old order here, so bench members who can still play keep their relative
    // order ahead of the ability picks.
    if (keepBench)
        for (int p = 11; p < 32; p++)
            if (!used[keepBench[p]] && eligible(r, keepBench[p])) {
                rest[n++] = keepBench[p];
                used[keepBench[p]] = true;
            }
    for (;;) {
        int bestM = -1, best = -1;
        for (int m = 0; m < 32; m++)
            if (!used[m] && eligible(r, m) && dbMeanAbility(r->block[m]) > best) {
                best = dbMeanAbility(r->block[m]);
                bestM = m;
            }
        if (bestM < 0)
            break;
        rest[n++] = uint8_t(bestM);
        used[bestM] = true;
    }
    for (int m = 0; m < 32; m++)
        if (!used[m]) {
            rest[n++] = uint8_t(m);
            used[m] = true;
        }
    // The list length always matches: with 9 starters placed, 23 members remain, 2 for the free
    // starting positions and 21 for the bench. Free starters are served first and so get the front
    // of the list.
    int i = 0;
    for (int p = 0; p < 11; p++)
        if (freePos[p])
            r->order[p] = rest[i++];
    for (int p = 11; p < 32; p++)
        r->order[p] = rest[i++];
}

void dbLineupAuto(DbLineupRequest *r, int flags)
{
    (void)flags;
    if (!r)
        return;
    if (r->squadCount > 32)
        r->squadCount = 32;
    bool freePos[11], used[32] = {};
    for (int p = 0; p < 11; p++)
        freePos[p] = true;
    fillStarters(r, freePos, used, 0);
    fillRest(r, freePos, used, nullptr);
}

void dbLineupRepair(DbLineupRequest *r)
{
    if (!r)
        return;
    if (r->squadCount > 32)
        r->squadCount = 32;
    // The entries index 32-element arrays below, so a broken order is rebuilt before any of them
    // is used.
    if (!dbLineupIsPermutation(r->order)) {
        dbLineupAuto(r, 0);
        return;
    }
    // The fill steps write into r->order while the old bench is still being read, hence the copy.
    uint8_t old[32];
    std::memcpy(old, r->order, 32);
    bool freePos[11], used[32] = {};
    int restrictedUsed = 0;
    for (int p = 0; p < 11; p++) {
        int m = old[p];
        bool keep = eligible(r, m) && !r->benchOnly[m] && dbPositionFit(r->block[m], r->roles[p]) > 0;
        // Kept restricted starters are counted in position order: with a limit of 3 and four of
        // them at positions 2, 5, 7 and 9, the one at 9 loses his place.
        if (keep && r->restricted[m] && r->restrictedLimit != 255 && restrictedUsed >= r->restrictedLimit)
            keep = false;
        freePos[p] = !keep;
        if (keep) {
            used[m] = true;
            restrictedUsed += r->restricted[m] ? 1 : 0;
        }
    }
    fillStarters(r, freePos, used, restrictedUsed);
    fillRest(r, freePos, used, old);
}

// Ability that decides each set-piece kind: kick technique, and for the
// penalty (kind 4) kick technique with body balance.
static int takerValue(const PlayerAttrBlock *b, int kind)
{
    int v = dbAbilityGet(b, 21) * 2;
    if (kind == 4)
        v = dbAbilityGet(b, 21) + dbAbilityGet(b, 2);
    return v;
}

static bool starterPlays(const DbTakerRequest *r, int member, bool outfieldOnly)
{
    for (int p = outfieldOnly ? 1 : 0; p < 11; p++)
        if (r->order[p] == member)
            return member < 32 && r->plays[member];
    return false;
}

void dbTakersRecompute(DbTakerRequest *r)
{
    if (!r)
        return;
    for (int k = 0; k < 5; k++) {
        // A designated taker stays as long as he starts and is available, even if he is the keeper
        // or a better kicker is on the pitch.
        if (r->takers[k] < 32 && starterPlays(r, r->takers[k], false))
            continue;
        int best = -1, bestM = 255;
        // A replacement comes from positions 1-10 only; ties go to the earlier position, and 255
        // remains when nobody qualifies.
        for (int p = 1; p < 11; p++) {
            int m = r->order[p];
            if (m > 31 || !r->plays[m])
                continue;
            int v = takerValue(r->block[m], k);
            if (v > best) {
                best = v;
                bestM = m;
            }
        }
        r->takers[k] = uint8_t(bestM);
    }
    // Unlike the takers, the captain is chosen anew on every call.
    r->captain = uint8_t(dbBestPlayerPick(r));
}

// Highest mean ability among the available starters, keeper included; 255 for a null request or
// when no starter is available.
int dbBestPlayerPick(const DbTakerRequest *r)
{
    int best = -1, bestM = 255;
    for (int p = 0; r && p < 11; p++) {
        int m = r->order[p];
        if (m > 31 || !r->plays[m])
            continue;
        int v = dbMeanAbility(r->block[m]);
        if (v > best) {
            best = v;
            bestM = m;
        }
    }
    return bestM;
}
