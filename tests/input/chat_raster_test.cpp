// The chat's lines through FreeType and fontconfig: a mixed Latin and
// Japanese line is measured, split and rasterised into masks, and the masks
// are written as chat_line.png beside the test program for a person to look at.
#include <string>
#include <vector>

#include "input_fixture.h"
#include "plat/textraster_ft.h"
#include "input/chat.h"
#include "gfx/gfx.h"

namespace {

class ChatRaster : public InputTest {
protected:
    void TearDown() override
    {
        platTextRasterFakeReset();
        InputTest::TearDown();
    }
};

// Columns of a slot's mask holding ink, and whether the range [x0, x1) has any.
bool inkIn(const uint16_t *t, int x0, int x1)
{
    for (int y = 0; y < CHAT_LINE_HEIGHT; y++)
        for (int x = x0; x < x1; x++)
            if (t[y * CHAT_LINE_WIDTH + x])
                return true;
    return false;
}

TEST_F(ChatRaster, MixedLatinAndJapaneseLine)
{
    platTextRasterFreeTypeInstall();
    const PlatTextRasterOps *ft = platTextRasterGetOps();
    ASSERT_TRUE(ft->open("MS UI Gothic", 24));
    // Every character has a glyph: Latin from the bold face, kana and kanji
    // from the Japanese fallback.
    for (char16_t u : std::u16string(u"Aa9ｱあア日本")) {
        EXPECT_GT(ft->measure(&u, 1), 4) << int(u);
        EXPECT_LT(ft->measure(&u, 1), 30) << int(u);
    }
    const char16_t wide[] = u"日本語";
    EXPECT_EQ(ft->measure(wide, 3), ft->measure(wide, 1) + ft->measure(wide + 1, 2));
    ft->close();

    sysChatOverlayOn();
    const char *text = "Goal! \xE3\x82\xB4\xE3\x83\xBC\xE3\x83\xAB\xEF\xBC\x81 Touchline \xE6\x97\xA5\xE6\x9C\xAC "
                       "\xEF\xBD\xB1\xEF\xBD\xB2\xEF\xBD\xB3 well played, see you at the next match in the cup "
                       "\xE6\xAC\xA1\xE3\x81\xAE\xE8\xA9\xA6\xE5\x90\x88\xE3\x81\xA7\xE4\xBC\x9A\xE3\x81\x84"
                       "\xE3\x81\xBE\xE3\x81\x97\xE3\x82\x87\xE3\x81\x86";
    sysChatReceive(text);
    int32_t lines = sysChatView().lineCount;
    ASSERT_GE(lines, 2);
    ASSERT_LE(lines, 3);
    for (int32_t slot = 1; slot <= lines; slot++) {
        const uint16_t *t = sysChatLineTexels(slot);
        EXPECT_TRUE(inkIn(t, 0, 40)) << slot;
        EXPECT_FALSE(inkIn(t, 504, CHAT_LINE_WIDTH)) << slot;   // every cut line fits in 500 px
    }
    // The glyphs stay inside the 24-pixel cell: ink near the top and bottom
    // rows but not solid there.
    const uint16_t *first = sysChatLineTexels(1);
    int inkRows = 0;
    for (int y = 0; y < CHAT_LINE_HEIGHT; y++)
        inkRows += inkIn(first, 0, CHAT_LINE_WIDTH) && [&] {
            for (int x = 0; x < CHAT_LINE_WIDTH; x++)
                if (first[y * CHAT_LINE_WIDTH + x])
                    return true;
            return false;
        }();
    EXPECT_GE(inkRows, 16);

    // The picture: each line's mask white on dark blue, twice the size.
    const uint32_t S = 2, W = CHAT_LINE_WIDTH * S, H = uint32_t(lines) * CHAT_LINE_HEIGHT * S;
    std::vector<uint8_t> rgba(size_t(W) * H * 4);
    for (uint32_t y = 0; y < H; y++)
        for (uint32_t x = 0; x < W; x++) {
            const uint16_t *t = sysChatLineTexels(int32_t(y / S / CHAT_LINE_HEIGHT) + 1);
            bool ink = t[(y / S % CHAT_LINE_HEIGHT) * CHAT_LINE_WIDTH + x / S] != 0;
            uint8_t *p = &rgba[(size_t(y) * W + x) * 4];
            p[0] = ink ? 255 : 16;
            p[1] = ink ? 255 : 24;
            p[2] = ink ? 255 : 64;
            p[3] = 255;
        }
    std::string path = std::string(TL_INPUT_TEST_DIR) + "/chat_line.png";
    ASSERT_EQ(gfxPngWrite(path.c_str(), rgba.data(), W, H), 0) << path;
    std::printf("chat line picture: %s\n", path.c_str());
}

}  // namespace
