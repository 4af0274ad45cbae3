// Layouts and layout packs: registration, lookups, relocation, the refusal
// of damaged files, and texture references, names and packs.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "fs/datablock.h"
#include "core/heap.h"
#include "fs/loader.h"
#include "gfx/tex.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Both sample layouts are compiled anew for each test and stay in offset form; tests register
// them, or damage copies of them, after a reset that lets ids be used again.
class UiLayoutTest : public ::testing::Test {
protected:
    std::vector<uint8_t> square, blink;
    void SetUp() override
    {
        uiTestReset();
        square = uiTestCompile(uiTestDataText("demo_square.lay"));
        blink = uiTestCompile(uiTestDataText("demo_blink.lay"));
    }
};

TEST_F(UiLayoutTest, RegisterLookupsAndBounds)
{
    UiLayout *l = uiTestRegister(0x10021, blink);
    ASSERT_NE(l, nullptr);
    const char *why = nullptr;
    // A taken id is refused even when the bytes differ, and the layout registered first stays in
    // place.
    EXPECT_EQ(uiTestRegister(0x10021, square, &why), nullptr);
    EXPECT_STREQ(why, "layout id registered already");
    EXPECT_EQ(uiLayoutFind(0x10021), l);
    EXPECT_EQ(uiLayoutGetAnimCount(l), 2);
    EXPECT_EQ(uiLayoutGetAnim(l, 2), nullptr);
    // The first animation has three frames, so 2 is the last valid index and 3 the first one
    // refused.
    EXPECT_NE(uiLayoutGetFrame(l, 0, 2), nullptr);
    EXPECT_EQ(uiLayoutGetFrame(l, 0, 3), nullptr);
    EXPECT_EQ(uiLayoutGetFrame(l, 0, -1), nullptr);
    EXPECT_EQ(uiLayoutGetTexture(l, 1), nullptr) << "index = the texture count";
    EXPECT_EQ(uiLayoutGetAnimCount(nullptr), 0);
}

TEST_F(UiLayoutTest, RelocatingTwiceChangesNothing)
{
    // Relocation rewrites the file in place, so it works on a heap copy and the vector stays as
    // the unrelocated reference.
    void *data = uiTestHeapCopy(square);
    uint32_t n = (uint32_t)square.size();
    ASSERT_EQ(uiLayoutRelocate(data, n), 1);
    std::vector<uint8_t> once(static_cast<uint8_t *>(data), static_cast<uint8_t *>(data) + n);
    // Shows that the first call did change the bytes; without this, a relocation that did nothing
    // would pass the comparison below.
    EXPECT_NE(once, square);
    // The second call must notice that the data is relocated already. Treating its pointers as
    // offsets again would add the base twice.
    EXPECT_EQ(uiLayoutRelocate(data, n), 1);
    EXPECT_EQ(0, memcmp(data, once.data(), n));
    memFree(data);
}

// Texture names resolve when the layout is bound; a pack loaded later is
// picked up by rebinding.
TEST_F(UiLayoutTest, TexturesBindByResourceName)
{
    UiLayout *l = uiTestRegister(0x10020, square);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(uiLayoutTextureId(l, 0), 0u) << "demo_tex is not a name yet";
    std::vector<uint8_t> pack = uiTestTexPack({{"demo_tex", uiTestImage(21600, 32, 32, texDemoPixels())}});
    ASSERT_NE(uiTexPackRegister(0x10023, pack.data(), (uint32_t)pack.size(), memGetCurrentArea(), nullptr), nullptr);
    // The layout was bound before the name existed, and binding is what looks names up, so it has
    // to be repeated.
    uiLayoutRebindAll();
    EXPECT_EQ(uiLayoutTextureId(l, 0), 21600u);
    EXPECT_EQ(uiTexGetId(uiLayoutGetTexture(l, 0)), 21600u);
}

// ---------------------------------------------------------------------------
// Damaged layouts

