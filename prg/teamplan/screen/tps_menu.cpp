// The command menu: a 164 x 204 box in the side's colour with a title and
// up to ten commands, a cursor bar and greyed commands, or a title and a
// centred, word-wrapped message; a popup list stands beside it.
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// ROW is the height of one command line, so ten stripes fill 180 of the menu's 204 units. CODE_END
// is a limit as well as a terminator: a code of 34 or more ends a list.
enum : int32_t {
    MENU_W = 164,
    MENU_H = 204,
    ROW = 18,
    STRIPES = 10,
    MESSAGE_BYTES = 1024,
    CODE_END = 34,
    GROUP_COLOURED = 2,
};

const uint8_t kBlack[4] = {0, 0, 0, 255};
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kGrey[4] = {128, 128, 128, 255};
const uint8_t kTitle[4] = {255, 234, 0, 255};   // the team-plan screens' titles

// The colour comes from the side, the alpha from the pulse at the moment of the call, so the bar
// only throbs while something keeps calling this; tpMenuInput does so on each poll.
void cursorColor(CommandMenu *m)
{
    static const uint8_t kBar[2][3] = {{94, 125, 161}, {188, 100, 102}};
    const uint8_t *c = kBar[m->side & 1];
    const uint8_t rgba[4] = {c[0], c[1], c[2], uint8_t(tpPulse(255, 160, 2.25f))};
    uiQuadSetColor(m->bar, rgba);
}

// Takes the handle's address so that it can null it, which makes a second call on the same label
// do nothing.
void destroyLabel(UiWidget **l)
{
    if (*l)
        uiLabelDestroy(*l);
    *l = nullptr;
}

}  // namespace

// Code 0 is the one title that differs by side: side 1 gets 0x3c0001, side 0 gets 0x3c0000. Other
// codes are added to the base, so code 16 gives 0x3c0010 on both sides.
const char *tpCommandText(int32_t side, int32_t code)
{
    return tpMsgText(code == 0 && side == 1 ? 0x3c0001u : 0x3c0000u + uint32_t(code));
}

void tpMenuCreate(CommandMenu *m, const int16_t pos[2], int32_t side, float depth)
{
    if (!m || !pos)
        return;
    // Releases what an earlier create left, so the struct must be value-initialised or already in
    // use: stray pointers in it would be destroyed here.
    tpMenuDestroy(m);
    m->x = m->targetX = pos[0];
    m->y = m->targetY = pos[1];
    m->side = uint8_t(side & 1);
    m->cursor = TP_NONE;
    m->box = tpRootBox(&m->root, pos[0], pos[1], MENU_W, MENU_H, depth);
    const float whole[4] = {0, 0, MENU_W, MENU_H};
    m->frame = tpDrawBox(m->box, whole, m->side, 0);
    float body[4];
    tpRectBody(m->root, body, 0);
    for (int32_t i = 0; i < STRIPES; i++) {
        uint8_t c[4];
        tpStripeColor(i, c);
        UiQuad *q = uiPanelAddQuad(m->frame);
        // Stripe i starts 18 * i lower and is as much shorter, so all stripes end at the body's
        // bottom: stripe 2 starts 36 down and is 36 shorter. The last one thus reaches the bottom
        // edge whatever the body's height.
        uiQuadSetRect(q, body[0], body[1] + float(ROW * i), body[2], body[3] - float(ROW * i));
        uiQuadSetColor(q, c);
    }
    m->barPanel = uiPanelCreate(m->box);
    uiPanelSetGroupKind(m->barPanel, GROUP_COLOURED);
    uiWidgetSetVisible(m->barPanel, 1);
    m->bar = uiPanelAddQuad(m->barPanel);
    uiQuadSetRect(m->bar, body[0], body[1], body[2], ROW);
    uiQuadSetVisible(m->bar, 0);
    cursorColor(m);
    // Beside the box under the root: drawn after the menu's texts.
    tpPopupInit(&m->popup, m->root, depth);
    m->popup.side = m->side;
    m->popup.place = tpMenuHelpPlace;
    // The popup keeps this address for tpMenuHelpPlace, so the menu must stay where it is in
    // memory once created.
    m->popup.placeContext = m;
}

