// Pictures drawn through the OpenGL device and read back.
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

namespace {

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

TEST_F(GlTest, ClearReadsBackExactly)
{
    dev->clear(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER, 0xFF0A141E, 1.0f, 0);
    read();
    ASSERT_EQ(w, 16u);
    for (uint32_t i = 0; i < w * h; i++)
        ASSERT_EQ(memcmp(&px[i * 4], "\x0a\x14\x1e\xff", 4), 0) << i;
}

// A quad from (-0.5, -0.5) to (7.5, 7.5) with point sampling maps each
// texel to exactly one pixel, row 0 on top.
TEST_F(GlTest, TexelToPixelMapping)
{
    GdTexture *tex = makeTexture(8, 8, [](uint32_t x, uint32_t y) {
        return 0xFF000000u | (x * 32) << 16 | (y * 32) << 8 | (x + y) * 8;
    });
    ASSERT_TRUE(tex);
    dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    dev->setTexture(0, tex);
    colourTimesDiffuse();
    dev->setTextureStageState(0, GD_TSS_MAGFILTER, GD_TEXF_POINT);
    dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_POINT);
    TlVertex q[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFFFFFF, 0, 0}, {7.5f, -0.5f, 0, 1, 0xFFFFFFFF, 1, 0},
                     {-0.5f, 7.5f, 0, 1, 0xFFFFFFFF, 0, 1}, {7.5f, 7.5f, 0, 1, 0xFFFFFFFF, 1, 1}};
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
    read();
    int wrong = 0;
    for (uint32_t y = 0; y < 8; y++)
        for (uint32_t x = 0; x < 8; x++) {
            Rgba c = at(x, y);
            wrong += c.r != x * 32 || c.g != y * 32 || c.b != (x + y) * 8;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(at(8, 3).r, 0) << "nothing past the quad";
    EXPECT_EQ(at(3, 8).g, 0);
    dev->setTexture(0, nullptr);
    gdRelease(tex);
}

// Transformed vertices: clip y up is the top of the picture; culling
// follows the device's winding rules.
TEST_F(GlTest, OrientationAndCulling)
{
    GdMatrix id{};
    for (int i = 0; i < 4; i++)
        id.m[i][i] = 1;
    dev->setTransform(GD_TS_WORLD, &id);
    dev->setTransform(GD_TS_VIEW, &id);
    dev->setTransform(GD_TS_PROJECTION, &id);
    dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_DIFFUSE);
    dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_DIFFUSE);
    // Top-left corner, clockwise on the screen.
    struct { float x, y, z; uint32_t c; } tri[3] = {
        {-1, 1, 0.5f, 0xFFFF0000}, {0, 1, 0.5f, 0xFFFF0000}, {-1, 0, 0.5f, 0xFFFF0000}};
    struct { uint32_t cull; bool drawn; } cases[] = {
        {GD_CULL_NONE, true}, {GD_CULL_CCW, true}, {GD_CULL_CW, false}};
    for (const auto &c : cases) {
        dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        dev->setRenderState(GD_RS_CULLMODE, c.cull);
        dev->setVertexShader(GD_FVF_XYZ | GD_FVF_DIFFUSE);
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLELIST, 1, tri, sizeof tri[0]), GD_OK);
        read();
        EXPECT_EQ(at(1, 1).r, c.drawn ? 255 : 0) << c.cull;
        EXPECT_EQ(at(14, 14).r, 0) << c.cull;
        EXPECT_EQ(at(1, 14).r, 0) << c.cull << ": the bottom stays empty";
    }
}

TEST_F(GlTest, AlphaTestAndBlend)
{
    dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_DIFFUSE);
    dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_DIFFUSE);
    dev->setRenderState(GD_RS_ALPHABLENDENABLE, 1);
    dev->setRenderState(GD_RS_SRCBLEND, GD_BLEND_SRCALPHA);
    dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_INVSRCALPHA);
    dev->setRenderState(GD_RS_ALPHATESTENABLE, 1);
    dev->setRenderState(GD_RS_ALPHAFUNC, GD_CMP_GREATEREQUAL);
    dev->setRenderState(GD_RS_ALPHAREF, 0x80);
    struct { float x, y, z, rhw; uint32_t c; } a[4], b[4];
    float xs[2] = {-0.5f, 7.5f};
    for (int i = 0; i < 4; i++) {
        a[i] = {xs[i & 1], i < 2 ? -0.5f : 15.5f, 0, 1, 0x80FFFFFF};          // left half: passes, blends half
        b[i] = {xs[i & 1] + 8, i < 2 ? -0.5f : 15.5f, 0, 1, 0x7FFFFFFF};      // right half: alpha 127 < 128
    }
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE);
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, a, sizeof a[0]);
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, b, sizeof b[0]);
    read();
    EXPECT_NEAR(at(3, 3).r, 128, 1);
    EXPECT_EQ(at(12, 3).r, 0);
}

// The depth surface is attached only while draws test depth or stencil, so
// a clear made while it is away must still be what the next depth or
// stencil test sees, and a stencil test left on after the clear (always
// passing, writing zeros) must start to count once other values are in.
TEST_F(GlTest, DepthAndStencilSurviveTheDetachedStretches)
{
    struct { float x, y, z, rhw; uint32_t c; } q[4];
    auto rect = [&](float x0, float x1, float z, uint32_t c) {
        float xs[2] = {x0 - 0.5f, x1 - 0.5f};
        for (int i = 0; i < 4; i++)
            q[i] = {xs[i & 1], i < 2 ? -0.5f : 15.5f, z, 1, c};
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
    };
    dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_DIFFUSE);
    dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_DIFFUSE);
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE);
    dev->setRenderState(GD_RS_ZFUNC, GD_CMP_LESSEQUAL);
    dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
    dev->setRenderState(GD_RS_STENCILFUNC, GD_CMP_ALWAYS);
    dev->setRenderState(GD_RS_STENCILPASS, GD_STENCILOP_ZERO);
    dev->setRenderState(GD_RS_STENCILWRITEMASK, 0xFF);
    dev->setRenderState(GD_RS_STENCILMASK, 0xFF);
    for (uint32_t zOnAtClear : {0u, 1u}) {
        SCOPED_TRACE(zOnAtClear);
        dev->setRenderState(GD_RS_ZENABLE, zOnAtClear);
        dev->setRenderState(GD_RS_STENCILENABLE, 1);   // on through the clear, as the engine leaves it
        dev->clear(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER | GD_CLEAR_STENCIL, 0xFF000000, 0.5f, 0);
        dev->setRenderState(GD_RS_ZENABLE, 0);
        rect(0, 16, 0.9f, 0xFF000010);   // no depth test: drawn everywhere, depth kept at 0.5
        dev->setRenderState(GD_RS_ZENABLE, 1);
        rect(0, 8, 0.7f, 0xFFFF0000);    // behind the cleared depth: hidden
        rect(8, 16, 0.3f, 0xFF00FF00);   // in front: drawn
        read();
        EXPECT_EQ(at(3, 3).r, 0);
        EXPECT_EQ(at(3, 3).b, 0x10);
        EXPECT_EQ(at(12, 3).g, 255);

        // Stencil: 1 on the left half, then the always-zero test clears
        // column 2, and only stencil 1 takes the last colour.
        dev->setRenderState(GD_RS_ZENABLE, 0);
        dev->setRenderState(GD_RS_STENCILPASS, GD_STENCILOP_REPLACE);
        dev->setRenderState(GD_RS_STENCILREF, 1);
        rect(0, 8, 0, 0xFF000000);
        dev->setRenderState(GD_RS_STENCILPASS, GD_STENCILOP_ZERO);
        rect(2, 3, 0, 0xFF000000);
        dev->setRenderState(GD_RS_STENCILFUNC, GD_CMP_EQUAL);
        dev->setRenderState(GD_RS_STENCILPASS, GD_STENCILOP_KEEP);
        rect(0, 16, 0, 0xFF0000FF);
        read();
        EXPECT_EQ(at(1, 3).b, 255);
        EXPECT_EQ(at(2, 3).b, 0) << "the zero-writing test counted once stencil held other values";
        EXPECT_EQ(at(12, 3).b, 0);
        dev->setRenderState(GD_RS_STENCILFUNC, GD_CMP_ALWAYS);
        dev->setRenderState(GD_RS_STENCILPASS, GD_STENCILOP_ZERO);
    }

    // A held clear first used with a smaller colour target still clears the
    // whole surface: the full target then finds it everywhere.
    dev->setRenderState(GD_RS_STENCILENABLE, 0);
    dev->setRenderState(GD_RS_ZENABLE, 1);
    dev->setRenderState(GD_RS_ZWRITEENABLE, 0);
    dev->setRenderState(GD_RS_ZFUNC, GD_CMP_LESS);
    dev->clear(GD_CLEAR_ZBUFFER, 0, 0.0f, 0);
    rect(0, 16, 0.5f, 0xFF000000);   // runs the clear to 0 over the whole surface
    GdSurface *full = nullptr, *ds = nullptr, *small = nullptr;
    GdTexture *smallTex = nullptr;
    ASSERT_EQ(dev->getRenderTarget(&full), GD_OK);
    ASSERT_EQ(dev->getDepthStencilSurface(&ds), GD_OK);
    ASSERT_EQ(dev->createTexture(8, 8, 1, GD_USAGE_RENDERTARGET, GD_FMT_A8R8G8B8, GD_POOL_DEFAULT, &smallTex), GD_OK);
    ASSERT_EQ(dev->getSurfaceLevel(smallTex, 0, &small), GD_OK);
    dev->clear(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);   // held
    ASSERT_EQ(dev->setRenderTarget(small, ds), GD_OK);
    rect(0, 8, 0.5f, 0xFFFFFFFF);    // the first depth draw runs the held clear
    ASSERT_EQ(dev->setRenderTarget(full, ds), GD_OK);
    rect(0, 16, 0.5f, 0xFF00FF00);
    read();
    EXPECT_EQ(at(3, 3).g, 255);
    EXPECT_EQ(at(12, 3).g, 255) << "the clear reached past the small target";
    EXPECT_EQ(at(3, 12).g, 255);
    gdRelease(small);
    gdRelease(smallTex);
    gdRelease(ds);
    gdRelease(full);
}

// Depth tests that pass every fragment and write nothing run without the
// depth surface ("always", and "less or equal" while the surface holds only
// a clear to 1); the surface keeps what it holds for the tests that follow.
TEST_F(GlTest, InertDepthTestsLeaveTheSurfaceDetached)
{
    struct { float x, y, z, rhw; uint32_t c; } q[4];
    auto rect = [&](float z, uint32_t c) {
        for (int i = 0; i < 4; i++)
            q[i] = {(i & 1) ? 15.5f : -0.5f, i < 2 ? -0.5f : 15.5f, z, 1, c};
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
    };
    diffuseOnly();
    dev->setRenderState(GD_RS_ZENABLE, 1);
    struct Case {
        float clearZ;
        uint32_t func;
        float z;
        bool attached;
        uint8_t red;   // drawn or not
    } cases[] = {
        {1.0f, GD_CMP_LESSEQUAL, 1.0f, false, 255}, {1.0f, GD_CMP_LESSEQUAL, 0.2f, false, 255},
        {0.5f, GD_CMP_LESSEQUAL, 0.7f, true, 0},    {0.5f, GD_CMP_LESSEQUAL, 0.3f, true, 255},
        {1.0f, GD_CMP_LESS, 1.0f, true, 0},         {0.5f, GD_CMP_ALWAYS, 0.9f, false, 255},
        {0.0f, GD_CMP_GREATEREQUAL, 0.0f, false, 255}, {1.0f, GD_CMP_NEVER, 0.5f, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.clearZ << " " << c.func << " " << c.z);
        dev->clear(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER, 0xFF000000, c.clearZ, 0);
        dev->setRenderState(GD_RS_ZWRITEENABLE, 0);
        dev->setRenderState(GD_RS_ZFUNC, c.func);
        uint32_t before = gdGlStats(dev).depthDraws;
        rect(c.z, 0xFFFF0000);
        EXPECT_EQ(gdGlStats(dev).depthDraws - before, c.attached ? 1u : 0u);
        read();
        EXPECT_EQ(at(0, 0).r, c.red);
        EXPECT_EQ(at(15, 15).r, c.red);
        // The cleared depth is still there for a test that needs it.
        dev->setRenderState(GD_RS_ZFUNC, GD_CMP_LESS);
        rect(c.clearZ - 0.01f, 0xFF00FF00);
        rect(c.clearZ + 0.01f, 0xFF0000FF);
        read();
        EXPECT_EQ(at(7, 7).g, c.clearZ > 0.0f ? 255 : 0);
        EXPECT_EQ(at(7, 7).b, 0);
    }
    // A test that writes depth keeps the surface attached.
    dev->clear(GD_CLEAR_ZBUFFER, 0, 1.0f, 0);
    dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
    dev->setRenderState(GD_RS_ZFUNC, GD_CMP_ALWAYS);
    uint32_t before = gdGlStats(dev).depthDraws;
    rect(0.4f, 0xFFFFFFFF);
    EXPECT_EQ(gdGlStats(dev).depthDraws - before, 1u);
}

