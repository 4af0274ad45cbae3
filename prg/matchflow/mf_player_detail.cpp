// The player detail page of the ratings screen (see mf_ratings.h): the
// header of the player the cursor chose, the grid of where he was active,
// the scrolling list of his statistics and the two lists of team-mates he
// combined with.  Its record is the detail part of the ratings screen's.
#include <cstring>

#include "prg/data/gamedb.h"
#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/people/squad.h"
#include "prg/match/rules/rules.h"
#include "prg/matchflow/mf_info.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_ratings.h"
#include "prg/matchflow/mf_report.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/screen/scr_clip.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    SPRITES = 9,
    ELEMENTS = 160,
    HANDLERS = 8,
    ROWS = MFL_DETAIL_PARTNER_ROWS,
    VISIBLE_LINES = 14,
    TEAM_NAME_KIND = 2,
    TOP_PANEL_FRAME = 1,
    HEADING_FRAME = 3,
    SCROLL_FRAME = 4,
    BAR_LIST = 0,
    BAR_PARTNERS = 1,
    MINUTES_SHOWN_MAX = 120,
    // Shirt numbers are stored one below what is shown, so 98 still prints, as 99; number() blanks
    // anything above it.
    NO_NUMBER = 98,
    // Base sprite boxes.
    BOX_GRID = 3,
    BOX_LIST = 4,
    BOX_LINE = 5,
    BOX_CLIP_END = 7,
    // Partner view boxes.
    BOX_ROWS = 4,
    // BOX_ROWS and BOX_ROW repeat the numbers of BOX_LIST and BOX_LINE but are read from the
    // SP_PARTNER sprite, not from SP_BASE.
    BOX_ROW = 5,
    GRID_CELLS = MFL_INFO_GRID,
    GRID_ROWS = 6,
    GRID_COLUMNS = 8,
    GRID_PALETTE_FIRST = 31,
};
constexpr MsgId HEADING = 0xa0040, NOTE = 0xa0001;
constexpr MsgId kModeLabels[MFL_DETAIL_MODES] = {0xa0036, 0xa0037, 0xa0038};

// The slots the descriptor table writes, in order.
enum : int32_t {
    S_TEAM,
    S_MINUTES,
    S_RATING,
    S_SCORE,          // two
    S_COUNT = S_SCORE + 2,
    S_MODE,
    S_NOTE,
    S_NAME,
    S_BADGE,
    S_BOOKING,
    S_VALUES,
    S_PARTNER_NAME = S_VALUES + MFL_DETAIL_VALUES,
    S_PARTNER_NUMBER,
    S_PARTNER_COUNT,
    S_OWN_NAME,
    S_OWN_NUMBER,
    S_ARROW_LEFT,
    S_ARROW_RIGHT,
    // Row r starts at S_ROWS + 3 * r, so the name quad of row 2 is S_ROWS + 7.
    S_ROWS,           // three a row: number, name, pair count
    S_COUNT_ALL = S_ROWS + 3 * ROWS,
};
// Sprites: base, statistics list, partner view, the six rows.
enum : int32_t { SP_BASE, SP_LIST, SP_PARTNER, SP_ROWS };

// The whole state of the page, held once in s_page. mflPlayerDetailOpen fills it from the ratings
// screen's cursor, the button handlers change the scroll, partner and mode indexes in it, the show
// and place helpers redraw from those indexes, and mflPlayerDetailFree clears it. view is 0 for
// the statistics with the grid, 1 for the partner lists. partners holds indexes into
// mflRatingsList(side), not squad slots. sprites points at store in this same object, so a copy of
// the record would still refer to s_page.
struct DetailPage {
    uint8_t open, view;
    int32_t side, index, squadSlot;
    const uint8_t *rec;
    MenuSpriteList sprites;
    UiSprite *store[SPRITES];
    MenuTextSlot slots[ELEMENTS];
    UiGroup *grid;
    UiQuad *cells[GRID_CELLS];
    UiClip *clip;
    float listX, listY, lineHeight, nameWidth;
    int32_t firstLine, lineCount, variant, mode;
    uint8_t partners[2][MFL_PLAYER_LIST];
    int32_t partnerCount[2], entry, firstRow;
    int32_t handles[MFL_INFO_CONTROLLERS][HANDLERS];
};
DetailPage s_page;

