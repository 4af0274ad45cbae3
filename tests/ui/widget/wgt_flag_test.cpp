// Flag groups drawn by the widget callbacks: items placed at the group and
// item offsets, culled items hidden for the frame, drawn on the device.
#include "tests/ui/flag_fixture.h"
#include "prg/ui/team/flag_bank.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/widget/wgt_widget.h"
#include "tests/ui/ui_picture.h"

namespace {

class UiFlagDraw : public UiPictureTest {
protected:
    void SetUp() override
    {
        UiPictureTest::SetUp();
        if (HasFatalFailure())
            return;
        uiTeamGfxSetSource(nullptr);
        uiFlagBanksStartup(nullptr, FLAG_NATION_ROWS);
        uiEmblemSystemInit();
        uiFrameKitInit();
        ASSERT_TRUE(flagTestAttach(1, flagTestSmallFile()));
    }
    void TearDown() override
    {
        uiEmblemSystemShutdown();
        uiFlagBanksShutdown();
        uiTeamGfxSetSource(nullptr);
        UiPictureTest::TearDown();
    }
};

TEST_F(UiFlagDraw, ItemsArePlacedTintedAndCulled)
{
    UiFlagGroup *g = uiFlagGroupCreate();
    ASSERT_NE(g, nullptr);
    UiFlagItem *a = uiFlagGroupAdd(g, 1, 40, 0), *b = uiFlagGroupAdd(g, 1, 40, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const float offset[4] = {-50, -20, 0, 0}, pa[4] = {0, 0, 0, 0}, pb[4] = {60, 0, 0, 0};
    uiFlagGroupSetOffset(g, offset);
    uiFlagItemSetPos(a, pa);
    uiFlagItemSetPos(b, pb);
    uiFlagGroupSetVisible(g, 1);
    // b mirrored about y: its first triangle winds the other way.
    const float mirror[4] = {-1, 1, 1, 0};
    uiFlagItemSetScale(b, mirror);
    b->cull = 1;
    uiFlagItemSetColor(a, 0xff0000ffu);   // red: R in the lowest byte
    renderFrame();
    // a's 22 x 15 cell from (206, 204); b hidden for the frame, then shown again.
    EXPECT_EQ(a->screen[0][0], (2048 - 50) * 16.0f);
    EXPECT_EQ(a->screen[3][1], (2048 - 20 + 15) * 16.0f);
    EXPECT_EQ(b->hidden, 0);   // cleared by the draw
    int32_t box[4];
    drawnBounds(box);
    EXPECT_EQ(box[0], 206);
    EXPECT_EQ(box[1], 204);
    EXPECT_EQ(box[2], 228);
    EXPECT_EQ(box[3], 219);
    for (uint32_t x = 206; x < 228; x++) {
        UiRgba c = at(x, 210);
        if (c.r != 16 || c.g != 24) {
            EXPECT_EQ(c.g, 0) << x;   // the tint keeps red only
        }
    }

    b->cull = 0;
    uiFlagItemSetPos(b, pb);
    renderFrame();
    drawnBounds(box);
    EXPECT_GT(box[2], 228);
    uiFlagGroupDestroy(g);
}

}  // namespace
