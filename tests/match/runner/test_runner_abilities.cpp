// The runner's player abilities: every actor reads the ability words of his
// own match record, the re-packed words 10-12 included, and the fixture holds
// the rare talents the generator gives.
#include <gtest/gtest.h>

#include "prg/match/act/act.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/runner_setup.h"

TEST(RunnerAbilities, EveryActorReadsTheWordsOfHisOwnMatchRecord)
{
    RunnerSetup setup;
    ASSERT_TRUE(runnerSetup(setup));
    int acrobats = 0, catchers = 0, jumpers = 0, twoFooted = 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        ASSERT_NE(rec, nullptr) << id;
        for (int w = 1; w <= MT_ABILITY_WORDS; w++)
            EXPECT_EQ(actAbilityWord(p, w), rec->abilityWords[w - 1]) << "actor " << id << " word " << w;
        // The overhead kick and the jumping side volley test this raw field,
        // the keepers' catching ability lies in the last word.
        acrobats += ((actAbilityWord(p, 10) >> 10) & 0x7f) != 0;
        catchers += (motIsKeeperId(id)) && (actAbilityWord(p, 12) & 0x7f) != 0;
        jumpers += ((actAbilityWord(p, 10) >> 10) & 0x7f) >= 85;
        // Foot 2 of the database: bit 22 of the seventh word marks both feet
        // alike; the preferred-foot bit (bit 0 of the tenth) stays right.
        if ((actAbilityWord(p, 7) >> 22) & 1) {
            twoFooted++;
            EXPECT_EQ((actAbilityWord(p, 7) >> 21) & 1, 0u) << id;
            EXPECT_EQ(actAbilityWord(p, 10) & 1, 0u) << id;
        }
    }
    EXPECT_EQ(acrobats, 22);
    EXPECT_EQ(catchers, 2);
    // The fixture's sides hold someone able to try the jumping side volley
    // (raw acrobatics 85 or more) and players with both feet alike.
    EXPECT_GE(jumpers, 1);
    EXPECT_GE(twoFooted, 2);
}
