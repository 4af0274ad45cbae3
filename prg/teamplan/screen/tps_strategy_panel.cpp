// The strategy-settings panel: a 163 x 252 box of thirteen rows editing the
// team-level settings of the side's active strategy slot.  Seven rows take
// left and right: the attack setting, the key-player mode, the key player
// (one of the eleven whose role lets him lead), and the four grades.  The
// panel keeps its own copy of the values; the screen stores them when the
// user decides.
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

enum : int32_t {
    PANEL_W = 163,
    PANEL_H = 252,
    GROUP_TEXT = 3,
    ROW_ATTACK = 0,
    ROW_KEY_MODE = 1,
    ROW_KEY_PLAYER = 2,
    ROW_GRADE0 = 3,
    DISPLAY_KEY_CAPTION = 4,
    DISPLAY_GRADE0 = 7,
    KEY_NONE = TP_NONE,
    ROLE_KEY_LAST = 7,        // role codes 1-7 may lead the side
};
constexpr uint32_t MSG_TITLE = 0x3c0016, MSG_KEY_CAPTION = 0x3d0004;
// Pairs of display row and message: these captions stand in rows 0, 2 and 6, above the values they
// name.
const uint32_t kCaptionMsg[3][2] = {{0, 0x3c0013}, {2, 0x3c0014}, {6, 0x3c0015}};
const uint32_t kAttackMsg[4] = {0x3d0022, 0x3d0001, 0x3d0002, 0x3d0003};
const uint32_t kKeyModeMsg[3] = {0x3d0002, 0x3d0004, 0x3d0005};
// Maps a cursor row to its display row. Cursor row 2, the key player, is display row 5, and the
// grades in cursor rows 3-6 are display rows 7-10.
const uint8_t kDisplayRows[TP_STRAT_ROWS] = {1, 3, 5, 7, 8, 9, 10};
const uint8_t kCaption[4] = {240, 192, 32, 255};
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kGrey[4] = {128, 128, 128, 255};
const uint8_t kIconGrey[4] = {128, 128, 128, 64};

const float kLocal[4] = {0, 0, PANEL_W, PANEL_H};

// The position must be 0-10, as it indexes roles directly. Role code 0 may not lead.
bool canLead(const StrategySettingsPanel *s, int32_t pos) { return s->roles[pos] >= 1 && s->roles[pos] <= ROLE_KEY_LAST; }

// The next position from `from` (step +1 or -1, modulo 11) that may lead;
// `from` itself when the walk comes back to it.
int32_t keyWalk(const StrategySettingsPanel *s, int32_t from, int32_t step)
{
    // Ten steps visit every other position once and never test the starting one, so a caller that
    // doubts the start must check it itself.
    for (int32_t k = 1; k < TP_ELEVEN; k++) {
        // The second modulo brings a negative remainder back into range: from 0 with step -1 the
        // first gives -1, and adding 11 gives 10.
        int32_t p = ((from + step * k) % TP_ELEVEN + TP_ELEVEN) % TP_ELEVEN;
        if (canLead(s, p))
            return p;
    }
    return from;
}

// Starting at the stored key player, the first position that may lead;
// none when no position may, and then a key-player mode of 1 falls to 0.
void keyValidate(StrategySettingsPanel *s)
{
    // A stored 255, or any other value past 10, starts the search at position 0.
    int32_t start = s->keyPlayer < TP_ELEVEN ? s->keyPlayer : 0;
    if (canLead(s, start)) {
        s->keyPlayer = uint8_t(start);
        return;
    }
    // The start has already failed, so getting it back means that none of the eleven may lead.
    int32_t p = keyWalk(s, start, 1);
    if (p != start) {
        s->keyPlayer = uint8_t(p);
        return;
    }
    s->keyPlayer = KEY_NONE;
    // Mode 1 needs a player, while mode 2 is kept without one.
    if (s->keyMode == 1)
        s->keyMode = 0;
}

// Clearing each slot keeps a later call from freeing the same text twice.
void textsFree(UiBakedText **texts)
{
    for (int32_t i = 0; i < TP_STRAT_DISPLAY_ROWS; i++) {
        uiBakedTextFree(texts[i]);
        texts[i] = nullptr;
    }
}

