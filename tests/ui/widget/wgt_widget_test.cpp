// Widget tree: records, setters and their limits, the update pass over the
// tree, geometry of windows and scroll bars, clips, and destruction.
#include <cstring>

#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/widget/wgt_widget.h"
#include "core/heap.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Exercises the widget tree without rendering a frame. Each test hangs widgets under a fresh
// visible root, changes them through setters, and casts them to their concrete records to read the
// result. Where geometry matters, uiUpdateRunAll walks the tree, turns the changes into positions
// and vertices, and queues what is to be drawn. Since nothing is rendered, the queues have to be
// flushed by hand, between updates where a count matters and again in TearDown.
class UiWidgets : public ::testing::Test {
protected:
    UiWidget *root = nullptr;
    void SetUp() override
    {
        uiTestReset();
        root = uiWidgetRootCreate();
        uiWidgetSetVisible(root, 1);
    }
    void TearDown() override
    {
        uiWidgetRootDestroy(root);
        for (uint8_t q = 0; q < 4; q++)
            uiDrawQueueFlush(q);
    }
    // Leaving min out passes null, for tests that put no lower limit on the size.
    static void rect(UiWidget *w, float x, float y, float width, float height, const float *min = nullptr)
    {
        const float r[4] = {x, y, width, height};
        uiWidgetSetRect(w, r, min);
    }
};

TEST_F(UiWidgets, CreationDefaultsAndSizeLimits)
{
    UiWidget *frame = uiFrameCreate(root);
    UiFrame *f = reinterpret_cast<UiFrame *>(frame);
    EXPECT_EQ(f->style, 1);
    EXPECT_EQ(frame->w, 40);
    EXPECT_EQ(frame->h, 40);
    EXPECT_EQ(frame->visible, 0);
    // A new widget starts with all its dirty bits set, so its first update has everything to
    // build.
    EXPECT_EQ(frame->dirty, 255);

    UiWidget *win = uiWindowCreate(root);
    EXPECT_EQ(win->w, 16);
    // Cleared by hand so that the next checks see only what uiWidgetSetRect itself does.
    win->dirty = 0;
    const float windowMin[2] = {16, 16};
    const float r[4] = {3, 4, 5, 100};
    // The width of 5 is raised to the minimum of 16, and the return value 1 reports that the
    // rectangle changed.
    EXPECT_EQ(uiWidgetSetRect(win, r, windowMin), 1);
    EXPECT_EQ(win->w, 16);
    EXPECT_EQ(win->h, 100);
    win->dirty = 0;
    // The same request again counts as no change. The comparison has to use the limited size: the
    // raw width 5 still differs from the stored 16, yet the result is 0 and dirty stays clear.
    EXPECT_EQ(uiWidgetSetRect(win, r, windowMin), 0);
    EXPECT_EQ(win->dirty, 0);
    const float huge[4] = {0, 0, __builtin_inff(), __builtin_nanf("")};
    uiWidgetSetRect(win, huge, windowMin);
    // Infinity and NaN both end up as the largest finite float, so neither can reach the geometry.
    // NaN needs its own care, as it fails every ordered comparison.
    EXPECT_EQ(win->w, 3.4028234663852886e38f);
    EXPECT_EQ(win->h, 3.4028234663852886e38f);

    uiWindowSetStyle(win, 8);   // above 7: ignored
    EXPECT_EQ(reinterpret_cast<UiWindow *>(win)->style, 0);
    uiWindowSetStyle(win, 7);
    EXPECT_EQ(reinterpret_cast<UiWindow *>(win)->style, 7);

    // Typed destroys refuse other types.
    uiBoxDestroy(win);
    uiFrameDestroy(win);
    EXPECT_EQ(win->type, UI_WIDGET_WINDOW);
    EXPECT_EQ(root->lastChild, win);
}

