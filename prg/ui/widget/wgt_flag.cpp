// Update and draw callbacks of the flag groups: each visible item is a
// textured quad of its bank image, placed at the group offset plus its own,
// scaled and rotated, tinted with its colour.
#include <cstring>

#include "prg/ui/team/flag_bank.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/sprite/uitex_gfx.h"
#include "prg/ui/widget/wgt_widget.h"
#include "gfx/gfx.h"
#include "gfx/tex.h"

// Flag groups are handled in two steps. The update callback turns the corners of visible items
// that changed into screen positions kept in each item, then queues the group's draw entry. The
// draw callback reads those kept positions and sends one quad per item, so it depends on an
// earlier update.
static UiScreenVertex uiFlagScreen(const float s[4])
{
    return UiScreenVertex{(int32_t)s[0], (int32_t)s[1], (int32_t)s[2], (int32_t)s[3]};
}

void uiFlagItemTransform(UiFlagGroup *g, UiFlagItem *item)
{
    const float offset[4] = {g->offset[0] + item->pos[0], g->offset[1] + item->pos[1], g->offset[2] + item->pos[2],
                             0.0f};
    float corners[4][4];
    memcpy(corners, item->corners, sizeof corners);
    // Only x and y of the stored corners count: the quad is flat before rotation, and its depth
    // comes from the offset.
    for (auto &c : corners)
        c[2] = c[3] = 0.0f;
    UiScreenVertex out[4];
    uiTransformVertsRotScale(out, corners, offset, item->scale, item->rotation, 4);
    for (int32_t k = 0; k < 4; k++) {
        item->screen[k][0] = (float)out[k].x;
        item->screen[k][1] = (float)out[k].y;
        item->screen[k][2] = (float)out[k].depth;
        item->screen[k][3] = (float)out[k].viewDepth;
    }
    item->hidden = 0;
    if (item->cull) {
        UiScreenVertex a = uiFlagScreen(item->screen[0]), b = uiFlagScreen(item->screen[1]),
                       c = uiFlagScreen(item->screen[2]);
        if (uiTriFacesAway(&a, &b, &c, 0))
            item->hidden = 1;
    }
}

void uiFlagGroupTransform(UiFlagGroup *g)
{
    for (UiFlagItem *i = g->first; i; i = i->next) {
        // Bit 0 of either flag is enough, so a moved group (1) recomputes an item whose own flag
        // is 0.
        if (i->visible && ((i->dirty | g->dirty) & 1))
            uiFlagItemTransform(g, i);
        i->dirty = 0;
    }
    g->dirty = 0;
}

void uiFlagGroupUpdate(void *object)
{
    UiFlagGroup *g = static_cast<UiFlagGroup *>(object);
    if (!g || !g->visible || !g->count)
        return;
    uiFlagGroupTransform(g);
    uiDrawEntryQueue(g->draw, 0, g->offset[2]);
}

// Field order and size must match the vertex format set in uiFlagGroupDraw: four position floats
// and two texture floats, 24 bytes, also passed as the stride.
struct UiFlagVertex {
    float x, y, z, rhw;
    float u, v;
};
static_assert(sizeof(UiFlagVertex) == 24);

void uiFlagGroupDraw(void *object)
{
    UiFlagGroup *g = static_cast<UiFlagGroup *>(object);
    GdDevice *dev = gfxGetDevice();
    if (!g || !dev)
        return;
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_TEX1);
    gfxRenderPreset(0);
    gfxRenderPreset(4);
    for (UiFlagItem *i = g->first; i; i = i->next) {
        if (!i->visible || i->hidden) {
            i->hidden = 0;
            continue;
        }
        const float (*uv)[3] = uiFlagTexUv(i->tex);
        UiTexRef *ref = i->tex ? i->tex->tex : nullptr;
        if (!uv || !ref || !ref->texture)
            continue;
        ref->number = gfxTexNumber(ref->texture);
        uiGfxTexBind((uint32_t)ref->number);
        uint32_t c = i->colour;   // R in the lowest byte
        // Swaps red and blue for the device: 0x80332211 becomes 0x80112233, with alpha and green
        // left in place.
        dev->setRenderState(GD_RS_TEXTUREFACTOR,
                            (c & 0xFF000000u) | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu));
        UiFlagVertex v[4];
        for (int32_t k = 0; k < 4; k++)
            v[k] = {gfxScreenX(i->screen[k][0]), gfxScreenY(i->screen[k][1]), gfxScreenDepth(i->screen[k][2]), 1.0f,
                    uv[k][0], uv[k][1]};
        dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
        // The two triangles share corners 1 and 2, so the corners must run in zigzag order, not
        // around the edge.
        dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, v, sizeof v[0]);
    }
}
