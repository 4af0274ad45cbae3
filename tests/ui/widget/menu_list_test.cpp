// List menus on a small layout with the animations and boxes the menu
// indexes: widths, the cursor over disabled items, reuse, child menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/ui/font_fixture.h"
#include "gfx/tex.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/menu_list.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_object.h"

namespace {

// Animation 0: the item column (boxes 0-9, 20 apart, six frames); 1: the
// item (text slots 0 and 1; frame 0, for lists with pictures, box 10); 9: the anchor (box 11, the top edge); 11: the
// wide column (boxes 12-25); every other animation a plain cell.
std::string listLayout()
{
    std::string t = "texture demo_tex\nfont wkm\n";
    t += "cell\n  part tex=0 rect=0,0,8,8\n";
    for (int b = 0; b < 10; b++)
        t += "  box id=" + std::to_string(b) + " rect=0," + std::to_string(b * 20) + ",180,18 z=1\n";
    t += "cell\n  part tex=0 rect=0,0,8,8\n  slot id=0 rect=4,0,180,16\n  slot id=1 rect=4,0,180,16\n";
    t += "cell\n  part tex=0 rect=0,0,8,8\n  box id=11 rect=0,-10,180,4 z=1\n";
    t += "cell\n  part tex=0 rect=0,0,8,8\n";
    for (int b = 12; b < 26; b++)
        t += "  box id=" + std::to_string(b) + " rect=0," + std::to_string((b - 12) * 16) + ",400,16 z=1\n";
    t += "cell\n  part tex=0 rect=0,0,8,8\n";
    // The item of a list with pictures (its frame 0): the picture's box 10.
    t += "cell\n  part tex=0 rect=0,0,8,8\n  box id=10 rect=4,1,24,16 z=-2\n"
         "  slot id=0 rect=32,0,150,16\n  slot id=1 rect=32,0,150,16\n";
    const int cellOf[18] = {0, 1, 4, 4, 4, 4, 4, 4, 4, 2, 4, 3, 4, 4, 4, 4, 4, 4};
    for (int a = 0; a < 18; a++) {
        t += "anim tex=0\n";
        for (int f = 0; f < 10; f++)
            t += "  frame cell=" + std::to_string(a == 1 && f == 0 ? 5 : cellOf[a]) + " dur=1\n";
    }
    return t;
}

class ListMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        textfix::setUpFonts();
        uiCellPoolForget();
        uiScreensForget();
        uiScreensInit();
        ASSERT_NE(uiTestRegister(65565, uiTestCompile(listLayout())), nullptr);
    }
    void TearDown() override
    {
        while (uiListMenuCurrent())
            uiListMenuDestroy(nullptr);
        uiListMenuNoMinWidthOff();
    }
    static uint8_t red(UiText *t)
    {
        uint8_t c[4];
        uiTextGetColor(t, c);
        return c[0];
    }
};

TEST_F(ListMenu, WidthsFromTheWidestText)
{
    const char *items[] = {"ABCDEF GHIJKL", "Short"};   // 6 x 8 + 4 + 6 x 8 = 100
    UiListMenu *m = uiListMenuCreateStrings(nullptr, items, nullptr, 2, 0, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->width, 190);
    // Two items 20 apart: last box y - top edge + 21.
    EXPECT_FLOAT_EQ(m->height, 20 - (-10) + 21);
    uiListMenuDestroy(m);
    uiListMenuNoMinWidthOn();
    m = uiListMenuCreateStrings(nullptr, items, nullptr, 2, 0, nullptr);
    EXPECT_FLOAT_EQ(m->width, 118);
    uiListMenuDestroy(m);
    uiListMenuNoMinWidthOff();
    // Icons: at least 192, then 32 more for the icon column.
    const int32_t icons[] = {20001, 20001};
    m = uiListMenuCreateStrings(nullptr, items, icons, 2, 0, nullptr);
    EXPECT_FLOAT_EQ(m->width, 192 + 32);
    uiListMenuDestroy(m);
    // Eleven items in normal mode: no items laid out; fifteen strings refused.
    const char *eleven[11] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
    m = uiListMenuCreateStrings(nullptr, eleven, nullptr, 11, 0, nullptr);
    EXPECT_EQ(m->items[0].text, nullptr);
    uiListMenuDestroy(m);
    const char *fifteen[15] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o"};
    EXPECT_EQ(uiListMenuCreateStrings(nullptr, fifteen, nullptr, 15, 1, nullptr), nullptr);
}

