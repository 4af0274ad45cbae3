// The team-plan screens' texture pack (language resource 13, index 23 of
// each text archive), drawn by code:
//   - "form_map" (picture 20113, 512 x 256): the window frame's nine cells
//     (u 487-510, v 199-222), the choice marker (503, 240), the eight
//     arrows (v 212, u 375-469), the controller-button pictures of both
//     schemes, large and small, with the three alternatives, the formation
//     board's pitch (264, 0, 158 x 96), the position editor's pitch (1, 1,
//     262 x 169), the three per-player setting icons (u 470, v 64, 75, 86)
//     the substitutions icon (376, 165, 64 x 16), the stored-plan
//     screen's five action pictures (u 376 + 24 n, v 182, 22 x 15), the
//     guide's title picture (454, 145, 40 x 36), the
//     squad list's direction editor pictures (see directionIcons), and the
//     squad list's and player-data panel's pictures (gen_teamplan_squad.cpp);
//   - "position" (picture 20001, 128 x 128): the 28 x 15 position and mark
//     icons in three columns (u 1, 30, 59) of eight rows (v 1 + 16 n);
//   - the backdrop (picture 20114, 256 x 256): mown stripes of a pitch.
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/ui/teamplan_image.h"
#include "tools/mkdata/mkdata.h"

