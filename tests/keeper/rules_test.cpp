// The keeper's hand rule, the shot-on-goal test and the rules of the ball's
// body test.
#include "tests/keeper/keeper_fixture.h"

#include "prg/match/core/actors.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/core/act_states.h"
#include "prg/match/strike/act_kick.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define GUARD_ON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define GUARD_OFF(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define GUARD_ON(p, n) ((void)(p), (void)(n))
#define GUARD_OFF(p, n) ((void)(p), (void)(n))
#endif

using KeeperRules = KeeperMatch;

// A slow ball rolling toward the keeper inside his area.
static void slowBallInArea()
{
    BallPath p;
    p.x = -11000.0f;
    p.vx = -10.0f;
    p.speed = 3000;
    ballPathSet(p);
}

TEST_F(KeeperRules, HandRuleTable)
{
    PlayerObject *k = keeper();
    slowBallInArea();
    struct Case {
        const char *what;
        int16_t tc;
        uint16_t kind, prev;
        uint8_t last, prevToucher, owner;
        int32_t speed;
        int32_t want;
    } cases[] = {
        {"nobody touched it", 30, 5, 0, 255, 255, 0, 3000, 0},
        {"team-mate's slow kick", 30, 5, 0, 3, 255, 0, 3000, 0},
        {"team-mate's kick at 4096", 30, 5, 0, 3, 255, 0, 4096, 0},
        {"team-mate's fast kick", 30, 5, 0, 3, 255, 0, 4097, 1},
        {"team-mate's deflection", 30, 11, 5, 3, 255, 0, 3000, 1},
        {"opponent's slow kick", 30, 5, 0, 20, 255, 0, 3000, 1},
        {"header back, keeper owns it", 30, 5, 8, 3, 255, 1, 3000, 1},
        {"his own kick, then his again", 30, 5, 0, 1, 3, 0, 3000, 0},
        {"team-mate's touch of a cross", 30, 5, 4, 3, 255, 0, 3000, 1},
        {"team-mate's touch of a throw", 30, 5, 3, 3, 255, 0, 3000, 0},
    };
    for (const Case &c : cases) {
        ballPathTouch(c.tc, c.kind, c.prev, c.last, c.prevToucher);
        matchState.ballOwnerId = c.owner;
        ballObject.speed = c.speed;
        EXPECT_EQ(gkMayUseHands(k, 1), c.want) << c.what;
    }
    // Keeper and ball outside his area: the area test refuses the ball.
    BallPath out;
    out.x = -8000.0f;
    out.vx = -10.0f;
    ballPathSet(out);
    ballPathTouch(30, 11, 5, 3);
    matchState.ballOwnerId = 0;
    k->posX = -8000.0f;
    EXPECT_EQ(gkMayUseHands(k, 1), 0);
    EXPECT_EQ(gkMayUseHands(k, 0), 1);
}

TEST_F(KeeperRules, ShootoutOnlyPenaltyKickWithin64)
{
    PlayerObject *k = keeper();
    slowBallInArea();
    gameSettings.matchType = 7;
    ballPathTouch(64, 9, 0, 20);
    EXPECT_EQ(gkMayUseHands(k, 1), 1);
    ballPathTouch(65, 9, 0, 20);
    EXPECT_EQ(gkMayUseHands(k, 1), 0);
    ballPathTouch(10, 11, 5, 20);
    EXPECT_EQ(gkMayUseHands(k, 1), 0);
}

