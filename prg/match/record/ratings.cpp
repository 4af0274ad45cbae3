// Player ratings: when the match is over every player who took part gets a
// rating of 3-20 (half points of a ten-point scale): twelve sub-scores from
// his statistics and the result, weighed against what his abilities let one
// expect, blended with a team value, normalised over both squads and
// compressed below the middle.
#include "prg/match/record/ratings.h"

#include <cmath>

#include "prg/data/db_logic.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"

// Turns a finished match's statistics into one rating per player. mtRatingsPrepare clears the
// shared rating work and stores each side's base and each key's expectation; mtRatingsCompute
// needs both. It scores every key that has a statistics record, blends in the team value,
// normalises over both sides together and writes the result back into the record. The sub-scores
// read a RateCtx and stay within 0 to 100, so the weights in mtRatingRawScore decide how much each
// one counts. Entries are addressed as side * 32 + key.
enum : int32_t { WHOLE_MATCH = 10 };

static MatchRatingWork &work() { return matchStats.rating; }

static float clamp100(float v) { return v < 0.0f ? 0.0f : v > 100.0f ? 100.0f : v; }

float mtTeamStrength(int32_t side)
{
    // The weights add up to 5.2 and the factor is 0.2, so five values of 80 give 83.2 rather than
    // 80, and values near the top run into the clamp.
    const int8_t *s = matchState.sideStrength[side & 1];
    float v = (1.2f * float(s[0]) + 1.1f * float(s[1]) + 0.9f * float(s[2]) + float(s[3]) + float(s[4])) * 0.2f;
    return clamp100(v);
}

// A 7-bit field of the base ability block, raised to at least 60.
static float ability(const MatchPlayerRecord &r, int word, int bit)
{
    uint32_t v = (r.baseAbilityWords[word] >> bit) & 0x7f;
    return float(v < 60 ? 60 : v);
}

float mtRatingExpected(int32_t key, int32_t side)
{
    if (key < 0 || key >= MT_SQUAD_SLOTS)
        return 0.0f;
    const MatchPlayerRecord &r = mtPlayerRecords[side & 1][key];
    float h;
    // The low four bits of word 0 select the position line, and the line selects which abilities
    // are averaged, so h stays on the ability scale. With any other line h is 0 and the final
    // clamp returns 0.
    switch (dbPositionLine(int(r.baseAbilityWords[0] & 0xf))) {
    case 0: h = 0.5f * ability(r, 0, 11) + 0.5f * ability(r, 11, 0); break;
    case 1: h = 0.33f * (ability(r, 0, 11) + ability(r, 0, 25) + ability(r, 0, 18)); break;
    case 2:
        h = 0.2f * (ability(r, 0, 11) + ability(r, 0, 4) + ability(r, 2, 7) + ability(r, 3, 7) + ability(r, 4, 14));
        break;
    case 3:
        h = 0.2f * (ability(r, 1, 14) + ability(r, 3, 14) + ability(r, 3, 7) + ability(r, 3, 21) + ability(r, 0, 4));
        break;
    default: h = 0.0f; break;
    }
    float f = float(r.baseAbilityWords[7] & 3);
    // Stretches the scale: h = 80 and f = 3 give 61.18 * 1.25 = 76.5. A higher expectation later
    // lowers the raw score, through its (100 - expected) term.
    return clamp100((h + 0.06f * f + 1.0f - 20.0f) * 1.25f);
}

// The statistics record of (side, key), or -1.
static int32_t recordIndex(int32_t side, int32_t key)
{
    for (int32_t i = 0; i < MT_STAT_PLAYERS; i++)
        if (matchStats.player[side & 1][i].key == key)
            return i;
    return -1;
}

void mtRatingsPrepare()
{
    MatchRatingWork &w = work();
    w = MatchRatingWork{};
    for (int s = 0; s < 2; s++) {
        // The base of side s is the strength of the other side, so facing a stronger team raises
        // the value blended into every player of s.
        w.teamBase[s] = mtTeamStrength(s ^ 1);
        for (int k = 0; k < 32; k++) {
            MatchRatingEntry &e = w.entry[s * 32 + k];
            e.expected = mtRatingExpected(k, s);
            // Until the compute step looks the key up, the entry counts as having no record, and
            // mtRatingsNormalise skips it.
            e.record = MT_STAT_NO_RECORD;
        }
    }
}

