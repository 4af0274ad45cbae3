// The team-plan session and its screens: opening both sides of the match,
// the fades, the hand-over between two sides on one controller, the close
// request, the writing back, the top menu's paths and the notice screens.
#include <cstring>
#include <tuple>
#include <vector>

#include "gfx/gfx.h"
#include "prg/data/gamedb.h"
#include "prg/match/core/records.h"
#include "prg/teamplan/screen/tp_session.h"
#include "prg/ui/widget/wgt_widget.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

class TpSession : public TeamPlanScreenTest {
protected:
    // A session over the match with side 0 on pad port 0 and side 1 on port
    // 1 (255: on none), the sides then reading the given ports (-1 keeps
    // theirs).
    static void open(uint32_t flags, int32_t port0, int32_t port1, uint8_t controller1 = 1)
    {
        gameSettings.sideController[0] = port0 == 255 ? 255 : 0;
        gameSettings.sideController[1] = port1 == 255 ? 255 : controller1;
        tpSessionBegin(flags, -1);
        if (port0 >= 0)
            g_teamPlans[0].port = uint8_t(port0);
        if (port1 >= 0)
            g_teamPlans[1].port = uint8_t(port1);
    }
    // Frames until the screen state (at most 10).
    static void toScreens()
    {
        for (int i = 0; i < 10 && g_tpSession.state != TP_STATE_SCREENS; i++)
            tpSessionRun();
        ASSERT_EQ(g_tpSession.state, TP_STATE_SCREENS);
    }
    // One session frame in which scripted port A presses `word`.
    static int32_t run(uint32_t word)
    {
        static InputScript script[2];
        script[0] = {0, word};
        script[1] = {0, 0};
        tpInputScriptsReset();
        if (word)
            tpInputScriptStart(TP_PORT_SCRIPT_A, script);
        gfxFadeStep();
        return tpSessionRun();
    }
    // A screen run outside a session frame, as the dispatcher runs it.
    static int32_t dispatch(TeamPlan *p, uint32_t word)
    {
        static InputScript script[2];
        script[0] = {0, word};
        script[1] = {0, 0};
        tpInputScriptsReset();
        if (word)
            tpInputScriptStart(TP_PORT_SCRIPT_A, script);
        tick();
        return tpScreenDispatch(p);
    }
};

TEST_F(TpSession, WithoutPortsBothSidesAreDoneInTheFirstScreenFrame)
{
    open(2, 255, 255);
    EXPECT_EQ(g_teamPlans[0].screen, 0);
    EXPECT_EQ(g_teamPlans[0].active, 0);
    toScreens();
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(g_tpSession.state, 5);
    int32_t frames = 0, r = 0;
    while (!r && frames++ < 20)
        r = run(0);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g_tpSession.state, TP_STATE_DONE);
    EXPECT_EQ(run(0), 1);
    EXPECT_EQ(run(0), 1);
}

TEST_F(TpSession, OnePortHandsOverOncePerFrameAndNeverMidEdit)
{
    open(2, TP_PORT_SCRIPT_A, TP_PORT_SCRIPT_A);
    toScreens();
    TeamPlan &a = g_teamPlans[0], &b = g_teamPlans[1];
    EXPECT_TRUE(a.active && !b.active);
    EXPECT_TRUE(b.waitingShown && b.msgMenu.root);
    run(TP_BTN_SWITCH);   // both sides see the press: one hand-over
    EXPECT_TRUE(!a.active && b.active);
    EXPECT_TRUE(a.waitingShown && !b.waitingShown && !b.msgMenu.root);
    EXPECT_EQ(count(TP_CUE_MOVE), 1u);
    run(0);
    // Side 1 asks while its dialog is open: the request waits for it.
    const float rect[4] = {0, 0, 148, 90};
    tpConfirmOpen(&b.dialog, rect, TP_DEPTH, "?", TP_FONT_SMALL);
    run(TP_BTN_SWITCH);
    EXPECT_TRUE(b.active && b.switchRequest);
    tpDialogClose(&b.dialog);
    run(0);
    EXPECT_TRUE(a.active && !b.active);
    EXPECT_EQ(count(TP_CUE_MOVE), 2u);
}

