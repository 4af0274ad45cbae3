/*
 * Puts the front end's global state into a known start before each test and hands the previous
 * option binding back after it. The state lives in globals that outlast a test, so SetUp clears it
 * again each time, while the layout and heap helpers are called by the tests that need them.
 */
#include "fe_setup_fixture.h"

#include <cstring>
#include <memory>

#include "core/heap.h"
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
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/team/kit_kit.h"
#include "prg/ui/text/msg_bank.h"
#include "shell/shell_frame.h"
#include "shell/shell_modes.h"
#include "tests/support/testkit.h"
#include "tools/mkdata/ui/gen_layout_compile.h"

OptionData *setupOptions()
{
    // One block serves the whole run, so its address stays the same and values written by one test
    // remain until the next SetUp wipes them.
    static std::unique_ptr<OptionData> data(new OptionData);
    return data.get();
}

void setupLayoutRegister(uint32_t id, const std::string &text)
{
    std::vector<uint8_t> bytes;
    std::string err;
    // A failed ASSERT returns from this helper only; the calling test runs on unless it checks for
    // the failure.
    ASSERT_TRUE(layCompile(text, &bytes, &err)) << err;
    void *data = memAlloc(uint32_t(bytes.size()));
    ASSERT_NE(data, nullptr);
    // The vector dies on return, so the layout is registered from a heap block.
    std::memcpy(data, bytes.data(), bytes.size());
    ASSERT_NE(uiLayoutRegister(id, data, uint32_t(bytes.size()), memGetCurrentArea(), nullptr), nullptr);
}

void setupHeapFresh()
{
    tkHeapFresh();
    uiCellPoolForget();
    uiScreensForget();
    uiHelpBarForget();
    feHelpBarForget();
    uiMsgForgetAll();
    uiKitBadgesReset();
}

void SetupLogic::SetUp()
{
    // Read before the bind below replaces it, as TearDown restores this pointer.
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
    // A second call in the same frame wipes the first one's codes, so input for two controllers
    // needs direct writes to g_feInput.
    feClearPadEvents();
    g_feInput.listMove[controller] = move;
    g_feInput.dirPress[controller] = press;
    g_feInput.action[controller] = action;
}

void SetupLogic::seed(uint32_t s) { sysRandomSeed(RANDOM_CHANNEL_GENERAL, s); }
