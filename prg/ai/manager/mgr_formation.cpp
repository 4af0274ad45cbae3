// The computer manager's formation moves: refilling a line whose player
// left the pitch, a keeper from the bench or an outfield player in goal,
// pushing a player up into attack and pulling the shape back.  They swap
// squad slots between line-up indexes and change the active strategy
// slot's codes, depths and laterals; the match flow applies the sheet.
#include <initializer_list>

#include "prg/ai/ai_local.h"
#include "prg/ai/manager/manager.h"
#include "prg/data/db_logic.h"
#include "prg/data/db_player.h"
#include "prg/data/gamedb.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/squad.h"

// Changes the shape of a managed team by filling empty places and moving players between lines. A
// line-up index leads both to a squad slot, which says who plays, and to an entry of the active
// strategy slot, which says where; swaps change the first, re-laying a line the second.
// aiSubFormationRepair sends each empty index to the refill for its class. aiSubFormationPush and
// aiSubFormationTighten choose a player with the finders, move him and may then ask for a
// better-fitting substitute. Refills and moves return 1 when they acted, while finders return an
// index or -1.
static TeamStrategySlot &activeSlot(int32_t team)
{
    TeamTactics &t = g_teamTactics[team & 1];
    return t.slots[t.activeSlot <= 2 ? t.activeSlot : 0];
}
static int32_t code(int32_t team, int32_t i) { return aiLineupCode(team, i); }
static int32_t cls(int32_t team, int32_t i) { return dbPositionClass(code(team, i)); }
static int32_t line(int32_t team, int32_t i) { return dbPositionLine(code(team, i)); }
static int32_t slotOf(int32_t team, int32_t i) { return aiLineupSlot(team, i); }
static const PlayerAttrBlock *attr(int32_t team, int32_t slot)
{
    uint16_t id = mtPlayerRecords[team][slot].dbPlayerId;
    // Id 0 means the record has no database player, and gives null instead of a lookup.
    return id ? dbPlayerAttrBlock(id) : nullptr;
}
// The flag is a two-bit field at bits 21-22 of word 6; any non-zero value counts as set.
static int32_t footFlag(int32_t team, int32_t i) { return (aiSlotWords(team, slotOf(team, i))[6] >> 21 & 3) != 0; }
static int32_t valueOf(int32_t team, int32_t i, uint32_t mask, int32_t c)
{
    int32_t s = slotOf(team, i);
    return aiSubValue(aiSlotCondition(team, s), aiSlotWords(team, s), mask, c);
}
// The depth and lateral tables have no entry for index 0, so i must be 1-10. posCode, in contrast,
// is indexed by i itself.
static uint8_t &depthOf(int32_t team, int32_t i) { return activeSlot(team).posX[i - 1]; }
static uint8_t &lateralOf(int32_t team, int32_t i) { return activeSlot(team).posZ[i - 1]; }

// The present player of a line with the highest value under a mask times
// (class fit + 1), the first of equal ones; -1 none.
static int32_t bestOfLine(int32_t team, int32_t ln, uint32_t mask, int32_t fitClass)
{
    int32_t best = -1, top = 0;
    for (int32_t i = 0; i < 11; i++) {
        if (!aiIndexPresent(team, i) || line(team, i) != ln)
            continue;
        // The + 1 keeps a player of fit 0 in the running. A value of 60 with fit 4 gives 300 and
        // beats 70 with fit 3, which gives 280.
        int32_t v =
            valueOf(team, i, mask, code(team, i)) * (dbPositionClassFit(attr(team, slotOf(team, i)), fitClass) + 1);
        if (best < 0 || v > top)
            best = i, top = v;
    }
    return best;
}

static int32_t bestOfLines(int32_t team, uint32_t mask, int32_t fitClass)
{
    int32_t b = bestOfLine(team, 2, mask, fitClass);
    return b >= 0 ? b : bestOfLine(team, 3, mask, fitClass);
}

int32_t aiSubDefenceRefill(int32_t team, int32_t e)
{
    int32_t b = bestOfLines(team, 8192, 3);
    if (b < 0)
        return 0;
    // The swap works both ways: the empty slot moves to the index the chosen player leaves, so the
    // gap is shifted forward, not closed.
    aiLineupSwap(team, e, b);
    return 1;
}

