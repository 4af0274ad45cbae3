// The attract cycle's demonstrations in the game: the fixture of the
// demonstration count, the match records prepared as for a match of the
// front end, then the match flow's loading and scene start (match option 4,
// which the match flow treats as the attract demo), and the entrance scene,
// the replay demo player over the recorded clips or the computer match
// itself (the last two ended by a start press), under the demo banner,
// before the match flow's teardown brings the attract cycle back.
#include "prg/game/demo_shows.h"

#include "gfx/gfx.h"
#include "prg/camera/cam_director.h"
#include "prg/camera/demo_player.h"
#include "prg/data/fixture.h"
#include "prg/data/option_data.h"
#include "prg/entrance/entrance.h"
#include "fs/loader.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/look_at.h"
#include "prg/matchflow/mf_officials.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/model/mdl_tex.h"
#include "prg/frontend/front.h"
#include "prg/game/wiring.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/camera.h"
#include "prg/matchflow/matchflow.h"
#include "prg/model/model.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"
#include "prg/venue/venue.h"
#include "core/random.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    STEP_PREPARE = 0, STEP_LOAD = 1, STEP_MODELS = 2, STEP_SHOW = 3, STEP_UNLOAD = 4,
    QUICK_START_OPTION = 15,
    DEMO_SECONDS = 70,          // the live match is ended after this much play
    FADE_SPEED = 16,
    FADE_AHEAD = 16,            // frames before a clip's end its fade starts
    FADE_IN = 0, FADE_OUT = 1,   // gfxFade's directions
    ENTRANCE_KIND_CHOOSE = 11, ENTRANCE_LIGHT_BY_VENUE = 2, ENTRANCE_STEP_REST = 6,
};

struct DemoRun {
    int32_t step;
    int32_t frames;             // counted frames of the live match
    uint8_t savedKind, savedSwing;
    uint8_t savedQuickStart;
    uint8_t lineupsApplied;
    uint32_t music;
};
DemoRun s_run;

// The fixture row of the demonstration count: teams, kits, venue and the
// rules of a short knockout match between two computer sides.
void demoFixture(int32_t count)
{
    const uint8_t *row = sysDemoFixtureRow(count);
    for (PadSlot &s : mtPadSlots)
        s.port = s.actor = 0xff;
    gameSettings.matchType = 0;
    matchSetup.teamId[0] = row[0];
    matchSetup.teamId[1] = row[2];
    gameSettings.kitChoice[0] = row[1];
    gameSettings.kitChoice[1] = row[3];
    matchSetup.stadium = row[4];
    matchSetup.timeOfDay = row[5];
    matchSetup.weather = row[6];
    matchSetup.venueOption = 1;
    matchSetup.cpuLevel = 2;
    matchSetup.supporterLevel[0] = matchSetup.supporterLevel[1] = 3;
    matchSetup.shootoutOn = 1;
    matchSetup.matchLength = 1;
    matchSetup.knockoutCode = 1;
    matchSetup.extraTimeOn = 0;
    matchSetup.goalRuleExtraTime = 0;
    matchSetup.subsSetting = 0;
    matchSetup.fastPlay = 0;
    matchSetup.ruleValue = sysRandomBelow(2) == 0 ? 2 : 0;
    camState.kind = row[7];
}

// The match records prepared for a demonstration (its fixture) or for the
// ceremony show (the match set-up as the competition left it).
void prepareWith(bool fixture)
{
    s_run = DemoRun{};
    s_run.savedKind = camState.kind;
    s_run.savedSwing = camState.swingSetting;
    if (fixture)
        demoFixture(sysDemoCount());
    scnVenueApplySettings();
    gameMatchPrepare();
    gameSettings.matchOption = MFL_OPTION_DEMO;
    gameSettings.sideController[0] = gameSettings.sideController[1] = 0xff;
    uint8_t *options = optGameOptions();
    if (options) {
        s_run.savedQuickStart = options[QUICK_START_OPTION];
        options[QUICK_START_OPTION] = 0;
    }
    mflDemoFinished = 0;
    mflMatchMainReset();
    // A demonstration says so over the picture until its teardown.
    if (fixture) {
        sysDemoBannerCreateDemo();
        sysDemoBannerShow(1);
    }
    s_run.step = STEP_LOAD;
}

