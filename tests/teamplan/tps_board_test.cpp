// The formation presets and the formation board: what a preset writes into
// a strategy slot, the formation caption, the board's pixel mapping, the
// marker glide, the substitutions count, the display-mode buttons of each
// view type, and the overlays (marker and bench colours, pair lines,
// arrows, marking, regions) over a side's work record of the match.
#include <cstring>
#include <string>
#include <vector>

#include "prg/data/db_logic.h"
#include "prg/data/db_player.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/wgt_widget.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

std::string labelText(UiWidget *w)
{
    if (!w)
        return "<none>";
    const char *s = uiTextGetString(reinterpret_cast<UiLabel *>(w)->text);
    return s ? s : "";
}

int32_t quadCount(UiWidget *panel)
{
    return panel ? uiGroupGetCount(reinterpret_cast<UiPanel *>(panel)->group) : 0;
}

std::string formation(const uint8_t roles[TP_ELEVEN])
{
    char text[24];
    tpFieldFormationString(roles, text, sizeof text);
    return text;
}

class TpBoard : public TeamPlanScreenTest {
protected:
    void SetUp() override
    {
        TeamPlanScreenTest::SetUp();
        tpWorkBuild(0, &m_work, 0, 2);
        tpWorkBuild(1, &m_other, 0, 2);
    }
    void TearDown() override
    {
        tpFieldDestroy(&m_board);
        tpNameTexturesRelease(&m_work);
        tpNameTexturesRelease(&m_other);
        TeamPlanScreenTest::TearDown();
    }
    void create(int32_t mirrored = 0, int32_t arrows = 1)
    {
        const int16_t at[2] = {-246, -168};
        tpFieldCreate(&m_board, at, 0, mirrored, TP_DEPTH, arrows);
    }
    TeamStrategySlot &slot() { return m_work.match.body.slots[m_work.match.activeSlot]; }
    // A frame in which the scripted port presses `word`, fed to the board.
    int32_t input(uint32_t word)
    {
        static InputScript script[2];
        script[0] = {0, word};
        script[1] = {0, 0};
        tpInputScriptsReset();
        if (word)
            tpInputScriptStart(TP_PORT_SCRIPT_A, script);
        tick();
        return tpFieldInput(&m_board, TP_PORT_SCRIPT_A);
    }
    static void color(UiQuad *q, uint8_t out[4]) { uiQuadGetColor(q, out); }
    FieldBoard m_board{};
    TeamPlanWork m_work{}, m_other{};
};

// ---------------------------------------------------------------- presets

