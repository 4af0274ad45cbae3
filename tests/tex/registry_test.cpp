// The texture registry against the recording device: reference counts,
// double registration, holders, the update queue, combined textures and
// the device palette numbers.
#include "gfx/tex_local.h"
#include "tex_fixture.h"

namespace {

// Drives the texture registry through its public calls and watches the effect on a recording
// device, mostly by counting texture creations and reading reference counts. An image is added
// under its number, looked up as source or device texture, and released; holders, update marks and
// palette combinations hang on the same entry. The fixture starts each of these tests with an
// empty registry, and most end by checking that no entry or combination is left. The palette
// number test at the end needs neither device nor registry and resets its allocator itself.
class TexRegistryTest : public TexTest {};

TEST_F(TexRegistryTest, NumberZeroIsNeverRegistered)
{
    TexImg img = texPattern(0, TEX_TYPE_32, 4, 4);
    // TexAdd and gfxTexRelease answer 0 when they did something and 1 when they did nothing, as
    // for number 0 and a null image.
    EXPECT_EQ(TexAdd(img.t()), 1);
    EXPECT_EQ(gfxTexRelease(img.t()), 1);
    EXPECT_EQ(gfxTexGetSource(0), nullptr);
    EXPECT_EQ(gfxTexGetDeviceTexture(0), nullptr);
    EXPECT_EQ(gfxTexEntryCount(), 0u);
    EXPECT_EQ(TexAdd(nullptr), 1);
    EXPECT_EQ(gfxTexRelease(nullptr), 1);
}

TEST_F(TexRegistryTest, LookupsOfUnknownNumbersLeaveNothingBehind)
{
    EXPECT_EQ(gfxTexGetSource(42), nullptr);
    EXPECT_EQ(gfxTexGetDeviceTexture(42), nullptr);
    gfxTexMarkReload(42);
    gfxTexMarkPaletteDirty(42);
    // The marks above name a number with no entry, so the flush must cope with it and create none.
    gfxTexFlushUpdates();
    EXPECT_EQ(gfxTexEntryCount(), 0u);
    EXPECT_EQ(gfxTexGetPaletteNumber(42), 0u);
}

// One image: add, add, release, release frees the device texture exactly
// once, at the last release.
TEST_F(TexRegistryTest, ReferenceCountsFreeExactlyOnce)
{
    TexImg img = texPattern(10, TEX_TYPE_32, 8, 8);
    ASSERT_EQ(TexAdd(img.t()), 0);
    GdTexture *tex = gfxTexGetDeviceTexture(10);
    ASSERT_NE(tex, nullptr);
    // Makes the count 2, one for the registry and one for the test. Without it the last release
    // would free the texture and the later reads of refs would touch freed memory.
    gdAddRef(tex);   // the test's own hold, to watch the registry's
    EXPECT_EQ(TexAdd(img.t()), 0) << "a built number answers 0";
    EXPECT_EQ(gfxTexRefCount(10), 2u);
    EXPECT_EQ(dev->count(GD_CALL_CREATETEXTURE), 1u);
    EXPECT_EQ(gfxTexRelease(img.t()), 0);
    EXPECT_EQ(tex->refs, 2u) << "still registered once";
    EXPECT_EQ(gfxTexGetSource(10), img.t());
    EXPECT_EQ(gfxTexRelease(img.t()), 0);
    EXPECT_EQ(tex->refs, 1u) << "the registry let go";
    EXPECT_EQ(gfxTexEntryCount(), 0u);
    EXPECT_EQ(gfxTexRelease(img.t()), 1) << "nothing left to release";
    gdRelease(tex);
}

// Two images under one number: the first keeps the texture while it is
// registered; releasing it moves the number to the second image; releasing
// the second discards the texture.  No reference is lost or kept.
TEST_F(TexRegistryTest, DoubleRegistrationKeepsTheNumberUntilTheLastImageGoes)
{
    // Same number and size but different seeds, so the texels tell which image a texture was built
    // from.
    TexImg a = texPattern(20, TEX_TYPE_32, 4, 4, 1), b = texPattern(20, TEX_TYPE_32, 4, 4, 2);
    ASSERT_EQ(TexAdd(a.t()), 0);
    GdTexture *first = gfxTexGetDeviceTexture(20);
    ASSERT_EQ(TexAdd(b.t()), 0);
    EXPECT_EQ(gfxTexGetSource(20), a.t()) << "the second image does not replace the first";
    EXPECT_EQ(gfxTexGetDeviceTexture(20), first);

    EXPECT_EQ(gfxTexRelease(a.t()), 0);
    EXPECT_EQ(gfxTexGetSource(20), b.t()) << "the remaining image takes over";
    GdTexture *second = gfxTexGetDeviceTexture(20);
    ASSERT_NE(second, nullptr);
    // argbAt has red in bits 16-23, while the image stores red first, so bytes 0, 1 and 2 shift by
    // 16, 8 and 0. Alpha is masked out because the upload rescales it.
    EXPECT_EQ(argbAt(second, 0, 0) & 0xffffff, (b.px()[0] << 16 | b.px()[1] << 8 | b.px()[2]) & 0xffffffu)
        << "rebuilt from the second image";
    EXPECT_EQ(gfxTexRefCount(20), 1u);

    EXPECT_EQ(gfxTexRelease(b.t()), 0);
    EXPECT_EQ(gfxTexGetSource(20), nullptr);
    EXPECT_EQ(gfxTexEntryCount(), 0u);

    // Released in the other order, the texture is untouched until the last.
    ASSERT_EQ(TexAdd(a.t()), 0);
    ASSERT_EQ(TexAdd(b.t()), 0);
    GdTexture *kept = gfxTexGetDeviceTexture(20);
    size_t creates = dev->count(GD_CALL_CREATETEXTURE);
    EXPECT_EQ(gfxTexRelease(b.t()), 0);
    EXPECT_EQ(gfxTexGetDeviceTexture(20), kept);
    // An equal address alone would not prove that nothing was rebuilt; the unchanged creation
    // count does.
    EXPECT_EQ(dev->count(GD_CALL_CREATETEXTURE), creates);
    TexImg stranger = texPattern(20, TEX_TYPE_32, 4, 4, 3);
    // Release goes by the image, not just the number: this one also carries number 20 but was not
    // added, so the entry of the first image stays.
    EXPECT_EQ(gfxTexRelease(stranger.t()), 1) << "an image that was never registered releases nothing";
    EXPECT_EQ(gfxTexGetSource(20), a.t());
    EXPECT_EQ(gfxTexRelease(a.t()), 0);
    EXPECT_EQ(gfxTexEntryCount(), 0u);
}

TEST_F(TexRegistryTest, HoldersKeepTheEntryAfterRelease)
{
    TexImg img = texPattern(30, TEX_TYPE_16, 4, 4);
    TextureRef r{}, s{};
    gfxTexRefInit(&r);
    gfxTexRefInit(&s);
    ASSERT_EQ(TexAdd(img.t()), 0);
    gfxTexRefSetNumber(&r, 30);
    gfxTexRefSetNumber(&r, 30);   // the same number again changes nothing
    gfxTexRefAssign(&s, &r);
    // One for the registration and one for each of the two holders.
    EXPECT_EQ(gfxTexRefCount(30), 3u);
    EXPECT_EQ(gfxTexRelease(img.t()), 0);
    EXPECT_EQ(gfxTexEntryCount(), 1u) << "held by two holders";
    // The entry outlives the image, but with no image registered both lookups answer null.
    EXPECT_EQ(gfxTexGetDeviceTexture(30), nullptr);
    EXPECT_EQ(gfxTexGetSource(30), nullptr);
    gfxTexRefRelease(&r);
    EXPECT_EQ(gfxTexRefCount(30), 1u);
    // Setting number 0 lets go of the old entry; this was the last reference, so the entry
    // disappears.
    gfxTexRefSetNumber(&s, 0);
    EXPECT_EQ(gfxTexEntryCount(), 0u);
    gfxTexRefRelease(&s);   // on the null entry: harmless
}

TEST_F(TexRegistryTest, MarkedImagesAreRebuiltBeforeTheNextUse)
{
    TexImg img = texPattern(40, TEX_TYPE_32, 4, 4);
    ASSERT_EQ(TexAdd(img.t()), 0);
    ASSERT_NE(gfxTexGetDeviceTexture(40), nullptr);
    // Counted by creations, not by address: the allocator may hand the
    // freed texture's memory straight back to the rebuilt one.
    size_t built = dev->count(GD_CALL_CREATETEXTURE);
    // Stored low byte first as 03 02 01 80: red 3, green 2, blue 1 and alpha 0x80, which is full
    // and becomes 0xff in the device texture.
    texWr32(img.px(), 0x80010203);
    gfxTexMarkReload(40);
    EXPECT_EQ(dev->count(GD_CALL_CREATETEXTURE), built) << "the mark alone builds nothing";
    GdTexture *after = gfxTexGetDeviceTexture(40);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(dev->count(GD_CALL_CREATETEXTURE), built + 1) << "rebuilt once, at the use";
    EXPECT_EQ(gfxTexGetDeviceTexture(40), after);
    EXPECT_EQ(dev->count(GD_CALL_CREATETEXTURE), built + 1) << "and only once";
    EXPECT_EQ(argbAt(after, 0, 0), 0xff030201u) << "the edit shows in the same frame";

    // A palette mark, flushed once per frame, rebuilds too.
    TexImg pal = texPattern(41, TEX_TYPE_4, 4, 4);
    ASSERT_EQ(TexAdd(pal.t()), 0);
    size_t creates = dev->count(GD_CALL_CREATETEXTURE);
    gfxTexMarkPaletteDirty(41);
    gfxTexMarkPaletteDirty(41);
    // Here the flush itself rebuilds, without a lookup. The two marks collapse into one rebuild,
    // and the second flush finds nothing queued.
    gfxTexFlushUpdates();
    gfxTexFlushUpdates();
    EXPECT_EQ(dev->count(GD_CALL_CREATETEXTURE), creates + 1);
    gfxTexRelease(pal.t());
    gfxTexRelease(img.t());
}

// An 8-bit palette image for the combinations; colour c at logical entry i.
TexImg palette8(uint32_t number, uint32_t base)
{
    MkTexImageDesc d;
    d.number = number, d.type = TEX_TYPE_8, d.width = 4, d.height = 4;
    d.pixels.assign(16, 0);
    // The index fills the low byte, so base must have its low byte clear. With base 0x100, entry 8
    // is 0x80000108: red 8, green 1, blue 0.
    for (uint32_t i = 0; i < 256; i++)
        d.palette.push_back((base + i) | 128u << 24);
    return texMake(d);
}

TEST_F(TexRegistryTest, CombinedTexturesUseTheOtherPalette)
{
    MkTexImageDesc d;
    d.number = 50, d.type = TEX_TYPE_4, d.width = 4, d.height = 4;
    // The low nibble is the left texel, so 0x98 gives index 8 and then 9.
    d.pixels = {0x98, 0x98, 0x98, 0x98, 0, 0, 0, 0};   // texels 8 and 9
    // All black, so any colour in the combined texture must come from the other palette.
    d.palette.assign(16, 0x80000000);
    TexImg four = texMake(d);
    TexImg eight = palette8(51, 0x100);
    TexImg direct = texPattern(52, TEX_TYPE_32, 4, 4);
    for (TexImg *i : {&four, &eight, &direct})
        ASSERT_EQ(TexAdd(i->t()), 0);

    // When there is nothing to combine, the plain texture of the first number comes back and
    // nothing is cached; the count below is 1 after a single real combination.
    EXPECT_EQ(gfxTexWithPalette(50, 50), gfxTexGetDeviceTexture(50));
    EXPECT_EQ(gfxTexWithPalette(50, 52), gfxTexGetDeviceTexture(50)) << "a direct image has no palette to lend";
    EXPECT_EQ(gfxTexWithPalette(51, 50), gfxTexGetDeviceTexture(51)) << "16 entries cannot colour an 8-bit image";
    GdTexture *c = gfxTexWithPalette(50, 51);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, gfxTexGetDeviceTexture(50));
    EXPECT_EQ(argbAt(c, 0, 0), 0xff080100u) << "logical entry 8 of the 8-bit palette";
    EXPECT_EQ(argbAt(c, 1, 0), 0xff090100u);
    EXPECT_EQ(gfxTexWithPalette(50, 51), c) << "cached";
    EXPECT_EQ(gfxTexComboCount(), 1u);

