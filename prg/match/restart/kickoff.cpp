// Phase 0, the kick-off, and the kick-off placement.
#include "prg/match/restart/kickoff.h"
#include "prg/match/present/turf.h"

#include "prg/match/core/actors.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/rules/clock.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/present/look_at.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/restart/restart.h"
#include "prg/match/core/preplay.h"
#include "prg/match/present/sound.h"
#include "prg/match/people/squad.h"
#include "prg/match/core/steps.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/match/services/svc_sound.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

enum : int32_t {
    CENTRE_CIRCLE = 2408,
    SPECIAL_TAKER = 40,
    SPECIAL_PARTNER = 44,
};

static bool training() { return gameSettings.matchType == 5; }

// A fade over 16 frames.
static int32_t fade16(int32_t direction) { return mtFadeStep(direction, 256 / 16); }

static void setStep(uint8_t step) { mtPhaseSet(MT_LEVEL_STEP, step); }

// ---------------------------------------------------------------------------
// Steps.

void mtKickoffSubsStep()
{
    if (!mtSubsPendingAny()) {
        setStep(5);
        return;
    }
    if (!fade16(1))
        return;
    uint32_t r = gameSettings.frameRate;
    uint32_t minute = r ? mtPeriodGameTime() / (r * 60) : 0;
    if (minute != 0 && mtSubsRequested() && mtSubstitutionSceneStart())
        return;
    mtLineupChangesApply();
    mtSubsApplyLooks();
    setStep(3);
}

// The HUD, the controllers and the stoppage count once the kick-off shot
// is framed.
static void cueReady()
{
    mtReqHudShowApply();
    mtPadSwitchPlayer(&motPlayers[0], 3);
    matchState.stoppageFrames = 0;
}

void mtKickoffCueWait()
{
    if (!mtPrePlay.modelsBuilt())
        return;
    mtMdl.enable(1);
    if (!training() || mtTrainingKindIs0())
        mtStadiumObjectsLod0();
    if (gameSettings.lineupChanged)
        mtSubsNoticeStep();
    // Training kinds 1 and 2 skip the camera; every other kind waits for
    // the kick-off shot as a match does.
    if (mtTrainingKindIs1()) {
        mtCam.shotCueSet(1);
        mtReqHudShowApply();
        matchState.stoppageFrames = 0;
        setStep(6);
        mtKickoffPlayStart();
        return;
    }
    if (mtTrainingKindIs2()) {
        mtTrainingWaitSet();
        return;
    }
    mtCameraModeRequest(MT_CAM_MODE_OPENING_ZOOM);
    if (mtCam.kindGet() == 12) {
        mtCameraModeRequest(MT_CAM_MODE_STANDARD_ANCHORED);
        mtCam.shotCueSet(1);
    }
    int32_t faded = fade16(0);
    if (!faded || mtCam.shotCueGet() == 0)
        return;
    cueReady();
    setStep(6);
}

void mtKickoffPlayStart()
{
    matchState.goalMouthLatch = 0;
    aiRestartByteClear();
    matchState.stoppageFrames = 0;
    mtRestartCamera();
    mtCam.replayClear();
    if (!mtTrainingKindIs1()) {
        mtSnd.seqOp(0);
        mtDelayedHook1();
    }
    if (gameSettings.matchOption == 4) {
        mtReqHudVisible(0);
        mtGoalPresentation.matchRunning = 0;
    } else {
        mtControlKindRefresh();
        mtReqHudVisible(1);
        if (mtNet.isActive())
            mtNetRestartHandshake();
        mtGoalPresentation.matchRunning = 1;
    }
    setStep(7);
    if (mtNet.isActive())
        mtNetReadyReset();
}

// The sync flag of a station on the peer's phase and step.
enum : uint32_t { KICKOFF_SAME_STEP = 8 };

// Step 7: play runs until the taker's tap resumes play in phase 1.  A
// network client only sends its ready message and lets the host play.
static void kickoffPlay()
{
    if (mtNet.isActive() && !mtNet.isHost()) {
        // Standing on the host's phase and step, the client tells it that
        // it is ready, every fifteenth frame until the host has marked it.
        if ((netMatch.sync.syncFlags & KICKOFF_SAME_STEP) && !mtNet.selfReady() &&
            gameSettings.matchFrame % NET_READY_EVERY == 0)
            mtNet.readySend();
        return;
    }
    mtMatchUpdate();
    ballUpdate();
    matchState.stoppageFrames += 1;
}

