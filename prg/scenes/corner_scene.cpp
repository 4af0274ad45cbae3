// The corner-taker scene (phase 26): on the corners his side bit picks, the
// taker is shown close up carrying the ball to the corner spot and putting
// it down before the corner is taken.
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart.h"
#include "prg/scenes/stop_local.h"
#include "prg/scenes/stop_pending.h"
#include "prg/match/core/actors.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/motion.h"

// Plays a short close-up before some corners, then hands over to the corner phase.
// phsPhaseCornerScene runs one step per call: decide whether to play, load the motion bank and
// place the taker, show him, then fade out and restore. Placing puts him in watching sub-state
// CARRY_SUB, and phsCornerTakerCarry moves the ball along with his motion. The steps share
// stepFrames and cornerBankStep in phsRecords, which are zeroed on the way in and again on the way
// out.
enum : uint8_t { CORNER_SET = 122, SCENE_BANK = 5, CARRY_SUB = 18 };
enum : uint32_t { SKIP_BUTTONS = 0x10000 | 0x40000 };

static int32_t fps() { return gameSettings.frameRate; }
static void next(uint8_t s) { mtPhaseSet(MT_LEVEL_STEP, s); }
static PlayerObject *taker() { return &motPlayers[mtPlayerIdOr1(matchState.kickerId)]; }
static float signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

static void toCorner()
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
    next(8);
}

// The taker's side bit (bit 21 of ability word 6: also a keeper's punch
// hand and the foot he places the ball with).
static int32_t sideBit(const PlayerObject *p)
{
    // A player without a record counts as bit 0.
    const MatchPlayerRecord *r = mtPlayerRecordOf(p);
    return r ? int32_t((r->abilityWords[6] >> 21) & 1) : 0;
}

int32_t phsCornerScenePlays(float x, float z, int32_t bit)
{
    // Bit 0 plays where x and z have the same sign, bit 1 elsewhere: a spot at (100, 100) gives 1
    // for bit 0 and 0 for bit 1. A coordinate of exactly zero counts as different signs.
    bool same = (x > 0.0f && z > 0.0f) || (x < 0.0f && z < 0.0f);
    return same ? !bit : bit;
}

void phsCornerCamera(SceneActor *a)
{
    PlayerObject *t = a->player;
    mtCameraModeRequest(MT_CAM_MODE_MATCH);
    // The scripted shot needs a taker with a pad besides the coin toss. Its first argument is the
    // pitch quarter: negative x with positive z gives 1.
    if (mtRandom(2) == 0 && t->padSlot != MOT_NO_PAD) {
        int32_t q = t->posX < 0.0f ? (t->posZ < 0.0f ? 0 : 1) : (t->posZ < 0.0f ? 2 : 3);
        camMatchScriptShot(q, t->motion->motionId == 1456 ? 0 : 1, 3 * fps());
        return;
    }
    static const uint8_t presets[6] = {18, 19, 21, 0, 3, 4};
    uint8_t preset = presets[mtRandom(6)];
    mtCam.matchPresetStart(preset);
    mtCam.matchFocusSet(t->id);
    mtCam.matchLagSet(0.1f);
    bool zNeg = t->posZ < 0.0f;
    float v = -20.0f;
    // Presets 19 and 21 keep the -20; the others take an offset that depends on which side of the
    // pitch he stands.
    if (preset == 0 || preset == 3 || preset == 4)
        v = zNeg ? -80.0f : 50.0f;
    else if (preset == 18)
        v = zNeg ? 50.0f : -50.0f;
    mtCam.matchOffsetSet(0.0f, v, 0.0f);
    mtCam.matchRangeSet(float(1000 + mtRandom(1000)));
    mtCam.depthModeSet(4);
    mtCam.matchControlByteSet(3);
}

