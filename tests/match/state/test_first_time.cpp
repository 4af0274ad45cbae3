// First-time play: the speed and direction bounds of the first-time kick,
// its spin and ball marks, the run-direction and jump limits the planners
// share, the side-on planner's refusal of a ball from behind and its foot
// turned toward the aim, the gates of the header and the dropping-ball
// volley, the kick contact's first choice of motion, the own-goal guard, the
// run-on player who gives up after a touch or after four seconds, the
// first-time planner's run limit and body direction, the high-ball wait
// that runs on to a ball coming in too low, and the back-flick volley's
// contact heights and run cap.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/ai/zones.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/state_kick/st_first.h"
#include "prg/match/state_kick/st_shot.h"
#include "prg/motion/motion_record.h"

namespace {

class FirstTime : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actServicesInstall();
        matchState.touchCount = 100;
        matchState.pendingStop = 0x7fff;
        // The other side's chasers far away: no pressure on side 0.
        matchState.sideChasers[1][0] = 12;
        matchState.sideChasers[1][1] = 12;
        matchState.padFocusId[1][0] = 12;
        matchState.padFocusId[1][1] = 12;
        actor(12)->posX = 13000.0f;
        actor(12)->posZ = 0.0f;
    }
    static PlayerObject *player(int id, float x, float z, uint16_t motion, uint8_t mirror)
    {
        PlayerObject *p = actor(id);
        p->posX = x;
        p->posZ = z;
        p->posY = 0.0f;
        p->facing = p->heading = 0;
        p->speed = 0;
        p->bumped = 0;
        p->tiredness = 0;
        p->motion->motionId = motion;
        p->motion->mirror = mirror;
        matchState.padFocusId[0][0] = p->id;
        return p;
    }
    static void ballLine(float x, float y, float z, int32_t dir, int32_t speed, float vy)
    {
        for (int k = 0; k < BALL_PRED_FRAMES; k++) {
            ballObject.predX[k] = x;
            ballObject.predY[k] = y;
            ballObject.predZ[k] = z;
            ballObject.predVert[k] = 0;
            ballObject.predSpeed[k] = speed;
        }
        ballObject.posX = x;
        ballObject.posY = y;
        ballObject.posZ = z;
        ballObject.direction = static_cast<uint16_t>(dir);
        ballObject.speed = speed;
        ballObject.vertSpeed = vy;
    }

    // A walking player at -5000 in the running-on state, standing, with a
    // ball 300 in front of him at height y coming back at him and slowing a
    // little each predicted frame.
    static PlayerObject *standingBeforeSlowBall(float y)
    {
        PlayerObject *p = player(5, -5000.0f, 0.0f, MOT_ID_WALK, 0);
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        p->actState = ACT_ST_RUN_ON;
        p->actSub = 2;
        p->topSpeed = 6400;
        p->velX = p->velY = p->velZ = 0.0f;
        p->ballAngle = 0;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 100;
        mtRandomSeedSet(7);
        ballLine(-4700.0f, y, 0.0f, 0x8000, 4000, 0.0f);
        for (int e = 0; e < BALL_PRED_FRAMES; e++)
            ballObject.predX[e] -= 25.0f * static_cast<float>(e + 1);
        return p;
    }

    // A running-on player at -5000 playing `motion`, with no receiver and no
    // aim word, before his first-time kick of a ball on the line at
    // (-4950, y, 0) coming back at him at 8000 with vertical speed vy, met at
    // the contact point (-4950, contactY, 0).
    static PlayerObject *firstTimeKicker(uint16_t motion, float y, float vy, float contactY)
    {
        PlayerObject *p = player(5, -5000.0f, 0.0f, motion, 0);
        p->actState = ACT_ST_RUN_ON;
        ftp::receiver(p) = 0;
        ftp::aimW(p) = 0;
        ballLine(-4950.0f, y, 0.0f, 0x8000, 8000, vy);
        matchState.contactPointX = -4950.0f;
        matchState.contactPointY = contactY;
        matchState.contactPointZ = 0.0f;
        return p;
    }

    // The first-time kick of a running-on player at -5000 with no receiver and
    // no aim word, on a ball along the line predicted at height y with vertical
    // speed vy, its present height ballY, met at the contact point (-4950, -60,
    // 0), from the given ball and match state and seed: each call starts afresh,
    // so one kick's flight prediction never reaches the next one's speed solver.
    struct LowKick {
        int32_t speed, lift;
    };
    static LowKick lowContactKick(const BallObject &ball, const MatchState &match, uint32_t seed, float y,
                                  float vy, float ballY)
    {
        ballObject = ball;
        matchState = match;
        mtRandomSeedSet(seed);
        PlayerObject *p = firstTimeKicker(128, y, vy, -60.0f);
        ballObject.posY = ballY;
        actFirstTimeKick(p);
        return {ballObject.speed, static_cast<int32_t>(std::lround(ballObject.vertSpeed / -188.0f))};
    }
};

}  // namespace

// The incoming pace bounds a first-time kick: a kick above the pace plus the
// base comes back to it less a third (a quarter) of the lift's speed, one
// far below it is raised to the pace less the margin; the pace counts more
// when the ball travels the way he runs.
TEST_F(FirstTime, KickSpeedByBallTable)
{
    struct Row {
        const char *name;
        int32_t ballSpeed, ballDir, S, L, base, margin, want;
    } rows[] = {
        {"within the band", 10000, 0x8000, 10000, 10, 8192, 8192, 10000},
        {"above, lifted", 10000, 0x8000, 20000, 10, 8192, 8192, 14336 - 1880 / 3},
        {"above, driven down", 10000, 0x8000, 20000, -8, 8192, 8192, 14336 + -1504 / 4},
        {"far below", 10000, 0x8000, 1000, 0, 8192, 2048, 4096},
        {"ball along his run", 20000, 0, 5000, 0, 6144, 1000, 11000},
        {"ball a quarter off his run", 20000, 0x2000, 30000, 0, 0, 0, 12000 * 74 / 64},
    };
    for (const Row &r : rows) {
        PlayerObject *p = player(5, -5000.0f, 0.0f, 122, 0);
        ballLine(-4000.0f, 0.0f, 0.0f, r.ballDir, r.ballSpeed, 0.0f);
        EXPECT_EQ(actKickSpeedByBall(p, r.S, r.L, r.base, r.margin), r.want) << r.name;
    }
}

// Each contact motion keeps the kick within its own cone (facing 0).
TEST_F(FirstTime, KickDirByMotionKeepsToTheMotionsCone)
{
    struct Row {
        uint16_t motion;
        uint8_t  mirror;
        int32_t  speed, heading, dir, want;
    } rows[] = {
        {122, 0, 0, 0, 0x2000, 0x1200},     {122, 0, 0, 0, 0x1000, 0x1000},
        {124, 0, 0, 0, 0x0000, 0xbc00},     {124, 1, 0, 0, 0x8000, 0x5c00},
        {147, 0, 0, 0, 0x4000, 0x4000},     {0, 0, 0, 0, 0x4000, 0x0000},
        {140, 0, 6000, 0x1000, 0x3000, 0x2000}, {140, 0, 6000, 0xf000, 0x3000, 0x1000},
        {170, 0, 0, 0, 0x2000, 0x6800},
    };
    for (const Row &r : rows) {
        PlayerObject *p = player(5, -5000.0f, 0.0f, r.motion, r.mirror);
        p->speed = r.speed;
        p->heading = static_cast<uint16_t>(r.heading);
        EXPECT_EQ(actKickDirByMotion(p, r.dir), r.want) << r.motion << " " << r.dir;
    }
}

// The kick marks the ball as a first-time contact; a lift at or below 0
// spins it the other way; a low-contact motion keeps to its speed cap.
TEST_F(FirstTime, FirstTimeKickBallAndSpin)
{
    for (uint32_t seed = 1; seed <= 20; seed++) {
        mtRandomSeedSet(seed);
        PlayerObject *p = firstTimeKicker(766, -20.0f, 0.0f, -20.0f);
        ftp::afterKick(p) = 0;
        actFirstTimeKick(p);
        EXPECT_GE(ballObject.spin, 0) << seed;
        EXPECT_EQ(ballObject.contactKind, 8);
        EXPECT_EQ(ballObject.touchLock, 4);
        EXPECT_EQ(ballObject.contactSkip, 3);
        EXPECT_EQ(ftp::afterKick(p), 1);

        p = player(5, -5000.0f, 0.0f, 175, 0);
        p->actState = ACT_ST_RUN_ON;
        ftp::receiver(p) = 0;
        ballLine(-4950.0f, -20.0f, 0.0f, 0x8000, 8000, 0.0f);
        actFirstTimeKick(p);
        EXPECT_LE(ballObject.speed, 15360) << seed;
    }
}

// The spin follows the lift the kick leaves with: a lift at or below 0 (a
// ball kicked flat or down) spins it by half a draw the positive way, any
// other lift the negative way.  Motion 766 keeps its lift at -4 or below;
// motion 167 flattens a rising kick of a ball below its contact point to 0;
// motion 122 on a ball at its contact point leaves rising.
TEST_F(FirstTime, SpinFollowsTheLiftsSign)
{
    struct Row {
        const char *name;
        uint16_t    motion;
        float       below;      // the ball's height under the contact point
        int         liftSign;   // of every kick in the row
    } rows[] = {
        {"kicked down", 766, 0.0f, -1},
        {"kicked flat", 167, 20.0f, 0},
        {"kicked up", 122, 0.0f, 1},
    };
    for (const Row &r : rows) {
        int32_t most = 0;   // the largest spin, either way
        for (uint32_t seed = 1; seed <= 24; seed++) {
            mtRandomSeedSet(seed);
            PlayerObject *p = firstTimeKicker(r.motion, -60.0f + r.below, 0.0f, -60.0f);
            actFirstTimeKick(p);
            int32_t L = static_cast<int32_t>(std::lround(ballObject.vertSpeed / -188.0f));
            ASSERT_EQ((L > 0) - (L < 0), r.liftSign) << r.name << " lift " << L << " seed " << seed;
            if (L <= 0) {
                EXPECT_GE(ballObject.spin, 0) << r.name << " seed " << seed;
                EXPECT_LE(ballObject.spin, 2048) << r.name << " seed " << seed;
            } else {
                EXPECT_LE(ballObject.spin, 0) << r.name << " seed " << seed;
            }
            most = std::max(most, std::abs(ballObject.spin));
        }
        EXPECT_GT(most, 0) << r.name << ": no spin drawn at all";
    }
}

// A clearance's power, the distance it asks of the speed solver, never
// leaves 0-12288: a fast run along the aim tops out, a fast run turned away
// from the ball's course goes to 0, a standing player draws 7168-8191 and an
// opposing chaser close by takes a tenth or two off that.
TEST_F(FirstTime, ClearancePowerStaysWithinItsBand)
{
    struct Row {
        const char *name;
        int32_t     speed;
        uint16_t    heading;
        bool        pressed;
        int32_t     lo, hi;
    } rows[] = {
        {"standing", 0, 0, false, 7168, 8191},
        {"fast along the aim", 30000, 0, false, 12288, 12288},
        {"running along the aim", 6000, 0, false, 7168 + 476, 8191 + 476},
        {"fast, turned away", 20000, 0x8000, false, 0, 0},
        {"pressed", 0, 0, true, 7168 * 8 / 10, 8191},
    };
    for (const Row &r : rows) {
        for (uint32_t seed = 1; seed <= 20; seed++) {
            mtRandomSeedSet(seed);
            PlayerObject *p = player(5, -5000.0f, 0.0f, 122, 0);
            p->speed = r.speed;
            p->heading = r.heading;
            p->tackleRating = 0;   // a composure draw that always fails
            actor(12)->posX = r.pressed ? -4900.0f : 13000.0f;
            ballLine(-4950.0f, -60.0f, 0.0f, 0, 6000, 0.0f);
            int32_t P = actClearancePower(p, 0);
            EXPECT_GE(P, r.lo) << r.name << " seed " << seed;
            EXPECT_LE(P, r.hi) << r.name << " seed " << seed;
        }
    }
}

// The kind's own speed floors: a clearance leaves the solver at 6144 or
// more, a kick of kind 4 at 8192 or more, however short the distance asked,
// however high the lift and with an opponent in the lane taking speed off.
// The ball sits at the contact height, so kind 4's late drop for a ball
// below the contact point does not apply.
TEST_F(FirstTime, ClearanceAndKindFourSpeedFloors)
{
    struct Row {
        const char *name;
        uint8_t     state;
        float       x;
        int32_t     speed;
        uint16_t    heading;
        bool        laneBlocked;
        int32_t     floor;
    } rows[] = {
        {"clearance with no power", 37, -5000.0f, 20000, 0x8000, false, 6144},
        {"clearance standing", 40, -5000.0f, 0, 0, false, 6144},
        {"kind 4 in midfield", 38, 0.0f, 0, 0, false, 8192},
        {"kind 4 in midfield, lane blocked", 38, 0.0f, 0, 0, true, 8192},
    };
    for (const Row &r : rows) {
        for (uint32_t seed = 1; seed <= 24; seed++) {
            mtRandomSeedSet(seed);
            PlayerObject *p = player(5, r.x, 0.0f, 122, 0);
            p->actState = r.state;
            p->speed = r.speed;
            p->heading = r.heading;
            ftp::receiver(p) = 0;
            ftp::aimW(p) = 0;
            standAt(actor(13), r.laneBlocked ? r.x + 900.0f : 13000.0f, r.laneBlocked ? 0.0f : 6000.0f, 0x8000);
            ballLine(r.x + 50.0f, -60.0f, 0.0f, 0, 6000, 0.0f);
            matchState.contactPointY = -60.0f;
            ActFirstKick k = actFirstTimeKickByKind(p);
            EXPECT_GE(k.speed, r.floor) << r.name << " seed " << seed;
        }
    }
}

