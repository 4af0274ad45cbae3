// Screen quads drawn in runs: quads that follow one another with the same
// texture, one colour at all their corners and a side shorter than the
// device's cut rectangles go to the device in one call, as a triangle list
// of the very triangles their strips make, in their order.  The software
// renderer fills such a list and a lone strip on paths that can round a
// blended texel apart (up to 2 steps of 255 seen), so a run's pixels match
// the quads drawn one at a time within that, not always to the bit.  A run
// of one quad is drawn as its strip.  The colour rule keeps what the
// device reads off a draw's vertices (one alpha, one colour) the same for
// the run as for each of its quads; the size rule keeps away the
// rectangles it draws in pieces (64 pixels both ways and more).  The
// caller binds a run's texture before its first quad, so a quad that
// starts a run flushes the one before first.
#pragma once

#include <cstdint>

class GdDevice;

struct UiRunVertex {
    float x, y, z, rhw;
    uint32_t colour;   // B, G, R, A in memory
    float u, v;
};
static_assert(sizeof(UiRunVertex) == 28);

enum { UI_QUAD_RUN_MAX = 32 };

struct UiQuadRun {
    UiRunVertex v[UI_QUAD_RUN_MAX * 6];
    int32_t quads;
    const void *texture;   // whatever names the texture bound for the run
    bool open;             // its last quad takes followers
};

// Whether the strip v (four corners) joins the run as drawn with texture.
bool uiQuadRunJoins(const UiQuadRun *run, const UiRunVertex v[4], const void *texture);
// Adds the strip v, which joins the run or starts it (after a flush).
void uiQuadRunAdd(UiQuadRun *run, const UiRunVertex v[4], const void *texture);
// Draws the run's quads and empties it.
void uiQuadRunFlush(GdDevice *dev, UiQuadRun *run);
