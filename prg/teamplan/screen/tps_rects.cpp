// The rectangle rules of the panels' rows, the picture rectangles of the
// team-plan sheet and the position icons, and the motion and colour
// operations that make cursors pulse and panels glide.
#include <cmath>
#include <cstdlib>

#include "prg/data/db_logic.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

enum : int32_t { ICON_W = 28, ICON_H = 15, MARK_ICONS = 12 };
// Row n starts 22 + 17 * n below the panel's top edge, so row 0 begins just under the title bar,
// which covers 1 to 21. The row, value, label and text rectangles share these two values and
// therefore stay aligned.
constexpr float ROW_TOP = 22.0f, ROW_HEIGHT = 17.0f;
// The shared arrow icons (12 units square) are drawn about their point; the
// rows place an icon by its top-left corner, so the point sits half an icon
// further in.
constexpr float ARROW_HALF = 6.0f;

void set(float out[4], float x, float y, float w, float h)
{
    out[0] = x;
    out[1] = y;
    out[2] = w;
    out[3] = h;
}

void uv(int16_t out[4], int32_t u, int32_t v, int32_t w, int32_t h)
{
    out[0] = int16_t(u);
    out[1] = int16_t(v);
    out[2] = int16_t(w);
    out[3] = int16_t(h);
}

}  // namespace

// ---------------------------------------------------------------- rectangles

void tpRectBody(const UiWidget *w, float out[4], int32_t extra)
{
    // The body is inset 5 at the sides and bottom and 21 at the top, which leaves room for the
    // header at 3 to 19.
    if (!w || !out)
        return;
    set(out, 5, 21, w->w - 10, w->h - 26);
    // A footer takes its height out of the body. With extra = 20 the body ends at h - 23 and
    // tpRectFooter starts at h - 18, so the gap of 5 remains.
    if (extra > 2)
        out[3] -= float(extra - 2);
}

void tpRectHeader(const UiWidget *w, float out[4])
{
    if (w && out)
        set(out, 5, 3, w->w - 10, 16);
}

void tpRectFooter(const UiWidget *w, float out[4], int32_t extra)
{
    if (w && out)
        set(out, 2, w->h - float(extra - 2), w->w - 4, float(extra - 4));
}

void tpWindowInner(const float r[4], float out[4]) { set(out, r[0] + 6, r[1] + 8, r[2] - 12, r[3] - 16); }

void tpRectTitleBar(const float r[4], float out[4]) { set(out, r[0] + 1, r[1] + 1, r[2] - 2, 20); }

void tpRectRow(const float r[4], int32_t n, float out[4])
{
    set(out, r[0] + 1, r[1] + ROW_TOP + ROW_HEIGHT * float(n), r[2] - 2, ROW_HEIGHT);
}

void tpRectRowValue(const float r[4], int32_t n, float out[4])
{
    set(out, r[0] + 11, r[1] + ROW_TOP + ROW_HEIGHT * float(n), r[2] - 22, ROW_HEIGHT);
}

// The label cell is 16 wide and lies inside the value rectangle, against its left end or its right
// end; both cells keep 11 from the panel's edge.
void tpRectRowLabel(const float r[4], int32_t n, int32_t left, float out[4])
{
    set(out, left ? r[0] + 11 : r[0] + r[2] - 27, r[1] + ROW_TOP + ROW_HEIGHT * float(n), 16, ROW_HEIGHT);
}

void tpRectRowText(const float r[4], int32_t n, int32_t full, float out[4])
{
    tpRectRow(r, n, out);
    if (!full) {
        // The short form gives up the first 37 units to the label but still ends 1 before the
        // panel's right edge, as the full row does.
        out[0] = r[0] + 37;
        out[2] = r[2] - 38;
    }
}

void tpRowIconPlace(UiSprite *sprite, const float r[4], int32_t n, int32_t side, int32_t cell, int32_t left)
{
    if (!sprite || !r)
        return;
    float c[4];
    if (cell)
        tpRectRowLabel(r, n, left, c);
    else
        set(c, r[0] + 11, r[1] + ROW_TOP + ROW_HEIGHT * float(n), r[2] - 22, ROW_HEIGHT);
    // The 12-unit icon lies just outside the cell on the left and overlaps it by 3 on the right.
    // With r = {0, 0, 100, h}, n = 1, side = 0 and cell = 0, the cell starts at (11, 39), the
    // corner is (-2, 38) and the sprite's point is (4, 44).
    const float corner[2] = {side ? c[0] + c[2] - 3 : c[0] - 13, c[1] - 1};
    const float pos[4] = {corner[0] + ARROW_HALF, corner[1] + ARROW_HALF, 0.0f, 0.0f};
    uiSpriteSetPos(sprite, pos);
}

UiSprite *tpRowIconCreate(const float r[4], int32_t n, int32_t side, int32_t cell, int32_t left)
{
    UiSprite *s = uiIconCreate(side);
    // tpRowIconPlace ignores a null sprite, so a failed creation simply passes through to the
    // caller.
    tpRowIconPlace(s, r, n, side, cell, left);
    return s;
}

void tpWindowCursorRow(UiQuad *quad, int32_t n)
{
    // Window cursor rows step by 18, not by ROW_HEIGHT, and the offset is counted from the quad's
    // own row 0.
    const float origin[4] = {0.0f, 18.0f * float(n), 0.0f, 0.0f};
    uiQuadSetPos(quad, origin);
}

// ---------------------------------------------------------------- pictures

void tpMarkIconUv(int16_t out[4], int32_t n)
{
    static const int16_t kMark[MARK_ICONS][2] = {{1, 1},   {1, 49},  {1, 33},  {1, 65},  {1, 81},  {30, 17},
                                                 {30, 81}, {30, 33}, {30, 97}, {59, 17}, {59, 1},  {59, 65}};
    if (n < 0 || n >= MARK_ICONS)
        n = 0;
    uv(out, kMark[n][0], kMark[n][1], ICON_W, ICON_H);
}