// A first-time pass to a standing team-mate asks the speed solver for the
// distance to him stretched by q percent, and for the lift r24 + Dp / k - 20
// plus rnd(4) and, short of the attacking third (mirrored x below 6732.5)
// with an opponent in the lane, 20 + rnd(8) more.  The draws are replayed
// here in the order the pass makes them (the kicker's accuracy is 0).
TEST_F(FirstTime, FirstTimePassAsksTheSolverForTheStretchedDistanceAndLift)
{
    for (bool blocked : {false, true}) {
        for (uint32_t seed = 1; seed <= 12; seed++) {
            PlayerObject *p = player(5, 0.0f, 0.0f, 122, 0);
            p->actState = ACT_ST_RUN_ON;
            ftp::aimW(p) = 0;
            PlayerObject *T = actor(7);
            standAt(T, 2000.0f, 500.0f, 0);
            T->velX = T->velZ = 0.0f;
            T->speed = 0;
            ftp::receiver(p) = T->id;
            standAt(actor(13), blocked ? 1000.0f : 13000.0f, blocked ? 250.0f : 6000.0f, 0x8000);
            ballLine(50.0f, -60.0f, 0.0f, 0, 6000, 0.0f);
            matchState.contactPointY = -60.0f;
            const BallObject ball = ballObject;
            const MatchState match = matchState;
            const PlayerObject saved = *p;

            mtRandomSeedSet(seed);
            ActFirstKick k = actFirstTimeKickByKind(p);

            ballObject = ball;
            matchState = match;
            *p = saved;
            mtRandomSeedSet(seed);
            int32_t D = static_cast<int32_t>(mtSqrt(mtDistSqF(50.0f, 0.0f, 2000.0f, 500.0f)));
            int32_t Dp = (100 + mtRandomSigned(9)) * D / 100;
            int32_t dir = mtAngleTo(50.0f, 0.0f, 2000.0f, 500.0f) & 0xffff;
            int32_t kk = 384 + mtRandomSigned(0);
            int32_t B = mtRandom(24) + Dp / kk - 20;
            int32_t V = mtRandom(4);
            ASSERT_EQ(actOpponentInLane(p, dir, 12, static_cast<uint32_t>(Dp * Dp)) != 0, blocked);
            if (blocked)
                V += 20 + mtRandom(8);
            ballObject.scratch.spin = 0;
            int32_t S = actCrossSpeedSolve(p, dir, Dp, std::min(V, 48) + B, -352, 2);
            EXPECT_EQ(k.dir, dir) << blocked << " seed " << seed;
            EXPECT_EQ(k.speed, S) << blocked << " seed " << seed;
            EXPECT_EQ(k.lift, matchState.kickLift) << blocked << " seed " << seed;
        }
    }
}

// A contact motion outside every list of the motion rules strikes at 65536,
// whatever the solver gave.
TEST_F(FirstTime, UnlistedContactMotionStrikesAt65536)
{
    for (uint16_t motion : {0, 130, 136, 154}) {
        mtRandomSeedSet(7);
        PlayerObject *p = firstTimeKicker(motion, -60.0f, 0.0f, -60.0f);
        actFirstTimeKick(p);
        EXPECT_EQ(ballObject.speed, 65536) << motion;
    }
}

// A ball met more than 16 below the contact point is kicked low: a lift above
// 12 drops to 12 and the kick gains 1024 of speed.  The same draws with the
// ball one unit higher keep the lift and the speed.
TEST_F(FirstTime, ABallBelowTheContactPointIsKickedLowAndHarder)
{
    const BallObject ball = ballObject;
    const MatchState match = matchState;
    for (uint32_t seed = 1; seed <= 8; seed++) {
        int32_t speed[2], lift[2];
        for (int low = 0; low < 2; low++) {
            // Predicted well above the contact point, so the lift is raised
            // past 12 before the motion's rule.
            LowKick k = lowContactKick(ball, match, seed, -100.0f, 0.0f, -60.0f + 16.0f + float(low));
            speed[low] = k.speed;
            lift[low] = k.lift;
        }
        ASSERT_GT(lift[0], 12) << seed;
        EXPECT_EQ(lift[1], 12) << seed;
        EXPECT_EQ(speed[1], speed[0] + 1024) << seed;
    }
}

// A falling ball that will be below the contact point is kicked down: the
// lift comes down to half the height difference.  A ball not falling keeps
// the drawn lift, which rises above that for some draws.
TEST_F(FirstTime, AFallingBallBelowTheContactPointIsKickedDown)
{
    const BallObject ball = ballObject;
    const MatchState match = matchState;
    for (float vy : {100.0f, 0.0f}) {
        int32_t highest = -1000;
        for (uint32_t seed = 1; seed <= 12; seed++) {
            // Predicted 10 below the contact point: half of it is a lift of -5.
            int32_t L = lowContactKick(ball, match, seed, -50.0f, vy, -60.0f).lift;
            if (vy > 0.0f) {
                EXPECT_LE(L, -5) << seed;
            }
            highest = std::max(highest, L);
        }
        if (vy > 0.0f) {
            EXPECT_EQ(highest, -5);
        } else {
            EXPECT_GT(highest, -5);
        }
    }
}

// A volleyer landing against an opponent in a kicking motion draws a foul
// one time in ten.  Before the foul is recorded the check draws once more
// (its value unused) for a fouler without a caution, outside training modes
// 5 and 8: the match stream after the check is one draw further on only
// then.  A foul already pending keeps the record step from drawing.
TEST_F(FirstTime, VolleyFoulDrawsOnceMoreForAnUncautionedFouler)
{
    struct Row {
        const char *name;
        uint8_t     cautions, matchType;
        bool        extraDraw;
    } rows[] = {
        {"fouler without a caution", 0, 1, true},
        {"cautioned fouler", 1, 1, false},
        {"game mode 8", 0, 8, false},
    };
    const auto savedType = gameSettings.matchType;
    for (const Row &r : rows) {
        int fouls = 0;
        for (uint32_t seed = 1; seed <= 60; seed++) {
            PlayerObject *p = player(5, 0.0f, 0.0f, 831, 0);
            PlayerObject *o = actor(13);
            standAt(o, 150.0f, 0.0f, 0x8000);
            o->motion->motionId = 122;
            MatchPlayerRecord *rec = mtPlayerRecordOf(o);
            ASSERT_NE(rec, nullptr);
            rec->cautions = r.cautions;
            gameSettings.matchType = r.matchType;
            matchState.pendingStop = 0;
            mtRandomSeedSet(seed);
            int32_t got = actVolleyFoulCheck(p);
            uint32_t after = mtRandomSeedGet();

            mtRandomSeedSet(seed);
            bool called = mtRandomPercent(10) != 0;
            if (called && r.extraDraw)
                mtRandom(16);
            EXPECT_EQ(got, called ? 1 : 0) << r.name << " seed " << seed;
            EXPECT_EQ(after, mtRandomSeedGet()) << r.name << " seed " << seed;
            fouls += called;
        }
        EXPECT_GT(fouls, 0) << r.name;
    }
    gameSettings.matchType = savedType;
    mtPlayerRecordOf(actor(13))->cautions = 0;
}

// A running player keeps to his line: any change below speed 2048, none of
// 96 or more above 4096, and a cone that narrows to 24 at top speed.
// The strike near goal takes the whole squared distance: inside 2048 at
// once; farther only through a close chaser (512 or nearer), a ball running
// away along his line to it, or, inside 4608, a fast run at the goal.
TEST_F(FirstTime, NearGoalStrikeTable)
{
    const uint32_t in2048 = 2047u * 2047u, at2048 = 2048u * 2048u, at4608 = 4608u * 4608u, far = 5000u * 5000u;
    const struct {
        uint32_t d2;
        float    chaserX;
        int32_t  ballDir, heading, speed, want;
    } rows[] = {
        {in2048, 13000.0f, 0x8000, 0x8000, 0, 1},     {at2048, 13000.0f, 0x8000, 0x8000, 0, 0},
        {far, 13000.0f, 0x8000, 0x8000, 6000, 0},     {far, -4488.0f, 0x8000, 0x8000, 0, 1},
        {far, -4487.0f, 0x8000, 0x8000, 0, 0},        {far, 13000.0f, 0x1000, 0x8000, 0, 1},
        {at4608 - 1, 13000.0f, 0x8000, 0, 4353, 1},   {at4608 - 1, 13000.0f, 0x8000, 0, 4352, 0},
        {at4608, 13000.0f, 0x8000, 0, 6000, 0},       {at4608 - 1, 13000.0f, 0x8000, 0x2100, 6000, 0},
    };
    for (const auto &r : rows) {
        PlayerObject *p = player(5, -5000.0f, 0.0f, MOT_ID_WALK, 0);
        p->heading = static_cast<uint16_t>(r.heading);
        p->speed = r.speed;
        p->ballAngle = 0;
        actor(12)->posX = r.chaserX;
        ballObject.direction = static_cast<uint16_t>(r.ballDir);
        EXPECT_EQ(actNearGoalStrikeOk(p, r.d2), r.want)
            << r.d2 << " chaser at " << r.chaserX << " ball " << r.ballDir << " heading " << r.heading << " speed "
            << r.speed;
    }
}

// The front-on strike test by its steps, angles in 1/256 turns from the
// ball's first predicted entry e0 (the aim 41 off it, so the near-line pass
// never applies; the ball comes from straight ahead of the aim; standing).
TEST_F(FirstTime, FrontStrikeFitsTable)
{
    struct Row {
        int32_t facing, bi, back, want;   // facing and bi relative to the aim
    } rows[] = {
        {0, 38, 0, 1},     // bi 79 off e0, facing the aim with little back: fits
        {0, 39, 0, 0},     // bi 80 off e0: too far from the ball's first entry
        {0, 38, 41, 0},    // more back: on to the line test, bi 38 off the aim
        {35, 0, 39, 1},    // facing 35 off the aim: a back below 40 fits
        {35, 0, 40, 0},    // from 40 to 47 he must face bi within 32 (35 here)
        {35, 16, 44, 1},   // bi 16 off the aim, 19 off his facing: fits
        {35, 0, 48, 0},    // a back of 48 or more never fits there
        {40, 0, 0, 0},     // facing 40 off the aim never fits
    };
    PlayerObject *p = player(5, 0.0f, 0.0f, MOT_ID_WALK, 0);
    ballLine(1000.0f, -300.0f, 0.0f, 0, 5000, 0.0f);
    const int32_t e0 = mtAngleTo(0.0f, 0.0f, 1000.0f, 0.0f);
    const int32_t aim = (e0 + 41 * 256) & 0xffff;
    ballObject.direction = static_cast<uint16_t>(aim + 0x8000);
    for (const Row &r : rows) {
        p->facing = static_cast<uint16_t>(aim + r.facing * 256);
        p->heading = p->facing;
        int32_t bi = (aim + r.bi * 256) & 0xffff;
        EXPECT_EQ(actFrontStrikeFits(p, bi, aim, 0, r.back), r.want)
            << "facing " << r.facing << " bi " << r.bi << " back " << r.back;
    }
}

TEST_F(FirstTime, RunDirAllowedTable)
{
    struct Row {
        int32_t speed, dir, want;
    } rows[] = {
        {2047, 0x8000, 1}, {4097, 0x6000, 0}, {4096, 0x6000, 0}, {6400, 0x1800, 1},
        {6400, 0x1900, 0}, {3200, 0x2000, 1}, {3200, 0x2100, 0},
    };
    for (const Row &r : rows) {
        PlayerObject *p = player(5, 0.0f, 0.0f, MOT_ID_WALK, 0);
        p->speed = r.speed;
        EXPECT_EQ(actRunDirAllowed(p, r.dir), r.want) << r.speed << " " << r.dir;
    }
}

// The jump of a contact: never more than 768 down or 1152 up, and at most
// 512 either way after the aerial contest; a turn weakens a big jump.
TEST_F(FirstTime, JumpLimits)
{
    PlayerObject *p = player(5, 0.0f, 0.0f, MOT_ID_WALK, 0);
    p->speed = 6000;
    EXPECT_EQ(actContactLiftLimit(p, 122, 5000, 0), 768);
    EXPECT_GE(actContactLiftLimit(p, 122, -5000, 0), -1152);
    EXPECT_GE(actContactLiftLimit(p, 148, -5000, 0x8000), -1152);
    p->velY = -2000.0f;
    actAerialChallenge(p);
    EXPECT_EQ(p->velY, -512.0f);
    actPlanRunAndJump(p, 0x8000, 9000, -1000);
    EXPECT_GT(matchState.kickLift, -1000);
    actPlanRunAndJump(p, 0, 9000, -1000);
    EXPECT_EQ(matchState.kickLift, -1000);
    EXPECT_EQ(matchState.planSpeed, 5400);
}

