// The corner, goal-kick, penalty and offside phases and the offside rules,
// on the runner's match with its motion packs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/core/act_states.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/data/team_sheet.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/people/people.h"
#include "tools/match_standin/standin.h"
#include "prg/match/restart/throwin.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_ids.h"
#include "tools/match_runner/runner_setup.h"
#include "tests/match/restart/restart_phases_fixture.h"
#include "tests/match/restart/injury_notice_cases.h"

namespace {

// The camera's shot cue as the phases set it last (255 while unset), and
// the expression resets they asked of the model layer.
uint8_t s_shotCue = 255;
int     s_expressionResets = 0;
void recordShotCue(uint8_t cue) { s_shotCue = cue; }
void countExpressionReset() { s_expressionResets++; }

// Records the shot cue and counts the expression resets while it lives.
struct CameraAndModelRecorder {
    MtCameraService camera = mtCam;
    MtModelService  models = mtMdl;
    CameraAndModelRecorder()
    {
        MtCameraService c = camera;
        c.shotCueSet = recordShotCue;
        mtCameraServiceSet(&c);
        MtModelService m = models;
        m.expressionsReset = countExpressionReset;
        mtModelServiceSet(&m);
        s_shotCue = 255;
        s_expressionResets = 0;
    }
    ~CameraAndModelRecorder()
    {
        mtCameraServiceSet(&camera);
        mtModelServiceSet(&models);
    }
};

// A step byte out of range starts the phase again at step 0 in that frame.
TEST_F(RestartPhases, StepOutOfRangeRestartsAtStepZero)
{
    struct Case {
        uint8_t phase, badStep, afterSetUp, pending;
    };
    const Case cases[] = {
        {MT_PHASE_CORNER, 10, 1, 2},
        {MT_PHASE_CORNER, 200, 1, 2},
        {MT_PHASE_GOAL_KICK, 9, 3, 5},
    };
    for (const Case &c : cases) {
        matchState.kickerId = c.phase == MT_PHASE_CORNER ? 2 : 12;
        matchState.stoppageX = 13000.0f;
        matchState.stoppageZ = 8000.0f;
        matchState.pendingRestart = 0;
        phase(c.phase, c.badStep);
        (c.phase == MT_PHASE_CORNER ? mtPhaseCorner : mtPhaseGoalKick)();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), c.phase);
        EXPECT_EQ(step(), c.afterSetUp) << int(c.phase) << " " << int(c.badStep);
        EXPECT_EQ(matchState.pendingRestart, c.pending);
    }
}

// The delay's end once the screen is dark: the goal kick and the offside
// reset every actor's expression on their way to the injury check or the
// replay, the corner does not.
TEST_F(RestartPhases, TheDelaysEndResetsExpressionsAtTheGoalKickAndTheOffside)
{
    struct Case {
        uint8_t phase, delay, nextPhase, nextStep;
        int     resets;
    };
    const Case cases[] = {{MT_PHASE_CORNER, 1, MT_PHASE_CORNER, 2, 0},
                          {MT_PHASE_GOAL_KICK, 3, MT_PHASE_GOAL_KICK, 4, 1},
                          {MT_PHASE_OFFSIDE, 1, MT_PHASE_REPLAY, 0, 1}};
    for (const Case &c : cases) {
        start(60);
        CameraAndModelRecorder recorder;
        matchState.kickerId = c.phase == MT_PHASE_GOAL_KICK ? 12 : 2;
        matchState.replayPending = 0;
        matchState.goalMouthLatch = 0;
        matchState.restartDelay = 0;
        matchState.stoppageFrames = 1;
        matchFade.started = 1;
        matchFade.direction = 1;
        matchFade.level = 255;
        phase(c.phase, c.delay);
        gameSettings.matchFrame = 1;   // no taker choice in the corner's delay
        c.phase == MT_PHASE_CORNER      ? mtPhaseCorner()
        : c.phase == MT_PHASE_GOAL_KICK ? mtPhaseGoalKick()
                                        : mtPhaseOffside();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), c.nextPhase) << int(c.phase);
        EXPECT_EQ(step(), c.nextStep) << int(c.phase);
        EXPECT_EQ(s_expressionResets, c.resets) << int(c.phase);
    }
}

// Back from a substitution scene, the corner, the goal kick, the free kick
// and the throw-in wait for the player models the scene left to be built
// before placing anybody.
TEST_F(RestartPhases, ReturnFromASubstitutionBuildsThePendingModels)
{
    struct Case {
        uint8_t phase, afterCut, next;
    };
    const Case cases[] = {{MT_PHASE_CORNER, 6, 4},     {MT_PHASE_CORNER, 7, 4},     {MT_PHASE_GOAL_KICK, 8, 6},
                          {MT_PHASE_FREE_KICK, 8, 6}, {MT_PHASE_FREE_KICK, 10, 6}, {MT_PHASE_THROW_IN, 6, 4},
                          {MT_PHASE_THROW_IN, 7, 4}};
    for (const Case &c : cases) {
        start(60);
        matchState.kickerId = c.phase == MT_PHASE_GOAL_KICK ? 12 : 2;
        matchFade.started = 1;
        matchFade.direction = 1;
        matchFade.level = 255;
        mtPeople.squad.modelsRebuild = 1;
        phase(c.phase, c.afterCut);
        c.phase == MT_PHASE_CORNER      ? mtPhaseCorner()
        : c.phase == MT_PHASE_GOAL_KICK ? mtPhaseGoalKick()
        : c.phase == MT_PHASE_FREE_KICK ? mtPhaseFreeKick()
                                        : mtPhaseThrowIn();
        EXPECT_EQ(mtPeople.squad.modelsRebuild, 0) << int(c.phase) << " " << int(c.afterCut);
        EXPECT_EQ(step(), c.next) << int(c.phase) << " " << int(c.afterCut);
    }
}

// A taker already in his dead-ball state skips the walk: 1000 restart frames
// in one displayed frame once bank 4 is loaded, the clock advanced by every
// frame beyond the first (the displayed frame counts the first).
TEST_F(RestartPhases, TakerAlreadyInHisStateSkipsTheWalk)
{
    struct Case {
        uint8_t phase, approach, next, taker, state;
    };
    const Case cases[] = {
        {MT_PHASE_CORNER, 5, 8, 2, 47}, {MT_PHASE_GOAL_KICK, 7, 1, 12, 45}, {MT_PHASE_THROW_IN, 5, 8, 7, 44}};
    for (const Case &c : cases) {
        matchState.kickerId = c.taker;
        matchState.stoppageX = 3000.0f;
        matchState.stoppageZ = 9000.0f;
        phase(c.phase, c.approach);
        packFor(actor(c.taker));
        actor(c.taker)->actState = c.state;
        mtRestartWaitReset();
        uint32_t before = gameSettings.matchFrame;
        c.phase == MT_PHASE_CORNER      ? mtPhaseCorner()
        : c.phase == MT_PHASE_GOAL_KICK ? mtPhaseGoalKick()
                                        : mtPhaseThrowIn();
        EXPECT_EQ(step(), c.next);
        EXPECT_EQ(gameSettings.matchFrame - before, 999u);
        EXPECT_EQ(mtRestartWaitGet(), 1000u);
    }
}

// The corner's set-up keeps a replay of a shot that went out low and close
// to the goal: the ball left at kind 11 or 13 and one of its three newest
// contacts was a shot.
TEST_F(RestartPhases, CornerSetUpReplaysANearMiss)
{
    const struct {
        uint16_t out, history[4];
        float    y, z;
        uint8_t  replay;
    } cases[] = {
        {11, {1, 2, 4, 4}, -1000.0f, 2800.0f, 1}, {13, {4, 1, 1, 1}, -1000.0f, -2800.0f, 1},
        {11, {1, 2, 3, 4}, -1000.0f, 0.0f, 0},    {12, {4, 4, 4, 4}, -1000.0f, 0.0f, 0},
        {11, {4, 1, 1, 1}, -1136.0f, 0.0f, 0},    {11, {4, 1, 1, 1}, -1000.0f, 2856.0f, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.out << " " << c.y << " " << c.z);
        matchState.kickerId = 2;
        matchState.stoppageX = 13000.0f;
        matchState.stoppageY = c.y;
        matchState.stoppageZ = c.z;
        ballObject.lastOutKind = c.out;
        for (int i = 0; i < 4; i++)
            ballObject.contactKindHistory[i] = c.history[i];
        rplKindSet(0);
        phase(MT_PHASE_CORNER, 0);
        mtPhaseCorner();
        EXPECT_EQ(matchState.replayPending, c.replay);
        EXPECT_EQ(matchState.nearMiss, c.replay);
        EXPECT_EQ(rplKindGet(), c.replay ? 3 : 0);
    }
}

