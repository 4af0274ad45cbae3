// The engine's own action states: the set-piece taker (48), settling after
// an action (24), the stumble (18), the support run (69), the kick-off (43)
// and the wall (53).
#include "tests/match/actor_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "prg/match/core/core_states.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/look.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/flags.h"
#include "prg/match/ball/kick.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/points.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/restart/wall.h"
#include "prg/motion/actor.h"
#include "prg/motion/pose.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion_record.h"
#include "prg/motion/motion_ids_kick.h"

namespace {

uint32_t s_coreWords[13];   // as the reader numbers them: record word n is n + 1
uint32_t coreAbilityWord(const PlayerObject *, int32_t w) { return w >= 0 && w < 13 ? s_coreWords[w] : 0; }
int g_settleIdleCalls;
int32_t countingSettleIdle(PlayerObject *) { return ++g_settleIdleCalls, 1; }
float g_spotX, g_spotZ;
void fixedSupportSpot(PlayerObject *p, uint8_t)
{
    p->targetX = g_spotX;
    p->targetZ = g_spotZ;
}
int32_t g_crowd;
int32_t crowdNear(int32_t, float, float, int32_t) { return g_crowd; }

class CoreStates : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        for (uint32_t &w : s_coreWords)
            w = 0;
        MtFlowService flow{};
        flow.abilityWord = coreAbilityWord;
        mtFlowServiceSet(&flow);
        mtSetPieceContextReset();
        matchFade = {};
        matchFade.started = 1;   // the fade-in has finished
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            actor(id)->padSlot = MOT_NO_PAD;
        g_settleIdleCalls = 0;
    }
    void TearDown() override
    {
        mtFlowServiceSet(nullptr);
        mtKeeperServiceSet(nullptr);
        mtTeamAiServiceSet(nullptr);
        mtCpuAiServiceSet(nullptr);
    }

    static void phase(uint8_t ph, uint8_t step = 0)
    {
        mtPhaseSet(MT_LEVEL_PHASE, ph);
        mtPhaseSet(MT_LEVEL_STEP, step);
    }
    // Player 6 of side 0 (attacking +x) takes a free kick from (x, 0).
    static PlayerObject *taker(float x, bool pad, uint16_t sub)
    {
        phase(MT_PHASE_FREE_KICK, 1);
        matchState.kickerId = 6;
        matchState.secondActorId = MT_NO_ACTOR;
        matchState.lastTouchers[0] = 6;
        ballTestPlace(x, 0.0f);
        PlayerObject *t = actor(6);
        t->posX = x - 400.0f;
        t->posZ = 0.0f;
        t->padSlot = pad ? 0 : MOT_NO_PAD;
        t->actState = ACT_ST_SET_PIECE_TAKER;
        t->actSub = sub;
        return t;
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// The set-piece taker.

TEST_F(CoreStates, TakerDecisionFromTheShotButtonDependsOnTheHalf)
{
    struct Case {
        float    x;
        uint16_t sub;
        int32_t  kind;
    };
    const Case cases[] = {{-5000.0f, 1, 0}, {5000.0f, 55, 4}};
    for (const Case &c : cases) {
        PlayerObject *t = taker(c.x, true, 1);
        t->match.setPieceKind = 0;
        t->inputPressed = SP_BUTTON_SHOT;
        actStateSetPieceTaker(t);
        EXPECT_EQ(t->actSub, c.sub) << c.x;
        EXPECT_EQ(t->match.setPieceKind, c.kind) << c.x;
    }
}

// Every frame the taker copies the ball 4 frames ahead into the prediction
// scratch and stores his reach plan from it: entry 3 of the path, whose
// entry k is the ball k + 1 frames on.
TEST_F(CoreStates, TakerCopiesTheBallFourFramesAheadIntoTheScratch)
{
    PlayerObject *t = taker(1000.0f, true, 49);
    for (int i = 0; i < BALL_PRED_FRAMES; i++) {
        ballObject.predX[i] = 1000.0f + 10.0f * float(i + 1);
        ballObject.predY[i] = -float(i + 1);
        ballObject.predZ[i] = 5.0f * float(i + 1);
    }
    t->ballDistSq = 400u * 400u;   // far enough for the fresh plan to stand
    actStateSetPieceTaker(t);
    // The reach plan stored right after the copy keeps the copied point.
    const float *at = actReachPlanOf(t)->ownPoint;
    EXPECT_FLOAT_EQ(at[0], 1040.0f);
    EXPECT_FLOAT_EQ(at[1], -4.0f);
    EXPECT_FLOAT_EQ(at[2], 20.0f);
}

// The set-piece states that read the moving ball k frames ahead take entry
// k - 1 of the path. Each entry lies on its own bearing from the player, so a
// read one entry off turns him elsewhere or stores another point: the taker's
// run-up turns (sub-states 3 and 6: k from his distance to the ball, 400
// here, giving k = 2), his facing on the touch (63: k = 40), his aim from the
// ball 16 frames ahead with the two-man prompt up (7) and the wall's charge
// point (48: k = 8).
TEST_F(CoreStates, SetPieceStatesReadTheBallKFramesAheadAtEntryKMinusOne)
{
    enum Look { FACING_TURNED, FACING_SET, KICK_AIM, SCRATCH };   // what the state leaves
    struct Case {
        uint8_t  state;
        uint16_t sub;
        int32_t  entry;
        Look     look;
    };
    const Case cases[] = {
        {ACT_ST_SET_PIECE_TAKER, 3, 1, FACING_TURNED},
        {ACT_ST_SET_PIECE_TAKER, 6, 1, FACING_TURNED},
        {ACT_ST_SET_PIECE_TAKER, 63, 39, FACING_SET},
        {ACT_ST_SET_PIECE_TAKER, 7, 15, KICK_AIM},
        {ACT_ST_WALL, 48, 7, SCRATCH},
    };
    for (const Case &c : cases) {
        PlayerObject *t = taker(1000.0f, false, c.sub);
        PlayerObject *p = t;
        if (c.state == ACT_ST_WALL) {
            p = actor(15);
            p->posX = 600.0f, p->posZ = 0.0f;
            p->actState = ACT_ST_WALL;
            p->actSub = c.sub;
            p->act.stateCount = 0;
        }
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        p->waitFrames = 0;
        ballObject.speed = 4096;
        for (int i = 0; i < BALL_PRED_FRAMES; i++) {
            int32_t bearing = 2048 * (i % 24);
            ballObject.predX[i] = p->posX + float(mtCosMul(bearing, 3000));
            ballObject.predY[i] = 0.0f;
            ballObject.predZ[i] = p->posZ + float(mtSinMul(bearing, 3000));
        }
        const float ex = ballObject.predX[c.entry], ez = ballObject.predZ[c.entry];
        const int32_t toEntry = mtAngleTo(p->posX, p->posZ, ex, ez);
        // Facing the right entry already: a turn toward it stays put, a turn
        // toward its neighbour moves.
        p->facing = p->heading = uint16_t(toEntry);
        mtSetPiece.prompt = c.look == KICK_AIM ? 1 : 0;
        p->match.aimPointX = 10000;
        p->match.aimPointZ = 5000;
        if (c.state == ACT_ST_WALL)
            actStateWall(p);
        else
            actStateSetPieceTaker(p);
        if (c.look == KICK_AIM) {
            EXPECT_EQ(p->match.kickAim, mtAngleTo(ex, ez, 10000.0f, 5000.0f)) << "sub " << c.sub;
        } else if (c.look == SCRATCH) {
            EXPECT_EQ(ballObject.scratch.posX, ex) << "sub " << c.sub;
            EXPECT_EQ(ballObject.scratch.posZ, ez) << "sub " << c.sub;
        } else {
            EXPECT_EQ(p->facing, uint16_t(toEntry)) << "sub " << c.sub;
        }
    }
}

// The waiting taker's model is drawn at level 0 and locked there; leaving
// the state (sub-state 0) ends the lock.
static std::vector<std::string> s_lodCalls;
static void lodLevelRecord(int32_t actor, int32_t level) { s_lodCalls.push_back("level " + std::to_string(actor) + " " + std::to_string(level)); }
static void lodLockRecord(int32_t actor, int32_t on) { s_lodCalls.push_back("lock " + std::to_string(actor) + " " + std::to_string(on)); }

TEST_F(CoreStates, WaitingTakerIsLockedAtFullDetailUntilHeLeaves)
{
    MtModelService mdl{};
    mdl.lodLevelSet = lodLevelRecord;
    mdl.lodLockSet = lodLockRecord;
    mtModelServiceSet(&mdl);
    s_lodCalls.clear();
    PlayerObject *t = taker(-5000.0f, true, 1);
    actStateSetPieceTaker(t);
    EXPECT_EQ(s_lodCalls, (std::vector<std::string>{"level 6 0", "lock 6 1"}));
    s_lodCalls.clear();
    t->actSub = 0;
    actStateSetPieceTaker(t);
    EXPECT_EQ(t->actState, ACT_ST_RUN_TO_TARGET);
    EXPECT_EQ(s_lodCalls, (std::vector<std::string>{"lock 6 0"}));
    mtModelServiceSet(nullptr);
}

// While the free kick's prompt toggle fades (phase step 9) a waiting taker
// who asked for nothing this frame still gets the frame's common tail: its
// move step sets his velocity from his (standing) speed.
TEST_F(CoreStates, WaitingTakerGetsTheCommonTailDuringThePromptToggleFade)
{
    PlayerObject *t = taker(5000.0f, false, 1);
    mtPhaseSet(MT_LEVEL_STEP, 9);
    matchState.stoppageFrames = 0;
    t->velX = t->velZ = 50.0f;
    actStateSetPieceTaker(t);
    EXPECT_EQ(t->actSub, 1);
    EXPECT_EQ(t->speed, 0);
    EXPECT_EQ(t->velX, 0.0f);
}

// A shot run-up cut short by the other side's touch: the set piece is
// reset (settle state) and the frame's common tail still moves him on.
TEST_F(CoreStates, InterruptedShotContactResetsAndStillMovesThatFrame)
{
    PlayerObject *t = taker(5000.0f, true, 8);
    motStart(t->motion.get(), MOT_ID_DEFAULT_SHOT, 0.0f);
    matchState.lastTouchers[0] = 15;   // the other side touched the ball
    t->speed = t->motionSpeed = 2048;   // the planned approach's speed
    t->heading = t->facing = 0;
    float x = t->posX;
    actStateSetPieceTaker(t);
    EXPECT_EQ(t->actState, ACT_ST_SETTLE);
    EXPECT_GT(t->posX, x);
}

TEST_F(CoreStates, ChargeAddsOnBitOneFramesUpToSixteenAndNeverBeyond)
{
    // The confirm: from 1 to 16 in 15 frames with bit 1 of the match frame,
    // then done (no prompt: the kick starts).
    PlayerObject *t = taker(5000.0f, true, 55);
    t->match.setPieceKind = 2;
    t->match.kickPower = 1;
    matchState.restartCuePending = 1;
    t->inputHeld = SP_BUTTON_LONG;
    int bitFrames = 0, frames = 0;
    for (gameSettings.matchFrame = 0; t->actSub == 55 && frames < 100; gameSettings.matchFrame++, frames++) {
        bitFrames += (gameSettings.matchFrame >> 1) & 1;
        actStateSetPieceTaker(t);
    }
    EXPECT_EQ(t->match.kickPower, 16);
    EXPECT_EQ(bitFrames, 15);
    EXPECT_NEAR(frames, 30, 2);
    EXPECT_NE(t->actSub, 55);

    // The kick ends the free kick's standing notice with notice 5, and its
    // distance read-out, once.
    EXPECT_EQ(mtFlagTake(MF_NOTICE, 2), 1);
    EXPECT_EQ(matchFlags.noticeValue, 5u);
    EXPECT_EQ(mtFlagTake(MF_TAKER_PANEL, 0), 1);
    EXPECT_EQ(mtFlagPeek(MF_TAKER_PANEL, 1), 0);
    EXPECT_EQ(matchState.restartCuePending, 0);

    // A run-up keeps charging the held kick but stops at 16.
    for (uint16_t sub : {4, 16}) {
        t = taker(5000.0f, true, sub);
        t->match.setPieceKind = 2;
        t->match.kickPower = 15;
        for (int i = 0; i < 8 && t->actState == ACT_ST_SET_PIECE_TAKER; i++) {
            gameSettings.matchFrame = 2;
            t->inputHeld = SP_BUTTON_LONG;
            actStateSetPieceTaker(t);
            EXPECT_LE(t->match.kickPower, 16) << sub;
        }
    }
}

TEST_F(CoreStates, PadAimStaysWithinItsBandWhateverTheStick)
{
    PlayerObject *t = taker(5000.0f, true, 1);
    t->targetFacing = 0x3000;
    t->match.kickAim = 0x3000;
    for (uint32_t dir : {8u, 2u, 8u}) {
        int32_t start = int16_t(uint16_t(t->match.kickAim - t->targetFacing));
        for (int i = 0; i < 300; i++) {
            t->inputHeld = dir;
            t->inputPressed = 0;
            actStateSetPieceTaker(t);
            int32_t off = int16_t(uint16_t(t->match.kickAim - t->targetFacing));
            ASSERT_LE(std::abs(off), 6144) << dir << " " << i;
            if (i == 0) {   // each frame of stick moves the aim by 64
                EXPECT_EQ(off, start + (dir == 8 ? 64 : -64)) << dir;
            }
        }
        int32_t off = int16_t(uint16_t(t->match.kickAim - t->targetFacing));
        EXPECT_EQ(off, dir == 8 ? 6144 : -6144);
    }
}

TEST_F(CoreStates, ComputerTakerDecidesNoEarlierThanOneAndAHalfSeconds)
{
    for (int hz50 : {0, 1}) {
        mtFrameRateStart(hz50);
        PlayerObject *t = taker(6000.0f, false, 1);
        t->match.setPieceKind = 0;
        matchState.stoppageFrames = 0;
        int32_t limit = int32_t(3 * gameSettings.frameRate / 2);
        for (int i = 0; i < 4 * limit && t->actSub == 1; i++) {
            t->inputPressed = 0;
            actStateSetPieceTaker(t);
            if (t->actSub != 1) {
                EXPECT_GE(matchState.stoppageFrames, limit) << hz50;
            }
        }
        EXPECT_GE(matchState.stoppageFrames, limit) << hz50;
    }
    // Frames the restart's fast-forward runs before the kick is shown count
    // for nothing.
    PlayerObject *t = taker(6000.0f, false, 1);
    matchState.stoppageFrames = 0;
    gameSettings.fastForward = 1;
    for (int i = 0; i < 100; i++)
        actStateSetPieceTaker(t);
    gameSettings.fastForward = 0;
    EXPECT_EQ(matchState.stoppageFrames, 0);
    EXPECT_EQ(t->actSub, 1);
}

TEST_F(CoreStates, PromptWithoutAPartnerKicksWithTheStyleMotions)
{
    PlayerObject *t = taker(6000.0f, false, 55);
    t->match.setPieceKind = 4;
    mtSetPiecePromptSet(2);
    mtSetPiece.styleKick = 0;
    actStateSetPieceTaker(t);
    EXPECT_EQ(mtSetPiece.styleKick, 1);
    EXPECT_EQ(mtSetPiece.twoManReady, 0);
    EXPECT_EQ(t->actSub, 2);   // the kick starts
}

// A placed taker stands off the still ball until he kicks: neither the
// touch mode nor the pace his walk to the spot left him lets the contact
// pass hand him the ball or his waiting clip carry him onto it.
TEST_F(CoreStates, PlacedTakerLeavesTheBallAloneWhileHeDecides)
{
    actorTestSetPackInstall(48);
    // Style 4's standing kick places him by its contact point, at the ball;
    // style 0 stands off it, with no run-up measured to reset his pace.
    struct Case {
        int32_t style;
        uint8_t mode;
    };
    const Case cases[] = {{4, 1}, {4, 2}, {4, 4}, {4, 6}, {4, 7}, {0, 4}};
    for (const Case &c : cases) {
        PlayerObject *t = taker(6000.0f, false, 1);
        t->match.setPieceStyle = c.style;
        t->ballTouchState = c.mode;
        t->speed = t->motionSpeed = 2816;
        matchState.stoppageFrames = 0;
        mtSetPieceTakerPlace(t, 0);
        float x = t->posX, z = t->posZ;
        if (c.style == 4) {
            ASSERT_LT(mtDistSqF(x, z, 6000.0f, 0.0f), 72.0f * 72.0f) << int(c.mode);   // within every mode's reach
        }
        for (int frame = 0; frame < 60; frame++) {
            actStateSetPieceTaker(t);
            ballPlayerContacts();
        }
        EXPECT_EQ(t->actSub, 1) << c.style << " " << int(c.mode);
        EXPECT_EQ(ballObject.speed, 0) << c.style << " " << int(c.mode);
        EXPECT_FLOAT_EQ(ballObject.posX, 6000.0f) << c.style << " " << int(c.mode);
        EXPECT_NEAR(t->posX, x, 1.0f) << c.style << " " << int(c.mode);
        EXPECT_NEAR(t->posZ, z, 1.0f) << c.style << " " << int(c.mode);
    }
}

// The partner's tap of a two-man free kick is struck at his touch motion's
// key frame, at 176 x power + 1152 with the spin that power gives; the
// taker then waits 12 frames (styles 3, 4, 6) or none before he runs onto
// it, except the short-touch style 2, whose taker is left where he is.
TEST_F(CoreStates, TwoManTouchStrikesAtTheKeyFrameAndSendsTheTaker)
{
    actorTestSetPackInstall(48);
    struct Case {
        int32_t  style;
        uint16_t takerSub;
        uint8_t  takerWait;
    };
    const Case cases[] = {{3, 63, 12}, {0, 63, 0}, {2, 59, 77}};
    int partner = 7;   // a fresh one each time, his touch motion not yet started
    for (const Case &c : cases) {
        PlayerObject *t = taker(6000.0f, false, 59);
        t->match.setPieceStyle = c.style;
        t->waitFrames = 77;
        PlayerObject *p = actor(partner++);
        p->actState = ACT_ST_SET_PIECE_TAKER;
        p->actSub = 61;
        p->waitFrames = 0;
        p->posX = 6000.0f;
        p->posZ = -60.0f;
        p->facing = p->heading = 16384;
        matchState.secondActorId = p->id;
        int frame = 0;
        while (ballObject.speed == 0 && frame++ < 200)
            actStateSetPieceTaker(p);
        ASSERT_NE(ballObject.speed, 0) << c.style;
        EXPECT_EQ(ballObject.speed, 176 * 8 + 1152) << c.style;   // a computer partner's power is 8
        EXPECT_EQ(ballObject.spin, -48 * 8 - 1280) << c.style;
        EXPECT_EQ(ballObject.direction, 16384) << c.style;
        EXPECT_EQ(ballObject.contactSkip, 8) << c.style;
        EXPECT_EQ(t->actSub, c.takerSub) << c.style;
        EXPECT_EQ(t->waitFrames, c.takerWait) << c.style;
    }
}

// The partner's touch clears the look request once its motion time exceeds
// the key frame less 4 half-frames, and marks his touch once past the key
// frame: the time itself, so a fraction past each mark counts.
TEST_F(CoreStates, TwoManPartnerMarksGoByTheMotionTimeItself)
{
    actorTestSetPackInstall(48);
    struct Case {
        float past;   // the motion time after the frame, from the key frame
        bool lookCleared, touchMarked;
    } cases[] = {{-4.0f, false, false}, {-3.6f, true, false}, {0.4f, true, true}};
    int partner = 7;
    for (const Case &c : cases) {
        taker(6000.0f, false, 59);
        PlayerObject *p = actor(partner++);
        p->actState = ACT_ST_SET_PIECE_TAKER;
        p->actSub = 61;
        p->waitFrames = 0;
        p->posX = 6000.0f;
        p->posZ = -60.0f;
        matchState.secondActorId = p->id;
        actStateSetPieceTaker(p);   // starts the touch motion
        MotionInstance *mi = p->motion.get();
        float key = 2.0f * float(mi->record.keyFrame);
        mtSetPiece.partnerLookPending = 1;
        uint8_t &mark = matchState.setPieceTouchMark[p->team & 1][actIndexInSide(p) % 11];
        mark = 0;
        mi->time = key + c.past - mi->rate;
        mi->prevTime = mi->time - mi->rate;
        actStateSetPieceTaker(p);
        ASSERT_FLOAT_EQ(mi->time, key + c.past);
        EXPECT_EQ(mtSetPiece.partnerLookPending == 0, c.lookCleared) << c.past;
        EXPECT_EQ(mark == 2, c.touchMarked) << c.past;
    }
}

// The taker running in to a pass looks up once his motion time passes the
// contact frame by 6 half-frames: the time itself, so a fraction past the
// mark looks and the mark itself does not.
TEST_F(CoreStates, PassTakerLooksUpOncePastTheContactFrameBy6)
{
    actorTestSetPackInstall(48);
    const struct {
        float past;   // the motion time after the frame, from the contact frame
        bool looks;
    } cases[] = {{6.0f, false}, {6.4f, true}};
    for (const auto &c : cases) {
        PlayerObject *t = taker(6000.0f, false, 17);
        MotionInstance *mi = t->motion.get();
        motStart(mi, MOT_ID_SETTLE_JOG_BACK, 0.0f);
        ASSERT_GT(motFrameCount(mi->motionId), 30u);
        mtPlayerMotionFlagSet(t->id, 0);
        float at = 16.0f + c.past;   // 16: the contact frame of a plain motion
        mi->time = at - mi->rate;
        mi->prevTime = mi->time - mi->rate;
        actStateSetPieceTaker(t);
        ASSERT_EQ(matchState.contactFrame, 16);
        ASSERT_FLOAT_EQ(mi->time, at);
        EXPECT_EQ(mtPlayerMotionFlagGet(t->id) == 1, c.looks) << c.past;
    }
}

// The two-man partner comes to the ball from open play, where his state
// set a touch mode every frame.  After his tap he waits for someone else to
// touch the ball; were he to keep that mode, the contact pass would hand him
// his own tap back as it rolls past him, and he would own a ball nobody
// else may take while he waits for ever.
TEST_F(CoreStates, TwoManPartnerNeverTakesHisOwnTapBack)
{
    actorTestSetPackInstall(48);
    for (uint8_t mode : {uint8_t(1), uint8_t(2), uint8_t(4), uint8_t(6), uint8_t(7)}) {
        PlayerObject *t = taker(6000.0f, false, 1);
        mtSetPieceTakerPlace(t, 0);
        for (int id = 1; id <= MOT_SIDE0_LAST; id++) {
            actor(id)->ballTouchState = mode;
            if (MatchPlayerRecord *rec = mtPlayerRecordOf(actor(id)))
                rec->onPitch = 1;
        }
        mtSetPiecePartnerSetUp(6);
        ASSERT_NE(matchState.secondActorId, MT_NO_ACTOR);
        PlayerObject *p = actor(matchState.secondActorId);
        matchState.padFocusId[0][1] = p->id;
        // His tap has run its contact skip and rolls slowly past his feet.
        p->actSub = 60;
        ballTestPlace(p->posX + float(mtCosMul(p->facing, 40)), p->posZ + float(mtSinMul(p->facing, 40)));
        ballObject.speed = 1500;
        ballObject.direction = p->facing;
        ballObject.touchLock = 0;
        ballObject.contactSkip = 0;
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = p->id;
        matchState.ballRefPlayerId = p->id;
        matchState.contactCorrection = 0;
        for (int frame = 0; frame < 4; frame++) {
            actStateSetPieceTaker(p);
            ballPlayerContacts();
        }
        EXPECT_EQ(matchState.ballOwnerId, 0) << int(mode);
        EXPECT_EQ(matchState.lastTouchers[0], p->id) << int(mode);
    }
}

// A styled taker is placed by playing his run-up clip forward from the
// ball, turning as he goes; the kick then runs the same clip and must meet
// the ball there, footed either way.  Style 0 stands off the ball and is
// steered onto it instead.  A standing kick keeps the facing he was placed
// with.
namespace {
int g_shots;
uint16_t g_shotFacing;
void countShot(PlayerObject *p, int32_t, int32_t, int32_t)
{
    g_shots++;
    g_shotFacing = p->facing;
}
}  // namespace

TEST_F(CoreStates, StyledFreeKickShotsStrikeTheBallWherePlaced)
{
    MtActionsService svc = {};
    svc.shotKick = countShot;
    mtActionsServiceSet(&svc);
    for (int32_t style : {0, 1, 3, 4, 5, 6, 7}) {
        for (bool left : {false, true}) {
            s_coreWords[7] = left ? 1u << 21 : 0u;
            PlayerObject *t = taker(9000.0f, false, 2);
            t->match.setPieceStyle = style;
            actorTestSetPackInstall(mtRestartTakerMotionSetId(t));   // the pack his style loads
            t->match.setPieceKind = 4;
            mtSetPiece.styleKick = 1;
            mtSetPiece.drivenKick = 0;
            int32_t aim = mtAngleTo(9000.0f, 0.0f, 13465.0f, 0.0f);
            t->match.shotAim = aim;
            t->match.kickAim = aim;
            t->targetFacing = uint16_t(aim);
            mtSetPieceTakerPlace(t, aim);
            uint16_t placed = t->facing;
            t->actSub = 2;
            g_shots = 0;
            for (int frame = 0; frame < 300 && g_shots == 0 && t->actState == ACT_ST_SET_PIECE_TAKER; frame++)
                actStateSetPieceTaker(t);
            EXPECT_EQ(g_shots, 1) << "style " << style << (left ? " left" : " right") << " ends "
                                  << std::sqrt(mtDistSqF(t->posX, t->posZ, 9000.0f, 0.0f)) << " from the ball";
            if (style >= 3 && style <= 6) {   // standing kicks: nothing carries him, nothing turns him
                EXPECT_EQ(g_shotFacing, placed) << "style " << style << (left ? " left" : " right");
            }
        }
    }
    mtActionsServiceSet(nullptr);
}

// A lofted free kick struck toward the opposing keeper marks the contact
// correction (+8) when he stands within 7168 of the ball and within 4 x 256
// of the kick's aim from it; farther off, or wider, it stays as placed.
namespace {
int g_crosses;
void countCross(PlayerObject *) { g_crosses++; }
uint8_t noCrossReceiver(PlayerObject *) { return 0; }
}  // namespace

TEST_F(CoreStates, LoftedKickAtTheKeeperMarksTheContactCorrection)
{
    actorTestSetPackInstall(48);
    MtActionsService svc = {};
    svc.crossKick = countCross;
    svc.crossReceiverChoose = noCrossReceiver;
    mtActionsServiceSet(&svc);
    const struct {
        float    dist;    // keeper's distance from the ball along the line
        int32_t  off;     // his direction from the ball minus the aim
        uint16_t want;
    } cases[] = {{7100.0f, 0, 136},          {7200.0f, 0, 128},          {3000.0f, 4 * 256 + 128, 136},
                 {3000.0f, -4 * 256 - 128, 136}, {3000.0f, 5 * 256 + 128, 128}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "keeper " << c.dist << " off " << c.off);
        PlayerObject *t = taker(6000.0f, false, 2);
        t->match.setPieceStyle = 3;
        t->match.setPieceKind = 2;
        mtSetPiece.styleKick = 1;
        int32_t aim = mtAngleTo(6000.0f, 0.0f, 13465.0f, 0.0f);
        t->match.shotAim = aim;
        t->match.kickAim = aim;
        t->targetFacing = uint16_t(aim);
        mtSetPieceTakerPlace(t, aim);
        t->actSub = 2;
        matchState.contactCorrection = 128;
        PlayerObject *k = actor(12);
        uint16_t dir = uint16_t(aim + c.off);
        k->posX = 6000.0f + float(mtCosMul(dir, int32_t(c.dist)));
        k->posZ = float(mtSinMul(dir, int32_t(c.dist)));
        g_crosses = 0;
        for (int frame = 0; frame < 300 && g_crosses == 0 && t->actState == ACT_ST_SET_PIECE_TAKER; frame++)
            actStateSetPieceTaker(t);
        ASSERT_EQ(g_crosses, 1);
        EXPECT_EQ(matchState.contactCorrection, c.want);
    }
    mtActionsServiceSet(nullptr);
}

