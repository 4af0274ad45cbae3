// Shot routines: the flight constants of a kick, the choice of shot styles,
// the keeper and pressure tests, the launch direction, the touch count the
// aftermath leaves and the controller vibration.
#include <algorithm>
#include <cmath>

#include "tests/match/actor_fixture.h"
#include "prg/ai/team/nearest.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"

namespace {

uint32_t s_words[13];

class ShotRoutines : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        mtRandomSeedSet(17);
        for (uint32_t &w : s_words)
            w = 0;
        MtFlowService flow = {};
        flow.abilityWord = [](const PlayerObject *, int32_t w) { return s_words[w]; };
        mtFlowServiceSet(&flow);
        ballPointAt(9000.0f, 0.0f);
        matchState.touchCount = 100;
        for (uint8_t &t : matchState.lastTouchers)
            t = 255;
    }
    // Shooter 10 (side 0) at (9000, 0) facing the goal at +x; keeper 12 on
    // his line.
    PlayerObject *shooter()
    {
        PlayerObject *k = placeActor(12, 13000.0f, 0.0f, 0x8000, 0, 0);
        k->actState = ACT_ST_GK_READY;
        PlayerObject *p = placeActor(10, 9000.0f, 0.0f, 0, 3000, 0);
        p->actState = ACT_ST_SHOOT;
        p->act.shotStyle = 0;
        p->cpuCapable = 1;
        return p;
    }
    // Sets the 7-bit ability field of word w (1-11) at bit `shift`.
    static void ability(PlayerObject *, int w, int shift, uint32_t v)
    {
        s_words[w] = (s_words[w] & ~(0x7fu << shift)) | (v << shift);
    }
};

// A kick from the other side of the body doubles the turn term and lowers
// the tuning; the tuning never falls below 56 before its random part.
TEST_F(ShotRoutines, FlightTuningByTheKickingSide)
{
    PlayerObject *p = shooter();
    int32_t sum[2] = {0, 0};
    for (int mirror = 0; mirror < 2; mirror++) {
        for (int n = 0; n < 50; n++) {
            p->motion->mirror = static_cast<uint8_t>(mirror);
            actKickFlightTuning(p, 0x0400, 0);   // direction on the positive side: k = 0
            EXPECT_GE(ballObject.curveCount, 56);
            EXPECT_LT(ballObject.curveCount, 2048 * 13 / 10 + 2048 * 13 / 80 + 1);
            sum[mirror] += ballObject.curveCount;
        }
    }
    EXPECT_GT(sum[0], sum[1]);
    for (int n = 0; n < 50; n++) {
        p->motion->mirror = 1;
        actKickFlightTuning(p, 0x4000, 64);   // a wide turn: the floor and its random eighth
        EXPECT_GE(ballObject.curveCount, 56);
        EXPECT_LE(ballObject.curveCount, 56 + 6);
    }
}

// The height term only widens the turn for a ball above 64/183 of the
// kicker's height (y is negative upward): a ground ball keeps c = 4, whose
// tuning never falls below 224 - 32 - 79 = 113; a high ball's c of 5 or 6
// sometimes does.
TEST_F(ShotRoutines, FlightTuningHeightTermOnlyForAHighBall)
{
    PlayerObject *p = shooter();
    p->act.lowContactFoot = 0;
    p->motion->mirror = 1;   // facing 0 and direction 0: k = 1, same side
    int32_t lowest[2] = {4096, 4096};
    const float heights[2] = {0.0f, -200.0f};
    for (int h = 0; h < 2; h++) {
        for (int n = 0; n < 200; n++) {
            ballObject.predY[0] = heights[h];
            actKickFlightTuning(p, 0, 4);
            lowest[h] = std::min<int32_t>(lowest[h], ballObject.curveCount);
        }
    }
    EXPECT_GE(lowest[0], 113);
    EXPECT_LT(lowest[1], 113);
}

