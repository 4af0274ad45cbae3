// The stoppage scenes in a running match: the offside scene with the
// assistant on the touchline of the offside's half and the free kick after
// it; the corner-taker scene only on the corners the taker's side bit picks,
// always back to the corner; the watchers counted per side; a pressed
// keeper's catch and standing reactions; the appeal gestures when the
// offside window closes.
#include <gtest/gtest.h>

#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_actors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/clock.h"
#include "prg/match/present/look.h"
#include "prg/scenes/stop_local.h"
#include "prg/scenes/stop_pending.h"
#include "prg/match/people/squad.h"
#include "prg/scene/scene.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tests/scenes/scene_match_fixture.h"

namespace {

class StopScene : public ::testing::Test {
protected:
    void SetUp() override { sceneMatchInPlay(5); }
    void TearDown() override { std::memset(mtPadPorts, 0, sizeof mtPadPorts); }
    static void enter(uint8_t phase)
    {
        mtPhaseSet(MT_LEVEL_PHASE, phase);
        mtPhaseSet(MT_LEVEL_STEP, 0);
    }
    static uint8_t phase() { return mtPhaseGet(MT_LEVEL_PHASE); }
    static uint8_t step() { return mtPhaseGet(MT_LEVEL_STEP); }
    // The first outfield team-mate of the offside player o.
    static PlayerObject *offsideMate(const PlayerObject *o)
    {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            if (&motPlayers[id] != o && motPlayers[id].side == o->side && motPlayers[id].outfield != 0)
                return &motPlayers[id];
        return nullptr;
    }
};

// An offside at either end: the players react in state 81, the assistant
// raises his flag on the touchline of that half (z by the sign of x), the
// replay of kind 1 follows and then the offside's free kick.  A skip of the
// reaction shot fades to black and the picture clears again for the flag.
TEST_F(StopScene, OffsideShowsTheAssistantThenTheFreeKick)
{
    const struct {
        float x;
        bool skip;
    } cases[] = {{5200.0f, false}, {-4700.0f, false}, {5200.0f, true}};
    for (const auto &c : cases) {
        float x = c.x;
        SCOPED_TRACE(x);
        SCOPED_TRACE(c.skip);
        SetUp();
        matchState.kickerId = 9;
        matchState.offsideLineX = x;
        ballObject.posX = x;
        enter(MT_PHASE_AFTER_OFFSIDE);
        bool flagShot = false, reacted = false, placed = false;
        int clearest = 255, darkest = 0;
        int f = 0;
        for (; f < 3000 && phase() == MT_PHASE_AFTER_OFFSIDE; f++) {
            mtPadPorts[0].pressed = c.skip && step() == 1 ? 0x10000 : 0;
            mtMatchTick();
            if (phase() == MT_PHASE_AFTER_OFFSIDE && step() < 5)
                darkest = std::max(darkest, int(mtFadeLevel()));
            for (int id = 1; id < MOT_ACTOR_COUNT; id++)
                reacted = reacted || motPlayers[id].actState == ACT_ST_AFTER_OFFSIDE;
            const PlayerObject *a = &motPlayers[0];
            if (phase() == MT_PHASE_AFTER_OFFSIDE && step() == 6 && a->actState == ACT_ST_AFTER_OFFSIDE &&
                a->actSub == 13) {
                flagShot = true;
                clearest = std::min(clearest, int(mtFadeLevel()));
                // Placed at (x, +-8985) one frame of his flag motion ago.
                if (!placed) {
                    EXPECT_NEAR(a->posX, x, 64.0f);
                    EXPECT_NEAR(a->posZ, x < 0.0f ? -8985.0f : 8985.0f, 64.0f);
                    placed = true;
                }
                EXPECT_EQ(a->motion->motionId, 1434);
            }
        }
        EXPECT_TRUE(reacted);
        EXPECT_TRUE(flagShot);
        // Black at the cut: the fade-in starts in the frame the fade-out ends.
        EXPECT_EQ(darkest, c.skip ? 240 : 0);
        EXPECT_EQ(clearest, 0) << "the picture clears for the flag shot";
        ASSERT_EQ(phase(), MT_PHASE_REPLAY);
        EXPECT_EQ(rplKindGet(), 1);
        EXPECT_EQ(motPlayers[0].motion->motionId, 0);
        for (f = 0; f < 600 && phase() == MT_PHASE_REPLAY; f++)
            mtMatchTick();
        EXPECT_EQ(phase(), MT_PHASE_OFFSIDE);
    }
}

// The assistant put on the touchline for the flag shot has his model's
// culling reset, so he counts as on screen from his first frame there.
int s_cullCleared[MOT_ACTOR_COUNT];
void recordCullClear(const PlayerObject *q) { s_cullCleared[q->id] += 1; }

TEST_F(StopScene, OffsideAssistantIsShownWithHisCullingReset)
{
    const MtFlowService saved = mtFlow;
    MtFlowService flow = mtFlow;
    flow.actorCullClear = recordCullClear;
    mtFlowServiceSet(&flow);
    std::fill(std::begin(s_cullCleared), std::end(s_cullCleared), 0);
    matchState.kickerId = 9;
    matchState.offsideLineX = 5200.0f;
    ballObject.posX = 5200.0f;
    enter(MT_PHASE_AFTER_OFFSIDE);
    int f = 0;
    for (; f < 3000 && !(phase() == MT_PHASE_AFTER_OFFSIDE && step() == 6); f++)
        mtMatchTick();
    mtFlowServiceSet(&saved);
    ASSERT_EQ(step(), 6);
    EXPECT_EQ(s_cullCleared[0], 1);
}

// Without the offside player's own reaction (his motion inactive, so he
// never enters the reaction state) the reaction shot ends on its count:
// the frame whose count before the step reaches 7 seconds, so 7F + 1 frames
// of the shot's frame step over steps 1 and 2.
TEST_F(StopScene, OffsideReactionShotLastsSevenSecondsByItsCount)
{
    for (int rate : {60, 50}) {
        SetUp();
        const auto saved = gameSettings.frameRate;
        gameSettings.frameRate = uint8_t(rate);
        matchState.kickerId = 9;
        matchState.offsideLineX = 5200.0f;
        ballObject.posX = 5200.0f;
        motPlayers[9].motion->live = 0;
        enter(MT_PHASE_AFTER_OFFSIDE);
        mtMatchTick();
        ASSERT_EQ(step(), 1);
        int n = 0;
        while (n < 2000 && phase() == MT_PHASE_AFTER_OFFSIDE && (step() == 1 || step() == 2)) {
            mtMatchTick();
            n++;
        }
        gameSettings.frameRate = saved;
        EXPECT_EQ(n, 7 * rate + 1) << rate << " Hz";
    }
}

// A running offender, and a running team-mate near him, blend into the
// jog 600 at that motion's own sync start (twice its start byte), whatever
// run motion they were playing before.
TEST_F(StopScene, OffsideRunnersJogOnFromTheJogsSyncStart)
{
    matchState.kickerId = 9;
    PlayerObject *o = phsOffsidePlayer();
    PlayerObject *m = offsideMate(o);
    ASSERT_NE(m, nullptr);
    m->posX = o->posX + 300.0f;
    m->posZ = o->posZ;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].actState = ACT_ST_FREE_RUN;   // nobody watching yet
    const float jogStart = motRecTime(motGetClip(MOT_ID_JOG)->syncStart);
    for (PlayerObject *p : {o, m}) {
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        ASSERT_NE(motRecTime(p->motion->record.syncStart), jogStart) << "a run clip with another window";
        p->facing = p->heading = 0x1000;
        p->speed = 3000;
        SceneActorWork work{};
        SceneActor a{p, &work};
        mtRandomSeedSet(77);
        EXPECT_EQ(phsOffsideReactStart(&a), 1);
        EXPECT_EQ(p->motion->motionId, 600);
        EXPECT_EQ(p->motion->time, jogStart) << "player " << int(p->id);
        // He jogs 10-39 frames; a team-mate on the same jog 2-6 after him.
        mtRandomSeedSet(77);
        int32_t loop = p == o ? mtRandom(30) + 10 : o->keeper.sceneLoopCount + 2 + mtRandom(5);
        EXPECT_EQ(p->keeper.sceneLoopCount, loop) << "player " << int(p->id);
        p->actState = ACT_ST_FREE_RUN;
    }
}