TEST_F(TpSession, ACloseRequestEndsTheScreensAndTheSessionStaysFinished)
{
    open(2, TP_PORT_SCRIPT_A, TP_PORT_SCRIPT_B);
    toScreens();
    run(0);
    EXPECT_EQ(g_tpSession.state, TP_STATE_SCREENS);
    tpSessionRequestClose();
    run(0);
    EXPECT_EQ(g_tpSession.state, 5);
    int32_t r = 0;
    for (int i = 0; i < 20 && !r; i++)
        r = run(0);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(run(0), 1);
}

TEST_F(TpSession, WritingBackMarksLineUpChangesAndKeepsStrategiesInKindsTwoAndFour)
{
    struct Row {
        uint32_t kind;
        bool swap, strategy, actorsWritten;
    };
    const Row rows[] = {{0, false, false, true}, {0, false, true, true}, {0, true, false, true},
                        {2, false, false, false}, {4, false, false, false}, {1, false, false, true}};
    for (const Row &r : rows) {
        SetUpMatch();
        matchState.lineupChanged = 0;
        open(r.kind, 0, 1);
        TeamPlanWork &w = g_teamPlans[0].work;
        if (r.swap)
            std::swap(w.match.body.lineup[3], w.match.body.lineup[12]);
        if (r.strategy)
            w.match.body.slots[w.match.activeSlot].attack ^= 1;
        matchState.formationDepthCode[0][0] = 0xEE;
        tpApplyAndClose();
        EXPECT_EQ(matchState.lineupChanged, r.swap ? 1 : 0) << r.kind << r.swap << r.strategy;
        EXPECT_EQ(matchState.formationDepthCode[0][0] != 0xEE, r.actorsWritten) << r.kind;
        tpSessionTeardown();
    }
    // After an abort nothing is written back.
    SetUpMatch();
    open(0, 0, 1);
    std::swap(g_teamPlans[0].work.match.body.lineup[3], g_teamPlans[0].work.match.body.lineup[12]);
    uint8_t before = g_teamSheet[0].lineup[3];
    EXPECT_EQ(tpSessionAbort(), 1);
    tpApplyAndClose();
    EXPECT_EQ(g_teamSheet[0].lineup[3], before);
    TeamPlanRecord rec{};
    rec.teamId = 77;
    tpStorePlanRecord(0, &rec);
    EXPECT_EQ(rec.teamId, 77);
}

TEST_F(TpSession, TopMenuCancelGoesToItemZeroThenEndsTheSide)
{
    open(2, TP_PORT_SCRIPT_A, TP_PORT_SCRIPT_B);
    toScreens();
    TeamPlan &a = g_teamPlans[0], &b = g_teamPlans[1];
    // Each side's menu and team bar at its place.
    ASSERT_TRUE(a.menu.root && b.menu.root && b.teamBar.root);
    EXPECT_EQ((std::vector<float>{a.menu.root->x, a.menu.root->y, b.menu.root->x, b.menu.root->y}),
              (std::vector<float>{-82, -206, -82, 2}));
    EXPECT_EQ((std::vector<float>{b.teamBar.root->x, b.teamBar.root->y}), (std::vector<float>{246 - 158, -204}));
    run(TP_BTN_DOWN);
    run(TP_BTN_DOWN);
    EXPECT_EQ(a.menu.cursor, 2);
    run(TP_BTN_BACK);
    EXPECT_EQ(a.screen, 1);
    EXPECT_EQ(a.menu.cursor, 0);
    run(TP_BTN_BACK);
    EXPECT_EQ(a.screen, 0);
    EXPECT_EQ(g_tpSession.state, TP_STATE_SCREENS);   // side 1 still edits
    EXPECT_NE(a.menu.message, nullptr);              // the done message
    run(TP_BTN_BACK);                                // back to editing
    EXPECT_EQ(a.screen, 1);
    // With the other side done too, the done screen keeps the menu as it is.
    tpScreenSet(&g_teamPlans[1], 0);
    run(TP_BTN_DECIDE);
    EXPECT_EQ(a.screen, 0);
    EXPECT_EQ(a.menu.message, nullptr);
}

