// The network's start with the program and the debug bring-up (see
// net_bringup.h).  The bring-up's prints of the original design print
// nothing, so none are made.
#include "prg/net/net_bringup.h"

#include <cstring>

#include "input/pad.h"
#include "prg/net/net_lan.h"
#include "prg/net/net_session.h"
#include "shell/shell_settings.h"

// Drives the debug connection as a state machine that network_select advances by at most one state
// per call, with its position, choices and typed address in the station's lan.bringUp.
// NET_BRINGUP_START splits the path: a server starts the transport and waits for a client, while a
// client searches, takes an address, starts the transport and polls netJoin. Both paths go back to
// NET_BRINGUP_CHOOSE when they connect and answer 1 on that call alone, so the caller must act on
// it at once. The debug menu's selector keeps its own fields in the same struct.
int32_t (*netBringUpTextInput)(char *text, const char *defaultText);

namespace {

enum : int32_t {
    PAD_PORT = 0,
    MODULE_TEXT_ENTRY = 3,
    MENU_CHOICES = 3,
    CLIENT_ID = 2,
    ENTRY_CONFIRMED = 1,
    SETTINGS_LAST_ADDRESS = 0,   // the settings' word of the last address
};
constexpr uint32_t PAD_DECIDE = 0x20000;
constexpr uint32_t PAD_CANCEL = 0x40000;
const char kHostName[] = "HOSTUSER";
const char kClientName[] = "CLIENTUSER";

NetBringUp &B() { return netStation()->lan.bringUp; }
NetSessionSteps &St() { return g_netSessionSteps; }

// Null steps answer as a test does: accepted, idle, done.
bool moduleRequest(int32_t module) { return !St().moduleRequest || St().moduleRequest(module); }
bool loadsIdle() { return !St().loadsIdle || St().loadsIdle(); }
void moduleClear(int32_t module)
{
    if (St().moduleClear)
        St().moduleClear(module);
}

void lostCallback(int32_t id) { netDebugLost(id); }
void hostSeenCallback(NetStation *, DiscoveryReply *reply) { netDebugHostSeen(reply); }

// Moves v by the up and down bits of port 0's auto-repeat word, within 0 to last.
int32_t choiceMoved(int32_t v, int32_t last)
{
    // The ends do not wrap. With both bits set, 1 goes to 0 and back to 1, but 0 ends at 1 because
    // the up step is skipped there.
    uint32_t repeat = padGetRepeat(PAD_PORT);
    if ((repeat & PAD_UP) && v > 0)
        v--;
    if ((repeat & PAD_DOWN) && v < last)
        v++;
    return v;
}

bool clientJoined()
{
    for (int32_t i = 0; i < 2; i++)
        if (netPeerTable()[i].id == CLIENT_ID)
            return true;
    return false;
}

void registerSession()
{
    netSetLostCallback(lostCallback);
    netSetReceiveCallback(qvMultiplayExecMain);
}

// The settings' last address in dotted form.
void defaultAddress(char *out, int32_t size) { platIpText(sysSettingsAddressGet(SETTINGS_LAST_ADDRESS), out, size); }

int32_t startStep()
{
    NetBringUp &b = B();
    if (St().syncReset)
        St().syncReset(0);
    // The server passes netStart no address and is its own first peer; the client's netStart has
    // to wait until an address is entered.
    if (b.choice != NET_BRINGUP_SERVER) {
        b.state = NET_BRINGUP_PROBE;
        return 0;
    }
    netStart(nullptr, nullptr);
    netSetLostCallback(lostCallback);
    netPeerAddSelf(kHostName);
    netSetReceiveCallback(qvMultiplayExecMain);
    b.state = NET_BRINGUP_HOST_STARTED;
    return 0;
}

int32_t addressStep()
{
    NetBringUp &b = B();
    char fallback[sizeof b.address];
    defaultAddress(fallback, sizeof fallback);
    // Starting as confirmed lets the step go on in the same frame when no text entry is installed.
    int32_t r = ENTRY_CONFIRMED;
    if (netBringUpTextInput)
        r = netBringUpTextInput(b.address, fallback);
    else
        std::memcpy(b.address, fallback, sizeof b.address);
    // Running, cancelled and any other answer stay on the entry.
    if (r == ENTRY_CONFIRMED)
        b.state = NET_BRINGUP_CLIENT_START;
    return 0;
}

int32_t joinStep()
{
    NetBringUp &b = B();
    // netJoin answers 0 while it is pending. Cancel only marks the join here; the next frame's
    // netJoin closes the socket and answers -1, which takes the failure path below.
    int32_t r = netJoin(kClientName, 0, 0);
    if (r == 0) {
        if (padGetPressed(PAD_PORT) & PAD_CANCEL)
            netJoinReset();
        return 0;
    }
    if (r == NET_JOIN_OK) {
        registerSession();
        moduleClear(MODULE_TEXT_ENTRY);
        b.state = NET_BRINGUP_CHOOSE;
        return 1;
    }
    // A failed join (already joined included) goes back to the choice.
    netStop();
    moduleClear(MODULE_TEXT_ENTRY);
    b.state = NET_BRINGUP_CHOOSE;
    return 0;
}

}  // namespace

