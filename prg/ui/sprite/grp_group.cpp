// Groups, quads and line strips.
#include "prg/ui/sprite/grp_group.h"

#include <cmath>
#include <cstring>

#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/sprite/quad_run.h"
#include "prg/ui/sprite/uitex_gfx.h"
#include "gfx/gfx.h"
#include "core/heap.h"
#include "gfx/tex.h"

// Keeps lists of quads and line strips under a group and brings them to the screen in two stages,
// transform and draw. Most position and shape setters store a value and raise a dirty bit;
// uiGroupTransform rebuilds the screen vertices of marked elements and clears the bits. Drawing
// reads those screen vertices, but takes colours, UV words, textures and element visibility
// straight from the element, so these need no transform to show. A hooked group is transformed and
// queued by uiGroupUpdateHook, and its draw entry calls uiGroupDraw. A manual group is only
// transformed by uiGroupUpdateManual, so its owner must also call uiGroupDraw.
static const uint8_t kWhite[4] = {255, 255, 255, 255};

// ---------------------------------------------------------------------------
// Groups

static UiGroup *uiGroupNew(bool withHook)
{
    // The zeroed block supplies the rest of the starting state: no elements, kind 0 (untextured
    // quads, one colour each), offset 0 and a null hook.
    UiGroup *g = static_cast<UiGroup *>(memCalloc(1, sizeof(UiGroup)));
    if (!g)
        return nullptr;
    // A group without a draw entry is given up as a whole, so later code can use g->drawEntry
    // without testing it.
    g->drawEntry = uiDrawEntryNew();
    if (!g->drawEntry) {
        memFree(g);
        return nullptr;
    }
    g->visible = 1;
    uiDrawEntrySet(g->drawEntry, g, uiGroupDraw);
    if (withHook)
        g->hook = uiUpdateHookAdd(g, uiGroupUpdateHook);
    return g;
}

UiGroup *uiGroupCreate() { return uiGroupNew(true); }
UiGroup *uiGroupCreateManual() { return uiGroupNew(false); }

void uiGroupDestroy(UiGroup *g)
{
    if (!g)
        return;
    if (g->kind == UI_GROUP_LINES) {
        while (UiLine *l = g->firstLine) {
            uiGroupUnlinkLine(g, l);
            uiLineFree(l);
        }
    }
    // Quads are freed for every kind: a group that changed kind keeps none behind.
    while (UiQuad *q = g->firstQuad) {
        // The unlink must come before the free: it reads the quad's links and moves firstQuad on,
        // which is what ends this loop.
        uiGroupUnlinkQuad(g, q);
        uiQuadFree(q);
    }
    // Strips can also hang on a group whose kind is not UI_GROUP_LINES; for a line group this list
    // is already empty here.
    while (UiLine *l = g->firstLine) {
        uiGroupUnlinkLine(g, l);
        uiLineFree(l);
    }
    uiUpdateHookRemove(g->hook);
    // uiGroupUpdateHook may have queued this entry, so it leaves the queue before its memory and
    // the group it points to are released.
    uiDrawEntryUnqueue(g->drawEntry);
    memFree(g->drawEntry);
    memFree(g);
}

// Appends at the tail, so quads are transformed and drawn in the order they were added. The group
// owns the new quad; the pointer returned is for setting it up.
UiQuad *uiGroupAddQuad(UiGroup *g)
{
    if (!g)
        return nullptr;
    UiQuad *q = uiQuadNew();
    if (!q)
        return nullptr;
    // The back pointer lets uiGroupUnlinkQuad check membership and gives uiQuadTransform the group
    // offset.
    q->group = g;
    q->prev = g->lastQuad;
    if (g->lastQuad)
        g->lastQuad->next = q;
    else
        g->firstQuad = q;
    g->lastQuad = q;
    g->count++;
    return q;
}

