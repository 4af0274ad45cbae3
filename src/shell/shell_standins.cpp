// Stand-ins for every entry of the shell's hook tables (shell_hooks.h).
//
// Until a subsystem is wired in, its entries land here: each stand-in records
// its call in the trace and does the least that keeps the game going (loads
// finish at once, screens end at once, the null present paces frames at
// 60 Hz on the platform clock).  Delete an entry's stand-in once nothing
// needs it any more.
#include <cstdio>
#include <cstring>

#include "plat/plat.h"
#include "input/input_hooks.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_settings.h"

SysStartupSteps  g_sysStartupSteps;
SysGfxHooks      g_sysGfxHooks;
SysFrameServices g_sysFrameServices;
SysModeServices  g_sysModeServices;

// ---------------------------------------------------------------- trace

static SysTraceEntry s_trace[SYS_TRACE_MAX];
// s_traceNext is the slot the next entry goes into and s_traceCount the number of valid entries,
// which stops growing at SYS_TRACE_MAX. From then on each new entry overwrites the oldest one.
static int32_t s_traceNext, s_traceCount;

// Appends one entry to the ring and stamps it with the memory area in force at that moment. The
// area comes through the table, so a replaced memGetCurrentArea supplies it from then on.
void sysTrace(const char *name, int64_t arg)
{
    // The tables are zero until sysHooksReset has run, so a call traced earlier in static
    // initialisation finds a null entry here and is recorded with area 0.
    int32_t area = g_sysStartupSteps.memGetCurrentArea ? g_sysStartupSteps.memGetCurrentArea() : 0;
    s_trace[s_traceNext] = SysTraceEntry{name, area, arg};
    s_traceNext = (s_traceNext + 1) % SYS_TRACE_MAX;
    if (s_traceCount < SYS_TRACE_MAX)
        s_traceCount++;
}

// Only the two indices go back to 0. The old entries stay in the array, but sysTraceAt can't reach
// them because it checks against the count.
void sysTraceClear() { s_traceNext = s_traceCount = 0; }
int32_t sysTraceCount() { return s_traceCount; }

// Index 0 is the oldest entry still held and count - 1 the newest; anything else gives null. Once
// the ring is full, the same index names a later call after every new entry.
const SysTraceEntry *sysTraceAt(int32_t i)
{
    if (i < 0 || i >= s_traceCount)
        return nullptr;
    // The start of the valid run is s_traceNext - s_traceCount, which is negative once the ring
    // has wrapped; adding SYS_TRACE_MAX keeps the remainder in range. With s_traceNext 3 and a
    // full ring, index 0 gives slot 3, the one to be overwritten next and so the oldest. With 3
    // entries in all it gives slot 0.
    return &s_trace[(s_traceNext - s_traceCount + i + SYS_TRACE_MAX) % SYS_TRACE_MAX];
}

// Stand-ins carry the prefix si_ and record the real function's name.
// A stand-in that only records its call.
#define SYS_STANDIN(fn) \
    static void si_##fn() { sysTrace(#fn); }
// The same for a function with one argument, which is recorded widened to 64 bits. The type has to
// match the table entry exactly, or the function pointer will not convert when the table is
// filled.
#define SYS_STANDIN_ARG(fn, type) \
    static void si_##fn(type a) { sysTrace(#fn, int64_t(a)); }

// ------------------------------------------------------- start-up steps

static int32_t s_area = 1;