int32_t netWinsockStart()
{
    netJoinParkClear();
    return 0;
}

int32_t netStartup()
{
    netWinsockStart();
    return 0;
}

int32_t netDebugMenuChoice()
{
    NetBringUp &b = B();
    // Once confirmed, the answer stays the same until the reset: a menuChoice of 2 gives 3,
    // NET_DEBUG_BRINGUP. The confirming call itself still returns 0.
    if (b.menuConfirmed)
        return b.menuChoice + 1;
    b.menuChoice = choiceMoved(b.menuChoice, MENU_CHOICES - 1);
    if (padGetRepeat(PAD_PORT) & PAD_DECIDE)
        b.menuConfirmed = 1;
    return 0;
}

void netDebugMenuChoiceReset()
{
    B().menuChoice = 0;
    B().menuConfirmed = 0;
}

int32_t network_select()
{
    NetBringUp &b = B();
    switch (b.state) {
    case NET_BRINGUP_CHOOSE:
        b.choice = choiceMoved(b.choice, NET_BRINGUP_CLIENT);
        if (padGetPressed(PAD_PORT) & PAD_DECIDE)
            b.state = NET_BRINGUP_START;
        return 0;
    case NET_BRINGUP_START: return startStep();
    case NET_BRINGUP_HOST_STARTED:
        b.state = NET_BRINGUP_HOST_WAIT;
        return 0;
    case NET_BRINGUP_HOST_WAIT:
        if (netIsHost() && clientJoined()) {
            b.state = NET_BRINGUP_CHOOSE;
            return 1;
        }
        return 0;
    case NET_BRINGUP_PROBE:
        // The search runs on this thread and returns only after its quiet window, so the frame is
        // held up meanwhile. If the module request is refused, the state stays here and the next
        // call searches again.
        netDiscover(hostSeenCallback);
        if (moduleRequest(MODULE_TEXT_ENTRY))
            b.state = NET_BRINGUP_LOADS;
        return 0;
    case NET_BRINGUP_LOADS:
        b.state = NET_BRINGUP_LOADS_IDLE;
        return 0;
    case NET_BRINGUP_LOADS_IDLE:
        if (loadsIdle()) {
            defaultAddress(b.address, sizeof b.address);
            b.state = NET_BRINGUP_ADDRESS;
        }
        return 0;
    case NET_BRINGUP_ADDRESS: return addressStep();
    case NET_BRINGUP_CLIENT_START:
        netStart(b.address, nullptr);
        b.state = NET_BRINGUP_JOIN;
        return 0;
    case NET_BRINGUP_JOIN: return joinStep();
    default:
        // No such step: back to the choice.
        b.state = NET_BRINGUP_CHOOSE;
        return 0;
    }
}

int32_t netBringUpState() { return B().state; }

// Clears the menu's choice along with the state and address, but stops neither the transport nor a
// join in progress.
void netBringUpReset() { B() = NetBringUp{}; }

int32_t netDebugLost(int32_t) { return 0; }

int32_t netDebugHostSeen(const DiscoveryReply *) { return 0; }
