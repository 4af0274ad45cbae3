// Quad and text utilities, wave strips and position badges.
#include "prg/ui/screen/scr_util.h"

#include <cmath>
#include <cstring>

#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/sprite/uitex.h"

namespace {

// Sets up quads, places baked text in boxes, animates a waving strip, picks position badges and
// fits live text to its box. Baked text goes through uiBakedTextPlace, which computes a rectangle
// that uiQuadFromBakedText then applies. A wave strip splits one picture over neighbouring quads:
// it is created once, stepped to move it, and freed to detach the quads. Badges are numbers first,
// looked up by slot or class, and uiPositionBadgeQuad turns a number into a texture cell.
const int8_t kSlotBadge[12] = {0, 20, 2, 4, 5, 9, 13, 10, 14, 17, 16, 20};
const int8_t kClassBadge[14] = {0, 4, 2, 4, 7, 6, 9, 13, 12, 11, 14, 17, 19, 18};
// The badge cells fill columns of eight: n / 8 picks the column and n % 8 the row. Badge 13 is
// column 1, row 5, at texel 30, 81.
const int16_t kBadgeU[3] = {0, 30, 59};
const int16_t kBadgeV[8] = {1, 17, 33, 49, 65, 81, 97, 113};
int (*g_classOf)(int) = nullptr;

// Places a length along one axis. With b = 100, full = 200 and size = 50, mode 1 ends at b (50), 2
// centres on b (75), 4 ends at the far edge (250), 5 centres in the box (175), and others start at
// b (100).
float alignAxis(int32_t align, float b, float full, float size)
{
    switch (align) {
    case 1: return b - size;
    case 2: return b - size / 2;
    case 4: return b + full - size;
    case 5: return b + (full - size) / 2;
    default: return b;
    }
}

}  // namespace

// Null arguments leave that property of the quad as it was, but the quad is made visible in any
// case.
void uiQuadSetup(UiQuad *q, const float origin[2], const float rect[4], const int16_t texRect[4], UiTexRef *tex)
{
    if (!q)
        return;
    if (origin) {
        const float pos[4] = {origin[0], origin[1], 0.0f, 0.0f};
        uiQuadSetPos(q, pos);
    }
    if (rect)
        uiQuadSetRect(q, rect[0], rect[1], rect[2], rect[3]);
    if (tex)
        uiQuadSetTexture(q, tex);
    if (texRect)
        uiQuadSetUvRect(q, texRect[0], texRect[1], texRect[2], texRect[3]);
    uiQuadSetVisible(q, 1);
}

UiQuad *uiGroupAddTexturedQuad(float x, float y, const float rect[4], const int16_t texRect[4], UiGroup *g,
                               UiTexRef *tex)
{
    UiQuad *q = uiGroupAddQuad(g);
    const float origin[2] = {x, y};
    uiQuadSetup(q, origin, rect, texRect, tex);
    return q;
}

// A box size of 0 means no limit on that axis, and a null box means none at all. Each axis shrinks
// by itself, so a 140 x 20 text in a 100 x 30 box becomes 100 x 20 and is squeezed, not scaled
// evenly.
void uiBakedTextPlace(const float box[4], float tw, float th, int32_t alignH, int32_t alignV, float out[4])
{
    const float zero[4] = {0, 0, 0, 0};
    const float *B = box ? box : zero;
    float w = tw, h = th;
    if (B[2] != 0.0f && B[2] < w)
        w = B[2];
    if (B[3] != 0.0f && B[3] < h)
        h = B[3];
    // On an unlimited axis the box takes the text's own size, so modes 4 and 5 give the same place
    // as the default.
    float W = B[2] != 0.0f ? B[2] : w, H = B[3] != 0.0f ? B[3] : h;
    out[0] = alignAxis(alignH, B[0], W, w);
    out[1] = alignAxis(alignV, B[1], H, h);
    out[2] = w;
    out[3] = h;
}

void uiQuadFromBakedText(UiQuad *q, const float box[4], const UiBakedTextView *baked, int32_t alignH, int32_t alignV)
{
    if (!q || !baked)
        return;
    float r[4];
    uiBakedTextPlace(box, baked->width, baked->height, alignH, alignV, r);
    uiQuadSetRect(q, r[0], r[1], r[2], r[3]);
    uiQuadSetTexture(q, baked->texture);
    const float *uv = baked->uv;
    // Corner order is top left, top right, bottom left, bottom right, each as u, v and 0.
    const float corners[12] = {uv[0], uv[1], 0, uv[2], uv[1], 0, uv[0], uv[3], 0, uv[2], uv[3], 0};
    uiQuadSetUvNormalized(q, corners);
    uiQuadSetVisible(q, 1);
}

