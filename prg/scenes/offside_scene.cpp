// The offside scene (phase 23): the players react to the flag (state 81),
// then the picture cuts to the assistant referee on the touchline of the
// half where the offside was, who raises his flag; the referee actor is
// dressed as the assistant for that shot and gets his own look back before
// the replay phase takes over.
#include "fs/loader.h"
#include "prg/match/act/act.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/people/looks.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/record/replay_kind.h"
#include "prg/motion/actor.h"
#include "prg/scenes/foul_local.h"
#include "prg/scenes/goal_scene_pending.h"
#include "prg/scenes/stop_local.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/motion/motion.h"

enum : uint8_t {
    OFFSIDE_SET = 121,
    SCENE_BANK = 5,
    ASSISTANT_SUB = 13,
    SCENE_BEHAVIOUR = 55,
    FLAG_ELEMENT = 5,
};
enum : uint16_t { FLAG_MOTION = 1434 };
static const float kTouchlineZ = 8985.0f;

static int32_t fps() { return gameSettings.frameRate; }
static void next(uint8_t s) { mtPhaseSet(MT_LEVEL_STEP, s); }
static PlayerObject *actor0() { return &motPlayers[0]; }

PlayerObject *phsOffsidePlayer() { return &motPlayers[mtPlayerIdOr1(matchState.kickerId)]; }

float phsAssistantZ(float offsideX) { return offsideX < 0.0f ? -kTouchlineZ : kTouchlineZ; }

static void phsOffsideBegin()
{
    phsRecords.stop.offsideFrames = 0;
    matchState.clockRunning = 0;
    phsSkipMaskScorer();
    mtMatchUpdate();
    ballUpdate();
}

// One frame of the reaction shot; 1 when it may end.
static int32_t phsOffsideFrame()
{
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (!p->motion->live || p->actState == ACT_ST_AFTER_OFFSIDE || !actIsReadyForPhase(p))
            continue;
        aiSetBehaviour(p, SCENE_BEHAVIOUR);
        p->actState = ACT_ST_AFTER_OFFSIDE;
        p->actSub = 0;
    }
    mtMatchUpdate();
    if (ballObject.state == BALL_HANDS) {
        PlayerObject *k = &motPlayers[mtPlayerIdOr1(matchState.ballHolderId)];
        ballKickSpin(k, k->facing, k->speed + 8, 0);
        ballObject.state = BALL_ROLL;
    }
    ballUpdate();

    // His sub-states are read as those of the reaction state: before he
    // has entered it, the frame count runs.
    const PlayerObject *o = phsOffsidePlayer();
    const MotionInstance *mi = o->motion.get();
    switch (o->actState == ACT_ST_AFTER_OFFSIDE ? o->actSub : 0) {
    case 3: return motGetPhase(mi) > 5000 && mtRandom(3 * fps()) == 0 ? 1 : 0;
    case 10:
    case 11:
    case 12: return 1;
    default: {
        uint16_t before = phsRecords.stop.offsideFrames;
        phsRecords.stop.offsideFrames = uint16_t(before + 1);
        return before >= 7 * fps() ? 1 : 0;
    }
    }
}

// Actor 0 hidden and inactive, with the look of record k and its textures.
static void actor0Dress(int32_t k)
{
    PlayerObject *a = actor0();
    a->motion->live = 0;
    a->motion->shown = 0;
    mtActor0LookSet(a, k);
    mtMdl.texturesLoad(0, *mtLookRecordFileIndex(k));
}

// Actor 0's model rebuilt, active and shown.
static void actor0Show()
{
    PlayerObject *a = actor0();
    mtPlayerModelBuild(a);
    a->motion->live = 1;
    a->motion->shown = 1;
}

static void phsOffsideDressAssistant() { actor0Dress(ballObject.posX > 0.0f ? 1 : 2); }

static int32_t phsOffsideShowAssistant()
{
    if (!fsLoadAllIdle())
        return 0;
    PlayerObject *a = actor0();
    actor0Show();
    MotionInstance *mi = a->motion.get();
    mi->mirror = 0;
    float x = matchState.offsideLineX, z = phsAssistantZ(x);
    a->posX = x;
    a->posZ = z;
    uint16_t across = uint16_t(mtAngleTo(x, z, x, -z));
    a->facing = across;
    a->heading = across;
    motStart(mi, FLAG_MOTION, 0.0f);
    motEndBlend(mi);
    mtFlow.actorCullClear(a);
    aiSetBehaviour(a, SCENE_BEHAVIOUR);
    a->actState = ACT_ST_AFTER_OFFSIDE;
    a->actSub = ASSISTANT_SUB;
    phsModelElementShow(0, FLAG_ELEMENT, 1);
    phsRecords.stop.actor0SecondDrawOff = 1;
    return 1;
}

