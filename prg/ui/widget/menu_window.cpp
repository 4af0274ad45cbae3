// Menu windows: layout of the two text sets, the frame transitions and
// the highlight bar.
#include "prg/ui/widget/menu_window.h"

#include <cstring>

#include "prg/ui/core/col_colour.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/wgt_widget.h"
#include "core/heap.h"

namespace {

// Runs a menu window that keeps two complete sets of texts, one shown and one hidden. New content
// is laid out in the hidden set, which also yields the target rectangle; opening or refreshing
// then moves the frame there over a few updates, and the finished transition flips selector so
// that the hidden set becomes the shown one. uiMenuWinUpdate has to be called repeatedly for any
// of this to advance. Closing shrinks the frame to the effect rectangle and flips the sets as
// well, so the same content can be opened again.
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kBlack[4] = {0, 0, 0, 255};
const uint8_t kCursorColour[4] = {143, 255, 143, 192};
const float kVirtualW = 512.0f, kVirtualH = 448.0f;

// Bit 0 of selector picks the shown set, so flipping that bit swaps the roles without copying any
// text.
UiMenuTextSet &shownSet(UiMenuWindow *w) { return w->sets[w->selector & 1]; }
UiMenuTextSet &hiddenSet(UiMenuWindow *w) { return w->sets[(w->selector & 1) ^ 1]; }
const UiMenuTextSet &shownSet(const UiMenuWindow *w) { return w->sets[w->selector & 1]; }

// The 19 entries of a set in layout order.
UiMenuEntry *entryAt(UiMenuTextSet &s, int32_t i)
{
    // Index 0 is the title, then the columns, then the rows; entryIndex produces the same
    // numbering. The index is not checked here.
    if (i == 0)
        return &s.title;
    if (i <= UI_MENU_COLUMNS)
        return &s.columns[i - 1];
    return &s.rows[i - 1 - UI_MENU_COLUMNS];
}

// Entry index of (kind, n): kind 0 title, 1 column n, 2 row n; -1 when out of range.
int32_t entryIndex(int32_t kind, int32_t n)
{
    if (kind == 0)
        return 0;
    if (kind == 1 && n >= 0 && n < UI_MENU_COLUMNS)
        return 1 + n;
    if (kind == 2 && n >= 0 && n < UI_MENU_ROWS)
        return 1 + UI_MENU_COLUMNS + n;
    return -1;
}

// Spacing added after entry i (after the title and the last column and row).
float spacingAfter(const UiMenuTextSet &s, int32_t i)
{
    if (i == 0)
        return s.titleSpacing;
    if (i == UI_MENU_COLUMNS)
        return s.columnSpacing;
    if (i == UI_MENU_ENTRIES - 1)
        return s.rowSpacing;
    return 0.0f;
}

// The border depends on the frame style at the time of the call, so it is fetched afresh rather
// than stored.
void border(const UiMenuWindow *w, float b[2]) { uiMenuFrameBorder(w->frameStyle, b); }

void forEachText(UiMenuWindow *w, void (*fn)(UiText *, void *), void *arg)
{
    for (UiMenuTextSet &s : w->sets)
        for (int32_t i = 0; i < UI_MENU_ENTRIES; i++)
            fn(entryAt(s, i)->text, arg);
}

void setVisibleFn(UiText *t, void *on) { uiTextSetVisible(t, *static_cast<uint8_t *>(on)); }

void hideAllTexts(UiMenuWindow *w)
{
    uint8_t off = 0;
    forEachText(w, setVisibleFn, &off);
}

void showSetTexts(UiMenuTextSet &s)
{
    for (int32_t i = 0; i < UI_MENU_ENTRIES; i++)
        uiTextSetVisible(entryAt(s, i)->text, 1);
}

void hideCursor(UiMenuWindow *w)
{
    uiGroupSetVisible(w->cursorGroup, 0);
    uiQuadSetVisible(w->cursorQuad, 0);
}

// Gives black text to frame style 0 and white to the others, but leaves entries alone whose colour
// the caller chose.
void applyDefaultColours(UiMenuWindow *w)
{
    const uint8_t *c = w->frameStyle != 0 ? kWhite : kBlack;
    for (UiMenuTextSet &s : w->sets)
        for (int32_t i = 0; i < UI_MENU_ENTRIES; i++) {
            UiMenuEntry *e = entryAt(s, i);
            if (e->colourSet)
                continue;
            memcpy(e->colour, c, 4);
            uiTextSetColor(e->text, e->colour);
        }
}

void frameTake(UiMenuWindow *w, const UiRect &r)
{
    float b[2];
    border(w, b);
    const float rect[4] = {r.x, r.y, r.w, r.h};
    uiWidgetSetRect(w->frame, rect, b);
}

// Lays one entry at (indent + x, y) from the caller's description; resolving
// a missing message to " " so the line still takes its height.
void layEntry(UiMenuWindow *w, UiMenuEntry *e, const UiMenuContentEntry *c, float x, float y)
{
    const char *s = nullptr;
    if (c && c->kind == 1)
        s = c->string;
    else if (c && c->kind == 2)
        s = uiMsgGetText(c->msgId);
    // An entry without a description or with an unknown kind is empty and gets no size. A known
    // kind whose text is missing is not empty: it shows a blank and keeps its line height.
    bool empty = !c || c->kind == 0 || (c->kind != 1 && c->kind != 2);
    if (!s || !*s)
        s = " ";
    if (empty) {
        e->flags |= UI_MENU_ENTRY_EMPTY;
        uiTextSetString(e->text, " ");
    } else {
        e->flags &= ~uint32_t(UI_MENU_ENTRY_EMPTY);
        uiTextSetString(e->text, s);
    }
    uiTextSetPos(e->text, e->indent + x, y);
    // The indent comes off the box width, so an indented entry still ends at the right edge of the
    // inner area.
    uiTextSetBox(e->text, w->inner.w - e->indent, uiStrHeight("I", w->font, 0.0f));
    uiTextSetColor(e->text, e->colour);
    e->x = e->indent + x;
    e->y = y;
    // Measured after the string and box are set, because the size depends on both.
    e->w = empty ? 0.0f : uiTextGetWidth(e->text);
    e->h = empty ? 0.0f : uiTextGetHeight(e->text);
}

// Places the set's entries from origin, walking down; empty entries take no room.
void placeSet(UiMenuTextSet &s, float ox, float oy)
{
    // With origin 10, a title 16 high and a title spacing of 8, the first column starts at 34.
    // Spacing is added after empty entries too.
    float y = oy;
    for (int32_t i = 0; i < UI_MENU_ENTRIES; i++) {
        UiMenuEntry *e = entryAt(s, i);
        e->x = e->indent + ox;
        e->y = y;
        if (e->flags & UI_MENU_ENTRY_EMPTY) {
            e->w = 0.0f;
            e->h = 0.0f;
        }
        uiTextSetPos(e->text, e->x, e->y);
        y += e->h;
        y += spacingAfter(s, i);
    }
    // The origin moves but the content size stays, so measureSet or uiMenuWinSetContent must have
    // set the size before.
    s.content.x = ox;
    s.content.y = oy;
}

// Styles 1 and 4 align top left, 2 and 5 top centre, 3 and 6 bottom left, 8 and 9 bottom centre,
// 10 left at mid height; the rest are centred both ways. It needs the content size and then moves
// all entries.
void alignSet(UiMenuWindow *w, UiMenuTextSet &s)
{
    const UiRect &in = w->inner;
    const UiRect &c = s.content;
    float cx = in.x + (in.w - c.w) / 2, cy = in.y + (in.h - c.h) / 2, bottom = in.y + in.h - c.h;
    float x = cx, y = cy;
    switch (w->style) {
    case 1: case 4: x = in.x; y = in.y; break;
    case 2: case 5: y = in.y; break;
    case 3: case 6: x = in.x; y = bottom; break;
    case 8: case 9: y = bottom; break;
    case 10: x = in.x; break;
    default: break;
    }
    placeSet(s, x, y);
}

// Outer rectangle for content that has already been placed. The default adds a border on each
// side: content (0, 0, 100, 40) with border 20 gives (-20, -20, 140, 80). Other styles take their
// width, or the whole rectangle, from the limit, and style 11 keeps what the caller passes as
// unchanged.
UiRect windowRect(const UiMenuWindow *w, const UiRect &c, const UiRect &unchanged)
{
    float b[2];
    border(w, b);
    switch (w->style) {
    case 4: case 6: return {c.x - b[0], c.y - b[1], w->limit.w, c.h + 2 * b[1]};
    case 5: case 9: case 10: return {w->limit.x, c.y - b[1], w->limit.w, c.h + 2 * b[1]};
    case 7: return w->limit;
    case 11: return unchanged;
    default: return {c.x - b[0], c.y - b[1], c.w + 2 * b[0], c.h + 2 * b[1]};
    }
}

// Width and height of a set's content from its laid-out entries.
void measureSet(UiMenuTextSet &s)
{
    float widest = 0.0f, h = 0.0f;
    for (int32_t i = 0; i < UI_MENU_ENTRIES; i++) {
        UiMenuEntry *e = entryAt(s, i);
        // The indent counts towards the width, so a short but deeply indented line can be the
        // widest.
        if (!(e->flags & UI_MENU_ENTRY_EMPTY) && e->indent + e->w > widest)
            widest = e->indent + e->w;
        h += e->h + spacingAfter(s, i);
    }
    s.content.w = widest;
    s.content.h = h;
}

void placeCursor(UiMenuWindow *w)
{
    const UiMenuTextSet &s = shownSet(w);
    // The remainder keeps the index inside the row array whatever cursorRow holds.
    const UiMenuEntry &row = s.rows[w->cursorRow % UI_MENU_ROWS];
    const float pos[4] = {s.content.x, row.y, 0.0f, 0.0f};
    uiQuadSetPos(w->cursorQuad, pos);
    // The bar spans the content width but just this row's height, so on an empty row its height is
    // zero.
    uiQuadSetRect(w->cursorQuad, 0.0f, 0.0f, s.content.w, row.h);
}

void recomputeEffect(UiMenuWindow *w)
{
    float b[2];
    border(w, b);
    // The old rectangle is passed in because effect 0 returns it, which keeps one set through
    // uiMenuWinSetEffectRect.
    w->effectRect = uiMenuEffectRect(w->effect, w->target, b, w->effectRect);
}

// Re-lays entry i of set s and everything after it, then sizes the content.
void relayFrom(UiMenuWindow *w, UiMenuTextSet &s, int32_t i, const UiMenuContentEntry *c)
{
    float y = s.content.y;
    if (i > 0) {
        UiMenuEntry *prev = entryAt(s, i - 1);
        y = prev->y + prev->h + spacingAfter(s, i - 1);
    }
    // This y is provisional. The new size has to reach measureSet first, and alignSet then places
    // the entire set again.
    layEntry(w, entryAt(s, i), c, s.content.x, y);
    measureSet(s);
    alignSet(w, s);
}

}  // namespace

