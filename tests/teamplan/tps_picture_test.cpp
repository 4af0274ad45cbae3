// The team-plan screens as pictures, headless on the OpenGL device with a
// 512 x 448 back buffer (one unit of the 2D screen is one pixel), over the
// data set's fonts, message file 9 and texture pack, compared with golden
// PNGs under tests/golden/teamplan/ (TL_UPDATE_GOLDEN rewrites them): the
// sessions' screens, the dialogs, and the formation panels.
#include "gfx/gfx.h"
#include "gfx/tex.h"
#include "prg/data/db_player.h"
#include "prg/data/team_sheet.h"
#include "prg/teamplan/screen/tp_session.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/text/bake_text.h"
#include "tests/support/testkit_ui.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

const uint8_t kClear[3] = {16, 24, 32};

class TpPicture : public TeamPlanScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tkGlStart(512, 448, kClear));
        TeamPlanScreenTest::SetUp();
        gfxPresentFrame();
        tkUiFontsStart(0);
        ASSERT_TRUE(tkUiFontFromDataSet(UI_FONT_WKM) && tkUiFontFromDataSet(UI_FONT_WKB));
        // The squad list's name pictures, made as the game makes them.
        static const TpNamePictureHooks names = {
            [](int32_t font, const char *text) -> void * { return uiTextBakeTexture(font, 0, 0, text); },
            [](void *picture) { uiBakedTextFree(static_cast<UiBakedText *>(picture)); }};
        tpNamePictureHooksSet(&names);
    }
    void TearDown() override
    {
        TeamPlanScreenTest::TearDown();
        tpNamePictureHooksSet(nullptr);
        uiTestReset();
        gfxTexRegistryShutdown();
        tkGlStop();
    }
    void expectGolden(const char *name)
    {
        uiUpdateRunAll();
        tkUiFlushQueues();
        gfxPresentFrame();
        std::vector<uint8_t> px;
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(tkReadBack(&px, &w, &h));
        EXPECT_TRUE(tkGoldenCompare("teamplan", name, px, w, h, 3, w * h / 500));
    }
    // A session with both sides on one scripted port, in its screen state.
    static void session()
    {
        gameSettings.sideController[0] = 0;
        gameSettings.sideController[1] = 1;
        tpSessionBegin(2, -1);
        g_teamPlans[0].port = g_teamPlans[1].port = TP_PORT_SCRIPT_A;
        for (int i = 0; i < 10 && g_tpSession.state != TP_STATE_SCREENS; i++)
            tpSessionRun();
    }
};

// Side 0's top menu with its cursor, side 1 waiting for its turn, both
// team bars, the backdrop.
TEST_F(TpPicture, BothSidesOnOneControllerShowTheMenuAndTheWaitingMessage)
{
    session();
    ASSERT_EQ(g_tpSession.state, TP_STATE_SCREENS);
    tpMenuSetCursor(&g_teamPlans[0].menu, 2);
    expectGolden("session_one_port");
}

struct Fill {
    static void items(void *, int32_t, PopupFill *f)
    {
        f->width = 90;
        f->items[0] = "Left";
        f->items[1] = "Centre";
        f->items[2] = "Right";
        f->enabledGiven = 1;
        f->enabled[0] = f->enabled[1] = 1;
        f->title = "Side";
        f->side = 0;
    }
};

