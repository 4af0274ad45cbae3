// Connects the shell's hook tables to the subsystems that exist.
//
// The shell reaches every other subsystem through the tables of
// qvlib/shell_hooks.h, whose entries start as recording stand-ins.  Each
// assignment below replaces one stand-in with the real function; where the
// shell's calling form differs from the subsystem's, a small adapter sits
// between them.  Entries not assigned here keep their stand-ins until their
// subsystem lands.
#include "prg/game/wiring.h"

#include "gd/gl.h"
#include "plat/audio.h"
#include "plat/input_sdl.h"
#include "plat/textraster_ft.h"
#include "plat/plat.h"
#include "prg/data/db_load.h"
#include "prg/data/save_ctrl.h"
#include "prg/front/front.h"
#include "prg/front/movie_ff.h"
#include "prg/match/frame_rate.h"
#include "prg/motion/motion.h"
#include "prg/savui/sav_screen.h"
#include "prg/ui/bake_text.h"
#include "prg/ui/help_bar.h"
#include "prg/ui/scr_loading.h"
#include "prg/ui/scr_start.h"
#include "prg/ui/task_task.h"
#include "prg/ui/txt_decode.h"
#include "prg/ui/txt_system.h"
#include "prg/ui/wgt_widget.h"
#include "prg/ui/ui_system.h"
#include "qvlib/afs.h"
#include "qvlib/chat.h"
#include "qvlib/dispmode.h"
#include "qvlib/framejob.h"
#include "qvlib/gfx.h"
#include "qvlib/gfx_movie.h"
#include "qvlib/heap.h"
#include "qvlib/lang_select.h"
#include "qvlib/loader.h"
#include "qvlib/modslot.h"
#include "qvlib/pad.h"
#include "qvlib/r3d.h"
#include "qvlib/shell_frame.h"
#include "qvlib/shell_hooks.h"
#include "qvlib/shell_modes.h"
#include "qvlib/snd.h"
#include "qvlib/tex.h"

// ---------------------------------------------------------------- adapters

// The shell's set-up record names the window, the instance and the flags;
// the device's record keeps the same window and flags.
static int32_t wireDeviceSetup(const SysDeviceConfig *cfg)
{
    DeviceConfig dc{};
    dc.window = cfg->window;
    dc.flags = cfg->flags;
    return gfxDeviceSetup(&dc);
}

// The device always starts at the display rate here; the video-mode code
// only chose between 60 and 50 Hz output modes of the console original.
// The model renderer reads the new device's capabilities once it exists.
static void wireDeviceStart(int32_t)
{
    if (gfxDeviceStart() != 0)
        return;
    gfxRenderCapsInit();
    gfxModelRendererInit();
}
static void wirePresentFrame(uint32_t) { gfxPresentFrame(); }
static int32_t wireScreenOverlay() { return gfxGetScreenOverlay() != 0.0f; }

// The sound driver with the game window, then the kit's file system, then
// the driver's stream handles over it.
static void wireSoundDriverStart(void *)
{
    sndDriverSetOutput(platAudioSdl());
    sndDriverStart();
    sysCriInit();
    sndUseGameFiles();
    sndAdxHandlesCreate();
}

// The kit's server and the sound driver's per-frame work run together, once
// a frame before the loader: stream reads finish here and sound timing
// advances with the frame counter, not with the audio thread.
static void wireCriExecServer()
{
    sysCriExecServer();
    sndDriverFrame();
}

static void sysResidentTableStartup()
{
    sysSlotsInit();
    sysModuleTableSet(g_moduleTable, MODULE_TABLE_ROWS);
}

static void wireModuleSlotDeactivate(int32_t module) { sysSlotDeactivate(sysModuleSlot(module)); }
static void wireSlotClear(int32_t slot) { sysSlotClear(slot); }
static int32_t wireLoadIsDone(uint32_t handle) { return fsLoadIsDone(handle); }
static int32_t wireStreamIdle(uint32_t cue) { return sndStreamIdle(cue); }
static int32_t wireBootBankStep() { return sndBankLoadStep(); }
// The frame-rate set of the match (and with it the motion time step) follows
// the system's 60/50 Hz mode chosen at start-up.
static void wireMotInitTimeScale() { mtFrameRateStart(sysGetFrameRateMode()); }

// --------------------------------------------------------------- the tables

static void wireHeap(SysStartupSteps &s)
{
    s.memStaticHeapInit = memStaticHeapInit;
    s.memAreaLayoutInit = memAreaLayoutInit;
    s.memAreaCount = memAreaCount;
    s.memSwitchArea = memSwitchArea;
    s.memGetCurrentArea = memGetCurrentArea;
}

