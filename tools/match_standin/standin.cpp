// Recording stand-ins of the services of the match.
#include "tools/match_standin/standin.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "prg/sound/sound.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/present/goal_presentation.h"
#include "prg/match/record/highlight.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/restart/restart.h"
#include "prg/match/core/preplay.h"
#include "prg/scenes/scene_records.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/present/sound.h"
#include "prg/match/standin/stand_states.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_gfx.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_sound.h"
#include "prg/match/restart/throwin.h"
#include "prg/training/training_play.h"
#include "prg/camera/highlight_show.h"

StandinState standin;

static void note(const char *fmt, ...)
{
    if (!standin.logOn)
        return;
    char line[128];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    standin.log.emplace_back(line);
}

int32_t standinCount(const char *prefix)
{
    int32_t n = 0;
    size_t len = std::strlen(prefix);
    for (const std::string &s : standin.log)
        if (s.compare(0, len, prefix) == 0)
            n++;
    return n;
}

// ---------------------------------------------------------------------------
// Sound.

static void sndSlot(int32_t slot) { note("snd.slot %d", slot); }
static int32_t sndBusy(int32_t) { return standin.channelBusy; }
static void sndSeq(int32_t op) { note("snd.seq %d", op); }
// The commentary session's frame, as the sound layer runs it.
static void sndCommentary()
{
    note("snd.commentary");
    sndCommentarySessionUpdate();
}
static void sndAmbience() { note("snd.ambience"); }
static int32_t sndPending() { return standin.endPendingKind6; }
static int32_t sndReady() { return standin.endReady; }
static void sndValue(uint32_t v) { note("snd.endValue %u", v); }
static void sndStop() { note("snd.endStop"); }
// The replay's end, marked for the commentary as the sound layer does.
static void sndReplayEnd() { sndReplayEndedSet(1); }

static const MtSoundService s_snd = {sndSlot, sndBusy, sndSeq, sndCommentary, sndAmbience,
                                     sndPending, sndReady, sndValue, sndStop, sndReplayEnd};

// ---------------------------------------------------------------------------
// Camera and replay.

static uint8_t camModeGet() { return standin.cameraMode; }
static void camModeClear() { standin.cameraMode = MT_CAM_MODE_NONE; }
static void camCueClear()
{
    standin.cameraVariant = 0;
    standin.cameraCueAux = 0;
    standin.cameraShotCue = 0;
}
static uint8_t camKindGet() { return standin.cameraKind; }
static void camResetView() { note("cam.resetView"); }
static void camResetRandom() { note("cam.resetRandom"); }
static void camClip(float n, float f) { note("cam.clip %g %g", n, f); }
static void camDist(float d) { note("cam.dist %g", d); }
static void camEye(float x, float y, float z) { note("cam.eye %g %g %g", x, y, z); }
static void camTarget(float x, float y, float z) { note("cam.target %g %g %g", x, y, z); }
// The frame goes into the replay ring, noted.
static void camRecord()
{
    note("rpl.record");
    rplRecordFrame();
}
// The replay is not built: after the note the replay stand-in counts the
// goal and places the teams for the kick-off.
static void camReplayPhase()
{
    note("rpl.phase");
    mtStandReplayPhase();
}
static int32_t camReplayPlayback() { return standin.replayPlayback; }
static void camReplayClip(uint16_t *first, uint16_t *last)
{
    *first = standin.replayFirst;
    *last = standin.replayLast;
}
static uint8_t camReplayGoalNetByte(uint16_t frame) { return frame < 300 ? standin.replayGoalNetBytes[frame] : 1; }
static int32_t camReplayStep() { return standin.replayStep; }
static uint8_t camShotCue() { return standin.cameraShotCue; }
static void camShotCueSet(uint8_t cue) { standin.cameraShotCue = cue; }
static void camOffsideClear() { note("cam.offsideClear"); }
// Emptying the ring disarms the recorder.
static void camReplayClear()
{
    note("rpl.clear");
    rplClearBuffer();
}

// The camera's share of a snapshot: the mode bytes the match reads and
// clears, at the front.
static void camSnapSave(MtCameraSnap *out)
{
    *out = MtCameraSnap{};
    out->bytes[0] = standin.cameraMode;
    out->bytes[1] = standin.cameraKind;
    out->bytes[2] = standin.cameraVariant;
    out->bytes[3] = standin.cameraCueAux;
    out->bytes[4] = standin.cameraShotCue;
}
static void camSnapRestore(const MtCameraSnap *in)
{
    standin.cameraMode = in->bytes[0];
    standin.cameraKind = in->bytes[1];
    standin.cameraVariant = in->bytes[2];
    standin.cameraCueAux = in->bytes[3];
    standin.cameraShotCue = in->bytes[4];
}

