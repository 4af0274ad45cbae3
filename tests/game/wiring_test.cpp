// The game's wiring: every table gameWireSubsystems fills is walked, and an
// entry still answering with its table's stand-in must be on the game's one
// list of stand-ins (prg/game/standins.h); a listed entry must not be wired.
// Runs in the test process: the tables are put back to their stand-ins at
// the end, as the boot test's children expect to find them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "prg/commentary/commentary.h"
#include "prg/data/option_data.h"
#include "prg/entrance/ent_work.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_grid.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_main_menu.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_options.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/front.h"
#include "prg/game/debug_menu.h"
#include "prg/game/standins.h"
#include "prg/game/wiring.h"
#include "prg/hud/hud.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_gfx.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/match/services/svc_sound.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/match/people/pads.h"
#include "prg/hud/hud_kit.h"
#include "prg/matchflow/mf_emblem_page.h"
#include "prg/matchflow/mf_screens.h"
#include "prg/matchflow/mf_subs.h"
#include "prg/net/net_match_layer.h"
#include "prg/net/net_session.h"
#include "prg/net/net_transport.h"
#include "prg/scenes/foul_local.h"
#include "prg/scenes/period_scene.h"
#include "prg/scenes/phases.h"
#include "prg/scenes/shootout_local.h"
#include "prg/scenes/stop_local.h"
#include "prg/teamplan/screen/tps_net.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_decode.h"
#include "core/framejob.h"
#include "shell/lang_select.h"
#include "input/pad.h"
#include "prg/camera/demo_player.h"
#include "prg/camera/show.h"
#include "shell/shell_frame.h"
#include "shell/shell_hooks.h"
#include "shell/shell_modes.h"
#include "shell/shell_startup.h"
#include "tests/net/net_pair.h"
#include "tests/support/testkit.h"

