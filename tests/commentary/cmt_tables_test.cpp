// The phrase tables: the block round trip and the refusal of damaged blocks.
#include "prg/commentary/cmt_tables.h"

#include "fs/loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Builds a small sample table, turns it into a byte block with cmtTableWrite and reads it back,
// then spoils copies of that block to see which reason the loading code gives. sampleTable is the
// common source: the round trip compares the result through expectSame, and the damage test relies
// on its exact totals of 4 variants and 7 steps. The later tests cover the builder's own refusals,
// the fallback between languages, and a fake loader that takes a request from refusal to arrival.
// Loaded tables and the installed loader outlive a single call, so the last test takes its loader
// out again.
PhraseStep step(ClipDescriptor d, int16_t lead, int16_t pause) { return PhraseStep{d, lead, pause}; }

// Groups with one to three variants of one to three steps, a break marker,
// a group left without variants and chances of every kind the data uses.
CmtTable sampleTable()
{
    // Only groups 0, 7 and 1162 get variants: 1, 2 and 1 of them, with 1, 5 and 1 steps. The
    // damage test expects reasons that name totals derived from these, so a variant or step added
    // here changes them.
    std::vector<CmtGroupSource> groups(CMT_GROUPS, CmtGroupSource{{0, 100, 100}, {}});
    groups[0] = {{100, 100, 100}, {{step(cdMake(0, 0, 0, 0, 0, 0x21c88), -1, 500)}}};
    // The descriptor fields differ so that a swap shows: cdMake(2, 10, 0, 3, 1, ...) must read
    // back as kind 2, slot 10, extra pause 3 and name mode 1.
    groups[7] = {{0, 30, 30},
                 {{step(cdMake(1, 6, 1, 2, 2, 0x21c89), 100, 250), step(CMT_BREAK, 0, 0)},
                  {step(cdMake(2, 10, 0, 3, 1, 0x21c8a), 150, 1500), step(cdMake(3, 7, 0, 0, 0, 0x21c8b), 0, 0),
                   step(cdMake(0, 0, 0, 0, 0, CMT_CLIP_NONE), -1, 1300)}}};
    groups[1162] = {{0, 0, 100}, {{step(cdMake(0, 0, 0, 1, 0, 0x21c8c), 0, 100)}}};
    groups[500].chance[0] = 0;   // left without variants
    CmtTable t;
    std::string err;
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(cmtTableBuild(groups, &t, &err)) << err;
    t.teamNameClips = {0x22ea5, 0x22ea6, 0x22ea7, 0x22ea8, 143781, 143977, 144173, 144369};
    t.namePairs = {{0x20063, 0x20ea7}, {0x20063, 0x20ea8}, {0x20064, 0x20ea9}};
    return t;
}

// Walks the tables instead of comparing their memory, because a group holds its variants by
// pointer and equal tables differ in those addresses. The counts are asserted before they bound an
// inner loop; a failed ASSERT leaves only this helper, and the calling test goes on.
void expectSame(const CmtTable &a, const CmtTable &b)
{
    for (int g = 0; g < CMT_GROUPS; g++) {
        const PhraseGroup &x = a.groups[g], &y = b.groups[g];
        ASSERT_EQ(x.variantCount, y.variantCount) << g;
        // One compare covers three bytes from chance1 on, which counts on the three chances lying
        // side by side in PhraseGroup.
        EXPECT_EQ(std::memcmp(&x.chance1, &y.chance1, 3), 0) << g;
        for (int v = 0; v < x.variantCount; v++) {
            ASSERT_EQ(x.variants[v].stepCount, y.variants[v].stepCount) << g << "/" << v;
            for (uint32_t s = 0; s < x.variants[v].stepCount; s++) {
                const PhraseStep &p = x.variants[v].steps[s], &q = y.variants[v].steps[s];
                EXPECT_EQ(p.descriptor, q.descriptor);
                EXPECT_EQ(p.lead, q.lead);
                EXPECT_EQ(p.pause, q.pause);
            }
        }
    }
    EXPECT_EQ(a.teamNameClips, b.teamNameClips);
    ASSERT_EQ(a.namePairs.size(), b.namePairs.size());
    for (size_t i = 0; i < a.namePairs.size(); i++) {
        EXPECT_EQ(a.namePairs[i].clip, b.namePairs[i].clip);
        EXPECT_EQ(a.namePairs[i].alternative, b.namePairs[i].alternative);
    }
}

