// The squad list (cursor, scroll slide, wrap, page moves, row frames and
// refusals), its stamina column, the player-data pages' rows and colours,
// and the ability chart, on the 2D toolkit without a device.
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/wgt_widget.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

// Drives one squad list and one player-data panel directly, without a session around them. A press
// is a scripted frame followed by the widget's own input call, and a slide moves only when a test
// calls tpListFrame itself. The list learns about the team through tpListLoad, so tests edit a
// TeamPlanWork from squad(), load it and then look at the list's fields or its widgets. Drawn
// flattens a column's widgets into quads and labels that can be looked up by place. The tests
// without the fixture call functions that build rows, colours and chart points and need no widget.
const int16_t kAt[2] = {-246, -40};

// Googletest makes a new fixture object for each test, so both widgets start zeroed. A test
// creates the ones it needs, and TearDown destroys both.
class TpSquad : public TeamPlanScreenTest {
protected:
    // Makes one frame in which port A carries `word`. The reset comes first, so a zero word leaves
    // the port without a script from an earlier frame.
    static void frame(uint32_t word)
    {
        // Static, because callers read the port after this function has returned, when a local
        // array would be gone.
        static InputScript script[2];
        script[0] = {0, word};
        script[1] = {0, 0};
        tpInputScriptsReset();
        if (word)
            tpInputScriptStart(TP_PORT_SCRIPT_A, script);
        tick();
    }
    // A list of `rows` rows with its cursor shown at `row`.
    void listOf(int rows, int row)
    {
        // An earlier list is not destroyed here, so a test that needs a second one calls
        // tpListDestroy in between. No team is loaded either; the cursor tests need only the row
        // count.
        tpListCreate(&m_list, kAt, 0, TP_DEPTH);
        tpListSetSelection(&m_list, 0, rows);
        tpListSetCursor(&m_list, row, 0, 1);
    }
    // The frame must come before the input call, which reads the word that this frame put on the
    // port. The slide is not advanced here, so after a scrolling press the list stays busy until
    // tpListFrame has run often enough.
    int32_t press(uint32_t word)
    {
        frame(word);
        return tpListInput(&m_list, TP_PORT_SCRIPT_A);
    }
    // Both destroy calls run in each test, also on a widget that was left zeroed, and before the
    // base class takes down what it set up.
    void TearDown() override
    {
        tpListDestroy(&m_list);
        tpPlayerDataDestroy(&m_panel);
        TeamPlanScreenTest::TearDown();
    }
    SquadList m_list{};
    PlayerDataPanel m_panel{};
};

// Everyone available and eligible, eighteen selectable.
TeamPlanWork squad()
{
    // Member i sits in line-up row i, so a test can use one number both for a row and for the
    // member arrays.
    TeamPlanWork w{};
    for (int i = 0; i < TP_SQUAD; i++) {
        w.match.body.lineup[i] = uint8_t(i);
        w.available[i] = w.eligible[i] = 1;
    }
    // The loop fills the arrays to TP_SQUAD, but only the first eighteen count as squad members.
    w.squadSize = w.selectableCount = 18;
    // Zeros would name member 0 in each pair, so the unused pairs hold 255, which is no member's
    // index.
    std::memset(w.match.subs, 255, sizeof w.match.subs);
    return w;
}

}  // namespace

