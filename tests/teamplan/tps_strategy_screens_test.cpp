// The strategy and player-instruction screens in a session over the
// match: the edits of the attack setting, grades, key player, strategy
// buttons and a template reach the work record at once and the match's
// tactics when the session closes; the strategy slots, strategy 7's
// player, the player commands and the marking.
#include <cstring>
#include <string>

#include "gfx/gfx.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/teamplan/screen/tp_session.h"
#include "prg/teamplan/screen/tps_strategy_screens.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/wgt_widget.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

class TpStrategyScreens : public TeamPlanSessionTest {
protected:
    TeamPlan &a() { return g_teamPlans[0]; }
    TeamStrategySlot &slot() { return tpActiveSlot(&a().work); }
    // One frame of side 0's screen with scripted port A pressing `word`.
    int32_t press(uint32_t word) { return TeamPlanSessionTest::press(0, word); }
    void idle(int frames)
    {
        for (int i = 0; i < frames; i++)
            press(0);
    }
    void enter(int screen)
    {
        tpScreenSet(&a(), screen);
        press(0);
    }
};

TEST_F(TpStrategyScreens, EditsReachTheWorkRecordAtOnceAndTheMatchOnClosing)
{
    // The attack setting: one item down in its popup.
    slot().attack = 1;
    enter(12);
    EXPECT_EQ(a().menu.popup.count, 4);
    press(TP_BTN_DOWN);
    press(TP_BTN_DECIDE);
    EXPECT_EQ(slot().attack, 2);
    EXPECT_EQ(a().screen, 11);
    // The first grade from B to A on the grade panel.
    slot().grades[0] = 1;
    enter(14);
    idle(20);
    press(TP_BTN_RIGHT);
    EXPECT_EQ(a().grades.grades[0], 0);
    press(TP_BTN_DECIDE);
    EXPECT_EQ(slot().grades[0], 0);
    EXPECT_EQ(a().grades.root, nullptr);
    // The key player: mode 1, then a leader chosen in the squad list.
    int leader = -1, other = -1;
    for (int i = 1; i < TP_ELEVEN; i++) {
        bool can = slot().posCode[i] >= 1 && slot().posCode[i] <= 7;
        if (can && leader < 0)
            leader = i;
        if (!can && other < 0)
            other = i;
    }
    ASSERT_GT(leader, 0);
    slot().keyMode = 0;
    enter(13);
    press(TP_BTN_DOWN);
    press(TP_BTN_DECIDE);
    ASSERT_EQ(a().step, 2);
    if (other > 0) {
        tpListSetCursor(&a().list, other, 0, 1);
        press(TP_BTN_DECIDE);                      // no leader: refused
        EXPECT_EQ(a().step, 2);
        EXPECT_GE(count(TP_CUE_REFUSE), 1u);
    }
    tpListSetCursor(&a().list, leader, 0, 1);
    press(TP_BTN_DECIDE);
    EXPECT_EQ(slot().keyMode, 1);
    EXPECT_EQ(slot().keyPlayer, leader);
    EXPECT_EQ(a().list.selectable[other > 0 ? other : 0], 1);   // the list offers everyone again
    // Button 0's strategy moved one row down.
    uint8_t *buttons = a().work.match.body.buttons;
    std::memset(buttons, 0, 4);
    buttons[0] = 3;
    enter(17);
    idle(20);
    for (int i = 0; i < 3; i++)
        press(TP_BTN_DOWN);
    press(TP_BTN_DECIDE);
    EXPECT_EQ(a().keys.picked, 0);
    press(TP_BTN_DOWN);
    press(TP_BTN_DECIDE);
    EXPECT_EQ(buttons[0], 4);
    EXPECT_EQ(a().keys.picked, TP_NONE);
    press(TP_BTN_BACK);
    EXPECT_EQ(a().screen, 16);
    // Template 3: previewed while the cursor is on it, applied on decide.
    TeamStrategySlot before = slot();
    enter(30);
    for (int i = 0; i < 3; i++)
        press(TP_BTN_DOWN);
    EXPECT_EQ(std::memcmp(&slot(), &before, sizeof before), 0);   // only a preview so far
    press(TP_BTN_DECIDE);
    EXPECT_EQ(slot().attack, 3);
    EXPECT_EQ(slot().grades[0], 0);
    EXPECT_EQ(a().screen, 1);
    const TeamStrategySlot edited = slot();
    tpApplyAndClose();
    const TeamTactics &t = g_teamTactics[0];
    EXPECT_EQ(t.slots[0].attack, 3);
    EXPECT_EQ(t.slots[0].grades[0], 0);
    EXPECT_EQ(t.slots[0].keyMode, 1);
    EXPECT_EQ(t.slots[0].keyPlayer, leader);
    EXPECT_EQ(t.tacticRow[12], 4);
    // A new session reads them back from the match.
    tpSessionTeardown();
    tpSessionBegin(0, -1);
    const TeamStrategySlot &again = g_teamPlans[0].work.match.body.slots[0];
    EXPECT_EQ(again.attack, edited.attack);
    EXPECT_EQ(std::memcmp(again.grades, edited.grades, 4), 0);
    EXPECT_EQ(again.keyPlayer, edited.keyPlayer);
    EXPECT_EQ(std::memcmp(again.setting, edited.setting, TP_ELEVEN), 0);
    EXPECT_EQ(g_teamPlans[0].work.match.body.buttons[0], 4);
}

