// Inside the match-state wire code: the layout tables and their walkers.
#pragma once

#include <cstdint>

#include "prg/net/net_match_wire.h"

// How a run's fields travel and which values the receiver accepts.
enum WireKind : uint8_t {
    W_END_KIND = 0,
    W_U,        // unsigned, any value
    W_S,        // signed: widened with its sign on arrival
    W_ACTOR,    // an actor id: 0-22, or 255 for none
    W_HOLDER,   // the ball block's holder: an actor id unless the block is partial
    W_SLOT,     // a line-up slot: 0-31, or 255 for none
    W_REPLAY,   // a replay ring index: 0-299
    W_TACTIC,   // a team's active strategy slot: 0-2
    W_SKIP,     // listed by the match but not carried: arrives as `fill`
    W_SUB,      // a sub-layout placed at `at`
};

struct WireRun {
    int16_t        at;
    uint8_t        size;
    uint8_t        count;
    uint8_t        kind;
    const WireRun *sub;
    uint8_t        fill;
};

#define W_END WireRun{0, 0, 0, W_END_KIND, nullptr, 0}

struct WireLayout {
    uint16_t       type;
    int16_t        length;
    uint8_t        atHost;   // the receiver's role: 0 client, 1 host, 2 either
    const WireRun *runs;
};

int32_t           netWireRunFields(const WireRun *runs);
const WireLayout *netWireLayout(uint16_t type, int32_t atHost);
const WireLayout *netWireLayoutByCount(uint16_t type, int32_t count);
