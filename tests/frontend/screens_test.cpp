// The logo screens, the title screen and the attract cycle through the
// shell's real mode handlers, with the packs mkdata makes, headless.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "front_fixture.h"
#include "gd/gl.h"
#include "gfx/gfx.h"
#include "plat/input.h"
#include "plat/plat_sys.h"
#include "prg/frontend/front.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/core/task_task.h"
#include "core/heap.h"
#include "shell/lang_select.h"
#include "input/pad.h"
#include "shell/shell_frame.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"

namespace {

std::vector<std::string> g_events;

}  // namespace

TEST(FrontTables, LogoDurationAndLanguageFiles)
{
    sysSetFrameRateMode(0);
    EXPECT_EQ(sysLogoDuration(0), 180);
    EXPECT_EQ(sysLogoDuration(7), 180);
    sysSetFrameRateMode(1);
    EXPECT_EQ(sysLogoDuration(1), 150);
    EXPECT_EQ(sysLogoDuration(-1), 150);
    sysSetFrameRateMode(0);

    sysLanguageReset();
    struct { int32_t n; uint32_t id; } res[] = {{0, 0x30000}, {91, 0x30074}, {92, 0x30075}, {124, 0x30096},
                                                {118, 0x3008f}, {125, 7245}, {-1, 7245}};
    for (const auto &r : res)
        EXPECT_EQ(frontLangResourceId(r.n), r.id) << r.n;
    struct { int32_t n; uint32_t id; } msg[] = {{0, 0x30001}, {1, 0x30002}, {2, 0x30003}, {23, 0x30093},
                                                {30, 30}, {0x30001, 0x30001}};
    for (const auto &m : msg)
        EXPECT_EQ(frontLangMsgFile(m.n), m.id) << m.n;
}

TEST(FrontTables, DemoRotation)
{
    // Fixtures every nine demonstrations, playlists every eight, music every three.
    EXPECT_EQ(sysDemoFixtureRow(0)[0], 122);
    EXPECT_EQ(sysDemoFixtureRow(9), sysDemoFixtureRow(0));
    EXPECT_EQ(sysDemoFixtureRow(17)[2], 27);
    EXPECT_EQ(sysDemoFixtureRow(255)[7], 7);
    EXPECT_EQ(sysDemoPlaylist(8), 0);
    EXPECT_EQ(sysDemoPlaylist(13), 5);
    EXPECT_EQ(sysDemoMusic(3), 0x9a040401u);
    EXPECT_EQ(sysDemoMusic(5), 0x9a040403u);
}

TEST_F(FrontTest, LogoScreensInOrderWithTheirPictures)
{
    registerPacks();
    sysModeSet(0, SYS_MODE_TITLE);
    sysModeSet(1, 2);
    int shotOf = 0;
    int screenFrames[FRONT_LOGO_SCREENS] = {};
    for (int f = 0; f < 2000 && sysModeGet(0) == SYS_MODE_TITLE; f++) {
        int s = sysLogoScreenIndex();
        bool shoot = shotOf < 2 && s == (shotOf == 0 ? 0 : 2) && f > 0 && screenFrames[s] == 170;
        frame(shoot);
        if (s >= 0 && s < FRONT_LOGO_SCREENS && sysModeGet(0) == SYS_MODE_TITLE)
            screenFrames[s]++;
        if (shoot) {
            expectGolden(shotOf == 0 ? "logo0" : "logo2");
            shotOf++;
        }
    }
    EXPECT_EQ(sysModeGet(0), SYS_MODE_ATTRACT);
    EXPECT_EQ(shotOf, 2);
    const std::vector<std::string> packs = {"load 116", "unload 116"};
    EXPECT_EQ(packLog, packs);
    // Each screen stays its time once it is up (the cover's fades around it
    // take their own frames).
    for (int s = 0; s < FRONT_LOGO_SCREENS; s++)
        EXPECT_GE(screenFrames[s], 180) << s;
}