// A keeper waiting in the first-time state takes into his hands a ball the
// hand rule lets him take, before any kick; one it refuses he does not, nor
// one it would let him take only without the area test.
TEST_F(KeeperRules, AFirstTimeKeeperRushesAtABallHisHandsMayTake)
{
    PlayerObject *k = keeper();
    struct Case {
        const char *what;
        uint8_t matchType;
        float x;               // keeper and ball
        int16_t tc;
        uint16_t kind, prev;
        uint8_t last;
        bool rushes;
    } cases[] = {
        {"shoot-out kick within 64", 7, -11000.0f, 64, 9, 0, 20, true},
        {"shoot-out kick at 65", 7, -11000.0f, 65, 9, 0, 20, false},
        {"team-mate's deflection in his area", 1, -11000.0f, 30, 11, 5, 3, true},
        {"the same outside his area", 1, -8000.0f, 30, 11, 5, 3, false},
    };
    for (const Case &c : cases) {
        gameSettings.matchType = c.matchType;
        BallPath p;
        p.x = c.x;
        p.vx = -10.0f;
        p.speed = 3000;
        ballPathSet(p);
        ballPathTouch(c.tc, c.kind, c.prev, c.last);
        matchState.ballOwnerId = 0;
        k->posX = c.x;
        k->actState = ACT_ST_FIRST_TIME;
        k->actSub = 1;
        actStateFirstTime(k);
        EXPECT_EQ(k->actState == ACT_ST_GK_RUSH, c.rushes) << c.what;
    }
}

// A shot from (x, 0, z) toward the goal line at z = aimZ and height y.
static void shotAt(float x, float z, float aimZ, float y)
{
    BallPath p;
    p.x = x;
    p.y = y;
    p.z = z;
    float frames = (x + 13800.0f) / 100.0f;
    p.vx = -100.0f;
    p.vz = (aimZ - z) / frames;
    p.speed = 0x6000;
    ballPathSet(p);
}

TEST_F(KeeperRules, ShotOnGoalInsideOutsideAndOverTheBar)
{
    PlayerObject *k = keeper();
    k->aimDir = 0;
    ballPathTouch(30, 5, 0, 20);
    shotAt(-6000.0f, 0.0f, 300.0f, -300.0f);
    EXPECT_EQ(gkShotOnGoal(k), 1) << "inside the posts";
    shotAt(-6000.0f, 0.0f, 1400.0f, -300.0f);
    EXPECT_EQ(gkShotOnGoal(k), 0) << "outside the posts";
    shotAt(-6000.0f, 0.0f, 300.0f, -900.0f);
    EXPECT_EQ(gkShotOnGoal(k), 0) << "over the bar";
    shotAt(-6000.0f, 0.0f, -300.0f, -300.0f);
    ballObject.direction = 0;
    EXPECT_EQ(gkShotOnGoal(k), 0) << "travelling away";
}

// Within 8 counts of the touch a shot aimed inside the width counts without
// looking at where the path crosses the line (here over the bar).
TEST_F(KeeperRules, FreshShotCountsWithoutTheCrossing)
{
    PlayerObject *k = keeper();
    k->aimDir = 0;
    for (int16_t tc : {8, 9}) {
        shotAt(-6000.0f, 0.0f, 300.0f, -900.0f);
        ballPathTouch(tc, 5, 0, 20);
        EXPECT_EQ(gkShotOnGoal(k), tc <= 8 ? 1 : 0) << "touch counter " << tc;
    }
}

// The scan of the path stops at its last entry: with a shot that never
// reaches the line, the arrays after the x entries are fenced off.
TEST_F(KeeperRules, ShotScanStaysInsideThePath)
{
    PlayerObject *k = keeper();
    k->aimDir = 0;
    ballPathTouch(30, 5, 0, 20);
    BallPath p;
    p.x = -3000.0f;
    p.y = -300.0f;
    p.vx = -20.0f;
    p.speed = 0x6000;
    ballPathSet(p);
    ASSERT_LT(std::fabs(ballObject.predX[223]), 13497.0f);
    GUARD_ON(&ballObject.predY[0], 64 * sizeof(float));
    int32_t r = gkShotOnGoal(k);
    GUARD_OFF(&ballObject.predY[0], 64 * sizeof(float));
    EXPECT_EQ(r, 1) << "aimed within the width, no crossing in the path";
}

