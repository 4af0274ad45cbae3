// The formation list, the position editor and the formation panels on the
// team-plan screens: the drum's rows, bands and scroll, the editor's zone
// rules, cursor and popup placement, the boards a session builds and
// cycles, and the formation-preset screen.
#include <cstring>
#include <string>

#include "gfx/gfx.h"
#include "input/pad.h"
#include "prg/teamplan/screen/tp_session.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/wgt_widget.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

// A null widget or a label without a string comes back as empty text, so callers can compare or
// append the result without ever building a std::string from null. The cast is unchecked: the
// widget passed in has to be a label.
std::string labelText(UiWidget *w)
{
    const char *s = w ? uiTextGetString(reinterpret_cast<UiLabel *>(w)->text) : nullptr;
    return s ? s : "";
}

// Drives the list and the editor directly, with no session behind them. The members start zeroed
// and a test creates at most one of the two panels, so the teardown also runs on panels that were
// never created.
class TpFormation : public TeamPlanScreenTest {
protected:
    void TearDown() override
    {
        // The panels go first, while the message file and the texture pack that the base class
        // unloads are still loaded.
        tpFormListDestroy(&m_list);
        tpPosEditDestroy(&m_editor);
        TeamPlanScreenTest::TearDown();
    }
    // A new frame in which the scripted port presses `word`.
    static void frame(uint32_t word)
    {
        // Static storage, because the press is read by the panel's input call after this function
        // has returned.
        static InputScript script[2];
        script[0] = {0, word};
        script[1] = {0, 0};
        // Clearing the scripts first drops the press of the frame before. With `word` 0 nothing is
        // started afterwards, so the port stays idle.
        tpInputScriptsReset();
        if (word)
            tpInputScriptStart(TP_PORT_SCRIPT_A, script);
        tick();
    }
    int32_t list(uint32_t word)
    {
        frame(word);
        return tpFormListInput(&m_list, TP_PORT_SCRIPT_A);
    }
    int32_t edit(uint32_t word)
    {
        frame(word);
        return tpPosEditInput(&m_editor, TP_PORT_SCRIPT_A);
    }
    // An editor over a work record whose eleven have the given roles, the
    // player at `position` selected.
    void editor(const uint8_t roles[TP_ELEVEN], int32_t position, int32_t mirrored = 0)
    {
        std::memset(&m_work, 0, sizeof m_work);
        TeamStrategySlot &s = m_work.match.body.slots[0];
        // The preset supplies the grid positions, then the role codes alone are overwritten. The
        // cursor therefore starts from preset 0's spot for the position, whatever roles the test
        // passes.
        tpFormationPresetApply(nullptr, &s, 0);
        std::memcpy(s.posCode, roles, TP_ELEVEN);
        for (int i = 0; i < TP_SQUAD; i++) {
            // Player i stands at position i and the whole squad is available, so positions and
            // player numbers can be used interchangeably in these tests.
            m_work.match.body.lineup[i] = uint8_t(i);
            m_work.available[i] = 1;
        }
        const int16_t at[2] = {-231, -200};
        tpPosEditCreate(&m_editor, at, 0, TP_DEPTH, mirrored);
        // Load comes before select: the zones open to a player follow from the roles of the whole
        // eleven as well as from the position chosen.
        tpPosEditLoad(&m_editor, &m_work);
        tpPosEditSelect(&m_editor, position);
    }
    FormationList m_list{};
    PositionEditor m_editor{};
    TeamPlanWork m_work{};
};

// ---------------------------------------------------------------- formation list

