// Render-target textures: the managed variant and the reference counts.
#include "gfx_fixture.h"

#include <cstring>

// Without render-target support for the format, a managed texture is paired
// with a separate surface, and ending the drawing copies into the texture.
TEST_F(GfxTest, ManagedTargetHoldsWhatWasDrawn)
{
    start();
    dev->refusedFormats = {{GD_USAGE_RENDERTARGET, GD_FMT_A8R8G8B8}};
    RenderTarget *t = nullptr;
    ASSERT_EQ(gfxTargetCreate(8, 4, 1, 0, GD_FMT_A8R8G8B8, &t, 0), GD_OK);
    ASSERT_NE(t->separate, nullptr);
    EXPECT_EQ(t->texture->pool, GD_POOL_MANAGED);
    ASSERT_EQ(gfxBindRenderTarget(0, t, 0), GD_OK);
    EXPECT_EQ(gfxRenderWidth(), 8u);
    dev->clear(GD_CLEAR_TARGET, 0xFF112233, 1.0f, 0);
    ASSERT_EQ(gfxSetTargetSurfaces(dev->backBuffer, nullptr), GD_OK);   // ends the drawing
    uint32_t texel;
    memcpy(&texel, t->texture->mem[0].data() + 4 * 9, 4);
    EXPECT_EQ(texel, 0xFF112233u);
    EXPECT_EQ(t->refs, 1);
    gfxTargetFree(t);
}

TEST_F(GfxTest, TargetCountsStayBalanced)
{
    start();
    RenderTarget *t = nullptr;
    ASSERT_EQ(gfxTargetCreate(16, 16, 1, 0, GD_FMT_A8R8G8B8, &t, 0), GD_OK);
    EXPECT_EQ(t->separate, nullptr) << "the render-target variant draws into the texture";
    gfxBindRenderTarget(1, t, 0);
    gfxBindRenderTarget(1, t, 0);
    EXPECT_EQ(t->refs, 2) << "the first begin was ended before the second";
    gfxTargetFree(t);
    EXPECT_EQ(t->refs, 1) << "still current: alive until the binding ends";
    EXPECT_EQ(gfxCurrentRenderTarget(), t);
    gfxTargetsOnReset(0);   // ends the binding: the last reference goes
    EXPECT_EQ(gfxCurrentRenderTarget(), nullptr);
    EXPECT_EQ(gfxTargetBegin(nullptr, 0, 0), GD_ERR_NOTAVAILABLE);
}

// A resize carries the contents across through a system-memory copy.
TEST_F(GfxTest, TargetResizeRestoresTheContents)
{
    start();
    dev->refusedFormats = {{GD_USAGE_RENDERTARGET, GD_FMT_A8R8G8B8}};
    RenderTarget *t = nullptr;
    ASSERT_EQ(gfxTargetCreate(4, 4, 1, 0, GD_FMT_A8R8G8B8, &t, 0), GD_OK);
    for (size_t i = 0; i < t->texture->mem[0].size(); i += 4)
        memcpy(&t->texture->mem[0][i], "\x10\x20\x30\xff", 4);
    ASSERT_EQ(gfxTargetResize(t, 8, 8, GD_FMT_A8R8G8B8), GD_OK);
    ASSERT_NE(t->sysCopy, nullptr);
    ASSERT_EQ(gfxTargetRestore(t), GD_OK);
    EXPECT_EQ(t->width, 8u);
    EXPECT_EQ(memcmp(t->texture->mem[0].data() + 4 * 63, "\x10\x20\x30\xff", 4), 0);
    gfxTargetFree(t);
}