namespace {

enum : uint32_t { PACK_INDEX = 23, PIC_SHEET = 20113, PIC_POSITION = 20001, PIC_BACKDROP = 20114 };

using Image = TpImage;

// The window's 24 x 24 block: a dark rim, a light and a middle line, then
// white inside, which the quads' colours tint.
void windowCells(Image &m)
{
    for (int32_t y = 199; y < 223; y++)
        for (int32_t x = 487; x < 511; x++) {
            int32_t d = std::min(std::min(x - 487, 510 - x), std::min(y - 199, 222 - y));
            uint8_t v = d == 0 ? 30 : d == 1 ? 210 : d == 2 ? 140 : 255;
            m.put(x, y, v, v, uint8_t(d == 1 ? 225 : v));
        }
}

void marker(Image &m)
{
    for (int32_t j = 0; j < 7; j++)
        for (int32_t i = 0; i < 7; i++) {
            int32_t dx = i - 3, dy = j - 3, r2 = dx * dx + dy * dy;
            if (r2 <= 10)
                m.put(503 + i, 240 + j, r2 >= 7 ? 40 : 255, r2 >= 7 ? 40 : 255, r2 >= 7 ? 40 : 255);
        }
}

// Arrow k points at k x 45 degrees from up, clockwise.
void arrows(Image &m)
{
    const int32_t u[8] = {447, 435, 375, 387, 399, 411, 423, 459}, w[8] = {10, 11, 10, 11, 10, 11, 10, 11};
    for (int32_t k = 0; k < 8; k++) {
        double a = k * 3.14159265358979 / 4, ux = std::sin(a), uy = -std::cos(a);
        for (int32_t j = 0; j < 10; j++)
            for (int32_t i = 0; i < w[k]; i++) {
                double px = i - (w[k] - 1) / 2.0, py = j - 4.5;
                double along = px * ux + py * uy, across = std::fabs(px * uy - py * ux);
                if (along > -4.5 && across <= (4.5 - along) / 2)
                    m.put(u[k] + i, 212 + j, 255, 255, 255);
            }
    }
}

void buttons(Image &m)
{
    const uint8_t colour[4][3] = {{60, 190, 90}, {210, 60, 60}, {70, 110, 220}, {230, 200, 50}};
    struct Rect {
        int32_t u, v, w, h, c;
    };
    const Rect rects[] = {
        {462, 48, 38, 16, 0},  {462, 32, 38, 16, 1}, {462, 0, 38, 16, 2},  {462, 16, 38, 16, 3},
        {500, 48, 9, 16, 0},   {500, 32, 9, 16, 1},  {500, 0, 9, 16, 2},   {500, 16, 9, 16, 3},
        {423, 65, 38, 16, 0},  {423, 1, 38, 16, 1},  {423, 17, 38, 16, 2}, {423, 33, 38, 16, 3},
        {491, 100, 18, 8, 0},  {491, 64, 18, 8, 1},  {491, 73, 18, 8, 2},  {491, 82, 18, 8, 3},
        {423, 49, 38, 16, 3},  {423, 81, 38, 16, 1}, {423, 97, 38, 16, 2}, {491, 91, 18, 8, 3},
        {491, 109, 18, 8, 1},  {491, 118, 18, 8, 2},
    };
    for (const Rect &r : rects)
        m.badge(r.u, r.v, r.w, r.h, colour[r.c][0], colour[r.c][1], colour[r.c][2]);
}

// The direction editor's pictures: the eight 15 x 15 run-direction icons
// at v 240 (direction 0 back, then clockwise: u 471, 455, 375, 391, 407,
// 423, 439, 487), a white arrow on a dark disc, so that the cells' tints
// show on the editor's light square; the centre cell (491, 225, 20 x 14);
// the cursor's two 6 x 18 brackets (496 and 504, v 179); the mode cursors'
// two 6 x 22 end arrows (496 and 504, v 155).
void directionIcons(Image &m)
{
    const int32_t u[8] = {471, 455, 375, 391, 407, 423, 439, 487};
    for (int32_t d = 0; d < 8; d++) {
        // Direction 0 points back (left), direction 2 up: 45 degrees a step.
        double a = ((d + 6) % 8) * 3.14159265358979 / 4, ux = std::sin(a), uy = -std::cos(a);
        for (int32_t j = 0; j < 15; j++)
            for (int32_t i = 0; i < 15; i++) {
                double px = i - 7.0, py = j - 7.0;
                if (px * px + py * py > 52)
                    continue;
                double along = px * ux + py * uy, across = std::fabs(px * uy - py * ux);
                bool arrow = (along > -5.5 && along < 1 && across <= 1.2) || (along >= 1 && across <= (6 - along));
                m.put(u[d] + i, 240 + j, arrow ? 255 : 50, arrow ? 255 : 60, arrow ? 255 : 80);
            }
    }
    for (int32_t j = 0; j < 14; j++)
        for (int32_t i = 0; i < 20; i++) {
            double dx = i - 9.5, dy = j - 6.5;
            bool dot = dx * dx + dy * dy <= 9;
            m.put(491 + i, 225 + j, dot ? 255 : 50, dot ? 255 : 60, dot ? 255 : 80);
        }
    for (int32_t j = 0; j < 18; j++)
        for (int32_t i = 0; i < 6; i++) {
            bool bar = i < 2 || j < 2 || j > 15;
            if (bar) {
                m.put(496 + i, 179 + j, 250, 210, 40);
                m.put(509 - i, 179 + j, 250, 210, 40);
            }
        }
    for (int32_t j = 0; j < 22; j++)
        for (int32_t i = 0; i < 6; i++) {
            int32_t half = std::abs(j - 11);
            if (i >= half / 2) {
                m.put(501 - i, 155 + j, 255, 255, 255);
                m.put(504 + i, 155 + j, 255, 255, 255);
            }
        }
}

// The squad list's mode cursors: the taker row cursors by set-piece kind
// (50 x 10 at (1, 246), (1, 235), (1, 224), (1, 213); 20 x 20 at (31, 192))
// and the kicker cursors (50 x 20 at (52, v) for v 171, 192, 213, 234), a
// white frame the quads tint, with a notch per kind so they tell apart.
void modeCursors(Image &m)
{
    auto frame = [&](int32_t u, int32_t v, int32_t w, int32_t h, int32_t notches) {
        for (int32_t j = 0; j < h; j++)
            for (int32_t i = 0; i < w; i++) {
                bool edge = i < 2 || j < 2 || i >= w - 2 || j >= h - 2;
                bool notch = j >= 2 && j < 4 && i >= 4 && i < 4 + 4 * notches && (i - 4) % 4 < 2;
                if (edge || notch)
                    m.put(u + i, v + j, 255, 255, 255);
            }
    };
    const int32_t rowV[4] = {246, 235, 224, 213};
    for (int32_t k = 0; k < 4; k++)
        frame(1, rowV[k], 50, 10, k + 1);
    frame(31, 192, 20, 20, 0);
    const int32_t kickerV[4] = {171, 192, 213, 234};
    for (int32_t k = 0; k < 4; k++)
        frame(52, kickerV[k], 50, 20, k);
}

// A pitch seen from above, the own goal line on the left: mown stripes,
// touchlines, halfway line, centre circle, penalty and goal areas, laid
// out on the formation grid (48 units up the pitch, 104 across).
void pitch(Image &m, int32_t u0, int32_t v0, int32_t w, int32_t h)
{
    const double sx = (w - 1) / 48.0, sy = (h - 1) / 104.0;
    auto line = [&](int32_t x, int32_t y) { m.put(u0 + x, v0 + y, 232, 240, 232); };
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            bool light = int32_t(x / sx / 4) & 1;
            m.put(u0 + x, v0 + y, light ? 58 : 48, light ? 138 : 122, light ? 64 : 54);
        }
    for (int32_t x = 0; x < w; x++) {
        line(x, 0);
        line(x, h - 1);
    }
    for (int32_t y = 0; y < h; y++) {
        line(0, y);
        line(w - 1, y);
        line((w - 1) / 2, y);
    }
    // Penalty areas 7.5 units deep and 21-83 across; goal areas 2.5 deep, 38-66.
    const double boxes[2][3] = {{7.5, 21.2, 82.8}, {2.5, 38.0, 66.0}};
    for (const auto &b : boxes) {
        int32_t d = int32_t(std::lround(b[0] * sx)), y0 = int32_t(std::lround(b[1] * sy)),
                y1 = int32_t(std::lround(b[2] * sy));
        for (int32_t side = 0; side < 2; side++) {
            int32_t edge = side ? w - 1 - d : d;
            for (int32_t y = y0; y <= y1; y++)
                line(edge, y);
            for (int32_t x = 0; x <= d; x++) {
                line(side ? w - 1 - x : x, y0);
                line(side ? w - 1 - x : x, y1);
            }
        }
    }
    const double rx = 4.2 * sx, ry = 14.0 * sy, cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
    for (int32_t k = 0; k < 720; k++) {
        double a = k * 3.14159265358979 / 360;
        line(int32_t(std::lround(cx + rx * std::cos(a))), int32_t(std::lround(cy + ry * std::sin(a))));
    }
}