TEST_F(TpSession, SubMenusRememberTheirParentsItem)
{
    open(2, TP_PORT_SCRIPT_A, TP_PORT_SCRIPT_B);
    toScreens();
    TeamPlan &a = g_teamPlans[0];
    for (int i = 0; i < 3; i++)
        run(TP_BTN_DOWN);
    run(TP_BTN_DECIDE);   // team strategy
    EXPECT_EQ(a.screen, 11);
    EXPECT_EQ(a.menuLevel, 1);
    run(0);
    run(TP_BTN_DOWN);
    run(TP_BTN_DECIDE);   // the key player's popup; its back returns to the strategy menu on its item
    EXPECT_EQ(a.screen, 13);
    run(0);
    run(TP_BTN_BACK);
    EXPECT_EQ(a.screen, 11);
    EXPECT_EQ(a.menuCursor[1], 1);
    run(0);
    EXPECT_EQ(a.menu.cursor, 1);
    run(TP_BTN_BACK);     // the strategy menu forgets its item, the top menu keeps its own
    EXPECT_EQ(a.screen, 1);
    EXPECT_EQ(a.menuLevel, 0);
    EXPECT_EQ(a.menuCursor[1], 0);
    run(0);
    EXPECT_EQ(a.menu.cursor, 3);
}

// A strategy slot's menu opens the formation menu as the top menu does
// (the first player picked, the board's plain mode) and returns to the
// strategy slots.
TEST_F(TpSession, SlotMenusOpenTheFormationMenuAsTheTopMenuDoes)
{
    open(2, TP_PORT_SCRIPT_A, TP_PORT_SCRIPT_B);
    toScreens();
    TeamPlan &a = g_teamPlans[0];
    a.work.match.activeSlot = 1;
    a.board.mode = 2;
    tpScreenSet(&a, 1);
    EXPECT_EQ(a.menu.count, 4);
    dispatch(&a, TP_BTN_DECIDE);
    EXPECT_EQ(a.screen, 5);
    EXPECT_EQ(a.menu.count, 3);   // the formation menu of slots 1 and 2
    EXPECT_EQ(a.pickedPlayer, 1);
    EXPECT_EQ(a.board.mode, 0);
    dispatch(&a, TP_BTN_BACK);
    EXPECT_EQ(a.screen, 1);
    dispatch(&a, TP_BTN_BACK);   // back on the strategy slots' screen
    EXPECT_EQ(a.screen, 16);
}

// The squad list's value columns by session kind and side, the port
// icons last when the side has bound ports.
TEST_F(TpSession, SquadListColumnsFollowTheKindAndSide)
{
    struct Case {
        uint32_t kind;
        std::vector<int> side0, side1;
    };
    for (const Case &c : {Case{2, {0, 1, 2, 3}, {0, 1, 2, 3}}, Case{4, {0, 1, 3}, {0, 1}}}) {
        open(c.kind, TP_PORT_SCRIPT_A, TP_PORT_SCRIPT_B);
        toScreens();
        for (int side = 0; side < 2; side++) {
            const TeamPlan &p = g_teamPlans[side];
            std::vector<int> want = side ? c.side1 : c.side0;
            if (p.hasPorts)
                want.push_back(8);
            EXPECT_EQ(std::vector<int>(p.list.cycle, p.list.cycle + p.list.cycleCount), want)
                << "kind " << c.kind << " side " << side;
        }
        tpSessionTeardown();
    }
}

// A team outside the match opens on the top menu with a port, even with
// too few players (the notice comes when it tries to finish), and on the
// done screen without one.
TEST_F(TpSession, ATeamOutsideTheMatchOpensOnTheTopMenu)
{
    static TpSquadView view;
    view = TpSquadView{};
    view.teamId = 3;
    view.squadSize = 23;
    for (int i = 0; i < 32; i++)
        view.playerIds[i] = uint16_t(dbSquadPlayerId(3, i, 0));
    std::memset(view.condition, 2, sizeof view.condition);
    std::memset(view.unavailable, 1, 10);
    TeamPlanRecord rec;
    tpPlanRecordFromDb(&rec, 3);
    for (auto [port, screen, active] : {std::tuple{0, 1, 1}, std::tuple{255, 0, 0}}) {
        view.port = uint8_t(port);
        tpSessionBeginFromRecord(5, 0, &view, &rec, -1);
        const TeamPlan &a = g_teamPlans[0];
        EXPECT_EQ(a.lineupShort, 1);
        EXPECT_EQ((std::vector<int>{a.screen, a.active, a.port}), (std::vector<int>{screen, active, port}));
    }
}