// The baked text is left in the caller's slot, which textsFree later releases. A slot must be
// freed before it is baked into again, or the old text is lost. A null text is baked as an empty
// one.
UiQuad *bakedQuad(UiWidget *panel, UiBakedText **slot, const char *text, const float r[4], int32_t alignH,
                  const uint8_t rgba[4])
{
    *slot = tpTextBake(TP_FONT_SMALL, PANEL_W, PANEL_H, text ? text : "", -1);
    UiQuad *q = tpDrawBakedText(panel, *slot, r, alignH, 1, nullptr);
    uiQuadSetColor(q, rgba);
    return q;
}

void captionsDraw(StrategySettingsPanel *s)
{
    UiWidget *panel = tpPanelIn(s->captions, GROUP_TEXT, s->depth);
    float r[4];
    for (const uint32_t *c : kCaptionMsg) {
        tpRectRowText(kLocal, int32_t(c[0]), 1, r);
        bakedQuad(panel, &s->captionTexts[c[0]], tpMsgText(c[1]), r, 0, kCaption);
    }
    tpRectRowText(kLocal, DISPLAY_KEY_CAPTION, 1, r);
    // This quad is kept because tpStratPanelRefresh greys or whitens the caption together with its
    // value.
    s->keyCaption = bakedQuad(panel, &s->captionTexts[DISPLAY_KEY_CAPTION], tpMsgText(MSG_KEY_CAPTION), r, 0,
                              kCaption);
    for (int32_t g = 0; g < TP_GRADES; g++) {
        tpRectRowText(kLocal, DISPLAY_GRADE0 + g, 1, r);
        bakedQuad(panel, &s->captionTexts[DISPLAY_GRADE0 + g], tpMsgGradeCaption(g), r, 0, kWhite);
    }
}

bool keyRowOn(const StrategySettingsPanel *s)
{
    // The key player can be edited only in mode 1. In modes 0 and 2 he is still remembered, but
    // his row is greyed and the cursor passes it.
    return s->keyMode == 1 && s->keyPlayer != KEY_NONE && !s->keyBlocked;
}

void iconsPlace(StrategySettingsPanel *s)
{
    // The arrows are placed from the panel's own x and y rather than through its root widget, so
    // they must be placed again after each glide step.
    float r[4];
    tpStratFrameRect(s->x, s->y, r);
    for (int32_t d = 0; d < TP_STRAT_DISPLAY_ROWS; d++)
        for (int32_t k = 0; k < 2; k++)
            tpRowIconPlace(s->icons[d][k], r, d, k, s->iconCell[d], 0);
}

void iconsCreate(StrategySettingsPanel *s)
{
    float r[4];
    tpStratFrameRect(s->x, s->y, r);
    // Only the seven editable rows get arrows. The icon pointers of the other display rows stay
    // null.
    for (int32_t row = 0; row < TP_STRAT_ROWS; row++) {
        int32_t d = s->displayRow[row];
        for (int32_t k = 0; k < 2; k++) {
            UiSprite *icon = tpRowIconCreate(r, d, k, s->iconCell[d], 0);
            uiSpriteSetDepth(icon, s->depth);
            s->icons[d][k] = icon;
        }
    }
}

void iconsColour(StrategySettingsPanel *s, int32_t row, bool on)
{
    // The row is a cursor row, translated here to the display row that indexes the icons.
    for (UiSprite *icon : s->icons[s->displayRow[row]]) {
        uiSpriteSetColorMode(icon, uint8_t(on ? 0 : 2));
        uiSpriteSetColor(icon, on ? kWhite : kIconGrey);
    }
}

}  // namespace

