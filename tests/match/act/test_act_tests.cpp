// The shared tests and utilities of the action code, by their edge cases:
// frame counts at 50 Hz, the power gauge, motion and state classes, held
// buttons, the halves, the free ball, and an empty chaser byte.
#include "prg/motion/actor.h"
#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/act/act_motion.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/record/match_random.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_internal.h"
#include "prg/motion/motion_writer.h"

namespace {

struct Clip {
    uint16_t id;
    uint32_t frames;
    uint8_t  keyFrame, recoverAt, kind;
};

void installClips(int bank, std::initializer_list<Clip> clips)
{
    std::vector<MotClipSource> src;
    for (const Clip &c : clips) {
        MotClipSource s = motClipRest(c.id, c.frames);
        s.record.keyFrame = c.keyFrame;
        s.record.recoverAt = c.recoverAt;
        s.record.kindFlags = static_cast<uint8_t>(c.kind << 1);
        src.push_back(s);
    }
    std::vector<uint8_t> bytes = motFileWrite(src, {});
    char err[160];
    ASSERT_EQ(motBankInstall(bank, bytes.data(), bytes.size(), err, sizeof err), 0) << err;
}

class ActTests : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        motTableResetForTests();
        installClips(0, {{0, 40, 0, 0, 0}, {191, 40, 4, 20, 1}, {250, 40, 6, 0, 12}, {251, 40, 6, 10, 12},
                         {19, 40, 0, 0, 2}, {24, 40, 0, 0, 3}});
        gameSettings.frameRateMode = 0;
        motInitTimeScale(0);
    }
    void TearDown() override
    {
        motTableResetForTests();
        gameSettings.frameRateMode = 0;
        motInitTimeScale(0);
    }
    static void play(PlayerObject *p, uint16_t id, float time)
    {
        motStart(p->motion.get(), id, 0.0f);
        p->motion->time = time;
    }
};

TEST_F(ActTests, FramesForSpeedAndMotionFramesAt50Hz)
{
    const int32_t at50[][2] = {{10, 8}, {4, 3}, {16, 13}, {0, 0}, {60, 50}};
    for (auto [n, want] : at50) {
        gameSettings.frameRateMode = 0;
        EXPECT_EQ(actFramesForSpeed(n), n);
        gameSettings.frameRateMode = 1;
        EXPECT_EQ(actFramesForSpeed(n), want) << n;
    }
    // At 50 Hz a rate too small to pass n - 0.6 within 255 steps gives 255;
    // a rate of 0 never advances the clip at either frame rate.
    EXPECT_EQ(actMotionFrames(100.0f, 0.1f), 255);
    EXPECT_EQ(actMotionFrames(100.0f, 0.0f), 255);
    gameSettings.frameRateMode = 0;
    EXPECT_EQ(actMotionFrames(100.0f, 0.0f), 255);
    EXPECT_EQ(actMotionFrames(10.0f, 1.0f), 10);
    EXPECT_EQ(actMotionFrames(9.0f, 2.0f), 5);
}

// Frames at the player's motion rate: at the base rate n itself at 60 Hz
// and n x 5 / 6 at 50; at any other rate the steps of rate / base (60 Hz)
// or of the rate from half a step on (50 Hz) until n is passed; a rate of 0
// never gets there.
TEST_F(ActTests, FramesAtMotionRateByFrameRate)
{
    const struct {
        int32_t mode;
        float   rateOverBase;
        int32_t n, want;
    } cases[] = {{0, 1.0f, 300, 300}, {0, 2.0f, 8, 4}, {0, 0.5f, 3, 6},   {0, 0.0f, 3, 255},
                 {1, 1.0f, 10, 8},    {1, 1.0f, 11, 9}, {1, 2.0f, 8, 3}, {1, 0.0f, 3, 255}};
    PlayerObject *p = actor(5);
    for (const auto &c : cases) {
        gameSettings.frameRateMode = static_cast<uint8_t>(c.mode);
        p->motion->rate = c.rateOverBase * motTimeStep;
        EXPECT_EQ(actFramesAtMotionRate(p, c.n), c.want) << c.mode << " " << c.rateOverBase << " " << c.n;
    }
    gameSettings.frameRateMode = 0;
}

TEST_F(ActTests, FramesUntilMotionTimeCountsEveryStep)
{
    // {time, rate, t, frames}: a long clip counts past 255; a rate of 0
    // never gets there (255) unless the time is already reached.
    const struct {
        float   time, rate, t;
        int32_t want;
    } cases[] = {{0.0f, 1.0f, 300.0f, 300}, {10.0f, 2.0f, 15.0f, 2}, {10.0f, 2.0f, 11.0f, 0},
                 {0.0f, 0.0f, 5.0f, 255}, {6.0f, 0.0f, 5.0f, 0}};
    PlayerObject *p = actor(5);
    for (const auto &c : cases) {
        p->motion->time = c.time;
        p->motion->rate = c.rate;
        EXPECT_EQ(actFramesUntilMotionTime(p, c.t), c.want) << c.t << " at " << c.rate;
    }
}

TEST_F(ActTests, ChargePowerCountsPendingLikeCurrent)
{
    PlayerObject *p = actor(5);
    p->actState = ACT_ST_PASS;
    p->actPending = ACT_ST_SHOOT;
    p->inputHeld = ACT_IN_SHOOT | ACT_IN_PASS;
    p->act.power = 0;
    actChargePower(p);
    EXPECT_EQ(p->act.power, 3);
    p->act.power = 15;
    actChargePower(p);
    EXPECT_EQ(p->act.power, 16);
    // The pass bit alone in state 4 with nothing pending charges nothing.
    p->actState = ACT_ST_SHOOT;
    p->actPending = ACT_NO_STATE;
    p->inputHeld = ACT_IN_PASS;
    p->act.power = 5;
    actChargePower(p);
    EXPECT_EQ(p->act.power, 5);
}

