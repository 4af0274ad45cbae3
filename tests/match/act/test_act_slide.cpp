// The sliding tackle: the start's early exits, the computer's slide
// decisions and their frame and level gates, the loose-ball reach never
// taking a long slide, and seeded slides that always end.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/act/act_body.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/points.h"
#include "prg/match/rules/foul.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_ids.h"
#include "prg/motion/motion_record.h"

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
    PlayerObject *p = placeActor(3, 0.0f, 0.0f, 0, 4000);
    placeActor(4, 300.0f, 0.0f, 0, 3000);
    ballPointAt(320.0f, 0.0f);
    own(4, 0);
    p->actState = ACT_ST_SLIDE;
    p->actSub = 0;
    mtActionStateRun(p);
    EXPECT_EQ(p->actState, 1);
    EXPECT_EQ(p->actSub, 0);

    // The opponent's ball lies straight behind him.
    placeActor(14, -400.0f, 0.0f, 0x8000, 3000);
    ballPointAt(-420.0f, 0.0f);
    own(14, 1);
    p = placeActor(3, 0.0f, 0.0f, 0, 4000);
    p->actState = ACT_ST_SLIDE;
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
    PlayerObject *w = placeActor(14, -100.0f, 7950.0f, 0, 7000);
    w->topSpeed = 9000;
    matchState.padFocusId[1][0] = 14;
    uint16_t toBall = static_cast<uint16_t>(mtAngleTo(0.0f, 7600.0f, 300.0f, 8000.0f));
    int slides[6] = {};
    int offFrame = 0;
    for (int level = 0; level <= 5; level++) {
        matchSetup.cpuLevel = static_cast<uint8_t>(level);
        for (uint32_t frame = 0; frame < 400; frame++) {
            gameSettings.matchFrame = frame;
            PlayerObject *p = placeActor(3, 0.0f, 7600.0f, toBall, 5000);
            p->cpuCapable = 1;
            p->actState = ACT_ST_FREE_RUN;
            p->ballDistSq = 500u * 500u;
            w->ballDistSq = 403u * 403u;
            ballPointAt(300.0f, 8000.0f);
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

// The computer slides at an owner only from within 2 x (v + 256) of the
// ball, v the tackling value: the player's tackling ability (floor 40), his
// team's tackling setting kept, halved in the first half.
TEST_F(SlideTackle, ComputerSlideAtTheOwnerReachesTwiceTheTacklingValue)
{
    // Tackling ability 52: v is 20 in the second half, 10 in the first.
    MtFlowService flow{};
    flow.abilityWord = [](const PlayerObject *, int32_t w) { return w == 6 ? 52u : 0u; };
    mtFlowServiceSet(&flow);
    // He runs at the ball along +z toward the touchline; the owner, the
    // opposing chaser, stands beside him within 416, on his outer side.
    PlayerObject *w = placeActor(14, 0.0f, 7700.0f, 0, 7000);
    w->topSpeed = 9000;
    matchState.padFocusId[1][0] = 14;
    matchSetup.cpuLevel = 5;
    const float bx = 300.0f, bz = 8000.0f;
    uint16_t toBall = static_cast<uint16_t>(mtAngleTo(bx, 7000.0f, bx, bz));
    int32_t ability = -1;
    auto slides = [&](uint32_t period, float d) {
        gameSettings.currentPeriod = period;
        mtRandomSeedSet(91);
        int n = 0;
        for (uint32_t frame = 0; frame < 400; frame += 5) {
            gameSettings.matchFrame = frame;
            PlayerObject *p = placeActor(3, bx, bz - d, toBall, 5000);
            ability = actAbility(p, 6, 0, 40);
            p->cpuCapable = 1;
            p->actState = ACT_ST_FREE_RUN;
            p->ballDistSq = 500u * 500u;
            w->ballDistSq = 403u * 403u;
            ballPointAt(bx, bz);
            ballObject.direction = toBall;
            own(14, 1);
            matchState.touchCount = 0;
            n += actTryCpuSlide(p);
        }
        return n;
    };
    slides(1, 540.0f);
    ASSERT_EQ(ability, 20);
    const struct {
        uint32_t period;
        float    d;
        bool     slides;
    } cases[] = {
        {1, 552.0f - 4.0f, true}, {1, 552.0f + 4.0f, false},   // 2 x (20 + 256)
        {0, 532.0f - 4.0f, true}, {0, 532.0f + 4.0f, false},   // 2 x (10 + 256)
    };
    for (const auto &c : cases)
        EXPECT_EQ(slides(c.period, c.d) > 0, c.slides) << "period " << c.period << " at " << c.d;
    gameSettings.currentPeriod = 0;
}

// The slide at a loose ball measures the opponent nearest to the ball's
// point: a man nearer the point than the opposing chaser who looks away from
// the ball calls the slide off, though the chaser himself would allow it.
TEST_F(SlideTackle, LooseBallSlideWeighsTheOpponentNearestThePoint)
{
    matchSetup.cpuLevel = 3;
    gameSettings.matchFrame = 1;
    for (bool second : {false, true}) {
        ballPointAt(-2500.0f, 0.0f);
        // Level 3 looks at the point of frame 12: a ball high at frame 11
        // does not matter.
        ballObject.predY[11] = -300.0f;
        uint16_t F = static_cast<uint16_t>(mtAngleTo(-3000.0f, 0.0f, -2500.0f, 0.0f));
        PlayerObject *p = placeActor(3, -3000.0f, 0.0f, F, 7000);
        p->cpuCapable = 1;
        p->actState = ACT_ST_FREE_RUN;
        p->ballDistSq = 500u * 500u;
        matchState.padFocusId[0][0] = 3;
        matchState.padFocusId[1][0] = 14;
        // The chaser looks 10 x 256 off the ball, turned away from the slider.
        int32_t toBall = mtAngleTo(-2500.0f, 450.0f, -2500.0f, 0.0f) & 0xffff;
        int32_t a = toBall + 2560, b = toBall - 2560;
        uint16_t away = static_cast<uint16_t>(mtAngleDiff8(a, F) > mtAngleDiff8(b, F) ? a : b);
        PlayerObject *e = placeActor(14, -2500.0f, 450.0f, away, 3000);
        e->ballAngle = static_cast<uint16_t>(toBall);
        e->ballDistSq = 450u * 450u;
        if (second) {
            PlayerObject *y = placeActor(15, -2500.0f, 449.0f, static_cast<uint16_t>(toBall + 0x8000), 3000);
            y->ballAngle = static_cast<uint16_t>(toBall);
            y->ballDistSq = 449u * 449u;
        }
        EXPECT_EQ(actTryCpuSlide(p), second ? 0 : 1) << "second " << second;
        if (!second) {
            EXPECT_EQ(p->actState, ACT_ST_SLIDE_AT_CHASER);
        }
    }
}

// The loose-ball reach never comes within 17 frames of the last touch or
// for the last toucher; state 68 never takes the long slides.
TEST_F(SlideTackle, LooseBallReach)
{
    PlayerObject *p = placeActor(3, 0.0f, 0.0f, 0, 7000);
    p->topSpeed = 7000;
    ballPointAt(900.0f, 0.0f);
    ballObject.speed = 16000;
    ballObject.direction = 0;
    // The frames since the last touch are the touch counter's, which every
    // touch restarts, not the age of the newest entry of the touch history.
    const struct {
        int16_t count;
        uint32_t age;
        uint8_t last;
        int32_t slide;
    } rows[] = {{40, 40, 255, 1}, {16, 40, 255, 0}, {40, 3, 255, 1}, {40, 40, 3, 0}};
    for (const auto &r : rows) {
        // A free ball 900 units away at 6/256 of a turn off his run, running
        // fast across him; the reach plan's point far beyond it and every
        // opponent far away: the reach is chosen.
        for (int id = 12; id <= 22; id++)
            placeActor(id, 9000.0f, 3000.0f + 100.0f * float(id), 0, 0);
        ballPointAt(-3000.0f + 900.0f, 500.0f);
        p = placeActor(3, -3000.0f, 0.0f, 0, 7000);
        uint16_t toBall = uint16_t(mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ));
        p->facing = p->heading = uint16_t(toBall - 6 * 256);
        p->topSpeed = 7000;
        p->tiredness = 0;
        ballObject.speed = 16000;
        ballObject.direction = uint16_t(p->facing + 70 * 256);
        for (int32_t &v : ballObject.predSpeed)
            v = 16000;
        ballObject.scratch.posX = -3000.0f + 3000.0f;
        ballObject.scratch.posZ = 1700.0f;
        matchState.ballOwnerId = 0;
        matchState.touchCount = r.count;
        matchState.touchFrames[0] = r.age;
        matchState.lastTouchers[0] = r.last;
        EXPECT_EQ(actTrySlideReach(p, 0, 1), r.slide) << r.count << " " << r.age << " " << int(r.last);
    }

    for (uint32_t seed = 1; seed <= 200; seed++) {
        mtRandomSeedSet(seed);
        matchState.lastTouchers[0] = 255;
        p = placeActor(3, 0.0f, 0.0f, static_cast<uint16_t>(mtRandomSigned(4096)), 6000 + mtRandom(3000));
        ballPointAt(static_cast<float>(200 + mtRandom(600)), static_cast<float>(mtRandomSigned(300)));
        p->actState = ACT_ST_SLIDE_REACH;
        p->actSub = 0;
        mtActionStateRun(p);
        uint16_t m = p->motion->motionId;
        EXPECT_TRUE(m != MOT_ID_SLIDE_LONG && m != MOT_ID_SLIDE_LONG_TURNED) << seed;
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
        PlayerObject *v =
            placeActor(14, 0.0f, 0.0f, static_cast<uint16_t>(mtRandomSigned(8192)), 3000 + mtRandom(2000));
        v->actState = ACT_ST_DRIBBLE;
        v->cpuCapable = 1;
        ballPointAt(60.0f, 0.0f);
        own(14, 1);
        float back = -150.0f - static_cast<float>(mtRandom(400));
        PlayerObject *p = placeActor(3, back, static_cast<float>(mtRandomSigned(120)), 0, 5000 + mtRandom(3000));
        p->actState = seed % 5 == 0 ? ACT_ST_SLIDE_REACH : ACT_ST_SLIDE;
        p->actSub = 0;
        int frames = 0;
        auto busy = [](const PlayerObject *q) {
            return q->actState == ACT_ST_SLIDE || q->actState == ACT_ST_SLIDE_AT_CHASER ||
                   q->actState == ACT_ST_SLIDE_REACH || q->actState == ACT_ST_KNOCKED || q->actState == ACT_ST_TACKLED;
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

// A computer owner facing the slider, sure of his footing (get-up skill 100
// against a tackle rating of 0), dodges into state 18 at the slide's first
// frame while he stands within 640 units of the slider, and not beyond.
TEST_F(SlideTackle, OwnerWithinSixHundredFortyDodgesTheSlide)
{
    for (float gap : {600.0f, 700.0f}) {
        mtRandomSeedSet(7);
        PlayerObject *w = placeActor(14, gap, 0.0f, 0x8000, 3000);
        w->actState = ACT_ST_DRIBBLE;
        w->cpuCapable = 1;
        w->getUpSkill = 100;
        ballPointAt(gap - 60.0f, 0.0f);
        own(14, 1);
        PlayerObject *p = placeActor(3, 0.0f, 0.0f, 0, 6000);
        p->topSpeed = 9000;
        p->tackleRating = 0;
        p->actState = ACT_ST_SLIDE;
        p->actSub = 0;
        mtActionStateRun(p);
        ASSERT_NE(p->actState, ACT_ST_LOOSE_BALL) << gap;
        EXPECT_EQ(w->actState == ACT_ST_STUMBLE, gap < 640.0f) << gap;
    }
}

// The turning slide: far enough from the owner (768) or the free ball (1280),
// no keeper holding, in play, and the ball's point of frame 20 at least 100
// degrees (18204.44) off the facing.  The mirror picks 549 or 550; the turn
// per frame is the angle plus 25 degrees, at most 160, over the frames.
// An opponent may jump the slide only running at 1024 or more, from under
// 768 away, more than 64 x 256 off the line from the slider, and after the
// 1-in-8 draw; he turns a quarter away from the slider's side.
TEST_F(SlideTackle, HurdleNeedsSpeedNearnessAndACrossingRun)
{
    struct Case {
        float x;
        uint16_t facing;
        int32_t speed;
        int32_t want;
        uint16_t target;
    } cases[] = {
        {500.0f, 0x4100, 1024, 1, 0x0100}, {500.0f, 0x4100, 1023, 0, 0},   // speed
        {767.0f, 0x4100, 3000, 1, 0x0100}, {768.0f, 0x4100, 3000, 0, 0},   // distance
        {500.0f, 0x4000, 3000, 0, 0},      {500.0f, 0xbf00, 3000, 1, 0x7f00},  // run angle
    };
    // A seed whose first draw of 8 is 0 (nearby seeds start alike: spread).
    uint32_t seed = 0;
    for (uint32_t k = 1; seed == 0 && k < 1000; k++) {
        mtRandomSeedSet(k * 2654435761u);
        if (mtRandom(8) == 0)
            seed = k * 2654435761u;
    }
    ASSERT_NE(seed, 0u);
    for (const Case &c : cases) {
        PlayerObject *p = placeActor(3, 0.0f, 0.0f, 0, 3000);
        PlayerObject *o = placeActor(14, c.x, 0.0f, c.facing, c.speed);
        o->actState = ACT_ST_FREE_RUN;
        mtRandomSeedSet(seed);
        EXPECT_EQ(actSlideHurdleCheck(p, o), c.want) << c.x << " " << c.facing << " " << c.speed;
        if (c.want) {
            EXPECT_EQ(o->actState, ACT_ST_STUMBLE);
            EXPECT_EQ(o->targetFacing, c.target);
        }
    }
}

// The slide reaches the man it is aimed at when its contact point (moved by
// the slider's velocity) comes within 82 units of him (squared below 6724),
// here with him facing the slider, so the body limit is 96 and far off.
TEST_F(SlideTackle, SlideReachesItsManWithinEightyTwoOfTheContactPoint)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    ballPointAt(-4000.0f, 3000.0f);
    for (float dx : {81.9f, 82.1f}) {
        PlayerObject *p = placeActor(3, 0.0f, 0.0f, 0, 3000, MOT_ID_SLIDE_STRAIGHT);
        p->motion->time = 10.0f;
        p->act.slideBallLive = 0;
        p->act.contactBy = 14;
        mtMotionContactPoint(p, MOT_ID_SLIDE_STRAIGHT, 10, p->facing, p->motion->mirror);
        float cx = matchState.contactPointX + p->velX, cz = matchState.contactPointZ + p->velZ;
        PlayerObject *o = placeActor(14, cx + dx, cz, 0x8000, 0);
        o->actState = ACT_ST_FREE_RUN;
        ASSERT_GT(mtDistSqF(p->posX, p->posZ, o->posX, o->posZ), 96.0f * 96.0f);
        actSlideBallContact(p, 0);
        EXPECT_EQ(p->act.contactBy, dx < 82.0f ? 0 : 14) << dx;
    }
}

// Getting up (614), the slider turns round on the ground (615, sub-state
// 10) at frame 52 only when the ball point of frame 8 lies more than
// 95 x 256 off his facing.
TEST_F(SlideTackle, GettingUpTurnsRoundOnlyForABallWellBehind)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    for (int32_t off : {95 * 256 + 128, 96 * 256 + 128}) {
        float a = static_cast<float>(off) * 3.14159265f / 32768.0f;
        ballPointAt(3000.0f * std::cos(a), -3000.0f * std::sin(a));
        PlayerObject *p = placeActor(3, 0.0f, 0.0f, 0, 0, MOT_ID_GET_UP);
        p->actState = ACT_ST_SLIDE;
        p->actSub = 9;
        p->motion->time = 40.0f;
        bool turned = false;
        for (int f = 0; f < 200 && p->actState == ACT_ST_SLIDE && p->actSub == 9; f++) {
            p->facing = 0;
            mtActionStateRun(p);
            turned = p->actSub == 10;
        }
        EXPECT_EQ(turned, off >= 96 * 256) << off;
        if (turned) {
            EXPECT_EQ(p->motion->motionId, MOT_ID_GET_UP_TURNING);
        }
    }
}

TEST_F(SlideTackle, TurningSlideOnceTheBallIsBehind)
{
    struct Row {
        int owner;      // 0 free ball
        float gap;      // to the owner, or the ball's distance
        int32_t diff;   // ball point minus facing
        int keeper;     // keeper holding the ball (0 none)
        int phase;
        int mirror;
        int result;
        int sub;
    } rows[] = {
        {0, 1281.0f, 18205, 0, MT_PHASE_IN_PLAY, 1, 1, 19},
        {0, 1281.0f, 18205, 0, MT_PHASE_IN_PLAY, 0, 1, 18},
        {0, 1281.0f, -18205, 0, MT_PHASE_IN_PLAY, 0, 1, 19},
        {0, 1281.0f, 18204, 0, MT_PHASE_IN_PLAY, 1, 0, 0},
        {0, 1280.0f, 18205, 0, MT_PHASE_IN_PLAY, 1, 0, 0},
        {0, 1281.0f, 30000, 0, MT_PHASE_IN_PLAY, 1, 1, 19},
        {14, 769.0f, 18205, 0, MT_PHASE_IN_PLAY, 1, 1, 19},
        {14, 768.0f, 18205, 0, MT_PHASE_IN_PLAY, 1, 0, 0},
        {0, 1281.0f, 18205, 12, MT_PHASE_IN_PLAY, 1, 0, 0},
        {0, 1281.0f, 18205, 5, MT_PHASE_IN_PLAY, 1, 1, 19},
        {0, 1281.0f, 18205, 0, MT_PHASE_FOUL, 1, 0, 0},
    };
    for (const Row &r : rows) {
        mtPhaseSet(MT_LEVEL_PHASE, r.phase);
        ballPointAt(0.0f, 1500.0f);
        int32_t T = mtAngleTo(0.0f, 0.0f, 0.0f, 1500.0f) & 0xffff;
        PlayerObject *p = placeActor(3, 0.0f, 0.0f, static_cast<uint16_t>(T - r.diff), 3000);
        p->motion->mirror = static_cast<uint8_t>(r.mirror);
        p->ballDistSq = static_cast<uint32_t>(r.gap * r.gap);
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 7;
        matchState.ballOwnerId = static_cast<uint8_t>(r.owner);
        if (r.owner)
            placeActor(r.owner, r.gap, 0.0f, 0, 0);
        matchState.keeperHoldsBall = r.keeper != 0;
        matchState.ballHolderId = static_cast<uint8_t>(r.keeper);
        SCOPED_TRACE(testing::Message() << "owner " << r.owner << " gap " << r.gap << " diff " << r.diff << " keeper "
                                        << r.keeper << " mirror " << r.mirror);
        ASSERT_EQ(actSlideTurnCheck(p), r.result);
        if (!r.result) {
            EXPECT_EQ(p->actState, ACT_ST_FREE_RUN);
            continue;
        }
        uint16_t m = r.sub == 19 ? 550 : 549;
        EXPECT_EQ(p->actState, ACT_ST_SLIDE);
        EXPECT_EQ(p->actSub, r.sub);
        EXPECT_EQ(p->motion->motionId, m);
        EXPECT_EQ(p->act.turnHeading, T);
        float turn = std::min(static_cast<float>(std::abs(r.diff)) + 4551.11f, 29127.0f);
        EXPECT_EQ(p->turnStep, static_cast<int32_t>(turn / static_cast<float>(motFrameCount(m) - 2)));
    }
}

// The foot is taken where the motion stands at its time rounded to the
// nearest frame: a ball just inside 24 units of that frame's contact point,
// and beyond 24 of the neighbouring frame's, is knocked on (touch count 1).
TEST_F(SlideTackle, SlideFootMeetsTheBallAtTheRoundedFrame)
{
    for (float t : {10.4f, 10.6f}) {
        PlayerObject *p = placeActor(3, 0.0f, 0.0f, 0, 3000, MOT_ID_SLIDE_STRAIGHT);
        motStart(p->motion.get(), MOT_ID_SLIDE_STRAIGHT, t);
        p->velX = p->velZ = 0.0f;
        int32_t near = static_cast<int32_t>(std::lround(t)), other = t < 10.5f ? 11 : 10;
        mtMotionContactPoint(p, MOT_ID_SLIDE_STRAIGHT, near, p->facing, p->motion->mirror);
        float nx = matchState.contactPointX, nz = matchState.contactPointZ;
        mtMotionContactPoint(p, MOT_ID_SLIDE_STRAIGHT, other, p->facing, p->motion->mirror);
        float dx = nx - matchState.contactPointX, dz = nz - matchState.contactPointZ;
        float len = std::sqrt(dx * dx + dz * dz);
        ASSERT_GT(len, 0.5f) << "the contact point moves between frames";
        ballPointAt(nx + dx / len * 23.5f, nz + dz / len * 23.5f);
        p->actState = ACT_ST_SLIDE;
        p->act.slideBallLive = 1;
        p->act.contactBy = 0;
        matchState.touchCount = 200;
        EXPECT_EQ(actSlideBallContact(p, 0), 1) << "time " << t;
        EXPECT_EQ(matchState.touchCount, 1) << "time " << t;
        EXPECT_EQ(p->act.slideBallLive, 0) << "time " << t;
    }
}

// With the ball free and someone else its last toucher, a slide aimed at a
// shot takes the ball only when more than 24 frames passed since the last
// touch; else the foot knocks it on.  The touch counter decides these
// gates, not the age of the newest entry of the touch history.
TEST_F(SlideTackle, SlideFootTakesOrKnocksByTheTouchCount)
{
    struct Row {
        int kind;
        float x;
        int count, age;
        uint8_t state;
        uint16_t contact;
    } rows[] = {
        {1, 0.0f, 25, 3, BALL_HANDS, 10},
        {1, 0.0f, 24, 40, BALL_TOUCHED, 10},
        // Knocked on near the attacked goal: a shot (kind 4) once the free
        // ball was untouched for more than 15 frames, else a deflection.
        {0, 9000.0f, 16, 3, BALL_TOUCHED, 4},
        {0, 9000.0f, 15, 40, BALL_TOUCHED, 10},
    };
    for (const Row &r : rows) {
        PlayerObject *p = placeActor(3, r.x, 0.0f, 0, 3000, MOT_ID_SLIDE_STRAIGHT);
        motStart(p->motion.get(), MOT_ID_SLIDE_STRAIGHT, 10.0f);
        p->velX = p->velZ = 0.0f;
        mtMotionContactPoint(p, MOT_ID_SLIDE_STRAIGHT, 10, p->facing, p->motion->mirror);
        ballPointAt(matchState.contactPointX, matchState.contactPointZ);
        ballObject.contactKind = 1;
        matchState.lastTouchers[0] = 7;
        p->actState = ACT_ST_SLIDE;
        p->act.slideBallLive = 1;
        p->act.contactBy = 0;
        matchState.touchCount = static_cast<int16_t>(r.count);
        matchState.touchFrames[0] = static_cast<uint32_t>(r.age);
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " x " << r.x << " count " << r.count << " age " << r.age);
        ASSERT_EQ(p->side, 0);
        EXPECT_EQ(actSlideBallContact(p, r.kind), 1);
        EXPECT_EQ(ballObject.state, r.state);
        EXPECT_EQ(ballObject.contactKind, r.contact);
    }
}

// The start steps beside a running opponent and across or at an angle to
// the ball's path, as sub-state 0 of the slide asks them.
class SlideStartSteps : public SlideTackle {
protected:
    // The slide's own start fields, as the handler's sub-state 0 sets them.
    static int32_t start(PlayerObject *p, int state = 13)
    {
        p->actState = static_cast<uint8_t>(state);
        p->act.slideSteer = 1;
        p->act.slideTimer = 12;
        p->act.slideBallLive = 1;
        return actSlideStart(p);
    }
};

// Beside an opponent running the same way the slide starts from the side:
// 860 (21), 618 (25) or, with the ball free, 621 (24), aimed at him.
TEST_F(SlideStartSteps, BesideARunningOpponent)
{
    std::set<int> free, owned;
    for (uint32_t seed = 1; seed <= 60; seed++) {
        mtRandomSeedSet(seed);
        bool own14 = seed % 2 == 0;
        PlayerObject *o = placeActor(14, 0.0f, 0.0f, 0, 4000);
        matchState.padFocusId[0][0] = 14;
        matchState.padFocusId[1][0] = 14;
        ballPointAt(250.0f, 150.0f);
        if (own14)
            own(14, 1);
        else
            matchState.ballOwnerId = 0;
        PlayerObject *p = placeActor(3, -60.0f, 420.0f, 0, 6000);
        ASSERT_EQ(start(p), 1);
        EXPECT_EQ(p->act.contactBy, o->id);
        (own14 ? owned : free).insert(p->actSub);
        uint16_t m = p->motion->motionId;
        EXPECT_TRUE((p->actSub == 21 && m == MOT_ID_SLIDE_FROM_SIDE) ||
                    (p->actSub == 24 && m == MOT_ID_SLIDE_ACROSS_ON) || (p->actSub == 25 && m == MOT_ID_SLIDE_ACROSS))
            << p->actSub << " " << m;
    }
    EXPECT_EQ(owned.count(24), 0u);
    EXPECT_EQ(free.size(), 3u);
}

// The angled slide (621) sends a free ball on toward the attacked goal; a
// player running 4096 or more faster than it needs does not take it.
TEST_F(SlideStartSteps, AngledSlideUnlessMuchTooFast)
{
    ballObject.contactKind = 0;
    for (int fast = 0; fast < 2; fast++) {
        ballPointAt(0.0f, -400.0f);
        uint16_t toBall = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, 0.0f, -400.0f));
        PlayerObject *p = placeActor(3, 0.0f, 0.0f, toBall, fast ? 16000 : 1500);
        p->topSpeed = 16000;
        ASSERT_EQ(start(p), 1);
        if (fast)
            EXPECT_NE(p->actSub, 3);
        else {
            EXPECT_EQ(p->actSub, 3);
            EXPECT_EQ(p->motion->motionId, 621);
        }
    }
}