TEST_F(TpSquad, ADownPastTheViewSlidesSixFramesThenAHeldThirdButtonJumps)
{
    // The view holds eleven rows, so with rows 0 to 10 shown the cursor starts on the last visible
    // one and a single step down has to scroll.
    listOf(18, 10);
    ASSERT_EQ(press(TP_BTN_DOWN), TP_RES_MOVED);
    EXPECT_EQ(m_list.cursor, 11);
    EXPECT_EQ(m_list.firstVisible, 1);
    EXPECT_EQ(m_list.scrollDir, -1);
    // Rows are 22 high and the slide moves 4 a frame: -4, -8, -12, -16, -20. firstVisible has
    // already changed at the press; only the drawn offset lags behind.
    for (int f = 1; f <= 5; f++) {
        frame(0);
        tpListFrame(&m_list);
        EXPECT_EQ(m_list.scrollOffset, -4 * f) << f;
    }
    // The sixth call ends the slide instead of going on to -24: offset and direction return to 0
    // together, and the list takes input again.
    frame(0);
    tpListFrame(&m_list);
    EXPECT_EQ(m_list.scrollDir, 0);
    EXPECT_EQ(m_list.scrollOffset, 0);
    // While sliding the list takes no input.
    ASSERT_EQ(press(TP_BTN_DOWN), TP_RES_MOVED);
    // The press before this one moved the cursor to 12 and started a new slide. No tpListFrame has
    // run since, so this press is ignored and the cursor stays at 12.
    EXPECT_EQ(press(TP_BTN_DOWN), TP_RES_NONE);
    EXPECT_EQ(m_list.cursor, 12);

    // The slide is still under way here; the new list starts again from row 10 with none.
    tpListDestroy(&m_list);
    listOf(18, 10);
    // With the third button held, the cursor and the view end where the plain press put them, but
    // scrollDir stays 0, so the next press would not have to wait.
    ASSERT_EQ(press(TP_BTN_DOWN | TP_BTN_THIRD), TP_RES_MOVED);
    EXPECT_EQ(m_list.cursor, 11);
    EXPECT_EQ(m_list.firstVisible, 1);
    EXPECT_EQ(m_list.scrollDir, 0);
}

TEST_F(TpSquad, ElevenRowsWrapAndTwelveDoNot)
{
    // Eleven rows just fill the view. Nothing can scroll, so a step past either end comes out at
    // the other: 10 to 0, and back to 10.
    listOf(11, 10);
    ASSERT_EQ(press(TP_BTN_DOWN), TP_RES_MOVED);
    EXPECT_EQ(m_list.cursor, 0);
    ASSERT_EQ(press(TP_BTN_UP), TP_RES_MOVED);
    EXPECT_EQ(m_list.cursor, 10);
    tpListDestroy(&m_list);
    // One row more than the view holds is enough to stop the wrap: a step down from the last row
    // answers "none" and leaves the cursor there.
    listOf(12, 11);
    EXPECT_EQ(press(TP_BTN_DOWN), TP_RES_NONE);
    EXPECT_EQ(m_list.cursor, 11);
}

TEST_F(TpSquad, APageMoveKeepsTheCursorsScreenRowWithinTheRows)
{
    // A page is eleven rows: the cursor goes from 3 to 14 and the first visible row from 0 to 11,
    // so the cursor stays on screen row 3. The left press is accepted directly afterwards, as a
    // page move leaves no slide running.
    listOf(25, 3);
    ASSERT_EQ(press(TP_BTN_RIGHT), TP_RES_MOVED);
    EXPECT_EQ(m_list.cursor, 14);
    EXPECT_EQ(m_list.cursor - m_list.firstVisible, 3);
    ASSERT_EQ(press(TP_BTN_LEFT), TP_RES_MOVED);
    EXPECT_EQ(m_list.cursor, 3);
    EXPECT_EQ(m_list.firstVisible, 0);
    // Twenty rows: the view stops at the last eleven.
    tpListDestroy(&m_list);
    // A full page would put row 11 first, but the last possible first row is 20 - 11 = 9. The
    // cursor still moves the whole eleven rows to 14, so here it ends on screen row 5 instead of
    // 3.
    listOf(20, 3);
    ASSERT_EQ(press(TP_BTN_RIGHT), TP_RES_MOVED);
    EXPECT_EQ(m_list.cursor, 14);
    EXPECT_EQ(m_list.firstVisible, 9);
}

TEST_F(TpSquad, OnlyPlannedSubstitutionRowsAreFramed)
{
    TeamPlanWork w = squad();
    // The pair holds the bench member first and the starter he replaces second; both of their rows
    // get a frame.
    w.match.subs[0][0] = 14;
    w.match.subs[0][1] = 5;
    w.match.subCount = 1;
    listOf(18, 0);
    tpListLoad(&m_list, &w);
    for (int row = 0; row < 18; row++)
        EXPECT_EQ(tpListRowFramed(&m_list, row), row == 5 || row == 14) << row;
    // The pair itself stays in subs. The count alone decides whether it is planned, so row 5 loses
    // its frame after the load.
    w.match.subCount = 0;
    tpListLoad(&m_list, &w);
    EXPECT_EQ(tpListRowFramed(&m_list, 5), 0);
}

