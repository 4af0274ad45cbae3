// The squad list's and the player-data panel's pictures on the team-plan
// sheet "form_map" (texture rectangles u, v, w, h in texels):
//   - status icons, 15 x 15 (u 104-230, v 207, 223, 239): the condition
//     arrows 0-4 and 5-9 (the second set on a ringed disc; the slanting ones
//     also mirrored for side 1 at u 184-216), the injuries, the two kinds of
//     unavailability, the card limit and the suspension (v 239);
//   - cards, 16 x 16 at (104 + 16 c, 173), c 0-4: yellow, second yellow,
//     red, suspended, none;
//   - digits 0-9, 7 x 11 at (376 + 8 d, 199), and the separator (456, 199);
//   - marking icons, 28 x 15 at (375 + 29 k, 225), k 0-3;
//   - set-piece taker pictures, 14 x 10 at (16, 181), (16, 172), (1, 181),
//     (1, 172) for kinds 0-3 and 20 x 20 at (31, 171) for kind 4;
//   - column header tabs, 54 x 12 at (264, v) and, mirrored, (320, v) for
//     v 230, 217, 243, 204;
//   - change arrows, 10 x 12 at (500, 129) up and (500, 142) down;
//   - the ability chart's background half (264, 97, 47 x 107) and its six
//     axis labels, 28 x 14 at (234, 172 + 14 n);
//   - the playable-positions box's pitch picture (313, 161, 62 x 42).
// White parts are tinted by the quads that draw them.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tools/mkdata/ui/teamplan_image.h"