// Style 1 comes by button and never replaces a chosen style; a computer
// shooter gets style 2 only while the keeper stands in his line and one of
// his strike and long abilities is at least 59.
TEST_F(ShotRoutines, ShotStylesByButtonAndKeeperLine)
{
    PlayerObject *p = shooter();
    p->inputPressed = 0x1000;
    EXPECT_EQ(actChooseShotStyle1(p, 1), 1);
    EXPECT_EQ(p->act.shotStyle, 1);
    EXPECT_EQ(p->actSub, 2);
    p->act.shotStyle = 2;
    EXPECT_EQ(actChooseShotStyle1(p, 0), 0);
    EXPECT_EQ(p->act.shotStyle, 2);

    PlayerObject *k = actor(12);
    k->posX = 10000.0f;   // 3465 from the goal centre: the far-keeper draw applies
    ability(p, 5, 14, 127);
    ability(p, 4, 14, 127);
    int chips = 0;
    for (int n = 0; n < 60; n++) {
        p->act.shotStyle = 0;
        chips += actChooseShotStyle2(p, 0);
    }
    EXPECT_GT(chips, 0);
    EXPECT_LT(chips, 60);
    ability(p, 5, 14, 0);
    ability(p, 4, 14, 0);
    for (int n = 0; n < 60; n++)
        EXPECT_EQ(actChooseShotStyle2(p, 0), 0);
    ability(p, 5, 14, 127);
    k->posZ = 3000.0f;   // off the line to the goal
    for (int n = 0; n < 60; n++) {
        p->act.shotStyle = 1;
        EXPECT_EQ(actChooseShotStyle2(p, 0), 0);
        EXPECT_EQ(p->act.shotStyle, 0);
    }
}

// A computer shooter's style-2 odds: 1 in 2 with bit 30 of his sixth
// ability word, 1 in 3 after a parry (the keeper touched the loose ball
// last, right after him), else 1 in 6. With the keeper far from his goal
// and not within 1280 of the shooter the only draw is mtRandom(n), so the
// answer must follow that draw seed by seed.
TEST_F(ShotRoutines, ShotStyle2OddsByAbilityFlagAndParry)
{
    struct Case {
        const char *what;
        bool flag;
        uint8_t last, before;
        int32_t n;
    } cases[] = {{"flag", true, 255, 255, 2}, {"parry", false, 12, 10, 3}, {"plain", false, 255, 255, 6},
                 {"mate touched last", false, 9, 10, 6}};
    for (const Case &c : cases) {
        PlayerObject *p = shooter();
        p->posX = 8000.0f;
        actor(12)->posX = 10000.0f;   // 3465 from the goal centre, 2000 from the shooter
        ability(p, 5, 14, 127);
        ability(p, 4, 14, 127);
        s_words[6] = c.flag ? 1u << 30 : 0u;
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = c.last;
        matchState.lastTouchers[1] = c.before;
        for (int32_t seed = 1; seed <= 40; seed++) {
            p->act.shotStyle = 0;
            mtRandomSeedSet(seed);
            int32_t got = actChooseShotStyle2(p, 0);
            mtRandomSeedSet(seed);
            int32_t want = mtRandom(c.n) == 0 ? 1 : 0;
            EXPECT_EQ(got, want) << c.what << " seed " << seed;
        }
    }
    s_words[6] = 0;
}

// The keeper is screened when a team-mate within his distance to the ball
// stands at most 2/256 of a turn off the line he watches; 3/256 off, or
// beyond the ball, does not screen him.
TEST_F(ShotRoutines, KeeperScreenedByAMateOnTheLineHeWatches)
{
    struct Case {
        float x, z;
        int32_t screened;
    } cases[] = {{11000.0f, 110.0f, 1}, {11000.0f, 160.0f, 0}, {8500.0f, 0.0f, 0}};
    MtTeamAiService ai = {};
    ai.findChasers = [](int32_t side, float x, float z, int32_t dir, int32_t tol, uint32_t lim) {
        aiFindChasers(side, x, z, dir, tol, lim);
    };
    mtTeamAiServiceSet(&ai);
    for (const Case &c : cases) {
        PlayerObject *p = shooter();
        PlayerObject *k = actor(12);
        k->act.keeperWatchDir = 0x8000;
        PlayerObject *m = placeActor(15, c.x, c.z, 0x8000, 0);
        int32_t off = mtAngleDiff8(0x8000, mtAngleTo(k->posX, k->posZ, m->posX, m->posZ) & 0xffff);
        if (c.screened) {
            ASSERT_LE(off, 2);
        }
        EXPECT_EQ(actKeeperScreened(p), c.screened) << c.x << ", " << c.z << " off " << off;
    }
    mtTeamAiServiceSet(nullptr);
}

