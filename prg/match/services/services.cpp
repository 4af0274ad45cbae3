// The service tables the match calls through, and their quiet stand-ins.
//
// A subsystem registers a table at start-up; any entry it leaves empty keeps
// the quiet stand-in, so a call never lands on a null pointer and every wait
// of the match gets an answer that lets it go on.
#include "prg/match/record/highlight.h"
#include "prg/match/record/replay_ring.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/standin/stand_states.h"
#include "prg/match/present/camera.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_gfx.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_sound.h"

#define MT_FILL(field) \
    if (!mine.field)   \
    mine.field = quiet.field

// ---------------------------------------------------------------------------
// Sound: nothing plays, channels idle, the end sequence always ready.

static void    sndQuietSlot(int32_t) {}
static int32_t sndQuietBusy(int32_t) { return 0; }
static void    sndQuietSeq(int32_t) {}
static void    sndQuietNone() {}
static int32_t sndQuietZero() { return 0; }
static int32_t sndQuietOne() { return 1; }
static void    sndQuietValue(uint32_t) {}

static const MtSoundService s_sndQuiet = {
    sndQuietSlot, sndQuietBusy, sndQuietSeq, sndQuietNone, sndQuietNone,
    sndQuietZero, sndQuietOne, sndQuietValue, sndQuietNone, sndQuietNone,
};
MtSoundService mtSnd = s_sndQuiet;

void mtSoundServiceSet(const MtSoundService *svc)
{
    const MtSoundService &quiet = s_sndQuiet;
    MtSoundService mine = svc ? *svc : quiet;
    MT_FILL(matchSlotPlay);
    MT_FILL(channelBusy);
    MT_FILL(seqOp);
    MT_FILL(commentarySessionUpdate);
    MT_FILL(ambienceUpdate);
    MT_FILL(endPendingKind6);
    MT_FILL(endReady);
    MT_FILL(endValue);
    MT_FILL(endStop);
    MT_FILL(replayEnded);
    mtSnd = mine;
}

// ---------------------------------------------------------------------------
// Camera: the stand-in keeps the camera bytes itself.

static uint8_t s_camQuietMode;
static uint8_t s_camQuietKind;

static uint8_t camQuietModeGet() { return s_camQuietMode; }
static void    camQuietModeClear() { s_camQuietMode = MT_CAM_MODE_NONE; }
static void    camQuietNone() {}
// Until the replay is built, the replay phase after a goal goes straight
// to the kick-off.
static void    camQuietReplay() { mtStandReplayPhase(); }
static uint8_t camQuietKindGet() { return s_camQuietKind; }
static void    camQuietClip(float, float) {}
static void    camQuietDist(float) {}
static void    camQuietPoint(float, float, float) {}
static int32_t camQuietZero() { return 0; }
static uint8_t camQuietBusy() { return 0; }

// Without a camera director no shot is framed: the cue counts as settled.
static uint8_t camQuietCue() { return 1; }
static void    camQuietCueSet(uint8_t) {}
// The quiet camera keeps its snapshot share as it was handed over, with its
// mode and kind bytes at the front.
static MtCameraSnap s_camQuietSnap;
static void camQuietSnapSave(MtCameraSnap *out)
{
    *out = s_camQuietSnap;
    out->bytes[0] = s_camQuietMode;
    out->bytes[1] = s_camQuietKind;
}
static void camQuietSnapRestore(const MtCameraSnap *in)
{
    s_camQuietSnap = *in;
    s_camQuietMode = in->bytes[0];
    s_camQuietKind = in->bytes[1];
}

