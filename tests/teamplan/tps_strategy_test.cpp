// The strategy panels and templates: the strategy-settings panel's value
// rules, key-player validation and store, the grade panel's cursor and
// letters, the strategy-key panel's pictures, pick-up and carry, and the
// templates' attack, depth and slot rules.
#include <cstring>
#include <vector>

#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/widget/wgt_widget.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

// A quad's rectangle {x, y, w, h} from its corners.
void quadRect(const UiQuad *q, float r[4])
{
    // Vertex 3 is taken as the corner opposite vertex 0, so their difference is the width and
    // height; a quad with corners (10, 20) and (48, 36) gives {10, 20, 38, 16}.
    r[0] = q->vertices[0][0];
    r[1] = q->vertices[0][1];
    r[2] = q->vertices[3][0] - q->vertices[0][0];
    r[3] = q->vertices[3][1] - q->vertices[0][1];
}

// A player's run directions as bits of flags 1-8 (bit f - 1).
uint16_t directionBits(const TeamStrategySlot &s, int p)
{
    // Flag 0 is left out because the templates keep it apart from the run directions; flag 5 alone
    // gives 16, and flags 3 and 7 together give 68.
    uint16_t bits = 0;
    for (int f = 1; f < 9; f++)
        bits = uint16_t(bits | (s.instr[p][f] ? 1 << (f - 1) : 0));
    return bits;
}

// Fixture with one work area and the three panels under test. A test fills slot 0, creates a panel
// and loads it, drives it one frame at a time, then compares or stores. The panels edit their own
// copies, so the slot changes only when a store or a template writes to it.
class TpStrategy : public TeamPlanScreenTest {
protected:
    // Plays one frame with the given button word. The scripts are reset first, so nothing from the
    // previous call carries over, and a word of 0 starts no script and gives an idle frame. The
    // array is static so that it outlives this call.
    static void frame(uint32_t word)
    {
        static InputScript script[2];
        script[0] = {0, word};
        script[1] = {0, 0};
        tpInputScriptsReset();
        if (word)
            tpInputScriptStart(TP_PORT_SCRIPT_A, script);
        tick();
    }
    // One call is one frame and one pass of the panel's input, so the result belongs to exactly
    // this press. Gliding also advances through these calls, which is why a test can wait by
    // passing 0.
    int32_t strat(uint32_t word)
    {
        frame(word);
        return tpStratPanelInput(&m_strat, TP_PORT_SCRIPT_A);
    }
    int32_t grade(uint32_t word)
    {
        frame(word);
        return tpGradePanelInput(&m_grades, TP_PORT_SCRIPT_A);
    }
    int32_t key(uint32_t word)
    {
        frame(word);
        return tpStratKeyPanelInput(&m_keys, TP_PORT_SCRIPT_A);
    }
    // The order matters: the work area is zeroed before the preset fills slot 0, otherwise the
    // preset would be wiped. The line-up is the identity, so player p of the eleven is squad
    // member p.
    void SetUp() override
    {
        TeamPlanScreenTest::SetUp();
        std::memset(&m_work, 0, sizeof m_work);
        tpFormationPresetApply(nullptr, &m_work.match.body.slots[0], 0);
        for (int i = 0; i < TP_SQUAD; i++)
            m_work.match.body.lineup[i] = uint8_t(i);
    }
    // Runs for the three panels whichever of them the test created, so destroying one that is
    // still zero-initialised has to be harmless. The panels go before the base fixture's own
    // teardown.
    void TearDown() override
    {
        tpStratPanelDestroy(&m_strat);
        tpGradePanelDestroy(&m_grades);
        tpStratKeyPanelDestroy(&m_keys);
        TeamPlanScreenTest::TearDown();
    }
    // A reference into the work area, not a copy: what a test writes here before a load is what
    // the panel reads, and what a store writes is seen here.
    TeamStrategySlot &slot() { return m_work.match.body.slots[0]; }
    // The restricted flag is set between create and load, so it is in place before the slot's
    // values are read. The panel opens on side 0 with the cursor on row 0, the attack row.
    void openStrat(int restricted = 0)
    {
        const int16_t at[2] = {-246, -47};
        tpStratPanelCreate(&m_strat, at, 0, TP_DEPTH);
        m_strat.restricted = uint8_t(restricted);
        tpStratPanelLoad(&m_strat, &m_work);
    }
    StrategySettingsPanel m_strat{};
    GradePanel m_grades{};
    StrategyKeyPanel m_keys{};
    TeamPlanWork m_work{};
};

