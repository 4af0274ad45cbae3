// OpenGL device: what a screen-space draw's inputs make known before it is
// made (an opaque source, a constant alpha, the known arguments of stage 0,
// depth writes that can be held, a draw that changes nothing).
#include "gd/gl_device_local.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Blending source over destination by the source's alpha gives the source
// unchanged wherever that alpha is exactly one.  A screen-space draw whose
// alpha is one at every fragment (the vertices' alpha, a texture region
// with no see-through texel, the texture factor's alpha) is sent without
// blending: the same pixels for a fraction of the software renderer's
// cost.  The UI blends every picture, the opaque ones too.
static bool glAlphaIsOne(const uint8_t *bits, GdFormat f, uint32_t i)
{
    switch (f) {
    case GD_FMT_A8R8G8B8: return bits[i * 4 + 3] == 255;
    case GD_FMT_A1R5G5B5: return (bits[i * 2 + 1] & 0x80) != 0;
    case GD_FMT_A4R4G4B4: return (bits[i * 2 + 1] & 0xF0) == 0xF0;
    default: return false;
    }
}

// Whether every texel in [x0, x1] x [y0, y1] (clamped to the level) is opaque.
static bool glRegionOpaque(GlTexture *t, int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    if (t->levels != 1 || t->mem.empty() || t->locked || t->drawnInto || (t->usage & GD_USAGE_RENDERTARGET) ||
        t->mem[0].size() < (size_t)t->width * t->height * (size_t)gdFormatBytes(t->format))
        return false;
    GlFormat g;
    if (!glFormatOf(t->format, &g) || g.compressed)
        return false;
    if (g.opaque)
        return true;
    x0 = std::max<int64_t>(x0, 0);
    y0 = std::max<int64_t>(y0, 0);
    x1 = std::min<int64_t>(x1, (int64_t)t->width - 1);
    y1 = std::min<int64_t>(y1, (int64_t)t->height - 1);
    GlOpacity &o = t->opacity;
    for (uint32_t i = 0; i < o.count; i++) {
        const GlOpacity::Region &r = o.regions[i];
        if (r.x0 == x0 && r.y0 == y0 && r.x1 == x1 && r.y1 == y1)
            return r.opaque;
    }
    bool opaque = true;
    for (int64_t y = y0; y <= y1 && opaque; y++)
        for (int64_t x = x0; x <= x1; x++)
            if (!glAlphaIsOne(t->mem[0].data(), t->format, (uint32_t)(y * t->width + x))) {
                opaque = false;
                break;
            }
    o.regions[o.next] = {x0, y0, x1, y1, opaque};
    o.next = (o.next + 1) % 4;
    o.count = std::min(o.count + 1, 4u);
    return opaque;
}

// The arguments stage 0 makes its alpha from (one, or two modulated), when
// stage 0 alone makes it (a later stage would go on from it) and the
// operation is a plain select or modulate; 0 otherwise.  A disabled alpha
// operation passes the current alpha of stage 0: the vertices'.
uint32_t GlDevice::stageZeroAlphaArgs(uint32_t args[2]) const
{
    uint32_t colourOp = tss[0][GD_TSS_COLOROP], alphaOp = tss[0][GD_TSS_ALPHAOP];
    if (colourOp == GD_TOP_DISABLE || colourOp == 0 ||
        (tss[1][GD_TSS_COLOROP] != GD_TOP_DISABLE && tss[1][GD_TSS_COLOROP] != 0))
        return 0;
    if (alphaOp == GD_TOP_DISABLE || alphaOp == 0) {
        args[0] = GD_TA_DIFFUSE;
        return 1;
    }
    if (alphaOp == GD_TOP_SELECTARG1 || alphaOp == GD_TOP_SELECTARG2) {
        args[0] = tss[0][alphaOp == GD_TOP_SELECTARG1 ? GD_TSS_ALPHAARG1 : GD_TSS_ALPHAARG2];
        return 1;
    }
    if (alphaOp == GD_TOP_MODULATE) {
        args[0] = tss[0][GD_TSS_ALPHAARG1];
        args[1] = tss[0][GD_TSS_ALPHAARG2];
        return 2;
    }
    return 0;
}

