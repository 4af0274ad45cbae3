// Dynamic buffers, fades, math helpers, the file shim and PNG files.
#include "gfx_fixture.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

// The numbers pin a buffer of 4096 vertices of 24 bytes. Unlock returns the index of the first
// vertex of the range just locked, so a caller can pass it on as its start vertex, and the current
// index tells which buffer that range lies in.
TEST_F(GfxTest, DynamicBuffersFillAndSwitch)
{
    EXPECT_EQ(gfxDynVertexLock(4), nullptr) << "not ready before device start";
    start();
    ASSERT_NE(gfxDynVertexLock(4000), nullptr);
    EXPECT_EQ(gfxDynVertexUnlock(), 0u);
    ASSERT_NE(gfxDynVertexLock(96), nullptr);   // exactly the remaining room
    EXPECT_EQ(gfxDynVertexUnlock(), 4000u);
    EXPECT_EQ(gfxDynVertexCurrent(), 0u);
    auto locks = dev->calls(GD_CALL_LOCKBUFFER);
    // The lock is given in bytes: 4000 vertices of 24 bytes put the second range at 96000. It
    // carries the no-overwrite flag because the first 4000 vertices of the same buffer may still
    // be in use.
    EXPECT_EQ(locks.back().a[0], 4000u * 24);
    EXPECT_EQ(locks.back().a[2], (uint32_t)GD_LOCK_NOOVERWRITE);
    // 4000 + 96 has filled buffer 0 to its last vertex, so a single vertex no longer fits. The
    // fill moves to offset 0 of buffer 1, whose lock carries no flags.
    ASSERT_NE(gfxDynVertexLock(1), nullptr);    // one more switches buffers
    EXPECT_EQ(gfxDynVertexUnlock(), 0u);
    EXPECT_EQ(gfxDynVertexCurrent(), 1u);
    EXPECT_EQ(dev->calls(GD_CALL_LOCKBUFFER).back().a[2], 0u);

    ASSERT_NE(gfxDynIndexLock(4096), nullptr);
    // The index side also holds 4096 entries. The first lock uses them all, so the next one starts
    // over at 0 and asks for a discard, where the vertex side locked with flags 0.
    ASSERT_NE(gfxDynIndexLock(1), nullptr);
    EXPECT_EQ(dev->calls(GD_CALL_LOCKBUFFER).back().a[2], (uint32_t)GD_LOCK_DISCARD);
    EXPECT_EQ(gfxDynIndexUnlock(), 0u);
    EXPECT_EQ(gfxDynIndexLock(4097), nullptr) << "beyond a buffer: refused";
    EXPECT_EQ(gfxDynIndexLock(0), nullptr);

    // After a reset the fill starts again at buffer 0.
    gfxSetResolution(800, 600);
    // The new resolution takes effect in the present, so the reset and the re-creation of the
    // buffers happen here and not in the setter.
    gfxPresentFrame();
    ASSERT_NE(gfxDynVertexLock(10), nullptr);
    EXPECT_EQ(gfxDynVertexUnlock(), 0u);
    EXPECT_EQ(gfxDynVertexCurrent(), 0u);

    // A failed re-creation leaves them not ready.
    dev->failNext(GD_CALL_CREATEINDEXBUFFER, GD_ERR_OUTOFVIDEOMEMORY);
    // The failure is armed before the present that consumes it. Index buffer creation is what
    // fails, yet vertex locks are refused too: both kinds share one ready state.
    gfxSetResolution(640, 480);
    gfxPresentFrame();
    EXPECT_EQ(gfxDynBuffersReady(), 0);
    EXPECT_EQ(gfxDynVertexLock(1), nullptr);
    EXPECT_EQ(gfxDynIndexLock(1), nullptr);
}