// strings[0] is the title and the items follow; a null item ends the list. The result is the
// clamped count asked for, not the number shown: with count 4 and strings[3] null, two items
// appear, m->count is 2 and 4 is returned. Cursor and bar are left alone, so tpMenuSetCursor has
// to follow.
int32_t tpMenuSetItems(CommandMenu *m, const char *const *strings, int32_t count)
{
    if (!m)
        return 0;
    tpMenuClearTexts(m);
    m->count = 0;
    int32_t asked = count > TP_MENU_ITEMS ? TP_MENU_ITEMS : count;
    if (count <= 0 || !strings || !strings[0])
        return asked < 0 ? 0 : asked;
    float header[4], body[4];
    tpRectHeader(m->root, header);
    tpRectBody(m->root, body, 0);
    m->title = tpLabelAt(m->box, TP_FONT_WIDE, header, strings[0], 1, 1, kTitle);
    int32_t n = 0;
    while (n < asked && strings[n + 1]) {
        const float r[4] = {body[0] + 3, body[1] + float(ROW * n), body[2] - 3, ROW};
        m->items[n] = tpLabelAt(m->box, TP_FONT_SMALL, r, strings[n + 1], 0, 0, kBlack);
        n++;
    }
    m->count = uint8_t(n);
    // Every item starts enabled, so greying with tpMenuSetEnabled must come after the list is set.
    std::memset(m->enabled, 1, sizeof m->enabled);
    return asked;
}

// codes[0] is the title and count excludes it, so up to count + 1 bytes are read unless an end
// code comes first. {3, 12, 13, 34} gathers three strings and lists two items.
int32_t tpMenuSetCommands(CommandMenu *m, const uint8_t *codes, int32_t count)
{
    if (!m || !codes)
        return 0;
    // Room for the title, a full set of items and a closing null.
    const char *strings[TP_MENU_ITEMS + 2] = {};
    int32_t n = 0;   // strings gathered, the title first
    for (int32_t i = 0; i <= count && codes[i] < CODE_END && n < TP_MENU_ITEMS + 1; i++)
        strings[n++] = tpCommandText(m->side, codes[i]);
    int32_t listed = 0;   // items the list holds, past the ten shown too
    for (int32_t i = 1; i <= count && codes[0] < CODE_END && codes[i] < CODE_END; i++)
        listed++;
    if (n == 0)
        return tpMenuSetItems(m, strings, 0);
    // A missing text would end the list early: it shows as an empty line.
    for (int32_t i = 0; i < n; i++)
        if (!strings[i])
            strings[i] = "";
    return tpMenuSetItems(m, strings, listed);
}

void tpMenuSetCursor(CommandMenu *m, int32_t index)
{
    if (!m)
        return;
    // An index off the list is stored too: it hides the bar, and tpMenuInput then refuses a decide
    // on it while the menu has items.
    m->cursor = uint8_t(index);
    bool shown = index >= 0 && index < m->count;
    uiQuadSetVisible(m->bar, shown ? 1 : 0);
    if (shown)
        tpWindowCursorRow(m->bar, index);
    // White goes before the enabled test, so a greyed command under the cursor shows white; it
    // still cannot be decided.
    for (int32_t i = 0; i < m->count; i++)
        uiLabelSetColor(m->items[i], i == index ? kWhite : m->enabled[i] ? kBlack : kGrey);
}

void tpMenuSetEnabled(CommandMenu *m, int32_t index, int32_t enabled)
{
    if (!m || index < 0 || index >= m->count)
        return;
    m->enabled[index] = enabled ? 1 : 0;
    uiLabelSetColor(m->items[index], enabled ? kBlack : kGrey);
}

int32_t tpMenuInput(CommandMenu *m, int32_t port)
{
    if (!m)
        return TP_RES_NONE;
    cursorColor(m);
    uint32_t w = tpInputPressed(port), r = tpInputRepeat(port);
    if (tpDecided(w)) {
        // Without items the menu is showing a message or nothing, and decide simply acknowledges
        // it. With items the cursor must be on the list and on an enabled one.
        if (m->count == 0 || (m->cursor < m->count && m->enabled[m->cursor])) {
            tpCue(TP_CUE_DECIDE);
            return TP_RES_DECIDE;
        }
        tpCue(TP_CUE_REFUSE);
        return TP_RES_REFUSED;
    }
    if (tpBacked(w)) {
        tpCue(TP_CUE_CANCEL);
        return TP_RES_BACK;
    }
    // Compared whole, not masked: up and down together, or either with another repeating button,
    // move nothing.
    if (r == TP_BTN_UP || r == TP_BTN_DOWN) {
        if (m->count) {
            // A cursor off the list counts as item 0. The ends wrap: with four items, up from 0
            // goes to 3 and down from 3 gives (3 + 1) % 4 = 0.
            int32_t c = m->cursor < m->count ? m->cursor : 0;
            tpMenuSetCursor(m, r == TP_BTN_UP ? (c == 0 ? m->count - 1 : c - 1) : (c + 1) % m->count);
        }
        tpCue(TP_CUE_MOVE);
        return TP_RES_MOVED;
    }
    return TP_RES_NONE;
}