void uiMenuFrameBorder(uint8_t frameStyle, float out[2])
{
    out[0] = out[1] = frameStyle < 4 ? 20.0f : frameStyle < 6 ? 8.0f : 16.0f;
}

UiRect uiMenuEffectRect(int32_t n, const UiRect &T, const float b[2], const UiRect &current)
{
    float bx = b[0], by = b[1];
    UiRect r = current;
    // Small rectangle from which a window grows and to which it shrinks: 2 to 5 are corners, 6 to
    // 8 full-width strips from top to bottom, 9 to 11 full-height strips from left to right, and
    // other numbers but 0 the centre.
    switch (n) {
    case 0: break;
    case 2: r = {T.x, T.y, 2 * bx, 2 * by}; break;
    case 3: r = {T.x, T.y + T.h - 2 * by, 2 * bx, 2 * by}; break;
    case 4: r = {T.x + T.w - 2 * bx, T.y, 2 * bx, 2 * by}; break;
    case 5: r = {T.x + T.w - 2 * bx, T.y + T.h - 2 * by, 2 * bx, 2 * by}; break;
    case 6: case 7: case 8: {
        float k = float(n - 6);
        // For a target (0, 0, 200, 100) with border 20, effect 7 has k = 1 and gives y 30 with
        // height 40, centred; effect 8 gives y 60, flush with the bottom.
        r = {T.x, T.y + k * T.h / 2 - k * by, T.w, 2 * by};
        break;
    }
    case 9: case 10: case 11: {
        float k = float(n - 9);
        r = {T.x + k * T.w / 2 - k * bx, T.y, 2 * bx, T.h};
        break;
    }
    default: r = {T.x + T.w / 2 - bx, T.y + T.h / 2 - by, 2 * bx, 2 * by}; break;
    }
    // Neither side may fall below one border, which matters for strips over a small target.
    if (r.w < bx)
        r.w = bx;
    if (r.h < by)
        r.h = by;
    return r;
}