// The dialogs and small panels: a confirmation (on "no"), the copied
// notice, the short-squad notice, a popup list beside side 0's menu with a
// greyed item, the opponent list and side 1's done message.
TEST_F(TpPicture, DialogsPopupAndOpponentList)
{
    session();
    TeamPlan &a = g_teamPlans[0], &b = g_teamPlans[1];
    a.menu.popup.fill = Fill::items;
    tpPopupOpen(&a.menu.popup, 0);
    tpPopupSetCursor(&a.menu.popup, 1);
    const float confirm[4] = {91, -215, 157, 135};
    tpConfirmOpen(&b.dialog, confirm, TP_DEPTH, tpMsgText(0x10C0012), TP_FONT_SMALL);
    const float copied[2] = {-240, 150};
    tpNoticeOpenCopied(&a.dialog, copied, TP_DEPTH);
    const int16_t list[2] = {-246, -40};
    tpOppListCreate(&a.oppList, list, 0, TP_DEPTH, 0);
    tpOppListLoad(&a.oppList, &b.work);
    tpOppListSelect(&a.oppList, 3);
    tpMessageMenuClear(&b);
    b.active = 1;
    tpMenuShow(&b.menu, 1);
    tpMenuSetMessage(&b.menu, tpMsgText(0x3F0011), tpMsgText(0x3F0012), 1);
    const float shortRect[4] = {84, -70, 164, 204};
    static TeamPlanDialog notice;
    tpNoticeOpenCentred(&notice, shortRect, tpMsgText(0x10C0005), TP_DEPTH);
    expectGolden("dialogs_and_panels");
    tpDialogClose(&notice);
}

// The stored-plan screen on side 0: the work record marked as the copy's
// source, the cursor on slot 5, a stored plan in slot 3; side 1, waiting,
// shows its own stored plans read-only.  The areas are left neutral.
TEST_F(TpPicture, StoredPlansWithAMarkAndTheWaitingSidesPanel)
{
    session();
    TeamPlan &a = g_teamPlans[0], &b = g_teamPlans[1];
    ASSERT_TRUE(a.active && !b.active);
    ASSERT_EQ(tpPlanCopyRecord(TP_PLAN_ITEM_WORK, &a, 2), 1);
    tpScreenSet(&a, 31);
    b.showPlanSource = 1;
    for (int i = 0; i < 20; i++) {
        tick();
        tpScreenDispatch(&a);
        tpPlanSourceShowFrame(&b);
    }
    // Up to the work record, mark it, down to slot 5.
    PlanSourcePanel &panel = a.planSource;
    panel.index = 4;
    static const uint32_t kWords[3] = {TP_BTN_UP, TP_BTN_DECIDE, TP_BTN_DOWN};
    for (uint32_t word : kWords) {
        pressPort(a.port, word);
        tpScreenDispatch(&a);
    }
    ASSERT_EQ(panel.marked, TP_PLAN_ITEM_WORK);
    ASSERT_EQ(tpPlanSelectCurrentItem(&panel), 4);
    // A frame at the mark's brightest.
    g_tpSession.sessionFrame = 63;
    pressPort(a.port, 0);
    tpScreenDispatch(&a);
    expectGolden("stored_plans");
    for (int i = 0; i < TP_PLAN_SLOTS; i++)
        tpPlanRecordFromDb(&a.storedPlans[i], TP_NEUTRAL_TEAM);
}

// The taker editor on side 0: the kind chosen, the row cursor one row
// below the kind's taker, his marker, the player-data panel of the row.
TEST_F(TpPicture, TakerRowChoiceWithTheMarkerAndPlayerData)
{
    session();
    TeamPlan &a = g_teamPlans[0];
    auto frames = [&](uint32_t word, int n) {
        for (int i = 0; i < n; i++) {
            pressPort(a.port, i == 0 ? word : 0);
            tpScreenDispatch(&a);
        }
    };
    tpScreenSet(&a, 26);
    frames(0, 30);
    frames(TP_BTN_DECIDE, 30);
    ASSERT_EQ(a.step, 2);
    frames(TP_BTN_DOWN, 1);
    // A frame at the marker's brightest.
    g_tpSession.sessionFrame = 31;
    frames(0, 1);
    expectGolden("set_piece_takers");
}

// ---------------------------------------------------------------- formation panels