TEST_F(ActTests, MotionAndStateClasses)
{
    PlayerObject *p = actor(5);
    p->actState = ACT_ST_RUN_TO_TARGET;
    // Motion 191 may be cut once the whole part of its time reaches 15.
    play(p, 191, 14.9f);
    EXPECT_EQ(actMotionInterruptible(p), 0);
    p->motion->time = 15.0f;
    EXPECT_EQ(actMotionInterruptible(p), 1);
    // Other clips: from twice recoverAt on; never outside play.
    play(p, 251, 19.9f);
    EXPECT_EQ(actMotionInterruptible(p), 0);
    p->motion->time = 20.0f;
    EXPECT_EQ(actMotionInterruptible(p), 1);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
    EXPECT_EQ(actMotionInterruptible(p), 0);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);

    // Motion 250 with recoverAt 0 is never hit, whatever the state.
    play(p, 250, 3.0f);
    p->actState = ACT_ST_STAND;
    EXPECT_EQ(actIgnoresBallHit(p), 1);
    play(p, 0, 0.0f);
    EXPECT_EQ(actIgnoresBallHit(p), 0);
    // No live motion: busy and left alone.
    p->motion->live = 0;
    EXPECT_EQ(actIsBusy(p), 1);
    EXPECT_EQ(actIgnoresBallHit(p), 1);
    p->motion->live = 1;
    // State 5: sub-state 0 busy, 1 free.
    p->actState = ACT_ST_KICK;
    p->actSub = 0;
    EXPECT_EQ(actIsBusy(p), 1);
    p->actSub = 1;
    EXPECT_EQ(actIsBusy(p), 0);

    // Sprinting: the kind is bits 1-7 of the kind byte; kind 2 never
    // sprints, even in a sprint-listed motion; kind 3 by the speed rule.
    p->speed = 7000;
    play(p, 19, 0.0f);
    EXPECT_EQ(actIsSprinting(p), 0);
    play(p, 24, 0.0f);
    EXPECT_EQ(actIsSprinting(p), 1);
    play(p, 0, 0.0f);
    p->tiredness = 10;
    EXPECT_EQ(actIsSprinting(p), 1);   // 7000 > 6656 - 120
    p->speed = 6536;
    EXPECT_EQ(actIsSprinting(p), 0);
}

// Motion 250 with a committed part leaves a struck player alone only from
// twice its contact frame to twice its recovery frame, both ends included;
// outside that window the state decides (the run-to-target state does not).
TEST_F(ActTests, BallHitWindowOfMotion250)
{
    motTableResetForTests();
    installClips(0, {{0, 40, 0, 0, 0}, {250, 40, 6, 10, 12}});
    PlayerObject *p = actor(5);
    p->actState = ACT_ST_STAND;
    const struct {
        float   time;
        int32_t want;
    } cases[] = {{11.9f, 0}, {12.0f, 1}, {16.0f, 1}, {20.0f, 1}, {20.1f, 0}};
    for (const auto &c : cases) {
        play(p, 250, c.time);
        EXPECT_EQ(actIgnoresBallHit(p), c.want) << c.time;
    }
}

// A fast runner heading at the slow opposing keeper close by stops in the
// settle state's sub-state 7 for 16 frames; each condition alone lets him run.
TEST_F(ActTests, RunnerStopsBeforeTheSlowKeeper)
{
    PlayerObject *p = actor(5);
    PlayerObject *k = actor(mtOtherTeamFirstId(5));
    const struct {
        int32_t speed, tiredness;
        float   dist;
        int32_t off;   // heading off the line to the keeper, in 1/256 turns
        int32_t keeperSpeed, want;
    } cases[] = {
        {5000, 0, 287.0f, 0, 0, 1},     {5000, 0, 289.0f, 0, 0, 0},    {5000, 0, 200.0f, 24, 0, 1},
        {5000, 0, 200.0f, 25, 0, 0},    {5000, 0, 200.0f, -24, 0, 1},  {5000, 0, 200.0f, 0, 2047, 1},
        {5000, 0, 200.0f, 0, 2048, 0},  {3840, 0, 200.0f, 0, 0, 1},    {3839, 0, 200.0f, 0, 0, 0},
        {3720, 10, 200.0f, 0, 0, 1},    {3719, 10, 200.0f, 0, 0, 0},
    };
    for (const auto &c : cases) {
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 0;
        p->waitFrames = 0;
        p->speed = c.speed;
        p->tiredness = static_cast<uint8_t>(c.tiredness);
        p->posX = 1000.0f;
        p->posZ = 500.0f;
        k->posX = p->posX + c.dist;
        k->posZ = p->posZ;
        k->speed = c.keeperSpeed;
        p->heading = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, k->posX, k->posZ) + c.off * 256);
        EXPECT_EQ(actStopBeforeKeeper(p), c.want) << c.speed << " " << c.dist << " " << c.off << " " << c.keeperSpeed;
        if (c.want) {
            EXPECT_EQ(p->actState, ACT_ST_SETTLE);
            EXPECT_EQ(p->actSub, 7);
            EXPECT_EQ(p->waitFrames, 16);
        } else {
            EXPECT_EQ(p->actState, ACT_ST_RUN_TO_TARGET);
        }
    }
}

TEST_F(ActTests, ReadinessMovesToTheSettleState)
{
    PlayerObject *k = actor(12);
    play(k, 0, 0.0f);
    k->actState = ACT_ST_GK_READY;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
    EXPECT_EQ(actIsReadyForPhase(k), 0);
    EXPECT_EQ(k->actState, 24);
    k->actState = ACT_ST_GK_RUSH;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_OFFSIDE);
    EXPECT_EQ(actIsReadyForPhase(k), 0);
    EXPECT_EQ(k->actState, 157);

    PlayerObject *p = actor(5);
    play(p, 0, 0.0f);
    p->actState = ACT_ST_DASH;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    EXPECT_EQ(actIsReadyForPhase(p), 1);
    EXPECT_EQ(p->actState, 24);
    // A turn in progress is never ready.
    p->turningFrames = 2;
    EXPECT_EQ(actIsReadyForPhase(p), 0);
    p->turningFrames = 0;

    // Down in the foul scene with the clip 2 frames from its end: ready, and
    // he turns into 1161 with the mirror flag flipped and heading = facing.
    installClips(2, {{1161, 40, 0, 0, 0}});
    p->actState = ACT_ST_DOWN;
    p->facing = 0x1234;
    p->heading = 0;
    for (uint8_t mirror : {0, 1}) {
        play(p, 0, 37.9f);
        p->motion->mirror = mirror;
        EXPECT_EQ(actIsReadyForPhase(p), 0);
        p->motion->time = 38.0f;
        EXPECT_EQ(actIsReadyForPhase(p), 1);
        EXPECT_EQ(p->motion->motionId, 1161);
        EXPECT_EQ(p->motion->mirror, mirror ^ 1);
        EXPECT_EQ(p->heading, 0x1234);
    }
}

