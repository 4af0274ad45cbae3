// Widgets drawn from the frame atlas the data set holds, through the
// OpenGL device, against golden pictures.
#include <cstring>

#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"
#include "core/heap.h"
#include "tools/mkdata/ui/gen_atlas.h"
#include "tests/ui/ui_fixture.h"
#include "tests/ui/ui_picture.h"

namespace {

class WgtPicture : public UiPictureTest {
protected:
    UiWidget *root = nullptr;

    void SetUp() override
    {
        UiPictureTest::SetUp();
        if (HasFatalFailure())
            return;
        std::vector<uint8_t> pack = uiTestTexPack({{"wind", uiTestImage(20000, 256, 256, atlas::windPixels())}});
        const char *why = nullptr;
        ASSERT_NE(uiTexPackRegister(0x30000, pack.data(), (uint32_t)pack.size(), memGetCurrentArea(), &why), nullptr)
            << why;
        uiFrameKitInit();
        ASSERT_NE(uiFrameTexSet(20000), nullptr);
        root = uiWidgetRootCreate();
        uiWidgetSetVisible(root, 1);
    }
    void TearDown() override
    {
        uiWidgetRootDestroy(root);
        UiPictureTest::TearDown();
    }

    UiWidget *frame(float x, float y, float w, float h, uint8_t style)
    {
        UiWidget *f = uiFrameCreate(root);
        uiFrameSetStyle(f, style);
        const float rect[4] = {x, y, w, h};
        uiWidgetSetRect(f, rect, kUiFrameMinSize[style]);
        uiWidgetSetVisible(f, 1);
        return f;
    }
    bool isClear(uint32_t x, uint32_t y) const
    {
        UiRgba c = at(x, y);
        return c.r == 16 && c.g == 24 && c.b == 32;
    }
};

// Inner width 0: the four 20 x 20 corners and the left and right edges
// only; at 40 x 40 the side edges have no height and only corners remain.
TEST_F(WgtPicture, StyleZeroFrameOf40ShowsOnlyItsCornersAndSideEdges)
{
    UiWidget *square = frame(-60, -20, 40, 40, 0);
    UiWidget *tall = frame(20, -30, 40, 60, 0);
    renderFrame();
    const uint8_t corners[9] = {1, 1, 1, 1, 0, 0, 0, 0, 0}, sides[9] = {1, 1, 1, 1, 0, 0, 1, 1, 0};
    EXPECT_EQ(memcmp(reinterpret_cast<UiFrame *>(square)->pieces, corners, 9), 0);
    EXPECT_EQ(memcmp(reinterpret_cast<UiFrame *>(tall)->pieces, sides, 9), 0);
    int32_t box[4];
    drawnBounds(box);
    EXPECT_EQ(box[0], 196);
    EXPECT_EQ(box[1], 194);
    EXPECT_EQ(box[2], 316);
    EXPECT_EQ(box[3], 254);
    // The tall frame's side edges join its corners: no gap at mid-height.
    EXPECT_FALSE(isClear(277, 224));
    EXPECT_FALSE(isClear(314, 224));
    expectGolden("wgt_frame40");
}

TEST_F(WgtPicture, StyleZeroFrameOf100By60ShowsAllNinePieces)
{
    UiWidget *f = frame(-50, -30, 100, 60, 0);
    const uint8_t tint[4] = {255, 200, 80, 255};
    uiFrameSetColor(f, tint);
    renderFrame();
    for (uint8_t p : reinterpret_cast<UiFrame *>(f)->pieces)
        EXPECT_EQ(p, 1);
    // Rim on the top edge's middle: the atlas's rim grey times the tint;
    // the tinted fill in the centre, another grey.
    UiRgba rim = at(256, 195), fill = at(256, 224);   // rows 194-197 are rim
    const int rimGrey = atlas::windPixels()[(1 * 256 + 30) * 4];   // frame style 0, top edge
    EXPECT_EQ(rim.r, rimGrey);
    EXPECT_NEAR(rim.g, rimGrey * 200 / 255, 1);
    EXPECT_NE(fill.r, rim.r);
    EXPECT_GT(fill.r, fill.b);
    EXPECT_FALSE(isClear(206, 224));   // left edge
    EXPECT_TRUE(isClear(205, 224));
    expectGolden("wgt_frame100");
}

// A box holding a window with a half fill, a quad panel, a scroll bar and
// a clip that cuts the panel drawn after it; a line group on its own.
TEST_F(WgtPicture, WidgetTreeBuildsAndDraws)
{
    UiWidget *box = uiBoxCreate(root);
    const float boxRect[4] = {-200, -150, 0, 0};
    uiWidgetSetRect(box, boxRect, nullptr);
    uiWidgetSetVisible(box, 1);

    UiWidget *win = uiWindowCreate(box);
    const float winRect[4] = {0, 0, 200, 120};
    uiWidgetSetRect(win, winRect, nullptr);
    UiWindow *w = reinterpret_cast<UiWindow *>(win);
    w->fillMode = 1;
    w->fillRatio = 0.5f;
    const uint8_t blue[4] = {80, 140, 255, 255}, grey[4] = {160, 160, 160, 255};
    memcpy(w->colours[0], blue, 4);
    memcpy(w->colours[1], grey, 4);
    uiWidgetSetVisible(win, 1);

    UiWidget *panel = uiPanelCreate(win);
    const float panelRect[4] = {20, 20, 0, 0};
    uiWidgetSetRect(panel, panelRect, nullptr);
    uiPanelSetGroupKind(panel, UI_GROUP_VERTEX_COLOURS);
    UiQuad *q = uiPanelAddQuad(panel);
    uiQuadSetRect(q, 0, 0, 60, 40);
    const uint8_t corners[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    uiQuadSetVertexColors(q, corners);
    uiWidgetSetVisible(panel, 1);

    UiWidget *bar = uiScrollBarCreate(win);
    const float barRect[4] = {180, 10, 0, 0};
    uiWidgetSetRect(bar, barRect, nullptr);
    float track[2] = {10, 100}, thumb[2] = {10, 30};
    uiScrollBarSetPartSize(bar, 0, track);
    uiScrollBarSetPartSize(bar, 1, thumb);
    uiScrollBarSetPos(bar, 0.25f);
    uiWidgetSetVisible(bar, 1);

    // Second top-level box: a clip to x 0-39 of its origin, then a panel 80 wide.
    UiWidget *box2 = uiBoxCreate(root);
    const float box2Rect[4] = {40, -150, 0, 0};
    uiWidgetSetRect(box2, box2Rect, nullptr);
    uiWidgetSetVisible(box2, 1);
    UiWidget *clip = uiClipWidgetCreate(box2);
    const int16_t cut[4] = {0, 0, 39, 59};
    uiClipWidgetSetRect(clip, cut);
    UiWidget *cutPanel = uiPanelCreate(box2);
    UiQuad *wide = uiPanelAddQuad(cutPanel);
    uiQuadSetRect(wide, 0, 0, 80, 60);
    const uint8_t yellow[4] = {240, 220, 40, 255};
    uiQuadSetColor(wide, yellow);
    uiWidgetSetVisible(cutPanel, 1);

    // In queue 3: in queue 0 it would be drawn after the clip, and cut by it.
    UiGroup *lines = uiGroupCreate();
    lines->kind = UI_GROUP_LINES;
    uiGroupSetLayer(lines, 3);
    const float offset[4] = {0, 60, 0, 0};
    uiGroupSetOffset(lines, offset);
    UiLine *l = uiGroupAddLine(lines, 4);
    const float pts[4][4] = {{-200, 0, 0, 0}, {-100, 40, 0, 0}, {0, -20, 0, 0}, {200, 30, 0, 0}};
    uiLineSetVertices(l, 4, pts);

    renderFrame();
    EXPECT_FALSE(isClear(296 + 20, 74 + 30));   // inside the clip
    EXPECT_TRUE(isClear(296 + 60, 74 + 30));    // cut away
    UiRgba red = at(56 + 21, 74 + 21);          // panel corner 0
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 60);
    EXPECT_FALSE(isClear(356, 289));           // on the line from (256, 264) to (456, 314)
    expectGolden("wgt_tree");
    uiGroupDestroy(lines);
}

}  // namespace
