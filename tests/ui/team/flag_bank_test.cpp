// Flag banks: texture ids, checking damaged files, bank image textures and
// their sweep, compositions read back as 16-bit texels, the composed cache,
// moving a loaded bank, and a picture of the data set's designs.
#include <cstring>
#include <vector>

#include "tests/ui/flag_fixture.h"
#include "prg/ui/sprite/uitex.h"
#include "core/heap.h"
#include "gfx/tex.h"
#include "tests/ui/ui_picture.h"

// Resolves an 8-bit texel to a colour: the byte at (x, y) is a palette index, the palette stores
// its entries in swizzled order, and the stored alpha, where 128 is opaque, is widened to 0-255.
// Alpha 64 comes out as 128 and alpha 128 as 255. The coordinates are not checked, so they must
// lie inside the texture.
uint32_t flagTestTexel8(const Texture *t, int32_t x, int32_t y)
{
    uint8_t i = gfxTexImageData(t)[y * gfxTexWidth(t) + x];
    uint32_t c;
    memcpy(&c, gfxTexImagePalette(t) + 4 * gfxTexPaletteSwizzle(i), 4);
    uint32_t a = c >> 24;
    // Clamping from 128 up keeps the doubled value within a byte: 127 gives 254, while 128 would
    // give 256.
    a = a >= 128 ? 255 : a * 2;
    return (c & 0xffffff) | a << 24;
}

// Expands a 16-bit texel to 8 bits per channel by shifting alone, so the low three bits are zero
// and full intensity reads as 248, not 255. Expected colours have to be cut to multiples of 8 in
// the same way. Alpha has a single bit and reads as 0 or 255.
uint32_t flagTestTexel16(const Texture *t, int32_t x, int32_t y)
{
    uint16_t v;
    memcpy(&v, gfxTexImageData(t) + 2 * (y * gfxTexWidth(t) + x), 2);
    uint32_t r = (v & 31) << 3, g = ((v >> 5) & 31) << 3, b = ((v >> 10) & 31) << 3;
    return r | g << 8 | b << 16 | (v & 0x8000 ? 0xffu : 0u) << 24;
}

