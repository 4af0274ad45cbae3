// The players waiting through a shoot-out (top state 73): who looks for a
// partner to sit and chat with, and a walker keeping clear of a team-mate.
#include <gtest/gtest.h>

#include "prg/match/core/act_states.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/match_random.h"
#include "prg/match/rules/shootout.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scenes/shootout_local.h"
#include "tests/scenes/shootout_fixture.h"
#include "tools/match_runner/runner_setup.h"

namespace {

class ShootoutWaiting : public ::testing::Test {
protected:
    void SetUp() override
    {
        shootoutTestMatch();
        if (HasFatalFailure())
            return;
        mtShootout.entryMode = 0;
        mtShootout.keeperSign = 1;   // side 0 looks for partners
        matchState.stoppageFrames = 0;
        weather = matchSetup.weather;
        matchSetup.weather = 0;
        for (uint8_t id = 1; id <= 22; id++) {
            SceneActor *a = phsActorGet(id);
            *a->work = SceneActorWork{};
            PlayerObject *p = a->player;
            p->actState = ACT_ST_SHOOTOUT_WALK_UP;
            p->actSub = 6;
            p->side = id <= 11 ? 0 : 1;
            p->speed = 0;
            p->keeper.sceneLoopCount = 0;
            soFlags(p) = SO_FLAG_IN_SCENE | SO_FLAG_RESTING;
            soFrames(p) = 0;
            soPartner(p) = 0;
            soZone(p) = uint8_t(id <= 11 ? id % 6 + 1 : 0);
            p->motion->live = 1;
            p->posX = -1000.0f + 300.0f * id;
            p->posZ = -1000.0f;
            motStart(p->motion.get(), MOT_ID_STAND_STOPPAGE, 0.0f);
            if (MatchPlayerRecord *r = mtPlayerRecordOf(p))
                r->sceneTrait = 1;
        }
    }
    void TearDown() override { matchSetup.weather = weather; }
    static PlayerObject *player(uint8_t id) { return phsActorGet(id)->player; }
    uint8_t weather = 0;
};

// Player 3 stands at the end of his standing clip and decides: with a draw
// of 2-49 a resting player of the chat side with no partner looks for one
// (team-mate 2 idles alone in his zone), except in the rain.
TEST_F(ShootoutWaiting, NobodyLooksForAChatPartnerInTheRain)
{
    PlayerObject *mate = player(2);
    mate->actSub = 1;   // idle pose
    soZone(mate) = 6;
    for (uint8_t id = 1; id <= 22; id++)
        if (id != 2 && soZone(player(id)) == 6)
            soZone(player(id)) = 5;
    uint32_t seed = 1;
    for (;; seed++) {   // a seed whose decision draw lies in 2-49
        mtRandomSeedSet(seed);
        int32_t c = mtRandom(100);
        if (c >= 2 && c < 50)
            break;
    }
    for (uint8_t rain : {0, 1}) {
        SCOPED_TRACE(int(rain));
        matchSetup.weather = rain;
        PlayerObject *p = player(3);
        p->actSub = 6;
        soPartner(p) = soPartner(mate) = 0;
        soZone(p) = 4;   // the partner's zone takes one of his side only
        MotionInstance *mi = p->motion.get();
        motStart(mi, MOT_ID_STAND_STOPPAGE, float(int32_t(motFrameCount(MOT_ID_STAND_STOPPAGE)) - 2));
        mtRandomSeedSet(seed);
        phsTopState73(p);
        EXPECT_EQ(soPartner(p), rain ? 0 : 2);
        EXPECT_EQ(p->actSub, rain ? 1 : 2);   // a new idle pose, or the walk to the partner
    }
}

// The decision's draw sends a resting player to a partner below 50 only
// (from 50 up he takes a new idle pose); he walks to the nearer of the two
// points 304 either side of the partner along z, the one toward 0xC000
// (+z) on a tie.
TEST_F(ShootoutWaiting, ADrawBelow50SendsHimToTheNearerSideOfHisPartner)
{
    PlayerObject *mate = player(2);
    mate->actSub = 1;   // idle pose
    soZone(mate) = 6;
    for (uint8_t id = 1; id <= 22; id++)
        if (id != 2 && soZone(player(id)) == 6)
            soZone(player(id)) = 5;
    uint32_t seedFor[2] = {0, 0};   // decision draws 49 and 50
    for (uint32_t seed = 1; seed < 5000 && !(seedFor[0] && seedFor[1]); seed++) {
        mtRandomSeedSet(seed);
        int32_t c = mtRandom(100);
        if ((c == 49 || c == 50) && seedFor[c - 49] == 0)
            seedFor[c - 49] = seed;
    }
    ASSERT_TRUE(seedFor[0] && seedFor[1]);
    struct Case {
        int32_t draw;
        float dz;        // the player's z from the partner's
        float targetDz;  // his target's z from the partner's (0: no partner)
    };
    const Case cases[] = {{49, 100.0f, 304.0f}, {49, -100.0f, -304.0f}, {49, 0.0f, 304.0f}, {50, 100.0f, 0.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw << " dz " << c.dz);
        PlayerObject *p = player(3);
        p->actSub = 6;
        soPartner(p) = soPartner(mate) = 0;
        soZone(p) = 4;
        p->posZ = mate->posZ + c.dz;
        MotionInstance *mi = p->motion.get();
        motStart(mi, MOT_ID_STAND_STOPPAGE, float(int32_t(motFrameCount(MOT_ID_STAND_STOPPAGE)) - 2));
        mtRandomSeedSet(seedFor[c.draw - 49]);
        phsTopState73(p);
        if (c.targetDz == 0.0f) {
            EXPECT_EQ(soPartner(p), 0);
            EXPECT_NE(p->actSub, 2);
            continue;
        }
        EXPECT_EQ(soPartner(p), 2);
        EXPECT_EQ(soPartner(mate), 3);
        EXPECT_EQ(p->actSub, 2);
        EXPECT_EQ(p->targetX, mate->posX);
        EXPECT_EQ(p->targetZ, mate->posZ + c.targetDz);
        EXPECT_EQ(soZone(p), 6);   // he takes his partner's zone
    }
}

// A walker off to the touchline who is still turning away from a team-mate
// (his keep-clear count running) stays in the keep-clear step.
TEST_F(ShootoutWaiting, AWalkerStillKeepingClearGoesBackToIt)
{
    PlayerObject *p = player(4);
    p->actSub = 2;
    soFlags(p) |= SO_FLAG_WALK_OFF;
    motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
    p->keeper.sceneLoopCount = 10;
    phsTopState73(p);
    EXPECT_EQ(p->actSub, 5);
}

// The zone targets: with zones 1 to k-1 taken by team-mates the player
// picks zone k and takes its first draw (he stands far from all of them):
// x by the zone's column, z out from the halfway line by the zone's row, on
// his side's half.
TEST_F(ShootoutWaiting, ZoneTargetsComeFromTheirDraws)
{
    struct Case {
        int32_t zone;
        int32_t xBase, xMod, zBase;
    };
    const Case cases[] = {{1, 512, 896, 384},  {2, -512, 1024, 384},  {3, -1152, 896, 384},
                          {4, 512, 896, 1152}, {5, -512, 1024, 1152}, {6, -1152, 896, 1152}};
    for (uint8_t side : {0, 1}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "side " << int(side) << " zone " << c.zone);
            uint8_t first = side ? 13 : 2;
            for (uint8_t id = 1; id <= 22; id++)
                soZone(player(id)) = 0;
            for (int32_t z = 1; z < c.zone; z++)
                soZone(player(uint8_t(first + z))) = uint8_t(z);
            PlayerObject *p = player(first);
            p->posX = p->posZ = 9000.0f;
            uint32_t seed = mtRandomSeedGet();
            int32_t r = mtRandom(4096), r2 = mtRandom(4096);
            mtRandomSeedSet(seed);
            phsShootoutPickZone(phsActorGet(first));
            EXPECT_EQ(soZone(p), c.zone);
            EXPECT_EQ(p->targetX, float(c.xBase + r % c.xMod));
            EXPECT_EQ(p->targetZ, (side ? 1.0f : -1.0f) * float(c.zBase + r2 % 768));
        }
    }
}

