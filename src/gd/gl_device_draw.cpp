// OpenGL device: the draws, from memory, from the vertex stream and through
// a vertex shader, and the wrapped screen rectangles drawn in pieces.
#include "gd/gl_device_local.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// One axis of a screen rectangle cut where its sampling crosses a texture
// edge.  The rectangle spans edges e0 < e1 (pixel centres on integers)
// with texture coordinates c0 at e0 and c1 at e1 over size texels.
struct GlSegment {
    float from, to;   // edges
    float c0, c1;     // texture coordinates at them
    bool within;      // sampled within one period, shifted into [0, 1]: clamping changes no sample
};
constexpr uint32_t kGlSegmentsMax = 9;

// Smoothed sampling at texel coordinate s = c * size - 0.5 reads texels
// floor(s) and floor(s) + 1: wrapping them or clamping them reads the same
// two when both lie in one period, floor(s) >= k * size and floor(s) + 1
// <= (k + 1) * size - 1.  Pixels whose s keeps a margin from them (far
// above the renderer's error in s) make the within segments; the pixels
// between, near each period's edges, keep wrapping (periodic) or clamping
// (not: only the texture itself, period 0, is within).  The pixels up to
// reach beyond a within segment's far end must be within too: the
// renderer reads a row's texels for groups of four pixels.  Cuts fall on
// pixel edges, so every pixel is drawn by exactly one piece.  Returns the
// count, 0 when the axis is not worth cutting.
static uint32_t glWrapSegments(float e0, float e1, float c0, float c1, uint32_t size, bool periodic, int reach,
                               GlSegment *out)
{
    const double margin = 1.0 / 32;
    double b = ((double)c1 - c0) * size / ((double)e1 - e0);   // texels per pixel
    double a = (double)c0 * size - 0.5 - (double)e0 * b;        // s at pixel centre x is a + b x
    double p0 = std::ceil((double)e0), p1 = std::ceil((double)e1) - 1;   // the pixels drawn
    if (!(p0 <= p1) || !std::isfinite(a) || !std::isfinite(b))
        return 0;
    double sLo = std::min(a + b * p0, a + b * p1), sHi = std::max(a + b * p0, a + b * p1);
    double kLo = std::floor(sLo / size), kHi = std::floor(sHi / size);
    if (!periodic) {
        kLo = std::max(kLo, 0.0);
        kHi = std::min(kHi, 0.0);
    }
    if (kHi - kLo > 3)
        return 0;
    auto coordAt = [&](float e) {
        return e == e0 ? (double)c0 : e == e1 ? (double)c1 : c0 + ((double)e - e0) * (c1 - c0) / ((double)e1 - e0);
    };
    struct Run { double x0, x1, k; } runs[4];
    uint32_t nRuns = 0;
    for (double k = kLo; k <= kHi; k++) {
        double lo = k * size + margin, hi = (k + 1) * size - 1 - margin;
        double x0 = p0, x1 = p1;
        if (b != 0) {
            double xa = (lo - a) / b, xb = (hi - a) / b;
            x0 = std::max(p0, std::ceil(std::min(xa, xb)));
            x1 = std::min(p1, std::floor(std::max(xa, xb)));
        }
        // The bounds are checked again at the run's ends (s is monotonic),
        // which rounding may have put a pixel beyond them.
        auto in = [&](double x) { return a + b * x >= lo && a + b * x <= hi; };
        auto ends = [&](double x) { return in(x) && in(x + reach); };
        for (int i = 0; i < 2 && x0 <= x1 && !in(x0); i++)
            x0++;
        for (int i = 0; i < 2 + reach && x0 <= x1 && !ends(x1); i++)
            x1--;
        if (x0 <= x1 && in(x0) && ends(x1))
            runs[nRuns++] = {x0, x1, k};
    }
    // In the order of x: later periods lie to the left when s falls with x.
    for (uint32_t i = 0; b < 0 && i < nRuns / 2; i++)
        std::swap(runs[i], runs[nRuns - 1 - i]);
    uint32_t n = 0;
    float at = e0;
    auto add = [&](float from, float to, bool within, double shift) {
        out[n++] = {from, to, (float)(coordAt(from) - shift), (float)(coordAt(to) - shift), within};
    };
    for (uint32_t i = 0; i < nRuns; i++) {
        float from = runs[i].x0 == p0 ? e0 : (float)(runs[i].x0 - 0.5);
        float to = runs[i].x1 == p1 ? e1 : (float)(runs[i].x1 + 0.5);
        if (from > at)
            add(at, from, false, 0);
        add(from, to, true, runs[i].k);
        at = to;
    }
    if (at < e1)
        add(at, e1, false, 0);
    return n;
}