void prepare() { prepareWith(true); }

// The match flow runs until the demo's teardown marks it finished.
int32_t unload()
{
    mflMatchMain();
    if (!mflDemoFinished)
        return 0;
    mflDemoFinished = 0;
    uint8_t *options = optGameOptions();
    if (options)
        options[QUICK_START_OPTION] = s_run.savedQuickStart;
    camState.kind = s_run.savedKind;
    camState.swingSetting = s_run.savedSwing;
    gameSettings.matchOption = MFL_OPTION_MATCH;
    gameSettings.highlightShowActive = 0;
    sysDemoBannerDestroy();
    s_run = DemoRun{};
    return 1;
}

// The screen fades in at a clip's first frame and toward black 16 frames
// before its end.
void replayClip(int32_t, int32_t current, int32_t start, int32_t end)
{
    if (current == start)
        gfxFade(FADE_IN, FADE_SPEED);
    else if (current + FADE_AHEAD == end)
        gfxFade(FADE_OUT, FADE_SPEED);
}

// A demonstration's show is over: the match flow tears the match down.
int32_t showEnded()
{
    mflMatchMainStateSet(MFL_STATE_UNLOAD);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_KICKOFF);
    s_run.step = STEP_UNLOAD;
    return 0;
}

// The players' models as the entrance scene builds them before a match of
// the front end (the demonstrations have no entrance): the line-ups, the
// player textures, then every instance; the ball stands on the centre spot
// until the first pose.  1 when they are built.
int32_t modelsBuild()
{
    if (!s_run.lineupsApplied) {
        scnApplyLineups();
        s_run.lineupsApplied = 1;
        return 0;
    }
    if (!fsLoadAllIdle() || !scnAcquirePlayerTextures())
        return 0;
    mdlBuildAllInstances();
    mdlRefreshAllKinds();
    mdlApplyAllExpressions();
    mtAllModelNodeOverrideBind();
    if (!ballObject.active)
        ballRestAt(0.0f, 0.0f);
    return 1;
}

// The match loaded by the match flow and its models built: true on the
// frame they are.
bool loaded(bool fixture)
{
    switch (s_run.step) {
    case STEP_PREPARE: prepareWith(fixture); return false;
    case STEP_LOAD:
        mflMatchMain();
        if (mflMatchMainState() == MFL_STATE_PLAY)
            s_run.step = STEP_MODELS;
        return false;
    default: return modelsBuild() != 0;
    }
}

bool countedPhase(uint8_t phase)
{
    return phase != MT_PHASE_FOUL && phase != MT_PHASE_GOAL && phase != MT_PHASE_REPLAY && phase != MT_PHASE_OFFSIDE &&
           phase != MT_PHASE_AFTER_FOUL && phase != MT_PHASE_SUBSTITUTION;
}

bool bonePitchY(int32_t actor, int32_t bone, float *y)
{
    const ModelObject *m = actor >= 0 && actor < MOT_ACTOR_COUNT ? mdlActorModel(&motPlayers[actor]) : nullptr;
    if (!m)
        return false;
    float p[3];
    mdlBonePitchPosition(m, bone, p);
    *y = p[1];
    return true;
}

}  // namespace

int32_t gameDemoReplay()
{
    switch (s_run.step) {
    case STEP_PREPARE: case STEP_LOAD: case STEP_MODELS:
        if (!loaded(true))
            return 0;
        s_run.music = sysDemoMusic(sysDemoCount());
        sndPlay(s_run.music);
        rplDemoStart(RPL_DEMO_ATTRACT, rplDemoAttractPlaylist(sysDemoCount()), replayClip);
        s_run.step = STEP_SHOW;
        return 0;
    case STEP_SHOW:
        if (sysAnyStartPressed())
            rplDemoStopSoon();
        if (!rplDemoStep())
            return 0;
        sndStop(s_run.music);
        return showEnded();
    default: return unload();
    }
}