// Past its contact the plain kick's motion 269 runs on at the speed the
// motion driver gives it in a pass or lofted-ball contact, and keeps its
// own speed in a shot contact, where it only corrects its course (here it
// has nothing to correct: another player touched the ball last).
TEST_F(CoreStates, PlainKick269IsDrivenInThePassContactOnly)
{
    actorTestSetPackInstall(48);
    for (uint16_t sub : {17, 8}) {
        SCOPED_TRACE(testing::Message() << "sub-state " << sub);
        PlayerObject *t = taker(6000.0f, true, sub);
        matchState.lastTouchers[0] = 7;
        matchState.touchCount = 0;
        float start = 2.0f * float(motGetClip(269)->keyFrame) + 8.0f;
        ASSERT_LT(start + 2.0f, 2.0f * float(motFrameCount(269)));
        motStart(t->motion.get(), 269, start);
        t->speed = t->motionSpeed = 1234;
        // The same clip at the same time, driven.
        PlayerObject *d = actor(8);
        motStart(d->motion.get(), 269, start);
        d->speed = d->motionSpeed = 1234;
        motStepForward(d->motion.get());
        motDriveActor(d);
        ASSERT_NE(d->speed, 1234);
        actStateSetPieceTaker(t);
        ASSERT_EQ(t->actState, ACT_ST_SET_PIECE_TAKER);
        EXPECT_EQ(t->speed, sub == 17 ? d->speed : 1234);
    }
}

