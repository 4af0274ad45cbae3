// The command list's display menu and team-plan command: the marker mode
// read from and written to the HUD option bits, back putting every row
// back, decide keeping the HUD byte in the display options, the variants'
// rows; the team-plan runner's order of fades, session calls and scene
// hiding, its session kinds, and the list handed back.
#include <cstring>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "prg/data/option_data.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_display_menu.h"
#include "prg/matchflow/mf_help.h"
#include "prg/matchflow/mf_menus.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_teamplan_cmd.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "tests/matchflow/menu_fixture.h"
#include "tests/support/testkit.h"

namespace {

enum : int32_t { UP = 0, DOWN = 1, RIGHT = 2, LEFT = 3, DECIDE = 5, BACK = 6, REPEAT = 1 };

class CommandsTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        ASSERT_NE(tkRecordingStart(640, 480), nullptr);
        before_ = optData();
        std::memset(&options_, 0, sizeof options_);
        optDataBind(&options_);
        gfxFadeReset();
        mtPadSlots[0].port = 0;
        mtPadSlots[0].team = 0;
        mtPadSlots[0].actor = 1;
        gameSettings.paused = MFL_PAUSE_OPEN;
        gameSettings.pauseOpener = 0;
        ASSERT_EQ(mflCmdListOpen(), 1);
        cues();
    }
    void TearDown() override
    {
        if (mflDisplayMenu()) {
            press(0, BACK);
            frames(2);
        }
        mflTeamPlanSessionSet(nullptr);
        MenuTest::TearDown();
        optDataBind(before_);
        tkRecordingStop();
    }
    static uint16_t bits() { return uint16_t(gameSettings.hudOptionBits[0] | gameSettings.hudOptionBits[1] << 8); }
    static void setBits(uint16_t b)
    {
        gameSettings.hudOptionBits[0] = uint8_t(b);
        gameSettings.hudOptionBits[1] = uint8_t(b >> 8);
    }
    OptionData *before_ = nullptr;
    OptionData options_;
};

TEST_F(CommandsTest, TheMarkerModeFollowsThePlaceBitOfTheChosenCamera)
{
    struct Case {
        uint16_t bits;
        uint8_t kind;
        int32_t mode;
    } const cases[] = {
        {0x0c0, 2, 0},   // markers off, whatever the places
        {0x001, 2, 1},   {0x041, 2, 2},  {0x081, 2, 1},
        {0x001, 9, 1},   {0x081, 11, 2}, {0x041, 10, 1},
    };
    for (const Case &c : cases) {
        setBits(c.bits);
        mflPause.cameraKindCopy = c.kind;
        EXPECT_EQ(mflMarkerModeGet(), c.mode) << std::hex << c.bits << " kind " << int(c.kind);
    }
    // Setting a place writes the camera's place bit and leaves the other.
    setBits(0x080);
    mflPause.cameraKindCopy = 2;
    mflMarkerModeSet(2);
    EXPECT_EQ(bits(), 0x0c1);
    mflPause.cameraKindCopy = 9;
    mflMarkerModeSet(1);
    EXPECT_EQ(bits() & 0x0c3, 0x043);   // bit 7 cleared, bit 1: the second switch
    mflMarkerModeSet(0);
    EXPECT_EQ(bits() & 0x001, 0);
}

TEST_F(CommandsTest, TheMarkerRowNamesThePlaceOfTheChosenCamera)
{
    struct Case {
        uint16_t bits;
        uint8_t kind;
        const char *text;
    } const cases[] = {
        {0x0c0, 2, "Off"}, {0x001, 2, "Bottom"}, {0x041, 2, "Top"}, {0x001, 10, "Right"}, {0x081, 10, "Left"},
    };
    for (const Case &c : cases) {
        setBits(c.bits);
        mflPause.cameraKindCopy = c.kind;
        mflDisplayMenuOpen(0, 0, 0, -1);
        ASSERT_NE(mflDisplayMenu(), nullptr);
        EXPECT_STREQ(mflMenuTextGet(&mflDisplayMenu()->slots[7]), c.text) << std::hex << c.bits;
        press(0, BACK);
        frames(2);
    }
}

