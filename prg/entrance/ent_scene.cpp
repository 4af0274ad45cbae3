// The entrance scene (mode 9): the ceremony before the match as seven
// steps (begin, load, run the cuts, closing cue, clear, hand over, rest),
// or for the game modes without a ceremony the venue view until a button;
// then the match main state machine (mode 8).
#include "prg/entrance/entrance.h"

#include "core/heap.h"
#include "core/modslot.h"
#include "fs/loader.h"
#include "prg/camera/cam_director.h"
#include "prg/camera/cam_match.h"
#include "prg/commentary/commentary.h"
#include "prg/entrance/ent_local.h"
#include "prg/entrance/ent_panels.h"
#include "prg/entrance/ent_pending.h"
#include "prg/entrance/ent_work.h"
#include "prg/frontend/fe_kits.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/core/preplay.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/camera.h"
#include "prg/match_db/db_bridge.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_emblem_page.h"
#include "prg/matchflow/mf_hud_load.h"
#include "prg/model/mdl_draw.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"
#include "prg/scenes/props/props.h"
#include "prg/sound/sound.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/text/font_table.h"
#include "prg/venue/venue.h"
#include "input/pad.h"
#include "snd/snd.h"
#include "shell/shell_modes.h"

namespace {

enum : int32_t {
    STEP_REST = 6,
    MODULE_SCENE = 8, MODULE_MATCH = 17, MODULE_DEBUG = 3,
    SLOT_4 = 4, SLOT_6 = 6,
    VENUE_SHOT_SECONDS = 24,
    AREA_ENTRANCE = 10,
    FONT_A = 27, FONT_B = 24,
    BANK_MATCH = 3,
    KINDS_HIDE_END = 0x1c1e, KINDS_MENU = 0x3,
    PROP_SET_ENTRANCE_END = 12,
};
constexpr uint32_t PAD_DECIDE = 0x20000;
constexpr float OFF_PITCH_X = 32767.0f, OFF_PITCH_Z = 8729.0f;

struct EntranceScene {
    uint8_t step;       // the entrance step 0-6
    uint8_t subStep;    // the step handlers' own sequence
};
EntranceScene s_scene;
bool s_debugPrepared;   // the debug entry has prepared the match
bool s_viewLoading;     // the venue view is loading its venue

int32_t moduleSlot(int32_t module) { return sysModuleSlot(module); }

void activateUnlessActive(int32_t module)
{
    int32_t slot = moduleSlot(module);
    if (!(sysSlotModule(slot) == module && sysSlotIsActive(slot)))
        sysModuleActivate(module);
}

void next() { s_scene.subStep++; }

// Step 0.
int32_t stepBegin()
{
    scnEntranceWorkReset();
    return 1;
}

// Step 1: the ceremony's content, a sub-step a frame.
int32_t stepLoad()
{
    EntranceScene &s = s_scene;
    switch (s.subStep) {
    case 0:
        for (PlayerObject &p : motPlayers)
            p.posX = OFF_PITCH_X, p.posZ = OFF_PITCH_Z;
        break;
    case 1:
        activateUnlessActive(MODULE_MATCH);
        if (int32_t m = cmtModuleOfLanguage(); m >= 0)
            activateUnlessActive(m);
        break;
    case 2:
        if (!fsLoadAllIdle())
            return 0;
        break;
    case 3:
        objEnable(0);
        mflMatchStartInit();
        sndMatchCrowdSelect();
        sndMatchCallbacksRegister();
        if (!mflVenueKept) {
            memEnterVenueLoadLayout();
            scnVenueResetLoader();
            scnVenueLoad();
        }
        scnCaptionSetStart();
        scnShotScriptsLoad();
        break;
    case 4: break;
    case 5:
        // The venue's requests that the loader refused are asked again
        // here: until they are queued the venue's load is not done.
        if (!scnCaptionSetStep() || !fsLoadAllIdle() || sndBankLoadStep() ||
            (!mflVenueKept && scnVenueLoadPending()))
            return 0;
        if (!mflVenueKept)
            memLeaveVenueLoadLayout();
        mdlApplyLightPreset(matchSetup.stadium, matchSetup.weather, matchSetup.timeOfDay, matchSetup.lookCondition);
        mtFogApply(1);
        break;
    case 6:
        if (!fsLoadAllIdle())
            return 0;
        mtSetPeriod(0);
        scnPanelsInit();
        s.subStep = 7;
        [[fallthrough]];
    case 7:
        mflEmblemLoaders()->flagsLoadStart();
        s.subStep = 8;
        [[fallthrough]];
    case 8:
        if (mflEmblemLoaders()->flagsLoadWait() != 1)
            return 0;
        s.subStep = 9;
        [[fallthrough]];
    case 9:
        mflEmblemLoaders()->pageReset();
        break;
    case 10:
        if (mflEmblemLoaders()->pageLoadStep() != 1)
            return 0;
        s.subStep = 11;
        [[fallthrough]];
    case 11:
        mflEmblemLoaders()->flagsRelease();
        ballNetClothSetup();
        mdlEnable(1);
        break;
    case 12:
        if (!fsLoadAllIdle())
            return 0;
        break;
    case 13:
        if (!fsLoadAllIdle())
            return 0;
        s.subStep = 16;
        [[fallthrough]];
    case 16:
        if (!fsLoadAllIdle())
            return 0;
        scnPlaylistBuild();
        scnFrameRateCeremony();
        break;
    case 17:
        if (fsLoadAllIdle())
            s.subStep = 32;
        return 0;
    case 32:
        mtCameraReset();
        entWork.flags |= ENT_F_LOADED;
        s.subStep = 0;
        return 1;
    default:
        return 0;
    }
    next();
    return 0;
}

// Step 2: the cuts, every frame.
int32_t stepRun()
{
    if (!(entWork.flags & ENT_F_LOADED)) {
        scnActorsMotionStep();
        scnActorsWalkScript();
        scnActorsMove();
    }
    scnPlaylistRun();
    scnCutMotionStream();
    scnShotRun();
    scnCutDispatch();
    scnPanelsRun();
    sndCommentarySessionOp1();
    sndAmbienceInit();
    sndEntranceScript();
    return entWork.pending == 0;
}

// Step 3: the closing sound cue.
int32_t stepCue()
{
    if (s_scene.subStep == 0) {
        if (fsLoadAllIdle())
            s_scene.subStep = 1;
        return 0;
    }
    return sndEntranceClosingCue() == 1;
}

// Step 4: the ceremony's objects go, in one frame.
int32_t stepClear()
{
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
        PlayerObject &p = motPlayers[a];
        p.motion->shown = 0;
        p.posY = 0.0f;
        motStart(p.motion.get(), MOT_ID_REST, 0.0f);
        if (ModelObject *m = mdlActorModel(&p))
            mdlResetCulling(m);
    }
    mdlResetActorExpressions();
    // A ceremony left in its warm-up still gives the match its ball shadow.
    mdlSetBallShadowHidden(0);
    if (entWork.flags & ENT_F_OFFICIALS)
        scnCompanionsFree();
    objHide(KINDS_HIDE_END);
    objDestroy(uint16_t(entWork.createdKinds));
    objDestroyKinds12();
    objSetKind7Entries(4);
    // The saved frame interval is put back before the record is cleared,
    // which would otherwise restore an interval of 0.
    scnFrameRateRestore();
    scnEntranceWorkReset();
    scnShotScriptsRelease();
    scnPanelsShutdown();
    sndCommentarySessionOp2();
    sndAmbienceHalt();
    uiFontUnload(FONT_A);
    uiFontUnload(FONT_B);
    return 1;
}

