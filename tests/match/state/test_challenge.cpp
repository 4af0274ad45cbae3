// The challenge state and its starters on hand-set scenes: the chooser's
// gates, the target id, the ball won in a challenge, the foul check, the
// ball-play choice of a defender near his goal, and the shadowing step.
#include <cmath>
#include <utility>

#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/stats.h"
#include "prg/match/ball/points.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/state/st_dribble.h"
#include "prg/motion/motion_record.h"

namespace {

int g_cue = -1;
void recordCue(uint8_t cue) { g_cue = cue; }
int32_t quietReceive(PlayerObject *, int32_t) { return 0; }
int32_t quietBodyBlock(PlayerObject *) { return 0; }

class Challenge : public ActorTest {
public:
    PlayerObject *p = nullptr;   // the defender, side 0 (own goal at x = -13465)
    PlayerObject *o = nullptr;   // the opponent, side 1

protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actServicesInstall();
        matchState.touchCount = 100;
        ballObject.contactKind = 0;
        p = actor(5);
        o = actor(14);
        ASSERT_EQ(p->side, 0);
        ASSERT_EQ(o->side, 1);
        p->aimDir = 0;
        o->aimDir = 0x8000;
        p->tiredness = o->tiredness = 0;
        p->cpuCapable = o->cpuCapable = 2;
        matchState.padFocusId[0][0] = p->id;
        matchState.padFocusId[1][0] = o->id;
        g_cue = -1;
    }

    // p in challenge sub-state 36 at 3000 behind a rolling ball at
    // (-3000, ballZ), o dribbling it toward him from the other side.
    void challengeOnTheDribble(float ballZ)
    {
        ballTestRoll(-3000.0f, ballZ, 12.0f);
        standAt(p, -3100.0f, 0.0f, 0);
        standAt(o, -2800.0f, 0.0f, 0x8000);
        o->actState = ACT_ST_DRIBBLE;
        p->actState = ACT_ST_CHALLENGE;
        p->actSub = 36;
        p->speed = 3000;
    }

    // p runs (speed 7000 of 9000) playing `from` at a loose ball rolling at
    // him 400 ahead, o beside it turned across him and its last toucher,
    // its owner when `own` is set; p's challenge starts.
    void lungeAtARollingBall(uint16_t from, int own)
    {
        ballTestRoll(-2000.0f, 0.0f, -20.0f);
        standAt(p, -2400.0f, 0.0f, 0);
        standAt(o, -1950.0f, 0.0f, 0x6000);
        p->speed = 7000;
        p->topSpeed = 9000;
        p->motion->mirror = 0;
        motStart(p->motion.get(), from, 0.0f);
        p->actState = ACT_ST_SETTLE;
        p->actSub = 1;
        matchState.lastTouchers[0] = o->id;
        matchState.ballOwnerId = own ? o->id : 0;
        ASSERT_EQ(actTryChallenge(p), 1) << own;
    }
};

}  // namespace

// A ball of contact kind 11, or one his own side touched last, is never
// challenged, nor is any ball under a quiet contact pass (nobody may take
// it, as in the runner's idle mode: no tackle, so no foul, comes of a ball
// nobody may play); nothing in the challenger changes.  The same scene
// without these gates starts a challenge.
TEST_F(Challenge, ChooserGatesOnContactKindLastTouchAndQuietPass)
{
    struct Row {
        const char *name;
        uint16_t    kind;
        uint8_t     lastToucher;
        bool        quiet;
        bool        starts;
    };
    const Row rows[] = {
        {"contact kind 11", 11, 14, false, false},
        {"his own side touched it last", 0, 6, false, false},
        {"a quiet contact pass", 0, 14, true, false},
        {"none of the gates", 0, 14, false, true},
    };
    for (const Row &r : rows) {
        ballTestRoll(-2000.0f, 0.0f, -20.0f);
        standAt(p, -2300.0f, 0.0f, 0);
        standAt(o, -1900.0f, 0.0f, 0x8000);
        p->speed = 3000;
        p->actState = ACT_ST_SETTLE;
        p->actSub = 1;
        ballObject.contactKind = r.kind;
        matchState.lastTouchers[0] = r.lastToucher;
        matchState.ballOwnerId = 0;
        if (r.quiet)
            ballContactRoutinesSet(quietReceive, quietBodyBlock);
        int32_t started = actTryChallenge(p);
        ballContactRoutinesSet(nullptr, nullptr);
        if (r.starts) {
            EXPECT_NE(started, 0) << r.name;
            EXPECT_NE(p->actState, 24) << r.name;
            continue;
        }
        EXPECT_EQ(started, 0) << r.name;
        EXPECT_EQ(p->actState, 24) << r.name;
        EXPECT_EQ(p->speed, 3000) << r.name;
    }
}

// A loose ball ahead of him and the opponent close beside it, the two
// facing the same way and his facing turned well off the ball: he chases
// behind the opponent (motion 655, sub-state 8) only with the opponent
// within 312; just beyond it he starts nothing.
TEST_F(Challenge, ChaseBehindNeedsTheOpponentWithin312)
{
    const uint16_t facing = 0x3C00;                         // 60/256 off the ball's line
    const float    side = 2.0f * 3.14159265f * 0x0A00 / 65536.0f;   // 10/256 off it
    for (auto [dist, starts] : {std::pair{300.0f, true}, std::pair{316.0f, false}}) {
        ballTestRoll(400.0f, 0.0f, 0.0f);
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = o->id;
        standAt(p, 0.0f, 0.0f, facing);
        p->heading = 0;
        p->speed = 1500;
        p->actState = ACT_ST_SETTLE;
        p->actSub = 1;
        standAt(o, dist * std::cos(side), -dist * std::sin(side), facing);
        o->speed = 0;
        int32_t started = actTryChallenge(p);
        EXPECT_EQ(started != 0, starts) << dist;
        if (starts) {
            EXPECT_EQ(p->actState, ACT_ST_CHALLENGE) << dist;
            EXPECT_EQ(p->actSub, 8) << dist;
            EXPECT_EQ(p->motion->motionId, 655) << dist;
        } else {
            EXPECT_EQ(p->actState, ACT_ST_SETTLE) << dist;
            EXPECT_EQ(p->speed, 1500) << dist;
        }
    }
}

// A challenge target of 255 is actor 1: the reaching poke that wins the ball
// knocks actor 1, who stands beside the ball.
TEST_F(Challenge, TargetNoneReadsActorOne)
{
    ballTestRoll(-3000.0f, 0.0f, 0.0f);
    PlayerObject *k = actor(1);
    standAt(k, -2950.0f, 0.0f, 0);
    standAt(p, -3100.0f, 0.0f, 0);
    k->actState = ACT_ST_RUN_TO_TARGET;
    k->speed = 0;
    motStart(p->motion.get(), 657, 12.0f);
    p->act.challengeTarget = 255;
    chPending(p) = 1;
    chClean(p) = 1;
    // The ball one frame ahead at the contact point, low.
    mtMotionContactPoint(p, 657, 12, p->facing, p->motion->mirror);
    ballObject.predX[0] = matchState.contactPointX + p->velX;
    ballObject.predZ[0] = matchState.contactPointZ + p->velZ;
    actChallengeContactStep(p, 4);
    EXPECT_EQ(chPending(p), 0);
    EXPECT_TRUE(k->actState == ACT_ST_KNOCKED || k->actState == ACT_ST_TACKLED) << int(k->actState);
}

