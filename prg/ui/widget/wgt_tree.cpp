// The widget tree, the widget records and their setters.
#include <cfloat>
#include <cstring>

#include "prg/ui/team/flag_bank.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"
#include "core/heap.h"
#include "gfx/tex.h"

// Widgets form a tree of sibling lists, and this code creates, links, resizes and frees them. Each
// kind's creator asks uiWidgetCreate for a zeroed record with a draw entry, then fills in its
// update, draw and destroy callbacks. Setters change the record and, where layout depends on the
// value, raise dirty bits that uiWidgetUpdateChildren hands down the tree. Destroy callbacks
// release children first, then resources the widget owns, then the record. The selected frame
// texture is shared state, kept apart from the tree.
const float kUiFrameMinSize[8][2] = {{20, 20}, {20, 20}, {20, 20}, {20, 20}, {8, 8}, {8, 8}, {16, 16}, {16, 16}};
static const float kWindowMin[2] = {16, 16};
// [orientation][part] minimum (w, h).
static const float kScrollMin[2][2][2] = {{{10, 8}, {10, 4}}, {{8, 10}, {4, 10}}};
static const uint8_t kWhite[4] = {255, 255, 255, 255};

// The id is the real selection, with 0 for none; the pointer below is only the result of the
// latest lookup.
static uint32_t s_frameTexId;
static UiTexRef *s_frameTex;

// ---------------------------------------------------------------------------
// Tree

static void uiWidgetDrawEntryFn(void *object)
{
    // The callback is read from the widget at draw time, so a creator may assign w->draw after the
    // entry has been set up.
    UiWidget *w = static_cast<UiWidget *>(object);
    if (w && w->draw)
        w->draw(w);
}

// The size is that of the whole derived record, which begins with the UiWidget part. Creators
// count on the zeroed memory: empty child list, no parent, null callbacks and orientation 0.
UiWidget *uiWidgetNewNode(uint8_t type, uint32_t size)
{
    if (size < sizeof(UiWidget))
        return nullptr;
    UiWidget *w = static_cast<UiWidget *>(memCalloc(1, size));
    if (w)
        w->type = type;
    return w;
}

static void uiWidgetAppend(UiWidget *parent, UiWidget *child)
{
    child->parent = parent;
    child->prevSibling = parent->lastChild;
    child->nextSibling = nullptr;
    // An empty list has no last child, so the new one becomes first as well as last.
    if (parent->lastChild)
        parent->lastChild->nextSibling = child;
    else
        parent->firstChild = child;
    parent->lastChild = child;
    child->treeDepth = (uint8_t)(parent->treeDepth + 1);
    // Tells who draws the child. In root, box, label, the box gets 0 and is queued by itself,
    // while the label gets 1 and is left to the box.
    child->nested = parent->type != UI_WIDGET_ROOT ? 1 : 0;
}

// A null parent is allowed and leaves the widget unattached, to be linked later with
// uiWidgetAddChild. The caller must still set the callbacks, as none are assigned here.
UiWidget *uiWidgetCreate(UiWidget *parent, uint8_t type, uint32_t size)
{
    UiWidget *w = uiWidgetNewNode(type, size);
    if (!w)
        return nullptr;
    w->drawEntry = uiDrawEntryNew();
    if (!w->drawEntry) {
        // Plain memFree is enough: the node has no draw entry and is in no list yet.
        memFree(w);
        return nullptr;
    }
    uiDrawEntrySet(w->drawEntry, w, uiWidgetDrawEntryFn);
    if (parent)
        uiWidgetAppend(parent, w);
    return w;
}

void uiWidgetAddChild(UiWidget *parent, UiWidget *child)
{
    if (!parent || !child || child == parent || child->type == UI_WIDGET_ROOT)
        return;
    // Unlinking first keeps a widget in one sibling list at a time. Adding it again to the same
    // parent therefore moves it to the end.
    uiWidgetUnlink(child);
    uiWidgetAppend(parent, child);
}