// A load brings the cursor row's pop-up up to date: a substitution planned
// for the cursor member opens his partner pop-up, and its removal closes it.
TEST_F(TpSquad, ALoadRemakesTheCursorRowsPopup)
{
    TeamPlanWork w = squad();
    listOf(18, 5);
    tpListLoad(&m_list, &w);
    tpListSetPopupKind(&m_list, 1);
    // A box that was never made and one that is only hidden both count as closed.
    auto popupShown = [&] { return m_list.popupBox && m_list.popupBox->visible; };
    EXPECT_FALSE(popupShown());
    w.match.subs[0][0] = 14;
    w.match.subs[0][1] = 5;
    w.match.subCount = 1;
    // The pop-up kind is not set again: the load by itself must open the pop-up for the cursor on
    // row 5, the starter of the new pair.
    tpListLoad(&m_list, &w);
    EXPECT_TRUE(popupShown());
    w.match.subCount = 0;
    std::memset(w.match.subs, 255, sizeof w.match.subs);
    tpListLoad(&m_list, &w);
    EXPECT_FALSE(popupShown());
}

TEST_F(TpSquad, DecideOnAnUnselectableRowIsRefusedQuietlyInDecideModeTwo)
{
    TeamPlanWork w = squad();
    listOf(18, 3);
    tpListLoad(&m_list, &w);
    m_list.decideMode = 2;
    // Written straight into the list after the load, so that the refusal depends on this flag
    // alone while the member is still available.
    m_list.selectable[3] = 0;
    EXPECT_EQ(press(TP_BTN_DECIDE), TP_RES_REFUSED);
    EXPECT_EQ(count(TP_CUE_REFUSE), 1u);
    m_list.selectable[3] = 1;
    EXPECT_EQ(press(TP_BTN_DECIDE), TP_RES_DECIDE);
    EXPECT_EQ(count(TP_CUE_DECIDE), 0u) << "decide mode 2 plays no cue";
    // An absent member is refused unless it is a preset session.
    w.available[3] = 0;
    // A change in w reaches the list only through another load.
    tpListLoad(&m_list, &w);
    EXPECT_EQ(press(TP_BTN_DECIDE), TP_RES_REFUSED);
    // The member is still absent; the preset flag alone turns the refusal into a decide.
    w.presetSession = 1;
    tpListLoad(&m_list, &w);
    EXPECT_EQ(press(TP_BTN_DECIDE), TP_RES_DECIDE);
    // Decide mode 0 answers at once.
    m_list.decideMode = 0;
    // The same flag value that mode 2 refused above. Mode 0 answers without looking at it.
    m_list.selectable[3] = 0;
    EXPECT_EQ(press(TP_BTN_DECIDE), TP_RES_DECIDE);
}

// What a value column drew: its quads (place, size, colour) and labels.
struct Drawn {
    struct Quad {
        float x, y, w, h;
        uint8_t rgba[4];
    };
    std::vector<Quad> quads;
    std::vector<std::pair<float, std::string>> labels;   // y, text

    explicit Drawn(UiWidget *box)
    {
        // Only direct children are read, and a null box gives empty lists. Widgets other than
        // labels and panels are passed over.
        for (UiWidget *c = box ? box->firstChild : nullptr; c; c = c->nextSibling) {
            if (c->type == UI_WIDGET_LABEL) {
                // The type tag checked above is what makes the cast valid. A label without a
                // string is kept as an empty one.
                const char *t = uiTextGetString(reinterpret_cast<UiLabel *>(c)->text);
                labels.emplace_back(c->y, t ? t : "");
            } else if (c->type == UI_WIDGET_PANEL) {
                const UiGroup *g = reinterpret_cast<UiPanel *>(c)->group;
                for (int32_t i = 0; i < uiGroupGetCount(g); i++) {
                    const UiQuad *q = uiGroupGetQuad(g, i);
                    // Vertices 0 and 3 are opposite corners, so their difference is the size. The
                    // place is the one stored in the group; the panel's own x and y are not added.
                    Quad d{q->vertices[0][0], q->vertices[0][1], q->vertices[3][0] - q->vertices[0][0],
                           q->vertices[3][1] - q->vertices[0][1], {}};
                    uiQuadGetColor(q, d.rgba);
                    quads.push_back(d);
                }
            }
        }
    }
    // Exact float comparison works because the expected places and sizes are small whole numbers,
    // which floats hold exactly. The result points into `quads` and is valid only while this Drawn
    // lives.
    const Quad *at(float x, float y, float w, float h) const
    {
        for (const Quad &q : quads)
            if (q.x == x && q.y == y && q.w == w && q.h == h)
                return &q;
        return nullptr;
    }
    // The answer for a missing label differs from the empty string, so a failed test shows whether
    // the label was absent or blank.
    std::string labelAt(float y) const
    {
        for (const auto &l : labels)
            if (l.first == y)
                return l.second;
        return "<none>";
    }
};