UiQuad *uiGroupGetQuad(const UiGroup *g, int32_t n)
{
    if (!g || n < 0 || n >= g->count)
        return nullptr;
    UiQuad *q = g->firstQuad;
    // The test on q matters because count is shared with line strips: with 2 quads and 3 strips, n
    // = 4 passes the range check but runs off the quad list and yields null.
    for (int32_t i = 0; q && i < n; i++)
        q = q->next;
    return q;
}

// Detaches without freeing, so the caller becomes responsible for the quad. Clearing q->group
// makes a second unlink of the same quad do nothing.
void uiGroupUnlinkQuad(UiGroup *g, UiQuad *q)
{
    if (!g || !q || q->group != g)
        return;
    if (q->prev)
        q->prev->next = q->next;
    else
        g->firstQuad = q->next;
    if (q->next)
        q->next->prev = q->prev;
    else
        g->lastQuad = q->prev;
    q->prev = q->next = nullptr;
    q->group = nullptr;
    g->count--;
}

UiQuad *uiGroupRemoveQuad(UiGroup *g, UiQuad *q)
{
    if (!g || !q || q->group != g)
        return nullptr;
    // Read before the unlink clears it. Returning it lets a caller remove quads while walking the
    // list.
    UiQuad *next = q->next;
    uiGroupUnlinkQuad(g, q);
    uiQuadFree(q);
    return next;
}

int32_t uiGroupGetCount(const UiGroup *g) { return g ? g->count : 0; }

// A strip stores no owner, so one that is already linked somewhere is not detected; it has to be
// unlinked first, or its old list loses its links.
void uiGroupLinkLine(UiGroup *g, UiLine *l)
{
    if (!g || !l)
        return;
    l->prev = g->lastLine;
    l->next = nullptr;
    if (g->lastLine)
        g->lastLine->next = l;
    else
        g->firstLine = l;
    g->lastLine = l;
    g->count++;
}

void uiGroupUnlinkLine(UiGroup *g, UiLine *l)
{
    if (!g || !l)
        return;
    // Without an owner pointer, only a strip that has no predecessor can be recognised as foreign.
    // A strip further down another group's list would pass, so callers must pair strip and group
    // correctly.
    if (l->prev)
        l->prev->next = l->next;
    else if (g->firstLine == l)
        g->firstLine = l->next;
    else
        return;   // not in this group
    if (l->next)
        l->next->prev = l->prev;
    else
        g->lastLine = l->prev;
    l->prev = l->next = nullptr;
    g->count--;
}

UiLine *uiGroupAddLine(UiGroup *g, int32_t n)
{
    if (!g)
        return nullptr;
    // The strip may hold a different number of vertices than asked for, since uiLineNew clamps n;
    // l->count has the real number.
    UiLine *l = uiLineCreate(n);
    if (l)
        uiGroupLinkLine(g, l);
    return l;
}

void uiGroupSetVisible(UiGroup *g, uint8_t visible)
{
    if (g)
        g->visible = visible;
}

void uiGroupSetOffset(UiGroup *g, const float o[4])
{
    if (!g || !o)
        return;
    // Comparing first keeps a repeated call with the same offset from forcing a transform of every
    // element. z serves twice: it is added to element depths and is the sort key passed to
    // uiDrawEntryQueue.
    if (g->x != o[0] || g->y != o[1] || g->z != o[2] || g->w != o[3]) {
        g->x = o[0];
        g->y = o[1];
        g->z = o[2];
        g->w = o[3];
        g->dirty |= 1;
    }
}

void uiGroupSetDepth(UiGroup *g, float z)
{
    if (g && g->z != z) {
        g->z = z;
        g->dirty |= 1;
    }
}

float uiGroupGetDepth(const UiGroup *g) { return g ? g->z : 0.0f; }

// Overwrites the elements' own colours, per-corner differences included. The group does not
// remember the colour, so a quad or strip added later starts out white.
void uiGroupSetColor(UiGroup *g, const uint8_t rgba[4])
{
    if (!g)
        return;
    for (UiQuad *q = g->firstQuad; q; q = q->next)
        uiQuadSetColor(q, rgba);
    for (UiLine *l = g->firstLine; l; l = l->next)
        uiLineSetColor(l, rgba);
}

