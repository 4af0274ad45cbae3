// The interception and contest tests of a player going for the ball, on
// hand-made ball paths and hand-set reach plans of the opposing chaser.
#include <functional>
#include <string>

#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/state_duel/st_loose.h"

namespace {

class LooseIntercept : public ActorTest {
public:
    PlayerObject *p = nullptr;   // side 0, attacks +x, own goal at x = -13465
    PlayerObject *o = nullptr;   // the opposing chaser, side 1

protected:

    void SetUp() override
    {
        ActorTest::SetUp();
        actServicesInstall();
        matchState.touchCount = 100;
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = MT_NO_ACTOR;
        matchState.landingX = 0x7fff;
        ballObject.contactKind = 0;
        plansCleared();
        p = actor(5);
        o = actor(14);
        ASSERT_EQ(p->side, 0);
        ASSERT_EQ(o->side, 1);
        p->aimDir = 0;
        p->tiredness = 0;
        p->topSpeed = 0;   // the drop-point run never saves him
        p->actState = ACT_ST_LOOSE_BALL;
        o->actState = ACT_ST_LOOSE_BALL;
        matchState.padFocusId[1][0] = o->id;
    }
    // A ball rolling along x from x0 with step dx per frame.
    static void rolling(float x0, float dx)
    {
        for (int f = 0; f < BALL_PRED_FRAMES; f++) {
            ballObject.predX[f] = x0 + dx * static_cast<float>(f + 1);
            ballObject.predY[f] = -28.0f;
            ballObject.predZ[f] = 0.0f;
            ballObject.predSpeed[f] = 4096;
            ballObject.predDirection[f] = dx < 0 ? 0x8000 : 0;
        }
        ballObject.posX = x0;
        ballObject.posZ = 0.0f;
        ballObject.posY = -28.0f;
        ballObject.direction = dx < 0 ? 0x8000 : 0;
        ballObject.speed = 4096;
        ballObject.vertSpeed = 0.0f;
    }
    // Nobody holds a reach plan.
    static void plansCleared()
    {
        for (auto &row : matchState.reachPlans)
            for (ReachPlan &r : row)
                r = ReachPlan{255, 255, 0, {}, {}, 0, 0, 0};
    }
    static void place(PlayerObject *q, float x, float z)
    {
        q->posX = x;
        q->posZ = z;
        q->posY = 0.0f;
    }
    // The opposing chaser's fresh stored reach point.
    void opponentPlan(float x, float y, float z, uint16_t frame)
    {
        ReachPlan *r = actReachPlanOf(o);
        r->claim = 0;
        r->sharedPoint[0] = r->ownPoint[0] = x;
        r->sharedPoint[1] = r->ownPoint[1] = y;
        r->sharedPoint[2] = r->ownPoint[2] = z;
        r->sharedFrame = r->ownFrame = frame;
        r->stamp = static_cast<int32_t>(gameSettings.matchFrame);
    }
    void perceive()
    {
        for (PlayerObject *q : {p, o})
            actPerceptionRefresh(q, 1);
    }
};

// Goal-side runs when the opposing chaser gets to the ball first: the shift
// toward the own goal is at least 256, and at most 640 for a player already
// goal-side of the point; both give 3 more frames and the run countdown.
TEST_F(LooseIntercept, GoalSideShiftIsAtLeast256AndCappedForAGoalSidePlayer)
{
    struct Row {
        const char *name;
        float px, pz, ox, oz;
        uint16_t heading;
        float wantX;
    };
    const Row rows[] = {
        // 45 degrees off the goal line of the point: a small shift, raised to 256.
        {"not yet goal-side", 700.0f, 300.0f, 950.0f, 60.0f, 0x8000, 1000.0f - 256.0f},
        // On the goal line of the point, the chaser cutting in: the full
        // distance would be 2500, capped at 640.
        {"already goal-side", -1500.0f, 0.0f, 900.0f, 300.0f, 0x8000, 1000.0f - 640.0f},
        // Goal-side 500 from the point, the chaser heading his way: 90 % of it.
        {"goal-side, the chaser heading his way", 500.0f, 0.0f, 900.0f, 300.0f, 0, 1000.0f - 450.0f},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        rolling(5000.0f, 10.0f);
        place(p, r.px, r.pz);
        place(o, r.ox, r.oz);
        o->heading = r.heading;
        perceive();
        opponentPlan(1000.0f, -28.0f, 0.0f, 20);
        actReachPointSet(12000.0f, -28.0f, 0.0f);
        ballObject.reachFrame = 60;
        ASSERT_EQ(actTryIntercept(p, 0), 1);
        EXPECT_NEAR(actReachX(), r.wantX, 1.0f);
        EXPECT_NEAR(actReachZ(), 0.0f, 1.0f);
        EXPECT_EQ(ballObject.reachFrame, 23);
        EXPECT_EQ(p->stayFrames, 24);
    }
}

// In his own half the opposing chaser counts as first when his point lies
// more than 64 nearer the ball than the player's own (128 in the attacking
// half): 80 nearer is enough for the goal-side run.
TEST_F(LooseIntercept, OwnHalfMarginIs64)
{
    rolling(-3000.0f, 10.0f);
    place(p, -5000.0f, 1500.0f);
    place(o, -3800.0f, 100.0f);
    o->heading = 0x8000;
    perceive();
    opponentPlan(-3500.0f, -28.0f, 0.0f, 20);
    actReachPointSet(-3580.0f, -28.0f, 0.0f);
    ballObject.reachFrame = 77;
    ASSERT_EQ(actTryIntercept(p, 0), 1);
    EXPECT_LT(actReachX(), -3500.0f - 256.0f);
    EXPECT_EQ(ballObject.reachFrame, 23);
}

// A high ball (above 384) that the opponent meets strictly within 3072 of the
// goal he attacks is contested at his own point, unshifted, in his frames;
// from 3072 on it is not (the point then goes goal-side, 3 frames on).
TEST_F(LooseIntercept, HighBallNearTheGoalIsContestedAtTheOpponentsOwnPoint)
{
    for (float gap : {3071.0f, 3072.0f, 3073.0f}) {
        SCOPED_TRACE(gap);
        SetUp();
        rolling(-9000.0f, -10.0f);
        place(p, -12000.0f, 600.0f);
        place(o, -13465.0f + gap, 0.0f);   // side 1 attacks the goal at x = -13465
        o->heading = 0x8000;
        perceive();
        opponentPlan(-10500.0f, -500.0f, 0.0f, 20);
        actReachPointSet(-7000.0f, -28.0f, 0.0f);
        ballObject.reachFrame = 77;
        ASSERT_EQ(actTryIntercept(p, 0), 1);
        bool within = gap < 3072.0f;
        EXPECT_EQ(actReachX() == -10500.0f, within);
        EXPECT_EQ(actReachY(), -500.0f);
        EXPECT_EQ(ballObject.reachFrame, within ? 20 : 23);
    }
}

// The attacking half (x x s above 0) and the attacked penalty area (above
// 9241) are judged on his place to the fraction: half a unit past the line
// already counts.  Each row is an interception that goes through (1) a unit
// short of the line and is refused (0) half a unit past it.
TEST_F(LooseIntercept, HalfAndAreaLinesCountHisPlaceToTheFraction)
{
    struct Row {
        const char *name;
        float px, pz, ox, oz, planX, ballX, ownX;
        uint8_t contactKind;
        uint16_t ballDir;
    };
    const Row rows[] = {
        // Opponent's point 80 nearer the ball than his own: first by the own
        // half's margin 64, not by the attacking half's 128 (a loose ball
        // the opponent runs away with is not cut off either).
        {"margin", 0.5f, 1500.0f, 1200.0f, 100.0f, 1500.0f, 2000.0f, 1420.0f, 0, 0},
        // A ground pass of his own side with the opponent far from the ball.
        {"own pass in the attacking half", 0.5f, 1000.0f, 950.0f, 60.0f, 1000.0f, 5000.0f, 12000.0f, 2, 0},
        // In the attacked area with the ball running across.
        {"attacked penalty area", 9241.5f, 300.0f, 9491.0f, 60.0f, 9541.0f, 11500.0f, 5000.0f, 0, 0x4000},
    };
    for (const Row &r : rows) {
        for (float dx : {-1.0f, 0.0f}) {
            SCOPED_TRACE(std::string(r.name) + (dx < 0.0f ? " short" : " past"));
            SetUp();
            rolling(r.ballX, 10.0f);
            ballObject.direction = r.ballDir;
            ballObject.contactKind = r.contactKind;
            matchState.lastTouchers[0] = p->id;
            place(p, r.px + dx, r.pz);
            place(o, r.ox, r.oz);
            o->heading = 0x8000;
            perceive();
            opponentPlan(r.planX, -28.0f, 0.0f, 20);
            actReachPointSet(r.ownX, -28.0f, 0.0f);
            ballObject.reachFrame = 77;
            EXPECT_EQ(actTryIntercept(p, 0), dx < 0.0f ? 1 : 0);
            if (dx == 0.0f) {
                EXPECT_EQ(actReachX(), r.ownX);
                EXPECT_EQ(ballObject.reachFrame, 77);
            }
        }
    }
}

// A chaser racing him for a loose ball toward him is cut off: the point
// goes half the distance toward the own goal and onto the ground.
TEST_F(LooseIntercept, CutOffPointLiesOnTheGround)
{
    rolling(2000.0f, -10.0f);
    place(p, 0.0f, 0.0f);
    place(o, 1000.0f, 50.0f);
    o->heading = 0x8000;
    perceive();
    opponentPlan(800.0f, -300.0f, 0.0f, 12);
    actReachPointSet(1500.0f, -28.0f, 0.0f);
    ASSERT_EQ(actTryIntercept(p, 0), 1);
    EXPECT_EQ(actReachY(), -28.0f);
    EXPECT_NEAR(actReachX(), 400.0f, 1.0f);
    EXPECT_EQ(ballObject.reachFrame, 15);
}

// The cut-off of an opponent who is not first to the ball (a bouncing ball,
// so only the second test applies): he must be strictly within 1024 of the
// player and his point strictly within 2048 of the player's own point.
TEST_F(LooseIntercept, CutOffNeedsTheOpponentAndHisPointStrictlyWithinTheirLimits)
{
    const struct {
        float ox, planX;
        int32_t want;
    } rows[] = {{1023.0f, 800.0f, 1}, {1024.0f, 800.0f, 0}, {1000.0f, 1500.0f - 2047.0f, 1},
                {1000.0f, 1500.0f - 2048.0f, 0}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.ox << " " << r.planX);
        SetUp();
        rolling(2000.0f, -10.0f);
        ballObject.vertSpeed = 4000.0f;
        place(p, 0.0f, 100.0f);
        p->facing = 0;
        place(o, r.ox, 100.0f);
        o->heading = 0x8000;
        o->speed = 6000;
        perceive();
        opponentPlan(r.planX, -300.0f, 100.0f, 12);
        actReachPointSet(1500.0f, -28.0f, 100.0f);
        EXPECT_EQ(actTryIntercept(p, 0), r.want);
    }
}