int32_t aiSubHoldingRefill(int32_t team, int32_t e)
{
    int32_t n = 0, o = -1;
    bool W = false;
    for (int32_t i = 0; i < 11; i++) {
        // Class 3 places count even when empty, class 4 places only when filled. Two of class 3
        // and one present of class 4 make 3, and the refill is then not needed.
        if (cls(team, i) == 3 || (cls(team, i) == 4 && aiIndexPresent(team, i)))
            n++;
        if (cls(team, i) == 4 && i != e) {
            o = i;
            W = W || code(team, i) == 8;
        }
    }
    if (n > 2)
        return 0;
    int32_t b = bestOfLines(team, 0x6000, 3);
    if (b < 0)
        return 0;
    bool foot = footFlag(team, b) != 0;
    aiLineupSwap(team, b, o >= 0 && foot == W ? o : e);
    return 1;
}

int32_t aiSubAttackRefill(int32_t team)
{
    for (int32_t i = 0; i < 11; i++)
        if (line(team, i) == 3 && aiIndexPresent(team, i))
            return 0;
    int32_t b = bestOfLine(team, 2, 1792, 9);
    if (b < 0)
        return 0;
    // Places are tried in this order and the first code found in the formation is taken. With
    // codes 27 and 31 in use and no 29, a player with the foot flag gets 27 and one without it
    // gets 31.
    static const uint8_t clear[7] = {29, 31, 27, 30, 28, 33, 32}, set[7] = {29, 27, 31, 28, 30, 32, 33};
    const uint8_t *order = footFlag(team, b) ? set : clear;
    for (int32_t k = 0; k < 7; k++)
        for (int32_t i = 0; i < 11; i++)
            if (code(team, i) == order[k]) {
                aiLineupSwap(team, i, b);
                return 1;
            }
    return 0;
}

// ---------------------------------------------------------------------------
// The keeper.

static int32_t keeperValue(int32_t team, int32_t slot)
{
    // Mask bit r stands for rating r, as bitsOf reads it, so 0x40000 selects rating 18 alone.
    return aiSubValue(aiSlotCondition(team, slot), aiSlotWords(team, slot), 0x40000, 0);
}
static int32_t canKeep(int32_t team, int32_t slot) { return dbPlayerCanPlayClass(attr(team, slot), 0); }

// The index 0-10 outside (or inside) line 1 with the highest keeper value,
// doubled for a player who can keep goal; -1 none.
static int32_t bestKeeperIndex(int32_t team, int32_t k, int32_t lineOne)
{
    int32_t best = -1, top = 0;
    for (int32_t i = 0; i < 11; i++) {
        if (i == k || !aiIndexPresent(team, i) || (lineOne >= 0 && (line(team, i) == 1) != (lineOne == 1)))
            continue;
        int32_t s = slotOf(team, i);
        int32_t v = keeperValue(team, s) * (canKeep(team, s) ? 2 : 1);
        if (v > top)
            best = i, top = v;
    }
    return best;
}

// The three results differ for the caller: -1 means the bench offers nobody, 0 that nobody can go
// off for him, and 1 that the change is made.
static int32_t keeperFromBench(int32_t team, const uint8_t *profile, int32_t k)
{
    int32_t best = -1, top = 0;
    for (int32_t i = 11; i < mtSquadSizeGet() && i < 32; i++) {
        int32_t s = slotOf(team, i);
        if (!aiSubEligible(team, s))
            continue;
        // A player who cannot keep goal counts a quarter: his 80 becomes 20 and loses to a
        // keeper's 21.
        int32_t v = keeperValue(team, s) / (canKeep(team, s) ? 1 : 4);
        if (v > top)
            best = i, top = v;
    }
    if (best < 0)
        return -1;
    // The player to go off is sought among forwards, then midfield, then holding players; the
    // first eligible index is the last resort.
    int32_t r = aiSubForwardFinder(profile, team);
    if (r < 0)
        r = aiSubMidfieldFinder(profile, team);
    if (r < 0)
        r = aiSubHoldingFinder(profile, team);
    for (int32_t i = 0; r < 0 && i < 11; i++)
        if (aiSubEligible(team, slotOf(team, i)))
            r = i;
    if (r < 0)
        return 0;
    aiSubCommit(slotOf(team, best), team, slotOf(team, r));
    // The queued substitution names squad slots. After this swap the man going off stands at the
    // goal's index, so the bench keeper who replaces him lands there, and the missing keeper's
    // slot goes to index r.
    aiLineupSwap(team, k, r);
    return 1;
}