// The angled slide waits, for a team off the ball, until more than 16
// frames passed since the last touch: the touch counter decides, not the
// age of the newest entry of the touch history.
TEST_F(SlideStartSteps, AngledSlideOffTheBallWaitsForTheTouchCount)
{
    ballObject.contactKind = 0;
    struct Row {
        int offBall, count, age;
        bool angled;
    } rows[] = {{1, 16, 40, false}, {1, 17, 3, true}, {0, 3, 3, true}};
    for (const Row &r : rows) {
        ballPointAt(0.0f, -400.0f);
        uint16_t toBall = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, 0.0f, -400.0f));
        PlayerObject *p = placeActor(3, 0.0f, 0.0f, toBall, 1500);
        p->topSpeed = 16000;
        matchState.sideDefending[p->team & 1] = static_cast<uint8_t>(r.offBall);
        matchState.touchCount = static_cast<int16_t>(r.count);
        matchState.touchFrames[0] = static_cast<uint32_t>(r.age);
        SCOPED_TRACE(testing::Message() << "off the ball " << r.offBall << " count " << r.count << " age " << r.age);
        ASSERT_EQ(start(p), 1);
        EXPECT_EQ(p->actSub == 3 && p->motion->motionId == MOT_ID_SLIDE_ACROSS_ON, r.angled) << p->actSub;
    }
}