TEST_F(TpFormation, TheDrumShowsSeventeenToTwentyTwoAboveEntryZero)
{
    tpFormListCreate(&m_list, -82, -206, 0, TP_DEPTH);
    // The drum has 23 entries, 0 to 22, so 23 wraps round to 0.
    tpFormListSet(&m_list, 23);
    EXPECT_EQ(m_list.current, 0);
    std::string rows;
    // Thirteen rows in drum order: 17 to 20, the two message texts for 21 and 22, then 0 to 6. The
    // entries before 0 come from the end of the drum.
    for (UiWidget *l = m_list.labels->firstChild; l; l = l->nextSibling)
        rows += labelText(l) + "|";
    EXPECT_EQ(rows, std::string("5-4-1C|5-3-2A|5-3-2B|5-3-2C|") + tpMsgText(0x3d0020) + "|" + tpMsgText(0x3d0021) +
                        "|4-5-1A|4-5-1B|4-4-2A|4-4-2B|4-4-2C|4-3-3A|4-3-3B|");
    // Bands: 17-20, the own formation (purple), no change (orange), 0-6,
    // each two half-width quads.
    UiWidget *bands = m_list.bands->firstChild;
    ASSERT_EQ(uiGroupGetCount(reinterpret_cast<UiPanel *>(bands)->group), 8);
    uint8_t c[4];
    // With two quads to a band, band n starts at quad 2n: quad 2 is the own formation's band and
    // quad 4 the no-change band.
    uiQuadGetColor(uiGroupGetQuad(reinterpret_cast<UiPanel *>(bands)->group, 2), c);
    EXPECT_EQ((std::vector<int>{c[0], c[1], c[2]}), (std::vector<int>{92, 24, 72}));
    uiQuadGetColor(uiGroupGetQuad(reinterpret_cast<UiPanel *>(bands)->group, 4), c);
    EXPECT_EQ((std::vector<int>{c[0], c[1], c[2]}), (std::vector<int>{104, 44, 0}));
}

TEST_F(TpFormation, AScrollTakesTenFramesAndIgnoresInputMeanwhile)
{
    tpFormListCreate(&m_list, -82, -206, 1, TP_DEPTH);
    // Up from entry 0 wraps to 22. The selection and its cue come at once on the press; the frames
    // after it only turn the drum.
    EXPECT_EQ(list(TP_BTN_UP), TP_RES_MOVED);
    EXPECT_EQ(m_list.current, 22);
    EXPECT_EQ(count(TP_CUE_MOVE), 1u);
    // The offset grows by 2 a frame, from 2 to 18 over these nine frames, and the labels slide
    // down with it. Up is held throughout, yet it gives no result and leaves the selection at 22.
    for (int f = 1; f < 10; f++) {
        EXPECT_EQ(list(TP_BTN_UP), TP_RES_NONE) << f;
        EXPECT_EQ(m_list.scrollOffset, 2 * f);
        EXPECT_FLOAT_EQ(m_list.labels->y, m_list.body[1] + float(2 * f));
    }
    EXPECT_EQ(m_list.current, 22);
    EXPECT_EQ(list(TP_BTN_DOWN), TP_RES_MOVED);   // the tenth frame ends the scroll and reads the pad
    EXPECT_EQ(m_list.current, 0);
    EXPECT_EQ(m_list.scrollDir, -1);
    // Nine idle frames bring the scroll to one frame before its end, so the next call is the first
    // to read the pad again.
    for (int f = 1; f < 10; f++)
        list(0);
    // Two buttons in the same frame cancel each other out, both for decide with back and for two
    // directions. The single cue counted for decide and for cancel below shows that the pair was
    // silent as well.
    EXPECT_EQ(list(TP_BTN_DECIDE | TP_BTN_BACK), TP_RES_NONE);
    EXPECT_EQ(list(TP_BTN_UP | TP_BTN_LEFT), TP_RES_NONE);
    EXPECT_EQ(list(TP_BTN_DECIDE), TP_RES_DECIDE);
    EXPECT_EQ(list(TP_BTN_BACK), TP_RES_BACK);
    EXPECT_EQ(count(TP_CUE_DECIDE), 1u);
    EXPECT_EQ(count(TP_CUE_CANCEL), 1u);
}

TEST_F(TpFormation, PositionClassNames)
{
    EXPECT_EQ(std::string(tpPositionName(1)), tpPositionName(3));   // they share an entry
    EXPECT_EQ(std::string(tpPositionName(0)), tpMsgText(0x650001));
    EXPECT_EQ(std::string(tpPositionName(13)), tpMsgText(0x650027));
    // A code past the last class gives an empty string rather than null.
    EXPECT_EQ(std::string(tpPositionName(14)), "");
}

// ---------------------------------------------------------------- position editor