// Switching targets and presenting with depth testing on leave a held
// depth clear held (carrying it out fills the whole surface); the first
// draw that tests depth carries it out and sees it.
TEST_F(GlTest, TargetSwitchesLeaveTheHeldDepthClearHeld)
{
    GdSurface *back = nullptr, *depthSurface = nullptr, *other = nullptr;
    ASSERT_EQ(dev->getRenderTarget(&back), GD_OK);
    ASSERT_EQ(dev->getDepthStencilSurface(&depthSurface), GD_OK);
    ASSERT_EQ(dev->createRenderTarget(16, 16, GD_FMT_A8R8G8B8, false, &other), GD_OK);
    diffuseOnly();
    dev->setRenderState(GD_RS_ZENABLE, 1);
    dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
    dev->setRenderState(GD_RS_ZFUNC, GD_CMP_LESS);
    dev->clear(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER, 0xFF000000, 0.5f, 0);
    uint32_t before = gdGlStats(dev).heldClears;
    dev->setRenderTarget(other, depthSurface);
    dev->setRenderTarget(back, depthSurface);
    dev->present();
    EXPECT_EQ(gdGlStats(dev).heldClears, before);
    struct { float x, y, z, rhw; uint32_t c; } q[4];
    auto rect = [&](float z, uint32_t c) {
        for (int i = 0; i < 4; i++)
            q[i] = {(i & 1) ? 15.5f : -0.5f, i < 2 ? -0.5f : 15.5f, z, 1, c};
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
    };
    // Red behind the cleared depth stays hidden: the clear was carried
    // out (a surface left at 1.0, or no depth test, would show it).
    rect(0.6f, 0xFFFF0000u);
    EXPECT_EQ(gdGlStats(dev).heldClears, before + 1);
    read();
    EXPECT_EQ(at(8, 8).r, 0);
    EXPECT_EQ(at(8, 8).g, 0);
    // Green in front of it shows (a surface left at zero would hide it).
    rect(0.4f, 0xFF00FF00u);
    EXPECT_EQ(gdGlStats(dev).heldClears, before + 1);
    read();
    EXPECT_EQ(at(8, 8).r, 0);
    EXPECT_EQ(at(8, 8).g, 255);
    gdRelease(other);
    gdRelease(depthSurface);
    gdRelease(back);
}

// A frame as the engine makes it: a target of the depth surface's size,
// cleared and drawn with a depth test, then the back buffer's one draw
// over all of it (made straight into the window) and the present.  The
// targets are bound for the draws and clears that go into them and the
// held depth clear runs in place: a steady frame binds the device's
// framebuffer and the window's and attaches nothing.  Into a target
// smaller than the depth surface, the held clear runs on the surface alone
// and clears it beyond the target too.
TEST_F(GlTest, FramesBindTheirTargetsOnceAndHeldClearsCoverTheSurface)
{
    ASSERT_NO_FATAL_FAILURE(resetSquare(64, true));   // the window's size: its draw goes straight there
    GdSurface *back = nullptr, *depthSurface = nullptr, *frame = nullptr, *small = nullptr;
    ASSERT_EQ(dev->getRenderTarget(&back), GD_OK);
    ASSERT_EQ(dev->getDepthStencilSurface(&depthSurface), GD_OK);
    ASSERT_EQ(dev->createRenderTarget(64, 64, GD_FMT_A8R8G8B8, false, &frame), GD_OK);
    ASSERT_EQ(dev->createRenderTarget(32, 32, GD_FMT_A8R8G8B8, false, &small), GD_OK);
    diffuseOnly();
    dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
    dev->setRenderState(GD_RS_ZFUNC, GD_CMP_LESS);   // a test no held rectangle passes
    struct { float x, y, z, rhw; uint32_t c; } q[4];
    auto rect = [&](float size, float z, uint32_t c) {
        for (int i = 0; i < 4; i++)
            q[i] = {(i & 1) ? size - 0.5f : -0.5f, i < 2 ? -0.5f : size - 0.5f, z, 1, c};
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
    };
    auto frameOnce = [&] {
        dev->setRenderTarget(frame, depthSurface);
        dev->clear(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        dev->setRenderState(GD_RS_ZENABLE, 1);
        rect(64, 0.5f, 0xFFFF0000u);
        dev->setRenderTarget(back, depthSurface);
        dev->setRenderState(GD_RS_ZENABLE, 0);
        rect(64, 0, 0xFF0000FFu);
        dev->present();
    };
    frameOnce();
    GdGlStats before = gdGlStats(dev);
    frameOnce();
    GdGlStats after = gdGlStats(dev);
    EXPECT_EQ(after.framebufferBinds - before.framebufferBinds, 2u);
    EXPECT_EQ(after.attachments - before.attachments, 0u);
    EXPECT_EQ(after.heldClears - before.heldClears, 1u);
    EXPECT_EQ(after.windowDraws - before.windowDraws, 1u);

    // The surface at 0.2 all over, cleared to the far end while attached,
    // then first needed by a draw into the small target: beyond the small
    // target it holds the far end, so green at 0.5 shows there.
    dev->setRenderTarget(back, depthSurface);
    dev->setRenderState(GD_RS_ZENABLE, 1);
    dev->setRenderState(GD_RS_ZFUNC, GD_CMP_ALWAYS);
    rect(64, 0.2f, 0xFFFF0000u);
    dev->clear(GD_CLEAR_ZBUFFER, 0, 1.0f, 0);
    dev->setRenderTarget(small, depthSurface);
    dev->setRenderState(GD_RS_ZFUNC, GD_CMP_LESS);
    rect(32, 0.6f, 0xFFFFFFFFu);
    dev->setRenderTarget(back, depthSurface);
    rect(64, 0.5f, 0xFF00FF00u);
    read();
    EXPECT_EQ(at(48, 48).r, 0);
    EXPECT_EQ(at(48, 48).g, 255);
    EXPECT_EQ(at(16, 16).g, 255);   // and in front of the small target's 0.6
    gdRelease(small);
    gdRelease(frame);
    gdRelease(depthSurface);
    gdRelease(back);
}

// Screen rectangles at one depth, tested "less or equal" and written while
// the surface holds only its far clear, leave the surface detached; their
// depth is written when a later draw needs it, and that draw sees it.  An
// alpha-tested rectangle inside a held one at its own depth needs no
// surface either.
TEST_F(GlTest, ScreenRectanglesHoldTheirDepthUntilATestReadsIt)
{
    struct { float x, y, z, rhw; uint32_t c; float u, v; } q[4];
    auto rect = [&](float x0, float x1, float z, uint32_t c, float y0 = -0.5f, float y1 = 15.5f) {
        for (int i = 0; i < 4; i++)
            q[i] = {(i & 1) ? x1 : x0, i < 2 ? y0 : y1, z, 1, c, (i & 1) ? 1.0f : 0.0f, 0};
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
    };
    GdTexture *tex = nullptr;   // a green texel and a see-through one
    ASSERT_EQ(dev->createTexture(2, 1, 1, 0, GD_FMT_A8R8G8B8, GD_POOL_MANAGED, &tex), GD_OK);
    GdLockedRect lr;
    ASSERT_EQ(dev->lockRect(tex, 0, &lr, 0), GD_OK);
    ((uint32_t *)lr.bits)[0] = 0xFF00FF00;
    ((uint32_t *)lr.bits)[1] = 0x0000FF00;
    dev->unlockRect(tex, 0);
    textureTimesDiffuse();
    dev->setTextureStageState(0, GD_TSS_MAGFILTER, GD_TEXF_POINT);
    dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_POINT);
    dev->setTextureStageState(0, GD_TSS_ADDRESSU, GD_TADDRESS_CLAMP);
    dev->setTextureStageState(0, GD_TSS_ADDRESSV, GD_TADDRESS_CLAMP);
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    dev->setRenderState(GD_RS_ZENABLE, 1);
    dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
    dev->setRenderState(GD_RS_ZFUNC, GD_CMP_LESSEQUAL);
    dev->setRenderState(GD_RS_ALPHATESTENABLE, 1);
    dev->setRenderState(GD_RS_ALPHAFUNC, GD_CMP_NOTEQUAL);
    dev->setRenderState(GD_RS_ALPHAREF, 0);
    struct Case {
        float rightOfFirst;   // the held rectangle's right edge
        float second;         // the depth of the full rectangle drawn after it
        uint8_t leftBlue, rightBlue;
        uint32_t attached, written;
    } cases[] = {
        {15.5f, 0.7f, 0, 0, 1, 1},       // behind the held one everywhere
        {7.5f, 0.7f, 0, 255, 1, 1},      // and beside it
        {15.5f, 0.3f, 255, 255, 0, 0},   // in front: held too
        {15.5f, 0.5f, 255, 255, 0, 0},   // at its depth: "or equal" passes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rightOfFirst << " " << c.second);
        dev->clear(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        GdGlStats before = gdGlStats(dev);
        dev->setTexture(0, nullptr);
        rect(-0.5f, c.rightOfFirst, 0.5f, 0xFFFF0000);
        rect(-0.5f, 15.5f, c.second, 0xFF0000FF);
        read();
        EXPECT_EQ(at(0, 0).b, c.leftBlue);
        EXPECT_EQ(at(15, 15).b, c.rightBlue);
        EXPECT_EQ(gdGlStats(dev).depthDraws - before.depthDraws, c.attached);
        EXPECT_EQ(gdGlStats(dev).heldDepthWrites - before.heldDepthWrites, c.written);
        // The depth held or written is there for a test that reads it.
        dev->setRenderState(GD_RS_ZFUNC, GD_CMP_LESS);
        rect(-0.5f, 15.5f, 0.49f, 0xFF00FF00);
        dev->setRenderState(GD_RS_ZFUNC, GD_CMP_LESSEQUAL);
        read();
        EXPECT_EQ(at(0, 0).g, c.second < 0.5f ? 0 : 255);
        EXPECT_EQ(at(15, 15).g, c.second < 0.5f ? 0 : 255);
    }
    // A rectangle culled by its winding draws nothing, so it holds no depth
    // that could hide what comes after it.
    int culled = 0;
    for (uint32_t cull : {GD_CULL_CW, GD_CULL_CCW}) {
        SCOPED_TRACE(cull);
        dev->clear(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        dev->setTexture(0, nullptr);
        dev->setRenderState(GD_RS_CULLMODE, cull);
        rect(-0.5f, 15.5f, 0.3f, 0xFFFF0000);
        dev->setRenderState(GD_RS_CULLMODE, GD_CULL_NONE);
        rect(-0.5f, 15.5f, 0.5f, 0xFF0000FF);
        read();
        bool drawn = at(0, 0).r == 255;
        culled += !drawn;
        EXPECT_EQ(at(0, 0).b, drawn ? 0 : 255);
    }
    EXPECT_EQ(culled, 1);
    // An alpha-tested picture inside the held rectangle at its depth is drawn
    // with its test and no surface; the rectangle's depth still hides what
    // comes behind it.
    dev->clear(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    dev->setTexture(0, nullptr);
    rect(-0.5f, 15.5f, 0.5f, 0xFFFF0000);
    dev->setTexture(0, tex);
    uint32_t before = gdGlStats(dev).depthDraws;
    rect(3.5f, 11.5f, 0.5f, 0xFFFFFFFF, 3.5f, 11.5f);
    EXPECT_EQ(gdGlStats(dev).depthDraws - before, 0u);
    dev->setTexture(0, nullptr);
    rect(-0.5f, 15.5f, 0.7f, 0xFF0000FF);
    read();
    EXPECT_EQ(gdGlStats(dev).depthDraws - before, 1u);
    for (uint32_t x : {0u, 5u, 9u, 15u}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(at(x, 8).g, x == 5 ? 255 : 0);
        EXPECT_EQ(at(x, 8).r, x == 5 ? 0 : 255);
        EXPECT_EQ(at(x, 8).b, 0);
    }
    dev->setRenderState(GD_RS_ALPHATESTENABLE, 0);
    gdRelease(tex);
}

// Held rectangles are bounded: a vertex shorter than a position is never
// read as one, and past 64 rectangles the depth is written as usual.  The
// depth reaches a later test either way.
TEST_F(GlTest, HeldDepthRefusesShortVerticesAndLongLists)
{
    dev->setTexture(0, nullptr);
    dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_DIFFUSE);
    dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_DIFFUSE);
    dev->setRenderState(GD_RS_ZENABLE, 1);
    dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
    dev->setRenderState(GD_RS_ZFUNC, GD_CMP_LESSEQUAL);
    // The whole target at depth z in colour c, each vertex stride bytes long
    // (its buffer no longer than the four of them).
    auto rect = [&](uint32_t stride, float z, uint32_t c) {
        std::vector<uint8_t> buf(4 * stride);
        for (int i = 0; i < 4; i++) {
            struct { float x, y, z, rhw; uint32_t c; } v = {(i & 1) ? 15.5f : -0.5f, i < 2 ? -0.5f : 15.5f, z, 1, c};
            memcpy(&buf[i * stride], &v, std::min<size_t>(stride, sizeof v));
        }
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, buf.data(), stride), GD_OK);
    };
    const uint32_t kColoured = GD_FVF_XYZRHW | GD_FVF_DIFFUSE;
    // The last rectangle's vertices are stride bytes long in format fvf; a
    // bare position of 16 bytes is a whole vertex, so it is held too.
    struct Case {
        uint32_t stride, fvf, rects;
        uint32_t attached;   // draws made with the surface attached, the last one's
    } cases[] = {{20, kColoured, 1, 0}, {12, kColoured, 1, 1}, {16, GD_FVF_XYZRHW, 1, 0},
                 {20, kColoured, 64, 0}, {20, kColoured, 65, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.stride << " " << c.fvf << " " << c.rects);
        dev->setVertexShader(kColoured);
        dev->clear(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        for (uint32_t k = 0; k + 1 < c.rects; k++)
            rect(20, 0.5f, 0xFFFF0000);
        dev->setVertexShader(c.fvf);
        uint32_t before = gdGlStats(dev).depthDraws;
        rect(c.stride, 0.5f, 0xFFFF0000);
        EXPECT_EQ(gdGlStats(dev).depthDraws - before, c.attached);
        if (c.stride < 16)
            continue;   // its vertices are not whole: what it covers is not known
        // Behind the rectangles: hidden everywhere, the last one still shown
        // (a bare position draws white, having no colour of its own).
        dev->setVertexShader(kColoured);
        rect(20, 0.7f, 0xFF0000FF);
        read();
        uint8_t gb = (c.fvf & GD_FVF_DIFFUSE) ? 0 : 255;   // green and blue of the last rectangle
        for (uint32_t xy : {0u, 15u}) {
            EXPECT_EQ(at(xy, xy).r, 255);
            EXPECT_EQ(at(xy, xy).g, gb);
            EXPECT_EQ(at(xy, xy).b, gb);
        }
    }
    dev->setRenderState(GD_RS_ZENABLE, 0);
    dev->setRenderState(GD_RS_ZWRITEENABLE, 0);
}

