// Sprites: animation, setters, boxes and culling (no device needed).
#include <vector>

#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/ui_system.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Runs sprites made from small compiled layouts and checks their state without rendering: shown
// frames, dirty flags, colours, boxes, hidden parts and draw queue counts. The fixture resets the
// UI and registers one animated layout before each test. Sprites from uiSpriteCreate are advanced
// and queued by uiUpdateRunAll, while tests that use uiSpriteCreateManual call uiSpriteUpdate
// themselves where they need an update.
class UiSpriteTest : public ::testing::Test {
protected:
    UiLayout *blink = nullptr;
    void SetUp() override
    {
        uiTestReset();
        blink = uiTestRegister(0x10021, uiTestCompile(uiTestDataText("demo_blink.lay")));
        ASSERT_NE(blink, nullptr);
    }
    // The frame shown in each of n updates.
    std::vector<int> frames(UiSprite *s, int n)
    {
        std::vector<int> out;
        for (int i = 0; i < n; i++) {
            uiUpdateRunAll();
            out.push_back(uiSpriteGetFrame(s));
        }
        // The updates also queue a visible sprite, so the four queues are emptied here to keep its
        // entries out of counts the caller takes later.
        for (int q = 0; q < 4; q++)
            uiDrawQueueFlush((uint8_t)q);
        return out;
    }
};

TEST_F(UiSpriteTest, AnimationTable)
{
    UiSprite *s = uiSpriteCreate(blink);
    uiSpriteSetVisible(s, 1);
    uiSpriteSetPlayState(s, 2);
    // Animation 0 holds each of its three frames for two updates, and the first update already
    // shows frame 0, so the seventh is the one that wraps.
    EXPECT_EQ(frames(s, 7), (std::vector<int>{0, 0, 1, 1, 2, 2, 0}));

    // Play once: ends on the last frame and reports play state 0.
    uiSpriteSetAnim(s, 1);
    uiSpriteGoToFrame(s, 0);
    uiSpriteSetPlayState(s, 2);
    EXPECT_EQ(frames(s, 5), (std::vector<int>{0, 1, 2, 2, 2}));
    EXPECT_EQ(uiSpriteGetPlayState(s), 0);

    // Backwards on the looping animation wraps from frame 0 to the last.
    uiSpriteSetAnim(s, 0);
    uiSpriteGoToFrame(s, 0);
    uiSpriteSetDirection(s, 1);
    uiSpriteSetPlayState(s, 2);
    // Frame 0 still gets its two updates before the step backwards.
    EXPECT_EQ(frames(s, 3), (std::vector<int>{0, 0, 2}));
}

TEST_F(UiSpriteTest, HiddenOrStoppedSpritesNeitherAnimateNorQueue)
{
    UiSprite *s = uiSpriteCreate(blink);
    uiSpriteSetPlayState(s, 2);
    EXPECT_EQ(frames(s, 4), (std::vector<int>{0, 0, 0, 0})) << "created hidden";
    // The timer does not run while the sprite is hidden, although its play state is already 2.
    EXPECT_EQ(s->timer, 0);
    uiUpdateRunAll();
    EXPECT_EQ(uiDrawQueueGet(0)->count, 0);
    uiSpriteSetVisible(s, 1);
    uiSpriteSetLayer(s, 2);
    uiUpdateRunAll();
    // The layer number is the index of the queue the sprite goes to.
    EXPECT_EQ(uiDrawQueueGet(2)->count, 1);
    uiDrawQueueFlush(2);
    // A null sprite reports state 3, which differs from the 0 of a finished animation.
    EXPECT_EQ(uiSpriteGetPlayState(nullptr), 3);
    EXPECT_EQ(uiSpriteGetFrame(nullptr), 0);
}

TEST_F(UiSpriteTest, SettersMarkOnlyRealChanges)
{
    UiSprite *s = uiSpriteCreateManual(blink);
    uiSpriteSetVisible(s, 1);
    // This update clears the flags left by creation and by showing the sprite, so the checks below
    // see only what the setter under test marks.
    uiSpriteUpdate(s, 0);
    EXPECT_EQ(s->dirty, 0);
    const float p[4] = {10, 20, 3, 7};
    uiSpriteSetPos(s, p);
    EXPECT_EQ(s->dirty & UI_SPRITE_DIRTY_GEOMETRY, UI_SPRITE_DIRTY_GEOMETRY);
    uiSpriteUpdate(s, 0);
    const float onlyW[4] = {10, 20, 3, 99};
    uiSpriteSetPos(s, onlyW);
    EXPECT_EQ(s->dirty, 0);
    EXPECT_EQ(s->w, 7.0f) << "an equal x, y, z leaves w unchanged";

    const uint8_t colour[4] = {255, 128, 0, 255};
    // Stored components count 128 as full, so 255 becomes 128 and 128 becomes 64.
    EXPECT_EQ(uiSpriteSetColor(s, colour), 128);
    EXPECT_EQ(s->colour[0], 128);
    EXPECT_EQ(s->colour[1], 64);
    EXPECT_EQ(s->colour[2], 0);
    // Going back, twice 128 would not fit in a byte, so full intensity has to come out as 255
    // while 64 gives 128.
    const uint8_t drawn[4] = {uiColourFromDevice(128), uiColourFromDevice(64), uiColourFromDevice(0), 255};
    EXPECT_EQ(drawn[0], 255);
    EXPECT_EQ(drawn[1], 128);
    EXPECT_EQ(drawn[2], 0);
    uiSpriteDestroy(s);
}

