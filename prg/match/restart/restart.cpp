// The services every dead-ball restart shares: spots, timers, the restart
// frame, standing still, the release of pad players, the restart camera and
// the resumption of play.
#include <cmath>

#include "prg/match/restart/restart.h"

#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/rules/foul.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/ball/kick.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/people.h"
#include "prg/match/core/preplay.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

RestartState mtRestartState;


static uint8_t phase() { return mtPhaseGet(MT_LEVEL_PHASE); }

// ---------------------------------------------------------------------------
// Spots.

static float signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

void mtThrowInSpot(float *outX, float *outZ)
{
    float x = matchState.stoppageX;
    *outX = x < -13337.0f ? -13337.0f : (x > 13337.0f ? 13337.0f : x);
    *outZ = signOf(matchState.stoppageZ) * 9113.0f;
}

void mtGoalKickSpot(float *outX, float *outZ)
{
    *outX = signOf(matchState.stoppageX) * 12121.0f;
    *outZ = signOf(matchState.stoppageZ) * 2280.0f;
}

static int32_t leftFooted(const PlayerObject *player)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    return rec ? int32_t((rec->abilityWords[MT_ABILITY_F] >> 21) & 1) : 0;
}

void mtCornerSpot(const PlayerObject *player, float *outX, float *outZ)
{
    // Offsets from the corner point by side, foot (0 right, 1 left) and
    // sz (0 for +1, 1 for -1).  The x offsets are written for the ends the
    // sides attack first; the step is always taken toward the pitch, so that
    // after the change of ends the ball is not set down beyond the goal line
    // (13529 is fully out, and the kick would be called out at once).
    static const float dx[2][2][2] = {{{-96, 0}, {0, -96}}, {{0, 96}, {96, 0}}};
    static const float dz[2][2][2] = {{{-112, 208}, {-208, 112}}, {{-208, 112}, {-112, 208}}};
    float sx = signOf(matchState.stoppageX), sz = signOf(matchState.stoppageZ);
    int side = player->side ? 1 : 0, foot = leftFooted(player), zi = sz < 0.0f ? 1 : 0;
    *outX = sx * (13433.0f - std::fabs(dx[side][foot][zi]));
    *outZ = sz * 8665.0f + dz[side][foot][zi];
}

void mtRestartSpot(float *outX, float *outZ, uint8_t playerId)
{
    const PlayerObject *p = &motPlayers[playerId >= 1 && playerId < MOT_ACTOR_COUNT ? playerId : 1];
    switch (phase()) {
    case MT_PHASE_FREE_KICK:
        *outX = matchState.stoppageX;
        *outZ = matchState.stoppageZ;
        return;
    case MT_PHASE_THROW_IN: mtThrowInSpot(outX, outZ); return;
    case MT_PHASE_CORNER:
    case MT_PHASE_CORNER_SCENE: mtCornerSpot(p, outX, outZ); return;
    case MT_PHASE_SHOOTOUT:
        *outX = -10649.0f;
        *outZ = 0.0f;
        return;
    case MT_PHASE_GOAL_KICK: mtGoalKickSpot(outX, outZ); return;
    case MT_PHASE_PENALTY:
        *outX = p->side ? -10649.0f : 10649.0f;
        *outZ = 0.0f;
        return;
    default: return;
    }
}

// ---------------------------------------------------------------------------
// The record.

void mtRestartPlacedSetAll(uint8_t value)
{
    for (PlayerObject &p : motPlayers)
        p.match.restartPlaced = value;
}

void mtRestartStateReset()
{
    mtRestartState = RestartState{};
    mtRestartState.framesPerStep = 128;
    mtRestartState.spare2 = 128;
    mtRestartPlacedSetAll(0);
}

void mtRestartWaitReset() { mtRestartState.waitFrames = 0; }
void mtRestartWaitCount() { mtRestartState.waitFrames += 1; }

void mtRestartSkipWalk()
{
    for (int i = 0; i < 1000; i++) {
        if (i > 0)
            gameSettings.matchFrame += 1;
        mtRestartFrame();
        mtRestartWaitCount();
    }
}
uint32_t mtRestartWaitGet() { return mtRestartState.waitFrames; }
int32_t mtRestartWaitOver() { return mtRestartState.waitFrames > uint32_t(gameSettings.frameRate) * 30 ? 1 : 0; }
void mtRestartFramesPerStepSet(uint8_t v) { mtRestartState.framesPerStep = v ? v : 1; }
uint8_t mtRestartFramesPerStep() { return mtRestartState.framesPerStep ? mtRestartState.framesPerStep : 1; }

// ---------------------------------------------------------------------------
// Start.

