// The shot strike and the cross in process: letting go of the shot button
// starts a fitting shot motion in that frame; straight shots from 1500 units
// go in more often than from 3000 and always leave within the kick-speed
// bounds; the swerve of a hard kick; the driven cross's far-post target;
// the cross target's depth limit and its candidates only in open play and
// free kicks; a corner stays a lofted cross; after a cross the receiver and
// a defender go for the ball, and the defender the team AI keeps at the post
// for a corner stays to guard it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "prg/match/act/act_body.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"
#include "prg/match/state_kick/st_shot.h"
#include "prg/match/services/svc_actors.h"
#include "prg/ai/team/nearest.h"
#include "prg/motion/actor.h"
#include "tests/match/actor_fixture.h"
#include "prg/motion/motion_record.h"

namespace {

// The goal mouth: beyond |x| 13465, |z| below 939 and under the bar (y above
// -624).
int32_t ballInGoalMouth(float x, float y, float z)
{
    return std::abs(x) > 13465.0f && std::abs(z) < 939.0f && y > -624.0f ? 1 : 0;
}

class ShotCross : public ActorTest {
protected:
    // Player 2 standing dist units in front of the goal he attacks, the
    // ball at his foot, a shot motion at its contact frame.
    PlayerObject *shooter(float dist, uint32_t seed)
    {
        mtRandomSeedSet(seed);
        PlayerObject *p = actor(2);
        p->posX = 13465.0f - dist;
        p->posZ = 0.0f;
        p->facing = p->heading = 0;
        p->speed = 0;
        p->actState = ACT_ST_SHOOT;
        p->actSub = 17;
        p->act.power = 8;
        p->act.shotStyle = 0;
        p->act.shotStartSpeed = 0;
        p->act.shotTargetZ = 0;
        p->act.shotTurn = 0;
        motStart(p->motion.get(), MOT_ID_DEFAULT_SHOT, 16.0f);
        ballTestPlace(p->posX + 60.0f, 0.0f);
        matchState.contactPointX = ballObject.posX;
        matchState.contactPointY = ballObject.posY;
        matchState.contactPointZ = ballObject.posZ;
        matchState.touchCount = 40;
        return p;
    }
    // Follows the kicked ball to the goal line: 1 inside the mouth.
    static bool inTheMouth()
    {
        ballFieldsLoad(ballObject.scratch);
        for (int f = 0; f < 400; f++) {
            ballPredictFrames(1);
            const BallFields &s = ballObject.scratch;
            if (std::abs(s.posX) > 13465.0f)
                return ballInGoalMouth(s.posX, s.posY, s.posZ) != 0;
        }
        return false;
    }
    // Player 8 on the wing at (x, z) facing the goal, the ball at his foot.
    PlayerObject *crosser(float x, float z)
    {
        PlayerObject *p = actor(8);
        p->posX = x;
        p->posZ = z;
        p->facing = p->heading = 0;
        p->speed = 0;
        p->actState = ACT_ST_CROSS;
        p->act.kickKind = 0;
        p->act.passReceiver = 0;
        motStart(p->motion.get(), 9, 16.0f);
        ballTestPlace(x + 60.0f, z);
        return p;
    }
};

// The run-up with the ball his: while the shot button is held and the gauge
// is below 8 he charges and waits; letting go asks for the shot motion in
// that frame, and at 60 Hz as at 50 it starts there when a motion meets the
// ball (here a still ball 100 ahead of a standing shooter).  Whether one
// meets it is the motion choice's: on the dribble at 60 Hz none does until
// he has closed on the ball (the runner's main road).
TEST_F(ShotCross, LettingGoOfTheShotButtonStartsTheShotInThatFrame)
{
    ASSERT_EQ(gameSettings.frameRate, 60);
    actorTestBodiesOf183();   // the ball 100 ahead is a 183 cm body's reach
    for (bool held : {true, false}) {
        PlayerObject *p = shooter(1500.0f, 1);
        p->cpuCapable = 0;
        p->actSub = 2;
        p->act.power = 3;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        ballTestPlace(p->posX + 100.0f, 0.0f);
        matchState.ballOwnerId = p->id;
        matchState.lastTouchers[0] = p->id;
        p->inputHeld = held ? static_cast<uint32_t>(ACT_IN_SHOOT) : 0u;
        actStateShoot(p);
        EXPECT_EQ(p->actState, 4) << held;
        if (held) {
            EXPECT_EQ(p->actSub, 2) << "he charges";
            EXPECT_EQ(p->act.power, 4);
        } else {
            EXPECT_GE(p->actSub, 16) << "the shot motion starts";
            EXPECT_LE(p->actSub, 39);
        }
    }
}

// A run-up that has waited more than a second (the frame rate in frames)
// for a loose ball gives up the shot once the ball lies 512 or more from
// him: he runs free (state 1).  Within 512, or a frame earlier, he keeps
// waiting.
TEST_F(ShotCross, ARunUpWaitingOverASecondFarFromTheBallRunsFree)
{
    const int32_t second = gameSettings.frameRate;
    const struct {
        int32_t waited;   // run-up frames before this one
        float   ahead;    // the ball's distance ahead of him
        uint8_t state;
    } rows[] = {
        {second, 512.0f, ACT_ST_FREE_RUN}, {second, 511.0f, ACT_ST_SHOOT}, {second - 1, 600.0f, ACT_ST_SHOOT},
    };
    for (const auto &r : rows) {
        PlayerObject *p = shooter(1500.0f, 1);
        p->cpuCapable = 0;
        p->actSub = 2;
        p->act.power = 3;
        p->act.kickFlags = static_cast<uint8_t>(r.waited);
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        ballTestPlace(p->posX + r.ahead, 0.0f);
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = p->id;
        matchState.padFocusId[0][1] = p->id;   // his side's second man: he stays on the ball
        p->inputHeld = ACT_IN_SHOOT;
        p->inputPressed = 0;
        actStateShoot(p);
        EXPECT_EQ(p->actState, r.state) << r.waited << " " << r.ahead;
    }
}

// Turned away from the goal he attacks (96/256 of a turn or more) with the
// loose ball running along his facing, within 32/256 of it, the run-up's
// wait counts three frames at a time instead of one.
TEST_F(ShotCross, ARunUpTurnedFromGoalCountsItsWaitTriplyWhileTheBallRunsHisWay)
{
    const struct {
        int32_t off;      // the ball's run off his facing, in 1/256 of a turn
        uint8_t counted;
    } rows[] = {{0, 3}, {32, 3}, {33, 1}, {-32, 3}};
    for (const auto &r : rows) {
        PlayerObject *p = shooter(1500.0f, 1);
        p->cpuCapable = 0;
        p->actSub = 2;
        p->act.power = 3;
        p->act.kickFlags = 0;
        p->facing = p->heading = 0x8000;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        ballTestPlace(p->posX - 400.0f, 0.0f);
        ballObject.direction = static_cast<uint16_t>(0x8000 + r.off * 256);
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = p->id;
        matchState.padFocusId[0][1] = p->id;
        p->inputHeld = ACT_IN_SHOOT;
        p->inputPressed = 0;
        actStateShoot(p);
        ASSERT_EQ(p->actState, ACT_ST_SHOOT) << r.off;
        ASSERT_EQ(p->actSub, 2) << r.off;
        EXPECT_EQ(p->act.kickFlags, r.counted) << r.off;
    }
}

TEST_F(ShotCross, StraightShotsFromCloserInGoMoreOftenWithinTheSpeedBounds)
{
    int onTarget[2] = {0, 0};
    const float dists[2] = {1500.0f, 3000.0f};
    for (int k = 0; k < 2; k++) {
        for (uint32_t seed = 1; seed <= 200; seed++) {
            PlayerObject *p = shooter(dists[k], seed);
            uint16_t dir = actShotDirection(p, 0x400, p->act.shotPace = 288);
            actShotStrike(p, 288, dir, 8);
            ASSERT_GE(ballObject.speed, 8192) << "seed " << seed;
            ASSERT_LE(ballObject.speed, 0xb000) << "seed " << seed;
            EXPECT_EQ(p->ballTouchState, 3);
            onTarget[k] += inTheMouth() ? 1 : 0;
        }
    }
    EXPECT_GT(onTarget[0], onTarget[1]);
    EXPECT_GT(onTarget[0], 100) << "a straight shot from 1500 goes in more often than not";
}

// A ball more than 8 below the foot's contact point (but above T(64))
// turns the lift into t = (rnd(28) + 30) x (contact y + 8 - ball y) / 100 + 4,
// whole part: 40 below the contact point, -14 to -5, the ball kicked down;
// at the contact point's height the lift stays the shot's own (at least 10).
TEST_F(ShotCross, ABallBelowTheFootTurnsTheShotsLiftIntoItsDepth)
{
    for (float below : {40.0f, 0.0f}) {
        int lo = 1000, hi = -1000;
        for (uint32_t seed = 1; seed <= 200; seed++) {
            PlayerObject *p = shooter(1500.0f, seed);
            matchState.contactPointY = -120.0f;
            ballObject.posY = ballObject.predY[0] = -120.0f + below;
            ballObject.vertSpeed = 0.0f;
            actShotStrike(p, 256, 0, 8);
            int lift = static_cast<int>(ballObject.vertSpeed) / -188;
            lo = std::min(lo, lift);
            hi = std::max(hi, lift);
        }
        if (below > 0.0f) {
            EXPECT_EQ(lo, -14);
            EXPECT_EQ(hi, -5);
        } else {
            EXPECT_GE(lo, 10);
        }
    }
}

// A shooter bumped between his motion choice and the contact keeps the pace
// his motion choice stored: the body-contact record writes a position into
// the shared state words, and a pace read from there overflowed the spread.
TEST_F(ShotCross, ABumpBeforeTheContactKeepsTheShotPace)
{
    for (int by : {255, 13}) {
        PlayerObject *p = shooter(1500.0f, 7);
        p->act.shotPace = 288;
        actRecordContact(p, by, 619, 50.0f, 0.0f);
        EXPECT_EQ(p->act.shotPace, 288) << "bumped by " << by;
    }
}

// The team AI's chaser search as the match's service (the dodges ask it).
void useTheChaserSearch()
{
    static MtTeamAiService ai = {};
    ai.findChasers = [](int32_t side, float x, float z, int32_t dir, int32_t tol, uint32_t lim) {
        aiFindChasers(side, x, z, dir, tol, lim);
    };
    mtTeamAiServiceSet(&ai);
}

// A shot from beyond 4608 units, straight at the goal, now and then steps
// 1024 aside of the opponent that the team AI's chaser search finds on its
// line; one that only the wider lane search of a pass would count (600
// units out, 30/256 off the line) is no reason to step aside.
TEST_F(ShotCross, AShotStepsAsideOnlyOfTheOpponentPlacedOnItsLine)
{
    static MtFlowService flow{};
    flow.abilityWord = [](const PlayerObject *, int32_t w) {
        return w == 4 ? 127u << 14 : w == 11 ? ACT_TEST_WORD11_183CM : 0u;   // finishing at its best
    };
    mtFlowServiceSet(&flow);
    useTheChaserSearch();
    struct Case {
        float dist, off;   // from the shooter, and 256ths of a turn off the line
        bool stepsAside;
    } cases[] = {{200.0f, 20.0f, true}, {600.0f, 30.0f, false}};
    for (const Case &c : cases) {
        int stepped = 0;
        for (uint32_t seed = 1; seed <= 60; seed++) {
            uint16_t dir[2];
            for (int near = 0; near < 2; near++) {
                PlayerObject *p = shooter(5000.0f, seed);
                for (int id = 12; id <= 22; id++)
                    standAt(actor(id), -10000.0f, 8000.0f, 0);
                float a = c.off * 6.2831853f / 256.0f;
                if (near)
                    standAt(actor(20), p->posX + c.dist * std::cos(a), c.dist * std::sin(a), 0x8000);
                actShotStrike(p, 256, 0, 8);
                dir[near] = ballObject.direction;
            }
            stepped += dir[0] != dir[1] ? 1 : 0;
        }
        EXPECT_EQ(stepped > 0, c.stepsAside) << c.dist << " units out: " << stepped << " of 60 stepped aside";
    }
    mtTeamAiServiceSet(nullptr);
}

// A cross from a crosser not running hard now and then steps its aim 2048 or
// more away from the opponent the team AI's chaser search finds on its line, on
// whichever side of it he stands; one that only the wider lane search of a
// pass would count (600 units out, 30/256 off the line) is no reason to aim
// off.  The best crosser keeps the aim's own spread (here below 512) well
// under the step.
TEST_F(ShotCross, ACrossAimsOffOnlyTheOpponentPlacedOnItsLine)
{
    static MtFlowService bestCrosser{};
    bestCrosser.abilityWord = [](const PlayerObject *, int32_t w) { return w == 3 ? 127u << 21 : 0u; };
    mtFlowServiceSet(&bestCrosser);
    useTheChaserSearch();
    struct Case {
        float dist, off;   // from the crosser, and 256ths of a turn off the line
        bool aimsOff;
    } cases[] = {{200.0f, 20.0f, true}, {200.0f, -20.0f, true}, {600.0f, 30.0f, false}};
    for (const Case &c : cases) {
        int aimedOff = 0;
        for (uint32_t seed = 1; seed <= 60; seed++) {
            int32_t dir[2], toHim = 0;
            for (int near = 0; near < 2; near++) {
                mtRandomSeedSet(seed);
                PlayerObject *p = crosser(6000.0f, -6000.0f);
                p->act.shotStartSpeed = 0;   // no run-up
                for (int id = 12; id <= 22; id++)
                    standAt(actor(id), -10000.0f, 8000.0f, 0);
                float a = c.off * 6.2831853f / 256.0f;
                if (near) {
                    standAt(actor(20), p->posX + c.dist * std::cos(a), p->posZ + c.dist * std::sin(a), 0x8000);
                    toHim = mtAngleTo(p->posX, p->posZ, actor(20)->posX, actor(20)->posZ);
                }
                dir[near] = actCrossDirection(p, 0);
            }
            if (dir[0] == dir[1])
                continue;
            aimedOff++;
            EXPECT_GE(mtAngleDiff(dir[1], dir[0]), 1024) << c.off << " seed " << seed;
            EXPECT_GT(mtAngleDiff(dir[1], toHim), mtAngleDiff(dir[0], toHim)) << c.off << " seed " << seed;
        }
        EXPECT_EQ(aimedOff > 0, c.aimsOff) << c.dist << " units out: " << aimedOff << " of 60 aimed off";
    }
    mtTeamAiServiceSet(nullptr);
    mtFlowServiceSet(nullptr);
}

// A ball beyond the curl compensation's area (|x| 13529, |z| 8793) keeps
// the aim, and the working ball is left where the ball is, not where an
// earlier prediction left it.
TEST_F(ShotCross, TheCurlCompensationOfABallBeyondItsAreaKeepsTheAim)
{
    for (float x : {13600.0f, -13530.0f, 0.0f}) {
        float z = x == 0.0f ? 8800.0f : 100.0f;
        ballPointAt(x, z);
        ballObject.posY = -40.0f;
        ballObject.scratch.posX = ballObject.scratch.posY = ballObject.scratch.posZ = 1234.0f;
        EXPECT_EQ(actCurlAimCompensate(actor(2), 0x1234, 0x6000, 20, 1ll << 40), 0x1234) << x;
        EXPECT_EQ(ballObject.scratch.posX, x);
        EXPECT_EQ(ballObject.scratch.posY, -40.0f);
        EXPECT_EQ(ballObject.scratch.posZ, z);
    }
}

TEST_F(ShotCross, AHardKickSwervesMoreTheFurtherItsLiftIsFrom52)
{
    struct Case {
        int32_t speed, lift, before, after;
    } cases[] = {
        {0x6fff, 116, 100, 100},            // below 0x7000 nothing changes
        {0x7000 + 2048, 52, 100, 100},      // no extra power, lift 52: no change
        {0x7000 + 2048, 116, 100, 200},     // |116 - 52| = 64 doubles it
        {0x7000 + 2048, 20, 100, 150},      // |20 - 52| = 32
    };
    for (const Case &c : cases) {
        ballObject.curveCount = static_cast<uint16_t>(c.before);
        actCurveByPower(actor(2), c.speed, c.lift);
        EXPECT_EQ(ballObject.curveCount, c.after) << c.speed << " " << c.lift;
    }
}

TEST_F(ShotCross, TheCrossSpeedSolverSettlesTheLiftAskedOrOneMore)
{
    // planLift is the lift of the iteration the solver stopped on: the lift
    // asked on every eighth, one more otherwise (never for kind 4), however
    // long the search ran.
    struct Case {
        const char *what;
        int32_t dist, lift, kind;
        int32_t loLift, hiLift;
    } cases[] = {
        {"lofted cross", 6000, 40, 0, 40, 41},
        {"kind 4 keeps its lift", 6000, 40, 4, 40, 40},
        {"a long search", 30000, 0, 1, 0, 1},
    };
    for (const Case &c : cases) {
        mtRandomSeedSet(3);
        PlayerObject *p = crosser(6000.0f, -6000.0f);
        ballObject.scratch.spin = -3072;
        int32_t v = actCrossSpeedSolve(p, 0, c.dist, c.lift, -384, c.kind);
        EXPECT_GE(v, c.dist) << c.what;
        EXPECT_GE(matchState.kickLift, c.loLift) << c.what;
        EXPECT_LE(matchState.kickLift, c.hiLift) << c.what;
    }
}

TEST_F(ShotCross, ADrivenCrossAimsAtTheFarPostBand)
{
    struct Case {
        float x, z;
        int side;
    } cases[] = {{9000.0f, -6000.0f, 0}, {9000.0f, 6000.0f, 0}, {12500.0f, -6000.0f, 0}, {-12500.0f, 6000.0f, 1}};
    for (const Case &c : cases) {
        for (uint32_t seed = 1; seed <= 50; seed++) {
            mtRandomSeedSet(seed);
            PlayerObject *p = crosser(c.x, c.z);
            p->side = static_cast<uint8_t>(c.side);
            float tx, tz;
            actCrossDrivenTarget(p, &tx, &tz);
            float s = c.side ? -1.0f : 1.0f;
            EXPECT_EQ(tz, c.z > 0.0f ? -2344.0f : 2344.0f) << "the far side";
            float depth = s * tx;
            float behind = s * c.x - depth;
            if (s * c.x - 383.0f > 11160.0f) {
                EXPECT_GE(behind, 128.0f);
                EXPECT_LE(behind, 383.0f);
            } else {
                EXPECT_GE(depth, 10649.0f);
                EXPECT_LE(depth, 11160.0f + (behind < 128.0f ? 0.0f : 383.0f));
            }
        }
        actor(8)->side = 0;
    }
}

// A driven cross aims its curl at its own far-side point: two asked points on
// one line from the ball, near and far, give the same kick.  A crosser of
// the best cross ability always compensates his curl.  Its spin lies in
// -1535 ... -512.
TEST_F(ShotCross, ADrivenCrossCurlsTowardItsOwnPointNotTheAskedOne)
{
    static MtFlowService bestCrosser{};
    bestCrosser.abilityWord = [](const PlayerObject *, int32_t w) { return w == 3 ? 127u << 21 : 0u; };
    mtFlowServiceSet(&bestCrosser);
    auto kick = [this](uint32_t seed, float reach) {
        mtRandomSeedSet(seed);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        PlayerObject *p = crosser(9000.0f, -6000.0f);
        p->facing = p->heading = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, 10900.0f, 2344.0f));
        p->act.kickKind = 2;
        float bx = ballObject.predX[0], bz = ballObject.predZ[0];
        p->act.passTargetX = bx + reach * 0.6f;
        p->act.passTargetZ = bz + reach * 0.8f;
        actCrossStrike(p);
        EXPECT_EQ(p->act.kickKind, 2);
        EXPECT_GE(ballObject.spin, -1535) << seed;   // the driven cross's spin, -rnd(1024) - 512
        EXPECT_LE(ballObject.spin, -512) << seed;
        return std::pair<int32_t, int32_t>(ballObject.direction, ballObject.speed);
    };
    int curled = 0;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        auto nearKick = kick(seed, 1000.0f), farKick = kick(seed, 9000.0f);
        EXPECT_EQ(nearKick, farKick) << "seed " << seed;
        curled += ballObject.curveCount != 0;
    }
    EXPECT_GT(curled, 0);
    mtFlowServiceSet(nullptr);
}

