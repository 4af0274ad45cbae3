// The computer manager's substitutions: when it acts (its mode from the
// goals the team needs, the minute and its profile), which player leaves
// (injured, tired, out of the game's flow) and who comes on, queued on the
// team sheet for the match flow to carry out at the next stoppage.
#include "prg/ai/ai_local.h"
#include "prg/ai/manager/manager.h"
#include "prg/data/db_logic.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/rules/clock.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/restart/restart.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"

// aiSubstitutionsRun gives each side a turn, and teamTurn tries steps in order until one acts:
// injuries, formation repair, then what aiSubMode selects. Most player changes go through
// aiSubstitutionChoose, which weighs bench players against the eleven, and then aiSubCommit, which
// writes the pair to g_teamSheet and raises subsPending. Two numberings run through the code: a
// line-up index (0 to 10 is the eleven, 11 upwards the bench) and a squad slot, with aiLineupSlot
// mapping the first to the second. A side with a substitution still pending gets no turn, so the
// queue must empty before it is considered again.
enum : int32_t { NO_GOAL = 0x7fff };

static int32_t minute() { return mtMatchMinute(); }
static int32_t squadSize() { return mtSquadSizeGet(); }

// Pending substitutions count as used, so a queue cannot exceed the allowance before it is carried
// out. With a setting of 2, one made and one pending, 5 - 1 - 1 leaves 3.
int32_t aiSubsRemaining(int32_t team)
{
    team &= 1;
    int32_t allowed = matchSetup.subsSetting + 3;
    return allowed - matchState.subsMade[team] - matchState.subsPending[team];
}