class TpFormationPicture : public TpPicture {
protected:
    void SetUp() override
    {
        TpPicture::SetUp();
        tpWorkBuild(0, &m_work, 0, 0);
        tpWorkBuild(1, &m_other, 0, 0);
        // Something to show in every mode: run directions, the three
        // settings, marking, a switched-off player.
        TeamStrategySlot &s = m_work.match.body.slots[m_work.match.activeSlot];
        const uint8_t dirs[TP_ELEVEN][2] = {{0, 0}, {5, 0}, {5, 4}, {3, 0}, {1, 2}, {6, 0},
                                            {4, 6}, {8, 0}, {5, 0}, {2, 3}, {5, 1}};
        for (int i = 0; i < TP_ELEVEN; i++) {
            std::memset(s.instr[i], 0, 9);
            for (uint8_t d : dirs[i])
                if (d)
                    s.instr[i][d] = 1;
            s.setting[i] = uint8_t(i % 3);
            s.markKind[i] = uint8_t(i % 2);
            s.markTarget[i] = TP_NONE;
        }
        s.markKind[6] = 2;
        s.markTarget[6] = 9;
        m_work.match.drillSelect[8] = 0;
        // Pair values of player 6 toward the others across every level.
        const uint8_t pairs[TP_ELEVEN] = {20, 40, 70, 78, 86, 95, 0, 34, 35, 67, 100};
        uint8_t p6 = m_work.match.body.lineup[6];
        for (int i = 0; i < TP_ELEVEN; i++)
            m_work.mateValues[p6][m_work.match.body.lineup[i]] = pairs[i];
        // The eleven on the pitch in the running match, set here rather than
        // left to the team sheet an earlier test may have filled.
        std::memcpy(m_work.sheetBytes, m_work.match.body.lineup, sizeof m_work.sheetBytes);
        std::swap(m_work.match.body.lineup[4], m_work.match.body.lineup[14]);   // a planned substitute
    }
    void TearDown() override
    {
        for (FieldBoard &b : m_boards)
            tpFieldDestroy(&b);
        tpPosEditDestroy(&m_editors[0]);
        tpPosEditDestroy(&m_editors[1]);
        tpFormListDestroy(&m_list);
        tpNameTexturesRelease(&m_work);
        tpNameTexturesRelease(&m_other);
        TpPicture::TearDown();
    }
    // Board k in display mode `mode` at grid cell (column, row).
    FieldBoard *board(int k, int mode, int column, int row, int mirrored = 0)
    {
        FieldBoard *b = &m_boards[k];
        const int16_t at[2] = {int16_t(-250 + 170 * column), int16_t(-200 + 140 * row)};
        tpFieldCreate(b, at, mirrored, mirrored, TP_DEPTH, 1);
        tpFieldLoadTeam(b, &m_work);
        tpFieldSetOpponent(b, &m_other);
        TeamStrategySlot preview{};
        tpFormationPresetApply(nullptr, &preview, 5);
        tpFieldSetPreview(b, &preview);
        tpFieldSelect(b, 6);
        tpFieldSetMode(b, mode);
        return b;
    }
    FieldBoard m_boards[6]{};
    PositionEditor m_editors[2]{};
    FormationList m_list{};
    TeamPlanWork m_work{}, m_other{};
};

// Modes 0 (a second pick on the bench), 1 numbers, 2 run directions, 3
// settings, 4 pair values and 5 pair lines of player 6.
TEST_F(TpFormationPicture, BoardModesZeroToFive)
{
    for (int m = 0; m < 6; m++)
        board(m, m, m % 3, m / 3);
    tpFieldSetSecondPick(&m_boards[0], 13);
    expectGolden("board_modes_0_5");
}

// Modes 6 marking (player 6 marks opponent 9), 7 the opponents with
// opponent 3 picked, 8 the preview of 4-3-3A, 9 position names; side 1's
// mirrored board; the regions of a player who plays classes 3, 4 and 9.
TEST_F(TpFormationPicture, BoardModesSixToNineMirroredAndRegions)
{
    for (int m = 6; m < 10; m++)
        board(m - 6, m, (m - 6) % 3, (m - 6) / 3);
    tpFieldSetOpponentPick(&m_boards[1], 3);
    board(4, 0, 1, 1, 1);
    FieldBoard *r = board(5, 0, 2, 1);
    PlayerAttrBlock attr{};
    for (int cls : {3, 4, 9})
        dbPlayerCanPlayClassSet(&attr, cls, 1);
    static uint32_t block[TP_ABILITY_WORDS];
    std::memcpy(block, attr.w, sizeof block);
    tpFieldSetPlayerData(r, block);
    expectGolden("board_modes_6_9");
}

