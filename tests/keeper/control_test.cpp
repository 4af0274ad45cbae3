// The keeper's control step, decision and call-off: which of his fields each
// rule reads, and on which side of its edges it acts.
#include "tests/keeper/keeper_fixture.h"

#include "prg/keeper/gk_local.h"
#include "prg/match/core/act_states.h"
#include "prg/match/core/geometry.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/motion/motion.h"

namespace {

using KeeperControl = KeeperMatch;

// Everybody but the two keepers far up the pitch, standing.
void clearPitch()
{
    for (int id = 2; id < MOT_ACTOR_COUNT; id++) {
        if (id == 12)
            continue;
        motPlayers[id].posX = 4000.0f;
        motPlayers[id].posZ = id < 12 ? 8000.0f : -8000.0f;
        motPlayers[id].actState = ACT_ST_STAND;
    }
}

// The call-off's scene: the keeper at (-12000, 0) in his stance's work 300,
// the ball from x = ballX along the line z = 0 at 256 after player 14's touch,
// team-mate m free-running in a clip of no kind, the other mate far at
// (4000, 6000), and m, the other and opponent y the controllers' focus.
void callOffScene(PlayerObject *k, PlayerObject *m, PlayerObject *second, PlayerObject *y, float ballX)
{
    k->posX = -12000.0f;
    k->posZ = 0.0f;
    ballPathAt(ballX, 0.0f, 0.0f, 256);
    ballObject.direction = 0;
    ballPathTouch(40, 5, 0, 14);
    k->keeper.stateWork = 300;
    m->actState = ACT_ST_FREE_RUN;
    m->motion->record.kindFlags = 0;
    second->posX = 4000.0f;
    second->posZ = 6000.0f;
    matchState.padFocusId[0][0] = m->id;
    matchState.padFocusId[0][1] = second->id;
    matchState.padFocusId[1][0] = y->id;
}

}  // namespace

// A keeper with the ball at his feet asks the shared ball-play choice along
// his body facing, not along the way he was moving: facing the ball about to
// cross his own line, he blocks it on the line even though his last run took
// him upfield.
TEST_F(KeeperControl, BallAtHisFeetIsPlayedAlongHisFacing)
{
    struct Row {
        float gap;   // from him to the ball's point 17 frames on
        uint16_t facing, heading;
        bool blocks;
    } rows[] = {
        {900.0f, 0x8000, 0x8000, true},    // facing and moving at it
        {900.0f, 0x8000, 0x0000, true},    // facing it, his run upfield
        {1000.0f, 0xa800, 0x8000, false},  // 40 off it: his reach falls short, however he moves
    };
    for (const Row &r : rows) {
        SetUp();
        clearPitch();
        matchSetup.cpuLevel = 2;
        PlayerObject *k = keeper();
        k->cpuCapable = 1;
        k->aimDir = 0;
        k->act.lookAngle = 1;
        k->facing = r.facing;
        k->heading = r.heading;
        k->actState = ACT_ST_STAND;
        k->actSub = 0;
        BallPath p;
        p.x = -12500.0f;
        p.vx = -60.0f;
        ballPathSet(p);
        ballPathTouch(40, 0, 0, 255);   // nobody touched it last: his hands may not take it
        matchState.ballOwnerId = k->id;
        k->posX = gk::px(gk::F(17)) + r.gap;
        k->posZ = 0.0f;
        gkControlStep(k);
        EXPECT_EQ(k->actState == ACT_ST_SLIDE, r.blocks) << "facing " << r.facing << " heading " << r.heading;
    }
}

// With the ball at his feet about to cross his own line in the goal mouth
// (entry 10 within 939 of the centre), the keeper kicks it first time, or
// plans to when already dribbling it; the width is the point's own z, not
// its whole units.
TEST_F(KeeperControl, BallAtHisFeetInTheGoalMouthIsKickedFirstTime)
{
    struct Row {
        uint8_t state;
        float z;
        bool kicks;
    } rows[] = {
        {ACT_ST_STAND, 939.0f, true},    {ACT_ST_STAND, 939.5f, false},  {ACT_ST_STAND, -939.5f, false},
        {ACT_ST_DRIBBLE, 939.0f, true},  {ACT_ST_DRIBBLE, -939.0f, true}, {ACT_ST_DRIBBLE, 939.5f, false},
    };
    for (const Row &r : rows) {
        SetUp();
        clearPitch();
        matchSetup.cpuLevel = 1;   // the computer's ball-play choice stays out of it
        PlayerObject *k = keeper();
        k->cpuCapable = 1;
        k->actState = r.state;
        k->actSub = 0;
        k->actPending = ACT_NO_STATE;
        BallPath p;
        p.x = -13000.0f;
        p.z = r.z;
        p.vx = -50.0f;
        ballPathSet(p);
        ballPathTouch(40, 0, 0, 255);
        matchState.ballOwnerId = k->id;
        k->posX = -12990.0f;
        k->posZ = r.z;
        gkControlStep(k);
        uint8_t got = r.state == ACT_ST_STAND ? k->actState : k->actPending;
        EXPECT_EQ(got == ACT_ST_FIRST_TIME, r.kicks) << "state " << int(r.state) << " z " << r.z;
    }
}

