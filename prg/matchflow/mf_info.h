// The break's information pages: what every page owes the page frame
// (open, close keeping the frame's running handle, an availability test),
// the small drawing routines several pages share, the report block read as
// the pages' snapshot, and the pages themselves:
//   0 match statistics, 1 event timeline (mf_info_stats.cpp),
//   2 scorers, 3 bookings (mf_info_lists.cpp),
//   4 possession by quarter hour (mf_info_possession.cpp),
//   5 goal build-ups (mf_info_goals.cpp),
//   6 substitutions (mf_info_subs.cpp),
//   7 other results (mf_info_results.cpp, mf_info_results_page.cpp).
// One page is open at a time; its record is the one page record.
#pragma once

#include <cstdint>

#include "prg/matchflow/mf_menu_kit.h"

struct UiQuad;
struct UiGroup;
struct UiEmblemSet;

enum : int32_t {
    MFL_INFO_CONTROLLERS = 8,
    MFL_INFO_IMAGE = 20198,        // booking cells, line and arrow-head cells
    MFL_INFO_CELLS = 3,
    MFL_INFO_HELP_BACK_BUTTON = 6,
    MFL_INFO_EVENTS_MAX = 100,
    MFL_INFO_EVENT_ROWS = 10,
    MFL_INFO_SCORERS_MAX = 18,
    MFL_INFO_MINUTES_MAX = 10,
    MFL_INFO_CARDS_MAX = 25,
    MFL_INFO_SLICES = 8,
    MFL_INFO_GRID = 48,
    MFL_INFO_BARS = 6,
};
constexpr MsgId MFL_INFO_HELP_BACK = 0x6c0029;

// The in-match menu layout's animations of the pages (tools/mkdata's
// in-match menu layout text adds them after the menus' own).
enum : uint8_t {
    MFL_ANIM_INFO_STATS = 20,
    MFL_ANIM_INFO_EVENTS = 21,
    MFL_ANIM_INFO_EVENT_ROW = 22,
    MFL_ANIM_INFO_MARKER = 23,
    MFL_ANIM_INFO_GOAL_MARKER_FIRST = 24,   // 24-27: the build-up page's markers
    MFL_ANIM_INFO_SCORERS = 28,
    MFL_ANIM_INFO_SCORER_ROW = 29,
    MFL_ANIM_INFO_SCORER_MORE = 30,
    MFL_ANIM_INFO_BOOKINGS = 31,
    MFL_ANIM_INFO_BOOKING_ROW = 32,
    MFL_ANIM_INFO_POSSESSION = 33,
    MFL_ANIM_INFO_ARROW_LEFT = 34,
    MFL_ANIM_INFO_ARROW_RIGHT = 35,
    MFL_ANIM_INFO_SUBS = 36,
    MFL_ANIM_INFO_SUB_ROW = 37,
    // 38-40 the ratings screen (mf_ratings.h)
    MFL_ANIM_INFO_GOALS = 41,
    MFL_ANIM_INFO_GOALS_CURSOR = 42,
    MFL_ANIM_INFO_CORNER = 43,
    MFL_ANIM_INFO_NUMBER = 44,           // a shirt number without a marker
    // 45-51 the player detail page (mf_ratings.h)
    MFL_ANIM_INFO_RESULTS = 52,          // page 7, by fixture count less 5
};

// ------------------------------------------------------------ the snapshot

// The information snapshot: the packed match report (mflReportBlock) as
// the break left it, on a network client the host's block received.
struct MflInfoEvent {
    uint8_t minute, kind, sideSlot;   // side << 7 | line-up slot
};
int32_t mflInfoTeamStat(int32_t side, int32_t k);      // k 0-8
int32_t mflInfoShare0();                              // side 0's possession 0-100
int32_t mflInfoEventCount();
MflInfoEvent mflInfoEvent(int32_t i);
int32_t mflInfoScorerCount(int32_t side);
int32_t mflInfoScorerOrder(int32_t side, int32_t j);
int32_t mflInfoScorerSlot(int32_t side, int32_t j);
int32_t mflInfoScorerMinutes(int32_t side, int32_t j);
uint8_t mflInfoScorerMinute(int32_t side, int32_t j, int32_t k);
int32_t mflInfoCardCount(int32_t side);
// {minute, code, slot} of a side's booking entry n.
const uint8_t *mflInfoCard(int32_t side, int32_t n);
int32_t mflInfoSlicePossession(int32_t side, int32_t slice);
int32_t mflInfoSliceShare(int32_t slice, int32_t stat);     // side 0's percentage
int32_t mflInfoSliceZone(int32_t slice, int32_t row, int32_t column);

