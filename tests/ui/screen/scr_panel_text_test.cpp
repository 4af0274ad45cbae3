// The name a competition shows in captions: the option name in the
// competition modes, the match's own message otherwise, and the current
// competition as its installed reader reports it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "prg/data/option_data.h"
#include "prg/ui/screen/scr_panel_text.h"
#include "prg/ui/text/msg_bank.h"
#include "tests/ui/font_fixture.h"

using namespace textfix;

namespace {

constexpr uint32_t kFile = 0x30009;

UiCompetitionNow g_now;
void reader(UiCompetitionNow *out) { *out = g_now; }

struct CompetitionName : ::testing::Test {
    void SetUp() override
    {
        heapOnce();
        std::vector<uint8_t> file = msgFile({groupData(0x6C, {{0x6B, 0, "Friendly Match"}})}, {false});
        ASSERT_NE(uiMsgParseFile(kFile, file.data(), uint32_t(file.size()), memGetCurrentArea()), nullptr);
        std::strcpy(opt.s.competitionName[3], "Summer Cup");
        optDataBind(&opt);
    }
    void TearDown() override
    {
        uiCompetitionReaderSet(nullptr);
        optDataBind(nullptr);
        uiMsgUnload(kFile);
    }
    OptionData opt{};
};

TEST_F(CompetitionName, ModesOptionsAndTheCurrentCompetition)
{
    struct Row {
        int32_t mode, option;
        const char *want;
    };
    const Row rows[] = {
        {0, 3, "Friendly Match"}, {3, 3, "Friendly Match"}, {1, 3, "Summer Cup"}, {2, 3, "Summer Cup"},
        {4, 3, "Summer Cup"},     {1, 4, ""},               {1, -1, ""},          {4, 23, ""},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(std::string(uiCompetitionNameText(r.mode, 0, r.option)), r.want) << r.mode << " " << r.option;
        g_now = {r.mode, 0, r.option};
        uiCompetitionReaderSet(reader);
        EXPECT_EQ(std::string(uiCompetitionNameCurrent()), r.want) << r.mode << " " << r.option;
        uiCompetitionReaderSet(nullptr);
        // Without a reader there is no competition: the match's own name.
        EXPECT_EQ(std::string(uiCompetitionNameCurrent()), "Friendly Match");
    }
}

}  // namespace