// Pressure: the keeper close in the line, a bump, an opponent at arm's
// length in front; a free man far from everybody is never pressed.
TEST_F(ShotRoutines, PressureTest)
{
    PlayerObject *p = shooter();
    PlayerObject *o = placeActor(15, 3000.0f, 6000.0f, 0, 0, 0);
    matchState.padFocusId[1][0] = 15;
    for (int n = 0; n < 30; n++)
        EXPECT_EQ(actUnderPressure(p), 0);
    p->bumped = 1;
    EXPECT_EQ(actUnderPressure(p), 1);
    p->bumped = 0;
    actor(12)->posX = 9400.0f;
    EXPECT_EQ(actUnderPressure(p), 1);
    actor(12)->posX = 13000.0f;
    o->posX = 9200.0f;
    o->posZ = 0.0f;
    p->bodyStrength = o->bodyStrength = 50;
    int pressed = 0;
    for (int n = 0; n < 30; n++)
        pressed += actUnderPressure(p);
    EXPECT_EQ(pressed, 30);
    // Behind him (outside every angle band) only a man closer than 288
    // presses; his strength gives the shooter no escape draw.
    for (float gap : {287.0f, 288.0f}) {
        o->posX = 9000.0f - gap;
        pressed = 0;
        for (int n = 0; n < 30; n++)
            pressed += actUnderPressure(p);
        EXPECT_EQ(pressed, gap < 288.0f ? 30 : 0) << gap;
    }
}

// State 251 launches along the facing; otherwise the spread is centred on
// the aim point in the goal.
TEST_F(ShotRoutines, ShotDirection)
{
    PlayerObject *p = shooter();
    p->actState = ACT_ST_SHOOT_LOOSE;
    p->facing = 0x1234;
    EXPECT_EQ(actShotDirection(p, 0, 200), 0x1234);
    p->actState = ACT_ST_SHOOT;
    p->act.shotTargetZ = 0;
    p->act.shotStartSpeed = 1000;
    for (int n = 0; n < 30; n++) {
        uint16_t d = actShotDirection(p, 0, 200);
        EXPECT_LT(mtAngleDiff(d, 0), 0x2000) << d;
    }
}

