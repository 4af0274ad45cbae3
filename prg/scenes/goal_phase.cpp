// Phase 7, the scene after a goal: the celebration runs while the match
// update keeps running, the score and profile panels follow their timeline,
// a skip button, the scorer's return or the time limit ends the scene, and a
// fade hands over to the replay phase.
#include "prg/scenes/phases.h"

#include <cmath>
#include <cstdlib>

#include "fs/loader.h"
#include "prg/match/act/act.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/aliases.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/match/record/replay_kind.h"
#include "prg/scenes/celebration/perform.h"
#include "prg/scenes/goal_scene_pending.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_sound.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_camera.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

enum : uint8_t {
    GOAL_STEP_START,
    GOAL_STEP_WATCH,
    GOAL_STEP_CELEBRATE,
    GOAL_STEP_FADE,
    GOAL_STEP_END,
};

enum : uint8_t {
    CELEB_BEHAVIOUR = 55,
    CELEB_KEEPER_GROUND = 138,
};

static PlayerObject *scorer() { return &motPlayers[matchState.kickerId < MOT_ACTOR_COUNT ? matchState.kickerId : 0]; }

static uint32_t fps() { return gameSettings.frameRate; }

// The team credited with the goal: the scorer's, the other after an own goal.
static uint8_t creditedTeam() { return uint8_t((scorer()->team & 1) ^ (matchState.ownGoal ? 1 : 0)); }

static void sceneStart()
{
    // In network play the client takes the goal demonstration's seed and
    // the actors' states when the message arrives; here it takes the rest:
    // the touch counter, the match seed again and every actor's place,
    // movement and motion.
    if (mtNet.isActive())
        mtNet.goalDemoTake();
    phsCelebFlagsClear();
    phsCelebStateClear();
    phsCelebWorkClear();
    phsCelebWork2Clear();
    phsSkipMaskScorer();
    matchState.clockRunning = 0;
    phsCelebKindChoose();
    phsCelebFormationSet();
    phsCelebSpotSet();
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        mtMdl.lodLockSet(id, 0);
}

static bool insideGoal(const PlayerObject *p) { return std::fabs(p->posX) > 13593.0f && std::fabs(p->posZ) < 963.0f; }

// The nearest suitable player goes for a ball that is still loose near the
// goal mouth in the first second.
static void ballWatch()
{
    const CelebClock &clk = phsRecords.celebClock;
    if (phsCelebFlagTest(2) || phsRecords.celebState.kind == PHS_CELEB_KIND_FETCH_BALL || clk.frame >= fps())
        return;
    float x = std::fabs(ballObject.posX);
    float xp = std::fabs(ballObject.predX[9]);
    float zp = std::fabs(ballObject.predZ[9]);
    if (!(zp < 683.0f && ((x < xp && ballObject.speed > 16384) || (x >= xp && xp < 13849.0f))))
        return;
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (id == matchState.kickerId || !(std::fabs(p->posZ) < 939.0f))
            continue;
        if (actClaimLooseBall(p))
            phsCelebFlagSet(2, 1);
    }
}

static void enterCelebration(PlayerObject *p)
{
    if (actIsReadyForPhase(p)) {
        aiSetBehaviour(p, CELEB_BEHAVIOUR);
        p->actSub = 0;
        p->actState = ACT_ST_CELEBRATION;
        return;
    }
    if (p->id != 1 && p->id != 12)
        return;
    if (p->posY == 0.0f && actKeeperStandTest(p)) {
        p->actSub = CELEB_KEEPER_GROUND;
        p->actState = ACT_ST_CELEBRATION;
    } else if (phsCelebKeeperLanded(p)) {
        aiSetBehaviour(p, CELEB_BEHAVIOUR);
        p->actSub = 0;
        p->actState = ACT_ST_CELEBRATION;
    }
}

static void sceneFrame()
{
    ballWatch();
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (p->motion->live && p->actState != ACT_ST_CELEBRATION)
            enterCelebration(p);
        if (insideGoal(p) && mtPlayerBonePosition(p, 16))
            ballNetBodyDent(matchState.contactPointX, matchState.contactPointY, matchState.contactPointZ);
    }
    mtMatchUpdate();
    uint8_t credited = creditedTeam();
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (p->motion->live)
            phsPeriodEndExpression(p, (p->team & 1) == credited ? 0 : 1);
    }
    bool inHands = ballObject.state == BALL_HANDS;
    if (inHands && phsRecords.celebState.kind != PHS_CELEB_KIND_FETCH_BALL) {
        uint8_t k = matchState.ballHolderId;
        if (k >= 1 && k <= 22) {
            PlayerObject *keeper = &motPlayers[k];
            ballKickSpin(keeper, keeper->facing, keeper->speed + 8, 0);
        }
        ballObject.state = BALL_ROLL;
        inHands = false;
    }
    if (!inHands)
        ballUpdate();
}