TEST_F(TpBoard, PresetsWriteThePositionsAndRolesOnlyAndReadAsTheirCaption)
{
    struct Row {
        int32_t preset;
        const char *caption;
    };
    const Row rows[] = {{0, "4-3-2-1"}, {2, "4-3-1-2"}, {4, "4-4-2"}, {8, "3-4-2-1"}, {20, "5-3-2"}};
    for (const Row &r : rows) {
        TeamStrategySlot s;
        std::memset(&s, 0xA5, sizeof s);
        s.keyMode = 0;
        TeamStrategySlot before = s;
        tpFormationPresetApply(nullptr, &s, r.preset);
        EXPECT_EQ(formation(s.posCode), r.caption) << tpPresetName(r.preset);
        EXPECT_EQ(s.posCode[0], 0);
        EXPECT_EQ(s.defined, before.defined);
        EXPECT_EQ(std::memcmp(s.instr, before.instr, sizeof s.instr + sizeof s.setting + sizeof s.markKind +
                                                          sizeof s.markTarget),
                  0);
        EXPECT_EQ(std::memcmp(&s.keyPlayer, &before.keyPlayer, 6), 0);   // key player, attack, grades
    }
    // The team's own formation, or preset 0 without a source; 22 and
    // above change nothing.
    TeamStrategySlot own{}, zero{}, first{};
    for (int i = 0; i < 10; i++) {
        m_work.ownX[i] = uint8_t(10 + i);
        m_work.ownY[i] = uint8_t(20 + i);
    }
    for (int i = 0; i < TP_ELEVEN; i++)
        m_work.ownRoles[i] = uint8_t(i);
    tpFormationPresetApply(&m_work, &own, TP_PRESET_OWN);
    EXPECT_EQ(std::memcmp(own.posX, m_work.ownX, 10) | std::memcmp(own.posZ, m_work.ownY, 10) |
                  std::memcmp(own.posCode, m_work.ownRoles, 11),
              0);
    tpFormationPresetApply(nullptr, &zero, TP_PRESET_OWN);
    tpFormationPresetApply(nullptr, &first, 0);
    EXPECT_EQ(std::memcmp(&zero, &first, sizeof zero), 0);
    EXPECT_EQ(std::string(tpPresetName(0)), "4-5-1A");
    EXPECT_EQ(tpPresetName(21), nullptr);
    // The first and the last row as written.
    const uint8_t x0[10] = {9, 9, 11, 11, 18, 26, 26, 34, 34, 43}, y0[10] = {63, 41, 85, 19, 52, 75, 29, 64, 40, 52};
    const uint8_t x20[10] = {9, 9, 9, 12, 12, 26, 26, 26, 43, 43}, y20[10] = {72, 52, 32, 87, 17, 77, 52, 27, 66, 38};
    const uint8_t r20[11] = {0, 7, 3, 1, 9, 8, 19, 17, 15, 31, 27};
    TeamStrategySlot last{};
    tpFormationPresetApply(nullptr, &last, 20);
    EXPECT_EQ(std::memcmp(first.posX, x0, 10) | std::memcmp(first.posZ, y0, 10), 0);
    EXPECT_EQ(std::memcmp(last.posX, x20, 10) | std::memcmp(last.posZ, y20, 10) | std::memcmp(last.posCode, r20, 11), 0);
    EXPECT_EQ(std::string(tpPresetName(20)), "5-3-2C");
    TeamStrategySlot untouched = own;
    tpFormationPresetApply(&m_work, &untouched, 22);
    tpFormationPresetApply(&m_work, &untouched, 200);
    EXPECT_EQ(std::memcmp(&untouched, &own, sizeof own), 0);
}

TEST_F(TpBoard, TheKeyPlayerKeepsHisModeOnlyAsACentreBack)
{
    struct Row {
        uint8_t keyPlayer;
        int32_t preset;
        uint8_t mode;
    };
    // Preset 0: player 1 (position 1) role 7 and position 2 role 1 are
    // centre backs, position 3 role 9 a full back, position 10 a forward.
    const Row rows[] = {{1, 0, 1}, {2, 0, 1}, {3, 0, 0}, {10, 0, 0}, {0, 0, 0}, {11, 0, 0}, {3, 8, 1}};
    for (const Row &r : rows) {
        TeamStrategySlot s{};
        s.keyMode = 1;
        s.keyPlayer = r.keyPlayer;
        tpFormationPresetApply(nullptr, &s, r.preset);
        EXPECT_EQ(s.keyMode, r.mode) << int(r.keyPlayer) << " " << r.preset;
    }
}

TEST_F(TpBoard, TheCaptionCountsLinesAndClosesEmptyOnes)
{
    struct Row {
        uint8_t roles[TP_ELEVEN];
        const char *caption;
    };
    const Row rows[] = {
        {{0, 1, 2, 3, 6, 10, 11, 15, 16, 27, 28}, "4-4-2"},
        {{0, 1, 2, 3, 6, 10, 11, 15, 16, 22, 26}, "4-4-2"},   // no forwards: counts 4, 4, 2, 0
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1}, "10-0-0"},
        {{0, 1, 2, 3, 6, 22, 23, 24, 25, 27, 28}, "4-4-2"},   // no plain midfield
        {{0, 1, 2, 3, 6, 10, 11, 22, 23, 27, 0}, "4-2-2-1"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(formation(r.roles), r.caption);
}

// ---------------------------------------------------------------- geometry, glide, captions

