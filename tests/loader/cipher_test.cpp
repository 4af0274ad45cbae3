// The block cipher against OpenSSL's Blowfish: same key expansion, same
// block function, and our little-endian word order on bytes.
#include <openssl/blowfish.h>
#include <algorithm>
#include <vector>

#include <cstring>
#include <random>

#include "loader_fixture.h"
#include "fs/cipher.h"
#include "fs/datablock.h"

namespace {

uint32_t le32(const uint8_t *p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// Whether this CPU has what the AVX-512 deciphering needs, asked here
// rather than of the program, so a fault in the program's choice shows.
bool cpuHasWideDecipher()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
#else
    return false;
#endif
}

// Puts the program's deciphering back on its default however a test ends:
// a failed assertion with the AVX-512 code off must not leave it off for
// the tests after.
struct WideRestore {
    ~WideRestore() { fsCipherUseWide(1); }
};

TEST(Cipher, KeyExpansionMatchesOpenSsl)
{
    std::string longKey(56, 'k');
    longKey[13] = '\x80';
    for (const std::string &key : {std::string("x"), std::string(kTestKey), longKey}) {
        FsCipherSchedule ours;
        ASSERT_TRUE(fsCipherExpandKey(&ours, reinterpret_cast<const uint8_t *>(key.data()),
                                      uint32_t(key.size())));
        BF_KEY ref;
        BF_set_key(&ref, int(key.size()), reinterpret_cast<const unsigned char *>(key.data()));
        for (int i = 0; i < 18; i++)
            ASSERT_EQ(ours.p[i], ref.P[i]) << "P " << i << " key length " << key.size();
        for (int i = 0; i < 4 * 256; i++)
            ASSERT_EQ(ours.s[i / 256][i % 256], ref.S[i]) << "S " << i;
    }
}

TEST(Cipher, KeyLengthsOutsideBlowfishAreRefused)
{
    FsCipherSchedule k;
    uint8_t key[57] = {};
    EXPECT_FALSE(fsCipherExpandKey(&k, key, 0));
    EXPECT_FALSE(fsCipherExpandKey(&k, key, 57));
    EXPECT_TRUE(fsCipherExpandKey(&k, key, 56));
}

TEST(Cipher, ThousandBlocksAgreeWithOpenSsl)
{
    BF_KEY ref;
    BF_set_key(&ref, int(sizeof kTestKey - 1), reinterpret_cast<const unsigned char *>(kTestKey));
    std::mt19937 rng(7);
    for (int i = 0; i < 1000; i++) {
        uint8_t bytes[8];
        for (uint8_t &b : bytes)
            b = uint8_t(rng());
        // Our blocks are two little-endian words, left first.
        BF_LONG words[2] = {le32(bytes), le32(bytes + 4)};
        uint8_t ours[8];
        std::memcpy(ours, bytes, 8);
        fsCipherDecipherWith(testSchedule(), ours, 8);
        BF_decrypt(words, &ref);
        ASSERT_EQ(le32(ours), words[0]) << "block " << i;
        ASSERT_EQ(le32(ours + 4), words[1]) << "block " << i;
        fsCipherEncipherWith(testSchedule(), ours, 8);
        ASSERT_EQ(0, std::memcmp(ours, bytes, 8)) << "round trip " << i;
    }
}

// A whole buffer in one call (blocks go through the rounds several at a
// time): every block as OpenSSL gives it, including the ones after the last
// full group, and the tail under 8 bytes untouched.
TEST(Cipher, LongBuffersAgreeWithOpenSslBlockByBlock)
{
    BF_KEY ref;
    BF_set_key(&ref, int(sizeof kTestKey - 1), reinterpret_cast<const unsigned char *>(kTestKey));
    std::mt19937 rng(11);
    for (uint32_t len : {8u * 4, 8u * 5 + 3, 8u * 6, 8u * 7, 1003u}) {
        std::vector<uint8_t> bytes(len), ours;
        for (uint8_t &b : bytes)
            b = uint8_t(rng());
        ours = bytes;
        fsCipherDecipherWith(testSchedule(), ours.data(), len);
        for (uint32_t at = 0; at + 8 <= len; at += 8) {
            BF_LONG words[2] = {le32(&bytes[at]), le32(&bytes[at + 4])};
            BF_decrypt(words, &ref);
            ASSERT_EQ(le32(&ours[at]), words[0]) << "length " << len << " block " << at / 8;
            ASSERT_EQ(le32(&ours[at + 4]), words[1]) << "length " << len << " block " << at / 8;
        }
        EXPECT_TRUE(std::equal(ours.begin() + len / 8 * 8, ours.end(), bytes.begin() + len / 8 * 8));
        fsCipherEncipherWith(testSchedule(), ours.data(), len);
        EXPECT_EQ(ours, bytes) << "round trip, length " << len;
    }
}

// Every length from empty to past two groups of 64 blocks (the byte-plane
// code's groups, then groups of eight, then single blocks, and a tail under
// 8 bytes), at odd distances from an aligned start: the program picks the
// AVX-512 code exactly where the CPU has it, and its deciphering, with that
// code and with the code every CPU runs, and the schedule's own passes each
// match OpenSSL block by block, with every byte outside the whole blocks
// untouched.  Three keys (the last random), so each install rebuilds the
// tables the program deciphers with.
TEST(Cipher, EveryLengthAndOffsetAgreesWithOneBlockAtATime)
{
    std::mt19937 rng(13);
    std::string longKey(56, 'k'), randomKey(1 + rng() % 56, 0);
    longKey[13] = '\x80';
    for (char &c : randomKey)
        c = char(rng());
    WideRestore restore;
    const int32_t wideHere = fsCipherUseWide(1);
    RecordProperty("avx512_decipher", wideHere);
    ASSERT_EQ(cpuHasWideDecipher() ? 1 : 0, wideHere) << "AVX-512 deciphering in use";
    for (const std::string &key : {longKey, std::string(kTestKey), randomKey}) {
        const uint8_t *keyBytes = reinterpret_cast<const uint8_t *>(key.data());
        ASSERT_TRUE(fsCipherSetKey(keyBytes, uint32_t(key.size())));
        FsCipherSchedule sched;
        ASSERT_TRUE(fsCipherExpandKey(&sched, keyBytes, uint32_t(key.size())));
        BF_KEY ref;
        BF_set_key(&ref, int(key.size()), reinterpret_cast<const unsigned char *>(key.data()));
        for (uint32_t offset : {0u, 1u, 3u, 7u}) {
            for (uint32_t len = 0; len <= 1100; len++) {
                std::vector<uint8_t> bytes(offset + len + 5);
                for (uint8_t &b : bytes)
                    b = uint8_t(rng());
                std::vector<uint8_t> wantDec = bytes, wantEnc = bytes;
                for (uint32_t at = offset; at + 8 <= offset + len; at += 8) {
                    BF_LONG d[2] = {le32(&bytes[at]), le32(&bytes[at + 4])};
                    BF_LONG e[2] = {d[0], d[1]};
                    BF_decrypt(d, &ref);
                    BF_encrypt(e, &ref);
                    for (int i = 0; i < 8; i++) {
                        wantDec[at + i] = uint8_t(d[i / 4] >> (8 * (i % 4)));
                        wantEnc[at + i] = uint8_t(e[i / 4] >> (8 * (i % 4)));
                    }
                }
                for (int32_t wide : {wideHere, 0}) {
                    std::vector<uint8_t> program = bytes;
                    fsCipherUseWide(wide);
                    fsDecipher(program.data() + offset, len);
                    ASSERT_EQ(program, wantDec) << "fsDecipher, AVX-512 " << wide << ", key length " << key.size()
                                                << " offset " << offset << " length " << len;
                }
                std::vector<uint8_t> dec = bytes, enc = bytes;
                fsCipherDecipherWith(&sched, dec.data() + offset, len);
                fsCipherEncipherWith(&sched, enc.data() + offset, len);
                ASSERT_EQ(dec, wantDec) << "decipher, offset " << offset << " length " << len;
                ASSERT_EQ(enc, wantEnc) << "encipher, offset " << offset << " length " << len;
            }
        }
    }
}

TEST(Cipher, ThirteenByteBlockDeciphersEightAndLeavesTheTail)
{
    std::vector<uint8_t> plain = testPattern(13, 3);
    std::vector<uint8_t> block(32 + 13, 0);
    DataChunkHeader h = {};
    h.cipher = 1;
    h.storedSize = 13;
    std::memcpy(block.data(), &h, sizeof h);
    std::memcpy(block.data() + 32, plain.data(), 13);
    fsCipherEncipherWith(testSchedule(), block.data() + 32, 13);
    ASSERT_NE(0, std::memcmp(block.data() + 32, plain.data(), 8));
    ASSERT_EQ(0, std::memcmp(block.data() + 40, plain.data() + 8, 5));

    ASSERT_TRUE(fsCipherSetKey(reinterpret_cast<const uint8_t *>(kTestKey), sizeof kTestKey - 1));
    EXPECT_EQ(FS_CHUNK_OK, fsChunkDecipher(block.data(), uint32_t(block.size())));
    EXPECT_EQ(0, std::memcmp(block.data() + 32, plain.data(), 13));
}

TEST(Cipher, KeyComesFromTheDataSetSetting)
{
    std::string dir = testScratchDir("key");
    std::string text = std::string("# data set\ncipher_key=") + kTestKey + "\n";
    testWriteFile(dir + "DATASET.INI", std::vector<uint8_t>(text.begin(), text.end()));
    fsCipherClear();
    EXPECT_FALSE(fsCipherLoadSetting((dir + "MISSING.INI").c_str()));
    EXPECT_EQ(0, fsCipherReady());
    ASSERT_TRUE(fsCipherLoadSetting((dir + "DATASET.INI").c_str()));
    EXPECT_EQ(1, fsCipherReady());
    uint32_t l = 0x01234567, r = 0x89abcdef, el = l, er = r;
    fsCipherEncryptWith(testSchedule(), &el, &er);
    fsBlowfishDecrypt(&el, &er);
    EXPECT_EQ(l, el);
    EXPECT_EQ(r, er);

    std::string empty = "cipher_key=\n";
    testWriteFile(dir + "EMPTY.INI", std::vector<uint8_t>(empty.begin(), empty.end()));
    EXPECT_FALSE(fsCipherLoadSetting((dir + "EMPTY.INI").c_str()));
}

}  // namespace
