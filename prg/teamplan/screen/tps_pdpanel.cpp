// The player-data panel: the page list, the boxes of each page with their
// decorations, the two columns of rows, page turning with the shoulder
// buttons, and the ability chart: six corners whose distance from the
// centre grows with the square of a weighted summary of the abilities.
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

enum : int32_t {
    PANEL_W = 164,
    PANEL_H = 204,
    PANEL_H_TALL = 412,
    // The second box starts 4 below the end of the first (204 + 4). As 208 + 204 = 412, two
    // stacked boxes take up exactly the height of one tall box.
    BOX1_Y = 208,
    HEADER_EXTRA = 56,
    FOOTER_H = 52,
    // Chart centre on both axes, in panel coordinates. A full corner 0 reaches 43 up, to y 40,
    // which is the top edge of the backdrop drawn in pageBoxDraw; moving one means moving the
    // other.
    CHART_AT = 83,
    CORNER_STEP = 40,
    // Fills an unused entry of PageBoxes; the styles that get drawn are 0 to 4.
    STYLE_NONE = 5,
    PAGE_FLAGS = 1,
    PAGE_ALT_FIRST = 12,
    GROUP_PLAIN = 0,
    GROUP_TEXTURED = 1,
    GROUP_COLOURED = 2,
};
constexpr uint32_t BTN_PAGE_NEXT = 0x400000, BTN_PAGE_BACK = 0x1000000;
constexpr uint32_t MSG_SWITCH = 0x670016;

// Corner directions (x, y) from the chart centre.
const float kDirections[TP_PD_CORNERS][2] = {{0, -43}, {38, -21}, {38, 21}, {0, 43}, {-38, 21}, {-38, -21}};
// Ring colours: [column][thin, thick].
const uint8_t kRing[2][2][4] = {{{255, 192, 192, 255}, {255, 128, 128, 64}},
                                {{192, 192, 255, 255}, {128, 128, 255, 64}}};
const float kRingWidth[2] = {2, 6};
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kBlack[4] = {0, 0, 0, 255};
const uint8_t kFooter[4] = {19, 19, 19, 255};
const uint8_t kFlagsBody[4] = {180, 180, 180, 255};
const uint8_t kSeparator[4] = {115, 115, 115, 255};
// Axis labels: (x, y) and texture v, beside corners 0, 3, 1, 4, 5, 2.
const float kAxisAt[TP_PD_CORNERS][2] = {{69, 24}, {69, 128}, {126, 54}, {10, 98}, {10, 54}, {126, 98}};
const int16_t kAxisV[TP_PD_CORNERS] = {172, 186, 200, 214, 228, 242};

// Reads a 7-bit ability, 0 to 127: field(b, 0, 4) takes bits 4 to 10 of word 0. The bit must be 25
// or less, because a field is not joined across two words.
int32_t field(const uint32_t *b, int32_t word, int32_t bit) { return int32_t((b[word] >> bit) & 0x7f); }

// These two ids are the pages that boxesOf gives a style 0 box, whose backdrop the chart lies on.
bool chartPage(int32_t id) { return id == 0 || id == PAGE_ALT_FIRST; }
// The zero test keeps the modulo from dividing by zero on a zeroed panel, which then counts as
// page 0.
int32_t pageId(const PlayerDataPanel *p) { return p->pageCount ? p->pages[p->page % p->pageCount] : 0; }
// Page 12 pairs the chart box with a flags box, so its rows are built as those of page 1; the
// header rows are built apart in tpPlayerDataShowColumn.
int32_t pageType(int32_t id) { return id == PAGE_ALT_FIRST ? PAGE_FLAGS : id; }
int32_t flagsStyle(const PlayerDataPanel *p) { return (p->flags & 4) ? 2 : 1; }