// A keeper playing the ball on with his feet (state 65) goes back to his
// ready stance once another player carries the ball away from his goal:
// travelling strictly within 64 of his attack direction.
TEST_F(KeeperControl, FeetPlayEndsWhenTheBallIsCarriedStrictlyWithin64OfHisAttack)
{
    for (int32_t off : {63, 64}) {
        SetUp();
        clearPitch();
        PlayerObject *k = keeper();
        k->aimDir = 0;
        k->actState = ACT_ST_KEEPER_FIRST_TIME;
        k->actSub = 0;
        ballPathAt(0.0f, 0.0f, 0.0f, 2000);
        ballObject.direction = static_cast<uint16_t>(off * 256);
        ballPathTouch(40, 5, 0, 14);
        matchState.ballOwnerId = 14;
        gkControlStep(k);
        EXPECT_EQ(k->actState == ACT_ST_GK_READY, off < 64) << "ball " << off << " off his attack";
    }
}

// The call-off's angle and distance edges, each "within" strict: without
// force a team-mate is left alone while the keeper faces within 96 of the
// ball's travel; the attacker is stopped only strictly within 768 of him,
// and not while the keeper faces within 64 of the ball's travel.
TEST_F(KeeperControl, CallOffEdgesAreStrict)
{
    struct Row {
        const char *what;
        int32_t face;   // the keeper's faceAngle off the ball's travel, 1/256 turns
        float mateGap, attackerGap;
        bool mateOff, attackerOff;
    } rows[] = {
        {"mate, face 95 off", 95, 600.0f, 5000.0f, false, false},
        {"mate, face 96 off", 96, 600.0f, 5000.0f, true, false},
        {"attacker, face 63 off", 63, 5000.0f, 600.0f, false, false},
        {"attacker, face 64 off", 64, 5000.0f, 600.0f, false, true},
        {"attacker 767 away", 100, 5000.0f, 767.0f, false, true},
        {"attacker 768 away", 100, 5000.0f, 768.0f, false, false},
    };
    for (const Row &r : rows) {
        SetUp();
        clearPitch();
        PlayerObject *k = keeper(), *m = player(5), *second = player(6), *y = player(14);
        callOffScene(k, m, second, y, -11700.0f);
        k->facing = 0;
        k->keeper.faceAngle = static_cast<uint16_t>(r.face * 256);
        m->posX = k->posX;
        m->posZ = r.mateGap;
        y->posX = k->posX;
        y->posZ = -r.attackerGap;
        y->facing = 0x8000;
        y->actState = ACT_ST_FREE_RUN;
        y->motion->motionId = 0;
        gkCallOff(k, m, 0);
        EXPECT_EQ(m->actState == ACT_ST_SETTLE, r.mateOff) << r.what;
        EXPECT_EQ(y->actState == ACT_ST_SETTLE, r.attackerOff) << r.what;
    }
}

// Without force a team-mate at least as near to the ball as the keeper is
// left alone; the call-off measures that, as all its distances, between
// whole-unit positions.
TEST_F(KeeperControl, CallOffComparesNearnessToTheBallInWholeUnits)
{
    struct Row {
        float ballX, mateZ;
        bool mateOff;
    } rows[] = {
        {-11700.6f, 299.6f, false},   // 299 and 300 in whole units: he is the nearer
        {-11700.6f, 301.6f, true},    // 301 against 300
    };
    for (const Row &r : rows) {
        SetUp();
        clearPitch();
        PlayerObject *k = keeper(), *m = player(5), *second = player(6), *y = player(14);
        callOffScene(k, m, second, y, r.ballX);
        k->keeper.faceAngle = 0x6400;
        m->posX = r.ballX;
        m->posZ = r.mateZ;
        y->posX = 4000.0f;
        gkCallOff(k, m, 0);
        EXPECT_EQ(m->actState == ACT_ST_SETTLE, r.mateOff) << "team-mate at z " << r.mateZ;
    }
}

