// The ceremony show's shot step: the preload of the shot's motions and
// prop data, its set-up (cast order, shown list, placements, props, end
// effect, event flags), its camera script, the fade in, the hold until the
// camera's script ends or a skip, the fade out; every frame the cast's
// motions, appearance, routines, movement and props run.  Also the end
// effects, the panel's timing and the scene preparation.
#include "prg/camera/show.h"
#include "prg/camera/show_cast.h"
#include "prg/camera/show_local.h"

#include <cmath>

#include "prg/camera/cam_director.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_view.h"
#include "prg/data/fixture.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"
#include "prg/scenes/props/prop_files.h"

namespace {

enum : uint8_t { SUB_START, SUB_PRELOAD, SUB_SETUP, SUB_FADE_IN, SUB_HOLD, SUB_FADE_OUT, SUB_NEXT };
enum : uint8_t { NO_FADE_MODE = 3, EV_SHOT_1 = 48, EV_FEATURE = 0x22, EV_LATE = 0x20, EV_FINALE = 8,
                 EV_OTHER = 32, EV_EFFECT_4 = 1u << 2 };
enum : int32_t { SCRIPT_RATE = 60, PANEL_LOOKAHEAD = 20, MIRROR_X = 2 };
constexpr float FAST_FADE = 64.0f;   // the fade step after a skip, per motion time step
constexpr float NEAR_CLIP = 12.0f, FAR_CLIP = 16000.0f;   // as the entrance's close shots

struct ShotRun {
    uint8_t  sub;
    uint8_t  fadeStarted, fadeOutStarted, noFadeOut, panelDue;
    uint8_t  placed;              // this set-up placed the cast from a new table
    uint32_t motionLoaded, propLoaded;
};
ShotRun s_run;

const RplShowStepRecord &record(int32_t i) { return rplShowSequence(rplShow.sequence & RPL_SHOW_SEQ_MASK)[i]; }

// The preload of step i's motions and prop data; 1 when both are in.
int32_t preload(int32_t i, int32_t commit)
{
    const RplShowStepRecord &r = record(i);
    const RplShowShot *shot = r.routine == rplShowShotStep ? rplShowShotOf(r.shot) : nullptr;
    if (!shot)
        return 1;
    int32_t v = rplShowFileVariant(rplShow.type, shot->propSet);
    uint32_t motion = shot->motionFile + uint32_t(v);
    uint32_t prop = shot->propSet ? PHS_FILE_SHOW_PROP_DATA + shot->propSet + uint32_t(v) : 0;
    if (!rplShowServices.preload)
        return 1;
    return rplShowServices.preload(motion, prop, commit);
}

// The panel opens once a show: at a shot of 8 or above, or when one of the
// records from this one to the first with a fade-out (20 at most) is
// followed by the end or by shot 14.
bool panelDue(int32_t i)
{
    if (rplShow.stepFlags & RPL_SHOW_PANEL_OPENED)
        return false;
    return rplShowPanelDue(rplShowSequence(rplShow.sequence & RPL_SHOW_SEQ_MASK), i);
}

float rateFactor(const RplShowPlacement &r, const PlayerObject *p)
{
    if (r.rate != 0.0f)
        return r.rate;
    float f = (1.0f - rplCastBodyScale(p)) * 1.5f + 1.0f;
    return std::fabs(f - 1.0f) > 2.0f ? 1.0f : f;
}

void place(PlayerObject *p, const RplShowPlacement &r, const RplShowShot &shot)
{
    RplShowState &s = rplShow;
    MotionInstance *mi = p->motion.get();
    uint16_t id = uint16_t(r.motion + ((r.flags & RPL_SHOW_PLACE_VARIANT) ? rplShowMotionVariant(s.type, shot.propSet) : 0));
    motStart(mi, id, float(r.startFrame));
    mi->rate *= rateFactor(r, p);
    mi->time = float(r.startFrame);
    p->posX = s.mirrored ? -r.x : r.x;
    p->posY = 0.0f;
    p->posZ = r.z;
    uint16_t h = s.mirrored ? uint16_t(0x8000 - r.heading) : r.heading;
    p->facing = p->heading = h;
    p->speed = r.speed;
    mi->mirror = uint8_t((r.mirror != 0) != (s.mirrored != 0));
    p->actState = ACT_ST_STAND;
    p->actSub = 0;
    for (uint8_t &c : p->countdowns)
        c = 0;
    mi->lookMode = 0;
    if (rplShowServices.actorPlaced)
        rplShowServices.actorPlaced(p, shot.displayFlag);
}

// Shows the cast by the shown list and, when the placement table changed,
// places each shown actor from the next record.
void placeCast(const RplShowShot &shot, bool changed)
{
    RplShowState &s = rplShow;
    const RplShowPlacement *table = rplShowPlacementTable(shot.placements);
    int32_t next = 0;
    for (int32_t slot = 0; slot < RPL_SHOW_SLOTS; slot++) {
        PlayerObject *p = s.cast[slot];
        if (!p || !rplCastModelExists(p))
            continue;
        bool listed = slot < s.playerCount || slot > 18;
        uint8_t shown = listed && s.shownList ? s.shownList[slot * 2] : 0;
        int32_t lod = slot < RPL_SHOW_FIRST_EXTRA && s.shownList ? s.shownList[slot * 2 + 1] - 1 : -1;
        p->motion->shown = shown;
        if (rplShowServices.actorShow)
            rplShowServices.actorShow(p, shown, lod);
        if (!shown || !changed || !table)
            continue;
        place(p, table[next % RPL_SHOW_SLOTS], shot);
        rplShowPlaced(slot, &table[next % RPL_SHOW_SLOTS]);
        next++;
    }
    s_run.placed = changed && table ? 1 : 0;
}

void eventFlags(int32_t shot, int32_t previous)
{
    uint8_t &e = rplShow.eventFlags;
    if (shot == 0)
        e = 0;
    else if (shot == 1)
        e = EV_SHOT_1;
    else if (shot == 7)
        e = uint8_t(e + EV_FEATURE);
    else if (shot >= 8 && shot <= 11)
        e = uint8_t(e + EV_LATE);
    else if (shot >= 12) {
        if (previous < 12)
            e = EV_FINALE;
    } else
        e = EV_OTHER;
}

void setup(int32_t n)
{
    RplShowState &s = rplShow;
    const RplShowShot &shot = *rplShowShotOf(n);
    s.holdFrames = uint32_t(float(rplShowFps()) * shot.holdSeconds);
    s.shotFrames = 0;
    if (shot.castScript && shot.castScript != s.castScript) {
        s.castScript = shot.castScript;
        rplShowCastOrder(shot.castScript);
    }
    bool changed = shot.placements != s.placementsCurrent;
    s.placementsCurrent = shot.placements;
    if (shot.shownList)
        s.shownList = shot.shownList;
    if (rplShowServices.propsClear)
        rplShowServices.propsClear(s.type);
    s.propsRunning = shot.propSet != 0;
    if (shot.propSet && shot.propSet != s.propSetCurrent && rplShowServices.propsRun)
        rplShowServices.propsRun(shot.propSet, 1, 0);
    s.propSetCurrent = shot.propSet;
    if (shot.endEffect != s.lastEffect && n != 8)
        rplShowEndEffect(shot.endEffect, int32_t(rplShowFps()));
    s.lastEffect = shot.endEffect;
    uint8_t players = s.playerCount > RPL_SHOW_FIRST_EXTRA ? uint8_t(RPL_SHOW_FIRST_EXTRA) : s.playerCount;
    rplShowCastReorder(0, 11, s.shownList);
    rplShowCastReorder(11, players, s.shownList);
    int32_t previous = s.shot;
    s.shot = n;
    placeCast(shot, changed);
    if (shot.setup)
        shot.setup();
    eventFlags(n, previous);
    if (rplShowServices.lighting)
        rplShowServices.lighting((s.eventFlags & EV_LATE) ? 1 : 0);
}

void camera(int32_t n)
{
    RplShowState &s = rplShow;
    const RplShowShot &shot = *rplShowShotOf(n);
    const RplShowCameraScript *c = rplShowCameraScript(rplShowCameraIndex(n, s.type));
    if (!c)
        return;
    // The script alone places the camera: no fixed range holds it.
    camMatchSetRange(0.0f);
    camSetClipPlanes(NEAR_CLIP, FAR_CLIP);
    camMatchSetStateByte(c->cameraState);
    PlayerObject *preset = c->castSlot < RPL_SHOW_SLOTS ? s.cast[c->castSlot] : nullptr;
    if (c->cameraState && preset)
        camMatchSetFocus(preset->id);
    camMatchScript(c->cameraState, 3, c->keys, s.mirrored ? MIRROR_X : 0, int32_t(shot.holdSeconds * float(SCRIPT_RATE)));
    camMatchShakeEx(c->shakeAmplitude, c->shakeDecay, c->shakeMode);
    camSetClipPlay(c->clip ? 1 : 0);
    mtVenueHideMaskSet(c->venueHide);
}

int32_t fadeStep(uint32_t frames) { return frames ? int32_t(255 / frames) : 255; }

// Sub-state 3: 1 when the fade in is over.
bool fadeIn()
{
    RplShowState &s = rplShow;
    const RplShowStepRecord &r = record(s.stepIndex);
    bool none = r.fadeIn == 0 || (s.stepIndex > 0 && record(s.stepIndex - 1).fadeMode >= NO_FADE_MODE);
    if (none)
        return true;
    if (!s_run.fadeStarted) {
        s_run.fadeStarted = 1;
        rplShowFade(0, fadeStep(r.fadeIn));
    }
    camMatchUpdate();
    return !rplShowServices.fadeDone || rplShowServices.fadeDone();
}

// The shot's fade out, once: its own length, or the fast step after a skip.
void fadeOut()
{
    if (s_run.fadeOutStarted)
        return;
    s_run.fadeOutStarted = 1;
    bool fast = (rplShow.stepFlags & RPL_SHOW_SKIP) != 0;
    uint32_t frames = record(rplShow.stepIndex).fadeOut;
    // A length of 0 cuts to the next shot, as a fade-in length of 0 does.
    if (!fast && frames == 0) {
        s_run.noFadeOut = 1;
        return;
    }
    rplShowFade(1, fast ? int32_t(FAST_FADE * motTimeStep) : fadeStep(frames));
}

// Sub-state 4: 1 when the shot is over.
bool hold(int32_t n)
{
    RplShowState &s = rplShow;
    const RplShowStepRecord &r = record(s.stepIndex);
    preload(s.stepIndex + 1, 0);
    if (n == 8 && s.shotFrames == rplShowFps())
        rplShowEndEffect(rplShowShotOf(8)->endEffect, int32_t(rplShowFps()));
    float lead = float(r.fadeOut) / (motTimeStep > 0.0f ? motTimeStep : 1.0f);
    if (float(s.shotFrames) >= float(s.holdFrames) - lead && camMatchGetFlags7() == 0)
        fadeOut();
    bool done = camMatchUpdate() != 0;
    if (rplShowServices.skipPressed && (rplShowServices.skipPressed() & RPL_SHOW_SKIP_BUTTON)) {
        s.stepFlags |= RPL_SHOW_SKIP;
        done = true;
    }
    return done;
}

void stepMotions()
{
    for (int32_t slot = 0; slot < RPL_SHOW_SLOTS; slot++) {
        PlayerObject *p = rplShow.cast[slot];
        if (p && p->motion->shown)
            motStepForward(p->motion.get());
    }
}

void moveActors()
{
    for (int32_t slot = 0; slot < RPL_SHOW_SLOTS; slot++) {
        PlayerObject *p = rplShow.cast[slot];
        if (p && p->motion->shown && p->speed != 0)
            mtPlayerMoveStep(p);
    }
    // Each extra actor's model takes its heading and place and the pose of
    // its motion.
    for (PlayerObject &e : rplShowExtras) {
        ModelObject *m = mdlActorModel(&e);
        if (!m || !e.motion->shown)
            continue;
        const float at[3] = {e.posX, e.posY, e.posZ};
        mdlExtraModelPose(m, e.motion->motionId, e.motion->time, e.heading, at);
    }
    RplShowState &s = rplShow;
    if (s.propsRunning && rplShowServices.propsRun)
        rplShowServices.propsRun(s.propSetCurrent, 0, (s.stepFlags & RPL_SHOW_PROPS_HELD) ? 1 : 0);
}

}  // namespace

