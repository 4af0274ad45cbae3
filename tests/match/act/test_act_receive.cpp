// Receiving an arriving ball: the reception chooser's table with its entry
// tests stubbed, the shared contact routines and the shot aim, the limits of
// the one-touch entry tests, standing with and without the ball, and lying
// down and getting up.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "prg/motion/actor.h"
#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/act/act_body.h"
#include "prg/match/present/look.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/scenes/stop_local.h"
#include "prg/match/state_duel/meet_views.h"
#include "prg/match/state_duel/st_receive.h"
#include "prg/motion/motion_record.h"

namespace {

// The stubbed entry tests: the codes in g_pass pass, and g_asked records
// the order in which they were asked.
std::string g_pass;
std::string g_asked;

int32_t ask(const char *code)
{
    g_asked += code;
    g_asked += ' ';
    return g_pass.find(std::string(code) + " ") != std::string::npos ? 1 : 0;
}
int32_t stOverhead(PlayerObject *) { return ask("32"); }
int32_t stSide(PlayerObject *) { return ask("30"); }
int32_t stJumping(PlayerObject *) { return ask("31"); }
int32_t st33(PlayerObject *) { return ask("33"); }
int32_t st34(PlayerObject *) { return ask("34") ? 34 : 255; }
int32_t st66(PlayerObject *) { return ask("66"); }
int32_t st41(PlayerObject *) { return ask("41"); }
int32_t stLunge(PlayerObject *, int32_t, int32_t) { return ask("68"); }
const ActReceptionTests kStubs = {stOverhead, stSide, stJumping, st33, st34, st66, st41, stLunge};

// Every ability word at raw value v in every 7-bit field; height field 0.
// When g_jumpRaw is set, the field at bits 10-16 of record word 10 (which
// straddles two of those fields) holds it instead: the jumping volley's gate.
uint32_t g_raw = 60;
int32_t g_jumpRaw = -1;
uint32_t rawAbility(const PlayerObject *, int32_t w)
{
    if (w == 11)
        return 0;
    uint32_t v = g_raw & 0x7f;
    uint32_t word = v | v << 7 | v << 14 | v << 21;
    if (w == 10 && g_jumpRaw >= 0)
        word = (word & ~(0x7fu << 10)) | static_cast<uint32_t>(g_jumpRaw) << 10;
    return word;
}

// Only record word g_onlyWord (counted from 1) holds a value: all bits set.
int32_t g_onlyWord = 0;
uint32_t oneWord(const PlayerObject *, int32_t w) { return w == g_onlyWord ? 0xffffffffu : 0u; }

class Receive : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actServicesInstall();
        flow = mtFlow;
        flow.abilityWord = rawAbility;
        mtFlowServiceSet(&flow);
        g_raw = 60;
        g_jumpRaw = -1;
        matchState.touchCount = 100;
        matchState.pendingStop = 0x7fff;
        ballObject.contactKind = 6;   // a pass: the player may play it
        g_pass.clear();
        g_asked.clear();
    }
    void TearDown() override { actReceptionTestsSet(nullptr); }

    // The ball's whole predicted path at one point, moving along dir.
    static void ballAt(float x, float y, float z, int32_t dir, int32_t speed)
    {
        for (int k = 0; k < BALL_PRED_FRAMES; k++) {
            ballObject.predX[k] = x;
            ballObject.predY[k] = y;
            ballObject.predZ[k] = z;
            ballObject.predVert[k] = 0;
        }
        ballObject.posX = x;
        ballObject.posY = y;
        ballObject.posZ = z;
        ballObject.direction = static_cast<uint16_t>(dir);
        ballObject.speed = speed;
        ballObject.vertSpeed = 0.0f;
    }
    static PlayerObject *receiver(int id, float x, float z)
    {
        PlayerObject *p = actor(id);
        p->posX = x;
        p->posZ = z;
        p->posY = 0.0f;
        p->velX = p->velY = p->velZ = 0.0f;
        p->facing = p->heading = 0;
        p->speed = 0;
        p->tiredness = 0;
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 0;
        p->cpuCapable = 2;
        return p;
    }
    // Player `id` standing at (-6000, 0) with the ball at his feet.
    static PlayerObject *standingOwner(int id)
    {
        PlayerObject *p = receiver(id, -6000.0f, 0.0f);
        stb::start(p, 0, 0.0f, 0);
        p->actState = ACT_ST_STAND;
        p->actSub = 2;
        p->ballDistSq = 0;
        ballAt(-5980.0f, 0.0f, 0.0f, 0, 0);
        matchState.ballOwnerId = p->id;
        return p;
    }
    MtFlowService flow{};
};

}  // namespace

// The own half: state 4 gets nothing; a high ball sends the player into 37
// unless a steered player far from it sees it between his reach heights; the
// button answers 10 only when the caller allows it.
TEST_F(Receive, ChooserOwnHalf)
{
    actReceptionTestsSet(&kStubs);
    struct Row {
        const char *name;
        int32_t state, cpu, button, allowed;
        uint32_t distSq;
        float y;
        int32_t want;
    } rows[] = {
        {"shooter", ACT_ST_SHOOT, 2, 0, 1, 1000, -600.0f, 255},
        {"high ball, computer", 1, 2, 0, 1, 4000000, -600.0f, 37},
        {"high ball, steered near", 1, 0, 0, 1, 1000000, -600.0f, 37},
        {"high ball, steered far, between the heights", 1, 0, 0, 1, 4000000, -300.0f, 255},
        {"high ball, steered far, above both", 1, 0, 0, 1, 4000000, -600.0f, 37},
        {"low ball, button", 1, 2, 0x40, 1, 1000, -10.0f, 10},
        {"low ball, button not allowed", 1, 2, 0x40, 0, 1000, -10.0f, 255},
        {"low ball, button, too far", 1, 2, 0x40, 1, 9437185, -10.0f, 255},
    };
    for (const Row &r : rows) {
        PlayerObject *p = receiver(5, -3000.0f, 0.0f);
        p->actState = static_cast<uint8_t>(r.state);
        p->cpuCapable = static_cast<uint8_t>(r.cpu);
        p->inputPressed = static_cast<uint32_t>(r.button);
        p->ballDistSq = r.distSq;
        ballAt(-2900.0f, r.y, 0.0f, 0x8000, 6000);
        ballObject.vertSpeed = 4000.0f;
        EXPECT_EQ(actChooseReception(p, r.allowed), r.want) << r.name;
        if (r.want == 37) {
            EXPECT_EQ(p->actState, 37) << r.name;
        }
        EXPECT_EQ(g_asked, "") << r.name;
    }
    // A ball less than 256 up counts as low while its vertical speed stays
    // below 3008 either way.
    for (float vs : {3007.0f, -3007.0f, 3008.0f, -3008.0f}) {
        PlayerObject *p = receiver(5, -3000.0f, 0.0f);
        ballAt(-2900.0f, -200.0f, 0.0f, 0x8000, 6000);
        ballObject.vertSpeed = vs;
        EXPECT_EQ(actChooseReception(p, 1), std::fabs(vs) < 3008.0f ? 255 : 37) << vs;
    }
    // High means strictly above -(160 x h) / 180, truncated: a ball at that
    // height is still low.
    for (int32_t up : {0, 1}) {
        PlayerObject *p = receiver(5, -3000.0f, 0.0f);
        int32_t t1 = -(160 * actHeightCm(p)) / 180;
        ballAt(-2900.0f, static_cast<float>(t1 - up), 0.0f, 0x8000, 6000);
        ballObject.vertSpeed = 4000.0f;
        EXPECT_EQ(actChooseReception(p, 1), up ? 37 : 255) << t1 - up;
    }
}

// The attacking half: the tests asked by sector, pace and the cross angle.
TEST_F(Receive, ChooserAttackingHalfTable)
{
    actReceptionTestsSet(&kStubs);
    // The ball course: toward the goal (cross 0), across (64) or back (128).
    struct Row {
        const char *name;
        float bx, bz;   // the ball relative to the player (side 0 attacks +x)
        int32_t dir, speed;
        const char *pass;
        int32_t want;
        const char *asked;
    } rows[] = {
        {"ahead, slow, across: overhead first", 400, 0, 0x4000, 3000, "32 ", 32, "32 "},
        {"ahead, fast, across: no overhead", 400, 0, 0x4000, 5000, "30 ", 30, "30 "},
        {"ahead, toward goal: no overhead", 400, 0, 0, 3000, "30 ", 30, "30 "},
        {"ahead, the tail in order", 400, 0, 0x4000, 3000, "", 255, "32 30 33 34 66 41 68 "},
        {"ahead, the tail's 66", 400, 0, 0x4000, 9000, "66 41 ", 66, "30 33 34 66 "},
        {"behind: overhead, 34, lunge", -400, 0, 0x4000, 20000, "68 ", 68, "32 34 68 "},
        {"behind, toward goal", -400, 0, 0, 20000, "", 255, "34 68 "},
        {"side, slow, across", 0, 400, 0x4000, 6000, "31 ", 31, "32 30 31 "},
        {"side, fast, across", 0, 400, 0x4000, 9000, "", 255, "30 31 33 34 66 41 68 "},
        {"side, within 33.75 degrees: no volleys", 0, 400, 0x1000, 9000, "30 31 33 ", 33, "33 "},
    };
    for (const Row &r : rows) {
        g_asked.clear();
        g_pass = r.pass;
        PlayerObject *p = receiver(5, 3000.0f, 0.0f);
        ballAt(3000.0f + r.bx, -200.0f, r.bz, r.dir, r.speed);
        EXPECT_EQ(actChooseReception(p, 1), r.want) << r.name;
        EXPECT_EQ(g_asked, r.asked) << r.name;
    }
}

