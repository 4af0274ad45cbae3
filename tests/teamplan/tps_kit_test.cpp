// The team-plan panel kit, texts and input: the motion helpers, picture
// tables and line and box geometry, line breaking with both rule sets and
// the tightened bake, and the button word of pads and scripted ports.
#include <cstring>
#include <string>
#include <tuple>

#include "input/pad.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/widget/wgt_widget.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

using TpKit = TeamPlanScreenTest;

TEST_F(TpKit, ApproachGlidesThenHalvesAndPulseStartsAtItsSecondBound)
{
    struct Row {
        float current, target, step, want;
    };
    const Row rows[] = {{0, 100, 16, 16}, {90, 100, 16, 95}, {99.5f, 100, 16, 100}, {100, 0, -40, 60},
                        {5, 5, 16, 5},   {50, 40, 16, 45}};
    for (const Row &r : rows)
        EXPECT_EQ(tpApproach(r.current, r.target, r.step), r.want) << r.current << " -> " << r.target;
    g_tpSession.sessionFrame = 0;
    EXPECT_EQ(tpPulse(255, 128, 3), 128);
    EXPECT_EQ(tpPulse(128, 255, 3), 255);
    g_tpSession.sessionFrame = 2;   // t = 6: toward a first
    EXPECT_EQ(tpPulse(255, 128, 3), 134);
    EXPECT_EQ(tpPulse(128, 255, 3), 249);
    g_tpSession.sessionFrame = 50;  // t = 150: past the far bound, back by 23
    EXPECT_EQ(tpPulse(255, 128, 3), 232);
}

TEST_F(TpKit, PictureTablesKeepTheirRangesAndEmptyRectangles)
{
    int16_t a[4], b[4];
    tpMarkIconUv(a, 12);
    tpMarkIconUv(b, 0);
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
    tpMarkIconUv(a, 11);
    EXPECT_EQ((std::vector<int16_t>(a, a + 4)), (std::vector<int16_t>{59, 65, 28, 15}));
    tpButtonIconUvOfMask(a, 0x400000);
    EXPECT_EQ((std::vector<int16_t>(a, a + 4)), (std::vector<int16_t>{491, 118, 18, 8}));
    tpButtonIconUvOfMask(a, 0x20000);
    EXPECT_EQ((std::vector<int16_t>(a, a + 4)), (std::vector<int16_t>{0, 0, 0, 0}));
    tpButtonIconUv(a, 1, 0, 0, 10);
    EXPECT_EQ((std::vector<int16_t>(a, a + 4)), (std::vector<int16_t>{423, 49, 38, 16}));
    tpButtonIconUv(a, 0, 1, 2, 10);   // an alternative only for scheme 1, button 0
    EXPECT_EQ((std::vector<int16_t>(a, a + 4)), (std::vector<int16_t>{500, 0, 9, 16}));
    tpArrowIconUv(a, 3, 1);           // (3 + 4) modulo 8
    EXPECT_EQ((std::vector<int16_t>(a, a + 4)), (std::vector<int16_t>{459, 212, 11, 10}));
}

TEST_F(TpKit, LinesAndShadedBoxesKeepTheirGeometry)
{
    UiWidget *root = nullptr;
    UiWidget *box = tpRootBox(&root, 0, 0, 100, 100, TP_DEPTH);
    UiWidget *panel = uiPanelCreate(box);
    const float a[2] = {10, 20}, b[2] = {10, 20}, c[2] = {30, 20};
    float v[16];
    uiQuadGetVertices(tpDrawLineQuad(panel, a, b, 4), v);
    for (int i = 1; i < 4; i++)
        EXPECT_TRUE(v[4 * i] == v[0] && v[4 * i + 1] == v[1]) << i;
    uiQuadGetVertices(tpDrawLineQuad(panel, a, c, 4), v);
    EXPECT_EQ((std::vector<float>{v[0], v[1], v[4], v[5], v[8], v[9]}), (std::vector<float>{10, 22, 30, 22, 10, 18}));
    // Corners of 30 on a 40 x 20 box shrink to 20 x 10: the centre is a line.
    const uint8_t grey[4] = {100, 100, 100, 255};
    const float rect[4] = {0, 0, 40, 20};
    UiQuad *top = tpDrawShadedBox(panel, nullptr, rect, 0, 30, 30, grey);
    uiQuadGetVertices(top, v);
    EXPECT_EQ((std::vector<float>{v[8], v[9], v[12], v[13]}), (std::vector<float>{20, 10, 20, 10}));
    EXPECT_EQ(top->colours[0][0], 100 * 236 / 128 > 255 ? 255 : 100 * 236 / 128);
    EXPECT_EQ(top->colours[3][0], 100 * 160 / 128);
    tpRootDestroy(&root);
}

