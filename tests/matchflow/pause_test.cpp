// The pause flow: the pause buttons, the lost controller, the wait for the
// break, the menu kind; and the command list's rows, cursor, close and the
// changes it applies, the confirmation dialog and quit.
#include <cstring>

#include "core/modslot.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/restart/restart.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_commands.h"
#include "prg/matchflow/mf_net_end.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/ui/widget/menu_window.h"
#include "tests/matchflow/menu_fixture.h"
#include "tests/support/testkit.h"

namespace {

class Pause : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        ASSERT_NE(tkRecordingStart(640, 480), nullptr);   // the pause asks for a usable device
        gameSettings.playRunning = 1;
    }
    void TearDown() override
    {
        MenuTest::TearDown();
        tkRecordingStop();
    }
    static void human(int32_t slot, int32_t port, int32_t team)
    {
        mtPadSlots[slot].port = uint8_t(port);
        mtPadSlots[slot].team = uint8_t(team);
    }
};

// No controller device is connected in the tests: every used port is lost.
TEST_F(Pause, ALostControllerPausesOnItsSecondFrameForTheLowestLostPort)
{
    human(0, 6, 1);   // pad port bit 6
    human(1, 1, 0);   // controller 1: bit 4 of the port order
    mflPortsInUseUpdate();
    EXPECT_EQ(mflPause.portsInUse, (1u << 6) | (1u << 4));
    mflPadLossTask(nullptr);
    EXPECT_EQ(gameSettings.paused, MFL_PAUSE_RUNNING);
    EXPECT_EQ(mflPause.padLossLatch, 1);
    mflPadLossTask(nullptr);
    EXPECT_EQ(gameSettings.paused, MFL_PAUSE_OPEN);
    EXPECT_EQ(gameSettings.pauseOpener, 1);   // the inverse order of bit 4
    EXPECT_EQ(mflPause.padLossLatch, 0);
}

