// 3D primitives: lines, triangles, quads and camera-facing quads drawn
// through the fixed-function device, one draw call per record, vertices
// copied into the shared dynamic buffers.
#include "gfx/r3d_local.h"

#include <cstring>

namespace {

// Draw settings shared by the prim functions. The setters only store here. The blend character and
// test word reach the device in primApplyState, while cull and transform are read again at each
// draw, so those two may change between draws without another apply.
struct PrimState {
    uint64_t test;
    int32_t  blendChar, blendArg;
    int32_t  cull;
    int32_t  transform;
    int32_t  fog;
    uint8_t  fogColour[3];
    uint32_t fogValue;
    float    fogStart, fogEnd;
    // Borrowed from primDrawModelSetup and not copied, so the caller's ModelWork must stay alive
    // until primDrawModelReset or the next setup.
    const ModelWork *poses;
    GdMatrix base;
};

PrimState ps = {0x50003, 'D', 0, 0, 0, 1, {0, 0, 0}, 0, 0.0f, 1.0f, nullptr, {}};

const uint32_t primFvf = GD_FVF_XYZ | GD_FVF_DIFFUSE | GD_FVF_TEX1;

struct DynVertex {
    float    x, y, z;
    uint32_t argb;
    float    u, v;
};
// The locked buffer memory is cast straight to DynVertex, so a size other than the buffer stride
// would shift every vertex after the first.
static_assert(sizeof(DynVertex) == GFX_DYN_STRIDE);

// Packs bytes in r, g, b, a order into 0xAARRGGBB: {0x10, 0x20, 0x30, 0xFF} gives 0xFF102030. The
// casts come before the shifts because a promoted byte of 128 or more would not fit a signed int
// once shifted by 24.
uint32_t argb(const uint8_t c[4])
{
    return (uint32_t)c[3] << 24 | (uint32_t)c[0] << 16 | (uint32_t)c[1] << 8 | c[2];
}

DynVertex dynOf(const PrimVertex &v)
{
    const uint8_t c[4] = {v.r, v.g, v.b, v.a};
    return DynVertex{v.x, v.y, v.z, argb(c), v.u, v.v};
}

// Any n other than 1 or 2 gives the identity. Mode 1 negates two axes and so keeps triangle
// winding; mode 2 negates only x, which mirrors the shape and reverses its winding, and that
// matters when culling is on.
void transformMatrix(int32_t n, GdMatrix *out)
{
    gfxMatrixIdentity(out);
    if (n == 1) {
        out->m[0][0] = -20;
        out->m[1][1] = -20;
        out->m[2][2] = 20;
    } else if (n == 2) {
        out->m[0][0] = -0.2f;
        out->m[1][1] = 0.2f;
        out->m[2][2] = 0.2f;
    }
}

void primCull(GdDevice *dev) { dev->setRenderState(GD_RS_CULLMODE, ps.cull == 1 ? GD_CULL_CW : GD_CULL_NONE); }

void texFactor(GdDevice *dev, const uint8_t c[4]) { dev->setRenderState(GD_RS_TEXTUREFACTOR, argb(c)); }

// A texture number of 0 unbinds stage 0, and so does a missing withPalette hook, so a draw never
// keeps the previous texture by accident.
void bindTexture(uint32_t a, uint32_t b)
{
    GdDevice *dev = r3dDevice();
    const GfxModelTexOps *ops = gfxModelTexOps();
    if (dev)
        dev->setTexture(0, a && ops && ops->withPalette ? ops->withPalette(a, b) : nullptr);
}

void bilinear(GdDevice *dev)
{
    dev->setTextureStageState(0, GD_TSS_MAGFILTER, GD_TEXF_LINEAR);
    dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_LINEAR);
}

}  // namespace

int32_t primBegin() { return 16; }