// Whether stage 0 of a program reads its texture: a plain select of
// another argument, for colour and alpha, does not (a draw whose texture
// only adds known opaque alpha is simplified to that).
static bool glStageZeroReadsTexture(const GlProgramKey &k)
{
    auto reads = [](uint8_t op, const uint8_t arg[3]) {
        if (op == GD_TOP_SELECTARG1)
            return (arg[1] & GD_TA_SELECTMASK) == GD_TA_TEXTURE;
        if (op == GD_TOP_SELECTARG2)
            return (arg[2] & GD_TA_SELECTMASK) == GD_TA_TEXTURE;
        return op != GD_TOP_DISABLE && op != 0;
    };
    return k.lookup || reads(k.colorOp[0], k.colorArg[0]) || reads(k.alphaOp[0], k.alphaArg[0]);
}

// A screen rectangle of one texture that wraps is drawn in pieces: where
// its sampling stays within one period of the texture it is drawn clamped,
// which reads the very texels wrapping does (see glWrapSegments) and lets
// the software renderer fill it on its fast path; only the thin strips
// along the periods' edges, where the wrap is seen, are drawn wrapped.
// A clamped rectangle of a tile's size or more is cut alike where its edge
// pixels sample beyond the texture (a picture stretched over the screen,
// the engine's copy of its frame target): the renderer decides per 64x64
// tile, and fills a whole tile on its slower clamping path for one such
// pixel.  A wrapped rectangle of any size has its clamped axis cut the
// same way, and on both kinds a piece within the texture along x ends
// three pixels short of where its sampling leaves it (the renderer's reach,
// see glWrapSegments).  Every piece has the rectangle's vertex values but
// for its corners and their texture coordinates, on the same plane as the
// whole.  The pieces go to pieceVertices_ and pieces_; false when the draw
// is made whole.  Only smoothed draws are cut: a piece's coordinates,
// computed again at its corners, may differ from the whole's in the last
// place, which moves a smoothed sample's weights by as little, but can
// carry a nearest sample whose coordinate falls on a texel edge into the
// next texel.  The renderer's two paths round a smoothed sample apart, so
// a cut picture is not the whole's to the bit: up to 5 steps of 255 apart
// on blended draws, as the wrapped rectangles' pieces always were.
bool GlDevice::wrapPieces(GdPrimType pt, const void *data, uint32_t n, uint32_t stride)
{
    uint32_t fvf = vertexShader, diffuseAt, texAt, sets;
    GlTexture *t = (GlTexture *)textures[0];
    uint32_t u = tss[0][GD_TSS_ADDRESSU], v = tss[0][GD_TSS_ADDRESSV];
    if (pt != GD_PT_TRIANGLESTRIP || n != 4 || (fvf & ~0xFFFu) || (fvf & GD_FVF_POSITION_MASK) != GD_FVF_XYZRHW ||
        !glScreenLayout(fvf, stride, &diffuseAt, &texAt, &sets) || !sets || !t || !t->tex || t->levels != 1 ||
        textures[1] || textures[2] || textures[3] || pixelShader || rs[GD_RS_CULLMODE] != GD_CULL_NONE ||
        tss[0][GD_TSS_TEXCOORDINDEX] != 0 || tss[0][GD_TSS_TEXTURETRANSFORMFLAGS] != 0 ||
        (u != GD_TADDRESS_WRAP && u != GD_TADDRESS_CLAMP) ||
        (v != GD_TADDRESS_WRAP && v != GD_TADDRESS_CLAMP) || tss[0][GD_TSS_MAGFILTER] != GD_TEXF_LINEAR ||
        tss[0][GD_TSS_MINFILTER] != GD_TEXF_LINEAR || !glStageZeroReadsTexture(lastKey_))
        return false;
    const uint8_t *bytes = (const uint8_t *)data;
    float pos[4][4], tc[4][2];
    for (uint32_t i = 0; i < 4; i++) {
        memcpy(pos[i], bytes + (size_t)i * stride, sizeof pos[i]);
        memcpy(tc[i], bytes + (size_t)i * stride + texAt, sizeof tc[i]);
        // One plane: the same depth, one over w and other values everywhere.
        if (pos[i][3] != 1.0f || pos[i][2] != pos[0][2] ||
            memcmp(bytes + (size_t)i * stride + 16, bytes + 16, texAt - 16) != 0 ||
            memcmp(bytes + (size_t)i * stride + texAt + 8, bytes + texAt + 8, stride - texAt - 8) != 0)
            return false;
    }
    float x0, x1, y0, y1;
    if (!glStripRect(pos, &x0, &x1, &y0, &y1))
        return false;
    // Texture coordinates follow the axes: u with x alone, v with y alone.
    int left = -1, top = -1, right = -1, bottom = -1;
    for (int i = 0; i < 4; i++) {
        if (pos[i][0] == x0 && pos[i][1] == y0)
            left = top = i;
        if (pos[i][0] == x1 && pos[i][1] == y1)
            right = bottom = i;
    }
    for (int i = 0; i < 4; i++)
        if (tc[i][0] != tc[pos[i][0] == x0 ? left : right][0] || tc[i][1] != tc[pos[i][1] == y0 ? top : bottom][1])
            return false;
    bool wrapU = u == GD_TADDRESS_WRAP, wrapV = v == GD_TADDRESS_WRAP;
    if (!wrapU && !wrapV && (x1 - x0 < 64.0f || y1 - y0 < 64.0f))
        return false;
    GlSegment sx[kGlSegmentsMax], sy[kGlSegmentsMax];
    uint32_t nx = glWrapSegments(x0, x1, tc[left][0], tc[right][0], t->width, wrapU, 3, sx);
    uint32_t ny = glWrapSegments(y0, y1, tc[top][1], tc[bottom][1], t->height, wrapV, 0, sy);
    if (!nx || !ny || (!wrapU && !wrapV && nx == 1 && ny == 1))
        return false;
    // A piece drawn clamped both ways takes the fast path; a clamped
    // rectangle is worth cutting for a piece that samples inside the
    // texture, on the path's plain reads.
    bool clamped = false, inside = false;
    for (uint32_t i = 0; i < nx; i++)
        for (uint32_t j = 0; j < ny; j++) {
            clamped = clamped || ((sx[i].within || !wrapU) && (sy[j].within || !wrapV));
            inside = inside || (sx[i].within && sy[j].within);
        }
    if (!clamped || (!wrapU && !wrapV && !inside))
        return false;
    pieces_.clear();
    pieceVertices_.resize((size_t)nx * ny * 4 * stride);
    uint8_t *out = pieceVertices_.data();
    for (uint32_t j = 0; j < ny; j++)
        for (uint32_t i = 0; i < nx; i++) {
            const GlSegment &a = sx[i], &b = sy[j];
            const float corner[4][4] = {{a.from, b.from, a.c0, b.c0}, {a.to, b.from, a.c1, b.c0},
                                        {a.from, b.to, a.c0, b.c1}, {a.to, b.to, a.c1, b.c1}};
            for (const auto &c : corner) {
                memcpy(out, bytes, stride);
                memcpy(out, c, sizeof(float[2]));
                memcpy(out + texAt, c + 2, sizeof(float[2]));
                out += stride;
            }
            pieces_.push_back({a.within || !wrapU, b.within || !wrapV});
        }
    return true;
}