namespace {

// A tiny bank: 4 x 2 cells.  Overlay 0 has clear texels, texels of colour
// (0, 0, 200) at alpha 64 and of (10, 250, 10) at alpha 128; layer map 0
// names colours 1 and 2 and two numbers past a two-colour list.
FlagBankSpec tinySpec()
{
    FlagBankSpec s;
    s.cellW = 4;
    s.cellH = 2;
    s.texW = 4;
    s.texH = 2;
    s.rows[0].palette = flagEmblemPalette();
    // The ids 3 and 9 leave gaps on purpose: a look-up of id 4 or 0 has no exact match, and the
    // damage cases can break the ascending order by changing one id.
    s.rows[0].images = {{3, std::vector<uint8_t>(8, 1)}, {9, std::vector<uint8_t>(8, 2)}};
    s.rows[1].palette.assign(256, 0);
    // Alphas are given here on the 0-255 scale; 128 and 255 are the 64 and 128 of the note above.
    s.rows[1].palette[1] = flagRgb(0, 0, 200, 128);
    s.rows[1].palette[2] = flagRgb(10, 250, 10, 255);
    s.rows[1].images = {{0, {0, 1, 2, 0, 1, 2, 0, 0}}};
    s.rows[2].palette = flagEmblemPalette();
    // Layer numbers count from 1, so 1 picks the first colour of the caller's list and 2 the
    // second. The 3 and the 9 sit under clear overlay texels, so nothing at all is drawn there.
    s.rows[2].images = {{0, {1, 1, 2, 2, 1, 2, 3, 9}}};
    return s;
}

// An id is the bank's base plus the row's offset plus the image number. The rows start at 0, 282,
// 420 and 436, each offset being the sum of the image counts before it (282, 138 and 16). With 96
// cache slots bank 1 ends at 27000 + 436 + 95 = 27531, below bank 2's base of 27550. Id 0 means
// there is no such texture.
TEST_F(FlagTest, TextureIdsFollowBankRowAndImage)
{
    const struct {
        int32_t bank, n, row, id;
    } cases[] = {
        {2, 5, 1, 27550 + 282 + 5},   // image 5 of row 1, bank 2
        {1, 3, 3, 27000 + 436 + 3},   // cache slot 3 of bank 1
        {1, 0, 0, 27000},
        {2, 15, 2, 27550 + 420 + 15},
        {0, 1, 0, 0},                 // bank without a file
        {3, 1, 0, 0},                 // no such bank
        {-1, 1, 0, 0},
        {1, 1, 4, 0},                 // no such row
    };
    for (const auto &c : cases)
        EXPECT_EQ(uiFlagTexId(c.bank, c.n, c.row), c.id) << c.bank << "/" << c.n << "/" << c.row;
    EXPECT_EQ(uiFlagBankCount(), 3);
    EXPECT_EQ(uiFlagCacheSlots(), FLAG_CACHE_SLOTS) << "the emblem system sets up 96 slots";
}

TEST_F(FlagTest, CornersComeFromTheCellAndTextureSizes)
{
    FlagBankSpec s = tinySpec();
    s.cellW = 48;
    s.cellH = 32;
    s.texW = 64;
    s.texH = 32;
    // The images of the tiny bank hold 4 x 2 texels, so each is replaced by one of the new cell
    // size before the bank is written.
    for (auto &row : s.rows)
        for (auto &img : row.images)
            img.pixels.assign(48 * 32, 1);
    ASSERT_TRUE(flagTestAttach(1, flagBankWrite(s)));
    const UiFlagBank *b = uiFlagBankGet(1);
    ASSERT_NE(b, nullptr);
    // Corner 3 is the far corner: 48 of 64 columns give u = 0.75, and 32 of 32 rows give v = 1.
    EXPECT_FLOAT_EQ(b->uv[3][0], 0.75f);
    EXPECT_FLOAT_EQ(b->uv[3][1], 1.0f);
    EXPECT_FLOAT_EQ(b->uv[1][2], 1.0f);
    EXPECT_EQ(b->corners[3][0], 48);
    EXPECT_EQ(b->corners[3][1], 32);
    EXPECT_EQ(b->corners[1][1], 0);
}

TEST_F(FlagTest, DamagedBanksAreRefusedAndNothingIsRead)
{
    const std::vector<uint8_t> good = flagBankWrite(tinySpec());
    // The undamaged file has to pass first; otherwise the refusals below could have a cause other
    // than the damage.
    ASSERT_EQ(uiFlagBankCheck(good.data(), (uint32_t)good.size()), nullptr);
    // Follows the file's own offsets to the places to damage: byte 8 holds the offset of the row
    // table, a row holds its palette offset at +4 and its entry table offset at +8, and an entry
    // holds its image offset at +4.
    uint32_t rows, pal0, ent0, data0;
    memcpy(&rows, &good[8], 4);
    memcpy(&pal0, &good[rows + 4], 4);
    memcpy(&ent0, &good[rows + 8], 4);
    memcpy(&data0, &good[ent0 + 4], 4);
    struct Case {
        const char *what;
        void (*damage)(std::vector<uint8_t> &f, uint32_t rows, uint32_t pal0, uint32_t ent0, uint32_t data0);
    };
    // Each case breaks one rule of the tiny file. A 5-wide cell does not fit a 4-wide texture, and
    // 7 bytes cannot hold the 8 texels of a 4 x 2 cell. A palette of 256 four-byte colours needs
    // 1024 bytes, but the case leaves 512. The entry count becomes 0x7fff, and a first id of 20
    // stands before 9.
    const Case cases[] = {
        {"cell wider than the texture", [](auto &f, auto, auto, auto, auto) { f[4] = 5; }},
        {"image size below the cell", [](auto &f, auto, auto, auto, auto) { f[0] = 7; }},
        {"row table past the end",
         [](auto &f, auto, auto, auto, auto) {
             uint32_t v = (uint32_t)f.size() - 8;
             memcpy(&f[8], &v, 4);
         }},
        {"palette past the end",
         [](auto &f, uint32_t r, auto, auto, auto) {
             uint32_t v = (uint32_t)f.size() - 512;
             memcpy(&f[r + 4], &v, 4);
         }},
        {"entry count past the end",
         [](auto &f, uint32_t r, auto, auto, auto) {
             f[r] = 0xff;
             f[r + 1] = 0x7f;
         }},
        {"image stream past the end",
         [](auto &f, auto, auto, uint32_t e, auto) {
             uint32_t v = (uint32_t)f.size() - 2;
             memcpy(&f[e + 4], &v, 4);
         }},
        {"entries out of order", [](auto &f, auto, auto, uint32_t e, auto) { f[e] = 20; }},
        {"cut short", [](auto &f, auto, auto, auto, auto) { f.resize(f.size() / 2); }},
    };
    for (const Case &c : cases) {
        // A fresh copy per case keeps the damage from adding up.
        std::vector<uint8_t> f = good;
        c.damage(f, rows, pal0, ent0, data0);
        EXPECT_NE(uiFlagBankCheck(f.data(), (uint32_t)f.size()), nullptr) << c.what;
        EXPECT_FALSE(flagTestAttach(1, f)) << c.what;
        EXPECT_FALSE(uiFlagBankIsLoaded(1)) << c.what;
        EXPECT_TRUE(uiFlagBankFailed(1)) << c.what;
        // Image 3 exists in the sound file, so a null result here comes from the refused bank and
        // not from a missing id.
        EXPECT_EQ(uiFlagBankMakeTexture(1, 3, 0), nullptr) << c.what;
    }
    // A sound file attached after the refusals loads and clears the failed mark, so a failure does
    // not lock the bank.
    EXPECT_TRUE(flagTestAttach(1, good));
    EXPECT_FALSE(uiFlagBankFailed(1));
    // Bank 0 has no file and never loads.
    EXPECT_EQ(uiFlagBankLoadCur(0), nullptr);
    EXPECT_EQ(uiFlagBankGetSize(0), 0u);
}

TEST_F(FlagTest, DataSetBanksPassTheReader)
{
    for (const auto &f : {flagTestSmallFile(), flagTestLargeFile()}) {
        EXPECT_EQ(uiFlagBankCheck(f.data(), (uint32_t)f.size()), nullptr);
        // The file has only been checked, not attached, so its row reference is still a byte
        // offset from the start of the file.
        const FlagBankHeader *h = reinterpret_cast<const FlagBankHeader *>(f.data());
        const FlagBankRow *rows = reinterpret_cast<const FlagBankRow *>(f.data() + h->rows.raw);
        // These counts are the steps between the row offsets in the texture ids: 282, then 282 +
        // 138 = 420, then 420 + 16 = 436. A data set with other counts would no longer match the
        // ids.
        EXPECT_EQ(rows[0].count, 282);
        EXPECT_EQ(rows[1].count, 138);
        EXPECT_EQ(rows[2].count, 16);
    }
}

TEST_F(FlagTest, EntryLookUpFallsBackToTheFirstImage)
{
    EXPECT_EQ(uiFlagBankFindEntry(1, 3, 0), nullptr) << "not loaded";
    FlagBankSpec s = tinySpec();
    // With no images left in row 1 the fallback has no first entry to return, so the look-up must
    // give null there.
    s.rows[1].images.clear();
    ASSERT_TRUE(flagTestAttach(1, flagBankWrite(s)));
    const FlagBankEntry *e3 = uiFlagBankFindEntry(1, 3, 0), *e9 = uiFlagBankFindEntry(1, 9, 0);
    ASSERT_NE(e3, nullptr);
    ASSERT_NE(e9, nullptr);
    EXPECT_EQ(e3->id, 3);
    EXPECT_EQ(e9->id, 9);
    EXPECT_EQ(uiFlagBankFindEntry(1, 4, 0), e3) << "absent id gives the row's first entry";
    EXPECT_EQ(uiFlagBankFindEntry(1, 0, 1), nullptr) << "empty row";
    EXPECT_EQ(uiFlagBankFindEntry(1, 0, 3), nullptr) << "no such row";
}

// Bank image textures: cell rows at texture stride with the row's palette;
// flag items share a texture, and the sweep frees it once no item uses it.
TEST_F(FlagTest, BankImageTexturesAreSharedByItemsAndSwept)
{
    attachBoth();
    UiFlagGroup *g = uiFlagGroupCreate();
    ASSERT_NE(g, nullptr);
    UiFlagItem *a = uiFlagGroupAdd(g, 1, 40, 0), *b = uiFlagGroupAdd(g, 1, 40, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->tex, b->tex);
    EXPECT_EQ(a->tex->uses, 2u);
    EXPECT_EQ(a->colour, 0xffffffffu);
    // The corners are those of the 22 x 15 cell, not of the 32 x 16 texture that holds it.
    EXPECT_FLOAT_EQ(a->corners[3][0], 22.0f);
    EXPECT_FLOAT_EQ(a->corners[3][1], 15.0f);
    const Texture *t = gfxTexGetSource(27040);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(gfxTexWidth(t), 32);
    EXPECT_EQ(gfxTexHeight(t), 16);
    // The drawn cell is packed at 22 texels per row while the texture has 32, so the two are
    // indexed with different strides below.
    std::vector<uint8_t> cell = flagDrawEmblem(40, 22, 15);
    std::vector<uint32_t> pal = flagEmblemPalette();
    for (int32_t y = 0; y < 15; y++)
        for (int32_t x = 0; x < 22; x++)
            ASSERT_EQ(flagTestTexel8(t, x, y), pal[cell[y * 22 + x]]) << x << "," << y;
    EXPECT_EQ(gfxTexImageData(t)[22], 0) << "padding columns are index 0";
    EXPECT_EQ(gfxTexImageData(t)[15 * 32], 0) << "padding rows are index 0";

    uiFlagItemSetColor(a, 0x80ff40ffu);
    // Each byte is halved, with 0xff going to 0x80 and not 0x7f, so full intensity lands on 128:
    // 80 ff 40 ff becomes 40 80 20 80.
    EXPECT_EQ(a->colourHalf, 0x40802080u);

    // Removing an item only gives up its use of the texture; freeing is left to the sweep. The
    // first sweep finds one use left and keeps the texture, the second runs after the group and
    // its last item are gone.
    uiFlagGroupRemove(g, a);
    uiFlagTexturesRelease();
    EXPECT_NE(uiTexFind(27040), nullptr) << "still used by the second item";
    uiFlagGroupDestroy(g);
    uiFlagTexturesRelease();
    EXPECT_EQ(uiTexFind(27040), nullptr);
    EXPECT_EQ(uiFlagTexCount(), 0);
}

// Alpha 64 over a layer colour gives the average with alpha; 128 replaces
// it; layer numbers past the colour list are no layer.
TEST_F(FlagTest, CompositionBlendsTheOverlayOverTheLayerColours)
{
    ASSERT_TRUE(flagTestAttach(1, flagBankWrite(tinySpec())));
    const uint32_t colours[2] = {flagRgb(100, 40, 240), flagRgb(0, 0, 0)};
    int32_t slot = uiFlagMakeFromBank(1, 0, 0, colours, 2);
    ASSERT_EQ(slot, 0);
    EXPECT_TRUE(uiFlagCacheSlotInUse(1, 0));
    const Texture *t = gfxTexGetSource((uint32_t)uiFlagTexId(1, slot, FLAG_ROW_CACHE));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(gfxTexFormat(t), TEX_FMT_16);
    // Cuts a colour to what survives five bits per channel, in the form flagTestTexel16 returns:
    // (50, 20, 220) becomes (48, 16, 216).
    auto q = [](uint32_t r, uint32_t g, uint32_t b, bool a) {
        return (r >> 3 << 3) | (g >> 3 << 3) << 8 | (b >> 3 << 3) << 16 | (a ? 0xffu : 0u) << 24;
    };
    // Overlay and layer map combine texel by texel. At (1, 0) the half-opaque (0, 0, 200) lies
    // over (100, 40, 240) and gives (50, 20, 220); at (2, 0) the opaque green hides the black
    // layer; at (3, 0) a clear texel shows opaque black. The last two texels have neither overlay
    // nor layer and stay 0.
    const uint32_t want[2][4] = {
        {q(100, 40, 240, 1), q(50, 20, 220, 1), q(10, 250, 10, 1), q(0, 0, 0, 1)},
        {q(50, 20, 220, 1), q(10, 250, 10, 1), 0, 0},
    };
    for (int32_t y = 0; y < 2; y++)
        for (int32_t x = 0; x < 4; x++)
            EXPECT_EQ(flagTestTexel16(t, x, y), want[y][x]) << x << "," << y;

    // The 16-bit form itself: R bits 0-4, G 5-9, B 10-14, bit 15 alpha.
    uint16_t raw;
    // Byte offset 2 is texel (1, 0), whose blend is (50, 20, 220): 6, 2 and 27 in five bits, or
    // 0xEC46 with the alpha bit.
    memcpy(&raw, gfxTexImageData(t) + 2, 2);
    EXPECT_EQ(raw, (uint16_t)(50 >> 3 | (20 >> 3) << 5 | (220 >> 3) << 10 | 0x8000));

    // Released, the composition stays until the sweep.
    uiFlagRelease(1, slot);
    EXPECT_NE(uiTexFind((uint32_t)uiFlagTexId(1, slot, FLAG_ROW_CACHE)), nullptr);
    uiFlagTexturesRelease();
    EXPECT_EQ(uiTexFind((uint32_t)uiFlagTexId(1, slot, FLAG_ROW_CACHE)), nullptr);
    EXPECT_FALSE(uiFlagCacheSlotInUse(1, 0));
}

TEST_F(FlagTest, CompositionFromCallerPixelsAndFromATexture)
{
    ASSERT_TRUE(flagTestAttach(1, flagBankWrite(tinySpec())));
    const uint32_t colours[2] = {flagRgb(100, 40, 240), flagRgb(0, 0, 0)};
    // Caller pixels: alpha 255 counts as full (128), others are halved.
    std::vector<uint32_t> rgba(256, 0);
    rgba[1] = flagRgb(0, 0, 200, 128);
    rgba[2] = flagRgb(10, 250, 10, 255);
    // The same indices and colours as overlay 0 of the tiny bank, so the result must match a
    // composition made from the bank.
    const uint8_t idx[8] = {0, 1, 2, 0, 1, 2, 0, 0};
    int32_t a = uiFlagMakeWithColors(1, idx, rgba.data(), 0, colours, 2, 4, 2);
    ASSERT_GE(a, 0);
    const Texture *ta = gfxTexGetSource((uint32_t)uiFlagTexId(1, a, FLAG_ROW_CACHE));
    ASSERT_NE(ta, nullptr);
    // 50, 20 and 220 lose their low three bits and read back as 48, 16 and 216. The mask leaves
    // alpha out of the comparison.
    EXPECT_EQ(flagTestTexel16(ta, 1, 0) & 0xffffff, 48u | 16u << 8 | 216u << 16);
    EXPECT_EQ(flagTestTexel16(ta, 2, 0) & 0xffffff, 8u | 248u << 8 | 8u << 16);

    // From a registered 8-bit texture (the bank's overlay made as a texture).
    UiFlagTex *overlay = uiFlagBankMakeTexture(1, 0, FLAG_ROW_OVERLAYS);
    ASSERT_NE(overlay, nullptr);
    int32_t b = uiFlagMakeFromTexture(1, (uint32_t)uiFlagTexId(1, 0, 1), 0, colours, 2);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    const Texture *tb = gfxTexGetSource((uint32_t)uiFlagTexId(1, b, FLAG_ROW_CACHE));
    for (int32_t y = 0; y < 2; y++)
        for (int32_t x = 0; x < 4; x++)
            EXPECT_EQ(flagTestTexel16(tb, x, y), flagTestTexel16(ta, x, y)) << x << "," << y;
    // Only 8-bit images compose.
    EXPECT_EQ(uiFlagMakeFromTexture(1, (uint32_t)uiFlagTexId(1, a, FLAG_ROW_CACHE), 0, colours, 2), -1);
    EXPECT_EQ(uiFlagMakeFromTexture(1, 12345, 0, colours, 2), -1);
}

// With every slot in use the next composition takes slot 0 again, and its
// texture shows the new flag under the same id.
TEST_F(FlagTest, FullCacheReusesSlotZero)
{
    ASSERT_TRUE(flagTestAttach(1, flagBankWrite(tinySpec())));
    uint32_t red = flagRgb(255, 0, 0), blue = flagRgb(0, 0, 255);
    // Nothing is released in the loop, so the slots are handed out in ascending order until none
    // is left.
    for (int32_t i = 0; i < FLAG_CACHE_SLOTS; i++)
        ASSERT_EQ(uiFlagMakeFromBank(1, 0, 0, &red, 1), i);
    EXPECT_EQ(uiFlagTexCount(), FLAG_CACHE_SLOTS);
    ASSERT_EQ(uiFlagMakeFromBank(1, 0, 0, &blue, 1), 0);
    // The count stays the same because the new flag replaces the texture of slot 0 and does not
    // add one.
    EXPECT_EQ(uiFlagTexCount(), FLAG_CACHE_SLOTS);
    const Texture *t = gfxTexGetSource((uint32_t)uiFlagTexId(1, 0, FLAG_ROW_CACHE));
    ASSERT_NE(t, nullptr);
    // Texel (0, 0) has a clear overlay over layer 1, so it shows the caller's colour alone; blue
    // 255 reads back as 248, or 0xf8.
    EXPECT_EQ(flagTestTexel16(t, 0, 0), 0xfff80000u) << "blue now";
}

// A moved bank keeps working: its images, the textures made before the move
// (their entries follow), and the size; an unaligned or too near target is
// refused and the old block stays.
TEST_F(FlagTest, MovingALoadedBank)
{
    attachBoth();
    UiFlagTex *before = uiFlagBankMakeTexture(2, 7, 0);
    ASSERT_NE(before, nullptr);
    uint32_t size = uiFlagBankGetSize(2);
    void *old = uiFlagBankGetData(2);
    // The 32 spare bytes make room for a bank placed 16 bytes into the block, which is still
    // aligned.
    uint8_t *to = static_cast<uint8_t *>(memAlignedAllocIn(memGetCurrentArea(), 16, size + 32));
    ASSERT_NE(to, nullptr);
    EXPECT_FALSE(uiFlagBankMove(2, to + 4)) << "unaligned";
    EXPECT_FALSE(uiFlagBankMove(2, static_cast<uint8_t *>(old) + 0)) << "no distance";
    EXPECT_FALSE(uiFlagBankMove(2, nullptr));
    // After the three refusals the bank must still be in its old block.
    EXPECT_EQ(uiFlagBankGetData(2), old);

    ASSERT_TRUE(uiFlagBankMoveTo(2, to + 16));
    EXPECT_EQ(uiFlagBankGetData(2), to + 16);
    EXPECT_EQ(uiFlagBankGetSize(2), size);
    // Looked up after the move, so this points into the new block. The texture made earlier must
    // hold the same address, or it would still refer to the old one.
    const FlagBankEntry *e = uiFlagBankFindEntry(2, 7, 0);
    EXPECT_EQ(before->entry, e) << "the texture's entry follows the bank";
    UiFlagTex *after = uiFlagBankMakeTexture(2, 8, 0);
    ASSERT_NE(after, nullptr);
    std::vector<uint8_t> cell = flagDrawEmblem(8, 64, 48);
    const Texture *t = after->tex->texture;
    EXPECT_EQ(flagTestTexel8(t, 30, 20), flagEmblemPalette()[cell[20 * 64 + 30]]);

    // The bank has to leave this block before it is freed at the end of the test, because until
    // now its data lives inside it.
    ASSERT_TRUE(uiFlagBankMoveToArea(2, memGetCurrentArea()));
    EXPECT_NE(uiFlagBankGetData(2), to + 16);
    EXPECT_EQ(uiFlagBankFindEntry(2, 8, 0)->id, 8);
    EXPECT_FALSE(uiFlagBankMoveToArea(0, memGetCurrentArea())) << "not loaded";
    memFree(to);
}

// The data set's designs: small emblems, small compositions of overlays in
// two colours over the layer maps, large emblems and large compositions.
TEST_F(FlagTest, DataSetDesignsPicture)
{
    attachBoth();
    const uint32_t W = 400, H = 132;
    std::vector<uint8_t> px(W * H * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = px[i + 1] = px[i + 2] = 96;
        px[i + 3] = 255;
    }
    // Blends a colour with 0-255 alpha over the picture and leaves the picture's own alpha at 255.
    // Coordinates are not checked; the largest used are 4 + 5 * 66 + 63 = 397 and 84 + 47 = 131,
    // just inside 400 x 132.
    auto put = [&](uint32_t x0, uint32_t y0, uint32_t c) {
        uint32_t a = c >> 24;
        uint8_t *p = &px[(y0 * W + x0) * 4];
        for (int k = 0; k < 3; k++)
            p[k] = (uint8_t)((((c >> (8 * k)) & 0xff) * a + p[k] * (255 - a)) / 255);
    };
    const uint32_t pairs[4][2] = {{flagRgb(200, 30, 40), flagRgb(250, 250, 250)},
                                  {flagRgb(30, 70, 180), flagRgb(245, 205, 40)},
                                  {flagRgb(30, 140, 60), flagRgb(20, 20, 24)},
                                  {flagRgb(110, 40, 140), flagRgb(240, 130, 30)}};
    // The steps spread the picks over the rows and stay in range: emblems up to 255 of 282,
    // overlays up to 75 of 138, and each of the 16 layer maps once.
    for (int32_t i = 0; i < 16; i++) {
        UiFlagTex *e = uiFlagBankMakeTexture(1, i * 17, 0);
        ASSERT_NE(e, nullptr);
        int32_t slot = uiFlagMakeFromBank(1, i * 5, i, pairs[i % 4], 2);
        ASSERT_GE(slot, 0);
        const Texture *c = gfxTexGetSource((uint32_t)uiFlagTexId(1, slot, FLAG_ROW_CACHE));
        for (uint32_t y = 0; y < 15; y++)
            for (uint32_t x = 0; x < 22; x++) {
                put(4 + i * 24 + x, 2 + y, flagTestTexel8(e->tex->texture, (int32_t)x, (int32_t)y));
                put(4 + i * 24 + x, 18 + y, flagTestTexel16(c, (int32_t)x, (int32_t)y));
            }
    }
    // Large emblems reach 3 + 5 * 41 = 208, overlays 41 and layer maps 15, all within the row
    // counts.
    for (int32_t i = 0; i < 6; i++) {
        UiFlagTex *e = uiFlagBankMakeTexture(2, 3 + i * 41, 0);
        ASSERT_NE(e, nullptr);
        int32_t slot = uiFlagMakeFromBank(2, 6 + i * 7, (i * 3) % 16, pairs[i % 4], 2);
        ASSERT_GE(slot, 0);
        const Texture *c = gfxTexGetSource((uint32_t)uiFlagTexId(2, slot, FLAG_ROW_CACHE));
        for (uint32_t y = 0; y < 48; y++)
            for (uint32_t x = 0; x < 64; x++) {
                put(4 + i * 66 + x, 34 + y, flagTestTexel8(e->tex->texture, (int32_t)x, (int32_t)y));
                put(4 + i * 66 + x, 84 + y, flagTestTexel16(c, (int32_t)x, (int32_t)y));
            }
    }
    EXPECT_TRUE(uiGoldenCompare("flag_designs", px, W, H, 0));
}

}  // namespace