// Busy by state where a rule looks further: the kick state's free
// sub-states and its first-touch exception, the settle state by the last
// toucher's side and its three free motions, the set-piece taker outside
// training, and the edges of the code ranges.
TEST_F(ActTests, BusyByStateAndItsExceptions)
{
    PlayerObject *p = actor(5);
    const struct {
        uint8_t  state, sub;
        uint16_t motion;
        uint16_t prevKind;
        uint8_t  prevToucher, lastToucher;
        int32_t  busy;
    } cases[] = {
        {ACT_ST_KICK, 0, 0, 0, 5, 255, 1},          {ACT_ST_KICK, 144, 0, 0, 5, 255, 0},
        {ACT_ST_KICK, 2, 0, 1, 5, 255, 0},          {ACT_ST_KICK, 2, 0, 1, 6, 255, 1},
        {ACT_ST_KICK, 2, 0, 2, 5, 255, 1},          {ACT_ST_SETTLE, 0, 0, 0, 255, 6, 0},
        {ACT_ST_SETTLE, 0, 0, 0, 255, 15, 1},       {ACT_ST_SETTLE, 0, 41, 0, 255, 15, 0},
        {ACT_ST_SETTLE, 0, 601, 0, 255, 15, 0},     {ACT_ST_SETTLE, 0, 605, 0, 255, 15, 0},
        {ACT_ST_SETTLE, 0, 600, 0, 255, 15, 1},     {ACT_ST_SET_PIECE_TAKER, 0, 0, 0, 255, 255, 1},
        {ACT_ST_LOOSE_BALL, 0, 0, 0, 255, 255, 0},  {ACT_ST_GUARD_POST, 0, 0, 0, 255, 255, 1},
        {ACT_ST_SUPPORT_RUN, 0, 0, 0, 255, 255, 0}, {ACT_ST_GK_HOLD, 0, 0, 0, 255, 255, 0},
        {ACT_ST_GK_READY, 0, 0, 0, 255, 255, 0},    {ACT_ST_GK_RECOVER, 0, 0, 0, 255, 255, 1},
        {ACT_ST_GK_SIDE_STEP, 0, 0, 0, 255, 255, 1}, {ACT_ST_SCENE_WALK, 0, 0, 0, 255, 255, 0},
    };
    for (const auto &c : cases) {
        play(p, c.motion, 0.0f);
        p->actState = c.state;
        p->actSub = c.sub;
        ballObject.contactKindHistory[0] = c.prevKind;
        matchState.lastTouchers[0] = c.lastToucher;
        matchState.lastTouchers[1] = c.prevToucher;
        EXPECT_EQ(actIsBusy(p), c.busy) << int(c.state) << "." << int(c.sub) << " motion " << c.motion;
    }
}

// Readiness of a settling player by the phase: restarts and offside at
// once; after a goal the set-piece player or a player facing his way, else
// standing; at the period end four walking motions; in the foul scene any
// motion below 1007 but 586.
TEST_F(ActTests, SettleReadinessByThePhase)
{
    PlayerObject *p = actor(5);
    const struct {
        uint8_t  phase;
        uint16_t motion;
        int32_t  speed;
        uint16_t facing;   // heading 0
        uint8_t  kicker;
        int32_t  ready;
    } cases[] = {
        {MT_PHASE_OFFSIDE, 0, 3000, 0x4000, 9, 1},      {MT_PHASE_GOAL_KICK, 0, 3000, 0x4000, 9, 1},
        {MT_PHASE_GOAL, 0, 3000, 0x4000, 9, 0},         {MT_PHASE_GOAL, 0, 3000, 0x4000, 5, 1},
        {MT_PHASE_GOAL, 0, 3000, 0, 9, 1},              {MT_PHASE_GOAL, 0, 0, 0x4000, 9, 1},
        {MT_PHASE_PERIOD_END, 808, 3000, 0, 9, 1},      {MT_PHASE_PERIOD_END, 2, 3000, 0, 9, 0},
        {MT_PHASE_PERIOD_END, 2, 0, 0, 9, 1},           {MT_PHASE_FOUL, 1006, 3000, 0, 9, 1},
        {MT_PHASE_FOUL, 1007, 3000, 0, 9, 0},           {MT_PHASE_FOUL, 586, 3000, 0, 9, 0},
        {MT_PHASE_FOUL, 586, 0, 0, 9, 1},               {MT_PHASE_IN_PLAY, 0, 1, 0, 9, 0},
        {MT_PHASE_IN_PLAY, 0, 0, 0, 9, 1},
    };
    for (const auto &c : cases) {
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        p->motion->motionId = c.motion;
        p->actState = ACT_ST_SETTLE;
        p->speed = c.speed;
        p->facing = c.facing;
        p->heading = 0;
        matchState.kickerId = c.kicker;
        EXPECT_EQ(actIsReadyForPhase(p), c.ready) << int(c.phase) << " motion " << c.motion << " speed " << c.speed;
    }
}

// A fast runner facing a loose ball within 1536 claims it (state 251)
// unless a slower run leaves it beyond 768, his motion's kind is not 0-2
// or 11, someone already claims one, or a player who could claim it is
// nearer the ball.
TEST_F(ActTests, ClaimOfALooseBallNearby)
{
    motTableResetForTests();
    installClips(0, {{0, 40, 0, 0, 0}, {19, 40, 0, 0, 2}, {24, 40, 0, 0, 3}, {30, 40, 0, 0, 11}});
    const struct {
        float    ballX;
        uint16_t facing;
        int32_t  speed;
        uint16_t motion;        // kinds: 0 -> 0, 19 -> 2, 24 -> 3, 30 -> 11
        uint8_t  rivalState;
        uint16_t rivalMotion;
        uint32_t rivalDistSq;   // the player's own is 1000
        int32_t  want;
    } cases[] = {
        {1535.0f, 0, 5000, 0, 0, 24, 999, 1},     {1536.0f, 0, 5000, 0, 0, 24, 999, 0},
        {1000.0f, 0x1000, 5000, 0, 0, 24, 999, 1}, {1000.0f, 0x1001, 5000, 0, 0, 24, 999, 0},
        {768.0f, 0, 4863, 0, 0, 24, 999, 1},       {769.0f, 0, 4863, 0, 0, 24, 999, 0},
        {769.0f, 0, 4864, 0, 0, 24, 999, 1},       {1000.0f, 0, 5000, 19, 0, 24, 999, 1},
        {1000.0f, 0, 5000, 24, 0, 24, 999, 0},     {1000.0f, 0, 5000, 30, 0, 24, 999, 1},
        {1000.0f, 0, 5000, 0, ACT_ST_SHOOT_LOOSE, 24, 999, 0},
        {1000.0f, 0, 5000, 0, 0, 0, 999, 0},       {1000.0f, 0, 5000, 0, 0, 30, 999, 0},
        {1000.0f, 0, 5000, 0, 0, 0, 1000, 1},
    };
    PlayerObject *p = actor(5);
    for (const auto &c : cases) {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *q = actor(id);
            q->actState = ACT_ST_RUN_TO_TARGET;
            play(q, 24, 0.0f);
            q->ballDistSq = 0xffffffffu;
        }
        PlayerObject *rival = actor(17);
        rival->actState = c.rivalState;
        play(rival, c.rivalMotion, 0.0f);
        rival->ballDistSq = c.rivalDistSq;
        play(p, c.motion, 0.0f);
        p->posX = p->posZ = 0.0f;
        p->facing = c.facing;
        p->speed = c.speed;
        p->tiredness = 0;
        p->ballDistSq = 1000;
        ballObject.posX = c.ballX;
        ballObject.posZ = 0.0f;
        EXPECT_EQ(actClaimLooseBall(p), c.want) << c.ballX << " facing " << c.facing << " speed " << c.speed
                                                << " motion " << c.motion << " rival " << int(c.rivalState) << "/"
                                                << c.rivalMotion << "/" << c.rivalDistSq;
        EXPECT_EQ(p->actState, c.want ? ACT_ST_SHOOT_LOOSE : ACT_ST_RUN_TO_TARGET);
    }
}

