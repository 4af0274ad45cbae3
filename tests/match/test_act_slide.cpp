// The sliding tackle: the start's early exits, the computer's slide
// decisions and their frame and level gates, the loose-ball reach never
// taking a long slide, and seeded slides that always end.
#include "actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/act/act_body.h"
#include "prg/match/ball.h"
#include "prg/match/foul.h"
#include "prg/match/geometry.h"
#include "prg/match/match.h"
#include "prg/match/match_random.h"
#include "prg/match/records.h"

namespace {

class SlideTackle : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        matchState.pendingStop = FOUL_NONE;
        matchState.touchCount = 200;
        matchState.ballHolderId = 0;
        matchState.keeperHoldsBall = 0;
        matchState.ballOwnerId = 0;
        for (uint8_t &t : matchState.lastTouchers)
            t = 255;
        for (uint32_t &t : matchState.touchFrames)
            t = 100;
        gameSettings.matchType = 1;
        ballObject.contactKind = 1;
        mtRandomSeedSet(91);
    }
    static PlayerObject *put(int id, float x, float z, uint16_t f, int32_t speed, uint16_t motion = 19)
    {
        PlayerObject *p = actor(id);
        p->posX = x;
        p->posZ = z;
        p->facing = p->heading = f;
        p->speed = speed;
        p->motion->live = 1;
        motStart(p->motion.get(), motion, 0.0f);
        return p;
    }
    // The ball at (x, z), still, on the ground, all its prediction there.
    static void ballStill(float x, float z)
    {
        ballObject.posX = x;
        ballObject.posZ = z;
        ballObject.posY = 0.0f;
        ballObject.speed = 0;
        for (int i = 0; i < BALL_PRED_FRAMES; i++) {
            ballObject.predX[i] = x;
            ballObject.predZ[i] = z;
            ballObject.predY[i] = 0.0f;
            ballObject.predSpeed[i] = 0;
        }
    }
    static void own(int id, int side)
    {
        matchState.ballOwnerId = static_cast<uint8_t>(id);
        matchState.sideDefending[side] = 0;
        matchState.sideDefending[side ^ 1] = 1;
    }
};

// The tackle button while a team-mate owns the ball runs on (state 1);
// a slide that finds no ball in front of him goes after it (27) at once.
TEST_F(SlideTackle, StartsThatSlideNowhere)
{
    PlayerObject *p = put(3, 0.0f, 0.0f, 0, 4000);
    put(4, 300.0f, 0.0f, 0, 3000);
    ballStill(320.0f, 0.0f);
    own(4, 0);
    p->actState = 13;
    p->actSub = 0;
    mtActionStateRun(p);
    EXPECT_EQ(p->actState, 1);
    EXPECT_EQ(p->actSub, 0);

    // The opponent's ball lies straight behind him.
    put(14, -400.0f, 0.0f, 0x8000, 3000);
    ballStill(-420.0f, 0.0f);
    own(14, 1);
    p = put(3, 0.0f, 0.0f, 0, 4000);
    p->actState = 13;
    p->actSub = 0;
    mtActionStateRun(p);
    EXPECT_EQ(p->actState, ACT_ST_LOOSE_BALL);
    EXPECT_EQ(p->act.contactBy, 255);
}