void rplShowShotClear()
{
    s_run = ShotRun{};
    RplShowState &s = rplShow;
    s.shot = -1;
    s.lastEffect = 0;
    s.placementsCurrent = 0xff;
    s.propSetCurrent = 0;
    s.propsRunning = 0;
    s.castScript = nullptr;
    s.shownList = nullptr;
}

void rplShowType12Placement(int32_t table)
{
    RplShowState &s = rplShow;
    const RplShowPlacement *t = rplShowPlacementTable(table);
    const RplShowShot *shot = rplShowShotOf(s.shot);
    if (s.type != RPL_SHOW_TYPE_12 || !s_run.placed || !t || !shot)
        return;
    // The same walk as the set-up's: record k goes to the k-th shown slot.
    int32_t next = 0;
    for (int32_t slot = 0; slot < RPL_SHOW_SLOTS; slot++) {
        PlayerObject *p = s.cast[slot];
        if (!p || !rplCastModelExists(p) || !p->motion->shown)
            continue;
        place(p, t[next % RPL_SHOW_SLOTS], *shot);
        rplShowPlaced(slot, &t[next % RPL_SHOW_SLOTS]);
        next++;
    }
}

bool rplShowPanelDue(const RplShowStepRecord *seq, int32_t i)
{
    if (!seq[i].routine)
        return false;
    if (seq[i].shot >= 8)
        return true;
    for (int32_t k = i; k < i + PANEL_LOOKAHEAD && seq[k].routine; k++) {
        if (!seq[k + 1].routine || seq[k + 1].shot == 14)
            return true;
        if (seq[k].fadeOut)
            break;
    }
    return false;
}