// Each of these lines defines a static function that sysHooksReset stores in a table. When an
// entry goes, remove its line here and its initialiser there together, since either one alone
// leaves an unused function or an undefined name.
SYS_STANDIN(memStaticHeapInit)
SYS_STANDIN(memAreaLayoutInit)
SYS_STANDIN(memAreaCount)
static void si_memSwitchArea(int32_t area)
{
    // Set before the trace call, so the entry for the switch already carries the new area rather
    // than the one being left.
    s_area = area;
    sysTrace("memSwitchArea", area);
}
// Must not trace: sysTrace calls this entry to stamp its record, so a trace call here would
// recurse without end.
static int32_t si_memGetCurrentArea() { return s_area; }
// Both arguments are packed into one number: kind 2 with index 5 is recorded as 205. The two can
// be told apart as long as the index stays within 0-99.
static void si_sysLanguageSet(int32_t kind, int32_t index) { sysTrace("sysLanguageSet", kind * 100 + index); }
SYS_STANDIN(motInitTimeScale)
SYS_STANDIN(mdlRegistryInit)
SYS_STANDIN(mdlRegistrySetType)
SYS_STANDIN(mdlStartup)
SYS_STANDIN(mdlShutdown)
SYS_STANDIN(DarQuit)
SYS_STANDIN(camResetCommittedViews)
SYS_STANDIN(camResetView)
SYS_STANDIN(mtCameraModeHandlerSet)
SYS_STANDIN(objReset)
SYS_STANDIN(mdlCreateActorModels)
SYS_STANDIN(motPoseInit)
SYS_STANDIN(mtTrailReset)
SYS_STANDIN(padInit)
static void si_padSetButtonHook(SysPadButtonHook hook) { sysTrace("padSetButtonHook", hook != nullptr); }
static const uint8_t *si_optPadConfig(int32_t) { return nullptr; }
SYS_STANDIN(sysFrameJobsInit)
SYS_STANDIN(sysResidentTableStartup)
static void si_sysSoundDriverStart(void *window) { sysTrace("sysSoundDriverStart", window != nullptr); }
SYS_STANDIN(sndStartup)
SYS_STANDIN(sndDriverStop)
SYS_STANDIN(sndAdxShutdown)
SYS_STANDIN(sndDriverRelease)
static int32_t si_sysCriFsStart(const char *)
{
    sysTrace("sysCriFsStart");
    return 1;
}
SYS_STANDIN(sysCriFsStop)
SYS_STANDIN(sysCriShutdown)
SYS_STANDIN(fsArchivesInit)
SYS_STANDIN(uiSystemInit)
SYS_STANDIN(uiScreensInit)
SYS_STANDIN(uiHelpBarStart)
SYS_STANDIN(uiEmblemSetCreate)
SYS_STANDIN(sysDisplayModesInit)

// Applies the stored display settings as far as the window goes: full screen
// only when the display lists a mode at all, otherwise 640 x 480 windowed.
static void si_sysDisplayApply(uint16_t, uint16_t, uint8_t, uint8_t fullScreen, uint8_t)
{
    // Records the setting that was asked for, not the outcome: the trace shows 1 even when no
    // display mode is listed and the window stays windowed.
    sysTrace("sysDisplayApply", fullScreen);
    PlatDisplayMode mode;
    // One array element is enough because only the returned count matters. The display is not
    // queried at all when full screen is off.
    platWindowSetFullScreen(fullScreen && platDisplayModes(&mode, 1) > 0);
}

static void si_sysChatInit(void *window)
{
    sysTrace("sysChatInit", window != nullptr);
    platTextInput(false);
}
SYS_STANDIN(sysChatRelease)
SYS_STANDIN(netWinsockStartup)
SYS_STANDIN(netWinsockShutdown)
SYS_STANDIN_ARG(netSetGamePort, uint32_t)
SYS_STANDIN(CoUninitialize)
SYS_STANDIN(timeEndPeriod)

// ------------------------------------------------------------- graphics

static bool s_gfxRunning;
// The interval and its request are stored only for their getters. Setting one does not change the
// other, and the limiter below reads neither, so frames are paced at one tick whatever is set
// here.
static uint32_t s_interval = 1, s_intervalRequest = 1;
static bool s_skipNext;
static uint32_t s_elapsedTicks = 1;
// A point on the tick grid rather than the exact time of the last present: it normally moves on by
// whole ticks, so the part of a tick left over counts towards the next frame.
static uint64_t s_lastPresentNs;
// False until the first present, while s_lastPresentNs holds no usable time.
static bool s_presented;