// The run-and-jump plan: up to an eighth of a turn off his heading he runs at
// nine tenths of his speed and the jump is weakened by the turn itself;
// beyond it the turn past the eighth, at 60 %, cuts both the run and a jump
// of more than 512 upward; the run never drops below 10 x jump ability +
// 1536 (here 1536).  Worked by hand, integer division toward zero.
TEST_F(FirstTime, RunAndJumpPlanByTheTurn)
{
    struct Row {
        int32_t moveSpeed, dir, speed, vertical, planSpeed, planLift;
    } rows[] = {{6000, 0, 9000, -1000, 5400, -1000},      {6000, 0x2000, 9000, -1000, 5400, -750},
                {6000, 0x6000, 9000, -1000, 4200, -700},  {6000, 0x8000, 2000, -400, 2000, -400},
                {1000, 0x8000, 9000, -512, 1536, -512},   {1000, 0x8000, 9000, -513, 1536, -282}};
    for (const Row &r : rows) {
        PlayerObject *p = player(5, 0.0f, 0.0f, MOT_ID_WALK, 0);
        p->speed = r.moveSpeed;
        actPlanRunAndJump(p, r.dir, r.speed, r.vertical);
        EXPECT_EQ(matchState.planSpeed, r.planSpeed) << r.dir << " " << r.vertical;
        EXPECT_EQ(matchState.kickLift, r.planLift) << r.dir << " " << r.vertical;
    }
}

// The kick contact's first choice of motion.  Away from his own penalty
// area the aim's offset from the facing widens the offset the pick reads
// (140 below 16, 142 below 48, else 143), and a running player whose aim lies
// behind him turns with the ball (146, facing kept); deep in his own half
// the offset is taken as it is.  A ball coming back past a player turned
// away from it is played back (124), or met facing it when it is fast and
// behind him (123).  The opponent and the team-mates stand far off and play
// no contact motion.
TEST_F(FirstTime, KickContactFirstChoiceOfMotion)
{
    const struct {
        float    ballX;
        int32_t  A, Fd, aim, speed, B0, ballSpeed;
        int32_t  motion, facing;   // the facing expected after, -1: unchanged
    } rows[] = {
        {0.0f, 40, 40, 0, 0, 0, 0, 142, -1},
        {0.0f, 60, 40, 0, 0, 0, 0, 143, -1},
        {0.0f, 10, 40, 0, 0, 0, 0, 140, -1},
        {0.0f, 20, 40, 0x3c00, 0, 0, 0, 143, -1},
        {-10000.0f, 20, 40, 0x3c00, 0, 0, 0, 142, -1},
        {-10000.0f, 10, 40, 0x3c00, 0, 0, 0, 140, -1},
        {0.0f, 20, 40, 0x6400, 3000, 0, 0, 146, 0},
        {0.0f, 20, 40, 0x6400, 2560, 0, 0, 143, -1},
        {0.0f, 100, 40, 0, 0, 0x8000, 13000, 124, -1},
        {0.0f, 100, 40, 0, 0, 0, 12288, 124, -1},
        {0.0f, 100, 40, 0, 0, 0, 13000, 123, 0},
    };
    for (const auto &r : rows) {
        PlayerObject *p = player(5, 0.0f, 0.0f, MOT_ID_WALK, 0);
        actor(6)->motion->motionId = MOT_ID_WALK;
        actor(12)->motion->motionId = MOT_ID_WALK;
        matchState.padFocusId[0][1] = 6;
        p->speed = r.speed;
        p->targetFacing = 0x1234;
        p->ballAngle = 0;
        ballObject.direction = 0x8000;
        ballObject.speed = r.ballSpeed;
        mtRandomSeedSet(7);
        int32_t m = actBaseContactMotion(p, r.ballX, 2000, r.A, r.Fd, r.B0, r.aim, 0);
        EXPECT_EQ(m, r.motion) << "ball x " << r.ballX << " A " << r.A << " aim " << r.aim << " B0 " << r.B0;
        EXPECT_EQ(p->targetFacing, r.facing < 0 ? 0x1234 : r.facing) << "motion " << r.motion;
    }
}

// The side-on contact never plays a ball that comes from behind him.
TEST_F(FirstTime, SideFootNeverPlaysABallFromBehind)
{
    PlayerObject *p = player(5, 0.0f, 0.0f, MOT_ID_WALK, 0);
    p->actState = ACT_ST_HIGH_BALL;
    p->actSub = 1;
    ballLine(-200.0f, -60.0f, 0.0f, 0, 6000, 0.0f);
    p->ballAngle = 0x8000;
    EXPECT_EQ(actTrySideFootContact(p, 0, 0), 0);
    EXPECT_EQ(p->actState, 36);
    EXPECT_EQ(p->actSub, 1);
}

// The side-on contact turns the foot toward the aim: within 24 of the body
// the contact is struck along the aim (137), from 24 to 47 (138) the foot
// turns by the aim's offset times the motion's turn rate / 32, from 48 on
// (139) at most 3640 off the body.  An aim 105 or more off the body is played only
// inside the penalty area he attacks.  The ball passes far overhead, so no
// timing starts: the contact point left is the one planned for the motion and
// foot direction at the last timing, and none is planned when the aim is
// refused.
TEST_F(FirstTime, SideFootContactByTheAimsOffset)
{
    const struct {
        float    x;
        int32_t  w;
        uint16_t motion;   // 0: refused
        int32_t  e;
    } rows[] = {
        {0.0f, 10, 137, 10 * 256},     {0.0f, 23, 137, 23 * 256},  {0.0f, 24, 138, -1},
        {0.0f, 47, 138, -1},           {0.0f, 48, 139, 3640},      {0.0f, 60, 139, 3640},
        {0.0f, 104, 139, 3640},        {0.0f, 105, 0, 0},          {11000.0f, 105, 139, 3640},
        {-11000.0f, 105, 0, 0},
    };
    MtCpuAiService cpu = mtCpuAi;
    cpu.inPenaltyAreaOf = cpuInPenaltyAreaOf;
    mtCpuAiServiceSet(&cpu);
    for (const auto &r : rows) {
        PlayerObject *p = player(5, r.x, 0.0f, MOT_ID_WALK, 0);
        p->actState = ACT_ST_HIGH_BALL;
        p->actSub = 1;
        p->ballAngle = 0;
        ballLine(r.x + 300.0f, -3000.0f, 0.0f, 0x8000, 6000, 0.0f);
        actFirstPlan.contactIndex = 0;
        matchState.contactPointX = matchState.contactPointZ = 99999.0f;
        int32_t aim = r.w * 256;
        EXPECT_EQ(actTrySideFootContact(p, aim, 0), 0);
        EXPECT_EQ(p->actState, ACT_ST_HIGH_BALL);
        if (r.motion == 0) {
            EXPECT_EQ(actFirstPlan.contactIndex, 0) << "aim " << r.w << " at " << r.x;
            EXPECT_EQ(matchState.contactPointX, 99999.0f) << "aim " << r.w << " at " << r.x;
            continue;
        }
        EXPECT_EQ(actFirstPlan.contactIndex, 10) << "aim " << r.w << " at " << r.x;
        float cx = matchState.contactPointX, cz = matchState.contactPointZ;
        // 138 turns the foot from the body by w x its turn rate / 32.
        int32_t e = r.e >= 0 ? r.e : std::min(aim, r.w * actMotionTurnRate(138, 10, 45) / 32);
        mtMotionContactPoint(p, r.motion, 10, static_cast<uint16_t>(e), 1);
        EXPECT_EQ(cx, matchState.contactPointX) << "aim " << r.w << " at " << r.x;
        EXPECT_EQ(cz, matchState.contactPointZ) << "aim " << r.w << " at " << r.x;
    }
}

// The side-on body direction follows the ball's line: the angle to the ball
// while the ball runs within 32 of it, else the reverse of its direction; a
// line 96 or more off his facing is refused, and the body turns toward it
// by at most 0x3000, or 0x2000 when he runs faster than 4352.  As above the
// ball passes far overhead and the contact point left is the last timing's.
TEST_F(FirstTime, SideFootBodyFollowsTheBallsLine)
{
    const struct {
        int32_t  ballDir, ballAngle, speed, aim;
        uint16_t motion;   // 0: refused
        int32_t  e, mirror;
    } rows[] = {
        {0, 0, 0, 0, 137, 0, 1},                                   // running away along his line
        {0x1000, 0, 0, 0, 137, 0, 1},                              // within 32: the angle to it
        {0x8000, 0x1000, 0, 0, 137, 0, 1},                         // coming at him: the reverse
        {0x8000, 0x8000, 0, 0, 0, 0, 0},                           // behind him, running away
        {0x5000, 0x5000, 0, 0xf000, 139, 0x3000 - 3640, 0},        // turned by at most 0x3000
        {0x5000, 0x5000, 4352, 0xf000, 139, 0x3000 - 3640, 0},
        {0x5000, 0x5000, 4353, 0xf000, 139, 0x2000 - 3640, 0},     // running: at most 0x2000
    };
    for (const auto &r : rows) {
        PlayerObject *p = player(5, 0.0f, 0.0f, MOT_ID_WALK, 0);
        p->actState = ACT_ST_HIGH_BALL;
        p->actSub = 1;
        p->speed = r.speed;
        p->ballAngle = static_cast<uint16_t>(r.ballAngle);
        ballLine(300.0f, -3000.0f, 0.0f, r.ballDir, 6000, 0.0f);
        actFirstPlan.contactIndex = 0;
        matchState.contactPointX = matchState.contactPointZ = 99999.0f;
        EXPECT_EQ(actTrySideFootContact(p, r.aim, 0), 0);
        std::string row = "ball dir " + std::to_string(r.ballDir) + " angle " + std::to_string(r.ballAngle) +
                          " speed " + std::to_string(r.speed);
        if (r.motion == 0) {
            EXPECT_EQ(actFirstPlan.contactIndex, 0) << row;
            EXPECT_EQ(matchState.contactPointX, 99999.0f) << row;
            continue;
        }
        EXPECT_EQ(actFirstPlan.contactIndex, 10) << row;
        float cx = matchState.contactPointX, cz = matchState.contactPointZ;
        mtMotionContactPoint(p, r.motion, 10, static_cast<uint16_t>(r.e), r.mirror);
        EXPECT_EQ(cx, matchState.contactPointX) << row;
        EXPECT_EQ(cz, matchState.contactPointZ) << row;
    }
}

// A side-on contact on a ball above the contact point jumps to meet it, up
// by at most 512 + 5 x his jumping ability (word 4 of the record, bits 0-6,
// floor 50; here the best, 99).  A standing player, the ball hanging ahead
// at the first timing's entry at a range of heights.
static uint32_t bestJumperWord(const PlayerObject *, int32_t w) { return w == 5 ? 99u : 0u; }

TEST_F(FirstTime, SideFootJumpsAtMost512AndFiveTimesHisJump)
{
    MtFlowService jumper = {};
    jumper.abilityWord = bestJumperWord;
    mtFlowServiceSet(&jumper);
    int32_t h = actMotionFrames(4.0f, motTimeStep);
    int32_t most = 0;
    float least = 0.0f;
    for (float y = -20.0f; y >= -600.0f; y -= 4.0f) {
        PlayerObject *p = player(5, -5000.0f, 0.0f, MOT_ID_WALK, 0);
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        p->actState = ACT_ST_HIGH_BALL;
        p->actSub = 2;
        p->ballAngle = 0;
        p->velY = 0.0f;
        matchState.ballOwnerId = 0;
        mtRandomSeedSet(7);
        ballLine(-4840.0f, -1500.0f, 0.0f, 0x8000, 6000, 0.0f);
        ballObject.predY[h] = y;
        most = 512 + 5 * actAbility(p, 5, 0, 50);
        if (actTrySideFootContact(p, 0, 0) == 0)
            continue;
        ASSERT_EQ(ftp::framesW(p), h);
        least = std::min(least, p->velY);
    }
    ASSERT_GT(most, 512);
    EXPECT_EQ(least, static_cast<float>(-most));
}

// A player 200 cm tall: ability word 11 holds his height above 148 in its
// top six bits.
static uint32_t tallPlayerWord(const PlayerObject *, int32_t w) { return w == 11 ? (52u << 26) : 0u; }

