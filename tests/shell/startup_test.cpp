// Start-up and shut-down chains: order of the steps and the heap area each
// one runs in.
#include "shell/shell_startup.h"
#include "shell_fixture.h"

namespace {

using ShellChains = ShellTest;

// One recorded call and the heap area it ran in. Equality lets EXPECT_EQ compare whole vectors,
// and the stream operator makes a mismatch readable, for example padInit@1.
struct Step {
    std::string name;
    int32_t     area;
    bool operator==(const Step &o) const { return name == o.name && area == o.area; }
};

std::ostream &operator<<(std::ostream &os, const Step &s) { return os << s.name << "@" << s.area; }

// The recorded calls without the area switches themselves.
std::vector<Step> steps()
{
    std::vector<Step> out;
    for (int32_t i = 0; i < sysTraceCount(); i++) {
        const SysTraceEntry *e = sysTraceAt(i);
        if (std::string(e->name) != "memSwitchArea")
            out.push_back({e->name, e->area});
    }
    return out;
}

// Returns the first entry of that name, or null if the call was never recorded. Later calls of the
// same name are not looked at.
const SysTraceEntry *find(const char *name)
{
    for (int32_t i = 0; i < sysTraceCount(); i++)
        if (std::string(sysTraceAt(i)->name) == name)
            return sysTraceAt(i);
    return nullptr;
}

TEST_F(ShellChains, StartupRunsEveryStepInOrderInItsArea)
{
    sysStartup();
    const std::vector<Step> want = {
        {"sysLanguageSet", 1}, {"sysLanguageSet", 1},
        {"memStaticHeapInit", 1}, {"memAreaLayoutInit", 1},
        {"gfxDeviceSetup", 1},
        // the engine start-up
        {"gfxSettingsInit", 1}, {"gfxDeviceStart", 1}, {"gfxApplyDefaultStates", 1},
        {"gfxSetFrameIntervalRequest", 1}, {"gfxSetFrameInterval", 1}, {"motInitTimeScale", 1},
        {"gfxTexRegistryInit", 1}, {"mdlRegistryInit", 1}, {"mdlRegistrySetType", 1},
        {"mdlStartup", 1}, {"gfxLightsReset", 1}, {"gfxSetFarClip", 1}, {"gfxSetFogRange", 1},
        {"gfxSetViewportSize", 1}, {"memAreaCount", 1},
        // pads, frame jobs, then the area-bound steps
        {"padInit", 1}, {"padSetButtonHook", 1}, {"sysFrameJobsInit", 1},
        {"sysSoundDriverStart", 2}, {"fsArchivesInit", 1}, {"sndStartup", 2},
        {"sysResidentTableStartup", 2}, {"camResetCommittedViews", 2}, {"camResetView", 2},
        {"mtCameraModeHandlerSet", 2}, {"uiSystemInit", 2}, {"objReset", 2},
        {"mdlCreateActorModels", 1}, {"motPoseInit", 2}, {"mtTrailReset", 2},
        {"uiScreensInit", 2}, {"uiHelpBarStart", 3}, {"uiEmblemSetCreate", 2},
        {"gfxClearColorReset", 2}, {"gfxFadeReset", 2}, {"netWinsockStartup", 1},
    };
    EXPECT_EQ(steps(), want);

    // Text language (kind 1) first, then speech, both index 0; the final
    // device set-up has flags 1; the device starts at 60 Hz (code 11).
    EXPECT_EQ(sysTraceAt(0)->arg, 100);
    // sysTraceAt counts the area switches that steps() leaves out, so indexes 0 and 1 hold only
    // while no memSwitchArea comes before the two language calls.
    EXPECT_EQ(sysTraceAt(1)->arg, 0);
    EXPECT_EQ(find("gfxDeviceSetup")->arg, 1);
    EXPECT_EQ(find("gfxDeviceStart")->arg, 11);
    // Two sizes share one recorded number: 512 and 448 give 5120448.
    EXPECT_EQ(find("gfxSetViewportSize")->arg, 512 * 10000 + 448);
    EXPECT_EQ(find("gfxSetFarClip")->arg, 100000);
    // Steps ran in areas 2 and 3 on the way, but the chain must end with area 1 current again.
    EXPECT_EQ(g_sysStartupSteps.memGetCurrentArea(), 1);
    EXPECT_EQ(g_sysFrameState.frameCounter, 1);
    EXPECT_EQ(sysModeGet(0), SYS_MODE_BOOT);
    EXPECT_EQ(sysGetFrameRateMode(), 0u);
}

TEST_F(ShellChains, PlatformStartupWrapsTheGameStartup)
{
    ASSERT_EQ(sysPlatformStartup(), 1);
    std::vector<std::string> names = traceNames();
    // Four names are checked at the front and three at the back. With at least seven, both
    // iterator ranges are valid and do not overlap.
    ASSERT_GE(names.size(), 7u);
    // traceNames() keeps the area switches, so this also shows that none happens among the first
    // four calls.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"gfxSetRefreshRate", "gfxDeviceSetup", "sysCriFsStart",
                                        "sysLanguageSet"}));
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"sysDisplayModesInit", "gfxMovieInit", "sysChatInit"}));
    EXPECT_EQ(sysTraceAt(0)->arg, 60);
    EXPECT_EQ(sysTraceAt(1)->arg, 0);   // the first device set-up has flags 0
    EXPECT_EQ(g_sysShell.cursorShown, 1);

    // A failing device set-up stops before anything else starts.
    sysHooksReset();
    g_sysGfxHooks.deviceSetup = [](const SysDeviceConfig *) { return int32_t(-1); };
    EXPECT_EQ(sysPlatformStartup(), 0);
    EXPECT_EQ(traceNames(), std::vector<std::string>{"gfxSetRefreshRate"});
}

