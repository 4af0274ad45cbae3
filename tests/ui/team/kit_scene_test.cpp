// Edited clubs' badges: the layer scene's palette ranges, colours per kit
// entry, pixels and the kept scene of the edit screens.
#include <cstring>
#include <vector>

#include "tests/ui/flag_fixture.h"
#include "tests/ui/font_fixture.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/team/emb_set.h"
#include "prg/ui/team/kit_kit.h"
#include "prg/ui/sprite/uitex.h"
#include "gfx/tex.h"
#include "tests/ui/ui_picture.h"

// Defined in flag_bank_test.cpp, so both files must be linked into the same program.
uint32_t flagTestTexel8(const Texture *t, int32_t x, int32_t y);

namespace {

const int32_t kClub = 100;   // an edited club
// The fakes below return pointers to these globals, so a test sets up a badge by writing to them
// before it loads or redraws. SetUp clears them so that nothing passes from one test to the next.
TeamKitMarks g_marks;
SmallImage g_images[3];
EditEmblemImage g_emblem;
// Selects where the badge's emblem comes from: 420 is the drawn image g_emblem, while any other id
// has no edited image.
int32_t g_emblemId = 420;

int fakeKind(int team) { return team == kClub ? 3 : 0; }
int fakeEmblemAlt(int team) { return team == kClub ? g_emblemId : team; }
// Teams below 282 use the emblem of their own number; the rest get 504, for which no emblem copy
// can be made.
int fakeEmblemId(int team) { return team < 282 ? team : 504; }
EditEmblemImage *fakeEmblemImage(int e) { return e == 420 ? &g_emblem : nullptr; }
TeamKitMarks *fakeMarks(int team) { return team == kClub ? &g_marks : nullptr; }
SmallImage *fakeImage(int n) { return n >= 0 && n < 3 ? &g_images[n] : nullptr; }

uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

// Font 10 as the kit texts use it: glyphs of ink level 3 within the four
// entries of a text layer, entries 1-3 opaque white.
std::vector<uint8_t> kitTextFont()
{
    std::vector<textfix::Glyph> glyphs;
    for (uint32_t c : {'A', 'E', 'V', 'W', 'X'})
        glyphs.push_back(textfix::Glyph{c, 9, 7, 10, 3});
    // The blank has no ink but must exist, because an empty text is baked as a space.
    glyphs.push_back(textfix::Glyph{' ', 4, 0, 0, 0});
    std::vector<uint8_t> f = textfix::makeFont({{}, glyphs}, 12);
    // Sets the alpha byte of colours 1 to 3, at bytes 23, 27 and 31, to 128, which is opaque.
    // Entry 0 is left alone.
    for (int i = 1; i < 4; i++)
        f[16 + i * 4 + 3] = 128;
    return f;
}

class KitSceneTest : public FlagTest {
protected:
    // The order matters: the language reset forgets the font table, so the table is set up and
    // font 10 attached after it. The sources are set before a test builds its first badge.
    void SetUp() override
    {
        FlagTest::SetUp();
        uiLanguageSet(0);   // forgets the previous test's font table
        uiFontAliasesClear();
        uiFontInitTable(UI_FONT_COUNT, uiFontDefaultTable());
        ASSERT_EQ(textfix::attachFont(10, kitTextFont()), 1);
        uiBakedTextInit();
        uiKitBadgesReset();
        UiTeamGfxSource s{};
        s.teamKind = fakeKind;
        s.teamEmblemId = fakeEmblemId;
        s.teamEmblemIdAlt = fakeEmblemAlt;
        s.emblemImage = fakeEmblemImage;
        uiTeamGfxSetSource(&s);
        UiKitSceneSource k{fakeMarks, fakeImage};
        uiKitSetSceneSource(&k);
        g_emblemId = 420;
        // Emblem: index (x + y) % 200, entry 0 transparent, entry i grey i.
        memset(&g_emblem, 0, sizeof g_emblem);
        // The sum x + y reaches only 63 + 47 = 110, so each texel's index is simply x + y and the
        // transparent index 0 occurs at (0, 0) alone.
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 64; x++)
                g_emblem.pixels[y * 64 + x] = uint8_t((x + y) % 200);
        for (int i = 1; i < 256; i++)
            g_emblem.palette[gfxTexPaletteSwizzle(uint8_t(i))] = rgba(uint8_t(i), uint8_t(i), uint8_t(i), 128);
        // Small image 2: texels alternating 1 and 2, both grey 200.
        memset(g_images, 0, sizeof g_images);
        // Two 4-bit texels share a byte, the low half first, so 0x21 reads as 1 and then 2.
        memset(g_images[2].pixels, 0x21, sizeof g_images[2].pixels);
        g_images[2].palette[1] = g_images[2].palette[2] = rgba(200, 200, 200, 128);
        memset(&g_marks, 0, sizeof g_marks);
    }
    void TearDown() override
    {
        uiKitSceneFree();
        for (int n = 0; n < KIT_BADGE_SLOTS; n++)
            uiKitReleaseTextures(n);
        uiKitSetSceneSource(nullptr);
        FlagTest::TearDown();
    }
    // The texture must exist, since the result of the look-up is used without a check. Slot 0 has
    // ids 9940 (large) and 9941 (small), slot 1 has 9942 and 9943.
    static Texture *badge(int32_t id) { return uiTexFind(uint32_t(id))->texture; }
    static uint32_t entry(Texture *t, int32_t i) { return *gfxTexPaletteEntry(t, i); }
    // Returns the raw palette index, not a colour, so tests can tell which layer's range a texel
    // belongs to.
    static uint8_t texel(const Texture *t, int32_t x, int32_t y)
    {
        return gfxTexImageData(t)[y * gfxTexWidth(t) + x];
    }
};

