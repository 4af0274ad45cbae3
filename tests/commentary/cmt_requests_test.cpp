// Phrase requests: the queue's limit, the options and the network mirror,
// keep values, the fixture's level and the pre-match groups.
#include "tests/commentary/cmt_fixture.h"

#include "core/random.h"
#include "shell/shell_modes.h"

#include <set>

namespace {

using CmtRequests = CmtTest;

TEST_F(CmtRequests, TheQueueHoldsTwentyThree)
{
    const PhraseVariant v{};
    for (int i = 0; i < CMT_QUEUE_SLOTS - 1; i++)
        ASSERT_EQ(cmtQueuePush(&v), 1) << i;
    EXPECT_EQ(cmtQueuePush(&v), 0);
    EXPECT_EQ(cmtQueue()->count, CMT_QUEUE_SLOTS - 1);
}

// Who queues and who sends, by level and network role.
TEST_F(CmtRequests, LevelAndNetworkRole)
{
    struct Row {
        const char *what;
        int32_t level, active, host, said, sent;
    } rows[] = {
        {"level 0 alone", 0, 0, 0, 0, 0},
        {"level 0 host still mirrors", 0, 1, 1, 0, 1},
        {"level 2 host", 2, 1, 1, 1, 1},
        {"client never requests", 2, 1, 0, 0, 0},
        {"level 2 alone", 2, 0, 0, 1, 0},
    };
    for (const Row &r : rows) {
        SetUp();
        options(r.level, 0);
        g_cmt.netActive = r.active;
        g_cmt.netHost = r.host;
        EXPECT_EQ(cmtSay(G_THREE, 0x78, 1), r.said) << r.what;
        EXPECT_EQ(cmtQueue()->count, r.said) << r.what;
        EXPECT_EQ(g_cmt.sends, r.sent) << r.what;
        if (!r.sent)
            continue;
        // The message carries the request as made.
        EXPECT_EQ(g_cmt.lastSent.type, CMT_NET_MSG_COMMENTARY) << r.what;
        EXPECT_EQ(g_cmt.lastSent.group, uint32_t(G_THREE)) << r.what;
        EXPECT_EQ(g_cmt.lastSent.word, 0x78u) << r.what;
        EXPECT_EQ(g_cmt.lastSent.keep, 1) << r.what;
    }
}

// The peer's receiver: the host's own message is said on the client (which
// never requests itself); anything else the packet carries is refused
// before a field past its length is read.
TEST_F(CmtRequests, TheReceiverSaysTheHostsMessageAndRefusesOthers)
{
    g_cmt.netActive = g_cmt.netHost = 1;
    ASSERT_EQ(cmtSay(G_THREE, 0x78, 0), 1);
    const CmtNetMessage sent = g_cmt.lastSent;
    CmtNetMessage otherType = sent, farGroup = sent, negGroup = sent;
    otherType.type = CMT_NET_MSG_COMMENTARY - 1;
    farGroup.group = CMT_GROUPS;
    negGroup.group = 0xffffffffu;
    struct Row {
        const char *what;
        const CmtNetMessage *m;
        int32_t length, result;
    } rows[] = {
        {"no payload", nullptr, 16, -1},
        {"one byte", &sent, 1, -1},
        {"a byte short", &sent, 15, -1},
        {"another type", &otherType, 16, -1},
        {"a group past the table", &farGroup, 16, 0},
        {"a group that wraps negative", &negGroup, 16, 0},
        {"the host's request", &sent, 16, 1},
    };
    for (const Row &r : rows) {
        SetUp();
        g_cmt.netActive = 1;   // a client
        EXPECT_EQ(cmtNetReceive(r.m, r.length), r.result) << r.what;
        EXPECT_EQ(cmtQueue()->count, r.result == 1) << r.what;
        EXPECT_EQ(g_cmt.sends, 0) << r.what;
    }
    // keep 0 came with it: the group is spent on this side too.
    EXPECT_EQ(cmtPhraseAvailable(G_THREE), 0);
}

TEST_F(CmtRequests, KeepZeroIsSaidOnceASession)
{
    EXPECT_EQ(cmtSay(G_THREE, 0, 0), 1);
    EXPECT_EQ(cmtSay(G_THREE, 0, 0), 0);
    EXPECT_EQ(cmtPhraseAvailable(G_THREE), 0);
    cmtPhrasesResetAll();   // the same session: the reset does nothing
    EXPECT_EQ(cmtSay(G_THREE, 0, 1), 0);
}

TEST_F(CmtRequests, KeepOneCyclesEveryVariantBeforeARepeat)
{
    std::vector<const PhraseVariant *> said;
    for (int i = 0; i < 6; i++) {
        ASSERT_EQ(cmtSay(G_THREE, 0, 1), 1);
        said.push_back(cmtQueue()->slot[i]);
    }
    EXPECT_EQ(std::set<const PhraseVariant *>(said.begin(), said.begin() + 3).size(), 3u);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(said[i], said[i + 3]) << i;
}

TEST_F(CmtRequests, RefusalsBeforeTheDraw)
{
    EXPECT_EQ(cmtSay(CMT_GROUP_NONE, 0, 1), 0);
    EXPECT_EQ(cmtSay(-1, 0, 1), 0);
    EXPECT_EQ(cmtSay(G_EMPTY, 0, 1), 0);   // no variants: never available
    g_cmt.busy = 1;
    EXPECT_EQ(cmtSay(G_THREE, 0, 1), 0);
    EXPECT_EQ(cmtSay(G_THREE, CMT_VOICE_BUSY_BIT, 1), 1);
    g_cmt.busy = 0;
    cmtSetEnabled(0);
    EXPECT_EQ(cmtSay(G_THREE, 0, 1), 0);
}

// In the match the fixture's condition byte turns level 1 on: a group
// without a level-1 chance is refused although the option says 2.
TEST_F(CmtRequests, TheFixtureByteForcesLevelOne)
{
    sysModeSet(0, 8);
    EXPECT_EQ(cmtSay(G_LEVEL23, 0, 1), 1);
    g_cmt.fixtureLevelOne = 1;
    EXPECT_EQ(cmtSay(G_LEVEL23, 0, 1), 0);
    sysModeSet(0, 7);   // outside the match the byte counts for nothing
    EXPECT_EQ(cmtSay(G_LEVEL23, 0, 1), 1);
}

// The chance is a percentage against a draw below 100: 0 never speaks and
// 100 always does, however the draws fall.
TEST_F(CmtRequests, ChancesOfNoneAndAll)
{
    options(1, 0);
    int32_t never = 0, always = 0;
    for (int i = 0; i < 1000; i++) {
        never += cmtSay(G_LEVEL23, 0, 1);
        always += cmtSay(G_THREE, 0, 1);
    }
    EXPECT_EQ(never, 0);
    EXPECT_EQ(always, 1000);
}

// Groups 0 and 1 speak only in the match scene's mode, and draw first.
TEST_F(CmtRequests, PreSceneGroupsOnlyInTheMatchScene)
{
    for (int32_t group : {0, 1}) {
        sysModeSet(0, 8);
        uint32_t before = sysRandomGetState(0);
        EXPECT_EQ(cmtSay(group, 0, 1), 0) << group;
        EXPECT_NE(sysRandomGetState(0), before) << group;
        sysModeSet(0, 9);
        EXPECT_EQ(cmtSay(group, 0, 1), 1) << group;
    }
}

TEST_F(CmtRequests, TheTraceSeesEveryRequestAndPhase)
{
    static std::vector<int32_t> s_seen;
    s_seen.clear();
    static const CmtTrace trace = {
        [](int32_t from, int32_t to) { s_seen.insert(s_seen.end(), {from, to}); },
        [](int32_t group, uint32_t, int32_t keep, int32_t result) {
            s_seen.insert(s_seen.end(), {group, keep, result});
        },
    };
    cmtSetTrace(&trace);
    cmtSay(G_THREE, 0, 0);
    cmtSay(G_THREE, 0, 0);
    cmtStateSet(0, CMT_PH_GOAL);
    cmtSetTrace(nullptr);
    EXPECT_EQ(s_seen, (std::vector<int32_t>{G_THREE, 0, 1, G_THREE, 0, 0, CMT_PH_KICKOFF, CMT_PH_GOAL}));
}

}  // namespace
