// Scrolling text window and the information window built on it.
#include "prg/ui/screen/info_window.h"

#include <cmath>
#include <cstring>

#include "prg/ui/core/bind_input.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/screen/scr_clip.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/wgt_widget.h"
#include "core/heap.h"
#include "snd/snd.h"

namespace {

// Lays text out as a stack of lines in a framed window that opens and closes with a short
// animation and scrolls when the text is too tall. uiTextWinSetText builds the lines and sizes the
// window, uiTextWinOpen starts the animation towards that size, and uiTextWinUpdate drives first
// the animation, then the scrolling. The information window keeps one such window in g_info: a
// task steps it, button handlers scroll or close it, and infoEnd gives the input back. Text has to
// be set before opening, since the opening target is the fitted limit.
const UiRect kLimit = {-208, -152, 416, 304};
const uint8_t kWhite[4] = {255, 255, 255, 255}, kBlack[4] = {0, 0, 0, 255};
const float kBorder = 20.0f;   // frame style 0
const float kGap = 18.0f;      // line gap and scroll step

struct Info {
    UiTextWindow *win;
    UiTask *task;
    UiRect preset;
    int32_t hasPreset;
    int32_t phase;
    int32_t controller;
    int32_t lineCounter;
    int32_t secondDirsBefore;
};
Info g_info;

// Keeps inner one border inside limit: kLimit gives an inner rectangle of -188, -132, 376, 264.
// Call it after each change of limit that is not itself derived from inner.
void innerFromLimit(UiTextWindow *w)
{
    w->inner = {w->limit.x + kBorder, w->limit.y + kBorder, w->limit.w - 2 * kBorder, w->limit.h - 2 * kBorder};
}

void frameTake(UiTextWindow *w)
{
    const float r[4] = {w->current.x, w->current.y, w->current.w, w->current.h};
    const float minimum[2] = {kBorder, kBorder};
    uiWidgetSetRect(w->frame, r, minimum);
}

// Puts the 10 wide bar on the right edge of r, which is the moving rectangle during the animation
// and the limit at rest.
void barAtFrame(UiTextWindow *w, const UiRect &r)
{
    const float rect[4] = {r.x + r.w - 10, r.y, 10, r.h};
    const float minimum[2] = {0, 0};
    uiWidgetSetRect(w->scrollBar, rect, minimum);
    float size[2] = {10, r.h};
    uiScrollBarSetPartSize(w->scrollBar, 0, size);
}

void thumbSize(UiTextWindow *w)
{
    if (w->content.h <= 0)
        return;
    // The thumb takes the visible share of the track: limit height 304, inner 264 and content 528
    // give 300 * 264 / 528 = 150. The test above keeps empty content from dividing by zero.
    float size[2] = {10, (w->limit.h - 4) * w->inner.h / w->content.h};
    uiScrollBarSetPartSize(w->scrollBar, 1, size);
}

void showLines(UiTextWindow *w, int32_t on)
{
    for (int32_t i = 0; i < w->lineCount; i++)
        uiTextSetVisible(w->lines[i].text, uint8_t(on));
}

// Moves the stored y and the text object together; scrolling and fitting read the stored y, so the
// two must not drift apart.
void moveLines(UiTextWindow *w, float dy)
{
    for (int32_t i = 0; i < w->lineCount; i++) {
        w->lines[i].y += dy;
        uiTextSetPos(w->lines[i].text, w->lines[i].x, w->lines[i].y);
    }
}

// The window rectangle for the content: style 11 keeps the limit.
UiRect windowRect(const UiTextWindow *w)
{
    if (w->style == 11)
        return w->limit;
    return {w->content.x - kBorder, w->content.y - kBorder, w->content.w + 2 * kBorder, w->content.h + 2 * kBorder};
}

void recomputeEffect(UiTextWindow *w)
{
    const float b[2] = {kBorder, kBorder};
    w->effectRect = uiMenuEffectRect(w->effect, w->limit, b, w->effectRect);
}

void destroyLines(UiTextWindow *w)
{
    for (int32_t i = 0; i < w->lineCount; i++)
        uiTextDestroy(w->lines[i].text);
    std::memset(w->lines, 0, sizeof(w->lines));
    w->lineCount = 0;
}

// Sizes the window around the laid lines: shrinks to narrow or short
// content, else shows the scroll bar and clips to the inner rectangle.
void fitContent(UiTextWindow *w)
{
    // Cleared first because uiTextWinFitBottom does nothing while fits is set.
    w->fits = 0;
    if (w->content.w < w->inner.w) {
        // Under style 11 only inner shrinks, as windowRect then returns the limit unchanged.
        w->inner.w = w->content.w;
        UiRect r = windowRect(w);
        w->limit.x = r.x;
        w->limit.w = r.w;
        barAtFrame(w, w->limit);
    }
    // Content exactly as tall as inner takes the other branch and gets a scroll bar.
    if (w->content.h < w->inner.h) {
        uiWidgetSetVisible(w->scrollBar, 0);
        w->inner.h = w->content.h;
        UiRect r = windowRect(w);
        w->limit.y = r.y;
        w->limit.h = r.h;
        w->fits = 1;
    } else {
        uiWidgetSetVisible(w->scrollBar, 1);
        barAtFrame(w, w->limit);
        thumbSize(w);
        uiScrollBarSetPos(w->scrollBar, 0);
        const float rect[4] = {w->inner.x, w->inner.y, w->inner.w, w->inner.h};
        uiClipSetRect(w->clip, rect);
        uiTextWinFitBottom(w);
    }
    // Set last, because uiTextWinFitBottom may have moved inner.y; an older value would start a
    // scroll by itself.
    w->scrollTarget = w->inner.y;
}

// Takes a rectangle as given and marks it with style 11, so that fitContent does not shrink the
// limit. It and uiTextWinFitBottom call each other; fitDepth ends the recursion.
void applyRect(UiTextWindow *w, const UiRect *rect)
{
    w->limit = *rect;
    w->style = 11;
    innerFromLimit(w);
    const float r[4] = {w->inner.x, w->inner.y, w->inner.w, w->inner.h};
    uiClipSetRect(w->clip, r);
    uiTextWinFitBottom(w);
}

// --- information window ---------------------------------------------------------

bool handlerLive(int32_t controller)
{
    return g_info.win && g_info.phase == UI_INFO_OPEN && controller == g_info.controller &&
           g_info.win->state == UI_MENU_OPEN;
}

// Scrolling acts while held (mode 2), closing on a fresh press (mode 0).
int32_t onScrollUp(int32_t controller, int32_t, int32_t mode, int32_t)
{
    if (mode == 2 && handlerLive(controller))
        uiTextWinScroll(g_info.win, 0);
    return 0;
}

int32_t onScrollDown(int32_t controller, int32_t, int32_t mode, int32_t)
{
    if (mode == 2 && handlerLive(controller))
        uiTextWinScroll(g_info.win, 1);
    return 0;
}

int32_t onClose(int32_t controller, int32_t, int32_t mode, int32_t)
{
    if (mode != 0 || !handlerLive(controller))
        return 0;
    // The state leaves UI_MENU_OPEN here, so handlerLive turns down a second press.
    uiTextWinClose(g_info.win);
    g_info.phase = UI_INFO_CLOSING;
    sndPlay(UI_INFO_CUE);
    return 0;
}

// With 1 it puts the present bindings aside and binds the window's own; otherwise it undoes that.
// The two must come in pairs, since the second relies on secondDirsBefore saved by the first.
void bindInput(int32_t how)
{
    if (how == 1) {
        uiBindingsSuspend();
        g_info.secondDirsBefore = uiBindingsSecondDirsGet();
        uiBindingsSecondDirsOn();
        for (int32_t c = 0; c < UI_BIND_CONTROLLERS; c++)
            for (int32_t mode = 0; mode < UI_BIND_MODES; mode++) {
                uiBindButton(c, 0, mode, onScrollUp);
                uiBindButton(c, 1, mode, onScrollDown);
                uiBindButton(c, 6, mode, onClose);
                uiBindButton(c, 13, mode, onClose);
            }
    } else {
        uiUnbindActive();
        // Switched off only if it was off before the window opened, so an earlier user keeps its
        // setting.
        if (!g_info.secondDirsBefore)
            uiBindingsSecondDirsOff();
        uiBindingsResume();
    }
}

// Steps the window, then lets the phase follow its state. It returns 1 once the phase is closed;
// infoEnd, given to the same task, does the teardown.
int32_t infoStep(void *)
{
    UiTextWindow *w = g_info.win;
    uiTextWinUpdate(w);
    uint16_t st = uiTextWinGetState(w);
    if (g_info.phase == UI_INFO_OPENING && st == UI_MENU_OPEN)
        g_info.phase = UI_INFO_OPEN;
    if (g_info.phase == UI_INFO_CLOSING && st == UI_MENU_CLOSED_AFTER)
        g_info.phase = UI_INFO_CLOSED;
    return g_info.phase == UI_INFO_CLOSED ? 1 : 0;
}

int32_t infoEnd(void *)
{
    bindInput(2);
    uiTextWinDestroy(g_info.win);
    // A null win is what uiInfoWinIsOpen reports as closed and what makes the next open build a
    // new window. The phase stays at UI_INFO_CLOSED.
    g_info.win = nullptr;
    g_info.task = nullptr;
    return 1;
}

}  // namespace

