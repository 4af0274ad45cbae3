// The end of a network match as the game wires it: the match flow's end
// moves the session from its match frames on, the result counts from this
// station's side and picks the way to the next match, and a lost
// connection goes through the match layer's event.
#include <gtest/gtest.h>

#include "prg/game/wiring.h"
#include "prg/match/record/stats.h"
#include "prg/matchflow/mf_net_end.h"
#include "prg/net/net_match_layer.h"
#include "prg/net/net_session.h"
#include "prg/net/net_session_state.h"

namespace {

class NetEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset();
        gameWireNetSession();
        netSyncReset(0);
        NetSession *s = netSession();
        s->entered = 1;
        s->flags = 0;
        s->matchKind = 0;
    }
    void TearDown() override
    {
        reset();
        netSyncReset(0);
        netSessionSetState(0, NET_STATE_LOADS);
        netSession()->entered = 0;
        netSession()->flags = 0;
    }
    static void reset()
    {
        netSessionHooksReset();
        netSessionServicesReset();
        netSessionStepsReset();
        netLayerHooksReset();
        g_mflNetMatchEnd = {};
    }
};

TEST_F(NetEnd, TheMatchFlowsEndMovesOnlyTheMatchFramesOn)
{
    NetSession *s = netSession();
    ASSERT_TRUE(g_mflNetMatchEnd.kindSet && g_mflNetMatchEnd.matchOver);
    netSessionSetState(0, NET_STATE_MATCH);
    s->state[1] = 3;
    g_mflNetMatchEnd.kindSet(MFL_NET_KIND_MENU);
    g_mflNetMatchEnd.matchOver();
    EXPECT_EQ(s->matchKind, MFL_NET_KIND_MENU);
    EXPECT_EQ(s->state[0], NET_STATE_END);
    EXPECT_EQ(s->state[1], 0);
    // A session already on its way out keeps it.
    netSessionSetState(0, NET_STATE_TEARDOWN);
    s->state[1] = 2;
    g_mflNetMatchEnd.matchOver();
    EXPECT_EQ(s->state[0], NET_STATE_TEARDOWN);
    EXPECT_EQ(s->state[1], 2);
}

// The same set-up again: the result is counted from this station's side
// (the host plays side 0), a level match by its shoot-out, and a result
// after a shoot-out unloads the match before the next one while any other
// result starts it at once.
TEST_F(NetEnd, TheResultPicksTheWayToTheNextMatch)
{
    struct Case {
        int16_t goals[2], shootout[2];
        uint8_t outcome, kindAfter;
    } cases[] = {
        {{2, 1}, {0, 0}, 1, MFL_NET_KIND_AGAIN},
        {{0, 3}, {0, 0}, 3, MFL_NET_KIND_AGAIN},
        {{1, 1}, {0, 0}, 5, MFL_NET_KIND_AGAIN},
        {{2, 1}, {4, 2}, 2, 2},
        {{1, 2}, {3, 4}, 4, 2},
        // Level after play: the shoot-out decides.
        {{1, 1}, {4, 3}, 2, 2},
        {{2, 2}, {2, 4}, 4, 2},
        {{0, 0}, {0, 3}, 3, MFL_NET_KIND_AGAIN},   // the mark is the own shoot-out word
    };
    NetSession *s = netSession();
    for (const Case &c : cases) {
        for (int32_t side = 0; side < 2; side++) {
            mtTeamStatRecord(side)->word[0] = c.goals[side];
            mtTeamStatRecord(side)->word[5] = c.shootout[side];
        }
        s->matchKind = MFL_NET_KIND_AGAIN;
        netSessionSetState(0, NET_STATE_END);
        uint8_t played = netLayer.results.played;
        for (int32_t i = 0; i < 2; i++)
            netSessionMain();
        EXPECT_EQ(netLayer.results.outcome, c.outcome) << int(c.goals[0]) << "-" << int(c.goals[1]);
        EXPECT_EQ(netLayer.results.played, uint8_t(played + 1));
        EXPECT_EQ(s->matchKind, c.kindAfter) << int(c.outcome);
        EXPECT_EQ(s->state[0], c.kindAfter == MFL_NET_KIND_AGAIN ? NET_STATE_PREPARE : NET_STATE_END)
            << int(c.outcome);
    }
    for (int32_t side = 0; side < 2; side++)
        mtTeamStatRecord(side)->word[0] = mtTeamStatRecord(side)->word[5] = 0;
}

// A lost connection is the match layer's event 16, which the session's
// event step hands on: in the pre-match menu it ends the menu only then.
// Before the menu no event step runs, and the session ends at once.
TEST_F(NetEnd, ALostConnectionGoesThroughTheLayersEvent)
{
    NetSession *s = netSession();
    ASSERT_TRUE(g_netSessionHooks.signalDisconnect);
    netSessionSetState(0, NET_STATE_MENU);
    s->state[1] = 6;
    g_netSessionHooks.signalDisconnect();
    EXPECT_EQ(netEventFlagTest(netOwnId(), 16, 0), 1);
    EXPECT_EQ(s->flags & NET_SF_END_LOST, 0u);
    EXPECT_EQ(s->state[0], NET_STATE_MENU);
    netSessionEventStep();
    EXPECT_TRUE(s->flags & NET_SF_END_LOST);
    EXPECT_EQ(s->state[0], NET_STATE_TEARDOWN);
    EXPECT_EQ(netEventFlagTest(netOwnId(), 16, 0), 0);

    s->flags = 0;
    netSyncReset(0);
    netSessionSetState(0, NET_STATE_WAIT);
    g_netSessionHooks.signalDisconnect();
    EXPECT_TRUE(s->flags & NET_SF_END_LOST);
}

}  // namespace