TEST_F(TpSession, NetworkTopMenuHasNoGuideAndItsDoneAnswersZero)
{
    open(2, TP_PORT_SCRIPT_A, TP_PORT_SCRIPT_B);
    toScreens();
    TeamPlan &a = g_teamPlans[0];
    a.modeFlags = uint8_t(2 | TP_FLAG_NETWORK);
    tpScreenSet(&a, 1);
    EXPECT_EQ(a.menu.count, 9);
    EXPECT_EQ(dispatch(&a, TP_BTN_DECIDE), 0);
    EXPECT_EQ(a.screen, 0);
    // A preset session's done screen goes back to port binding, whose board
    // shows its plain display mode.
    a.modeFlags = uint8_t(2 | TP_FLAG_PRESET);
    tpScreenSet(&a, 0);
    EXPECT_EQ(dispatch(&a, 0), 1);
    a.board.mode = 2;
    dispatch(&a, TP_BTN_BACK);
    EXPECT_EQ(a.screen, 34);
    EXPECT_EQ(a.board.mode, 0);
    for (int f = 0; f < 30 && a.list.rightX[2] != a.list.rightX[1]; f++)
        dispatch(&a, 0);                       // the port column slides in first
    EXPECT_EQ(dispatch(&a, TP_BTN_BACK), 1);   // port binding's back: done
    EXPECT_EQ(a.screen, 0);
}

TEST_F(TpSession, NoticeScreensLeadToTheTopMenu)
{
    open(2, TP_PORT_SCRIPT_A, TP_PORT_SCRIPT_B);
    toScreens();
    TeamPlan &a = g_teamPlans[0];
    tpScreenSet(&a, 32);
    int32_t frames = 0;
    while (a.screen == 32 && frames < 100) {
        dispatch(&a, 0);
        frames++;
    }
    EXPECT_EQ(frames, 60);
    tpScreenSet(&a, 33);
    EXPECT_NE(a.dialog.root, nullptr);
    dispatch(&a, TP_BTN_DECIDE);
    EXPECT_EQ(a.screen, 1);
    EXPECT_EQ(a.menu.cursor, 1);   // on the line-up item
    EXPECT_EQ(a.dialog.root, nullptr);
    tpScreenSet(&a, 35);
    dispatch(&a, TP_BTN_BACK);
    EXPECT_EQ(a.screen, 34);
}

// What a player does from the title: the cursor moves down and back with
// the cursor cue, decide on item 0 ends the side, the other side has no
// port, so the screen fades and the edited plan reaches the match.
TEST_F(TpSession, APadScriptEndsTheSideAndThePlanIsApplied)
{
    open(2, TP_PORT_SCRIPT_A, -1, 255);
    EXPECT_EQ(g_teamPlans[1].port, TP_NONE);
    static const InputScript script[] = {
        {8, TP_BTN_DOWN}, {4, TP_BTN_UP}, {4, TP_BTN_DECIDE}, {1, 0}};
    TeamPlanWork &w = g_teamPlans[0].work;
    std::swap(w.match.body.lineup[2], w.match.body.lineup[13]);
    uint8_t wanted = w.match.body.lineup[2];
    int32_t frames = 0, r = 0;
    while (!r && frames++ < 60) {
        if (g_tpSession.state == TP_STATE_SCREENS && tpInputScriptState(TP_PORT_SCRIPT_A) == 0)
            tpInputScriptStart(TP_PORT_SCRIPT_A, script);
        gfxFadeStep();
        r = tpSessionRun();
        if (r)
            tpApplyAndClose();
    }
    EXPECT_EQ(r, 1);
    EXPECT_EQ(count(TP_CUE_MOVE), 2u);
    EXPECT_EQ(count(TP_CUE_DECIDE), 1u);
    EXPECT_EQ(g_teamSheet[0].lineup[2], wanted);
    EXPECT_EQ(matchState.lineupChanged, 1);
}

// Frames without a press until the side's squad list ends a scroll slide.
static void settle()
{
    for (int i = 0; i < 8; i++) {
        tpInputScriptsReset();
        gfxFadeStep();
        tpSessionRun();
    }
}