void tpPositionIconUv(int16_t out[4], int32_t code)
{
    static const int16_t kClass[14][2] = {{1, 1},   {1, 65},  {1, 33},  {1, 49},  {1, 113}, {1, 97},  {30, 17},
                                          {30, 81}, {30, 65}, {30, 49}, {30, 97}, {59, 17}, {59, 49}, {59, 33}};
    // The position code is first reduced to one of 14 classes; a result outside the table takes
    // the icon of class 0.
    int32_t c = dbPositionClassAlt(code);
    if (c < 0 || c > 13)
        c = 0;
    uv(out, kClass[c][0], kClass[c][1], ICON_W, ICON_H);
}

void tpArrowIconUv(int16_t out[4], int32_t a, int32_t n)
{
    static const int16_t kArrow[8][2] = {{447, 10}, {435, 11}, {375, 10}, {387, 11},
                                         {399, 10}, {411, 11}, {423, 10}, {459, 11}};
    // Each n moves half way round the eight entries, so odd n gives the opposite entry and even n
    // the same one. The second modulo keeps negative input in range: a = -1, n = 0 gives -1, then
    // 7.
    int32_t k = ((a + 4 * n) % 8 + 8) % 8;
    uv(out, kArrow[k][0], 212, kArrow[k][1], 10);
}

void tpButtonIconUv(int16_t out[4], int32_t scheme, int32_t small, int32_t button, int32_t alternative)
{
    // [scheme][small][button]: u, v; large 38 x 16, small 9 x 16 (scheme 0)
    // or 18 x 8 (scheme 1).
    static const int16_t kButtons[2][2][4][2] = {
        {{{462, 48}, {462, 32}, {462, 0}, {462, 16}}, {{500, 48}, {500, 32}, {500, 0}, {500, 16}}},
        {{{423, 65}, {423, 1}, {423, 17}, {423, 33}}, {{491, 100}, {491, 64}, {491, 73}, {491, 82}}},
    };
    // Scheme 1, button 0: alternatives 9, 10, 11, large and small.
    static const int16_t kAlt[3][2][2] = {
        {{423, 97}, {491, 118}}, {{423, 49}, {491, 91}}, {{423, 81}, {491, 109}}};
    // Scheme and button are masked into the table's range instead of being refused, so button 5
    // reads entry 1.
    scheme &= 1;
    small = small ? 1 : 0;
    button &= 3;
    int32_t w = small ? (scheme ? 18 : 9) : 38, h = small && scheme ? 8 : 16;
    // Alternatives count only for button 0 of scheme 1; elsewhere, or with another number, the
    // argument is ignored and the normal picture is used.
    if (scheme == 1 && button == 0 && alternative >= 9 && alternative <= 11) {
        const int16_t *p = kAlt[alternative - 9][small];
        uv(out, p[0], p[1], w, h);
        return;
    }
    const int16_t *p = kButtons[scheme][small][button];
    uv(out, p[0], p[1], w, h);
}

void tpButtonIconUvOfMask(int16_t out[4], uint32_t mask)
{
    // The whole mask is compared, so a mask with two bits set matches no case and yields an empty
    // rectangle.
    switch (mask) {
    case 0x1000000: tpButtonIconUv(out, 1, 1, 0, 0); return;
    case 0x400000: tpButtonIconUv(out, 1, 1, 0, 9); return;
    case 0x800000: tpButtonIconUv(out, 1, 1, 0, 10); return;
    case 0x200000: tpButtonIconUv(out, 1, 1, 0, 11); return;
    default: uv(out, 0, 0, 0, 0); return;
    }
}

// ---------------------------------------------------------------- motion and colour

int32_t tpPulse(int32_t a, int32_t b, float speed)
{
    int32_t lo = a < b ? a : b, r = std::abs(a - b);
    if (r == 0)
        return a;   // the bounds must differ: nothing to swing between
    int64_t t = int64_t(std::floor(float(g_tpSession.sessionFrame) * speed));
    // A triangle wave that starts at b whichever bound is larger; the added 1 selects the falling
    // half first when b is the upper one. With a = 0, b = 10 and speed 1, frame 0 gives 10, frame
    // 3 gives 7, frame 10 gives 0 and frame 13 gives 3. The phase comes from the session's frame
    // counter, so equal arguments pulse in step.
    int64_t half = t / r + (a < b ? 1 : 0);
    int32_t m = int32_t(t % r);
    return (half & 1) ? lo + r - m : lo + m;
}

float tpApproach(float current, float target, float step)
{
    if (current == target)
        return target;
    float d = target - current, dist = std::fabs(d), s = std::fabs(step);
    if (dist <= 1.0f)
        return target;
    if (dist > s)
        return d > 0 ? current + s : current - s;
    // Within one step the remaining way is halved, which softens the stop, and the test for a
    // distance of 1 ends it. From 0 to 10 with step 4 the values run 4, 8, 9, 10.
    return (current + target) / 2;
}

// A factor of 128 leaves the colour as it is: 100 at factor 64 becomes 50, and 255 at factor 200
// is held at 255. Alpha is copied unscaled. Each channel is read before it is written, so in and
// out may be the same array.
void tpColorScale(const uint8_t in[4], uint8_t out[4], int32_t factor)
{
    for (int32_t i = 0; i < 3; i++) {
        int32_t v = int32_t(in[i]) * factor / 128;
        out[i] = uint8_t(v > 255 ? 255 : v < 0 ? 0 : v);
    }
    out[3] = in[3];
}