// ------------------------------------------------------------ the contract

// The head of every page record: its sprites and text slots.
struct MflInfoBase {
    MenuSpriteList sprites;
    MenuTextSlot *slots;
    int32_t slotCount;
};

// The one page record: zero-filled, freed on close.
void *mflInfoRecordAlloc(uint32_t bytes);
void *mflInfoRecord();
void  mflInfoRecordFree();

// The scroll buttons of a page: button 0 up and 1 down (auto-repeat) for
// every controller that drives a side (controller 0 when none does).
typedef int32_t (*MflInfoScrollFn)(int32_t controller, int32_t button, int32_t mode, int32_t id);
void mflInfoScrollBind(int32_t handles[MFL_INFO_CONTROLLERS][2], MflInfoScrollFn up, MflInfoScrollFn down);
// The same for any two buttons (auto-repeat).
void mflInfoPairBind(int32_t handles[MFL_INFO_CONTROLLERS][2], int32_t first, MflInfoScrollFn a, int32_t second,
                     MflInfoScrollFn b);
void mflInfoScrollUnbind(int32_t handles[MFL_INFO_CONTROLLERS][2], int32_t keep);
// The help bar of every page: back.
void mflInfoHelpBack();
// A scroll handler's answer: the cue when the page moved; taken.
int32_t mflInfoScrolled(int32_t moved);
// The frame's top panel at frame, hidden in a network game.
void mflInfoTopPanel(int32_t frame);

// ------------------------------------------------------------ shared drawing

// The number shown for a minute byte and the period it counts in are the
// pause frame's mflMinuteShown and mflMinutePeriod.
MsgId mflInfoMinuteFormat(uint8_t minute, int32_t blackText);
void  mflInfoMinuteText(MenuTextSlot *slot, uint8_t minute);
void  mflInfoImageQuad(UiQuad *quad, int32_t cell);
void  mflInfoTeamTextureQuad(UiQuad *quad, int32_t side);
// The team's emblem texture of the set in that form (size selector) on the
// quad, sized to the texture from its top left corner.
void  mflInfoEmblemQuad(UiQuad *quad, UiEmblemSet *set, int32_t form, int32_t team);
UiQuad *mflInfoGroupAddQuad(UiGroup *group, const float rect[4], const uint8_t colour[4]);
void  mflInfoNameQuadWidth(UiQuad *quad, int32_t side, int32_t slot, float width);
extern const int16_t kInfoPageImageCells[MFL_INFO_CELLS][4];
// The text of an event kind (0 none) and its palette colour.
MsgId   mflInfoEventKindMessage(int32_t kind);
int32_t mflInfoEventKindColour(int32_t kind);
extern const MsgId kInfoPeriodLabels[4];

// ------------------------------------------------------------ the dispatcher

// An information page opened, closed, and whether it has anything to show
// (pages 0, 1, 4 and 7 always have).
void    mflInfoPageOpen(int32_t page);
void    mflInfoPageClose(int32_t page);
int32_t mflInfoPageAvailable(int32_t page);
// The open page, -1 none.
int32_t mflInfoPageOpened();
// 1 when the break screen a root item of that kind leads to exists.
int32_t mflRootScreenAvailable(uint8_t kind);

// ------------------------------------------------------------ the pages

