// The team-plan exchange (the plan status while both players edit, the
// finished plan), the pause messages and the in-match menu messages.
#include "prg/net/net_session_local.h"

namespace {

// Builds and takes the plan, pause and menu messages between the two stations. Each sender fills a
// zeroed buffer of fixed size; each handler checks the type before it acts, then updates the
// NetSession record or passes the contents on through a service pointer, which may be null. Plan
// and pause values are kept per peer id, 1 for the host and 2 for the client. During play the host
// decides the pause state: the client asks, the host toggles and sends back the result. A finished
// plan arms a filter against older plan-status messages.
constexpr int32_t kPlanStatusBytes = 80;
constexpr int32_t kPlanStatusDataAt = 16;   // 4-aligned: 16 + 64 fill the message
constexpr int32_t kPlanDataBytes = 652;
constexpr int32_t kPlanDataAt = 10;
constexpr uint8_t kPlanInMenu = 1, kPlanInMatch = 2;
constexpr uint8_t kSessionMenuState = 3;
constexpr int32_t kPauseBytes = 16;
constexpr int32_t kMenuEventBytes = 12;
// 12 bytes of header and values leave 532 - 12 = 520 for the data, so NET_MENU_DATA_MAX must not
// exceed 520.
constexpr int32_t kMenuDataBytes = 532;
constexpr int32_t kMenuDataAt = 12;
constexpr int32_t kInputModeMenus = 2;

enum : uint16_t { PAUSE_REQUEST = 1, PAUSE_STATE = 2, PAUSE_EVENT = 3 };
// Goes into byte 11. netOnPause reads it only for PAUSE_EVENT; requests and states are told apart
// by the kind at offset 8.
enum : uint8_t { PAUSE_SUB_COUNT = 2, PAUSE_SUB_EVENT7 = 3, PAUSE_SUB_EXTRA = 4, PAUSE_SUB_STATE = 5, PAUSE_SUB_REQUEST = 6 };
enum : int32_t { EVENT_PAUSE_COUNT = 6, EVENT_MENU = 7 };

// The id must be 1 or 2: id 1 gives 0x01, id 2 gives 0x02, and id 0 would shift by -1.
uint8_t pauseBit(int32_t id) { return uint8_t(1u << (id - 1)); }

// Without a phase service the phase reads as 0, which eventPhase accepts but netSendPauseRequest,
// which wants 1, does not.
int32_t phaseOf(int32_t id) { return g_netSessionServices.phase ? g_netSessionServices.phase(id) : 0; }

// The phases in which the session's event handling may send its pause
// events: before the kick-off, the stoppages and the break.
bool eventPhase(int32_t phase)
{
    // Phase 1 is left out because netSendPauseRequest covers it.
    return phase == 0 || (phase >= 2 && phase <= 4) || phase == 9 || phase == 24;
}

int32_t sendPause(uint16_t kind, uint8_t value, uint8_t sub, uint32_t flags)
{
    NetSession *s = netSession();
    uint8_t msg[kPauseBytes] = {};
    netMsgHeader(msg, NET_MSG_PAUSE, netNow());
    netWr16(msg, 8, kind);
    msg[10] = value;
    msg[11] = sub;
    // Only a state message carries both ids' pause bits and counts; for the other kinds bytes
    // 12-15 stay 0.
    if (kind == PAUSE_STATE) {
        msg[12] = (s->pauseBits & pauseBit(1)) ? 1 : 0;
        msg[13] = (s->pauseBits & pauseBit(2)) ? 1 : 0;
        msg[14] = s->pauseCount[1];
        msg[15] = s->pauseCount[2];
    }
    return netSendToPeer(flags, msg, sizeof msg) < 0 ? -1 : 0;
}

int32_t sendPauseState() { return sendPause(PAUSE_STATE, netSession()->pauseCount[1], PAUSE_SUB_STATE, NET_PKT_RELIABLE); }

// A stamp not older than the last one from that id is taken.
bool freshPauseStamp(int32_t id, uint32_t stamp)
{
    NetSession *s = netSession();
    // Stamps come from the sender's own clock, so they are compared per id and never between ids.
    // After 500, a stamp of 499 is refused and 500 or 501 is taken.
    if (stamp < s->pauseStamp[id])
        return false;
    s->pauseStamp[id] = stamp;
    return true;
}

void raise(int32_t event, int32_t id)
{
    if (g_netSessionServices.eventRaise)
        g_netSessionServices.eventRaise(event, id);
}

}  // namespace