// A team-mate near the offside player walks on (808, 10-14 frames) when he
// moves straight on at 513-2048, else stands (1161, 12-13 frames); one
// farther than 2048 does not react.  Standing, his gesture comes from the
// standing table, and a code another watcher already plays gives way: 58
// to 33, any other code to 58.
TEST_F(StopScene, OffsideMatesWalkOrStandAndAvoidTheGesturesPlayed)
{
    matchState.kickerId = 9;
    PlayerObject *o = phsOffsidePlayer();
    PlayerObject *m = offsideMate(o);
    ASSERT_NE(m, nullptr);
    o->posX = float(int32_t(o->posX));
    o->posZ = float(int32_t(o->posZ));
    SceneActor *a = phsActorGet(m->id);
    const struct {
        float dx;
        uint16_t turn;
        int32_t speed;
        int32_t started;
        uint16_t motion;
        int32_t base, spread;
    } rows[] = {
        {300.0f, 0, 1000, 1, 808, 10, 5},    {300.0f, 511, 1000, 1, 808, 10, 5},
        {300.0f, 512, 1000, 1, 1161, 12, 2}, {300.0f, 0, 512, 1, 1161, 12, 2},
        {300.0f, 600, 3000, 1, 1161, 12, 2}, {2048.0f, 0, 1000, 1, 808, 10, 5},
        {2049.0f, 0, 1000, 0, 0, 0, 0},
    };
    for (const auto &row : rows) {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            motPlayers[id].actState = ACT_ST_FREE_RUN;
        m->posX = o->posX + row.dx;
        m->posZ = o->posZ;
        m->facing = 0x1000;
        m->heading = uint16_t(0x1000 + row.turn);
        m->speed = row.speed;
        motStart(m->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        mtRandomSeedSet(31);
        EXPECT_EQ(phsOffsideReactStart(a), row.started) << row.dx << " " << row.turn << " " << row.speed;
        if (!row.started) {
            EXPECT_EQ(m->actState, ACT_ST_FREE_RUN);
            EXPECT_EQ(m->motion->motionId, MOT_ID_RUN_WITH_BALL);
            continue;
        }
        mtRandomSeedSet(31);
        EXPECT_EQ(m->motion->motionId, row.motion) << row.dx << " " << row.turn << " " << row.speed;
        EXPECT_EQ(m->keeper.sceneLoopCount, row.base + mtRandom(row.spread))
            << row.dx << " " << row.turn << " " << row.speed;
    }

    static const uint8_t standing[6] = {58, 22, 39, 33, 13, 129};
    PlayerObject *q = &motPlayers[o->id == 10 ? 11 : 10];
    bool pick58 = false, pickOther = false;
    for (uint32_t seed = 1; seed <= 24; seed++) {
        for (bool carried : {false, true}) {
            for (int id = 1; id < MOT_ACTOR_COUNT; id++)
                motPlayers[id].actState = ACT_ST_FREE_RUN;
            mtRandomSeedSet(seed);
            const uint8_t code = standing[mtRandom(6)];
            (code == 58 ? pick58 : pickOther) = true;
            q->actState = ACT_ST_WATCH;
            q->actSub = 6;
            phsRecords.work[q->id].actionTag = carried ? code : 0;
            m->actState = ACT_ST_WATCH;
            m->actSub = 7;
            a->work->actionTag = 0;
            motStart(m->motion.get(), MOT_ID_STAND_STOPPAGE, 0.0f);
            m->keeper.sceneLoopCount = 1;
            // Facing the halfway line already: no turn alters the code.
            m->facing = uint16_t(mtAngleTo(m->posX, m->posZ, 0.0f, m->posZ));
            mtRandomSeedSet(seed);
            phsOffsideReact(a);
            const uint8_t want = !carried ? code : code == 58 ? 33 : 58;
            EXPECT_EQ(a->work->actionTag, want) << "seed " << seed << " carried " << carried;
            EXPECT_EQ(m->actSub, 6);
        }
    }
    EXPECT_TRUE(pick58 && pickOther);
}

// The side-bit rule over the four corners, and in a running match the
// scene plays (the taker carries the ball in sub-state 18) or not, and
// always hands back to the corner at step 8.
TEST_F(StopScene, CornerSceneFollowsTheSideBit)
{
    struct Case {
        float x, z;
        int32_t bit, plays;
    };
    static const Case cases[] = {
        {13465.0f, 8729.0f, 0, 1},   {13465.0f, 8729.0f, 1, 0},   {-13465.0f, -8729.0f, 0, 1},
        {-13465.0f, -8729.0f, 1, 0}, {13465.0f, -8729.0f, 1, 1},  {13465.0f, -8729.0f, 0, 0},
        {-13465.0f, 8729.0f, 1, 1},  {-13465.0f, 8729.0f, 0, 0},  {0.0f, 8729.0f, 1, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(phsCornerScenePlays(c.x, c.z, c.bit), c.plays) << c.x << " " << c.z << " " << c.bit;

    for (const Case &c : {cases[0], cases[1], cases[4]}) {
        SCOPED_TRACE(c.bit);
        SetUp();
        uint8_t taker = 10;
        matchState.kickerId = taker;
        matchState.stoppageX = c.x;
        matchState.stoppageZ = c.z;
        MatchPlayerRecord *r = mtPlayerRecordOf(&motPlayers[taker]);
        ASSERT_NE(r, nullptr);
        r->abilityWords[6] = (r->abilityWords[6] & ~(1u << 21)) | (uint32_t(c.bit) << 21);
        enter(MT_PHASE_CORNER_SCENE);
        bool carried = false;
        for (int f = 0; f < 1200 && phase() == MT_PHASE_CORNER_SCENE; f++) {
            mtMatchTick();
            const PlayerObject *t = &motPlayers[taker];
            carried = carried || (t->actState == ACT_ST_WATCH && t->actSub == 18);
        }
        EXPECT_EQ(carried, c.plays != 0);
        EXPECT_EQ(phase(), MT_PHASE_CORNER);
        EXPECT_EQ(step(), 8);
    }
}

// Team-mates are counted on the caller's own side: 2-11 for ids 1-11,
// 13-22 for ids 12-22 (the keeper of side 1 counts side 1), all for 0.
TEST_F(StopScene, WatchersCountOnTheCallersSide)
{
    for (PlayerObject &p : motPlayers)
        p.actState = ACT_ST_RUN_TO_TARGET;
    for (uint8_t id : {1, 2, 5, 12, 13}) {
        motPlayers[id].actState = ACT_ST_WATCH;
        motPlayers[id].actSub = 7;
        phsRecords.work[id].actionTag = 50;
    }
    EXPECT_EQ(phsCountWatchersBySub(7, 1), 2);
    EXPECT_EQ(phsCountWatchersBySub(7, 11), 2);
    EXPECT_EQ(phsCountWatchersBySub(7, 12), 1);
    EXPECT_EQ(phsCountWatchersBySub(7, 22), 1);
    EXPECT_EQ(phsCountWatchersBySub(7, 0), 5);
    EXPECT_EQ(phsCountWatchersByTag(50, 12), 1);
    EXPECT_EQ(phsCountWatchersByTag(50, 0), 5);
    EXPECT_EQ(phsCountWatchersByTag(51, 0), 0);
}

// A keeper pressed by an opponent at a dead ball, on the half of the cases
// its first draw picks, tries the catch reaction first (holding a caught
// ball: the watchers' stand-up, sub-state 12), then the standing reaction
// (on the ground at the end of a save: a turn action, sub-state 13).  A
// keeper who merely stands facing the pitch gets neither.  The other half
// leaves all of them to the resting reactions near the goal, which none
// of them qualifies for.
TEST_F(StopScene, PressedKeeperTriesTheCatchThenTheStandingReaction)
{
    PlayerObject *k = &motPlayers[1];
    ASSERT_EQ(k->side, 0);
    for (int id = 2; id < MOT_ACTOR_COUNT; id++) {
        motPlayers[id].posX = 0.0f;
        motPlayers[id].posZ = float(400 * id);
    }
    motPlayers[13].posX = -12300.0f;   // an opponent 200 from the keeper
    motPlayers[13].posZ = 0.0f;
    k->posX = -12500.0f;
    k->posZ = 0.0f;
    k->posY = 0.0f;
    k->facing = k->heading = 0;        // toward the pitch
    for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
        float dx = motPlayers[id].posX - k->posX, dz = motPlayers[id].posZ - k->posZ;
        k->playerDistSq[id] = uint32_t(dx * dx + dz * dz);
    }
    matchState.lastTouchers[0] = 2;    // his own side touched last: mode 1 takes him
    ballObject.contactKind = 0;
    const struct {
        uint16_t motion;
        bool     atEnd;
        int32_t  reacts;
        uint8_t  sub;
    } rows[] = {{542, false, 1, 12}, {414, true, 1, 13}, {0, false, 0, 0}};
    for (const auto &row : rows) {
        int first = 0, other = 0;
        for (uint32_t seed = 1; seed <= 16; seed++) {
            mtRandomSeedSet(seed);
            bool pressedCase = mtRandom(2) == 0;
            mtRandomSeedSet(seed);
            k->actState = ACT_ST_RUN_TO_TARGET;
            k->actSub = 0;
            MotionInstance *mi = k->motion.get();
            motStart(mi, row.motion, 0.0f);
            if (row.atEnd)
                mi->time = float(motFrameCount(row.motion) - 2);
            int32_t r = phsKeeperReact(1, phsActorGet(1));
            if (!pressedCase) {
                other++;
                EXPECT_EQ(r, 0) << row.motion << " seed " << seed;
                continue;
            }
            first++;
            EXPECT_EQ(r, row.reacts) << row.motion << " seed " << seed;
            EXPECT_EQ(k->actState, row.reacts ? 71 : 7) << row.motion << " seed " << seed;
            EXPECT_EQ(k->actSub, row.sub) << row.motion << " seed " << seed;
        }
        EXPECT_GT(first, 0);
        EXPECT_GT(other, 0);
    }
}

// A pressed keeper facing his goal line: standing or braking he counts as
// resting and reacts with 96; walking (808) he has his own reaction 98; in a
// motion that only rests a scene action (1032) he gets neither.
TEST_F(StopScene, PressedKeeperFacingHisLineReactsByHisMotion)
{
    PlayerObject *k = &motPlayers[1];
    for (int id = 2; id < MOT_ACTOR_COUNT; id++) {
        motPlayers[id].posX = 0.0f;
        motPlayers[id].posZ = float(400 * id);
    }
    motPlayers[13].posX = -12300.0f;
    motPlayers[13].posZ = 0.0f;
    k->posX = -12500.0f;
    k->posZ = 0.0f;
    k->posY = 0.0f;
    k->facing = k->heading = uint16_t(mtAngleTo(k->posX, k->posZ, -13465.0f, 0.0f));
    for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
        float dx = motPlayers[id].posX - k->posX, dz = motPlayers[id].posZ - k->posZ;
        k->playerDistSq[id] = uint32_t(dx * dx + dz * dz);
    }
    matchState.lastTouchers[0] = 2;
    ballObject.contactKind = 0;
    const struct {
        uint16_t motion;
        int32_t  code;
    } rows[] = {{540, 96}, {318, 96}, {794, 96}, {795, 96}, {283, 96}, {280, 96},
                {292, 96}, {640, 96}, {1161, 96}, {808, 98}, {1032, 0}};
    for (const auto &row : rows) {
        uint32_t seed = 1;
        for (;; seed++) {
            mtRandomSeedSet(seed);
            if (mtRandom(2) == 0 && mtRandom(100) >= 21)
                break;
        }
        mtRandomSeedSet(seed);
        k->actState = ACT_ST_RUN_TO_TARGET;
        k->actSub = 0;
        motStart(k->motion.get(), row.motion, 0.0f);
        phsActorGet(1)->work->actionTag = 0;
        int32_t r = phsKeeperReact(1, phsActorGet(1));
        EXPECT_EQ(r, row.code ? 1 : 0) << row.motion;
        if (row.code) {
            EXPECT_EQ(phsActorGet(1)->work->actionTag, row.code) << row.motion;
        }
    }
}

// A resting keeper near his goal and facing it, with nobody pressing him,
// reacts on 21 draws in 100 (the draw of 100 below 21), whichever way the
// first draw of two went; at 21 he does not.
TEST_F(StopScene, QuietKeeperNearHisGoalReactsOnTwentyOneInAHundred)
{
    PlayerObject *k = &motPlayers[1];
    for (int id = 2; id < MOT_ACTOR_COUNT; id++) {
        motPlayers[id].posX = 0.0f;
        motPlayers[id].posZ = float(400 * id);
    }
    k->posX = -12800.0f;
    k->posZ = 0.0f;
    k->posY = 0.0f;
    k->facing = k->heading = uint16_t(mtAngleTo(k->posX, k->posZ, -13465.0f, 0.0f));
    for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
        float dx = motPlayers[id].posX - k->posX, dz = motPlayers[id].posZ - k->posZ;
        k->playerDistSq[id] = uint32_t(dx * dx + dz * dz);
    }
    matchState.lastTouchers[0] = 2;
    ballObject.contactKind = 0;
    int seen[2][2] = {};
    for (uint32_t i = 1; i < 4000; i++) {
        uint32_t seed = i * 2654435761u;
        mtRandomSeedSet(seed);
        int32_t first = mtRandom(2), chance = mtRandom(100);
        if (chance != 20 && chance != 21)
            continue;
        seen[first != 0][chance == 20]++;
        mtRandomSeedSet(seed);
        k->actState = ACT_ST_RUN_TO_TARGET;
        k->actSub = 0;
        motStart(k->motion.get(), MOT_ID_STAND, 0.0f);
        phsActorGet(1)->work->actionTag = 0;
        EXPECT_EQ(phsKeeperReact(1, phsActorGet(1)), chance == 20 ? 1 : 0) << "seed " << seed;
    }
    for (auto &byFirst : seen)
        for (int n : byFirst)
            EXPECT_GT(n, 0);
}

// A player's dead-ball reaction by where he faces and how fast he goes, on
// the draw that sends him to his place for the restart (30, the highest that
// does): facing away from the ball (more than a quarter turn) he never
// reacts, whatever the draw; facing it he stays put standing and walks on
// with 128 at a jog.
TEST_F(StopScene, DeadBallReactionByFacingAndSpeed)
{
    PlayerObject *p = &motPlayers[5];
    SceneActor *a = phsActorGet(5);
    ASSERT_FALSE(motIsKeeperId(p->id));
    p->posX = 0.0f;
    p->posZ = 0.0f;
    ballObject.predX[0] = 2000.0f;
    ballObject.predZ[0] = 500.0f;
    uint16_t toBall = uint16_t(mtAngleTo(p->posX, p->posZ, ballObject.predX[0], ballObject.predZ[0]));
    uint32_t walkSeed = 1;
    for (;; walkSeed++) {
        mtRandomSeedSet(walkSeed);
        if (mtRandom(100) == 30)
            break;
    }
    const struct {
        uint16_t facing;
        int32_t  speed;
        int32_t  reacts;
    } rows[] = {{toBall, 0, 0},
                {toBall, 1500, 1},
                {uint16_t(toBall + 0x4100), 1500, 0},
                {uint16_t(toBall + 0x8000), 0, 0},
                {uint16_t(toBall - 0x4100), 3000, 0}};
    for (const auto &row : rows) {
        for (uint32_t seed : {walkSeed, 1u, 2u, 3u, 4u}) {
            if (row.facing == toBall && seed != walkSeed)
                continue;
            mtRandomSeedSet(seed);
            motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
            p->facing = p->heading = row.facing;
            p->speed = row.speed;
            p->actState = ACT_ST_RUN_TO_TARGET;
            p->actSub = 0;
            a->work->actionTag = 0;
            int32_t r = phsDeadBallReact(a);
            EXPECT_EQ(r, row.reacts) << row.speed << " seed " << seed;
            if (row.reacts) {
                EXPECT_EQ(p->actState, ACT_ST_WATCH);
                EXPECT_EQ(p->actSub, 8);
                EXPECT_EQ(a->work->actionTag, 128);
            } else {
                EXPECT_EQ(p->actState, ACT_ST_RUN_TO_TARGET) << row.speed << " seed " << seed;
            }
        }
    }
}