TEST_F(ActTests, FoulTurnIsTheFouledPlayers)
{
    // Facing away from the referee (behind him at -x), mirrored the way the
    // turn goes, in a motion that is always ready: only the fouled player
    // (the stoppage's second actor), not the offender, is ready to turn.
    PlayerObject *p = actor(5);
    motPlayers[0].posX = -1000.0f;
    motPlayers[0].posZ = 0.0f;
    p->posX = 0.0f;
    p->posZ = 0.0f;
    p->facing = 0;
    p->motion->motionId = 616;
    p->motion->mirror = 1;
    const struct {
        uint8_t kicker, second;
        int32_t want;
    } cases[] = {{9, 5, 1}, {5, 9, 0}, {9, 9, 0}};
    for (const auto &c : cases) {
        matchState.kickerId = c.kicker;
        matchState.secondActorId = c.second;
        EXPECT_EQ(actFoulTurnReady(p), c.want) << int(c.kicker) << " " << int(c.second);
    }
}

// The offender's slide or fall in the foul scene turns into a gesture toward
// the referee only inside its motion's window, when it is mirrored toward
// the referee's side of his heading, and not beyond z 4364.5 on the wrong
// side; unlike the fouled player's turn test, the offender himself passes.
TEST_F(ActTests, OffenderTurnsToTheRefereeInsideHisMotionsWindow)
{
    PlayerObject *p = actor(5);
    matchState.kickerId = 5;
    matchState.secondActorId = 9;
    const struct {
        uint16_t motion;
        float    time, z, refDz;   // the referee 1000 behind him (-x), refDz to the side
        uint8_t  mirror;
        int32_t  want;
    } cases[] = {
        // the windows, at and beyond their edges
        {614, 70.0f, 0.0f, 0.0f, 1, 1},   {614, 70.5f, 0.0f, 0.0f, 1, 0},   {616, 200.0f, 0.0f, 0.0f, 1, 1},
        {619, 39.5f, 0.0f, 0.0f, 1, 0},   {619, 40.0f, 0.0f, 0.0f, 1, 1},   {620, 90.0f, 0.0f, 0.0f, 1, 1},
        {623, 29.5f, 0.0f, 0.0f, 1, 0},   {623, 30.0f, 0.0f, 0.0f, 1, 1},   {624, 40.0f, 0.0f, 0.0f, 1, 1},
        {624, 40.5f, 0.0f, 0.0f, 1, 0},   {625, 49.5f, 0.0f, 0.0f, 1, 0},   {625, 60.0f, 0.0f, 0.0f, 1, 1},
        {625, 60.5f, 0.0f, 0.0f, 1, 0},   {859, 30.0f, 0.0f, 0.0f, 1, 1},   {859, 50.5f, 0.0f, 0.0f, 1, 0},
        // motions of the range without a window, and outside it
        {615, 1.0f, 0.0f, 0.0f, 1, 0},    {617, 35.0f, 0.0f, 0.0f, 1, 0},   {618, 35.0f, 0.0f, 0.0f, 1, 0},
        {621, 20.0f, 0.0f, 0.0f, 1, 0},   {622, 20.0f, 0.0f, 0.0f, 1, 0},   {613, 35.0f, 0.0f, 0.0f, 1, 0},
        {626, 35.0f, 0.0f, 0.0f, 1, 0},
        // the referee on the +z or the -z side of his heading: the mirror
        // must turn him that way
        {616, 0.0f, 0.0f, 300.0f, 1, 1},  {616, 0.0f, 0.0f, 300.0f, 0, 0},
        {616, 0.0f, 0.0f, -300.0f, 0, 1}, {616, 0.0f, 0.0f, -300.0f, 1, 0},
        // beyond z 4364.5: straight behind him on the +z side, anything on
        // the -z side gives 0; off the straight line on the +z side he turns
        {616, 0.0f, 4364.0f, 0.0f, 1, 1}, {616, 0.0f, 4365.0f, 0.0f, 1, 0},
        {616, 0.0f, 5000.0f, 300.0f, 1, 1}, {616, 0.0f, -4364.0f, 300.0f, 1, 1},
        {616, 0.0f, -4365.0f, 300.0f, 1, 0}, {616, 0.0f, -5000.0f, -300.0f, 0, 0},
    };
    for (const auto &c : cases) {
        p->posX = 0.0f;
        p->posZ = c.z;
        p->facing = 0;   // away from the referee
        motPlayers[0].posX = -1000.0f;
        motPlayers[0].posZ = c.z + c.refDz;
        p->motion->motionId = c.motion;
        p->motion->time = c.time;
        p->motion->mirror = c.mirror;
        EXPECT_EQ(actMotionTurnsToReferee(p), c.want)
            << c.motion << " t " << c.time << " z " << c.z << " side " << c.refDz << " mirror " << int(c.mirror);
    }
}

TEST_F(ActTests, HeldButtonsAndUtilities)
{
    PlayerObject *p = actor(5);
    p->inputHeld = ACT_IN_BLOCK | ACT_IN_PASS | ACT_IN_DASH;
    for (uint32_t mask : {0xffffffffu, 0x10u, 0x2000u, 0x8000u})
        EXPECT_EQ(actHeldButtons(p, mask), 0u) << mask;
    p->inputHeld = ACT_IN_PASS | ACT_IN_DASH;
    EXPECT_EQ(actHeldButtons(p, 0x2010), 0x2010u);
    // The kick button is 0x40 of the held word, under the same block bit.
    for (uint32_t held : {0x40u, 0x40u | ACT_IN_BLOCK, 0x20u | 0x10u | 0x80u}) {
        p->inputHeld = held;
        EXPECT_EQ(actKickButtonHeld(p), int32_t(held == 0x40u)) << held;
    }

    // A mirrored motion with reverse 0 turns clockwise, the long way round.
    motStart(p->motion.get(), MOT_ID_REST, 0.0f);
    p->motion->mirror = 1;
    p->facing = 0;
    p->targetFacing = 0x1000;
    actTurnFacingByMirror(p, 0x400, 0);
    EXPECT_EQ(p->facing, 0xfc00);
    // A target exactly 6144 from the heading leaves the base.
    p->heading = 0;
    EXPECT_EQ(actBendTowardHeading(p, 6144, 100, 50), 100);
    EXPECT_EQ(actBendTowardHeading(p, 6000, 100, 50), 150);
    EXPECT_EQ(actBendTowardHeading(p, -6000, 100, 50), 50);
    EXPECT_EQ(actDivRem(17, 5), 3u | (2u << 16));
    EXPECT_EQ(actDivRem(17, 0), 17u);
}