int32_t aiSubKeeperReplace(int32_t team, const uint8_t *profile, int32_t k)
{
    if (aiSubsRemaining(team) > 0 && mtSquadSizeGet() > 11) {
        int32_t r = keeperFromBench(team, profile, k);
        // A result of 0 also ends the search, so no outfield player goes in goal when the bench
        // had a candidate but nobody could go off.
        if (r >= 0)
            return r;
    }
    int32_t w = bestKeeperIndex(team, k, -1);
    if (w < 0)
        return 0;
    if (line(team, w) != 1) {
        aiLineupSwap(team, k, w);
        return 1;
    }
    int32_t d = bestKeeperIndex(team, k, 0);
    uint32_t masks[11];
    aiSubRoleMasks(team, masks);
    int32_t wc = code(team, w), m = -1, mTop = 0;
    for (int32_t i = 0; i < 11; i++) {
        if (i == k || !aiIndexPresent(team, i) || line(team, i) == 1)
            continue;
        int32_t s = slotOf(team, i);
        int32_t v = valueOf(team, i, masks[w], wc) * (aiSquadPositionFit(team, s, wc) + 1);
        if (v > mTop)
            m = i, mTop = v;
    }
    if (d < 0 || m < 0) {
        aiLineupSwap(team, k, w);
        return 1;
    }
    int32_t o = valueOf(team, w, masks[w], wc), t = keeperValue(team, slotOf(team, d));
    int32_t u = valueOf(team, m, masks[w], wc), vw = keeperValue(team, slotOf(team, w));
    // With w worth 70 in his place and 45 in goal, d worth 30 in goal and m worth 50 in w's place,
    // 50 + 45 is below 70 + 30, so d goes in goal. Equal sums choose the three-way move.
    if (u + vw < o + t) {
        aiLineupSwap(team, k, d);
        return 1;
    }
    // w into goal, m into w's place, the keeper's old slot to m's index.
    uint8_t *l = g_teamSheet[team & 1].lineup;
    uint8_t oldKeeper = l[k];
    l[k] = l[w];
    l[w] = l[m];
    l[m] = oldKeeper;
    // The line-up was written directly, without aiLineupSwap, so the change has to be marked by
    // hand.
    matchState.lineupChanged = 1;
    return 1;
}

int32_t aiSubFormationRepair(const uint8_t *profile, int32_t team)
{
    int32_t acted = 0;
    // The sheet is read afresh at each index. A refill that moves the gap to a later index has it
    // looked at again in this same pass; a gap moved to an earlier index is not.
    for (int32_t i = 0; i < 11; i++) {
        if (aiIndexPresent(team, i) || aiIndexOutOfAction(team, i))
            continue;
        switch (cls(team, i)) {
        case 0: acted |= aiSubKeeperReplace(team, profile, i); break;
        case 1: case 2: case 3: acted |= aiSubDefenceRefill(team, i); break;
        case 4: acted |= aiSubHoldingRefill(team, i); break;
        case 9: case 10: acted |= aiSubAttackRefill(team); break;
        // Empty places of classes 5 to 8 are left as they are, which is where a defence refill may
        // have moved the gap.
        default: break;
        }
    }
    return acted;
}

// ---------------------------------------------------------------------------
// Finders.

static int32_t bitsOf(uint32_t mask, std::initializer_list<int32_t> ratings)
{
    int32_t n = 0;
    for (int32_t r : ratings)
        n += int32_t(mask >> r & 1);
    return n;
}

