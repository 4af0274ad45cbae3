// Save block format (header, scrambled body, byte sum) and the file layer
// over the slot folders.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "save_fixture.h"
#include "plat/plat_sys.h"

namespace {

// Gives 40 letters; the alphabet wraps at index 26, so the body ends in 'N' (39 % 26 = 13). No
// byte equals the 0xee filler used by decodeChecked.
std::vector<uint8_t> body40()
{
    std::vector<uint8_t> b(40);
    for (size_t i = 0; i < b.size(); i++)
        b[i] = uint8_t('A' + i % 26);
    return b;
}

// Eight bytes of header go in front of the body, so a 40-byte body makes a 48-byte file whose body
// runs from index 8 to 47.
std::vector<uint8_t> encode(uint8_t kind, uint8_t version, const std::vector<uint8_t> &body)
{
    std::vector<uint8_t> f(body.size() + 8);
    savBlockEncode(kind, version, body.data(), body.size(), f.data());
    return f;
}

// Decodes into a buffer of `outSize` bytes filled with 0xee and checks that
// a failure leaves every byte of it alone.
SavStatus decodeChecked(const std::vector<uint8_t> &file, uint8_t kind, uint8_t version,
                        size_t outSize, std::vector<uint8_t> *out)
{
    // The filler makes a partial write visible: a decoder that filled the output before checking
    // the sum would leave other bytes here.
    out->assign(outSize, 0xee);
    SavStatus st = savBlockDecode(file.data(), file.size(), kind, version, out->data(), outSize);
    if (st != SAV_OK) {
        for (uint8_t b : *out)
            if (b != 0xee)
                ADD_FAILURE() << "a failed decode wrote into the output";
    }
    return st;
}

std::vector<uint8_t> readFile(const std::string &p)
{
    // A file that cannot be opened reads as an empty vector, because the iterator is at its end
    // from the start.
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SaveBlock, RoundTripsAndStoresTheBodyScrambled)
{
    // An empty body is a valid record of just the header; 5000 bytes make the i * 7 pattern wrap
    // many times.
    for (size_t n : {size_t(0), size_t(1), size_t(5000)}) {
        std::vector<uint8_t> body(n);
        for (size_t i = 0; i < n; i++)
            body[i] = uint8_t(i * 7);
        std::vector<uint8_t> f = encode(9, 3, body), out;
        SaveBlockHeader h;
        // The header is copied out because the vector holds plain bytes. Its order is length in
        // bytes 0 to 3, sum in 4 and 5, version in 6 and kind in 7, which the patches in the next
        // test rely on.
        std::memcpy(&h, f.data(), 8);
        EXPECT_EQ(h.length, n);
        // The sum is taken over the plain body, not the stored scrambled bytes.
        EXPECT_EQ(h.sum, savByteSum(body.data(), n));
        EXPECT_EQ(h.version, 3);
        EXPECT_EQ(h.kind, 9);
        ASSERT_EQ(decodeChecked(f, 9, 3, n, &out), SAV_OK) << n;
        EXPECT_EQ(out, body);
    }
    // The stored body is not the plain one, and the stream depends on the kind.
    std::vector<uint8_t> body = body40();
    // The two differ only in kind. The comparisons skip the first 8 bytes, since the headers
    // differ anyway through the kind byte.
    std::vector<uint8_t> a = encode(6, 1, body), b = encode(7, 1, body);
    EXPECT_NE(std::vector<uint8_t>(a.begin() + 8, a.end()), body);
    EXPECT_NE(std::vector<uint8_t>(a.begin() + 8, a.end()), std::vector<uint8_t>(b.begin() + 8, b.end()));
    EXPECT_EQ(savByteSum(body.data(), 0), 0);
    std::vector<uint8_t> ff(300, 0xff);
    // 300 * 255 is 76500, which does not fit in 16 bits; the sum wraps to 10964.
    EXPECT_EQ(savByteSum(ff.data(), ff.size()), uint16_t(300 * 255));
}

// The corpus of damaged files: each is refused with its reason and nothing
// is written into the output.
TEST(SaveBlock, DamagedFilesAreRefusedWithTheirReason)
{
    const std::vector<uint8_t> good = encode(6, 2, body40());
    auto patched = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> f = good;
        f[at] = value;
        return f;
    };
    std::vector<uint8_t> otherKind = encode(7, 2, body40());
    // With the kind byte rewritten the header passes the kind check, so only the byte sum can
    // reveal that the body was unscrambled with the wrong stream.
    otherKind[7] = 6;   // a body scrambled for kind 7 under a kind-6 header
    std::vector<uint8_t> hugeLength = good;
    // The length becomes 0xffffffff. Adding the 8 header bytes in 32 bits would wrap to 7 and look
    // shorter than the file, so the expected SAV_TRUNCATED also rules out that kind of overflow.
    hugeLength[0] = hugeLength[1] = hugeLength[2] = hugeLength[3] = 0xff;

