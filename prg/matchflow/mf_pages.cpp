// The break's information pages and player page (see mf_pause_frame.h):
// the dispatcher that runs the pages one after the other, and the list of
// the players who took part that the player page shows.
#include <cstring>

#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/record/stats.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_info.h"
#include "prg/matchflow/mf_ratings.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/ui/core/bind_input.h"
#include "fs/loader.h"
#include "snd/snd.h"

namespace {

enum : int32_t { CONTROLLERS = 8, PAGE_BINDINGS = 3, LAST_PAGE = 7, CYCLED = 7, SUBS = 7, STARTERS = 11 };
enum : int32_t { BUTTON_BACK = 6, BUTTON_PREVIOUS = 7, BUTTON_NEXT = 8, MODE_PRESSED = 0, MODE_REPEAT = 1 };

struct PageRun {
    int32_t page;
    int32_t pending;       // a page change waits (+1 / -1), 0 none
    uint8_t back;
    // One row for each controller, in the order back, previous, next; -1 means no binding.
    int32_t handles[CONTROLLERS][PAGE_BINDINGS];
};
PageRun s_pages;

// Pages 2, 3, 5 and 6 are skipped while they have nothing to show.
bool mayShow(int32_t page)
{
    return (page != 2 && page != 3 && page != 5 && page != 6) || mflInfoPageAvailable(page);
}

void unbindPages(int32_t keep)
{
    for (int32_t c = 0; c < CONTROLLERS; c++)
        mflMenuUnbindTable(s_pages.handles[c], PAGE_BINDINGS, keep);
}

int32_t change(int32_t step)
{
    // Page 7 stands outside the cycle and cannot be left this way. Elsewhere a press is ignored
    // until the waiting change has been carried out.
    if (s_pages.page == LAST_PAGE || s_pages.pending)
        return UI_BIND_CONSUME;
    sndPlay(SD_SELECT_02);
    // The handler just notes the change; mflInfoPagesStep() closes and opens the pages.
    s_pages.pending = step;
    return UI_BIND_CONSUME;
}

int32_t onPrevious(int32_t, int32_t, int32_t, int32_t) { return change(-1); }
int32_t onNext(int32_t, int32_t, int32_t, int32_t) { return change(1); }

int32_t onBack(int32_t, int32_t, int32_t, int32_t id)
{
    sndPlay(SD_CANCEL);
    s_pages.back = 1;
    // The binding now being handled is named as the one to keep, and the return value asks for its
    // removal instead.
    unbindPages(id);
    return UI_BIND_UNBIND_STOP;
}

void bindPages()
{
    // The zeroed PageRun would leave 0 in the table, so the entries are set to -1 before any
    // binding is made.
    for (auto &row : s_pages.handles)
        for (int32_t &h : row)
            h = -1;
    bool any = false;
    for (int32_t c = 0; c < CONTROLLERS; c++) {
        if (mflControllerSlotOf(c) < 0 || mflHumanControllerCount() == 0)
            continue;
        s_pages.handles[c][0] = uiBindButton(c, BUTTON_BACK, MODE_PRESSED, onBack);
        s_pages.handles[c][1] = uiBindButton(c, BUTTON_PREVIOUS, MODE_REPEAT, onPrevious);
        s_pages.handles[c][2] = uiBindButton(c, BUTTON_NEXT, MODE_REPEAT, onNext);
        any = true;
    }
    // With no human pad slot or no controller in play, controller 0 gets the bindings, so the
    // pages can still be left.
    if (!any) {
        s_pages.handles[0][0] = uiBindButton(0, BUTTON_BACK, MODE_PRESSED, onBack);
        s_pages.handles[0][1] = uiBindButton(0, BUTTON_PREVIOUS, MODE_REPEAT, onPrevious);
        s_pages.handles[0][2] = uiBindButton(0, BUTTON_NEXT, MODE_REPEAT, onNext);
    }
}

}  // namespace

int32_t mflInfoPageNext(int32_t page, int32_t step)
{
    int32_t p = page;
    for (int32_t tries = 0; tries < CYCLED; tries++) {
        // Adding 7 keeps the value from going negative: from page 0 a step of -1 gives 6. From
        // page 1 a step of 1 gives 4 when pages 2 and 3 have nothing to show.
        p = (p + step + CYCLED) % CYCLED;
        if (mayShow(p))
            return p;
    }
    // Pages 0, 1 and 4 may always be shown, so a step of 1 or -1 finds a page before it gets here.
    return page;
}