// A pass or lofted-ball contact that misses the ball makes no kick; when
// its motion ends play resumes with the ball where it lies and the taker
// settles (he stayed the owner his placement made him).
TEST_F(CoreStates, MissedPassContactResumesPlayWhenItsMotionEnds)
{
    actorTestSetPackInstall(48);
    PlayerObject *t = taker(6000.0f, false, 17);
    t->posX = 3000.0f;   // far from the ball: the contact misses
    matchState.ballOwnerId = 6;
    motStart(t->motion.get(), motSpecialMotionFor(0), 0.0f);
    for (int frame = 0; frame < 300 && t->actState == ACT_ST_SET_PIECE_TAKER; frame++)
        actStateSetPieceTaker(t);
    EXPECT_EQ(t->actState, 24);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_IN_PLAY);
    EXPECT_EQ(ballObject.speed, 0);
    EXPECT_FLOAT_EQ(ballObject.posX, 6000.0f);
}

// ---------------------------------------------------------------------------
// Settling.

TEST_F(CoreStates, SettleEntryAtFullSpeedJogsOutOrStops)
{
    struct Case {
        uint8_t  phase;
        uint16_t motion;
        uint16_t sub;
    };
    const Case cases[] = {{MT_PHASE_IN_PLAY, 605, 4}, {MT_PHASE_FREE_KICK, 20, 9}};
    for (const Case &c : cases) {
        phase(c.phase);
        PlayerObject *p = actor(7);
        p->actState = ACT_ST_SETTLE;
        p->actSub = 0;
        p->facing = p->heading = 0x2000;
        p->speed = 8000;
        p->runSpeed = 9000;
        p->tiredness = 0;
        actStateSettle(p);
        EXPECT_EQ(p->motion->motionId, c.motion) << int(c.phase);
        EXPECT_EQ(p->actSub, c.sub) << int(c.phase);
    }
}