// Adds a quad showing a part of the sheet, or returns null when the panel gives no quad. A
// negative tw mirrors the picture.
UiQuad *picture(UiWidget *panel, float x, float y, float w, float h, int16_t u, int16_t v, int16_t tw, int16_t th)
{
    UiQuad *q = uiPanelAddQuad(panel);
    if (q) {
        uiQuadSetRect(q, x, y, w, h);
        uiQuadSetTexture(q, uiTexFind(TP_TEX_SHEET));
        uiQuadSetUvRect(q, u, v, tw, th);
    }
    return q;
}

// The box of one page box style with its decoration.
UiWidget *pageBoxDraw(PlayerDataPanel *p, int32_t style, float y)
{
    // Style 4 is the one tall box. The same height must go to tpDrawBox and tpBoxAt so that the
    // decoration covers the box it belongs to.
    float h = style == 4 ? PANEL_H_TALL : PANEL_H;
    const float rect[4] = {0, y, PANEL_W, h};
    UiWidget *box = tpDrawBox(p->pageBox, rect, p->colourStyle, style == 0 ? HEADER_EXTRA : 0);
    if (!box)
        return nullptr;
    uiWidgetSetDepth(box, p->depth);
    // Flat colours and sheet pictures go to panels of their own kind: a
    // textured group would lay its texture over the flat quads.
    UiWidget *decoBox = tpBoxAt(p->pageBox, 0, y, PANEL_W, h, p->depth);
    UiWidget *deco = tpPanelIn(decoBox, GROUP_COLOURED, p->depth);
    UiWidget *pics = tpPanelIn(decoBox, GROUP_TEXTURED, p->depth);
    float body[4];
    if (style == 0) {
        // HEADER_EXTRA was also passed to tpDrawBox above; body and footer are measured with the
        // same value to stay inside that box.
        tpRectBody(box, body, HEADER_EXTRA);
        tpQuad(deco, body[0], body[1], body[2], body[3], kBlack);
        float foot[4];
        tpRectFooter(box, foot, HEADER_EXTRA);
        tpQuad(deco, foot[0], foot[1], foot[2], foot[3], kFooter);
        picture(pics, 44, 40, 38, 85, 264, 97, 47, 107);
        // The right half of the backdrop reuses the left half's texels: u starts at 311 and runs
        // 47 back to 264, giving a mirror image that meets the left half at x 82.
        picture(pics, 82, 40, 38, 85, 311, 97, -47, 107);
        for (int32_t i = 0; i < TP_PD_CORNERS; i++)
            picture(pics, kAxisAt[i][0], kAxisAt[i][1], 28, 14, 234, kAxisV[i], 28, 14);
        const float strip[4] = {5, 3, PANEL_W - 10, 16};
        // With flag 8 a single button turns the pages, so the strip shows another caption than the
        // one for two buttons.
        const char *caption = (p->flags & 8) ? tpMsgText(MSG_SWITCH) : tpCaptionJoined2();
        UiWidget *l = tpLabelAt(tpBoxAt(p->pageBox, 0, y, PANEL_W, h, p->depth), TP_FONT_SMALL, strip, caption, 1, 1,
                                kWhite);
        uiWidgetSetDepth(l, p->depth);
    } else if (style == 1 || style == 2) {
        tpRectBody(box, body, 0);
        tpQuad(deco, body[0], body[1], body[2], body[3], kFlagsBody);
        // Nine lines, 18 apart, split the body into ten rows; the first lies 18 below the body's
        // top and the last 162.
        for (int32_t k = 1; k <= 9; k++)
            tpQuad(deco, body[0], body[1] + 18.0f * float(k), body[2], 1, kSeparator);
        if (style == 2)
            picture(pics, 52, 82, 62, 42, 313, 161, 62, 42);
    } else {
        tpRectBody(box, body, 0);
        uint8_t even[4], odd[4];
        tpStripeColor(0, even);
        tpStripeColor(1, odd);
        tpQuad(deco, body[0], body[1], body[2], body[3], even);
        // Odd stripes are 16 high and repeat every 32, over a body already filled with the even
        // colour. Five stripes end 163 below the body's top (19 + 4 * 32 + 16), twelve end at 387.
        int32_t stripes = style == 4 ? 12 : 5;
        for (int32_t k = 0; k < stripes; k++)
            tpQuad(deco, body[0], body[1] + 19.0f + 32.0f * float(k), body[2], 16, odd);
    }
    return box;
}