// No header within 16 frames of the last touch (the 17th plans it) or for a
// ball no higher than 88; no dropping-ball volley on a ball rising faster
// than 3008 or lower than 256 one frame ahead.
TEST_F(FirstTime, HeaderAndVolleyGates)
{
    // A ball hanging at head height just ahead of a standing player: headed
    // 17 frames after the last touch, not 16.
    for (int16_t touch : {16, 17}) {
        PlayerObject *p = player(5, 0.0f, 0.0f, MOT_ID_WALK, 0);
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        p->actState = ACT_ST_HIGH_BALL;
        p->topSpeed = 6400;
        matchState.ballOwnerId = 0;
        matchState.touchCount = touch;
        mtRandomSeedSet(7);
        ballLine(300.0f, -400.0f, 0.0f, 0x8000, 2000, 0.0f);
        EXPECT_EQ(actTryHeader(p), touch == 17 ? 1 : 0) << "touch age " << touch;
        EXPECT_EQ(p->actState, touch == 17 ? 42 : 36) << "touch age " << touch;
    }
    // The height gate.  Only the header that sends the ball back past him
    // (motion 18, aimed more than 96 off the ball) takes a ball at knee
    // height: its contact fits any ball no higher than 96 x his height / 183
    // (104 for him), so below that only the gate of 88 stops the plan.  He
    // faces his own goal with the ball coming at him 80 away, 0x2c00 off his
    // facing, and his clearance aims back up the pitch.
    MtFlowService saved = mtFlow;
    MtFlowService tall = {};
    tall.abilityWord = tallPlayerWord;
    mtFlowServiceSet(&tall);
    const struct {
        int height, planned;
    } heights[] = {{80, 0}, {84, 0}, {88, 0}, {89, 1}, {96, 1}};
    for (const auto &h : heights) {
        PlayerObject *p = player(5, 0.0f, 0.0f, MOT_ID_WALK, 0);
        p->facing = p->heading = 0x8000;
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        p->actState = ACT_ST_HIGH_BALL;
        p->topSpeed = 6400;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 100;
        mtRandomSeedSet(7);
        ballLine(-37.712f, static_cast<float>(-h.height), -70.554f, 0xd400, 2000, 0.0f);
        EXPECT_EQ(actTryHeader(p), h.planned) << "ball height " << h.height;
        EXPECT_EQ(p->actState, h.planned ? 42 : 36) << "ball height " << h.height;
        if (h.planned) {
            EXPECT_EQ(p->motion->motionId, 18) << "ball height " << h.height;
        }
    }
    mtFlowServiceSet(&saved);

    // The volley's gates look at the ball one frame ahead; its timings look
    // further on.  A standing player with the ball hanging at his volley's
    // contact height at every timing, ahead of the contact point by half
    // the run of the last timing, plans the volley; only the ball's height
    // one frame ahead (at least 256) and its rise (no faster than 3008)
    // change between the rows.
    const struct {
        float entry0Y, vy;
        int   planned;
    } volleys[] = {{-300.0f, 0.0f, 1},     {-256.0f, 0.0f, 1},     {-255.0f, 0.0f, 0},
                   {-200.0f, 0.0f, 0},     {-300.0f, -3008.0f, 1}, {-300.0f, -3009.0f, 0},
                   {-300.0f, -3100.0f, 0}};
    for (const auto &v : volleys) {
        PlayerObject *p = player(5, -5000.0f, 0.0f, MOT_ID_WALK, 0);
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 2;
        p->topSpeed = 6400;
        p->ballAngle = 0;
        ftp::aimW(p) = 0;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 100;
        mtRandomSeedSet(7);
        ballLine(-4840.0f, -300.0f, 0.0f, 0x8000, 6000, 0.0f);
        int32_t aim = actShotAimDir(p, 16, 0) & 0xffff;
        int32_t m = actPickState34Motion(p, aim, 0, mtAngleDiff8(aim, 0), 16);
        mtMotionContactPoint(p, static_cast<uint16_t>(m), 16, matchState.planHeading, matchState.planMirror);
        float run = 1536.0f * 13.0f / gameSettings.speedDivisor;
        ballLine(matchState.contactPointX + run / 2.0f, matchState.contactPointY, 0.0f, 0x8000, 6000, v.vy);
        ballObject.predY[0] = v.entry0Y;
        mtRandomSeedSet(7);
        EXPECT_EQ(actPlanState34(p), v.planned) << "one frame ahead at " << v.entry0Y << ", vertical speed " << v.vy;
    }
    PlayerObject *p = player(5, 0.0f, 0.0f, MOT_ID_WALK, 0);
    p->actState = ACT_ST_HIGH_BALL;
    matchState.touchCount = 100;
    ballLine(300.0f, -3000.0f, 0.0f, 0x8000, 6000, 0.0f);
    EXPECT_EQ(actTryState34(p), 255);
    EXPECT_EQ(p->actState, 36);
}

// A player waiting under a loose high ball (42, sub-state 1) gives up to
// free running (state 1) when the ball was touched exactly one frame ago;
// touched longer ago (2 frames, 50 frames) he keeps waiting under it.
TEST_F(FirstTime, HeaderWaitGivesUpForATouchOneFrameOld)
{
    struct Row {
        int16_t touch;
        uint8_t want;
    } rows[] = {{1, ACT_ST_FREE_RUN}, {2, ACT_ST_HEADER}, {50, ACT_ST_HEADER}};
    for (const Row &r : rows) {
        PlayerObject *p = player(5, 0.0f, 0.0f, MOT_ID_WALK, 0);
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        p->topSpeed = 6400;
        p->aimDir = 0;
        p->actState = ACT_ST_HEADER;
        p->actSub = 0;
        p->inputHeld = p->inputPressed = 0;
        // The ball hanging high ahead of him: well above any header.
        ballLine(900.0f, -1400.0f, 0.0f, 0x8000, 2000, 0.0f);
        matchState.ballOwnerId = 0;
        matchState.touchCount = r.touch;
        mtRandomSeedSet(7);
        actState42(p);
        EXPECT_EQ(p->actState, r.want) << "touch " << r.touch;
        if (r.want == ACT_ST_HEADER) {
            EXPECT_EQ(p->actSub, 1) << "touch " << r.touch;
        }
    }
}

// A clearance from deep in his own half is kept out of his own goal mouth;
// a direction near the attack, or a player farther out, is left alone.
TEST_F(FirstTime, OwnGoalGuard)
{
    PlayerObject *p = player(5, -12000.0f, 300.0f, MOT_ID_WALK, 0);
    p->aimDir = 0;
    int32_t intoGoal = mtAngleTo(p->posX, p->posZ, -13465.0f, 500.0f) & 0xffff;
    int32_t g = actOwnGoalGuard(p, intoGoal);
    EXPECT_NE(g, intoGoal);
    EXPECT_EQ(g, mtAngleTo(p->posX, p->posZ, -13465.0f, 5160.0f) & 0xffff);
    EXPECT_EQ(actOwnGoalGuard(p, 0x3000), 0x3000);
    p->posZ = 3000.0f;
    intoGoal = mtAngleTo(p->posX, p->posZ, -13465.0f, 500.0f) & 0xffff;
    EXPECT_EQ(actOwnGoalGuard(p, intoGoal), 0x8000);
    p->posX = -9000.0f;
    EXPECT_EQ(actOwnGoalGuard(p, 0x8000), 0x8000);
    // Strictly within 256 of his own goal line he clears toward a point a
    // tenth of his depth out of it, not along the line; from 256 out, toward
    // the line itself.
    for (float out : {165.0f, 255.0f, 256.0f}) {
        SCOPED_TRACE(out);
        p->posX = -13465.0f + out;
        p->posZ = 300.0f;
        intoGoal = mtAngleTo(p->posX, p->posZ, -13465.0f, 500.0f) & 0xffff;
        const float x = out < 256.0f ? 0.9f * p->posX : -13465.0f;
        EXPECT_EQ(actOwnGoalGuard(p, intoGoal), mtAngleTo(p->posX, p->posZ, x, 5160.0f) & 0xffff);
    }
}

// A player running on who is not the side's nearest gives up a frame after
// anybody touches the ball, unless he stands in his own penalty area or is
// a goalkeeper; the same for either side, each with its own area.  The
// side's nearest is the one the team AI names, not what the last
// nearest-player search (any search of any player) left behind.
TEST_F(FirstTime, RunOnGivesUpAfterATouchOutsideHisArea)
{
    struct Row {
        uint8_t id;
        float x, z;
        bool nearest, gives;
    } rows[] = {{5, 0.0f, 0.0f, false, true},
                {5, -11000.0f, 0.0f, false, false},
                {5, -11000.0f, 6000.0f, false, true},
                {5, 11000.0f, 0.0f, false, true},      // the other side's area
                {5, 0.0f, 0.0f, true, false},
                {1, 0.0f, 0.0f, false, false},         // the keeper
                {16, 0.0f, 0.0f, false, true},
                {16, 11000.0f, 0.0f, false, false},
                {16, 11000.0f, 6000.0f, false, true},
                {16, -11000.0f, 0.0f, false, true},
                {16, 0.0f, 0.0f, true, false},
                {12, 0.0f, 0.0f, false, false}};
    for (const Row &r : rows) {
        PlayerObject *p = player(r.id, r.x, r.z, MOT_ID_WALK, 0);
        int side = p->side & 1;
        uint8_t other = side ? 17 : 6;
        matchState.padFocusId[0][0] = 6;
        matchState.padFocusId[side][0] = r.nearest ? p->id : other;
        matchState.sideChasers[side][0] = r.nearest ? other : p->id;
        p->actState = ACT_ST_RUN_ON;
        p->actSub = 1;
        matchState.touchCount = 1;
        float ahead = side ? -3000.0f : 3000.0f;
        ballLine(r.x + ahead, -900.0f, r.z, side ? 0 : 0x8000, 6000, 0.0f);
        actStateRunOnContact(p);
        EXPECT_EQ(p->actState == ACT_ST_FREE_RUN, r.gives)
            << "actor " << int(r.id) << " at " << r.x << " " << r.z << (r.nearest ? " nearest" : "");
    }
    matchState.padFocusId[1][0] = 12;
    matchState.sideChasers[1][0] = 12;
}

// A player running on after a ball still high above him waits four seconds
// (4 x the frame rate) and goes back to his run to the AI target on the
// frame after.
TEST_F(FirstTime, RunOnWaitsFourSecondsForAHighBall)
{
    const uint8_t kept = gameSettings.frameRate;
    for (uint8_t rate : {60, 50}) {
        gameSettings.frameRate = rate;
        PlayerObject *p = player(5, 0.0f, 0.0f, MOT_ID_WALK, 0);
        p->actState = ACT_ST_RUN_ON;
        p->actSub = 1;
        matchState.ballOwnerId = 0;
        matchState.ballHolderId = 0;
        matchState.keeperHoldsBall = 0;
        matchState.touchCount = 100;
        ballLine(3000.0f, -900.0f, 0.0f, 0x8000, 6000, 0.0f);
        ftp::waitW(p) = 4 * rate - 1;
        actStateRunOnContact(p);
        EXPECT_EQ(p->actState, ACT_ST_RUN_ON) << "at " << int(rate) << " a frame";
        EXPECT_EQ(ftp::waitW(p), 4 * rate);
        actStateRunOnContact(p);
        EXPECT_EQ(p->actState, ACT_ST_RUN_TO_TARGET) << "at " << int(rate) << " a frame";
    }
    gameSettings.frameRate = kept;
}

// A ball that comes down to head height far ahead on his line (here 20
// frames on, on the ground from then) sends a player at full pace after it
// once the run it asks for is more than 512 above his top speed: states 38
// and 39 go for the loose ball (27 at sub-state 98), state 40 to the
// goal-line clearance (10 at sub-state 16, kind 1).  At exactly 512 above
// he keeps trying for the contact.  The ball stays 50 above his head until
// it lands, so he neither gives the contact up nor waits for it to drop.
TEST_F(FirstTime, RunOnGoesAfterABallComingDownFarAheadOnHisLine)
{
    const float div = gameSettings.speedDivisor;
    const int32_t F = 20;
    auto needAt = [&](int32_t d) { return static_cast<int32_t>(static_cast<float>(d) * div / static_cast<float>(F)); };
    int32_t d = 1;
    while (needAt(d) <= 6400 + 512)
        d++;
    ASSERT_EQ(needAt(d - 1), 6400 + 512) << "the distance that asks for exactly 512 more";
    const struct {
        uint8_t state;
        int32_t dist;
        uint8_t wantState;
        uint16_t wantSub;
    } rows[] = {{ACT_ST_RUN_ON, d, ACT_ST_LOOSE_BALL, 98},
                {ACT_ST_RUN_ON_SHOT, d, ACT_ST_LOOSE_BALL, 98},
                {ACT_ST_RUN_ON_CLEAR, d, ACT_ST_FIRST_TIME, 16},
                {ACT_ST_RUN_ON, d - 1, 0, 0},
                {ACT_ST_RUN_ON_CLEAR, d - 1, 0, 0}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(r.state) << " at " << r.dist);
        PlayerObject *p = player(5, -2000.0f, 0.0f, MOT_ID_RUN, 0);
        p->actState = r.state;
        p->actSub = 1;
        p->cpuCapable = 2;
        ftp::receiver(p) = 255;
        ftp::waitW(p) = 0;
        p->topSpeed = 6400;
        p->speed = 6400;
        p->ballAngle = 0;
        p->ballDistSq = 0;
        if (r.state == ACT_ST_RUN_ON_CLEAR)
            p->facing = 0x8000;   // his back to the goal he attacks: no header is tried
        matchState.ballOwnerId = 0;
        matchState.ballHolderId = 0;
        matchState.keeperHoldsBall = 0;
        const float head = static_cast<float>(-ftp::hd(p, 419));
        ballLine(0.0f, head - 50.0f, 0.0f, 0, 6000, 0.0f);
        for (int k = 0; k < BALL_PRED_FRAMES; k++) {
            ballObject.predX[k] = -2000.0f + static_cast<float>(r.dist) * static_cast<float>(k + 1) / F;
            if (k >= F - 1) {
                ballObject.predX[k] = -2000.0f + static_cast<float>(r.dist);
                ballObject.predY[k] = -28.0f;
            }
        }
        ballObject.posX = -1000.0f;
        ballObject.posY = -28.0f;
        actStateRunOnContact(p);
        if (r.wantSub != 0) {
            EXPECT_EQ(p->actState, r.wantState);
            EXPECT_EQ(p->actSub, r.wantSub);
            if (r.wantState == ACT_ST_FIRST_TIME) {
                EXPECT_EQ(ftp::kindB(p), 1);
            }
        } else {
            EXPECT_FALSE((p->actState == ACT_ST_LOOSE_BALL && p->actSub == 98) ||
                         (p->actState == ACT_ST_FIRST_TIME && p->actSub == 16))
                << int(p->actState) << "." << p->actSub;
        }
    }
}

