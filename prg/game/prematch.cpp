// The pre-match scene (mode 5): the front end's pre-match screen, while
// the match content loads behind it one step at a time (each background
// step after four idle loader frames); on "start" the essential loading is
// finished in the foreground and the scene hands over to the entrance
// (quick start) or the match mode; on "back" it releases what it loaded and
// returns to the front end.
#include "prg/game/prematch.h"

#include "core/heap.h"
#include "core/modslot.h"
#include "fs/loader.h"
#include "prg/commentary/commentary.h"
#include "prg/data/gamedb.h"
#include "prg/entrance/entrance.h"
#include "prg/frontend/fe_kits.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_prematch.h"
#include "prg/game/prematch_pending.h"
#include "prg/hud/hud_labels.h"
#include "prg/match/core/records.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_hud_load.h"
#include "prg/matchflow/mf_menu_res.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"
#include "prg/sound/sound.h"
#include "prg/venue/venue.h"
#include "shell/shell_modes.h"

namespace {

enum : int32_t {
    IDLE_FRAMES = 3,
    MENU_MODE_PRE_MATCH = 2,
    PRE_MATCH_AREA = 11,
    SLOT_4 = 4, SLOT_5 = 5, SLOT_6 = 6,
    MODULE_SCENE = 3, MODULE_MENU = 8, MODULE_MATCH = 17,
    BANK_2 = 2, BANK_3 = 3,
    SCREEN_RUNS = 2, SCREEN_START = 0, SCREEN_BACK = 1,
    VENUE_STEP_STARTED = 3,
};

struct PreMatch {
    int32_t state;        // scnPreMatchStep's state 0-6
    int32_t loaderStep;
    int32_t idle;         // loader-idle frames still to wait
    int32_t netStep;
    int32_t venueStep;    // scnVenueLoadStep's step 0-5
    uint8_t pauseTask;    // the pause task was made
    uint8_t modelsOn;     // the model passes as the front end left them
};
PreMatch s_pm;

// Finishes the loaded sets and starts the venue in the scene.
void venueFinishAndStart()
{
    scnVenueResLoadFinish();
    scnVenueStart();
}

}  // namespace

void scnPreMatchReset() { s_pm.state = 0; }

void scnPreMatchLoadReset()
{
    s_pm.loaderStep = 0, s_pm.netStep = 0, s_pm.idle = IDLE_FRAMES, s_pm.pauseTask = 0;
}

void scnVenueLoadReset() { s_pm.venueStep = 0; }

int32_t scnVenueLoadStep(int32_t background)
{
    for (;;) {
        switch (s_pm.venueStep) {
        case 0:
            memEnterVenueLoadLayout();
            scnVenueResetLoader();
            s_pm.venueStep = 1;
            break;
        case 1:
            if (!scnVenueResLoadStep())
                return 0;
            s_pm.venueStep = 2;
            if (background)
                return 0;
            break;
        case 2:
            if (scnVenueLoadPending() || !fsLoadAllIdle()) {
                if (background)
                    return 0;
                // In the foreground the remaining loads are waited for here.
                s_pm.venueStep = 3;
                return 0;
            }
            venueFinishAndStart();
            s_pm.venueStep = 4;
            if (background)
                return 0;
            break;
        case 3:
            if (scnVenueLoadPending() || !fsLoadAllIdle())
                return 0;
            venueFinishAndStart();
            s_pm.venueStep = 4;
            break;
        case 4:
            memLeaveVenueLoadLayout();
            mflVenueKept = 1;
            s_pm.venueStep = 5;
            return 1;
        default: return 1;
        }
    }
}

int32_t scnVenueUnloadStep()
{
    if (!fsLoadAllIdle())
        return 0;
    if (mflVenueKept || s_pm.venueStep >= VENUE_STEP_STARTED)
        scnVenueEnd();
    else
        scnVenueResLoadAbort();
    memLeaveVenueLoadLayout();
    mflVenueKept = 0;
    s_pm.venueStep = 0;
    return 1;
}

int32_t scnPreMatchLoadStep(int32_t background)
{
    if (!mflHudLoaders()->loadStep())
        return 0;
    if (background) {
        if (!fsLoadAllIdle()) {
            s_pm.idle = IDLE_FRAMES;
            return 0;
        }
        if (s_pm.idle > 0) {
            s_pm.idle--;
            return 0;
        }
    }
    switch (s_pm.loaderStep) {
    case 0:
        cmtModuleActivate();
        s_pm.loaderStep = mflVenueKept ? 2 : 1;
        break;
    case 1:
        if (!scnVenueLoadStep(background))
            return 0;
        s_pm.loaderStep = 2;
        [[fallthrough]];
    case 2:
        mflMenuLoaders()->resourcesLoad();
        s_pm.loaderStep = 3;
        if (background)
            return 0;
        [[fallthrough]];
    case 3:
        sysModuleActivate(MODULE_MATCH);
        s_pm.loaderStep = 4;
        if (background)
            return 0;
        motLoadBank(BANK_2);
        s_pm.loaderStep = 5;
        break;
    case 4:
        motLoadBank(BANK_2);
        s_pm.loaderStep = 5;
        break;
    case 5:
        motLoadBank(BANK_3);
        s_pm.loaderStep = 6;
        break;
    case 6:
        scnApplyLineups();
        s_pm.loaderStep = 7;
        break;
    default:
        return scnAcquirePlayerTextures() || !background;
    }
    return background ? 0 : s_pm.loaderStep > 3;
}

