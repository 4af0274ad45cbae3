/*
 * Puts the front end's shared globals into a known state around each test and offers helpers to
 * feed input, seed the random channel and recolour kits. SetUp runs the base fixture first and
 * TearDown runs it last, so the panel, grid and bar resets happen within the base's lifetime.
 */
#include "fe_teams_fixture.h"

#include "core/random.h"
#include "prg/data/fixture.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_grid.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_kits.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_ratings.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/ui/screen/help_bar.h"
#include "shell/shell_modes.h"

void TeamsTest::SetUp()
{
    EditedDbTest::SetUp();
    // Must precede the unbinding below: read afterwards, it would save null and TearDown would
    // rebind nothing.
    m_before = optData();
    optDataBind(nullptr);
    sysModesReset();
    sysModeSet(0, SYS_MODE_SELECT);
    gameSettings.matchType = 0;
    gameSettings.kitChoice[0] = gameSettings.kitChoice[1] = 0;
    matchState.humanSides = 0;
    matchSetup = MatchSetup{};
    feSetupHooksReset();
    fePanelsInstall();
    fePanelStateReset();
    fePanelRunnersReset();
    feTeamSelectReset();
    feKitPanelReset();
    feKitPreviewFlagClear(0);
    feKitPreviewFlagClear(1);
    feRatingBarsDestroy();
    g_feInput = FeInput{};
    g_feRedrawBits = 0;
    g_feSaveOp = 0;
    // The panels build help bars: one another test left lived in its heap.
    uiHelpBarForget();
    feHelpBarForget();
}

void TeamsTest::TearDown()
{
    feKitPanelReset();
    feGridFree();
    feRatingBarsDestroy();
    feSetupHooksReset();
    optDataBind(m_before);
    g_feInput = FeInput{};
    uiHelpBarForget();
    feHelpBarForget();
    EditedDbTest::TearDown();
}

void TeamsTest::input(int32_t move, int32_t action, int32_t controller)
{
    // Wipes earlier codes first, so a second call replaces the first: input(0, a, 0) then input(0,
    // b, 1) leaves only controller 1 acting.
    feClearPadEvents();
    g_feInput.listMove[controller] = move;
    g_feInput.action[controller] = action;
}

void TeamsTest::seed(uint32_t s) { sysRandomSeed(RANDOM_CHANNEL_GENERAL, s); }

void TeamsTest::kitColours(int32_t team, int32_t kit, int32_t wearer, uint8_t primary, uint8_t secondary,
                           uint8_t third)
{
    // The team number is the row index itself, counted from 0.
    TeamKitEntry &e = row<TeamUniform>(DB_SEC_UNIFORMS, team)->entry[dbKitEntryIndex(kit, wearer)];
    e.inUse = 1;
    e.shirtStyle = 1;    // a plain style: the entry's own colours count
    e.shortsStyle = 1;
    e.colour[0] = primary;
    e.colour[1] = secondary;
    // Index 2 is skipped and keeps its database value.
    e.colour[3] = third;
}