// The edges of the attacking half's table: the overhead kick is asked only
// for a course more than 48/256 off the line from the ball to the goal (67.5
// degrees) and below 4096 ahead, below 8192 from a side; a side ball within
// 24/256 (33.75 degrees) skips both side volleys.  All tests fail, so the
// order they were asked in shows which were.
TEST_F(Receive, ChooserEdgesOfTheCrossAngleAndPace)
{
    actReceptionTestsSet(&kStubs);
    struct Row {
        const char *name;
        float bx, bz;   // the ball relative to the player
        int32_t cross, speed;   // the course off the line to goal (/256), the pace
        const char *asked;
    } rows[] = {
        {"ahead, cross 48", 400, 0, 48, 3000, "30 33 34 66 41 68 "},
        {"ahead, cross 49", 400, 0, 49, 3000, "32 30 33 34 66 41 68 "},
        {"ahead, cross 49, pace 4095", 400, 0, 49, 4095, "32 30 33 34 66 41 68 "},
        {"ahead, cross 49, pace 4096", 400, 0, 49, 4096, "30 33 34 66 41 68 "},
        {"side, cross 49, pace 8191", 0, 400, 49, 8191, "32 30 31 33 34 66 41 68 "},
        {"side, cross 49, pace 8192", 0, 400, 49, 8192, "30 31 33 34 66 41 68 "},
        {"side, cross 24", 0, 400, 24, 9000, "33 34 66 41 68 "},
        {"side, cross 25", 0, 400, 25, 9000, "30 31 33 34 66 41 68 "},
    };
    for (const Row &r : rows) {
        g_asked.clear();
        g_pass.clear();
        PlayerObject *p = receiver(5, 3000.0f, 0.0f);
        const float x = 3000.0f + r.bx, z = r.bz;
        const int32_t toGoal = mtAngleTo(x, z, 13465.0f, 0.0f) & 0xffff;
        ballAt(x, -200.0f, z, (toGoal + r.cross * 256) & 0xffff, r.speed);
        EXPECT_EQ(actChooseReception(p, 1), 255) << r.name;
        EXPECT_EQ(g_asked, r.asked) << r.name;
    }
}

// The sectors are whole sixteenths of the angle to the ball, counted from the
// attack direction of each side, not centred on it: the ahead set runs from
// -45 to +67.5 degrees and the behind set from 157.5 to 225.  A course 36/256
// off the line to goal asks no overhead kick but both side volleys, so the
// tests asked name the set the ball fell in.
TEST_F(Receive, ChooserSectorEdges)
{
    actReceptionTestsSet(&kStubs);
    const std::string ahead = "30 33 34 66 41 68 ", side = "30 31 33 34 66 41 68 ", behind = "34 68 ";
    struct Row {
        int32_t angle;   // the angle to the ball, from the attack direction
        const std::string *asked;
    } rows[] = {
        {0x3000 - 0x100, &ahead},  {0x3000 + 0x100, &side},  {0x7000 - 0x100, &side},
        {0x7000 + 0x100, &behind}, {0xa000 - 0x100, &behind}, {0xa000 + 0x100, &side},
        {0xe000 - 0x100, &side},   {0xe000 + 0x100, &ahead},
    };
    for (int side1 = 0; side1 < 2; side1++) {
        for (const Row &r : rows) {
            g_asked.clear();
            g_pass.clear();
            const float px = side1 ? -3000.0f : 3000.0f;
            PlayerObject *p = receiver(side1 ? 16 : 5, px, 0.0f);
            const int32_t a = (r.angle + (side1 ? 0x8000 : 0)) & 0xffff;
            const double rad = a * 6.283185307179586 / 65536.0;
            // mtAngleTo grows against z: the point at angle a lies at -sin a.
            const float x = px + static_cast<float>(600.0 * std::cos(rad));
            const float z = static_cast<float>(-600.0 * std::sin(rad));
            ASSERT_EQ((mtAngleTo(px, 0.0f, x, z) & 0xffff) >> 12, a >> 12) << r.angle;
            const float goalX = side1 ? -13465.0f : 13465.0f;
            const int32_t toGoal = mtAngleTo(x, z, goalX, 0.0f) & 0xffff;
            ballAt(x, -200.0f, z, (toGoal + 36 * 256) & 0xffff, 9000);
            EXPECT_EQ(actChooseReception(p, 1), 255) << side1 << " " << r.angle;
            EXPECT_EQ(g_asked, *r.asked) << side1 << " " << r.angle;
        }
    }
}

// A player of side 1 at x = 0 is in the half he attacks.
TEST_F(Receive, ChooserSideOneAtHalfwayAttacks)
{
    actReceptionTestsSet(&kStubs);
    g_pass = "30 ";
    PlayerObject *p = receiver(16, 0.0f, 0.0f);
    ASSERT_EQ(p->side, 1);
    ballAt(-400.0f, -200.0f, 0.0f, 0x8000, 9000);   // ahead of him, toward the goal he attacks
    EXPECT_EQ(actChooseReception(p, 1), 30);
    EXPECT_EQ(g_asked, "30 ");
}

// The planned contact: any ball within 40 without height tests; a ball 30
// above at entry 10 lifts him at -3 per frame.
TEST_F(Receive, ContactMeetsBall)
{
    PlayerObject *p = receiver(5, 0.0f, 0.0f);
    p->velY = 0.0f;
    matchState.lastTouchers[0] = 9;
    ballAt(20.0f, -100.0f, 0.0f, 0, 3000);
    matchState.contactPointX = 0.0f;
    matchState.contactPointY = -100.0f;
    matchState.contactPointZ = 0.0f;
    EXPECT_EQ(actContactMeetsBall(p, 10, 0, 1, 36864), 2);
    ballAt(20.0f, -130.0f, 0.0f, 0, 3000);
    EXPECT_EQ(actContactMeetsBall(p, 10, 1, 1, 36864), 1);
    EXPECT_EQ(p->velY, -3.0f);
    // The close contact's height tolerance: 52, or 88 with height mode 2;
    // a ball at the tolerance or beyond it is not met (kind 1, a ball not
    // above 592).
    struct Row {
        int32_t heightMode;
        float   above;   // how far the ball is above the contact point
        int32_t want;
    } rows[] = {{1, 51.0f, 1}, {1, 52.0f, 0}, {2, 87.0f, 1}, {2, 88.0f, 0}};
    for (const Row &r : rows) {
        ballAt(20.0f, -100.0f - r.above, 0.0f, 0, 3000);
        EXPECT_EQ(actContactMeetsBall(p, 10, r.heightMode, 1, 36864), r.want) << r.heightMode << " " << r.above;
    }
    // A ball the touch rights forbid: just touched by another player.
    matchState.touchCount = 5;
    EXPECT_EQ(actContactMeetsBall(p, 10, 0, 1, 36864), 0);
}

// A contested dribble touch at equal distances is lost by the challenger and
// spoils the ball's course.
TEST_F(Receive, ContestedTouchTieLost)
{
    PlayerObject *p = receiver(5, 0.0f, 0.0f);
    stb::start(p, 0, 0.0f, 0);
    p->motion->mirror = 0;
    ballAt(0.0f, 0.0f, 0.0f, 0, 6000);
    mtMotionContactPoint(p, MOT_ID_REST, 0, 0, 0);
    ballAt(matchState.contactPointX, matchState.contactPointY, matchState.contactPointZ, 0, 6000);
    ballObject.state = BALL_TOUCHED;
    matchState.lastTouchers[0] = 16;
    actor(16)->act.word7 = 0;   // the dribbler's touch was right on the ball
    EXPECT_EQ(actBallContactTest(p, 1, 1), 0);
    EXPECT_EQ(ballObject.speed, 6000 - 1504);
    EXPECT_EQ(matchState.lastTouchers[0], 16);
    // Nearer than the dribbler: he wins it and the dribbler's touch is dropped.
    ballAt(matchState.contactPointX, matchState.contactPointY, matchState.contactPointZ, 0, 6000);
    ballObject.state = BALL_TOUCHED;
    actor(16)->act.word7 = 100;
    matchState.lastTouchers[1] = 9;
    EXPECT_EQ(actBallContactTest(p, 1, 1), 1);
    EXPECT_EQ(p->act.word7, 2048);
    EXPECT_EQ(matchState.lastTouchers[0], 9);
}

// A touch the contact test reports leaves the ball halfway between its
// predicted point and the contact point, at the ball's height, for either
// placing flag; flag 0 leaves it where it is.
TEST_F(Receive, ContactTestPlacesTheBallHalfwayToTheContactPoint)
{
    PlayerObject *p = receiver(5, 0.0f, 0.0f);
    stb::start(p, 0, 0.0f, 0);
    p->motion->mirror = 0;
    mtMotionContactPoint(p, MOT_ID_REST, 0, 0, 0);
    const float cx = matchState.contactPointX, cy = matchState.contactPointY, cz = matchState.contactPointZ;
    for (int32_t place : {0, 1, 2}) {
        ballAt(cx + 30.0f, cy - 20.0f, cz - 20.0f, 0, 3000);
        ballObject.posX = ballObject.posY = ballObject.posZ = 7.0f;
        ballObject.state = BALL_ROLL;
        ASSERT_EQ(actBallContactTest(p, 1, place), 1) << place;
        EXPECT_FLOAT_EQ(ballObject.posX, place ? cx + 15.0f : 7.0f) << place;
        EXPECT_FLOAT_EQ(ballObject.posY, place ? cy - 20.0f : 7.0f) << place;
        EXPECT_FLOAT_EQ(ballObject.posZ, place ? cz - 10.0f : 7.0f) << place;
    }
    // The motions that meet the ball from below (123, 135, 170) lift a ball
    // lower than the contact point to it; a higher ball keeps its height.
    for (uint16_t m : {uint16_t(123), uint16_t(135), uint16_t(170), uint16_t(MOT_ID_REST)}) {
        stb::start(p, m, 0.0f, 0);
        p->motion->mirror = 0;
        mtMotionContactPoint(p, m, 0, 0, 0);
        const float my = matchState.contactPointY;
        for (float dy : {20.0f, -20.0f}) {
            ballAt(matchState.contactPointX, my + dy, matchState.contactPointZ, 0, 3000);
            ballObject.state = BALL_ROLL;
            ASSERT_EQ(actBallContactTest(p, 1, 2), 1) << m;
            EXPECT_FLOAT_EQ(ballObject.posY, dy > 0.0f && m != MOT_ID_REST ? my : my + dy) << m << " " << dy;
        }
    }
}