TEST_F(ShellChains, ShutdownListOrder)
{
    sysPlatformShutdown();
    // The whole trace is compared, so an added, dropped or moved call fails the test.
    EXPECT_EQ(traceNames(), (std::vector<std::string>{
                                "sysChatRelease", "mdlShutdown", "DarQuit", "gfxTexRegistryShutdown",
                                "gfxMovieShutdown", "gfxDeviceEnd", "gfxDeviceShutdown",
                                "sndDriverStop", "sndAdxShutdown", "sysCriShutdown", "sysCriFsStop",
                                "sndDriverRelease", "CoUninitialize", "netWinsockShutdown",
                                "timeEndPeriod"}));
    EXPECT_EQ(m_fake->shutdowns, 1);
}

uint8_t g_config[12];
// Only controller 0 has a table. The null for any other controller is the case in which the hook
// must give no buttons.
const uint8_t *config(int32_t controller) { return controller == 0 ? g_config : nullptr; }

TEST_F(ShellChains, PadButtonHookMapsConfiguredButtons)
{
    g_sysStartupSteps.optPadConfig = config;
    // Each entry names the input bit its button is read from. Here entry i names bit i, so every
    // input bit from 0 to 11 is used once.
    for (int i = 0; i < 12; i++)
        g_config[i] = uint8_t(i);
    // Twelve input bits come out as the twelve bits 4 to 15, and the low four output bits stay
    // clear.
    EXPECT_EQ(sysPadOptionConvert(0, 0x0FFF), 0xFFF0);
    EXPECT_EQ(sysPadOptionConvert(0, 0), 0);
    EXPECT_EQ(sysPadOptionConvert(1, 0x0FFF), 0);   // no configuration
    // Entry 7 gives bit 8, entries 4-6 bits 9-11; only the low 5 bits count.
    EXPECT_EQ(sysPadOptionConvert(0, 1u << 7), 1u << 8);
    EXPECT_EQ(sysPadOptionConvert(0, 1u << 4), 1u << 9);
    g_config[0] = 0x20 | 3;
    // 0x23 cut to five bits is 3, so entries 0 and 3 both read input bit 3 and one press sets two
    // output bits.
    EXPECT_EQ(sysPadOptionConvert(0, 1u << 3), (1u << 4) | (1u << 7));
}

}  // namespace