// Only the walk to the place drawn first (random(100) below 31) turns a
// jogging player toward his restart target; a jogger who walks on only as
// "anyone else" (here his run is not straight) sets the target and keeps
// the heading he was given.
TEST_F(StopScene, DeadBallWalkOnTurnsHimOnlyOnTheDrawnWalkToThePlace)
{
    PlayerObject *p = &motPlayers[5];
    SceneActor *a = phsActorGet(5);
    p->posX = 0.0f;
    p->posZ = 0.0f;
    ballObject.predX[0] = 2000.0f;
    ballObject.predZ[0] = 500.0f;
    uint16_t toBall = uint16_t(mtAngleTo(p->posX, p->posZ, ballObject.predX[0], ballObject.predZ[0]));
    auto seedDrawing = [](bool below31) {
        for (uint32_t seed = 1;; seed++) {
            mtRandomSeedSet(seed);
            if ((mtRandom(100) < 31) == below31)
                return seed;
        }
    };
    for (bool drawn : {true, false}) {
        mtRandomSeedSet(seedDrawing(drawn));
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        p->facing = toBall;
        p->heading = uint16_t(toBall + 0x2000);   // not a straight run
        p->speed = 1500;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 0;
        p->targetFacing = 0x1234;
        a->work->actionTag = 0;
        ASSERT_EQ(phsDeadBallReact(a), 1) << drawn;
        EXPECT_EQ(p->actSub, 8) << drawn;
        EXPECT_EQ(a->work->actionTag, 128) << drawn;
        uint16_t toTarget = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
        EXPECT_EQ(p->targetFacing, drawn ? toTarget : 0x1234) << drawn;
    }
}

// A player running straight at the ball 2000 toward his own goal (his run
// clip, speed 4000, waiting for his dead-ball reaction): the straight run
// the walk-on rules test for.
void straightRunnerTowardBall(SceneActor *a, float own)
{
    PlayerObject *p = a->player;
    ballObject.predX[0] = p->posX - own * 2000.0f;
    ballObject.predZ[0] = 0.0f;
    uint16_t toBall = uint16_t(mtAngleTo(p->posX, p->posZ, ballObject.predX[0], ballObject.predZ[0]));
    motStart(p->motion.get(), MOT_ID_RUN_IN_TURN, 0.0f);
    p->facing = p->heading = toBall;
    p->speed = 4000;
    p->actState = ACT_ST_RUN_TO_TARGET;
    p->actSub = 0;
    a->work->actionTag = 0;
}

// A running player far from the last toucher, in his own half, walks on
// with 112 in the run he is in: only the 112 of the appeal near the
// toucher switches him to the jog 597 first.
TEST_F(StopScene, DeadBallRunnerFarFromTheToucherWalksOnInHisRun)
{
    PlayerObject *p = &motPlayers[5], *l = &motPlayers[16];
    SceneActor *a = phsActorGet(5);
    ASSERT_NE(p->side, l->side);
    const float own = p->side ? 1.0f : -1.0f;
    l->posX = -own * 6000.0f;
    l->posZ = 0.0f;
    matchState.lastTouchers[0] = l->id;
    ballObject.contactKind = 4;
    for (uint32_t seed = 1, tried = 0; tried < 3; seed++) {
        mtRandomSeedSet(seed);
        if (mtRandom(100) < 31)
            continue;
        tried++;
        p->posX = own * 3000.0f;
        p->posZ = 0.0f;
        straightRunnerTowardBall(a, own);
        mtRandomSeedSet(seed);
        ASSERT_EQ(phsDeadBallReact(a), 1) << seed;
        EXPECT_EQ(p->actSub, 8) << seed;
        EXPECT_EQ(a->work->actionTag, 112) << seed;
        EXPECT_EQ(p->motion->motionId, MOT_ID_RUN_IN_TURN) << seed;
    }
}

// A runner on the last toucher's side, 768-2048 from him in his own half:
// when the drawn code is taken by others, code 50 is his fallback, and like
// the drawn codes he walks on with it.
TEST_F(StopScene, DeadBallRunnerNearHisToucherFallsBackToWalkingOnWith50)
{
    PlayerObject *p = &motPlayers[5], *l = &motPlayers[4];
    SceneActor *a = phsActorGet(5);
    ASSERT_EQ(p->side, l->side);
    const float own = p->side ? 1.0f : -1.0f;
    matchState.lastTouchers[0] = l->id;
    ballObject.contactKind = 4;
    const uint8_t taken[4][2] = {{2, 20}, {3, 112}, {6, 141}, {7, 109}};
    for (uint32_t seed = 1, tried = 0; tried < 5; seed++) {
        mtRandomSeedSet(seed);
        if (mtRandom(100) < 31)
            continue;
        tried++;
        for (const auto &t : taken) {
            motPlayers[t[0]].actState = ACT_ST_WATCH;
            phsRecords.work[t[0]].actionTag = t[1];
        }
        p->posX = own * 3000.0f;
        p->posZ = 0.0f;
        l->posX = own * 3000.0f;
        l->posZ = 1500.0f;
        straightRunnerTowardBall(a, own);
        mtRandomSeedSet(seed);
        ASSERT_EQ(phsDeadBallReact(a), 1) << seed;
        EXPECT_EQ(p->actSub, 8) << seed;
        EXPECT_EQ(a->work->actionTag, 50) << seed;
    }
}

// Who appeals when the offside window opens, and how: a defender near his
// line in his own half, the ball going away from him.  A keeper never
// does; in his own penalty area only a runner toward the other goal does;
// a runner across the pitch keeps his heading and appeals with 141, one
// along it turns a quarter turn (to 0xC000 just above heading 0, to 0x4000
// just below 0x10000); a slow one turns to face the ball first.
TEST_F(StopScene, OffsideAppealStartsByPlaceHeadingAndSpeed)
{
    // A defender of the side that attacks toward +x (his own half is x < 0).
    uint8_t id = 2;
    while (motPlayers[id].side != 0 || motPlayers[id].outfield == 0)
        id++;
    PlayerObject *p = &motPlayers[id];
    SceneActor *a = phsActorGet(id);
    // Only he may appeal, so the draws below are his.
    for (int32_t i = 1; i < MOT_ACTOR_COUNT; i++)
        if (i != id)
            motPlayers[i].motion->live = 0;
    uint32_t seed = 1;
    for (;; seed++) {
        mtRandomSeedSet(seed);
        if (mtRandom(10) <= 6)
            break;
    }
    enum { NONE, RUN, SLOW };
    const struct {
        const char *what;
        float x, z;
        uint16_t heading;       // move direction and facing alike
        int32_t speed;
        float lineGap;          // his x minus his side's line
        uint8_t outfield;
        uint8_t kicked;         // the other team kicked last
        int result;
        uint16_t target;        // 0: keeps his heading
        uint16_t ballTurn = 0;  // the ball's direction off the line from him to it
    } rows[] = {
        {"across", -3000, 2000, 0x3000, 6000, 0, 3, 1, RUN, 0},
        {"across, low end", -3000, 2000, 0x2000, 6000, 0, 3, 1, RUN, 0},
        {"across, high end", -3000, 2000, 0xe000, 6000, 0, 3, 1, RUN, 0},
        {"across, 0x6000", -3000, 2000, 0x6000, 6000, 0, 3, 1, RUN, 0},
        {"across, 0xA000", -3000, 2000, 0xa000, 6000, 0, 3, 1, RUN, 0},
        {"along, just above 0", -3000, 2000, 0x0100, 6000, 0, 3, 1, RUN, 0xc000},
        {"along, just below 0x10000", -3000, 2000, 0xff00, 6000, 0, 3, 1, RUN, 0x4000},
        {"along, just past 0x6000", -3000, 2000, 0x6001, 6000, 0, 3, 1, RUN, 0xc000},
        {"standing", -3000, 2000, 0x3000, 0, 0, 3, 1, SLOW, 0},
        {"keeper", -3000, 2000, 0x3000, 6000, 0, 0, 1, NONE, 0},
        {"his team kicked last", -3000, 2000, 0x3000, 6000, 0, 3, 0, NONE, 0},
        {"line 2304 away", -3000, 2000, 0x3000, 6000, 2304, 3, 1, RUN, 0},
        {"line 2305 away", -3000, 2000, 0x3000, 6000, -2305, 3, 1, NONE, 0},
        {"other half", 3000, 2000, 0x3000, 6000, 0, 3, 1, NONE, 0},
        {"ball 119/256 off going away", -3000, 2000, 0x3000, 6000, 0, 3, 1, RUN, 0, 119 * 256},
        {"ball 120/256 off, coming back", -3000, 2000, 0x3000, 6000, 0, 3, 1, NONE, 0, 120 * 256},
        {"own area, running out", -10000, 0, 0x0000, 6000, 0, 3, 1, RUN, 0x4000},
        {"own area, running back", -10000, 0, 0x8000, 6000, 0, 3, 1, NONE, 0},
        {"own area, standing", -10000, 0, 0x0000, 0, 0, 3, 1, NONE, 0},
    };
    for (const auto &row : rows) {
        p->posX = row.x;
        p->posZ = row.z;
        p->facing = p->heading = row.heading;
        p->speed = row.speed;
        p->tiredness = 0;
        p->outfield = row.outfield;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 0;
        motStart(p->motion.get(), MOT_ID_JOG, 0.0f);
        a->work->actionTag = 0;
        matchState.shapeLineX[0] = row.x - row.lineGap;
        matchState.sideDefending[p->team & 1] = row.kicked;
        matchState.offsideBallState = 0;
        ballObject.posX = ballObject.predX[0] = row.x < 0 ? -500.0f : 500.0f;
        ballObject.posZ = ballObject.predZ[0] = 0.0f;
        ballObject.direction =
            uint16_t(mtAngleTo(p->posX, p->posZ, ballObject.predX[0], ballObject.predZ[0]) + row.ballTurn);
        mtRandomSeedSet(seed);
        phsOffsideAppealStart();
        if (row.result == NONE) {
            EXPECT_EQ(p->actState, ACT_ST_RUN_TO_TARGET) << row.what;
            continue;
        }
        EXPECT_EQ(p->actState, ACT_ST_WATCH) << row.what;
        EXPECT_EQ(p->actSub, row.result == RUN ? 2 : 3) << row.what;
        // The draw after the 7-in-10 one: the slow player's reaction wait,
        // the runner's frames before his gesture.
        mtRandomSeedSet(seed);
        mtRandom(10);
        if (row.result != RUN) {
            EXPECT_EQ(p->keeper.reactFrames, mtRandom(int32_t(gameSettings.frameRate) / 2) + 4) << row.what;
            continue;
        }
        EXPECT_EQ(p->keeper.sceneLoopCount, mtRandom(10) + 1) << row.what;
        EXPECT_EQ(p->heading, row.heading) << row.what;
        if (row.target == 0) {
            EXPECT_EQ(a->work->actionTag, 141) << row.what;
            EXPECT_EQ(p->targetFacing, row.heading) << row.what;
        } else {
            EXPECT_TRUE(a->work->actionTag == 142 || a->work->actionTag == 102 || a->work->actionTag == 103)
                << row.what;
            EXPECT_EQ(p->targetFacing, row.target) << row.what;
        }
    }
}

