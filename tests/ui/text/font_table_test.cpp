#include <gtest/gtest.h>

#include <string>

#include "tests/ui/font_fixture.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/text/txt_system.h"
#include "prg/ui/core/ui_system.h"
#include "fs/loader.h"

using namespace textfix;

namespace {

struct FontTest : ::testing::Test {
    void SetUp() override { setUpFonts(); }
};

TEST_F(FontTest, AliasesShareTheRealFontsSlot)
{
    uiFontInitTable(UI_FONT_COUNT, uiFontDefaultTable());
    EXPECT_EQ(uiFontRow(27)->fileId, 0x10011u);
    // Loading font 27 fills slot 23; 23, 26, 27 and 29 then all read as loaded.
    ASSERT_EQ(attachFont(27, font23()), 1);
    for (int f : {23, 26, 27, 29})
        EXPECT_EQ(uiFontIsLoaded(f), 1) << f;
    EXPECT_EQ(uiFontIsLoaded(25), 0);
    EXPECT_EQ(uiFontGet(27), uiFontGet(23));
    EXPECT_EQ(uiFontLoadCur(23), 1);   // present: nothing queued
    EXPECT_EQ(uiFontGetCellWidth(27), 14);
    struct {
        const char *name;
        int32_t font;
    } names[] = {{"wks", 27}, {"wka", 28}, {"oss", 26}, {"wkh", 29}, {"wkm", 23}, {"ars", 1}, {"xyz", 0}};
    for (auto &n : names)
        EXPECT_EQ(uiFontIndexByName(n.name), n.font) << n.name;
    EXPECT_FLOAT_EQ(uiFontResolveAlias(27)->scaleX, 0.8f);
    EXPECT_EQ(uiFontResolveAlias(26)->kind, FONT_ALIAS_PLAIN);
    // Inconsistent aliases are refused, as is a ninth.
    EXPECT_EQ(uiFontAddAlias(23, 23, "bad", nullptr), 0);
    EXPECT_EQ(uiFontAddAlias(23, 5, "bad", nullptr), 0);
    EXPECT_EQ(uiFontAddAlias(40, 30, "bad", nullptr), 0);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(uiFontAddAlias(23, 30 + i, "xx", nullptr), 1);
    EXPECT_EQ(uiFontAddAlias(23, 34, "xx", nullptr), 0);
    // The loader's completion for an alias fills the real font's slot.
    uiFontFree(23);
    auto file = font23();
    LoadCallbackRecord rec = {};
    int32_t font = 29;
    std::memcpy(rec.data, &font, 4);
    void *block = memAlloc(uint32_t(file.size()));
    std::memcpy(block, file.data(), file.size());
    rec.result.set(static_cast<uint8_t *>(block));
    rec.resultSize = uint32_t(file.size());
    uiFontLoadDone(&rec);
    EXPECT_EQ(uiFontIsLoaded(23), 1);
    EXPECT_EQ(uiFontGet(23)->size, file.size());
    // Locked fonts survive an unload.
    uiFontLock(23);
    uiFontUnload(27);
    EXPECT_EQ(uiFontIsLoaded(23), 1);
}

TEST_F(FontTest, GlyphLookupWithFallbackAndReplacement)
{
    const UiFont *f23 = uiFontGet(23);
    const FontGlyph *a = uiFontFindGlyph(f23, 'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->advance, 8);
    // The first page holds a single entry: only it is compared.
    const FontPage *pages = uiFontPages(f23);
    EXPECT_NE(uiFontGlyphSearch(f23, &pages[0], 0x7F), nullptr);
    EXPECT_EQ(uiFontGlyphSearch(f23, &pages[0], 0x7E), nullptr);
    uint32_t button = key("\xEE\x80\x80");
    EXPECT_EQ(uiFontFindWithGlyph(23, button), uiFontGet(25));
    EXPECT_EQ(uiFontIndexWithGlyph(23, button), 25);
    EXPECT_EQ(uiFontGlyphOrFallback(f23, button)->key, button);
    // In neither font: the replacement glyph of 23, and no font with it.
    uint32_t missing = key("\xEE\x80\x81");
    EXPECT_EQ(uiFontGlyphOrFallback(f23, missing)->key, 0x7Fu);
    EXPECT_EQ(uiFontFindWithGlyph(23, missing), nullptr);
    EXPECT_EQ(uiFontIndexWithGlyph(23, missing), 23);
    // A font without a fallback list answers for itself.
    EXPECT_EQ(uiFontFindWithGlyph(25, missing), uiFontGet(25));
}

TEST_F(FontTest, KerningOfLetterPairs)
{
    struct {
        int32_t font;
        const char *pair;
        float adjust;
    } cases[] = {{23, "AV", -1.0f}, {23, "A.", 0.0f}, {23, ".A", 0.0f}, {23, "Yo", -2.0f},
                 {23, "oA", 0.0f},  {23, "rj", -2.0f}, {24, "AY", -5.0f}, {24, "AV", -3.0f},
                 {22, "AV", 0.0f},  {23, "A", 0.0f}};
    for (auto &c : cases)
        EXPECT_FLOAT_EQ(uiKernPair(c.font, c.pair), c.adjust) << c.font << " " << c.pair;
    EXPECT_FLOAT_EQ(uiKernPair(23, nullptr), 0.0f);
}

// Every offset, count and size of a font file is checked before the slot
// takes it; a damaged file leaves the slot empty and marked failed.
TEST_F(FontTest, DamagedFontFilesAreRefused)
{
    const std::vector<uint8_t> good = font23();
    ASSERT_EQ(uiFontCheck(good.data(), uint32_t(good.size())), 1);
    uint32_t pageTable;
    std::memcpy(&pageTable, &good[4], 4);
    uint32_t entries1;   // page 1's entries (ASCII): the space, then '!'
    std::memcpy(&entries1, &good[pageTable + 8 + 4], 4);
    struct Case {
        const char *what;
        size_t at;
        uint32_t value;
        int width;
    } cases[] = {
        {"page table past the end", 4, uint32_t(good.size()), 4},
        {"palette past the end", 8, uint32_t(good.size() - 8), 4},
        {"palette size", 12, 17, 2},
        {"line height 0", 3, 0, 1},
        {"page entries past the end", pageTable + 8 + 4, uint32_t(good.size() - 16), 4},
        {"page count past the end", pageTable + 8, 0xFFFF, 2},
        {"bitmap past the end", entries1 + 16 + 12, uint32_t(good.size() - 2), 4},
        {"bitmap size past the end", entries1 + 16 + 4, 0xFFFF, 2},
        {"keys out of order", entries1, 0x7E, 4},
        {"misaligned entries", pageTable + 8 + 4, entries1 + 2, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> f = good;
        std::memcpy(&f[c.at], &c.value, size_t(c.width));
        EXPECT_EQ(uiFontCheck(f.data(), uint32_t(f.size())), 0);
        uiFontFree(22);
        EXPECT_EQ(attachFont(22, f), 0);
        EXPECT_EQ(uiFontIsLoaded(22), 0);
        EXPECT_EQ(uiFontLoadFailed(22), 1);
    }
    EXPECT_EQ(uiFontCheck(good.data(), 15), 0);
    EXPECT_EQ(attachFont(22, good), 1);
    EXPECT_EQ(uiFontLoadFailed(22), 0);
}

}  // namespace

namespace {

// The kit's start-up with the text steps installed: fonts 0-25 and the
// kerning tables; the four aliases come once, from the boot step that
// registers them, so four of the eight alias entries stay free.
TEST(TextStartup, KitStartUpInstallsFontsAliasesAndKerning)
{
    UiSystemHooks hooks = {};
    hooks.languageInit = [] { uiLanguageSet(0); };
    uiTextSetSystemHooks(&hooks);
    uiSystemSetHooks(&hooks);
    uiFontAliasesClear();
    uiTestReset();
    uiTestReset();
    uiSystemSetHooks(nullptr);
    EXPECT_EQ(uiFontCount(), UI_FONT_COUNT);
    EXPECT_EQ(uiFontResolveAlias(27), nullptr) << "no alias before the boot step";
    uiScreensFontAliases();
    EXPECT_EQ(uiFontIndexByName("wks"), 27);
    EXPECT_EQ(uiFontAddAlias(23, 30, "a", nullptr) + uiFontAddAlias(23, 31, "b", nullptr) +
                  uiFontAddAlias(23, 32, "c", nullptr) + uiFontAddAlias(23, 33, "d", nullptr),
              4);   // four of the eight entries were still free
    EXPECT_FLOAT_EQ(uiKernPair(23, "AV"), -1.0f);
    uiTextDecodeReset();
    EXPECT_EQ(uiTextDecode("\x11ja")->outLength, 3);
}

}  // namespace
