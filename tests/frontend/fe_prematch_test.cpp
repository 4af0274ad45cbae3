// The pre-match menu on the 2D toolkit: where its cursor starts and how
// cancel moves it, the store-plan row of the competitions, the store-plan
// and leave questions, and the runner's answers.
#include <cstring>
#include <vector>

#include "front_fixture.h"

#include "gfx/gfx.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_prematch.h"
#include "prg/frontend/fe_question.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/scr_loading.h"
#include "shell/shell_modes.h"

namespace {

std::vector<int32_t> g_stored;

class FePreMatch : public FrontTest {
protected:
    OptionData *before = nullptr;

    void SetUp() override
    {
        FrontTest::SetUp();
        before = optData();
        std::memset(static_cast<void *>(options()), 0, sizeof(OptionData));
        optDataBind(options());
        sysModeSet(0, SYS_MODE_PRE_MATCH);
        gameSettings.matchType = 0;
        matchState.humanSides = 1;
        feSetupHooksReset();
        feVsMenuReset();
        g_stored.clear();
        g_feSetupHooks.vsStorePlan = [](int32_t side) { g_stored.push_back(side); };
        uiCoverFree();
        feClearPadEvents();
        feHelpBarForget();
    }
    void TearDown() override
    {
        feVsMenuReset();
        feSetHelpBarKind(FE_HELP_DESTROY);
        feHelpBarForget();
        uiScreenHeaderDestroy();
        uiCoverFree();
        feBackgroundRelease();
        feUnbindMenuButtons();
        feSetupHooksReset();
        optDataBind(before);
        gameSettings.matchType = 0;
        matchState.humanSides = 0;
        FrontTest::TearDown();
    }
    static OptionData *options()
    {
        static OptionData *data = new OptionData;
        return data;
    }
    // This frame's codes of the menu's controller.
    static void input(int32_t move, int32_t action)
    {
        feClearPadEvents();
        g_feInput.listMove[g_feInput.controller] = move;
        g_feInput.action[g_feInput.controller] = action;
    }
    static int32_t run(int32_t move = 0, int32_t action = 0)
    {
        input(move, action);
        int32_t r = feVsMenuRun();
        feVsMenuUpdate();
        uiTaskRunFrame();
        gfxFadeStep();
        return r;
    }
    static int32_t cursor() { return g_feVsMenu.list[0]; }
};

// The cursor starts on the team plan, or on kick off when no side has a
// human player.
TEST_F(FePreMatch, CursorStartsOnKickOffWithoutAHumanSide)
{
    for (uint8_t humans : {uint8_t(1), uint8_t(0)}) {
        matchState.humanSides = humans;
        feVsMenuReset();
        feVsMenuCreate();
        EXPECT_EQ(cursor(), humans ? FE_VS_TEAM_PLAN : FE_VS_KICK_OFF) << int(humans);
        EXPECT_EQ(g_feVsMenu.noHuman, humans ? 0 : 1);
    }
}

// Only a career offers the store-plan row; elsewhere (a cup, a match) the
// cursor passes over it.
TEST_F(FePreMatch, StorePlanRowOnlyInACareer)
{
    struct Case {
        uint32_t type;
        int32_t below;
    };
    for (Case c : {Case{2, FE_VS_SHORT_LOADING}, Case{0, FE_VS_SHORT_LOADING}, Case{4, FE_VS_STORE_PLAN}}) {
        gameSettings.matchType = c.type;
        feVsMenuReset();
        feVsMenuCreate();
        run(FE_MOVE_DOWN);
        EXPECT_EQ(cursor(), c.below) << "type " << c.type;
    }
}

// Cancel on kick off goes to leave, again back to kick off; from any other
// row to kick off.
TEST_F(FePreMatch, CancelMovesBetweenKickOffAndLeave)
{
    feVsMenuCreate();
    ASSERT_EQ(cursor(), FE_VS_TEAM_PLAN);
    run(0, FE_ACT_CANCEL);
    EXPECT_EQ(cursor(), FE_VS_KICK_OFF);
    run(0, FE_ACT_CANCEL);
    EXPECT_EQ(cursor(), FE_VS_LEAVE);
    run(0, FE_ACT_CANCEL);
    EXPECT_EQ(cursor(), FE_VS_KICK_OFF);
    EXPECT_EQ(run(0, FE_ACT_DECIDE), 2) << "decide on kick off";
}

// The short-loading row: left or right toggles game option byte 15, decide
// puts the cursor on kick off.
TEST_F(FePreMatch, ShortLoadingRowTogglesTheOption)
{
    feVsMenuCreate();
    run(FE_MOVE_DOWN);
    ASSERT_EQ(cursor(), FE_VS_SHORT_LOADING);
    run(FE_MOVE_RIGHT);
    EXPECT_EQ(optGameOptions()[15], 1);
    run(FE_MOVE_LEFT);
    EXPECT_EQ(optGameOptions()[15], 0);
    EXPECT_EQ(run(0, FE_ACT_DECIDE), 0);
    EXPECT_EQ(cursor(), FE_VS_KICK_OFF);
}

// The leave question starts on no: decide at once or cancel goes back to
// the menu; yes leaves (answer 1).
TEST_F(FePreMatch, LeaveQuestionStartsOnNo)
{
    feVsMenuCreate();
    for (int32_t closing : {FE_ACT_DECIDE, FE_ACT_CANCEL}) {
        run(0, FE_ACT_CANCEL);
        if (cursor() != FE_VS_LEAVE)
            run(0, FE_ACT_CANCEL);
        ASSERT_EQ(cursor(), FE_VS_LEAVE);
        run(0, FE_ACT_DECIDE);
        EXPECT_EQ(g_feVsMenu.subStep, FE_VS_SUB_LEAVE);
        run();
        EXPECT_EQ(feQuestionCursor(), 1);
        EXPECT_EQ(run(0, closing), 0);
        EXPECT_EQ(g_feVsMenu.subStep, FE_VS_SUB_MENU) << closing;
    }
    run(0, FE_ACT_DECIDE);
    run();
    run(FE_MOVE_UP);
    EXPECT_EQ(run(0, FE_ACT_DECIDE), 1);
}

// The store-plan question: no stores nothing; yes stores the plan and its
// message stays 120 frames unless decide or cancel comes first.
TEST_F(FePreMatch, StorePlanQuestion)
{
    gameSettings.matchType = 4;
    feVsMenuCreate();
    auto openStore = [] {
        run(FE_MOVE_DOWN);
        ASSERT_EQ(cursor(), FE_VS_STORE_PLAN);
        run(0, FE_ACT_DECIDE);
        ASSERT_EQ(g_feVsMenu.subStep, FE_VS_SUB_ACTION);
        run();   // the window opens on yes
        ASSERT_EQ(feQuestionCursor(), 0);
    };
    openStore();
    run(FE_MOVE_DOWN);
    run(0, FE_ACT_DECIDE);
    EXPECT_EQ(g_feVsMenu.subStep, FE_VS_SUB_MENU);
    EXPECT_TRUE(g_stored.empty()) << "no stores nothing";

    run(FE_MOVE_UP);
    openStore();
    run(0, FE_ACT_DECIDE);
    EXPECT_EQ(g_stored, std::vector<int32_t>{1});
    EXPECT_EQ(feVsStoredFramesLeft(), FE_VS_STORED_FRAMES);
    int32_t frames = 0;
    while (g_feVsMenu.subStep == FE_VS_SUB_ACTION && frames < 200) {
        run();
        frames++;
    }
    EXPECT_EQ(frames, FE_VS_STORED_FRAMES);

    run(FE_MOVE_UP);
    openStore();
    run(0, FE_ACT_DECIDE);
    run();
    run(0, FE_ACT_CANCEL);
    EXPECT_EQ(g_feVsMenu.subStep, FE_VS_SUB_MENU) << "cancel closes the message at once";
}

// The runner answers 2 while it runs, then 0 after kick off or 1 after
// leaving, its screen and background gone.
TEST_F(FePreMatch, RunnerAnswersKickOffOrLeave)
{
    for (int32_t leave : {0, 1}) {
        SCOPED_TRACE(leave);
        feVsMenuReset();
        int32_t answer = 2, frames = 0;
        for (; answer == 2 && frames < 600; frames++) {
            int32_t action = 0, move = 0;
            if (g_feVsMenu.built && frames % 2 == 0) {
                if (!leave)
                    action = cursor() == FE_VS_KICK_OFF ? FE_ACT_DECIDE : FE_ACT_CANCEL;
                else if (g_feVsMenu.subStep == FE_VS_SUB_LEAVE && feQuestionCursor() == 1)
                    move = FE_MOVE_UP;
                else
                    action = cursor() == FE_VS_LEAVE ? FE_ACT_DECIDE : FE_ACT_CANCEL;
            }
            input(move, action);
            answer = fePreMatchMenu();
            uiTaskRunFrame();
            gfxFadeStep();
        }
        EXPECT_EQ(answer, leave ? 1 : 0);
        EXPECT_EQ(g_feVsMenu.built, 0);
        // The match background the menu set goes with its screen: the
        // line-up scene frees its memory, and the front end must make its
        // own again when the player comes back.
        EXPECT_EQ(g_feBackground.kind, 0);
        EXPECT_EQ(g_feBackground.sprites[0], nullptr);
        uiCoverFree();
    }
}

}  // namespace
