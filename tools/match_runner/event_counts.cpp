// Shots and passes from the event log (event_counts.h).
#include "tools/match_runner/event_counts.h"

#include "prg/match/record/stats.h"

namespace {

// The event classes the statistics give (shot classes 3-6, raised to
// 18-21 on target; 1 a pass along the ground, 2 a lofted ball, 14 a throw)
// and the codes of an event by the side of the event before it.
bool isShot(uint8_t c) { return (c >= 3 && c <= 6) || (c >= 18 && c <= 21); }
bool isOnTarget(uint8_t c) { return c >= 18 && c <= 21; }
bool isPass(uint8_t c) { return c == 1 || c == 2 || c == 14; }
bool keptPossession(uint8_t code) { return code == 0 || code == 1; }

}  // namespace

EventCounts runnerEventCountsOf(const MatchEvent *events, uint32_t n)
{
    EventCounts c{};
    for (uint32_t i = 0; i < n; i++) {
        const MatchEvent &e = events[i];
        int t = e.team & 1;
        if (isShot(e.eventClass)) {
            c.shots[t] += 1;
            c.onTarget[t] += isOnTarget(e.eventClass) ? 1 : 0;
        }
        if (isPass(e.eventClass)) {
            c.passes[t] += 1;
            if (i + 1 < n && (events[i + 1].team & 1) == t && keptPossession(events[i + 1].code))
                c.passesCompleted[t] += 1;
        }
    }
    return c;
}

EventCounts runnerEventCounts() { return runnerEventCountsOf(mtEventLogGet(), mtEventCountGet()); }