// The spread of a shot, seed by seed. The shooter is unpressed (his body
// strength wins the pressure draw), has no long or curve ability (a base of
// 16 x 99 = 1584), keeps the touch count high and kicks with his strong
// foot, so the launch is the aim plus one draw of the expected spread; a
// fast run (start speed above 6912) with the aim a quarter turn off the run
// pulls the error toward the run on 3 draws in 4.
TEST_F(ShotRoutines, ShotSpreadByStyleTurnAndLift)
{
    struct Case {
        const char *what;
        uint8_t style;
        int32_t flag, turn;
        float vertSpeed, ballX, ballZ;
        int32_t start;
        uint16_t heading;
        int32_t W;
        float aimX;   // where the aim point lies on x
    } cases[] = {
        {"plain", 0, 0, 0, 0.0f, 9000.0f, 0.0f, 1000, 0, 1584, 13481.0f},
        {"ball turn", 0, 0, 10, 0.0f, 9000.0f, 0.0f, 1000, 0, 1584 + 18 * 10, 13481.0f},
        {"rising", 0, 0, 0, -1200.0f, 9000.0f, 0.0f, 1000, 0, 1584 + 256 * 3, 13481.0f},
        {"style 1", 1, 0, 0, 0.0f, 9000.0f, 0.0f, 1000, 0, 1900 + 5 + 4, 13481.0f},
        {"style 2", 2, 0, 0, 0.0f, 9000.0f, 0.0f, 1000, 0, 1900, 13481.0f},
        {"flag", 0, 1, 0, 0.0f, 9000.0f, 0.0f, 1000, 0, 950, 13481.0f},
        {"style 3, flag", 3, 1, 0, 0.0f, 9000.0f, 0.0f, 1000, 0, 950, 13481.0f},
        {"on the goal line", 0, 0, 0, 0.0f, 13300.0f, 500.0f, 1000, 0, 1584, 13556.0f},
        {"wide of the goal", 0, 0, 0, 0.0f, 13300.0f, 939.0f, 1000, 0, 1584, 13481.0f},
        {"pulled toward the run", 1, 0, 0, 0.0f, 9000.0f, 0.0f, 7000, 0x4000, 1900 + 35 + 4, 13481.0f},
    };
    for (const Case &c : cases) {
        PlayerObject *p = shooter();
        PlayerObject *o = placeActor(15, 3000.0f, 6000.0f, 0, 0, 0);
        matchState.padFocusId[1][0] = 15;
        p->bodyStrength = 200;
        o->bodyStrength = 0;
        p->bumped = 0;
        p->heading = c.heading;
        p->motion->mirror = 0;
        p->act.shotStyle = c.style;
        p->act.shotFlag = c.flag;
        p->act.shotBallTurn = static_cast<uint8_t>(c.turn);
        p->act.shotStartSpeed = c.start;
        p->act.shotTargetZ = 0;
        p->tiredness = 0;
        ballPointAt(c.ballX, c.ballZ);
        ballObject.vertSpeed = c.vertSpeed;
        int32_t u = mtAngleTo(c.ballX, c.ballZ, c.aimX, 0.0f) & 0xffff;
        for (uint32_t k = 1; k <= 12; k++) {
            uint32_t seed = k * 0x9e3779b9u;   // spread seeds: small ones draw small first values
            mtRandomSeedSet(seed);
            uint16_t got = actShotDirection(p, 0, 200);
            mtRandomSeedSet(seed);
            mtRandomPercent(100);   // the pressure draw, which his strength wins
            int32_t err;
            if (c.start > 6912 && mtRandom(4) != 0)
                err = mtRandom(c.W);   // the aim lies on the negative side of the run
            else
                err = mtRandomSigned(c.W);
            EXPECT_EQ(got, static_cast<uint16_t>(u + err)) << c.what << " seed " << seed;
        }
    }
}

// The touch count after the kick: a far free kick takes it below its start
// by one per 4 x (291 - curve) units beyond the limit; outside the free kick
// it never goes below -8 without a screened keeper.
TEST_F(ShotRoutines, AftermathTouchCount)
{
    PlayerObject *p = shooter();
    ability(p, 4, 21, 0);   // curve at its floor
    p->posX = -3000.0f;     // 16000 from the keeper
    ballPointAt(-3000.0f, 0.0f);
    p->actState = ACT_ST_SET_PIECE_TAKER;
    actShotAftermath(p, 12);
    EXPECT_EQ(matchState.kickOrigin, 12);
    EXPECT_EQ(matchState.afterKickMark, 255);
    EXPECT_EQ(ballObject.contactKind, 4);
    int32_t D = static_cast<int32_t>(mtSqrt(static_cast<float>(actDistSqToOpposingKeeper(p))));
    int32_t curve = actAbility(p, 4, 21, 30);
    int32_t step = (D - 15 * (99 - curve) - 3072) / (4 * (curve - 291));
    EXPECT_GE(matchState.touchCount, -1 + 4 + step);
    EXPECT_LE(matchState.touchCount, 0 + 4 + step);
    EXPECT_LT(step, -5);

    p->actState = ACT_ST_SHOOT;
    for (int n = 0; n < 30; n++) {
        shooter();
        p->posX = 9000.0f;
        actor(12)->act.keeperWatchDir = 0x8000;
        actShotAftermath(p, 12);
        EXPECT_GE(matchState.touchCount, -8 + (actKeeperScreened(p) ? -8 : 0));
    }
}