// The present player of a class with the lowest value under a mask (his
// own role mask when mask is 0), the later of equal ones; -1 none.
static int32_t lowestOfClass(int32_t team, int32_t c, uint32_t mask, const uint32_t masks[11])
{
    int32_t best = -1, low = 0;
    for (int32_t i = 0; i < 11; i++) {
        if (!aiIndexPresent(team, i) || cls(team, i) != c)
            continue;
        int32_t v = valueOf(team, i, mask ? mask : masks[i], code(team, i));
        if (best < 0 || v <= low)
            best = i, low = v;
    }
    return best;
}

int32_t aiSubForwardFinder(const uint8_t *, int32_t team)
{
    uint32_t masks[11];
    aiSubRoleMasks(team, masks);
    int32_t c9 = 0, c10 = 0;
    for (int32_t i = 0; i < 11; i++)
        if (aiIndexPresent(team, i)) {
            c9 += cls(team, i) == 9;
            c10 += cls(team, i) == 10;
        }
    // The last present forward is never offered.
    if (c9 + c10 <= 1)
        return -1;
    // Class 10 is given up before class 9, and is judged on mask 32, rating 5 alone.
    if (c10 > 0)
        return lowestOfClass(team, 10, 32, masks);
    // Mask 1792 is ratings 8, 9 and 10.
    if (c9 == 2)
        return lowestOfClass(team, 9, 1792, masks);
    // With three or more of class 9, each is paired with the one whose role mask shares the most
    // ratings with his, so that the player given up is one whose role another covers.
    int32_t partner[11];
    for (int32_t i = 0; i < 11; i++) {
        partner[i] = -1;
        if (!aiIndexPresent(team, i) || cls(team, i) != 9)
            continue;
        int32_t most = 0;
        for (int32_t j = 0; j < 11; j++) {
            if (j == i || !aiIndexPresent(team, j) || cls(team, j) != 9)
                continue;
            int32_t shared = __builtin_popcount(masks[i] & masks[j]);
            if (shared > most)
                partner[i] = j, most = shared;
        }
    }
    int32_t best = -1, low = 0;
    for (int32_t i = 0; i < 11; i++) {
        // Only mutual pairs count. If A and B share two ratings and C shares one with A, C points
        // to A but A points to B, so A or B goes, whichever is worth less. With no shared ratings
        // the result is -1.
        if (partner[i] < 0 || partner[partner[i]] != i)
            continue;
        int32_t v = valueOf(team, i, masks[i], code(team, i));
        if (best < 0 || v <= low)
            best = i, low = v;
    }
    return best;
}

// A scored pass over one class: the first with the highest score, a later
// one of the same score when his value is no higher than the held one.
static int32_t scoredPass(int32_t team, int32_t c, const uint32_t masks[11], int32_t (*score)(uint32_t))
{
    int32_t best = -1, top = -19, heldV = 0;
    for (int32_t i = 0; i < 11; i++) {
        if (!aiIndexPresent(team, i) || cls(team, i) != c)
            continue;
        int32_t s = score(masks[i]);
        // Scores above 1 are made equal, so that beyond this point the lower value decides: a
        // score of 3 does not beat a score of 1.
        s = s > 1 ? 1 : s;
        int32_t v = valueOf(team, i, masks[i], code(team, i));
        if (best < 0 || s > top || (s == top && v <= heldV))
            best = i, top = s, heldV = v;
    }
    return best;
}

// The holding scores below are the negatives of these two. A mask with rating 13 alone scores -2
// here and 2 in holdScore6, so the two finders prefer opposite kinds of player.
static int32_t midScore6(uint32_t m) { return bitsOf(m, {0, 5, 7, 8, 11}) - 2 * int32_t(m >> 13 & 1); }
static int32_t midScore7(uint32_t m) { return bitsOf(m, {1, 5}) - int32_t(m >> 14 & 1); }
static int32_t holdScore6(uint32_t m) { return 2 * int32_t(m >> 13 & 1) - bitsOf(m, {0, 5, 7, 8, 11}); }
static int32_t holdScore7(uint32_t m) { return int32_t(m >> 14 & 1) - bitsOf(m, {1, 5}); }