// The driven cross's lift: from its length, never above 20, and its length
// never below 3072.  From out wide the lift is held at 20; two crossers a
// little apart both within 3072 of their point kick alike.
TEST_F(ShotCross, ADrivenCrossLiftsAtMost20AndNeverForLessThan3072)
{
    static MtFlowService bestCrosser{};
    bestCrosser.abilityWord = [](const PlayerObject *, int32_t w) { return w == 3 ? 127u << 21 : 0u; };
    mtFlowServiceSet(&bestCrosser);
    auto kick = [this](uint32_t seed, float x, float z) {
        mtRandomSeedSet(seed);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        PlayerObject *p = crosser(x, z);
        p->facing = p->heading = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, 10900.0f, 2344.0f));
        p->act.kickKind = 2;
        p->act.passTargetX = 12000.0f;
        p->act.passTargetZ = 0.0f;
        actCrossStrike(p);
        EXPECT_EQ(p->act.kickKind, 2);
        return std::pair<int32_t, float>(ballObject.speed, ballObject.vertSpeed);
    };
    for (uint32_t seed = 1; seed <= 40; seed++) {
        EXPECT_EQ(kick(seed, 9000.0f, -6000.0f).second, 20.0f * -188.0f) << "seed " << seed;
        EXPECT_EQ(kick(seed, 11000.0f, 0.0f), kick(seed, 11000.0f, -300.0f)) << "seed " << seed;
    }
    mtFlowServiceSet(nullptr);
}