static void wireContent(SysStartupSteps &s, SysFrameServices &f, SysModeServices &m)
{
    s.criFsStart = sysCriFsStart;
    s.criFsStop = sysCriFsStop;
    s.criShutdown = sysCriShutdown;
    s.fsArchivesInit = fsArchivesInit;
    s.residentTableStartup = sysResidentTableStartup;
    f.criExecServer = wireCriExecServer;
    f.loadService = sysLoadService;
    m.loadIsDone = wireLoadIsDone;
    m.loadAllIdle = fsLoadAllIdle;
    m.moduleActivate = sysModuleActivate;
    m.slotClear = wireSlotClear;
    m.moduleSlotDeactivate = wireModuleSlotDeactivate;
}

static void wireSound(SysStartupSteps &s, SysModeServices &m)
{
    s.soundDriverStart = wireSoundDriverStart;
    s.sndStartup = sndStartup;
    s.sndDriverStop = sndDriverStop;
    s.sndAdxShutdown = sndAdxShutdown;
    s.sndDriverRelease = sndDriverRelease;
    m.bootBankStart = sndBootBankLoad;
    m.bootBankStep = wireBootBankStep;
    m.bootBankFree = sndBootBankFree;
    m.streamIdle = wireStreamIdle;
}

static void wireGraphics(SysGfxHooks &g)
{
    gfxSetDeviceFactory(gdGlCreate, gdGlDestroy);
    gfxSetWindowOps(gdGlWindowOps());
    static GfxRenderCoreHooks core;
    core.texFlushUpdates = gfxTexFlushUpdates;
    core.frameSetup = gfxModelFrameSetup;
    g.lightsReset = gfxLightsReset;
    gfxSetRenderCoreHooks(&core);
    g.texRegistryInit = gfxTexRegistryInit;
    g.texRegistryShutdown = gfxTexRegistryShutdown;
    g.setWindowCursor = gfxSetWindowCursor;
    g.setRefreshRate = gfxSetRefreshRate;
    g.deviceSetup = wireDeviceSetup;
    g.settingsInit = gfxSettingsInit;
    g.deviceStart = wireDeviceStart;
    g.applyDefaultStates = gfxApplyDefaultStates;
    g.setFrameIntervalRequest = gfxSetFrameIntervalRequest;
    g.getFrameIntervalRequest = gfxGetFrameIntervalRequest;
    g.setFrameInterval = gfxSetFrameInterval;
    g.getFrameInterval = gfxGetFrameInterval;
    g.setFarClip = gfxSetFarClip;
    g.setFogRange = gfxSetFogRange;
    g.setViewportSize = gfxSetViewportSize;
    g.getNearClip = gfxGetNearClip;
    g.getFarClip = gfxGetFarClip;
    g.clearColorReset = gfxClearColorReset;
    g.fadeReset = gfxFadeReset;
    g.deviceEnd = gfxDeviceEnd;
    g.deviceShutdown = gfxDeviceShutdown;
    g.setRunning = gfxSetRunning;
    g.clearRunning = gfxClearRunning;
    g.isRunning = gfxIsRunning;
    g.deviceUsable = gfxDeviceUsable;
    g.getScreenOverlay = wireScreenOverlay;
    g.skipPresent = gfxSkipPresent;
    g.getElapsedTicks = gfxGetElapsedTicks;
    g.presentFrame = wirePresentFrame;
}

// The kit lays its texts out in the text language in force at start-up.
static void wireUiLanguageInit() { uiLanguageSet(sysLanguageGet(LANG_KIND_TEXT)); }

static void wireFrameJobs(SysStartupSteps &s, SysFrameServices &f)
{
    static FrameJobHooks jobs;
    jobs.gfxRenderBeginJob = gfxRenderBeginJob;
    jobs.gfxFadeStep = gfxFadeStep;
    jobs.gfxRenderEndJob = gfxRenderEndJob;
    jobs.gfxFramePhasesJob = gfxFramePhasesJob;
    jobs.gfxClearColorApply = gfxClearColorApply;
    jobs.uiUpdateRunAll = uiUpdateRunAll;
    jobs.uiDrawQueueFlush0 = uiDrawQueueFlush0;
    jobs.uiDrawQueueFlush1 = uiDrawQueueFlush1;
    jobs.uiDrawQueueFlush2 = uiDrawQueueFlush2;
    jobs.uiDrawQueueFlush3 = uiDrawQueueFlush3;
    s.uiSystemInit = uiSystemInit;
    s.uiScreensInit = uiScreensInit;
    f.uiTaskRunFrame = uiTaskRunFrame;

    // The 2D kit's own start-up steps: fonts, kerning and text escapes.
    static UiSystemHooks ui;
    uiTextSetSystemHooks(&ui);
    ui.languageInit = wireUiLanguageInit;
    ui.bakedTextInit = uiBakedTextInit;
    ui.frameKitInit = uiFrameKitInit;
    uiSystemSetHooks(&ui);
    sysFrameJobsSetHooks(&jobs);
    s.frameJobsInit = sysFrameJobsInit;
    f.frameJobsRun = sysFrameJobsRun;
}