// A hidden player set up in the scene walks off toward the touchline when
// the placement's first draw is above 6 (fewer than 3 walkers yet); on 6
// or below he stays (and, hidden, goes for no drink).
TEST_F(ShootoutWaiting, AHiddenPlayerWalksOffOnADrawAbove6)
{
    motSetBankFile(5, motGetMotionSetFile(122));
    ASSERT_EQ(motLoadBank(5), 1);
    static const uint16_t poses[4] = {1434, 1436, 1437, 1435};
    PlayerObject *p = player(3);   // ids 2-4 wait hidden
    MotionInstance *scratch = player(20)->motion.get();
    bool seen[2] = {false, false};
    for (uint32_t seed = 1; seed < 200 && !(seen[0] && seen[1]); seed++) {
        // The set-up's draws: the idle pose, its start frame, then the
        // placement's draw.
        mtRandomSeedSet(seed);
        uint16_t pose = poses[mtRandom(4)];
        motStart(scratch, pose, 0.0f);
        int32_t end = 2 * scratch->record.syncEnd;
        mtRandom(end > 0 ? end : 1);
        int32_t draw = mtRandom(10);
        if (draw != 6 && draw != 7)
            continue;
        SCOPED_TRACE(draw);
        seen[draw - 6] = true;
        p->actSub = 0;
        motStart(p->motion.get(), MOT_ID_STAND_STOPPAGE, 0.0f);
        mtRandomSeedSet(seed);
        phsTopState73(p);
        EXPECT_EQ(p->motion->shown, 0);
        EXPECT_EQ((soFlags(p) & SO_FLAG_WALK_OFF) != 0, draw == 7);
        EXPECT_EQ(p->motion->motionId, draw == 7 ? MOT_ID_WALK : pose);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    motFreeBank(5);
}

}   // namespace