void uiWidgetUnlink(UiWidget *w)
{
    if (!w || !w->parent)
        return;
    UiWidget *p = w->parent;
    // With siblings A, B and C, removing B joins A to C; removing A makes B the first child, and
    // removing C makes B the last.
    if (w->prevSibling)
        w->prevSibling->nextSibling = w->nextSibling;
    else
        p->firstChild = w->nextSibling;
    if (w->nextSibling)
        w->nextSibling->prevSibling = w->prevSibling;
    else
        p->lastChild = w->prevSibling;
    // The cleared parent makes a second unlink return early, so destroy paths may unlink a widget
    // more than once.
    w->parent = w->prevSibling = w->nextSibling = nullptr;
}

// Frees one widget and its draw entry but not its children, whose parent pointers would be left
// dangling. Destroy callbacks therefore call uiWidgetDestroyChildren first.
void uiWidgetFree(UiWidget *w)
{
    if (!w)
        return;
    if (w->drawEntry) {
        // The entry leaves the draw queue before its memory goes, or the queue would still point
        // at it.
        uiDrawEntryUnqueue(w->drawEntry);
        memFree(w->drawEntry);
        w->drawEntry = nullptr;
    }
    uiWidgetUnlink(w);
    memFree(w);
}

int32_t uiWidgetDestroyChildren(UiWidget *w)
{
    if (!w)
        return 0;
    for (UiWidget *c = w->firstChild; c;) {
        // Read ahead, because the destroy call below unlinks and frees c.
        UiWidget *next = c->nextSibling;
        // A child without a destroy callback is still freed: nothing of the
        // tree outlives its parent.
        if (c->destroy)
            c->destroy(c);
        else
            uiWidgetFree(c);
        c = next;
    }
    w->firstChild = w->lastChild = nullptr;
    return 0;
}

static float uiClampSize(float v, float minimum)
{
    // Written as a negated test because comparisons with NaN are false. NaN and infinity end as
    // FLT_MAX, while a negative size passes here and is raised to the minimum below.
    if (!(v <= FLT_MAX))   // also NaN
        v = FLT_MAX;
    return v < minimum ? minimum : v;
}

// Returns 1 only if something changed. A null minimum means 0 for both sizes, so the stored size
// is never negative.
int32_t uiWidgetSetRect(UiWidget *w, const float r[4], const float minimum[2])
{
    if (!w || !r)
        return 0;
    float nw = uiClampSize(r[2], minimum ? minimum[0] : 0.0f);
    float nh = uiClampSize(r[3], minimum ? minimum[1] : 0.0f);
    // Compares the clamped size: asking twice for width 4 with minimum 16 stores 16 the first time
    // and reports no change the second.
    if (w->x == r[0] && w->y == r[1] && w->w == nw && w->h == nh)
        return 0;
    w->x = r[0];
    w->y = r[1];
    w->w = nw;
    w->h = nh;
    w->dirty |= UI_WIDGET_DIRTY_GEOMETRY;
    return 1;
}

// Returns out in any case; with a null widget its contents are left as they were.
float *uiWidgetGetRect(const UiWidget *w, float out[4])
{
    if (!w || !out)
        return out;
    out[0] = w->x;
    out[1] = w->y;
    out[2] = w->w;
    out[3] = w->h;
    return out;
}

int32_t uiWidgetSetVisible(UiWidget *w, uint8_t visible)
{
    if (!w)
        return 0;
    // Raises no dirty bit: a label, for one, reads this flag again on each update and draw.
    w->visible = visible;
    return 1;
}

void uiWidgetSetDepth(UiWidget *w, float depth)
{
    if (!w)
        return;
    w->depth = depth;
    w->dirty |= UI_WIDGET_DIRTY_GEOMETRY;
}

void uiWidgetSetLayer(UiWidget *w, uint8_t layer)
{
    if (w)
        w->layer = layer;
}