// Offsets of a compiled layout's records, read from its offset form.
struct LayMap {
    // A reference, not a copy: the vector must outlive the map and stay in offset form. The damage
    // cases read offsets through the undamaged layout while they write to another copy.
    const std::vector<uint8_t> &b;
    uint32_t rd(uint32_t at) const
    {
        // memcpy makes the read independent of alignment. The position is not checked, so use this
        // on undamaged layouts only.
        uint32_t v;
        memcpy(&v, &b[at], 4);
        return v;
    }
    // The file starts with a root of 4-byte table offsets: slot 0 leads to the texture names, 1 to
    // the cells and 2 to the animations.
    uint32_t table(int slot) const { return rd(4u * slot); }
    // A table record holds its entry list's offset at byte 4, and the list holds one offset per
    // record. For cell 0: read the root at 4, read that table at + 4, then read the list's first
    // entry.
    uint32_t item(int slot, uint32_t i) const { return rd(rd(table(slot) + 4) + 4 * i); }
    uint32_t cell(uint32_t i) const { return item(1, i); }
    // A cell keeps the offset of its part list at byte 12; the list again holds one offset per
    // part.
    uint32_t part(uint32_t c, uint32_t i) const { return rd(rd(cell(c) + 12) + 4 * i); }
    uint32_t anim(uint32_t i) const { return item(2, i); }
};

// Written through memcpy because a damaged field may sit at any byte position.
void put16(std::vector<uint8_t> &b, uint32_t at, uint16_t v) { memcpy(&b[at], &v, 2); }
void put32(std::vector<uint8_t> &b, uint32_t at, uint32_t v) { memcpy(&b[at], &v, 4); }

TEST_F(UiLayoutTest, DamagedLayoutsAreRefusedWithTheirReason)
{
    const char *text =
        "texture demo_tex\n"
        "font wkm\n"
        "cell\n"
        "  part tex=0 rect=-8,-8,16,16 vcolours=255,0,0,255;0,255,0,255;0,0,255,255;255,255,255,255\n"
        "  box id=1 rect=0,0,4,4\n"
        "  slot id=0 font=0 rect=0,0,40,10 msg=0x650001\n"
        "anim tex=0\n"
        "  frame cell=0 dur=3\n";
    const std::vector<uint8_t> good = uiTestCompile(text);
    LayMap m{good};
    const uint32_t n = (uint32_t)good.size(), p = m.part(0, 0), c = m.cell(0), a = m.anim(0);
    // Each case breaks one thing in an otherwise good layout, and the expected reason pins down
    // which check refuses it. The lambdas capture the offsets above by reference, so they must run
    // inside this test.
    struct Case {
        const char *what;
        std::function<void(std::vector<uint8_t> &)> damage;
        const char *reason;
    } cases[] = {
        {"cell table offset past the end", [&](auto &b) { put32(b, 4, n + 8); },
         "table offset past the end of the layout"},
        {"cell offset past the end", [&](auto &b) { put32(b, m.rd(m.table(1) + 4), n - 8); },
         "cell offset past the end of the layout"},
        {"vertices past the end", [&](auto &b) { put32(b, p + 16, n - 4); },
         "part vertices past the end of the layout"},
        {"vertex count above 16", [&](auto &b) { put16(b, p + 4, 17); }, "part vertex count above the strip buffer"},
        {"vertex count 65535", [&](auto &b) { put16(b, p + 4, 0xffff); }, "part vertex count above the strip buffer"},
        {"texture index out of range", [&](auto &b) { b[p + 3] = 1; }, "part texture index out of range"},
        {"frame cell out of range", [&](auto &b) { put16(b, m.rd(a + 4), 1); }, "frame cell index out of range"},
        {"animation texture list out of range", [&](auto &b) { put16(b, m.rd(a + 8), 0xffff); },
         "animation texture index out of range"},
        {"text slot font out of range", [&](auto &b) { b[m.rd(c + 16) + 1] = 1; }, "text slot font index out of range"},
        {"box count past the end", [&](auto &b) { b[c + 2] = 255; }, "boxes past the end of the layout"},
        {"table count past the end", [&](auto &b) { put32(b, m.table(2), 0x40000000); },
         "table entries past the end of the layout"},
        {"unterminated name",
         [&](auto &b) {
             // Points the name at the file's last byte and makes that byte non-zero, so the end
             // comes before a terminator.
             put32(b, m.rd(m.table(0) + 4), n - 1);
             b[n - 1] = 'x';
         },
         "name runs past the end of the layout"},
        {"misaligned part", [&](auto &b) { put32(b, m.rd(c + 12), p + 2); }, "part offset past the end of the layout"},
        {"truncated file", [&](auto &b) { b.resize(12); }, "layout shorter than its root"},
    };
    // If the intact layout were refused, the refusals below would prove nothing about the damage.
    ASSERT_NE(uiTestRegister(0x10040, good), nullptr) << "the undamaged layout loads";
    uint32_t id = 0x10041;
    for (const Case &k : cases) {
        std::vector<uint8_t> bad = good;
        k.damage(bad);
        const char *why = nullptr;
        void *data = uiTestHeapCopy(bad);
        // Kept to compare with afterwards. Relocation writes into the file, so all checks must
        // pass before the first offset is changed.
        std::vector<uint8_t> before(static_cast<uint8_t *>(data), static_cast<uint8_t *>(data) + bad.size());
        EXPECT_EQ(uiLayoutRegister(id, data, (uint32_t)bad.size(), memGetCurrentArea(), &why), nullptr) << k.what;
        EXPECT_STREQ(why, k.reason) << k.what;
        EXPECT_EQ(0, memcmp(data, before.data(), bad.size())) << k.what << ": a refused file stays as it was";
        EXPECT_EQ(uiLayoutFind(id), nullptr) << k.what;
        // A refused file still belongs to the caller, so the test frees it.
        memFree(data);
        // A fresh id for each case, so that a layout wrongly left behind cannot make the next one
        // fail as a duplicate.
        id++;
    }
}

