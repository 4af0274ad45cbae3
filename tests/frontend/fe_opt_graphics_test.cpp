// The graphics options: the row handlers, the defaults, the apply order
// and the screen's saving, against a recording display and a settings file
// in a folder of the test's own.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fe_setup_fixture.h"
#include "plat/plat.h"
#include "plat/plat_fake.h"
#include "plat/plat_sys.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_opt_graphics.h"
#include "prg/frontend/fe_services.h"
#include "prg/ui/screen/scr_loading.h"
#include "shell/dispmode.h"
#include "shell/shell_settings.h"

namespace {

// Runs the graphics options against a display table that logs its calls as text, with the registry
// and settings file in a temporary folder. Some tests step the whole screen frame by frame, others
// call the row handlers, defaults and apply directly on g_feGraphics. The checks then read the
// call log, the settings and the file on disk. SetUp redirects the registry and installs the
// recorder before a test body runs, and TearDown undoes both, since they are process-wide.
std::vector<std::string> g_calls;
// The recorder's own idea of full screen: its switch callback writes it and its query callback
// reads it back.
bool g_full;

// Recorder and expectations both build their text here, so they compare equal as strings. Missing
// arguments print as 0: a brightness scale of 1.0625 becomes "scale 1.0625 0".
std::string call(const char *name, double a = 0, double b = 0)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %g %g", name, a, b);
    return buf;
}

// The entries are matched by position, so they must keep the order of the struct's members. The
// empty ones leave no trace in g_calls, and the scale entry logs only its first component.
const SysDisplayGfx kRecorder = {
    [](uint32_t w, uint32_t h) -> int32_t { g_calls.push_back(call("size", w, h)); return 0; },
    [](uint32_t w, uint32_t h) { g_calls.push_back(call("targets", w, h)); },
    [] {},
    []() -> int32_t { return g_full; },
    [](int32_t want) -> int32_t { g_calls.push_back(call("full", want)); g_full = want; return 0; },
    [](float r, float, float) { g_calls.push_back(call("scale", r)); },
    [] {},
    [] {},
};

class GraphicsOptions : public SetupLogic {
protected:
    void SetUp() override
    {
        SetupLogic::SetUp();
        feModeHooksReset();
        // A writable array is needed because mkdtemp replaces the X characters in place.
        char tmpl[] = "/tmp/tl_gfxopt_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        char cwd[4096];
        // Remembered so that TearDown can leave the temporary folder before deleting it.
        m_cwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
        FILE *f = std::fopen((m_dir + "/registry.ini").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "[HKLM\\%s]\ninstalldir=%s/\n", SYS_REGISTRY_KEY, m_dir.c_str());
        std::fclose(f);
        // Has to precede the settings and install folder calls, which should find this registry
        // file and its installdir.
        platRegistrySetPath((m_dir + "/registry.ini").c_str());
        sysSettingsReset();
        sysSettingsDefaults();
        sysInstallDir();
        // The fake state must exist before modes() fills its list through this pointer.
        m_fake = platFakeReset();
        modes({{640, 480, 32}, {800, 600, 32}, {1024, 768, 32}});
        g_calls.clear();
        g_full = true;
        sysDisplaySetGfx(&kRecorder);
        feGraphicsReset();
        uiCoverFree();
    }
    void TearDown() override
    {
        feGraphicsReset();
        sysDisplayReset();
        sysSettingsReset();
        platRegistrySetPath(nullptr);
        if (chdir(m_cwd.c_str()) != 0)
            ADD_FAILURE() << "cannot go back to " << m_cwd;
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        SetupLogic::TearDown();
    }
    // Replaces the whole mode list and has the display layer read it again; a choice already open
    // must be reopened to follow it.
    void modes(std::initializer_list<PlatDisplayMode> list)
    {
        m_fake->modeCount = 0;
        for (const PlatDisplayMode &m : list)
            m_fake->modes[m_fake->modeCount++] = m;
        sysDisplayModesInit();
    }
    bool written() const { return std::filesystem::exists(m_dir + "/settings.dat"); }
    // Frames of the screen until it reaches its input step.
    static void open()
    {
        for (int32_t i = 0; i < 3; i++)
            feGraphicsOptionsScreen();
    }
    static void frame(int32_t move, int32_t action)
    {
        input(0, move, 0, action);
        feGraphicsOptionsScreen();
    }

    std::string m_dir, m_cwd;
    PlatFakeState *m_fake = nullptr;
};

TEST_F(GraphicsOptions, ConfirmingWithoutAChangeWritesNothingAndShowsNoWindow)
{
    open();
    frame(0, FE_ACT_DECIDE);
    // Forty frames run past the 32 in which a save would show and close its window.
    for (int32_t i = 0; i < 40; i++) {
        frame(0, 0);
        EXPECT_FALSE(feOptWindowIsOpen());
    }
    EXPECT_FALSE(written());
    EXPECT_EQ(g_fePanelResult, 2);
}

