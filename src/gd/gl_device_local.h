// The OpenGL device's own types, shared by its files: the textures,
// surfaces and buffers it makes, the GL formats, and the device class with
// the GL state it mirrors.  gl_device.cpp holds the context, the back
// buffer and the held draw; gl_device_targets.cpp the colour and depth
// targets; gl_device_resources.cpp textures, buffers, surfaces and shaders;
// gl_device_state.cpp clearing and the GL state a draw applies;
// gl_device_draw.cpp the draws; gl_device_draw_facts.cpp what a draw's
// inputs make known of its result.
#pragma once

#include "gd/gl_local.h"
#include "gd/memdev.h"
#include "gd/vs_asm.h"
#include "gd/vs_gl.h"

// Only the window and context types: the whole SDL header took three
// times as long to read as each of the device's files needs.
#include <SDL2/SDL_video.h>

#include <string>
#include <unordered_map>
#include <vector>

const GLenum GL_DXT1 = 0x83F1, GL_DXT3 = 0x83F2, GL_DXT5 = 0x83F3;

// The last texel regions of a one-level texture found opaque or not, worked
// out from the level bytes when a draw asks (the UI draws the same regions
// frame after frame).
struct GlOpacity {
    struct Region {
        int64_t x0, y0, x1, y1;
        bool opaque;
    };
    Region regions[4];
    uint32_t count = 0, next = 0;
};

struct GlTexture : GdTexture {
    GLuint tex = 0;
    bool locked = false;      // level bytes may differ from the GL texture
    bool drawnInto = false;   // its GL pixels no longer match the level bytes
    GlOpacity opacity;
    ~GlTexture() override { if (tex) glDeleteTextures(1, &tex); }
};

// Colour surfaces own a texture unless they are a texture's level; depth
// surfaces own a renderbuffer.
struct GlSurface : GdSurface {
    GLuint tex = 0, rb = 0;
    // A depth surface's whole-surface clear, held until a draw tests depth
    // or stencil and the surface is attached (mask 0: none held).
    GLbitfield pendingMask = 0;
    float pendingZ = 1.0f;
    GLint pendingStencil = 0;
    bool stencilZero = false;   // every stencil value is 0 (after the held clear)
    // Screen rectangles at one depth each, drawn since the held clear at the
    // far end without the surface (their tests passed every fragment): their
    // depth is written when a draw needs the surface.  heldMinZ is the nearest.
    struct HeldRect {
        float v[4][4];   // the four vertices' x, y, z, 1/w as drawn (a strip)
        GdViewport viewport;
        uint32_t width, height;   // the colour target's size, which limited the draw
    };
    std::vector<HeldRect> held;
    static constexpr size_t kHeldRectsMax = 64;
    float heldMinZ = 1.0f;
    ~GlSurface() override
    {
        if (tex) glDeleteTextures(1, &tex);
        if (rb) glDeleteRenderbuffers(1, &rb);
    }
};

struct GlBuffer : GdBuffer {
    GLuint buf = 0;
    uint32_t lockOffset = 0, lockSize = 0;
    ~GlBuffer() override { if (buf) glDeleteBuffers(1, &buf); }
};

struct GlFormat {
    GLenum internal, format, type;
    bool   opaque;      // X formats: alpha reads as one
    bool   compressed;
};

inline bool glFormatOf(GdFormat f, GlFormat *out)
{
    switch (f) {
    // Eight-bit colour is stored in the order it arrives (blue first): the
    // unsized internal format lets GL keep it so, and the software renderer
    // draws and samples that order on its fast paths.
    case GD_FMT_A8R8G8B8: *out = {GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false, false}; return true;
    case GD_FMT_X8R8G8B8: *out = {GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true, false}; return true;
    case GD_FMT_A1R5G5B5: *out = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false, false}; return true;
    case GD_FMT_X1R5G5B5: *out = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true, false}; return true;
    case GD_FMT_A4R4G4B4: *out = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false, false}; return true;
    case GD_FMT_X4R4G4B4: *out = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, true, false}; return true;
    case GD_FMT_R5G6B5: *out = {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, true, false}; return true;
    case GD_FMT_DXT1: *out = {GL_DXT1, 0, 0, false, true}; return true;
    case GD_FMT_DXT3: *out = {GL_DXT3, 0, 0, false, true}; return true;
    case GD_FMT_DXT5: *out = {GL_DXT5, 0, 0, false, true}; return true;
    default: return false;
    }
}

