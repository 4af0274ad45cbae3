// The kick states 5 and 6 on hand-placed players: leaving the wait, the
// first-time play of a high ball, the give-and-go after a kind-2 kick, the
// strike's kinds and floor, and the receivers named after the kick.
#include <algorithm>
#include <cmath>
#include <string>

#include "prg/motion/actor.h"
#include "tests/match/actor_fixture.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/match/core/geometry.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/record/match_random.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_kick/st_first.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/motion_record.h"

namespace {

class KickStates : public ActorTest {
protected:
    // A team AI whose nearest two to any point are s_nearestMate alone and
    // that finds no chasers.
    static inline uint8_t s_nearestMate = MT_NO_ACTOR;
    static MtTeamAiService nearestMateOnly()
    {
        MtTeamAiService ai = {};
        ai.nearestTwoToPoint = [](int32_t side, float, float, int32_t) {
            matchState.sideChasers[side][0] = s_nearestMate;
            matchState.sideChasers[side][1] = MT_NO_ACTOR;
        };
        ai.findChasers = [](int32_t side, float, float, int32_t, int32_t, uint32_t) {
            matchState.sideChasers[side][0] = matchState.sideChasers[side][1] = MT_NO_ACTOR;
        };
        return ai;
    }
    PlayerObject *kicker() { return actor(5); }
    // The kicker waits in state 5 with the ball at his feet, a receiver
    // ahead; nobody owns the ball.
    void waiting(uint8_t kind)
    {
        PlayerObject *p = kicker();
        ballTestPlace(-3000.0f, 0.0f);
        p->posX = -3100.0f;
        p->posZ = 0.0f;
        p->facing = p->heading = 0;
        p->actState = ACT_ST_KICK;
        p->actSub = 1;
        p->cpuCapable = 1;
        kick::kind(p) = kind;
        kick::timer(p) = 60;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        matchState.lastTouchers[0] = p->id;
        matchState.touchCount = 100;
        matchState.padFocusId[p->side & 1][0] = p->id;
    }
    // The waiting kicker's pass to actor 9 at (0, 4000), standing, aimed at
    // the kick target (-600, 3200), with no turn error and no flags.
    PlayerObject *passingTo9()
    {
        PlayerObject *p = kicker();
        PlayerObject *r = actor(9);
        r->posX = 0.0f;
        r->posZ = 4000.0f;
        r->velX = r->velZ = 0.0f;
        kick::receiver(p) = r->id;
        kick::targetX(p) = -600;
        kick::targetZ(p) = 3200;
        kick::aim(p) = mtAngleTo(-3000.0f, 0.0f, -600.0f, 3200.0f);
        kick::turnError(p) = 0;
        kick::flags(p) = 0;
        return p;
    }
};

// The lane search counts only the opponents strictly within its range: one
// opponent straight along the lane 499 units out is found with a range of
// 500, at 500 units he is not.
TEST_F(KickStates, LaneOpponentsCountOnlyStrictlyWithinTheRange)
{
    for (float gap : {499.0f, 500.0f}) {
        SCOPED_TRACE(gap);
        for (int32_t id = 12; id <= 22; id++)
            standAt(actor(id), 9000.0f, 6000.0f, 0);
        standAt(actor(15), 1000.0f + gap, 0.0f, 0);
        matchState.ballOwnerId = 0;
        EXPECT_EQ(actLaneOpponents(1, 1000.0f, 0.0f, 0, 16, 500u * 500u), gap < 500.0f ? 15 : 255);
    }
}

TEST_F(KickStates, WaitingEndsForAnotherOwnerAndForTheCancelBits)
{
    struct Case {
        uint8_t  owner;
        uint32_t input;
        uint16_t contactKind;
        uint8_t  want;
    };
    const Case cases[] = {
        {16, 0, 0, 1},          // an opponent owns the ball
        {6, 0, 0, 1},           // a team-mate owns it
        {0, 0x6000, 0, 1},      // both cancel bits
        {0, 0x6000, 7, 5},      // not on a ball of contact kind 7
        {0, 0x2000, 0, 5},      // one bit is no cancel
    };
    for (const Case &c : cases) {
        waiting(0);
        matchState.ballOwnerId = c.owner;
        ballObject.contactKind = c.contactKind;
        kicker()->inputHeld = c.input;
        actStateKick(kicker());
        EXPECT_EQ(kicker()->actState, c.want) << int(c.owner) << " " << c.input << " " << c.contactKind;
    }
}

// A fast ball running at least 96/256 of a turn off his facing gives the
// waiting kicker three seconds again; a slower or straighter one does not.
TEST_F(KickStates, AFastBallRunningAcrossHimRenewsTheWaitToThreeSeconds)
{
    struct Case {
        int32_t  speed;
        uint16_t direction;
        bool     renewed;
    };
    const Case cases[] = {
        {8448, 0x6000, true}, {8448, 0xa000, true}, {8448, 0x5f00, false}, {8192, 0x8000, false},
    };
    for (const Case &c : cases) {
        waiting(0);
        ballObject.speed = c.speed;
        ballObject.direction = c.direction;
        actStateKick(kicker());
        const int32_t t = kick::timer(kicker());
        if (c.renewed)
            EXPECT_GE(t, 3 * gameSettings.frameRate - 1) << c.speed << " " << c.direction;
        else
            EXPECT_LE(t, 60) << c.speed << " " << c.direction;
    }
}

// His wait spent with the ball low: the owner runs free with it, anyone
// else goes for the loose ball with no receiver kept.
TEST_F(KickStates, AWaitSpentOnALowBallFreesTheOwnerAndSendsOthersToTheLooseBall)
{
    for (bool owner : {true, false}) {
        waiting(0);
        PlayerObject *p = kicker();
        matchState.ballOwnerId = owner ? p->id : 0;
        kick::receiver(p) = 7;
        kick::timer(p) = 0;
        actStateKick(p);
        EXPECT_EQ(p->actState, owner ? ACT_ST_FREE_RUN : ACT_ST_LOOSE_BALL) << owner;
        if (!owner) {
            EXPECT_EQ(kick::receiver(p), 255);
        }
    }
}

TEST_F(KickStates, OnlyAKindTwoKickRunsOnAfterTheKick)
{
    for (uint8_t kind : {0, 1, 2, 11}) {
        waiting(kind);
        PlayerObject *p = kicker();
        motStart(p->motion.get(), 225, 19.0f);
        p->motion->rate = 1.0f;
        p->actSub = 16;
        actStateKick(p);   // plays frame 20
        bool runs = p->actState == ACT_ST_KICK && p->actSub == 128 && stb::mid(p) == MOT_ID_RUN_CYCLE;
        EXPECT_EQ(runs, kind == 2) << int(kind);
        if (!runs)
            continue;
        // The run goes on through 129 and 130 until it ends in state 24.
        int guard = 0;
        bool saw130 = false;
        while (p->actState == ACT_ST_KICK && guard++ < 600) {
            actStateKick(p);
            saw130 |= p->actSub == 130;
            for (uint8_t &t : p->countdowns)
                t = t ? t - 1 : 0;
        }
        EXPECT_TRUE(saw130);
        EXPECT_EQ(p->actState, 24);
    }
}

// The frame a kind-2 kick of sub-state 48 starts its run on (frame 20) still
// settles and checks the body contact: an opponent standing on him is hit and
// the kicker stumbles (state 16).
TEST_F(KickStates, TheRunOnFrameStillChecksTheBodyContact)
{
    for (bool close : {false, true}) {
        waiting(2);
        PlayerObject *p = kicker(), *o = actor(16);
        for (int id = 12; id < MOT_ACTOR_COUNT; id++)
            if (id != o->id)
                actor(id)->posX = -13000.0f;
        o->posX = p->posX + (close ? 0.0f : 3000.0f);
        o->posZ = p->posZ;
        o->facing = 0x8000;
        o->actState = ACT_ST_RUN_TO_TARGET;
        motStart(p->motion.get(), 236, 19.0f);
        p->motion->rate = 1.0f;
        p->actSub = 48;
        actStateKick(p);   // plays frame 20
        EXPECT_EQ(p->actState, close ? ACT_ST_KNOCKED : ACT_ST_KICK) << close;
    }
}

// Every kick-motion sub-state that lists a give-and-go run starts it for a
// kind-2 kick after the contact (motion 585 or 292, sub-state 128), which
// then runs on through 129 and 130; kind 0 never does.  The ball has left:
// his pass rolls on far ahead.
TEST_F(KickStates, EveryKickMotionOfAKindTwoKickRunsOnThrough128To130)
{
    struct Case {
        uint16_t sub, motion;
    };
    const Case cases[] = {{16, 225}, {32, 230}, {17, 219}, {17, 215}, {19, 222}, {33, 220},
                          {48, 236}, {49, 217}, {66, 503}, {80, 212}, {82, 180}};
    for (const Case &c : cases) {
        for (uint8_t kind : {0, 2}) {
            waiting(kind);
            PlayerObject *p = kicker();
            ballTestPlace(3000.0f, 0.0f);
            ballObject.speed = 0x3000;
            ballObject.state = BALL_ROLL;
            ballObject.contactKind = 1;   // his pass, not a loose ball to break to
            ballPredictPath(BALL_PRED_FRAMES);
            matchState.lastTouchers[0] = p->id;
            motStart(p->motion.get(), c.motion, 11.0f);
            p->motion->rate = 1.0f;
            p->actSub = c.sub;
            std::string at = std::to_string(c.sub) + "/" + std::to_string(c.motion) + " kind " + std::to_string(kind);
            bool saw128 = false, saw130 = false;
            for (int guard = 0; guard < 600 && p->actState == ACT_ST_KICK; guard++) {
                actStateKick(p);
                saw128 |= p->actSub == 128 || p->actSub == 129;
                saw130 |= p->actSub == 130;
                for (uint8_t &t : p->countdowns)
                    t = t ? t - 1 : 0;
            }
            EXPECT_EQ(saw128, kind == 2) << at;
            EXPECT_EQ(saw130, kind == 2) << at;
            EXPECT_NE(p->actState, 5) << at << ": he leaves the kick state";
        }
    }
}

// The sprint of the give-and-go faces the ball in play: with the ball off to
// his side the runner never faces the run's way, yet the run still ends
// when its time runs out or play stops (it used to go on for good, off the
// pitch).
TEST_F(KickStates, ARunnerWhoNeverFacesHisRunStillStopsAtItsTimeOrTheEndOfPlay)
{
    for (bool inPlay : {true, false}) {
        waiting(2);
        PlayerObject *p = kicker();
        p->actSub = 130;
        kick::runOn(p) = 1;   // no goal-line or shape-line end
        kick::runDir(p) = 0x8000;
        kick::timer(p) = 240;
        p->ballAngle = 0x4000;   // the ball stays to his side
        p->facing = p->heading = 0x4000;
        motStart(p->motion.get(), MOT_ID_RUN, 0.0f);
        if (!inPlay)
            mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
        int frames = 0;
        while (p->actState == ACT_ST_KICK && frames++ < 600) {
            actStateKick(p);
            p->ballAngle = 0x4000;
            for (uint8_t &t : p->countdowns)
                t = t ? t - 1 : 0;
        }
        EXPECT_EQ(p->actState, 24) << inPlay;
        EXPECT_LE(frames, inPlay ? 241 : 1) << inPlay;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    }
}

// The sprint's time runs by his team's attacking level: each level up
// keeps him running 20 frames longer (the timer test ends it at
// (frame rate + (2 - level - position class) x 10) x 2 - ability).
TEST_F(KickStates, TheSprintRunsLongerTheHigherHisTeamsAttackingLevel)
{
    int ran[2] = {};
    for (int i = 0; i < 2; i++) {
        waiting(2);
        PlayerObject *p = kicker();
        matchState.pressMode[p->team & 1] = uint8_t(i ? 4 : 0);
        p->actSub = 130;
        kick::runOn(p) = 1;   // no goal-line or shape-line end
        kick::runDir(p) = 0;
        kick::timer(p) = 240;
        p->ballAngle = 0;
        motStart(p->motion.get(), MOT_ID_RUN, 0.0f);
        while (p->actState == ACT_ST_KICK && ran[i] < 600) {
            actStateKick(p);
            p->facing = p->heading = 0;   // faces his run's way
            p->ballAngle = 0;
            for (uint8_t &t : p->countdowns)
                t = t ? t - 1 : 0;
            ran[i]++;
        }
        EXPECT_EQ(p->actState, 24) << i;
    }
    matchState.pressMode[0] = matchState.pressMode[1] = 2;
    EXPECT_EQ(ran[1] - ran[0], 80);
}

// Every kicking sub-state that lists no exit of its own after the strike
// lets the player go once its clip has ended: within two frames he runs on
// as the controlled player (1) or under the team AI (7).  The clip: the
// short kick 13, at its end; the ball in flight, so no break takes him.
TEST_F(KickStates, EveryKickingSubStateWithNoExitLeavesOnceItsClipHasEnded)
{
    struct Case {
        uint8_t  state;
        uint16_t sub;
    };
    const Case cases[] = {
        {5, 49}, {5, 64}, {6, 64}, {5, 66}, {6, 90},
        {8, 10},
        {4, 21}, {4, 22}, {4, 30}, {4, 32}, {4, 36}, {251, 21},
        {9, 8},  {9, 10}, {9, 11}, {9, 13},
    };
    const float end = static_cast<float>(motFrameCount(MOT_ID_PAD_SHORT_PASS));
    for (const Case &c : cases) {
        for (uint8_t cpu : {1, 0}) {
            waiting(0);
            PlayerObject *p = kicker();
            p->cpuCapable = cpu;
            p->actState = c.state;
            p->actSub = c.sub;
            ballObject.contactKind = 1;
            motStart(p->motion.get(), MOT_ID_PAD_SHORT_PASS, end);
            for (int frame = 0; frame < 2 && p->actState == c.state; frame++)
                mtActionStateGet(c.state)(p);
            EXPECT_EQ(p->actState, cpu ? 7 : 1) << int(c.state) << "." << c.sub << " cpu " << int(cpu);
            EXPECT_EQ(p->actSub, 0) << int(c.state) << "." << c.sub;
        }
    }
}

// The pass state's turning kick (sub-state 5) names no exit of its own: once
// its clip has ended and the ball is not his to chase, he settles as after
// the other passes (state 24) and no longer runs on in the clip's last frame.
// Until the clip ends he stays in it.
TEST_F(KickStates, TheTurningPassSettlesOnceItsClipHasEnded)
{
    struct Case {
        bool    ended;
        uint8_t wantState;
    };
    const Case cases[] = {{true, 24}, {false, 8}};
    for (const Case &c : cases) {
        for (uint8_t cpu : {1, 0}) {
            waiting(0);
            PlayerObject *p = kicker();
            p->cpuCapable = cpu;
            p->actState = ACT_ST_PASS;
            p->actSub = 5;
            ballObject.contactKind = 1;   // a ball in flight: nothing to chase
            motStart(p->motion.get(), MOT_ID_PAD_SHORT_PASS, c.ended
                     ? static_cast<float>(motFrameCount(MOT_ID_PAD_SHORT_PASS)) : 20.0f);
            mtActionStateGet(ACT_ST_PASS)(p);
            EXPECT_EQ(p->actState, c.wantState) << "ended " << c.ended << " cpu " << int(cpu);
        }
    }
}

// A kick motion turns the body into the kick by the per-frame turn its start
// set, toward the contact direction either way round: spread over the frames
// to the contact (half of it at half way), there at the contact frame, and
// held there after it.
TEST_F(KickStates, TheKickerTurnsIntoHisKickByTheContactFrame)
{
    const int32_t aims[] = {8190, -6000, 0};
    for (int32_t aim : aims) {
        waiting(0);
        PlayerObject *p = kicker();
        ballTestPlace(3000.0f, 3000.0f);   // out of reach: the turn alone
        motStart(p->motion.get(), 219, 0.0f);
        p->motion->rate = 1.0f;
        p->actSub = 17;                    // contact at frame 10
        p->targetFacing = static_cast<uint16_t>(aim);
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, aim, 10));
        for (int f = 1; f <= 12; f++) {
            actStateKick(p);
            if (f == 5) {
                EXPECT_EQ(p->facing, static_cast<uint16_t>(aim / 2)) << aim;
            }
            if (f >= 10) {
                EXPECT_EQ(p->facing, static_cast<uint16_t>(aim)) << aim << " frame " << f;
            }
        }
    }
}

