// The OpenGL device under test: a 16 x 16 windowed device with a depth surface,
// the pixels read back, and the window's own picture beside it.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL2/SDL.h>

#include "gd/gl.h"
#include "gfx/gfx.h"
#include "tests/support/testkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

struct Rgba { uint8_t r, g, b, a; };

struct TlVertex { float x, y, z, rhw; uint32_t colour; float u, v; };

class GlTest : public ::testing::Test {
protected:
    GdDevice *dev = nullptr;
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;

    void SetUp() override
    {
        dev = gdGlCreate(nullptr);
        GdPresentParams pp{};
        pp.backBufferWidth = pp.backBufferHeight = 16;
        pp.backBufferFormat = GD_FMT_A8R8G8B8;
        pp.windowed = 1;
        pp.enableAutoDepthStencil = 1;
        pp.autoDepthStencilFormat = GD_FMT_D24S8;
        ASSERT_EQ(dev->createDevice(GD_DEVTYPE_HAL, nullptr, 0, &pp), GD_OK)
            << "no GL 3.3 context: run with SDL_VIDEODRIVER=offscreen";
        dev->setRenderState(GD_RS_ZENABLE, 0);
        dev->setRenderState(GD_RS_COLORWRITEENABLE, 15);
        dev->setRenderState(GD_RS_CULLMODE, GD_CULL_NONE);
        dev->setTextureStageState(1, GD_TSS_COLOROP, GD_TOP_DISABLE);
    }
    void TearDown() override { gdGlDestroy(dev); }

    Rgba at(uint32_t x, uint32_t y) const
    {
        const uint8_t *p = &px[((size_t)y * w + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    }
    void read() { ASSERT_EQ(dev->readPixels(nullptr, &px, &w, &h), GD_OK); }
    // The device again, windowed, with a size x size back buffer (and a
    // depth surface when asked).
    void resetSquare(uint32_t size, bool depth = false)
    {
        GdPresentParams pp{};
        pp.backBufferWidth = pp.backBufferHeight = size;
        pp.backBufferFormat = GD_FMT_A8R8G8B8;
        pp.windowed = 1;
        pp.enableAutoDepthStencil = depth ? 1 : 0;
        pp.autoDepthStencilFormat = depth ? GD_FMT_D24S8 : GD_FMT_UNKNOWN;
        ASSERT_EQ(dev->reset(&pp), GD_OK);
    }
    // A managed A8R8G8B8 texture whose texel (x, y) is texel(x, y).
    template <typename F>
    GdTexture *makeTexture(uint32_t tw, uint32_t th, F texel)
    {
        GdTexture *tex = nullptr;
        GdLockedRect lr;
        if (dev->createTexture(tw, th, 1, 0, GD_FMT_A8R8G8B8, GD_POOL_MANAGED, &tex) != GD_OK ||
            dev->lockRect(tex, 0, &lr, 0) != GD_OK) {
            ADD_FAILURE() << "no texture";
            gdRelease(tex);
            return nullptr;
        }
        for (uint32_t y = 0; y < th; y++)
            for (uint32_t x = 0; x < tw; x++)
                ((uint32_t *)((uint8_t *)lr.bits + y * lr.pitch))[x] = texel(x, y);
        dev->unlockRect(tex, 0);
        return tex;
    }
    // Stage 0 gives the vertex colour, alpha too, of screen-space vertices.
    void diffuseOnly()
    {
        dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_SELECTARG1);
        dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_DIFFUSE);
        dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_DIFFUSE);
        dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE);
    }
    // Stage 0 gives the texture times the vertex colour, alpha too.
    void textureTimesDiffuse()
    {
        dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_MODULATE);
        dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_TEXTURE);
        dev->setTextureStageState(0, GD_TSS_COLORARG2, GD_TA_DIFFUSE);
        dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_MODULATE);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_TEXTURE);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG2, GD_TA_DIFFUSE);
    }
    // Stage 0: colour texture x diffuse, alpha the diffuse's.
    void colourTimesDiffuse()
    {
        dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_MODULATE);
        dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_TEXTURE);
        dev->setTextureStageState(0, GD_TSS_COLORARG2, GD_TA_DIFFUSE);
        dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_DIFFUSE);
    }
    // Stage 0 smoothed both ways, with one addressing on both axes.
    void smoothed(uint32_t address)
    {
        dev->setTextureStageState(0, GD_TSS_MAGFILTER, GD_TEXF_LINEAR);
        dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_LINEAR);
        dev->setTextureStageState(0, GD_TSS_ADDRESSU, address);
        dev->setTextureStageState(0, GD_TSS_ADDRESSV, address);
    }
};

// The window's picture, top row first, as the present left it.  It is read
// from the back colour buffer after the swap, which relies on the offscreen
// driver keeping that buffer as it was drawn.
inline std::vector<uint8_t> windowPicture(int *ww, int *wh)
{
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), ww, wh);
    std::vector<uint8_t> up((size_t)*ww * *wh * 4), down(up.size());
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, *ww, *wh, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)read);
    size_t row = (size_t)*ww * 4;
    for (int y = 0; y < *wh; y++)
        memcpy(&down[y * row], &up[(*wh - 1 - y) * row], row);
    return down;
}

// Fills the window with one colour behind the device's back, so that a
// present that leaves part of it, or blends into it, shows.
inline void fillWindow(float r, float g, float b)
{
    GLint draw = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (GLuint)draw);
}