static int32_t lineFinder(int32_t team, int32_t first, int32_t (*s6)(uint32_t), int32_t (*s7)(uint32_t))
{
    uint32_t masks[11];
    aiSubRoleMasks(team, masks);
    // Mask 0 makes lowestOfClass use each player's own role mask. Class 6 is tried only when the
    // first class is empty, and class 7 only after that.
    int32_t r = lowestOfClass(team, first, 0, masks);
    if (r < 0)
        r = scoredPass(team, 6, masks, s6);
    if (r < 0)
        r = scoredPass(team, 7, masks, s7);
    return r;
}

int32_t aiSubMidfieldFinder(const uint8_t *, int32_t team) { return lineFinder(team, 8, midScore6, midScore7); }
int32_t aiSubHoldingFinder(const uint8_t *, int32_t team) { return lineFinder(team, 5, holdScore6, holdScore7); }

// ---------------------------------------------------------------------------
// Re-laying a line.

static int32_t ratingSum(int32_t team, int32_t i)
{
    int32_t sum = 0;
    for (int32_t r = 0; r < 19; r++)
        sum += aiRoleRating(aiSlotWords(team, slotOf(team, i)), r);
    return sum;
}

int32_t aiSubLineRelayout(const uint8_t *, int32_t team, int32_t x, int32_t c)
{
    // All refusals come before the first write, so a result of 0 leaves the sheet untouched. Index
    // 0 is refused because it has no depth or lateral.
    if (x < 1 || x > 10 || cls(team, x) == c || (c != 3 && c != 5 && c != 6 && c != 8 && c != 9))
        return 0;
    int32_t others[10], n = 0;
    for (int32_t i = 1; i <= 10; i++)
        if (i != x && cls(team, i) == c && n < 10)
            others[n++] = i;
    // With the mover a line holds at most four, the largest layout below.
    if (n > 3)
        return 0;
    int32_t newCode = 0, newDepth = 0;
    switch (c) {
    case 3: newCode = 3, newDepth = 9; break;
    case 5: newCode = 12, newDepth = 18; break;
    case 6: newCode = 17, newDepth = 26; break;
    case 8: newCode = 24, newDepth = 34; break;
    default: newCode = 29, newDepth = 43; break;
    }
    if (n == 0) {
        lateralOf(team, x) = 52;
    } else if (n == 1) {
        // Each pair lies evenly about the middle, 52: for class 3, 41 and 63 are both 11 away. The
        // man already there gets the lower place if his foot flag is set, and the mover gets the
        // other.
        int32_t A = c == 3 ? 41 : (c == 8 ? 34 : (c == 9 ? 38 : 43));
        int32_t B = c == 3 ? 63 : (c == 8 ? 70 : (c == 9 ? 66 : 61));
        bool foot = footFlag(team, others[0]) != 0;
        lateralOf(team, others[0]) = uint8_t(foot ? A : B);
        lateralOf(team, x) = uint8_t(foot ? B : A);
    } else if (n == 2) {
        int32_t M = c == 9 ? 72 : 52, L = c == 3 ? 32 : (c == 9 ? 32 : 27), R = c == 3 ? 72 : (c == 9 ? 52 : 77);
        // The higher rating sum takes place M, which is the middle 52 except for class 9, where it
        // is 72; a tie goes to the later index.
        int32_t mid = ratingSum(team, others[1]) >= ratingSum(team, others[0]) ? 1 : 0;
        int32_t other = others[1 - mid];
        lateralOf(team, others[mid]) = uint8_t(M);
        // The side is read before the lateral is overwritten. In class 3, a man at 41 goes to 32
        // and leaves 72 to the mover.
        bool low = lateralOf(team, other) < 52;
        lateralOf(team, other) = uint8_t(low ? L : R);
        lateralOf(team, x) = uint8_t(low ? R : L);
    } else {
        // The lowest and highest laterals go to the outer places, and the foot flag of the
        // remaining man decides which inner one he takes. In class 3, men at 32, 52 and 72 go to
        // 19, 41 or 63, and 85; the mover fills the inner gap.
        int32_t P = c == 3 ? 19 : 27, Q = c == 3 ? 41 : 43, S = c == 3 ? 63 : 61, T = c == 3 ? 85 : 77;
        int32_t lo = 0;
        for (int32_t k = 1; k < 3; k++)
            if (lateralOf(team, others[k]) <= lateralOf(team, others[lo]))
                lo = k;
        int32_t rest[2], r = 0;
        for (int32_t k = 0; k < 3; k++)
            if (k != lo)
                rest[r++] = others[k];
        int32_t hi = lateralOf(team, rest[1]) >= lateralOf(team, rest[0]) ? 1 : 0;
        int32_t last = rest[1 - hi];
        lateralOf(team, others[lo]) = uint8_t(P);
        lateralOf(team, rest[hi]) = uint8_t(T);
        bool foot = footFlag(team, last) != 0;
        lateralOf(team, last) = uint8_t(foot ? Q : S);
        lateralOf(team, x) = uint8_t(foot ? S : Q);
    }
    TeamStrategySlot &slot = activeSlot(team);
    slot.posCode[x] = uint8_t(newCode);
    depthOf(team, x) = uint8_t(newDepth);
    // The sort comes after the code, depth and laterals are written, so that it works on the
    // finished line.
    dbFormationLineSort(&slot);
    matchState.lineupChanged = 1;
    return 1;
}