int32_t aiCpuManagesSide(int32_t team)
{
    team &= 1;
    if (gameSettings.matchType == 5)
        return 0;
    return aiTeamController(team) >= 8 && matchState.subsPending[team] == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Eligibility and the queue.

static int32_t lineupIndexOf(int32_t team, int32_t slot)
{
    // Answers 32 for a slot that is not found. That value fails every "below 11" test, so an
    // unlisted slot is treated as being outside the eleven.
    for (int32_t i = 0; i < 32; i++)
        if (aiLineupSlot(team, i) == slot)
            return i;
    return 32;
}

// Entries below subsMade are finished and the next subsPending entries are waiting. Only the
// waiting ones are searched, and a match on either side of the pair counts, so one player cannot
// be used in two queued changes.
static int32_t queued(int32_t team, int32_t slot)
{
    const TeamSheet &sh = g_teamSheet[team];
    int32_t from = matchState.subsMade[team], to = from + matchState.subsPending[team];
    for (int32_t k = from; k < to && k < 7; k++)
        if (sh.subs[k].on == slot || sh.subs[k].off == slot)
            return 1;
    return 0;
}

// Serves both directions with different tests. One of the eleven may leave unless sent off or on
// two cautions; anyone else needs a database player, no earlier part in a substitution and no
// bench block. The range test comes first because the slot indexes the records.
int32_t aiSubEligible(int32_t team, int32_t slot)
{
    team &= 1;
    if (slot < 0 || slot >= MT_SQUAD_SLOTS || queued(team, slot))
        return 0;
    const MatchPlayerRecord &rec = mtPlayerRecords[team][slot];
    if (lineupIndexOf(team, slot) < 11)
        return rec.sentOff == 0 && rec.cautions < 2 ? 1 : 0;
    return rec.dbPlayerId != 0 && rec.subInvolved == 0 && rec.benchBlock == 0 ? 1 : 0;
}

// Only an unrestricted player making way for a restricted one can raise the count, so other pairs
// pass at once. Otherwise the eleven must hold fewer than the limit: with a limit of 3, two
// restricted players allow one more and three do not.
int32_t aiSubRestrictedOk(int32_t in, int32_t team, int32_t out)
{
    team &= 1;
    if (!mtPlayerRecords[team][in & 31].restricted || mtPlayerRecords[team][out & 31].restricted)
        return 1;
    int32_t n = 0;
    for (int32_t i = 0; i < 11; i++)
        n += mtPlayerRecords[team][aiLineupSlot(team, i)].restricted ? 1 : 0;
    return n < mtRestrictedLimitGet() ? 1 : 0;
}

// Queues one change, or returns 0 with nothing written. Every condition is checked again here, so
// callers may pass a candidate without repeating the tests. The incoming player must sit on the
// bench within the squad size and the outgoing one in the eleven.
int32_t aiSubCommit(int32_t in, int32_t team, int32_t out)
{
    team &= 1;
    if (aiSubsRemaining(team) <= 0 || in < 0 || out < 0 || in >= 32 || out >= 32)
        return 0;
    int32_t ii = lineupIndexOf(team, in), oi = lineupIndexOf(team, out);
    if (ii < 11 || oi >= 11 || ii >= squadSize() || oi >= squadSize())
        return 0;
    if (!aiSubEligible(team, in) || !aiSubEligible(team, out) || !aiSubRestrictedOk(in, team, out))
        return 0;
    // The new pair goes right after the finished and waiting entries. With one made and one
    // pending it takes entry 2, and the sheet has room for entries 0 to 6.
    int32_t k = matchState.subsMade[team] + matchState.subsPending[team];
    if (k >= 7)
        return 0;
    TeamSheet &sh = g_teamSheet[team];
    sh.subs[k].on = uint8_t(in);
    sh.subs[k].off = uint8_t(out);
    matchState.subsPending[team] = uint8_t(matchState.subsPending[team] + 1);
    // The displayed order: the eleven with every queued substitution made.
    for (int32_t i = 0; i < 11; i++)
        sh.lineupWork[i] = uint8_t(aiLineupSlot(team, i));
    // lineupWork was just refilled from the current eleven, so earlier waiting changes have to be
    // applied again along with the new one at k.
    for (int32_t q = matchState.subsMade[team]; q <= k; q++)
        for (uint8_t &s : sh.lineupWork)
            if (s == sh.subs[q].off)
                s = sh.subs[q].on;
    return 1;
}

// ---------------------------------------------------------------------------
// The choice.

static int32_t present(int32_t team, int32_t slot)
{
    const MatchPlayerRecord &rec = mtPlayerRecords[team][slot];
    if (lineupIndexOf(team, slot) < 11)
        return rec.onPitch != 0;
    return rec.dbPlayerId != 0 && rec.sentOff == 0;
}

// Zero covers both an ineligible or absent player and one with no fit. Callers add 1 before
// multiplying, so a player out of position still scores his plain value instead of dropping to
// nothing.
static int32_t fitFor(int32_t team, int32_t slot, int32_t code)
{
    if (!aiSubEligible(team, slot) || !present(team, slot))
        return 0;
    return aiSquadPositionFit(team, slot, code);
}

static int32_t valueAt(int32_t team, int32_t slot, uint32_t mask, int32_t code)
{
    return aiSubValue(aiSlotCondition(team, slot), aiSlotWords(team, slot), mask, code);
}

// The bench index with the highest (fit + 1) x value for a position; -1
// when nobody scores.
static int32_t bestBench(int32_t team, int32_t outSlot, uint32_t mask, int32_t code, int32_t *score)
{
    int32_t best = -1;
    *score = 0;
    // The result is a line-up index, not a squad slot, so callers convert it before committing.
    // The comparison is strict: the earlier bench player wins a tie.
    for (int32_t i = 11; i < squadSize() && i < 32; i++) {
        int32_t s = aiLineupSlot(team, i);
        if (!aiSubEligible(team, s) || !aiSubRestrictedOk(s, team, outSlot))
            continue;
        int32_t v = (fitFor(team, s, code) + 1) * valueAt(team, s, mask, code);
        if (v > *score)
            best = i, *score = v;
    }
    return best;
}

// Compares two ways to replace the player at line-up index b, with c as the role mask for his
// position. Either a bench player takes the position directly, or a team-mate moves into it and
// the bench player fills the gap he leaves. Returns 1 only when a change was queued.
int32_t aiSubstitutionChoose(const uint8_t *profile, int32_t team, int32_t b, uint32_t c)
{
    team &= 1;
    if (squadSize() <= 11)
        return 0;
    int32_t P = aiLineupCode(team, b), leaving = aiLineupSlot(team, b);
    // Finds the team-mate, a, who would best cover the vacated position P, with A as his score
    // there. The leaving player and ineligible ones score 0.
    int32_t a = -1, A = -1;
    for (int32_t i = 0; i < 11; i++) {
        int32_t s = aiLineupSlot(team, i);
        int32_t v = i == b || !aiSubEligible(team, s) ? 0 : (fitFor(team, s, P) + 1) * valueAt(team, s, c, P);
        if (v > A)
            a = i, A = v;
    }
    int32_t M1 = 0;
    int32_t direct = bestBench(team, leaving, c, P, &M1);
    if (direct < 0)
        return 0;
    uint32_t masks[11];
    aiSubRoleMasks(team, masks);
    // The second bench search is for the position a would vacate. Both searches must find
    // somebody, otherwise no change is made at all.
    int32_t aSlot = aiLineupSlot(team, a), P2 = aiLineupCode(team, a);
    int32_t M2 = 0;
    int32_t swapIn = bestBench(team, leaving, masks[a], P2, &M2);
    if (swapIn < 0)
        return 0;
    // U is what the team-mate is worth where he plays now, the part of the team's value that a
    // direct replacement keeps.
    int32_t U = valueAt(team, aSlot, masks[a], P2) * (fitFor(team, aSlot, P2) + 1);
    static const uint8_t scale[5] = {120, 110, 100, 90, 80};
    int32_t e = profile[MGR_PROFILE_EAGERNESS] > 4 ? 4 : profile[MGR_PROFILE_EAGERNESS];
    // Eagerness biases the leaving player's condition before he is valued. A condition of 70
    // counts as 84 at eagerness 0 but 56 at eagerness 4, so an eager manager finds him easier to
    // replace. The result is capped at 100.
    int32_t q = aiSlotCondition(team, leaving) * scale[e] / 100;
    q = q > 100 ? 100 : q;
    int32_t C = present(team, leaving)
                    ? aiSubValue(q, aiSlotWords(team, leaving), c, P) * (fitFor(team, leaving, P) + 1)
                    : 0;
    // Both sides are totals over two positions. With U 60, M1 50, A 55, M2 70 and C 40, the direct
    // change gives 110, the reshuffle 125 and no change 100, so the reshuffle wins. It must beat
    // the direct change outright but need only equal leaving things alone.
    if (U + M1 < A + M2 && A + M2 >= U + C) {
        if (!aiSubCommit(aiLineupSlot(team, swapIn), team, leaving))
            return 0;
        // The swap waits for the commit to succeed; done earlier, a refused substitution would
        // leave the two players in exchanged positions with nobody coming on.
        aiLineupSwap(team, a, b);
        return 1;
    }
    // A tie favours the substitute. A leaving player who is not present has C at 0, so the direct
    // replacement goes through here.
    if (M1 >= C)
        return aiSubCommit(aiLineupSlot(team, direct), team, leaving);
    return 0;
}

// ---------------------------------------------------------------------------
// Goals needed and the mode.

static int32_t targetRule(int32_t G, int32_t O, int32_t T, int32_t U, int32_t second, int32_t isSecond)
{
    if (T == NO_GOAL)
        return isSecond ? NO_GOAL : (second ? NO_GOAL : O - G + 1);
    if (G >= T && G - O >= T - U)
        return (T - U) - (G - O);
    if (G - O > T - U)
        return (T - U) - (G - O) + 1;
    return (T - U) - (G - O) + (G < T ? 1 : 0);
}

// Goals a team scored away from home over the tie: side 1 plays this leg
// away, side 0 played the first leg away.
static int32_t awayGoals(int32_t team)
{
    return team == 1 ? mtTeamScore(1, 0) : mtTieFirstLegGoals(0);
}

// Starts from the goals needed to lead this match, then lets the tie or the target rules replace
// that figure. Where a second target is flagged, its result overrides the first.
int32_t aiGoalsNeeded(int32_t team)
{
    team &= 1;
    int32_t o = team ^ 1, G = mtTeamScore(team, 0), O = mtTeamScore(o, 0);
    int32_t g = O - G + 1;
    if (matchRules.kind == 2 && mtTieAwayGoalsDouble()) {
        int32_t diff = (O + mtTieFirstLegGoals(o)) - (G + mtTieFirstLegGoals(team));
        g = diff + 1;
        // Level on aggregate with more away goals needs nothing. If side 0 lost the first leg 2-1
        // away and now leads 1-0, the tie stands at 2-2 with away goals 1 to 0, so g becomes 0
        // instead of 1.
        if (diff == 0 && awayGoals(team) > awayGoals(o))
            g = 0;
    } else if (matchRules.kind == 1) {
        int32_t i = mtTargetIndexGet(team);
        int32_t T = mtTargetWinGoalsGet(team, i, 0), U = mtTargetWinGoalsGet(team, i, 1);
        int32_t T2 = mtTargetLoseGoalsGet(team, i, 0), U2 = mtTargetLoseGoalsGet(team, i, 1);
        int32_t second = mtTargetLoseFlagGet(team, i) != 0;
        if (mtRuleEntryValue(team, i))
            g = targetRule(G, O, T, U, second, 0);
        if (second)
            g = targetRule(G, O, T2, U2, 1, 1);
    }
    // A match that must be decided: a team not ahead needs at least the
    // goals that put it ahead.
    if (mtRuleGradeActive() && G <= O && g < O - G + 1)
        g = O - G + 1;
    return g;
}

// Picks the plan teamTurn carries out: 0 fitness only, 1 attacking change, 2 flank cover, 3
// formation push first, 4 formation tightening first. The tests run from the largest need down,
// and NO_GOAL must come first because it would otherwise count as more than four goals.
int32_t aiSubMode(const uint8_t *profile, int32_t team)
{
    int32_t g = aiGoalsNeeded(team), m = minute();
    int32_t att = profile[MGR_PROFILE_ATTACK], hold = profile[MGR_PROFILE_HOLD];
    int32_t kind = matchRules.kind;
    bool d = mtRuleEntryValue(team, mtTargetIndexGet(team)) != 0 ||
             (kind == 2 && (!mtTieAggregateOn() || mtTieAwayGoalsDouble()));
    bool D = mtRuleGradeActive() != 0;   // the match must be decided
    bool K = kind != 0;
    if (g == NO_GOAL)
        return m < 76 ? 1 : 3;
    if (g > 4)
        return hold < 3 || att > 1 || d || D ? (m <= 30 ? 1 : 3) : 2;
    if (g == 3 || g == 4) {
        // Three goals needed switches to the push from minute 56, four goals already from minute
        // 46.
        if (d || att > 3 || D)
            return 90 - m < (g == 3 ? 35 : 45) ? 3 : 1;
        return m >= 76 && att > 1 && K ? 3 : 1;
    }
    if (g == 2) {
        if (m <= 70)
            return m > 52 ? 1 : 0;
        return att > 1 || d || D ? (K ? 3 : 1) : 1;
    }
    if (g == 1) {
        if (m < 60)
            return 0;
        return m < 76 || !(d || D) || att < 2 ? 1 : 3;
    }
    if (g < 0)
        return g < -3 && att > 3 ? 1 : 0;
    // From here g is exactly 0. An attacking profile still looks for more between minutes 45 and
    // 80; a holding one covers the flanks and tightens after 80.
    if (att > 2 && m <= 80 && m > 44)
        return 1;
    if (hold > 3)
        return m > 80 ? 4 : 2;
    if (m <= 80)
        return 0;
    return hold < 3 ? 2 : 4;
}

// ---------------------------------------------------------------------------
// Strategies.

static const uint8_t s_chance[5] = {60, 70, 80, 90, 100};

static int32_t eagerness(const uint8_t *profile)
{
    return profile[MGR_PROFILE_EAGERNESS] > 4 ? 4 : profile[MGR_PROFILE_EAGERNESS];
}

// The chance and minute-mark gate: -1 when nothing happens, else the
// number of substitutions held back.
static int32_t gate(const uint8_t *profile, int32_t team, const uint8_t marks[5][3])
{
    int32_t e = eagerness(profile);
    if (mtRandom(100) >= s_chance[e])
        return -1;
    int32_t m = minute(), i = 0;
    for (int32_t k = 0; k < 3; k++)
        i += m < marks[e][k] ? 1 : 0;
    return aiSubsRemaining(team) <= i ? -1 : i;
}

// Works through the eleven from the lowest condition upwards and may queue several changes in one
// call, stopping at the reserve set by the gate or at the first player above the tiredness limit.
int32_t aiSubFitnessChange(const uint8_t *profile, int32_t team)
{
    static const uint8_t marks[5][3] = {{85, 80, 70}, {85, 75, 65}, {80, 70, 60}, {75, 65, 55}, {70, 60, 55}};
    static const uint8_t limits[5] = {40, 35, 30, 25, 20};
    if (gameSettings.currentPeriod == 0)
        return 0;
    int32_t held = gate(profile, team, marks);
    if (held < 0)
        return 0;
    int32_t t = profile[MGR_PROFILE_TIRED] > 4 ? 4 : profile[MGR_PROFILE_TIRED];
    int32_t L = limits[t], acted = 0;
    uint8_t done[11] = {};
    for (;;) {
        int32_t low = -1, lowQ = 0;
        for (int32_t i = 0; i < 11; i++) {
            int32_t s = aiLineupSlot(team, i);
            // Players already tried, ineligible ones and position code 0 are read as 100, above
            // every limit. Once all are marked the lowest is 100, which is what ends the loop.
            int32_t q =
                done[i] || !aiSubEligible(team, s) || aiLineupCode(team, i) == 0 ? 100 : aiSlotCondition(team, s);
            if (low < 0 || q < lowQ)
                low = i, lowQ = q;
        }
        if (lowQ > L)
            break;
        uint32_t masks[11];
        // Refilled on each pass because a successful choice may have swapped two line-up indices.
        aiSubRoleMasks(team, masks);
        if (masks[low] != 0 && aiSubstitutionChoose(profile, team, low, masks[low]))
            acted = 1;
        done[low] = 1;
        if (aiSubsRemaining(team) <= held)
            break;
    }
    return acted;
}

// The moves of a team's last 20 attacks: start and end counts, the grids of
// their first and last events and the last touches of each line-up index.
struct MoveTally {
    int32_t start, end;
    int32_t startGrid[8][6], endGrid[8][6];
    int32_t lastTouch[11];
};

// Each counted move goes to the start side or the end side, not both, depending on its code. Moves
// with fewer than two players are dropped unless their code is 4 or 5, so start + end can be below
// the number fetched.
static void moveTally(int32_t team, MoveTally *t)
{
    *t = MoveTally{};
    MatchAttack moves[20];
    int32_t n = mtEventRecentAttacks(moves, team, 20);
    for (int32_t k = 0; k < n; k++) {
        const MatchAttack &a = moves[k];
        if (a.players < 2 && a.code != 4 && a.code != 5)
            continue;
        switch (a.code) {
        case 2: case 3: case 12: case 15: case 21: case 28: case 31: case 32: case 33:
            t->start += 1;
            t->startGrid[a.firstCellX & 7][a.firstCellZ % 6] += 1;
            break;
        case 34: case 48: break;
        default:
            t->end += 1;
            t->endGrid[a.cellX & 7][a.cellZ % 6] += 1;
            // Only a player still in the eleven gets the touch; a move finished by somebody since
            // replaced adds to no count.
            for (int32_t i = 0; i < 11; i++)
                if (aiLineupSlot(team, i) == a.lineupSlot)
                    t->lastTouch[i] += 1;
        }
    }
}

static const uint8_t s_attackMarks[5][3] = {{65, 60, 50}, {65, 55, 45}, {60, 50, 40}, {55, 45, 35}, {50, 40, 35}};

static int32_t tryLeaving(const uint8_t *profile, int32_t team, int32_t i, uint32_t mask)
{
    // Accepts the -1 of a search that found nobody. It also spares players who already took part
    // in a substitution, which aiSubEligible does not check for the eleven.
    if (i < 0 || mtPlayerRecords[team][aiLineupSlot(team, i)].subInvolved)
        return 0;
    return aiSubstitutionChoose(profile, team, i, mask);
}

// The index among those accepted with the highest last-touch count
// (strictly above 0 and above every earlier one); -1 none.
template <typename Pred> static int32_t mostTouches(const MoveTally &t, Pred ok)
{
    int32_t best = -1, top = 0;
    for (int32_t i = 0; i < 11; i++)
        if (ok(i) && t.lastTouch[i] > top)
            best = i, top = t.lastTouch[i];
    return best;
}

// Looks for the player at whom the team's own moves break down, trying the next pattern whenever a
// change is not accepted. The gate only decides whether to go on here, since at most one
// substitution is queued.
static int32_t attackChange(const uint8_t *profile, int32_t team)
{
    if (gate(profile, team, s_attackMarks) < 0)
        return 0;
    MoveTally t;
    moveTally(team, &t);
    int32_t N = t.start + t.end, own = 0, c0 = 0, c5 = 0;
    for (int32_t r = 0; r < 8; r++) {
        if (r < 4)
            for (int32_t c = 0; c < 6; c++)
                own += t.endGrid[r][c];
        c0 += t.endGrid[r][0];
        c5 += t.endGrid[r][5];
    }
    // More than half of the counted moves must end in rows 0 to 3: with N at 11, six are needed.
    if (own > N / 2) {
        int32_t i = mostTouches(t, [&](int32_t k) {
            int32_t cls = dbPositionClass(aiLineupCode(team, k));
            return cls >= 5 && cls <= 7;
        });
        if (tryLeaving(profile, team, i, 12))
            return 1;
    }
    if (c0 >= c5 && c0 > N / 4) {
        int32_t i = mostTouches(t, [&](int32_t k) {
            int32_t code = aiLineupCode(team, k);
            return code == 8 || code == 20 || code == 32;
        });
        if (tryLeaving(profile, team, i, 72))
            return 1;
    }
    int32_t h = mtStatsRoot()->slot;
    if (h < 1)
        return 0;
    // The flags only name the statistic's category: the count is the player
    // query's first handler over the period, nothing stored in its cache.
    auto stat = [&](int32_t k, uint32_t flag) {
        return int32_t(mtStatQueryPlayerA(team, aiLineupSlot(team, k), int32_t(flag), h - 1, 0));
    };
    // Forwards whose touches end moves without their own statistics to show.
    for (int32_t c = 8; c <= 9; c++) {
        int32_t best = -1, top = 0;
        for (int32_t k = 0; k < 11; k++) {
            if (dbPositionClass(aiLineupCode(team, k)) != c)
                continue;
            // Class 8 has two statistics taken off, class 9 only the first. Six last touches
            // against statistics of 2 and 1 leave 3 for class 8; a balance of zero or less selects
            // nobody.
            int32_t v = t.lastTouch[k] - stat(k, 1u << 24) - (c == 8 ? stat(k, 1u << 25) : 0);
            if (v > top)
                best = k, top = v;
        }
        if (tryLeaving(profile, team, best, c == 8 ? 128 : 256))
            return 1;
    }
    return 0;
}

// Rates how well a position code matches a region: 2 is the first choice, 1 the second, 0 no
// match. Regions 0 and 1 draw on one group of codes and 2 and 3 on another, with the preference
// turned round between the outer and inner region.
static int32_t flankPriority(int32_t region, int32_t code)
{
    switch (region) {
    case 0:
        if (code == 2 || code == 8 || code == 11 || code == 16 || code == 20) return 2;
        return code == 10 || code == 15 ? 1 : 0;
    case 1:
        if (code == 2 || code == 8 || code == 11 || code == 12 || code == 16 || code == 17 || code == 20) return 1;
        return code == 10 || code == 15 ? 2 : 0;
    case 2:
        if (code == 6 || code == 9 || code == 12 || code == 13 || code == 17 || code == 18 || code == 21) return 1;
        return code == 14 || code == 19 ? 2 : 0;
    default:
        if (code == 6 || code == 9 || code == 13 || code == 18 || code == 21) return 2;
        return code == 14 || code == 19 ? 1 : 0;
    }
}

// Studies the opponents' moves to find the region where the smallest share is counted as ends,
// then replaces a tiring player whose position belongs to it.
static int32_t flankCover(const uint8_t *profile, int32_t team)
{
    if (gate(profile, team, s_attackMarks) < 0)
        return 0;
    MoveTally t;
    moveTally(team ^ 1, &t);
    static const uint8_t cols[4][2] = {{5, 5}, {3, 4}, {1, 2}, {0, 0}};
    static const uint8_t firstRow[4] = {0, 1, 1, 0};
    int32_t region = -1, lowP = 100;
    for (int32_t g = 0; g < 4; g++) {
        int32_t s = 0, e = 0;
        for (int32_t r = firstRow[g]; r < 8; r++)
            for (int32_t c = cols[g][0]; c <= cols[g][1]; c++) {
                s += t.startGrid[r][c];
                e += t.endGrid[r][c];
            }
        // Two starts and three ends give 60. An empty region is set to 100 and so cannot be
        // picked, nor can one holding only ends, because the comparison with 100 is strict.
        int32_t p = s + e ? 100 * e / (s + e) : 100;
        if (p < lowP)
            region = g, lowP = p;
    }
    if (region < 0)
        return 0;
    int32_t bar = 1, taken = -1, takenR = 0;
    for (int32_t i = 0; i < 11; i++) {
        int32_t pr = flankPriority(region, aiLineupCode(team, i));
        const MatchPlayerRecord &rec = mtPlayerRecords[team][aiLineupSlot(team, i)];
        // Since bar starts at 1, unrelated positions are skipped. Players holding more than
        // roughly four fifths of their starting stamina are skipped too.
        if (pr < bar || int64_t(rec.stamina) > int64_t(rec.staminaStart / 5) * 4)
            continue;
        bar = pr;
        int32_t r13 = aiRoleRating(aiSlotWords(team, aiLineupSlot(team, i)), 13);
        if (taken < 0 || r13 < takenR)
            taken = i, takenR = r13;
    }
    return taken >= 0 ? aiSubstitutionChoose(profile, team, taken, 8192) : 0;
}

// Handles injury class 2 across the whole eleven before class 1, and waits until five minutes
// after the injury. It returns after the first change that succeeds.
static int32_t injuryChanges(const uint8_t *profile, int32_t team)
{
    uint32_t masks[11];
    for (int32_t cls = 2; cls >= 1; cls--)
        for (int32_t i = 0; i < 11; i++) {
            int32_t s = aiLineupSlot(team, i);
            const MatchPlayerRecord &rec = mtPlayerRecords[team][s];
            if (!aiSubEligible(team, s) || rec.outOfAction || mtInjuryClass(&rec) != cls ||
                minute() - int32_t(rec.injuryMinute) < 5)
                continue;
            // With no substitutions left, a class 2 injury can still be answered by rearranging
            // the formation; class 1 is left alone.
            if (aiSubsRemaining(team) <= 0) {
                if (cls == 2 && aiSubFormationRepair(profile, team))
                    return 1;
                continue;
            }
            aiSubRoleMasks(team, masks);
            if (aiSubstitutionChoose(profile, team, i, masks[i]))
                return 1;
        }
    return 0;
}

static int32_t teamTurn(int32_t team)
{
    const uint8_t *profile = aiManager.profile[team];
    if (!aiCpuManagesSide(team))
        return 0;
    // Injuries and repair come before the remaining-substitutions test because a repair can help
    // even when none are left.
    if (injuryChanges(profile, team) || aiSubFormationRepair(profile, team))
        return 1;
    if (aiSubsRemaining(team) <= 0)
        return 0;
    // While anyone in the eleven is out of action, no tactical change is made.
    for (int32_t i = 0; i < 11; i++)
        if (aiIndexOutOfAction(team, i))
            return 0;
    if (minute() <= 45 && matchState.periodFramesLeft == 0)
        return 0;
    // Each chain stops at the first step that acts, so the fitness check runs only when the
    // preceding steps did nothing.
    switch (aiSubMode(profile, team)) {
    case 1: return attackChange(profile, team) || aiSubFitnessChange(profile, team);
    case 2: return flankCover(profile, team) || aiSubFitnessChange(profile, team);
    case 3:
        return aiSubFormationPush(profile, team) || attackChange(profile, team) || aiSubFitnessChange(profile, team);
    case 4:
        return aiSubFormationTighten(profile, team) || flankCover(profile, team) ||
               aiSubFitnessChange(profile, team);
    default: return aiSubFitnessChange(profile, team);
    }
}

int32_t aiSubstitutionsRun()
{
    if (minute() == 0)
        return 0;
    int32_t acted = 0;
    // The bitwise form keeps the second team's turn from being skipped when the first has acted.
    for (int32_t team = 0; team < 2; team++)
        acted |= teamTurn(team);
    return acted;
}