// Sub-state 82, and 91 with motion 499, play the clip two steps a frame: the
// turn, spread over the clip's frames to the contact, is complete on the
// frame the clip passes its contact frame, and that frame is seen as the
// contact even when it falls inside the first of the two steps (an odd start
// time).  Motion 766 of sub-state 91 plays one step a frame.
TEST_F(KickStates, AKickPlayedTwoStepsAFrameTurnsAndStrikesByItsContactFrame)
{
    struct Case { uint16_t sub, motion; float start; int contactFrame; };
    const Case cases[] = {{82, 180, 0.0f, 5}, {82, 180, 1.0f, 5}, {91, 499, 1.0f, 5}, {91, 766, 0.0f, 10}};
    const int32_t aim = 9000;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-state " << c.sub << " motion " << c.motion << " from " << c.start);
        waiting(0);
        PlayerObject *p = kicker();
        ballTestPlace(3000.0f, 3000.0f);   // out of reach: the turn and the contact frame alone
        motStart(p->motion.get(), c.motion, c.start);
        p->motion->rate = 1.0f;
        p->actSub = c.sub;
        kick::step(p) = 4;
        p->targetFacing = static_cast<uint16_t>(aim);
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, aim, 10));
        int struck = 0;
        for (int f = 1; f <= c.contactFrame && p->actState == ACT_ST_KICK; f++) {
            actStateKick(p);
            if (kick::step(p) == 3 && struck == 0)
                struck = f;
        }
        EXPECT_EQ(p->facing, static_cast<uint16_t>(aim));
        EXPECT_EQ(struck, c.contactFrame);
    }
}

// After the contact of sub-state 48 the run direction follows the ball's
// flight; the body keeps the facing it struck with.
TEST_F(KickStates, TheKickerStopsTurningAtTheContact)
{
    waiting(0);
    PlayerObject *p = kicker();
    ballTestPlace(3000.0f, 3000.0f);
    ballObject.direction = 0x4000;
    motStart(p->motion.get(), 219, 0.0f);
    p->motion->rate = 1.0f;
    p->actSub = 48;                        // contact at frame 16
    p->targetFacing = 6000;
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, 6000, 16));
    for (int f = 1; f <= 20 && p->actState == ACT_ST_KICK; f++) {
        actStateKick(p);
        if (f >= 16) {
            EXPECT_EQ(p->facing, 6000) << "frame " << f;
        }
    }
}