int32_t netSendPlanStatus(const uint8_t *change64, uint8_t status, int32_t reliable)
{
    NetSession *s = netSession();
    int32_t self = netLocalNode()->selfId;
    // planStatus is indexed by peer id, so a station without id 1 or 2 records nothing, though the
    // message is still sent.
    if (self == 1 || self == 2)
        s->planStatus[self] = status;
    uint8_t msg[kPlanStatusBytes] = {};
    netMsgHeader(msg, NET_MSG_PLAN_STATUS, netNow());
    msg[12] = s->state[0] == kSessionMenuState ? kPlanInMenu : kPlanInMatch;
    msg[13] = status;
    if (change64)
        std::memcpy(msg + kPlanStatusDataAt, change64, NET_PLAN_STATUS_BYTES);
    // The send result is dropped: the caller gets 0 even when the send fails.
    netSendToPeer(reliable ? NET_PKT_RELIABLE : 0, msg, sizeof msg);
    return 0;
}

int32_t netOnPlanStatus(const uint8_t *payload, const PlatSockAddr *)
{
    NetSession *s = netSession();
    int32_t id = netOtherId(payload);
    if (!netTypeIs(payload, NET_MSG_PLAN_STATUS) || id == 0)
        return -1;
    s->planStatus[id] = payload[13];
    // Set by netOnPlanData. A status sent before the finished plan may arrive after it, and its
    // change would overwrite that plan. With a plan stamped 1000, a status of 990 stops here; one
    // of 1000 or later clears the flag, and from then on stamps are not compared until the next
    // plan.
    if (s->flags & NET_SF_PLAN_DATA) {
        if (netRd32(payload, 4) < s->planStamp[id])
            return 0;
        s->flags &= ~NET_SF_PLAN_DATA;
    }
    // Status 0 is recorded but its change bytes are not applied.
    if (payload[13] != 0 && g_netSessionServices.planStatusApply)
        g_netSessionServices.planStatusApply(payload + kPlanStatusDataAt);
    return 0;
}

int32_t netSendPlanData(const uint8_t *plan642)
{
    uint8_t msg[kPlanDataBytes] = {};
    netMsgHeader(msg, NET_MSG_PLAN_DATA, netNow());
    // With no plan, byte 9 stays 0: the peer still resets the status and takes the stamp but
    // applies nothing.
    if (plan642) {
        msg[9] = 1;
        std::memcpy(msg + kPlanDataAt, plan642, NET_PLAN_DATA_BYTES);
    }
    return netSendToPeer(NET_PKT_RELIABLE, msg, sizeof msg) < 0 ? -1 : 0;
}

int32_t netOnPlanData(const uint8_t *payload, const PlatSockAddr *)
{
    NetSession *s = netSession();
    int32_t id = netOtherId(payload);
    if (!netTypeIs(payload, NET_MSG_PLAN_DATA) || id == 0)
        return -1;
    // The finished plan ends the sender's editing status. Its stamp is what netOnPlanStatus
    // compares with while the flag set below is up.
    s->planStatus[id] = 0;
    s->planStamp[id] = netRd32(payload, 4);
    if (payload[9] && g_netSessionServices.planDataApply)
        g_netSessionServices.planDataApply(netPeerSide(), payload + kPlanDataAt);
    s->flags |= NET_SF_PLAN_DATA;
    return 0;
}

