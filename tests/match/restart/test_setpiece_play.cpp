// Set pieces played through to the resumption of play: the run-ups close on
// the ball at their clip's speed, the pass from the spot hands its receiver
// and kind to the kick state, a kick struck from a set piece (or the ball
// leaving the spot while the kick state has it) resumes play, and the
// kick-off partner's waiting repeats.
#include "tests/match/actor_fixture.h"

#include <string>
#include <vector>

#include "prg/match/core/core_states.h"
#include "prg/match/ball/points.h"
#include "prg/match/present/fade.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/restart_steps.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/state_kick/st_kick.h"
#include "tools/mkdata/motion/gen_motion_content.h"
#include "prg/match/core/act_states.h"

namespace {

using SetPiecePlay = ActorTest;

// A corner at the ball on the origin: taker 6 in the pass from the spot,
// `back` units behind it facing it, partner 4 away to the side.
PlayerObject *shortCornerTaker(float back)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
    matchState.kickerId = 6;
    matchState.secondActorId = 4;
    matchState.lastTouchers[0] = 6;
    ballTestPlace(0.0f, 0.0f);
    PlayerObject *t = &motPlayers[6];
    t->posX = -back, t->posZ = 0.0f;
    t->facing = t->heading = 0;
    motPlayers[4].posX = 2000.0f, motPlayers[4].posZ = 1000.0f;
    t->actState = ACT_ST_SET_PIECE_TAKER;
    t->actSub = 32;
    return t;
}

}  // namespace

// A lofted run-up (27) from a standing start reaches the 448-unit mark in a
// free-kick pack, where it loops; the penalty pack's run-up ends instead.
TEST_F(SetPiecePlay, RunUpClosesOnTheBallAtItsClipSpeed)
{
    struct Case {
        int  set;
        bool loops;
    };
    for (const Case &c : {Case{48, true}, Case{60, false}}) {
        actorTestSetPackInstall(c.set);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        ballTestPlace(0.0f, 0.0f);
        PlayerObject *t = actor(6);
        t->posX = -768.0f, t->posZ = 0.0f;
        t->facing = t->heading = 0;
        t->speed = 0;
        MotionInstance *mi = t->motion.get();
        motStart(mi, motSpecialMotionFor(27), 0.0f);
        ASSERT_EQ(motSpecialActionOf(mi->motionId), 27);
        bool finished = false;
        int frames = 0;
        for (; frames < 600 && t->posX < -448.0f; frames++) {
            mtSetPieceRunUp(t);
            finished = finished || motIsFinished(mi);
            mtPlayerMoveStep(t);
        }
        if (c.loops) {
            EXPECT_GE(t->posX, -448.0f) << c.set;
            EXPECT_FALSE(finished) << c.set;
        } else {
            EXPECT_TRUE(finished || t->posX > -768.0f) << c.set;
        }
        EXPECT_GT(frames, 1) << c.set;
    }
}

// A run-up motion the special actions do not list runs the taker to the
// ball's point (8 frames ahead while it moves), which it first stores as the
// reach point his run reads, not to a point left from before.
TEST_F(SetPiecePlay, AnyOtherRunUpRunsToTheBallPointItStores)
{
    for (bool moving : {false, true}) {
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        ballTestPlace(100.0f, 50.0f);
        for (int f = 0; f < 224; f++) {
            ballObject.predX[f] = 100.0f + (moving ? 12.0f * float(f + 1) : 0.0f);
            ballObject.predY[f] = 0.0f;
            ballObject.predZ[f] = 50.0f;
        }
        ballObject.speed = moving ? 3072 : 0;
        PlayerObject *t = actor(6);
        t->posX = -600.0f, t->posZ = 0.0f;
        t->facing = t->heading = 0;
        t->speed = 0;
        motStart(t->motion.get(), MOT_ID_STAND, 0.0f);
        ASSERT_EQ(motSpecialActionOf(MOT_ID_STAND), 0xffff);   // none of the listed actions
        actReachPointSet(-5000.0f, 0.0f, 4000.0f);   // a stale point
        mtSetPieceRunUp(t);
        EXPECT_FLOAT_EQ(actReachX(), moving ? 100.0f + 12.0f * 8.0f : 100.0f) << moving;   // entry 7
        EXPECT_FLOAT_EQ(actReachZ(), 50.0f) << moving;
        ballObject.speed = 0;
    }
}