// The refusals leave the caller's point and frame as they were.
TEST_F(LooseIntercept, RefusalsKeepTheCallersPoint)
{
    struct Row {
        const char *name;
        void (*setUp)(LooseIntercept *t);
    };
    const Row rows[] = {
        {"ball at the opponent's feet running toward him",
         [](LooseIntercept *t) {
             matchState.ballOwnerId = t->o->id;
             ballObject.direction = 0x8000;   // from x = 1000 back at him
         }},
        {"training with no opposing chaser",
         [](LooseIntercept *) {
             gameSettings.matchType = 5;
             matchState.padFocusId[1][0] = MT_NO_ACTOR;
         }},
        {"a match with no opposing chaser named: the referee in his place is nobody's chaser",
         [](LooseIntercept *t) {
             PlayerObject *referee = &motPlayers[0];
             place(referee, t->o->posX, t->o->posZ);
             referee->heading = t->o->heading;
             referee->velX = referee->velZ = 0.0f;
             place(t->o, 9000.0f, 6000.0f);
             matchState.padFocusId[1][0] = 0;
         }},
        {"fresh loose ball",
         [](LooseIntercept *) { matchState.touchCount = 20; }},
        {"opponent knocked down", [](LooseIntercept *t) { t->o->actState = ACT_ST_KNOCKED; }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        rolling(1000.0f, 10.0f);
        place(p, 0.0f, 0.0f);
        place(o, 1100.0f, 0.0f);
        perceive();
        opponentPlan(1300.0f, -28.0f, 0.0f, 10);
        r.setUp(this);
        actReachPointSet(1800.0f, -28.0f, 40.0f);
        ballObject.reachFrame = 77;
        EXPECT_EQ(actTryIntercept(p, 1), 0);
        EXPECT_EQ(actReachX(), 1800.0f);
        EXPECT_EQ(actReachZ(), 40.0f);
        EXPECT_EQ(ballObject.reachFrame, 77);
        EXPECT_EQ(p->actState, 27);
        gameSettings.matchType = 0;
    }
}

TEST_F(LooseIntercept, NewReachPointRules)
{
    rolling(0.0f, 10.0f);
    place(p, -500.0f, 0.0f);
    p->facing = 0;
    p->speed = 6000;
    perceive();
    // The new plan's direction is off the ball's line (96): the plain rules.
    // No old point: taken.
    EXPECT_EQ(actAcceptNewReachPoint(p, 0x6000, 100u * 100u, 32767.0f, 0.0f, 300.0f, 0.0f), 1);
    // A small shift is not worth a change of plan.
    EXPECT_EQ(actAcceptNewReachPoint(p, 0x6000, 100u * 100u, 400.0f, 0.0f, 300.0f, 0.0f), 0);
    // The old point nearer the ball than the new one: the new one is taken.
    EXPECT_EQ(actAcceptNewReachPoint(p, 0x6000, 300u * 300u, 300.0f, 0.0f, 600.0f, 0.0f), 1);
    // The other way round, within 1024: kept.
    EXPECT_EQ(actAcceptNewReachPoint(p, 0x6000, 300u * 300u, 600.0f, 0.0f, 300.0f, 0.0f), 0);
    // Running along the ball's line, quick: a new point farther off the line
    // than the old one is not refused there; it goes on to the plain rules
    // (the old point nearer the ball: taken).
    EXPECT_EQ(actAcceptNewReachPoint(p, 0, 2154u * 2154u, 300.0f, 0.0f, -500.0f, 2000.0f), 1);
    // A shift of exactly 1024 with the old point farther from the ball is
    // still kept; one unit more goes on to the last rules, and facing the new
    // point with an opponent on it, 120 or more against the ball's run, takes it.
    place(o, 700.0f, 0.0f);
    EXPECT_EQ(actAcceptNewReachPoint(p, 120 * 256, 1024u * 1024u, 1200.0f, 0.0f, 600.0f, 0.0f), 0);
    EXPECT_EQ(actAcceptNewReachPoint(p, 120 * 256, 1024u * 1024u + 1u, 1200.0f, 0.0f, 600.0f, 0.0f), 1);
    // A controlled chaser's aim offset always moves the point.
    actAimOffsetX(p) = 64;
    EXPECT_EQ(actAcceptNewReachPoint(p, 0x6000, 20u * 20u, 400.0f, 0.0f, 300.0f, 0.0f), 1);
}

// At kick-off the plans hold no point: loading one gives no recent plan and
// the "none saved" x, so the rule above takes the first fresh point.
TEST_F(LooseIntercept, PlansStartWithNoSavedPoint)
{
    opponentPlan(0.0f, 0.0f, 0.0f, 5);
    actReachPlansReset();
    for (PlayerObject *q : {p, o}) {
        EXPECT_EQ(actLoadReachPlan(q, q), 0);
        EXPECT_EQ(static_cast<int32_t>(actReachX()), 0x7fff);
        EXPECT_EQ(actAcceptNewReachPoint(q, 0x6000, 20u * 20u, actReachX(), actReachZ(), 300.0f, 0.0f), 1);
    }
}

// The clearance aim is left alone in the opponent's half and close to the
// own goal; deep in the own half, facing back, it turns toward a touchline.
TEST_F(LooseIntercept, ClearanceAimOnlyCorrectsDeepDefendersFacingBack)
{
    rolling(0.0f, 10.0f);
    p->facing = 0x8000;   // toward his own goal
    const struct {
        const char *name;
        float x, z;
        bool changed;
    } rows[] = {
        {"opponent's half", 3000.0f, 2000.0f, false},
        {"within 1024 of the own goal", -13000.0f, 100.0f, false},
        {"deep and wide", -10000.0f, 3000.0f, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        place(p, r.x, r.z);
        perceive();
        int32_t aim = actClearanceAim(p, 0x2000);
        EXPECT_EQ(aim != 0x2000, r.changed);
    }
}

// A first-time pass to a kick receiver aims from the ball 16 frames ahead at
// the receiver 16 frames ahead.
TEST_F(LooseIntercept, FirstTimeAimLeadsTheReceiverFromTheBallAhead)
{
    rolling(0.0f, 20.0f);
    place(p, -200.0f, 0.0f);
    p->actState = ACT_ST_HIGH_BALL;
    PlayerObject *r = actor(8);
    place(r, 2000.0f, 1000.0f);
    r->velX = 0.0f;
    r->velZ = -20.0f;
    p->act.passReceiver = r->id;
    int32_t want = mtAngleTo(ballObject.predX[16], ballObject.predZ[16], 2000.0f, 1000.0f - 320.0f);
    EXPECT_EQ(actFirstTimeAim(p), want);
}

// A pad player with no direction held aims the ball back where it came
// from, or along his facing only when that lies within 32 (of 256) of the
// reverse, 32 included.
TEST_F(LooseIntercept, PadFirstTimeAimTakesTheFacingOnlyWithin32)
{
    rolling(0.0f, 20.0f);
    place(p, -200.0f, 0.0f);
    p->actState = ACT_ST_HIGH_BALL;
    p->act.passReceiver = 0;
    p->cpuCapable = 0;
    p->bumped = 0;
    matchState.curDirBits = 0;
    const int32_t back = 0x8000;
    for (int32_t off : {32, 33}) {
        p->facing = static_cast<uint16_t>(back + off * 256);
        int32_t base = off <= 32 ? p->facing : back;
        // The spread is at most 454 - 2 x 50 either way.
        EXPECT_LE(std::abs(mtAngleDiff(actFirstTimeAim(p), base)), 354) << off;
    }
}

// The pad aim's spread is drawn from 454 - 2 x acc, or from 4028 - 20 x acc
// after a body contact (acc: the acceleration ability, word 5 from bit 7).
TEST_F(LooseIntercept, PadFirstTimeAimSpreadsByAccelerationAndContact)
{
    static MtFlowService flow{};
    flow.abilityWord = [](const PlayerObject *, int32_t w) { return w == 5 ? 90u << 7 : 0u; };
    mtFlowServiceSet(&flow);
    rolling(0.0f, 20.0f);
    place(p, -200.0f, 0.0f);
    p->actState = ACT_ST_HIGH_BALL;
    p->act.passReceiver = 0;
    p->cpuCapable = 0;
    matchState.curDirBits = 0;
    p->facing = 0x8000;
    int32_t acc = actAbility(p, 5, 7, 50);
    ASSERT_GT(acc, 0);
    for (uint8_t bumped : {0, 1}) {
        p->bumped = bumped;
        int32_t w = bumped ? 4028 - 20 * acc : 454 - 2 * acc;
        for (uint32_t seed : {0x1234u, 0x9e3779b9u, 0xdeadbeefu, 0x7f4a7c15u}) {
            mtRandomSeedSet(seed);
            int32_t got = actFirstTimeAim(p);
            mtRandomSeedSet(seed);
            int32_t want = (0x8000 + mtRandomSigned(w)) & 0xffff;
            EXPECT_EQ(got, want) << "bumped " << int(bumped) << " seed " << seed;
        }
    }
}

// Kind 0 challenges only an opponent about to strike (states 33, 34 at
// sub-state 1, 39 up to sub-state 3, 64 near the ball).
TEST_F(LooseIntercept, StrikerChallengeNeedsAStrikingOpponent)
{
    rolling(-9000.0f, -5.0f);
    place(p, -9300.0f, 0.0f);
    place(o, -8900.0f, 0.0f);
    p->heading = p->facing = 0;
    mtTeamAiServiceSet(nullptr);
    const struct {
        uint8_t state;
        uint16_t sub;
    } refused[] = {{7, 0}, {27, 0}, {34, 0}, {39, 4}, {11, 0}};
    for (const auto &r : refused) {
        SCOPED_TRACE(int(r.state));
        o->actState = r.state;
        o->actSub = r.sub;
        perceive();
        p->actState = ACT_ST_LOOSE_BALL;
        EXPECT_EQ(actStartBodyChallenge(p, 0), 0);
        EXPECT_EQ(p->actState, 27);
    }    o->actState = ACT_ST_ONE_TOUCH;
    o->actSub = 0;
    perceive();
    ASSERT_EQ(actStartBodyChallenge(p, 0), 1);
    EXPECT_EQ(p->actState, 12);
    EXPECT_EQ(p->act.challengeTarget, o->id);
}

// Kinds 3 and 5 take the plain challenge (136 at sub-state 192) on an
// opponent facing his way and one of the three turned variants (sub-states
// 203-205) on one facing 48 or more off it; never a variant of the other
// kinds.
TEST_F(LooseIntercept, ShoulderChallengeVariantsFollowTheOpponentsFacing)
{
    for (int32_t kind : {3, 5}) {
        for (bool turned : {false, true}) {
            for (int round = 0; round < 12; round++) {
                SCOPED_TRACE(testing::Message() << "kind " << kind << " turned " << turned << " round " << round);
                rolling(2000.0f, 10.0f);
                place(p, 0.0f, 0.0f);
                place(o, 300.0f, 0.0f);
                matchState.sideChasers[1][0] = o->id;
                p->actState = ACT_ST_LOOSE_BALL;
                p->heading = p->facing = 0;
                p->speed = 0;
                p->motion->mirror = 0;
                o->facing = static_cast<uint16_t>(turned ? 0x8000 : -4096);
                perceive();
                ASSERT_EQ(actStartBodyChallenge(p, kind), 1);
                EXPECT_EQ(p->actState, 12);
                if (turned) {
                    EXPECT_GE(p->actSub, 203);
                    EXPECT_LE(p->actSub, 205);
                } else {
                    EXPECT_EQ(p->actSub, 192);
                    EXPECT_EQ(p->motion->motionId, 136);
                }
            }
        }
    }
}

// Kind 0's nearness of a dribbling opponent reads the ball where it is now;
// the fast-ball refusal reads the ball's next point.
TEST_F(LooseIntercept, StrikerChallengeTrickNearTheBallNowRefusalAtItsNextPoint)
{
    const struct {
        float now, next;   // ball x now and one frame ahead; o stands at -8900
        int32_t speed;
        int32_t want;
    } cases[] = {
        {-8880.0f, -8300.0f, 4096, 1},    // at his feet now, away next frame: the trick counts
        {-8300.0f, -8850.0f, 4096, 0},    // far now, at his feet next frame: too far for the trick
        {-8880.0f, -8850.0f, 9000, 0},    // fast, next point within 384 of him: refused
        {-8880.0f, -8300.0f, 9000, 1},    // fast, at his feet now but the next point away: not refused
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.now);
        rolling(c.next, 0.0f);
        ballObject.posX = c.now;
        ballObject.speed = c.speed;
        place(p, -9300.0f, 0.0f);
        place(o, -8900.0f, 0.0f);
        p->heading = p->facing = 0;
        o->actState = ACT_ST_TRICK;
        o->actSub = 0;
        perceive();
        p->actState = ACT_ST_LOOSE_BALL;
        EXPECT_EQ(actStartBodyChallenge(p, 0), c.want);
    }
}

// A waiting player who ends up owning the ball in a strike motion goes to the
// strike state with his ball-touch marker cleared; one who arrives at his
// point makes his model count as on screen again.
uint8_t s_cullCleared[MOT_ACTOR_COUNT];
void recordCullClear(const PlayerObject *q) { s_cullCleared[q->id] += 1; }

TEST_F(LooseIntercept, ReachRunClearsTheTouchMarkerAndTheCulledMark)
{
    static MtFlowService flow{};
    flow.actorCullClear = recordCullClear;
    mtFlowServiceSet(&flow);
    std::fill(std::begin(s_cullCleared), std::end(s_cullCleared), 0);
    rolling(3000.0f, 10.0f);
    place(p, 0.0f, 0.0f);
    place(o, 8000.0f, 4000.0f);
    p->actState = ACT_ST_HIGH_BALL;
    p->topSpeed = 6400;
    perceive();
    motStart(p->motion.get(), 772, 0.0f);
    matchState.ballOwnerId = p->id;
    p->ballTouchState = 3;
    p->motion->lookMode = 7;
    actRunToReachPoint(p, 0.0f, 0.0f, 0);
    EXPECT_EQ(p->actState, ACT_ST_STRIKE);
    EXPECT_EQ(p->ballTouchState, 0);
    EXPECT_EQ(p->motion->lookMode, 7);
    EXPECT_EQ(s_cullCleared[p->id], 0);   // still on his way

    // At rest on the ball's resting point: arrived.
    matchState.ballOwnerId = 0;
    ballPointAt(500.0f, 0.0f);
    place(p, 500.0f, 0.0f);
    p->speed = 0;
    p->actState = ACT_ST_HIGH_BALL;
    motStart(p->motion.get(), MOT_ID_REST, 0.0f);
    perceive();
    plansCleared();   // no plan kept from the run above
    actRunToReachPoint(p, 0.0f, 0.0f, 0);
    EXPECT_EQ(s_cullCleared[p->id], 1);
}

// A contest with a near opposing chaser counts both players' models as on
// screen again, even when the chaser is off the ground and the contest
// ends there; a chaser too far away leaves both marks alone.
TEST_F(LooseIntercept, ContestWithANearChaserClearsBothCulledMarks)
{
    static MtFlowService flow{};
    flow.actorCullClear = recordCullClear;
    mtFlowServiceSet(&flow);
    // The opposing chaser at ox (off the ground by oy), the reach point at
    // reachX: both strictly within their limits (512 and 1024 of him).
    const struct {
        float ox, oy, reachX;
        uint8_t want;
    } cases[] = {{300.0f, 0.0f, 400.0f, 1},  {300.0f, -200.0f, 400.0f, 1}, {700.0f, 0.0f, 400.0f, 0},
                 {511.0f, 0.0f, 400.0f, 1},  {512.0f, 0.0f, 400.0f, 0},    {300.0f, 0.0f, 1023.0f, 1},
                 {300.0f, 0.0f, 1024.0f, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ox << " " << c.oy << " " << c.reachX);
        std::fill(std::begin(s_cullCleared), std::end(s_cullCleared), 0);
        rolling(500.0f, 10.0f);
        place(p, 0.0f, 0.0f);
        place(o, c.ox, 0.0f);
        o->posY = c.oy;
        perceive();
        actReachPointSet(c.reachX, -28.0f, 0.0f);
        actContestOpponentReach(p);
        EXPECT_EQ(s_cullCleared[p->id], c.want);
        EXPECT_EQ(s_cullCleared[o->id], c.want);
    }
}

// The run to the reach point chooses its locomotion mode only when the mode
// countdown has run out, and then sets it to 8.
TEST_F(LooseIntercept, ReachRunKeepsItsModeUntilTheCountdownEnds)
{
    rolling(3000.0f, 10.0f);
    place(p, 0.0f, 0.0f);
    place(o, 8000.0f, 4000.0f);
    p->actState = ACT_ST_HIGH_BALL;
    p->topSpeed = 6400;
    perceive();
    p->runGait = 2;
    p->modeTimer = 3;
    actRunToReachPoint(p, 0.0f, 0.0f, 0);
    EXPECT_EQ(p->runGait, 2);
    EXPECT_EQ(p->modeTimer, 3);
    place(p, 0.0f, 0.0f);
    p->modeTimer = 0;
    actRunToReachPoint(p, 0.0f, 0.0f, 0);
    EXPECT_EQ(p->modeTimer, 8);
}

// A waiting player close behind a high ball that runs away from him asks
// no more than the ball's pace of his run: close means strictly within 256
// units of the ball now (whole units), so at exactly 256 his need stays his
// own.  His stored plan holds the point 3000 ahead, and the uncapped need
// (about 6000) chooses the free run (mode 2) where the ball's pace (3000)
// chooses the fast run step (mode 3).
TEST_F(LooseIntercept, ReachRunCapsTheNeedOnlyStrictlyWithin256OfTheBall)
{
    const float div = gameSettings.speedDivisor;
    const int32_t f = static_cast<int32_t>(3000.0f * div / 6000.0f);
    const int32_t need = static_cast<int32_t>(3000.0f * div / static_cast<float>(f));
    ASSERT_GT(need, 5376);
    ASSERT_LE(need, 6656);
    const struct {
        float ballX, ballY;
        uint16_t mode;
    } rows[] = {{255.0f, -900.0f, 3}, {256.0f, -900.0f, 2}, {255.0f, -28.0f, 2}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "ball at " << r.ballX << " height " << r.ballY);
        rolling(r.ballX - 10.0f, 10.0f);
        for (float &y : ballObject.predY)
            y = r.ballY;
        ballObject.posY = r.ballY;
        ballObject.speed = 3000;
        place(p, 0.0f, 0.0f);
        place(o, 8000.0f, 4000.0f);
        p->actState = ACT_ST_HIGH_BALL;
        p->topSpeed = 6400;
        p->speed = 0;
        p->facing = p->heading = 0;
        matchState.sideDefending[p->team & 1] = 0;
        perceive();
        plansCleared();
        ReachPlan *plan = actReachPlanOf(p);
        plan->claim = 0;
        plan->ownPoint[0] = 3000.0f;
        plan->ownPoint[1] = -28.0f;
        plan->ownPoint[2] = 0.0f;
        plan->ownFrame = static_cast<uint16_t>(f);
        plan->stamp = static_cast<int32_t>(gameSettings.matchFrame);
        p->modeTimer = 0;
        p->runGait = 0;
        actRunToReachPoint(p, 0.0f, 0.0f, 0);
        EXPECT_EQ(p->runGait, r.mode);
    }
}