UiMenuWindow *uiMenuWinCreate() { return uiMenuWinCreateWithFont(23); }

// Returns a closed window with both sets empty, or null without memory. The caller owns it and
// frees it with uiMenuWinDestroy.
UiMenuWindow *uiMenuWinCreateWithFont(int32_t font)
{
    auto *w = static_cast<UiMenuWindow *>(memCalloc(1, sizeof(UiMenuWindow)));
    if (!w)
        return nullptr;
    uiFrameTexSet(20000);
    w->font = font;
    w->limit = {-kVirtualW / 2 + 16, -kVirtualH / 2 + 16, kVirtualW - 32, kVirtualH - 32};
    // Derives the inner area. The limit is (-240, -208, 480, 416) and the border of style 0 is 20,
    // so the inner area is (-220, -188, 440, 376).
    uiMenuWinSetRect(w, &w->limit);
    w->stepCount = 3.0f;
    w->effect = 1;
    w->depth = 950.0f;
    float b[2];
    border(w, b);
    w->effectRect = uiMenuEffectRect(1, UiRect{0, 0, 0, 0}, b, w->effectRect);
    w->root = uiWidgetRootCreate();
    uiWidgetSetDepth(w->root, w->depth + w->depthOffset);
    uiWidgetSetVisible(w->root, 1);
    w->frame = uiFrameCreate(w->root);
    uiWidgetSetDepth(w->frame, w->depth + w->depthOffset);
    uiFrameSetStyle(w->frame, 0);
    frameTake(w, w->effectRect);
    w->cursorGroup = uiGroupCreate();
    uiGroupSetDepth(w->cursorGroup, w->depth + w->depthOffset - 15);
    w->cursorQuad = uiGroupAddQuad(w->cursorGroup);
    uiQuadSetPivot(w->cursorQuad, 1);
    uiQuadSetColor(w->cursorQuad, kCursorColour);
    hideCursor(w);
    for (UiMenuTextSet &s : w->sets)
        for (int32_t i = 0; i < UI_MENU_ENTRIES; i++) {
            UiMenuEntry *e = entryAt(s, i);
            // Frame, cursor bar and texts get the depths 950, 935 and 925, which uiMenuWinSetDepth
            // keeps apart by the same amounts.
            UiTextPos pos = {w->limit.x, w->limit.y, w->depth + w->depthOffset - 25};
            e->text = uiTextCreate(font, &pos, " ");
            e->flags = UI_MENU_ENTRY_EMPTY;
            uiTextSetVisible(e->text, 0);
        }
    w->target = w->limit;
    w->current = w->effectRect;
    w->framesLeft = w->stepCount;
    w->state = UI_MENU_CLOSED;
    memcpy(w->frameColour, kWhite, 4);
    uiFrameSetColor(w->frame, w->frameColour);
    // Comes last because it writes to the text objects created above.
    applyDefaultColours(w);
    return w;
}