// The ball won leaves from its point one frame ahead as a fresh kick: ball
// state 4, touch hold 8, touch age -8, contact kind 15, camera event 6.
TEST_F(Challenge, WonBallLeavesFromItsNextPoint)
{
    MtBallService svc = mtBallSvc;
    svc.cameraCueSet = recordCue;
    mtBallServiceSet(&svc);
    for (uint16_t motion : {642, 649, 657, 687, 4, 665}) {
        ballTestRoll(-3000.0f, 100.0f, 12.0f);
        ballObject.predY[0] = -40.0f;
        standAt(p, -3100.0f, 0.0f, 0);
        standAt(o, -2800.0f, 0.0f, 0x8000);
        o->actState = ACT_ST_DRIBBLE;
        p->actState = ACT_ST_CHALLENGE;
        p->actSub = 36;
        p->speed = 3000;
        motStart(p->motion.get(), motion, 10.0f);
        g_cue = -1;
        actChallengeWinBall(p, o, 1);
        EXPECT_EQ(ballObject.posX, -3000.0f + 12.0f) << motion;
        EXPECT_EQ(ballObject.posY, -40.0f) << motion;
        EXPECT_EQ(ballObject.posZ, 100.0f) << motion;
        EXPECT_EQ(ballObject.state, 4) << motion;
        EXPECT_EQ(ballObject.touchLock, 8) << motion;
        EXPECT_EQ(matchState.touchCount, -8) << motion;
        EXPECT_EQ(ballObject.contactKind, 15) << motion;
        EXPECT_EQ(g_cue, 6) << motion;
        EXPECT_GE(ballObject.speed, 0) << motion;
    }
}

// A standing tackle planned late (642) sends the ball a fifth of a turn
// across once its clip time is past twice the key frame, by any fraction;
// before that, or planned in time, the ball goes on along his facing.
TEST_F(Challenge, LateStandingTackleSendsTheBallAcross)
{
    struct Row {
        float   past;   // clip time beyond twice the key frame
        int32_t late;
        bool    across;
    };
    const Row rows[] = {{0.5f, 1, true}, {0.0f, 1, false}, {0.5f, 0, false}};
    for (const Row &r : rows) {
        challengeOnTheDribble(100.0f);
        motStart(p->motion.get(), 642, 0.0f);
        p->motion->mirror = 0;
        float key2 = 2.0f * static_cast<float>(p->motion->record.keyFrame);
        motStart(p->motion.get(), 642, key2 + r.past);
        chLate(p) = r.late;
        matchState.touchCount = 100;   // an old touch: no extra spread
        actChallengeWinBall(p, o, 1);
        int32_t off = mtAngleDiff(ballObject.direction, 0x5000);
        if (r.across)
            EXPECT_EQ(off, 0) << r.past << " " << r.late;
        else
            EXPECT_LE(mtAngleDiff(ballObject.direction, 0), 0x800) << r.past << " " << r.late;
    }
}

// A poke or hook (649) sends the ball from the contact point toward the
// ball one frame ahead only while the contact point lies strictly within 64
// of it; at 64 and beyond it takes the deflection off the player's body
// (here his bearing to the slow ball, 0, with its spread).  The direction
// from the contact point, a quarter turn, is held to 0x2800 off his facing.
TEST_F(Challenge, PokeTakesTheContactLineOnlyStrictlyWithin64)
{
    const struct {
        float off;
        bool  contactLine;
    } rows[] = {{63.5f, true}, {64.0f, false}, {64.5f, false}};
    for (const auto &r : rows) {
        for (uint32_t seed = 1; seed <= 4; seed++) {
            mtRandomSeedSet(seed);
            challengeOnTheDribble(0.0f);
            motStart(p->motion.get(), 649, 10.0f);
            p->motion->mirror = 0;
            matchState.touchCount = 100;   // an old touch: no extra spread
            matchState.contactPointX = ballObject.predX[0];
            matchState.contactPointZ = ballObject.predZ[0] + r.off;
            actChallengeWinBall(p, o, 1);
            // The kick's spin bends the stored direction by a few units.
            if (r.contactLine)
                EXPECT_LE(mtAngleDiff(ballObject.direction, 0x2800), 0x100) << r.off << " seed " << seed;
            else
                EXPECT_LE(mtAngleDiff(ballObject.direction, 0), 0x1100) << r.off << " seed " << seed;
        }
    }
}

// The follow-through turn out of a diving tackle (665) starts the turning
// motion blended in, with the ball 9 frames ahead on the turning side.
TEST_F(Challenge, FollowTurnOutOfTheDiveBlendsIn)
{
    ballTestRoll(-3000.0f, 0.0f, 0.0f);
    standAt(p, -3100.0f, 0.0f, 0);
    standAt(o, -2800.0f, 0.0f, 0x8000);
    matchState.ballOwnerId = o->id;
    p->actState = ACT_ST_CHALLENGE;
    p->actSub = 64;
    motStart(p->motion.get(), 665, 13.0f);
    p->motion->mirror = 0;
    mtPlayerBonePosition(p, 7);
    float ax = matchState.contactPointX, az = matchState.contactPointZ;
    mtPlayerBonePosition(p, 6);
    int32_t B = mtAngleTo(ax, az, matchState.contactPointX, matchState.contactPointZ);
    int32_t C = (B - 0x3000) & 0xffff;   // past a quarter of the way round, on the unmirrored side
    ballObject.predX[8] = ax + static_cast<float>(mtCosMul(C, 300));
    ballObject.predZ[8] = az + static_cast<float>(mtSinMul(C, 300));
    ASSERT_EQ(actChallengeFollowTurn(p), 1);
    EXPECT_EQ(p->actSub, 198);
    EXPECT_EQ(p->motion->motionId, 643);
    EXPECT_NE(p->motion->fading, 0);
}

// The foul check: no foul leaves the opponent's body-contact mark 8 and the
// contact judged clean; a foul changes the states (a run-through challenger
// goes down himself); a shot's ball (kind 4) is never judged.
TEST_F(Challenge, FoulCheckJudgesOrMarksCleanContact)
{
    ballTestRoll(-3000.0f, 0.0f, 0.0f);
    standAt(p, -3100.0f, 0.0f, 0);
    standAt(o, -3000.0f, 0.0f, 0x8000);
    o->speed = 3000;
    o->actState = ACT_ST_DRIBBLE;
    p->actState = ACT_ST_CHALLENGE;
    motStart(p->motion.get(), 649, 6.0f);

    ballObject.contactKind = 4;
    chClean(p) = 0;
    EXPECT_EQ(actChallengeFoulCheck(p, o, 0x400, 1), 0);
    EXPECT_EQ(chClean(p), 0);

    // In training a foul also needs the scene's special flag, which is off:
    // the contact is clean.
    ballObject.contactKind = 0;
    gameSettings.matchType = 5;
    o->bumped = 0;
    EXPECT_EQ(actChallengeFoulCheck(p, o, 0x400, 1), 0);
    EXPECT_EQ(chClean(p), 1);
    EXPECT_EQ(o->bumped, 8);
    EXPECT_EQ(o->actState, 2);

    gameSettings.matchType = 0;
    chClean(p) = 0;
    EXPECT_EQ(actChallengeFoulCheck(p, o, 0x400, 1), 1);
    EXPECT_EQ(p->actState, 50);
    EXPECT_NE(o->actState, 2);
}

// Forward of s x x = -4096 only the block of a kick is tried: a ball on the
// own goal line is not cleared from there, and with no opponent near the
// answer is 0.
TEST_F(Challenge, ForwardOfTheLineOnlyBlocksAKick)
{
    for (float x : {-4095.0f, 2000.0f}) {
        ballTestRoll(x + 100.0f, 0.0f, -600.0f);
        standAt(p, x, 0.0f, 0x8000);
        p->actState = ACT_ST_COVER;
        p->actSub = 3;
        EXPECT_EQ(actBallPlayChoice(p, 0x8000), 0) << x;
        EXPECT_EQ(p->actState, 22) << x;
    }
}

