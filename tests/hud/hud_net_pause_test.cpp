// The network pause's panel and indicator on a fake session: the question
// of the pausing side and its buttons, the panel's destruction taking two
// calls while a prompt is open, the set-piece prompt ending when its
// request clears; the restart wait
// indicator's value, its end by the session and by the phase; the root
// task asking for the pausing side's markers.
#include <cstring>

#include "prg/hud/hud.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/present/flags.h"
#include "prg/matchflow/mf_net.h"
#include "prg/ui/screen/ovl_status.h"
#include "tests/hud/hud_fixture.h"

namespace {

struct FakeSession {
    uint32_t flags = 0;
    int32_t host = 1;
    int32_t (*callback)() = nullptr;
    std::vector<int32_t> events;
};
FakeSession s_fake;

int32_t yes() { return 1; }
int32_t isHost() { return s_fake.host; }
uint8_t node() { return 1; }
const char *name(int32_t host) { return host ? "HOST" : "GUEST"; }
uint8_t side() { return 0; }
uint32_t flags() { return s_fake.flags; }
void clear(uint32_t bits) { s_fake.flags &= ~bits; }
int32_t none() { return 0; }
void nothing() {}
void send(int32_t e) { s_fake.events.push_back(e); }
int32_t test(int32_t, int32_t) { return 0; }
int32_t add(int32_t (*cb)())
{
    s_fake.callback = cb;
    return 7;
}
void cancel(int32_t) { s_fake.callback = nullptr; }
const MflNetSession kFake = {yes, isHost, node, name, side, flags, clear, none, nothing, send, test, add, cancel};

class HudNetPause : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        s_fake = FakeSession{};
        mflNetSessionSet(&kFake);
        std::memset(&mflNetPause, 0, sizeof mflNetPause);
        registerHudLayouts();
    }
    void TearDown() override
    {
        while (!mflNetPanelDestroy()) {
        }
        mflNetWaitFinish();
        mflNetSessionSet(nullptr);
        HudTest::TearDown();
    }
};

TEST_F(HudNetPause, QuestionAnswersByItsButtonsAndTheDestroyTakesTwoCalls)
{
    mflNetPause.countdown = 600;
    mflNetPanelCreate();
    EXPECT_FALSE(mflNetPanelActive());
    EXPECT_EQ(mflNetPanelInput(0, 0), 0);   // no prompt yet
    mflNetPanelOpen(0, MFL_PROMPT_QUESTION);
    EXPECT_TRUE(mflNetPanelActive());
    EXPECT_EQ(mflNetPanelInput(0, 3), 0);   // down: the second option
    EXPECT_EQ(mflNetPanelOption(), 1);
    EXPECT_EQ(mflNetPanelInput(0, 0), 2);   // decide on it
    EXPECT_EQ(mflNetPanelInput(0, 2), 0);
    EXPECT_EQ(mflNetPanelInput(0, 0), 1);   // decide on the first
    EXPECT_EQ(mflNetPanelInput(0, 1), 2);   // back
    // With the prompt open the first call closes it.
    EXPECT_EQ(mflNetPanelDestroy(), 0);
    EXPECT_TRUE(mflNetPanelExists());
    EXPECT_EQ(mflNetPanelDestroy(), 1);
    EXPECT_FALSE(mflNetPanelExists());
}

TEST_F(HudNetPause, SetPiecePromptHasNoButtonsAndEndsWhenItsRequestClears)
{
    mflNetPause.countdown = 1800;
    mflNetPause.pending = 1;
    mflNetPanelCreate();
    mflNetPanelOpen(0, MFL_PROMPT_SET_PIECE);
    EXPECT_EQ(mflNetPanelInput(0, 0), 0);   // no buttons
    EXPECT_EQ(mflNetPanelUpdate(0, 0), 0);
    mflNetPause.pending = 0;
    EXPECT_EQ(mflNetPanelUpdate(0, 0), MFL_PROMPT_OVER);
    mflNetPanelClose();
}

TEST_F(HudNetPause, RestartWaitIndicatorShowsWhoIsAwaitedAndEnds)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL_KICK);
    mflNetPause.ready = 0;
    EXPECT_EQ(mflNetWaitStart(), 1);
    EXPECT_EQ(mflNetWaitValue(), 3);   // a goal kick, the local peer not ready
    EXPECT_EQ(mtFlagPeek(MF_STATUS, 0), 1);
    EXPECT_EQ(mflNetWaitStep(), 0);
    ASSERT_NE(s_fake.callback, nullptr);
    s_fake.callback();                 // the session ends it
    EXPECT_EQ(mflNetWaitStep(), 1);
    EXPECT_EQ(mflNetWaitFinish(), 1);
    // A phase that is no restart ends it at once.
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    mflNetPause.ready = 1;
    mflNetWaitStart();
    EXPECT_EQ(mflNetWaitValue(), 0);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    EXPECT_EQ(mflNetWaitStep(), 1);
}

TEST_F(HudNetPause, RootTaskMarksThePausingSide)
{
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    s_fake.flags = MFL_NET_PAUSE_SIDE1;   // the client paused; this PC hosts
    mflNetPauseTask();
    EXPECT_EQ(mflNetPause.flag, 1);
    EXPECT_EQ(mtFlagPeek(MF_PEER_MARKS, 4), 1);
    EXPECT_TRUE(mtPeerMarkIs(3));
}

// The pause, once its panel is built, switches the match's network input
// mode to the pause's 5: the send slots follow the match's own record.
TEST_F(HudNetPause, ThePauseSelectsTheMatchsNetworkInputMode)
{
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    netMatch.sync.inputMode = 2;
    alignas(16) unsigned char work[1024] = {};
    ASSERT_EQ(mflNetPauseStart(work, nullptr, nullptr), 1);
    ASSERT_EQ(mflNetPauseStep(), 0);
    for (int i = 0; i < 400 && mflNetPauseStep() == 0; i++)
        mflNetPauseRun(work);
    EXPECT_EQ(mflNetPauseStep(), 1);
    EXPECT_EQ(netMatch.sync.inputMode, 5);
    while (!mflNetPauseEnd(work)) {
    }
}

}  // namespace