// The turn goes the motion's way, not the shorter one: + for an unmirrored
// motion, - for a mirrored one, the other way round with reverse set; within
// one step it lands on the target.
TEST_F(ActTests, TurnByMirrorTakesTheMotionsSenseAndReverseFlipsIt)
{
    PlayerObject *p = actor(5);
    motStart(p->motion.get(), MOT_ID_REST, 0.0f);
    struct Row {
        uint8_t  mirror;
        int32_t  reverse;
        uint16_t target, facing;
    };
    static const Row rows[] = {
        {0, 0, 0xf000, 0x0400}, {1, 0, 0x1000, 0xfc00}, {0, 1, 0x1000, 0xfc00},
        {1, 1, 0xf000, 0x0400}, {1, 0, 0x0300, 0x0300}, {0, 1, 0xfd00, 0xfd00},
    };
    for (const Row &r : rows) {
        p->motion->mirror = r.mirror;
        p->facing = 0;
        p->targetFacing = r.target;
        actTurnFacingByMirror(p, 0x400, r.reverse);
        EXPECT_EQ(p->facing, r.facing) << int(r.mirror) << " " << r.reverse << " " << r.target;
    }
}

TEST_F(ActTests, HalvesAndTheFreeBall)
{
    // x = 0 is side 1's half.
    actor(5)->posX = 0.0f;
    actor(15)->posX = 0.0f;
    EXPECT_EQ(actInOwnHalf(actor(5)), 0);
    EXPECT_EQ(actInOwnHalf(actor(15)), 1);

    // A ball running into side 0's own goal strip: free at 16 frames since
    // the touch, not at 15.
    PlayerObject *p = actor(3);
    for (int i = 0; i < 224; i++) {
        ballObject.predX[i] = -13400.0f;
        ballObject.predZ[i] = 100.0f;
    }
    matchState.lastTouchers[0] = 14;
    matchState.touchCount = 15;
    EXPECT_EQ(actBallFreeToPlay(p), 0);
    matchState.touchCount = 16;
    EXPECT_EQ(actBallFreeToPlay(p), 1);
    // Another owner wins over everything.
    matchState.ballOwnerId = 14;
    EXPECT_EQ(actBallFreeToPlay(p), 0);
    matchState.ballOwnerId = 0;

    // Nobody has touched: not his side (1); an empty entry k: 0.
    matchState.lastTouchers[0] = 255;
    matchState.lastTouchers[3] = 255;
    EXPECT_EQ(actLastTouchNotOwnSide(p), 1);
    EXPECT_EQ(actLastToucherOther(p, 3), 0);
}

TEST_F(ActTests, EmptyChaserByteMeasuresAgainstPlayerOne)
{
    PlayerObject *p = actor(14);   // side 1: the opposing chaser is side 0's
    p->posX = 3000.0f;
    p->posZ = 400.0f;
    actor(1)->posX = -12600.0f;
    actor(1)->posZ = 0.0f;
    matchState.padFocusId[0][0] = 255;
    matchState.padFocusId[0][1] = 255;
    EXPECT_EQ(actDistSqToOpponentChaser(p), 15600u * 15600u + 400u * 400u);
    EXPECT_EQ(actDistSqToOpposingNearest(p), 15600u * 15600u + 400u * 400u);
    EXPECT_EQ(actOpposingChaser(p), actor(1));
    // A chaser in state 14 is measured 2 frames ahead whatever was asked.
    matchState.padFocusId[0][0] = 9;
    PlayerObject *c = actor(9);
    c->actState = ACT_ST_STRIKE;
    c->posX = 100.0f;
    c->posZ = 0.0f;
    c->velX = 10.0f;
    ballObject.predX[2] = 300.0f;
    ballObject.predZ[2] = 0.0f;
    ballObject.predX[20] = 900.0f;
    EXPECT_EQ(actChaserBallGapSq(p, 20), 180u * 180u);
}

TEST_F(ActTests, QueriesOfTheNearestOpponents)
{
    // With no opponent found the nearest opponent is actor 1.
    MtTeamAiService none = {};
    none.nearestTwoToPoint = [](int32_t side, float, float, int32_t) {
        matchState.sideChasers[side][0] = matchState.sideChasers[side][1] = 255;
    };
    mtTeamAiServiceSet(&none);
    EXPECT_EQ(actNearestOpponentTo(actor(14), 0.0f, 0.0f), actor(1));
    mtTeamAiServiceSet(nullptr);

    // Every opponent within 1024 of the player: the earlier pair stays.
    PlayerObject *p = actor(5);
    for (int id = MOT_SIDE1_FIRST; id < MOT_ACTOR_COUNT; id++) {
        actor(id)->posX = p->posX + 100.0f;
        actor(id)->posZ = p->posZ;
    }
    matchState.sideChasers[1][0] = 20;
    matchState.sideChasers[1][1] = 21;
    // Measured from the earlier first entry: player 20, 100 beside him.
    float x = p->posX + 100.0f, z = p->posZ;
    EXPECT_EQ(actNearestOpponentsAheadAt(p, 0.0f, 0.0f), static_cast<uint32_t>(x * x + z * z));
    EXPECT_EQ(matchState.sideChasers[1][0], 20);
    EXPECT_EQ(matchState.sideChasers[1][1], 21);

    // Team-mates all more than 2048 behind: the line is 2048 behind him.
    for (int id = 2; id <= MOT_SIDE0_LAST; id++)
        actor(id)->posX = -9000.0f;
    actor(6)->posX = 1000.0f;
    EXPECT_EQ(actForwardLine(actor(6)), -1048);
}