// The page's descriptors for a list variant; their count in *count.
const MenuElementDesc *descriptors(int32_t variant, int32_t *count)
{
    // One buffer reused by each call, so the returned table is good until the next call. The
    // entries must fit in ELEMENTS, which also sizes the page's slot array.
    static MenuElementDesc d[ELEMENTS];
    int32_t n = 0;
    const uint8_t list = uint8_t(MFL_ANIM_DETAIL_LIST + variant);
    // The order of the entries fixes the S_ slot numbers: the box here and the row sprites below
    // take no slot, each text or quad takes the next one. Adding or moving an entry means changing
    // the enum in step.
    d[n++] = {MFL_ANIM_DETAIL, MFL_EL_BOX, 0};
    d[n++] = {MFL_ANIM_DETAIL, MFL_EL_TEXT_WHITE, 0};
    for (int16_t k = 1; k <= 7; k++)
        d[n++] = {MFL_ANIM_DETAIL, k == 3 || k == 4 ? MFL_EL_TEXT_WHITE : MFL_EL_TEXT, k};
    for (int16_t k = 0; k < 3; k++)
        d[n++] = {MFL_ANIM_DETAIL, MFL_EL_QUAD_TEXTURED, k};
    for (int16_t k = 0; k < MFL_DETAIL_VALUES; k++)
        d[n++] = {list, MFL_EL_TEXT, k};
    d[n++] = {MFL_ANIM_DETAIL_PARTNER, MFL_EL_QUAD_TEXTURED, 0};
    d[n++] = {MFL_ANIM_DETAIL_PARTNER, MFL_EL_TEXT, 0};
    d[n++] = {MFL_ANIM_DETAIL_PARTNER, MFL_EL_TEXT, 1};
    d[n++] = {MFL_ANIM_DETAIL_PARTNER, MFL_EL_QUAD_TEXTURED, 1};
    d[n++] = {MFL_ANIM_DETAIL_PARTNER, MFL_EL_TEXT, 2};
    d[n++] = {MFL_ANIM_DETAIL_PARTNER, MFL_EL_QUAD, 2};
    d[n++] = {MFL_ANIM_DETAIL_PARTNER, MFL_EL_QUAD, 3};
    for (int32_t r = 0; r < ROWS; r++) {
        uint8_t own = uint8_t(MFL_EL_OWN_FIRST + r);
        d[n++] = {MFL_ANIM_DETAIL_PARTNER_ROW, MFL_EL_SPRITE, MFL_EL_NONE};
        d[n++] = {own, MFL_EL_TEXT, 0};
        d[n++] = {own, MFL_EL_QUAD_TEXTURED, 0};
        d[n++] = {own, MFL_EL_TEXT, 1};
    }
    // The labels and headings of the lines, and the partner view's titles.
    for (int16_t i = 0; i < mflDetailLineCount(variant); i++)
        d[n++] = {list, MFL_EL_TEXT_LOOSE, int16_t(MFL_DETAIL_LABEL_SLOTS + i)};
    d[n++] = {MFL_ANIM_DETAIL_PARTNER, MFL_EL_TEXT_LOOSE, 3};
    d[n++] = {MFL_ANIM_DETAIL_PARTNER, MFL_EL_TEXT_LOOSE, 4};
    *count = n;
    return d;
}

UiSprite *sprite(int32_t n) { return mflMenuSprite(&s_page.sprites, n); }
MenuTextSlot *slot(int32_t n) { return &s_page.slots[n]; }

// Copies the four bytes instead of casting, since rec is a plain byte pointer with no promise of
// alignment. A null record reads as 0.
uint32_t word(const uint8_t *rec, int32_t at)
{
    uint32_t w = 0;
    if (rec)
        std::memcpy(&w, rec + at, 4);
    return w;
}

// A slot past the squad gives 255, which number() shows as a blank. The side comes from s_page, so
// it must be set first.
int32_t shirt(int32_t squadSlot)
{
    int32_t side = s_page.side;
    return squadSlot < MT_SQUAD_SLOTS ? int32_t(mtPlayerRecords[side][squadSlot].shirtNumber) : 255;
}

void number(MenuTextSlot *s, int32_t squadSlot)
{
    int32_t n = shirt(squadSlot);
    if (n > NO_NUMBER)
        mflMenuTextSet(s, " ");
    else
        mflMenuTextSetNumber(s, n + 1);
}