TEST_F(ShotCross, CandidatesOnlyInOpenPlayAndFreeKicksAndNeverTooDeep)
{
    // Team-mate 10 deep near the far post, 11 at the penalty spot.
    PlayerObject *deep = actor(10), *spot = actor(11);
    for (uint32_t seed = 1; seed <= 40; seed++) {
        mtRandomSeedSet(seed);
        PlayerObject *p = crosser(9500.0f, -5000.0f);
        p->facing = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, 12000.0f, 0.0f));
        deep->posX = 13000.0f, deep->posZ = 600.0f, deep->actState = ACT_ST_RUN_TO_TARGET;
        spot->posX = 11500.0f, spot->posZ = -300.0f, spot->actState = ACT_ST_RUN_TO_TARGET;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        uint8_t r = actChooseCrossTarget(p);
        EXPECT_TRUE(r == 10 || r == 11) << "seed " << seed << " r " << int(r);
        EXPECT_LE(p->act.passTargetX, 12953.0f) << "seed " << seed;
        // Outside open play and free kicks there is no candidate: facing
        // away from everyone, he aims at a point.
        p->facing = 0x5000;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL_KICK);
        EXPECT_EQ(actChooseCrossTarget(p), 0) << "seed " << seed;
    }
    // Facing them, a computer crosser: 10 now stands nearer the axis, so in
    // open play and free kicks the candidate list (smallest |z| two times in
    // three) names him on some seeds.  In the other phases there are no
    // candidates and only the attacker nearest the far point (12057, 0), 11,
    // can be named: never 10.
    struct PhaseRow {
        uint8_t phase;
        bool    candidates;
    };
    const PhaseRow phases[] = {{MT_PHASE_IN_PLAY, true}, {MT_PHASE_FREE_KICK, true}, {MT_PHASE_KICKOFF, false},
                               {MT_PHASE_THROW_IN, false}, {MT_PHASE_CORNER, false}, {MT_PHASE_GOAL_KICK, false},
                               {MT_PHASE_PENALTY, false}};
    for (const PhaseRow &r : phases) {
        int named10 = 0;
        for (uint32_t seed = 1; seed <= 20; seed++) {
            mtRandomSeedSet(seed);
            PlayerObject *p = crosser(9500.0f, -5000.0f);
            p->cpuCapable = 1;
            p->facing = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, 12000.0f, 0.0f));
            deep->posX = 13000.0f, deep->posZ = 100.0f, deep->actState = ACT_ST_RUN_TO_TARGET;
            spot->posX = 11500.0f, spot->posZ = -300.0f, spot->actState = ACT_ST_RUN_TO_TARGET;
            mtPhaseSet(MT_LEVEL_PHASE, r.phase);
            uint8_t got = actChooseCrossTarget(p);
            named10 += got == 10 ? 1 : 0;
            if (!r.candidates) {
                EXPECT_NE(got, 10) << "phase " << int(r.phase) << " seed " << seed;
            }
        }
        if (r.candidates) {
            EXPECT_GT(named10, 0) << "phase " << int(r.phase);
        }
    }
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
}