// ---------------------------------------------------------------- strategy settings

TEST_F(TpStrategy, NoLeaderAmongTheElevenLeavesNoKeyPlayerAndGreysHisRow)
{
    // Odd players get role 0 and even ones 8, 10, 12, 14, 16 and 18, none of which may be key
    // player.
    for (int p = 0; p < TP_ELEVEN; p++)
        slot().posCode[p] = uint8_t(p % 2 ? 0 : 8 + p);
    // A stored mode 1 with player 4, who has role 12 here, must not survive the load: the panel
    // falls back to no key player and mode 0.
    slot().keyMode = 1;
    slot().keyPlayer = 4;
    openStrat();
    EXPECT_EQ(m_strat.keyPlayer, TP_NONE);
    EXPECT_EQ(m_strat.keyMode, 0);
    EXPECT_EQ(m_strat.enabled[2], 0);
    uint8_t c[4];
    uiQuadGetColor(m_strat.keyCaption, c);
    // 128 is the grey level of a disabled caption; lit captions read 255, or 240 under the cursor.
    EXPECT_EQ(c[0], 128);
    // Down from the key-player mode skips the greyed row.
    tpStratPanelSetCursor(&m_strat, 1);
    EXPECT_EQ(strat(TP_BTN_DOWN), TP_RES_MOVED);
    EXPECT_EQ(m_strat.cursor, 3);
    // With no key player the mode skips 1 in the step's direction.
    tpStratPanelSetCursor(&m_strat, 1);
    strat(TP_BTN_RIGHT);
    EXPECT_EQ(m_strat.keyMode, 2);
    strat(TP_BTN_LEFT);
    EXPECT_EQ(m_strat.keyMode, 0);
}

// In restricted mode the setting moves on a ring of 1 to 3, and 0 can be shown but not stepped to.
TEST_F(TpStrategy, TheRestrictedAttackSettingRunsOneToThree)
{
    slot().attack = 0;
    struct Step {
        uint8_t from;
        uint32_t button;
        uint8_t to;
    };
    // A stored 0 steps as if it were 3: right gives 1 and left gives 2. Steps from 1 and 3 show
    // the two wraps, 1 left to 3 and 3 right to 1.
    const Step steps[] = {{0, TP_BTN_RIGHT, 1}, {0, TP_BTN_LEFT, 2}, {1, TP_BTN_LEFT, 3}, {3, TP_BTN_RIGHT, 1}};
    for (const Step &s : steps) {
        slot().attack = s.from;
        openStrat(1);
        EXPECT_EQ(m_strat.attack, s.from);   // shown as stored until changed
        EXPECT_EQ(strat(s.button), TP_RES_MOVED);
        EXPECT_EQ(m_strat.attack, s.to) << int(s.from) << " " << s.button;
    }
    slot().attack = 0;
    // Unrestricted, 0 belongs to the ring, so left from 0 wraps to 3 instead of giving 2.
    openStrat(0);
    strat(TP_BTN_LEFT);
    EXPECT_EQ(m_strat.attack, 3);
    // Four restricted steps and one unrestricted step make five cues; creating and loading a panel
    // must not sound this cue.
    EXPECT_EQ(count(TP_CUE_CHANGE), 5u);
}

TEST_F(TpStrategy, TheKeyPlayerSkipsPositionsThatCannotLead)
{
    // Roles 3, 5, 7 and 1 make players 1, 4, 7 and 10 eligible; roles 0, 12, 20 and 30 do not
    // lead.
    const uint8_t roles[TP_ELEVEN] = {0, 3, 0, 12, 5, 0, 20, 7, 30, 0, 1};
    std::memcpy(slot().posCode, roles, TP_ELEVEN);
    slot().keyMode = 1;
    slot().keyPlayer = 2;   // role 0: the walk starts on 4
    openStrat();
    EXPECT_EQ(m_strat.keyPlayer, 4);
    // Row 2 holds the key player, so left and right now walk through the eligible players.
    tpStratPanelSetCursor(&m_strat, 2);
    std::vector<int> seen;
    for (int i = 0; i < 4; i++) {
        strat(TP_BTN_RIGHT);
        seen.push_back(m_strat.keyPlayer);
    }
    // From 4 the walk passes 5 and 6 to reach 7, passes 8 and 9 to reach 10, wraps past 0 to 1,
    // then passes 2 and 3 back to 4. Four steps therefore close the ring.
    EXPECT_EQ(seen, (std::vector<int>{7, 10, 1, 4}));
    // The walk back from 4 passes 3 and 2 and stops on 1, so the same players are skipped in both
    // directions.
    strat(TP_BTN_LEFT);
    EXPECT_EQ(m_strat.keyPlayer, 1);
}