// A draw whose alpha is the same at every fragment is tested once for all:
// the test it passes is left out, the one it fails still keeps every
// fragment out.  Clearing a target again to the colour it holds is left out.
TEST_F(GlTest, FixedAlphaTestsAndRepeatedClears)
{
    TlVertex q[4];
    auto rect = [&](uint32_t c) {
        for (int i = 0; i < 4; i++)
            q[i] = {(i & 1) ? 15.5f : -0.5f, i < 2 ? -0.5f : 15.5f, 0, 1, c, 0, 0};
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
    };
    dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_DIFFUSE);
    dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_DIFFUSE);
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    dev->setRenderState(GD_RS_ALPHATESTENABLE, 1);
    struct Case {
        uint32_t func, ref, alpha;
        bool drawn;
    } cases[] = {
        {GD_CMP_GREATER, 0x70, 0x80, true}, {GD_CMP_GREATER, 0x90, 0x80, false},
        {GD_CMP_EQUAL, 0x80, 0x80, true},   {GD_CMP_NOTEQUAL, 0x80, 0x80, false},
        {GD_CMP_NOTEQUAL, 0, 0xFF, true},   {GD_CMP_LESS, 0xFF, 0xFF, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.func << " " << c.ref << " " << c.alpha);
        dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        dev->setRenderState(GD_RS_ALPHAFUNC, c.func);
        dev->setRenderState(GD_RS_ALPHAREF, c.ref);
        rect(c.alpha << 24 | 0xFF0000);
        read();
        EXPECT_EQ(at(8, 8).r, c.drawn ? 255 : 0);
    }
    dev->setRenderState(GD_RS_ALPHATESTENABLE, 0);
    // The same colour twice: once (a new texture between: both).  A draw
    // between: both.  Another colour: both.
    GdGlStats before = gdGlStats(dev);
    dev->clear(GD_CLEAR_TARGET, 0xFF203040, 1.0f, 0);
    dev->clear(GD_CLEAR_TARGET, 0xFF203040, 1.0f, 0);
    GdTexture *other = nullptr;   // an upload elsewhere leaves the target as it is
    ASSERT_EQ(dev->createTexture(4, 4, 1, 0, GD_FMT_A8R8G8B8, GD_POOL_MANAGED, &other), GD_OK);
    dev->clear(GD_CLEAR_TARGET, 0xFF203040, 1.0f, 0);
    GdLockedRect lr;
    ASSERT_EQ(dev->lockRect(other, 0, &lr, 0), GD_OK);
    dev->unlockRect(other, 0);
    dev->clear(GD_CLEAR_TARGET, 0xFF203040, 1.0f, 0);
    gdRelease(other);
    EXPECT_EQ(gdGlStats(dev).repeatedClears - before.repeatedClears, 2u);
    rect(0xFFFF0000);
    dev->clear(GD_CLEAR_TARGET, 0xFF203040, 1.0f, 0);
    read();
    EXPECT_EQ(at(8, 8).r, 0x20);
    dev->clear(GD_CLEAR_TARGET, 0xFF405060, 1.0f, 0);
    read();
    EXPECT_EQ(at(8, 8).r, 0x40);
    EXPECT_EQ(gdGlStats(dev).repeatedClears - before.repeatedClears, 2u);
}

// A frame binds a texture where the texture changes and nowhere else, the
// first frame and the next alike, with a texture made between them as the
// interface makes text; a new texture that may take a released one's name
// is bound again, and draws with its own texels.
TEST_F(GlTest, FramesBindOnlyTheTexturesThatChange)
{
    GdTexture *tex[2] = {makeTexture(4, 4, [](uint32_t x, uint32_t) { return 0xFF0000FFu | x << 16; }),
                         makeTexture(4, 4, [](uint32_t x, uint32_t) { return 0xFF00FF00u | x; })};
    ASSERT_TRUE(tex[0] && tex[1]);
    textureTimesDiffuse();
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    auto quad = [&](GdTexture *t, float x) {
        dev->setTexture(0, t);
        TlVertex q[4] = {{x, 2, 0, 1, 0xFFFFFFFF, 0, 0}, {x + 3, 2, 0, 1, 0xFFFFFFFF, 1, 0},
                         {x, 5, 0, 1, 0xFFFFFFFF, 0, 1}, {x + 3, 5, 0, 1, 0xFFFFFFFF, 1, 1}};
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
    };
    for (int frame = 0; frame < 2; frame++) {
        SCOPED_TRACE(frame);
        GdGlStats before = gdGlStats(dev);
        dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        for (int i = 0; i < 4; i++)
            quad(tex[i & 1], 0.5f + 3.0f * (float)i);
        EXPECT_EQ(gdGlStats(dev).textureBinds - before.textureBinds, 4u);
        ASSERT_EQ(dev->present(), GD_OK);
        GdTexture *between = makeTexture(2, 2, [](uint32_t, uint32_t) { return 0xFFFFFFFFu; });
        gdRelease(between);
    }
    gdRelease(tex[1]);
    tex[1] = makeTexture(4, 4, [](uint32_t, uint32_t) { return 0xFFFF0000u; });
    ASSERT_TRUE(tex[1]);
    dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    quad(tex[0], 0.5f);
    quad(tex[1], 6.5f);
    read();
    EXPECT_EQ(at(8, 3).r, 255);
    EXPECT_EQ(at(8, 3).g, 0);
    EXPECT_EQ(at(8, 3).b, 0);
    dev->setTexture(0, nullptr);
    gdRelease(tex[0]);
    gdRelease(tex[1]);
}

// Every plain form stage 0 can take on a screen rectangle gives its
// operation's value: the software renderer's fast path builds some of them
// wrongly (red and blue swapped, alpha lost), and the colours the device
// knows (a vertex colour of white, black or one alpha, an opaque texture)
// turn a stage into a select of one argument.  Products are within one step.
TEST_F(GlTest, StageZeroFormsGiveTheirValueOnRectangles)
{
    const uint32_t T = GD_TA_TEXTURE, D = GD_TA_DIFFUSE, R = GD_TA_ALPHAREPLICATE, SEL = GD_TOP_SELECTARG1,
                   MOD = GD_TOP_MODULATE;
    struct Case {
        uint32_t colourOp, colourArgs[2], alphaOp, alphaArgs[2];
        uint32_t texel, diffuse;
        bool blend;
    } cases[] = {
        {MOD, {T, D}, MOD, {T, D}, 0xC0406080, 0x80FF8040, false},
        {MOD, {T, D}, SEL, {D, 0}, 0xC0406080, 0x80FF8040, false},
        {MOD, {T, D}, SEL, {T, 0}, 0xC0406080, 0x80FF8040, false},
        {SEL, {T, 0}, SEL, {D, 0}, 0xC0406080, 0x80FF8040, false},
        {SEL, {T, 0}, MOD, {T, D}, 0xC0406080, 0x80FF8040, false},
        {SEL, {D, 0}, SEL, {T, 0}, 0xC0406080, 0x80FF8040, false},
        {SEL, {D, 0}, MOD, {T, D}, 0xC0406080, 0x80FF8040, false},
        {MOD, {T, T}, SEL, {D, 0}, 0xC0406080, 0x80FF8040, false},
        {SEL, {T, 0}, SEL, {T, 0}, 0xC0406080, 0x80FF8040, false},
        {SEL, {D, 0}, SEL, {D, 0}, 0xC0406080, 0x80FF8040, false},
        // Known colours: white, white with its own alpha, one alpha, black
        // over an opaque texture (blended: a cover), and the copy's form.
        {MOD, {T, D}, MOD, {T, D}, 0xC0406080, 0xFFFFFFFF, false},
        {MOD, {T, D}, MOD, {T, D}, 0xC0406080, 0x80FFFFFF, false},
        {MOD, {T, D}, MOD, {T, D}, 0xC0406080, 0xFF808080, false},
        {MOD, {T, D}, MOD, {T, D}, 0xFF406080, 0x40000000, true},
        {MOD, {T, D}, SEL, {D, 0}, 0xC0406080, 0xFFFFFFFF, false},
        {MOD, {T, D}, SEL, {T, 0}, 0xFF406080, 0x40000000, true},
        // The same replicated alpha in colour and alpha.
        {MOD, {T | R, D}, MOD, {T | R, D}, 0xC0406080, 0x80FF8040, false},
    };
    dev->setTextureStageState(0, GD_TSS_MAGFILTER, GD_TEXF_POINT);
    dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_POINT);
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    auto mul = [](uint32_t a, uint32_t b) { return (a * b + 127) / 255; };
    auto channel = [](uint32_t argb, int shift) { return argb >> shift & 255; };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colourOp << " " << c.colourArgs[0] << c.colourArgs[1] << " "
                                        << c.alphaOp << " " << c.alphaArgs[0] << c.alphaArgs[1] << " texel "
                                        << c.texel << " diffuse " << c.diffuse);
        GdTexture *tex = makeTexture(4, 4, [&](uint32_t, uint32_t) { return c.texel; });
        ASSERT_TRUE(tex);
        dev->setTexture(0, tex);
        dev->setTextureStageState(0, GD_TSS_COLOROP, c.colourOp);
        dev->setTextureStageState(0, GD_TSS_COLORARG1, c.colourArgs[0]);
        dev->setTextureStageState(0, GD_TSS_COLORARG2, c.colourArgs[1]);
        dev->setTextureStageState(0, GD_TSS_ALPHAOP, c.alphaOp);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG1, c.alphaArgs[0]);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG2, c.alphaArgs[1]);
        dev->setRenderState(GD_RS_ALPHABLENDENABLE, c.blend);
        dev->setRenderState(GD_RS_SRCBLEND, GD_BLEND_SRCALPHA);
        dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_INVSRCALPHA);
        const uint32_t backdrop = 0xFF20C0A0;
        dev->clear(GD_CLEAR_TARGET, backdrop, 1.0f, 0);
        TlVertex q[4] = {{-0.5f, -0.5f, 0, 1, c.diffuse, 0, 0}, {15.5f, -0.5f, 0, 1, c.diffuse, 1, 0},
                         {-0.5f, 15.5f, 0, 1, c.diffuse, 0, 1}, {15.5f, 15.5f, 0, 1, c.diffuse, 1, 1}};
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
        read();
        // The stage's value per channel (shift 24 is alpha), then the blend.
        auto value = [&](uint32_t op, const uint32_t args[2], int shift) {
            auto arg = [&](uint32_t x) { return channel((x & ~R) == T ? c.texel : c.diffuse, x & R ? 24 : shift); };
            uint32_t a = arg(args[0]), b = arg(args[1]);
            return op == MOD ? mul(a, b) : a;
        };
        uint32_t alpha = value(c.alphaOp, c.alphaArgs, 24);
        int shifts[3] = {16, 8, 0};
        for (int k = 0; k < 3; k++) {
            uint32_t v = value(c.colourOp, c.colourArgs, shifts[k]);
            if (c.blend)
                v = mul(v, alpha) + mul(channel(backdrop, shifts[k]), 255 - alpha);
            uint8_t got = k == 0 ? at(8, 8).r : k == 1 ? at(8, 8).g : at(8, 8).b;
            EXPECT_NEAR(got, v, 1) << "channel " << k;
        }
        if (!c.blend) {
            EXPECT_NEAR(at(8, 8).a, alpha, 1);
        }
        dev->setTexture(0, nullptr);
        gdRelease(tex);
    }
}

