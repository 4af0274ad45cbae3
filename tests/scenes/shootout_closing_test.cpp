// The shoot-out's closing line: where each player stands once the shoot-out
// is decided, who is hidden, and the trio that opens the line.
#include <gtest/gtest.h>

#include "prg/match/core/act_states.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scenes/shootout_local.h"
#include "tests/scenes/shootout_fixture.h"
#include "tools/match_runner/runner_setup.h"

namespace {

class ShootoutClosingLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        shootoutLineMatch(5);
        if (HasFatalFailure())
            return;
        for (uint8_t id = 1; id <= 22; id++) {
            SceneActor *a = phsActorGet(id);
            a->player->actState = ACT_ST_STAND;
            a->player->actSub = 0;
            soFlags(a->player) = 0;
        }
    }
    static PlayerObject *place(uint8_t id)
    {
        SceneActor *a = phsActorGet(id);
        phsShootoutSetUp74(a);
        return a->player;
    }
};

// A player's spot is drawn: x back to -1791, z out from the centre by his
// id, the home side (ids 1-11) on negative z; the opening trio stands from
// the first player's spot.
TEST_F(ShootoutClosingLine, SpotsComeFromTheDrawsByIdAndSide)
{
    struct Case {
        uint8_t id;
        float zSign;
        int32_t zBase;
    };
    const Case cases[] = {{3, -1.0f, 3 * 256 + 768}, {11 - 3, -1.0f, 8 * 256 + 768}, {14, 1.0f, 3 * 256 + 768},
                          {21 - 2, 1.0f, 8 * 256 + 768}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.id));
        uint32_t seed = mtRandomSeedGet();
        int32_t x = mtRandom(1792);
        int32_t z = mtRandomSigned(256);
        int32_t variant = 3 + mtRandom(2);
        mtRandomSeedSet(seed);
        PlayerObject *p = place(c.id);
        EXPECT_EQ(p->posX, -float(x));
        EXPECT_EQ(p->posZ, c.zSign * float(z + c.zBase));
        EXPECT_EQ(phsActorGet(c.id)->work->closingVariant, variant);
        EXPECT_EQ(p->actState, ACT_ST_SHOOTOUT_AFTER_KICK);
        EXPECT_EQ(p->actSub, 2);   // the closing performances
        EXPECT_EQ(p->motion->shown, 1);
    }

    // The trio that opens the line stands from its first player's spot,
    // which is 1024 further back.
    uint32_t seed = mtRandomSeedGet();
    int32_t x = mtRandom(1792);
    int32_t z = mtRandomSigned(256);
    mtRandomSeedSet(seed);
    PlayerObject *lead = place(5);
    EXPECT_EQ(lead->posX, -float(x) - 1024.0f);
    EXPECT_EQ(lead->posZ, -float(z + 5 * 256 + 768));
    PlayerObject *second = place(6), *third = place(7);
    EXPECT_EQ(second->posX, lead->posX + 16.0f);
    EXPECT_EQ(second->posZ, lead->posZ - 96.0f);
    EXPECT_EQ(third->posX, lead->posX + 20.0f);
    EXPECT_EQ(third->posZ, lead->posZ - 192.0f);
    for (uint8_t id : {5, 6, 7})
        EXPECT_EQ(phsActorGet(id)->work->closingVariant, id - 5);
}

// Ids 9-11 and 20-22 leave the line hidden unless they took or kept the kick;
// keepers go to their post and idle on the bench.
TEST_F(ShootoutClosingLine, SubstitutesAreHiddenButTheKicksPlayersStay)
{
    matchState.kickerId = mtShootout.takerId = 21;
    mtShootout.keeperId = 12;
    PlayerObject *hidden = place(10);
    EXPECT_EQ(hidden->motion->shown, 0);
    EXPECT_EQ(hidden->actState, 0);
    EXPECT_EQ(place(20)->motion->shown, 0);

    matchState.kickerId = 10;    // the kick's scorer keeps his place in the line
    PlayerObject *kicker = place(10);
    EXPECT_EQ(kicker->motion->shown, 1);
    EXPECT_EQ(kicker->actSub, 2);

    PlayerObject *keeper = place(12);
    EXPECT_EQ(keeper->motion->shown, 1);
    EXPECT_EQ(keeper->posX, -12953.0f);
    EXPECT_EQ(keeper->posZ, 5160.0f);
    EXPECT_EQ(keeper->actSub, 1);   // bench idle
    EXPECT_EQ(keeper->speed, 0);
}