void uiWidgetSetDrawFn(UiWidget *w, UiWidgetFn draw)
{
    if (!w)
        return;
    w->draw = draw;
    uiDrawEntrySet(w->drawEntry, w, uiWidgetDrawEntryFn);
}

void uiWidgetQueue(UiWidget *w)
{
    // Nested widgets are drawn through their parent, so queueing them too would draw them twice.
    // Only the others use their own layer and depth.
    if (w && !w->nested)
        uiDrawEntryQueue(w->drawEntry, w->layer, w->depth);
}

void uiWidgetSetSize(UiWidget *w, float width, float height)
{
    if (!w)
        return;
    const float r[4] = {w->x, w->y, width, height};
    uiWidgetSetRect(w, r, nullptr);
    w->dirty = UI_WIDGET_DIRTY_GEOMETRY;
}

void uiWidgetUpdateChildren(UiWidget *w, const float origin[4])
{
    for (UiWidget *c = w->firstChild; c;) {
        // Taken before the callback runs, so the walk survives an update that unlinks or frees its
        // own widget.
        UiWidget *next = c->nextSibling;
        // Passes the parent's changes down, for instance a move that shifts the children on
        // screen. A parent must therefore call this before it clears its own dirty bits.
        c->dirty |= w->dirty;
        if (c->update)
            c->update(c, origin);
        c = next;
    }
}

void uiWidgetDrawChildren(UiWidget *w)
{
    // Children are drawn in list order, oldest link first. Visibility is not tested here; the draw
    // callback has to do that, as uiLabelDraw does.
    for (UiWidget *c = w->firstChild; c; c = c->nextSibling)
        if (c->draw)
            c->draw(c);
}

// ---------------------------------------------------------------------------
// Root and box

UiWidget *uiWidgetRootCreate()
{
    // The root skips uiWidgetCreate and so has no draw entry: it is driven by the update hook, and
    // its direct children are queued by themselves.
    UiWidget *w = uiWidgetNewNode(UI_WIDGET_ROOT, sizeof(UiWidgetRoot));
    if (!w)
        return nullptr;
    UiWidgetRoot *r = reinterpret_cast<UiWidgetRoot *>(w);
    r->hook = uiUpdateHookAdd(r, uiRootUpdate);
    w->dirty = UI_WIDGET_DIRTY_ALL;
    w->destroy = uiWidgetRootDestroy;
    return w;
}

void uiWidgetRootDestroy(UiWidget *w)
{
    if (!w || w->type != UI_WIDGET_ROOT)
        return;
    // The hook goes first, so no update can reach the tree while it is taken apart.
    uiUpdateHookRemove(reinterpret_cast<UiWidgetRoot *>(w)->hook);
    uiWidgetDestroyChildren(w);
    uiWidgetFree(w);
}

UiWidget *uiBoxCreate(UiWidget *parent)
{
    UiWidget *w = uiWidgetCreate(parent, UI_WIDGET_BOX, sizeof(UiBox));
    if (!w)
        return nullptr;
    w->update = uiBoxUpdate;
    w->draw = uiBoxDraw;
    w->destroy = uiBoxDestroy;
    w->dirty = UI_WIDGET_DIRTY_ALL;
    return w;
}

void uiBoxDestroy(UiWidget *w)
{
    if (!w || w->type != UI_WIDGET_BOX)
        return;
    // Children are still linked to the box at this point, so they must go before its record does.
    uiWidgetDestroyChildren(w);
    uiWidgetFree(w);
}

// ---------------------------------------------------------------------------
// Frame and window

static UiFrame *asFrame(UiWidget *w)
{
    return w && w->type == UI_WIDGET_FRAME ? reinterpret_cast<UiFrame *>(w) : nullptr;
}
static UiWindow *asWindow(UiWidget *w)
{
    return w && w->type == UI_WIDGET_WINDOW ? reinterpret_cast<UiWindow *>(w) : nullptr;
}