// Replaces each element's alpha and leaves red, green and blue alone; the value is not multiplied
// with the alpha already there.
void uiGroupSetAlpha(UiGroup *g, uint8_t alpha)
{
    if (!g)
        return;
    for (UiQuad *q = g->firstQuad; q; q = q->next)
        uiQuadSetAlpha(q, alpha);
    for (UiLine *l = g->firstLine; l; l = l->next)
        uiLineSetAlpha(l, alpha);
}

void uiGroupUpdateManual(UiGroup *g)
{
    // A hidden group is skipped with its dirty bits still set, so changes made while hidden take
    // effect at the first update after it is shown.
    if (g && g->visible && (g->count & 0xFFFF) != 0)
        uiGroupTransform(g);
}

void uiGroupUpdateHook(void *group)
{
    UiGroup *g = static_cast<UiGroup *>(group);
    // uiGroupDraw does not test g->visible; a hooked group is hidden by not being queued here.
    if (!g || !g->visible || (g->count & 0xFFFF) == 0)
        return;
    uiGroupTransform(g);
    uiDrawEntryQueue(g->drawEntry, g->layer, g->z);
}

void uiGroupTransform(UiGroup *g)
{
    if (!g)
        return;
    // The line kind is compared as a whole value, not tested as a bit, so a kind of 5 takes the
    // quad path. uiGroupDraw makes the same comparison, and the two have to agree.
    if (g->kind == UI_GROUP_LINES) {
        for (UiLine *l = g->firstLine; l; l = l->next) {
            // A moved group shifts each strip, even those unchanged themselves, so either dirty
            // bit is enough.
            if (!((l->dirty | g->dirty) & 1))
                continue;
            float origin[4] = {l->x + g->x, l->y + g->y, l->z + g->z, 1.0f};
            uiTransformVerts(l->transformed, l->vertices, origin, l->count);
            l->dirty = 0;
        }
    } else {
        for (UiQuad *q = g->firstQuad; q; q = q->next) {
            // A textured quad that has no texture adopts the shared one and keeps it from then on.
            // The texture goes first: setting it resets the UVs to the whole image, and the
            // normalised UVs need its size to become texels.
            if ((g->kind & UI_GROUP_TEXTURED) && !q->texture && uiUvRectTexture()) {
                uiQuadSetTexture(q, uiUvRectTexture());
                uiQuadSetUvNormalized(q, uiUvRectGet());
            }
            // Bit 0 means changed geometry in both bytes, so they can be merged before the test.
            if ((g->dirty | q->dirty) & UI_QUAD_DIRTY_GEOMETRY)
                uiQuadTransform(q);
            if (q->dirty & UI_QUAD_DIRTY_COLOURS)
                uiQuadUpdateColors(q);
            q->dirty = 0;
        }
    }
    // Cleared only after the whole list is done, because each element's test reads it.
    g->dirty = 0;
}

// ---------------------------------------------------------------------------
// Drawing

struct UiLineVertex {
    float x, y, z, rhw;
    uint32_t colour;
};
// Four floats and one packed colour, matching GD_FVF_XYZRHW with GD_FVF_DIFFUSE; padding would
// change the stride handed to drawPrimitiveUP.
static_assert(sizeof(UiLineVertex) == 20);

// Reorders R, G, B, A bytes into a word with alpha on top: {0x11, 0x22, 0x33, 0x44} becomes
// 0x44112233.
static uint32_t uiDeviceColour(const uint8_t c[4])
{
    return (uint32_t)c[3] << 24 | (uint32_t)c[0] << 16 | (uint32_t)c[1] << 8 | c[2];
}

// Drops the four fraction bits and keeps ten bits of texel, so the result lies in 0 to 1023 and
// larger coordinates wrap.
int32_t uiUvWordU(uint64_t word) { return (int32_t)((word >> 4) & 0x3FF); }
int32_t uiUvWordV(uint64_t word) { return (int32_t)((word >> 20) & 0x3FF); }

