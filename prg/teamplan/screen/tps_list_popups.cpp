// The squad list's explanations: the hint strip that slides in above the
// list, and the small box beside the cursor row that names a planned
// substitution's partner, tells why a player cannot play or is close to a
// suspension, or details a player's instructions (run directions,
// per-player setting, marking).
#include <cstdio>
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// Draws the hint strip and the pop-up box from the list's snapshot and throws their contents away
// again when they change. tpListPopupUpdate is the centre of the pop-up: it closes what is shown,
// then uses popupKind and the member at the cursor to pick the partner, status or details box.
// Those three open the shared box through boxOpen, which must come before any label or picture
// because they draw into popupBox. The box widget is kept between uses, while the hint's baked
// text is owned here and freed on hiding.
enum : int32_t {
    BOX_W = 152,
    HINT_W = 153,
    HINT_H = 24,
    PARTNER_H = 43,
    STATUS_H = 22,
    DETAILS_KEEPER_H = 43,
    DETAILS_H = 85,
    DETAILS_MARKED_H = 106,
    NAME_W = 116,
    MARK_LINE_CHARS = 50,
    STATUS_INJURED = 13,
    STATUS_CARDS = 14,
    STATUS_WARNED = 15,
    GROUP_PLAIN = 0,
    GROUP_TEXTURED_COLOURED = 3,
};
constexpr float LINE_H = 21;
constexpr uint32_t MSG_PARTNER = 0x3f0009, MSG_DIRECTIONS = 0x3f001f, MSG_SETTING = 0x3f0020;
constexpr uint32_t MSG_MARKING = 0x3c0021, MSG_CANNOT = 0x3f001e, MSG_SUSPENDED = 0x3f000f, MSG_INJURED = 0x3f0010;
const uint8_t kBlack[4] = {0, 0, 0, 255};
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kLight[4] = {205, 205, 205, 255};
const uint8_t kGrey[4] = {128, 128, 128, 255};
const uint8_t kSide[2][4] = {{94, 125, 161, 255}, {188, 100, 102, 255}};
const uint8_t kHintRim[4] = {75, 75, 75, 255};
const uint8_t kHintTop[4] = {20, 92, 112, 255}, kHintBottom[4] = {16, 64, 80, 255};
const int16_t kArrowU[8] = {471, 455, 375, 391, 407, 423, 439, 487};

// Gives TP_NONE without a snapshot or for a row outside the squad, so callers compare the result
// with TP_SQUAD before using it as an index.
uint8_t memberAt(const SquadList *l, int32_t row)
{
    return l->snap && row >= 0 && row < TP_SQUAD ? l->snap->lineup[row] : uint8_t(TP_NONE);
}

// A new pop-up box of the given height beside the cursor row, with its
// plain and picture panels.
UiWidget *boxOpen(SquadList *l, float h, UiWidget **plain, UiWidget **pics)
{
    // Empties the box first, or the new panels would be added on top of the previous contents.
    tpListPopupClose(l);
    float r[4] = {0, 0, BOX_W, h};
    tpListPopupRect(r, l);
    if (!l->popupBox)
        l->popupBox = tpBoxAt(l->inner, r[0], r[1], BOX_W, h, l->depth);
    // Set on each opening because the reused box changes height, from 22 for a status to 106 for a
    // marking with a target.
    uiWidgetSetRect(l->popupBox, r, nullptr);
    l->popupBox->dirty = UI_WIDGET_DIRTY_ALL;
    uiWidgetSetVisible(l->popupBox, 1);
    *plain = tpPanelIn(l->popupBox, GROUP_PLAIN, l->depth);
    *pics = tpPanelIn(l->popupBox, GROUP_TEXTURED_COLOURED, l->depth);
    // The black ground also makes the lines: cells of height 20 at y 1 and y 22 in a box 43 high
    // leave black at y 0, 21 and 42.
    tpQuad(*plain, 0, 0, BOX_W, h, kBlack);
    return l->popupBox;
}

// The texture area has the same size as the quad, so the picture is drawn without scaling.
UiQuad *sheetQuad(UiWidget *panel, UiTexRef *tex, float x, float y, float w, float h, int16_t u, int16_t v)
{
    UiQuad *q = uiPanelAddQuad(panel);
    if (!q)
        return nullptr;
    uiQuadSetRect(q, x, y, w, h);
    uiQuadSetTexture(q, tex);
    uiQuadSetUvRect(q, u, v, int16_t(w), int16_t(h));
    return q;
}

// Draws into popupBox, so boxOpen has to have run before.
void label(SquadList *l, float x, float y, float w, float h, const char *text, int32_t alignH, const uint8_t c[4])
{
    const float r[4] = {x, y, w, h};
    tpLabelAt(l->popupBox, TP_FONT_SMALL, r, text, alignH, 1, c);
}