// A computer corner taker decides only once the counted frames after the
// fade-in exceed 1.5 seconds, at both rates; before the fade-in ends
// nothing is counted.
TEST_F(RestartPhases, ComputerCornerTakerWaitsASecondAndAHalfAfterTheFadeIn)
{
    for (int fps : {60, 50}) {
        start(fps);
        PlayerObject *t = actor(2);
        matchState.kickerId = 2;
        phase(MT_PHASE_CORNER, 9);
        t->padSlot = MOT_NO_PAD;
        t->actState = ACT_ST_CORNER_TAKER;
        t->actSub = 1;
        int32_t limit = fps * 3 / 2;
        matchFade.started = 0;
        matchState.stoppageFrames = limit;
        actState47CornerTaker(t);
        EXPECT_EQ(matchState.stoppageFrames, limit) << fps;
        matchFade.started = 1;
        matchFade.direction = 0;
        matchFade.level = 0;
        matchState.stoppageFrames = limit - 1;
        actState47CornerTaker(t);   // counts to the limit: no decision yet
        EXPECT_EQ(t->actState, ACT_ST_CORNER_TAKER) << fps;
        actState47CornerTaker(t);
        EXPECT_EQ(t->actState, ACT_ST_SET_PIECE_TAKER) << fps;
    }
}

// The throw start lets play settle for 100 frames once the thrower holds
// the ball at the spot and the step is the play step; the prompt being down,
// he still holds it afterwards and nothing of the throw has begun.
struct ThrowSettle {
    int32_t frames;
    uint8_t step;
    uint16_t throwerState;
};
std::vector<ThrowSettle> s_throwSettles;
MtTeamAiService s_realTeamAi;

void recordThrowSettle(int32_t frames)
{
    s_throwSettles.push_back({frames, mtPhaseGet(MT_LEVEL_STEP), motPlayers[7].actState});
    s_realTeamAi.restartFastForward(frames);
}

TEST_F(RestartPhases, ThrowStartSettlesPlayWithTheBallInTheThrowersHands)
{
    s_realTeamAi = mtTeamAi;
    MtTeamAiService team = mtTeamAi;
    team.restartFastForward = recordThrowSettle;
    mtTeamAiServiceSet(&team);
    matchState.kickerId = 7;
    matchState.stoppageX = 3000.0f;
    matchState.stoppageZ = 8601.0f;
    phase(MT_PHASE_THROW_IN, 8);
    packFor(actor(7));
    s_throwSettles.clear();
    mtPhaseThrowIn();
    mtTeamAiServiceSet(&s_realTeamAi);
    ASSERT_EQ(s_throwSettles.size(), 1u);
    EXPECT_EQ(s_throwSettles[0].frames, 100);
    EXPECT_EQ(s_throwSettles[0].step, 9);
    EXPECT_EQ(s_throwSettles[0].throwerState, ACT_ST_THROW_IN);
    EXPECT_EQ(step(), 9);
    EXPECT_EQ(actor(7)->actState, ACT_ST_THROW_IN);
    EXPECT_EQ(actor(7)->actSub, 5);
    EXPECT_EQ(matchState.ballHolderId, 7);
}

// At the set-up the ball goes into the thrower's hands: the hold clip's
// contact point at its first frame, for the facing he has before his new
// one is chosen, and not the throw spot on the ground; his model counts as
// on screen again.
uint8_t s_throwerCullClears;
void recordThrowerCullClear(const PlayerObject *q) { s_throwerCullClears += q->id == 7; }

TEST_F(RestartPhases, ThrowerSetUpPutsTheBallAtTheHoldsContactPoint)
{
    static MtFlowService flow{};
    flow.actorCullClear = recordThrowerCullClear;
    mtFlowServiceSet(&flow);
    s_throwerCullClears = 0;
    PlayerObject *t = actor(7);
    matchState.kickerId = 7;
    phase(MT_PHASE_THROW_IN, 8);
    packFor(t);
    t->facing = 0x1234;
    t->motion->mirror = 0;
    ballObject.posY = 0.0f;
    ASSERT_EQ(mtThrowInTakerSetUp(t, 3000.0f, 8601.0f), 1);
    mtMotionContactPoint(t, t->motion->motionId, 0, 0x1234, 0);
    EXPECT_FLOAT_EQ(ballObject.posX, matchState.contactPointX);
    EXPECT_FLOAT_EQ(ballObject.posY, matchState.contactPointY);
    EXPECT_FLOAT_EQ(ballObject.posZ, matchState.contactPointZ);
    EXPECT_LT(ballObject.posY, -100.0f);
    EXPECT_GT(std::fabs(ballObject.posX - 3000.0f) + std::fabs(ballObject.posZ - 8601.0f), 1.0f);
    mtFlowServiceSet(nullptr);
    EXPECT_EQ(s_throwerCullClears, 1);
}

// A decided thrower back at the hold's first frame turns first when his aim
// lies more than 5461.33 from his facing: the turn clip, mirrored toward a
// positive turn, at 1.2 x its rate, the turn spread over its length less 2
// frames and raised by 1.2; nearer, he throws along the aim at once.
TEST_F(RestartPhases, DecidedThrowerTurnsFirstBeyondThirtyDegrees)
{
    const struct {
        int32_t diff;
        uint8_t sub;
        uint8_t mirror;
    } cases[] = {{5461, 6, 0}, {5462, 14, 1}, {0x2000, 14, 1}, {-0x2000, 14, 0}};
    PlayerObject *t = actor(7);
    matchState.kickerId = 7;
    phase(MT_PHASE_THROW_IN, 8);
    packFor(t);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "difference " << c.diff);
        ASSERT_EQ(mtThrowInTakerSetUp(t, 3000.0f, 8601.0f), 1);
        MotionInstance *mi = t->motion.get();
        uint16_t hold = mi->motionId;
        t->padSlot = 0;
        t->inputHeld = t->inputPressed = 0;
        t->act.kickKind = 5;
        t->act.scratchByteC = 1;
        mtThrowIn.throwFlags |= 1;
        uint16_t face = t->facing;
        t->targetFacing = uint16_t(face + c.diff);
        actStateThrowIn(t);
        EXPECT_EQ(t->actSub, c.sub);
        if (c.sub == 14) {
            int32_t len = int32_t(motFrameCount(mi->motionId)) - 2;
            int32_t d = c.diff < 0 ? -c.diff : c.diff;
            EXPECT_NE(mi->motionId, hold);
            EXPECT_EQ(mi->mirror, c.mirror);
            EXPECT_EQ(t->turnStep, uint16_t(float(d / len) * 1.2f));
            EXPECT_FLOAT_EQ(mi->rate, motGetClipRate(mi->motionId) * 1.2f);
        } else {
            EXPECT_EQ(t->facing, t->targetFacing);
        }
    }
}

// 30 seconds of restart frames force the corner's scene decision and the
// goal kick even though the taker never reached the ball; before that, a
// player in the kicking team's penalty area holds the goal kick until he
// leaves it.
TEST_F(RestartPhases, ThirtySecondsOrAnEmptyAreaEndTheWalk)
{
    matchState.kickerId = 2;
    phase(MT_PHASE_CORNER, 5);
    packFor(actor(2));
    mtRestartState.waitFrames = 30 * 60 + 1;
    mtPhaseCorner();
    EXPECT_TRUE(mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_CORNER_SCENE || step() == 8);

    PlayerObject *k = actor(12), *in = actor(20);
    matchState.kickerId = 12;
    matchState.stoppageX = 13000.0f;
    phase(MT_PHASE_GOAL_KICK, 7);
    packFor(k);
    mtRestartWaitReset();
    mtRestartFramesPerStepSet(1);
    in->posX = in->targetX = 11000.0f;   // side 1 defends +x: inside its area
    in->posZ = in->targetZ = 1000.0f;
    // Everybody else off the pitch, so that only he can hold the kick.
    auto othersOff = [&] {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            if (id != 12 && id != 20)
                actor(id)->actState = ACT_ST_OFF_PITCH;
    };
    for (int frame = 0; frame < 200; frame++) {
        othersOff();
        k->actState = ACT_ST_SCENE_WALK;
        k->actSub = 25;
        k->match.restartPlaced = 1;
        in->actState = ACT_ST_WATCH;
        mtPhaseGoalKick();
        ASSERT_EQ(step(), 7) << frame;
        EXPECT_EQ(mtGoalAreaOccupied(), 1);
    }
    in->posX = in->targetX = 8000.0f;
    othersOff();
    // Holding at the ball with his target over 256 units off, so that he stays
    // in the hold through the frame (near it he would walk on).
    k->actState = ACT_ST_SCENE_WALK;
    k->actSub = 25;
    k->targetX = k->posX;
    k->targetZ = k->posZ + 300.0f;
    mtPhaseGoalKick();
    EXPECT_EQ(mtGoalAreaOccupied(), 0);
    EXPECT_EQ(step(), 1);

    phase(MT_PHASE_GOAL_KICK, 7);
    in->posX = in->targetX = 11000.0f;
    k->actState = ACT_ST_RUN_TO_TARGET;
    mtRestartState.waitFrames = 30 * 60 + 1;
    mtPhaseGoalKick();
    EXPECT_EQ(step(), 1);
}