static void si_gfxSetWindowCursor(void *) { sysTrace("gfxSetWindowCursor"); }
SYS_STANDIN_ARG(gfxSetRefreshRate, uint32_t)
static int32_t si_gfxDeviceSetup(const SysDeviceConfig *cfg)
{
    // A null configuration is recorded as -1 in place of its flags.
    sysTrace("gfxDeviceSetup", cfg ? cfg->flags : -1);
    return 0;
}
SYS_STANDIN(gfxSettingsInit)
SYS_STANDIN_ARG(gfxDeviceStart, int32_t)
SYS_STANDIN(gfxApplyDefaultStates)
static void si_gfxSetFrameIntervalRequest(uint32_t n)
{
    s_intervalRequest = n;
    sysTrace("gfxSetFrameIntervalRequest", n);
}
static uint32_t si_gfxGetFrameIntervalRequest() { return s_intervalRequest; }
static void si_gfxSetFrameInterval(uint32_t n)
{
    s_interval = n;
    sysTrace("gfxSetFrameInterval", n);
}
static uint32_t si_gfxGetFrameInterval() { return s_interval; }
SYS_STANDIN(gfxTexRegistryInit)
SYS_STANDIN(gfxTexRegistryShutdown)
SYS_STANDIN(gfxLightsReset)
static void si_gfxSetFarClip(float f) { sysTrace("gfxSetFarClip", int64_t(f)); }
static void si_gfxSetFogRange(float n, float) { sysTrace("gfxSetFogRange", int64_t(n)); }
// The size is packed as width times 10000 plus height, so 640 x 480 is recorded as 6400480. The
// width is widened first so that the product is computed in 64 bits.
static void si_gfxSetViewportSize(int32_t w, int32_t h) { sysTrace("gfxSetViewportSize", int64_t(w) * 10000 + h); }
// The near and far clip getters answer with constants; gfxSetFarClip only traces its value and
// does not change what is read back.
static float si_gfxGetNearClip() { return 1.0f; }
static float si_gfxGetFarClip() { return 100000.0f; }
SYS_STANDIN(gfxClearColorReset)
SYS_STANDIN(gfxFadeReset)
SYS_STANDIN(gfxMovieInit)
SYS_STANDIN(gfxMovieShutdown)
SYS_STANDIN(gfxDeviceEnd)
SYS_STANDIN(gfxDeviceShutdown)
static void si_gfxSetRunning()
{
    s_gfxRunning = true;
    sysTrace("gfxSetRunning");
}
static void si_gfxClearRunning()
{
    s_gfxRunning = false;
    sysTrace("gfxClearRunning");
}
static int32_t si_gfxIsRunning() { return s_gfxRunning; }
static void si_gfxWindowExposed() { sysTrace("gfxWindowExposed"); }
static int32_t si_gfxDeviceUsable() { return 1; }
static int32_t si_gfxGetScreenOverlay() { return 0; }
static void si_gfxSkipPresent()
{
    s_skipNext = true;
    sysTrace("gfxSkipPresent");
}
static uint32_t si_gfxGetElapsedTicks() { return s_elapsedTicks; }

