// The content tool's texture writer: what it refuses, and the pack layout.
#include "fs/datablock.h"
#include "tex_fixture.h"

namespace {

TEST(TexWriter, RefusesDescriptionsTheGameCannotRead)
{
    // A valid 16x16 8-bit image: 256 pixels and 256 palette entries. Each case spoils a fresh
    // copy, so no fault carries over into the next one.
    auto base = [] {
        MkTexImageDesc d;
        d.number = 1, d.type = TEX_TYPE_8, d.width = 16, d.height = 16;
        d.pixels.assign(256, 0);
        d.palette.assign(256, 0);
        return d;
    };
    struct { const char *name; void (*spoil)(MkTexImageDesc &); } cases[] = {
        {"palette size", [](MkTexImageDesc &d) { d.palette.resize(16); }},
        {"too few pixels", [](MkTexImageDesc &d) { d.pixels.pop_back(); }},
        {"too many pixels", [](MkTexImageDesc &d) { d.pixels.push_back(0); }},
        {"side", [](MkTexImageDesc &d) { d.width = 0; }},
        {"16-bit pages for 8-bit", [](MkTexImageDesc &d) { d.layout = MK_TEX_PAGES16; }},
        {"swizzled odd levels", [](MkTexImageDesc &d) {
             // The pixel count fits both levels, 768 for 48x16 plus 192 for 24x8, so the refusal
             // can't come from a wrong count.
             d.width = 48, d.layout = MK_TEX_BLOCKS, d.extraLevels = 1;
             d.pixels.assign(48 * 16 + 24 * 8, 0);
         }},
    };
    std::vector<uint8_t> out;
    std::string why;
    MkTexImageDesc ok = base();
    // The unspoiled description has to pass first; otherwise the refusals below would prove
    // nothing about the spoiled field.
    ASSERT_TRUE(mkTexImage(ok, &out, &why)) << why;
    EXPECT_EQ(gfxTexImageCheck(out.data(), (uint32_t)out.size()), TEX_CHECK_OK);
    for (auto &c : cases) {
        MkTexImageDesc d = base();
        c.spoil(d);
        EXPECT_FALSE(mkTexImage(d, &out, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
    // Seventeen opaque pixels, each with its own red value from 0 to 16: one colour more than a
    // 4-bit palette holds.
    std::vector<uint8_t> rgba(17 * 4);
    for (int i = 0; i < 17; i++)
        rgba[4 * i] = (uint8_t)i, rgba[4 * i + 3] = 255;
    EXPECT_FALSE(mkTexImageFromRgba(2, TEX_TYPE_4, 17, 1, rgba.data(), &out, &why)) << "17 colours in 16 entries";
    EXPECT_TRUE(mkTexImageFromRgba(2, TEX_TYPE_8, 17, 1, rgba.data(), &out, &why)) << why;
    // Red lands in the lowest byte and alpha in the highest. Alpha is scaled from 255 to 128 and
    // rounded down: 101 * 128 / 255 is 50.7, stored as 50 (0x32).
    EXPECT_EQ(mkTexColour(1, 2, 3, 255), 0x80030201u);
    EXPECT_EQ(mkTexColour(1, 2, 3, 101), 0x32030201u);
}

TEST(TexWriter, PackWithoutNamesHasNoNameTable)
{
    std::vector<MkTexPackItem> items(2);
    std::string why;
    std::vector<uint8_t> rgba(4 * 4 * 4, 255), file;
    ASSERT_TRUE(mkTexImageFromRgba(5, TEX_TYPE_32, 4, 4, rgba.data(), &items[0].image, &why));
    ASSERT_TRUE(mkTexImageFromRgba(6, TEX_TYPE_16, 4, 4, rgba.data(), &items[1].image, &why));
    ASSERT_TRUE(mkTexPack(items, false, &file, &why)) << why;
    EXPECT_EQ(file[0], 2);
    // ORing the four bytes gives zero only if each of them is zero.
    EXPECT_EQ(file[4] | file[5] | file[6] | file[7], 0);
    EXPECT_EQ(gfxTexPackFileName(file.data(), (uint32_t)file.size(), 0), nullptr);
    const void *block;
    uint32_t n;
    ASSERT_EQ(gfxTexPackFileItem(file.data(), (uint32_t)file.size(), 1, &block, &n), 0);
    EXPECT_EQ(memcmp((const uint8_t *)block + FS_CHUNK_HEADER_SIZE, items[1].image.data(), items[1].image.size()), 0)
        << "a stored texture follows its block header as it is";
    // The alignment is measured from the start of the pack, so it doesn't depend on where the
    // vector's memory lies.
    EXPECT_EQ((uintptr_t)((const uint8_t *)block - file.data()) % 16, 0u);
}

} // namespace