void uiMenuWinDestroy(UiMenuWindow *w)
{
    if (!w)
        return;
    for (UiMenuTextSet &s : w->sets)
        for (int32_t i = 0; i < UI_MENU_ENTRIES; i++)
            uiTextDestroy(entryAt(s, i)->text);
    uiGroupDestroy(w->cursorGroup);
    uiWidgetRootDestroy(w->root);
    memFree(w);
}

// Moves c towards t by an equal share of the remaining way and returns 1 while moving. From 0 to
// 90 with 3 frames left, the calls give 30, 60 and 90; a fourth confirms the target and returns 0.
int32_t uiMenuWinStep(float *framesLeft, UiRect *c, const UiRect *t)
{
    int32_t moving = 0;
    if (*framesLeft > 0.0f) {
        float f = *framesLeft;
        c->x += (t->x - c->x) / f;
        c->y += (t->y - c->y) / f;
        c->w += (t->w - c->w) / f;
        c->h += (t->h - c->h) / f;
        moving = 1;
    } else {
        *c = *t;
    }
    *framesLeft -= 1.0f;
    // Also catches a fractional count: with 0.5 left the division overshoots, and this puts the
    // rectangle back on the target.
    if (*framesLeft < 0.0f) {
        *c = *t;
        *framesLeft = 0.0f;
        moving = 0;
    }
    return moving;
}