// The per-player setting icons, low to high: one, two and three bars on a
// badge of the setting's colour.
void settingIcons(Image &m)
{
    const uint8_t colour[3][3] = {{60, 110, 220}, {220, 190, 50}, {220, 70, 60}};
    for (int32_t v = 0; v < 3; v++) {
        int32_t top = 86 - 11 * v;
        m.badge(470, top, 16, 10, colour[v][0], colour[v][1], colour[v][2]);
        for (int32_t b = 0; b <= v; b++)
            for (int32_t j = 2; j < 8; j++) {
                m.put(472 + 4 * b, top + j, 255, 255, 255);
                m.put(473 + 4 * b, top + j, 255, 255, 255);
            }
    }
}

// The substitutions icon: a green arrow in and a red arrow out on the left
// 40 texels; its right end stays clear for the count beside it.
void substitutionsIcon(Image &m)
{
    for (int32_t j = 0; j < 16; j++)
        for (int32_t i = 0; i < 18; i++) {
            int32_t dx = i < 9 ? i : 17 - i;
            bool head = j < 7 && dx >= 6 - j && dx >= 0, shaft = j >= 6 && i >= 6 && i <= 11;
            if (head || shaft) {
                m.put(376 + 2 + i, 165 + j, 60, 200, 80);                 // in: pointing up
                m.put(376 + 22 + i, 165 + 15 - j, 220, 60, 50);           // out: pointing down
            }
        }
}

// The stored-plan screen's five action pictures (22 x 15 at u 376 + 24 n,
// v 182): save (an arrow down into a tray), load (an arrow up out of it),
// take the other side's plans (an arrow left), swap them (arrows both
// ways) and clear all (a cross), white on a badge of their own colour.
void actionPictures(Image &m)
{
    const uint8_t colour[5][3] = {{60, 110, 220}, {40, 160, 90}, {220, 170, 40}, {220, 120, 40}, {200, 60, 70}};
    for (int32_t n = 0; n < 5; n++) {
        int32_t u = 376 + 24 * n, v = 182;
        m.badge(u, v, 22, 15, colour[n][0], colour[n][1], colour[n][2]);
        for (int32_t j = 2; j < 13; j++)
            for (int32_t i = 3; i < 19; i++) {
                int32_t x = i - 11, y = j - 7;   // centred, x -8..7, y -5..5
                bool on = false;
                if (n <= 1) {
                    bool tray = j == 12 || ((i == 3 || i == 18) && j >= 9);
                    int32_t tipY = n == 0 ? 3 : -4, dy = n == 0 ? tipY - y : y - tipY;
                    bool shaft = (x == 0 || x == -1) && y >= -4 && y <= 3;
                    bool head = dy >= 0 && dy <= 3 && (x >= -1 - dy && x <= dy);
                    on = tray || shaft || head;
                } else if (n == 2) {
                    on = (y == 0 || y == -1) && x >= -5 && x <= 6;
                    on = on || (x >= -7 && x <= -2 && std::abs(y) <= x + 7 && y <= 3 && y >= -4);
                } else if (n == 3) {
                    bool upper = (y == -3) && x >= -6 && x <= 6, lower = (y == 2) && x >= -6 && x <= 6;
                    bool headR = x >= 3 && x <= 6 && std::abs(y + 3) <= 6 - x, headL = x <= -3 && x >= -6 && std::abs(y - 2) <= x + 6;
                    on = upper || lower || headR || headL;
                } else {
                    on = (std::abs(x - y) <= 0 || std::abs(x + 1 + y) <= 0 || std::abs(x - 1 - y) <= 0 ||
                          std::abs(x + y) <= 0) && std::abs(y) <= 5;
                }
                if (on)
                    m.put(u + i, v + j, 255, 255, 255);
            }
    }
}

