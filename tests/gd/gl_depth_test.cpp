// Depth and stencil through the OpenGL device: the depth surface attached
// only while draws test it, and the depth clears it holds until then.
#include "tests/gd/gl_fixture.h"

namespace {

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

}  // namespace
