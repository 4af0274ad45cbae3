// Display modes: the list, the fallbacks of applying a size, full screen,
// brightness and quality, against a recording graphics engine.
#include <string>
#include <vector>

#include "input_fixture.h"
#include "shell/dispmode.h"
#include "shell/shell_settings.h"

namespace {

// Checks the display settings code by what it asks of its surroundings. A table of callbacks
// replaces the graphics engine and logs its requests as text lines in one shared list, which the
// tests compare whole, so a missing, extra or reordered call fails. Modes go in through the fake
// platform, and the chosen size is read back from the stored settings. The fixture empties the log
// and installs the table before each test; a test clears the log again between phases.
std::vector<std::string> g_calls;
// The window state the recorder reports and changes, so a toggle sees the result of the switch
// before it.
bool g_full;

// Omitted numbers print as 0, so str("present") gives "present 0 0 0". Expected lines must be
// built here too, or the padding would not match.
std::string str(const char *name, double a = 0, double b = 0, double c = 0)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %g %g %g", name, a, b, c);
    return buf;
}

// The entries are positional and must keep the member order of SysDisplayGfx. The full-screen
// query returns its flag without logging, so it never appears in an expected list.
const SysDisplayGfx s_recorder = {
    [](uint32_t w, uint32_t h) -> int32_t { g_calls.push_back(str("resolution", w, h)); return 0; },
    [](uint32_t w, uint32_t h) { g_calls.push_back(str("targets", w, h)); },
    [] { g_calls.push_back(str("present")); },
    []() -> int32_t { return g_full; },
    [](int32_t want) -> int32_t { g_calls.push_back(str("full", want)); g_full = want; return 0; },
    [](float r, float g, float b) { g_calls.push_back(str("scale", r, g, b)); },
    [] { g_calls.push_back(str("lut on")); },
    [] { g_calls.push_back(str("lut off")); },
};

class DisplayModes : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        g_calls.clear();
        g_full = false;
        sysDisplaySetGfx(&s_recorder);
    }
    // Replaces the platform's modes and rebuilds the offered list from them; an empty list leaves
    // the count at 0, the headless case.
    void modes(std::initializer_list<PlatDisplayMode> list)
    {
        m_plat->modeCount = 0;
        for (const PlatDisplayMode &m : list)
            m_plat->modes[m_plat->modeCount++] = m;
        sysDisplayModesInit();
    }
    static std::vector<std::string> list()
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < sysDisplayModeCount(); i++) {
            uint32_t w, h;
            sysDisplayModeAt(i, &w, &h);
            out.push_back(std::to_string(w) + "x" + std::to_string(h));
        }
        return out;
    }
    static std::pair<int, int> stored()
    {
        SettingsFile s;
        sysSettingsGet(&s);
        return {s.width, s.height};
    }
};

TEST_F(DisplayModes, ListIsFilteredSortedAndUnique)
{
    // Ten modes become five: 1600x1200, 320x240 and 1280x1025 are out of range, the last by a
    // single row, and 1024x768 in two depths is listed once. Depths 15 and 24 are kept.
    modes({{1280, 1024, 32}, {800, 600, 8}, {640, 480, 16}, {1024, 768, 32}, {1024, 768, 16},
           {1600, 1200, 32}, {320, 240, 32}, {1280, 720, 24}, {720, 480, 15}, {1280, 1025, 32}});
    // 800 x 600 exists only in 8 bits per pixel: not offered.
    EXPECT_EQ(list(), (std::vector<std::string>{"640x480", "720x480", "1024x768", "1280x720", "1280x1024"}));
    uint32_t w, h;
    // Index 5 is one past the last entry and yields a zero size.
    sysDisplayModeAt(5, &w, &h);
    EXPECT_EQ(w + h, 0u);
    float fw, fh;
    sysDisplayModeAtF(2, &fw, &fh);
    EXPECT_EQ(fw, 1024.0f);
    EXPECT_EQ(fh, 768.0f);
}

