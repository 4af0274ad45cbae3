// The shoot-out's top state 74 once players are in it: a reaction's action
// played out before the closing run, and the closing line's performances.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "prg/match/core/act_states.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/shootout.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scenes/shootout_local.h"
#include "tests/scenes/shootout_fixture.h"
#include "tools/match_runner/runner_setup.h"

namespace {

class ShootoutState74 : public ::testing::Test {
protected:
    void SetUp() override
    {
        shootoutLineMatch(7);
        if (HasFatalFailure())
            return;
        mtShootout.result = 1;
        mtShootout.endReady = 0;
        for (uint8_t id = 1; id <= 22; id++) {
            PlayerObject *p = phsActorGet(id)->player;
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

// The heroes' trio (ids 5, 6 and 7 with variants 0, 1 and 2) of the side
// that won, in the closing step.
class ShootoutTrio : public ShootoutState74 {
protected:
    void SetUp() override
    {
        ShootoutState74::SetUp();
        motSetBankFile(5, motGetMotionSetFile(122));
        ASSERT_EQ(motLoadBank(5), 1);
        matchStats.team[0].word[5] = 4;
        matchStats.team[1].word[5] = 2;
        mtShootout.takerId = 3;   // scored the deciding kick: the hero
        matchState.kickerId = 3;
        player(3)->posX = 9000.0f;
        player(3)->posZ = 0.0f;
        for (uint8_t id = 5; id <= 8; id++) {
            PlayerObject *p = player(id);
            phsActorGet(id)->work->closingVariant = id == 8 ? 3 : id - 5;
            p->actSub = 2;
            p->posX = -1000.0f;
            p->posZ = -float(id) * 256.0f;
            p->facing = p->heading = 0x8000;
            motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        }
    }
    // Plays n frames of the player and returns the motions he played, in
    // order, each with the lowest and highest frame seen in it.
    struct Played {
        uint16_t motion;
        float lo, hi, start;
    };
    static std::vector<Played> play(uint8_t id, int n)
    {
        std::vector<Played> out;
        for (int i = 0; i < n; i++) {
            phsTopState74(player(id));
            const MotionInstance *mi = player(id)->motion.get();
            if (out.empty() || out.back().motion != mi->motionId)
                out.push_back({mi->motionId, mi->time, mi->time, mi->time});
            out.back().lo = std::min(out.back().lo, mi->time);
            out.back().hi = std::max(out.back().hi, mi->time);
        }
        return out;
    }
    static std::vector<uint16_t> motions(const std::vector<Played> &v)
    {
        std::vector<uint16_t> m;
        for (const Played &p : v)
            m.push_back(p.motion);
        return m;
    }
};

// The first two stay in the line and hold the end of their pair in their
// loop windows; the third plays his pair and runs to the hero.
TEST_F(ShootoutTrio, PlaysItsOwnPerformances)
{
    std::vector<Played> first = play(5, 900);
    ASSERT_EQ(motions(first), (std::vector<uint16_t>{1442, 1443}));
    EXPECT_LE(first[0].hi, 24.0f);   // 1443 follows 1442's frame 22
    EXPECT_GE(first[1].hi, 86.0f);
    EXPECT_LE(first[1].hi, 88.0f + 1.0f);

    std::vector<Played> second = play(6, 900);
    ASSERT_EQ(motions(second), (std::vector<uint16_t>{1444, 1445}));
    EXPECT_LE(second[1].hi, 116.0f + 1.0f);
    // Held in the window from its first loop on.
    std::vector<Played> held = play(6, 200);
    EXPECT_GE(held[0].lo, 78.0f - 1.0f);
    EXPECT_GE(held[0].hi, 114.0f);

    PlayerObject *third = player(7);
    float x0 = third->posX;
    std::vector<Played> run = play(7, 1400);
    ASSERT_GE(run.size(), 4u);
    EXPECT_EQ(motions(run), (std::vector<uint16_t>{1446, 1447, 1007, MOT_ID_SUB_WALK_LONG}));
    EXPECT_GE(run[2].lo, 36.0f);
    // 1034 takes up the run from its phase 9500, out of 1007.
    MotionInstance *scratch = player(20)->motion.get();
    motStart(scratch, 1007, 0.0f);
    EXPECT_EQ(run[3].start, motStartAtPhase(scratch, MOT_ID_SUB_WALK_LONG, 9500));
    EXPECT_GT(third->posX, x0 + 1000.0f);   // toward the hero at x 9000
    EXPECT_EQ(mtShootout.endReady, 0);
    // 1034 starts late in its clip; from its first pass on it loops at 40.
    std::vector<Played> loop = play(7, 200);
    ASSERT_EQ(motions(loop), (std::vector<uint16_t>{MOT_ID_SUB_WALK_LONG}));
    EXPECT_LE(loop[0].hi, 40.0f + 1.0f);
    EXPECT_EQ(third->speed, 5120);
    // He reaches the hero, which ends the closing scene.
    float dx = third->posX - 9000.0f, dz = third->posZ;
    EXPECT_LT(dx * dx + dz * dz, 2048.0f * 2048.0f);
    EXPECT_EQ(mtShootout.endReady, 1);

    // Variant 3 keeps the common performance.
    EXPECT_EQ(play(8, 2).front().motion, 1448);
}

// Any missing condition gives the trio the common performance (1448); the
// first two play theirs before the closing step too, the third does not
// run to the hero before it.
TEST_F(ShootoutTrio, FallsBackToTheCommonPerformance)
{
    struct Case {
        const char *what;
        uint8_t id;
        uint8_t step;
        uint8_t deadId;
        uint8_t takerId;
        int16_t otherGoals;
        uint16_t motion;
    };
    const Case cases[] = {
        {"a neighbour without a live motion", 5, 7, 7, 3, 2, 1448},
        {"the neighbour before took the kick", 6, 7, 0, 5, 2, 1448},
        {"the player himself took the kick", 7, 7, 0, 7, 2, 1448},
        {"his side has not won more kicks", 6, 7, 0, 3, 4, 1448},
        {"the runner before the closing step", 7, 5, 0, 3, 2, 1448},
        {"the runner's first neighbour without a live motion", 7, 7, 5, 3, 2, 1448},
        {"the first before the closing step", 5, 5, 0, 3, 2, 1442},
        {"the second before the closing step", 6, 5, 0, 3, 2, 1444},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (uint8_t id = 5; id <= 7; id++) {
            soFrames(player(id)) = 0;
            player(id)->motion->live = id == c.deadId ? 0 : 1;
        }
        mtPhaseSet(MT_LEVEL_STEP, c.step);
        mtShootout.takerId = c.takerId;
        matchStats.team[1].word[5] = c.otherGoals;
        std::vector<Played> v = play(c.id, 300);
        EXPECT_EQ(v.front().motion, c.motion);
        if (c.motion == 1442) {   // no 1443 before the closing step
            EXPECT_EQ(motions(v), (std::vector<uint16_t>{1442}));
        }
    }
}

// The shoot-out's load step, through the services the runner installs,
// leaves bank 5 holding the closing line's set 122 (whatever it held
// before), and each of its clips runs past the frames the line plays to:
// 1442 past 22, the loop windows' ends 88 and 116, 1449's loop frame 44.
TEST(ShootoutLoad, TheLineSetIsInBank5WithClipsLongEnough)
{
    shootoutTestMatch();
    if (::testing::Test::HasFatalFailure())
        return;
    for (int before : {-1, 123}) {
        SCOPED_TRACE(before);
        motFreeBank(5);
        if (before >= 0) {
            motBankLoadSet(5, before);
            ASSERT_EQ(motBankHoldsSet(5, before), 1);
        }
        mtPhaseSet(MT_LEVEL_STEP, 1);
        mtShootout.loadStep = 0;
        for (int i = 0; i < 2; i++)
            mtPhaseShootout();
        EXPECT_EQ(mtShootout.loadStep, 2) << "bank 5 never reported loaded";
        EXPECT_EQ(motBankHoldsSet(5, 122), 1);
    }
    const struct {
        uint16_t clip;
        float    past;   // the clip must run beyond this frame
    } clips[] = {{1442, 22.0f}, {1443, 88.0f}, {1444, 0.0f},  {1445, 116.0f}, {1446, 0.0f},
                 {1447, 0.0f},  {1448, 0.0f},  {1449, 44.0f}, {1450, 0.0f},   {1451, 0.0f}};
    for (const auto &c : clips)
        EXPECT_GT(float(motFrameCount(c.clip)), c.past + 1.0f) << c.clip;
    motFreeBank(5);
}

}   // namespace