namespace {

typedef void (*AnyFn)();

// The live tables and, after resetAll, what they start with.
struct Table {
    void  *live;
    size_t bytes;
};

Table liveTable(int32_t t)
{
    switch (t) {
    case GAME_HOOKS_STARTUP: return {&g_sysStartupSteps, sizeof g_sysStartupSteps};
    case GAME_HOOKS_GFX: return {&g_sysGfxHooks, sizeof g_sysGfxHooks};
    case GAME_HOOKS_FRAME: return {&g_sysFrameServices, sizeof g_sysFrameServices};
    case GAME_HOOKS_MODE: return {&g_sysModeServices, sizeof g_sysModeServices};
    case GAME_HOOKS_LANGUAGE: return {&g_sysLanguageServices, sizeof g_sysLanguageServices};
    case GAME_HOOKS_FRONT: return {&g_frontHooks, sizeof g_frontHooks};
    case GAME_HOOKS_FRONT_MODE: return {&g_feModeHooks, sizeof g_feModeHooks};
    // The frame job list keeps its own copy of the table it was given.
    case GAME_HOOKS_FRAME_JOBS: return {const_cast<FrameJobHooks *>(sysFrameJobsHooks()), sizeof(FrameJobHooks)};
    case GAME_HOOKS_MATCH_SOUND: return {&mtSnd, sizeof mtSnd};
    case GAME_HOOKS_MATCH_CAMERA: return {&mtCam, sizeof mtCam};
    case GAME_HOOKS_MATCH_GFX: return {&mtGfx, sizeof mtGfx};
    case GAME_HOOKS_MATCH_MODEL: return {&mtMdl, sizeof mtMdl};
    case GAME_HOOKS_MATCH_NET: return {&mtNet, sizeof mtNet};
    case GAME_HOOKS_MATCH_BALL: return {&mtBallSvc, sizeof mtBallSvc};
    case GAME_HOOKS_MATCH_ACTIONS: return {&mtActions, sizeof mtActions};
    case GAME_HOOKS_MATCH_KEEPER: return {&mtKeeper, sizeof mtKeeper};
    case GAME_HOOKS_MATCH_TEAM_AI: return {&mtTeamAi, sizeof mtTeamAi};
    case GAME_HOOKS_MATCH_CPU_AI: return {&mtCpuAi, sizeof mtCpuAi};
    case GAME_HOOKS_MATCH_FLOW: return {&mtFlow, sizeof mtFlow};
    case GAME_HOOKS_MATCH_PREPLAY: return {&mtPrePlay, sizeof mtPrePlay};
    case GAME_HOOKS_FE_SERVICES: return {&g_feServiceHooks, sizeof g_feServiceHooks};
    case GAME_HOOKS_PAD_NET: return {&g_padNetHooks, sizeof g_padNetHooks};
    case GAME_HOOKS_NET_SESSION: return {&g_netSessionHooks, sizeof g_netSessionHooks};
    case GAME_HOOKS_FE_SETUP: return {&g_feSetupHooks, sizeof g_feSetupHooks};
    case GAME_HOOKS_NET_SERVICES: return {&g_netSessionServices, sizeof g_netSessionServices};
    case GAME_HOOKS_NET_STEPS: return {&g_netSessionSteps, sizeof g_netSessionSteps};
    case GAME_HOOKS_DEMO_PLAYER: return {&rplDemoServices, sizeof rplDemoServices};
    case GAME_HOOKS_SHOW: return {&rplShowServices, sizeof rplShowServices};
    case GAME_HOOKS_DEBUG_MENU: return {&g_gameDebugMenuHooks, sizeof g_gameDebugMenuHooks};
    case GAME_HOOKS_NET_LAYER: return {&g_netLayerHooks, sizeof g_netLayerHooks};
    // The commentary reads the table it was given; the game's is writable.
    case GAME_HOOKS_COMMENTARY: return {const_cast<CmtServices *>(&cmtServices()), sizeof(CmtServices)};
    default: return {nullptr, 0};
    }
}

AnyFn slotGet(int32_t t, int32_t slot)
{
    if (t == GAME_HOOKS_MODE_HANDLERS)
        return AnyFn(sysModeHandlerGet(slot));
    AnyFn f;
    std::memcpy(&f, static_cast<char *>(liveTable(t).live) + size_t(slot) * sizeof f, sizeof f);
    return f;
}

void slotSet(int32_t t, int32_t slot, AnyFn f)
{
    if (t == GAME_HOOKS_MODE_HANDLERS) {
        sysModeHandlerSet(slot, SysModeHandler(f));
        return;
    }
    std::memcpy(static_cast<char *>(liveTable(t).live) + size_t(slot) * sizeof f, &f, sizeof f);
}

int32_t slotCount(int32_t t)
{
    return t == GAME_HOOKS_MODE_HANDLERS ? int32_t(SYS_MODE_COUNT) : int32_t(liveTable(t).bytes / sizeof(AnyFn));
}

// Every table back to what it starts with.
void resetAll()
{
    sysHooksReset();
    sysLanguageServicesReset();
    frontHooksReset();
    feModeHooksReset();
    sysFrameJobsSetHooks(nullptr);
    mtSoundServiceSet(nullptr);
    mtCameraServiceSet(nullptr);
    mtGfxServiceSet(nullptr);
    mtModelServiceSet(nullptr);
    mtNetServiceSet(nullptr);
    mtBallServiceSet(nullptr);
    mtActionsServiceSet(nullptr);
    mtKeeperServiceSet(nullptr);
    mtTeamAiServiceSet(nullptr);
    mtCpuAiServiceSet(nullptr);
    mtFlowServiceSet(nullptr);
    mtPrePlayServiceSet(nullptr);
    sysModeHandlersReset();
    feServiceHooksReset();
    g_padNetHooks = PadNetHooks{};
    netSessionHooksReset();
    netSessionServicesReset();
    netSessionStepsReset();
    feSetupHooksReset();
    rplDemoServicesSet(nullptr);
    rplShowServicesSet(nullptr);
    g_gameDebugMenuHooks = GameDebugMenuHooks{};
    netLayerHooksReset();
    cmtSetServices(nullptr);
}

struct Snapshot {
    std::vector<AnyFn> slots[GAME_HOOKS_TABLES];
};

Snapshot capture()
{
    Snapshot s;
    for (int32_t t = 0; t < GAME_HOOKS_TABLES; t++)
        for (int32_t i = 0; i < slotCount(t); i++)
            s.slots[t].push_back(slotGet(t, i));
    return s;
}

// Entries whose starting value is already the real function: the first
// screens' texture packs, the ball's boards and weather (scene layer), the
// ball's player height (read from the record through the match flow), the
// player actions' frame scaling, the team AI's behaviour change and the
// replay ring's operations (the quiet tables' defaults are the real
// actFramesForSpeed, aiBehaviourChange and the ring's own, so the wired
// tables cannot differ from them).
bool startsReal(int32_t t, int32_t slot)
{
    auto at = [slot](size_t offset) { return slot == int32_t(offset / sizeof(AnyFn)); };
    if (t == GAME_HOOKS_FRONT)
        return at(offsetof(FrontHooks, packLoad)) || at(offsetof(FrontHooks, packUnload));
    if (t == GAME_HOOKS_MATCH_BALL)
        return at(offsetof(MtBallService, boardsHitTest)) || at(offsetof(MtBallService, venueEffectOn)) ||
               at(offsetof(MtBallService, playerHeightCode));
    if (t == GAME_HOOKS_MATCH_ACTIONS)
        return at(offsetof(MtActionsService, framesForSpeed));
    // The host's actor tracking is the match's own.
    if (t == GAME_HOOKS_MATCH_NET)
        return at(offsetof(MtNetService, actorTrackUpdate));
    if (t == GAME_HOOKS_MATCH_TEAM_AI)
        return at(offsetof(MtTeamAiService, behaviourChange));
    // The replay ring and its cursor are the match's records: the camera
    // table starts on their real operations.
    if (t == GAME_HOOKS_MATCH_CAMERA)
        return at(offsetof(MtCameraService, recordFrame)) || at(offsetof(MtCameraService, replayPlayback)) ||
               at(offsetof(MtCameraService, replayClip)) || at(offsetof(MtCameraService, replayGoalNetByte)) ||
               at(offsetof(MtCameraService, replayPlaybackStep)) || at(offsetof(MtCameraService, replayClear)) ||
               at(offsetof(MtCameraService, replayHasPrevious)) || at(offsetof(MtCameraService, replayRingStart)) ||
               at(offsetof(MtCameraService, replayBall));
    // The demo player starts on the loader and heap area 12 for its clips.
    if (t == GAME_HOOKS_DEMO_PLAYER)
        return at(offsetof(RplDemoServices, clipQueue)) || at(offsetof(RplDemoServices, loaderIdle)) ||
               at(offsetof(RplDemoServices, bufferAlloc)) || at(offsetof(RplDemoServices, bufferFree));
    // The commentary's pause request is the match flow's break request.
    if (t == GAME_HOOKS_COMMENTARY)
        return at(offsetof(CmtServices, pauseRequested));
    return false;
}

bool isStandin(const Snapshot &start, int32_t t, int32_t slot)
{
    AnyFn f = slotGet(t, slot);
    if (!f)
        return true;   // an empty entry does nothing (or the mode idles)
    if (t == GAME_HOOKS_MODE_HANDLERS)
        return f == AnyFn(sysAttractDemosStandin) || f == AnyFn(feMenuNotYetMode);
    return f == start.slots[t][size_t(slot)] && !startsReal(t, slot);
}

std::string name(int32_t t, int32_t slot)
{
    const GameStandin *s = gameStandinFind(t, slot);
    return std::string(gameHookTableName(t)) + " " + (s ? s->entry : "slot " + std::to_string(slot));
}

// Stand-ins missing from the list, and listed entries that are wired.
struct Findings {
    std::vector<std::string> unlisted, wiredButListed;
};

Findings walk(const Snapshot &start)
{
    Findings f;
    for (int32_t t = 0; t < GAME_HOOKS_TABLES; t++)
        for (int32_t i = 0; i < slotCount(t); i++) {
            bool standin = isStandin(start, t, i);
            bool listed = gameStandinFind(t, i) != nullptr;
            if (standin && !listed)
                f.unlisted.push_back(name(t, i));
            if (!standin && listed)
                f.wiredButListed.push_back(name(t, i));
        }
    return f;
}

class Wiring : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetAll();
        m_start = capture();
        gameWireSubsystems();
    }
    void TearDown() override
    {
        optDataBind(nullptr);
        padSetButtonHook(nullptr);
        mtPadPortReaderSet(nullptr);
        std::memset(mtPadPorts, 0, sizeof mtPadPorts);
        mflEmblemLoadersInstall(nullptr);
        hudTeamTextureSourceSet(nullptr);
        resetAll();
    }
    Snapshot m_start;
};

