// The draw screen: the grid's emblems (used teams grey), the slots of the
// competition's shape with each team's emblem, code and controller
// number, the two cursors, the mark of a slot picked for a move and the
// caption naming the team under the active cursor.  Headless (no layout)
// every call does nothing.
#include "prg/frontend/fe_draw_local.h"

#include <cstdio>
#include <cstring>

#include "prg/data/gamedb.h"
#include "prg/frontend/fe_draw.h"
#include "prg/frontend/fe_grid.h"
#include "prg/frontend/fe_resource.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/text/msg_bank.h"

namespace {

// Keeps the draw's picture in step with g_feDraw, which it only reads. The build makes the
// sprites, texts and grid cells; after that the slot call and the cursor call each redo their own
// part from the state, and the free takes everything down. s_ds holds what was made, and its built
// flag turns both redraw calls off before a build and after the free. The draw state must be set
// before the build, because the layout picks the shape sprite and the used slots decide which
// texts exist.
enum : int32_t {
    LAYOUT_LANGUAGE = 0xc0101e0,   // member 12 of the language pack
    ANIM_BODY = 0,
    ANIM_SHAPE = 1,                // + the layout: brackets, groups of 4, groups of 10
    ANIM_GRID_CURSOR = 4,
    ANIM_SLOT_CURSOR = 5,
    ANIM_MOVE_MARK = 6,
    SPRITES = 5,                   // body, shape, the two cursors, the move mark
    SLOTS = 32,
    GROUP_CAPTIONS = 8,
    CAPTION_SLOT = 0,
    TITLE_SLOT = 1,
    GROUP_CAPTION_SLOT = 40,
    SLOT_CELL_FIRST = FE_DRAW_GRID_CELLS,   // emblem cells after the grid's
    EMBLEM_KIND = 1,
    EMBLEM_DEPTH = 2000,
    PLAY_STOPPED = 0,
};
enum : uint32_t {
    MSG_TITLE = 0x12c0080,
    MSG_GROUP = 0x12c0081,
    MSG_BRACKET = 0x12c0082,
    MSG_PLAYER = 0x6c0004,
};

struct DrawScreen {
    UiLayout *layout;
    UiSprite *sprites[SPRITES];
    UiSpriteAttach *caption, *title;
    UiSpriteAttach *slotTexts[SLOTS];
    UiSpriteAttach *groupTexts[GROUP_CAPTIONS];
    uint8_t emblemsLoaded[FE_DRAW_TEAMS];
    uint8_t gridPage;
    uint8_t built;
};
DrawScreen s_ds;

enum { S_BODY, S_SHAPE, S_GRID_CURSOR, S_SLOT_CURSOR, S_MOVE_MARK };

const FeDrawState &st() { return g_feDraw; }

// A team's emblem is loaded once however many cells show it, and the flag tells feDrawScreenFree
// what to release. Emblems of earlier pages stay loaded until then.
void loadEmblem(int32_t team)
{
    if (team < 0 || team >= FE_DRAW_TEAMS || s_ds.emblemsLoaded[team])
        return;
    feEmblemLoad(EMBLEM_KIND, team);
    s_ds.emblemsLoaded[team] = 1;
}

int32_t slotCount() { return feDrawGroupCount() * feDrawGroupSize(); }

// n = 13 is slot 1 of group 3 in groups of 4, but slot 3 of group 1 in groups of 10. n must be
// below slotCount(), as the callers use the pointer unchecked.
const FeDrawSlot *slotOf(int32_t n) { return feDrawSlotAt(n / feDrawGroupSize(), n % feDrawGroupSize()); }

void boxAt(UiSprite *s, int32_t box, float *x, float *y)
{
    float r[4] = {0, 0, 0, 0};
    uiwBoxRect(s, r, uint16_t(box));
    *x = r[0];
    *y = r[1];
}

void gridCells()
{
    for (int32_t c = 0; c < FE_DRAW_GRID_CELLS; c++) {
        // Removed even when the new page has no team here, or the old page's emblem would stay.
        feEmblemCellRemove(c);
        int32_t team = st().grid[c];
        if (team == FE_DRAW_GRID_EMPTY)
            continue;
        loadEmblem(team);
        float x, y;
        boxAt(s_ds.sprites[S_BODY], c, &x, &y);
        feEmblemCellCreate(c, EMBLEM_KIND, team, x, y, EMBLEM_DEPTH);
    }
    // Remembered so that feDrawScreenSlots can tell when the page has turned.
    s_ds.gridPage = st().page;
}

void groupCaptions()
{
    const char *fmt = uiMsgGetText(st().layout == FE_DRAW_BRACKETS ? MSG_BRACKET : MSG_GROUP);
    for (int32_t g = 0; g < feDrawGroupCount() && g < GROUP_CAPTIONS; g++) {
        char buf[48];
        std::snprintf(buf, sizeof buf, fmt ? fmt : "%d", g + 1);
        // The captions take attach slots 40-47, clear of the slot texts at 0-31 on the same
        // sprite.
        s_ds.groupTexts[g] = uiSpriteAttachText(s_ds.sprites[S_SHAPE], GROUP_CAPTION_SLOT + g, buf);
    }
}

void slotText(int32_t n, const FeDrawSlot &slot)
{
    char buf[48] = "";
    if (slot.team != FE_DRAW_SLOT_EMPTY) {
        const char *code = dbTeamName(slot.team, 2, 0);
        std::snprintf(buf, sizeof buf, "%s", code ? code : "");
    }
    if (slot.controller) {
        const char *fmt = uiMsgGetText(MSG_PLAYER);
        char player[16];
        std::snprintf(player, sizeof player, fmt ? fmt : "%d", int32_t(slot.controller));
        // Prints from the end of the code into the room that is left, so a long text is cut and
        // never overruns buf. The gap is added only after a code.
        std::snprintf(buf + std::strlen(buf), sizeof buf - std::strlen(buf), "%s%s", buf[0] ? "  " : "", player);
    }
    uiwTextSet(s_ds.slotTexts[n], buf);
}

void placeAt(int32_t sprite, UiSprite *from, int32_t box)
{
    if (s_ds.sprites[sprite] && from)
        uiwPlaceAtBoxKeepZ(from, uint16_t(box), s_ds.sprites[sprite]);
}

}  // namespace