// Walks the fade through both directions. The first call of gfxFade in a direction starts it and
// later calls with the same direction poll it, while gfxFadeStep does the moving. The level runs
// from 0 (clear) to 255 (black), and the overlay level runs the other way, from 128 down to 0.
TEST_F(GfxTest, FadeOutAndIn)
{
    EXPECT_EQ(gfxFade(1, 17), 0);
    EXPECT_FLOAT_EQ(gfxOverlayLevel(), 128.0f);
    // Fifteen steps of 17 make exactly 255. The poll inside the loop must not restart the fade, or
    // the level would never get past 17.
    for (int i = 0; i < 15; i++) {
        EXPECT_EQ(gfxFade(1, 17), 0);
        gfxFadeStep();
    }
    EXPECT_EQ(gfxFadeLevel(), 255);
    EXPECT_FLOAT_EQ(gfxOverlayLevel(), 0.0f);
    EXPECT_EQ(gfxFade(1, 17), 1) << "done on the poll after the last step";
    // Done and clear are separate answers: a finished fade out is done, but the screen is black.
    EXPECT_EQ(gfxFadeScreenClear(), 0);
    EXPECT_EQ(gfxFadeIsDone(), 1);

    // The other direction restarts, from all black.
    EXPECT_EQ(gfxFade(0, 64), 0);
    EXPECT_EQ(gfxFadeLevel(), 255);
    // Steps of 64 take 255 to 191, 127, 63 and then below zero, so the fourth step has to stop at
    // 0.
    for (int i = 0; i < 4; i++)
        gfxFadeStep();
    EXPECT_EQ(gfxFadeLevel(), 0);
    EXPECT_EQ(gfxFade(0, 64), 1);
    EXPECT_EQ(gfxFadeInDone(), 1);
    EXPECT_EQ(gfxFadeScreenClear(), 1);

    // A fade out started while a fade in runs begins clear; step 0 never ends.
    gfxFadeReset();
    gfxFade(0, 10);
    gfxFadeStep();
    // The fade in stood at 245 after its step. Turning round does not continue from there: the
    // level goes to 0, the start of a fade out.
    gfxFade(1, 0);
    EXPECT_EQ(gfxFadeLevel(), 0);
    for (int i = 0; i < 100; i++)
        gfxFadeStep();
    EXPECT_EQ(gfxFade(1, 0), 0);
    // The level is still 0 here, but a fade out in progress does not count as a clear screen until
    // it is cancelled.
    EXPECT_EQ(gfxFadeScreenClear(), 0);
    gfxFadeCancel();
    EXPECT_EQ(gfxFadeScreenClear(), 1) << "a cancelled fade out leaves the screen clear";
    EXPECT_EQ(gfxOverlayIsClear(), 1);
}

TEST_F(GfxTest, ClearColourDefaultCopy)
{
    start();
    gfxClearColorSet(9, 8, 7, 0);
    gfxClearColorApply();
    gfxClearTarget();
    // The three components land as red, green and blue below an alpha of FF, although the fourth
    // argument was 0.
    EXPECT_EQ(dev->calls(GD_CALL_CLEAR).back().a[1], 0xFF090807u);
    gfxClearColorReset();
    gfxClearColorApply();
    gfxClearTarget();
    EXPECT_EQ(dev->calls(GD_CALL_CLEAR).back().a[1], 0xFF000000u);
}

TEST_F(GfxTest, ShortestArc)
{
    GfxVec3 x{1, 0, 0}, nx{-1, 0, 0}, y{0, 1, 0};
    GfxQuat q;
    gfxQuatShortestArc(&q, &x, &x);
    EXPECT_FLOAT_EQ(q.w, 1.0f);
    // Opposite vectors have a zero cross product, which gives no axis to turn about. The result
    // must still be a half turn, here about z: (0, 0, 1, 0).
    gfxQuatShortestArc(&q, &x, &nx);
    EXPECT_FLOAT_EQ(q.x, 0);
    EXPECT_FLOAT_EQ(q.y, 0);
    EXPECT_FLOAT_EQ(q.z, 1);
    EXPECT_FLOAT_EQ(q.w, 0);
    gfxQuatShortestArc(&q, &x, &y);
    GfxVec3 r;
    gfxQuatRotateVec(&r, &q, &x);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
}