// The result is the present count less the registered one: four in a line registered with three
// gives 1. Index 0 is left out of both.
int32_t aiSubLineDiff(int32_t team, int32_t ln)
{
    int32_t n = 0;
    for (int32_t i = 1; i <= 10; i++) {
        n += line(team, i) == ln;
        n -= dbPositionLine(aiManager.registeredCodes[team & 1][i]) == ln;
    }
    return n;
}

// ---------------------------------------------------------------------------
// Push and tighten.

static int32_t countLine(int32_t team, int32_t ln)
{
    int32_t n = 0;
    for (int32_t i = 1; i <= 10; i++)
        n += line(team, i) == ln;
    return n;
}

// Indexed by the eagerness byte, capped at 4: a byte of 2 allows the push on a roll below 80, and
// a byte of 7 is read as 4.
static const uint8_t s_pushChance[5] = {60, 70, 80, 90, 100};

int32_t aiSubFormationPush(const uint8_t *profile, int32_t team)
{
    // The chance is drawn whenever the push is asked, also when the team's
    // forwards already decide against it, so that the draws stay in step.
    bool spare = aiSubLineDiff(team, 3) >= 1;
    int32_t e = profile[MGR_PROFILE_EAGERNESS] > 4 ? 4 : profile[MGR_PROFILE_EAGERNESS];
    int32_t roll = mtRandom(100);
    if (spare || roll >= s_pushChance[e] || countLine(team, 3) > 3)
        return 0;
    int32_t backs = countLine(team, 1), mover = -1;
    if (backs < 4) {
        mover = aiSubHoldingFinder(profile, team);
    } else {
        int32_t low = 0;
        for (int32_t i = 0; i < 11; i++) {
            if (cls(team, i) != 4)
                continue;
            int32_t v = valueOf(team, i, aiSubClassMask(4), code(team, i));
            if (mover < 0 || v < low)
                mover = i, low = v;
        }
        if (mover < 0)
            mover = aiSubHoldingFinder(profile, team);
    }
    if (mover < 0)
        return 0;
    // This must precede the re-laying, which changes the mover's class. The three who stay close
    // the gap: laterals 41, 63 and 85 become 32, 52 and 72, and none stays deeper in number than
    // 11.
    if (backs == 4 && cls(team, mover) == 4) {
        int32_t rest[3], n = 0;
        for (int32_t i = 1; i <= 10; i++)
            if (i != mover && line(team, i) == 1 && n < 3)
                rest[n++] = i;
        // Ascending lateral, equal ones in index order (insertion sort is stable).
        for (int32_t a = 1; a < n; a++)
            for (int32_t b = a; b > 0 && lateralOf(team, rest[b]) < lateralOf(team, rest[b - 1]); b--) {
                int32_t t = rest[b];
                rest[b] = rest[b - 1];
                rest[b - 1] = t;
            }
        static const uint8_t laterals[3] = {32, 52, 72};
        for (int32_t k = 0; k < n; k++) {
            lateralOf(team, rest[k]) = laterals[k];
            if (depthOf(team, rest[k]) > 11)
                depthOf(team, rest[k]) = 11;
        }
    }
    aiSubLineRelayout(profile, team, mover, 9);
    // The code is read after the move, so the fit is for the new place. Mask 256 asks for a
    // substitute by rating 8.
    if (aiSquadPositionFit(team, slotOf(team, mover), code(team, mover)) < 9)
        aiSubstitutionChoose(profile, team, mover, 256);
    return 1;
}

