// Network chat with the fake rasteriser (every unit 10 px wide): the entry,
// its limits, line splitting, the 17-line ring and what the overlay draws.
#include <cstring>
#include <string>
#include <vector>

#include "input_fixture.h"
#include "input/chat.h"
#include "shell/shell_hooks.h"
#include "gfx/tex.h"

namespace {

std::vector<std::string> g_sent;

class Chat : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        g_sent.clear();
        sysChatSetSendHook([](const char *utf8) { g_sent.push_back(utf8); });
        sysChatInit(nullptr);
        padInputInit();
    }
    static void open()
    {
        sysChatOverlayOn();
        sysChatEntryToggle();
    }
    static void type(const char *utf8) { sysChatText(utf8); }
    // The first column with no ink in every row of a slot's mask.
    static int inkWidth(int32_t slot)
    {
        const uint16_t *t = sysChatLineTexels(slot);
        int w = 0;
        for (int y = 0; y < CHAT_LINE_HEIGHT; y++)
            for (int x = 0; x < CHAT_LINE_WIDTH; x++)
                if (t[y * CHAT_LINE_WIDTH + x])
                    w = std::max(w, x + 1);
        return w;
    }
};

TEST_F(Chat, EntryOpensOnlyOverTheOverlayAndTakesThePads)
{
    EXPECT_FALSE(m_plat->textInputOn);   // typing never reaches the game's text input
    sysChatEntryToggle();                // F10 outside a network game: nothing
    EXPECT_FALSE(sysChatView().entryOpen);

    open();
    EXPECT_TRUE(sysChatView().entryOpen);
    EXPECT_TRUE(m_plat->textInputOn);
    EXPECT_EQ(padInputEnabled(), 0);
    PadBuffer r;
    padPortStatus(0, 0);
    padReadDevice(0, 0, &r);
    EXPECT_EQ(r.status, 255);

    // Escape closes the entry; the same press does not reach the pads.
    platInputFakeKey(DIK_ESCAPE, true);
    platInputKeyDown(DIK_ESCAPE);
    EXPECT_FALSE(sysChatView().entryOpen);
    EXPECT_FALSE(m_plat->textInputOn);
    padPortStatus(0, 0);
    padReadDevice(0, 0, &r);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(padBufferWord(r), 0xffff);
    // Text arriving while closed is ignored.
    type("x");
    EXPECT_EQ(sysChatView().inputLength, 0);
}

TEST_F(Chat, EnterSendsTheNamedLineAndNothingWhenEmpty)
{
    open();
    platInputKeyDown(DIK_RETURN);
    EXPECT_TRUE(g_sent.empty());
    EXPECT_EQ(sysChatView().lineCount, 0);

    type("h\xC3\xA9");
    platInputKeyDown(DIK_TAB);
    type("!");
    platInputKeyDown(DIK_BACK);
    EXPECT_EQ(std::u16string(sysChatView().input), u"h\u00e9 ");
    EXPECT_EQ(sysChatView().inputWidth, 40);   // ">" and three units
    platInputKeyDown(DIK_RETURN);
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0], "(player)h\xC3\xA9 ");
    EXPECT_EQ(sysChatView().inputLength, 0);
    EXPECT_EQ(sysChatView().lineCount, 1);
    EXPECT_EQ(sysChatLineColour(1), 0xffa0ffa0u);
    EXPECT_EQ(inkWidth(1), 10 * 10 - 1);   // the trailing space leaves no ink
    EXPECT_EQ(inkWidth(0), 9);   // the input line shows ">" again
}

TEST_F(Chat, InputStopsAtSixtyThreeUnitsAndFiveHundredPixels)
{
    platTextRasterFake()->unitWidth = 5;
    open();
    for (int i = 0; i < 64; i++)
        type("a");
    EXPECT_EQ(sysChatView().inputLength, 63);

    sysChatOverlayOff();
    platTextRasterFake()->unitWidth = 10;
    open();
    // ">" + 49 units reach 500 px: the next unit is refused.
    for (int i = 0; i < 55; i++)
        type("\xE6\x97\xA5");   // one Japanese character, one unit
    EXPECT_EQ(sysChatView().inputLength, 49);
    EXPECT_EQ(sysChatView().inputWidth, 500);
}