void tpStratPanelCreate(StrategySettingsPanel *s, const int16_t pos[2], int32_t side, float depth)
{
    if (!s || !pos)
        return;
    // Destroy reads the old pointers before zeroing the struct, so a panel must be zero-filled
    // before its first create. The fields not set below rely on that zeroing.
    tpStratPanelDestroy(s);
    s->x = s->targetX = pos[0];
    s->y = s->targetY = pos[1];
    s->side = uint8_t(side & 1);
    s->depth = depth;
    s->rowCount = TP_STRAT_ROWS;
    s->keyPlayer = KEY_NONE;
    std::memcpy(s->displayRow, kDisplayRows, sizeof s->displayRow);
    std::memset(s->enabled, 1, sizeof s->enabled);
    // Set before iconsCreate, which reads the cell. The other rows keep cell 0.
    for (int32_t g = 0; g < TP_GRADES; g++)
        s->iconCell[DISPLAY_GRADE0 + g] = 1;
    UiWidget *box = tpStratFrameOpen(&s->root, s->x, s->y, s->side, depth, MSG_TITLE, &s->cursorPanel);
    // Without a box, values stays null and tpStratPanelRefresh returns early, though a load still
    // fills the panel's copies.
    if (!box)
        return;
    s->box = box;
    float row[4];
    tpRectRow(kLocal, 0, row);
    s->cursorQuad = tpQuad(s->cursorPanel, row[0], row[1], row[2], row[3], kGrey);
    s->captions = tpBoxAt(box, 0, 0, PANEL_W, PANEL_H, depth);
    // Values have a box apart from the captions because each refresh destroys all the children of
    // this one.
    s->values = tpBoxAt(box, 0, 0, PANEL_W, PANEL_H, depth);
    captionsDraw(s);
    iconsCreate(s);
    tpCursorPulse(s->cursorQuad);
}

void tpStratPanelLoad(StrategySettingsPanel *s, const TeamPlanWork *work)
{
    if (!s || !work)
        return;
    const TeamStrategySlot &slot = tpActiveSlot(work);
    // The pictures are borrowed: the panel never frees them, so they must last as long as it draws
    // from them.
    for (int32_t i = 0; i < TP_SQUAD; i++)
        s->names[i] = static_cast<const UiBakedText *>(work->nameTextures[i]);
    std::memcpy(s->lineup, work->match.body.lineup, sizeof s->lineup);
    std::memcpy(s->roles, slot.posCode, sizeof s->roles);
    // The modulo brings a stored grade into 0-2, the range the letters and the stepping use.
    for (int32_t g = 0; g < TP_GRADES; g++)
        s->grades[g] = uint8_t(slot.grades[g] % 3);
    s->keyMode = slot.keyMode;
    s->keyPlayer = slot.keyPlayer;
    s->attack = slot.attack;
    // Needs the roles copied above, and comes before the refresh so that the corrected key player
    // is drawn. A correction stays in the panel's copy until tpStratPanelStore writes it.
    keyValidate(s);
    tpStratPanelRefresh(s);
}

void tpStratPanelLoadNames(StrategySettingsPanel *s, const TeamPlanWork *work)
{
    if (!s || !work)
        return;
    // Only the line-up order is read again, so the key player's name follows a substitution while
    // unsaved edits stay. The picture pointers are those of the last load.
    std::memcpy(s->lineup, work->match.body.lineup, sizeof s->lineup);
    tpStratPanelRefresh(s);
}

void tpStratPanelSetCursor(StrategySettingsPanel *s, int32_t row)
{
    // The row is a cursor row, 0-6. Whether it is enabled is not checked here; tpStratPanelInput
    // skips the disabled ones before calling.
    if (!s || row < 0 || row >= s->rowCount)
        return;
    s->cursor = uint8_t(row);
    float r[4];
    tpRectRow(kLocal, s->displayRow[row], r);
    uiQuadSetRect(s->cursorQuad, r[0], r[1], r[2], r[3]);
    for (int32_t d = 0; d < TP_STRAT_DISPLAY_ROWS; d++)
        for (UiSprite *icon : s->icons[d]) {
            if (!icon)
                continue;
            bool here = d == s->displayRow[row];
            // The arrows of the row under the cursor play, and those of the others go back to
            // frame 0 instead of halting partway.
            uiSpriteSetPlayState(icon, uint8_t(here ? 2 : 0));
            if (!here)
                uiSpriteGoToFrame(icon, 0);
        }
}

void tpStratPanelSetTarget(StrategySettingsPanel *s, const int16_t pos[2])
{
    if (s && pos) {
        s->targetX = pos[0];
        s->targetY = pos[1];
    }
}