int32_t mtRestartSubsStep()
{
    if (!mtSubsPendingAny())
        return MT_RESTART_SUBS_NONE;
    if (!mtFadeStep(1, 256 / 16))
        return MT_RESTART_SUBS_WAIT;
    if (mtSubsRequested() && mtSubstitutionSceneStart())
        return MT_RESTART_SUBS_WAIT;
    mtLineupChangesApply();
    mtSubsApplyLooks();
    return MT_RESTART_SUBS_DONE;
}

// A network offside called deep in a half (the flagged player beyond 8941
// and the ball beyond 8041 along the pitch) waits a second longer.
static bool netOffsideDeep()
{
    const PlayerObject *f = &motPlayers[mtPlayerIdOr1(matchState.offsidePlayerId)];
    return std::fabs(f->posX) > 8941.0f && std::fabs(ballObject.posX) > 8041.0f;
}

void mtRestartBegin()
{
    mtRestartStateReset();
    mtAdvantageFlagClear();
    // The computer managers may substitute at every stoppage: the restart
    // is where the match calls them; the manager's own tests decide.
    mtTeamAi.substitutionsRun();
    // The queue, its preloads and the goalkeeper's line-up slot are brought
    // up to date with whoever left the pitch since the last stop.
    mtSubsQueuePurge();
    mtLineupPreloadSync();
    aiKeeperSlotFill(0);
    aiKeeperSlotFill(1);
    if (!mtTrainingKindIs1())
        mtKitTextureStageAll();
    matchState.setPiecePromptShown = 0;
    uint32_t r = gameSettings.frameRate;
    if (!mtFadeScreenClear()) {
        matchState.restartDelay = 0;
        matchState.stoppageFrames = 0;
        return;
    }
    matchState.restartDelay = static_cast<uint16_t>(r / 2);
    matchState.stoppageFrames = static_cast<int32_t>(r + matchState.restartDelay);
    if (gameSettings.matchType == 5 && !mtNet.isActive())
        matchState.stoppageFrames = static_cast<int32_t>(2 * r);
    if (mtNet.isActive() && phase() == MT_PHASE_OFFSIDE && netOffsideDeep())
        matchState.stoppageFrames = static_cast<int32_t>(matchState.restartDelay + 2 * r);
}

// ---------------------------------------------------------------------------
// Standing still and settling.

void mtPlayerStandStill(PlayerObject *player)
{
    MotionInstance *mi = player->motion.get();
    motStart(mi, MT_MOTION_STAND, 0.0f);
    motEndBlend(mi);
    player->speed = 0;
    player->motionSpeed = 0;
    player->actState = ACT_ST_SCENE_WALK;
    player->actSub = 0;
    player->match.restartPlaced = 1;
}

static bool specialMotion(const PlayerObject *p)
{
    uint16_t id = p->motion->motionId;
    return id >= MT_SPECIAL_MOTION_FIRST && id <= MT_SPECIAL_MOTION_LAST;
}

// The phase a taker state belongs to; true when the player is in a taker
// state of another restart and must be stood still.
static bool foreignTakerState(const PlayerObject *p, uint8_t ph)
{
    switch (p->actState) {
    case ACT_ST_KICKOFF: return ph != MT_PHASE_KICKOFF;
    case ACT_ST_THROW_IN: return ph != MT_PHASE_THROW_IN;
    case ACT_ST_GOAL_KICK: return ph != MT_PHASE_GOAL_KICK;
    case ACT_ST_CORNER_TAKER: return ph != MT_PHASE_CORNER;
    case ACT_ST_SET_PIECE_TAKER: return ph != MT_PHASE_FREE_KICK;
    case ACT_ST_PENALTY_WAIT:
    case ACT_ST_PENALTY_KICK: return ph != MT_PHASE_PENALTY;
    case ACT_ST_WALL: return ph != MT_PHASE_FREE_KICK && p->posY == 0.0f;
    case ACT_ST_RUN_TO_TARGET: return p->actSub == 4 && mtRestartState.restartTaken == 0 && specialMotion(p);
    default: return false;
    }
}

static bool takerState(uint8_t s)
{
    return s == ACT_ST_THROW_IN || s == ACT_ST_GOAL_KICK || s == ACT_ST_CORNER_TAKER || s == ACT_ST_SET_PIECE_TAKER;
}

static void settle(PlayerObject *p, bool forced)
{
    if (mtAngleDiff8(p->facing, p->heading) > 32 && p->speed > 1024)
        return;
    if (forced || actIsReadyForPhase(p)) {
        p->actState = ACT_ST_WATCH;
        p->actSub = 0;
        p->match.restartPlaced = 1;
    }
}

