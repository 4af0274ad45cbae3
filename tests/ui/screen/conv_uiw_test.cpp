// Convenience layer: frame indexes, null handling, attachments by kind,
// and the shared colour word.
#include <gtest/gtest.h>

#include "tests/ui/font_fixture.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_object.h"

namespace {

// Two sprites made from one small layout go through the whole run. The first supplies the box and
// carries the text, the second is placed on that box, so the order of the steps matters.
TEST(Convenience, SpritesAttachmentsAndColourWord)
{
    textfix::setUpFonts();
    uiCellPoolForget();
    uiScreensForget();
    uiScreensInit();
    // Box 4 and its z feed the placement check, slot 0 takes the text, and the single animation
    // frame makes 0 the last frame index.
    UiLayout *l = uiTestRegister(70001, uiTestCompile("texture demo_tex\nfont wkm\ncell\n  part tex=0 rect=0,0,8,8\n"
                                                      "  box id=4 rect=30,40,8,8 z=7\n  slot id=0 rect=0,0,100,16\n"
                                                      "anim tex=0\n  frame cell=0 dur=1\n"));
    ASSERT_NE(l, nullptr);
    UiSprite *a = uiwSpriteNew(l, 0, 0, 0, 0, 1);
    UiSprite *b = uiwSpriteNewShown(l, 0, 2, 0, 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(uiwSpriteNewShown(nullptr, 0, 0, 0, 1), nullptr);
    EXPECT_EQ(uiwLastFrameIndex(a), 0);
    // Null gives -1, which stays distinct from the 0 of a one-frame sprite.
    EXPECT_EQ(uiwLastFrameIndex(nullptr), -1);
    EXPECT_EQ(uiwSpriteFree(nullptr), nullptr);
    uiwPlaceAtBox(a, 4, b);
    float pos[4];
    uiSpriteGetPos(b, pos);
    EXPECT_FLOAT_EQ(pos[0], 30);
    EXPECT_FLOAT_EQ(pos[1], 40);
    EXPECT_FLOAT_EQ(pos[2], 7);

    // Text attachments by kind; a group attachment ignores layers but reports done.
    UiSpriteAttach *t = uiSpriteAttachText(a, 0, "Hello");
    ASSERT_NE(t, nullptr);
    uiwTextSet(t, "World");
    EXPECT_STREQ(uiTextGetString(uiSpriteAttachGetText(t)), "World");
    EXPECT_EQ(uiAttachSetLayer(t, 2), 1);
    EXPECT_EQ(uiSpriteAttachGetText(t)->layer, 2);
    UiGroup *g = uiGroupCreate();
    // Filled by hand with just a kind and an object, and hung on no sprite, so the test destroys
    // the group itself.
    UiSpriteAttach fake = {};
    fake.kind = UI_ATTACH_GROUP;
    fake.object = g;
    uint8_t layerBefore = g->layer;
    // The result is 1 although the layer stays as it was, so a 1 does not prove that a layer
    // changed.
    EXPECT_EQ(uiAttachSetLayer(&fake, 3), 1);
    EXPECT_EQ(g->layer, layerBefore);
    EXPECT_EQ(uiAttachShow(&fake, 1), 1);
    EXPECT_EQ(g->visible, 1);
    EXPECT_EQ(uiAttachSetString(nullptr, "x"), 0);
    uiGroupDestroy(g);

    uint32_t first = uiwColorValue(6);
    uint8_t c[4];
    uiGetColor(6, c);
    // The lowest byte of the word holds the first colour component.
    EXPECT_EQ(first & 0xFF, c[0]);
    EXPECT_EQ(uiwColorValue(6), first);
    uiwSpriteFree(b);
    uiwSpriteFree(a);
}

}  // namespace
