// The strategy-key panel: the thirteen strategies, one row each, with the
// picture of every strategy button that triggers it in a 38-pixel column
// beside the name.  The user picks a button's picture up from its row,
// carries it along with the cursor and puts it down on another row; the
// screen then gives that button the row's strategy.
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// Keeps the strategy rows on screen and lets one button's picture travel between them, without
// writing to the work record itself. Create builds the frame, the cursor and the baked names; Load
// then copies the button assignments out of the record and builds the pictures. Input moves the
// cursor and picks a button up, and answers TP_RES_DECIDE while picked and cursor still hold that
// button and its new row. The helpers share those two fields and the quad pointers, which Load
// renews and Destroy clears.
enum : int32_t {
    PANEL_W = 163,
    PANEL_H = 252,
    GROUP_TEXT = 3,
    PICK_NONE = TP_NONE,
};
constexpr uint32_t MSG_TITLE = 0x3f000d;
constexpr float COLUMN_W = 38;
const float kLocal[4] = {0, 0, PANEL_W, PANEL_H};
const uint8_t kCursorRow[4] = {240, 192, 32, 255};
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kGrey[4] = {128, 128, 128, 255};

// Offsets of a button's picture in its row's column: [mode][small][button].
const int8_t kPictureAt[2][2][TP_STRAT_BUTTONS][2] = {
    {{{0, 1}, {0, 1}, {0, 1}, {0, 1}}, {{28, 1}, {19, 1}, {1, 1}, {10, 1}}},
    {{{0, 1}, {0, 1}, {0, 1}, {0, 1}}, {{1, 1}, {19, 1}, {1, 9}, {19, 9}}},
};

// The picture column of a row: at the right for side 0, the left for side 1.
void columnOf(const StrategyKeyPanel *k, int32_t row, float out[4])
{
    // With side 0 the column is the last 38 units of the row: a row at x 0 and 163 wide gets its
    // column at x 125.
    tpRectRow(kLocal, row, out);
    if (k->side == 0)
        out[0] += out[2] - COLUMN_W;
    out[2] = COLUMN_W;
}

UiQuad *picture(UiWidget *panel, const StrategyKeyPanel *k, int32_t button, int32_t small, int32_t row)
{
    int16_t uv[4];
    tpButtonIconUv(uv, k->switchMode, small, button, k->shoulder);
    float col[4];
    columnOf(k, row, col);
    const int8_t *at = kPictureAt[k->switchMode & 1][small][button];
    UiQuad *q = uiPanelAddQuad(panel);
    if (!q)
        return nullptr;
    // The picture's width and height on the sheet, uv[2] and uv[3], serve as its size on screen
    // too, so it is drawn unscaled.
    uiQuadSetRect(q, col[0] + at[0], col[1] + at[1], uv[2], uv[3]);
    uiQuadSetTexture(q, uiTexFind(TP_TEX_SHEET));
    uiQuadSetUvRect(q, uv[0], uv[1], uv[2], uv[3]);
    uiQuadSetColor(q, kWhite);
    return q;
}

void picturesRemove(StrategyKeyPanel *k)
{
    // Destroying the box's children takes the icon panel and its quads with it, so each pointer to
    // them is cleared here; pickedPlace relies on a null pickedQuad to know that it has to make a
    // new one.
    uiWidgetDestroyChildren(k->iconBox);
    k->iconPanel = nullptr;
    k->pickedQuad = nullptr;
    for (UiQuad *&q : k->buttonQuads)
        q = nullptr;
}

void colours(StrategyKeyPanel *k)
{
    // The cursor row's colour wins; of the other rows, those held by at least one button are white
    // and the rest grey.
    for (int32_t row = 0; row < TP_STRATEGIES; row++) {
        bool held = false;
        for (uint8_t b : k->buttons)
            held = held || b == row;
        uiQuadSetColor(k->nameQuads[row], row == k->cursor ? kCursorRow : held ? kWhite : kGrey);
    }
}

