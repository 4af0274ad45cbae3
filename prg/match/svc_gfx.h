// What the match asks of the graphics engine: the clear colour and the
// primitive fog.  Render state only; the quiet stand-in ignores every call.
// (Screen fades are simulation state and live in prg/match/fade.h.)
#pragma once

#include <cstdint>

// The player-highlight request record of the highlight drawing, as a match
// snapshot keeps it.
struct MtHighlightSnap {
    uint8_t bytes[32];
};

struct MtGfxService {
    void (*clearColorSet)(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3);
    void (*clearColorReset)();
    void (*fogSetColor)(uint8_t c1, uint8_t c2, uint8_t c3);
    void (*fogSetMode)(int32_t value);
    void (*fogSetRange)(uint16_t start, uint16_t end);
    void (*fogOn)();
    void (*fogOff)();
    void (*highlightSave)(MtHighlightSnap *out);   // the highlight request, for a match snapshot
    void (*highlightRestore)(const MtHighlightSnap *in);
};

void mtGfxServiceSet(const MtGfxService *svc);
extern MtGfxService mtGfx;