// The squad list shows the key player in his role cell (role 4), so both
// choosing one and turning the mode off show there at once.
TEST_F(TpStrategyScreens, AKeyPlayerChosenOrDroppedShowsInTheSquadListAtOnce)
{
    const int keyRole = 4;
    int leader = -1;
    for (int i = 1; i < TP_ELEVEN && leader < 0; i++)
        if (slot().posCode[i] >= 1 && slot().posCode[i] <= 7 && slot().posCode[i] != keyRole)
            leader = i;
    ASSERT_GT(leader, 0);
    slot().keyMode = 0;
    tpPanelsReload(&a());
    enter(13);
    press(TP_BTN_DOWN);
    press(TP_BTN_DECIDE);
    tpListSetCursor(&a().list, leader, 0, 1);
    press(TP_BTN_DECIDE);
    ASSERT_EQ(slot().keyPlayer, leader);
    EXPECT_EQ(a().list.snapshot.roles[leader], keyRole);
    enter(13);                                    // from mode 1 up to mode 0
    press(TP_BTN_UP);
    press(TP_BTN_DECIDE);
    EXPECT_EQ(slot().keyMode, 0);
    EXPECT_EQ(a().list.snapshot.roles[leader], slot().posCode[leader]);
}

TEST_F(TpStrategyScreens, SlotTwoStartsAsSlotZerosCopyOnlyOnce)
{
    TeamPlanBody &b = a().work.match.body;
    b.slots[2].defined = 0;
    b.slots[0].attack = 2;
    a().menuLevel = 1;
    a().menuCursor[1] = 0;
    enter(16);
    ASSERT_EQ(a().menu.count, 6);
    for (int i = 0; i < 3; i++)
        press(TP_BTN_DOWN);
    EXPECT_EQ(a().work.match.activeSlot, 0);   // slot 2 is not defined: no preview
    press(TP_BTN_DECIDE);
    EXPECT_EQ(a().work.match.activeSlot, 2);
    EXPECT_EQ(a().screen, 1);
    EXPECT_EQ(b.slots[2].attack, 2);
    EXPECT_EQ(b.slots[2].defined, 1);
    b.slots[2].attack = 3;
    // Back in the slot screen: the cursor on slot 2 shows it, leaving shows 0.
    a().menuLevel = 1;
    a().menuCursor[1] = 3;
    a().work.match.activeSlot = 0;
    enter(16);
    EXPECT_EQ(a().work.match.activeSlot, 2);
    press(TP_BTN_DECIDE);
    EXPECT_EQ(b.slots[2].attack, 3);           // its own data kept
    // Resetting slot 1 copies slot 0 and shows the notice for 20 frames.
    a().menuLevel = 1;
    a().menuCursor[1] = 4;
    a().work.match.activeSlot = 0;
    b.slots[1].attack = 0;
    enter(16);
    press(TP_BTN_DECIDE);
    EXPECT_EQ(b.slots[1].attack, 2);
    EXPECT_NE(a().dialog.root, nullptr);
    idle(20);
    EXPECT_EQ(a().dialog.root, nullptr);
    EXPECT_EQ(a().screen, 16);
}