// The kick's line against the facing: within 32/256 of a turn the count may
// gain one, from 64/256 on it loses one to three, between it keeps its
// start. Beyond k + 2560 from the keeper (k = 15 x 99 with no curve
// ability) it loses one per 4 x 259 units, truncated. Nobody screens the
// keeper and the aim is the goal's line.
TEST_F(ShotRoutines, AftermathCountByTheKicksLineAndTheDistance)
{
    struct Case {
        float x;   // the shooter's x; the keeper stands at 13000
        int32_t off, distStep;
    } cases[] = {
        {9000.0f, 0, 0},  {9000.0f, 32, 0}, {9000.0f, 33, 0},  {9000.0f, 63, 0},
        {9000.0f, 64, 0}, {9000.0f, 128, 0}, {7920.0f, 40, 0}, {7919.0f, 40, -1},
        {6883.0f, 40, -2},
    };
    for (const Case &c : cases) {
        PlayerObject *p = shooter();
        p->posX = c.x;
        ballPointAt(c.x, 0.0f);
        p->aimDir = 0;
        for (uint8_t &id : matchState.sideChasers[0])
            id = 255;
        for (uint8_t &id : matchState.sideChasers[1])
            id = 255;
        for (uint32_t k = 1; k <= 12; k++) {
            uint32_t seed = k * 0x9e3779b9u;
            ballObject.direction = static_cast<uint16_t>(c.off * 256);
            mtRandomSeedSet(seed);
            actShotAftermath(p, 12);
            mtRandomSeedSet(seed);
            int32_t want = mtRandom(2) - 1 + c.distStep;
            if (c.off <= 32)
                want += mtRandom(2);
            else if (c.off >= 64)
                want += -1 - mtRandom(3);
            EXPECT_EQ(matchState.touchCount, want) << c.x << " off " << c.off << " seed " << seed;
        }
    }
}

// Far from the keeper the distance step takes the count far below -8; it
// is floored at -8 before a styled shot's +2, which ends the aftermath.
TEST_F(ShotRoutines, AftermathFloorsTheCountBeforeTheStyleBonus)
{
    PlayerObject *p = shooter();
    ability(p, 4, 21, 0);
    p->posX = -3000.0f;
    ballPointAt(-3000.0f, 0.0f);
    p->act.shotStyle = 1;
    for (int n = 0; n < 10; n++) {
        actShotAftermath(p, 12);
        EXPECT_EQ(matchState.touchCount, -6);
    }
}

// The shooter's fall: the nearer of the other side's two nearest players
// decides; without a bump he goes down only under a slide (state 13, 55
// or 68) within 256; bumped with a balance of 50 or less his draw always
// fails and he goes down with nobody near.
TEST_F(ShotRoutines, ShooterFallNeedsANearSlideUnlessBumped)
{
    struct Case {
        const char *what;
        bool bumped;
        float d15, d16;
        uint8_t s15, s16;
        int32_t falls;
    } cases[] = {
        {"slide at 200", false, 200.0f, 3000.0f, ACT_ST_SLIDE, ACT_ST_RUN_TO_TARGET, 1},
        {"slide at 300", false, 300.0f, 3000.0f, ACT_ST_SLIDE, ACT_ST_RUN_TO_TARGET, 0},
        {"no slide", false, 200.0f, 3000.0f, ACT_ST_RUN_TO_TARGET, ACT_ST_RUN_TO_TARGET, 0},
        {"second nearer slides", false, 250.0f, 200.0f, ACT_ST_RUN_TO_TARGET, ACT_ST_SLIDE_REACH, 1},
        {"second farther slides", false, 200.0f, 250.0f, ACT_ST_RUN_TO_TARGET, ACT_ST_SLIDE_AT_CHASER, 0},
        {"bumped, nobody near", true, 3000.0f, 3500.0f, ACT_ST_RUN_TO_TARGET, ACT_ST_RUN_TO_TARGET, 1},
    };
    for (const Case &c : cases) {
        PlayerObject *p = shooter();
        p->bumped = c.bumped ? 1 : 0;
        ability(p, 1, 18, 0);
        PlayerObject *a = placeActor(15, 9000.0f + c.d15, 0.0f, 0x8000, 0);
        PlayerObject *b = placeActor(16, 9000.0f, c.d16, 0xc000, 0);
        a->actState = c.s15;
        b->actState = c.s16;
        matchState.padFocusId[1][0] = 15;
        matchState.padFocusId[1][1] = 16;
        EXPECT_EQ(actShooterFall(p), c.falls) << c.what;
        if (c.falls) {
            EXPECT_NE(p->actState, ACT_ST_SHOOT) << c.what;
        } else {
            EXPECT_EQ(p->actState, ACT_ST_SHOOT) << c.what;
        }
        EXPECT_EQ(matchState.judgingContact, 0) << c.what;
    }
}

