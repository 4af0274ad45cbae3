// Vertex shaders on the devices: creation checks and constant registers on
// the memory device, and drawing with them on the OpenGL device.
#include "gd/gl.h"
#include "gd/recording.h"
#include "gd/vs_asm.h"
#include "gd/vs_pstext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Position, colour (BGRA bytes) and one texture coordinate, in that order.
struct VsVertex { float x, y, z; uint32_t colour; float u, v; };
// The elements follow the member order of VsVertex with no gaps: FLOAT3 at offset 0, the 4-byte
// colour at 12, FLOAT2 at 16. That makes the 24-byte stride passed to setStreamSource, so the
// struct and this array have to change together.
const uint32_t vsDecl[] = {vsDeclStream(0), vsDeclReg(0, VS_TYPE_FLOAT3), vsDeclReg(5, VS_TYPE_COLOR),
                           vsDeclReg(7, VS_TYPE_FLOAT2), VS_DECL_END};
// c0-c3: the position matrix; c4, c5: the bump light direction and diffuse colour.
const char vsText[] = "vs.1.1\nm4x4 oPos,v0,c0\nmov oD0,v5\nmov oT0,v7\nmov oT1,v7\n";
// Does not read v5: the colour comes from c5, so the vertex colours in the buffer have no effect.
// Both texture coordinates copy v7, and oT2 hands the light direction to the pixel shader.
const char vsBumpText[] = "vs.1.1\nm4x4 oPos,v0,c0\nmov oD0,c5\nmov oT0,v7\nmov oT1,v7\nmov oT2,c4\n";

// Passes the text length without its terminating zero. A null text goes through with length 0, so
// strlen is not run on it and the device's own check is what gets tested.
GdResult createVs(GdDevice *d, const uint32_t *decl, const char *text, uint32_t *h)
{
    return d->createVertexShader(decl, text, text ? (uint32_t)strlen(text) : 0, 0, h);
}

TEST(VertexShaderMemory, CreationChecksTextAndDeclaration)
{
    RecordingDevice dev;
    // bad starts non-zero so that the later comparison with 0 proves a refused creation clears the
    // handle.
    uint32_t a = 0, b = 0, bad = 7;
    ASSERT_EQ(createVs(&dev, vsDecl, vsText, &a), GD_OK);
    ASSERT_EQ(createVs(&dev, vsDecl, vsBumpText, &b), GD_OK);
    EXPECT_GE(a, (uint32_t)GD_VS_HANDLE_BASE) << "handles stay clear of vertex formats";
    EXPECT_NE(a, b);
    // A handle minus GD_VS_HANDLE_BASE is the index into the recorded texts and declarations.
    EXPECT_EQ(dev.vsTexts[a - GD_VS_HANDLE_BASE], vsText);
    EXPECT_EQ(dev.vsDecls[a - GD_VS_HANDLE_BASE].back(), VS_DECL_END);

    // Register 0 is declared twice here, and reg16 names the first register past v0-v15. Both are
    // paired with a valid text below, so the refusal can come from the declaration alone.
    const uint32_t twice[] = {vsDeclStream(0), vsDeclReg(0, VS_TYPE_FLOAT3), vsDeclReg(0, VS_TYPE_FLOAT3), VS_DECL_END};
    const uint32_t reg16[] = {vsDeclStream(0), vsDeclReg(16, VS_TYPE_FLOAT3), VS_DECL_END};
    const struct { const uint32_t *decl; const char *text; } refused[] = {
        {vsDecl, "vs.1.1\nmov oD0,c5\n"},   // no position written
        {vsDecl, nullptr},
        {nullptr, vsText},
        {twice, vsText},
        {reg16, vsText},
    };
    for (const auto &r : refused) {
        EXPECT_EQ(createVs(&dev, r.decl, r.text, &bad), GD_ERR_INVALIDCALL) << (r.text ? r.text : "(null)");
        EXPECT_EQ(bad, 0u);
    }

    EXPECT_EQ(dev.deleteVertexShader(a), GD_OK);
    // The slot stays in place with an empty text. If it were erased, b's text would move into this
    // index and b's handle would point at the wrong entry.
    EXPECT_TRUE(dev.vsTexts[a - GD_VS_HANDLE_BASE].empty());
    // Two shaders were created, so this handle was not given out. The next line tries a vertex
    // format code, which is not a shader handle either.
    EXPECT_EQ(dev.deleteVertexShader(GD_VS_HANDLE_BASE + 99), GD_ERR_INVALIDCALL);
    EXPECT_EQ(dev.deleteVertexShader(GD_FVF_XYZ), GD_ERR_INVALIDCALL);

    // Logged by name and failable like every other call.
    EXPECT_EQ(dev.count(GD_CALL_CREATEVERTEXSHADER), 7u);
    EXPECT_STREQ(gdCallName(GD_CALL_SETPIXELSHADERCONSTANT), "setPixelShaderConstant");
    // The arguments are the valid ones from above, so the error can come from the injected failure
    // alone.
    dev.failNext(GD_CALL_CREATEVERTEXSHADER, GD_ERR_OUTOFMEMORY);
    EXPECT_EQ(createVs(&dev, vsDecl, vsText, &bad), GD_ERR_OUTOFMEMORY);
}

