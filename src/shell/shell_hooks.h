// The shell's calls into the other subsystems.
//
// The start-up and shut-down chains, the frame step and the shell's own
// modes reach the heap, the loader, sound, graphics, UI, models, pads and the
// network only through the tables below.  Each entry starts out as a
// stand-in (shell_standins.cpp) that records its call; a subsystem is wired in
// with one assignment per entry at start-up, e.g.
//     g_sysStartupSteps.memSwitchArea = memSwitchArea;
//     g_sysGfxHooks.presentFrame     = gfxPresentFrame;
// sysHooksReset() puts every stand-in back (tests call it first) and points
// the input family's table (input/input_hooks.h) at the settings record.
#pragma once

#include <cstdint>

// What the device set-up receives: the game window, the instance (none on
// this platform) and the set-up flags (0 first, 1 for the final set-up).
struct SysDeviceConfig {
    void    *window;
    void    *instance;
    uint32_t flags;
};

// The pad layer's button hook: controller, newly pressed buttons -> extra
// held bits.
typedef uint16_t (*SysPadButtonHook)(int32_t controller, uint16_t pressed);

// Start-up and shut-down chains, and the first frame's settings steps.
struct SysStartupSteps {
    // heap areas
    void (*memStaticHeapInit)();
    void (*memAreaLayoutInit)();
    void (*memAreaCount)();
    void (*memSwitchArea)(int32_t area);
    int32_t (*memGetCurrentArea)();
    // languages: kind 1 text, kind 0 speech
    void (*languageSet)(int32_t kind, int32_t index);
    // models, motion, scene objects, match engine, camera
    void (*motInitTimeScale)();
    void (*mdlRegistryInit)();
    void (*mdlRegistrySetTexType)();   // type 2 with TexAdd and gfxTexRelease
    void (*mdlStartup)();
    void (*mdlShutdown)();
    void (*darQuit)();                 // model registry release and leak report
    void (*camResetCommittedViews)();
    void (*camResetView)();
    void (*camModeHandlerSet)();       // mtCameraModeHandlerSet(camSwitchMode)
    void (*objReset)();
    void (*mdlCreateActorModels)();
    void (*motPoseInit)();
    void (*mtTrailReset)();
    // pads
    void (*padInit)();
    void (*padSetButtonHook)(SysPadButtonHook hook);
    const uint8_t *(*optPadConfig)(int32_t controller);   // 12 entries, or null
    // frame jobs and resident modules
    void (*frameJobsInit)();
    void (*residentTableStartup)();
    // sound, ADX kit substitute and archives
    void (*soundDriverStart)(void *window);
    void (*sndStartup)();
    void (*sndDriverStop)();
    void (*sndAdxShutdown)();
    void (*sndDriverRelease)();
    int32_t (*criFsStart)(const char *root);   // 1 on success
    void (*criFsStop)();
    void (*criShutdown)();
    void (*fsArchivesInit)();
    // UI
    void (*uiSystemInit)();
    void (*uiScreensInit)();
    void (*helpBarStart)();
    void (*emblemSetCreate)();
    // display modes, chat entry and overlay
    void (*displayModesInit)();
    void (*displayApply)(uint16_t width, uint16_t height, uint8_t quality, uint8_t fullScreen,
                         uint8_t brightness);
    void (*chatInit)(void *window);
    void (*chatRelease)();
    // network
    void (*netWinsockStartup)();
    void (*netWinsockShutdown)();
    void (*netSetGamePort)(uint32_t port);
    // platform no-ops kept so the shut-down order stays visible
    void (*comUninit)();
    void (*timerPeriodEnd)();
};

// Graphics engine and device.
struct SysGfxHooks {
    void (*setWindowCursor)(void *cursor);  // the arrow cursor for windowed mode (null: the system arrow)
    void (*setRefreshRate)(uint32_t hz);
    int32_t (*deviceSetup)(const SysDeviceConfig *cfg);   // 0 on success
    void (*settingsInit)();
    void (*deviceStart)(int32_t videoMode);  // 11: 60 Hz, 12: 50 Hz
    void (*applyDefaultStates)();
    void (*setFrameIntervalRequest)(uint32_t interval);
    uint32_t (*getFrameIntervalRequest)();
    void (*setFrameInterval)(uint32_t interval);
    uint32_t (*getFrameInterval)();
    void (*texRegistryInit)();
    void (*texRegistryShutdown)();
    void (*lightsReset)();
    void (*setFarClip)(float farClip);
    void (*setFogRange)(float nearFog, float farFog);
    void (*setViewportSize)(int32_t width, int32_t height);
    float (*getNearClip)();
    float (*getFarClip)();
    void (*clearColorReset)();
    void (*fadeReset)();
    void (*movieInit)();
    void (*movieShutdown)();
    void (*deviceEnd)();
    void (*deviceShutdown)();
    void (*setRunning)();
    void (*clearRunning)();
    void (*windowExposed)();                // the window must be presented again
    int32_t (*isRunning)();
    int32_t (*deviceUsable)();
    int32_t (*getScreenOverlay)();          // opacity of the screen overlay
    void (*skipPresent)();
    uint32_t (*getElapsedTicks)();          // limiter ticks the last frame took
    void (*presentFrame)(uint32_t flags);
    void (*frameRenderStates)(int32_t dither);  // the frame body's fixed states
};