// A runner within 768 of the last toucher (here an opponent, the contact a
// shot, so no appeal) faces his restart target before he walks on with 112;
// at 800 he is past that bullet, finds code 20 taken and walks on with 112
// as anyone else, his heading left as it was.
TEST_F(StopScene, DeadBallRunnerFacesHisTargetOnlyWithin768OfTheToucher)
{
    PlayerObject *p = &motPlayers[5], *l = &motPlayers[16];
    SceneActor *a = phsActorGet(5);
    ASSERT_NE(p->side, l->side);
    const float own = p->side ? 1.0f : -1.0f;
    matchState.lastTouchers[0] = l->id;
    ballObject.contactKind = 4;
    motPlayers[2].actState = ACT_ST_WATCH;
    phsRecords.work[2].actionTag = 20;
    uint32_t seed = 1;
    for (;; seed++) {
        mtRandomSeedSet(seed);
        if (mtRandom(100) >= 31)
            break;
    }
    for (auto [dist, faces] : {std::pair{740.0f, true}, std::pair{800.0f, false}}) {
        p->posX = own * 3000.0f;
        p->posZ = 0.0f;
        l->posX = p->posX;
        l->posZ = dist;
        p->nearList[(p->side ^ 1) & 1][0] = l->id;   // his nearest opponent, beyond 512
        p->playerDistSq[l->id] = uint32_t(dist * dist);
        straightRunnerTowardBall(a, own);
        p->targetFacing = 0x1234;
        mtRandomSeedSet(seed);
        ASSERT_EQ(phsDeadBallReact(a), 1) << dist;
        EXPECT_EQ(p->actSub, 8) << dist;
        EXPECT_EQ(a->work->actionTag, 112) << dist;
        uint16_t toTarget = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
        ASSERT_NE(toTarget, 0x1234);
        EXPECT_EQ(p->targetFacing, faces ? toTarget : 0x1234) << dist;
    }
}

// A runner counts as running straight while his move direction lies within
// 17/256 of a turn of his heading: then, within 768 of the toucher, he
// faces his restart target before he walks on; at 18/256 he walks on as
// anyone else, his heading left as it was.
TEST_F(StopScene, DeadBallRunnerRunsStraightWithinSeventeen)
{
    PlayerObject *p = &motPlayers[5], *l = &motPlayers[16];
    SceneActor *a = phsActorGet(5);
    const float own = p->side ? 1.0f : -1.0f;
    matchState.lastTouchers[0] = l->id;
    ballObject.contactKind = 4;
    uint32_t seed = 1;
    for (;; seed++) {
        mtRandomSeedSet(seed);
        if (mtRandom(100) >= 31)
            break;
    }
    for (auto [off, faces] : {std::pair{17 * 256 + 255, true}, std::pair{18 * 256, false}}) {
        p->posX = own * 3000.0f;
        p->posZ = 0.0f;
        l->posX = p->posX;
        l->posZ = 740.0f;
        p->nearList[(p->side ^ 1) & 1][0] = l->id;
        p->playerDistSq[l->id] = 740u * 740u;
        straightRunnerTowardBall(a, own);
        p->heading = uint16_t(p->facing + off);
        p->targetFacing = 0x1234;
        mtRandomSeedSet(seed);
        ASSERT_EQ(phsDeadBallReact(a), 1) << off;
        EXPECT_EQ(a->work->actionTag, 112) << off;
        uint16_t toTarget = uint16_t(mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ));
        EXPECT_EQ(p->targetFacing, faces ? toTarget : 0x1234) << off;
    }
}

// A jogging runner in his own half at the ball point, the last toucher (an
// opponent, the nearest to the ball) between 2048 and 6400 away: he walks
// on with 144; nearer or farther he walks on with 128 as anyone else.
TEST_F(StopScene, DeadBallJoggerWalksOnWith144OnlyBetween2048And6400FromTheToucher)
{
    PlayerObject *p = &motPlayers[5], *l = &motPlayers[16];
    SceneActor *a = phsActorGet(5);
    ASSERT_NE(p->side, l->side);
    const float own = p->side ? 1.0f : -1.0f;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        motPlayers[id].posX = -own * 9000.0f;
        motPlayers[id].posZ = float(300 * id) - 3000.0f;
    }
    matchState.lastTouchers[0] = l->id;
    ballObject.contactKind = 0;
    uint32_t seed = 1;
    for (;; seed++) {
        mtRandomSeedSet(seed);
        if (mtRandom(100) >= 31)
            break;
    }
    for (auto [dist, code] : {std::pair{2000.0f, 128}, std::pair{2100.0f, 144}, std::pair{6300.0f, 144},
                              std::pair{6500.0f, 128}}) {
        p->posX = own * 3000.0f;
        p->posZ = 0.0f;
        straightRunnerTowardBall(a, own);
        p->speed = 1500;
        ballObject.predX[0] = p->posX - own * 500.0f;
        p->facing = p->heading = uint16_t(mtAngleTo(p->posX, p->posZ, ballObject.predX[0], ballObject.predZ[0]));
        ballObject.posX = ballObject.predX[0];
        ballObject.posZ = 0.0f;
        l->posX = p->posX;
        l->posZ = dist;
        mtRandomSeedSet(seed);
        ASSERT_EQ(phsDeadBallReact(a), 1) << dist;
        EXPECT_EQ(p->actSub, 8) << dist;
        EXPECT_EQ(a->work->actionTag, code) << dist;
    }
}

// A fast runner near the last toucher whom those rules give nothing (code 20
// taken) goes on to the moving runner's codes: outside his own half he walks
// on with 37 into the walk 808; in his own half there is nothing for him
// there either and he walks on with 112 as anyone else.
TEST_F(StopScene, DeadBallRunnerLeftByTheToucherRulesTriesTheMovingRunnersCode)
{
    PlayerObject *p = &motPlayers[5], *l = &motPlayers[16];
    SceneActor *a = phsActorGet(5);
    ASSERT_NE(p->side, l->side);
    const float own = p->side ? 1.0f : -1.0f;
    matchState.lastTouchers[0] = l->id;
    ballObject.contactKind = 4;
    motPlayers[2].actState = ACT_ST_WATCH;
    phsRecords.work[2].actionTag = 20;
    uint32_t seed = 1;
    for (;; seed++) {
        mtRandomSeedSet(seed);
        if (mtRandom(100) >= 31)
            break;
    }
    for (auto [x, code] : {std::pair{-own * 3000.0f, 37}, std::pair{own * 3000.0f, 112}}) {
        p->posX = x;
        p->posZ = 0.0f;
        l->posX = x;
        l->posZ = 800.0f;
        p->nearList[(p->side ^ 1) & 1][0] = l->id;
        p->playerDistSq[l->id] = 800u * 800u;
        straightRunnerTowardBall(a, own);
        mtRandomSeedSet(seed);
        ASSERT_EQ(phsDeadBallReact(a), 1) << x;
        EXPECT_EQ(p->actSub, 8) << x;
        EXPECT_EQ(a->work->actionTag, code) << x;
        EXPECT_EQ(p->motion->motionId == MOT_ID_WALK, code == 37) << x;
    }
}

// With the offside window closed a slow appealer (sub-state 4) goes back to
// play at once; a running one (5) finishes his gesture between frames 34
// and 44 first.
TEST_F(StopScene, ClosedWindowEndsTheAppeals)
{
    matchState.offsideWindow = 0x7fff;
    PlayerObject *p = &motPlayers[4];
    SceneActor *a = phsActorGet(4);
    p->actState = ACT_ST_WATCH;
    p->actSub = 4;
    phsOffsideAppealGesture(a);
    EXPECT_EQ(p->actState, 7);
    EXPECT_EQ(p->actSub, 0);

    p->actState = ACT_ST_WATCH;
    p->actSub = 5;
    motStart(p->motion.get(), 1099, 40.0f);
    phsOffsideAppealRunGesture(a);
    EXPECT_EQ(p->actState, 71);
    p->motion->time = 44.0f;
    phsOffsideAppealRunGesture(a);
    EXPECT_EQ(p->actState, 7);

    // Left to itself the gesture plays on from frame 34 and ends the appeal.
    p->actState = ACT_ST_WATCH;
    p->actSub = 5;
    phsActionStart(a, 142, 1, 0);
    int frames = 0;
    for (; frames < 200 && p->actState == ACT_ST_WATCH; frames++)
        phsOffsideAppealRunGesture(a);
    EXPECT_EQ(p->actState, 7);
    EXPECT_LT(frames, 60);
}

// The offside player's gesture once his run or stand has played out: the
// table by his motion (standing 540/640/1161, jogging 600, anything else 56)
// and by the match situation (settled unless late in a period with his team
// not ahead, always settled in training), with the table's own fallback when
// the gesture does not suit the turn he still has to make or when he stands
// in his own half.  Turned fully away from the halfway line every code but
// 27 suits the turn (27 wants at most 100 degrees), and a code with a
// variant for a wide turn plays that variant.
TEST_F(StopScene, OffsidePlayerGestureComesFromHisMotionsTable)
{
    matchState.kickerId = 9;
    PlayerObject *o = phsOffsidePlayer();
    SceneActor *a = phsActorGet(o->id);
    static const uint8_t standSettled[9] = {58, 22, 39, 33, 13, 129, 45, 44, 3};
    static const uint8_t standTense[5] = {56, 29, 29, 8, 1};   // 27 does not suit the turn
    static const uint8_t runSettled[10] = {50, 54, 20, 85, 106, 90, 112, 103, 28, 137};
    static const uint8_t runTense[7] = {14, 4, 2, 32, 139, 55, 24};
    const struct {
        const char *what;
        uint16_t motion;
        uint8_t minute, own, other, matchType;
        bool ownHalf;
        const uint8_t *table;   // the table drawn from
        int32_t n;
        int32_t fixed;          // the code whatever the draw, 0: the drawn one
    } rows[] = {
        {"standing, early", 540, 10, 0, 0, 0, false, standSettled, 9, 0},
        {"resting, early", 640, 10, 0, 0, 0, false, standSettled, 9, 0},
        {"stopped, early", 1161, 10, 0, 0, 0, false, standSettled, 9, 0},
        {"standing, late and level", 540, 80, 1, 1, 0, false, standTense, 5, 0},
        {"standing, late and behind", 1161, 44, 0, 2, 0, false, standTense, 5, 0},
        {"standing, late but ahead", 540, 80, 2, 1, 0, false, standSettled, 9, 0},
        {"standing, late in training", 540, 80, 0, 0, 5, false, standSettled, 9, 0},
        {"jogging, early", 600, 10, 0, 0, 0, false, runSettled, 10, 0},
        {"jogging, late and level", 600, 90, 0, 0, 0, false, runTense, 7, 0},
        {"standing in his own half", 540, 10, 0, 0, 0, true, standSettled, 9, 45},
        {"standing tense in his own half", 540, 80, 0, 0, 0, true, standTense, 5, 29},
        {"jogging in his own half", 600, 10, 0, 0, 0, true, runSettled, 10, 50},
        {"jogging tense in his own half", 600, 80, 0, 0, 0, true, runTense, 7, 14},
        {"walking", 808, 10, 0, 0, 0, false, nullptr, 0, 56},
        {"walking in his own half", 808, 80, 0, 0, 0, true, nullptr, 0, 56},
    };
    const float s = o->side ? -1.0f : 1.0f;
    const uint8_t matchType = gameSettings.matchType;
    for (const auto &row : rows) {
        gameSettings.periodLengthFrames = 1000;
        matchState.periodFramesLeft = 1000;
        matchState.clockStopped = 0;
        gameSettings.periodStartMinute = row.minute;
        ASSERT_EQ(mtMatchMinute(), row.minute) << row.what;
        matchStats.team[o->team & 1].word[0] = row.own;
        matchStats.team[(o->team & 1) ^ 1].word[0] = row.other;
        gameSettings.matchType = row.matchType;
        bool seen[10] = {};
        for (uint32_t seed = 1; seed <= 40; seed++) {
            o->posX = row.ownHalf ? -s * 5000.0f : s * 5000.0f;
            o->posZ = 0.0f;
            // Facing away from the halfway line: a half turn still to make.
            o->facing = uint16_t(mtAngleTo(o->posX, o->posZ, 0.0f, 0.0f) + 0x8000);
            o->speed = 0;
            o->actState = ACT_ST_WATCH;
            o->actSub = 7;
            o->keeper.sceneLoopCount = 1;
            a->work->actionTag = 0;
            motStart(o->motion.get(), row.motion, 0.0f);
            mtRandomSeedSet(seed);
            int32_t want = row.fixed, drawn = 0;
            if (row.table) {
                int32_t i = mtRandom(row.n);
                seen[i] = true;
                drawn = row.table[i];
                if (want == 0)
                    want = drawn;
            }
            // The gesture's own variant for the turn left: a half turn, but
            // a quarter after a drawn 2 (he turns to 0x4000) and 90-135
            // degrees after a drawn 3 (no variants).
            o->targetFacing = uint16_t(o->facing + (row.table == runTense && drawn == 2 ? 0x4000 : 0x8000));
            if (drawn != 3)
                want = phsActionPickByTurn(a, want);
            mtRandomSeedSet(seed);
            phsOffsideReact(a);
            EXPECT_EQ(a->work->actionTag, want) << row.what << " seed " << seed;
            EXPECT_EQ(o->actSub, 6) << row.what;
        }
        for (int32_t i = 0; i < row.n; i++)
            EXPECT_TRUE(seen[i]) << row.what << ": entry " << i << " never drawn";
    }
    gameSettings.matchType = matchType;
}