void feDrawScreenBuild()
{
    // Starts from a cleared record, so an earlier screen must be freed first or its sprites and
    // emblem flags are lost.
    s_ds = DrawScreen{};
    s_ds.layout = uiwLayoutFind(feLanguageId(LAYOUT_LANGUAGE));
    if (!s_ds.layout)
        return;
    // The shape follows the layout: 0 takes animation 1, 1 takes 2 and 2 takes 3.
    const int32_t anims[SPRITES] = {ANIM_BODY, ANIM_SHAPE + st().layout, ANIM_GRID_CURSOR, ANIM_SLOT_CURSOR,
                                    ANIM_MOVE_MARK};
    for (int32_t s = 0; s < SPRITES; s++)
        s_ds.sprites[s] = uiwSpriteNew(s_ds.layout, anims[s], 0, PLAY_STOPPED, 0, 1);
    s_ds.title = uiSpriteAttachText(s_ds.sprites[S_BODY], TITLE_SLOT, "");
    uiwTextSetMsgFit(s_ds.title, MSG_TITLE);
    s_ds.caption = uiSpriteAttachText(s_ds.sprites[S_BODY], CAPTION_SLOT, "");
    for (int32_t n = 0; n < slotCount() && n < SLOTS; n++)
        if (slotOf(n)->team != FE_DRAW_SLOT_UNUSED)
            s_ds.slotTexts[n] = uiSpriteAttachText(s_ds.sprites[S_SHAPE], n, "");
    groupCaptions();
    gridCells();
    // Set before the two calls below, which return at once while it is clear.
    s_ds.built = 1;
    feDrawScreenSlots();
    feDrawScreenCursor();
}

