// OpenGL device: the colour target and the depth surface bound through the
// device's framebuffer, and the depth surface's held clear and rectangles.
#include "gd/gl_device_local.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
