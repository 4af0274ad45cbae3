// The ceremony show in the game: mode 13's handler, and the services the
// show asks of the world around it -- the match scene loaded and torn down
// as a demonstration's is, the loader, models and scene layer, music,
// fades, the skip button, the props, and the model layer's share of the
// cast: the shown team's squad on PlayerObjects 1-22, the presenters'
// looks, the levels of detail and the release.
#include "prg/game/show_scene.h"

#include "fs/loader.h"
#include "gfx/gfx.h"
#include "input/pad.h"
#include "prg/camera/show.h"
#include "prg/camera/show_cast.h"
#include "prg/game/show_extra.h"
#include "prg/game/show_motion.h"
#include "prg/game/show_props.h"
#include "prg/commentary/commentary.h"
#include "prg/data/team_sheet.h"
#include "prg/entrance/entrance.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/game/debug_menu.h"
#include "prg/game/demo_shows.h"
#include "prg/game/show_faces.h"
#include "prg/game/show_panel.h"
#include "prg/game/show_presenters.h"
#include "prg/match/core/records.h"
#include "prg/match/people/looks.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/look_at.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/model/mdl_faces.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/scene/scene.h"
#include "prg/ui/team/kit_kit.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"

namespace {

enum : int32_t { SQUAD = 22, HALF = 11, PRESENTER_FIRST = 20, PRESENTER_SETS = 11, GAME_MODE_CAREER = 1,
                 LOD_UNLOCK = -1, LOD_KEEP = -2 };
enum : uint8_t { PRESENTER_LOOK_BYTE = 72 };

// The presenter appearance table: two presenters by eleven presenter sets
// (our own people: height, weight, head, skin and hair shades, and the
// suit's colour).  The first byte of every entry is the presenters' look
// byte.
struct PresenterLook {
    uint8_t height, weight, head, skin, hair, suit[3];
};
const PresenterLook kPresenters[2][PRESENTER_SETS] = {
    {{181, 80, 2, 3, 8, {30, 34, 48}},  {179, 77, 5, 9, 2, {24, 44, 96}},  {183, 84, 1, 5, 9, {96, 24, 32}},
     {178, 76, 6, 2, 4, {32, 72, 44}},  {185, 86, 3, 11, 9, {70, 60, 28}}, {180, 79, 0, 6, 7, {44, 44, 48}},
     {182, 81, 4, 1, 1, {22, 62, 84}},  {177, 75, 7, 8, 9, {74, 32, 74}},  {184, 83, 2, 4, 6, {26, 28, 64}},
     {179, 78, 5, 10, 9, {64, 22, 24}}, {181, 80, 6, 0, 3, {54, 54, 26}}},
    {{168, 60, 4, 2, 5, {120, 24, 40}}, {171, 62, 1, 7, 9, {28, 40, 88}},  {166, 58, 6, 4, 2, {36, 36, 40}},
     {170, 61, 3, 10, 9, {160, 120, 40}}, {172, 63, 0, 1, 3, {30, 80, 90}}, {169, 60, 7, 5, 8, {110, 40, 110}},
     {167, 59, 2, 8, 9, {30, 30, 36}},  {173, 64, 5, 3, 1, {130, 30, 30}}, {168, 60, 4, 6, 4, {40, 70, 50}},
     {170, 62, 1, 11, 9, {36, 50, 110}}, {171, 61, 6, 2, 7, {90, 80, 40}}},
};

MdlAppearance presenterLook(int32_t presenter, int32_t set)
{
    const PresenterLook &l = kPresenters[presenter & 1][set % PRESENTER_SETS];
    MdlAppearance a{};
    a.team = 0;
    a.kitIndex = PRESENTER_LOOK_BYTE;
    a.height = l.height;
    a.weight = l.weight;
    a.headVariant = l.head;
    a.skinShade = l.skin;
    a.hairShade = l.hair;
    for (int32_t c = 0; c < 3; c++)
        a.colour[c] = l.suit[c];
    return a;
}

ModelObject *modelOf(PlayerObject *p)
{
    if (!p)
        return nullptr;
    if (p->id < MOT_ACTOR_COUNT)
        return mdlActorModel(p);
    return p->modelSlot != 0xff ? mdlObject(p->modelSlot) : nullptr;
}

// The shown team's line-up on PlayerObjects 1-22: PlayerObject n takes
// position n - 1 of the team the show's team-source flag selects.
void assignTeams()
{
    int32_t team = rplShowTeamSource();
    for (int32_t n = 1; n <= SQUAD; n++) {
        PlayerObject &p = motPlayers[n];
        p.motion->fading = 0;
        p.team = uint8_t(team);
        p.squadSlot = uint8_t(g_teamSheet[team].lineup[n - 1] & (MT_SQUAD_SLOTS - 1));
        // The player id follows the record: the match set-up left the other
        // team's ids on PlayerObjects 12-22.
        p.dbPlayerId = mtPlayerRecords[team][p.squadSlot].dbPlayerId;
        p.side = uint8_t((n - 1) / HALF);
        p.outfield = mtActiveStrategy(team).posCode[(n - 1) % HALF];
        p.facing = p.heading = uint16_t(p.side * 0x8000);
        p.motion->live = 1;
        if (ModelObject *m = mdlActorModel(&p)) {
            m->state = MDL_STATE_WANTED;
            m->culled = 1;
        }
    }
    uiKitSetupTeam(0);
    uiKitSetupTeam(1);
    mtPlayerModelKindsDefault();
    mtAllPlayersLookApply();
    mdlApplyAllBodyShapes();
}

// The short squad: PlayerObjects 12 and 14-22 leave with their models
// (the presenters' two are made again), as does actor 0's.
void hideBench()
{
    mdlDestroy(mdlActorModel(&motPlayers[0]));
    for (int32_t n = HALF + 1; n <= SQUAD; n++)
        if (n != 13)
            mdlDestroy(mdlActorModel(&motPlayers[n]));
}

void presenters()
{
    for (int32_t k = 0; k < 2; k++) {
        ModelObject *m = mdlActorModel(&motPlayers[PRESENTER_FIRST + k]);
        if (!m)
            continue;
        MdlAppearance a = presenterLook(k, rplShow.presenterSet % PRESENTER_SETS);
        mdlSetKind(m, MDL_KIND_PRESENTER);
        mdlSetAppearance(m, &a);
        mdlApplyBodyShape(m);
        m->lookFlags[1] = 0;
        m->state = MDL_STATE_WANTED;
    }
}

// Each presenter's atlas: the suit, the skin and the hair of its look.
void presenterTextures()
{
    for (int32_t k = 0; k < 2; k++)
        if (ModelObject *m = mdlActorModel(&motPlayers[PRESENTER_FIRST + k]))
            mdlAcquireTextures(m);
}

void buildAll()
{
    mdlBuildAllInstances();
    mdlRefreshAllKinds();
    mdlApplyAllExpressions();
    mtAllModelNodeOverrideBind();
}

// The model layer's share of cast preparation step `step` (-1: the whole
// squads of sequences 8-11); 1 when the step is done.
int32_t castStep(int32_t step)
{
    switch (step) {
    case -1: buildAll(); return 1;
    case 0:
        scnApplyLineups();
        assignTeams();
        hideBench();
        gameShowSpecialLooks(rplShow.playerCount);
        // The faces of the whole cast, the special players' (resource 31)
        // among them, are in the face file.
        mdlFacesLoad();
        return 1;
    case 1:
        if (!fsLoadAllIdle() || !mdlFacesLoad() || !scnAcquirePlayerTextures())
            return 0;
        buildAll();
        rplShowFaces(rplShow.playerCount);
        if (gameShowSpecialMask())
            gameShowFaceResource(GAME_SHOW_FACES_SPECIAL, gameShowSpecialMask());
        return 1;
    case 2:
        if (!fsLoadAllIdle())
            return 0;
        rplShowExtraModel();
        return 1;
    case 3: rplShowPropModel(rplShow.type); return 1;
    case 4:
        if (!rplShowExtraBuild(rplShow.type))
            return 0;
        presenters();
        return 1;
    case 5:
        presenterTextures();
        gameShowFaceResource(GAME_SHOW_FACES_PRESENTER_0, 0);
        gameShowFaceResource(GAME_SHOW_FACES_PRESENTER_1, 0);
        return 1;
    case 6:
        if (!fsLoadAllIdle())
            return 0;
        buildAll();
        // Presenter 0 takes its own textures 9902 and 9903.
        gameShowPresenterTextures(1);
        return 1;
    default: return fsLoadAllIdle();
    }
}

void castRelease(int32_t)
{
    // The presenters' models go with their own textures (the match's load
    // makes PlayerObjects 20 and 21 again for whatever comes next), and the
    // extra actor's with its trophy.
    mdlResetActorExpressions();
    gameShowPresenterTextures(0);
    for (int32_t k = 0; k < 2; k++)
        mdlDestroy(mdlActorModel(&motPlayers[PRESENTER_FIRST + k]));
    rplShowExtraRelease();
    gameShowFacesRelease(gameShowSpecialMask());
    gameShowSpecialClear();
    for (int32_t n = 1; n <= SQUAD; n++)
        if (ModelObject *m = mdlActorModel(&motPlayers[n]))
            m->shown = 0;
}

void actorShow(PlayerObject *p, int32_t shown, int32_t lod)
{
    ModelObject *m = modelOf(p);
    if (!m)
        return;
    m->shown = uint8_t(shown ? 1 : 0);
    if (lod >= 0) {
        m->lod = uint8_t(lod);
        m->lodLock = 1;
    } else if (lod == LOD_UNLOCK) {
        m->lodLock = 0;
    }
}

void modelsEnable(int32_t on)
{
    mdlEnable(on);
    objEnable(on);
}

void music(uint32_t cue, int32_t on)
{
    if (on)
        sndPlay(cue);
    else
        sndStop(cue);
}

// The commentary's show mode: started with the show's first shot, driven
// every frame of the steps, its ambience stopped at the end.
void commentaryShow(int32_t on)
{
    if (on)
        cmtHighlightStart();
    else
        cmtHighlightAmbienceStop();
}

void fade(int32_t out, int32_t step) { gfxFade(out ? 1 : 0, step); }
int32_t fadeDone() { return gfxFadeIsDone(); }
uint32_t skipPressed() { return padGetPressed(0); }
int32_t careerKind() { return g_feSetupHooks.careerCompetitionKind ? g_feSetupHooks.careerCompetitionKind() : 0; }

// After the show: the career's show returns to the career mode, any other
// to the front end.
void sceneRelease()
{
    sysModeSet(1, 0);
    sysModeSet(2, 0);
    gameSettings.highlightShowActive = 0;
    if (rplShowSettings.kind == RPL_SHOW_KIND_CAREER) {
        gameSettings.matchType = GAME_MODE_CAREER;
        sysModeSet(0, SYS_MODE_CAREER);
    } else {
        sysModeSet(0, SYS_MODE_SELECT);
    }
}

}  // namespace