TEST_F(CommandsTest, BackPutsEveryRowBackAndDecideKeepsTheHudByte)
{
    setBits(0x13d);   // markers, names, clock, score, icons, bars
    mflPause.cameraKindCopy = 2;
    mflDisplayMenuOpen(0, 0, 0, -1);
    ASSERT_NE(mflDisplayMenu(), nullptr);
    EXPECT_EQ(mflDisplayMenu()->rowCount, 6);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008000"});
    press(0, RIGHT, REPEAT);                 // markers: first place -> second
    EXPECT_EQ(mflMarkerModeGet(), 2);
    press(0, RIGHT, REPEAT);                 // -> off
    EXPECT_EQ(mflMarkerModeGet(), 0);
    // Every toggle row flips its own bit, left or right alike.
    const uint16_t rowBits[6] = {0, 0x004, 0x100, 0x008, 0x010, 0x020};
    for (int32_t row = 1; row < 6; row++) {
        press(0, DOWN, REPEAT);
        uint16_t was = bits();
        press(0, row % 2 ? LEFT : RIGHT, REPEAT);
        EXPECT_EQ(bits() ^ was, rowBits[row]) << row;
    }
    press(0, DOWN, REPEAT);                  // the cursor wraps to row 0
    EXPECT_EQ(mflDisplayMenu()->row, 0);
    cues();
    press(0, BACK);
    EXPECT_EQ(bits(), 0x13d);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008001"});
    frames(2);
    EXPECT_EQ(mflDisplayMenu(), nullptr);
    EXPECT_EQ(mflSubMenu, nullptr);

    mflDisplayMenuOpen(0, 0, 0, -1);
    press(0, DOWN, REPEAT);
    press(0, RIGHT, REPEAT);                 // names off
    press(0, DECIDE);
    EXPECT_EQ(optDisplayOptions()[8], 0x39);
    EXPECT_EQ(bits(), 0x139);
    frames(2);
    EXPECT_EQ(mflDisplayMenu(), nullptr);
}

TEST_F(CommandsTest, TheMenuIsRefusedWhileARestartIsPendingAndTheVariantsKeepTheirRows)
{
    mflPause.menuPending = 1;
    mflDisplayMenuOpen(0, 0, 0, -1);
    EXPECT_EQ(mflDisplayMenu(), nullptr);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008005"});
    const int8_t rows[4][6] = {{0, 1, 2, 3, 4, 5}, {0, 1, 2, 8, 0, 0}, {0, 1, 6, 7, 0, 0}, {0, 1, 0, 0, 0, 0}};
    for (int32_t v = 0; v < 4; v++)
        for (int32_t r = 0; r < 6; r++)
            EXPECT_EQ(mflDisplayRowToggle(v, r), rows[v][r]) << v << " " << r;
    EXPECT_EQ(mflDisplayRowToggle(4, 1), 0);
    EXPECT_EQ(mflDisplayMenuVariant(), 0);
    // The lesson match of the training has the four rows of variant 1.
    gameSettings.matchType = 5;
    gameSettings.trainingKind = 4;
    EXPECT_EQ(mflDisplayMenuVariant(), 1);
    mflPause.menuPending = 0;
    mflDisplayMenuOpen(0, 0, 0, -1);
    ASSERT_NE(mflDisplayMenu(), nullptr);
    EXPECT_EQ(mflDisplayMenu()->rowCount, 4);
}

// A sub-menu over the list stops the list's cursor; it plays again when the
// sub-menu ends.
TEST_F(CommandsTest, TheListCursorRestsWhileASubMenuIsOpen)
{
    const MflMenuHandler opens[] = {mflDisplayMenuOpen, mflCameraMenuOpen, mflControlsHelpOpen};
    for (MflMenuHandler open : opens) {
        const UiSprite *cursor = mflCmdList()->sprites.sprites[19];
        ASSERT_EQ(uiSpriteGetPlayState(cursor), UI_SPRITE_PLAYING);
        open(0, 0, 0, -1);
        ASSERT_NE(mflSubMenu, nullptr);
        EXPECT_EQ(uiSpriteGetPlayState(cursor), 0);
        press(0, BACK);
        frames(30);
        EXPECT_EQ(mflSubMenu, nullptr);
        EXPECT_EQ(uiSpriteGetPlayState(cursor), UI_SPRITE_PLAYING);
    }
}