// The set-piece kicks hold their contact point: the point the approach is
// aimed with at the clip's start is the one that meets the ball.
TEST_F(SetPiecePlay, SetPieceKicksHoldTheirContactPoint)
{
    actorTestSetPackInstall(48);
    PlayerObject *t = actor(6);
    t->posX = t->posZ = 0.0f;
    for (uint16_t action : {0, 1, 3}) {
        uint16_t id = motSpecialMotionFor(action);
        ASSERT_NE(id, 0) << action;
        int32_t key = 2 * int32_t(motGetClip(id)->keyFrame);
        mtMotionContactPoint(t, id, 0, 0, 0);
        float x0 = matchState.contactPointX, z0 = matchState.contactPointZ;
        mtMotionContactPoint(t, id, key, 0, 0);
        EXPECT_FLOAT_EQ(matchState.contactPointX, x0) << action;
        EXPECT_FLOAT_EQ(matchState.contactPointZ, z0) << action;
    }
}

// Within dribble reach the pass from the spot enters the kick state with
// the set piece's receiver and variant as the kick's receiver and kind.
TEST_F(SetPiecePlay, PassFromTheSpotHandsReceiverAndKindToTheKickState)
{
    for (uint8_t variant : {0, 1}) {
        PlayerObject *t = shortCornerTaker(60.0f);
        t->match.kickVariant = variant;
        t->act.passReceiver = 0;
        t->act.kickKind = 7;
        actStateSetPieceTaker(t);
        ASSERT_EQ(t->actState, 5) << int(variant);
        EXPECT_EQ(t->act.passReceiver, 4) << int(variant);
        EXPECT_EQ(t->act.kickKind, variant) << int(variant);
    }
}

// The pass from the spot's run-up (23) at a corner: a taker standing with
// the ball already in his reach is handed to the kick state where he
// stands, at rest; one placed out of reach runs up at the clip's pace and
// waits in the sub-state.
TEST_F(SetPiecePlay, PassFromTheSpotStartsAStandingTakerAtTheBallAtRest)
{
    actorTestSetPackInstall(46);
    for (float back : {65.0f, 1200.0f}) {
        SCOPED_TRACE(back);
        PlayerObject *t = shortCornerTaker(back);
        t->speed = 0;
        motStart(t->motion.get(), motSpecialMotionFor(23), 0.0f);
        ASSERT_EQ(motSpecialActionOf(t->motion->motionId), 23);
        actStateSetPieceTaker(t);
        if (back < 100.0f) {
            ASSERT_EQ(t->actState, 5);
            EXPECT_EQ(t->actSub, 1);
            EXPECT_EQ(t->speed, 0);
            EXPECT_FLOAT_EQ(t->posX, -back);
        } else {
            EXPECT_EQ(t->actState, 48);
            EXPECT_EQ(t->actSub, 32);
            EXPECT_GT(t->speed, 0);
        }
    }
}

// A kick struck by the kick state during a free kick, corner or goal kick
// is the set piece taken once the restart has been laid out: play resumes;
// a throw-in is not its to end.  Before that (a kick still running when the
// ball went out, struck in the restart's delay) it takes nothing: the phase
// goes on to its own set-up.
TEST_F(SetPiecePlay, KickStrikeAtASetPieceResumesPlay)
{
    struct Case {
        uint8_t phase, laidOut, after;
    };
    const Case cases[] = {{MT_PHASE_FREE_KICK, 1, MT_PHASE_IN_PLAY}, {MT_PHASE_CORNER, 1, MT_PHASE_IN_PLAY},
                          {MT_PHASE_GOAL_KICK, 1, MT_PHASE_IN_PLAY}, {MT_PHASE_THROW_IN, 1, MT_PHASE_THROW_IN},
                          {MT_PHASE_FREE_KICK, 0, MT_PHASE_FREE_KICK}, {MT_PHASE_CORNER, 0, MT_PHASE_CORNER},
                          {MT_PHASE_GOAL_KICK, 0, MT_PHASE_GOAL_KICK}};
    for (const Case &c : cases) {
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        mtRestartState.restartTaken = c.laidOut;
        gameSettings.restartPrompt = 0;
        ballTestPlace(0.0f, 0.0f);
        PlayerObject *k = actor(6);
        k->posX = -60.0f, k->posZ = 0.0f;
        k->facing = 0;
        actor(4)->posX = 2000.0f, actor(4)->posZ = 0.0f;
        kick::receiver(k) = 4;
        kick::kind(k) = 0;
        kick::aim(k) = 0;
        actKickStrike(k);
        std::string at = "phase " + std::to_string(c.phase) + " laid out " + std::to_string(c.laidOut);
        EXPECT_NE(ballObject.speed, 0) << at;
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), c.after) << at;
        EXPECT_EQ(gameSettings.restartPrompt, c.after == MT_PHASE_IN_PLAY ? 1 : 0) << at;
    }
    gameSettings.restartPrompt = 0;
}