void mtPhaseKickoff()
{
    switch (mtPhaseGet(MT_LEVEL_STEP)) {
    case 1:
        if (training() && !mtTrainingKindIs1() && !fade16(1))
            return;
        setStep(2);
        return;
    case 2:
        mtKickoffSubsStep();
        return;
    case 3:
        if (!mtPrePlay.modelsBuilt())
            return;
        mtAllModelNodeOverrideBind();
        mtMdl.enable(1);
        mtKickoffPlaceAll();
        setStep(5);
        return;
    case 4:
        if (fade16(0))
            setStep(6);
        return;
    case 5:
        mtKickoffCueWait();
        return;
    case 6:
        mtKickoffPlayStart();
        kickoffPlay();
        return;
    case 7:
        kickoffPlay();
        return;
    default:
        mtRestartBegin();
        mtPresentationBytesClear();
        mtTeamAi.kickoffReset();
        if (mtNet.isActive())
            mtNetRestartHandshake();
        setStep(1);
        if (training() && !mtTrainingKindIs1() && !fade16(1))
            return;
        setStep(2);
        return;
    }
}

// ---------------------------------------------------------------------------
// Placement.

void mtKickoffOrder(uint8_t ids[11])
{
    auto pos = [](uint8_t id) { return static_cast<int32_t>(motPlayers[id < MOT_ACTOR_COUNT ? id : 0].outfield); };
    for (int i = 1; i <= 11; i++) {
        for (int j = i; j <= 10; j++) {
            int32_t pj = pos(ids[j]);
            if (pj > pos(ids[i - 1]) && pj < 32) {
                uint8_t t = ids[i - 1];
                ids[i - 1] = ids[j];
                ids[j] = t;
            }
        }
    }
}

static float sideSign(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }

static void motionStart(PlayerObject *p, uint16_t id)
{
    MotionInstance *mi = p->motion.get();
    motStart(mi, id, 0.0f);
    mi->mirror = 0;
}

static void offPitch(PlayerObject *p)
{
    p->facing = 0x4000;
    p->posX = mtBenchLineX(p);
    p->posY = 0.0f;
    p->posZ = mtBenchLineZ(p);
    p->actState = ACT_ST_OFF_PITCH;
    p->speed = 0;
    mtActionStateRun(p);
}

// A point inside the centre circle moves out onto it: on the kicking side
// along its own direction, on the defending side half-way toward a turn
// that spreads the players by id.
static void outOfCircle(PlayerObject *p, bool defending, float *x, float *z)
{
    float d2 = *x * *x + *z * *z;
    if (d2 >= static_cast<float>(CENTRE_CIRCLE) * static_cast<float>(CENTRE_CIRCLE))
        return;
    int32_t own = mtAngleTo(0.0f, 0.0f, *x, *z);
    int32_t dir = own;
    if (defending) {
        int32_t turn = (p->id % 10) * 1024 + p->aimDir + 28160;
        int32_t diff = static_cast<int16_t>(static_cast<uint16_t>(turn - own));
        dir = (own + diff / 2) & 0xffff;
    }
    *x = static_cast<float>(mtCosMul(dir, CENTRE_CIRCLE));
    *z = static_cast<float>(mtSinMul(dir, CENTRE_CIRCLE));
}

// The formation place of a player who neither takes the kick-off nor
// partners the taker.  Returns 0 when he is sent off the pitch instead.
static bool formationPlace(PlayerObject *p, int32_t *count, bool defending)
{
    float s = sideSign(p);
    if (motIsKeeperId(p->id)) {
        motionStart(p, MOT_ID_KEEPER_STAND);
        p->posX = -13209.0f * s;
        p->posY = 0.0f;
        p->posZ = 0.0f;
    } else {
        float x, z;
        cpuRestartShapePoint(p->id, &x, &z);
        x *= s;
        z *= s;
        if (defending)
            z = z * 2.0f / 3.0f;
        outOfCircle(p, defending, &x, &z);
        x -= static_cast<float>((p->id % 10) * 32) * s;
        p->posX = x;
        p->posY = 0.0f;
        p->posZ = z;
    }
    if (defending)
        p->heading = p->facing = 0;
    if (!mtPlayerTakesPart(p)) {
        offPitch(p);
        return false;
    }
    p->facing = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, 0.0f, 0.0f));
    p->actSub = 0;
    if (*count == 0)
        *count = 1;
    return true;
}