// A computer crosser out wide skips a candidate within 5819 of him in z who
// stands wide of the posts; at exactly 5819 the candidate is no longer
// within, and is drawn for as one at 5820 is (the same odds, the same draws).
TEST_F(ShotCross, AWideCandidateAtExactly5819InZIsNotSkipped)
{
    PlayerObject *wide = actor(10), *central = actor(11);
    auto choose = [&](uint32_t seed, float wideZ, uint32_t *after) {
        mtRandomSeedSet(seed);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        PlayerObject *p = crosser(9500.0f, -8719.0f);
        p->cpuCapable = 1;
        p->facing = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, 11000.0f, -1000.0f));
        wide->posX = 11000.0f, wide->posZ = wideZ, wide->actState = ACT_ST_RUN_TO_TARGET;
        central->posX = 11500.0f, central->posZ = 300.0f, central->actState = ACT_ST_RUN_TO_TARGET;
        uint8_t r = actChooseCrossTarget(p);
        *after = static_cast<uint32_t>(mtRandom(65536));
        return r;
    };
    int differs = 0;
    for (uint32_t seed = 1; seed <= 60; seed++) {
        uint32_t a5819, a5820;
        uint8_t r5819 = choose(seed, -2900.0f, &a5819), r5820 = choose(seed, -2899.0f, &a5820);
        EXPECT_EQ(r5819, r5820) << "seed " << seed;
        EXPECT_EQ(a5819, a5820) << "seed " << seed;
        differs += choose(seed, -2901.0f, &a5819) != r5820 || a5819 != a5820 ? 1 : 0;
    }
    // One unit nearer (5818, within) he is skipped: the choice changes.
    EXPECT_GT(differs, 0);
}

