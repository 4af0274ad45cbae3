// The shot battery against the home keeper: the whole save repertoire
// meets shots from in and around the box, every save ends, no state holds
// the keeper, and the records repeat run for run.
#include <gtest/gtest.h>

#include <set>

#include "prg/match/keeper/keeper.h"
#include "tests/support/shot_battery.h"
#include "tools/match_runner/runner_setup.h"

TEST(SaveBattery, ShotsMeetEverySaveAndEverySaveEnds)
{
    RunnerSetup setup;
    setup.motions = 1;
    ASSERT_TRUE(runnerSetup(setup));
    runnerActorsShow();
    const int count = 500;
    std::vector<ShotRecord> shots = shotBatteryRun(12, count);
    ASSERT_EQ(static_cast<int>(shots.size()), count);

    const std::set<int> saves = {137, 140, 141, 142, 143, 144, 154};
    // The keeper states still played by the plain stand-in.
    const std::set<int> standIns = {133, 134, 136, 145, 147, 148, 156, 158};
    // Stand-ins with no motion to bound them: the rush (157) until the keeper's
    // special situations are built, the loose-ball chase (27) until the
    // loose-ball states are. They may hold the keeper past six seconds.
    const std::set<int> unbounded = {27, 157};
    const uint32_t sixSeconds = 6 * 60, oneSecond = 60;
    std::set<int> entered, motions;
    int outcomes[4] = {};
    for (const ShotRecord &s : shots) {
        outcomes[s.outcome]++;
        for (const ShotStateSpan &sp : s.spans) {
            entered.insert(sp.state);
            if (saves.count(sp.state))
                motions.insert(sp.motion);
            if (!shotWaitingState(sp.state) && !unbounded.count(sp.state)) {
                EXPECT_LE(sp.frames, sixSeconds) << "state " << int(sp.state) << " shot from " << s.x << " " << s.z;
            }
            if (standIns.count(sp.state)) {
                EXPECT_LE(static_cast<float>(sp.frames), sp.motionFrames + static_cast<float>(oneSecond))
                    << "stand-in state " << int(sp.state);
            }
        }
        // Every save ends: while play goes on, a shot never stops with the
        // keeper still in one.
        ASSERT_FALSE(s.spans.empty());
        if (!s.playStopped) {
            EXPECT_EQ(saves.count(s.spans.back().state), 0u) << "shot from " << s.x << " " << s.z;
        }
    }
    for (int st : saves)
        EXPECT_EQ(entered.count(st), 1u) << "save state " << st << " never entered";
    // Tips over the bar and punches (two- or one-handed) both occur.
    EXPECT_TRUE(motions.count(905) || motions.count(906)) << "no tip over the bar";
    EXPECT_TRUE(motions.count(913) || motions.count(908)) << "no punch";
    EXPECT_EQ(outcomes[SHOT_HELD] + outcomes[SHOT_PARRIED] + outcomes[SHOT_GOAL] + outcomes[SHOT_WIDE], count);
    for (int o : outcomes)
        EXPECT_GT(o, 0);

    // A second run from a fresh set-up gives the same records.
    ASSERT_TRUE(runnerSetup(setup));
    runnerActorsShow();
    EXPECT_TRUE(shotBatteryRun(12, count) == shots);
}
