// Connects the shell's hook tables to the subsystems that exist.
//
// The shell reaches every other subsystem through the tables of
// shell/shell_hooks.h, whose entries start as recording stand-ins.  Each
// assignment below replaces one stand-in with the real function; where the
// shell's calling form differs from the subsystem's, a small adapter sits
// between them.  Entries not assigned here keep their stand-ins until their
// subsystem lands.
#include "prg/game/wiring.h"
#include "prg/career/career_work.h"
#include "prg/frontend/fe_comp_settings.h"
#include "prg/net/net_match_layer.h"
#include "prg/net/net_transport.h"
#include "prg/game/demo_shows.h"
#include "prg/game/show_scene.h"
#include "prg/game/match_ball.h"
#include "prg/game/match_present.h"
#include "prg/game/camera_present.h"
#include "prg/game/debug_menu.h"
#include "prg/game/frame_meter.h"
#include "prg/entrance/entrance.h"

#include "gd/gl.h"
#include "plat/audio.h"
#include "plat/input_sdl.h"
#include "plat/textraster_ft.h"
#include "plat/plat.h"
#include "plat/plat_sdl.h"
#include "prg/ai/ai.h"
#include "prg/commentary/commentary.h"
#include "prg/keeper/keeper.h"
#include "prg/scenes/phases.h"
#include "prg/scenes/props/props.h"
#include "prg/training/training_play.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/highlight_show.h"
#include "prg/commentary/cmt_play.h"
#include "prg/commentary/cmt_tables.h"
#include "prg/match/present/look_at.h"
#include "prg/match/people/looks.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/match_small.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/trail.h"
#include "prg/data/db_load.h"
#include "prg/data/gamedb.h"
#include "prg/match_db/db_bridge.h"
#include "prg/data/option_data.h"
#include "prg/data/save_ctrl.h"
#include "prg/camera/show.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_draw.h"
#include "prg/frontend/fe_extras_screens.h"
#include "prg/frontend/fe_grid.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_kits.h"
#include "prg/frontend/fe_settings.h"
#include "prg/frontend/fe_main_menu.h"
#include "prg/frontend/fe_net_screens.h"
#include "prg/frontend/fe_ratings.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_options.h"
#include "prg/frontend/fe_opt_controls.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_training.h"
#include "prg/frontend/front.h"
#include "prg/frontend/movie_ff.h"
#include "prg/match/act/act.h"
#include "prg/match/core/actors.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_gfx.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/match/services/svc_sound.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_overlays.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_emblem_page.h"
#include "prg/matchflow/mf_hud_load.h"
#include "prg/matchflow/mf_screens.h"
#include "prg/matchflow/mf_menu_res.h"
#include "prg/matchflow/mf_screens.h"
#include "prg/matchflow/mf_teamplan_cmd.h"
#include "prg/matchflow/mf_team_change.h"
#include "prg/model/mdl_draw.h"
#include "prg/model/mdl_load.h"
#include "prg/game/prematch.h"
#include "prg/model/mdl_work.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/match/core/frame_rate.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/pose.h"
#include "prg/savui/sav_screen.h"
#include "prg/scene/scene.h"
#include "prg/venue/venue.h"
#include "prg/sound/sound.h"
#include "prg/teamplan/teamplan.h"
#include "prg/teamplan/screen/tp_session.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/team/emb_set.h"
#include "prg/ui/team/emb_source_db.h"
#include "prg/ui/team/flag_bank.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/team/kit_kit.h"
#include "prg/ui/team/kit_scene_db.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_decode.h"
#include "prg/ui/text/txt_system.h"
#include "prg/ui/widget/wgt_widget.h"
#include "prg/ui/core/ui_system.h"
#include "fs/afs.h"
#include "input/chat.h"
#include "shell/dispmode.h"
#include "core/framejob.h"
#include "gfx/gfx.h"
#include "gfx/gfx_movie.h"
#include "core/heap.h"
#include "shell/lang_select.h"
#include "fs/loader.h"
#include "core/modslot.h"
#include "input/pad.h"
#include "gfx/r3d.h"
#include "shell/shell_frame.h"
#include "shell/shell_hooks.h"
#include "shell/shell_modes.h"
#include "shell/shell_movie.h"
#include "snd/snd.h"
#include "gfx/tex.h"
#include "input/pad.h"
#include "prg/net/net_lan.h"

#include <cstdio>
#include <cstdlib>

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
static void wirePresentFrame(uint32_t)
{
    gfxPresentFrame();
    gameFrameMeterPresented();
}
static int32_t wireScreenOverlay() { return gfxGetScreenOverlay() != 0.0f; }

// The sound driver with the game window, then the kit's file system, then
// the driver's stream handles over it.  The output is the one chosen at
// wiring time (SDL's), so a test may put another in its place.
static void wireSoundDriverStart(void *)
{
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
    sndDriverSetOutput(platAudioSdl());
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
    platSdlSetWindowSetupHook(gdGlWindowSetup);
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
    g.frameRenderStates = gfxFrameRenderStates;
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
    g.windowExposed = gfxWindowExposed;
    g.isRunning = gfxIsRunning;
    g.deviceUsable = gfxDeviceUsable;
    g.getScreenOverlay = wireScreenOverlay;
    g.skipPresent = gfxSkipPresent;
    g.getElapsedTicks = gfxGetElapsedTicks;
    g.presentFrame = wirePresentFrame;
}

// The kit lays its texts out in the text language in force at start-up.
static void wireUiLanguageInit() { uiLanguageSet(sysLanguageGet(LANG_KIND_TEXT)); }

// The screen fades go through the loading screen while it runs: a fade in
// lowers its cover, a fade out waits for it to cover.
static int32_t wireLoadingEndNoCover(uint8_t step) { return uiLoadingEndNoCover(step); }
static int32_t wireLoadingTaskState()
{
    const UiLoadingWork *w = uiLoadingWork();
    return w ? w->state : 0;
}