void gameShowInstall()
{
    RplShowServices s{};
    s.loaderIdle = fsLoadAllIdle;
    s.sceneLoad = gameShowMatchLoad;
    s.sceneUnload = gameShowMatchUnload;
    s.sceneRelease = sceneRelease;
    s.careerKind = careerKind;
    s.modelsEnable = modelsEnable;
    s.music = music;
    s.commentaryShow = commentaryShow;
    s.commentaryDrive = cmtHighlightStep;
    s.fade = fade;
    s.fadeDone = fadeDone;
    s.skipPressed = skipPressed;
    s.castStep = castStep;
    s.castRelease = castRelease;
    s.actorShow = actorShow;
    s.preload = gameShowPreloadMotions;
    s.propsLoad = rplShowPropsLoad;
    s.propsFree = rplShowPropsFree;
    s.propsClear = rplShowPropsClear;
    s.propsRun = rplShowPropsRun;
    s.panelData = rplShowPanelDataStart;
    s.panelOpen = rplShowPanelOpen;
    s.panelClose = rplShowPanelClose;
    rplShowServicesSet(&s);
    rplShowReset();
    sysModeHandlerSet(SYS_MODE_HIGHLIGHTS, rplShowScene);
    g_gameDebugMenuHooks.showSettingsSet = rplSetShowCompetition;
}