// The quaternion conventions agree with the row-vector rotation matrices:
// rotating by "a then b" equals multiplying the matrices in that order.
TEST_F(GfxTest, QuaternionAndMatrixConventionsAgree)
{
    GfxQuat a, b, ab;
    // The two turns use different axes on purpose. Turns about one axis commute, so a swapped
    // multiplication order would go unnoticed.
    GfxVec3 ea{0.3f, 0, 0}, eb{0, 0, 0.7f};
    gfxQuatFromEuler(&a, &ea);
    gfxQuatFromEuler(&b, &eb);
    gfxQuatMultiply(&ab, &a, &b);
    GdMatrix ma, mb, mab;
    gfxMatrixRotationX(&ma, 0.3f);
    gfxMatrixRotationZ(&mb, 0.7f);
    gfxMatrixMultiply(&mab, &ma, &mb);
    GfxVec3 v{0.2f, -1.0f, 0.5f}, byQuat, byA;
    float v4[4] = {v.x, v.y, v.z, 1}, byMat[4], byMa[4];
    gfxQuatRotateVec(&byQuat, &ab, &v);
    gfxVec4Transform(byMat, v4, &mab);
    // The single turn is compared as well, which catches a wrong sign of the angle apart from a
    // wrong order of the product.
    gfxQuatRotateVec(&byA, &a, &v);
    gfxVec4Transform(byMa, v4, &ma);
    EXPECT_NEAR(byA.y, byMa[1], 1e-5);
    EXPECT_NEAR(byA.z, byMa[2], 1e-5);
    EXPECT_NEAR(byQuat.x, byMat[0], 1e-5);
    EXPECT_NEAR(byQuat.y, byMat[1], 1e-5);
    EXPECT_NEAR(byQuat.z, byMat[2], 1e-5);

    GfxQuat s;
    gfxQuatSlerp(&s, &a, &ab, 0);
    EXPECT_NEAR(s.w, a.w, 1e-6);
    // A quaternion and its negation describe the same rotation, so both interpolations have to end
    // at the same halfway point.
    GfxQuat negated{-ab.x, -ab.y, -ab.z, -ab.w}, n1, n2;
    gfxQuatSlerp(&n1, &a, &ab, 0.5f);
    gfxQuatSlerp(&n2, &a, &negated, 0.5f);
    EXPECT_NEAR(n1.w, n2.w, 1e-5) << "slerp takes the shorter arc";
    gfxQuatNlerp(&n2, &a, &negated, 0.5f);
    EXPECT_NEAR(n1.x, n2.x, 1e-3);

    GdMatrix inv, id;
    ASSERT_EQ(gfxMatrixInverse(&inv, &mab), 1);
    gfxMatrixMultiply(&id, &mab, &inv);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR(id.m[i][j], i == j ? 1 : 0, 1e-5);
    // A singular matrix is reported by the return value 0, which callers have to check before
    // using the result.
    GdMatrix zero{};
    EXPECT_EQ(gfxMatrixInverse(&inv, &zero), 0);
}

// The forward vector has length 2 on purpose. The point is 35 - 30 = 5 ahead, and the expected
// depth is 5 and not 10, so the direction has to be normalised.
TEST_F(GfxTest, BasisMatrixIsAViewMatrix)
{
    GfxVec3 pos{10, 20, 30}, fwd{0, 0, 2}, up{0, 1, 0};
    GdMatrix view;
    gfxBasisMatrix(&view, &pos, &fwd, &up);
    float p[4] = {10, 20, 35, 1}, r[4];
    gfxVec4Transform(r, p, &view);
    EXPECT_NEAR(r[0], 0, 1e-5);
    EXPECT_NEAR(r[1], 0, 1e-5);
    EXPECT_NEAR(r[2], 5, 1e-5) << "a point ahead of the camera lies on +z";
}

// The last argument selects the light: 1 for a position, 0 for a direction. The result is
// homogeneous, so x and y mean something after the division by w.
TEST_F(GfxTest, ShadowMatrixProjectsOntoThePlane)
{
    // Plane y = 1 (P = (0, 1, 0)); a point light at (0, 5, 0) and a direction.
    GfxVec3 light{0, 5, 0}, dir{1, -1, 0};
    GdMatrix m;
    float x[4] = {2, 3, 0, 1}, r[4];
    gfxShadowMatrix(&m, &light, 0, 1, 0, 1);
    gfxVec4Transform(r, x, &m);
    EXPECT_NEAR(r[1] / r[3], 1.0f, 1e-5);
    // From (0, 5) through (2, 3) the line moves 2 across for 2 down, so it meets y = 1 at x = 4.
    // The direction (1, -1) carries (2, 3) to the same spot, hence the same numbers below.
    EXPECT_NEAR(r[0] / r[3], 4.0f, 1e-5);   // along the line from the light through x
    gfxShadowMatrix(&m, &dir, 0, 1, 0, 0);
    gfxVec4Transform(r, x, &m);
    EXPECT_NEAR(r[1] / r[3], 1.0f, 1e-5);
    EXPECT_NEAR(r[0] / r[3], 4.0f, 1e-5);
}