// Blending by source alpha over the target, with the source factor one or
// the source alpha: an alpha of one gives the source colour unchanged.
bool GlDevice::opaqueBlend() const
{
    uint32_t src = rs[GD_RS_SRCBLEND];
    return rs[GD_RS_DESTBLEND] == GD_BLEND_INVSRCALPHA && (src == GD_BLEND_SRCALPHA || src == GD_BLEND_ONE) &&
           rs[GD_RS_BLENDOP] <= GD_BLENDOP_ADD;
}

// A screen-space vertex's layout, as the attributes are set: the offsets
// of its diffuse colour and first texture coordinates and its coordinate
// sets; false when the stride is shorter.
bool glScreenLayout(uint32_t fvf, uint32_t stride, uint32_t *diffuseAt, uint32_t *texAt, uint32_t *sets)
{
    uint32_t at = 16 + ((fvf & GD_FVF_NORMAL) ? 12 : 0);
    *diffuseAt = at;
    at += (fvf & GD_FVF_DIFFUSE) ? 4 : 0;
    at += (fvf & GD_FVF_SPECULAR) ? 4 : 0;
    *texAt = at;
    *sets = (fvf & GD_FVF_TEXCOUNT_MASK) >> GD_FVF_TEXCOUNT_SHIFT;
    return stride >= at + 8 * *sets;
}

// One over w is exactly one at every vertex, so an attribute that is the
// same at every vertex is interpolated to exactly that value.
static bool glRhwAllOne(const uint8_t *v, uint32_t n, uint32_t stride)
{
    for (uint32_t i = 0; i < n; i++) {
        float rhw;
        memcpy(&rhw, v + (size_t)i * stride + 12, 4);
        if (rhw != 1.0f)
            return false;
    }
    return true;
}

// Whether every texel of stage 0's texture that a screen-space draw can
// read has alpha one, from the level bytes.
bool GlDevice::stageZeroTexelsOpaque(const uint8_t *v, uint32_t n, uint32_t stride, uint32_t texAt, uint32_t sets) const
{
    GlTexture *t = (GlTexture *)textures[0];
    uint32_t set = tss[0][GD_TSS_TEXCOORDINDEX] & 3;
    if (!t || !t->tex || set >= sets)
        return false;
    // Only wrapping, mirroring and clamping to the edge read texels of
    // the level alone: the border mode reads a see-through border
    // colour past the edges, whatever the format.
    uint32_t au = tss[0][GD_TSS_ADDRESSU], av = tss[0][GD_TSS_ADDRESSV];
    auto levelOnly = [](uint32_t a) {
        return a == GD_TADDRESS_WRAP || a == GD_TADDRESS_MIRROR || a == GD_TADDRESS_CLAMP;
    };
    if (!levelOnly(au) || !levelOnly(av))
        return false;
    // The texels the draw's coordinates can reach, one more on each
    // side for filtering; wrapping and mirroring reach the whole level.
    float u0 = 1e30f, v0 = 1e30f, u1 = -1e30f, v1 = -1e30f;
    for (uint32_t i = 0; i < n; i++) {
        float uv[2];
        memcpy(uv, v + (size_t)i * stride + texAt + 8 * set, 8);
        if (!(uv[0] == uv[0]) || !(uv[1] == uv[1]))
            return false;
        u0 = std::min(u0, uv[0]);
        u1 = std::max(u1, uv[0]);
        v0 = std::min(v0, uv[1]);
        v1 = std::max(v1, uv[1]);
    }
    bool clamped = au == GD_TADDRESS_CLAMP && av == GD_TADDRESS_CLAMP;
    if (!clamped) {
        u0 = v0 = -1.0f;
        u1 = v1 = 2.0f;
    }
    // Filtering reads texels floor(c * size - 0.5) and the next (point
    // sampling one of them); a sixteenth of a texel each way allows
    // for the renderer's rounding of the coordinates.
    auto texel = [](float c, uint32_t size, double margin) {
        double x = std::floor((double)c * size - 0.5 + margin);
        return (int64_t)std::clamp(x, -4.0, (double)size + 4.0);
    };
    const double m = 1.0 / 16.0;
    return glRegionOpaque(t, texel(u0, t->width, -m), texel(v0, t->height, -m), texel(u1, t->width, m) + 1,
                          texel(v1, t->height, m) + 1);
}

