// List menus: layout from layout 65565, cursor, child menus and the
// per-frame cursor-bar pulse.
#include "prg/ui/widget/menu_list.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/sprite/uitex.h"
#include "core/heap.h"

namespace {

// Builds and runs pop-up list menus out of sprites, texts and background quads, placed from the
// boxes of one layout. The create calls end in fill, which copies the strings and icon numbers and
// hands over to layoutMenu; that measures the items, settles width and height and then places the
// parts. From then on uiListMenuStep, run as a task, keeps the cursor parts on the opening column
// and pulses the bar. A null menu argument stands for g_current, and g_shared holds at most one
// extra child menu. Destroying a child writes to its parent, so the child has to go first.
const int32_t kLayoutId = 65565;
// Animation for each entry of UiListMenu::sprites. The code addresses the entries by number: 0 and
// 11 are the normal and wide columns, 5 the cursor bar, 6 and 7 the two cursor ends, 8 the icon
// cursor and 9 the anchor of the top edge, so the order has to stay.
const int8_t kSpriteAnims[UI_LIST_SPRITES] = {0, 1, 9, 9, 9, 5, 6, 7, 8, 9, 9, 11, 9, 9, 14, 9};
const uint8_t kBlack[4] = {0, 0, 0, 255}, kGrey[4] = {143, 143, 143, 255}, kCurrent[4] = {240, 240, 240, 255},
              kWhite[4] = {255, 255, 255, 255};
const float kScreenW = 512.0f, kScreenH = 448.0f, kEdge = 235.9375f;
// Texture cells stored column by column: entry i belongs to column i / 3 and row i % 3. Entry 5,
// for example, is column 1, row 2, the bottom edge.
const int16_t kBgCells[9][2] = {{0, 216}, {0, 224},  {0, 232},  {8, 216}, {8, 224},
                                {8, 232}, {17, 216}, {17, 224}, {17, 232}};

UiListMenu *g_current = nullptr;
UiListMenu *g_shared = nullptr;
// Read by layoutMenu while a menu is being built, so a change does not touch menus that already
// exist.
int32_t g_noMinWidth = 0;

// The rectangle starts zeroed, so a box that cannot be read counts as y 0.
float boxY(const UiSprite *s, int32_t box)
{
    float r[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(s, r, uint16_t(box));
    return r[1];
}

// Column box under cursor position n. A title takes the first box, so position 0 is box 1 in a
// normal menu with a title, and 13 in a wide one.
int32_t itemBox(const UiListMenu *m, int32_t n) { return n + (m->hasTitle ? 1 : 0) + (m->wide ? UI_LIST_WIDE_BOX : 0); }
UiSprite *column(const UiListMenu *m) { return m->sprites[m->wide ? 11 : 0]; }

void setScaleX(UiSprite *s, float x)
{
    const float scale[4] = {x, 1, 1, 1};
    uiSpriteSetScale(s, scale);
}

UiSprite *newSprite(UiLayout *l, int32_t anim, int32_t frame)
{
    UiSprite *s = uiSpriteCreate(l);
    if (!s)
        return nullptr;
    uiSpriteSetAnim(s, anim);
    uiSpriteGoToFrame(s, int16_t(frame));
    uiSpriteSetPlayState(s, 0);
    uiSpriteSetVisible(s, 1);
    return s;
}

// Only x and y come from the box; the sprite keeps its depth. A null sprite or a box that cannot
// be read leaves everything as it was.
void moveTo(UiSprite *s, const UiSprite *ref, int32_t box)
{
    float r[4];
    if (!s || !uiSpriteGetBoxRect(ref, r, uint16_t(box)))
        return;
    float pos[4];
    uiSpriteGetPos(s, pos);
    pos[0] = r[0];
    pos[1] = r[1];
    uiSpriteSetPos(s, pos);
}

void itemColour(UiListMenu *m, int32_t i, const uint8_t *c)
{
    if (i >= 0 && i < m->count)
        uiTextSetColor(m->items[i].text, c);
}

void refreshColours(UiListMenu *m)
{
    for (int32_t i = 0; i < m->count; i++) {
        const uint8_t *c = kBlack;
        if (i == m->cursor)
            c = kCurrent;
        // Checked after the cursor colour, so a disabled item stays grey even with the cursor on
        // it.
        if (m->disabled && m->disabled[i])
            c = kGrey;
        itemColour(m, i, c);
    }
}

// The nine background quads around (0, 0, w, h), from 8 x 8 cells.
void buildBackground(UiListMenu *m)
{
    // The group and its nine quads are made once; a later call would rewrite only their geometry,
    // texture and visibility.
    if (!m->background) {
        m->background = uiGroupCreate();
        m->background->kind = UI_GROUP_TEXTURED;
        uiGroupSetVisible(m->background, 1);
        for (int32_t i = 0; i < 9; i++)
            uiGroupAddQuad(m->background);
    }
    float w = m->width, h = m->height;
    // The corners stay 8 x 8 outside the content area while the edges and the middle stretch. With
    // w 190 and h 100 the last quad sits at (190, 100) and the middle one covers (0, 0, 190, 100).
    const float xs[3] = {-8, 0, w}, ws[3] = {8, w, 8}, ys[3] = {-8, 0, h}, hs[3] = {8, h, 8};
    UiTexRef *tex = uiTexFind(20000);
    for (int32_t i = 0; i < 9; i++) {
        UiQuad *q = uiGroupGetQuad(m->background, i);
        int32_t col = i / 3, row = i % 3;
        uiQuadSetRect(q, xs[col], ys[row], ws[col], hs[row]);
        uiQuadSetTexture(q, tex);
        uiQuadSetUvRect(q, kBgCells[i][0], kBgCells[i][1], 8, 8);
        uiQuadSetVisible(q, 1);
    }
}

// Centres the menu on its offsets, then brings along what hangs on the column. The three sprites
// have to move before the boxes are read below, because texts and decorations take their places
// from those boxes.
void placeMenu(UiListMenu *m)
{
    UiSprite *anchor = m->sprites[9];
    int16_t frame = uiSpriteGetFrame(anchor);
    // The top edge is read with the anchor in its fully opened frame, so that the place does not
    // depend on how far the opening has run; the frame is then put back.
    uiSpriteGoToFrame(anchor, 5);
    float top = boxY(anchor, UI_LIST_TOP_BOX);
    uiSpriteGoToFrame(anchor, frame);
    float x = m->xOffset == FLT_MAX ? 0.0f : m->xOffset;
    float y = m->yOffset == FLT_MAX ? 0.0f : m->yOffset;
    // With height 100, top -60 and no offset, dy is 10 and the background starts at dy + top =
    // -50, so it spans -50 to 50. A positive yOffset moves the menu up.
    float dy = -(m->height / 2 + top) - y;
    for (int32_t k : {11, 0, 9}) {
        float pos[4];
        uiSpriteGetPos(m->sprites[k], pos);
        pos[0] = x;
        pos[1] = dy;
        pos[2] = -m->depthOffset;
        uiSpriteSetPos(m->sprites[k], pos);
    }
    const float off[4] = {x, dy + top, -m->depthOffset, 0};
    uiGroupSetOffset(m->background, off);
    // The item texts and decorations sit on the column's boxes: they follow
    // the column (a text's place is its box plus its slot's offset).
    for (int32_t i = 0; i < m->count; i++) {
        const UiListItem &it = m->items[i];
        float box[4], slot[4];
        int32_t b = m->wide ? i + UI_LIST_WIDE_BOX : i;
        if (it.text && uiSpriteGetBoxRect(column(m), box, uint16_t(b)) &&
            uiSpriteGetSlotRect(it.sprite, it.narrow ? 1 : 0, slot))
            uiTextSetPos(it.text, box[0] + slot[0], box[1] + slot[1]);
        for (int32_t d = 0; d < 2; d++)
            moveTo(it.decor[d], m->sprites[0], i);
        moveTo(it.decor[2], column(m), m->wide ? i + UI_LIST_WIDE_BOX : i);
    }
    // The count sprite belongs to the first box of the column in use.
    moveTo(m->countSprite, column(m), m->wide ? UI_LIST_WIDE_BOX : 0);
    if (m->titleMarker)
        moveTo(m->titleMarker, column(m), itemBox(m, 0) - 1);
}

// A child without a position of its own opens beside its parent's cursor.
void placeChild(UiListMenu *m)
{
    UiListMenu *p = m->parent;
    UiSprite *col = p->sprites[0];
    // The row pitch comes from the distance between two neighbouring boxes of the parent's column.
    float c = std::trunc(boxY(col, 2) - std::trunc(boxY(col, 1)));
    float py = p->yOffset == FLT_MAX ? 0.0f : p->yOffset, px = p->xOffset == FLT_MAX ? 0.0f : p->xOffset;
    // Lines the child's middle up with the parent's current row. With a pitch of 20, a parent of 6
    // items at cursor 1, a child of 2 items and no parent offset, y is 20 * (3 - 1) - 1 - 20 = 19.
    float y = py + c * (float(p->count) / 2 - float(p->cursor)) - 1 - c * (float(m->count) / 2);
    if (p->cursor == 0)
        y += 2;
    float x = p->width;
    // The child normally starts one parent width to the right. Two menus 250 wide at offset 0 give
    // 264.0625, over the limit of 216, so x is pulled back to 451.9375 - 250 = 201.9375.
    if (px + m->width + p->width - kEdge > kScreenW / 2 - 40)
        x = kScreenW / 2 - m->width + kEdge - 40;
    if (py + y - m->height < -kScreenH / 2)
        y = 0;
    m->xOffset = x;
    m->yOffset = y;
}

// An item's picture: one quad of a group on the item sprite's icon box,
// sized to the box and following it (the item sprite is freed with the
// column, and the group with it).
void attachIcon(UiListItem *it, int32_t picture)
{
    // Without an attachment the item simply has no picture and it->icon stays null.
    UiSpriteAttach *a = uiSpriteAttachGroup(it->sprite, UI_LIST_ICON_BOX);
    if (!a)
        return;
    static_cast<UiGroup *>(a->object)->kind = UI_GROUP_TEXTURED;
    it->icon = uiSpriteGroupAddQuad(a);
    uiQuadSetTexture(it->icon, uiTexFind(uint32_t(picture)));
    uiQuadSetVisible(it->icon, 1);
}

// Creates sprite, optional picture and text for each item and leaves the widest text plus 18 in
// m->width. Too many items for the mode means none are built and the width stays 0, which
// layoutMenu may then raise to its minimum.
void buildItems(UiListMenu *m)
{
    int32_t limit = m->wide ? UI_LIST_MAX_ITEMS : UI_LIST_MAX_NORMAL;
    bool icons = m->icons != nullptr;
    m->width = 0;
    if (m->count > limit)
        return;
    // With a title, string 0 is the title line, which layoutMenu makes itself, so items[0] stays
    // empty.
    for (int32_t i = m->hasTitle ? 1 : 0; i < m->count; i++) {
        UiListItem &it = m->items[i];
        UiSprite *col = column(m);
        int32_t box = m->wide ? i + UI_LIST_WIDE_BOX : i;
        it.attach = uiSpriteAttachSprite(col, m->layout, box);
        it.sprite = it.attach ? static_cast<UiSprite *>(it.attach->object) : nullptr;
        uiSpriteSetAnim(it.sprite, 1);
        uiSpriteGoToFrame(it.sprite, int16_t(m->wide ? 2 : icons ? 0 : 1));
        // Visible, so that its update runs and its picture follows it (the
        // item's cell draws nothing of its own).
        uiSpriteSetVisible(it.sprite, 1);
        if (icons)
            attachIcon(&it, m->icons[i]);
        const char *s = m->strings[i];
        float tw = uiStrWidth(s, 23);
        float wideLimit = m->wide ? 2 * kScreenW : 445.0f;
        // The menu owns its item texts and places them on the item's slot
        // each time the column moves (see placeMenu).
        float slot[4] = {0, 0, 0, 16};
        int32_t font = 23;
        // A text too wide for font 23 switches to font 27 and the second slot of the item sprite.
        // It is measured again because the menu width must follow the font really used.
        if (tw > wideLimit) {
            it.narrow = 1;
            font = 27;
            tw = uiStrWidth(s, 27);
        }
        uiSpriteGetSlotRect(it.sprite, it.narrow ? 1 : 0, slot);
        // In front of the column as the menu's depth offset puts it (a
        // child's texts must not fall behind its own cursor bar).
        UiTextPos pos = {slot[0], slot[1], uiSpriteGetDepth(col) - 1 - m->depthOffset};
        it.text = uiTextCreate(font, &pos, s);
        uiTextSetBox(it.text, slot[2], slot[3]);
        if (!it.narrow)
            uiTextSetAlignH(it.text, TXT_ALIGN_FIT);
        uiTextSetColor(it.text, kBlack);
        if (tw + 18 > m->width)
            m->width = tw + 18;
    }
}

// Width, offset fitting, title, height, decorations and placement.
void layoutMenu(UiListMenu *m)
{
    // The order below matters: items give the width, the width is fitted, decorations are scaled
    // to it, icon space is added, and only then can the background and the placement use the final
    // size.
    bool icons = m->icons != nullptr;
    for (int32_t k = 0; k < UI_LIST_SPRITES; k++) {
        m->sprites[k] = newSprite(m->layout, kSpriteAnims[k], 0);
        if (k >= 6 && k <= 8)   // the cursor sprites; the bar (5) follows below
            uiSpriteSetDepth(m->sprites[k], uiSpriteGetDepth(m->sprites[k]) - m->depthOffset);
    }
    if (m->wide) {
        uiSpriteGoToFrame(m->sprites[6], 1);
        uiSpriteGoToFrame(m->sprites[7], 1);
    }
    // The bar moves forward one unit less than the other cursor sprites: 249 for a child with a
    // depth offset of 250.
    uiSpriteSetDepth(m->sprites[5], uiSpriteGetDepth(m->sprites[5]) - (m->depthOffset - 1));
    uiSpriteSetColorMode(m->sprites[5], 2);
    // Sprite 8 is the cursor of menus with icons; nothing ever places it in
    // a menu without them, where it stood at the layout's origin (a bar at
    // the screen's centre).
    if (!icons)
        uiSpriteSetVisible(m->sprites[8], 0);
    // The task's work area holds just a pointer to the menu, which uiListMenuStep follows each
    // time, so the task must be destroyed before the menu's memory is freed.
    m->task = uiTaskCreate(nullptr, uiListMenuStep, nullptr, sizeof(UiListMenu *), nullptr);
    if (m->task) {
        *static_cast<UiListMenu **>(uiTaskGetWork(m->task)) = m;
        uiTaskAdd(m->task);
    }
    if (m->hasTitle && m->count > 0) {
        float r[4] = {0, 0, 0, 0};
        uiSpriteGetBoxRect(m->sprites[11], r, UI_LIST_WIDE_BOX);
        UiTextPos pos = {r[0] + 2, r[1], uiSpriteGetDepth(m->sprites[0]) - 50};
        m->title = uiTextCreate(23, &pos, m->strings[0]);
        uiTextSetColor(m->title, kWhite);
        uiTextSetAlignH(m->title, TXT_ALIGN_FIT | TXT_ALIGN_CENTRE);
    }
    buildItems(m);
    if (!g_noMinWidth && m->width < (icons ? 192.0f : 190.0f))
        m->width = icons ? 192.0f : 190.0f;
    bool given = m->xOffset != FLT_MAX || m->yOffset != FLT_MAX;
    float x = m->xOffset == FLT_MAX ? 0.0f : m->xOffset;
    float excess = m->width + x - kEdge - kScreenW / 2;
    // Applies when at least one offset was given. The right limit is 235.9375 + 256 = 491.9375: a
    // width of 300 at x 250 exceeds it by 58.0625, so the width drops by 98.0625 to 201.9375, and
    // the text boxes are narrowed to match.
    if (given && excess > 0) {
        m->width -= excess + 40;
        for (int32_t i = 0; i < m->count; i++)
            uiTextSetBox(m->items[i].text, m->width, 16);
    }
    uiTextSetBox(m->title, m->width, 16);
    // Box of the last item. The wide column starts at box 12, so 3 wide items end at 14, while 3
    // normal items end at 2.
    int32_t last = m->wide ? m->count + 11 : m->count - 1;
    m->height = boxY(column(m), last) - boxY(m->sprites[9], UI_LIST_TOP_BOX) + (m->wide ? 8.0f : 21.0f);
    if (m->hasTitle) {
        m->titleMarker = newSprite(m->layout, 13, 0);
        moveTo(m->titleMarker, column(m), itemBox(m, 0) - 1);
        setScaleX(m->titleMarker, m->width + 3);
    }
    float w = m->width;
    int32_t iconFrame = icons ? 0 : 1;
    // Uses the same limits as buildItems, so a menu whose items were not built gets no decorations
    // either.
    for (int32_t i = 0; i < m->count && m->count <= (m->wide ? 14 : 10); i++) {
        UiListItem &it = m->items[i];
        bool lastItem = i == m->count - 1;
        if (!m->wide) {
            it.decor[0] = newSprite(m->layout, 16, iconFrame);
            setScaleX(it.decor[0], icons ? w + 4 : lastItem ? w + 3 : w + 2);
            it.decor[1] = newSprite(m->layout, 17, iconFrame);
            for (int32_t d = 0; d < 2; d++) {
                // Behind the item texts and the cursor bar (larger depths draw first).
                uiSpriteSetDepth(it.decor[d], uiSpriteGetDepth(m->sprites[0]) + 2 - m->depthOffset);
                moveTo(it.decor[d], m->sprites[0], i);
                // Items in the narrow font hide these two decorations.
                uiSpriteSetVisible(it.decor[d], it.narrow ? 0 : 1);
            }
        }
        // This decoration is skipped after the last item, so 4 items get 3 of them.
        if (!lastItem) {
            it.decor[2] = newSprite(m->layout, 4, m->wide ? 2 : iconFrame);
            uiSpriteSetDepth(it.decor[2], uiSpriteGetDepth(it.decor[2]) - m->depthOffset);
            moveTo(it.decor[2], column(m), m->wide ? i + UI_LIST_WIDE_BOX : i);
            setScaleX(it.decor[2], m->wide ? w + 3 : icons ? w + 5 : w + 4);
        }
    }
    // One frame for each item count, starting at 0: 5 items show frame 4, and both 0 and 1 show
    // frame 0.
    int32_t countFrame = m->count > 1 ? m->count - 1 : 0;
    m->countSprite = newSprite(m->layout, m->wide ? 12 : icons ? 2 : 3, countFrame);
    moveTo(m->countSprite, column(m), m->wide ? UI_LIST_WIDE_BOX : 0);
    // Added after the decorations were scaled, so the extra 32 reach just the background, the
    // placement and the later cursor bar width.
    if (icons)
        m->width += 32;
    buildBackground(m);
    // A child with either offset given skips this. It needs the final width, and it must run
    // before placeMenu, which reads the offsets it sets.
    if (m->parent && m->xOffset == FLT_MAX && m->yOffset == FLT_MAX)
        placeChild(m);
    placeMenu(m);
    if (m->shade) {   // the parent's shade covers this child with a margin of 8
        const float scale[4] = {m->width + 16, m->height + 16, 1, 1};
        uiSpriteSetScale(m->shade, scale);
    }
}

// The cursor's right end sits 4 units inside the right edge of the item box.
void placeCursorEnd(UiListMenu *m, UiSprite *col, int32_t box)
{
    float r[4];
    if (!uiSpriteGetBoxRect(col, r, uint16_t(box)))
        return;
    float pos[4];
    uiSpriteGetPos(m->sprites[7], pos);
    // A box at x -95 with width 190 puts the end at 91.
    pos[0] = r[0] + r[2] - 4;
    pos[1] = r[1];
    uiSpriteSetPos(m->sprites[7], pos);
}

UiListMenu *newMenu()
{
    auto *m = static_cast<UiListMenu *>(memCalloc(1, sizeof(UiListMenu)));
    if (!m)
        return nullptr;
    // Zero is a valid position, so FLT_MAX marks an offset as not given.
    m->xOffset = m->yOffset = FLT_MAX;
    return m;
}

UiListMenu *fill(UiListMenu *m, const char *const *strings, const int32_t *icons, int32_t count, int32_t wide,
                 const float offset[2])
{
    // The offset argument counts only when no menu is passed; a child already got its place from
    // uiListMenuOpenChild. The y is negated because callers count downwards while yOffset counts
    // upwards.
    if (!m) {
        if (!g_current)
            g_current = newMenu();
        m = g_current;
        if (!m)
            return nullptr;
        if (offset) {
            m->xOffset = offset[0];
            m->yOffset = -offset[1];
        }
    }
    // The strings pointer doubles as the mark that the menu has been built.
    if (m->strings)
        return m;   // a created menu is reused unchanged
    m->layout = uiLayoutFind(kLayoutId);
    // Returns before strings is set, so a later call with the same menu can try again once the
    // layout is there.
    if (!m->layout)
        return m;
    m->count = count;
    // At least one pointer is allocated so that an empty menu also counts as built. The texts are
    // copied, so the caller's array may be temporary, as it is in uiListMenuCreateEx.
    m->strings = static_cast<char **>(memCalloc(uint32_t(count > 0 ? count : 1), sizeof(char *)));
    for (int32_t i = 0; i < count; i++) {
        size_t n = std::strlen(strings[i]) + 1;
        m->strings[i] = static_cast<char *>(memAlloc(uint32_t(n)));
        std::memcpy(m->strings[i], strings[i], n);
    }
    if (icons) {
        m->icons = static_cast<int32_t *>(memAlloc(uint32_t(count * sizeof(int32_t))));
        std::memcpy(m->icons, icons, size_t(count) * sizeof(int32_t));
    }
    m->wide = wide;
    m->cursor = 0;
    layoutMenu(m);
    return m;
}

// Releases everything the menu owns but not the menu itself. The item sprites and their pictures
// are not destroyed one by one, since they hang on the column sprites. The strings check covers a
// child that was opened but never filled.
void destroyParts(UiListMenu *m)
{
    for (UiListItem &it : m->items) {
        uiTextDestroy(it.text);
        it.text = nullptr;
        for (UiSprite *&d : it.decor) {
            uiSpriteDestroy(d);
            d = nullptr;
        }
    }
    for (UiSprite *&s : m->sprites) {
        uiSpriteDestroy(s);   // destroys the item attachments with it
        s = nullptr;
    }
    uiSpriteDestroy(m->countSprite);
    uiSpriteDestroy(m->titleMarker);
    uiSpriteDestroy(m->shade);
    uiTextDestroy(m->title);
    uiGroupDestroy(m->background);
    if (m->task)
        uiTaskDestroy(m->task);
    for (int32_t i = 0; m->strings && i < m->count; i++)
        memFree(m->strings[i]);
    memFree(m->strings);
    memFree(m->icons);
    memFree(m->disabled);
}

UiListMenu *orCurrent(UiListMenu *m) { return m ? m : g_current; }

}  // namespace

UiListMenu *uiListMenuCurrent() { return g_current; }

UiListMenu *uiListMenuCreate(UiListMenu *m, const uint32_t *ids, const int32_t *icons, int32_t count, int32_t wide)
{
    // With no menu passed this places the list 40 units above the centre.
    const float offset[2] = {0, -40};
    return uiListMenuCreateEx(m, ids, icons, count, wide, offset);
}

UiListMenu *uiListMenuCreateEx(UiListMenu *m, const uint32_t *ids, const int32_t *icons, int32_t count,
                               int32_t wide, const float offset[2])
{
    // The shared menu closes even when the arguments are refused just below.
    uiListMenuCloseShared();
    if (!ids || count < 0 || count > 64)
        return nullptr;
    const char *texts[64];
    int32_t iconIds[64];
    int32_t n = 0;
    // Texts and icons are packed together. If the second of three ids has no text, the third moves
    // to index 1 with its own icon, so cursor positions count the shown items, not the ids.
    for (int32_t i = 0; i < count; i++) {
        const char *s = uiMsgGetText(ids[i]);
        if (!s)
            continue;   // a missing text is skipped
        if (icons)
            iconIds[n] = icons[i];
        texts[n++] = s;
    }
    return fill(m, texts, icons ? iconIds : nullptr, n, wide, offset);
}

// Unlike the id variant this leaves the shared menu open. The entries must be non-null, since fill
// takes their length directly.
UiListMenu *uiListMenuCreateStrings(UiListMenu *m, const char *const *strings, const int32_t *icons, int32_t count,
                                    int32_t wide, const float offset[2])
{
    if (!strings || count < 0 || count > UI_LIST_MAX_ITEMS)
        return nullptr;
    return fill(m, strings, icons, count, wide, offset);
}

// Returns an empty child that draws no items until one of the create calls fills it. The parent's
// cursor sprites are hidden and its bar stops pulsing, while the bar itself stays visible.
UiListMenu *uiListMenuOpenChild(UiListMenu *parent, int32_t hasTitle, const float offset[2])
{
    parent = orCurrent(parent);
    if (!parent)
        return nullptr;
    UiListMenu *c = newMenu();
    if (!c)
        return nullptr;
    c->parent = parent;
    c->hasTitle = hasTitle;
    for (int32_t k : {8, 6, 7})
        uiSpriteSetVisible(parent->sprites[k], 0);
    parent->pulse = -1;
    // Each level lies 250 further forward, so a grandchild has an offset of 500.
    c->depthOffset = parent->depthOffset + 250;
    if (offset) {
        float px = parent->xOffset == FLT_MAX ? 0.0f : parent->xOffset;
        float py = parent->yOffset == FLT_MAX ? 0.0f : parent->yOffset;
        c->xOffset = px + offset[0];
        c->yOffset = py - offset[1];
    }
    // The shade is made here, but its size waits until layoutMenu knows the child's size. The
    // child owns it and destroys it.
    if (parent->layout) {
        c->shade = newSprite(parent->layout, 15, 0);
        moveTo(c->shade, parent->sprites[9], UI_LIST_TOP_BOX);
    }
    return c;
}

// Returns 1 when there is no such position or the chosen item is disabled. A disabled item still
// receives the cursor; refusing the choice is left to the caller.
int32_t uiListMenuSetCursor(UiListMenu *m, int32_t n)
{
    m = orCurrent(m);
    if (!m || n < 0 || n >= m->count)
        return 1;
    bool icons = m->icons != nullptr;
    // The first call goes on even if n equals the initial cursor 0, because the cursor parts have
    // not been placed yet.
    if (!m->started) {
        m->started = 1;
        uiListMenuPlayOpen(m, 1);
    } else if (n == m->cursor) {
        if (icons)
            uiSpriteSetVisible(m->sprites[8], 1);
        return 0;
    }
    itemColour(m, m->cursor, kBlack);
    int32_t box = itemBox(m, n);
    UiSprite *col = column(m);
    if (icons) {
        moveTo(m->sprites[8], col, box);
        uiSpriteGoToFrame(m->sprites[8], 0);
        uiSpriteSetVisible(m->sprites[8], 1);
        uiSpriteSetVisible(m->sprites[6], 0);
        uiSpriteSetVisible(m->sprites[7], 0);
    } else {
        moveTo(m->sprites[6], col, box);
        placeCursorEnd(m, col, box);
        uiSpriteSetVisible(m->sprites[6], 1);
        uiSpriteSetVisible(m->sprites[7], 1);
    }
    moveTo(m->sprites[5], col, box);
    uiSpriteGoToFrame(m->sprites[5], int16_t(m->wide ? 2 : icons ? 0 : 1));
    // With icons the stored width includes the extra 32, so a menu measured at 192 holds 224 and
    // gets a bar of 198, which is 6 more than the measured width.
    setScaleX(m->sprites[5], icons ? m->width - 26 : m->width + 3);
    m->cursor = n;
    refreshColours(m);
    return m->disabled && m->disabled[n] ? 1 : 0;
}

// Needs a built menu, and flags must hold one value for each of its items. The array is kept at
// that size and the values are copied, so the caller may reuse its own.
void uiListMenuSetDisabled(UiListMenu *m, const int32_t *flags)
{
    m = orCurrent(m);
    if (!m || !flags || m->count <= 0)
        return;
    if (!m->disabled)
        m->disabled = static_cast<int32_t *>(memCalloc(uint32_t(m->count), sizeof(int32_t)));
    if (!m->disabled)
        return;
    std::memcpy(m->disabled, flags, size_t(m->count) * sizeof(int32_t));
    refreshColours(m);
}

void uiListMenuPlayOpen(UiListMenu *m, int32_t forward)
{
    m = orCurrent(m);
    if (!m)
        return;
    for (int32_t k : {0, 11, 9}) {
        uiSpriteSetDirection(m->sprites[k], forward ? 0 : 1);
        uiSpriteSetPlayState(m->sprites[k], 2);
    }
}

// Jumps straight to frame 5, the frame at which uiListMenuStep stops advancing the column.
void uiListMenuSetOpened(UiListMenu *m)
{
    m = orCurrent(m);
    if (!m)
        return;
    for (int32_t k : {0, 9, 11})
        uiSpriteGoToFrame(m->sprites[k], 5);
}

// Stores the value without laying out again; the next cursor move scales the bar to it. Set before
// the menu is built it has no effect, since buildItems starts from 0.
void uiListMenuSetWidth(UiListMenu *m, float width)
{
    m = orCurrent(m);
    if (m)
        m->width = width;
}

void uiListMenuNoMinWidthOn() { g_noMinWidth = 1; }
void uiListMenuNoMinWidthOff() { g_noMinWidth = 0; }

UiListMenu *uiListMenuOpenShared(UiListMenu *m)
{
    // A second call returns the menu already open, whatever parent it names.
    if (g_shared)
        return g_shared;
    const float offset[2] = {kScreenW, kScreenH};
    g_shared = uiListMenuOpenChild(m, 0, offset);
    return g_shared;
}

void uiListMenuCloseShared()
{
    UiListMenu *s = g_shared;
    // Cleared before the destroy call, because uiListMenuDestroy calls back here for a menu that
    // is not the shared one and must then find nothing to close.
    g_shared = nullptr;
    if (s)
        uiListMenuDestroy(s);
}

// Destroys the menu and wakes its parent. Returns the parent, or null when that parent is the
// current menu, which null stands for in the other calls.
UiListMenu *uiListMenuDestroy(UiListMenu *m)
{
    // The shared menu may be a child of this one and writes to its parent while closing, so it
    // goes first.
    if (m != g_shared)
        uiListMenuCloseShared();
    m = orCurrent(m);
    if (!m)
        return nullptr;
    if (m == g_shared)
        g_shared = nullptr;
    // Read now, because the menu's memory is gone by the time the parent is woken.
    UiListMenu *parent = m->parent;
    destroyParts(m);
    if (m == g_current)
        g_current = nullptr;
    memFree(m);
    if (parent) {
        if (parent->icons)
            uiSpriteSetVisible(parent->sprites[8], 1);
        // A value of 0 restarts the pulse that uiListMenuOpenChild stopped with -1.
        parent->pulse = 0;
    }
    return parent == g_current ? nullptr : parent;
}

int32_t uiListMenuStep(void *work)
{
    UiListMenu *m = *static_cast<UiListMenu **>(work);
    if (!m)
        return 0;
    UiSprite *col = column(m);
    // Opens the column one frame at a time. Its boxes can move with the frame, which is why the
    // cursor parts and the title are placed again on each step.
    int16_t f = uiSpriteGetFrame(col);
    if (f < 5)
        uiSpriteGoToFrame(col, int16_t(f + 1));
    else
        uiSpriteSetPlayState(col, 1);
    int32_t box = itemBox(m, m->cursor);
    moveTo(m->sprites[5], col, box);
    if (m->icons) {
        moveTo(m->sprites[8], col, box);
    } else {
        moveTo(m->sprites[6], col, box);
        placeCursorEnd(m, col, box);
    }
    if (m->title) {
        float r[4];
        if (uiSpriteGetBoxRect(m->sprites[11], r, UI_LIST_WIDE_BOX))
            uiTextSetPos(m->title, r[0] + 2, r[1]);
    }
    uint8_t alpha = 179;
    // The alpha swings between 141 and 179, one swing taking about 70 steps (2 pi / 0.09). A
    // stopped pulse holds 179.
    if (m->pulse >= 0) {
        m->pulse += 0.09f;
        alpha = uint8_t(std::trunc(160 + 19 * std::sin(m->pulse)));
    }
    uiSpriteSetAlpha(m->sprites[5], alpha);
    return 0;
}