TEST_F(Chat, LongTextsSplitAtTheLastUnitThatFits)
{
    sysChatOverlayOn();
    // 120 units of 10 px: 1,200 px become 49 + 49 + 22 units.
    std::u16string text(120, u'w');
    sysChatSplitLines(text.c_str(), 1, 2, 3);
    EXPECT_EQ(sysChatView().lineCount, 3);
    EXPECT_EQ(inkWidth(1), 489);
    EXPECT_EQ(inkWidth(2), 489);
    EXPECT_EQ(inkWidth(3), 219);
    EXPECT_EQ(sysChatLineColour(3), 0xff010203u);
    // Mask texels are 0xFFFF or 0.
    const uint16_t *t = sysChatLineTexels(3);
    for (int i = 0; i < CHAT_LINE_WIDTH * CHAT_LINE_HEIGHT; i++)
        ASSERT_TRUE(t[i] == 0 || t[i] == 0xffff);

    // A unit wider than the limit still makes progress as a line of its own.
    platTextRasterFake()->wideUnit = u'W';
    platTextRasterFake()->wideWidth = 600;
    sysChatSplitLines(u"aWb", 1, 2, 3);
    EXPECT_EQ(sysChatView().lineCount, 6);
}

TEST_F(Chat, RingKeepsSeventeenLinesAndDrawsOldestFirst)
{
    static uint32_t s_w = 1024, s_h = 896;
    sysChatSetSizeSource([](uint32_t *w, uint32_t *h) {
        *w = s_w;
        *h = s_h;
    });
    open();
    for (int i = 1; i <= 20; i++) {
        std::u16string line(size_t(i), u'x');
        sysChatAddLineTex(line.c_str(), i, 0xff000000u | uint32_t(i));
    }
    ChatView v = sysChatView();
    EXPECT_EQ(v.nextSlot, 4);
    EXPECT_EQ(v.lineCount, 20);
    // Lines 18-20 overwrote slots 1-3.
    EXPECT_EQ(sysChatLineColour(1), 0xff000012u);
    EXPECT_EQ(sysChatLineColour(4), 0xff000004u);

    sysChatDraw();
    int32_t n;
    const ChatQuad *q = sysChatDrawList(&n);
    // Backdrop, cursor, 17 lines, the input line.
    ASSERT_EQ(n, 20);
    EXPECT_EQ(q[0].kind, CHAT_QUAD_PLAIN);
    EXPECT_EQ(q[0].w, 1024.0f);
    EXPECT_EQ(q[0].colour[3], 0xa0000080u);
    EXPECT_EQ(q[1].y, 17 * 48.0f);   // the cursor on the input row
    EXPECT_EQ(q[2].slot, 4);         // oldest line (4) on top ...
    EXPECT_EQ(q[2].colour[0], 0xff000004u);
    EXPECT_EQ(q[15].slot, 17);
    EXPECT_EQ(q[16].slot, 1);
    EXPECT_EQ(q[18].slot, 3);        // ... newest at the bottom
    EXPECT_EQ(q[18].y, 16 * 48.0f);
    EXPECT_EQ(q[19].slot, 0);

    // The cursor blinks: hidden from the 30th frame, back after 61.
    for (int i = 0; i < 29; i++)
        sysChatDraw();
    sysChatDrawList(&n);
    EXPECT_EQ(n, 19);
}