TEST_F(Wiring, EveryStandinLeftIsOnTheListAndNothingListedIsWired)
{
    Findings f = walk(m_start);
    EXPECT_TRUE(f.unlisted.empty()) << "stand-ins not on the list: " << testing::PrintToString(f.unlisted);
    EXPECT_TRUE(f.wiredButListed.empty()) << "wired but still listed: " << testing::PrintToString(f.wiredButListed);
    int32_t n = 0;
    for (const GameStandin *s = gameStandins(&n); n-- > 0; s++)
        EXPECT_TRUE(s->replacedBy && *s->replacedBy) << s->entry;
}

// One wired entry of each kind of table put back to its stand-in is found.
TEST_F(Wiring, AWiredEntryPutBackIsFound)
{
    struct Case {
        int32_t table;
        size_t  offset;
        const char *what;
    } cases[] = {
        {GAME_HOOKS_STARTUP, offsetof(SysStartupSteps, mdlStartup), "startup slot"},
        {GAME_HOOKS_STARTUP, offsetof(SysStartupSteps, optPadConfig), "startup slot"},
        {GAME_HOOKS_MODE, offsetof(SysModeServices, editDataCheckStep), "mode slot"},
        {GAME_HOOKS_LANGUAGE, offsetof(SysLanguageServices, voiceMixSet), "language slot"},
        {GAME_HOOKS_LANGUAGE, offsetof(SysLanguageServices, layoutsRebind), "language slot"},
        {GAME_HOOKS_FRONT, offsetof(FrontHooks, titleMusicStart), "front slot"},
        {GAME_HOOKS_FRAME_JOBS, offsetof(FrameJobHooks, mdlProjectJob), "frame jobs slot"},
        {GAME_HOOKS_MATCH_SOUND, offsetof(MtSoundService, matchSlotPlay), "match sound slot"},
        {GAME_HOOKS_MATCH_MODEL, offsetof(MtModelService, enable), "match model slot"},
        {GAME_HOOKS_MATCH_BALL, offsetof(MtBallService, modelRotate), "match ball slot"},
        {GAME_HOOKS_MATCH_PREPLAY, offsetof(MtPrePlayService, bankLoad), "match pre-play slot"},
        {GAME_HOOKS_MATCH_ACTIONS, offsetof(MtActionsService, shotKick), "match actions slot"},
        {GAME_HOOKS_COMMENTARY, offsetof(CmtServices, netSend), "commentary slot"},
    };
    for (const Case &c : cases) {
        int32_t slot = int32_t(c.offset / sizeof(AnyFn));
        AnyFn wired = slotGet(c.table, slot);
        slotSet(c.table, slot, m_start.slots[c.table][size_t(slot)]);
        Findings f = walk(m_start);
        EXPECT_EQ(f.unlisted, std::vector<std::string>{name(c.table, slot)}) << c.what << " " << slot;
        slotSet(c.table, slot, wired);
    }
    // A mode handler back on the shell's stand-in.
    sysModeHandlerSet(SYS_MODE_ATTRACT_DEMOS, sysAttractDemosStandin);
    EXPECT_EQ(walk(m_start).unlisted, std::vector<std::string>{name(GAME_HOOKS_MODE_HANDLERS, SYS_MODE_ATTRACT_DEMOS)});
}