struct RoleFill {
    static void items(void *, int32_t, PopupFill *f)
    {
        f->width = 80;
        f->items[0] = tpPositionName(6);
        f->items[1] = tpPositionName(7);
        f->items[2] = tpPositionName(10);
        f->side = 1;
    }
};

// The position editor of side 0 moving its player 5 (the preset 4-3-3A
// behind in dark red), side 1's mirrored editor with a popup at its
// cursor, and the formation list turned to 4-3-3A.
TEST_F(TpFormationPicture, PositionEditorsAndFormationList)
{
    const int16_t a[2] = {-250, -215}, b[2] = {-250, 25};
    tpPosEditCreate(&m_editors[0], a, 0, TP_DEPTH, 0);
    tpPosEditLoad(&m_editors[0], &m_work);
    TeamStrategySlot preset{};
    tpFormationPresetApply(nullptr, &preset, 5);
    tpPosEditShowOther(&m_editors[0], &preset);
    tpPosEditSelect(&m_editors[0], 5);
    static InputScript moves[] = {{0, TP_BTN_UP | TP_BTN_RIGHT}, {1, TP_BTN_UP | TP_BTN_RIGHT}, {1, TP_BTN_RIGHT},
                                  {1, TP_BTN_RIGHT}, {1, TP_BTN_UP}, {1, TP_BTN_UP}, {0, 0}};
    tpInputScriptStart(TP_PORT_SCRIPT_A, moves);
    for (int f = 0; f < 7; f++) {
        tick();
        tpPosEditInput(&m_editors[0], TP_PORT_SCRIPT_A);
    }
    tpPosEditCreate(&m_editors[1], b, 1, TP_DEPTH, 1);
    tpPosEditLoad(&m_editors[1], &m_other);
    tpPosEditSelect(&m_editors[1], 9);
    tpPosEditSlide(&m_editors[1]);
    m_editors[1].popup.fill = RoleFill::items;
    tpPopupOpen(&m_editors[1].popup, 0);
    tpFormListCreate(&m_list, 60, -215, 1, TP_DEPTH);
    tpFormListSet(&m_list, 5);
    expectGolden("position_editors_and_formation_list");
}

}  // namespace

// The line-up swap on each side: the squad list with the planned eleven,
// the cursor and the first player marked, the player-data panel with the
// cursor player's chart, and the board with both picks.
TEST_F(TpPicture, LineupSwapShowsTheSquadListAndThePlayerData)
{
    session();
    ASSERT_EQ(g_tpSession.state, TP_STATE_SCREENS);
    for (int side = 0; side < 2; side++) {
        TeamPlan &p = g_teamPlans[side];
        g_teamPlans[side].active = 1;
        g_teamPlans[1 - side].active = 0;
        tpScreenSet(&p, 2);
        ASSERT_TRUE(p.playerData.active) << side;
        tpListMarkRow(&p.list, 2);
        tpFieldSetSecondPick(&p.board, 2);
        tpListSetCursor(&p.list, 4, 0, 1);
        for (int f = 0; f < 12; f++)
            tpPanelsInput(&p);
        expectGolden(side ? "lineup_swap_side1" : "lineup_swap_side0");
        tpPanelsEditMode(&p, TP_PANELS_NORMAL);
        tpScreenSet(&p, 1);
    }
}