UiTextWindow *uiTextWinCreate()
{
    // The zeroed memory matters: it gives style 0, no lines and shown 0, so the window stays
    // hidden until uiTextWinOpen.
    auto *w = static_cast<UiTextWindow *>(memCalloc(1, sizeof(UiTextWindow)));
    if (!w)
        return nullptr;
    w->stepCount = 3.0f;
    w->effect = 1;
    w->depth = 950.0f;
    w->font = 23;
    w->limit = kLimit;
    innerFromLimit(w);
    w->root = uiWidgetRootCreate();
    uiWidgetSetDepth(w->root, w->depth);
    uiWidgetSetVisible(w->root, 1);
    w->frame = uiFrameCreate(w->root);
    uiFrameSetStyle(w->frame, 0);
    std::memcpy(w->frameColour, kWhite, 4);
    uiFrameSetColor(w->frame, w->frameColour);
    uiWidgetSetDepth(w->frame, w->depth);
    w->scrollBar = uiScrollBarCreate(w->root);
    uiScrollBarSetOrientation(w->scrollBar, 0);
    uiWidgetSetDepth(w->scrollBar, w->depth - 1);
    barAtFrame(w, w->limit);
    uiWidgetSetVisible(w->scrollBar, 0);
    const float r[4] = {w->inner.x, w->inner.y, w->inner.w, w->inner.h};
    w->clip = uiClipCreate(r, 920, 910);
    w->state = UI_MENU_CLOSED;
    recomputeEffect(w);
    w->current = w->effectRect;
    w->target = w->limit;
    return w;
}