// Bit flips anywhere: a layout is either refused or safe to animate.
TEST_F(UiLayoutTest, RandomDamageNeverCrashes)
{
    const std::vector<uint8_t> good = blink;
    // A fixed seed gives the same damage on each run, so a failing round can be repeated. It must
    // not be zero, since xorshift never leaves zero.
    uint32_t x = 12345;
    for (int round = 0; round < 3000; round++) {
        std::vector<uint8_t> bad = good;
        // One to four flips, depending on the round. Two flips may hit the same bit and cancel
        // out, so a round can also leave the layout intact.
        int flips = 1 + round % 4;
        for (int i = 0; i < flips; i++) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            // The remainder picks the byte, and the top three bits of x pick the bit, 0 to 7.
            bad[x % bad.size()] ^= (uint8_t)(1u << (x >> 29));
        }
        void *data = uiTestHeapCopy(bad);
        UiLayout *l = uiLayoutRegister(0x20000 + round, data, (uint32_t)bad.size(), memGetCurrentArea(), nullptr);
        // Refusal is a valid outcome here. The buffer is then still the test's to free, while an
        // accepted layout is released through uiLayoutFree.
        if (!l) {
            memFree(data);
            continue;
        }
        // Whatever was accepted must animate and transform within its bounds.
        UiSprite *s = uiSpriteCreateManual(l);
        uiSpriteSetVisible(s, 1);
        uiSpriteSetPlayState(s, 2);
        for (int i = 0; i < 4; i++)
            uiSpriteUpdate(s, 0);
        uiLayoutFree(l);
    }
}

// ---------------------------------------------------------------------------
// Packs

TEST_F(UiLayoutTest, PackMembersRegisterUnderTheirIndex)
{
    std::vector<uint8_t> pack;
    ASSERT_TRUE(layPackBuild({square, blink, square, blink}, true, &pack));
    void *data = uiTestHeapCopy(pack);
    UiLayoutPack *p = uiLayoutPackRegister(0x12345678, data, (uint32_t)pack.size(), memGetCurrentArea());
    // The buffer is freed before the members are looked up, so registering must not leave the pack
    // pointing into it.
    memFree(data);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 4u);
    // The member index replaces the top byte of the pack's id: 0x12345678 keeps 0x345678, and
    // index 3 makes it 0x03345678.
    UiLayout *m3 = uiLayoutFind(0x03345678);
    ASSERT_NE(m3, nullptr);
    EXPECT_EQ(uiLayoutGetAnimCount(m3), 2);
    uiLayoutUnload(0x03345678);
    EXPECT_EQ(uiLayoutFind(0x03345678), m3) << "a member cannot be unloaded alone";
    // Members live and die with their pack, so this one call removes the layout that could not be
    // unloaded above.
    uiLayoutPackUnload(0x12345678);
    EXPECT_EQ(uiLayoutFind(0x03345678), nullptr);
    EXPECT_EQ(uiLayoutPackFind(0x12345678), nullptr);
}

