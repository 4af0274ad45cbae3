// Information pages 2 and 3: the scorers and the bookings of both sides
// (see mf_info.h).
#include <initializer_list>

#include "prg/data/gamedb.h"
#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/matchflow/mf_info.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/txt_object.h"

namespace {

enum : int32_t {
    // Nine rows per side are on screen, and row r is drawn in slot r % 9, so scrolling by one only
    // has to redraw the slot whose row left the view.
    VISIBLE = 9,
    // A side keeps every row its 18 scorers can need (three each).
    SCORER_ROWS = MFL_INFO_SCORERS_MAX * 3,
    ROW_SLOTS = 5,
    // The base sprite's boxes 0-8 place side 0's rows and 9-17 place side 1's, so this must stay
    // equal to VISIBLE.
    BOX_SIDE_1 = 9,
    TEAM_NAME_KIND = 2,
    SCROLL_FRAME = 1,
    FIRST_ROW_MINUTES = 2,
    MORE_ROW_MINUTES = 4,
};
constexpr MsgId SCORERS_HEADING = 0xa00ad, BOOKINGS_HEADING = 0xa0099;

// Needs the page's elements built first, because the two slots are filled in by
// mflMenuBuildElements.
void teamNames(MenuTextSlot *home, MenuTextSlot *away)
{
    mflMenuTextSet(home, dbTeamName(matchSetup.teamId[0], TEAM_NAME_KIND));
    mflMenuTextSet(away, dbTeamName(matchSetup.teamId[1], TEAM_NAME_KIND));
}

// The bar of a list of `rows` rows, nine visible.
void scrollBarOpen(int32_t rows)
{
    // The first value is the visible fraction: 12 rows give 9 / 12 = 0.75. A list that fits, an
    // empty one included, gives 0 without dividing.
    float values[MFL_SCROLL_BARS] = {rows > VISIBLE ? float(VISIBLE) / float(rows) : 0.0f, 0, 0, 0};
    mflPauseScrollBars(SCROLL_FRAME, values);
}

void scrollBarAt(int32_t first, int32_t rows)
{
    // Runs from 0 at the top to 1 at the last scroll step: with 12 rows, first = 3 gives 3 / 3.
    // The test also keeps exactly nine rows from dividing by zero.
    if (rows > VISIBLE)
        mflPauseScrollBarPosition(0, float(first) / float(rows - VISIBLE));
}

// ------------------------------------------------------------ page 2

// A row slot: its own sprite and slots, rebuilt for every row drawn.
struct ScorerSlot {
    // The list points at the store beside it, so a slot must not be copied or moved while its
    // sprite is alive.
    MenuSpriteList sprites;
    UiSprite *store[1];
    MenuTextSlot slots[ROW_SLOTS];
};

enum : int32_t { SCORERS_ELEMENTS = 3 };

// Lives in the shared page record. Opening never sets first, rows or the slots' sprite lists
// before they are read, so the page relies on mflInfoRecordAlloc returning zeroed memory.
struct ScorersPage {
    MflInfoBase base;
    UiSprite *store[1];
    MenuTextSlot slots[SCORERS_ELEMENTS];
    // Here first is the list row at the top of the view, rows is the longer side's length and
    // sideRows holds each side's own length.
    int32_t first, rows, sideRows[2];
    // For each side and list row: the scorer's index, then the index of the first of his minutes
    // shown on that row.
    uint8_t row[2][SCORER_ROWS][2];
    ScorerSlot slot[2][VISIBLE];
    int32_t handles[MFL_INFO_CONTROLLERS][2];
};

// The box element becomes sprite 0 of the list and takes no text slot, so the two team names land
// in slots 0 and 1.
const MenuElementDesc kScorers[SCORERS_ELEMENTS] = {
    {MFL_ANIM_INFO_SCORERS, MFL_EL_BOX, 0},
    {MFL_ANIM_INFO_SCORERS, MFL_EL_TEXT_WHITE, 0},
    {MFL_ANIM_INFO_SCORERS, MFL_EL_TEXT_WHITE, 1},
};
// The first row of a scorer and a continuation row.
const MenuElementDesc kFirstRow[4] = {
    {MFL_ANIM_INFO_SCORER_ROW, MFL_EL_SPRITE, MFL_EL_NONE},
    {MFL_EL_OWN_FIRST, MFL_EL_QUAD_TEXTURED, 0},
    {MFL_EL_OWN_FIRST, MFL_EL_TEXT, 1},
    {MFL_EL_OWN_FIRST, MFL_EL_TEXT, 2},
};
// The sprite takes no slot, so the four minutes are slots 0-3 here, while on a first row the name
// quad is slot 0 and the two minutes are slots 1 and 2.
const MenuElementDesc kMoreRow[5] = {
    {MFL_ANIM_INFO_SCORER_MORE, MFL_EL_SPRITE, MFL_EL_NONE},
    {MFL_EL_OWN_FIRST, MFL_EL_TEXT, 1},
    {MFL_EL_OWN_FIRST, MFL_EL_TEXT, 2},
    {MFL_EL_OWN_FIRST, MFL_EL_TEXT, 3},
    {MFL_EL_OWN_FIRST, MFL_EL_TEXT, 4},
};

ScorersPage *scorers() { return static_cast<ScorersPage *>(mflInfoRecord()); }

// Rebuilds one row of one side from scratch, since first and continuation rows use different
// animations and elements. The new sprite still has to be placed by scorersLayout.
void scorerRowDraw(ScorersPage *p, int32_t row, int32_t side)
{
    ScorerSlot &s = p->slot[side][row % VISIBLE];
    // The old sprite must go before the list is reset, or its pointer would be lost.
    mflMenuSpritesDestroy(&s.sprites);
    s.sprites = MenuSpriteList{0, 1, s.store};
    // Both sides scroll over the longer list, so the shorter one is asked for rows past its end.
    // Its slot then stays an empty list, which a later redraw or close can still destroy.
    if (row >= p->sideRows[side])
        return;
    // m is 0 for a scorer's first row and 2 or 6 for a continuation row.
    int32_t player = p->row[side][row][0], m = p->row[side][row][1];
    bool first = m == 0;
    int32_t built = first ? mflMenuBuildElements(&s.sprites, s.slots, nullptr, mflPause.menuLayout, kFirstRow, 4)
                          : mflMenuBuildElements(&s.sprites, s.slots, nullptr, mflPause.menuLayout, kMoreRow, 5);
    if (built == 0)
        return;
    int32_t n = mflInfoScorerMinutes(side, player);
    MenuTextSlot *minutes = first ? &s.slots[1] : &s.slots[0];
    int32_t c = first ? FIRST_ROW_MINUTES : MORE_ROW_MINUTES;
    if (first)
        mflMenuNameQuadDark(s.slots[0].quad, side, mflInfoScorerSlot(side, player));
    // The row takes the minutes left from m on, up to its capacity: a scorer with 5 minutes shows
    // 2 on the first row and 3 on the next.
    int32_t f = n - m < c ? n - m : c;
    // Slots beyond the row's last minute stay hidden, because only the filled ones are shown again
    // below.
    for (int32_t k = 0; k < c; k++)
        mflMenuTextShow(&minutes[k], 0);
    for (int32_t i = 0; i < f; i++) {
        // Fills the slots backwards, from f - 1 down to 0. With c = 4 and f = 3, i = 0, 1, 2 give
        // slots 2, 1, 0, and slot 3 stays unused.
        MenuTextSlot *t = &minutes[(c + f - 1 - i) % c];
        mflInfoMinuteText(t, mflInfoScorerMinute(side, player, m + i));
        mflMenuTextShow(t, 1);
    }
}

// Moves the existing row sprites onto their boxes without redrawing them, so it must run after the
// row that changed has been rebuilt.
void scorersLayout(ScorersPage *p)
{
    UiSprite *base = mflMenuSprite(&p->base.sprites, 0);
    for (int32_t side = 0; side < 2; side++)
        for (int32_t i = 0; i < VISIBLE; i++) {
            float r[4] = {0, 0, 0, 0};
            uiSpriteGetBoxRect(base, r, uint16_t(BOX_SIDE_1 * side + i));
            // Box i shows list row first + i. With first = 2, box 0 takes slot 2 and box 7 takes
            // slot 0, which by then holds row 9.
            mflMenuSpriteMoveTo(mflMenuSprite(&p->slot[side][(i + p->first) % VISIBLE].sprites, 0), r[0], r[1]);
        }
    scrollBarAt(p->first, p->rows);
}

void scorersDrawBoth(ScorersPage *p, int32_t row)
{
    scorerRowDraw(p, row, 0);
    scorerRowDraw(p, row, 1);
}

}  // namespace