// A device serves ports 0-3 or 4-7: with its group's bits gone from the
// recorded mask, every used port of the group counts as lost, so the pause
// goes to the lowest used one.
TEST_F(Pause, ALostDeviceLosesEveryUsedPortOfItsGroup)
{
    struct Case {
        uint32_t inUse, lost, saved, widened;
    };
    const Case cases[] = {
        {0xE0, 0x80, 0x0F, 0xE0},   // ports 5-7 used, the second device gone
        {0xE0, 0x80, 0xFF, 0x80},   // the device is there: only the lost port
        {0x10, 0x10, 0x0F, 0x10},   // port 4 alone does not widen its group
        {0x0B, 0x08, 0xF0, 0x0B},   // ports 0, 1, 3 used, the first device gone
        {0x01, 0x01, 0xF0, 0x01},   // port 0 alone does not widen its group
        {0x0B, 0x08, 0x07, 0x0B},   // one bit of the group missing is enough
        {0xE0, 0x80, 0x7F, 0xE0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mflPadLossPorts(c.inUse, c.lost, c.saved), c.widened) << std::hex << c.inUse << " " << c.saved;
}

TEST_F(Pause, AControllerBackAfterOneFrameDoesNotPause)
{
    human(0, 2, 0);
    mflPortsInUseUpdate();
    mflPadLossTask(nullptr);
    EXPECT_EQ(mflPause.padLossLatch, 1);
    mflPause.portsInUse = 0;   // nothing of it missing any more
    mflPadLossTask(nullptr);
    EXPECT_EQ(mflPause.padLossLatch, 0);
    EXPECT_EQ(gameSettings.paused, MFL_PAUSE_RUNNING);
}

TEST_F(Pause, WithoutAPadSlotTheFirstControllerStillPauses)
{
    EXPECT_EQ(mflPauseButtonsBind(), 0);
    EXPECT_NE(mflPause.pauseBindings[0], -1);
    for (int32_t c = 1; c < 8; c++)
        EXPECT_EQ(mflPause.pauseBindings[c], -1) << c;
    human(0, 3, 0);
    EXPECT_EQ(mflPauseButtonsBind(), 1);
    EXPECT_EQ(mflPause.pauseBindings[0], -1);
    EXPECT_NE(mflPause.pauseBindings[3], -1);
    press(3, MFL_PAUSE_BUTTON);
    EXPECT_EQ(gameSettings.paused, MFL_PAUSE_OPEN);
    EXPECT_EQ(gameSettings.pauseOpener, 3);
}

TEST_F(Pause, TheTasksRunFromTheMenuStartToItsStop)
{
    gameSettings.breakRequest = 1;
    mflMenuTasksStart(1);
    EXPECT_EQ(mflPause.menuStartedMode, 1);
    EXPECT_NE(mflPause.rootTask, nullptr);
    EXPECT_NE(mflPause.padLossTask, nullptr);   // offline: the pad-loss task, no network pause
    EXPECT_EQ(mflPause.netTask, nullptr);
    EXPECT_NE(mflPause.pauseBindings[0], -1);
    EXPECT_EQ(gameSettings.breakRequest, 0);
    EXPECT_EQ(gameSettings.playRunning, 0);
    // A second start in mode 1 changes nothing.
    UiTask *root = mflPause.rootTask;
    mflMenuTasksStart(1);
    EXPECT_EQ(mflPause.rootTask, root);
    mflMenuTasksStop();
    EXPECT_EQ(mflPause.menuStartedMode, 0);
    EXPECT_EQ(mflPause.rootTask, nullptr);
    EXPECT_EQ(mflPause.pauseBindings[0], -1);
}

TEST_F(Pause, APressOutOfPlayOrWhileOpenIsIgnored)
{
    gameSettings.playRunning = 0;
    mflPausePressed(0);
    EXPECT_EQ(gameSettings.paused, MFL_PAUSE_RUNNING);
    gameSettings.playRunning = 1;
    gameSettings.paused = MFL_PAUSE_CLOSING;
    mflPausePressed(2);
    EXPECT_EQ(gameSettings.pauseOpener, 255);
}

TEST_F(Pause, APauseDuringTheBreakWaitsForItsEnd)
{
    gameSettings.paused = MFL_PAUSE_OPEN;
    gameSettings.breakRequest = 1;
    mflMenuRootTask(nullptr);
    EXPECT_EQ(mflPause.frameCount, 0u);
    gameSettings.breakRequest = 0;
    mflMenuRootTask(nullptr);
    EXPECT_EQ(mflPause.frameCount, 1u);
    EXPECT_EQ(mflPause.pauseStep, 1);
}

TEST_F(Pause, MenuKindByGame)
{
    struct Case {
        uint32_t matchType, trainingKind, variant;
        bool shootoutPhase;
        uint8_t kind;
    };
    const Case cases[] = {
        {0, 0, 0, false, MFL_MENU_ORDINARY}, {0, 0, 0, true, MFL_MENU_SHOOTOUT},  {8, 0, 0, false, MFL_MENU_ORDINARY},
        {1, 0, 0, false, MFL_MENU_CUP},      {4, 0, 0, true, MFL_MENU_SHOOTOUT},  {2, 0, 0, false, MFL_MENU_CUP},
        {7, 0, 0, false, MFL_MENU_SHOOTOUT}, {5, 0, 0, false, MFL_MENU_FREE_TRAINING},
        {5, 0, 1, false, MFL_MENU_FREE_TRAINING_1}, {5, 2, 0, false, MFL_MENU_TRAINING_12},
        {5, 3, 0, false, MFL_MENU_TRAINING_3},      {5, 4, 0, false, MFL_MENU_TRAINING_4},
        {5, 5, 0, false, MFL_MENU_TRAINING_5},      {5, 6, 0, false, MFL_MENU_ORDINARY},
    };
    for (const Case &c : cases) {
        gameSettings.matchType = c.matchType;
        gameSettings.trainingKind = c.trainingKind;
        gameSettings.trainingVariant = c.variant;
        // The phase counts only while the match module is active in its slot.
        sysSlotSet(MFL_MATCH_MODULE_SLOT, MFL_MATCH_MODULE, c.shootoutPhase ? 1 : 0);
        mtPhaseSet(MT_LEVEL_PHASE, c.shootoutPhase ? MT_PHASE_SHOOTOUT : MT_PHASE_IN_PLAY);
        EXPECT_EQ(mflMenuKind(), c.kind) << c.matchType << " " << c.trainingKind;
    }
    sysSlotClear(MFL_MATCH_MODULE_SLOT);
}

// ------------------------------------------------------------ the command list

class CommandListTest : public Pause {
protected:
    void open()
    {
        gameSettings.paused = MFL_PAUSE_OPEN;
        gameSettings.pauseOpener = 0;
        ASSERT_EQ(mflCmdListOpen(), 1);
        ASSERT_NE(mflCmdList(), nullptr);
    }
};

TEST_F(CommandListTest, RowsByKindAndUnlock)
{
    // Kind, rows without and with the game-speed unlock.
    const int32_t rows[11][2] = {{12, 13}, {13, 14}, {12, 13}, {5, 6},  {16, 17}, {10, 10},
                                 {9, 9},   {16, 17}, {9, 9},   {10, 10}, {5, 5}};
    for (uint8_t kind = 0; kind <= MFL_MENU_NETWORK; kind++)
        for (int32_t unlocked = 0; unlocked < 2; unlocked++) {
            int32_t n = 0;
            const MflCmdRow *r = mflCmdListRows(kind, unlocked, &n);
            EXPECT_EQ(n, rows[kind][unlocked]) << int(kind) << " " << unlocked;
            EXPECT_EQ(r[0].handler, mflCmdListResume) << int(kind);
        }
    // The shoot-out keeps the player pages and quit.
    int32_t n = 0;
    const MflCmdRow *shootout = mflCmdListRows(MFL_MENU_SHOOTOUT, 0, &n);
    EXPECT_EQ(shootout[1].caption, 0xc0019u);
    EXPECT_EQ(shootout[n - 1].handler, mflQuitOpen);
    // Free training variant 1 renames its quit row by the unlock.
    EXPECT_EQ(mflCmdListRows(MFL_MENU_FREE_TRAINING_1, 0, &n)[n - 1].caption, 0xd0012u);
    EXPECT_EQ(mflCmdListRows(MFL_MENU_FREE_TRAINING_1, 1, &n)[n - 1].caption, 0xd0013u);
}

TEST_F(CommandListTest, TheCursorCyclesTheEnabledRowsOnly)
{
    open();
    CommandList *l = mflCmdList();
    // Without a human controller the team-plan and substitution rows are
    // off, and without a replay the replay row, and outside a restart the
    // takers' row.
    EXPECT_TRUE(l->disabled[1] && l->disabled[2] && l->disabled[3]);
    for (int32_t i = 1; i < l->length - 1; i++)
        l->disabled[i] = 1;
    mflCmdListMove(1);
    EXPECT_EQ(l->cursor, l->length - 1);
    mflCmdListMove(1);
    EXPECT_EQ(l->cursor, 0);
    mflCmdListMove(-1);
    EXPECT_EQ(l->cursor, l->length - 1);
}

TEST_F(CommandListTest, BackResumesWithThePauseCueAndThePauseFlowResumesPlay)
{
    mflPause.pauseStep = 2;
    open();
    cues();
    press(0, 6);   // back
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008004"});
    frames(2);     // the list's step task closes it
    EXPECT_EQ(mflCmdList(), nullptr);
    EXPECT_EQ(gameSettings.paused, MFL_PAUSE_CLOSING);
    EXPECT_EQ(gameSettings.pauseOpener, 255);
    mflPauseMenuRun();
    EXPECT_EQ(gameSettings.paused, MFL_PAUSE_RUNNING);
    // The pause button is bound again for the next pause.
    EXPECT_NE(mflPause.pauseBindings[0], -1);
}

TEST_F(CommandListTest, TheRestartIsReenteredOnlyWhenSomethingChanged)
{
    struct Case {
        uint8_t phase;
        bool subs, taker;
        uint8_t step;
    };
    const Case cases[] = {
        {2, false, false, 1}, {2, true, false, 5},  {2, false, true, 10}, {9, true, false, 5}, {9, false, true, 1},
        {3, true, false, 3},  {4, false, true, 7},  {24, true, false, 2}, {24, false, true, 9}, {1, true, true, 1},
    };
    for (const Case &c : cases) {
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        mtPhaseSet(MT_LEVEL_STEP, 1);
        mtRestartState.restartTaken = 0;
        matchState.subsPending[0] = c.subs ? 1 : 0;
        mflSetPieceSelectionSaved[0] = 255;
        mflSetPieceSelection[0] = c.taker ? 3 : 255;
        mflCmdListApplyChanges();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), c.step) << int(c.phase) << c.subs << c.taker;
    }
    mflSetPieceSelection[0] = 255;
    matchState.subsPending[0] = 0;
}