UiWidget *uiFrameCreate(UiWidget *parent)
{
    UiWidget *w = uiWidgetCreate(parent, UI_WIDGET_FRAME, sizeof(UiFrame));
    if (!w)
        return nullptr;
    UiFrame *f = reinterpret_cast<UiFrame *>(w);
    w->update = uiFrameUpdate;
    w->destroy = uiFrameDestroy;
    uiWidgetSetDrawFn(w, uiFrameDraw);
    const float rect[4] = {0, 0, 40, 40};
    // The 40 x 40 start size is above the 20 x 20 minimum and is stored unchanged.
    uiWidgetSetRect(w, rect, kUiFrameMinSize[0]);
    memcpy(f->colour, kWhite, 4);
    w->dirty = UI_WIDGET_DIRTY_ALL;
    f->style = 1;
    return w;
}

void uiFrameSetStyle(UiWidget *w, uint8_t style)
{
    UiFrame *f = asFrame(w);
    // Styles run from 0 to 7; others are ignored, and setting the current style again causes no
    // new layout.
    if (!f || style >= 8 || f->style == style)
        return;
    f->style = style;
    w->dirty |= UI_WIDGET_DIRTY_GEOMETRY;   // the border widths change with it
}

void uiFrameSetColor(UiWidget *w, const uint8_t rgba[4])
{
    if (UiFrame *f = asFrame(w); f && rgba)
        memcpy(f->colour, rgba, 4);
}

void uiFrameSetAlpha(UiWidget *w, uint8_t alpha)
{
    if (UiFrame *f = asFrame(w))
        f->colour[3] = alpha;
}

void uiFrameDestroy(UiWidget *w)
{
    if (!asFrame(w))
        return;
    uiWidgetDestroyChildren(w);
    uiWidgetFree(w);
}

UiWidget *uiWindowCreate(UiWidget *parent)
{
    UiWidget *w = uiWidgetCreate(parent, UI_WIDGET_WINDOW, sizeof(UiWindow));
    if (!w)
        return nullptr;
    UiWindow *win = reinterpret_cast<UiWindow *>(w);
    w->update = uiWindowUpdate;
    w->destroy = uiWindowDestroy;
    uiWidgetSetDrawFn(w, uiWindowDraw);
    const float rect[4] = {0, 0, 0, 0};
    // The empty rectangle is raised to the minimum, so a new window is 16 x 16 at the origin.
    uiWidgetSetRect(w, rect, kWindowMin);
    memcpy(win->colours[0], kWhite, 4);
    memcpy(win->colours[1], kWhite, 4);
    w->dirty = UI_WIDGET_DIRTY_ALL;
    return w;
}

void uiWindowSetStyle(UiWidget *w, uint8_t style)
{
    UiWindow *win = asWindow(w);
    if (win && style < 8)
        win->style = style;
}

void uiWindowSetColor(UiWidget *w, const uint8_t rgba[4])
{
    UiWindow *win = asWindow(w);
    if (!win || !rgba)
        return;
    // Both colour entries receive the same value; this setter offers no way to make them differ.
    memcpy(win->colours[0], rgba, 4);
    memcpy(win->colours[1], rgba, 4);
}

void uiWindowDestroy(UiWidget *w)
{
    if (!asWindow(w))
        return;
    uiWidgetDestroyChildren(w);
    uiWidgetFree(w);
}

// ---------------------------------------------------------------------------
// Quad panel

static UiPanel *asPanel(UiWidget *w)
{
    return w && w->type == UI_WIDGET_PANEL ? reinterpret_cast<UiPanel *>(w) : nullptr;
}