// A clearing header leaves between 10240 and 40960 whatever the kick power
// and the motion; a body contact's record in the planning word (0x7fffffff)
// must not overflow the facing limit.
TEST_F(FirstTime, ClearingHeaderSpeedBounds)
{
    struct Row {
        uint16_t motion;
        uint16_t boost;
        int32_t  planned;
    } rows[] = {
        {18, 65535, 0}, {18, 0, 0}, {16, 65535, 6000}, {16, 0, 0}, {17, 40000, 0x7fffffff}, {15, 65535, 0},
    };
    for (const Row &r : rows) {
        for (uint32_t seed = 1; seed <= 8; seed++) {
            mtRandomSeedSet(seed);
            PlayerObject *p = player(5, -2000.0f, 0.0f, r.motion, 0);
            MotionInstance *mi = p->motion.get();
            motStart(mi, r.motion, 0.0f);
            // One step before the key frame: the state plays the clip on
            // to it.
            float key = motRecTime(mi->record.keyFrame);
            mi->time = key - mi->rate;
            mi->prevTime = mi->time - mi->rate;
            p->kickBoost = r.boost;
            p->actState = ACT_ST_HEADER;
            p->actSub = 2;
            ftp::aimW(p) = 0x8000;
            ftp::heightW(p) = r.planned;
            ballObject.state = BALL_FLIGHT;
            matchState.ballOwnerId = 0;
            matchState.touchCount = 100;
            ftp::contactAt(p, r.motion, static_cast<int32_t>(key + 0.4f), p->facing, 0);
            ballLine(matchState.contactPointX, matchState.contactPointY, matchState.contactPointZ, 0x8000, 9000,
                     0.0f);
            actState42(p);
            ASSERT_EQ(p->actSub, 3) << r.motion;
            ASSERT_EQ(ballObject.state, BALL_TOUCHED) << r.motion << " seed " << seed;
            EXPECT_GE(ballObject.speed, 10240) << r.motion << " seed " << seed;
            EXPECT_LE(ballObject.speed, 40960) << r.motion << " seed " << seed;
            // The backward header is held to 10240 before the lift takes its
            // share, so it always leaves at the floor.
            if (r.motion == 18) {
                EXPECT_EQ(ballObject.speed, 10240) << "seed " << seed;
            }
        }
    }
}

// A planned header plays its clip on a step a frame: it reaches the key
// frame (sub-state 3, here without the ball) and, once the clip has ended,
// the player leaves the header state.  Driving the actor alone never played
// the clip on, and a header stood at its first frame for good.
TEST_F(FirstTime, HeaderClipPlaysOnToItsEnd)
{
    for (uint16_t m : {15, 16, 17, 18, 497}) {
        PlayerObject *p = player(5, -2000.0f, 0.0f, m, 0);
        MotionInstance *mi = p->motion.get();
        motStart(mi, m, 0.0f);
        p->actState = ACT_ST_HEADER;
        p->actSub = 2;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 100;
        ballLine(3000.0f, -500.0f, 3000.0f, 0, 6000, 0.0f);
        const int clipFrames = static_cast<int>(motFrameCount(m) / mi->rate) + 4;
        int frames = 0;
        float last = mi->time;
        while (p->actState == ACT_ST_HEADER && p->actSub == 2 && frames < clipFrames) {
            actState42(p);
            frames++;
            if (p->actSub == 2) {
                ASSERT_GT(mi->time, last) << m << ": the clip stands at frame " << frames;
            }
            last = mi->time;
        }
        EXPECT_EQ(p->actSub, 3) << m << ": the key frame never came";
        while (p->actState == ACT_ST_HEADER && frames < clipFrames)
        {
            actState42(p);
            frames++;
        }
        EXPECT_NE(p->actState, 42) << m << ": still heading after " << frames << " frames";
    }
}

// The turn back toward the ball after a strike: never after the motions that
// end facing the ball's way, and for the others only at a run (1024 or more
// with a body contact, which takes away the random gate).
TEST_F(FirstTime, TurnBackToBallMotionsAndSpeed)
{
    const struct {
        uint16_t motion;
        int32_t  speed, turned;
    } rows[] = {{129, 6000, 0}, {141, 6000, 0}, {144, 6000, 0}, {145, 6000, 0}, {153, 6000, 0},
                {516, 6000, 0}, {122, 6000, 1}, {122, 1023, 0}, {122, 1024, 1}};
    for (const auto &r : rows) {
        PlayerObject *p = player(5, -5000.0f, 0.0f, r.motion, 0);
        motStart(p->motion.get(), r.motion, 0.0f);
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 0;
        p->speed = r.speed;
        p->bumped = 1;
        matchState.ballOwnerId = 0;
        mtRandomSeedSet(7);
        EXPECT_EQ(actTurnBackToBall(p), r.turned) << r.motion << " at " << r.speed;
        EXPECT_EQ(p->actState, r.turned ? ACT_ST_DROP_VOLLEY : ACT_ST_FREE_RUN) << r.motion << " at " << r.speed;
        if (r.turned) {
            EXPECT_EQ(p->actSub, 128) << r.motion;
        }
    }
}

// The balance test after a strike, at its one frame, splits the turns at
// 96: a player turned 95 off his run who keeps his balance is knocked side-on
// (motion 832, state 20 sub-state 136); at 96 he never is (he stumbles,
// spins or stays up).  Full balance, a fast planned run and another player
// the last to touch keep the early return of the large turn out.
TEST_F(FirstTime, StrikeBalanceSplitsTheTurnAt96)
{
    // Below 48 the small-turn reactions answer instead, which never fall
    // sideways into state 20.
    for (int32_t b : {47, 48, 95, 96}) {
        for (uint32_t seed = 1; seed <= 8; seed++) {
            mtRandomSeedSet(seed);
            PlayerObject *p = player(5, -5000.0f, 0.0f, 122, 0);
            MotionInstance *mi = p->motion.get();
            motStart(mi, 122, 0.0f);
            const float c = static_cast<float>(2 * static_cast<int32_t>(mi->record.syncStart) + 1);
            mi->time = c;
            mi->prevTime = c - 1.0f;
            mi->rate = 1.0f;
            p->actState = ACT_ST_DROP_VOLLEY;
            p->actSub = 3;
            p->bodyStrength = 100;
            p->bumped = 0;
            p->speed = 5000;
            p->heading = static_cast<uint16_t>(b * 256);
            ftp::runW(p) = 5000;
            matchState.lastTouchers[0] = 9;
            actStrikeBalanceCheck(p);
            const bool side = p->motion->motionId == MOT_ID_TACKLED_FROM_SIDE && p->actState == ACT_ST_TACKLED &&
                              p->actSub == 136;
            EXPECT_EQ(side, b >= 48 && b < 96) << b << " seed " << seed;
        }
    }
}

// ---------------------------------------------------------------------------
// The order of the contact timings.  Each timing meets the ball at its own
// prediction entry.  A timing is shut by a ball its planner refuses at once
// at that entry (on the ground for a first-time contact, far overhead for a
// side-on or kick contact, beyond the goal line for a volley) and opened by a
// height it can meet, with every other timing shut.  With any set of timings
// open, the planner takes the first open one.  A standing player meets a ball
// hanging ahead of him; the first-time planner, which plays only a ball at
// least 144 x h / 183 up, gets a player running on after a ball that keeps
// ahead of him, lifted off the ground so that his contact point reaches that
// height whatever the clip's contact track.  The volley's ball hangs where
// its contact point reaches it at every timing: the kick holds its contact
// point through the clip, so the timings differ only in how far the body
// runs, and a standing volleyer's run is at least 1536 a frame; the ball
// hangs at the contact height, ahead of the contact point by half the run of
// the shortest timing.
TEST_F(FirstTime, ContactPlannersTakeTheFirstFeasibleTiming)
{
    struct Planner {
        const char *name;
        uint8_t     state;
        std::vector<int> entries;    // prediction entry of each timing, in order
        float       shutY;
        bool        shutPastLine;
        float       entry0Y;         // the ball's height one frame ahead
        int32_t     runSpeed;        // his run toward +x (0: standing)
        std::function<int(PlayerObject *)> run;   // the entry planned for, -1 none
        float       hangX = -4840.0f;  // a standing player's ball (he stands at -5000)
        float       openY = 0.0f;      // the height of an open timing (0: the first met)
        // Where a running player's ball starts: just beyond the reach of
        // his contact motions' feet.
        float       runFromX = -4918.0f;
    };
    float rate = 0.0f;
    {
        PlayerObject *p = player(5, -5000.0f, 0.0f, MOT_ID_WALK, 0);
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        rate = actContactRate(p);
    }
    auto frames = [](float n, float r) { return actMotionFrames(n, r); };
    std::vector<Planner> planners = {
        {"first-time (6,4) (6,2) (6,0) (8,0) (10,0)",
         38,
         {frames(2, rate), frames(4, rate), frames(6, rate), frames(8, rate), frames(10, rate)},
         0.0f,
         false,
         0.0f,
         5000,
         [](PlayerObject *p) {
             if (actTryFirstTimeContact(p, 0, 0) == 0 || p->actState != ACT_ST_RUN_ON)
                 return -1;
             return static_cast<int>(ftp::framesW(p)) * 100 + ftp::contactIdx(p);
         }},
        {"volley 16 15 14 12",
         1,
         {16, 15, 14, 12},
         -300.0f,
         true,
         -300.0f,
         0,
         [](PlayerObject *p) {
             if (actPlanState34(p) == 0 || p->actState != ACT_ST_DROP_VOLLEY)
                 return -1;
             return static_cast<int>(ftp::contactIdx(p)) - (p->motion->time >= 1.5f ? 2 : 0);
         }},
        {"kick contact 16 14 12",
         36,
         {frames(16, motTimeStep), frames(14, motTimeStep), frames(12, motTimeStep)},
         -1500.0f,
         false,
         -1500.0f,
         0,
         [](PlayerObject *p) {
             if (actTryKickContact(p, motTimeStep) == 0 || p->actState != ACT_ST_HIGH_BALL)
                 return -1;
             return static_cast<int>(ftp::contactIdx(p));
         }},
        {"side-on 4 6 8 10",
         36,
         {frames(4, motTimeStep), frames(6, motTimeStep), frames(8, motTimeStep), frames(10, motTimeStep)},
         -1500.0f,
         false,
         -1500.0f,
         0,
         [](PlayerObject *p) {
             if (actTrySideFootContact(p, 0, 0) == 0 || p->actState != ACT_ST_HIGH_BALL)
                 return -1;
             EXPECT_EQ(ftp::contactIdx(p), 10) << "side-on contacts are always at position 10";
             return static_cast<int>(ftp::framesW(p));
         }},
    };
    // Puts the player and the ball of planner pl with the timings of `open`
    // at their heights.
    auto stage = [&](const Planner &pl, const std::vector<float> &open) {
        PlayerObject *p = player(5, -5000.0f, 0.0f, MOT_ID_WALK, 0);
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        p->actState = pl.state;
        p->actSub = 2;
        p->topSpeed = 6400;
        p->posY = pl.runSpeed ? -170.0f : 0.0f;
        p->speed = pl.runSpeed;
        p->velX = static_cast<float>(pl.runSpeed) / gameSettings.speedDivisor;
        p->velY = p->velZ = 0.0f;
        p->ballAngle = 0;
        ftp::aimW(p) = 0;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 100;
        mtRandomSeedSet(7);
        // A running player meets a ball that runs on ahead of him;
        // a standing one a ball that hangs 160 units ahead.
        if (pl.runSpeed)
            ballLine(pl.runFromX, pl.shutY, 0.0f, 0, 4600, 0.0f);
        else
            ballLine(pl.hangX, pl.shutY, 0.0f, 0x8000, 6000, 0.0f);
        for (int e = 0; pl.runSpeed && e < BALL_PRED_FRAMES; e++)
            ballObject.predX[e] += 20.0f * static_cast<float>(e + 1);
        ballObject.predY[0] = pl.entry0Y;
        for (size_t t = 0; t < pl.entries.size(); t++) {
            int e = pl.entries[t];
            if (open[t] != 0.0f)
                ballObject.predY[e] = open[t];
            else if (pl.shutPastLine)
                ballObject.predX[e] = 14000.0f;
        }
        return p;
    };
    {
        // The volleyer's contact point: the motion, body and foot his planner
        // picks for the ball straight ahead (its contact point is the same at
        // every timing).
        Planner &v = planners[1];
        PlayerObject *p = stage(v, std::vector<float>(v.entries.size(), 0.0f));
        int32_t aim = actShotAimDir(p, 16, 0) & 0xffff;
        int32_t m = actPickState34Motion(p, aim, 0, mtAngleDiff8(aim, 0), 16);
        mtMotionContactPoint(p, static_cast<uint16_t>(m), 16, matchState.planHeading, matchState.planMirror);
        float run = 1536.0f * static_cast<float>(v.entries.back() + 1) / gameSettings.speedDivisor;
        v.hangX = matchState.contactPointX + run / 2.0f;
        v.openY = matchState.contactPointY;
        ASSERT_LT(std::fabs(matchState.contactPointZ), run / 2.0f) << "the volley's foot is off the ball's line";
    }
    for (const Planner &pl : planners) {
        size_t n = pl.entries.size();
        auto play = [&](const std::vector<float> &open) { return pl.run(stage(pl, open)); };
        // A height each timing meets when it alone is open, and what it plans.
        std::vector<float> height(n, 0.0f);
        std::vector<int> result(n, -1);
        for (size_t t = 0; t < n; t++) {
            if (pl.openY != 0.0f) {
                std::vector<float> open(n, 0.0f);
                open[t] = height[t] = pl.openY;
                result[t] = play(open);
            }
            for (float y = -20.0f; y >= -600.0f && result[t] < 0 && pl.openY == 0.0f; y -= 10.0f) {
                std::vector<float> open(n, 0.0f);
                open[t] = y;
                result[t] = play(open);
                height[t] = y;
            }
            ASSERT_GE(result[t], 0) << pl.name << ": timing " << t << " meets the ball at no height";
        }
        ASSERT_EQ(std::set<int>(result.begin(), result.end()).size(), n) << pl.name << ": two timings plan alike";
        // Every set of open timings: the first open one is taken.
        for (uint32_t mask = 1; mask < (1u << n); mask++) {
            std::vector<float> open(n, 0.0f);
            size_t first = n;
            for (size_t t = 0; t < n; t++) {
                if (mask & (1u << t)) {
                    open[t] = height[t];
                    first = std::min(first, t);
                }
            }
            EXPECT_EQ(play(open), result[first]) << pl.name << ", open timings mask " << mask;
        }
    }
}