// A free ball running out over the touchline is met by the slide across
// its path (618, sub-state 2), aimed 3458 to the side of the ball.
TEST_F(SlideStartSteps, SlideAcrossABallRunningOutWide)
{
    matchState.ballOwnerId = 0;
    matchState.padFocusId[1][0] = 14;
    placeActor(14, -9000.0f, 0.0f, 0, 0);
    ballPointAt(300.0f, 8800.0f);
    ballObject.posZ = 8600.0f;
    uint16_t toBall = static_cast<uint16_t>(mtAngleTo(0.0f, 8300.0f, 300.0f, 8800.0f));
    PlayerObject *p = placeActor(3, 0.0f, 8300.0f, toBall, 1000);
    ASSERT_EQ(start(p), 1);
    EXPECT_EQ(p->actSub, 2);
    EXPECT_EQ(p->motion->motionId, MOT_ID_SLIDE_ACROSS);
    EXPECT_EQ(p->targetFacing, static_cast<uint16_t>(toBall + (p->motion->mirror ? -3458 : 3458)));
}

// With a loose ball the slide at the chaser (state 55) aims at the opposing
// chaser's feet: 256 units ahead of him along his facing (0x4000 looks
// toward -z).
TEST_F(SlideStartSteps, SlideAtTheChaserAimsAheadOfHisFeet)
{
    matchState.ballOwnerId = 0;
    matchState.padFocusId[0][0] = 14;
    matchState.padFocusId[1][0] = 14;
    placeActor(14, 600.0f, 0.0f, 0x4000, 0);
    ballPointAt(0.0f, 400.0f);
    PlayerObject *p = placeActor(3, 0.0f, 0.0f, 0, 1000);
    ASSERT_EQ(start(p, ACT_ST_SLIDE_AT_CHASER), 1);
    EXPECT_EQ(p->actSub, 8);
    EXPECT_EQ(p->motion->motionId, MOT_ID_SLIDE_LOOSE_BALL);
    EXPECT_EQ(p->targetFacing, static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, 600.0f, -256.0f)));
}