TEST_F(TpStrategy, StoringWritesTheSlotAndALeaderTurnsRoleFiveIntoThree)
{
    const uint8_t roles[TP_ELEVEN] = {0, 5, 3, 1, 12, 14, 10, 20, 21, 29, 31};
    std::memcpy(slot().posCode, roles, TP_ELEVEN);
    // Grades are reduced modulo 3 on loading, so 4 becomes 1; 0, 1 and 2 stand for A, B and C.
    slot().grades[1] = 4;   // loads as B
    openStrat();
    EXPECT_EQ(m_strat.grades[1], 1);
    EXPECT_EQ(tpStratPanelChanged(&m_strat, &m_work), 0);   // grades compare modulo 3
    // The panel's fields are set directly, without input, so this part tests the store alone.
    m_strat.keyMode = 2;
    m_strat.attack = 3;
    m_strat.grades[0] = 2;
    ASSERT_EQ(tpStratPanelStore(&m_strat, &m_work), 1);
    EXPECT_EQ(slot().grades[0], 2);
    // The stored 4 is now written back as 1, although the comparison had not counted it as a
    // change.
    EXPECT_EQ(slot().grades[1], 1);
    EXPECT_EQ(slot().keyMode, 2);
    EXPECT_EQ(slot().attack, 3);
    // Player 1 had role 5 and could lead, so this store replaces his code. The loop also proves
    // that no other player ends up with role 5.
    for (int p = 0; p < TP_ELEVEN; p++)
        EXPECT_NE(slot().posCode[p], 5) << p;
    EXPECT_EQ(tpStratPanelChanged(&m_strat, &m_work), 0);
    // A null panel is refused with 0 and the work area is left alone.
    EXPECT_EQ(tpStratPanelStore(nullptr, &m_work), 0);
}

TEST_F(TpStrategy, TheKeyPlayerIsComparedOnlyInModeOneAndNoneKeepsTheStoredOne)
{
    // Players 3 and 4 have roles 1 and 2, so both can lead and the comparison below is between two
    // valid choices.
    const uint8_t roles[TP_ELEVEN] = {0, 5, 3, 1, 2, 4, 6, 7, 3, 2, 1};
    std::memcpy(slot().posCode, roles, TP_ELEVEN);
    slot().keyMode = 0;
    slot().keyPlayer = 3;
    openStrat();
    m_strat.keyPlayer = 4;
    EXPECT_EQ(tpStratPanelChanged(&m_strat, &m_work), 0);   // stored mode 0: not compared
    // With mode 1 on both sides the modes agree, so the reported change can come only from the key
    // players, 3 stored against 4 shown.
    slot().keyMode = 1;
    m_strat.keyMode = 1;
    EXPECT_EQ(tpStratPanelChanged(&m_strat, &m_work), 1);
    // No key player and mode 0: the stored one stays and role 5 is kept.
    m_strat.keyPlayer = TP_NONE;
    m_strat.keyMode = 0;
    // The store still succeeds and writes mode 0 over the stored 1, but TP_NONE is never written
    // into the slot as a player.
    ASSERT_EQ(tpStratPanelStore(&m_strat, &m_work), 1);
    EXPECT_EQ(slot().keyPlayer, 3);
    EXPECT_EQ(slot().keyMode, 0);
    EXPECT_EQ(slot().posCode[1], 5);
}

TEST_F(TpStrategy, DecideAndBackTogetherDoNothingAndGlidingIgnoresInput)
{
    openStrat();
    // The target is 40 pixels to the right on the same row, far enough that the next frame finds
    // the panel still moving.
    const int16_t to[2] = {-246 + 40, -47};
    tpStratPanelSetTarget(&m_strat, to);
    EXPECT_EQ(strat(TP_BTN_DECIDE), TP_RES_NONE);   // still gliding
    // Ten idle frames are enough to finish the glide, and the panel must land exactly on the
    // target before its input counts again.
    for (int f = 0; f < 10; f++)
        strat(0);
    EXPECT_EQ(m_strat.x, to[0]);
    EXPECT_EQ(strat(TP_BTN_DECIDE | TP_BTN_BACK), TP_RES_NONE);
    // Two directions at once are ignored just like decide with back; each button must come alone
    // to have an effect.
    EXPECT_EQ(strat(TP_BTN_UP | TP_BTN_LEFT), TP_RES_NONE);
    EXPECT_EQ(strat(TP_BTN_DECIDE), TP_RES_DECIDE);
    EXPECT_EQ(strat(TP_BTN_BACK), TP_RES_BACK);
    EXPECT_EQ(strat(TP_BTN_UP), TP_RES_MOVED);   // row 0 wraps to the last
    EXPECT_EQ(m_strat.cursor, 6);
}