// The minute marks carry +128 when written with the clock stopped (every
// finisher's "off" is 90 + 128): only their low 7 bits are the minute.
static int32_t minuteOn(const MatchPlayerStats &p) { return p.minuteOn & 0x7f; }
static int32_t minuteOff(const MatchPlayerStats &p) { return p.minuteOff & 0x7f; }
// Both marks are masked before subtracting: on at 60 and off at 90 + 128 gives 30 minutes, where
// the raw bytes would give 158.
static int32_t minutesPlayed(const MatchPlayerStats &p) { return minuteOff(p) - minuteOn(p); }

static int32_t sum8(const uint8_t *v)
{
    int32_t n = 0;
    for (int i = 0; i < MT_STAT_SLOTS; i++)
        n += v[i];
    return n;
}

// Ten minutes of play are enough, and so is any card, goal or own goal in a shorter appearance. A
// player with a record who fails this still gets a number in mtRatingsCompute, but one pulled
// towards the middle.
int32_t mtPlayerRated(int32_t key, int32_t side)
{
    int32_t i = recordIndex(side, key);
    if (i < 0)
        return 0;
    const MatchPlayerStats &p = matchStats.player[side & 1][i];
    int32_t cards = mtStatQueryPlayerC(side, key, 0, WHOLE_MATCH, 1) + mtStatQueryPlayerC(side, key, 1, WHOLE_MATCH, 1);
    return minutesPlayed(p) >= 10 || cards != 0 || sum8(p.goalsBySlot) != 0 || p.ownGoals != 0;
}

// ---------------------------------------------------------------------------
// The sub-scores.

struct RateCtx {
    const MatchPlayerStats *p;
    // m is the minutes played, gt the goals of the player's own side and go those of the other
    // side. The line comes from the statistics record, not from the ability words that
    // mtRatingExpected reads.
    int32_t side, key, line, m, gt, go;
};

static float scoreM(const RateCtx &c)
{
    // This test comes first so that a substitute gets 40 whatever his minutes; a finisher's mark
    // reads as 90 here and passes too. A starter gets 80 for 90 minutes, 60 from 45 on and
    // otherwise 0.
    if (minuteOn(*c.p) != 0 && minuteOff(*c.p) <= 90)
        return 40.0f;
    return c.m >= 90 ? 80.0f : c.m >= 45 ? 60.0f : 0.0f;
}

static float scoreA(const RateCtx &c)
{
    if (c.line == 3)
        return 0.0f;
    float x = c.go == 0 ? 30.0f : 0.0f;
    if (c.gt > c.go)
        x += 20.0f;
    if (c.line == 2)
        return clamp100(x) / 2.0f;
    if (c.gt >= c.go) {
        if (c.go == 0)
            x += 30.0f;
        else if (c.go == 1)
            x += 10.0f;
    } else if (c.go == 3) {
        x += 10.0f;
    } else if (c.go >= 5) {
        x -= 10.0f * float(c.go);
    }
    return clamp100(x);
}

static float scoreB(const RateCtx &c)
{
    int32_t og = c.p->ownGoals;
    if (og == 0)
        return 100.0f;
    // The first test catches defeats that would have happened without his own goals, so the later
    // gt < go is left with those they decided. One own goal in a 0-3 costs 50, in a 1-2 it costs
    // 80.
    float k = og + c.gt < c.go ? 50.0f : c.gt > c.go ? 25.0f : c.gt < c.go ? 80.0f : 64.0f;
    return clamp100(100.0f - float(og) * k);
}

