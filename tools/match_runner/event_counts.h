// Shots and passes as the match's own statistics count them, read from its
// event log, so that every kind of batch the runner plays (--matches,
// --cpu-matches) counts them one way: a shot is an event of a shot class,
// on target when its flight would have entered the goal (the statistics
// raise its class); a pass is a ball played along the ground, lofted or
// thrown, completed when the next event is his own team's (the event codes
// of an unchanged possession).
#pragma once

#include <cstdint>

struct MatchEvent;

struct EventCounts {
    int32_t shots[2], onTarget[2];
    int32_t passes[2], passesCompleted[2];
};

// The counts of n events in log order, by team.
EventCounts runnerEventCountsOf(const MatchEvent *events, uint32_t n);
// The same over the running match's log.
EventCounts runnerEventCounts();