// The kicking team's area for the goal kick: beyond 13593 along the pitch
// anywhere across it, beyond 9241 within 5160 of the long axis; the taker's
// side sets which end.
TEST_F(RestartPhases, GoalAreaEdgesAtBothEnds)
{
    struct Case {
        uint8_t taker;
        float x, z;
        int32_t occupied;
    };
    const Case cases[] = {{12, 13594.0f, 7000.0f, 1}, {12, 13593.0f, 7000.0f, 0}, {12, 9242.0f, 5160.0f, 1},
                          {12, 9242.0f, 5161.0f, 0},  {12, 9241.0f, 0.0f, 0},     {1, -9242.0f, -5160.0f, 1},
                          {1, -13593.0f, 7000.0f, 0}, {1, 13594.0f, 0.0f, 0}};
    for (const Case &c : cases) {
        matchState.kickerId = c.taker;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            actor(id)->actState = ACT_ST_OFF_PITCH;
        PlayerObject *in = actor(c.taker == 12 ? 20 : 5);
        in->actState = ACT_ST_WATCH;
        in->posX = c.x;
        in->posZ = c.z;
        EXPECT_EQ(mtGoalAreaOccupied(), c.occupied) << int(c.taker) << " " << c.x << " " << c.z;
    }
}

// Before the second put-down the ball moves 40 toward the long axis when
// the keeper's foot matches the ball's side of his direction of play, else
// 32 away from it.
TEST_F(RestartPhases, SecondPutDownMovesTheBallByFootAndSide)
{
    struct Case {
        float z;
        uint16_t offset;   // aim = the angle to the ball's point minus this
        int32_t left;
        float moved;
    };
    const Case cases[] = {{2000.0f, 0, 1, 1960.0f},      {2000.0f, 0, 0, 2032.0f},
                          {2000.0f, 0x8001, 1, 2032.0f}, {2000.0f, 0x8000, 1, 1960.0f},
                          {-2000.0f, 0x8001, 0, -1960.0f}, {-2000.0f, 0, 0, -2032.0f}};
    for (const Case &c : cases) {
        uint16_t aim = uint16_t(mtAngleTo(0.0f, 0.0f, 0.0f, c.z) - c.offset);
        EXPECT_FLOAT_EQ(mtGoalKickPutDownZ(c.z, aim, c.left), c.moved) << c.z << " " << c.offset << " " << c.left;
    }
}

// A toucher id of 255 left in kickerId by the goal line is read as actor 1
// wherever the goal kick indexes its taker.
TEST_F(RestartPhases, GoalKickReadsANoneTakerAsActorOne)
{
    matchState.kickerId = 255;
    matchState.stoppageX = -13000.0f;
    matchState.stoppageZ = 500.0f;
    phase(MT_PHASE_GOAL_KICK, 0);
    mtPhaseGoalKick();
    EXPECT_EQ(step(), 3);
    int team = actor(1)->team & 1;
    EXPECT_EQ(matchState.sideDefending[team], 0);
    EXPECT_EQ(matchState.sideDefending[team ^ 1], 1);
    // Actor 1 in his own area does not hold the kick: he is the taker.
    for (int id = 2; id < MOT_ACTOR_COUNT; id++)
        actor(id)->actState = ACT_ST_OFF_PITCH;
    actor(1)->actState = ACT_ST_RUN_TO_TARGET;
    actor(1)->posX = -13000.0f;
    actor(1)->posZ = 0.0f;
    EXPECT_EQ(mtGoalAreaOccupied(), 0);
}

// The goal kick's put-down by the draw of 10: 0-5 on the ground, 6-7 the
// type-21 put-down, 8-9 the type-20 one; a wet pitch never uses type 21.
TEST_F(RestartPhases, WetPitchNeverUsesTheSecondPutDown)
{
    const uint8_t dry[10] = {0, 0, 0, 0, 0, 0, 2, 2, 1, 1};
    for (int r = 0; r < 10; r++) {
        EXPECT_EQ(mtGoalKickStyleFor(r, 0), dry[r]) << r;
        EXPECT_EQ(mtGoalKickStyleFor(r, 1), dry[r] == 2 ? 1 : dry[r]) << r;
    }
}

// A skip button during the put-down puts the ball back on the restart spot
// at once, at rest, with the keeper behind it ready to kick.
TEST_F(RestartPhases, SkipDuringThePutDownPutsTheBallBack)
{
    PlayerObject *k = actor(12);
    matchState.kickerId = 12;
    matchState.stoppageX = 13000.0f;
    matchState.stoppageZ = 500.0f;
    phase(MT_PHASE_GOAL_KICK, 2);
    k->match.goalKickStyle = 1;
    packFor(k);
    motStart(k->motion.get(), mtTakerMotion(20), 0.0f);
    k->actState = ACT_ST_GOAL_KICK;
    k->actSub = 3;
    k->match.kickAim = k->aimDir;
    ballObject.posX = 12500.0f;
    ballObject.posY = -300.0f;
    ballObject.state = 3;
    standin.cameraMode = MT_CAM_MODE_GOAL_KICK;
    k->inputPressed = 0x10;
    CameraAndModelRecorder recorder;
    actState45GoalKeeperKick(k);
    EXPECT_EQ(s_shotCue, 2);
    float sx = 0, sz = 0;
    mtGoalKickSpot(&sx, &sz);
    EXPECT_EQ(ballObject.posX, sx);
    EXPECT_EQ(ballObject.posZ, sz);
    EXPECT_EQ(ballObject.state, 0);
    EXPECT_EQ(ballObject.speed, 0);
    EXPECT_EQ(k->actSub, 1);
    EXPECT_EQ(matchState.ballOwnerId, 12);
    EXPECT_EQ(matchState.ballHolderId, 0);
}

// The computer keeper's long goal kick: his turn toward the aim offset is
// spread over the frames up to the contact clip time (the key byte x 2),
// so he strikes the ball facing it; past the contact he turns at the
// clip's 45-degree rate.  Twice the contact time would leave half the turn
// for after the kick and keep the spread rate through the follow-through.
TEST_F(RestartPhases, LongGoalKickTurnsUpToTheContactThenFollowsThrough)
{
    PlayerObject *k = goalKickKeeperAtTheBall();
    ASSERT_EQ(k->actState, 45);
    ASSERT_EQ(k->actSub, 1);
    // Either draw chooses the long kick: the partner is marked.
    k->padSlot = MOT_NO_PAD;
    gameSettings.matchType = 1;
    matchState.secondActorId = 13;
    actor(2)->posX = actor(13)->posX + 100.0f;
    actor(2)->posZ = actor(13)->posZ;
    fadedInWithStoppageLeft();
    actState45GoalKeeperKick(k);
    ASSERT_EQ(k->actSub, 2);
    MotionInstance *mi = k->motion.get();
    const float contact = 2.0f * float(mi->record.keyFrame);
    ASSERT_GT(contact, 4.0f);
    const int32_t diff = int16_t(uint16_t(k->targetFacing - k->facing));
    EXPECT_EQ(k->turnStep, std::abs(diff) / int32_t(contact));
    const uint16_t spread = k->turnStep;
    bool kicked = false;
    for (int frame = 0; frame < 400 && k->actSub == 2 && mi->time < 2.0f * contact + 4.0f; frame++) {
        actState45GoalKeeperKick(k);
        if (!kicked && ballObject.contactKind == 7) {
            kicked = true;
            EXPECT_LT(std::abs(int16_t(uint16_t(k->targetFacing - k->facing))), int32_t(contact))
                << "facing " << k->facing << " target " << k->targetFacing;
        }
        if (mi->time > contact)
            EXPECT_EQ(k->turnStep, uint16_t(actTurnPerFrame(k, 45))) << "time " << mi->time;
        else
            EXPECT_EQ(k->turnStep, spread) << "time " << mi->time;
    }
    EXPECT_TRUE(kicked);
}

