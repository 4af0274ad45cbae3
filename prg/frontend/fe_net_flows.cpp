// The main menu's network flows: A hosts (the network match settings, then
// the host wait screen), B joins (the client screen).  Both first put the
// default game data in place, so that both machines play with the same
// data, and load the network message bank; backing out restores the
// player's own data, success hands over to the network game.
#include "prg/frontend/fe_net_local.h"

#include "prg/data/save_ctrl.h"
#include "prg/frontend/fe_main_menu.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_net_settings.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/text/msg_bank.h"
#include "fs/loader.h"

namespace {

enum : int32_t {
    FLOW_DEFAULTS = 0,
    FLOW_MESSAGES = 1,
    FLOW_FIRST = 2,     // A: the settings; B: the client screen
    FLOW_HOST = 3,
    MSG_FILE_NETWORK = 16,   // the network message bank
};

struct Flows {
    int32_t a, b;
};
Flows s_flows;

uint32_t messageFile() { return uiLangMsgFile(MSG_FILE_NETWORK); }

// 1 once the defaults are in place and the message bank has loaded.
int32_t prepare(int32_t &step)
{
    if (step == FLOW_DEFAULTS) {
        if (dbLoadNetworkDefaults() != 1)
            return 0;
        if (!uiMsgFindBank(messageFile()))
            uiMsgLoadCur(messageFile());
        step = FLOW_MESSAGES;
        return 0;
    }
    if (step == FLOW_MESSAGES && fsLoadAllIdle())
        step = FLOW_FIRST;
    return step >= FLOW_FIRST ? 1 : 0;
}

void backToMenu(int32_t &step)
{
    netSessionClearReady();
    dbApplyPendingOptionData();
    uiMsgUnload(messageFile());
    step = FLOW_DEFAULTS;
    feMainMenuReset();
}

// The network game takes over from the front end.
void finish(int32_t &step)
{
    netSessionSetReady();
    uiMsgUnload(messageFile());
    feTicker(0);
    FeMainMenu &m = g_feMainMenu;
    m.loadRequested = 0;
    m.specialEntry = 0;
    m.screen = FE_MENU_PANEL;
    g_fePanelResult = 0;
    gameSettings.matchType = 0;
    feSetModeState(FE_STATE_NETWORK);
    step = FLOW_DEFAULTS;
}

}  // namespace

int32_t feMenuNetworkFlowA()
{
    int32_t &step = s_flows.a;
    if (!prepare(step))
        return 0;
    int32_t r = 0;
    if (step == FLOW_FIRST) {
        // The host's error record starts clear whenever the settings open.
        netHostErrorReset();
        r = netSettingsScreen();
        if (r == 1)
            backToMenu(step);
        else if (r == 2)
            step = FLOW_HOST;
        return 0;
    }
    r = netHostScreen();
    if (r == 1)
        step = FLOW_FIRST;
    else if (r == 2)
        finish(step);
    return 0;
}

int32_t feMenuNetworkFlowB()
{
    int32_t &step = s_flows.b;
    if (!prepare(step))
        return 0;
    int32_t r = netClientScreen();
    if (r == 1)
        backToMenu(step);
    else if (r == 2)
        finish(step);
    return 0;
}

void netFlowsReset() { s_flows = Flows{}; }