TEST_F(GfxTest, RayTriangle)
{
    GfxVec3 p0{0, 0, 0}, p1{1, 0, 0}, p2{0, 1, 0};
    GfxVec3 down{0, 0, -1}, origin{0.25f, 0.25f, 1};
    float u = -1, v = -1, t = -1;
    EXPECT_EQ(gfxRayTriangle(&origin, &down, &p0, &p1, &p2, &u, &v, &t), 1);
    EXPECT_FLOAT_EQ(u, 0.25f);
    // The ray starts at z = 1 and travels 1 per unit of t, so it reaches the triangle's plane at t
    // = 1. The outputs are optional, as the calls with null pointers show.
    EXPECT_FLOAT_EQ(t, 1.0f);
    GfxVec3 parallel{1, 0, 0};
    EXPECT_EQ(gfxRayTriangle(&origin, &parallel, &p0, &p1, &p2, nullptr, nullptr, nullptr), 0);
    GfxVec3 up{0, 0, 1};
    u = v = t = -1;
    EXPECT_EQ(gfxRayTriangle(&origin, &up, &p0, &p1, &p2, &u, &v, &t), 0) << "a hit behind the origin";
    // The outputs are filled even though the hit is refused: going up from z = 1, the plane z = 0
    // lies at t = -1. Callers must go by the return value.
    EXPECT_FLOAT_EQ(u, 0.25f);
    EXPECT_FLOAT_EQ(t, -1.0f);
    // u and v are 0.9 each and in range on their own, but their sum of 1.8 puts the point beyond
    // the slanted edge.
    GfxVec3 outside{0.9f, 0.9f, 1};
    EXPECT_EQ(gfxRayTriangle(&outside, &down, &p0, &p1, &p2, nullptr, nullptr, nullptr), 0);
}

TEST_F(GfxTest, ModelRemapChecksTheImage)
{
    // Image: table at 20: count 1, block offset 8 -> block at 28: 2 vertices of stride 12.
    std::vector<uint8_t> img(28 + 8 + 24, 0);
    // The word at 16 holds the table's offset from the image start, while the block offset counts
    // from the table: 20 + 8 = 28. An 8-byte block header follows, so the vertices begin at 36 and
    // the image ends at 60.
    uint32_t table = 20, boff = 8;
    memcpy(&img[16], &table, 4);
    uint16_t one = 1, n = 2, stride = 12;
    memcpy(&img[20], &one, 2);
    memcpy(&img[24], &boff, 4);
    memcpy(&img[28], &n, 2);
    memcpy(&img[30], &stride, 2);
    float verts[6] = {1, 2, 3, 1, 2, 4};
    memcpy(&img[36], verts, 24);
    // Table positions are in sixteenths: (16, 32, 48) matches the vertex (1, 2, 3). Entry 0 moves
    // it to (2, 3, 4), which entry 1 matches and moves to (0, 0, 1).
    int16_t from[6] = {16, 32, 48, 32, 48, 64}, to[6] = {32, 48, 64, 0, 0, 16};
    EXPECT_EQ(gfxModelRemapVertices(img.data(), (uint32_t)img.size(), from, to, 2), 1);
    memcpy(verts, &img[36], 24);
    EXPECT_FLOAT_EQ(verts[0], 0) << "moved twice: by entry 0, then by entry 1";
    EXPECT_FLOAT_EQ(verts[2], 1);
    EXPECT_FLOAT_EQ(verts[5], 4) << "no match stays";
    // Coordinates with no integer value (from a damaged file) match nothing,
    // not even the position (0, 0, 0) a wrapped conversion would give.
    const float wild[6] = {1e10f, 0, 0, std::nanf(""), 0, 0};
    memcpy(&img[36], wild, 24);
    const int16_t origin[3] = {0, 0, 0}, moved[3] = {16, 16, 16};
    // The result is 1 although neither vertex moves, so it does not count matches.
    EXPECT_EQ(gfxModelRemapVertices(img.data(), (uint32_t)img.size(), origin, moved, 1), 1);
    memcpy(verts, &img[36], 24);
    EXPECT_FLOAT_EQ(verts[0], 1e10f);
    EXPECT_TRUE(std::isnan(verts[3]));
    EXPECT_FLOAT_EQ(verts[1], 0);
    EXPECT_EQ(gfxModelRemapVertices(img.data(), (uint32_t)img.size(), from, from, 2), 0);
    // With a size of 50 the block would still need its vertices up to byte 60.
    EXPECT_EQ(gfxModelRemapVertices(img.data(), 50, from, to, 2), 0) << "a block past the end is skipped";
    uint32_t bad = 1000;
    memcpy(&img[16], &bad, 4);
    EXPECT_EQ(gfxModelRemapVertices(img.data(), (uint32_t)img.size(), from, to, 2), 0);
}

