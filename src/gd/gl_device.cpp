// OpenGL device: the graphics device on OpenGL 3.3 core through SDL2.
//
// Every colour target, the back buffer included, is a texture drawn through
// one framebuffer object, with row 0 of the picture in row 0 of the
// texture: textures are sampled with the device's coordinates unchanged,
// readPixels returns rows top first, and present blits the back buffer to
// the window upside down.  Lost devices never happen here; reset re-makes
// the back buffer and applies the window mode.
#include "gd/gl_local.h"
#include "gd/memdev.h"
#include "gd/vs_asm.h"
#include "gd/vs_gl.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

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

bool glFormatOf(GdFormat f, GlFormat *out)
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

GLenum glCompare(uint32_t f)
{
    static const GLenum t[9] = {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return f < 9 ? t[f] : GL_ALWAYS;
}

GLenum glBlendFactor(uint32_t b)
{
    static const GLenum t[11] = {GL_ONE, GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
                                 GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR,
                                 GL_ONE_MINUS_DST_COLOR};
    return b < 11 ? t[b] : GL_ONE;
}

GLenum glStencilAction(uint32_t op)
{
    static const GLenum t[9] = {GL_KEEP, GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return op < 9 ? t[op] : GL_KEEP;
}

GLenum glPrimitive(GdPrimType pt)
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
    GdResult getAdapterDisplayMode(GdDisplayMode *out) override
    {
        SDL_DisplayMode m;
        *out = {1024, 768, 60, GD_FMT_X8R8G8B8};
        if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &m) == 0) {
            out->width = (uint32_t)m.w;
            out->height = (uint32_t)m.h;
            out->refreshRate = (uint32_t)m.refresh_rate;
        }
        return GD_OK;
    }

    GdResult createDevice(GdDevType, void *window, uint32_t, GdPresentParams *pp) override;
    void releaseDevice() override;
    GdResult testCooperativeLevel() override { return GD_OK; }
    GdResult reset(GdPresentParams *pp) override;
    GdResult present() override;
    GdResult clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override;

    GdResult createTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, GdFormat f, GdPool pool, GdTexture **out) override;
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
    GdResult drawIndexedPrimitive(GdPrimType pt, uint32_t minIndex, uint32_t numVertices, uint32_t startIndex, uint32_t primCount) override;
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
    GdResult setRenderState(GdRenderState st, uint32_t v) override { dirty_ = true; return GdMemDevice::setRenderState(st, v); }
    GdResult setTextureStageState(uint32_t stage, GdStageState st, uint32_t v) override
    {
        dirty_ = true;
        return GdMemDevice::setTextureStageState(stage, st, v);
    }
    GdResult setTexture(uint32_t stage, GdTexture *t) override { dirty_ = true; return GdMemDevice::setTexture(stage, t); }
    GdResult setTransform(GdTransform t, const GdMatrix *m) override { dirty_ = true; return GdMemDevice::setTransform(t, m); }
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
    bool coversBackBuffer(GdPrimType pt, const void *data, uint32_t n, uint32_t stride, bool blend, bool alphaTest) const;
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
    void countDraw()
    {
        cleared_.tex = 0;
        draws++;
        stats.draws++;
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
    };
    std::vector<VertexShader> vertexShaders_;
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

// ---------------------------------------------------------------------------
// Context and back buffer