// The pass from the spot resumes play once the still ball leaves the spot
// while the taker is in the kick state, however it left (his reception's
// knock-on, a missed contact off his body), keeping the offside snapshot;
// the set-piece state judges its own touches, and a throw-in is not its to
// end.
TEST_F(SetPiecePlay, BallLeavingTheSpotInTheKickStateResumesPlay)
{
    // A kicker settled in state 24 without the ball (his contact missed)
    // has taken the kick as well; one who settled with it has not.  One
    // the kick state gave up on (free run, run to a target, loose-ball
    // chase) has taken it once his touch sets the ball rolling, his own or
    // not; the goal-kick keeper's tap of his put-down is no kick.  One whose
    // miskick came off his body and knocked him over has taken it, while
    // the ball still rolls and is not his.
    struct Case {
        uint8_t phase, state;
        int32_t speed;
        uint8_t owner, after;
    };
    const Case cases[] = {
        {MT_PHASE_CORNER, 5, 3000, 0, MT_PHASE_IN_PLAY},       {MT_PHASE_GOAL_KICK, 5, 3000, 0, MT_PHASE_IN_PLAY},
        {MT_PHASE_FREE_KICK, 6, 3000, 0, MT_PHASE_IN_PLAY},    {MT_PHASE_CORNER, 5, 0, 0, MT_PHASE_CORNER},
        {MT_PHASE_CORNER, 48, 3000, 0, MT_PHASE_CORNER},       {MT_PHASE_THROW_IN, 5, 3000, 0, MT_PHASE_THROW_IN},
        {MT_PHASE_FREE_KICK, 24, 3000, 0, MT_PHASE_IN_PLAY},   {MT_PHASE_CORNER, 24, 3000, 9, MT_PHASE_IN_PLAY},
        {MT_PHASE_FREE_KICK, 24, 3000, 6, MT_PHASE_FREE_KICK}, {MT_PHASE_CORNER, 24, 0, 0, MT_PHASE_CORNER},
        {MT_PHASE_GOAL_KICK, 1, 2889, 6, MT_PHASE_IN_PLAY},    {MT_PHASE_CORNER, 7, 3000, 0, MT_PHASE_IN_PLAY},
        {MT_PHASE_FREE_KICK, 27, 3000, 0, MT_PHASE_IN_PLAY},   {MT_PHASE_GOAL_KICK, 1, 0, 6, MT_PHASE_GOAL_KICK},
        {MT_PHASE_GOAL_KICK, 45, 1280, 6, MT_PHASE_GOAL_KICK},
        {MT_PHASE_GOAL_KICK, ACT_ST_KNOCKED, 357, 0, MT_PHASE_IN_PLAY},
        {MT_PHASE_FREE_KICK, ACT_ST_KNOCKED, 357, 6, MT_PHASE_FREE_KICK},
        {MT_PHASE_CORNER, ACT_ST_KNOCKED, 0, 0, MT_PHASE_CORNER}};
    for (const Case &c : cases) {
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        matchState.kickerId = 6;
        matchState.ballOwnerId = c.owner;
        actor(6)->actState = c.state;
        ballObject.speed = c.speed;
        matchState.offsideSide = 1;
        matchState.offsideMask = 0x24;
        mtSetPieceKickStateCheck();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), c.after) << int(c.phase) << " " << int(c.state) << " " << c.speed;
        EXPECT_EQ(matchState.offsideSide, 1);
        EXPECT_EQ(matchState.offsideMask, 0x24);
    }
}

// A ball knocked off the spot before the play step's fade-in is over
// resumes play with the picture still dark: the rest of the fade then runs
// by itself at the play step's 16 levels a frame (one step of it in the
// resuming frame); a clear picture is left alone.
TEST_F(SetPiecePlay, PlayResumedDuringTheFadeInClearsThePicture)
{
    struct Case {
        int32_t fadeInSteps;   // play-step frames of fade-in before the ball moved
        int32_t framesToClear;
    };
    const Case cases[] = {{1, 14}, {8, 7}, {16, 0}};
    for (const Case &c : cases) {
        mtFadeReset();
        mtFadeStep(1, 256);
        for (int32_t i = 0; i < c.fadeInSteps; i++)
            mtFadeStep(0, 256 / 16);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        matchState.kickerId = 6;
        matchState.ballOwnerId = 0;
        actor(6)->actState = ACT_ST_FREE_RUN;
        ballObject.speed = 4086;
        mtSetPieceKickStateCheck();
        std::string at = "after " + std::to_string(c.fadeInSteps) + " fade-in frames";
        ASSERT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_IN_PLAY) << at;
        int32_t frames = 0;
        while (!mtFadeScreenClear() && frames < 100) {
            mtFadeFrame();
            frames++;
        }
        EXPECT_EQ(frames, c.framesToClear) << at;
        EXPECT_TRUE(mtFadeInDone()) << at;
    }
    mtFadeReset();
}