TEST_F(CoreStates, JoggerBrakesOnlyOnceTheCorrectionRises)
{
    PlayerObject *p = actor(7);
    ballTestPlace(-9000.0f, 6000.0f);
    p->actState = ACT_ST_SETTLE;
    p->actSub = 1;
    p->facing = p->heading = 0;
    motStart(p->motion.get(), MOT_ID_JOG, 0.0f);
    matchState.contactCorrection = 10;
    for (int i = 0; i < 120; i++) {
        p->posX = -4600.0f, p->posZ = 1900.0f;
        p->waitFrames = 0;
        actStateSettle(p);
        ASSERT_EQ(p->actState, 24) << i;
        ASSERT_EQ(p->actSub, 1) << i;
    }
    matchState.contactCorrection = 11;
    p->waitFrames = 0;
    actStateSettle(p);
    EXPECT_TRUE(p->actSub == 2 || p->actSub == 16) << p->actSub;
}

// A jogger tired to the braking level brakes once the correction allows,
// and the only draw that costs is the wait's: the agility draw is not made.
TEST_F(CoreStates, ATiredJoggerBrakesWithoutTheAgilityDraw)
{
    PlayerObject *p = actor(7);
    ballTestPlace(-9000.0f, 6000.0f);
    const uint8_t tired = uint8_t(actFramesForSpeed(20));
    auto jog = [&](int16_t correction) {
        p->actState = ACT_ST_SETTLE;
        p->actSub = 1;
        p->facing = p->heading = 0;   // away from the ball: nobody bumps him
        p->bumped = 0;
        p->speed = 0;
        p->tiredness = tired;
        motStart(p->motion.get(), MOT_ID_JOG, 0.0f);
        p->posX = -4600.0f, p->posZ = 1900.0f;
        p->waitFrames = 0;
        matchState.contactCorrection = correction;
        mtRandomSeedSet(77);
        actStateSettle(p);
        return mtRandomSeedGet();
    };
    const uint32_t jogsOn = jog(10);
    ASSERT_EQ(p->actSub, 1);
    const uint32_t brakes = jog(11);
    EXPECT_EQ(p->actSub, 2);
    mtRandomSeedSet(jogsOn);
    mtRandom(8);
    EXPECT_EQ(brakes, mtRandomSeedGet()) << "one draw more than jogging on: the wait's";
}

TEST_F(CoreStates, SettleEndsByPhaseAndKeeper)
{
    struct Case {
        uint8_t phase;
        int     id;
        bool    keeperService;
        uint8_t state;
        int     idleCalls;
    };
    const Case cases[] = {
        {MT_PHASE_IN_PLAY, 7, false, 0, 0},       {MT_PHASE_IN_PLAY, 1, true, 24, 1},
        {MT_PHASE_IN_PLAY, 1, false, 0, 0},       {MT_PHASE_PERIOD_END, 7, false, 46, 0},
        {MT_PHASE_GOAL, 7, false, 51, 0},
    };
    for (const Case &c : cases) {
        MtKeeperService gk{};
        gk.settleIdle = countingSettleIdle;
        mtKeeperServiceSet(c.keeperService ? &gk : nullptr);
        g_settleIdleCalls = 0;
        phase(c.phase);
        PlayerObject *p = actor(c.id);
        ballTestPlace(p->posX + 2000.0f, p->posZ);
        p->facing = p->heading = uint16_t(mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ));
        p->ballAngle = p->facing;
        p->actState = ACT_ST_SETTLE;
        p->actSub = 19;
        p->speed = 0;
        p->waitFrames = 0;
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        actStateSettle(p);
        EXPECT_EQ(p->actState, c.state) << int(c.phase) << " " << c.id;
        EXPECT_EQ(g_settleIdleCalls, c.idleCalls) << int(c.phase) << " " << c.id;
    }
}