// The kick contact's body before the timings: a ball that runs out of his
// own penalty area's depth behind him (96 or more off the attack) turns him
// into a clearance toward a touchline, which sets the aim; a 143 turns the
// body 0xe38 off the reference direction, which is the ball's reverse line
// when that is near the ball now, else the ball's point ahead when he faces
// it, else the ball now.  The ball passes far above him, so no timing meets
// it and the planned body stays.
TEST_F(FirstTime, KickContactBodyBeforeTheTimings)
{
    auto stage = [&](float x, uint16_t facing, float x0, float z0, float xAhead, float zAhead, int32_t ballDir,
                     int32_t aim) {
        PlayerObject *p = player(5, x, 0.0f, MOT_ID_WALK, 0);
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        p->actState = ACT_ST_HIGH_BALL;
        p->actSub = 2;
        p->topSpeed = 6400;
        p->facing = p->heading = p->targetFacing = facing;
        p->velX = p->velY = p->velZ = 0.0f;
        ftp::aimW(p) = aim;
        matchState.ballOwnerId = 0;
        mtRandomSeedSet(7);
        ballLine(xAhead, -1500.0f, zAhead, ballDir, 6000, 0.0f);
        ballObject.predX[0] = x0;
        ballObject.predZ[0] = z0;
        return p;
    };
    // Clearance from deep: the ball's point ahead straight behind him, the
    // attack 96 (95) off it.
    const struct {
        int32_t attackOff;
        bool clears;
    } deep[] = {{0x6000, true}, {0x5fff, false}};
    for (const auto &r : deep) {
        SCOPED_TRACE(r.attackOff);
        PlayerObject *p = stage(-9000.0f, 0x8000, -9700.0f, 0.0f, -9700.0f, 0.0f, 0, 0x1111);
        p->aimDir = static_cast<uint16_t>(0x8000 + r.attackOff);
        EXPECT_EQ(actTryKickContact(p, motTimeStep), 0);
        EXPECT_EQ(ftp::aimW(p) != 0x1111, r.clears);
    }
    // Reference direction: the ball now straight ahead (+x, angle 0), its
    // point ahead to his left (-z, 0x4000); the aim 48 off the reference
    // direction picks 143.
    const struct {
        const char *name;
        uint16_t facing;
        int32_t ballDir, aim, ref;
    } refs[] = {
        {"the reverse line near the ball now", 0xc000, 0x8000, 0xd000, 0},
        {"the reverse line near the point ahead only: the ball now", 0xc000, 0xc000, 0xd000, 0},
        {"facing the point ahead", 0x4000, 0x4000, 0x7000, 0x4000},
    };
    for (const auto &r : refs) {
        SCOPED_TRACE(r.name);
        PlayerObject *p = stage(-5000.0f, r.facing, -4800.0f, 0.0f, -5000.0f, -200.0f, r.ballDir, r.aim);
        EXPECT_EQ(actTryKickContact(p, motTimeStep), 0);
        EXPECT_EQ(mtAngleDiff(p->targetFacing, r.ref), 0xe38) << std::hex << p->targetFacing;
    }
    // A 143 that must run more than 2560 for its contact, heading for the
    // ball but facing 96 off it: in the clearance state his body turns onto
    // the ball now (0); in the plain state it keeps the 143's turn.
    for (uint8_t state : {ACT_ST_HIGH_BALL_CLEAR, ACT_ST_HIGH_BALL}) {
        SCOPED_TRACE(static_cast<int>(state));
        PlayerObject *p = stage(-5000.0f, 0x6000, -4600.0f, 0.0f, -4600.0f, 0.0f, 0x8000, 0x3000);
        p->actState = state;
        p->heading = 0;
        EXPECT_EQ(actTryKickContact(p, motTimeStep), 0);
        EXPECT_EQ(mtAngleDiff(p->targetFacing, 0), state == ACT_ST_HIGH_BALL_CLEAR ? 0 : 0xe38);
    }
}

// The first-time contact motions meet the balls the planner takes: a
// standing player plays a ball coming at him first time from just above the
// knee up to the chest, with a first-choice contact or, lower down, its low
// replacement.
TEST_F(FirstTime, AStandingPlayerMeetsABallFromKneeToChestFirstTime)
{
    actorTestBodiesOf183();   // knee to chest of a 183 cm body
    for (float y : {-160.0f, -200.0f, -240.0f, -280.0f}) {
        PlayerObject *p = standingBeforeSlowBall(y);
        EXPECT_EQ(actTryFirstTimeContact(p, 0, 0), 1) << "ball at " << y;
        EXPECT_EQ(p->actState, 38) << "ball at " << y;
        EXPECT_EQ(p->actSub, 3) << "ball at " << y;
    }
}

namespace {

// Starts motion m on player p with its clock just before time `at`, and puts
// the ball where the clip's contact point will be once the next step reaches
// it; `above` lifts the ball over that point.
void atContactNextStep(PlayerObject *p, uint16_t m, float at, float above, int32_t ballSpeed)
{
    MotionInstance *mi = p->motion.get();
    p->velX = p->velY = p->velZ = 0.0f;
    motStart(mi, m, 0.0f);
    mi->fading = 0;
    mi->time = at - mi->rate;
    mi->prevTime = mi->time - mi->rate;
    ftp::contactAt(p, m, static_cast<int32_t>(at + 0.4f), p->facing, mi->mirror);
    float x = matchState.contactPointX, y = matchState.contactPointY - above, z = matchState.contactPointZ;
    for (int k = 0; k < BALL_PRED_FRAMES; k++) {
        ballObject.predX[k] = x;
        ballObject.predY[k] = y;
        ballObject.predZ[k] = z;
        ballObject.predSpeed[k] = ballSpeed;
    }
    ballObject.posX = x;
    ballObject.posY = y;
    ballObject.posZ = z;
    ballObject.direction = 0x8000;   // toward him
    ballObject.speed = ballSpeed;
    ballObject.vertSpeed = 0.0f;
    ballObject.state = BALL_FLIGHT;
    matchState.ballOwnerId = 0;
    matchState.lastTouchers[0] = 14;
    matchState.touchCount = 100;
}

}  // namespace

// The volley on a dropping ball strikes nothing before its clip reaches time
// 12, however close the ball; from then on the contact strikes.  The strike
// is at most 31744 (25600 when the shot is more than 48 off his run), and a
// back-flick at most the incoming pace plus 8192 (plus 4096 above 16384),
// however fast the ball comes in and he runs.
TEST_F(FirstTime, VolleyStrikesFromTime12WithinItsSpeedBounds)
{
    struct Row {
        const char *name;
        uint16_t motion;
        float    at;
        uint16_t heading;
        int32_t  ballSpeed, most;   // most 0: no strike
    } rows[] = {
        {"contact at 8", 122, 8.0f, 0, 40000, 0},
        {"contact at 11", 122, 11.0f, 0, 40000, 0},
        {"contact at 12, along his run", 122, 12.0f, 0, 40000, 31744},
        {"contact at 14, along his run", 122, 14.0f, 0, 40000, 31744},
        {"across his run", 122, 14.0f, 0x4000, 60000, 25600},
        {"back-flick of a slow ball", 123, 14.0f, 0, 4000, 4000 + 8192},
        {"back-flick of a fast ball", 123, 14.0f, 0, 20000, 20000 + 4096},
    };
    for (const Row &r : rows) {
        int32_t fastest = 0;
        for (uint32_t seed = 1; seed <= 24; seed++) {
            mtRandomSeedSet(seed);
            PlayerObject *p = player(5, -5000.0f, 0.0f, r.motion, 0);
            p->topSpeed = 6400;
            p->speed = 6000;
            p->heading = r.heading;
            p->actState = ACT_ST_DROP_VOLLEY;
            p->actSub = 1;
            p->turnStep = 0;
            p->act.dribbleDir = 0;
            ftp::contactIdx(p) = static_cast<uint16_t>(r.at);
            ftp::framesW(p) = static_cast<int32_t>(r.at);
            atContactNextStep(p, r.motion, r.at, 0.0f, r.ballSpeed);
            actState34(p);
            bool struck = matchState.lastTouchers[0] == p->id;
            ASSERT_EQ(struck, r.most != 0) << r.name << " seed " << seed;
            if (!struck)
                continue;
            EXPECT_LE(ballObject.speed, r.most) << r.name << " seed " << seed;
            fastest = std::max(fastest, ballObject.speed);
        }
        // The bound is what holds the strike back, not a slow set-up.
        if (r.most != 0) {
            EXPECT_GT(fastest, r.most * 7 / 8) << r.name;
        }
    }
}

// The volley's lift is at most 48: far from goal, with the ball 20 above
// the contact point, the base lift and its draws pass 48 and are cut to it.
// A back-flick (123, 135, 148) lifts 24 to 48 whatever the base, 24 near goal
// where the base is small, and raises a ball lying below the contact point
// to it.
TEST_F(FirstTime, VolleyLiftBounds)
{
    struct Row {
        const char *name;
        uint16_t motion;
        float    x, above;   // his x; the ball above the contact point
        int32_t  least, most;   // bounds reached by some seed (0: not pinned)
    } rows[] = {
        {"far from goal, ball above", 122, -5000.0f, 20.0f, 0, 48},
        {"back-flick near goal", 123, 12000.0f, 0.0f, 24, 0},
        {"back-flick far from goal", 135, -5000.0f, 0.0f, 0, 48},
    };
    for (const Row &r : rows) {
        int32_t least = 1000, most = -1000;
        for (uint32_t seed = 1; seed <= 48; seed++) {
            mtRandomSeedSet(seed);
            PlayerObject *p = player(5, r.x, 0.0f, r.motion, 0);
            matchState.contactPointY = -100.0f;
            for (int k = 0; k < BALL_PRED_FRAMES; k++)
                ballObject.predY[k] = -100.0f - r.above;
            ballObject.posY = -40.0f;   // below the contact point
            ballObject.direction = 0x8000;
            ballObject.vertSpeed = 0.0f;
            const int32_t lift = actState34Lift(p, 0);
            EXPECT_LE(lift, 48) << r.name << " seed " << seed;
            if (r.motion != 122) {
                EXPECT_GE(lift, 24) << r.name << " seed " << seed;
            }
            least = std::min(least, lift);
            most = std::max(most, lift);
            if (r.motion != 122) {
                EXPECT_EQ(ballObject.posY, -100.0f) << r.name << " seed " << seed;
            }
        }
        if (r.least != 0) {
            EXPECT_EQ(least, r.least) << r.name;
        }
        if (r.most != 0) {
            EXPECT_EQ(most, r.most) << r.name;
        }
    }
}

// Before the contact frame the volley strikes only a ball within 96 of the
// contact point that will be farther from it a frame later; one coming on
// toward the point waits for the contact frame.
TEST_F(FirstTime, VolleyEarlyTouchOnlyOnABallLeavingTheContactPoint)
{
    struct Row {
        const char *name;
        float    now, next;   // the ball's offset from the contact point now and a frame on
        bool     struck;
    } rows[] = {
        {"close, leaving", 20.0f, 50.0f, true},
        {"close, coming on", 50.0f, 20.0f, false},
    };
    for (const Row &r : rows) {
        mtRandomSeedSet(3);
        PlayerObject *p = player(5, -5000.0f, 0.0f, 122, 0);
        p->topSpeed = 6400;
        p->speed = 6000;
        p->actState = ACT_ST_DROP_VOLLEY;
        p->actSub = 1;
        p->turnStep = 0;
        p->act.dribbleDir = 0;
        ftp::contactIdx(p) = 20;
        ftp::framesW(p) = 20;
        atContactNextStep(p, 122, 14.0f, 0.0f, 9000);
        ballObject.predX[0] += r.now;
        for (int k = 1; k < BALL_PRED_FRAMES; k++)
            ballObject.predX[k] += r.next;
        ballObject.posX = ballObject.predX[0];
        actState34(p);
        EXPECT_EQ(matchState.lastTouchers[0] == p->id, r.struck) << r.name;
    }
}

// A first-time shot from a reception (state 39) never lifts the ball more
// than 72: the ball 45 above the contact point, far from goal (the shot's own
// level at its most), after a won contested touch.  Motion 170's rule adds 4
// to the lift after the bound and must not carry it past 72.
TEST_F(FirstTime, ReceptionShotLiftsAtMost72)
{
    for (uint16_t m : {170, 158, 160, 174, 137}) {
        int32_t most = -1000;
        for (uint32_t seed = 1; seed <= 120; seed++) {
            mtRandomSeedSet(seed);
            PlayerObject *p = player(5, -8000.0f, 0.0f, m, 0);
            p->topSpeed = 6400;
            p->speed = 4000;
            p->actState = ACT_ST_RUN_ON_SHOT;
            p->actSub = 3;
            p->turnStep = 0;
            p->act.dribbleDir = 0;
            atContactNextStep(p, m, 6.0f, 45.0f, 9000);
            ftp::framesW(p) = p->motion->frameNo + 1;
            ballObject.state = BALL_TOUCHED;   // a touch he contests with 14, and wins
            actor(14)->act.word7 = 4096;
            actStateRunOnContact(p);
            ASSERT_EQ(matchState.lastTouchers[0], p->id) << m << " seed " << seed;
            int32_t lift = static_cast<int32_t>(-ballObject.vertSpeed / 188.0f);
            EXPECT_LE(lift, 72) << m << " seed " << seed;
            most = std::max(most, lift);
        }
        if (m == 170) {
            EXPECT_EQ(most, 72) << "the bound is reached";
        }
    }
}