// The slide's reach: within 224 the angle to the slider may be up to 72/256
// of a turn off the facing, not 73.
TEST_F(ShotRoutines, HurdleAngleLimitWithin224IsInclusive)
{
    for (float off : {72.5f, 73.5f}) {
        PlayerObject *p = shooter();
        p->heading = 0x8000;
        p->bumped = 0;
        float r = off / 256.0f * 6.2831853f;
        PlayerObject *o = placeActor(15, 9000.0f + 200.0f * std::cos(r), 200.0f * std::sin(r), 0x8000, 0, 618);
        int32_t a = mtAngleDiff8(p->facing, mtAngleTo(p->posX, p->posZ, o->posX, o->posZ) & 0xffff);
        ASSERT_EQ(a, static_cast<int32_t>(off)) << off;
        EXPECT_EQ(actHurdleChallenge(p, 0), a <= 72 ? 1 : 0) << off;
    }
}

// A shooter meeting an opponent's slide 150 units ahead: a back-to-front
// run hurdles (273), a sideways one side-steps (274, its mirror toward the
// run and set before the cross-fade), a straight one jumps clear (272) when
// either runs fast, else he is knocked (672); no slide, no bump: nothing.
TEST_F(ShotRoutines, HurdleChallengeByTheRunAngle)
{
    struct Case {
        uint16_t heading;
        int32_t speed, oppSpeed;
        uint16_t oppMotion;
        int32_t result;
        uint16_t motion;
        uint8_t state, sub;
        int32_t minSpeed;
    };
    const Case cases[] = {
        {0x8000, 500, 0, 618, 1, 273, 18, 3, 1024}, {0xc000, 500, 0, 621, 1, 274, 18, 2, 3072},
        {0x4000, 500, 0, 623, 1, 274, 18, 2, 3072}, {0x0000, 500, 2000, 247, 1, 272, 18, 1, 500},
        {0x0000, 3000, 0, 618, 1, 672, 16, 48, 3000}, {0x0000, 3000, 0, 19, 0, 0, 4, 0, 3000},
    };
    for (const Case &c : cases) {
        PlayerObject *p = shooter();
        p->heading = c.heading;
        p->speed = c.speed;
        p->tiredness = 0;
        p->bumped = 0;
        p->motion->mirror = 0;
        p->actSub = 0;
        PlayerObject *o = placeActor(15, 9150.0f, 0.0f, 0x8000, c.oppSpeed, c.oppMotion);
        EXPECT_EQ(actHurdleChallenge(p, 0), c.result) << c.heading;
        EXPECT_EQ(p->motion->motionId, c.motion) << c.heading;
        EXPECT_EQ(p->actState, c.state) << c.heading;
        EXPECT_EQ(p->actSub, c.sub) << c.heading;
        EXPECT_GE(p->speed, c.minSpeed) << c.heading;
        if (c.motion == 274) {
            EXPECT_EQ(p->motion->mirror, c.heading == 0xc000 ? 1 : 0);
            EXPECT_EQ(p->motion->fadeMirror, p->motion->mirror);
        }
        if (c.motion == 272) {
            EXPECT_EQ(p->motion->mirror, 1);
            EXPECT_EQ(p->targetFacing, 0x8000);
        }
        if (c.motion == 672) {
            EXPECT_EQ(p->act.contactBy, o->id);
        }
    }
}

// A human's vibration is capped at full strength; a computer player never
// vibrates the pad.
TEST_F(ShotRoutines, PadRumbleOnlyForHumans)
{
    PlayerObject *p = shooter();
    matchFlags = MatchFlags{};
    p->cpuCapable = 1;
    actPadRumble(p, 40);
    EXPECT_EQ(matchFlags.rumbleStrength, 0.0f);
    p->cpuCapable = 0;
    actPadRumble(p, 40);
    EXPECT_EQ(matchFlags.rumbleStrength, 1.0f);
}

}  // namespace
