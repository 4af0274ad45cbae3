// Panel 12, the client screen: a LAN search for hosts, the list of the hosts
// found (ten rows, a fresh press wraps, a held one stops), the join question,
// the join wait with its two-minute frame limit and the error windows.
#include "prg/frontend/fe_net_local.h"

#include <cstdio>
#include <cstring>

#include "prg/frontend/fe_services.h"
#include "prg/net/net_lan.h"
#include "prg/frontend/fe_question.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/widget/menu_window.h"
#include "snd/snd.h"

// Runs the client panel through the hooks in g_feNetClientPanelOps, called in turn by the
// sequencer behind netClientScreen(). clientRun() takes input and moves the panel's step from
// browsing through question, start and wait to joined, or through an error back to browsing.
// clientUpdate() brings finished search results into this shared record and redraws from it, so
// the steps only set fields and flags. g_fePanelResult tells clientClosing() and the caller how
// the screen ended: 1 for left, 2 for joined.
NetClientScreen g_netClient;

namespace {

constexpr uint32_t kTitleMsg = 0x3890013, kTickerList = 0x389002A, kTickerAddress = 0x3890020,
                   kSearchMsg = 0x3890010, kEmptyRowMsg = 0x3890015, kJoinQuestion = 0x3890014;
// The list lies behind the windows over it (a greater depth is farther).
constexpr float kDepth = 1000.0f, kErrorDepth = 10.0f, kListDepth = 2000.0f;
constexpr int32_t PANEL = FE_PANEL_NET_CLIENT;
constexpr int32_t kRows = NET_CLIENT_VISIBLE_ROWS;
constexpr int32_t kColourEmpty = 4, kColourFilled = 2;
constexpr uint8_t kDimmedAlpha = 50;
constexpr int32_t kSlideFrames = 4;
constexpr UiRect kListRect = {-180.0f, -150.0f, 360.0f, 260.0f};
constexpr int32_t kBarVertical = 0;   // the scroll bar runs down the list's right side

NetClientScreen &C() { return g_netClient; }
int16_t &step() { return g_fePanels[PANEL].state[0]; }
int32_t s_sequence;
// -1 matches no real value, so the first draw of an open list fills its rows.
int32_t s_shownTop = -1, s_shownCount = -1, s_shownDim = -1;
bool s_scrollBar;
NetHostList s_copy;

// The result goes two ways: the return value makes the sequencer start closing, and the global is
// what clientClosing() reads on later calls.
int32_t finish(int32_t r)
{
    g_fePanelResult = int8_t(r);
    return r;
}

// ---------------------------------------------------------------------------
// Browsing

void browseUp(NetClientScreen &c, bool fits, bool fresh)
{
    int32_t old = c.cursor;
    c.cursor--;
    // A list that fits wraps over all ten rows, empty ones included; a longer one wraps over its
    // hosts. A held press stays at 0, and the unchanged cursor makes no sound.
    if (c.cursor < 0)
        c.cursor = fresh ? (fits ? kRows - 1 : c.hostCount - 1) : 0;
    if (c.cursor != old)
        sndPlay(SD_SELECT_01);
    if (c.cursor < c.topRow)
        c.topRow = c.cursor;
    // Going up, the cursor can only grow by wrapping, so this shows the end of the list: with 15
    // hosts, 0 wraps to 14 and topRow becomes 14 - 9 = 5.
    if (c.cursor > old && c.cursor > kRows - 2)
        c.topRow = c.cursor - (kRows - 1);
}

void browseDown(NetClientScreen &c, bool fits, bool fresh)
{
    int32_t old = c.cursor;
    int32_t end = fits ? kRows : c.hostCount;
    c.cursor++;
    if (c.cursor >= end)
        c.cursor = fresh ? 0 : end - 1;
    if (c.cursor != old)
        sndPlay(SD_SELECT_01);
    // Scrolls just far enough to keep the cursor on the last row: from 9 to 10 with topRow 0 gives
    // topRow 1.
    if (c.cursor > c.topRow + kRows - 1)
        c.topRow = c.cursor - (kRows - 1);
    if (c.cursor == 0)
        c.topRow = 0;
}

// ---------------------------------------------------------------------------
// Joining

void prepareJoin(const char *target)
{
    NetClientScreen &c = C();
    // Target, name and key are copied into the record before the question opens, so startJoin() no
    // longer depends on the cursor or the list.
    std::snprintf(c.targetAddress, sizeof c.targetAddress, "%s", target);
    char name[NET_NAME_MAX];
    netOwnName(name, "CLIENTUSER");
    std::snprintf(c.joinName, sizeof c.joinName, "%s", name);
    netCipherKey(c.key);
}

void startJoin()
{
    NetClientScreen &c = C();
    // The sync step is reset before the session starts, so no state of an earlier join is carried
    // into it.
    netSyncResetStep();
    if (netStart(c.targetAddress, c.key) != 0) {
        // The address or name cannot be resolved: say so at once.
        c.joinResult = -1;
        step() = NET_CLIENT_ERROR;
        return;
    }
    c.waitFrames = 0;
    c.cancelRequested = 0;
    feSetHelpBarKind(kNetHelpWait);
    c.waitShown = 1;
    step() = NET_CLIENT_WAIT;
}

void joinWait()
{
    NetClientScreen &c = C();
    // Cancelling does not leave the wait by itself: it resets the join once, and the step changes
    // only when netJoin() below reports an end. The flag keeps further presses from resetting
    // again.
    if (netInput().action == FE_ACT_CANCEL && !c.cancelRequested) {
        sndPlay(SD_CANCEL);
        c.cancelRequested = 1;
        netJoinReset();
    }
    // waitFrames grows only while netJoin() returns 0, so the limit counts pending calls.
    if (c.waitFrames > kNetJoinWaitFrames)
        netJoinReset();
    int32_t r = netJoin(c.joinName, 0, 1);
    c.joinResult = r;
    if (r == 1) {
        netSetLostCallback(netNoLostPeer);
        netSetReceiveCallback(qvMultiplayExecMain);
        c.waitShown = 0;
        step() = NET_CLIENT_JOINED;
    } else if (r == -1 || (r >= 2 && r <= 7)) {
        // The session is stopped before the error window shows, so that a new join from the list
        // starts afresh.
        netStop();
        step() = NET_CLIENT_ERROR;
        c.waitShown = 0;
    } else if (r == 0) {
        c.waitFrames++;
    }
}

void errorStep()
{
    NetClientScreen &c = C();
    uint32_t msg = netJoinErrorMessage(c.joinResult);
    // The first call only opens the window and returns, so the press that led here cannot close it
    // at once; later calls wait for decide.
    if (msg && !c.errorWin) {
        c.errorWin = netWindowOpen({msg, nullptr}, 0, kErrorDepth);
        feSetHelpBarKind(kNetHelpPlain);
        return;
    }
    if (msg) {
        uiMenuWinUpdate(c.errorWin);
        if (netInput().action != FE_ACT_DECIDE)
            return;
        sndPlay(SD_DECIDE);
        netWindowClose(c.errorWin);
        feSetHelpBarKind(kNetHelpList);
    }
    step() = NET_CLIENT_BROWSE;
}

void joinQuestion()
{
    if (!feQuestionIsOpen()) {
        feQuestionOpen(kJoinQuestion, kNetYesMsg, kNetNoMsg, 0, kDepth);
        feSetHelpBarKind(kNetHelpMenu);
        return;
    }
    int32_t a = feQuestionStep(g_feInput.controller, FE_QUESTION_UP_DOWN);
    if (a == FE_QUESTION_OPEN)
        return;
    feSetHelpBarKind(kNetHelpList);
    // Any answer but the first goes back to the list; the target already prepared is simply
    // overwritten by the next choice.
    step() = a == FE_QUESTION_FIRST ? NET_CLIENT_START : NET_CLIENT_BROWSE;
}

int32_t clientRun(int32_t)
{
    NetClientScreen &c = C();
    switch (step()) {
    case NET_CLIENT_BROWSE: {
        int32_t a = netClientBrowse();
        if (a == 1)
            return finish(1);
        if (a == 2) {
            // The index is in range because netClientBrowse() returns 2 only with the cursor below
            // hostCount.
            prepareJoin(c.hosts[c.cursor].address);
            step() = NET_CLIENT_QUESTION;
        } else if (a == NET_BROWSE_ADDRESS) {
            feTicker(int32_t(kTickerAddress));
            step() = NET_CLIENT_ADDRESS;
        }
        return 0;
    }
    case NET_CLIENT_QUESTION: joinQuestion(); return 0;
    case NET_CLIENT_START: startJoin(); return 0;
    case NET_CLIENT_WAIT: joinWait(); return 0;
    case NET_CLIENT_ADDRESS: {
        int32_t r = netAddrEntryRun();
        if (r == 1) {
            feTicker(int32_t(kTickerList));
            step() = NET_CLIENT_BROWSE;
        } else if (r == 2) {
            char dotted[32];
            netAddrDotted(netAddrEntryValue(), dotted, sizeof dotted);
            prepareJoin(dotted);
            g_fePanelResult = 2;
            step() = NET_CLIENT_QUESTION;
        }
        return 0;
    }
    case NET_CLIENT_JOINED: step() = NET_CLIENT_DONE; return 0;
    case NET_CLIENT_DONE: return finish(2);
    case NET_CLIENT_ERROR: errorStep(); return 0;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Drawing

// The scroll bar is there only while the hosts do not fit the ten rows.
void scrollBar(bool on)
{
    // Acts only on a change, so each bar created is destroyed once and repeated calls do nothing.
    if (on && !s_scrollBar)
        feScrollBarCreate(kListRect.x + kListRect.w + 8.0f, kListRect.y, kListDepth, kBarVertical, kListRect.h,
                          kListRect.h);
    else if (!on && s_scrollBar)
        feScrollBarDestroy();
    s_scrollBar = on;
}

void drawList()
{
    NetClientScreen &c = C();
    if (!c.listWin)
        return;
    uiMenuWinUpdate(c.listWin);
    // Rows change on the shown text set, which is only final once open.
    if (uiMenuWinGetState(c.listWin) != UI_MENU_OPEN)
        return;
    // The shown values are recorded only here, past the open check, so a change made while the
    // window is still opening is drawn once it is open.
    if (c.topRow != s_shownTop || c.hostCount != s_shownCount || c.listDimmed != s_shownDim) {
        s_shownTop = c.topRow;
        s_shownCount = c.hostCount;
        s_shownDim = c.listDimmed;
        for (int32_t r = 0; r < kRows; r++) {
            int32_t i = c.topRow + r;
            bool filled = i < c.hostCount;
            UiMenuContentEntry e = filled ? UiMenuContentEntry{1, c.hosts[i].name, 0}
                                          : UiMenuContentEntry{2, nullptr, kEmptyRowMsg};
            uiMenuWinSetItem(c.listWin, 2, r, &e);
            uint8_t colour[4];
            uiGetColor(filled ? kColourFilled : kColourEmpty, colour);
            if (c.listDimmed)
                colour[3] = kDimmedAlpha;
            uiMenuWinSetTextColor(c.listWin, 1, 2, r, colour);
        }
        scrollBar(c.hostCount > kRows);
        // The thumb takes the visible share of the bar: 20 hosts give 260 * 10 / 20 = 130. With
        // ten or fewer the divisor is 10, which fills the bar and avoids a division by zero.
        feScrollBarSetThumb(kListRect.h * float(kRows) / float(c.hostCount > kRows ? c.hostCount : kRows));
    }
    // The bar exists only with more than ten hosts, so the divisor is at least 1; the position
    // runs from 0 at the top to 1 at the last page, as 5 / 10 = 0.5 for 20 hosts.
    if (s_scrollBar)
        feScrollBarSetPos(float(c.topRow) / float(c.hostCount - kRows));
    // The window knows rows, not hosts: cursor 12 with topRow 5 lights row 7.
    uiMenuWinSelectRow(c.listWin, c.cursor - c.topRow);
}

void clearRecord()
{
    NetClientScreen &c = C();
    // Everything the record points to is closed before the memset, which would lose the pointers.
    // The scroll bar's flag lives outside the record and needs its own call.
    netWindowClose(c.searchWin);
    netWindowClose(c.waitWin);
    netWindowClose(c.listWin);
    netWindowClose(c.errorWin);
    scrollBar(false);
    std::memset(&c, 0, sizeof c);
    step() = 0;
    s_shownTop = s_shownCount = s_shownDim = -1;
}

// The list: ten row lines in a menu window, the cursor bar on the lit row.
UiMenuWindow *listOpen()
{
    UiMenuWindow *w = uiMenuWinCreate();
    if (!w)
        return nullptr;
    UiMenuContent content = {};
    content.entries[0] = {2, nullptr, kTitleMsg};
    // Entry 0 is the title, and the rows start at 1 + UI_MENU_COLUMNS; each gets the empty-row
    // text so that the list has its full height before any host is known.
    for (int32_t r = 0; r < kRows; r++)
        content.entries[1 + UI_MENU_COLUMNS + r] = {2, nullptr, kEmptyRowMsg};
    content.titleSpacing = 8.0f;
    uiMenuWinSetFrameStyle(w, 0);
    uiMenuWinSetRect(w, &kListRect);
    uiMenuWinSetDepth(w, kListDepth);
    uiMenuWinSetStyle(w, 2);
    uiMenuWinSetContent(w, &content);
    uiMenuWinShowCursor(w, 1);
    uiMenuWinOpen(w);
    return w;
}

int32_t clientCreate(int32_t)
{
    clearRecord();
    NetClientScreen &c = C();
    c.searchWin = netWindowOpen({kSearchMsg, nullptr}, 0, kDepth);
    netWindowShow(c.searchWin, 0);
    c.waitWin = netWindowOpen({kNetWaitMsg, nullptr}, 0, kDepth);
    c.listWin = listOpen();
    netClientListDim(0);
    uiScreenHeaderSet(0, 0, int32_t(kTitleMsg), 1, 0);
    feSetHelpBarKind(kNetHelpList);
    feTicker(int32_t(kTickerList));
    feTicker(1);
    fePanelUpdate(PANEL);
    // Must come before the first search, which clientOpening() starts once the screen is
    // uncovered.
    netDiscoveryLockInit();
    return 0;
}

// Returns 1 once, when the uncovering is done, so the search starts a single time per opening.
int32_t clientOpening(int32_t)
{
    if (!uiUncoverScreen())
        return 0;
    netDiscoveryStart();
    return 1;
}

int32_t clientUpdate(int32_t)
{
    NetClientScreen &c = C();
    if (netDiscoveryBusy()) {
        // Clearing the flag while a search runs makes the branch below copy its result exactly
        // once after it ends.
        c.listCopied = 0;
        netWindowShow(c.searchWin, 1);
    } else {
        netWindowShow(c.searchWin, 0);
        if (!c.listCopied) {
            netHostListCopy(&s_copy, int32_t(sizeof s_copy));
            std::memcpy(c.hosts, s_copy.entries, sizeof c.hosts);
            // Clamped to the array copied above, since the count bounds the reads of c.hosts: -1
            // becomes 0, and more than NET_HOST_LIST_MAX becomes that limit.
            c.hostCount = s_copy.count < 0 ? 0 : (s_copy.count > NET_HOST_LIST_MAX ? NET_HOST_LIST_MAX : s_copy.count);
            c.listCopied = 1;
        }
    }
    netWindowShow(c.waitWin, c.waitShown);
    // Counts the slide down, one frame a call, and clears the direction with the last one.
    if (c.scrollFrames > 0 && --c.scrollFrames == 0)
        c.scrollDirection = 0;
    drawList();
    return 0;
}

int32_t clientClosing(int32_t)
{
    NetClientScreen &c = C();
    // Only a join (2) keeps the session running; on the other way out it is stopped once the
    // screen is covered. Either way returns 0 until its picture is up, so the windows below vanish
    // unseen.
    if (g_fePanelResult != 2) {
        if (!uiCoverScreen(kNetCoverPicture))
            return 0;
        if (netIsActive())
            netStop();
    } else if (!uiLoadingEndWithPicture(0, feBackgroundPicture())) {
        return 0;
    }
    netWindowClose(c.searchWin);
    netWindowClose(c.waitWin);
    netWindowClose(c.listWin);
    scrollBar(false);
    feTicker(0);
    return 1;
}

}  // namespace

const FePanelOps g_feNetClientPanelOps = {clientCreate, clientUpdate, clientOpening, clientClosing, clientRun};

// Returns 0 to stay, 1 to leave, 2 to join the host under the cursor, or NET_BROWSE_ADDRESS for
// the address entry. During a search it ignores all input, cancel included, as the list is about
// to be replaced.
int32_t netClientBrowse()
{
    NetClientScreen &c = C();
    if (netDiscoveryBusy())
        return 0;
    FeNetInput in = netInput();
    bool fits = c.hostCount <= kRows;
    int32_t oldTop = c.topRow;
    if (in.move & FE_MOVE_UP)
        browseUp(c, fits, (in.press & FE_PRESS_UP) != 0);
    else if (in.move & FE_MOVE_DOWN)
        browseDown(c, fits, (in.press & FE_PRESS_DOWN) != 0);
    if (!fits && c.topRow != oldTop) {
        // Going down gives -1, which netClientListSlideOffset() turns into a positive offset: the
        // rows start below their places and rise into them.
        c.scrollDirection = c.topRow < oldTop ? 1 : -1;
        c.scrollFrames = kSlideFrames;
    }
    switch (in.action) {
    case FE_ACT_DECIDE:
        // The cursor may stand on an empty row of a short list; deciding there does nothing and
        // makes no sound.
        if (c.cursor >= c.hostCount)
            return 0;
        sndPlay(SD_DECIDE);
        return 2;
    case FE_ACT_CANCEL: sndPlay(SD_CANCEL); return 1;
    case kNetActAddress: sndPlay(SD_DECIDE); return NET_BROWSE_ADDRESS;
    case kNetActSearch:
        sndPlay(SD_DECIDE);
        if (!netDiscoveryBusy())
            netDiscoveryStart();
        return 0;
    default: return 0;
    }
}

// Only sets the flag; drawList() notices the difference and recolours the rows.
void netClientListDim(int32_t on)
{
    C().listDimmed = on;
}

// Gives 0 for a code without a message, such as 0 while pending or 1 when joined, and errorStep()
// then goes straight back to browsing.
uint32_t netJoinErrorMessage(int32_t joinResult)
{
    switch (joinResult) {
    case -1: case 2: case 4: case 5: return kNetErrorFailed;
    case 3: return kNetErrorFull;
    case 6: return kNetErrorRefused;
    case 7: return kNetErrorStart;
    default: return 0;
    }
}

// Called once a frame; gives 0 until the panel has closed, then its result, after which the next
// call creates the panel anew.
int32_t netClientScreen() { return netScreenSequence(PANEL, s_sequence); }

void netClientScreenReset()
{
    clearRecord();
    // Back to the creating step, since the windows that the later steps rely on are gone.
    s_sequence = 0;
}