float uiUvNormalise(int32_t texel, int32_t size)
{
    if (size <= 0)
        return 0.0f;
    // Rounds to five decimals: texel 5 of 64 gives 7812.5, which lround takes to 7813, so the
    // result is 0.07813.
    return (float)std::lround(100000.0 * texel / size) / 100000.0f;
}

// Sizes are powers of two, so a log2 of 8 gives 256. The 1 by 1 default keeps later divisions
// valid when there is no texture.
static void uiQuadTextureSize(const UiTexRef *ref, int32_t *w, int32_t *h)
{
    *w = *h = 1;
    if (ref && ref->texture) {
        *w = 1 << gfxTexLog2Width(ref->texture);
        *h = 1 << gfxTexLog2Height(ref->texture);
    }
}

void uiGroupDraw(void *group)
{
    UiGroup *g = static_cast<UiGroup *>(group);
    GdDevice *dev = gfxGetDevice();
    if (!g || (g->count & 0xFFFF) == 0 || !dev)
        return;
    const UiTexRef *previous = nullptr;
    for (UiQuad *q = g->firstQuad; q; q = q->next) {
        if (!q->visible || (q->cullState & UI_QUAD_CULL_AWAY) || q->texture == previous)
            continue;
        // Copies the texture's current number into the reference before drawing, because
        // uiGroupDrawQuads binds by the number in the reference. Neighbouring quads with the same
        // texture need this only once.
        previous = q->texture;
        if (q->texture && q->texture->texture)
            q->texture->number = q->texture->texture->number;
    }
    dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
    if (g->kind == UI_GROUP_LINES)
        uiGroupDrawLines(g);
    else
        uiGroupDrawQuads(g);
}

// Runs of quads of one texture and colour go to the device in one call
// (quad_run.h).
void uiGroupDrawQuads(UiGroup *g)
{
    GdDevice *dev = gfxGetDevice();
    if (!g || !dev)
        return;
    uint32_t mag = GD_TEXF_LINEAR;
    // The filter in force is read before the presets run and written back after them, so the
    // presets do not decide the magnification filter.
    dev->getTextureStageState(0, GD_TSS_MAGFILTER, &mag);
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    bool textured = (g->kind & UI_GROUP_TEXTURED) != 0;
    gfxRenderPreset(0);
    gfxRenderPreset(textured ? 6 : 5);
    dev->setTextureStageState(0, GD_TSS_MAGFILTER, mag);
    bool corners = (g->kind & UI_GROUP_VERTEX_COLOURS) != 0;
    // Static, so it outlives the call and is shared by all groups; it has to be flushed before
    // returning.
    static UiQuadRun run;
    for (UiQuad *q = g->firstQuad; q; q = q->next) {
        if (!q->visible || (q->cullState & UI_QUAD_CULL_AWAY)) {
            q->cullState &= (uint8_t)~UI_QUAD_CULL_AWAY;
            continue;
        }
        int32_t w = 1, h = 1;
        if (textured)
            uiQuadTextureSize(q->texture, &w, &h);
        UiRunVertex v[4];
        for (int32_t i = 0; i < 4; i++) {
            const UiScreenVertex &s = q->transformed[i];
            // Without UI_GROUP_VERTEX_COLOURS, corner 0 colours the whole quad and the other three
            // corner colours are ignored.
            v[i] = {gfxScreenX((float)s.x), gfxScreenY((float)s.y), gfxScreenDepth((float)s.depth), 1.0f,
                    uiDeviceColour(q->colours[corners ? i : 0]), uiUvNormalise(uiUvWordU(q->uvs[i]), w),
                    uiUvNormalise(uiUvWordV(q->uvs[i]), h)};
        }
        if (!uiQuadRunJoins(&run, v, q->texture)) {
            // Flushed before the new texture is bound; otherwise the quads already collected would
            // be drawn with the next quad's texture.
            uiQuadRunFlush(dev, &run);
            if (textured && q->texture)
                uiGfxTexBind((uint32_t)q->texture->number);
            else if (textured)
                dev->setTexture(0, nullptr);
        }
        uiQuadRunAdd(&run, v, q->texture);
    }
    // Sends the last run, which no later quad has pushed out.
    uiQuadRunFlush(dev, &run);
}

