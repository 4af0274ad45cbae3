// The shoot-out's top state 74 once players are in it: a reaction's action
// played out before the closing run, and the closing line's performances.
#include <gtest/gtest.h>

#include "prg/match/core/act_states.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/shootout.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scenes/shootout_local.h"
#include "tools/match_runner/runner_setup.h"

namespace {

class ShootoutState74 : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerSetup setup;
        setup.motions = 1;
        ASSERT_TRUE(runnerSetup(setup));
        runnerActorsShow();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
        mtPhaseSet(MT_LEVEL_STEP, 7);
        mtShootout.sceneByte1[0] = 0;   // the line starts at id 5
        mtShootout.takerId = 18;
        mtShootout.keeperId = 1;
        mtShootout.result = 1;
        mtShootout.endReady = 0;
        matchState.kickerId = 18;
        for (uint8_t id = 1; id <= 22; id++) {
            SceneActor *a = phsActorGet(id);
            *a->work = SceneActorWork{};
            PlayerObject *p = a->player;
            p->actState = ACT_ST_SHOOTOUT_AFTER_KICK;
            p->actSub = 0;
            p->speed = 0;
            soFlags(p) = 0;
            soFrames(p) = 0;
            p->motion->live = 1;
            p->motion->shown = 1;
        }
    }
    void TearDown() override { motFreeBank(5); }
    static PlayerObject *player(uint8_t id) { return phsActorGet(id)->player; }
    static void frames(uint8_t id, int n)
    {
        for (int i = 0; i < n; i++)
            phsTopState74(player(id));
    }
};

// A reaction tagged for the closing run (65 after a deciding goal) plays its
// action to the end and then runs the closing run: it takes none of the
// other tags' follow-ups (a walk back, 129 or a walk to a cue).
TEST_F(ShootoutState74, ClosingRunTagsPlayTheirActionOutFirst)
{
    for (int32_t tag : {65, 66}) {
        SCOPED_TRACE(tag);
        SceneActor *a = phsActorGet(7);
        PlayerObject *p = a->player;
        *a->work = SceneActorWork{};
        p->targetFacing = p->facing;   // no turn left: the code is not swapped
        p->actSub = 5;
        phsActionStart(a, tag, 1, 0);
        ASSERT_EQ(a->work->actionTag, tag);
        int n = 0;
        while (a->work->actionCode != 0 && n++ < 2000) {
            phsTopState74(p);
            ASSERT_EQ(p->actSub, 5) << "frame " << n;
        }
        ASSERT_EQ(a->work->actionCode, 0) << "the action never ended";
        EXPECT_EQ(a->work->actionTag, tag);
        phsTopState74(p);
        EXPECT_EQ(p->actSub, 10);
        EXPECT_EQ(a->work->actionTag, tag);
    }
}

// Any other tag with no action running starts action 58 blended in (its
// clip 1095 fades in over the pose he had), and then steps it.
TEST_F(ShootoutState74, OtherTagsWithoutAnActionBlendInto58)
{
    SceneActor *a = phsActorGet(7);
    PlayerObject *p = a->player;
    p->targetFacing = p->facing;
    motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
    a->work->actionTag = 33;
    p->actSub = 5;
    phsTopState74(p);
    EXPECT_EQ(a->work->actionCode, 58);
    EXPECT_EQ(p->motion->motionId, 1095);
    EXPECT_NE(p->motion->fading, 0);
    EXPECT_EQ(p->actSub, 5);
}

}   // namespace