// Side 0's columns: no position icon for a bench member of natural class 11
// or 12; a card count that has reached its limit drawn with both numbers,
// the first red; a marking target's number, or "--" for an excluded one.
TEST_F(TpSquad, ColumnsShowIconsCardCountsAndMarkingTargets)
{
    TeamPlanWork w = squad();
    for (int r = 0; r < TP_ELEVEN; r++)
        w.match.body.slots[0].posCode[r] = uint8_t(r);
    // Members 12, 13 and 14 get these classes, so of the three bench rows only row 14 may show an
    // icon.
    const uint8_t natural[3] = {11, 12, 5};
    for (int i = 0; i < 3; i++)
        w.abilities[12 + i][0] = natural[i];
    // With the cursor on 17 of eighteen rows the view shows rows 7 to 17, so the bench rows and
    // starter row 8 are on screen together.
    listOf(18, 17);
    tpListLoad(&m_list, &w);
    tpListSetLeftColumn(&m_list, TP_COL_POSITIONS);
    // Rows are placed relative to the scrolled view. With row 7 first, top is -154, and the icon
    // of row 14 lies at -154 + 308 + 4 = 158.
    const float top = -22.0f * m_list.firstVisible;
    Drawn pos(m_list.leftBox);
    for (int r = 12; r < 15; r++)
        EXPECT_EQ(pos.at(23, top + 22.0f * r + 4, 28, 15) != nullptr, r == 14) << "bench row " << r;
    EXPECT_NE(pos.at(23, top + 22.0f * 8 + 4, 28, 15), nullptr) << "a starter's role";

    w.cardIcon[8] = 13;
    w.memberValueA[8] = 13;
    w.yellowCards[8] = 1;
    tpListLoad(&m_list, &w);
    tpListSetLeftColumn(&m_list, TP_COL_CARDS);
    Drawn cards(m_list.leftBox);
    const float y = top + 22.0f * 8 + 7;
    static const uint8_t kRed[4] = {225, 52, 52, 255}, kWhite[4] = {255, 255, 255, 255};
    const struct {
        float x;
        const uint8_t *colour;
    } digits[] = {{16, kRed}, {23, kRed}, {37, kWhite}, {44, kWhite}};
    // Glyphs are 7 wide and follow one another: two red digits at 16 and 23, the separator at 30,
    // two white digits at 37 and 44.
    for (const auto &d : digits) {
        const Drawn::Quad *q = cards.at(d.x, y, 7, 11);
        ASSERT_NE(q, nullptr) << d.x;
        EXPECT_EQ(std::memcmp(q->rgba, d.colour, 4), 0) << d.x;
    }
    EXPECT_NE(cards.at(30, y, 7, 11), nullptr) << "the separator";

    TeamPlanWork other = squad();
    other.shirtNumber[6] = 7;
    other.excluded[5] = 1;
    other.shirtNumber[5] = 9;
    // Starter 3 marks the excluded member 5 and starter 4 marks member 6. Row 3 must show "--"
    // although member 5 has a shirt number, and row 4 shows the 7.
    w.match.body.slots[0].markKind[3] = w.match.body.slots[0].markKind[4] = 2;
    w.match.body.slots[0].markTarget[3] = 5;
    w.match.body.slots[0].markTarget[4] = 6;
    // Brings row 0 back to the top, so the label places below need no scroll offset.
    tpListSetCursor(&m_list, 0, 0, 1);
    tpListLoad(&m_list, &w);
    // Set before the column is drawn, because the shirt numbers and exclusions shown there belong
    // to the other side's members.
    tpListSetOther(&m_list, &other);
    tpListSetLeftColumn(&m_list, TP_COL_MARKING);
    Drawn marking(m_list.leftBox);
    EXPECT_EQ(marking.labelAt(22.0f * 3 + 4), "--");
    EXPECT_EQ(marking.labelAt(22.0f * 4 + 4), "7");
}

