// The per-frame contact pass: who is offered the ball, and what each
// ball-touch mode tries with which reach.
#include <string>

#include "prg/match/ball/kick.h"
#include "prg/match/services/svc_actors.h"
#include "tests/match/ball_fixture.h"

namespace {

std::string s_log;
int         s_taker;   // the player whose routine takes the ball; 0 none

int32_t recordReceive(PlayerObject *p, int32_t reach)
{
    s_log += std::to_string(p->id) + "R" + std::to_string(reach) + " ";
    return p->id == s_taker;
}

int32_t recordBody(PlayerObject *p)
{
    s_log += std::to_string(p->id) + "B ";
    return p->id == s_taker;
}

int32_t s_outOfPlay;
int32_t outOfPlay(const PlayerObject *p) { return p->id == s_outOfPlay; }

class ContactTest : public BallTest {
protected:
    void SetUp() override
    {
        BallTest::SetUp();
        mtActionsServiceSet(nullptr);   // nobody is second nearest to the ball
        ballContactRoutinesSet(recordReceive, recordBody);
        MtBallService svc{};
        svc.actorOutOfPlay = outOfPlay;
        mtBallServiceSet(&svc);
        s_outOfPlay = 0;
        s_taker = 0;
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
            actor(id)->motion->live = 0;
            actor(id)->motion->motionId = 0;
            actor(id)->ballTouchState = 0;
        }
        for (auto &side : matchState.padFocusId)
            side[0] = side[1] = 0;
        place(0.0f, -28.0f, 0.0f);
        ballPredictFill(-28.0f);
    }

    void TearDown() override
    {
        ballContactRoutinesSet(nullptr, nullptr);
        mtActionsServiceSet(nullptr);
        BallTest::TearDown();
    }

    static void ballPredictFill(float y)
    {
        for (int i = 0; i < BALL_PRED_FRAMES; i++)
            ballObject.predY[i] = y;
    }

    // A shown player at (x, z) with the given touch mode.
    static PlayerObject *player(int id, uint8_t mode, float x = 0.0f, float z = 0.0f)
    {
        PlayerObject *p = actor(id);
        p->motion->live = 1;
        p->ballTouchState = mode;
        p->posX = x;
        p->posZ = z;
        return p;
    }

    static std::string pass()
    {
        s_log.clear();
        ballPlayerContacts();
        return s_log;
    }
};

}  // namespace

TEST_F(ContactTest, TouchModes)
{
    struct Case {
        uint8_t     mode;
        int32_t     speed;
        const char *tried;
    };
    const Case cases[] = {
        {1, 8000, "5R5184 "},  {2, 30000, "5B 5R5184 "}, {3, 30000, "5B "},       {8, 0, "5B "},
        {255, 0, "5B "},       {4, 8000, "5R4096 "},     {5, 30000, "5R3136 "},   {6, 30000, "5B 5R7744 "},
        {6, 8000, "5R7744 "},  {7, 30000, "5B 5R9216 "}, {0, 30000, ""},          {9, 30000, ""},
        // The body contact comes first only above 24576.
        {1, 24576, "5R5184 "}, {1, 24577, "5B 5R5184 "}, {6, 24576, "5R7744 "},   {7, 24576, "5R9216 "},
    };
    for (const Case &c : cases) {
        player(5, c.mode);
        matchState.padFocusId[0][0] = 5;
        matchState.lastTouchers[0] = 5;   // his own touch: the touch mode decides
        ballObject.speed = c.speed;
        EXPECT_EQ(pass(), c.tried) << int(c.mode);
    }
}

TEST_F(ContactTest, ModeFourSkipsAFarLowBallComingFromBehind)
{
    PlayerObject *p = player(5, 4, 200.0f, 0.0f);
    matchState.padFocusId[0][0] = 5;
    matchState.lastTouchers[0] = 5;
    p->facing = 0;
    ballObject.direction = 0x0400;   // about his facing: not played
    EXPECT_EQ(pass(), "");
    ballObject.direction = 0x4000;   // a quarter turn off his facing
    EXPECT_EQ(pass(), "5R4096 ");
    p->posX = 90.0f;                 // within 96 units
    ballObject.direction = 0x0400;
    EXPECT_EQ(pass(), "5R4096 ");
    p->posX = 200.0f;
    ballObject.posY = -300.0f;       // above the knee
    EXPECT_EQ(pass(), "5R4096 ");
}

TEST_F(ContactTest, BodyContactFirstForAFreshToucher)
{
    player(5, 5);
    matchState.padFocusId[0][0] = 5;
    matchState.lastTouchers[0] = 9;
    EXPECT_EQ(pass(), "5B ");
    matchState.contactCorrection = 5;
    EXPECT_EQ(pass(), "5R3136 ");
    matchState.contactCorrection = static_cast<uint16_t>(-3);   // signed: below 4
    EXPECT_EQ(pass(), "5B ");
    actor(5)->motion->motionId = MOT_ID_CONTACT_PASS_FREE;
    EXPECT_EQ(pass(), "5R3136 ");
}

