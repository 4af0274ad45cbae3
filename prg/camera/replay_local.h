// What the replay's files share: a kind's five handlers.
#pragma once

#include <cstdint>

struct RplKindHandlers {
    void (*begin)();
    void (*start)();
    void (*preFrame)();
    int32_t (*frame)();   // non-zero: the frame is posed already
    int32_t (*end)();     // 1: recording goes on from the saved index
};

// The handlers of a kind; a kind above 9 has the defaults.
const RplKindHandlers *rplKindHandlers(uint8_t kind);

// Where the players, their headings and the ball are now: the places a goal
// that ends the match puts them back to at the replay's end.
void rplGoalPlacesSave();