TEST_F(TpFormation, TheZonesAPlayerMayMoveToDependOnTheLineCounts)
{
    struct Row {
        uint8_t roles[TP_ELEVEN];
        int32_t position;
        uint8_t back, middle, front;
    };
    // Counting each line's players gives the limits. A line is full at five back-liners, six
    // midfielders or four forwards, and a player may not leave a line that would drop below two
    // back-liners, two midfielders or one forward. In the second row 7, 1 and 9 are three
    // back-liners, so one may leave; the middle already has six (12 and 15 to 19), the front has
    // one, hence 1, 0, 1. A player's own zone stays open in every row.
    const Row rows[] = {
        // back-liner: more than two back-liners free the other lines while they have room
        {{0, 7, 1, 12, 15, 16, 17, 18, 19, 27, 28}, 1, 1, 0, 0},
        {{0, 7, 1, 9, 12, 15, 16, 17, 18, 19, 27}, 1, 1, 0, 1},
        {{0, 7, 1, 9, 8, 12, 15, 16, 27, 28, 29}, 1, 1, 1, 1},
        {{0, 7, 1, 9, 12, 15, 16, 27, 28, 29, 30}, 2, 1, 1, 0},
        // midfielder: more than two midfielders
        {{0, 7, 1, 9, 8, 3, 12, 15, 27, 28, 29}, 6, 0, 1, 0},
        {{0, 7, 1, 9, 8, 12, 15, 16, 17, 18, 19}, 6, 1, 1, 1},
        {{0, 7, 1, 9, 8, 3, 12, 15, 16, 27, 28}, 7, 0, 1, 1},
        // forward: more than one forward
        {{0, 7, 1, 9, 8, 12, 15, 16, 17, 18, 27}, 10, 0, 0, 1},
        {{0, 7, 1, 9, 8, 3, 12, 15, 16, 27, 28}, 10, 0, 1, 1},
    };
    for (const Row &r : rows) {
        editor(r.roles, r.position);
        EXPECT_EQ((std::vector<int>{m_editor.zoneAllowed[0], m_editor.zoneAllowed[1], m_editor.zoneAllowed[2]}),
                  (std::vector<int>{r.back, r.middle, r.front}))
            << "position " << r.position << " of " << int(r.roles[r.position]);
        for (int z = 0; z < 3; z++)
            EXPECT_EQ(m_editor.zones[z]->visible, m_editor.zoneAllowed[z]);
        // The selected player's marker is hidden, since the cursor stands for him; the other
        // marker checked, at position 0, stays visible.
        EXPECT_FALSE(m_editor.markers[r.position]->visible);
        EXPECT_TRUE(m_editor.markers[0]->visible);
    }
}

TEST_F(TpFormation, DecideInAZoneThatIsNotAllowedIsRefused)
{
    // Only 7 and 1 are back-liners here, so neither may leave the back zone.
    const uint8_t twoBack[TP_ELEVEN] = {0, 7, 1, 12, 15, 16, 17, 18, 19, 27, 28};
    editor(twoBack, 1);
    EXPECT_EQ(tpPosEditZoneOf(&m_editor), TP_ZONE_BACK);
    EXPECT_EQ(edit(TP_BTN_DECIDE), TP_RES_DECIDE);
    // The cursor itself may enter a forbidden zone; the rule is applied when the spot is
    // confirmed, not while moving.
    while (m_editor.cursorX < 15)
        edit(TP_BTN_RIGHT);
    EXPECT_EQ(tpPosEditZoneOf(&m_editor), TP_ZONE_BACK);   // 15 is the back zone's last column
    edit(TP_BTN_RIGHT | TP_BTN_DOWN);
    EXPECT_EQ(tpPosEditZoneOf(&m_editor), TP_ZONE_MIDDLE);
    EXPECT_EQ(edit(TP_BTN_DECIDE), TP_RES_REFUSED);
    EXPECT_EQ(edit(TP_BTN_THIRD), TP_RES_REFUSED);
    // Pressed together the two buttons are ignored, not refused, which is why two refusal cues are
    // counted and not three.
    EXPECT_EQ(edit(TP_BTN_DECIDE | TP_BTN_THIRD), TP_RES_NONE);
    EXPECT_EQ(count(TP_CUE_REFUSE), 2u);
    // Storing writes the cursor into the active slot's grid.
    tpPosEditStore(&m_editor, &m_work);
    // Position 1 owns entry 0 of the grid arrays. The store applies no zone rule of its own: the
    // cursor is still in the refused middle zone and is written as it stands. The check belongs to
    // the input step before it.
    EXPECT_EQ(m_work.match.body.slots[0].posX[0], m_editor.cursorX);
    EXPECT_EQ(m_work.match.body.slots[0].posZ[0], m_editor.cursorY);
}