TEST(TpSquadColumns, StaminaBarWidth)
{
    // The bar grows in steps, not in proportion: 51 percent of 28 would be 14.28 but gives 16, and
    // 42 percent, 11.76, gives 12.
    const int cases[][2] = {{0, 0}, {100, 28}, {51, 16}, {42, 12}};
    for (const auto &c : cases)
        EXPECT_EQ(tpListStaminaWidth(c[0]), c[1]) << c[0];
}

TEST(TpPlayerDataPages, HeightAndAgeAreOffsets)
{
    uint32_t block[TP_ABILITY_WORDS] = {};
    PlayerDataPage page;
    const struct {
        // Height is 148 plus the top six bits of the word, age 15 plus the five bits below them.
        // Filling one field gives its maximum, 148 + 63 = 211 or 15 + 31 = 46, and must leave the
        // other at its base.
        uint32_t word10;
        int height, age;
    } cases[] = {{0, 148, 15}, {63u << 26, 211, 15}, {31u << 21, 148, 46}};
    for (const auto &c : cases) {
        block[10] = c.word10;
        tpPlayerDataBuildRows(&page, block, nullptr, nullptr, nullptr, 0);
        EXPECT_EQ(page.rows[0].kind, TP_ROW_NUMBER);
        EXPECT_EQ(page.rows[0].value, c.height);
        EXPECT_EQ(page.rows[1].value, c.age);
        EXPECT_EQ(page.rows[3].kind, TP_ROW_END);
    }
}

TEST(TpPlayerDataPages, ValueColoursAndChangeArrows)
{
    static const uint8_t kA[4] = {255, 136, 108, 255}, kB[4] = {223, 164, 56, 255}, kC[4] = {192, 192, 0, 255};
    static const uint8_t kWhite[4] = {255, 255, 255, 255};
    const struct {
        uint8_t value;
        const uint8_t *colour;
    } values[] = {{95, kA}, {90, kB}, {80, kC}, {79, kWhite}, {94, kB}};
    // 94 and 95 lie on two sides of a colour change, as do 79 and 80; 90 and 94 share a colour.
    for (const auto &c : values) {
        char text[16];
        int32_t font = 0, outlined = 0;
        uint8_t rgba[4];
        ASSERT_EQ(tpPlayerDataRowText({TP_ROW_VALUE, c.value, 0}, 0, text, sizeof text, &font, rgba, &outlined), 1);
        EXPECT_EQ(std::memcmp(rgba, c.colour, 4), 0) << int(c.value);
        // Comparing pointers is enough, as each case points at one of the arrays above: each
        // coloured value is outlined and the white one is not.
        EXPECT_EQ(outlined, c.colour != kWhite) << int(c.value);
    }
    static const uint8_t kPink[4] = {248, 64, 116, 255}, kYellow[4] = {255, 242, 0, 255};
    static const uint8_t kGrey[4] = {115, 115, 115, 255}, kBlack[4] = {0, 0, 0, 255};
    const struct {
        int change;
        const uint8_t *colour;
    } arrows[] = {{10, kPink}, {9, kYellow}, {1, kYellow}, {-1, kGrey}, {-9, kGrey}, {-10, kBlack}};
    // The strong colours start at a change of 10 either way: 9 is still yellow and -9 still grey.
    for (const auto &a : arrows) {
        int16_t uv[4];
        uint8_t rgba[4];
        ASSERT_EQ(tpPlayerDataArrow(a.change, uv, rgba), 1) << a.change;
        EXPECT_EQ(std::memcmp(rgba, a.colour, 4), 0) << a.change;
        // The picture depends on the sign only, the colour on the size as well.
        EXPECT_EQ(uv[1], a.change > 0 ? 129 : 142) << a.change;
    }
    int16_t uv[4];
    uint8_t rgba[4];
    EXPECT_EQ(tpPlayerDataArrow(0, uv, rgba), 0);
}