bool GlDevice::startGl(void *window)
{
    if (window)
        window_ = (SDL_Window *)window;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    gdGlWindowSetup();
    if (!window_) {
        window_ = SDL_CreateWindow("gd", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ownWindow_ = window_ != nullptr;
        if (!window_)
            return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        return false;
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0);   // the engine's limiter paces the frames
    glGenFramebuffers(1, &fbo_);
    glGenFramebuffers(1, &readFbo_);
    // Held depth clears are run here, with no colour attachment to limit
    // them to its size.
    glGenFramebuffers(1, &depthFbo_);
    bindFramebuffer(GL_FRAMEBUFFER, depthFbo_);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &stream_);
    glGenSamplers(GD_MAX_STAGES, samplers_);
    for (uint32_t i = 0; i < GD_MAX_STAGES; i++)
        glBindSampler(i, samplers_[i]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFrontFace(GL_CCW);
    // No output is flat-shaded, so the provoking vertex decides no colour.
    // With the first vertex provoking, the software renderer recognises a
    // strip's two triangles as one rectangle and fills it on its fast path,
    // whose fixed-point filtering moves scaled, smoothed pictures by up to
    // four steps of 255 and may take the other texel where a point-sampled
    // texel edge falls exactly on a pixel centre (both within what GL
    // allows; 1:1 copies are unchanged).
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    // Whether the window's pixels keep an alpha; when the query is not
    // answered, they are taken to.
    GLint alphaBits = 8;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
    windowAlpha_ = glGetError() != GL_NO_ERROR || alphaBits != 0;
    forgetGlState();
    for (uint32_t i = 0; i < GD_MAX_STAGES; i++)
        stage_[i].tex = 0;   // a new context has no texture on any unit
    return true;
}

void GlDevice::forgetGlState()
{
    memset(&raster_, 0xFF, sizeof raster_);
    memset(&target_, 0xFF, sizeof target_);
    target_.fboBound = false;
    forgetTextureBindings();
    usedProgram_ = 0;
    current_ = nullptr;
    dirty_ = true;
}

// Texture uploads bind on the active unit, and a new texture or
// renderbuffer may reuse a deleted one's name: the stages and the
// attachments are sent again.  An empty unit other than the active one
// stays known empty: no texture is named 0 and no upload binds there, so
// creating a texture between frames does not bind the empty units again.
void GlDevice::forgetTextureBindings()
{
    cleared_.tex = 0;
    flat_.tex = 0;
    for (uint32_t i = 0; i < GD_MAX_STAGES; i++) {
        bool empty = i != 0 && stage_[i].tex == 0;
        memset(&stage_[i], 0xFF, sizeof stage_[i]);
        if (empty)
            stage_[i].tex = 0;
    }
    target_.colour = target_.rb = ~0u;
    dirty_ = true;
}

// Uploads bind their texture on unit 0, the one left active.
void GlDevice::unit0Rebound()
{
    stage_[0].tex = ~0u;
    dirty_ = true;
}

void GlDevice::useProgram(GLuint prog)
{
    if (usedProgram_ != prog) {
        glUseProgram(prog);
        stats.programChanges++;
        usedProgram_ = prog;
    }
}

void GlDevice::shutdownGl()
{
    if (!context_)
        return;
    SDL_GL_MakeCurrent(window_, context_);
    dropHeldDraw();
    GdMemDevice::releaseDevice();   // surfaces and bound resources go while the context lives
    for (auto &p : programs_)
        glDeleteProgram(p.second.prog);
    programs_.clear();
    if (heldProgram_.prog)
        glDeleteProgram(heldProgram_.prog);
    heldProgram_ = GlProgram{};
    if (windowCopy_ && windowCopy_ != ~0u) {
        glDeleteProgram(windowCopy_);
        glDeleteSamplers(1, &windowCopySampler_);
        glDeleteVertexArrays(1, &windowCopyVao_);
    }
    windowCopy_ = windowCopySampler_ = windowCopyVao_ = 0;
    glVsProgramsRelease();
    if (vsVao_)
        glDeleteVertexArrays(1, &vsVao_);
    vsVao_ = 0;
    current_ = nullptr;
    dirty_ = true;
    glDeleteSamplers(GD_MAX_STAGES, samplers_);
    glDeleteBuffers(1, &stream_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteFramebuffers(1, &readFbo_);
    glDeleteFramebuffers(1, &depthFbo_);
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (ownWindow_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        ownWindow_ = false;
    }
}

GdResult GlDevice::makeBackBuffer(const GdPresentParams *pp)
{
    dropHeldDraw();
    GdSurface *colour = nullptr, *depthSurface = nullptr;
    GdResult r = createRenderTarget(pp->backBufferWidth, pp->backBufferHeight, GD_FMT_A8R8G8B8, true, &colour);
    if (gdFailed(r))
        return r;
    colour->format = pp->backBufferFormat;
    if (pp->enableAutoDepthStencil) {
        r = createDepthStencilSurface(pp->backBufferWidth, pp->backBufferHeight, pp->autoDepthStencilFormat, &depthSurface);
        if (gdFailed(r)) {
            gdRelease(colour);
            return r;
        }
    }
    // The mirrored state goes with the old back buffer.
    for (GdTexture *&t : textures) { gdRelease(t); t = nullptr; }
    for (GdBuffer *&b : streams) { gdRelease(b); b = nullptr; }
    gdRelease(indices);
    indices = nullptr;
    gdRelease(this->colour);
    gdRelease(depth);
    gdRelease(backBuffer);
    gdRelease(autoDepth);
    backBuffer = colour;
    autoDepth = depthSurface;
    this->colour = backBuffer;
    gdAddRef(this->colour);
    depth = autoDepth;
    gdAddRef(depth);
    viewport = {0, 0, pp->backBufferWidth, pp->backBufferHeight, 0, 1};
    bindTargetsForNextDraw();
    return GD_OK;
}

void GlDevice::applyWindowMode(const GdPresentParams *pp)
{
    if (ownWindow_ || !window_)
        return;
    SDL_SetWindowFullscreen(window_, pp->windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (pp->windowed)
        SDL_SetWindowSize(window_, (int)pp->backBufferWidth, (int)pp->backBufferHeight);
    SDL_ShowWindow(window_);
}

GdResult GlDevice::createDevice(GdDevType, void *window, uint32_t, GdPresentParams *pp)
{
    if (created)
        return GD_ERR_INVALIDCALL;
    if (!startGl(window)) {
        shutdownGl();
        return GD_ERR_NOTAVAILABLE;
    }
    created = true;
    params = *pp;
    GdResult r = makeBackBuffer(pp);
    if (gdFailed(r)) {
        shutdownGl();
        created = false;
        return r;
    }
    applyWindowMode(pp);
    return GD_OK;
}

void GlDevice::releaseDevice()
{
    shutdownGl();
    created = false;
}

GdResult GlDevice::reset(GdPresentParams *pp)
{
    if (!created)
        return GD_ERR_INVALIDCALL;
    params = *pp;
    GdResult r = makeBackBuffer(pp);
    if (!gdFailed(r))
        applyWindowMode(pp);
    return r;
}

GdResult GlDevice::present()
{
    if (!created || !backBuffer)
        return GD_ERR_INVALIDCALL;
    presents++;
    int ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &ww, &wh);
    GlSurface *bb = (GlSurface *)backBuffer;
    glDisable(GL_SCISSOR_TEST);
    // The copy covers the whole window, so the window needs no clear first;
    // at the same size it copies texel for texel, which nearest sampling
    // does without the software renderer's filtering path.
    bool same = (uint32_t)ww == bb->width && (uint32_t)wh == bb->height;
    // When the frame's last draw covered the window already, the window
    // holds the picture the copy would give.
    if (!held_.inWindow || !same) {
        redrawHeldDraw();
        if (!drawToWindow(bb->tex, ww, wh, same)) {
            // Row 0 of the back buffer is the top of the window.
            bindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
            attachTexture(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, bb->tex, 0);
            bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, (GLint)bb->width, (GLint)bb->height, 0, wh, ww, 0, GL_COLOR_BUFFER_BIT,
                              same ? GL_NEAREST : GL_LINEAR);
        }
    }
    SDL_GL_SwapWindow(window_);
    held_.inWindow = false;
    target_.fboBound = false;
    dirty_ = true;   // the next draw or clear binds the targets it needs
    return GD_OK;
}

// The back buffer drawn over the window as one textured rectangle.  The
// software renderer copies that on its fast path, where its framebuffer
// blit takes the general one at twice the cost.  The raster state and
// program it sets are the next draw's to set again.  False when its program
// cannot be built.
bool GlDevice::drawToWindow(GLuint tex, int width, int height, bool same)
{
    if (!windowCopy_) {
        windowCopy_ = glBuildWindowCopyProgram();
        if (!windowCopy_) {
            windowCopy_ = ~0u;
        } else {
            glGenSamplers(1, &windowCopySampler_);
            glSamplerParameteri(windowCopySampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glSamplerParameteri(windowCopySampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glGenVertexArrays(1, &windowCopyVao_);
        }
    }
    if (windowCopy_ == ~0u)
        return false;
    GLint filter = same ? GL_NEAREST : GL_LINEAR;
    glSamplerParameteri(windowCopySampler_, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(windowCopySampler_, GL_TEXTURE_MIN_FILTER, filter);
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    stats.blendChanges++;
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(windowCopy_);
    stats.programChanges++;
    glActiveTexture(GL_TEXTURE0);
    bindTexture(GL_TEXTURE_2D, tex);
    glBindSampler(0, windowCopySampler_);
    glBindVertexArray(windowCopyVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(vao_);
    glBindSampler(0, samplers_[0]);
    memset(&raster_, 0xFF, sizeof raster_);
    unit0Rebound();
    usedProgram_ = ~0u;
    dirty_ = true;
    return true;
}

// The first and last vertices of a screen strip are opposite corners and
// the middle two the other two: its triangles make the rectangle
// [x0, x1] x [y0, y1].
static bool glStripRect(const float v[4][4], float *x0, float *x1, float *y0, float *y1)
{
    *x0 = std::min(v[0][0], v[3][0]);
    *x1 = std::max(v[0][0], v[3][0]);
    *y0 = std::min(v[0][1], v[3][1]);
    *y1 = std::max(v[0][1], v[3][1]);
    auto at = [&](int i, float x, float y) { return v[i][0] == x && v[i][1] == y; };
    return *x0 < *x1 && *y0 < *y1 &&
           ((at(1, v[0][0], v[3][1]) && at(2, v[3][0], v[0][1])) || (at(1, v[3][0], v[0][1]) && at(2, v[0][0], v[3][1])));
}

// Whether a draw sets every pixel of the back buffer from its own inputs
// alone, with the window the back buffer's size: a screen rectangle over
// the whole of it, unclipped in depth, with no blend, test or pixel
// program and every channel written (the engine's copy of its frame
// target, the frame's last draw).  blend and alphaTest are what the draw
// will do.
bool GlDevice::coversBackBuffer(GdPrimType pt, const void *data, uint32_t n, uint32_t stride, bool blend,
                                bool alphaTest) const
{
    uint32_t fvf = vertexShader;
    // The window's draw turns y over, which turns the triangles' facing
    // over too: only draws that cull nothing are made there.
    if (!backBuffer || colour != backBuffer || !window_ || blend || alphaTest || pixelShader ||
        rs[GD_RS_CULLMODE] != GD_CULL_NONE || (depth && (rs[GD_RS_ZENABLE] || rs[GD_RS_STENCILENABLE])) ||
        (rs[GD_RS_COLORWRITEENABLE] & 15) != 15 ||
        pt != GD_PT_TRIANGLESTRIP || n != 4 || stride < sizeof(float[4]) || (fvf & ~0xFFFu) ||
        (fvf & GD_FVF_POSITION_MASK) != GD_FVF_XYZRHW)
        return false;
    uint32_t w = backBuffer->width, h = backBuffer->height;
    if (viewport.x != 0 || viewport.y != 0 || viewport.width != w || viewport.height != h)
        return false;
    float v[4][4], x0, x1, y0, y1;
    for (uint32_t i = 0; i < 4; i++)
        memcpy(v[i], (const uint8_t *)data + (size_t)i * stride, sizeof v[i]);
    for (uint32_t i = 0; i < 4; i++)
        if (v[i][3] != 1.0f || !(v[i][2] >= 0.0f && v[i][2] <= 1.0f))
            return false;
    // Pixel centres sit on integers: half a pixel beyond them covers the
    // edge pixels.
    if (!glStripRect(v, &x0, &x1, &y0, &y1) || !(x0 <= -0.5f && y0 <= -0.5f && x1 >= (float)w - 0.5f &&
                                                 y1 >= (float)h - 0.5f))
        return false;
    int ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &ww, &wh);
    return (uint32_t)ww == w && (uint32_t)wh == h;
}

// Keeps a draw that covers the back buffer, made into the window.
void GlDevice::holdDraw(GdPrimType pt, uint32_t primCount, const void *data, uint32_t stride)
{
    dropHeldDraw();
    held_.valid = true;
    memcpy(held_.rs, rs, sizeof rs);
    // A held draw reads and writes no depth or stencil: none was bound, or
    // both tests were off.  Its redraw turns them off, so that a surface
    // bound by then is neither tested nor written.
    held_.rs[GD_RS_ZENABLE] = held_.rs[GD_RS_STENCILENABLE] = 0;
    memcpy(held_.tss, tss, sizeof tss);
    for (uint32_t i = 0; i < 8; i++) {
        held_.textures[i] = textures[i];
        if (textures[i])
            gdAddRef(textures[i]);
    }
    held_.viewport = viewport;
    held_.vertexShader = vertexShader;
    held_.stride = stride;
    held_.pt = pt;
    held_.primCount = primCount;
    const uint8_t *bytes = (const uint8_t *)data;
    held_.vertices.assign(bytes, bytes + (size_t)gdVertexCount(pt, primCount) * stride);
}

void GlDevice::dropHeldDraw()
{
    if (!held_.valid)
        return;
    for (GdTexture *&t : held_.textures) {
        gdRelease(t);
        t = nullptr;
    }
    held_.vertices.clear();
    held_.valid = held_.inWindow = false;
}

// Makes the held draw into the back buffer, as it would have been made
// there: the same vertices through the same path with the state it was
// given, the caller's state put back after.
void GlDevice::redrawHeldDraw()
{
    if (!held_.valid)
        return;
    std::swap(rs, held_.rs);
    std::swap(tss, held_.tss);
    std::swap(textures, held_.textures);
    std::swap(viewport, held_.viewport);
    std::swap(vertexShader, held_.vertexShader);
    uint32_t ps = pixelShader;
    GdSurface *c = colour;
    pixelShader = 0;
    colour = backBuffer;
    redrawing_ = true;
    drawPrimitiveUP(held_.pt, held_.primCount, held_.vertices.data(), held_.stride);
    redrawing_ = false;
    std::swap(rs, held_.rs);
    std::swap(tss, held_.tss);
    std::swap(textures, held_.textures);
    std::swap(viewport, held_.viewport);
    std::swap(vertexShader, held_.vertexShader);
    pixelShader = ps;
    colour = c;
    stats.backBufferRedraws++;
    dropHeldDraw();
    dirty_ = true;
}

// Before GL pixels of tex change: the held draw goes into the back buffer
// first if tex is the back buffer or a texture the draw sampled, and tex
// is no longer known to hold one colour.
void GlDevice::beforeWriting(GLuint tex)
{
    if (!tex)
        return;
    bool sampled = false;
    for (GdTexture *t : held_.textures)
        sampled = sampled || (held_.valid && t && ((GlTexture *)t)->tex == tex);
    if (held_.valid && (sampled || tex == colourTexture(backBuffer)))
        redrawHeldDraw();
    if (tex == flat_.tex)
        flat_.tex = 0;
}

// ---------------------------------------------------------------------------
// Targets

GLuint GlDevice::colourTexture(GdSurface *s) const
{
    if (!s)
        return 0;
    if (s->texture)
        return ((GlTexture *)s->texture)->tex;
    return ((GlSurface *)s)->tex;
}

// Binds the device's framebuffer with the current colour target.  The
// depth surface is attached only while draws test depth or stencil: with
// one attached, the software renderer leaves its fast paths for every draw,
// even those that never touch it.
void GlDevice::bindTargets()
{
    bindColour();
    attachDepth(depthWanted());
}

// Binds the colour target after a change of targets, leaving the depth
// surface attached only if it already is and wanted: the next draw that
// tests depth or stencil attaches it.  Attaching it here would carry out
// its held clear, a fill of the whole surface, for the frame's first
// target switch although the draws that follow may never read it.
void GlDevice::bindTargetsForNextDraw()
{
    bindColour();
    const GlSurface *d = (const GlSurface *)depth;
    attachDepth(d && target_.rb == d->rb && depthWanted());
}

void GlDevice::bindColour()
{
    dirty_ = true;
    if (!target_.fboBound) {
        bindFramebuffer(GL_FRAMEBUFFER, fbo_);
        target_.fboBound = true;
    }
    GLint level = colour && colour->texture ? (GLint)colour->level : 0;
    if (colour && colour->texture)
        ((GlTexture *)colour->texture)->drawnInto = true;
    GLuint tex = colourTexture(colour);
    if (target_.colour != tex || target_.level != level) {
        attachTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, level);
        target_.colour = tex;
        target_.level = level;
    }
}

bool GlDevice::depthWanted() const
{
    return depthTestWanted() || stencilWanted();
}

// A depth test that passes every fragment and writes nothing changes
// nothing: it is left off, and the surface detached.  It passes every
// fragment when its function is "always", or when the surface still holds
// only its held clear at the far end of the range (1, or 0 for "greater or
// equal"), which every depth compares equal to or inside of.
bool GlDevice::depthTestWanted() const
{
    if (!depth || !rs[GD_RS_ZENABLE] || depthHeld_)
        return false;
    GLenum func = glCompare(rs[GD_RS_ZFUNC]);
    if (rs[GD_RS_ZWRITEENABLE] || func == GL_NEVER)
        return true;
    if (func == GL_ALWAYS)
        return false;
    const GlSurface *d = (const GlSurface *)depth;
    if (!(d->pendingMask & GL_DEPTH_BUFFER_BIT) || !d->held.empty())
        return true;
    return !((func == GL_LEQUAL && d->pendingZ == 1.0f) || (func == GL_GEQUAL && d->pendingZ == 0.0f));
}

// A stencil test that always passes and can only write zeros changes
// nothing while every stencil value is zero (the engine keeps such a test
// on after each frame's clear): it is left off, and the surface detached.
bool GlDevice::stencilWanted() const
{
    if (!depth || !rs[GD_RS_STENCILENABLE])
        return false;
    uint32_t pass = rs[GD_RS_STENCILPASS];
    bool inert = rs[GD_RS_STENCILFUNC] == GD_CMP_ALWAYS && (pass == GD_STENCILOP_KEEP || pass == GD_STENCILOP_ZERO);
    return !(inert && ((GlSurface *)depth)->stencilZero);
}

// Wanted, the surface's held clear is carried out (attached already or
// not).  A clear is limited to the area all attachments share: where the
// bound colour target covers the surface (the frame targets and their depth
// have one size) it is run in place, else on the surface alone, bound to
// the depth framebuffer.
void GlDevice::attachDepth(bool want)
{
    GlSurface *d = want ? (GlSurface *)depth : nullptr;
    GLuint rb = d ? d->rb : 0;
    if (target_.rb != rb) {
        attachRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
        target_.rb = rb;
    }
    if (!d || !d->pendingMask)
        return;
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearDepth(d->pendingZ);
    glClearStencil(d->pendingStencil);
    bool inPlace = !colour || (colour->width >= d->width && colour->height >= d->height);
    if (!inPlace) {
        bindFramebuffer(GL_FRAMEBUFFER, depthFbo_);
        attachRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    }
    clearGl(d->pendingMask);
    stats.heldClears++;
    writeHeldDepth(d);
    if (!inPlace) {
        attachRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        bindFramebuffer(GL_FRAMEBUFFER, fbo_);
    }
    d->pendingMask = 0;
    raster_.depthMask = raster_.stencilWriteMask = ~0u;
}

// Writes the held rectangles' depth into the surface after its held clear
// (colour writes off where a colour target is bound): each is drawn again as it was
// (the same vertices through the same vertex program, viewport and depth
// range, limited to its colour target's size), writing depth only.  The
// depth test passed every fragment of each, so drawing them in order with
// no test leaves the values the draws would have left.
void GlDevice::writeHeldDepth(GlSurface *d)
{
    if (d->held.empty())
        return;
    if (!heldProgram_.prog) {
        GlProgramKey key{};
        key.fvf = GD_FVF_XYZRHW;
        if (!glBuildProgram(key, &heldProgram_))
            heldProgram_.prog = 0;
    }
    if (heldProgram_.prog) {
        glUseProgram(heldProgram_.prog);
        stats.programChanges++;
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, stream_);
        for (GLuint i = 1; i < 6; i++)
            glDisableVertexAttribArray(i);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_TRUE);
        glEnable(GL_SCISSOR_TEST);
        for (const GlSurface::HeldRect &r : d->held) {
            const GdViewport &vp = r.viewport;
            glViewport((GLint)vp.x, (GLint)vp.y, (GLsizei)vp.width, (GLsizei)vp.height);
            glDepthRange(vp.minZ, vp.maxZ);
            glScissor(0, 0, (GLsizei)r.width, (GLsizei)r.height);
            float screen[4] = {(float)vp.x, (float)vp.y, (float)vp.width, (float)vp.height};
            glUniform4fv(heldProgram_.uScreen, 1, screen);
            glBufferData(GL_ARRAY_BUFFER, sizeof r.v, r.v, GL_STREAM_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof r.v[0], nullptr);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        glDisable(GL_SCISSOR_TEST);
        stats.heldDepthWrites += (uint32_t)d->held.size();
    }
    d->held.clear();
    // Program, attributes and raster state are the next draw's to set again.
    memset(&raster_, 0xFF, sizeof raster_);
    usedProgram_ = ~0u;
    dirty_ = true;
}

GdResult GlDevice::setRenderTarget(GdSurface *c, GdSurface *d)
{
    GdResult r = GdMemDevice::setRenderTarget(c, d);
    if (gdFailed(r))
        return r;
    if (c)
        viewport = {0, 0, c->width, c->height, 0, 1};
    // Bound when a draw or a clear goes into them: a frame's last target
    // switch (to the back buffer, whose one draw goes straight into the
    // window) then costs no attachment at all.
    dirty_ = true;
    return GD_OK;
}

// ---------------------------------------------------------------------------
// Resources

GdResult GlDevice::createTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, GdFormat f, GdPool pool, GdTexture **out)
{
    *out = nullptr;
    GlFormat g;
    if (!w || !h || !glFormatOf(f, &g))
        return GD_ERR_INVALIDCALL;
    if ((usage & GD_USAGE_RENDERTARGET) && (pool != GD_POOL_DEFAULT || g.compressed))
        return GD_ERR_INVALIDCALL;
    forgetTextureBindings();
    GlTexture *t = new GlTexture;
    // Render targets live on the GPU only; every other texture keeps its
    // level bytes for locking.
    bool cpu = !(usage & GD_USAGE_RENDERTARGET);
    gdTextureDescribe(t, w, h, levels, usage, f, pool, cpu);
    levels = t->levels;
    if (pool != GD_POOL_SYSTEMMEM) {
        glGenTextures(1, &t->tex);
        bindTexture(GL_TEXTURE_2D, t->tex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, (GLint)levels - 1);
        if (g.opaque)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        for (uint32_t l = 0; l < levels; l++) {
            GLsizei lw = (GLsizei)std::max(1u, w >> l), lh = (GLsizei)std::max(1u, h >> l);
            if (g.compressed)
                glCompressedTexImage2D(GL_TEXTURE_2D, (GLint)l, g.internal, lw, lh, 0,
                                       (GLsizei)gdLevelSize(f, (uint32_t)lw, (uint32_t)lh), t->mem[l].data());
            else
                glTexImage2D(GL_TEXTURE_2D, (GLint)l, (GLint)g.internal, lw, lh, 0, g.format, g.type,
                             cpu ? t->mem[l].data() : nullptr);
        }
        if (glGetError() == GL_OUT_OF_MEMORY) {
            delete t;
            return GD_ERR_OUTOFVIDEOMEMORY;
        }
    }
    *out = t;
    return GD_OK;
}

void GlDevice::upload(GlTexture *t, uint32_t level)
{
    beforeWriting(t->tex);
    unit0Rebound();
    t->locked = false;
    t->opacity.count = 0;
    if (t->tex == cleared_.tex)
        cleared_.tex = 0;
    GlFormat g;
    if (!t->tex || level >= t->mem.size() || !glFormatOf(t->format, &g))
        return;
    GLsizei lw = (GLsizei)std::max(1u, t->width >> level), lh = (GLsizei)std::max(1u, t->height >> level);
    bindTexture(GL_TEXTURE_2D, t->tex);
    if (g.compressed)
        glCompressedTexSubImage2D(GL_TEXTURE_2D, (GLint)level, 0, 0, lw, lh, g.internal, (GLsizei)t->mem[level].size(),
                                  t->mem[level].data());
    else
        glTexSubImage2D(GL_TEXTURE_2D, (GLint)level, 0, 0, lw, lh, g.format, g.type, t->mem[level].data());
}

static GlBuffer *glNewBuffer(uint32_t length, uint32_t usage, GdPool pool, GLenum target)
{
    GlBuffer *b = new GlBuffer;
    b->length = length;
    b->usage = usage;
    b->pool = pool;
    b->mem.assign(length, 0);
    glGenBuffers(1, &b->buf);
    glBindBuffer(target, b->buf);
    glBufferData(target, length, nullptr, (usage & GD_USAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    return b;
}

GdResult GlDevice::createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GdPool pool, GdBuffer **out)
{
    *out = nullptr;
    if (!length)
        return GD_ERR_INVALIDCALL;
    GlBuffer *b = glNewBuffer(length, usage, pool, GL_ARRAY_BUFFER);
    b->fvf = fvf;
    *out = b;
    return GD_OK;
}

GdResult GlDevice::createIndexBuffer(uint32_t length, uint32_t usage, GdFormat f, GdPool pool, GdBuffer **out)
{
    *out = nullptr;
    if (!length || (f != GD_FMT_INDEX16 && f != GD_FMT_INDEX32))
        return GD_ERR_INVALIDCALL;
    glBindVertexArray(vao_);
    GlBuffer *b = glNewBuffer(length, usage, pool, GL_ELEMENT_ARRAY_BUFFER);
    b->format = f;
    b->isIndex = true;
    *out = b;
    return GD_OK;
}

GdResult GlDevice::createRenderTarget(uint32_t w, uint32_t h, GdFormat f, bool lockable, GdSurface **out)
{
    *out = nullptr;
    GlFormat g;
    if (!w || !h || !glFormatOf(f, &g) || g.compressed)
        return GD_ERR_INVALIDCALL;
    forgetTextureBindings();
    GlSurface *s = new GlSurface;
    s->width = w;
    s->height = h;
    s->format = f;
    s->usage = GD_USAGE_RENDERTARGET;
    s->lockable = lockable;
    glGenTextures(1, &s->tex);
    bindTexture(GL_TEXTURE_2D, s->tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, (GLsizei)w, (GLsizei)h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    if (glGetError() == GL_OUT_OF_MEMORY) {
        delete s;
        return GD_ERR_OUTOFVIDEOMEMORY;
    }
    *out = s;
    return GD_OK;
}

GdResult GlDevice::createDepthStencilSurface(uint32_t w, uint32_t h, GdFormat f, GdSurface **out)
{
    *out = nullptr;
    if (!w || !h || !gdIsDepthFormat(f))
        return GD_ERR_INVALIDCALL;
    forgetTextureBindings();
    GlSurface *s = new GlSurface;
    s->width = w;
    s->height = h;
    s->format = f;
    s->usage = GD_USAGE_DEPTHSTENCIL;
    glGenRenderbuffers(1, &s->rb);
    glBindRenderbuffer(GL_RENDERBUFFER, s->rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, (GLsizei)w, (GLsizei)h);
    if (glGetError() == GL_OUT_OF_MEMORY) {
        delete s;
        return GD_ERR_OUTOFVIDEOMEMORY;
    }
    *out = s;
    return GD_OK;
}

GdResult GlDevice::createImageSurface(uint32_t w, uint32_t h, GdFormat f, GdSurface **out)
{
    *out = nullptr;
    if (!w || !h || !gdFormatBytes(f))
        return GD_ERR_INVALIDCALL;
    GlSurface *s = new GlSurface;
    s->width = w;
    s->height = h;
    s->format = f;
    s->pool = GD_POOL_SYSTEMMEM;
    s->lockable = true;
    s->mem.assign(gdLevelSize(f, w, h), 0);
    *out = s;
    return GD_OK;
}

GdResult GlDevice::getSurfaceLevel(GdTexture *t, uint32_t level, GdSurface **out)
{
    *out = nullptr;
    if (!t || level >= t->levels)
        return GD_ERR_INVALIDCALL;
    GlSurface *s = new GlSurface;
    gdSurfaceOfLevel(s, t, level);
    *out = s;
    return GD_OK;
}

GdResult GlDevice::lockRect(GdTexture *t, uint32_t level, GdLockedRect *out, uint32_t flags)
{
    if (!t || (t->usage & GD_USAGE_RENDERTARGET))
        return GD_ERR_INVALIDCALL;
    GdResult r = GdMemDevice::lockRect(t, level, out, flags);
    if (!gdFailed(r))
        ((GlTexture *)t)->locked = true;
    return r;
}

GdResult GlDevice::unlockRect(GdTexture *t, uint32_t level)
{
    if (!t || level >= t->levels)
        return GD_ERR_INVALIDCALL;
    upload((GlTexture *)t, level);
    return GD_OK;
}

// Pixels of a rectangle of any colour surface as A8R8G8B8 memory rows.
bool GlDevice::fetch(GdSurface *s, const GdRect &r, std::vector<uint8_t> *bgra)
{
    if (s == backBuffer)
        redrawHeldDraw();
    dirty_ = true;
    uint32_t w = (uint32_t)(r.right - r.left), h = (uint32_t)(r.bottom - r.top);
    bgra->resize((size_t)w * h * 4);
    std::vector<uint8_t> *mem = gdSurfaceBytes(s);
    if (mem && !mem->empty()) {
        if (gdFormatBytes(s->format) != 4)
            return false;
        for (uint32_t y = 0; y < h; y++)
            memcpy(bgra->data() + (size_t)y * w * 4, mem->data() + ((size_t)(r.top + y) * s->width + r.left) * 4, (size_t)w * 4);
        return true;
    }
    GLuint tex = colourTexture(s);
    if (!tex)
        return false;
    bindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
    attachTexture(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, s->texture ? (GLint)s->level : 0);
    glReadPixels(r.left, r.top, (GLsizei)w, (GLsizei)h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bgra->data());
    bindFramebuffer(GL_FRAMEBUFFER, fbo_);
    target_.fboBound = true;
    return true;
}

bool GlDevice::store(GdSurface *s, const GdPoint &p, uint32_t w, uint32_t h, const uint8_t *bgra)
{
    beforeWriting(colourTexture(s));
    unit0Rebound();
    std::vector<uint8_t> *mem = gdSurfaceBytes(s);
    if (mem && !mem->empty()) {
        if (gdFormatBytes(s->format) != 4)
            return false;
        for (uint32_t y = 0; y < h; y++)
            memcpy(mem->data() + ((size_t)(p.y + y) * s->width + p.x) * 4, bgra + (size_t)y * w * 4, (size_t)w * 4);
    }
    GLuint tex = colourTexture(s);
    if (s->texture)
        ((GlTexture *)s->texture)->opacity.count = 0;
    if (tex == cleared_.tex)
        cleared_.tex = 0;
    if (tex) {
        bindTexture(GL_TEXTURE_2D, tex);
        glTexSubImage2D(GL_TEXTURE_2D, s->texture ? (GLint)s->level : 0, p.x, p.y, (GLsizei)w, (GLsizei)h, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, bgra);
    }
    return tex || (mem && !mem->empty());
}

GdResult GlDevice::lockSurface(GdSurface *s, GdLockedRect *out, uint32_t flags)
{
    if (!s || gdIsDepthFormat(s->format))
        return GD_ERR_INVALIDCALL;
    std::vector<uint8_t> *mem = gdSurfaceBytes(s);
    if (s->texture)
        ((GlTexture *)s->texture)->locked = true;   // until the unlock uploads the level
    if (!mem || mem->empty()) {
        // A device-only surface: its pixels are read into the surface's own memory.
        if (!fetch(s, GdRect{0, 0, (int32_t)s->width, (int32_t)s->height}, &s->mem))
            return GD_ERR_INVALIDCALL;
        mem = &s->mem;
        s->lockable = !(flags & GD_LOCK_READONLY);   // remembered for the unlock
    }
    out->pitch = (int32_t)s->width * 4;
    out->bits = mem->data();
    return GD_OK;
}

GdResult GlDevice::unlockSurface(GdSurface *s)
{
    if (!s)
        return GD_ERR_INVALIDCALL;
    if (colourTexture(s) && !s->texture && !s->mem.empty()) {
        if (s->lockable)
            store(s, GdPoint{0, 0}, s->width, s->height, s->mem.data());
        s->mem.clear();
        s->lockable = true;
    } else if (s->texture) {
        upload((GlTexture *)s->texture, s->level);
    }
    return GD_OK;
}

GdResult GlDevice::lockBuffer(GdBuffer *b, uint32_t offset, uint32_t size, void **out, uint32_t flags)
{
    GdResult r = GdMemDevice::lockBuffer(b, offset, size, out, flags);
    if (!gdFailed(r)) {
        GlBuffer *g = (GlBuffer *)b;
        g->lockOffset = offset;
        g->lockSize = size ? size : b->length - offset;
    }
    return r;
}

GdResult GlDevice::unlockBuffer(GdBuffer *b)
{
    if (!b)
        return GD_ERR_INVALIDCALL;
    GlBuffer *g = (GlBuffer *)b;
    GLenum target = b->isIndex ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    glBindVertexArray(vao_);
    glBindBuffer(target, g->buf);
    glBufferSubData(target, g->lockOffset, g->lockSize, b->mem.data() + g->lockOffset);
    return GD_OK;
}

GdResult GlDevice::copyRects(GdSurface *src, const GdRect *rects, uint32_t n, GdSurface *dst, const GdPoint *points)
{
    if (!src || !dst || gdIsDepthFormat(src->format) || gdFormatBytes(src->format) != gdFormatBytes(dst->format))
        return GD_ERR_INVALIDCALL;
    GdRect whole = {0, 0, (int32_t)src->width, (int32_t)src->height};
    if (!rects) {
        rects = &whole;
        n = 1;
    }
    std::vector<uint8_t> px;
    for (uint32_t i = 0; i < n; i++) {
        GdRect r = rects[i];
        GdPoint p = points ? points[i] : GdPoint{r.left, r.top};
        uint32_t w = (uint32_t)(r.right - r.left), h = (uint32_t)(r.bottom - r.top);
        if (r.left < 0 || r.top < 0 || r.right > (int32_t)src->width || r.bottom > (int32_t)src->height ||
            p.x < 0 || p.y < 0 || p.x + w > dst->width || p.y + h > dst->height)
            return GD_ERR_INVALIDCALL;
        if (!fetch(src, r, &px) || !store(dst, p, w, h, px.data()))
            return GD_ERR_INVALIDCALL;
    }
    return GD_OK;
}

GdResult GlDevice::updateTexture(GdTexture *src, GdTexture *dst)
{
    unit0Rebound();
    if (!src || !dst || src->format != dst->format || src->width != dst->width || src->height != dst->height)
        return GD_ERR_INVALIDCALL;
    beforeWriting(((GlTexture *)dst)->tex);
    for (uint32_t l = 0; l < src->mem.size() && l < dst->levels; l++) {
        if (l < dst->mem.size()) {
            dst->mem[l] = src->mem[l];
            upload((GlTexture *)dst, l);
        } else if (((GlTexture *)dst)->tex) {
            GlFormat g;
            glFormatOf(dst->format, &g);
            if (((GlTexture *)dst)->tex == cleared_.tex)
                cleared_.tex = 0;
            bindTexture(GL_TEXTURE_2D, ((GlTexture *)dst)->tex);
            glTexSubImage2D(GL_TEXTURE_2D, (GLint)l, 0, 0, (GLsizei)std::max(1u, dst->width >> l),
                            (GLsizei)std::max(1u, dst->height >> l), g.format, g.type, src->mem[l].data());
        }
    }
    return GD_OK;
}

GdResult GlDevice::stretchSurface(GdSurface *src, const GdRect *srcRect, GdSurface *dst)
{
    if (!src || !dst || gdFormatBytes(src->format) != 4 || gdFormatBytes(dst->format) != 4)
        return GD_ERR_INVALIDCALL;
    GdRect r = srcRect ? *srcRect : GdRect{0, 0, (int32_t)src->width, (int32_t)src->height};
    if (r.left < 0 || r.top < 0 || r.right > (int32_t)src->width || r.bottom > (int32_t)src->height ||
        r.right <= r.left || r.bottom <= r.top)
        return GD_ERR_INVALIDCALL;
    std::vector<uint8_t> in, out((size_t)dst->width * dst->height * 4);
    if (!fetch(src, r, &in))
        return GD_ERR_INVALIDCALL;
    uint32_t sw = (uint32_t)(r.right - r.left), sh = (uint32_t)(r.bottom - r.top);
    // Bilinear, sample centres aligned.
    for (uint32_t y = 0; y < dst->height; y++) {
        float fy = std::clamp(((float)y + 0.5f) * (float)sh / (float)dst->height - 0.5f, 0.0f, (float)sh - 1);
        uint32_t y0 = (uint32_t)fy, y1 = std::min(y0 + 1, sh - 1);
        float ty = fy - (float)y0;
        for (uint32_t x = 0; x < dst->width; x++) {
            float fx = std::clamp(((float)x + 0.5f) * (float)sw / (float)dst->width - 0.5f, 0.0f, (float)sw - 1);
            uint32_t x0 = (uint32_t)fx, x1 = std::min(x0 + 1, sw - 1);
            float tx = fx - (float)x0;
            for (int c = 0; c < 4; c++) {
                auto at = [&](uint32_t xx, uint32_t yy) { return (float)in[((size_t)yy * sw + xx) * 4 + c]; };
                float v = (at(x0, y0) * (1 - tx) + at(x1, y0) * tx) * (1 - ty) + (at(x0, y1) * (1 - tx) + at(x1, y1) * tx) * ty;
                out[((size_t)y * dst->width + x) * 4 + c] = (uint8_t)(v + 0.5f);
            }
        }
    }
    return store(dst, GdPoint{0, 0}, dst->width, dst->height, out.data()) ? GD_OK : GD_ERR_INVALIDCALL;
}

// Pixel shaders this device knows by their text: the colour look-up and the
// model renderer's four bump programs.
GdResult GlDevice::createPixelShader(const char *text, uint32_t *handle)
{
    *handle = 0;
    const char *fixed = glPsFixedSource(text);
    if (!fixed && !glIsLookupShaderText(text))
        return GD_ERR_INVALIDCALL;
    GdResult r = GdMemDevice::createPixelShader(text, handle);
    if (gdFailed(r))
        return r;
    if (fixed)
        fixedPs_[*handle] = fixed;
    else
        lookupShader_ = *handle;
    return GD_OK;
}

GdResult GlDevice::createVertexShader(const uint32_t *decl, const char *text, uint32_t length, uint32_t usage,
                                      uint32_t *handle)
{
    GdResult r = GdMemDevice::createVertexShader(decl, text, length, usage, handle);
    if (gdFailed(r))
        return r;
    // The base checked text and declaration; read them again for GL.
    VsProgram p;
    std::string err;
    VertexShader vs;
    uint32_t strides[16];
    vsParse(text, length, &p, &err);
    vsDeclInputs(decl, 64, &vs.inputs, strides);
    vs.glsl = vsToGlsl(p);
    vertexShaders_.resize(*handle - GD_VS_HANDLE_BASE + 1);
    vertexShaders_[*handle - GD_VS_HANDLE_BASE] = std::move(vs);
    return GD_OK;
}

GdResult GlDevice::deleteVertexShader(uint32_t handle)
{
    GdResult r = GdMemDevice::deleteVertexShader(handle);
    if (!gdFailed(r) && handle - GD_VS_HANDLE_BASE < vertexShaders_.size())
        vertexShaders_[handle - GD_VS_HANDLE_BASE] = VertexShader{};
    return r;
}

GdResult GlDevice::readPixels(GdSurface *s, std::vector<uint8_t> *rgba, uint32_t *w, uint32_t *h)
{
    if (!s)
        s = backBuffer;
    if (!s || gdIsDepthFormat(s->format))
        return GD_ERR_INVALIDCALL;
    std::vector<uint8_t> bgra;
    if (!fetch(s, GdRect{0, 0, (int32_t)s->width, (int32_t)s->height}, &bgra))
        return GD_ERR_INVALIDCALL;
    GlFormat g{};
    glFormatOf(s->format, &g);
    rgba->resize(bgra.size());
    for (size_t i = 0; i + 4 <= bgra.size(); i += 4) {
        (*rgba)[i + 0] = bgra[i + 2];
        (*rgba)[i + 1] = bgra[i + 1];
        (*rgba)[i + 2] = bgra[i + 0];
        (*rgba)[i + 3] = g.opaque ? 255 : bgra[i + 3];
    }
    *w = s->width;
    *h = s->height;
    return GD_OK;
}

// ---------------------------------------------------------------------------
// Clearing and drawing

GdResult GlDevice::clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil)
{
    if (!created)
        return GD_ERR_INVALIDCALL;
    if (flags & GD_CLEAR_TARGET) {
        bool wholeBack = colour == backBuffer && viewport.x == 0 && viewport.y == 0 &&
                         viewport.width >= colour->width && viewport.height >= colour->height;
        if (wholeBack)
            dropHeldDraw();   // every pixel it set is cleared
        else
            beforeWriting(colourTexture(colour));
    }
    GLbitfield depthMask = 0;
    if ((flags & GD_CLEAR_ZBUFFER) && depth)
        depthMask |= GL_DEPTH_BUFFER_BIT;
    if ((flags & GD_CLEAR_STENCIL) && depth)
        depthMask |= GL_STENCIL_BUFFER_BIT;
    // A clear of the whole depth surface is kept with the surface and done
    // when a draw needs it: until then the surface is known to hold one
    // value, which some tests always pass.
    bindColour();
    GlSurface *d = (GlSurface *)depth;
    bool whole = d && viewport.x == 0 && viewport.y == 0 && viewport.width >= d->width && viewport.height >= d->height;
    if (depthMask & GL_STENCIL_BUFFER_BIT) {
        if (stencil != 0)
            d->stencilZero = false;
        else if (whole)
            d->stencilZero = true;
    }
    if (depthMask && whole) {
        // Left attached if it is: the next draw that needs it runs the held
        // clear in place, one that does not detaches it.
        d->pendingMask |= depthMask;
        if (depthMask & GL_DEPTH_BUFFER_BIT) {
            d->pendingZ = z;
            d->held.clear();
            d->heldMinZ = z;
        }
        if (depthMask & GL_STENCIL_BUFFER_BIT)
            d->pendingStencil = (GLint)stencil;
        depthMask = 0;
    }
    if (depthMask)
        attachDepth(true);
    glViewport((GLint)viewport.x, (GLint)viewport.y, (GLsizei)viewport.width, (GLsizei)viewport.height);
    glEnable(GL_SCISSOR_TEST);
    scissorToLimit((GLint)viewport.x, (GLint)viewport.y, (GLint)viewport.width, (GLint)viewport.height);
    GLbitfield mask = depthMask;
    GLuint tex = colourTexture(colour);
    GLint level = colour && colour->texture ? (GLint)colour->level : 0;
    bool wholeColour = !limited() && colour && viewport.x == 0 && viewport.y == 0 && viewport.width >= colour->width &&
                       viewport.height >= colour->height;
    if ((flags & GD_CLEAR_TARGET) && tex && wholeColour && colour->texture)
        flat_ = {tex, level, argb};
    if ((flags & GD_CLEAR_TARGET) && tex && wholeColour && cleared_.tex == tex && cleared_.level == level &&
        cleared_.argb == argb) {
        stats.repeatedClears++;
        flags &= ~(uint32_t)GD_CLEAR_TARGET;
    }
    if (flags & GD_CLEAR_TARGET) {
        cleared_ = {wholeColour ? tex : 0, level, argb};
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor((float)((argb >> 16) & 255) / 255.0f, (float)((argb >> 8) & 255) / 255.0f,
                     (float)(argb & 255) / 255.0f, (float)(argb >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (mask & GL_DEPTH_BUFFER_BIT) {
        glDepthMask(GL_TRUE);
        glClearDepth(z);
    }
    if (mask & GL_STENCIL_BUFFER_BIT) {
        glStencilMask(0xFF);
        glClearStencil((GLint)stencil);
    }
    if (mask)
        clearGl(mask);
    glDisable(GL_SCISSOR_TEST);
    // The viewport and the masks are the clear's now.
    memset(&raster_, 0xFF, sizeof raster_);
    if (limit_)
        dirty_ = true;   // the next draw sets its scissor again
    return GD_OK;
}

void GlDevice::setAttributes(uint32_t fvf, uint32_t stride, uintptr_t base)
{
    uintptr_t at = base;
    bool rhw = (fvf & GD_FVF_POSITION_MASK) == GD_FVF_XYZRHW;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, rhw ? 4 : 3, GL_FLOAT, GL_FALSE, (GLsizei)stride, (const void *)at);
    at += rhw ? 16 : 12;
    if (fvf & GD_FVF_NORMAL)
        at += 12;
    if (fvf & GD_FVF_DIFFUSE) {
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, (GLsizei)stride, (const void *)at);
        at += 4;
    } else {
        glDisableVertexAttribArray(1);
        glVertexAttrib4f(1, 1, 1, 1, 1);   // no diffuse colour: opaque white
    }
    if (fvf & GD_FVF_SPECULAR)
        at += 4;
    uint32_t sets = (fvf & GD_FVF_TEXCOUNT_MASK) >> GD_FVF_TEXCOUNT_SHIFT;
    for (uint32_t i = 0; i < 4; i++) {
        if (i < sets) {
            glEnableVertexAttribArray(2 + i);
            glVertexAttribPointer(2 + i, 2, GL_FLOAT, GL_FALSE, (GLsizei)stride, (const void *)at);
            at += 8;
        } else {
            glDisableVertexAttribArray(2 + i);
            glVertexAttrib4f(2 + i, 0, 0, 0, 1);
        }
    }
}

static GLint glMinFilter(uint32_t min, uint32_t mip)
{
    bool lin = min >= GD_TEXF_LINEAR;
    if (mip == GD_TEXF_NONE)
        return lin ? GL_LINEAR : GL_NEAREST;
    if (mip == GD_TEXF_POINT)
        return lin ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    return lin ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

static GLint glAddress(uint32_t a)
{
    switch (a) {
    case GD_TADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case GD_TADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case 4: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
    }
}

// Whether the alpha test passes a fragment of alpha a8 (0-255) against ref.
static bool glAlphaTestPasses(uint32_t func, uint32_t ref, uint32_t a8)
{
    switch (func) {
    case GD_CMP_LESS: return a8 < ref;
    case GD_CMP_EQUAL: return a8 == ref;
    case GD_CMP_LESSEQUAL: return a8 <= ref;
    case GD_CMP_GREATER: return a8 > ref;
    case GD_CMP_NOTEQUAL: return a8 != ref;
    case GD_CMP_GREATEREQUAL: return a8 >= ref;
    case GD_CMP_NEVER: return false;
    default: return true;
    }
}

// Applies the mirrored state to GL and selects the program; false when the
// vertex input cannot be drawn.
bool GlDevice::prepareDraw(uint32_t stride)
{
    uint32_t fvf = vertexShader;
    if (!created || (fvf & ~0xFFFu) || !(fvf & GD_FVF_POSITION_MASK) || !stride)
        return false;   // vertex shaders draw through drawVertexShader, indexed only
    if (!dirty_ && current_) {
        glBindVertexArray(vao_);
        return true;
    }
    applyRaster();
    bindStages();
    if (toWindow_) {   // the colour target stays attached for the draws after this one
        bindFramebuffer(GL_FRAMEBUFFER, 0);
        target_.fboBound = false;
    }

    // Program: looked up only when its key changed since the last draw.
    GlProgramKey key{};
    key.window = toWindow_;
    key.fvf = fvf & (GD_FVF_POSITION_MASK | GD_FVF_DIFFUSE | GD_FVF_TEXCOUNT_MASK);
    key.lookup = pixelShader != 0 && pixelShader == lookupShader_;
    for (uint32_t i = 0; i < GD_MAX_STAGES; i++) {
        key.colorOp[i] = (uint8_t)tss[i][GD_TSS_COLOROP];
        key.colorArg[i][0] = (uint8_t)tss[i][GD_TSS_COLORARG0];
        key.colorArg[i][1] = (uint8_t)tss[i][GD_TSS_COLORARG1];
        key.colorArg[i][2] = (uint8_t)tss[i][GD_TSS_COLORARG2];
        key.alphaOp[i] = (uint8_t)tss[i][GD_TSS_ALPHAOP];
        key.alphaArg[i][0] = (uint8_t)tss[i][GD_TSS_ALPHAARG0];
        key.alphaArg[i][1] = (uint8_t)tss[i][GD_TSS_ALPHAARG1];
        key.alphaArg[i][2] = (uint8_t)tss[i][GD_TSS_ALPHAARG2];
        key.texCoord[i] = (uint8_t)(tss[i][GD_TSS_TEXCOORDINDEX] & 3);
        GlTexture *t = (GlTexture *)textures[i];
        if (t && t->tex)
            key.bound |= (uint8_t)(1 << i);
    }
    key.alphaTest = alphaTestWanted() ? (uint8_t)rs[GD_RS_ALPHAFUNC] : 0;
    key.fog = rs[GD_RS_FOGENABLE] && (fvf & GD_FVF_POSITION_MASK) == GD_FVF_XYZ;
    // A draw made into the window neither blends nor tests its alpha (see
    // coversBackBuffer), and a window without alpha keeps the colour alone:
    // nothing reads the alpha.
    uint8_t known = known_;
    if (toWindow_ && !windowAlpha_)
        glAlphaFromColour(&key, &known);
    if (known)
        glSimplifyStageZero(&key, known);
    if (!current_ || memcmp(&key, &lastKey_, sizeof key) != 0) {
        std::string bytes((const char *)&key, sizeof key);
        auto it = programs_.find(bytes);
        if (it == programs_.end()) {
            GlProgram p{};
            if (!glBuildProgram(key, &p))
                return false;
            usedProgram_ = ~0u;   // building used it
            stats.programs++;
            it = programs_.emplace(std::move(bytes), p).first;
        }
        current_ = &it->second;
        lastKey_ = key;
    }
    GlProgram &p = *const_cast<GlProgram *>(current_);
    dirty_ = false;
    useProgram(p.prog);
    // Uniforms go when their value differs from what the program holds.
    uint32_t tf = rs[GD_RS_TEXTUREFACTOR];
    if (!p.valid || p.tf != tf)
        glUniform4f(p.uTFactor, (float)((tf >> 16) & 255) / 255.0f, (float)((tf >> 8) & 255) / 255.0f,
                    (float)(tf & 255) / 255.0f, (float)(tf >> 24) / 255.0f);
    uint32_t ref = rs[GD_RS_ALPHAREF] & 255;
    if (!p.valid || p.alphaRef != ref)
        glUniform1f(p.uAlphaRef, (float)ref);
    float screen[4] = {(float)viewport.x, (float)viewport.y, (float)viewport.width, (float)viewport.height};
    if (!p.valid || memcmp(screen, p.screen, sizeof screen) != 0)
        glUniform4fv(p.uScreen, 1, screen);
    p.tf = tf;
    p.alphaRef = ref;
    memcpy(p.screen, screen, sizeof screen);
    p.valid = true;
    if (key.fog) {
        uint32_t fc = rs[GD_RS_FOGCOLOR];
        float start, end;
        memcpy(&start, &rs[GD_RS_FOGSTART], 4);
        memcpy(&end, &rs[GD_RS_FOGEND], 4);
        glUniform4f(p.uFogColor, (float)((fc >> 16) & 255) / 255.0f, (float)((fc >> 8) & 255) / 255.0f, (float)(fc & 255) / 255.0f, 1);
        glUniform2f(p.uFogRange, start, end);
    }
    if ((fvf & GD_FVF_POSITION_MASK) == GD_FVF_XYZ) {
        GdMatrix wv, wvp;
        auto mul = [](GdMatrix *o, const GdMatrix &a, const GdMatrix &b) {
            for (int i = 0; i < 4; i++)
                for (int j = 0; j < 4; j++)
                    o->m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
        };
        mul(&wv, world, view);
        mul(&wvp, wv, projection);
        glUniformMatrix4fv(p.uWorldViewProj, 1, GL_FALSE, &wvp.m[0][0]);
        glUniformMatrix4fv(p.uWorldView, 1, GL_FALSE, &wv.m[0][0]);
    }
    glBindVertexArray(vao_);
    return true;
}

// Sends v to GL through set when it differs from what GL has.
template <typename T, typename F>
static void glChange(T &have, T want, F set)
{
    if (have != want) {
        have = want;
        set();
    }
}

// Target, viewport and the raster states of the mirror, for any draw.
void GlDevice::applyRaster()
{
    if (!toWindow_)   // a draw into the window leaves the device's framebuffer as it is
        bindTargets();
    GlRasterState &g = raster_;
    GLint vp[4] = {(GLint)viewport.x, (GLint)viewport.y, (GLint)viewport.width, (GLint)viewport.height};
    if (memcmp(vp, g.vp, sizeof vp) != 0) {
        memcpy(g.vp, vp, sizeof vp);
        glViewport(vp[0], vp[1], vp[2], vp[3]);
    }
    if (memcmp(&viewport.minZ, g.depthRange, sizeof g.depthRange) != 0) {
        g.depthRange[0] = viewport.minZ;
        g.depthRange[1] = viewport.maxZ;
        glDepthRange(viewport.minZ, viewport.maxZ);
    }
    uint32_t zOn = depthTestWanted();
    glChange(g.depthTest, zOn, [&] { zOn ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); });
    if (zOn)
        glChange(g.depthFunc, rs[GD_RS_ZFUNC], [&] { glDepthFunc(glCompare(rs[GD_RS_ZFUNC])); });
    uint32_t zWrite = rs[GD_RS_ZWRITEENABLE] ? 1 : 0;
    glChange(g.depthMask, zWrite, [&] { glDepthMask(zWrite ? GL_TRUE : GL_FALSE); });
    uint32_t blend = blendWanted() ? 1 : 0;
    glChange(g.blend, blend, [&] {
        blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        stats.blendChanges++;
    });
    if (blend) {
        uint32_t src = rs[GD_RS_SRCBLEND], dst = rs[GD_RS_DESTBLEND];
        if (g.srcBlend != src || g.dstBlend != dst) {
            g.srcBlend = src;
            g.dstBlend = dst;
            glBlendFunc(glBlendFactor(src), glBlendFactor(dst));
        }
        static const GLenum ops[6] = {GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
        uint32_t op = rs[GD_RS_BLENDOP] < 6 ? rs[GD_RS_BLENDOP] : 1;
        glChange(g.blendEq, op, [&] { glBlendEquation(ops[op]); });
    }
    uint32_t cull = rs[GD_RS_CULLMODE];
    // Targets keep row 0 first, which mirrors the winding seen by GL.
    uint32_t cullOn = cull == GD_CULL_CW || cull == GD_CULL_CCW;
    glChange(g.cull, cullOn, [&] { cullOn ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE); });
    if (cullOn)
        glChange(g.cullFace, cull, [&] { glCullFace(cull == GD_CULL_CCW ? GL_BACK : GL_FRONT); });
    uint32_t sOn = stencilWanted();
    glChange(g.stencil, sOn, [&] { sOn ? glEnable(GL_STENCIL_TEST) : glDisable(GL_STENCIL_TEST); });
    if (sOn) {
        ((GlSurface *)depth)->stencilZero = false;   // the draws may write other values
        uint32_t func = rs[GD_RS_STENCILFUNC], ref = rs[GD_RS_STENCILREF], mask = rs[GD_RS_STENCILMASK];
        if (g.stencilFunc != func || g.stencilRef != ref || g.stencilMask != mask) {
            g.stencilFunc = func;
            g.stencilRef = ref;
            g.stencilMask = mask;
            glStencilFunc(glCompare(func), (GLint)ref, mask);
        }
        glChange(g.stencilOp, rs[GD_RS_STENCILPASS],
                 [&] { glStencilOp(GL_KEEP, GL_KEEP, glStencilAction(rs[GD_RS_STENCILPASS])); });
    }
    glChange(g.stencilWriteMask, rs[GD_RS_STENCILWRITEMASK], [&] { glStencilMask(rs[GD_RS_STENCILWRITEMASK]); });
    uint32_t cw = rs[GD_RS_COLORWRITEENABLE] & 15;
    glChange(g.colorMask, cw, [&] { glColorMask(cw & 1, (cw >> 1) & 1, (cw >> 2) & 1, (cw >> 3) & 1); });
    // Set on every draw: the clears and the held depth writes leave the
    // scissor off.  The viewport places the fragments; the scissor only
    // keeps them out of the rest of the target.
    if (limited()) {
        glEnable(GL_SCISSOR_TEST);
        scissorToLimit(0, 0, (GLint)colour->width, (GLint)colour->height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// GL's scissor: the rectangle x, y, w, h, cut to the limit while it holds
// for the bound target.
void GlDevice::scissorToLimit(GLint x, GLint y, GLint w, GLint h)
{
    GLint x1 = x + w, y1 = y + h;
    if (limited()) {
        x = std::max<GLint>(x, limitRect_.left);
        y = std::max<GLint>(y, limitRect_.top);
        x1 = std::min<GLint>(x1, limitRect_.right);
        y1 = std::min<GLint>(y1, limitRect_.bottom);
    }
    glScissor(x, y, std::max<GLint>(x1 - x, 0), std::max<GLint>(y1 - y, 0));
}

// Textures of the stages with their sampler states, those that changed.
void GlDevice::bindStages()
{
    GLuint active = 0;
    for (uint32_t i = 0; i < GD_MAX_STAGES; i++) {
        GlTexture *t = (GlTexture *)textures[i];
        GlStageState &g = stage_[i];
        GLuint tex = t ? t->tex : 0;
        if (g.tex != tex) {
            g.tex = tex;
            if (active != i)
                glActiveTexture(GL_TEXTURE0 + i);
            active = i;
            bindTexture(GL_TEXTURE_2D, tex);
        }
        if (!tex)
            continue;   // an empty stage is never sampled: its sampler waits for a texture
        GLuint sm = samplers_[i];
        GLint mag = tss[i][GD_TSS_MAGFILTER] >= GD_TEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
        GLint min = glMinFilter(tss[i][GD_TSS_MINFILTER], t->levels > 1 ? tss[i][GD_TSS_MIPFILTER] : 0);
        glChange(g.mag, mag, [&] { glSamplerParameteri(sm, GL_TEXTURE_MAG_FILTER, mag); });
        glChange(g.min, min, [&] { glSamplerParameteri(sm, GL_TEXTURE_MIN_FILTER, min); });
        GLint ws = glAddress(tss[i][GD_TSS_ADDRESSU]), wt = glAddress(tss[i][GD_TSS_ADDRESSV]);
        glChange(g.wrapS, ws, [&] { glSamplerParameteri(sm, GL_TEXTURE_WRAP_S, ws); });
        glChange(g.wrapT, wt, [&] { glSamplerParameteri(sm, GL_TEXTURE_WRAP_T, wt); });
        float bias;   // the stage state holds the float's bits, as display lists store it
        memcpy(&bias, &tss[i][GD_TSS_MIPMAPLODBIAS], sizeof bias);
        if (memcmp(&bias, &g.bias, sizeof bias) != 0) {
            g.bias = bias;
            glSamplerParameterf(sm, GL_TEXTURE_LOD_BIAS, bias);
        }
    }
    if (active != 0)
        glActiveTexture(GL_TEXTURE0);
}

static bool glScreenLayout(uint32_t fvf, uint32_t stride, uint32_t *diffuseAt, uint32_t *texAt, uint32_t *sets);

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
    auto coordAt = [&](float e) { return e == e0 ? (double)c0 : e == e1 ? (double)c1 : c0 + ((double)e - e0) * (c1 - c0) / ((double)e1 - e0); };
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
        GLint ws = pieces_[i].clampS ? GL_CLAMP_TO_EDGE : GL_REPEAT, wt = pieces_[i].clampT ? GL_CLAMP_TO_EDGE : GL_REPEAT;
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
        countDraw();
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
    if (opaqueDraw_ || alphaPasses_ || depthHeld_ || known_ || toWindow_) {   // other draws blend and test as their state says
        opaqueDraw_ = alphaPasses_ = toWindow_ = false;
        depthHeld_ = 0;
        known_ = 0;
        dirty_ = true;
    }
    return GD_OK;
}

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
    if (colourOp == GD_TOP_DISABLE || colourOp == 0 || (tss[1][GD_TSS_COLOROP] != GD_TOP_DISABLE && tss[1][GD_TSS_COLOROP] != 0))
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
static bool glScreenLayout(uint32_t fvf, uint32_t stride, uint32_t *diffuseAt, uint32_t *texAt, uint32_t *sets)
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
    countDraw();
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
    countDraw();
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
        fs = glVsFragmentSource(tss, rs, bound);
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
    countDraw();
    return GD_OK;
}

}  // namespace

GdDevice *gdGlCreate(void *window)
{
    return new GlDevice(window);
}

void gdGlDestroy(GdDevice *dev)
{
    delete dev;
}

GdGlStats gdGlStats(GdDevice *dev)
{
    GlDevice *g = dynamic_cast<GlDevice *>(dev);
    return g ? g->stats : GdGlStats{};
}