TEST_F(TpFormation, TheCursorStaysOnThePitchAndBackReturnsIt)
{
    const uint8_t roles[TP_ELEVEN] = {0, 7, 1, 9, 8, 12, 21, 20, 26, 22, 29};
    editor(roles, 5);
    EXPECT_EQ(edit(TP_BTN_BACK), TP_RES_BACK);   // not moved yet
    // Directions add up: up and right at once.
    int16_t x = m_editor.cursorX, y = m_editor.cursorY;
    EXPECT_EQ(edit(TP_BTN_UP | TP_BTN_RIGHT), TP_RES_MOVED);
    // One press moves one column across but two rows up or down.
    EXPECT_EQ(m_editor.cursorX, x + 1);
    EXPECT_EQ(m_editor.cursorY, y - 2);
    struct Row {
        uint32_t dir;
        int16_t x, y;
    };
    // The limits are columns 2 to 47 and rows 6 to 99; -1 marks the axis a row leaves unchecked.
    // Sixty presses are enough for the longest way, 93 rows at two a press. The last step is cut
    // short where needed: from row 6 downward the cursor reaches 98, and the next step stops at 99
    // instead of 100.
    const Row rows[] = {{TP_BTN_LEFT, 2, -1}, {TP_BTN_RIGHT, 47, -1}, {TP_BTN_UP, -1, 6}, {TP_BTN_DOWN, -1, 99}};
    for (const Row &r : rows) {
        for (int i = 0; i < 60; i++)
            edit(r.dir);
        // A press against the edge changes nothing and so reports no move.
        EXPECT_EQ(edit(r.dir), TP_RES_NONE);
        EXPECT_EQ(r.x >= 0 ? m_editor.cursorX : r.x, r.x);
        EXPECT_EQ(r.y >= 0 ? m_editor.cursorY : r.y, r.y);
    }
    // Back has two stages: a moved cursor first returns to where the player was selected, and only
    // a second press leaves the editor.
    EXPECT_EQ(edit(TP_BTN_BACK), TP_RES_MOVED);
    EXPECT_EQ(m_editor.cursorX, x);
    EXPECT_EQ(m_editor.cursorY, y);
    EXPECT_EQ(edit(TP_BTN_BACK), TP_RES_BACK);
    // The cursor marker and the position name follow it; the name stays
    // inside the picture.
    const float *origin = &m_editor.cursor->x;
    FieldPoint p = tpPitchToScreen(x, y, 0);
    EXPECT_FLOAT_EQ(origin[0], p.x);
    EXPECT_EQ(labelText(m_editor.label), tpPositionName(6));
    for (int i = 0; i < 60; i++)
        edit(TP_BTN_DOWN | TP_BTN_RIGHT);
    EXPECT_LE(m_editor.label->x + m_editor.label->w, 262.0f);
    EXPECT_FLOAT_EQ(m_editor.label->y, 153.0f);
}

TEST_F(TpFormation, NothingAnswersWhileTheEditorSlidesIn)
{
    const uint8_t roles[TP_ELEVEN] = {0, 7, 1, 9, 8, 12, 21, 20, 26, 22, 29};
    editor(roles, 5);
    const int16_t to[2] = {-231 + 400, -200 + 240};
    tpPosEditSetTarget(&m_editor, to);
    int frames = 0;
    // Back is a suitable probe because an unmoved cursor answers it with TP_RES_BACK as soon as
    // input is read. The loop thus counts the silent frames, and the bound of 30 ends it if the
    // editor never arrives.
    while (edit(TP_BTN_BACK) == TP_RES_NONE && frames < 30)
        frames++;
    EXPECT_GT(frames, 9);   // 400 at 40 a frame, then halving the rest
    EXPECT_LT(frames, 30);
    EXPECT_EQ(m_editor.root->x, -231 + 400);
    EXPECT_EQ(m_editor.root->y, -200 + 240);
}