// The clearance off the goal line needs gx below 512, the ball under the bar
// (y above -624) and between the posts (|z| below 939); each limit fails
// exactly at its value.
TEST_F(Challenge, GoalLineClearanceTable)
{
    struct Row {
        float gx, y, z;
        bool  clears;
    };
    const Row rows[] = {
        {200.0f, -100.0f, 0.0f, true},   {511.0f, -100.0f, 0.0f, true},   {512.0f, -100.0f, 0.0f, false},
        {200.0f, -623.0f, 0.0f, true},   {200.0f, -624.0f, 0.0f, false},  {200.0f, -100.0f, 938.0f, true},
        {200.0f, -100.0f, 939.0f, false}, {200.0f, -100.0f, -939.0f, false},
    };
    for (const Row &r : rows) {
        ballTestRoll(-13000.0f, 0.0f, -10.0f);
        ballObject.predX[16] = -13465.0f + r.gx;
        ballObject.predY[16] = r.y;
        ballObject.predZ[16] = r.z;
        standAt(p, -13465.0f + r.gx + 100.0f, r.z, 0x8000);
        p->cpuCapable = 0;   // steered: the computer's clearance is not tried
        p->actState = ACT_ST_COVER;
        p->actSub = 0;
        matchState.ballOwnerId = 0;
        actBallPlayChoice(p, 0x8000);
        bool cleared = p->actState == ACT_ST_FIRST_TIME && p->actSub == 16;
        EXPECT_EQ(cleared, r.clears) << r.gx << " " << r.y << " " << r.z;
    }
}

// A computer defender at level 0 or 1 gets 0 as soon as the lunge is
// reached, and nothing was started.
TEST_F(Challenge, LowComputerLevelsStopAtTheLunge)
{
    for (uint8_t level : {0, 1}) {
        matchSetup.cpuLevel = level;
        ballTestRoll(-9000.0f, 0.0f, -40.0f);
        standAt(p, -9200.0f, 300.0f, 0x8000);
        standAt(o, -8800.0f, 0.0f, 0x8000);
        matchState.ballOwnerId = o->id;   // owned: the computer's clearance is not tried
        o->actState = ACT_ST_DRIBBLE;
        p->actState = ACT_ST_COVER;
        p->actSub = 0;
        EXPECT_EQ(actBallPlayChoice(p, 0x8000), 0) << int(level);
        EXPECT_EQ(p->actState, 22) << int(level);
    }
}

// Shadowing: a challenger who is the stronger slows the opposing chaser
// beside him; however weak that chaser, his speed never drops below 0.
TEST_F(Challenge, ShadowingNeverGivesANegativeSpeed)
{
    struct Row {
        uint8_t  chaserStrength, strength;
        int32_t  speed, chaserSpeed, want;
    };
    const Row rows[] = {
        {10, 90, 0, 500, 0},        // (10 - 90) - 50 + 0 is below 0: held at 0
        {50, 50, 1000, 2000, 950},  // 0 - 50 + 1000
        {90, 10, 3000, 2000, 2000}, // not below his own speed: unchanged
    };
    for (const Row &r : rows) {
        ballTestRoll(-3000.0f, 0.0f, 0.0f);
        standAt(p, -3100.0f, 0.0f, 0);
        standAt(o, -3000.0f, 100.0f, 0x8000);
        motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
        motStart(o->motion.get(), MOT_ID_REST, 0.0f);
        p->actState = ACT_ST_CHALLENGE;
        p->actSub = 224;
        p->act.challengeTarget = o->id;
        p->bodyStrength = r.strength;
        o->bodyStrength = r.chaserStrength;
        p->speed = r.speed;
        o->speed = r.chaserSpeed;
        actStateChallenge(p);
        EXPECT_EQ(o->speed, r.want) << int(r.chaserStrength) << " " << int(r.strength);
    }
}

namespace {
int32_t contactAlwaysImminent(PlayerObject *, int32_t) { return 1; }
}  // namespace