TEST_F(UiWidgets, ScrollBarSettersClamp)
{
    UiWidget *bar = uiScrollBarCreate(root);
    UiScrollBar *b = reinterpret_cast<UiScrollBar *>(bar);
    EXPECT_EQ(b->parts[0].w, 10);
    EXPECT_EQ(b->parts[0].h, 8);
    EXPECT_EQ(b->parts[1].w, 10);
    EXPECT_EQ(b->parts[1].h, 8);
    struct { float in, out; } pos[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}};
    for (const auto &p : pos) {
        uiScrollBarSetPos(bar, p.in);
        EXPECT_EQ(b->pos, p.out) << p.in;
    }
    // The smallest thumb turns with the bar: 10 x 4 for orientation 0 and 4 x 10 for orientation
    // 1.
    struct { uint8_t orientation; float w, h; } thumbs[] = {{0, 10, 4}, {1, 4, 10}};
    for (const auto &t : thumbs) {
        uiScrollBarSetOrientation(bar, t.orientation);
        // The setter writes the limited size back into the caller's array, so the array is filled
        // afresh on each pass. Here 2 x 2 comes back as 10 x 4, then as 4 x 10.
        float size[2] = {2, 2};
        uiScrollBarSetPartSize(bar, 1, size);
        EXPECT_EQ(size[0], t.w);
        EXPECT_EQ(size[1], t.h);
        EXPECT_EQ(b->parts[1].w, t.w);
    }
    uiScrollBarSetOrientation(bar, 2);   // ignored
    EXPECT_EQ(b->orientation, 1);
    float size[2] = {50, 50};
    uiScrollBarSetPartSize(bar, 2, size);   // no third part
    // An unknown part leaves the caller's array alone as well.
    EXPECT_EQ(size[0], 50);
}

// A panel under a box is drawn by the box, never queued itself; moving the
// box moves the panel's quads at the next update.
TEST_F(UiWidgets, PanelUnderABoxFollowsTheBox)
{
    UiWidget *box = uiBoxCreate(root);
    rect(box, 10, 20, 0, 0);
    uiWidgetSetVisible(box, 1);
    UiWidget *panel = uiPanelCreate(box);
    rect(panel, 5, 5, 0, 0);
    uiWidgetSetVisible(panel, 1);
    // The panel hangs under a box and so is nested, while the box directly under the root is not.
    // Depth counts from the root at 0, which puts the panel at 2.
    EXPECT_EQ(panel->nested, 1);
    EXPECT_EQ(box->nested, 0);
    EXPECT_EQ(panel->treeDepth, 2);
    UiQuad *q = uiPanelAddQuad(panel);
    uiQuadSetRect(q, 0, 0, 4, 4);
    uiUpdateRunAll();
    EXPECT_EQ(uiDrawQueueGet(0)->count, 1);   // the box only
    UiGroup *g = reinterpret_cast<UiPanel *>(panel)->group;
    // The group takes the sum of the offsets down the tree: 10 + 5 = 15 and 20 + 5 = 25.
    EXPECT_EQ(g->x, 15);
    EXPECT_EQ(g->y, 25);
    int32_t x0 = q->transformed[0].x;
    // The next update queues the box again, so the earlier entry is dropped first.
    uiDrawQueueFlush(0);
    rect(box, 30, 20, 0, 0);
    uiUpdateRunAll();
    EXPECT_EQ(g->x, 35);
    // Transformed vertices are in sixteenths of a pixel, so moving the box by 20 shifts them by
    // 320.
    EXPECT_EQ(q->transformed[0].x, x0 + 20 * 16);
    uiDrawQueueFlush(0);
    // A hidden box updates nothing under it.
    uiWidgetSetVisible(box, 0);
    rect(box, 0, 0, 0, 0);
    uiUpdateRunAll();
    // The box's new origin would put the group at 5; it keeps 35 because the update stops at the
    // hidden box.
    EXPECT_EQ(g->x, 35);
    EXPECT_EQ(uiDrawQueueGet(0)->count, 0);
}

TEST_F(UiWidgets, WindowFillColumnAndScrollThumbGeometry)
{
    UiWidget *win = uiWindowCreate(root);
    rect(win, 0, 0, 116, 40);
    UiWindow *w = reinterpret_cast<UiWindow *>(win);
    w->fillMode = 1;
    w->fillRatio = 0.5f;
    uiWidgetSetVisible(win, 1);
    UiWidget *bar = uiScrollBarCreate(win);
    float track[2] = {10, 50}, thumb[2] = {10, 80};
    uiScrollBarSetPartSize(bar, 0, track);
    uiScrollBarSetPartSize(bar, 1, thumb);
    uiUpdateRunAll();
    // Half of the 116 wide window is filled, so this span is 58 pixels, or 928 in sixteenths.
    EXPECT_EQ(w->grid[2].x - w->grid[0].x, 58 * 16);
    for (int p : {10, 11, 14, 15})
        EXPECT_EQ(w->pieces[p], 0) << p;
    EXPECT_EQ(w->pieces[5], 1);
    UiScrollBar *b = reinterpret_cast<UiScrollBar *>(bar);
    // The requested 80 is longer than the track, so the thumb is cut to 50 - 2 x 2 = 46. It starts
    // 2 below the top of the track and fills the run between the caps.
    EXPECT_EQ(b->thumbLength, 46);   // the track less its two caps
    EXPECT_EQ(b->parts[1].verts[7].y - b->parts[1].verts[0].y, 46 * 16);
    EXPECT_EQ(b->parts[1].verts[0].y - b->parts[0].verts[0].y, 2 * 16);
    // The bar is 10 thick whatever width its parts were given.
    float wide[2] = {24, 50};
    uiScrollBarSetPartSize(bar, 0, wide);
    uiUpdateRunAll();
    for (int part : {0, 1})
        EXPECT_EQ(b->parts[part].verts[1].x - b->parts[part].verts[0].x, 10 * 16) << part;
}