// The null device's present and frame limiter: waits for the next 1/60 s
// tick of the platform clock and counts the ticks the frame took.  A
// skipped frame neither waits nor presents.
static void si_gfxPresentFrame(uint32_t flags)
{
    // Integer division gives 16666666 ns, a fraction of a nanosecond under 1/60 s.
    const uint64_t tick = 1000000000u / 60;
    // The flag is copied and cleared at once, so one gfxSkipPresent call affects exactly one
    // present.
    bool skipped = s_skipNext;
    s_skipNext = false;
    sysTrace(skipped ? "gfxPresentSkipped" : "gfxPresentFrame", flags);
    // Leaves s_lastPresentNs and s_elapsedTicks alone, so the next frame that is presented also
    // counts the time the skipped one took.
    if (skipped)
        return;
    uint64_t now = platClockNs();
    // On the first present, or if the clock reads earlier than the stored time, the grid restarts
    // at now and the frame counts as one tick. Without this the unsigned subtraction below could
    // wrap to a huge tick count.
    if (!s_presented || now < s_lastPresentNs) {
        s_presented = true;
        s_lastPresentNs = now;
        s_elapsedTicks = 1;
        return;
    }
    uint64_t due = s_lastPresentNs + tick;
    if (now < due) {
        // Rounded up to whole milliseconds, so the sleep is not asked to end before the tick: 10.2
        // ms left becomes 11 ms.
        platSleepMs(uint32_t((due - now + 999999u) / 1000000u));
        // Read again because the sleep may last longer than requested, and that extra time has to
        // be counted.
        now = platClockNs();
    }
    // Whole ticks since the last grid point: 20 ms gives 1 and 40 ms gives 2.
    uint64_t ticks = (now - s_lastPresentNs) / tick;
    if (ticks < 1)
        ticks = 1;
    // Advancing by ticks instead of storing now avoids drift: after a 40 ms frame the grid moves
    // about 33.3 ms and the remaining 6.7 ms belongs to the next frame.
    s_lastPresentNs += ticks * tick;
    // After a normal count the remainder is less than a tick and nothing happens. If the sleep
    // ended early and ticks was raised from 0 to 1, the grid point lies ahead of now, the
    // subtraction wraps to a huge value and the grid restarts at now.
    if (now - s_lastPresentNs > tick)
        s_lastPresentNs = now;
    s_elapsedTicks = uint32_t(ticks > 0xffffffffu ? 0xffffffffu : ticks);
}
SYS_STANDIN_ARG(gfxFrameRenderStates, int32_t)

// -------------------------------------------------------- frame services

SYS_STANDIN(netPump)
SYS_STANDIN(sysCriExecServer)
SYS_STANDIN(padService)
SYS_STANDIN(uiTaskRunFrame)
SYS_STANDIN(sysFrameJobsRun)
SYS_STANDIN(sysChatOverlayDraw)
SYS_STANDIN(sysLoadService)
// No frame load without the match: nothing to count.
static void si_frameLoadNothing() {}
// Null stands for no match set-up. Like the other fixed answers in this group, it leaves no trace
// entry.
static uint8_t *si_matchSetup() { return nullptr; }
static int32_t si_rplIsShowRunning() { return 0; }
static uint8_t si_gameSettingsByte497() { return 0; }
static int32_t si_sysChatOverlayOn() { return 0; }
static int32_t si_netTransportActive() { return 0; }
SYS_STANDIN(sysChatOverlayOff)

static bool s_fullScreen;
static void si_sysToggleFullScreen()
{
    sysTrace("sysToggleFullScreen");
    s_fullScreen = !s_fullScreen;
    platWindowSetFullScreen(s_fullScreen);
}
SYS_STANDIN(sysChatEntryToggle)
static void si_sysChatText(const char *) { sysTrace("sysChatText"); }
SYS_STANDIN(sysChatCodePage)

// --------------------------------------------------------- mode services

