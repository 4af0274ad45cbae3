// The information pages' contract, shared drawing routines, snapshot
// reading and the routines the page dispatcher calls (see mf_info.h).
#include "prg/matchflow/mf_info.h"

#include "core/heap.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_team_change.h"
#include "prg/matchflow/mf_report.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/txt_object.h"
#include "snd/snd.h"

namespace {

// The report block's fields the pages read (its packing: mf_report_pack.cpp).
enum : int32_t {
    // The offsets follow from the sizes of the fields: the summary holds 9 stats for 2 sides and
    // fills bytes 4 to 21, so the share comes at 22; the 300 bytes from 494 to 793 have room for
    // 100 events of 3 bytes. A field that grows moves those behind it, here and where the block is
    // packed.
    AT_SUMMARY = 4,
    AT_SHARE = 22,
    AT_PLAYER_COUNTS = 23,
    AT_ORDER = 25,
    AT_KEYS = 61,
    AT_MINUTE_COUNTS = 97,
    AT_MINUTES = 133,
    AT_EVENT_COUNT = 493,
    AT_EVENTS = 494,
    AT_CARD_COUNTS = 794,
    AT_CARDS = 796,
    AT_POSSESSION = 946,
    AT_QUARTERS = 962,
    AT_ZONES = 1058,
    PER_SIDE = 18,
    MINUTES_PER_SIDE = 180,
    CARDS_PER_SIDE = 75,
    TEAM_STATS = 9,
    SLICE_STATS = 6,
    ZONE_ROWS = 6,
    ZONE_COLUMNS = 8,
    KINDS = 46,
};
enum : int32_t { BUTTON_UP = 0, BUTTON_DOWN = 1, MODE_REPEAT = 1 };

// The open page's record, owned here and handed out by mflInfoRecord. It is null while there is
// none, and pointers into it die with the next alloc or free.
void *s_record;

const uint8_t *block() { return mflReportBlock(); }

int32_t at(int32_t offset) { return block()[offset]; }

int32_t capped(int32_t v, int32_t cap) { return v > cap ? cap : v; }

bool validSide(int32_t side) { return side == 0 || side == 1; }

}  // namespace

// ------------------------------------------------------------ the snapshot

int32_t mflInfoTeamStat(int32_t side, int32_t k)
{
    // Stats lie in pairs, side 0 before side 1: stat 3 of side 1 is byte 4 + 6 + 1 = 11. A bad
    // side or stat reads as 0 instead of a byte of some other field.
    return validSide(side) && k >= 0 && k < TEAM_STATS ? at(AT_SUMMARY + 2 * k + side) : 0;
}

int32_t mflInfoShare0() { return capped(at(AT_SHARE), 100); }

// The count is a stored byte and could claim up to 255 events. The cap bounds what mflInfoEvent
// will index, so it must not exceed the 100 events the block has room for.
int32_t mflInfoEventCount() { return capped(at(AT_EVENT_COUNT), MFL_INFO_EVENTS_MAX); }

MflInfoEvent mflInfoEvent(int32_t i)
{
    if (i < 0 || i >= mflInfoEventCount())
        return MflInfoEvent{0, 0, 0};
    const uint8_t *p = block() + AT_EVENTS + 3 * i;
    return MflInfoEvent{p[0], p[1], p[2]};
}

int32_t mflInfoScorerCount(int32_t side)
{
    return validSide(side) ? capped(at(AT_PLAYER_COUNTS + side), MFL_INFO_SCORERS_MAX) : 0;
}

// Outside the scorer count the answer is 255, not the 0 that mflInfoScorerSlot gives, so here a
// missing entry does not look like a stored 0.
int32_t mflInfoScorerOrder(int32_t side, int32_t j)
{
    return j >= 0 && j < mflInfoScorerCount(side) ? at(AT_ORDER + PER_SIDE * side + j) : 255;
}

int32_t mflInfoScorerSlot(int32_t side, int32_t j)
{
    return j >= 0 && j < mflInfoScorerCount(side) ? at(AT_KEYS + PER_SIDE * side + j) : 0;
}

int32_t mflInfoScorerMinutes(int32_t side, int32_t j)
{
    return j >= 0 && j < mflInfoScorerCount(side)
               ? capped(at(AT_MINUTE_COUNTS + PER_SIDE * side + j), MFL_INFO_MINUTES_MAX)
               : 0;
}