// The opponents' own search measures each one 4 frames ahead of where he
// stands, skips the tackled, the wall and anyone within 1024 of the player,
// and gives a tie to the later id.
TEST_F(ActTests, NearestOpponentsAheadAreMeasuredFourFramesOn)
{
    PlayerObject *p = actor(5);
    p->posX = -5000.0f;
    p->posZ = 0.0f;
    for (int id = MOT_SIDE1_FIRST; id < MOT_ACTOR_COUNT; id++) {
        actor(id)->posX = 9000.0f;
        actor(id)->posZ = 5000.0f;
        actor(id)->velX = actor(id)->velZ = 0.0f;
    }
    auto at = [](int id, float x, float vx) {
        actor(id)->posX = x;
        actor(id)->posZ = 0.0f;
        actor(id)->velX = vx;
    };
    at(14, 300.0f, 0.0f);     // 300 from the point, standing
    at(15, 600.0f, -100.0f);  // 200 from it four frames on
    at(16, 500.0f, -75.0f);   // 200 as well: the later id wins the tie
    EXPECT_EQ(actNearestOpponentsAheadAt(p, 0.0f, 0.0f), 500u * 500u);
    EXPECT_EQ(matchState.sideChasers[1][0], 16);
    EXPECT_EQ(matchState.sideChasers[1][1], 15);
    // The tackled, the wall and a man within 1024 of the player drop out.
    actor(16)->actState = ACT_ST_TACKLED;
    actor(15)->actState = ACT_ST_WALL;
    actor(14)->posX = -4100.0f;
    at(17, 1000.0f, 0.0f);
    EXPECT_EQ(actNearestOpponentsAheadAt(p, 0.0f, 0.0f), 1000u * 1000u);
    EXPECT_EQ(matchState.sideChasers[1][0], 17);
    // Exactly 1024 from the player is still within: only beyond it counts,
    // however near the point he stands.
    actor(14)->posX = -5000.0f + 1024.0f;
    EXPECT_EQ(actNearestOpponentsAheadAt(p, -3900.0f, 0.0f), 4900u * 4900u);
    EXPECT_EQ(matchState.sideChasers[1][0], 17);
}

// The forward line is the farthest team-mate's x toward the attacked goal,
// in world units, for either side; the player himself does not count.
TEST_F(ActTests, ForwardLineIsTheFarthestTeamMateOfEitherSide)
{
    for (int side : {0, 1}) {
        int first = side ? MOT_SIDE1_FIRST : 1;
        float s = side ? -1.0f : 1.0f;
        for (int id = first; id < first + MOT_SIDE_PLAYERS; id++)
            actor(id)->posX = s * -3000.0f;
        actor(first + 3)->posX = s * 2500.7f;  // the player, farthest of all
        actor(first + 7)->posX = s * 1200.9f;
        actor(first + 8)->posX = s * 800.0f;
        EXPECT_EQ(actForwardLine(actor(first + 3)), static_cast<int16_t>(s * 1200.0f)) << side;
    }
}

TEST_F(ActTests, BufferedShotPressOfComputerPlayersIsLeftAlone)
{
    PlayerObject *p = actor(9);
    p->cpuCapable = 2;
    p->act.shotMemoryFrames = 7;
    p->inputPressed = ACT_IN_SHOOT;
    EXPECT_EQ(actBufferedButtonChoice(p), 255);
    EXPECT_EQ(p->act.shotMemoryFrames, 7);
    p->cpuCapable = 0;
    actBufferedButtonChoice(p);
    EXPECT_EQ(p->act.shotMemoryFrames, 20);   // a third of a second at 60
}

// A remembered press is repeated only near the attacked goal (x 13465 for
// side 0) while the player faces both the ball's next point and the goal.
TEST_F(ActTests, BufferedShotPressRepeatsOnlyNearGoalFacingBallAndGoal)
{
    struct Row {
        const char *name;
        float       gap;    // distance in front of the goal centre
        int32_t     turn;   // facing off the line to ball and goal
        uint32_t    pressed;
        bool        ballAhead = false;   // the ball's next point along his facing
    };
    static const Row rows[] = {
        {"near, facing", 3000.0f, 0, ACT_IN_SHOOT},
        {"at 6144, not below", 6144.0f, 0, 0},
        {"just inside 6144", 6143.0f, 0, ACT_IN_SHOOT},
        {"turned 96/256", 3000.0f, 96 * 256, ACT_IN_SHOOT},
        {"turned 96/256 and part of a step", 3000.0f, 96 * 256 + 200, ACT_IN_SHOOT},
        {"turned past 96/256", 3000.0f, 96 * 256 + 256, 0},
        // The goal's own limit, with the ball straight ahead of him.
        {"goal 96/256 and part off, ball ahead", 3000.0f, 96 * 256 + 200, ACT_IN_SHOOT, true},
        {"goal past 96/256, ball ahead", 3000.0f, 97 * 256, 0, true},
    };
    PlayerObject *p = actor(9);
    p->cpuCapable = 0;
    for (const Row &r : rows) {
        p->posX = 13465.0f - r.gap;
        p->posZ = 0.0f;
        p->facing = static_cast<uint16_t>(mtAngleTo(p->posX, 0.0f, 13465.0f, 0.0f) + r.turn);
        ballObject.predX[0] = p->posX + (r.ballAhead ? static_cast<float>(mtCosMul(p->facing, 500)) : 500.0f);
        ballObject.predZ[0] = r.ballAhead ? static_cast<float>(mtSinMul(p->facing, 500)) : 0.0f;
        p->act.shotMemoryFrames = 7;
        p->inputPressed = 0;
        actBufferedButtonChoice(p);
        EXPECT_EQ(p->inputPressed, r.pressed) << r.name;
        EXPECT_EQ(p->act.shotMemoryFrames, 6) << r.name;
    }
    // With nothing remembered and nothing pressed the press stays away.
    p->posX = 10000.0f;
    p->act.shotMemoryFrames = 0;
    p->inputPressed = 0;
    actBufferedButtonChoice(p);
    EXPECT_EQ(p->inputPressed, 0u);
    EXPECT_EQ(p->act.shotMemoryFrames, 0);
}

// Both angle tests of the low-ball check count whole 1/256 turns: a part
// of a step past the limit is still within it.
TEST_F(ActTests, BallComingLowAheadAngleLimitsInWholeSteps)
{
    struct Row {
        int32_t facingOff;   // facing off the heading
        int32_t ballOff;     // heading off the way to the ball
        int32_t ahead;
    };
    static const Row rows[] = {
        {16 * 256 + 200, 0, 1}, {17 * 256, 0, 0}, {0, 32 * 256 + 200, 1}, {0, 33 * 256, 0},
    };
    PlayerObject *p = actor(5);
    p->posX = 0.0f;
    p->posZ = 0.0f;
    for (int i = 0; i < BALL_PRED_FRAMES; i++) {
        ballObject.predX[i] = 1000.0f;
        ballObject.predZ[i] = 0.0f;
        ballObject.predY[i] = 0.0f;
    }
    int32_t toBall = mtAngleTo(0.0f, 0.0f, 1000.0f, 0.0f);
    for (const Row &r : rows) {
        p->heading = static_cast<uint16_t>(toBall + r.ballOff);
        p->facing = static_cast<uint16_t>(p->heading + r.facingOff);
        EXPECT_EQ(actBallComingLowAhead(p), r.ahead) << r.facingOff << " " << r.ballOff;
    }
}