// The jog back runs out into play once its motion time passes 25 (8 with
// nobody on the ball): the motion's own time, so 25.4 passes and 25 does not.
TEST_F(CoreStates, JogBackRunsOutOncePastItsTime)
{
    const struct {
        float time;
        bool owned, runsOut;
    } cases[] = {{25.0f, true, false}, {25.4f, true, true}, {8.0f, false, false}, {8.6f, false, true}};
    for (const auto &c : cases) {
        phase(MT_PHASE_IN_PLAY);
        PlayerObject *p = actor(7);
        ballTestPlace(p->posX + 2000.0f, p->posZ);
        matchState.ballOwnerId = c.owned ? 12 : 0;
        p->actState = ACT_ST_SETTLE;
        p->actSub = 4;
        MotionInstance *mi = p->motion.get();
        motStart(mi, MOT_ID_SETTLE_JOG_BACK, 0.0f);
        mi->time = c.time - mi->rate;
        mi->prevTime = mi->time - mi->rate;
        actStateSettle(p);
        EXPECT_FLOAT_EQ(mi->time, c.time);
        EXPECT_EQ(p->actState == ACT_ST_FREE_RUN, c.runsOut) << c.time << " state " << int(p->actState);
    }
}

TEST_F(CoreStates, AfterAGoalTheConcedingSideLeavesAtTheStop)
{
    phase(MT_PHASE_GOAL);
    matchState.kickerId = 18;   // scorer of side 1
    matchState.ownGoal = 0;
    for (int id : {7, 18}) {
        PlayerObject *p = actor(id);
        p->actState = ACT_ST_SETTLE;
        p->actSub = 18;
        p->speed = 3000;
        actStateSettle(p);
        EXPECT_EQ(p->actState, id == 7 ? 51 : 24) << id;
    }
}

TEST_F(CoreStates, AStoppedSettlerStillGoesForTheBallTheOtherSideHas)
{
    phase(MT_PHASE_IN_PLAY);
    PlayerObject *p = actor(7);
    matchState.ballOwnerId = 18;
    matchState.lastTouchers[0] = 18;
    matchState.keeperHoldsBall = 0;
    matchState.sideDefending[p->team & 1] = 1;
    ballTestPlace(p->posX + 3000.0f, p->posZ);
    p->actState = ACT_ST_SETTLE;
    p->actSub = 80;
    p->speed = 0;
    p->waitFrames = 0;
    motStart(p->motion.get(), MOT_ID_REST, 0.0f);
    actStateSettle(p);
    EXPECT_TRUE(p->actState == ACT_ST_PRESS || p->actState == ACT_ST_LOOSE_BALL) << int(p->actState);
}

// The jog back (from the entry at full speed and from the jog) and the
// pass-watching stance play their motion at its clip's rate changed by a
// signed draw: at most 8 per cent for the jog back, 40 for the watch.
// Over many frames the rates spread well to both sides of the clip's.
TEST_F(CoreStates, SettleMotionRatesChangeByTheirDrawsPerCent)
{
    struct Case {
        uint16_t sub;
        uint16_t motion;   // playing before the frame
        int32_t  n;
    };
    const Case cases[] = {{0, MOT_ID_REST, 8}, {4, MOT_ID_JOG, 8}, {7, MOT_ID_REST, 40}};
    for (const Case &c : cases) {
        phase(MT_PHASE_IN_PLAY);
        float lo = 1000.0f, hi = 0.0f;
        mtRandomSeedSet(1);
        for (int i = 0; i < 1000; i++) {
            PlayerObject *p = actor(7);
            ballTestPlace(-9000.0f, 6000.0f);
            p->posX = -4600.0f, p->posZ = 1900.0f;
            p->actState = ACT_ST_SETTLE;
            p->actSub = c.sub;
            p->facing = p->heading = 0x2000;
            p->speed = c.sub == 0 ? 8000 : 1000;   // moving, below the cruise speed
            p->runSpeed = 9000;
            p->tiredness = 0;
            p->waitFrames = c.sub == 7 ? 16 : 0;
            motStart(p->motion.get(), c.motion, 0.0f);
            actStateSettle(p);
            const MotionInstance *mi = p->motion.get();
            ASSERT_EQ(mi->motionId, c.sub == 7 ? c.motion : 605) << c.sub << " frame " << i;
            const float base = motGetClipRate(mi->motionId);
            ASSERT_GT(base, 0.0f);
            const float pct = 100.0f * mi->rate / base;
            lo = std::min(lo, pct);
            hi = std::max(hi, pct);
        }
        EXPECT_GE(lo, float(100 - c.n) - 0.01f) << "sub-state " << c.sub;
        EXPECT_LE(hi, float(100 + c.n) + 0.01f) << "sub-state " << c.sub;
        EXPECT_LT(lo, float(100 - c.n / 2)) << "sub-state " << c.sub;
        EXPECT_GT(hi, float(100 + c.n / 2)) << "sub-state " << c.sub;
    }
}

// ---------------------------------------------------------------------------
// Stumble, support run and kick-off.

TEST_F(CoreStates, StumblingCarrierPushesTheLowBallOn)
{
    for (uint32_t seed = 1; seed <= 20; seed++) {
        for (float y : {-28.0f, -60.0f}) {
            mtRandomSeedSet(seed);
            PlayerObject *p = actor(9);
            p->actState = ACT_ST_STUMBLE;
            p->actSub = 0;
            p->facing = p->heading = 0x1000;
            p->speed = 4000;
            p->tiredness = 0;
            motStart(p->motion.get(), MOT_ID_REST, 0.0f);
            ballTestPlace(p->posX + 40.0f, p->posZ);
            ballObject.posY = ballObject.predY[0] = y;
            matchState.ballOwnerId = 9;
            actStateStumble(p);
            if (y < -56.0f) {
                EXPECT_EQ(ballObject.speed, 0) << seed;
                continue;
            }
            EXPECT_GE(ballObject.speed, 4800 + 1024) << seed;
            EXPECT_LE(ballObject.speed, 4800 + 3071) << seed;
            EXPECT_EQ(ballObject.direction, 0x1000) << seed;
        }
    }
}

TEST_F(CoreStates, StumbleMotionByTheTurnBetweenFacingAndHeading)
{
    struct Case {
        int32_t  d;
        uint16_t motion, sub;
    };
    const Case cases[] = {{40, 272, 1}, {41, 274, 2}, {96, 274, 2}, {97, 273, 3}, {100, 273, 3}};
    for (const Case &c : cases) {
        PlayerObject *p = actor(9);
        p->actState = ACT_ST_STUMBLE;
        p->actSub = 0;
        p->facing = 0;
        p->heading = uint16_t(c.d * 256);
        p->speed = 0;
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        matchState.ballOwnerId = 0;
        actStateStumble(p);
        EXPECT_EQ(p->motion->motionId, c.motion) << c.d;
        EXPECT_EQ(p->actSub, c.sub) << c.d;
        EXPECT_GE(p->speed, 1024) << c.d;
    }
    // A tired player (4352 - 12 x 150 = 2552) shows each motion's own least
    // speed: 3072 sideways, none of its own forward or around.
    for (const Case &c : cases) {
        PlayerObject *p = actor(9);
        p->actState = ACT_ST_STUMBLE;
        p->actSub = 0;
        p->facing = 0;
        p->heading = uint16_t(c.d * 256);
        p->speed = 0;
        p->tiredness = 150;
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        matchState.ballOwnerId = 0;
        actStateStumble(p);
        EXPECT_EQ(p->speed, c.sub == 2 ? 3072 : 2552) << c.d;
        EXPECT_EQ(p->motionSpeed, p->speed) << c.d;
    }
}

// Motion 467's no-touch window is written on the motion time itself:
// above 10 and at most 27, so 10.6 and 27 are in it, 10 and 27.4 are not.
TEST_F(CoreStates, StumbleNoTouchWindowReadsTheMotionTime)
{
    const struct {
        float time;
        bool noTouch;
    } cases[] = {{10.0f, false}, {10.6f, true}, {27.0f, true}, {27.4f, false}};
    for (const auto &c : cases) {
        PlayerObject *p = actor(9);
        p->actState = ACT_ST_STUMBLE;
        p->actSub = 1;
        p->ballTouchState = 0;
        MotionInstance *mi = p->motion.get();
        motStart(mi, 467, 0.0f);
        mi->time = c.time - mi->rate;
        mi->prevTime = mi->time - mi->rate;
        matchState.ballOwnerId = 0;
        ballTestPlace(p->posX + 3000.0f, p->posZ);
        actStateStumble(p);
        ASSERT_FLOAT_EQ(mi->time, c.time);
        EXPECT_EQ(p->ballTouchState == 255, c.noTouch) << c.time;
    }
}

