// OpenGL device: clearing, and the GL state a draw applies: vertex
// attributes, the raster states, the stages' textures and samplers and the
// program.
#include "gd/gl_device_local.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
bool glAlphaTestPasses(uint32_t func, uint32_t ref, uint32_t a8)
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
        glUniform4f(p.uFogColor, (float)((fc >> 16) & 255) / 255.0f, (float)((fc >> 8) & 255) / 255.0f,
                    (float)(fc & 255) / 255.0f, 1);
        glUniform2f(p.uFogRange, start, end);
    }
    if ((fvf & GD_FVF_POSITION_MASK) == GD_FVF_XYZ) {
        GdMatrix wv, wvp;
        auto mul = [](GdMatrix *o, const GdMatrix &a, const GdMatrix &b) {
            for (int i = 0; i < 4; i++)
                for (int j = 0; j < 4; j++)
                    o->m[i][j] =
                        a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
        };
        mul(&wv, world, view);
        mul(&wvp, wv, projection);
        glUniformMatrix4fv(p.uWorldViewProj, 1, GL_FALSE, &wvp.m[0][0]);
        glUniformMatrix4fv(p.uWorldView, 1, GL_FALSE, &wv.m[0][0]);
    }
    glBindVertexArray(vao_);
    return true;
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
        static const GLenum ops[6] = {GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT,
                                      GL_MIN,      GL_MAX};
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