TEST(CmtTables, BlockRoundTripKeepsEveryFieldAndStartsUnavailable)
{
    CmtTable t = sampleTable();
    std::vector<uint8_t> block = cmtTableWrite(t);
    CmtTable back;
    std::string err;
    ASSERT_TRUE(cmtTableParse(block.data(), block.size(), &back, &err)) << err;
    expectSame(t, back);
    EXPECT_EQ(cmtTableWrite(back), block);
    // The run-time bytes start cleared, and a group without variants has
    // nothing a request could index.
    for (const PhraseGroup &g : back.groups)
        EXPECT_EQ(g.available | g.orderPos, 0);
    EXPECT_EQ(back.groups[500].variantCount, 0);
    EXPECT_EQ(back.groups[500].variants, nullptr);
    EXPECT_EQ(cdKind(back.groups[7].variants[1].steps[0].descriptor), 2u);
    EXPECT_EQ(cdSlot(back.groups[7].variants[1].steps[0].descriptor), 10u);
    EXPECT_EQ(cdExtraPause(back.groups[7].variants[1].steps[0].descriptor), 3u);
    EXPECT_EQ(cdNameMode(back.groups[7].variants[1].steps[0].descriptor), 1u);
    EXPECT_EQ(cdNamePause(back.groups[7].variants[0].steps[0].descriptor), 1u);
    // Each group's order bytes are its own.
    back.groups[7].order[1] = 9;
    // Groups 0 and 1162 are the only others with variants, so order bytes shared with group 7
    // would show up here.
    EXPECT_EQ(back.groups[0].order[0], 0);
    EXPECT_EQ(back.groups[1162].order[0], 0);
}

// Overwrites four bytes in place, lowest byte first: the value 2 becomes 02 00 00 00. There is no
// bounds check, so at + 4 must not pass the end of the block.
void put32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = uint8_t(v >> (8 * i));
}

TEST(CmtTables, DamagedBlockIsRefusedWithItsReasonAndTheLoadedTableStays)
{
    const std::vector<uint8_t> good = cmtTableWrite(sampleTable());
    // The header takes 28 bytes, then come 4 bytes per group (variant count, three chances), then
    // the variants. Both offsets must stay compile-time constants: the lambdas below use them
    // without a capture, which lets them convert to plain function pointers.
    const size_t groupsAt = 28, variantsAt = groupsAt + 4 * CMT_GROUPS;
    // The count cases keep the block's size and break only the sums. Group 0 claiming 2 variants
    // gives 2 + 2 + 1 = 5 against the header's 4; a first variant of 2 steps gives 2 + 5 + 1 = 8
    // against 7.
    struct Case {
        const char *name;
        void (*spoil)(std::vector<uint8_t> &b);
        const char *reason;
    } cases[] = {
        {"wrong tag", [](std::vector<uint8_t> &b) { b[0] ^= 1; }, "not a phrase table"},
        {"newer version", [](std::vector<uint8_t> &b) { put32(b, 4, 2); }, "version 2"},
        {"fewer groups", [](std::vector<uint8_t> &b) { put32(b, 8, 1162); }, "1162 groups"},
        {"a step more in the header", [](std::vector<uint8_t> &b) { put32(b, 16, 8); }, "do not match its size"},
        {"a byte more", [](std::vector<uint8_t> &b) { b.push_back(0); }, "do not match its size"},
        {"a chance of 101", [](std::vector<uint8_t> &b) { b[groupsAt + 1] = 101; }, "chance above 100"},
        {"a group claims a variant more", [](std::vector<uint8_t> &b) { b[groupsAt] = 2; }, "own 5 variants"},
        {"a variant of no steps", [](std::vector<uint8_t> &b) { put32(b, variantsAt, 0); }, "has 0 steps"},
        {"steps moved between variants", [](std::vector<uint8_t> &b) { put32(b, variantsAt, 2); }, "own 8 steps"},
        {"empty", [](std::vector<uint8_t> &b) { b.clear(); }, "not a phrase table"},
    };
    std::string err;
    ASSERT_TRUE(cmtTableLoad(2, good.data(), good.size(), &err)) << err;
    for (const Case &c : cases) {
        std::vector<uint8_t> bad = good;
        c.spoil(bad);
        err.clear();
        EXPECT_FALSE(cmtTableLoad(2, bad.data(), bad.size(), &err)) << c.name;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.name << ": " << err;
        // Writing out the table of language 2 after a refusal shows that a failed load left
        // nothing half replaced.
        EXPECT_EQ(cmtTableWrite(*cmtTableOf(2)), good) << c.name;
    }
    // Every cut of the block is refused (the counts place everything, so a
    // short block can never be read past its end).
    for (size_t n = 0; n < good.size(); n += 97) {
        // The lengths tried run from 0 in steps of 97, so cuts fall in the header, the group
        // records and beyond.
        EXPECT_FALSE(cmtTableLoad(2, good.data(), n, &err)) << n;
        EXPECT_FALSE(err.empty());
    }
    EXPECT_FALSE(cmtTableLoad(2, nullptr, 0, &err));
    EXPECT_EQ(cmtTableWrite(*cmtTableOf(2)), good);
}

