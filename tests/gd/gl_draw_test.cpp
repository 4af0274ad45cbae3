// Pictures drawn through the OpenGL device and read back: clears, texel
// mapping, culling, alpha and blending, textures and the forms of stage 0.
#include "tests/gd/gl_fixture.h"

namespace {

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

}  // namespace

// The triangles counted are those of the draws made: strips, lists and fans
// by their primitive count, lines none, a refused draw none.
TEST_F(GlTest, TrianglesAreCountedPerDrawMade)
{
    struct { float x, y, z, rhw; uint32_t c; } v[6];
    for (int i = 0; i < 6; i++)
        v[i] = {float(i % 3) * 6.0f, float(i / 3) * 12.0f + float(i % 2) * 3.0f, 0.5f, 1, 0xFFFF0000};
    diffuseOnly();
    const struct { GdPrimType pt; uint32_t prims; const void *data; uint32_t triangles; } cases[] = {
        {GD_PT_TRIANGLESTRIP, 2, v, 2}, {GD_PT_TRIANGLELIST, 2, v, 2}, {GD_PT_TRIANGLEFAN, 3, v, 3},
        {GD_PT_LINELIST, 3, v, 0},      {GD_PT_TRIANGLELIST, 1, nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt << " " << c.prims);
        GdGlStats before = gdGlStats(dev);
        dev->drawPrimitiveUP(c.pt, c.prims, c.data, sizeof v[0]);
        GdGlStats after = gdGlStats(dev);
        EXPECT_EQ(after.triangles - before.triangles, c.triangles);
        EXPECT_EQ(after.draws - before.draws, c.data ? 1u : 0u);
    }
}