// The ball trail's jobs run while the model layer updates and draws; the
// head look-at runs after the actors' bones are posed.
static void wireTrailUpdateJob()
{
    if (mdlUpdateEnabled())
        trailUpdateJob();
}
static void wireTrailDrawJob()
{
    if (mdlDrawEnabled())
        trailDrawJob();
}
static void wireActorBoneJob()
{
    mdlActorBoneJob();
    if (mdlUpdateEnabled())
        mtLookAtFrame();
}

static void wireFrameJobs(SysStartupSteps &s, SysFrameServices &f)
{
    static FrameJobHooks jobs;
    jobs.gfxRenderBeginJob = gfxRenderBeginJob;
    jobs.gfxFadeStep = gfxFadeStep;
    jobs.gfxRenderEndJob = gfxRenderEndJob;
    jobs.gfxFramePhasesJob = gfxFramePhasesJob;
    jobs.gfxClearColorApply = gfxClearColorApply;
    // Models and scene objects: their passes draw nothing until a mode
    // switches the layers on and puts objects in them.
    jobs.objFrameJob = objFrameJob;
    jobs.objDrawPass1 = objDrawPass1;
    jobs.objDrawPass2 = objDrawPass2;
    jobs.objDrawPass3 = objDrawPass3;
    jobs.mdlBallModelJob = gameBallModelJob;
    jobs.mdlMatchModelPrepJob = mdlMatchModelPrepJob;
    jobs.mdlProjectJob = mdlProjectJob;
    jobs.mdlListUpdateJob = mdlListUpdateJob;
    jobs.mdlDrawPass0Job = mdlDrawPass0Job;
    jobs.mdlActorBoneJob = wireActorBoneJob;
    jobs.mtTrailUpdateJob = wireTrailUpdateJob;
    jobs.mtTrailDrawJob = wireTrailDrawJob;
    s.mtTrailReset = trailInit;
    jobs.mdlActorHeightJob = mdlActorHeightJob;
    jobs.mdlEffectsJob = mdlEffectsJob;
    jobs.mdlDrawPass12Job = mdlDrawPass12Job;
    jobs.uiUpdateRunAll = uiUpdateRunAll;
    jobs.uiDrawQueueFlush0 = uiDrawQueueFlush0;
    jobs.uiDrawQueueFlush1 = uiDrawQueueFlush1;
    jobs.uiDrawQueueFlush2 = uiDrawQueueFlush2;
    jobs.uiDrawQueueFlush3 = uiDrawQueueFlush3;
    s.uiSystemInit = uiSystemInit;
    s.uiScreensInit = uiScreensInit;
    f.uiTaskRunFrame = uiTaskRunFrame;
    // The frame pacing's load value (its counters are the match's).
    f.frameLoadInit = frameLoadInit;
    f.frameLoadReset = frameLoadReset;
    f.frameLoadUpdate = frameLoadUpdate;

    // The 2D kit's own start-up steps: fonts, kerning and text escapes.
    static UiSystemHooks ui;
    uiTextSetSystemHooks(&ui);
    ui.languageInit = wireUiLanguageInit;
    ui.bakedTextInit = uiBakedTextInit;
    ui.frameKitInit = uiFrameKitInit;
    ui.flagTexturesRelease = uiFlagTexturesRelease;
    ui.loadingEndNoCover = wireLoadingEndNoCover;
    ui.loadingTaskState = wireLoadingTaskState;
    uiSystemSetHooks(&ui);
    gameCameraWire(s, jobs);
    sysFrameJobsSetHooks(&jobs);
    s.frameJobsInit = sysFrameJobsInit;
    f.frameJobsRun = sysFrameJobsRun;
}

static void wirePadSetButtonHook(SysPadButtonHook hook) { padSetButtonHook(hook); }

// The controller's button configuration of the game options; none until the
// option data is built or loaded (the hook then adds no held bits).
static const uint8_t *wireOptPadConfig(int32_t controller) { return optPadConfig(controller); }

