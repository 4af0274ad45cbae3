// Lights, render-state words, capability flags and visibility tests.
#include "r3d_fixture.h"

#include <cmath>

namespace {

using LightsTest = R3dTest;

// Fills one slot with a grey light, r in all three colour channels. The direction is the way the
// light travels; the upload writes its opposite.
void dirLight(int slot, float x, float y, float z, float r)
{
    gfxLightSetType(slot, LIGHT_DIRECTIONAL);
    const float d[3] = {x, y, z}, c[4] = {r, r, r, 1};
    gfxLightSetDirection(slot, d);
    gfxLightSetColor(slot, c);
}

TEST_F(LightsTest, UploadLayoutTwoDirectionalAndOnePoint)
{
    // Slots 0, 3 and 5 leave gaps, yet the registers are packed downwards from c95: two for a
    // directional light (direction, colour), three for the point light (position, attenuation,
    // colour).
    dirLight(0, 0, 0, 1, 0.5f);
    dirLight(3, 1, 0, 0, 0.25f);
    gfxLightSetType(5, LIGHT_POINT);
    const float pos[3] = {1, 2, 3}, col[4] = {0.1f, 0.2f, 0.3f, 1};
    gfxLightSetPosition(5, pos);
    gfxLightSetColor(5, col);
    gfxLightSetAttenuation(5, 0, 0, 0, 1.0f, 0.125f, 0);
    GdMatrix w;
    gfxMatrixIdentity(&w);
    w.m[3][0] = 10;   // the object stands at x = 10: positions move, directions do not
    gfxLightsUpload(&w);
    EXPECT_FLOAT_EQ(vc(95)[2], -1.0f);   // towards the light
    EXPECT_FLOAT_EQ(vc(95)[3], 1.0f);
    EXPECT_FLOAT_EQ(vc(94)[0], 0.5f);
    EXPECT_FLOAT_EQ(vc(93)[0], -1.0f);
    EXPECT_FLOAT_EQ(vc(92)[0], 0.25f);
    // The light's position is taken relative to the object: 1 - 10 = -9 in x, while y stays 2.
    EXPECT_FLOAT_EQ(vc(91)[0], -9.0f);
    EXPECT_FLOAT_EQ(vc(91)[1], 2.0f);
    EXPECT_FLOAT_EQ(vc(90)[0], 1.0f);
    EXPECT_FLOAT_EQ(vc(90)[1], 0.125f);
    EXPECT_FLOAT_EQ(vc(89)[2], 0.3f);
    // The last light ends at c89, so the next register down must stay untouched.
    EXPECT_EQ(vcWrites(88), 0u);
    uint8_t d, p, h;
    gfxLightsUploaded(&d, &p, &h);
    EXPECT_EQ(d, 2);
    EXPECT_EQ(p, 1);
    EXPECT_EQ(h, 0);
}

// Sixteen directional lights would run into the fixed registers: only those
// that fit above c83 are written and counted.
TEST_F(LightsTest, UploadStopsAboveTheFixedRegisters)
{
    for (int i = 0; i < 16; i++)
        dirLight(i, 0, 1, 0, 1);
    GdMatrix w;
    gfxMatrixIdentity(&w);
    gfxLightsUpload(&w);
    uint8_t d, p, h;
    gfxLightsUploaded(&d, &p, &h);
    // Two registers a light from c95 down to c84 make 12 registers, hence 6 of the 16 lights.
    EXPECT_EQ(d, 6);
    EXPECT_EQ(vcWrites(83), 0u);
    EXPECT_EQ(vcWrites(84), 1u);
}

TEST_F(LightsTest, SpecularLight)
{
    // The direction has length 2 and must still match the unit reset direction below. The colour
    // is out of range on purpose: 1.5 is clamped to 1 and -0.2 to 0.
    const float dir[3] = {0, 0, 2}, col[4] = {1.5f, -0.2f, 0.7f, 1};
    gfxSetSpecularLight(2, dir, col);
    // Setting the same slot twice must count as one specular light.
    gfxSetSpecularLight(2, dir, col);
    EXPECT_EQ(gfxLightBlock()->counts[LIGHT_SPECULAR], 1);
    EXPECT_EQ(gfxSpecularColor()[0], 1.0f);
    EXPECT_EQ(gfxSpecularColor()[1], 0.0f);
    EXPECT_FLOAT_EQ(gfxSpecularColor()[2], 0.7f);
    // The reset direction is (0, 0, 1): the same direction leaves the frame clean.
    GdMatrix w;
    gfxMatrixIdentity(&w);
    gfxLightsUpload(&w);
    EXPECT_EQ(gfxLightBlock()->specDirty, 0);
    gfxSetSpecularLight(2, dir, col);
    EXPECT_EQ(gfxLightBlock()->specDirty, 0);
    const float other[3] = {0, 1, 1};
    gfxSetSpecularLight(2, other, col);
    EXPECT_EQ(gfxLightBlock()->specDirty, 1);
    gfxLightClear(2);
    EXPECT_EQ(gfxSpecularLightExists(), 0);
    gfxLightClear(2);   // a free slot leaves the counts alone
    EXPECT_EQ(gfxLightBlock()->counts[0], 0);
}

TEST_F(LightsTest, NoShadowLightExtrudesAlongX)
{
    // With no shadow light set, the upload falls back to the direction (1, 0, 0) with w 0, and the
    // light is reported as directional.
    GdMatrix w;
    gfxMatrixIdentity(&w);
    gfxShadowLightUpload(&w);
    EXPECT_EQ(vc(75)[0], 1.0f);
    EXPECT_EQ(vc(75)[3], 0.0f);
    EXPECT_EQ(gfxShadowLightIsDirectional(), 1);
}

using StateWordsTest = R3dTest;

TEST_F(StateWordsTest, WordSetTwiceIsTranslatedOnceWithTheLastValue)
{
    // Words still pending from the start are flushed first, so that the cleared log shows only
    // what this test sets.
    gfxFlushTestWords();
    dev->clearLog();
    gfxSetAlphaTestWord(0x1001);
    gfxSetAlphaTestWord(13 | 0x40 << 4);   // test on, method 6, reference 0x40
    gfxFlushTestWords();
    // One entry means the first word never reached the device. The reference 0x40 arrives doubled,
    // as 0x80.
    EXPECT_EQ(rsWrites(GD_RS_ALPHAREF), std::vector<uint32_t>({0x80}));
    EXPECT_EQ(rsWrites(GD_RS_ALPHAFUNC), std::vector<uint32_t>({GD_CMP_GREATER}));
    dev->clearLog();
    gfxFlushTestWords();   // clean words are not translated again
    EXPECT_TRUE(rsWrites(GD_RS_ALPHAREF).empty());
    EXPECT_TRUE(rsWrites(GD_RS_ZFUNC).empty());
}

TEST_F(StateWordsTest, CullLockHoldsTheModeButTheFlushWritesIt)
{
    gfxSetCullModeLocked(1, 0);
    // Under the lock this call neither writes nor replaces the held mode: the flush gives NONE,
    // not the CW that mode 1 stands for.
    gfxSetCullMode(1);
    EXPECT_TRUE(rsWrites(GD_RS_CULLMODE).empty());
    gfxFlushTestWords();
    EXPECT_EQ(rsWrites(GD_RS_CULLMODE), std::vector<uint32_t>({GD_CULL_NONE}));
    gfxUnlockCullMode();
    gfxSetCullMode(1);
    EXPECT_EQ(rsWrites(GD_RS_CULLMODE).back(), (uint32_t)GD_CULL_CW);
}

TEST_F(StateWordsTest, DepthResetWritesDepthAtOnce)
{
    gfxResetDepthTestWord();
    EXPECT_EQ(rsWrites(GD_RS_ZWRITEENABLE), std::vector<uint32_t>({1}));
    EXPECT_TRUE(rsWrites(GD_RS_ZENABLE).empty());
}

using CapsTest = R3dTest;

TEST_F(CapsTest, StreamsAndMorphLimit)
{
    EXPECT_EQ(gfxRenderCaps.hwVertexShaders, 1);
    EXPECT_EQ(gfxRenderCaps.streamCount, 16u);
    EXPECT_EQ(gfxRenderCaps.morphStreamLimit, 8u);
    EXPECT_EQ(gfxRenderCaps.bump, 1);
    EXPECT_EQ(gfxRenderCaps.devicePalettes, 0);
    // The limits fit the stream count less two, held between 0 and 8: 10 gives 8, 4 gives 2, and 1
    // or 0 must not wrap below zero.
    const struct { uint32_t streams, limit; } cases[] = {{10, 8}, {4, 2}, {1, 0}, {0, 0}};
    for (const auto &c : cases) {
        gfxDeviceEnd();
        delete dev;
        dev = current = new RecordingDevice;
        // The stream count goes in before the device is set up and the caps are worked out, since
        // the limit is derived from it.
        dev->caps[0].maxStreams = c.streams;
        DeviceConfig cfg{nullptr, 0, {0, 0}, 1};
        ASSERT_EQ(gfxDeviceSetup(&cfg), 0);
        ASSERT_EQ(gfxDeviceStart(), 0);
        gfxRenderCapsInit();
        EXPECT_EQ(gfxRenderCaps.morphStreamLimit, c.limit) << c.streams;
    }
}

using VisibilityTest = R3dTest;

// Handed to gfxBoxOutside by address, so the order and size of the fields matter: kind, lowest
// corner, highest corner.
struct Box {
    uint32_t kind;
    float mn[3], mx[3];
};

TEST_F(VisibilityTest, BoxAgainstTheClipCube)
{
    GdMatrix id;
    gfxMatrixIdentity(&id);
    gfxSetClipMatrix(&id);
    const struct { Box b; int out; } cases[] = {
        {{0, {0.5f, 0, 0}, {1.5f, 0.5f, 0.5f}}, 0},   // straddles x = 1
        {{0, {1, 0, 0}, {1, 0.5f, 0.5f}}, 1},         // every corner at x = 1
        {{0, {-3, -3, -3}, {-2, 3, 3}}, 1},
        {{0, {-3, 2, -3}, {3, 3, 3}}, 1},
        {{0, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, 0},
    };
    // With an identity matrix the corners are already clip coordinates. A box is outside when all
    // its corners lie on or beyond one plane; the fourth spans the cube in x and z but has y from
    // 2 up.
    for (const auto &c : cases)
        EXPECT_EQ(gfxBoxOutside(&c.b), c.out) << c.b.mn[0];
    // w < 0: the point (2, 0, 0, -1) divides to -2 and is mirrored to 2.
    GdMatrix m = id;
    m.m[3][3] = -1;
    gfxSetClipMatrix(&m);
    const Box behind{0, {2, 0, 0}, {3, 0.5f, 0.5f}};
    EXPECT_EQ(gfxBoxOutside(&behind), 1);
}

TEST_F(VisibilityTest, SphereAgainstTheSidePlanes)
{
    GdMatrix view;
    gfxMatrixIdentity(&view);
    gfxSetViewMatrix(&view);
    gfxSetNearClip(1);
    gfxSetFarClip(100);
    gfxSetProjectionDistance(320);   // 90 degrees across, from the renderer's settings
    gfxSetScreenSize(640, 480);
    // The side planes come from the distance and screen size, so the update follows the setters:
    // 320 / 320 puts them at x = z.
    gfxFrustumUpdate();
    const float ahead[3] = {0, 0, 50}, wide[3] = {60, 0, 50}, edge[3] = {55, 0, 50}, near[3] = {0, 0, 0.5f};
    EXPECT_EQ(gfxSphereOutside(ahead, 1), 0);
    // The centre is (60 - 50) / sqrt 2, about 7.1, beyond the side plane, more than radius 1. At x
    // = 55 it is about 3.5, so radius 10 reaches back in.
    EXPECT_EQ(gfxSphereOutside(wide, 1), 1);
    EXPECT_EQ(gfxSphereOutside(edge, 10), 0);
    // The sphere reaches only z = 0.75, short of the near clip at 1.
    EXPECT_EQ(gfxSphereOutside(near, 0.25f), 1);
}

}  // namespace