uint8_t mflInfoScorerMinute(int32_t side, int32_t j, int32_t k)
{
    if (k < 0 || k >= mflInfoScorerMinutes(side, j))
        return 0;
    // Minutes lie by side, then scorer, then goal: side 1, scorer 0, minute 2 is byte 133 + 180 +
    // 2 = 315. The scorer stride is the cap itself, so changing MFL_INFO_MINUTES_MAX means
    // changing the packing too. A bad side or scorer has a minute count of 0 and was turned away
    // above.
    return uint8_t(at(AT_MINUTES + MINUTES_PER_SIDE * side + MFL_INFO_MINUTES_MAX * j + k));
}

int32_t mflInfoCardCount(int32_t side)
{
    return validSide(side) ? capped(at(AT_CARD_COUNTS + side), MFL_INFO_CARDS_MAX) : 0;
}

// The result points into the report block, or at three static zero bytes when the card does not
// exist, so it is never null and the caller must not free it. Card 2 of side 1 starts at byte 796
// + 75 + 6 = 877.
const uint8_t *mflInfoCard(int32_t side, int32_t n)
{
    static const uint8_t kNone[3] = {0, 0, 0};
    if (n < 0 || n >= mflInfoCardCount(side))
        return kNone;
    return block() + AT_CARDS + CARDS_PER_SIDE * side + 3 * n;
}

int32_t mflInfoSlicePossession(int32_t side, int32_t slice)
{
    if (!validSide(side) || slice < 0 || slice >= MFL_INFO_SLICES)
        return 0;
    return capped(at(AT_POSSESSION + MFL_INFO_SLICES * side + slice), 100);
}

int32_t mflInfoSliceShare(int32_t slice, int32_t stat)
{
    if (slice < 0 || slice >= MFL_INFO_SLICES || stat < 0 || stat >= SLICE_STATS)
        return 0;
    return capped(at(AT_QUARTERS + SLICE_STATS * slice + stat), 100);
}

int32_t mflInfoSliceZone(int32_t slice, int32_t row, int32_t column)
{
    if (slice < 0 || slice >= MFL_INFO_SLICES || row < 0 || row >= ZONE_ROWS || column < 0 || column >= ZONE_COLUMNS)
        return 0;
    // The grid is stored column by column: row 2 of column 3 is cell 2 + 6 * 3 = 20 of its slice.
    // Unlike the shares above, the value is not capped at 100.
    return at(AT_ZONES + MFL_INFO_GRID * slice + row + ZONE_ROWS * column);
}

// ------------------------------------------------------------ the contract

void *mflInfoRecordAlloc(uint32_t bytes)
{
    // At most one record exists, so the previous one goes first. The new one is zeroed, and pages
    // rely on that for their counts and for sprite lists they have not built yet. It can be null,
    // which the caller must check.
    mflInfoRecordFree();
    s_record = memCalloc(1, bytes);
    return s_record;
}

void *mflInfoRecord() { return s_record; }

void mflInfoRecordFree()
{
    if (s_record)
        memFree(s_record);
    s_record = nullptr;
}

void mflInfoPairBind(int32_t handles[MFL_INFO_CONTROLLERS][2], int32_t first, MflInfoScrollFn a, int32_t second,
                     MflInfoScrollFn b)
{
    // Controllers that have a side get the two buttons. When none has one, controller 0 gets them
    // alone, so the page can still be worked.
    bool any = false;
    for (int32_t c = 0; c < MFL_INFO_CONTROLLERS; c++)
        if (mflControllerSide(c) >= 0)
            any = true;
    for (int32_t c = 0; c < MFL_INFO_CONTROLLERS; c++) {
        // Both handles are set to -1 before the skip, so controllers left unbound do not hand
        // stale values to mflInfoScrollUnbind.
        handles[c][0] = handles[c][1] = -1;
        if (any ? mflControllerSide(c) < 0 : c != 0)
            continue;
        handles[c][0] = uiBindButton(c, first, MODE_REPEAT, a);
        handles[c][1] = uiBindButton(c, second, MODE_REPEAT, b);
    }
}

void mflInfoScrollBind(int32_t handles[MFL_INFO_CONTROLLERS][2], MflInfoScrollFn up, MflInfoScrollFn down)
{
    mflInfoPairBind(handles, BUTTON_UP, up, BUTTON_DOWN, down);
}

void mflInfoScrollUnbind(int32_t handles[MFL_INFO_CONTROLLERS][2], int32_t keep)
{
    for (int32_t c = 0; c < MFL_INFO_CONTROLLERS; c++)
        mflMenuUnbindTable(handles[c], 2, keep);
}

