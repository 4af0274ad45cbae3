// Statistics queries: counts over a range of the event log, answered through
// a small cache that keeps the count and the end index of the last query of
// each list, so a repeated query counts only the events written since.
//
// A handler counts events [start, end) of the log; a few add values kept
// outside the log (goals and assists per slot, the player's goal total),
// which are added to the answer and never to the cached count, so a repeated
// query does not add them twice.  Handlers that look at the event after the
// one counted keep the range's last event out of the cache and count it
// afresh every time: its follower may be written after the query.
#include "prg/match/core/match.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"

namespace {

struct Query {
    int team, slot, start, end, count;
};

const MatchEvent &ev(int i) { return matchStats.log[i]; }
bool shot(const MatchEvent &e)
{
    return (e.eventClass >= 3 && e.eventClass <= 6) || (e.eventClass >= 18 && e.eventClass <= 21);
}
bool onTarget(const MatchEvent &e) { return e.eventClass >= 18 && e.eventClass <= 21; }
bool cls(const MatchEvent &e, int a, int b) { return e.eventClass == a || e.eventClass == b; }
bool codes(const MatchEvent &e, int a, int b) { return e.code >= a && e.code <= b; }
bool moving(const MatchEvent &e) { return e.eventClass == 1 || e.eventClass == 2 || e.eventClass == 14; }

// The event after i in the log, or null.
const MatchEvent *next(int i) { return i + 1 < matchStats.hdr.eventCount ? &ev(i + 1) : nullptr; }

// Predicate of one event: side events are the side's own, player events the
// (team, slot) pair's, faced events the other side's whose otherSlot is the
// slot.
typedef bool (*EventTest)(const MatchEvent &e, int i, const Query &q);

bool sideOf(const MatchEvent &e, const Query &q) { return e.team == q.team; }
bool playerOf(const MatchEvent &e, const Query &q) { return e.team == q.team && e.lineupSlot == q.slot; }
bool facedBy(const MatchEvent &e, const Query &q) { return e.team != q.team && e.otherSlot == q.slot; }

bool inFront(const MatchEvent &n, const Query &q)
{
    bool ahead = n.team == q.team ? n.x >= 9241.0f : n.x <= -9241.0f;
    return ahead && n.z < 6440.0f && n.z > -6440.0f;
}

// Class 11 of the other side whose nearest earlier shot was by slot k.
bool saveAfterShotBy(const MatchEvent &e, int i, const Query &q)
{
    if (e.team == q.team || e.eventClass != 11)
        return false;
    for (int j = i - 1; j >= 0; j--)
        if (shot(ev(j)))
            return ev(j).lineupSlot == q.slot;
    return false;
}

// Start of a run: the event is the pair's (of class 13 when asked) and the
// one before is not.
bool runStart(int i, const Query &q, bool carriesOnly)
{
    auto member = [&](const MatchEvent &e) { return playerOf(e, q) && (!carriesOnly || e.eventClass == 13); };
    return member(ev(i)) && (i == 0 || !member(ev(i - 1)));
}

bool keeperReply(const MatchEvent &e, int i, const Query &q, int code)
{
    const MatchEvent *n = next(i);
    return facedBy(e, q) && onTarget(e) && e.code == code && n && playerOf(*n, q) && n->eventClass >= 9 &&
           n->eventClass <= 12;
}

struct Handler {
    EventTest test;
    uint8_t   lookAhead;   // reads the following event
    uint8_t   extra;       // 1 goalsBySlot, 2 goalsBySlot + goal total, 3 assistsBySlot
};

#define T(body) [](const MatchEvent &e, int i, const Query &q) -> bool { (void)e; (void)i; (void)q; return body; }

const Handler s_table1[49] = {
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    /* 13 */ {T(sideOf(e, q) && shot(e)), 0, 0},
    /* 14 */ {T(e.team != q.team && e.eventClass == 11), 0, 0},
    /* 15 */ {T(sideOf(e, q) && cls(e, 5, 20)), 0, 0},
    /* 16 */ {T(sideOf(e, q) && shot(e) && e.code == 1), 0, 0},
    /* 17 */ {T(sideOf(e, q) && onTarget(e)), 0, 0},
    /* 18 */ {T(sideOf(e, q) && e.code == 29), 0, 0},
    /* 19 */ {T(playerOf(e, q) && shot(e)), 0, 0},
    /* 20 */ {T(playerOf(e, q) && onTarget(e)), 0, 0},
    /* 21 */ {saveAfterShotBy, 0, 0},
    /* 22 */ {T(playerOf(e, q) && shot(e) && e.code == 1), 0, 0},
    /* 23 */ {T(playerOf(e, q) && cls(e, 5, 20)), 0, 0},
    /* 24 */ {T(playerOf(e, q) && cls(e, 3, 18)), 0, 0},
    /* 25 */ {T(playerOf(e, q) && cls(e, 4, 19)), 0, 0},
    /* 26 */ {T(false), 0, 1},
    /* 27 */ {T(false), 0, 2},
    /* 28 */ {T(playerOf(e, q) && e.code == 31), 0, 0},
    /* 29 */ {T(playerOf(e, q) && e.code == 31), 0, 0},
    /* 30 */ {T(playerOf(e, q) && e.code == 32), 0, 0},
    /* 31 */ {T(playerOf(e, q) && e.code == 32), 0, 0},
    /* 32 */ {T(false), 0, 3},
    /* 33 */ {T(sideOf(e, q) && codes(e, 37, 43)), 0, 0},
    /* 34 */ {T(sideOf(e, q) && codes(e, 37, 41)), 0, 0},
    /* 35 */ {T(sideOf(e, q) && codes(e, 42, 43)), 0, 0},
    /* 36 */ {T(sideOf(e, q) && e.code == 43), 0, 0},
    /* 37 */ {T(sideOf(e, q) && codes(e, 38, 39)), 0, 0},
    /* 38 */ {T(sideOf(e, q) && codes(e, 37, 38)), 0, 0},
    /* 39 */ {T(playerOf(e, q) && codes(e, 37, 43)), 0, 0},
    /* 40 */ {T(playerOf(e, q) && codes(e, 37, 41)), 0, 0},
    /* 41 */ {T(playerOf(e, q) && codes(e, 42, 43)), 0, 0},
    /* 42 */ {T(playerOf(e, q) && e.code == 43), 0, 0},
    /* 43 */ {T(playerOf(e, q) && codes(e, 38, 39)), 0, 0},
    /* 44 */ {T(playerOf(e, q) && codes(e, 37, 38)), 0, 0},
    /* 45 */ {T(sideOf(e, q) && codes(e, 24, 25)), 0, 0},
    /* 46 */ {T(sideOf(e, q) && e.code == 24), 0, 0},
    /* 47 */ {T(sideOf(e, q) && e.code == 24 && shot(e)), 0, 0},
    /* 48 */ {T(sideOf(e, q) && e.code == 24 && cls(e, 1, 2)), 0, 0},
};

const Handler s_table2[8] = {
    /* 0 */ {T(playerOf(e, q) && codes(e, 24, 25)), 0, 0},
    /* 1 */ {T(playerOf(e, q) && e.code == 24), 0, 0},
    /* 2 */ {T(playerOf(e, q) && e.code == 24 && cls(e, 1, 2)), 0, 0},
    /* 3 */ {T(playerOf(e, q) && e.code == 24 && shot(e)), 0, 0},
    /* 4 */ {T(playerOf(e, q) && e.code == 25), 0, 0},
    /* 5 */ {T(sideOf(e, q) && codes(e, 26, 27)), 0, 0},
    /* 6 */ {T(sideOf(e, q) && e.code == 26), 0, 0},
    /* 7 */ {T(sideOf(e, q) && e.code == 27), 0, 0},
};

const Handler s_table3[27] = {
    /* 0 */ {T(playerOf(e, q) && codes(e, 26, 27)), 0, 0},
    /* 1 */ {T(playerOf(e, q) && e.code == 26), 0, 0},
    /* 2 */ {T(playerOf(e, q) && e.code == 27), 0, 0},
    /* 3 */ {T(sideOf(e, q) && e.carry == 1), 0, 0},
    /* 4 */ {T(sideOf(e, q) && codes(e, 8, 11)), 0, 0},
    /* 5 */ {T(runStart(i, q, true)), 0, 0},
    /* 6 */ {T(runStart(i, q, false)), 0, 0},
    /* 7 */ {T(playerOf(e, q) && codes(e, 8, 11)), 0, 0},
    /* 8 */ {T(sideOf(e, q) && moving(e)), 0, 0},
    /* 9 */ {T(sideOf(e, q) && e.eventClass == 2 && next(i) && inFront(*next(i), q)), 1, 0},
    /* 10 */ {T(sideOf(e, q) && moving(e) && next(i) && sideOf(*next(i), q) && next(i)->code <= 1), 1, 0},
    /* 11 */ {T(playerOf(e, q) && moving(e)), 0, 0},
    /* 12 */ {T(playerOf(e, q) && e.eventClass == 2 && next(i) && inFront(*next(i), q)), 1, 0},
    /* 13 */ {T(playerOf(e, q) && moving(e) && next(i) && sideOf(*next(i), q) && next(i)->lineupSlot != q.slot &&
                next(i)->code <= 1), 1, 0},
    /* 14 */ {T(facedBy(e, q) && shot(e)), 0, 0},
    /* 15 */ {T(facedBy(e, q) && onTarget(e)), 0, 0},
    /* 16 */ {T(facedBy(e, q) && onTarget(e) && e.code == 1), 0, 0},
    /* 17 */ {T(facedBy(e, q) && onTarget(e) && e.code == 0), 0, 0},
    /* 18 */ {T(facedBy(e, q) && e.eventClass >= 3 && e.eventClass <= 6), 0, 0},
    /* 19 */ {T(facedBy(e, q) && e.eventClass >= 3 && e.eventClass <= 6 && e.code == 1), 0, 0},
    /* 20 */ {T(facedBy(e, q) && e.eventClass >= 3 && e.eventClass <= 6 && e.code == 0), 0, 0},
    /* 21 */ {T(playerOf(e, q) && e.eventClass >= 9 && e.eventClass <= 12), 0, 0},
    /* 22 */ {T(playerOf(e, q) && e.eventClass == 11), 0, 0},
    /* 23 */ {T(keeperReply(e, i, q, 1)), 1, 0},
    /* 24 */ {T(keeperReply(e, i, q, 0)), 1, 0},
    /* 25 */ {T(playerOf(e, q) && e.eventClass == 16), 0, 0},
    /* 26 */ {T(playerOf(e, q) && e.eventClass == 15), 0, 0},
};

#undef T

const Handler *handlerOf(int table, int entry)
{
    if (table == 1 && entry >= 13 && entry <= 48)
        return &s_table1[entry];
    if (table == 2 && entry >= 0 && entry <= 7)
        return &s_table2[entry];
    if (table == 3 && entry >= 0 && entry <= 26)
        return &s_table3[entry];
    return nullptr;
}

// The slots a range code covers.
void rangeSlots(int range, int *first, int *last)
{
    if (range >= 0 && range <= 7) {
        *first = *last = range;
    } else if (range == 8) {
        *first = 0;
        *last = 2;
    } else if (range == 9) {
        *first = 3;
        *last = 5;
    } else {
        *first = 0;
        *last = 7;
    }
}

// Event indices of a range: from the end of the slot before the first to
// the end of the last, or to the current count for a slot still running.  A
// slot not yet begun is empty.
void rangeBounds(int range, int *start, int *end)
{
    const MatchStatsHeader &h = matchStats.hdr;
    int count = h.eventCount;
    if (range == 10 || range < 0 || range > 10) {
        *start = 0;
        *end = count;
        return;
    }
    int first, last;
    rangeSlots(range, &first, &last);
    *start = first == 0 ? 0 : (first - 1 < h.slot ? h.slotEnd[first - 1] : count);
    *end = last < h.slot ? h.slotEnd[last] : count;
    if (*start > count)
        *start = count;
    if (*end > count)
        *end = count;
}

int countEvents(const Handler &hd, const Query &q, int from)
{
    int n = 0;
    for (int i = from; i < q.end; i++)
        if (hd.test(ev(i), i, q))
            n++;
    return n;
}

// Values kept outside the log.
int extraCount(const Handler &hd, int team, int slot, int range)
{
    if (!hd.extra)
        return 0;
    const MatchPlayerStats *r = mtPlayerStatRecord(team, slot);
    int n = 0;
    if (r && team >= 0 && team <= 1) {
        int first, last;
        rangeSlots(range, &first, &last);
        for (int s = first; s <= last; s++)
            n += hd.extra == 3 ? r->assistsBySlot[s] : r->goalsBySlot[s];
    }
    if (hd.extra == 2 && team >= 0 && team <= 1 && slot >= 0 && slot < MT_SQUAD_SLOTS)
        n += mtPlayerRecords[team][slot].goalTotal;
    return n;
}

uint16_t ask(int table, int entry, bool side, int team, int slot, int32_t id, int range, bool store)
{
    const Handler *hd = handlerOf(table, entry);
    if (!hd || team < 0 || team > 1)
        return 0;
    Query q{team, slot, 0, 0, 0};
    rangeBounds(range, &q.start, &q.end);

    MatchStatCacheEntry *list = nullptr;
    int listSize = 0;
    if (side) {
        int which = (id >> 16) & 0xff;
        if (which <= 8) {
            list = matchStats.sideCache[team][which];
            listSize = 10;
        }
    } else {
        list = matchStats.playerCache[team][0];
        listSize = 5;
    }
    int from = q.start;
    int count = 0;
    for (int i = 0; i < listSize; i++) {
        const MatchStatCacheEntry &c = list[i];
        if (c.id != id || c.range != range || (!side && c.slot != slot))
            continue;
        // A cached end past the range's end belongs to a log since emptied:
        // count afresh.
        if (c.end > q.end || c.end < q.start)
            break;
        count = c.count;
        from = c.end;
        break;
    }
    // A handler that reads the following event keeps the range's last event
    // out of the cached count: its follower may still be written.
    int cachedEnd = q.end;
    int last = 0;
    if (hd->lookAhead && q.end > from) {
        cachedEnd = q.end - 1;
        last = hd->test(ev(cachedEnd), cachedEnd, q) ? 1 : 0;
    }
    Query upto = q;
    upto.end = cachedEnd;
    count += countEvents(*hd, upto, from);
    if (list && (side || store)) {
        list[0].id = id;
        list[0].range = static_cast<uint8_t>(range);
        list[0].count = static_cast<uint16_t>(count);
        list[0].end = static_cast<uint16_t>(cachedEnd);
        list[0].slot = side ? 0 : static_cast<uint8_t>(slot);
    }
    count += last;
    return static_cast<uint16_t>(count + extraCount(*hd, team, slot, range));
}

// The side entry points' own categories, beside the player ones below.
enum : int32_t {
    CAT_SIDE_A = 0x70,
    CAT_SIDE_B,
    CAT_SIDE_C,
    CAT_SIDE_D,
    CAT_SIDE_E,
};

// Bits 16-23 choose a side query's cache list and callers set only those,
// so two side entry points asked with the same index and list met in it as
// the player ones did (the match report asks the shots of entry A, then
// entries D, E and B with index 0 on list 0, and E and B answered D's
// count).  They get their entry point's own category in bits 24-31 the
// same way.
uint16_t sideQuery(int table, int base, int32_t category, int32_t team, int32_t id, int32_t range)
{
    if ((static_cast<uint32_t>(id) >> 24) == 0)
        id = static_cast<int32_t>(static_cast<uint32_t>(id) | static_cast<uint32_t>(category) << 24);
    return ask(table, base + (id & 0xffff), true, team, 255, id, range, true);
}

// The player entry points' own categories.
enum : int32_t {
    CAT_PLAYER_A = 0x80,
    CAT_PAIR,
    CAT_PLAYER_B,
    CAT_PLAYER_C,
    CAT_PLAYER_D,
    CAT_PLAYER_E,
    CAT_PLAYER_F,
    CAT_PLAYER_G,
    CAT_PLAYER_H,
};

// Every player entry point shares the side's one cache list, and two entry
// points asked with the same index q would otherwise meet in it: the fouls
// (q 0 of the fouls entry) and then the cautions (q 0 of the cards entry) of
// one player would answer the fouls' count twice.  Bits 24-31 of an
// identifier serve only in the comparison; an identifier whose caller
// put no category there gets its entry point's own, so a cached count is
// reused only by the query that stored it.  A caller's own category is kept
// as it is (callers use small numbers; the entry points' own start at 0x80).
uint16_t playerQuery(int table, int base, int32_t category, int32_t team, int32_t slot, int32_t id, int32_t range,
                     int32_t store)
{
    if ((static_cast<uint32_t>(id) >> 24) == 0)
        id = static_cast<int32_t>(static_cast<uint32_t>(id) | static_cast<uint32_t>(category) << 24);
    return ask(table, base + (id & 0xffff), false, team, slot, id, range, store != 0);
}

} // namespace