// Work of every frame, and what the window's own keys reach.
struct SysFrameServices {
    void (*netPump)();
    void (*criExecServer)();
    void (*padService)();
    void (*uiTaskRunFrame)();
    void (*frameJobsRun)();
    void (*chatOverlayDraw)();
    void (*loadService)();
    uint8_t *(*matchSetup)();               // the MatchSetup record, or null
    int32_t (*rplIsShowRunning)();
    uint8_t (*gameSettingsByte497)();
    int32_t (*chatOverlayOn)();
    int32_t (*netTransportActive)();
    void (*chatOverlayOff)();
    void (*toggleFullScreen)();             // Alt+Enter, maximise box
    void (*chatEntryToggle)();              // F10
    void (*chatText)(const char *utf8);
    void (*chatKeymapChanged)();
    // The match's frame-load value: its counters set at start-up, the first
    // one cleared before the mode dispatcher, the load derived once a frame.
    void (*frameLoadInit)();
    void (*frameLoadReset)();
    void (*frameLoadUpdate)();
};

// What the shell's own modes (boot, language, logos, attract) call.
struct SysModeServices {
    int32_t (*moduleActivate)(int32_t module);
    void (*slotClear)(int32_t slot);
    void (*moduleSlotDeactivate)(int32_t module);   // sysSlotDeactivate(sysModuleSlot(m))
    int32_t (*bootBankStart)();
    int32_t (*bootBankStep)();                      // 0 once the bank is loaded
    void (*bootBankFree)();
    uint32_t (*langTexPackLoad)(int32_t resource);  // load handle; areas {0, 3}
    void (*langMsgLoad)(int32_t file);
    void (*langMsgUnload)(int32_t file);
    void (*fontLoad)(int32_t font);                 // areas {0, 2}
    void (*fontLock)(int32_t font);
    int32_t (*loadIsDone)(uint32_t handle);
    int32_t (*loadAllIdle)();
    void (*frameTexSet)(uint32_t texture);
    void (*charFlagsSet)(int32_t font, uint32_t firstKey, uint32_t lastKey, uint32_t bits);
    void (*screensFontAliases)();
    void (*uvRectSet)(uint32_t texture, int32_t x, int32_t y, int32_t w, int32_t h);
    int32_t (*languageScreenStep)();
    void (*screensLoadMsg1)();
    void (*matchStateReset)();
    int32_t (*editDataCheckStep)();
    int32_t (*optFileStartupCheck)();
    // Starts the logo screens' first-use work behind the boot loading: the
    // load of their texture pack, which the boot's wait for its loads
    // includes, and their first draws once it is registered.
    void (*logoPrepare)();
    void (*logoSeqStart)();
    uint32_t (*logoSeqStep)();
    void (*logoSeqEnd)();
    void (*demoIndexReset)();
    int32_t (*streamIdle)(uint32_t cue);
    void (*movieSetup)();
    void (*moviePlay)();
    void (*titleStart)();
    int32_t (*titleStep)();
    int32_t (*titleResult)();
    void (*loadingEnd)(int32_t withCover);
    // The attract data load during the logo screens: fonts 28 and 27, the
    // name table, model textures and defaults, the kit's main set, scene
    // areas, venue, camera follow, prop set 12 and the match sound banks.
    void (*attractDataStart)();
    int32_t (*attractBanksStep)();                  // 0 once the match banks are loaded
    void (*screensStart)();                         // the kit's late start-up
};

extern SysStartupSteps  g_sysStartupSteps;
extern SysGfxHooks      g_sysGfxHooks;
extern SysFrameServices g_sysFrameServices;
extern SysModeServices  g_sysModeServices;

// Puts every stand-in back, sets the input family's table and clears the
// call trace.
void sysHooksReset();

// Call trace of the stand-ins: name, current heap area at the call (through
// g_sysStartupSteps.memGetCurrentArea) and the first argument.  A ring of the
// last SYS_TRACE_MAX calls; it never allocates.
enum { SYS_TRACE_MAX = 1024 };
struct SysTraceEntry {
    const char *name;
    int32_t     area;
    int64_t     arg;
};
void sysTrace(const char *name, int64_t arg = 0);
void sysTraceClear();
int32_t sysTraceCount();
const SysTraceEntry *sysTraceAt(int32_t i);   // 0 = oldest kept
