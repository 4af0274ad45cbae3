// The trophy cabinet drawn: one earned trophy, chosen, on the content
// tool's own cabinet layout with the window frame and the data set's font.
#include <cstring>
#include <memory>

#include "fe_setup_fixture.h"
#include "front_fixture.h"
#include "core/heap.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_trophy.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/msg_bank.h"
#include "tools/mkdata/ui/gen_extras_layout.h"

namespace {

enum : uint32_t { CABINET = 0x101ea, MSG_FILE = 0x30001 };
enum : int32_t { STEP_CHOOSE = 6, FRAMES_MAX = 600 };

TEST_F(FrontTest, TrophyCabinetWithOneEarnedTrophy)
{
    registerPacks();
    if (!loadDataSetFonts())
        GTEST_SKIP() << "no data set (build the data target)";
    std::unique_ptr<OptionData> opt(new OptionData);
    std::memset(static_cast<void *>(opt.get()), 0, sizeof(OptionData));
    OptionData *before = optData();
    optDataBind(opt.get());
    optShopRecord()->competitionWins = 1u << 1;
    std::vector<uint8_t> msg = frontTestMsgFile(0x66, {{0x01, "Champions Cup"},
                                                      {0x02, "Cup Winners' Trophy"},
                                                      {0x80, "Winners"},
                                                      {0x81, "Won on"}});
    void *copy = memAlloc(uint32_t(msg.size()));
    ASSERT_NE(copy, nullptr);
    std::memcpy(copy, msg.data(), msg.size());
    ASSERT_NE(uiMsgParseFile(MSG_FILE, copy, uint32_t(msg.size()), memGetCurrentArea()), nullptr);
    memFree(copy);
    setupLayoutRegister(CABINET, trophyLayoutText());

    feTrophyReset();
    g_feInput = FeInput{};
    for (int32_t n = 0; n < FRAMES_MAX && feTrophyState().step != STEP_CHOOSE; n++) {
        feTrophyRoom();
        frame();
    }
    ASSERT_EQ(feTrophyState().step, STEP_CHOOSE);
    g_feInput.listMove[0] = FE_MOVE_RIGHT;
    feTrophyChoose();
    g_feInput = FeInput{};
    ASSERT_EQ(feTrophyState().cursor, 1);
    frame(true);
    expectGolden("trophy_cabinet");

    feTrophyReset();
    uiLayoutUnload(CABINET);
    uiMsgUnload(MSG_FILE);
    optDataBind(before);
}

}  // namespace