// Step 5: the match's players set up again.
int32_t stepHandOver()
{
    EntranceScene &s = s_scene;
    switch (s.subStep) {
    case 0:
        if (memAreaExists(AREA_ENTRANCE))
            memAreaDestroy(AREA_ENTRANCE);
        phsPropSetSelect(PROP_SET_ENTRANCE_END);
        s.subStep = 1;
        return 0;
    case 1:
        if (sysModeGet(0) != SYS_MODE_ENTRANCE) {
            s.subStep = 0;
            return 1;
        }
        dbApplyTeamPlanToActors();
        mtMatchPlayersInit();
        motLoadBank(BANK_MATCH);
        s.subStep = 2;
        return 0;
    default:
        if (!fsLoadAllIdle())
            return 0;
        s.subStep = 0;
        return 1;
    }
}

int32_t stepRest() { return 0; }

typedef int32_t (*StepFn)();
const StepFn kSteps[STEP_REST + 1] = {stepBegin, stepLoad, stepRun, stepCue, stepClear, stepHandOver, stepRest};

// States 7-10: the ball drawable again, then the match.
void toMatch()
{
    scnBallDrawable(1);
    // The last cut faded the screen out; the match fades its own picture
    // in from the kick-off, so the screen's fade is lifted here.
    uiFadeSetClear();
    gameSettings.matchFrame = 0;
    sysModeSet(1, 0);
    sysModeSet(2, 0);
    gameSettings.matchOption = 0;
    sysModeSet(0, SYS_MODE_MATCH);
}