TEST_F(CoreStates, KickOffTapComesAfterOneAndAHalfSecondsAtFrame14)
{
    for (int drill : {0, 1}) {
        phase(MT_PHASE_KICKOFF);
        gameSettings.matchType = drill ? 5 : 0;
        gameSettings.trainingKind = 0;
        PlayerObject *t = actor(10);
        t->posX = 0.0f, t->posZ = -60.0f;
        t->aimDir = 0;
        t->actState = ACT_ST_KICKOFF;
        t->actSub = 16;
        matchState.secondActorId = 11;
        ballTestPlace(0.0f, 0.0f);
        int32_t limit = int32_t(3 * gameSettings.frameRate / 2);
        matchState.stoppageFrames = limit;
        t->inputPressed = 0;
        actStateKickoff(t);
        EXPECT_EQ(t->actSub, drill ? 17 : 16) << drill;
        matchState.stoppageFrames = limit + 1;
        t->inputPressed = 0;
        actStateKickoff(t);
        ASSERT_EQ(t->actSub, 17) << drill;
        for (int i = 0; i < 40 && ballObject.speed == 0; i++) {
            actStateKickoff(t);
            if (ballObject.speed != 0) {
                EXPECT_NEAR(t->motion->time, 14.0f, 1.0f) << drill;
            }
        }
        EXPECT_EQ(ballObject.speed, 5120) << drill;
        EXPECT_EQ(ballObject.direction, 14336) << drill;
        // When the tap's motion ends the taker waits 32 frames in sub-state
        // 18, then leaves for state 7.
        for (int i = 0; i < 200 && t->actSub == 17; i++)
            actStateKickoff(t);
        ASSERT_EQ(t->actSub, 18) << drill;
        EXPECT_EQ(t->waitFrames, 32) << drill;
        t->waitFrames = 0;
        actStateKickoff(t);
        EXPECT_EQ(t->actState, ACT_ST_RUN_TO_TARGET) << drill;
    }
    gameSettings.matchType = 0;
}

// After the tap the taker turns away while the motion time is past 14: the
// time itself, so 14.4 turns and 14 does not.
TEST_F(CoreStates, KickOffTakerTurnsAwayOncePastTime14)
{
    const struct {
        float time;
        bool turns;
    } cases[] = {{14.0f, false}, {14.4f, true}};
    for (const auto &c : cases) {
        phase(MT_PHASE_KICKOFF);
        PlayerObject *t = actor(10);
        t->actState = ACT_ST_KICKOFF;
        t->actSub = 17;
        t->facing = 0x1000;
        t->posX = 0.0f, t->posZ = -60.0f;
        ballTestPlace(0.0f, 0.0f);
        MotionInstance *mi = t->motion.get();
        motStart(mi, t->motion->motionId, 0.0f);
        mi->time = c.time - mi->rate;
        mi->prevTime = mi->time - mi->rate;
        actStateKickoff(t);
        ASSERT_FLOAT_EQ(mi->time, c.time);
        int32_t turn = mi->mirror ? 768 : -768;
        EXPECT_EQ(t->facing, c.turns ? uint16_t(0x1000 + turn) : uint16_t(0x1000)) << c.time;
    }
}

namespace {
int g_koReady, g_koPeerLists, g_koClears;
int32_t koActive() { return 1; }
int32_t koReady() { return g_koReady; }
void koPeerList() { g_koPeerLists++; }
void koClear() { g_koClears++; }
}  // namespace

// In a network game the taker waits for every peer: the host's peer list
// goes out again on every fifteenth frame on which this station stands on
// the peer's step, and once all are ready the pending request is dropped.
TEST_F(CoreStates, NetworkKickOffTakerWaitsForThePeers)
{
    MtNetService net{};
    net.isActive = koActive;
    net.peersReady = koReady;
    net.peerListSend = koPeerList;
    net.requestClear = koClear;
    mtNetServiceSet(&net);
    phase(MT_PHASE_KICKOFF);
    PlayerObject *t = actor(10);
    t->actState = ACT_ST_KICKOFF;
    t->actSub = 16;
    matchState.stoppageFrames = int32_t(2 * gameSettings.frameRate);
    struct Case { int ready; uint32_t frame; uint8_t flags; int lists, clears, sub; };
    for (const Case &c : {Case{0, 30, 8, 1, 0, 16}, Case{0, 31, 8, 0, 0, 16}, Case{0, 30, 2, 0, 0, 16},
                          Case{1, 30, 8, 0, 1, 17}}) {
        g_koReady = c.ready, g_koPeerLists = g_koClears = 0;
        gameSettings.matchFrame = c.frame;
        netMatch.sync.syncFlags = c.flags;
        t->actSub = 16;
        t->inputPressed = 0;
        actStateKickoff(t);
        EXPECT_EQ(g_koPeerLists, c.lists) << c.ready << " " << c.frame << " " << int(c.flags);
        EXPECT_EQ(g_koClears, c.clears) << c.ready;
        EXPECT_EQ(t->actSub, c.sub) << c.ready;
    }
    netMatch.sync.syncFlags = 0;
    mtNetServiceSet(nullptr);
}

TEST_F(CoreStates, CrowdedSupportRunnerRunsAsIfFarther)
{
    MtTeamAiService ai{};
    ai.supportSpot = fixedSupportSpot;
    mtTeamAiServiceSet(&ai);
    MtCpuAiService cpu{};
    cpu.countPlayersNear = crowdNear;
    mtCpuAiServiceSet(&cpu);
    for (int crowd : {0, 2}) {
        g_crowd = crowd;
        PlayerObject *p = actor(7);
        PlayerObject *t = actor(9);
        ballTestPlace(-9000.0f, -6000.0f);
        matchState.padFocusId[0][0] = 9;
        matchState.padFocusId[0][1] = 8;
        p->posX = -4600.0f, p->posZ = 1900.0f;
        g_spotX = p->posX + 300.0f;
        g_spotZ = p->posZ;
        p->actState = ACT_ST_SUPPORT_RUN;
        p->actSub = 2;
        p->speed = 0;
        p->act.yieldTo = t->id;
        p->act.yieldMode = 0;
        actStateSupportRun(p);
        ASSERT_EQ(p->actState, 69) << crowd;
        EXPECT_EQ(p->actSub, crowd >= 2 ? 1 : 2) << crowd;   // 300 + 256 = 556 is over 384
    }
    // The bounds: 256 units gets nothing added however crowded, 257 does;
    // beyond 384 the waiting runner sets off again.
    struct Bound {
        float dist;
        int32_t crowd;
        uint16_t sub;
    };
    for (const Bound &b : {Bound{256.0f, 2, 2}, Bound{257.0f, 2, 1}, Bound{384.0f, 0, 2}, Bound{385.0f, 0, 1}}) {
        g_crowd = b.crowd;
        PlayerObject *p = actor(7);
        p->posX = -4600.0f, p->posZ = 1900.0f;
        g_spotX = p->posX + b.dist;
        g_spotZ = p->posZ;
        p->actState = ACT_ST_SUPPORT_RUN;
        p->actSub = 2;
        p->speed = 0;
        p->act.yieldTo = 9;
        p->act.yieldMode = 0;
        actStateSupportRun(p);
        ASSERT_EQ(p->actState, 69) << b.dist;
        EXPECT_EQ(p->actSub, b.sub) << b.dist << " crowd " << b.crowd;
    }
}