TEST(VertexShaderMemory, ConstantRegistersStayInRange)
{
    RecordingDevice dev;
    float four[4][4];
    // Row r, column c holds 4r + c, so a value read back tells which source element landed in a
    // register.
    for (int i = 0; i < 16; i++)
        four[i / 4][i % 4] = (float)i;
    // The vertex range is c0-c95 and the pixel range c0-c7: 92 + 4 = 96 still fits, 93 + 4 = 97
    // does not. 0xFFFFFFF0 + 0x20 wraps to 0x10 in 32 bits, so a check on the plain sum would let
    // it pass. A start of 8 is refused for pixel constants even with a count of 0.
    const struct { bool pixel; uint32_t reg, count; GdResult want; } cases[] = {
        {false, 0, 4, GD_OK},   {false, 92, 4, GD_OK},  {false, 93, 4, GD_ERR_INVALIDCALL},
        {false, 96, 1, GD_ERR_INVALIDCALL}, {false, 0xFFFFFFF0u, 0x20, GD_ERR_INVALIDCALL},
        {true, 5, 3, GD_OK},    {true, 6, 3, GD_ERR_INVALIDCALL}, {true, 8, 0, GD_ERR_INVALIDCALL},
    };
    for (const auto &c : cases) {
        GdResult r = c.pixel ? dev.setPixelShaderConstant(c.reg, four, c.count)
                             : dev.setVertexShaderConstant(c.reg, four, c.count);
        EXPECT_EQ(r, c.want) << (c.pixel ? "ps " : "vs ") << c.reg << " x" << c.count;
    }
    // The write at 92 puts row 2 in c94, so column 1 is 4*2 + 1 = 9. The refused write at 93 would
    // have left row 1 there, giving 5, so this also shows that a refused call stores nothing.
    // Likewise psConst[7] is row 2 of the write at 5, giving 11 and not 7.
    EXPECT_EQ(dev.vsConst[94][1], 9.0f);
    EXPECT_EQ(dev.psConst[7][3], 11.0f);
    EXPECT_EQ(dev.setVertexShaderConstant(0, nullptr, 1), GD_ERR_INVALIDCALL);
}

// Gives each test its own 16x16 device with a quad, an index buffer and an identity matrix already
// bound. Tests create and select their shader, draw, then call read() before looking at pixels
// through at().
class GlVertexShader : public ::testing::Test {
protected:
    GdDevice *dev = nullptr;
    GdBuffer *vb = nullptr, *ib = nullptr;
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;

