// Bytes of the match flow's presentation that the goal line and the
// kick-off write.  The presentation reads them, and so does the goal's
// statistics entry (the assist), which makes them match state: the
// snapshot and the state hash hold the record.  The assist id is 255 when
// none; the event byte takes kickOrigin at every restart.
#pragma once

#include <cstdint>

struct MtGoalPresentation {
    uint8_t goalByte;          // cleared when a goal is given
    uint8_t assistId;
    uint8_t eventByte;
    uint8_t matchRunning;      // the match-running flag (kick-off step 6)
};
extern MtGoalPresentation mtGoalPresentation;