void mflInfoHelpBack()
{
    const MflHelpPair pair = {MFL_INFO_HELP_BACK_BUTTON, MFL_INFO_HELP_BACK};
    mflPauseHelpBar(&pair, 1);
}

// The press is consumed even when nothing moved; only the sound depends on the move.
int32_t mflInfoScrolled(int32_t moved)
{
    if (moved)
        sndPlay(SD_SELECT_01);
    return UI_BIND_CONSUME;
}

void mflInfoTopPanel(int32_t frame) { mflPauseFramePanel(mtNet.isActive() ? -1 : frame); }

// ------------------------------------------------------------ shared drawing

const int16_t kInfoPageImageCells[MFL_INFO_CELLS][4] = {{36, 92, 16, 16}, {20, 98, 16, 16}, {36, 108, 16, 16}};
const MsgId kInfoPeriodLabels[4] = {0xa0012, 0xa0014, 0xa0011, 0xa0013};

// The top bit of a minute byte marks added time and picks one of two messages; black text has its
// own pair.
MsgId mflInfoMinuteFormat(uint8_t minute, int32_t blackText)
{
    bool added = (minute & 0x80) != 0;
    if (blackText)
        return added ? 0x3b000e : 0x3b000d;
    return added ? 0x3b000c : 0x3b000b;
}

void mflInfoMinuteText(MenuTextSlot *slot, uint8_t minute)
{
    UiText *t = slot ? uiSpriteAttachGetText(slot->attach) : nullptr;
    if (!t)
        return;
    // White is preset, so the text counts as black only when the colour read back has zero red,
    // green and blue. Alpha is ignored.
    uint8_t c[4] = {255, 255, 255, 255};
    uiTextGetColor(t, c);
    mflMenuTextSetMsg(slot, mflInfoMinuteFormat(minute, c[0] == 0 && c[1] == 0 && c[2] == 0));
    mflMenuTextFormatInto(slot, mflMinuteShown(minute));
}

void mflInfoImageQuad(UiQuad *quad, int32_t cell)
{
    if (!quad)
        return;
    if (cell < 0 || cell >= MFL_INFO_CELLS) {
        uiQuadSetVisible(quad, 0);
        return;
    }
    mflMenuQuadSetImage(quad, kInfoPageImageCells[cell], MFL_INFO_IMAGE);
    uiQuadSetVisible(quad, 1);
}

void mflInfoTeamTextureQuad(UiQuad *quad, int32_t side)
{
    enum : int16_t { FLAG_W = 64, FLAG_H = 48 };
    UiTexRef *tex = mflPauseFlagTexture(side);
    if (!quad || !tex)
        return;
    uiQuadSetTexture(quad, tex);
    uiQuadSetUvRect(quad, 0, 0, FLAG_W, FLAG_H);
}

UiQuad *mflInfoGroupAddQuad(UiGroup *group, const float rect[4], const uint8_t colour[4])
{
    if (!group)
        return nullptr;
    uint8_t colours[16];
    // The group takes a colour per corner, so the one colour is repeated for all four.
    for (int32_t v = 0; v < 4; v++)
        for (int32_t k = 0; k < 4; k++)
            colours[4 * v + k] = colour[k];
    return mflMenuGroupAddQuad(group, rect, colours);
}

void mflInfoNameQuadWidth(UiQuad *quad, int32_t side, int32_t slot, float width)
{
    if (!quad)
        return;
    float v[16];
    uiQuadGetVertices(quad, v);
    // A quad holds four corners of four floats. Corners 0 and 2 are the left edge and stay; the x
    // of corners 1 and 3 is set from them, so whatever width the quad had before the call is
    // dropped.
    v[4] = v[0] + width;
    v[12] = v[8] + width;
    uiQuadSetVertices(quad, v);
    mflMenuNameQuad(quad, side, slot);
}

MsgId mflInfoEventKindMessage(int32_t kind)
{
    static const MsgId kMessages[KINDS] = {
        0x690007, 0x690007, 0x690007, 0x690007, 0xa0069,  0xa0069,  0xa006a,  0xa006a,  0xa006a,  0xa006a,
        0xa006a,  0xa006a,  0xa0033,  0xa0033,  0xa0033,  0xa001f,  0xa0033,  0xa001f,  0xb0009,  0,
        0,        0,        0,        0,        0x690007, 0x690007, 0x3b0004, 0x3b0005, 0,        0xa0068,
        0,        0x3b0012, 0xa0076,  0xa0076,  0xa0009,  0x3b03e7, 0x3b03e7, 0x3b0003, 0x3b0002, 0x3b0001,
        0xb0001,  0xb0001,  0xb0001,  0xb0000,  0x3b0006, 0x3b0006,
    };
    return kind >= 0 && kind < KINDS ? kMessages[kind] : 0;
}