// The pieces wrapPieces made, each with its own addressing on unit 0's
// sampler; the next draw sets the sampler again.
void GlDevice::drawPieces(uint32_t stride)
{
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)pieceVertices_.size(), pieceVertices_.data(), GL_STREAM_DRAW);
    setAttributes(vertexShader, stride, 0);
    GlStageState &g = stage_[0];
    for (size_t i = 0; i < pieces_.size(); i++) {
        GLint ws = pieces_[i].clampS ? GL_CLAMP_TO_EDGE : GL_REPEAT,
              wt = pieces_[i].clampT ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glChange(g.wrapS, ws, [&] { glSamplerParameteri(samplers_[0], GL_TEXTURE_WRAP_S, ws); });
        glChange(g.wrapT, wt, [&] { glSamplerParameteri(samplers_[0], GL_TEXTURE_WRAP_T, wt); });
        glDrawArrays(GL_TRIANGLE_STRIP, (GLint)(i * 4), 4);
    }
    if (!redrawing_)
        stats.pieceDraws++;
    dirty_ = true;
}

// Whether a draw gives every pixel of its colour target one colour (argb):
// a screen rectangle over the whole target, written without blend, tests
// or a second stage, whose stage 0 gives for colour and for alpha either
// the diffuse colour, the same at every vertex, or the texture of a level
// known to hold one colour (selected, or multiplied by a factor of one).
// Smoothing samples of one colour gives that colour.  sampled: the texture
// gave one of them.
bool GlDevice::fillsWithOneColour(const void *data, uint32_t n, uint32_t stride, uint32_t *argb, bool *sampled) const
{
    uint32_t fvf = vertexShader, diffuseAt, texAt, sets;
    const GlProgramKey &k = lastKey_;
    if (n != 4 || !colour || !current_ || (fvf & ~0xFFFu) || (fvf & GD_FVF_POSITION_MASK) != GD_FVF_XYZRHW ||
        !(fvf & GD_FVF_DIFFUSE) || !glScreenLayout(fvf, stride, &diffuseAt, &texAt, &sets) || blendWanted() ||
        alphaTestWanted() || depthWanted() || depthHeld_ == 2 || (rs[GD_RS_COLORWRITEENABLE] & 15) != 15 ||
        k.lookup || k.alphaTest || k.fog || (k.colorOp[1] != GD_TOP_DISABLE && k.colorOp[1] != 0) ||
        viewport.x != 0 || viewport.y != 0 || viewport.width != colour->width || viewport.height != colour->height)
        return false;
    const uint8_t *bytes = (const uint8_t *)data;
    float v[4][4], x0, x1, y0, y1;
    for (uint32_t i = 0; i < 4; i++) {
        memcpy(v[i], bytes + (size_t)i * stride, sizeof v[i]);
        if (v[i][3] != 1.0f || !(v[i][2] >= 0.0f && v[i][2] <= 1.0f) ||
            memcmp(bytes + (size_t)i * stride + diffuseAt, bytes + diffuseAt, 4) != 0)
            return false;
    }
    // The top and left edges may pass through the outer pixels' centres
    // (a cover from 0 to the size): in a target the renderer fills pixels
    // whose centres lie on those edges.  The far edges lie beyond the last
    // centres.  (A draw into the window has all its edges half a pixel
    // beyond them: see coversBackBuffer.)
    if (!glStripRect(v, &x0, &x1, &y0, &y1) || !(x0 <= 0.0f && y0 <= 0.0f && x1 >= (float)colour->width - 0.5f &&
                                                 y1 >= (float)colour->height - 0.5f))
        return false;
    uint32_t diffuse;
    memcpy(&diffuse, bytes + diffuseAt, 4);
    const GlTexture *t = (const GlTexture *)textures[0];
    // Border addressing (4) reads the border colour beyond the texels.
    bool flatTexture = t && t->tex && t->tex == flat_.tex && flat_.level == 0 && t->levels == 1 &&
                       t->format == GD_FMT_A8R8G8B8 && (k.bound & 1) && tss[0][GD_TSS_ADDRESSU] != 4 &&
                       tss[0][GD_TSS_ADDRESSV] != 4;
    auto value = [&](uint8_t a, uint32_t *out) {
        if (a == GD_TA_DIFFUSE || a == GD_TA_CURRENT) {
            *out = diffuse;
        } else if (a == GD_TA_TEXTURE && flatTexture) {
            *out = flat_.argb;
            *sampled = true;
        } else {
            return false;
        }
        return true;
    };
    // What a select gives, or a product by a factor of one (all of the
    // channels in mask 255: the other factor unchanged); false otherwise.
    auto pick = [&](uint8_t op, const uint8_t arg[3], uint32_t mask, uint32_t *out) {
        uint32_t a, b;
        if (op == GD_TOP_SELECTARG1 || op == GD_TOP_SELECTARG2)
            return value(arg[op == GD_TOP_SELECTARG1 ? 1 : 2], out);
        if (op != GD_TOP_MODULATE || !value(arg[1], &a) || !value(arg[2], &b) ||
            ((a & mask) != mask && (b & mask) != mask))
            return false;
        *out = (a & mask) == mask ? b : a;
        return true;
    };
    uint32_t rgb, alpha;
    *sampled = false;
    if (!pick(k.colorOp[0], k.colorArg[0], 0xFFFFFFu, &rgb) || !pick(k.alphaOp[0], k.alphaArg[0], 0xFF000000u, &alpha))
        return false;
    *argb = (alpha & 0xFF000000u) | (rgb & 0xFFFFFFu);
    return true;
}

