// The command list's controls help: the page and line it opens at by the
// match's phase, each page's entry count and lists, a page shorter than
// the window not scrolling, scrolling within the page and the shoulder
// pair turning the pages round, and decide closing it.
#include <cstring>
#include <string>
#include <vector>

#include "core/heap.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_help.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/ui/text/msg_bank.h"
#include "tests/matchflow/menu_fixture.h"
#include "tests/support/testkit.h"
#include "tests/ui/font_fixture.h"

namespace {

constexpr uint32_t HELP_FILE = 0x3002f;

TEST(HelpPages, StartPageAndLineByPhase)
{
    struct {
        uint8_t phase;
        int32_t inHands, kicker, page, line;
    } cases[] = {
        {0, 0, 0, 4, -1},  {2, 1, 1, 4, -1}, {6, 0, 0, 4, -1}, {9, 0, 0, 4, -1}, {12, 0, 0, 4, -1},
        {16, 0, 0, 4, -1}, {18, 0, 0, 4, -1}, {19, 0, 0, 4, -1}, {3, 0, 0, 4, 25}, {24, 0, 0, 4, 25},
        {4, 1, 0, 4, 0},   {1, 0, 0, 0, 0},   {1, 1, 0, 1, 0},   {1, 0, 1, 1, 0},  {8, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        int32_t page = -9, line = -9;
        mflHelpStart(c.phase, c.inHands, c.kicker, &page, &line);
        EXPECT_EQ(page, c.page) << int(c.phase);
        EXPECT_EQ(line, c.line) << int(c.phase);
    }
}

TEST(HelpPages, EntryCountsAndListsPerVariant)
{
    const int32_t counts[MFL_HELP_PAGES] = {62, 15, 4, 6, 39, 4};
    for (int32_t p = 0; p < MFL_HELP_PAGES; p++) {
        int32_t n = 0;
        mflHelpEntries(p, 0, &n);
        EXPECT_EQ(n, counts[p]) << p;
    }
    // Page 0 has four lists; page 4 two: variants 0 and 3, and 1 and 2.
    int32_t n = 0;
    EXPECT_NE(mflHelpEntries(0, 1, &n), mflHelpEntries(0, 2, &n));
    EXPECT_NE(mflHelpEntries(0, 0, &n), mflHelpEntries(0, 3, &n));
    EXPECT_EQ(mflHelpEntries(4, 0, &n), mflHelpEntries(4, 3, &n));
    EXPECT_EQ(mflHelpEntries(4, 1, &n), mflHelpEntries(4, 2, &n));
    EXPECT_NE(mflHelpEntries(4, 0, &n), mflHelpEntries(4, 1, &n));
    const HelpEntry *e = mflHelpEntries(4, 1, &n);
    bool freeKicks = false;
    for (int32_t i = 0; i < n; i++)
        freeKicks = freeKicks || (e[i].msg == 0x38001d && e[i].kind == MFL_HELP_HEADING);
    EXPECT_TRUE(freeKicks);
}

class HelpTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        ASSERT_NE(tkRecordingStart(640, 480), nullptr);
        // One short text per message of the help's group.
        std::vector<textfix::Entry> texts;
        for (uint16_t id = 0; id < 0xc0; id++)
            texts.push_back({id, 0, "Line " + std::to_string(id)});
        std::vector<uint8_t> file = textfix::msgFile({textfix::groupData(0x38, texts)}, {true});
        uiMsgParseFile(HELP_FILE, file.data(), uint32_t(file.size()), memGetCurrentArea());
        gameSettings.paused = MFL_PAUSE_OPEN;
        gameSettings.pauseOpener = 0;
        ASSERT_EQ(mflCmdListOpen(), 1);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        mflControlsHelpOpen(0, 0, 0, -1);
        ASSERT_NE(mflControlsHelp(), nullptr);
        cues();
    }
    void TearDown() override
    {
        if (mflControlsHelp()) {
            press(0, 5);   // decide
            frames(2);
        }
        uiMsgUnload(HELP_FILE);
        MenuTest::TearDown();
        tkRecordingStop();
    }
};

TEST_F(HelpTest, OpensOnPageZeroAndScrollsWithinIt)
{
    ControlsHelp &h = *mflControlsHelp();
    EXPECT_EQ(h.page, 0);
    EXPECT_EQ(h.lines, 62);
    EXPECT_EQ(h.first, 0);
    EXPECT_STREQ(h.line[2], "Line 66");
    mflHelpScroll(-1);
    EXPECT_TRUE(cues().empty());
    for (int32_t i = 0; i < 60; i++)
        mflHelpScroll(1);
    EXPECT_EQ(h.first, 62 - MFL_HELP_VISIBLE);
    // The line that scrolled in last shows at the bottom row.
    ASSERT_NE(h.labels[61 % MFL_HELP_VISIBLE], nullptr);
    EXPECT_EQ(cues().front(), "8c008002");
}

TEST_F(HelpTest, AShortPageDoesNotScrollAndTheShoulderPairTurnsRound)
{
    press(0, 7, 1);   // the left shoulder
    ControlsHelp &h = *mflControlsHelp();
    EXPECT_EQ(h.page, 5);
    EXPECT_EQ(h.lines, 4);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008003"});
    mflHelpScroll(1);
    EXPECT_EQ(h.first, 0);
    EXPECT_TRUE(cues().empty());
    press(0, 8, 1);
    EXPECT_EQ(h.page, 0);
    // Decide closes it and the command list takes over again.
    press(0, 5);
    EXPECT_EQ(cues(), (std::vector<std::string>{"8c008003", "8c008000"}));
    frames(2);
    EXPECT_EQ(mflControlsHelp(), nullptr);
}

TEST_F(HelpTest, ASetPieceOpensAtTheFreeKicksEntry)
{
    press(0, 6);
    frames(2);
    ASSERT_EQ(mflControlsHelp(), nullptr);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    mflControlsHelpOpen(0, 0, 0, -1);
    ASSERT_NE(mflControlsHelp(), nullptr);
    EXPECT_EQ(mflControlsHelp()->page, 4);
    // One line per entry here: the free kicks' heading is entry 24.
    EXPECT_EQ(mflControlsHelp()->first, 24);
    EXPECT_STREQ(mflControlsHelp()->line[24], "Line 29");
}

}  // namespace
