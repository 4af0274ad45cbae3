// The network's start and end with the program, and the debug bring-up: the
// debug menu's NETWORK entry makes this PC a host or a client without the
// network screens.  The player picks server or client with controller port
// 0; a server starts the transport and waits for one client; a client
// searches the LAN, types the host's address and joins.  Game thread only;
// the state is the current station's (NetLanState.bringUp).
#pragma once

#include <cstdint>

struct DiscoveryReply;

enum : int32_t {
    NET_BRINGUP_SERVER = 0,
    NET_BRINGUP_CLIENT = 1,
    // network_select's states.
    NET_BRINGUP_CHOOSE = 0,
    NET_BRINGUP_START = 1,
    NET_BRINGUP_HOST_STARTED = 2,
    NET_BRINGUP_PROBE = 3,
    NET_BRINGUP_LOADS = 4,
    NET_BRINGUP_LOADS_IDLE = 5,
    NET_BRINGUP_ADDRESS = 6,
    NET_BRINGUP_CLIENT_START = 7,
    NET_BRINGUP_JOIN = 8,
    NET_BRINGUP_HOST_WAIT = 100,
    // netDebugMenuChoice's answers, once confirmed.
    NET_DEBUG_SESSION = 1,      // enter the network session mode at once
    NET_DEBUG_NOTHING = 2,
    NET_DEBUG_BRINGUP = 3,      // run network_select until it connects
};

// No socket library needs starting on this platform: clears the parked
// join request and answers 0.
int32_t netWinsockStart();
// The program's start-up call: netWinsockStart, whose answer is not used.
int32_t netStartup();

// The debug menu's three-way selector: 0 until confirmed, then choice + 1.
int32_t netDebugMenuChoice();
void netDebugMenuChoiceReset();

// One step of the bring-up per frame; 1 on the frame a connection is made.
int32_t network_select();
int32_t netBringUpState();
void netBringUpReset();

// The bring-up's callbacks: a lost peer, a host found by the search.
int32_t netDebugLost(int32_t id);
int32_t netDebugHostSeen(const DiscoveryReply *reply);

// The client's address entry: one frame of the text entry over the address
// text (1 confirmed, 0 running, 2 cancelled).  The game points it at edit
// mode's text entry; without one the default address is taken as typed.
extern int32_t (*netBringUpTextInput)(char *text, const char *defaultText);