// The contact motion's step ends on the frame its counter reaches the
// contact frame: the follow-through starts (its timer 8, the motion speed
// kept) and the contact is still tried in that frame; a frame earlier, with
// the ball out of reach, he stays in the contact step.
TEST_F(FirstTime, RunOnContactStepEndsAtTheContactFrameAndStillStrikes)
{
    const struct {
        int32_t framesAhead;
        float ballAway;
        uint16_t sub;
        bool struck;
    } rows[] = {{1, 0.0f, 4, true}, {2, 2000.0f, 3, false}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.framesAhead);
        mtRandomSeedSet(3);
        PlayerObject *p = player(5, -8000.0f, 0.0f, 158, 0);
        p->topSpeed = 6400;
        p->speed = 4000;
        p->motionSpeed = 0;
        p->waitFrames = 0;
        p->actState = ACT_ST_RUN_ON_SHOT;
        p->actSub = 3;
        p->turnStep = 0;
        p->act.dribbleDir = 0;
        atContactNextStep(p, 158, 6.0f, 45.0f, 9000);
        for (int k = 0; k < BALL_PRED_FRAMES; k++)
            ballObject.predX[k] += r.ballAway;
        ballObject.posX += r.ballAway;
        ftp::framesW(p) = p->motion->frameNo + r.framesAhead;
        actStateRunOnContact(p);
        EXPECT_EQ(p->actSub, r.sub);
        EXPECT_EQ(matchState.lastTouchers[0] == p->id, r.struck);
        if (r.sub == 4) {
            EXPECT_EQ(p->waitFrames, 8);
            EXPECT_EQ(p->motionSpeed, p->speed);
        }
    }
}

// The body challenge instead of a first-time contact: a high ball close to
// a fast runner who would meet it slower than planned.  Its course must lie
// less than 66 off his run (the slow-ball test applies only within 48).
TEST_F(FirstTime, ChallengeInsteadOnlyWithinSixtySixOfTheBallsCourse)
{
    struct Row {
        int32_t e, want;   // the run's offset from the ball's course, 1/256 turns
    } rows[] = {{49, 1}, {65, 1}, {66, 0}, {80, 0}};
    for (const Row &r : rows) {
        PlayerObject *p = player(5, -5000.0f, 0.0f, MOT_ID_WALK, 0);
        p->speed = 7000;
        p->velX = p->velZ = 0.0f;
        ballLine(-4800.0f, -500.0f, 0.0f, 0, 14000, 0.0f);
        ballObject.speed = 14000;
        matchState.planSpeed = 10000;
        EXPECT_EQ(actContactChallengeInstead(p, 5000, r.e * 256, 0), r.want) << r.e;
    }
}

// The first-time planner's run limit by contact motion: a kick 6912 less 12
// a point of tiredness, the push passes 3584, the runs into a volley 7680
// less the tiredness, any other motion 4864; a slower run is kept.  The
// acceleration term comes on top of each.
TEST_F(FirstTime, FirstTimeContactRunLimitByMotion)
{
    PlayerObject *p = player(5, -5000.0f, 0.0f, MOT_ID_WALK, 0);
    p->tiredness = 10;
    int32_t bonus = actContactRunLimit(p, 200, 0);   // the acceleration term alone
    EXPECT_EQ(bonus % 5, 0);
    struct Row {
        int32_t motion, speed, limit;
    };
    const Row rows[] = {
        {122, 9000, 6792}, {133, 9000, 6792}, {140, 9000, 6792}, {123, 9000, 3584}, {135, 9000, 3584},
        {148, 9000, 3584}, {169, 9000, 3584}, {172, 9000, 3584}, {173, 9000, 3584}, {141, 9000, 7560},
        {144, 9000, 7560}, {145, 9000, 7560}, {146, 9000, 7560}, {496, 9000, 7560}, {516, 9000, 7560},
        {592, 9000, 7560}, {979, 9000, 7560}, {200, 9000, 4864}, {868, 9000, 4864}, {169, 3000, 3000},
        {122, 6000, 6000},
    };
    for (const Row &r : rows)
        EXPECT_EQ(actContactRunLimit(p, r.motion, r.speed), r.limit + bonus) << r.motion << " at " << r.speed;
}

// The body direction of a first-time contact: two thirds of the way from the
// bearing of the ball now to its bearing at the contact while the ball
// crosses him and the aim lies near that bearing, else facing the ball's
// travel; a player in a class-1 motion (the run pivot) and a fast runner
// who faces his run keep their facing; else the body turns from the facing
// by at most 0x2000.
TEST_F(FirstTime, FirstTimeContactBodyDirection)
{
    struct Row {
        const char *name;
        uint16_t motion;
        uint8_t  mirror;
        int32_t  speed;
        uint16_t facing, heading;
        int32_t  ballDir, a0, ai, aim, body;
    };
    const Row rows[] = {
        {"crossing ball, aim on its line", MOT_ID_WALK, 0, 0, 0, 0, 0xa000, 0, 0xc00, 0xc00, 0x800},
        {"aim off its line", MOT_ID_WALK, 0, 0, 0, 0, 0xa000, 0, 0xc00, 0x8000, 0x2000},
        {"bearing turns too far", MOT_ID_WALK, 0, 0, 0, 0, 0xa000, 0, 0x5000, 0x5000, 0x2000},
        {"ball coming straight at him", MOT_ID_WALK, 0, 0, 0, 0, 0x8000, 0, 0xc00, 0xc00, 0},
        {"fast runner facing his run", MOT_ID_WALK, 0, 5377, 0x100, 0x100, 0xa000, 0, 0xc00, 0x8000, 0x100},
        {"runner at 5376", MOT_ID_WALK, 0, 5376, 0x100, 0x100, 0xa000, 0, 0xc00, 0x8000, 0x2000},
        {"fast runner facing off his run", MOT_ID_WALK, 0, 6000, 0x100, 0x3000, 0xa000, 0, 0xc00, 0x8000, 0x2000},
        {"far off the facing", MOT_ID_WALK, 0, 0, 0, 0, 0x1000, 0, 0, 0x8000, 0xe000},
        {"far off, out of a class-1 motion", MOT_ID_RUN_PIVOT, 0, 0, 0x100, 0, 0x1000, 0, 0, 0x8000, 0x100},
    };
    for (const Row &r : rows) {
        PlayerObject *p = player(5, -5000.0f, 0.0f, r.motion, r.mirror);
        motStart(p->motion.get(), r.motion, 0.0f);
        p->motion->mirror = r.mirror;
        p->speed = r.speed;
        p->facing = r.facing;
        p->heading = r.heading;
        ballObject.direction = static_cast<uint16_t>(r.ballDir);
        EXPECT_EQ(actContactBodyDir(p, r.a0, r.ai, r.aim), r.body) << r.name;
    }
}

// Waiting under a ball coming down far from him (2000 ahead) while a
// team-mate is his side's nearest to it, he hands it over (state 7) only
// with the nearest opponent 320 or more away: to a mate within 256, or
// within 1024 when the opponent is nearer the mate than him and the mate
// nearer the ball's point.
TEST_F(FirstTime, AHighBallIsHandedToTheNearestTeamMateOnlyClearOfTheOpponent)
{
    struct Row {
        float mateX, oppX, oppZ;   // from him
        bool handed;
    } rows[] = {
        {200.0f, 0.0f, 319.0f, false},
        {200.0f, 0.0f, 320.0f, true},
        {600.0f, 600.0f, 400.0f, true},
        {600.0f, -400.0f, 0.0f, false},
    };
    for (const Row &r : rows) {
        PlayerObject *p = player(5, -5000.0f, 0.0f, MOT_ID_WALK, 0);
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        p->actState = ACT_ST_HIGH_BALL;
        p->actSub = 1;
        p->topSpeed = 6400;
        p->velX = p->velY = p->velZ = 0.0f;
        ftp::heightW(p) = -ftp::hd(p, 544);
        standAt(actor(6), -5000.0f + r.mateX, 0.0f, 0);
        standAt(actor(15), -5000.0f + r.oppX, r.oppZ, 0);
        matchState.padFocusId[0][0] = 6;
        matchState.padFocusId[1][0] = 15;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 100;
        mtRandomSeedSet(7);
        ballLine(-3000.0f, 0.0f, 0.0f, 0, 3000, 40.0f);
        actStateHighBall(p);
        EXPECT_EQ(p->actState == ACT_ST_RUN_TO_TARGET, r.handed)
            << "mate " << r.mateX << ", opponent " << r.oppX << " " << r.oppZ << ": state " << int(p->actState);
    }
}

// While the contact motion of a high ball runs (sub-state 3), before the
// planned contact frame, he strikes early when the ball is at the contact
// point now (within 96) and will be farther from it next frame; a ball that
// is not moving away waits for the planned frame.
TEST_F(FirstTime, AHighBallIsStruckBeforeTheContactFrameOnlyAsItLeavesTheFoot)
{
    struct Row {
        float away;   // how much farther from the contact point the ball is next frame
        bool struck;
    } rows[] = {{50.0f, true}, {0.0f, false}};
    for (const Row &r : rows) {
        PlayerObject *p = player(5, -5000.0f, 0.0f, 124, 0);
        motStart(p->motion.get(), 124, 8.0f);
        p->actState = ACT_ST_HIGH_BALL;
        p->actSub = 3;
        p->velX = p->velY = p->velZ = 0.0f;
        p->turnStep = 0;
        ftp::framesW(p) = 60;        // the planned contact frame, far off
        ftp::contactIdx(p) = 0;
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = 255;
        MotionInstance next = *p->motion;
        motStepForward(&next);
        mtMotionContactPoint(p, 124, stb::tI(next.time + 0.49f), p->facing, 0);
        ballLine(matchState.contactPointX, matchState.contactPointY, matchState.contactPointZ, 0, 3000, 0.0f);
        ballObject.predX[1] = matchState.contactPointX + r.away;
        ballObject.state = BALL_FLIGHT;
        mtRandomSeedSet(3);
        actStateHighBall(p);
        EXPECT_EQ(matchState.lastTouchers[0] == p->id, r.struck) << "ball " << r.away << " farther next frame";
    }
}

// A player waiting under a high ball that no contact planner can meet yet
// runs on (36 to 38 at sub-state 16, 37 to 40 at 0) once the ball at
// entry 13 will come in no higher than 48 below his head-contact height;
// a clearance waits on down to 128 below it, and a rising ball keeps both
// waiting.
TEST_F(FirstTime, AHighBallComingInTooLowForAHighContactIsRunOnTo)
{
    struct Row {
        uint8_t state;
        int32_t below;   // the height of the ball at entry 13 under the head-contact height
        float   vy;
        uint8_t stateAfter;
        uint16_t subAfter;
    };
    const Row rows[] = {
        {ACT_ST_HIGH_BALL, 47, 40.0f, ACT_ST_HIGH_BALL, 1},
        {ACT_ST_HIGH_BALL, 48, 40.0f, ACT_ST_RUN_ON, 16},
        {ACT_ST_HIGH_BALL, 48, -40.0f, ACT_ST_HIGH_BALL, 1},
        {ACT_ST_HIGH_BALL_CLEAR, 48, 40.0f, ACT_ST_HIGH_BALL_CLEAR, 1},
        {ACT_ST_HIGH_BALL_CLEAR, 127, 40.0f, ACT_ST_HIGH_BALL_CLEAR, 1},
        {ACT_ST_HIGH_BALL_CLEAR, 128, 40.0f, ACT_ST_RUN_ON_CLEAR, 0},
        {ACT_ST_HIGH_BALL_CLEAR, 128, -40.0f, ACT_ST_HIGH_BALL_CLEAR, 1},
    };
    for (const Row &r : rows) {
        PlayerObject *p = player(5, -5000.0f, 0.0f, MOT_ID_WALK, 0);
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        p->actState = r.state;
        p->actSub = 1;
        p->topSpeed = 6400;
        p->velX = p->velY = p->velZ = 0.0f;
        p->ballAngle = 0;
        int32_t head = ftp::hd(p, 544);
        ftp::heightW(p) = -head;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 100;
        mtRandomSeedSet(7);
        // Out of every planner's reach: 600 ahead and 150 above the
        // head-contact height, but for entry 13.
        ballLine(-4400.0f, static_cast<float>(-head - 150), 0.0f, 0x8000, 3000, r.vy);
        ballObject.predY[actFramesForSpeed(13)] = static_cast<float>(-head + r.below);
        actStateHighBall(p);
        EXPECT_EQ(p->actState, r.stateAfter) << int(r.state) << ", " << r.below << " below, vy " << r.vy;
        EXPECT_EQ(p->actSub, r.subAfter) << int(r.state) << ", " << r.below << " below, vy " << r.vy;
    }
}