void tpStratPanelStep(StrategySettingsPanel *s, int32_t step)
{
    if (!s)
        return;
    switch (s->cursor) {
    case ROW_ATTACK:
        // The restricted form cycles through 1-3 only: from 3 a step right gives (3+1+2)%3+1 = 1,
        // and from 1 a step left gives 3. The free form cycles through 0-3, so 0 steps left to 3.
        s->attack = uint8_t(s->restricted ? (s->attack + step + 2) % 3 + 1 : (s->attack + step + 4) % 4);
        break;
    case ROW_KEY_MODE: {
        int32_t v = (s->keyMode + step + 3) % 3;
        // With no key player, mode 1 is stepped over in the direction of travel: right from 0
        // lands on 2, left from 2 lands on 0.
        if (v == 1 && s->keyPlayer == KEY_NONE)
            v = (v + step + 3) % 3;
        s->keyMode = uint8_t(v);
        break;
    }
    case ROW_KEY_PLAYER:
        // When nobody else may lead, the walk returns the same player and nothing changes.
        if (s->keyPlayer != KEY_NONE)
            s->keyPlayer = uint8_t(keyWalk(s, s->keyPlayer, step));
        break;
    default: {
        // Right lowers a grade (C, B, A, then C), left raises it.
        uint8_t &g = s->grades[(s->cursor - ROW_GRADE0) & 3];
        // Adding 3 keeps the sum from going negative: A (0) stepped right gives (0-1+3)%3 = 2,
        // which is C.
        g = uint8_t((g - step + 3) % 3);
        break;
    }
    }
    tpStratPanelRefresh(s);
}

void tpStratPanelRefresh(StrategySettingsPanel *s)
{
    if (!s || !s->values)
        return;
    // The whole value column is rebuilt on each change. The old texts must be freed first, because
    // the bakes below overwrite their slots.
    textsFree(s->valueTexts);
    uiWidgetDestroyChildren(s->values);
    UiWidget *panel = tpPanelIn(s->values, GROUP_TEXT, s->depth);
    bool keyOn = keyRowOn(s);
    // tpStratPanelInput reads this flag to pass over the row, so it has to follow every change of
    // mode or player.
    s->enabled[ROW_KEY_PLAYER] = uint8_t(keyOn ? 1 : 0);
    const uint8_t *keyColour = keyOn ? kWhite : kGrey;
    float r[4];
    tpRectRowValue(kLocal, s->displayRow[ROW_ATTACK], r);
    bakedQuad(panel, &s->valueTexts[1], tpMsgText(kAttackMsg[s->attack & 3]), r, 2, kWhite);
    tpRectRowValue(kLocal, s->displayRow[ROW_KEY_MODE], r);
    bakedQuad(panel, &s->valueTexts[3], tpMsgText(kKeyModeMsg[s->keyMode % 3]), r, 2, kWhite);
    tpRectRowValue(kLocal, s->displayRow[ROW_KEY_PLAYER], r);
    // The key player is a line-up position, and the line-up turns it into the squad index of his
    // name picture. If lineup[9] is 17, position 9 shows names[17].
    uint8_t si = s->keyPlayer < TP_ELEVEN ? s->lineup[s->keyPlayer] : uint8_t(TP_NONE);
    // A borrowed picture is drawn without entering valueTexts, so textsFree never releases it.
    // When there is no player or no picture, dashes are shown.
    if (s->keyPlayer != KEY_NONE && si < TP_SQUAD && s->names[si])
        uiQuadSetColor(tpDrawBakedText(panel, s->names[si], r, 2, 1, nullptr), keyColour);
    else
        bakedQuad(panel, &s->valueTexts[5], "---", r, 2, keyColour);
    uiQuadSetColor(s->keyCaption, keyColour);
    s->redrawn = 1;
    iconsColour(s, ROW_KEY_PLAYER, keyOn);
    for (int32_t g = 0; g < TP_GRADES; g++) {
        tpRectRowLabel(kLocal, DISPLAY_GRADE0 + g, 0, r);
        const char letter[2] = {char('A' + s->grades[g] % 3), 0};
        tpLabelAt(s->values, TP_FONT_SMALL, r, letter, 1, 1, kWhite);
    }
    s->values->dirty = UI_WIDGET_DIRTY_ALL;
}