TEST_F(TpBoard, PixelMappingIsMirroredAndRectanglesKeepAPositiveSize)
{
    EXPECT_FLOAT_EQ(tpFieldPoint(9, 52, 1).x, 127.5625f);
    EXPECT_FLOAT_EQ(tpFieldPoint(9, 52, 0).x, 9 * 3.2708333f);
    EXPECT_FLOAT_EQ(tpFieldPoint(0, 104, 0).y, 104 * 0.91346157f);
    EXPECT_FLOAT_EQ(tpFieldPoint(0, 104, 1).y, 0.0f);
    const float in[4] = {34, 5, 13, 24};
    float out[4];
    tpFieldRect(in, 1, out);
    EXPECT_FLOAT_EQ(out[0], 1 * 3.2708333f);
    EXPECT_FLOAT_EQ(out[1], 75 * 0.91346157f);
    EXPECT_FLOAT_EQ(out[2], 13 * 3.2708333f);
    EXPECT_GT(out[3], 0.0f);
    // The board's pitch picture flips with it.
    create(1);
    UiWidget *pitchBox = m_board.root->firstChild;
    UiQuad *pitch = uiGroupGetQuad(reinterpret_cast<UiPanel *>(pitchBox->firstChild)->group, 0);
    EXPECT_GT(uiUvWordU(pitch->uvs[0]), uiUvWordU(pitch->uvs[1]));
}

TEST_F(TpBoard, AFirstTeamStandsAtOnceAndAnotherFormationGlides)
{
    create();
    tpFieldLoadTeam(&m_board, &m_work);
    for (int i = 0; i < TP_ELEVEN; i++)
        EXPECT_EQ(std::memcmp(&m_board.own[i], &m_board.target[i], sizeof(FieldPoint)), 0) << i;
    EXPECT_FLOAT_EQ(m_board.own[0].x, 2 * 3.2708333f);
    EXPECT_FLOAT_EQ(m_board.own[0].y, 52 * 0.91346157f);
    float from = m_board.own[1].x;
    slot().posX[0] = uint8_t(slot().posX[0] + 20);
    tpFieldLoadTeam(&m_board, &m_work);
    float to = m_board.target[1].x;
    EXPECT_EQ(m_board.own[1].x, from);
    int frames = 0;
    float x = from;
    while (m_board.own[1].x != to && frames < 20) {
        input(0);
        float expect = int32_t(to - x) <= 1 ? to : (x + to) / 2;
        EXPECT_FLOAT_EQ(m_board.own[1].x, expect) << frames;
        x = m_board.own[1].x;
        frames++;
    }
    EXPECT_EQ(frames, 7);   // 65.4 pixels: halved down to 2.04 and 1.02, then within one pixel
    const float *origin = &m_board.markers[1]->x;
    EXPECT_FLOAT_EQ(origin[0], to);   // the marker follows
}

TEST_F(TpBoard, TheCountOfSubstitutionsLeftShowsOnlyInAMatch)
{
    create();
    m_work.subsLeft = 3;
    m_work.match.subCount = 1;
    tpFieldLoadTeam(&m_board, &m_work);
    EXPECT_EQ(labelText(m_board.subsLabel), "2");
    ASSERT_NE(m_board.subsIcon, nullptr);
    EXPECT_EQ(labelText(m_board.formation), formation(slot().posCode));
    m_work.subsLeft = TP_NONE;
    tpFieldLoadTeam(&m_board, &m_work);
    EXPECT_EQ(m_board.subsLabel, nullptr);
    EXPECT_EQ(m_board.subsIcon, nullptr);
    // Without a team neither caption is made and the bench is hidden.
    tpFieldLoadTeam(&m_board, nullptr);
    EXPECT_EQ(m_board.formation, nullptr);
    for (UiQuad *q : m_board.benchMarkers)
        EXPECT_FALSE(q->visible);
}

// ---------------------------------------------------------------- view types and input