// Restores the defaults in ps only; the device changes at the next apply or draw. Fog colour, fog
// range and the model poses are left as they were.
void primResetState()
{
    ps.test = 0x50003;
    ps.blendChar = 'D';
    ps.blendArg = 0;
    ps.cull = 0;
    ps.transform = 0;
    ps.fog = 1;
}

uint64_t primTestWord() { return ps.test; }
int32_t primFogEnabled() { return ps.fog; }

void primSetBlendChar(int32_t c, int32_t arg)
{
    ps.blendChar = c;
    ps.blendArg = arg;
}

// Replaces the low 14 bits and keeps the depth bits above them: the default 0x50003 becomes
// 0x51001.
void primSetTest1001() { ps.test = (ps.test & ~(uint64_t)0x3FFF & 0xFFFFFFFFu) | 0x1001; }
// Also clears bits 16 to 18 before setting its own, so the default 0x50003 becomes 0x31001 and
// nothing of the old 0x50000 is left.
void primSetTest31001() { ps.test = (ps.test & ~(uint64_t)0x73FFF & 0xFFFFFFFFu) | 0x31001; }
void primSetCull(int32_t flag) { ps.cull = flag; }
void primSetTransform(int32_t n) { ps.transform = n; }

void primSetTexture(uint32_t n)
{
    if (GdDevice *dev = r3dDevice())
        bilinear(dev);
    bindTexture(n, n);
}

void primSetTexturePair(uint32_t a, uint32_t b)
{
    if (GdDevice *dev = r3dDevice())
        bilinear(dev);
    bindTexture(a, b);
}

// Unlike the two setters above, leaves the stage 0 filters as they are. The first argument is
// ignored.
void primSetTexturePairRaw(uint32_t, uint32_t a, uint32_t b) { bindTexture(a, b); }

void primApplyState()
{
    GdDevice *dev = r3dDevice();
    if (!dev)
        return;
    dev->setVertexShader(primFvf);
    dev->setRenderState(GD_RS_SPECULARENABLE, 0);
    if (ps.fog) {
        float s, e;
        // The range comes from the gfx side, not from ps.fogStart and ps.fogEnd, so values given
        // to primFogSetRange count here only after primFogOn has passed them on.
        gfxGetFogRange(&s, &e);
        uint32_t si, ei;
        // Render states take 32-bit words, so the float's bits are copied unchanged: 1.0f goes in
        // as 0x3F800000. A plain cast would send the integer 1.
        memcpy(&si, &s, 4);
        memcpy(&ei, &e, 4);
        dev->setRenderState(GD_RS_FOGENABLE, 1);
        dev->setRenderState(GD_RS_FOGSTART, si);
        dev->setRenderState(GD_RS_FOGEND, ei);
        dev->setRenderState(GD_RS_FOGTABLEMODE, GD_FOG_LINEAR);
    } else {
        dev->setRenderState(GD_RS_FOGENABLE, 0);
    }
    gfxSetBlendMode(ps.blendChar);
    gfxApplyTestWord(ps.test);
    dev->setTextureStageState(0, GD_TSS_TEXCOORDINDEX, 0);
    dev->setTextureStageState(0, GD_TSS_TEXTURETRANSFORMFLAGS, 0);
    dev->setTextureStageState(0, GD_TSS_ADDRESSU, GD_TADDRESS_CLAMP);
    dev->setTextureStageState(0, GD_TSS_ADDRESSV, GD_TADDRESS_CLAMP);
    bilinear(dev);
    // Stage 1 is switched off and its texture released, so a second layer set up by an earlier
    // draw can't blend into the primitives.
    dev->setTextureStageState(1, GD_TSS_COLOROP, GD_TOP_DISABLE);
    dev->setTextureStageState(1, GD_TSS_ALPHAOP, GD_TOP_DISABLE);
    dev->setTexture(1, nullptr);
}