TEST_F(TpStrategyScreens, StrategySevenWantsItsPlayerAndACancelKeepsTheButton)
{
    uint8_t *buttons = a().work.match.body.buttons;
    std::memset(buttons, 0, 4);
    buttons[1] = 6;
    a().work.match.body.strategy7Player = 255;
    enter(17);
    idle(20);
    for (int i = 0; i < 6; i++)
        press(TP_BTN_DOWN);
    press(TP_BTN_DECIDE);                         // picks button 1
    EXPECT_EQ(a().keys.picked, 1);
    press(TP_BTN_DOWN);
    press(TP_BTN_DECIDE);                         // onto strategy 7: its player first
    EXPECT_EQ(a().step, 2);
    press(TP_BTN_BACK);
    EXPECT_EQ(buttons[1], 6);
    EXPECT_EQ(a().keys.picked, TP_NONE);
    EXPECT_EQ(a().work.match.body.strategy7Player, 255);
    press(TP_BTN_DECIDE);                         // on 7 nothing is held: nothing to pick
    press(TP_BTN_UP);
    press(TP_BTN_DECIDE);
    press(TP_BTN_DOWN);
    press(TP_BTN_DECIDE);
    tpListSetCursor(&a().list, 5, 0, 1);
    press(TP_BTN_DECIDE);
    EXPECT_EQ(buttons[1], 7);
    EXPECT_EQ(a().work.match.body.strategy7Player, 5);
}

// The details box beside the chosen player's row would cover the command
// popup that opens there: it goes with the choice and comes back with the
// return to the choice.
TEST_F(TpStrategyScreens, ThePlayersDetailsGiveWayToHisCommands)
{
    SquadList *l = &a().list;
    a().pickedPlayer = 3;
    enter(18);
    l->detailsToggle = 1;
    tpListPopupUpdate(l);
    ASSERT_NE(l->popupBox, nullptr);
    EXPECT_EQ(l->popupBox->visible, 1);
    press(TP_BTN_DECIDE);
    ASSERT_EQ(a().screen, 19);
    press(0);
    EXPECT_EQ(l->popupBox->visible, 0);
    EXPECT_EQ(a().list.popup.count, 5);
    press(TP_BTN_BACK);
    ASSERT_EQ(a().screen, 18);
    press(0);
    EXPECT_EQ(l->popupBox->visible, 1);
}

TEST_F(TpStrategyScreens, TheKeeperHasNoMoveRoleOrMarkingAndSettingsAreStored)
{
    a().pickedPlayer = 0;
    enter(19);
    PopupList &pop = a().list.popup;
    ASSERT_EQ(pop.count, 5);
    const uint8_t keeper[5] = {1, 1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(pop.enabled, keeper, 5), 0);
    press(TP_BTN_BACK);
    EXPECT_EQ(a().screen, 18);
    a().pickedPlayer = 4;
    enter(19);
    EXPECT_EQ(pop.enabled[2], 1);
    EXPECT_EQ(pop.enabled[3], 1);
    press(TP_BTN_DOWN);
    press(TP_BTN_DECIDE);                         // the per-player setting
    EXPECT_EQ(a().screen, 23);
    press(0);
    slot().setting[4] = 0;
    tpPopupSetCursor(&pop, 2);
    press(TP_BTN_DECIDE);
    EXPECT_EQ(slot().setting[4], 2);
    EXPECT_EQ(a().screen, 19);
}

TEST_F(TpStrategyScreens, ManMarkingStoresTheOpponentAndThePairKind)
{
    a().pickedPlayer = 3;
    slot().markKind[3] = 1;
    enter(24);
    press(TP_BTN_DOWN);
    press(TP_BTN_DECIDE);                         // kind 2: the opponent list
    ASSERT_EQ(a().step, 2);
    ASSERT_GT(a().oppList.entryCount, 2);
    press(TP_BTN_DOWN);
    idle(12);
    uint8_t target = a().oppList.entries[a().oppList.selected];
    press(TP_BTN_DECIDE);
    ASSERT_EQ(a().step, 3);
    press(TP_BTN_DOWN);
    press(TP_BTN_DECIDE);                         // marked as a pair
    EXPECT_EQ(slot().markKind[3], 3);
    EXPECT_EQ(slot().markTarget[3], target);
    EXPECT_EQ(a().screen, 24);                    // started again: the kinds' popup
    EXPECT_EQ(a().list.popup.count, 3);
}

}  // namespace