void uiGroupDrawLines(UiGroup *g)
{
    GdDevice *dev = gfxGetDevice();
    if (!g || !dev)
        return;
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE);
    gfxRenderPreset(0);
    gfxRenderPreset(5);
    for (UiLine *l = g->firstLine; l; l = l->next) {
        // Fewer than two vertices make no segment, and more than UI_LINE_MAX_VERTS would overrun
        // the stack buffer below.
        if (!l->visible || l->count < 2 || l->count > UI_LINE_MAX_VERTS)
            continue;
        UiLineVertex v[UI_LINE_MAX_VERTS];
        for (int32_t i = 0; i < l->count; i++) {
            const UiScreenVertex &s = l->transformed[i];
            v[i] = {gfxScreenX((float)s.x), gfxScreenY((float)s.y), gfxScreenDepth((float)s.depth), 1.0f,
                    uiDeviceColour(l->colours[i])};
        }
        // The device takes a count of segments, not vertices: 5 vertices make 4 segments.
        dev->drawPrimitiveUP(GD_PT_LINESTRIP, (uint32_t)l->count - 1, v, sizeof v[0]);
    }
}

// ---------------------------------------------------------------------------
// Quads

UiQuad *uiQuadNew()
{
    UiQuad *q = static_cast<UiQuad *>(memCalloc(1, sizeof(UiQuad)));
    if (!q)
        return nullptr;
    q->visible = 1;
    // Zeroed colours would have alpha 0, so the corners start as opaque white.
    for (auto &c : q->colours)
        memcpy(c, kWhite, 4);
    q->scale[0] = q->scale[1] = q->scale[2] = 1.0f;
    // Transformed and coloured at the first update, whatever is set before.
    q->dirty = UI_QUAD_DIRTY_GEOMETRY | UI_QUAD_DIRTY_COLOURS;
    return q;
}

// Does not unlink: a quad still in a group must go through uiGroupRemoveQuad, or the list keeps a
// dangling pointer. The texture reference is left alone.
void uiQuadFree(UiQuad *q) { memFree(q); }

void uiQuadSetVisible(UiQuad *q, uint8_t visible)
{
    if (q)
        q->visible = visible;
}

void uiQuadSetPivot(UiQuad *q, int32_t mode)
{
    if (q && (mode == 0 || mode == 1) && q->pivot != mode) {
        q->pivot = mode;
        q->dirty |= UI_QUAD_DIRTY_GEOMETRY;
    }
}

void uiQuadSetPos(UiQuad *q, const float p[4])
{
    if (!q || !p)
        return;
    if (q->x != p[0] || q->y != p[1] || q->z != p[2] || q->w != p[3]) {
        q->x = p[0];
        q->y = p[1];
        q->z = p[2];
        q->w = p[3];
        q->dirty |= UI_QUAD_DIRTY_GEOMETRY;
    }
}

void uiQuadGetPos(const UiQuad *q, float out[4])
{
    if (!q || !out)
        return;
    out[0] = q->x;
    out[1] = q->y;
    out[2] = q->z;
    out[3] = q->w;
}

void uiQuadCopyVertex(const float vertex[4], UiQuad *q, int32_t corner)
{
    if (!q || !vertex || corner < 0 || corner > 3)
        return;
    if (memcmp(q->vertices[corner], vertex, sizeof q->vertices[corner]) != 0) {
        memcpy(q->vertices[corner], vertex, sizeof q->vertices[corner]);
        q->dirty |= UI_QUAD_DIRTY_GEOMETRY;
    }
}

void uiQuadSetVertex(UiQuad *q, int32_t i, const float vertex[4]) { uiQuadCopyVertex(vertex, q, i); }