void feDrawScreenSlots()
{
    if (!s_ds.built)
        return;
    if (s_ds.gridPage != st().page)
        gridCells();
    for (int32_t c = 0; c < FE_DRAW_GRID_CELLS; c++) {
        int32_t team = st().grid[c];
        feEmblemCellTint(c, team != FE_DRAW_GRID_EMPTY && st().used[team] ? 1 : 0);
    }
    for (int32_t n = 0; n < slotCount() && n < SLOTS; n++) {
        const FeDrawSlot &slot = *slotOf(n);
        int32_t cell = SLOT_CELL_FIRST + n;
        // Slot emblems use cells 65-96, after the 65 of the grid. The old one goes first, so an
        // emptied or swapped slot does not keep it.
        feEmblemCellRemove(cell);
        if (slot.team == FE_DRAW_SLOT_UNUSED)
            continue;
        // Done before the check for an empty slot, so the text of a released team is cleared as
        // well.
        slotText(n, slot);
        if (slot.team == FE_DRAW_SLOT_EMPTY)
            continue;
        loadEmblem(slot.team);
        float x, y;
        boxAt(s_ds.sprites[S_SHAPE], n, &x, &y);
        feEmblemCellCreate(cell, EMBLEM_KIND, slot.team, x, y, EMBLEM_DEPTH);
    }
}

void feDrawScreenCursor()
{
    if (!s_ds.built)
        return;
    const FeDrawState &s = st();
    const FeDrawCursor &g = s.cursor[FE_DRAW_CURSOR_GRID], &sl = s.cursor[FE_DRAW_CURSOR_SLOTS];
    placeAt(S_GRID_CURSOR, s_ds.sprites[S_BODY], g.row * FE_DRAW_GRID_COLUMNS + g.column);
    placeAt(S_SLOT_CURSOR, s_ds.sprites[S_SHAPE], sl.row * feDrawGroupSize() + sl.column);
    // Placed even when no move is pending and moveFrom may be out of date; the mark is hidden
    // below in that case.
    placeAt(S_MOVE_MARK, s_ds.sprites[S_SHAPE], s.moveFrom.row * feDrawGroupSize() + s.moveFrom.column);
    uiwShow(s_ds.sprites[S_GRID_CURSOR], uint8_t(s.activeCursor == FE_DRAW_CURSOR_GRID));
    uiwShow(s_ds.sprites[S_SLOT_CURSOR], uint8_t(s.activeCursor == FE_DRAW_CURSOR_SLOTS));
    uiwShow(s_ds.sprites[S_MOVE_MARK], uint8_t(s.pending == FE_DRAW_PENDING_MOVE));
    int32_t team = feDrawCursorTeam();
    const char *name = team != FE_DRAW_GRID_EMPTY ? dbTeamName(team, 0, 0) : nullptr;
    uiwTextSet(s_ds.caption, name ? name : "");
}

void feDrawScreenFree()
{
    // The cells go before the emblems they show. All 65 + 32 = 97 are removed, without tracking
    // which were created.
    for (int32_t c = 0; c < SLOT_CELL_FIRST + SLOTS; c++)
        feEmblemCellRemove(c);
    for (int32_t t = 0; t < FE_DRAW_TEAMS; t++)
        if (s_ds.emblemsLoaded[t])
            feEmblemRelease(EMBLEM_KIND, t);
    for (UiSprite *&s : s_ds.sprites)
        s = uiwSpriteFree(s);   // with their texts
    // Clears the built flag and the emblem flags, so later redraws do nothing and the next build
    // loads its emblems again.
    s_ds = DrawScreen{};
}

int32_t feDrawScreenBuilt() { return s_ds.built; }
