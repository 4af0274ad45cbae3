#include "fe_setup_fixture.h"

#include <cstring>
#include <memory>

#include "core/random.h"
#include "prg/data/option_data.h"
#include "prg/data/team_sheet.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_settings.h"
#include "prg/frontend/fe_setup.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "shell/shell_frame.h"
#include "shell/shell_modes.h"

OptionData *setupOptions()
{
    static std::unique_ptr<OptionData> data(new OptionData);
    return data.get();
}

void SetupLogic::SetUp()
{
    m_before = optData();
    std::memset(static_cast<void *>(setupOptions()), 0, sizeof(OptionData));
    optDataBind(setupOptions());
    sysModesReset();
    sysModeSet(0, SYS_MODE_SELECT);
    sysSetFrameRateMode(0);
    gameSettings.matchType = 0;
    gameSettings.sideController[0] = gameSettings.sideController[1] = 255;
    matchState.humanSides = 0;
    matchSetup = MatchSetup{};
    feSetupHooksReset();
    feMatchSettingsReset();
    feControllerScreenReset();
    feTeamPlanReset();
    feDestroyWindows();
    g_feControllers = FeControllerSetup{};
    g_feInput = FeInput{};
    g_fePanelResult = FE_PANEL_RESULT_NONE;
    g_feRedrawBits = 0;
    fePanelsInstall();
    fePanelRunnersReset();
    mtPadSlotsReset();
    g_feMainMenu = FeMainMenu{};
}

void SetupLogic::TearDown()
{
    feDestroyWindows();
    feSetupHooksReset();
    optDataBind(m_before);
    g_feInput = FeInput{};
}

void SetupLogic::input(int32_t controller, int32_t move, int32_t press, int32_t action)
{
    feClearPadEvents();
    g_feInput.listMove[controller] = move;
    g_feInput.dirPress[controller] = press;
    g_feInput.action[controller] = action;
}

void SetupLogic::seed(uint32_t s) { sysRandomSeed(RANDOM_CHANNEL_GENERAL, s); }