TEST(CmtTables, BuildRefusesShapesTheBlockCannotHold)
{
    CmtTable t;
    std::string err;
    std::vector<CmtGroupSource> groups(CMT_GROUPS, CmtGroupSource{{0, 100, 100}, {}});
    EXPECT_FALSE(cmtTableBuild(std::vector<CmtGroupSource>(CMT_GROUPS - 1), &t, &err));
    groups[3].variants.assign(CMT_VARIANTS_MAX + 1, {step(0x21c88, 0, 0)});
    EXPECT_FALSE(cmtTableBuild(groups, &t, &err));
    EXPECT_NE(err.find("group 3"), std::string::npos) << err;
    // One variant with an empty step list, not an empty list of variants; a group without variants
    // is allowed.
    groups[3].variants = {{}};
    EXPECT_FALSE(cmtTableBuild(groups, &t, &err));
    EXPECT_NE(err.find("0 steps"), std::string::npos) << err;
}

TEST(CmtTables, SixthSettingAndStrayLanguagesReadLanguageZero)
{
    EXPECT_EQ(cmtTableOf(5), cmtTableOf(0));
    EXPECT_EQ(cmtTableOf(-1), cmtTableOf(0));
    EXPECT_NE(cmtTableOf(4), cmtTableOf(0));
}

// A request the loader has no room for is reported once and asked again by
// every poll, which says "not done" until the block came.
TEST(CmtTables, ARefusedLoadIsReportedAndAskedAgain)
{
    // Static because the loader's callbacks are plain function pointers and cannot capture locals.
    // The record must also live on until the test delivers it by hand.
    static int32_t s_room, s_asked;
    static void (*s_arrived)(LoadCallbackRecord *);
    static LoadCallbackRecord s_rec;
    static const CmtTableLoader loader = {
        [](uint32_t) -> uint32_t { return 2048; },
        [](uint32_t id, void (*arrived)(LoadCallbackRecord *), const void *data, uint32_t length) -> int32_t {
            s_asked++;
            if (!s_room)
                return 0;
            s_arrived = arrived;
            s_rec = LoadCallbackRecord{};
            std::memcpy(s_rec.data, data, length);
            s_rec.fileId = id;
            return 1;
        }};
    // Statics keep their values when the test is repeated in one process, so the counts are reset
    // here.
    s_room = s_asked = 0;
    cmtSetTableLoader(&loader);
    testing::internal::CaptureStderr();
    cmtTableRequest(3);
    EXPECT_EQ(cmtTableLoadIsDone(), 0);
    EXPECT_EQ(cmtTableLoadIsDone(), 0);
    std::string err = testing::internal::GetCapturedStderr();
    // One ask from the request itself and one from each of the two polls; the message must still
    // appear only once.
    EXPECT_EQ(s_asked, 3);
    size_t first = err.find("loader is full");
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("loader is full", first + 1), std::string::npos) << err;
    s_room = 1;
    EXPECT_EQ(cmtTableLoadIsDone(), 0);   // taken now, on its way
    EXPECT_EQ(cmtTableLoadIsDone(), 0);
    // Only the first of these two polls asks. Once the loader has accepted, further polls just
    // wait.
    EXPECT_EQ(s_asked, 4);
    int32_t language = -1;
    // The request's data travels in the record, which is how the arrival knows the language the
    // block is for.
    std::memcpy(&language, s_rec.data, sizeof language);
    EXPECT_EQ(language, 3);
    testing::internal::CaptureStderr();
    s_arrived(&s_rec);   // an empty block: refused, and the load is over
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(cmtTableLoadIsDone(), 1);
    cmtSetTableLoader(nullptr);
}

}  // namespace