static void hudTimeline()
{
    CelebClock &clk = phsRecords.celebClock;
    uint32_t c = clk.frame, f = fps();
    if (c == 3 * f) {
        mtReqScorePanelShow();
        return;
    }
    if (c == 6 * f) {
        mtReqScorePanelClose();
        return;
    }
    if (c > 3 * f && c < 6 * f) {
        if (c < 9 * f / 2)
            mtReqScorePanelFlashTeam(int16_t(creditedTeam()));
        else if (c == 9 * f / 2)
            mtReqScorePanelFlashOff();
    }
    if (c == 7 * f)
        clk.profileCountdown = uint16_t(2 * f);
    if (c > 7 * f && !matchState.ownGoal) {
        if (mtCam.featuredActor() == matchState.kickerId && clk.profileCountdown != 0) {
            if (!phsCelebFlagTest(0)) {
                uint8_t k = matchState.kickerId;
                mtReqProfileFoul(k < MOT_ACTOR_COUNT ? &motPlayers[k] : nullptr);
                clk.profileCountdown = uint16_t(2 * f);
                phsCelebFlagSet(0, 1);
            }
            clk.profileCountdown -= 1;
        } else {
            mtReqProfilePanelHide();
            phsCelebFlagSet(0, 0);
        }
    }
}

void (*phsScoreSnapshotHook)();

static bool endTest()
{
    uint32_t c = phsRecords.celebClock.frame, f = fps();
    if (phsSkipPressed()) {
        phsRecords.scene.sceneSkipped = 1;
        if (phsScoreSnapshotHook)
            phsScoreSnapshotHook();
        return true;
    }
    if (!matchState.ownGoal)
        return std::fabs(scorer()->posX) < 768.0f || c >= 15 * f;
    return c >= 15 * f / 2;
}

// Everyone but a player kept shown beside the pitch stops where he is.
static void sceneEnd()
{
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (const MatchPlayerRecord *r = mtPlayerRecordOf(p); r && r->injured)
            continue;
        // No body contact carries over, and a pose cut short by the scene's
        // end leaves no one exempt from the separation.
        p->bumped = 0;
        mtMdl.lodLockSet(id, 0);
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        mtMdl.playingClear(id);
    }
    mtMdl.expressionsReset();
    for (uint32_t set = 0; set < 3; set++)
        mtMdl.celebPropFree(set);
}

void phsPhaseGoal()
{
    // A scene cut short stays marked for that frame only.
    phsRecords.scene.sceneSkipped = 0;
    phsCelebStyleLoadTick();
    switch (mtPhaseGet(MT_LEVEL_STEP)) {
    case GOAL_STEP_START:
        sceneStart();
        mtReqHudFadeFinish();
        mtReqPlayerMarkers(0);
        mtReqHudVisible(0);
        mtSnd.seqOp(1);
        mtCameraModeRequest(MT_CAM_MODE_EVENT_PAN);
        phsRecords.scene.stepFrames = 0;
        mtPhaseNext(MT_LEVEL_STEP);
        [[fallthrough]];
    case GOAL_STEP_WATCH: {
        sceneFrame();
        hudTimeline();
        int32_t before = phsRecords.scene.stepFrames;
        phsRecords.scene.stepFrames += 1;
        if (before >= int32_t(fps() / 2)) {
            phsRecords.scene.stepFrames = 0;
            matchState.stoppageHold = 0;   // the replay recorder stops
            mtPhaseNext(MT_LEVEL_STEP);
        }
        break;
    }
    case GOAL_STEP_CELEBRATE:
        sceneFrame();
        hudTimeline();
        if (mtCam.panEnded())
            mtCameraModeRequest(MT_CAM_MODE_EVENT_FEATURE);
        if (endTest()) {
            mtFadeStep(1, 16);
            mtPhaseNext(MT_LEVEL_STEP);
        }
        break;
    case GOAL_STEP_FADE:
        sceneFrame();
        // The fade started by the end test runs on while it is polled.
        if (mtFadeStep(1, 16))
            mtPhaseNext(MT_LEVEL_STEP);
        break;
    default:
        if (!fsLoadAllIdle())
            break;
        mtCameraModeRequest(MT_CAM_MODE_NONE);
        sceneEnd();
        mtReqProfilePanelHide();
        mtReqScorePanelClose();
        mtReqHudVisible(0);
        mtReqHudFadeFinish();
        // The goal's replay: its begin keeps the goal among the highlights.
        rplKindSet(0);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_REPLAY);
        break;
    }
    phsRecords.celebClock.frame += 1;
}