GdResult GlDevice::drawPrimitiveUP(GdPrimType pt, uint32_t primCount, const void *data, uint32_t stride)
{
    uint32_t n = gdVertexCount(pt, primCount);
    // Only triangles keep their fragments' coordinates within the vertices'
    // range: the end pixels of a line sample up to half a pixel beyond.
    bool filled = pt == GD_PT_TRIANGLELIST || pt == GD_PT_TRIANGLESTRIP || pt == GD_PT_TRIANGLEFAN;
    if (n && data && created && (dropping() || inertDraw(data, n, stride))) {
        stats.inertDraws++;
        return GD_OK;
    }
    // The alpha every fragment gets, when the draw's inputs fix it: blending
    // by it and testing it may then be left out.
    int32_t alpha = -1;
    if (n && data && filled && (rs[GD_RS_ALPHABLENDENABLE] || rs[GD_RS_ALPHATESTENABLE]))
        alpha = constantAlpha(data, n, stride);
    bool opaque = alpha == 255 && rs[GD_RS_ALPHABLENDENABLE] && opaqueBlend();
    bool passes = alpha >= 0 && rs[GD_RS_ALPHATESTENABLE] &&
                  glAlphaTestPasses(rs[GD_RS_ALPHAFUNC], rs[GD_RS_ALPHAREF] & 255, (uint32_t)alpha);
    // Made before this draw's state is set: the held draw's redraw sets its own.
    // The held draw is replaced only once this one is ready to be made.
    bool window = !redrawing_ && n && data && created &&
                  coversBackBuffer(pt, data, n, stride, rs[GD_RS_ALPHABLENDENABLE] && !opaque,
                                   rs[GD_RS_ALPHATESTENABLE] && !passes);
    if (!window && !redrawing_)
        beforeWriting(colourTexture(colour));
    if (window != toWindow_) {
        toWindow_ = window;
        dirty_ = true;
    }
    if (opaque != opaqueDraw_ || passes != alphaPasses_) {
        opaqueDraw_ = opaque;
        alphaPasses_ = passes;
        dirty_ = true;
    }
    uint8_t known = n && data && filled ? knownInputs(data, n, stride) : 0;
    if (known != known_) {
        known_ = known;
        dirty_ = true;
    }
    int hold = n && data && created ? depthHold(data, n, stride, pt) : 0;
    if (hold != depthHeld_) {
        depthHeld_ = hold;
        dirty_ = true;
    }
    bool ready = n && data && prepareDraw(stride);
    if (!ready) {
        opaqueDraw_ = alphaPasses_ = toWindow_ = false;
        depthHeld_ = 0;
        known_ = 0;
        dirty_ = true;
        return GD_ERR_INVALIDCALL;
    }
    if (window)
        holdDraw(pt, primCount, data, stride);
    glBindBuffer(GL_ARRAY_BUFFER, stream_);
    uint32_t fill = 0;
    bool sampled = false, oneColour = n && data && fillsWithOneColour(data, n, stride, &fill, &sampled);
    if (oneColour && sampled) {
        // Every pixel of the target gets the colour of every texel: the same
        // bytes a clear writes (a byte over 255 comes back as that byte),
        // for a fraction of the cost of sampling the texture.  A draw of
        // the diffuse colour alone is drawn: drawn over the whole target it
        // lets the software renderer drop the draws under it, which a clear
        // made after them does not.
        glClearColor((float)((fill >> 16) & 255) / 255.0f, (float)((fill >> 8) & 255) / 255.0f,
                     (float)(fill & 255) / 255.0f, (float)(fill >> 24) / 255.0f);
        clearGl(GL_COLOR_BUFFER_BIT);
        if (!redrawing_)
            stats.oneColourFills++;
    } else if (wrapPieces(pt, data, n, stride)) {
        drawPieces(stride);
    } else {
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)n * stride, data, GL_STREAM_DRAW);
        setAttributes(vertexShader, stride, 0);
        glDrawArrays(glPrimitive(pt), 0, (GLsizei)n);
    }
    if (redrawing_) {
        cleared_.tex = 0;   // the caller's draw, counted when it was made
    } else {
        countDraw(pt, primCount);
    }
    if (window) {
        held_.inWindow = true;
        stats.windowDraws++;
    } else if (oneColour && colour->texture && !limited()) {
        flat_ = {colourTexture(colour), (GLint)colour->level, fill};
    }
    if (depthHeld_ == 1) {
        GlSurface *d = (GlSurface *)depth;
        GlSurface::HeldRect r;
        for (uint32_t i = 0; i < 4; i++)
            memcpy(r.v[i], (const uint8_t *)data + (size_t)i * stride, sizeof r.v[i]);
        r.viewport = viewport;
        r.width = colour->width;
        r.height = colour->height;
        d->held.push_back(r);
        d->heldMinZ = r.v[0][2];
    }
    // other draws blend and test as their state says
    if (opaqueDraw_ || alphaPasses_ || depthHeld_ || known_ || toWindow_) {
        opaqueDraw_ = alphaPasses_ = toWindow_ = false;
        depthHeld_ = 0;
        known_ = 0;
        dirty_ = true;
    }
    return GD_OK;
}