// The allowed width at the line grows by 4 a unit of angle off straight: a
// ball 20 units off that crosses 1212 wide still counts, one 1245 wide not.
TEST_F(KeeperRules, ShotWidthGrowsWithTheAngle)
{
    PlayerObject *k = keeper();
    k->aimDir = 0;
    struct Case {
        float toLine;
        int32_t want;
    } cases[] = {{2268.0f, 1}, {2330.0f, 0}};
    for (const Case &c : cases) {
        BallPath p;
        p.x = -13465.0f + c.toLine;
        ballPathSet(p);   // standing still: the path never reaches the line
        ballObject.direction = static_cast<uint16_t>(0x8000 - 20 * 256);
        ballObject.curveCount = 0;
        ballPathTouch(100, 5, 0, 20);
        EXPECT_EQ(gkShotOnGoal(k), c.want) << "to the line " << c.toLine;
    }
}

// The ball may be played in play up to 13529 out and not by a player in a
// barred motion; in the goal phase only by the scorer; never with a stop
// pending or in another phase.
TEST_F(KeeperRules, BallPlayableTable)
{
    PlayerObject *p = player(5);
    struct Case {
        int phase;
        float x;
        uint16_t motion;
        uint8_t scorer;
        int16_t pending;
        int32_t want;
    } cases[] = {
        {MT_PHASE_IN_PLAY, 13529.5f, 0, 0, 0x7fff, 1},   {MT_PHASE_IN_PLAY, -13530.0f, 0, 0, 0x7fff, 0},
        {MT_PHASE_IN_PLAY, 0.0f, 882, 0, 0x7fff, 0},     {MT_PHASE_IN_PLAY, 0.0f, 897, 0, 0x7fff, 0},
        {MT_PHASE_IN_PLAY, 0.0f, 884, 0, 0x7fff, 1},     {MT_PHASE_IN_PLAY, 0.0f, 0, 0, 10, 0},
        {MT_PHASE_GOAL, 0.0f, 0, 5, 0x7fff, 1},          {MT_PHASE_GOAL, 0.0f, 0, 6, 0x7fff, 0},
        {MT_PHASE_FREE_KICK, 0.0f, 0, 5, 0x7fff, 0},
    };
    for (const Case &c : cases) {
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        BallPath b;
        b.x = c.x;
        ballPathSet(b);
        ballObject.predX[0] = c.x;
        p->motion->motionId = c.motion;
        matchState.kickerId = c.scorer;
        matchState.pendingStop = c.pending;
        EXPECT_EQ(gkBallPlayable(p), c.want) << "phase " << c.phase << " x " << c.x << " motion " << c.motion;
    }
}

TEST_F(KeeperRules, BodyHitMarginTable)
{
    PlayerObject *p = player(5);
    p->actState = ACT_ST_FOUL_OFFENDER;
    p->motion->motionId = 0;
    p->motion->record.kindFlags = 0;
    matchState.lastHandler = 5;
    ballPathTouch(2, 5, 0, 20);
    ballObject.contactSkip = 8;
    EXPECT_EQ(ballBodyHitMargin(p, 24), -8);
    matchState.touchCount = 3;
    EXPECT_EQ(ballBodyHitMargin(p, 24), -20);
    p->actState = ACT_ST_FREE_RUN;   // the release mark wins over the state's own rule
    EXPECT_EQ(ballBodyHitMargin(p, 24), -20);

    // The fast ball of the other side: +4 on the whole body only; a keeper
    // up to 47 frames, an outfield player up to 31.
    matchState.lastHandler = 255;
    ballObject.contactSkip = 0;
    p->actState = ACT_ST_FOUL_OFFENDER;
    ballObject.speed = 10241;
    struct Case {
        int id;
        int16_t tc;
        int32_t parts;
        int32_t want;
    } cases[] = {{5, 31, 24, 4}, {5, 32, 24, 0}, {1, 47, 24, 4}, {1, 48, 24, 0}, {5, 10, 18, 0}};
    for (const Case &c : cases) {
        PlayerObject *q = player(c.id);
        q->actState = ACT_ST_FOUL_OFFENDER;
        q->motion->motionId = 0;
        q->motion->record.kindFlags = 0;
        ballPathTouch(c.tc, 5, 0, 20);
        EXPECT_EQ(ballBodyHitMargin(q, c.parts), c.want) << "id " << c.id << " tc " << c.tc << " parts " << c.parts;
    }
    ballObject.speed = 10240;
    ballPathTouch(10, 5, 0, 20);
    EXPECT_EQ(ballBodyHitMargin(p, 24), 0) << "not faster than 10240";
}