// ---------------------------------------------------------------- grades

TEST_F(TpStrategy, GradeCursorWrapsAndLettersFollowTheButtons)
{
    // 4 loads as B (4 modulo 3 is 1), which is the starting letter of the steps below.
    slot().grades[0] = 4;
    slot().grades[3] = 2;
    const int16_t at[2] = {84, -47};
    tpGradePanelCreate(&m_grades, at, 1, TP_DEPTH);
    tpGradePanelLoad(&m_grades, &m_work);
    EXPECT_EQ(m_grades.grades[0], 1);
    EXPECT_EQ(grade(TP_BTN_UP), TP_RES_MOVED);
    // Four grades on rows 0 to 3: up from row 0 wraps to 3, and down from 3 wraps back to 0.
    EXPECT_EQ(m_grades.cursor, 3);
    EXPECT_EQ(grade(TP_BTN_DOWN), TP_RES_MOVED);
    EXPECT_EQ(m_grades.cursor, 0);
    // Right lowers the index and left raises it, both modulo 3: 1 to 0, 0 to 2, then left from 2
    // to 0.
    grade(TP_BTN_RIGHT);                   // B to A
    EXPECT_EQ(m_grades.grades[0], 0);
    grade(TP_BTN_RIGHT);                   // A to C
    EXPECT_EQ(m_grades.grades[0], 2);
    grade(TP_BTN_LEFT);                    // C to A
    EXPECT_EQ(m_grades.grades[0], 0);
    // The stored 4 counts as 1 and the panel shows 0, so this is a real change, unlike a 4 against
    // a 1.
    EXPECT_EQ(tpGradePanelChanged(&m_grades, &m_work), 1);
    tpGradePanelStore(&m_grades, &m_work);
    EXPECT_EQ(slot().grades[0], 0);
    EXPECT_EQ(tpGradePanelChanged(&m_grades, &m_work), 0);
    // Only the cursor grade's explanation shows; side 1 puts the letters left.
    EXPECT_EQ(m_grades.helpLabels[0]->visible, 1);
    EXPECT_EQ(m_grades.helpLabels[1]->visible, 0);
    ASSERT_NE(m_grades.letters->firstChild, nullptr);
    EXPECT_FLOAT_EQ(m_grades.letters->firstChild->x, 11.0f);
}

TEST_F(TpStrategy, AStoredGradeOfFourLoadsAndStoresAsB)
{
    slot().grades[2] = 4;
    const int16_t at[2] = {-247, -47};
    tpGradePanelCreate(&m_grades, at, 0, TP_DEPTH);
    tpGradePanelLoad(&m_grades, &m_work);
    EXPECT_EQ(m_grades.grades[2], 1);
    EXPECT_EQ(tpGradePanelChanged(&m_grades, &m_work), 0);
    // The store does not depend on a reported change: it writes the panel's 1 over the 4, which
    // normalises the slot.
    tpGradePanelStore(&m_grades, &m_work);
    EXPECT_EQ(slot().grades[2], 1);
}

// ---------------------------------------------------------------- strategy keys