// Boxes are looked up in the current cell only; the sort key is the cell
// depth plus the sprite's.
TEST_F(UiSpriteTest, BoxesOfTheCurrentCell)
{
    UiSprite *s = uiSpriteCreateManual(blink);
    const float p[4] = {100, 50, 4, 0};
    uiSpriteSetPos(s, p);
    float r[4];
    EXPECT_EQ(uiSpriteGetBoxRect(s, r, 7), nullptr) << "frame 0's cell has no box 7";
    uiSpriteGoToFrame(s, 1);
    ASSERT_NE(uiSpriteGetBoxRect(s, r, 7), nullptr);
    // The box starts at (-8, -8) in the cell, so a sprite at (100, 50) puts it at (92, 42); the
    // size does not depend on the position.
    EXPECT_EQ(r[0], 92.0f);
    EXPECT_EQ(r[1], 42.0f);
    EXPECT_EQ(r[2], 16.0f);
    EXPECT_EQ(r[3], 16.0f);
    // The sprite's z of 4 and a cell depth of 2 add up to 6. A box missing from the cell gives 0.
    EXPECT_EQ(uiSpriteGetBoxDepth(s, 7), 6.0f);
    EXPECT_EQ(uiSpriteGetBoxDepth(s, 8), 0.0f);
}

// A cull-flagged part is hidden only when every triangle faces away.
TEST_F(UiSpriteTest, CullFlaggedPartsFacingAwayAreHidden)
{
    const char *text =
        "texture demo_tex\n"
        "cell\n"
        "  part tex=0 rect=-8,-8,16,16 cull=1\n"                          // front: TL, TR, BL, BR
        "  strip tex=0 cull=1 verts=-8,-8,0,0;-8,8,0,1;8,-8,1,0;8,8,1,1\n"   // mirrored: faces away
        "  strip tex=0 cull=1 verts=-8,-8,0,0;8,-8,1,0;-8,8,0,1;-8,-8,0,0\n" // first faces, second degenerate-away
        "  strip tex=0 cull=1 verts=-8,-8,0,0;-8,8,0,1;8,-8,1,0;-8,8,0,1\n" // away, then an odd zero-area one: away
        "anim\n"
        "  frame cell=0 dur=1\n";
    UiLayout *l = uiTestRegister(0x10030, uiTestCompile(text));
    ASSERT_NE(l, nullptr);
    UiSprite *s = uiSpriteCreateManual(l);
    uiSpriteSetVisible(s, 1);
    uiSpriteUpdate(s, 0);
    EXPECT_EQ(s->partBuffers[0].hidden, 0);
    EXPECT_EQ(s->partBuffers[1].hidden, 1);
    // One triangle facing front is enough to keep part 2. In part 3 the second and fourth corners
    // coincide, and that empty triangle must not keep it shown.
    EXPECT_EQ(s->partBuffers[2].hidden, 0);
    EXPECT_EQ(s->partBuffers[3].hidden, 1);
}

TEST_F(UiSpriteTest, SpriteDestroyedAfterQueueingIsNotDrawn)
{
    UiSprite *keep = uiSpriteCreate(blink), *gone = uiSpriteCreate(blink);
    uiSpriteSetVisible(keep, 1);
    uiSpriteSetVisible(gone, 1);
    uiUpdateRunAll();
    EXPECT_EQ(uiDrawQueueGet(0)->count, 2);
    uiSpriteDestroy(gone);
    // Destroying a sprite takes it out of the queue at once, so the flush never reaches the
    // destroyed one.
    EXPECT_EQ(uiDrawQueueGet(0)->count, 1);
    EXPECT_EQ(uiDrawQueueFlush(0), 1);
}

TEST_F(UiSpriteTest, DestroyingTheLayoutsSpritesUnlinksThem)
{
    UiSprite *a = uiSpriteCreate(blink);
    // This sprite is left for uiLayoutUnload to destroy, which is why the sprite list is empty at
    // the end.
    uiSpriteCreate(blink);
    EXPECT_EQ(blink->spriteCount, 2);
    uiSpriteDestroy(a);
    EXPECT_EQ(blink->spriteCount, 1);
    uiLayoutUnload(0x10021);
    EXPECT_EQ(uiLayoutFind(0x10021), nullptr);
    EXPECT_EQ(uiSpriteListFirst(), nullptr);
}

}  // namespace