// Advances the window by one frame and returns 1 while a transition is still running, 0 otherwise.
int32_t uiMenuWinUpdate(UiMenuWindow *w)
{
    if (!w)
        return 0;
    uint8_t pulse[4];
    uiGetPulseColor(pulse);
    uiQuadSetColor(w->cursorQuad, pulse);
    placeCursor(w);
    // A hidden window returns before the transition code, so a transition halts with its remaining
    // frames and goes on once the window is shown again.
    if (!(w->flags & UI_MENU_SHOWN)) {
        uiWidgetSetVisible(w->frame, 0);
        hideAllTexts(w);
        hideCursor(w);
        w->flags &= ~uint32_t(UI_MENU_TEXTS);
        return 0;
    }
    if (!(w->flags & UI_MENU_TEXTS)) {
        hideAllTexts(w);
        hideCursor(w);
    } else {
        showSetTexts(shownSet(w));
        if (w->flags & UI_MENU_CURSOR) {
            uiGroupSetVisible(w->cursorGroup, 1);
            uiQuadSetVisible(w->cursorQuad, 1);
        }
    }
    switch (w->state) {
    case UI_MENU_CLOSED:
        w->current = w->effectRect;
        w->target = w->limit;
        hideAllTexts(w);
        hideCursor(w);
        return 0;
    case UI_MENU_OPENING:
    case UI_MENU_REFRESHING:
    case UI_MENU_CLOSING: {
        uiWidgetSetVisible(w->frame, 1);
        w->flags |= UI_MENU_SHOWN | UI_MENU_TEXTS;
        // Texts stay hidden while the frame moves, since they are already laid out for the final
        // rectangle.
        hideAllTexts(w);
        hideCursor(w);
        int32_t moving = uiMenuWinStep(&w->framesLeft, &w->current, &w->target);
        frameTake(w, w->current);
        if (moving)
            return 1;
        hideAllTexts(w);
        // Flipped after closing too. The set just seen becomes the hidden one, which is the one
        // uiMenuWinOpen lays out, so reopening without new content shows the same texts.
        w->selector ^= 1;
        if (w->state == UI_MENU_CLOSING) {
            uiMenuWinSetVisible(w, 0);
            w->state = UI_MENU_CLOSED_AFTER;
        } else {
            showSetTexts(shownSet(w));
            w->flags |= UI_MENU_TEXTS;
            w->state = UI_MENU_OPEN;
            // Has to follow the flip, because the row is taken from the shown set. The bar itself
            // appears with the next update if its flag is set.
            placeCursor(w);
        }
        return 0;
    }
    default:
        return 0;
    }
}

UiRect *uiMenuWinSetContent(UiMenuWindow *w, const UiMenuContent *content)
{
    if (!w || !content)
        return nullptr;
    // Writing to the hidden set leaves the visible texts untouched until a transition or
    // uiMenuWinReplaceContent swaps the sets.
    UiMenuTextSet &s = hiddenSet(w);
    float px = w->inner.x, py = w->inner.y, widest = 0.0f;
    s.titleSpacing = content->titleSpacing;
    s.columnSpacing = content->columnSpacing;
    s.rowSpacing = content->rowSpacing;
    for (int32_t i = 0; i < UI_MENU_ENTRIES; i++) {
        UiMenuEntry *e = entryAt(s, i);
        layEntry(w, e, &content->entries[i], px, py);
        if (!(e->flags & UI_MENU_ENTRY_EMPTY)) {
            if (e->indent + e->w > widest)
                widest = e->indent + e->w;
            py += e->h;
        }
        py += spacingAfter(s, i);
    }
    // The size must be stored before alignSet, which uses it to find the real origin; the
    // positions used so far were provisional.
    s.content = {w->inner.x, w->inner.y, widest, py - w->inner.y};
    alignSet(w, s);
    w->target = windowRect(w, s.content, w->target);
    // Points into the window: later calls change the value, and it ends with the window.
    return &w->target;
}