static float scoreC(const RateCtx &c)
{
    int32_t g = sum8(c.p->goalsBySlot);
    float d = 0.0f;
    float gt = float(c.gt < 0 ? 0 : c.gt);
    if (c.line == 3)
        d = std::sqrt(gt) * float(c.m) / 120.0f * 15.0f;
    else if (c.line == 2)
        d = std::sqrt(gt) * float(c.m) / 120.0f * 15.0f / 2.0f;
    if (g > 0) {
        // A scorer who came on after minute 30 gains more the less time he had: on at 70 and there
        // at the end adds 80 - 20 = 60. The factor applies only if he also left before minute 90.
        if (minuteOn(*c.p) > 30) {
            float add = float(80 - (c.m < 65 ? c.m : 65));
            if (minuteOff(*c.p) < 90)
                add *= c.m < 20 ? 1.7f : c.m > 44 ? 1.2f : 1.4f;
            d += add;
        }
        d += std::sqrt(float(g)) * (c.line == 0 ? 52.0f : c.line == 1 ? 40.0f : 28.8f);
        if (g == 3)
            d += 20.0f;
        else if (g > 3)
            d += 0.1f * float(g * g) + 20.0f;
        // Raises the total so far for a scoring starter who left early. It has to precede the
        // bonuses for a one-goal win and a draw, which are added unscaled.
        if (minuteOn(*c.p) == 0)
            d *= c.m <= 14 ? 2.0f : c.m < 45 ? 1.6f : c.m < 90 ? 1.2f : 1.0f;
        if (c.gt - c.go == 1)
            d += 20.0f;
        if (c.gt == c.go)
            d += 10.0f;
    }
    return clamp100(d);
}

// The root of a negative number would be NaN, which passes through clamp100 unchanged because both
// of its comparisons fail.
static float sqrt0(float v) { return std::sqrt(v > 0.0f ? v : 0.0f); }

static float scoreD(const RateCtx &c, const MatchPlayerRecord *rec)
{
    float q0 = float(sum8(c.p->goalsBySlot));
    float q1 = q0 + float(rec ? rec->goalTotal : 0);
    float q2 = float(mtStatQueryPair(c.side, c.key, 2, WHOLE_MATCH, 1));
    float d = 0.0f;
    if (c.line == 1)
        d = q0 >= 3.0f ? 30.0f : 0.0f;
    else if (c.line == 2)
        d = q0 != 0.0f ? 15.0f : 0.0f;
    else if (c.line == 3 && q0 != 0.0f)
        d = 10.0f * sqrt0(q0 - q1) + 20.0f * sqrt0(q1) - 20.0f * sqrt0(q2) + 20.0f * q1 / q0;
    d += 5.0f * sqrt0(q0);
    return clamp100(d);
}

static float scoreH(const RateCtx &c)
{
    // Players who did not keep goal all take the same middle value, so this heavily weighted term
    // does not separate them.
    if (!c.p->keeper)
        return 50.0f;
    auto q = [&](int32_t entry, int32_t range) { return int32_t(mtStatQueryPlayerE(c.side, c.key, entry, range, 1)); };
    int32_t s1 = q(23, WHOLE_MATCH), s2 = q(24, WHOLE_MATCH), s3 = q(15, WHOLE_MATCH);
    float f = float(8 * s1 + 2 * s2);
    if (c.go >= 0 && c.go <= 3)
        f += 20.0f / float(c.go + 1);
    // The remainder of count 15 after counts 23 and 24 earns more the smaller it is: 0 gives 20, 3
    // gives 5, above 5 nothing. Testing for negative values first keeps r + 1 from reaching zero.
    int32_t r = s3 - s2 - s1;
    if (r < 0)
        f += 20.0f;
    else if (r <= 5)
        f += 20.0f / float(r + 1);
    int32_t trend = 0, prev = 0;
    for (int slot = 0; slot < MT_STAT_SLOTS; slot++) {
        int32_t now = q(23, slot);
        // Neighbouring slots are taken in pairs, so counts close together in time earn more. Slot
        // counts 1, 2, 0 add 0, 10 and 5; the total is capped at 40.
        if (prev + now != 0)
            trend += 5 * (prev + now - 1);
        prev = now;
    }
    trend = trend < 0 ? 0 : trend > 40 ? 40 : trend;
    return clamp100(f + float(trend));
}