    EXPECT_EQ(gfxTexBind(50, 51), 0);
    EXPECT_EQ(dev->textures[0], c);
    // Unbinds the combination before the releases below drop it.
    dev->setTexture(0, nullptr);

    // Releasing either side drops the combination.
    gfxTexRelease(eight.t());
    EXPECT_EQ(gfxTexComboCount(), 0u);
    gfxTexRelease(four.t());
    gfxTexRelease(direct.t());
}

TEST_F(TexRegistryTest, TheCacheHoldsTheLast256Combinations)
{
    MkTexImageDesc d;
    d.number = 60, d.type = TEX_TYPE_8, d.width = 2, d.height = 2;
    d.pixels.assign(4, 1);
    d.palette.assign(256, 0x80ffffff);
    TexImg base = texMake(d);
    ASSERT_EQ(TexAdd(base.t()), 0);
    std::vector<TexImg> pals;
    // One palette more than the cache holds. Bases 256 apart give each its own colours.
    for (uint32_t i = 0; i < 257; i++)
        pals.push_back(palette8(1000 + i, i << 8));
    for (TexImg &p : pals)
        ASSERT_EQ(TexAdd(p.t()), 0);
    GdTexture *oldest = gfxTexWithPalette(60, 1000);
    // The count is now 2, for the cache and the test, so the eviction shows as a drop to 1 while
    // the texture stays readable.
    gdAddRef(oldest);
    for (uint32_t i = 1; i < 256; i++)
        gfxTexWithPalette(60, 1000 + i);
    EXPECT_EQ(gfxTexComboCount(), 256u);
    EXPECT_EQ(oldest->refs, 2u);
    // Number 1256 is the 257th combination, so the one with 1000, unused since it was made, has to
    // go.
    gfxTexWithPalette(60, 1256);
    EXPECT_EQ(gfxTexComboCount(), 256u);
    EXPECT_EQ(oldest->refs, 1u) << "the least recently used one was released";
    gdRelease(oldest);
    size_t creates = dev->count(GD_CALL_CREATETEXTURE);
    // Asking for 1000 instead would build it again and push out another combination.
    gfxTexWithPalette(60, 1001);
    EXPECT_EQ(dev->count(GD_CALL_CREATETEXTURE), creates) << "the second oldest is still cached";

    gfxTexRelease(base.t());
    EXPECT_EQ(gfxTexComboCount(), 0u) << "releasing the image drops all its combinations";
    for (TexImg &p : pals)
        gfxTexRelease(p.t());
    EXPECT_EQ(gfxTexEntryCount(), 0u);
}

