// The player ratings screen of the break menu: both sides' players who took
// part, each with badge, name, minutes, booking icon and match rating, read
// from the competition export records the break prepared (see mf_ratings.h).
#include "prg/matchflow/mf_ratings.h"

#include <cstring>

#include "prg/data/fixture.h"
#include "prg/data/gamedb.h"
#include "prg/hud/hud_flow.h"
#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/people/squad.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_info.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_report.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "snd/snd.h"

namespace {

// The EX_ values are byte offsets into the export block. Each side has 1800 bytes of records at
// 100 bytes a player, room for 18. The third record of side 1 starts at 168 + 1800 + 2 * 100 =
// 2168.
enum : int32_t {
    ROWS = MFL_RATINGS_ROWS,
    BASE_ELEMENTS = 5,
    ROW_ELEMENTS = 6,
    HANDLERS = 6,
    BOX_COLUMN = 0,              // side s: box s
    BOX_ROW = 2,                 // one row's height
    BOX_ROW_CURSOR = 3,          // in a row: where the cursor sits
    TEAM_NAME_KIND = 2,
    TOP_PANEL_FRAME = 1,
    HEADING_FRAME = 3,
    SCROLL_FRAME = 4,
    // The export block (mf_report_pack.cpp): keys, counts, records.
    EX_KEYS = 0,
    EX_COUNTS = 36,
    EX_RECORDS = 168,
    EX_SIDE = 1800,
    EX_PLAYER = 100,
    EX_LINEUP_REPORTED = 255,
    RATING_NONE = 21,
    BIT_SENT_OFF = 11,
    SHIFT_BOOKINGS = 12,
    MAX_BOOKINGS = 7,
    // The report's booking entries' codes.
    CODE_SENT_OFF = 37,
    CODE_SECOND = 38,
    CODE_FIRST = 39,
};
constexpr MsgId HEADING = 0xa0040, HELP_DECIDE = 0x6c0024;

// The index is twice the rating, so 13 reads "6.5" and 20 reads "10.0". The last entry, 21, is
// RATING_NONE.
const char *const kRatingTexts[MFL_RATING_TEXTS] = {
    "0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0",
    "5.5", "6.0", "6.5", "7.0", "7.5", "8.0", "8.5", "9.0", "9.5", "10.0", "--.-",
};

// Each row has a sprite list of its own, so scrolling can destroy and rebuild one row without
// touching the others.
struct RowSlot {
    MenuSpriteList sprites;
    UiSprite *store[1];
    MenuTextSlot slots[ROW_ELEMENTS];
};

// The selected list entry is first[side] + row, where row counts visible lines and first is the
// entry at the top. The row slots form a ring: entry n lives in rows[side][n % ROWS], so entries
// ROWS apart share a slot.
struct RatingsScreen {
    // Kept while the screen is closed and opened again.
    int16_t side, row, first[2];
    uint8_t list[2][MFL_PLAYER_LIST];
    int32_t length[2];
    // The open screen.
    uint8_t open, done;
    MenuSpriteList sprites;
    UiSprite *store[2];
    MenuTextSlot slots[BASE_ELEMENTS];
    RowSlot rows[2][ROWS];
    int32_t handles[MFL_INFO_CONTROLLERS][HANDLERS];
};
// Static, so the lists, cursor and scroll positions outlast mflRatingsFree and are there again
// after the detail page.
RatingsScreen s_screen;

// The two white texts come first among the slots, so slot 0 and slot 1 are the team names and can
// be indexed by side. The panel is sprite 0 and the cursor sprite 1.
const MenuElementDesc kBase[BASE_ELEMENTS] = {
    {MFL_ANIM_RATINGS, MFL_EL_BOX, 0},
    {MFL_ANIM_RATINGS_CURSOR, MFL_EL_SPRITE, MFL_EL_NONE},
    {MFL_ANIM_RATINGS, MFL_EL_TEXT_WHITE, 0},
    {MFL_ANIM_RATINGS, MFL_EL_TEXT_WHITE, 1},
    {MFL_ANIM_RATINGS, MFL_EL_TEXT, 2},
};
// Name, badge, minutes, booking icon, rating.
const MenuElementDesc kRow[ROW_ELEMENTS] = {
    {MFL_ANIM_RATINGS_ROW, MFL_EL_SPRITE, MFL_EL_NONE}, {MFL_EL_OWN_FIRST, MFL_EL_QUAD_TEXTURED, 0},
    {MFL_EL_OWN_FIRST, MFL_EL_QUAD_TEXTURED, 1},        {MFL_EL_OWN_FIRST, MFL_EL_TEXT, 0},
    {MFL_EL_OWN_FIRST, MFL_EL_QUAD_TEXTURED, 2},        {MFL_EL_OWN_FIRST, MFL_EL_TEXT, 1},
};

// Copying the bytes avoids reading a 32-bit word through a pointer that may not be aligned for it.
uint32_t word(const uint8_t *rec, int32_t at)
{
    uint32_t w;
    std::memcpy(&w, rec + at, 4);
    return w;
}

UiSprite *base() { return mflMenuSprite(&s_screen.sprites, 0); }
UiSprite *cursor() { return mflMenuSprite(&s_screen.sprites, 1); }

// The height comes from a box of the layout; if that box isn't found it is 0.
float rowHeight()
{
    float r[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(base(), r, BOX_ROW);
    return r[3];
}

// Rebuilds list entry n in its ring slot, destroying whatever entry was there. The new sprite
// still has to be positioned, so a call is followed by layout().
void rowDraw(int32_t n, int32_t side)
{
    RowSlot &slot = s_screen.rows[side][n % ROWS];
    mflMenuSpritesDestroy(&slot.sprites);
    slot.sprites = MenuSpriteList{0, 1, slot.store};
    // Past the end of the list the slot stays empty with a sprite count of 0, which
    // mflRatingsSlotText checks.
    if (n >= s_screen.length[side])
        return;
    if (!mflMenuBuildElements(&slot.sprites, slot.slots, nullptr, mflPause.menuLayout, kRow, ROW_ELEMENTS))
        return;
    int32_t squadSlot = s_screen.list[side][n];
    const uint8_t *rec = mflRatingsRecord(side, squadSlot);
    if (UiQuad *name = slot.slots[0].quad) {
        float v[16];
        uiQuadGetVertices(name, v);
        // Taken before the name is set, because that can change the quad's width.
        float right = v[4];
        mflMenuNameQuadDark(name, side, squadSlot);
        // Side 1's names keep the box's right edge.
        if (side == 1) {
            uiQuadGetVertices(name, v);
            float w = v[4] - v[0];
            // Vertices are four floats each, with the left x at 0 and 8 and the right x at 4 and
            // 12. With a right edge of 300 and a name 80 wide, the left edge moves to 220.
            v[0] = v[8] = right - w;
            v[4] = v[12] = right;
            uiQuadSetVertices(name, v);
        }
    }
    if (UiQuad *badge = slot.slots[1].quad) {
        float v[16];
        uiQuadGetVertices(badge, v);
        mflMenuBadgeQuadAt(badge, v[0], v[1], mflRegPosBadge(mflDetailPosition(side, squadSlot)));
    }
    // Without a record the word is just the index for no rating, so the row shows "--.-". In a
    // real word the low five bits are the rating and the next seven the minutes: 2893 is 90 * 32 +
    // 13, so 90 minutes and "6.5".
    uint32_t w0 = rec ? word(rec, 0) : uint32_t(RATING_NONE);
    // The minutes stay as dashes until the match is over.
    if (mflMatchFinished())
        mflInfoMinuteText(&slot.slots[2], uint8_t((w0 >> 5) & 0x7f));
    else
        mflMenuTextSet(&slot.slots[2], "---");
    // The icon is worked out from the booking entries rather than the export record, so it appears
    // even when there is no record.
    mflInfoImageQuad(slot.slots[3].quad, mflRatingsBookingIcon(mflRatingsCardsWord(side, squadSlot)));
    mflMenuTextSet(&slot.slots[4], mflRatingText(int32_t(w0 & 31)));
}

void rowPlace(int32_t side, int32_t n, int32_t visible)
{
    float column[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(base(), column, uint16_t(BOX_COLUMN + side));
    mflMenuSpriteMoveTo(mflMenuSprite(&s_screen.rows[side][n % ROWS].sprites, 0), column[0],
                        column[1] + float(visible) * rowHeight());
}

// Each bar's value is the visible share of the list, so 10 visible of 16 would give 0.625. A list
// that fits keeps 0, as do the values beyond the two sides.
void scrollBars()
{
    float values[MFL_SCROLL_BARS] = {0, 0, 0, 0};
    for (int32_t side = 0; side < 2; side++)
        if (s_screen.length[side] > ROWS)
            values[side] = float(ROWS) / float(s_screen.length[side]);
    mflPauseScrollBars(SCROLL_FRAME, values);
}

// Turns a cursor that has stepped off the window into a scroll by one entry, then places all rows,
// the cursor and the scroll bars. The move handlers rely on this: they let row become -1 or ROWS
// for a moment and call here.
void layout()
{
    RatingsScreen &s = s_screen;
    int32_t side = s.side;
    if (s.row < 0) {
        s.first[side]--;
        // The entry that comes into view falls in the ring slot of the one that has just left at
        // the other end, so a single row is rebuilt.
        rowDraw(s.first[side], side);
        s.row = 0;
    } else if (s.row >= ROWS) {
        s.first[side]++;
        rowDraw(s.first[side] + ROWS - 1, side);
        s.row = ROWS - 1;
    }
    // Entries keep their slots while their height on screen changes, so all positions are set
    // again after a scroll.
    for (int32_t k = 0; k < 2; k++)
        for (int32_t i = 0; i < ROWS; i++)
            rowPlace(k, s.first[k] + i, i);
    float box[4] = {0, 0, 0, 0};
    UiSprite *row = mflMenuSprite(&s.rows[side][(s.first[side] + s.row) % ROWS].sprites, 0);
    // Read after the rows are placed, because the cursor follows a box inside the selected row's
    // sprite. An empty slot leaves the cursor where it was.
    if (row && uiSpriteGetBoxRect(row, box, BOX_ROW_CURSOR))
        mflMenuSpriteMoveTo(cursor(), box[0], box[1]);
    // The position runs from 0 at the top to 1 when the last entry is visible. The length test
    // also keeps the divisor above 0.
    for (int32_t k = 0; k < 2; k++)
        if (s.length[k] > ROWS)
            mflPauseScrollBarPosition(k, float(s.first[k]) / float(s.length[k] - ROWS));
}

// A move that isn't possible makes no sound and redraws nothing, but the input is still consumed.
int32_t moved(bool ok)
{
    if (ok) {
        sndPlay(SD_SELECT_01);
        layout();
    }
    return UI_BIND_CONSUME;
}

int32_t onUp(int32_t, int32_t, int32_t, int32_t)
{
    RatingsScreen &s = s_screen;
    // Tests the position in the whole list, not the visible row, so the top line can still scroll
    // while entries remain above it.
    bool ok = s.first[s.side] + s.row > 0;
    if (ok)
        s.row--;
    return moved(ok);
}

int32_t onDown(int32_t, int32_t, int32_t, int32_t)
{
    RatingsScreen &s = s_screen;
    // For an empty list the limit is -1, so the move is refused.
    bool ok = s.first[s.side] + s.row < s.length[s.side] - 1;
    if (ok)
        s.row++;
    return moved(ok);
}

// The cursor keeps its row on the other side, within that side's list.
int32_t toSide(int32_t side)
{
    RatingsScreen &s = s_screen;
    if (s.side == side || s.length[side] == 0)
        return moved(false);
    s.side = int16_t(side);
    // The last visible row that holds a player, given the other side's own scroll position. With 5
    // players and no scrolling that is row 4, and a cursor further down is pulled up to it.
    int32_t last = s.length[side] - 1 - s.first[side];
    if (s.row > last)
        s.row = int16_t(last < 0 ? 0 : last);
    return moved(true);
}

int32_t onLeft(int32_t, int32_t, int32_t, int32_t) { return toSide(0); }
int32_t onRight(int32_t, int32_t, int32_t, int32_t) { return toSide(1); }

// Leaves for the detail page without setting done, so the ratings screen doesn't count as
// finished. The binding being handled is kept by mflRatingsFree and removed through the return
// value.
int32_t onDecide(int32_t, int32_t, int32_t, int32_t id)
{
    sndPlay(SD_DECIDE);
    mflRatingsFree(id);
    mflPlayerDetailOpen();
    return UI_BIND_UNBIND_STOP;
}

int32_t onBack(int32_t, int32_t, int32_t, int32_t id)
{
    sndPlay(SD_CANCEL);
    mflRatingsFree(id);
    // Picked up by mflRatingsScreenStep, which reports the end of the screen.
    s_screen.done = 1;
    return UI_BIND_UNBIND_STOP;
}

void bind()
{
    // The screen answers the controller that opened the break menu only.
    static const MflMenuHandler kHandlers[HANDLERS] = {onDecide, onBack, onUp, onDown, onLeft, onRight};
    // An opener outside the controller range falls back to controller 0.
    int32_t opener = gameSettings.pauseOpener < MFL_INFO_CONTROLLERS ? int32_t(gameSettings.pauseOpener) : 0;
    for (int32_t c = 0; c < MFL_INFO_CONTROLLERS; c++)
        mflMenuBindTable(c == opener ? c : -1, s_screen.handles[c], kHandlers, HANDLERS);
}

}  // namespace

// Five bits can hold up to 31, beyond the table, so an index out of range reads as no rating.
const char *mflRatingText(int32_t index)
{
    return index >= 0 && index < MFL_RATING_TEXTS ? kRatingTexts[index] : kRatingTexts[RATING_NONE];
}

// Returns 0 for one booking, 1 for two, 2 for a sending-off and -1 for no icon. Two bookings are
// tested before the sent-off bit, so a player with both gets icon 1: the word 0x2800 has bookings
// 2 and bit 11 set.
int32_t mflRatingsBookingIcon(uint32_t cardsWord)
{
    int32_t bookings = int32_t((cardsWord >> SHIFT_BOOKINGS) & 7);
    if (bookings == 2)
        return 1;
    if (cardsWord & (1u << BIT_SENT_OFF))
        return 2;
    return bookings == 1 ? 0 : -1;
}

// Collects the side's booking entries for one player into the bit layout that
// mflRatingsBookingIcon reads. Byte 1 of an entry is its code and byte 2 the squad slot. Codes 39
// and 38 for the same player give 2 << 12 = 8192, and a 37 adds 2048.
uint32_t mflRatingsCardsWord(int32_t side, int32_t squadSlot)
{
    uint32_t bookings = 0, sentOff = 0;
    for (int32_t n = 0; n < mflInfoCardCount(side); n++) {
        const uint8_t *e = mflInfoCard(side, n);
        if (e[2] != squadSlot)
            continue;
        if (e[1] == CODE_FIRST || e[1] == CODE_SECOND)
            bookings += bookings < MAX_BOOKINGS ? 1 : 0;
        sentOff |= e[1] == CODE_SENT_OFF ? 1u : 0u;
    }
    return (sentOff << BIT_SENT_OFF) | (bookings << SHIFT_BOOKINGS);
}

const uint8_t *mflRatingsRecord(int32_t side, int32_t squadSlot)
{
    const uint8_t *b = mflReportExportBlock();
    // The value 255 in the first count byte marks the whole block as holding no player records, so
    // it rules out both sides.
    if (side < 0 || side > 1 || b[EX_COUNTS] == EX_LINEUP_REPORTED)
        return nullptr;
    int32_t n = b[EX_COUNTS + side] < MFL_PLAYER_LIST ? int32_t(b[EX_COUNTS + side]) : int32_t(MFL_PLAYER_LIST);
    // Records lie in the order of the keys, not by squad slot. If slot 14 is the third key, its
    // record is the third one. A player who isn't among the keys gets null.
    for (int32_t j = 0; j < n; j++)
        if (b[EX_KEYS + MFL_PLAYER_LIST * side + j] == squadSlot)
            return b + EX_RECORDS + EX_SIDE * side + EX_PLAYER * j;
    return nullptr;
}

// Starts afresh: positions, lists and sprite pointers are all reset, so an earlier screen must
// have gone through mflRatingsFree first. The counts are clamped to the list size, and both lists
// are copied at full length, so the caller has to supply all of those bytes.
void mflRatingsScreenOpen(const uint8_t *lists, const int32_t *counts)
{
    RatingsScreen &s = s_screen;
    s = RatingsScreen{};
    for (int32_t side = 0; side < 2; side++) {
        s.length[side] = counts[side] < MFL_PLAYER_LIST ? (counts[side] > 0 ? counts[side] : 0) : MFL_PLAYER_LIST;
        std::memcpy(s.list[side], lists + MFL_PLAYER_LIST * side, MFL_PLAYER_LIST);
    }
    // The cursor starts on side 1 when that is the one side with players.
    s.side = s.length[0] == 0 && s.length[1] > 0 ? 1 : 0;
    mflRatingsOpen();
}

// Builds the screen around whatever position is stored, which lets it come back from the detail
// page at the same player. Rows and scroll bars are created before layout(), which moves them.
void mflRatingsOpen()
{
    RatingsScreen &s = s_screen;
    s.sprites = MenuSpriteList{0, 2, s.store};
    mflMenuBuildElements(&s.sprites, s.slots, nullptr, mflPause.menuLayout, kBase, BASE_ELEMENTS);
    s.open = 1;
    mflInfoTopPanel(TOP_PANEL_FRAME);
    mflPauseHeading(HEADING_FRAME, HEADING);
    bind();
    for (int32_t side = 0; side < 2; side++) {
        mflMenuTextSet(&s.slots[side], dbTeamName(matchSetup.teamId[side], TEAM_NAME_KIND));
        for (int32_t i = 0; i < ROWS; i++)
            rowDraw(s.first[side] + i, side);
    }
    scrollBars();
    layout();
    const MflHelpPair help[2] = {{5, HELP_DECIDE}, {MFL_INFO_HELP_BACK_BUTTON, MFL_INFO_HELP_BACK}};
    mflPauseHelpBar(help, 2);
}

// Tears down the sprites and bindings but leaves lists, cursor and scroll positions for the next
// mflRatingsOpen. The open flag makes a second call harmless. The handle passed as keep is left
// bound for its running callback to remove.
void mflRatingsFree(int32_t keep)
{
    RatingsScreen &s = s_screen;
    if (!s.open)
        return;
    for (auto &side : s.rows)
        for (RowSlot &r : side)
            mflMenuSpritesDestroy(&r.sprites);
    mflPauseScrollBarsDestroy();
    mflMenuSpritesDestroy(&s.sprites);
    for (auto &h : s.handles)
        mflMenuUnbindTable(h, HANDLERS, keep);
    s.open = 0;
}

// Reports the end once: reading the flag clears it.
int32_t mflRatingsScreenStep()
{
    if (!s_screen.done)
        return 0;
    s_screen.done = 0;
    return 1;
}

// Null pointers are skipped, so a caller can ask for part of the position or just for the open
// state.
int32_t mflRatingsCursor(int32_t *side, int32_t *row, int32_t *first)
{
    if (side)
        *side = s_screen.side;
    if (row)
        *row = s_screen.row;
    if (first)
        *first = s_screen.first[s_screen.side];
    return s_screen.open;
}

const char *mflRatingsSlotText(int32_t side, int32_t visible, int32_t k)
{
    if (side < 0 || side > 1 || visible < 0 || visible >= ROWS || k < 0 || k >= ROW_ELEMENTS)
        return "";
    // Goes through the same ring as rowDraw, so the visible line is turned into a list entry
    // before the slot is chosen.
    RowSlot &r = s_screen.rows[side][(s_screen.first[side] + visible) % ROWS];
    return r.sprites.count ? mflMenuTextGet(&r.slots[k]) : "";
}

// Points into the screen's own storage, so the contents change when mflRatingsScreenOpen loads new
// lists.
const uint8_t *mflRatingsList(int32_t side) { return s_screen.list[side & 1]; }
int32_t mflRatingsListLength(int32_t side) { return s_screen.length[side & 1]; }

// These run the input handlers directly. With no binding behind the call, -1 is passed as the id,
// so there is no running handle to keep.
int32_t mflRatingsDecide() { return onDecide(0, 0, 0, -1); }
int32_t mflRatingsUp() { return onUp(0, 0, 0, -1); }
int32_t mflRatingsDown() { return onDown(0, 0, 0, -1); }