// The low ball is looked for at prediction frames 4, 6, 8 and 10, at any
// of them: a ball low ahead only at frame 10 counts, one low only at a frame
// between or after them does not.
TEST_F(ActTests, BallComingLowAheadAtAnyOfItsFourFrames)
{
    PlayerObject *p = actor(5);
    p->posX = p->posZ = 0.0f;
    p->heading = p->facing = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, 1000.0f, 0.0f));
    for (int32_t low : {4, 6, 8, 10, 5, 9, 11, 12}) {
        for (int i = 0; i < BALL_PRED_FRAMES; i++) {
            ballObject.predX[i] = 1000.0f;
            ballObject.predZ[i] = 0.0f;
            ballObject.predY[i] = -2000.0f;   // far above his head
        }
        ballObject.predY[ballPredIndex(actFramesForSpeed(low))] = 0.0f;
        bool listed = low % 2 == 0 && low <= 10;
        EXPECT_EQ(actBallComingLowAhead(p), listed ? 1 : 0) << "low at frame " << low;
    }
}

// Pressure (an opponent by the ball's point 8 frames on, or the opposing
// chaser by the player) or a touch motion gives the top level; otherwise the
// touch ability above 70 sets it in steps of 7.
TEST_F(ActTests, DribbleTouchLevelByPressureAndTouch)
{
    static uint32_t touchRaw;
    MtFlowService flow = {};
    flow.abilityWord = [](const PlayerObject *, int32_t w) { return w == 2 ? touchRaw << 21 : 0u; };
    mtFlowServiceSet(&flow);
    MtTeamAiService ai = {};
    ai.nearestTwoToPoint = [](int32_t side, float, float, int32_t) {
        matchState.sideChasers[side][0] = 20;
        matchState.sideChasers[side][1] = 255;
    };
    mtTeamAiServiceSet(&ai);
    struct Row {
        float    nearBall, chaser;   // opponent 20 from the ball, chaser 21 from the player
        uint16_t motion;
        uint32_t raw;                // 82 scales to 70, 83 to 71, 95 to 91
        int32_t  level;
    };
    static const Row rows[] = {
        {256.0f, 5000.0f, 0, 82, 4},  {257.0f, 5000.0f, 0, 82, 0},  {257.0f, 288.0f, 0, 82, 4},
        {257.0f, 289.0f, 0, 83, 0},   {257.0f, 289.0f, 0, 95, 3},   {257.0f, 289.0f, 74, 82, 4},
        {257.0f, 289.0f, 0, 100, 4},   // 100 scales to 100: 30 / 7 is 4, not 5
    };
    installClips(0, {{0, 40, 0, 0, 0}, {74, 40, 0, 0, 0}});
    PlayerObject *p = actor(5);
    p->posX = 0.0f;
    p->posZ = 2000.0f;
    ballObject.predX[8] = 0.0f;
    ballObject.predZ[8] = 0.0f;
    matchState.padFocusId[1][0] = 21;
    for (const Row &r : rows) {
        touchRaw = r.raw;
        actor(20)->posX = r.nearBall;
        actor(20)->posZ = 0.0f;
        actor(21)->posX = r.chaser;
        actor(21)->posZ = 2000.0f;
        play(p, r.motion, 0.0f);
        EXPECT_EQ(actDribbleTouchLevel(p), r.level) << r.nearBall << " " << r.chaser << " " << r.raw;
    }
    mtTeamAiServiceSet(nullptr);
    mtFlowServiceSet(nullptr);
}

TEST_F(ActTests, RunOntoBallWithTheBallFaster)
{
    // A falling ball 100 units ahead; he runs 4000 slower than the ball, so
    // the reach is 208 - 250 = -42 and the radius test uses 1764.
    PlayerObject *p = actor(10);
    play(p, 0, 0.0f);
    p->posX = 0.0f;
    p->posZ = 0.0f;
    p->heading = 0;
    p->speed = 6000;
    ballObject.speed = 10000;
    ballObject.direction = 0;
    ballObject.vertSpeed = 4000.0f;
    for (int i = 0; i < 224; i++) {
        ballObject.predX[i] = 40.0f;
        ballObject.predY[i] = -200.0f;
        ballObject.predZ[i] = 0.0f;
    }
    matchState.padFocusId[1][0] = 20;
    actor(20)->posX = 5000.0f;
    EXPECT_EQ(actCanRunOntoBall(p, 0), 1);   // 1600 < 1764
    ballObject.predX[0] = 43.0f;
    EXPECT_EQ(actCanRunOntoBall(p, 0), 0);   // 1849
}

// Away from pressure the dribble kick's extra speed is one draw below
// 2 x (99 - strikeSkill) until more than one strike is done, then 0 without
// a draw; the opposing chaser in a challenge in front of him gives 768 and
// more.
TEST_F(ActTests, PressureKickExtraDrawsOnlyWhileItCounts)
{
    static const uint32_t raw = 82;   // strikeSkill 70
    MtFlowService flow = {};
    flow.abilityWord = [](const PlayerObject *, int32_t w) { return w == 5 ? raw << 14 : 0u; };
    mtFlowServiceSet(&flow);
    PlayerObject *p = actor(5), *o = actor(20);
    p->posX = p->posZ = 0.0f;
    p->facing = 0;
    matchState.padFocusId[1][0] = 20;
    static const struct {
        float   ox;
        uint8_t state, strikeDone;
        int32_t lo, hi;   // the answer lies in [lo, hi)
        bool    draws;
    } rows[] = {{3000.0f, ACT_ST_RUN_TO_TARGET, 1, 0, 58, true},
                {3000.0f, ACT_ST_RUN_TO_TARGET, 2, 0, 1, false},
                {3000.0f, ACT_ST_CHALLENGE, 2, 768, 768 + 232, true}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(r.state) << " strikes " << int(r.strikeDone));
        o->posX = r.ox;
        o->posZ = 0.0f;
        o->actState = r.state;
        matchState.strikeDone = r.strikeDone;
        mtRandomSeedSet(9);
        int32_t v = actPressureKickExtra(p);
        EXPECT_GE(v, r.lo);
        EXPECT_LT(v, r.hi);
        EXPECT_EQ(mtRandomSeedGet() != 9u, r.draws);
    }
    matchState.strikeDone = 0;
    mtFlowServiceSet(nullptr);
}