// A team-mate deep enough and in front of the crosser is a candidate only
// while he stands within 4136 of the axis in z.
TEST_F(ShotCross, ACandidateStandsWithin4136OfTheAxis)
{
    PlayerObject *m = actor(10);
    struct Row {
        float   z;
        int32_t ok;
    };
    const Row rows[] = {{4136.0f, 1}, {-4136.0f, 1}, {4137.0f, 0}, {-4150.0f, 0}};
    for (const Row &row : rows) {
        PlayerObject *p = crosser(6000.0f, 0.0f);
        p->cpuCapable = 0;
        p->bumped = 0;
        m->posX = 11000.0f, m->posZ = row.z, m->actState = ACT_ST_RUN_TO_TARGET;
        p->facing = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, m->posX, m->posZ));
        EXPECT_EQ(actCrossCandidateOk(p, m), row.ok) << row.z;
    }
}

TEST_F(ShotCross, ACornerStaysLoftedAndACrossSendsTheReceiverAndADefender)
{
    for (uint32_t seed = 1; seed <= 30; seed++) {
        mtRandomSeedSet(seed);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
        PlayerObject *p = crosser(13300.0f, -8600.0f);
        p->act.passTargetX = 11500.0f;
        p->act.passTargetZ = 0.0f;
        actCrossStrike(p);
        EXPECT_EQ(p->act.kickKind, 0) << "seed " << seed;
    }
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    mtRandomSeedSet(7);
    PlayerObject *p = crosser(10000.0f, -6000.0f);
    PlayerObject *r = actor(10);
    r->posX = 11500.0f, r->posZ = 0.0f, r->actState = ACT_ST_RUN_TO_TARGET;
    p->act.passReceiver = 10;
    p->act.passTargetX = 11500.0f;
    p->act.passTargetZ = 0.0f;
    actCrossStrike(p);
    EXPECT_GE(ballObject.speed, 10240);
    EXPECT_LE(ballObject.speed, 40960);
    EXPECT_EQ(r->actState, 27);
    EXPECT_EQ(r->act.chaseEntry, 2);
    int defenders = 0;
    for (int id = MOT_SIDE1_FIRST; id < MOT_ACTOR_COUNT; id++)
        defenders += actor(id)->actState == ACT_ST_LOOSE_BALL ? 1 : 0;
    EXPECT_GE(defenders, 1);
}

