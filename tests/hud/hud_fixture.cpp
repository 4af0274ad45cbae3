/*
 * Puts the toolkit and the match globals into a known state before a HUD test and takes them down
 * after it. SetUp resets the toolkit, attaches three fonts, zeroes the match records and then
 * installs two hooks that append to the static call list, which names() reads back. The register
 * helpers compile layout text and select 0x10157 as the HUD's layout, so a test calls them before
 * it builds the HUD. Frames are stepped by hand through hudStep.
 */
#include "tests/hud/hud_fixture.h"

#include <cstring>

#include "core/heap.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_labels.h"
#include "prg/hud/hud_pending.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/match/record/stats.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/txt_decode.h"
#include "shell/shell_modes.h"
#include "tests/ui/font_fixture.h"
#include "tools/mkdata/ui/hud_layouts.h"

std::vector<HudCall> HudTest::calls;

namespace {

void trace(const char *name, int32_t a, int32_t b) { HudTest::calls.push_back({name, a, b}); }

// The match team textures asked of the emblem page, recorded as calls.
UiTexRef *teamTexture(int32_t n, const float **, float *)
{
    // Recorded under its own name with the texture number in a; the null result tells the HUD that
    // the source has no texture.
    HudTest::calls.push_back({"hudMatchTeamTextureApply", n, 0});
    return nullptr;
}

// Digits 6 wide with advance 8, '1' 4 wide with advance 5, and the space.
std::vector<uint8_t> digitFont()
{
    std::vector<textfix::Glyph> glyphs = {{' ', 4, 0, 0}};
    for (char c = '0'; c <= '9'; c++)
        glyphs.push_back({uint32_t(c), uint8_t(c == '1' ? 5 : 8), uint8_t(c == '1' ? 4 : 6), 10});
    // The range from 'A' to 'z' also spans six punctuation characters between 'Z' and 'a', which
    // the inner test leaves out.
    for (char c = 'A'; c <= 'z'; c++)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            glyphs.push_back({uint32_t(c), 8, 6, 10});
    return textfix::makeFont({{}, glyphs}, 14);
}

}  // namespace

void HudTest::SetUp()
{
    uiTestReset();
    uiCellPoolForget();
    uiScreensForget();
    uiScreensInit();
    // Setting the language forgets the fonts, so the table, aliases and attachments have to follow
    // it.
    uiLanguageSet(0);
    uiFontAliasesClear();
    uiFontInitTable(UI_FONT_COUNT, uiFontDefaultTable());
    uiFontInstallDefaultAliases();
    ASSERT_EQ(textfix::attachFont(UI_FONT_WKM, digitFont()), 1);
    ASSERT_EQ(textfix::attachFont(UI_FONT_WKL, digitFont()), 1);
    ASSERT_EQ(textfix::attachFont(UI_FONT_WKB, textfix::font25()), 1);
    uiBakedTextInit();
    std::memset(&matchFlags, 0, sizeof matchFlags);
    std::memset(&gameSettings, 0, sizeof gameSettings);
    std::memset(&matchState, 0, sizeof matchState);
    std::memset(&matchStats, 0, sizeof matchStats);
    gameSettings.frameRate = 60;
    // Byte 0 holds switches 0 to 7 and byte 1 starts at switch 8, so these two lines turn on nine.
    gameSettings.hudOptionBits[0] = 0xff;
    gameSettings.hudOptionBits[1] = 1;
    matchState.periodFramesLeft = 1000;
    sysModeSet(0, 8);
    hudLayoutIdSet(0);
    hudFadeOutFinish();   // the fade counter lives beside the HUD record
    // The list is static and outlives each test, so the previous test's entries are dropped here.
    calls.clear();
    hudPendingTrace = trace;
    hudTeamTextureSourceSet(teamTexture);
}

void HudTest::TearDown()
{
    hudDestroy();
    hudLabelSetsFree();
    hudPendingTrace = nullptr;
    hudTeamTextureSourceSet(nullptr);
}

void HudTest::frames(int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        hudStep();
}

std::vector<std::string> HudTest::names()
{
    std::vector<std::string> out;
    for (const HudCall &c : calls)
        out.push_back(c.name);
    return out;
}

void HudTest::registerScoreLayout()
{
    std::string t = "texture hud\nfont wkm\n";
    for (int f = 0; f < 8; f++) {
        t += "cell\n  part tex=0 rect=100,-200,140,24\n";
        // Box 1 moves one unit right per frame, from x 120 in frame 0 to 127 in frame 7, so its
        // position tells which frame is displayed.
        t += "  box id=0 rect=104,-198,10,10\n  box id=1 rect=" + std::to_string(120 + f) + ",-198,10,10\n";
        for (int s = 0; s < 6; s++)
            t += "  slot id=" + std::to_string(s) + " font=0 rect=" + std::to_string(130 + 16 * s) +
                 ",-198,14,12\n";
    }
    t += "anim\n";
    for (int f = 0; f < 8; f++)
        t += "  frame cell=" + std::to_string(f) + " dur=1\n";
    // A failed ASSERT returns from this helper only, leaving the layout id unset while the calling
    // test carries on.
    ASSERT_NE(uiTestRegister(0x10157, uiTestCompile(t)), nullptr);
    hudLayoutIdSet(0x10157);
}

void HudTest::startWithoutBanner()
{
    hudReset();
    hudUnregisterSlot(HUD_SLOT_OPENING_BANNER);
    hudShowAll(1);
}

void HudTest::registerHudLayouts()
{
    ASSERT_NE(uiTestRegister(0x10157, uiTestCompile(hudLayoutText())), nullptr);
    ASSERT_NE(uiTestRegister(0x1015C, uiTestCompile(hudNetLayoutText())), nullptr);
    hudLayoutIdSet(0x10157);
}