// Lists one side's scorers in the order given by mflInfoScorerOrder and splits their minutes over
// rows. Returns the number of rows written; rows beyond max are dropped.
int32_t mflInfoScorerRows(int32_t side, uint8_t rows[][2], int32_t max)
{
    int32_t n = 0, count = mflInfoScorerCount(side);
    for (int32_t k = 0; k < count; k++)
        for (int32_t j = 0; j < count; j++) {
            // Looks for the scorer ranked k. A rank that nobody holds adds no rows.
            if (mflInfoScorerOrder(side, j) != k)
                continue;
            int32_t minutes = mflInfoScorerMinutes(side, j);
            // These are the minute indices at which rows start: two fit on the first row and four
            // on each further one. Seven minutes give rows at 0, 2 and 6, two minutes only the row
            // at 0, and minutes after the tenth get no row.
            for (int32_t m : {0, 2, 6})
                if ((m == 0 || minutes > m) && n < max) {
                    rows[n][0] = uint8_t(j);
                    rows[n][1] = uint8_t(m);
                    n++;
                }
            break;
        }
    return n;
}

// The page is offered only while mtSquadStatus() is 0 and at least one side has a scorer.
int32_t mflInfoScorersAvailable()
{
    if (mtSquadStatus() != 0)
        return 0;
    return mflInfoScorerCount(0) != 0 || mflInfoScorerCount(1) != 0 ? 1 : 0;
}

