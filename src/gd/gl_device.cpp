// OpenGL device: the graphics device on OpenGL 3.3 core through SDL2.
//
// Every colour target, the back buffer included, is a texture drawn through
// one framebuffer object, with row 0 of the picture in row 0 of the
// texture: textures are sampled with the device's coordinates unchanged,
// readPixels returns rows top first, and present blits the back buffer to
// the window upside down.  Lost devices never happen here; reset re-makes
// the back buffer and applies the window mode.  This file holds the
// context, the back buffer and the held draw; the device's other families
// are in the gl_device_*.cpp files (gl_device_local.h lists them).
#include "gd/gl_device_local.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &alphaBits);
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
        r = createDepthStencilSurface(pp->backBufferWidth, pp->backBufferHeight, pp->autoDepthStencilFormat,
                                      &depthSurface);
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

GdResult GlDevice::getAdapterDisplayMode(GdDisplayMode *out)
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
bool glStripRect(const float v[4][4], float *x0, float *x1, float *y0, float *y1)
{
    *x0 = std::min(v[0][0], v[3][0]);
    *x1 = std::max(v[0][0], v[3][0]);
    *y0 = std::min(v[0][1], v[3][1]);
    *y1 = std::max(v[0][1], v[3][1]);
    auto at = [&](int i, float x, float y) { return v[i][0] == x && v[i][1] == y; };
    return *x0 < *x1 && *y0 < *y1 &&
           ((at(1, v[0][0], v[3][1]) && at(2, v[3][0], v[0][1])) ||
            (at(1, v[3][0], v[0][1]) && at(2, v[0][0], v[3][1])));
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
