// The ceremony show's settings and its step machine: the show chosen from
// the competition kind, the scene prepared, the cast, the props and the
// music started, the sequence's steps run one after the other (a skip
// jumps to the last), then the fade, the release, the closing and, for the
// career's show, the save operation.  Mode 13 and the in-match runner load
// the match scene around it.
#include "prg/camera/show.h"
#include "prg/camera/show_cast.h"
#include "prg/camera/show_local.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/records.h"
#include "prg/match/present/camera.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"

// Drives the ceremony show with two nested state machines. rplShowScene or rplShowRunInMatch loads
// what the show needs and then calls rplShowStep once a frame until it returns 1. rplShowStep
// takes the show from the choice of kind through casting, the step records and the closing,
// holding its progress in rplShow.state while the outer runner uses rplShow.sceneState. The kind
// is set beforehand through rplSetShowCompetition. The game around it is reached through
// rplShowServices, where a null entry counts as done.
RplShowSettings rplShowSettings = {RPL_SHOW_KIND_CAREER, RPL_SHOW_KIND_CAREER, 0, 0};
RplShowState    rplShow;
PlayerObject    rplShowExtras[RPL_SHOW_EXTRAS];
RplShowServices rplShowServices;

namespace {

// ST_CHOOSE must stay 0, because a cleared RplShowState has to start there. ST_RESET has no case
// of its own in rplShowStep and reaches finish through the default.
enum : uint8_t {
    ST_CHOOSE, ST_SCENE, ST_CAST, ST_LOADER, ST_PROPS, ST_START, ST_STEPS, ST_STOP, ST_WAIT, ST_CLOSING,
    ST_RESET, ST_SAVE, ST_SAVE_WAIT,
};
// SCENE_LOAD must stay 0 for the same reason: rplShowReset clears the whole state.
enum : uint8_t { SCENE_LOAD, SCENE_SHOW, SCENE_UNLOAD, SCENE_DONE };
// An extra actor's id is its cast slot plus one, so slot 22 has id 23. FULL_FADE comes to 15.
enum : uint8_t { FIRST_EXTRA_ID = 23, FULL_FADE = 255 / 16 };
// Options the career calendar gives the career's show.
bool calendarKind(int32_t k) { return k == 19 || k == 20 || k == 23 || k == 24; }

// Kinds the closing destroys, and the lights kind it hides.
constexpr uint16_t CLOSING_DESTROYED = (1u << 1) | (1u << OBJ_KIND_LIGHTS) | (1u << 11) |
                                       (1u << OBJ_KIND_SPRAY);

void choose()
{
    RplShowState &s = rplShow;
    s.frames = s.holdFrames = s.shotFrames = s.waitFrames = 0;
    s.stepFlags = 0;
    s.eventFlags = 0;
    s.stepIndex = 0;
    RplShowSettings &set = rplShowSettings;
    set.resolvedKind = set.kind;
    if (set.kind == RPL_SHOW_KIND_CAREER) {
        set.resolvedKind = uint8_t(rplShowServices.careerKind ? rplShowServices.careerKind() : RPL_SHOW_KIND_CAREER);
        if (calendarKind(set.resolvedKind) && rplShowServices.careerOption)
            set.option = uint8_t(rplShowServices.careerOption());
        // Set after the flags were cleared above; closing reads it to choose between the save
        // states and the plain reset.
        s.stepFlags |= RPL_SHOW_SAVE_AFTER;
    }
    uint8_t type, sequence, presenters;
    // Without its staging (a refused file, reported at its load) no show
    // can be staged: it ends at once, as a kind without a show does.
    if (!rplShowKindOf(set.resolvedKind, &type, &sequence, &presenters) || !rplShowStagingLoaded()) {
        // rplShowStep takes a state still at ST_CHOOSE as no show and finishes in the same call.
        s.state = ST_CHOOSE;
        s.stepFlags = 0;
        return;
    }
    // An override serves one show: it is used up here.
    s.type = s.typeOverride ? s.typeOverride : type;
    s.typeOverride = 0;
    // The preparing bit lies above the four bits of the sequence number: sequence 9 becomes 0x19
    // and masks back to 9. start clears it.
    s.sequence = uint16_t(sequence | RPL_SHOW_SEQ_PREPARING);
    s.presenterSet = presenters;
    rplShowShotClear();
    for (int32_t i = 0; i < RPL_SHOW_EXTRAS; i++) {
        PlayerObject &e = rplShowExtras[i];
        e = PlayerObject{};
        e.id = e.actorIndex = uint8_t(FIRST_EXTRA_ID + i);
        e.motion.index = uint8_t(FIRST_EXTRA_ID + i);
        e.modelSlot = 0xff;
        MotionInstance *mi = e.motion.get();
        motResetInstance(mi);
        // Written after motResetInstance, so the reset cannot replace it.
        mi->modelSlot = MOT_NO_MODEL;
    }
    ballObject.active = 0;
    rplShowModels(0);
    s.state = ST_SCENE;
}

// The step records from the current one on: the next index, or the last
// record before the end when a skip was asked for.
int32_t nextIndex(const RplShowStepRecord *seq, int32_t i)
{
    RplShowState &s = rplShow;
    // The jump is made once. With routines at 0 to 6 and the end at 7, a skip during step 2 leads
    // to 6, and SKIP_DONE then lets 6 go on to 7. A skip on the last step finds no later one and
    // falls through to i + 1. runSteps calls this only when a routine reports done, so a skip
    // never cuts a step off here.
    if ((s.stepFlags & RPL_SHOW_SKIP) && !(s.stepFlags & RPL_SHOW_SKIP_DONE)) {
        s.stepFlags |= RPL_SHOW_SKIP_DONE;
        int32_t last = i;
        while (seq[last + 1].routine)
            last++;
        if (last > i)
            return last;
    }
    return i + 1;
}

void runSteps()
{
    RplShowState &s = rplShow;
    const RplShowStepRecord *seq = rplShowSequence(s.sequence & RPL_SHOW_SEQ_MASK);
    const RplShowStepRecord &r = seq[s.stepIndex];
    if (!r.routine) {
        rplShowEndEffect(2, rplShowFps());
        s.state = ST_STOP;
    } else if (r.routine(r.shot)) {
        s.stepIndex = nextIndex(seq, s.stepIndex);
        // The next record is tested in the same call, so the end effect starts without a frame's
        // delay. The test above covers a sequence whose first record is already the end.
        if (!seq[s.stepIndex].routine) {
            rplShowEndEffect(2, rplShowFps());
            s.state = ST_STOP;
        }
    }
    s.frames++;
    if (rplShowServices.commentaryDrive)
        rplShowServices.commentaryDrive();
}

uint32_t musicCue()
{
    bool career = rplShowSettings.kind == RPL_SHOW_KIND_CAREER;
    // A career show has its own cue only in sequences below 8, where bit 3 is clear. start and
    // stop both work the cue out here, so the show's kind and sequence must not change between
    // them, or stop would name another cue than the one started.
    return career && !(rplShow.sequence & RPL_SHOW_SEQ_MUSIC) ? RPL_SHOW_MUSIC_CAREER : RPL_SHOW_MUSIC;
}

void start()
{
    RplShowState &s = rplShow;
    if (rplShowServices.music)
        rplShowServices.music(musicCue(), 1);
    s.frames = 0;
    s.sequence &= uint16_t(~RPL_SHOW_SEQ_PREPARING);
    rplShowModels(1);
    mtCameraModeSet(MT_CAM_MODE_HIGHLIGHT_SHOW);
    if (rplShowServices.commentaryShow)
        rplShowServices.commentaryShow(1);
    s.stepIndex = 0;
    s.state = ST_STEPS;
}

void stop()
{
    if (rplShowServices.music)
        rplShowServices.music(musicCue(), 0);
    if (rplShowServices.commentaryShow)
        rplShowServices.commentaryShow(0);
    rplShowFade(1, FULL_FADE);
    rplShowModels(0);
    // ST_WAIT counts from here, giving the fade a second before the props and the cast are
    // released.
    rplShow.waitFrames = 0;
    rplShow.state = ST_WAIT;
}

void closing()
{
    objHide(1u << OBJ_KIND_LIGHTS);
    objDestroy(CLOSING_DESTROYED);
    objSetKind6Value(1);
    if (rplShowServices.panelClose)
        rplShowServices.panelClose();
    if (rplShowServices.closing)
        rplShowServices.closing();
    // Undoes the switch-off in stop.
    rplShowModels(1);
    rplShow.state = (rplShow.stepFlags & RPL_SHOW_SAVE_AFTER) ? ST_SAVE : ST_RESET;
}

int32_t finish()
{
    RplShowState &s = rplShow;
    // sceneState belongs to the outer runner, which sets its next value after this returns, so it
    // outlives the clearing. The sequence and shot get their "none" values because 0 is a valid
    // number for both. The cleared state is ST_CHOOSE, so a further call would begin a new show.
    uint8_t scene = s.sceneState;
    s = RplShowState{};
    s.sceneState = scene;
    s.sequence = RPL_SHOW_NO_SEQUENCE;
    s.shot = -1;
    return 1;
}

}  // namespace