// An appealer runs on in sub-state 2 until his countdown runs out, then
// plays his gesture: on the run (speed at least 12 x (448 - tiredness))
// into sub-state 5, a 141 with a new countdown of 1-3; slower into 4.  The
// gesture over while the window is open: play again in phase 1, else the
// walk to his home spot (sub-state 9) after a rest of one to two seconds.
TEST_F(StopScene, OffsideAppealRunsOnThenGesturesByHisSpeed)
{
    matchState.offsideWindow = 30;
    PlayerObject *p = &motPlayers[4];
    SceneActor *a = phsActorGet(4);
    p->tiredness = 100;
    const int32_t run = 12 * (448 - 100);
    const struct {
        int32_t speed;
        uint8_t tag;
        uint16_t sub;
    } rows[] = {
        {run, 141, 5}, {run + 500, 142, 5}, {run - 1, 141, 4}, {0, 144, 4},
    };
    for (const auto &row : rows) {
        p->actState = ACT_ST_WATCH;
        p->actSub = 2;
        p->facing = p->heading = 0x3000;
        motStart(p->motion.get(), MOT_ID_JOG, 0.0f);
        a->work->actionTag = row.tag;
        p->keeper.sceneLoopCount = 2;
        p->speed = row.speed;
        phsOffsideAppealRun(a);
        EXPECT_EQ(p->actSub, 2) << "one frame of the countdown left";
        EXPECT_EQ(p->keeper.sceneLoopCount, 1);
        p->speed = row.speed;
        mtRandomSeedSet(9);
        phsOffsideAppealRun(a);
        EXPECT_EQ(p->actSub, row.sub) << row.speed << " " << int(row.tag);
        EXPECT_EQ(a->work->actionTag, row.tag);
        EXPECT_EQ(p->motion->motionId, phsActionMotion(row.tag)) << row.speed;
        if (row.sub == 5 && row.tag == 141) {
            mtRandomSeedSet(9);
            EXPECT_EQ(p->keeper.sceneLoopCount, mtRandom(3) + 1);
        }
    }

    // The slow appealer's gesture played out with the window still open.
    const uint32_t fps = gameSettings.frameRate;
    for (uint8_t ph : {uint8_t(MT_PHASE_IN_PLAY), uint8_t(MT_PHASE_OFFSIDE)}) {
        mtPhaseSet(MT_LEVEL_PHASE, ph);
        p->actState = ACT_ST_WATCH;
        p->actSub = 4;
        p->speed = 1000;
        p->posX = 1000.0f;
        p->posZ = 500.0f;
        p->keeper.sceneLoopCount = 0;
        phsActionStart(a, 144, 1, 0);
        int frames = 0;
        for (; frames < 400 && p->actState == ACT_ST_WATCH && p->actSub == 4; frames++)
            phsOffsideAppealGesture(a);
        ASSERT_LT(frames, 400);
        EXPECT_EQ(p->speed, 0);
        EXPECT_GE(p->keeper.reactFrames, fps);
        EXPECT_LT(p->keeper.reactFrames, 2 * fps);
        if (ph == MT_PHASE_IN_PLAY) {
            EXPECT_EQ(p->actState, ACT_ST_RUN_TO_TARGET);
            EXPECT_EQ(p->actSub, 0);
            continue;
        }
        EXPECT_EQ(p->actState, ACT_ST_WATCH);
        EXPECT_EQ(p->actSub, 9);
        EXPECT_EQ(p->moveStep, 0);
        float hx = 0.0f, hz = 0.0f;
        phsCelebHomeSpot(a, &hx, &hz);
        EXPECT_EQ(p->targetX, hx);
        EXPECT_EQ(p->targetZ, hz);
        EXPECT_EQ(p->targetFacing, uint16_t(mtAngleTo(p->posX, p->posZ, hx, hz)));
    }
}


// Team-mates react only while fewer than two watchers are in sub-state 7
// and fewer than two in 6; and a 33, for the offside player or a team-mate
// alike, skips its loop window once when the draw of 3 gives 0 (loop byte
// 240).
TEST_F(StopScene, OffsideReactionsStopAtTwoWatchersAndA33SkipsItsLoopOnce)
{
    matchState.kickerId = 9;
    PlayerObject *o = phsOffsidePlayer();
    PlayerObject *m = offsideMate(o);
    ASSERT_NE(m, nullptr);
    std::vector<PlayerObject *> others;
    for (int id = 1; id < MOT_ACTOR_COUNT && others.size() < 3; id++)
        if (&motPlayers[id] != o && &motPlayers[id] != m)
            others.push_back(&motPlayers[id]);
    SceneActor *a = phsActorGet(m->id);
    const struct {
        int in7, in6, started;
    } rows[] = {{0, 0, 1}, {1, 1, 1}, {2, 0, 0}, {0, 2, 0}, {1, 2, 0}, {3, 0, 0}};
    for (const auto &row : rows) {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            motPlayers[id].actState = ACT_ST_FREE_RUN;
        for (int i = 0; i < row.in7 + row.in6; i++) {
            others[size_t(i)]->actState = ACT_ST_WATCH;
            others[size_t(i)]->actSub = i < row.in7 ? 7 : 6;
        }
        m->posX = o->posX + 300.0f;
        m->posZ = o->posZ;
        m->facing = m->heading = 0x1000;
        m->speed = 0;
        EXPECT_EQ(phsOffsideReactStart(a), row.started) << row.in7 << " in 7, " << row.in6 << " in 6";
    }

    static const uint8_t standSettled[9] = {58, 22, 39, 33, 13, 129, 45, 44, 3};
    static const uint8_t mateStanding[6] = {58, 22, 39, 33, 13, 129};
    gameSettings.periodLengthFrames = 1000;
    matchState.periodFramesLeft = 1000;
    matchState.clockStopped = 0;
    gameSettings.periodStartMinute = 10;
    for (PlayerObject *p : {o, m}) {
        SceneActor *pa = phsActorGet(p->id);
        const bool offender = p == o;
        int seen[2] = {};   // by the skip draw
        for (uint32_t seed = 1; seed <= 300; seed++) {
            mtRandomSeedSet(seed);
            if ((offender ? standSettled[mtRandom(9)] : mateStanding[mtRandom(6)]) != 33)
                continue;
            const bool skip = mtRandom(3) == 0;
            seen[skip]++;
            for (int id = 1; id < MOT_ACTOR_COUNT; id++)
                motPlayers[id].actState = ACT_ST_FREE_RUN;
            p->posX = p->side ? -5000.0f : 5000.0f;
            p->posZ = 0.0f;
            p->facing = uint16_t(mtAngleTo(p->posX, p->posZ, 0.0f, 0.0f));   // no turn left
            p->actState = ACT_ST_WATCH;
            p->actSub = 7;
            p->keeper.sceneLoopCount = 1;
            pa->work->actionTag = 0;
            motStart(p->motion.get(), MOT_ID_STAND_STOPPAGE, 0.0f);
            mtRandomSeedSet(seed);
            phsOffsideReact(pa);
            ASSERT_EQ(pa->work->actionTag, 33) << "seed " << seed;
            EXPECT_EQ(p->keeper.sceneLoopCount, skip ? 240 : 0) << "offender " << offender << " seed " << seed;
        }
        // The generator's next value after one that draws 33 always draws 0
        // of 3 here, so only the skip is seen.
        EXPECT_GT(seen[1], 0) << "offender " << offender;
    }
}
// The offside player still reacting long after the whistle: his close-up
// starts once (the stoppage gets its 2.5 seconds once) and runs until the
// camera leaves its mode; only then may a new one start.  A close-up that
// restarted every 80 eligible frames held the offside phase for as long as
// his reaction lasted while everybody else stood at his place.
TEST_F(StopScene, CloseUpStartsOnceWhileItsCameraRuns)
{
    uint8_t id = 9;
    matchState.kickerId = id;
    enter(MT_PHASE_OFFSIDE);
    PlayerObject *p = &motPlayers[id];
    SceneActor *a = phsActorGet(id);
    p->actState = ACT_ST_WATCH;
    a->work->actionCode = 33;
    a->work->actionTag = 33;
    int32_t closeUp = 5 * int32_t(gameSettings.frameRate) / 2;
    auto starts = [&](int frames) {
        int n = 0;
        for (int f = 0; f < frames; f++) {
            matchState.stoppageFrames = 1;
            phsWatchCloseUpCheck(a);
            n += matchState.stoppageFrames == closeUp;
        }
        return n;
    };
    // The first start comes at the 80th eligible frame that wins the draw
    // (the count wraps, so within a few hundred frames).
    EXPECT_EQ(starts(1200), 1);
    EXPECT_EQ(mtCameraModeGet(), MT_CAM_MODE_MATCH);
    EXPECT_NE(mtCam.matchControlFlags(), 0u);
    mtCameraModeRequest(MT_CAM_MODE_STANDARD);
    EXPECT_EQ(mtCam.matchControlFlags(), 0u);
    EXPECT_EQ(starts(1200), 1);
    // While it runs the eligibility draw is still taken, one a frame, and
    // none without an action running.
    ASSERT_NE(mtCam.matchControlFlags(), 0u);
    for (uint8_t code : {33, 0}) {
        a->work->actionCode = code;
        uint32_t seed = mtRandomSeedGet();
        phsWatchCloseUpCheck(a);
        uint32_t after = mtRandomSeedGet();
        mtRandomSeedSet(seed);
        mtRandom(10);
        EXPECT_EQ(after, code ? mtRandomSeedGet() : seed) << int(code);
    }
    mtCam.matchReset();
    EXPECT_EQ(mtCam.matchControlFlags(), 0u);
}

