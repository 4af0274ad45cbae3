// The one list of hooks the game still leaves to their stand-ins.
//
// gameWireSubsystems assigns every hook whose subsystem exists.  The hooks
// below still answer with the stand-in their table starts with (or with
// nothing, for tables whose empty entries do nothing), because the
// subsystem named beside each is not in the tree yet.  The wiring test
// fails on a stand-in that is not listed here and on a listed entry that is
// wired: an issue that lands a subsystem takes its entries off this list
// and wires them in the same change.
#pragma once

#include <cstdint>

enum GameHookTable : uint8_t {
    GAME_HOOKS_STARTUP,        // SysStartupSteps (g_sysStartupSteps)
    GAME_HOOKS_GFX,            // SysGfxHooks (g_sysGfxHooks)
    GAME_HOOKS_FRAME,          // SysFrameServices (g_sysFrameServices)
    GAME_HOOKS_MODE,           // SysModeServices (g_sysModeServices)
    GAME_HOOKS_LANGUAGE,       // SysLanguageServices (g_sysLanguageServices)
    GAME_HOOKS_FRONT,          // FrontHooks (g_frontHooks)
    GAME_HOOKS_FRAME_JOBS,     // FrameJobHooks (sysFrameJobsHooks)
    GAME_HOOKS_MATCH_SOUND,    // MtSoundService (mtSnd)
    GAME_HOOKS_MATCH_CAMERA,   // MtCameraService (mtCam)
    GAME_HOOKS_MATCH_GFX,      // MtGfxService (mtGfx)
    GAME_HOOKS_MATCH_MODEL,    // MtModelService (mtMdl)
    GAME_HOOKS_MATCH_NET,      // MtNetService (mtNet)
    GAME_HOOKS_MATCH_BALL,     // MtBallService (mtBallSvc)
    GAME_HOOKS_MATCH_ACTIONS,  // MtActionsService (mtActions)
    GAME_HOOKS_MATCH_KEEPER,   // MtKeeperService (mtKeeper)
    GAME_HOOKS_MATCH_TEAM_AI,  // MtTeamAiService (mtTeamAi)
    GAME_HOOKS_MATCH_CPU_AI,   // MtCpuAiService (mtCpuAi)
    GAME_HOOKS_MATCH_FLOW,     // MtFlowService (mtFlow)
    GAME_HOOKS_MODE_HANDLERS,  // the handlers of modes 0-15 (slot = mode)
    GAME_HOOKS_FE_SERVICES,    // FeServiceHooks (g_feServiceHooks)
    GAME_HOOKS_FRONT_MODE,     // FeModeHooks (g_feModeHooks)
    GAME_HOOKS_PAD_NET,        // PadNetHooks (g_padNetHooks)
    GAME_HOOKS_NET_SESSION,    // NetSessionHooks (g_netSessionHooks)
    GAME_HOOKS_FE_SETUP,       // FeSetupHooks (g_feSetupHooks)
    GAME_HOOKS_NET_SERVICES,   // NetSessionServices (g_netSessionServices)
    GAME_HOOKS_NET_STEPS,      // NetSessionSteps (g_netSessionSteps)
    GAME_HOOKS_DEMO_PLAYER,    // RplDemoServices (rplDemoServices)
    GAME_HOOKS_SHOW,           // RplShowServices (rplShowServices)
    GAME_HOOKS_DEBUG_MENU,     // GameDebugMenuHooks (g_gameDebugMenuHooks)
    GAME_HOOKS_NET_LAYER,      // NetLayerHooks (g_netLayerHooks)
    GAME_HOOKS_COMMENTARY,     // CmtServices (cmtSetServices)
    GAME_HOOKS_MATCH_PREPLAY,  // MtPrePlayService (mtPrePlay)
    GAME_HOOKS_TABLES,
};

struct GameStandin {
    uint8_t     table;        // GameHookTable
    uint16_t    slot;         // entry index in its table (all entries are function pointers)
    const char *entry;
    const char *replacedBy;   // the subsystem that will replace it
};

const GameStandin *gameStandins(int32_t *count);
const char *gameHookTableName(int32_t table);
// The listed entry of a table slot, or null.
const GameStandin *gameStandinFind(int32_t table, int32_t slot);