// A null rectangle counts as all zeros. t is not clamped: values outside 0-1 run past the two
// ends.
void uiQuadLerpRect(UiQuad *q, const float from[4], const float to[4], float t)
{
    if (!q)
        return;
    float r[4];
    for (int i = 0; i < 4; i++) {
        float a = from ? from[i] : 0.0f, b = to ? to[i] : 0.0f;
        r[i] = a + t * (b - a);
    }
    uiQuadSetRect(q, r[0], r[1], r[2], r[3]);
}

// A non-null group marks the strip as in use, so the record must start with a null group and a
// second create does nothing until uiWaveStripFree. The quads stay hidden until the first step
// lays them out.
void uiWaveStripCreate(UiWaveStrip *s, UiGroup *g, UiTexRef *tex, const float corners[4][3], const float rect[4])
{
    if (!s || s->group || !g)
        return;
    s->group = g;
    for (UiQuad *&q : s->quads) {
        q = uiGroupAddQuad(g);
        uiQuadSetTexture(q, tex);
        uiQuadSetRect(q, rect[0], rect[1], rect[2], rect[3]);
        uiQuadSetVisible(q, 0);
    }
    s->phase = 0.0f;
    memcpy(s->rect, rect, sizeof(s->rect));
    memcpy(s->corners, corners, sizeof(s->corners));
}

void uiWaveStripLayout(UiQuad *const *quads, int32_t count, const float rect[4], const float corners[4][3],
                       float phase, float frequency, float amplitude)
{
    int32_t n = count + 1;
    if (!quads || count < 1 || n > UI_WAVE_MAX_POINTS)
        return;
    const float twoPi = 6.28318530718f;
    float t[UI_WAVE_MAX_POINTS], off[UI_WAVE_MAX_POINTS];
    for (int32_t i = 0; i < n; i++) {
        t[i] = float(i) / float(n - 1);
        off[i] = amplitude * std::sin(twoPi * frequency * t[i] + twoPi * phase);
    }
    float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    float uA = corners[0][0], uB = corners[1][0], vTop = corners[0][1], vBottom = corners[2][1];
    for (int32_t k = 1; k < n; k++) {
        UiQuad *q = quads[k - 1];
        if (!q)
            continue;
        // Top and bottom edges get the same offset, so the strip keeps its height while it waves.
        const float v[16] = {x + t[k - 1] * w, y + off[k - 1],     0, 1, x + t[k] * w, y + off[k],     0, 1,
                             x + t[k - 1] * w, y + h + off[k - 1], 0, 1, x + t[k] * w, y + h + off[k], 0, 1};
        const float origin[4] = {0, 0, 0, 0};
        // The vertices already hold full positions, so the quad's own origin must be zero.
        uiQuadSetPos(q, origin);
        uiQuadSetVertices(q, v);
        float u0 = uA + t[k - 1] * (uB - uA), u1 = uA + t[k] * (uB - uA);
        const float uv[12] = {u0, vTop, 0, u1, vTop, 0, u0, vBottom, 0, u1, vBottom, 0};
        uiQuadSetUvNormalized(q, uv);
        uiQuadSetVisible(q, 1);
    }
}

// Lays the strip out at the current phase, then moves the phase on. One cycle takes about 100
// steps, and the wrap by 1 is a whole period, so no jump shows. The falling phase moves the wave
// towards higher x.
void uiWaveStripStep(UiWaveStrip *s)
{
    if (!s || !s->group)
        return;
    uiWaveStripLayout(s->quads, UI_WAVE_QUADS, s->rect, s->corners, s->phase, 1.25f, 2.125f);
    s->phase -= 0.01f;
    if (s->phase < 0.0f)
        s->phase += 1.0f;
}

// Removes only the strip's own quads; the group stays with the caller. Clearing s->group allows a
// new create.
void uiWaveStripFree(UiWaveStrip *s)
{
    if (!s || !s->group)
        return;
    for (UiQuad *&q : s->quads) {
        if (q)
            uiGroupRemoveQuad(s->group, q);
        q = nullptr;
    }
    s->group = nullptr;
}