// The computer keeper at the ball kicks long on 7 draws of 8; on the eighth
// he plays short to his partner only when the partner's nearest opponent
// is farther than 1024; the long kick's ball takes the written draws: speed
// 0x7400 + rnd(3072) less rnd(v / 8) (cut to 96 % on a failed kicking test
// after a draw of 4 of 0), less g x (h + 188), lift g + e + 58.
TEST_F(RestartPhases, ComputerGoalKickChoiceAndTheLongKicksBall)
{
    struct Case {
        float markDist;
        bool shortDraw, passes;
    } cases[] = {{1100.0f, true, true}, {1000.0f, true, false}, {1100.0f, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.markDist << " " << c.shortDraw);
        start(60);
        PlayerObject *k = goalKickKeeperAtTheBall();
        ASSERT_EQ(k->actSub, 1);
        k->padSlot = MOT_NO_PAD;
        gameSettings.matchType = 1;
        matchState.secondActorId = 13;
        for (int id = 1; id <= 11; id++)
            actor(id)->posX = -12000.0f;   // far from the partner
        actor(2)->posX = actor(13)->posX + c.markDist;
        actor(2)->posZ = actor(13)->posZ;
        fadedInWithStoppageLeft();
        uint32_t seed = 1;
        for (;; seed++) {
            mtRandomSeedSet(seed);
            if ((mtRandom(8) == 0) == c.shortDraw)
                break;
        }
        mtRandomSeedSet(seed);
        actState45GoalKeeperKick(k);
        if (c.passes) {
            EXPECT_EQ(k->actState, ACT_ST_SET_PIECE_TAKER);
            continue;
        }
        ASSERT_EQ(k->actState, ACT_ST_GOAL_KICK);
        ASSERT_EQ(k->actSub, 2);
        bool kicked = false;
        for (int frame = 0; frame < 400 && !kicked; frame++) {
            uint32_t before = mtRandomSeedGet();
            actState45GoalKeeperKick(k);
            if (ballObject.contactKind != 7)
                continue;
            kicked = true;
            mtRandomSeedSet(before);
            int32_t spin = -(5120 + mtRandom(2560));
            mtRandom(2);
            mtRandom(48);
            int32_t v = 0x7400 + mtRandom(3072);
            v -= mtRandom(v / 8);
            if (mtRandom(4) == 0 && !mtRandomPercent(int16_t(actAbility(k, 4, 14, 30))))
                v = v * 96 / 100;
            int32_t e = mtRandom(5);
            int32_t g = mtRandom((99 - actAbility(k, 3, 21, 40)) / 10 + 8);
            int32_t h = mtRandomSigned(64);
            EXPECT_EQ(ballObject.spin, spin);
            EXPECT_EQ(ballObject.speed, v - g * (h + 188));
            EXPECT_EQ(ballObject.vertSpeed, float((g + e + 58) * -188));
        }
        EXPECT_TRUE(kicked);
    }
}

// A keeper his side's controller drives waits at the ball for its button,
// read from the port at the tick's copy: 0x10 the long goal kick, 0x20 the
// short pass through the set-piece taker; no press, and he waits on past
// the moment a computer keeper would have decided.
TEST_F(RestartPhases, AControllerKeeperTakesTheGoalKickWithItsButtons)
{
    struct Case {
        uint32_t pressed;
        uint8_t  state, sub, cue;
    } cases[] = {{0, ACT_ST_GOAL_KICK, 1, 0}, {0x10, ACT_ST_GOAL_KICK, 2, 2}, {0x20, ACT_ST_SET_PIECE_TAKER, 2, 2}};
    for (const Case &c : cases) {
        start(60);
        CameraAndModelRecorder recorder;
        PlayerObject *k = goalKickKeeperAtTheBall();
        ASSERT_EQ(k->actState, ACT_ST_GOAL_KICK);
        ASSERT_EQ(k->actSub, 1);
        mtPadSlotsReset();
        mtPadSlots[0].port = 0;
        mtPadSlots[0].team = k->team;
        mtPadSlots[0].actor = 12;
        fadedInWithStoppageLeft();
        mtPadPorts[0].pressed = mtPadPorts[0].held = c.pressed;
        mtPadRecordsRead();
        gameSettings.tickRan = 0;
        actState45GoalKeeperKick(k);
        EXPECT_EQ(k->padSlot, 0) << c.pressed;
        EXPECT_EQ(k->actState, c.state) << c.pressed;
        EXPECT_EQ(k->actSub, c.sub) << c.pressed;
        // The set-up's cue 0 stands until a button starts the kick's shot.
        EXPECT_EQ(s_shotCue, c.cue) << c.pressed;
        std::memset(mtPadPorts, 0, sizeof mtPadPorts);
    }
}

// The keeper waiting at the ball stands on his spot: his walk to it leaves
// its pace in the motion speed, which must not carry him over the ball
// while he waits for the decision (a computer keeper, no decision yet).
TEST_F(RestartPhases, TheKeeperWaitingAtTheBallStandsOnHisSpot)
{
    start(60);
    PlayerObject *k = goalKickKeeperAtTheBall();
    ASSERT_EQ(k->actState, ACT_ST_GOAL_KICK);
    ASSERT_EQ(k->actSub, 1);
    k->padSlot = MOT_NO_PAD;
    matchState.stoppageFrames = 0;
    k->motionSpeed = 2500;   // the walk's pace
    const float x = k->posX, z = k->posZ;
    for (int frame = 0; frame < 10; frame++) {
        actState45GoalKeeperKick(k);
        ASSERT_EQ(k->actSub, 1);
        EXPECT_EQ(k->speed, 0) << frame;
    }
    EXPECT_FLOAT_EQ(k->posX, x);
    EXPECT_FLOAT_EQ(k->posZ, z);
}

// A penalty whose taker needs no other motion set goes from step 3 to 5;
// one needing another waits at step 4 for bank 4.
TEST_F(RestartPhases, PenaltyTakerWithHisPackLoadedSkipsTheWait)
{
    PlayerObject *t = actor(9);
    matchState.kickerId = 9;
    phase(MT_PHASE_PENALTY, 3);
    mtTakerStyleFromRecord(t);
    packFor(t);
    mtPhasePenaltyKick();
    EXPECT_EQ(step(), 5);

    motFreeBank(4);
    phase(MT_PHASE_PENALTY, 3);
    mtPhasePenaltyKick();
    EXPECT_EQ(step(), 4);
    mtPhasePenaltyKick();
    EXPECT_EQ(step(), 5);
}

// The penalty's taker, once named at the set-up, has charge of the ball.
TEST_F(RestartPhases, PenaltyTakerNamedHasChargeOfTheBall)
{
    matchState.secondActorId = 9;
    matchState.lastHandler = 255;
    phase(MT_PHASE_PENALTY, 0);
    for (int frame = 0; frame < 600 && step() == 0; frame++)
        mtPhasePenaltyKick();
    ASSERT_NE(step(), 0);
    EXPECT_NE(matchState.lastHandler, 255);
    EXPECT_EQ(matchState.lastHandler, matchState.kickerId);
}

// The penalty's set-up announces a pending injury when it is serious (more
// than 20 days) or the player is already marked injured: kind 1 for a
// marked player, 2 otherwise.  An injury record of grade 2 has no days.
// The scene set-up also puts the set-piece camera behind the taker.
TEST_F(RestartPhases, PenaltyAnnouncesOnlyASeriousOrMarkedInjury)
{
    for (const InjuryNoticeCase &c : kInjuryNoticeCases) {
        start(60);
        PlayerObject *t = actor(9);
        matchState.kickerId = matchState.secondActorId = 9;
        phase(MT_PHASE_PENALTY, 3);
        mtTakerStyleFromRecord(t);
        packFor(t);
        injuryNoticeWait(c, 0, 4);
        phase(MT_PHASE_PENALTY, 5);
        CameraAndModelRecorder recorder;
        mtPhasePenaltyKick();
        ASSERT_EQ(step(), 6);
        EXPECT_EQ(matchFlags.chargeMode, c.mode) << c.injury.severity << " " << int(c.injury.grade);
        EXPECT_EQ(s_shotCue, 1) << "the set-piece camera behind the taker";
    }
}