int32_t s_lodLevel[MOT_ACTOR_COUNT], s_lodLocked[MOT_ACTOR_COUNT];
uint32_t s_camFlags;
void lodLevelRecord(int32_t actor, int32_t level) { s_lodLevel[actor] = level; }
void lodLockRecord(int32_t actor, int32_t on) { s_lodLocked[actor] = on; }
uint32_t camFlags() { return s_camFlags; }

// The line's players are held at level of detail 1 while the camera runs a
// controlled shot (its control flags not 0), else at 2, and locked there.
TEST_F(ShootoutClosingLine, LevelOfDetailFollowsTheCameraFlags)
{
    MtModelService mdl{};
    mdl.lodLevelSet = lodLevelRecord;
    mdl.lodLockSet = lodLockRecord;
    mtModelServiceSet(&mdl);
    MtCameraService cam{};
    cam.matchControlFlags = camFlags;
    mtCameraServiceSet(&cam);
    for (uint32_t flags : {0u, 0x40u}) {
        SCOPED_TRACE(flags);
        s_camFlags = flags;
        s_lodLevel[3] = -1;
        s_lodLocked[3] = 0;
        soFlags(place(3)) = 0;
        EXPECT_EQ(s_lodLevel[3], flags ? 1 : 2);
        EXPECT_EQ(s_lodLocked[3], 1);
    }
    mtModelServiceSet(nullptr);
    mtCameraServiceSet(nullptr);
}

// The kick's keeper, once the kick has scored, is held at the finest level
// of detail, whether or not he is ready to take up his reaction yet.
TEST_F(ShootoutClosingLine, TheKicksKeeperIsHeldAtTheFinestLevelOfDetail)
{
    MtModelService mdl{};
    mdl.lodLevelSet = lodLevelRecord;
    mdl.lodLockSet = lodLockRecord;
    mtModelServiceSet(&mdl);
    mtShootout.result = 1;
    mtShootout.keeperId = 12;
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        PlayerObject *k = phsActorGet(12)->player;
        k->actState = ready ? ACT_ST_STAND : ACT_ST_RUN_TO_TARGET;   // still running in
        k->actSub = ready ? 0 : 11;
        k->speed = ready ? 0 : 2000;
        k->posY = 0.0f;
        k->bumped = 0;
        motStart(k->motion.get(), ready ? MOT_ID_STAND : MOT_ID_WALK, 0.0f);
        s_lodLevel[12] = -1;
        s_lodLocked[12] = 0;
        phsShootoutAfterKick();
        EXPECT_EQ(s_lodLevel[12], 0);
        EXPECT_EQ(s_lodLocked[12], 1);
        EXPECT_EQ(k->bumped, 3);
        EXPECT_EQ(k->actState == ACT_ST_SHOOTOUT_AFTER_KICK, ready);
    }
    mtModelServiceSet(nullptr);
}

// Once the shoot-out is decided by a failed kick, a keeper still running in
// keeps his reaction tag, scene count and contact byte until he is ready;
// then he takes the closing turn in state 74.
TEST_F(ShootoutClosingLine, DecidedKeeperWaitsUntouchedUntilReady)
{
    mtShootout.result = 0;
    mtShootout.keeperId = 12;
    mtShootout.keeperByte = 0;
    mtShootout.suddenDeath = 1;
    mtShootout.kickIndex = 1;
    matchStats.team[0].word[5] = 1;
    matchStats.team[1].word[5] = 0;
    SceneActor *a = phsActorGet(12);
    PlayerObject *k = a->player;
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready);
        k->actState = ready ? ACT_ST_STAND : ACT_ST_RUN_TO_TARGET;
        k->actSub = ready ? 0 : 11;
        k->speed = ready ? 0 : 2000;
        k->posY = 0.0f;
        k->bumped = 0;
        a->work->actionTag = 7;
        soFrames(k) = 9;
        motStart(k->motion.get(), ready ? MOT_ID_STAND : MOT_ID_WALK, 0.0f);
        phsShootoutAfterKick();
        EXPECT_EQ(k->bumped, ready ? 3 : 0);
        EXPECT_EQ(a->work->actionTag, ready ? 0 : 7);
        EXPECT_EQ(soFrames(k), ready ? 0 : 9);
        EXPECT_EQ(k->actState == ACT_ST_SHOOTOUT_AFTER_KICK, ready);
    }
}

