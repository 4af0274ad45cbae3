// The present's copy of the back buffer into the window, and the draws made
// straight into the window.
#include "tests/gd/gl_fixture.h"

namespace {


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

}  // namespace