TEST_F(KitSceneTest, EmblemLayerFillsItsRangeAndLeavesTheLowEntries)
{
    ASSERT_TRUE(uiKitLoadTextures(kClub, 0, 0, 0));   // nothing shown yet: blank badge
    Texture *large = badge(9940), *small = badge(9941);
    // Marks the whole palette so that the next load shows which entries it writes. The marks in
    // 0-47 must survive, as no layer there is shown.
    gfxTexPaletteFill(large, rgba(1, 2, 3, 4), 0, 256);
    g_marks.emblemShown = 1;
    g_marks.emblemX = 10;
    g_marks.emblemY = 20;
    ASSERT_TRUE(uiKitLoadTextures(kClub, 0, 0, 0));
    EXPECT_TRUE(uiKitSlotHolds(kClub, 0));
    for (int i = 0; i < 48; i++)
        ASSERT_EQ(entry(large, i), rgba(1, 2, 3, 4)) << i;
    // The emblem's range is 48-255, which has room for 208 of its 256 colours: emblem entry i
    // lands at 48 + i.
    for (int i = 1; i < 208; i++)
        ASSERT_EQ(entry(large, 48 + i), rgba(uint8_t(i), uint8_t(i), uint8_t(i), 128)) << i;
    // Emblem texel (5, 3) has index 8 and is placed at (15, 23), where it becomes 48 + 8 = 56.
    EXPECT_EQ(texel(large, 10 + 5, 20 + 3), 48 + 8);
    // Index 0 is not moved to 48 like the others, so transparent texels do not cover the layers
    // beneath.
    EXPECT_EQ(texel(large, 10, 20), 0) << "transparent emblem texel left out";
    EXPECT_EQ(texel(large, 10 + 5, 20 + 50), 0) << "rows below the emblem are transparent";
    // The small badge takes large texel (2x + 1, 2y), here (17, 24). That is emblem texel (7, 4)
    // with index 11, or 59 in the badge; averaging would yield indices that mean nothing.
    EXPECT_EQ(texel(small, 8, 12), texel(large, 17, 24)) << "half-size point sample";
    EXPECT_EQ(memcmp(gfxTexImagePalette(small), gfxTexImagePalette(large), 1024), 0);
    EXPECT_EQ(uiTexFind(KIT_SCENE_TEX_EMBLEM), nullptr) << "scene freed after the build";
    EXPECT_EQ(uiBakedTextCount(), 0);
}