// The modes still to come hand the player back to the front end, in a
// debug build too (where a mode without a handler stops the game).
TEST_F(Wiring, ModesStillToComeGoBackToTheFrontEnd)
{
    for (int32_t mode : {SYS_MODE_EDIT, SYS_MODE_CAREER, SYS_MODE_TRAINING}) {
        sysModeSet(0, mode);
        sysModeDispatch();
        EXPECT_EQ(sysModeGet(0), SYS_MODE_SELECT) << "mode " << mode;
    }
    sysModeSet(0, SYS_MODE_BOOT);
    feMainMenuFlowsReset();
}

// The pad layer's button hook, as the start-up chain installs it, reads the
// controller's button configuration of the game options: configuration
// entry i gives held bit 4-15 by the fixed order.
TEST_F(Wiring, ConfiguredButtonsArriveAsHeldBits)
{
    g_sysStartupSteps.padSetButtonHook(sysPadOptionConvert);
    PadButtonHook hook = padSetButtonHook(nullptr);
    padSetButtonHook(hook);
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook(0, 0xffff), 0) << "no option data, no extra bits";

    auto data = std::make_unique<OptionData>();
    std::memset(data.get(), 0, sizeof *data);
    // Entry i names button bit i; entry 11 names bit 11 through its low five
    // bits only.
    static const uint8_t config[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x20 | 11};
    std::memcpy(data->s.padConfig[0], config, sizeof config);
    optDataBind(data.get());
    static const uint8_t heldBit[12] = {4, 5, 6, 7, 9, 10, 11, 8, 12, 13, 14, 15};
    for (int i = 0; i < 12; i++)
        EXPECT_EQ(hook(0, uint16_t(1u << (config[i] & 31))), uint16_t(1u << heldBit[i])) << "entry " << i;
    EXPECT_EQ(hook(0, 0), 0);
    EXPECT_EQ(hook(0, 0x0fff), 0xfff0);
    EXPECT_EQ(hook(0, 0xf000), 0) << "buttons no entry names";
}