TEST_F(TpBoard, TheDisplayModeButtonsOfEachViewType)
{
    create(0, 1);   // one button: 0x1000000 steps forward
    tpFieldLoadTeam(&m_board, &m_work);
    EXPECT_EQ(input(0x1000000), 0);   // view type 0 takes no input
    tpFieldSetViewType(&m_board, 1);
    const int modes[] = {1, 2, 3, 0, 1};
    for (int m : modes) {
        EXPECT_EQ(input(0x1000000), TP_RES_MOVED);
        EXPECT_EQ(m_board.mode, m);
    }
    EXPECT_EQ(count(TP_CUE_CHANGE), 5u);
    EXPECT_EQ(input(0x400000), 0);
    EXPECT_EQ(input(0x1400000), 0);
    // Leaving for view type 0 keeps the mode to come back to.
    tpFieldSetViewType(&m_board, 0);
    tpFieldSetMode(&m_board, 7);
    tpFieldSetViewType(&m_board, 1);
    EXPECT_EQ(m_board.mode, 1);
    // View type 2 steps through the mode it found, 4 and 5.
    tpFieldSetViewType(&m_board, 2);
    const int cycle[] = {4, 5, 1, 4};
    for (int m : cycle) {
        EXPECT_EQ(input(0x100000), TP_RES_MOVED);
        EXPECT_EQ(m_board.mode, m);
    }
    EXPECT_EQ(labelText(m_board.modeName), tpMsgText(0x3f000b));
    // Above the board at its left, clear of the substitutions count at its right.
    const UiLabel *name = reinterpret_cast<const UiLabel *>(m_board.modeName);
    EXPECT_EQ(name->alignH, 0);
    EXPECT_EQ(name->alignV, 2);
    tpFieldSetViewType(&m_board, 1);
    tpFieldSetViewType(&m_board, 2);   // the cycle starts again from the mode it finds
    EXPECT_EQ(labelText(m_board.modeName), tpMsgText(0x3f000a));
    EXPECT_EQ(input(0x100000), TP_RES_MOVED);
    EXPECT_EQ(m_board.mode, 4);
    // Two buttons: 0x400000 forward, 0x1000000 back, both together nothing.
    tpFieldDestroy(&m_board);
    create(0, 0);
    tpFieldSetViewType(&m_board, 1);
    EXPECT_EQ(input(0x1000000), TP_RES_MOVED);
    EXPECT_EQ(m_board.mode, 3);
    EXPECT_EQ(input(0x400000), TP_RES_MOVED);
    EXPECT_EQ(m_board.mode, 0);
    EXPECT_EQ(input(0x1400000), 0);
}

// ---------------------------------------------------------------- overlays

TEST_F(TpBoard, MarkerColoursFollowTheMatchElevenAndTheSwitch)
{
    create();
    // A substitute planned onto the pitch during a match is dark; before
    // the match every member counts as in it and is bright.
    m_work.outsideMatch = 0;
    std::memset(m_work.match.drillSelect, 1, TP_ELEVEN);
    std::memcpy(m_work.sheetBytes, m_work.match.body.lineup, TP_ELEVEN);
    std::swap(m_work.match.body.lineup[5], m_work.match.body.lineup[12]);
    tpFieldLoadTeam(&m_board, &m_work);
    uint8_t c[4], bright[4], dark[4], starter[4];
    int32_t line = dbPositionLine(slot().posCode[5]);
    tpFieldLineColor(line, 1, bright);
    tpFieldLineColor(line, 0, dark);
    tpFieldLineColor(dbPositionLine(slot().posCode[4]), 1, starter);
    color(m_board.markers[5], c);
    EXPECT_EQ(std::memcmp(c, dark, 4), 0);
    color(m_board.markers[4], c);
    EXPECT_EQ(std::memcmp(c, starter, 4), 0);
    m_work.outsideMatch = 1;
    tpFieldLoadTeam(&m_board, &m_work);
    color(m_board.markers[5], c);
    EXPECT_EQ(std::memcmp(c, bright, 4), 0);
    // A switched-off position is grey in modes 0 and 8, not dimmed.
    m_work.match.drillSelect[3] = 0;
    tpFieldLoadTeam(&m_board, &m_work);
    for (int mode : {0, 8}) {
        tpFieldSetMode(&m_board, mode);
        color(m_board.markers[3], c);
        const uint8_t grey[4] = {96, 96, 96, 255};
        EXPECT_EQ(std::memcmp(c, grey, 4), 0) << mode;
    }
    // Mode 7 dims the own eleven under the bright opponents.
    tpFieldSetMode(&m_board, 7);
    color(m_board.markers[5], c);
    const uint8_t dimmed[4] = {bright[0], bright[1], bright[2], 160};
    EXPECT_EQ(std::memcmp(c, dimmed, 4), 0);
    color(m_board.markers[3], c);
    const uint8_t dimmedGrey[4] = {96, 96, 96, 160};
    EXPECT_EQ(std::memcmp(c, dimmedGrey, 4), 0);
}