TEST_F(KeeperRules, BodyHitDeflectionAndBoost)
{
    PlayerObject *p = player(5);
    BallPath b;
    b.x = -5000.0f;
    b.y = -100.0f;
    b.vx = -50.0f;
    ballPathSet(b);
    p->motion->motionId = 0;
    ballObject.speed = 10239;
    EXPECT_EQ(ballBodyHitDeflects(p, 12, -100.0f), 0) << "10239 or slower never deflects";
    ballObject.speed = 10240;
    EXPECT_EQ(ballBodyHitDeflects(p, 12, -100.0f), 1);
    EXPECT_EQ(ballBodyHitDeflects(p, 16, -100.0f), 0);
    p->motion->motionId = 916;
    EXPECT_EQ(ballBodyHitDeflects(p, 16, -100.0f), 1);
    EXPECT_EQ(ballBodyHitDeflects(p, 16, -200.0f), 0) << "the ball more than 8 below the part";

    for (uint16_t m : {217, 221, 226, 230, 232}) {
        p->motion->motionId = m;
        p->motion->mirror = 1;
        EXPECT_EQ(ballBodyHitBoost(p, 4), 5120) << m;
        EXPECT_EQ(ballBodyHitBoost(p, 9), 0) << m;
        p->motion->mirror = 0;
        EXPECT_EQ(ballBodyHitBoost(p, 9), 5120) << m;
        EXPECT_EQ(ballBodyHitBoost(p, 4), 0) << m;
    }
    p->motion->motionId = 218;
    EXPECT_EQ(ballBodyHitBoost(p, 9), 0);
}

// A kicking player in states 4 to 6, 8 to 10 or 65: harder to hit with the
// ball coming along his ball angle, easier with a high ball, else even.
TEST_F(KeeperRules, BodyHitMarginOfAKicker)
{
    PlayerObject *p = player(5);
    matchState.lastHandler = 255;
    p->motion->motionId = 0;
    p->motion->record.kindFlags = 0;
    struct Case {
        uint8_t state;
        uint16_t ballAngle;
        float y;
        int32_t want;
    } cases[] = {{ACT_ST_SHOOT, 0x8000, -385.0f, 4}, {ACT_ST_SHOOT, 0x8000, -384.0f, 0},
                 {ACT_ST_PASS, 0x0000 + 47 * 256, -500.0f, -8}, {ACT_ST_PASS, 0x0000 + 48 * 256, -500.0f, 4},
                 {ACT_ST_KEEPER_FIRST_TIME, 0x8000, -500.0f, 4}};
    for (const Case &c : cases) {
        BallPath b;
        b.x = -5000.0f;
        b.y = c.y;
        b.vx = 50.0f;   // direction 0
        ballPathSet(b);
        ballPathTouch(10, 5, 0, 20);
        p->actState = c.state;
        p->ballAngle = c.ballAngle;
        EXPECT_EQ(ballBodyHitMargin(p, 24), c.want) << "state " << int(c.state) << " y " << c.y;
    }
}