// At a corner the defender the team AI keeps for it (the near-post man)
// guards the post while his behaviour is still the restart's: the defender
// nearest the drop point is then the next one.  Out of that behaviour, or
// named from the corner-taker's own side, he is an ordinary defender and,
// nearest the ball's drop, goes for it.
uint8_t s_postId = 0;
TEST_F(ShotCross, TheKeptPostDefenderGuardsThePostAndTheNextDefenderChases)
{
    struct Row {
        uint8_t postId, behaviour;
        bool    guards;
    };
    const Row rows[] = {{14, 1, true}, {14, 0, false}, {0, 1, false}, {5, 1, false}};
    for (const Row &row : rows) {
        SetUp();
        MtTeamAiService ai = mtTeamAi;
        s_postId = row.postId;
        ai.setPiecePlayer = [] { return s_postId; };
        ai.nearestTwoToPoint = [](int32_t side, float x, float z, int32_t withKeeper) {
            aiNearestTwoToPoint(side, x, z, withKeeper);   // the keepers left out
        };
        mtTeamAiServiceSet(&ai);
        mtRandomSeedSet(3);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
        PlayerObject *p = crosser(13300.0f, -8600.0f);
        PlayerObject *r = actor(10), *post = actor(14), *next = actor(15);
        standAt(r, 11000.0f, -1500.0f, 0);
        standAt(post, 11500.0f, 100.0f, 0x8000);
        standAt(next, 10900.0f, 700.0f, 0x8000);
        for (int id = MOT_SIDE1_FIRST + 1; id < MOT_ACTOR_COUNT; id++)   // the rest of the defence upfield
            if (id != 14 && id != 15)
                actor(id)->posX = -6000.0f;
        post->aiBehaviour = row.behaviour;
        actor(5)->aiBehaviour = row.behaviour;
        p->act.passReceiver = 10;
        p->act.passTargetX = 11500.0f;
        p->act.passTargetZ = 0.0f;
        actCrossStrike(p);
        std::string at = "post " + std::to_string(row.postId) + " behaviour " + std::to_string(row.behaviour);
        EXPECT_EQ(post->actState, row.guards ? ACT_ST_GUARD_POST : ACT_ST_LOOSE_BALL) << at;
        EXPECT_EQ(next->actState == ACT_ST_LOOSE_BALL, row.guards) << at;
        int guards = 0;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            guards += actor(id)->actState == ACT_ST_GUARD_POST ? 1 : 0;
        EXPECT_EQ(guards, row.guards ? 1 : 0) << at;
        if (row.guards) {
            EXPECT_GT(post->act.word3, 0) << at;   // his z is above 0: the curve's sign
        }
        mtTeamAiServiceSet(nullptr);
    }
}

// Short of the box with nobody to cross to, a crosser looks for the
// team-mates within 2048 of his side's team-shape line in x: strictly within,
// so one exactly 2048 from it on either side is not found (no target is
// written) and one a fraction nearer is.  The target's z is 8 to 11 tenths
// of the team-mate's z as it is (his fraction kept).
TEST_F(ShotCross, TeamMatesAtTheLineAreFoundOnlyStrictlyWithin2048)
{
    struct Row {
        float x;
        bool  found;
    };
    const Row rows[] = {{7048.0f, false}, {7047.5f, true}, {2952.0f, false}, {2952.5f, true}};
    for (const Row &row : rows) {
        mtRandomSeedSet(5);
        PlayerObject *p = crosser(9000.0f, -6000.0f);
        matchState.shapeLineX[0] = 5000.0f;
        standAt(actor(10), row.x, 1000.5f, 0);
        p->act.passTargetX = p->act.passTargetZ = -1.0f;
        uint8_t r = actCrossTargetAtLine(p);
        EXPECT_EQ(p->act.passTargetX != -1.0f, row.found) << "x " << row.x;
        if (!row.found) {
            EXPECT_EQ(r, 0) << "x " << row.x;
        } else {
            float z = p->act.passTargetZ;
            EXPECT_TRUE(z == 8.0f * 1000.5f / 10.0f || z == 9.0f * 1000.5f / 10.0f || z == 10.0f * 1000.5f / 10.0f ||
                        z == 11.0f * 1000.5f / 10.0f)
                << "x " << row.x << " z " << z;
        }
    }
}

// With nobody to cross to at a corner he aims at a point whose z comes from
// his own z as it is: a fraction above the axis is above it (the point lies
// 1280 to 2816 toward the axis, on his side of the far post), and the
// fraction is kept.
TEST_F(ShotCross, ThePointAimedAtComesFromTheCrossersOwnZWithItsFraction)
{
    struct Row {
        float z, lo, hi;
    };
    const Row rows[] = {{0.5f, -2815.5f, -1279.5f}, {-0.5f, 1279.5f, 2815.5f}, {1000.25f, -1815.75f, -279.75f}};
    for (const Row &row : rows) {
        for (uint32_t seed = 1; seed <= 10; seed++) {
            mtRandomSeedSet(seed);
            mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
            PlayerObject *p = crosser(13300.0f, row.z);
            p->facing = 0x8000;
            EXPECT_EQ(actChooseCrossTarget(p), 0) << "z " << row.z;
            float tz = p->act.passTargetZ;
            EXPECT_GE(tz, row.lo) << "z " << row.z << " seed " << seed;
            EXPECT_LE(tz, row.hi) << "z " << row.z << " seed " << seed;
            EXPECT_EQ(tz - std::floor(tz), row.z - std::floor(row.z)) << "z " << row.z << " seed " << seed;
        }
    }
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
}