// The name picture of a member, at most NAME_W wide.
void namePicture(UiWidget *pics, const UiBakedText *name, float x, float y)
{
    if (!name)
        return;
    const float r[4] = {x, y, NAME_W, 16};
    uiQuadSetColor(tpDrawBakedText(pics, name, r, 0, 1, nullptr), kWhite);
}

// The first planned substitution pair the member belongs to: the other
// member of it, or none.
uint8_t partnerOf(const ListSnapshot *s, uint8_t si)
{
    // The second bound keeps the index below TP_SUBS even if subCount is larger.
    for (int32_t k = 0; k < s->subCount && k < TP_SUBS; k++) {
        if (s->subs[k][0] == si)
            return s->subs[k][1];
        if (s->subs[k][1] == si)
            return s->subs[k][0];
    }
    return TP_NONE;
}

// The status to explain: suspended, injured, close to a suspension.
int32_t statusOf(const ListSnapshot *s, uint8_t si)
{
    // Icons 10 and 11 stand as they are, and a memberValueA of 0 switches the card test off. With
    // memberValueA 3, a cardIcon of 3 gives STATUS_CARDS, even over an injury; a cardIcon of 2
    // gives STATUS_WARNED if memberValueC is set, otherwise the icon is returned unchanged.
    int32_t b = s->statusIcon[si];
    if (s->memberValueA[si] != 0 && b != 10 && b != 11) {
        if (s->cardIcon[si] >= s->memberValueA[si])
            b = STATUS_CARDS;
        else if (s->memberValueC[si])
            b = STATUS_WARNED;
    }
    return b;
}

bool statusWanted(const ListSnapshot *s, uint8_t si)
{
    int32_t icon = s->statusIcon[si];
    // An available member gets no box unless the icon is 10, and more than one yellow card or a
    // sending-off rules it out whatever the icon.
    if ((s->available[si] && icon != 10) || s->yellowCards[si] > 1 || s->sentOff[si])
        return false;
    bool cards = s->memberValueA[si] != 0 && (s->cardIcon[si] >= s->memberValueA[si] || s->memberValueC[si]);
    return cards || icon == 10 || icon == 11 || icon == STATUS_INJURED;
}

// "kind(pair)" cut to at most 50 bytes on a character boundary.
void markingLine(char out[MARK_LINE_CHARS + 1], int32_t kind)
{
    const char *text = tpMsgSettingText(kind);
    // Kinds 0 and 1 have no pair text; kind 2 is the first that does and takes pair 0.
    const char *pair = kind >= 2 ? tpMsgPairText(kind - 2) : nullptr;
    if (pair)
        std::snprintf(out, MARK_LINE_CHARS + 1, "%s(%s)", text ? text : "", pair);
    else
        std::snprintf(out, MARK_LINE_CHARS + 1, "%s", text ? text : "");
    size_t n = std::strlen(out);
    // A length of exactly 50 may be a cut or a perfect fit, so the last character is examined to
    // tell which.
    if (n == MARK_LINE_CHARS) {
        // A cut inside a character drops the character.
        size_t start = n;
        // Steps back over UTF-8 continuation bytes, leaving start just after the lead byte of the
        // last character.
        while (start > 0 && (uint8_t(out[start - 1]) & 0xC0) == 0x80)
            start--;
        if (start > 0) {
            uint8_t lead = uint8_t(out[start - 1]);
            size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            // A three-byte character starting at index 48 has only 2 of its bytes within the 50,
            // so the string ends at 48 instead; starting at 47 it is whole and stays.
            if (n - (start - 1) < need)
                out[start - 1] = 0;
        }
    }
}

}  // namespace

void tpListHintShow(SquadList *l, const char *text)
{
    if (!l || !l->hintBox)
        return;
    // Frees the previous baked text before hintText is overwritten below, and resets hintShown,
    // which is why that is set last.
    tpListHintHide(l);
    UiWidget *plain = tpPanelIn(l->hintBox, GROUP_PLAIN, l->depth);
    tpQuad(plain, 0, 0, HINT_W, HINT_H, kHintRim);
    UiQuad *inner = tpQuad(plain, 2, 2, 149, 20, kHintTop);
    // Giving two of the four corners another colour turns the fill into a gradient.
    uiQuadSetVertexColor(inner, 2, kHintBottom);
    uiQuadSetVertexColor(inner, 3, kHintBottom);
    l->hintText = tpTextBake(TP_FONT_SMALL, 149, HINT_H, text ? text : "", -1);
    const float r[4] = {3, 4, 147, 16};
    uiQuadSetColor(tpDrawBakedText(tpPanelIn(l->hintBox, GROUP_TEXTURED_COLOURED, l->depth), l->hintText, r, 1, 0,
                                   nullptr),
                   kWhite);
    // The strip starts one row higher than its resting place; only the starting position is set
    // here.
    l->hintOffset = -TP_LIST_ROW;
    const float at[4] = {0, float(l->hintOffset), HINT_W, HINT_H};
    uiWidgetSetRect(l->hintBox, at, nullptr);
    l->hintBox->dirty = UI_WIDGET_DIRTY_ALL;
    uiWidgetSetVisible(l->hintBox, 1);
    l->hintShown = 1;
}