// The margin by the running motion, for a player in a state with no rule of
// its own; the ball comes fast off an opponent, so a motion without a rule
// ends at the +4 of a fast opposing ball.
TEST_F(KeeperRules, BodyHitMarginByMotion)
{
    PlayerObject *p = player(5);
    matchState.lastHandler = 255;
    p->actState = ACT_ST_RUN_TO_TARGET;
    p->motion->record.kindFlags = 0;
    // The height level of the low-reach motions: -64 x height / 183.
    const float level = static_cast<float>(-64 * gkHeightCm(p) / 183);
    struct Case {
        uint16_t motion;
        uint8_t owner;
        float y;
        int32_t want;
    } cases[] = {{183, 0, -500.0f, -8},         {275, 0, -500.0f, -8},         {664, 0, -500.0f, -20},
                 {986, 0, -500.0f, -20},        {876, 5, -500.0f, -28},        {877, 0, -500.0f, 8},
                 {697, 0, level - 1.0f, 0},     {701, 0, level + 1.0f, 4},     {0, 0, -500.0f, 4}};
    for (const Case &c : cases) {
        BallPath b;
        b.x = -5000.0f;
        b.y = c.y;
        b.vx = 50.0f;
        b.speed = 12000;
        ballPathSet(b);
        ballPathTouch(10, 5, 0, 15);
        matchState.ballOwnerId = c.owner;
        p->motion->motionId = c.motion;
        EXPECT_EQ(ballBodyHitMargin(p, 24), c.want) << "motion " << c.motion << " y " << c.y;
    }
    matchState.ballOwnerId = 0;
}

// The margins that hang on the caller's part count, on the time of a motion
// of kinds 6 to 8, and on the player's own deflection.  A slow ball, so the
// fast-ball rule never applies.
TEST_F(KeeperRules, BodyHitMarginOfHighBallsKindsAndOwnDeflection)
{
    PlayerObject *p = player(5);
    matchState.lastHandler = 255;
    ballObject.contactSkip = 0;
    p->motion->motionId = 0;
    p->motion->record.keyFrame = 10;
    struct Case {
        uint8_t state;
        uint8_t kind;      // the motion record's kind
        float time;
        uint8_t owner;
        uint16_t contact;  // the ball's contact kind
        int16_t tc;
        int32_t parts;
        int32_t want;
    } cases[] = {
        {ACT_ST_HIGH_BALL, 0, 0.0f, 0, 5, 10, 24, 0},          {ACT_ST_HIGH_BALL, 0, 0.0f, 0, 5, 10, 18, -8},
        {ACT_ST_DROP_VOLLEY, 0, 0.0f, 0, 5, 10, 18, -8},       {ACT_ST_RUN_TO_TARGET, 6, 20.0f, 0, 5, 10, 24, -28},
        {ACT_ST_RUN_TO_TARGET, 7, 21.0f, 0, 5, 10, 24, -8},    {ACT_ST_RUN_TO_TARGET, 8, 21.0f, 5, 5, 10, 24, -28},
        {ACT_ST_RUN_TO_TARGET, 0, 0.0f, 0, 11, 16, 24, -8},    {ACT_ST_RUN_TO_TARGET, 0, 0.0f, 0, 11, 17, 24, 0},
    };
    for (const Case &c : cases) {
        BallPath b;
        b.x = -5000.0f;
        b.y = -100.0f;
        b.vx = 10.0f;
        b.speed = 3000;
        ballPathSet(b);
        ballPathTouch(c.tc, c.contact, 0, 5);
        matchState.ballOwnerId = c.owner;
        p->actState = c.state;
        p->motion->record.kindFlags = static_cast<uint8_t>(c.kind << 1);
        p->motion->time = c.time;
        EXPECT_EQ(ballBodyHitMargin(p, c.parts), c.want)
            << "state " << int(c.state) << " kind " << int(c.kind) << " time " << c.time << " tc " << c.tc;
    }
    matchState.ballOwnerId = 0;
}