namespace {

constexpr double PI = 3.14159265358979;

struct Rgb {
    uint8_t r, g, b;
};

const Rgb kWhite = {255, 255, 255};

void fill(TpImage &m, int32_t u, int32_t v, int32_t w, int32_t h, Rgb c)
{
    for (int32_t j = 0; j < h; j++)
        for (int32_t i = 0; i < w; i++)
            m.put(u + i, v + j, c.r, c.g, c.b);
}

// A 3 x 5 letter or digit, each texel drawn as an s x s block.
void glyph(TpImage &m, int32_t u, int32_t v, char ch, int32_t s, Rgb c)
{
    struct G {
        char ch;
        const char *rows[5];
    };
    static const G kGlyphs[] = {
        {'A', {"010", "101", "111", "101", "101"}}, {'C', {"011", "100", "100", "100", "011"}},
        {'D', {"110", "101", "101", "101", "110"}}, {'E', {"111", "100", "110", "100", "111"}},
        {'F', {"111", "100", "110", "100", "100"}}, {'K', {"101", "101", "110", "101", "101"}},
        {'N', {"101", "111", "111", "111", "101"}}, {'O', {"010", "101", "101", "101", "010"}},
        {'P', {"110", "101", "110", "100", "100"}}, {'R', {"110", "101", "110", "101", "101"}},
        {'S', {"011", "100", "010", "001", "110"}}, {'T', {"111", "010", "010", "010", "010"}},
        {'W', {"101", "101", "111", "111", "101"}},
    };
    for (const G &g : kGlyphs) {
        if (g.ch != ch)
            continue;
        for (int32_t j = 0; j < 5; j++)
            for (int32_t i = 0; i < 3; i++)
                if (g.rows[j][i] == '1')
                    fill(m, u + i * s, v + j * s, s, s, c);
        return;
    }
}

void word(TpImage &m, int32_t u, int32_t v, const char *text, int32_t s, Rgb c)
{
    for (int32_t i = 0; text[i]; i++)
        glyph(m, u + i * 4 * s, v, text[i], s, c);
}

// An arrow of half-length `len` through the centre (cx, cy), pointing at
// `angle` (0 up, clockwise).
void arrow(TpImage &m, double cx, double cy, double angle, double len, Rgb c)
{
    double ux = std::sin(angle), uy = -std::cos(angle);
    for (int32_t y = int32_t(cy - len - 1); y <= int32_t(cy + len + 1); y++)
        for (int32_t x = int32_t(cx - len - 1); x <= int32_t(cx + len + 1); x++) {
            double px = x - cx, py = y - cy;
            double along = px * ux + py * uy, across = std::fabs(px * uy - py * ux);
            bool shaft = along > -len && along < 0.5 && across <= 1.0;
            bool head = along >= 0.0 && along < len && across <= (len - along) * 0.9;
            if (shaft || head)
                m.put(x, y, c.r, c.g, c.b);
        }
}

void disc(TpImage &m, int32_t u, int32_t v, Rgb c, bool ringed)
{
    for (int32_t j = 0; j < 15; j++)
        for (int32_t i = 0; i < 15; i++) {
            double dx = i - 7.0, dy = j - 7.0, r2 = dx * dx + dy * dy;
            if (r2 > 50)
                continue;
            bool rim = r2 > 36;
            if (ringed && rim)
                m.put(u + i, v + j, 255, 255, 255);
            else
                m.put(u + i, v + j, rim ? c.r / 2 : c.r, rim ? c.g / 2 : c.g, rim ? c.b / 2 : c.b);
        }
}

// Condition 0 (worst) points down, 4 (best) up; side 1 mirrors the
// slanting ones.
void conditionIcons(TpImage &m)
{
    static const Rgb kCondition[5] = {{90, 70, 200}, {40, 150, 200}, {40, 170, 70}, {230, 150, 30}, {220, 50, 50}};
    static const double kAngle[5] = {180, 135, 90, 45, 0};
    static const int32_t kSide1U[5] = {104, 184, 200, 216, 168};
    for (int32_t set = 0; set < 2; set++) {
        int32_t v = set ? 207 : 223;
        for (int32_t c = 0; c < 5; c++) {
            for (int32_t side = 0; side < 2; side++) {
                int32_t u = side ? kSide1U[c] : 104 + 16 * c;
                double a = kAngle[c] * PI / 180.0;
                disc(m, u, v, kCondition[c], set == 1);
                arrow(m, u + 7.0, v + 7.0, side ? -a : a, 4.5, kWhite);
            }
        }
    }
}

// A card of colour c, 8 x 11, its top-left at (u, v).
void card(TpImage &m, int32_t u, int32_t v, Rgb c)
{
    m.badge(u, v, 8, 11, c.r, c.g, c.b);
}

void cross(TpImage &m, int32_t u, int32_t v, Rgb c)
{
    fill(m, u + 5, v + 2, 5, 11, c);
    fill(m, u + 2, v + 5, 11, 5, c);
}

// The status icons 10-15 (v 239): light and serious injury, the two kinds
// of unavailability, the card limit reached, suspended.
void otherStatusIcons(TpImage &m)
{
    const int32_t v = 239;
    fill(m, 136, v, 15, 15, {245, 245, 245});
    cross(m, 136, v, {240, 170, 30});
    fill(m, 120, v, 15, 15, {245, 245, 245});
    cross(m, 120, v, {215, 40, 40});
    disc(m, 104, v, {70, 70, 70}, false);
    for (int32_t k = 3; k < 12; k++) {
        m.put(104 + k, v + k, 255, 255, 255);
        m.put(104 + k, v + 14 - k, 255, 255, 255);
    }
    disc(m, 152, v, {120, 120, 120}, false);
    fill(m, 155, v + 6, 9, 3, kWhite);
    card(m, 170, v + 2, {250, 215, 30});
    card(m, 173, v + 3, {250, 215, 30});
    card(m, 188, v + 2, {220, 40, 40});
    fill(m, 186, v + 6, 12, 2, kWhite);
}

void cards(TpImage &m)
{
    const int32_t v = 173;
    card(m, 108, v + 2, {250, 215, 30});
    card(m, 122, v + 2, {250, 215, 30});
    card(m, 126, v + 4, {220, 40, 40});
    card(m, 140, v + 2, {220, 40, 40});
    card(m, 156, v + 2, {235, 120, 30});
    fill(m, 154, v + 7, 12, 2, kWhite);
    // c 4: no card, a faint outline.
    for (int32_t j = 0; j < 11; j++)
        for (int32_t i = 0; i < 8; i++)
            if (i == 0 || j == 0 || i == 7 || j == 10)
                m.put(172 + i, v + 2 + j, 120, 120, 120);
}

// Seven-segment digits two texels thick; white, tinted by the quads.
void digits(TpImage &m)
{
    static const char *kSegments[10] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
    for (int32_t d = 0; d < 10; d++) {
        int32_t u = 376 + 8 * d, v = 199;
        for (const char *s = kSegments[d]; *s; s++) {
            switch (*s) {
            case 'a': fill(m, u, v, 7, 2, kWhite); break;
            case 'b': fill(m, u + 5, v, 2, 6, kWhite); break;
            case 'c': fill(m, u + 5, v + 5, 2, 6, kWhite); break;
            case 'd': fill(m, u, v + 9, 7, 2, kWhite); break;
            case 'e': fill(m, u, v + 5, 2, 6, kWhite); break;
            case 'f': fill(m, u, v, 2, 6, kWhite); break;
            case 'g': fill(m, u, v + 4, 7, 2, kWhite); break;
            default: break;
            }
        }
    }
    for (int32_t j = 0; j < 11; j++)
        for (int32_t i = 0; i < 2; i++)
            m.put(456 + 5 - j / 2 + i, 199 + j, 255, 255, 255);
}

// Marking kinds 0-3: none, zone, man, close man.
void markingIcons(TpImage &m)
{
    static const Rgb kKind[4] = {{90, 90, 90}, {50, 110, 200}, {220, 140, 30}, {210, 50, 50}};
    for (int32_t k = 0; k < 4; k++) {
        int32_t u = 375 + 29 * k, v = 225;
        // Fourteen rows: the fifteenth stays clear, as the direction
        // editor's icons start right below it and would take its colour in.
        m.badge(u, v, 28, 14, kKind[k].r, kKind[k].g, kKind[k].b);
        if (k == 0)
            fill(m, u + 9, v + 7, 10, 2, kWhite);
        else if (k == 1)
            for (int32_t j = 0; j < 9; j++)
                for (int32_t i = 0; i < 12; i++)
                    if (i == 0 || j == 0 || i == 11 || j == 8)
                        m.put(u + 8 + i, v + 3 + j, 255, 255, 255);
        // One figure for man marking, two side by side for close marking.
        for (int32_t n = 0; n < k - 1; n++) {
            fill(m, u + 10 + 6 * n, v + 3, 3, 3, kWhite);
            fill(m, u + 9 + 6 * n, v + 7, 5, 5, kWhite);
        }
    }
}

// Takers: corners from each side (kinds 0 and 1, a flag), far and near
// free kicks (2 and 3, a ball and a long or short stroke) and the penalty
// (kind 4, a goal over its spot).
void takerPictures(TpImage &m)
{
    auto flag = [&](int32_t u, int32_t v, bool right) {
        m.badge(u, v, 14, 10, 40, 120, 60);
        int32_t pole = right ? u + 10 : u + 3;
        fill(m, pole, v + 1, 1, 8, kWhite);
        fill(m, right ? pole - 4 : pole + 1, v + 1, 4, 3, {240, 200, 40});
    };
    auto freeKick = [&](int32_t u, int32_t v, int32_t stroke) {
        m.badge(u, v, 14, 10, 50, 90, 170);
        fill(m, u + 2, v + 3, 4, 4, kWhite);
        fill(m, u + 7, v + 4, stroke, 2, kWhite);
    };
    flag(16, 181, false);
    flag(16, 172, true);
    freeKick(1, 181, 6);
    freeKick(1, 172, 2);
    m.badge(31, 171, 20, 20, 170, 50, 50);
    fill(m, 35, 175, 12, 1, kWhite);
    fill(m, 35, 175, 1, 6, kWhite);
    fill(m, 46, 175, 1, 6, kWhite);
    fill(m, 40, 184, 2, 2, kWhite);
}

// Header tabs: the taker column's (kind 3) names its three sub-columns,
// the others their column's subject; both sides' are alike, as the
// taker column's sub-columns do not change places.
void headerTabs(TpImage &m)
{
    const Rgb kTab = {60, 66, 80}, kInk = {230, 230, 230};
    static const int32_t kV[4] = {230, 217, 243, 204};
    static const char *kWord[4] = {"POS", "STA", "CRD", nullptr};
    for (int32_t kind = 0; kind < 4; kind++)
        for (int32_t side = 0; side < 2; side++) {
            int32_t u = side ? 320 : 264, v = kV[kind];
            m.badge(u, v, 54, 12, kTab.r, kTab.g, kTab.b);
            if (kWord[kind]) {
                int32_t width = int32_t(std::strlen(kWord[kind])) * 8 - 2;
                word(m, u + (54 - width) / 2, v + 1, kWord[kind], 2, kInk);
                continue;
            }
            word(m, u + 5, v + 4, "FK", 1, kInk);
            word(m, u + 20, v + 4, "CK", 1, kInk);
            word(m, u + 38, v + 4, "PK", 1, kInk);
        }
}

void changeArrows(TpImage &m)
{
    for (int32_t j = 0; j < 12; j++)
        for (int32_t i = 0; i < 10; i++) {
            bool head = j < 5 && std::abs(2 * i - 9) < 2 * (j + 1);
            bool shaft = j >= 6 && i >= 3 && i <= 6;
            if (head || shaft) {
                m.put(500 + i, 129 + j, 255, 255, 255);
                m.put(500 + i, 142 + 11 - j, 255, 255, 255);
            }
        }
}

// The chart's web, left half: rings at a quarter, half, three quarters and
// all of the corners' reach and the spokes to the three left corners, over
// a dark disc; the panel draws the right half mirrored.
void chartBackground(TpImage &m)
{
    const int32_t u0 = 264, v0 = 97, w = 47, h = 107;
    const double cx = u0 + w - 0.5, cy = v0 + h / 2.0 - 0.5, rx = w - 1.0, ry = h / 2.0 - 0.5;
    for (int32_t y = v0; y < v0 + h; y++)
        for (int32_t x = u0; x < u0 + w; x++) {
            double px = (cx - x) / rx, py = std::fabs(y - cy) / ry;
            if (px <= 1.0 && py <= 1.0 - px * 0.5)
                m.put(x, y, 24, 34, 52);
        }
    auto line = [&](double ax, double ay, double bx, double by, Rgb c) {
        for (int32_t k = 0; k <= 200; k++) {
            double t = k / 200.0;
            m.put(int32_t(std::lround(ax + (bx - ax) * t)), int32_t(std::lround(ay + (by - ay) * t)), c.r, c.g, c.b);
        }
    };
    const double corners[3][2] = {{0, -1}, {-1, -0.5}, {-1, 0.5}};
    for (double r : {0.25, 0.5, 0.75, 1.0}) {
        Rgb c = r == 1.0 ? Rgb{150, 160, 180} : Rgb{80, 92, 116};
        line(cx, cy - ry * r, cx - rx * r, cy - ry * r * 0.5, c);
        line(cx - rx * r, cy - ry * r * 0.5, cx - rx * r, cy + ry * r * 0.5, c);
        line(cx - rx * r, cy + ry * r * 0.5, cx, cy + ry * r, c);
    }
    for (const auto &k : corners)
        line(cx, cy, cx + rx * k[0], cy + ry * k[1], {80, 92, 116});
}

// The axis labels beside corners 0, 3, 1, 4, 5, 2: attack, defence,
// technique, power, speed, stamina.
void axisLabels(TpImage &m)
{
    static const char *kLabel[6] = {"ATK", "DEF", "TEC", "POW", "SPD", "STA"};
    for (int32_t n = 0; n < 6; n++) {
        int32_t v = 172 + 14 * n;
        fill(m, 234, v, 28, 14, {30, 30, 40});
        word(m, 235, v + 2, kLabel[n], 2, {230, 230, 230});
    }
}

// A small pitch for the playable-positions box.
void flagsPitch(TpImage &m)
{
    const int32_t u = 313, v = 161, w = 62, h = 42;
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            bool line = x == 0 || y == 0 || x == w - 1 || y == h - 1 || x == w / 2;
            bool area = (x < 9 || x >= w - 9) && y >= 11 && y < h - 11 &&
                        (x == 8 || x == w - 9 || y == 11 || y == h - 12);
            bool light = (x / 8) & 1;
            if (line || area)
                m.put(u + x, v + y, 230, 240, 230);
            else
                m.put(u + x, v + y, light ? 58 : 48, light ? 138 : 122, light ? 64 : 54);
        }
}

}  // namespace

void tpSquadPictures(TpImage &m)
{
    conditionIcons(m);
    otherStatusIcons(m);
    cards(m);
    digits(m);
    markingIcons(m);
    takerPictures(m);
    headerTabs(m);
    changeArrows(m);
    chartBackground(m);
    axisLabels(m);
    flagsPitch(m);
}