// The order matters: the row lists must exist before rows are drawn, and the rows and scroll bar
// before scorersLayout places them.
void mflInfoScorersOpen()
{
    auto *p = static_cast<ScorersPage *>(mflInfoRecordAlloc(sizeof(ScorersPage)));
    if (!p)
        return;
    p->base.sprites = MenuSpriteList{0, 1, p->store};
    p->base.slots = p->slots;
    p->base.slotCount =
        mflMenuBuildElements(&p->base.sprites, p->slots, nullptr, mflPause.menuLayout, kScorers, SCORERS_ELEMENTS);
    mflInfoTopPanel(0);
    mflPauseHeading(0, SCORERS_HEADING);
    teamNames(&p->slots[0], &p->slots[1]);
    for (int32_t side = 0; side < 2; side++) {
        p->sideRows[side] = mflInfoScorerRows(side, p->row[side], SCORER_ROWS);
        if (p->sideRows[side] > p->rows)
            p->rows = p->sideRows[side];
    }
    // Draws all nine slots even for short lists; rows past a side's end just leave their slot
    // empty.
    for (int32_t r = 0; r < VISIBLE; r++)
        scorersDrawBoth(p, r);
    scrollBarOpen(p->rows);
    mflInfoScrollBind(p->handles, mflInfoScorersUp, mflInfoScorersDown);
    scorersLayout(p);
    mflInfoHelpBack();
}

int32_t mflInfoScorersUp(int32_t, int32_t, int32_t, int32_t)
{
    ScorersPage *p = scorers();
    if (!p || p->first <= 0)
        return mflInfoScrolled(0);
    p->first--;
    // The new top row falls in the slot of the row that left at the bottom: going from first = 3
    // to 2, row 2 replaces row 11 in slot 2.
    scorersDrawBoth(p, p->first);
    scorersLayout(p);
    return mflInfoScrolled(1);
}

int32_t mflInfoScorersDown(int32_t, int32_t, int32_t, int32_t)
{
    ScorersPage *p = scorers();
    // With nine rows or fewer the limit is zero or negative, so such a list never scrolls.
    if (!p || p->first >= p->rows - VISIBLE)
        return mflInfoScrolled(0);
    p->first++;
    // Only the new bottom row is drawn: going from first = 0 to 1, row 9 replaces row 0 in slot 0.
    scorersDrawBoth(p, p->first + VISIBLE - 1);
    scorersLayout(p);
    return mflInfoScrolled(1);
}