static float scoreI(const RateCtx &c)
{
    float b = float(mtStatQueryPlayerE(c.side, c.key, 11, WHOLE_MATCH, 1));
    float cc = float(mtStatQueryPlayerE(c.side, c.key, 13, WHOLE_MATCH, 1));
    float g = b > 0.0f ? cc / b : 0.0f;
    float v = 0.0f;
    if (c.line == 1) {
        float l = b < 4.0f ? -30.0f : b < 7.0f ? 30.0f : (c.gt < 2 && g > 0.9f ? -20.0f : 30.0f);
        v = -3.0f * (b - cc) + l + 4.0f * cc;
    } else if (c.line == 2) {
        if (b > 0.0f) {
            float l = b < 6.0f ? 30.0f : 70.0f;
            v = g >= 0.5f ? g * l + 3.0f * b : 0.0f;
        }
    } else if (c.line == 3) {
        v = b > 1.0f && cc > 0.0f ? 3.0f * cc : 0.0f;
    }
    if ((c.line == 0 || c.line == 1) && b > 0.0f)
        v += 3.0f * std::sqrt(100.0f * g);
    return clamp100(v);
}

// The zone value: the player's presence and his time with the ball there
// (the eight 4-bit slot counts of each packed word, summed).
static float zoneValue(const MatchPlayerStats &p, int zone)
{
    int32_t v = 0;
    for (int s = 0; s < MT_STAT_SLOTS; s++)
        v += int32_t((p.zonePacked[zone] >> (4 * s)) & 15) + int32_t((p.zoneWithBallPacked[zone] >> (4 * s)) & 15);
    return float(v > 255 ? 255 : v);
}

static float scoreJ(const RateCtx &c)
{
    if (c.line == 0)
        return 20.0f;
    float sum = 0.0f;
    for (int zone = 0; zone < MT_ZONES; zone++) {
        float column = float(zone % 8), row = float(zone / 8);
        float w = 0.0f;
        if (c.line == 1)
            w = std::sqrt(column / 8.0f);
        else if (c.line == 2)
            w = (std::fabs(row - 3.0f) * 2.0f / 6.0f + column / 8.0f) * (1.0f - column / 8.0f);
        else if (c.line == 3)
            w = std::sqrt((8.0f - column) / 8.0f);
        sum += w * zoneValue(*c.p, zone) / 255.0f;
    }
    float dist = 0.0f;
    for (float d : c.p->distanceWithBallBySlot)
        dist += d;
    float k = c.line == 1 ? 0.001f : c.line == 2 ? 0.003f : 0.007f;
    // The distance with the ball multiplies the whole zone sum, so a player without any scores 0
    // however much he was present. The factor k evens out the lines' different sums.
    return clamp100(sum * dist * k);
}

float mtRatingRawScore(int32_t side, int32_t key, float expected)
{
    int32_t i = recordIndex(side, key);
    if (i < 0)
        return 0.0f;
    RateCtx c;
    c.p = &matchStats.player[side & 1][i];
    c.side = side & 1;
    c.key = key;
    c.line = c.p->positionLine;
    c.m = minutesPlayed(*c.p);
    c.gt = mtTeamScore(c.side, 0);
    c.go = mtTeamScore(c.side ^ 1, 0);
    // Keys beyond the squad have no ability record; scoreD takes the null pointer as a goal total
    // of 0.
    const MatchPlayerRecord *rec = key < MT_SQUAD_SLOTS ? &mtPlayerRecords[c.side][key] : nullptr;
    float assists = float(sum8(c.p->assistsBySlot));
    float fouls = float(mtStatQueryPlayerB(c.side, key, 0, WHOLE_MATCH, 1));
    float cards1 = float(mtStatQueryPlayerC(c.side, key, 0, WHOLE_MATCH, 1));
    float cards2 = float(mtStatQueryPlayerC(c.side, key, 1, WHOLE_MATCH, 1));
    float score = (100.0f - expected) * 5.0f;
    score += scoreM(c) * 5.0f;
    score += scoreA(c) * 9.0f;
    score += scoreB(c) * 9.0f;
    score += scoreC(c) * 10.0f;
    // A constant share that is the same for everyone. With it the top is 9500 / 103 = 92.2, and
    // the scale matters because mtRatingsNormalise mixes in fixed scores of 50 and 30.
    score += 300.0f;
    score += scoreD(c, rec) * 5.0f;
    score += clamp100(20.0f * std::sqrt(assists)) * 8.0f;
    score += clamp100(100.0f - 5.0f * fouls) * 5.0f;
    score += clamp100(100.0f - 60.0f * cards1 - 77.0f * cards2) * 10.0f;
    score += scoreH(c) * 10.0f;
    score += scoreI(c) * 6.0f;
    score += scoreJ(c) * 10.0f;
    return score / 103.0f;
}