namespace {

// ---------------------------------------------------------------- direction editor

TEST_F(TpStrategyScreens, TheDirectionEditorMovesByItsTableAndKeepsTwoDirections)
{
    SquadList *l = &a().list;
    tpListSetCursor(l, 3, 0, 1);
    tpListDirectionEditorOpen(l);
    EXPECT_EQ(l->dir.box->visible, 1);
    auto move = [&](uint32_t word) {
        static InputScript script[2];
        script[0] = {0, word};
        script[1] = {0, 0};
        tpInputScriptsReset();
        tpInputScriptStart(TP_PORT_SCRIPT_A, script);
        tick();
        return tpListDirectionInput(l, TP_PORT_SCRIPT_A);
    };
    EXPECT_EQ(move(TP_BTN_LEFT), TP_RES_MOVED);
    EXPECT_EQ(tpListDirectionCursor(l), 1);
    EXPECT_EQ(move(TP_BTN_RIGHT), TP_RES_MOVED);
    EXPECT_EQ(tpListDirectionCursor(l), 0);
    EXPECT_EQ(move(TP_BTN_UP | TP_BTN_RIGHT), TP_RES_MOVED);   // right first (5), then up (4)
    EXPECT_EQ(tpListDirectionCursor(l), 4);
    tpListDirectionLock(l, 1);
    EXPECT_EQ(move(TP_BTN_DOWN), TP_RES_NONE);
    EXPECT_EQ(move(TP_BTN_DECIDE), TP_RES_REFUSED);           // cell 4 greyed by the lock
    tpListDirectionLock(l, 0);
    tpListDirectionChoose(l, 2, 1);
    tpListDirectionChoose(l, 6, 1);
    tpListDirectionChoose(l, 7, 1);                           // a third changes nothing
    EXPECT_EQ(l->dir.chosen[0], 2);
    EXPECT_EQ(l->dir.chosen[1], 6);
    tpListDirectionChoose(l, 2, 0);
    EXPECT_EQ(l->dir.chosen[0], 0);
    EXPECT_EQ(l->dir.chosenIcons[0]->visible, 0);
    // Rows 0-5 of the view open below the row, the later ones above it.
    float r[4] = {0, 0, 152, 92};
    tpListPopupRect(r, l);
    EXPECT_FLOAT_EQ(r[1], 22.0f * 3 + 22);
    l->cursor = uint8_t(l->firstVisible + 7);
    tpListPopupRect(r, l);
    EXPECT_FLOAT_EQ(r[1], 22.0f * 7 - 92 + 2);
}

TEST_F(TpStrategyScreens, DirectionsToggleFlagsAndAllowAtMostTwo)
{
    a().pickedPlayer = 6;
    uint8_t *flags = slot().instr[6];
    std::memset(flags, 0, 9);
    flags[3] = 1;
    enter(22);
    SquadList *l = &a().list;
    EXPECT_EQ(l->dir.chosen[0], 3);
    press(TP_BTN_LEFT);                                         // cell 1
    press(TP_BTN_DECIDE);
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(l->dir.enabled[5], 0);                            // two set: only the centre and these
    EXPECT_EQ(l->dir.enabled[0], 1);
    press(TP_BTN_DOWN);                                         // cell 8, greyed
    EXPECT_EQ(press(TP_BTN_DECIDE), 0);
    EXPECT_EQ(flags[8], 0);
    EXPECT_GE(count(TP_CUE_REFUSE), 1u);
    press(TP_BTN_UP);                                           // back on 1: unset it
    press(TP_BTN_DECIDE);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(l->dir.enabled[5], 1);
    press(TP_BTN_RIGHT);                                        // the centre ends the screen
    press(TP_BTN_DECIDE);
    EXPECT_EQ(a().screen, 19);
    EXPECT_EQ(l->dir.box->visible, 0);
}

}  // namespace