// A blended draw whose alpha is one at every fragment goes without
// blending (the same pixels): opaque vertices over a texture region with no
// see-through texel within the filter's reach.
TEST_F(GlTest, OpaqueSourcesDrawWithoutBlending)
{
    GdTexture *tex[3] = {};
    GdFormat formats[3] = {GD_FMT_A8R8G8B8, GD_FMT_X8R8G8B8, GD_FMT_A8R8G8B8};
    for (int k = 0; k < 3; k++) {
        ASSERT_EQ(dev->createTexture(8, 8, 1, 0, formats[k], GD_POOL_MANAGED, &tex[k]), GD_OK);
        GdLockedRect lr;
        ASSERT_EQ(dev->lockRect(tex[k], 0, &lr, 0), GD_OK);
        for (uint32_t y = 0; y < 8; y++)
            for (uint32_t x = 0; x < 8; x++)   // columns 4-7 see-through, but in the last
                ((uint32_t *)((uint8_t *)lr.bits + y * lr.pitch))[x] = (x < 4 || k == 2 ? 0xFF000000u : 0) | 0x406080;
        dev->unlockRect(tex[k], 0);
    }
    dev->setRenderState(GD_RS_ALPHABLENDENABLE, 1);
    dev->setRenderState(GD_RS_SRCBLEND, GD_BLEND_SRCALPHA);
    dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_INVSRCALPHA);
    textureTimesDiffuse();
    dev->setTextureStageState(0, GD_TSS_MAGFILTER, GD_TEXF_LINEAR);
    dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_LINEAR);
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    struct Case {
        int texture;
        float u1;           // right edge of the texture coordinates
        uint32_t alpha;     // of the vertices
        uint32_t address;
        bool blended;
        GdPrimType pt = GD_PT_TRIANGLESTRIP;   // two of each over the four vertices
    } cases[] = {
        {0, 0.25f, 255, GD_TADDRESS_CLAMP, false},
        {0, 0.40625f, 255, GD_TADDRESS_CLAMP, false},   // 3.25 texels: filtering reaches column 3
        {0, 0.5f, 255, GD_TADDRESS_CLAMP, true},        // and here column 4
        {0, 0.25f, 254, GD_TADDRESS_CLAMP, true},
        {0, 0.25f, 255, GD_TADDRESS_WRAP, true},     // wrapping reaches column 7
        {1, 1.0f, 255, GD_TADDRESS_WRAP, false},     // no alpha in the format
        {2, 1.0f, 255, GD_TADDRESS_MIRROR, false},
        {2, 1.0f, 255, 4, true},    // the border mode: a see-through border colour
        {1, 1.0f, 255, 4, true},
        {0, 0.40625f, 255, GD_TADDRESS_CLAMP, true, GD_PT_LINELIST},   // line ends sample past the vertices
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.texture << " " << c.u1 << " " << c.alpha << " " << c.address << " "
                                        << c.pt);
        dev->clear(GD_CLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
        dev->setTexture(0, tex[c.texture]);
        dev->setTextureStageState(0, GD_TSS_ADDRESSU, c.address);
        dev->setTextureStageState(0, GD_TSS_ADDRESSV, c.address);
        uint32_t colour = c.alpha << 24 | 0xFFFFFF;
        TlVertex q[4] = {{-0.5f, -0.5f, 0, 1, colour, 0, 0}, {15.5f, -0.5f, 0, 1, colour, c.u1, 0},
                         {-0.5f, 15.5f, 0, 1, colour, 0, 1}, {15.5f, 15.5f, 0, 1, colour, c.u1, 1}};
        uint32_t before = gdGlStats(dev).blendDraws;
        ASSERT_EQ(dev->drawPrimitiveUP(c.pt, 2, q, sizeof q[0]), GD_OK);
        EXPECT_EQ(gdGlStats(dev).blendDraws - before, c.blended ? 1u : 0u);
        read();
        if (!c.blended) {   // opaque everywhere: the texture's colour exactly
            Rgba p = at(1, 1);
            EXPECT_EQ(p.r, 0x40);
            EXPECT_EQ(p.g, 0x60);
            EXPECT_EQ(p.b, 0x80);
        }
        if (c.texture == 2 && c.address == 4) {   // a quarter of the border colour at the left edge
            EXPECT_GT(at(0, 8).r, 0x40) << "the backdrop shows through";
        }
    }
    // A texel made see-through in a region found opaque is seen at once:
    // the texture's first texel alone reaches the top left pixel.
    dev->setTexture(0, tex[2]);
    dev->setTextureStageState(0, GD_TSS_ADDRESSU, GD_TADDRESS_CLAMP);
    dev->setTextureStageState(0, GD_TSS_ADDRESSV, GD_TADDRESS_CLAMP);
    TlVertex opaque[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFFFFFF, 0, 0}, {15.5f, -0.5f, 0, 1, 0xFFFFFFFF, 0.25f, 0},
                          {-0.5f, 15.5f, 0, 1, 0xFFFFFFFF, 0, 1}, {15.5f, 15.5f, 0, 1, 0xFFFFFFFF, 0.25f, 1}};
    for (uint32_t firstTexel : {0xFF406080u, 0x00406080u}) {
        SCOPED_TRACE(firstTexel);
        GdLockedRect lr;
        ASSERT_EQ(dev->lockRect(tex[2], 0, &lr, 0), GD_OK);
        *(uint32_t *)lr.bits = firstTexel;
        dev->unlockRect(tex[2], 0);
        dev->clear(GD_CLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
        uint32_t before = gdGlStats(dev).blendDraws;
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, opaque, sizeof opaque[0]), GD_OK);
        bool seeThrough = (firstTexel >> 24) == 0;
        EXPECT_EQ(gdGlStats(dev).blendDraws - before, seeThrough ? 1u : 0u);
        read();
        EXPECT_EQ(at(0, 0).r, seeThrough ? 0xFF : 0x40);
        EXPECT_EQ(at(0, 0).b, seeThrough ? 0 : 0x80);
    }
    // A draw after it blends as its state says.
    dev->setTexture(0, tex[0]);
    TlVertex half[4] = {{-0.5f, -0.5f, 0, 1, 0x80FFFFFF, 0, 0}, {15.5f, -0.5f, 0, 1, 0x80FFFFFF, 0.25f, 0},
                        {-0.5f, 15.5f, 0, 1, 0x80FFFFFF, 0, 1}, {15.5f, 15.5f, 0, 1, 0x80FFFFFF, 0.25f, 1}};
    dev->clear(GD_CLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, half, sizeof half[0]), GD_OK);
    read();
    EXPECT_NEAR(at(1, 1).r, (0xFF + 0x40) / 2, 1);
    dev->setTexture(0, nullptr);
    for (GdTexture *t : tex)
        gdRelease(t);
}

// A draw blended by a source alpha of zero at every fragment keeps every
// colour; when the alpha test also discards it, or nothing writes depth, it
// changes no pixel at all and is left out.  Draws that write depth, whose
// alpha is not zero everywhere (a vertex, a complement), or whose blend adds
// the source are drawn.
TEST_F(GlTest, SeeThroughDrawsThatChangeNothingAreLeftOut)
{
    struct { float x, y, z, rhw; uint32_t c; } q[4];
    auto rect = [&](float z, uint32_t c, uint32_t corner) {
        for (int i = 0; i < 4; i++)
            q[i] = {(i & 1) ? 15.5f : -0.5f, i < 2 ? -0.5f : 15.5f, z, 1, i == 3 ? corner : c};
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
    };
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE);
    dev->setTexture(0, nullptr);
    dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_DIFFUSE);
    dev->setRenderState(GD_RS_ALPHAFUNC, GD_CMP_NOTEQUAL);
    dev->setRenderState(GD_RS_ALPHAREF, 0);
    dev->setRenderState(GD_RS_ZFUNC, GD_CMP_LESSEQUAL);
    dev->setRenderState(GD_RS_TEXTUREFACTOR, 0x00FFFFFF);
    const uint32_t clearGreen = 0x0000FF00;   // green, alpha 0
    struct Case {
        uint32_t alphaTest, zWrite, corner, alphaArg, srcBlend;
        bool inert;
        uint8_t r, g;        // at the first pixel, where the alpha is that of the other vertices
        bool depthWritten;   // there
        bool cornerGreen;    // at the last pixel, next to the corner vertex
    } cases[] = {
        // the UI's see-through cover
        {1, 1, clearGreen, GD_TA_DIFFUSE, GD_BLEND_SRCALPHA, true, 255, 0, false, false},
        {0, 0, clearGreen, GD_TA_DIFFUSE, GD_BLEND_SRCALPHA, true, 255, 0, false, false},
        {1, 1, clearGreen, GD_TA_TFACTOR, GD_BLEND_SRCALPHA, true, 255, 0, false, false},
        {0, 1, clearGreen, GD_TA_DIFFUSE, GD_BLEND_SRCALPHA, false, 255, 0, true, false},   // writes depth
        {1, 1, 0xFF00FF00, GD_TA_DIFFUSE, GD_BLEND_SRCALPHA, false, 255, 0, false, true},   // one vertex opaque
        {1, 1, clearGreen, GD_TA_DIFFUSE | GD_TA_COMPLEMENT, GD_BLEND_SRCALPHA, false, 0, 255, true, true},
        {0, 0, clearGreen, GD_TA_DIFFUSE, GD_BLEND_ONE, false, 255, 255, false, true},      // adds the source
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.alphaTest << " " << c.zWrite << " " << std::hex << c.corner << " "
                                        << c.alphaArg << " " << c.srcBlend);
        dev->clear(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER, 0xFFFF0000, 1.0f, 0);
        dev->setRenderState(GD_RS_ZENABLE, 1);
        dev->setRenderState(GD_RS_ZWRITEENABLE, c.zWrite);
        dev->setRenderState(GD_RS_ALPHATESTENABLE, c.alphaTest);
        dev->setRenderState(GD_RS_ALPHABLENDENABLE, 1);
        dev->setRenderState(GD_RS_SRCBLEND, c.srcBlend);
        dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_INVSRCALPHA);
        dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG1, c.alphaArg);
        uint32_t before = gdGlStats(dev).inertDraws;
        rect(0.3f, clearGreen, c.corner);
        EXPECT_EQ(gdGlStats(dev).inertDraws - before, c.inert ? 1u : 0u);
        read();
        EXPECT_EQ(at(0, 0).r, c.r);
        EXPECT_EQ(at(0, 0).g, c.g);
        EXPECT_EQ(at(15, 15).g > 128, c.cornerGreen);
        // An opaque blue rect behind the draw shows where no depth was written.
        dev->setRenderState(GD_RS_ALPHABLENDENABLE, 0);
        dev->setRenderState(GD_RS_ALPHATESTENABLE, 0);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_DIFFUSE);
        rect(0.5f, 0xFF0000FF, 0xFF0000FF);
        read();
        EXPECT_EQ(at(0, 0).b, c.depthWritten ? 0 : 255);
    }
    dev->setRenderState(GD_RS_ZENABLE, 0);
    dev->setRenderState(GD_RS_ZWRITEENABLE, 0);
}

