// Information page 6: the substitutions each side has made (see mf_info.h).
#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_info.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"

namespace {

// Shows two columns of seven substitution rows, one per side, each with the player off, the player
// on and the minute. The base sprite supplies the boxes, and each row is a sprite list of its own
// that rowDraw builds and moves into its box. Rows past the number of substitutions made are built
// too, but hidden. The base must therefore be built before the rows, and closing destroys each row
// list as well as the base.
enum : int32_t {
    ROWS = 7,
    BASE_ELEMENTS = 3,
    ROW_ELEMENTS = 6,
    BOX_FLAG_FIRST = 0,
    BOX_ROW_FIRST = 2,           // side s, row r at 2 + 7s + r
    TOP_PANEL_FRAME = 1,
    HEADING_FRAME = 1,
    NO_NUMBER = 98,
};
constexpr MsgId HEADING = 0xb002e;

// The list points at store in the same struct, so a row must stay in place while its sprite
// exists.
struct SubsRow {
    MenuSpriteList sprites;
    UiSprite *store[1];
    MenuTextSlot slots[ROW_ELEMENTS];
};

struct SubsPage {
    MflInfoBase base;
    UiSprite *store[1];
    MenuTextSlot slots[BASE_ELEMENTS];
    SubsRow row[2][ROWS];
};

const MenuElementDesc kBase[BASE_ELEMENTS] = {
    {MFL_ANIM_INFO_SUBS, MFL_EL_BOX, 0},
    {MFL_ANIM_INFO_SUBS, MFL_EL_QUAD_TEXTURED, BOX_FLAG_FIRST},
    {MFL_ANIM_INFO_SUBS, MFL_EL_QUAD_TEXTURED, BOX_FLAG_FIRST + 1},
};
// The player going off (name, number), the player coming on, the minute.
const MenuElementDesc kRow[ROW_ELEMENTS] = {
    {MFL_ANIM_INFO_SUB_ROW, MFL_EL_SPRITE, MFL_EL_NONE}, {MFL_EL_OWN_FIRST, MFL_EL_QUAD_TEXTURED, 0},
    {MFL_EL_OWN_FIRST, MFL_EL_TEXT, 0},                  {MFL_EL_OWN_FIRST, MFL_EL_QUAD_TEXTURED, 1},
    {MFL_EL_OWN_FIRST, MFL_EL_TEXT, 1},                  {MFL_EL_OWN_FIRST, MFL_EL_TEXT, 2},
};

SubsPage *page() { return static_cast<SubsPage *>(mflInfoRecord()); }

int32_t subsMade(int32_t side)
{
    int32_t n = matchState.subsMade[side & 1];
    // Held to the rows there are, which also bounds the index into the team sheet's entries in
    // rowDraw.
    return n < ROWS ? n : ROWS;
}

void number(MenuTextSlot *slot, int32_t side, int32_t squadSlot)
{
    // Stored numbers are one less than shown: 9 prints as 10, and 98 as 99. A slot outside the
    // squad becomes 255 and so prints as a blank.
    int32_t shirt = squadSlot < MT_SQUAD_SLOTS ? mtPlayerRecords[side][squadSlot].shirtNumber : 255;
    if (shirt > NO_NUMBER)
        mflMenuTextSet(slot, " ");
    else
        mflMenuTextSetNumber(slot, shirt + 1);
}

void name(UiQuad *quad, int32_t side, int32_t squadSlot)
{
    if (!quad)
        return;
    mflMenuNameQuad(quad, side, squadSlot);
    uiQuadSetColor(quad, mflMenuPalette[MFL_PAL_DARK]);
}

void rowDraw(SubsPage *p, int32_t side, int32_t r)
{
    SubsRow &row = p->row[side][r];
    // The row's earlier sprite has to go before the list is reset, or nothing would refer to it
    // any more.
    mflMenuSpritesDestroy(&row.sprites);
    row.sprites = MenuSpriteList{0, 1, row.store};
    if (!mflMenuBuildElements(&row.sprites, row.slots, nullptr, mflPause.menuLayout, kRow, ROW_ELEMENTS))
        return;
    UiSprite *sprite = mflMenuSprite(&row.sprites, 0);
    float box[4] = {0, 0, 0, 0};
    // Row 3 of side 1 uses box 2 + 7 * 1 + 3 = 12.
    uiSpriteGetBoxRect(mflMenuSprite(&p->base.sprites, 0), box, uint16_t(BOX_ROW_FIRST + ROWS * side + r));
    mflMenuSpriteMoveTo(sprite, box[0], box[1]);
    if (r >= subsMade(side)) {
        uiSpriteSetVisible(sprite, 0);
        // The texts and quads are hidden one by one along with the sprite.
        for (MenuTextSlot &s : row.slots) {
            mflMenuTextShow(&s, 0);
            uiQuadSetVisible(s.quad, 0);
        }
        return;
    }
    // Slots lag the descriptors by one, because the sprite entry takes none: name and number off
    // are 0 and 1, name and number on 2 and 3, the minute 4.
    const TeamSubEntry &e = g_teamSheet[side].subs[r];
    name(row.slots[0].quad, side, e.off);
    number(&row.slots[1], side, e.off);
    name(row.slots[2].quad, side, e.on);
    number(&row.slots[3], side, e.on);
    mflInfoMinuteText(&row.slots[4], e.b2);
}

}  // namespace

// Gives 0 during a network match, and also while neither side has made a substitution.
int32_t mflInfoSubsAvailable() { return !mtNet.isActive() && subsMade(0) + subsMade(1) != 0 ? 1 : 0; }

void mflInfoSubsOpen()
{
    auto *p = static_cast<SubsPage *>(mflInfoRecordAlloc(sizeof(SubsPage)));
    if (!p)
        return;
    p->base.sprites = MenuSpriteList{0, 1, p->store};
    p->base.slots = p->slots;
    p->base.slotCount = mflMenuBuildElements(&p->base.sprites, p->slots, nullptr, mflPause.menuLayout, kBase, BASE_ELEMENTS);
    mflInfoTopPanel(TOP_PANEL_FRAME);
    mflPauseHeading(HEADING_FRAME, HEADING);
    for (int32_t side = 0; side < 2; side++) {
        for (int32_t r = 0; r < ROWS; r++)
            rowDraw(p, side, r);
        mflInfoTeamTextureQuad(p->slots[side].quad, side);   // the box writes no slot
    }
    mflInfoHelpBack();
}

void mflInfoSubsClose(int32_t)
{
    if (SubsPage *p = page()) {
        // The rows' lists are not part of the base's list, so each is destroyed here, before the
        // record holding them is freed.
        for (auto &side : p->row)
            for (SubsRow &r : side)
                mflMenuSpritesDestroy(&r.sprites);
        mflMenuSpritesDestroy(&p->base.sprites);
    }
    mflInfoRecordFree();
}

int32_t mflInfoSubsRowShown(int32_t side, int32_t row)
{
    SubsPage *p = page();
    if (!p || side < 0 || side > 1 || row < 0 || row >= ROWS)
        return 0;
    // Reads the sprite's own visible flag, so it reports what rowDraw left; no page, a bad index
    // or a row without a sprite gives 0.
    UiSprite *s = mflMenuSprite(&p->row[side][row].sprites, 0);
    return s && s->visible ? 1 : 0;
}