int32_t rplShowShotStep(uint16_t shot)
{
    RplShowState &s = rplShow;
    for (;;) {
        switch (s_run.sub) {
        case SUB_START: s_run.sub = SUB_PRELOAD; continue;
        case SUB_PRELOAD:
            if (preload(s.stepIndex, 1)) {
                s_run.panelDue = panelDue(s.stepIndex) ? 1 : 0;
                s_run.sub = SUB_SETUP;
                continue;
            }
            break;
        case SUB_SETUP:
            setup(shot);
            camera(shot);
            gameSettings.highlightShowActive = 1;
            rplShowModels(1);
            if (s_run.panelDue) {
                s.stepFlags |= RPL_SHOW_PANEL_OPENED;
                if (rplShowServices.panelOpen)
                    rplShowServices.panelOpen(matchSetup.teamId[rplShowSettings.teamSource & 1]);
            }
            s_run.fadeStarted = s_run.fadeOutStarted = s_run.noFadeOut = 0;
            s_run.sub = SUB_FADE_IN;
            continue;
        case SUB_FADE_IN:
            if (fadeIn()) {
                s_run.sub = SUB_HOLD;
                continue;
            }
            break;
        case SUB_HOLD:
            if (hold(shot))
                s_run.sub = SUB_FADE_OUT;
            break;
        case SUB_FADE_OUT:
            fadeOut();
            if (s_run.noFadeOut || !rplShowServices.fadeDone || rplShowServices.fadeDone())
                s_run.sub = SUB_NEXT;
            break;
        default:
            if (!preload(s.stepIndex + 1, 0))
                return 0;
            // Between shots the match is not in a shot of the show.
            gameSettings.highlightShowActive = 0;
            s_run.sub = SUB_START;
            return 1;
        }
        break;
    }
    s.shotFrames++;
    if (s_run.sub >= SUB_SETUP)
        stepMotions();
    if (s_run.sub >= SUB_FADE_IN)
        rplShowActorsAppear();
    if (s_run.sub >= SUB_SETUP)
        moveActors();
    return 0;
}

