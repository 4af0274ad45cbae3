// What the two halves of the highlight show share: the show's records of
// the clip being shown, the replay ring's frames (the clip loaded into the
// ring, positions whole), and the two entries each
// half takes from the other (the variant counters of the shot choice, the
// table point of a fixed shot).
#pragma once

#include <cstdint>

#include "prg/match/core/match.h"
#include "prg/match/record/highlight.h"

// No frame: past the last frame the replay ring holds.
enum : uint16_t { WIN_NONE = 300 };

static inline HighlightShow &hs() { return mtHighlightShow; }
static inline const HighlightInfo &info() { return mtHighlights.info[matchState.highlightIndex % HL_SLOTS]; }
static inline ReplayWindow &window() { return hs().window[matchState.highlightIndex % HL_SLOTS]; }
static inline const ReplayFrame &ringFrame(int32_t i) { return rplRing()->frame[i < 0 ? 0 : i % HL_RING_FRAMES]; }
static inline uint16_t replayFrame() { return uint16_t(hs().replayPos / 8); }

static inline int32_t clipLastFrame()
{
    int32_t last = -1;
    for (int32_t i = 0; i < HL_CLIP_FRAMES && rplFrameRecorded(ringFrame(i)); i++)
        last = i;
    return last;
}

// The next variant of counter i: the same clip is shot otherwise on a later
// showing (highlight_show.cpp).
uint8_t mtHighlightVariantNext(int32_t i);
// The camera table point of a fixed shot as the eye (highlight_shot.cpp).
void    mtHighlightTablePoint(uint8_t id);