// The venue view shows the venue the pre-match scene left in the scene.
// The debug menu's entry comes without it (the view stood over a bare
// sky), so the view loads it first, as the match's own load would.  1 once
// the venue's files are there (or it was kept).
int32_t venueViewLoad()
{
    if (mflVenueKept)
        return 1;
    if (!s_viewLoading) {
        memEnterVenueLoadLayout();
        scnVenueResetLoader();
        scnVenueLoad();
        s_viewLoading = true;
        return 0;
    }
    return !scnVenueLoadPending() && fsLoadAllIdle();
}

// A venue the view loaded itself: started (its objects copied out of the
// load area), the loading layout is left and the venue kept for the match,
// whose load then skips it.
void venueViewKeep()
{
    if (!s_viewLoading)
        return;
    memLeaveVenueLoadLayout();
    s_viewLoading = false;
    mflVenueKept = 1;
}

void venueView()
{
    mdlReleaseLights();
    mdlApplyDefaultLights();
    scnVenueStart();
    objEnable(1);
    ballNetClothSetup();
    mtCameraModeSet(MT_CAM_MODE_INTRO_VENUE);
    camMatchSetIntroShotTime(VENUE_SHOT_SECONDS);
    camUpdate();
}

// The debug entry skips the pre-match scene, whose HUD load record bakes
// the squads' name and number labels and the stadium's: the squad, line-up
// and conditions panels read them.  So the entry runs the record itself
// once the match is prepared (it returns at once when the labels exist).
void debugEntryPrepare()
{
    if (!s_debugPrepared) {
        if (!fsLoadAllIdle())
            return;
        fePrepareMatch();
        scnVenueApplySettings();
        sysSlotReset(SLOT_4);
        sysSlotReset(SLOT_6);
        mflHudLoaders()->recordInit();
        s_debugPrepared = true;
    }
    if (!mflHudLoaders()->loadStep())
        return;
    s_debugPrepared = false;
    sysModeSet(1, 0);
}

}  // namespace

int32_t scnEntranceStep()
{
    if (s_scene.step > STEP_REST)
        s_scene.step = 0;
    int32_t done = kSteps[s_scene.step]();
    if (done && s_scene.step < STEP_REST) {
        s_scene.subStep = 0;
        s_scene.step++;
    }
    return done;
}

uint8_t scnEntranceStepGet() { return s_scene.step; }
uint8_t scnEntranceSubStepGet() { return s_scene.subStep; }
void    scnEntranceStepsClear() { s_scene = EntranceScene{}; }
void    scnEntranceStepsSet(uint8_t step, uint8_t subStep) { s_scene = EntranceScene{step, subStep}; }

void scnEntranceStart(int32_t requestedKind, uint8_t lightingRule)
{
    entWork.requestedKind = requestedKind;
    entWork.lightingRule = lightingRule;
}

void scnEntrance()
{
    switch (sysModeGet(1)) {
    case 0:
        scnEntranceStart(ENT_KIND_AUTO, ENT_LIGHT_BY_VENUE);
        sysModeSet(1, 1);
        [[fallthrough]];
    case 1:
        mtMatchOptionSet(4);
        if (gameSettings.matchType == 5 || gameSettings.matchType == 7) {
            s_viewLoading = false;
            sysModeSet(1, 2);
            return;
        }
        scnEntranceStepsClear();
        sysModeSet(1, 3);
        return;
    case 2:
        if (!venueViewLoad())
            return;
        venueView();
        venueViewKeep();
        sysModeSet(1, 6);
        return;
    case 3:
        activateUnlessActive(MODULE_SCENE);
        sysModeSet(1, 4);
        return;
    case 4:
        if (fsLoadAllIdle())
            sysModeSet(1, 5);
        return;
    case 5:
        scnEntranceStep();
        if (s_scene.step == STEP_REST) {
            sysSlotClear(moduleSlot(MODULE_SCENE));
            scnEntranceStepsClear();
            camOnModeLeave(MT_CAM_MODE_PRE_MATCH);
            sysModeSet(1, 7);
        }
        return;
    case 6:
        camUpdate();
        if (padTestPressed(0, PAD_DECIDE)) {
            camOnModeLeave(MT_CAM_MODE_INTRO_VENUE);
            sysModeSet(1, 7);
        }
        return;
    case 7: case 8: case 9: case 10:
        toMatch();
        return;
    case 11:
        // A new debug entry prepares again, even after one left mid-wait.
        s_debugPrepared = false;
        if (sysModuleActivate(MODULE_DEBUG))
            sysModeSet(1, 12);
        return;
    case 12:
        debugEntryPrepare();
        return;
    default:
        sysModeSet(1, 0);
        return;
    }
}