    void SetUp() override
    {
        dev = gdGlCreate(nullptr);
        GdPresentParams pp{};
        pp.backBufferWidth = pp.backBufferHeight = 16;
        pp.backBufferFormat = GD_FMT_A8R8G8B8;
        pp.windowed = 1;
        // A fatal failure here skips the test body, but gtest still runs TearDown, which is why
        // the buffer pointers start as null.
        ASSERT_EQ(dev->createDevice(GD_DEVTYPE_HAL, nullptr, 0, &pp), GD_OK)
            << "no GL 3.3 context: run with SDL_VIDEODRIVER=offscreen";
        dev->setRenderState(GD_RS_ZENABLE, 0);
        dev->setRenderState(GD_RS_COLORWRITEENABLE, 15);
        dev->setRenderState(GD_RS_CULLMODE, GD_CULL_NONE);
        // Stage 0 passes the diffuse colour and alpha through and stage 1 is off, so without a
        // pixel shader a drawn pixel equals the vertex colour.
        dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_SELECTARG1);
        dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_DIFFUSE);
        dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_DIFFUSE);
        dev->setTextureStageState(1, GD_TSS_COLOROP, GD_TOP_DISABLE);
        // The upper half of clip space: rows 0-7 of the picture.
        const VsVertex q[4] = {{-1, 0, 0.5f, 0xFF2040C0, 0, 0}, {1, 0, 0.5f, 0xFF2040C0, 1, 0},
                               {-1, 1, 0.5f, 0xFF2040C0, 0, 1}, {1, 1, 0.5f, 0xFF2040C0, 1, 1}};
        // Triangle 0,1,2 is the lower left half of the quad and 2,1,3 the upper right half.
        // RefusesDrawsItCannotFeed relies on this split.
        const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
        ASSERT_EQ(dev->createVertexBuffer(sizeof q, 0, 0, GD_POOL_MANAGED, &vb), GD_OK);
        ASSERT_EQ(dev->createIndexBuffer(sizeof idx, 0, GD_FMT_INDEX16, GD_POOL_MANAGED, &ib), GD_OK);
        fill(vb, q, sizeof q);
        fill(ib, idx, sizeof idx);
        dev->setStreamSource(0, vb, sizeof(VsVertex));
        dev->setIndices(ib, 0);
        // With the identity in c0-c3, m4x4 passes positions through as clip coordinates. Each
        // register yields one output component, so a test can change x by replacing c0 alone.
        const float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        dev->setVertexShaderConstant(0, m, 4);
        dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    }
    void TearDown() override
    {
        // The device lets go of the buffers before they are released, and it is destroyed last
        // because the buffers came from it.
        dev->setStreamSource(0, nullptr, 0);
        dev->setIndices(nullptr, 0);
        gdRelease(vb);
        gdRelease(ib);
        gdGlDestroy(dev);
    }
    // Overwrites the buffer from its start; size must not exceed the size it was created with. A
    // failed lock returns from this helper only, and the calling test carries on.
    void fill(GdBuffer *b, const void *data, uint32_t size)
    {
        void *p = nullptr;
        ASSERT_EQ(dev->lockBuffer(b, 0, 0, &p, 0), GD_OK);
        memcpy(p, data, size);
        dev->unlockBuffer(b);
    }
    // The caller owns the texture and releases it. The checks are EXPECT because gtest's ASSERT
    // macros need a function returning void.
    GdTexture *solid(uint32_t argb)
    {
        GdTexture *t = nullptr;
        EXPECT_EQ(dev->createTexture(1, 1, 1, 0, GD_FMT_A8R8G8B8, GD_POOL_MANAGED, &t), GD_OK);
        GdLockedRect lr;
        EXPECT_EQ(dev->lockRect(t, 0, &lr, 0), GD_OK);
        memcpy(lr.bits, &argb, 4);
        dev->unlockRect(t, 0);
        return t;
    }
    // Points at four bytes in the order red, green, blue, alpha, with y = 0 as the top row. Valid
    // after read(), and the next read() may move the storage.
    const uint8_t *at(uint32_t x, uint32_t y) const { return &px[((size_t)y * w + x) * 4]; }
    void read() { ASSERT_EQ(dev->readPixels(nullptr, &px, &w, &h), GD_OK); }
};