void cursorPlace(StrategyKeyPanel *k)
{
    float r[4];
    tpRectRow(kLocal, k->cursor, r);
    uiQuadSetRect(k->cursorQuad, r[0], r[1], r[2], r[3]);
}

void buttonsColour(StrategyKeyPanel *k, const uint8_t rgba[4])
{
    for (UiQuad *q : k->buttonQuads)
        uiQuadSetColor(q, rgba);
}

// The picked button's large picture at the cursor row (one quad, kept
// hidden between picks).
void pickedPlace(StrategyKeyPanel *k)
{
    if (k->picked == PICK_NONE || !k->iconPanel)
        return;
    if (!k->pickedQuad)
        k->pickedQuad = picture(k->iconPanel, k, k->picked, 0, k->cursor);
    int16_t uv[4];
    tpButtonIconUv(uv, k->switchMode, 0, k->picked, k->shoulder);
    float col[4];
    columnOf(k, k->cursor, col);
    const int8_t *at = kPictureAt[k->switchMode & 1][0][k->picked & 3];
    uiQuadSetRect(k->pickedQuad, col[0] + at[0], col[1] + at[1], uv[2], uv[3]);
    uiQuadSetUvRect(k->pickedQuad, uv[0], uv[1], uv[2], uv[3]);
    uiQuadSetColor(k->pickedQuad, kWhite);
    uiQuadSetVisible(k->pickedQuad, 1);
}

}  // namespace

void tpStratKeyPanelCreate(StrategyKeyPanel *k, const int16_t pos[2], int32_t side, float depth)
{
    if (!k || !pos)
        return;
    // Destroy reads root and the name texts, so the structure must be zeroed or come from an
    // earlier Create.
    tpStratKeyPanelDestroy(k);
    k->x = k->targetX = pos[0];
    k->y = k->targetY = pos[1];
    k->side = uint8_t(side & 1);
    k->depth = depth;
    // The clearing in Destroy leaves 0 here, which is a button's index, so "nothing picked" has to
    // be set explicitly.
    k->picked = PICK_NONE;
    UiWidget *box = tpStratFrameOpen(&k->root, k->x, k->y, k->side, depth, MSG_TITLE, &k->cursorPanel);
    if (!box)
        return;
    k->box = box;
    k->cursorQuad = tpQuad(k->cursorPanel, 0, 0, 0, 0, kGrey);
    cursorPlace(k);
    tpCursorPulse(k->cursorQuad);
    k->namePanel = tpPanelIn(tpBoxAt(box, 0, 0, PANEL_W, PANEL_H, depth), GROUP_TEXT, depth);
    for (int32_t row = 0; row < TP_STRATEGIES; row++) {
        float r[4];
        tpRectRow(kLocal, row, r);
        r[2] -= COLUMN_W;
        if (k->side)
            r[0] += COLUMN_W;
        // The text is baked to the row's width less the picture column, then aligned towards that
        // column: right for side 0, left for side 1.
        k->nameTexts[row] = tpTextBake(TP_FONT_SMALL, int32_t(r[2]), int32_t(r[3]), tpMsgStrategyName(row), -1);
        k->nameQuads[row] = tpDrawBakedText(k->namePanel, k->nameTexts[row], r, k->side ? 0 : 2, 1, nullptr);
    }
    k->iconBox = tpBoxAt(box, 0, 0, PANEL_W, PANEL_H, depth);
    colours(k);
}