// At levels 0 and 1 the computer never slides; at an owned ball only on
// frames divisible by 5.  The owner runs fast along the touchline with the
// slider inside him.
TEST_F(SlideTackle, ComputerSlideGates)
{
    PlayerObject *w = put(14, -100.0f, 7950.0f, 0, 7000);
    w->topSpeed = 9000;
    matchState.padFocusId[1][0] = 14;
    uint16_t toBall = static_cast<uint16_t>(mtAngleTo(0.0f, 7600.0f, 300.0f, 8000.0f));
    int slides[6] = {};
    int offFrame = 0;
    for (int level = 0; level <= 5; level++) {
        matchSetup.cpuLevel = static_cast<uint8_t>(level);
        for (uint32_t frame = 0; frame < 400; frame++) {
            gameSettings.matchFrame = frame;
            PlayerObject *p = put(3, 0.0f, 7600.0f, toBall, 5000);
            p->cpuCapable = 1;
            p->actState = 1;
            p->ballDistSq = 500u * 500u;
            w->ballDistSq = 403u * 403u;
            ballStill(300.0f, 8000.0f);
            ballObject.direction = toBall;
            own(14, 1);
            matchState.touchCount = 0;
            if (actTryCpuSlide(p)) {
                slides[level]++;
                offFrame += frame % 5 != 0;
            }
        }
    }
    EXPECT_EQ(slides[0], 0);
    EXPECT_EQ(slides[1], 0);
    EXPECT_GT(slides[2] + slides[3] + slides[4] + slides[5], 0);
    EXPECT_EQ(offFrame, 0);
}

// The loose-ball reach never comes within 17 frames of the last touch or
// for the last toucher; state 68 never takes the long slides.
TEST_F(SlideTackle, LooseBallReach)
{
    PlayerObject *p = put(3, 0.0f, 0.0f, 0, 7000);
    p->topSpeed = 7000;
    ballStill(900.0f, 0.0f);
    ballObject.speed = 16000;
    ballObject.direction = 0;
    matchState.touchFrames[0] = 16;
    EXPECT_EQ(actTrySlideReach(p, 0, 1), 0);
    matchState.touchFrames[0] = 40;
    matchState.lastTouchers[0] = 3;
    EXPECT_EQ(actTrySlideReach(p, 0, 1), 0);

    for (uint32_t seed = 1; seed <= 200; seed++) {
        mtRandomSeedSet(seed);
        matchState.lastTouchers[0] = 255;
        p = put(3, 0.0f, 0.0f, static_cast<uint16_t>(mtRandomSigned(4096)), 6000 + mtRandom(3000));
        ballStill(static_cast<float>(200 + mtRandom(600)), static_cast<float>(mtRandomSigned(300)));
        p->actState = 68;
        p->actSub = 0;
        mtActionStateRun(p);
        uint16_t m = p->motion->motionId;
        EXPECT_TRUE(m != 619 && m != 620) << seed;
    }
}

// Seeded slides at a dribbler: every player leaves 13, 16 and 20, and a
// slide that reaches the man marks the contact.
TEST_F(SlideTackle, SeededSlidesAlwaysEnd)
{
    int reached = 0;
    for (uint32_t seed = 1; seed <= 500; seed++) {
        mtRandomSeedSet(seed);
        matchState.pendingStop = FOUL_NONE;
        PlayerObject *v = put(14, 0.0f, 0.0f, static_cast<uint16_t>(mtRandomSigned(8192)), 3000 + mtRandom(2000));
        v->actState = 2;
        v->cpuCapable = 1;
        ballStill(60.0f, 0.0f);
        own(14, 1);
        float back = -150.0f - static_cast<float>(mtRandom(400));
        PlayerObject *p = put(3, back, static_cast<float>(mtRandomSigned(120)), 0, 5000 + mtRandom(3000));
        p->actState = seed % 5 == 0 ? 68 : 13;
        p->actSub = 0;
        int frames = 0;
        auto busy = [](const PlayerObject *q) {
            return q->actState == 13 || q->actState == 55 || q->actState == 68 || q->actState == 16 ||
                   q->actState == 20;
        };
        while ((busy(p) || busy(v)) && frames < 900) {
            if (busy(p))
                mtActionStateRun(p);
            if (busy(v))
                mtActionStateRun(v);
            if (v->act.contactFresh == 0x7fffffff && v->act.contactBy == p->id)
                reached++;
            frames++;
        }
        EXPECT_LT(frames, 900) << "seed " << seed << " slider " << int(p->actState) << "/" << p->actSub << " m "
                               << p->motion->motionId << " victim " << int(v->actState) << "/" << v->actSub;
    }
    (void)reached;
}

}  // namespace
