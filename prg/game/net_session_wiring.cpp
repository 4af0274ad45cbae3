// The network game session in the game: the dispatcher as the transport's
// receive callback, mode 15, chat both ways, the commentary's requests from
// the host, and the loader, module and front-end calls of the session's
// states.  What the session asks of subsystems still to come stays on the
// list of stand-ins (prg/game/standins.cpp).
#include "core/modslot.h"
#include "core/random.h"
#include "fs/loader.h"
#include "input/chat.h"
#include "prg/commentary/commentary.h"
#include "prg/data/gamedb.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/game/wiring.h"
#include "prg/net/net_session.h"
#include "shell/shell_modes.h"

namespace {

int32_t teamIsValid(int32_t team) { return dbTeamName(team, 0) != nullptr; }
void moduleClear(int32_t module) { sysSlotClear(sysModuleSlot(module)); }
void returnToFrontEnd() { sysModeSet(0, SYS_MODE_SELECT); }
// The transport's loss of every peer reaches the session as its
// connection-lost event.
void connectionLost() { netSessionOnEvent(16); }
void frameCallbackCancel(int32_t handle) { netFrameCallbackCancel(handle); }

}  // namespace

void gameWireNetSession()
{
    netSetReceiveCallback(qvMultiplayExecMain);
    sysModeHandlerSet(SYS_MODE_NETWORK, netSessionMain);
    sysChatSetSendHook(netSendTextLine);
    g_netSessionHooks.sendPeerList = netSendPeerList;
    g_netSessionHooks.signalDisconnect = connectionLost;
    g_feSetupHooks.netFrameCallbackAdd = netFrameCallbackAdd;
    g_feSetupHooks.netFrameCallbackCancel = frameCallbackCancel;

    NetSessionServices &sv = g_netSessionServices;
    sv.textPrint = sysChatReceive;
    sv.commentaryReceive = cmtNetReceive;
    sv.teamIsValid = teamIsValid;
    sv.randomBelow = sysRandomBelow;

    NetSessionSteps &st = g_netSessionSteps;
    st.loadsIdle = fsLoadAllIdle;
    st.moduleRequest = sysModuleActivate;
    st.moduleClear = moduleClear;
    st.textWindowCreate = sysChatOverlayOn;
    st.textWindowDestroy = sysChatOverlayOff;
    st.returnToFrontEnd = returnToFrontEnd;
}