TEST_F(ListMenu, CursorOverDisabledItemsAndReuse)
{
    const char *items[] = {"One", "Two", "Three"};
    UiListMenu *m = uiListMenuCreateStrings(nullptr, items, nullptr, 3, 0, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(uiListMenuSetCursor(m, 0), 0);
    EXPECT_EQ(uiSpriteGetVisible(m->sprites[8]), 0);   // the icons' cursor stays unplaced and hidden
    EXPECT_EQ(uiListMenuSetCursor(m, 3), 1);   // n = count: nothing changes
    EXPECT_EQ(m->cursor, 0);
    EXPECT_EQ(red(m->items[0].text), 240);
    const int32_t off[] = {0, 1, 0};
    uiListMenuSetDisabled(m, off);
    EXPECT_EQ(red(m->items[1].text), 143);
    EXPECT_EQ(uiListMenuSetCursor(m, 1), 1);   // moves, reports the disabled item
    EXPECT_EQ(m->cursor, 1);
    EXPECT_EQ(red(m->items[0].text), 0);
    EXPECT_EQ(red(m->items[1].text), 143);
    EXPECT_EQ(uiListMenuSetCursor(m, 2), 0);
    EXPECT_EQ(red(m->items[2].text), 240);
    // Creating on a record that holds strings changes nothing.
    const char *other[] = {"Other"};
    EXPECT_EQ(uiListMenuCreateStrings(m, other, nullptr, 1, 0, nullptr), m);
    EXPECT_EQ(m->count, 3);
    EXPECT_STREQ(m->strings[0], "One");
    // The item column opens to frame 5 and holds there; the bar pulses.
    for (int f = 0; f < 8; f++)
        uiTaskRunFrame();
    EXPECT_EQ(uiSpriteGetFrame(m->sprites[0]), 5);
    EXPECT_GT(m->pulse, 0.0f);
    // Each frame puts the cursor's right end back on the cursor item.
    float end[4], moved[4];
    uiSpriteGetPos(m->sprites[7], end);
    std::copy(end, end + 4, moved);
    moved[0] += 50;
    moved[1] += 50;
    uiSpriteSetPos(m->sprites[7], moved);
    uiTaskRunFrame();
    uiSpriteGetPos(m->sprites[7], moved);
    EXPECT_FLOAT_EQ(moved[0], end[0]);
    EXPECT_FLOAT_EQ(moved[1], end[1]);
}

TEST_F(ListMenu, ChildOpensBesideTheParentAndGivesItBack)
{
    const char *items[] = {"One", "Two", "Three", "Four"};
    UiListMenu *p = uiListMenuCreateStrings(nullptr, items, nullptr, 4, 0, nullptr);
    uiListMenuSetCursor(p, 2);
    UiListMenu *c = uiListMenuOpenChild(nullptr, 0, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parent, p);
    EXPECT_FLOAT_EQ(c->depthOffset, 250);
    EXPECT_LT(p->pulse, 0.0f);
    EXPECT_EQ(uiSpriteGetVisible(p->sprites[6]), 0);
    const char *sub[] = {"A", "B"};
    ASSERT_EQ(uiListMenuCreateStrings(c, sub, nullptr, 2, 0, nullptr), c);
    // x = the parent's width.  The parent sits at y -35.5 (height 91
    // centred), so the truncated row pitch is trunc(4.5 - trunc(-15.5)) = 19:
    // y = 19 x (2 - 2) - 1 - 19 x 1.
    EXPECT_FLOAT_EQ(c->xOffset, p->width);
    EXPECT_FLOAT_EQ(c->yOffset, -20);
    // The bar stays one unit behind its own menu's cursor at every depth
    // offset, and the shade covers the child with 8 units to spare.
    // Each menu's item texts lie in front of its bar and its item backings
    // behind it (smaller depths draw later).
    for (UiListMenu *m : {p, c}) {
        EXPECT_FLOAT_EQ(uiSpriteGetDepth(m->sprites[5]) - uiSpriteGetDepth(m->sprites[6]), 1)
            << "depth offset " << m->depthOffset;
        EXPECT_LT(m->items[0].text->depth, uiSpriteGetDepth(m->sprites[5])) << "depth offset " << m->depthOffset;
        EXPECT_GT(uiSpriteGetDepth(m->items[0].decor[0]), uiSpriteGetDepth(m->sprites[5]))
            << "depth offset " << m->depthOffset;
    }
    // The child as a whole lies in front of its parent.
    EXPECT_LT(uiSpriteGetDepth(c->items[0].decor[0]), p->items[0].text->depth);
    EXPECT_LT(uiSpriteGetDepth(c->items[0].decor[2]), p->items[0].text->depth);
    ASSERT_NE(c->shade, nullptr);
    EXPECT_FLOAT_EQ(c->shade->scale[0], c->width + 16);
    EXPECT_FLOAT_EQ(c->shade->scale[1], c->height + 16);
    EXPECT_EQ(uiListMenuDestroy(c), nullptr);   // the parent is the current menu
    EXPECT_FLOAT_EQ(p->pulse, 0);
    EXPECT_EQ(uiListMenuCurrent(), p);
    EXPECT_EQ(uiListMenuDestroy(p), nullptr);
    EXPECT_EQ(uiListMenuCurrent(), nullptr);
    EXPECT_EQ(uiListMenuSetCursor(nullptr, 0), 1);
}

}  // namespace