// Passes from player a straight to player b of the side (line-up slots).
int32_t pairCount(int32_t side, int32_t a, int32_t b)
{
    // The passer's entry is found by its key, not by position, and the receiver then by
    // partnerKey. A player without an entry, or a pair without one, counts 0. The order of a and b
    // matters: swapping them counts the passes the other way.
    for (int32_t i = 0; i < mflReportPlayerCount(side); i++) {
        const ReportPlayerStats *p = mflReportPlayer(side, i);
        if (!p || p->key != a)
            continue;
        for (int32_t j = 0; j < MFL_REPORT_PLAYERS; j++)
            if (p->partnerKey[j] == b)
                return p->partnerCount[j];
    }
    return 0;
}

void header()
{
    DetailPage &p = s_page;
    const uint8_t *rec = p.rec;
    // With no record the word is made up so that its rating bits choose the last rating text.
    uint32_t w0 = rec ? word(rec, 0) : uint32_t(MFL_RATING_TEXTS - 1);
    mflMenuTextSet(slot(S_TEAM), dbTeamName(matchSetup.teamId[p.side], TEAM_NAME_KIND));
    mflMenuNameQuadDark(slot(S_NAME)->quad, p.side, p.squadSlot);
    // The badge is placed at the quad's own first vertex, so it stays where the layout put it.
    if (UiQuad *badge = slot(S_BADGE)->quad) {
        float v[16];
        uiQuadGetVertices(badge, v);
        mflMenuBadgeQuadAt(badge, v[0], v[1], mflRegPosBadge(mflDetailPosition(p.side, p.squadSlot)));
    }
    mflInfoImageQuad(slot(S_BOOKING)->quad, mflRatingsBookingIcon(mflRatingsCardsWord(p.side, p.squadSlot)));
    // Bits 0-4 of the word are the rating's text index and bits 5-11 the minutes. A word of 2890
    // is 90 * 32 + 10: 90 minutes, rating text 10. Minutes above 120 show as dashes.
    uint32_t minutes = (w0 >> 5) & 0x7f;
    if (minutes > MINUTES_SHOWN_MAX)
        mflMenuTextSet(slot(S_MINUTES), "---");
    else
        mflInfoMinuteText(slot(S_MINUTES), uint8_t(minutes));
    mflMenuTextSet(slot(S_RATING), mflRatingText(int32_t(w0 & 31)));
    for (int32_t side = 0; side < 2; side++)
        mflMenuTextSetNumber(slot(S_SCORE + side), mtTeamScore(side, 0));
    // The count is the low 12 bits of the record's second 16-bit half; without a record it stays
    // 0.
    uint16_t count = 0;
    if (rec)
        std::memcpy(&count, rec + 2, 2);
    mflMenuTextSetNumber(slot(S_COUNT), count & 0xfff);
    char note[MFL_FORMAT_MAX];
    const char *text = uiMsgGetText(NOTE);
    mflFormatStr(note, sizeof note, "(%s)", text ? text : "");
    mflMenuTextSet(slot(S_NOTE), note);
}

void values()
{
    for (int32_t k = 0; k < MFL_DETAIL_VALUES; k++)
        mflMenuTextSetNumber(slot(S_VALUES + k), mflDetailValue(s_page.rec, k));
}