// The row sprites are held in lists of their own, apart from the base list, and must be destroyed
// before the record that stores those lists is freed.
void mflInfoScorersClose(int32_t keep)
{
    if (ScorersPage *p = scorers()) {
        mflInfoScrollUnbind(p->handles, keep);
        mflPauseScrollBarsDestroy();
        for (auto &side : p->slot)
            for (ScorerSlot &s : side)
                mflMenuSpritesDestroy(&s.sprites);
        mflMenuSpritesDestroy(&p->base.sprites);
    }
    mflInfoRecordFree();
}

// Reads back the k-th minute slot, counted from 1, of a row on screen. No page, an index out of
// range, an empty row or a hidden text gives an empty string.
const char *mflInfoScorerMinuteText(int32_t side, int32_t visibleRow, int32_t k)
{
    ScorersPage *p = scorers();
    if (!p || side < 0 || side > 1 || visibleRow < 0 || visibleRow >= VISIBLE || k < 1 || k > MORE_ROW_MINUTES)
        return "";
    int32_t row = p->first + visibleRow;
    // Must come before the slot is read: an emptied slot keeps the text slots of the row it showed
    // before, whose sprite is gone.
    if (row >= p->sideRows[side])
        return "";
    ScorerSlot &s = p->slot[side][row % VISIBLE];
    bool first = p->row[side][row][1] == 0;
    if (first && k > FIRST_ROW_MINUTES)
        return "";
    // On a first row slot 0 is the name quad, so minute k is slot k; on a continuation row it is
    // slot k - 1.
    MenuTextSlot *t = first ? &s.slots[k] : &s.slots[k - 1];
    UiText *text = uiSpriteAttachGetText(t->attach);
    return text && text->visible ? mflMenuTextGet(t) : "";
}

// ------------------------------------------------------------ page 3