// The match runs the built set-piece taker state.
TEST_F(SetPiecePlay, TheMatchRunsTheBuiltTakerState)
{
    EXPECT_EQ(mtActionStateGet(ACT_ST_SET_PIECE_TAKER), &actStateSetPieceTaker);
}

// The kick-off partner's waiting clip repeats from its sync-window start
// three times, then once from time 0, and so on.
TEST_F(SetPiecePlay, KickOffPartnerRepeatsThreeTimesFromTheWindowThenFromTheStart)
{
    actorTestSetPackInstall(59);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_KICKOFF);
    matchState.ballOwnerId = 10;
    PlayerObject *p = actor(11);
    p->actState = ACT_ST_KICKOFF;
    p->actSub = 32;
    p->act.stateCount = 0;
    MotionInstance *mi = p->motion.get();
    motStart(mi, motSpecialMotionFor(44), 0.0f);
    ASSERT_EQ(motSpecialActionOf(mi->motionId), 44);
    float window = motRecTime(mi->record.syncStart);
    ASSERT_GT(window, 0.0f);
    std::string starts;
    float before = mi->time;
    for (int frame = 0; frame < 4000 && starts.size() < 8; frame++) {
        actStateKickoff(p);
        if (mi->time < before)
            starts += mi->time < window ? '0' : 'w';
        before = mi->time;
    }
    EXPECT_EQ(starts, "www0www0");
}

// A plain run-up to a pass ends 448 units from the ball (not 460), 336 for
// style 7 (not 340), with the kick the aim calls for: a lofted contact aimed
// 40 x 256 or more wide of the facing turns onto the aim (motion 9, 4608
// inside it), one 16-39 wide a little (248, 2548 off the facing); a ground
// pass, or a lofted one aimed closer, is the short kick (0) aimed 2730
// beside the ball.  The run-up's frame first turns the facing 4 x 256 toward
// the aim, so the rows 44 / 43 and 20 / 19 off sit on the 40 and 16 edges.
TEST_F(SetPiecePlay, PassRunUpPicksItsKickByTheAimAndTheBall)
{
    actorTestSetPackInstall(48);
    struct Case {
        uint16_t contact;
        int32_t  aimOff;    // kickAim - facing
        float    back;      // distance to the ball
        uint8_t  style;
        bool     runsOn;    // still running up: none of the rest applies
        int32_t  motion;    // the kick motion's id, or -1 - its special action
        int32_t  aimWant;   // targetFacing: 0 aim - 4608, 1 facing + 2548, 2 ballAngle + 2730
    };
    const Case cases[] = {
        {3, 48 * 256, 440.0f, 0, false, 9, 0},
        {3, 44 * 256, 440.0f, 0, false, 9, 0},
        {3, 43 * 256, 440.0f, 0, false, 248, 1},
        {3, 20 * 256, 440.0f, 0, false, 248, 1},
        {3, 19 * 256, 440.0f, 0, false, -1, 2},
        {1, 0, 440.0f, 0, false, -1, 2},
        {1, 0, 460.0f, 0, true, 0, 0},
        {1, 0, 330.0f, 7, false, -1, 2},
        {1, 0, 340.0f, 7, true, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "aim " << c.aimOff / 256 << " back " << c.back << " style " << int(c.style));
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        matchState.kickerId = 6;
        matchState.secondActorId = 255;
        matchState.lastTouchers[0] = 6;
        PlayerObject *t = actor(6);
        ballTestPlace(0.0f, 0.0f);
        ballContactKindSet(c.contact);
        t->posX = t->side ? c.back : -c.back, t->posZ = 0.0f;
        t->facing = t->heading = uint16_t(mtAngleTo(t->posX, t->posZ, ballObject.posX, ballObject.posZ));
        t->match.kickAim = uint16_t(t->facing + c.aimOff);
        t->targetFacing = uint16_t(t->match.kickAim);
        t->match.receiverId = 0;
        t->match.kickPower = 0;
        t->match.setPieceStyle = c.style;
        t->padSlot = MOT_NO_PAD;
        t->speed = 0;
        motStart(t->motion.get(), motSpecialMotionFor(27), 0.0f);
        t->motion->mirror = 0;
        t->actState = ACT_ST_SET_PIECE_TAKER;
        t->actSub = 16;
        actStateSetPieceTaker(t);
        if (c.runsOn) {
            EXPECT_EQ(t->actSub, 16);
            continue;
        }
        ASSERT_EQ(t->actSub, 17);
        uint16_t id = t->motion->motionId;
        if (c.motion >= 0)
            EXPECT_EQ(id, c.motion);
        else
            EXPECT_EQ(-1 - int32_t(motSpecialActionOf(id)), c.motion);
        const uint16_t want[3] = {uint16_t(t->match.kickAim - 4608), uint16_t(t->facing + 2548),
                                  uint16_t(t->ballAngle + 2730)};
        EXPECT_EQ(t->targetFacing, want[c.aimWant]);
    }
}