// Without a camera director the follow target is the ball itself, the zoom
// curve passes the blend through.
static void camQuietFollowTarget(float out[4])
{
    out[0] = ballObject.posX;
    out[1] = ballObject.posY;
    out[2] = ballObject.posZ;
    out[3] = 0.0f;
}
static float    camQuietZoomCurve(float blend) { return blend; }
static float    camQuietDistance() { return 1430.0f; }
static void     camQuietPointGet(int32_t, float out[3]) { out[0] = out[1] = out[2] = 0.0f; }
static int32_t  camQuietClipEye(uint8_t, float, float *) { return 0; }
static uint8_t  camQuietCueNone() { return 0; }
static void     camQuietDepthMode(uint32_t) {}
static void     camQuietHighView(uint8_t) {}
// The replay ring and its cursor are the match's own records: their
// entries start on the real operations (the recorder, the clear, the ring's
// frames and the playback position), whoever plays the replay phase.
static void camRingClip(uint16_t *first, uint16_t *last)
{
    *first = rplCursor.clipStart;
    *last = rplCursor.clipEnd;
}
static uint8_t  camRingNetByte(uint16_t frame) { return rplRing()->frame[frame % RPL_FRAMES].netByte; }
static uint16_t camRingStart() { return rplCursor.clipStart; }
static void     camRingBall(uint16_t frame, int16_t out[3])
{
    const ReplayFrame &f = rplRing()->frame[frame % RPL_FRAMES];
    for (int k = 0; k < 3; k++)
        out[k] = f.ball[k];
}
static int32_t camRingPosed() { return rplCursor.posed; }

// Without the match camera a scene's shot sets only the control byte, kept
// in the quiet camera's snapshot share (so the hash reads it) until the
// camera is reset or leaves the mode the shot ran in; a watcher's close-up
// thus runs once.
enum : uint8_t { QUIET_CONTROL = 2, QUIET_CONTROL_MODE = 3 };
static uint32_t camQuietControl()
{
    uint8_t *b = s_camQuietSnap.bytes;
    if (b[QUIET_CONTROL] != 0 && mtCameraModeGet() != b[QUIET_CONTROL_MODE])
        b[QUIET_CONTROL] = 0;
    return b[QUIET_CONTROL];
}
static void camQuietControlSet(uint8_t v)
{
    s_camQuietSnap.bytes[QUIET_CONTROL] = v;
    s_camQuietSnap.bytes[QUIET_CONTROL_MODE] = mtCameraModeGet();
}
static void    camQuietMatchReset() { s_camQuietSnap.bytes[QUIET_CONTROL] = 0; }
static uint8_t camQuietFocus() { return 255; }
static void    camQuietPreset(int32_t) {}
static void    camQuietFocusSet(uint8_t) {}
static void    camQuietBits(uint16_t) {}
static void    camQuietOffset(float, float, float) {}
// Without the event cameras no one is featured and a pan counts as ended
// at once, so the scenes that wait on it go on.
static uint8_t camQuietFeatured() { return 255; }
static int32_t camQuietPanEnded() { return 1; }

static const MtCameraService s_camQuiet = {
    camQuietModeGet, camQuietModeClear, camQuietNone, camQuietKindGet, camQuietNone,
    camQuietNone, camQuietClip, camQuietDist, camQuietPoint, camQuietPoint,
    rplRecordFrame, camQuietReplay, camRingPosed, camRingClip, camRingNetByte, rplPlaybackPosition,
    camQuietCue, camQuietCueSet, camQuietNone, rplClearBuffer, camQuietSnapSave, camQuietSnapRestore,
    rplHasPreviousFrame, camQuietFollowTarget, camQuietZoomCurve, camQuietDistance, camQuietPointGet,
    camRingStart, camRingBall, camQuietZero, camQuietCueNone, camQuietDepthMode, camQuietHighView,
    camQuietControl, camQuietFocus, camQuietPreset, camQuietFocusSet, camQuietDist, camQuietDist,
    camQuietOffset, camQuietControlSet, camQuietBits, camQuietMatchReset,
    camQuietFeatured, camQuietPanEnded, camQuietNone, camQuietClipEye, camQuietNone, camQuietBusy,
};
MtCameraService mtCam = s_camQuiet;

