// The match report records and their getters (see mf_report.h).  The
// records are built in the order of the report table, each into the cache
// of the build (a circular list of kind and record); the packed block and
// the export are in mf_report_pack.cpp.
#include "prg/matchflow/mf_report.h"

#include <cmath>
#include <cstring>

#include "core/heap.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/rules.h"

namespace {

// Gathers a match's statistics, event log and substitutions into a set of records and serves them
// through bounds-checked getters. mflReportBuild runs the builds in turn; a build asks record()
// for its memory, which also links it into the circular list, and puts the pointer in its fixed
// place in s_table. The getters read s_table by that place and give 0 or null while a record is
// absent. The list owns the records and s_table only borrows them, so mflReportFree releases
// through the list and then clears the table. A finished build stays as it is until it is freed,
// so fresh figures need mflReportFree first.
enum : int32_t { WHOLE_MATCH = 10, SUB_ENTRIES = 7, WALK_LIMIT = 30, MAX_TOUCHES = 3, GOALS_PER_QUARTER = 16 };
// The team statistic words as mtTeamStatWord numbers them (word 0 is the
// first period's goals): 12 the cautions, 13 the sendings-off.
enum : int32_t { ZONE_SLOTS = 8, QUARTER_SIDE = 48, POSSESSION_AT = 96, ZONES_AT = 114, CARD_WORD_A = 12 };
// The x of the goal line that buildGoals measures from, in the log's position units; the result is
// divided by 256.
constexpr float GOAL_LINE_X = 13465.0f;

// A node of the circular list. It owns its record, and the head's prev is the tail, which lets
// record() insert without walking.
struct CacheNode {
    CacheNode *next, *prev;
    uint8_t kind;
    void *record;
};
CacheNode *s_head;
// Set once the builds have run, even if an allocation failed on the way; the getters then answer 0
// or null for the record that is absent.
uint8_t s_built;
// Borrowed pointers by place: 0-1 summaries, 2-3 player events, 4 key events, 5 cards, 6 quarters,
// 7 goals, 8 substitutions, 9 players. The getters use these same numbers, so a place can't move
// on one side alone.
const void *s_table[MFL_REPORT_RECORDS];

// Finds a record by kind, or null. The list has no null end, so the empty case is tested first and
// the walk stops on coming back to the head.
void *cached(uint8_t kind)
{
    CacheNode *n = s_head;
    if (!n)
        return nullptr;
    do {
        if (n->kind == kind)
            return n->record;
        n = n->next;
    } while (n != s_head);
    return nullptr;
}

// Returns the record of a kind, making it if the list has none. fresh is true only for a new one,
// which tells the build to fill it; a record found in the list is left as it stands. The builds
// count up from fields they never set to 0, so they depend on mtStatsAlloc giving zeroed memory.
void *record(uint8_t kind, uint32_t size, bool *fresh)
{
    *fresh = false;
    if (void *r = cached(kind))
        return r;
    void *r = mtStatsAlloc(1, size);
    CacheNode *n = static_cast<CacheNode *>(mtStatsAlloc(1, sizeof(CacheNode)));
    // Both allocations must succeed before anything is linked, so a failure leaves the list as it
    // was and the build sees null.
    if (!r || !n) {
        memFree(r);
        memFree(n);
        return nullptr;
    }
    n->kind = kind;
    n->record = r;
    if (!s_head) {
        n->next = n->prev = n;
    } else {
        // The node goes between the tail and the old head, then becomes the head. The tail's next
        // must be set before the head's prev is overwritten, or the tail could no longer be
        // reached.
        n->next = s_head;
        n->prev = s_head->prev;
        s_head->prev->next = n;
        s_head->prev = n;
    }
    s_head = n;
    *fresh = true;
    return r;
}

// The number of events that can be read: a count above the log's size is cut to that size, which
// keeps the loops inside the array.
int32_t logCount()
{
    int32_t n = matchStats.hdr.eventCount;
    return n < int32_t(MT_EVENT_LOG_SIZE) ? n : int32_t(MT_EVENT_LOG_SIZE);
}
// Does no range check; callers keep i below logCount().
const MatchEvent &logAt(int32_t i) { return matchStats.log[i]; }
// Tests an event's class, not its code: the two number ranges are separate and overlap in value.
bool shotClass(uint8_t c) { return (c >= 3 && c <= 6) || (c >= 18 && c <= 21); }
// The codes that enter a player's event entry. 34 is left out, so an own goal gives its player no
// minute there.
bool listedCode(uint8_t c) { return (c >= 31 && c <= 33) || c == 35 || c == 36; }
// Clamps to a byte instead of wrapping: -3 gives 0 and 300 gives 255.
uint8_t sat(int32_t v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// ------------------------------------------------------------ the builds

void buildSummary(int32_t side)
{
    bool fresh;
    auto *s = static_cast<ReportSummary *>(record(uint8_t(MFL_REC_SUMMARY_0 + side), sizeof(ReportSummary), &fresh));
    // The place is filled before the test, so a record that could not be allocated leaves null
    // there.
    s_table[side] = s;
    if (!s || !fresh)
        return;
    int16_t *v = s->v;
    v[0] = mtTeamScore(side, 0);
    // Words 0 to 3 land in v[1] to v[4], after the score in v[0].
    for (int32_t w = 0; w < 4; w++)
        v[1 + w] = mtTeamStatWord(side, w);
    v[5] = int16_t(mtStatQueryA(side, 0, WHOLE_MATCH));
    v[6] = int16_t(mtStatQueryA(side, 4, WHOLE_MATCH));
    v[7] = int16_t(mtStatQueryA(side, 5, WHOLE_MATCH));
    v[8] = int16_t(mtStatQueryD(side, 0, WHOLE_MATCH));
    v[9] = int16_t(mtStatQueryE(side, 0, WHOLE_MATCH));
    v[10] = int16_t(mtStatQueryB(side, 0, WHOLE_MATCH));
    v[11] = int16_t(mtStatQueryB(side, 3, WHOLE_MATCH));
    v[12] = int16_t(mtStatQueryC(side, 1, WHOLE_MATCH));
    v[13] = int16_t(mtStatQueryC(side, 0, WHOLE_MATCH));
    int32_t share0 = 50, share1 = 50;
    // One call yields both sides' shares, and each side's summary keeps its own. The 50s stand if
    // the call writes nothing.
    mtStatPackedSum(&share0, &share1, 6, WHOLE_MATCH);
    v[14] = int16_t(side == 0 ? share0 : share1);
}

void buildEvents(int32_t side)
{
    bool fresh;
    auto *r = static_cast<ReportPlayerEvents *>(
        record(uint8_t(MFL_REC_EVENTS_0 + side), sizeof(ReportPlayerEvents), &fresh));
    s_table[2 + side] = r;
    if (!r || !fresh)
        return;
    const MatchPlayerStats *players = mtTeamPlayerStats(side);
    // The rank of each listed event of the side, in log order.
    for (int32_t p = 0; p < MT_STAT_PLAYERS; p++) {
        uint8_t key = players[p].key;
        if (key == MT_STAT_NO_RECORD)
            continue;
        // Rank counts the side's listed events of all its players, while n counts this player's.
        // With listed events by keys 9, 7, 9, key 9 gets n 2 and order 0, key 7 gets n 1 and order
        // 1.
        int32_t n = 0, rank = 0, first = -1;
        for (int32_t i = 0; i < logCount(); i++) {
            const MatchEvent &e = logAt(i);
            if (e.team != side || !listedCode(e.code))
                continue;
            if (e.lineupSlot == key) {
                if (first < 0)
                    first = rank;
                n++;
            }
            rank++;
        }
        // Players without a listed event get no entry, so entry indices do not follow the player
        // table.
        if (n == 0)
            continue;
        ReportPlayerEntry &entry = r->entries[r->count++];
        entry.key = key;
        // Order is one byte: ranks up to 254 are exact, later ones share 255.
        entry.order = first < 0 || first > 254 ? 255 : uint8_t(first);
        entry.minutes = static_cast<uint8_t *>(mtStatsAlloc(uint32_t(n), 1));
        // The first pass gave the exact length. If this allocation fails the entry stays with a
        // minuteCount of 0, and the loop below is skipped by its test of entry.minutes.
        entry.minuteCount = entry.minutes ? int16_t(n) : 0;
        int32_t k = 0;
        for (int32_t i = 0; i < logCount() && entry.minutes && k < n; i++) {
            const MatchEvent &e = logAt(i);
            if (e.team == side && listedCode(e.code) && e.lineupSlot == key)
                entry.minutes[k++] = e.minute;
        }
    }
}

// Shots (and the codes 26-45 but 28-30 without a shot's class) are key
// events; a goal of codes 31-33 soon after a shot takes the shot's place.
void buildKeyEvents()
{
    bool fresh;
    auto *r = static_cast<ReportKeyEvents *>(record(MFL_REC_KEY_EVENTS, sizeof(ReportKeyEvents), &fresh));
    s_table[4] = r;
    if (!r || !fresh)
        return;
    int32_t count = logCount();
    // Sized for the whole log, since an event adds one entry at most.
    r->entries = count ? static_cast<ReportKeyEvent *>(mtStatsAlloc(uint32_t(count), sizeof(ReportKeyEvent))) : nullptr;
    if (!r->entries)
        return;
    // Despite their names these remember the latest shot: its index in the entries and its index
    // in the log.
    int32_t lastGoal = -1, lastGoalAt = -1;
    for (int32_t i = 0; i < count; i++) {
        const MatchEvent &e = logAt(i);
        bool inRange = e.code >= 26 && e.code <= 45;
        bool dull = !inRange || (e.code >= 28 && e.code <= 30);
        // Events outside the key codes stay only if their class is a shot's, and are then stored
        // under code 1.
        if (dull && !shotClass(e.eventClass))
            continue;
        ReportKeyEvent k = {e.team, e.lineupSlot, dull ? uint8_t(1) : e.code, e.minute};
        bool goal = e.code >= 31 && e.code <= 33;
        // The window is four log events. A shot at log index 10 is replaced by a goal at 13,
        // leaving the count unchanged; a goal at 15 gets an entry of its own. Clearing lastGoalAt
        // stops a second goal from overwriting the first.
        if (goal && lastGoalAt >= 0 && i - lastGoalAt <= 4) {
            r->entries[lastGoal] = k;
            lastGoalAt = -1;
            continue;
        }
        // A goal is never remembered as a shot, even when its class is one, so a following goal
        // can't replace it.
        if (shotClass(e.eventClass) && !goal) {
            lastGoal = r->count;
            lastGoalAt = i;
        }
        r->entries[r->count++] = k;
    }
}

void buildCards()
{
    bool fresh;
    auto *r = static_cast<ReportCards *>(record(MFL_REC_CARDS, sizeof(ReportCards), &fresh));
    s_table[5] = r;
    if (!r || !fresh)
        return;
    // A side's entries are bounded by its cautions plus sendings-off in the statistics, and by the
    // size of the array.
    int32_t limit[2];
    for (int32_t side = 0; side < 2; side++) {
        int32_t n = mtTeamStatWord(side, CARD_WORD_A) + mtTeamStatWord(side, CARD_WORD_A + 1);
        limit[side] = n < 0 ? 0 : n > MFL_REPORT_CARDS ? MFL_REPORT_CARDS : n;
    }
    for (int32_t i = 0; i < logCount(); i++) {
        const MatchEvent &e = logAt(i);
        int32_t side = e.team & 1;
        auto add = [&](uint8_t code) {
            if (r->count[side] < limit[side])
                r->entries[side][r->count[side]++] = {e.lineupSlot, code, e.minute};
        };
        if (e.code == 37 || e.code == 39) {
            add(e.code);
        } else if (e.code == 38) {
            // One event of code 38 makes two entries with the same player and minute, 38 first;
            // with room for only one, the 37 is dropped.
            add(38);
            add(37);
        } else {
            continue;
        }
        if (r->count[side] >= limit[side])
            break;
    }
}

void buildQuarters()
{
    bool fresh;
    auto *r = static_cast<ReportQuarters *>(record(MFL_REC_QUARTERS, sizeof(ReportQuarters), &fresh));
    s_table[6] = r;
    if (!r || !fresh)
        return;
    for (int32_t a = 0; a < ZONE_SLOTS; a++) {
        for (int32_t b = 0; b < 6; b++) {
            int32_t s0 = 0, s1 = 0;
            // Side 0 fills words 0-47 and side 1 words 48-95, six per time slot: slot 2, statistic
            // 3 is word 15 for side 0 and word 63 for side 1.
            mtStatPackedSum(&s0, &s1, b, a);
            r->v[6 * a + b] = s0;
            r->v[QUARTER_SIDE + 6 * a + b] = s1;
        }
        int32_t p0 = 0, p1 = 0;
        // Statistic 6 is kept apart from the six above, at words 96-103 for side 0 and 104-111 for
        // side 1.
        mtStatPackedSum(&p0, &p1, 6, a);
        r->v[POSSESSION_AT + a] = p0;
        r->v[POSSESSION_AT + 8 + a] = p1;
        for (int32_t b = 0; b < 6; b++)
            for (int32_t c = 0; c < 8; c++)
                r->v[ZONES_AT + 48 * a + b + 6 * c] =
                    int32_t(mtZoneValue(0, a, c, b) + mtZoneValue(1, a, c, b));
    }
}

// The move before a goal: up to three touches of the scorer's side, the
// walk back stopping at a restart or a change of play.
bool walkStop(uint8_t code) { return code == 18 || (code >= 24 && code <= 29) || code == 44 || code == 45; }

// Stores the touches newest first. A touch ends where the next one in time began: with touches at
// x 100 and then 200 before a goal at 300, the entries are 200 to 300, then 100 to 200. The walk
// limit also counts the other side's events, although these are skipped.
void goalTouches(ReportGoal &g, int32_t at, int32_t side)
{
    const MatchEvent &goal = logAt(at);
    float endX = goal.x, endZ = goal.z;
    for (int32_t j = at - 1, walked = 0; j >= 0 && walked < WALK_LIMIT && g.touchCount < MAX_TOUCHES; j--, walked++) {
        const MatchEvent &e = logAt(j);
        if (walkStop(e.code))
            break;
        if ((e.team & 1) != side)
            continue;
        g.touches[g.touchCount++] = {e.team, e.lineupSlot, e.code, e.eventClass, e.x, e.z, endX, endZ};
        endX = e.x;
        endZ = e.z;
    }
    // With no touch found, the goal event itself becomes a touch of no length, so a stored goal
    // has at least one.
    if (g.touchCount == 0)
        g.touches[g.touchCount++] = {goal.team, goal.lineupSlot, goal.code, goal.eventClass, goal.x, goal.z, goal.x,
                                     goal.z};
}

// Goals are the log's goal codes (34, an own goal, counts for the other
// side), as the statistics count them.
void buildGoals()
{
    bool fresh;
    auto *r = static_cast<ReportGoals *>(record(MFL_REC_GOALS, sizeof(ReportGoals), &fresh));
    s_table[7] = r;
    if (!r || !fresh)
        return;
    // A first pass counts the goals so the array can be allocated at its exact length.
    int32_t n = 0;
    for (int32_t i = 0; i < logCount(); i++)
        n += logAt(i).code >= 31 && logAt(i).code <= 34 ? 1 : 0;
    r->goals = n ? static_cast<ReportGoal *>(mtStatsAlloc(uint32_t(n), sizeof(ReportGoal))) : nullptr;
    if (!r->goals)
        return;
    int32_t number[2] = {0, 0};
    for (int32_t i = 0; i < logCount() && r->total < n; i++) {
        const MatchEvent &e = logAt(i);
        if (e.code < 31 || e.code > 34)
            continue;
        // An own goal by team 0 gives 0 ^ 1 = 1, so side is the one credited while slot stays the
        // player who put it in.
        int32_t side = (e.team & 1) ^ (e.code == 34 ? 1 : 0);
        ReportGoal &g = r->goals[r->total];
        // Distance runs to the middle of the goal line at positive x, whichever side scored. An x
        // of 12697 and z of 1024 give 3 and 4, so 5; fractions are cut off.
        float dx = (GOAL_LINE_X - e.x) / 256.0f, dz = e.z / 256.0f;
        int32_t metres = int32_t(std::sqrt(dz * dz + dx * dx));
        g.minute = e.minute;
        g.side = uint8_t(side);
        g.slot = e.lineupSlot;
        g.distance = uint8_t(metres > 100 ? 99 : metres);
        g.assist = e.otherSlot;
        g.ownGoal = e.code == 34 ? 1 : 0;
        g.score[0] = e.goals[0];
        g.score[1] = e.goals[1];
        // Takes the event's own team, not the credited side, so an own goal shows the touches of
        // the team that conceded it.
        goalTouches(g, i, e.team & 1);
        // Time slots past the last are counted in the last.
        int32_t quarter = e.slot < ZONE_SLOTS ? e.slot : ZONE_SLOTS - 1;
        int32_t &c = r->count[side][quarter];
        // The reference pairs the player with the goal's number among its side's goals, from 0. A
        // full quarter stores no more references, but number still advances, so later ones keep
        // the right number.
        if (c < GOALS_PER_QUARTER)
            r->refs[side][quarter][c++] = {e.lineupSlot, uint8_t(number[side])};
        number[side]++;
        r->total++;
    }
}

void buildSubs()
{
    bool fresh;
    auto *r = static_cast<ReportSubs *>(record(MFL_REC_SUBS, sizeof(ReportSubs), &fresh));
    s_table[8] = r;
    if (!r || !fresh)
        return;
    for (int32_t side = 0; side < 2; side++) {
        // The number made can exceed the array, so both the copy and the stored count stop at
        // SUB_ENTRIES.
        int32_t done = matchState.subsMade[side] < SUB_ENTRIES ? int32_t(matchState.subsMade[side]) : int32_t(SUB_ENTRIES);
        for (int32_t k = 0; k < done; k++) {
            const TeamSubEntry &e = g_teamSheet[side].subs[k];
            r->entries[side][k] = {e.b2, e.on, e.off};
        }
        r->count[side] = done;
    }
}

// The per-player statistic of index n (see the key table of the report).
uint8_t playerStat(int32_t side, const MatchPlayerStats &p, int32_t n)
{
    // Maps one flat index onto the query families. The tests must stay in ascending order, as each
    // range relies on the lower ones having returned, and the id is n less the range's first
    // index: n 19 asks family B for id 1.
    int32_t k = p.key;
    auto q = [&](uint16_t (*fn)(int32_t, int32_t, int32_t, int32_t, int32_t), int32_t id) {
        return sat(fn(side, k, id, WHOLE_MATCH, 0));
    };
    if (n == 0)
        return q(mtStatQueryPlayerG, 0);
    if (n == 1)
        return q(mtStatQueryPair, 6);
    // A minuteOff of 255 means no exit was recorded, so the match minute stands in: on at 60 with
    // the match at 90 gives 30.
    if (n == 2)
        return sat((p.minuteOff == 255 ? matchStats.hdr.minute : p.minuteOff) - p.minuteOn);
    if (n == 3)
        return p.rating;
    if (n <= 9)
        return q(mtStatQueryPair, n - 4);
    if (n == 10)
        return q(mtStatQueryPlayerG, 1);
    if (n <= 17)
        return q(mtStatQueryPlayerA, n - 11);
    if (n <= 20)
        return q(mtStatQueryPlayerB, n - 18);
    if (n <= 24)
        return q(mtStatQueryPlayerC, n - 21);
    if (n == 25)
        return q(mtStatQueryPlayerD, 1);
    if (n == 26)
        return q(mtStatQueryPlayerD, 0);
    if (n <= 31)
        return q(mtStatQueryPlayerE, n - 27);
    return q(mtStatQueryPlayerF, n - 32);
}

// Passes from one player straight to a team-mate.
void partners(int32_t side, ReportPlayerStats &out, const MatchPlayerStats *all)
{
    // The keys are copied in table order, so partnerCount[j] belongs to partnerKey[j].
    for (int32_t j = 0; j < MFL_REPORT_PLAYERS; j++)
        out.partnerKey[j] = all[j].key;
    // Only neighbouring log events count as a pass: anything logged between the two players breaks
    // the pair. The bound leaves room for i + 1.
    for (int32_t i = 0; i + 1 < logCount(); i++) {
        const MatchEvent &e = logAt(i), &n = logAt(i + 1);
        if (e.team != side || e.lineupSlot != out.key || n.team != side || n.lineupSlot == out.key)
            continue;
        if (e.code != 1 && e.code != 2 && e.code != 14)
            continue;
        for (int32_t j = 0; j < MFL_REPORT_PLAYERS; j++)
            if (all[j].key == n.lineupSlot && out.partnerCount[j] < 255)
                out.partnerCount[j]++;
    }
}

// Adds the eight 4-bit counts packed in one word: 0x21 gives 1 + 2 = 3. The largest sum is 8 * 15
// = 120, which fits a byte.
uint8_t zoneSum(uint32_t packed)
{
    uint32_t s = 0;
    for (int32_t slot = 0; slot < ZONE_SLOTS; slot++)
        s += (packed >> (4 * slot)) & 15u;
    return sat(int32_t(s));
}

void buildPlayers()
{
    bool fresh;
    auto *r = static_cast<ReportPlayers *>(record(MFL_REC_PLAYER_STATS, sizeof(ReportPlayers), &fresh));
    s_table[9] = r;
    if (!r || !fresh)
        return;
    for (int32_t side = 0; side < 2; side++) {
        // Comes from the team sheet and the substitutions made, apart from count, which is the
        // number of statistics records found.
        r->took[side] = g_teamSheet[side].starterCount + matchState.subsMade[side];
        const MatchPlayerStats *all = mtTeamPlayerStats(side);
        for (int32_t p = 0; p < MT_STAT_PLAYERS; p++) {
            const MatchPlayerStats &st = all[p];
            if (st.key == MT_STAT_NO_RECORD)
                continue;
            ReportPlayerStats &out = r->players[side][r->count[side]++];
            out.side = uint8_t(side);
            out.key = st.key;
            for (int32_t n = 0; n < MFL_REPORT_STATS; n++)
                out.stat[n] = playerStat(side, st, n);
            out.hasCounters = st.counterRef != 255 ? 1 : 0;
            // Query id 8 is skipped: counter 7 reads id 7 and counter 8 reads id 9. Without
            // counters the loop doesn't run, and mflReportPlayerCounter answers 200.
            for (int32_t c = 0; c < MFL_REPORT_COUNTERS && out.hasCounters; c++)
                out.counters[c] = sat(mtStatQueryPlayerH(side, st.key, c < 8 ? c : c + 1, WHOLE_MATCH, 0));
            partners(side, out, all);
            for (int32_t z = 0; z < MFL_REPORT_ZONES; z++) {
                out.zones[0][z] = zoneSum(st.zonePacked[z]);
                out.zones[1][z] = zoneSum(st.zoneWithBallPacked[z]);
            }
            // A key past the squad has no player record to index, so it gets condition 2.
            out.condition = st.key < MT_SQUAD_SLOTS ? mtPlayerRecords[side][st.key].condition : 2;
            // Despite its name, time receives the sum of the player's distances over the slots.
            for (float d : st.distanceBySlot)
                out.time += d;
        }
    }
}

template <typename T>
const T *rec(int32_t index)
{
    // The cast is unchecked: T must be the type the build stored at this place.
    return static_cast<const T *>(s_table[index]);
}

}  // namespace

// Returns 1 without touching anything when a report already stands, 0 after building one.
int32_t mflReportBuild()
{
    if (s_built)
        return 1;
    mtStatCachesClear();
    buildSummary(0);
    buildSummary(1);
    buildEvents(0);
    buildEvents(1);
    buildKeyEvents();
    buildCards();
    buildQuarters();
    buildGoals();
    buildSubs();
    buildPlayers();
    s_built = 1;
    return 0;
}

// Returns 1 when there was nothing to free, else 0. Pointers handed out by the getters are dead
// afterwards.
int32_t mflReportFree()
{
    if (!s_head) {
        s_built = 0;
        return 1;
    }
    CacheNode *n = s_head;
    do {
        // Read before the node is released, as the walk still needs it.
        CacheNode *next = n->next;
        // These kinds own further arrays, which must go before the record that holds their
        // pointers.
        if (n->kind == MFL_REC_EVENTS_0 || n->kind == MFL_REC_EVENTS_1) {
            auto *r = static_cast<ReportPlayerEvents *>(n->record);
            for (int32_t i = 0; i < r->count; i++)
                memFree(r->entries[i].minutes);
        } else if (n->kind == MFL_REC_KEY_EVENTS) {
            memFree(static_cast<ReportKeyEvents *>(n->record)->entries);
        } else if (n->kind == MFL_REC_GOALS) {
            memFree(static_cast<ReportGoals *>(n->record)->goals);
        }
        memFree(n->record);
        memFree(n);
        n = next;
    } while (n != s_head);
    s_head = nullptr;
    s_built = 0;
    // Without this the getters would read released records instead of answering 0 or null.
    std::memset(s_table, 0, sizeof s_table);
    return 0;
}

int32_t mflReportBuilt() { return s_built; }
// Searches by record kind, which is not the same number as a place in s_table.
const void *mflReportRecord(uint8_t kind) { return cached(kind); }

int32_t mflReportSummary(int32_t side, int32_t byteIndex)
{
    const ReportSummary *s = rec<ReportSummary>(side & 1);
    // The index is a byte offset into 16-bit words, so 6 and 7 both read word 3. The sign is
    // tested on byteIndex itself because -1 / 2 is 0 and would pass as word 0.
    int32_t i = byteIndex / 2;
    return s && byteIndex >= 0 && i < MFL_REPORT_SUMMARY ? s->v[i] : 0;
}

int32_t mflReportEventCount(int32_t side)
{
    const ReportPlayerEvents *r = rec<ReportPlayerEvents>(2 + (side & 1));
    return r ? r->count : 0;
}

namespace {
const ReportPlayerEntry *eventEntry(int32_t side, int32_t i)
{
    // The range check shared by the event getters; null covers both an absent record and an index
    // outside the entries.
    const ReportPlayerEvents *r = rec<ReportPlayerEvents>(2 + (side & 1));
    return r && i >= 0 && i < r->count ? &r->entries[i] : nullptr;
}
}  // namespace

int32_t mflReportEventKey(int32_t side, int32_t i) { return eventEntry(side, i) ? eventEntry(side, i)->key : 0; }
int32_t mflReportEventOrder(int32_t side, int32_t i) { return eventEntry(side, i) ? eventEntry(side, i)->order : 0; }
int32_t mflReportEventMinutes(int32_t side, int32_t i)
{
    return eventEntry(side, i) ? eventEntry(side, i)->minuteCount : 0;
}
int32_t mflReportEventMinute(int32_t side, int32_t i, int32_t k)
{
    const ReportPlayerEntry *e = eventEntry(side, i);
    return e && k >= 0 && k < e->minuteCount ? e->minutes[k] : 0;
}

int32_t mflReportKeyEventCount()
{
    const ReportKeyEvents *r = rec<ReportKeyEvents>(4);
    return r ? r->count : 0;
}

const ReportKeyEvent *mflReportKeyEvent(int32_t i)
{
    const ReportKeyEvents *r = rec<ReportKeyEvents>(4);
    return r && i >= 0 && i < r->count ? &r->entries[i] : nullptr;
}

int32_t mflReportCardCount(int32_t side)
{
    const ReportCards *r = rec<ReportCards>(5);
    return r ? r->count[side & 1] : 0;
}

const ReportCard *mflReportCard(int32_t side, int32_t i)
{
    const ReportCards *r = rec<ReportCards>(5);
    return r && i >= 0 && i < r->count[side & 1] ? &r->entries[side & 1][i] : nullptr;
}

int32_t mflReportQuarter(int32_t i)
{
    // Takes the flat word index laid out in buildQuarters.
    const ReportQuarters *r = rec<ReportQuarters>(6);
    return r && i >= 0 && i < MFL_REPORT_QUARTERS ? r->v[i] : 0;
}

int32_t mflReportPlayerCount(int32_t side)
{
    const ReportPlayers *r = rec<ReportPlayers>(9);
    return r ? r->count[side & 1] : 0;
}

const ReportPlayerStats *mflReportPlayer(int32_t side, int32_t i)
{
    const ReportPlayers *r = rec<ReportPlayers>(9);
    return r && i >= 0 && i < r->count[side & 1] ? &r->players[side & 1][i] : nullptr;
}

int32_t mflReportPlayerStat(int32_t side, int32_t i, int32_t n)
{
    // Tested before the player is looked up, so an index too high gives 150 even with no report. A
    // missing player or a negative index gives 0.
    if (n >= MFL_REPORT_STATS)
        return 150;
    const ReportPlayerStats *p = mflReportPlayer(side, i);
    return p && n >= 0 ? p->stat[n] : 0;
}

int32_t mflReportPlayerCounter(int32_t side, int32_t i, int32_t n)
{
    // Three answers stand for no value: 150 for an index above 11, 0 for no such player, and 200
    // for a player without counters or a negative index.
    if (n > 11)
        return 150;
    const ReportPlayerStats *p = mflReportPlayer(side, i);
    if (!p)
        return 0;
    return p->hasCounters && n >= 0 ? p->counters[n] : 200;
}

int32_t mflReportSubCount(int32_t side)
{
    const ReportSubs *r = rec<ReportSubs>(8);
    return r ? r->count[side & 1] : 0;
}

int32_t mflReportGoalCount()
{
    const ReportGoals *r = rec<ReportGoals>(7);
    // A failed goal array counts as no goals, matching the null that mflReportGoal returns.
    return r && r->goals ? r->total : 0;
}

const ReportGoal *mflReportGoal(int32_t i)
{
    const ReportGoals *r = rec<ReportGoals>(7);
    return r && r->goals && i >= 0 && i < r->total ? &r->goals[i] : nullptr;
}
