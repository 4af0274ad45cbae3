// 3D primitives: what reaches the device (recording device), and pictures
// through the OpenGL device against golden PNGs.
#include "r3d_fixture.h"

#include "gl_picture.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using PrimTest = R3dTest;

// Vertex bytes reserved in the dynamic vertex buffer, per lock.
std::vector<uint32_t> vertexLocks(const RecordingDevice *dev)
{
    std::vector<uint32_t> n;
    for (const GdCallRec &c : dev->calls(GD_CALL_LOCKBUFFER))
        if (!c.a[3])
            n.push_back(c.a[1] / 24);
    return n;
}

TEST_F(PrimTest, VerticesCopiedPerRecord)
{
    PrimVertex v[12] = {};
    uint16_t idx[8] = {0, 1, 2, 3, 4, 9, 6, 7};
    // An index from the caller past what the dynamic buffer holds: nothing is copied or drawn.
    uint16_t far[8] = {0, 1, 2, 3, 4, 5000, 6, 7};
    const struct { uint8_t flags; uint16_t count; const uint16_t *indices; uint32_t copied; GdPrimType pt; } cases[] = {
        {PRIM_TRIANGLES | PRIM_STRIP, 3, nullptr, 5, GD_PT_TRIANGLESTRIP},
        {PRIM_TRIANGLES | PRIM_FAN, 3, nullptr, 5, GD_PT_TRIANGLEFAN},
        {PRIM_TRIANGLES, 3, nullptr, 9, GD_PT_TRIANGLELIST},
        {PRIM_LINES | PRIM_STRIP, 4, nullptr, 5, GD_PT_LINESTRIP},
        {PRIM_LINES, 4, nullptr, 8, GD_PT_LINELIST},
        {PRIM_QUADS, 2, idx, 10, GD_PT_TRIANGLELIST},   // largest index 9
        {PRIM_QUADS, 2, nullptr, 8, GD_PT_TRIANGLELIST},
        {PRIM_QUADS, 2, far, 0, GD_PT_TRIANGLELIST},
    };
    for (const auto &c : cases) {
        dev->clearLog();
        PrimRecord r{c.flags, 0, c.count, {255, 255, 255, 255}, v, c.indices};
        primDraw(&r);
        EXPECT_EQ(vertexLocks(dev), c.copied ? std::vector<uint32_t>({c.copied}) : std::vector<uint32_t>())
            << (int)c.flags;
        std::vector<GdCallRec> d = dev->calls(GD_CALL_DRAWPRIMITIVE), di = dev->calls(GD_CALL_DRAWINDEXEDPRIMITIVE);
        d.insert(d.end(), di.begin(), di.end());
        ASSERT_EQ(d.size(), c.copied ? 1u : 0u);
        if (!d.empty()) {
            EXPECT_EQ(d[0].a[0], (uint32_t)c.pt);
        }
    }
}

TEST_F(PrimTest, UnknownKindSetsStateButDrawsNothing)
{
    PrimVertex v[4] = {};
    PrimRecord r{5 | PRIM_TEXTURED, 0, 1, {1, 2, 3, 4}, v, nullptr};
    primSetCull(1);
    primDraw(&r);
    EXPECT_EQ(dev->count(GD_CALL_DRAWPRIMITIVE) + dev->count(GD_CALL_DRAWINDEXEDPRIMITIVE), 0u);
    EXPECT_EQ(rsWrites(GD_RS_CULLMODE), std::vector<uint32_t>({GD_CULL_CW}));
    EXPECT_EQ(rsWrites(GD_RS_TEXTUREFACTOR), std::vector<uint32_t>({0x04010203u}));
    EXPECT_GE(dev->count(GD_CALL_SETTRANSFORM), 3u);
}

// Fills the stack below the caller with NaN, so that a matrix the next call
// leaves partly unset shows it.
[[gnu::noinline]] void stackPaintNan()
{
    volatile float junk[1024];
    for (volatile float &f : junk)
        f = std::nanf("");
}

// The billboard's world matrix: the transposed view with its fourth column
// cleared and the record's position as the last row; selector 1 multiplies
// S1 = diag(-20, -20, 20, 1) in from the left and scales the position by it,
// selector 2 does the same with S2 = diag(-0.2, 0.2, 0.2, 1).
TEST_F(PrimTest, BillboardMatrixPerSelector)
{
    GdMatrix view;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            view.m[i][j] = static_cast<float>(1 + i * 4 + j);
    gfxSetViewMatrix(&view);
    const PrimBillboard rec{3.0f, -5.0f, 7.0f, 1.0f, 1.0f, nullptr, 1, nullptr};
    const float scale[3][3] = {{1, 1, 1}, {-20, -20, 20}, {-0.2f, 0.2f, 0.2f}};
    for (int sel = 0; sel < 3; sel++) {
        SCOPED_TRACE(sel);
        primSetTransform(sel);
        stackPaintNan();
        primSetBillboardMatrix(&rec);
        const GdMatrix &w = dev->world;
        for (int i = 0; i < 3; i++) {
            for (int j = 0; j < 3; j++)
                EXPECT_EQ(w.m[i][j], scale[sel][i] * view.m[j][i]) << i << j;
            EXPECT_EQ(w.m[i][3], 0.0f) << i;
        }
        const float pos[3] = {rec.x, rec.y, rec.z};
        for (int j = 0; j < 3; j++)
            EXPECT_EQ(w.m[3][j], pos[j] * scale[sel][j]) << j;
        EXPECT_EQ(w.m[3][3], 1.0f);
    }
}

TEST_F(PrimTest, ResetState)
{
    primFogOff();
    primSetTransform(2);
    primSetTest31001();
    EXPECT_EQ(primTestWord(), 0x31001u | (0x50003u & ~0x73FFFu));
    primResetState();
    EXPECT_EQ(primFogEnabled(), 1);
    EXPECT_EQ(primTestWord(), 0x50003u);
    primSetTest1001();
    EXPECT_EQ(primTestWord(), 0x51001u);
}

// ---------------------------------------------------------------------------
// Pictures

using PrimPicture = GlPicture;

TEST_F(PrimPicture, Billboards)
{
    // A nine-point fan with a warm centre and a cool rim, and a plain quad in
    // one constant colour.
    const uint8_t rim[8] = {255, 220, 40, 255, 40, 60, 200, 255};
    PrimBillboard fan9{-1.5f, 0.3f, 5, 3.2f, 2.4f, nullptr, 4, rim};
    primDrawBillboardFan9(&fan9);
    const uint8_t green[4] = {60, 200, 90, 255};
    PrimBillboard quad{2.2f, -1.0f, 6, 1.6f, 1.6f, nullptr, 1, green};
    primDrawBillboard(&quad);
    compare("billboards");
}

TEST_F(PrimPicture, LineStrip)
{
    PrimVertex v[7];
    for (int i = 0; i < 7; i++) {
        v[i] = PrimVertex{-3.0f + i, (i & 1) ? 1.2f : -1.2f, 5, (uint8_t)(255 - 35 * i), (uint8_t)(40 * i), 120, 255, 0,
                          0};
    }
    PrimRecord r{PRIM_LINES | PRIM_STRIP | PRIM_COLOURS, 0, 6, {0, 0, 0, 0}, v, nullptr};
    primDraw(&r);
    compare("line_strip");
}

TEST_F(PrimPicture, ScreenGradient)
{
    primDrawScreenGradient(0x80FF0000, 0x8000FF00, 0x800000FF, 0xFFFFFFFF);
    compare("gradient");
}

}  // namespace