// The strike's direction error by its motion: with every other term held
// off (standing still, unhurried, the ball's course far from the aim, no
// lift), the spread is the base of ability word 4 plus the motion's share,
// and the error is one signed draw of that spread.
TEST_F(Receive, KickSpreadByTheStrikingMotion)
{
    g_raw = 56;   // bit 2 of ability word 7 clear: no seven-tenths cut
    PlayerObject *p = receiver(5, -12000.0f, 8000.0f);
    actor(matchState.padFocusId[1][0])->posX = 12000.0f;
    actor(matchState.padFocusId[1][1])->posX = 12000.0f;
    p->bumped = 0;
    const int32_t base = (99 - rcv::sk(p, 4, 7, 50)) * 10;
    struct Row {
        uint16_t motion;
        uint16_t ballDir;   // against the facing 0
        int32_t extra;
    } rows[] = {
        {151, 0x8000, 1024}, {116, 0x5000, 2048}, {116, 0x8000, 0},    {122, 0x8000, 1024},
        {137, 0x8000, 768},  {118, 0x8000, 4096}, {158, 0x8000, 768},  {164, 0x8000, 4096},
        {165, 0x8000, 512},  {277, 0x8000, 5120}, {805, 0x8000, 1536}, {806, 0x8000, 1024},
        {940, 0x8000, 5120}, {200, 0x8000, 4096},
    };
    for (const Row &r : rows) {
        stb::start(p, r.motion, 0.0f, 0);
        ballAt(0.0f, 0.0f, 0.0f, r.ballDir, 3000);
        for (uint32_t seed : {0x1234567u, 0x7654321u, 0xabcdef9u}) {
            mtRandomSeedSet(seed);
            const int32_t got = static_cast<int16_t>(actKickDirSpread(p, 0x1000, 0) - 0x1000);
            mtRandomSeedSet(seed);
            EXPECT_EQ(got, mtRandomSigned(base + r.extra)) << r.motion << " seed " << seed;
        }
    }
}

// A ball in the last 128 before the goal line and between the posts is aimed
// 256 straight on.
TEST_F(Receive, ShotAimInTheMouth)
{
    PlayerObject *p = receiver(5, -1000.0f, 0.0f);   // own half: the plain aim
    ballAt(13400.0f, -50.0f, 500.0f, 0, 3000);
    EXPECT_EQ(actShotAimDir(p, 3, 1), mtAngleTo(13400.0f, 500.0f, 13656.0f, 0.0f) & 0xffff);
    ballAt(10000.0f, -50.0f, 500.0f, 0, 3000);
    EXPECT_EQ(actShotAimDir(p, 3, 1), mtAngleTo(10000.0f, 500.0f, 13513.0f, 0.0f) & 0xffff);
}

// The side volley's gates on the player's pace and the ball's age, each
// against a ball the volley takes otherwise.  The ball hangs (every predicted
// entry at one point) 100 up and 60 beside a player 2465 from the goal: the
// volley's contact point lies that close to his body at hip height, and a
// plan must bring it to the ball within 6 to 10 frames at no more than
// 4352 - 12t and within 64 of its height (a ball 300 ahead, 300 aside and 300
// up is out of every plan's reach, so no gate could be seen to bind there).
// Pace: at most 3840 - 12t; age: above 16, and above 24 unless the ball has
// bounced twice.
TEST_F(Receive, SideVolleyPaceAndAgeGates)
{
    struct Row {
        const char *what;
        int32_t speed, tiredness, age, bounces;
        bool taken;
    } rows[] = {
        {"standing, an old ball", 0, 0, 100, 0, true},
        {"two bounces, touch age 16", 0, 0, 16, 2, false},
        {"two bounces, touch age 17", 0, 0, 17, 2, true},
        {"one bounce, touch age 24", 0, 0, 24, 1, false},
        {"one bounce, touch age 25", 0, 0, 25, 1, true},
        {"no bounce, touch age 24", 0, 0, 24, 0, false},
        {"tiredness 10, pace 3720", 3720, 10, 100, 2, true},
        {"tiredness 10, pace 3721", 3721, 10, 100, 2, false},
        {"fresh, pace 3721", 3721, 0, 100, 2, true},
        {"fresh, pace 3841", 3841, 0, 100, 2, false},
    };
    for (const Row &r : rows) {
        PlayerObject *p = receiver(5, 11000.0f, 0.0f);
        stb::start(p, 0, 0.0f, 0);
        p->topSpeed = 6400;
        p->speed = r.speed;
        p->tiredness = static_cast<uint8_t>(r.tiredness);
        ballAt(10980.0f, -100.0f, -60.0f, 0x4000, 3000);
        p->ballAngle = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ));
        matchState.touchCount = static_cast<int16_t>(r.age);
        matchState.bounceCount = static_cast<uint8_t>(r.bounces);
        EXPECT_EQ(actTrySideVolley(p), r.taken ? 1 : 0) << r.what;
        EXPECT_EQ(p->actState, r.taken ? 30 : 1) << r.what;
    }
}

// The volley pickers take the motion whose contact height lies nearest to
// the asked height as it is, not cut to whole units first (the earlier in the
// list on a tie), over every height around the motions' own.
TEST_F(Receive, VolleyPickersTakeTheNearestContactHeightUncut)
{
    struct Picker {
        const char *what;
        std::vector<int32_t> motions;
        std::function<int32_t(PlayerObject *, int32_t)> pick;
    };
    const Picker pickers[] = {
        {"side volley", {802, 806, 807, 803, 804}, actPickSideVolleyMotion},
        {"jumping volley", {277, 278, 276}, actPickJumpVolleyMotion},
    };
    PlayerObject *p = receiver(5, 11000.0f, 0.0f);
    for (const Picker &k : pickers) {
        std::vector<float> heights;
        for (int32_t m : k.motions) {
            mtMotionContactHeight(p, static_cast<uint16_t>(m), 0);
            heights.push_back(matchState.contactPointY);
        }
        auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
        for (int32_t h = static_cast<int32_t>(*lo) - 3; h <= static_cast<int32_t>(*hi) + 3; h++) {
            size_t best = 0;
            for (size_t i = 1; i < heights.size(); i++)
                if (std::fabs(heights[i] - static_cast<float>(h)) < std::fabs(heights[best] - static_cast<float>(h)))
                    best = i;
            EXPECT_EQ(k.pick(p, h), k.motions[best]) << k.what << " at height " << h;
        }
    }
}

// The entry tests' own limits, ahead of any planning.
TEST_F(Receive, OneTouchEntryLimits)
{
    PlayerObject *p = receiver(5, 11000.0f, 0.0f);
    ballAt(11300.0f, -300.0f, 300.0f, 0x8000, 6000);
    // 31: raw ability below 85 never.
    g_raw = 99;
    g_jumpRaw = 84;
    EXPECT_EQ(actTryJumpingVolley(p), 0);
    // 32: never facing the goal within 22.5 degrees, nor beyond 4608 of it.
    g_jumpRaw = -1;
    p->facing = 0;
    EXPECT_EQ(actTryOverheadKick(p), 0);
    p->facing = 0x8000;
    p->posX = 8000.0f;
    EXPECT_EQ(actTryOverheadKick(p), 0);
    EXPECT_EQ(p->actState, 1);
}

// The one-touch entry tests' height limits over a sweep of balls ahead of a
// player who runs at the attacked goal from 3465 out, each ball crossing his
// path: hanging at one point (every predicted entry there) or moving across
// at `ballSpeed`.  The sweep returns how many balls were taken; check() sees
// each taken ball's height and the player as the test left him.
static int sweepCrossingBalls(int32_t (*test)(PlayerObject *), int32_t runSpeed, int32_t ballSpeed, bool moving,
                              const std::function<void(float y, const PlayerObject *p)> &check)
{
    const float step = moving ? static_cast<float>(ballSpeed) / gameSettings.speedDivisor : 0.0f;
    int taken = 0;
    for (float d = 100.0f; d <= 1000.0f; d += 45.0f) {
        for (float z = -600.0f; z <= 240.0f; z += 90.0f) {
            for (float y = -30.0f; y >= -700.0f; y -= 10.0f) {
                PlayerObject *p = &motPlayers[5];
                p->posX = 10000.0f;
                p->posZ = 0.0f;
                p->posY = 0.0f;
                p->velX = static_cast<float>(runSpeed) / gameSettings.speedDivisor;
                p->velY = p->velZ = 0.0f;
                p->facing = p->heading = 0;
                p->speed = runSpeed;
                p->topSpeed = 6400;
                p->tiredness = 0;
                p->actState = ACT_ST_FREE_RUN;
                p->actSub = 0;
                p->cpuCapable = 2;
                for (int k = 0; k < BALL_PRED_FRAMES; k++) {
                    ballObject.predX[k] = 10000.0f + d;
                    ballObject.predY[k] = y;
                    ballObject.predZ[k] = z + static_cast<float>(k) * step;
                    ballObject.predVert[k] = 0;
                    ballObject.predSpeed[k] = ballSpeed;
                }
                ballObject.posX = 10000.0f + d;
                ballObject.posY = y;
                ballObject.posZ = z;
                ballObject.direction = 0x4000;
                ballObject.speed = ballSpeed;
                ballObject.vertSpeed = 0.0f;
                if (test(p)) {
                    taken++;
                    check(y, p);
                }
            }
        }
    }
    return taken;
}

