// The assets the match screens share with the front end: what the first
// step asks the loader for.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "front_fixture.h"
#include "core/heap.h"
#include "fs/loader.h"
#include "prg/frontend/fe_kits.h"
#include "prg/frontend/fe_mode.h"
#include "prg/match/core/records.h"
#include "prg/ui/team/flag_bank.h"
#include "prg/ui/text/font_table.h"
#include "tests/support/testkit_ui.h"

namespace {

// The loader requests one step queues, with fresh flag banks; the queue is
// emptied and the banks released after it.
int32_t requestsOf(void (*step)())
{
    uiFlagBanksStartup(nullptr, 0);
    int32_t free = fsLoadFreeCount();
    step();
    int32_t queued = free - fsLoadFreeCount();
    fsLoadCancelQueued();
    uiFlagBanksShutdown();
    return queued;
}

// A child's answer to the death test that reads it.
[[noreturn]] void printAndExit(const std::string &out)
{
    std::fprintf(stderr, "%s\n", out.c_str());
    std::fflush(stderr);
    std::_Exit(0);
}

// The match assets' first step queued loads: in match type 0 and in a
// career match, then again in type 0 with the last font already in; printed
// by a child, since the loader's free requests must not reach the other
// tests of this program.
[[noreturn]] void matchAssetsQueued()
{
    fsSystemInit(0);   // requests to ask with; none is serviced here
    tkUiFontsStart();
    std::string out = "queued";
    const uint32_t types[3] = {0, FE_MATCH_TYPE_CAREER, 0};
    for (int32_t i = 0; i < 3; i++) {
        uint32_t type = types[i];
        if (i == 2 && !tkUiFontFromDataSet(22))
            out += " (no data set)";
        gameSettings.matchType = type;
        out += " " + std::to_string(requestsOf([] { feMatchAssets(0); }));
    }
    printAndExit(out);
}

}  // namespace

// Seven fonts and both banks; a career match never asks for the nations'
// bank; once the last font is in (as after a first call) no font is asked
// for again.
TEST_F(FrontTest, MatchAssetsQueueTheFontsOnceAndNoNationsBankInACareer)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(matchAssetsQueued(), testing::ExitedWithCode(0), "queued 9 8 2\n");
}

namespace {

// A restart's loads: the shoot-out's (area 11 made, both banks and the
// seven fonts queued), then the kits' step (area 11 gone again), then, with
// fresh banks, any other match's (the nations' bank and the menus' group 0:
// its pack, its texts and its layouts).  Printed by a child, as above.
[[noreturn]] void restartLoadsQueued()
{
    fsSystemInit(0);
    tkUiFontsStart();
    std::string out = "queued";
    uiFlagBanksStartup(nullptr, 0);
    int32_t free = fsLoadFreeCount();
    feRestartResourcesLoad(1);
    out += " " + std::to_string(free - fsLoadFreeCount());
    out += memAreaExists(11) ? " area" : " no area";
    feShootoutKitsLoad();
    out += memAreaExists(11) ? " area" : " no area";
    fsLoadCancelQueued();
    uiFlagBanksShutdown();
    out += " " + std::to_string(requestsOf([] { feRestartResourcesLoad(0); }));
    printAndExit(out);
}

}  // namespace

TEST_F(FrontTest, ARestartLoadsTheShootoutsFontsAndBanksInAreaElevenOrTheMenusSet)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(restartLoadsQueued(), testing::ExitedWithCode(0), "queued 9 area no area 4\n");
}