// ------------------------------------------------------------ team plan

std::vector<std::string> g_calls;
int32_t g_runFrames;

void recLoad() { g_calls.push_back("load"); }
void recBegin(uint32_t flags) { g_calls.push_back("begin " + std::to_string(flags)); }
int32_t recRun()
{
    g_calls.push_back("run");
    return --g_runFrames <= 0 ? 1 : 0;
}
void recClose() { g_calls.push_back("close"); }
void recApply() { g_calls.push_back("apply"); }
const MflTeamPlanSession kRecorder = {recLoad, recBegin, recRun, recClose, recApply};

// Frames with the screen fade stepping as the game's frame does.
int32_t runUntilIdle(int32_t limit)
{
    int32_t n = 0;
    for (; n < limit && !mflTeamPlanIdle(); n++) {
        gfxFadeStep();
        uiTaskRunFrame();
    }
    return n;
}

TEST_F(CommandsTest, TheTeamPlanRunsTheScreensBetweenTwoFadesAndHandsTheListBack)
{
    g_calls.clear();
    g_runFrames = 3;
    mflTeamPlanSessionSet(&kRecorder);
    mflTeamPlanOpen(0, 0, 0, -1);
    ASSERT_FALSE(mflTeamPlanIdle());
    EXPECT_TRUE(cues().empty());   // the pause flag is set: no cue
    // Nothing of the session before the screen is black.
    int32_t fadeFrames = 0;
    for (; fadeFrames < 64 && g_calls.empty(); fadeFrames++) {
        gfxFadeStep();
        uiTaskRunFrame();
    }
    ASSERT_FALSE(g_calls.empty());
    // 64 a frame: black after four frames (at 32 it would take eight), then
    // the runner's steps up to the session.
    EXPECT_LE(fadeFrames, 8);
    EXPECT_TRUE(uiFadeIsIdle());
    // The list is hidden with the match while the screens run.
    const CommandList *l = mflCmdList();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(uiSpriteGetVisible(l->sprites.sprites[0]), 0);
    EXPECT_LT(runUntilIdle(64), 64);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"load", "begin 0", "run", "run", "run", "apply"}));
    EXPECT_EQ(mflSubMenu, nullptr);
    ASSERT_NE(mflCmdList(), nullptr);
    EXPECT_EQ(uiSpriteGetVisible(l->sprites.sprites[0]), 1);
}

TEST_F(CommandsTest, TheSessionKindFollowsTheBreakRequestAndASecondCommandIsRefused)
{
    g_calls.clear();
    g_runFrames = 1;
    mflTeamPlanSessionSet(&kRecorder);
    gameSettings.breakRequest = 1;
    mflTeamPlanOpen(0, 0, 0, -1);
    runUntilIdle(64);
    EXPECT_EQ(g_calls[1], "begin 1");
    // A second command while one runs is refused.
    mflTeamPlanOpen(0, 0, 0, -1);
    mflTeamPlanOpen(0, 0, 0, -1);
    EXPECT_EQ(cues().back(), "8c008005");
    runUntilIdle(64);
    // The free training's squad is shared by both sides: kind 3.
    g_calls.clear();
    gameSettings.breakRequest = 0;
    gameSettings.matchType = 5;
    gameSettings.trainingKind = 0;
    mflTeamPlanOpen(0, 0, 0, -1);
    runUntilIdle(64);
    ASSERT_GE(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1], "begin 3");
    // Without a session service the runner still fades out and back.
    mflTeamPlanSessionSet(nullptr);
    mflTeamPlanOpen(0, 0, 0, -1);
    EXPECT_LT(runUntilIdle(64), 64);
}

}  // namespace