// Waiting players at the penalty end start motion 0, the others the idle
// 540, at 92-108 % of its clip's rate; the keeper's stance has four
// motions (special actions 47, 49 and 48 for draws 1-3), draws 0 and 4
// giving one (50).
TEST_F(RestartPhases, PenaltyWaitMotionsAndKeeperStances)
{
    struct Case {
        float x;
        int32_t keeperSign;
        uint16_t motion;
    };
    const Case cases[] = {{-7961, 1, 0}, {-7960, 1, 540}, {-11000, 1, 0}, {7961, -1, 0}, {7960, -1, 540}, {0, 1, 540}};
    for (const Case &c : cases) {
        actor(5)->posX = c.x;
        EXPECT_EQ(mtPenaltyWaitMotion(actor(5), c.keeperSign), c.motion) << c.x << " " << c.keeperSign;
    }
    EXPECT_EQ(mtPenaltyKeeperStance(0), mtPenaltyKeeperStance(4));
    uint16_t seen[5];
    for (int d = 0; d < 5; d++)
        seen[d] = mtPenaltyKeeperStance(d);
    EXPECT_TRUE(seen[1] != seen[2] && seen[1] != seen[3] && seen[2] != seen[3] && seen[0] != seen[1] &&
                seen[0] != seen[2] && seen[0] != seen[3]);
    EXPECT_EQ(seen[0], 50);
    EXPECT_EQ(seen[1], 47);
    EXPECT_EQ(seen[2], 49);
    EXPECT_EQ(seen[3], 48);

    // The wait state takes the sign from the defending keeper's side: with
    // the side-1 keeper his end is +x, with the side-0 keeper -x.
    for (uint8_t keeperSide : {0, 1}) {
        matchState.kickerId = 9;
        matchState.secondActorId = 12;
        actor(12)->side = keeperSide;
        actor(5)->posX = keeperSide ? 9000.0f : -9000.0f;
        actor(5)->actSub = 0;
        actState49PenaltyWait(actor(5));
        EXPECT_EQ(actor(5)->motion->motionId, 0) << int(keeperSide);
    }

    // The waiting motion's rate is the clip's changed by a signed draw of
    // at most 8 per cent; over many draws both ends come up.
    matchState.kickerId = 9;
    matchState.secondActorId = 12;
    actor(12)->side = 1;
    float lo = 1000.0f, hi = 0.0f;
    for (int i = 0; i < 400; i++) {
        PlayerObject *p = actor(5);
        p->posX = i % 2 ? 9000.0f : 0.0f;
        p->actState = ACT_ST_PENALTY_WAIT;
        p->actSub = 0;
        actState49PenaltyWait(p);
        float pct = 100.0f * p->motion->rate / motGetClipRate(p->motion->motionId);
        lo = std::min(lo, pct);
        hi = std::max(hi, pct);
    }
    EXPECT_NEAR(lo, 92.0f, 0.01f);
    EXPECT_NEAR(hi, 108.0f, 0.01f);
}

// A penalty whose queued substitution is applied on the way to the kick,
// directly or through the substitution scene: setting the players up again
// hides the referee and the scene dresses him as the fourth official, yet
// the kick is taken with him shown on his spot (hidden when the match has
// no referee).
TEST_F(RestartPhases, PenaltyAfterASubstitutionHasItsRefereeBack)
{
    struct Case {
        uint8_t refereeOn, scene;
    };
    const Case cases[] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};
    for (const Case &c : cases) {
        start(60);
        matchState.actor0Active = c.refereeOn;
        TeamSheet &sh = g_teamSheet[0];
        uint8_t on = sh.lineup[11], off = sh.lineup[5];
        sh.subs[0] = TeamSubEntry{on, off, 255, 255};
        matchState.subsPending[0] = 1;
        // A featured player coming on gets the scene when the computer
        // plays both sides.
        matchState.controlSides = 0;
        uint32_t &g = mtPlayerRecords[0][on].abilityWords[MT_ABILITY_G];
        g = c.scene ? (g | 3u) : (g & ~3u);
        matchState.secondActorId = 9;
        matchState.kickerId = 9;
        phase(MT_PHASE_PENALTY, 0);
        bool sceneSeen = false;
        for (int frame = 0; frame < 3000; frame++) {
            uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
            if (ph == MT_PHASE_PENALTY && step() == 6)
                break;
            sceneSeen |= ph == MT_PHASE_SUBSTITUTION;
            mtPhaseHandlerGet(ph)();
        }
        const PlayerObject *ref = actor(0);
        const char *what = c.scene ? "scene" : "direct";
        ASSERT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_PENALTY) << what;
        ASSERT_EQ(step(), 6) << what;
        EXPECT_EQ(sceneSeen, c.scene != 0) << what;
        EXPECT_EQ(matchState.subsMade[0], 1) << what;
        EXPECT_EQ(ref->motion->live, c.refereeOn) << what;
        if (c.refereeOn) {
            EXPECT_EQ(ref->actState, ACT_ST_REFEREE) << what;
            EXPECT_EQ(ref->posX, ref->targetX) << what;
            EXPECT_EQ(ref->posZ, ref->targetZ) << what;
        }
    }
}

// The line lies 64 beyond the second-last opponent; with fewer than two
// present the start value stands in.  A player on the line is not offside
// and not beyond it (level); 255 behind it is level, 256 behind it is not
// (the level band is -256 < depth <= 0).
TEST_F(RestartPhases, OffsideLineAndSnapshotMasks)
{
    defenders({{12, 13000.0f}, {15, 9000.0f}});
    EXPECT_EQ(mtOffsideLine(0), 9064.0f);
    for (int id = 13; id < MOT_ACTOR_COUNT; id++)
        actor(id)->actState = ACT_ST_OFF_PITCH;
    EXPECT_EQ(mtOffsideLine(0), -13465.0f + 64.0f);
    for (int id = 13; id < MOT_ACTOR_COUNT; id++)
        actor(id)->actState = ACT_ST_RUN_TO_TARGET;

    struct Case {
        float x;
        int beyond, level;
    };
    const Case cases[] = {{9065, 1, 0}, {9064, 0, 1}, {9064 - 255, 0, 1}, {9064 - 256, 0, 0}, {2000, 0, 0}};
    PlayerObject *a = actor(9);
    for (const Case &c : cases) {
        a->posX = c.x;
        // The snapshot's answer is the offside position: only beyond the line.
        EXPECT_EQ(mtOffsideSnapshot(a), c.beyond) << c.x;
        EXPECT_EQ(mtOffsideWasMarked(a, 0, 0), c.beyond) << c.x;
        EXPECT_EQ(mtOffsideWasMarked(a, 1, 0), c.level) << c.x;
        EXPECT_EQ(mtOffsideBeyondLine(a, 0), c.beyond) << c.x;
    }
    // The snapshot before is kept as the previous one.
    a->posX = 12000.0f;
    mtOffsideSnapshot(a);
    EXPECT_EQ(mtOffsideWasMarked(a, 0, 1), 0);
    EXPECT_EQ(mtOffsideWasMarked(a, 0, 0), 1);
}

// A forward pass marks the team-mates beyond the line, unless the other
// side's defensive line lies in the passer's half.
TEST_F(RestartPhases, DefensiveLineInThePassersHalfMarksNobody)
{
    defenders({{12, 13000.0f}, {15, 6000.0f}});
    PlayerObject *passer = actor(6), *runner = actor(9);
    passer->posX = 2000.0f;
    runner->posX = 8000.0f;
    for (float line : {-100.0f, 5000.0f}) {
        matchState.defenceLineX[1] = line;
        matchState.lastTouchers[0] = passer->id;
        ballObject.direction = passer->aimDir;
        mtOffsideMarkOnPass(passer);
        bool marked = matchState.offsideMask & (1u << (runner->id - 1));
        EXPECT_EQ(marked, line > 0.0f) << line;
        EXPECT_EQ(matchState.offsideSide, line > 0.0f ? 0 : 255) << line;
    }
}