void gridBuild()
{
    DetailPage &p = s_page;
    float box[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(sprite(SP_BASE), box, BOX_GRID);
    // The grid's group lies one depth step from the base sprite, so the two do not share a depth.
    p.grid = mflMenuGroupCreate(0, uiSpriteGetDepth(sprite(SP_BASE)) - 1.0f);
    float w = box[2] / float(GRID_COLUMNS), h = box[3] / float(GRID_ROWS);
    for (int32_t i = 0; i < GRID_CELLS; i++) {
        // Cells run down the columns, six to a column: cell 13 is row 1 of column 2.
        // mflPlayerDetailGrid colours the cells by the same index, so this order must match the
        // codes it reads. Each cell is one unit smaller than its share of the box, which leaves
        // the lines between them.
        int32_t r = i % GRID_ROWS, c = i / GRID_ROWS;
        const float rect[4] = {box[0] + float(c) * w, box[1] + float(r) * h, w - 1.0f, h - 1.0f};
        p.cells[i] = mflInfoGroupAddQuad(p.grid, rect, mflMenuPalette[GRID_PALETTE_FIRST]);
    }
}

// Scrolls by sliding the whole list sprite up behind the fixed clip, one line height per line. The
// bar's position is the share of the scroll range used: with 20 lines the range is 6, so firstLine
// 3 gives 0.5. A list that fits has no range and gives 0, which also avoids dividing by zero.
void listPlace()
{
    DetailPage &p = s_page;
    mflMenuSpriteMoveTo(sprite(SP_LIST), p.listX, p.listY - p.lineHeight * float(p.firstLine));
    float range = float(p.lineCount - VISIBLE_LINES);
    mflPauseScrollBarPosition(BAR_LIST, range > 0 ? float(p.firstLine) / range : 0.0f);
}

// Takes the list's origin and line height from the base sprite's boxes, so that sprite must be
// built and on its frame already; lineCount must be set too, as listPlace uses it.
void listBuild()
{
    DetailPage &p = s_page;
    float box[4] = {0, 0, 0, 0}, line[4] = {0, 0, 0, 0};
    UiSprite *base = sprite(SP_BASE);
    uiSpriteGetBoxRect(base, box, BOX_LIST);
    uiSpriteGetBoxRect(base, line, BOX_LINE);
    p.listX = box[0];
    p.listY = box[1];
    p.lineHeight = line[3];
    p.firstLine = 0;
    p.clip = uiClipCreate(box, uiSpriteGetBoxDepth(base, BOX_LIST), uiSpriteGetBoxDepth(base, BOX_CLIP_END));
    uiClipSetLayer(p.clip, 3);
    listPlace();
}

void textShow(int32_t n, bool on)
{
    mflMenuTextShow(slot(n), on ? 1 : 0);
    uiQuadSetVisible(slot(n)->quad, on ? 1 : 0);
}

// Shows the one chosen partner who passed to this player (partner list 0). With an empty list its
// three slots are hidden and the function stops before reading partners[0], which then holds no
// entry.
void partnerShow()
{
    DetailPage &p = s_page;
    bool any = p.partnerCount[0] > 0;
    for (int32_t n = S_PARTNER_NAME; n <= S_PARTNER_COUNT; n++)
        textShow(n, any && p.view);
    if (!any)
        return;
    int32_t other = mflRatingsList(p.side)[p.partners[0][p.entry]];
    if (UiQuad *q = slot(S_PARTNER_NAME)->quad) {
        float v[16];
        uiQuadGetVertices(q, v);
        // With four floats a vertex, these are the x of vertices 1 and 3, the right edge. It goes
        // back to the width measured at opening, so a width left from the previous name does not
        // carry over to this one.
        v[4] = v[12] = v[0] + p.nameWidth;
        uiQuadSetVertices(q, v);
        mflMenuNameQuadDark(q, p.side, other);
    }
    number(slot(S_PARTNER_NUMBER), other);
    // The partner is the passer here; listRow passes the pair the other way round, for the passes
    // this player made.
    mflMenuTextSetNumber(slot(S_PARTNER_COUNT), pairCount(p.side, other, p.squadSlot));
}

// The six row sprites serve as a ring: list row n uses sprite and slots n % ROWS, so row 7 reuses
// those of row 1. A row beyond the list is hidden and its texts are left as they were.
void listRow(int32_t n)
{
    DetailPage &p = s_page;
    int32_t at = S_ROWS + 3 * (n % ROWS);
    bool shown = n >= 0 && n < p.partnerCount[1];
    UiSprite *row = sprite(SP_ROWS + n % ROWS);
    uiSpriteSetVisible(row, shown && p.view ? 1 : 0);
    if (!shown)
        return;
    int32_t other = mflRatingsList(p.side)[p.partners[1][n]];
    number(slot(at), other);
    mflMenuNameQuadDark(slot(at + 1)->quad, p.side, other);
    mflMenuTextSetNumber(slot(at + 2), pairCount(p.side, p.squadSlot, other));
}

// Puts the ring's sprites in list order from the top: with firstRow 2 the sprites go 2, 3, 4, 5,
// 0, 1. The bar moves just when the list is longer than the rows, which keeps the divisor above
// zero.
void listLayout()
{
    DetailPage &p = s_page;
    float box[4] = {0, 0, 0, 0}, row[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(sprite(SP_PARTNER), box, BOX_ROWS);
    uiSpriteGetBoxRect(sprite(SP_PARTNER), row, BOX_ROW);
    for (int32_t i = 0; i < ROWS; i++)
        mflMenuSpriteMoveTo(sprite(SP_ROWS + (p.firstRow + i) % ROWS), box[0], box[1] + float(i) * row[3]);
    if (p.partnerCount[1] > ROWS)
        mflPauseScrollBarPosition(BAR_PARTNERS, float(p.firstRow) / float(p.partnerCount[1] - ROWS));
}

// Starts both partner lists at their first entry. It runs at opening with view still 0, so what it
// fills stays hidden until mflPlayerDetailListView(1).
void listFill()
{
    DetailPage &p = s_page;
    p.entry = 0;
    p.firstRow = 0;
    partnerShow();
    mflMenuNameQuadDark(slot(S_OWN_NAME)->quad, p.side, p.squadSlot);
    number(slot(S_OWN_NUMBER), p.squadSlot);
    for (int32_t i = 0; i < ROWS; i++)
        listRow(i);
    listLayout();
}

// A bar's fraction is the visible part of its list, 14 of 20 lines being 0.7. The bar of the view
// not shown, or of a list that fits, gets 0.
void scrollBars()
{
    DetailPage &p = s_page;
    float v[MFL_SCROLL_BARS] = {0, 0, 0, 0};
    if (!p.view && p.lineCount > VISIBLE_LINES)
        v[BAR_LIST] = float(VISIBLE_LINES) / float(p.lineCount);
    if (p.view && p.partnerCount[1] > ROWS)
        v[BAR_PARTNERS] = float(ROWS) / float(p.partnerCount[1]);
    mflPauseScrollBars(SCROLL_FRAME, v);
}

// Plays the cue just when something changed, but the press is consumed either way.
int32_t moved(bool ok, uint32_t cue)
{
    if (ok)
        sndPlay(cue);
    return UI_BIND_CONSUME;
}

// Enters the partner view if either list has an entry; in that view, or with both lists empty, the
// press is silent.
int32_t onDecide(int32_t, int32_t, int32_t, int32_t)
{
    DetailPage &p = s_page;
    bool ok = !p.view && p.partnerCount[0] + p.partnerCount[1] > 0;
    if (ok)
        mflPlayerDetailListView(1);
    return moved(ok, SD_DECIDE);
}

// Goes back one level at a time: partner view to statistics, then statistics to the ratings
// screen.
int32_t onBack(int32_t, int32_t, int32_t, int32_t id)
{
    if (s_page.view) {
        mflPlayerDetailListView(0);
        return moved(true, SD_CANCEL);
    }
    sndPlay(SD_CANCEL);
    // The page goes before the ratings screen opens. The running handler's own binding is passed
    // as the one to keep, and the return value then ends it.
    mflPlayerDetailFree(id);
    mflRatingsOpen();
    return UI_BIND_UNBIND_STOP;
}

int32_t onUp(int32_t, int32_t, int32_t, int32_t)
{
    DetailPage &p = s_page;
    bool ok;
    if (p.view) {
        ok = p.firstRow > 0;
        if (ok) {
            p.firstRow--;
            // Just the row coming into view is refilled; the other five keep their contents and
            // listLayout moves them.
            listRow(p.firstRow);
            listLayout();
        }
    } else {
        ok = p.firstLine > 0;
        if (ok) {
            p.firstLine--;
            listPlace();
        }
    }
    return moved(ok, SD_SELECT_01);
}

int32_t onDown(int32_t, int32_t, int32_t, int32_t)
{
    DetailPage &p = s_page;
    bool ok;
    if (p.view) {
        ok = p.firstRow + ROWS < p.partnerCount[1];
        if (ok) {
            p.firstRow++;
            // The row coming in at the bottom takes the sprite of the row that left at the top:
            // going from firstRow 0 to 1 fills row 6 into sprite 0.
            listRow(p.firstRow + ROWS - 1);
            listLayout();
        }
    } else {
        // With 14 lines or fewer the right side is zero or negative, so the list cannot scroll.
        ok = p.firstLine < p.lineCount - VISIBLE_LINES;
        if (ok) {
            p.firstLine++;
            listPlace();
        }
    }
    return moved(ok, SD_SELECT_01);
}

int32_t partnerStep(int32_t step)
{
    DetailPage &p = s_page;
    bool ok = p.view && p.partnerCount[0] >= 2;
    if (ok) {
        // Adding the count keeps the sum from going negative before the remainder: entry 0 of 3
        // with step -1 gives 2.
        p.entry = (p.entry + step + p.partnerCount[0]) % p.partnerCount[0];
        partnerShow();
    }
    return moved(ok, SD_SELECT_02);
}

int32_t onPrevPartner(int32_t, int32_t, int32_t, int32_t) { return partnerStep(-1); }
int32_t onNextPartner(int32_t, int32_t, int32_t, int32_t) { return partnerStep(1); }

// Cycles the grid's mode with its label. In the partner view both are hidden, so the press is
// consumed without a change.
int32_t modeStep(int32_t step)
{
    DetailPage &p = s_page;
    if (p.view)
        return UI_BIND_CONSUME;
    p.mode = (p.mode + step + MFL_DETAIL_MODES) % MFL_DETAIL_MODES;
    mflMenuTextSetMsg(slot(S_MODE), kModeLabels[p.mode]);
    mflPlayerDetailGrid();
    return moved(true, SD_SELECT_02);
}

int32_t onPrevMode(int32_t, int32_t, int32_t, int32_t) { return modeStep(-1); }
int32_t onNextMode(int32_t, int32_t, int32_t, int32_t) { return modeStep(1); }

// In the order of the menu kit's button map.
const MflMenuHandler kHandlers[HANDLERS] = {onDecide,      onBack,        onUp,       onDown,
                                            onPrevPartner, onNextPartner, onPrevMode, onNextMode};

void bind()
{
    // Each controller assigned to a side drives the page; when none is, controller 0 does, so the
    // page can still be left. The others are bound as -1.
    bool any = false;
    for (int32_t c = 0; c < MFL_INFO_CONTROLLERS; c++)
        any = any || mflControllerSide(c) >= 0;
    for (int32_t c = 0; c < MFL_INFO_CONTROLLERS; c++) {
        bool drives = any ? mflControllerSide(c) >= 0 : c == 0;
        mflMenuBindTable(drives ? c : -1, s_page.handles[c], kHandlers, HANDLERS);
    }
}

}  // namespace

void mflPlayerDetailGrid()
{
    // Without a record the cells keep the colour gridBuild gave them.
    DetailPage &p = s_page;
    if (!p.rec)
        return;
    // The player's own grids, stored before his record (mf_report_pack.cpp).
    const uint8_t *area = p.rec - MFL_EXPORT_GRIDS_BEFORE + MFL_EXPORT_GRID * p.mode;
    for (int32_t i = 0; i < GRID_CELLS; i++) {
        uint8_t code = mflDetailGridCode(area, i);
        // Codes 0-4 take the five palette entries from GRID_PALETTE_FIRST on, so code 2 uses entry
        // 33; a higher code shows white.
        uiQuadSetColor(p.cells[i], mflMenuPalette[code <= 4 ? GRID_PALETTE_FIRST + code : MFL_PAL_WHITE]);
    }
}

// Switches between the two views. view is set first because partnerShow, listRow and scrollBars
// read it to decide what is visible. The scroll positions and the chosen partner are not reset, so
// coming back to a view finds them as they were.
void mflPlayerDetailListView(int32_t on)
{
    DetailPage &p = s_page;
    p.view = on ? 1 : 0;
    uiSpriteSetVisible(sprite(SP_PARTNER), p.view);
    uiSpriteSetVisible(sprite(SP_LIST), !p.view);
    uiGroupSetVisible(p.grid, !p.view);
    uiClipSetEnabled(p.clip, !p.view);
    mflMenuTextShow(slot(S_MODE), !p.view);
    // The arrows show when there is another partner to step to, the same condition partnerStep
    // tests.
    bool arrows = p.view && p.partnerCount[0] >= 2;
    uiQuadSetVisible(slot(S_ARROW_LEFT)->quad, arrows);
    uiQuadSetVisible(slot(S_ARROW_RIGHT)->quad, arrows);
    partnerShow();
    for (int32_t i = 0; i < ROWS; i++)
        listRow(p.firstRow + i);
    listLayout();
    scrollBars();
}

// Expects the page to be closed: the record is cleared at once, without releasing what an open
// page holds. The player is read from the ratings screen's cursor, whose list and records are used
// from then on.
void mflPlayerDetailOpen()
{
    DetailPage &p = s_page;
    p = DetailPage{};
    int32_t row = 0, first = 0, side = 0;
    mflRatingsCursor(&side, &row, &first);
    p.side = side;
    p.index = first + row;
    p.squadSlot = mflRatingsList(side)[p.index];
    p.rec = mflRatingsRecord(side, p.squadSlot);
    p.variant = mflDetailVariant(mflDetailPosition(side, p.squadSlot) == 0);
    p.lineCount = mflDetailLineCount(p.variant);
    p.sprites = MenuSpriteList{0, SPRITES, p.store};
    int32_t count = 0;
    const MenuElementDesc *d = descriptors(p.variant, &count);
    // Everything below works on the sprites and slots made here, so it has to follow this call.
    // The variant must be known before it, as it chooses the descriptors.
    mflMenuBuildElements(&p.sprites, p.slots, nullptr, mflPause.menuLayout, d, count);
    p.open = 1;
    mflInfoTopPanel(TOP_PANEL_FRAME);
    mflPauseHeading(HEADING_FRAME, HEADING);
    mflInfoHelpBack();
    uiSpriteGoToFrame(sprite(SP_BASE), int16_t(side));
    if (UiQuad *q = slot(S_PARTNER_NAME)->quad) {
        float v[16];
        uiQuadGetVertices(q, v);
        // Measured before listFill sets the first partner's name, while the quad still has its
        // layout width.
        p.nameWidth = v[4] - v[0];
    }
    header();
    gridBuild();
    mflMenuTextSetMsg(slot(S_MODE), kModeLabels[0]);
    mflPlayerDetailGrid();
    listBuild();
    values();
    // pairCount is handed over as the measure of a pair; the fourth argument chooses the
    // direction, 0 for those who passed to him and 1 for those he passed to.
    p.partnerCount[0] = mflDetailPartners(side, p.index, pairCount, 0, p.partners[0]);
    p.partnerCount[1] = mflDetailPartners(side, p.index, pairCount, 1, p.partners[1]);
    listFill();
    mflPlayerDetailListView(0);
    bind();
}

// Does nothing on a closed page, so a second call is harmless. keep is the binding left in place,
// for a call from inside its own handler. Clearing the record last also resets open.
void mflPlayerDetailFree(int32_t keep)
{
    DetailPage &p = s_page;
    if (!p.open)
        return;
    uiGroupDestroy(p.grid);
    mflPauseScrollBarsDestroy();
    uiClipFree(p.clip);
    mflMenuSpritesDestroy(&p.sprites);
    for (auto &h : p.handles)
        mflMenuUnbindTable(h, HANDLERS, keep);
    p = DetailPage{};
}

// Returns whether the page is open. out may be null; on a closed page it is filled with the
// cleared record's zeros.
int32_t mflPlayerDetailState(MflDetailState *out)
{
    const DetailPage &p = s_page;
    if (out) {
        out->side = p.side;
        out->index = p.index;
        out->variant = p.variant;
        out->lineCount = p.lineCount;
        out->firstLine = p.firstLine;
        out->view = p.view;
        out->mode = p.mode;
        out->partners[0] = p.partnerCount[0];
        out->partners[1] = p.partnerCount[1];
        out->entry = p.entry;
        out->firstRow = p.firstRow;
    }
    return p.open;
}

const char *mflPlayerDetailHeaderText(int32_t k)
{
    static const int32_t kHeader[3] = {S_MINUTES, S_RATING, S_NOTE};
    return s_page.open && k >= 0 && k < 3 ? mflMenuTextGet(slot(kHeader[k])) : "";
}

// Runs a handler directly by its index in kHandlers, with -1 as the binding id because no binding
// is running. The result is the handler's own answer, or 0 for an index outside the table.
int32_t mflPlayerDetailPress(int32_t button)
{
    return button >= 0 && button < HANDLERS ? kHandlers[button](0, 0, 0, -1) : 0;
}