float mtRatingSubScoreA(int32_t line, int32_t goalsFor, int32_t goalsAgainst)
{
    RateCtx c{};
    c.line = line;
    c.gt = goalsFor;
    c.go = goalsAgainst;
    return scoreA(c);
}

// ---------------------------------------------------------------------------
// The computation.

static void teamValues()
{
    MatchRatingWork &w = work();
    int32_t share[2] = {0, 0};
    mtStatPackedSum(&share[0], &share[1], -1, WHOLE_MATCH);
    for (int s = 0; s < 2; s++) {
        int32_t gs = mtTeamScore(s, 0), go = mtTeamScore(s ^ 1, 0);
        // The corrections are small beside the base: a 2-0 win with shares of 60 and 40 adds 0.3 +
        // 1.0 for the winner and takes the same from the loser.
        w.teamValue[s] = w.teamBase[s] + float(gs - go) * 0.15f + float(share[s] - share[s ^ 1]) * 0.05f;
    }
}

static void flagsRebuild()
{
    MatchRatingWork &w = work();
    for (int s = 0; s < 2; s++) {
        for (int k = 0; k < 32; k++)
            w.ratedByKey[s * 32 + k] = uint8_t(mtPlayerRated(k, s));
        int n = 0;
        // Unlike ratedByKey, this list is packed: empty records are skipped without using up a
        // place, and the limit of 32 keeps side 0 out of side 1's half.
        for (int i = 0; i < MT_STAT_PLAYERS && n < 32; i++) {
            uint8_t key = matchStats.player[s][i].key;
            if (key == MT_STAT_NO_RECORD)
                continue;
            w.ratedByOrder[s * 32 + n++] = uint8_t(mtPlayerRated(key, s));
        }
    }
}

// Normalises the scores over the entries with a record, with ten extra
// entries (four at the mean, three at 50 and three at 30), each added to
// the spread on its own and truncated like a real entry.  0 when there is
// no entry.
int32_t mtRatingsNormalise()
{
    MatchRatingWork &w = work();
    int32_t n = 0, sum = 0;
    for (const MatchRatingEntry &e : w.entry)
        if (e.record != MT_STAT_NO_RECORD) {
            // The sum is cut to a whole number after each entry, so two scores of 50.6 add up to
            // 100, not 101. A float total would shift the ratings slightly.
            sum = int32_t(float(sum) + e.score);
            n++;
        }
    if (n == 0)
        return 0;
    float m = float(sum) / float(n);
    // 240 is three times 50 plus three times 30. With 22 entries at a mean of 60, e = (1320 + 240
    // + 240) / 32 = 56.25, so the average player ends above 60.
    float e = (float(int32_t(float(sum) + 4.0f * m)) + 240.0f) / float(n + 10);
    int32_t q = 0;
    for (const MatchRatingEntry &en : w.entry)
        if (en.record != MT_STAT_NO_RECORD)
            q = int32_t(float(q) + (en.score - e) * (en.score - e));
    for (int i = 0; i < 4; i++)
        q = int32_t(float(q) + (m - e) * (m - e));
    for (int i = 0; i < 3; i++) {
        q = int32_t(float(q) + (50.0f - e) * (50.0f - e));
        q = int32_t(float(q) + (30.0f - e) * (30.0f - e));
    }
    // The extra scores at 50 and 30 cannot both equal e, so the spread stays above zero even for a
    // single entry or equal scores.
    float sd = std::sqrt(float(q) / float(n + 10));
    for (MatchRatingEntry &en : w.entry)
        if (en.record != MT_STAT_NO_RECORD)
            en.score = (en.score - e) * 10.0f / sd + 60.0f;
    return n;
}