// The target for a receiver in open play.  Ahead of the crosser he is aimed
// at a little beyond his point ahead, brought back to the depth limit of a
// sixteenth of the distance to him plus 11545 near the axis (here 6500 / 16 +
// 11545).  Nearer his own goal than the crosser and facing the attack he is
// aimed at, without a draw, half their gap in x plus an eighth of the
// distance (within 512 and 1024) plus a twelfth (at most 1280 in all) toward
// the goal.
TEST_F(ShotCross, AReceiversTargetLiesBeyondHimWithinTheDepthLimitOrAheadOfHisFacing)
{
    struct Row {
        float px, pz, qx;
        float tx;
    };
    const Row rows[] = {{9000.0f, -6000.0f, 11500.0f, 6500 / 16 + 11545.0f}, {11000.0f, -6000.0f, 10000.0f, 11280.0f}};
    for (const Row &row : rows) {
        for (uint32_t seed = 1; seed <= 8; seed++) {
            mtRandomSeedSet(seed);
            mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
            PlayerObject *p = crosser(row.px, row.pz);
            p->aimDir = 0;
            PlayerObject *q = actor(10);
            standAt(q, row.qx, 0.0f, 0);
            q->velX = q->velZ = 0.0f;
            p->facing = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, q->posX, q->posZ));
            ASSERT_EQ(actChooseCrossTarget(p), 10) << "qx " << row.qx;
            EXPECT_EQ(p->act.passTargetX, row.tx) << "qx " << row.qx << " seed " << seed;
            EXPECT_EQ(p->act.passTargetZ, 0.0f) << "qx " << row.qx << " seed " << seed;
        }
    }
}

// The cross motion is chosen for the direction D in which he meets the ball:
// the angle to its point 8 frames on, or, when the ball runs along that line
// (within 120/256 of its direction), the angle to its point at the contact
// frame when that lies within 64 of the kick's direction F (else the point
// half-way there under the same test).  The turn G between F and D is kept
// in the state's scratch word.
// A crosser waiting in sub-state 2 for a ball that runs along his facing
// chooses his motion at the latest on his eighth waiting frame.
TEST_F(ShotCross, TheLastWaitEndsOnTheEighthFrame)
{
    PlayerObject *p = actor(2);
    p->posX = 6000.0f;
    p->posZ = 6000.0f;
    p->facing = p->heading = 0;
    p->speed = 0;
    p->cpuCapable = 1;
    p->inputHeld = p->inputPressed = 0;
    p->actState = ACT_ST_CROSS;
    p->actSub = 2;
    p->act.kickFlags = 0;
    p->act.word2 = 0x7777;   // the choice writes its turn here
    ballTestPlace(p->posX + 400.0f, p->posZ);
    ballObject.direction = 0;
    matchState.ballOwnerId = 2;   // his ball: he does not give it up
    matchState.padFocusId[0][0] = 2;
    int chosenAt = -1;
    for (int frame = 1; frame <= 12 && chosenAt < 0; frame++) {
        actStateCross(p);
        if (p->act.word2 != 0x7777) {
            chosenAt = p->act.kickFlags;
        } else {
            ASSERT_EQ(p->actState, ACT_ST_CROSS) << "left while waiting, frame " << frame;
        }
    }
    EXPECT_EQ(chosenAt, 8);
}

// The cross pickers.  The foot motion: 254 with a small turn (the foot
// side kept, aimed 1820 off the kick direction when that side is the kick
// side, along the approach otherwise; the other foot turned toward the kick
// by at most 4096), else 253 turned off the approach by its own turn.  The
// motion by distance: 875 below 0x1900000 squared, from there the run-up
// kicks (9 for a slow player).
TEST_F(ShotCross, TheCrossPickersChooseByTurnFootAndDistance)
{
    PlayerObject *p = actor(2);   // foot flag 0
    p->posX = p->posZ = 0.0f;
    p->facing = p->heading = 0;
    p->speed = 0;
    ballTestPlace(60.0f, 0.0f);
    struct Foot {
        int32_t F, D, c;
        int32_t motion;
        uint16_t dir;
        uint8_t mirror;
    } feet[] = {{0x0800, 0, 0, 254, 0x0800 + 1820, 0},
                {0x0800, 0, 1, 254, 0, 0},
                {0, 0x0800, 0, 254, 0, 0},
                {0, 0x4000, 0, 253, static_cast<uint16_t>(0x4000 - actMotionTurnRate(253, 16, 90)), 1}};
    for (const Foot &r : feet) {
        SCOPED_TRACE(testing::Message() << "F " << r.F << " D " << r.D << " c " << r.c);
        EXPECT_EQ(actPickCrossFootMotion(p, r.F, r.D, r.c), r.motion);
        EXPECT_EQ(matchState.planHeading, r.dir);
        EXPECT_EQ(matchState.planMirror, r.mirror);
    }
    for (auto [B, motion] : {std::pair<int64_t, int32_t>{0x18FFFFF, 875}, {0x1900000, 9}})
        EXPECT_EQ(actPickCrossMotionByDistance(p, 0, 0, 0, B), motion) << B;
    // A ball above his 96 line n frames on (n the frames to the contact),
    // prediction entry n - 1 (entry 0 is one frame on), gives the high kick
    // 969 at any distance; one high only at entry n does not.
    int32_t n = actMotionFrames(16.0f, actContactRate(p));
    for (int32_t entry : {n - 1, n}) {
        ballTestPlace(60.0f, 0.0f);
        ballObject.predY[entry] = -600.0f;
        EXPECT_EQ(actPickCrossMotionByDistance(p, 0, 0, 0, 0x18FFFFF), entry == n - 1 ? 969 : 875) << entry;
    }
}