// 33 never takes a ball lower than 96 x h / 183, and takes one within a
// sweep step above it; 66 launches the player up toward a ball above his
// contact point (negative y is up) at no more than 1024 + 5K a frame (K his
// scaled power, so an abler player jumps faster), and every ball he takes
// (at least 96 x h / 183 up, his contact on the ground) gets that launch:
// he rises from the ground, never sinks below it; 31 is open to a raw ability of
// 85 in its own field and shut to 84, every other ability at its best (an
// opposing chaser close behind him lets it meet a ball more than 48 above the contact
// point).
TEST_F(Receive, OneTouchHeightFloors)
{
    PlayerObject *p = &motPlayers[5];
    const float floor33 = static_cast<float>(-96 * actHeightCm(p) / 183);
    float lowest33 = -1e9f;
    int taken = sweepCrossingBalls(actTryState33, 3000, 6000, false, [&](float y, const PlayerObject *) {
        EXPECT_LE(y, floor33) << "33 took a ball below its floor";
        lowest33 = std::max(lowest33, y);
    });
    EXPECT_GT(taken, 0) << "33 took no ball at all";
    EXPECT_GT(lowest33, floor33 - 10.0f) << "the floor is not what keeps 33 from the lower balls";

    int32_t fastestOf[2] = {0, 0};
    for (int k = 0; k < 2; k++) {
        const uint32_t raw = k == 0 ? 60u : 99u;
        g_raw = raw;
        const int32_t fastest = -1024 - 5 * rcv::sk(p, 4, 0, 50);
        fastestOf[k] = fastest;
        float least = 1e9f;
        taken = sweepCrossingBalls(actTryState66, 3000, 12000, true, [&](float, const PlayerObject *q) {
            EXPECT_GE(q->velY, static_cast<float>(fastest)) << raw;
            EXPECT_LT(q->velY, 0.0f) << raw << ": the ball lies above the contact point";
            EXPECT_EQ(q->posY, q->velY / gameSettings.speedDivisor) << raw;
            least = std::min(least, q->velY);
        });
        EXPECT_GT(taken, 0) << raw << ": 66 took no ball at all";
        EXPECT_EQ(least, static_cast<float>(fastest)) << raw << ": 66's fastest launch never bound";
    }
    EXPECT_LT(fastestOf[1], fastestOf[0]) << "the abler player's limit is the faster one";

    PlayerObject *chaser = actor(14);
    chaser->posX = 9300.0f;
    chaser->posZ = 300.0f;
    matchState.padFocusId[1][0] = chaser->id;
    g_raw = 99;
    for (int32_t raw : {84, 85}) {
        g_jumpRaw = raw;
        float highest = -1e9f;   // how far a taken ball lies above the planned contact
        taken = sweepCrossingBalls(actTryJumpingVolley, 2000, 12000, true, [&](float y, const PlayerObject *q) {
            EXPECT_EQ(q->actState, 31);
            highest = std::max(highest, matchState.contactPointY - y);
        });
        if (raw < 85) {
            EXPECT_EQ(taken, 0);
        } else {
            EXPECT_GT(taken, 0);
            EXPECT_GT(highest, 48.0f) << "the close chaser did not let a ball above the contact through";
        }
    }
}

// The overhead kick's gates against a sweep of balls hanging around a
// standing player on the goal line's axis (every predicted entry at one
// point): with his back to the goal 2465 out, and an acrobatics (raw word 9,
// bits 10-16) above 74, he takes some; facing the goal he takes none; 4665
// out none, 4565 out some; with the raw ability at 74 none.  Each ball taken
// is met with motion 577, or 874 when it lies more than 32 below 577's
// contact point.
TEST_F(Receive, OverheadKickGatesOnFacingDistanceAndAbility)
{
    struct Row {
        const char *what;
        float x;
        uint16_t facing;
        int32_t raw;
        bool taken;
    } rows[] = {
        {"back to the goal", 11000.0f, 0x8000, 99, true},
        {"facing the goal", 11000.0f, 0, 99, false},
        {"4665 out", 8800.0f, 0x8000, 99, false},
        {"4565 out", 8900.0f, 0x8000, 99, true},
        {"raw ability 74", 11000.0f, 0x8000, 74, false},
        {"raw ability 75", 11000.0f, 0x8000, 75, true},
    };
    g_raw = 99;
    for (const Row &r : rows) {
        g_jumpRaw = r.raw;
        int taken = 0;
        for (float dx = -900.0f; dx <= 900.0f; dx += 60.0f) {
            for (float z = -600.0f; z <= 600.0f; z += 100.0f) {
                for (float y = -100.0f; y >= -700.0f; y -= 20.0f) {
                    PlayerObject *p = receiver(5, r.x, 0.0f);
                    p->facing = p->heading = r.facing;
                    p->topSpeed = 6400;
                    ballAt(r.x + dx, y, z, 0x4000, 3000);
                    if (actTryOverheadKick(p)) {
                        taken++;
                        EXPECT_EQ(p->actState, 32) << r.what;
                        // 874 only for a ball more than 32 below 577's contact.
                        mtMotionContactHeight(p, 577, 0);
                        EXPECT_EQ(p->motion->motionId, y > matchState.contactPointY + 32.0f ? 874 : 577)
                            << r.what << " y " << y;
                    }
                }
            }
        }
        if (r.taken)
            EXPECT_GT(taken, 0) << r.what;
        else
            EXPECT_EQ(taken, 0) << r.what;
    }
}

// State 41 strikes at frame 10 only with the contact point from 192 below to
// 128 above the ball (the ball beside the contact point each time).
TEST_F(Receive, State41StrikesOnlyInsideItsHeightBand)
{
    struct Row {
        float above;   // contact y - ball y
        bool  strikes;
    } rows[] = {{-200.0f, false}, {-193.0f, false}, {-192.0f, false}, {-191.0f, true}, {-186.0f, true},
                {0.0f, true}, {122.0f, true}, {127.0f, true}, {128.0f, false}, {129.0f, false}, {134.0f, false}};
    for (const Row &r : rows) {
        PlayerObject *p = receiver(9, 9000.0f, 0.0f);
        stb::start(p, 805, 0.0f, 0);
        MotionInstance *mi = p->motion.get();
        while (mi->time + mi->rate < 10.0f)
            motStepForward(mi);
        p->actState = ACT_ST_HIGH_STRIKE;
        p->act.reachMark = 0;
        ballObject.state = BALL_FLIGHT;
        matchState.lastTouchers[0] = 255;
        matchState.touchCount = 100;
        p->velY = 0.0f;
        // A first frame with the ball far away finds the contact point.
        const PlayerObject savedP = *p;
        const MotionInstance savedM = *mi;
        ballAt(0.0f, -100.0f, 3000.0f, 0x8000, 3000);
        actState41(p);
        const float cx = matchState.contactPointX, cy = matchState.contactPointY, cz = matchState.contactPointZ;
        ASSERT_NE(matchState.lastTouchers[0], p->id);
        *p = savedP;
        *mi = savedM;
        // The band is open at both ends: the edge rows must land on it exactly.
        ASSERT_EQ(cy - (cy - r.above), r.above);
        ballAt(cx, cy - r.above, cz, 0x8000, 3000);
        actState41(p);
        EXPECT_EQ(matchState.lastTouchers[0] == p->id, r.strikes) << r.above;
        matchState.lastTouchers[0] = 255;
    }
}

// Standing with the ball: charged from behind he shields (motion 114,
// sub-state 3) when the ball lies within 272 of him; charged from the side
// the keeper steps round the ball (709) and lets go of it.
TEST_F(Receive, StandShieldAndStepRound)
{
    struct Row {
        const char *name;
        int id;
        uint16_t oppFacing;
        uint16_t motion;
        uint16_t sub;
        uint32_t ballDistSq;
    } rows[] = {{"back to the opponent", 5, 0, 114, 3, 0},
                {"back to the opponent, ball just within 272", 5, 0, 114, 3, 0x120ff},
                {"ball 272 away: no shield", 5, 0, 0, 2, 0x12100},
                {"keeper steps round", 1, 0x4000, 709, 5, 0}};
    for (const Row &r : rows) {
        PlayerObject *p = standingOwner(r.id);
        p->posX += 0.75f;   // the anchor keeps whole units
        p->posZ = -0.75f;
        p->ballDistSq = r.ballDistSq;
        bool keeper = r.id == 1;
        matchState.keeperHoldsBall = keeper;
        matchState.ballHolderId = keeper ? p->id : 0;
        PlayerObject *o = actor(16);
        o->posX = -6200.0f;
        o->posZ = 0.0f;
        o->velX = 4.0f;
        o->velZ = 0.0f;
        o->heading = 0;
        o->facing = r.oppFacing;
        matchState.padFocusId[1][0] = 16;
        actStateStand(p);
        EXPECT_EQ(p->motion->motionId, r.motion) << r.name;
        if (r.motion != 0) {
            EXPECT_EQ(p->act.contactX1, std::trunc(p->act.contactX1)) << r.name;
            EXPECT_EQ(p->act.contactZ1, 0.0f) << r.name;
        }
        if (p->actState == ACT_ST_STAND) {   // the next-action check may already move him on
            EXPECT_EQ(p->actSub, r.sub) << r.name;
        }
        if (r.motion == 114 && p->actState == ACT_ST_STAND && p->actSub == 3) {
            // Knocked 50 off his spot, the shielding player is put back on
            // the anchor before the frame's own small step.
            const float ax = p->act.contactX1;
            p->posX = ax + 50.0f;
            actStateStand(p);
            EXPECT_LT(std::fabs(p->posX - ax), 25.0f) << r.name;
        }
        if (r.motion == 709) {
            EXPECT_EQ(matchState.keeperHoldsBall, 0) << r.name;
            EXPECT_EQ(matchState.ballHolderId, 0) << r.name;
            EXPECT_EQ(ballObject.state, BALL_REST) << r.name;
        }
        o->velX = 0.0f;
    }
}