// A contact motion aimed at a still ball with the contact plan: the planned
// speed, spread along the clip's own travel, carries the contact point onto
// the ball by the contact frame (the start frame moves too, as the kick
// state's tail moves him every frame), from straight behind and at an angle,
// from the clip's start and from a later start frame.
TEST_F(KickStates, APlannedRunMeetsTheBallAtTheContactFrame)
{
    actorTestBodiesOf183();   // the 16-unit tolerance is for the clip's own contact point
    struct Case { float bx, bz, start; };
    const Case cases[] = {{160.0f, 20.0f, 0.0f}, {120.0f, -90.0f, 0.0f}, {110.0f, 30.0f, 6.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bx << " " << c.bz << " from " << c.start);
        PlayerObject *p = kicker();
        p->posX = p->posZ = 0.0f;
        p->facing = p->heading = 0;
        p->speed = p->motionSpeed = 3000;
        ballTestPlace(c.bx, c.bz);
        MotionInstance *mi = p->motion.get();
        motStart(mi, 226, c.start);
        mi->rate = 1.0f;
        mi->mirror = 0;
        float key = motRecTime(mi->record.keyFrame);
        int32_t n = static_cast<int32_t>(key - c.start);
        uint16_t aim = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, c.bx, c.bz));
        p->facing = p->targetFacing = aim;
        actAimContactAtBall(p, aim, 0, n, 0);
        mtPlayerMoveStep(p);
        for (int f = 0; f < n; f++) {
            motStepForward(mi);
            motDriveActor(p);
            mtPlayerMoveStep(p);
        }
        mtMotionContactPoint(p, 226, static_cast<int32_t>(mi->time), p->facing, 0);
        float dx = matchState.contactPointX - c.bx, dz = matchState.contactPointZ - c.bz;
        EXPECT_LT(std::sqrt(dx * dx + dz * dz), 16.0f);
    }
}

// A shot struck with the low contact foot meets the ball 24 units to the
// side: to the right of the direction unmirrored, to the left mirrored, the
// other way again for motion 865; no shift outside the shot or with the
// word clear.  Any set bit of the word counts, the sign bit alone included.
TEST_F(KickStates, AShotsContactPointShiftsSideways)
{
    struct Case {
        const char *name;
        uint8_t     state;
        uint32_t    word;
        uint16_t    motion;
        int32_t     mirror;
        float       dx, dz;
    };
    const Case cases[] = {
        {"unmirrored", ACT_ST_SHOOT, 1, 226, 0, 0.0f, 24.0f},
        {"mirrored", ACT_ST_SHOOT, 1, 226, 1, 0.0f, -24.0f},
        {"motion 865 unmirrored", ACT_ST_SHOOT, 1, 865, 0, 0.0f, -24.0f},
        {"sign bit only", ACT_ST_SHOOT, 0x80000000u, 226, 0, 0.0f, 24.0f},
        {"word clear", ACT_ST_SHOOT, 0, 226, 0, 0.0f, 0.0f},
        {"not a shot", ACT_ST_KICK, 1, 226, 0, 0.0f, 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlayerObject *p = kicker();
        p->actState = c.state;
        p->act.word4 = static_cast<int32_t>(c.word);
        matchState.contactPointX = 100.0f;
        matchState.contactPointZ = 50.0f;
        actShiftContactSideways(p, c.motion, 0, c.mirror);
        EXPECT_NEAR(matchState.contactPointX, 100.0f + c.dx, 0.5f);
        EXPECT_NEAR(matchState.contactPointZ, 50.0f + c.dz, 0.5f);
    }
}

// A runner heading at pace along his direction of play meets a bouncing pass
// at the point of possession when the ball is no nearer his reach point and
// the point lies nearer his heading; each failed condition keeps the reach
// point.  A ball as near both points still moves it; a point on the line of
// his reach point does not (it must lie strictly nearer his heading); his
// heading may be up to 32/256 off his aim.
TEST_F(KickStates, TheReachPointMovesToThePointOfPossession)
{
    struct Case {
        const char *name;
        uint16_t    contactKind, countdown;
        int32_t     speed;
        uint16_t    aim;
        float       ballX, pointZ;
        int32_t     moved;
    };
    const Case cases[] = {
        {"moves", 1, 10, 3000, 0, 2000.0f, 100.0f, 1},
        {"not a bouncing pass", 2, 10, 3000, 0, 2000.0f, 100.0f, 0},
        {"about to land", 1, 1, 3000, 0, 2000.0f, 100.0f, 0},
        {"too slow", 1, 10, 2048, 0, 2000.0f, 100.0f, 0},
        {"the ball nearer his reach point", 1, 10, 3000, 0, 1000.0f, 100.0f, 0},
        {"the ball as near both points", 1, 10, 3000, 0, 1010.0f, 100.0f, 1},
        {"the point further off his heading", 1, 10, 3000, 0, 2000.0f, 900.0f, 0},
        {"the point on his reach point's line", 1, 10, 3000, 0, 2000.0f, 750.0f, 0},
        {"heading 32/256 off his aim", 1, 10, 3000, 33 * 256 - 1, 2000.0f, 100.0f, 1},
        {"heading 33/256 off his aim", 1, 10, 3000, 33 * 256, 2000.0f, 100.0f, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlayerObject *p = kicker();
        p->actState = ACT_ST_KICK;
        p->posX = p->posZ = 0.0f;
        p->heading = 0;
        p->aimDir = c.aim;
        p->speed = c.speed;
        ballTestPlace(c.ballX, 0.0f);
        ballObject.contactKind = c.contactKind;
        ballObject.kindCountdown = c.countdown;
        actReachPointSet(1000.0f, 10.0f, 500.0f);
        matchState.restartAimX = 1500;
        matchState.restartAimZ = int32_t(c.pointZ);
        EXPECT_EQ(actRetargetToPossessionPoint(p), c.moved);
        EXPECT_EQ(actReachX(), c.moved ? 1500.0f : 1000.0f);
        EXPECT_EQ(actReachZ(), c.moved ? c.pointZ : 500.0f);
        EXPECT_EQ(actReachY(), 10.0f);
    }
    // A shot moves it only while the ball comes within 112/256 of his look at it.
    for (uint16_t look : {uint16_t(0), uint16_t(0x7000)}) {
        SCOPED_TRACE(look);
        PlayerObject *p = kicker();
        p->actState = ACT_ST_SHOOT;
        p->ballAngle = look;
        p->posX = p->posZ = 0.0f;
        p->heading = p->aimDir = 0;
        p->speed = 3000;
        ballTestPlace(2000.0f, 0.0f);
        ballObject.direction = 0;
        ballObject.contactKind = 1;
        ballObject.kindCountdown = 10;
        matchState.restartAimX = 1500;
        matchState.restartAimZ = 100;
        actReachPointSet(1000.0f, 10.0f, 500.0f);
        EXPECT_EQ(actRetargetToPossessionPoint(p), look == 0 ? 1 : 0);
    }
}

// A taker standing by a still ball, started by the turning kick's starter
// into motion 965 at clip frame 6 (its contact ten clip frames on), runs in
// at the speed his start aimed at the ball, not at the clip's own pace: at
// the contact frame his contact point is within the contact test's reach of
// the ball and he strikes it.  A defender has closed to 30 units from the
// ball, nearer it than a foot that overran it, so that reach is 40 units.
// At the clip's pace his foot passed the ball by some 30 units and ended 41
// to 47 from it: no kick.  At 60 and 50 Hz, straight at the ball and from a
// little to its side.
TEST_F(KickStates, AStandingTakersTurningKickMeetsTheBallAtItsContactFrame)
{
    actorTestBodiesOf183();   // the body the contact tracks are laid out for
    struct Case { uint32_t hz50; float dist, side; };
    const Case cases[] = {{0, 64.0f, 0.0f}, {0, 67.0f, 21.0f}, {1, 64.0f, 0.0f}, {1, 67.0f, 21.0f}};
    const MatchState fresh = matchState;
    PlayerObject *defender = actor(16);
    const float homeX = defender->posX, homeZ = defender->posZ;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.hz50 ? "50 Hz " : "60 Hz ") << c.dist << " " << c.side);
        mtFrameRateStart(c.hz50);
        matchState = fresh;
        ballObject = BallObject{};   // no touch lock left by the case before
        waiting(3);
        matchState.lastTouchers[0] = 255;
        standAt(defender, homeX, homeZ, 0);   // away: near the ball he would bar the start
        PlayerObject *p = kicker();
        p->posX = -3000.0f - c.dist;
        p->posZ = c.side;
        p->speed = p->motionSpeed = 0;
        p->velX = p->velZ = 0.0f;
        uint16_t dir = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, -3000.0f, 0.0f));
        p->facing = p->heading = dir;
        ASSERT_EQ(actStartRunContactTurn(p, dir, dir, 0, 5376), 1);
        ASSERT_EQ(stb::mid(p), 965);
        ASSERT_EQ(p->motion->time, 6.0f);
        p->actSub = 65;
        standAt(defender, -3000.0f + 24.0f, -18.0f, 0x8000);
        uint32_t reach = UINT32_MAX;
        for (int f = 0; f < 30 && reach == UINT32_MAX && p->actState == ACT_ST_KICK && p->actSub == 65; f++) {
            matchState.contactDistSq = UINT32_MAX;
            actStateKick(p);
            if (motIsAtFrame(p->motion.get(), 16.0f))   // the contact frame: the test has measured him
                reach = matchState.contactDistSq;
        }
        EXPECT_LE(reach, 1600u);
        EXPECT_EQ(matchState.lastTouchers[0], p->id) << "the ball was not struck";
    }
    mtFrameRateStart(0);
}