uint16_t mtStatCountUncached(int32_t table, int32_t entry, int32_t team, int32_t slot, int32_t range)
{
    const Handler *hd = handlerOf(table, entry);
    if (!hd || team < 0 || team > 1)
        return 0;
    Query q{team, slot, 0, 0, 0};
    rangeBounds(range, &q.start, &q.end);
    return static_cast<uint16_t>(countEvents(*hd, q, q.start) + extraCount(*hd, team, slot, range));
}

uint16_t mtStatQueryA(int32_t t, int32_t id, int32_t r) { return sideQuery(1, 13, CAT_SIDE_A, t, id, r); }
uint16_t mtStatQueryB(int32_t t, int32_t id, int32_t r) { return sideQuery(1, 33, CAT_SIDE_B, t, id, r); }
uint16_t mtStatQueryC(int32_t t, int32_t id, int32_t r) { return sideQuery(1, 37, CAT_SIDE_C, t, id, r); }
uint16_t mtStatQueryD(int32_t t, int32_t id, int32_t r) { return sideQuery(1, 45, CAT_SIDE_D, t, id, r); }
uint16_t mtStatQueryE(int32_t t, int32_t id, int32_t r) { return sideQuery(2, 5, CAT_SIDE_E, t, id, r); }

uint16_t mtStatQueryPlayerA(int32_t t, int32_t k, int32_t id, int32_t r, int32_t s)
{
    return playerQuery(1, 19, CAT_PLAYER_A, t, k, id, r, s);
}
uint16_t mtStatQueryPair(int32_t t, int32_t k, int32_t id, int32_t r, int32_t s)
{
    return playerQuery(1, 26, CAT_PAIR, t, k, id, r, s);
}
uint16_t mtStatPeekA(int32_t t, int32_t id, int32_t r) { return mtStatCountUncached(1, 13 + (id & 0xffff), t, 255, r); }
uint16_t mtStatPeekPair(int32_t t, int32_t k, int32_t id, int32_t r)
{
    return mtStatCountUncached(1, 26 + (id & 0xffff), t, k, r);
}
uint16_t mtStatQueryPlayerB(int32_t t, int32_t k, int32_t id, int32_t r, int32_t s)
{
    return playerQuery(1, 39, CAT_PLAYER_B, t, k, id, r, s);
}
uint16_t mtStatQueryPlayerC(int32_t t, int32_t k, int32_t id, int32_t r, int32_t s)
{
    return playerQuery(1, 43, CAT_PLAYER_C, t, k, id, r, s);
}
uint16_t mtStatQueryPlayerD(int32_t t, int32_t k, int32_t id, int32_t r, int32_t s)
{
    return playerQuery(2, 0, CAT_PLAYER_D, t, k, id, r, s);
}
uint16_t mtStatQueryPlayerE(int32_t t, int32_t k, int32_t id, int32_t r, int32_t s)
{
    return playerQuery(3, 0, CAT_PLAYER_E, t, k, id, r, s);
}
uint16_t mtStatQueryPlayerF(int32_t t, int32_t k, int32_t id, int32_t r, int32_t s)
{
    return playerQuery(3, 5, CAT_PLAYER_F, t, k, id, r, s);
}
uint16_t mtStatQueryPlayerG(int32_t t, int32_t k, int32_t id, int32_t r, int32_t s)
{
    return playerQuery(3, 11, CAT_PLAYER_G, t, k, id, r, s);
}
uint16_t mtStatQueryPlayerH(int32_t t, int32_t k, int32_t id, int32_t r, int32_t s)
{
    return playerQuery(3, 14, CAT_PLAYER_H, t, k, id, r, s);
}