void tpListHintHide(SquadList *l)
{
    if (!l)
        return;
    l->hintOffset = 0;
    l->hintShown = 0;
    if (l->hintBox) {
        // The widgets go first, because a quad among them draws the baked text that is freed
        // afterwards.
        uiWidgetDestroyChildren(l->hintBox);
        uiWidgetSetVisible(l->hintBox, 0);
    }
    uiBakedTextFree(l->hintText);
    // Cleared so that hiding twice does not free the same text twice.
    l->hintText = nullptr;
}

void tpListSetPopupKind(SquadList *l, int32_t kind)
{
    if (!l)
        return;
    // Stored before the update, which chooses the box by it.
    l->popupKind = uint8_t(kind);
    tpListPopupClose(l);
    tpListPopupUpdate(l);
}

void tpListPopupClose(SquadList *l)
{
    if (!l)
        return;
    // The box stays with the list; only what it shows goes.
    if (l->popupBox) {
        uiWidgetDestroyChildren(l->popupBox);
        uiWidgetSetVisible(l->popupBox, 0);
    }
}

// Returns 1 only for kind 2 with a cursor and a snapshot; kind 1 may open a box and still returns
// 0. The box and the icon are both hidden first, so an early return leaves nothing stale on
// screen.
int32_t tpListPopupUpdate(SquadList *l)
{
    if (!l)
        return 0;
    tpListPopupClose(l);
    uiSpriteSetVisible(l->popupIcon, 0);
    if (!l->cursorShown || !l->snap)
        return 0;
    uint8_t si = memberAt(l, l->cursor);
    if (l->popupKind == 1 && si < TP_SQUAD) {
        uint8_t partner = partnerOf(l->snap, si);
        // A planned substitution takes precedence, so the status of such a member is not
        // explained.
        if (partner != TP_NONE)
            tpListPopupPartner(l, partner);
        else if (statusWanted(l->snap, si))
            tpListPopupStatus(l);
        return 0;
    }
    if (l->popupKind != 2)
        return 0;
    // The icon shows even while detailsToggle is off; the toggle decides only about the box.
    uiSpriteSetVisible(l->popupIcon, 1);
    if (l->detailsToggle)
        tpListPopupDetails(l);
    return 1;
}

void tpListPopupPartner(SquadList *l, int32_t member)
{
    if (!l || !l->snap || member < 0 || member >= TP_SQUAD)
        return;
    UiWidget *plain, *pics;
    boxOpen(l, PARTNER_H, &plain, &pics);
    tpQuad(plain, 1, 1, 150, 20, kSide[l->side & 1]);
    label(l, 1, 1, 150, 20, tpMsgText(MSG_PARTNER), 1, kWhite);
    tpQuad(plain, 1, 22, 150, 20, kLight);
    tpQuad(plain, 3, 24, NAME_W, 16, kBlack);
    namePicture(pics, l->snap->names[member], 3, 24);
    char number[8];
    uint8_t n = l->snap->shirtNumber[member];
    // Numbers outside 1 to 99 show as "--"; that format has no conversion, so the extra argument
    // is ignored.
    std::snprintf(number, sizeof number, n >= 1 && n <= 99 ? "%d" : "--", n);
    label(l, 121, 24, 28, 16, number, 1, kBlack);
}