// The frame and scroll bar were created under root and are not freed one by one.
void uiTextWinDestroy(UiTextWindow *w)
{
    if (!w)
        return;
    destroyLines(w);
    uiClipFree(w->clip);
    uiWidgetRootDestroy(w->root);
    memFree(w);
}

// Replaces the lines and fits the window to them. With refill the limit goes back to kLimit first,
// because an earlier fit may have shrunk it; without it the text is laid out in the present
// rectangle, such as a preset one.
void uiTextWinSetText(UiTextWindow *w, const UiInfoText *text, int32_t refill)
{
    if (!w || !text)
        return;
    destroyLines(w);
    if (refill) {
        w->limit = kLimit;
        innerFromLimit(w);
        recomputeEffect(w);
    }
    float y = w->inner.y, start = y, widest = 0;
    // Skipped entries use up no line; entries past 64 usable ones are dropped.
    for (int32_t i = 0; i < text->count && w->lineCount < UI_TEXTWIN_MAX_LINES; i++) {
        const UiMenuContentEntry *e = text->entries ? text->entries[i] : nullptr;
        const char *s = !e ? nullptr : e->kind == 1 ? e->string : e->kind == 2 ? uiMsgGetText(e->msgId) : nullptr;
        if (!s)
            continue;   // null, unknown or missing entries are skipped
        UiTextWinLine &l = w->lines[w->lineCount++];
        // 950 + 0 - 35 = 915, which lies between the 920 and 910 given to uiClipCreate.
        UiTextPos pos = {w->inner.x, y, w->depth + w->depthOffset - 35};
        l.text = uiTextCreate(w->font, &pos, s);
        const float spacing[2] = {0, 2};
        uiTextSetSpacing(l.text, spacing);
        uiTextSetBox(l.text, w->inner.w, kGap);
        // Lines start hidden; uiTextWinScrollStep shows them once the window is open.
        uiTextSetVisible(l.text, 0);
        std::memcpy(l.colour, kBlack, 4);
        uiTextSetColor(l.text, l.colour);
        l.x = w->inner.x;
        l.y = y;
        l.w = uiTextGetWidth(l.text);
        l.h = uiTextGetHeight(l.text);
        widest = l.w > widest ? l.w : widest;
        y += l.h + kGap;
    }
    // Takes off the gap after the last line: two lines of height 16 give 16 + 18 + 16 = 50. With
    // no lines the content is 0 by 0, and outside style 11 the window shrinks to its borders, 40
    // by 40.
    if (w->lineCount > 0)
        y -= kGap;
    w->content = {w->inner.x, start, widest, y - start};
    fitContent(w);
}