// A waiting player gives the first-time contact up when the ball runs away
// from him (its course within 32/256 of his bearing to it), comes in below
// his head 10 frames on and is more than 2048 units away; he is his side's
// nearest, so the other give-up rules leave him be.
TEST_F(LooseIntercept, FirstTimeGiveUpOnABallRunningAwayLowAndFar)
{
    const struct {
        const char *name;
        uint16_t ballDir;
        float ballY;
        uint32_t distSq;
        int32_t want;
    } rows[] = {
        {"away, low, far", 0x2000, -28.0f, 2049u * 2049u, 1},
        {"32/256 off his bearing", 0x2000 + 32 * 256, -28.0f, 2049u * 2049u, 1},
        {"33/256 off his bearing", 0x2000 + 33 * 256, -28.0f, 2049u * 2049u, 0},
        {"at 2048", 0x2000, -28.0f, 2048u * 2048u, 0},
        {"above his head", 0x2000, -900.0f, 2049u * 2049u, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        rolling(0.0f, 10.0f);
        for (float &y : ballObject.predY)
            y = r.ballY;
        ballObject.direction = r.ballDir;
        place(p, -500.0f, 0.0f);
        perceive();
        matchState.padFocusId[0][0] = p->id;
        p->ballAngle = 0x2000;
        p->ballDistSq = r.distSq;
        EXPECT_EQ(actFirstTimeGiveUp(p), r.want);
    }
}

// A large shift toward a point no nearer the ball: kept when he is close to
// the new point or no opponent is near it; otherwise taken only when he
// faces the new point and the new plan turns back against the ball.
TEST_F(LooseIntercept, NewReachPointFarShiftRules)
{
    rolling(0.0f, 10.0f);
    place(p, -500.0f, 0.0f);
    perceive();
    struct Row {
        const char *name;
        uint16_t    facing, dir;
        float       newX;
        int32_t     want;
    };
    // The old point lies at x 3500 (the ball at 0); side 1's nearest players
    // stand about x 1200-1500 near the middle.
    const Row rows[] = {
        {"new point within 512 of him", 0, 0x8000, 0.0f, 0},
        {"new point 511 from him", 0, 0x8000, 11.0f, 0},
        {"new point 512 from him, facing it, plan turned back", 0, 0x8000, 12.0f, 1},
        {"no opponent within 2048 of the new point", 0x8000, 0x8000, -3000.0f, 0},
        {"facing it, plan turned back", 0, 0x8000, 1500.0f, 1},
        {"facing it, plan not turned back far enough", 0, 0x6000, 1500.0f, 0},
        {"not facing it", 0x2400, 0x8000, 1500.0f, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        p->facing = r.facing;
        uint32_t shift = static_cast<uint32_t>((3500.0f - r.newX) * (3500.0f - r.newX));
        EXPECT_EQ(actAcceptNewReachPoint(p, r.dir, shift, 3500.0f, 0.0f, r.newX, 0.0f), r.want);
    }
}

// Running straight at his point below full pace: the automatic run from a
// length of 1536 on (four times the turn off his facing plus 1536), free
// movement short of it.
TEST_F(LooseIntercept, ChaseModeAutomaticRunFromTheRunLength)
{
    rolling(0.0f, 10.0f);
    place(p, -500.0f, 0.0f);
    p->facing = 0;
    p->runGait = 0;
    perceive();
    EXPECT_EQ(actChaseMoveMode(p, 1536, 5000, 0, 0, 1), 0);
    EXPECT_EQ(actChaseMoveMode(p, 1535, 5000, 0, 0, 1), 2);
}

// A quick run to a near point with the facing turned far off the run
// (mode 3) needs him strictly within 2048 of the ball's point of frame 16.
TEST_F(LooseIntercept, ChaseModeSideOnRunOnlyStrictlyWithin2048OfTheBallAhead)
{
    for (float gap : {2047.0f, 2048.0f}) {
        SCOPED_TRACE(gap);
        rolling(-500.0f + gap - 170.0f, 10.0f);   // entry 16 lies gap ahead of him
        place(p, -500.0f, 0.0f);
        p->facing = 0;
        p->runGait = 0;
        perceive();
        EXPECT_EQ(actChaseMoveMode(p, 800, 6400, 0x8000, 0, 1) == 3, gap < 2048.0f);
    }
}

// A fast clearance deep in his own half, facing his own goal, turns the
// player's facing toward the touchline point by at most 0x4800 - speed / 3.
TEST_F(LooseIntercept, FastDeepClearanceTurnsByTheSpeedCut)
{
    rolling(-10000.0f, 0.0f);
    place(p, -9000.0f, 2000.0f);
    p->actState = ACT_ST_FIRST_TIME;
    p->act.passReceiver = 0;
    p->aimDir = 0;
    p->facing = 0x8000;
    p->tiredness = 0;
    for (int32_t speed : {6000, 7200}) {
        p->speed = speed;
        int32_t aim = actFirstTimeAim(p);
        EXPECT_EQ(mtAngleDiff(aim, 0x8000), 0x4800 - speed / 3) << speed;
    }
}

// Deep and wide, half turned back, the clearance goes straight across to
// the near touchline turned toward the aim by at most 0x3800.
TEST_F(LooseIntercept, WideDeepClearanceTurnsTheAcrossLineBy0x3800)
{
    rolling(0.0f, 10.0f);
    place(p, -10000.0f, 3000.0f);
    p->aimDir = 0;
    p->facing = 0x5000;   // 80/256 off the attack: back, but not fully
    perceive();
    int32_t across = mtAngleTo(p->posX, p->posZ, p->posX, 8729.0f);
    int32_t aim = actClearanceAim(p, across + 0x6000);
    EXPECT_EQ(std::abs(mtAngleDiff(aim, across)), 0x3800);
}

// A fraction of a unit past a mark counts: the aims compare the mirrored x
// and |z| as the coordinates are.  The near-centre test |z| < 1537 alone
// takes z truncated; a strict test against a whole number answers the same
// either way, so its row pins only the mark.
TEST_F(LooseIntercept, AimsCompareTheCoordinateAsItIs)
{
    MtTeamAiService team{};
    team.countMatesInAttackBox = [](const PlayerObject *, int32_t) -> int32_t { return 1; };
    mtTeamAiServiceSet(&team);
    PlayerObject *keeper = actor(1), *mate = actor(10), *wide = actor(11);
    auto within = [](int32_t aim, int32_t dir, int32_t n) { return mtAngleDiff(aim, dir) <= n; };
    // The clearance's turn toward a touchline off the aim: 2048 + 256 rnd(12).
    auto offAim = [](int32_t aim, int32_t dir, int32_t sign) {
        int32_t d = sign * static_cast<int16_t>(static_cast<uint16_t>(aim - dir));
        return d >= 2048 && d <= 2048 + 256 * 11;
    };
    struct Row {
        const char *name;
        PlayerObject *who;
        uint8_t state;
        float x, z;
        std::function<void()> scene;
        std::function<bool(int32_t)> holds;
    };
    const Row rows[] = {
        {"clearance, fast, the ball at 16 at mirrored x -9241.5", p, ACT_ST_FIRST_TIME, -9000.0f, 2000.0f,
         [&] {
             p->facing = 0x8000;
             p->speed = 6000;
             ballObject.predX[16] = -9241.5f;
         },
         [&](int32_t aim) { return mtAngleDiff(aim, 0x8000) == 0x4800 - 6000 / 3; }},
        {"clearance off a kind-8 contact at mirrored x -7193.5 (side 1)", o, ACT_ST_FIRST_TIME, 7193.5f, -2000.0f,
         [&] { ballObject.contactKind = 8; }, [&](int32_t aim) { return offAim(aim, 0x8000, 1); }},
        {"clearance off a kind-8 contact at z -0.5", p, ACT_ST_FIRST_TIME, -8000.0f, -0.5f,
         [&] { ballObject.contactKind = 8; }, [&](int32_t aim) { return offAim(aim, 0, -1); }},
        {"clearance at |z| 1537 is off the centre line", p, ACT_ST_FIRST_TIME, -8000.0f, 1537.0f,
         [&] { p->aimDir = 0x1000; }, [&](int32_t aim) { return aim == 0x1000; }},
        {"clearance at |z| 1536.9 goes for the far point straight ahead", p, ACT_ST_FIRST_TIME, -8000.0f, 1536.9f,
         [&] { p->aimDir = 0x1000; }, [&](int32_t aim) { return within(aim, 0, 2600); }},
        {"cross from mirrored x 8729.5", p, ACT_ST_HIGH_BALL, 8729.5f, 0.0f, [&] { place(mate, 8000.0f, -3000.0f); },
         [&](int32_t aim) {
             return within(aim, mtAngleTo(ballObject.predX[16], ballObject.predZ[16], 8768.0f, -3000.0f), 1024);
         }},
        {"keeper's clearance from mirrored x -4488.5", keeper, ACT_ST_HIGH_BALL, -4488.5f, 100.0f, [] {},
         [&](int32_t aim) { return within(aim, mtAngleTo(-4488.5f, 100.0f, -6732.5f, 8729.0f), 4096); }},
        {"pass back to a mate from mirrored x -0.5", p, ACT_ST_HIGH_BALL, -0.5f, 0.0f,
         [&] {
             place(mate, -2500.0f, 0.0f);
             place(wide, -1500.0f, 7000.0f);
         },
         [&](int32_t aim) { return within(aim, 0, 4096); }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        rolling(0.0f, 10.0f);
        ballObject.contactKind = 0;
        place(mate, -1200.0f, -900.0f);
        place(wide, -1500.0f, 1400.0f);
        PlayerObject *q = r.who;
        place(q, r.x, r.z);
        q->actState = r.state;
        q->aimDir = q->side ? 0x8000 : 0;
        q->facing = q->aimDir;
        q->speed = 0;
        q->cpuCapable = 1;
        q->act.passReceiver = 0;
        r.scene();
        perceive();
        int32_t aim = actFirstTimeAim(q);
        EXPECT_TRUE(r.holds(aim)) << aim;
    }

    // Deep, across the face of his goal at |z| 971.5, half turned back: the
    // clearance goes across toward the near touchline.
    rolling(0.0f, 10.0f);
    place(p, -11000.0f, 971.5f);
    p->aimDir = 0;
    p->facing = 0x4c00;
    perceive();
    int32_t across = mtAngleTo(p->posX, p->posZ, p->posX, 8729.0f);
    EXPECT_EQ(mtAngleDiff(actClearanceAim(p, across + 0x6000), across), 0x3800);
}

// Deep in his own half against a ball the other side played high, the run
// searches its reach frame in kind 7 whatever kind the caller asked for;
// deep counts from a fraction of a unit past x -9241, for the player and for
// the ball 20 frames ahead.  Kinds 1 and 7 find different frames on these
// balls rolling at him.
TEST_F(LooseIntercept, ReachRunDeepCountsTheCoordinateAsItIs)
{
    struct Row {
        const char *name;
        float px, pz, x0, dx;   // the ball rolls from x0 by dx a frame
    };
    auto frameOf = [&](const Row &r, int32_t kind, uint8_t theyPlayedIt) {
        plansCleared();
        rolling(r.x0, r.dx);
        place(p, r.px, r.pz);
        p->actState = ACT_ST_HIGH_BALL;
        p->topSpeed = 6400;
        p->speed = 0;
        p->facing = 0;
        matchState.sideDefending[p->team & 1] = theyPlayedIt;
        matchState.contactPointY = -600.0f;
        perceive();
        actRunToReachPoint(p, 0.0f, 0.0f, kind);
        return actReachPlanOf(p)->sharedFrame;
    };
    const Row rows[] = {
        {"the player at -9241.5", -9241.5f, 0.0f, -5000.0f, -40.0f},       // the ball at 20 at -5840
        {"the ball at 20 at -9241.5", -9100.0f, 300.0f, -8191.5f, -50.0f},  // the player at -9100
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_NE(frameOf(r, 1, 0), frameOf(r, 7, 0));
        EXPECT_EQ(frameOf(r, 1, 1), frameOf(r, 7, 1));
    }
}

}  // namespace