// The alpha (0-255) of every fragment of a screen-space draw whose inputs
// fix it, -1 when they do not: stage 0 alone takes it from the vertices
// (all the same), the texture factor or a texture region with no
// see-through texel (one), or the product of two of them with at most one
// below one.
int32_t GlDevice::constantAlpha(const void *data, uint32_t n, uint32_t stride) const
{
    uint32_t fvf = vertexShader;
    if ((fvf & GD_FVF_POSITION_MASK) != GD_FVF_XYZRHW || (fvf & ~0xFFFu) || pixelShader)
        return -1;
    uint32_t args[2];
    uint32_t count = stageZeroAlphaArgs(args);
    if (!count)
        return -1;
    uint32_t diffuseAt, texAt, sets;
    const uint8_t *v = (const uint8_t *)data;
    if (!glScreenLayout(fvf, stride, &diffuseAt, &texAt, &sets) || !glRhwAllOne(v, n, stride))
        return -1;
    int32_t value = 255;
    for (uint32_t k = 0; k < count; k++) {
        uint32_t a = args[k];
        if (a & ~(uint32_t)(GD_TA_SELECTMASK | GD_TA_ALPHAREPLICATE))
            return -1;   // complements are not followed
        int32_t arg = 255;
        switch (a & GD_TA_SELECTMASK) {
        case GD_TA_DIFFUSE:
        case GD_TA_CURRENT:
            if (fvf & GD_FVF_DIFFUSE) {
                arg = v[diffuseAt + 3];
                for (uint32_t i = 1; i < n; i++)
                    if (v[(size_t)i * stride + diffuseAt + 3] != arg)
                        return -1;
            }
            break;
        case GD_TA_TFACTOR:
            arg = (int32_t)(rs[GD_RS_TEXTUREFACTOR] >> 24);
            break;
        case GD_TA_TEXTURE: {
            GlTexture *t = (GlTexture *)textures[0];
            if (!t || !t->tex)
                break;   // an empty stage reads opaque white
            if (!stageZeroTexelsOpaque(v, n, stride, texAt, sets))
                return -1;
            break;
        }
        default:
            return -1;
        }
        if (arg != 255 && value != 255)
            return -1;   // two fractions multiplied: left to the renderer
        value = arg != 255 ? arg : value;
    }
    return value;
}

// What a screen-space draw's vertices make known of stage 0's arguments
// (GL_KNOWN_*): the diffuse colour's parts that are one or zero when every
// vertex has the same colour, and whether the texels stage 0 reads are all
// opaque (looked at when the draw blends or tests alpha, where its alpha
// counts).  A stage that then gives one argument unchanged is drawn as a
// select of it: the same pixels, and the software renderer copies a
// picture drawn untinted, and draws a black cover over an opaque texture
// without reading it.
uint8_t GlDevice::knownInputs(const void *data, uint32_t n, uint32_t stride) const
{
    uint32_t fvf = vertexShader;
    uint32_t diffuseAt, texAt, sets;
    const uint8_t *v = (const uint8_t *)data;
    if ((fvf & GD_FVF_POSITION_MASK) != GD_FVF_XYZRHW || (fvf & ~0xFFFu) || pixelShader ||
        !glScreenLayout(fvf, stride, &diffuseAt, &texAt, &sets) || !glRhwAllOne(v, n, stride))
        return 0;
    uint8_t known = 0;
    uint32_t c = 0xFFFFFFFFu;   // no diffuse colour: opaque white
    bool same = true;
    if (fvf & GD_FVF_DIFFUSE) {
        memcpy(&c, v + diffuseAt, 4);
        for (uint32_t i = 1; i < n && same; i++)
            same = memcmp(v + (size_t)i * stride + diffuseAt, &c, 4) == 0;
    }
    if (same)
        known = (uint8_t)(((c & 0xFFFFFFu) == 0xFFFFFFu ? GL_KNOWN_RGB_ONE : 0) |
                          ((c & 0xFFFFFFu) == 0 ? GL_KNOWN_RGB_ZERO : 0) | (c >> 24 == 255 ? GL_KNOWN_ALPHA_ONE : 0) |
                          (c >> 24 == 0 ? GL_KNOWN_ALPHA_ZERO : 0));
    if ((rs[GD_RS_ALPHABLENDENABLE] || rs[GD_RS_ALPHATESTENABLE]) && stageZeroTexelsOpaque(v, n, stride, texAt, sets))
        known |= GL_KNOWN_TEXELS_OPAQUE;
    return known;
}

