// The front end's hand-overs to the other modes and the start of a match.
#include "prg/frontend/fe_mode.h"

#include <cstring>

#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_setup.h"
#include "prg/match/core/records.h"
#include "prg/motion/motion.h"
#include "prg/ui/screen/scr_loading.h"
#include "core/modslot.h"
#include "fs/loader.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    SLOT_4 = 4,
    SLOT_5 = 5,
    SLOT_6 = 6,
    MODULE_ATTRACT = 9,
    MOTION_BANK_MENU = 1,
    // The competition record's flow section: the page word at +108, its
    // flags at +112 and the match byte at +10.
    FLOW_PAGE = 108,
    FLOW_FLAGS = 112,
    FLOW_MATCH_BYTE = 10,
    FLOW_PAGE_CONTINUE = 0x800,
    FLOW_PAGE_NEW = 0x10009,
    TEAM_NO_PLAN_A = 202,
    TEAM_NO_PLAN_B = 203,
};

uint8_t s_attractStep;
int32_t s_startStep;

void put32(uint8_t *at, uint32_t v) { std::memcpy(at, &v, 4); }

uint32_t get32(const uint8_t *at)
{
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

// Mode 7's entry into the competition record: a new game starts its flow,
// a continued one (sub-item 1) goes to its page.
void careerEnter()
{
    uint8_t *work = g_feModeHooks.careerWork();
    uint8_t *flow = g_feModeHooks.careerFlow();
    if (work && flow) {
        if (g_feMainMenu.subItem == 1) {
            put32(flow + FLOW_PAGE, FLOW_PAGE_CONTINUE);
        } else {
            put32(flow + FLOW_FLAGS, get32(flow + FLOW_FLAGS) | 1u);
            put32(flow + FLOW_PAGE, FLOW_PAGE_NEW);
        }
        put32(work, 0);
    }
    sysSlotClear(SLOT_6);
    sysSlotClear(SLOT_5);
}

// Each frame's work and the conditions of a hand-over; true when it may go.
bool handOverReady(uint16_t state)
{
    switch (state) {
    case FE_STATE_COMPETITION:
        if (gameSettings.matchType != FE_MATCH_TYPE_CAREER || g_feMainMenu.subItem != 0)
            sndStop(FE_STREAM_MENU);
        return feCommonRelease() == 1;
    case FE_STATE_ATTRACT:
        sndStop(FE_STREAM_MENU);
        return sndStreamIdle(FE_STREAM_MENU) && fsLoadAllIdle() && feCommonRelease() == 1;
    case FE_STATE_ENDING:
        sndStop(FE_STREAM_ENDING_STOP);
        return uiLoadingEnd(0) == 1 && feCommonRelease() == 1;
    default:   // edit, network
        return fsLoadAllIdle() && feCommonRelease() == 1;
    }
}

}  // namespace

int32_t feHandOverStep(uint16_t state)
{
    if (!handOverReady(state))
        return 0;
    feUnbindMenuButtons();
    feSetModeState(FE_STATE_INIT);
    switch (state) {
    case FE_STATE_COMPETITION:
        careerEnter();
        sysModeSet(0, SYS_MODE_CAREER);
        break;
    case FE_STATE_EDIT:
        feSetupByteSet(FE_SETUP_VENUE_COND3, 1);
        sysModeSet(0, SYS_MODE_EDIT);
        sndStop(FE_STREAM_MENU);
        break;
    case FE_STATE_ATTRACT:
        sysModeSet(0, SYS_MODE_ATTRACT);
        feAttractHandover();
        break;
    case FE_STATE_NETWORK:
        sysModeSet(0, SYS_MODE_NETWORK);
        sndStop(FE_STREAM_MENU);
        break;
    default:
        sysSlotClear(SLOT_6);
        sysSlotClear(SLOT_5);
        motFreeBank(MOTION_BANK_MENU);
        sysModeSet(0, SYS_MODE_HIGHLIGHTS);
        break;
    }
    return 1;
}

void feAttractHandover()
{
    switch (s_attractStep) {
    case 0:
        sysSlotClear(SLOT_4);
        s_attractStep = 1;
        return;
    case 1:
        // The shell answers non-zero once the module is recorded resident
        // (0 only without its table or for a number past it); like every
        // other caller, wait for that before the slots are emptied.
        if (sysModuleActivate(MODULE_ATTRACT) != 0)
            s_attractStep = 2;
        return;
    default:
        sysSlotClear(SLOT_6);
        sysSlotClear(SLOT_5);
        sysModeSet(0, SYS_MODE_ATTRACT);
        s_attractStep = 0;
        return;
    }
}

// The match mode by match type; the modes of training, the shoot-out and
// a replay's playback leave module slots 4 and 5 first.
static int32_t matchMode(uint32_t type)
{
    switch (type) {
    case FE_MATCH_TYPE_TRAINING: return SYS_MODE_TRAINING;
    case FE_MATCH_TYPE_SHOOTOUT: return SYS_MODE_MATCH_PLAY2;
    case FE_MATCH_TYPE_REPLAY: return SYS_MODE_MATCH_PLAY3;
    default: return FE_MATCH_ENTRY_MODE;
    }
}

static void startMatchPrepare()
{
    uint32_t type = gameSettings.matchType;
    sndStop(FE_STREAM_MENU);
    if (type == FE_MATCH_TYPE_TRAINING || type == FE_MATCH_TYPE_SHOOTOUT || type == FE_MATCH_TYPE_REPLAY)
        uiLoadingEnd(0);
    if (uint8_t *flow = g_feModeHooks.careerFlow(); flow && g_feModeHooks.careerWork())
        flow[FLOW_MATCH_BYTE] = 255;
    feSetupByteSet(FE_SETUP_AWAY_FORM, 0);
    feSceneLightsRelease();
    if (type == FE_MATCH_TYPE_REPLAY)
        return;
    g_feModeHooks.venueApplySettings();
    g_feModeHooks.prepareMatch();
    for (int32_t side = 0; side < 2; side++) {
        uint16_t team = feSetupTeam(side);
        if (team != TEAM_NO_PLAN_A && team != TEAM_NO_PLAN_B)
            g_feModeHooks.teamPlanApply(side, team);
    }
}

int32_t feModeStartMatch()
{
    if (s_startStep == 0) {
        startMatchPrepare();
        s_startStep = 1;
        return 0;
    }
    if (feCommonRelease() != 1 || !sndStreamIdle(FE_STREAM_MENU))
        return 0;
    s_startStep = 0;
    feSetModeState(FE_STATE_INIT);
    sysSlotClear(SLOT_6);
    int32_t mode = matchMode(gameSettings.matchType);
    if (mode != FE_MATCH_ENTRY_MODE) {
        sysSlotClear(SLOT_4);
        sysSlotClear(SLOT_5);
    }
    sysModeSet(0, mode);
    return 1;
}

void feHandOverReset()
{
    s_attractStep = 0;
    s_startStep = 0;
}