// The message texts' bound-button pictures read the option data's
// configuration: byte 0 naming button 12 gives picture entry 2.
TEST_F(Wiring, TextButtonPicturesReadTheOptionsConfiguration)
{
    auto data = std::make_unique<OptionData>();
    std::memset(data.get(), 0, sizeof *data);
    data->s.padConfig[0][0] = 12;
    optDataBind(data.get());
    uiEscInstallDefaults();
    uiEscSetPadConfig(0);
    uiTextDecodeReset();
    const TextDecodeState *st = uiTextDecode("\x11la");
    EXPECT_EQ(std::string(st->substitute, st->outLength), "\xEE\x80\x82");
}

// The match reads the players' controllers from the pad layer: every word
// and button byte of a port reaches the match's record at its tick's copy.
// The buttons are the keyboard's D and X as the default configuration names
// them (report bits 13 and 14): the long goal kick (0x10) and the short pass
// (0x20) a human keeper at the ball waits for.
TEST_F(Wiring, TheMatchReadsThePadLayersPorts)
{
    g_sysStartupSteps.padSetButtonHook(sysPadOptionConvert);
    auto data = std::make_unique<OptionData>();
    std::memset(data.get(), 0, sizeof *data);
    static const uint8_t config[12] = {13, 14, 15, 12, 14, 15, 12, 13, 10, 11, 9, 8};
    std::memcpy(data->s.padConfig[0], config, sizeof config);
    optDataBind(data.get());

    PadBuffer report{};
    report.status = 0;
    report.mode = PAD_MODE_PRESSURE;
    report.leftX = 255;
    padBufferSetWord(report, uint16_t(~(1u << 13 | 1u << 14)));
    uint16_t bits = 0;
    padConvert(0, report, &bits);
    mtPadRecordsRead();
    const MatchPadInput &rec = matchPadInput[0];
    EXPECT_EQ(rec.held & 0x30, 0x30u);
    EXPECT_EQ(rec.pressed & 0x30, 0x30u);
    EXPECT_EQ(rec.held, padGetHeld(0));
    EXPECT_EQ(rec.pressed, padGetPressed(0));
    EXPECT_EQ(rec.repeat, padGetRepeat(0));
    EXPECT_EQ(rec.analogHeld, padGetByteHeld(0));
    EXPECT_EQ(rec.analogPressed, padGetBytePressed(0));
    for (int32_t b = 0; b < MT_PAD_BYTES; b++)
        EXPECT_EQ(rec.buttons[b], padGetButtonByte(0, b)) << "byte " << b;
    EXPECT_NE(rec.buttons[9], 0) << "the stick pushed right";

    // Held on: no longer newly pressed; let go: released.
    padConvert(0, report, &bits);
    mtPadRecordsRead();
    EXPECT_EQ(matchPadInput[0].held & 0x30, 0x30u);
    EXPECT_EQ(matchPadInput[0].pressed, 0u);
    padBufferSetWord(report, 0xffff);
    padConvert(0, report, &bits);
    mtPadRecordsRead();
    EXPECT_EQ(matchPadInput[0].held & 0x30, 0u);
    EXPECT_EQ(matchPadInput[0].released & 0x30, 0x30u);
    EXPECT_EQ(matchPadInput[0].analogReleased, padGetByteReleased(0));

    // Without the game's reader (tests, the headless runner) the records
    // are whatever their writer left in mtPadPorts.
    mtPadPortReaderSet(nullptr);
    std::memset(mtPadPorts, 0, sizeof mtPadPorts);
    mtPadPorts[0].held = 0x10;
    mtPadRecordsRead();
    EXPECT_EQ(matchPadInput[0].held, 0x10u);
}