void uiMenuWinOpen(UiMenuWindow *w)
{
    // The range test relies on the order of the state values: whatever lies from opening to
    // closing counts as already open.
    if (!w || (w->state >= UI_MENU_OPENING && w->state <= UI_MENU_CLOSING))
        return;
    w->flags |= UI_MENU_SHOWN;
    UiMenuTextSet &s = hiddenSet(w);
    // Aligned again because style or limit may have changed since the content was set. The effect
    // rectangle depends on the new target, so it follows.
    alignSet(w, s);
    w->target = windowRect(w, s.content, w->target);
    recomputeEffect(w);
    w->current = w->effectRect;
    w->framesLeft = w->stepCount;
    w->state = UI_MENU_OPENING;
    applyDefaultColours(w);
}

void uiMenuWinRefresh(UiMenuWindow *w)
{
    if (!w || w->state == UI_MENU_OPENING || w->state == UI_MENU_REFRESHING || w->state == UI_MENU_CLOSING)
        return;
    UiMenuTextSet &s = hiddenSet(w);
    alignSet(w, s);
    w->target = windowRect(w, s.content, w->target);
    // Unlike opening, current is left alone, so the frame moves from its present rectangle to the
    // new one.
    w->framesLeft = w->stepCount;
    w->state = UI_MENU_REFRESHING;
}

// Swaps in new content at once, without a transition. A transition in progress is cut short, and
// even a closing window ends up open. Closed windows are left alone.
void uiMenuWinReplaceContent(UiMenuWindow *w, const UiMenuContent *content)
{
    if (!w)
        return;
    uint16_t st = w->state;
    if (st != UI_MENU_OPENING && st != UI_MENU_OPEN && st != UI_MENU_REFRESHING && st != UI_MENU_CLOSING)
        return;
    if (!uiMenuWinSetContent(w, content))
        return;
    w->current = w->target;
    w->framesLeft = 0.0f;
    frameTake(w, w->current);
    hideAllTexts(w);
    w->selector ^= 1;
    w->state = UI_MENU_OPEN;
    if (w->flags & UI_MENU_TEXTS)
        showSetTexts(shownSet(w));
    placeCursor(w);
}

void uiMenuWinClose(UiMenuWindow *w)
{
    if (!w || w->state == UI_MENU_CLOSED || w->state == UI_MENU_CLOSING || w->state == UI_MENU_CLOSED_AFTER)
        return;
    // Computed from the target before the target is overwritten with it. current stays, so a
    // window closed halfway through opening shrinks from where it is.
    recomputeEffect(w);
    w->target = w->effectRect;
    w->framesLeft = w->stepCount;
    w->state = UI_MENU_CLOSING;
    hideAllTexts(w);
    hideCursor(w);
}

uint16_t uiMenuWinGetState(const UiMenuWindow *w) { return w ? w->state : 0; }

void uiMenuWinSetRect(UiMenuWindow *w, const UiRect *r)
{
    if (!w || !r)
        return;
    float b[2];
    border(w, b);
    w->limit = *r;
    // Laid-out texts do not move; the next alignment picks up the new area.
    w->inner = {r->x + b[0], r->y + b[1], r->w - 2 * b[0], r->h - 2 * b[1]};
}

void uiMenuWinSetStyle(UiMenuWindow *w, int32_t n)
{
    if (w)
        w->style = uint8_t(n >= 0 && n < UI_MENU_STYLES ? n : 0);
}

void uiMenuWinSetEffect(UiMenuWindow *w, int32_t n)
{
    if (!w)
        return;
    // Numbers out of range fall back to 1, the centre, because 0 means keeping the caller's own
    // rectangle.
    w->effect = uint8_t(n >= 0 && n < UI_MENU_EFFECTS ? n : 1);
    recomputeEffect(w);
}

void uiMenuWinSetEffectRect(UiMenuWindow *w, const UiRect *r)
{
    if (!w || !r)
        return;
    float b[2];
    border(w, b);
    // Effect 0 makes later recalculations leave this rectangle in place.
    w->effect = 0;
    w->effectRect = *r;
    if (w->effectRect.w < b[0])
        w->effectRect.w = b[0];
    if (w->effectRect.h < b[1])
        w->effectRect.h = b[1];
}