// Colour inputs arrive as BGRA bytes, constants move the vertices and clip
// y up is the top of the picture.
TEST_F(GlVertexShader, DrawsWithDeclarationAndConstants)
{
    uint32_t vs = 0;
    ASSERT_EQ(createVs(dev, vsDecl, vsText, &vs), GD_OK);
    // Clip x then runs from -0.5 to 0.5, and (-0.5 + 1) * 8 = 4 while (0.5 + 1) * 8 = 12, the
    // first column outside.
    const float half[4] = {0.5f, 0, 0, 0};   // x scaled by one half: columns 4-11
    ASSERT_EQ(dev->setVertexShaderConstant(0, half, 1), GD_OK);
    dev->setVertexShader(vs);
    ASSERT_EQ(dev->drawIndexedPrimitive(GD_PT_TRIANGLELIST, 0, 4, 0, 2), GD_OK);
    read();
    // The vertex colour 0xFF2040C0 is stored as C0 40 20 FF but reads back as 20 40 C0 FF. Index 2
    // is therefore blue, 0xC0 where the quad was drawn and 0 on the cleared background.
    EXPECT_EQ(memcmp(at(8, 3), "\x20\x40\xc0\xff", 4), 0) << (int)at(8, 3)[0] << " " << (int)at(8, 3)[2];
    EXPECT_EQ(at(8, 12)[2], 0) << "lower half untouched";
    EXPECT_EQ(at(1, 3)[2], 0) << "left of the scaled quad";
    EXPECT_EQ(at(14, 3)[2], 0) << "right of the scaled quad";

    // The fixed-function path still draws after a vertex-shader draw.
    struct { float x, y, z, rhw; uint32_t c; } tri[3] = {
        {0, 8, 0, 1, 0xFF00FF00}, {16, 8, 0, 1, 0xFF00FF00}, {0, 40, 0, 1, 0xFF00FF00}};
    // The same call takes a vertex format code to select fixed-function processing. The triangle
    // is given in pixels and starts at row 8, so the quad above it must survive the second draw.
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE);
    ASSERT_EQ(dev->drawPrimitiveUP(GD_PT_TRIANGLELIST, 1, tri, sizeof tri[0]), GD_OK);
    read();
    EXPECT_EQ(at(2, 12)[1], 255);
    EXPECT_EQ(at(8, 3)[2], 0xc0);
}

// A bump pixel shader reads its constants: a flat normal facing the light
// gives base texture x (c1 + diffuse).
TEST_F(GlVertexShader, FixedPixelShaderUsesItsConstants)
{
    uint32_t vs = 0, ps = 0, bad = 0;
    ASSERT_EQ(createVs(dev, vsDecl, vsBumpText, &vs), GD_OK);
    // Even this short program is refused, while each entry of gdPsBumpTexts is accepted below.
    EXPECT_EQ(dev->createPixelShader("ps.1.1\nmov r0,v0\n", &bad), GD_ERR_INVALIDCALL);
    for (const char *text : gdPsBumpTexts)
        ASSERT_EQ(dev->createPixelShader(text, &ps), GD_OK) << text;
    // The loop left ps at the last text, so the first one is created again for the draw.
    ASSERT_EQ(dev->createPixelShader(gdPsBumpTexts[0], &ps), GD_OK);
    // The normal's bytes 80 80 FF expand from 0..1 to -1..1 as roughly (0, 0, 1), which matches
    // the light direction in c4.
    GdTexture *base = solid(0xFFFFFFFF), *normal = solid(0xFF8080FF);
    dev->setTexture(0, base);
    dev->setTexture(1, normal);
    const float light[2][4] = {{0, 0, 1, 0}, {0, 0, 0, 1}};   // c4 direction, c5 black diffuse
    // Fills c4 and c5 and leaves the matrix from SetUp in c0-c3.
    dev->setVertexShaderConstant(4, light, 2);
    const float c1[4] = {0, 0.5f, 0.25f, 0};
    ASSERT_EQ(dev->setPixelShaderConstant(1, c1, 1), GD_OK);
    dev->setVertexShader(vs);
    dev->setPixelShader(ps);
    ASSERT_EQ(dev->drawIndexedPrimitive(GD_PT_TRIANGLELIST, 0, 4, 0, 2), GD_OK);
    read();
    // White base times (c1 + black) is (0, 0.5, 0.25), which is 0, 127.5 and 63.75 in bytes. The
    // margins absorb rounding, including that of the 8-bit normal.
    EXPECT_LE(at(8, 3)[0], 2);
    EXPECT_NEAR(at(8, 3)[1], 128, 3);
    EXPECT_NEAR(at(8, 3)[2], 64, 3);
    dev->setPixelShader(0);
    dev->setTexture(0, nullptr);
    dev->setTexture(1, nullptr);
    gdRelease(base);
    gdRelease(normal);
}