static const MtCameraService s_cam = {camModeGet, camModeClear, camCueClear, camKindGet,
                                      camResetView, camResetRandom, camClip, camDist,
                                      camEye, camTarget, camRecord, camReplayPhase,
                                      camReplayPlayback, camReplayClip, camReplayGoalNetByte,
                                      camReplayStep, camShotCue, camShotCueSet,
                                      camOffsideClear, camReplayClear, camSnapSave, camSnapRestore,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// The director's mode switch: leave, store, enter.  Entering a kick-off
// mode (1 or 2) settles the shot cue at once, the answer the kick-off waits on.
static int32_t camSwitch(uint8_t mode)
{
    note("cam.switch %u", mode);
    standin.cameraMode = mode;
    camCueClear();
    if (mode == MT_CAM_MODE_OPENING_ZOOM || mode == MT_CAM_MODE_STANDARD_ANCHORED)
        standin.cameraShotCue = 1;
    return 1;
}

void standinCameraSwitchInstall() { mtCameraModeHandlerSet(camSwitch); }

// ---------------------------------------------------------------------------
// Graphics, models, network.

static void gfxClear(uint8_t a, uint8_t b, uint8_t c, uint8_t d) { note("gfx.clear %u %u %u %u", a, b, c, d); }
static void gfxClearReset() { note("gfx.clearReset"); }
static void gfxFogColor(uint8_t a, uint8_t b, uint8_t c) { note("gfx.fogColor %u %u %u", a, b, c); }
static void gfxFogMode(int32_t v) { note("gfx.fogMode %d", v); }
static void gfxFogRange(uint16_t s, uint16_t e) { note("gfx.fogRange %u %u", s, e); }
static void gfxFogOn() { note("gfx.fogOn"); }
static void gfxFogOff() { note("gfx.fogOff"); }

static void gfxPrim(const MtPrimRecord *r) { note("gfx.prim %u %u", r->kind, r->triangles); }

static void gfxOverlay(float a) { note("gfx.overlay %g", double(a)); }

static const MtGfxService s_gfx = {gfxClear,  gfxClearReset, gfxFogColor, gfxFogMode, gfxFogRange, gfxFogOn,
                                   gfxFogOff, nullptr,       nullptr,     gfxPrim,    gfxOverlay};

static void mdlEnable(int32_t on) { note("mdl.enable %d", on); }
static int32_t mdlLight(MtVenueLight *out)
{
    if (!standin.hasLight)
        return 0;
    *out = standin.light;
    return 1;
}
static void mdlEffectSound(int32_t on) { note("mdl.effectSound %d", on); }

static void mdlKindSet(int32_t actor, uint8_t kind, int32_t) { note("mdl.kind %d %u", actor, kind); }
static void mdlLookSet(int32_t actor, const MtLookArea *) { note("mdl.look %d", actor); }

static const MtModelService s_mdl = {
    mdlEnable, mdlLight, mdlEffectSound, nullptr, nullptr, nullptr, mdlKindSet, nullptr, nullptr, nullptr,
    mdlLookSet, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

static int32_t netActive() { return standin.netActive; }
static int32_t netHost() { return standin.netHost; }
static void netExchange() { note("net.exchange"); }
static void netOverlay(int32_t shown) { note("net.overlay %d", shown); }

// A set-piece taker keeps his own input in network play.
static int32_t netButtons(PlayerObject *) { return netActive() ? 1 : 0; }
static void netGoalDemoTake() { note("net.goaldemo"); }

static const MtNetService s_net = {netActive, netHost, netExchange, netOverlay, nullptr, nullptr,
                                   nullptr,   nullptr, nullptr,     nullptr,    nullptr, nullptr, nullptr, nullptr,
                                   nullptr,   nullptr, nullptr,     nullptr,    nullptr, netButtons, nullptr, nullptr, nullptr,
                                   nullptr,   nullptr, netGoalDemoTake};

// ---------------------------------------------------------------------------

void standinResetAll()
{
    std::memset(&mtPhaseState, 0, sizeof mtPhaseState);
    std::memset(&matchState, 0, sizeof matchState);
    actReachPlansReset();   // as at kick-off: no reach point saved
    std::memset(&gameSettings, 0, sizeof gameSettings);
    std::memset(&matchSetup, 0, sizeof matchSetup);
    std::memset(&matchFlags, 0, sizeof matchFlags);
    std::memset(&ballNetState, 0, sizeof ballNetState);
    // The scene records (actor work, the previous goal's celebration kind)
    // would otherwise carry one match's scenes into the next.
    phsRecords = PhsRecords{};
    // The restart, throw-in and set-piece records too: a second match in the
    // same process must not start from the last stoppage of the one before.
    mtRestartState = RestartState{};
    mtThrowIn = ThrowInState{};
    mtSetPiece = SetPieceContext{};
    ballInNet = 0;
    // The game clears these in its set-up scene, which the headless start
    // skips: the replay ring's write position and the last goal's assist and
    // match-running byte would carry one match into the next.
    mtHighlightsClear();
    mtGoalPresentation = MtGoalPresentation{};
    matchHandlers = MatchHandlers{};
    trnHandlersInstall();   // the training's and the camera's entries, as the game's wiring fills them
    camHandlersInstall();
    mtSoundHooksSet(nullptr);
    mtFadeReset();
    mtCameraModeHandlerSet(nullptr);
    mtRandomSeedSet(1);
    mtStandTacticReset();   // one scenario's tactic lines must not reach the next

    standin.log.clear();
    standin.logOn = true;
    standin.channelBusy = 0;
    standin.endPendingKind6 = 0;
    standin.endReady = 1;
    standin.cameraMode = standin.cameraVariant = standin.cameraCueAux = 0;
    standin.cameraShotCue = standin.cameraKind = 0;
    standin.hasLight = 0;
    standin.light = MtVenueLight{};
    standin.replayPlayback = 0;
    standin.replayFirst = standin.replayLast = 0;
    std::memset(standin.replayGoalNetBytes, 1, sizeof standin.replayGoalNetBytes);
    standin.replayStep = 8;
    standin.netActive = 0;
    standin.netHost = 1;

    mtSoundServiceSet(&s_snd);
    mtCameraServiceSet(&s_cam);
    mtGfxServiceSet(&s_gfx);
    mtModelServiceSet(&s_mdl);
    mtNetServiceSet(&s_net);
}

static void hudTaken(int32_t word, int32_t bit)
{
    note("hud.take %d %d", static_cast<int>(word), static_cast<int>(bit));
}

int32_t standinHudPoll() { return mtStandHudPoll(hudTaken); }