void uiMenuWinSetItemSize(UiMenuWindow *w, int32_t kind, int32_t n, float value)
{
    int32_t i = entryIndex(kind, n);
    if (!w || i < 0)
        return;
    // Goes to the hidden set, so call it before uiMenuWinSetContent, which uses the indent for
    // position and box width. The two sets keep separate indents.
    entryAt(hiddenSet(w), i)->indent = value < 0.0f ? 0.0f : value;
}

void uiMenuWinSetTextColor(UiMenuWindow *w, int32_t shown, int32_t kind, int32_t n, const uint8_t rgba[4])
{
    int32_t i = entryIndex(kind, n);
    if (!w || i < 0 || !rgba)
        return;
    UiMenuEntry *e = entryAt(shown ? shownSet(w) : hiddenSet(w), i);
    memcpy(e->colour, rgba, 4);
    // From now on applyDefaultColours skips this entry, also after a change of frame style. The
    // mark belongs to one set, so the same item in the other set is unaffected.
    e->colourSet = 1;
    uiTextSetColor(e->text, e->colour);
}

void uiMenuWinSelectRow(UiMenuWindow *w, int32_t n)
{
    if (!w || n < 0 || n >= UI_MENU_ROWS)
        return;
    UiMenuTextSet &s = shownSet(w);
    UiMenuEntry &old = s.rows[w->cursorRow % UI_MENU_ROWS];
    // The old row is restored first, so choosing the same row again still ends in white. The white
    // is not stored in the entry, and laying the row out again brings back its own colour.
    uiTextSetColor(old.text, old.colour);
    uiTextSetColor(s.rows[n].text, kWhite);
    w->cursorRow = uint8_t(n);
    placeCursor(w);
}

void uiMenuWinShowCursor(UiMenuWindow *w, int32_t on)
{
    if (!w)
        return;
    // Switching on merely sets the flag and the next update shows the bar; switching off hides it
    // immediately.
    if (on)
        w->flags |= UI_MENU_CURSOR;
    else
        w->flags &= ~uint32_t(UI_MENU_CURSOR);
    if (!on)
        hideCursor(w);
}

void uiMenuWinSetVisible(UiMenuWindow *w, int32_t on)
{
    if (!w)
        return;
    uiWidgetSetVisible(w->frame, on ? 1 : 0);
    uiMenuWinShowTexts(w, on ? 1 : 0);
    if (on)
        w->flags |= UI_MENU_SHOWN | UI_MENU_TEXTS;
    else
        w->flags &= ~uint32_t(UI_MENU_SHOWN | UI_MENU_TEXTS);
}

void uiMenuWinShowTexts(UiMenuWindow *w, int32_t on)
{
    if (!w)
        return;
    // Values other than 0 and 1 do nothing. The frame keeps its visibility, unlike with
    // uiMenuWinSetVisible.
    if (on == 1) {
        showSetTexts(shownSet(w));
        w->flags |= UI_MENU_TEXTS;
    } else if (on == 0) {
        hideAllTexts(w);
        hideCursor(w);
        w->flags &= ~uint32_t(UI_MENU_TEXTS);
    }
}

void uiMenuWinSetDepth(UiMenuWindow *w, float z)
{
    if (!w)
        return;
    w->depth = z;
    float base = z + w->depthOffset;
    uiWidgetSetDepth(w->root, base);
    uiWidgetSetDepth(w->frame, base);
    uiGroupSetDepth(w->cursorGroup, base - 15);
    for (UiMenuTextSet &s : w->sets)
        for (int32_t i = 0; i < UI_MENU_ENTRIES; i++)
            uiTextSetDepth(entryAt(s, i)->text, base - 25);
}

void uiMenuWinSetLayer(UiMenuWindow *w, uint8_t q)
{
    if (!w || q > 3)
        return;
    for (UiMenuTextSet &s : w->sets)
        for (int32_t i = 0; i < UI_MENU_ENTRIES; i++)
            uiTextSetLayer(entryAt(s, i)->text, q);
    uiWidgetSetLayer(w->root, q);
    uiWidgetSetLayer(w->frame, q);
    uiGroupSetLayer(w->cursorGroup, q);
}