// Line breaking over the test font: letters 8 wide, the blank 4, "。" 16.
TEST_F(TpKit, LinesBreakAtTheWidthAndAtTheCandidatesOfEachRuleSet)
{
    tpTextSetup(0);
    const char *t = "abcd";
    EXPECT_EQ(tpTextNextLine(UI_FONT_WKM, t, 32), nullptr);
    EXPECT_EQ(tpTextNextLine(UI_FONT_WKM, t, 31), t + 3);
    EXPECT_EQ(tpTextLineCount(UI_FONT_WKM, t, 31), 2);
    const char *note = "ab cd(efgh)";   // the note overflows inside: before "("
    EXPECT_EQ(tpTextNextLine(UI_FONT_WKM, note, 60), note + 5);
    const char *hyphen = "ab-cdef", *kept = "ab-.cdef";
    EXPECT_EQ(tpTextNextLine(UI_FONT_WKM, hyphen, 40), hyphen + 3);
    EXPECT_EQ(tpTextNextLine(UI_FONT_WKM, kept, 40), kept + 5);
    char buf[16];
    EXPECT_EQ(tpTextGetLine(UI_FONT_WKM, buf, note, 1, sizeof buf, 60), 7);
    EXPECT_STREQ(buf, "(efgh)");
    EXPECT_EQ(tpTextGetLine(UI_FONT_WKM, buf, note, 5, sizeof buf, 60), 2);
    EXPECT_STREQ(buf, " ");
    // Room for the terminator only, for nothing, or no buffer.
    for (auto [buffer, capacity, copied] : {std::tuple{buf, 1, 1}, std::tuple{buf, 0, 0},
                                            std::tuple{static_cast<char *>(nullptr), 8, 0}}) {
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(tpTextGetLine(UI_FONT_WKM, buffer, note, 0, capacity, 60), copied);
        EXPECT_EQ(buf[0], capacity == 1 ? '\0' : 'x');
    }
    EXPECT_EQ(tpTextWrap(UI_FONT_WKM, buf, note, sizeof buf, 60), 13);   // with its terminator
    EXPECT_STREQ(buf, "ab cd\n(efgh)");

    tpTextSetup(5);
    const std::string jp = std::string("ab") + "。" + "cd";
    // The break falls on "。" at 16: it moves back so "。" stays on the line.
    EXPECT_EQ(tpTextNextLine(UI_FONT_WKM, jp.c_str(), 16), jp.c_str() + 1);
    const std::string lf = std::string("a\n") + "。" + "b";   // no backward move over a line feed
    EXPECT_EQ(tpTextNextLine(UI_FONT_WKM, lf.c_str(), 100), lf.c_str() + 2);
    const std::string only = std::string("a") + "。";         // nothing before it: the break stays
    EXPECT_EQ(tpTextNextLine(UI_FONT_WKM, only.c_str(), 8), only.c_str() + 1);
    tpTextSetup(0);
}