TEST_F(UiWidgets, ClipTakesItsParentsOriginUnlessFullScreen)
{
    UiWidget *box = uiBoxCreate(root);
    rect(box, 100, 50, 0, 0);
    uiWidgetSetVisible(box, 1);
    UiWidget *clip = uiClipWidgetCreate(box);
    const int16_t cut[4] = {-10, -5, 10, 5};
    uiClipWidgetSetRect(clip, cut);
    uiUpdateRunAll();
    UiRenderState *rs = reinterpret_cast<UiClipWidget *>(clip)->renderState;
    // The cut is relative to the box at (100, 50), and the screen centre (256, 224) is then added:
    // the left edge is 256 + 100 - 10 = 346 and the top is 224 + 50 - 5 = 269.
    EXPECT_EQ(rs->scissorWord, uiScissorWord(256 + 90, 224 + 45, 256 + 110, 224 + 55));
    uiClipWidgetSetFull(clip);
    uiUpdateRunAll();
    EXPECT_EQ(rs->scissorWord, g_uiScreen.scissorWord);
    uiClipWidgetSetTest(clip, 0x1234);
    // The test word reaches the render state at once, with no update between the call and the
    // check.
    EXPECT_EQ(rs->testWord, 0x1234u);
    // Going full screen did not clear the rectangle flag; the test flag is added beside it.
    EXPECT_EQ(reinterpret_cast<UiClipWidget *>(clip)->clipFlags, UI_CLIP_RECT | UI_CLIP_TEST);
}

TEST_F(UiWidgets, TreeLinksRefuseBadChildrenAndRootDestroyFreesEverything)
{
    uint32_t before = memAreaLiveCount(MEMMAN_TEMP);
    UiWidget *r2 = uiWidgetRootCreate();
    UiWidget *box = uiBoxCreate(r2);
    // Three links that must be refused: a widget under itself, a root under another widget, and a
    // child given to no parent. The box has to stay childless and under r2.
    uiWidgetAddChild(box, box);
    uiWidgetAddChild(box, root);
    uiWidgetAddChild(nullptr, box);
    EXPECT_EQ(box->firstChild, nullptr);
    EXPECT_EQ(box->parent, r2);
    UiWidget *inner = uiBoxCreate(box);
    uiFrameCreate(inner);
    uiWindowCreate(inner);
    UiWidget *panel = uiPanelCreate(box);
    uiPanelAddQuad(panel);
    uiScrollBarCreate(box);
    uiClipWidgetCreate(box);
    UiWidget *grid = uiWidgetCreate(box, UI_WIDGET_GRID, sizeof(UiWidget));
    UiGridCell *c0 = reinterpret_cast<UiGridCell *>(uiWidgetCreate(grid, UI_WIDGET_CELL, sizeof(UiGridCell)));
    // This cell has no parent and is reached only through c0->nextRow, and the box below only
    // through c1->content. The live count at the end balances only if freeing the grid follows
    // both links.
    UiGridCell *c1 = reinterpret_cast<UiGridCell *>(uiWidgetCreate(nullptr, UI_WIDGET_CELL, sizeof(UiGridCell)));
    c0->nextRow = c1;
    c1->content = uiWidgetNewNode(UI_WIDGET_BOX, sizeof(UiBox));
    // The grid leaves its parent before it is freed, so that destroying r2 does not walk into it
    // again.
    uiWidgetUnlink(grid);
    EXPECT_EQ(uiWidgetTableFree(grid), 1);
    uiWidgetRootDestroy(r2);
    EXPECT_EQ(memAreaLiveCount(MEMMAN_TEMP), before);
}

}  // namespace
