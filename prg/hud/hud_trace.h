// Where the HUD core and its request poller report the overlay calls they
// make (null: nowhere).  The tests read the poller's decisions through it;
// a float argument is passed in sixteenths.
#pragma once

#include <cstdint>

typedef void (*HudPendingTraceFn)(const char *name, int32_t a, int32_t b);
extern HudPendingTraceFn hudPendingTrace;

inline void hudTrace(const char *name, int32_t a = 0, int32_t b = 0)
{
    if (hudPendingTrace)
        hudPendingTrace(name, a, b);
}