// The boards ahead of a watcher: a fast straight runner within 512 turns
// away toward the centre spot (sub-state 14), and within 256 he also stops
// in that same frame; within 256 any watcher but one already turning (14)
// or carrying tag 99 stops and stands with the centre spot as his target
// heading (15): the stop keeps his heading, sub-state 15's step turns him.
TEST_F(StopScene, WatcherAtTheBoardsTurnsAndStops)
{
    enter(MT_PHASE_THROW_IN);
    const struct {
        float gap;   // to the boards ahead
        uint16_t sub, speed;
        uint8_t tag;
        uint16_t wantSub, wantSpeed;
    } cases[] = {
        {511.5f, 9, 3000, 0, 14, 3000}, {512.5f, 9, 3000, 0, 9, 3000},
        {400.0f, 9, 3000, 0, 14, 3000}, {200.0f, 9, 3000, 0, 14, 0}, {200.0f, 9, 1000, 0, 15, 0},
        {200.0f, 14, 3000, 0, 14, 0},   {200.0f, 9, 1000, 99, 9, 0}, {300.0f, 9, 1000, 0, 9, 1000},
    };
    // The boards beyond the +z touchline at x = 2000.
    float boards = 8729.0f;
    while (!objOutsideBoardsBox(2000.0f, 0.0f, boards) && boards < 12000.0f)
        boards += 1.0f;
    ASSERT_LT(boards, 12000.0f);
    for (boards -= 1.0f; !objOutsideBoardsBox(2000.0f, 0.0f, boards);)
        boards += 0.0625f;
    PlayerObject *p = &motPlayers[8];
    SceneActor *a = phsActorGet(8);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << " sub " << c.sub << " speed " << c.speed);
        *a->work = SceneActorWork{};
        a->work->actionTag = c.tag;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        p->actState = ACT_ST_WATCH;
        p->actSub = c.sub;
        p->posX = 2000.0f;
        p->posZ = boards - c.gap;
        p->posY = 0.0f;
        p->facing = p->heading = 49152;   // toward +z
        p->speed = c.speed;
        phsWatchBoardsCheck(a);
        EXPECT_EQ(p->actSub, c.wantSub);
        EXPECT_EQ(p->speed, c.wantSpeed);
        if (c.wantSub != c.sub) {
            EXPECT_EQ(p->targetFacing, uint16_t(mtAngleTo(p->posX, p->posZ, 0.0f, 0.0f)));
        }
        if (c.wantSub == 15) {
            EXPECT_EQ(p->facing, 49152);
        }
    }
}

// A watcher strolls on (sub-state 9) only outside play while the close-up
// camera runs; in play, or with no close-up, he leaves the scene (253).
TEST_F(StopScene, WatcherStrollsOnlyUnderTheCloseUpOutsidePlay)
{
    const struct {
        uint8_t phase;
        bool closeUp, stays;
    } cases[] = {{MT_PHASE_THROW_IN, true, true}, {MT_PHASE_THROW_IN, false, false}, {MT_PHASE_IN_PLAY, true, false}};
    PlayerObject *p = &motPlayers[8];
    SceneActor *a = phsActorGet(8);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << int(c.phase) << " close-up " << c.closeUp);
        enter(c.phase);
        mtCam.matchReset();
        if (c.closeUp)
            phsCloseUpStart(a);
        ASSERT_EQ(mtCam.matchControlFlags() != 0, c.closeUp);
        *a->work = SceneActorWork{};
        a->work->actionTag = 21;
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        p->posX = 2000.0f;
        p->posZ = 0.0f;
        p->actState = ACT_ST_WATCH;
        p->actSub = 9;
        phsWatchStroll(a);
        EXPECT_EQ(p->actState == ACT_ST_WATCH, c.stays);
    }
    mtCam.matchReset();
}

// A watcher's stroll ends in an action that repeats its loop 255 times (tags
// 77 and 125).  Once play is on, sub-state 1 drops the repeats left every
// frame, so the action ends at its next pass and he walks back into play
// (state 7, sub-state 28); outside play the repeats run on.  A chaser left
// looping after a throw-in stood and watched while the ball lay still for
// the rest of the half.
TEST_F(StopScene, WatcherInPlayDropsTheActionsRepeats)
{
    const struct {
        uint8_t phase;
        bool    leaves;
    } cases[] = {{MT_PHASE_IN_PLAY, true}, {MT_PHASE_THROW_IN, false}};
    const int frames = 20 * int(gameSettings.frameRate);
    for (const auto &c : cases) {
        enter(c.phase);
        PlayerObject *p = &motPlayers[8];
        SceneActor *a = phsActorGet(8);
        *a->work = SceneActorWork{};
        p->actState = ACT_ST_WATCH;
        p->actSub = 1;
        phsActionStart(a, 125, 1, 255);
        ASSERT_EQ(p->keeper.sceneLoopCount, 255);
        int f = 0;
        for (; f < frames && p->actState == ACT_ST_WATCH; f++)
            phsWatchActionEnd(a);
        if (c.leaves) {
            EXPECT_EQ(p->actState, ACT_ST_RUN_TO_TARGET) << "still watching after " << f << " frames of play";
            EXPECT_EQ(p->actSub, 28);
        } else {
            EXPECT_EQ(p->actState, ACT_ST_WATCH) << "phase " << int(c.phase);
            EXPECT_EQ(p->actSub, 1);
            EXPECT_GT(p->keeper.sceneLoopCount, 0);
        }
    }
}

// The set-piece states ask the match phases whether a scripted kick has
// reached its contact frame: the shoot-out taker's motion 226 at frame 36,
// and nothing in open play.
TEST_F(StopScene, SetPieceKickContactComesFromThePhases)
{
    PlayerObject *p = &motPlayers[9];
    MotionInstance *mi = p->motion.get();
    struct Case {
        uint8_t phase;
        float   from, to;
        int32_t reached;
    };
    static const Case cases[] = {{MT_PHASE_SHOOTOUT, 35.0f, 36.0f, 1},
                                 {MT_PHASE_SHOOTOUT, 36.0f, 37.0f, 0},
                                 {MT_PHASE_IN_PLAY, 35.0f, 36.0f, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << int(c.phase) << " step to " << c.to);
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        motStart(mi, 226, 0.0f);
        mi->prevTime = c.from;
        mi->time = c.to;
        EXPECT_EQ(mtKickContactReached(p), c.reached);
    }
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
}

// The offside player's walk-off delay counts down only while his z is
// below 5160 (signed: the far touchline's half too); from 5160 he does not
// wait.
TEST_F(StopScene, TheOffsidePlayersDelayCountsOnlyBelowZ5160)
{
    PlayerObject *p = &motPlayers[9];
    for (float z : {5159.0f, 5160.0f, -7000.0f}) {
        SCOPED_TRACE(testing::Message() << "z " << z);
        bool counts = z < 5160.0f;
        p->posX = 3000.0f;
        p->posZ = z;
        p->targetX = 12000.0f;
        p->targetZ = z < 0.0f ? -7449.0f : 7449.0f;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        p->actState = ACT_ST_AFTER_OFFSIDE;
        p->actSub = 2;   // the walk off
        p->keeper.pauseSeconds = 1;
        p->keeper.pauseFrames = 0;
        phsTopState81(p);
        EXPECT_EQ(p->keeper.pauseSeconds, counts ? 0 : 1);
        EXPECT_EQ(p->keeper.pauseFrames, counts ? gameSettings.frameRate - 1 : 0);
    }
}

// The roles of the offside scene by the offside player's nearest lists: his
// four nearest team-mates go to him (4, on to 5), each of his four nearest
// opponents turns to the flag when his draw of 2 is not 0 (7, on to 8 when
// slow), everybody else walks home (10, on to 11); the fifth nearest of
// either side does not count.  Every actor's scene bytes start clear.
TEST_F(StopScene, OffsideRolesByTheOffsidePlayersNearestFour)
{
    matchState.kickerId = 9;
    PlayerObject *o = phsOffsidePlayer();
    const int own = o->side & 1;
    uint8_t mates[5], opps[5];
    int nm = 0, nq = 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (q == o || !q->motion->live)
            continue;
        if ((q->side & 1) == own && nm < 5)
            mates[nm++] = uint8_t(id);
        else if ((q->side & 1) != own && nq < 5)
            opps[nq++] = uint8_t(id);
    }
    ASSERT_EQ(nm, 5);
    ASSERT_EQ(nq, 5);
    std::memset(o->nearList, 255, sizeof o->nearList);
    for (int i = 0; i < 5; i++) {
        o->nearList[own][i] = mates[i];
        o->nearList[own ^ 1][i] = opps[i];
    }
    int looked = 0, stayed = 0;
    for (int i = 0; i < 10; i++) {
        const bool mate = i < 5;
        const int rank = i % 5;
        PlayerObject *p = &motPlayers[mate ? mates[rank] : opps[rank]];
        SCOPED_TRACE(testing::Message() << (mate ? "team-mate " : "opponent ") << rank);
        SceneActor *a = phsActorGet(p->id);
        p->posX = o->posX + 400.0f * float(i + 1);
        p->posZ = o->posZ;
        p->speed = 0;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        p->actState = ACT_ST_AFTER_OFFSIDE;
        p->actSub = 0;
        p->keeper.sceneLoopCount = 3;
        p->keeper.pauseSeconds = 2;
        p->keeper.pauseFrames = 7;
        a->work->actionCode = 12;
        a->work->actionTag = 12;
        a->work->sceneByte = 2;
        const uint32_t seed = 40u + uint32_t(i);
        mtRandomSeedSet(seed);
        const bool looks = !mate && rank < 4 && mtRandom(2) != 0;
        mtRandomSeedSet(seed);
        phsTopState81(p);
        const int want = mate ? (rank < 4 ? 5 : 11) : (looks ? 8 : 11);
        EXPECT_EQ(p->actSub, want);
        if (!mate && rank < 4)
            (looks ? looked : stayed) += 1;
        EXPECT_EQ(p->keeper.sceneLoopCount, 0);
        EXPECT_EQ(p->keeper.pauseSeconds, 0);
        EXPECT_EQ(p->keeper.pauseFrames, 0);
        EXPECT_EQ(a->work->actionCode, 0);
        EXPECT_EQ(a->work->actionTag, 0);
        EXPECT_EQ(a->work->sceneByte, 0);
    }
    EXPECT_GT(looked, 0);
    EXPECT_GT(stayed, 0);
}

// The offside player walks off toward (12185 - random(2560), 7449) signed
// by his own x and z, and holds his turn for random(F) + 1.5F frames, kept
// as whole seconds and the frames left over.
TEST_F(StopScene, OffsidePlayerWalksOffTowardHisCornerAfterHisDelay)
{
    matchState.kickerId = 9;
    PlayerObject *o = phsOffsidePlayer();
    const int32_t F = gameSettings.frameRate;
    for (float sign : {1.0f, -1.0f}) {
        SCOPED_TRACE(sign);
        o->posX = 3000.0f * sign;
        o->posZ = -2000.0f * sign;
        o->speed = 0;
        motStart(o->motion.get(), MOT_ID_STAND, 0.0f);
        o->actState = ACT_ST_AFTER_OFFSIDE;
        o->actSub = 0;
        const uint32_t seed = sign > 0.0f ? 11u : 12u;
        mtRandomSeedSet(seed);
        const int32_t along = mtRandom(2560);
        const int32_t e = mtRandom(F) + F * 3 / 2;
        mtRandomSeedSet(seed);
        phsTopState81(o);
        EXPECT_EQ(o->actSub, 2);
        EXPECT_EQ(o->targetX, sign * float(12185 - along));
        EXPECT_EQ(o->targetZ, -sign * 7449.0f);
        EXPECT_EQ(o->keeper.pauseSeconds, e / F);
        EXPECT_EQ(o->keeper.pauseFrames, e % F);
    }
}