// Texture times twice grey 0x80 (the frame's copy at a colour scale of one,
// as it was drawn) against the texture alone, both smoothed: the doubled
// grey is 1/255 above one, so a channel comes out the same or one step
// higher, never more.
TEST_F(GlTest, DoubledGreyIsTheTextureWithinOneStep)
{
    GdTexture *tex = makeTexture(32, 32, [](uint32_t x, uint32_t y) {
        return 0xFF000000u | (x * 8) << 16 | (y * 8) << 8 | (x * 37 + y * 11) % 256;
    });
    ASSERT_TRUE(tex);
    dev->setTexture(0, tex);
    smoothed(GD_TADDRESS_CLAMP);
    dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_DIFFUSE);
    dev->setRenderState(GD_RS_TEXTUREFACTOR, 0xFF808080);
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    TlVertex q[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFFFFFF, 0, 0}, {15.5f, -0.5f, 0, 1, 0xFFFFFFFF, 1, 0},
                     {-0.5f, 15.5f, 0, 1, 0xFFFFFFFF, 0, 1}, {15.5f, 15.5f, 0, 1, 0xFFFFFFFF, 1, 1}};
    std::vector<uint8_t> pictures[2];
    for (int tinted = 0; tinted < 2; tinted++) {
        dev->setTextureStageState(0, GD_TSS_COLOROP, tinted ? GD_TOP_MODULATE2X : GD_TOP_MODULATE);
        dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_TEXTURE);
        dev->setTextureStageState(0, GD_TSS_COLORARG2, tinted ? GD_TA_TFACTOR : GD_TA_DIFFUSE);
        dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
        read();
        pictures[tinted] = px;
    }
    int lifted = 0, outside = 0;
    for (size_t i = 0; i < px.size(); i++) {
        int d = pictures[1][i] - pictures[0][i];
        lifted += d == 1;
        outside += d < 0 || d > 1;
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(lifted, 0) << "the doubled grey lifts the upper half";
    dev->setTexture(0, nullptr);
    gdRelease(tex);
}


// ---------------------------------------------------------------------------
// The present's copy into the window

// The window's picture, top row first, as the present left it.  It is read
// from the back colour buffer after the swap, which relies on the offscreen
// driver keeping that buffer as it was drawn.
std::vector<uint8_t> windowPicture(int *ww, int *wh)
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
void fillWindow(float r, float g, float b)
{
    GLint draw = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (GLuint)draw);
}

// The present draws into the window with its own viewport, program,
// texture and raster state; the next draw must still see the state the
// game set before it.  The same two draws with and without a present
// between them give the same picture: the viewport, depth test, blend and
// culling set once hold across it, and the texture on unit 0 is the game's,
// not the back buffer the copy bound there.  The window's corners, where
// the back buffer's alpha is a quarter, show the copy neither blends nor
// culls.
TEST_F(GlTest, PresentLeavesTheGameStateInForce)
{
    GdTexture *tex = makeTexture(2, 2, [](uint32_t x, uint32_t y) {
        return 0xFF000000u | (x ? 0xF00000u : 0x300000u) | (y ? 0xC000u : 0x2000u) | 0x40u;
    });
    ASSERT_TRUE(tex);
    auto setState = [&] {
        GdViewport whole = {0, 0, 16, 16, 0, 1}, part = {4, 4, 8, 8, 0, 1};
        dev->setViewport(&whole);
        dev->clear(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER, 0x40C86432, 1.0f, 0);
        dev->setViewport(&part);
        dev->setRenderState(GD_RS_ZENABLE, 1);
        dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
        dev->setRenderState(GD_RS_ZFUNC, GD_CMP_LESSEQUAL);
        dev->setRenderState(GD_RS_ALPHABLENDENABLE, 1);
        dev->setRenderState(GD_RS_SRCBLEND, GD_BLEND_SRCALPHA);
        dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_INVSRCALPHA);
        dev->setRenderState(GD_RS_CULLMODE, GD_CULL_CW);
        dev->setTexture(0, tex);
        textureTimesDiffuse();
        dev->setTextureStageState(0, GD_TSS_MAGFILTER, GD_TEXF_POINT);
        dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_POINT);
        dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    };
    // A near textured quad on the left, a far one over the whole viewport
    // (hidden behind the first), both half see-through and counter-clockwise
    // on the screen, and a nearest green triangle wound the other way, which
    // culling removes.  Culling the clockwise side also culls the window
    // copy's rectangle if the copy leaves culling on.
    TlVertex tris[15];
    auto quad = [&](TlVertex *v, float x0, float x1, float z, uint32_t c) {
        TlVertex tl = {x0 - 0.5f, 3.5f, z, 1, c, 0, 0}, tr = {x1 - 0.5f, 3.5f, z, 1, c, 1, 0};
        TlVertex bl = {x0 - 0.5f, 11.5f, z, 1, c, 0, 1}, br = {x1 - 0.5f, 11.5f, z, 1, c, 1, 1};
        TlVertex q[6] = {tl, bl, tr, tr, bl, br};
        memcpy(v, q, sizeof q);
    };
    quad(tris, 4, 8, 0.2f, 0x80FFFFFF);
    quad(tris + 6, 4, 12, 0.6f, 0x80FF8040);
    tris[12] = {3.5f, 3.5f, 0.0f, 1, 0xFF00FF00, 0, 0};
    tris[13] = {11.5f, 3.5f, 0.0f, 1, 0xFF00FF00, 1, 0};
    tris[14] = {3.5f, 11.5f, 0.0f, 1, 0xFF00FF00, 0, 1};
    auto draw = [&] { ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLELIST, 5, tris, sizeof tris[0]), GD_OK); };

    setState();
    draw();
    draw();
    read();
    std::vector<uint8_t> unbroken = px;
    EXPECT_NE(at(4, 4).r, at(7, 4).r) << "the texture's texels show";
    EXPECT_LT(at(5, 5).g, 0xC0) << "the green triangle is culled";

    setState();
    draw();
    fillWindow(0, 0, 1);
    ASSERT_EQ(dev->present(), GD_OK);
    int ww = 0, wh = 0;
    std::vector<uint8_t> window = windowPicture(&ww, &wh);
    ASSERT_GT(ww, 1);
    for (auto [x, y] : {std::pair{0, 0}, {ww - 1, 0}, {0, wh - 1}, {ww - 1, wh - 1}}) {
        const uint8_t *p = &window[((size_t)y * ww + x) * 4];
        EXPECT_TRUE(p[0] == 0xC8 && p[1] == 0x64 && p[2] == 0x32)
            << x << "," << y << ": " << (int)p[0] << " " << (int)p[1] << " " << (int)p[2];
    }
    draw();
    read();
    int differ = 0;
    for (size_t i = 0; i < px.size(); i++)
        differ += px[i] != unbroken[i];
    EXPECT_EQ(differ, 0);

    dev->setTexture(0, nullptr);
    gdRelease(tex);
}

// The copy fills the window at any back buffer size: texel for texel at
// the window's size, smoothed otherwise, with the back buffer's corners in
// the window's corners and its top row at the top.  The smoothing shows
// where a smaller back buffer is stretched: the larger one here halves
// exactly across, and its quadrants' edges fall between window pixels.
TEST_F(GlTest, PresentFillsTheWindowAtAnySize)
{
    struct { uint32_t bw, bh; } sizes[] = {{16, 16}, {64, 64}, {128, 96}};
    const uint32_t quadrant[4] = {0xFFF00000, 0xFF00F000, 0xFF0000F0, 0xFFF0F0F0};
    dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_DIFFUSE);
    dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_DIFFUSE);
    for (const auto &s : sizes) {
        SCOPED_TRACE(s.bw);
        GdPresentParams pp{};
        pp.backBufferWidth = s.bw;
        pp.backBufferHeight = s.bh;
        pp.backBufferFormat = GD_FMT_A8R8G8B8;
        pp.windowed = 1;
        ASSERT_EQ(dev->reset(&pp), GD_OK);
        // Four quadrants of their own colours.
        dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE);
        for (int i = 0; i < 4; i++) {
            float x0 = (i & 1) ? s.bw / 2.0f : 0, y0 = (i & 2) ? s.bh / 2.0f : 0;
            struct { float x, y, z, rhw; uint32_t c; } q[4];
            for (int k = 0; k < 4; k++)
                q[k] = {x0 + ((k & 1) ? s.bw / 2.0f : 0) - 0.5f, y0 + ((k & 2) ? s.bh / 2.0f : 0) - 0.5f, 0, 1,
                        quadrant[i]};
            ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
        }
        read();
        fillWindow(1, 0, 1);
        ASSERT_EQ(dev->present(), GD_OK);
        int ww = 0, wh = 0;
        std::vector<uint8_t> window = windowPicture(&ww, &wh);
        bool same = (uint32_t)ww == s.bw && (uint32_t)wh == s.bh;
        int corners = 0, unfilled = 0, between = 0, moved = 0;
        for (int y = 0; y < wh; y++)
            for (int x = 0; x < ww; x++) {
                const uint8_t *p = &window[((size_t)y * ww + x) * 4];
                unfilled += p[0] == 255 && p[1] == 0 && p[2] == 255;
                bool pure = false;
                for (uint32_t c : quadrant)
                    pure |= p[0] == (c >> 16 & 255) && p[1] == (c >> 8 & 255) && p[2] == (c & 255);
                between += !pure;
                if (same)
                    moved += memcmp(p, &px[((size_t)y * w + x) * 4], 3) != 0;
            }
        for (int i = 0; i < 4; i++) {
            int x = (i & 1) ? ww - 1 : 0, y = (i & 2) ? wh - 1 : 0;
            const uint8_t *p = &window[((size_t)y * ww + x) * 4];
            corners += p[0] == (quadrant[i] >> 16 & 255) && p[1] == (quadrant[i] >> 8 & 255) &&
                       p[2] == (quadrant[i] & 255);
        }
        EXPECT_EQ(corners, 4);
        EXPECT_EQ(unfilled, 0);
        EXPECT_EQ(moved, 0);
        if (same) {
            EXPECT_EQ(between, 0) << "texel for texel";
        } else if (s.bw < (uint32_t)ww) {
            EXPECT_GT(between, 0) << "smoothed across the quadrants' edges";
        }
    }
}
// A draw over the whole back buffer at the window's size (the engine's
// smoothed copy of its frame target) goes straight into the window, and the
// present shows it without copying the back buffer.  The window gets the
// very pixels the back buffer gets when the draw is made there, as it is
// when the back buffer is read; the draw is made there before its texture
// changes, and before a later draw or a read needs the back buffer.
TEST_F(GlTest, WholeBackBufferDrawGoesStraightToTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(resetSquare(64));
    int ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &ww, &wh);
    ASSERT_TRUE(ww == 64 && wh == 64) << "the device's window is " << ww << "x" << wh;
    // Narrowed across and stretched down, smoothed: 80x40 texels on 64x64 pixels.
    auto texel = [](uint32_t seed) {
        return [seed](uint32_t x, uint32_t y) {
            return 0xFF000000u | ((x * 2654435761u ^ y * 40503u ^ seed) >> 8 & 0xFFFFFF);
        };
    };
    GdTexture *tex = makeTexture(80, 40, texel(0));
    ASSERT_TRUE(tex);
    auto copy = [&] {
        dev->setTexture(0, tex);
        textureTimesDiffuse();
        smoothed(GD_TADDRESS_CLAMP);
        dev->setRenderState(GD_RS_ALPHABLENDENABLE, 0);
        dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
        TlVertex q[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFFFFFF, 0, 0}, {63.5f, -0.5f, 0, 1, 0xFFFFFFFF, 1, 0},
                         {-0.5f, 63.5f, 0, 1, 0xFFFFFFFF, 0, 1}, {63.5f, 63.5f, 0, 1, 0xFFFFFFFF, 1, 1}};
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
    };
    auto sameRgb = [](const std::vector<uint8_t> &a, const std::vector<uint8_t> &b) {
        int differ = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
            differ += memcmp(&a[i], &b[i], 3) != 0;
        return differ == 0 && a.size() == b.size();
    };

    GdGlStats before = gdGlStats(dev);
    copy();
    EXPECT_EQ(gdGlStats(dev).windowDraws - before.windowDraws, 1u);
    ASSERT_EQ(dev->present(), GD_OK);
    std::vector<uint8_t> window = windowPicture(&ww, &wh);
    read();
    EXPECT_EQ(gdGlStats(dev).backBufferRedraws - before.backBufferRedraws, 1u);
    EXPECT_TRUE(sameRgb(window, px)) << "the window holds what the back buffer would";
    std::vector<uint8_t> first = px;
    read();
    EXPECT_EQ(gdGlStats(dev).backBufferRedraws - before.backBufferRedraws, 1u) << "made once";

    // A draw over a corner after it: the window shows both.
    copy();
    diffuseOnly();
    struct { float x, y, z, rhw; uint32_t c; } corner[4] = {
        {-0.5f, -0.5f, 0, 1, 0xFF20C040}, {7.5f, -0.5f, 0, 1, 0xFF20C040},
        {-0.5f, 7.5f, 0, 1, 0xFF20C040}, {7.5f, 7.5f, 0, 1, 0xFF20C040}};
    ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, corner, sizeof corner[0]), GD_OK);
    ASSERT_EQ(dev->present(), GD_OK);
    window = windowPicture(&ww, &wh);
    read();
    EXPECT_TRUE(sameRgb(window, px));
    EXPECT_TRUE(at(3, 3).r == 0x20 && at(3, 3).g == 0xC0 && at(3, 3).b == 0x40);
    EXPECT_EQ(memcmp(&px[(size_t)(32 * 64 + 40) * 4], &first[(size_t)(32 * 64 + 40) * 4], 3), 0);

    // New texels after the draw: the back buffer shows the old ones.
    copy();
    GdTexture *other = makeTexture(80, 40, texel(0x5A5A5A));
    ASSERT_TRUE(other);
    ASSERT_EQ(dev->updateTexture(other, tex), GD_OK);
    gdRelease(other);
    read();
    EXPECT_TRUE(sameRgb(first, px));

    dev->setTexture(0, nullptr);
    gdRelease(tex);
}

