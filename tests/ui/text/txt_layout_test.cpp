#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/font_fixture.h"
#include "prg/ui/text/txt_object.h"

using namespace textfix;

namespace {

// Font 23 of the fixture: letters advance 8 with a 6 x 10 box, the space 4,
// "W" 12, the kana and "。" 16; line height 16, cell width 14.
struct LayoutTest : ::testing::Test {
    std::vector<UiText *> texts;
    void SetUp() override { setUpFonts(); }
    void TearDown() override
    {
        for (UiText *t : texts)
            uiTextDestroy(t);
    }
    UiText *make(const char *s, float boxW = 0.0f, uint8_t align = 0, int style = 0)
    {
        static const uint8_t kColours[8] = {255, 255, 255, 255, 0, 0, 0, 255};
        UiText *t = uiTextNew(style, 23, nullptr, s, style ? kColours : nullptr);
        EXPECT_NE(t, nullptr);
        if (boxW > 0.0f)
            uiTextSetBox(t, boxW, 1000.0f);
        uiTextSetAlignH(t, align);
        texts.push_back(t);
        return t;
    }
};

GlyphNode *node(UiText *t, int i)
{
    GlyphNode *n = t->first;
    while (n && i--)
        n = n->next;
    return n;
}

float nodeX(UiText *t, int i) { return node(t, i)->corners[0][0]; }
float nodeY(UiText *t, int i) { return node(t, i)->corners[0][1]; }

TEST_F(LayoutTest, WordWrapping)
{
    // "AA B" in a box of 17: the space would overflow, so it is dropped and
    // B starts line 2; the widest line is the AA.
    UiText *t = make("AA B", 17);
    uiTextLayout(t);
    EXPECT_EQ(uiLayoutLines(), 2);
    EXPECT_FLOAT_EQ(uiLayoutWidest(), 16.0f);
    EXPECT_FLOAT_EQ(nodeX(t, 3), 0.0f);
    EXPECT_FLOAT_EQ(nodeY(t, 3), 16.0f);
    EXPECT_EQ(node(t, 2)->visible, 0);   // the dropped space
    EXPECT_FLOAT_EQ(uiLayoutHeight(), 32.0f);
    // A word wider than the box stays alone; a first word gives one line.
    struct {
        const char *s;
        int lines;
    } cases[] = {{"AAAAA BB", 2}, {"AAAAA", 1}, {"A", 1}, {"A\n", 2}, {"A\nB\n", 3}, {"A  B", 1}};
    for (auto &c : cases) {
        UiText *u = make(c.s, c.lines == 1 && c.s[1] == ' ' ? 100 : 17);
        uiTextLayout(u);
        EXPECT_EQ(uiLayoutLines(), c.lines) << c.s;
        EXPECT_FLOAT_EQ(uiLayoutHeight(), 16.0f * float(c.lines)) << c.s;
    }
}

TEST_F(LayoutTest, AlignmentJustificationAndFitWidth)
{
    struct {
        const char *s;
        float box;
        uint8_t align;
        std::vector<float> xs;
    } cases[] = {
        {"AA", 40, TXT_ALIGN_CENTRE, {12, 20}},
        {"AA", 40, TXT_ALIGN_RIGHT, {24, 32}},
        {"A B C", 40, TXT_ALIGN_JUSTIFY, {0, 16, 32}},   // both gaps widened to (40 - 24) / 2
        {"ABC", 40, TXT_ALIGN_JUSTIFY, {0, 8, 16}},             // no space: left
        {"AAAA", 16, TXT_ALIGN_FIT | TXT_ALIGN_CENTRE, {0, 4, 8, 12}},   // squeezed by 0.5
        {"A\x09\xF8" "B", 100, 0, {0, 0}},                       // tab of -8
        {"AV", 100, 0, {0, 7}},                                  // kerned pair
    };
    for (auto &c : cases) {
        UiText *t = make(c.s, c.box, c.align);
        uiTextLayout(t);
        size_t k = 0;
        for (GlyphNode *n = t->first; n; n = n->next) {
            if (n->key == ' ')
                continue;
            ASSERT_LT(k, c.xs.size()) << c.s;
            EXPECT_FLOAT_EQ(n->corners[0][0], c.xs[k++]) << c.s << " glyph " << k;
        }
    }
    // The squeeze scales widths too: the first A is 6 x 0.5 wide.
    UiText *fit = make("AAAA", 16, TXT_ALIGN_FIT);
    uiTextLayout(fit);
    EXPECT_FLOAT_EQ(node(fit, 0)->corners[1][0], 3.0f);
    EXPECT_EQ(uiLayoutLines(), 1);
}

TEST_F(LayoutTest, VerticalAlignmentAndOutlineOffset)
{
    UiText *bottom = make("A", 100);
    uiTextSetBox(bottom, 100, 48);
    uiTextSetAlignV(bottom, TXT_VALIGN_BOTTOM);
    uiTextLayout(bottom);
    EXPECT_FLOAT_EQ(nodeY(bottom, 0), 32.0f);
    UiText *plain = make("A");
    UiText *outlined = make("A", 0, 0, 2);
    uiTextLayout(plain);
    uiTextLayout(outlined);
    EXPECT_FLOAT_EQ(nodeX(outlined, 0), nodeX(plain, 0) - 2.0f);
    EXPECT_FLOAT_EQ(nodeY(outlined, 0), nodeY(plain, 0) - 2.0f);
    EXPECT_FLOAT_EQ(node(outlined, 0)->corners[3][0] - nodeX(outlined, 0), 10.0f);   // margins included
}

// Language 5 breaks between any characters but keeps "。" off a line start.
TEST_F(LayoutTest, LinesWithoutWordSpaces)
{
    setUpFonts(true, false, 5);
    UiText *t = make("あああ。", 48);
    uiTextLayout(t);
    EXPECT_EQ(uiLayoutLines(), 2);
    EXPECT_FLOAT_EQ(nodeX(t, 2), 0.0f);   // the third あ moved with the 。
    EXPECT_FLOAT_EQ(nodeY(t, 2), 16.0f);
    EXPECT_FLOAT_EQ(nodeX(t, 3), 16.0f);
    UiText *plain = make("ああああ", 48);
    uiTextLayout(plain);
    EXPECT_FLOAT_EQ(nodeY(plain, 2), 0.0f);
    EXPECT_FLOAT_EQ(nodeY(plain, 3), 16.0f);
    // A character wider than the box still makes progress, alone on its line.
    UiText *narrow = make("AあA", 14);
    uiTextLayout(narrow);
    EXPECT_EQ(uiLayoutLines(), 3);
    UiText *nl = make("あ\n", 48);
    uiTextLayout(nl);
    EXPECT_EQ(uiLayoutLines(), 2);
    // Measuring follows the same rule.
    EXPECT_EQ(uiStrCountLines("ああああ", 23, 48), 2);
    EXPECT_FLOAT_EQ(uiStrWidth("ああ\nあああ", 23), 48.0f);
}

TEST_F(LayoutTest, MeasuringPlainStrings)
{
    EXPECT_FLOAT_EQ(uiStrWidth("AA\nAAA", 23), 24.0f);
    EXPECT_FLOAT_EQ(uiStrWidth("AA", 27), 16.0f);   // measured with the real font's metrics
    EXPECT_EQ(uiStrCountLines("AA BB CC", 23, 40), 2);
    EXPECT_FLOAT_EQ(uiStrHeight("AA BB CC", 23, 40), 32.0f);
    char line[32];
    EXPECT_STREQ(uiStrGetLine("AA BB CC", line, sizeof line, 23, 1, 40), "CC");
    EXPECT_STREQ(uiStrGetLine("AA\nBB", line, sizeof line, 23, 0, 100), "AA\n");
    EXPECT_EQ(uiStrGetLine("AA", line, sizeof line, 23, 3, 100), nullptr);
    EXPECT_EQ(uiStrCountLines(nullptr, 23, 40), 0);
    EXPECT_EQ(uiStrCountLines("A", 1, 40), 0);   // font not loaded
    uint8_t w = 0;
    EXPECT_EQ(uiStrGlyphWidth(23, "W", &w), 1);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(uiStrGlyphWidth(23, "\x11kh", &w), 3);   // the substitute U+E000, from fallback 25
    EXPECT_EQ(w, 16);
    EXPECT_EQ(uiStrGlyphWidth(23, "\n", &w), 1);
    EXPECT_EQ(w, 0);
}

TEST_F(LayoutTest, ColoursFadeAndCharacterFlags)
{
    UiText *t = make("A\x11" "cff0000ffB");
    uiTextRefresh(t);
    const uint8_t green[4] = {0, 255, 0, 255};
    uiTextSetColor(t, green);
    uiTextRefresh(t);
    EXPECT_EQ(node(t, 0)->colour[1], 255);   // the text colour
    EXPECT_EQ(node(t, 1)->colour[0], 255);   // the escape's colour stays
    EXPECT_EQ(node(t, 1)->colour[1], 0);
    uiTextSetFade(t, 0.5f);
    uiTextRefresh(t);
    EXPECT_EQ(node(t, 0)->colour[3], 127);
    EXPECT_EQ(node(t, 0)->deviceColour[1], 128);
    // Button pictures marked for every font draw white with the text's alpha.
    uiCharFlagsSet(-1, 0xEE8080, 0xEE808F, 0);
    UiText *b = make("\xEE\x80\x80" "A");
    const uint8_t red[4] = {255, 0, 0, 200};
    uiTextSetColor(b, red);
    uiTextRefresh(b);
    EXPECT_EQ(node(b, 0)->colour[1], 255);
    EXPECT_EQ(node(b, 0)->colour[3], 200);
    EXPECT_EQ(node(b, 1)->colour[1], 0);
    uiCharFlagsClear(-1, 0xEE8080, 0xEE808F, 0);
    EXPECT_EQ(uiCharFlagsSetCount(), 0);
    EXPECT_EQ(uiCharFlagsGet(23, 0xEE8080), 0);
}

TEST_F(LayoutTest, SettersAndGlyphLists)
{
    UiText *t = make("Hello");
    uiTextRefresh(t);
    GlyphNode *first = t->first;
    uiTextSetString(t, "Hello");   // identical: nothing changes
    EXPECT_EQ(t->first, first);
    EXPECT_EQ(t->dirty, 0);
    uiTextSetString(t, "Hi");
    EXPECT_EQ(t->glyphCount, 2);
    EXPECT_EQ(t->dirty, TXT_DIRTY_ALL);
    // Substitutions are expanded in the private copy.
    uiTextSetString(t, "\x11jm");
    EXPECT_STREQ(uiTextGetString(t), "left analog stick");
    EXPECT_EQ(t->glyphCount, 17);
    UiText *empty = make("");
    EXPECT_EQ(empty->glyphCount, 0);
    uiTextRefresh(empty);
    EXPECT_EQ(empty->hasGlyphs, 0);
    // The box is at least the cell width and line height.
    uiTextSetBox(t, 3, 3);
    float r[4];
    uiTextGetRect(t, r);
    EXPECT_FLOAT_EQ(r[2], 14.0f);
    EXPECT_FLOAT_EQ(r[3], 16.0f);
    EXPECT_EQ(uiTextGetOutline(nullptr), 3);
    EXPECT_EQ(uiTextNew(0, 1, nullptr, "A", nullptr), nullptr);   // font not loaded
    EXPECT_EQ(uiTextCreate(23, nullptr, nullptr), nullptr);
    // Texts are shown as written: "%s" is two glyphs, never a conversion.
    UiText *pct = make("100% %s");
    EXPECT_STREQ(uiTextGetString(pct), "100% %s");
    EXPECT_EQ(pct->glyphCount, 7);
    // A font escape switches the glyphs that follow.
    UiText *m = make("A\x11mwkbA");
    EXPECT_EQ(m->glyphCount, 2);
}

TEST_F(LayoutTest, CullingWindow)
{
    UiText *t = make("AA");
    UiTextPos pos = {-256.0f - 72.0f, 0.0f, 0.0f};
    uiTextSetPos(t, pos.x, pos.y);
    uiTextLayout(t);
    EXPECT_EQ(node(t, 0)->visible, 0);   // 72 pixels left of the edge
    EXPECT_EQ(node(t, 1)->visible, 1);   // 64 pixels left: drawn
    uiTextSetPos(t, -256.0f - 65.0f, 0.0f);
    uiTextLayout(t);
    EXPECT_EQ(node(t, 0)->visible, 0);
}

}  // namespace