// A defender running back at a receiver in his own third, on the receiver's
// line toward goal: the coin for the tackle is the only draw made.  The
// losing side of it answers 0 at once (although the receiver, facing his
// goal, could otherwise be closed down); the winning side starts the tackle.
TEST_F(Challenge, RunInTackleLosingDrawAnswersZero)
{
    MtKeeperService gk = mtKeeper;
    gk.ballContactImminent = contactAlwaysImminent;
    mtKeeperServiceSet(&gk);
    int wins = 0, losses = 0;
    for (uint32_t seed = 1; seed <= 16; seed++) {
        ballTestRoll(-8800.0f, 0.0f, 50.0f);   // toward the defender, along the receiver's line
        standAt(p, -8000.0f, 0.0f, 0x8000);
        standAt(o, -8400.0f, 520.0f, 0x8000);
        p->cpuCapable = 0;
        p->speed = 4000;
        p->ballDistSq = 800u * 800u;
        p->actState = ACT_ST_COVER;
        p->actSub = 0;
        o->actState = ACT_ST_SIDE_VOLLEY;
        o->actSub = 0;
        matchState.padFocusId[0][1] = p->id;
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = o->id;
        mtRandomSeedSet(seed);
        int32_t coin = mtRandom(2);
        uint32_t afterCoin = mtRandomSeedGet();
        mtRandomSeedSet(seed);
        int32_t r = actBallPlayChoice(p, 0x8000);
        if (coin != 0) {
            losses++;
            EXPECT_EQ(r, 0) << seed;
            EXPECT_EQ(p->actState, 22) << seed;
            EXPECT_EQ(p->speed, 4000) << seed;
            EXPECT_EQ(mtRandomSeedGet(), afterCoin) << seed;
        } else {
            wins++;
            EXPECT_EQ(r, 1) << seed;
        }
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}


// A steered defender near his goal with the ball running across him: the
// lunge starts (state 68), and the choice answers 1 only while the ball
// point 16 is not contested.  With an opponent within 512 of that point it
// goes on with the rest of the choice, which for a player who is neither of
// his side's two nearest to the ball answers 0.
TEST_F(Challenge, ASteeredLungeAtAContestedPointGoesOnWithTheChoice)
{
    PlayerObject *q = actor(15);
    for (bool contested : {false, true}) {
        // The ball 800 out at 1/16 of a turn off his run, rolling 30 a frame
        // across it toward +z.
        float bx = -11500.0f + static_cast<float>(mtCosMul(0x1000, 800));
        float bz = static_cast<float>(mtSinMul(0x1000, 800));
        for (int32_t f = 0; f < BALL_PRED_FRAMES; f++) {
            ballObject.predX[f] = bx;
            ballObject.predY[f] = -28.0f;
            ballObject.predZ[f] = bz + 30.0f * static_cast<float>(f + 1);
            ballObject.predSpeed[f] = 16000;
            ballObject.predDirection[f] = 0xc000;
            ballObject.predVert[f] = 0;
        }
        ballObject.posX = bx, ballObject.posZ = bz, ballObject.posY = -28.0f;
        ballObject.direction = 0xc000, ballObject.speed = 16000, ballObject.vertSpeed = 0.0f;
        standAt(p, -11500.0f, 0.0f, 0);
        standAt(o, -10000.0f, 1200.0f, 0x8000);   // the opposing chaser, within 2048
        // 450 short of the ball point 16 in z: within 512 of it, not within
        // 384 of point 17 and off the defender's line to it.
        standAt(q, bx, ballObject.predZ[15] - (contested ? 450.0f : 3000.0f), 0x8000);
        p->cpuCapable = 0;
        p->speed = 6000;
        p->actState = ACT_ST_COVER;
        p->actSub = 0;
        matchState.padFocusId[0][0] = 6;
        matchState.padFocusId[0][1] = 7;
        matchState.ballOwnerId = 0;
        matchState.touchFrames[0] = 40;
        matchState.lastTouchers[0] = o->id;
        int32_t r = actBallPlayChoice(p, 0);
        EXPECT_EQ(p->actState, ACT_ST_SLIDE_REACH) << contested;
        EXPECT_EQ(r, contested ? 0 : 1) << contested;
    }
}

// The goal-line save waits for a team-mate already sliding only while he is
// within 1024 of the defender (a squared distance below 1024²); at exactly
// 1024 the defender slides himself.
TEST_F(Challenge, ASlidingMateHoldsTheGoalLineSaveOnlyWithin1024)
{
    PlayerObject *q = actor(6);
    for (float gap : {1023.0f, 1024.0f}) {
        // Point 16 is 300 off the line (no clearance off it), point 17 over
        // it between the posts, low.
        ballPointAt(-13300.0f, 0.0f);
        for (int32_t f = 0; f < BALL_PRED_FRAMES; f++)
            ballObject.predX[f] = f < 17 ? -13165.0f : -13420.0f;
        ballObject.direction = 0x8000;
        matchState.ballOwnerId = o->id;
        standAt(o, 0.0f, 0.0f, 0x8000);          // the opposing chaser far away
        standAt(actor(1), -13400.0f, 3000.0f, 0);  // the keeper off the line to point 17
        actor(1)->act.lookAngle = 0x4000;
        standAt(p, -12500.0f, 0.0f, 0x8000);
        p->cpuCapable = 0;
        p->actState = ACT_ST_COVER;
        p->actSub = 0;
        standAt(q, -12500.0f, gap, 0x8000);
        q->actState = ACT_ST_SLIDE;
        matchState.padFocusId[0][0] = p->id;
        matchState.padFocusId[0][1] = q->id;
        actBallPlayChoice(p, 0x8000);
        EXPECT_EQ(p->actState, gap < 1024.0f ? ACT_ST_COVER : ACT_ST_SLIDE) << gap;
    }
}

// The run-through challenge (sub-state 0) past clip frame 10 runs on along
// his facing and speeds up toward 6400 less 12 per point of tiredness (the
// speed stops at that mark); at frame 10 and before, neither his heading nor
// his speed changes.  The ball lies far off, so no contact or deflection
// runs.
TEST_F(Challenge, RunThroughRunsOnAlongHisFacingOnlyPastFrameTen)
{
    struct Row {
        float   frame;
        bool    runsOn;
    };
    const Row rows[] = {{12.0f, true}, {10.0f, false}};
    for (const Row &r : rows) {
        ballTestRoll(3000.0f, 3000.0f, 0.0f);
        standAt(p, 0.0f, 0.0f, 0x1000);
        p->heading = 0;
        p->tiredness = 10;
        p->speed = 6270;
        motStart(p->motion.get(), 648, r.frame);
        p->actState = ACT_ST_CHALLENGE;
        p->actSub = 0;
        p->act.challengeTarget = o->id;
        chPending(p) = 0;
        actStateChallenge(p);
        ASSERT_EQ(p->actState, ACT_ST_CHALLENGE) << r.frame;
        EXPECT_EQ(p->heading, r.runsOn ? 0x1000 : 0) << r.frame;
        EXPECT_EQ(p->speed, r.runsOn ? 6400 - 12 * 10 : 6270) << r.frame;
    }
}

// The ends of the run-through (0) and of the getting-up (128) once their
// clip has run: with nobody owning the ball (or, after getting up, when he
// touched it last) his side's nearest goes for it, the run-through's chaser
// in state 27 (timer 8, no requested sub-state, his target the ball 9 frames
// on), the getting-up one in state 1 with timer 8; anyone else runs to his
// target (7).  With the other side's player on the ball both go to state 1.
TEST_F(Challenge, RunThroughAndGettingUpEndByOwnerAndNearest)
{
    struct Row {
        uint16_t sub;
        bool     owned, nearest, touchedLast;
        uint8_t  want, timer;
    };
    const Row rows[] = {
        {0, false, true, false, ACT_ST_LOOSE_BALL, 8},   {0, false, false, false, ACT_ST_RUN_TO_TARGET, 0},
        {0, true, true, true, ACT_ST_FREE_RUN, 0},       {128, false, true, false, ACT_ST_FREE_RUN, 8},
        {128, false, false, false, ACT_ST_RUN_TO_TARGET, 0}, {128, true, true, true, ACT_ST_FREE_RUN, 8},
        {128, true, true, false, ACT_ST_FREE_RUN, 0},
    };
    for (const Row &r : rows) {
        ballTestRoll(3000.0f, 3000.0f, 20.0f);
        ballObject.predX[8] = 3500.0f;
        ballObject.predZ[8] = 2500.0f;
        standAt(p, 0.0f, 0.0f, 0x1000);
        standAt(o, -3000.0f, -3000.0f, 0);
        p->heading = 0;
        p->kickFollowFrames = 0;
        p->act.chaseEntry = 7;
        p->targetX = p->targetZ = 0.0f;
        motStart(p->motion.get(), 648, 0.0f);
        p->actState = ACT_ST_CHALLENGE;
        p->actSub = r.sub;
        p->act.challengeTarget = o->id;
        chPending(p) = 0;
        matchState.ballOwnerId = r.owned ? o->id : 0;
        matchState.padFocusId[0][0] = r.nearest ? p->id : actor(6)->id;
        matchState.lastTouchers[0] = r.touchedLast ? p->id : o->id;
        for (int f = 0; f < 200 && p->actState == ACT_ST_CHALLENGE; f++)
            actStateChallenge(p);
        SCOPED_TRACE(testing::Message() << "sub " << r.sub << " owned " << r.owned << " nearest " << r.nearest
                                        << " touched last " << r.touchedLast);
        EXPECT_EQ(p->actState, r.want);
        EXPECT_EQ(p->actSub, 0);
        EXPECT_EQ(p->kickFollowFrames, r.timer);
        EXPECT_EQ(p->motion->motionId, MOT_ID_RUN_CYCLE);
        if (r.want == ACT_ST_LOOSE_BALL) {
            EXPECT_EQ(p->act.chaseEntry, 255);
            EXPECT_EQ(p->targetX, 3500.0f);
            EXPECT_EQ(p->targetZ, 2500.0f);
        } else {
            EXPECT_EQ(p->targetX, 0.0f);
        }
    }
}

// The turning blocks spread their turn over the clip less two frames: 110
// degrees in 203 (clip 942), 150 in 204 (941), 180 in 205 (279); 203 and 204
// turn one way, 205 the other, and the mirrored clip turns each the other way
// round.  The other side holds the ball, so no chase cuts the turn short.
TEST_F(Challenge, TurningBlocksTurnByTheirAngleAndSense)
{
    struct Row {
        uint16_t sub, motion;
        float    turn;
        int32_t  sense;   // +1: the facing grows on the plain clip
    };
    const Row rows[] = {{203, 942, 20024.89f, 1}, {204, 941, 27306.67f, 1}, {205, 279, 32768.0f, -1}};
    for (const Row &r : rows) {
        for (uint8_t mirror : {0, 1}) {
            ballTestRoll(3000.0f, 3000.0f, 0.0f);
            standAt(p, 0.0f, 0.0f, 0x1000);
            matchState.ballOwnerId = o->id;
            motStart(p->motion.get(), r.motion, 0.0f);
            p->motion->mirror = mirror;
            p->actState = ACT_ST_CHALLENGE;
            p->actSub = r.sub;
            p->turnStep = 0;
            actStateChallenge(p);
            const int32_t step = static_cast<int32_t>(r.turn / static_cast<float>(motFrameCount(r.motion) - 2));
            SCOPED_TRACE(testing::Message() << "sub " << r.sub << " mirror " << int(mirror));
            ASSERT_EQ(p->actState, ACT_ST_CHALLENGE);
            EXPECT_EQ(static_cast<int16_t>(p->turnStep), step);
            EXPECT_EQ(p->facing, static_cast<uint16_t>(0x1000 + (mirror ? -1 : 1) * r.sense * step));
        }
    }
}

// The foul check's chance: 18 percent against an opponent on the move, 1
// percent against one standing still or with the ball deep in the
// challenger's half near the middle.  Far contacts (above 0x900), never
// forced: over 400 checks each, about 72 fouls and about 4.
TEST_F(Challenge, FoulChanceIsEighteenPercentUnlessTheOpponentStandsOrTheBallIsDeep)
{
    struct Row {
        const char *name;
        float       ballX;
        int32_t     speed;
        int         lo, hi;
    };
    const Row rows[] = {
        {"on the move", -3000.0f, 3000, 44, 104},
        {"standing still", -3000.0f, 0, 0, 16},
        {"the ball deep", -8600.0f, 3000, 0, 16},
    };
    for (const Row &r : rows) {
        int fouls = 0;
        for (int i = 0; i < 400; i++) {
            ballTestRoll(r.ballX, 0.0f, 0.0f);
            standAt(p, r.ballX - 100.0f, 0.0f, 0);
            standAt(o, r.ballX + 100.0f, 0.0f, 0x8000);
            o->speed = r.speed;
            o->actState = ACT_ST_DRIBBLE;
            o->actSub = 0;
            p->actState = ACT_ST_CHALLENGE;
            motStart(p->motion.get(), 642, 6.0f);
            motStart(o->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
            chClean(p) = 0;
            fouls += actChallengeFoulCheck(p, o, 0x4000, 0);
        }
        EXPECT_GE(fouls, r.lo) << r.name;
        EXPECT_LE(fouls, r.hi) << r.name;
    }
}

// The ball won at the end of a pressing run (sub-state 8) leaves at 11/10 of
// his speed plus 0x400 and a draw below 0x200, at least 0x2000, plus his
// speed squared >> 14 with a draw of as much: at speed 0x1000 the floor
// holds, 0x2000 + 1024 + 0..1023.  Any other sub-state kicks it by the
// tackle motion's table: the default row gives at most 7576 off a ball
// rolling at 2048 (the draw of 3 at 2, the turn at 0).
TEST_F(Challenge, PressingRunWinsTheBallAtItsOwnPace)
{
    struct Row {
        const char *name;
        uint16_t    sub;
        int32_t     lo, hi;
    };
    const Row rows[] = {
        {"pressing run", 8, 0x2000 + 1024, 0x2000 + 2047},
        {"standing tackle", 36, 0x1000, 7576},
    };
    for (const Row &r : rows) {
        for (int i = 0; i < 16; i++) {
            ballTestRoll(-3000.0f, 0.0f, 0.0f);
            matchState.touchCount = 100;
            standAt(p, -3100.0f, 0.0f, 0);
            standAt(o, -2700.0f, 0.0f, 0x8000);
            o->actState = ACT_ST_RUN_TO_TARGET;
            p->actState = ACT_ST_CHALLENGE;
            p->actSub = r.sub;
            p->speed = 0x1000;
            motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 4.0f);
            actChallengeWinBall(p, o, 1);
            EXPECT_GE(ballObject.speed, r.lo) << r.name;
            EXPECT_LE(ballObject.speed, r.hi) << r.name;
        }
    }
}

// Bodies in contact on the pressing run: the stronger challenger shoves the
// opponent by a twentieth of the strength gap (60 / 20 = 3 units straight on,
// the opponent running back at him) while the motion time lies from 7 to 29,
// the time itself and not its whole part.
TEST_F(Challenge, PressingRunShovesTheOpponentOnlyFromTime7To29)
{
    struct Row {
        float time;
        bool  shoves;
    };
    const Row rows[] = {{6.5f, false}, {7.0f, true}, {29.0f, true}, {29.5f, false}};
    for (const Row &r : rows) {
        ballTestRoll(-1000.0f, 3000.0f, 0.0f);
        standAt(p, -3100.0f, 0.0f, 0);
        standAt(o, -3000.0f, 0.0f, 0x8000);
        o->actState = ACT_ST_DRIBBLE;
        p->actState = ACT_ST_CHALLENGE;
        p->bodyStrength = 90;
        o->bodyStrength = 30;
        motStart(p->motion.get(), MOT_ID_RUN_CYCLE, r.time);
        ASSERT_FLOAT_EQ(p->motion->time, r.time);
        p->act.challengeTarget = o->id;
        chPending(p) = 1;
        chClean(p) = 1;
        actChallengeContactStep(p, 1);
        EXPECT_FLOAT_EQ(o->posX, r.shoves ? -2997.0f : -3000.0f) << r.time;
        EXPECT_FLOAT_EQ(o->posZ, 0.0f) << r.time;
    }
}

// A challenger running onto a ball at rest by his foot (a sub-state with no
// work of its own, so only the common tail runs) knocks it off his body with
// 9/10 of his pace: the deflection leaves flat (the ball lies still with its
// direction along the line from him, so no lift) off his heading, so the power
// is the ball's new speed.
TEST_F(Challenge, TheTailDeflectsABallAtHisFootWithNineTenthsOfHisPace)
{
    ballTestRoll(-3000.0f, 0.0f, 0.0f);
    standAt(p, -3100.0f, 0.0f, 0);
    standAt(o, -1000.0f, 3000.0f, 0);
    p->actState = ACT_ST_CHALLENGE;
    p->actSub = 250;
    chVariant(p) = 0;
    p->speed = 6000;
    motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 4.0f);
    matchState.touchCount = 10;
    matchState.lastTouchers[0] = o->id;
    matchState.contactCorrection = 0;
    // Where the tail's step puts him, and the ball at his left foot there
    // (20 ahead, 16 to the side).
    PlayerObject moved = *p;
    mtPlayerMoveStep(&moved);
    ballTestRoll(moved.posX + 20.0f, moved.posZ + 16.0f, 0.0f);
    ballObject.speed = 0;
    ballObject.vertSpeed = 0.0f;
    ballObject.contactKind = 0;
    ballObject.direction = static_cast<uint16_t>(mtAngleTo(moved.posX, moved.posZ, ballObject.posX, ballObject.posZ));
    actStateChallenge(p);
    ASSERT_EQ(ballObject.state, BALL_TOUCHED);
    EXPECT_EQ(ballObject.speed, 6000 * 9 / 10);
}