// The guide's title picture (40 x 36 at (454, 145)): a white open book on
// an orange badge.
void guidePicture(Image &m)
{
    const int32_t u = 454, v = 145;
    m.badge(u, v, 40, 36, 230, 140, 30);
    for (int32_t j = 9; j < 28; j++)
        for (int32_t i = 7; i < 33; i++) {
            bool spine = i == 19 || i == 20;
            bool page = !spine && j < 27 - (i < 20 ? (19 - i) / 4 : (i - 20) / 4) % 2;
            bool line = !spine && (j == 13 || j == 17 || j == 21) && i > 9 && i < 30;
            if (spine || line)
                m.put(u + i, v + j, 120, 70, 20);
            else if (page)
                m.put(u + i, v + j, 255, 255, 255);
        }
}

// Position icons: a badge per cell in its column's colour, with one white
// tick per row so that no two cells look alike.
void positionIcons(Image &m)
{
    const uint8_t colour[3][3] = {{220, 170, 40}, {40, 160, 90}, {200, 60, 70}};
    for (int32_t col = 0; col < 3; col++)
        for (int32_t row = 0; row < 8; row++) {
            int32_t u = 1 + 29 * col, v = 1 + 16 * row;
            m.badge(u, v, 28, 15, colour[col][0], colour[col][1], colour[col][2]);
            for (int32_t t = 0; t <= row; t++)
                for (int32_t j = 4; j < 11; j++)
                    m.put(u + 4 + 3 * t, v + j, 255, 255, 255);
        }
}

Image backdrop()
{
    Image m(256, 256);
    for (int32_t y = 0; y < 256; y++)
        for (int32_t x = 0; x < 256; x++) {
            bool light = (y / 32) & 1;
            m.put(x, y, light ? 30 : 22, light ? 92 : 76, light ? 40 : 32);
        }
    return m;
}

bool genTeamPlanPack(MkOut &out)
{
    Image sheet(512, 256), position(128, 128);
    windowCells(sheet);
    marker(sheet);
    arrows(sheet);
    buttons(sheet);
    directionIcons(sheet);
    modeCursors(sheet);
    pitch(sheet, 264, 0, 158, 96);
    pitch(sheet, 1, 1, 262, 169);
    settingIcons(sheet);
    substitutionsIcon(sheet);
    actionPictures(sheet);
    guidePicture(sheet);
    tpSquadPictures(sheet);
    positionIcons(position);
    Image back = backdrop();
    std::vector<TexPackItem> items = {{"form_map", {}}, {"position", {}}, {"tp_backdrop", {}}};
    std::vector<uint8_t> pack;
    if (!texImage32(PIC_SHEET, sheet.w, sheet.h, sheet.rgba, &items[0].image) ||
        !texImage32(PIC_POSITION, position.w, position.h, position.rgba, &items[1].image) ||
        !texImage32(PIC_BACKDROP, back.w, back.h, back.rgba, &items[2].image) || !texPackBuild(items, true, &pack)) {
        mkError("team-plan texture pack");
        return false;
    }
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS", "J_TEXT.AFS"})
        mkAddEntry(out, archive, PACK_INDEX, MkBlock{pack, {}, MK_PACK_ZLIB});
    return true;
}

}  // namespace

MKDATA_STEP("team-plan texture pack", genTeamPlanPack);