TEST_F(TpStrategy, FourButtonsOnOneStrategyShowSmallAndPickButtonZero)
{
    // All four buttons sit on strategy 5, so their pictures must share one row's column and are
    // drawn 9 wide instead of 38.
    std::memset(m_work.match.body.buttons, 5, 4);
    const int16_t at[2] = {-247, -47};
    tpStratKeyPanelCreate(&m_keys, at, 0, TP_DEPTH);
    tpStratKeyPanelLoad(&m_keys, &m_work);
    for (UiQuad *q : m_keys.buttonQuads) {
        ASSERT_NE(q, nullptr);
        float r[4];
        quadRect(q, r);
        EXPECT_FLOAT_EQ(r[2], 9.0f);
    }
    EXPECT_EQ(key(TP_BTN_DECIDE), TP_RES_NONE);   // row 0: no button
    EXPECT_EQ(m_keys.picked, TP_NONE);
    EXPECT_EQ(key(TP_BTN_UP), TP_RES_MOVED);
    // There are 13 strategy rows, 0 to 12, so up from row 0 wraps to 12 and seven more presses
    // reach row 5.
    EXPECT_EQ(m_keys.cursor, 12);
    for (int i = 0; i < 7; i++)
        key(TP_BTN_UP);
    EXPECT_EQ(m_keys.cursor, 5);
    EXPECT_EQ(key(TP_BTN_DECIDE), TP_RES_NONE);
    // Of several buttons on a row the lowest index is picked up. The pick-up itself returns
    // TP_RES_NONE, since nothing has been assigned yet.
    EXPECT_EQ(m_keys.picked, 0);
    float r[4];
    quadRect(m_keys.pickedQuad, r);
    // The carried picture is drawn at full width, even though the button's picture in the shared
    // row is a small one.
    EXPECT_FLOAT_EQ(r[2], 38.0f);
    key(TP_BTN_DOWN);                               // carried along
    quadRect(m_keys.pickedQuad, r);
    // Rows start at 22 and are 17 high, with the picture 1 below the row's top; on row 6 that
    // gives 125.
    EXPECT_FLOAT_EQ(r[1], 22.0f + 17.0f * 6 + 1);
    EXPECT_EQ(key(TP_BTN_BACK), TP_RES_NONE);       // cancel keeps the assignment
    EXPECT_EQ(m_keys.picked, TP_NONE);
    uint8_t c[4];
    uiQuadGetColor(m_keys.buttonQuads[2], c);
    EXPECT_EQ(c[0], 255);
    EXPECT_EQ(m_work.match.body.buttons[0], 5);
    // The first back only dropped the carried button; with nothing held, back now leaves the
    // panel.
    EXPECT_EQ(key(TP_BTN_BACK), TP_RES_BACK);
    // The cancel left the cursor on row 6, so one step up returns to row 5, where the first decide
    // picks up and the second puts down.
    key(TP_BTN_UP);
    key(TP_BTN_DECIDE);
    EXPECT_EQ(key(TP_BTN_DECIDE), TP_RES_DECIDE);   // the put-down
}

TEST_F(TpStrategy, ButtonPicturesStandAtTheirPlacesInTheRowColumn)
{
    // Each offset in "at" is measured from the left of the 38-pixel picture column and the top of
    // the button's strategy row, in button order.
    struct Case {
        uint8_t mode, side, buttons[4];
        int8_t at[4][2];
        float w, h;
    };
    // With a shared row, mode 0 sets four 9 by 16 strips side by side, in the order 2, 3, 1, 0
    // from the left, and mode 1 a two by two grid of 18 by 8. Buttons alone on their rows get the
    // full 38 by 16 picture.
    const Case cases[] = {
        {0, 0, {5, 5, 5, 5}, {{28, 1}, {19, 1}, {1, 1}, {10, 1}}, 9, 16},
        {1, 1, {5, 5, 5, 5}, {{1, 1}, {19, 1}, {1, 9}, {19, 9}}, 18, 8},
        {1, 0, {5, 5, 5, 5}, {{1, 1}, {19, 1}, {1, 9}, {19, 9}}, 18, 8},
        {0, 1, {0, 1, 2, 3}, {{0, 1}, {0, 1}, {0, 1}, {0, 1}}, 38, 16},
    };
    const float local[4] = {0, 0, 163, 252};
    for (const Case &c : cases) {
        std::memcpy(m_work.match.body.buttons, c.buttons, 4);
        m_work.match.body.slotSwitchMode = c.mode;
        const int16_t at[2] = {-247, -47};
        tpStratKeyPanelCreate(&m_keys, at, c.side, TP_DEPTH);
        tpStratKeyPanelLoad(&m_keys, &m_work);
        for (int i = 0; i < 4; i++) {
            float row[4], r[4];
            tpRectRow(local, c.buttons[i], row);
            // Side 0 keeps the column at the right end of the row and side 1 at the left end, so
            // only the column's origin depends on the side.
            float column = c.side ? row[0] : row[0] + row[2] - 38;
            ASSERT_NE(m_keys.buttonQuads[i], nullptr);
            quadRect(m_keys.buttonQuads[i], r);
            EXPECT_FLOAT_EQ(r[0], column + c.at[i][0]) << int(c.mode) << int(c.side) << i;
            EXPECT_FLOAT_EQ(r[1], row[1] + c.at[i][1]) << int(c.mode) << int(c.side) << i;
            EXPECT_FLOAT_EQ(r[2], c.w);
            EXPECT_FLOAT_EQ(r[3], c.h);
        }
    }
}