// ------------------------------------------------------------ dialogs and quit

TEST_F(CommandListTest, QuitAsksByMenuKindAndCompetitionOption)
{
    EXPECT_EQ(mflQuitQuestion(MFL_MENU_LEAGUE, 1), 0xc0038u);
    EXPECT_EQ(mflQuitQuestion(MFL_MENU_LEAGUE, 0), 0xc0039u);
    EXPECT_EQ(mflQuitQuestion(MFL_MENU_CUP, 1), 0xc0038u);
    EXPECT_EQ(mflQuitQuestion(MFL_MENU_ORDINARY, 1), 0xc0039u);
    EXPECT_EQ(mflQuitQuestion(MFL_MENU_FREE_TRAINING_1, 0), 0xd0046u);
    EXPECT_EQ(mflQuitQuestion(MFL_MENU_TRAINING_5, 0), 0xd0046u);
}

TEST_F(CommandListTest, NoLeavesTheListOpenAndYesEndsTheMatchToTheFrontEnd)
{
    open();
    mflQuitOpen(0, 5, 0, -1);
    ASSERT_NE(mflConfirmCurrent(), nullptr);
    EXPECT_EQ(mflConfirmCurrent()->answer, 1);   // "no" is highlighted first
    press(0, 5);                                 // decide on "no"
    frames(40);
    EXPECT_EQ(mflConfirmCurrent(), nullptr);
    ASSERT_NE(mflCmdList(), nullptr);
    EXPECT_EQ(mflCmdList()->result, 0);
    EXPECT_EQ(gameSettings.matchEndRequest, 0);
    EXPECT_EQ(gameSettings.leaveToFrontEnd, 0);

    mflQuitOpen(0, 5, 0, -1);
    press(0, 0, 1);                              // up: "yes"
    press(0, 5);
    frames(40);
    EXPECT_EQ(gameSettings.matchEndRequest, 1);
    EXPECT_EQ(gameSettings.leaveToFrontEnd, 1);
    EXPECT_EQ(gameSettings.playRunning, 0);
    EXPECT_EQ(mflCmdList(), nullptr);            // the list closed after the dialog
}