void primLoadTransform()
{
    GdDevice *dev = r3dDevice();
    if (!dev)
        return;
    GdMatrix w;
    transformMatrix(ps.transform, &w);
    dev->setTransform(GD_TS_PROJECTION, gfxGetProjectionMatrix());
    dev->setTransform(GD_TS_VIEW, gfxGetViewMatrix());
    dev->setTransform(GD_TS_WORLD, &w);
}

// ---------------------------------------------------------------------------
// Records

void primDraw(const PrimRecord *r)
{
    GdDevice *dev = r3dDevice();
    if (!dev)
        return;
    // Chooses one of four presets: 6 or 5 for per-vertex colours with or without a texture, 4 or 3
    // for one colour held in the texture factor.
    bool colours = r->flags & PRIM_COLOURS, textured = r->flags & PRIM_TEXTURED;
    if (colours) {
        gfxRenderPreset(textured ? 6 : 5);
    } else {
        texFactor(dev, r->colour);
        gfxRenderPreset(textured ? 4 : 3);
    }
    primLoadTransform();
    primCull(dev);
    uint32_t kind = r->flags & 15, n = r->count;
    // Checked after the preset, matrices and cull mode are set, so an empty record draws nothing
    // but still changes device state.
    if (!n || !r->vertices)
        return;
    GdPrimType pt;
    // The record's count is in primitives, not vertices. Only quads differ, as each becomes two
    // triangles.
    uint32_t verts, prims = n;
    if (kind == PRIM_LINES) {
        bool strip = r->flags & PRIM_STRIP;
        pt = strip ? GD_PT_LINESTRIP : GD_PT_LINELIST;
        // Five lines need 6 vertices as a strip, 10 as a list.
        verts = strip ? n + 1 : 2 * n;
    } else if (kind == PRIM_TRIANGLES) {
        bool strip = r->flags & PRIM_STRIP, fan = r->flags & PRIM_FAN;
        pt = strip ? GD_PT_TRIANGLESTRIP : fan ? GD_PT_TRIANGLEFAN : GD_PT_TRIANGLELIST;
        // Four triangles need 6 vertices as a strip or fan, 12 as a list. If both flags are set,
        // strip wins.
        verts = strip || fan ? n + 2 : 3 * n;
    } else if (kind == PRIM_QUADS) {
        pt = GD_PT_TRIANGLELIST;
        verts = 4 * n;
        prims = 2 * n;
    } else {
        return;
    }
    if (kind != PRIM_QUADS && !r->indices) {
        DynVertex *v = (DynVertex *)gfxDynVertexLock(verts);
        if (!v)
            return;
        for (uint32_t i = 0; i < verts; i++)
            v[i] = dynOf(r->vertices[i]);
        uint32_t first = gfxDynVertexUnlock();
        dev->drawPrimitive(pt, first, prims);
        return;
    }
    // Indexed: quads always (six indices from four corners), lines and
    // triangles with an index array.
    uint32_t nIdx = kind == PRIM_QUADS ? 6 * n : gdVertexCount(pt, prims);
    if (nIdx > GFX_DYN_ENTRIES)
        return;
    uint16_t idx[GFX_DYN_ENTRIES];
    if (kind == PRIM_QUADS) {
        for (uint32_t q = 0; q < n; q++) {
            uint16_t c[4];
            for (int k = 0; k < 4; k++)
                c[k] = r->indices ? r->indices[4 * q + k] : (uint16_t)(4 * q + k);
            // Corners run in strip order, so the triangles 0-1-2 and 1-3-2 share the 1-2 diagonal
            // and wind the same way. Without an index array the second quad gives 4, 5, 6, 5, 7,
            // 6.
            const uint16_t six[6] = {c[0], c[1], c[2], c[1], c[3], c[2]};
            memcpy(idx + 6 * q, six, sizeof six);
        }
    } else {
        memcpy(idx, r->indices, nIdx * 2);
    }
    // The record carries no vertex count for indexed draws, so the highest index sets it: indices
    // 0, 1, 7 copy eight vertices. The caller's array must reach that far, even where entries
    // between are unused.
    uint32_t maxIdx = 0;
    for (uint32_t i = 0; i < nIdx; i++)
        maxIdx = idx[i] > maxIdx ? idx[i] : maxIdx;
    uint32_t nv = maxIdx + 1;
    // The vertex count comes from the caller's indices: more than the
    // dynamic buffer holds is refused by the reservation.
    DynVertex *v = (DynVertex *)gfxDynVertexLock(nv);
    if (!v)
        return;
    for (uint32_t i = 0; i < nv; i++)
        v[i] = dynOf(r->vertices[i]);
    uint32_t first = gfxDynVertexUnlock();
    uint16_t *ip = (uint16_t *)gfxDynIndexLock(nIdx);
    if (!ip)
        return;
    memcpy(ip, idx, nIdx * 2);
    uint32_t startIndex = gfxDynIndexUnlock();
    // The indices count from 0 within this record. Where its vertices landed in the shared buffer
    // is known only after the vertex unlock, and is supplied here with the binding.
    gfxDynIndexBind(first);
    dev->drawIndexedPrimitive(pt, 0, nv, startIndex, prims);
}

