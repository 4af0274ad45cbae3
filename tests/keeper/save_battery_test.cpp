// The shot battery against the home keeper: the whole save repertoire
// meets shots from in and around the box, every save ends, no state holds
// the keeper, and the records repeat run for run.
#include <gtest/gtest.h>

#include <set>

#include "prg/keeper/keeper.h"
#include "tests/support/shot_battery.h"
#include "tools/match_runner/runner_setup.h"

TEST(SaveBattery, ShotsAndPenaltiesMeetEverySaveAndEverySaveEnds)
{
    RunnerSetup setup;
    setup.motions = 1;
    ASSERT_TRUE(runnerSetup(setup));
    runnerActorsShow();
    // 500 shots, then 200 penalties the keeper answers at the strike.
    const int count = 700;
    std::vector<ShotRecord> shots = shotBatteryRun(12, 500);
    std::vector<ShotRecord> penalties = shotBatteryRun(13, 200, 480, true);
    shots.insert(shots.end(), penalties.begin(), penalties.end());
    ASSERT_EQ(static_cast<int>(shots.size()), count);
    // Against a penalty the keeper dives (142, 143), steps or lunges (147),
    // stands (150) or waits to react (137).
    std::set<int> answers;
    for (const ShotRecord &s : penalties)
        answers.insert(s.spans.front().state);
    for (int st : {137, 142, 143, 147, 150})
        EXPECT_EQ(answers.count(st), 1u) << "penalty answer " << st << " never given";

    const std::set<int> saves = {137, 140, 141, 142, 143, 144, 154};
    // Outfield states with no bound of the keeper's: the loose-ball chase
    // (27), still a stand-in, and the first-time kick (65), in which a keeper
    // who may not use his hands runs on with the ball at his feet while no
    // other player is on the pitch to take it.  They may hold the keeper
    // past six seconds.
    // A rush entered standing (motion 437: he is at his point on the line,
    // facing the ball while he narrows the angle) lasts as long as a loose
    // ball rolls on in play, which the battery, not the keeper, bounds.
    const std::set<int> unbounded = {27, 65};
    const uint32_t sixSeconds = 6 * 60;
    std::set<int> entered, motions;
    int outcomes[4] = {};
    for (const ShotRecord &s : shots) {
        outcomes[s.outcome]++;
        for (const ShotStateSpan &sp : s.spans) {
            entered.insert(sp.state);
            if (saves.count(sp.state))
                motions.insert(sp.motion);
            bool standing = sp.state == 157 && sp.motion == 437;
            if (!shotWaitingState(sp.state) && !unbounded.count(sp.state) && !standing) {
                EXPECT_LE(sp.frames, sixSeconds) << "state " << int(sp.state) << " shot from " << s.x << " " << s.z;
            }
            // Every keeper state entered has its own handler.
            if (sp.state >= 129 && sp.state <= 159) {
                EXPECT_NE(gkStateHandler(sp.state), nullptr) << "state " << int(sp.state);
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
    EXPECT_TRUE(shotBatteryRun(12, 500) == std::vector<ShotRecord>(shots.begin(), shots.begin() + 500));
    EXPECT_TRUE(shotBatteryRun(13, 200, 480, true) == penalties);
}