TEST(TpPlayerDataPages, EmptyColumnsAndTheExtraRecords)
{
    uint32_t block[TP_ABILITY_WORDS] = {};
    PlayerDataPage page;
    // Counts the empty rows from the top. The bound stops it when a page has no other row.
    auto dashes = [&page]() {
        int n = 0;
        while (n < TP_PD_ROWS && page.rows[n].kind == TP_ROW_NONE)
            n++;
        return n;
    };
    tpPlayerDataBuildRows(&page, nullptr, nullptr, nullptr, nullptr, 7);
    EXPECT_EQ(dashes(), 24);
    // Type 10 needs an extra record, whatever the ability block.
    tpPlayerDataBuildRows(&page, block, nullptr, nullptr, nullptr, 10);
    EXPECT_EQ(dashes(), 11);
    // 1220 and 1242 are the outermost ids with a record; their neighbours on either side find
    // nothing.
    const PlayerExtraRecord *a = tpPlayerExtraFind(1220), *b = tpPlayerExtraFind(1242);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(tpPlayerExtraFind(1219), nullptr);
    EXPECT_EQ(tpPlayerExtraFind(1243), nullptr);
    // Both ability blocks are null, so the eleven rows come from the extra records alone. The
    // value is the first record's, and the change is that value minus the second record's: 82 - 18
    // = 64.
    tpPlayerDataBuildRows(&page, nullptr, nullptr, a, b, 10);
    EXPECT_EQ(page.rows[0].kind, TP_ROW_VALUE);
    EXPECT_EQ(page.rows[0].value, 82);
    EXPECT_EQ(page.rows[0].change, 82 - 18);
    EXPECT_EQ(page.rows[10].value, 11);
    EXPECT_EQ(page.rows[11].kind, TP_ROW_END);
}

TEST(TpPlayerDataChart, CornerValuesAndTheirPlaces)
{
    uint32_t block[TP_ABILITY_WORDS];
    // With every bit set corner 1 reads 127, so a corner value can exceed the 100 that reaches the
    // chart's full corner.
    std::memset(block, 0xff, sizeof block);
    uint8_t v[TP_PD_CORNERS];
    tpPlayerDataChartValues(block, v);
    EXPECT_EQ(v[1], 127);
    std::memset(block, 0, sizeof block);
    tpPlayerDataChartValues(block, v);
    for (uint8_t c : v)
        EXPECT_EQ(c, 0);
    float full[TP_PD_CORNERS][2], half[TP_PD_CORNERS][2];
    const uint8_t hundreds[TP_PD_CORNERS] = {100, 100, 100, 100, 100, 100}, fifties[TP_PD_CORNERS] = {50, 50, 50, 50, 50, 50};
    tpRadarPoints(hundreds, full);
    tpRadarPoints(fifties, half);
    for (int i = 0; i < TP_PD_CORNERS; i++) {
        // The distance from the centre goes with the square of the value: half of 100 gives 0.5 *
        // 0.5 = 0.25 of the way, so corner 0 lies at -10.75 instead of -43.
        EXPECT_FLOAT_EQ(half[i][0], full[i][0] * 0.25f) << i;
        EXPECT_FLOAT_EQ(half[i][1], full[i][1] * 0.25f) << i;
    }
    // 100 reaches the corner's direction, (0, -43) and (38, -21) for corners 0 and 1.
    EXPECT_FLOAT_EQ(full[0][1], -43.0f);
    EXPECT_FLOAT_EQ(full[1][0], 38.0f);
    EXPECT_FLOAT_EQ(half[1][1], -21.0f * 0.25f);
}

TEST_F(TpSquad, BothPageButtonsTurnNothingAndAChartPageReturnsOnItsTargets)
{
    static uint32_t block[TP_ABILITY_WORDS];
    std::memset(block, 0x55, sizeof block);
    tpPlayerDataCreate(&m_panel, -82, -206, 0, TP_DEPTH, 0);
    ASSERT_TRUE(m_panel.active);
    ASSERT_EQ(tpPlayerDataSetPlayer(&m_panel, block, nullptr, 0), 1);
    // One of these buttons turns the page forward and the other back. Pressed together they must
    // not count as a move in either direction.
    frame(0x400000 | 0x1000000);
    EXPECT_EQ(tpPlayerDataInput(&m_panel, TP_PORT_SCRIPT_A), 0);
    EXPECT_EQ(m_panel.page, 0);
    frame(0x400000);
    EXPECT_EQ(tpPlayerDataInput(&m_panel, TP_PORT_SCRIPT_A), TP_RES_MOVED);
    EXPECT_EQ(m_panel.page, 1);
    frame(0x1000000);
    EXPECT_EQ(tpPlayerDataInput(&m_panel, TP_PORT_SCRIPT_A), TP_RES_MOVED);
    EXPECT_EQ(m_panel.page, 0);
    // On the way back to the chart the drawn values are already at their targets, although
    // `animate` is set.
    EXPECT_EQ(std::memcmp(m_panel.current[0], m_panel.target[0], sizeof m_panel.current[0]), 0);
    EXPECT_TRUE(m_panel.animate);
}