// A restart taker whose kick motion ends with the ball still on its spot
// (the contact reached past it) goes back to the ball in the same kick state:
// sub-state 1, the set piece's flag, a fresh two-second wait, no power, the
// approach from the speed the clip left him, the countdowns cleared, kind and receiver kept.
// Anyone else, a ball already moving, or a phase that is not a kicked
// restart, is released as usual.
TEST_F(KickStates, ARestartTakerWhoseKickMissedTheStillBallKicksAgain)
{
    struct Case {
        uint8_t state, phase, taker;
        uint16_t ballSpeed;
        bool retake;
    };
    const Case cases[] = {
        {5, MT_PHASE_CORNER, 5, 0, true},
        {6, MT_PHASE_CORNER, 5, 0, true},          // the lofted kick stays lofted
        {5, MT_PHASE_FREE_KICK, 5, 0, true},
        {5, MT_PHASE_GOAL_KICK, 5, 0, true},
        {5, MT_PHASE_CORNER, 5, 0x1800, false},    // the ball was played
        {5, MT_PHASE_CORNER, 6, 0, false},         // not the restart's taker
        {5, MT_PHASE_THROW_IN, 5, 0, false},
        {5, MT_PHASE_PENALTY, 5, 0, false},
        {5, MT_PHASE_IN_PLAY, 5, 0, false},
    };
    for (const Case &c : cases) {
        waiting(3);
        PlayerObject *p = kicker();
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        matchState.kickerId = c.taker;
        ballObject.speed = c.ballSpeed;
        p->actState = c.state;
        kick::receiver(p) = 9;
        kick::flags(p) = 0;
        p->act.power = 77;
        p->act.reachMark = 3;
        p->runGaitFrames = 4;
        motStart(p->motion.get(), MOT_ID_PAD_SHORT_PASS, static_cast<float>(motFrameCount(MOT_ID_PAD_SHORT_PASS)));
        p->actSub = 64;
        actStateKick(p);
        std::string at = std::to_string(c.state) + " phase " + std::to_string(c.phase) + " taker " +
                         std::to_string(c.taker) + " speed " + std::to_string(c.ballSpeed);
        if (!c.retake) {
            EXPECT_EQ(p->actState, 7) << at;
            continue;
        }
        EXPECT_EQ(p->actState, c.state) << at;
        EXPECT_EQ(p->actSub, 1) << at;
        EXPECT_EQ(kick::flags(p) & 1, 1) << at;
        EXPECT_EQ(kick::timer(p), 2 * gameSettings.frameRate) << at;
        EXPECT_EQ(p->act.power, 0) << at;
        EXPECT_EQ(kick::approach(p), static_cast<uint16_t>(p->speed)) << at;   // the speed the clip left
        EXPECT_EQ(p->act.reachMark, 0) << at;
        EXPECT_EQ(p->runGaitFrames, 0) << at;
        EXPECT_EQ(kick::kind(p), 3) << at;
        EXPECT_EQ(kick::receiver(p), 9) << at;
    }
}

TEST_F(KickStates, StrikeWithoutReceiverClearsAndTheChargedKickKeepsItsDistance)
{
    struct Case {
        uint8_t kind, wantKind;
        int32_t strength, wantStrength;
    };
    const Case cases[] = {
        {0, 6, 0, 0x1000},      // no receiver: a clearance
        {1, 6, 0, 0x1000},
        {8, 8, 6144, 6144},     // the charged kick keeps its strength
    };
    for (const Case &c : cases) {
        waiting(c.kind);
        PlayerObject *p = kicker();
        kick::receiver(p) = 255;
        kick::strength(p) = c.strength;
        kick::aim(p) = 0;
        motStart(p->motion.get(), 225, 10.0f);
        matchState.lastTouchers[0] = 255;
        actKickStrike(p);
        EXPECT_EQ(kick::kind(p), c.wantKind);
        EXPECT_EQ(kick::strength(p), c.wantStrength);
        EXPECT_GE(ballObject.speed, 0x1800);
        EXPECT_LE(ballObject.speed, 0x7800);
        if (ballObject.speed == 0x1800) {
            EXPECT_EQ(ballObject.vertSpeed, 0.0f);
        }
        EXPECT_EQ(matchState.touchCount, -2);
    }
}

// A pass to a receiver leaves its strength at the distance its speed was
// solved for, not at what the set-up left there: the distance from the ball
// to the kick target (the lofted kinds and kind 0) or to the receiver's point
// (the ground kinds).  A strong-footed, unpressed kicker with no turn error
// draws no speed error, so that is the plain distance.
TEST_F(KickStates, APassKeepsTheDistanceItsSpeedWasSolvedFor)
{
    const struct {
        uint8_t kind;
        int32_t want;
    } cases[] = {{1, 4000}, {4, 4000}, {0, 4000}, {2, 5000}};
    for (const auto &c : cases) {
        waiting(c.kind);
        PlayerObject *p = passingTo9();
        kick::strength(p) = 1234;
        motStart(p->motion.get(), 225, 10.0f);
        actKickStrike(p);
        EXPECT_EQ(kick::strength(p), c.want) << int(c.kind);
    }
}

// A lofted pass measures its distance from the ball, a ground pass from the
// ball's next point: with the ball rolling 100 a frame toward +x, the lofted
// kinds' strength is the distance from where the ball is and kind 0's the
// distance from 100 further on.
TEST_F(KickStates, ALoftedPassIsMeasuredFromTheBallAGroundPassFromItsNextPoint)
{
    const struct {
        uint8_t kind;
        int32_t want;
    } cases[] = {{1, 4000}, {3, 4000}, {4, 4000}, {0, 3940}};
    for (const auto &c : cases) {
        waiting(c.kind);
        ballTestRoll(-3000.0f, 0.0f, 100.0f);
        PlayerObject *p = passingTo9();
        motStart(p->motion.get(), 225, 10.0f);
        actKickStrike(p);
        EXPECT_EQ(kick::strength(p), c.want) << int(c.kind);
    }
}

// A kick with no receiver is a clearance: in play it follows the lane from
// the aim, outside play (a free kick) the ball's own direction.
TEST_F(KickStates, AClearanceFollowsItsAimInPlayAndTheBallsDirectionOutside)
{
    for (uint8_t phase : {MT_PHASE_IN_PLAY, MT_PHASE_FREE_KICK}) {
        mtPhaseSet(MT_LEVEL_PHASE, phase);
        waiting(0);
        PlayerObject *p = kicker();
        kick::receiver(p) = 255;
        kick::aim(p) = 0xf000;
        ballObject.direction = 0xd800;
        motStart(p->motion.get(), 225, 10.0f);
        actKickStrike(p);
        EXPECT_EQ(kick::kind(p), 6);
        int32_t want = phase == MT_PHASE_IN_PLAY ? 0xf000 : 0xd800;
        EXPECT_LT(mtAngleDiff(ballObject.direction, want), 0x400) << int(phase) << " " << ballObject.direction;
    }
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
}

// A cross asks the flight solver for an arrival speed of rnd(0x2000) +
// 0x3800 + 2 x the kicker's cross ability (bits 21-27 of his third ability
// word, above 40); his pass skill is not read.  A kicker with cross 100
// and pass 0 and one with cross 0: each leaves at the solver's answer for
// his own ability, under the motion's cross cap.
TEST_F(KickStates, ACrossAsksForArrivalByTheCrossAbility)
{
    static uint32_t s_word3;
    static MtFlowService flow{};
    flow.abilityWord = [](const PlayerObject *, int32_t w) { return w == 3 ? s_word3 : 0u; };
    for (uint32_t raw : {127u, 40u}) {
        s_word3 = raw << 21;
        mtFlowServiceSet(&flow);
        waiting(5);
        PlayerObject *p = kicker();
        kick::receiver(p) = 255;
        kick::targetX(p) = 0;
        kick::targetZ(p) = 0;
        kick::strength(p) = 8192;
        kick::aim(p) = 0;
        kick::flags(p) = 0;
        motStart(p->motion.get(), 225, 10.0f);
        int32_t cross = actAbility(p, 3, 21, 40);
        mtRandomSeedSet(11);
        mtRandom(0x200);   // the spin term
        int32_t arrival = mtRandom(0x2000) + 0x3800 + 2 * cross;
        int32_t want = std::min(std::min(actKickSpeedForDistance(p, 3000, arrival, 0), 0x7400), 0x7000);
        mtRandomSeedSet(11);
        actKickStrike(p);
        EXPECT_EQ(kick::kind(p), 5);
        EXPECT_EQ(ballObject.speed, std::max(want, 0x1800)) << raw;
    }
}