// The same deflection draws a random extra lift only for a ball played 16
// or more frames ago that leaves at least 80/256 of a turn off its old
// direction: a ball lying still at his foot, its direction along the line
// from him (the deflection leaves along that line) or against it, after 15
// or 16 frames.  Run twice from one seed, the runs differ only where the extra
// draw is made.
TEST_F(Challenge, TheTailDrawsAnExtraLiftOnlyForAnOldBallTurnedRound)
{
    auto deflect = [&](uint32_t seed, int16_t age, bool against) {
        ballTestRoll(-3000.0f, 0.0f, 0.0f);
        standAt(p, -3100.0f, 0.0f, 0);
        standAt(o, -1000.0f, 3000.0f, 0);
        p->actState = ACT_ST_CHALLENGE;
        p->actSub = 250;
        chVariant(p) = 0;
        p->speed = 6000;
        motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 4.0f);
        matchState.touchCount = age;
        matchState.lastTouchers[0] = o->id;
        matchState.contactCorrection = 0;
        PlayerObject moved = *p;
        mtPlayerMoveStep(&moved);
        ballTestRoll(moved.posX + 20.0f, moved.posZ + 16.0f, 0.0f);
        ballObject.speed = 0;
        ballObject.vertSpeed = 0.0f;
        ballObject.contactKind = 0;
        const int32_t a = mtAngleTo(moved.posX, moved.posZ, ballObject.posX, ballObject.posZ);
        ballObject.direction = static_cast<uint16_t>(against ? a + 0x8000 : a);
        mtRandomSeedSet(seed);
        actStateChallenge(p);
        EXPECT_EQ(ballObject.state, BALL_TOUCHED) << seed;
        return std::make_pair(mtRandomSeedGet(), ballObject.vertSpeed);
    };
    int lifted = 0;
    for (uint32_t seed = 1; seed <= 8; seed++) {
        EXPECT_EQ(deflect(seed, 15, false), deflect(seed, 16, false)) << seed;
        const auto young = deflect(seed, 15, true), old = deflect(seed, 16, true);
        EXPECT_NE(young.first, old.first) << seed << ": no extra draw";
        EXPECT_LE(old.second, young.second) << seed << ": the extra lift lowered the ball";
        lifted += old.second < young.second ? 1 : 0;
    }
    EXPECT_GT(lifted, 0);
}