static int32_t si_sysModuleActivate(int32_t m)
{
    sysTrace("sysModuleActivate", m);
    return 1;
}
SYS_STANDIN_ARG(sysSlotClear, int32_t)
SYS_STANDIN_ARG(sysSlotDeactivate, int32_t)
static int32_t si_sndBootBankStart()
{
    // The recorded name is sndBootBankLoad, unlike the function and its table field bootBankStart,
    // so look for that name in the trace.
    sysTrace("sndBootBankLoad");
    return 1;
}
static int32_t si_sndBankLoadStep()
{
    // The two bank steps answer 0, while the load polls fsLoadIsDone and fsLoadAllIdle answer 1. A
    // replacement has to follow the convention of its own entry.
    sysTrace("sndBankLoadStep");
    return 0;
}
SYS_STANDIN(sndBootBankFree)
static uint32_t si_uiTexPackLoad(int32_t resource)
{
    sysTrace("uiTexPackLoad", resource);
    return 1;
}
SYS_STANDIN_ARG(uiMsgLoadCur, int32_t)
SYS_STANDIN_ARG(uiMsgUnload, int32_t)
SYS_STANDIN_ARG(uiFontLoad, int32_t)
SYS_STANDIN_ARG(uiFontLock, int32_t)
static int32_t si_fsLoadIsDone(uint32_t) { return 1; }
static int32_t si_fsLoadAllIdle() { return 1; }
SYS_STANDIN_ARG(uiFrameTexSet, uint32_t)
static void si_uiCharFlagsSet(int32_t, uint32_t first, uint32_t, uint32_t) { sysTrace("uiCharFlagsSet", first); }
SYS_STANDIN(uiScreensFontAliases)
static void si_uiUvRectSet(uint32_t tex, int32_t, int32_t, int32_t, int32_t) { sysTrace("uiUvRectSet", tex); }
static int32_t si_sysLanguageScreenStep()
{
    sysTrace("sysLanguageScreenStep");
    return 1;
}
SYS_STANDIN(uiScreensLoadMsg1)
SYS_STANDIN(matchStateReset)
static int32_t si_dbEditDataCheckStep() { return 1; }
static int32_t si_optFileStartupCheck() { return 1; }
SYS_STANDIN(sysLogoPrepare)
SYS_STANDIN(sysLogoSeqStart)
static uint32_t si_sysLogoSeqStep()
{
    sysTrace("sysLogoSeqStep");
    return 1;
}
SYS_STANDIN(sysLogoSeqEnd)
SYS_STANDIN(sysDemoIndexReset)
static int32_t si_sndStreamIdle(uint32_t) { return 1; }
SYS_STANDIN(sysMovieSetup)
SYS_STANDIN(sysMoviePlay)
SYS_STANDIN(sysTitleStart)
static int32_t si_sysTitleStep()
{
    // The title ends on its first step, and the result read afterwards is 0.
    sysTrace("sysTitleStep");
    return 1;
}
static int32_t si_sysTitleResult() { return 0; }
SYS_STANDIN_ARG(uiLoadingEnd, int32_t)
SYS_STANDIN(sysAttractDataStart)
static int32_t si_sndMatchBanksStep() { return 0; }
SYS_STANDIN(uiScreensStart)

// ------------------------------------------------------- input family

// The input family reads the settings record's device entries and the
// frame services through its own table; these are the shell's real ones.
static void sh_inputDevicesGet(InputDeviceEntry *out)
{
    // Works on a full copy of the settings record and hands out only its device block, so out
    // needs room for SYS_INPUT_DEVICES entries. Changing that copy does not alter the settings;
    // changes go through mapSet, mapDefault, assignPort and registerDevice.
    SettingsFile s;
    sysSettingsGet(&s);
    std::memcpy(out, s.devices, sizeof s.devices);
}
// Looks the entry up at call time instead of storing its pointer, so a transport check installed
// later in g_sysFrameServices takes effect here without refilling the input table.
static int32_t sh_netTransportActive() { return g_sysFrameServices.netTransportActive(); }

static void inputHooksSet()
{
    g_inputShellHooks = InputShellHooks{
        .devicesGet = sh_inputDevicesGet,
        .guidForPort = sysInputDeviceGuidForPort,
        .portForGuid = sysInputDevicePortForGuid,
        .mapGet = sysInputDeviceMapGet,
        .mapSet = sysInputDeviceMapSet,
        .mapDefault = sysInputDeviceMapDefault,
        .assignPort = sysInputDeviceAssignPort,
        .registerDevice = sysInputDeviceRegister,
        .anyButtonCollect = sysAnyButtonLatchCollect,
        .playerName = sysSettingsPlayerName,
        .fontFace = sysSettingsFontFace,
        .netTransportActive = sh_netTransportActive,
    };
}

// ---------------------------------------------------------------- reset