// The back kicks 971 and 974 struck slower than 0x3000 play on at 0.8 of
// the clip's base rate, whatever rate the kick was started at (the set-up
// starts them at the rate that meets the ball on the contact frame); a kick
// of 0x3000 or more keeps its rate.  A short charged kick leaves slower, a
// long one faster.
TEST_F(KickStates, ASlowBackKickPlaysOnAtFourFifthsOfTheBaseRate)
{
    const struct {
        uint16_t motion;
        int32_t strength;
        float start;   // the starting rate, times the base rate
        bool slowed;
    } rows[] = {
        {971, 0x200, 1.5f, true}, {974, 0x200, 0.7f, true}, {971, 0x200, 1.0f, true},
        {971, 0x2800, 1.5f, false}, {974, 0x2800, 1.5f, false},
    };
    for (const auto &r : rows) {
        waiting(8);
        PlayerObject *p = kicker();
        kick::receiver(p) = 255;
        kick::strength(p) = r.strength;
        kick::aim(p) = 0;
        kick::turnError(p) = 0;
        motStart(p->motion.get(), r.motion, 10.0f);
        float base = motGetClipRate(r.motion);
        p->motion->rate = r.start * base;
        actKickStrike(p);
        float want = r.slowed ? 0.8f * base : r.start * base;
        EXPECT_EQ(p->motion->rate, want) << r.motion << " " << r.strength << " " << r.start;
    }
}

// Holding the charge button (the second stick's button, read as the strict
// request) while he waits: the strength grows by 512 and the gauge by one a
// frame, the frame ending there, until 8192 and 16; the frame after, both are
// held there and the wait goes on to the kick set-up.  Letting go stops the
// growth where it stands.
TEST_F(KickStates, HoldingTheChargeButtonGrowsTheStrengthTo8192AndTheGaugeTo16)
{
    const uint32_t kChargeButton = 0x8000000;
    waiting(8);
    PlayerObject *p = kicker();
    p->stick2Level = 3;
    p->inputHeld = kChargeButton;
    kick::strength(p) = 0;
    p->act.power = 0;
    for (int frame = 1; frame <= 16; frame++) {
        actStateKick(p);
        ASSERT_EQ(p->actState, 5) << frame;
        ASSERT_EQ(p->actSub, 1) << frame;
        EXPECT_EQ(kick::strength(p), 512 * frame) << frame;
        EXPECT_EQ(p->act.power, frame) << frame;
    }
    for (int frame = 17; frame <= 19; frame++) {
        actStateKick(p);
        EXPECT_EQ(kick::strength(p), 8192) << frame;
        EXPECT_EQ(p->act.power, 16) << frame;
    }
    waiting(8);
    p->stick2Level = 3;
    p->inputHeld = kChargeButton;
    kick::strength(p) = 0;
    p->act.power = 0;
    for (int frame = 1; frame <= 4; frame++)
        actStateKick(p);
    p->inputHeld = 0;
    actStateKick(p);
    EXPECT_EQ(kick::strength(p), 2048);
    EXPECT_EQ(p->act.power, 4);
}

// Where the charge stops the wait goes on to the kick set-up in the same
// frame: with the ball at his feet a kick motion starts in the frame the
// full strength is found held (frame 17: frame 16 added the last 512 and
// ended there), or in the frame the button is let go, never earlier.
TEST_F(KickStates, TheChargedKickGoesOnToItsSetUpInTheFrameTheChargeStops)
{
    const uint32_t kChargeButton = 0x8000000;
    struct Case {
        int     releaseAt;   // 0: held throughout
        int     setUpAt;
        int32_t strength;
    };
    const Case cases[] = {{0, 17, 8192}, {5, 5, 2048}, {1, 1, 0}};
    for (const Case &c : cases) {
        waiting(8);
        PlayerObject *p = kicker();
        p->stick2Level = 3;
        kick::strength(p) = 0;
        p->act.power = 0;
        int setUp = 0;
        for (int frame = 1; frame <= 20 && setUp == 0; frame++) {
            p->inputHeld = frame == c.releaseAt ? 0 : kChargeButton;
            actStateKick(p);
            ASSERT_EQ(p->actState, 5) << frame;
            if (p->actSub != 1)
                setUp = frame;
        }
        EXPECT_EQ(setUp, c.setUpAt) << "released at " << c.releaseAt;
        EXPECT_GE(p->actSub, 16) << "a kick motion";
        EXPECT_EQ(kick::strength(p), c.strength) << "released at " << c.releaseAt;
    }
}

// The ground pass kept slower near a touchline: a ball played along the z
// axis either way (within 32/256 of +z or of -z, toward the near touchline
// or away from it) from beyond |z| 7961; the same pass in midfield, or one
// along the touchline's length, is not.
TEST_F(KickStates, OnlyAPassAlongTheZAxisNearATouchlineIsKeptSlower)
{
    const struct {
        uint16_t dir;
        float    z;
        int32_t  want;
    } rows[] = {
        {0xc000, 7962.0f, 1},  {0xc000, 7961.0f, 0},          {0x4000, -8200.0f, 1}, {0x4000, 8200.0f, 1},
        {0xc000, 0.0f, 0},     {0x4000, -3000.0f, 0},         {0x0000, 8200.0f, 0},  {0x8000, -8200.0f, 0},
        {0xc000 + 32 * 256, 8200.0f, 1}, {0xc000 + 33 * 256, 8200.0f, 0}, {0x4000 - 31 * 256, 8200.0f, 1},
        {0x4000 - 32 * 256, 8200.0f, 0},
    };
    for (const auto &r : rows)
        EXPECT_EQ(actKickAlongTouchline(r.dir, r.z), r.want) << std::hex << r.dir << " " << r.z;
}

// The charged kick's speed is the flight solver's answer for exactly its
// strength (no distance error) with arrival (turn error + 0x1c0) x 16 +
// strength, at most 0x7800; a motion's cap may lower it further (242: 8/10,
// at most 0x3000), and whatever falls below 0x1800 leaves at 0x1800 along
// the ground.
TEST_F(KickStates, AChargedKickCoversItsStrengthAtMost0x7800AndNothingLeavesBelowTheFloor)
{
    struct Case {
        uint16_t motion;
        int32_t  strength, turnError;
        bool     floor;
    };
    const Case cases[] = {
        {216, 512, 0, false}, {216, 4096, 0, false}, {216, 8192, 0, false},
        {216, 8192, 0x400, false},   // the arrival asked is above 0x7800: capped
        {242, 0, 0, true},           // 242 keeps 8/10 of it: below the floor
    };
    for (const Case &c : cases) {
        waiting(8);
        PlayerObject *p = kicker();
        kick::receiver(p) = 255;
        kick::strength(p) = c.strength;
        kick::turnError(p) = c.turnError;
        kick::aim(p) = 0;
        motStart(p->motion.get(), c.motion, 10.0f);
        ballObject.vertSpeed = 0.0f;
        int32_t solved = actKickSpeedForDistance(p, c.strength, (c.turnError + 0x1c0) * 16 + c.strength, 0);
        ASSERT_NE(solved, kKickNoSpeed) << c.strength;
        int32_t want = std::min(solved, 0x7800);
        if (c.motion == 242)
            want = std::min(want * 8 / 10, 0x3000);
        if (c.floor) {
            ASSERT_LT(want, 0x1800) << "the row must reach the floor";
        }
        actKickStrike(p);
        std::string at =
            std::to_string(c.motion) + " " + std::to_string(c.strength) + " " + std::to_string(c.turnError);
        EXPECT_EQ(kick::kind(p), 8) << at;
        EXPECT_EQ(kick::strength(p), c.strength) << at;
        EXPECT_EQ(ballObject.speed, c.floor ? 0x1800 : want) << at;
        EXPECT_LE(ballObject.speed, 0x7800) << at;
        if (c.floor) {
            EXPECT_EQ(ballObject.vertSpeed, 0.0f) << at;
        }
        if (c.turnError) {
            EXPECT_EQ(ballObject.speed, 0x7800) << at;
        }
    }
}

// A charged kick asked for more than 0x7800 leaves at 0x7800 unless its
// motion caps it lower: a motion outside the table at 0x7400, the others at
// their own row (217 and 233 with their non-cross values).
TEST_F(KickStates, AFullChargedKickIsCappedByItsMotion)
{
    struct Case {
        uint16_t motion;
        int32_t  want;
    };
    const Case cases[] = {{219, 0x7400}, {217, 0x6800}, {233, 0x4a00}, {236, 0x7000}, {210, 0x7800}};
    for (const Case &c : cases) {
        waiting(8);
        PlayerObject *p = kicker();
        kick::receiver(p) = 255;
        kick::strength(p) = 8192;
        kick::turnError(p) = 0x400;
        kick::aim(p) = 0;
        motStart(p->motion.get(), c.motion, 10.0f);
        ballObject.vertSpeed = 0.0f;
        actKickStrike(p);
        EXPECT_EQ(ballObject.speed, c.want) << c.motion;
    }
}

TEST_F(KickStates, ReceiversAreNamedOnlyForTheKickersFreshLowKick)
{
    struct Case {
        uint8_t  newest;
        int16_t  touches;
        uint16_t contactKind;
        uint8_t  receiverState, kind;
        uint8_t  wantState, wantKind;
    };
    const Case cases[] = {
        {5, 0, 1, 7, 0, 11, 0},     // a plain pass: the receiver meets it
        {5, 0, 1, 7, 2, 11, 2},     // give-and-go: he meets it, the kicker runs on
        {5, 0, 1, 16, 0, 16, 0},    // a knocked receiver is never named
        {5, 8, 1, 7, 0, 7, 0},      // a second touch since: nobody
        {5, 0, 3, 7, 0, 7, 0},      // contact kind above 2: nobody
        {6, 0, 1, 7, 0, 7, 0},      // someone else touched it last
    };
    for (const Case &c : cases) {
        waiting(c.kind);
        PlayerObject *p = kicker(), *r = actor(6);
        r->actState = c.receiverState;
        r->actSub = 0;
        kick::receiver(p) = r->id;
        matchState.lastTouchers[0] = c.newest;
        matchState.touchCount = c.touches;
        ballObject.contactKind = c.contactKind;
        actKickAssignReceivers(p);
        EXPECT_EQ(r->actState, c.wantState) << int(c.kind) << " " << int(c.receiverState);
        EXPECT_EQ(kick::kind(p), c.wantKind);
        if (c.wantState == 11) {
            EXPECT_EQ(kick::receiveMode(r), c.kind == 2 ? 2 : 0);
        }
    }
}