// The same player again leaves the column as drawn; "none" again still
// redraws it; a column above 1 is refused.
TEST_F(TpSquad, TheSamePlayerTwiceRedrawsNothing)
{
    static uint32_t block[TP_ABILITY_WORDS];
    std::memset(block, 0x33, sizeof block);
    tpPlayerDataCreate(&m_panel, -82, -206, 0, TP_DEPTH, 0);
    ASSERT_EQ(tpPlayerDataSetPlayer(&m_panel, block, nullptr, 0), 1);
    // A mark on the drawn rows tells whether they were drawn again.
    auto mark = [&] { m_panel.columns[0]->firstChild->layer = 77; };
    // Drawing the column again replaces its children, which loses the marked layer. The null check
    // covers a column left without children.
    auto kept = [&] { return m_panel.columns[0]->firstChild && m_panel.columns[0]->firstChild->layer == 77; };
    mark();
    ASSERT_EQ(tpPlayerDataSetPlayer(&m_panel, block, nullptr, 0), 1);
    EXPECT_TRUE(kept());
    ASSERT_EQ(tpPlayerDataSetPlayer(&m_panel, nullptr, nullptr, 0), 1);
    EXPECT_FALSE(kept());
    // The redraw just before removed the mark, so it has to be set again before the second "none".
    mark();
    ASSERT_EQ(tpPlayerDataSetPlayer(&m_panel, nullptr, nullptr, 0), 1);
    EXPECT_FALSE(kept());
    EXPECT_EQ(tpPlayerDataSetPlayer(&m_panel, block, nullptr, 2), 0);
}

// Flat quads stand in untextured groups: a textured group lays the current
// picture over a quad that has none of its own.
TEST_F(TpSquad, FlatQuadsAreNotInTexturedGroups)
{
    // The kinds of the groups holding quads of colour c under a widget.
    std::function<void(UiWidget *, const uint8_t *, std::vector<int32_t> &)> kinds =
        [&](UiWidget *w, const uint8_t *c, std::vector<int32_t> &out) {
            // Walks the whole tree below the widget, unlike Drawn, and adds one entry for each
            // matching quad, so a group can appear more than once.
            for (UiWidget *k = w ? w->firstChild : nullptr; k; k = k->nextSibling) {
                if (k->type == UI_WIDGET_PANEL) {
                    const UiPanel *p = reinterpret_cast<UiPanel *>(k);
                    for (int32_t i = 0; i < uiGroupGetCount(p->group); i++) {
                        uint8_t rgba[4];
                        uiQuadGetColor(uiGroupGetQuad(p->group, i), rgba);
                        if (std::memcmp(rgba, c, 4) == 0)
                            out.push_back(p->groupKind);
                    }
                }
                kinds(k, c, out);
            }
        };
    static const uint8_t kFlagsBody[4] = {180, 180, 180, 255}, kLine[4] = {75, 75, 75, 255};
    tpPlayerDataCreate(&m_panel, -82, -206, 0, TP_DEPTH, 1);
    std::vector<int32_t> found;
    kinds(m_panel.root, kFlagsBody, found);
    // Without this check the loop would also pass when no quad of that colour was found.
    ASSERT_FALSE(found.empty());
    for (int32_t k : found)
        EXPECT_EQ(k & UI_GROUP_TEXTURED, 0) << "the positions box's body";
    TeamPlanWork w = squad();
    listOf(18, 0);
    tpListLoad(&m_list, &w);
    tpListSetLeftColumn(&m_list, TP_COL_TAKERS);
    // Drops the panel's groups, so that the next check cannot pass on them.
    found.clear();
    kinds(m_list.leftBox, kLine, found);
    ASSERT_FALSE(found.empty());
    for (int32_t k : found)
        EXPECT_EQ(k & UI_GROUP_TEXTURED, 0) << "the taker column's lines";
}