namespace {

// The entrance demonstration draws its fixture's match officials (the
// referee from the short list), whom its ceremony shows.
void demoOfficials()
{
    enum : int32_t { OFFICIALS_ANY = 0, SHORT_LIST = 1, DRAW_REFEREE = 0 };
    uint8_t *o = matchSetup.officials;
    mflChooseOfficials(matchSetup.teamId[0], matchSetup.teamId[1], OFFICIALS_ANY, SHORT_LIST, DRAW_REFEREE, &o[0],
                       &o[1], &o[2], &o[3]);
}

}  // namespace

int32_t gameDemoEntrance()
{
    switch (s_run.step) {
    case STEP_PREPARE:
        prepare();
        demoOfficials();
        return 0;
    case STEP_LOAD:
        mflMatchMain();
        if (mflMatchMainState() != MFL_STATE_PLAY)
            return 0;
        scnEntranceStepsClear();
        scnEntranceStart(ENTRANCE_KIND_CHOOSE, ENTRANCE_LIGHT_BY_VENUE);
        s_run.step = STEP_SHOW;
        return 0;
    case STEP_SHOW:
        scnEntranceStep();
        if (scnEntranceStepGet() != ENTRANCE_STEP_REST)
            return 0;
        camOnModeLeave(MT_CAM_MODE_PRE_MATCH);
        return showEnded();
    default: return unload();
    }
}

int32_t gameDemoMatch()
{
    switch (s_run.step) {
    case STEP_PREPARE: case STEP_LOAD: case STEP_MODELS:
        if (!loaded(true))
            return 0;
        // The title left the screen black: the match comes up from it.
        gfxFade(FADE_IN, FADE_SPEED);
        s_run.step = STEP_SHOW;
        return 0;
    case STEP_SHOW:
        matchSetup.fastPlay = 0;
        mflMatchMain();
        if (mflMatchMainState() == MFL_STATE_PLAY) {
            if (countedPhase(mtPhaseGet(MT_LEVEL_PHASE)))
                s_run.frames++;
            uint32_t limit = uint32_t(gameSettings.frameRate ? gameSettings.frameRate : 60) * DEMO_SECONDS;
            if (sysAnyStartPressed() || uint32_t(s_run.frames) > limit)
                gameSettings.matchEndRequest = 1;
        }
        if (mflMatchMainState() >= MFL_STATE_UNLOAD)
            s_run.step = STEP_UNLOAD;
        return 0;
    default: return unload();
    }
}

int32_t gameShowMatchLoad()
{
    switch (s_run.step) {
    case STEP_PREPARE: case STEP_LOAD: case STEP_MODELS:
        if (!loaded(false))
            return 0;
        s_run.step = STEP_SHOW;
        return 1;
    default: return 1;
    }
}

int32_t gameShowMatchUnload()
{
    if (s_run.step == STEP_SHOW)
        showEnded();
    return unload();
}

namespace {

// A clip recorded during a scene plays its style set's motions: the set's
// file into motion bank slot 5 (installed whole inside the call).
void demoStyleSetLoad(uint16_t set)
{
    motSetBankFile(5, motGetMotionSetFile(set));
    motLoadBank(5);
}

}  // namespace

void gameDemoServicesInstall()
{
    RplDemoServices svc = rplDemoServices;
    svc.modelsEnable = mdlEnable;
    svc.cullingReset = mdlResetAllCulling;
    svc.sceneAnimation = objEnableAnimation;
    svc.bonePitchY = bonePitchY;
    svc.matchCameraReset = mtCameraReset;
    svc.styleSetLoad = demoStyleSetLoad;
    rplDemoServicesSet(&svc);
}