// The shield's opponent is the one recorded at its start, else the other
// side's nearest to the ball: a shield with no record goes on against him.
TEST_F(Receive, ShieldWithoutARecordedOpponentFacesTheNearest)
{
    for (uint8_t recorded : {uint8_t(16), uint8_t(0)}) {
        PlayerObject *p = standingOwner(5);
        matchState.keeperHoldsBall = 0;
        matchState.ballHolderId = 0;
        PlayerObject *o = actor(16);
        o->posX = -6200.0f;
        o->posZ = 0.0f;
        o->velX = 4.0f;
        o->velZ = 0.0f;
        o->heading = 0;
        o->facing = 0;
        matchState.padFocusId[1][0] = 16;
        actStateStand(p);
        ASSERT_EQ(p->actSub, 3) << "the charge starts the shield";
        p->act.scratchAngleA = recorded;
        actStateStand(p);
        EXPECT_EQ(p->actState, 0) << int(recorded);
        EXPECT_EQ(p->actSub, 3) << int(recorded);
        o->velX = 0.0f;
    }
}

// Shielding with his back turned: v is his distance to the opponent's point
// 16 frames ahead.  Close in, the last toucher holds still while anyone else
// edges round to keep his body between the two; up to 224 he keeps the
// shield, beyond it he stands over the ball again.
TEST_F(Receive, ShieldHoldsOrStepsByTheOpponentsReach)
{
    struct Row {
        const char *name;
        int v;
        bool lastToucher;
        uint16_t sub, motion;
        bool moves;
    } rows[] = {{"close, last toucher: still", 136, true, 3, 114, false},
                {"close, not the last toucher: steps round", 136, false, 3, 114, true},
                {"224 away: still shielding", 224, true, 3, 114, false},
                {"225 away: the shield ends", 225, true, 2, 0, false}};
    for (const Row &r : rows) {
        PlayerObject *p = standingOwner(5);
        stb::start(p, 114, 6.0f, 0);
        p->actSub = 3;
        p->act.contactX1 = p->posX;
        p->act.contactZ1 = p->posZ;
        p->waitFrames = 16;
        PlayerObject *o = actor(16);
        o->velX = 4.0f;
        o->velZ = 0.0f;
        o->posX = p->posX - static_cast<float>(r.v) - 16.0f * o->velX;
        o->posZ = 0.0f;
        o->facing = o->heading = 0;
        o->speed = 0;
        o->ballDistSq = 0xffffffffu;
        p->act.scratchAngleA = 16;
        matchState.lastTouchers[0] = r.lastToucher ? p->id : 255;
        actStateStand(p);
        EXPECT_EQ(p->actState, ACT_ST_STAND) << r.name;
        EXPECT_EQ(p->actSub, r.sub) << r.name;
        EXPECT_EQ(p->motion->motionId, r.motion) << r.name;
        EXPECT_EQ(p->speed > 0, r.moves) << r.name;
        if (r.moves) {
            EXPECT_EQ(p->heading, 0) << r.name;
        }
        o->velX = 0.0f;
    }
}

// Standing with the ball his head follows the other side's nearest player,
// unless that side has nobody active on the pitch.
TEST_F(Receive, OwnersHeadFollowsTheNearestWhileTheOtherSidePlays)
{
    for (bool offPitch : {false, true}) {
        PlayerObject *p = standingOwner(5);
        for (int id = MOT_SIDE1_FIRST; id < MOT_ACTOR_COUNT; id++) {
            actor(id)->motion->live = 1;
            actor(id)->actState = offPitch ? ACT_ST_OFF_PITCH : ACT_ST_FREE_RUN;
        }
        actor(16)->posX = 2000.0f;   // far off: no charge
        matchState.padFocusId[1][0] = 16;
        actStateStand(p);
        EXPECT_EQ(mtPlayerMotionFlagGet(p->id), offPitch ? 0 : 2) << offPitch;
        if (!offPitch) {
            EXPECT_EQ(mtPlayerMotionParamGet(p->id), 16);
        }
    }
    for (int id = MOT_SIDE1_FIRST; id < MOT_ACTOR_COUNT; id++)
        actor(id)->actState = ACT_ST_FREE_RUN;
}

// Down and up: he lies 6 to 18 frames and gets up into play; with play
// stopped he recovers slowly (569) and walks to his place; the scorer in the
// goal phase celebrates instead.
TEST_F(Receive, DownAndUp)
{
    PlayerObject *p = receiver(5, -3000.0f, 0.0f);
    actEnterStateDown(p);
    EXPECT_EQ(p->actState, 17);
    EXPECT_EQ(p->actSub, 10);
    EXPECT_EQ(p->motion->motionId, 801);
    EXPECT_GE(p->waitFrames, 6);
    EXPECT_LE(p->waitFrames, 18);
    // Lying, he slides to a stop: 92/100 of his speed a frame.
    p->speed = 1000;
    actStateDown(p);
    EXPECT_EQ(p->speed, 920);
    int frames = 0;
    while (p->actState == ACT_ST_DOWN && frames < 400) {
        actStateDown(p);
        frames++;
    }
    EXPECT_LT(frames, 400);
    EXPECT_TRUE(p->actState == ACT_ST_STAND || p->actState == ACT_ST_FREE_RUN || p->actState == ACT_ST_RUN_TO_TARGET)
        << int(p->actState);

    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
    actEnterStateDown(p);
    p->waitFrames = 0;
    actStateDown(p);
    EXPECT_EQ(p->motion->motionId, 569);
    EXPECT_EQ(p->actSub, 5);
    for (frames = 0; p->actState == ACT_ST_DOWN && frames < 400; frames++)
        actStateDown(p);
    EXPECT_EQ(p->actState, ACT_ST_RUN_TO_TARGET);

    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL);
    matchState.kickerId = 5;
    p->actState = ACT_ST_FREE_RUN;
    actEnterStateDown(p);
    EXPECT_EQ(p->actState, 51);
    EXPECT_EQ(p->motion->motionId, 564);
}

// The getting-up motion by the turn to the ball's point 38 frames on (below
// 9216, to 20479, from 20480) and whether his reach point lies 256 to 1792
// away; the turning motions are mirrored when the ball lies to his right;
// the turn is spread over the frames of the clip he lies in, less two.
TEST_F(Receive, GetUpMotionByTurnAndReach)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    struct Row {
        int32_t turn;   // the ball's direction off his facing
        float reach;    // the reach point's distance
        uint16_t motion;
        uint8_t sub, mirror;
    } rows[] = {
        {4000, 1000.0f, 564, 6, 0},        {-4000, 1000.0f, 564, 6, 0},      {15000, 1000.0f, 867, 7, 0},
        {-15000, 1000.0f, 867, 7, 1},      {25000, 1000.0f, 866, 9, 0},      {-25000, 1000.0f, 866, 9, 1},
        {4000, 100.0f, 565, 2, 0},         {15000, 2000.0f, 567, 3, 0},      {-25000, 100.0f, 566, 4, 1},
        {4000, 256.0f, 564, 6, 0},         {4000, 255.0f, 565, 2, 0},        {4000, 1792.0f, 564, 6, 0},
        {4000, 1793.0f, 565, 2, 0},        {9215, 1000.0f, 564, 6, 0},       {9216, 1000.0f, 867, 7, 0},
        {20479, 100.0f, 567, 3, 0},        {20480, 100.0f, 566, 4, 0},        {32768, 1000.0f, 866, 9, 0},
    };
    for (const Row &r : rows) {
        PlayerObject *p = receiver(5, -3000.0f, 0.0f);
        actEnterStateDown(p);
        const float bx = -3000.0f + static_cast<float>(mtCosMul(r.turn & 0xffff, 1000));
        const float bz = static_cast<float>(mtSinMul(r.turn & 0xffff, 1000));
        // His facing put so that the ball lies exactly the row's turn off it.
        const int32_t B = mtAngleTo(-3000.0f, 0.0f, bx, bz);
        p->facing = p->heading = static_cast<uint16_t>(B - r.turn);
        ballAt(bx, 0.0f, bz, 0, 0);
        ballObject.scratch.posX = -3000.0f + r.reach;
        ballObject.scratch.posZ = 0.0f;
        actDownChooseGetUp(p);
        const std::string what = std::to_string(r.turn) + " at " + std::to_string(r.reach);
        EXPECT_EQ(p->motion->motionId, r.motion) << what;
        EXPECT_EQ(p->actState, ACT_ST_DOWN) << what;
        EXPECT_EQ(p->actSub, r.sub) << what;
        EXPECT_EQ(p->motion->mirror, r.mirror) << what;
        EXPECT_EQ(p->targetFacing, static_cast<uint16_t>(B)) << what;
        // The turn is spread over the lying clip's frames less two.
        EXPECT_EQ(p->turnStep, std::abs(r.turn) / (static_cast<int32_t>(motFrameCount(MOT_ID_FOULED_FALL)) - 2)) << what;
    }
}