// The assistant's flag shot; 1 once the flag is up (frame 100).  A flag
// motion shorter than that (or missing) ends the shot when it finishes,
// rather than holding the match in the scene for good.
static int32_t phsOffsideFlagFrame()
{
    PlayerObject *a = actor0();
    MotionInstance *mi = a->motion.get();
    phsMotionSteer(phsActorGet(0));
    motStepForward(mi);
    phsRecords.stop.actor0SecondDrawOff = 1;
    return motIsAtFrame(mi, 100.0f) || mi->time >= 100.0f || motIsFinished(mi) ? 1 : 0;
}

static void phsOffsideDressReferee()
{
    phsModelElementShow(0, FLAG_ELEMENT, 0);
    phsRecords.stop.actor0SecondDrawOff = 0;
    actor0Dress(0);
}

static void phsOffsideShowReferee()
{
    actor0Show();
    motStart(actor0()->motion.get(), MOT_ID_REST, 0.0f);
    mtMdl.playingClear(0);
}

static void phsOffsideReset()
{
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        // A player kept beside the pitch by his injury keeps his scene.
        if (const MatchPlayerRecord *r = mtPlayerRecordOf(&motPlayers[id]); r && r->injured)
            continue;
        motStart(motPlayers[id].motion.get(), MOT_ID_REST, 0.0f);
        mtMdl.playingClear(id);
    }
    mtMdl.expressionsReset();
}

void phsPhase23()
{
    // A scene cut short stays marked for that frame only.
    phsRecords.scene.sceneSkipped = 0;
    switch (mtPhaseGet(MT_LEVEL_STEP)) {
    case 0:
        phsOffsideBegin();
        motSetBankFile(SCENE_BANK, motGetMotionSetFile(OFFSIDE_SET));
        motLoadBank(SCENE_BANK);
        mtReqPlayerMarkers(0);
        mtReqHudVisible(0);
        mtCameraModeRequest(MT_CAM_MODE_EVENT_PAN);
        phsRecords.scene.stepFrames = 0;
        matchState.stoppageHold = 0;   // the replay recorder stops
        next(1);
        break;
    case 1: {
        phsOffsideFrame();
        int32_t skip = phsSkipPressed() != 0;
        if (!mtCam.panEnded() && !skip)
            break;
        phsOffsideDressAssistant();
        if (skip) {
            next(3);
            break;
        }
        mtCameraModeRequest(MT_CAM_MODE_EVENT_REFEREE);
        next(2);
        break;
    }
    case 2:
        if (phsOffsideFrame() || phsSkipPressed())
            next(fsLoadAllIdle() ? 5 : 3);
        break;
    case 3:
        // The fade-out starts here and runs in step 4, which steps it once
        // a frame from this frame on (stepping it here too would take two
        // steps in the first frame).
        next(4);
        [[fallthrough]];
    case 4:
        if (!mtFadeStep(1, 16)) {
            phsOffsideFrame();
            break;
        }
        if (!fsLoadAllIdle())
            break;
        // The picture clears while the assistant raises his flag.
        mtFadeStart(0, 16);
        mtCameraModeRequest(MT_CAM_MODE_EVENT_REFEREE);
        next(5);
        [[fallthrough]];
    case 5:
        if (!phsOffsideShowAssistant()) {
            next(7);
            break;
        }
        next(6);
        [[fallthrough]];
    case 6: {
        phsOffsideFrame();
        int32_t up = phsOffsideFlagFrame();
        int32_t skip = phsSkipPressed() != 0;
        if (skip)
            phsRecords.scene.sceneSkipped = 1;
        if (!up && !skip)
            break;
        next(7);
    }
        [[fallthrough]];
    case 7:
        // As in step 3: step 8 steps the fade-out once a frame.
        next(8);
        [[fallthrough]];
    case 8:
        if (!mtFadeStep(1, 16))
            break;
        phsOffsideDressReferee();
        next(9);
        break;
    case 9:
        if (!fsLoadAllIdle())
            break;
        phsOffsideShowReferee();
        phsOffsideReset();
        mtReqHudVisible(0);
        rplKindSet(1);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_REPLAY);
        break;
    default: break;
    }
}