// The commentary's scene speech reads the entrance ceremony's current cut
// code as the line-up scene's shot kind, and its pause request is the
// match flow's break request.
TEST_F(Wiring, TheCommentaryReadsTheCeremonysCutAndTheBreakRequest)
{
    EntranceWork saved = entWork;
    entWork.playlist[2] = 16;
    entWork.position = 2;
    EXPECT_EQ(cmtServices().sceneShotKind(), 16);
    entWork.position = ENT_PLAYLIST_MAX;
    EXPECT_EQ(cmtServices().sceneShotKind(), 0) << "past the playlist: no cut";
    entWork = saved;
    gameSettings.breakRequest = 1;
    EXPECT_EQ(cmtServices().pauseRequested(), 1);
    gameSettings.breakRequest = 0;
    EXPECT_EQ(cmtServices().pauseRequested(), 0);
}

// The peer's menu values reach the team select's grid; a cursor off the
// grid from the wire is not taken (the grid marks the cell under it).
TEST_F(Wiring, ThePeersGridCursorStaysOnTheGrid)
{
    FeGridSide saved = g_feGridSide[1];
    g_feGridSide[1].cursor = 3;
    for (uint32_t cursor : {uint32_t(FE_GRID_CELLS), 0xFFFFFFFFu, 64u}) {
        NetSideMenu in{};
        in.gridCursor = cursor;
        in.category = 2;
        g_netSessionServices.sideWrite(1, &in);
        EXPECT_EQ(g_feGridSide[1].cursor, cursor < uint32_t(FE_GRID_CELLS) ? int32_t(cursor) : 3) << cursor;
        EXPECT_EQ(g_feGridSide[1].category, 2);
    }
    g_feGridSide[1] = saved;
}