// Each item's picture is a quad on its own item sprite's box 10, the size of
// the box, with the picture of its own entry; it stays on the box while the
// column opens and moves.
TEST_F(ListMenu, EachItemsPictureSitsOnItsIconBox)
{
    const int32_t pictures[] = {20174, 20175, 20176};
    alignas(16) static uint8_t images[3][8192];
    for (int32_t i = 0; i < 3; i++) {
        ASSERT_LE(gfxTexImageSize(TEX_TYPE_32, 16, 16), sizeof images[i]);
        ASSERT_NE(uiTexAdd(gfxTexImageCreate(images[i], uint32_t(pictures[i]), TEX_TYPE_32, 16, 16)), nullptr);
    }
    const char *items[] = {"One", "Two", "Three"};
    const float offset[2] = {-96, 40};
    UiListMenu *m = uiListMenuCreateStrings(nullptr, items, pictures, 3, 0, offset);
    ASSERT_NE(m, nullptr);
    uiListMenuSetCursor(m, 1);
    for (int32_t f = 0; f <= 6; f++) {
        for (int32_t i = 0; i < 3; i++) {
            const UiListItem &it = m->items[i];
            ASSERT_NE(it.icon, nullptr) << i;
            EXPECT_EQ(it.icon->texture, uiTexFind(uint32_t(pictures[i]))) << i;
            EXPECT_NE(it.icon->texture, nullptr);
            float box[4];
            ASSERT_TRUE(uiSpriteGetBoxRect(it.sprite, box, UI_LIST_ICON_BOX));
            EXPECT_FLOAT_EQ(it.icon->x, box[0]) << "item " << i << " frame " << f;
            EXPECT_FLOAT_EQ(it.icon->y, box[1]) << "item " << i << " frame " << f;
            EXPECT_FLOAT_EQ(it.icon->vertices[3][0] - it.icon->vertices[0][0], 24);
            EXPECT_FLOAT_EQ(it.icon->vertices[3][1] - it.icon->vertices[0][1], 16);
            // Once the column has moved, the text starts clear of the picture.
            if (f > 0) {
                EXPECT_GE(it.text->x, box[0] + box[2]) << i;
            }
        }
        uiTaskRunFrame();
        uiUpdateRunAll();
    }
    // Without pictures no item has one.
    UiListMenu *plain = uiListMenuCreateStrings(uiListMenuOpenChild(m, 0, nullptr), items, nullptr, 3, 0, nullptr);
    ASSERT_NE(plain, nullptr);
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ(plain->items[i].icon, nullptr);
}
