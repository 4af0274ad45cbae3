// The popup list: a small list of up to eight choices beside its owner's
// cursor, filled, placed and judged by the owner's callbacks.
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// Fills, draws and steers a small choice list whose contents, placing and verdict come from
// callbacks. tpPopupOpen asks the fill callback for the items, builds the panel from them and then
// lets the place callback move it; tpPopupInput drives the cursor and passes a decision to the
// decide callback. The root box lasts from tpPopupInit on, while the panel, its quads and the
// baked texts live from one open to the next close. A count of zero is the mark of a closed or
// empty popup, and input is then ignored.
enum : int32_t { ROW_PITCH = 21, ROW_HEIGHT = 20, GROUP_TEXTURED_COLOURED = 3 };

const uint8_t kBlack[4] = {0, 0, 0, 255};
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kGrey[4] = {128, 128, 128, 255};
const uint8_t kRow[4] = {205, 205, 205, 255};
const uint8_t kTitleText[4] = {255, 234, 0, 255};

// The alpha comes from tpPulse, so the bar pulses only while tpPopupInput keeps being called.
void cursorColor(PopupList *p)
{
    static const uint8_t kBar[2][3] = {{4, 157, 198}, {193, 20, 77}};
    const uint8_t *c = kBar[p->side & 1];
    const uint8_t rgba[4] = {c[0], c[1], c[2], uint8_t(tpPulse(255, 128, 3))};
    uiQuadSetColor(p->bar, rgba);
}

UiQuad *rowQuad(UiWidget *panel, float x, float y, float w, float h, const uint8_t rgba[4])
{
    UiQuad *q = uiPanelAddQuad(panel);
    if (q) {
        uiQuadSetRect(q, x, y, w, h);
        uiQuadSetColor(q, rgba);
    }
    return q;
}

// A baked text centred in a row, coloured.
UiQuad *rowText(UiWidget *panel, UiBakedText *text, float y, float width, const uint8_t rgba[4])
{
    const float r[4] = {1, y, width - 2, ROW_HEIGHT};
    UiQuad *q = tpDrawBakedText(panel, text, r, 1, 1, nullptr);
    uiQuadSetColor(q, rgba);
    return q;
}

// Closing first frees the texts of the previous opening before their pointers are overwritten. An
// empty fill therefore leaves the popup closed, with a count of 0.
void build(PopupList *p, const PopupFill &f)
{
    tpPopupClose(p);
    p->side = f.side;
    int32_t count = 0;
    while (count < TP_POPUP_ITEMS && f.items[count])
        count++;
    if (count == 0 || !p->root)
        return;
    p->count = uint8_t(count);
    // With a title and three items, the first row starts at 22 and the height is 21 * 3 + 1 + 21 =
    // 85; the last row covers 64 to 84, which leaves one pixel of black border. Without a title
    // the first row starts at 1 and the height is 64.
    const float width = float(f.width), top = f.title ? float(ROW_PITCH + 1) : 1.0f;
    const float height = float(ROW_PITCH * count + 1 + (f.title ? ROW_PITCH : 0));
    UiWidget *panel = uiPanelCreate(p->root);
    p->panel = panel;
    uiPanelSetGroupKind(panel, GROUP_TEXTURED_COLOURED);
    uiWidgetSetVisible(panel, 1);
    rowQuad(panel, 0, 0, width, height, kBlack);
    if (f.title) {
        uint8_t title[4];
        tpTitleColor(p->side, title);
        rowQuad(panel, 1, 1, width - 2, ROW_HEIGHT, title);
    }
    for (int32_t i = 0; i < count; i++)
        rowQuad(panel, 1, top + float(ROW_PITCH * i), width - 2, ROW_HEIGHT, kRow);
    // The bar is added after the row backgrounds and before the texts. It is made on the first
    // row, and tpPopupSetCursor shifts it from there.
    p->bar = rowQuad(panel, 1, top, width - 2, ROW_HEIGHT, kBlack);
    cursorColor(p);
    int32_t font = TP_FONT_SMALL, maxW = f.width - 2;
    if (f.title) {
        p->titleText = tpTextBake(font, maxW, ROW_HEIGHT, f.title, -1);
        rowText(panel, p->titleText, 1, width, kTitleText);
    }
    for (int32_t i = 0; i < count; i++) {
        p->itemTexts[i] = tpTextBake(font, maxW, ROW_HEIGHT, f.items[i], -1);
        p->itemQuads[i] = rowText(panel, p->itemTexts[i], top + float(ROW_PITCH * i), width, kBlack);
    }
    std::memcpy(p->enabled, f.enabled, sizeof p->enabled);
    p->initial = TP_NONE;
    // Among equal values the first match wins. Without values or a match, initial stays TP_NONE
    // and the cursor keeps its place from the last opening.
    if (f.valuesGiven) {
        std::memcpy(p->values, f.values, sizeof p->values);
        for (int32_t i = 0; i < count; i++)
            if (f.values[i] == f.current) {
                p->initial = p->cursor = uint8_t(i);
                break;
            }
    }
    // This needs the enabled bytes, the item quads and the bar, so it comes after all of them.
    tpPopupSetCursor(p, p->cursor);
    uiWidgetSetVisible(p->root, 1);
}

}  // namespace