TEST_F(KickStates, AKickerInBodyContactIsPressedWithNobodyClose)
{
    // The kicker stands in his own half: the opposing keeper and every
    // opponent far off, nobody tackling.  Only the contact mark, while it
    // runs, makes him pressed; a keeper close in front always does.
    PlayerObject *p = kicker();
    PlayerObject *keeper = &motPlayers[mtOtherTeamFirstId(p->id)];
    struct Case {
        uint8_t mark;
        bool    keeperClose;
        int32_t want;
    };
    const Case cases[] = {{0, false, 0}, {3, false, 1}, {1, false, 1}, {0, true, 1}};
    for (const Case &c : cases) {
        p->bumped = c.mark;
        keeper->posX = c.keeperClose ? p->posX + 400.0f : 12600.0f;
        keeper->posZ = c.keeperClose ? p->posZ : 0.0f;
        EXPECT_EQ(actKickPressured(p), c.want) << int(c.mark) << " " << c.keeperClose;
    }
}

TEST_F(KickStates, OnlyAFastKickerRunsOnAfterTheKickAboutOneTimeInThree)
{
    PlayerObject *p = kicker();
    p->tiredness = 0;
    p->bodyStrength = 100;
    matchState.lastTouchers[0] = p->id;
    int on = 0;
    for (int i = 0; i < 300; i++) {
        p->speed = 4864;
        EXPECT_EQ(actRunOnAfterKick(p), 0);
        p->speed = 6000;
        on += actRunOnAfterKick(p);
    }
    EXPECT_GT(on, 60);
    EXPECT_LT(on, 140);
    // Another player's touch: only near top pace.
    matchState.lastTouchers[0] = 6;
    p->speed = 6000;
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(actRunOnAfterKick(p), 0);
}

// After the kick a team-mate the team AI has busy is left to it when the
// ball's line misses him, his target lies on his side of that line and more
// than 512 away; a nearer target sends him after the ball.
TEST_F(KickStates, ABusyTeamMateIsLeftAloneOnlyForATargetBeyond512)
{
    static uint8_t s_mate;
    MtTeamAiService ai = {};
    ai.findChasers = [](int32_t side, float, float, int32_t, int32_t, uint32_t) {
        matchState.sideChasers[side][0] = s_mate;
        matchState.sideChasers[side][1] = MT_NO_ACTOR;
    };
    ai.behaviourBusy = [](const PlayerObject *) { return 1; };
    for (float far : {513.0f, 511.0f}) {
        mtTeamAiServiceSet(&ai);
        waiting(0);
        PlayerObject *p = kicker(), *r = actor(6), *m = actor(7);
        s_mate = m->id;
        r->actState = m->actState = ACT_ST_RUN_TO_TARGET;
        r->actSub = m->actSub = 0;
        kick::receiver(p) = r->id;
        m->posX = -3100.0f;
        m->posZ = 3000.0f;   // square to the ball's line
        m->velX = m->velZ = 0.0f;
        m->targetX = m->posX;
        m->targetZ = m->posZ + far;
        ballObject.direction = 0;
        matchState.touchCount = 0;
        ballObject.contactKind = 1;
        actKickAssignReceivers(p);
        mtTeamAiServiceSet(nullptr);
        if (far > 512.0f) {
            EXPECT_EQ(m->actState, ACT_ST_RUN_TO_TARGET) << far;
        } else {
            EXPECT_EQ(m->actState, ACT_ST_LOOSE_BALL) << far;
            EXPECT_EQ(m->actSub, 64) << far;
        }
    }
}

// A lofted pass meets its receiver plainly (sub-state 0) only when his line
// to the target is more than 47/256 off the attacking direction and within
// 16/256 of the kicker's line to him; otherwise in sub-state 16.
TEST_F(KickStates, ALoftedPassIsMetPlainlyOnlyAlongTheKickersLine)
{
    MtTeamAiService ai = nearestMateOnly();
    struct Row {
        float dx, dz;   // the target from the receiver
        uint16_t sub;
    };
    const Row rows[] = {{0.0f, 500.0f, 0}, {500.0f, 0.0f, 16}};
    for (const Row &w : rows) {
        mtTeamAiServiceSet(&ai);
        waiting(1);
        PlayerObject *p = kicker(), *c = actor(7);
        s_nearestMate = c->id;
        c->actState = ACT_ST_RUN_TO_TARGET;
        c->actSub = 0;
        c->posX = -3100.0f;
        c->posZ = 3000.0f;   // square to the attacking direction from the kicker
        c->velX = c->velZ = 0.0f;
        c->aimDir = p->aimDir = 0;
        kick::receiver(p) = c->id;
        matchState.passTargetX = static_cast<int32_t>(c->posX + w.dx);
        matchState.passTargetZ = static_cast<int32_t>(c->posZ + w.dz);
        matchState.touchCount = 0;
        ballObject.contactKind = 1;
        actKickAssignReceivers(p);
        mtTeamAiServiceSet(nullptr);
        EXPECT_EQ(c->actState, ACT_ST_MEET_PASS) << w.sub;
        EXPECT_EQ(c->actSub, w.sub);
    }
}

// A lofted pass goes to the team-mate nearest its target unless he is more
// than 1280 away (1280 itself is near) and off the attacking line; then the
// aimed receiver meets it and that team-mate goes after the ball.
TEST_F(KickStates, ALoftedPassGoesToTheNearestMateWithin1280OfItsTarget)
{
    MtTeamAiService ai = nearestMateOnly();
    ai.behaviourBusy = [](const PlayerObject *) { return 0; };
    for (float far : {1270.0f, 1280.0f, 1281.0f, 1290.0f}) {
        mtTeamAiServiceSet(&ai);
        waiting(1);
        PlayerObject *p = kicker(), *r = actor(6), *c = actor(7);
        s_nearestMate = c->id;
        r->actState = c->actState = ACT_ST_RUN_TO_TARGET;
        r->actSub = c->actSub = 0;
        r->posX = -1000.0f;
        r->posZ = 0.0f;
        c->posX = -3100.0f;
        c->posZ = 3000.0f;
        r->velX = r->velZ = c->velX = c->velZ = 0.0f;
        r->aimDir = c->aimDir = p->aimDir = 0;
        kick::receiver(p) = r->id;
        matchState.passTargetX = static_cast<int32_t>(c->posX);
        matchState.passTargetZ = static_cast<int32_t>(c->posZ + far);   // square to the attack from him
        matchState.touchCount = 0;
        ballObject.contactKind = 1;
        actKickAssignReceivers(p);
        mtTeamAiServiceSet(nullptr);
        bool near = far <= 1280.0f;
        EXPECT_EQ(c->actState, near ? ACT_ST_MEET_PASS : ACT_ST_LOOSE_BALL) << far;
        EXPECT_EQ(r->actState, near ? ACT_ST_RUN_TO_TARGET : ACT_ST_MEET_PASS) << far;
        if (!near) {
            EXPECT_EQ(c->actSub, 64);
        }
    }
}

// A kick with no receiver along the attack sets the opposing controller to
// switch players; a cross does not.
TEST_F(KickStates, AKickAlongTheAttackAsksTheOpponentsToSwitchButACrossDoesNot)
{
    for (uint8_t kind : {0, 5}) {
        waiting(kind);
        PlayerObject *p = kicker();
        slot(2, 2, static_cast<uint8_t>((p->team & 1) ^ 1), 3);
        mtPadSlotsSetup();
        mtPadSlots[2].switchRequest = MT_PAD_NO_REQUEST;
        kick::receiver(p) = 255;
        p->aimDir = 0;
        ballObject.direction = 0;
        matchState.landingPubX = BALL_NO_LANDING;
        matchState.touchCount = 0;
        ballObject.contactKind = 1;
        actKickAssignReceivers(p);
        EXPECT_EQ(mtPadSlots[2].switchRequest, kind == 5 ? MT_PAD_NO_REQUEST : 1) << int(kind);
    }
}

}  // namespace

TEST_F(KickStates, LaneSteeringStepsBySideOfTheAim)
{
    // A human's ground kick along 0 with one opponent on the lane: an aim
    // well off the lane sends the step away from it, an aim on the lane
    // starts the alternating steps at +0x300, and the centre bit turns it
    // toward the centre by the receiver's z.  An empty lane keeps D.
    struct Case {
        uint16_t aim;
        uint8_t flags;
        bool receiver, blocked;
        uint16_t want;
    };
    const Case cases[] = {
        {0x1000, 0, false, true, 0xfd00},
        {0xf000, 0, false, true, 0x0300},
        {0x0000, 0, false, true, 0x0300},
        {0xf000, 4, true, true, 0xfd00},
        {0x1000, 0, false, false, 0x0000},
    };
    for (const Case &c : cases) {
        waiting(0);
        PlayerObject *p = kicker();
        p->cpuCapable = 0;
        p->act.passAim = c.aim;
        kick::flags(p) = c.flags;
        kick::turnError(p) = 0;
        PlayerObject *r = actor(9);
        r->posX = 0.0f;
        r->posZ = 6000.0f;
        kick::receiver(p) = c.receiver ? r->id : 255;
        PlayerObject *o = actor(20);
        o->posX = c.blocked ? -2700.0f : 3000.0f;
        o->posZ = 0.0f;
        o->velX = o->velZ = 0.0f;
        EXPECT_EQ(actKickSteerLane(p, 0, 1000, 0), c.want) << c.aim << " " << int(c.flags);
    }
}