int32_t s_matchOvers;
void countMatchOver() { s_matchOvers++; }
int32_t netActive() { return 1; }

// A yes in a network match ends the session's match frames too; offline
// there is no session to tell.
TEST_F(CommandListTest, AQuitOfANetworkMatchEndsTheSessionsMatchToo)
{
    MtNetService saved = mtNet;
    g_mflNetMatchEnd.matchOver = countMatchOver;
    for (bool net : {true, false}) {
        s_matchOvers = 0;
        mtNet.isActive = net ? netActive : saved.isActive;
        gameSettings.matchEndRequest = 0;
        open();
        mflQuitOpen(0, 5, 0, -1);
        press(0, 0, 1);   // up: "yes"
        press(0, 5);
        frames(40);
        EXPECT_EQ(gameSettings.matchEndRequest, 1) << net;
        EXPECT_EQ(s_matchOvers, net ? 1 : 0) << net;
    }
    g_mflNetMatchEnd = {};
    mtNet = saved;
}

int32_t s_ended;
void countEnd(ConfirmDialog *d, int32_t)
{
    s_ended++;
    mflConfirmDestroy(d);
}

TEST_F(CommandListTest, AMessageAloneClosesByItselfAfterFifteenSeconds)
{
    gameSettings.pauseOpener = 0;
    s_ended = 0;
    ConfirmDialog *d = mflConfirmOpen(0xc0039, nullptr, nullptr, countEnd);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->handles[MFL_BTN_UP], -1);
    frames(15 * 60 - 1);
    EXPECT_EQ(s_ended, 0);
    EXPECT_NE(uiMenuWinGetState(d->window), UI_MENU_CLOSING);
    frames(1 + 60);
    EXPECT_EQ(s_ended, 1);
}

}  // namespace