// Each pointer is cleared once freed, so a later rebuild or destroy does not free the same text
// twice.
void captionsFree(PlayerDataPanel *p)
{
    for (UiBakedText *&t : p->captions) {
        uiBakedTextFree(t);
        t = nullptr;
    }
}

// The two boxes of a page: {style, captions page (-1 none)} each.
struct PageBoxes {
    int32_t style[2], captions[2];
};

// Chooses boxes from flag 1 and the page id. Without the flag a page has one normal box; with it,
// page 12 stacks style 0 over a flags box and the others get one tall box. For flags 1 and 4 set,
// page 12 gives styles {0, 2}.
PageBoxes boxesOf(const PlayerDataPanel *p, int32_t id)
{
    if (!(p->flags & 1)) {
        if (id == 0)
            return {{0, STYLE_NONE}, {0, -1}};
        if (id == 1)
            return {{flagsStyle(p), STYLE_NONE}, {-1, -1}};
        return {{3, STYLE_NONE}, {id, -1}};
    }
    if (id == PAGE_ALT_FIRST)
        return {{0, flagsStyle(p)}, {0, -1}};
    return {{4, STYLE_NONE}, {id, -1}};
}

// Replaces the boxes of the previous page. The widgets are destroyed before the baked captions are
// freed, and both before new ones are made. The chart and the row columns hang on the root, not on
// pageBox, so they survive this.
void pageBoxesBuild(PlayerDataPanel *p)
{
    if (!p->pageBox)
        return;
    uiWidgetDestroyChildren(p->pageBox);
    captionsFree(p);
    PageBoxes b = boxesOf(p, pageId(p));
    for (int32_t k = 0; k < 2; k++) {
        if (b.style[k] == STYLE_NONE)
            continue;
        float y = k ? BOX1_Y : 0;
        pageBoxDraw(p, b.style[k], y);
        // Captions are looked up by page id but laid out by box style; -1 marks a box without
        // them, such as a flags box.
        if (b.captions[k] >= 0)
            tpPlayerDataCaptions(p, b.style[k], p->pageBox, y, tpPlayerDataCaptionList(b.captions[k]));
    }
}

void linesDraw(PlayerDataPanel *p, int32_t c)
{
    for (int32_t ring = 0; ring < 2; ring++)
        for (int32_t j = 0; j < TP_PD_CORNERS; j++) {
            const float *a = p->current[c][j], *b = p->current[c][(j + 1) % TP_PD_CORNERS];
            tpDrawLine(p->lines[c][ring][j], a, b, kRingWidth[ring]);
        }
}

void chartBuild(PlayerDataPanel *p)
{
    // A box of no size at the centre makes the corner offsets usable as line coordinates
    // unchanged.
    p->chart = tpBoxAt(p->root, CHART_AT, CHART_AT, 0, 0, p->depth);
    UiWidget *panel = tpPanelIn(p->chart, GROUP_PLAIN, p->depth);
    // The soft thick rings first, the thin ones over them.
    for (int32_t ring = 1; ring >= 0; ring--)
        for (int32_t c = 0; c < 2; c++)
            for (int32_t j = 0; j < TP_PD_CORNERS; j++) {
                UiQuad *q = uiPanelAddQuad(panel);
                uiQuadSetColor(q, kRing[c][ring]);
                p->lines[c][ring][j] = q;
            }
    // All lines must exist by now. On a fresh panel the corners are still zero, so both outlines
    // start as a point in the centre.
    linesDraw(p, 0);
    linesDraw(p, 1);
}