void mtCameraServiceSet(const MtCameraService *svc)
{
    const MtCameraService &quiet = s_camQuiet;
    MtCameraService mine = svc ? *svc : quiet;
    MT_FILL(modeGet);
    MT_FILL(modeClear);
    MT_FILL(cueBytesClear);
    MT_FILL(kindGet);
    MT_FILL(resetView);
    MT_FILL(matchResetRandom);
    MT_FILL(setClipPlanes);
    MT_FILL(setProjectionDistance);
    MT_FILL(setEye);
    MT_FILL(setTarget);
    MT_FILL(recordFrame);
    MT_FILL(replayPhase);
    MT_FILL(replayPlayback);
    MT_FILL(replayClip);
    MT_FILL(replayGoalNetByte);
    MT_FILL(replayPlaybackStep);
    MT_FILL(shotCueGet);
    MT_FILL(shotCueSet);
    MT_FILL(offsideCallClear);
    MT_FILL(replayClear);
    MT_FILL(snapshotSave);
    MT_FILL(snapshotRestore);
    MT_FILL(replayHasPrevious);
    MT_FILL(followLookTarget);
    MT_FILL(zoomCurve);
    MT_FILL(distance);
    MT_FILL(pointGet);
    MT_FILL(replayRingStart);
    MT_FILL(replayBall);
    MT_FILL(replayMirrored);
    MT_FILL(cueGet);
    MT_FILL(depthModeSet);
    MT_FILL(highViewSet);
    MT_FILL(matchControlFlags);
    MT_FILL(matchBusyFlags);
    MT_FILL(matchFocusGet);
    MT_FILL(matchPresetStart);
    MT_FILL(matchFocusSet);
    MT_FILL(matchRangeSet);
    MT_FILL(matchLagSet);
    MT_FILL(matchOffsetSet);
    MT_FILL(matchControlByteSet);
    MT_FILL(matchLimitBitsClear);
    MT_FILL(matchReset);
    MT_FILL(featuredActor);
    MT_FILL(highlightClipEye);
    MT_FILL(panEnded);
    MT_FILL(subStateRaise);
    MT_FILL(replayPresenceSync);
    mtCam = mine;
}

// ---------------------------------------------------------------------------
// Graphics: render state only, ignored.

static void gfxQuietClear(uint8_t, uint8_t, uint8_t, uint8_t) {}
static void gfxQuietNone() {}
static void gfxQuietColor(uint8_t, uint8_t, uint8_t) {}
static void gfxQuietMode(int32_t) {}
static void gfxQuietRange(uint16_t, uint16_t) {}

static MtHighlightSnap s_gfxQuietHighlight;
static void gfxQuietHighlightSave(MtHighlightSnap *out) { *out = s_gfxQuietHighlight; }
static void gfxQuietHighlightRestore(const MtHighlightSnap *in) { s_gfxQuietHighlight = *in; }

static void gfxQuietPrim(const MtPrimRecord *) {}
static void gfxQuietOverlay(float) {}

static const MtGfxService s_gfxQuiet = {
    gfxQuietClear, gfxQuietNone, gfxQuietColor, gfxQuietMode, gfxQuietRange,
    gfxQuietNone, gfxQuietNone, gfxQuietHighlightSave, gfxQuietHighlightRestore, gfxQuietPrim,
    gfxQuietOverlay,
};
MtGfxService mtGfx = s_gfxQuiet;

void mtGfxServiceSet(const MtGfxService *svc)
{
    const MtGfxService &quiet = s_gfxQuiet;
    MtGfxService mine = svc ? *svc : quiet;
    MT_FILL(clearColorSet);
    MT_FILL(clearColorReset);
    MT_FILL(fogSetColor);
    MT_FILL(fogSetMode);
    MT_FILL(fogSetRange);
    MT_FILL(fogOn);
    MT_FILL(fogOff);
    MT_FILL(highlightSave);
    MT_FILL(highlightRestore);
    MT_FILL(primDraw);
    MT_FILL(screenOverlay);
    mtGfx = mine;
}

// ---------------------------------------------------------------------------
// Models: no venue light record.

static void    mdlQuietEnable(int32_t) {}
static int32_t mdlQuietLight(MtVenueLight *) { return 0; }

// Without a model layer no actor has a model object: nothing is kept.
static void mdlQuietSnapSave(int32_t, MtModelSnap *out) { *out = MtModelSnap{}; }
static void mdlQuietSnapRestore(int32_t, const MtModelSnap *, int32_t) {}
// Headless, every motion is in memory.
static int32_t mdlQuietMotionSetReady() { return 1; }