// The boot loads the logo pack ahead and draws every logo picture once
// under a black veil: that frame still shows black, the next has nothing
// of it left, and the logo sequence takes the pack over instead of loading
// it a second time.
TEST_F(FrontTest, LogoPackLoadedAheadFirstDrawnUnseen)
{
    registerPacks();
    // The game's main task list, which the fixture leaves out.
    uiScreensInit();
    struct Forget {
        ~Forget() { uiScreensForget(); }
    } forget;
    sysModeHandlerSet(SYS_MODE_BOOT, [] {});
    sysModeSet(0, SYS_MODE_BOOT);
    sysLogoPrepare();
    uint32_t draws[2];
    for (int f = 0; f < 2; f++) {
        uint32_t before = gdGlStats(gfxGetDevice()).draws;
        uiTaskRunFrame();
        frame(true);
        draws[f] = gdGlStats(gfxGetDevice()).draws - before;
        for (uint32_t y = 0; y < h; y += 7)
            for (uint32_t x = 0; x < w; x += 7)
                ASSERT_EQ(at(x, y)[0] | at(x, y)[1] | at(x, y)[2], 0) << "frame " << f << " at " << x << "," << y;
    }
    // The warm-up frame sends the renderer a draw at least for each part of
    // every logo picture; the frame after it has none of them.
    uint32_t parts = 0;
    for (int32_t s = 0; s < FRONT_LOGO_SCREENS; s++) {
        int32_t n = 0;
        sysLogoScreenParts(s, &n);
        parts += uint32_t(n);
    }
    EXPECT_GE(draws[0], draws[1] + parts) << draws[0] << " then " << draws[1];
    // The first screen as LogoScreensInOrderWithTheirPictures sees it.
    sysModeSet(0, SYS_MODE_TITLE);
    sysModeSet(1, 2);
    int screen0Frames = 0;
    bool shot = false;
    for (int f = 0; f < 2000 && sysModeGet(0) == SYS_MODE_TITLE; f++) {
        bool shoot = !shot && f > 0 && sysLogoScreenIndex() == 0 && screen0Frames == 170;
        frame(shoot);
        if (sysLogoScreenIndex() == 0 && sysModeGet(0) == SYS_MODE_TITLE)
            screen0Frames++;
        if (shoot) {
            expectGolden("logo0");
            shot = true;
        }
    }
    EXPECT_TRUE(shot);
    EXPECT_EQ(sysModeGet(0), SYS_MODE_ATTRACT);
    const std::vector<std::string> packs = {"load 116", "unload 116"};
    EXPECT_EQ(packLog, packs);
}