void chartShow(PlayerDataPanel *p, bool on) { uiWidgetSetVisible(p->chart, uint8_t(on ? 1 : 0)); }

void iconsCreate(PlayerDataPanel *p)
{
    // Flag 8 leaves out icon 0, as one button is in use then. The panel position is added by hand
    // because the sprites are not children of the root; for the same reason tpPlayerDataDestroy
    // destroys them one by one.
    for (int32_t i = (p->flags & 8) ? 1 : 0; i < 2; i++) {
        UiSprite *s = uiIconCreate(i);
        const float at[4] = {float(p->x) + (i ? 107.0f : 41.0f), float(p->y) + 2.0f, 0.0f, 0.0f};
        uiSpriteSetPos(s, at);
        uiSpriteSetDepth(s, p->depth);
        p->icons[i] = s;
    }
}

void targetsOf(PlayerDataPanel *p, int32_t c)
{
    uint8_t values[TP_PD_CORNERS];
    tpPlayerDataChartValues(p->blocks[c], values);
    tpRadarPoints(values, p->target[c]);
}

}  // namespace

// ---------------------------------------------------------------- chart

void tpPlayerDataChartValues(const uint32_t *b, uint8_t out[TP_PD_CORNERS])
{
    // An empty column gives all zeros, which draws its outline as a point.
    if (!b) {
        std::memset(out, 0, TP_PD_CORNERS);
        return;
    }
    // Each divisor is the sum of the weights above it, so every result stays within 0 to 127 and
    // fits a byte; a changed weight needs a changed divisor. Division rounds down: abilities 80
    // and 75 give (80 + 3 * 75) / 4 = 76. Words 0 to 5 of the block are read.
    out[0] = uint8_t((field(b, 3, 14) + 3 * field(b, 0, 4)) / 4);
    out[1] = uint8_t((field(b, 3, 14) + field(b, 5, 20) + 5 * field(b, 1, 21) + 6 * field(b, 4, 14) +
                      2 * field(b, 2, 21) + 2 * field(b, 2, 7) + field(b, 4, 21)) /
                     18);
    out[2] = uint8_t((b[0] >> 25) & 0x7f);
    out[3] = uint8_t(field(b, 0, 11));
    out[4] = uint8_t((field(b, 4, 0) + 4 * field(b, 0, 18) + 2 * field(b, 3, 7)) / 7);
    out[5] = uint8_t((field(b, 1, 14) + 2 * field(b, 2, 0) + 2 * field(b, 1, 7) + field(b, 1, 0)) / 6);
}

void tpRadarPoints(const uint8_t values[TP_PD_CORNERS], float out[TP_PD_CORNERS][2])
{
    for (int32_t i = 0; i < TP_PD_CORNERS; i++) {
        // Squaring spreads high values apart: 100 gives the full direction, 70 gives 0.49 of it
        // and 50 a quarter. Integer division turns values below 10 into 0, and values above 100
        // pass the full length (127 gives 1.61).
        int32_t k = int32_t(values[i]) * int32_t(values[i]) / 100;
        out[i][0] = float(k) * 0.01f * kDirections[i][0];
        out[i][1] = float(k) * 0.01f * kDirections[i][1];
    }
}

void tpRadarAnimate(PlayerDataPanel *p)
{
    if (!p || !p->animate)
        return;
    for (int32_t c = 0; c < 2; c++) {
        bool moved = false;
        for (int32_t j = 0; j < TP_PD_CORNERS; j++)
            for (int32_t k = 0; k < 2; k++) {
                float &v = p->current[c][j][k];
                float next = tpApproach(v, p->target[c][j][k], CORNER_STEP);
                // Lines are laid again only if a corner of this column changed, so a chart at rest
                // costs no redraw.
                moved |= next != v;
                v = next;
            }
        if (moved)
            linesDraw(p, c);
    }
}