// Keeps a row from being cut through at the bottom edge when unscrolled. It finds the first row,
// 16 high at a pitch of 18, that reaches the edge, and takes its visible part v off the top of the
// window; the bottom edge stays where it is.
void uiTextWinFitBottom(UiTextWindow *w)
{
    if (!w || w->lineCount == 0 || w->fits)
        return;
    float first = w->lines[0].y, v = -1;
    for (int32_t i = 0; i < w->lineCount && v < 0; i++) {
        int32_t rows = uiStrCountLines(uiTextGetString(w->lines[i].text), w->font, uint16_t(w->inner.w));
        float top = w->lines[i].y - first;
        for (int32_t r = 0; r < rows; r++, top += 18) {
            float bottom = top + 16;
            if (bottom >= w->inner.h) {
                // For inner height 264 the row at 252 ends at 268, so v = 16 - 4 = 12. Height
                // becomes 252, that row starts right at the edge, and the next pass gets v = 0 and
                // stops.
                v = 16 - (bottom - w->inner.h);
                break;
            }
        }
    }
    if (v <= 0 || w->fitDepth >= 2)
        return;
    w->fitDepth++;
    // The lines move by the same amount as the top edge, so the first one stays at inner.y.
    moveLines(w, v);
    UiRect r = w->limit;
    r.y += v;
    r.h -= v;
    applyRect(w, &r);
    w->fitDepth--;
}

void uiTextWinOpen(UiTextWindow *w)
{
    if (!w)
        return;
    w->shown = 1;
    w->target = w->limit;
    recomputeEffect(w);
    w->current = w->effectRect;
    w->framesLeft = w->stepCount;
    w->state = UI_MENU_OPENING;
}

void uiTextWinClose(UiTextWindow *w)
{
    if (!w)
        return;
    // Shrinks from the present rectangle back to the effect rectangle that uiTextWinOpen worked
    // out.
    w->target = w->effectRect;
    w->framesLeft = 3.0f;
    w->state = UI_MENU_CLOSING;
}

// Returns 1 only while an animation has steps left. Lines stay hidden during it and appear at the
// first update after the state became open.
int32_t uiTextWinUpdate(UiTextWindow *w)
{
    if (!w)
        return 0;
    if (!w->shown) {
        showLines(w, 0);
        uiWidgetSetVisible(w->frame, 0);
        uiWidgetSetVisible(w->scrollBar, 0);
        return 0;
    }
    if (w->state == UI_MENU_OPENING || w->state == UI_MENU_CLOSING) {
        uiWidgetSetVisible(w->frame, 1);
        showLines(w, 0);
        int32_t moving = uiMenuWinStep(&w->framesLeft, &w->current, &w->target);
        frameTake(w);
        barAtFrame(w, w->current);
        if (moving)
            return 1;
        if (w->state == UI_MENU_CLOSING) {
            w->shown = 0;
            uiWidgetSetVisible(w->frame, 0);
            uiWidgetSetVisible(w->scrollBar, 0);
            // A state of its own, apart from the UI_MENU_CLOSED of a new window, so infoStep can
            // tell that closing has finished.
            w->state = UI_MENU_CLOSED_AFTER;
        } else {
            // inner may have changed since the thumb was last sized, through the bottom fit.
            thumbSize(w);
            w->state = UI_MENU_OPEN;
        }
        return 0;
    }
    if (w->state == UI_MENU_OPEN)
        uiTextWinScrollStep(w);
    return 0;
}

void uiTextWinSetEffect(UiTextWindow *w, int32_t n)
{
    if (!w)
        return;
    // A number out of range falls back to effect 1, the one set at creation.
    w->effect = uint8_t(n >= 0 && n < UI_MENU_EFFECTS ? n : 1);
    recomputeEffect(w);
}

void uiTextWinSetRect(UiTextWindow *w, const UiRect *rect)
{
    if (w && rect)
        applyRect(w, rect);
}

uint16_t uiTextWinGetState(const UiTextWindow *w) { return w ? w->state : 0; }