// Each text language's archive holds its own logo pack under the same file
// id.  When the language screen changes the text language after the boot
// loaded the pack, the logos give the boot's pack up and load their own.
TEST_F(FrontTest, LogoPackOfTheBootGivesWayToTheChosenLanguage)
{
    registerPacks();
    uiScreensInit();
    const std::string reg = "/tmp/tl_front_" + std::to_string(getpid()) + ".ini";
    struct Forget {
        std::string path;
        ~Forget()
        {
            uiScreensForget();
            platRegistrySetPath(nullptr);
            std::remove(path.c_str());
            sysLanguageReset();
        }
    } forget{reg};
    FILE *f = std::fopen(reg.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("[HKLM\\SOFTWARE\\DAREVARA8VO\\RO8ZO]\ninstalldir=/tmp/\ntext_e=1\ntext_s=1\n", f);
    std::fclose(f);
    platRegistrySetPath(reg.c_str());
    sysLanguageSet(LANG_KIND_TEXT, LANG_ENGLISH);

    sysModeHandlerSet(SYS_MODE_BOOT, [] {});
    sysModeSet(0, SYS_MODE_BOOT);
    sysLogoPrepare();
    for (int i = 0; i < 2; i++) {
        uiTaskRunFrame();
        frame();
    }
    sysLanguageSet(LANG_KIND_TEXT, LANG_SPANISH);
    ASSERT_EQ(sysLanguageTextIndex(), LANG_SPANISH);
    sysModeSet(0, SYS_MODE_TITLE);
    sysModeSet(1, 2);
    for (int i = 0; i < 2000 && sysModeGet(0) == SYS_MODE_TITLE; i++)
        frame();
    EXPECT_EQ(sysModeGet(0), SYS_MODE_ATTRACT);
    const std::vector<std::string> packs = {"load 116", "unload 116", "load 116", "unload 116"};
    EXPECT_EQ(packLog, packs);
}

TEST_F(FrontTest, DecideSkipsTheSecondLogoOnly)
{
    registerPacks();
    sysModeSet(0, SYS_MODE_TITLE);
    sysModeSet(1, 2);
    int framesOnScreen1 = 0;
    for (int f = 0; f < 2000 && sysModeGet(0) == SYS_MODE_TITLE; f++) {
        // Return held from the second logo screen on.
        key(DIK_RETURN, sysLogoScreenIndex() >= 1 && (f & 1));
        frame();
        if (sysLogoScreenIndex() == 1)
            framesOnScreen1++;
    }
    EXPECT_EQ(sysModeGet(0), SYS_MODE_ATTRACT);
    // Screen 1 ends at the first press after it came up: its fade-in from
    // white and a frame or two, not 180 frames.
    EXPECT_LT(framesOnScreen1, 180);
    // The press stays latched and cancels the first opening movie.
    EXPECT_NE(sysAnyButtonLatchGet(), 0);
}

TEST_F(FrontTest, TitleScreenPictureAndPress)
{
    registerPacks();
    sysModeSet(0, SYS_MODE_ATTRACT);
    sysModeSet(1, 2);
    // Pass 1 shows the title (pass 0 would play the movie).
    g_sysModeServices.moviePlay = [] { g_events.push_back("movie"); };
    sysTitleStart();
    sysModeSet(1, 3);
    // Bring the title up and let the strip blink a while.
    int f = 0;
    for (; f < 200 && !sysTitleGroup(); f++)
        frame();
    ASSERT_NE(sysTitleGroup(), nullptr);
    for (int i = 0; i < 63; i++)
        frame();
    frame(true);
    expectGolden("title");
    // A direction key does not start the game; Return does.
    key(DIK_UP, true);
    for (int i = 0; i < 8; i++)
        frame();
    key(DIK_UP, false);
    EXPECT_EQ(sysModeGet(0), SYS_MODE_ATTRACT);
    EXPECT_EQ(sysModeGet(1), 3);
    key(DIK_RETURN, true);
    for (int i = 0; i < 300 && sysModeGet(0) == SYS_MODE_ATTRACT; i++)
        frame();
    EXPECT_EQ(sysModeGet(0), SYS_MODE_SELECT);
    EXPECT_EQ(sysTitleResult(), 1);
    EXPECT_EQ(sysAttractStepCounter(), 0);
}

TEST_F(FrontTest, AttractCycleOrderAndTitleTimeout)
{
    registerPacks();
    g_events.clear();
    g_sysModeServices.moviePlay = [] { g_events.push_back("movie"); };
    g_frontHooks.demoEntrance = []() -> int32_t {
        g_events.push_back("entrance");
        return 1;
    };
    g_frontHooks.demoReplay = []() -> int32_t {
        g_events.push_back("replay");
        return 1;
    };
    g_frontHooks.demoMatch = []() -> int32_t {
        g_events.push_back("match");
        return 1;
    };
    g_sysModeServices.titleStart = [] {
        g_events.push_back("title");
        sysTitleStart();
    };
    sysModeSet(0, SYS_MODE_ATTRACT);
    for (int f = 0; f < 20000 && g_events.size() < 13; f++)
        frame();
    const std::vector<std::string> want = {"movie",  "title", "entrance", "title", "replay", "title", "movie",
                                           "title",  "match", "title",    "replay", "title", "movie"};
    EXPECT_EQ(g_events, want);
    EXPECT_EQ(sysDemoCount(), 2);
    EXPECT_EQ(sysTitleResult(), 0);
}

TEST_F(FrontTest, LanguageWindowPicture)
{
    registerPacks();
    if (!loadDataSetFonts())
        GTEST_SKIP() << "no data set (build the data target)";
    // Font 23 is the screen's; the test's message file names the rows.
    std::vector<uint8_t> msg = frontTestMsgFile(0x34, {{0x40, "English"},
                                                      {0x44, "Espa\xc3\xb1ol"},
                                                      {0x84, "Language"}});
    void *copy = memAlloc(uint32_t(msg.size()));
    ASSERT_NE(copy, nullptr);
    std::memcpy(copy, msg.data(), msg.size());
    ASSERT_NE(uiMsgParseFile(0x30001, copy, uint32_t(msg.size()), memGetCurrentArea()), nullptr);
    memFree(copy);
    frontLanguageServicesInstall();
    SysLanguageWindow win{};
    win.titleMsg = 0x340084;
    win.rows = 2;
    win.rowMsg[0] = 0x340040;
    win.rowMsg[1] = 0x340044;
    win.rowGrey[1] = 1;
    win.cursor = 0;
    g_sysLanguageServices.windowOpen(&win);
    ASSERT_NE(frontLanguageWindowGroup(), nullptr);
    EXPECT_EQ(g_sysLanguageServices.windowClosed(), 0);
    frame(true);
    expectGolden("language");
    g_sysLanguageServices.windowClose();
    EXPECT_EQ(g_sysLanguageServices.windowClosed(), 1);
    uiMsgUnload(0x30001);
}
