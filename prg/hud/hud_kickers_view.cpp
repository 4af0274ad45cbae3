// The shoot-out kicker panel's drawing (see hud_kickers.h): per side a
// framed column of eleven rows 22 pixels apart (kicking number, name,
// position badge, condition icon, shirt number), the title above, the
// caption row below, the cursor highlight, the swap marker and, in a
// shoot-out-only game, the scroll arrows.
#include <cstdio>
#include <cstring>

#include "prg/data/db_records.h"
#include "prg/data/team_sheet.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_kickers.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/restart/restart.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/screen/scr_util.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/txt_object.h"

namespace {

// Draws each side's panel from the shared panel record, the team sheet and the player records, and
// keeps nothing of its own but the pointers in the side's view. The groups, quads and texts are
// made once and later only changed: rows, kicking numbers, captions and cursor each have their own
// redraw, called when their data changes, while the pulse runs every frame. A null plain group
// stands for a missing view, and most redraws return on it. Moving the cursor also decides the
// scroll position, so that call can redraw rows and numbers too.
constexpr int32_t ROW = 22;
constexpr int32_t TOP = -132;
constexpr int32_t PANEL_W = 240;
// The panels lie mirrored about the centre, from -250 to -10 and from 10 to 250.
constexpr int32_t SIDE0_X = -250;
constexpr int32_t SIDE1_X = 10;
constexpr int32_t NUMBER_W = 22;
// Columns within the 240 units: name 26 to 152, badge 156 to 188, icon 192 to 207, shirt number
// from 210. A wider column must push the later ones along.
constexpr int32_t NAME_X = 26;
constexpr int32_t NAME_W = 126;
constexpr int32_t NAME_H = 16;
constexpr int32_t BADGE_X = 156;
constexpr int32_t BADGE_W = 32;
constexpr int32_t BADGE_H = 12;
constexpr int32_t ICON_X = 192;
constexpr int32_t ICON = 15;
constexpr int32_t SHIRT_X = 210;
constexpr int32_t STATUS_IMAGE = 20115;
constexpr int32_t ICON_INJURED = 11;
constexpr int32_t ICON_RESTRICTED = 10;
constexpr int32_t SHOOTOUT_ONLY = 7;
constexpr int32_t BLINK_PERIOD = 32;
constexpr int32_t HIGHLIGHT_LOW = 32;
constexpr int32_t HIGHLIGHT_HIGH = 96;
constexpr int32_t GROUP_TEXTURED = 1;
constexpr int32_t GROUP_PLAIN = 2;
constexpr float DEPTH = 1240.0f;
const uint8_t kWhite[4] = {255, 255, 255, 255}, kOther[4] = {160, 200, 255, 255}, kGrey[4] = {128, 128, 128, 255};
const uint8_t kBack[4] = {8, 16, 40, 210}, kBand[4] = {232, 132, 24, 200}, kHigh[4] = {255, 255, 255, 64},
              kMarker[4] = {60, 200, 90, 160}, kArrow[4] = {252, 168, 48, 255};

KickerSideView &view(int32_t side) { return mflKickerPanel.side[side].view; }
float leftOf(int32_t side) { return float(side ? SIDE1_X : SIDE0_X); }
float rowY(int32_t i) { return float(TOP + ROW * i); }

UiQuad *plainQuad(UiGroup *g, float x, float y, float w, float h, const uint8_t colour[4])
{
    // A null group or a failed quad gives null, and the pointer is stored in the view as it is.
    UiQuad *q = g ? uiGroupAddQuad(g) : nullptr;
    if (!q)
        return nullptr;
    uiQuadSetRect(q, x, y, w, h);
    uiQuadSetColor(q, colour);
    uiQuadSetVisible(q, 1);
    return q;
}

UiText *text(float x, float y, const char *s)
{
    // Without the font there is no text object, which is why textSet and blink accept null. Empty
    // strings are replaced by a blank.
    if (!uiFontIsLoaded(HUD_FONT))
        return nullptr;
    const UiTextPos pos = {x, y, DEPTH - 10.0f};
    UiText *t = uiTextCreate(HUD_FONT, &pos, s && *s ? s : " ");
    if (t)
        uiTextSetLayer(t, HUD_QUEUE);
    return t;
}

void textSet(UiText *t, const char *s)
{
    if (t)
        uiTextSetString(t, s && *s ? s : " ");
}

void blink(UiText *t, bool on)
{
    // `on` means steady at full strength. Otherwise the text is at 255 for 16 frames and at 96 for
    // the next 16.
    if (t)
        uiTextSetAlpha(t, on ? 255 : uint8_t((gameSettings.matchFrame % BLINK_PERIOD) < BLINK_PERIOD / 2 ? 255 : 96));
}

uint8_t entrySlot(int32_t side, uint8_t entry) { return entry < MFL_KICKER_ORDER ? g_teamSheet[side].lineup[entry] : 255; }

int32_t conditionIcon(const MatchPlayerRecord &r)
{
    // Injury goes before restriction, and both before condition. A condition of 0 to 4 is itself
    // the icon number, and anything higher is drawn as 2.
    if (mtInjuryClass(&r) > 0 || r.injured)
        return ICON_INJURED;
    if (r.restricted)
        return ICON_RESTRICTED;
    return r.condition <= 4 ? r.condition : 2;
}

int32_t badgeOf(int32_t side, uint8_t entry, const MatchPlayerRecord &r)
{
    // In a shoot-out-only game the first eleven show their role in the active strategy. Everyone
    // else shows the registered position, from the low four bits of the first ability word.
    if (gameSettings.matchType == SHOOTOUT_ONLY && entry < MFL_KICKER_ROWS)
        return mflRoleBadge(mtActiveStrategy(side).posCode[entry]);
    return mflRegPosBadge(int32_t(r.abilityWords[0] & 15));
}

void drawRow(int32_t side, int32_t i)
{
    KickerSideView &v = view(side);
    const KickerSide &s = mflKickerPanel.side[side];
    // The remainder keeps the index inside the 32 entries of the order, wherever the list is
    // scrolled.
    uint8_t entry = g_teamSheet[side].shootOutOrder[(s.scrollTop + i) % MFL_KICKER_ORDER];
    uint8_t slot = entrySlot(side, entry);
    bool shown = slot < MT_SQUAD_SLOTS;
    uiQuadSetVisible(v.names[i], uint8_t(shown));
    uiQuadSetVisible(v.badges[i], uint8_t(shown));
    uiQuadSetVisible(v.icons[i], uint8_t(shown));
    // The record is not touched without a valid slot. The kicking number is not cleared here, as
    // mflShootOutNumbersDraw looks after that column.
    if (!shown) {
        textSet(v.shirts[i], " ");
        return;
    }
    const MatchPlayerRecord &r = mtPlayerRecords[side][slot];
    float x = leftOf(side), y = rowY(i);
    uiQuadSetRect(v.names[i], x + NAME_X, y + 3, NAME_W, NAME_H);
    mflNameLabelFit(v.names[i], side, slot);
    // The colour goes by the entry and not by the row, so a substitute is tinted wherever he
    // stands in the order. Absence goes before both.
    const uint8_t *colour = !r.present ? kGrey : entry < MFL_KICKER_ROWS ? kWhite : kOther;
    uiQuadSetColor(v.names[i], colour);
    uiQuadSetRect(v.badges[i], x + BADGE_X, y + 5, BADGE_W, BADGE_H);
    uiPositionBadgeQuad(v.badges[i], badgeOf(side, entry, r));
    // Set again so that the badge has this place and size whatever uiPositionBadgeQuad did to the
    // rectangle.
    uiQuadSetRect(v.badges[i], x + BADGE_X, y + 5, BADGE_W, BADGE_H);
    int16_t cell[4];
    // If there is no cell for the icon, the quad keeps the texture it had.
    if (mflStatusIconCell(conditionIcon(r), cell)) {
        uiQuadSetTexture(v.icons[i], uiTexFind(STATUS_IMAGE));
        uiQuadSetUvRect(v.icons[i], cell[0], cell[1], cell[2], cell[3]);
    }
    char number[8];
    // Shirt numbers are stored from zero: 0 prints as 1 and 98 as 99. Higher values get a dash.
    if (r.shirtNumber > 98)
        std::snprintf(number, sizeof number, "-");
    else
        std::snprintf(number, sizeof number, "%d", r.shirtNumber + 1);
    textSet(v.shirts[i], number);
    if (v.shirts[i])
        uiTextSetColor(v.shirts[i], colour);
}

}  // namespace