// The table is copied, so the caller need not keep its own.
void rplShowServicesSet(const RplShowServices *svc) { rplShowServices = svc ? *svc : RplShowServices{}; }

// The fallback matters to ST_WAIT: a rate of 0 would end its wait on the first call.
uint32_t rplShowFps() { return gameSettings.frameRate ? gameSettings.frameRate : 60; }

void rplShowModels(int32_t on)
{
    if (rplShowServices.modelsEnable)
        rplShowServices.modelsEnable(on);
}

void rplShowFade(int32_t out, int32_t step)
{
    if (rplShowServices.fade)
        rplShowServices.fade(out, step);
}

// Handles one state per call. Only finish gives 1, so the caller sees it once per show.
int32_t rplShowStep()
{
    RplShowState &s = rplShow;
    const RplShowServices &v = rplShowServices;
    switch (s.state) {
    case ST_CHOOSE:
        choose();
        return s.state == ST_CHOOSE ? finish() : 0;
    case ST_SCENE:
        if (!rplShowScenePrepare())
            return 0;
        // Lowers the flag that rplShowScene raised when its load was done.
        gameSettings.highlightShowActive = 0;
        s.state = ST_CAST;
        return 0;
    case ST_CAST:
        if (rplShowPrepareCast())
            s.state = ST_LOADER;
        return 0;
    case ST_LOADER:
        if (!v.loaderIdle || v.loaderIdle())
            s.state = ST_PROPS;
        return 0;
    case ST_PROPS:
        if (!v.propsLoad || v.propsLoad(s.type))
            s.state = ST_START;
        return 0;
    case ST_START: start(); return 0;
    case ST_STEPS: runSteps(); return 0;
    case ST_STOP: stop(); return 0;
    case ST_WAIT:
        // At 60 frames a second this waits through 59 calls and releases on the 60th.
        if (++s.waitFrames < rplShowFps())
            return 0;
        if (v.propsFree)
            v.propsFree(s.type);
        rplShowRelease();
        s.state = ST_CLOSING;
        return 0;
    case ST_CLOSING: closing(); return 0;
    case ST_SAVE:
        rplShowFade(1, FULL_FADE);
        s.state = ST_SAVE_WAIT;
        return 0;
    case ST_SAVE_WAIT:
        // The same operation is asked again on every call until it answers 1.
        if (v.saveOp && v.saveOp(RPL_SHOW_SAVE_OP) != 1)
            return 0;
        rplShowFade(1, FULL_FADE);
        s.state = ST_RESET;
        return 0;
    default: return finish();
    }
}