namespace {

// ---------------------------------------------------------------- pop-ups

bool boxHolds(const UiWidget *box, const char *text)
{
    for (UiWidget *w = box ? box->firstChild : nullptr; w; w = w->nextSibling) {
        const char *s = w->type == UI_WIDGET_LABEL ? uiTextGetString(reinterpret_cast<UiLabel *>(w)->text) : nullptr;
        if (s && text && std::strcmp(s, text) == 0)
            return true;
    }
    return false;
}

TEST_F(TpStrategyScreens, PopupsExplainPartnerStatusAndInstructions)
{
    SquadList *l = &a().list;
    ListSnapshot &s = l->snapshot;
    tpListSetCursor(l, 2, 0, 1);
    uint8_t si = s.lineup[2];
    // A planned substitution's partner, even for an injured player.
    s.subs[0][0] = s.lineup[15];
    s.subs[0][1] = si;
    s.subCount = 1;
    s.available[si] = 0;
    s.statusIcon[si] = 13;
    s.memberValueA[si] = 0;
    s.yellowCards[si] = 1;
    s.sentOff[si] = 0;
    tpListSetPopupKind(l, 1);
    ASSERT_NE(l->popupBox, nullptr);
    EXPECT_EQ(l->popupBox->visible, 1);
    EXPECT_FLOAT_EQ(l->popupBox->h, 43.0f);
    EXPECT_TRUE(boxHolds(l->popupBox, tpMsgText(0x3f0009)));
    // Without the pair: the status box with the injury message.
    s.subCount = 0;
    tpListPopupUpdate(l);
    EXPECT_FLOAT_EQ(l->popupBox->h, 22.0f);
    EXPECT_TRUE(boxHolds(l->popupBox, tpMsgText(0x3f0010)));
    // Available again: nothing to explain.
    s.available[si] = 1;
    s.statusIcon[si] = 0;
    tpListPopupUpdate(l);
    EXPECT_EQ(l->popupBox->visible, 0);
    // The details: the keeper's box has no marking lines.
    l->detailsToggle = 1;
    tpListSetCursor(l, 0, 0, 1);
    tpListSetPopupKind(l, 2);
    EXPECT_FLOAT_EQ(l->popupBox->h, 43.0f);
    EXPECT_FALSE(boxHolds(l->popupBox, tpMsgText(0x3c0021)));
    tpListSetCursor(l, 3, 0, 1);
    s.markKind[3] = 1;
    tpListPopupUpdate(l);
    EXPECT_FLOAT_EQ(l->popupBox->h, 85.0f);
    EXPECT_TRUE(boxHolds(l->popupBox, tpMsgText(0x3c0021)));
    s.markKind[3] = 3;
    s.markTarget[3] = 4;
    tpListPopupUpdate(l);
    EXPECT_FLOAT_EQ(l->popupBox->h, 106.0f);
    std::string pair = std::string(tpMsgSettingText(3)) + "(" + tpMsgPairText(1) + ")";
    EXPECT_TRUE(boxHolds(l->popupBox, pair.c_str()));
    // Row 7 of the view opens the box above the row.
    tpListSetCursor(l, 8, 0, 1);
    s.markKind[8] = 1;
    tpListPopupUpdate(l);
    EXPECT_FLOAT_EQ(l->popupBox->y, float(22 * (8 - l->firstVisible)) - 85 + 2);
    tpListHintShow(l, "hint");
    EXPECT_EQ(l->hintBox->visible, 1);
    EXPECT_EQ(l->hintOffset, -22);
    tpListHintHide(l);
    EXPECT_EQ(l->hintText, nullptr);
}

}  // namespace