TEST_F(TpStrategy, RowColoursFollowTheCursorAndTheHeldStrategies)
{
    // Only the red channel is compared, and its three levels are enough to tell the colours apart.
    const uint8_t yellow = 240, white = 255, grey = 128;
    // Grade captions: the cursor row yellow, the rest white; side 1 shifts
    // them 36 pixels right of side 0's.
    float x[2] = {};
    for (int side = 0; side < 2; side++) {
        const int16_t at[2] = {0, 0};
        tpGradePanelDestroy(&m_grades);   // a fresh panel starts on row 0
        tpGradePanelCreate(&m_grades, at, side, TP_DEPTH);
        tpGradePanelLoad(&m_grades, &m_work);
        // Moving to row 1 shows that the colours are refreshed by input, not just set when the
        // panel is created.
        grade(TP_BTN_DOWN);
        for (int row = 0; row < 4; row++) {
            uint8_t c[4];
            uiQuadGetColor(m_grades.captionQuads[row], c);
            EXPECT_EQ(c[0], row == 1 ? yellow : white) << side << row;
        }
        float r[4];
        quadRect(m_grades.captionQuads[0], r);
        x[side] = r[0];
    }
    EXPECT_FLOAT_EQ(x[1] - x[0], 36.0f);
    // Strategy names: the cursor row yellow, a held row white, others grey.
    const uint8_t buttons[4] = {2, 2, 7, 12};
    std::memcpy(m_work.match.body.buttons, buttons, 4);
    const int16_t at[2] = {0, 0};
    tpStratKeyPanelCreate(&m_keys, at, 0, TP_DEPTH);
    tpStratKeyPanelLoad(&m_keys, &m_work);
    key(TP_BTN_DOWN);
    key(TP_BTN_DOWN);   // onto row 2, held
    for (int row = 0; row < 13; row++) {
        uint8_t c[4];
        uiQuadGetColor(m_keys.nameQuads[row], c);
        // The cursor is tested first because row 2 is also held by two buttons: yellow must win
        // over white there.
        uint8_t want = row == 2 ? yellow : row == 7 || row == 12 ? white : grey;
        EXPECT_EQ(c[0], want) << row;
    }
}

// ---------------------------------------------------------------- templates

TEST_F(TpStrategy, TemplatesKeepAttackZeroAndTheDepthBands)
{
    for (int t = 1; t <= TP_TEMPLATES; t++) {
        // A fresh slot with the preset each time keeps one template's depth shift from adding to
        // the next.
        slot() = TeamStrategySlot{};
        tpFormationPresetApply(nullptr, &slot(), 0);
        slot().attack = 0;
        ASSERT_EQ(tpTemplateApply(&m_work, 0, t), 1);
        EXPECT_EQ(slot().attack, 0) << t;
        for (int p = 1; p < TP_ELEVEN; p++) {
            // posX has ten entries and none for player 0, so player p's depth is at p - 1.
            int code = slot().posCode[p], x = slot().posX[p - 1];
            // Roles up to 9 must stay within 2 to 15, roles 10 to 26 within 16 to 34 and higher
            // ones within 35 to 47, so no shift carries a player out of his line.
            int lo = code <= 9 ? 2 : code <= 26 ? 16 : 35, hi = code <= 9 ? 15 : code <= 26 ? 34 : 47;
            EXPECT_GE(x, lo) << t << " " << p;
            EXPECT_LE(x, hi) << t << " " << p;
        }
    }
    slot().attack = 1;
    tpTemplateApply(&m_work, 0, 3);
    EXPECT_EQ(slot().attack, 3);
    // A template number past the last and a second argument of 3 are both refused with 0.
    EXPECT_EQ(tpTemplateApply(&m_work, 0, 8), 0);
    EXPECT_EQ(tpTemplateApply(&m_work, 3, 1), 0);
}