void phsCornerTakerPlace(SceneActor *a)
{
    PlayerObject *t = a->player;
    float sx = 0.0f, sz = 0.0f;
    mtRestartSpot(&sx, &sz, t->id);
    ballObject.posX = sx;
    ballObject.posY = 0.0f;
    ballObject.posZ = sz;
    t->posX = sx;
    t->posZ = sz;
    MotionInstance *mi = t->motion.get();
    mi->mirror = uint8_t(sideBit(t));
    t->speed = 0;
    float ix = signOf(sx), oz = signOf(sz);
    if (mtRandom(2)) {
        motStart(mi, 1457, 84.0f);
        // The start frame and the offset belong together for each motion. The offset moves him
        // slightly towards the middle in x and outwards in z, away from the ball left on the spot.
        t->posX -= ix * 60.18359f;
        t->posZ += oz * 168.5576f;
    } else {
        motStart(mi, 1456, 100.0f);
        t->posX -= ix * 9.360352f;
        t->posZ += oz * 185.1113f;
    }
    uint16_t across = uint16_t(mtAngleTo(t->posX, t->posZ, t->posX, 0.0f));
    t->facing = across;
    t->heading = across;
    motEndBlend(mi);
    mtFlow.actorCullClear(t);
    t->actState = ACT_ST_WATCH;
    t->actSub = CARRY_SUB;
    // The camera reads his position and motion id, so it is chosen after both are set.
    phsCornerCamera(a);
    mtPhaseNext(MT_LEVEL_STEP);
}

void phsCornerTakerCarry(SceneActor *a)
{
    PlayerObject *t = a->player;
    MotionInstance *mi = t->motion.get();
    phsMotionSteer(a);
    motStepForward(mi);
    // The ball follows until frame 150 or 144, so motion 1457, started at 84, carries it for 60
    // frames. After that it stays where the last carried frame put it.
    bool carried = (mi->motionId == 1456 && mi->time < 150.0f) || (mi->motionId == 1457 && mi->time < 144.0f);
    if (!carried)
        return;
    phsCelebRootAt(a, mi->motionId, mi->time, t->facing, mi->mirror, 1);
    ballObject.posX = matchState.contactPointX;
    ballObject.posY = matchState.contactPointY;
    ballObject.posZ = matchState.contactPointZ;
}

static void phsCornerSceneBegin()
{
    if (!phsCornerScenePlays(matchState.stoppageX, matchState.stoppageZ, sideBit(taker()))) {
        toCorner();
        return;
    }
    phsRecords.scene.stepFrames = 0;
    phsRecords.stop.cornerBankStep = 0;
    phsSceneHookStart();
    mtReqHudVisible(0);
    mtReqPlayerMarkers(0);
    next(1);
}

static void phsCornerSceneLoad()
{
    uint8_t &b = phsRecords.stop.cornerBankStep;
    // One stage per call: 1 requests the bank, 2 waits for it, 3 places the taker, which also
    // moves the scene to its next step.
    switch (b) {
    case 0: b = 1; break;
    case 1:
        motSetBankFile(SCENE_BANK, motGetMotionSetFile(CORNER_SET));
        // Without a motion catalogue to load from (the headless runner's
        // idle mode) the scene plays with the motions there are.
        b = motLoadBank(SCENE_BANK) ? 2 : 3;
        break;
    case 2:
        if (motIsBankLoaded(SCENE_BANK))
            b = 3;
        break;
    default: phsCornerTakerPlace(phsActorGet(taker()->id)); break;
    }
}

static void phsCornerSceneShow()
{
    mtMatchUpdate();
    if (!mtFadeStep(0, 8))
        return;
    int32_t len = 3 * fps();
    phsSkipMaskScorer();
    // Filling the count ends the scene in this same call. Neither the skip nor the three seconds
    // count until the fade has finished, though the match already updates.
    if (phsSkipPressed() & SKIP_BUTTONS)
        phsRecords.scene.stepFrames = len;
    phsRecords.scene.stepFrames += 1;
    if (phsRecords.scene.stepFrames >= len)
        next(3);
}

static void phsCornerSceneEnd()
{
    if (!mtFadeStep(1, 16))
        return;
    // Runs once, when the fade is complete. The zeroed bank step makes the next scene request its
    // motions again.
    phsRecords.stop.cornerBankStep = 0;
    phsRecords.scene.stepFrames = 0;
    mtMdl.expressionsReset();
    mtCam.matchReset();
    mtCameraStateBytesClear();
    mtCam.setClipPlanes(50.0f, 16000.0f);
    mtReqPlayerMarkers(1);
    phsSceneHookEnd();
    toCorner();
}

void phsPhaseCornerScene()
{
    switch (mtPhaseGet(MT_LEVEL_STEP)) {
    case 0: phsCornerSceneBegin(); break;
    case 1: phsCornerSceneLoad(); break;
    case 2: phsCornerSceneShow(); break;
    case 3: phsCornerSceneEnd(); break;
    default: break;
    }
}
