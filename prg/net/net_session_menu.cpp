// The pre-match menu of the network game: both stations agree on teams,
// kits, options, controller settings and team plans under one countdown,
// page by page, and the teams are set up the same way on both.
#include "prg/data/fixture.h"
#include "prg/net/net_session_local.h"

namespace {

// Walks both stations through the pre-match menu, one page function for each call of
// netPreMatchStep. A page function returns its own number to stay or the next page to move on, and
// the dispatcher stores the result in state[1] and in the menu record. While a page waits, it
// resends its state at intervals; to leave, it often needs a final send to return 0 or the peer to
// have reached a certain page. Replays jump from the first page to the team plans.
NetSessionSteps &St() { return g_netSessionSteps; }

enum : uint8_t {
    PAGE_SETUP = 0,
    PAGE_CONNECT = 1,
    PAGE_TEAMS = 2,
    PAGE_KITS = 3,
    PAGE_PLANS = 4,
    PAGE_EXCHANGE = 5,
    PAGE_AGREE = 6,
    PAGE_END = 7,
};
enum : uint8_t { KIND_REPLAY = 1, KIND_REPLAY_SAVED = 2, KIND_NEW_MENU = 3 };
constexpr uint16_t kResendFrames = 8;        // resends once the idle counter passes this
constexpr uint16_t kRefreshFrames = 5;
constexpr uint32_t kPageMs = 30900;
// The countdown shows whole seconds, rounded down: 60900 / 1000 gives 60, so the first number
// stays up for most of a second.
constexpr uint32_t kPlansMs = 60900;
constexpr int32_t kSlotMenuScreens = 4;
constexpr int32_t kModuleMenu = 5;
constexpr uint32_t kMsPerSecond = 1000;
// All four bits must be set before page 6 lets the menu end.
constexpr uint32_t kAgreed = NET_SF_SETUP | NET_SF_CAMERA_KIND | NET_SF_PAD_CONFIG | NET_SF_PLAN_DATA;

void selectionClear() { std::memset(netSession()->selection, 0, sizeof netSession()->selection); }

// The idle counter passing 8: a resend is due, and the count starts again.
bool resendDue()
{
    // netSessionMain adds one each frame, so after a reset the counts 1 to 8 answer false and 9
    // answers true. Asking uses up the due resend, so a page should ask once per call.
    NetSession *s = netSession();
    if (s->idleCounter <= kResendFrames)
        return false;
    s->idleCounter = 0;
    return true;
}

void deadlineIn(uint32_t ms) { netSession()->menu.deadline = netNow() + ms; }

int32_t selfId() { return netLocalNode()->selfId; }
int32_t peerId() { return selfId() == 1 ? 2 : 1; }

uint8_t pageSetup()
{
    NetSession *s = netSession();
    if (!s->menuTaken) {
        s->menu = NetMenuRecord{};
        // A cleared record would hold 0, which pagePlans takes for a real handle; -1 means no
        // callback is registered.
        s->menu.callbackHandle = -1;
        s->menuTaken = 1;
    }
    uint32_t now = netNow();
    for (int32_t id = 0; id < NET_PEER_IDS; id++) {
        s->pauseStamp[id] = 0;
        s->planStamp[id] = 0;
        s->pauseCount[id] = NET_PAUSE_COUNT_START;
        s->extraCount[id][0] = s->extraCount[id][1] = NET_PAUSE_COUNT_START;
    }
    if (selfId() == 1 || selfId() == 2)
        s->pauseStamp[selfId()] = now;
    if (netIsHost() && g_netSessionServices.squadFormSetting)
        s->hostSquadForm = g_netSessionServices.squadFormSetting();
    netSetupDefaults();
    if (St().displayDefaults)
        St().displayDefaults(netIsHost());
    netCall(St().textWindowCreate);
    // Teams and kits come from the restored setup, so the connect, team and kit pages are skipped.
    // The plan session that netSetupTeams would begin is begun here instead.
    if (s->matchKind == KIND_REPLAY || s->matchKind == KIND_REPLAY_SAVED) {
        netCall(St().replaySetupRestore);
        netCall(St().planSessionBegin);
        s->menu.page = PAGE_PLANS;
        deadlineIn(kPlansMs);
        netCall(St().countdownShow);
        return PAGE_PLANS;
    }
    selectionClear();
    if (!netIsHost())
        s->sharedSeed = 0;   // the host's new one is awaited on the next page
    if (netIsHost())
        s->selection[4] = 5;
    else
        s->selection[0] = 1;
    s->idleCounter = 0;
    return PAGE_CONNECT;
}

uint8_t pageConnect()
{
    NetSession *s = netSession();
    // Comes before the waiting tests, so the peer keeps getting this station's state while either
    // side is held on the page.
    if (resendDue())
        netSendMenuState(NET_FORM_CONNECT, 0, 0);
    if (netIsHost()) {
        // The client's menu state has arrived: the seed goes out reliably.
        if (s->menu.peerPage < PAGE_CONNECT || netSendMenuState(NET_FORM_CONNECT, 1, 0) != 0)
            return PAGE_CONNECT;
    } else {
        // The host's page beyond 1 and its seed here: a lost first form is
        // resent later than the host's next pages arrive.
        if (s->menu.peerPage <= PAGE_CONNECT || s->sharedSeed == 0)
            return PAGE_CONNECT;
        deadlineIn(kPageMs);
    }
    selectionClear();
    s->frameCounter = 0;
    return PAGE_TEAMS;
}

uint8_t pageTeams()
{
    NetSession *s = netSession();
    if (!netDone(St().teamSelectStep)) {
        if (resendDue())
            netSendMenuState(NET_FORM_TEAMS, 0, 0);
        return PAGE_TEAMS;
    }
    // A failed send keeps the page, and the next call asks the team selection again before it
    // retries.
    if (netSendMenuState(NET_FORM_TEAMS, 1, 1) != 0)
        return PAGE_TEAMS;
    deadlineIn(kPageMs);
    selectionClear();
    s->state[2] = 0;
    return PAGE_KITS;
}

// Level 2 counts the kit page's steps: the screen, the menu module, the
// reliable form.
uint8_t pageKits()
{
    NetSession *s = netSession();
    // The tests follow one another without else, so one call can pass several steps, while a retry
    // resumes at the step that failed and doesn't clear the slot again.
    if (s->state[2] == 0) {
        if (!netDone(St().kitSelectStep)) {
            if (resendDue())
                netSendMenuState(NET_FORM_KITS, 0, 0);
            return PAGE_KITS;
        }
        if (St().slotClear)
            St().slotClear(kSlotMenuScreens);
        s->state[2] = 1;
    }
    if (s->state[2] == 1) {
        if (St().moduleRequest && !St().moduleRequest(kModuleMenu))
            return PAGE_KITS;
        s->state[2] = 2;
    }
    // The form isn't sent until the loads are done. Everything below runs once, as the page is
    // left right after.
    if (!netDone(St().loadsIdle) || netSendMenuState(NET_FORM_KITS, 1, 0) != 0)
        return PAGE_KITS;
    netSetupTeams();
    if (St().planAbort)
        s->menu.callbackHandle = netFrameCallbackAdd(St().planAbort);
    deadlineIn(kPlansMs);
    netCall(St().countdownShow);
    s->state[2] = 0;
    return PAGE_PLANS;
}

uint8_t pagePlans()
{
    NetSession *s = netSession();
    if (resendDue())
        netSendMenuState(NET_FORM_TIMER, 0, 0);
    // Refreshes every fifth frame, and not before the peer has reached the plans; the own status
    // is passed first, then the peer's.
    if (s->menu.peerPage >= PAGE_PLANS && s->frameCounter % kRefreshFrames == 0 && St().countdownRefresh)
        St().countdownRefresh(netMenuRemaining(netNow()) / kMsPerSecond, s->planStatus[selfId()],
                              s->planStatus[peerId()]);
    if (!netDone(St().planSessionDone))
        return PAGE_PLANS;
    if (netSendMenuState(NET_FORM_PLANS_DONE, 1, 0) != 0)
        return PAGE_PLANS;
    netCall(St().countdownClear);
    netCall(St().planCallbacksCancel);
    // The handle is forgotten only when the cancel succeeds.
    if (s->menu.callbackHandle >= 0 && netFrameCallbackCancel(s->menu.callbackHandle))
        s->menu.callbackHandle = -1;
    netCall(St().loadingEnd);
    return PAGE_EXCHANGE;
}

uint8_t pageExchange()
{
    NetSession *s = netSession();
    NetMenuRecord &m = s->menu;
    if (m.peerPage <= PAGE_PLANS)
        return PAGE_EXCHANGE;
    // Each station marks the other's message as sent, so one test below serves both. The marks
    // also keep a message that went out from being sent again while another is retried.
    if (netIsHost()) {
        if (!m.setupSent && netSendSetup() == 0)
            m.setupSent = 1;
        m.padConfigSent = 1;   // the client's to send
    } else {
        if (!m.padConfigSent && netSendPadConfig() == 0)
            m.padConfigSent = 1;
        m.setupSent = 1;   // the host's to send
    }
    if (!m.cameraSent && netSendCameraKind() == 0)
        m.cameraSent = 1;
    if (!m.setupSent || !m.cameraSent || !m.padConfigSent)
        return PAGE_EXCHANGE;
    selectionClear();
    return PAGE_AGREE;
}

uint8_t pageEnd()
{
    NetSession *s = netSession();
    // The plans are applied before the record is cleared. With menuTaken at 0, the next pass
    // through the first page sets up a new record.
    netCall(St().planApplyAndClose);
    netCall(St().textWindowDestroy);
    s->menu = NetMenuRecord{};
    s->menuTaken = 0;
    return NET_PAGE_DONE;
}

}  // namespace