void mflInfoStatsOpen();
void mflInfoStatsClose(int32_t keep);
void mflInfoEventsOpen();
void mflInfoEventsClose(int32_t keep);
int32_t mflInfoEventsUp(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflInfoEventsDown(int32_t controller, int32_t button, int32_t mode, int32_t id);
// Page 1's period start rows (0x7fff none) and the period of the marker
// shown on visible row r (-1 none), as laid out.
int32_t mflInfoEventsPeriodStart(int32_t period);
int32_t mflInfoEventsMarkerOn(int32_t visibleRow);
int32_t mflInfoEventsFirst();

int32_t mflInfoScorersAvailable();
void mflInfoScorersOpen();
void mflInfoScorersClose(int32_t keep);
int32_t mflInfoScorersUp(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflInfoScorersDown(int32_t controller, int32_t button, int32_t mode, int32_t id);
// Page 2's rows of a side: {scorer index, first minute index}; the count.
int32_t mflInfoScorerRows(int32_t side, uint8_t rows[][2], int32_t max);
// Minute text k (1 on) of a side's visible scorer row as drawn, "" hidden.
const char *mflInfoScorerMinuteText(int32_t side, int32_t visibleRow, int32_t k);
int32_t mflInfoBookingsAvailable();
void mflInfoBookingsOpen();
void mflInfoBookingsClose(int32_t keep);
int32_t mflInfoBookingsUp(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflInfoBookingsDown(int32_t controller, int32_t button, int32_t mode, int32_t id);

int32_t mflInfoSliceCount();
// The heat levels 0-4 of 48 counts.
void mflInfoHeatLevels(const uint8_t counts[MFL_INFO_GRID], uint8_t levels[MFL_INFO_GRID]);
void mflInfoPossessionOpen();
void mflInfoPossessionClose(int32_t keep);
int32_t mflInfoPossessionPrev(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflInfoPossessionNext(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflInfoPossessionSlice();
// Page 4 as drawn: an arrow (0 left, 1 right) shown; the width of a row's
// bar of a side (0 when hidden); the alpha of heat cell k (row-major).
int32_t mflInfoPossessionArrowShown(int32_t right);
float   mflInfoPossessionBarWidth(int32_t row, int32_t side);
int32_t mflInfoPossessionCellAlpha(int32_t k);

// Page 5: the goals by side and quarter hour, the build-up of the one
// under the cursor drawn on a pitch.
enum : int32_t { MFL_GOALS_ROWS = 4, MFL_GOALS_ENTRIES = 6, MFL_GOALS_TOUCHES = 3 };
// The quarter hour (0-7) a minute byte counts in.
int32_t mflInfoGoalQuarter(uint8_t minute);
int32_t mflInfoGoalsAvailable();
void mflInfoGoalsOpen();
void mflInfoGoalsClose(int32_t keep);
// A cursor move by entry step a and row step b: the cue played, 0 none.
uint32_t mflInfoGoalsMove(int32_t a, int32_t b);
int32_t mflInfoGoalsUp(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflInfoGoalsDown(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflInfoGoalsLeft(int32_t controller, int32_t button, int32_t mode, int32_t id);
int32_t mflInfoGoalsRight(int32_t controller, int32_t button, int32_t mode, int32_t id);
// Page 5 as drawn: the first row F, cursor row R, column C and entry E;
// the goal in the diagram (-1 none); a row's minute text shown; a touch
// drawn with its arrow; the corner flag's frame (-1 hidden).
struct MflGoalsCursor {
    int32_t first, row, column, entry, goal;
};
MflGoalsCursor mflInfoGoalsCursor();
int32_t mflInfoGoalsRowMinuteShown(int32_t row);
int32_t mflInfoGoalsArrowShown(int32_t touch);
int32_t mflInfoGoalsCornerFrame();
// One reveal step (the page's task runs it every frame); the touches shown.
void    mflInfoGoalsRevealStep();
int32_t mflInfoGoalsTouchShown(int32_t touch);

int32_t mflInfoSubsAvailable();
void mflInfoSubsOpen();
void mflInfoSubsClose(int32_t keep);
// 1 when page 6's row of a side is shown.
int32_t mflInfoSubsRowShown(int32_t side, int32_t row);

// The other fixtures of the match day, as the career engine keeps them:
// home and away team ids (0xffff none), first- and second-half goals (0xff
// none), and the flag of a fixture that kicks off after the running match.
enum : int32_t { MFL_ROUND_FIXTURES = 9, MFL_ROUND_TEXT = 96 };
struct MflRoundResults {
    uint16_t teams[MFL_ROUND_FIXTURES][2];
    uint8_t firstHalf[MFL_ROUND_FIXTURES][2];
    uint8_t secondHalf[MFL_ROUND_FIXTURES][2];
    uint8_t laterFlag[MFL_ROUND_FIXTURES];
};
// The fixtures shown: none outside a league-format competition.
int32_t mflRoundResultCount();
// 1 when there are more than four (page 7 is then reached by button 12).
int32_t mflInfoResultsMany();
// Fixture i's goals up to period p (0-3; 0:0 otherwise).
void    mflRoundResultScore(const MflRoundResults *r, int32_t i, int32_t period, int32_t goals[2]);
// 1 when fixture i shows, and the period its score runs to.
int32_t mflRoundResultShown(const MflRoundResults *r, int32_t i, int32_t *period);
// The three coloured parts of fixture i's ticker label.
void    mflRoundResultText(const MflRoundResults *r, int32_t i, char parts[3][MFL_ROUND_TEXT]);

// Page 7 over the career's results; the second form over the given ones
// (tests); the text of element e (0-4: names, scores, label) of a row.
void mflInfoResultsOpen();
void mflInfoResultsOpenWith(const MflRoundResults *r);
void mflInfoResultsClose(int32_t keep);
const char *mflInfoResultsText(int32_t row, int32_t e);

// The open page's text slot n ("" out of range), for tests and checks.
const char *mflInfoSlotText(int32_t n);
MenuTextSlot *mflInfoSlot(int32_t n);