// Side 0's strategy-settings panel (key player set, the cursor on the
// grades) beside side 1's strategy-key panel (two buttons sharing a
// strategy, one picked up and carried).
TEST_F(TpPicture, StrategySettingsAndStrategyKeys)
{
    session();
    ASSERT_EQ(g_tpSession.state, TP_STATE_SCREENS);
    TeamPlan &a = g_teamPlans[0], &b = g_teamPlans[1];
    TeamStrategySlot &s = a.work.match.body.slots[a.work.match.activeSlot % 3];
    s.keyMode = 1;
    s.keyPlayer = 3;
    s.posCode[3] = 3;
    s.attack = 3;
    const uint8_t grades[4] = {0, 1, 2, 1};
    std::memcpy(s.grades, grades, 4);
    const uint8_t buttons[4] = {2, 5, 5, 9};
    std::memcpy(b.work.match.body.buttons, buttons, 4);
    a.active = b.active = 1;
    tpScreenSet(&a, 15);
    tpScreenSet(&b, 17);
    for (int f = 0; f < 20; f++) {
        tick();
        tpScreenDispatch(&a);
        tpScreenDispatch(&b);
    }
    tpStratPanelSetCursor(&a.strategy, 4);
    // Side 1 picks button 1 up from strategy 5 and carries it to 7.
    const uint32_t presses[] = {TP_BTN_DOWN, TP_BTN_DOWN, TP_BTN_DOWN, TP_BTN_DOWN, TP_BTN_DOWN,
                                TP_BTN_DECIDE, TP_BTN_DOWN, TP_BTN_DOWN};
    static InputScript script[2];
    for (uint32_t word : presses) {
        script[0] = {0, word};
        script[1] = {0, 0};
        tpInputScriptsReset();
        tpInputScriptStart(TP_PORT_SCRIPT_A, script);
        tick();
        tpScreenDispatch(&b);
    }
    ASSERT_EQ(b.keys.picked, 1);
    expectGolden("strategy_settings_and_keys");
}

// Side 0's grade panel with the explanation of the cursor grade.
TEST_F(TpPicture, GradePanel)
{
    session();
    ASSERT_EQ(g_tpSession.state, TP_STATE_SCREENS);
    TeamPlan &a = g_teamPlans[0];
    tpScreenSet(&a, 14);
    for (int f = 0; f < 20; f++) {
        tick();
        tpScreenDispatch(&a);
    }
    tpGradePanelSetCursor(&a.grades, 2);
    expectGolden("grade_panel");
}

// Side 0's direction editor beside a player row with two directions
// chosen and the cursor on the centre; side 1's (mirrored) with one.
TEST_F(TpPicture, DirectionEditors)
{
    session();
    ASSERT_EQ(g_tpSession.state, TP_STATE_SCREENS);
    for (int side = 0; side < 2; side++) {
        TeamPlan &p = g_teamPlans[side];
        p.active = 1;
        TeamStrategySlot &s = p.work.match.body.slots[p.work.match.activeSlot % 3];
        std::memset(s.instr[4], 0, 9);
        s.instr[4][side ? 5 : 3] = 1;
        if (!side)
            s.instr[4][8] = 1;
        p.pickedPlayer = 4;
        tpScreenSet(&p, 22);
    }
    expectGolden("direction_editors");
}

// The squad list's pop-ups: side 0's instruction details for a man-marking
// player, side 1's planned substitution partner; side 0's hint strip.
TEST_F(TpPicture, SquadListPopups)
{
    session();
    ASSERT_EQ(g_tpSession.state, TP_STATE_SCREENS);
    SquadList *l0 = &g_teamPlans[0].list, *l1 = &g_teamPlans[1].list;
    ListSnapshot &s0 = l0->snapshot;
    std::memset(s0.instr[3], 0, 9);
    s0.instr[3][2] = s0.instr[3][5] = 1;
    s0.setting[3] = 2;
    s0.markKind[3] = 3;
    s0.markTarget[3] = 5;
    l0->detailsToggle = 1;
    tpListSetCursor(l0, 3, 0, 1);
    tpListSetPopupKind(l0, 2);
    tpListHintShow(l0, tpMsgText(0x3c0014));
    for (int f = 0; f < 12; f++) {
        tick();
        tpListFrame(l0);
    }
    ListSnapshot &s1 = l1->snapshot;
    s1.subs[0][0] = s1.lineup[14];
    s1.subs[0][1] = s1.lineup[7];
    s1.subCount = 1;
    tpListSetCursor(l1, 7, 0, 1);
    tpListSetPopupKind(l1, 1);
    expectGolden("squad_list_popups");
}