void uiQuadSetVertices(UiQuad *q, const float v[16])
{
    if (!v)
        return;
    for (int32_t i = 0; i < 4; i++)
        uiQuadCopyVertex(v + 4 * i, q, i);
}

void uiQuadSetRect(UiQuad *q, float x, float y, float w, float h)
{
    // Corners follow the strip order TL, TR, BL, BR. For x 10, y 20, w 100, h 50 they are (10,
    // 20), (110, 20), (10, 70) and (110, 70).
    const float v[16] = {x, y, 0, 0, x + w, y, 0, 0, x, y + h, 0, 0, x + w, y + h, 0, 0};
    uiQuadSetVertices(q, v);
}

void uiQuadGetVertices(const UiQuad *q, float out[16])
{
    if (q && out)
        memcpy(out, q->vertices, sizeof q->vertices);
}

void uiQuadSetScale(UiQuad *q, const float s[4])
{
    if (!q || !s || (q->scale[0] == s[0] && q->scale[1] == s[1]))
        return;
    memcpy(q->scale, s, sizeof q->scale);
    // The flag lets uiQuadTransform pass a null scale when x and y are both 1.
    q->scaled = (s[0] != 1.0f || s[1] != 1.0f) ? 1 : 0;
    q->dirty |= UI_QUAD_DIRTY_GEOMETRY;
}

void uiQuadSetRotation(UiQuad *q, const float r[3])
{
    if (!q || !r || memcmp(q->rotation, r, sizeof q->rotation) == 0)
        return;
    memcpy(q->rotation, r, sizeof q->rotation);
    q->rotated = (r[0] != 0.0f || r[1] != 0.0f || r[2] != 0.0f) ? 1 : 0;
    q->dirty |= UI_QUAD_DIRTY_GEOMETRY;
}

void uiQuadGetRotation(const UiQuad *q, float out[3])
{
    if (q && out)
        memcpy(out, q->rotation, sizeof q->rotation);
}

void uiQuadSetVertexColor(UiQuad *q, int32_t i, const uint8_t c[4])
{
    if (!q || !c || i < 0 || i > 3 || memcmp(q->colours[i], c, 4) == 0)
        return;
    memcpy(q->colours[i], c, 4);
    q->dirty |= UI_QUAD_DIRTY_COLOURS;
}

void uiQuadSetVertexColors(UiQuad *q, const uint8_t c[16])
{
    if (!c)
        return;
    for (int32_t i = 0; i < 4; i++)
        uiQuadSetVertexColor(q, i, c + 4 * i);
}

void uiQuadSetColor(UiQuad *q, const uint8_t c[4])
{
    if (!q || !c)
        return;
    if (memcmp(q->colours[0], c, 4) != 0)
        q->dirty |= UI_QUAD_DIRTY_COLOURS;
    for (int32_t i = 0; i < 4; i++)
        memcpy(q->colours[i], c, 4);
}

void uiQuadSetVertexAlpha(UiQuad *q, int32_t i, uint8_t alpha)
{
    if (!q || i < 0 || i > 3 || q->colours[i][3] == alpha)
        return;
    q->colours[i][3] = alpha;
    q->dirty |= UI_QUAD_DIRTY_COLOURS;
}

void uiQuadSetAlpha(UiQuad *q, uint8_t alpha)
{
    if (!q)
        return;
    if (q->colours[0][3] != alpha)
        q->dirty |= UI_QUAD_DIRTY_COLOURS;
    for (auto &corner : q->colours)
        corner[3] = alpha;
}

void uiQuadGetColor(const UiQuad *q, uint8_t out[4])
{
    if (q && out)
        memcpy(out, q->colours[0], 4);
}

// Corner 0 stands for the whole quad, so with differing corner alphas this reports only the top
// left one.
uint8_t uiQuadGetAlpha(const UiQuad *q) { return q ? q->colours[0][3] : 0; }