void scnPreMatchRelease()
{
    mdlEnable(0);
    mdlResetKitCache();
    feMatchAssets(3);
    sysSlotClear(SLOT_6);
    cmtSessionEnd();
    sndAmbienceReset();
    hudLabelSetsFree();
    motFreeBank(6);
    dbReleaseSecondUserTeam();
    if (memAreaExists(15))
        memAreaDestroy(15);
}

int32_t scnPreMatchStep()
{
    switch (s_pm.state) {
    case 0:
        scnVenueLoadCommon();
        scnVenueApplySettings();
        mflHudLoaders()->recordInit();
        gameSettings.leaveToFrontEnd = 0;
        // The kit selection leaves the model passes on, and the lineups
        // loaded behind the menu would stand in front of it at the preview
        // camera: the menu draws no models, the start gives the passes back.
        s_pm.modelsOn = uint8_t(mdlDrawEnabled());
        mdlEnable(0);
        feMatchAssets(0);
        if (!cmtGetContext()->running) {
            cmtStart();
            sndAmbienceStart(&sndAmbienceDirector);
        }
        s_pm.state = 1;
        return 0;
    case 1:
        if (!fsLoadAllIdle())
            return 0;
        feMatchAssets(1);
        [[fallthrough]];
    case 2:
        scnPreMatchLoadReset();
        if (!mflVenueKept)
            scnVenueLoadReset();
        memAreaCreateClosed(PRE_MATCH_AREA);
        s_pm.state = 3;
        [[fallthrough]];
    case 3: {
        if (!mflPause.menuStartedMode)
            mflMenuLoaders()->tasksStart(MENU_MODE_PRE_MATCH);
        if (!s_pm.pauseTask) {
            mflMenuLoaders()->breakTaskCreate();
            s_pm.pauseTask = 1;
        }
        scnPreMatchLoadStep(1);
        int32_t choice = scnIsNetMatch() ? (scnNetTeamPlanStep() ? SCREEN_START : SCREEN_RUNS) : fePreMatchMenu();
        if (choice == SCREEN_RUNS)
            return 0;
        memAreaDestroy(PRE_MATCH_AREA);
        if (choice == SCREEN_BACK) {
            feMatchAssets(3);
            s_pm.state = 6;
            return 0;
        }
        mdlEnable(s_pm.modelsOn);
        sysSlotClear(SLOT_4);
        mflMenuLoaders()->tasksStop();
        feMenuPackRelease();
        feMatchAssets(2);
        s_pm.state = 4;
        return 0;
    }
    case 4:
        if (!scnPreMatchLoadStep(0))
            return 0;
        s_pm.state = 5;
        [[fallthrough]];
    case 5:
        if (!fsLoadAllIdle())
            return 0;
        mflMatchMainReset();
        if (scnQuickStartEnabled()) {
            motFreeBank(BANK_3);
            return 2;
        }
        return 1;
    default:
        if (!scnVenueUnloadStep() || !fsLoadAllIdle())
            return 0;
        scnPreMatchRelease();
        mflMenuLoaders()->breakTaskDestroy();
        mflMenuLoaders()->resourcesRelease();
        return 3;
    }
}

void scnPreMatch()
{
    switch (sysModeGet(1)) {
    case 0:
        sysModuleActivate(MODULE_SCENE);
        sysModuleActivate(MODULE_MENU);
        sysSlotDeactivate(SLOT_5);
        sysModeSet(1, 1);
        return;
    case 1:
        if (!fsLoadAllIdle())
            return;
        scnPreMatchReset();
        sysModeSet(1, 2);
        return;
    default:
        switch (scnPreMatchStep()) {
        case 1:
            sysSlotClear(SLOT_5);
            gameSettings.matchOption = 0;
            // The entrance would switch the kept venue's scene objects on;
            // straight to the match, the hand-over does.
            if (mflVenueKept)
                objEnable(1);
            sysModeSet(0, SYS_MODE_MATCH);
            return;
        case 2: sysModeSet(0, SYS_MODE_ENTRANCE); return;
        case 3: sysModeSet(0, SYS_MODE_SELECT); return;
        default: return;
        }
    }
}

PreMatchInfo scnPreMatchInfo() { return {s_pm.state, s_pm.loaderStep, s_pm.venueStep, s_pm.idle}; }