// Keyboards, controllers and the mouse over SDL; the chat entry and its
// overlay with text drawn by FreeType; the display modes.
// After the frame's jobs: the chat, the debug menu, then the frame meter
// over everything.
static void wireOverlaysDraw()
{
    sysChatDraw();
    gameDebugMenuDraw();
    gameFrameMeterDraw();
}
static void wireInput(SysStartupSteps &s, SysFrameServices &f)
{
    platInputSdlInstall();
    platTextRasterFreeTypeInstall();
    s.padInit = padInit;
    s.padSetButtonHook = wirePadSetButtonHook;
    s.optPadConfig = wireOptPadConfig;
    // The button pictures of message texts read the same configurations.
    uiEscSetPadConfigReader(wireOptPadConfig);
    s.displayModesInit = sysDisplayModesInit;
    s.displayApply = sysDisplayApply;
    s.chatInit = sysChatInit;
    s.chatRelease = sysChatRelease;
    f.padService = padServiceAll;
    f.chatOverlayDraw = wireOverlaysDraw;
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

// The front end's team ratings in the forms the match flow and the
// commentary call them.
static void wireTeamRatings(int8_t out[5], int32_t side) { feTeamRatingsMatch(out, side); }
// The line-up scene the commentary speaks over is the entrance ceremony:
// its shot kind is the current cut's code.
static int32_t wireSceneShotKind(void) { return scnCurrentCode(); }
static void wireBallKind(int32_t ball) { mflSetBallKind(uint8_t(ball >= 0 && ball < MFL_BALL_KINDS ? ball : 0)); }
// The pre-match menu's team plan; the line-up scene's players follow it.
static int32_t wireVsTeamPlan() { return feVsTeamPlan(scnApplyLineups); }
// The option sub-screens' save of a changed option file.
static int32_t wireOptionSave() { return feOptionSaveStep(0); }

// The front end as mode 4, its main menu on the stand-in until its screens
// exist and its match preparation with the match engine's set-up around
// it; the light set and the models' release of the menu's scene lights.
// The screen services' save step reaches the mode's menu resource steps
// through their hook.  The set-up screens select the match ball through the
// match flow, and the extras list runs its trophy room, save step, credits
// and music player, and the main menu its two network flows; their other
// hooks keep their stand-ins (the career, training, network and line-up
// scene calls).  The match flow and the commentary
// read the front end's ratings; every player model wears the kit records
// the kit choice builds.
static int32_t wireShowKind() { return rplShowCompetitionCopy(); }
// The host mirrors each phrase request to its peers, unreliably.  The
// commentary names every peer -1; the transport routes to all of them only
// by its own id for them, and would look -1 up as one peer and find none.
static void wireCmtNetSend(int32_t to, int32_t flags, const void *payload, int32_t length)
{
    netSend(to == -1 ? int32_t(NET_ALL_PEERS) : to, uint32_t(flags), payload, length);
}

// The competition work record answers the front end's questions about the
// running competition: its kind, option bit 12, the career's start choice
// and its flow section, all zero outside a competition.
static uint8_t *wireCareerWorkBytes() { return reinterpret_cast<uint8_t *>(carGetWork()); }
static int32_t wireCareerKind() { return carGetCompetitionKind(); }
static int32_t wireCareerStartChoice() { return carGetStartChoice(); }
static int32_t wireCareerKits() { return int32_t(carGetOptionBit12()); }

static int32_t wireCareerSettings() { return feCareerSettingsPanel(0); }

static void wireCareerWork()
{
    g_feSetupHooks.leagueSettingsPanel = feLeagueSettingsPanel;
    g_feSetupHooks.cupSettingsPanel = feCupSettingsPanel;
    g_feSetupHooks.careerSettingsPanel = wireCareerSettings;
    g_feSetupHooks.competitionSetupReset = feCompetitionSetupReset;
    g_feModeHooks.careerWork = wireCareerWorkBytes;
    g_feModeHooks.careerFlow = carGetFlowSection;
    g_feSetupHooks.careerCompetitionKind = wireCareerKind;
    g_feSetupHooks.careerStartChoice = wireCareerStartChoice;
    g_feSetupHooks.careerOptionBit12 = wireCareerKits;
    g_feSetupHooks.competitionBit10Clear = carClearOptionBit10;
}

static void wireFrontEnd()
{
    feModeHooksReset();
    feSetupHooksReset();
    FeModeHooks &h = g_feModeHooks;
    h.mainMenu = feMainMenu;
    h.prepareMatch = gameMatchPrepare;
    h.venueApplySettings = scnVenueApplySettings;
    g_feSetupHooks.setBallKind = wireBallKind;
    g_feSetupHooks.vsTeamPlan = wireVsTeamPlan;
    g_feSetupHooks.vsSoundOptionsHost = feSoundOptionsHost;
    g_feSetupHooks.vsControllerSettingsHost = feControllerSettingsHost;
    g_feSetupHooks.vsControllerSetupHost = feControllerSetupHost;
    g_feSetupHooks.extrasTrophyRoom = feTrophyRoom;
    g_feSetupHooks.extrasSaveStep = feExtrasSaveStep;
    g_feSetupHooks.extrasCredits = feStaffCredits;
    g_feSetupHooks.extrasMusicPlayer = feMusicPlayer;
    g_feSetupHooks.menuNetworkFlowA = feMenuNetworkFlowA;
    g_feSetupHooks.menuNetworkFlowB = feMenuNetworkFlowB;
    wireCareerWork();
    h.optionSaveStep = wireOptionSave;
    mflOptionScreenOf = feOptionScreenStep;
    mflPlayerScreensOf = feControllerSetupHost;
    mflPlayerScreenFlagOf = fePlayerScreenFlagSet;
    g_sysStartupSteps.emblemSetCreate = feEmblemSetCreate;
    mflTeamRatingsOf = wireTeamRatings;
    mflPrepareMatchOf = fePrepareMatch;
    mflPrepareMatchAgainOf = fePrepareMatchAgain;
    mflConditionsRollOf = feRollRandomConditions;
    mflRestartResourcesLoadOf = feRestartResourcesLoad;
    mflShootoutKitsLoadOf = feShootoutKitsLoad;
    mflTeamChangeHooks.bonusTeamOpen = feIsBonusTeamOpen;
    mflUnlockOwnedOf = feIsUnlocked;
    // The competition flows' draw, the training flow's settings list and
    // the conditions of its entries.
    g_feSetupHooks.drawPanel = feDrawPanel;
    g_feSetupHooks.careerInitTeamRecord = feCareerInitTeamRecord;
    g_feSetupHooks.careerTeamOfRecord = feCareerTeamOfRecord;
    g_feSetupHooks.trainingSettingsPanel = feTrainingSettingsPanel;
    g_feSetupHooks.trainingConditions = feTrainingConditions;
    mflTeamChangeHooks.defaultKits = feDefaultKits;
    static CmtServices commentary = cmtServicesPending;
    commentary.netIsActive = netIsActive;
    commentary.netIsHost = netIsHost;
    commentary.netSend = wireCmtNetSend;
    commentary.teamRatings = wireTeamRatings;
    commentary.loadingScreenPoll = uiLoadingPoll;
    commentary.sceneShotKind = wireSceneShotKind;
    commentary.showCompetitionKind = wireShowKind;
    commentary.competitionKind = wireCareerKind;
    commentary.showRunning = rplIsShowRunning;
    commentary.showFlagTest = rplShowFlagTest;
    cmtSetServices(&commentary);
    mdlSetKitSource(feKitModelColours);
    sysModeHandlerSet(SYS_MODE_SELECT, feModeMain);
    sysModeHandlerSet(SYS_MODE_PRE_MATCH, scnPreMatch);
    sysModeHandlerSet(SYS_MODE_ENTRANCE, scnEntrance);
    // Listed stand-ins: the modes still to come send the player back to the
    // main menu with its "not yet" window, never to a fatal stop.
    for (int32_t mode : {SYS_MODE_EDIT, SYS_MODE_CAREER, SYS_MODE_TRAINING})
        sysModeHandlerSet(mode, feMenuNotYetMode);
    g_feServiceHooks.menuResourceStep = feMenuResourceStep;
    g_sysLanguageServices.textReloadStart = feTextReloadStart;
    g_sysLanguageServices.textReloadStep = feTextReloadStep;
}

// Languages, logos, the title, the opening movie and the attract cycle.
static void wireFirstScreens(SysStartupSteps &s, SysGfxHooks &g, SysModeServices &m)
{
    gfxMovieSetDecoder(frontMovieDecoder());
    g.movieInit = wireMovieInit;
    g.movieShutdown = gfxMovieShutdown;
    s.languageSet = sysLanguageSet;
    fsSetLanguageSource(sysLanguageFsSource());
    frontLanguageServicesInstall();
    SysLanguageServices &ls = g_sysLanguageServices;
    ls.screensLoadMsg1 = wireScreensLoadMsg1;
    ls.layoutsRebind = uiLayoutRebindAll;
    ls.archiveLoad = fsLanguageArchiveLoad;
    ls.archivePoll = fsLanguageArchivePoll;
    m.langTexPackLoad = frontBootTexPackLoad;
    m.langMsgLoad = frontMsgLoad;
    m.langMsgUnload = frontMsgUnload;
    m.fontLoad = frontFontLoad;
    m.fontLock = frontFontLock;
    m.charFlagsSet = frontCharFlagsSet;
    m.uvRectSet = frontUvRectSet;
    m.frameTexSet = wireFrameTexSet;
    m.languageScreenStep = sysLanguageScreenStep;
    m.logoPrepare = sysLogoPrepare;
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
    g_frontHooks.demoEntrance = gameDemoEntrance;
    g_frontHooks.demoReplay = gameDemoReplay;
    g_frontHooks.demoMatch = gameDemoMatch;
    gameDemoServicesInstall();
    gameShowInstall();
    g_sysFrameServices.rplIsShowRunning = rplIsShowRunning;
    m.loadingEnd = wireLoadingEnd;
    wireFrontEnd();
}

static void wireMotPoseInit()
{
    motPoseInit();
    mtLookAtInit();
}

static void wireMotion(SysStartupSteps &s)
{
    s.motInitTimeScale = wireMotInitTimeScale;
    s.motPoseInit = wireMotPoseInit;
}

// ------------------------------------------------------ models and scene

// The model registry's release reports the images still referenced at the
// end: a leak of the model layer, harmless at exit but worth a line.
static void wireDarQuit()
{
    if (uint32_t leaked = DarQuit())
        std::fprintf(stderr, "models: %u model images still referenced at exit\n", unsigned(leaked));
}

// The actor records (each actor's own motion instance, no controller)
// before their models, which link to the instances.
static void wireActorModels()
{
    motActorsCreate();
    mdlCreateActorModels();
}

static void wireModels(SysStartupSteps &s)
{
    s.mdlRegistryInit = mdlRegistryInit;
    s.mdlStartup = mdlStartup;
    s.objReset = objReset;
    s.mdlCreateActorModels = wireActorModels;
    s.mdlShutdown = mdlShutdown;
    s.darQuit = wireDarQuit;
}

// The attract data load behind the logo screens: the match's fonts, the
// name table, the model textures and defaults, the screen kit's main set,
// the scene objects' heap areas, the match sound banks and the phrase table
// of the speech language, and the match camera's clip table made empty
// and its own (the match's load fills it).  The venue's common data arrives
// with the model defaults; the prop set waits for the physics props.
enum { FONT_MATCH_A = 28, FONT_MATCH_B = 27, NAME_TABLE_KIND = 2 };
static bool s_modelDefaultsAsked;

static void wireAttractDataStart()
{
    int32_t area = memGetCurrentArea();
    uiFontLoadCur(FONT_MATCH_A);
    uiFontLoadCur(FONT_MATCH_B);
    dbNameTableLoad(NAME_TABLE_KIND);
    memSwitchArea(2);
    mdlLoadCommonTextures();
    memSwitchArea(1);
    s_modelDefaultsAsked = mdlLoadDefaults() != 0;
    uiScreensLoadSet();
    objSetResourceHeapArea(5);
    objSetPoolHeapArea(1);
    camMatchResetClipTable();
    sndMatchBanksLoad();
    cmtTableRequest(sysLanguageGet(LANG_KIND_SPEECH));
    if (area != 1)
        memSwitchArea(area);
}

// 0 once the match banks and the model defaults are in; a model load the
// loader could not take yet is asked again.
static int32_t wireAttractBanksStep()
{
    if (!s_modelDefaultsAsked)
        s_modelDefaultsAsked = mdlLoadDefaults() != 0;
    if (!s_modelDefaultsAsked || !mdlLoadDefaultsDone() || !cmtTableLoadIsDone())
        return 1;
    return sndBankLoadStep();
}

static void wireAttractData(SysModeServices &m)
{
    m.attractDataStart = wireAttractDataStart;
    m.attractBanksStep = wireAttractBanksStep;
}

// ------------------------------------------------------- team graphics

// What the kit records read of the fixture, the game settings and the
// database: the match type, the side's team and kit byte, the number and
// name colours of a kit, the bib switch.
static int wireKitGameMode() { return int(gameSettings.matchType); }
static int wireKitSideTeam(int side) { return matchSetup.teamId[side & 1]; }
static int wireKitSideByte(int side) { return gameSettings.kitChoice[side & 1]; }
static const uint8_t *wireKitColours(int team, int variant, int kind)
{
    return reinterpret_cast<const uint8_t *>(dbTeamKitColours(team, variant, kind));
}

// Emblems, kits and flags read the database: their start-ups run once, as
// soon as the database is bound (the edit-data check of mode 2 binds it).
static void teamGfxStartup()
{
    static bool started;
    if (started)
        return;
    started = true;
    uiTeamGfxUseDatabase();
    uiKitSceneUseDatabase();
    UiKitMatchSource kits{};
    kits.gameMode = wireKitGameMode;
    kits.sideTeam = wireKitSideTeam;
    kits.sideKitByte = wireKitSideByte;
    kits.bibKitsActive = dbBibKitsActive;
    kits.teamKitColours = wireKitColours;
    uiKitSetMatchSource(&kits);
    int nations = 0;
    const TeamNameRow *rows = dbTeamNameTable(&nations);
    uiFlagBanksStartup(rows, nations < 282 ? nations : 282);
    // After the flag banks: it widens their composed-flag cache.
    uiEmblemSystemInit();
}

static int32_t wireEditDataCheckStep()
{
    if (!dbEditDataCheckStep())
        return 0;
    teamGfxStartup();
    return 1;
}

// --------------------------------------------------------------- sound

// Byte 5 of the sound options keeps the speech language the options chose.
enum { SOUND_OPTION_SPEECH = 5 };
static void wireSoundOptionSpeech(int32_t language)
{
    if (uint8_t *o = optSoundOptions())
        o[SOUND_OPTION_SPEECH] = uint8_t(language);
}

// The title's flag banks, 2 then 1, in the current area unless loaded.
static void wireTitleFlagBanksLoad()
{
    uiFlagBankLoadCur(2);
    uiFlagBankLoadCur(1);
}

// The first screens' cues, the title music and the language screen's
// voice, stream handles and voice mix.
static void wireFrontSound(FrontHooks &fh, SysLanguageServices &ls)
{
    fh.sePlay = sndPlay;
    fh.channel1Busy = sndChannel1Busy;
    fh.titleMusicStart = sndTitleMusicStart;
    fh.titleMusicStop = sndTitleMusicStop;
    fh.titleFlagBanksLoad = wireTitleFlagBanksLoad;
    ls.sePlay = sndPlay;
    ls.voiceStop = sndStop;
    ls.voicePlay = sndPlay;
    ls.streamIdle = sndStreamIdle;
    ls.adxHandlesDestroy = sndAdxHandlesDestroy;
    ls.adxHandlesCreate = sndAdxHandlesCreate;
    ls.voiceMixSet = sndSetVoiceMix;
    ls.soundOptionSet = wireSoundOptionSpeech;
}

// -------------------------------------------------------- match services

static void wireEndValue(uint32_t value) { sndEndPlay(int32_t(value)); }

static int32_t wireVenueLight(MtVenueLight *out)
{
    const ScnLight *l = objVenueLight();
    if (!l || !out)
        return 0;
    for (int i = 0; i < 3; i++) {
        out->clearRgb[i] = l->clear[i];
        out->fogColor[i] = l->fogColour[i];
    }
    out->fogValue = l->fogValue;
    out->fogStart = l->fogStart;
    out->fogEnd = l->fogEnd;
    return 1;
}

// The venue's clear colour and the primitive fog, in the renderer's forms.
static void wireClearColorSet(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) { gfxClearColorSet(b0, b1, b2, b3); }
static void wireFogSetMode(int32_t value) { primFogSetMode(uint32_t(value)); }
static void wireFogSetRange(uint16_t start, uint16_t end) { primFogSetRange(start, end); }

// The actor's model flags the match reads: out of play, and culled.
static int32_t wireActorOutOfPlay(const PlayerObject *p)
{
    const ModelObject *m = mdlActorModel(p);
    return m ? m->outOfPlay : 0;
}
static int32_t wireActorCulled(const PlayerObject *p)
{
    const ModelObject *m = mdlActorModel(p);
    return m ? m->culled : 0;
}

static void wireActorCullClear(const PlayerObject *p)
{
    ModelObject *m = mdlActorModel(p);
    if (m)
        m->culled = 0;
}

static int32_t wireActorFullModel(const PlayerObject *p)
{
    const ModelObject *m = mdlActorModel(p);
    return m && m->modelType == MDL_TYPE_SKINNED;
}

// The actors' model objects as the match's looks and look-at see them.
static ModelObject *wireActorModel(int32_t actor)
{
    return actor >= 0 && actor < MOT_ACTOR_COUNT ? mdlActorModel(&motPlayers[actor]) : nullptr;
}
static void wireModelKindSet(int32_t actor, uint8_t kind, int32_t wantSetup)
{
    if (ModelObject *m = wireActorModel(actor)) {
        m->kind = kind;
        if (wantSetup && m->state == MDL_STATE_NONE)
            m->state = MDL_STATE_WANTED;
    }
}
static uint8_t wireModelKindGet(int32_t actor)
{
    const ModelObject *m = wireActorModel(actor);
    return m ? m->kind : 0;
}
static int32_t wireModelStateGet(int32_t actor)
{
    const ModelObject *m = wireActorModel(actor);
    return m ? m->state : 0;
}
static void wireModelDestroy(int32_t actor)
{
    if (ModelObject *m = wireActorModel(actor))
        mdlDestroy(m);
}
// The head, face and kit textures of our content are one atlas per kit
// (the model layer's), taken when the match loads the model and given back
// when it removes it.
static void wireModelTexturesLoad(int32_t actor, uint32_t)
{
    if (ModelObject *m = wireActorModel(actor))
        mdlAcquireKitTexture(m);
}
static void wireModelRemove(int32_t actor)
{
    ModelObject *m = wireActorModel(actor);
    if (!m)
        return;
    mdlDestroy(m);
    mdlReleaseModelTextures(m);
}
static uint8_t wireModelSnapGet(int32_t actor)
{
    const ModelObject *m = wireActorModel(actor);
    return m ? m->snap : 0;
}
static uint8_t wireModelLodGet(int32_t actor)
{
    const ModelObject *m = wireActorModel(actor);
    return m ? m->lod : 0;
}
static void wireModelKitIndexSet(int32_t actor, uint8_t kitIndex)
{
    if (ModelObject *m = wireActorModel(actor))
        m->look.kitIndex = kitIndex;
}
static void wireModelAppearanceSet(int32_t actor, const uint8_t *desc36, uint8_t look22, uint8_t look23,
                                   uint8_t showOption)
{
    ModelObject *m = wireActorModel(actor);
    if (!m || !desc36)
        return;
    mdlSetAppearance(m, desc36);
    mdlApplyBodyShape(m);
    m->look.look22 = look22;
    m->look.look23 = look23;
    m->look.showOption = showOption;
}
// The build: instance, kind, expression, then the head's node override.
static void wireModelLodLock(int32_t actor, int32_t on) { mdlLockLod(wireActorModel(actor), on); }
static void wireModelLodLevel(int32_t actor, int32_t level) { mdlSetLod(wireActorModel(actor), level); }
static void wireModelVisible(int32_t actor, int32_t on) { mdlSetVisible(wireActorModel(actor), on); }
static void wireModelExpression(int32_t actor, int32_t n) { mdlSetExpressionIndex(wireActorModel(actor), n); }

static void wireModelBuild(int32_t actor)
{
    ModelObject *m = wireActorModel(actor);
    if (!m)
        return;
    mdlBuildInstance(m);
    mdlRefreshKind(m);
    mdlApplyExpression(m);
    gameMatchOverrideBind(actor);
}
static void wireModelMotionReset(int32_t actor)
{
    if (actor >= 0 && actor < MOT_ACTOR_COUNT)
        motResetInstance(motPlayers[actor].motion.get());
}
// The look copy into the model's look area; the kit record and the player
// block become the addresses of the match's records.
static void wireModelLookSet(int32_t actor, const MtLookArea *l)
{
    ModelObject *m = wireActorModel(actor);
    if (!m)
        return;
    MdlLookArea &o = m->look;
    o.team = uint32_t(l->team);
    o.kitIndex = l->kitIndex;
    o.look1 = l->look1, o.look2 = l->look2, o.headVariant = l->headVariant, o.faceId = l->faceId;
    o.look3 = l->look3, o.look4 = l->look4, o.look5 = l->look5, o.height = l->height, o.weight = l->weight;
    o.look6 = l->look6, o.look7 = l->look7, o.look8 = l->look8, o.look9 = l->look9, o.look10 = l->look10;
    o.look11 = l->look11, o.look12 = l->look12, o.look13 = l->look13, o.look14 = l->look14;
    for (int32_t i = 0; i < 6; i++)
        o.headParts[i] = l->headParts[i];
    for (int32_t i = 0; i < 10; i++)
        o.expressions[i] = l->expressions[i];
    o.look15 = l->look15, o.look16 = l->look16, o.look17 = l->look17, o.look18 = l->look18;
    o.look19 = l->look19, o.look20 = l->look20, o.look21 = l->look21, o.showOption = l->showOption;
    o.look22 = l->look22, o.look23 = l->look23, o.look24 = l->look24, o.look25 = l->look25;
    o.sheetMark = l->sheetMark, o.look26 = l->look26, o.look27 = l->look27;
    for (int32_t i = 0; i < 3; i++)
        o.colour[i] = l->colour[i];
    o.look28 = l->look28, o.look29 = l->look29;
    for (int32_t i = 0; i < 9; i++)
        o.shades[i] = l->shades[i];
    const MtKitRecord(*kits)[2] = l->kitFront ? mtFrontKits : mtTeamKits;
    const uint8_t *kit = &kits[l->kitTeam & 1][l->kitSlot & 1].kitIndex;
    const uint8_t *block = l->playerTeam < 2 && l->playerSlot < MT_SQUAD_SLOTS
                               ? reinterpret_cast<const uint8_t *>(&mtPlayerRecords[l->playerTeam][l->playerSlot])
                               : nullptr;
    // A 4-byte slot holds only an address below 4 GB; anything else stays null.
    o.kitRecord.set(o.kitRecord.fits(kit) ? kit : nullptr);
    o.playerBlock.set(block && o.playerBlock.fits(block) ? block : nullptr);
}

// The scenes switch the shell's frame-rate control routine.
static void wireSceneFrameRate(int32_t routine) { sysFrameRateControlSet(uint8_t(routine)); }

static void wireReplayEnded() { sndReplayEndedSet(1); }

// What the match asks of the sound: the slots, sequences, commentary and the
// end of the match's sounds.
static void wireMatchSound()
{
    MtSoundService snd{};
    snd.matchSlotPlay = sndMatchSlotPlay;
    snd.channelBusy = sndChannelBusy;
    snd.seqOp = sndSeqOp;
    snd.commentarySessionUpdate = sndCommentarySessionUpdate;
    snd.ambienceUpdate = sndAmbienceUpdate;
    snd.endPendingKind6 = sndEndPending;
    snd.endReady = sndEndReady;
    snd.endValue = wireEndValue;
    snd.endStop = sndEndStop;
    snd.replayEnded = wireReplayEnded;
    mtSoundServiceSet(&snd);
    // The match's sound start-up starts the commentary with these.
    sndSetCommentaryOps(&cmtSessionOps);
}

// What the match asks of the models: the players' looks and levels of
// detail, the scene props and the ball.
static void wireMatchModels()
{
    MtModelService mdl{};
    mdl.enable = mdlEnable;
    mdl.venueLight = wireVenueLight;
    mdl.effectSound = objEnableEffectSound;
    mdl.kindSet = wireModelKindSet;
    mdl.kindGet = wireModelKindGet;
    mdl.stateGet = wireModelStateGet;
    mdl.destroy = wireModelDestroy;
    mdl.lookSet = wireModelLookSet;
    mdl.kitIndexSet = wireModelKitIndexSet;
    mdl.snapGet = wireModelSnapGet;
    mdl.lodGet = wireModelLodGet;
    mdl.appearanceSet = wireModelAppearanceSet;
    mdl.build = wireModelBuild;
    mdl.texturesLoad = wireModelTexturesLoad;
    mdl.remove = wireModelRemove;
    mdl.motionReset = wireModelMotionReset;
    mdl.lodLockSet = wireModelLodLock;
    mdl.lodLevelSet = wireModelLodLevel;
    mdl.visibleSet = wireModelVisible;
    mdl.overrideBind = gameMatchOverrideBind;
    mdl.expressionsReset = mdlResetActorExpressions;
    mdl.expressionSet = wireModelExpression;
    mdl.celebPropFree = phsCelebPropFree;
    mdl.celebPropAttach = phsCelebPropAttach;
    mdl.celebPropStep = phsCelebPropStep;
    mdl.celebPropLoad = phsCelebPropLoad;
    mdl.stretcherPropLoad = phsStretcherPropLoad;
    mdl.stretcherPropAttach = phsStretcherPropAttach;
    mdl.stretcherPropFollow = phsStretcherPropFollow;
    mdl.stretcherPropFree = phsStretcherPropFree;
    mdl.shootoutPropsLoad = phsShootoutPropsLoad;
    mdl.shootoutPropAttach = phsShootoutPropAttach;
    mdl.shootoutPropStep = phsShootoutPropStep;
    mdl.shootoutPropsFree = phsShootoutPropsFree;
    mdl.elementShow = phsActorElementShow;
    mdl.bearersSetup = phsBearersSetup;
    mdl.bearersBuild = phsBearersBuild;
    mdl.bearersPose = phsBearersPose;
    mdl.bearersFree = phsBearersFree;
    mdl.headGet = gameMatchHeadGet;
    mdl.ballPoint = gameMatchBallPoint;
    mdl.headOverrideSet = gameMatchHeadOverrideSet;
    mdl.boneMatrix = gameMatchBoneMatrix;
    mdl.ballTextureResource = gameMatchBallTexture;
    mdl.ballTextureLoad = gameBallTextureLoad;
    mdl.ballTextureRelease = gameBallTextureRelease;
    mdl.ballModelCreate = gameBallModelCreate;
    mdl.ballModelFree = gameBallModelFree;
    mdl.ballVisibleSet = mdlSetBallVisible;
    mtModelServiceSet(&mdl);
}

// What the match asks of the renderer, and the ball's and the match flow's
// entries of the actors.
static void wireMatchGfxBallAndFlow()
{
    MtGfxService gfx{};
    gfx.clearColorSet = wireClearColorSet;
    gfx.clearColorReset = gfxClearColorReset;
    gfx.fogSetColor = primFogSetColor;
    gfx.fogSetMode = wireFogSetMode;
    gfx.fogSetRange = wireFogSetRange;
    gfx.fogOn = primFogOn;
    gfx.fogOff = primFogOff;
    gfx.primDraw = gameMatchPrimDraw;
    gfx.screenOverlay = gfxSetScreenOverlay;
    mtGfxServiceSet(&gfx);

    // Entries left empty keep their stand-ins (prg/game/standins.cpp).
    MtBallService ball{};
    ball.modelRotate = mdlModelRotate;
    ball.modelOrientationSet = mdlBallOrientationSet;
    ball.actorOutOfPlay = wireActorOutOfPlay;
    // The network match layer: the client's speed factor, the stop flag and
    // the placed ball's target (each answers as offline without a session).
    ball.netPaceFactor = netSpeedFactor;
    ball.netPaused = netBallPaused;
    ball.netBallTrackSet = netBallTrackSet;
    mtBallServiceSet(&ball);
    MtFlowService flow{};
    flow.actorCulled = wireActorCulled;
    flow.actorCullClear = wireActorCullClear;
    flow.actorFullModel = wireActorFullModel;
    flow.abilityWord = mtPlayerAbilityWord;
    flow.playerInjured = mtPlayerInjured;
    flow.playerLooksUpfield = mtPlayerLooksUpfield;
    flow.playerSentOff = mtPlayerSentOff;
    flow.playerAbsent = mtPlayerAbsent;
    flow.stamina = mtPlayerStamina;
    flow.matchStamina = mtPlayerMatchStamina;
    flow.restartTakerChoose = dbRestartTakerChoose;
    flow.sideOrderRebuild = mtSideOrderRebuild;
    mtFlowServiceSet(&flow);
}

// The match's record of a controller port: the pad layer's four words, its
// four button-byte words and the 24 button bytes of this frame.
static void wireMatchPadPort(int32_t port, MatchPadInput *out)
{
    out->pressed = padGetPressed(port);
    out->released = padGetReleased(port);
    out->held = padGetHeld(port);
    out->repeat = padGetRepeat(port);
    out->analogPressed = padGetBytePressed(port);
    out->analogReleased = padGetByteReleased(port);
    out->analogHeld = padGetByteHeld(port);
    out->analogRepeat = padGetByteRepeat(port);
    for (int32_t b = 0; b < MT_PAD_BYTES; b++)
        out->buttons[b] = padGetButtonByte(port, b);
}

// The venue's light preset from the stadium and the weather of the match.
static void wireVenueLightPreset()
{
    mdlApplyLightPreset(matchSetup.stadium, matchSetup.weather, matchSetup.timeOfDay, matchSetup.lookCondition);
}
// The scene objects on with the play set selected, or off.
static void wirePlayObjectsShow(int32_t shown)
{
    objEnable(shown);
    if (shown)
        objSelectPlaySet();
}

// What the match asks of sound, models, scene objects and the renderer.
static void wireMatchServices()
{
    // The players' controllers: the match reads the pad layer's ports.
    mtPadPortReaderSet(wireMatchPadPort);
    wireMatchSound();
    wireMatchModels();
    wireMatchGfxBallAndFlow();

    // The action-state table starts from the engine's own handlers; the
    // team and on-ball AI fill their own entries of the actor update's
    // tables, the AI support and the pre-play AI reset.
    mtActionStatesInstallDefaults();
    // The scenes before play load their motion sets, reset the scene
    // objects and take a controller's skip through the built routines; the
    // venue's light, the file loads, the players' models and the play scene
    // objects are the game's.
    mtPrePlayBuiltInstall(1);
    mtPrePlay.venueLightPreset = wireVenueLightPreset;
    mtPrePlay.loadsIdle = fsLoadAllIdle;
    mtPrePlay.modelsBuildStart = mdlBuildAllInstances;
    mtPrePlay.modelsBuilt = mdlAllInstancesBuilt;
    mtPrePlay.sceneObjectsShow = wirePlayObjectsShow;
    aiInstall();
    actServicesInstall();
    gkInstall();
    // The match phases fill the phase and top-state slots; the stretcher
    // bearers' kit byte, and the shell's frame-rate control as the scene
    // hook (end code 0, start code 1).
    phsHandlersInstall();
    trnHandlersInstall();
    camHandlersInstall();
    gameCameraServicesWire();
    phsSceneModelParamSet(74);
    phsSceneHookSet(wireSceneFrameRate, 0, 1);
    // The scene props' file table of our content.
    uint32_t sceneFiles = 0;
    const uint32_t *sceneFileTable = phsSceneFileTable(&sceneFiles);
    phsSceneFileTableSet(sceneFileTable, sceneFiles);
}

// The team plan's name pictures: a squad member's name baked whole.
static void *wireTeamPlanNameBake(int32_t font, const char *text) { return uiTextBakeTexture(font, 0, 0, text); }
static void wireTeamPlanNameFree(void *picture) { uiBakedTextFree(static_cast<UiBakedText *>(picture)); }
// The command list's team-plan command runs the screens on both sides of
// the paused match.
static void wireTeamPlanLoad() { tpLoadUiResources(); }
static void wireTeamPlanBegin(uint32_t modeFlags) { tpSessionBegin(modeFlags, -1); }
static void wireTeamPlan()
{
    static const TpNamePictureHooks names = {wireTeamPlanNameBake, wireTeamPlanNameFree};
    tpNamePictureHooksSet(&names);
    static const MflTeamPlanSession session = {wireTeamPlanLoad, wireTeamPlanBegin, tpSessionRun,
                                               tpSessionRequestClose, tpApplyAndClose};
    mflTeamPlanSessionSet(&session);
}

// The match mode and the two modes that lead into it; the boot reset of
// the match records, the fixture the shell reads its frame-interval bytes
// from, and the team plan's step of every fixture.
static void wireMatchMain() { mflMatchMain(); }
static uint8_t *wireMatchSetupBytes() { return reinterpret_cast<uint8_t *>(&matchSetup); }
static void wireMatchModes()
{
    gameMotionFilesUse();
    g_sysModeServices.matchStateReset = mflGameDataReset;
    g_sysFrameServices.matchSetup = wireMatchSetupBytes;
    mflFixturePlans = tpMatchSetupPlans;
    sysModeHandlerSet(SYS_MODE_MATCH, wireMatchMain);
    sysModeHandlerSet(SYS_MODE_MATCH_PLAY2, mflStartMatchPlayMode2);
    sysModeHandlerSet(SYS_MODE_MATCH_PLAY3, mflStartMatchPlayMode3);
    // The match loads, builds and releases the in-match HUD, and its menus
    // with the pause and break tasks; a skipped goal scene takes the HUD's
    // score snapshot; the debug launcher's HUD load step makes the
    // commentary's module resident.
    mflHudLoadersInstall(mflHudLoadersReal());
    mflMenuLoadersInstall(mflMenuLoadersReal());
    // The flag banks and the team-emblem page: the HUD's team textures are
    // the page's entries.
    mflEmblemLoadersInstall(mflEmblemLoadersReal());
    hudTeamTextureSourceSet(mflEmblemTextureQuad);
    phsScoreSnapshotHook = hudSnapshotScores;
    hudLoadStepCommentarySet(cmtModuleActivate);
    // The HUD's kicker gauges ask the command list's set-piece test; the
    // commentary's injury calls read the HUD's notice; the highlight show's
    // caption is the front end's demo banner.
    hudSetPieceTestSet(mflSetPieceCanChange);
    hudDemoCaptionSet(sysDemoCaptionCreate, sysDemoCaptionDestroy);
    cmtInjuryOverlaySet(hudSlot12SpriteAtFrame);
}

// The network transport: pumped first in every frame, its port from the
// settings, ended at shut-down; the pad layer sends the client's controller
// through it and feeds the host's remote port from the peer's last report.
static void wireNetPump() { netPump(); }
static void wireNetSetPort(uint32_t port) { netSetPort(port); }
static uint16_t wireNetSelfId() { return uint16_t(netLocalNode()->selfId); }
static void wireNetSend(int32_t peer, uint32_t flags, const void *msg, uint32_t len)
{
    netSend(peer, flags, msg, int32_t(len));
}
// Where the LAN search's probe goes: the limited broadcast, unless
// TL_NET_BROADCAST names another address (a test's private network, where
// two games on one machine find each other on 127.255.255.255).
static void wireNetBroadcast()
{
    const char *text = std::getenv("TL_NET_BROADCAST");
    if (!text || !text[0])
        return;
    uint32_t ip = netResolveHost(text);
    if (ip != PLAT_NET_NO_ADDRESS)
        netStation()->broadcastAddress = ip;
    else
        std::fprintf(stderr, "TL_NET_BROADCAST: not an address: %s\n", text);
}
static void wireNetwork(SysStartupSteps &s, SysFrameServices &f)
{
    wireNetBroadcast();
    s.netSetGamePort = wireNetSetPort;
    s.netWinsockShutdown = netShutdown;
    f.netPump = wireNetPump;
    f.netTransportActive = netIsActive;
    g_padNetHooks.isActive = netIsActive;
    g_padNetHooks.isHost = netIsHost;
    g_padNetHooks.peerReport = netPeerRemoteInput;
    g_padNetHooks.localPeerId = wireNetSelfId;
    g_padNetHooks.send = wireNetSend;
}

// COM and the multimedia timer period have nothing to end on this platform;
// their shut-down steps stay so the order of the list can be read.
static void wirePlatformNothing() {}

void gameWireSubsystems()
{
    wireHeap(g_sysStartupSteps);
    wireContent(g_sysStartupSteps, g_sysFrameServices, g_sysModeServices);
    wireSound(g_sysStartupSteps, g_sysModeServices);
    wireGraphics(g_sysGfxHooks);
    wireFrameJobs(g_sysStartupSteps, g_sysFrameServices);
    wireInput(g_sysStartupSteps, g_sysFrameServices);
    wireNetwork(g_sysStartupSteps, g_sysFrameServices);
    wireMotion(g_sysStartupSteps);
    wireModels(g_sysStartupSteps);
    wireAttractData(g_sysModeServices);
    wireFirstScreens(g_sysStartupSteps, g_sysGfxHooks, g_sysModeServices);
    wireFrontSound(g_frontHooks, g_sysLanguageServices);
    wireMatchServices();
    wireMatchModes();
    wireTeamPlan();
    g_sysStartupSteps.comUninit = wirePlatformNothing;
    g_sysStartupSteps.timerPeriodEnd = wirePlatformNothing;
    g_sysModeServices.editDataCheckStep = wireEditDataCheckStep;
    g_sysModeServices.optFileStartupCheck = optFileStartupCheck;
    savScreenOpsSet(savScreensOps());
    mflReplaySaveKindRegister();
    gameWireDebugMenu();
    // Last: the front end's set-up hooks are reset above.
    gameWireNetSession();
}