// A window without alpha keeps only the colour of a draw made into it,
// which is then made with its alpha taken from the colour's expression
// (a plain copy of the texture where the colour is one) when that keeps
// the draw on the renderer's path.  Whatever stage 0 does, with texels and
// vertex colours of every kind of alpha, the window gets the colour the
// back buffer gets from the draw as it was given: the renderer's fast path
// mixes up replicated alphas, and rounds smoothed samples apart from its
// clamping path.  The back buffer, drawn again when it is read, keeps the
// draw's own alpha.
TEST_F(GlTest, WindowDrawsGiveTheBackBuffersColour)
{
    ASSERT_NO_FATAL_FAILURE(resetSquare(64));
    GdTexture *tex = makeTexture(80, 40, [](uint32_t x, uint32_t y) { return (x * 2654435761u ^ y * 40503u) >> 4; });
    ASSERT_TRUE(tex);
    const uint32_t T = GD_TA_TEXTURE, D = GD_TA_DIFFUSE, R = GD_TA_ALPHAREPLICATE, SEL = GD_TOP_SELECTARG1,
                   MOD = GD_TOP_MODULATE;
    struct Case {
        uint32_t colourOp, colourArgs[2], alphaOp, alphaArg, diffuse;
    } cases[] = {
        {MOD, {T, D}, SEL, D, 0xFFFFFFFF}, {MOD, {T, D}, SEL, D, 0x40FFFFFF}, {MOD, {T, D}, SEL, D, 0xC080C040},
        {MOD, {T, D}, MOD, T, 0xFFFFFFFF}, {MOD, {T, D}, MOD, T, 0x80FFFFFF}, {MOD, {T, D}, MOD, T, 0xFF000000},
        {MOD, {T, D}, MOD, T, 0x60A0FF20}, {SEL, {D, 0}, SEL, D, 0x30C08040},
        // Replicated alphas, which the fast path mixes up.
        {SEL, {T | R, 0}, SEL, D, 0x70905030}, {SEL, {D | R, 0}, SEL, T, 0x70905030},
        {MOD, {T | R, D}, SEL, D, 0x70FFFFFF}, {MOD, {T, D | R}, SEL, T, 0x70FFFFFF},
        // Clamped as given (a disabled alpha operation, alpha from the
        // diffuse under a selected texture), which a white diffuse of alpha
        // below one would turn into an unclamped copy of the texture.
        {MOD, {T, D}, GD_TOP_DISABLE, D, 0x30FFFFFF}, {SEL, {T, 0}, SEL, D, 0x30FFFFFF},
        // Alpha from the texture: unclamped both ways, yet the colour rounds
        // apart when the alpha's expression changes.
        {MOD, {T, D}, SEL, T, 0x70905030}, {MOD, {T, D}, SEL, T, 0xFF905030}, {MOD, {T, D}, SEL, T, 0x70FF8040},
    };
    int ww = 0, wh = 0;
    // The renderer's first draw into the resized window may round a step of
    // 255 apart from the same draw made again: one goes before the cases.
    bool warm = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colourOp << " " << c.colourArgs[0] << "," << c.colourArgs[1]
                                        << " alpha " << c.alphaOp << " " << c.alphaArg
                                        << " diffuse 0x" << c.diffuse);
        dev->setTextureStageState(0, GD_TSS_COLOROP, c.colourOp);
        dev->setTextureStageState(0, GD_TSS_COLORARG1, c.colourArgs[0]);
        dev->setTextureStageState(0, GD_TSS_COLORARG2, c.colourArgs[1]);
        dev->setTextureStageState(0, GD_TSS_ALPHAOP, c.alphaOp);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG1, c.alphaArg);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG2, D);
        dev->setTexture(0, tex);
        smoothed(GD_TADDRESS_CLAMP);
        dev->setRenderState(GD_RS_ALPHABLENDENABLE, 0);
        dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
        TlVertex q[4] = {{-0.5f, -0.5f, 0, 1, c.diffuse, 0, 0}, {63.5f, -0.5f, 0, 1, c.diffuse, 1, 0},
                         {-0.5f, 63.5f, 0, 1, c.diffuse, 0, 1}, {63.5f, 63.5f, 0, 1, c.diffuse, 1, 1}};
        if (!warm) {
            ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
            ASSERT_EQ(dev->present(), GD_OK);
            warm = true;
        }
        fillWindow(1, 0, 1);
        uint32_t before = gdGlStats(dev).windowDraws;
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
        EXPECT_EQ(gdGlStats(dev).windowDraws - before, 1u);
        ASSERT_EQ(dev->present(), GD_OK);
        std::vector<uint8_t> window = windowPicture(&ww, &wh);
        read();
        ASSERT_EQ(window.size(), px.size());
        int differ = 0, worst = 0, alphaDiffers = 0;
        bool diffuseAlpha = c.alphaOp == GD_TOP_DISABLE || (c.alphaOp == SEL && c.alphaArg == D);
        for (size_t i = 0; i + 3 < px.size(); i += 4) {
            differ += memcmp(&px[i], &window[i], 3) != 0;
            for (int k = 0; k < 3; k++)
                worst = std::max(worst, std::abs((int)px[i + k] - (int)window[i + k]));
            alphaDiffers += diffuseAlpha && px[i + 3] != c.diffuse >> 24;
        }
        EXPECT_EQ(differ, 0) << "up to " << worst << " steps apart";
        EXPECT_EQ(alphaDiffers, 0) << "the back buffer's alpha";
    }
    dev->setTexture(0, nullptr);
    gdRelease(tex);
}

// A draw that culls is made into the back buffer, not the window, whose
// turned-over rows reverse its triangles' facing: the window shows what
// the back buffer holds, whichever way round the strip runs.  A draw held
// with no depth surface bound, its depth test on, is made again untested
// once a surface is bound, into which it writes nothing.
TEST_F(GlTest, HeldWindowDrawsAreMadeAgainAsTheyWereMade)
{
    ASSERT_NO_FATAL_FAILURE(resetSquare(64, true));
    struct V { float x, y, z, rhw; uint32_t c; };
    auto cover = [](float z, uint32_t c, bool down) {
        V tl{-0.5f, -0.5f, z, 1, c}, tr{63.5f, -0.5f, z, 1, c}, bl{-0.5f, 63.5f, z, 1, c}, br{63.5f, 63.5f, z, 1, c};
        return down ? std::array<V, 4>{tl, bl, tr, br} : std::array<V, 4>{tl, tr, bl, br};
    };
    diffuseOnly();
    dev->setRenderState(GD_RS_ZENABLE, 0);
    dev->setRenderState(GD_RS_ALPHABLENDENABLE, 0);
    struct Case {
        uint32_t cull;
        bool down;
        uint32_t windowDraws;
    } cases[] = {
        {GD_CULL_NONE, false, 1}, {GD_CULL_NONE, true, 1}, {GD_CULL_CW, false, 0},
        {GD_CULL_CW, true, 0},    {GD_CULL_CCW, false, 0}, {GD_CULL_CCW, true, 0},
    };
    int ww = 0, wh = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "cull " << c.cull << (c.down ? " down first" : " across first"));
        dev->setRenderState(GD_RS_CULLMODE, c.cull);
        dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        fillWindow(1, 0, 1);
        uint32_t before = gdGlStats(dev).windowDraws;
        std::array<V, 4> q = cover(0, 0xFF30A050, c.down);
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q.data(), sizeof q[0]), GD_OK);
        EXPECT_EQ(gdGlStats(dev).windowDraws - before, c.windowDraws);
        ASSERT_EQ(dev->present(), GD_OK);
        std::vector<uint8_t> window = windowPicture(&ww, &wh);
        read();
        ASSERT_EQ(window.size(), px.size());
        int differ = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4)
            differ += memcmp(&px[i], &window[i], 3) != 0;
        EXPECT_EQ(differ, 0);
    }
    dev->setRenderState(GD_RS_CULLMODE, GD_CULL_NONE);

    // The surface comes back, cleared, and is read by a draw over part of
    // the cover: nearer than the cover's depth, so that the cover would
    // fail its test; then farther, so that the draw would fail against
    // the cover's depth had it been written.
    GdSurface *back = nullptr, *z = nullptr;
    ASSERT_EQ(dev->getRenderTarget(&back), GD_OK);
    ASSERT_EQ(dev->getDepthStencilSurface(&z), GD_OK);
    struct DepthCase {
        float clearZ, drawZ;
        uint32_t func;
    } depthCases[] = {{0.25f, 0.375f, GD_CMP_GREATEREQUAL}, {1.0f, 0.75f, GD_CMP_LESSEQUAL}};
    for (const DepthCase &c : depthCases) {
        SCOPED_TRACE(testing::Message() << "depth cleared to " << c.clearZ);
        ASSERT_EQ(dev->setRenderTarget(back, nullptr), GD_OK);
        dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        dev->setRenderState(GD_RS_ZENABLE, 1);
        dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
        dev->setRenderState(GD_RS_ZFUNC, GD_CMP_LESSEQUAL);
        uint32_t before = gdGlStats(dev).windowDraws;
        std::array<V, 4> q = cover(0.5f, 0xFF30A050, false);
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q.data(), sizeof q[0]), GD_OK);
        EXPECT_EQ(gdGlStats(dev).windowDraws - before, 1u);
        ASSERT_EQ(dev->setRenderTarget(back, z), GD_OK);
        dev->clear(GD_CLEAR_ZBUFFER, 0, c.clearZ, 0);
        read();
        EXPECT_TRUE(at(10, 10).r == 0x30 && at(10, 10).g == 0xA0 && at(10, 10).b == 0x50);
        q = cover(c.drawZ, 0xFF6080C0, false);
        q[0].x = q[2].x = 7.5f;   // not over the whole back buffer
        dev->setRenderState(GD_RS_ZFUNC, c.func);
        dev->setRenderState(GD_RS_ZWRITEENABLE, 0);
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q.data(), sizeof q[0]), GD_OK);
        read();
        EXPECT_TRUE(at(10, 10).r == 0x60 && at(10, 10).g == 0x80 && at(10, 10).b == 0xC0);
        EXPECT_EQ(at(3, 10).g, 0xA0);
    }
    dev->setRenderState(GD_RS_ZFUNC, GD_CMP_LESSEQUAL);
    dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
    dev->setRenderState(GD_RS_ZENABLE, 0);
    gdRelease(back);
    gdRelease(z);
}

