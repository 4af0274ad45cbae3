// The players waiting through a shoot-out (top state 73): who looks for a
// partner to sit and chat with, and a walker keeping clear of a team-mate.
#include <gtest/gtest.h>

#include "prg/match/core/act_states.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/match_random.h"
#include "prg/match/rules/shootout.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scenes/shootout_local.h"
#include "tools/match_runner/runner_setup.h"

namespace {

class ShootoutWaiting : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerSetup setup;
        setup.motions = 1;
        ASSERT_TRUE(runnerSetup(setup));
        runnerActorsShow();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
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

}   // namespace