// The host's menu page from the session reaches the kit screen, which lets
// a client go once the host is past the kits.
TEST_F(Wiring, TheHostsMenuPageReachesTheKitScreen)
{
    FeTeamSelectNet saved = g_feTeamSelectNet;
    g_netSessionServices.hostPageWrite(4);
    EXPECT_EQ(g_feTeamSelectNet.hostStage, 4);
    g_feTeamSelectNet = saved;
}

// A line-up changed in a network match goes to the peer as the team plan's
// squad plan through the session.
TEST_F(Wiring, AMatchLineupChangeIsSentByTheTeamPlan)
{
    EXPECT_EQ(mflNetLineupSender, tpMatchLineupSend);
}

// The session's preparation sets the GameSettings frame rate from the
// frame-rate mode.
TEST_F(Wiring, TheSessionsFrameRateFollowsTheFrameRateMode)
{
    uint8_t savedMode = gameSettings.frameRateMode, savedRate = gameSettings.frameRate;
    for (uint8_t mode : {uint8_t(1), uint8_t(0)}) {
        gameSettings.frameRateMode = mode;
        gameSettings.frameRate = 0;
        int32_t rate = mode ? 50 : 60;
        EXPECT_EQ(g_netSessionSteps.frameRateApply(), rate);
        EXPECT_EQ(gameSettings.frameRate, rate);
    }
    gameSettings.frameRateMode = savedMode;
    gameSettings.frameRate = savedRate;
}

// The command list's player screens are the front end's controller
// set-up, and the list's screen flags reach the set-up's side lock and
// level floor.
TEST_F(Wiring, ThePausedMatchsPlayerScreensAreTheControllerSetUp)
{
    EXPECT_EQ(mflPlayerScreensOf, feControllerSetupHost);
    ASSERT_NE(mflPlayerScreenFlagOf, nullptr);
    mflPlayerScreenFlagOf(FE_FLAG_SIDE_LOCK, 1);
    mflPlayerScreenFlagOf(FE_FLAG_LEVEL_FLOOR, 1);
    EXPECT_EQ(feSideLockGet(), 1);
    EXPECT_EQ(feLevelFloorGet(), 1);
    feSideLockSet(0);
    feLevelFloorSet(0);
}

// The match loads the flag banks and the emblem page through the real
// loaders, and the HUD's team textures are the page's entries.
TEST_F(Wiring, TheMatchLoadsTheEmblemPageAndTheHudShowsIt)
{
    EXPECT_EQ(mflEmblemLoaders(), mflEmblemLoadersReal());
    EXPECT_EQ(hudTeamTextureSource(), mflEmblemTextureQuad);
}

// The highlight show's caption request, through the HUD's poller, makes
// the front end's demo banner and shows it; the end of the show removes it.
TEST_F(Wiring, TheHighlightCaptionIsTheDemoBanner)
{
    tkHeapFresh();
    uiCellPoolForget();
    uiScreensForget();
    uiScreensInit();
    mtReqHighlightStart();
    hudPollRequests();
    ASSERT_NE(sysDemoBannerState(), nullptr);
    EXPECT_EQ(sysDemoBannerState()->mode, 1);
    mtReqHighlightEnd();
    hudPollRequests();
    EXPECT_EQ(sysDemoBannerState(), nullptr);
    uiScreensForget();
}