int32_t aiSubFormationTighten(const uint8_t *profile, int32_t team)
{
    if (aiSubLineDiff(team, 1) >= 1 || aiSubLineDiff(team, 3) < 0)
        return 0;
    int32_t c[11] = {}, empty3 = -1, empty4 = -1;
    for (int32_t i = 0; i < 11; i++) {
        // Places count here whether or not a player is present; the two tests below note the empty
        // ones.
        c[cls(team, i)] += 1;
        if (cls(team, i) == 3 && !aiIndexPresent(team, i))
            empty3 = i;
        if (cls(team, i) == 4 && !aiIndexPresent(team, i))
            empty4 = i;
    }
    bool marked[11] = {};
    if (empty3 >= 0 || empty4 >= 0) {
        int32_t r = aiSubForwardFinder(profile, team);
        if (r < 0)
            r = aiSubMidfieldFinder(profile, team);
        if (r < 0)
            return 0;
        // An empty class 3 place is filled before an empty class 4 one. The index marked is the
        // place filled, as the moved man now stands there.
        int32_t to = empty3 >= 0 ? empty3 : empty4;
        aiLineupSwap(team, r, to);
        marked[to] = true;
    } else if (c[3] <= 3 && c[4] == 0 && c[7] > 0 && c[8] + c[5] + c[6] > 2) {
        TeamStrategySlot &slot = activeSlot(team);
        for (int32_t i = 1; i <= 10; i++) {
            if (slot.posCode[i] == 20 || slot.posCode[i] == 21) {
                bool left = slot.posCode[i] == 20;
                slot.posCode[i] = uint8_t(left ? 8 : 9);
                depthOf(team, i) = 11;
                // The two places mirror each other about 52: 19 and 85 beside three of class 3,
                // otherwise the wider 17 and 87.
                lateralOf(team, i) = uint8_t(left ? (c[3] == 3 ? 19 : 17) : (c[3] == 3 ? 85 : 87));
                marked[i] = true;
                matchState.lineupChanged = 1;
            }
        }
    } else {
        int32_t kind = 3, r = aiSubForwardFinder(profile, team);
        if (r < 0)
            kind = 2, r = aiSubMidfieldFinder(profile, team);
        // A forward is not pulled back into a midfield that already has four in classes 6 and 7
        // together. A midfield player is not held to this limit.
        if (r < 0 || (kind == 3 && (c[6] == 4 || c[6] + c[7] > 3)))
            return 0;
        int32_t to;
        // A plain line of three in class 6 gets a fourth man. Any other midfield gets a class 5
        // player, unless it already has three.
        if (c[6] == 3 && c[5] == 0 && c[7] == 0 && c[8] == 0) {
            to = 6;
        } else {
            if (c[5] > 2)
                return 0;
            to = 5;
        }
        // A refused re-laying leaves nobody marked, so the function then returns 0.
        if (aiSubLineRelayout(profile, team, r, to))
            marked[r] = true;
    }
    bool any = false;
    for (int32_t i = 0; i < 11; i++) {
        if (!marked[i])
            continue;
        any = true;
        // Only moved players are checked, against their new codes. The result is 1 for the move
        // itself, whether or not a substitute is found.
        if (aiSquadPositionFit(team, slotOf(team, i), code(team, i)) != 9)
            aiSubstitutionChoose(profile, team, i, aiSubClassMask(cls(team, i)));
    }
    return any ? 1 : 0;
}
