// The in-match menu kit's palette, element builder, sprites and quads (see
// mf_menu_kit.h).  The text slot helpers are in mf_menu_text.cpp, the
// buttons, steps and badges in mf_menu_bind.cpp.
#include "prg/matchflow/mf_menu_kit.h"

#include <cstring>

#include "prg/ui/core/col_colour.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"

namespace {


enum : int32_t { DRAW_QUEUE = 3, GROUP_COLOURED = 2, GROUP_TEXTURED = 1, EMPTY_BOX_W = 64, EMPTY_BOX_H = 48 };
// One row is 20 units of y, so a slot at y 70 gives 3.5, which is cut to row 3.
constexpr float ROW_SCALE = 0.05f;

// The text of the slot's layout message, or a blank when no loaded bank
// holds it (no text object is given an empty string).
UiSpriteAttach *attachSlotText(UiSprite *sprite, int32_t slotId)
{
    int32_t msg = uiSpriteGetSlotTextId(sprite, slotId);
    MsgId id = MsgId(msg);
    // An id of 0 or below and a failed attach end in the blank as well, so the slot still gets a
    // text that can be set later.
    if (msg > 0)
        if (const MsgBank *bank = uiMsgFindBankOfGroup(id))
            if (UiSpriteAttach *a = uiSpriteAttachMsgText(sprite, bank, slotId))
                return a;
    return uiSpriteAttachText(sprite, slotId, " ");
}

// Callers also pass null and quad group attachments and take a null result to mean that there is
// no text.
UiText *textOf(UiSpriteAttach *a) { return uiSpriteAttachGetText(a); }

int8_t slotRow(const UiSprite *sprite, int32_t slotId)
{
    float r[4] = {0, 0, 0, 0};
    if (!uiSpriteGetSlotRect(sprite, slotId, r))
        return 0;
    return int8_t(int32_t(r[1] * ROW_SCALE));
}

// A box's quad group with one visible quad of the box's size (a zero box
// counts as 64 x 48 for a textured one).
void buildBox(MenuTextSlot *slot, UiSprite *sprite, int32_t boxId, bool textured)
{
    UiSpriteAttach *a = uiSpriteAttachGroup(sprite, boxId);
    // All fields are written before the first early return, so a failed build leaves a slot with a
    // null quad and no leftover values.
    slot->attach = a;
    slot->quad = nullptr;
    slot->row = 0;
    slot->colour = 0;
    if (!a)
        return;
    UiGroup *g = static_cast<UiGroup *>(a->object);
    g->kind = textured ? GROUP_TEXTURED : GROUP_COLOURED;
    uiGroupSetLayer(g, DRAW_QUEUE);
    uiSpriteAttachSetFlags(a, UI_ATTACH_KEEP_QUAD_SIZES);
    float r[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(sprite, r, uint16_t(boxId));
    float w = r[2], h = r[3];
    // Both sides must be zero. A box with one zero side, or an untextured zero box, keeps its
    // size.
    if (textured && w == 0.0f && h == 0.0f) {
        w = EMPTY_BOX_W;
        h = EMPTY_BOX_H;
    }
    UiQuad *q = uiSpriteGroupAddQuad(a);
    if (!q)
        return;
    uiQuadSetRect(q, 0.0f, 0.0f, w, h);
    uiQuadSetVisible(q, 1);
    if (textured)
        uiQuadSetTexture(q, uiTexFind(MFL_QUAD_TEXTURE));
    slot->quad = q;
}

// The state shared by the two passes of one build. Several builds may append to one list, so
// scratch is counted from first: with 5 sprites already listed, list entry 7 has its animation in
// scratch[2].
struct Build {
    MenuSpriteList *list;
    uint8_t *scratch;
    int32_t first;    // the build's first list index
};

UiSprite *findRecorded(const Build &b, uint8_t anim)
{
    for (int32_t i = b.first; i < b.list->count; i++)
        if (b.scratch[i - b.first] == anim)
            return b.list->sprites[i];
    return nullptr;
}

// Compares the recorded animation and not the sprite, so an animation whose sprite could not be
// created is not tried again in the same build.
bool recorded(const Build &b, int32_t upTo, uint8_t anim)
{
    for (int32_t i = b.first; i < upTo; i++)
        if (b.scratch[i - b.first] == anim)
            return true;
    return false;
}

// Takes over the sprite: it is either listed or destroyed, so the caller never has to free it.
// Null sprites are listed too and hold their index. Besides the capacity, a build is held to 64
// entries, so one starting at index 5 is refused at index 69.
bool store(Build &b, uint8_t as, UiSprite *sprite)
{
    int32_t i = b.list->count;
    if (i >= b.list->capacity || i - b.first >= MFL_BUILD_SCRATCH) {
        uiSpriteDestroy(sprite);
        return false;
    }
    b.scratch[i - b.first] = as;
    b.list->sprites[i] = sprite;
    b.list->count = i + 1;
    return true;
}

UiSprite *createSprite(UiLayout *layout, uint8_t anim)
{
    UiSprite *s = uiSpriteCreate(layout);
    if (!s)
        return nullptr;
    uiSpriteSetAnim(s, anim);
    uiSpriteSetLayer(s, DRAW_QUEUE);
    uiSpriteSetVisible(s, 1);
    return s;
}

// Pass 1: one sprite per distinct animation, one per kind-6 element.
void createSprites(Build &b, UiLayout *layout, const MenuElementDesc *desc, int32_t count)
{
    // Kind-6 sprites are numbered 128, 129 and so on in descriptor order, and later descriptors
    // name them by that number as their animation. A text with animation 129 goes onto the second
    // kind-6 sprite, which must come earlier in the table, or a plain sprite with animation 129 is
    // created in its place.
    uint8_t own = MFL_EL_OWN_FIRST;
    for (int32_t k = 0; k < count; k++) {
        const MenuElementDesc &d = desc[k];
        if (d.anim == MFL_EL_NO_ANIM) {
            // A null entry keeps the list indices in step with the table, as menus fetch their
            // sprites by index.
            store(b, MFL_EL_NO_ANIM, nullptr);
            continue;
        }
        bool ownSprite = d.kind == MFL_EL_SPRITE;
        // An element with an empty id does not ask for a sprite by itself; it uses one only if
        // another descriptor has created it.
        if (!ownSprite && (d.id == MFL_EL_EMPTY || recorded(b, b.list->count, d.anim)))
            continue;
        uint8_t as = ownSprite ? own++ : d.anim;
        // An empty kind-6 element still uses up its number and list index, so those after it do
        // not shift.
        UiSprite *s = ownSprite && d.id == MFL_EL_EMPTY ? nullptr : createSprite(layout, d.anim);
        // The sprite is placed at box d.id of the list's very first sprite, which belongs to an
        // earlier build when the list was not empty. With MFL_EL_NONE it stays where it was
        // created.
        if (ownSprite && s && d.id != MFL_EL_NONE && b.list->count > 0 && b.list->sprites[0]) {
            float r[4] = {0, 0, 0, 0};
            if (uiSpriteGetBoxRect(b.list->sprites[0], r, uint16_t(d.id)))
                mflMenuSpriteMoveTo(s, r[0], r[1]);
        }
        store(b, as, s);
    }
}

// MFL_EL_NONE appends nothing, while an empty id or a missing sprite appends null and so keeps the
// index of the icons after it.
void appendIcon(Build &b, UiSprite *sprite, const MenuElementDesc &d)
{
    if (d.id == MFL_EL_NONE)
        return;
    if (b.list->count >= b.list->capacity)
        return;
    UiSprite *icon = nullptr;
    if (d.id != MFL_EL_EMPTY && sprite) {
        // Descriptor kinds 2-5 become icon kinds 0-3, so kind 4 asks for icon kind 2.
        icon = uiIconCreateAtBox(d.kind - MFL_EL_ICON0, sprite, uint16_t(d.id));
        if (icon) {
            uiSpriteSetLayer(icon, DRAW_QUEUE);
            uiSpriteSetVisible(icon, 1);
        }
    }
    b.list->sprites[b.list->count++] = icon;
}

// Pass 2: the slots of each descriptor, in order.
int32_t writeSlots(Build &b, MenuTextSlot *slots, const MenuElementDesc *desc, int32_t count)
{
    // Counts slots and not descriptors, since some descriptors write none. Text ids 4, -2, -1 and
    // 7 fill slots 0, 1 and 2: the -2 takes no slot and the -1 takes slot 1 with a null
    // attachment.
    int32_t n = 0;
    for (int32_t k = 0; k < count; k++) {
        const MenuElementDesc &d = desc[k];
        if (d.anim == MFL_EL_NO_ANIM)
            continue;
        UiSprite *sprite = findRecorded(b, d.anim);
        switch (d.kind) {
        case MFL_EL_TEXT:
        case MFL_EL_TEXT_WHITE: {
            if (d.id == MFL_EL_NONE)
                break;
            MenuTextSlot &s = slots[n++];
            s = MenuTextSlot{};
            // Only the white kind also colours the text below. For the other kind the slot just
            // records index 15 and the text keeps its own colour.
            s.colour = d.kind == MFL_EL_TEXT ? MFL_PAL_SLOT_TEXT : MFL_PAL_WHITE;
            if (d.id == MFL_EL_EMPTY || !sprite)
                break;
            s.attach = attachSlotText(sprite, d.id);
            if (UiText *t = textOf(s.attach)) {
                uiTextSetLayer(t, DRAW_QUEUE);
                if (d.kind == MFL_EL_TEXT_WHITE)
                    uiTextSetColor(t, mflMenuPalette[MFL_PAL_WHITE]);
            }
            s.row = slotRow(sprite, d.id);
            break;
        }
        case MFL_EL_TEXT_LOOSE:
            // A loose text takes no slot, so the menu cannot change it through its slots
            // afterwards.
            if (sprite && d.id >= 0)
                if (UiText *t = textOf(attachSlotText(sprite, d.id)))
                    uiTextSetLayer(t, DRAW_QUEUE);
            break;
        case MFL_EL_QUAD:
        case MFL_EL_QUAD_TEXTURED:
            // Unlike a text, a box with a negative id or no sprite takes no slot at all, which
            // moves every later slot down by one.
            if (d.id < 0 || !sprite)
                break;
            buildBox(&slots[n++], sprite, d.id, d.kind == MFL_EL_QUAD_TEXTURED);
            break;
        default:
            // Kinds 1 and 6 have nothing to write here, as their only effect is the sprite made in
            // pass 1.
            if (d.kind >= MFL_EL_ICON0 && d.kind <= MFL_EL_ICON3)
                appendIcon(b, sprite, d);
            break;
        }
    }
    return n;
}

}  // namespace

// Menus refer to these colours by index, some through the MFL_PAL_ names, so entries must keep
// their places. The table is writable because the theme patch overwrites five of them.
uint8_t mflMenuPalette[MFL_PALETTE_SIZE][4] = {
    {255, 255, 255, 255}, {128, 64, 96, 255},   {248, 148, 28, 255},  {200, 184, 154, 255}, {68, 68, 68, 128},
    {118, 118, 118, 128}, {0, 0, 0, 255},       {134, 19, 19, 255},   {254, 222, 68, 255},  {0, 0, 0, 128},
    {128, 128, 128, 56},  {255, 255, 255, 128}, {255, 255, 255, 76},  {224, 224, 224, 255}, {128, 208, 255, 255},
    {0, 0, 0, 255},       {255, 255, 255, 255}, {254, 222, 68, 255},  {254, 222, 68, 255},  {254, 222, 68, 255},
    {254, 222, 68, 255},  {60, 131, 255, 128},  {251, 114, 141, 128}, {0, 14, 255, 255},    {205, 27, 55, 255},
    {216, 43, 45, 255},   {231, 115, 30, 255},  {255, 255, 255, 102}, {0, 0, 0, 102},       {237, 28, 36, 64},
    {51, 224, 38, 51},    {155, 123, 198, 0},   {155, 123, 198, 48},  {155, 123, 198, 96},  {155, 123, 198, 144},
    {155, 123, 198, 192}, {255, 255, 255, 255}, {0, 0, 0, 224},       {0, 0, 0, 255},       {255, 255, 255, 224},
    {142, 142, 142, 255}, {255, 255, 255, 224},
};

namespace {

// The initial colours, kept for a reset (the table above is constant
// initialised, so it is complete before this copy is taken).
struct PaletteCopy {
    uint8_t c[MFL_PALETTE_SIZE][4];
};
PaletteCopy paletteCopy()
{
    PaletteCopy p;
    std::memcpy(p.c, mflMenuPalette, sizeof p.c);
    return p;
}
const PaletteCopy kPaletteInitial = paletteCopy();

}  // namespace

// This undoes the theme patch as well, so the theme colours are back only after the next
// mflMenuPalettePatchTheme.
void mflMenuPaletteReset() { std::memcpy(mflMenuPalette, kPaletteInitial.c, sizeof mflMenuPalette); }

void mflMenuPalettePatchTheme()
{
    // The two arrays are paired by position, so entry 17 takes theme colour 6. Entries 17-20 are
    // the ones mflRatingColour returns, which makes the rating grades follow the theme.
    static const uint8_t kEntries[5] = {1, 17, 18, 19, 20};
    static const uint8_t kTheme[5] = {4, 6, 7, 8, 9};
    for (int32_t i = 0; i < 5; i++)
        uiGetColor(kTheme[i], mflMenuPalette[kEntries[i]]);
}

// Each limit belongs to the higher grade: 79 gives 17, 80 gives 18, 90 gives 19 and 95 gives 20.
int32_t mflRatingColour(int32_t rating)
{
    if (rating < 80)
        return 17;
    if (rating < 90)
        return 18;
    return rating < 95 ? 19 : 20;
}

int32_t mflMenuBuildElements(MenuSpriteList *list, MenuTextSlot *slots, uint8_t *scratch, UiLayout *layout,
                             const MenuElementDesc *desc, int32_t count)
{
    // A refused call returns 0 and leaves the list and the slots as they were.
    if (!list || !list->sprites || !slots || !desc || count <= 0)
        return 0;
    // Used when the caller passes no scratch. A caller's own buffer must have room for
    // MFL_BUILD_SCRATCH bytes too, since store fills up to that many.
    uint8_t local[MFL_BUILD_SCRATCH];
    // The present count becomes the build's first index, so new sprites follow those of earlier
    // builds, and animations are shared only within this build.
    Build b{list, scratch ? scratch : local, list->count};
    createSprites(b, layout, desc, count);
    int32_t n = writeSlots(b, slots, desc, count);
    // Rows count from the first text slot.
    int32_t first = -1;
    // Rows 3, 4 and 6 become 0, 1 and 3. Slots without a text are skipped, so a quad box keeps row
    // 0 and never sets the base.
    for (int32_t i = 0; i < n; i++) {
        if (!textOf(slots[i].attach))
            continue;
        if (first < 0)
            first = slots[i].row;
        slots[i].row = int8_t(slots[i].row - first);
    }
    return n;
}

void mflMenuSpritesDestroy(MenuSpriteList *list)
{
    if (!list || !list->sprites)
        return;
    for (int32_t i = 0; i < list->count; i++) {
        uiSpriteDestroy(list->sprites[i]);
        list->sprites[i] = nullptr;
    }
    // The array and its capacity stay, so the list can be built into again.
    list->count = 0;
}

UiSprite *mflMenuSprite(const MenuSpriteList *list, int32_t n)
{
    return list && list->sprites && n >= 0 && n < list->count ? list->sprites[n] : nullptr;
}

void mflMenuSpriteMoveTo(UiSprite *sprite, float x, float y)
{
    if (!sprite)
        return;
    float pos[4];
    // The position is read first so that its other two components survive the move.
    uiSpriteGetPos(sprite, pos);
    pos[0] = x;
    pos[1] = y;
    uiSpriteSetPos(sprite, pos);
}

// The caller owns the group; nothing here keeps track of it.
UiGroup *mflMenuGroupCreate(int32_t kind, float depth)
{
    UiGroup *g = uiGroupCreate();
    if (!g)
        return nullptr;
    g->kind = kind;
    uiGroupSetDepth(g, depth);
    uiGroupSetLayer(g, DRAW_QUEUE);
    uiGroupSetVisible(g, 1);
    return g;
}

UiQuad *mflMenuGroupAddQuad(UiGroup *group, const float rect[4], const uint8_t colours[16])
{
    UiQuad *q = group ? uiGroupAddQuad(group) : nullptr;
    if (!q)
        return nullptr;
    uiQuadSetRect(q, rect[0], rect[1], rect[2], rect[3]);
    // Null colours leave the quad with the vertex colours it was created with.
    if (colours)
        uiQuadSetVertexColors(q, colours);
    uiQuadSetVisible(q, 1);
    return q;
}

void mflMenuQuadMoveTo(UiQuad *quad, float x, float y)
{
    if (!quad)
        return;
    float pos[4];
    uiQuadGetPos(quad, pos);
    pos[0] = x;
    pos[1] = y;
    uiQuadSetPos(quad, pos);
}

void mflMenuQuadSetSize(UiQuad *quad, float w, float h)
{
    if (!quad)
        return;
    float v[16];
    // Four floats per vertex, x and y first. The top left corner stays in place: with left 10 and
    // width 30 the top right x becomes 40.
    uiQuadGetVertices(quad, v);
    // TL, TR, BL, BR: the right and bottom vertices from the left and top.
    v[4] = v[0] + w;
    v[12] = v[8] + w;
    v[9] = v[1] + h;
    v[13] = v[5] + h;
    uiQuadSetVertices(quad, v);
}

void mflMenuQuadSetImage(UiQuad *quad, const int16_t cell[4], uint32_t image)
{
    if (!quad || !cell)
        return;
    uiQuadSetTexture(quad, uiTexFind(image));
    // The cell is x, y, width and height in the image. Its last two values also set the quad's
    // size, so the image shows one unit per texel.
    uiQuadSetUvRect(quad, cell[0], cell[1], cell[2], cell[3]);
    mflMenuQuadSetSize(quad, cell[2], cell[3]);
}

void mflMenuQuadClampWidth(UiQuad *quad)
{
    constexpr float WIDEST = 100.0f;
    if (!quad)
        return;
    float v[16];
    uiQuadGetVertices(quad, v);
    // The width is cut without scaling the height: 120 x 20 becomes 100 x 20, and narrower quads
    // are not touched.
    if (v[4] - v[0] > WIDEST)
        mflMenuQuadSetSize(quad, WIDEST, v[9] - v[1]);
}