// Indices reaching past the vertex stream and deleted shaders draw nothing.
TEST_F(GlVertexShader, RefusesDrawsItCannotFeed)
{
    uint32_t vs = 0;
    ASSERT_EQ(createVs(dev, vsDecl, vsText, &vs), GD_OK);
    dev->setVertexShader(vs);
    const uint16_t far[6] = {0, 1, 2, 2, 1, 4};   // vertex 4 of a 4-vertex buffer
    fill(ib, far, sizeof far);
    EXPECT_EQ(dev->drawIndexedPrimitive(GD_PT_TRIANGLELIST, 0, 5, 0, 2), GD_ERR_INVALIDCALL);
    // The same index buffer is accepted now, because one triangle reads just indices 0, 1 and 2.
    // The check covers the indices a draw uses, not the whole buffer.
    EXPECT_EQ(dev->drawIndexedPrimitive(GD_PT_TRIANGLELIST, 0, 4, 0, 1), GD_OK) << "the first triangle is in range";
    // Index 2 plus base 2 is vertex 4, while the last vertex is 3.
    dev->setIndices(ib, 2);   // base vertex 2 moves vertex 2 past the end
    EXPECT_EQ(dev->drawIndexedPrimitive(GD_PT_TRIANGLELIST, 0, 4, 0, 1), GD_ERR_INVALIDCALL);
    dev->setIndices(ib, 0);
    // Starting at index 4, a triangle needs indices 4 to 6, but the buffer holds 0 to 5.
    EXPECT_EQ(dev->drawIndexedPrimitive(GD_PT_TRIANGLELIST, 0, 4, 4, 1), GD_ERR_INVALIDCALL) << "past the index data";
    // The shader is still selected when it is deleted, so the draw itself has to notice that it is
    // gone.
    ASSERT_EQ(dev->deleteVertexShader(vs), GD_OK);
    EXPECT_EQ(dev->drawIndexedPrimitive(GD_PT_TRIANGLELIST, 0, 4, 0, 1), GD_ERR_INVALIDCALL);
    read();
    // The good triangle's slanted edge runs from the top left corner to the right end of row 8. In
    // row 5 it covers up to about column 11, so column 1 is inside; in row 6 it ends near column
    // 13, so column 14 stays black.
    EXPECT_EQ(at(1, 5)[2], 0xc0) << "the one good draw";
    EXPECT_EQ(at(14, 6)[2], 0) << "and only its triangle";
}

// The diffuse alpha's plain forms, which tell a draw's alpha from its
// inputs, and the writes that hide it.
TEST(VertexShaderAlpha, PlainFormsOfTheDiffuseAlpha)
{
    // input and constant are the v and c registers whose w makes up the alpha, with -1 for none;
    // two -1 values mean a constant alpha of 1. Forms where w is negated, swizzled, added, taken
    // from a temporary or an indexed constant, a product of two inputs, or written twice are not
    // plain.
    const struct { const char *body; bool plain; int input, constant; } cases[] = {
        {"mov oD0,v5\n", true, 5, -1},
        {"mul oD0,v5,c9\n", true, 5, 9},
        {"mul oD0,c9,v5\n", true, 5, 9},
        {"mov oD0,c4\n", true, -1, 4},
        {"mov oD1,v5\n", true, -1, -1},        // oD0.w stays 1
        {"mov oD0.xyz,v5\n", true, -1, -1},
        {"mov oD0,-v5\n", false, -1, -1},
        {"mov oD0,v5.x\n", false, -1, -1},
        {"add oD0,v5,c1\n", false, -1, -1},
        {"mul oD0,v5,v6\n", false, -1, -1},
        {"mov oD0,r0\n", false, -1, -1},
        {"mov oD0,c[a0.x+1]\n", false, -1, -1},
        {"mov oD0,v5\nmov oD0.w,c1\n", false, -1, -1},
    };
    for (const auto &c : cases) {
        // The position write is put in front of each body so that every case is a complete
        // program.
        std::string text = std::string("vs.1.1\nm4x4 oPos,v0,c0\n") + c.body;
        VsProgram p;
        std::string err;
        ASSERT_TRUE(vsParse(text.c_str(), text.size(), &p, &err)) << c.body << err;
        VsAlphaForm f;
        EXPECT_EQ(vsDiffuseAlphaForm(p, &f), c.plain) << c.body;
        // For a form that is not plain the contents of f are not looked at.
        if (c.plain) {
            EXPECT_TRUE(f.input == c.input && f.constant == c.constant) << c.body << (int)f.input << (int)f.constant;
        }
    }
}