TEST_F(TpBoard, PairLinesByValue)
{
    create();
    m_work.outsideMatch = 1;
    tpFieldLoadTeam(&m_board, &m_work);
    uint8_t p = m_work.match.body.lineup[2];
    std::memset(m_work.mateValues[p], 0, sizeof m_work.mateValues[p]);
    struct Row {
        uint8_t value;
        int32_t quads;
        bool pulsing;
    };
    const Row rows[] = {{34, 0, false}, {35, 1, false}, {67, 2, false}, {91, 2, true}, {255, 2, true}};
    for (const Row &r : rows) {
        m_work.mateValues[p][m_work.match.body.lineup[7]] = r.value;
        tpFieldLoadTeam(&m_board, &m_work);
        tpFieldSelect(&m_board, 2);
        tpFieldSetMode(&m_board, 5);
        EXPECT_EQ(quadCount(m_board.linePanel), r.quads) << int(r.value);
        int pulsing = 0;
        for (UiQuad *q : m_board.lines)
            pulsing += q != nullptr;
        EXPECT_EQ(pulsing, r.pulsing ? 1 : 0) << int(r.value);
        if (r.value == 35) {
            uint8_t c[4];
            color(uiGroupGetQuad(reinterpret_cast<UiPanel *>(m_board.linePanel)->group, 0), c);
            const uint8_t thin[4] = {162, 180, 156, 128};
            EXPECT_EQ(std::memcmp(c, thin, 4), 0);
        }
        // The pair value itself stands at the other player.
        EXPECT_EQ(labelText(m_board.labels[7]), r.value <= 99 ? std::to_string(r.value) : "-");
    }
    // No pick: no pair values.
    tpFieldSelect(&m_board, TP_NONE);
    tpFieldSetMode(&m_board, 4);
    for (UiWidget *l : m_board.labels)
        EXPECT_EQ(l, nullptr);
}

TEST_F(TpBoard, ArrowsPointTheSameWayOnAMirroredBoard)
{
    std::memset(slot().instr[4], 0, 9);
    slot().instr[4][5] = 1;   // direction 4: toward the opponents' goal
    for (int mirrored : {0, 1}) {
        create(mirrored);
        tpFieldLoadTeam(&m_board, &m_work);
        tpFieldSetMode(&m_board, 2);
        int shown = -1;
        for (int k = 0; k < 8; k++)
            if (m_board.arrows[4][k]->visible)
                shown = k;
        EXPECT_EQ(shown, mirrored ? 0 : 4);
        float v[16];
        uiQuadGetVertices(m_board.arrows[4][shown], v);
        EXPECT_EQ(v[0] < 0, mirrored == 1);   // drawn on the player's left
        tpFieldDestroy(&m_board);
    }
}

TEST_F(TpBoard, MarkingLinesOnlyForManMarking)
{
    create();
    tpFieldLoadTeam(&m_board, &m_work);
    tpFieldSetOpponent(&m_board, &m_other);
    slot().markKind[7] = 3;
    for (uint8_t kind : {0, 1, 2}) {
        slot().markKind[6] = kind;
        slot().markTarget[6] = 9;
        tpFieldLoadTeam(&m_board, &m_work);
        tpFieldSelect(&m_board, 6);
        tpFieldSetMode(&m_board, 6);
        EXPECT_EQ(m_board.lines[0] != nullptr, kind == 2) << int(kind);
        // A man-marker shows his marker, the others their marking text.
        EXPECT_EQ(m_board.markers[6]->visible, kind == 2);
        EXPECT_EQ(m_board.labels[6]->visible, kind != 2);
        EXPECT_EQ(labelText(m_board.labels[6]), tpMsgText(kind == 0 ? 0x3F001A : kind == 1 ? 0x3F001B : 0x3F001C));
        EXPECT_TRUE(m_board.labels[7]->visible && !m_board.markers[7]->visible);
    }
    // Mode 7: from the pick to the opponent pick; none beyond the eleven.
    tpFieldSetOpponentPick(&m_board, 3);
    tpFieldSetMode(&m_board, 7);
    EXPECT_NE(m_board.lines[0], nullptr);
    tpFieldSetOpponentPick(&m_board, 11);
    EXPECT_EQ(m_board.lines[0], nullptr);
}

