// Groups of quads and line strips: free-form 2D pictures (bars, frames,
// highlight boxes, coloured panels, texture tiles, line graphs).
//
// A group carries a common offset and depth (its sort key), a visible
// byte, a draw queue and a kind word.  Each quad has its own origin,
// corners, scale, rotation, corner colours and texture; each line strip
// its own origin and vertices.  A group made with uiGroupCreate transforms
// and queues itself in the update pass; a manual group is updated and drawn
// by its owner (a quad-panel widget, a box attachment).  Colours are R, G,
// B, A bytes 0-255.  Main thread only.
#pragma once

#include <cstdint>

#include "prg/ui/core/ui_xform.h"

struct UiTexRef;
struct UiUpdateHook;
struct UiDrawEntry;
struct UiGroup;

enum : int32_t {
    UI_GROUP_TEXTURED = 1,       // kind bit 0: each quad binds its texture
    UI_GROUP_VERTEX_COLOURS = 2, // kind bit 1: corner colours
    UI_GROUP_LINES = 4,          // kind value: a line group
    UI_LINE_MAX_VERTS = 32,      // a strip is drawn from a buffer of this many vertices
};

enum : uint8_t {
    UI_QUAD_DIRTY_GEOMETRY = 1,
    UI_QUAD_DIRTY_COLOURS = 2,
    UI_QUAD_CULL_TEST = 1,       // cull state bit 0: back-face test on
    UI_QUAD_CULL_AWAY = 2,       // cull state bit 1: faced away in the last transform
};

struct UiQuad {
    UiGroup *group;
    UiQuad *prev, *next;
    float x, y, z, w;            // origin
    float vertices[4][4];        // TL, TR, BL, BR relative to the origin
    UiScreenVertex transformed[4];
    uint8_t colours[4][4];       // RGBA per corner
    UiTexRef *texture;           // null = untextured
    uint64_t uvs[4];             // u x 16 in bits 0-15, v x 16 in bits 16-47
    int32_t pivot;               // 0 origin, 1 centre of the quad
    float scale[4];
    float rotation[3];
    uint8_t visible;
    uint8_t cullState;
    uint8_t dirty;
    uint8_t scaled;
    uint8_t rotated;
};

struct UiLine {
    UiLine *prev, *next;
    int32_t count;               // 2 to UI_LINE_MAX_VERTS
    float x, y, z, w;
    float (*vertices)[4];        // count each, in one zeroed block with the arrays below
    UiScreenVertex *transformed;
    uint8_t (*colours)[4];
    void *block;
    uint8_t visible;
    uint8_t dirty;
};

struct UiGroup {
    uint8_t visible;
    uint8_t layer;
    uint8_t dirty;               // bit 0: offset changed
    int32_t count;               // quads, or strips of a line group
    int32_t kind;
    float x, y, z, w;
    int32_t reserved;
    UiUpdateHook *hook;          // null for a manual group
    UiDrawEntry *drawEntry;
    UiQuad *firstQuad, *lastQuad;
    UiLine *firstLine, *lastLine;
};

// --- groups --------------------------------------------------------------------
UiGroup *uiGroupCreate();
UiGroup *uiGroupCreateManual();
void uiGroupDestroy(UiGroup *g);
UiQuad *uiGroupAddQuad(UiGroup *g);
UiQuad *uiGroupGetQuad(const UiGroup *g, int32_t n);
UiQuad *uiGroupRemoveQuad(UiGroup *g, UiQuad *q);   // the following quad; null when q is not in g
int32_t uiGroupGetCount(const UiGroup *g);
UiLine *uiGroupAddLine(UiGroup *g, int32_t n);
void uiGroupUnlinkQuad(UiGroup *g, UiQuad *q);
void uiGroupLinkLine(UiGroup *g, UiLine *l);
void uiGroupUnlinkLine(UiGroup *g, UiLine *l);
void uiGroupSetVisible(UiGroup *g, uint8_t visible);
void uiGroupSetOffset(UiGroup *g, const float offset[4]);
void uiGroupSetDepth(UiGroup *g, float z);
float uiGroupGetDepth(const UiGroup *g);
void uiGroupSetColor(UiGroup *g, const uint8_t rgba[4]);
void uiGroupSetAlpha(UiGroup *g, uint8_t alpha);
void uiGroupUpdateHook(void *group);
void uiGroupUpdateManual(UiGroup *g);
void uiGroupTransform(UiGroup *g);
void uiGroupDraw(void *group);
void uiGroupDrawQuads(UiGroup *g);
void uiGroupDrawLines(UiGroup *g);
// uiGroupSetLayer: rs_state.h, beside the render-state setters.