// The offside player turns home once he runs in his locomotion motion:
// 1335 when his walk-off corner's x and z share a sign, 1349 otherwise,
// mirrored toward his home spot (the other way for 1335), started in the
// step that passes phase 9500 (1335) or 3500 (1349) of the run, 5000 later
// when the run's mirror is not the turn's.
TEST_F(StopScene, OffsidePlayerTurnsHomeAtHisRunsPhase)
{
    matchState.kickerId = 9;
    PlayerObject *o = phsOffsidePlayer();
    SceneActor *a = phsActorGet(o->id);
    const struct {
        float x, z;
    } rows[] = {{3000.0f, 6000.0f}, {-3000.0f, 6000.0f}, {-3000.0f, -6000.0f}, {3000.0f, -6000.0f}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << " " << r.z);
        o->posX = r.x;
        o->posZ = r.z;
        o->speed = 0;
        motStart(o->motion.get(), MOT_ID_STAND, 0.0f);
        o->actState = ACT_ST_AFTER_OFFSIDE;
        o->actSub = 0;
        mtRandomSeedSet(7);
        const bool same = (r.x < 0.0f) == (r.z < 0.0f);
        MotionInstance before = *o->motion;
        float bx = o->posX, bz = o->posZ;
        for (int f = 0; f < 900 && o->actSub != 3; f++) {
            before = *o->motion;
            bx = o->posX;
            bz = o->posZ;
            phsTopState81(o);
        }
        ASSERT_EQ(o->actSub, 3);
        EXPECT_EQ(o->motion->motionId, same ? 1335 : 1349);
        float hx, hz;
        phsCelebHomeSpot(a, &hx, &hz);
        const float ax = o->posX, az = o->posZ;
        o->posX = bx;
        o->posZ = bz;
        const uint8_t side = phsCelebSideOfPoint(a, hx, hz) ? 1 : 0;
        o->posX = ax;
        o->posZ = az;
        const uint8_t mirror = same ? side ^ 1 : side;
        EXPECT_EQ(o->motion->mirror, mirror);
        // The run as the turn test saw it: last frame's, stepped once.
        MotionInstance run = before;
        motStepForward(&run);
        ASSERT_EQ(run.motionId, phsCelebMoveMotionGet(a));
        int at = same ? 9500 : 3500;
        if (run.mirror != mirror)
            at = (at + 5000) % 10000;
        EXPECT_TRUE(motIsAtPhase(&run, at)) << "phase " << at;
    }
}

// A team-mate of the offside player reaching him in his run gestures toward
// his home spot: 1088 or 1039 by a draw, followed by 1092 or 1041 for a turn
// below 20025 and 1091 or 1040 otherwise; after 1091 or 1092 comes 1098,
// then he walks home.
TEST_F(StopScene, OffsideMateGesturesByTheTurnLeftThenWalksHome)
{
    matchState.kickerId = 9;
    PlayerObject *o = phsOffsidePlayer();
    PlayerObject *m = offsideMate(o);
    ASSERT_NE(m, nullptr);
    bool seen[2] = {false, false};
    for (uint32_t seed = 1; seed <= 8; seed++) {
        SCOPED_TRACE(seed);
        o->posX = 1000.0f;
        o->posZ = 1000.0f;
        o->speed = 0;
        o->actState = ACT_ST_AFTER_OFFSIDE;
        o->actSub = 3;   // turning home: a pending action gives way
        motStart(o->motion.get(), MOT_ID_STAND, 0.0f);
        // From either side of him, so that he arrives facing toward his
        // home spot or away from it.
        const float from = seed % 2 ? -1.0f : 1.0f;
        m->posX = 1000.0f + from * (800.0f + 200.0f * float(seed));
        m->posZ = 1000.0f + 300.0f * float(seed % 3) - 300.0f;
        m->speed = 0;
        motStart(m->motion.get(), MOT_ID_STAND, 0.0f);
        m->actState = ACT_ST_AFTER_OFFSIDE;
        m->actSub = 4;
        SceneActor *a = phsActorGet(m->id);
        a->work->cueMotion = 0;
        mtRandomSeedSet(seed);
        int f = 0;
        for (; f < 900 && m->actSub != 6; f++)
            phsTopState81(m);
        ASSERT_EQ(m->actSub, 6);
        const uint16_t g = m->motion->motionId;
        ASSERT_TRUE(g == 1088 || g == 1039) << g;
        const bool small = mtAngleDiff(m->facing, m->targetFacing) < 20025;
        const uint16_t cue = g == 1088 ? (small ? 1092 : 1091) : (small ? 1041 : 1040);
        EXPECT_EQ(a->work->cueMotion, cue);
        EXPECT_EQ(m->motion->mirror, uint16_t(m->facing - m->targetFacing) <= 0x8000 ? 1 : 0);
        seen[small ? 1 : 0] = true;
        std::vector<uint16_t> played = {g};
        for (; f < 2000 && m->actSub == 6; f++) {
            phsTopState81(m);
            if (m->actSub == 6 && m->motion->motionId != played.back())
                played.push_back(m->motion->motionId);
        }
        EXPECT_EQ(m->actSub, 10);
        std::vector<uint16_t> want = {g, cue};
        if (cue == 1091 || cue == 1092)
            want.push_back(1098);
        EXPECT_EQ(played, want);
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "both a small and a large turn";
}

// A watcher near the boards turns away from them: at 11929 of either end
// line or 7193 of either touchline, with his heading toward that line, his
// target heading points back in (into the corner's diagonal at a corner);
// just inside the limits, or heading away, it is left as it was.  Toward an
// end line is strictly within a quarter turn of it: a heading square to the
// line is not toward it.
TEST(WatchingPlayers, HeadingAwayFromTheEdges)
{
    const struct {
        float x, z;
        uint16_t heading, target;
    } rows[] = {
        {11929.0f, 0.0f, 0, 32768},        {11928.0f, 0.0f, 0, 1234},        {11929.0f, 0.0f, 16385, 1234},
        {11929.0f, 0.0f, 16384, 1234},     {11929.0f, 0.0f, 16383, 32768},   {11929.0f, 0.0f, 49152, 1234},
        {11929.0f, 0.0f, 49153, 32768},    {-11929.0f, 0.0f, 16384, 1234},   {-11929.0f, 0.0f, 16385, 0},
        {-11929.0f, 0.0f, 49152, 1234},    {-11929.0f, 0.0f, 49151, 0},
        {-11929.0f, 0.0f, 32768, 0},      {-11929.0f, 0.0f, 16383, 1234},
        {0.0f, 7193.0f, 32768, 16384},     {0.0f, 7192.0f, 32768, 1234},     {0.0f, 7193.0f, 32767, 1234},
        {0.0f, -7193.0f, 32768, 49152},    {0.0f, -7193.0f, 32769, 1234},    {12000.0f, 7200.0f, 50000, 24576},
        {12000.0f, -7200.0f, 0, 40960},    {-12000.0f, 7200.0f, 40000, 8192}, {-12000.0f, -7200.0f, 20000, 57344},
    };
    PlayerObject &p = motPlayers[5];
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << ", " << row.z << " heading " << row.heading);
        p.posX = row.x;
        p.posZ = row.z;
        p.facing = row.heading;
        p.targetFacing = 1234;
        phsHeadingAwayFromEdges(&p);
        EXPECT_EQ(p.targetFacing, row.target);
    }
}

}  // namespace

namespace {

// A watcher who has thrown (sub-state 13, tag 48) makes his team-mates
// strictly within 2048 look at him; one at 2048 does not.
TEST_F(StopScene, TeamMatesStrictlyWithin2048LookAtTheThrower)
{
    PlayerObject *t = &motPlayers[5];
    t->posX = 0.0f;
    t->posZ = 0.0f;
    t->actSub = 13;
    SceneActor *a = phsActorGet(t->id);
    a->work->actionTag = 48;
    const struct {
        float gap;
        bool  looks;
    } rows[] = {{2047.0f, true}, {2048.0f, false}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "gap " << r.gap);
        int first = t->side ? 12 : 1;
        for (int id = first; id < first + 11; id++) {
            motPlayers[id].posX = 6000.0f;
            motPlayers[id].posZ = 0.0f;
            mtPlayerMotionFlagSet(id, 0);
        }
        PlayerObject *m = &motPlayers[first + 1 == t->id ? first + 2 : first + 1];
        m->posX = 0.0f;
        m->posZ = r.gap;
        t->posX = t->posZ = 0.0f;
        phsWatchLookAtThrower(a);
        EXPECT_EQ(mtPlayerMotionFlagGet(m->id), r.looks ? 2 : 0);
        EXPECT_EQ(m->motion->lookActor == t->id, r.looks);
        m->motion->lookActor = 0;
    }
}

}  // namespace

namespace {

// After a missed chance at a corner, the watcher's fast team-mate nearest
// the ball, not free to show for it, may point at him (48, or 85) only
// when the ball lies strictly within 1792 of the goal centre; at 1792 he
// goes back to play.
TEST_F(StopScene, FastTeamMatePointsOnlyStrictlyWithin1792OfTheGoal)
{
    enter(MT_PHASE_CORNER);
    PlayerObject *p = &motPlayers[5];
    int first = p->side ? 12 : 1;
    PlayerObject *u = &motPlayers[first + 1 == p->id ? first + 2 : first + 1];
    const struct {
        float gap;
        bool  points;
    } rows[] = {{1791.0f, true}, {1792.0f, false}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "ball " << r.gap << " from the goal centre");
        int pointed = 0;
        for (uint32_t seed = 1; seed <= 40; seed++) {
            for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
                motPlayers[id].posX = -6000.0f;
                motPlayers[id].posZ = float(id * 300 - 3000);
            }
            ballObject.posX = 13465.0f - r.gap;
            ballObject.posZ = 0.0f;
            // The watcher beyond his team-mate (so the team-mate is not
            // free to show), both short of the ball.
            p->posX = 11500.0f;
            p->posZ = 300.0f;
            p->speed = 0;
            motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
            u->posX = 11000.0f;
            u->posZ = 0.0f;
            u->facing = u->heading = u->ballAngle = uint16_t(mtAngleTo(u->posX, u->posZ, ballObject.posX, 0.0f));
            u->speed = 3000;
            u->turningFrames = 0;
            u->actState = ACT_ST_FREE_RUN;
            u->actSub = 0;
            motStart(u->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
            phsActorGet(u->id)->work->actionTag = 0;
            mtRandomSeedSet(seed);
            phsMissReaction(phsActorGet(p->id));
            uint8_t tag = phsActorGet(u->id)->work->actionTag;
            if (u->actState == ACT_ST_WATCH && (tag == 48 || tag == 85))
                pointed++;
        }
        if (r.points)
            EXPECT_GT(pointed, 0);
        else
            EXPECT_EQ(pointed, 0);
    }
}

}  // namespace