TEST(TexPaletteNumbers, LowestFreeNumberFirst)
{
    // The allocator's state is global and this test has no fixture, so it starts from a reset.
    gfxPaletteNumbersReset();
    EXPECT_EQ(gfxPaletteNumberAlloc(), 0u);
    EXPECT_EQ(gfxPaletteNumberAlloc(), 1u);
    EXPECT_EQ(gfxPaletteNumberAlloc(), 2u);
    gfxPaletteNumberFree(1);
    EXPECT_EQ(gfxPaletteNumberAlloc(), 1u);
    EXPECT_EQ(gfxPaletteNumberAlloc(), 3u);

    gfxPaletteNumbersReset();
    for (int i = 0; i < 6; i++)
        gfxPaletteNumberAlloc();   // [0, 5]
    gfxPaletteNumberFree(0);
    gfxPaletteNumberFree(0);       // twice: nothing more happens
    gfxPaletteNumberFree(99);
    // 0 comes back once and then 6 follows, so neither the second free of 0 nor the free of 99,
    // which was not allocated, added a number.
    EXPECT_EQ(gfxPaletteNumberAlloc(), 0u);
    EXPECT_EQ(gfxPaletteNumberAlloc(), 6u);
    // Splits the used numbers 0-6 into 0-2 and 4-6; taking 3 again closes the gap, so 7 must come
    // next.
    gfxPaletteNumberFree(3);
    EXPECT_EQ(gfxPaletteNumberAlloc(), 3u);
    EXPECT_EQ(gfxPaletteNumberAlloc(), 7u) << "4-6 merged back into the low range";
}

} // namespace