// With an opponent on the ball, the dive-or-jump try follows the other tries
// only after a team-mate's touch, or when the ball is about to cross the
// line (entry 16 below -13465): a ball struck by the opponent that reaches
// the line exactly at entry 16 leaves him in his stance.
TEST_F(KeeperControl, OpponentsBallIsDivedForOnlyAfterAMatesTouchOrAtTheLine)
{
    struct Row {
        uint8_t lastToucher;
        float past;   // entry 16 beyond the goal line
        bool dives;
    } rows[] = {{5, 0.0f, true}, {20, 0.0f, false}, {20, 1.0f, true}};
    for (const Row &r : rows) {
        SetUp();
        clearPitch();
        PlayerObject *k = keeper();
        k->posX = -13100.0f;
        k->targetX = -13000.0f;
        k->targetZ = 0.0f;
        k->kickFollowFrames = 0;
        k->actState = ACT_ST_GK_READY;
        BallPath p;
        p.vx = -40.0f;
        p.x = -13465.0f - r.past + 40.0f * 17.0f;
        p.y = -200.0f;
        p.z = 300.0f;
        ballPathSet(p);
        ballPathTouch(40, 5, 0, r.lastToucher);
        matchState.ballOwnerId = 20;
        refresh(k);
        gkDecide(k);
        EXPECT_EQ(k->actState != ACT_ST_GK_READY, r.dives) << "last touch " << int(r.lastToucher) << " past " << r.past;
    }
}

// The direction the keeper turns to face: his own facing for a ball high
// above him within 192, else the ball while somebody owns it or it was
// touched 8 or more frames ago, else as it was.
TEST_F(KeeperControl, FaceAngleByTheBallsDistanceHeightAndTouch)
{
    enum { FACING, BALL, KEPT };
    struct Row {
        float gap, y;
        int16_t touch;
        int want;
    } rows[] = {
        {191.0f, -385.0f, 40, FACING}, {192.0f, -385.0f, 40, BALL}, {191.0f, -384.0f, 40, BALL},
        {300.0f, 0.0f, 8, BALL},       {300.0f, 0.0f, 7, KEPT},
    };
    for (const Row &r : rows) {
        SetUp();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL);   // the refresh only
        PlayerObject *k = keeper();
        k->facing = 0x4000;
        k->ballAngle = 0x1200;
        k->keeper.faceAngle = 0x2300;
        ballPathAt(k->posX + r.gap - 0.5f, r.y, 0.0f, 0);   // entry 0 lies r.gap on
        for (int i = 0; i < BALL_PRED_FRAMES; i++)
            ballObject.predX[i] = k->posX + r.gap;
        ballPathTouch(r.touch, 5, 0, 20);
        gkControlStep(k);
        uint16_t want = r.want == FACING ? 0x4000 : r.want == BALL ? 0x1200 : 0x2300;
        EXPECT_EQ(k->keeper.stateWork, static_cast<int32_t>(r.gap));
        EXPECT_EQ(k->keeper.faceAngle, want) << "gap " << r.gap << " y " << r.y << " touch " << r.touch;
    }
}

// Breaking off a motion: once its time has passed the second frame, a
// decision that puts him into a new state (here the rush on the button with
// the ball far off) runs that state at once and is reported; at the frame
// itself, or in the goal phase, nothing breaks off.
TEST_F(KeeperControl, InterruptRunsTheDecidedStateAtOnce)
{
    const struct {
        float time;
        int phase;
        int32_t want;
    } rows[] = {{8.5f, MT_PHASE_IN_PLAY, 1}, {8.0f, MT_PHASE_IN_PLAY, 0}, {8.5f, MT_PHASE_GOAL, 0}};
    for (const auto &r : rows) {
        SetUp();
        mtPhaseSet(MT_LEVEL_PHASE, r.phase);
        PlayerObject *k = keeper();
        ballPathAt(0.0f, 0.0f, 0.0f, 0);
        refresh(k);
        k->inputHeld = 2048;
        motStart(k->motion.get(), MOT_ID_KEEPER_STAND, 0.0f);
        k->motion->time = r.time;
        EXPECT_EQ(gkTryInterrupt(k, 8, 8), r.want) << "time " << r.time << " phase " << r.phase;
        EXPECT_EQ(k->actState != ACT_ST_GK_READY, r.want == 1) << int(k->actState);
    }
}