TEST_F(KickStates, LoftedAndThroughKicksRecordTheActionCode)
{
    const struct {
        uint8_t kind, want;
    } cases[] = {{1, 9}, {3, 16}, {0, 255}};
    for (const auto &c : cases) {
        waiting(c.kind);
        PlayerObject *p = kicker();
        PlayerObject *r = actor(9);
        r->posX = 0.0f;
        r->posZ = 1000.0f;
        kick::receiver(p) = r->id;
        kick::targetX(p) = 0;
        kick::targetZ(p) = 1000;
        kick::aim(p) = mtAngleTo(p->posX, p->posZ, 0.0f, 1000.0f);
        motStart(p->motion.get(), 225, 10.0f);
        matchState.kickOrigin = 255;
        actKickStrike(p);
        EXPECT_EQ(matchState.kickOrigin, c.want) << int(c.kind);
    }
}

// A free ball that will be high ten frames on is met first time from the
// wait.  The ball comes in along the ground and kicks up: low where the
// contact planners can meet it (four to eight frames on), above 192 by ten
// frames on.  The first-time planner meets it (state 38 at its contact
// sub-state: its contacts meet the ball above the knee).  A kick
// without a receiver takes the first-time pass's receiver (the one free
// team-mate in range) and a computer's preset receiver is kept; the aim
// goes from the ball sixteen frames on to the receiver and is kept in the
// kick's aim-error word.  A ball that stays at or below 192 at ten frames
// is not met first time, though the planner would meet it.
TEST_F(KickStates, AHighFreeBallIsMetFirstTimeWithTheReceiverAndAim)
{
    auto stage = [&](float rise, uint8_t receiver) {
        waiting(0);
        PlayerObject *p = kicker();
        standAt(p, -5000.0f, 0.0f, 0);
        p->speed = 0;
        p->velX = p->velY = p->velZ = 0.0f;
        p->tiredness = 0;
        p->topSpeed = 6400;
        p->bumped = 0;
        kick::receiver(p) = receiver;
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        // Every other outfield team-mate deep in his own half, where no
        // first-time pass goes; 10 in range, 11 ahead out of range.
        for (int id = 2; id <= MOT_SIDE0_LAST; id++)
            if (id != p->id && id != 10)
                standAt(actor(id), -9000.0f, static_cast<float>(id) * 400.0f - 2400.0f, 0);
        standAt(actor(10), -2000.0f, -1000.0f, 0);
        standAt(actor(11), 1000.0f, 500.0f, 0);
        for (int id : {10, 11})
            actor(id)->velX = actor(id)->velY = actor(id)->velZ = 0.0f;
        for (int k = 0; k < BALL_PRED_FRAMES; k++) {
            ballObject.predX[k] = -4840.0f;
            ballObject.predY[k] = k <= 7 ? -30.0f : -30.0f - rise * static_cast<float>(k - 7);
            ballObject.predZ[k] = 0.0f;
            ballObject.predSpeed[k] = 6000;
            ballObject.predVert[k] = 0;
        }
        ballObject.posX = -4840.0f;
        ballObject.posY = -30.0f;
        ballObject.posZ = 0.0f;
        ballObject.direction = 0x8000;
        ballObject.speed = 6000;
        ballObject.vertSpeed = 0.0f;
        ballObject.state = BALL_FLIGHT;
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = 14;
        p->ballAngle = 0;
        mtRandomSeedSet(7);
        return p;
    };
    struct Case {
        float   rise;       // the ball ten frames on (entry 9) is at -30 - 2 x rise
        uint8_t receiver;   // before the frame
        uint8_t want;       // after it (0: not met first time)
    };
    const Case cases[] = {
        {90.0f, 255, 10},   // 210 up: the first-time receiver
        {90.0f, 0, 10},
        {90.0f, 11, 11},    // a preset receiver is kept
        {81.0f, 255, 0},    // 192 up, not above
        {75.0f, 255, 0},
    };
    for (const Case &c : cases) {
        PlayerObject *p = stage(c.rise, c.receiver);
        actStateKick(p);
        bool met = p->actState == ACT_ST_RUN_ON && p->actSub == 3;
        bool high = ballObject.predY[9] < -192.0f;
        EXPECT_EQ(met, high) << c.rise << " " << int(c.receiver);
        if (!high) {
            EXPECT_NE(p->actState, 38);
            // The planner meets this ball when asked.
            p = stage(c.rise, c.receiver);
            EXPECT_NE(actTryFirstTimeContact(p, 0, 0), 0) << c.rise;
            continue;
        }
        EXPECT_EQ(kick::receiver(p), c.want) << c.rise << " " << int(c.receiver);
        PlayerObject *r = actor(c.want);
        int32_t aim = mtAngleTo(ballObject.predX[16], ballObject.predZ[16], r->posX, r->posZ) & 0xffff;
        EXPECT_EQ(kick::aimError(p), aim) << int(c.receiver);
    }

    // Out of every planner's reach the aim is kept all the same (the aim the
    // planners would have written is not there to hide a missing store) and
    // he waits on.
    {
        PlayerObject *p = stage(90.0f, 255);
        for (int k = 0; k < BALL_PRED_FRAMES; k++)
            ballObject.predX[k] += 3000.0f;
        ballObject.posX += 3000.0f;
        PlayerObject *r = actor(10);
        int32_t aim = mtAngleTo(ballObject.predX[16], ballObject.predZ[16], r->posX, r->posZ) & 0xffff;
        kick::aimError(p) = aim + 0x8000;
        actStateKick(p);
        EXPECT_EQ(p->actState, 5);
        EXPECT_EQ(kick::receiver(p), 10);
        EXPECT_EQ(kick::aimError(p), aim);
    }
}

// A slow standing kicker meets a ball dropping in front of him above knee
// height with the volley 766 while it stays within 32 of 766's contact
// height (110 up) by the contact frame, and with 499 once it falls further.
TEST_F(KickStates, AHighBallIsVolleyedOr499ByItsHeightAgainst766sContact)
{
    actorTestBodiesOf183();
    struct Case {
        float   fall;   // units a frame
        uint16_t want;
    };
    const Case cases[] = {{2.0f, 766}, {7.0f, 499}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "falling " << c.fall);
        waiting(8);
        PlayerObject *p = kicker();
        p->cpuCapable = 0;
        kick::receiver(p) = 255;
        kick::strength(p) = 0x400;
        kick::aim(p) = 0;
        p->speed = p->motionSpeed = 0;
        p->velX = p->velZ = 0.0f;
        float bx = p->posX + 60.0f;
        for (int f = 0; f < BALL_PRED_FRAMES; f++) {
            ballObject.predX[f] = bx;
            ballObject.predY[f] = std::fmin(-28.0f, -128.0f + c.fall * static_cast<float>(f));
            ballObject.predZ[f] = 0.0f;
            ballObject.predVert[f] = ballObject.predSpeed[f] = 0;
        }
        ballObject.posX = bx;
        ballObject.posY = -128.0f;
        ballObject.posZ = 0.0f;
        ballObject.speed = 0;
        ballObject.vertSpeed = 0.0f;
        ballObject.direction = 0;
        p->ballAngle = 0;
        p->ballDistSq = 60 * 60;
        actKickSetup(p);
        EXPECT_EQ(p->actSub, 91);
        EXPECT_EQ(stb::mid(p), c.want);
    }
}

// After a contact the pending state follows the state he struck from: the
// dribble keeps a pending state it has (and is released without one), the
// crossing and first-time states make themselves pending and drop the
// gauge, the kicks make themselves pending and keep it, the header waits
// for a cross only beyond 4096 into the attacked half, anything else is
// released with nothing pending.
TEST_F(KickStates, ThePendingStateAfterATouchFollowsTheStateStruckFrom)
{
    struct Case {
        uint8_t state, pending;
        float   x;
        uint8_t wantPending;
        int32_t wantPower;
    };
    const Case cases[] = {
        {ACT_ST_DRIBBLE, ACT_ST_CROSS, 0.0f, ACT_ST_CROSS, 5},
        {ACT_ST_DRIBBLE, ACT_NO_STATE, 0.0f, ACT_NO_STATE, 0},
        {ACT_ST_FIRST_TIME, ACT_NO_STATE, 0.0f, ACT_ST_FIRST_TIME, 0},
        {ACT_ST_LOFT, ACT_NO_STATE, 0.0f, ACT_ST_LOFT, 5},
        {ACT_ST_HEADER, ACT_NO_STATE, 4097.0f, ACT_ST_CROSS, 0},
        {ACT_ST_HEADER, ACT_NO_STATE, 4096.0f, ACT_ST_FIRST_TIME, 0},
        {ACT_ST_HEADER, ACT_NO_STATE, 4096.5f, ACT_ST_CROSS, 0},   // beyond by its fraction
        {ACT_ST_FREE_RUN, ACT_ST_CROSS, 0.0f, ACT_NO_STATE, 0},
    };
    for (const Case &c : cases) {
        PlayerObject *p = kicker();
        p->actState = c.state;
        p->actPending = c.pending;
        p->posX = c.x;
        p->act.power = 5;
        actSetPendingAfterTouch(p);
        EXPECT_EQ(p->actPending, c.wantPending) << int(c.state) << " " << c.x;
        EXPECT_EQ(p->act.power, c.wantPower) << int(c.state) << " " << c.x;
    }
}