void mflShootOutViewCreate(int32_t side)
{
    KickerSideView &v = view(side);
    // An existing view is kept, since creating over it would lose its pointers.
    if (v.plain)
        return;
    float x = leftOf(side);
    v.plain = uiGroupCreate();
    v.textured = uiGroupCreate();
    if (!v.plain || !v.textured)
        return;
    v.plain->kind = GROUP_PLAIN;
    v.textured->kind = GROUP_TEXTURED;
    UiGroup *const both[2] = {v.plain, v.textured};
    for (UiGroup *g : both) {
        uiGroupSetDepth(g, DEPTH);
        uiGroupSetLayer(g, HUD_QUEUE);
        uiGroupSetVisible(g, 1);
    }
    // The back reaches beyond the rows for title and caption: from -166 over 11 * 22 + 66 = 308
    // units down to 142.
    v.back = plainQuad(v.plain, x - 4, float(TOP - 34), PANEL_W + 8, int32_t(MFL_KICKER_ROWS) * ROW + 66, kBack);
    v.band = plainQuad(v.plain, x, rowY(0), NUMBER_W, int32_t(MFL_KICKER_ROWS) * ROW, kBand);
    v.highlight = plainQuad(v.plain, x, rowY(0), PANEL_W, ROW - 1, kHigh);
    v.marker = plainQuad(v.plain, x, rowY(0), PANEL_W, ROW - 1, kMarker);
    v.arrows[0] = plainQuad(v.plain, x + PANEL_W / 2 - 8, float(TOP - 10), 16, 6, kArrow);
    v.arrows[1] = plainQuad(v.plain, x + PANEL_W / 2 - 8, rowY(MFL_KICKER_ROWS) + 2, 16, 6, kArrow);
    for (int32_t i = 0; i < MFL_KICKER_ROWS; i++) {
        v.names[i] = plainQuad(v.textured, x + NAME_X, rowY(i) + 3, NAME_W, NAME_H, kWhite);
        v.badges[i] = plainQuad(v.textured, x + BADGE_X, rowY(i) + 5, BADGE_W, BADGE_H, kWhite);
        v.icons[i] = plainQuad(v.textured, x + ICON_X, rowY(i) + 3, ICON, ICON, kWhite);
        v.shirts[i] = text(x + SHIRT_X, rowY(i) + 2, " ");
        v.numbers[i] = text(x + 2, rowY(i) + 2, " ");
    }
    // Falls back to the first language when the panel has no caption table yet.
    const KickerCaptions *c = mflKickerPanel.captions ? mflKickerPanel.captions : mflShootOutCaptionTable(0);
    v.title = text(x + 4, float(TOP - 30), c->title);
    v.caption = text(x + 4, rowY(MFL_KICKER_ROWS) + 10, c->exit);
    uiQuadSetVisible(v.marker, 0);
}