// The panel owns its quad group: creation fails as a whole if the group can't be made, and
// uiPanelDestroy gives the group up again.
UiWidget *uiPanelCreate(UiWidget *parent)
{
    UiWidget *w = uiWidgetCreate(parent, UI_WIDGET_PANEL, sizeof(UiPanel));
    if (!w)
        return nullptr;
    UiPanel *p = reinterpret_cast<UiPanel *>(w);
    p->group = uiGroupCreateManual();
    if (!p->group) {
        // The destroy callback isn't set yet and there is no group to release, so the plain free
        // is complete.
        uiWidgetFree(w);
        return nullptr;
    }
    w->update = uiPanelUpdate;
    w->draw = uiPanelDraw;
    w->destroy = uiPanelDestroy;
    w->dirty = UI_WIDGET_DIRTY_ALL;
    return w;
}

void uiPanelSetGroupKind(UiWidget *w, int32_t kind)
{
    if (UiPanel *p = asPanel(w))
        p->groupKind = kind;
}

// The quad is held by the panel's group, so the pointer must not be used after uiPanelDestroy.
UiQuad *uiPanelAddQuad(UiWidget *w)
{
    UiPanel *p = asPanel(w);
    return p ? uiGroupAddQuad(p->group) : nullptr;
}

UiQuad *uiPanelRemoveQuad(UiWidget *w, UiQuad *q)
{
    UiPanel *p = asPanel(w);
    return p ? uiGroupRemoveQuad(p->group, q) : nullptr;
}

void uiPanelDestroy(UiWidget *w)
{
    UiPanel *p = asPanel(w);
    if (!p)
        return;
    uiWidgetDestroyChildren(w);
    uiGroupDestroy(p->group);
    uiWidgetFree(w);
}

// ---------------------------------------------------------------------------
// Scroll bar

static UiScrollBar *asBar(UiWidget *w)
{
    return w && w->type == UI_WIDGET_SCROLLBAR ? reinterpret_cast<UiScrollBar *>(w) : nullptr;
}

UiWidget *uiScrollBarCreate(UiWidget *parent)
{
    UiWidget *w = uiWidgetCreate(parent, UI_WIDGET_SCROLLBAR, sizeof(UiScrollBar));
    if (!w)
        return nullptr;
    w->update = uiScrollBarUpdate;
    w->draw = uiScrollBarDraw;
    w->destroy = uiScrollBarDestroy;
    // The thumb starts from the track's clamped size, so both begin at 10 x 8.
    float size[2] = {0, 0};
    // The call writes the clamped size back into the array, so the second call starts from 10 x 8.
    // A fresh zero size would give the thumb only its own minimum, 10 x 4.
    uiScrollBarSetPartSize(w, 0, size);
    uiScrollBarSetPartSize(w, 1, size);
    uiScrollBarSetColors(w, kWhite);
    w->dirty = UI_WIDGET_DIRTY_ALL;
    return w;
}

void uiScrollBarSetOrientation(UiWidget *w, uint8_t orientation)
{
    UiScrollBar *b = asBar(w);
    if (!b || orientation > 1)
        return;
    // Stored part sizes stay as they are; the minimums of the new orientation apply from the next
    // uiScrollBarSetPartSize call.
    b->orientation = orientation;
    w->dirty |= UI_WIDGET_DIRTY_GEOMETRY;
}

void uiScrollBarSetPos(UiWidget *w, float pos)
{
    UiScrollBar *b = asBar(w);
    if (!b)
        return;
    // The position is a fraction of the range from 0 to 1: 1.7 is stored as 1 and -0.2 as 0.
    b->pos = pos > 1.0f ? 1.0f : pos >= 0.0f ? pos : 0.0f;   // NaN becomes 0
    w->dirty |= UI_WIDGET_DIRTY_GEOMETRY;
}