// No model objects: kinds read 0, states 0 (never ready), nothing culled,
// no head, no ball, no bones; every look, texture and model call is dropped.
static void    mdlQuietKindSet(int32_t, uint8_t, int32_t) {}
static uint8_t mdlQuietByte(int32_t) { return 0; }
static int32_t mdlQuietActorZero(int32_t) { return 0; }
static void    mdlQuietActor(int32_t) {}
static void    mdlQuietLook(int32_t, const MtLookArea *) {}
static void    mdlQuietKit(int32_t, uint8_t) {}
static void    mdlQuietDesc(int32_t, const uint8_t *, uint8_t, uint8_t, uint8_t) {}
static void    mdlQuietFiles(int32_t, uint32_t) {}
static void    mdlQuietBallLoad(uint32_t, uint32_t) {}
static void    mdlQuietNone() {}
static int32_t mdlQuietHead(int32_t, float *, float *) { return 0; }
static int32_t mdlQuietBall(float *) { return 0; }
static void    mdlQuietOverride(int32_t, const float *, float, float) {}
static void    mdlQuietEye(int32_t, float) {}
static int32_t mdlQuietBone(int32_t, int32_t, float *) { return 0; }
static void    mdlQuietLodLock(int32_t, int32_t) {}
static void    mdlQuietPropFree(uint32_t) {}
static void    mdlQuietPropAttach(uint32_t, uint32_t, int32_t) {}
static void    mdlQuietPropStep(int32_t, int32_t) {}
static int32_t mdlQuietPropLoad(uint32_t) { return 0; }
static const void *mdlQuietTexture() { return nullptr; }
static int32_t mdlQuietStretcherLoad(int32_t) { return 1; }
static void    mdlQuietElement(int32_t, int32_t, int32_t) {}
static void    mdlQuietBearers(int32_t, uint8_t) {}
static int32_t mdlQuietOne() { return 1; }
static void    mdlQuietBottle(int32_t, int32_t) {}

static const MtModelService s_mdlQuiet = {
    mdlQuietEnable,    mdlQuietLight,     mdlQuietEnable,    mdlQuietSnapSave,  mdlQuietSnapRestore,
    mdlQuietMotionSetReady, mdlQuietKindSet, mdlQuietByte,   mdlQuietActorZero,
    mdlQuietActor,     mdlQuietLook,      mdlQuietKit,       mdlQuietDesc,      mdlQuietFiles,
    mdlQuietActor,     mdlQuietActor,     mdlQuietActor,     mdlQuietBallLoad,  mdlQuietNone,
    mdlQuietNone,      mdlQuietNone,      mdlQuietHead,      mdlQuietBall,      mdlQuietByte,
    mdlQuietByte,      mdlQuietOverride,  mdlQuietEye,       mdlQuietBone,      mdlQuietLodLock,
    mdlQuietNone,      mdlQuietActor,     mdlQuietPropFree,  mdlQuietTexture,
    mdlQuietPropAttach, mdlQuietPropStep, mdlQuietPropLoad, mdlQuietStretcherLoad, mdlQuietNone, mdlQuietNone,
    mdlQuietNone,      mdlQuietElement,   mdlQuietBearers,   mdlQuietOne,       mdlQuietNone,
    mdlQuietNone,      mdlQuietOne,       mdlQuietBottle,    mdlQuietBottle,    mdlQuietNone,
    mdlQuietEnable,    mdlQuietLodLock,   mdlQuietLodLock,   mdlQuietActor,     mdlQuietLodLock,
};
MtModelService mtMdl = s_mdlQuiet;