// A keeper who catches well (70 or more) never fumbles when nobody crowds
// him; one just below that does at some draws.
TEST_F(KeeperRules, FumbleNeverForAGoodCatcherUncrowded)
{
    PlayerObject *k = keeper();
    for (int id = 2; id < MOT_ACTOR_COUNT; id++) {
        if (id == k->id)
            continue;
        player(id)->posX = 0.0f;
        player(id)->posZ = 6000.0f;
    }
    BallPath b;
    b.x = -12000.0f;
    b.vx = -80.0f;
    b.speed = 0x5000;
    ballPathSet(b);
    ballPathTouch(20, 5, 0, 20);
    ASSERT_EQ(gkPlayerCrowding(k), 0);
    for (uint32_t catchAbility : {70u, 69u}) {
        setAbility(k, 12, 0, catchAbility);
        int fumbles = 0;
        mtRandomSeedSet(7);
        for (int i = 0; i < 100; i++)
            fumbles += gkFumbleRoll(k);
        if (catchAbility >= 70)
            EXPECT_EQ(fumbles, 0);
        else
            EXPECT_GT(fumbles, 0);
    }
}

// The body test reaches the rules through the keeper service table.
TEST_F(KeeperRules, ServiceTableCarriesTheBodyRules)
{
    EXPECT_EQ(mtKeeper.bodyHitMargin, &ballBodyHitMargin);
    EXPECT_EQ(mtKeeper.bodyHitDeflects, &ballBodyHitDeflects);
    EXPECT_EQ(mtKeeper.bodyHitBoost, &ballBodyHitBoost);
    EXPECT_EQ(mtKeeper.controlFollowUp, &gkControlStep);
    EXPECT_EQ(mtKeeper.setPieceReady, &gkOtherKeeperSteps);
    EXPECT_EQ(mtKeeper.penaltyReadyReact, &gkOtherKeeperReacts);
    EXPECT_EQ(mtKeeper.ballContactImminent, &gkShotThreat);
}

// A ball inside the goal (beyond the line, in the mouth: |z| at most 939, up
// to 624 high) is out of the hands' reach; one over the bar or wide is not.
TEST_F(KeeperRules, HandsReachNothingInsideTheGoal)
{
    PlayerObject *k = keeper();
    struct Row { float x, y, z; int want; } rows[] = {
        {-13500.0f, -624.0f, 0.0f, 0}, {-13500.0f, -625.0f, 0.0f, 1}, {-13500.0f, -300.0f, 939.0f, 0},
        {-13500.0f, -300.0f, -940.0f, 1}, {-13465.0f, -300.0f, 0.0f, 1},
    };
    for (const Row &r : rows) {
        BallPath p;
        p.x = r.x;
        p.y = r.y;
        p.z = r.z;
        ballPathSet(p);
        ballPathTouch(20, 5, 0, 14);
        EXPECT_EQ(gkHandsReachBall(k, 30000), r.want) << r.x << " " << r.y << " " << r.z;
    }
}

// The hands reach a ball within the radius of the hand point, height
// included; in the low motions a ball less than 192 above or below the hand
// counts as level with it, and motion 884 reaches only 32 whatever the
// radius asked.
TEST_F(KeeperRules, HandsReachByHeightAndMotion)
{
    PlayerObject *k = keeper();
    struct Row {
        uint16_t motion;
        float up, side;   // the ball above and beside the hand point
        int want;
    } rows[] = {
        {399, 191.0f, 0.0f, 1}, {399, 192.0f, 0.0f, 0}, {932, -150.0f, 0.0f, 1}, {400, 150.0f, 0.0f, 0},
        {400, 0.0f, 60.0f, 1},  {884, 0.0f, 40.0f, 0},  {884, 0.0f, 20.0f, 1},
    };
    for (const Row &r : rows) {
        k->motion->motionId = r.motion;
        k->motion->time = 10.0f;
        gk::handPoint(k);
        ballPathAt(matchState.contactPointX, matchState.contactPointY - r.up, matchState.contactPointZ + r.side, 3000);
        ballPathTouch(20, 5, 0, 14);
        EXPECT_EQ(gkHandsReachBall(k, 100), r.want) << "motion " << r.motion << " up " << r.up << " side " << r.side;
    }
}

