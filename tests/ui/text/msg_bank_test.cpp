#include <gtest/gtest.h>

#include <string>

#include "tests/ui/font_fixture.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/msg_format.h"
#include "fs/loader.h"

using namespace textfix;

namespace {

struct MsgBankTest : ::testing::Test {
    void SetUp() override { heapOnce(); }
    void TearDown() override
    {
        // Unload whatever a test left behind.
        for (int i = 0; i < 4; i++)
            for (uint32_t id : {0x30001u, 0x30002u, 0x30003u, 0x30009u})
                uiMsgUnload(id);
    }
    MsgBank *load(uint32_t fileId, const std::vector<uint8_t> &file)
    {
        return uiMsgParseFile(fileId, file.data(), uint32_t(file.size()), memGetCurrentArea());
    }
};

std::string text(MsgId id)
{
    const char *s = uiMsgGetText(id);
    return s ? s : "<null>";
}

TEST_F(MsgBankTest, StoredAndZlibGroupsLookUpAlike)
{
    auto g1 = groupData(0x65, {{1, 0, "Menu"}, {2, 3, "Kick-off time"}, {3, 0, "Kick-off"}});
    auto g2 = groupData(0x66, {{1, 0, "Ready"}});
    load(0x30001, msgFile({g1, g2}, {false, true}));
    load(0x30002, msgFile({groupData(0x67, {{7, 0, "x"}})}, {true}));
    EXPECT_EQ(text(uiMsgId(0x65, 1)), "Menu");
    EXPECT_EQ(text(uiMsgId(0x65, 3)), "Kick-off");
    EXPECT_EQ(text(uiMsgId(0x66, 1)), "Ready");
    EXPECT_EQ(text(uiMsgId(0x67, 7)), "x");
    EXPECT_EQ(text(uiMsgId(0x65, 9)), "<null>");   // group loaded, entry missing
    EXPECT_EQ(text(uiMsgId(0x99, 1)), "<null>");   // group not loaded
    EXPECT_EQ(uiMsgFindBankOfGroup(uiMsgId(0x67, 7)), uiMsgFindBank(0x30002));
    const MsgEntry *e = uiMsgFindEntry(uiMsgFindBank(0x30001), uiMsgId(0x65, 1));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->altId, 0);
}

// The loader's completion: the caller data names the bank area; the bank
// takes the file's texts and the loaded block is given back.
TEST_F(MsgBankTest, LoadCompletionBuildsTheBank)
{
    auto file = msgFile({groupData(0x65, {{1, 0, "Loaded"}})}, {true});
    LoadCallbackRecord rec = {};
    int32_t area = memGetCurrentArea();
    std::memcpy(rec.data, &area, 4);
    rec.fileId = 0x30002;
    void *block = memAlloc(uint32_t(file.size()));
    std::memcpy(block, file.data(), file.size());
    rec.result.set(static_cast<uint8_t *>(block));
    rec.resultSize = uint32_t(file.size());
    uint32_t live = memAreaLiveCount(area);
    uiMsgLoadDone(&rec);
    ASSERT_NE(uiMsgFindBank(0x30002), nullptr);
    EXPECT_EQ(text(uiMsgId(0x65, 1)), "Loaded");
    // Bank, group array, group node and group data stay; the file block goes.
    EXPECT_EQ(memAreaLiveCount(area), live - 1 + 4);
}

TEST_F(MsgBankTest, SharedGroupIsKeptOnceWithACount)
{
    auto g = groupData(0x65, {{1, 0, "Shared"}});
    load(0x30001, msgFile({g}, {false}));
    load(0x30002, msgFile({g, groupData(0x70, {{1, 0, "Own"}})}, {true, false}));
    ASSERT_NE(uiMsgFindGroupRef(0x65), nullptr);
    EXPECT_EQ(uiMsgFindGroupRef(0x65)->refCount, 2u);
    EXPECT_EQ(uiMsgSharedGroupCount(), 2u);
    uiMsgUnload(0x30001);
    EXPECT_EQ(text(uiMsgId(0x65, 1)), "Shared");
    EXPECT_EQ(uiMsgFindGroupRef(0x65)->refCount, 1u);
    uiMsgUnload(0x30002);
    EXPECT_EQ(uiMsgFindGroupRef(0x65), nullptr);
    EXPECT_EQ(text(uiMsgId(0x65, 1)), "<null>");
    uiMsgUnload(0x30002);   // no bank: nothing happens
    EXPECT_EQ(uiMsgBankCount(), 0u);
}

TEST_F(MsgBankTest, SameFileTwiceGivesTwoBanksUnloadedOneAtATime)
{
    auto f = msgFile({groupData(0x65, {{1, 0, "A"}})}, {false});
    load(0x30001, f);
    load(0x30001, f);
    EXPECT_EQ(uiMsgBankCount(), 2u);
    EXPECT_EQ(uiMsgFindGroupRef(0x65)->refCount, 2u);
    uiMsgUnload(0x30001);
    EXPECT_EQ(uiMsgBankCount(), 1u);
    EXPECT_EQ(text(uiMsgId(0x65, 1)), "A");
    // Already loaded: uiMsgLoad returns at once without queuing.
    EXPECT_EQ(uiMsgLoadCur(0x30001), 1);
    EXPECT_EQ(uiMsgBankCount(), 1u);
}

