// The hooks still on stand-ins, each with the subsystem that will replace
// it (see standins.h).
#include "prg/game/standins.h"

#include <cstddef>

#include "prg/camera/demo_player.h"
#include "prg/commentary/commentary.h"
#include "prg/camera/show.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/front.h"
#include "prg/net/net_match_layer.h"
#include "prg/net/net_session.h"
#include "prg/net/net_transport.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_gfx.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_preplay.h"
#include "core/framejob.h"
#include "input/pad.h"
#include "shell/lang_select.h"
#include "shell/shell_hooks.h"
#include "shell/shell_modes.h"

#define STANDIN(table, Type, field, by) \
    {table, uint16_t(offsetof(Type, field) / sizeof(void (*)())), #field, by}
#define MODE(mode, by) {GAME_HOOKS_MODE_HANDLERS, uint16_t(mode), #mode, by}

namespace {

const char kCamera[] = "camera director and replay";
const char kNetwork[] = "network session";
const char kMatchFlow[] = "match flow (match set-up and game settings)";
const char kFrontEnd[] = "front end screens";
const char kModels[] = "model layer (match looks, head pose, ball model)";
const char kCareer[] = "career engine";
const char kCareerStructure[] = "career engine (competition structure)";
const char kCareerRounds[] = "career engine (cup round tables)";
const char kCareerKinds[] = "career engine (competition kinds)";
const char kTraining[] = "training mode (its sub-modes)";
const char kNetScreens[] = "network screens (pre-match menu screens, end window, status panel, message file)";
const char kNetPauseMenus[] = "match flow's network pause menus";
const char kMatchFlowHud[] = "match flow's HUD requests (free kick, half-way side)";
const char kPresentation[] = "match presentation (HUD hide, motion banks 2-3 and appearance buffers freed)";

const GameStandin s_standins[] = {
    // start-up and shut-down chains
    STANDIN(GAME_HOOKS_STARTUP, SysStartupSteps, mdlRegistrySetTexType, "model registry texture types"),
    // every frame
    STANDIN(GAME_HOOKS_FRAME, SysFrameServices, gameSettingsByte497, kMatchFlow),
    // the language screen
    STANDIN(GAME_HOOKS_LANGUAGE, SysLanguageServices, clubLabelsCopy, "front end club list"),
    // the front-end screens' services
    STANDIN(GAME_HOOKS_FE_SERVICES, FeServiceHooks, acquirePlayerTextures, "match presentation (player textures)"),
    // frame jobs
    STANDIN(GAME_HOOKS_FRAME_JOBS, FrameJobHooks, mdlSetFullScreenRect, "model layer full-screen rectangle"),
    STANDIN(GAME_HOOKS_FRAME_JOBS, FrameJobHooks, edtFrameHook, "edit mode"),
    // match services
    STANDIN(GAME_HOOKS_MATCH_CAMERA, MtCameraService, offsideCallClear, kCamera),
    STANDIN(GAME_HOOKS_MATCH_CAMERA, MtCameraService, followLookTarget, kCamera),
    STANDIN(GAME_HOOKS_MATCH_CAMERA, MtCameraService, zoomCurve, kCamera),
    STANDIN(GAME_HOOKS_MATCH_CAMERA, MtCameraService, distance, kCamera),
    STANDIN(GAME_HOOKS_MATCH_CAMERA, MtCameraService, replayMirrored, kCamera),
    STANDIN(GAME_HOOKS_MATCH_GFX, MtGfxService, highlightSave, "highlight drawing"),
    STANDIN(GAME_HOOKS_MATCH_GFX, MtGfxService, highlightRestore, "highlight drawing"),
    STANDIN(GAME_HOOKS_MATCH_MODEL, MtModelService, snapshotSave, "model layer (match model objects)"),
    STANDIN(GAME_HOOKS_MATCH_MODEL, MtModelService, snapshotRestore, "model layer (match model objects)"),
    STANDIN(GAME_HOOKS_MATCH_MODEL, MtModelService, motionSetReady, "motion banks (special-motion bank)"),
    STANDIN(GAME_HOOKS_MATCH_MODEL, MtModelService, eyeSet, kModels),
    STANDIN(GAME_HOOKS_MATCH_MODEL, MtModelService, playingClear, "motion system (the actors' playing flag)"),
    STANDIN(GAME_HOOKS_MATCH_NET, MtNetService, pauseOverlay, kNetPauseMenus),
    STANDIN(GAME_HOOKS_MATCH_FLOW, MtFlowService, portAnalogOff, kMatchFlow),
    STANDIN(GAME_HOOKS_MATCH_FLOW, MtFlowService, teamSettingsSave, kMatchFlow),
    STANDIN(GAME_HOOKS_MATCH_FLOW, MtFlowService, teamSettingsRestore, kMatchFlow),
    // the scenes before play: the entries no built routine answers (their
    // stand-ins are on the match's list, prg/game/match_standins.cpp)
    STANDIN(GAME_HOOKS_MATCH_PREPLAY, MtPrePlayService, teamPlanSave, "match flow's team-plan save area"),
    STANDIN(GAME_HOOKS_MATCH_PREPLAY, MtPrePlayService, aiPlayerExchange, "team AI's exchange at the change of ends"),
    STANDIN(GAME_HOOKS_MATCH_PREPLAY, MtPrePlayService, aiSetPiecePositions, "team AI's set-piece position step"),
    STANDIN(GAME_HOOKS_MATCH_PREPLAY, MtPrePlayService, subjectIdSet, "camera director's and commentary's subject id"),
    // the competition settings panels' structure, team-record, kind-class
    // and award calls, and the competition mode's cover
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, careerSetEntrySlotCount, kCareerStructure),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, careerEntrySlotCount, kCareerStructure),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, careerSetEntryLegs, kCareerStructure),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, careerEntryLegs, kCareerStructure),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, careerSetSlotsInUse, kCareerStructure),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, careerSetFlowTeamByte, kCareer),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, careerFirstRoundTeams, kCareerRounds),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, careerSetFirstRound, kCareerRounds),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, careerEntryTeamsSum, kCareerStructure),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, careerKindGroup, kCareerKinds),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, careerKindFamily, kCareerKinds),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, careerSetPendingAward, "career engine (points award)"),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, careerCoverScreen, "career mode flow (the career's cover picture)"),
    // edit mode's club maker: a blank user club, made at once
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, clubMaker, "edit mode (club maker)"),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, trainingPushSubMode, kTraining),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, trainingPopSubMode, kTraining),
    // the career's store of the team plan the pre-match menu offers
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, vsStorePlan, kCareer),
    // the pad layer's view of the network session, and what the transport
    // asks of the session and the network match layer
    STANDIN(GAME_HOOKS_FRONT_MODE, FeModeHooks, teamPlanApply, "team plan"),
    STANDIN(GAME_HOOKS_FRONT_MODE, FeModeHooks, lightSetApply, kModels),
    STANDIN(GAME_HOOKS_FRONT_MODE, FeModeHooks, saveReady, "save data (the save system's ready flag)"),
    // the front end's set-up screens: no competition, training, network
    // player or line-up scene is there
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, careerHumanTeams, kCareer),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, trainingSubMode, kTraining),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, trainingSubModeVariant, kTraining),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, trainingSubModeZero, kTraining),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, networkPlayerPort, kNetwork),
    STANDIN(GAME_HOOKS_FE_SETUP, FeSetupHooks, lineupScenesSetup, "match presentation (line-up scene)"),
    // what the network session asks of the subsystems around it (the
    // session's messages and states run; these calls answer nothing yet)
    STANDIN(GAME_HOOKS_NET_STEPS, NetSessionSteps, sideEntriesSet, kMatchFlow),
    // the replay demo player: the training demonstrations' camera settle
    // and overlay fades
    STANDIN(GAME_HOOKS_DEMO_PLAYER, RplDemoServices, matchCameraSettle, kTraining),
    STANDIN(GAME_HOOKS_DEMO_PLAYER, RplDemoServices, trainingFade, kTraining),
    // the ceremony show: only training's match engine reset registers its
    // in-match runner, no career calendar gives its option, and its
    // lighting, the closing's venue work and the career's save operation
    // wait for their subsystems (the show runs without them)
    STANDIN(GAME_HOOKS_SHOW, RplShowServices, inMatchLoad, kTraining),
    STANDIN(GAME_HOOKS_SHOW, RplShowServices, inMatchRelease, kTraining),
    STANDIN(GAME_HOOKS_SHOW, RplShowServices, careerOption, kCareer),
    STANDIN(GAME_HOOKS_SHOW, RplShowServices, scenePrepare, kPresentation),
    STANDIN(GAME_HOOKS_SHOW, RplShowServices, closing, "venue (lighting preset, heap area 10, prop set 12)"),
    STANDIN(GAME_HOOKS_SHOW, RplShowServices, saveOp, "save data (save operation 57)"),
    STANDIN(GAME_HOOKS_SHOW, RplShowServices, lighting, "venue (lighting presets, kit texture check)"),
    STANDIN(GAME_HOOKS_SHOW, RplShowServices, actorPlaced, kModels),
    // what the network match layer asks of the pause menus, the status
    // panel's notices, the match flow and the HUD
    STANDIN(GAME_HOOKS_NET_LAYER, NetLayerHooks, statusNoticesReset, kNetScreens),
    STANDIN(GAME_HOOKS_NET_LAYER, NetLayerHooks, peerNoticeShow, kNetScreens),
    STANDIN(GAME_HOOKS_NET_LAYER, NetLayerHooks, menuChoiceSend, kNetPauseMenus),
    STANDIN(GAME_HOOKS_NET_LAYER, NetLayerHooks, teamSidesSetup, kMatchFlow),
    STANDIN(GAME_HOOKS_NET_LAYER, NetLayerHooks, freeKickResume, kMatchFlowHud),
    STANDIN(GAME_HOOKS_NET_LAYER, NetLayerHooks, restartApply, kMatchFlow),
    STANDIN(GAME_HOOKS_NET_LAYER, NetLayerHooks, halfwaySideClear, kMatchFlowHud),
    // the commentary's services (every match is a friendly to it until then)
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, trainingSubModeFour, kTraining),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, kindCareerClass, kCareer),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, playerSeasonGoals, kCareer),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, cardLimit, kCareer),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, carriedBookings, kCareer),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, currentEntryRound, kCareer),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, roundState, kCareer),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, scorerTable, kCareer),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, fixtureLevelOne, "match flow (the fixture's fourth match condition)"),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, restartPulse, "match scenes (the restart scenes' one-frame pulse)"),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, keeperRemarkFlag, "match engine (the per-side keeper remark flag)"),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, competitionClass, kCareer),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, careerMode, kCareer),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, currentEntryIndex, kCareer),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, groupsLettered, kCareer),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, currentRoundRecord, kCareer),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, roundSpecialMatch, kCareer),
    STANDIN(GAME_HOOKS_COMMENTARY, CmtServices, teamRoundResult, kCareer),
    // modes of the game's own subsystems
    MODE(SYS_MODE_EDIT, "edit mode"),
    MODE(SYS_MODE_CAREER, "career mode"),
    MODE(SYS_MODE_TRAINING, "training mode"),
};