TEST_F(DisplayModes, ApplyFallsBackToListedSizes)
{
    modes({{800, 600, 32}, {640, 480, 32}, {1024, 768, 32}});
    // The unlisted size falls back to 640x480 although 800x600 comes first in the platform's
    // order, and the call still returns 1.
    EXPECT_EQ(sysDisplayModeApply(1600, 1200), 1);
    EXPECT_EQ(stored(), std::make_pair(640, 480));
    // The quality's frame targets are requested, then the change applied.
    EXPECT_EQ(g_calls, (std::vector<std::string>{str("resolution", 640, 480), str("targets", 1024, 512),
                                                 str("present")}));
    sysDisplayModeApply(1024, 768);
    EXPECT_EQ(stored(), std::make_pair(1024, 768));

    modes({{1024, 768, 32}, {800, 600, 32}});
    sysDisplayModeApply(1600, 1200);
    EXPECT_EQ(stored(), std::make_pair(800, 600));   // the smallest listed

    // A display that reports nothing (headless) still gets the common sizes.
    modes({});
    EXPECT_EQ(list(), (std::vector<std::string>{"640x480", "800x600", "1024x768", "1280x1024"}));
    sysDisplayModeApply(800, 600);
    EXPECT_EQ(stored(), std::make_pair(800, 600));
    float w, h;
    sysDisplaySizeGet(&w, &h);
    EXPECT_EQ(w, 800.0f);
}

TEST_F(DisplayModes, BrightnessQualityAndFullScreen)
{
    // The expected scale is 0.5 + value / 16: 0 gives 0.5, 8 gives 1 and 16 gives 1.5. Only the
    // neutral 8 turns the table off.
    sysBrightnessSet(8);
    sysBrightnessSet(0);
    sysBrightnessSet(16);
    EXPECT_EQ(g_calls, (std::vector<std::string>{str("scale", 1, 1, 1), str("lut off"), str("scale", 0.5, 0.5, 0.5),
                                                 str("lut on"), str("scale", 1.5, 1.5, 1.5), str("lut on")}));
    EXPECT_EQ(sysBrightnessGet(), 16);

    g_calls.clear();
    sysQualitySet(1);   // unchanged: nothing
    sysQualitySet(2);
    sysQualitySet(0);
    // Quality 3 requests no targets and leaves the stored quality at 0.
    sysFrameTargetQualityApply(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{str("targets", 1024, 1024), str("targets", 512, 512)}));
    EXPECT_EQ(sysQualityGet(), 0);

    // Alt+Enter switches without touching the settings; the options' wish is stored.
    SettingsFile s;
    sysSettingsGet(&s);
    ASSERT_EQ(s.fullScreen, 1);
    // The setting says full screen while the recorder starts windowed; the first toggle ends in
    // full screen, so it follows the window and not the setting.
    sysToggleFullScreen();
    EXPECT_EQ(sysIsFullScreen(), 1);
    sysToggleFullScreen();
    EXPECT_EQ(sysIsFullScreen(), 0);
    sysSettingsGet(&s);
    EXPECT_EQ(s.fullScreen, 1);
    g_calls.clear();
    sysFullScreenSet(0);   // already windowed: only stored
    EXPECT_TRUE(g_calls.empty());
    sysSettingsGet(&s);
    EXPECT_EQ(s.fullScreen, 0);
    sysFullScreenSet(1);
    EXPECT_EQ(sysIsFullScreen(), 1);
}

TEST_F(DisplayModes, BrightnessGoesToTheWindowGammaWhereThePlatformHasOne)
{
    m_plat->gammaOk = true;
    sysBrightnessSet(12);
    EXPECT_FLOAT_EQ(m_plat->gamma[0], 1.25f);
    EXPECT_FLOAT_EQ(m_plat->gamma[2], 1.25f);
    // The picture itself stays as drawn: no second correction.
    EXPECT_EQ(g_calls, (std::vector<std::string>{str("scale", 1, 1, 1), str("lut off")}));
    EXPECT_EQ(sysBrightnessGet(), 12);
    g_calls.clear();
    m_plat->gammaOk = false;
    // The same value 12 is applied again, now through the picture's scale, so an unchanged
    // brightness is not skipped as an unchanged quality is.
    sysBrightnessSet(12);
    EXPECT_EQ(g_calls, (std::vector<std::string>{str("scale", 1.25, 1.25, 1.25), str("lut on")}));
}

TEST_F(DisplayModes, WithoutADeviceTheWindowItselfGoesFullScreen)
{
    // With no callback table, the switch must show in the platform's own window flag instead of
    // the log.
    sysDisplaySetGfx(nullptr);
    sysDisplayModesInit();
    sysDisplayApply(1024, 768, 1, 1, 8);
    EXPECT_TRUE(m_plat->fullScreen);
    EXPECT_EQ(stored(), std::make_pair(1024, 768));
    sysToggleFullScreen();
    EXPECT_FALSE(m_plat->fullScreen);
    EXPECT_EQ(sysIsFullScreen(), 0);
}

}  // namespace