void rplShowScene()
{
    RplShowState &s = rplShow;
    const RplShowServices &v = rplShowServices;
    switch (s.sceneState) {
    case SCENE_LOAD:
        // sceneLoad is not called until the staging load has answered. A refused staging file also
        // counts as answered; choose then ends the show at once.
        if (!rplShowStagingLoad() || (v.sceneLoad && !v.sceneLoad()))
            return;
        gameSettings.highlightShowActive = 1;
        rplShowModels(1);
        s.sceneState = SCENE_SHOW;
        return;
    case SCENE_SHOW:
        if (rplShowStep())
            s.sceneState = SCENE_UNLOAD;
        return;
    case SCENE_UNLOAD:
        if (v.sceneUnload && !v.sceneUnload())
            return;
        s.sceneState = SCENE_DONE;
        return;
    // Reached on the call after the unload. The state goes back to SCENE_LOAD, so the next call
    // would load a new show.
    default:
        s.sceneState = SCENE_LOAD;
        if (v.sceneRelease)
            v.sceneRelease();
        return;
    }
}

int32_t rplShowRunInMatch()
{
    RplShowState &s = rplShow;
    const RplShowServices &v = rplShowServices;
    switch (s.sceneState) {
    case SCENE_LOAD:
        if (!rplShowStagingLoad() || (v.inMatchLoad && !v.inMatchLoad()))
            return 0;
        s.sceneState = SCENE_SHOW;
        return 0;
    case SCENE_SHOW:
        if (!rplShowStep())
            return 0;
        if (v.inMatchRelease)
            v.inMatchRelease();
        // The in-match runner skips the unload states and is ready for another show straight away.
        s.sceneState = SCENE_LOAD;
        return 1;
    // A value that only rplShowScene uses is brought back to SCENE_LOAD.
    default: s.sceneState = SCENE_LOAD; return 0;
    }
}

// Goes further than finish: the settings and sceneState return to their defaults too. The
// installed services stay.
void rplShowReset()
{
    rplShow = RplShowState{};
    rplShow.sequence = RPL_SHOW_NO_SEQUENCE;
    rplShow.shot = -1;
    rplShowSettings = RplShowSettings{RPL_SHOW_KIND_CAREER, RPL_SHOW_KIND_CAREER, 0, 0};
}

void rplSetShowCompetition(int32_t kind, int32_t teamSource)
{
    rplShowSettings.kind = uint8_t(kind);
    // Any source other than 0 or 1 becomes 0.
    rplShowSettings.teamSource = uint8_t(teamSource > 1 || teamSource < 0 ? 0 : teamSource);
}

uint8_t rplShowCompetitionCopy() { return rplShowSettings.kind; }
void    rplSetShowOption(int32_t value) { rplShowSettings.option = uint8_t(value); }
uint8_t rplShowOption() { return rplShowSettings.option; }
uint8_t rplShowTeamSource() { return rplShowSettings.teamSource; }

int32_t rplIsShowRunning()
{
    // Gives 0 while the scene is loading or unloading.
    return rplShow.sceneState == SCENE_SHOW ? 1 : 0;
}

// True when at least one of the bits is set. eventFlags is a byte, so bits above the eighth never
// match.
int32_t rplShowFlagTest(int32_t bits) { return (rplShow.eventFlags & bits) ? 1 : 0; }
