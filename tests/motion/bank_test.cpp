// Bank files: every count and offset is checked before use, and a refused
// file leaves the bank as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "motion_fixture.h"

namespace {

// Writes small motion files in memory, installs them into banks and reads the clips back through
// the motion lookups. goodFile makes the valid two-clip file; the refusal test damages copies of
// it through poke and clipAt, and the other tests install it whole or write files of their own.
// The banks are state outside the tests, so the fixture resets them around each one. Order matters
// within a test: a good bank goes in first, so a later refusal can be shown to have left it alone.
std::vector<uint8_t> goodFile()
{
    MotClipSource a = testClipSource({10, 24, false, 2, 8, 6, 12});
    // Samples lie two frames apart with one at each end, so 24 frames need 24 / 2 + 1 = 13: three
    // track values and two displacement values for each.
    a.track.assign(3 * 13, 5);
    a.disp.assign(2 * 13, 100);
    MotClipSource b = testClipSource({11, 9, true, 0, 4, 0, 1});
    b.track = {0, -28, -60};
    return motFileWrite({a, b}, {});
}

// T sets how many bytes are overwritten, so callers name it explicitly. The copy has no bounds
// check: at + sizeof v must stay within f. memcpy also allows offsets that are not aligned for T.
template <typename T> void poke(std::vector<uint8_t> &f, size_t at, T v) { std::memcpy(f.data() + at, &v, sizeof v); }

// Byte offset of clip row i, which holds only while the clip table directly follows the header.
size_t clipAt(int i) { return sizeof(MotFileHeader) + size_t(i) * sizeof(MotFileClip); }

class Banks : public ::testing::Test {
protected:
    void SetUp() override { motTableResetForTests(); }
    // Some tests end with a bank still installed, so the reset here keeps it from reaching
    // whatever runs next.
    void TearDown() override { motTableResetForTests(); }
};

TEST_F(Banks, GoodFileInstallsAndResolves)
{
    std::vector<uint8_t> f = goodFile();
    char err[160] = "";
    ASSERT_EQ(motBankInstall(0, f.data(), f.size(), err, sizeof err), 0) << err;
    EXPECT_TRUE(motIsBankLoaded(0));
    EXPECT_EQ(motFrameCount(10), 24u);
    EXPECT_EQ(motGetClip(11)->flags & MOT_FLAG_LOOP, MOT_FLAG_LOOP);
    uint32_t n = 0;
    EXPECT_NE(motGetClipData(10, &n), nullptr);
    EXPECT_EQ(n, 13u);
    int16_t pt[3];
    uint8_t kind;
    motContactPoint(11, 7, &kind, pt);   // a single sample holds for the whole clip
    EXPECT_EQ(pt[1], -28);
    motContactPoint(12, 0, &kind, pt);   // no clip: the default sample
    EXPECT_EQ(pt[2], -152);
    motFreeBank(0);
    EXPECT_EQ(motFrameCount(10), 0u);
    // A lookup after the free still yields a record that can be read, with key frame 0, not a null
    // pointer.
    EXPECT_EQ(motGetClip(10)->keyFrame, 0);
}

// A kept file is read where it lies, not copied; one that is not aligned
// for its clip table is refused and leaves the bank as it was.
TEST_F(Banks, KeptFileIsUsedInPlace)
{
    std::vector<uint8_t> f = goodFile();
    char err[160] = "";
    ASSERT_EQ(motBankInstallKept(0, f.data(), f.size(), err, sizeof err), 0) << err;
    // Equal addresses prove that no copy was made. The bank now points into f, so f must stay
    // alive and unresized until the bank is freed.
    EXPECT_EQ(motBankBytes(motClipOf(10)), f.data());
    EXPECT_EQ(motFrameCount(10), 24u);

    // The same bytes, moved to an odd address: alignment is the only thing that can cause the
    // refusal.
    std::vector<uint8_t> shifted(f.size() + 1);
    std::memcpy(shifted.data() + 1, f.data(), f.size());
    EXPECT_NE(motBankInstallKept(0, shifted.data() + 1, f.size(), err, sizeof err), 0);
    EXPECT_STREQ(err, "motion file misaligned");
    EXPECT_EQ(motBankBytes(motClipOf(10)), f.data());
    motFreeBank(0);
    EXPECT_FALSE(motIsBankLoaded(0));
}

TEST_F(Banks, BadFilesAreRefused)
{
    // Each entry spoils one property of a fresh copy. Offsets 8 and 12 lie in the header;
    // clipAt(0) + n is a field of clip 10's row, such as its frame count at + 4.
    const struct {
        const char *what;
        std::function<void(std::vector<uint8_t> &)> spoil;
    } cases[] = {
        {"truncated", [](std::vector<uint8_t> &f) { f.resize(f.size() - 8); }},
        {"too short for a header", [](std::vector<uint8_t> &f) { f.resize(10); }},
        {"magic", [](std::vector<uint8_t> &f) { f[0] ^= 1; }},
        {"clip count", [](std::vector<uint8_t> &f) { poke<uint32_t>(f, 8, 0x40000000u); }},
        {"clip table offset", [](std::vector<uint8_t> &f) { poke<uint32_t>(f, 12, uint32_t(f.size()) - 4); }},
        {"id outside the bank", [](std::vector<uint8_t> &f) { poke<uint16_t>(f, clipAt(0), 600); }},
        {"id twice", [](std::vector<uint8_t> &f) { poke<uint16_t>(f, clipAt(1), 10); }},
        {"zero frames", [](std::vector<uint8_t> &f) { poke<uint32_t>(f, clipAt(0) + 4, 0); }},
        {"key count", [](std::vector<uint8_t> &f) { poke<uint32_t>(f, clipAt(0) + 28, 999); }},
        {"key offset", [](std::vector<uint8_t> &f) { poke<uint32_t>(f, clipAt(0) + 32, 0xfffffff0u); }},
        {"track count", [](std::vector<uint8_t> &f) { poke<uint32_t>(f, clipAt(0) + 36, 7); }},
        {"track offset", [](std::vector<uint8_t> &f) { poke<uint32_t>(f, clipAt(0) + 40, uint32_t(f.size())); }},
        {"displacement offset",
         [](std::vector<uint8_t> &f) { poke<uint32_t>(f, clipAt(0) + 48, uint32_t(f.size()) - 2); }},
        {"key frame past the end", [](std::vector<uint8_t> &f) { poke<uint16_t>(f, clipAt(0) + 16, 13); }},
        {"rate", [](std::vector<uint8_t> &f) { poke<float>(f, clipAt(0) + 8, -1.0f); }},
    };
    std::vector<uint8_t> good = goodFile();
    char err[160];
    ASSERT_EQ(motBankInstall(0, good.data(), good.size(), err, sizeof err), 0) << err;
    for (const auto &c : cases) {
        std::vector<uint8_t> f = good;
        c.spoil(f);
        // Cleared for each case, so a message left by the previous refusal cannot pass for this
        // one's.
        err[0] = 0;
        EXPECT_NE(motBankInstall(0, f.data(), f.size(), err, sizeof err), 0) << c.what;
        EXPECT_NE(err[0], 0) << c.what;
        EXPECT_EQ(motFrameCount(10), 24u) << c.what << ": the loaded bank must stay";
    }
}

TEST_F(Banks, SpecialPackMapsTypesBothWays)
{
    // The index is the special type and the value its clip id; slots left at MOT_ID_NONE have no
    // motion.
    std::vector<uint16_t> map(MOT_SPECIAL_TYPES, MOT_ID_NONE);
    map[35] = 1482;
    map[61] = 1490;
    std::vector<uint8_t> f = motFileWrite({testClipSource({1482, 30, false, 2, 6, 7, 12}),
                                           testClipSource({1490, 20, false, 0, 4, 3, 12})}, map);
    char err[160];
    ASSERT_EQ(motBankInstall(4, f.data(), f.size(), err, sizeof err), 0) << err;
    EXPECT_EQ(motSpecialMotionFor(35), 1482);
    EXPECT_EQ(motSpecialMotionFor(61), 1490);
    EXPECT_EQ(motSpecialMotionFor(62), MOT_ID_NONE);
    EXPECT_EQ(motSpecialMotionFor(64), MOT_ID_NONE);
    EXPECT_EQ(motSpecialActionOf(1490), 61);
    EXPECT_EQ(motSpecialActionOf(1491), MOT_ID_NONE);
    // A map naming a clip the pack lacks is refused.
    map[3] = 1499;
    // Only clip 1482 is left in the pack, so slot 61 (1490) and slot 3 (1499) both name missing
    // clips.
    f = motFileWrite({testClipSource({1482, 30, false, 2, 6, 7, 12})}, map);
    EXPECT_NE(motBankInstall(4, f.data(), f.size(), err, sizeof err), 0);
    motFreeBank(4);
    EXPECT_EQ(motSpecialMotionFor(35), MOT_ID_NONE);
}

TEST_F(Banks, LoadThroughReaderAndStagedStyle)
{
    // Static, so the reader lambda can use it without a capture, and the bytes it hands out
    // outlive the call.
    static std::vector<uint8_t> style;
    style = motFileWrite({testClipSource({1434, 200, false, 0, 50, 60, 0})}, {});
    motSetBankReader([](uint32_t id, const uint8_t **d, size_t *n, void *) {
        if (id != 777)
            return false;
        *d = style.data();
        *n = style.size();
        return true;
    }, nullptr);
    static int loadedBank = -1;
    motSetBankLoadedCallback([](int b) { loadedBank = b; });
    motSetBankFile(6, 778);
    // Success is 1 here and failure 0, the reverse of motBankInstall, which returns 0 on success.
    EXPECT_EQ(motLoadBank(6), 0);   // the reader has no such file
    motSetBankFile(6, 777);
    ASSERT_EQ(motLoadBank(6), 1);
    EXPECT_EQ(loadedBank, 6);
    EXPECT_EQ(motGetBankFile(6), 777u);
    EXPECT_EQ(motFrameCount(1434), 0u);   // staging is not visible
    // The commit moves the staged file and its id from bank 6 to bank 5: clip 1434 becomes visible
    // and bank 6 is left empty.
    motCommitStagedStyle();
    EXPECT_EQ(motGetBankFile(5), 777u);
    EXPECT_EQ(motFrameCount(1434), 200u);
    EXPECT_FALSE(motIsBankLoaded(6));

    // The position is the set number and the value its file id, so 777 is found as set 2. An id
    // not listed gives MOT_SET_NONE, and a set number past the three entries gives file 0.
    uint32_t sets[3] = {0, 5000, 777};
    motSetMotionSetTable(sets, 3);
    EXPECT_EQ(motFindMotionSet(777), 2);
    EXPECT_EQ(motFindMotionSet(9), MOT_SET_NONE);
    EXPECT_EQ(motGetMotionSetFile(1), 5000u);
    EXPECT_EQ(motGetMotionSetFile(200), 0u);
}

}  // namespace