// The turn is taken to the ball 38 frames on, the path's entry 37: with
// that entry a large turn behind him and its neighbours straight ahead, he
// gets up with the large turn.
TEST_F(Receive, GetUpTurnsToTheBallThirtyEightFramesOn)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    PlayerObject *p = receiver(5, -3000.0f, 0.0f);
    actEnterStateDown(p);
    p->facing = p->heading = 0;
    ballAt(-2000.0f, 0.0f, 0.0f, 0, 0);
    ballObject.predX[37] = -3000.0f + static_cast<float>(mtCosMul(25000, 1000));
    ballObject.predZ[37] = static_cast<float>(mtSinMul(25000, 1000));
    ballObject.scratch.posX = -2000.0f;
    ballObject.scratch.posZ = 0.0f;
    actDownChooseGetUp(p);
    EXPECT_EQ(p->motion->motionId, 866);
    EXPECT_EQ(p->actSub, 9);
    EXPECT_EQ(p->targetFacing, static_cast<uint16_t>(mtAngleTo(-3000.0f, 0.0f, ballObject.predX[37], ballObject.predZ[37])));
}

// The lying wait is twice (3 + a draw of 7) frames; the getting-up
// sub-states end by their rows: 7 and 9 run on in state 1, 36 takes a
// keeper in play to his ready stance (130) and everyone else to 0, the
// others stand (0) in play or go to their place (7) when play is stopped
// or a keeper holds the ball.  The slow get-ups (2 and 5) slide to a stop
// at 92/100 of the speed a frame.
TEST_F(Receive, LyingWaitAndTheGettingUpExits)
{
    for (uint32_t seed : {5u, 77u, 901u}) {
        mtRandomSeedSet(seed);
        PlayerObject *p = receiver(5, -3000.0f, 0.0f);
        actEnterStateDown(p);
        mtRandomSeedSet(seed);
        EXPECT_EQ(p->waitFrames, 2 * (3 + mtRandom(7))) << seed;
    }
    struct Row {
        uint8_t sub, outfield;
        uint16_t phase;
        uint8_t held, want;
    } rows[] = {
        {7, 5, MT_PHASE_IN_PLAY, 0, ACT_ST_FREE_RUN},     {9, 5, MT_PHASE_IN_PLAY, 0, ACT_ST_FREE_RUN},
        {36, 5, MT_PHASE_IN_PLAY, 0, ACT_ST_STAND},       {36, 0, MT_PHASE_IN_PLAY, 0, ACT_ST_GK_READY},
        {36, 0, MT_PHASE_THROW_IN, 0, ACT_ST_STAND},      {6, 5, MT_PHASE_IN_PLAY, 0, ACT_ST_STAND},
        {6, 5, MT_PHASE_THROW_IN, 0, ACT_ST_RUN_TO_TARGET}, {3, 0, MT_PHASE_IN_PLAY, 0, ACT_ST_STAND},
        {6, 5, MT_PHASE_IN_PLAY, 1, ACT_ST_RUN_TO_TARGET}, {2, 5, MT_PHASE_IN_PLAY, 0, ACT_ST_STAND},
        {5, 5, MT_PHASE_IN_PLAY, 1, ACT_ST_RUN_TO_TARGET},
    };
    for (const Row &r : rows) {
        mtPhaseSet(MT_LEVEL_PHASE, r.phase);
        matchState.keeperHoldsBall = r.held;
        PlayerObject *p = receiver(5, -3000.0f, 0.0f);
        p->outfield = r.outfield;
        stb::start(p, 565, 0.0f, 0);
        stb::enter(p, ACT_ST_DOWN, r.sub);
        p->speed = 1000;
        const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        ASSERT_NE(rec, nullptr);
        const int64_t spent = rec->staminaFrameSum;
        actStateDown(p);
        // Every frame on the ground costs 300 of stamina while play is on.
        EXPECT_EQ(rec->staminaFrameSum - spent, r.phase == MT_PHASE_IN_PLAY ? -300 : 0) << int(r.sub);
        if (r.sub == 2 || r.sub == 5) {
            EXPECT_EQ(p->speed, 920) << int(r.sub);
        }
        int frames = 0;
        while (p->actState == ACT_ST_DOWN && frames++ < 200)
            actStateDown(p);
        EXPECT_EQ(p->actState, r.want) << int(r.sub) << " outfield " << int(r.outfield) << " phase " << r.phase
                                       << " held " << int(r.held);
        EXPECT_EQ(p->actSub, 0) << int(r.sub);
    }
    matchState.keeperHoldsBall = 0;
}

// The jumping volley's fall: each frame the body turns by half a turn over
// the clip's game frames (less two clip frames) less the 16 of the strike,
// the other way on the mirrored clip, and the pace falls to 95/100, then,
// past twice the clip's window mark (clip 277 is past it from its strike
// frame), to 9/10 of that with his height and rise at 0; at the clip's end
// he lands into state 17: the turning run 570 (64) while the
// ball may be played, else the landing 573 (65).
TEST_F(Receive, JumpingVolleyFallTurnsAndLandsByThePlay)
{
    struct Row {
        uint16_t phase;
        uint8_t  mirror;
        uint16_t motion;
        uint8_t  sub;
    } rows[] = {
        {MT_PHASE_IN_PLAY, 0, 570, 64},
        {MT_PHASE_IN_PLAY, 1, 570, 64},
        {MT_PHASE_THROW_IN, 0, 573, 65},
    };
    for (const Row &r : rows) {
        mtPhaseSet(MT_LEVEL_PHASE, r.phase);
        PlayerObject *p = receiver(5, -3000.0f, 0.0f);
        ballAt(3000.0f, 0.0f, 3000.0f, 0, 0);
        stb::start(p, 277, 0.0f, 0);
        MotionInstance *mi = p->motion.get();
        while (mi->time < 17.0f)
            motStepForward(mi);
        mi->mirror = r.mirror;
        p->facing = p->heading = 0x1000;
        p->speed = 2000;
        p->posY = -60.0f;
        p->velY = 4.0f;
        p->actState = ACT_ST_JUMPING_VOLLEY;
        p->actSub = 2;
        actStateJumpingVolley(p);
        const int32_t step =
            0x8000 / (actMotionFrames(static_cast<float>(static_cast<int32_t>(motFrameCount(277)) - 2), mi->rate) - 16);
        SCOPED_TRACE(testing::Message() << "phase " << r.phase << " mirror " << int(r.mirror));
        EXPECT_EQ(p->turnStep, step);
        EXPECT_EQ(p->facing, static_cast<uint16_t>(0x1000 + (r.mirror ? -step : step)));
        EXPECT_EQ(p->speed, 2000 * 95 / 100 * 9 / 10);
        EXPECT_EQ(p->posY, 0.0f);
        EXPECT_EQ(p->velY, 0.0f);
        for (int f = 0; f < 200 && p->actState == ACT_ST_JUMPING_VOLLEY; f++)
            actStateJumpingVolley(p);
        EXPECT_EQ(p->actState, ACT_ST_DOWN);
        EXPECT_EQ(p->actSub, r.sub);
        EXPECT_EQ(p->motion->motionId, r.motion);
        EXPECT_EQ(p->posY, 0.0f);
    }
}

// State 41's recovery: as clip 805 passes its frame 22 he stumbles three
// times in four (a draw of 4 that is not 0): the stagger 830 from its frame
// 8, marked changed, in state 16 sub-state 4; otherwise he plays 805 on.
TEST_F(Receive, HighStrikeRecoveryStumblesThreeTimesInFour)
{
    int stumbles = 0;
    for (uint32_t seed = 1; seed <= 16; seed++) {
        PlayerObject *p = receiver(5, -3000.0f, 0.0f);
        ballAt(3000.0f, 0.0f, 3000.0f, 0, 0);
        stb::start(p, 805, 0.0f, 0);
        MotionInstance *mi = p->motion.get();
        while (mi->time + mi->rate < 22.0f)
            motStepForward(mi);
        p->actState = ACT_ST_HIGH_STRIKE;
        p->actSub = 0;
        p->act.reachMark = 2;
        mtRandomSeedSet(seed);
        const bool stumble = mtRandom(4) != 0;
        mtRandomSeedSet(seed);
        actState41(p);
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        if (stumble) {
            stumbles++;
            EXPECT_EQ(p->actState, ACT_ST_KNOCKED);
            EXPECT_EQ(p->actSub, 4);
            EXPECT_EQ(mi->motionId, 830);
            EXPECT_EQ(mi->changeMark, 255);
            EXPECT_GE(mi->time, 8.0f);
        } else {
            EXPECT_EQ(p->actState, ACT_ST_HIGH_STRIKE);
            EXPECT_EQ(mi->motionId, 805);
        }
    }
    EXPECT_GT(stumbles, 0);
    EXPECT_LT(stumbles, 16);
}