// The line-up slot is kept in the call; the restart formation is read by
// actor id.
void mtKickoffPlacePlayer(PlayerObject *player, int32_t *placedCount, int32_t defending, [[maybe_unused]] int32_t slot)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    if (!rec) {
        player->motion->live = 0;
        return;
    }
    if (!rec->onPitch)
        return;
    float s = sideSign(player);
    if (defending || *placedCount >= 2) {
        if (!formationPlace(player, placedCount, defending != 0))
            return;
    } else if (*placedCount == 0) {
        motionStart(player, mtTakerMotion(SPECIAL_TAKER));
        player->posX = -70.22321f * s;
        player->posY = 0.0f;
        player->posZ = 64.0f * s;
        player->heading = player->aimDir;
        player->facing = static_cast<uint16_t>(player->aimDir + 0x2000);
        matchState.kickerId = matchState.ballOwnerId = matchState.ballHolderId = player->id;
        matchState.lastHandler = player->id;   // the restart's taker is named
        player->actSub = 16;
        *placedCount = 1;
    } else {
        motionStart(player, mtTakerMotion(SPECIAL_PARTNER));
        player->posX = 0.0f;
        player->posY = 0.0f;
        player->posZ = -311.75f * s;
        player->heading = player->facing = static_cast<uint16_t>(player->aimDir - 0x3000);
        matchState.secondActorId = player->id;
        player->actSub = 32;
        player->ballTouchState = 1;
        *placedCount = 2;
    }
    player->targetX = player->posX;
    player->targetZ = player->posZ;
    player->speed = 0;
    player->motionSpeed = 0;
    player->act.stateCount = 0;
    player->actState = ACT_ST_KICKOFF;
    aiSetBehaviour(player, 0);
}

static void placeSide(uint8_t first, bool defending, bool fixedOrder)
{
    uint8_t ids[11];
    for (int k = 0; k < 11; k++)
        ids[k] = static_cast<uint8_t>(fixedOrder ? first + 10 - k : first + k);
    if (!fixedOrder)
        mtKickoffOrder(ids);
    int32_t count = 0;
    for (uint8_t id : ids) {
        PlayerObject *p = &motPlayers[id];
        if (mtActorShown(p))
            mtKickoffPlacePlayer(p, &count, defending, ((id - 1) % 11) + 1);
    }
}

void mtKickoffSideAfterGoal()
{
    uint8_t id = matchState.kickerId;
    const PlayerObject *scorer = &motPlayers[id >= 1 && id < MOT_ACTOR_COUNT ? id : 1];
    int32_t team = (scorer->team & 1) ^ (matchState.ownGoal ? 1 : 0);
    int32_t concedingSide = (team ^ 1) ^ (gameSettings.endsSwapped & 1);
    matchState.ballHolderId = static_cast<uint8_t>(concedingSide ? 22 : 11);
}

// A new period sets the actors up from the team sheets again.  When the
// line-up changed since an injured player was carried off, his record now
// sits on another actor while his wait beside the pitch still plays on the
// old one: placing the old one would end the wait and leave the injured
// player standing where he was, with no scene to bring him back.  The
// carried-off scene first goes to the actor who holds the record, as at the
// other restarts.
static void injuredScenesToTheirRecords()
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        int32_t moved = 0;
        mtInjuredSceneTransfer(&motPlayers[id], &moved);
    }
}

void mtKickoffPlaceAll()
{
    mtRefereePlace();
    cpuRestartFormation();
    mtRestartPlaced = 1;
    injuredScenesToTheirRecords();
    uint8_t holder = matchState.ballHolderId;
    placeSide(1, holder > 11, training() && mtTrainingKindIs1());
    placeSide(12, holder < 12, false);
    turfPrevPositionsReset();   // the jump to the kick-off places throws no turf
}