namespace {

enum : int32_t {
    BOOKED_MAX = 23,
    BOOKING_SPRITES = 1 + 2 * VISIBLE,
    // The box and two team names, then a sprite, two quads and two texts for each of the 18 rows:
    // 3 + 18 * 5 = 93.
    BOOKING_ELEMENTS = 3 + 2 * VISIBLE * 5,
    SLOT_ROWS = 2,
    PER_ROW = 4,                 // icon, name, minute, tally
    CODE_SENT_OFF = 37,
    CODE_SECOND = 38,
    CODE_FIRST = 39,
};

// Unlike the scorers, the rows share one layout, so their sprites are built once on opening and
// only refilled while scrolling. It relies on a zeroed record in the same way.
struct BookingsPage {
    MflInfoBase base;
    UiSprite *store[BOOKING_SPRITES];
    MenuTextSlot slots[BOOKING_ELEMENTS];
    int32_t first, most, count[2];
    float nameW, nameH;
    int32_t booked[2];
    // Runs parallel to bookedCards: entry i is a squad slot and the number of cards counted for
    // it.
    uint8_t bookedSlot[2][BOOKED_MAX];
    uint8_t bookedCards[2][BOOKED_MAX];
    int32_t handles[MFL_INFO_CONTROLLERS][2];
};

const MenuElementDesc *bookingDescriptors()
{
    static MenuElementDesc d[BOOKING_ELEMENTS];
    // The static table starts zeroed, and d[0] becomes a box on the first call, which marks it as
    // filled.
    if (d[0].kind == MFL_EL_BOX)
        return d;
    int32_t n = 0;
    d[n++] = {MFL_ANIM_INFO_BOOKINGS, MFL_EL_BOX, 0};
    d[n++] = {MFL_ANIM_INFO_BOOKINGS, MFL_EL_TEXT_WHITE, 0};
    d[n++] = {MFL_ANIM_INFO_BOOKINGS, MFL_EL_TEXT_WHITE, 1};
    // The row sprites come right after the box, so row i is sprite 1 + i in the list.
    // bookingsLayout depends on that.
    for (int16_t i = 0; i < 2 * VISIBLE; i++)
        d[n++] = {MFL_ANIM_INFO_BOOKING_ROW, MFL_EL_SPRITE, i};
    for (int32_t i = 0; i < 2 * VISIBLE; i++) {
        // Attaches the next four elements to row sprite i. Their order fixes the offsets 0-3 that
        // bookingSlot uses.
        uint8_t own = uint8_t(MFL_EL_OWN_FIRST + i);
        d[n++] = {own, MFL_EL_QUAD_TEXTURED, 0};
        d[n++] = {own, MFL_EL_QUAD_TEXTURED, 1};
        d[n++] = {own, MFL_EL_TEXT, 0};
        d[n++] = {own, MFL_EL_TEXT, 1};
    }
    return d;
}

BookingsPage *bookings() { return static_cast<BookingsPage *>(mflInfoRecord()); }

// The slots of row slot s of a side: icon, name, minute, tally.
MenuTextSlot *bookingSlot(BookingsPage *p, int32_t side, int32_t s, int32_t k)
{
    // The two team names come first: side 1, s = 2, tally gives 2 + 4 * (9 + 2) + 3 = 49.
    return &p->slots[SLOT_ROWS + PER_ROW * (VISIBLE * side + s) + k];
}

// Groups a side's cards by player, so the count of the side must be set before the call.
void collectBooked(BookingsPage *p, int32_t side)
{
    for (int32_t n = 0; n < p->count[side]; n++) {
        // A card entry holds the minute in e[0], the code in e[1] and the player's squad slot in
        // e[2].
        const uint8_t *e = mflInfoCard(side, n);
        int32_t at = -1;
        for (int32_t i = 0; i < p->booked[side]; i++)
            if (p->bookedSlot[side][i] == e[2])
                at = i;
        if (at < 0 && p->booked[side] < BOOKED_MAX) {
            at = p->booked[side]++;
            p->bookedSlot[side][at] = e[2];
        }
        // Code 37 lists the player but adds nothing: codes 39 and 38 together count 2, codes 39
        // and 37 count 1.
        if (at >= 0 && (e[1] == CODE_SECOND || e[1] == CODE_FIRST))
            p->bookedCards[side][at]++;
    }
}

int32_t cardsOf(const BookingsPage *p, int32_t side, int32_t slot)
{
    for (int32_t i = 0; i < p->booked[side]; i++)
        if (p->bookedSlot[side][i] == slot)
            return p->bookedCards[side][i];
    return 0;
}

int32_t iconOf(int32_t code)
{
    return code == CODE_SENT_OFF ? 2 : code == CODE_SECOND ? 1 : code == CODE_FIRST ? 0 : -1;
}

void bookingRowDraw(BookingsPage *p, int32_t row)
{
    for (int32_t side = 0; side < 2; side++) {
        int32_t s = row % VISIBLE;
        MenuTextSlot *icon = bookingSlot(p, side, s, 0), *name = bookingSlot(p, side, s, 1),
                     *minute = bookingSlot(p, side, s, 2), *tally = bookingSlot(p, side, s, 3);
        bool shown = row < p->count[side];
        // Everything is hidden first, so a side with fewer cards leaves no remains of the row that
        // used this slot before.
        uiQuadSetVisible(icon->quad, 0);
        uiQuadSetVisible(name->quad, 0);
        mflMenuTextShow(minute, 0);
        mflMenuTextShow(tally, 0);
        if (!shown)
            continue;
        const uint8_t *e = mflInfoCard(side, row);
        mflInfoImageQuad(icon->quad, iconOf(e[1]));
        if (name->quad) {
            // The slot is reused for other names, so the quad goes back to the size measured on
            // opening.
            mflMenuQuadSetSize(name->quad, p->nameW, p->nameH);
            mflMenuNameQuadDark(name->quad, side, e[2]);
            uiQuadSetVisible(name->quad, 1);
        }
        mflInfoMinuteText(minute, e[0]);
        mflMenuTextShow(minute, 1);
        // A slot outside the squad counts as no carried bookings instead of reading past the
        // records.
        int32_t carried = e[2] < MT_SQUAD_SLOTS ? int32_t(mtPlayerRecords[side][e[2]].carriedBookings) : 0;
        // Exactly one card in this match adds one to the carried bookings: 1 carried and one card
        // show 2, while two cards leave 1. The count covers the whole match, so a player's rows
        // show the same tally.
        mflMenuTextSetNumber(tally, carried + (cardsOf(p, side, e[2]) == 1 ? 1 : 0));
        mflMenuTextShow(tally, gameSettings.matchType != 0);
    }
}

void bookingsLayout(BookingsPage *p)
{
    UiSprite *base = mflMenuSprite(&p->base.sprites, 0);
    for (int32_t side = 0; side < 2; side++)
        for (int32_t i = 0; i < VISIBLE; i++) {
            float r[4] = {0, 0, 0, 0};
            uiSpriteGetBoxRect(base, r, uint16_t(BOX_SIDE_1 * side + i));
            int32_t s = (i + p->first) % VISIBLE;
            // Sprite 0 holds the boxes, so side 1, first = 2, i = 8 puts slot 1, sprite 11, on box
            // 17.
            mflMenuSpriteMoveTo(mflMenuSprite(&p->base.sprites, 1 + VISIBLE * side + s), r[0], r[1]);
        }
    scrollBarAt(p->first, p->most);
}

}  // namespace