// Returns 0 and leaves the quad untouched for a number outside the range or for 3, which is
// refused.
int32_t uiPositionBadgeQuad(UiQuad *q, int32_t n)
{
    if (!q || n < 0 || n >= UI_BADGE_COUNT || n == 3)
        return 0;
    uiQuadSetTexture(q, uiTexFind(UI_BADGE_TEXTURE));
    uiQuadSetUvRect(q, kBadgeU[n / 8], kBadgeV[n % 8], UI_BADGE_W, UI_BADGE_H);
    // The quad keeps the place of its first vertex.
    float v[16];
    uiQuadGetVertices(q, v);
    uiQuadSetRect(q, v[0], v[1], float(UI_BADGE_W), float(UI_BADGE_H));
    uiQuadSetVisible(q, 1);
    uiQuadSetAlpha(q, 255);
    return 1;
}

int32_t uiPositionBadgeForSlot(UiQuad *q, int32_t slot)
{
    if (slot < 0 || slot >= 12)
        return 0;
    return uiPositionBadgeQuad(q, kSlotBadge[slot]);
}

// Here the table value 20, held by slots 1 and 11, reads as 0, whereas uiPositionBadgeForSlot
// passes 20 on to the quad.
int32_t uiPositionBadgeOfSlot(int32_t slot)
{
    if (slot < 0 || slot >= 12)
        return 0;
    return kSlotBadge[slot] == 20 ? 0 : kSlotBadge[slot];
}

// A class outside 0-13 gives 8, a value the table itself does not contain.
int32_t uiPositionBadgeOfClass(int32_t c) { return c >= 0 && c < 14 ? kClassBadge[c] : 8; }

// Without an installed class function each position counts as class 0, which gives badge 0.
int32_t uiPositionBadgeOfPosition(int32_t position)
{
    return uiPositionBadgeOfClass(g_classOf ? g_classOf(position) : 0);
}

void uiPositionBadgeSetClassFn(int (*classOf)(int)) { g_classOf = classOf; }
int32_t uiPositionBadgeWidth() { return UI_BADGE_W; }
int32_t uiPositionBadgeHeight() { return UI_BADGE_H; }

// Shows the message, then tries its alternatives in turn while the text is taller than its box. If
// none fits, the last one tried stays. Without a bank or text for the id, the old string is kept.
void uiTextSetMsgFit(UiText *t, uint32_t id)
{
    const MsgBank *bank = uiMsgFindBankOfGroup(id);
    if (!t || !bank || !uiMsgBankGetText(bank, id))
        return;
    // The chain stops at a repeated id, so a looping alternative cannot hang.
    MsgId chain[MSG_ALT_CHAIN_MAX];
    int32_t n = uiMsgAltChain(bank, id, chain, MSG_ALT_CHAIN_MAX);
    uiTextSetString(t, uiMsgBankGetText(bank, id));
    for (int32_t i = 1; i < n && uiTextGetHeight(t) > t->boxHeight; i++)
        uiTextSetString(t, uiMsgBankGetText(bank, chain[i]));
}

// Moves the text down by half the free height and shrinks the box to the text. A 40 high text in a
// 100 high box moves by 30. The shrunken box leaves no free height, so a repeated call does not
// move it again.
void uiTextCentreV(UiText *t)
{
    if (!t)
        return;
    float h = uiTextGetHeight(t);
    uiTextSetPos(t, t->x, t->y + (t->boxHeight - h) / 2);
    uiTextSetBox(t, t->boxWidth, h);
}

// Undoes horizontal squeezing for outline styles 1 and 2. Returns 1 for these styles even when the
// scale needed no change.
int32_t uiTextFixOutlineScale(UiText *t)
{
    if (!t || (t->outlineStyle != 1 && t->outlineStyle != 2))
        return 0;
    if (t->scaleX < 1.0f) {
        t->scaleX = 1.0f;
        // The scale is written directly into the object, so the layout has to be marked for
        // renewal by hand.
        t->dirty |= TXT_DIRTY_LAYOUT;
    }
    return 1;
}

// Keeps the wanted alignment if the unwrapped text fits the box width, otherwise switches to
// TXT_ALIGN_FIT. Returns the alignment chosen.
int32_t uiTextAlignOrFit(UiText *t, int32_t align)
{
    if (!t)
        return align;
    float bw = t->boxWidth, bh = t->boxHeight;
    uiTextSetBox(t, 65535.0f, 65535.0f);   // unlimited: no wrapping
    float width = uiTextGetWidth(t);
    // The real box must be back before the alignment is set, as the wide one served only for
    // measuring.
    uiTextSetBox(t, bw, bh);
    int32_t a = width > bw ? TXT_ALIGN_FIT : align;
    uiTextSetAlignH(t, uint8_t(a));
    return a;
}