int32_t mflInfoPagesStep(int32_t *step)
{
    switch (*step) {
    case 0:
        // Going straight to the last page waits until the loader is idle; the step is tried again
        // on the next call.
        if (mflPauseInfoAtLast() && !fsLoadAllIdle())
            return MFL_SCREEN_STAY;
        // Drops a page change or a back request left over from an earlier run.
        s_pages = PageRun{};
        s_pages.page = mflPauseInfoAtLast() ? LAST_PAGE : 0;
        // Suspending comes before binding, and the end undoes both in reverse: the pages' bindings
        // go before the earlier ones resume.
        uiBindingsSuspend();
        bindPages();
        mflInfoPageOpen(s_pages.page);
        *step = 1;
        return MFL_SCREEN_STAY;
    case 1:
        // Looked at before a waiting change, so pressing back wins when both are set.
        if (s_pages.back) {
            mflInfoPageClose(s_pages.page);
            unbindPages(-1);
            uiBindingsResume();
            *step = 0;
            return MFL_SCREEN_ROOT;
        }
        if (s_pages.pending) {
            mflInfoPageClose(s_pages.page);
            s_pages.page = mflInfoPageNext(s_pages.page, s_pages.pending);
            // Clearing this lets change() accept the next press.
            s_pages.pending = 0;
            mflInfoPageOpen(s_pages.page);
        }
        return MFL_SCREEN_STAY;
    default:
        *step = 0;
        return MFL_SCREEN_STAY;
    }
}

namespace {

int32_t positionIn(const uint8_t lineup[32], uint8_t slot)
{
    for (int32_t i = 0; i < 32; i++)
        if (lineup[i] == slot)
            return i;
    return -1;
}

// The eleven who started: a substitution carried out put the player coming
// on in the line-up place of the player going off, so the carried-out ones
// are undone on a copy, latest first.
void startingEleven(const TeamSheet &sheet, int32_t side, uint8_t out[STARTERS])
{
    uint8_t lineup[32];
    // The undoing below rewrites places, so it works on a copy and leaves the team sheet as it is.
    std::memcpy(lineup, sheet.lineup, sizeof lineup);
    int32_t made = matchState.subsMade[side & 1] < SUBS ? int32_t(matchState.subsMade[side & 1]) : int32_t(SUBS);
    // Latest first matters when a substitute was himself replaced: if B came on for A and C for B,
    // the place goes from C to B and then to A. The other order would leave B there.
    for (int32_t k = made - 1; k >= 0; k--) {
        const TeamSubEntry &e = sheet.subs[k];
        // Both places are found before either is written; a search after the first write could
        // find the player just put in.
        int32_t pOn = positionIn(lineup, e.on), pOff = positionIn(lineup, e.off);
        if (pOn >= 0)
            lineup[pOn] = e.off;
        if (pOff >= 0)
            lineup[pOff] = e.on;
    }
    std::memcpy(out, lineup, STARTERS);
}

}  // namespace

int32_t mflPlayerPageList(int32_t side, uint8_t out[MFL_PLAYER_LIST])
{
    const TeamSheet &sheet = g_teamSheet[side & 1];
    int32_t n = STARTERS;
    startingEleven(sheet, side, out);
    for (int32_t k = 0; k < SUBS && n < MFL_PLAYER_LIST; k++) {
        const TeamSubEntry &e = sheet.subs[k];
        // 255 marks an unused entry, and the list of substitutions ends at the first one.
        if (e.on == 255 || e.off == 255)
            break;
        const MatchPlayerStats *st = mtPlayerStatRecord(side & 1, e.on);
        // A substitute without a statistics record is left out, but the entries after him are
        // still read.
        if (!st || st->key == MT_STAT_NO_RECORD)
            continue;
        // The end of the list is used if the player going off is not found in it.
        int32_t at = n;
        for (int32_t j = 0; j < n; j++)
            if (out[j] == e.off) {
                at = j + 1;
                break;
            }
        // With the player going off at index 4, the entries from 5 on move down by one and the
        // substitute takes 5. The loop's test on n guarantees the free place this needs.
        std::memmove(out + at + 1, out + at, size_t(n - at));
        out[at] = e.on;
        n++;
    }
    return n;
}

int32_t mflPlayerPageStep(int32_t *step)
{
    // Static, so the lists outlast the call that hands them to the ratings screen.
    static uint8_t lists[2][MFL_PLAYER_LIST];
    static int32_t counts[2];
    switch (*step) {
    case 0:
        // Built once, on opening; later steps do not refresh the lists.
        for (int32_t side = 0; side < 2; side++)
            counts[side] = mflPlayerPageList(side, lists[side]);
        mflRatingsScreenOpen(&lists[0][0], counts);
        *step = 1;
        return MFL_SCREEN_STAY;
    default:
        if (!mflRatingsScreenStep())
            return MFL_SCREEN_STAY;
        *step = 0;
        return MFL_SCREEN_ROOT;
    }
}
