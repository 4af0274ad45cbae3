// The 13 front-end panels and their runners.  Each panel fills its record
// with its five operations; a runner drives one panel from creation through
// its opening transition, its run and its closing transition to its result,
// one step a frame.  A runner's step is static: one feRunPanel and one
// feRunSettingsPanel run at a time.
#include "prg/frontend/fe_services.h"

#include "prg/frontend/fe_comp_settings.h"
#include "prg/frontend/fe_net_screens.h"
#include "prg/frontend/fe_draw.h"
#include "prg/frontend/fe_net_settings.h"
#include "prg/frontend/fe_training.h"
#include "prg/ui/screen/scr_loading.h"
#include "fs/loader.h"
#include "shell/shell_modes.h"

FePanel g_fePanels[FE_PANELS] = {
    {{}, &g_feModePanelOps},
    {{}, &g_feControllerPanelOps},
    {{}, &g_feTeamSelectPanelOps},
    {{}, &g_feKitPanelOps},
    {{}, &g_feLeaguePanelOps},
    {{}, &g_feCareerPanelOps},
    {{}, &g_feCupPanelOps},
    {{}, &g_feSettingsPanelOps},
    {{}, &g_feTrainingPanelOps},
    {{}, &g_feDrawPanelOps},
    {{}, &g_feNetSettingsPanelOps},
    {{}, &g_feNetHostPanelOps},
    {{}, &g_feNetClientPanelOps},
};
int8_t g_fePanelResult = FE_PANEL_RESULT_NONE;
uint32_t g_feRedrawBits;

namespace {

constexpr int32_t kFrontEndMode = 4;

enum PanelOp { OP_CREATE, OP_UPDATE, OP_OPENING, OP_CLOSING, OP_RUN };

int32_t s_runStep;
int32_t s_settingsStep;

FePanelFn opOf(const FePanelOps *ops, PanelOp op)
{
    switch (op) {
    case OP_CREATE: return ops->create;
    case OP_UPDATE: return ops->update;
    case OP_OPENING: return ops->opening;
    case OP_CLOSING: return ops->closing;
    default: return ops->run;
    }
}

// Panel numbers outside 0-12 and panels without operations answer 0; a
// missing transition counts as finished (1), any other missing operation
// answers 0.
int32_t callPanel(int32_t n, PanelOp op)
{
    if (n < 0 || n >= FE_PANELS || !g_fePanels[n].ops)
        return 0;
    FePanelFn fn = opOf(g_fePanels[n].ops, op);
    if (fn)
        return fn(n);
    return op == OP_OPENING || op == OP_CLOSING ? 1 : 0;
}

// While a panel runs in the front end, the match players' textures are
// acquired whenever the loader has nothing else to do.
void acquireWhileIdle(bool frontEndOnly)
{
    if (frontEndOnly && sysModeGet(0) != kFrontEndMode)
        return;
    if (fsLoadAllIdle() && g_feServiceHooks.acquirePlayerTextures)
        g_feServiceHooks.acquirePlayerTextures();
}

}  // namespace

int32_t fePanelCreate(int32_t n) { return callPanel(n, OP_CREATE); }
int32_t fePanelUpdate(int32_t n) { return callPanel(n, OP_UPDATE); }
int32_t fePanelOpening(int32_t n) { return callPanel(n, OP_OPENING); }
int32_t fePanelClosing(int32_t n) { return callPanel(n, OP_CLOSING); }
int32_t fePanelRun(int32_t n) { return callPanel(n, OP_RUN); }

int32_t feRunPanel(int32_t n)
{
    switch (s_runStep) {
    case 0:
        fePanelCreate(n);
        fePanelUpdate(n);
        s_runStep = 1;
        break;
    case 1: {
        int32_t r = fePanelOpening(n);
        fePanelUpdate(n);
        if (r == 2)
            s_runStep = 2;
        else if (r == 1)
            s_runStep = 3;   // the panel skips its run
        break;
    }
    case 2:
        g_fePanelResult = int8_t(fePanelRun(n));
        fePanelUpdate(n);
        acquireWhileIdle(true);
        if (g_fePanelResult != 0)
            s_runStep = 3;
        break;
    default:
        if (fePanelClosing(n) == 1) {
            s_runStep = 0;
            return g_fePanelResult;
        }
        break;
    }
    return 0;
}

int32_t feRunSettingsPanel()
{
    const int32_t n = FE_PANEL_MATCH_SETTINGS;
    switch (s_settingsStep) {
    case 0:
        fePanelCreate(n);
        s_settingsStep = 1;
        break;
    case 1:
        if (fePanelOpening(n) != 0)
            s_settingsStep = 2;
        break;
    case 2: {
        int32_t r = fePanelRun(n);   // the panel sets the result itself
        if (r == 1 || r == 2)
            s_settingsStep = 3;
        fePanelUpdate(n);
        acquireWhileIdle(false);
        break;
    }
    case 3:
        if (fePanelClosing(n) != 0)
            s_settingsStep = 4;
        break;
    default:
        s_settingsStep = 0;
        return g_fePanelResult;
    }
    return 0;
}

void fePanelStateReset()
{
    for (FePanel &p : g_fePanels)
        for (int16_t &w : p.state)
            w = 0;
    g_fePanelResult = FE_PANEL_RESULT_NONE;
}

void fePanelsInstall()
{
    for (FePanel &p : g_fePanels)
        p.ops = nullptr;
    g_fePanels[FE_PANEL_MODE_SELECT].ops = &g_feModePanelOps;
    g_fePanels[FE_PANEL_CONTROLLERS].ops = &g_feControllerPanelOps;
    g_fePanels[FE_PANEL_TEAM_SELECT].ops = &g_feTeamSelectPanelOps;
    g_fePanels[FE_PANEL_KITS].ops = &g_feKitPanelOps;
    g_fePanels[FE_PANEL_LEAGUE].ops = &g_feLeaguePanelOps;
    g_fePanels[FE_PANEL_CAREER].ops = &g_feCareerPanelOps;
    g_fePanels[FE_PANEL_CUP].ops = &g_feCupPanelOps;
    g_fePanels[FE_PANEL_MATCH_SETTINGS].ops = &g_feSettingsPanelOps;
    g_fePanels[FE_PANEL_TRAINING].ops = &g_feTrainingPanelOps;
    g_fePanels[FE_PANEL_DRAW].ops = &g_feDrawPanelOps;
    g_fePanels[FE_PANEL_NET_SETTINGS].ops = &g_feNetSettingsPanelOps;
    g_fePanels[FE_PANEL_NET_HOST].ops = &g_feNetHostPanelOps;
    g_fePanels[FE_PANEL_NET_CLIENT].ops = &g_feNetClientPanelOps;
}

int32_t fePanelOpenWhenUncovered(int32_t) { return uiUncoverScreen() ? 1 : 0; }

void fePanelRunnersReset() { s_runStep = s_settingsStep = 0; }

uint32_t feAddBits(uint32_t word, uint32_t mask) { return (word & mask) != mask ? word + mask : word; }
