// The runner's player abilities: every actor reads the ability words of his
// own match record, the re-packed words 10-12 included.
#include <gtest/gtest.h>

#include "prg/match/act/act.h"
#include "prg/match/squad.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/runner_setup.h"

TEST(RunnerAbilities, EveryActorReadsTheWordsOfHisOwnMatchRecord)
{
    RunnerSetup setup;
    ASSERT_TRUE(runnerSetup(setup));
    int acrobats = 0, catchers = 0;
    for (int id = 1; id <= 22; id++) {
        const PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        ASSERT_NE(rec, nullptr) << id;
        for (int w = 1; w <= MT_ABILITY_WORDS; w++)
            EXPECT_EQ(actAbilityWord(p, w), rec->abilityWords[w - 1]) << "actor " << id << " word " << w;
        // The overhead kick and the jumping side volley test this raw field,
        // the keepers' catching ability lies in the last word.
        acrobats += ((actAbilityWord(p, 10) >> 10) & 0x7f) != 0;
        catchers += (id == 1 || id == 12) && (actAbilityWord(p, 12) & 0x7f) != 0;
    }
    EXPECT_EQ(acrobats, 22);
    EXPECT_EQ(catchers, 2);
}