// Only the root is made here; the callbacks are left for the owner to store.
void tpPopupInit(PopupList *p, UiWidget *parent, float depth)
{
    if (!p || !parent)
        return;
    p->root = uiBoxCreate(parent);
    uiWidgetSetDepth(p->root, depth);
    uiWidgetSetVisible(p->root, 0);
}

// Returns 1 even when the fill gave no items; 0 means that there is no fill callback or no root.
int32_t tpPopupOpen(PopupList *p, int32_t owner)
{
    if (!p || !p->fill || !p->root)
        return 0;
    p->owner = owner;
    PopupFill f{};
    p->fill(p->fillContext, owner, &f);
    if (!f.enabledGiven)
        std::memset(f.enabled, 1, sizeof f.enabled);
    build(p, f);
    // The height must follow the same formula as build. The place callback receives the size with
    // a corner at 0, 0 and can use it to keep the popup inside its surroundings.
    float rect[4] = {0, 0, float(f.width), float(ROW_PITCH * p->count + 1 + (f.title ? ROW_PITCH : 0))};
    if (p->place)
        p->place(p->placeContext, owner, rect);
    uiWidgetSetRect(p->root, rect, nullptr);
    p->root->dirty = UI_WIDGET_DIRTY_ALL;
    return 1;
}

void tpPopupClose(PopupList *p)
{
    if (!p)
        return;
    if (p->root) {
        uiWidgetSetVisible(p->root, 0);
        uiWidgetDestroyChildren(p->root);
    }
    // The quads went with the root's children, so their pointers are dropped here, while the baked
    // texts have to be freed one by one. The cursor is kept for the next opening.
    p->panel = nullptr;
    for (int32_t i = 0; i < TP_POPUP_ITEMS; i++) {
        uiBakedTextFree(p->itemTexts[i]);
        p->itemTexts[i] = nullptr;
        p->itemQuads[i] = nullptr;
    }
    uiBakedTextFree(p->titleText);
    p->titleText = nullptr;
    p->bar = nullptr;
    p->count = 0;
}

void tpPopupSetCursor(PopupList *p, int32_t index)
{
    if (!p)
        return;
    p->cursor = uint8_t(index);
    for (int32_t i = 0; i < p->count; i++)
        uiQuadSetColor(p->itemQuads[i], p->enabled[i] ? kBlack : kGrey);
    // An index past the end is allowed: it hides the bar and leaves no row highlighted.
    if (index >= p->count) {
        uiQuadSetVisible(p->bar, 0);
        return;
    }
    uiQuadSetVisible(p->bar, 1);
    // This is an offset from the bar's own rectangle, which already includes the title: row 2
    // gives 42.
    const float origin[4] = {0.0f, float(ROW_PITCH * index), 0.0f, 0.0f};
    uiQuadSetPos(p->bar, origin);
    if (p->enabled[index])
        uiQuadSetColor(p->itemQuads[index], kWhite);
}

// Without a callback the answer is 1 even on a disabled row, so tpPopupInput tests the row itself.
int32_t tpPopupDecide(PopupList *p)
{
    if (!p || !p->decide)
        return 1;
    if (p->count == 0 || (p->cursor < p->count && p->enabled[p->cursor]))
        return p->decide(p->decideContext, p->owner, p->cursor < p->count ? p->values[p->cursor] : 0);
    return 0;
}

int32_t tpPopupInput(PopupList *p, int32_t port)
{
    if (!p || p->count == 0)
        return TP_RES_NONE;
    cursorColor(p);
    uint32_t w = tpInputPressed(port), r = tpInputRepeat(port);
    if (tpDecided(w)) {
        int32_t verdict = tpPopupDecide(p);
        // Read after the callback has run, so a decide callback must leave the popup open for its
        // verdict of 1 or 2 to count.
        bool enabled = p->cursor < p->count && p->enabled[p->cursor];
        if (enabled && (verdict == 1 || verdict == 2)) {
            tpCue(TP_CUE_DECIDE);
            return verdict == 1 ? TP_RES_DECIDE : TP_RES_POPUP_B;
        }
        tpCue(TP_CUE_REFUSE);
        return TP_RES_REFUSED;
    }
    if (tpBacked(w)) {
        tpCue(TP_CUE_CANCEL);
        // The first press returns the cursor to the initial item and a second one leaves; with no
        // initial item the first press leaves at once.
        if (p->initial == TP_NONE || p->cursor == p->initial)
            return TP_RES_BACK;
        tpPopupSetCursor(p, p->initial);
        return TP_RES_MOVED;
    }
    if (r == TP_BTN_UP || r == TP_BTN_DOWN) {
        int32_t c = p->cursor < p->count ? p->cursor : 0;
        // Adding the count keeps the operand from going negative: with three rows, up from row 0
        // gives (3 + 0 - 1) % 3 = 2. Disabled rows are not skipped.
        c = r == TP_BTN_UP ? (p->count + c - 1) % p->count : (c + 1) % p->count;
        tpPopupSetCursor(p, c);
        tpCue(TP_CUE_MOVE);
        return TP_RES_MOVED;
    }
    return TP_RES_NONE;
}
