/*
 * Collects successive quads as six triangle-list vertices each and draws them in one call. The
 * caller asks uiQuadRunJoins first, and after a refusal it flushes before uiQuadRunAdd, which
 * relies on that answer for texture and room. Flushing empties the run for reuse.
 */
#include "prg/ui/sprite/quad_run.h"

#include <algorithm>

#include "gd/gd.h"

namespace {

constexpr float kRunSideMax = 64.0f;

// One colour at the four corners, and a side under the cut size.
bool fitsRun(const UiRunVertex v[4])
{
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int32_t i = 1; i < 4; i++) {
        if (v[i].colour != v[0].colour)
            return false;
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    // One short side is enough: 200 by 20 fits, 64 by 64 does not.
    return x1 - x0 < kRunSideMax || y1 - y0 < kRunSideMax;
}

}  // namespace

bool uiQuadRunJoins(const UiQuadRun *run, const UiRunVertex v[4], const void *texture)
{
    return run->quads > 0 && run->open && run->quads < UI_QUAD_RUN_MAX && texture == run->texture &&
           v[0].colour == run->v[0].colour && fitsRun(v);
}

// The strip v0 v1 v2 v3 is the triangles (v0, v1, v2) and (v2, v1, v3).
void uiQuadRunAdd(UiQuadRun *run, const UiRunVertex v[4], const void *texture)
{
    if (run->quads == 0)
        run->texture = texture;
    UiRunVertex *out = run->v + run->quads * 6;
    const int32_t order[6] = {0, 1, 2, 2, 1, 3};
    for (int32_t i = 0; i < 6; i++)
        out[i] = v[order[i]];
    run->quads++;
    run->open = fitsRun(v);
}

void uiQuadRunFlush(GdDevice *dev, UiQuadRun *run)
{
    // A quad is stored as v0 v1 v2 v2 v1 v3, so entries 0, 1, 2 and 5 give its strip back.
    if (run->quads == 1) {
        const UiRunVertex strip[4] = {run->v[0], run->v[1], run->v[2], run->v[5]};
        dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, strip, sizeof strip[0]);
    } else if (run->quads > 1) {
        dev->drawPrimitiveUP(GD_PT_TRIANGLELIST, (uint32_t)run->quads * 2, run->v, sizeof run->v[0]);
    }
    run->quads = 0;
    run->open = false;
}
