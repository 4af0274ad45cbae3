// OpenGL device: textures, vertex and index buffers, render targets, depth
// and image surfaces, their locks and copies, the shaders, and pixels read
// back.
#include "gd/gl_device_local.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// ---------------------------------------------------------------------------
// Resources

GdResult GlDevice::createTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, GdFormat f, GdPool pool,
                                 GdTexture **out)
{
    *out = nullptr;
    // The format look-up doubles as the support test: a format GL cannot take is refused before
    // anything is allocated, with *out already null.
    GlFormat g;
    if (!w || !h || !glFormatOf(f, &g))
        return GD_ERR_INVALIDCALL;
    // A render target keeps no level bytes, so it can only be a GL object in the default pool.
    // Refusing compressed formats also lets updateTexture write to a render target with plain
    // glTexSubImage2D.
    if ((usage & GD_USAGE_RENDERTARGET) && (pool != GD_POOL_DEFAULT || g.compressed))
        return GD_ERR_INVALIDCALL;
    forgetTextureBindings();
    GlTexture *t = new GlTexture;
    // Render targets live on the GPU only; every other texture keeps its
    // level bytes for locking.
    bool cpu = !(usage & GD_USAGE_RENDERTARGET);
    gdTextureDescribe(t, w, h, levels, usage, f, pool, cpu);
    // The count is read back from the texture, because the loop below indexes t->mem and later
    // level checks compare against t->levels.
    levels = t->levels;
    // A system memory texture gets no GL object. Its tex stays 0, which makes upload stop early;
    // it serves as bytes to lock and as a source for updateTexture.
    if (pool != GD_POOL_SYSTEMMEM) {
        glGenTextures(1, &t->tex);
        bindTexture(GL_TEXTURE_2D, t->tex);
        // GL otherwise expects a chain down to 1x1 and treats a shorter one as incomplete under a
        // mipmap filter. Three levels give a maximum of 2.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, (GLint)levels - 1);
        // Formats without alpha may hold anything in the spare bits, so sampling is made to read
        // alpha as one. readPixels does the same on the CPU by writing 255.
        if (g.opaque)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        // Each side halves and stops at 1, since the shorter side runs out first: 8x2 goes 8x2,
        // 4x1, 2x1, 1x1.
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

// Sends one whole level from the CPU bytes to GL. Unlocks and updateTexture end here, so the
// records that depend on the old pixels are reset here too, ahead of the early return, which means
// a texture without a GL object is also marked unlocked.
void GlDevice::upload(GlTexture *t, uint32_t level)
{
    beforeWriting(t->tex);
    unit0Rebound();
    t->locked = false;
    t->opacity.count = 0;
    // clear() skips a clear when cleared_ already names the same texture, level and colour. Were
    // the entry left standing, a later clear to that colour would be dropped and the uploaded
    // pixels would stay.
    if (t->tex == cleared_.tex)
        cleared_.tex = 0;
    GlFormat g;
    // Besides system memory textures this stops render target textures, whose mem is empty.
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

// Makes the CPU copy, zeroed, and GL storage of the same length without contents. Callers write to
// the CPU copy through lockBuffer, and unlockBuffer carries the bytes over. The new buffer is left
// bound to target.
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
    // The index buffer binding belongs to the bound vertex array object, so the device's own must
    // be bound before glNewBuffer binds to that target. The GL_ARRAY_BUFFER binding is not part of
    // that object, so createVertexBuffer has no such step.
    glBindVertexArray(vao_);
    GlBuffer *b = glNewBuffer(length, usage, pool, GL_ELEMENT_ARRAY_BUFFER);
    b->format = f;
    // unlockBuffer picks its GL target from this flag.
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
    // There is only level 0; without this limit a mipmap filter would find the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // The storage is RGBA with eight bits per channel whatever f is; f is only kept in the
    // surface. fetch and store use this same BGRA transfer layout, one 32-bit A8R8G8B8 word per
    // pixel.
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
    // Every accepted depth format gets the same storage, 24 bits of depth and 8 of stencil, so a
    // stencil part exists even if f names none.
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
    // These bytes are the whole surface; no GL object is made. fetch and store find mem filled and
    // work by memcpy.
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
    // The surface stands for a level of the texture. fetch, store and unlockSurface test
    // s->texture and use s->level to reach the right pixels.
    gdSurfaceOfLevel(s, t, level);
    *out = s;
    return GD_OK;
}

GdResult GlDevice::lockRect(GdTexture *t, uint32_t level, GdLockedRect *out, uint32_t flags)
{
    // Render target textures have no CPU bytes to hand out.
    if (!t || (t->usage & GD_USAGE_RENDERTARGET))
        return GD_ERR_INVALIDCALL;
    GdResult r = GdMemDevice::lockRect(t, level, out, flags);
    // The mark is set only when the base accepted the lock, and upload takes it off again.
    if (!gdFailed(r))
        ((GlTexture *)t)->locked = true;
    return r;
}

GdResult GlDevice::unlockRect(GdTexture *t, uint32_t level)
{
    if (!t || level >= t->levels)
        return GD_ERR_INVALIDCALL;
    // The whole level is sent whatever flags the lock was given, so a read-only lock costs an
    // upload too.
    upload((GlTexture *)t, level);
    return GD_OK;
}

// Pixels of a rectangle of any colour surface as A8R8G8B8 memory rows.
bool GlDevice::fetch(GdSurface *s, const GdRect &r, std::vector<uint8_t> *bgra)
{
    // A held draw may not have reached the back buffer's own texture yet, so it has to be made
    // before its pixels are read.
    if (s == backBuffer)
        redrawHeldDraw();
    // Reading changes the framebuffer bindings. The mark keeps the next prepareDraw from taking
    // its shortcut past applyRaster, which binds the targets again.
    dirty_ = true;
    uint32_t w = (uint32_t)(r.right - r.left), h = (uint32_t)(r.bottom - r.top);
    bgra->resize((size_t)w * h * 4);
    std::vector<uint8_t> *mem = gdSurfaceBytes(s);
    // Surfaces with CPU bytes are read from those without touching GL. Only four-byte pixels are
    // handled: in a surface 64 wide, a rectangle at left 2, top 1 starts at byte (1 * 64 + 2) * 4
    // = 264.
    if (mem && !mem->empty()) {
        if (gdFormatBytes(s->format) != 4)
            return false;
        for (uint32_t y = 0; y < h; y++)
            memcpy(bgra->data() + (size_t)y * w * 4, mem->data() + ((size_t)(r.top + y) * s->width + r.left) * 4,
                   (size_t)w * 4);
        return true;
    }
    GLuint tex = colourTexture(s);
    if (!tex)
        return false;
    bindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
    attachTexture(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, s->texture ? (GLint)s->level : 0);
    // Rows come out in the order they are stored, with no flip, because the targets keep row 0
    // first.
    glReadPixels(r.left, r.top, (GLsizei)w, (GLsizei)h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bgra->data());
    // GL_FRAMEBUFFER sets both the read and the draw binding, so the device's framebuffer is
    // current again, and target_ must say so.
    bindFramebuffer(GL_FRAMEBUFFER, fbo_);
    target_.fboBound = true;
    return true;
}

// The counterpart of fetch: writes tightly packed BGRA rows at p. A texture level can live both in
// CPU bytes and in GL, and both are written so that a later lock and a later draw see the same
// pixels. The caller checks that the rectangle fits.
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
    // As in upload, the texture no longer holds a single clear colour, so a repeated clear must
    // not be skipped.
    if (tex == cleared_.tex)
        cleared_.tex = 0;
    if (tex) {
        bindTexture(GL_TEXTURE_2D, tex);
        glTexSubImage2D(GL_TEXTURE_2D, s->texture ? (GLint)s->level : 0, p.x, p.y, (GLsizei)w, (GLsizei)h, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, bgra);
    }
    // True if the pixels had at least one place to go, either the GL texture or the CPU bytes.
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
        // lockSurface turned lockable off for a read-only lock; the pixels are then unchanged and
        // need no write back. The flag is set to true again below.
        if (s->lockable)
            store(s, GdPoint{0, 0}, s->width, s->height, s->mem.data());
        // The bytes must go: lockSurface and fetch take a filled mem as the surface's pixels, and
        // would return this old copy in place of what later draws leave in the texture.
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
        // A size of 0 means up to the end: length 1000 and offset 200 give 800 bytes. One range is
        // kept per buffer, the one from the latest lock.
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
    // Bound first for the same reason as in createIndexBuffer: an index buffer binding would
    // otherwise land in whichever vertex array object is current.
    glBindVertexArray(vao_);
    glBindBuffer(target, g->buf);
    // Only the locked range travels, from the same offset in the CPU copy.
    glBufferSubData(target, g->lockOffset, g->lockSize, b->mem.data() + g->lockOffset);
    return GD_OK;
}

GdResult GlDevice::copyRects(GdSurface *src, const GdRect *rects, uint32_t n, GdSurface *dst, const GdPoint *points)
{
    // Pixels are copied as they are, without conversion, so the two formats need only agree in
    // bytes per pixel.
    if (!src || !dst || gdIsDepthFormat(src->format) || gdFormatBytes(src->format) != gdFormatBytes(dst->format))
        return GD_ERR_INVALIDCALL;
    GdRect whole = {0, 0, (int32_t)src->width, (int32_t)src->height};
    // Without rectangles the whole source is copied, and the n passed in is ignored.
    if (!rects) {
        rects = &whole;
        n = 1;
    }
    // Each rectangle is read completely into px before any of it is written, so source and
    // destination may overlap on one surface.
    std::vector<uint8_t> px;
    for (uint32_t i = 0; i < n; i++) {
        GdRect r = rects[i];
        // Without points each rectangle keeps its position in the destination.
        GdPoint p = points ? points[i] : GdPoint{r.left, r.top};
        uint32_t w = (uint32_t)(r.right - r.left), h = (uint32_t)(r.bottom - r.top);
        // Right and bottom are exclusive, so they may equal the size. The check runs per
        // rectangle: when a later one fails, the earlier ones have already been copied.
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
    // Copies the levels both sides have, with the source read from its CPU bytes: five source
    // levels into a texture of three copy three.
    for (uint32_t l = 0; l < src->mem.size() && l < dst->levels; l++) {
        if (l < dst->mem.size()) {
            dst->mem[l] = src->mem[l];
            // A destination with its own level bytes gets them replaced first, because upload
            // sends from there.
            upload((GlTexture *)dst, l);
        } else if (((GlTexture *)dst)->tex) {
            // The texture was made with a known format; the braces only
            // quiet the compiler, which cannot see that here.
            GlFormat g{};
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
    // An empty rectangle is refused too: it has no pixel to sample, and sh - 1 below would wrap
    // around.
    if (r.left < 0 || r.top < 0 || r.right > (int32_t)src->width || r.bottom > (int32_t)src->height ||
        r.right <= r.left || r.bottom <= r.top)
        return GD_ERR_INVALIDCALL;
    std::vector<uint8_t> in, out((size_t)dst->width * dst->height * 4);
    if (!fetch(src, r, &in))
        return GD_ERR_INVALIDCALL;
    uint32_t sw = (uint32_t)(r.right - r.left), sh = (uint32_t)(r.bottom - r.top);
    // Bilinear, sample centres aligned.
    for (uint32_t y = 0; y < dst->height; y++) {
        // Maps the centre of a destination row to a source row. Four rows into two give 0.5 and
        // 2.5, so each result averages two rows. Two into four give -0.25 for the first and 1.25
        // for the last, which the clamp brings to 0 and 1.
        float fy = std::clamp(((float)y + 0.5f) * (float)sh / (float)dst->height - 0.5f, 0.0f, (float)sh - 1);
        // On the last source row y1 stays at y0, so nothing is read past the end.
        uint32_t y0 = (uint32_t)fy, y1 = std::min(y0 + 1, sh - 1);
        float ty = fy - (float)y0;
        for (uint32_t x = 0; x < dst->width; x++) {
            float fx = std::clamp(((float)x + 0.5f) * (float)sw / (float)dst->width - 0.5f, 0.0f, (float)sw - 1);
            uint32_t x0 = (uint32_t)fx, x1 = std::min(x0 + 1, sw - 1);
            float tx = fx - (float)x0;
            for (int c = 0; c < 4; c++) {
                auto at = [&](uint32_t xx, uint32_t yy) { return (float)in[((size_t)yy * sw + xx) * 4 + c]; };
                // Blends the two rows across by tx, then the results down by ty. The weights add
                // up to one, so v stays within 0 to 255 and the 0.5 added below rounds to nearest
                // without overflowing the byte.
                float v = (at(x0, y0) * (1 - tx) + at(x1, y0) * tx) * (1 - ty) +
                          (at(x0, y1) * (1 - tx) + at(x1, y1) * tx) * ty;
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
    // Unknown text is refused before the base is called, so no handle is made for a shader this
    // device cannot draw.
    if (!fixed && !glIsLookupShaderText(text))
        return GD_ERR_INVALIDCALL;
    GdResult r = GdMemDevice::createPixelShader(text, handle);
    if (gdFailed(r))
        return r;
    // The handle decides how later draws treat the shader. For the look-up a single handle is
    // remembered, the latest one made, which prepareDraw compares with the current pixel shader.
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
    // Results are not checked here because the base has already accepted the same text and
    // declaration.
    vsParse(text, length, &p, &err);
    vsDeclInputs(decl, 64, &vs.inputs, strides);
    vs.glsl = vsToGlsl(p);
    vs.alphaKnown = vsDiffuseAlphaForm(p, &vs.alpha);
    vertexShaders_.resize(*handle - GD_VS_HANDLE_BASE + 1);
    // Slots follow the handle's distance from the base value: the handle GD_VS_HANDLE_BASE + 4
    // uses slot 4.
    vertexShaders_[*handle - GD_VS_HANDLE_BASE] = std::move(vs);
    return GD_OK;
}

GdResult GlDevice::deleteVertexShader(uint32_t handle)
{
    GdResult r = GdMemDevice::deleteVertexShader(handle);
    // The subtraction is unsigned, so a handle below the base value wraps to a huge number and
    // fails the size test. The slot is emptied but not removed, since removing it would shift the
    // slots of the later handles.
    if (!gdFailed(r) && handle - GD_VS_HANDLE_BASE < vertexShaders_.size())
        vertexShaders_[handle - GD_VS_HANDLE_BASE] = VertexShader{};
    return r;
}

GdResult GlDevice::readPixels(GdSurface *s, std::vector<uint8_t> *rgba, uint32_t *w, uint32_t *h)
{
    if (!s)
        s = backBuffer;
    // Tested again because there may be no back buffer either.
    if (!s || gdIsDepthFormat(s->format))
        return GD_ERR_INVALIDCALL;
    std::vector<uint8_t> bgra;
    if (!fetch(s, GdRect{0, 0, (int32_t)s->width, (int32_t)s->height}, &bgra))
        return GD_ERR_INVALIDCALL;
    GlFormat g{};
    glFormatOf(s->format, &g);
    rgba->resize(bgra.size());
    // Swaps blue and red: the bytes 10 20 30 40 become 30 20 10 40, or 30 20 10 255 for a format
    // without alpha. The sizes are written only after this, so a failed call leaves *w and *h
    // alone.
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