    // Each case breaks one thing, so the status names one cause. A file shorter than its header
    // promises is SAV_TRUNCATED, while a longer one, or one whose record size differs from the
    // caller's, is SAV_DAMAGED.
    struct Case {
        const char          *what;
        std::vector<uint8_t> file;
        size_t               outSize;
        SavStatus            want;
    } cases[] = {
        {"empty", {}, 40, SAV_TRUNCATED},
        {"part of a header", std::vector<uint8_t>(good.begin(), good.begin() + 7), 40, SAV_TRUNCATED},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 8), 40, SAV_TRUNCATED},
        {"last byte cut", std::vector<uint8_t>(good.begin(), good.end() - 1), 40, SAV_TRUNCATED},
        {"length beyond the file", hugeLength, 40, SAV_TRUNCATED},
        {"trailing byte", [&] { auto f = good; f.push_back(0); return f; }(), 40, SAV_DAMAGED},
        {"other record size", good, 39, SAV_DAMAGED},
        {"other kind", patched(7, 5), 40, SAV_DAMAGED},
        {"other version", patched(6, 3), 40, SAV_BAD_VERSION},
        {"first body byte", patched(8, uint8_t(good[8] ^ 0x01)), 40, SAV_BAD_SUM},
        {"last body byte", patched(47, uint8_t(good[47] ^ 0x80)), 40, SAV_BAD_SUM},
        {"stored sum", patched(4, uint8_t(good[4] + 1)), 40, SAV_BAD_SUM},
        {"scrambled for another kind", otherKind, 40, SAV_BAD_SUM},
    };
    std::vector<uint8_t> out;
    for (const Case &c : cases)
        EXPECT_EQ(decodeChecked(c.file, 6, 2, c.outSize, &out), c.want) << c.what;
    // A null file of size 0 must be refused on its size before any byte is read. The output still
    // has the 40 bytes left by the last case.
    EXPECT_EQ(savBlockDecode(nullptr, 0, 6, 2, out.data(), 40), SAV_TRUNCATED);
}

// Every single-byte change and every truncation of a sound file is caught
// (a one-byte change always moves the byte sum).
TEST(SaveBlock, EverySingleByteChangeOrCutIsCaught)
{
    const std::vector<uint8_t> good = encode(12, 1, body40());
    // The fixed seed repeats the same changes on every run, so a reported byte can be reproduced.
    std::mt19937 rng(1234);
    std::vector<uint8_t> out;
    for (size_t at = 0; at < good.size(); at++) {
        std::vector<uint8_t> f = good;
        // The mask lies between 1 and 255. A mask of 0 would leave the byte as it was, and the
        // file would rightly decode.
        f[at] = uint8_t(f[at] ^ (1 + rng() % 255));
        // Only a refusal is asked for, since the reason depends on whether the byte belongs to the
        // length, sum, version, kind or body.
        EXPECT_NE(decodeChecked(f, 12, 1, 40, &out), SAV_OK) << "byte " << at;
    }
    // Stops at 47 of the 48 bytes, because the full length is the sound file.
    for (size_t n = 0; n < good.size(); n++) {
        std::vector<uint8_t> f(good.begin(), good.begin() + n);
        EXPECT_NE(decodeChecked(f, 12, 1, 40, &out), SAV_OK) << "cut at " << n;
    }
}

using SaveFiles = SaveDir;