// Draws quads in one colour: the vertices are white and the colour comes from the texture factor.
// Each corner picks a position by index and has its own u and v, so corners can share a position
// yet differ in texture coordinates.
void primDrawQuadListConst(const PrimQuadList *r)
{
    GdDevice *dev = r3dDevice();
    if (!dev || !r->count)
        return;
    uint32_t n = r->count;
    if (6 * n > GFX_DYN_ENTRIES)
        return;
    texFactor(dev, r->colour);
    gfxRenderPreset(4);
    primLoadTransform();
    primCull(dev);
    DynVertex *v = (DynVertex *)gfxDynVertexLock(4 * n);
    if (!v)
        return;
    for (uint32_t i = 0; i < 4 * n; i++) {
        const PrimQuadCorner &c = r->corners[i];
        // Positions are packed three floats apiece, so position 2 starts at float 6.
        const float *p = r->positions + 3 * c.position;
        v[i] = DynVertex{p[0], p[1], p[2], 0xFFFFFFFFu, (float)c.u, (float)c.v};
    }
    uint32_t first = gfxDynVertexUnlock();
    uint16_t *ip = (uint16_t *)gfxDynIndexLock(6 * n);
    if (!ip)
        return;
    for (uint32_t q = 0; q < n; q++) {
        uint16_t b = (uint16_t)(4 * q);
        const uint16_t six[6] = {b, (uint16_t)(b + 1), (uint16_t)(b + 2), (uint16_t)(b + 1), (uint16_t)(b + 3),
                                 (uint16_t)(b + 2)};
        memcpy(ip + 6 * q, six, sizeof six);
    }
    uint32_t startIndex = gfxDynIndexUnlock();
    gfxDynIndexBind(first);
    dev->drawIndexedPrimitive(GD_PT_TRIANGLELIST, 0, 4 * n, startIndex, 2 * n);
}

// ---------------------------------------------------------------------------
// Camera-facing quads

void primSetBillboardMatrix(const PrimBillboard *r)
{
    GdDevice *dev = r3dDevice();
    if (!dev)
        return;
    const GdMatrix *v = gfxGetViewMatrix();
    GdMatrix w;
    // Transposing the view's 3x3 part inverts its rotation, provided the view has no scale. The
    // view then cancels it, and the quad's x and y axes line up with the screen.
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            w.m[i][j] = v->m[j][i];
    w.m[0][3] = w.m[1][3] = w.m[2][3] = 0;
    // The last row is the position before the scale matrix multiplies the
    // whole matrix in: left unset, its garbage (0 x NaN) spread into the rows.
    float p[3] = {r->x, r->y, r->z};
    w.m[3][0] = p[0];
    w.m[3][1] = p[1];
    w.m[3][2] = p[2];
    w.m[3][3] = 1;
    if (ps.transform == 1 || ps.transform == 2) {
        GdMatrix s;
        transformMatrix(ps.transform, &s);
        r3dMul(&w, s, w);
        // Scales the position as well as the quad, so it lands where other primitives in this mode
        // would: in mode 1 (1, 2, 3) becomes (-20, -40, 60).
        for (int i = 0; i < 3; i++)
            w.m[3][i] = p[i] * s.m[i][i];
    }
    dev->setTransform(GD_TS_PROJECTION, gfxGetProjectionMatrix());
    dev->setTransform(GD_TS_VIEW, v);
    dev->setTransform(GD_TS_WORLD, &w);
}