TEST_F(KitSceneTest, LayersTakeTheColourOfTheKitEntry)
{
    TeamImageMark &m = g_marks.image[1];   // layer 2: palette 16-31
    m.shown = 1;
    m.image = 2;
    m.x = 70;
    m.y = 5;
    // A mark has four colours, indexed by kit * 2 + kind.
    m.colour[2] = rgba(255, 128, 0, 255);   // kit 1, kind 0
    TeamKitLettering &t = g_marks.lettering[3];   // layer 6: palette 0-3
    t.shown = 1;
    t.font = 99;                             // unknown kinds bake with font 10
    t.text[0] = 'X';
    // The byte holds 254 but is taken as -2, so the text starts two columns left of the badge and
    // still shows ink at its edge.
    t.x = uint8_t(-2);
    t.y = 100;
    for (uint32_t &c : t.colour)
        c = 0xFFFFFFFFu;
    ASSERT_TRUE(uiKitLoadTextures(kClub, 1, 0, 1));
    Texture *large = badge(9942);
    // The image's colour is multiplied by the mark's: 200 * 255 / 255 = 200, 200 * 128 / 255 = 100
    // and 200 * 0 = 0. Alpha stays at the palette's 128.
    EXPECT_EQ(entry(large, 17), rgba(200, 100, 0, 128));
    EXPECT_EQ(entry(large, 18), rgba(200, 100, 0, 128));
    // Image indices 1 and 2 become 17 and 18 because this layer's range starts at 16.
    EXPECT_EQ(texel(large, 70, 5), 17);
    EXPECT_EQ(texel(large, 71, 5), 18);
    EXPECT_EQ(texel(large, 69, 5), 0);
    int32_t textTexels = 0;
    for (int y = 100; y < 128; y++)
        for (int x = 0; x < 16; x++)
            textTexels += texel(large, x, y) == 3;
    EXPECT_GT(textTexels, 0) << "ink level 3 with range start 0";

    // The other kit entries take their own colours.
    m.colour[0] = rgba(0, 255, 0, 255);
    // The redraw selects kit 0 and therefore colour 0, so the same palette entry turns from orange
    // to green.
    ASSERT_TRUE(uiKitRedraw(kClub, 0, 0, 1));
    EXPECT_EQ(entry(large, 17), rgba(0, 200, 0, 128));
}

TEST_F(KitSceneTest, KeptSceneRedrawsFromTheScratchColours)
{
    // Image 0 is shown and image 1 is hidden, so the test can tell a layer that is built from one
    // that is drawn.
    g_marks.image[0] = TeamImageMark{0, 0, 2, 1, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}};
    g_marks.image[1] = TeamImageMark{0, 40, 2, 0, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}};
    g_marks.lettering[0].shown = 1;
    g_marks.lettering[0].font = 10;   // empty text: bakes a space
    // Unlike uiKitLoadTextures, this keeps the scene after the build, so the layer textures can be
    // looked up until uiKitSceneFree.
    ASSERT_TRUE(uiKitRebuildTextures(kClub, 0, 1, 0));
    EXPECT_EQ(uiKitLayerTexture(0), uint32_t(KIT_SCENE_TEX_EMBLEM));
    EXPECT_EQ(uiKitLayerTexture(1), uint32_t(KIT_SCENE_TEX_IMAGE1));
    EXPECT_NE(uiTexFind(KIT_SCENE_TEX_IMAGE2), nullptr) << "hidden layers are built too";
    EXPECT_GE(uiKitLayerTexture(3), uint32_t(UI_BAKE_FIRST_ID));
    EXPECT_EQ(uiKitLayerTexture(7), 0u);
    EXPECT_EQ(uiKitLayerTexture(-1), 0u);
    // All four letterings are baked although only the first is shown.
    EXPECT_EQ(uiBakedTextCount(), 4);

    // Recolouring the image through the scratch record changes the palette,
    // not the pixels already pasted.
    Texture *large = badge(9940);
    // The first image's range starts at 32, so its index 1 is entry 33.
    EXPECT_EQ(entry(large, 33), rgba(200, 200, 200, 128));
    std::vector<uint8_t> before(gfxTexImageData(large), gfxTexImageData(large) + 128 * 128);
    TeamKitMarks *scratch = uiKitScratchRecord();
    *scratch = g_marks;
    // Colour 1 belongs to kit 0, kind 1, the pair used for the rebuild and the redraw. Only the
    // scratch copy changes; g_marks keeps its white.
    scratch->image[0].colour[1] = rgba(255, 0, 0, 255);
    EXPECT_EQ(uiKitSourceRecord()->emblemId, 420);
    ASSERT_TRUE(uiKitRedrawEdited(kClub, 0, 1, 0));
    EXPECT_EQ(entry(large, 33), rgba(200, 0, 0, 128));
    EXPECT_EQ(entry(large, 17), 0u) << "a hidden layer's range stays as it was";
    EXPECT_EQ(texel(large, 0, 40), 0);
    EXPECT_EQ(memcmp(before.data(), gfxTexImageData(large), before.size()), 0);

    uiKitSceneFree();
    EXPECT_EQ(uiKitLayerTexture(0), 0u);
    EXPECT_EQ(uiTexFind(KIT_SCENE_TEX_EMBLEM), nullptr);
    EXPECT_EQ(uiTexFind(KIT_SCENE_TEX_IMAGE2), nullptr);
    EXPECT_EQ(uiBakedTextCount(), 0);
    EXPECT_FALSE(uiKitRedrawEdited(5, 0, 0, 0)) << "not an edited club";
}