TEST_F(UiLayoutTest, PackWithADamagedMemberIsRefusedWhole)
{
    std::vector<uint8_t> broken = square;
    // Byte 3 of a part is its texture index. The offset comes from the intact square, of which
    // broken is still an exact copy.
    broken[LayMap{square}.part(0, 0) + 3] = 9;   // texture index out of range
    std::vector<uint8_t> pack;
    // The good layout comes first, so the failure is met at member 1, after a sound member 0.
    ASSERT_TRUE(layPackBuild({square, broken}, false, &pack));
    void *data = uiTestHeapCopy(pack);
    const char *why = nullptr;
    EXPECT_EQ(uiLayoutPackRegister(0x10050, data, (uint32_t)pack.size(), memGetCurrentArea(), &why), nullptr);
    EXPECT_STREQ(why, "part texture index out of range");
    // This pack id has a zero top byte, so member 0 would be registered under the very same
    // number.
    EXPECT_EQ(uiLayoutFind(0x10050), nullptr) << "member 0 is not left behind";
    memFree(data);
}

// ---------------------------------------------------------------------------
// Resource names and texture packs

TEST_F(UiLayoutTest, ResourceNames)
{
    // Two names may share an id, as online and ball_logo do. Lookup respects case, and 0 stands
    // for an unknown or null name.
    struct { const char *name; uint32_t id; } cases[] = {
        {"wind", 20000}, {"veldon", 20151}, {"online", 20152}, {"ball_logo", 20152}, {"dnas", 20154},
        {"uni14", 20343}, {"icon_t13", 20256}, {"read_c3_b1", 20311}, {"f10", 21504}, {"pc_keycon", 21500},
        {"WIND", 0}, {"nothing", 0}, {nullptr, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(uiResNameToId(c.name), c.id) << (c.name ? c.name : "null");
    uiResNameRemove(21504);
    EXPECT_EQ(uiResNameToId("f10"), 21504u) << "built-in names stay";
    ASSERT_EQ(uiResNameAdd(30001, "mine"), 1);
    EXPECT_EQ(uiResNameToId("mine"), 30001u);
    uiResNameRemove(30001);
    EXPECT_EQ(uiResNameToId("mine"), 0u);
    // The dynamic table holds 256 names, five of them built in.
    int added = 0;
    // The same name is added again and again with new ids: a repeated name still takes a slot of
    // its own, so the loop ends when the table is full.
    while (uiResNameAdd(40000 + added, "filler"))
        added++;
    // 251 entries fit only if removing "mine" gave its slot back; otherwise the count would be
    // 250.
    EXPECT_EQ(added, 256 - 5);
}

TEST_F(UiLayoutTest, TwoPacksShareATexture)
{
    std::vector<uint8_t> pixels(16 * 16 * 4, 200);
    std::vector<uint8_t> a = uiTestTexPack({{"shared_tex", uiTestImage(21700, 16, 16, pixels)}});
    std::vector<uint8_t> b = uiTestTexPack({{"shared_tex", uiTestImage(21700, 16, 16, pixels)},
                                            {"", uiTestImage(21701, 16, 16, pixels)}});
    int32_t area = memGetCurrentArea();
    ASSERT_NE(uiTexPackRegister(0x10060, a.data(), (uint32_t)a.size(), area, nullptr), nullptr);
    ASSERT_NE(uiTexPackRegister(0x10061, b.data(), (uint32_t)b.size(), area, nullptr), nullptr);
    // Each pack holds one reference to the shared texture, and the second pack joins the existing
    // entry instead of failing on the id.
    EXPECT_EQ(uiTexFind(21700)->refs, 2u);
    EXPECT_EQ(uiResNameToId("shared_tex"), 21700u);
    uiTexPackUnload(0x10060);
    ASSERT_NE(uiTexFind(21700), nullptr) << "the other pack keeps it";
    EXPECT_EQ(uiTexFind(21700)->refs, 1u);
    uiTexPackUnload(0x10061);
    EXPECT_EQ(uiTexFind(21700), nullptr);
    EXPECT_EQ(uiTexFind(21701), nullptr);
    // The name outlives the first pack and goes when the last texture reference does.
    EXPECT_EQ(uiResNameToId("shared_tex"), 0u);
}

TEST_F(UiLayoutTest, DamagedTexturePacksRegisterNothing)
{
    std::vector<uint8_t> pixels(16 * 16 * 4, 9);
    const std::vector<uint8_t> good = uiTestTexPack({{"t0", uiTestImage(21800, 16, 16, pixels)},
                                                     {"t1", uiTestImage(21801, 16, 16, pixels)}});
    // The header holds the offset of the name table at byte 4 and that of the texture table at
    // byte 8. Entry 1 of the texture table, 4 bytes in, leads to the second texture's record.
    uint32_t names, texs;
    memcpy(&names, &good[4], 4);
    memcpy(&texs, &good[8], 4);
    uint32_t second;
    memcpy(&second, &good[texs + 4], 4);
    // The texture offset, stored size and stream cases hit the second texture while the first
    // stays whole, so whatever was done for the first must be taken back.
    struct { const char *what; std::function<void(std::vector<uint8_t> &)> damage; } cases[] = {
        {"count past the tables", [](auto &b) { b[0] = 200; }},
        {"texture offset past the end", [&](auto &b) { put32(b, texs + 4, (uint32_t)b.size() + 4); }},
        {"name past the end", [&](auto &b) { put32(b, names, (uint32_t)b.size()); }},
        {"stored size past the end", [&](auto &b) { put32(b, second + 4, 0x100000); }},
        {"damaged stream", [&](auto &b) { b[second + 40] ^= 0xff; b[second + 41] ^= 0xff; }},
        {"truncated", [](auto &b) { b.resize(10); }},
    };
    for (const auto &k : cases) {
        std::vector<uint8_t> bad = good;
        k.damage(bad);
        const char *why = nullptr;
        EXPECT_EQ(uiTexPackRegister(0x10070, bad.data(), (uint32_t)bad.size(), memGetCurrentArea(), &why), nullptr)
            << k.what;
        // Only the presence of a reason is checked, not its wording.
        EXPECT_NE(why, nullptr) << k.what;
        EXPECT_EQ(uiTexFind(21800), nullptr) << k.what << ": nothing of it is registered";
        EXPECT_EQ(uiResNameToId("t0"), 0u) << k.what;
    }
}

TEST(UiTexPalette, DeviceOrderAndAlpha)
{
    std::vector<uint32_t> pal(256);
    // The low byte of each entry is its own index, so after reordering it tells where the entry
    // came from. Entry 8 alone has alpha 255; the others have 64.
    for (uint32_t i = 0; i < 256; i++)
        pal[i] = i | (i == 8 ? 255u : 64u) << 24;
    std::vector<uint32_t> dev = pal;
    uiTexPaletteToDevice(dev.data(), 2);
    // Within each block of 32, entries 8..15 trade places with 16..23. So 8 and 16 swap, and in
    // the next block 40 and 48 do.
    EXPECT_EQ(dev[16] & 0xff, 8u);
    EXPECT_EQ(dev[8] & 0xff, 16u);
    EXPECT_EQ(dev[40] & 0xff, 48u);
    // Entry 8, the one with alpha 255, now sits at 16. Plain halving would give 127, so full alpha
    // needs rounding up to reach 128, while 64 gives 32.
    EXPECT_EQ(dev[16] >> 24, 128u) << "alpha 255 becomes 128";
    EXPECT_EQ(dev[0] >> 24, 32u) << "other alphas halve";
    uiTexPaletteFromDevice(dev.data(), 2);
    // The way back restores both order and alpha: entry 8 returns from slot 16, and its 128
    // becomes 255 again.
    EXPECT_EQ(dev[8], pal[8]);
    EXPECT_EQ(dev[16] & 0xff, 16u);
    uint8_t nib[2] = {0x12, 0xab};
    uiTexSwapNibbles(1, 4, 1, nib);
    // The two 4-bit halves of a byte trade places, 0x12 to 0x21, while the bytes keep their order.
    EXPECT_EQ(nib[0], 0x21);
    EXPECT_EQ(nib[1], 0xba);
}

}  // namespace