TEST_F(SaveFiles, WriteReplacesTheFileAndLeavesNoTemporary)
{
    // The second body is longer than the first, so the replacement changes the file's size as well
    // as its content.
    std::vector<uint8_t> a = body40(), b(100, 0x5a), out(40);
    ASSERT_EQ(savFileStore(3, "kind06.sav", 6, 1, a.data(), a.size()), SAV_OK);
    EXPECT_TRUE(savFileExists(3, "kind06.sav"));
    EXPECT_FALSE(savFileExists(2, "kind06.sav"));
    ASSERT_EQ(savFileLoad(3, "kind06.sav", 6, 1, out.data(), out.size()), SAV_OK);
    EXPECT_EQ(out, a);

    ASSERT_EQ(savFileStore(3, "kind06.sav", 6, 1, b.data(), b.size()), SAV_OK);
    out.assign(100, 0);
    ASSERT_EQ(savFileLoad(3, "kind06.sav", 6, 1, out.data(), out.size()), SAV_OK);
    EXPECT_EQ(out, b);
    for (const auto &e :
         std::filesystem::directory_iterator(std::filesystem::path(path(3, "kind06.sav")).parent_path()))
        EXPECT_EQ(e.path().filename(), "kind06.sav") << "temporary file left";
    // The 8 header bytes and the 100 of the second body; nothing of the first save is added to it.
    EXPECT_EQ(std::filesystem::file_size(path(3, "kind06.sav")), 108u);
}

TEST_F(SaveFiles, AFailedWriteKeepsThePreviousSave)
{
    std::vector<uint8_t> a = body40(), b(40, 0x11), out(40);
    ASSERT_EQ(savFileStore(1, "option.sav", 64, 1, a.data(), a.size()), SAV_OK);
    std::vector<uint8_t> before = readFile(path(1, "option.sav"));
    platSetWriteFailure(true);   // as on a full disc
    // This stays an EXPECT on purpose of the next line: an ASSERT would leave the test on failure
    // with the write failure still switched on.
    EXPECT_EQ(savFileStore(1, "option.sav", 64, 1, b.data(), b.size()), SAV_IO_ERROR);
    platSetWriteFailure(false);
    // The raw bytes are compared first, then the file is loaded, so both the stored form and its
    // use are checked.
    EXPECT_EQ(readFile(path(1, "option.sav")), before);
    ASSERT_EQ(savFileLoad(1, "option.sav", 64, 1, out.data(), out.size()), SAV_OK);
    EXPECT_EQ(out, a);

    // "save" is a file, so no slot folder can be made.
    std::filesystem::remove_all(root + "/save");
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // store tries to make a folder under it.
    std::ofstream(root + "/save") << "x";
    EXPECT_EQ(savFileStore(2, "option.sav", 64, 1, b.data(), b.size()), SAV_IO_ERROR);
}

TEST_F(SaveFiles, MissingFilesBadRequestsAndOversizedFiles)
{
    std::vector<uint8_t> out(40), a = body40();
    EXPECT_EQ(savFileLoad(1, "kind06.sav", 6, 1, out.data(), out.size()), SAV_MISSING);
    // Slot folders run from 1 to 8: 0 and 9 lie just outside, and 8 is accepted below.
    for (int folder : {0, 9, -1})
        EXPECT_EQ(savFileStore(folder, "x.sav", 6, 1, a.data(), a.size()), SAV_BAD_ARGUMENT) << folder;
    // From folder1 this name would lead to save/x.sav, the path checked below.
    EXPECT_EQ(savFileStore(1, "../x.sav", 6, 1, a.data(), a.size()), SAV_BAD_ARGUMENT);
    EXPECT_EQ(savFileStore(1, "", 6, 1, a.data(), a.size()), SAV_BAD_ARGUMENT);
    EXPECT_FALSE(std::filesystem::exists(root + "/save/x.sav"));

    // A file far larger than the record it must hold is refused unread.
    std::filesystem::create_directories(root + "/save/folder4");
    // 1 << 20 is 1048576 bytes, where a 40-byte record needs a file of 48.
    std::ofstream(path(4, "kind06.sav"), std::ios::binary) << std::string(1 << 20, 'z');
    EXPECT_EQ(savFileLoad(4, "kind06.sav", 6, 1, out.data(), out.size()), SAV_DAMAGED);

    char p[SAV_PATH_MAX];
    ASSERT_TRUE(savFolderPath(8, p, sizeof p));
    EXPECT_EQ(std::string(p), root + "/save/folder8");
    // A root of SAV_PATH_MAX characters leaves no room for the closing zero. The refusal must also
    // keep the former root, as the next check shows.
    EXPECT_FALSE(savRootSet(std::string(SAV_PATH_MAX, 'a').c_str()));
    EXPECT_STREQ(savRoot(), root.c_str());
}
