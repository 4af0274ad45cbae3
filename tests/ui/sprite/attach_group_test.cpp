// Quad groups in sprite boxes: placement at the box, following the parent,
// and going with a frame that lacks the box.
#include <gtest/gtest.h>

#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/ui_system.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Cell 0 (offset 2, 4, depth 1) has a 64 x 16 box 7 at (30, 30), depth 2,
// and an empty box 9; cell 1 has neither.
const char *kLayout = R"(
cell x=2 y=4 z=1
  box id=7 rect=30,30,64,16 z=2
  box id=9 rect=5,6,0,0
cell
  box id=8 rect=0,0,8,8
anim
  frame cell=0 dur=1
  frame cell=1 dur=1
)";

struct GroupAttachTest : ::testing::Test {
    UiLayout *layout = nullptr;
    UiSprite *sprite = nullptr;
    void SetUp() override
    {
        uiTestReset();
        layout = uiTestRegister(0x10031, uiTestCompile(kLayout));
        ASSERT_NE(layout, nullptr);
        sprite = uiSpriteCreate(layout);
        uiSpriteSetAnim(sprite, 0);
        uiSpriteSetPlayState(sprite, 0);
        uiSpriteSetVisible(sprite, 1);
        const float pos[4] = {100, 50, 10, 0};
        uiSpriteSetPos(sprite, pos);
        frame();
    }
    void frame()
    {
        uiSpriteUpdate(sprite, 1);
        uiDrawQueueFlush0();
        uiDrawQueueFlush1();
        uiDrawQueueFlush2();
        uiDrawQueueFlush3();
    }
    void TearDown() override { uiSpriteDestroy(sprite); }
};

void expectQuadAt(const UiQuad *q, float x, float y, float w, float h)
{
    float p[4], v[16];
    uiQuadGetPos(q, p);
    uiQuadGetVertices(q, v);
    EXPECT_FLOAT_EQ(p[0], x);
    EXPECT_FLOAT_EQ(p[1], y);
    EXPECT_FLOAT_EQ(v[0], 0.0f);    // top left
    EXPECT_FLOAT_EQ(v[1], 0.0f);
    EXPECT_FLOAT_EQ(v[12], w);      // bottom right
    EXPECT_FLOAT_EQ(v[13], h);
}

TEST_F(GroupAttachTest, QuadsFillTheBoxUnlessTheyKeepTheirSizes)
{
    UiSpriteAttach *a = uiSpriteAttachGroup(sprite, 7);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(uiSpriteAttachGetKind(a), UI_ATTACH_GROUP);
    UiQuad *q = uiSpriteGroupAddQuad(a);
    ASSERT_NE(q, nullptr);
    expectQuadAt(q, 132.0f, 84.0f, 64.0f, 16.0f);   // 30 + 2 + 100, 30 + 4 + 50
    EXPECT_FLOAT_EQ(uiGroupGetDepth(static_cast<UiGroup *>(a->object)), 13.0f);   // 2 + 1 + 10

    UiSpriteAttach *kept = uiSpriteAttachGroup(sprite, 7);
    uiSpriteAttachSetFlags(kept, UI_ATTACH_KEEP_QUAD_SIZES);
    UiQuad *k = uiSpriteGroupAddQuad(kept);
    uiQuadSetRect(k, 0, 0, 5, 3);
    const float moved[4] = {0, 0, 0, 0};
    uiSpriteSetPos(sprite, moved);
    frame();
    expectQuadAt(q, 32.0f, 34.0f, 64.0f, 16.0f);
    expectQuadAt(k, 32.0f, 34.0f, 5.0f, 3.0f);

    // A box of no size leaves the quads' sizes alone.
    UiSpriteAttach *empty = uiSpriteAttachGroup(sprite, 9);
    UiQuad *e = uiSpriteGroupAddQuad(empty);
    uiQuadSetRect(e, 0, 0, 7, 7);
    uiSpriteGroupAttachPlace(sprite->cell, sprite, empty);
    expectQuadAt(e, 7.0f, 10.0f, 7.0f, 7.0f);
}

TEST_F(GroupAttachTest, OnlyAMovedParentPlacesTheQuadsAgain)
{
    UiSpriteAttach *a = uiSpriteAttachGroup(sprite, 7);
    UiQuad *q = uiSpriteGroupAddQuad(a);
    const float elsewhere[4] = {1, 1, 0, 0};
    uiQuadSetPos(q, elsewhere);
    frame();   // parent unchanged: the quad stays where its owner put it
    expectQuadAt(q, 1.0f, 1.0f, 64.0f, 16.0f);
    const float moved[4] = {200, 100, 0, 0};
    uiSpriteSetPos(sprite, moved);
    frame();
    expectQuadAt(q, 232.0f, 134.0f, 64.0f, 16.0f);
}

TEST_F(GroupAttachTest, QuadsComeAndGoThroughTheAttachment)
{
    UiSpriteAttach *a = uiSpriteAttachGroup(sprite, 7);
    UiQuad *q1 = uiSpriteGroupAddQuad(a);
    UiQuad *q2 = uiSpriteGroupAddQuad(a);
    EXPECT_EQ(uiSpriteGroupRemoveQuad(a, q1), q2);
    EXPECT_EQ(uiGroupGetCount(static_cast<UiGroup *>(a->object)), 1);
    EXPECT_EQ(uiSpriteGroupRemoveQuad(a, q2), nullptr);
    frame();   // an empty group is skipped
    EXPECT_EQ(uiSpriteGroupAddQuad(nullptr), nullptr);
    EXPECT_EQ(uiSpriteGroupRemoveQuad(nullptr, nullptr), nullptr);
}

TEST_F(GroupAttachTest, AFrameWithoutTheBoxDestroysTheGroupForGood)
{
    EXPECT_EQ(uiSpriteAttachGroup(sprite, 8), nullptr);   // box of the other cell
    EXPECT_EQ(uiSpriteAttachGroup(nullptr, 7), nullptr);
    EXPECT_EQ(sprite->attachCount, 0);
    UiSpriteAttach *a = uiSpriteAttachGroup(sprite, 7);
    uiSpriteGroupAddQuad(a);
    frame();   // queued once, so destruction must take it off its queue
    uiSpriteGoToFrame(sprite, 1);
    EXPECT_EQ(sprite->attachCount, 0);
    frame();
    uiSpriteGoToFrame(sprite, 0);
    frame();
    EXPECT_EQ(sprite->attachCount, 0);
    EXPECT_EQ(sprite->attachFirst, nullptr);
}

}  // namespace