// The waiting checks of a runner standing at his spot: while the team-mate
// is the side's first focus player with the ball loose (or still in the
// state the support began with), a close team-mate or a ball coming at him
// keeps him waiting; otherwise he leaves once his wait has run out.
TEST_F(CoreStates, SupportRunnerWaitsWhileTheTeamMateIsCloseOrTheBallComes)
{
    MtTeamAiService ai{};
    ai.supportSpot = fixedSupportSpot;
    mtTeamAiServiceSet(&ai);
    const uint8_t quarter = uint8_t(gameSettings.frameRate / 4);
    struct Case {
        const char *name;
        float tDist;
        uint16_t ballDir;
        uint16_t correction;
        uint8_t tState;
        uint8_t wait;
        uint8_t state, waitAfter;
    };
    const Case cases[] = {
        {"close", 600.0f, 0, 5, 0, 3, 69, quarter},
        {"at 1024: close but not closer", 1024.0f, 0, 5, 0, 3, 69, 4},
        {"ball coming", 3000.0f, 0x8000, 5, 0, 3, 69, 4},
        {"neither, wait over", 3000.0f, 0, 5, 0, 0, ACT_ST_RUN_TO_TARGET, 0},
        {"neither, still waiting", 3000.0f, 0, 5, 0, 6, 69, 6},
        {"team-mate moved on, wait at 16", 600.0f, 0, 0, 0, 16, ACT_ST_RUN_TO_TARGET, 16},
        {"team-mate moved on, wait at 17", 600.0f, 0, 0, 0, 17, 69, 17},
        {"team-mate still in his state", 600.0f, 0, 0, 5, 3, 69, quarter},
    };
    for (const Case &c : cases) {
        phase(MT_PHASE_IN_PLAY);
        PlayerObject *p = actor(7);
        PlayerObject *t = actor(9);
        ballTestPlace(-9000.0f, -6000.0f);
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = 0;
        matchState.contactCorrection = c.correction;
        matchState.padFocusId[0][0] = 9;
        matchState.padFocusId[0][1] = 8;
        p->posX = -4600.0f, p->posZ = 1900.0f;
        g_spotX = p->posX;
        g_spotZ = p->posZ;
        t->posX = p->posX + c.tDist, t->posZ = p->posZ;
        t->actState = c.tState;
        p->actState = ACT_ST_SUPPORT_RUN;
        p->actSub = 2;
        p->speed = 0;
        p->ballAngle = 0;
        p->ballDistSq = 4000u * 4000u;
        ballObject.direction = c.ballDir;
        p->waitFrames = c.wait;
        p->match.quickResume = 1;
        p->act.yieldTo = t->id;
        p->act.yieldMode = 0;
        p->act.yieldFromState = 5;
        actStateSupportRun(p);
        EXPECT_EQ(p->actState, c.state) << c.name;
        EXPECT_EQ(p->waitFrames, c.waitAfter) << c.name;
        if (c.state == ACT_ST_RUN_TO_TARGET) {
            EXPECT_EQ(p->match.quickResume, 0) << c.name;
        }
    }
}

// The run along with the team-mate needs all four angles (his facing and
// heading, the team-mate's facing and heading) within 32 x 256 pair by pair.
TEST_F(CoreStates, SupportRunnerRunsAlongOnlyWhenAllFourAnglesAgree)
{
    MtTeamAiService ai{};
    ai.supportSpot = fixedSupportSpot;
    mtTeamAiServiceSet(&ai);
    struct Case {
        int32_t tFacing, tHeading;
        uint8_t state;
        int32_t heading = 0;
    };
    const Case cases[] = {
        {30 * 256, 30 * 256, ACT_ST_SETTLE},
        {30 * 256, -30 * 256, ACT_ST_SUPPORT_RUN},   // each within 32 of his, 60 apart from each other
        {-15 * 256, 0, ACT_ST_SETTLE, 15 * 256},
        {-30 * 256, 0, ACT_ST_SUPPORT_RUN, 30 * 256},   // his heading 60 from the team-mate's facing
    };
    for (const Case &c : cases) {
        PlayerObject *p = actor(7);
        PlayerObject *t = actor(9);
        phase(MT_PHASE_IN_PLAY);
        ballTestPlace(-9000.0f, -6000.0f);
        matchState.ballOwnerId = 0;
        matchState.padFocusId[0][0] = 9;
        matchState.padFocusId[0][1] = 8;
        p->posX = -4600.0f, p->posZ = 1900.0f;
        g_spotX = p->posX + 4000.0f;
        g_spotZ = p->posZ;
        p->actState = ACT_ST_SUPPORT_RUN;
        p->actSub = 1;
        p->facing = 0;
        p->heading = uint16_t(c.heading);
        p->speed = 9000;
        p->tiredness = 0;
        p->act.yieldTo = t->id;
        p->act.yieldMode = 0;
        t->facing = uint16_t(c.tFacing);
        t->heading = uint16_t(c.tHeading);
        actStateSupportRun(p);
        EXPECT_EQ(p->actState, c.state) << c.tFacing << " " << c.tHeading << " " << c.heading;
    }
}

// ---------------------------------------------------------------------------
// The wall.