// The pass from the spot in a free kick aims at the chosen receiver, and
// the stick held right or left turns that aim 4608 either way (a diagonal
// holds its sideways direction too); at a goal kick it aims at the second
// actor whatever the stick.
TEST_F(SetPiecePlay, PassFromTheSpotTurnsItsAimByTheStick)
{
    for (uint8_t ph : {MT_PHASE_FREE_KICK, MT_PHASE_GOAL_KICK})
        for (uint32_t dir : {0u, 8u, 2u, 9u, 12u, 3u, 6u, 1u}) {
            SCOPED_TRACE(testing::Message() << "phase " << int(ph) << " dir " << dir);
            PlayerObject *t = shortCornerTaker(60.0f);
            mtPhaseSet(MT_LEVEL_PHASE, ph);
            if (ph == MT_PHASE_GOAL_KICK) {
                // A second actor behind the taker, whom no choice by the aim would take.
                matchState.secondActorId = 9;
                motPlayers[9].posX = -3000.0f, motPlayers[9].posZ = -2000.0f;
            }
            t->padSlot = MOT_NO_PAD;
            t->inputHeld = dir;
            actStateSetPieceTaker(t);
            ASSERT_EQ(t->actState, 5);
            ASSERT_TRUE(spValidId(t->match.receiverId));
            if (ph == MT_PHASE_GOAL_KICK) {
                EXPECT_EQ(t->match.receiverId, 9);
            }
            const PlayerObject *r = &motPlayers[t->match.receiverId];
            int32_t turn = ph == MT_PHASE_GOAL_KICK ? 0 : (dir & 8) ? 4608 : (dir & 2) ? -4608 : 0;
            EXPECT_EQ(t->act.passAim, uint16_t(mtAngleTo(t->posX, t->posZ, r->posX, r->posZ) + turn));
        }
}

// The run-up to a pass or lofted ball takes its spin from the stick: 6 with
// direction 1 held, 7 with direction 4, else 5; a diagonal holds both of its
// neighbours, and direction 1 is asked first.
TEST_F(SetPiecePlay, PassRunUpTakesItsSpinFromTheHeldDirection)
{
    actorTestSetPackInstall(48);
    const struct {
        uint32_t dir;
        uint8_t  variant;
    } cases[] = {{0, 5}, {1, 6}, {4, 7}, {2, 5}, {8, 5}, {3, 6}, {9, 6}, {6, 7}, {12, 7}, {5, 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "dir " << c.dir);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        matchState.kickerId = 6;
        matchState.secondActorId = 255;
        matchState.lastTouchers[0] = 6;
        PlayerObject *t = actor(6);
        ballTestPlace(0.0f, 0.0f);
        ballContactKindSet(2);
        t->posX = -2000.0f, t->posZ = 0.0f;   // far from the ball: the run-up goes on
        t->facing = t->heading = 0;
        t->targetFacing = t->match.kickAim = 0;
        t->match.setPieceStyle = 0;
        t->padSlot = MOT_NO_PAD;
        t->speed = 0;
        t->inputHeld = c.dir;
        motStart(t->motion.get(), motSpecialMotionFor(27), 0.0f);
        t->actState = ACT_ST_SET_PIECE_TAKER;
        t->actSub = 16;
        actStateSetPieceTaker(t);
        ASSERT_EQ(t->actSub, 16);
        EXPECT_EQ(t->match.kickVariant, c.variant);
    }
}
