#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/font_fixture.h"
#include "prg/ui/text/txt_decode.h"

using namespace textfix;

namespace {

struct Item {
    uint32_t isGlyph, kind, key;
    uint8_t src, out;
};

// Decodes a whole string (n bytes including the terminator) the way every
// consumer walks it.
std::vector<Item> walk(const char *s)
{
    std::vector<Item> items;
    uiTextDecodeReset();
    for (const char *p = s; items.size() < 64;) {
        const TextDecodeState *st = uiTextDecode(p);
        items.push_back({st->isGlyph, st->kind, st->key, st->srcLength, st->outLength});
        if (!st->isGlyph && st->kind == TXT_END)
            break;
        p += st->srcLength;
    }
    return items;
}

struct DecodeTest : ::testing::Test {
    void SetUp() override { setUpFonts(); }
};

TEST_F(DecodeTest, CharacterLengthsAndKeys)
{
    struct {
        uint8_t lead;
        uint32_t len;
    } lengths[] = {{0x41, 1}, {0x7F, 1}, {0x80, 2}, {0x85, 2}, {0xBF, 2}, {0xC2, 2}, {0xDF, 2},
                   {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF7, 4}, {0xF8, 5}, {0xFB, 5}, {0xFC, 6}, {0xFF, 6}};
    for (auto &c : lengths)
        EXPECT_EQ(uiTextCharLength(c.lead), c.len) << std::hex << int(c.lead);
    auto items = walk("A\xC2\xBF\xEE\x80\x80\x85Z");
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].key, 0x41u);
    EXPECT_EQ(items[1].key, 0xC2BFu);
    EXPECT_EQ(items[2].key, 0xEE8080u);
    // A stray continuation byte is a lead of length 2: it takes the Z.
    EXPECT_EQ(items[3].key, 0x855Au);
    EXPECT_EQ(items[3].src, 2);
    EXPECT_EQ(items[4].kind, TXT_END);
}

TEST_F(DecodeTest, ControlsAndEscapes)
{
    const char s[] = "\x11" "cff000080AB" "\x11w0a" "C" "\x09\xF8" "\n" "\x11" "cFF0000FF" "D";
    auto items = walk(s);
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].kind, TXT_COLOUR);
    EXPECT_EQ(items[0].src, 10);
    EXPECT_EQ(items[1].key, uint32_t('A'));
    EXPECT_EQ(items[3].kind, TXT_SPACING);
    EXPECT_EQ(items[3].src, 4);
    EXPECT_EQ(items[5].kind, TXT_TAB);
    EXPECT_EQ(items[5].src, 2);
    EXPECT_EQ(items[6].kind, TXT_NEWLINE);
    EXPECT_EQ(items[7].kind, TXT_COLOUR);
    // The state keeps the last escape values.
    const TextDecodeState *st = uiTextDecodeState();
    EXPECT_EQ(st->colourSet, 1);
    EXPECT_EQ(st->spacing, 10);
    EXPECT_EQ(st->tabArgument, -8);
    // Upper-case hex digits read as 0.
    EXPECT_EQ(st->red, 0);
    EXPECT_EQ(st->alpha, 0);
    uiTextDecodeReset();
    uiTextDecode("\x11" "cff000080");
    EXPECT_EQ(uiTextDecodeState()->red, 255);
    EXPECT_EQ(uiTextDecodeState()->alpha, 128);
    uiTextDecode("\x11" "w80");
    EXPECT_EQ(uiTextDecodeState()->spacing, -128);
    uiTextDecode("\x11mwks");
    EXPECT_EQ(uiTextDecodeState()->kind, TXT_FONT);
    EXPECT_EQ(uiTextDecodeState()->font, 27);
    uiTextDecode("\x11mzzz");
    EXPECT_EQ(uiTextDecodeState()->font, 0);
    // Undefined controls and unknown letters are items without effect.
    auto odd = walk("\x01" "\x11q" "A");
    ASSERT_EQ(odd.size(), 4u);
    EXPECT_EQ(odd[0].kind, TXT_OTHER);
    EXPECT_EQ(odd[1].kind, TXT_OTHER);
    EXPECT_EQ(odd[1].src, 2);
    EXPECT_EQ(odd[2].key, uint32_t('A'));
}

// An item whose declared bytes meet the terminator ends the string there:
// nothing past the NUL is read (the buffers below end at the NUL, so the
// sanitizer would see a read past it).
TEST_F(DecodeTest, CutItemsEndAtTheTerminator)
{
    const std::vector<std::string> cuts = {
        std::string("A\xE3\x81", 3), std::string("\xF0\x9F", 2), std::string("\x11" "cff00", 5),
        std::string("\x11m" "wk", 4), std::string("\x11w" "0", 3), std::string("\x11", 1),
        std::string("\x09", 1), std::string("\x11j", 2),
    };
    for (const std::string &c : cuts) {
        std::vector<char> buf(c.begin(), c.end());
        buf.push_back(0);
        auto items = walk(buf.data());
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back().kind, TXT_END) << c;
        EXPECT_EQ(items.back().isGlyph, 0u);
        size_t used = 0;
        for (size_t i = 0; i + 1 < items.size(); i++)
            used += items[i].src;
        EXPECT_LE(used, c.size());
    }
}

TEST_F(DecodeTest, Substitutions)
{
    struct {
        int32_t lang;
        const char *s;
        std::string out;
    } cases[] = {
        {0, "\x11ja", "\xEE\x80\x89"},           // entry 0, U+E009
        {0, "\x11jm", "left analog stick"},      // entry 17 in language 0
        {1, "\x11jo", "touche directionnelle"},  // entry 19 in language 1
        {0, "\x11ka", "\xEE\x80\x81"},           // entry 4, U+E001
        {0, "\x11kb", "\xEE\x80\x82"},           // entry 2
        {0, "\x11oc", "\xEE\x80\x8D"},           // entry 15
        {0, "\x11jz", ""},                       // no picture: nothing
        {0, "\x11la", ""},                       // no controller configuration: nothing
    };
    for (auto &c : cases) {
        uiLanguageSet(c.lang);
        uiTextDecodeReset();
        const TextDecodeState *st = uiTextDecode(c.s);
        EXPECT_EQ(st->kind, TXT_SUBST) << c.s;
        EXPECT_EQ(st->srcLength, 3);
        ASSERT_EQ(st->outLength, c.out.size()) << c.s;
        EXPECT_EQ(std::string(st->substitute, st->outLength), c.out);
    }
    uiLanguageSet(0);
    // Bound buttons: byte 0 holds button 12 (entry 2), byte 9 button 1
    // (entry 10), byte 10 button 13 (entry 3).
    static uint8_t cfg[12] = {12, 0, 0, 0, 0, 0, 0, 0, 0, 1, 13, 0};
    uiEscSetPadConfigReader([](int32_t) -> const uint8_t * { return cfg; });
    uiTextDecodeReset();
    const TextDecodeState *st = uiTextDecode("\x11la");
    EXPECT_EQ(std::string(st->substitute, st->outLength), "\xEE\x80\x82");
    st = uiTextDecode("\x11nl");
    EXPECT_EQ(std::string(st->substitute, st->outLength), "\xEE\x80\x80\xEE\x80\x8F");
    st = uiTextDecode("\x11nk");
    EXPECT_EQ(std::string(st->substitute, st->outLength), "\xEE\x80\x88");
    cfg[0] = 200;   // no picture above button 15
    st = uiTextDecode("\x11la");
    EXPECT_EQ(st->outLength, 0);
    uiEscSetPadConfigReader(nullptr);
}

}  // namespace