void rplShowEndEffect(int32_t n, int32_t fps)
{
    constexpr uint16_t K11 = 1u << 11, K13 = 1u << OBJ_KIND_SPRAY, K14 = 1u << OBJ_KIND_DUST;
    switch (n) {
    case 2: case 3:
        objShow(K11);
        objHide(K13 | K14);
        objSetKind7Entries(n == 2 ? 4 : 5);
        objSetKind7Mode(4, int32_t(float(fps) * 0.01f));
        if (n == 3)
            objSetKind7Mode(1, int32_t(float(fps) * 0.04f));
        return;
    case 4: {
        const float at[3] = {0.0f, -2.0f, 250.0f}, dir13[3] = {0.0f, -11.0f, 10.0f}, dir14[3] = {0.0f, -20.0f, 0.0f};
        const float left[3] = {200.0f, -2.0f, 250.0f}, right[3] = {-200.0f, -2.0f, 250.0f};
        objKind13Emit(1.5f, at, dir13, 40.0f, 1, 0.95f);
        objKind14Emit(0, 50, at, dir14, 18.0f, 0.93f);
        objKind14Emit(1, 40, left, dir14, 10.0f, 0.93f);
        objKind14Emit(2, 40, right, dir14, 10.0f, 0.93f);
        objShow(K13 | K14);
        objHide(K11);
        objSetKind7Entries(5);
        objSetKind7Mode(4, int32_t(float(fps) * 0.04f));
        objSetKind7Mode(1, int32_t(float(fps) * 0.5f));
        rplShow.eventFlags |= EV_EFFECT_4;
        return;
    }
    case 5:
        objShow(K11);
        objHide(K13 | K14);
        return;
    default: return;
    }
}

