/*
 * Builds the world each in-match menu test runs in and takes it down again. SetUp resets the
 * toolkit, zeroes the match records, registers the compiled layouts and the caption bank, and only
 * then hooks the sound log. From there a test alternates press, which dispatches a button straight
 * to the bindings, with frames, which runs the UI tasks. Sound lines logged meanwhile collect in
 * one static list until cues drains it.
 */
#include "tests/matchflow/menu_fixture.h"

#include <cstdio>
#include <cstring>

#include "core/modslot.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/people.h"
#include "prg/match/record/stats.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_report.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/msg_bank.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"
#include "tests/ui/font_fixture.h"
#include "tools/mkdata/ui/gen_menu_layouts.h"

// Static because the log hook is a plain function that gets only the line, with no fixture object
// to reach.
std::vector<std::string> MenuTest::played;

namespace {

void soundLine(const char *line) { MenuTest::played.push_back(line); }

// The captions the menus show: the command list's, the dialogs', the
// break's.
std::vector<uint8_t> captions()
{
    using textfix::Entry;
    // Each entry pairs a message id with its caption; the ids are unique only within a group, so
    // 0x04 is "Team Plan" here and "Top" in the display group.
    std::vector<Entry> c = {{0x04, 0, "Team Plan"}, {0x0d, 0, "Resume"},   {0x12, 0, "PAUSE"},
                            {0x13, 0, "Restart"},   {0x14, 0, "Speed"},    {0x18, 0, "Quit"},
                            {0x19, 0, "Players"},   {0x1f, 0, "Normal"},   {0x20, 0, "Fast"},
                            {0x39, 0, "Quit this match?"}};
    std::vector<Entry> yes = {{0x06, 0, "Yes"}, {0x07, 0, "No"}, {0x24, 0, "Decide"}};
    std::vector<Entry> hud = {{0x41, 0, "Kick Off"}, {0x45, 0, "Info"}, {0x40, 0, "Ratings"}};
    std::vector<Entry> display = {{0x03, 0, "Bottom"}, {0x04, 0, "Top"}, {0x05, 0, "Left"},
                                  {0x07, 0, "Right"},  {0x0f, 0, "Off"}};
    return textfix::msgFile({textfix::groupData(0x0c, c), textfix::groupData(0x6c, yes), textfix::groupData(0x0a, hud),
                             textfix::groupData(0x0f, display)},
                            {true, true, true, true});
}

}  // namespace

void MenuTest::SetUp()
{
    textfix::setUpFonts();
    uiCellPoolForget();
    uiScreensForget();
    uiScreensInit();
    std::memset(&gameSettings, 0, sizeof gameSettings);
    std::memset(&matchState, 0, sizeof matchState);
    std::memset(&matchStats, 0, sizeof matchStats);
    gameSettings.frameRate = 60;
    // Must follow the memset: a side byte left at 0 would match controller 0.
    gameSettings.sideController[0] = gameSettings.sideController[1] = 255;
    gameSettings.pauseOpener = 255;
    mtPadSlotsReset();
    sysSlotsInit();
    sysModuleTableSet(g_moduleTable, MODULE_TABLE_ROWS);
    sysModeSet(0, 8);
    mflPause = MflPauseFlow{};
    mflMenuPaletteReset();
    // A failed ASSERT leaves SetUp at once; the test body is then skipped, but TearDown still runs
    // on the partial set-up.
    ASSERT_NE(uiTestRegister(MFL_MENU_LAYOUT, uiTestCompile(mkMenuLayoutText())), nullptr);
    ASSERT_NE(uiTestRegister(0x1015F, uiTestCompile(mkBreakLayoutText())), nullptr);
    // The lookup needs the layout registered above.
    mflPause.menuLayout = uiLayoutFind(MFL_MENU_LAYOUT);
    std::vector<uint8_t> file = captions();
    uiMsgParseFile(0x3002e, file.data(), uint32_t(file.size()), memGetCurrentArea());
    played.clear();
    sndDriverRelease();
    // Hooked last, so nothing logged during set-up reaches the list.
    sndSetLogHook(soundLine);
}

void MenuTest::TearDown()
{
    if (mflCmdList())
        mflCmdListClose(-1);
    mflPauseFrameDestroy();
    mflPauseTaskDestroy();
    mflReportFree();
    mflBreak = MflBreakState{};
    uiMsgUnload(0x3002e);
    sndSetLogHook(nullptr);
}

void MenuTest::frames(int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        uiTaskRunFrame();
}

void MenuTest::press(int32_t controller, int32_t button, int32_t mode)
{
    uiBindingDispatchFresh(controller, button, mode);
}

std::vector<std::string> MenuTest::cues()
{
    std::vector<std::string> out;
    for (const std::string &line : played) {
        unsigned code = 0;
        // Either wording counts, and a line matching neither is dropped: "sound cue 1a" becomes
        // "0000001a".
        if (std::sscanf(line.c_str(), "sound cue %x", &code) == 1 || std::sscanf(line.c_str(), "sound code %x", &code) == 1) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%08x", code);
            out.push_back(buf);
        }
    }
    // Empties the whole list, dropped lines included, so the next call returns only later cues.
    played.clear();
    sndDriverRelease();
    return out;
}