TEST_F(KitSceneTest, OtherEmblemsAreCopiesOfTheLargeEmblem)
{
    // Emblem 5 has no edited image, so it has to come from the flag banks.
    attachBoth();
    g_emblemId = 5;
    g_marks.emblemShown = 1;
    ASSERT_TRUE(uiKitLoadTextures(kClub, 0, 0, 0));
    EXPECT_EQ(uiEmblemGlobalCount(), 0) << "the emblem given back";
    UiTexRef *copy = uiKitEmblemCopy(5);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(uiTexGetId(copy), uint32_t(KIT_SCENE_TEX_EMBLEM));
    // The copy uses one fixed texture id, so a second copy is refused while the first is held.
    EXPECT_EQ(uiKitEmblemCopy(5), nullptr) << "29500 taken";
    Texture *large = badge(9940);
    for (int i = 0; i < 208; i++)
        ASSERT_EQ(entry(large, 48 + i), entry(copy->texture, i)) << i;
    uiTexRelease(copy);
    // The first copy has been released by now, so the refusal is due to emblem 504 and not to a
    // taken id.
    EXPECT_EQ(uiKitEmblemCopy(504), nullptr);

    // A non-edited club's redraw takes the palette from its emblem again.
    ASSERT_TRUE(uiKitLoadTextures(5, 0, 0, 1));
    Texture *other = badge(9942), *otherSmall = badge(9943);
    std::vector<uint8_t> palette(gfxTexImagePalette(other), gfxTexImagePalette(other) + 1024);
    // Both sizes are overwritten, so the comparisons below prove that the redraw restores each of
    // them.
    gfxTexPaletteFill(other, rgba(9, 9, 9, 9), 0, 256);
    gfxTexPaletteFill(otherSmall, rgba(9, 9, 9, 9), 0, 256);
    ASSERT_TRUE(uiKitRedraw(5, 0, 0, 1));
    EXPECT_EQ(memcmp(palette.data(), gfxTexImagePalette(other), 1024), 0);
    EXPECT_EQ(memcmp(palette.data(), gfxTexImagePalette(otherSmall), 1024), 0);
    EXPECT_EQ(uiEmblemGlobalCount(), 0);
    EXPECT_FALSE(uiKitRedraw(5, 0, 0, 2)) << "no slot 2";
}

// The whole scene on one badge: the emblem in the middle, the two small
// images in the top corners, a text under it, each in its kit colour.
TEST_F(KitSceneTest, EditedBadgePicture)
{
    g_marks.emblemShown = 1;
    g_marks.emblemX = 32;
    g_marks.emblemY = 36;
    // 0x11 and 0x22 fill both texels of a byte with entry 1 or 2. The two patterns never meet:
    // their byte offsets modulo 16 are 0 to 7 for the first and 8 for the second.
    for (int i = 0; i < 16; i++)
        g_images[1].pixels[i * 16 + i / 2] = 0x11, g_images[1].pixels[i * 32 + 8] = 0x22;
    g_images[1].palette[1] = rgba(255, 255, 255, 128);
    g_images[1].palette[2] = rgba(120, 120, 120, 128);
    const uint32_t corner[2] = {rgba(255, 200, 0, 255), rgba(0, 160, 255, 255)};
    for (int k = 0; k < 2; k++)
        g_marks.image[k] = TeamImageMark{uint8_t(k ? 92 : 4), 4, uint8_t(k + 1), 1, {0, 0, corner[k], 0}};
    // The third colour is the one used, since the badge is loaded for kit 1, kind 0; the zeros in
    // the other places would show up if a wrong entry were picked.
    TeamKitLettering &t = g_marks.lettering[0];
    t.shown = 1;
    t.font = 10;
    const char *text = "WAVE";
    // The terminator is not copied; the record was zeroed in SetUp, so the text is already ended.
    for (int i = 0; text[i]; i++)
        t.text[i] = uint16_t(text[i]);
    t.x = 44;
    t.y = 100;
    t.colour[2] = rgba(255, 80, 80, 255);
    ASSERT_TRUE(uiKitLoadTextures(kClub, 1, 0, 0));
    const Texture *large = badge(9940);
    std::vector<uint8_t> px(128 * 128 * 4);
    for (int y = 0; y < 128; y++)
        for (int x = 0; x < 128; x++) {
            // Alpha is already on the 0-255 scale here. Clear texels leave the grey 40 background,
            // and opaque ones replace it.
            uint32_t c = flagTestTexel8(large, x, y), a = c >> 24;
            uint8_t *p = &px[(y * 128 + x) * 4];
            for (int k = 0; k < 3; k++)
                p[k] = uint8_t((((c >> (8 * k)) & 0xff) * a + 40 * (255 - a)) / 255);
            p[3] = 255;
        }
    EXPECT_TRUE(uiGoldenCompare("kit_edited_badge", px, 128, 128, 0));
}

}  // namespace