// From the top menu: swap two players on the line-up screen; the board and
// the list show it at once, a refused swap keeps the mark, and closing the
// session writes the new eleven to the match.
TEST_F(TpSession, TheLineupSwapShowsAtOnceAndIsWrittenToTheMatch)
{
    open(2, TP_PORT_SCRIPT_A, TP_PORT_SCRIPT_B);
    toScreens();
    TeamPlan &a = g_teamPlans[0];
    run(TP_BTN_DOWN);
    run(TP_BTN_DECIDE);
    ASSERT_EQ(a.screen, 2);
    EXPECT_TRUE(a.playerData.active);
    EXPECT_EQ(a.list.rowCount, a.work.selectableCount);
    for (int i = 0; i < 3; i++)
        run(TP_BTN_DOWN);
    run(TP_BTN_DECIDE);
    EXPECT_EQ(a.step, 2);
    EXPECT_EQ(a.list.marked, 3);
    // The same row again is refused and the mark stays.
    run(TP_BTN_DECIDE);
    EXPECT_EQ(a.list.marked, 3);
    EXPECT_EQ(count(TP_CUE_REFUSE), 1u);
    for (int i = 0; i < 9; i++) {
        run(TP_BTN_DOWN);
        settle();
    }
    ASSERT_EQ(a.list.cursor, 12);
    uint8_t starter = a.work.match.body.lineup[3], sub = a.work.match.body.lineup[12];
    run(TP_BTN_DECIDE);
    EXPECT_EQ(a.step, 1);
    EXPECT_EQ(a.list.marked, TP_NONE);
    EXPECT_EQ(a.work.match.body.lineup[3], sub);
    EXPECT_EQ(a.list.snap->lineup[3], sub);
    ASSERT_NE(a.board.team, nullptr);
    EXPECT_EQ(a.board.team->lineup[3], sub);
    run(TP_BTN_BACK);
    EXPECT_EQ(a.screen, 1);
    EXPECT_FALSE(a.playerData.active);
    tpApplyAndClose();
    EXPECT_EQ(g_teamSheet[0].lineup[3], sub);
    EXPECT_EQ(g_teamSheet[0].lineup[12], starter);
}

// In a shared squad side 1's bench follows side 0's swap in the same frame.
TEST_F(TpSession, ASharedSquadSwapChangesTheOtherSidesBenchAtOnce)
{
    open(3, TP_PORT_SCRIPT_A, TP_PORT_SCRIPT_B);
    toScreens();
    TeamPlan &a = g_teamPlans[0], &b = g_teamPlans[1];
    a.returnScreen = 1;
    tpScreenSet(&a, 2);
    for (int i = 0; i < 2; i++)
        run(TP_BTN_DOWN);
    run(TP_BTN_DECIDE);
    for (int i = 0; i < 10; i++) {
        run(TP_BTN_DOWN);
        settle();
    }
    ASSERT_EQ(a.list.cursor, 12);
    uint8_t sub = a.work.match.body.lineup[12];
    run(TP_BTN_DECIDE);
    ASSERT_EQ(a.work.match.body.lineup[2], sub);
    EXPECT_EQ(b.work.match.body.lineup[11 + 2], sub);
    EXPECT_EQ(b.list.snap->lineup[11 + 2], sub);
    EXPECT_EQ(b.board.team->lineup[11 + 2], sub);
}

// Moving a player: the board follows each step; a role that still fits
// ends the move, and closing the session writes the formation.
TEST_F(TpSession, AMovedPlayerShowsOnTheBoardAndIsWrittenToTheMatch)
{
    open(2, TP_PORT_SCRIPT_A, 255);
    toScreens();
    TeamPlan &a = g_teamPlans[0];
    a.pickedPlayer = 1;
    tpMenuLevelEnter(&a, 1, 5);
    run(TP_BTN_DOWN);
    run(TP_BTN_DECIDE);
    ASSERT_EQ(a.screen, 7);
    run(TP_BTN_DECIDE);
    ASSERT_EQ(a.screen, 20);
    ASSERT_NE(a.posEdit.root, nullptr);
    for (int i = 0; i < 30 && a.step != 2; i++)
        run(0);
    ASSERT_EQ(a.step, 2) << "the editor slid in";
    const TeamStrategySlot &s = a.work.match.body.slots[a.work.match.activeSlot];
    uint8_t z = s.posZ[0];
    run(TP_BTN_DOWN);
    EXPECT_NE(s.posZ[0], z);
    EXPECT_EQ(a.board.team->formY[1], s.posZ[0]);
    run(TP_BTN_DECIDE);
    ASSERT_EQ(tpRoleFit(&a, 1), 1);
    EXPECT_EQ(a.screen, 7);
    EXPECT_EQ(a.posEdit.root, nullptr);
    uint8_t moved = s.posZ[0];
    tpApplyAndClose();
    EXPECT_EQ(g_teamTactics[0].slots[a.work.match.activeSlot].posZ[0], moved);
}