// A screen-space rectangle (a strip of its four corners, one over w one)
// at one depth z within 0..1, tested "less or equal" and written, while the
// surface holds its held clear at the far end and the rectangles held since,
// none nearer than z: the test passes every fragment.  Without stencil and
// with every fragment kept (no alpha test, or one the draw's alpha passes),
// its depth is held (1).  A draw with an alpha test that sits at least a
// pixel inside a held rectangle at its own depth writes only that depth
// there: it is drawn with its test and nothing held (2).  The logo and title
// screens' pictures are such rectangles, and their depth is never read.
int GlDevice::depthHold(const void *data, uint32_t n, uint32_t stride, GdPrimType pt) const
{
    const GlSurface *d = (const GlSurface *)depth;
    uint32_t fvf = vertexShader;
    if (!d || !rs[GD_RS_ZENABLE] || !rs[GD_RS_ZWRITEENABLE] || rs[GD_RS_ZFUNC] != GD_CMP_LESSEQUAL ||
        !(d->pendingMask & GL_DEPTH_BUFFER_BIT) || d->pendingZ != 1.0f || stencilWanted() ||
        pt != GD_PT_TRIANGLESTRIP || n != 4 || (fvf & GD_FVF_POSITION_MASK) != GD_FVF_XYZRHW || (fvf & ~0xFFFu) ||
        viewport.minZ != 0.0f || viewport.maxZ != 1.0f || !colour)
        return 0;
    // A culled rectangle may draw nothing, and its depth is rewritten with
    // culling off; a vertex shorter than its position is not read; past a
    // bound the depth is written as usual, so the list stays small.
    if (rs[GD_RS_CULLMODE] != GD_CULL_NONE || stride < sizeof(float[4]) || d->held.size() >= GlSurface::kHeldRectsMax)
        return 0;
    float v[4][4];
    for (uint32_t i = 0; i < 4; i++)
        memcpy(v[i], (const uint8_t *)data + (size_t)i * stride, sizeof v[i]);
    float z = v[0][2];
    for (uint32_t i = 0; i < 4; i++)
        if (v[i][3] != 1.0f || v[i][2] != z)
            return 0;
    if (!(z >= 0.0f && z <= d->heldMinZ))
        return 0;
    float x0, x1, y0, y1;
    if (!glStripRect(v, &x0, &x1, &y0, &y1))
        return 0;
    if (!alphaTestWanted())
        return 1;
    for (const GlSurface::HeldRect &r : d->held) {
        float rx0 = std::min(r.v[0][0], r.v[3][0]), rx1 = std::max(r.v[0][0], r.v[3][0]);
        float ry0 = std::min(r.v[0][1], r.v[3][1]), ry1 = std::max(r.v[0][1], r.v[3][1]);
        if (r.v[0][2] == z && memcmp(&r.viewport, &viewport, sizeof viewport) == 0 && r.width == colour->width &&
            r.height == colour->height && x0 >= rx0 + 1.0f &&
            x1 <= rx1 - 1.0f && y0 >= ry0 + 1.0f && y1 <= ry1 - 1.0f)
            return 2;
    }
    return 0;
}