namespace {

// The late-minute windows by the match minute, each edge on both sides.
TEST_F(StopScene, LateMinutesAreTheFourWindows)
{
    gameSettings.frameRate = 60;
    gameSettings.gameTimeFactor = 1.0f;
    gameSettings.periodStartMinute = 0;
    gameSettings.periodLengthFrames = 200u * 3600u;
    matchState.clockStopped = 0;
    const struct {
        uint32_t minute;
        int32_t  late;
    } rows[] = {{39, 0}, {40, 1}, {45, 1}, {46, 0}, {74, 0}, {75, 1}, {90, 1}, {91, 0},
                {94, 0}, {95, 1}, {105, 1}, {106, 0}, {109, 0}, {110, 1}, {120, 1}, {121, 0}};
    for (const auto &r : rows) {
        matchState.periodFramesLeft = gameSettings.periodLengthFrames - r.minute * 3600u - 30u;
        ASSERT_EQ(mtMatchMinute(), r.minute);
        EXPECT_EQ(phsLateMinutes(), r.late) << "minute " << r.minute;
    }
}

// A watcher may get the close-up by his tag: the last toucher of a kind-7
// contact (or a keeper) with the tags of chance 6 or 8, the scorer in the
// offside phase, anyone at a throw-in; the draw wins below the chance.
TEST_F(StopScene, CloseUpEligibilityByCaseTagAndDraw)
{
    static const uint8_t toucher6[] = {4,  6,  14, 16, 21, 31, 33, 35, 40, 42, 50,
                                       52, 54, 58, 60, 76, 78, 89, 90, 96, 106};
    static const uint8_t toucher8[] = {12, 18, 19, 24, 55};
    static const uint8_t offside8[] = {1, 2, 4, 6, 14, 16, 33, 35, 50, 52, 54, 58, 60, 85, 90, 103, 106};
    auto in = [](const uint8_t *l, size_t n, int t) { return std::find(l, l + n, t) != l + n; };
    PlayerObject *p = &motPlayers[7];
    SceneActor *a = phsActorGet(7);
    enum Case { TOUCHER, OFFSIDE_SCORER, THROW_IN, NONE };
    for (Case c : {TOUCHER, OFFSIDE_SCORER, THROW_IN, NONE}) {
        enter(c == OFFSIDE_SCORER ? MT_PHASE_OFFSIDE : c == THROW_IN ? MT_PHASE_THROW_IN : MT_PHASE_CORNER);
        ballObject.contactKind = c == TOUCHER ? 7 : 4;
        matchState.lastTouchers[0] = p->id;
        matchState.kickerId = c == OFFSIDE_SCORER ? p->id : 3;
        for (int tag = 0; tag < 145; tag++) {
            a->work->actionCode = 58;
            a->work->actionTag = uint8_t(tag);
            int chance = 0;
            if (c == TOUCHER)
                chance = in(toucher6, sizeof toucher6, tag) ? 6 : in(toucher8, sizeof toucher8, tag) ? 8 : 0;
            else if (c == OFFSIDE_SCORER)
                chance = in(offside8, sizeof offside8, tag) ? 8 : 0;
            else if (c == THROW_IN)
                chance = tag == 28 || tag == 85 || tag == 106 ? 8 : tag == 109 ? 4 : 0;
            EXPECT_EQ(phsCloseUpEligible(a, 0), chance != 0 ? 1 : 0) << "case " << int(c) << " tag " << tag;
        }
    }
    // The draw: random(10) below the chance.
    enter(MT_PHASE_CORNER);
    ballObject.contactKind = 7;
    uint32_t seedOf[10] = {};
    for (uint32_t seed = 1; seed < 100000; seed++) {
        mtRandomSeedSet(seed);
        int32_t d = mtRandom(10);
        if (!seedOf[d])
            seedOf[d] = seed;
    }
    const struct {
        uint8_t tag;   // 4: chance 6, 12: chance 8
        int     draw;
        int32_t wins;
    } draws[] = {{4, 5, 1}, {4, 6, 0}, {12, 7, 1}, {12, 8, 0}};
    for (const auto &d : draws) {
        ASSERT_NE(seedOf[d.draw], 0u);
        a->work->actionCode = 58;
        a->work->actionTag = d.tag;
        mtRandomSeedSet(seedOf[d.draw]);
        EXPECT_EQ(phsCloseUpEligible(a, 1), d.wins) << "tag " << int(d.tag) << " draw " << d.draw;
    }
    a->work->actionCode = 0;
    EXPECT_EQ(phsCloseUpEligible(a, 0), 0) << "no action running";
}

// The close-up starts in the frame in which the eligible frames counted so
// far are exactly F + F/3 (80 at 60 Hz, 66 at 50 Hz) and the watcher wins
// the draw; one frame short or past, the frame only counts.
TEST_F(StopScene, CloseUpStartsAtExactlyAThirdOverASecondOfEligibility)
{
    const uint8_t id = 9;
    matchState.kickerId = id;
    enter(MT_PHASE_OFFSIDE);
    PlayerObject *p = &motPlayers[id];
    SceneActor *a = phsActorGet(id);
    p->actState = ACT_ST_WATCH;
    uint32_t wins = 1;   // a seed whose draw of 10 is 0: chance 8 wins
    for (;; wins++) {
        mtRandomSeedSet(wins);
        if (mtRandom(10) == 0)
            break;
    }
    const struct {
        uint16_t fps;
        uint8_t  counted;
        bool     starts;
    } rows[] = {{60, 79, false}, {60, 80, true}, {60, 81, false}, {50, 65, false}, {50, 66, true}, {50, 67, false}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "fps " << r.fps << " counted " << int(r.counted));
        gameSettings.frameRate = r.fps;
        mtCam.matchReset();
        a->work->actionCode = 33;
        a->work->actionTag = 33;   // chance 8 for the offside player
        matchState.stoppageFrames = 1;
        phsRecords.stop.closeUpFrames = r.counted;
        mtRandomSeedSet(wins);
        phsWatchCloseUpCheck(a);
        EXPECT_EQ(matchState.stoppageFrames, r.starts ? 5 * r.fps / 2 : 1);
        EXPECT_EQ(phsRecords.stop.closeUpFrames, r.starts ? 0 : r.counted + 1);
    }
    mtCam.matchReset();
    gameSettings.frameRate = 60;
}

// After a missed chance at a corner, a fast straight runner whose shot
// ended it (contact kind 4), facing back from the goal line, reacts by the
// time: late with his team not ahead from the tense list (or its 14),
// otherwise from the eager list (or its 50; 28 becomes 50).
TEST_F(StopScene, MissedChanceRunnersCodeByTheLateMinutes)
{
    gameSettings.frameRate = 60;
    gameSettings.gameTimeFactor = 1.0f;
    gameSettings.periodStartMinute = 0;
    gameSettings.periodLengthFrames = 200u * 3600u;
    matchState.clockStopped = 0;
    matchStats.team[0].word[0] = matchStats.team[1].word[0] = 0;
    static const uint8_t tense[] = {14, 4, 32, 55, 24};
    static const uint8_t eager[] = {50, 54, 20, 112, 90, 137};
    PlayerObject *p = &motPlayers[7];
    SceneActor *a = phsActorGet(7);
    for (uint32_t minute : {80u, 20u}) {
        for (uint32_t seed = 1; seed <= 12; seed++) {
            SCOPED_TRACE(testing::Message() << "minute " << minute << " seed " << seed);
            enter(MT_PHASE_CORNER);
            matchState.periodFramesLeft = gameSettings.periodLengthFrames - minute * 3600u - 30u;
            ballObject.contactKind = 4;
            p->posX = 9000.0f;
            p->posZ = 2000.0f;
            // Already facing the way he is sent (back from the goal line):
            // the code starts with no turn of its own.
            float s = p->side ? -1.0f : 1.0f;
            p->facing = p->heading = uint16_t(mtAngleTo(p->posX, p->posZ, p->posX - 4096.0f * s, p->posZ));
            p->speed = 3000;
            motStart(p->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
            a->work->actionTag = 0;
            mtRandomSeedSet(seed);
            phsMissReaction(a);
            uint8_t tag = a->work->actionTag;
            const uint8_t *l = minute == 80 ? tense : eager;
            size_t n = minute == 80 ? sizeof tense : sizeof eager;
            EXPECT_NE(std::find(l, l + n, tag), l + n) << int(tag);
        }
    }
}

// A standing watcher's reaction to a missed chance is the entry (draw of
// 1000) modulo the length of the list of his phase and time: at a corner
// the calm list (late and not ahead, after the draw of 2, the sulking
// list), at a throw-in the looking list; an entry that does not fit his
// turn gives way to the list's fall-back.  He is turned 121 or 27 degrees
// off the way he is sent (the action start may play a code by its turning
// form).
TEST_F(StopScene, StandingWatchersMissedChanceCodeIsItsListsEntry)
{
    gameSettings.frameRate = 60;
    gameSettings.gameTimeFactor = 1.0f;
    gameSettings.periodStartMinute = 0;
    gameSettings.periodLengthFrames = 200u * 3600u;
    gameSettings.currentPeriod = 0;
    matchState.clockStopped = 0;
    matchStats.team[0].word[0] = matchStats.team[1].word[0] = 0;
    static const uint8_t calm[] = {58, 40, 44, 39, 33, 22, 129, 8, 13}, sulk[] = {56, 29, 18},
                         look[] = {44, 58, 22, 39, 40, 129};
    const struct {
        uint8_t        phase;
        uint32_t       minute;
        const uint8_t *list;
        int32_t        n, fallBack;
        bool           drawsTwoFirst;
    } rows[] = {
        {MT_PHASE_CORNER, 20, calm, 9, 58, false},
        {MT_PHASE_CORNER, 80, sulk, 3, 29, true},
        {MT_PHASE_THROW_IN, 20, look, 6, 58, false},
    };
    PlayerObject *p = &motPlayers[7];
    SceneActor *a = phsActorGet(7);
    for (const auto &r : rows) {
        for (uint16_t turn : {22000, 5000}) {
            bool seen[9] = {};
            for (uint32_t k = 1; k <= 200; k++) {
                const uint32_t seed = k * 7919u + 12345u;   // seeds apart: their first draws spread
                SCOPED_TRACE(testing::Message() << "phase " << int(r.phase) << " minute " << r.minute
                                                << " turn " << turn << " seed " << seed);
                mtRandomSeedSet(seed);
                if (r.drawsTwoFirst)
                    mtRandom(2);
                const int32_t entry = mtRandom(1000) % r.n;
                auto stand = [&]() {
                    enter(r.phase);
                    matchState.periodFramesLeft = gameSettings.periodLengthFrames - r.minute * 3600u - 30u;
                    ballObject.contactKind = 0;
                    p->posX = 3000.0f;
                    p->posZ = 2000.0f;
                    float s = p->side ? -1.0f : 1.0f;
                    p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, p->posX - 4096.0f * s, p->posZ));
                    p->facing = p->heading = uint16_t(p->targetFacing + turn);
                    p->speed = 0;
                    motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
                    *a->work = SceneActorWork{};
                };
                // The entry's code (or the fall-back) as the action start plays
                // it at this turn.
                stand();
                phsActionStart(a, phsActionFitsTurn(a, r.list[entry]) ? r.list[entry] : r.fallBack, 1, 0);
                const uint8_t want = a->work->actionTag;
                stand();
                mtRandomSeedSet(seed);
                phsMissReaction(a);
                EXPECT_EQ(a->work->actionTag, want) << "entry " << entry;
                seen[entry] = true;
            }
            for (int32_t i = 0; i < r.n; i++)
                EXPECT_TRUE(seen[i]) << "phase " << int(r.phase) << " entry " << i << " never drawn";
        }
    }
}

// Near a post (its point at x 13441, z 951 of his quarter) a watcher is
// pushed straight out to exactly 136 from it; at 136 or beyond he stays.
TEST_F(StopScene, WatcherNearAPostIsPushedOutTo136)
{
    PlayerObject *p = &motPlayers[7];
    const struct {
        float x, z;   // his place, the post point of his quarter 136 or less away
        float px, pz;
        bool  pushed;
    } rows[] = {
        {13341.0f, 951.0f, 13441.0f, 951.0f, true},    {13305.5f, 951.0f, 13441.0f, 951.0f, true},
        {13305.0f, 951.0f, 13441.0f, 951.0f, false},   {13304.5f, 951.0f, 13441.0f, 951.0f, false},
        {-13441.0f, -851.0f, -13441.0f, -951.0f, true},
        {-13441.0f, -815.0f, -13441.0f, -951.0f, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << ", " << r.z);
        p->posX = r.x;
        p->posZ = r.z;
        phsWatchPostPush(p);
        float d = std::sqrt((p->posX - r.px) * (p->posX - r.px) + (p->posZ - r.pz) * (p->posZ - r.pz));
        if (r.pushed) {
            EXPECT_NEAR(d, 136.0f, 0.01f);
        } else {
            EXPECT_EQ(p->posX, r.x);
            EXPECT_EQ(p->posZ, r.z);
        }
    }
}

}  // namespace
