// A match set up as the runner starts it, over the generated database and
// fresh option data (every team's stored plan as the first boot makes it).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "prg/data/db_gen.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/core/set_piece_bytes.h"
#include "prg/match/people/squad.h"
#include "prg/teamplan/teamplan.h"
#include "tools/match_standin/setup.h"

// Binds the generated database (made once) and rebuilds the option data.
inline void tpTestDataBind()
{
    static DbGenOutput db;
    static std::unique_ptr<OptionData> opt(new OptionData);
    if (db.image.empty()) {
        ASSERT_TRUE(dbGenerate(DB_GEN_DEFAULT_SEED, &db));
    }
    dbImageBind(db.image.data(), db.image.size());
    dbNameTableBind(db.nameTable.data(), db.nameTable.size());
    optDataBuildDefaults(opt.get());
    optDataBind(opt.get());
}

class TeamPlanTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpMatch(); }
    // A fresh match (tests that write back more than once start again).
    void SetUpMatch()
    {
        tpTestDataBind();
        ASSERT_EQ(standinMatchStart(1, 60, 0, standinSetupDefaults()), 1);
        mtMatchPlayersInit();
        tpPlanAppliedClear();
    }
    void TearDown() override { optDataBind(nullptr); }

    // Side 0's team's stored plan as the option data holds it.
    static TeamPlanRecord storedPlan(int side)
    {
        const TeamPlanRecord *r = dbTeamPlanRecord(matchSetup.teamId[side]);
        return r ? *r : TeamPlanRecord{};
    }
    // The line-up position 0-31 of a squad index on the side's sheet.
    static int sheetPosition(int side, uint8_t si)
    {
        for (int p = 0; p < 32; p++)
            if (g_teamSheet[side].lineup[p] == si)
                return p;
        return -1;
    }
};
