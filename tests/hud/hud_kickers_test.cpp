// The shoot-out kicker panel: the kickers taking part and the order's
// tidying, the show request run to the end, the swaps and their refusals,
// and the checks on a received panel state.
#include <cstring>

#include "prg/data/team_sheet.h"
#include "prg/hud/hud_kickers.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/flags.h"
#include "prg/match/services/svc_net.h"
#include "snd/snd.h"
#include "tests/hud/hud_fixture.h"

namespace {

std::vector<std::string> s_cues;
void cueLine(const char *line) { s_cues.push_back(line); }

class Kickers : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        std::memset(g_teamSheet, 0, sizeof g_teamSheet);
        std::memset(mtPlayerRecords, 0, sizeof mtPlayerRecords);
        for (int32_t side = 0; side < 2; side++)
            for (int32_t i = 0; i < 32; i++) {
                g_teamSheet[side].lineup[i] = uint8_t(i);
                mtPlayerRecords[side][i].present = i < 16;
                mtPlayerRecords[side][i].isEmpty = i >= 16;
            }
        mtPadSlotsReset();
        gameSettings.sideController[0] = gameSettings.sideController[1] = 255;
        mflShootOutPanelInit();
        s_cues.clear();
        sndDriverRelease();
        sndSetLogHook(cueLine);
    }
    void TearDown() override
    {
        mflShootOutPanelDestroy();
        sndSetLogHook(nullptr);
        HudTest::TearDown();
    }
    static const uint8_t *order(int32_t side) { return g_teamSheet[side].shootOutOrder; }
    static bool played(const char *code)
    {
        for (const std::string &l : s_cues)
            if (l.find(code) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(Kickers, NinePresentPlayersGiveNineKickersAndTheAbsentGoToTheEnd)
{
    // The default order is 10, 9, ..., 0; positions 4 and 0 (the keeper)
    // are absent on side 0.
    mtPlayerRecords[0][4].present = 0;
    mtPlayerRecords[0][7].present = 0;
    EXPECT_EQ(mflShootOutKickerCount(), 9);
    mflKickerPanel.kickerCount = 9;
    mflShootOutSideInit(0);
    const uint8_t expect[11] = {10, 9, 8, 6, 5, 3, 2, 1, 0, 7, 4};
    EXPECT_EQ(std::memcmp(order(0), expect, 11), 0);
    // Side 1 has all eleven: its keeper, last of the default order, moves
    // up to the last of the nine kickers.
    mflShootOutSideInit(1);
    const uint8_t keeperUp[11] = {10, 9, 8, 7, 6, 5, 4, 3, 0, 2, 1};
    EXPECT_EQ(std::memcmp(order(1), keeperUp, 11), 0);
}

TEST_F(Kickers, TwoComputerSidesFinishInTheFirstFrame)
{
    mtReqShootoutSetup(1);
    EXPECT_EQ(mtShootoutSetupBusy(), 1);
    mflShootOutPanelStep();
    EXPECT_EQ(mflKickerPanel.shown, 1);
    EXPECT_EQ(mflKickerPanel.side[0].state, MFL_KICKER_READY);
    EXPECT_EQ(mflKickerPanel.side[1].state, MFL_KICKER_READY);
    EXPECT_EQ(mtShootoutSetupBusy(), 0);
    mtReqShootoutSetup(0);
    mflShootOutPanelStep();
    EXPECT_EQ(mflKickerPanel.shown, 0);
}

TEST_F(Kickers, AHumanSideOrdersConfirmsAndIsReady)
{
    gameSettings.sideController[0] = 0;
    mtReqShootoutSetup(1);
    mflShootOutPanelStep();
    EXPECT_EQ(mtShootoutSetupBusy(), 1);   // side 0 still chooses
    mflShootOutSideInput(0, 0, MFL_KICKER_BTN_DOWN);
    mflShootOutSideInput(0, MFL_KICKER_BTN_A, 0);   // pick entry 1
    mflShootOutSideInput(0, 0, 0);                  // the swap state's set-up
    mflShootOutSideInput(0, 0, MFL_KICKER_BTN_UP);
    mflShootOutSideInput(0, MFL_KICKER_BTN_A, 0);   // swap with entry 0
    EXPECT_EQ(order(0)[0], 9);
    EXPECT_EQ(order(0)[1], 10);
    // a and b at once count as neither.
    mflShootOutSideInput(0, MFL_KICKER_BTN_A | MFL_KICKER_BTN_B, 0);
    EXPECT_EQ(mflKickerPanel.side[0].state, MFL_KICKER_CHOOSING);
    mflShootOutSideInput(0, MFL_KICKER_BTN_B, 0);
    EXPECT_EQ(mflKickerPanel.side[0].state, MFL_KICKER_CONFIRMING);
    mflShootOutSideInput(0, MFL_KICKER_BTN_A, 0);
    mflShootOutPanelStep();
    EXPECT_EQ(mtShootoutSetupBusy(), 0);
}

TEST_F(Kickers, TheKeeperCannotMoveBeyondTheKickers)
{
    mflKickerPanel.kickerCount = 9;
    KickerSide &s = mflKickerPanel.side[0];
    s.port = 0;
    s.rowCount = 11;
    s.state = MFL_KICKER_SWAPPING;
    s.entered = 1;
    s.selection = 10;   // order entry 0, the keeper
    s.cursor = 9;
    EXPECT_EQ(mflShootOutSwap(0), 0);
    s.cursor = 8;
    mflShootOutSideInput(0, MFL_KICKER_BTN_A, 0);
    EXPECT_EQ(order(0)[8], 0);   // within the kickers: made
    s.state = MFL_KICKER_SWAPPING;
    s.entered = 1;
    s.selection = 8;
    s.cursor = 10;
    s_cues.clear();
    mflShootOutSideInput(0, MFL_KICKER_BTN_A, 0);
    EXPECT_TRUE(played("8c008005"));
    EXPECT_EQ(order(0)[8], 0);
}

TEST_F(Kickers, AShootOutOnlyGameBringsASubstituteInBelowTheEleventhRow)
{
    gameSettings.matchType = 7;
    mflShootOutPanelInit();
    EXPECT_EQ(mflShootOutKickerCount(), 11);
    mflKickerPanel.kickerCount = 11;
    mflShootOutSideInit(0);
    KickerSide &s = mflKickerPanel.side[0];
    EXPECT_EQ(s.rowCount, 16);
    s.selection = 2;    // order entry 8
    s.cursor = 13;      // entry 13, a substitute
    ASSERT_EQ(mflShootOutSwap(0), 1);
    EXPECT_EQ(g_teamSheet[0].lineup[8], 13);
    EXPECT_EQ(g_teamSheet[0].lineup[13], 8);
    EXPECT_EQ(matchState.lineupChanged, 1);
    EXPECT_EQ(order(0)[2], 8);   // the order itself stays
    // The cursor stops at both ends.
    s.cursor = 0;
    mflShootOutSideInput(0, 0, MFL_KICKER_BTN_UP);
    EXPECT_EQ(s.cursor, 0);
    gameSettings.matchType = 0;
}

// A network shoot-out on the client: the show opens the status word, the
// confirmed choice goes out at once, and the panel ends only when a choice
// of the host has been taken as well; offline the word stays 0.
int32_t s_sends;
uint32_t s_frame;
int32_t countSend(const uint8_t *, uint32_t) { return ++s_sends; }

TEST_F(Kickers, ANetworkSelectionEndsOnceTheHostsChoiceHasComeIn)
{
    mtReqShootoutSetup(1);
    mflShootOutPanelStep();
    EXPECT_EQ(mflKickerPanel.netStatus, 0u);   // offline
    mtReqShootoutSetup(0);
    mflShootOutPanelStep();

    MtNetService net{};
    net.isActive = []() -> int32_t { return 1; };
    net.isHost = []() -> int32_t { return 0; };
    mtNetServiceSet(&net);
    g_hudKickerNet = {countSend, []() -> uint32_t { return s_frame; }};
    s_sends = 0;
    s_frame = 10;   // a tenth frame: the choice so far goes out
    mtReqShootoutSetup(1);
    mflShootOutPanelStep();
    EXPECT_EQ(s_sends, 1);
    EXPECT_EQ(mflKickerPanel.netStatus, 0x8000u);   // still choosing: not confirmed
    s_frame = 1;
    EXPECT_EQ(mflShootOutSideController(1), 0);   // the client's own side
    mflShootOutSideInput(1, MFL_KICKER_BTN_B, 0);
    mflShootOutSideInput(1, MFL_KICKER_BTN_A, 0);
    EXPECT_EQ(s_sends, 2);
    mflShootOutPanelStep();
    EXPECT_EQ(mtShootoutSetupBusy(), 1);   // both sides ready here, the host's choice not in
    const uint8_t hosts[MFL_KICKER_MSG_BYTES] = {19, 0, 1, 0, 2, 0, 255, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    EXPECT_EQ(mflShootOutReceive(hosts, sizeof hosts), 1);
    mflShootOutPanelStep();
    EXPECT_EQ(mtShootoutSetupBusy(), 0);
    EXPECT_EQ(s_sends, 3);   // and once more when the word reads both
    mtNetServiceSet(nullptr);
    g_hudKickerNet = {};
}

TEST_F(Kickers, AReceivedStateIsCheckedBeforeItIsTaken)
{
    // Either machine hears the other side's state.
    mflKickerPanel.side[0].rowCount = mflKickerPanel.side[1].rowCount = 11;
    uint8_t good[MFL_KICKER_MSG_BYTES] = {19, 0, 1, 0, 2, 3, 255, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        int32_t at;
        uint8_t value;
        int32_t taken;
    };
    const Case cases[] = {{5, 11, 0}, {6, 11, 0}, {6, 4, 1}, {12, 32, 0}, {0, 18, 0}, {5, 10, 1}};
    for (const Case &c : cases) {
        uint8_t msg[MFL_KICKER_MSG_BYTES];
        std::memcpy(msg, good, sizeof msg);
        msg[c.at] = c.value;
        std::memset(g_teamSheet[0].shootOutOrder, 20, 11);
        std::memset(g_teamSheet[1].shootOutOrder, 20, 11);
        EXPECT_EQ(mflShootOutReceive(msg, sizeof msg), c.taken) << c.at << " " << int(c.value);
        EXPECT_EQ(order(0)[1] == 1 || order(1)[1] == 1, c.taken == 1) << c.at;
    }
    EXPECT_EQ(mflShootOutReceive(good, 17), 0);
}

}  // namespace