int32_t netPreMatchStep()
{
    NetSession *s = netSession();
    uint8_t page = s->state[1];
    uint8_t reached = page;
    switch (page) {
    case PAGE_SETUP: reached = pageSetup(); break;
    case PAGE_CONNECT: reached = pageConnect(); break;
    case PAGE_TEAMS: reached = pageTeams(); break;
    case PAGE_KITS: reached = pageKits(); break;
    case PAGE_PLANS: reached = pagePlans(); break;
    case PAGE_EXCHANGE: reached = pageExchange(); break;
    // Page 6 sends nothing and just waits for the agreed flags.
    case PAGE_AGREE: reached = (s->flags & kAgreed) == kAgreed ? PAGE_END : PAGE_AGREE; break;
    case PAGE_END: reached = pageEnd(); break;
    default: reached = PAGE_SETUP; break;
    }
    // Page 7 reports 7 when the menu is done; page 6 reaching 7 only moves
    // the menu on to its end page.
    if (page == PAGE_END && reached == NET_PAGE_DONE)
        return 1;
    if (reached != page) {
        s->state[1] = reached;
        s->state[2] = page == PAGE_KITS ? 0 : s->state[2];
    }
    // The finished menu has returned above, so the record pageEnd cleared isn't written again.
    s->menu.page = reached;
    netCall(St().eventStep);
    return 0;
}

void netSetupTeams()
{
    NetSession *s = netSession();
    netCall(St().squadsBuild);
    netCall(St().playerBlocksAdvance);
    // The client uses the host's setting in place of its own, so both stations derive the squad
    // forms from the same value. A host without the service uses 0.
    int32_t setting = netIsHost() ? (g_netSessionServices.squadFormSetting ? g_netSessionServices.squadFormSetting() : 0)
                                  : netHostSquadForm();
    uint8_t forms[2][32];
    netSquadForms(setting, forms);
    for (int32_t side = 0; side < 2; side++)
        if (St().squadFormApply)
            St().squadFormApply(side, forms[side]);
    // Kinds 1 and 2, the replays, keep the tactics they have.
    if (s->matchKind == 0 || s->matchKind >= KIND_NEW_MENU)
        netCall(St().tacticsFromDb);
    netCall(St().planSessionBegin);
    netCall(St().stadiumChoose);
}
