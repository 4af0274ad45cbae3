// Information pages 0 and 1: the match statistics and the event timeline
// (see mf_info.h).
#include <cstring>

#include "prg/matchflow/mf_info.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"

namespace {

// ------------------------------------------------------------ page 0

enum : int32_t {
    STATS_ELEMENTS = 34,
    STATS_SPRITES = 2,
    STATS_NUMBERS = 10,
    STATS_SLOT_FORMAT = 0,
    STATS_SLOT_NUMBERS = 1,         // side s, row i at 1 + 10s + i
    STATS_SLOT_IMAGES = 21,
    // The first nine numbers of a side are statistics; the tenth is the share, set separately.
    STATS_SHOWN = 9,
};
constexpr MsgId STATS_HEADING = 0xa0097, STATS_FORMAT_TEXT = 0xa0001;

// The whole state of page 0, placed in the info record by the open call; base points at store and
// slots in here, so the record must stay where it is.
struct StatsPage {
    MflInfoBase base;
    UiSprite *store[STATS_SPRITES];
    MenuTextSlot slots[STATS_ELEMENTS];
};

const MenuElementDesc *statsDescriptors()
{
    static MenuElementDesc d[STATS_ELEMENTS];
    // The table is static and starts zeroed, so a box kind in entry 0 means it was filled by an
    // earlier open. This needs MFL_EL_BOX to be non-zero.
    if (d[0].kind == MFL_EL_BOX)
        return d;
    // The STATS_SLOT_ constants depend on this order. The box takes no slot, so the format text is
    // slot 0, the numbers are 1 to 20, the images 21 and 22, and the loose texts follow from 23.
    int32_t n = 0;
    d[n++] = {MFL_ANIM_INFO_STATS, MFL_EL_BOX, 0};
    d[n++] = {MFL_ANIM_INFO_STATS, MFL_EL_TEXT, 0};
    for (int16_t side = 0; side < 2; side++)
        for (int16_t i = 0; i < STATS_NUMBERS; i++)
            d[n++] = {MFL_ANIM_INFO_STATS, MFL_EL_TEXT, int16_t(11 + 10 * side + i)};
    d[n++] = {MFL_ANIM_INFO_STATS, MFL_EL_QUAD_TEXTURED, 0};
    d[n++] = {MFL_ANIM_INFO_STATS, MFL_EL_QUAD_TEXTURED, 1};
    for (int16_t i = 0; i < STATS_NUMBERS; i++)
        d[n++] = {MFL_ANIM_INFO_STATS, MFL_EL_TEXT_LOOSE, int16_t(1 + i)};
    return d;
}

StatsPage *stats() { return static_cast<StatsPage *>(mflInfoRecord()); }

// The snapshot keeps the fourth and fifth statistics the other way round.
int32_t statShown(int32_t side, int32_t i)
{
    if (i == 3)
        return mflInfoTeamStat(side, 4);
    if (i == 4)
        return mflInfoTeamStat(side, 3);
    return mflInfoTeamStat(side, i);
}

}  // namespace

void mflInfoStatsOpen()
{
    auto *p = static_cast<StatsPage *>(mflInfoRecordAlloc(sizeof(StatsPage)));
    if (!p)
        return;
    p->base.sprites = MenuSpriteList{0, STATS_SPRITES, p->store};
    p->base.slots = p->slots;
    p->base.slotCount =
        mflMenuBuildElements(&p->base.sprites, p->slots, nullptr, mflPause.menuLayout, statsDescriptors(), STATS_ELEMENTS);
    mflInfoTopPanel(0);
    mflPauseHeading(0, STATS_HEADING);
    mflInfoImageQuad(p->slots[STATS_SLOT_IMAGES].quad, 0);
    mflInfoImageQuad(p->slots[STATS_SLOT_IMAGES + 1].quad, 2);
    mflMenuTextSet(&p->slots[STATS_SLOT_FORMAT], "(%s)");
    mflMenuTextFormatMsg(&p->slots[STATS_SLOT_FORMAT], STATS_FORMAT_TEXT);
    for (int32_t side = 0; side < 2; side++) {
        // Side 0 starts at slot 1 and side 1 at slot 11.
        MenuTextSlot *row = &p->slots[STATS_SLOT_NUMBERS + STATS_NUMBERS * side];
        for (int32_t i = 0; i < STATS_SHOWN; i++)
            mflMenuTextSetNumber(&row[i], statShown(side, i));
        int32_t share0 = mflInfoShare0();
        // The second side gets the remainder, so the two always add up to 100: 57 leaves 43.
        mflMenuTextSetNumber(&row[STATS_SHOWN], side == 0 ? share0 : 100 - share0);
    }
    mflInfoHelpBack();
}