namespace {

// ---------------------------------------------------------------- port and kicker modes

TEST_F(TpStrategyScreens, ThePortCursorStopsAtTheLastRowAndScrollsAtViewRowTen)
{
    SquadList *l = &a().list;
    l->snapshot.selectableCount = 16;
    tpListPortModeBegin(l);
    EXPECT_EQ(l->rowCount, 16);
    auto in = [&](uint32_t word) {
        static InputScript script[2];
        script[0] = {0, word};
        script[1] = {0, 0};
        tpInputScriptsReset();
        if (word)
            tpInputScriptStart(TP_PORT_SCRIPT_A, script);
        tick();
        return tpListPortInput(l, TP_PORT_SCRIPT_A);
    };
    for (int f = 0; f < 30 && l->rightX[2] != l->rightX[1]; f++)
        in(0);
    ASSERT_EQ(l->rightX[2], l->rightX[1]);
    EXPECT_EQ(in(TP_BTN_UP), TP_RES_NONE);         // row 0: nothing above
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(in(TP_BTN_DOWN), TP_RES_MOVED);
    EXPECT_EQ(l->firstVisible, 0);
    EXPECT_EQ(in(TP_BTN_DOWN), TP_RES_MOVED);      // from view row 10: the list scrolls one up
    EXPECT_EQ(l->firstVisible, 1);
    EXPECT_EQ(l->scrollDir, -1);
    for (int f = 0; f < 20 && l->scrollDir; f++)
        in(0);
    for (int i = 0; i < 10; i++) {
        in(TP_BTN_DOWN);
        for (int f = 0; f < 20 && l->scrollDir; f++)
            in(0);
    }
    EXPECT_EQ(l->takerRow, 15);
    EXPECT_EQ(l->firstVisible, 5);
    EXPECT_EQ(in(TP_BTN_DOWN), TP_RES_NONE);       // the last row
    tpListPortLabel(l, l->takerRow, 2);
    EXPECT_EQ(l->portShown, 3);
    tpListPortModeEnd(l);
    EXPECT_EQ(l->portShown, 0);
    EXPECT_EQ(l->rightOpen, 0);
}

TEST_F(TpStrategyScreens, TheKickerCursorStartsOnTheKickerAndSwapsBetweenTwo)
{
    SquadList *l = &a().list;
    ListSnapshot &s = l->snapshot;
    s.kicker1 = s.lineup[4];
    s.kicker2 = s.lineup[9];
    tpListKickerModeBegin(l, 1);
    EXPECT_EQ(l->takerRow, 4);
    tpListKickerBothBegin(l, 1);
    EXPECT_EQ(l->takerRow, 9);
    for (int f = 0; f < 30 && l->rightX[2] != l->rightX[1]; f++) {
        tpInputScriptsReset();
        tick();
        tpListKickerSwapInput(l, TP_PORT_SCRIPT_A);
    }
    static InputScript script[2] = {{0, TP_BTN_DOWN}, {0, 0}};
    tpInputScriptsReset();
    tpInputScriptStart(TP_PORT_SCRIPT_A, script);
    tick();
    EXPECT_EQ(tpListKickerSwapInput(l, TP_PORT_SCRIPT_A), TP_RES_MOVED);
    EXPECT_EQ(l->takerRow, 4);
    // No captain: the cursor waits hidden; a found one shows at once.
    s.captain = TP_NONE;
    tpListKickerModeBegin(l, 0);
    EXPECT_EQ(l->modeCursor->visible, 0);
    tpListKickerModeBegin(l, 1);
    EXPECT_EQ(l->modeCursor->visible, 1);
}

}  // namespace

namespace {

// ---------------------------------------------------------------- taker editor

TEST_F(TpStrategyScreens, TakerKindsFourAndFiveEditOneKindAndRightFromFiveGivesThree)
{
    EXPECT_EQ(tpTakerSetPieceKind(4), tpTakerSetPieceKind(5));
    SquadList *l = &a().list;
    l->snapshot.takers[3] = l->snapshot.lineup[6];
    tpListTakerModeBegin(l);
    EXPECT_EQ(l->takerKind, 3);
    auto in = [&](uint32_t word) {
        static InputScript script[2];
        script[0] = {0, word};
        script[1] = {0, 0};
        tpInputScriptsReset();
        if (word)
            tpInputScriptStart(TP_PORT_SCRIPT_A, script);
        tick();
        return l->modeActive == TP_LIST_MODE_TAKER_KIND ? tpListTakerKindInput(l, TP_PORT_SCRIPT_A)
                                                        : tpListTakerRowInput(l, TP_PORT_SCRIPT_A);
    };
    for (int f = 0; f < 30 && l->rightX[2] != l->rightX[1]; f++)
        in(0);
    struct Step {
        uint32_t button;
        uint8_t kind;
    };
    const Step steps[] = {{TP_BTN_UP, 2}, {TP_BTN_LEFT, 4}, {TP_BTN_UP, 4}, {TP_BTN_LEFT, 0},
                          {TP_BTN_RIGHT, 4}, {TP_BTN_LEFT, 0}, {TP_BTN_LEFT, 2}, {TP_BTN_RIGHT, 0}};
    for (const Step &s : steps) {
        in(s.button);
        EXPECT_EQ(l->takerKind, s.kind) << s.button;
    }
    l->takerKind = 5;
    in(TP_BTN_RIGHT);
    EXPECT_EQ(l->takerKind, 3);
    // The row choice starts on the kind's taker and wraps over the eleven.
    tpListTakerRowBegin(l);
    EXPECT_EQ(l->takerRow, 6);
    l->takerRow = 0;
    EXPECT_EQ(in(TP_BTN_UP), TP_RES_MOVED);
    EXPECT_EQ(l->takerRow, 10);
    tpListTakerRowEnd(l);
    EXPECT_EQ(l->modeActive, TP_LIST_MODE_TAKER_KIND);
}

}  // namespace