void netPauseToggle(int32_t id)
{
    NetSession *s = netSession();
    if (id != 1 && id != 2)
        return;
    // A pause costs one from the count and lifting it gives one back, capped at
    // NET_PAUSE_COUNT_START: a count of 1 goes to 0 and returns to 1. With a count of 0 a new
    // pause is ignored, but a running one can still be lifted.
    if (s->pauseBits & pauseBit(id)) {
        s->pauseBits &= uint8_t(~pauseBit(id));
        if (s->pauseCount[id] < NET_PAUSE_COUNT_START)
            s->pauseCount[id]++;
    } else if (s->pauseCount[id] > 0) {
        s->pauseBits |= pauseBit(id);
        s->pauseCount[id]--;
    }
}

void netPauseFlagsUpdate()
{
    NetSession *s = netSession();
    // The match stays paused while either id's bit is set, so one side lifting its pause does not
    // resume play if the other still holds one.
    if (s->pauseBits)
        s->flags |= NET_SF_PAUSED;
    else
        s->flags &= ~NET_SF_PAUSED;
    if (g_netSessionServices.pausedSet)
        g_netSessionServices.pausedSet(s->pauseBits ? 1 : 0);
}

int32_t netSendPauseRequest()
{
    int32_t self = netLocalNode()->selfId;
    int32_t peer = self == 1 ? 2 : 1;
    // Both sides must be in phase 1; otherwise nothing is sent and the call still returns 0.
    if (phaseOf(self) != 1 || phaseOf(peer) != 1)
        return 0;
    // The client changes nothing of its own here; its bits and counts follow when the host's
    // PAUSE_STATE arrives.
    if (!netIsHost())
        return sendPause(PAUSE_REQUEST, netSession()->pauseCount[2], PAUSE_SUB_REQUEST, 0);
    netPauseToggle(1);
    netPauseFlagsUpdate();
    return sendPauseState();
}

int32_t netSendPauseEvent(int32_t event, int32_t restartKind)
{
    NetSession *s = netSession();
    int32_t self = netLocalNode()->selfId;
    if ((self != 1 && self != 2) || !eventPhase(phaseOf(self)))
        return 0;
    if (event == EVENT_MENU)
        return sendPause(PAUSE_EVENT, 0, PAUSE_SUB_EVENT7, NET_PKT_RELIABLE);
    if (event != EVENT_PAUSE_COUNT)
        return 0;
    // Restart kind 2 draws on the separate extra count and leaves pauseCount alone.
    if (restartKind == 2) {
        if (s->extraCount[self][0] == 0)
            return 0;
        s->extraCount[self][0]--;
        return sendPause(PAUSE_EVENT, s->extraCount[self][0], PAUSE_SUB_EXTRA, NET_PKT_RELIABLE);
    }
    // A pause whose bit is set was already paid for in netPauseToggle, so it is not charged again
    // unless the restart kind is 4. With a count of 2 and the bit set, kind 1 sends 2 and kind 4
    // sends 1; with the bit clear both send 1.
    if (!((s->pauseBits & pauseBit(self)) && restartKind != 4)) {
        if (s->pauseCount[self] == 0)
            return 0;
        s->pauseCount[self]--;
    }
    return sendPause(PAUSE_EVENT, s->pauseCount[self], PAUSE_SUB_COUNT, NET_PKT_RELIABLE);
}