int32_t mflInfoBookingsAvailable() { return mflInfoCardCount(0) + mflInfoCardCount(1) != 0 ? 1 : 0; }

void mflInfoBookingsOpen()
{
    auto *p = static_cast<BookingsPage *>(mflInfoRecordAlloc(sizeof(BookingsPage)));
    if (!p)
        return;
    p->base.sprites = MenuSpriteList{0, BOOKING_SPRITES, p->store};
    p->base.slots = p->slots;
    p->base.slotCount = mflMenuBuildElements(&p->base.sprites, p->slots, nullptr, mflPause.menuLayout,
                                             bookingDescriptors(), BOOKING_ELEMENTS);
    mflInfoTopPanel(0);
    mflPauseHeading(0, BOOKINGS_HEADING);
    // The size must be taken before a row is drawn, since drawing resizes the quads to it. Side
    // 0's first name quad stands for all rows.
    if (UiQuad *q = bookingSlot(p, 0, 0, 1)->quad) {
        float v[16];
        uiQuadGetVertices(q, v);
        // Vertices are four floats apart: v[4] - v[0] is the x distance from vertex 0 to 1, v[9] -
        // v[1] the y distance from vertex 0 to 2.
        p->nameW = v[4] - v[0];
        p->nameH = v[9] - v[1];
    }
    teamNames(&p->slots[0], &p->slots[1]);
    for (int32_t side = 0; side < 2; side++) {
        p->count[side] = mflInfoCardCount(side);
        if (p->count[side] > p->most)
            p->most = p->count[side];
        // Must be finished for both sides before the drawing below, which takes the tallies from
        // it.
        collectBooked(p, side);
    }
    scrollBarOpen(p->most);
    for (int32_t r = 0; r < VISIBLE; r++)
        bookingRowDraw(p, r);
    bookingsLayout(p);
    mflInfoScrollBind(p->handles, mflInfoBookingsUp, mflInfoBookingsDown);
    mflInfoHelpBack();
}

int32_t mflInfoBookingsUp(int32_t, int32_t, int32_t, int32_t)
{
    BookingsPage *p = bookings();
    if (!p || p->first <= 0)
        return mflInfoScrolled(0);
    p->first--;
    bookingRowDraw(p, p->first);
    bookingsLayout(p);
    return mflInfoScrolled(1);
}

int32_t mflInfoBookingsDown(int32_t, int32_t, int32_t, int32_t)
{
    BookingsPage *p = bookings();
    if (!p || p->first >= p->most - VISIBLE)
        return mflInfoScrolled(0);
    p->first++;
    bookingRowDraw(p, p->first + VISIBLE - 1);
    bookingsLayout(p);
    return mflInfoScrolled(1);
}

void mflInfoBookingsClose(int32_t keep)
{
    if (BookingsPage *p = bookings()) {
        mflInfoScrollUnbind(p->handles, keep);
        mflPauseScrollBarsDestroy();
        // The row sprites are in the base list too, so one call destroys them with the box sprite.
        mflMenuSpritesDestroy(&p->base.sprites);
    }
    mflInfoRecordFree();
}