void mtModelServiceSet(const MtModelService *svc)
{
    const MtModelService &quiet = s_mdlQuiet;
    MtModelService mine = svc ? *svc : quiet;
    MT_FILL(enable);
    MT_FILL(venueLight);
    MT_FILL(effectSound);
    MT_FILL(snapshotSave);
    MT_FILL(snapshotRestore);
    MT_FILL(motionSetReady);
    MT_FILL(kindSet);
    MT_FILL(kindGet);
    MT_FILL(stateGet);
    MT_FILL(destroy);
    MT_FILL(lookSet);
    MT_FILL(kitIndexSet);
    MT_FILL(appearanceSet);
    MT_FILL(texturesLoad);
    MT_FILL(build);
    MT_FILL(remove);
    MT_FILL(motionReset);
    MT_FILL(ballTextureLoad);
    MT_FILL(ballTextureRelease);
    MT_FILL(ballModelCreate);
    MT_FILL(ballModelFree);
    MT_FILL(headGet);
    MT_FILL(ballPoint);
    MT_FILL(snapGet);
    MT_FILL(lodGet);
    MT_FILL(headOverrideSet);
    MT_FILL(eyeSet);
    MT_FILL(boneMatrix);
    MT_FILL(lodLockSet);
    MT_FILL(lodLevelSet);
    MT_FILL(expressionsReset);
    MT_FILL(playingClear);
    MT_FILL(celebPropFree);
    MT_FILL(ballTextureResource);
    MT_FILL(celebPropAttach);
    MT_FILL(celebPropStep);
    MT_FILL(celebPropLoad);
    MT_FILL(stretcherPropLoad);
    MT_FILL(stretcherPropAttach);
    MT_FILL(stretcherPropFollow);
    MT_FILL(stretcherPropFree);
    MT_FILL(elementShow);
    MT_FILL(bearersSetup);
    MT_FILL(bearersBuild);
    MT_FILL(bearersPose);
    MT_FILL(bearersFree);
    MT_FILL(shootoutPropsLoad);
    MT_FILL(shootoutPropAttach);
    MT_FILL(shootoutPropStep);
    MT_FILL(shootoutPropsFree);
    MT_FILL(ballVisibleSet);
    MT_FILL(visibleSet);
    MT_FILL(overrideBind);
    MT_FILL(expressionSet);
    mtMdl = mine;
}

// ---------------------------------------------------------------------------
// Network: offline.

static int32_t netQuietZero() { return 0; }
static int32_t netQuietOne() { return 1; }
static void    netQuietNone() {}
static void    netQuietOverlay(int32_t) {}

static void    netQuietSend(uint16_t, uint8_t, const NetMsg *) {}
static uint8_t netQuietNode() { return 1; }
static uint16_t netQuietSeed() { return 0; }
static uint32_t netQuietTime() { return 0; }
static void    netQuietAdopt(uint8_t phase) { mtPhaseSet(MT_LEVEL_PHASE, phase); }
static void    netQuietLayerJob(uint8_t) {}
static int32_t netQuietJobDone(uint8_t) { return 1; }
static void    netQuietEvent(int32_t) {}
// Without the network layer a set piece waits for the taker's own button
// only while a network match is said to run.
static int32_t netQuietButtons(PlayerObject *) { return mtNet.isActive() ? 1 : 0; }
static void    netQuietEcho(uint16_t echo[2], uint32_t *entry, float *delay)
{
    echo[0] = echo[1] = 0;
    *entry = 0;
    *delay = 0.0f;
}

static const MtNetService s_netQuiet = {netQuietZero, netQuietOne,  netQuietNone,     netQuietOverlay,
                                        netQuietSend, netQuietNode, netQuietTime,     netQuietAdopt,
                                        mtNetActorTrackStore, netQuietLayerJob, netQuietEcho, netQuietNone,
                                        netQuietNone, netQuietOne, netQuietJobDone, netQuietAdopt,
                                        netQuietNone, netQuietEvent, netQuietNone, netQuietButtons,
                                        netQuietOne, netQuietNone, netQuietSeed, netQuietNone,
                                        netQuietNone, netQuietNone};
MtNetService mtNet = s_netQuiet;

void mtNetServiceSet(const MtNetService *svc)
{
    const MtNetService &quiet = s_netQuiet;
    MtNetService mine = svc ? *svc : quiet;
    MT_FILL(isActive);
    MT_FILL(isHost);
    MT_FILL(frameExchange);
    MT_FILL(pauseOverlay);
    MT_FILL(send);
    MT_FILL(localNode);
    MT_FILL(timeMs);
    MT_FILL(phaseAdopt);
    MT_FILL(actorTrackUpdate);
    MT_FILL(layerJobSend);
    MT_FILL(statusEcho);
    MT_FILL(syncEchoCheck);
    MT_FILL(sendStep);
    MT_FILL(peersReady);
    MT_FILL(layerJobDone);
    MT_FILL(phaseHandOver);
    MT_FILL(readyReset);
    MT_FILL(eventRaise);
    MT_FILL(restartHandshake);
    MT_FILL(setPieceButtons);
    MT_FILL(selfReady);
    MT_FILL(readySend);
    MT_FILL(sharedSeed);
    MT_FILL(peerListSend);
    MT_FILL(requestClear);
    MT_FILL(goalDemoTake);
    mtNet = mine;
}