// State 66's flight by the clip's whole frame t after the step: rising from
// t 1 to time 7 (height up by the launch over the speed divisor, pace kept),
// then falling at 97/100 of his pace, from t 18 on landed (height 0) at
// 95/100.
TEST_F(Receive, HighStrikeLeapRisesFallsAndLandsByClipFrame)
{
    struct Row {
        float   t;       // the clip time after the step
        int32_t speed;   // what is left of a pace of 2000
        bool    rises, landed;
    } rows[] = {
        {3.0f, 2000, true, false}, {10.0f, 2000 * 97 / 100, false, false}, {18.0f, 2000 * 95 / 100, false, true}};
    for (const Row &r : rows) {
        PlayerObject *p = receiver(5, -3000.0f, 0.0f);
        ballAt(3000.0f, 0.0f, 3000.0f, 0, 0);
        stb::start(p, 940, 0.0f, 0);
        MotionInstance *mi = p->motion.get();
        while (mi->time + mi->rate < r.t)
            motStepForward(mi);
        p->speed = 2000;
        p->posY = -40.0f;
        p->velY = -600.0f;
        p->actState = ACT_ST_HIGH_STRIKE_LEAP;
        p->actSub = 0;
        actState66(p);
        SCOPED_TRACE(testing::Message() << "time " << mi->time);
        ASSERT_EQ(stb::tI(mi->time), stb::tI(r.t));
        EXPECT_EQ(p->speed, r.speed);
        const float rise = -600.0f / gameSettings.speedDivisor;
        EXPECT_EQ(p->posY, r.landed ? 0.0f : r.rises ? -40.0f + rise : -40.0f - rise);
    }
}

// A stoppage scene gets a player lying in the lying motion (801) up by
// putting him back into the lying wait: a fresh wait of 6 to 18 frames in
// state 17 (sub-state 10), still in 801, at ground height; the scorer in the
// goal phase starts his celebration (51, motion 564) instead.
TEST_F(Receive, AStoppageGetsALyingPlayerUpThroughTheLyingWait)
{
    for (uint32_t seed : {1u, 2u, 3u}) {
        mtRandomSeedSet(seed);
        PlayerObject *p = receiver(5, -3000.0f, 0.0f);
        actEnterStateDown(p);
        p->waitFrames = 0;
        p->posY = -5.0f;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
        EXPECT_EQ(phsLyingGetUp(p), 1);
        EXPECT_EQ(p->actState, 17) << seed;
        EXPECT_EQ(p->actSub, 10) << seed;
        EXPECT_EQ(p->motion->motionId, 801) << seed;
        EXPECT_GE(p->waitFrames, 6) << seed;
        EXPECT_LE(p->waitFrames, 18) << seed;
        EXPECT_EQ(p->posY, 0.0f) << seed;
    }
    PlayerObject *p = receiver(5, -3000.0f, 0.0f);
    actEnterStateDown(p);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL);
    matchState.kickerId = 5;
    EXPECT_EQ(phsLyingGetUp(p), 1);
    EXPECT_EQ(p->actState, 51);
    EXPECT_EQ(p->motion->motionId, 564);
}

// Last in the attacking half's table, a fast ground ball crossing 560 units
// ahead of a runner near the goal is met with the slide to reach it: the
// chooser reports 68 and the player is in that state.
TEST_F(Receive, ChooserEntersTheSlideToReachTheBall)
{
    const float x = 10500.0f, z = -2000.0f;
    const float vz = static_cast<float>(mtSinMul(0x4000, 60));   // along direction 0x4000
    // The ball's point 17 frames on lies 560 ahead, a little off his facing.
    float fx = x + static_cast<float>(mtCosMul(0x600, 560)), fz = z + static_cast<float>(mtSinMul(0x600, 560));
    for (int k = 0; k < BALL_PRED_FRAMES; k++) {
        ballObject.predX[k] = fx;
        ballObject.predY[k] = -28.0f;
        ballObject.predZ[k] = fz + vz * static_cast<float>(k - 17);
        ballObject.predVert[k] = 0;
        ballObject.predSpeed[k] = 60 * 213;
    }
    ballObject.posX = fx;
    ballObject.posY = -28.0f;
    ballObject.posZ = fz - 18.0f * vz;
    ballObject.direction = 0x4000;
    ballObject.speed = 60 * 213;
    ballObject.vertSpeed = 0.0f;
    matchState.ballOwnerId = 0;
    matchState.touchFrames[0] = 40;
    matchState.lastTouchers[0] = 255;
    PlayerObject *p = receiver(10, x, z);
    p->targetFacing = 0;
    p->speed = p->motionSpeed = 4000;
    p->topSpeed = 7000;
    p->velX = 4000.0f / 256.0f;
    p->ballAngle = static_cast<uint16_t>(mtAngleTo(x, z, ballObject.posX, ballObject.posZ));
    p->ballDistSq = static_cast<uint32_t>(mtDistSqF(x, z, ballObject.posX, ballObject.posZ));
    motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
    matchState.padFocusId[0][0] = p->id;   // his side's nearest: he plans his reach
    EXPECT_EQ(actChooseReception(p, 0), 68);
    EXPECT_EQ(p->actState, 68);
}

// A tackled player in play goes down through the state-17 entry: he lies in
// its lying sub-state with the lying motion for 6 to 18 frames.
TEST_F(Receive, ATackledPlayerLiesDownInStateSeventeen)
{
    for (uint32_t seed : {1u, 2u, 3u}) {
        mtRandomSeedSet(seed);
        PlayerObject *p = receiver(5, -3000.0f, 0.0f);
        p->speed = 3000;
        actTackledDown(p);
        EXPECT_EQ(p->actState, 17);
        EXPECT_EQ(p->actSub, 10);
        EXPECT_EQ(p->motion->motionId, 801);
        EXPECT_GE(p->waitFrames, 6);
        EXPECT_LE(p->waitFrames, 18);
    }
}

// The race tests that send a receiver to the ball now are skipped only for
// a human in a kick state; a computer player in the shot or first-time
// state runs them, and so does a human meeting a pass.  The ball rolls
// slowly 400 units ahead, an opponent beside it; the receiver looks away
// from his attack with the pass 100 frames out, so the tests answer 1.
TEST_F(Receive, GoNowSparesOnlyAHumanInAKickState)
{
    struct Case {
        const char *name;
        uint8_t cpu, state;
        int32_t want;
    } cases[] = {
        {"computer, shot state", 2, ACT_ST_SHOOT, 1},
        {"computer, first-time state", 2, ACT_ST_FIRST_TIME, 1},
        {"human, shot state", 0, ACT_ST_SHOOT, 0},
        {"human, pass state", 0, ACT_ST_PASS, 0},
        {"human, meeting a pass", 0, 11, 1},
    };
    for (const Case &c : cases) {
        ballAt(-2600.0f, -28.0f, 0.0f, 0x8000, 0x1000);
        PlayerObject *n = receiver(14, -2500.0f, 0.0f);
        n->actState = ACT_ST_RUN_TO_TARGET;
        PlayerObject *p = receiver(5, -3000.0f, 0.0f);
        p->cpuCapable = c.cpu;
        p->actState = c.state;
        p->ballAngle = 0;
        p->targetFacing = 0;
        p->aimDir = 0x8000;
        matchState.padFocusId[1][0] = n->id;
        ballObject.contactKind = 1;   // the pass, 100 frames out
        meet::arrivalSet(100);
        EXPECT_EQ(actMeetGoNow(p), c.want) << c.name;
    }
}

// A slow ball far from the receiver sends him to it when the opposing
// side's nearest is more than 256 from the ball one frame ahead (not from
// where the ball is now).  A steered wait (touch count 0) keeps the later
// tests at 0.
TEST_F(Receive, GoNowMeasuresTheNearestOpponentFromTheBallOneFrameAhead)
{
    const struct {
        float nowX, aheadX;
        int32_t want;
    } rows[] = {
        {-2000.0f, -2400.0f, 0},   // 600 from the ball, 200 from its next point
        {-2500.0f, -2100.0f, 1},   // 100 from the ball, 500 from its next point
        {-2000.0f, -2000.0f, 1},
        {-2400.0f, -2400.0f, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.nowX);
        ballAt(r.aheadX, -28.0f, 0.0f, 0x8000, 0x1000);
        ballObject.posX = r.nowX;
        PlayerObject *n = receiver(14, -2600.0f, 0.0f);
        PlayerObject *p = receiver(5, -3000.0f, 3000.0f);
        matchState.padFocusId[1][0] = n->id;
        matchState.touchCount = 0;
        EXPECT_EQ(actMeetGoNow(p), r.want);
    }
}

// After the state-41 strike the player comes down until the end of the
// motion's airborne part (the window end the landing speed was set for),
// not at its start.
TEST_F(Receive, HighStrikeLandsAtTheAirborneEnd)
{
    PlayerObject *p = receiver(9, 9000.0f, 0.0f);
    stb::start(p, 805, 0.0f, 0);
    MotionInstance *mi = p->motion.get();
    float start = 2.0f * static_cast<float>(mi->record.syncStart);
    float end = 2.0f * static_cast<float>(mi->record.syncEnd);
    ASSERT_LT(start + 2.0f, end);
    p->actState = ACT_ST_HIGH_STRIKE;
    p->act.reachMark = 1;
    mi->time = start + 1.0f;
    p->posY = -40.0f;
    p->velY = -1.0f;
    actState41(p);
    EXPECT_EQ(p->act.reachMark, 1);
    EXPECT_NE(p->posY, 0.0f);
    mi->time = end;
    actState41(p);
    EXPECT_EQ(p->act.reachMark, 2);
    EXPECT_EQ(p->posY, 0.0f);
}

// A standing owner of a kind-5 ball loses it once it has rolled 384 away.
TEST_F(Receive, StandingOwnerLosesARolledBall)
{
    for (float gap : {380.0f, 390.0f}) {
        PlayerObject *p = receiver(5, -3000.0f, 0.0f);
        stb::start(p, 0, 0.0f, 0);
        p->actState = ACT_ST_STAND;
        p->actSub = 1;
        ballAt(-3000.0f + gap, 0.0f, 0.0f, 0, 0);
        p->ballDistSq = static_cast<uint32_t>(gap * gap);
        ballObject.contactKind = 5;
        matchState.ballOwnerId = p->id;
        actStateStand(p);
        EXPECT_EQ(matchState.ballOwnerId, gap >= 384.0f ? 0 : p->id) << gap;
    }
}