void tpMenuSetMessage(CommandMenu *m, const char *title, const char *message, int32_t alignH)
{
    if (!m || !m->root)
        return;
    tpMenuClearTexts(m);
    // With no items, tpMenuInput takes any decide as an answer to the message.
    m->count = 0;
    m->cursor = TP_NONE;
    uiQuadSetVisible(m->bar, 0);
    float header[4], body[4];
    tpRectHeader(m->root, header);
    tpRectBody(m->root, body, 0);
    if (title)
        m->title = tpLabelAt(m->box, TP_FONT_WIDE, header, title, 1, 1, kTitle);
    if (!message)
        return;
    int32_t lines = tpTextLineCount(TP_FONT_SMALL, message, int32_t(body[2]));
    static char wrapped[MESSAGE_BYTES];
    tpTextWrap(TP_FONT_SMALL, wrapped, message, MESSAGE_BYTES, int32_t(body[2]));
    // A line broken at a blank keeps it at its end; the label would carry
    // it over to a line of its own.
    char *out = wrapped;
    // Packs the text in place, which works because out never gets ahead of in. "ab \ncd " becomes
    // "ab\ncd".
    for (const char *in = wrapped; *in; in++)
        if (!(*in == ' ' && (in[1] == '\n' || in[1] == 0)))
            *out++ = *in;
    *out = 0;
    // Whole rows only, as the division is on integers: three lines give (10 - 3) / 2 = 3 rows, 54
    // units, plus one row, so the text starts 72 below the body's top.
    float down = float((TP_MENU_ITEMS - lines) / 2 * ROW + ROW);
    const float r[4] = {body[0], body[1] + down, body[2], body[3] - down};
    m->message = tpLabelAt(m->box, TP_FONT_SMALL, r, wrapped, alignH, 0, kBlack);
    static const float kSpacing[2] = {0.0f, 2.0f};
    uiLabelSetSpacing(m->message, kSpacing);
}

void tpMenuBlink(CommandMenu *m)
{
    uint32_t counter = g_tpSession.sessionFrame;
    // Visibility changes only on frames divisible by 16, by the parity of counter / 10: frames 16
    // and 32 show the text, 48, 64 and 80 hide it, 96 shows it again.
    if (m && counter % 16 == 0)
        uiWidgetSetVisible(m->message, ((counter / 10) & 1) ? 1 : 0);
}

void tpMenuShow(CommandMenu *m, int32_t visible)
{
    if (!m || !m->root)
        return;
    uiWidgetSetVisible(m->root, visible ? 1 : 0);
    if (visible)
        cursorColor(m);
}

// Leaves count as it was. Callers must reset it, because tpMenuSetCursor and tpMenuSetEnabled
// reach for the labels below count.
void tpMenuClearTexts(CommandMenu *m)
{
    if (!m)
        return;
    destroyLabel(&m->message);
    destroyLabel(&m->title);
    for (UiWidget *&item : m->items)
        destroyLabel(&item);
}

// The popup and the labels hang under the root, so they go first. The final reset nulls every
// handle, which lets tpMenuCreate call this on a menu already destroyed.
void tpMenuDestroy(CommandMenu *m)
{
    if (!m)
        return;
    tpPopupClose(&m->popup);
    tpMenuClearTexts(m);
    tpRootDestroy(&m->root);
    *m = CommandMenu{};
}

void tpMenuHelpPlace(void *context, int32_t, float rect[4])
{
    const CommandMenu *m = static_cast<const CommandMenu *>(context);
    if (!m || !rect)
        return;
    // The popup sticks out 10 units past the menu's edge, left for side 0 and right for side 1: a
    // width of 100 gives x = 174 - 100 = 74.
    rect[0] = m->side == 0 ? -10.0f : float(MENU_W + 10) - rect[2];
    rect[1] = 23.0f;
    // A popup taller than 181 moves up until its bottom meets the menu's: height 190 gives y = 14.
    if (rect[1] + rect[3] > float(MENU_H))
        rect[1] = float(MENU_H) - rect[3];
}