// The colour follows from the message and not from the kind, so kinds that share a message share a
// colour. Kinds 31 to 34 get the goal colour; kinds without a message or out of range get the dark
// one.
int32_t mflInfoEventKindColour(int32_t kind)
{
    enum : int32_t { GOAL_COLOUR = 25 };
    MsgId m = mflInfoEventKindMessage(kind);
    return m == 0xa0009 || m == 0xa0076 || m == 0x3b0012 ? int32_t(GOAL_COLOUR) : int32_t(MFL_PAL_DARK);
}

// ------------------------------------------------------------ the dispatcher

MenuTextSlot *mflInfoSlot(int32_t n)
{
    // The record is read through its leading MflInfoBase without knowing which page it belongs to,
    // so a page's record must begin with that member.
    auto *base = static_cast<MflInfoBase *>(s_record);
    return base && base->slots && n >= 0 && n < base->slotCount ? &base->slots[n] : nullptr;
}

const char *mflInfoSlotText(int32_t n)
{
    MenuTextSlot *s = mflInfoSlot(n);
    return s ? mflMenuTextGet(s) : "";
}

namespace {

typedef void (*OpenFn)();
typedef void (*CloseFn)(int32_t keep);
typedef int32_t (*AvailableFn)();

struct PageRoutines {
    OpenFn open;
    CloseFn close;
    AvailableFn available;   // null: always available
};

// The page number is the index into this table, so the order of the rows is part of the interface.
const PageRoutines kPages[MFL_INFO_PAGES] = {
    {mflInfoStatsOpen, mflInfoStatsClose, nullptr},
    {mflInfoEventsOpen, mflInfoEventsClose, nullptr},
    {mflInfoScorersOpen, mflInfoScorersClose, mflInfoScorersAvailable},
    {mflInfoBookingsOpen, mflInfoBookingsClose, mflInfoBookingsAvailable},
    {mflInfoPossessionOpen, mflInfoPossessionClose, nullptr},
    {mflInfoGoalsOpen, mflInfoGoalsClose, mflInfoGoalsAvailable},
    {mflInfoSubsOpen, mflInfoSubsClose, mflInfoSubsAvailable},
    // Reached only by the root list's last-page button, while it has many.
    {mflInfoResultsOpen, mflInfoResultsClose, mflInfoResultsMany},
};

int32_t s_open = -1;

const PageRoutines *routines(int32_t page)
{
    return page >= 0 && page < MFL_INFO_PAGES ? &kPages[page] : nullptr;
}

}  // namespace

// Opening closes the page that is open first, because both would use the one shared record. An
// unknown page number therefore still closes the old page and leaves none open. Availability is
// not tested here; that is up to the caller.
void mflInfoPageOpen(int32_t page)
{
    const PageRoutines *r = routines(page);
    if (s_open >= 0)
        mflInfoPageClose(s_open);
    if (!r || !r->open)
        return;
    // Set before the routine runs, so that mflInfoPageOpened already names the new page while it
    // builds itself.
    s_open = page;
    r->open();
}

// The dispatcher closes a page outside every handler: it keeps no handle.
// Only the open page's routine may read the record.
void mflInfoPageClose(int32_t page)
{
    const PageRoutines *r = routines(page);
    if (r && r->close && page == s_open)
        r->close(-1);
    s_open = -1;
    // A page's own close may have freed the record already, as the goals page does. The pointer is
    // null then and this does nothing.
    mflInfoRecordFree();
}

int32_t mflInfoPageOpened() { return s_open; }

int32_t mflInfoPageAvailable(int32_t page)
{
    const PageRoutines *r = routines(page);
    if (!r)
        return 0;
    return r->available ? r->available() : 1;
}

int32_t mflRootScreenAvailable(uint8_t kind)
{
    switch (kind) {
    case MFL_ITEM_TEAM_PLAN: return mflBreakTeamPlanAvailable();
    case MFL_ITEM_TEAM_CHANGE: return mflTeamChangeAvailable();
    default: return 1;
    }
}