// Part 0 is the track and part 1 the thumb. The size array is both input and output: the caller
// gets back the size really stored, and so must not pass shared constants.
void uiScrollBarSetPartSize(UiWidget *w, int32_t part, float size[2])
{
    UiScrollBar *b = asBar(w);
    if (!b || !size || part < 0 || part > 1)
        return;
    // The minimum depends on the present orientation, so set that first. With orientation 1, a
    // track size of 0 x 0 becomes 8 x 10.
    const float *m = kScrollMin[b->orientation][part];
    size[0] = uiClampSize(size[0], m[0]);
    size[1] = uiClampSize(size[1], m[1]);
    b->parts[part].w = size[0];
    b->parts[part].h = size[1];
    w->dirty |= UI_WIDGET_DIRTY_GEOMETRY;
}

void uiScrollBarSetPartColor(UiWidget *w, int32_t part, const uint8_t rgba[4])
{
    UiScrollBar *b = asBar(w);
    if (b && rgba && part >= 0 && part <= 1)
        memcpy(b->parts[part].colour, rgba, 4);
}

void uiScrollBarSetColors(UiWidget *w, const uint8_t rgba[4])
{
    uiScrollBarSetPartColor(w, 0, rgba);
    uiScrollBarSetPartColor(w, 1, rgba);
}

void uiScrollBarDestroy(UiWidget *w)
{
    if (!asBar(w))
        return;
    uiWidgetDestroyChildren(w);
    uiWidgetFree(w);
}

// ---------------------------------------------------------------------------
// Clip

static UiClipWidget *asClip(UiWidget *w)
{
    return w && w->type == UI_WIDGET_CLIP ? reinterpret_cast<UiClipWidget *>(w) : nullptr;
}

UiWidget *uiClipWidgetCreate(UiWidget *parent)
{
    UiWidget *w = uiWidgetCreate(parent, UI_WIDGET_CLIP, sizeof(UiClipWidget));
    if (!w)
        return nullptr;
    UiClipWidget *c = reinterpret_cast<UiClipWidget *>(w);
    c->renderState = uiRenderStateNew();
    if (!c->renderState) {
        // The widget has no destroy callback yet, so it is freed directly; this also takes it out
        // of the parent's list.
        uiWidgetFree(w);
        return nullptr;
    }
    w->update = uiClipUpdate;
    w->destroy = uiClipWidgetDestroy;
    uiWidgetSetDrawFn(w, uiClipDraw);
    return w;
}

void uiClipWidgetSetRect(UiWidget *w, const int16_t r[4])
{
    UiClipWidget *c = asClip(w);
    // The same rectangle is skipped only while rectangle mode is on. After uiClipWidgetSetFull it
    // must pass, or the widget would stay at full screen.
    if (!c || !r || (memcmp(c->clip, r, sizeof c->clip) == 0 && !c->fullScreen))
        return;
    memcpy(c->clip, r, sizeof c->clip);
    c->fullScreen = 0;
    c->clipFlags |= UI_CLIP_RECT;
    w->dirty |= UI_WIDGET_DIRTY_GEOMETRY;
}

void uiClipWidgetSetFull(UiWidget *w)
{
    UiClipWidget *c = asClip(w);
    if (!c)
        return;
    // The stored rectangle is kept, but uiClipWidgetSetRect has to be called to return to it.
    c->fullScreen = 1;
    c->clipFlags |= UI_CLIP_RECT;
    w->dirty |= UI_WIDGET_DIRTY_GEOMETRY;
}

void uiClipWidgetSetTest(UiWidget *w, uint64_t word)
{
    if (UiClipWidget *c = asClip(w)) {
        uiRenderStateSetTest(c->renderState, word);
        // Marks the test as set explicitly; the rectangle has its own bit, so either can be given
        // without the other.
        c->clipFlags |= UI_CLIP_TEST;
    }
}

void uiClipWidgetDefaultTest(UiWidget *w)
{
    if (UiClipWidget *c = asClip(w)) {
        uiRenderStateDefaultTest(c->renderState);
        c->clipFlags |= UI_CLIP_TEST;
    }
}

void uiClipWidgetDestroy(UiWidget *w)
{
    UiClipWidget *c = asClip(w);
    if (!c)
        return;
    uiWidgetDestroyChildren(w);
    // The render state belongs to this widget and is released while the record still holds its
    // pointer.
    uiRenderStateDestroy(c->renderState);
    uiWidgetFree(w);
}