// A missed kick, the shoot-out still open, the keeper standing ready: a
// pending kick holds him for six seconds of frames, then he reacts as after
// a miss.  On the pitch that is 129; beyond the goal line and off the goal's
// middle it is 111 played five times, facing 0.
TEST_F(ShootoutClosingLine, PendingKickHoldsTheKeeperSixSecondsThenHeReacts)
{
    mtShootout.keeperByte = 0;
    mtShootout.suddenDeath = 0;
    mtShootout.kickIndex = 1;
    matchStats.team[0].word[5] = matchStats.team[1].word[5] = 0;
    SceneActor *a = phsActorGet(1);
    PlayerObject *k = a->player;
    const int32_t wait = 6 * phsSoFps();
    const struct {
        uint8_t result;
        int32_t frames;
        float x, z;
        bool reacts;
        uint8_t loops;
        uint16_t facing;
    } rows[] = {{255, wait, -13000.0f, 0.0f, false, 0, 0x4000},   {255, wait + 1, -13000.0f, 0.0f, true, 0, 0x4000},
                {0, 0, -13600.0f, 672.0f, true, 5, 0},            {0, 0, -13600.0f, 671.0f, true, 0, 0x4000},
                {0, 0, -13465.0f, -800.0f, true, 0, 0x4000}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.frames * 100000 + int(r.x) * 10 + int(r.z));
        mtShootout.result = r.result;
        matchState.stoppageFrames = r.frames;
        k->actState = ACT_ST_STAND;
        k->actSub = 0;
        k->posX = r.x, k->posZ = r.z, k->posY = 0.0f;
        k->speed = 0;
        k->bumped = 0;
        k->targetFacing = 0x4000;
        k->keeper.sceneLoopCount = 9;
        *a->work = SceneActorWork{};
        motStart(k->motion.get(), MOT_ID_STAND, 0.0f);
        phsShootoutAfterKick();
        EXPECT_EQ(k->actState == ACT_ST_SHOOTOUT_AFTER_KICK, r.reacts);
        if (!r.reacts)
            continue;
        EXPECT_EQ(k->actSub, 5);
        EXPECT_EQ(k->bumped, 3);
        EXPECT_EQ(k->keeper.sceneLoopCount, r.loops);
        EXPECT_EQ(k->targetFacing, r.facing);
    }
}

// The kicker after a goal with the shoot-out still open: in the first six
// kicks only a slower kicker reacts (129); later, a side level on goals with
// a kick more taken makes him wait 1.5 seconds of loops, a faster one with
// no reaction.
TEST_F(ShootoutClosingLine, ScoredKickerReactionByKickAndPace)
{
    matchStats.team[0].word[5] = matchStats.team[1].word[5] = 0;
    const struct {
        uint8_t id, kick;
        int32_t speed, started;
        uint8_t tag, loops;
    } rows[] = {{18, 2, 0, 1, 129, 0}, {18, 2, 4000, 0, 0, 0},
                {5, 6, 4000, 0, 0, uint8_t(3 * gameSettings.frameRate / 2)}};
    for (const auto &r : rows) {
        SCOPED_TRACE(int(r.kick) * 100 + r.speed);
        mtShootout.kickIndex = r.kick;
        SceneActor *a = phsActorGet(r.id);
        *a->work = SceneActorWork{};
        a->player->speed = r.speed;
        a->player->keeper.sceneLoopCount = 0;
        EXPECT_EQ(phsShootoutScoredCode(a, 0), r.started);
        EXPECT_EQ(a->work->actionTag, r.tag);
        EXPECT_EQ(a->player->keeper.sceneLoopCount, r.loops);
    }
}

}   // namespace