// A screen-space draw whose alpha is zero at every vertex, taken by stage 0
// alone from the vertices or the texture factor (or modulated by one of
// them), blended by that alpha over the target: every fragment adds nothing
// and keeps the target's colour.  When the alpha test also discards alpha 0
// (the UI's test), or nothing writes depth or stencil, the draw changes no
// pixel and is left out: the UI's covers and fades sit fully see-through
// over the whole screen for most of their time.
bool GlDevice::inertDraw(const void *data, uint32_t n, uint32_t stride) const
{
    uint32_t fvf = vertexShader;
    if ((fvf & GD_FVF_POSITION_MASK) != GD_FVF_XYZRHW || (fvf & ~0xFFFu) || pixelShader ||
        !rs[GD_RS_ALPHABLENDENABLE] || rs[GD_RS_SRCBLEND] != GD_BLEND_SRCALPHA ||
        rs[GD_RS_DESTBLEND] != GD_BLEND_INVSRCALPHA || rs[GD_RS_BLENDOP] > GD_BLENDOP_ADD)
        return false;
    bool discarded = rs[GD_RS_ALPHATESTENABLE] && rs[GD_RS_ALPHAFUNC] &&
                     !glAlphaTestPasses(rs[GD_RS_ALPHAFUNC], rs[GD_RS_ALPHAREF] & 255, 0);
    bool writesDepth = depth && rs[GD_RS_ZENABLE] && rs[GD_RS_ZWRITEENABLE];
    if (!discarded && (writesDepth || stencilWanted()))
        return false;
    uint32_t args[2];
    uint32_t count = stageZeroAlphaArgs(args);   // modulated: a zero either side gives zero
    if (!count)
        return false;
    const uint8_t *v = (const uint8_t *)data;
    uint32_t diffuseAt = 16 + ((fvf & GD_FVF_NORMAL) ? 12 : 0);
    for (uint32_t k = 0; k < count; k++) {
        uint32_t a = args[k];
        if (a & ~(uint32_t)(GD_TA_SELECTMASK | GD_TA_ALPHAREPLICATE))
            continue;   // a complement turns zero into one
        uint32_t sel = a & GD_TA_SELECTMASK;
        if (sel == GD_TA_TFACTOR && (rs[GD_RS_TEXTUREFACTOR] >> 24) == 0)
            return true;
        if ((sel == GD_TA_DIFFUSE || sel == GD_TA_CURRENT) && (fvf & GD_FVF_DIFFUSE) && stride >= diffuseAt + 4) {
            bool zero = true;
            for (uint32_t i = 0; i < n && zero; i++)
                zero = v[(size_t)i * stride + diffuseAt + 3] == 0;
            if (zero)
                return true;
        }
    }
    return false;
}

// Whether a vertex-shader draw's alpha test keeps every fragment: a test
// for an alpha above zero (not equal to 0, greater than 0), where stage 0
// alone makes the alpha from the diffuse alpha and a texture with no
// see-through texel (or none bound: it reads as white), and the diffuse
// alpha is the plain form of its shader, an input's w times a constant's
// w, at least 2 steps of 255 at every vertex the indices reach.  Smoothing
// keeps a fragment's alpha within its vertices'; the test drops only an
// alpha that rounds to 0.  Left out, it lets the software renderer test
// and write depth before it shades: on the ground, the stands and the
// boards the test costs far more than it ever discarded.
bool GlDevice::vsAlphaTestPasses(const VertexShader &vs, const uint8_t *indices, uint32_t n, uint32_t isize) const
{
    uint32_t func = rs[GD_RS_ALPHAFUNC], args[2] = {0, 0};
    if (!rs[GD_RS_ALPHATESTENABLE] || pixelShader || !vs.alphaKnown || (rs[GD_RS_ALPHAREF] & 255) != 0 ||
        (func != GD_CMP_NOTEQUAL && func != GD_CMP_GREATER))
        return false;
    uint32_t nargs = stageZeroAlphaArgs(args);
    if (!nargs)
        return false;
    for (uint32_t i = 0; i < nargs; i++) {
        uint32_t a = args[i];
        if (a == GD_TA_DIFFUSE || a == GD_TA_CURRENT)
            continue;
        GlTexture *t = (GlTexture *)textures[0];
        if (a != GD_TA_TEXTURE)
            return false;
        if (t && t->tex && !glRegionOpaque(t, 0, 0, (int64_t)t->width - 1, (int64_t)t->height - 1))
            return false;
    }
    // The least alpha, in steps of 255: the constant's w scales the input's bytes.
    float scale = vs.alpha.constant >= 0 ? vsConst[vs.alpha.constant][3] : 1.0f;
    if (vs.alpha.input < 0)
        return scale * 255.0f >= 2.0f;
    const VsInput *in = nullptr;
    for (const VsInput &i : vs.inputs)
        if (i.reg == (uint32_t)vs.alpha.input)
            in = &i;
    if (!in || in->type != VS_TYPE_COLOR || !(scale > 0.0f))
        return false;
    // The caller checked that every index reaches within the stream.
    const GlBuffer *vb = (const GlBuffer *)streams[in->stream];
    uint32_t stride = strides[in->stream];
    uint8_t least = 255;
    for (uint32_t i = 0; i < n && least; i++) {
        uint32_t v = 0;
        memcpy(&v, indices + (size_t)i * isize, isize);
        least = std::min(least, vb->mem[((size_t)v + baseVertex) * stride + in->offset + 3]);
    }
    return scale * (float)least >= 2.0f;
}