// A wrapped rectangle is drawn clamped where its sampling stays within one
// period of the texture, and wrapped only near the periods' edges; a
// clamped one of a tile's size or more is cut where its edges sample
// beyond the texture.  The picture is the one drawn whole (as two
// triangles of a list, which are never cut), within the steps the
// renderer's fast path rounds smoothed pictures by.  The texels change
// sharply at every edge, so a strip clamped where the wrap shows, a pixel
// drawn twice (blended twice) or a pixel left out is many steps off.
TEST_F(GlTest, WrappedRectanglesDrawnInPiecesMatchTheWhole)
{
    ASSERT_NO_FATAL_FAILURE(resetSquare(64));
    GdTexture *tex = makeTexture(8, 8, [](uint32_t x, uint32_t y) {
        return 0xFF000000u | (x == 0 || x == 7 ? (x ? 0xF00000u : 0x100000u) : 0x800000u) |
               (y == 0 || y == 7 ? (y ? 0xF000u : 0x1000u) : 0x8000u) | ((x * 37 + y * 91) & 255);
    });
    ASSERT_TRUE(tex);
    struct Case {
        const char *name;
        float x0, y0, x1, y1, u0, v0, u1, v1;
        uint32_t addressV, colour;
        bool pieces;
        bool point = false;   // nearest sampling: drawn whole
        uint32_t addressU = GD_TADDRESS_WRAP;
    } cases[] = {
        {"stretched over all", -0.5f, -0.5f, 63.5f, 63.5f, 0, 0, 1, 1, GD_TADDRESS_WRAP, 0xFFFFFFFF, true},
        {"tiled three times", -0.5f, -0.5f, 63.5f, 63.5f, 0, 0, 3, 3, GD_TADDRESS_WRAP, 0xFFFFFFFF, true},
        {"turned over, shifted", 3.5f, 2.5f, 60.5f, 41.5f, 1.3f, 0.7f, -0.4f, -0.6f, GD_TADDRESS_WRAP, 0xFFFFFFFF,
         true},
        {"blended, clamped down", 5.5f, 6.5f, 50.5f, 58.5f, -0.25f, 0, 1.75f, 1, GD_TADDRESS_CLAMP, 0x80FFFFFF, true},
        {"clamped down at the edge", -0.5f, -0.5f, 63.5f, 63.5f, 0, 0, 3, 0.05f, GD_TADDRESS_CLAMP, 0xFFFFFFFF, true},
        {"within one period", -0.5f, -0.5f, 31.5f, 31.5f, 0.25f, 0.25f, 0.75f, 0.75f, GD_TADDRESS_WRAP, 0xFFFFFFFF,
         true},
        {"too many periods", -0.5f, -0.5f, 63.5f, 63.5f, 0, 0, 9, 9, GD_TADDRESS_WRAP, 0xFFFFFFFF, false},
        {"nearest sampled", -0.5f, -0.5f, 63.5f, 63.5f, 0, 0, 3, 3, GD_TADDRESS_WRAP, 0xFFFFFFFF, false, true},
        {"clamped, stretched over all", -0.5f, -0.5f, 63.5f, 63.5f, 0, 0, 1, 1, GD_TADDRESS_CLAMP, 0xFFFFFFFF, true,
         false, GD_TADDRESS_CLAMP},
        {"clamped, blended, turned over", -0.5f, -0.5f, 63.5f, 63.5f, 1.1f, 1, -0.2f, 0, GD_TADDRESS_CLAMP, 0x80FFFFFF,
         true, false, GD_TADDRESS_CLAMP},
        {"clamped, under a tile", 0.5f, -0.5f, 63.5f, 63.5f, 0, 0, 1, 1, GD_TADDRESS_CLAMP, 0xFFFFFFFF, false, false,
         GD_TADDRESS_CLAMP},
        {"clamped, inside the texture", -0.5f, -0.5f, 63.5f, 63.5f, 0.125f, 0.125f, 0.875f, 0.875f, GD_TADDRESS_CLAMP,
         0xFFFFFFFF, false, false, GD_TADDRESS_CLAMP},
    };
    auto draw = [&](const Case &c, bool list) {
        dev->clear(GD_CLEAR_TARGET, 0xFF406080, 1.0f, 0);
        dev->setTexture(0, tex);
        textureTimesDiffuse();
        dev->setTextureStageState(0, GD_TSS_MAGFILTER, c.point ? GD_TEXF_POINT : GD_TEXF_LINEAR);
        dev->setTextureStageState(0, GD_TSS_MINFILTER, c.point ? GD_TEXF_POINT : GD_TEXF_LINEAR);
        dev->setTextureStageState(0, GD_TSS_ADDRESSU, c.addressU);
        dev->setTextureStageState(0, GD_TSS_ADDRESSV, c.addressV);
        dev->setRenderState(GD_RS_ALPHABLENDENABLE, 1);
        dev->setRenderState(GD_RS_SRCBLEND, GD_BLEND_SRCALPHA);
        dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_INVSRCALPHA);
        dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
        TlVertex tl = {c.x0, c.y0, 0, 1, c.colour, c.u0, c.v0}, tr = {c.x1, c.y0, 0, 1, c.colour, c.u1, c.v0};
        TlVertex bl = {c.x0, c.y1, 0, 1, c.colour, c.u0, c.v1}, br = {c.x1, c.y1, 0, 1, c.colour, c.u1, c.v1};
        TlVertex strip[4] = {tl, tr, bl, br}, tris[6] = {tl, tr, bl, tr, br, bl};
        if (list)
            ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLELIST, 2, tris, sizeof tris[0]), GD_OK);
        else
            ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, strip, sizeof strip[0]), GD_OK);
        read();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        draw(c, true);
        std::vector<uint8_t> whole = px;
        uint32_t before = gdGlStats(dev).pieceDraws;
        draw(c, false);
        EXPECT_EQ(gdGlStats(dev).pieceDraws - before, c.pieces ? 1u : 0u);
        int worst = 0, far = 0;
        for (size_t i = 0; i < px.size(); i++) {
            int d = std::abs((int)px[i] - (int)whole[i]);
            worst = std::max(worst, d);
            far += d > 4;
        }
        EXPECT_EQ(far, 0) << "worst " << worst;
    }
    dev->setTexture(0, nullptr);
    gdRelease(tex);
}

// A copy of a texture level known to hold one colour (cleared whole, or
// filled whole by a draw of one colour) is made as a clear of that colour.
// Its picture is the one sampling gives: the same copy made once a draw of
// the same colour over part of the level leaves it no longer known to hold
// one colour.  A product by a factor other than one, or a level drawn on
// in another colour, is sampled.
TEST_F(GlTest, CopiesOfOneColourAreClears)
{
    GdTexture *tex = nullptr;
    GdSurface *level = nullptr, *back = nullptr;
    ASSERT_EQ(dev->createTexture(32, 16, 1, GD_USAGE_RENDERTARGET, GD_FMT_A8R8G8B8, GD_POOL_DEFAULT, &tex), GD_OK);
    ASSERT_EQ(dev->getSurfaceLevel(tex, 0, &level), GD_OK);
    ASSERT_EQ(dev->getRenderTarget(&back), GD_OK);
    struct { float x, y, z, rhw; uint32_t c; } rect[4];
    // Opaque, from the top left corner: its edges half a pixel beyond the
    // corner pixel's centre, or through it (from 0).
    auto fill = [&](float x1, float y1, uint32_t c, float from = -0.5f) {
        dev->setRenderTarget(level, nullptr);
        dev->setTexture(0, nullptr);
        diffuseOnly();
        dev->setRenderState(GD_RS_ALPHABLENDENABLE, 0);
        float xy[4][2] = {{from, from}, {x1, from}, {from, y1}, {x1, y1}};
        for (int i = 0; i < 4; i++)
            rect[i] = {xy[i][0], xy[i][1], 0, 1, c};
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, rect, sizeof rect[0]), GD_OK);
    };
    // The level smoothed over the 16x16 back buffer, times the diffuse colour.
    auto copy = [&](uint32_t diffuse, uint32_t address = GD_TADDRESS_CLAMP) {
        dev->setRenderTarget(back, nullptr);
        dev->setTexture(0, tex);
        colourTimesDiffuse();
        smoothed(address);
        dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
        TlVertex q[4] = {{-0.5f, -0.5f, 0, 1, diffuse, 0, 0}, {15.5f, -0.5f, 0, 1, diffuse, 1, 0},
                         {-0.5f, 15.5f, 0, 1, diffuse, 0, 1}, {15.5f, 15.5f, 0, 1, diffuse, 1, 1}};
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
        read();
    };
    struct Case {
        const char *name;
        bool cleared;       // else filled by a draw
        uint32_t colour, diffuse;
        bool clear;         // the copy is made as a clear
        float from = -0.5f; // the fill's top and left edges
        uint32_t address = GD_TADDRESS_CLAMP;
    } cases[] = {
        {"cleared whole", true, 0x80336699, 0xFFFFFFFF, true},
        {"filled whole", false, 0xFF204060, 0xC0FFFFFF, true},
        {"filled whole from 0", false, 0xFF204060, 0xC0FFFFFF, true, 0.0f},
        {"times a half", true, 0xFF336699, 0xFF808080, false},
        {"border addressed", true, 0xFF336699, 0xFFFFFFFF, false, -0.5f, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.cleared) {
            dev->setRenderTarget(level, nullptr);
            dev->clear(GD_CLEAR_TARGET, c.colour, 1.0f, 0);
        } else {
            fill(c.from + 32, c.from + 16, c.colour, c.from);
        }
        uint32_t before = gdGlStats(dev).oneColourFills;
        copy(c.diffuse, c.address);
        EXPECT_EQ(gdGlStats(dev).oneColourFills - before, c.clear ? 1u : 0u);
        std::vector<uint8_t> picture = px;
        fill(7.5f, 7.5f, c.colour);   // no pixel changes
        before = gdGlStats(dev).oneColourFills;
        copy(c.diffuse, c.address);
        EXPECT_EQ(gdGlStats(dev).oneColourFills - before, 0u);
        EXPECT_EQ(picture, px);
    }
    // Drawn on in another colour: both show.
    dev->setRenderTarget(level, nullptr);
    dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    fill(15.5f, 15.5f, 0xFFFFFFFF);
    copy(0xFFFFFFFF);
    EXPECT_EQ(at(0, 0).r, 255);
    EXPECT_EQ(at(15, 0).r, 0);

    gdRelease(back);
    gdRelease(level);
    dev->setTexture(0, nullptr);
    gdRelease(tex);
}