TEST_F(GfxTest, FileShimAndPng)
{
    // The process id keeps two test runs sharing /tmp off each other's files.
    std::string dir = ::testing::TempDir();
    std::string tag = std::to_string(getpid());
    std::string path = dir + "gfx_shim_" + tag + ".bin";
    FILE *f = fopen(path.c_str(), "wb");
    fputs("hello", f);
    fclose(f);
    intptr_t h = gfxFileOpen(("cdrom0:" + path).c_str(), 1);
    ASSERT_NE(h, -1);
    // Seek returns the new position, so seeking to the end (origin 2) yields the file's size.
    EXPECT_EQ(gfxFileSeek(h, 0, 2), 5);
    EXPECT_EQ(gfxFileSeek(h, 1, 0), 1);
    char buf[4] = {};
    // A complete read returns 0, not the number of bytes. The position is then 5, the end, where a
    // further read gives -1.
    EXPECT_EQ(gfxFileRead(h, buf, 4), 0);
    EXPECT_EQ(std::string(buf, 4), "ello");
    EXPECT_EQ(gfxFileRead(h, buf, 1), -1);
    EXPECT_EQ(gfxFileClose(h), 0);
    EXPECT_EQ(gfxFileOpen(path.c_str(), 0), 0);
    EXPECT_EQ(gfxFileOpen((dir + "missing/none").c_str(), 1), -1);

    std::vector<uint8_t> px(3 * 2 * 4), back;
    // Steps of 13 wrap past 255 but give 24 different bytes, so a swapped channel, pixel or row
    // would show in the comparison.
    for (size_t i = 0; i < px.size(); i++)
        px[i] = (uint8_t)(i * 13);
    std::string png = dir + "gfx_rt_" + tag + ".png";
    ASSERT_EQ(gfxPngWrite(png.c_str(), px.data(), 3, 2), 0);
    uint32_t w = 0, hh = 0;
    ASSERT_EQ(gfxPngRead(png.c_str(), &back, &w, &hh), 0);
    EXPECT_EQ(w, 3u);
    EXPECT_EQ(hh, 2u);
    EXPECT_EQ(back, px);
    f = fopen(png.c_str(), "r+b");
    fseek(f, 40, SEEK_SET);
    fputc(0xFF, f);   // break a stored block's length
    fclose(f);
    EXPECT_NE(gfxPngRead(png.c_str(), &back, &w, &hh), 0);
    unlink(path.c_str());
    unlink(png.c_str());
}

TEST_F(GfxTest, CaptureScreenRect)
{
    gfxSetFrameTargetSize(512, 448);
    start();
    gfxSetClearColor(200, 100, 50, 0);
    gfxClearTarget();   // the frame target is bound: it holds the colour now
    uint8_t px[4 * 4 * 4] = {};
    const float rect[4] = {10, 10, 4, 4};
    gfxCaptureScreenRect(px, rect);
    EXPECT_EQ(px[0], 200);
    EXPECT_EQ(px[1], 100);
    EXPECT_EQ(px[2], 50);
    EXPECT_EQ(px[3], 128);
    // Byte 63 is the alpha of the last of the 16 pixels. The buffer began zeroed, so 128 there
    // shows that the copy reached its end.
    EXPECT_EQ(px[63], 128);
}