void tpListPopupStatus(SquadList *l)
{
    // Takes the member from the cursor, not from the caller, so the cursor must already be on the
    // right row.
    uint8_t si = l ? memberAt(l, l->cursor) : uint8_t(TP_NONE);
    if (si >= TP_SQUAD)
        return;
    const ListSnapshot *s = l->snap;
    int32_t b = statusOf(s, si);
    // Returns before boxOpen, so a member with nothing to explain leaves no empty box.
    if (b != STATUS_INJURED && b != STATUS_CARDS && b != STATUS_WARNED && s->memberValueE[si] == 0)
        return;
    UiWidget *plain, *pics;
    boxOpen(l, STATUS_H, &plain, &pics);
    bool side1 = l->side & 1;
    // The two sides mirror each other: the icon cell covers x 1 to 21 with the bar from 23 to 150,
    // or the bar covers 1 to 128 with the cell from 130 to 150.
    float cellX = side1 ? 130 : 1, barX = side1 ? 1 : 23;
    tpQuad(plain, cellX, 1, 21, 20, kSide[l->side & 1]);
    int16_t uv[2];
    tpListStatusUv(b, side1, uv);
    sheetQuad(pics, uiTexFind(TP_TEX_SHEET), cellX + 3, 3, 15, 15, uv[0], uv[1]);
    tpQuad(plain, barX, 1, 128, 20, kLight);
    char text[64];
    // Only these two icons print memberValueE as a number in the text.
    if (b == 10 || b == 11) {
        const char *format = tpMsgText(MSG_SUSPENDED);
        std::snprintf(text, sizeof text, format ? format : "%d", s->memberValueE[si]);
    } else {
        const char *t = tpMsgText(b == STATUS_INJURED ? MSG_INJURED : MSG_CANNOT);
        std::snprintf(text, sizeof text, "%s", t ? t : "");
    }
    label(l, barX + 1, 1, 126, 20, text, 0, kBlack);
}

void tpListPopupDetails(SquadList *l)
{
    if (!l || !l->snap)
        return;
    int32_t row = l->cursor;
    if (row < 0 || row >= TP_ELEVEN)
        return;
    const ListSnapshot *s = l->snap;
    int32_t kind = s->markKind[row];
    // The height follows the lines drawn below, 21 each: 22 + 21 = 43 for row 0, two more lines
    // make 85, and the marked player's line makes 106.
    float h = row == 0 ? DETAILS_KEEPER_H : kind < 2 ? DETAILS_H : DETAILS_MARKED_H;
    UiWidget *plain, *pics;
    boxOpen(l, h, &plain, &pics);
    tpQuad(plain, 1, 1, 80, 20, kSide[l->side & 1]);
    label(l, 1, 1, 80, 20, tpMsgText(MSG_DIRECTIONS), 1, kWhite);
    tpQuad(plain, 82, 1, 35, 20, kLight);
    tpQuad(plain, 118, 1, 33, 20, kLight);
    // The first two run directions set, grey, centred in their cells.
    const float cells[2][2] = {{82 + 10, 3}, {118 + 9, 3}};
    UiTexRef *sheet = uiTexFind(TP_TEX_SHEET);
    int32_t shown = 0;
    // Entry 0 is not looked at, and directions after the second one set are left out because there
    // are two cells.
    for (int32_t c = 1; c < 9 && shown < 2; c++) {
        if (!s->instr[row][c])
            continue;
        // Mirrored turns the arrow half way round: c 1 gives 4 instead of 0, and c 5 gives 0
        // instead of 4.
        int32_t dir = s->mirrored ? (c + 3) % 8 : c - 1;
        uiQuadSetColor(sheetQuad(pics, sheet, cells[shown][0], cells[shown][1], 15, 15, kArrowU[dir], 240), kGrey);
        shown++;
    }
    float y = 22;
    char line[96];
    // A missing text becomes an empty string, since a null must not reach %s.
    std::snprintf(line, sizeof line, "%s: %s", tpMsgText(MSG_SETTING) ? tpMsgText(MSG_SETTING) : "",
                  tpMsgTripleText(s->setting[row] % 3) ? tpMsgTripleText(s->setting[row] % 3) : "");
    label(l, 3, y, BOX_W - 6, 20, line, 0, kWhite);
    if (row == 0)
        return;
    y += LINE_H;
    label(l, 3, y, BOX_W - 6, 20, tpMsgText(MSG_MARKING), 0, kWhite);
    y += LINE_H;
    char mark[MARK_LINE_CHARS + 1];
    markingLine(mark, kind);
    label(l, 3, y, BOX_W - 6, 20, mark, 0, kWhite);
    // The height was chosen by kind alone, so without the other side the last line stays black.
    if (kind < 2 || !l->other)
        return;
    y += LINE_H;
    uint8_t target = s->markTarget[row];
    // Read straight from the other side's work, not from a snapshot, so that object has to stay
    // alive while the list points to it.
    const TeamPlanWork *o = l->other;
    uint8_t osi = target < TP_ELEVEN ? o->match.body.lineup[target] : uint8_t(TP_NONE);
    if (osi < TP_SQUAD)
        namePicture(pics, static_cast<const UiBakedText *>(o->nameTextures[osi]), 3, y + 2);
    if (target < TP_ELEVEN) {
        int16_t uv[4];
        // The icon's texture position comes back in uv[0] and uv[1] and its size in uv[2] and
        // uv[3], hence the swapped order in the next call.
        tpPositionIconUv(uv, o->match.body.slots[0].posCode[target]);
        sheetQuad(pics, uiTexFind(TP_TEX_POSITION), 121, y + 3, uv[2], uv[3], uv[0], uv[1]);
    }
}