// An alpha test that could discard no fragment is left out of the draw
// (the same pixels); one that could is kept and still discards.
TEST_F(GlVertexShader, AlphaTestLeftOutOnlyWhereItKeepsEveryFragment)
{
    uint32_t vs = 0;
    ASSERT_EQ(createVs(dev, vsDecl, vsText, &vs), GD_OK);
    dev->setVertexShader(vs);
    dev->setRenderState(GD_RS_ALPHATESTENABLE, 1);
    dev->setRenderState(GD_RS_ALPHAFUNC, GD_CMP_NOTEQUAL);
    dev->setRenderState(GD_RS_ALPHAREF, 0);
    GdTexture *opaque = solid(0xFFFFFFFF), *clear = solid(0x00FFFFFF);
    // Rewrites the bound vertex buffer with the same quad and colour but another alpha, so nothing
    // has to be bound again.
    auto quad = [&](uint8_t alpha) {
        uint32_t c = (uint32_t)alpha << 24 | 0x2040C0;
        const VsVertex q[4] = {{-1, 0, 0.5f, c, 0, 0}, {1, 0, 0.5f, c, 1, 0}, {-1, 1, 0.5f, c, 0, 1}, {1, 1, 0.5f, c, 1, 1}};
        fill(vb, q, sizeof q);
    };
    // leftOut and drawn are separate results: the last two cases keep the test although alpha 255
    // passes it. With the opaque texture the alpha is 1 * 1, which cannot be 0; with the clear one
    // it is 0 * 1, so NOTEQUAL 0 discards everything.
    const struct { uint8_t alpha; GdTexture *tex; uint32_t func, ref; bool leftOut, drawn; } cases[] = {
        {0xFF, nullptr, GD_CMP_NOTEQUAL, 0, true, true},
        {0x02, nullptr, GD_CMP_GREATER, 0, true, true},
        {0xFF, opaque, GD_CMP_NOTEQUAL, 0, true, true},
        {0x00, nullptr, GD_CMP_NOTEQUAL, 0, false, false},   // every fragment discarded
        {0xFF, clear, GD_CMP_NOTEQUAL, 0, false, false},     // the texture's alpha is 0
        {0xFF, nullptr, GD_CMP_GREATEREQUAL, 0, false, true},
        {0xFF, nullptr, GD_CMP_NOTEQUAL, 16, false, true},
    };
    for (const auto &c : cases) {
        quad(c.alpha);
        dev->setTexture(0, c.tex);
        // With a texture, alpha is texture times diffuse; without one it is the diffuse alpha, and
        // ALPHAARG2 is not used. The colour stage keeps selecting diffuse, so drawn pixels have
        // blue 0xC0 whichever texture is bound.
        dev->setTextureStageState(0, GD_TSS_ALPHAOP, c.tex ? GD_TOP_MODULATE : GD_TOP_SELECTARG1);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG1, c.tex ? GD_TA_TEXTURE : GD_TA_DIFFUSE);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG2, GD_TA_DIFFUSE);
        dev->setRenderState(GD_RS_ALPHAFUNC, c.func);
        dev->setRenderState(GD_RS_ALPHAREF, c.ref);
        // Without a clear for each case, the quad left by an earlier case would hide a discarded
        // draw.
        dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        // The counter runs on across draws, so the test compares its change over this single draw.
        uint32_t before = gdGlStats(dev).alphaTestsLeftOut;
        ASSERT_EQ(dev->drawIndexedPrimitive(GD_PT_TRIANGLELIST, 0, 4, 0, 2), GD_OK);
        read();
        EXPECT_EQ(gdGlStats(dev).alphaTestsLeftOut - before, c.leftOut ? 1u : 0u) << (int)c.alpha << " " << c.func;
        EXPECT_EQ(at(8, 3)[2], c.drawn ? 0xc0 : 0) << (int)c.alpha << " " << c.func;
    }
    dev->setTexture(0, nullptr);
    gdRelease(opaque);
    gdRelease(clear);
}

}  // namespace