static void walkToPlace(PlayerObject *p, uint8_t ph)
{
    bool taker = p->id == matchState.kickerId;
    switch (p->actState) {
    case ACT_ST_SHOOT:
    case ACT_ST_CROSS:
    case ACT_ST_FIRST_TIME:
    case ACT_ST_KEEPER_FIRST_TIME:
        // A shot whose kick has reached its contact frame in a goal or
        // shoot-out scene is done: he watches from there.
        if (p->actState == ACT_ST_SHOOT && (ph == MT_PHASE_GOAL || ph == MT_PHASE_SHOOTOUT) &&
            mtKickContactReached(p)) {
            p->actState = ACT_ST_WATCH;
            p->actSub = 0;
        }
        if (matchState.stoppageFrames > 10 && p->posX > -13721.0f && p->posX < 13721.0f && p->posZ > -8729.0f &&
            p->posZ < 8729.0f)
            return;
        settle(p, false);
        return;
    case ACT_ST_KNOCKED: {
        uint16_t s = p->actSub;
        if (s != 1 && s != 3 && s != 4 && s != 9 && s != 32 && s != 48)
            return;
        MotionInstance *mi = p->motion.get();
        if (mi->time >= float(motFrameCount(mi->motionId)) - 2.0f) {
            motStart(mi, MOT_ID_STAND_STOPPAGE, 0.0f);
            p->actState = ACT_ST_WATCH;
            p->match.restartPlaced = 1;
        }
        settle(p, false);
        return;
    }
    case ACT_ST_TACKLED: return;
    case ACT_ST_THROW_IN:
    case ACT_ST_GOAL_KICK:
    case ACT_ST_SET_PIECE_TAKER:
        if (taker)
            settle(p, false);
        else
            mtPlayerStandStill(p);
        return;
    case ACT_ST_CORNER_TAKER: {
        float x = 0, z = 0;
        mtCornerSpot(p, &x, &z);
        if (taker && mtRestartState.restartTaken && signOf(p->posZ) == signOf(z))
            settle(p, false);
        else
            mtPlayerStandStill(p);
        return;
    }
    case ACT_ST_WALL:
        if (p->posY == 0.0f)
            mtPlayerStandStill(p);
        else
            settle(p, false);
        return;
    case ACT_ST_OFF_PITCH:
        settle(p, taker && (ph == MT_PHASE_THROW_IN || ph == MT_PHASE_CORNER || ph == MT_PHASE_GOAL_KICK));
        return;
    default: settle(p, false); return;
    }
}

static void restartFrameActor(PlayerObject *p, uint8_t ph)
{
    if (foreignTakerState(p, ph)) {
        mtPlayerStandStill(p);
        return;
    }
    bool taker = p->id == matchState.kickerId;
    switch (p->match.restartPlaced) {
    case 1:
        if (p->actState == ACT_ST_FREE_RUN ||
            (taker && !takerState(p->actState) && p->actState != ACT_ST_WATCH && p->actState != ACT_ST_SCENE_WALK)) {
            p->actState = ACT_ST_SCENE_WALK;
            p->actSub = 0;
        }
        return;
    case 2:
        if (p->id == 0) {
            mtRefereePlace();
        } else if (p->actState != ACT_ST_SCENE_WALK) {
            int32_t moved = 0;
            if (mtInjuredSceneTransfer(p, &moved) && !(taker && takerState(p->actState))) {
                p->actState = ACT_ST_SCENE_WALK;
                p->actSub = 0;
            }
        }
        p->match.restartPlaced = 1;
        return;
    default:
        if (p->id == 0) {
            p->match.restartPlaced = 1;
            return;
        }
        walkToPlace(p, ph);
        return;
    }
}

// The team AI's periodic restart work while the players wait.  At a free
// kick and a throw-in the markers are reviewed once a second (half a second
// into it) and the set-piece roles handed out every 4 seconds (the
// throw-in's kind 2 hands out none); at a corner the roles are handed out
// afresh, shuffled, every 8 seconds.
void mtRestartTeamAiCalls()
{
    uint8_t ph = phase();
    uint32_t rate = gameSettings.frameRate;
    uint32_t frame = gameSettings.matchFrame;
    if (rate == 0)
        return;
    if (ph == MT_PHASE_FREE_KICK || ph == MT_PHASE_THROW_IN) {
        if (frame % rate == rate / 2)
            mtTeamAi.restartMarking(1);
        if (frame % (4 * rate) == 0)
            mtTeamAi.setPieceRolesAssign(0, ph == MT_PHASE_THROW_IN ? 2 : 0);
    } else if (ph == MT_PHASE_CORNER) {
        if (frame % (8 * rate) == 0)
            mtTeamAi.setPieceRolesAssign(1, 1);
    }
}