// --- quads -----------------------------------------------------------------------
UiQuad *uiQuadNew();
void uiQuadSetVisible(UiQuad *q, uint8_t visible);
void uiQuadSetPivot(UiQuad *q, int32_t mode);
void uiQuadSetPos(UiQuad *q, const float pos[4]);
void uiQuadGetPos(const UiQuad *q, float out[4]);
void uiQuadCopyVertex(const float vertex[4], UiQuad *q, int32_t corner);
void uiQuadSetVertex(UiQuad *q, int32_t i, const float vertex[4]);
void uiQuadSetVertices(UiQuad *q, const float vertices[16]);
void uiQuadSetRect(UiQuad *q, float x, float y, float w, float h);
void uiQuadGetVertices(const UiQuad *q, float out[16]);
void uiQuadSetScale(UiQuad *q, const float scale[4]);
void uiQuadSetRotation(UiQuad *q, const float rotation[3]);
void uiQuadGetRotation(const UiQuad *q, float out[3]);
void uiQuadSetVertexColor(UiQuad *q, int32_t i, const uint8_t rgba[4]);
void uiQuadSetVertexColors(UiQuad *q, const uint8_t rgba[16]);
void uiQuadSetColor(UiQuad *q, const uint8_t rgba[4]);
void uiQuadSetVertexAlpha(UiQuad *q, int32_t i, uint8_t alpha);
void uiQuadSetAlpha(UiQuad *q, uint8_t alpha);
void uiQuadGetColor(const UiQuad *q, uint8_t out[4]);
uint8_t uiQuadGetAlpha(const UiQuad *q);
void uiQuadSetUvs(UiQuad *q, const int16_t uv[8]);
void uiQuadSetUvRect(UiQuad *q, int16_t u, int16_t v, int16_t w, int16_t h);
void uiQuadSetUvNormalized(UiQuad *q, const float uv[12]);
void uiQuadSetTexture(UiQuad *q, UiTexRef *texture);
void uiQuadTransform(UiQuad *q);
void uiQuadUpdateColors(UiQuad *q);
void uiQuadFree(UiQuad *q);

// --- line strips ----------------------------------------------------------------------
// n is kept within 2 and UI_LINE_MAX_VERTS.
UiLine *uiLineNew(int32_t n);
UiLine *uiLineCreate(int32_t n);
void uiLineFree(UiLine *l);
void uiLineSetPos(UiLine *l, const float pos[4]);
void uiLineSetVertex(UiLine *l, int32_t i, const float vertex[4]);
void uiLineSetVertices(UiLine *l, int32_t n, const float (*vertices)[4]);
void uiLineSetColor(UiLine *l, const uint8_t rgba[4]);
void uiLineSetAlpha(UiLine *l, uint8_t alpha);
void uiLineSetVisible(UiLine *l, uint8_t visible);

// Texel part of a UV word.
int32_t uiUvWordU(uint64_t word);
int32_t uiUvWordV(uint64_t word);
// round(100000 x texel / size) / 100000: a texel coordinate normalised.
float uiUvNormalise(int32_t texel, int32_t size);

// Triangle (a, b, c) of a strip on the screen: 1 when its 2D cross product
// is negative (parity 0) or not negative (parity 1).
int32_t uiTriFacesAway(const UiScreenVertex *a, const UiScreenVertex *b, const UiScreenVertex *c, int32_t parity);