TEST_F(TpStrategy, TemplateTwoStopsTheBackLineAtTwo)
{
    // Four defenders standing at the back edge: the recentring puts them
    // at 9, the shift of -3 leaves 6; from a line already at 2 it stays.
    TeamStrategySlot &s = slot();
    const uint8_t roles[TP_ELEVEN] = {0, 1, 2, 3, 7, 12, 14, 10, 20, 29, 31};
    std::memcpy(s.posCode, roles, TP_ELEVEN);
    // The four back players, roles 1, 2, 3 and 7, start at the lowest depth allowed and the other
    // six stand at 20.
    for (int p = 0; p < 10; p++)
        s.posX[p] = uint8_t(p < 4 ? 2 : 20);
    tpTemplateApply(&m_work, 0, 2);
    for (int p = 0; p < 4; p++)
        EXPECT_GE(s.posX[p], 2) << p;
    for (int p = 0; p < TP_ELEVEN; p++)
        EXPECT_EQ(s.setting[p], 0) << p;
    EXPECT_EQ(s.instr[4][1], 1);    // role 12
    EXPECT_EQ(s.instr[8][1], 0);    // role 20
    EXPECT_EQ(s.grades[3], 2);
}

// Every template's values, settings, run directions and depth shift on
// one line-up whose players already stand at their groups' depths, so the
// recentring leaves them and each shift shows as it is.  Line 1 holds four
// (class 4 at 11), line 2 five (class 8 at 34); two of roles 15-19.
TEST_F(TpStrategy, EachTemplateSetsItsRolesDirectionsAndShift)
{
    const uint8_t roles[TP_ELEVEN] = {0, 1, 5, 8, 9, 12, 15, 19, 20, 22, 28};
    const uint8_t depth[10] = {9, 9, 11, 11, 18, 26, 26, 26, 34, 43};
    // The same bits as directionBits returns: flag f is 1 << (f - 1).
    enum : uint16_t { F1 = 1, F2 = 2, F3 = 4, F4 = 8, F5 = 16, F6 = 32, F7 = 64, F8 = 128, F37 = F3 | F7 };
    // grade1 and grade4 are grades[0] and grades[3], the two a template writes. Shorter lists in
    // the table are filled up with zeros, meaning setting 0 or no run.
    struct Case {
        int tmpl;
        uint8_t attack, grade1, grade4;
        uint8_t setting[TP_ELEVEN];
        uint16_t flags[TP_ELEVEN];
        uint8_t x[10];
    };
    // The shifts stop at the line limits. In template 3 the players at 9 gain 5, but those at 11
    // stop at 15 and the one at 34 cannot move. Template 5 moves only some of a line: role 20 goes
    // from 26 to 30 while roles 15 and 19 stay.
    const Case cases[] = {
        {1, 2, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, {9, 9, 11, 11, 18, 26, 26, 26, 34, 43}},
        {2, 1, 1, 2, {}, {F1, F1, F1, F1, F1, F1}, {6, 6, 8, 8, 16, 22, 22, 22, 30, 38}},
        {3, 3, 0, 0, {1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2}, {0, F37, F5, F5, F5, F5, F5, F5, F5, F5, F5},
         {14, 14, 15, 15, 23, 30, 30, 30, 34, 46}},
        {4, 2, 1, 0, {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2}, {0, 0, 0, 0, 0, F5, F5, F5, F5, F5, F5},
         {7, 7, 9, 9, 17, 26, 26, 26, 34, 45}},
        {5, 2, 1, 1, {1, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1}, {0, F37, 0, F5 | F8, F5 | F2, F37, 0, 0, F4, 0, F5},
         {9, 9, 15, 15, 18, 26, 26, 30, 34, 44}},
        {6, 2, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, F5, F5, F5, F6, F6, F6},
         {9, 9, 11, 11, 19, 29, 29, 26, 34, 45}},
        {7, 2, 0, 1, {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, F5, F5, F5, F5, F5},
         {9, 9, 11, 11, 17, 24, 24, 24, 32, 40}},
    };
    for (const Case &c : cases) {
        TeamStrategySlot &s = slot();
        s = TeamStrategySlot{};
        std::memcpy(s.posCode, roles, TP_ELEVEN);
        std::memcpy(s.posX, depth, 10);
        std::memset(s.instr, 1, sizeof s.instr);   // flags 1-8 are cleared first, flag 0 kept
        // Attack must be nonzero here, because a 0 would be kept and hide the template's value.
        s.attack = 1;
        // The two middle grades are preset to 2 and expected back as 2, which shows that templates
        // do not touch them.
        s.grades[1] = s.grades[2] = 2;
        ASSERT_EQ(tpTemplateApply(&m_work, 0, c.tmpl), 1);
        EXPECT_EQ(s.attack, c.attack) << c.tmpl;
        EXPECT_EQ(std::vector<uint8_t>(s.grades, s.grades + 4),
                  std::vector<uint8_t>({c.grade1, 2, 2, c.grade4})) << c.tmpl;
        for (int p = 0; p < TP_ELEVEN; p++) {
            EXPECT_EQ(s.setting[p], c.setting[p]) << c.tmpl << " player " << p;
            EXPECT_EQ(directionBits(s, p), c.flags[p]) << c.tmpl << " player " << p;
            EXPECT_EQ(s.instr[p][0], 1) << c.tmpl << " player " << p;
        }
        EXPECT_EQ(std::vector<uint8_t>(s.posX, s.posX + 10), std::vector<uint8_t>(c.x, c.x + 10)) << c.tmpl;
    }
}