TEST_F(Chat, ReceivedLinesAndTheNewMessageIcon)
{
    int64_t before = 0;
    sysChatReceive("ignored while off");
    EXPECT_EQ(sysChatView().lineCount, before);

    sysChatOverlayOn();
    std::string longText(511, 'a');
    sysChatReceive(longText.c_str());
    EXPECT_EQ(sysChatView().lineCount, 0);   // 511 characters: dropped whole
    EXPECT_FALSE(sysChatView().newMessage);
    longText.pop_back();
    sysChatAddLine(longText.c_str());
    EXPECT_EQ(sysChatView().lineCount, 11);  // 510 units of 10 px, 49 per line
    EXPECT_EQ(sysChatLineColour(1), 0xffffa0a0u);
    EXPECT_TRUE(sysChatView().newMessage);

    // A text cut inside a character ends there (nothing is read past its end).
    std::vector<char> cut = {'o', 'k', '\xE3', '\0'};
    sysChatReceive(cut.data());
    EXPECT_EQ(sysChatView().lineCount, 12);

    // Closed entry: only the icon, blinking while unread lines wait.  The
    // counter runs 1 to 60 and wraps to 0: shown at 1-29 and at 0, hidden
    // at 30-60.  The icon is drawn at its texture's size (48 x 16 here),
    // scaled to the 1024 x 896 render size and centred at the bottom.
    int32_t n;
    sysChatSetSizeSource([](uint32_t *w, uint32_t *h) {
        *w = 1024;
        *h = 896;
    });
    sysChatDraw();
    sysChatDrawList(&n);
    EXPECT_EQ(n, 0) << "no icon texture, nothing to draw";
    alignas(16) static uint8_t iconImage[8192];
    ASSERT_LE(gfxTexImageSize(TEX_TYPE_16, 48, 16), sizeof iconImage);
    Texture *icon = gfxTexImageCreate(iconImage, CHAT_ICON_TEXTURE, TEX_TYPE_16, 48, 16);
    TexAdd(icon);
    std::vector<int> shown, counter;
    for (int f = 0; f < 61; f++) {
        sysChatDraw();
        sysChatDrawList(&n);
        shown.push_back(n);
        counter.push_back(sysChatView().iconBlink);
    }
    EXPECT_EQ(counter[0], 2);
    EXPECT_EQ(shown[0], 1);
    EXPECT_EQ(shown[27], 1);
    EXPECT_EQ(shown[28], 0);    // counter 30
    EXPECT_EQ(counter[58], 60);
    EXPECT_EQ(shown[58], 0);
    EXPECT_EQ(counter[59], 0);
    EXPECT_EQ(shown[59], 1);
    const ChatQuad &q = sysChatDrawList(&n)[0];
    EXPECT_EQ(q.kind, CHAT_QUAD_ICON);
    EXPECT_EQ(q.w, 96.0f);
    EXPECT_EQ(q.h, 32.0f);
    EXPECT_EQ(q.x, (1024.0f - 96.0f) / 2);
    EXPECT_EQ(q.y, 896.0f - 32.0f);
    sysChatEntryToggle();
    EXPECT_FALSE(sysChatView().newMessage);
    sysChatEntryToggle();
    for (int f = 0; f < 40; f++) {
        sysChatDraw();
        sysChatDrawList(&n);
        EXPECT_EQ(n, 1);   // steady again
    }
    gfxTexRelease(icon);
    sysChatSetSizeSource(nullptr);
}

TEST_F(Chat, OverlayFollowsTheTransport)
{
    static int32_t s_active = 0;
    g_sysFrameServices.netTransportActive = [] { return s_active; };
    sysChatOverlaySet(1);
    EXPECT_FALSE(sysChatView().on);
    s_active = 1;
    sysChatOverlaySet(1);
    EXPECT_TRUE(sysChatView().on);
    EXPECT_EQ(platTextRasterFake()->cellHeight, 24);
    EXPECT_STREQ(platTextRasterFake()->face, "MS UI Gothic");
    // The line slots are registered textures 49000-49017 of 512 x 24 16-bit texels.
    for (int32_t slot : {0, 17}) {
        const Texture *t = gfxTexGetSource(CHAT_TEXTURE_BASE + uint32_t(slot));
        ASSERT_NE(t, nullptr) << slot;
        EXPECT_EQ(gfxTexWidth(t), 512);
        EXPECT_EQ(gfxTexHeight(t), 24);
        EXPECT_EQ(gfxTexFormat(t), TEX_FMT_16);
        EXPECT_EQ(reinterpret_cast<const uint16_t *>(gfxTexImageData(t)), sysChatLineTexels(slot));
    }
    sysChatEntryToggle();
    sysChatOverlaySet(0);
    EXPECT_FALSE(sysChatView().on);
    EXPECT_FALSE(sysChatView().entryOpen);
    EXPECT_EQ(padInputEnabled(), 1);
    EXPECT_EQ(sysChatLineTexels(1), nullptr);
    EXPECT_EQ(gfxTexGetSource(CHAT_TEXTURE_BASE + 1), nullptr);
    sysChatOverlayReset();
    sysChatOverlaySet(0);
    sysChatOverlaySet(1);
    EXPECT_TRUE(sysChatView().on);
    sysChatRelease();
    EXPECT_FALSE(sysChatView().on);
    EXPECT_TRUE(m_plat->textInputOn);
    s_active = 0;
}

}  // namespace