// Shared fan drawing for the three billboard shapes. With closed set, the last point repeats point
// 1 to complete the ring and reuses its colour and uv, so the caller supplies only n - 1 entries.
static void primBillboard(const PrimBillboard *r, const float (*pts)[2], uint32_t n, bool closed)
{
    GdDevice *dev = r3dDevice();
    if (!dev)
        return;
    primSetBillboardMatrix(r);
    primCull(dev);
    const uint8_t white[4] = {255, 255, 255, 255};
    const uint8_t *c0 = r->colours ? r->colours : white;
    const uint8_t *c1 = r->colours ? r->colours + 4 : white;
    if (r->colourMode == 1) {
        texFactor(dev, c0);
        gfxRenderPreset(4);
    } else {
        gfxRenderPreset(6);
    }
    DynVertex *v = (DynVertex *)gfxDynVertexLock(n);
    if (!v)
        return;
    for (uint32_t i = 0; i < n; i++) {
        bool last = closed && i == n - 1;
        const uint8_t *c = white;
        // Mode 4 gives the first point one colour and all the others a second, which makes a
        // centre-to-rim gradient on the closed fans. Mode 1 keeps the vertices white because the
        // colour is already in the texture factor.
        if (r->colourMode == 4)
            c = i == 0 ? c0 : c1;
        else if (r->colourMode != 1 && r->colours)
            c = last ? c1 : r->colours + 4 * i;
        float u = 0, t = 0;
        if (r->uv) {
            uint32_t k = last ? 1 : i;
            u = r->uv[2 * k];
            t = r->uv[2 * k + 1];
        }
        // The points span -0.5 to 0.5, so a width of 10 runs from -5 to 5 around the record's
        // position.
        v[i] = DynVertex{pts[i][0] * r->width, pts[i][1] * r->height, 0, argb(c), u, t};
    }
    uint32_t first = gfxDynVertexUnlock();
    // A fan of n points has n - 2 triangles: 2, 4 and 8 for the three shapes.
    dev->drawPrimitive(GD_PT_TRIANGLEFAN, first, n - 2);
}

void primDrawBillboard(const PrimBillboard *r)
{
    static const float p[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    primBillboard(r, p, 4, false);
}

// A centre point and four corners, giving four triangles, so a centre colour can fade evenly
// towards all sides.
void primDrawBillboardFan5(const PrimBillboard *r)
{
    static const float p[6][2] = {{0, 0}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}};
    primBillboard(r, p, 6, true);
}

void primDrawBillboardFan9(const PrimBillboard *r)
{
    static const float p[10][2] = {{0, 0},         {-0.5f, -0.5f}, {0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0},
                                   {0.5f, 0.5f},   {0, 0.5f},      {-0.5f, 0.5f}, {-0.5f, 0}, {-0.5f, -0.5f}};
    primBillboard(r, p, 10, true);
}

// Stores the uv pointer, not a copy; the array must remain valid until the billboard is drawn.
void primBillboardSetHeightUv(PrimBillboard *r, float height, const float *uv)
{
    r->height = height;
    r->uv = uv;
}

// ---------------------------------------------------------------------------
// Full-screen gradient, additive