// A human's pass with nobody in his aim cone, deep in the attacked half and
// aimed up the pitch, becomes a cross to a point 6144 toward the centre.
TEST_F(KickStates, ADeepPassWithoutAReceiverCrossesToAPoint6144TowardTheCentre)
{
    for (int id = 1; id <= 11; id++)
        actor(id)->posX = -12000.0f;   // no team-mate in any cone
    for (float z : {-3000.0f, 3000.0f}) {
        waiting(0);
        PlayerObject *p = kicker();
        p->cpuCapable = 0;
        kick::receiver(p) = 255;
        p->posX = 10000.0f;
        p->posZ = z;
        ballTestPlace(10060.0f, z);
        p->facing = p->heading = p->aimDir = 0;
        actKickSetup(p);
        EXPECT_EQ(kick::kind(p), 5) << z;
        EXPECT_EQ(kick::targetZ(p), static_cast<int32_t>(z) + (z <= 0.0f ? 6144 : -6144)) << z;
    }
}

// A human waiting for a ball that runs on away from him pushes it on while
// he has made at most a quarter second's touches (15 at 60 Hz), counting
// each; past that the button adds none.
TEST_F(KickStates, PushTouchesWhileWaitingStopAtAQuarterSecondsWorth)
{
    struct Case {
        uint8_t had, want;
    };
    const Case cases[] = {{0, 1}, {15, 16}, {16, 16}};
    for (const Case &c : cases) {
        waiting(0);
        PlayerObject *p = kicker();
        p->cpuCapable = 0;
        p->inputHeld = ACT_IN_KICK;
        p->ballAngle = 0;
        ballObject.direction = 0;
        ballObject.speed = 0x1000;
        ballObject.state = BALL_ROLL;
        ballPredictPath(BALL_PRED_FRAMES);
        kick::touches(p) = c.had;
        actStateKick(p);
        EXPECT_EQ(kick::touches(p), c.want) << int(c.had);
    }
}

// A ground pass played high and short toward a receiver near a touchline
// keeps its led point on the pitch: a point beyond 8665 comes back to it, one
// inside stays where it is.
TEST_F(KickStates, AShortHighGroundPassKeepsItsTargetWithin8665OfTheAxis)
{
    struct Case {
        float   rz;
        int32_t want;
    };
    const Case cases[] = {{8400.0f, 8400}, {8800.0f, 8665}, {-8400.0f, -8400}, {-8800.0f, -8665}};
    for (const Case &c : cases) {
        waiting(0);
        PlayerObject *p = kicker(), *r = actor(6);
        float side = c.rz < 0.0f ? -1.0f : 1.0f;
        p->posX = 0.0f;
        p->posZ = 7000.0f * side;
        p->facing = p->heading = static_cast<uint16_t>(mtAngleTo(0.0f, p->posZ, 0.0f, c.rz));
        ballTestPlace(0.0f, p->posZ, -300.0f);
        r->posX = 0.0f;
        r->posZ = c.rz;
        r->velX = r->velZ = 0.0f;
        r->actState = ACT_ST_STAND;
        kick::receiver(p) = r->id;
        actKickLeadTarget(p);
        EXPECT_EQ(kick::targetZ(p), c.want) << c.rz;
    }
}

// The push touch is held back by an opponent within 256 units of the ball 6
// frames on: prediction entry 5 (entry 0 is one frame on), not entry 6.
TEST_F(KickStates, APushTouchLooksForOpponentsAtTheBallSixFramesOnWhichIsEntryFive)
{
    for (int entry : {5, 6}) {
        waiting(0);
        PlayerObject *p = kicker();
        p->cpuCapable = 0;
        p->inputHeld = ACT_IN_KICK;
        p->ballAngle = 0;
        ballObject.direction = 0;
        ballObject.speed = 0x1000;
        ballObject.state = BALL_ROLL;
        ballPredictPath(BALL_PRED_FRAMES);
        ballObject.predX[entry] = 3000.0f;
        ballObject.predZ[entry] = 5000.0f;
        standAt(actor(15), 3000.0f, 5100.0f, 0);
        kick::touches(p) = 0;
        actStateKick(p);
        EXPECT_EQ(kick::touches(p), entry == 5 ? 0 : 1) << "opponent at entry " << entry;
    }
}

// A kick turned 80/256 or more off his facing keeps its direction unsteered
// when the ball 10 frames on, prediction entry 9 (entry 0 is one frame on),
// is above his 144 line; the ball at entry 10 does not decide it.
TEST_F(KickStates, LaneSteeringLeavesAHighBallTenFramesOnAtEntryNine)
{
    // The blocked lane of the steering test above, the kicker facing away
    // from the kick: a ball high at entry 9 keeps D, one high only at entry
    // 10 is steered as usual.
    for (int entry : {9, 10}) {
        waiting(0);
        PlayerObject *p = kicker();
        p->cpuCapable = 0;
        p->facing = p->heading = 0x8000;
        p->act.passAim = 0x1000;
        kick::flags(p) = 0;
        kick::turnError(p) = 0;
        kick::receiver(p) = 255;
        ballObject.predY[entry] = -600.0f;   // high above his head
        PlayerObject *o = actor(20);
        o->posX = -2700.0f;
        o->posZ = 0.0f;
        o->velX = o->velZ = 0.0f;
        EXPECT_EQ(actKickSteerLane(p, 0, 1000, 0), entry == 9 ? 0 : 0xfd00) << "high at entry " << entry;
    }
}

// The receiver choice looks from the ball 4 frames on, prediction entry 3
// (entry 0 is one frame on): a team-mate straight along the facing as seen
// from entry 3 is chosen, though from entry 4 he lies outside the cone.
TEST_F(KickStates, TheReceiverIsSeenFromTheBallFourFramesOnAtEntryThree)
{
    waiting(0);
    PlayerObject *p = kicker();
    p->cpuCapable = 0;
    p->facing = p->heading = 0;
    matchState.curDirBits = 0;
    kick::touches(p) = 0;
    for (int id = 1; id <= MOT_SIDE0_LAST; id++)
        if (id != p->id) {
            standAt(actor(id), -12000.0f, static_cast<float>(id) * 600.0f - 3600.0f, 0);
            actor(id)->velX = actor(id)->velZ = 0.0f;
        }
    PlayerObject *m = actor(9);
    standAt(m, p->posX + 3000.0f, 0.0f, 0);
    m->velX = m->velZ = 0.0f;
    ballObject.predX[3] = p->posX;
    ballObject.predZ[3] = 0.0f;
    ballObject.predX[4] = p->posX + 3000.0f;
    ballObject.predZ[4] = -3000.0f;   // from here he lies a quarter turn off
    EXPECT_EQ(actKickChooseReceiver(p), m->id);
}

// The owner's kick to a receiver is aimed from the ball 4 frames on:
// prediction entry 3 (entry 0 is one frame on), not entry 4.
TEST_F(KickStates, TheOwnersKickIsAimedFromTheBallFourFramesOnAtEntryThree)
{
    waiting(0);
    PlayerObject *p = passingTo9();
    matchState.ballOwnerId = p->id;
    matchState.touchCount = 10;
    ballObject.predX[3] = -3000.0f;
    ballObject.predZ[3] = 0.0f;
    ballObject.predX[4] = -3000.0f;
    ballObject.predZ[4] = 3000.0f;   // from here the target lies a quarter turn round
    actKickSetup(p);
    float tx = static_cast<float>(kick::targetX(p)), tz = static_cast<float>(kick::targetZ(p));
    EXPECT_EQ(kick::aim(p), mtAngleTo(ballObject.predX[3], ballObject.predZ[3], tx, tz));
    EXPECT_NE(kick::aim(p), mtAngleTo(ballObject.predX[4], ballObject.predZ[4], tx, tz));
}

// A long kick (a receiver 9000 on) along the ball's line starts the run
// contact (sub-state 65) unless the ball is above his 96 line 16 frames on:
// that is prediction entry 15 (entry 0 is one frame on).  A ball high only at
// entry 16 is kicked as a low one; one high at entry 15 is not.
TEST_F(KickStates, TheRunContactRowLooksAtTheBallSixteenFramesOnAtEntryFifteen)
{
    actorTestBodiesOf183();
    auto choose = [&](int high) {
        ballObject = BallObject{};
        waiting(0);
        matchState.lastTouchers[0] = 255;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 100;
        PlayerObject *p = kicker();
        p->posX = -3064.0f;   // the still ball 64 in front of him
        standAt(actor(16), 3000.0f, 6000.0f, 0);   // no opponent near it
        p->speed = p->motionSpeed = 0;
        p->velX = p->velZ = 0.0f;
        PlayerObject *r = actor(9);
        standAt(r, 6000.0f, 0.0f, 0);
        r->velX = r->velZ = 0.0f;
        kick::receiver(p) = r->id;
        kick::turnError(p) = 0;
        kick::flags(p) = 0;
        if (high >= 0)
            ballObject.predY[high] = -600.0f;
        actKickSetup(p);
        return std::pair<int, int>(p->actSub, stb::mid(p));
    };
    const auto low = choose(-1);
    ASSERT_EQ(low.first, 65);
    EXPECT_EQ(choose(16), low);
    EXPECT_NE(choose(15), low);
}