// On the first frame a high ball coming down near his own goal under
// pressure makes it a clearance (37): the ball's point behind x -9241 with
// him inside |z| 5160, or, for a computer player, behind -7705 with the
// opposing chaser within 2048; either way the chaser within 1024.  Run on
// from the ball coming in low, the clearance ends in 40, the rest in 38.
TEST_F(FirstTime, AHighBallNearHisGoalUnderPressureIsCleared)
{
    struct Row {
        float ballX, hisZ;
        uint8_t control;
        float chaser;
        uint8_t stateAfter;
    };
    const Row rows[] = {
        {-9300.0f, 0.0f, 0, 1000.0f, ACT_ST_RUN_ON_CLEAR},
        {-9300.0f, 0.0f, 0, 1024.0f, ACT_ST_RUN_ON},
        {-9300.0f, 5160.0f, 0, 1000.0f, ACT_ST_RUN_ON},
        {-9241.0f, 0.0f, 0, 1000.0f, ACT_ST_RUN_ON},
        {-9241.0f, 0.0f, 1, 1000.0f, ACT_ST_RUN_ON_CLEAR},
        {-7705.0f, 0.0f, 1, 1000.0f, ACT_ST_RUN_ON},
    };
    for (const Row &r : rows) {
        PlayerObject *p = player(5, r.ballX + 2000.0f, r.hisZ, MOT_ID_WALK, 0);
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        p->actState = ACT_ST_HIGH_BALL;
        p->actSub = 0;
        p->cpuCapable = r.control;
        p->topSpeed = 6400;
        p->velX = p->velY = p->velZ = 0.0f;
        standAt(actor(15), p->posX, r.hisZ + r.chaser, 0);
        matchState.padFocusId[1][0] = 15;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 100;
        mtRandomSeedSet(7);
        // Coming down, already below his head: it reaches every height at
        // once, 2000 short of him, out of every planner's reach.
        ballLine(r.ballX, -200.0f, r.hisZ, 0, 3000, 40.0f);
        actStateHighBall(p);
        EXPECT_EQ(p->actState, r.stateAfter)
            << "ball x " << r.ballX << ", his z " << r.hisZ << ", control " << int(r.control) << ", chaser "
            << r.chaser;
    }
}

// Landing from a high ball on the balance check's frame, square to his run
// and standing, he is knocked down (16) by some draws, either as the check
// reports a fall (sub-state 5) or as it starts the stagger quietly
// (sub-state 6).  Knocked or not, the rest of his landing frame still
// re-plans his reach: his stale plan is stored again this frame.
TEST_F(FirstTime, AHighBallLandingKnockedDownStillReplansItsReach)
{
    const int32_t now = 500;
    std::set<uint16_t> knockedSubs;
    for (uint32_t seed = 1; seed <= 24; seed++) {
        PlayerObject *p = player(5, -5000.0f, 0.0f, 122, 0);
        MotionInstance *mi = p->motion.get();
        motStart(mi, 122, 0.0f);
        const float c = static_cast<float>(2 * static_cast<int32_t>(mi->record.syncStart) + 1);
        mi->time = c - 1.0f;
        mi->prevTime = c - 2.0f;
        p->actState = ACT_ST_HIGH_BALL;
        p->actSub = 5;
        p->bodyStrength = 100;
        p->topSpeed = 6400;
        p->velX = p->velY = p->velZ = 0.0f;
        ftp::runW(p) = 0;
        matchState.lastTouchers[0] = 9;
        matchState.ballOwnerId = 0;
        ballLine(-3000.0f, 0.0f, 0.0f, 0, 3000, 0.0f);
        gameSettings.matchFrame = now;
        ReachPlan *plan = actReachPlanOf(p);
        plan->claim = 0;
        plan->stamp = now - 100;
        mtRandomSeedSet(seed);
        actStateHighBall(p);
        if (p->actState == ACT_ST_KNOCKED)
            knockedSubs.insert(p->actSub);
        EXPECT_EQ(plan->stamp, now) << "seed " << seed << ": state " << int(p->actState) << "/" << p->actSub;
    }
    EXPECT_EQ(knockedSubs, (std::set<uint16_t>{5, 6}));
}

// A ball a standing player meets first time below the contact point of his
// first choice is taken with the low contact of that choice: a straight push
// or a halfway turn (aim within 23 of the body) becomes 174 and keeps its
// direction, a turn toward an aim 23 to 47 off becomes 175, and a wider aim
// 176; both of those turn from the bearing of the ball toward the aim.
TEST_F(FirstTime, ALowBallTakesTheLowContactOfTheFirstChoice)
{
    actorTestBodiesOf183();
    const struct {
        int32_t  w;        // the aim's offset from the body, in 256ths of a turn
        uint16_t motion;
    } rows[] = {{0, 174}, {22, 174}, {23, 175}, {47, 175}, {48, 176}, {60, 176}};
    for (const auto &r : rows) {
        PlayerObject *p = standingBeforeSlowBall(-200.0f);
        int32_t aim = r.w * 256;
        ASSERT_EQ(actTryFirstTimeContact(p, aim, 0), 1) << "aim " << r.w;
        EXPECT_EQ(p->actState, ACT_ST_RUN_ON) << "aim " << r.w;
        EXPECT_EQ(p->motion->motionId, r.motion) << "aim " << r.w;
        if (r.motion == 174) {
            EXPECT_EQ(p->targetFacing, aim) << "aim " << r.w;
        } else {
            EXPECT_GT(p->targetFacing, 0) << "aim " << r.w;
            EXPECT_LE(p->targetFacing, aim) << "aim " << r.w;
        }
    }
}

// A ball too low for the first choice keeps that choice only while the other
// side's nearest player stands on the contact's line (within 48/256) strictly
// within 256 units.
TEST_F(FirstTime, TheOpponentOnTheContactLineCountsStrictlyWithin256)
{
    const struct {
        float dx, dz;
        int32_t w;
        bool on;
    } rows[] = {{255.0f, 0.0f, 0, true},       {256.0f, 0.0f, 0, false},        {0.0f, 255.0f, 0xC000, true},
                {0.0f, 256.0f, 0xC000, false}, {142.0f, -213.0f, 0, true},     {0.0f, 200.0f, 0, false}};
    PlayerObject *p = player(5, -5000.0f, 0.0f, MOT_ID_WALK, 0);
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.dx << " " << r.dz);
        actor(12)->posX = p->posX + r.dx;
        actor(12)->posZ = p->posZ + r.dz;
        EXPECT_EQ(ftp::opponentOnContactLine(p, r.w), r.on);
    }
}

// A standing player with his back to the attacked goal, facing a ball that
// comes on toward the goal, plans the back-flick (123).  A ball from 48
// above the contact point to 56 below it is met by the jump; further below
// it is not.  The run to the ball is capped at no less than 3072 even from a
// standstill: a ball the contact point reaches at 3240 (within the meet
// test's reach of the cap) is planned, one that needs 3290 is not.  An
// opponent chaser 280 off keeps the run to the turn-limited cap rather than
// the run-and-jump.
TEST_F(FirstTime, TheBackFlickMeetsTheBallsHeightAndRunsAtLeast3072)
{
    const struct {
        float   dy;      // the ball below (+) or above (-) the contact point
        int32_t run;     // the speed that brings the contact point to the ball
        int     planned;
    } rows[] = {{-48.0f, 0, 1},   {0.0f, 0, 1},     {48.0f, 0, 1},  {56.0f, 0, 1},
                {64.0f, 0, 0},    {0.0f, 3240, 1},  {48.0f, 3240, 1}, {0.0f, 3290, 0}};
    for (const auto &r : rows) {
        PlayerObject *p = player(5, -5000.0f, 0.0f, MOT_ID_WALK, 0);
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        p->facing = p->heading = 0x8000;
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 2;
        p->topSpeed = 6400;
        p->ballAngle = 0x8000;
        ftp::aimW(p) = 0;
        actor(12)->posX = -4720.0f;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 100;
        mtRandomSeedSet(7);
        ballLine(-5160.0f, -300.0f, 0.0f, 0, 14000, 0.0f);
        int32_t aim = actShotAimDir(p, 16, 0) & 0xffff;
        int32_t i = actFramesForSpeed(16);
        ASSERT_EQ(actPickState34Motion(p, aim, 0x8000, mtAngleDiff8(aim, 0x8000), i), 123);
        mtMotionContactPoint(p, 123, 16, matchState.planHeading, matchState.planMirror);
        float off = std::floor(static_cast<float>(r.run * (i + 1)) / gameSettings.speedDivisor);
        ballLine(matchState.contactPointX - off, matchState.contactPointY + r.dy, matchState.contactPointZ, 0, 14000,
                 0.0f);
        ballObject.predY[0] = -300.0f;
        mtRandomSeedSet(7);
        EXPECT_EQ(actPlanState34(p), r.planned) << "height " << r.dy << ", run " << r.run;
        EXPECT_EQ(p->motion->motionId, r.planned ? 123 : MOT_ID_WALK) << "height " << r.dy << ", run " << r.run;
    }
}

// The receiver of a first-time pass: a team-mate 1536 to 5120 away, the
// smallest product of squared distance and angle off the reference line
// winning (a later one on a tie); a controlled player takes only mates
// within 40 of his facing octant, a computer player any.
TEST_F(FirstTime, FirstTimeReceiverByDistanceAndAngle)
{
    struct Mate {
        int id;
        float x, z;
    };
    const struct Row {
        const char *name;
        uint8_t control;
        std::vector<Mate> mates;
        int want;
    } rows[] = {
        {"pad, one ahead", 0, {{7, 3000.0f, 0.0f}}, 7},
        {"pad, one behind", 0, {{7, -3000.0f, 0.0f}}, 0},
        {"computer, one behind", 2, {{7, -3000.0f, 0.0f}}, 7},
        {"pad, too near", 0, {{7, 1500.0f, 0.0f}}, 0},
        {"pad, at 1536", 0, {{7, 1536.0f, 0.0f}}, 7},
        {"pad, at 5120", 0, {{7, 5120.0f, 0.0f}}, 7},
        {"pad, beyond 5120", 0, {{7, 5121.0f, 0.0f}}, 0},
        {"pad, the straighter wins", 0, {{7, 2000.0f, 1500.0f}, {8, 4000.0f, 0.0f}}, 8},
        {"pad, a tie goes to the later", 0, {{7, 2000.0f, 0.0f}, {8, 4000.0f, 0.0f}}, 8},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        for (int id = 2; id <= 11; id++) {
            PlayerObject *m = actor(id);
            m->posX = 0.0f;
            m->posZ = id < 6 ? 8000.0f : -8000.0f;   // out of range
            m->actState = ACT_ST_LOOSE_BALL;
        }
        PlayerObject *p = player(5, 0.0f, 0.0f, MOT_ID_STAND, 0);
        p->cpuCapable = r.control;
        matchState.curDirBits = 0;
        for (const Mate &m : r.mates) {
            actor(m.id)->posX = m.x;
            actor(m.id)->posZ = m.z;
        }
        actPerceptionRefresh(p, 1);
        EXPECT_EQ(actPickFirstTimeReceiver(p), r.want);
    }
}

// A computer player's open pass direction: the first occupied sector (of
// eight, 45 degrees each, mates 1024 to 4096 away) of straight ahead, the
// two forward diagonals, then the two toward the inside of the pitch; else
// the lowest occupied one; with nobody in range the bearing to the penalty
// spot (here within the turn limit of the ball's reverse line).
TEST_F(FirstTime, OpenPassDirectionPrefersAheadThenTheInside)
{
    const struct Row {
        int id;        // the passer: 5 on side 0, 16 on side 1
        float z;
        std::vector<int> sectors;
        int want;      // sector, or -1 for the penalty-spot bearing
    } rows[] = {
        {5, 500.0f, {3, 2}, 2},  {5, 500.0f, {3, 6}, 3},  {5, -500.0f, {3, 6}, 6}, {5, -500.0f, {5, 6}, 6},
        {5, 500.0f, {7, 1}, 1},  {5, 500.0f, {4}, 4},     {5, 500.0f, {}, -1},     {16, 500.0f, {5, 3}, 3},
        {16, 500.0f, {6, 1}, 1}, {16, 500.0f, {1, 2}, 2}, {16, -500.0f, {6, 1}, 6}, {16, -500.0f, {7, 6}, 6},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "passer " << r.id << " z " << r.z << " sectors " << r.sectors.size());
        int first = r.id < 12 ? 2 : 13;
        for (int id = first; id < first + 10; id++) {
            PlayerObject *m = actor(id);
            m->posX = -9000.0f;
            m->posZ = -8000.0f;   // out of range
            m->actState = ACT_ST_LOOSE_BALL;
        }
        PlayerObject *p = actor(r.id);
        p->posX = r.id < 12 ? 2000.0f : -2000.0f;   // in the half he attacks
        p->posZ = r.z;
        p->cpuCapable = 2;
        // The play in the half he attacks.
        ballLine(r.id < 12 ? 3000.0f : -3000.0f, -28.0f, 0.0f, 0x8000, 4096, 0.0f);
        int mate = first;
        for (int k : r.sectors) {
            if (mate == r.id)
                mate++;
            PlayerObject *m = actor(mate++);
            m->posX = p->posX + static_cast<float>(mtCosMul(k * 0x2000, 2000));
            m->posZ = r.z + static_cast<float>(mtSinMul(k * 0x2000, 2000));
        }
        actPerceptionRefresh(p, 1);
        float spot = r.id < 12 ? 10649.0f : -10649.0f;
        int32_t want = r.want < 0 ? mtAngleTo(p->posX, p->posZ, spot, 0.0f) : r.want * 0x2000;
        EXPECT_EQ(actOpenPassDirection(p) & 0xffff, want & 0xffff);
    }
}