static void wirePadSetButtonHook(SysPadButtonHook hook) { padSetButtonHook(hook); }

// Keyboards, controllers and the mouse over SDL; the chat entry and its
// overlay with text drawn by FreeType; the display modes.
static void wireInput(SysStartupSteps &s, SysFrameServices &f)
{
    platInputSdlInstall();
    platTextRasterFreeTypeInstall();
    s.padInit = padInit;
    s.padSetButtonHook = wirePadSetButtonHook;
    s.displayModesInit = sysDisplayModesInit;
    s.displayApply = sysDisplayApply;
    s.chatInit = sysChatInit;
    s.chatRelease = sysChatRelease;
    f.padService = padServiceAll;
    f.chatOverlayDraw = sysChatDraw;
    f.chatOverlayOn = sysChatOverlayIsOn;
    f.chatOverlayOff = sysChatOverlayOff;
    f.toggleFullScreen = sysToggleFullScreen;
    f.chatEntryToggle = sysChatEntryToggle;
    f.chatText = sysChatText;
    f.chatKeymapChanged = sysChatCodePage;
}

static void wireMovieInit() { gfxMovieInit(); }

static void wireScreensLoadMsg1() { uiScreensLoadMsg1(); }

// A start press on the title raises the loading screen's cover for mode
// select, which lowers it once its screen is ready.
static void wireLoadingEnd(int32_t withCover) { uiLoadingEnd(withCover); }
// The frame texture every framed widget draws with, chosen once the boot's
// texture pack is in.
static void wireFrameTexSet(uint32_t texture) { uiFrameTexSet(texture); }

// Languages, logos, the title, the opening movie and the attract cycle.
static void wireFirstScreens(SysStartupSteps &s, SysGfxHooks &g, SysModeServices &m)
{
    gfxMovieSetDecoder(frontMovieDecoder());
    g.movieInit = wireMovieInit;
    g.movieShutdown = gfxMovieShutdown;
    s.languageSet = sysLanguageSet;
    fsSetLanguageSource(sysLanguageFsSource());
    frontLanguageServicesInstall();
    m.langTexPackLoad = frontBootTexPackLoad;
    m.langMsgLoad = frontMsgLoad;
    m.langMsgUnload = frontMsgUnload;
    m.fontLoad = frontFontLoad;
    m.fontLock = frontFontLock;
    m.charFlagsSet = frontCharFlagsSet;
    m.uvRectSet = frontUvRectSet;
    m.frameTexSet = wireFrameTexSet;
    m.languageScreenStep = sysLanguageScreenStep;
    m.logoSeqStart = sysLogoSeqStart;
    m.logoSeqStep = sysLogoSeqStep;
    m.logoSeqEnd = sysLogoSeqEnd;
    m.demoIndexReset = sysDemoIndexReset;
    m.movieSetup = sysMovieSetup;
    m.moviePlay = sysMoviePlay;
    m.titleStart = sysTitleStart;
    m.titleStep = sysTitleStep;
    m.titleResult = sysTitleResult;
    // The screen kit: help bar, font aliases, its first texts and its
    // start once the attract data is in.
    s.helpBarStart = uiHelpBarInit;
    m.screensFontAliases = uiScreensFontAliases;
    m.screensLoadMsg1 = wireScreensLoadMsg1;
    m.screensStart = uiScreensStart;
    sysModeHandlerSet(SYS_MODE_ATTRACT_DEMOS, sysAttractDemos);
    m.loadingEnd = wireLoadingEnd;
    sysModeHandlerSet(SYS_MODE_SELECT, gameModeSelectStandin);
}

static void wireMotion(SysStartupSteps &s)
{
    s.motInitTimeScale = wireMotInitTimeScale;
    s.motPoseInit = motPoseInit;
}

void gameWireSubsystems()
{
    wireHeap(g_sysStartupSteps);
    wireContent(g_sysStartupSteps, g_sysFrameServices, g_sysModeServices);
    wireSound(g_sysStartupSteps, g_sysModeServices);
    wireGraphics(g_sysGfxHooks);
    wireFrameJobs(g_sysStartupSteps, g_sysFrameServices);
    wireInput(g_sysStartupSteps, g_sysFrameServices);
    wireMotion(g_sysStartupSteps);
    wireFirstScreens(g_sysStartupSteps, g_sysGfxHooks, g_sysModeServices);
    g_sysModeServices.editDataCheckStep = dbEditDataCheckStep;
    g_sysModeServices.optFileStartupCheck = optFileStartupCheck;
    savScreenOpsSet(savScreensOps());
}