// A pass that is a shot about to enter the goal never starts the pass-time
// call; the same pass elsewhere does, and its window is a draw of the frame
// rate plus a third of it.
TEST_F(RestartPhases, ShotIntoTheGoalIsNeverCalledAtThePass)
{
    defenders({{12, 13000.0f}, {15, 6000.0f}});
    matchState.defenceLineX[1] = 6000.0f;
    PlayerObject *passer = actor(6), *runner = actor(9);
    passer->posX = 9000.0f;
    passer->posZ = 0.0f;
    runner->posX = 11000.0f;
    runner->posZ = 0.0f;
    for (int goalBound : {1, 0}) {
        matchState.offsideWindow = 0x7fff;
        ballObject.posX = 9100.0f;
        ballObject.posY = -200.0f;
        ballObject.posZ = goalBound ? 0.0f : 6000.0f;
        ballObject.state = 1;
        ballObject.speed = 30000;
        ballObject.vertSpeed = 0.0f;
        ballObject.direction = 0;
        ballPredictPath(BALL_PRED_FRAMES);
        matchState.lastTouchers[0] = passer->id;
        mtOffsidePass(passer, runner->id, runner->posX, runner->posZ);
        if (goalBound) {
            EXPECT_EQ(matchState.offsideWindow, 0x7fff);
        } else {
            EXPECT_GE(matchState.offsideWindow, 20);
            EXPECT_LT(matchState.offsideWindow, 80);
            EXPECT_EQ(matchState.offsidePlayerId, runner->id);
        }
    }
}

// A free kick passed to a player offside is called at the kick, in the free
// kick's phase; play resumes in the same frame, and the call must survive
// that resumption to be flagged. A window left from an earlier frame (a call
// pending when play stopped) is cleared by the resumption as before.
TEST_F(RestartPhases, OffsideCalledAtAFreeKickSurvivesTheResumption)
{
    for (bool thisFrame : {true, false}) {
        start(60);
        defenders({{12, 13000.0f}, {15, 6000.0f}});
        matchState.defenceLineX[1] = 6000.0f;
        PlayerObject *passer = actor(6), *runner = actor(9);
        passer->posX = 2000.0f;
        passer->posZ = runner->posZ = 0.0f;
        runner->posX = 8000.0f;
        ballObject.posX = 2100.0f;
        ballObject.posY = -20.0f;
        ballObject.posZ = 0.0f;
        ballObject.state = 2;
        ballObject.speed = 12000;
        ballObject.vertSpeed = 0.0f;
        ballObject.direction = 0;
        ballPredictPath(BALL_PRED_FRAMES);
        matchState.lastTouchers[0] = passer->id;
        phase(MT_PHASE_FREE_KICK, 1);
        mtOffsidePass(passer, runner->id, runner->posX, runner->posZ);
        ASSERT_NE(matchState.offsideWindow, 0x7fff);
        if (!thisFrame)
            gameSettings.matchFrame += 1;
        mtSetPieceResetPlay();
        ASSERT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_IN_PLAY);
        for (int i = 0; i < 100 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; i++)
            mtOffsideCheck();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), thisFrame ? MT_PHASE_OFFSIDE : MT_PHASE_IN_PLAY) << thisFrame;
        if (thisFrame) {
            EXPECT_EQ(matchState.kickerId, runner->id);
        }
    }
}

// A marked player's touch in play is flagged after frameRate / 4 to
// frameRate / 4 + frameRate / 3 - 1 frames, at 60 and 50 Hz.
TEST_F(RestartPhases, TouchOfAMarkedPlayerIsFlaggedAfterTheDelay)
{
    for (int fps : {60, 50}) {
        start(fps);
        PlayerObject *p = actor(9);
        int lo = 1000, hi = -1;
        for (int i = 0; i < 400; i++) {
            matchState.offsideWindow = 0x7fff;
            matchState.offsideSide = 0;
            matchState.offsideMask = uint16_t(1u << 8);
            ASSERT_EQ(mtOffsideInvolved(p), 1);
            lo = std::min(lo, matchState.offsideWindow);
            hi = std::max(hi, matchState.offsideWindow);
        }
        EXPECT_EQ(lo, fps / 4) << fps;
        EXPECT_EQ(hi, fps / 4 + fps / 3 - 1) << fps;
        // An unmarked team-mate's touch clears the marks and calls nothing.
        matchState.offsideWindow = 0x7fff;
        matchState.offsideSide = 0;
        matchState.offsideMask = uint16_t(1u << 3);
        EXPECT_EQ(mtOffsideInvolved(p), 0);
        EXPECT_EQ(matchState.offsideWindow, 0x7fff);
        EXPECT_EQ(matchState.offsideSide, 255);
    }
}

// Every frame a marked player going for the ball is flagged once he is
// near it: within 400 units, or within 3000 when the ball lies more than 100
// units beyond the other side's defensive line; never while the ball is
// about to leave the pitch, and never from another state.
TEST_F(RestartPhases, MarkedPlayerChasingTheBallIsFlaggedNearIt)
{
    struct Case {
        float   ballX, ballZ, gap;   // the ball at (ballX, ballZ), he is gap short of it
        uint8_t state;
        int32_t flagged;
    };
    const Case cases[] = {
        {8000.0f, 0.0f, 2999.0f, ACT_ST_LOOSE_BALL, 1},   // the ball beyond the line + 100
        {7900.0f, 0.0f, 2999.0f, ACT_ST_LOOSE_BALL, 0},   // exactly line + 100: not beyond
        {7900.0f, 0.0f, 399.0f, ACT_ST_MEET_PASS, 1},     // close enough anywhere
        {7900.0f, 0.0f, 400.0f, ACT_ST_MEET_PASS, 0},
        {8000.0f, 0.0f, 3001.0f, ACT_ST_LOOSE_BALL, 0},   // too far even beyond the line
        {8000.0f, 0.0f, 100.0f, ACT_ST_RUN_TO_TARGET, 0}, // not going for the ball
        {13500.0f, 0.0f, 100.0f, ACT_ST_LOOSE_BALL, 0},   // the ball is leaving the pitch
    };
    for (const Case &c : cases) {
        start(60);
        matchState.defenceLineX[1] = 7800.0f;
        matchState.offsideWindow = 0x7fff;
        matchState.offsideSide = 0;
        matchState.offsideMask = uint16_t(1u << 8);
        PlayerObject *p = actor(9);
        p->posX = c.ballX - c.gap;
        p->posZ = c.ballZ;
        p->actState = c.state;
        ballObject.posX = c.ballX;
        ballObject.posY = -28.0f;
        ballObject.posZ = c.ballZ;
        ballObject.state = 0;
        ballObject.speed = 0;
        ballObject.contactKind = 2;
        ballPredictPath(BALL_PRED_FRAMES);
        EXPECT_EQ(mtOffsideChaseTest(), c.flagged) << c.ballX << " " << c.gap << " " << int(c.state);
        EXPECT_EQ(matchState.offsideWindow != 0x7fff, c.flagged == 1) << c.ballX << " " << c.gap;
    }
}

// A player standing at his target in the run state (sub-state 5, motion
// 540).
static void standWaiting(PlayerObject *p)
{
    motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
    p->actState = ACT_ST_RUN_TO_TARGET;
    p->actSub = 5;
    p->speed = 0;
    p->waitFrames = 0;
    p->targetX = p->posX;
    p->targetZ = p->posZ;
    p->match.restartPlaced = 1;
}

static bool goalKickIdle(uint16_t id)
{
    for (uint16_t action : {36, 37, 38, 39})
        if (id == motSpecialMotionFor(action))
            return true;
    return false;
}

// A waiting player takes one of the goal kick's four idles only in the goal
// kick with its pack (set 57 or 58) in bank 4; with another restart's pack,
// the goal kick's pack outside phase 9, or the bank empty he stands on.
TEST_F(RestartPhases, OnlyTheGoalKickWithItsPackGivesTheWaitersIdles)
{
    struct Case {
        uint8_t packPhase, taker, phase;
        bool    emptyBank, idles;
    };
    const Case cases[] = {
        {MT_PHASE_GOAL_KICK, 12, MT_PHASE_GOAL_KICK, false, true},
        {MT_PHASE_THROW_IN, 7, MT_PHASE_GOAL_KICK, false, false},
        {MT_PHASE_GOAL_KICK, 12, MT_PHASE_THROW_IN, false, false},
        {MT_PHASE_GOAL_KICK, 12, MT_PHASE_GOAL_KICK, true, false},
    };
    PlayerObject *p = actor(5);
    for (const Case &c : cases) {
        phase(c.packPhase, 0);
        packFor(actor(c.taker));
        if (c.emptyBank)
            motFreeBank(4);
        phase(c.phase, 2);
        EXPECT_EQ(mtGoalKickMotionsReady(), c.idles ? 1 : 0);
        standWaiting(p);
        mtActionStateDispatch(p);
        uint16_t id = p->motion->motionId;
        if (c.idles)
            EXPECT_TRUE(goalKickIdle(id)) << id;
        else
            EXPECT_EQ(id, 540) << int(c.packPhase) << " " << int(c.phase);
        EXPECT_EQ(p->actSub, 4);
    }
}