void tpStratKeyPanelLoad(StrategyKeyPanel *k, const TeamPlanWork *work)
{
    if (!k || !k->iconBox)
        return;
    picturesRemove(k);
    if (!work)
        return;
    const TeamPlanBody &b = work->match.body;
    // The remainder keeps the value usable as a row index: with thirteen strategies, 14 becomes
    // row 1.
    for (int32_t i = 0; i < TP_STRAT_BUTTONS; i++)
        k->buttons[i] = uint8_t(b.buttons[i] % TP_STRATEGIES);
    k->switchMode = uint8_t(b.slotSwitchMode ? 1 : 0);
    k->shoulder = work->controlScheme;
    k->iconPanel = tpPanelIn(k->iconBox, GROUP_TEXT, k->depth);
    for (int32_t i = 0; i < TP_STRAT_BUTTONS; i++) {
        // The count includes the button itself, so 1 means it has the row alone and gets the large
        // picture. With buttons {4, 4, 7, 2}, buttons 0 and 1 get small pictures side by side in
        // row 4 and the other two large ones.
        int32_t holders = 0;
        for (uint8_t s : k->buttons)
            holders += s == k->buttons[i];
        k->buttonQuads[i] = picture(k->iconPanel, k, i, holders > 1 ? 1 : 0, k->buttons[i]);
    }
    // New pictures start out white, so a reload during a pick has to grey them again before the
    // carried picture is put back.
    if (k->picked != PICK_NONE)
        buttonsColour(k, kGrey);
    pickedPlace(k);
    colours(k);
}

void tpStratKeyPanelSetTarget(StrategyKeyPanel *k, const int16_t pos[2])
{
    if (k && pos) {
        k->targetX = pos[0];
        k->targetY = pos[1];
    }
}

int32_t tpStratKeyPanelInput(StrategyKeyPanel *k, int32_t port)
{
    if (!k || !k->root)
        return TP_RES_NONE;
    // While the frame glides to its target, no button press is read.
    if (tpStratFrameGlide(k->root, k->cursorQuad, &k->x, &k->y, k->targetX, k->targetY))
        return TP_RES_NONE;
    uint32_t w = tpInputPressed(port);
    if (tpDecided(w)) {
        if (k->picked != PICK_NONE) {
            tpCue(TP_CUE_DECIDE);
            return TP_RES_DECIDE;
        }
        // The lowest button index wins when several share the row. If no button holds it, the loop
        // ends without a return and the direction input below is still handled.
        for (int32_t i = 0; i < TP_STRAT_BUTTONS; i++)
            if (k->buttons[i] == k->cursor) {
                k->picked = uint8_t(i);
                pickedPlace(k);
                buttonsColour(k, kGrey);
                tpCue(TP_CUE_DECIDE);
                return TP_RES_NONE;
            }
    } else if (tpBacked(w)) {
        tpCue(TP_CUE_CANCEL);
        if (k->picked == PICK_NONE)
            return TP_RES_BACK;
        tpStratKeyPanelDrop(k);
        buttonsColour(k, kWhite);
        return TP_RES_NONE;
    }
    uint32_t r = tpInputRepeat(port);
    // An exact comparison, so up or down combined with another bit does not move the cursor.
    if (r != TP_BTN_UP && r != TP_BTN_DOWN)
        return TP_RES_NONE;
    // Adding 12 modulo 13 is one step back: 0 goes to 12 and 5 to 4. Down wraps from 12 to 0.
    k->cursor = uint8_t(r == TP_BTN_UP ? (k->cursor + 12) % TP_STRATEGIES : (k->cursor + 1) % TP_STRATEGIES);
    pickedPlace(k);
    cursorPlace(k);
    colours(k);
    tpCue(TP_CUE_MOVE);
    return TP_RES_MOVED;
}

void tpStratKeyPanelDrop(StrategyKeyPanel *k)
{
    if (!k)
        return;
    // The quad is only hidden, so the next pick can use it again. The other pictures stay grey
    // until the caller recolours them or reloads.
    uiQuadSetVisible(k->pickedQuad, 0);
    k->picked = PICK_NONE;
}

void tpStratKeyPanelDestroy(StrategyKeyPanel *k)
{
    if (!k)
        return;
    // The widgets go before the baked texts because the name quads use the texts' textures.
    tpRootDestroy(&k->root);
    for (UiBakedText *&t : k->nameTexts) {
        uiBakedTextFree(t);
        t = nullptr;
    }
    std::memset(static_cast<void *>(k), 0, sizeof *k);
}