void uiQuadSetUvs(UiQuad *q, const int16_t uv[8])
{
    if (!q || !uv)
        return;
    for (int32_t i = 0; i < 4; i++) {
        // Texels are stored times 16, so u = 5 is held as 80 and uiUvWordU gives 5 again. The
        // unsigned cast stops a negative u from sign-extending over the v bits. No dirty bit is
        // needed, as drawing reads the words directly.
        uint64_t u = (uint64_t)(uint16_t)(uv[2 * i] * 16);
        uint64_t v = (uint64_t)(uint32_t)(uv[2 * i + 1] * 16) & 0xFFFFFFFFu;
        q->uvs[i] = u | v << 16;
    }
}

void uiQuadSetUvRect(UiQuad *q, int16_t u, int16_t v, int16_t w, int16_t h)
{
    const int16_t uv[8] = {u, v, (int16_t)(u + w), v, u, (int16_t)(v + h), (int16_t)(u + w), (int16_t)(v + h)};
    uiQuadSetUvs(q, uv);
}

// Takes three floats per corner and uses the first two. They are scaled by the texture size and
// truncated: 0.5 on a width of 256 gives texel 128. Without a texture there is no size, so the old
// UVs stay.
void uiQuadSetUvNormalized(UiQuad *q, const float f[12])
{
    if (!q || !f || !q->texture)
        return;
    float w = (float)uiTexGetWidth(q->texture), h = (float)uiTexGetHeight(q->texture);
    int16_t uv[8];
    for (int32_t i = 0; i < 4; i++) {
        uv[2 * i] = (int16_t)(int32_t)(w * f[3 * i]);
        uv[2 * i + 1] = (int16_t)(int32_t)(h * f[3 * i + 1]);
    }
    uiQuadSetUvs(q, uv);
}