// ---------------------------------------------------------------- the panel

void tpPlayerDataCreate(PlayerDataPanel *p, int16_t x, int16_t y, int32_t colourStyle, float depth, int32_t flags)
{
    if (!p)
        return;
    // Destroy reads the old pointers, so the struct must be zeroed or come from an earlier create.
    // It also zeroes every field, so the fields are set after it.
    tpPlayerDataDestroy(p);
    p->active = 1;
    // Bit 1 selects the tall panel and its page list, 2 appends page 10, 4 adds the picture to the
    // flags box, and 8 leaves one button for turning pages.
    p->flags = uint8_t(flags);
    p->colourStyle = uint8_t(colourStyle & 1);
    p->x = x;
    p->y = y;
    p->depth = depth;
    static const uint8_t kNormal[7] = {0, 1, 2, 3, 4, 5, 6}, kAlt[4] = {PAGE_ALT_FIRST, 7, 8, 9};
    const uint8_t *list = (flags & 1) ? kAlt : kNormal;
    p->pageCount = uint8_t((flags & 1) ? 4 : 7);
    std::memcpy(p->pages, list, p->pageCount);
    if (flags & 2)
        p->pages[p->pageCount++] = 10;
    p->root = uiWidgetRootCreate();
    if (!p->root)
        return;
    const float r[4] = {float(x), float(y), PANEL_W, float((flags & 1) ? PANEL_H_TALL : PANEL_H)};
    uiWidgetSetRect(p->root, r, nullptr);
    uiWidgetSetDepth(p->root, depth);
    uiWidgetSetVisible(p->root, 1);
    p->pageBox = tpBoxAt(p->root, 0, 0, PANEL_W, r[3], depth);
    pageBoxesBuild(p);
    iconsCreate(p);
    chartBuild(p);
    chartShow(p, chartPage(pageId(p)));
    p->animate = 1;
    // The columns stay hidden until tpPlayerDataShowColumn has filled them.
    for (UiWidget *&c : p->columns) {
        c = tpBoxAt(p->root, 0, 0, PANEL_W, PANEL_H_TALL, depth);
        uiWidgetSetVisible(c, 0);
    }
}

void tpPlayerDataDestroy(PlayerDataPanel *p)
{
    if (!p)
        return;
    for (UiSprite *&s : p->icons) {
        uiSpriteDestroy(s);
        s = nullptr;
    }
    // The widgets go before the captions, as in pageBoxesBuild. The final memset clears active, so
    // input on a destroyed panel does nothing.
    tpRootDestroy(&p->root);
    captionsFree(p);
    std::memset(static_cast<void *>(p), 0, sizeof *p);
}

int32_t tpPlayerDataSetPlayer(PlayerDataPanel *p, const uint32_t *block, const PlayerExtraRecord *extra,
                              int32_t column)
{
    if (!p || column < 0 || column > 1)
        return 0;
    // Compares pointers, not contents: a block edited in place under the same address is not drawn
    // again. Two nulls do pass through, so an empty column can still be drawn. The pointers are
    // kept, so the records must outlive their use here.
    if (block == p->blocks[column] && extra == p->extras[column] && (block || extra))
        return 1;
    p->blocks[column] = block;
    p->extras[column] = extra;
    targetsOf(p, column);
    tpPlayerDataShowColumn(p, column);
    return 1;
}

int32_t tpPlayerDataSetPlayerAuto(PlayerDataPanel *p, const uint32_t *block, const PlayerExtraRecord *extra)
{
    // Fills column 0 until tpPlayerDataEnableSecond has been called, then column 1.
    return p ? tpPlayerDataSetPlayer(p, block, extra, p->second ? 1 : 0) : 0;
}

void tpPlayerDataEnableSecond(PlayerDataPanel *p)
{
    if (p)
        p->second = 1;
}