TEST_F(CoreStates, WallJumpHeightFromTheJumpAbility)
{
    struct Case {
        uint16_t kind;
        int32_t  lo;
    };
    for (const Case &c : {Case{4, 1056}, Case{3, 1056}, Case{2, 1056}, Case{1, 1056 - 127}, Case{0, 1056 - 127}}) {
        int32_t lo = 1 << 30, hi = 0;
        for (uint32_t seed = 1; seed <= 400; seed++) {
            mtRandomSeedSet(seed);
            int32_t v = mtWallJumpVelocity(99, c.kind);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_GE(lo, c.lo) << c.kind;
        EXPECT_LE(hi, 1119) << c.kind;
        if (c.kind >= 2) {
            EXPECT_LT(lo, 1070) << c.kind;
            EXPECT_GT(hi, 1100) << c.kind;
        }
    }
    // The crouching member takes off with it once the wall has broken.
    PlayerObject *t = taker(6000.0f, false, 1);
    t->actSub = 0;
    PlayerObject *p = actor(15);
    s_coreWords[5] = 100;   // scaled jump 100 (record word 4)
    p->actState = ACT_ST_WALL;
    p->actSub = 2;
    p->waitFrames = 0;
    mtSetPiece.secondPending = 0;
    ballObject.contactKind = 4;
    actStateWall(p);
    ASSERT_EQ(p->actSub, 3);
    EXPECT_GE(p->velY, 480.0f + 581.0f);
    EXPECT_LE(p->velY, 480.0f + 581.0f + 63.0f);
}

TEST_F(CoreStates, ChargersWaitLongerForEachMemberAlreadyCharging)
{
    PlayerObject *t = taker(6000.0f, false, 1);
    t->actSub = 0;
    t->match.setPieceKind = 1;
    struct Case {
        int others, lo, hi;
    };
    for (const Case &c : {Case{0, 0, 4}, Case{1, 10, 16}, Case{2, 20, 28}}) {
        for (int id : {13, 14})
            actor(id)->actState = ACT_ST_RUN_TO_TARGET;
        for (int k = 0; k < c.others; k++) {
            actor(13 + k)->actState = ACT_ST_WALL;
            actor(13 + k)->actSub = 48;
        }
        for (uint32_t seed = 1; seed <= 30; seed++) {
            mtRandomSeedSet(seed);
            PlayerObject *p = actor(16);
            p->actState = ACT_ST_WALL;
            p->actSub = 1;
            p->match.setPieceKind = 1;
            p->match.wallReaction = 3;
            mtSetPiece.partnerLookPending = 0;
            actStateWall(p);
            ASSERT_EQ(p->actSub, 48);
            EXPECT_GE(p->waitFrames, c.lo) << c.others;
            EXPECT_LE(p->waitFrames, c.hi) << c.others;
        }
    }
}

TEST_F(CoreStates, WallMembersHoldTheirSlots)
{
    taker(6000.0f, false, 1)->actSub = 0;
    PlayerObject *p = actor(15);
    p->posX = 8000.5f, p->posZ = 700.25f;
    p->actState = ACT_ST_WALL;
    p->actSub = 0;
    actStateWall(p);
    float sx = p->keeper.standX, sz = p->keeper.standZ;
    EXPECT_EQ(sx, std::trunc(sx));
    mtSetPiece.secondPending = 1;
    mtSetPiece.partnerLookPending = 1;
    for (int i = 0; i < 60; i++) {
        actStateWall(p);
        ASSERT_EQ(p->actSub, 1);
        ASSERT_EQ(p->posX, sx) << i;
        ASSERT_EQ(p->posZ, sz) << i;
    }
}

// In play, with the mirror style, a member whose line from the ball 4 frames
// ahead (path entry 3) runs more than 2560 off the line from there to the
// mirrored goal point Q breaks up (sub-state 5).  One row puts only entry 3
// off that line, the other only the entries around it.
TEST_F(CoreStates, WallMemberBreaksByTheMirrorTestOnTheBallFourFramesAhead)
{
    for (bool entry3Off : {true, false}) {
        PlayerObject *t = taker(6000.0f, false, 1);
        t->aimDir = 0;
        phase(MT_PHASE_IN_PLAY);
        PlayerObject *p = actor(15);
        p->posX = 8000.0f, p->posZ = 700.0f;
        p->actState = ACT_ST_WALL;
        p->actSub = 1;
        mtSetPiece.mirrorStyle = 1;
        ballObject.speed = 4096;
        ballObject.direction = 0x4000;   // u = +1 with the taker's aim 0; v = +1 (x >= 0): Q = (13465, 626)
        const float qx = 13465.0f, qz = 626.0f;
        // Beyond the member, on the line from Q through him: both lines agree.
        const float inX = p->posX + 0.25f * (p->posX - qx), inZ = p->posZ + 0.25f * (p->posZ - qz);
        // Square off that line: they differ by about a quarter turn.
        const float offX = p->posX + (qz - p->posZ), offZ = p->posZ - (qx - p->posX);
        for (int i = 0; i < BALL_PRED_FRAMES; i++) {
            bool off = (i == 3) == entry3Off;
            ballObject.predX[i] = off ? offX : inX;
            ballObject.predZ[i] = off ? offZ : inZ;
        }
        actStateWall(p);
        EXPECT_EQ(p->actSub == 5, entry3Off) << "entry 3 off the line: " << entry3Off << ", sub " << p->actSub;
    }
}

// A member spinning back goes for the loose ball once his motion time is past
// 40: the time itself, so 40.6 goes and 40 does not.
TEST_F(CoreStates, WallMemberSpinningBackGoesForTheBallPastTime40)
{
    const struct {
        float time;
        bool goes;
    } cases[] = {{40.0f, false}, {40.6f, true}};
    for (const auto &c : cases) {
        phase(MT_PHASE_IN_PLAY);
        PlayerObject *p = actor(15);
        p->actState = ACT_ST_WALL;
        p->actSub = 64;
        ballTestPlace(p->posX + 2000.0f, p->posZ);
        matchState.ballOwnerId = 0;
        MotionInstance *mi = p->motion.get();
        motStart(mi, MOT_ID_SETTLE_JOG_BACK, 0.0f);
        ASSERT_GT(motFrameCount(mi->motionId), 42u);
        float step = motGetClipRate(mi->motionId) * 1.2f;   // the spin's own rate
        mi->time = c.time - step;
        mi->prevTime = mi->time - step;
        actStateWall(p);
        if (!c.goes) {
            EXPECT_NEAR(mi->time, c.time, 1e-4f);   // the run for the ball starts its own motion
        }
        EXPECT_EQ(p->actState == ACT_ST_LOOSE_BALL, c.goes) << c.time << " state " << int(p->actState);
    }
}

// After the kick a member counts his steps down in the same frame whatever
// the ball does, so a wall whose kick was no shot (a pass played off it,
// here a deflection of kind 11) or a shot not yet past him still breaks up
// when the count runs out.
TEST_F(CoreStates, WallMemberAfterTheKickCountsDownWhateverTheBall)
{
    taker(6000.0f, false, 1)->actSub = 0;
    phase(MT_PHASE_IN_PLAY);
    for (uint16_t kind : {uint16_t(11), uint16_t(4)}) {
        PlayerObject *p = actor(15);
        p->posX = 2000.0f, p->posY = 0.0f, p->posZ = 0.0f;
        p->keeper.standX = p->posX;
        p->keeper.standZ = p->posZ;
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        ballTestPlace(-9000.0f, 6000.0f);   // far off and, for the shot, not yet past him
        ballObject.contactKind = kind;
        p->actState = ACT_ST_WALL;
        p->actSub = 5;
        p->act.stateCount = 4;
        int frames = 0;
        while (frames < 10 && p->actState == ACT_ST_WALL && p->actSub == 5) {
            actStateWall(p);
            frames++;
        }
        EXPECT_EQ(frames, 4) << "contact kind " << kind;
    }
}

// A shot frees a member after the kick once the ball is less than 256
// beyond his x toward the goal he defends: at 200 he starts his short count
// (sub-state 6, or the end at once), at 300 he stays in sub-state 5.
TEST_F(CoreStates, WallMemberIsFreedByAShotWithin256OfHisLine)
{
    taker(6000.0f, false, 1)->actSub = 0;
    phase(MT_PHASE_IN_PLAY);
    for (auto [ahead, freed] : {std::pair{200.0f, true}, std::pair{300.0f, false}}) {
        PlayerObject *p = actor(15);
        p->posX = 2000.0f, p->posY = 0.0f, p->posZ = 0.0f;
        p->keeper.standX = p->posX;
        p->keeper.standZ = p->posZ;
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        float s = float(csSideSign(p));
        ballTestPlace(p->posX + s * ahead, 3000.0f);   // wide of him: no body contact
        ballObject.contactKind = 4;
        p->actState = ACT_ST_WALL;
        p->actSub = 5;
        p->act.stateCount = 20;
        actStateWall(p);
        EXPECT_EQ(p->actState == ACT_ST_WALL && p->actSub == 5, !freed) << "ball " << ahead << " ahead";
        if (!freed) {
            EXPECT_EQ(p->act.stateCount, 19);
        }
    }
}

TEST_F(CoreStates, BallFromBehindKnocksDownOnlyInTheExposedSubStates)
{
    motPoseInit();
    taker(-6000.0f, false, 1)->actSub = 0;
    phase(MT_PHASE_IN_PLAY);
    struct Case {
        uint16_t sub;
        bool     down;
    };
    const Case cases[] = {{1, false}, {2, false}, {3, false}, {6, false}, {8, false},
                          {4, true},  {5, true},  {7, true},  {48, true}};
    for (bool behind : {true, false}) {
        for (const Case &c : cases) {
            PlayerObject *p = actor(15);
            p->posX = 2000.0f, p->posY = 0.0f, p->posZ = 0.0f;
            p->keeper.standX = p->posX;
            p->keeper.standZ = p->posZ;
            p->facing = p->heading = behind ? 0x8000 : 0;   // the ball lies at +x
            p->speed = 0;
            p->waitFrames = 20;
            p->act.stateCount = 5;
            motStart(p->motion.get(), MOT_ID_REST, 0.0f);
            motUpdatePose(p);
            ASSERT_EQ(mtPlayerBonePosition(p, 8), 1);
            float q[3] = {matchState.contactPointX + 20.0f, matchState.contactPointY, matchState.contactPointZ};
            ballTestPlace(q[0], q[2]);
            ballObject.posY = ballObject.prevPosY = ballObject.predY[0] = q[1];
            ballObject.predX[0] = q[0];
            ballObject.predZ[0] = q[2];
            ballObject.speed = 6000;
            ballObject.direction = 0x8000;
            ballObject.state = BALL_FLIGHT;
            ballObject.touchLock = ballObject.contactSkip = 0;
            matchState.lastTouchers[0] = 6;   // the taker played it
            p->actState = ACT_ST_WALL;
            p->actSub = c.sub;
            actStateWall(p);
            bool down = p->actState == ACT_ST_KNOCKED;
            EXPECT_EQ(down, c.down && behind) << c.sub << " " << behind;
            if (down) {
                uint16_t m = p->motion->motionId;
                EXPECT_TRUE((m == MOT_ID_KNOCKED_BACK && p->actSub == 129) ||
                            (m == MOT_ID_KNOCKED_FRONT && p->actSub == 128))
                    << m;
            }
        }
    }
}

// A member in the air plays his jump at the clip's rate changed by a signed
// draw of at most 8 per cent each frame.
TEST_F(CoreStates, WallJumpRateChangesByItsDrawPerCent)
{
    taker(6000.0f, false, 1)->actSub = 0;
    PlayerObject *p = actor(15);
    float lo = 1000.0f, hi = 0.0f;
    mtRandomSeedSet(1);
    for (int i = 0; i < 600; i++) {
        p->posX = 2000.0f, p->posY = 0.0f, p->posZ = 0.0f;
        p->keeper.standX = p->posX;
        p->keeper.standZ = p->posZ;
        p->facing = p->heading = p->ballAngle = 0x4000;
        p->speed = 0;
        p->actState = ACT_ST_WALL;
        p->actSub = 3;
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        actStateWall(p);
        ASSERT_EQ(p->actState, ACT_ST_WALL);
        ASSERT_EQ(p->actSub, 3);
        const float pct = 100.0f * p->motion->rate / motGetClipRate(MOT_ID_REST);
        lo = std::min(lo, pct);
        hi = std::max(hi, pct);
    }
    EXPECT_GE(lo, 92.0f - 0.01f);
    EXPECT_LE(hi, 108.0f + 0.01f);
    EXPECT_LT(lo, 96.0f);
    EXPECT_GT(hi, 104.0f);
}

TEST_F(CoreStates, TheClipsTheStatesWaitOnHaveTheirFrames)
{
    struct Clip {
        uint16_t id;
        uint32_t frame;
    };
    // Motions and the frames at which the states act on them.
    const Clip clips[] = {{270, 6}, {271, 18}, {272, 1}, {273, 1}, {274, 1}, {282, 36}, {20, 4},
                          {605, 1}, {540, 1},  {600, 1}, {41, 1},  {106, 16}, {19, 1}, {249, 16},
                          {269, 1}, {966, 1},  {967, 1}, {13, 1},  {9, 1},   {808, 1}};
    for (const Clip &c : clips)
        EXPECT_GT(motFrameCount(c.id), c.frame) << c.id;
}