// The receiving code names ability words from 0 (word 6 is the record's
// seventh, which holds the foot flag): each reader sees its word and not the
// one before it.
TEST_F(Receive, AbilityWordsCountFromZero)
{
    flow.abilityWord = oneWord;
    mtFlowServiceSet(&flow);
    PlayerObject *p = actor(5);
    struct Case {
        const char *what;
        int32_t     recordWord;
        int32_t (*read)(const PlayerObject *);
    } cases[] = {
        {"scaled word 4", 5, [](const PlayerObject *q) { return rcv::sk(q, 4, 14, 40); }},
        {"raw word 9", 10, [](const PlayerObject *q) { return rcv::raw(q, 9, 10); }},
        {"foot flag", 7, [](const PlayerObject *q) { return rcv::foot(q); }},
        {"fast foot", 8, [](const PlayerObject *q) { return rcv::fastFoot(q) ? 1 : 0; }},
    };
    for (const Case &c : cases) {
        g_onlyWord = c.recordWord;
        EXPECT_NE(c.read(p), 0) << c.what;
        g_onlyWord = c.recordWord - 1;
        EXPECT_EQ(c.read(p), 0) << c.what;
    }
}

// State 66 is reached through the chooser and its real entry tests: a
// standing player 3465 from the goal he attacks, a ball crossing 145 ahead of
// him at 12000, hip high, passes the one-touch strike (33) and the dropping
// volley (34) and enters the high-ball strike 66; the same ball below
// 96 x h / 183 does not.  The strike's jump rises from the ground and lands
// on it.
TEST_F(Receive, ChooserReachesStateSixtySixWithItsOwnTests)
{
    struct Row {
        float y;
        int32_t want;
    } rows[] = {{-100.0f, 66}, {-130.0f, 66}, {-60.0f, 255}};
    for (const Row &r : rows) {
        PlayerObject *p = receiver(5, 10000.0f, 0.0f);
        p->topSpeed = 6400;
        const float step = 12000.0f / gameSettings.speedDivisor;
        ballAt(10145.0f, r.y, -150.0f, 0x4000, 12000);
        for (int k = 0; k < BALL_PRED_FRAMES; k++) {
            ballObject.predZ[k] = -150.0f + static_cast<float>(k) * step;
            ballObject.predSpeed[k] = 12000;
        }
        EXPECT_EQ(actChooseReception(p, 0), r.want) << r.y;
        EXPECT_EQ(p->actState, r.want == 255 ? 1 : r.want) << r.y;
        // The launch lifts him toward the ball and he lands back on the
        // ground, never below it.
        float highest = 0.0f, lowest = 0.0f;
        for (int f = 0; f < 60 && p->actState == ACT_ST_HIGH_STRIKE_LEAP; f++) {
            actState66(p);
            highest = std::min(highest, p->posY);
            lowest = std::max(lowest, p->posY);
        }
        if (r.want == 66) {
            EXPECT_LT(highest, -1.0f) << r.y << ": he never left the ground";
            EXPECT_EQ(lowest, 0.0f) << r.y << ": he sank below the ground";
            EXPECT_EQ(p->posY, 0.0f) << r.y;
        }
    }
}

// An overhead kick that misses the ball at its contact frame still falls
// (sub-state 2, in the air) and lands at motion half-frame 26 (sub-state 3,
// on the ground).
TEST_F(Receive, AMissedOverheadKickFallsAndLandsAtHalfFrame26)
{
    PlayerObject *p = receiver(5, 11000.0f, 0.0f);
    stb::start(p, 577, 0.0f, 0);
    p->actState = ACT_ST_OVERHEAD_KICK;
    p->actSub = 1;
    p->act.contactFrameEnd = 8;
    p->posY = -60.0f;
    p->turnStep = 0;
    ballAt(0.0f, 0.0f, 5000.0f, 0, 0);   // far from him: no touch
    int falling = 0;
    float landedAt = -1.0f;
    for (int f = 0; f < 120 && p->actState == ACT_ST_OVERHEAD_KICK && landedAt < 0.0f; f++) {
        uint16_t before = p->actSub;
        actStateOverheadKick(p);
        if (before == 2 && p->actSub == 2) {
            falling++;
            EXPECT_LT(p->posY, 0.0f) << "still in the air at " << p->motion->time;
        }
        if (before == 2 && p->actSub == 3) {
            landedAt = p->motion->time;
            EXPECT_EQ(p->posY, 0.0f);
        }
    }
    EXPECT_EQ(matchState.lastTouchers[0], 255) << "the ball was not touched";
    EXPECT_GT(falling, 0);
    EXPECT_GE(landedAt, 26.0f);
    EXPECT_LT(landedAt, 27.0f);
}

// The one-touch strikes' pace and lift, read back from the kicked ball over a
// run of seeds: the player is at his strike frame with the ball on the
// contact point (or a set height below it), so each strike takes a known
// branch, and what is left of the pace after the branch's fixed terms must
// be one draw in its range.  31: a ball 40 below the foot is driven down;
// 32: a ball level with the foot goes up at 18432 + a draw; 33: a ball
// running with the shot leaves at the higher of the run's and the ball's
// pace, a ball across it at 18432 slowed by the turn of the shot off the
// facing; 41 (motion 805, along his run): 16 per step of 1280 less the turn,
// less half the lift, plus the run's share.
TEST_F(Receive, OneTouchStrikesPaceAndLiftByTheirOwnTerms)
{
    struct Row {
        const char *what;
        uint8_t state, sub;
        uint16_t motion, facing;
        float frame, below;   // strike frame; ball height below the contact point
        int32_t speed, ballDir;
        // The pace left after the fixed terms, and the draw's range.
        std::function<int32_t(const PlayerObject *, int32_t V, int32_t L, int32_t dF)> rest;
        int32_t lo, hi, liftLo, liftHi, liftScale;
    };
    const Row rows[] = {
        {"31 driven down", ACT_ST_JUMPING_VOLLEY, 1, 277, 0, 16.0f, 40.0f, 2000, 0x4000,
         [](const PlayerObject *p, int32_t V, int32_t, int32_t) { return V - p->kickBoost * 80 / 100 - 512; }, 0, 511,
         -15, -12, 2},
        {"32 level ball", ACT_ST_OVERHEAD_KICK, 1, 577, 0x8000, 12.0f, 0.0f, 2000, 0x4000,
         [](const PlayerObject *, int32_t V, int32_t L, int32_t) { return L <= 32 ? V - 18432 : 0; }, 0, 1023, -100,
         100, 2},
        {"33 with the shot", ACT_ST_ONE_TOUCH, 0, 116, 0, 6.0f, 0.0f, 0, 0,
         [](const PlayerObject *, int32_t V, int32_t, int32_t) { return V - (12000 + 2560); }, 0, 0, -100, -4, 1},
        {"33 across the shot", ACT_ST_ONE_TOUCH, 0, 116, 0, 6.0f, 0.0f, 0, 0x8000,
         [](const PlayerObject *, int32_t V, int32_t, int32_t dF) {
             return V - std::min(std::max(18432 * 576 / (dF + 576), 17408), 27648);
         },
         0, 0, -100, -4, 1},
        {"41 along the run", ACT_ST_HIGH_STRIKE, 0, 805, 0, 10.0f, 0.0f, 4000, 0x4000,
         [](const PlayerObject *, int32_t V, int32_t L, int32_t dF) {
             return V - ((1280 - dF) * 16 + 4000 / 32 - L * 188 / 2 + 4000 * 15 / 10);
         },
         0, 1023, -14, 80, 1},
    };
    for (const Row &r : rows) {
        for (uint32_t seed = 1; seed <= 12; seed++) {
            SCOPED_TRACE(testing::Message() << r.what << " seed " << seed);
            PlayerObject *p = receiver(5, 11000.0f, 0.0f);
            stb::start(p, r.motion, 0.0f, 0);
            MotionInstance *mi = p->motion.get();
            while (mi->time + mi->rate < r.frame)
                motStepForward(mi);
            p->facing = p->heading = p->targetFacing = r.facing;
            p->speed = r.speed;
            p->turnStep = 0;
            p->actState = r.state;
            p->actSub = r.sub;
            p->act.reachMark = 0;
            p->act.dribbleDir = r.facing == 0 ? 0 : 0x8000;
            p->act.scratchByteD = static_cast<uint8_t>(r.frame);
            p->act.contactFrameEnd = 0;
            // The contact point the handler's contact test will use: the
            // motion one step on.
            MotionInstance next = *mi;
            motStepForward(&next);
            mtMotionContactPoint(p, r.motion, stb::tI(next.time + 0.4f), p->facing, mi->mirror);
            ballAt(matchState.contactPointX, matchState.contactPointY + r.below, matchState.contactPointZ, r.ballDir,
                   12000);
            ballObject.state = BALL_FLIGHT;
            matchState.lastTouchers[0] = 255;
            matchState.ballOwnerId = 0;
            matchState.touchCount = 100;
            mtRandomSeedSet(seed);
            mtActionStateDispatch(p);
            ASSERT_EQ(matchState.lastTouchers[0], p->id) << "no strike";
            const int32_t L = stb::tI(-ballObject.vertSpeed / 188.0f) / r.liftScale;
            const int32_t dF = stb::d8(ballObject.direction, r.facing);
            const int32_t rest = r.rest(p, ballObject.speed, L, dF);
            EXPECT_GE(rest, r.lo) << "pace " << ballObject.speed;
            EXPECT_LE(rest, r.hi) << "pace " << ballObject.speed;
            EXPECT_GE(L, r.liftLo);
            EXPECT_LE(L, r.liftHi);
        }
    }
}