int32_t netOnPause(const uint8_t *payload, const PlatSockAddr *)
{
    NetSession *s = netSession();
    if (!netTypeIs(payload, NET_MSG_PAUSE))
        return -1;
    int32_t id = netRd16(payload, 2);
    uint32_t stamp = netRd32(payload, 4);
    switch (netRd16(payload, 8)) {
    case PAUSE_REQUEST:
        // Only the host takes requests, and only from id 2, since it toggles its own pause
        // directly in netSendPauseRequest.
        if (!netIsHost() || id != 2 || !freshPauseStamp(id, stamp))
            return -1;
        netPauseToggle(id);
        netPauseFlagsUpdate();
        // The state goes back even when the toggle was ignored for lack of pauses, so the client
        // sees the real count.
        sendPauseState();
        return 0;
    case PAUSE_STATE:
        if (netIsHost() || !freshPauseStamp(1, stamp))
            return -1;
        // The client replaces its bits and both counts with the host's instead of toggling, so any
        // difference between the two is corrected.
        s->pauseBits = uint8_t((payload[12] ? pauseBit(1) : 0) | (payload[13] ? pauseBit(2) : 0));
        s->pauseCount[1] = payload[14];
        s->pauseCount[2] = payload[15];
        netPauseFlagsUpdate();
        return 0;
    case PAUSE_EVENT:
        if (netOtherId(payload) == 0)
            return -1;
        // Byte 10 is the count left after the sender's deduction, so it is stored as it is and not
        // subtracted again.
        if (payload[11] == PAUSE_SUB_COUNT || payload[11] == PAUSE_SUB_EXTRA) {
            if (payload[11] == PAUSE_SUB_COUNT)
                s->pauseCount[id] = payload[10];
            else
                s->extraCount[id][0] = payload[10];
            raise(EVENT_PAUSE_COUNT, id);
        } else if (payload[11] == PAUSE_SUB_EVENT7) {
            raise(EVENT_MENU, id);
        }
        return 0;
    default:
        return -1;
    }
}

int32_t netSendMenuEvent(const uint8_t *event8)
{
    // Both services must be present, with the input in menu mode and the pause menu on; otherwise
    // nothing is sent and 0 is returned.
    if (!g_netSessionServices.inputMode || g_netSessionServices.inputMode() != kInputModeMenus ||
        !g_netSessionServices.pauseMenuOn || g_netSessionServices.pauseMenuOn() != 1)
        return 0;
    uint8_t msg[kMenuEventBytes] = {};
    // Menu messages carry only type and sender id, no time stamp, so the contents can start at
    // offset 4.
    netWr16(msg, 0, NET_MSG_MENU_EVENT);
    netWr16(msg, 2, uint16_t(netLocalNode()->selfId));
    if (event8)
        std::memcpy(msg + 4, event8, NET_MENU_EVENT_BYTES);
    return netSendToPeer(NET_PKT_RELIABLE, msg, sizeof msg) < 0 ? -1 : 0;
}

int32_t netOnMenuEvent(const uint8_t *payload, const PlatSockAddr *)
{
    if (!netTypeIs(payload, NET_MSG_MENU_EVENT))
        return -1;
    if (g_netSessionServices.menuEventApply)
        g_netSessionServices.menuEventApply(payload + 4);
    return 0;
}

int32_t netSendMenuData(const void *data, uint32_t valueA, int32_t length, uint32_t valueB)
{
    if (!g_netSessionServices.inputMode || g_netSessionServices.inputMode() != kInputModeMenus)
        return 0;
    // Keeps the copy below inside msg. Null data is accepted only with length 0.
    if (length < 0 || length > NET_MENU_DATA_MAX || (length > 0 && !data))
        return -1;
    uint8_t msg[kMenuDataBytes] = {};
    netWr16(msg, 0, NET_MSG_MENU_DATA);
    netWr16(msg, 2, uint16_t(netLocalNode()->selfId));
    netWr32(msg, 4, valueA);
    netWr32(msg, 8, valueB);
    if (length > 0)
        std::memcpy(msg + kMenuDataAt, data, size_t(length));
    // The whole message is sent whatever the length, and the length is not in it: the receiver
    // sees the data followed by zeros.
    return netSend(NET_ALL_PEERS, NET_PKT_RELIABLE, msg, sizeof msg) < 0 ? -1 : 0;
}

int32_t netOnMenuData(const uint8_t *payload, const PlatSockAddr *)
{
    // The host refuses this message; only a client applies menu data.
    if (!netTypeIs(payload, NET_MSG_MENU_DATA) || netIsHost())
        return -1;
    if (g_netSessionServices.menuDataApply)
        g_netSessionServices.menuDataApply(netRd32(payload, 4), netRd32(payload, 8), payload + kMenuDataAt);
    return 0;
}