inline GLenum glCompare(uint32_t f)
{
    static const GLenum t[9] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return f < 9 ? t[f] : GL_ALWAYS;
}

inline GLenum glBlendFactor(uint32_t b)
{
    static const GLenum t[11] = {GL_ONE, GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
                                 GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR,
                                 GL_ONE_MINUS_DST_COLOR};
    return b < 11 ? t[b] : GL_ONE;
}

inline GLenum glStencilAction(uint32_t op)
{
    static const GLenum t[9] = {GL_KEEP, GL_KEEP,   GL_ZERO,      GL_REPLACE,  GL_INCR,
                                GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return op < 9 ? t[op] : GL_KEEP;
}

inline GLenum glPrimitive(GdPrimType pt)
{
    switch (pt) {
    case GD_PT_POINTLIST: return GL_POINTS;
    case GD_PT_LINELIST: return GL_LINES;
    case GD_PT_LINESTRIP: return GL_LINE_STRIP;
    case GD_PT_TRIANGLELIST: return GL_TRIANGLES;
    case GD_PT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case GD_PT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

class GlDevice final : public GdMemDevice {
public:
    explicit GlDevice(void *window) : window_((SDL_Window *)window) {}
    ~GlDevice() override { shutdownGl(); }

    GdResult checkDeviceType(GdDevType, GdFormat, GdFormat back, bool) override
    {
        GlFormat f;
        return glFormatOf(back, &f) && !f.compressed ? GD_OK : GD_ERR_NOTAVAILABLE;
    }
    GdResult checkDeviceFormat(GdDevType, GdFormat, uint32_t usage, GdResType, GdFormat f) override
    {
        GlFormat g;
        if (usage & GD_USAGE_DEPTHSTENCIL)
            return gdIsDepthFormat(f) ? GD_OK : GD_ERR_NOTAVAILABLE;
        if (usage & GD_USAGE_RENDERTARGET)
            return f == GD_FMT_A8R8G8B8 || f == GD_FMT_X8R8G8B8 ? GD_OK : GD_ERR_NOTAVAILABLE;
        return glFormatOf(f, &g) ? GD_OK : GD_ERR_NOTAVAILABLE;
    }
    GdResult checkDepthStencilMatch(GdDevType, GdFormat, GdFormat, GdFormat d) override
    {
        return gdIsDepthFormat(d) ? GD_OK : GD_ERR_NOTAVAILABLE;
    }
    GdResult getAdapterDisplayMode(GdDisplayMode *out) override;

    GdResult createDevice(GdDevType, void *window, uint32_t, GdPresentParams *pp) override;
    void releaseDevice() override;
    GdResult testCooperativeLevel() override { return GD_OK; }
    GdResult reset(GdPresentParams *pp) override;
    GdResult present() override;
    GdResult clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override;

    GdResult createTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, GdFormat f, GdPool pool,
                           GdTexture **out) override;
    GdResult createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GdPool pool, GdBuffer **out) override;
    GdResult createIndexBuffer(uint32_t length, uint32_t usage, GdFormat f, GdPool pool, GdBuffer **out) override;
    GdResult createRenderTarget(uint32_t w, uint32_t h, GdFormat f, bool lockable, GdSurface **out) override;
    GdResult createDepthStencilSurface(uint32_t w, uint32_t h, GdFormat f, GdSurface **out) override;
    GdResult createImageSurface(uint32_t w, uint32_t h, GdFormat f, GdSurface **out) override;
    GdResult getSurfaceLevel(GdTexture *t, uint32_t level, GdSurface **out) override;
    GdResult lockRect(GdTexture *t, uint32_t level, GdLockedRect *out, uint32_t flags) override;
    GdResult unlockRect(GdTexture *t, uint32_t level) override;
    GdResult lockSurface(GdSurface *s, GdLockedRect *out, uint32_t flags) override;
    GdResult unlockSurface(GdSurface *s) override;
    GdResult lockBuffer(GdBuffer *b, uint32_t offset, uint32_t size, void **out, uint32_t flags) override;
    GdResult unlockBuffer(GdBuffer *b) override;
    GdResult copyRects(GdSurface *src, const GdRect *rects, uint32_t n, GdSurface *dst, const GdPoint *points) override;
    GdResult updateTexture(GdTexture *src, GdTexture *dst) override;
    GdResult stretchSurface(GdSurface *src, const GdRect *srcRect, GdSurface *dst) override;
    GdResult setRenderTarget(GdSurface *colour, GdSurface *depth) override;
    GdResult createPixelShader(const char *text, uint32_t *handle) override;
    GdResult createVertexShader(const uint32_t *decl, const char *text, uint32_t length, uint32_t usage,
                                uint32_t *handle) override;
    GdResult deleteVertexShader(uint32_t handle) override;
    GdResult drawPrimitive(GdPrimType pt, uint32_t startVertex, uint32_t primCount) override;
    GdResult drawIndexedPrimitive(GdPrimType pt, uint32_t minIndex, uint32_t numVertices, uint32_t startIndex,
                                  uint32_t primCount) override;
    GdResult drawPrimitiveUP(GdPrimType pt, uint32_t primCount, const void *data, uint32_t stride) override;
    void dropDrawsInto(GdTexture *const *textures, uint32_t count) override
    {
        for (uint32_t i = 0; i < 2; i++)
            dropped_[i] = i < count ? textures[i] : nullptr;
    }
    void limitDrawsInto(GdTexture *texture, const GdRect *rect) override
    {
        limit_ = rect ? texture : nullptr;
        if (rect)
            limitRect_ = *rect;
        dirty_ = true;
    }
    GdResult readPixels(GdSurface *s, std::vector<uint8_t> *rgba, uint32_t *w, uint32_t *h) override;

    // Any state change makes the next draw re-apply the GL state.
    GdResult setRenderState(GdRenderState st, uint32_t v) override
    {
        dirty_ = true;
        return GdMemDevice::setRenderState(st, v);
    }
    GdResult setTextureStageState(uint32_t stage, GdStageState st, uint32_t v) override
    {
        dirty_ = true;
        return GdMemDevice::setTextureStageState(stage, st, v);
    }
    GdResult setTexture(uint32_t stage, GdTexture *t) override
    {
        dirty_ = true;
        return GdMemDevice::setTexture(stage, t);
    }
    GdResult setTransform(GdTransform t, const GdMatrix *m) override
    {
        dirty_ = true;
        return GdMemDevice::setTransform(t, m);
    }
    GdResult setViewport(const GdViewport *vp) override { dirty_ = true; return GdMemDevice::setViewport(vp); }
    GdResult setVertexShader(uint32_t v) override { dirty_ = true; return GdMemDevice::setVertexShader(v); }
    GdResult setPixelShader(uint32_t h) override { dirty_ = true; return GdMemDevice::setPixelShader(h); }

    GdGlStats stats{};

private:
    // What GL has now, so that a draw sends only what changed.  ~0u in a
    // field means unknown: the next draw sets it.
    struct GlRasterState {
        GLint vp[4];
        float depthRange[2];
        uint32_t depthTest, depthFunc, depthMask, blend, srcBlend, dstBlend, blendEq, cull, cullFace;
        uint32_t stencil, stencilFunc, stencilRef, stencilMask, stencilOp, stencilWriteMask, colorMask;
    };
    struct GlStageState {
        GLuint tex;
        GLint mag, min, wrapS, wrapT;
        float bias;
    };
    struct GlTargetState {
        GLuint colour, rb;
        GLint level;
        bool fboBound;
    };
    bool dirty_ = true;
    const GlProgram *current_ = nullptr;
    GLuint usedProgram_ = 0;
    GlProgramKey lastKey_{};
    GlRasterState raster_;
    GlStageState stage_[GD_MAX_STAGES];
    GlTargetState target_;
    void forgetGlState();
    void forgetTextureBindings();
    void unit0Rebound();
    bool depthWanted() const;
    bool depthTestWanted() const;
    uint32_t stageZeroAlphaArgs(uint32_t args[2]) const;
    int32_t constantAlpha(const void *data, uint32_t n, uint32_t stride) const;
    bool stageZeroTexelsOpaque(const uint8_t *v, uint32_t n, uint32_t stride, uint32_t texAt, uint32_t sets) const;
    uint8_t knownInputs(const void *data, uint32_t n, uint32_t stride) const;
    bool opaqueBlend() const;
    bool inertDraw(const void *data, uint32_t n, uint32_t stride) const;
    GdTexture *dropped_[2] = {};   // draws into these textures' levels are left out
    bool dropping() const
    {
        GdTexture *t = colour ? colour->texture : nullptr;
        return t && (t == dropped_[0] || t == dropped_[1]);
    }
    GdTexture *limit_ = nullptr;   // draws and clears into its levels are cut to limitRect_
    GdRect limitRect_{};
    bool limited() const { return limit_ && !toWindow_ && colour && colour->texture == limit_; }
    void scissorToLimit(GLint x, GLint y, GLint w, GLint h);
    bool blendWanted() const { return rs[GD_RS_ALPHABLENDENABLE] && !opaqueDraw_; }
    bool alphaTestWanted() const { return rs[GD_RS_ALPHATESTENABLE] && !alphaPasses_; }
    // How this draw meets the depth surface without it: 0 it needs the
    // surface, 1 its writes are held, 2 it would write what is there.
    int depthHold(const void *data, uint32_t n, uint32_t stride, GdPrimType pt) const;
    int depthHeld_ = 0;
    void writeHeldDepth(GlSurface *d);
    GlProgram heldProgram_{};
    // The window's copy of the back buffer at a present (0: not built, ~0u:
    // failed, the framebuffer blit serves), with its own sampler and an
    // empty vertex array.
    GLuint windowCopy_ = 0, windowCopySampler_ = 0, windowCopyVao_ = 0;
    bool drawToWindow(GLuint tex, int width, int height, bool same);
    // The last draw over the whole back buffer, made straight into the
    // window when the two have one size: the present then shows it without
    // a copy of the back buffer, a pass over every pixel.  The draw is kept
    // (its vertices and the state it read, with its textures referenced) so
    // that it is made again into the back buffer when something reads or
    // changes that, or changes a texture it sampled; a later draw over the
    // whole back buffer or a clear of it replaces it.
    struct HeldDraw {
        bool valid = false;
        bool inWindow = false;   // the window's framebuffer holds its picture (until the swap)
        uint32_t rs[GD_RS_COUNT];
        uint32_t tss[GD_MAX_STAGES][GD_TSS_COUNT];
        GdTexture *textures[8];
        GdViewport viewport;
        uint32_t vertexShader, stride;
        GdPrimType pt;
        uint32_t primCount;
        std::vector<uint8_t> vertices;
    } held_;
    bool toWindow_ = false;   // this draw goes to the window's framebuffer
    bool windowAlpha_ = true; // the window's framebuffer keeps an alpha channel
    bool redrawing_ = false;  // the held draw is being made into the back buffer
    bool coversBackBuffer(GdPrimType pt, const void *data, uint32_t n, uint32_t stride, bool blend,
                          bool alphaTest) const;
    void holdDraw(GdPrimType pt, uint32_t primCount, const void *data, uint32_t stride);
    void dropHeldDraw();
    void redrawHeldDraw();
    void beforeWriting(GLuint tex);
    // A wrapped screen rectangle cut where its sampling crosses a texture
    // edge (see wrapPieces): the pieces' vertices, and per piece whether
    // each axis samples within one period and is clamped.
    struct WrapPiece {
        bool clampS, clampT;
    };
    std::vector<uint8_t> pieceVertices_;
    std::vector<WrapPiece> pieces_;
    bool wrapPieces(GdPrimType pt, const void *data, uint32_t n, uint32_t stride);
    void drawPieces(uint32_t stride);
    // A texture level whose every texel holds one colour: cleared whole, or
    // filled whole by a draw of one colour, and not written since (tex 0:
    // none known).
    struct {
        GLuint tex;
        GLint level;
        uint32_t argb;
    } flat_ = {0, 0, 0};
    bool fillsWithOneColour(const void *data, uint32_t n, uint32_t stride, uint32_t *argb, bool *sampled) const;
    bool opaqueDraw_ = false;   // this draw's blend would give its source colour unchanged
    bool alphaPasses_ = false;  // this draw's alpha test passes every fragment
    uint8_t known_ = 0;         // this draw's GL_KNOWN_* bits
    // The colour target last cleared whole, and to what, while no draw,
    // upload or store has written it since: clearing it again to the same
    // colour changes no pixel.
    struct {
        GLuint tex;
        GLint level;
        uint32_t argb;
    } cleared_ = {0, 0, 0};
    void countDraw(GdPrimType pt, uint32_t primCount)
    {
        cleared_.tex = 0;
        draws++;
        stats.draws++;
        if (pt == GD_PT_TRIANGLELIST || pt == GD_PT_TRIANGLESTRIP || pt == GD_PT_TRIANGLEFAN)
            stats.triangles += primCount;
        if (!toWindow_ && target_.rb != 0 && target_.rb != ~0u)
            stats.depthDraws++;
        if (blendWanted())
            stats.blendDraws++;
    }
    // The GL calls that change targets, textures or pixels, counted in the
    // statistics as they are made.
    void bindFramebuffer(GLenum target, GLuint fbo) { stats.framebufferBinds++; glBindFramebuffer(target, fbo); }
    void attachTexture(GLenum target, GLenum at, GLenum kind, GLuint tex, GLint level)
    {
        stats.attachments++;
        glFramebufferTexture2D(target, at, kind, tex, level);
    }
    void attachRenderbuffer(GLenum target, GLenum at, GLenum kind, GLuint rb)
    {
        stats.attachments++;
        glFramebufferRenderbuffer(target, at, kind, rb);
    }
    void bindTexture(GLenum target, GLuint tex) { stats.textureBinds++; glBindTexture(target, tex); }
    void clearGl(GLbitfield mask) { stats.clears++; glClear(mask); }
    bool stencilWanted() const;
    void attachDepth(bool want);
    void useProgram(GLuint prog);
    SDL_Window *window_;
    bool ownWindow_ = false;
    SDL_GLContext context_ = nullptr;
    GLuint fbo_ = 0, readFbo_ = 0, depthFbo_ = 0, vao_ = 0, stream_ = 0, samplers_[GD_MAX_STAGES] = {};
    std::unordered_map<std::string, GlProgram> programs_;
    uint32_t lookupShader_ = 0;
    // Vertex shaders by handle - GD_VS_HANDLE_BASE: GLSL and inputs (empty once deleted).
    struct VertexShader {
        std::string glsl;
        std::vector<VsInput> inputs;
        bool alphaKnown = false;   // its diffuse alpha has a plain form (vsDiffuseAlphaForm)
        VsAlphaForm alpha;
    };
    std::vector<VertexShader> vertexShaders_;
    bool vsAlphaTestPasses(const VertexShader &vs, const uint8_t *indices, uint32_t n, uint32_t isize) const;
    std::unordered_map<uint32_t, const char *> fixedPs_;   // pixel-shader handle -> fragment source
    GLuint vsVao_ = 0;

    bool startGl(void *window);
    void shutdownGl();
    GdResult makeBackBuffer(const GdPresentParams *pp);
    void applyWindowMode(const GdPresentParams *pp);
    void bindTargets();
    void bindTargetsForNextDraw();
    void bindColour();
    GLuint colourTexture(GdSurface *s) const;
    bool fetch(GdSurface *s, const GdRect &r, std::vector<uint8_t> *bgra);
    bool store(GdSurface *s, const GdPoint &p, uint32_t w, uint32_t h, const uint8_t *bgra);
    void upload(GlTexture *t, uint32_t level);
    bool prepareDraw(uint32_t stride);
    void applyRaster();
    void bindStages();
    GdResult drawVertexShader(GdPrimType pt, uint32_t startIndex, uint32_t primCount);
    void setAttributes(uint32_t fvf, uint32_t stride, uintptr_t base);
};

// The rectangle [x0, x1] x [y0, y1] a screen strip's triangles make; false
// when its four vertices are not such a strip.
bool glStripRect(const float v[4][4], float *x0, float *x1, float *y0, float *y1);
// Whether the alpha test passes a fragment of alpha a8 (0-255) against ref.
bool glAlphaTestPasses(uint32_t func, uint32_t ref, uint32_t a8);
// A screen-space vertex's layout: the offsets of its diffuse colour and
// first texture coordinates and its coordinate sets; false when the stride
// is shorter.
bool glScreenLayout(uint32_t fvf, uint32_t stride, uint32_t *diffuseAt, uint32_t *texAt, uint32_t *sets);

// Sends v to GL through set when it differs from what GL has.
template <typename T, typename F>
inline void glChange(T &have, T want, F set)
{
    if (have != want) {
        have = want;
        set();
    }
}