TEST_F(ActTests, SkillTestsByTheAbilityWords)
{
    static uint32_t words[13];
    MtFlowService flow = {};
    flow.abilityWord = [](const PlayerObject *, int32_t w) { return words[w]; };
    mtFlowServiceSet(&flow);
    PlayerObject *p = actor(7);
    // c and v both 40 or less with bit 29 clear: never.
    words[11] = 40;
    words[10] = 30u << 17;
    mtRandomSeedSet(5);
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(actSkillCheck(p), 0);
    words[8] = 1u << 29;
    EXPECT_EQ(actSkillCheck(p), 1);
    // Height 148 + 35 = 183 cm: scaling by height changes nothing.
    words[11] = 35u << 26;
    EXPECT_EQ(actScaleByHeight(p, -420), -420);
    EXPECT_EQ(actUnscaleByHeight(p, 183), 183);
    mtFlowServiceSet(nullptr);
}

}  // namespace

namespace {

using ControlLevel = ActorTest;

TEST_F(ControlLevel, ByControlKindAndSlot)
{
    PlayerObject *p = actor(6);
    p->cpuCapable = 0;
    EXPECT_EQ(mtPlayerControlLevel(p), 0);   // no slot holds him
    slot(0, 0, 0, 0);
    mtPadSlots[0].actor = 6;
    EXPECT_EQ(mtPlayerControlLevel(p), 2);
    mtPadSlots[0].switchStyle = 1;
    EXPECT_EQ(mtPlayerControlLevel(p), 1);
    p->cpuCapable = 2;
    EXPECT_EQ(mtPlayerControlLevel(p), 0);
    // Kind 1 with the ball: 1 whatever the slots say.
    p->cpuCapable = 1;
    mtPadSlots[0].actor = MT_NO_ACTOR;
    matchState.ballOwnerId = 6;
    EXPECT_EQ(mtPlayerControlLevel(p), 1);
}

}  // namespace

namespace {

using ActLanes = ActorTest;

TEST_F(ActLanes, FreeShotLaneAtAngleZeroAnswersOne)
{
    PlayerObject *p = actor(10);
    ballTestPlace(5000.0f, 0.0f);
    actor(12)->posZ = 6000.0f;   // the opposing keeper out of the lane
    p->act.shotTargetZ = 77;
    EXPECT_EQ(actShotLaneFree(p, 13465, 0), 1);
    EXPECT_EQ(p->act.shotTargetZ, 0);
    EXPECT_EQ(actShotLaneFree(p, 13465, -600), mtAngleTo(5000.0f, 0.0f, 13465.0f, -600.0f));
    EXPECT_EQ(p->act.shotTargetZ, -600);
}

// A human's shot lane is blocked by an opponent 2000 out up to 24/256 off
// it, and only up to 8/256 while the opposing keeper is busy.
TEST_F(ActLanes, ShotLaneToleranceNarrowsWhileTheKeeperIsBusy)
{
    static const struct {
        bool keeperBusy;
        int32_t off;   // the blocker's angle off the lane, Angle16
        bool free;
    } rows[] = {{false, 24 * 256 + 100, false}, {false, 25 * 256 + 100, true},
                {true, 8 * 256 + 100, false},   {true, 9 * 256 + 100, true}};
    for (const auto &r : rows) {
        PlayerObject *p = actor(10);
        p->cpuCapable = 0;
        p->posX = 4800.0f;
        p->posZ = 0.0f;
        ballTestPlace(5000.0f, 0.0f);
        actor(12)->posX = 13000.0f;
        actor(12)->posZ = 6000.0f;
        actor(12)->actState = r.keeperBusy ? ACT_ST_GK_LAND : ACT_ST_RUN_TO_TARGET;
        PlayerObject *o = actor(15);
        o->posX = 5000.0f + 2000.0f * std::cos(float(r.off) * 6.2831853f / 65536.0f);
        o->posZ = 2000.0f * std::sin(float(r.off) * 6.2831853f / 65536.0f);
        o->velX = o->velZ = 0.0f;
        EXPECT_EQ(actShotLaneFree(p, 13465, 0) != 0, r.free) << r.keeperBusy << " " << r.off;
    }
}

// The opposing chaser nearer than the ball blocks the way to it within
// 16/256 of the ball's direction while he is inside 512 units, within 8/256
// farther out; he stands before the ball within 48/256 of it.
TEST_F(ActLanes, OpponentBeforeTheBallByAngleAndDistance)
{
    static const struct {
        float   dist;
        int32_t steps;   // off the ball's direction, in 1/256 of a turn
        int32_t clear, before;
    } rows[] = {{400.0f, 12, 0, 1}, {600.0f, 12, 1, 1}, {600.0f, 8, 0, 1}, {600.0f, 48, 1, 1}, {600.0f, 49, 1, 0}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.dist << " at " << r.steps << "/256");
        PlayerObject *p = actor(10);
        p->posX = p->posZ = 0.0f;
        p->ballAngle = 0;
        ballTestPlace(2000.0f, 0.0f);
        matchState.padFocusId[1][0] = 20;
        float a = float(r.steps * 256 + 100) * 6.2831853f / 65536.0f;
        actor(20)->posX = r.dist * std::cos(a);
        actor(20)->posZ = r.dist * std::sin(a);
        EXPECT_EQ(actOpponentBeforeBall(p), r.before);
        EXPECT_EQ(actBallPointClear(p, 2, 0), r.clear);
    }
}

TEST_F(ActLanes, ClearWayInModeTwoRewritesTheOwnPair)
{
    PlayerObject *p = actor(10);
    p->posX = 0.0f;
    p->posZ = 0.0f;
    p->ballAngle = 0;
    ballTestPlace(2000.0f, 0.0f);
    // The opposing nearest stands far off the way.
    matchState.padFocusId[1][0] = 20;
    actor(20)->posX = 0.0f;
    actor(20)->posZ = 6000.0f;
    matchState.sideChasers[0][0] = matchState.sideChasers[0][1] = 0;
    EXPECT_EQ(actBallPointClear(p, 2, 0), 1);
    EXPECT_NE(matchState.sideChasers[0][0], 0);
    // Standing on the ball's point blocks it.
    actor(20)->posX = 2000.0f;
    actor(20)->posZ = 100.0f;
    EXPECT_EQ(actBallPointClear(p, 2, 0), 0);
}

#ifndef NDEBUG
using ActMotionChecks = ActorTest;

TEST_F(ActMotionChecks, IdWithoutAClipAsserts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    motTableResetForTests();
    EXPECT_DEATH(actMotStart(actor(5), 777, 0.0f), "without a clip");
}
#endif

}  // namespace
