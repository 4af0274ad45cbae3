// The results ticker of the break's list screen: the other fixtures of the
// match day as one line of labels, scrolling right to left when it is
// longer than the screen (the speed buttons push it on or back), centred
// and still when it fits.
#pragma once

#include <cstdint>

#include "prg/matchflow/mf_info.h"
#include "prg/matchflow/mf_widgets.h"

struct UiTask;

enum : int32_t { MFL_TICKER_CONTROLLERS = 8, MFL_TICKER_WIDTH = 512, MFL_TICKER_GAP = 40 };

struct MflTickerEntry {
    UiWidget *label;
    uint16_t x, width;
};
// Owned by the screen that shows it; zero-filled at creation.
struct MflResultsTicker {
    MflWidgetRoot widgets;
    MflTickerEntry entries[MFL_ROUND_FIXTURES];
    float offset, forward, backward;
    uint16_t length;
    UiTask *task;
    int32_t handles[MFL_TICKER_CONTROLLERS][2];
};

// Nothing when there are no fixtures (outside a league-format
// competition); the second form builds from the given results (none:
// nothing).
void mflResultsTickerCreate(MflResultsTicker *t, const float rect[4]);
void mflResultsTickerBuild(MflResultsTicker *t, const float rect[4], const MflRoundResults *r);
int32_t mflResultsTickerStep(void *record);
int32_t mflResultsTickerFaster(int32_t slot, uintptr_t record, int32_t id);
int32_t mflResultsTickerBack(int32_t slot, uintptr_t record, int32_t id);
void mflResultsTickerDestroy(MflResultsTicker *t);