// A keeper jogging back (sub-state 3) ends his walk by the same rules as a
// walker: within 256 of his target, with no partner, he stops (sub-state
// 10); farther off he jogs on.
TEST_F(ShootoutWaiting, AKeeperJoggingBackStopsNearHisTarget)
{
    for (float gap : {200.0f, 3000.0f}) {
        SetUp();
        PlayerObject *k = player(12);
        k->actSub = 3;
        k->moveStep = 0;
        motStart(k->motion.get(), MOT_ID_JOG, 0.0f);
        k->posX = -13465.0f + gap;
        k->posZ = 0.0f;
        k->targetX = -13465.0f;
        k->targetZ = 0.0f;
        k->facing = k->heading = k->targetFacing = 0x8000;
        phsTopState73(k);
        EXPECT_EQ(k->actSub == 10, gap < 256.0f) << "keeper " << gap << " from his target";
    }
}

// A walker off to the touchline keeps clear of a team-mate ahead of him:
// one nearer than 768 whose bearing lies within 0x2000 of his heading turns
// him 4096 away (sub-state 5).
TEST_F(ShootoutWaiting, AWalkerOffKeepsClearOfATeamMateCloseAhead)
{
    struct Row {
        float gap;
        uint16_t bearing;   // of the team-mate off his heading
        bool keepsClear;
    } rows[] = {{767.0f, 0, true}, {768.0f, 0, false}, {600.0f, 0x2000, true}, {600.0f, 0x2200, false}};
    for (const Row &r : rows) {
        SetUp();
        PlayerObject *p = player(4), *m = player(6);
        p->actSub = 2;
        soFlags(p) |= SO_FLAG_WALK_OFF;
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        p->posX = 0.0f;
        p->posZ = 0.0f;
        p->facing = p->heading = p->targetFacing = 0;
        m->posX = float(mtCosMul(r.bearing, int32_t(r.gap * 256.0f))) / 256.0f;
        m->posZ = float(mtSinMul(r.bearing, int32_t(r.gap * 256.0f))) / 256.0f;
        p->nearList[0][0] = 6;
        p->nearList[0][1] = 255;
        phsTopState73(p);
        EXPECT_EQ(p->actSub == 5, r.keepsClear) << "team-mate " << r.gap << " away at " << r.bearing;
    }
}