GdResult GlDevice::drawPrimitive(GdPrimType pt, uint32_t startVertex, uint32_t primCount)
{
    uint32_t n = gdVertexCount(pt, primCount);
    GlBuffer *vb = (GlBuffer *)streams[0];
    if (!n || !vb || (uint64_t)(startVertex + n) * strides[0] > vb->length)
        return GD_ERR_INVALIDCALL;
    if (created && dropping()) {
        stats.inertDraws++;
        return GD_OK;
    }
    beforeWriting(colourTexture(colour));
    if (!prepareDraw(strides[0]))
        return GD_ERR_INVALIDCALL;
    glBindBuffer(GL_ARRAY_BUFFER, vb->buf);
    setAttributes(vertexShader, strides[0], 0);
    glDrawArrays(glPrimitive(pt), (GLint)startVertex, (GLsizei)n);
    countDraw(pt, primCount);
    return GD_OK;
}

GdResult GlDevice::drawIndexedPrimitive(GdPrimType pt, uint32_t, uint32_t, uint32_t startIndex, uint32_t primCount)
{
    if (created && dropping() && primCount) {
        stats.inertDraws++;
        return GD_OK;
    }
    beforeWriting(colourTexture(colour));
    if (vertexShader >= GD_VS_HANDLE_BASE)
        return drawVertexShader(pt, startIndex, primCount);
    uint32_t n = gdVertexCount(pt, primCount);
    GlBuffer *vb = (GlBuffer *)streams[0], *ib = (GlBuffer *)indices;
    if (!n || !vb || !ib || !prepareDraw(strides[0]))
        return GD_ERR_INVALIDCALL;
    uint32_t isize = ib->format == GD_FMT_INDEX32 ? 4 : 2;
    if ((uint64_t)(startIndex + n) * isize > ib->length)
        return GD_ERR_INVALIDCALL;
    glBindBuffer(GL_ARRAY_BUFFER, vb->buf);
    setAttributes(vertexShader, strides[0], 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->buf);
    glDrawElementsBaseVertex(glPrimitive(pt), (GLsizei)n, isize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                             (const void *)(uintptr_t)(startIndex * isize), (GLint)baseVertex);
    countDraw(pt, primCount);
    return GD_OK;
}