// The match set-up installs the match phases: the goal phase in its slot,
// the stretcher bearers' kit byte, and the shell's frame-rate control as
// the scene hook (start code 1, end code 0).
TEST_F(Wiring, MatchSetUpInstallsThePhasesAndTheSceneHook)
{
    EXPECT_EQ(matchHandlers.phaseSlots[mtPhaseSlotIndex(MT_PHASE_GOAL)], phsPhaseGoal);
    // The foul and injury scenes: the two injury phases, the four top states
    // and the foul phase's calls at the scene's start and end.
    EXPECT_EQ(matchHandlers.phaseSlots[mtPhaseSlotIndex(MT_PHASE_INJURY)], phsPhaseInjury);
    EXPECT_EQ(matchHandlers.phaseSlots[mtPhaseSlotIndex(MT_PHASE_AFTER_FOUL)], phsPhase16);
    EXPECT_EQ(matchHandlers.topStateSlots[mtTopStateSlotIndex(50)], phsTopState50);
    EXPECT_EQ(matchHandlers.topStateSlots[mtTopStateSlotIndex(70)], phsTopState70);
    EXPECT_EQ(matchHandlers.topStateSlots[mtTopStateSlotIndex(72)], phsTopState72);
    EXPECT_EQ(matchHandlers.topStateSlots[mtTopStateSlotIndex(225)], phsTopState225);
    // The offside and corner-taker scenes with the watching players.
    EXPECT_EQ(matchHandlers.phaseSlots[mtPhaseSlotIndex(MT_PHASE_AFTER_OFFSIDE)], phsPhase23);
    EXPECT_EQ(matchHandlers.phaseSlots[mtPhaseSlotIndex(MT_PHASE_CORNER_SCENE)], phsPhaseCornerScene);
    EXPECT_EQ(matchHandlers.topStateSlots[mtTopStateSlotIndex(71)], phsTopState71);
    EXPECT_EQ(matchHandlers.topStateSlots[mtTopStateSlotIndex(81)], phsTopState81);
    // The shoot-out's waiting players and reactions, the period-end scene.
    EXPECT_EQ(matchHandlers.topStateSlots[mtTopStateSlotIndex(73)], phsTopState73);
    EXPECT_EQ(matchHandlers.topStateSlots[mtTopStateSlotIndex(74)], phsTopState74);
    EXPECT_EQ(matchHandlers.topStateSlots[mtTopStateSlotIndex(46)], phsTopState46);
    EXPECT_NE(matchHandlers.foulSceneStart, nullptr);
    EXPECT_NE(matchHandlers.foulSceneEnd, nullptr);
    EXPECT_NE(matchHandlers.foulResumeFollowUp, nullptr);
    EXPECT_EQ(phsSceneModelParam(), 74);
    phsSceneHookStart();
    EXPECT_EQ(sysFrameRateRoutine(), 1);
    phsSceneHookEnd();
    EXPECT_EQ(sysFrameRateRoutine(), 0);
    sysFrameRateControlReset();
}

}  // namespace

// The game's commentary speaks network play: the host mirrors each phrase
// request to its peer, which says it through its own commentary; the
// client asks for nothing of its own.
namespace {
std::vector<int32_t> g_cmtHeard;   // group and word of each request, in pairs
void cmtHeard(int32_t group, uint32_t word, int32_t, int32_t)
{
    g_cmtHeard.push_back(group);
    g_cmtHeard.push_back(int32_t(word));
}
}  // namespace

TEST_F(Wiring, TheHostsPhraseRequestsAreSaidOnTheClient)
{
    static const CmtTrace trace = {nullptr, cmtHeard};
    g_cmtHeard.clear();
    cmtSetTrace(&trace);
    NetPair pair;
    pair.start();
    for (NetStation *s : {pair.host.get(), pair.client.get()}) {
        pair.use(s);
        netSetReceiveCallback(qvMultiplayExecMain);
    }
    pair.host->t.peers[1].ready = 1;   // a joined peer gets what goes to every peer
    pair.use(pair.client.get());
    EXPECT_EQ(cmtSay(117, 0x70, 1), 0);
    EXPECT_TRUE(g_cmtHeard.empty()) << "the client waits for the host's requests";
    pair.use(pair.host.get());
    cmtSay(117, 0x40000070, 1);
    EXPECT_EQ(g_cmtHeard, (std::vector<int32_t>{117, 0x40000070})) << "the host says its own at once";
    pair.frames(2);
    EXPECT_EQ(g_cmtHeard, (std::vector<int32_t>{117, 0x40000070, 117, 0x40000070})) << "and the client hears it";
    cmtSetTrace(nullptr);
}