void sysHooksReset()
{
    s_area = 1;
    s_gfxRunning = false;
    s_interval = s_intervalRequest = 1;
    s_skipNext = false;
    s_elapsedTicks = 1;
    s_lastPresentNs = 0;
    s_presented = false;
    s_fullScreen = false;

    // Assigns the whole table, which drops every replacement installed so far. The initialisers
    // must follow the order of the struct's fields, and a pointer field left out would be null
    // without a compile error, so add a line here with each new entry.
    g_sysStartupSteps = SysStartupSteps{
        .memStaticHeapInit = si_memStaticHeapInit,
        .memAreaLayoutInit = si_memAreaLayoutInit,
        .memAreaCount = si_memAreaCount,
        .memSwitchArea = si_memSwitchArea,
        .memGetCurrentArea = si_memGetCurrentArea,
        .languageSet = si_sysLanguageSet,
        .motInitTimeScale = si_motInitTimeScale,
        .mdlRegistryInit = si_mdlRegistryInit,
        .mdlRegistrySetTexType = si_mdlRegistrySetType,
        .mdlStartup = si_mdlStartup,
        .mdlShutdown = si_mdlShutdown,
        .darQuit = si_DarQuit,
        .camResetCommittedViews = si_camResetCommittedViews,
        .camResetView = si_camResetView,
        .camModeHandlerSet = si_mtCameraModeHandlerSet,
        .objReset = si_objReset,
        .mdlCreateActorModels = si_mdlCreateActorModels,
        .motPoseInit = si_motPoseInit,
        .mtTrailReset = si_mtTrailReset,
        .padInit = si_padInit,
        .padSetButtonHook = si_padSetButtonHook,
        .optPadConfig = si_optPadConfig,
        .frameJobsInit = si_sysFrameJobsInit,
        .residentTableStartup = si_sysResidentTableStartup,
        .soundDriverStart = si_sysSoundDriverStart,
        .sndStartup = si_sndStartup,
        .sndDriverStop = si_sndDriverStop,
        .sndAdxShutdown = si_sndAdxShutdown,
        .sndDriverRelease = si_sndDriverRelease,
        .criFsStart = si_sysCriFsStart,
        .criFsStop = si_sysCriFsStop,
        .criShutdown = si_sysCriShutdown,
        .fsArchivesInit = si_fsArchivesInit,
        .uiSystemInit = si_uiSystemInit,
        .uiScreensInit = si_uiScreensInit,
        .helpBarStart = si_uiHelpBarStart,
        .emblemSetCreate = si_uiEmblemSetCreate,
        .displayModesInit = si_sysDisplayModesInit,
        .displayApply = si_sysDisplayApply,
        .chatInit = si_sysChatInit,
        .chatRelease = si_sysChatRelease,
        .netWinsockStartup = si_netWinsockStartup,
        .netWinsockShutdown = si_netWinsockShutdown,
        .netSetGamePort = si_netSetGamePort,
        .comUninit = si_CoUninitialize,
        .timerPeriodEnd = si_timeEndPeriod,
    };
    g_sysGfxHooks = SysGfxHooks{
        .setWindowCursor = si_gfxSetWindowCursor,
        .setRefreshRate = si_gfxSetRefreshRate,
        .deviceSetup = si_gfxDeviceSetup,
        .settingsInit = si_gfxSettingsInit,
        .deviceStart = si_gfxDeviceStart,
        .applyDefaultStates = si_gfxApplyDefaultStates,
        .setFrameIntervalRequest = si_gfxSetFrameIntervalRequest,
        .getFrameIntervalRequest = si_gfxGetFrameIntervalRequest,
        .setFrameInterval = si_gfxSetFrameInterval,
        .getFrameInterval = si_gfxGetFrameInterval,
        .texRegistryInit = si_gfxTexRegistryInit,
        .texRegistryShutdown = si_gfxTexRegistryShutdown,
        .lightsReset = si_gfxLightsReset,
        .setFarClip = si_gfxSetFarClip,
        .setFogRange = si_gfxSetFogRange,
        .setViewportSize = si_gfxSetViewportSize,
        .getNearClip = si_gfxGetNearClip,
        .getFarClip = si_gfxGetFarClip,
        .clearColorReset = si_gfxClearColorReset,
        .fadeReset = si_gfxFadeReset,
        .movieInit = si_gfxMovieInit,
        .movieShutdown = si_gfxMovieShutdown,
        .deviceEnd = si_gfxDeviceEnd,
        .deviceShutdown = si_gfxDeviceShutdown,
        .setRunning = si_gfxSetRunning,
        .clearRunning = si_gfxClearRunning,
        .windowExposed = si_gfxWindowExposed,
        .isRunning = si_gfxIsRunning,
        .deviceUsable = si_gfxDeviceUsable,
        .getScreenOverlay = si_gfxGetScreenOverlay,
        .skipPresent = si_gfxSkipPresent,
        .getElapsedTicks = si_gfxGetElapsedTicks,
        .presentFrame = si_gfxPresentFrame,
        .frameRenderStates = si_gfxFrameRenderStates,
    };
    // Trace names can differ from field names: chatKeymapChanged is recorded as sysChatCodePage.
    // The three frameLoad entries share one empty function and record nothing.
    g_sysFrameServices = SysFrameServices{
        .netPump = si_netPump,
        .criExecServer = si_sysCriExecServer,
        .padService = si_padService,
        .uiTaskRunFrame = si_uiTaskRunFrame,
        .frameJobsRun = si_sysFrameJobsRun,
        .chatOverlayDraw = si_sysChatOverlayDraw,
        .loadService = si_sysLoadService,
        .matchSetup = si_matchSetup,
        .rplIsShowRunning = si_rplIsShowRunning,
        .gameSettingsByte497 = si_gameSettingsByte497,
        .chatOverlayOn = si_sysChatOverlayOn,
        .netTransportActive = si_netTransportActive,
        .chatOverlayOff = si_sysChatOverlayOff,
        .toggleFullScreen = si_sysToggleFullScreen,
        .chatEntryToggle = si_sysChatEntryToggle,
        .chatText = si_sysChatText,
        .chatKeymapChanged = si_sysChatCodePage,
        .frameLoadInit = si_frameLoadNothing,
        .frameLoadReset = si_frameLoadNothing,
        .frameLoadUpdate = si_frameLoadNothing,
    };
    // Here too the trace shows the function's name and not the field's: langMsgLoad appears as
    // uiMsgLoadCur, and loadingEnd as uiLoadingEnd.
    g_sysModeServices = SysModeServices{
        .moduleActivate = si_sysModuleActivate,
        .slotClear = si_sysSlotClear,
        .moduleSlotDeactivate = si_sysSlotDeactivate,
        .bootBankStart = si_sndBootBankStart,
        .bootBankStep = si_sndBankLoadStep,
        .bootBankFree = si_sndBootBankFree,
        .langTexPackLoad = si_uiTexPackLoad,
        .langMsgLoad = si_uiMsgLoadCur,
        .langMsgUnload = si_uiMsgUnload,
        .fontLoad = si_uiFontLoad,
        .fontLock = si_uiFontLock,
        .loadIsDone = si_fsLoadIsDone,
        .loadAllIdle = si_fsLoadAllIdle,
        .frameTexSet = si_uiFrameTexSet,
        .charFlagsSet = si_uiCharFlagsSet,
        .screensFontAliases = si_uiScreensFontAliases,
        .uvRectSet = si_uiUvRectSet,
        .languageScreenStep = si_sysLanguageScreenStep,
        .screensLoadMsg1 = si_uiScreensLoadMsg1,
        .matchStateReset = si_matchStateReset,
        .editDataCheckStep = si_dbEditDataCheckStep,
        .optFileStartupCheck = si_optFileStartupCheck,
        .logoPrepare = si_sysLogoPrepare,
        .logoSeqStart = si_sysLogoSeqStart,
        .logoSeqStep = si_sysLogoSeqStep,
        .logoSeqEnd = si_sysLogoSeqEnd,
        .demoIndexReset = si_sysDemoIndexReset,
        .streamIdle = si_sndStreamIdle,
        .movieSetup = si_sysMovieSetup,
        .moviePlay = si_sysMoviePlay,
        .titleStart = si_sysTitleStart,
        .titleStep = si_sysTitleStep,
        .titleResult = si_sysTitleResult,
        .loadingEnd = si_uiLoadingEnd,
        .attractDataStart = si_sysAttractDataStart,
        .attractBanksStep = si_sndMatchBanksStep,
        .screensStart = si_uiScreensStart,
    };
    inputHooksSet();
    // Comes last, so the trace starts empty with the fresh tables in place.
    sysTraceClear();
}

// The tables hold their stand-ins from the first instant, before main().
static const bool s_hooksReady = (sysHooksReset(), true);