TEST_F(TpKit, BakeTightensOverWideTextsNoFurtherThanAllowed)
{
    auto width = [](int32_t spacing, const char *text) {
        uiFontSetLetterSpacing(spacing);
        UiBakedText *b = uiTextBakeTexture(UI_FONT_WKM, 0, 0, text);
        uiFontSetLetterSpacing(0);
        int32_t w = b ? b->pixelWidth : -1;
        uiBakedTextFree(b);
        return w;
    };
    auto baked = [](int32_t maxWidth, const char *text, int32_t tightest) {
        UiBakedText *b = tpTextBake(UI_FONT_WKM, maxWidth, 0, text, tightest);
        int32_t w = b ? b->pixelWidth : -1;
        uiBakedTextFree(b);
        return w;
    };
    ASSERT_NE(width(-1, "abcd"), width(0, "abcd"));
    EXPECT_EQ(baked(22, "abcd", -1), width(-1, "abcd"));    // 10 too wide over 4: -3, held at -1
    EXPECT_EQ(baked(22, "abcd", -5), width(-3, "abcd"));
    EXPECT_EQ(baked(32, "abcd", -5), width(0, "abcd"));     // fits
    EXPECT_EQ(baked(22, "abcd", 2), width(0, "abcd"));      // a positive bound counts as 0
    EXPECT_EQ(baked(0, "a", -1), width(-1, "a"));           // width 0: every text too wide
    EXPECT_EQ(width(0, "abcd"), baked(100, "abcd", -1));    // the spacing is reset after a bake
}

TEST_F(TpKit, ScriptsPressOnTheirFrameAndAreAskedOncePerFrame)
{
    static const InputScript script[] = {{3, TP_BTN_DECIDE}, {1, 0}};
    ASSERT_EQ(tpInputScriptStart(TP_PORT_SCRIPT_A, script), 1);
    EXPECT_EQ(tpInputScriptStart(TP_PORT_SCRIPT_A, script), 0);   // running
    EXPECT_EQ(tpInputScriptStart(7, script), 0);
    std::vector<uint32_t> words;
    for (int f = 0; f < 4; f++) {
        tick();
        words.push_back(tpInputPressed(TP_PORT_SCRIPT_A));
        EXPECT_EQ(tpInputPressed(TP_PORT_SCRIPT_A), words.back());   // asked again: the same word
    }
    EXPECT_EQ(words, (std::vector<uint32_t>{0, 0, TP_BTN_DECIDE, 0}));
    EXPECT_EQ(tpInputScriptState(TP_PORT_SCRIPT_A), 2);
    EXPECT_EQ(tpInputScriptState(3), 2);
    EXPECT_EQ(tpInputPressed(200), 0u);
    EXPECT_EQ(tpInputScriptStart(TP_PORT_SCRIPT_A, nullptr), 1);   // a finished port starts again
    EXPECT_EQ(tpInputScriptState(TP_PORT_SCRIPT_A), 0);
}

// A pad port's word: its buttons, the left stick's direction bytes added,
// and the directions exchanged where the second side's pitch is mirrored.
TEST_F(TpKit, PadWordsAddTheStickAndMirrorTheirDirections)
{
    padReset();
    padInit();
    auto report = [](uint16_t pressed, uint8_t leftX, uint8_t leftY) {
        PadBuffer b{};
        b.status = 0;
        b.mode = PAD_MODE_PRESSURE;
        padBufferSetWord(b, uint16_t(~pressed));
        b.leftX = leftX;
        b.leftY = leftY;
        b.rightX = b.rightY = 128;
        uint16_t bits = 0;
        padConvert(2, b, &bits);
    };
    report(0, 128, 128);
    report(1u << 14 | 1u << 12, 128, 128);   // decide and back at once
    uint32_t w = tpInputPressed(2);
    EXPECT_EQ(w & (TP_BTN_DECIDE | TP_BTN_BACK), uint32_t(TP_BTN_DECIDE | TP_BTN_BACK));
    EXPECT_FALSE(tpDecided(w) || tpBacked(w));
    report(0, 128, 128);
    report(0, 0, 128);                        // the stick to the left
    EXPECT_EQ(tpInputPressed(2) & 0xF, uint32_t(TP_BTN_LEFT));
    EXPECT_EQ(tpInputRepeat(2), uint32_t(TP_BTN_LEFT));
    EXPECT_EQ(tpInputRepeatMirrored(2), uint32_t(TP_BTN_RIGHT));
    report(0, 128, 128);
    report(1u << 4, 128, 128);                // up on the pad
    EXPECT_EQ(tpInputRepeatMirrored(2), uint32_t(TP_BTN_DOWN));
    EXPECT_EQ(tpInputHeld(2, TP_BTN_UP), 1);
}

}  // namespace