TEST_F(TpFormation, ThePopupOpensBesideTheCursorInsideThePicture)
{
    const uint8_t roles[TP_ELEVEN] = {0, 7, 1, 9, 8, 12, 21, 20, 26, 22, 29};
    editor(roles, 5);
    struct Row {
        int16_t x, y;
        float w, h;
        bool left, up;
    };
    // The picture ends at x 272 and y 175 of the editor; a popup turned to
    // the left or upward stops at 0.
    const Row rows[] = {{10, 20, 90, 64, false, false}, {45, 20, 90, 64, true, false}, {10, 98, 90, 64, false, true},
                        {45, 98, 90, 64, true, true},   {10, 90, 90, 20, false, true},  {10, 86, 90, 20, false, false},
                        {33, 20, 90, 64, true, false},  {20, 6, 200, 200, true, true},
                        // A right edge reaching x 272 exactly turns to the left.
                        {10, 20, 197.625f, 64, true, false}, {10, 20, 197.5f, 64, false, false}};
    for (const Row &r : rows) {
        m_editor.cursorX = r.x;
        m_editor.cursorY = r.y;
        FieldPoint p = tpPitchToScreen(r.x, r.y, 0);
        // The popup's size goes in through the last two entries and its place comes back in the
        // first two.
        float rect[4] = {0, 0, r.w, r.h};
        tpPosEditHelpPlace(&m_editor, 0, rect);
        // By default the popup opens 20 right of and 12 below the cursor point. Turned round, its
        // right edge lies 10 right of the point, or its bottom edge 6 below it. Column 10 is at
        // 54.375, so a width of 197.625 ends at 54.375 + 20 + 197.625 = 272 and turns, while 197.5
        // ends at 271.875 and stays.
        float left = p.x + 10 - r.w, up = p.y + 6 - r.h;
        EXPECT_FLOAT_EQ(rect[0], r.left ? (left < 0 ? 0 : left) : p.x + 20) << r.x;
        EXPECT_FLOAT_EQ(rect[1], r.up ? (up < 0 ? 0 : up) : p.y + 12) << r.y;
    }
}

TEST_F(TpFormation, AMirroredEditorShowsTheGridTurnedRound)
{
    const uint8_t roles[TP_ELEVEN] = {0, 7, 1, 9, 8, 12, 21, 20, 26, 22, 29};
    editor(roles, 5, 1);
    FieldPoint p = tpPitchToScreen(m_editor.cursorX, m_editor.cursorY, 1);
    // Both axes are reversed: 48 columns of 5.4375 make a pitch 261 wide, and 104 rows of
    // 1.6153846 make it 168 high.
    EXPECT_FLOAT_EQ(p.x, float(48 - m_editor.cursorX) * 5.4375f);
    EXPECT_FLOAT_EQ(p.y, float(104 - m_editor.cursorY) * 1.6153846f);
    EXPECT_FLOAT_EQ(m_editor.cursor->x, p.x);
    // The back zone lies on the right.
    float v[16];
    uiQuadGetVertices(m_editor.zones[TP_ZONE_BACK], v);
    // The back zone's last column, 15, mirrors to (48 - 15) * 5.4375, about 179, so the zone
    // starts well beyond the middle of the pitch.
    EXPECT_GT(v[0], 150.0f);
    // Left on the pad moves the cursor to the screen's left: the grid's x grows.
    padReset();
    padInit();
    auto report = [](uint8_t leftX) {
        PadBuffer b{};
        b.status = 0;
        b.mode = PAD_MODE_PRESSURE;
        // Pad buttons are reported active low, so a word of all ones means none is held and the
        // move can come from the stick alone.
        padBufferSetWord(b, 0xffff);
        b.leftX = leftX;
        b.leftY = b.rightX = b.rightY = 128;
        uint16_t bits = 0;
        padConvert(2, b, &bits);
    };
    int16_t x = m_editor.cursorX;
    // A centred stick is reported first, so that the full left after it counts as a new push.
    report(128);
    report(0);
    EXPECT_EQ(tpPosEditInput(&m_editor, 2), TP_RES_MOVED);
    EXPECT_EQ(m_editor.cursorX, x + 1);
    EXPECT_LT(m_editor.cursor->x, p.x);
}

