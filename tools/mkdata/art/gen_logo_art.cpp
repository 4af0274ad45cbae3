// Pictures of the first screens, drawn by code (see gen_logo_art.h).
#include "tools/mkdata/art/gen_logo_art.h"

#include <cmath>
#include <cstring>

#include "tools/mkdata/art/art_canvas.h"
#include "tools/mkdata/ui/gen_atlas.h"
#include "tools/mkdata/ui/gen_layout_compile.h"

namespace {

using Rgba = ArtRgba;
using Canvas = ArtCanvas;

void textCentred(Canvas &c, const char *s, int32_t cx, int32_t y, int32_t scale, Rgba col)
{
    artTextCentred(c, s, cx, y, scale, col);
}

const Rgba kNavy = {14, 22, 48, 255};
const Rgba kWhite = {245, 245, 245, 255};
const Rgba kGold = {236, 188, 52, 255};
const Rgba kGreen = {34, 120, 52, 255};
const Rgba kGreenLight = {44, 138, 62, 255};
const Rgba kStripPlate = {14, 22, 48, 224};
const Rgba kRed = {200, 48, 48, 255};

LogoArtImage image(uint32_t number, const char *name, Canvas &c)
{
    return LogoArtImage{number, name, c.w, c.h, std::move(c.px)};
}

}  // namespace

LogoArtImage logoArtWindowFrame()
{
    return LogoArtImage{UI_ATLAS_WIND_ID, "wind", UI_ATLAS_WIND_SIZE, UI_ATLAS_WIND_SIZE, atlas::windPixels()};
}

std::vector<LogoArtImage> logoArtLogos()
{
    std::vector<LogoArtImage> out;

    // 20149: a round badge with a ball.
    Canvas badge(256, 256);
    badge.disc(128, 128, 120, kGold);
    badge.disc(128, 128, 108, kNavy);
    badge.disc(128, 112, 46, kWhite);
    badge.disc(128, 112, 14, Rgba{30, 30, 30, 255});
    for (int32_t k = 0; k < 5; k++) {
        float a = float(k) * 6.2831853f / 5.0f - 1.5707963f;
        badge.disc(128 + 36 * std::cos(a), 112 + 36 * std::sin(a), 9, Rgba{30, 30, 30, 255});
    }
    textCentred(badge, "TOUCHLINE", 128, 178, 3, kGold);
    out.push_back(image(20149, nullptr, badge));

    // 20150: a dark field with a pitch mark; its cell at 16, 16 is plain
    // navy (the background of screens 2 and 3).
    Canvas pitch(256, 256);
    pitch.fill(0, 0, 256, 256, kNavy);
    pitch.fill(40, 40, 176, 176, kGreen);
    for (int32_t s = 0; s < 176; s += 44)
        pitch.fill(40 + s, 40, 22, 176, kGreenLight);
    pitch.fill(40, 40, 176, 3, kWhite);
    pitch.fill(40, 213, 176, 3, kWhite);
    pitch.fill(40, 40, 3, 176, kWhite);
    pitch.fill(213, 40, 3, 176, kWhite);
    pitch.fill(127, 40, 3, 176, kWhite);
    pitch.ring(128.5f, 128, 26, 29, kWhite);
    pitch.disc(128.5f, 128, 4, kWhite);
    out.push_back(image(20150, nullptr, pitch));

    // 20151: two wide bands on navy (rows 0-87 and 88-235); the cell at
    // 0, 0 is plain navy (the background of screens 0 and 1).
    Canvas bands(512, 256);
    bands.fill(0, 0, 512, 256, kNavy);
    textCentred(bands, "TOUCHLINE", 256, 16, 8, kWhite);
    bands.fill(56, 76, 400, 4, kGold);
    bands.fill(24, 96, 464, 132, Rgba{22, 34, 70, 255});
    textCentred(bands, "A FOOTBALL GAME", 256, 112, 4, kGold);
    textCentred(bands, "MADE FROM CODE", 256, 164, 4, kWhite);
    bands.disc(48, 162, 12, kRed);
    bands.disc(464, 162, 12, kRed);
    out.push_back(image(20151, nullptr, bands));

    // 20152: a banner in two halves (rows 0-86 and 88-174, from x 1) that
    // screen 3 puts side by side.
    Canvas banner(256, 256);
    banner.fill(1, 0, 255, 87, Rgba{150, 30, 40, 255});
    banner.fill(1, 88, 255, 87, Rgba{150, 30, 40, 255});
    textCentred(banner, "PLAY", 129, 24, 6, kWhite);
    textCentred(banner, "FAIR", 129, 112, 6, kWhite);
    banner.fill(1, 80, 255, 4, kGold);
    banner.fill(1, 168, 255, 4, kGold);
    out.push_back(image(20152, nullptr, banner));
    return out;
}

LogoArtImage logoArtTitle()
{
    Canvas t(512, 512);
    // Sky, stand and a pitch seen from the touchline.
    for (int32_t y = 0; y < 160; y++) {
        uint8_t v = uint8_t(40 + y / 4);
        t.fill(0, y, 512, 1, Rgba{uint8_t(v / 3), uint8_t(v / 2), v, 255});
    }
    t.fill(0, 150, 512, 40, Rgba{60, 64, 78, 255});
    for (int32_t x = 0; x < 512; x += 8)
        t.fill(x, 156 + (x / 8) % 3 * 8, 4, 4, Rgba{uint8_t(120 + (x * 7) % 100), 90, 80, 255});
    for (int32_t y = 190; y < 448; y++) {
        bool stripe = ((y - 190) / 32) % 2 == 1;
        t.fill(0, y, 512, 1, stripe ? kGreenLight : kGreen);
    }
    t.fill(0, 190, 512, 3, kWhite);
    t.ring(256, 330, 70, 74, kWhite);
    t.fill(254, 190, 4, 258, kWhite);
    t.disc(340, 380, 10, kWhite);
    // The name.
    textCentred(t, "TOUCHLINE", 258, 62, 9, Rgba{0, 0, 0, 160});
    textCentred(t, "TOUCHLINE", 256, 58, 9, kGold);
    // Press-start strips, 256 x 21, by text language: English, French,
    // German, Italian, Spanish.
    static const struct {
        int32_t u, v;
        const char *text;
    } strips[5] = {{0, 449, "PRESS START"},         {0, 470, "APPUYEZ SUR START"}, {0, 491, "START DRUECKEN"},
                   {256, 449, "PREMI START"},       {256, 470, "PULSA START"}};
    // Each on a dark plate: the strip lies over the centre circle and the
    // halfway line, where white text alone would vanish.
    for (const auto &s : strips) {
        t.fill(s.u, s.v, 256, 21, kStripPlate);
        textCentred(t, s.text, s.u + 128, s.v + 4, 2, kWhite);
    }
    return image(20239, nullptr, t);
}

bool logoArtPack(const std::vector<LogoArtImage> &images, bool zlib, std::vector<uint8_t> *out)
{
    std::vector<TexPackItem> items;
    for (const LogoArtImage &im : images) {
        TexPackItem it{im.name ? im.name : "", {}};
        if (!texImage32(im.number, im.width, im.height, im.rgba, &it.image))
            return false;
        items.push_back(std::move(it));
    }
    return texPackBuild(items, zlib, out);
}