void uiMenuWinSetFrameStyle(UiMenuWindow *w, uint8_t s)
{
    if (!w)
        return;
    w->frameStyle = s;
    uiFrameSetStyle(w->frame, s);
    // Black or white default text depends on the style. The inner area keeps the old border until
    // uiMenuWinSetRect is called again.
    applyDefaultColours(w);
}

void uiMenuWinResetFrameColor(UiMenuWindow *w)
{
    if (!w)
        return;
    memcpy(w->frameColour, kWhite, 4);
    uiFrameSetColor(w->frame, w->frameColour);
    applyDefaultColours(w);
}

// During a transition this is the moving rectangle, not the target.
void uiMenuWinGetRect(const UiMenuWindow *w, UiRect *out)
{
    if (w && out)
        *out = w->current;
}

void uiMenuWinGetItemRect(const UiMenuWindow *w, int32_t kind, int32_t n, UiRect *out)
{
    if (!out)
        return;
    *out = {0, 0, 0, 0};
    if (!w)
        return;
    const UiMenuTextSet &s = shownSet(w);
    int32_t i = entryIndex(kind, n);
    if (kind != 3 && i >= 0) {
        const UiMenuEntry *e = entryAt(const_cast<UiMenuTextSet &>(s), i);
        *out = {e->x, e->y, e->w, e->h};
        return;
    }
    // Kind 3 asks for a gap: 1 after the title, 2 after the last column, 3 after the last row. A
    // title at y 10 and 16 high with spacing 8 gives a gap at y 26, 8 high, as wide as the
    // content.
    if (kind != 3 || n < 1 || n > 3)
        return;
    const UiMenuEntry *e = n == 1 ? &s.title : n == 2 ? &s.columns[UI_MENU_COLUMNS - 1] : &s.rows[UI_MENU_ROWS - 1];
    float h = n == 1 ? s.titleSpacing : n == 2 ? s.columnSpacing : s.rowSpacing;
    *out = {s.content.x, e->y + e->h, s.content.w, h};
}

// Changes one item in the shown set and fits the frame at once, without a transition.
void uiMenuWinSetItem(UiMenuWindow *w, int32_t kind, int32_t n, const UiMenuContentEntry *entry)
{
    int32_t i = entryIndex(kind, n);
    if (!w || i < 0 || kind > 2)
        return;
    relayFrom(w, shownSet(w), i, entry);
    w->current = windowRect(w, shownSet(w).content, w->current);
    frameTake(w, w->current);
    placeCursor(w);
}

void uiMenuWinSetItemHidden(UiMenuWindow *w, int32_t kind, int32_t n, const UiMenuContentEntry *entry)
{
    int32_t i = entryIndex(kind, n);
    if (!w || i < 0 || kind > 2)
        return;
    relayFrom(w, hiddenSet(w), i, entry);
    // Only the target changes; the visible frame follows when a transition runs.
    w->target = windowRect(w, hiddenSet(w).content, w->target);
}

// Shifts the shown content by p from its aligned place and takes the frame along. Nothing stores
// p, so the next alignment of this set drops the shift.
void uiMenuWinMoveContent(UiMenuWindow *w, const float p[2])
{
    if (!w || !p)
        return;
    UiMenuTextSet &s = shownSet(w);
    const UiRect &in = w->inner;
    const UiRect &c = s.content;
    float b[2];
    border(w, b);
    float cx = in.x + p[0] + (in.w - c.w) / 2;
    float ox, oy;
    switch (w->style) {
    case 1: case 4: ox = b[0] + p[0]; oy = b[1] + p[1]; break;
    case 2: case 5: ox = cx; oy = p[1]; break;
    case 3: case 6: ox = p[0]; oy = p[1] + in.h - c.h; break;
    case 8: case 9: ox = cx; oy = p[1] + in.h - c.h; break;
    // With the inner area (-220, -188, 440, 376), content of 100 x 40 and p (10, 0), the origin
    // becomes (-40, -20).
    default: ox = cx; oy = in.y + p[1] + (in.h - c.h) / 2; break;
    }
    placeSet(s, ox, oy);
    w->current = windowRect(w, s.content, w->current);
    frameTake(w, w->current);
    placeCursor(w);
}