void mflInfoStatsClose(int32_t)
{
    if (StatsPage *p = stats())
        mflMenuSpritesDestroy(&p->base.sprites);
    mflInfoRecordFree();
}

// ------------------------------------------------------------ page 1

namespace {

enum : int32_t {
    ROWS = MFL_INFO_EVENT_ROWS,
    MARKERS = 4,
    EVENTS_SPRITES = 1 + ROWS + MARKERS,
    // One box, then per row a sprite with a quad and two texts, and per marker a sprite with one
    // text.
    EVENTS_ELEMENTS = 1 + ROWS * 4 + MARKERS * 2,
    ROW_FIRST_OWN = MFL_EL_OWN_FIRST,
    // Own numbers follow the order in which the table lists its sprites, rows before markers, so
    // the two groups of sprite descriptors must not be swapped.
    MARKER_FIRST_OWN = MFL_EL_OWN_FIRST + ROWS,
    BOX_ROWS = 57,
    BOX_MARKER_COLUMN = 5,
    // Larger than any row reached in practice, so markerFor's test r >= start fails for a period
    // that was not found.
    NO_ROW = 0x7fff,
    // Slots: per row name quad, kind text, minute text; then the marker texts.
    SLOT_ROW_NAME = 0,
    SLOT_ROW_KIND = 1,
    SLOT_ROW_MINUTE = 2,
    SLOTS_PER_ROW = 3,
    SLOT_MARKERS = ROWS * SLOTS_PER_ROW,
    SCROLL_FRAME = 1,
};
constexpr MsgId EVENTS_HEADING = 0xa0098;

// State of the scrolling event list. The row sprites form a ring: event row r is always drawn in
// sprite r % ROWS, and layout moves the sprites to their boxes. A scroll step therefore redraws
// one row and only moves the others.
struct EventsPage {
    MflInfoBase base;
    UiSprite *store[EVENTS_SPRITES];
    MenuTextSlot slots[EVENTS_ELEMENTS];
    // The event row at the top of the window; scrolling keeps it from 0 to count - ROWS, or at 0
    // for a short list.
    int32_t first;
    int32_t count;
    // Width of the name quad as laid out, measured once at opening before any name is fitted to
    // it.
    float labelWidth;
    // The first event row of each period, or NO_ROW.
    int32_t periodStart[MARKERS];
    int32_t markerOn[ROWS];          // the period whose marker sits on visible row i, -1 none
    int32_t handles[MFL_INFO_CONTROLLERS][2];
};

const MenuElementDesc *eventsDescriptors()
{
    static MenuElementDesc d[EVENTS_ELEMENTS];
    if (d[0].kind == MFL_EL_BOX)
        return d;
    int32_t n = 0;
    d[n++] = {MFL_ANIM_INFO_EVENTS, MFL_EL_BOX, BOX_MARKER_COLUMN};
    for (int16_t i = 0; i < ROWS; i++)
        d[n++] = {MFL_ANIM_INFO_EVENT_ROW, MFL_EL_SPRITE, int16_t(BOX_ROWS + i)};
    // Markers have no box of their own; layout puts them beside whichever row needs them.
    for (int16_t m = 0; m < MARKERS; m++)
        d[n++] = {MFL_ANIM_INFO_MARKER, MFL_EL_SPRITE, MFL_EL_NONE};
    for (int32_t i = 0; i < ROWS; i++) {
        uint8_t own = uint8_t(ROW_FIRST_OWN + i);
        d[n++] = {own, MFL_EL_QUAD_TEXTURED, 0};
        d[n++] = {own, MFL_EL_TEXT, 0};
        d[n++] = {own, MFL_EL_TEXT, 1};
    }
    for (int32_t m = 0; m < MARKERS; m++)
        d[n++] = {uint8_t(MARKER_FIRST_OWN + m), MFL_EL_TEXT, 0};
    return d;
}

EventsPage *events() { return static_cast<EventsPage *>(mflInfoRecord()); }

// Sprites are numbered in descriptor order: the base is 0, rows start at 1 and markers at 1 +
// ROWS.
UiSprite *base(EventsPage *p) { return mflMenuSprite(&p->base.sprites, 0); }
UiSprite *rowSprite(EventsPage *p, int32_t slot) { return mflMenuSprite(&p->base.sprites, 1 + slot); }
UiSprite *markerSprite(EventsPage *p, int32_t m) { return mflMenuSprite(&p->base.sprites, 1 + ROWS + m); }
MenuTextSlot *rowSlot(EventsPage *p, int32_t slot, int32_t k) { return &p->slots[SLOTS_PER_ROW * slot + k]; }

// One pass over the events looks for period 0, then 1 and so on, each search starting after the
// row last found. Events in periods 0, 0, 1 give starts 0 and 2, and the other periods keep
// NO_ROW. The marker's text is set here once, since it doesn't change with scrolling.
void findPeriods(EventsPage *p)
{
    int32_t next = 0;
    for (int32_t i = 0; i < p->count && next < MARKERS; i++) {
        if (mflMinutePeriod(mflInfoEvent(i).minute) != next)
            continue;
        p->periodStart[next] = i;
        mflMenuTextSetMsg(&p->slots[SLOT_MARKERS + next], kInfoPeriodLabels[next]);
        next++;
    }
}

// row is an index into the events, not a place on screen; placing the sprite is left to layout.
void drawRow(EventsPage *p, int32_t row)
{
    int32_t s = row % ROWS;
    MenuTextSlot *name = rowSlot(p, s, SLOT_ROW_NAME), *kind = rowSlot(p, s, SLOT_ROW_KIND),
                 *minute = rowSlot(p, s, SLOT_ROW_MINUTE);
    // A list shorter than the window has rows without an event, which are hidden whole.
    if (row >= p->count) {
        uiQuadSetVisible(name->quad, 0);
        mflMenuTextShow(kind, 0);
        mflMenuTextShow(minute, 0);
        uiSpriteSetVisible(rowSprite(p, s), 0);
        return;
    }
    MflInfoEvent e = mflInfoEvent(row);
    // The top bit holds the side and the low seven the squad slot: 0x85 is side 1, slot 5.
    int32_t side = e.sideSlot >> 7, slot = e.sideSlot & 0x7f;
    UiSprite *sprite = rowSprite(p, s);
    uiSpriteSetVisible(sprite, 1);
    uiSpriteGoToFrame(sprite, int16_t(side));
    if (name->quad) {
        mflInfoNameQuadWidth(name->quad, side, slot, p->labelWidth);
        uiQuadSetColor(name->quad, mflMenuPalette[MFL_PAL_DARK]);
        uiQuadSetVisible(name->quad, 1);
    }
    MsgId text = mflInfoEventKindMessage(e.kind);
    // The text slot is reused by other events, so it is blanked first; a kind without a message
    // would otherwise keep the previous event's text.
    mflMenuTextSet(kind, " ");
    if (text)
        mflMenuTextSetMsg(kind, text);
    mflMenuTextSetColor(kind, mflInfoEventKindColour(e.kind));
    mflMenuTextShow(kind, 1);
    mflInfoMinuteText(minute, e.minute);
    mflMenuTextShow(minute, 1);
}

// The marker of visible row r, given the last marker placed above it.
int32_t markerFor(const EventsPage *p, int32_t r, int32_t last)
{
    const int32_t *start = p->periodStart;
    // Later periods are tested first, so the top visible row gets the period it lies in even when
    // that began above the window. With starts 0, 4, 9 and the window at row 5, row 5 gets marker
    // 1, row 6 none and row 9 marker 2. Testing last keeps a marker from being placed twice.
    if (last <= 2 && r >= start[3])
        return 3;
    if (last <= 1 && r >= start[2])
        return 2;
    if (last <= 0 && r >= start[1])
        return 1;
    if (last < 0 && r >= start[0])
        return 0;
    return -1;
}

void layout(EventsPage *p)
{
    // All markers are hidden first, as the loop below shows only those that belong to the new
    // window.
    for (int32_t m = 0; m < MARKERS; m++) {
        uiSpriteSetVisible(markerSprite(p, m), 0);
        mflMenuTextShow(&p->slots[SLOT_MARKERS + m], 0);
    }
    float column[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(base(p), column, BOX_MARKER_COLUMN);
    int32_t last = -1;
    for (int32_t i = 0; i < ROWS; i++) {
        int32_t r = p->first + i;
        float box[4] = {0, 0, 0, 0};
        uiSpriteGetBoxRect(base(p), box, uint16_t(BOX_ROWS + i));
        // After one step down, row ROWS appears in sprite 0, which row 0 has just left, so each
        // sprite's box changes with first.
        mflMenuSpriteMoveTo(rowSprite(p, r % ROWS), box[0], box[1]);
        int32_t m = r < p->count ? markerFor(p, r, last) : -1;
        p->markerOn[i] = m;
        if (m < 0)
            continue;
        // The marker takes its x from the marker column and its y from the row's box.
        mflMenuSpriteMoveTo(markerSprite(p, m), column[0], box[1]);
        uiSpriteSetVisible(markerSprite(p, m), 1);
        mflMenuTextShow(&p->slots[SLOT_MARKERS + m], 1);
        last = m;
    }
    // Runs from 0 at the top to 1 at the last window; the test avoids dividing by zero when the
    // list just fits.
    mflPauseScrollBarPosition(0, p->count > ROWS ? float(p->first) / float(p->count - ROWS) : 0.0f);
}

void scrollBar(EventsPage *p)
{
    if (p->count == 0)
        return;
    // The visible part of the list: twice as many events as rows gives 0.5.
    float values[MFL_SCROLL_BARS] = {float(ROWS) / float(p->count), 0, 0, 0};
    mflPauseScrollBars(SCROLL_FRAME, values);
}

}  // namespace

void mflInfoEventsOpen()
{
    auto *p = static_cast<EventsPage *>(mflInfoRecordAlloc(sizeof(EventsPage)));
    if (!p)
        return;
    p->base.sprites = MenuSpriteList{0, EVENTS_SPRITES, p->store};
    p->base.slots = p->slots;
    p->base.slotCount = mflMenuBuildElements(&p->base.sprites, p->slots, nullptr, mflPause.menuLayout,
                                             eventsDescriptors(), EVENTS_ELEMENTS);
    mflPauseHeading(0, EVENTS_HEADING);
    p->first = 0;
    p->count = mflInfoEventCount();
    float v[16] = {};
    // Must come before the first drawRow, which passes this width on when it sets a name. The
    // difference is taken between the x values of two corners.
    if (UiQuad *q = rowSlot(p, 0, SLOT_ROW_NAME)->quad) {
        uiQuadGetVertices(q, v);
        p->labelWidth = v[4] - v[0];
    }
    // Set before findPeriods, which writes only the periods it finds.
    for (int32_t &s : p->periodStart)
        s = NO_ROW;
    findPeriods(p);
    // The bars are set up before layout gives them a position.
    scrollBar(p);
    for (int32_t r = 0; r < ROWS; r++)
        drawRow(p, r);
    layout(p);
    mflInfoScrollBind(p->handles, mflInfoEventsUp, mflInfoEventsDown);
    mflInfoHelpBack();
}

int32_t mflInfoEventsUp(int32_t, int32_t, int32_t, int32_t)
{
    EventsPage *p = events();
    if (!p || p->first <= 0)
        return mflInfoScrolled(0);
    p->first--;
    // The new top row falls in the ring sprite of the row that just left at the bottom, since both
    // have the same remainder by ROWS.
    drawRow(p, p->first);
    layout(p);
    return mflInfoScrolled(1);
}

int32_t mflInfoEventsDown(int32_t, int32_t, int32_t, int32_t)
{
    EventsPage *p = events();
    // When the events fit the window, count - ROWS is zero or less and the list never moves.
    if (!p || p->first >= p->count - ROWS)
        return mflInfoScrolled(0);
    p->first++;
    drawRow(p, p->first + ROWS - 1);
    layout(p);
    return mflInfoScrolled(1);
}

void mflInfoEventsClose(int32_t keep)
{
    EventsPage *p = events();
    if (p) {
        // The scroll handlers are unbound while their handles, which are stored in the record,
        // still exist; the record goes last.
        mflInfoScrollUnbind(p->handles, keep);
        mflPauseScrollBarsDestroy();
        mflMenuSpritesDestroy(&p->base.sprites);
    }
    mflInfoRecordFree();
}

int32_t mflInfoEventsPeriodStart(int32_t period)
{
    EventsPage *p = events();
    return p && period >= 0 && period < MARKERS ? p->periodStart[period] : NO_ROW;
}

int32_t mflInfoEventsMarkerOn(int32_t visibleRow)
{
    // The answer is as of the last layout; -1 stands for no marker, no open page and a row out of
    // range alike.
    EventsPage *p = events();
    return p && visibleRow >= 0 && visibleRow < ROWS ? p->markerOn[visibleRow] : -1;
}

int32_t mflInfoEventsFirst()
{
    EventsPage *p = events();
    return p ? p->first : 0;
}