// Three of roles 15-19 change the wide roles' settings and directions in
// templates 5 and 6; no role 8 or 9 leaves the back line without runs.
TEST_F(TpStrategy, ThreeWideRolesTurnTheWideRunsOfTemplatesFiveAndSix)
{
    // Roles 15, 16 and 19 are the three wide ones, at players 5 to 7.
    const uint8_t roles[TP_ELEVEN] = {0, 1, 2, 3, 7, 15, 16, 19, 20, 29, 31};
    enum : uint16_t { F4 = 8, F5 = 16, F6 = 32 };
    struct Case {
        int tmpl;
        uint8_t setting[TP_ELEVEN];
        uint16_t flags[TP_ELEVEN];
    };
    // Template 5 sends roles 15 and 16 on flag 4 and role 19 on flag 6, and template 6 exactly the
    // reverse. With two wide roles, template 5 gives them no run and template 6 gives flag 5.
    const Case cases[] = {
        {3, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, F5, F5, F5, F5, F5, F5}},
        {5, {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, F4, F4, F6, F4, F5, F4}},
        {6, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, F6, F6, F4, F6, F5, F4}},
    };
    for (const Case &c : cases) {
        TeamStrategySlot &s = slot();
        // Depths stay at zero before the template runs and are not checked; only settings and
        // directions matter here.
        s = TeamStrategySlot{};
        std::memcpy(s.posCode, roles, TP_ELEVEN);
        ASSERT_EQ(tpTemplateApply(&m_work, 0, c.tmpl), 1);
        for (int p = 0; p < TP_ELEVEN; p++) {
            EXPECT_EQ(s.setting[p], c.setting[p]) << c.tmpl << " player " << p;
            EXPECT_EQ(directionBits(s, p), c.flags[p]) << c.tmpl << " player " << p;
        }
    }
}

// A group moves as a whole by the difference between its target and its average, so the spacing
// inside it is kept: 4 and 8 average 6, the target is 9, and they become 7 and 11. The average is
// cut to a whole number: 20 and 17 give 18, so they stay.
TEST_F(TpStrategy, RecentringMovesEachGroupToItsClassDepth)
{
    struct Case {
        uint8_t roles[TP_ELEVEN];
        uint8_t x[10], expect[10];
    };
    const Case cases[] = {
        // Classes 1-3 pooled (avg 6 to 9), class 4 with four in line 1 to
        // 11, class 5 avg 18, class 8 with five in line 2 to 34.
        {{0, 8, 2, 3, 9, 12, 14, 16, 20, 24, 29},
         {10, 4, 8, 14, 20, 17, 30, 20, 33, 40},
         {9, 7, 11, 13, 20, 17, 26, 26, 34, 43}},
        // Three in line 2: class 8 to 30; classes 9 and 10 pooled to 43.
        {{0, 2, 3, 6, 7, 22, 12, 14, 29, 30, 32},
         {9, 9, 9, 9, 33, 18, 18, 40, 42, 47},
         {9, 9, 9, 9, 30, 18, 18, 40, 42, 47}},
        // Four in line 2, two of them class 8: 30 as well.
        {{0, 2, 3, 6, 22, 23, 12, 14, 29, 30, 31},
         {9, 9, 9, 33, 35, 18, 18, 43, 43, 43},
         {9, 9, 9, 29, 31, 18, 18, 43, 43, 43}},
    };
    for (const Case &c : cases) {
        TeamStrategySlot s{};
        std::memcpy(s.posCode, c.roles, TP_ELEVEN);
        std::memcpy(s.posX, c.x, 10);
        // Called directly on a local slot, so no template shift is added to the result.
        tpSlotDepthRecentre(&s);
        EXPECT_EQ(std::vector<uint8_t>(s.posX, s.posX + 10), std::vector<uint8_t>(c.expect, c.expect + 10))
            << int(c.roles[1]);
    }
}

}  // namespace
