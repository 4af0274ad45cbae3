// Start-up and shut-down chains.
//
// The subsystems start in one fixed order inside the first frame step.
// Several steps run with a particular heap area current so that what they
// allocate lands in the right area; every area change goes through
// memSwitchArea, which closes the current area and opens the named one.
#include "shell/shell_startup.h"

#include "shell/shell_frame.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"

enum { AREA_TEMP = 1, AREA_RESIDENT = 2, AREA_SCREEN = 3 };
enum { VIDEO_MODE_60HZ = 11, VIDEO_MODE_50HZ = 12 };

void sysHeapStartup()
{
    g_sysStartupSteps.memStaticHeapInit();
    g_sysStartupSteps.memAreaLayoutInit();
}

void sysDeviceSetupFinal()
{
    SysDeviceConfig cfg{nullptr, nullptr, 1};
    g_sysGfxHooks.deviceSetup(&cfg);
}

void sysSoundDriverStart() { g_sysStartupSteps.soundDriverStart(sysGetWindow()); }

// Configuration entry -> extra held bit.
static const uint8_t s_padHookBits[12] = {4, 5, 6, 7, 9, 10, 11, 8, 12, 13, 14, 15};

uint16_t sysPadOptionConvert(int32_t controller, uint16_t pressed)
{
    const uint8_t *config = g_sysStartupSteps.optPadConfig(controller);
    if (!pressed || !config)
        return 0;
    uint16_t out = 0;
    for (int i = 0; i < 12; i++)
        if (pressed & (1u << (config[i] & 31)))
            out = uint16_t(out | (1u << s_padHookBits[i]));
    return out;
}

void sysPadStartup()
{
    g_sysStartupSteps.padInit();
    g_sysStartupSteps.padSetButtonHook(sysPadOptionConvert);
}

void sysEngineStartup()
{
    SysGfxHooks &g = g_sysGfxHooks;
    SysStartupSteps &s = g_sysStartupSteps;
    g.settingsInit();
    g.deviceStart(sysGetFrameRateMode() == 0 ? VIDEO_MODE_60HZ : VIDEO_MODE_50HZ);
    g.applyDefaultStates();
    g.setFrameIntervalRequest(1);
    g.setFrameInterval(1);
    s.motInitTimeScale();
    g.texRegistryInit();
    s.mdlRegistryInit();
    s.mdlRegistrySetTexType();
    s.mdlStartup();
    g.lightsReset();
    g.setFarClip(100000.0f);
    g.setFogRange(10000.0f, 100000.0f);
    g.setViewportSize(512, 448);
    s.memAreaCount();
}

void sysStartup()
{
    SysStartupSteps &s = g_sysStartupSteps;
    SysGfxHooks &g = g_sysGfxHooks;
    // 1: the frame state's tail, 60 Hz, default languages.
    g_sysFrameState.frameCounter = 0;
    g_sysFrameState.virtualWidth = g_sysFrameState.virtualHeight = 0;
    g_sysFrameState.nearClip = g_sysFrameState.farClip = 0.0f;
    sysSetFrameRateMode(0);
    s.languageSet(1, 0);
    s.languageSet(0, 0);
    sysFrameRateControlReset();           // 2
    sysHeapStartup();                     // 3
    sysDeviceSetupFinal();                // 4
    sysEngineStartup();                   // 5
    sysFrameStateUpdate();                // 6
    sysModeStackClear();                  // 7
    sysPadStartup();                      // 8
    s.frameJobsInit();                    // 9
    s.memSwitchArea(AREA_RESIDENT);       // 10
    sysSoundDriverStart();
    s.memSwitchArea(AREA_TEMP);           // 11: archives before the sound front end
    s.fsArchivesInit();
    s.memSwitchArea(AREA_RESIDENT);       // 12
    s.sndStartup();
    s.residentTableStartup();             // 13
    s.camResetCommittedViews();           // 14
    s.camResetView();
    s.camModeHandlerSet();
    s.uiSystemInit();                     // 15
    s.objReset();                         // 16
    s.memSwitchArea(AREA_TEMP);           // 17
    s.mdlCreateActorModels();
    s.memSwitchArea(AREA_RESIDENT);       // 18
    s.motPoseInit();
    s.mtTrailReset();
    s.uiScreensInit();                    // 19
    s.memSwitchArea(AREA_SCREEN);         // 20
    s.helpBarStart();
    s.memSwitchArea(AREA_RESIDENT);       // 21
    s.emblemSetCreate();
    g.clearColorReset();                  // 22
    g.fadeReset();
    s.memSwitchArea(AREA_TEMP);           // 23
    s.netWinsockStartup();
}

int32_t sysPlatformStartup()
{
    g_sysShell.cursorShown = 1;
    g_sysGfxHooks.setRefreshRate(60);
    SysDeviceConfig cfg{sysGetWindow(), nullptr, 0};
    if (g_sysGfxHooks.deviceSetup(&cfg) != 0)
        return 0;
    // The ADX kit's file system on the data folder; the start-up ignores
    // its result.
    g_sysStartupSteps.criFsStart("./dat/");
    sysStartup();
    g_sysStartupSteps.displayModesInit();
    g_sysGfxHooks.movieInit();
    g_sysStartupSteps.chatInit(sysGetWindow());
    return 1;
}

void sysShutdown()
{
    g_sysStartupSteps.mdlShutdown();
    g_sysStartupSteps.darQuit();
    g_sysGfxHooks.texRegistryShutdown();
}