// Under the match camera the HUD fades in over a restart; one frame before
// play resumes the fade is finished and the HUD and profile panel put away.
static uint8_t s_hudFade;

uint8_t mtRestartHudFadeGet() { return s_hudFade; }

static void restartHudFade()
{
    if (mtCameraModeGet() != MT_CAM_MODE_MATCH)
        return;
    s_hudFade = static_cast<uint8_t>(s_hudFade > 255 - 4 ? 255 : s_hudFade + 4);
    if (matchState.stoppageFrames == 1) {
        s_hudFade = 0;
        mtReqHudFadeFinish();
        mtReqHudVisible(0);
        mtReqProfilePanelHide();
    }
}

void mtRestartFrame()
{
    if (mtNet.isActive() && !mtNet.isHost())
        return;
    uint8_t ph = phase();
    for (int id = matchState.actor0Active ? 0 : 1; id < MOT_ACTOR_COUNT; id++)
        restartFrameActor(&motPlayers[id], ph);
    mtMatchUpdate();
    ballUpdate();
    mtRestartTeamAiCalls();
    mtReqScoreClockB();
    if (mtReqHudFadeStep())
        matchState.clockRunning = 0;
    restartHudFade();
}

// ---------------------------------------------------------------------------
// Pad players, camera.

void mtRestartReleasePadPlayers()
{
    uint8_t ph = phase();
    if (ph == MT_PHASE_PENALTY)
        return;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (!mtPlayerTakesPart(p))
            continue;
        bool taker = id == matchState.kickerId;
        bool second = id == matchState.secondActorId;
        bool keeper = p->outfield == 0;
        bool defending = matchState.sideDefending[p->team & 1] == 1;   // kept per team
        if (taker && (ph == MT_PHASE_KICKOFF || ph == MT_PHASE_FREE_KICK || ph == MT_PHASE_THROW_IN ||
                      ph == MT_PHASE_CORNER || ph == MT_PHASE_GOAL_KICK))
            continue;
        if (ph == MT_PHASE_KICKOFF && second)
            continue;
        if (ph == MT_PHASE_FREE_KICK && ((second && matchState.setPiecePromptShown) || p->actState == ACT_ST_WALL))
            continue;
        bool keeperStays = ph == MT_PHASE_KICKOFF || ph == MT_PHASE_THROW_IN || ph == MT_PHASE_GOAL_KICK;
        if (keeper && (keeperStays || ((ph == MT_PHASE_FREE_KICK || ph == MT_PHASE_CORNER) && defending)))
            continue;
        const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        if (!mtPadPortDrives(p) || (rec && rec->injured))
            continue;
        p->actState = keeper ? ACT_ST_GK_READY : ACT_ST_FREE_RUN;
        p->actSub = keeper ? 0 : 48;
    }
}

void mtRestartCamera()
{
    mtControlKindRefresh();
    switch (phase()) {
    case MT_PHASE_KICKOFF: mtCameraModeRequest(MT_CAM_MODE_STANDARD_ANCHORED); break;
    case MT_PHASE_FREE_KICK: mtCameraModeRequest(MT_CAM_MODE_FREE_KICK); break;
    case MT_PHASE_CORNER:
    case MT_PHASE_GOAL_KICK: {
        if (mtNet.isActive())
            break;
        uint8_t step = mtPhaseGet(MT_LEVEL_STEP);
        bool corner = phase() == MT_PHASE_CORNER;
        if (step == 0) {
            mtCameraModeRequest(MT_CAM_MODE_STANDARD);
        } else if (mtPadSlotDriving(matchState.kickerId) < MT_PAD_SLOTS) {
            if (corner && (step == 8 || step == 9))
                mtCameraModeRequest(MT_CAM_MODE_CORNER);
            else if (!corner && (step == 1 || step == 2))
                mtCameraModeRequest(MT_CAM_MODE_GOAL_KICK);
        } else {
            mtCameraModeRequest(MT_CAM_MODE_STANDARD);
        }
        break;
    }
    default: mtCameraModeRequest(MT_CAM_MODE_STANDARD); break;
    }
}

void mtPlayerSpecialMotionEnd(PlayerObject *p)
{
    if (specialMotion(p))
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
}

int32_t mtSpecialMotionActive(uint8_t *who)
{
    for (int id = matchState.actor0Active ? 0 : 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (mtActorShown(p) && specialMotion(p)) {
            if (who)
                *who = uint8_t(id);
            return 1;
        }
    }
    return 0;
}