static float glByte(uint32_t v, int shift) { return (float)((v >> shift) & 255) / 255.0f; }

// An indexed draw through the vertex shader set: its inputs come from the
// streams by its declaration (colours as BGRA bytes), its program is the
// shader's GLSL with the fragment of the pixel shader set or, without one,
// of the texture stages.  Indices reaching past a stream's end are refused.
GdResult GlDevice::drawVertexShader(GdPrimType pt, uint32_t startIndex, uint32_t primCount)
{
    uint32_t h = vertexShader, n = gdVertexCount(pt, primCount);
    GlBuffer *ib = (GlBuffer *)indices;
    if (!created || !n || !ib || h - GD_VS_HANDLE_BASE >= vertexShaders_.size())
        return GD_ERR_INVALIDCALL;
    const VertexShader &vs = vertexShaders_[h - GD_VS_HANDLE_BASE];
    uint32_t isize = ib->format == GD_FMT_INDEX32 ? 4 : 2;
    if (vs.glsl.empty() || (uint64_t)(startIndex + n) * isize > ib->length)
        return GD_ERR_INVALIDCALL;
    uint64_t top = 0;
    const uint8_t *ix = ib->mem.data() + (size_t)startIndex * isize;
    for (uint32_t i = 0; i < n; i++) {
        uint32_t v = 0;
        memcpy(&v, ix + (size_t)i * isize, isize);
        top = std::max<uint64_t>(top, v);
    }
    top += baseVertex;
    for (const VsInput &in : vs.inputs) {
        GdBuffer *vb = streams[in.stream];
        if (!vb || !strides[in.stream] || top * strides[in.stream] + in.offset + vsTypeBytes(in.type) > vb->length)
            return GD_ERR_INVALIDCALL;
    }

    applyRaster();
    bindStages();
    uint32_t bound = 0;
    for (uint32_t i = 0; i < GD_MAX_STAGES; i++)
        if (textures[i] && ((GlTexture *)textures[i])->tex)
            bound |= 1u << i;
    auto ps = fixedPs_.find(pixelShader);
    std::string fragKey, fs;
    if (pixelShader && ps != fixedPs_.end()) {
        fragKey = "ps" + std::to_string(pixelShader);
        fs = ps->second;
    } else {
        bool passes = vsAlphaTestPasses(vs, ix, n, isize);
        uint32_t alphaTest = rs[GD_RS_ALPHATESTENABLE];
        if (passes) {
            rs[GD_RS_ALPHATESTENABLE] = 0;
            stats.alphaTestsLeftOut++;
        }
        fs = glVsFragmentSource(tss, rs, bound);
        rs[GD_RS_ALPHATESTENABLE] = alphaTest;
        fragKey = fs;
    }
    size_t before = glVsProgramCount();
    GLuint prog = glVsProgram(h, vs.glsl, fragKey, fs);
    if (!prog)
        return GD_ERR_INVALIDCALL;
    stats.programs += glVsProgramCount() - before;
    usedProgram_ = ~0u;   // building may have used it
    useProgram(prog);
    current_ = nullptr;   // the next fixed-function draw selects its program again
    dirty_ = true;
    glUniform4fv(glGetUniformLocation(prog, "c"), GD_VS_CONSTANTS, &vsConst[0][0]);
    glUniform4fv(glGetUniformLocation(prog, "pc"), GD_PS_CONSTANTS, &psConst[0][0]);
    glUniform4f(glGetUniformLocation(prog, "uScreen"), (float)viewport.x, (float)viewport.y, (float)viewport.width,
                (float)viewport.height);
    uint32_t tf = rs[GD_RS_TEXTUREFACTOR], fc = rs[GD_RS_FOGCOLOR];
    glUniform4f(glGetUniformLocation(prog, "uTFactor"), glByte(tf, 16), glByte(tf, 8), glByte(tf, 0), glByte(tf, 24));
    glUniform1f(glGetUniformLocation(prog, "uAlphaRef"), (float)(rs[GD_RS_ALPHAREF] & 255));
    glUniform4f(glGetUniformLocation(prog, "uFogColor"), glByte(fc, 16), glByte(fc, 8), glByte(fc, 0), 1);

    if (!vsVao_)
        glGenVertexArrays(1, &vsVao_);
    glBindVertexArray(vsVao_);
    for (GLuint i = 0; i < 16; i++)
        glDisableVertexAttribArray(i);
    for (const VsInput &in : vs.inputs) {
        glBindBuffer(GL_ARRAY_BUFFER, ((GlBuffer *)streams[in.stream])->buf);
        GLsizei stride = (GLsizei)strides[in.stream];
        const void *off = (const void *)(uintptr_t)in.offset;
        glEnableVertexAttribArray(in.reg);
        if (in.type == VS_TYPE_COLOR)
            glVertexAttribPointer(in.reg, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, off);
        else
            glVertexAttribPointer(in.reg, in.type == VS_TYPE_FLOAT2 ? 2 : 3, GL_FLOAT, GL_FALSE, stride, off);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->buf);
    glDrawElementsBaseVertex(glPrimitive(pt), (GLsizei)n, isize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                             (const void *)(uintptr_t)(startIndex * isize), (GLint)baseVertex);
    glBindVertexArray(vao_);
    countDraw(pt, primCount);
    return GD_OK;
}