// Choosing a role: the classes of the player's line, the current one
// first under the cursor; a chosen class sets its representative code.
TEST_F(TpSession, ARoleChosenFromThePlayersLineSetsItsCode)
{
    open(2, TP_PORT_SCRIPT_A, 255);
    toScreens();
    TeamPlan &a = g_teamPlans[0];
    a.pickedPlayer = 1;
    tpMenuLevelEnter(&a, 1, 5);
    run(TP_BTN_DOWN);
    run(TP_BTN_DOWN);
    run(TP_BTN_DECIDE);
    ASSERT_EQ(a.screen, 8);
    run(TP_BTN_DECIDE);
    ASSERT_EQ(a.screen, 21);
    PopupList &pop = a.list.popup;
    ASSERT_GT(pop.count, 1);
    int32_t target = -1;
    for (int32_t i = 1; i < pop.count && target < 0; i++) {
        int32_t k = (pop.cursor + i) % pop.count;
        if (pop.enabled[k])
            target = k;
    }
    ASSERT_GE(target, 0) << "another class is allowed";
    int32_t cls = pop.values[target];
    while (pop.cursor != target)
        run(TP_BTN_DOWN);
    run(TP_BTN_DECIDE);
    EXPECT_EQ(a.screen, 8);
    const TeamStrategySlot &s = a.work.match.body.slots[a.work.match.activeSlot];
    EXPECT_EQ(s.posCode[1], tpRoleClassCode(cls));
    EXPECT_EQ(a.list.snap->roles[1], s.posCode[1]);
    EXPECT_EQ(pop.fill, nullptr) << "the list's popup offers nothing afterwards";
    // Cancel on the pick normalises the roles and returns to the menu.
    run(TP_BTN_BACK);
    EXPECT_EQ(a.screen, 5);
}

// The drill players of a shared squad: deciding toggles a starter, but no
// field player goes off when fewer than the limit would stay on; the
// goalkeeper toggles freely.
TEST_F(TpSession, DrillPlayersKeepTheirLimit)
{
    open(3, TP_PORT_SCRIPT_A, TP_PORT_SCRIPT_B);
    toScreens();
    TeamPlan &a = g_teamPlans[0];
    uint8_t *on = a.work.match.drillSelect;
    std::memset(on, 0, TP_ELEVEN);
    on[1] = on[2] = 1;
    a.selectLimit = 2;
    a.returnScreen = 1;
    tpScreenSet(&a, 4);
    ASSERT_EQ(a.screen, 4);
    EXPECT_EQ(a.list.rowCount, TP_ELEVEN);
    run(TP_BTN_DECIDE);   // the goalkeeper
    EXPECT_EQ(on[0], 1);
    run(TP_BTN_DECIDE);
    EXPECT_EQ(on[0], 0);
    run(TP_BTN_DOWN);
    run(TP_BTN_DECIDE);   // the second of two with a limit of two stays on
    EXPECT_EQ(on[1], 1);
    EXPECT_EQ(count(TP_CUE_REFUSE), 1u);
    run(TP_BTN_DOWN);
    run(TP_BTN_DOWN);
    run(TP_BTN_DECIDE);   // a third goes on, and then one may go off
    EXPECT_EQ(on[3], 1);
    EXPECT_EQ(a.list.snap->switchByte[3], 1);
    run(TP_BTN_DECIDE);
    EXPECT_EQ(on[3], 0);
    run(TP_BTN_BACK);
    EXPECT_EQ(a.screen, 1);
}

}  // namespace