int32_t tpStratPanelSlide(StrategySettingsPanel *s)
{
    if (!s)
        return 0;
    // The cursor pulses in this call even when the panel is at rest, so the function belongs in
    // every frame.
    if (!tpStratFrameGlide(s->root, s->cursorQuad, &s->x, &s->y, s->targetX, s->targetY))
        return 0;
    iconsPlace(s);
    return 1;
}

int32_t tpStratPanelInput(StrategySettingsPanel *s, int32_t port)
{
    // No input is read on a frame in which the panel still glides.
    if (!s || !s->root || tpStratPanelSlide(s))
        return TP_RES_NONE;
    int32_t answer = tpInputAnswer(tpInputPressed(port));
    if (answer != TP_RES_NONE)
        return answer;
    uint32_t r = tpInputRepeat(port);
    // Compared for equality, so two directions at once, such as up with left, match neither branch
    // and do nothing.
    if (r == TP_BTN_UP || r == TP_BTN_DOWN) {
        int32_t n = s->rowCount, row = s->cursor;
        // Passes disabled rows and wraps at the ends. With the key player off, down from row 1
        // lands on row 3. At most n steps are taken, which leads back to the starting row.
        for (int32_t k = 0; k < n; k++) {
            row = r == TP_BTN_UP ? (row + n - 1) % n : (row + 1) % n;
            if (s->enabled[row])
                break;
        }
        tpStratPanelSetCursor(s, row);
        tpCue(TP_CUE_MOVE);
        return TP_RES_MOVED;
    }
    if (r == TP_BTN_LEFT || r == TP_BTN_RIGHT) {
        tpStratPanelStep(s, r == TP_BTN_RIGHT ? 1 : -1);
        tpCue(TP_CUE_CHANGE);
        return TP_RES_MOVED;
    }
    return TP_RES_NONE;
}

int32_t tpStratPanelStore(const StrategySettingsPanel *s, TeamPlanWork *work)
{
    if (!s || !work)
        return 0;
    TeamStrategySlot &slot = tpActiveSlot(work);
    for (int32_t g = 0; g < TP_GRADES; g++)
        slot.grades[g] = uint8_t(s->grades[g] % 3);
    slot.keyMode = s->keyMode;
    // With no key player in the panel, the slot keeps the one it had.
    if (s->keyPlayer != KEY_NONE)
        slot.keyPlayer = s->keyPlayer;
    if (s->keyMode != 0) {
        // A side led by a key player has no free sweeper: role 5 plays as 3.
        for (uint8_t &code : slot.posCode)
            if (code == 5)
                code = 3;
        // Runs after the role codes were changed above, so it works on the new ones. Mode 2 gets
        // the same treatment as mode 1.
        tpSlotRolesNormalise(work);
    }
    slot.attack = s->attack;
    return 1;
}

int32_t tpStratPanelChanged(const StrategySettingsPanel *s, const TeamPlanWork *work)
{
    if (!s || !work)
        return 0;
    const TeamStrategySlot &slot = tpActiveSlot(work);
    // Both sides are reduced as in the load, so a stored grade of 4 equals a panel grade of 1 and
    // does not count as an edit.
    for (int32_t g = 0; g < TP_GRADES; g++)
        if (slot.grades[g] % 3 != s->grades[g] % 3)
            return 1;
    if (slot.keyMode != s->keyMode || slot.attack != s->attack)
        return 1;
    // The modes are equal by now. The key player counts only in mode 1, so a different one under
    // mode 0 or 2 is no change.
    return slot.keyMode == 1 && slot.keyPlayer != s->keyPlayer;
}

void tpStratPanelDestroy(StrategySettingsPanel *s)
{
    if (!s)
        return;
    // The arrows are destroyed one by one, apart from the widgets under the root.
    for (auto &pair : s->icons)
        for (UiSprite *&icon : pair) {
            uiSpriteDestroy(icon);
            icon = nullptr;
        }
    tpRootDestroy(&s->root);
    textsFree(s->captionTexts);
    textsFree(s->valueTexts);
    // Last, since it wipes the pointers used above. The zeroed struct is the state that
    // tpStratPanelCreate starts from, and a null root makes tpStratPanelInput answer nothing.
    std::memset(static_cast<void *>(s), 0, sizeof *s);
}