// Not hooks, but still missing from the picture:
// Nothing enters the ceremony show (mode 13) at a competition's end yet:
// the competitions' and the career's ends (front end competitions, career
// engine) will set its competition kind and team source and enter it.
// The watching players and the corner-taker scene call stand-ins in
// prg/scenes/stop_pending.cpp: the camera director's close-up and
// scripted shots (no close-up runs), a player's offside flag (his offside
// position now), the net collision response, the getting-up of a lying
// player, the standing tests and the goal-kick scene's ball fetch (nobody
// fetches).
// The pre-play services' skip test (skipRequested) answers at once for the
// scenes that ask it (the replay reads the viewer's pad itself,
// padSkipRequested); the highlights read the controllers themselves (start
// or decide ends the stadium flight or a viewing, start the whole show).
// A stored team (team 209 on the team-select grid) asks the save system
// for the user-team loads 33-38, which it has no action for yet: the
// refused load counts as nothing loaded and the grid comes back.  The break
// menu's team change screen asks for the same loads (33-37) when a side
// chose the edit team: refused, both sides choose their teams again (edit
// mode brings the loads).
// The session dispatcher hands the commentary every commentary message
// (type 27) a client receives (cmtNetReceive).

const char *const s_tableNames[GAME_HOOKS_TABLES] = {
    "startup", "gfx", "frame", "mode", "language", "front", "frame jobs",
    "match sound", "match camera", "match gfx", "match model", "match net", "match ball", "match actions",
    "match keeper", "match team AI", "match CPU AI", "match flow", "mode handlers", "front-end services",
    "front-end mode", "pad network", "network session", "front-end set-up", "network session services",
    "network session steps", "demo player", "ceremony show", "debug menu", "network match layer",
    "commentary services", "match pre-play",
};

}  // namespace

const GameStandin *gameStandins(int32_t *count)
{
    if (count)
        *count = int32_t(sizeof s_standins / sizeof s_standins[0]);
    return s_standins;
}

const char *gameHookTableName(int32_t table)
{
    return table >= 0 && table < GAME_HOOKS_TABLES ? s_tableNames[table] : "?";
}

const GameStandin *gameStandinFind(int32_t table, int32_t slot)
{
    for (const GameStandin &s : s_standins)
        if (s.table == table && s.slot == slot)
            return &s;
    return nullptr;
}