TEST_F(GraphicsOptions, ABrightnessChangeIsSavedBehindAWindowOf30FramesAndReadBack)
{
    open();
    // Row 0 is the start, so one step up wraps to the brightness row. Right takes it from 8 to 9,
    // and the scale changes at once, before any confirmation.
    frame(FE_MOVE_UP, 0);   // row 4
    frame(FE_MOVE_RIGHT, 0);
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls.back(), call("scale", 1.0625));
    frame(FE_MOVE_DOWN, 0);   // row 0
    frame(0, FE_ACT_DECIDE);
    EXPECT_FALSE(feOptWindowIsOpen());
    // The window is shown for frames 1 to 30, still open but hidden on 31, and closed on 32.
    for (int32_t n = 1; n <= 32; n++) {
        frame(0, 0);
        EXPECT_EQ(feOptWindowIsOpen(), n <= 31 ? 1 : 0) << "frame " << n;
        EXPECT_EQ(feOptWindowIsShown(), n <= 30 ? 1 : 0) << "frame " << n;
    }
    ASSERT_TRUE(written());
    // Forgetting the settings in memory first means the 9 can only come from the file.
    sysSettingsReset();
    sysSettingsLoad();
    SettingsFile s;
    sysSettingsGet(&s);
    EXPECT_EQ(s.brightness, 9);
}

TEST_F(GraphicsOptions, CancelRestoresTheChoicesAndTheBrightness)
{
    open();
    frame(FE_MOVE_UP, 0);
    frame(FE_MOVE_LEFT, 0);
    frame(FE_MOVE_LEFT, 0);
    // Two steps left from 8 are already in force here, so cancel has to undo the display as well
    // as the choice.
    EXPECT_EQ(sysBrightnessGet(), 6);
    frame(0, FE_ACT_CANCEL);
    EXPECT_EQ(sysBrightnessGet(), 8);
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls.back(), call("scale", 1.0));
    EXPECT_EQ(g_fePanelResult, 1);
    EXPECT_FALSE(feGraphicsChanged());
}

TEST_F(GraphicsOptions, RowHandlersStopAtTheEndsAndTheDisplayToggleAlwaysChanges)
{
    feGraphicsChoiceOpen();
    FeGraphicsChoice &g = g_feGraphics;
    EXPECT_EQ(g.modeCount, 3);
    EXPECT_EQ(g.modeIndex, 1);   // the settings' 800 x 600
    EXPECT_EQ(feGraphicsRowHandler(1, 1), 1);
    EXPECT_TRUE(feGraphicsChanged());
    // Either direction toggles the display row. A second toggle brings back the opening value, and
    // feGraphicsChanged then answers no, so it compares values and does not remember edits.
    EXPECT_EQ(feGraphicsRowHandler(1, -1), 1);
    EXPECT_FALSE(feGraphicsChanged());
    struct Case {
        int32_t row, start, dir, want, changed;
    } cases[] = {
        {2, 2, 1, 2, 0}, {2, 0, -1, 0, 0}, {2, 1, 1, 2, 1},   // resolution: no wrap
        {3, 2, 1, 2, 0}, {3, 0, -1, 0, 0}, {3, 1, -1, 0, 1},   // quality 0-2
        {4, 16, 1, 16, 0}, {4, 0, -1, 0, 0}, {4, 8, 1, 9, 1},  // brightness 0-16
    };
    for (const Case &c : cases) {
        int32_t *field = c.row == 2 ? &g.modeIndex : c.row == 3 ? &g.quality : &g.brightness;
        *field = c.start;
        EXPECT_EQ(feGraphicsRowHandler(c.row, c.dir), c.changed) << c.row << " from " << c.start;
        EXPECT_EQ(*field, c.want);
    }
    // The last resolution case ended on index 2, and the size followed the index to 1024 x 768.
    EXPECT_EQ(g.width, 1024);
    EXPECT_EQ(g.height, 768);
    EXPECT_EQ(feGraphicsRowHandler(0, 1), 0);
}

TEST_F(GraphicsOptions, DefaultsTake800x600WhenTheListHasIt)
{
    feGraphicsChoiceOpen();
    g_feGraphics.modeIndex = 2;
    feGraphicsDefaults();
    EXPECT_EQ(g_feGraphics.modeIndex, 1);
    EXPECT_EQ(g_feGraphics.width, 800);
    EXPECT_EQ(g_feGraphics.height, 600);
    EXPECT_EQ(g_feGraphics.fullScreen, 1);
    EXPECT_EQ(g_feGraphics.quality, 1);
    EXPECT_EQ(g_feGraphics.brightness, 8);
    // With no 800 x 600 entry the defaults have no mode to pick, so index 1, now 1024 x 768,
    // stays.
    modes({{640, 480, 32}, {1024, 768, 32}});
    feGraphicsChoiceOpen();
    g_feGraphics.modeIndex = 1;
    feGraphicsDefaults();
    EXPECT_EQ(g_feGraphics.modeIndex, 1);   // left where it was
}

TEST_F(GraphicsOptions, ConfirmAppliesFullScreenThenSizeThenQuality)
{
    feGraphicsChoiceOpen();
    feGraphicsRowHandler(1, 1);   // to a window
    feGraphicsRowHandler(2, 1);   // 1024 x 768
    feGraphicsRowHandler(3, 1);   // quality 2
    // Drops whatever was logged before the apply, so index 0 is its first call.
    g_calls.clear();
    feGraphicsApply();
    ASSERT_GE(g_calls.size(), 4u);
    EXPECT_EQ(g_calls[0], call("full", 0));
    EXPECT_EQ(g_calls[1], call("size", 1024, 768));
    // Quality comes last: level 2 asks for 1024 x 1024 targets, after the window and size are
    // settled.
    EXPECT_EQ(g_calls.back(), call("targets", 1024, 1024));
    SettingsFile s;
    sysSettingsGet(&s);
    EXPECT_EQ(s.fullScreen, 0);
    EXPECT_EQ(s.width, 1024);
    EXPECT_EQ(s.quality, 2);
}

}  // namespace