void tpPlayerDataClear(PlayerDataPanel *p)
{
    if (!p)
        return;
    p->second = 0;
    p->blocks[1] = nullptr;
    p->extras[1] = nullptr;
    // Current and target are both zeroed, so the second outline collapses at once instead of
    // shrinking step by step.
    std::memset(p->current[1], 0, sizeof p->current[1]);
    std::memset(p->target[1], 0, sizeof p->target[1]);
    if (p->lines[1][0][0])
        linesDraw(p, 1);
    if (p->columns[1]) {
        uiWidgetDestroyChildren(p->columns[1]);
        uiWidgetSetVisible(p->columns[1], 0);
    }
    // Column 0's rows are built with the other column's player as well, so they are rebuilt now
    // that he is gone.
    tpPlayerDataShowColumn(p, 0);
}

void tpPlayerDataShowColumn(PlayerDataPanel *p, int32_t c)
{
    if (!p || !p->root || c < 0 || c > 1)
        return;
    if (c == 1 && !p->second)
        return;
    UiWidget *box = p->columns[c];
    uiWidgetDestroyChildren(box);
    uiWidgetSetVisible(box, 0);
    // A new second player also affects the rows of column 0. The nested call has c 0 and so goes
    // no deeper.
    if (c == 1)
        tpPlayerDataShowColumn(p, 0);
    int32_t id = pageId(p), o = 1 - c;
    PlayerDataPage rows, header;
    tpPlayerDataBuildRows(&rows, p->blocks[c], p->blocks[o], p->extras[c], p->extras[o], pageType(id));
    // The header is built on every page, though only a style 0 box uses it; page 12 needs both
    // sets at once.
    tpPlayerDataBuildRows(&header, p->blocks[c], p->blocks[o], p->extras[c], p->extras[o], 0);
    PageBoxes b = boxesOf(p, id);
    for (int32_t k = 0; k < 2; k++) {
        if (b.style[k] == STYLE_NONE)
            continue;
        const PlayerDataPage *page = b.style[k] == 0 ? &header : &rows;
        tpPlayerDataDrawRows(b.style[k], box, c + 1, k ? BOX1_Y : 0, page);
    }
    uiWidgetSetVisible(box, 1);
}

int32_t tpPlayerDataInput(PlayerDataPanel *p, int32_t port)
{
    if (!p || !p->active)
        return 0;
    tpRadarAnimate(p);
    uint32_t w = tpInputPressed(port);
    int32_t n = p->pageCount ? p->pageCount : 1;
    if (p->flags & 8) {
        if (!(w & BTN_PAGE_BACK))
            return 0;
        // With flag 8 the back button steps forward, and the wrap reaches every page.
        p->page = uint8_t((p->page + 1) % n);
    } else {
        // Masking both buttons first means that pressing them together matches neither case and
        // turns nothing.
        uint32_t bits = w & (BTN_PAGE_NEXT | BTN_PAGE_BACK);
        if (bits == BTN_PAGE_NEXT)
            p->page = uint8_t((p->page + 1) % n);
        else if (bits == BTN_PAGE_BACK)
            p->page = uint8_t((p->page + n - 1) % n);
        else
            return 0;
    }
    pageBoxesBuild(p);
    if (chartPage(pageId(p))) {
        chartShow(p, true);
        // The outline did not move while other pages were open, so it jumps to targets that may
        // have changed meanwhile.
        std::memcpy(p->current, p->target, sizeof p->current);
        linesDraw(p, 0);
        linesDraw(p, 1);
        p->animate = 1;
    } else {
        chartShow(p, false);
        p->animate = 0;
    }
    // Column 1 redraws column 0 itself, but returns early while no second player is enabled; this
    // call covers that case.
    tpPlayerDataShowColumn(p, 0);
    tpPlayerDataShowColumn(p, 1);
    tpCue(TP_CUE_CHANGE);
    return TP_RES_MOVED;
}
