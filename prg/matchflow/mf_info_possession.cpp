// Information page 4: possession and six shared statistics by quarter
// hour, with the heat grid of where the slice's play went (see mf_info.h).
#include <algorithm>
#include <cstdio>

#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/matchflow/mf_info.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"

namespace {

enum : int32_t {
    // One box, two arrows, 16 value texts and 8 labels. The value texts are built before the
    // labels, so they fill slots 0-15 in the order of the SLOT_ values.
    ELEMENTS = 27,
    SPRITES = 3,
    SLOT_FROM = 0,
    SLOT_TO = 1,
    SLOT_SHARE = 2,              // 2 side 0, 3 side 1
    SLOT_ROWS = 4,               // row i: 4 + 2i side 0, 5 + 2i side 1
    SPRITE_LEFT = 1,
    SPRITE_RIGHT = 2,
    BOX_BAR_FIRST = 0,
    BOX_BAR_SECOND = 1,
    BOX_GRID_CELL = 2,
    BOX_ARROW_LEFT = 3,
    BOX_ARROW_RIGHT = 4,
    GRID_ROWS = 6,
    GRID_COLUMNS = 8,
    PAL_BAR_HOME = 21,
    PAL_BAR_AWAY = 22,
    PAL_HEAT = 31,               // 31-35: heat levels 0-4
    HEAT_LEVELS = 5,
    SCROLL_FRAME = 2,
    MINUTES_PER_SLICE = 15,
    BAR_DEPTH_BEFORE = 2,
    GROUP_COLOURED = 2,
};
constexpr MsgId HEADING = 0xa0008;

// Holds one quarter hour's view at a time. Opening does not set slice, so the first view is slice
// 0 only because the record is expected to arrive zeroed.
struct PossessionPage {
    MflInfoBase base;
    UiSprite *store[SPRITES];
    MenuTextSlot slots[ELEMENTS];
    int32_t slice, slices;
    // bar is the first row's rectangle as x, y, width, height; rowStep is the y distance from one
    // row to the next.
    float bar[4], fullWidth, rowStep;
    // Both groups belong to the page and are not in the sprite list, so closing has to destroy
    // them separately.
    UiGroup *bars, *grid;
    UiQuad *barQuad[MFL_INFO_BARS][2];
    UiQuad *cell[MFL_INFO_GRID];
    int32_t handles[MFL_INFO_CONTROLLERS][2];
};

const MenuElementDesc *descriptors()
{
    static MenuElementDesc d[ELEMENTS];
    // The first call turns d[0] into a box, so later calls return the finished table.
    if (d[0].kind == MFL_EL_BOX)
        return d;
    int32_t n = 0;
    d[n++] = {MFL_ANIM_INFO_POSSESSION, MFL_EL_BOX, 0};
    // The arrows follow the box, which makes them sprites 1 and 2, as SPRITE_LEFT and SPRITE_RIGHT
    // expect.
    d[n++] = {MFL_ANIM_INFO_ARROW_LEFT, MFL_EL_SPRITE, BOX_ARROW_LEFT};
    d[n++] = {MFL_ANIM_INFO_ARROW_RIGHT, MFL_EL_SPRITE, BOX_ARROW_RIGHT};
    for (int16_t i = 0; i < 2 + 2 + 2 * MFL_INFO_BARS; i++)
        d[n++] = {MFL_ANIM_INFO_POSSESSION, MFL_EL_TEXT, i};
    // The layout's own labels: "-", the possession line, the six rows.
    for (int16_t i = 16; i < 24; i++)
        d[n++] = {MFL_ANIM_INFO_POSSESSION, MFL_EL_TEXT_LOOSE, i};
    return d;
}

PossessionPage *page() { return static_cast<PossessionPage *>(mflInfoRecord()); }

void percent(MenuTextSlot *slot, int32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d%%", v);
    mflMenuTextSet(slot, buf);
}

// A share of 0 % gives a zero width and hides the quad; the rectangle is still updated.
void barSet(UiQuad *q, float x, float y, float w, float h)
{
    if (!q)
        return;
    uiQuadSetRect(q, x, y, w, h);
    uiQuadSetVisible(q, w > 0.0f ? 1 : 0);
}

void arrows(PossessionPage *p)
{
    UiSprite *left = mflMenuSprite(&p->base.sprites, SPRITE_LEFT), *right = mflMenuSprite(&p->base.sprites, SPRITE_RIGHT);
    // With 6 slices, slice 0 shows only the right arrow, slice 5 only the left one, and those
    // between show both.
    bool showLeft = p->slice > 0, showRight = p->slice < p->slices - 1;
    // A newly shown arrow takes the other's frame, so both blink together.
    if (showLeft && left && !left->visible && right && right->visible)
        uiSpriteGoToFrame(left, uiSpriteGetFrame(right));
    if (showRight && right && !right->visible && left && left->visible)
        uiSpriteGoToFrame(right, uiSpriteGetFrame(left));
    // Visibility changes only after the frames are matched, because the tests above need to see
    // which arrow was hidden until now.
    uiSpriteSetVisible(left, uint8_t(showLeft));
    uiSpriteSetVisible(right, uint8_t(showRight));
}

// Refreshes the whole page from p->slice. The bars, grid and slice count must exist by then.
void draw(PossessionPage *p)
{
    int32_t s = p->slice;
    // Slice 3 shows 45 and 60; the last possible slice, 7, ends at 120, which still fits the byte.
    mflInfoMinuteText(&p->slots[SLOT_FROM], uint8_t(MINUTES_PER_SLICE * s));
    mflInfoMinuteText(&p->slots[SLOT_TO], uint8_t(MINUTES_PER_SLICE * s + MINUTES_PER_SLICE));
    percent(&p->slots[SLOT_SHARE], mflInfoSlicePossession(0, s));
    percent(&p->slots[SLOT_SHARE + 1], mflInfoSlicePossession(1, s));
    for (int32_t i = 0; i < MFL_INFO_BARS; i++) {
        int32_t v = mflInfoSliceShare(s, i);
        percent(&p->slots[SLOT_ROWS + 2 * i], v);
        // Only side 0's share is asked for; side 1 gets the rest, so the two always add up to 100.
        percent(&p->slots[SLOT_ROWS + 2 * i + 1], 100 - v);
        // The two bars split one full width: at width 200 and v = 35, side 0 gets 70 and side 1
        // starts 70 further right with 130.
        float y = p->bar[1] + float(i) * p->rowStep, w0 = p->fullWidth * float(v) / 100.0f;
        barSet(p->barQuad[i][0], p->bar[0], y, w0, p->bar[3]);
        barSet(p->barQuad[i][1], p->bar[0] + w0, y, p->fullWidth - w0, p->bar[3]);
    }
    uint8_t counts[MFL_INFO_GRID], levels[MFL_INFO_GRID];
    for (int32_t r = 0; r < GRID_ROWS; r++)
        for (int32_t c = 0; c < GRID_COLUMNS; c++)
            counts[GRID_COLUMNS * r + c] = uint8_t(mflInfoSliceZone(s, r, c));
    mflInfoHeatLevels(counts, levels);
    for (int32_t k = 0; k < MFL_INFO_GRID; k++)
        if (p->cell[k])
            uiQuadSetColor(p->cell[k], mflMenuPalette[PAL_HEAT + levels[k]]);
    // The first slice gives 0 and the last 1; the test avoids dividing by zero for a single slice.
    mflPauseScrollBarPosition(0, p->slices > 1 ? float(s) / float(p->slices - 1) : 0.0f);
    arrows(p);
}

// Takes the position and size of the first row from one box and the row distance from a second, so
// the other rows need no boxes. Both quads of a row start at full width until draw splits them.
void buildBars(PossessionPage *p, UiSprite *base)
{
    float second[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(base, p->bar, BOX_BAR_FIRST);
    uiSpriteGetBoxRect(base, second, BOX_BAR_SECOND);
    p->fullWidth = p->bar[2];
    p->rowStep = second[1] - p->bar[1];
    // The group's depth is 2 less than that of the box it is placed on.
    float depth = uiSpriteGetBoxDepth(base, BOX_BAR_FIRST) - float(BAR_DEPTH_BEFORE);
    p->bars = mflMenuGroupCreate(GROUP_COLOURED, depth);
    for (int32_t i = 0; i < MFL_INFO_BARS; i++) {
        const float r[4] = {p->bar[0], p->bar[1] + float(i) * p->rowStep, p->bar[2], p->bar[3]};
        p->barQuad[i][0] = mflInfoGroupAddQuad(p->bars, r, mflMenuPalette[PAL_BAR_HOME]);
        p->barQuad[i][1] = mflInfoGroupAddQuad(p->bars, r, mflMenuPalette[PAL_BAR_AWAY]);
    }
}

void buildGrid(PossessionPage *p, UiSprite *base)
{
    float cell[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(base, cell, BOX_GRID_CELL);
    p->grid = mflMenuGroupCreate(GROUP_COLOURED, uiSpriteGetBoxDepth(base, BOX_GRID_CELL) - float(BAR_DEPTH_BEFORE));
    for (int32_t r = 0; r < GRID_ROWS; r++)
        for (int32_t c = 0; c < GRID_COLUMNS; c++) {
            // One box gives the top left cell and the rest follow by its size: r = 2, c = 3 lies
            // three widths right and two heights down.
            const float rect[4] = {cell[0] + float(c) * cell[2], cell[1] + float(r) * cell[3], cell[2], cell[3]};
            // These diagonal colours are only a start value; draw replaces them with the heat
            // levels before opening ends.
            p->cell[GRID_COLUMNS * r + c] = mflInfoGroupAddQuad(p->grid, rect, mflMenuPalette[PAL_HEAT + (r + c) % HEAT_LEVELS]);
        }
}

// Shared by both buttons. It stops at the first and last slice instead of wrapping, and reports
// through mflInfoScrolled whether the slice changed.
int32_t step(int32_t d)
{
    PossessionPage *p = page();
    if (!p)
        return mflInfoScrolled(0);
    int32_t next = p->slice + d;
    if (next < 0 || next > p->slices - 1)
        return mflInfoScrolled(0);
    p->slice = next;
    draw(p);
    return mflInfoScrolled(1);
}

}  // namespace

// Counts the quarter hours up to the end of the current period: 45, 90, 105 and 120 minutes give
// 3, 6, 7 and 8. Other period values depend on whether extra time is on.
int32_t mflInfoSliceCount()
{
    switch (gameSettings.currentPeriod) {
    case 0: return 3;
    case 1: return 6;
    case 2: return 7;
    case 3: return 8;
    default: return matchSetup.extraTimeOn ? 8 : 6;
    }
}

// Ranks the cells by count, highest first, and spreads the non-zero ones over levels 0-3. Level 4
// is kept for cells with no play.
void mflInfoHeatLevels(const uint8_t counts[MFL_INFO_GRID], uint8_t levels[MFL_INFO_GRID])
{
    uint8_t sorted[MFL_INFO_GRID];
    std::copy(counts, counts + MFL_INFO_GRID, sorted);
    std::sort(sorted, sorted + MFL_INFO_GRID, [](uint8_t a, uint8_t b) { return a > b; });
    int32_t n = 0;
    // n is the number of non-zero cells, which the descending sort has put in front.
    while (n < MFL_INFO_GRID && sorted[n] != 0)
        n++;
    for (int32_t k = 0; k < MFL_INFO_GRID; k++) {
        levels[k] = HEAT_LEVELS - 1;
        // The search starts at the top, so equal counts share their best rank and get the same
        // level.
        for (int32_t rank = 0; rank < MFL_INFO_GRID; rank++)
            if (sorted[rank] == counts[k]) {
                // Counts 9, 7, 7, 3, 1 give n = 5 and ranks 0, 1, 1, 3, 4, hence levels 0, 0, 0,
                // 2, 3. If no cell has play, n is 0 and the rank test skips the division.
                levels[k] = uint8_t(rank < n ? rank * 4 / n : HEAT_LEVELS - 1);
                break;
            }
    }
}

void mflInfoPossessionOpen()
{
    auto *p = static_cast<PossessionPage *>(mflInfoRecordAlloc(sizeof(PossessionPage)));
    if (!p)
        return;
    p->base.sprites = MenuSpriteList{0, SPRITES, p->store};
    p->base.slots = p->slots;
    p->base.slotCount =
        mflMenuBuildElements(&p->base.sprites, p->slots, nullptr, mflPause.menuLayout, descriptors(), ELEMENTS);
    mflInfoTopPanel(0);
    mflPauseHeading(0, HEADING);
    // Needed before the scroll bar and the first draw, which both use it. It is at least 3, so the
    // division below cannot fail.
    p->slices = mflInfoSliceCount();
    float values[MFL_SCROLL_BARS] = {1.0f / float(p->slices), 0, 0, 0};
    mflPauseScrollBars(SCROLL_FRAME, values);
    UiSprite *base = mflMenuSprite(&p->base.sprites, 0);
    buildBars(p, base);
    buildGrid(p, base);
    // Both arrows start hidden: the first draw shows the ones that apply.
    uiSpriteSetVisible(mflMenuSprite(&p->base.sprites, SPRITE_LEFT), 0);
    uiSpriteSetVisible(mflMenuSprite(&p->base.sprites, SPRITE_RIGHT), 0);
    draw(p);
    mflInfoScrollBind(p->handles, mflInfoPossessionPrev, mflInfoPossessionNext);
    mflInfoHelpBack();
}

int32_t mflInfoPossessionPrev(int32_t, int32_t, int32_t, int32_t) { return step(-1); }
int32_t mflInfoPossessionNext(int32_t, int32_t, int32_t, int32_t) { return step(1); }

// Returns -1 when there is no page, since 0 is a valid slice.
int32_t mflInfoPossessionSlice()
{
    PossessionPage *p = page();
    return p ? p->slice : -1;
}

int32_t mflInfoPossessionArrowShown(int32_t right)
{
    PossessionPage *p = page();
    UiSprite *s = p ? mflMenuSprite(&p->base.sprites, right ? SPRITE_RIGHT : SPRITE_LEFT) : nullptr;
    return s && s->visible ? 1 : 0;
}

// Measures the drawn quad instead of working out the share again. A hidden bar, a missing quad or
// an index out of range gives 0.
float mflInfoPossessionBarWidth(int32_t row, int32_t side)
{
    PossessionPage *p = page();
    if (!p || row < 0 || row >= MFL_INFO_BARS || side < 0 || side > 1 || !p->barQuad[row][side])
        return 0.0f;
    const UiQuad *q = p->barQuad[row][side];
    float v[16];
    uiQuadGetVertices(q, v);
    return q->visible ? v[4] - v[0] : 0.0f;
}

// Reads the fourth colour component of the cell's first vertex; -1 means no page, no quad or an
// index out of range.
int32_t mflInfoPossessionCellAlpha(int32_t k)
{
    PossessionPage *p = page();
    return p && k >= 0 && k < MFL_INFO_GRID && p->cell[k] ? p->cell[k]->colours[0][3] : -1;
}

void mflInfoPossessionClose(int32_t)
{
    if (PossessionPage *p = page()) {
        // The slice buttons are the page's own: none is kept.
        mflInfoScrollUnbind(p->handles, -1);
        mflPauseScrollBarsDestroy();
        // The groups and sprites are reached through the record, so they have to go before it is
        // freed.
        uiGroupDestroy(p->bars);
        uiGroupDestroy(p->grid);
        mflMenuSpritesDestroy(&p->base.sprites);
    }
    mflInfoRecordFree();
}