// Draws and clears into a limited target change the pixels within the
// rectangle alone, each to what the unlimited draw gives there (within one
// step: the software renderer fills a cut draw by another path): a
// smoothed, blended picture, a copy of a one-colour target (made as a
// clear) and a clear.  Another target and the limit's end are not limited.
TEST_F(GlTest, LimitedDrawsChangeTheirRectangleAlone)
{
    GdTexture *tex = nullptr, *flat = nullptr;
    GdSurface *level = nullptr, *flatLevel = nullptr;
    ASSERT_EQ(dev->createTexture(32, 16, 1, GD_USAGE_RENDERTARGET, GD_FMT_A8R8G8B8, GD_POOL_DEFAULT, &tex), GD_OK);
    ASSERT_EQ(dev->createTexture(32, 16, 1, GD_USAGE_RENDERTARGET, GD_FMT_A8R8G8B8, GD_POOL_DEFAULT, &flat), GD_OK);
    ASSERT_EQ(dev->getSurfaceLevel(tex, 0, &level), GD_OK);
    ASSERT_EQ(dev->getSurfaceLevel(flat, 0, &flatLevel), GD_OK);
    GdTexture *picture =
        makeTexture(8, 8, [](uint32_t x, uint32_t y) { return 0x80000000u | x * 30 << 16 | y * 30 << 8 | 0x40; });
    ASSERT_TRUE(picture);
    dev->setRenderTarget(flatLevel, nullptr);
    dev->clear(GD_CLEAR_TARGET, 0xFF3060C0, 1.0f, 0);
    auto readLevel = [&]() {
        std::vector<uint8_t> p;
        uint32_t pw = 0, ph = 0;
        EXPECT_EQ(dev->readPixels(level, &p, &pw, &ph), GD_OK);
        return p;
    };
    // The whole target drawn over with the texture, smoothed and blended.
    auto cover = [&](GdTexture *t) {
        dev->setRenderTarget(level, nullptr);
        dev->setTexture(0, t);
        colourTimesDiffuse();
        smoothed(GD_TADDRESS_CLAMP);
        dev->setRenderState(GD_RS_ALPHABLENDENABLE, 1);
        dev->setRenderState(GD_RS_SRCBLEND, GD_BLEND_SRCALPHA);
        dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_INVSRCALPHA);
        dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
        TlVertex q[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFFFFFF, 0, 0}, {31.5f, -0.5f, 0, 1, 0xFFFFFFFF, 1, 0},
                         {-0.5f, 15.5f, 0, 1, 0xFFFFFFFF, 0, 1}, {31.5f, 15.5f, 0, 1, 0xFFFFFFFF, 1, 1}};
        ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]), GD_OK);
    };
    const GdRect rect = {5, 3, 19, 11};
    struct Case {
        const char *name;
        GdTexture *drawn;   // null: a clear
    } cases[] = {{"smoothed picture", picture}, {"one-colour copy", flat}, {"clear", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dev->setRenderTarget(level, nullptr);
        dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        if (c.drawn)
            cover(c.drawn);
        std::vector<uint8_t> whole = readLevel();
        dev->clear(GD_CLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
        std::vector<uint8_t> before = readLevel();
        dev->limitDrawsInto(flat, &rect);   // another target: not limited
        dev->limitDrawsInto(tex, &rect);
        dev->setRenderTarget(level, nullptr);
        dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        if (c.drawn)
            cover(c.drawn);
        std::vector<uint8_t> limited = readLevel();
        dev->limitDrawsInto(nullptr, nullptr);
        for (int32_t y = 0; y < 16; y++)
            for (int32_t x = 0; x < 32; x++) {
                bool in = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
                size_t i = ((size_t)y * 32 + (size_t)x) * 4;
                for (size_t k = 0; k < 4; k++)
                    ASSERT_LE(std::abs(int(limited[i + k]) - int(in ? whole[i + k] : before[i + k])), in ? 1 : 0)
                        << x << "," << y << " channel " << k;
            }
        dev->clear(GD_CLEAR_TARGET, 0xFFFF0000, 1.0f, 0);   // the limit has ended
        EXPECT_EQ(readLevel(), before);
    }
    dev->setTexture(0, nullptr);
    gdRelease(picture);
    gdRelease(flatLevel);
    gdRelease(level);
    gdRelease(flat);
    gdRelease(tex);
}

// ---------------------------------------------------------------------------
// The engine on the OpenGL device

class GlEngineTest : public ::testing::Test {
protected:
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;

    void TearDown() override { tkGlStop(); }

    // Starts the engine with a back buffer and frame targets of one size.
    void start(uint32_t bw, uint32_t bh)
    {
        ASSERT_TRUE(tkGlStart(bw, bh, nullptr));
        gfxPresentFrame();
        ASSERT_EQ(gfxBackBufferWidth(), bw);
    }
    void read() { ASSERT_TRUE(tkReadBack(&px, &w, &h)); }
    Rgba at(uint32_t x, uint32_t y) const
    {
        const uint8_t *p = &px[((size_t)y * w + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    }
};

TEST_F(GlEngineTest, ClearColourReachesTheWindowPicture)
{
    start(64, 48);
    gfxSetClearColor(10, 20, 30, 0);
    gfxPresentFrame();   // the frame begun with the old colour
    gfxPresentFrame();
    read();
    EXPECT_EQ(at(0, 0).r, 10);
    EXPECT_EQ(at(63, 47).g, 20);
    EXPECT_EQ(at(31, 20).b, 30);
}

TEST_F(GlEngineTest, FadeMidpointIsGrey)
{
    start(64, 48);
    gfxSetClearColor(255, 255, 255, 0);
    gfxPresentFrame();
    gfxFade(1, 128);
    gfxFadeStep();   // level 128 of 255: overlay 63.75, drawn with alpha 128
    gfxFramePasses();
    gfxPresentFrame();
    read();
    for (auto [x, y] : {std::pair{0u, 0u}, {63u, 47u}, {20u, 30u}}) {
        Rgba c = at(x, y);
        EXPECT_NEAR(c.r, 127, 1);
        EXPECT_NEAR(c.g, 127, 1);
        EXPECT_NEAR(c.b, 127, 1);
    }
}

// A cover at full strength, drawn opaque, leaves its colour exactly at
// every pixel of the window picture, edges included.
TEST_F(GlEngineTest, FullCoverIsItsColourEverywhere)
{
    start(64, 48);
    gfxSetClearColor(200, 100, 50, 0);
    gfxPresentFrame();
    gfxOverlaySetColor(0, 0, 10, 20, 30);
    gfxOverlaySetLevel(0);
    gfxFramePasses();
    gfxPresentFrame();
    read();
    uint32_t off = 0;
    for (uint32_t y = 0; y < h; y++)
        for (uint32_t x = 0; x < w; x++) {
            Rgba c = at(x, y);
            off += c.r != 10 || c.g != 20 || c.b != 30 || c.a != 255;
        }
    EXPECT_EQ(off, 0u);
    gfxOverlayInit();
}

// A dropped frame is never seen: nothing is drawn into its frame target and
// nothing is composed, while a picture made for later frames in another
// target is drawn.  The next frame draws and shows as any other.
TEST_F(GlEngineTest, DroppedFrameLeavesOutOnlyItsOwnPicture)
{
    start(64, 48);
    GdDevice *dev = gfxGetDevice();
    gfxSetClearColor(0, 0, 0, 0);
    gfxPresentFrame();   // the next frame begins black
    gfxSetClearColor(200, 100, 50, 0);
    gfxPresentFrame();   // shows black; the next frame begins with the clear colour
    gfxOverlaySetColor(0, 0, 10, 20, 30);
    gfxOverlaySetLevel(0);
    auto firstPixel = [&](GdSurface *s) {
        std::vector<uint8_t> p;
        uint32_t pw = 0, ph = 0;
        EXPECT_EQ(dev->readPixels(s, &p, &pw, &ph), GD_OK);
        return p.size() >= 4 ? Rgba{p[0], p[1], p[2], p[3]} : Rgba{};
    };
    for (bool dropped : {true, false}) {
        SCOPED_TRACE(dropped);
        if (dropped)
            gfxSkipPresent();
        GdTexture *later = nullptr;
        ASSERT_EQ(dev->createTexture(16, 16, 1, GD_USAGE_RENDERTARGET, GD_FMT_A8R8G8B8, GD_POOL_DEFAULT, &later),
                  GD_OK);
        GdSurface *laterLevel = nullptr, *colour = nullptr, *depth = nullptr;
        ASSERT_EQ(dev->getSurfaceLevel(later, 0, &laterLevel), GD_OK);
        dev->getRenderTarget(&colour);
        dev->getDepthStencilSurface(&depth);
        dev->setRenderTarget(laterLevel, nullptr);
        dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        gfxDrawScreenQuad(nullptr, 1.0f, 1.0f, 0xFF00FF00, 0);
        EXPECT_EQ(firstPixel(laterLevel).g, 255) << "the picture for later is drawn";
        dev->setRenderTarget(colour, depth);
        gdRelease(colour);
        gdRelease(depth);
        gdRelease(laterLevel);
        gdRelease(later);

        gfxFramePasses();   // the full cover over the frame
        GdSurface *frame = nullptr;
        ASSERT_EQ(dev->getSurfaceLevel(gfxCurrentFrameTexture(), 0, &frame), GD_OK);
        EXPECT_EQ(firstPixel(frame).r, dropped ? 200 : 10);
        gdRelease(frame);
        gfxPresentFrame();
        read();
        EXPECT_EQ(at(5, 5).r, dropped ? 0 : 10) << "the window keeps the last shown frame";
    }
    gfxOverlayInit();
}

// The present shows the back buffer in the window texel for texel, row 0
// at the top (the window's rows run bottom up).
TEST_F(GlEngineTest, PresentShowsTheBackBufferInTheWindow)
{
    start(64, 64);
    GdDevice *dev = gfxGetDevice();
    gfxRenderPreset(5);
    dev->setRenderState(GD_RS_ZENABLE, 0);
    struct { float x, y, z, rhw; uint32_t c; } g[4] = {
        {-0.5f, -0.5f, 0, 1, 0xFF000000}, {63.5f, -0.5f, 0, 1, 0xFFFF0000},
        {-0.5f, 63.5f, 0, 1, 0xFF00FF80}, {63.5f, 63.5f, 0, 1, 0xFFFFFFFF}};
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE);
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, g, sizeof g[0]);
    gfxPresentFrame();
    read();
    ASSERT_EQ(w, 64u);
    // The window is read from its back colour buffer after the swap, which
    // the offscreen driver keeps as it was drawn; a swap on a real display
    // may leave it undefined.
    int ww = 0, wh = 0;
    std::vector<uint8_t> window = windowPicture(&ww, &wh);
    ASSERT_EQ(ww, 64);
    ASSERT_EQ(wh, 64);
    int wrong = 0;
    for (size_t i = 0; i < 64 * 64; i++)
        wrong += memcmp(&window[i * 4], &px[i * 4], 3) != 0;
    EXPECT_EQ(wrong, 0);
    EXPECT_NE(at(5, 5).g, at(5, 60).g) << "rows differ";
}

// A colour scale of one (the default brightness) composes the frame as no
// scale does, the smoothed copy of a frame target of another size too; a
// scale a step above one, in every channel or in any one alone, still lifts it.
TEST_F(GlEngineTest, ScaleOfOneComposesTheFrameAsItIs)
{
    start(64, 48);
    GdDevice *dev = gfxGetDevice();
    auto compose = [&] {
        gfxPresentFrame();
        gfxRenderPreset(5);
        dev->setRenderState(GD_RS_ZENABLE, 0);
        float rw = (float)gfxRenderWidth() - 0.5f, rh = (float)gfxRenderHeight() - 0.5f;
        struct { float x, y, z, rhw; uint32_t c; } g[4] = {
            {-0.5f, -0.5f, 0, 1, 0xFF000000}, {rw, -0.5f, 0, 1, 0xFFFF8000},
            {-0.5f, rh, 0, 1, 0xFF00FFFF}, {rw, rh, 0, 1, 0xFFFFFFFF}};
        dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE);
        dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, g, sizeof g[0]);
        gfxPresentFrame();
        read();
        return px;
    };
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        if (smooth)
            gfxSetFrameTargetSize(96, 40);
        gfxColorCorrectionInit();
        std::vector<uint8_t> plain = compose();
        gfxSetColorScale(1.0f, 1.0f, 1.0f);
        EXPECT_TRUE(compose() == plain);
        // A step above one in every channel, then in each channel alone:
        // a grey scale of one is the only one drawn as the plain copy, so
        // each lifts the channel it raises and lowers none.
        const float up = 129.0f / 128.0f;
        struct Lift {
            float r, g, b;
            int channel;   // the byte of a pixel that must rise somewhere; -1 any
        } lifts[] = {{up, up, up, -1}, {up, 1.0f, 1.0f, 0}, {1.0f, up, 1.0f, 1}, {1.0f, 1.0f, up, 2}};
        for (const Lift &l : lifts) {
            SCOPED_TRACE(l.channel);
            gfxSetColorScale(l.r, l.g, l.b);
            std::vector<uint8_t> lifted = compose();
            ASSERT_EQ(lifted.size(), plain.size());
            int higher = 0, lower = 0;
            for (size_t i = 0; i < plain.size(); i++) {
                if (l.channel < 0 || (int)(i % 4) == l.channel)
                    higher += lifted[i] > plain[i];
                lower += lifted[i] < plain[i];
            }
            EXPECT_GT(higher, 0);
            EXPECT_EQ(lower, 0);
        }
    }
    gfxColorCorrectionInit();
}

// A frame drawn into the frame target, composed with the colour scale,
// against the golden picture.
TEST_F(GlEngineTest, ComposedFrameMatchesGolden)
{
    start(160, 120);
    GdDevice *dev = gfxGetDevice();
    gfxSetColorScale(1.25f, 1.0f, 0.5f);
    gfxSetClearColor(40, 60, 80, 0);
    gfxPresentFrame();

    // A gradient quad and a checker-textured quad, in render pixels.
    gfxRenderPreset(5);
    dev->setRenderState(GD_RS_ZENABLE, 0);
    struct { float x, y, z, rhw; uint32_t c; } g[4] = {
        {9.5f, 9.5f, 0, 1, 0xFFFF0000}, {89.5f, 9.5f, 0, 1, 0xFF00FF00},
        {9.5f, 69.5f, 0, 1, 0xFF0000FF}, {89.5f, 69.5f, 0, 1, 0xFFFFFFFF}};
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE);
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, g, sizeof g[0]);
    GdTexture *tex = nullptr;
    ASSERT_EQ(dev->createTexture(4, 4, 1, 0, GD_FMT_A8R8G8B8, GD_POOL_MANAGED, &tex), GD_OK);
    GdLockedRect lr;
    dev->lockRect(tex, 0, &lr, 0);
    for (uint32_t y = 0; y < 4; y++)
        for (uint32_t x = 0; x < 4; x++)
            ((uint32_t *)((uint8_t *)lr.bits + y * lr.pitch))[x] = ((x + y) & 1) ? 0xFFF0C020 : 0xFF2040E0;
    dev->unlockRect(tex, 0);
    gfxRenderPreset(6);
    dev->setTexture(0, tex);
    dev->setTextureStageState(0, GD_TSS_MAGFILTER, GD_TEXF_POINT);
    dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_POINT);
    TlVertex q[4] = {{99.5f, 49.5f, 0, 1, 0xFFFFFFFF, 0, 0}, {147.5f, 49.5f, 0, 1, 0xFFFFFFFF, 1, 0},
                     {99.5f, 109.5f, 0, 1, 0xFFFFFFFF, 0, 1}, {147.5f, 109.5f, 0, 1, 0xFFFFFFFF, 1, 1}};
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]);
    dev->setTexture(0, nullptr);
    gdRelease(tex);
    gfxPresentFrame();
    read();

    // The background: (40, 60, 80) scaled by (1.25, 1.0, 0.5).
    Rgba bg = at(2, 2);
    EXPECT_NEAR(bg.r, 50, 1);
    EXPECT_NEAR(bg.g, 60, 1);
    EXPECT_NEAR(bg.b, 40, 1);

    EXPECT_TRUE(tkGoldenCompare("gfx", "compose_tint", px, w, h, 2));
}

}  // namespace