// ---------------------------------------------------------------- on the screens

class TpFormationScreens : public TpFormation {
protected:
    static void open(uint32_t kind, uint8_t port1 = TP_PORT_SCRIPT_B)
    {
        gameSettings.sideController[0] = 0;
        gameSettings.sideController[1] = 1;
        tpSessionBegin(kind, -1);
        // The scripted ports replace whatever the session start gave the plans, and they are in
        // place before the first session frame runs.
        g_teamPlans[0].port = TP_PORT_SCRIPT_A;
        g_teamPlans[1].port = port1;
        for (int i = 0; i < 10 && g_tpSession.state != TP_STATE_SCREENS; i++)
            tpSessionRun();
        // A fatal assertion returns from this helper only; the calling test carries on after it.
        ASSERT_EQ(g_tpSession.state, TP_STATE_SCREENS);
    }
    // Runs a whole session frame rather than one panel's input, so a press passes through the
    // current screen and can change to another.
    static void run(uint32_t word)
    {
        static InputScript script[2];
        script[0] = {0, word};
        script[1] = {0, 0};
        tpInputScriptsReset();
        if (word)
            tpInputScriptStart(TP_PORT_SCRIPT_A, script);
        gfxFadeStep();
        tpSessionRun();
    }
    static std::string caption(const TeamPlanWork &w)
    {
        char text[24];
        tpFieldFormationString(w.match.body.slots[w.match.activeSlot].posCode, text, sizeof text);
        return text;
    }
};

TEST_F(TpFormationScreens, EachSideHasItsBoardAndTheTopMenuCyclesItsModes)
{
    open(0);
    TeamPlan &a = g_teamPlans[0], &b = g_teamPlans[1];
    for (TeamPlan *p : {&a, &b}) {
        ASSERT_NE(p->board.root, nullptr);
        EXPECT_EQ(p->board.root->x, p->side ? 88 : -246);
        EXPECT_EQ(p->board.root->y, -168);
        EXPECT_EQ(p->board.mirrored, p->work.viewSide);
        EXPECT_EQ(labelText(p->board.formation), caption(p->work));
        EXPECT_NE(p->board.subsLabel, nullptr);   // in a match
        // The board points at the other side's work record itself instead of holding a copy.
        EXPECT_EQ(p->board.opponent, &p->other->work);
        EXPECT_EQ(p->board.viewType, p->screen == 1 ? 1 : 0);   // the top menu's board only
    }
    EXPECT_EQ(a.screen, 1);
    // Four presses go once round the modes, from 0 through 3 and back to 0, with a cue for each.
    const int modes[] = {1, 2, 3, 0};
    for (int m : modes) {
        run(0x1000000);
        EXPECT_EQ(a.board.mode, m);
    }
    EXPECT_EQ(count(TP_CUE_CHANGE), 4u);
    // Off the top menu the board takes no buttons.
    run(TP_BTN_DOWN);
    run(TP_BTN_DOWN);
    run(TP_BTN_DECIDE);
    EXPECT_EQ(a.screen, 5);
    EXPECT_EQ(a.board.viewType, 0);
    run(0x1000000);
    // The same button now leaves both the mode and the cue count as they were.
    EXPECT_EQ(a.board.mode, 0);
    EXPECT_EQ(count(TP_CUE_CHANGE), 4u);
}

TEST_F(TpFormationScreens, ASideWithoutAPortHasItsBoardHidden)
{
    open(2, TP_NONE);
    EXPECT_TRUE(g_teamPlans[0].board.root->visible);
    EXPECT_FALSE(g_teamPlans[1].board.root->visible);
    EXPECT_NE(g_teamPlans[1].board.team, nullptr);   // loaded all the same
}