void uiTextWinSetLayer(UiTextWindow *w, uint8_t q)
{
    if (!w || q > 3)
        return;
    uiWidgetSetLayer(w->root, q);
    uiWidgetSetLayer(w->frame, q);
    uiWidgetSetLayer(w->scrollBar, q);
    uiClipSetLayer(w->clip, q);
    for (int32_t i = 0; i < w->lineCount; i++)
        uiTextSetLayer(w->lines[i].text, q);
}

// Moves only the target; uiTextWinScrollStep brings the lines there. The target is a y among the
// lines that shall end up at inner.y, so it travels with them.
void uiTextWinScroll(UiTextWindow *w, int32_t down)
{
    if (!w || w->fits || w->lineCount == 0)
        return;
    const UiTextWinLine &last = w->lines[w->lineCount - 1];
    // At the lower bound the end of the last line meets the bottom of inner; at the upper one the
    // first line is at the top. The upper bound is applied last and wins if they cross.
    float lowest = last.y + last.h - w->inner.h, highest = w->lines[0].y;
    float t = w->scrollTarget + (down ? kGap : -kGap);
    if (t > lowest)
        t = lowest;
    if (t < highest)
        t = highest;
    w->scrollTarget = t;
}

void uiTextWinScrollStep(UiTextWindow *w)
{
    if (!w || w->lineCount == 0)
        return;
    float d = w->inner.y - w->scrollTarget;
    // One scroll step of 18 moves 4.5, then 3.375 and so on; once less than 4 remains, the rest is
    // done at once, so the lines land exactly and do not creep.
    float move = std::fabs(d) < 4 ? d : d / 4;
    moveLines(w, move);
    w->scrollTarget += move;
    float range = w->content.h - w->inner.h;
    if (range > 0)
        uiScrollBarSetPos(w->scrollBar, (w->inner.y - w->lines[0].y) / range);
    for (int32_t i = 0; i < w->lineCount; i++) {
        const UiTextWinLine &l = w->lines[i];
        // Lines wholly outside the limit are hidden; those partly inside stay visible.
        bool overlap = l.y < w->limit.y + w->limit.h && l.y + l.h > w->limit.y;
        uiTextSetVisible(l.text, overlap ? 1 : 0);
    }
}

void uiInfoWinOpen(const UiInfoText *text) { uiInfoWinOpenEx(text, 1); }

void uiInfoWinOpenEx(const UiInfoText *text, int32_t sound)
{
    if (!text)
        return;
    if (g_info.win) {
        // An existing window just gets new text: no second task, cue or bindInput, so the bindings
        // are still put aside once and given back once.
        uiTextWinSetText(g_info.win, text, 1);
    } else {
        UiTextWindow *w = uiTextWinCreate();
        if (!w)
            return;
        if (g_info.hasPreset) {
            // Must come before the text is set, because the lines are laid out from inner. A
            // preset serves one new window.
            uiTextWinSetRect(w, &g_info.preset);
            g_info.hasPreset = 0;
        }
        uiTextWinSetText(w, text, 0);
        g_info.task = uiTaskCreate(nullptr, infoStep, infoEnd, 0, nullptr);
        if (!g_info.task) {
            // g_info.win is still null here and the input not yet taken, so the window is the only
            // thing to undo.
            uiTextWinDestroy(w);
            return;
        }
        // Set before the task is added, since infoStep and the handlers reach the window through
        // it.
        g_info.win = w;
        uiTextWinOpen(w);
        bindInput(1);
        uiTaskAdd(g_info.task);
        if (sound)
            sndPlay(UI_INFO_CUE);
    }
    g_info.phase = UI_INFO_OPENING;
    g_info.lineCounter = 0;
    g_info.controller = 0;
}

int32_t uiInfoWinIsOpen() { return g_info.win != nullptr; }

// Opening sets the controller to 0, so call this afterwards.
void uiInfoWinSetController(int32_t n)
{
    if (n >= 0 && n <= 8)
        g_info.controller = n;
}

void uiInfoWinPresetRect(const UiRect *rect)
{
    if (!rect)
        return;
    g_info.preset = *rect;
    g_info.hasPreset = 1;
}

void uiInfoWinSetLayer(uint8_t q) { uiTextWinSetLayer(g_info.win, q); }
UiTextWindow *uiInfoWinGet() { return g_info.win; }
int32_t uiInfoWinPhase() { return g_info.phase; }