// The short slide across (618) takes only a fast ball crossing the path at
// 3-5 sixteenths of a turn to either side.
TEST_F(SlideStartSteps, ShortSlideAcrossACrossingBall)
{
    for (int sector = 0; sector < 16; sector++) {
        ballPointAt(450.0f, 0.0f);
        ballObject.speed = 9000;
        ballObject.direction = static_cast<uint16_t>(sector * 4096);
        PlayerObject *p = placeActor(3, 0.0f, 0.0f, 0, 1000);
        ASSERT_EQ(start(p), 1);
        bool across = p->actSub == 2 && p->motion->motionId == MOT_ID_SLIDE_ACROSS;
        bool wanted = (sector >= 3 && sector <= 5) || (sector >= 11 && sector <= 13);
        if (!wanted) {
            EXPECT_FALSE(across) << sector;
        }
        if (across) {
            EXPECT_EQ(p->motion->mirror, sector >= 11 ? 1 : 0) << sector;
        }
    }
}

// Seeded slides beside, across and at an angle: every player leaves the
// slide, 16 and 20, whatever the start chose.
TEST_F(SlideStartSteps, SeededSideAndAngledSlidesAlwaysEnd)
{
    std::set<int> subs;
    for (uint32_t seed = 1; seed <= 300; seed++) {
        mtRandomSeedSet(seed);
        matchState.pendingStop = FOUL_NONE;
        ballObject.contactKind = static_cast<uint16_t>(mtRandom(2) ? 0 : 1);
        PlayerObject *o =
            placeActor(14, 0.0f, 0.0f, static_cast<uint16_t>(mtRandomSigned(4096)), 3000 + mtRandom(2000));
        o->actState = ACT_ST_DRIBBLE;
        o->cpuCapable = 1;
        matchState.padFocusId[0][0] = matchState.padFocusId[1][0] = 14;
        ballPointAt(static_cast<float>(100 + mtRandom(400)), static_cast<float>(mtRandomSigned(400)));
        ballObject.speed = mtRandom(2) ? 0 : 9000;
        ballObject.direction = static_cast<uint16_t>(mtRandom(65536));
        if (mtRandom(2))
            own(14, 1);
        else
            matchState.ballOwnerId = 0;
        PlayerObject *p =
            placeActor(3, static_cast<float>(mtRandomSigned(300)), static_cast<float>(mtRandomSigned(500)),
                       static_cast<uint16_t>(mtRandomSigned(8192)), 1000 + mtRandom(7000));
        p->topSpeed = 9000;
        p->actState = seed % 3 == 0 ? ACT_ST_SLIDE_AT_CHASER : ACT_ST_SLIDE;
        p->actSub = 0;
        auto busy = [](const PlayerObject *q) {
            return q->actState == ACT_ST_SLIDE || q->actState == ACT_ST_SLIDE_AT_CHASER ||
                   q->actState == ACT_ST_SLIDE_REACH || q->actState == ACT_ST_KNOCKED || q->actState == ACT_ST_TACKLED;
        };
        int frames = 0;
        while ((busy(p) || busy(o)) && frames < 900) {
            if (busy(p))
                mtActionStateRun(p);
            if (frames == 0)
                subs.insert(p->actSub);
            if (busy(o))
                mtActionStateRun(o);
            frames++;
        }
        EXPECT_LT(frames, 900) << "seed " << seed << " slider " << int(p->actState) << "/" << p->actSub << " m "
                               << p->motion->motionId << " victim " << int(o->actState) << "/" << o->actSub;
    }
    int started = 0;
    for (int sub : {2, 3, 20, 21, 24, 25})
        started += static_cast<int>(subs.count(sub));
    EXPECT_GE(started, 2);
}

}  // namespace