TEST_F(TpBoard, RegionsOfThePositionClassesThePlayerCanPlay)
{
    create();
    struct Row {
        std::vector<int> classes;
        const char *lit;
    };
    const Row rows[] = {{{9, 10}, "16 17 18 "}, {{10}, "16 17 "}, {{5}, "6 7 8 11 12 13 "}, {{0, 4}, "0 1 2 "}};
    for (const Row &r : rows) {
        PlayerAttrBlock attr{};
        for (int cls : r.classes)
            dbPlayerCanPlayClassSet(&attr, cls, 1);
        uint32_t block[TP_ABILITY_WORDS] = {};
        std::memcpy(block, attr.w, sizeof block);
        tpFieldSetPlayerData(&m_board, block);
        std::string lit;
        for (int k = 0; k < TP_REGIONS; k++)
            if (m_board.regions[k]->visible)
                lit += std::to_string(k) + " ";
        EXPECT_EQ(lit, r.lit);
    }
    tpFieldSetPlayerData(&m_board, nullptr);
    for (UiWidget *r : m_board.regions)
        EXPECT_FALSE(r->visible);
}

TEST_F(TpBoard, BenchAndPicksBeyondTheTwelveMarkers)
{
    // Side 0's bench runs from the left, side 1's from the right.
    const int16_t at[2] = {0, 0};
    const float firstLast[2][2] = {{4, 92}, {154, 66}};
    for (int side = 0; side < 2; side++) {
        tpFieldCreate(&m_board, at, side, 0, TP_DEPTH, 1);
        EXPECT_EQ(m_board.bench[0].x, firstLast[side][0]) << side;
        EXPECT_EQ(m_board.bench[TP_BENCH - 1].x, firstLast[side][1]) << side;
        EXPECT_EQ(m_board.bench[TP_BENCH - 1].y, 103) << side;
    }
    create();
    m_work.squadSize = 32;
    m_work.selectableCount = 15;
    tpFieldLoadTeam(&m_board, &m_work);
    for (int k = 0; k < TP_BENCH; k++)
        EXPECT_EQ(m_board.benchMarkers[k]->visible, k < 4) << k;   // positions 11-14
    m_work.selectableCount = 32;
    tpFieldLoadTeam(&m_board, &m_work);
    // Positions 23 and beyond have no marker: neither picking nor pair
    // lines from them reach past the bench.
    g_tpSession.sessionFrame = 0;   // the pulse at its start
    tpFieldSelect(&m_board, 22);
    uint8_t lit[4];
    color(m_board.benchMarkers[11], lit);
    const uint8_t picked[4] = {240, 96, 72, 255};
    EXPECT_EQ(std::memcmp(lit, picked, 4), 0);
    for (int p : {23, 31}) {
        tpFieldSelect(&m_board, p);
        tpFieldSetSecondPick(&m_board, p);
        tpFieldSetMode(&m_board, 5);
        input(0);
    }
    // The bench marker of position 22 is back in its line's colour.
    uint8_t c[4], dark[4];
    uint8_t si = m_work.match.body.lineup[22];
    tpFieldLineColor(dbPositionLineFine(int32_t(m_work.abilities[si][0] & 0xF)), 0, dark);
    color(m_board.benchMarkers[11], c);
    EXPECT_EQ(std::memcmp(c, dark, 4), 0);
    EXPECT_EQ(m_board.lines[0], nullptr);
}

}  // namespace