void primDrawScreenGradient(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3)
{
    GdDevice *dev = r3dDevice();
    if (!dev)
        return;
    struct { float x, y, z, rhw; uint32_t c; } v[4];
    float W = (float)gfxRenderWidth(), H = (float)gfxRenderHeight();
    // Vertices are already in screen pixels and skip the matrices. The colours go top left, bottom
    // left, top right, bottom right, the order a two-triangle strip needs.
    const float xy[4][2] = {{0, 0}, {0, H}, {W, 0}, {W, H}};
    const uint32_t c[4] = {c0, c1, c2, c3};
    for (int i = 0; i < 4; i++)
        v[i] = {xy[i][0], xy[i][1], 1.0f, 1.0f, c[i]};
    dev->setRenderState(GD_RS_CULLMODE, GD_CULL_NONE);
    dev->setRenderState(GD_RS_SPECULARENABLE, 0);
    dev->setRenderState(GD_RS_FOGENABLE, 0);
    dev->setRenderState(GD_RS_ZENABLE, 0);
    if (gfxHasStencil())
        dev->setRenderState(GD_RS_STENCILENABLE, 0);
    // The result is the screen plus colour times alpha, so alpha 0 adds nothing and nothing gets
    // darker. These states are not restored afterwards; later draws must set their own.
    dev->setRenderState(GD_RS_ALPHABLENDENABLE, 1);
    dev->setRenderState(GD_RS_SRCBLEND, GD_BLEND_SRCALPHA);
    dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_ONE);
    dev->setRenderState(GD_RS_ALPHATESTENABLE, 0);
    dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_DIFFUSE);
    dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_DIFFUSE);
    dev->setTexture(0, nullptr);
    dev->setTextureStageState(1, GD_TSS_COLOROP, GD_TOP_DISABLE);
    dev->setTextureStageState(1, GD_TSS_ALPHAOP, GD_TOP_DISABLE);
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE);
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, v, sizeof v[0]);
}

// ---------------------------------------------------------------------------
// Models drawn part by part, and fog

void primDrawModelSetup(const void *image, ModelWork *w, const GdMatrix *base, uint32_t)
{
    // Keeps a copy of the base matrix but only a pointer to the poses, then draws the model once
    // at once. primDrawModelPart relies on both.
    ps.base = *base;
    ps.poses = w;
    gfxDrawModelList(image, w, base);
}

void primDrawModelPart(const void *image, ModelWork *w, uint32_t n)
{
    // A model that reports no bones still counts as having part 0. Nothing is drawn before a
    // setup, after a reset, or without pose matrices.
    if (!ps.poses || !ps.poses->matrixB || n >= (gfxModelBoneCount(image) ? gfxModelBoneCount(image) : 1))
        return;
    GdMatrix world;
    r3dMul(&world, ps.poses->matrixB[n], ps.base);
    gfxDrawModelList(image, w, &world);
}

void primDrawModelReset() { ps.poses = nullptr; }

void primFogSetColor(uint8_t r, uint8_t g, uint8_t b)
{
    ps.fogColour[0] = r;
    ps.fogColour[1] = g;
    ps.fogColour[2] = b;
}

void primFogSetMode(uint32_t v) { ps.fogValue = v; }

void primFogSetRange(int32_t start, int32_t end)
{
    ps.fogStart = (float)start;
    ps.fogEnd = (float)end;
}

// Passes the stored intensity, colour and range to the gfx side. The fog setters alone change
// nothing there, so call this again after using them.
void primFogOn()
{
    ps.fog = 1;
    gfxSetFogIntensity((float)ps.fogValue);
    gfxSetFogColor((float)ps.fogColour[0], (float)ps.fogColour[1], (float)ps.fogColour[2]);
    gfxSetFogRange(ps.fogStart, ps.fogEnd);
}

// Leaves the stored colour, range and intensity value alone, so primFogOn can bring the same fog
// back.
void primFogOff()
{
    ps.fog = 0;
    gfxSetFogIntensity(0);
}