int32_t mtRatingsCompute()
{
    if (!phsMatchIsOver())
        return 0;
    MatchRatingWork &w = work();
    teamValues();
    for (int s = 0; s < 2; s++)
        for (int k = 0; k < 32; k++) {
            MatchRatingEntry &e = w.entry[s * 32 + k];
            int32_t i = recordIndex(s, k);
            // Side and record index are packed into one number; the final loop takes them apart
            // again by dividing by MT_STAT_PLAYERS.
            e.record = i < 0 ? uint8_t(MT_STAT_NO_RECORD) : uint8_t(s * MT_STAT_PLAYERS + i);
            if (i >= 0)
                e.score = mtRatingRawScore(s, k, e.expected);
        }
    for (int s = 0; s < 2; s++)
        for (int k = 0; k < 32; k++) {
            MatchRatingEntry &e = w.entry[s * 32 + k];
            // The blend must come before normalising, so that the team value moves a player
            // relative to both squads: 60 with a team value of 80 becomes 63.
            if (e.record != MT_STAT_NO_RECORD)
                e.score = 0.85f * e.score + 0.15f * w.teamValue[s];
        }
    // No rated player (statistics never ran): nothing to rate.
    if (mtRatingsNormalise() == 0)
        return 0;
    int32_t diff = mtTeamScore(0, 0) - mtTeamScore(1, 0);
    bool compress = (diff < 0 ? -diff : diff) <= 15;
    for (int s = 0; s < 2; s++)
        for (int k = 0; k < 32; k++) {
            MatchRatingEntry &e = w.entry[s * 32 + k];
            if (e.record == MT_STAT_NO_RECORD)
                continue;
            // When the sides are more than 15 goals apart, the normalised score goes to the rating
            // as it is, without the pull for unrated players.
            if (compress) {
                float c = e.score * 0.1f;
                // Low scores are drawn up in two steps, on the ten-point scale: a score of 20 is
                // 2.0, halving the gap to 6 gives 4.0, and the root of the remaining 2 gives 4.59.
                // The root applies only to gaps above 1, where it shrinks them, so the curve has
                // no jump.
                if (c < 6.0f)
                    c = (c - 6.0f) * 0.5f + 6.0f;
                if (6.0f - c > 1.0f)
                    c = 6.0f - std::sqrt(6.0f - c);
                // Keeps three tenths of the distance to 5, so an unrated player at 7.5 ends at
                // 5.75.
                if (!mtPlayerRated(k, s))
                    c = (c - 5.0f) * 0.3f + 5.0f;
                e.score = c * 10.0f;
            }
            float r = e.score * 0.2f;
            // A score of 60 becomes 12, which is 6.0 in half points; fractions are dropped.
            int32_t rating = r < 3.0f ? 3 : r > 20.0f ? 20 : int32_t(r);
            matchStats.player[e.record / MT_STAT_PLAYERS][e.record % MT_STAT_PLAYERS].rating = uint8_t(rating);
        }
    flagsRebuild();
    return 1;
}

uint8_t mtPlayerRating(int32_t side, int32_t key)
{
    if (!phsMatchIsOver())
        return 0;
    // 0 lies outside the rating range, so callers can tell a missing record from a poor rating.
    int32_t i = recordIndex(side, key);
    return i < 0 ? 0 : matchStats.player[side & 1][i].rating;
}

uint8_t mtRatedFlagByKey(int32_t side, int32_t key)
{
    // Here a side outside 0 and 1 returns 0, whereas mtPlayerRating folds it with side & 1.
    if (side < 0 || side > 1 || key < 0 || key > 31)
        return 0;
    return work().ratedByKey[side * 32 + key];
}

uint8_t mtRatedFlagByOrder(int32_t side, int32_t index)
{
    if (side < 0 || side > 1 || index < 0 || index > 31)
        return 0;
    return work().ratedByOrder[side * 32 + index];
}

uint32_t mtLastGoalSummary()
{
    const uint8_t *g = matchStats.lastGoal;
    // The bytes are widened before shifting so the top one cannot reach a sign bit: 1, 2, 3 and an
    // own-goal value of 1 give 0x01030201.
    return uint32_t(g[0]) | uint32_t(g[1]) << 8 | uint32_t(g[2]) << 16 | uint32_t(matchState.ownGoal) << 24;
}