TEST_F(ContactTest, WhoIsOffered)
{
    player(1, 5);    // keeper: always in the pass
    player(7, 5);    // neither focus nor second nearest: never
    player(12, 5);
    player(14, 5);
    matchState.padFocusId[1][0] = 14;
    matchState.lastTouchers[0] = 9;
    matchState.contactCorrection = 10;   // no body contact first: the touch mode decides
    EXPECT_EQ(pass(), "1R3136 12R3136 14R3136 ");

    // The keeper holding the ball is left out; a hidden player too.
    matchState.ballHolderId = 12;
    actor(14)->motion->live = 0;
    EXPECT_EQ(pass(), "1R3136 ");
    matchState.ballHolderId = 0;
    actor(14)->motion->live = 1;

    // Out of play counts in phase 1 only.
    s_outOfPlay = 14;
    EXPECT_EQ(pass(), "1R3136 12R3136 ");
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    EXPECT_EQ(pass(), "1R3136 12R3136 14R3136 ");

    // The pass ends at the first player who takes the ball.
    s_taker = 1;
    EXPECT_EQ(pass(), "1R3136 ");

    // Nothing while a keeper holds the ball in his hands.
    matchState.keeperHoldsBall = 1;
    EXPECT_EQ(pass(), "");
}

TEST_F(ContactTest, OwnedBall)
{
    player(5, 5, 0.0f, 0.0f);     // the owner
    player(6, 5, 100.0f, 0.0f);   // a team-mate
    player(14, 5, -100.0f, 0.0f); // an opponent
    matchState.padFocusId[0][0] = 6;
    matchState.padFocusId[0][1] = 5;
    matchState.padFocusId[1][0] = 14;
    matchState.lastTouchers[0] = 5;
    matchState.contactCorrection = 10;
    matchState.ballOwnerId = 5;

    // A ball at the owner's knee or above: only the other side challenges.
    ballPredictFill(-200.0f);
    EXPECT_EQ(pass(), "5R3136 14R3136 ");
    ballObject.touchLock = 2;   // the owner's fresh touch
    EXPECT_EQ(pass(), "14R3136 ");

    // A low ball is loose: offered to the human or nearest player of each side.
    ballPredictFill(-28.0f);
    EXPECT_EQ(pass(), "6R3136 14R3136 ");

    // After a trap (kind 5) the ball is loose only beyond 384 units of the owner.
    ballObject.contactKind = 5;
    const struct {
        float x, z;
        const char *offered;
    } trapped[] = {
        {0.0f, 0.0f, "14R3136 "},
        {384.0f, 0.0f, "14R3136 "},        // 384 exactly is not beyond
        {384.0f, 1.0f, "6R3136 14R3136 "}, // one square unit beyond
        {400.0f, 0.0f, "6R3136 14R3136 "},
    };
    for (const auto &c : trapped) {
        ballObject.posX = c.x;
        ballObject.posZ = c.z;
        EXPECT_EQ(pass(), c.offered) << c.x << ", " << c.z;
    }
    ballObject.posZ = 0.0f;
    // An owner id of 255 counts as no owner.
    matchState.ballOwnerId = 255;
    ballObject.touchLock = 0;
    EXPECT_EQ(pass(), "5R3136 6R3136 14R3136 ");
}

TEST_F(ContactTest, LastTouchersFreshKickIsLocked)
{
    player(5, 5);
    matchState.padFocusId[0][0] = 5;
    matchState.lastTouchers[0] = 5;
    matchState.ballRefPlayerId = 5;
    ballObject.touchLock = 3;
    EXPECT_EQ(pass(), "");
    actor(5)->ballTouchState = 3;   // a body-contact mode still meets the ball
    EXPECT_EQ(pass(), "5B ");
}

// A set piece's ball on its spot is the taker's alone until he kicks it;
// once it moves, or in open play, the others are offered it as before.
TEST_F(ContactTest, ADeadBallOnItsSpotIsOfferedOnlyToItsTaker)
{
    player(5, 5, 0.0f, 0.0f);      // the taker, owner of the ball
    player(14, 5, 80.0f, 0.0f);    // a defender standing on the spot
    matchState.padFocusId[0][0] = 5;
    matchState.padFocusId[1][0] = 14;
    matchState.lastTouchers[0] = 5;
    matchState.contactCorrection = 10;
    matchState.ballOwnerId = 5;
    matchState.kickerId = 5;
    const struct {
        uint8_t     phase;
        int32_t     speed;
        float       lift;
        uint8_t     kicker;
        const char *tried;
    } cases[] = {
        {MT_PHASE_CORNER, 0, 0.0f, 5, "5R3136 "},
        {MT_PHASE_FREE_KICK, 0, 0.0f, 5, "5R3136 "},
        {MT_PHASE_GOAL_KICK, 0, 0.0f, 5, "5R3136 "},
        {MT_PHASE_CORNER, 3000, 0.0f, 5, "5R3136 14R3136 "},   // kicked: in play again
        {MT_PHASE_CORNER, 0, -500.0f, 5, "5R3136 14R3136 "},   // flicked straight up
        {MT_PHASE_CORNER, 0, 0.0f, 6, "5R3136 14R3136 "},      // not the taker's ball
        {MT_PHASE_IN_PLAY, 0, 0.0f, 5, "5R3136 14R3136 "},
    };
    for (const auto &c : cases) {
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        ballObject.speed = c.speed;
        ballObject.vertSpeed = c.lift;
        matchState.kickerId = c.kicker;
        EXPECT_EQ(pass(), c.tried) << int(c.phase) << " speed " << c.speed << " lift " << c.lift << " kicker "
                                   << int(c.kicker);
    }
}