TEST_F(TpFormationScreens, ThePresetScreenPreviewsOnTheBoardAndAppliesOnDecide)
{
    open(2);
    TeamPlan &a = g_teamPlans[0];
    run(TP_BTN_DOWN);
    run(TP_BTN_DOWN);
    run(TP_BTN_DECIDE);   // formation
    run(0);
    run(TP_BTN_DECIDE);   // formation presets
    ASSERT_EQ(a.screen, 6);
    ASSERT_NE(a.formList.root, nullptr);
    EXPECT_EQ(a.formList.current, TP_FORM_UNCHANGED);
    EXPECT_EQ(a.formList.root->x, -82);
    // A byte copy of the slot, to show that browsing the presets leaves the plan untouched.
    TeamStrategySlot before = a.work.match.body.slots[0];
    run(TP_BTN_DOWN);     // 4-5-1A, tried on a copy
    EXPECT_EQ(a.formList.current, 0);
    // The caption counts the players row by row, so the preset listed as 4-5-1A reads 4-3-2-1: its
    // five midfielders stand as three and two.
    EXPECT_EQ(labelText(a.board.formation), "4-3-2-1");
    EXPECT_EQ(std::memcmp(&a.work.match.body.slots[0], &before, sizeof before), 0);
    EXPECT_TRUE(tpPanelsInEdit(&a));   // the drum turns: no hand-over now
    // Ten frames let the drum come to rest. Until then the list would ignore the Back that
    // follows.
    for (int f = 0; f < 10; f++)
        run(0);
    EXPECT_FALSE(tpPanelsInEdit(&a));
    run(TP_BTN_BACK);     // cancel: the plan's own formation again
    EXPECT_EQ(a.screen, 5);
    EXPECT_EQ(a.formList.root, nullptr);
    EXPECT_EQ(labelText(a.board.formation), caption(a.work));
    run(0);
    run(TP_BTN_DECIDE);
    run(TP_BTN_DOWN);
    for (int f = 0; f < 10; f++)
        run(0);
    run(TP_BTN_DECIDE);   // applied to slot 0
    EXPECT_EQ(a.screen, 5);
    EXPECT_EQ(caption(a.work), "4-3-2-1");
    EXPECT_EQ(labelText(a.board.formation), "4-3-2-1");
    // The preset was written into the existing record, so the other board's pointer to it still
    // holds.
    EXPECT_EQ(a.other->board.opponent, &a.work);
}

TEST_F(TpFormationScreens, AStrategySlotRemembersItsPresetAsTheBoardsOverlay)
{
    open(2);
    TeamPlan &a = g_teamPlans[0];
    // Slot 1 is treated differently from slot 0: deciding on a preset stores its number in
    // presetChoice and shows it over the board, while the slot's own data stays as it was.
    a.work.match.activeSlot = 1;
    tpScreenSet(&a, 1);   // the slot's menu
    run(TP_BTN_DECIDE);   // formation
    run(0);
    run(TP_BTN_DECIDE);   // formation presets
    ASSERT_EQ(a.screen, 6);
    EXPECT_EQ(a.formList.current, TP_FORM_UNCHANGED);
    run(TP_BTN_DOWN);     // 4-5-1A over the slot's own formation
    EXPECT_EQ(a.board.mode, 8);
    // The expected point is converted with the board's own mirror flag, so the check does not
    // depend on which way this side is shown.
    FieldPoint p = tpFieldPoint(9, 63, a.board.mirrored);
    EXPECT_FLOAT_EQ(a.board.preview[1].x, p.x);
    for (int f = 0; f < 10; f++)
        run(0);
    TeamStrategySlot before = a.work.match.body.slots[1];
    run(TP_BTN_DECIDE);
    EXPECT_EQ(a.screen, 5);
    EXPECT_EQ(a.presetChoice, 0);
    // Compared byte for byte with the copy taken just before the decide: nothing was applied to
    // the slot.
    EXPECT_EQ(std::memcmp(&a.work.match.body.slots[1], &before, sizeof before), 0);
    EXPECT_EQ(a.board.mode, 8);
    run(0);
    run(TP_BTN_DECIDE);   // the list opens on the remembered preset
    EXPECT_EQ(a.formList.current, 0);
    // Cancelling the list keeps the preset remembered earlier; it does not reset the choice.
    run(TP_BTN_BACK);
    EXPECT_EQ(a.presetChoice, 0);
    run(0);
    run(TP_BTN_BACK);     // leaving the formation menu forgets it
    EXPECT_EQ(a.screen, 1);
    EXPECT_EQ(a.presetChoice, TP_NONE);
    EXPECT_EQ(a.board.mode, 0);
}

}  // namespace