// The turn-around hook starts from motion 195 at frame 8 against the other
// side's ball holder only when the ball passes on the side away from the
// clip's mirror, 256 to 545 units off, with its point 29 frames ahead at
// least 110 degrees from his facing.  He faces along +x; the ball one frame
// ahead lies a quarter turn to his side, the later point at angle `b`.
TEST_F(Challenge, TurnAroundHookNeedsTheBallBehindHimOnTheOpenSide)
{
    struct Row {
        const char *name;
        uint8_t     mirror;
        float       near;   // distance of the point one frame ahead
        int32_t     b;      // angle of the point 29 frames ahead
        bool        starts;
    };
    const Row rows[] = {
        {"115 degrees round, open side", 0, 400.0f, 20935, true},
        {"the ball on the mirrored side", 1, 400.0f, 20935, false},
        {"only 100 degrees round", 0, 400.0f, 18204, false},
        {"nearer than 256", 0, 250.0f, 20935, false},
        {"farther than 545", 0, 550.0f, 20935, false},
    };
    const uint8_t slot = matchStats.hdr.slot;
    matchStats.hdr.slot = 1;
    for (const Row &r : rows) {
        ballTestRoll(-3000.0f, 0.0f, 0.0f);
        standAt(p, -3000.0f, 0.0f, 0);
        matchState.ballOwnerId = o->id;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 0;
        motStart(p->motion.get(), MOT_ID_TURN_SIDE_ON, 8.0f);
        p->motion->mirror = r.mirror;
        chPending(p) = 0;
        // Angle a lies at (cos a, -sin a): a quarter turn is -z.
        ballObject.predX[0] = -3000.0f;
        ballObject.predZ[0] = -r.near;
        ballObject.direction = 0x4000;
        const double rad = r.b * 3.14159265358979 / 32768.0;
        ballObject.predX[28] = -3000.0f + static_cast<float>(600.0 * std::cos(rad));
        ballObject.predZ[28] = static_cast<float>(-600.0 * std::sin(rad));
        const int32_t B = mtAngleTo(p->posX, p->posZ, ballObject.predX[28], ballObject.predZ[28]);
        ASSERT_NEAR(B, r.b, 64) << r.name;
        const int32_t started = actTryTurnChallenge(p, 1);
        EXPECT_EQ(started, r.starts ? 1 : 0) << r.name;
        if (r.starts) {
            EXPECT_EQ(p->motion->motionId, 645) << r.name;
            EXPECT_EQ(p->motion->mirror, 1) << r.name;
            EXPECT_EQ(p->targetFacing, B) << r.name;
            EXPECT_EQ(p->actState, ACT_ST_CHALLENGE) << r.name;
            EXPECT_EQ(p->actSub, 1) << r.name;
            EXPECT_EQ(p->act.challengeTarget, o->id) << r.name;
            EXPECT_EQ(chPending(p), 1) << r.name;
        } else {
            EXPECT_EQ(p->motion->motionId, MOT_ID_TURN_SIDE_ON) << r.name;
            EXPECT_EQ(p->actState, ACT_ST_RUN_TO_TARGET) << r.name;
        }
    }
    matchStats.hdr.slot = slot;
}

// The foot's reach by contact kind: a standing tackle in 661 across the
// ball's run reaches 36 units, the turn-around hook 48 units in its clip
// frames 8 to 14 and 40 units outside them, the sliding tackle strictly
// within 64 units at its frame 10.  The ball one frame ahead lies
// straight out from the contact point; its present point is kept beyond the
// body's reach, so only the foot can take it.
TEST_F(Challenge, FootReachesTheBallByKindAndClipFrame)
{
    struct Row {
        const char *name;
        int32_t     kind;
        uint16_t    motion;
        float       frame;
        float       gap;   // from the contact point to the ball one frame ahead
        bool        wins;
    };
    const Row rows[] = {
        {"standing tackle at 34", 2, 661, 6.0f, 34.0f, true},
        {"standing tackle at 38", 2, 661, 6.0f, 38.0f, false},
        {"hook at 44 in frame 10", 3, 645, 10.0f, 44.0f, true},
        {"hook at 38 in frame 16", 3, 645, 16.0f, 38.0f, true},
        {"hook at 44 in frame 16", 3, 645, 16.0f, 44.0f, false},
        {"slide at 63 in frame 10", 6, 687, 10.0f, 63.0f, true},
        {"slide at 64 in frame 10", 6, 687, 10.0f, 64.0f, false},
    };
    for (const Row &r : rows) {
        ballTestRoll(-3000.0f, 0.0f, 0.0f);
        matchState.touchCount = 100;
        standAt(p, -3100.0f, 0.0f, 0);
        standAt(o, -2500.0f, 0.0f, 0);
        o->actState = ACT_ST_RUN_TO_TARGET;
        p->actState = ACT_ST_CHALLENGE;
        p->actSub = 36;
        motStart(p->motion.get(), r.motion, r.frame);
        p->motion->prevTime = r.frame - 1.0f;   // this frame reached r.frame
        p->act.challengeTarget = o->id;
        chPending(p) = 1;
        chClean(p) = 0;
        ballObject.direction = 0x8000;
        mtMotionContactPoint(p, r.motion, static_cast<int32_t>(r.frame), p->facing, p->motion->mirror);
        const float cx = matchState.contactPointX + p->velX, cz = matchState.contactPointZ + p->velZ;
        ballObject.predX[0] = cx;
        ballObject.predZ[0] = cz - r.gap;
        ballObject.posX = cx;
        ballObject.posZ = cz - 700.0f;
        actChallengeContactStep(p, r.kind);
        EXPECT_EQ(chPending(p), r.wins ? 0 : 1) << r.name;
        EXPECT_EQ(matchState.touchCount, r.wins ? -8 : 100) << r.name;
    }
}

// The run-through's body contact is judged within 80 units of the contact
// point: at 70 units, and a hundredth under 80, the check runs (a standing
// opponent: a clean contact, or now and then a foul); a hundredth over 80
// and at 90 units it does not and the contact stays open.  The ball lies far
// off the foot, so nothing else happens.
TEST_F(Challenge, RunThroughJudgesTheBodyContactWithinEightyUnits)
{
    for (float gap : {70.0f, 79.99f, 80.01f, 90.0f}) {
        ballTestRoll(-1000.0f, 2000.0f, 0.0f);
        standAt(p, -3100.0f, 0.0f, 0);
        motStart(p->motion.get(), 648, 6.0f);
        p->act.challengeTarget = o->id;
        chPending(p) = 1;
        chClean(p) = 0;
        mtMotionContactPoint(p, 648, 6, p->facing, p->motion->mirror);
        standAt(o, matchState.contactPointX + p->velX + gap, matchState.contactPointZ + p->velZ, 0x8000);
        o->speed = 0;
        o->actState = ACT_ST_DRIBBLE;
        o->actSub = 0;
        o->bumped = 0;
        actChallengeContactStep(p, 0);
        const bool judged = chClean(p) == 1 || o->actState != ACT_ST_DRIBBLE;
        EXPECT_EQ(judged, gap < 80.0f) << gap;
        EXPECT_EQ(chPending(p), 1) << gap;
    }
}