void mflShootOutViewDestroy(int32_t side)
{
    KickerSideView &v = view(side);
    uiGroupDestroy(v.plain);
    uiGroupDestroy(v.textured);
    for (UiText *t : v.shirts)
        uiTextDestroy(t);
    for (UiText *t : v.numbers)
        uiTextDestroy(t);
    uiTextDestroy(v.title);
    uiTextDestroy(v.caption);
    // The null pointers left here tell the other functions that there is no view, and let
    // mflShootOutViewCreate build a new one.
    std::memset(&v, 0, sizeof v);
}

void mflShootOutRowsDraw(int32_t side)
{
    if (!view(side).plain)
        return;
    for (int32_t i = 0; i < MFL_KICKER_ROWS; i++)
        drawRow(side, i);
}

void mflShootOutNumbersDraw(int32_t side)
{
    KickerSideView &v = view(side);
    if (!v.plain)
        return;
    const KickerSide &s = mflKickerPanel.side[side];
    // Counts the kickers from the first visible row on. With 11 kickers and the list scrolled by
    // 4, seven rows are numbered 5 to 11 and the band is 7 * 22 = 154 high.
    int32_t kickers = mflKickerPanel.kickerCount - s.scrollTop;
    if (kickers < 0)
        kickers = 0;
    if (kickers > MFL_KICKER_ROWS)
        kickers = MFL_KICKER_ROWS;
    for (int32_t i = 0; i < MFL_KICKER_ROWS; i++) {
        char n[8];
        std::snprintf(n, sizeof n, "%d", (s.scrollTop + i + 1) % 100);
        textSet(v.numbers[i], i < kickers ? n : " ");
    }
    uiQuadSetVisible(v.band, uint8_t(kickers > 0));
    if (kickers > 0)
        uiQuadSetRect(v.band, leftOf(side), rowY(0), NUMBER_W, float(kickers * ROW));
}