void uiQuadSetTexture(UiQuad *q, UiTexRef *texture)
{
    if (!q)
        return;
    // Stored first because the UV call below reads its size. The UVs are reset to the whole image,
    // so a custom UV rectangle must be set after the texture. A null texture leaves them
    // unchanged.
    q->texture = texture;
    static const float whole[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    uiQuadSetUvNormalized(q, whole);
}

int32_t uiTriFacesAway(const UiScreenVertex *a, const UiScreenVertex *b, const UiScreenVertex *c, int32_t parity)
{
    // Products are taken in 64 bits so that large screen coordinates do not overflow. For (0, 0),
    // (10, 0), (0, 10) the result is 100, not away at parity 0; swapping the last two points gives
    // -100, away. A triangle without area counts as away only at parity 1.
    int64_t cross = (int64_t)(b->x - a->x) * (c->y - a->y) - (int64_t)(b->y - a->y) * (c->x - a->x);
    return parity ? cross >= 0 : cross < 0;
}

void uiQuadTransform(UiQuad *q)
{
    if (!q)
        return;
    const UiGroup *g = q->group;
    float gx = g ? g->x : 0.0f, gy = g ? g->y : 0.0f, gz = g ? g->z : 0.0f;
    float px = 0.0f, py = 0.0f;
    if (q->pivot == 1) {
        // Half the quad's size moves from the corners into the origin, so an unrotated, unscaled
        // quad stays put while the turning point shifts. A quad from (0, 0) to (100, 40) gets px
        // 50 and py 20, its corners then run from -50 to 50 and -20 to 20, and it turns about its
        // centre.
        px = (q->vertices[3][0] - q->vertices[0][0]) / 2.0f;
        py = (q->vertices[3][1] - q->vertices[0][1]) / 2.0f;
    }
    float origin[4] = {gx + q->x + px, gy + q->y + py, gz + q->z, 1.0f};
    float corners[4][4];
    // Works on a copy, so the pivot shift does not build up in the stored corners from one
    // transform to the next.
    memcpy(corners, q->vertices, sizeof corners);
    for (auto &c : corners) {
        c[0] -= px;
        c[1] -= py;
    }
    uiTransformVertsRotScale(q->transformed, corners, origin, q->scaled ? q->scale : nullptr,
                             q->rotated ? q->rotation : nullptr, 4);
    // Has to follow the transform, as the test uses screen coordinates.
    if ((q->cullState & UI_QUAD_CULL_TEST) &&
        uiTriFacesAway(&q->transformed[0], &q->transformed[1], &q->transformed[2], 0))
        q->cullState |= UI_QUAD_CULL_AWAY;
}

// Drawing reads the corner colours directly; nothing to prepare.
void uiQuadUpdateColors(UiQuad *q)
{
    if (q)
        q->dirty &= (uint8_t)~UI_QUAD_DIRTY_COLOURS;
}

// ---------------------------------------------------------------------------
// Line strips

UiLine *uiLineNew(int32_t n)
{
    // Clamped to the range that can be drawn: 1 becomes 2, and 40 becomes 32.
    int32_t count = n < 2 ? 2 : n > UI_LINE_MAX_VERTS ? UI_LINE_MAX_VERTS : n;
    UiLine *l = static_cast<UiLine *>(memCalloc(1, sizeof(UiLine)));
    if (!l)
        return nullptr;
    uint32_t per = sizeof(float[4]) + sizeof(UiScreenVertex) + 4;
    uint8_t *block = static_cast<uint8_t *>(memCalloc((uint32_t)count, per));
    if (!block) {
        memFree(l);
        return nullptr;
    }
    l->count = count;
    l->block = block;
    l->vertices = reinterpret_cast<float (*)[4]>(block);
    // The three arrays share one block: vertices, then screen vertices, then colours. With 5
    // vertices the screen vertices start at byte 80. The colours come last because bytes need no
    // alignment.
    l->transformed = reinterpret_cast<UiScreenVertex *>(block + count * sizeof(float[4]));
    l->colours = reinterpret_cast<uint8_t (*)[4]>(block + count * (sizeof(float[4]) + sizeof(UiScreenVertex)));
    return l;
}

// uiLineNew alone returns a hidden strip with alpha 0; this makes it visible, opaque white and due
// for its first transform.
UiLine *uiLineCreate(int32_t n)
{
    UiLine *l = uiLineNew(n);
    if (!l)
        return nullptr;
    l->visible = 1;
    l->dirty = 1;
    for (int32_t i = 0; i < l->count; i++)
        memcpy(l->colours[i], kWhite, 4);
    return l;
}

// One free of the block releases all three arrays. A strip in a group must be unlinked first,
// since nothing here touches the list.
void uiLineFree(UiLine *l)
{
    if (!l)
        return;
    memFree(l->block);
    memFree(l);
}

void uiLineSetPos(UiLine *l, const float p[4])
{
    if (!l || !p)
        return;
    l->x = p[0];
    l->y = p[1];
    l->z = p[2];
    l->w = p[3];
    l->dirty |= 1;
}

void uiLineSetVertex(UiLine *l, int32_t i, const float v[4])
{
    if (!l || !v || i < 0 || i >= l->count)
        return;
    memcpy(l->vertices[i], v, sizeof l->vertices[i]);
    l->dirty |= 1;
}

void uiLineSetVertices(UiLine *l, int32_t n, const float (*v)[4])
{
    if (!l || !v || n < 0)
        return;
    // Extra vertices are dropped. With fewer than count, the remaining ones keep their old
    // positions and are still drawn, as a strip always uses all its vertices.
    int32_t k = n < l->count ? n : l->count;
    memcpy(l->vertices, v, (size_t)k * sizeof v[0]);
    l->dirty |= 1;
}

// Raises no dirty bit, because uiGroupDrawLines reads the colours directly.
void uiLineSetColor(UiLine *l, const uint8_t c[4])
{
    if (!l || !c)
        return;
    for (int32_t i = 0; i < l->count; i++)
        memcpy(l->colours[i], c, 4);
}

void uiLineSetAlpha(UiLine *l, uint8_t alpha)
{
    if (!l)
        return;
    for (int32_t i = 0; i < l->count; i++)
        l->colours[i][3] = alpha;
}

void uiLineSetVisible(UiLine *l, uint8_t visible)
{
    if (l)
        l->visible = visible;
}