TEST_F(ShotCross, TheCrossIsChosenForTheBallsPointAtContactWhenItRunsTowardTheKick)
{
    struct Row {
        float dx, z;    // the ball's roll a frame along x, and its z
        bool  along;    // it runs along his line to its point 8 frames on
    };
    // The ball k frames on is prediction entry k - 1 (entry 0 is one frame on).
    auto on = [](int32_t k) { return k > 0 ? k - 1 : 0; };
    for (Row row : {Row{30.0f, -5800.0f, true}, Row{-30.0f, -5900.0f, false}}) {
        mtRandomSeedSet(4);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        PlayerObject *p = crosser(9000.0f, -6000.0f);
        PlayerObject *q = actor(10);
        standAt(q, 11500.0f, 0.0f, 0);
        q->velX = q->velZ = 0.0f;
        p->facing = p->heading = 0x1800;
        ballTestRoll(row.dx > 0 ? 9050.0f : 10200.0f, row.z, row.dx);
        actChooseCrossMotion(p);
        ASSERT_EQ(p->act.passReceiver, 10);
        int32_t n = actMotionFrames(16.0f, actContactRate(p));
        auto to = [&](int32_t i) { return mtAngleTo(p->posX, p->posZ, ballObject.predX[i], ballObject.predZ[i]); };
        int32_t F = mtAngleTo(ballObject.predX[on(n)], ballObject.predZ[on(n)], p->act.passTargetX, p->act.passTargetZ);
        ASSERT_NE(to(on(n)), to(on(n / 2)));
        if (row.along) {
            ASSERT_LE(mtAngleDiff8(to(on(8)), ballObject.direction), 120);
            ASSERT_LE(mtAngleDiff8(to(on(n)), F), 64);
            EXPECT_EQ(p->act.word2, mtAngleDiff(F, to(on(n))));
        } else {
            ASSERT_GT(mtAngleDiff8(to(on(8)), ballObject.direction), 120);
            EXPECT_EQ(p->act.word2, mtAngleDiff(F, to(on(8))));
        }
    }
}

}  // namespace

// The crosser's waits look along the ball's path for it crossing the goal
// line: the approach (sub-state 1) at the ball 8 frames on, the last wait
// (2) at the ball 7 frames on.  Those are prediction entries 7 and 6 (entry 0
// is one frame on); the entry after each does not count.
TEST_F(ShotCross, TheCrossersWaitsSeeTheBallCrossTheLineAtEntriesSevenAndSix)
{
    struct Case {
        uint16_t sub;
        int      beyond;   // the one entry past the goal line
        bool     goesOn;   // approach: on to sub-state 2; last wait: the choice
    };
    const Case cases[] = {{1, 7, true}, {1, 8, false}, {2, 6, true}, {2, 7, false}};
    for (const Case &c : cases) {
        PlayerObject *p = actor(2);
        p->posX = 6000.0f;
        p->posZ = 6000.0f;
        p->facing = p->heading = 0;
        p->speed = 0;
        p->cpuCapable = 1;
        p->inputHeld = p->inputPressed = 0;
        p->actState = ACT_ST_CROSS;
        p->actSub = c.sub;
        p->act.kickFlags = 0;
        p->act.word2 = 0x7777;   // the choice writes its turn here
        ballTestPlace(p->posX + 1500.0f, p->posZ);   // out of his dribble reach
        ballObject.predX[c.beyond] = 13500.0f;
        ballObject.direction = 0;
        matchState.ballOwnerId = 2;
        matchState.lastTouchers[0] = 2;
        matchState.touchCount = 10;
        matchState.padFocusId[0][0] = 2;
        actStateCross(p);
        ASSERT_EQ(p->actState, ACT_ST_CROSS) << c.sub << " " << c.beyond;
        if (c.sub == 1)
            EXPECT_EQ(p->actSub == 2, c.goesOn) << "entry " << c.beyond;
        else
            EXPECT_EQ(p->act.word2 != 0x7777, c.goesOn) << "entry " << c.beyond;
    }
}

// A cross turned 0x4800 to 0x7000 off the ball's line that no turning kick
// takes tries the block contact (its first step asks the team AI for the
// opponents nearest the ball) only when the ball 20 frames on, prediction
// entry 19 (entry 0 is one frame on), lies beyond the goal line; the ball
// beyond it only at entry 20 does not count.
TEST_F(ShotCross, TheCrossesBlockRowLooksForTheBallBeyondTheLineTwentyFramesOnAtEntryNineteen)
{
    static MtTeamAiService base;
    static int asked;
    base = mtTeamAi;
    MtTeamAiService counting = base;
    counting.nearestTwoToPoint = [](int32_t side, float x, float z, int32_t mode) {
        asked++;
        base.nearestTwoToPoint(side, x, z, mode);
    };
    auto askedFor = [&](int beyond) {
        mtRandomSeedSet(4);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        PlayerObject *p = crosser(9000.0f, -6000.0f);
        p->actSub = 1;
        PlayerObject *q = actor(10);
        standAt(q, 7400.0f, -3500.0f, 0);   // back across the ball's line
        q->velX = q->velZ = 0.0f;
        ballTestRoll(9060.0f, -6000.0f, 20.0f);
        if (beyond >= 0)
            ballObject.predX[beyond] = 13500.0f;
        matchState.touchCount = 40;
        asked = 0;
        mtTeamAiServiceSet(&counting);
        actChooseCrossMotion(p);
        mtTeamAiServiceSet(&base);
        EXPECT_GE(p->act.word2, 0x4800);
        EXPECT_LT(p->act.word2, 0x7000);
        EXPECT_EQ(p->actSub, 1) << "a kick started";
        return asked;
    };
    const int inside = askedFor(-1);
    EXPECT_EQ(askedFor(20), inside);
    EXPECT_EQ(askedFor(19), inside + 1);
}