// Damaged groups are refused (their texts read as missing); good groups of
// the same file stay usable; a damaged table gives a bank without groups.
TEST_F(MsgBankTest, DamagedFilesAndGroupsAreRefused)
{
    auto good = groupData(0x70, {{1, 0, "Good"}});
    auto base = groupData(0x65, {{1, 0, "Hello"}, {2, 0, "World"}});
    struct Case {
        const char *what;
        std::vector<uint8_t> group;
    };
    std::vector<Case> cases;
    auto offOut = base;
    put32(offOut, 8 + 12 + 8, uint32_t(offOut.size()));   // second text starts past the end
    cases.push_back({"text offset out of range", offOut});
    auto noNul = base;
    noNul.pop_back();   // the last text loses its terminator
    cases.push_back({"missing NUL", noNul});
    auto bigCount = base;
    put32(bigCount, 0, 0x20000000);   // count x 12 wraps 32 bits
    cases.push_back({"entry count past the group", bigCount});
    auto intoTable = base;
    put32(intoTable, 8 + 8, 10);   // a text inside the entry table
    cases.push_back({"text inside the entry table", intoTable});
    cases.push_back({"group shorter than its head", std::vector<uint8_t>(5, 0)});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (bool z : {false, true}) {
            MsgBank *b = load(0x30009, msgFile({c.group, good}, {z, false}));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->groups[0], nullptr);
            EXPECT_EQ(text(uiMsgId(0x65, 1)), "<null>");
            EXPECT_EQ(text(uiMsgId(0x70, 1)), "Good");
            uiMsgUnload(0x30009);
        }
    }
    // Damage to the file's own table or block headers.
    auto f = msgFile({base}, {true});
    std::vector<std::pair<const char *, std::vector<uint8_t>>> files;
    auto t1 = f;
    put32(t1, 0, 1000);   // more groups than the table holds
    files.push_back({"group count", t1});
    auto t2 = f;
    put32(t2, 8, uint32_t(t2.size() - 4));   // group block past the end
    files.push_back({"group offset", t2});
    auto t3 = f;
    put32(t3, 12 + 4, 0x7fffffff);   // stored size past the end
    files.push_back({"stored size", t3});
    auto t4 = f;
    put32(t4, 12 + 8, 4);   // unpacked size disagrees with the stream
    files.push_back({"unpacked size", t4});
    files.push_back({"short file", std::vector<uint8_t>(6, 0)});
    for (auto &[what, file] : files) {
        SCOPED_TRACE(what);
        MsgBank *b = load(0x30009, file);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(text(uiMsgId(0x65, 1)), "<null>");
        uiMsgUnload(0x30009);
    }
    EXPECT_EQ(uiMsgBankCount(), 0u);
}

TEST_F(MsgBankTest, AlternativeChainsStopAtLoops)
{
    // 1 -> 2 -> 3 -> 2 loops; 5 -> 5 names itself; 6 -> 9 names a missing entry.
    load(0x30001, msgFile({groupData(0x65, {{1, 2, "long"}, {2, 3, "mid"}, {3, 2, "short"}, {5, 5, "self"},
                                             {6, 9, "dangling"}, {7, 0, "none"}})},
                          {false}));
    const MsgBank *b = uiMsgFindBank(0x30001);
    MsgId ids[MSG_ALT_CHAIN_MAX];
    struct {
        uint16_t entry;
        std::vector<uint16_t> chain;
    } cases[] = {{1, {1, 2, 3}}, {5, {5}}, {6, {6}}, {7, {7}}, {4, {}}};
    for (auto &c : cases) {
        int32_t n = uiMsgAltChain(b, uiMsgId(0x65, c.entry), ids, MSG_ALT_CHAIN_MAX);
        ASSERT_EQ(n, int32_t(c.chain.size())) << c.entry;
        for (int32_t i = 0; i < n; i++)
            EXPECT_EQ(uiMsgEntryOf(ids[i]), c.chain[i]);
    }
}

// Messages are data: only numeric conversions take values.
TEST(MsgFormatTest, TextIsNeverAFormat)
{
    struct {
        const char *text;
        std::vector<int32_t> values;
        const char *out;
    } cases[] = {
        {"Goals: %d", {3}, "Goals: 3"},
        {"%s wins %n %p", {1, 2}, "%s wins %n %p"},
        {"%05d|%-3d|%+d|%x", {42, 7, 5, 255}, "00042|7  |+5|ff"},
        {"100%% sure", {}, "100% sure"},
        {"%d and %d", {1}, "1 and %d"},
        {"%999999d", {1}, "%999999d"},
        {"%", {1}, "%"},
        {"%u", {-1}, "4294967295"},
    };
    for (auto &c : cases) {
        char buf[64];
        uiMsgFormat(buf, sizeof buf, c.text, c.values.data(), int32_t(c.values.size()));
        EXPECT_STREQ(buf, c.out) << c.text;
    }
    char small[6];
    EXPECT_EQ(uiMsgFormat(small, sizeof small, "%d apples", (const int32_t[]){12345678}, 1), 5);
    EXPECT_STREQ(small, "12345");
    EXPECT_EQ(uiMsgFormat(small, sizeof small, nullptr, nullptr, 0), 0);
    EXPECT_STREQ(small, "");
}

}  // namespace