// The opponent who loses the ball to a run-through (648) or a slide (687)
// within 288 units falls by his pace: running faster than 0x1300 he is
// bowled over at speed (834 or 826), slower he spins round in 821 or
// stumbles, never in the two fast falls.
TEST_F(Challenge, ASlideFellsTheOpponentByHisPace)
{
    struct Row {
        uint16_t motion;
        int32_t  speed;
        bool     fast;
    };
    const Row rows[] = {{648, 6000, true}, {648, 3000, false}, {687, 6000, true}, {687, 3000, false}};
    for (const Row &r : rows) {
        for (int i = 0; i < 8; i++) {
            ballTestRoll(-3000.0f, 0.0f, 0.0f);
            matchState.touchCount = 100;
            standAt(p, -3100.0f, 0.0f, 0);
            standAt(o, -2900.0f, 0.0f, 0x8000);
            o->speed = r.speed;
            o->actState = ACT_ST_DRIBBLE;
            o->actSub = 0;
            motStart(o->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
            p->actState = ACT_ST_CHALLENGE;
            p->actSub = 36;
            p->speed = 3000;
            motStart(p->motion.get(), r.motion, 10.0f);
            actChallengeWinBall(p, o, 1);
            const uint16_t m = o->motion->motionId;
            const bool fastFall = m == MOT_ID_HEAD_ON_BUMP || m == MOT_ID_KNOCK_STUMBLE;
            EXPECT_EQ(fastFall, r.fast) << r.motion << " " << r.speed << " motion " << m;
            if (r.fast) {
                EXPECT_EQ(o->actState, ACT_ST_KNOCKED) << r.motion;
            }
        }
    }
}

// The sliding tackle (687) that reaches an opponent within 288 turns him to
// the other side of its own mirror, also when he has his back to the slide
// and the bump does not knock him.
TEST_F(Challenge, SlideTurnsTheOpponentItReachesByItsMirror)
{
    for (uint8_t mirror : {0, 1}) {
        ballTestRoll(3000.0f, 0.0f, 0.0f);
        standAt(p, -3100.0f, 0.0f, 0);
        standAt(o, -2900.0f, 0.0f, 0);   // his back to the slide: the bump refuses
        o->actState = ACT_ST_DRIBBLE;
        o->speed = 2000;
        motStart(o->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
        o->motion->mirror = mirror;
        p->actState = ACT_ST_CHALLENGE;
        p->actSub = 40;
        p->act.challengeTarget = o->id;
        motStart(p->motion.get(), MOT_ID_SLIDING_TACKLE, 4.0f);
        p->motion->mirror = mirror;
        actChallengeTackleSub(p);
        EXPECT_EQ(o->motion->mirror, mirror ^ 1) << int(mirror);
        EXPECT_EQ(o->actState, ACT_ST_DRIBBLE) << int(mirror);
    }
}

// The settle after a tackle, turned to the ball with nobody owning it, ends
// only with the ball within 288: then a computer player stands (state 0);
// farther off he keeps waiting.
TEST_F(Challenge, SettleEndsFacingALooseBallWithin288)
{
    for (float dist : {200.0f, 300.0f}) {
        ballTestRoll(-3000.0f + dist, 0.0f, 0.0f);
        standAt(p, -3000.0f, 0.0f, 0);
        standAt(o, 3000.0f, 3000.0f, 0x8000);
        p->ballAngle = 0;
        matchState.ballOwnerId = 0;
        p->actState = ACT_ST_CHALLENGE;
        p->actSub = 49;
        p->waitFrames = 10;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        actChallengeTackleSub(p);
        if (dist < 288.0f) {
            EXPECT_EQ(p->actState, ACT_ST_STAND) << dist;
        } else {
            EXPECT_EQ(p->actState, ACT_ST_CHALLENGE) << dist;
            EXPECT_EQ(p->actSub, 49) << dist;
        }
    }
}

// The slide takes the ball's direction as its target facing only from frame
// 10 of its motion.
TEST_F(Challenge, SlideFollowsTheBallsDirectionFromFrameTen)
{
    for (float t : {4.0f, 12.0f}) {
        ballTestRoll(3000.0f, 0.0f, 0.0f);
        ballObject.direction = 0x3000;
        standAt(p, -3100.0f, 0.0f, 0);
        standAt(o, 2000.0f, 0.0f, 0);   // out of the slide's reach
        o->actState = ACT_ST_DRIBBLE;
        p->actState = ACT_ST_CHALLENGE;
        p->actSub = 40;
        p->act.challengeTarget = o->id;
        p->targetFacing = 0x1234;
        motStart(p->motion.get(), MOT_ID_SLIDING_TACKLE, t);
        actChallengeTackleSub(p);
        EXPECT_EQ(p->targetFacing, t < 10.0f ? 0x1234 : 0x3000) << t;
    }
}

// Closing a receiver down from a ball point T 288 or 289 behind the
// defender's run: beyond 288 (a squared distance above 288²) and quick
// enough (above 4352) he runs at the receiver (sub-state 160, marking the
// receiver he was given); otherwise he turns to face the attacker
// (sub-state 144, facing back along the attack) unless he already faces
// the attack, when only the marks are set and his state stays.  The marks
// name the opposing side's nearest player, not the receiver passed in.
TEST_F(Challenge, ClosingDownRunsOnlyBeyond288AndTurnsOrHoldsOtherwise)
{
    PlayerObject *r = actor(15);
    struct Row {
        float    back;
        int32_t  speed;
        uint16_t oppAtk;
        uint8_t  state;
        uint16_t sub;
        uint8_t  target;
    };
    const Row rows[] = {
        {289.0f, 6000, 0, ACT_ST_CHALLENGE, 160, 15},
        {288.0f, 6000, 0, ACT_ST_CHALLENGE, 144, 14},
        {1000.0f, 4352, 0, ACT_ST_CHALLENGE, 144, 14},
        {288.0f, 6000, 0x8000, ACT_ST_COVER, 3, 14},
    };
    for (const Row &w : rows) {
        ballPointAt(-9000.0f, 0.0f);
        standAt(p, -8000.0f, 0.0f, 0x8000);
        standAt(r, -9000.0f, 600.0f, 0);
        p->speed = w.speed;
        p->actState = ACT_ST_COVER;
        p->actSub = 3;
        p->ballTouchState = 3;
        p->act.kickKind = 0;
        chPending(p) = 0;
        chClean(p) = 1;
        p->act.challengeTarget = 0;
        p->targetFacing = 0x1234;
        ballObject.scratch.posX = -8000.0f - w.back;
        ballObject.scratch.posZ = 0.0f;
        actEnterJockey(p, r, 0x8000, w.oppAtk, 40, 0x8000);
        EXPECT_EQ(p->actState, w.state) << w.back << " " << w.speed;
        EXPECT_EQ(p->actSub, w.sub) << w.back << " " << w.speed;
        EXPECT_EQ(p->act.challengeTarget, w.target) << w.back << " " << w.speed;
        EXPECT_EQ(p->ballTouchState, 0);
        EXPECT_EQ(chPending(p), 1);
        EXPECT_EQ(chClean(p), 0);
        EXPECT_EQ(chVariant(p), 5);
        if (w.sub == 160) {
            EXPECT_EQ(p->targetFacing, 0x8000);   // quick: along his heading
        }
        if (w.sub == 144) {
            EXPECT_EQ(p->targetFacing, 0x8000);   // back along the attack at 0
            EXPECT_EQ(p->motionSpeed, w.speed);
        }
    }
}

// The pressing run toward the keeper starts only for a contact point
// nearer than 1024 and a defender at 6400 less 12 per point of tiredness
// or more; its speed cap is his speed (no tackling ability here), lowered
// to his top speed less 200 and raised back to that 6400 mark.
TEST_F(Challenge, PressRunNeedsAPointWithin1024AndCapsItsSpeed)
{
    PlayerObject *k = actor(1);
    struct Row {
        int32_t dist, speed, top;
        uint8_t tiredness;
        bool    enters;
        int32_t cap;
    };
    const Row rows[] = {
        {1023, 6400, 9000, 0, true, 6400},  {1024, 6400, 9000, 0, false, 0},
        {500, 8000, 8000, 0, true, 7800},   {500, 6300, 6000, 10, true, 6280},
        {500, 6279, 9000, 10, false, 0},
    };
    for (const Row &w : rows) {
        standAt(p, -8000.0f, 0.0f, 0x8000);
        standAt(k, -12000.0f, 0.0f, 0);
        p->speed = w.speed;
        p->topSpeed = w.top;
        p->tiredness = w.tiredness;
        p->actState = ACT_ST_COVER;
        p->actSub = 3;
        chSpeedCap(p) = -1;
        int32_t r = actEnterPressRun(p, k, 0x8000, w.dist);
        EXPECT_EQ(r, w.enters ? 1 : 0) << w.dist << " " << w.speed;
        if (!w.enters) {
            EXPECT_EQ(p->actState, ACT_ST_COVER) << w.dist << " " << w.speed;
            EXPECT_EQ(chSpeedCap(p), -1);
            continue;
        }
        EXPECT_EQ(p->actState, ACT_ST_CHALLENGE);
        EXPECT_EQ(p->actSub, 8);
        EXPECT_EQ(chSpeedCap(p), w.cap) << w.dist << " " << w.speed;
        EXPECT_EQ(p->act.challengeTarget, k->id);
        EXPECT_EQ(p->motion->motionId, 653);
        EXPECT_EQ(p->motion->mirror, 1);   // the keeper dead ahead
    }
}

// The shoulder-charging run: the dribbler's bone reaches the nearest
// opponent's (both in the charging motion on one spot); two players of
// balance 40 or less both go off balance whatever the draws, a dribbler of
// balance 100 against one of 0 always wins the contest and knocks only the
// opponent, and an opponent out of reach is not contested.
TEST_F(Challenge, AShoulderChargeContestsOnlyTouchingBodies)
{
    enum : int { DRIBBLER = 1, OPPONENT = 2 };
    struct Row {
        int32_t b1, b2;
        float   gap;     // the opponent's distance from the dribbler
        int32_t result;
        int     knocked; // who is off balance afterwards
    } rows[] = {
        {40, 40, 0.0f, 1, DRIBBLER | OPPONENT},
        {30, 20, 0.0f, 1, DRIBBLER | OPPONENT},
        {100, 0, 0.0f, 1, OPPONENT},
        {40, 40, 600.0f, 0, 0},
    };
    for (const Row &r : rows) {
        for (uint32_t seed = 1; seed <= 8; seed++) {
            SCOPED_TRACE(testing::Message() << "balance " << r.b1 << "/" << r.b2 << " gap " << r.gap << " seed " << seed);
            mtRandomSeedSet(seed);
            standAt(o, -3000.0f, 0.0f, 0);
            standAt(p, -3000.0f + r.gap, 0.0f, 0);
            for (PlayerObject *q : {o, p}) {
                motStart(q->motion.get(), 63, 10.0f);
                q->motion->mirror = 0;
                q->actState = ACT_ST_DRIBBLE;
            }
            o->bodyStrength = uint8_t(r.b1);
            p->bodyStrength = uint8_t(r.b2);
            EXPECT_EQ(actDribbleShoulderContact(o), r.result);
            int knocked = (o->actState == ACT_ST_KNOCKED ? DRIBBLER : 0) | (p->actState == ACT_ST_KNOCKED ? OPPONENT : 0);
            EXPECT_EQ(knocked, r.knocked);
        }
    }
}

// A lunge from a full run (649) at a loose ball rolling at him, the
// opponent beside it turned across him: the lunge plays mirrored, and its
// cross-fade starts from the mirrored clip (the mirror is set before the
// fade, not after it).
TEST_F(Challenge, ALungeCrossFadesFromItsMirroredClip)
{
    for (int own : {0, 1}) {
        lungeAtARollingBall(MOT_ID_RUN_CYCLE, own);
        EXPECT_EQ(p->actSub, 0) << own;
        EXPECT_EQ(p->motion->motionId, 649) << own;
        EXPECT_EQ(p->motion->mirror, 1) << own;
        EXPECT_TRUE(p->motion->fading) << own;
        EXPECT_EQ(p->motion->fadeMirror, p->motion->mirror) << own;
    }
}

// Deep in his own half with the opponent turned 135 degrees from him and
// close to the ball's point ahead, the lunge is 648 (sub-state 18), its
// mirror flipped after the cross-fade began; a challenger already playing
// 648 takes 649 (sub-state 0) instead.
TEST_F(Challenge, TheDeepLungeIs648UnlessHeAlreadyPlaysIt)
{
    const struct Row {
        uint16_t from, motion;
        uint16_t sub;
    } rows[] = {{MOT_ID_RUN_CYCLE, 648, 18}, {648, 649, 0}};
    for (const Row &r : rows) {
        ballTestRoll(-10000.0f, 0.0f, -20.0f);
        standAt(p, -10400.0f, 0.0f, 0);
        standAt(o, -9950.0f, 0.0f, 0x6000);
        p->speed = 7000;
        p->topSpeed = 9000;
        p->motion->mirror = 0;
        motStart(p->motion.get(), r.from, 0.0f);
        p->actState = ACT_ST_SETTLE;
        p->actSub = 1;
        matchState.lastTouchers[0] = o->id;
        matchState.ballOwnerId = 0;
        ASSERT_EQ(actTryChallenge(p), 1) << r.from;
        EXPECT_EQ(p->motion->motionId, r.motion) << r.from;
        EXPECT_EQ(p->actSub, r.sub) << r.from;
        EXPECT_EQ(p->motion->fadeMirror != p->motion->mirror, r.motion == 648) << r.from;
    }
}

// A lunge taken while the challenger plays a turn on the spot: the turn goes
// in the lunge's own (mirrored) sense, since the mirror is set before it.
TEST_F(Challenge, ALungeTurnsOnTheSpotInItsOwnSense)
{
    for (int own : {0, 1}) {
        lungeAtARollingBall(MOT_ID_RUN_IN_TURN, own);
        EXPECT_EQ(p->motion->motionId, 649) << own;
        EXPECT_EQ(p->motion->mirror, 1) << own;
        // Turned left by the on-the-spot step (a right turn without the mirror).
        EXPECT_EQ(p->facing, static_cast<uint16_t>(0x10000 - 7168)) << own;
    }
}

// The owner stands still behind a still ball, facing it; the defender
// faces 0x1800 to the right of the owner's line to the ball and runs onto
// the contact line of motion 657 at its pace: he blocks in front of the
// owner (sub-state 96), his target facing that line 0x1800 off.
TEST_F(Challenge, BlockInFrontOfTheOwnerAimsOffHisLineToTheBall)
{
    ballPointAt(-2000.0f, 0.0f);
    standAt(o, -2100.0f, 0.0f, 0);
    o->speed = 0;
    matchState.ballOwnerId = o->id;
    matchState.lastTouchers[0] = o->id;
    const uint16_t angOB = static_cast<uint16_t>(mtAngleTo(o->posX, o->posZ, -2000.0f, 0.0f) - 0x1800);
    standAt(p, 0.0f, 0.0f, angOB);
    p->motion->mirror = 0;
    motStart(p->motion.get(), MOT_ID_LAST_STRIDES, 0.0f);
    p->actState = ACT_ST_SETTLE;
    p->actSub = 1;
    // His contact point 60 short of the ball along x.
    mtMotionContactPoint(p, 657, 10, angOB, 0);
    const float offX = matchState.contactPointX - p->posX, offZ = matchState.contactPointZ - p->posZ;
    standAt(p, -2000.0f - offX - 60.0f, -offZ, angOB);
    mtMotionContactPoint(p, 657, 10, angOB, 0);
    const int32_t angCP = mtAngleTo(matchState.contactPointX, matchState.contactPointZ, -2000.0f, 0.0f);
    p->heading = static_cast<uint16_t>(angCP);
    const float rate = static_cast<float>(900 + 2 * actAbility(p, 1, 11, 20)) / 1000.0f * motGetClipRate(657);
    const int32_t k = actMotionFrames(10.0f, rate);
    const float d = std::sqrt(mtDistSqF(matchState.contactPointX, matchState.contactPointZ, -2000.0f, 0.0f));
    p->speed = static_cast<int32_t>(d * gameSettings.speedDivisor) / (k + 1);
    ASSERT_EQ(actTryChallenge(p), 1);
    EXPECT_EQ(p->actSub, 96);
    EXPECT_EQ(p->targetFacing, angOB);
    EXPECT_EQ(p->heading, static_cast<uint16_t>(angCP));
}