// The first frames of motions 541 (34) and 570 (16) count as early.
TEST_F(KeeperRules, EarlyInMotionWindows)
{
    PlayerObject *k = keeper();
    struct Row {
        uint16_t motion;
        float time;
        int want;
    } rows[] = {{541, 33.9f, 1}, {541, 34.0f, 0}, {570, 15.9f, 1}, {570, 16.0f, 0}, {540, 0.0f, 0}};
    for (const Row &r : rows) {
        k->motion->motionId = r.motion;
        k->motion->time = r.time;
        EXPECT_EQ(gkEarlyInMotion(k), r.want) << "motion " << r.motion << " time " << r.time;
    }
}

// The reaction wait runs down once a frame whatever state the player is in:
// a team-mate the keeper called off (state 24) as well as the keeper.
TEST_F(KeeperRules, ReactionWaitCountsDownInEveryState)
{
    PlayerObject *mate = player(5), *k = keeper();
    mate->actState = ACT_ST_SETTLE;
    mate->actSub = 7;
    mate->keeper.reactFrames = 3;
    k->keeper.reactFrames = 3;
    mtActionStateDispatch(mate);
    mtActionStateDispatch(k);
    EXPECT_EQ(mate->keeper.reactFrames, 2);
    EXPECT_EQ(k->keeper.reactFrames, 2);
}

// The opposing chaser is measured where he will be n frames on, and the
// second nearest stands in for a nearest who is in state 16.
TEST_F(KeeperRules, OpponentDistanceAtAFrameMovesHimOn)
{
    PlayerObject *k = keeper(), *near = player(14), *second = player(15);
    BallPath p;
    p.x = -12000.0f;
    ballPathSet(p);
    matchState.padFocusId[1][0] = 14;
    matchState.padFocusId[1][1] = 15;
    near->posX = -11000.0f;
    near->posZ = 0.0f;
    near->velX = -50.0f;
    near->velZ = 0.0f;
    near->actState = ACT_ST_DRIBBLE;
    EXPECT_EQ(gk::opponentDistSqAt(k, 10), 500LL * 500);
    near->actState = ACT_ST_KNOCKED;
    second->posX = -12000.0f;
    second->posZ = 300.0f;
    second->velX = second->velZ = 0.0f;
    EXPECT_EQ(gk::opponentDistSqAt(k, 10), 300LL * 300);
}

// The keeper's abilities come from the record's words counted from 0; the
// reader counts from 1, so record word n is reader word n + 1. Only that one
// word set must give the ability, the word below it must not.
TEST_F(KeeperRules, AbilityWordsCountFromZero)
{
    PlayerObject *k = keeper();
    struct Case {
        const char *what;
        int32_t     recordWord, shift;
        int32_t (*read)(const PlayerObject *);
    } cases[] = {
        {"keeper ability", 0, 11, gk::keeperAbility},
        {"jump", 4, 0, gk::jumpAbility},
        {"reaction", 6, 14, gk::reactionAbility},
        {"catch, the twelfth word", 11, 0, gk::catchAbility},
    };
    for (const Case &c : cases) {
        std::memset(g_keeperTestWords, 0, sizeof g_keeperTestWords);
        g_keeperTestWords[k->id][c.recordWord + 1] = 0x7fu << c.shift;
        EXPECT_GT(c.read(k), 0) << c.what;
        std::memset(g_keeperTestWords, 0, sizeof g_keeperTestWords);
        g_keeperTestWords[k->id][c.recordWord] = 0x7fu << c.shift;
        EXPECT_EQ(c.read(k), 0) << c.what;
    }
}