void mflShootOutCaptions(int32_t state, int32_t side)
{
    KickerSide &s = mflKickerPanel.side[side];
    KickerSideView &v = view(side);
    // Ready on both sides: the captions stay.
    if (state == MFL_KICKER_READY && mflKickerPanel.side[1 - side].state == MFL_KICKER_READY && s.captionState == state)
        return;
    s.captionState = uint8_t(state);
    const KickerCaptions *c = mflKickerPanel.captions ? mflKickerPanel.captions : mflShootOutCaptionTable(0);
    if (state == MFL_KICKER_CHOOSING || state == MFL_KICKER_SWAPPING) {
        // Only choosing hides the marker. In swapping, mflShootOutCursorUpdate shows it on the
        // first pick.
        if (state == MFL_KICKER_CHOOSING)
            uiQuadSetVisible(v.marker, 0);
        textSet(v.caption, c->exit);
    } else {
        textSet(v.caption, state == MFL_KICKER_CONFIRMING ? c->begin : c->reconfigure);
    }
    // Restores full strength, as the text may have been caught in the dim half of its blink.
    blink(v.caption, true);
    bool choosing = state == MFL_KICKER_CHOOSING || state == MFL_KICKER_SWAPPING;
    uiQuadSetVisible(v.highlight, uint8_t(choosing));
    if (!choosing) {
        uiQuadSetVisible(v.arrows[0], 0);
        uiQuadSetVisible(v.arrows[1], 0);
    }
}

void mflShootOutCursorUpdate(int32_t side)
{
    KickerSide &s = mflKickerPanel.side[side];
    KickerSideView &v = view(side);
    uint8_t top = s.scrollTop;
    // The list scrolls just far enough to keep the cursor in view: with the top at 0, cursor 11
    // moves the top to 1. This comes before the view test, so the scroll position is right even
    // when nothing is drawn.
    if (s.cursor < s.scrollTop)
        s.scrollTop = s.cursor;
    else if (s.cursor >= s.scrollTop + MFL_KICKER_ROWS)
        s.scrollTop = uint8_t(s.cursor - MFL_KICKER_ROWS + 1);
    if (s.scrollTop != top) {
        mflShootOutRowsDraw(side);
        mflShootOutNumbersDraw(side);
    }
    if (!v.plain)
        return;
    bool arrows = mflKickerPanel.orderOnly && s.state <= MFL_KICKER_SWAPPING;
    // Each arrow tells that the cursor can still move that way. With 20 rows the lower one goes
    // out at cursor 19.
    uiQuadSetVisible(v.arrows[0], uint8_t(arrows && s.cursor > 0));
    uiQuadSetVisible(v.arrows[1], uint8_t(arrows && s.cursor + 1 < s.rowCount));
    uiQuadSetRect(v.highlight, leftOf(side), rowY(s.cursor - s.scrollTop), PANEL_W, ROW - 1);
    // The first pick may have scrolled out of view. With the top at 5, pick 8 is marked on the
    // fourth row and pick 3 is not marked at all.
    bool marked = s.selection != 255 && s.selection >= s.scrollTop && s.selection < s.scrollTop + MFL_KICKER_ROWS;
    uiQuadSetVisible(v.marker, uint8_t(marked));
    if (marked)
        uiQuadSetRect(v.marker, leftOf(side), rowY(s.selection - s.scrollTop), PANEL_W, ROW - 1);
}

void mflShootOutViewPulse(int32_t side)
{
    KickerSide &s = mflKickerPanel.side[side];
    KickerSideView &v = view(side);
    if (!v.plain)
        return;
    // A ping-pong over the frame counter: the highlight from 32 to 96.
    uint32_t f = gameSettings.matchFrame % (2 * BLINK_PERIOD);
    // Rises from 0 to 32 and falls back within 64 frames. At 16 the highlight's alpha is 32 + 64 *
    // 16 / 32 = 64.
    uint32_t up = f < BLINK_PERIOD ? f : 2 * BLINK_PERIOD - f;
    uiQuadSetAlpha(v.highlight, uint8_t(HIGHLIGHT_LOW + (HIGHLIGHT_HIGH - HIGHLIGHT_LOW) * up / BLINK_PERIOD));
    // Runs from 96 to 96 + 32 * 4 = 224, which still fits a byte.
    if (s.state == MFL_KICKER_SWAPPING)
        uiQuadSetAlpha(v.marker, uint8_t(96 + up * 4));
    // The caption blinks while choosing and swapping and is steady while confirming and ready.
    blink(v.caption, s.state < MFL_KICKER_CONFIRMING);
}
