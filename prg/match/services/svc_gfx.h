// What the match asks of the graphics engine: the clear colour, the
// primitive fog and the full-screen overlay.  Render state only; the quiet stand-in ignores every call.
// (Screen fades are simulation state and live in prg/match/present/fade.h.)
#pragma once

#include <cstdint>

// The player-highlight request record of the highlight drawing, as a match
// snapshot keeps it.
struct MtHighlightSnap {
    uint8_t bytes[32];
};

// A primitive record handed to the primitive drawer: a triangle strip of
// vertices {x, y, z floats, colour bytes r, g, b, a}, drawn with transform
// 2 (model space of the scene).  constColour: the strip's one colour when
// useConst is set (the vertices' colour bytes are then left as they are).
struct MtPrimVertex {
    float   x, y, z;
    uint8_t colour[4];
};
struct MtPrimRecord {
    uint16_t kind;
    uint16_t triangles;
    uint8_t  constColour[4];
    uint8_t  useConst;
    uint8_t  blend31001;      // the additive blend state 31001 before drawing
    uint8_t  spare[2];
    const MtPrimVertex *vertices;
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
    // primBegin, primResetState, (the blend), primSetTransform(2),
    // primApplyState, primDraw.
    void (*primDraw)(const MtPrimRecord *rec);
    // The full-screen overlay's opacity (0 none, 1 covered): the highlights
    // fade a further viewing in with it.
    void (*screenOverlay)(float opacity);
};

void mtGfxServiceSet(const MtGfxService *svc);
extern MtGfxService mtGfx;