// Scene preparation: the actors hidden, the ball parked far off, the HUD
// and banks handed to the game, the show's scene objects created, the
// panel data started.
int32_t rplShowScenePrepare()
{
    if (rplShowServices.scenePrepare && !rplShowServices.scenePrepare())
        return 0;
    for (PlayerObject &p : motPlayers)
        p.motion->shown = 0;
    for (PlayerObject &e : rplShowExtras)
        e.motion->shown = 0;
    ballObject.posX = 0.0f;
    ballObject.posY = 1000.0f;
    ballObject.posZ = 10000.0f;
    ballObject.velX = ballObject.vertSpeed = ballObject.velZ = 0.0f;
    ballObject.speed = 0;
    constexpr uint16_t K1 = 1u << 1, K7 = 1u << OBJ_KIND_LIGHTS, K11 = 1u << 11, K13 = 1u << OBJ_KIND_SPRAY,
                       K14 = 1u << OBJ_KIND_DUST;
    objCreate(K1 | K7 | K11 | K13 | K14);
    objSetKind7Entries(4);
    objSetKind7Mode(4, int32_t(float(rplShowFps()) * 0.5f));
    objShow(K7);
    objHide(K13);
    objSetKind6Value(0);
    if (rplShowServices.panelData)
        rplShowServices.panelData();
    gameSettings.highlightShowActive = 1;
    return 1;
}