// The idles cannot hold the goal kick.  With the pack left in bank 4 by an
// earlier goal kick, the waiters idle during the taker preparation; until
// the kick is under way every restart frame stands such a player still, so
// the preparation waits the one frame whose restart frame started them and
// goes on.  Once the kick is under way the waiters idle on and the keeper
// still kicks, back to play.
TEST_F(RestartPhases, GoalKickIdlesNeverStallTheKick)
{
    matchState.kickerId = 12;
    matchState.stoppageX = 13000.0f;
    matchState.stoppageZ = 1000.0f;
    phase(MT_PHASE_GOAL_KICK, 6);
    packFor(actor(12));
    for (int id = 2; id <= 8; id++)
        standWaiting(actor(id));
    PlayerObject *w = actor(3);
    int prepFrames = 0, idleFrames = 0, frame = 0;
    bool waiterSet = false;
    for (; frame < 3000 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_GOAL_KICK; frame++) {
        prepFrames += step() == 6;
        if (step() == 2 && !waiterSet) {
            standWaiting(w);
            waiterSet = true;
        }
        mtPhaseGoalKick();
        mtFadeFrame();
        idleFrames += step() == 2 && w->actState == ACT_ST_RUN_TO_TARGET && goalKickIdle(w->motion->motionId);
    }
    EXPECT_EQ(prepFrames, 2);
    EXPECT_GT(idleFrames, 0);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_IN_PLAY) << "frame " << frame;
}

}  // namespace

// The corner drills of variants 3 and 4 restart from one corner flag or the
// other at the ball's height; every other drill and a match leave the
// stoppage point alone.
TEST_F(RestartPhases, DrillCornerSpotByVariant)
{
    const struct {
        uint32_t matchType, variant;
        float x, z;
    } cases[] = {
        {5, 3, 13465.0f, -8757.0f},
        {5, 4, 13465.0f, 8757.0f},
        {5, 1, 100.0f, 200.0f},
        {0, 3, 100.0f, 200.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.matchType << " " << c.variant);
        gameSettings.matchType = c.matchType;
        mtTrainingKindSet(0);
        mtTrainingVariantSet(c.variant);
        ballObject.posY = -28.0f;
        matchState.stoppageX = 100.0f;
        matchState.stoppageY = 0.0f;
        matchState.stoppageZ = 200.0f;
        mtDrillCornerSpot();
        EXPECT_EQ(matchState.stoppageX, c.x);
        EXPECT_EQ(matchState.stoppageZ, c.z);
        EXPECT_EQ(matchState.stoppageY, c.x == 13465.0f ? -28.0f : 0.0f);
    }
    gameSettings.matchType = 0;
}

// The corner drills' clock: cut to one second when the defence has the
// ball, to five (variant 1, a cleared ball) or six seconds (variants 2-4,
// side 0 defending), then lowered; at 0 the next corner.  Outside variants
// 1-4 only the training-kick flag is set.
TEST_F(RestartPhases, DrillClockCutsTheAttemptAndStartsTheNextCorner)
{
    const int16_t r = 60;
    struct Case {
        uint32_t variant;
        int16_t clock;
        uint8_t holder, owner, side0Defends, contact, phase;
        int16_t after;
        uint8_t phaseAfter;
    };
    const Case cases[] = {
        {3, 10 * r, 0, 0, 0, 0, MT_PHASE_IN_PLAY, 10 * r - 1, MT_PHASE_IN_PLAY},
        {3, 10 * r, 1, 0, 0, 0, MT_PHASE_IN_PLAY, r - 1, MT_PHASE_IN_PLAY},
        {3, 10 * r, 0, 5, 1, 0, MT_PHASE_IN_PLAY, r - 1, MT_PHASE_IN_PLAY},
        {3, 10 * r, 0, 5, 0, 0, MT_PHASE_IN_PLAY, 10 * r - 1, MT_PHASE_IN_PLAY},
        {3, 10 * r, 0, 0, 0, 0, MT_PHASE_OFFSIDE, r - 1, MT_PHASE_OFFSIDE},
        {3, 10 * r, 0, 0, 0, 0, MT_PHASE_FOUL, r - 1, MT_PHASE_FOUL},
        {3, r - 1, 1, 0, 0, 0, MT_PHASE_IN_PLAY, r - 2, MT_PHASE_IN_PLAY},
        {2, 10 * r, 0, 0, 1, 0, MT_PHASE_IN_PLAY, 6 * r - 1, MT_PHASE_IN_PLAY},
        {4, 6 * r - 1, 0, 0, 1, 0, MT_PHASE_IN_PLAY, 6 * r - 2, MT_PHASE_IN_PLAY},
        {1, 10 * r, 0, 0, 1, 11, MT_PHASE_IN_PLAY, 5 * r - 1, MT_PHASE_IN_PLAY},
        {1, 5 * r + 1, 0, 0, 0, 11, MT_PHASE_IN_PLAY, 5 * r - 1, MT_PHASE_IN_PLAY},
        {1, 10 * r, 0, 0, 1, 0, MT_PHASE_IN_PLAY, 10 * r - 1, MT_PHASE_IN_PLAY},
        {3, 1, 0, 0, 0, 0, MT_PHASE_IN_PLAY, 0, MT_PHASE_CORNER},
        {3, 0, 0, 0, 0, 0, MT_PHASE_IN_PLAY, -1, MT_PHASE_CORNER},
        {0, 1, 0, 0, 0, 0, MT_PHASE_IN_PLAY, 1, MT_PHASE_IN_PLAY},
    };
    gameSettings.matchType = 5;
    mtTrainingKindSet(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " clock " << c.clock << " phase " << int(c.phase));
        mtTrainingVariantSet(c.variant);
        phase(c.phase, 0);
        matchState.addedTimeFrames = c.clock;
        matchState.ballHolderId = c.holder;
        matchState.ballOwnerId = c.owner;
        matchState.sideDefending[0] = c.side0Defends;
        ballObject.contactKind = c.contact;
        mtSetPiece.trainingKick = 0;
        mtDrillClock();
        EXPECT_EQ(matchState.addedTimeFrames, c.after);
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), c.phaseAfter);
        EXPECT_EQ(mtSetPiece.trainingKick, 1);
    }
    // Another training kind runs no drill clock at all.
    mtTrainingKindSet(1);
    mtSetPiece.trainingKick = 0;
    phase(MT_PHASE_IN_PLAY, 0);
    matchState.addedTimeFrames = 1;
    mtDrillClock();
    EXPECT_EQ(matchState.addedTimeFrames, 1);
    EXPECT_EQ(mtSetPiece.trainingKick, 0);
    gameSettings.matchType = 0;
}

// Players outside the drill leave for the bench line unless they kick,
// walk as a taker, are busy (the keeper's standing motion aside) or hold the ball; a
// switching slot on one of them takes the first free team-mate still on
// the pitch (the keeper left out), a fixed slot stays.
TEST_F(RestartPhases, DrillSendOffBenchesTheOthersAndHandsTheirSlotsOn)
{
    gameSettings.matchType = 5;
    mtTrainingKindSet(0);
    mtTrainingVariantSet(3);
    for (int id = 1; id <= 22; id++) {
        PlayerObject *p = actor(id);
        p->actState = ACT_ST_STAND;
        p->motion->motionId = MOT_ID_STAND;
    }
    // Taking part: side 0's first four (keeper, 2, 3, 4); nobody of side 1.
    const uint8_t t0 = actor(1)->team, t1 = actor(12)->team;
    mtDrillMaskSet(t0, 0xf);
    mtDrillMaskSet(t1, 0);
    matchState.kickerId = 8;
    matchState.secondActorId = 255;
    matchState.ballOwnerId = 5;
    matchState.ballHolderId = 6;
    actor(7)->actState = ACT_ST_KICK;
    actor(8)->actState = ACT_ST_SCENE_WALK;
    actor(9)->actState = ACT_ST_SCENE_WALK;
    actor(10)->actState = ACT_ST_SLIDE;
    actor(11)->actState = ACT_ST_SLIDE;
    actor(11)->motion->motionId = MOT_ID_KEEPER_STAND;
    mtPadSlotsReset();
    mtPadSlots[0] = {0, t0, 255, 1, 1, 1, 255, 0, 0, 5, 0};   // switching, on player 5
    mtPadSlots[1] = {1, t0, 255, 1, 1, 1, 255, 0, 0, 2, 0};   // switching, on player 2
    mtPadSlots[2] = {2, t0, 255, 0, 0, 1, 255, 0, 0, 9, 0};   // fixed, on player 9
    mtDrillSendOff();
    const struct {
        int id;
        bool off;
    } expect[] = {{1, false}, {2, false}, {3, false}, {4, false}, {5, true},  {6, false},
                  {7, false}, {8, false}, {9, true},  {10, false}, {11, true}, {12, true}};
    for (const auto &e : expect)
        EXPECT_EQ(actor(e.id)->actState == ACT_ST_OFF_PITCH, e.off) << "player " << e.id;
    EXPECT_EQ(matchState.ballOwnerId, 0);
    EXPECT_EQ(mtPadSlots[0].actor, 3);
    EXPECT_EQ(mtPadSlots[1].actor, 2);
    EXPECT_EQ(mtPadSlots[2].actor, 9);

    // In variant 1 the drill's two players never leave.
    mtTrainingVariantSet(1);
    matchState.kickerId = 20;
    matchState.secondActorId = 21;
    actor(20)->actState = actor(21)->actState = actor(22)->actState = ACT_ST_STAND;
    mtDrillSendOff();
    EXPECT_EQ(actor(20)->actState, ACT_ST_STAND);
    EXPECT_EQ(actor(21)->actState, ACT_ST_STAND);
    EXPECT_EQ(actor(22)->actState, ACT_ST_OFF_PITCH);
    gameSettings.matchType = 0;
}

