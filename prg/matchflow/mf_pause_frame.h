// The pause frame: the frame every break screen is shown in (a header with
// both teams' names, their flags waving, the score, the score by period
// and the shoot-out or first-leg score, a colour-cycling background, the
// page heading and the help bar), its root list of choices, the dispatcher
// of the information pages and the player page's list.
#pragma once

#include <cstdint>

struct UiTexRef;
typedef uint32_t MsgId;

enum : int32_t {
    MFL_ROOT_ITEMS_MAX = 6,
    MFL_FLAG_COLUMNS = 16,
    MFL_FLAG_ROWS = 12,
    MFL_FLAG_TEXTURE_HOME = 29702,
    MFL_FLAG_TEXTURE_AWAY = 29703,
    MFL_SCROLL_BARS = 4,
    MFL_INFO_PAGES = 8,
    MFL_PLAYER_LIST = 18,
};

// Root list item kinds: what the break menu does when one is chosen.
enum : uint8_t {
    MFL_ITEM_TEAM_PLAN = 2,
    MFL_ITEM_INFO = 3,
    MFL_ITEM_PLAYERS = 4,
    MFL_ITEM_TEAM_CHANGE = 5,
    MFL_ITEM_INFO_LAST = 6,
    MFL_ITEM_GO_ON = 7,
    MFL_ITEM_RESTART = 8,
};
enum : uint8_t { MFL_ITEM_REFUSED = 1, MFL_ITEM_NET_STATE = 2, MFL_ITEM_NOT_READY = 3 };

struct MflRootItem {
    uint8_t kind;
    MsgId caption;
};

// The items of the root list now (the game mode, the network, whether the
// match is over); returns the count.
int32_t mflRootItems(MflRootItem *out, int32_t max);
// 1 once the match is over: the break's root list then offers what comes
// after it.
int32_t mflPauseMatchOver();
// The caption of the item that goes on, by period (0 for none).
MsgId mflRootGoOnCaption();
// 1 when the item of that kind may be chosen now.
int32_t mflRootItemAllowed(uint8_t kind);

void mflPauseFrameBuild();
void mflPauseFrameDestroy();
void mflPauseFrameShow(int32_t on);
void mflPauseFramePanel(int32_t frame);
void mflPauseFrameScoreVisible(int32_t on);
void mflPauseHeading(int32_t style, MsgId msg);
struct MflHelpPair {
    int32_t button;
    MsgId msg;
};
void mflPauseHelpBar(const MflHelpPair *pairs, int32_t count);
void mflPauseHelpBarSet(int32_t button, MsgId msg);
void mflPauseScrollBars(int32_t frame, const float values[MFL_SCROLL_BARS]);
void mflPauseScrollBarsDestroy();
// Moves a shown bar along its box: position 0 at the top, 1 at the end
// its fraction leaves free.
void mflPauseScrollBarPosition(int32_t bar, float position);
// 1 while a bar is shown; its fraction (diagnostics and tests).
int32_t mflPauseScrollBarShown(int32_t bar);
float   mflPauseScrollBarFraction(int32_t bar);
void mflPauseFlagsSet(int32_t side, UiTexRef *texture);
void mflPauseFlagsShow(int32_t on);
// The side's flag texture released and its flag hidden.
void mflPauseFlagsClear(int32_t side);
// A flag texture for a team on a side (the side's texture id; the previous
// one is released): the emblem page's for the side's match team, else the
// team's kit colours.
UiTexRef *mflPauseFlagTextureFor(int32_t side, int32_t team);
// A side's flag texture (the information pages show it too); null none.
UiTexRef *mflPauseFlagTexture(int32_t side);
void mflPauseFrameTick();
// The break's screens ask the frame to redraw (a network change).
void mflPauseFrameRefresh();
// The next information pages open at their last page.
void mflPauseFrameInfoAtLast(int32_t atLast);

// The text of the frame's slot n as shown (diagnostics and tests): 0-1
// the names, 2-3 the scores, 4 the period, 6 + 2p + s the score of side s
// in period p, 14-15 the shoot-out, 16 its label, 17-18 the first leg.
const char *mflPauseFrameSlotText(int32_t n);

// The score shown for a side (3-0 for a forced result).
int32_t mflPauseScore(int32_t side);
// The frame of the score panel by game mode and period.
int32_t mflPauseScoreFrame();

// The flag's waving: the vertical offsets of column i's left and right
// edges at a frame counter.
void mflFlagWave(int32_t counter, int32_t column, float *left, float *right);
// The background's cycled colour of quad k at a counter (the first
// vertex; the third takes counter + 32).
void mflBackgroundColour(int32_t counter, int32_t k, uint8_t out[4]);

// Minutes of the event log: period 0-3 (added time first less 14), the
// number shown, the 15-minute slot.
int32_t mflMinutePeriod(uint8_t minute);
int32_t mflMinuteShown(uint8_t minute);
int32_t mflMinuteSlot(uint8_t minute);

// The break screens (see MflScreenFn in mf_break.h).
int32_t mflPauseRootStep(int32_t *step);
int32_t mflInfoPagesStep(int32_t *step);
int32_t mflPlayerPageStep(int32_t *step);

// The players of a side who took part: the eleven starters, each
// substitute right after the player he replaced (substitutions up to the
// first empty entry, at most 7, when he has minutes in the statistics);
// at most 18 record slots.  Returns the count.
int32_t mflPlayerPageList(int32_t side, uint8_t out[MFL_PLAYER_LIST]);
// The root list's cursor (the last item chosen) and the chosen kind.
int32_t mflRootCursor();
// The page a page change reaches from page (previous -1, next +1): pages
// 0-6 in a cycle, skipping those with nothing to show.
int32_t mflInfoPageNext(int32_t page, int32_t step);
// 1 when the information pages are to open at their last page.
int32_t mflPauseInfoAtLast();