// ---------------------------------------------------------------------------
// Grids

int32_t uiWidgetTableFree(UiWidget *grid)
{
    if (!grid || grid->type != UI_WIDGET_GRID)
        return 0;
    // The grid's first child is also the head cell of the first row; from there the walk follows
    // the cells' own row and cell links, not the sibling list.
    UiGridCell *row = reinterpret_cast<UiGridCell *>(grid->firstChild);
    while (row) {
        // The row pointer is itself the first cell, which the inner loop frees at once, so the
        // link to the next row must be read before it.
        UiGridCell *nextRow = row->nextRow;
        for (UiGridCell *c = row; c;) {
            UiGridCell *next = c->nextCell;
            if (c->base.parent == grid)
                uiWidgetUnlink(&c->base);
            uiWidgetCellFree(&c->base);
            c = next;
        }
        row = nextRow;
    }
    grid->firstChild = grid->lastChild = nullptr;
    uiWidgetFree(grid);
    return 1;
}

void uiWidgetCellFreeContent(UiWidget *w)
{
    if (!w || w->type != UI_WIDGET_CELL)
        return;
    UiGridCell *c = reinterpret_cast<UiGridCell *>(w);
    uiWidgetFree(c->content);
    // Cleared so that a repeated call passes null to uiWidgetFree, which ignores it, rather than a
    // freed pointer.
    c->content = nullptr;
}

void uiWidgetCellFree(UiWidget *w)
{
    if (!w || w->type != UI_WIDGET_CELL)
        return;
    UiGridCell *c = reinterpret_cast<UiGridCell *>(w);
    if (c->content)
        uiWidgetCellFreeContent(w);
    // Content hangs on its own pointer and is released above; this takes the ordinary children,
    // and the cell's record goes last.
    uiWidgetDestroyChildren(w);
    uiWidgetFree(w);
}

// ---------------------------------------------------------------------------
// The shared frame texture

UiTexRef *uiFrameTexSet(uint32_t id)
{
    // The id is kept even if the lookup finds nothing, so a texture that becomes available later
    // is picked up by the next lookup.
    s_frameTexId = id;
    s_frameTex = uiTexFind(id);
    return s_frameTex;
}

// Looked up again by id: a pack unloaded since the selection leaves no
// stale reference behind.
static UiTexRef *uiFrameTexCurrent()
{
    s_frameTex = s_frameTexId ? uiTexFind(s_frameTexId) : nullptr;
    return s_frameTex;
}

// Gives the number last stored in the reference, or 0 with no texture found. Call
// uiFrameTexRefresh first if the texture behind it may have changed.
uint64_t uiFrameTexGet()
{
    UiTexRef *ref = uiFrameTexCurrent();
    return ref ? ref->number : 0;
}

void uiFrameTexRefresh()
{
    UiTexRef *ref = uiFrameTexCurrent();
    if (ref && ref->texture)
        ref->number = gfxTexNumber(ref->texture);
}

void uiFrameTexClear()
{
    // With id 0, later lookups give null without searching.
    s_frameTexId = 0;
    s_frameTex = nullptr;
}

// Start-up of the widget kit: no frame texture selected, and the flag
// groups drawn by the widget callbacks.
void uiFrameKitInit()
{
    uiFrameTexClear();
    // Has to run before flag groups can rely on these callbacks for update and drawing.
    uiFlagGroupSetCallbacks(uiFlagGroupUpdate, uiFlagGroupDraw);
}

// Asks the texture for its number directly and leaves the one stored in the reference alone,
// unlike uiFrameTexRefresh. A missing reference or texture gives 0.
uint64_t uiTexNumberWide(const UiTexRef *ref)
{
    return ref && ref->texture ? (uint64_t)gfxTexNumber(ref->texture) : 0;
}