// Each corner attempt of variants 1-4 forgets the remembered taker of both
// teams and the partner; other drills and matches keep them.
TEST_F(RestartPhases, DrillResetForgetsTakerAndPartnerInTheCornerDrills)
{
    const struct {
        uint32_t matchType, kind, variant;
        bool forgets;
    } cases[] = {{5, 0, 1, true}, {5, 0, 4, true}, {5, 0, 0, false}, {5, 1, 3, false}, {0, 0, 3, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.matchType << " " << c.kind << " " << c.variant);
        gameSettings.matchType = c.matchType;
        mtTrainingKindSet(c.kind);
        mtTrainingVariantSet(c.variant);
        matchState.restartTakerMark[0] = 3;
        matchState.restartTakerMark[1] = 7;
        mtSetPiece.partnerMark = 4;
        mtDrillResetCheck();
        EXPECT_EQ(matchState.restartTakerMark[0], c.forgets ? 0 : 3);
        EXPECT_EQ(matchState.restartTakerMark[1], c.forgets ? 0 : 7);
        EXPECT_EQ(mtSetPiece.partnerMark, c.forgets ? 0 : 4);
    }
    gameSettings.matchType = 0;
}

// The counts over one side: shown and on the pitch, of them line 1, the
// same without the keeper, and the shown players who take part.
TEST_F(RestartPhases, DrillSideCounts)
{
    gameSettings.matchType = 5;
    mtTrainingKindSet(0);
    mtTrainingVariantSet(3);
    const int first = 12;
    for (int i = 0; i < 11; i++) {
        PlayerObject *p = actor(first + i);
        p->actState = ACT_ST_STAND;
        p->motion->live = 1;
        p->outfield = uint8_t(i == 0 ? 0 : i < 5 ? 3 : 15);   // keeper, four defenders, six others
    }
    actor(first + 0)->actState = ACT_ST_STAND;
    actor(first + 1)->actState = ACT_ST_OFF_PITCH;   // a defender off the pitch
    actor(first + 2)->motion->live = 0;              // a defender hidden
    actor(first + 9)->actState = ACT_ST_OFF_PITCH;
    // Taking part: the keeper, the player off the pitch and the hidden one.
    mtDrillMaskSet(actor(first)->team, 0x7);
    EXPECT_EQ(mtSideCountShown(1), 8);
    EXPECT_EQ(mtSideCountLine1(1), 2);
    EXPECT_EQ(mtSideCountOutfield(1), 7);
    EXPECT_EQ(mtSideCountTakingPart(1), 2);
    gameSettings.matchType = 0;
}

// The corner scene's partner runs to his point at a speed the run step
// takes from the distance left, brakes there, and only then draws his wait
// (under a second) and turns to the next point.
TEST_F(RestartPhases, CornerScenePartnerRunsBrakesThenWaits)
{
    phase(MT_PHASE_CORNER_SCENE, 0);
    PlayerObject *p = actor(9);
    matchState.kickerId = 8;
    actor(8)->actState = ACT_ST_CORNER_TAKER;
    actor(8)->actSub = 1;
    p->actState = ACT_ST_CORNER_TAKER;
    p->actSub = 2;
    p->match.kickVariant = 1;
    p->posX = 6000.0f;
    p->posZ = 3000.0f;
    p->speed = 0;
    p->waitFrames = 0;
    p->targetX = 9000.0f;
    p->targetZ = 4500.0f;
    motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
    int frames = 0, maxSpeed = 0;
    while (p->match.kickVariant == 1 && frames < 600) {
        actState47CornerTaker(p);
        maxSpeed = std::max(maxSpeed, int(p->speed));
        frames++;
        if (p->match.kickVariant == 1)   // as the dispatcher does after the handler
            for (uint8_t &c : p->countdowns)
                c = c ? uint8_t(c - 1) : 0;
    }
    ASSERT_EQ(p->match.kickVariant, 2) << "never arrived: " << frames << " frames";
    const float left = std::sqrt(mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ));
    EXPECT_LT(left, 160.0f);
    EXPECT_GT(maxSpeed, 3072);   // a run, not the walk of a fixed 3072
    EXPECT_LT(p->waitFrames, 60);
}

// A goal kick whose keeper put the ball down from his hands leaves him off
// the still ball (the put-down's end does not place him behind it); the
// short pass hands him to the kick state there, and its approach can park
// him beside the ball where no kick fits until its wait runs out.  The
// restart must not be given up: he retakes from behind the ball, strikes
// it, and play goes on.
TEST_F(RestartPhases, AShortGoalKickWhoseWaitRunsOutIsRetaken)
{
    PlayerObject *k = actor(12);
    matchState.kickerId = 12;
    matchState.stoppageX = 13000.0f;
    matchState.stoppageZ = -500.0f;
    phase(MT_PHASE_GOAL_KICK, 0);
    mtPhaseGoalKick();
    packFor(k);
    k->match.goalKickStyle = 1;
    phase(MT_PHASE_GOAL_KICK, 1);
    mtPhaseGoalKick();
    ASSERT_EQ(k->actSub, 3);
    for (int f = 0; f < 600 && k->actSub == 3; f++)
        mtMatchTick();
    ASSERT_EQ(k->actState, ACT_ST_GOAL_KICK);
    ASSERT_EQ(k->actSub, 1);
    const float bx = ballObject.posX, bz = ballObject.posZ;
    // The computer's short pass (button 0x20) to the partner.
    matchState.secondActorId = 14;
    k->match.setPieceKind = 1;
    k->match.kickVariant = 0;
    k->actState = ACT_ST_SET_PIECE_TAKER;
    k->actSub = 2;
    for (int f = 0; f < 10 && k->actState == ACT_ST_SET_PIECE_TAKER; f++)
        mtMatchTick();
    ASSERT_EQ(k->actState, ACT_ST_KICK);
    ASSERT_EQ(k->actSub, 1);
    // His two seconds have gone by without a kick, and he has strayed far
    // from the ball, so his set-up never aimed: its aim word still holds
    // another state's value.
    const int32_t toPartner = mtAngleTo(bx, bz, actor(14)->posX, actor(14)->posZ);
    k->posX = bx - float(mtCosMul(toPartner + 0x4000, 1500));
    k->posZ = bz - float(mtSinMul(toPartner + 0x4000, 1500));
    k->speed = 0;
    k->waitFrames = 1;
    k->act.word3 = 0x4000;
    // Its last frame counts down; the next one ends it.
    mtMatchTick();
    mtMatchTick();
    // Behind the ball toward the partner he passes to, facing the ball.
    const int32_t toBall = mtAngleTo(k->posX, k->posZ, bx, bz);
    EXPECT_LE(mtAngleDiff(toBall, toPartner), 0x2400);
    EXPECT_GT(std::hypot(k->posX - bx, k->posZ - bz), 300.0f);
    bool struck = false;
    for (int f = 0; f < 600 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_GOAL_KICK; f++) {
        mtMatchTick();
        if (!struck && ballObject.speed > 0) {
            struck = true;
            EXPECT_EQ(matchState.lastTouchers[0], 12);
            EXPECT_LT(std::hypot(ballObject.posX - bx, ballObject.posZ - bz), 256.0f);
        }
    }
    EXPECT_TRUE(struck);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_IN_PLAY);
}
