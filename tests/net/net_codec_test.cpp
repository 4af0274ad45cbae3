// The payload transforms: DES against the published known-answer vectors,
// CBC in place, and zlib both ways.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include <zlib.h>

#include "prg/net/net_codec.h"

namespace {

std::vector<uint8_t> hex(const char *text)
{
    // Takes the text two digits at a time, so "85E8" gives 0x85, 0xE8. A single digit left at the
    // end is dropped, because the loop needs both p[0] and p[1].
    std::vector<uint8_t> out;
    for (const char *p = text; p[0] && p[1]; p += 2) {
        if (*p == ' ') {
            // The loop's own step of two then moves on by one in all, past the space to the next
            // pair.
            p--;
            continue;
        }
        out.push_back(uint8_t(std::stoul(std::string(p, 2), nullptr, 16)));
    }
    return out;
}

TEST(NetCipher, EcbKnownAnswers)
{
    // The last case shares its key and first eight bytes with the second, so its cipher text must
    // begin with the same block, 3FA40E8A984D4815: unchained blocks do not affect each other.
    struct Case {
        const char *key, *plain, *cipher;
    } cases[] = {
        {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
        {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},
        {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
        {"0123456789ABCDEF", "4E6F77206973207468652074696D6520666F7220616C6C20",
         "3FA40E8A984D48156A271787AB8883F9893D51EC4B563B53"},
    };
    for (const Case &c : cases) {
        auto key = hex(c.key), plain = hex(c.plain), want = hex(c.cipher);
        std::vector<uint8_t> out(plain.size());
        // The two flags after the key are the direction (0 encrypts, 1 decrypts) and the mode (0
        // for separate blocks, 1 for chained).
        ASSERT_EQ(netCipher(plain.data(), int32_t(plain.size()), key.data(), 0, 0, out.data()), 0);
        EXPECT_EQ(out, want) << c.key << " " << c.plain;
        std::vector<uint8_t> back(out.size());
        netCipher(out.data(), int32_t(out.size()), key.data(), 1, 0, back.data());
        EXPECT_EQ(back, plain);
    }
}

// The chained mode's published example, from its own initialisation vector.
TEST(NetCipher, CbcKnownAnswer)
{
    auto key = hex("0123456789ABCDEF"), iv = hex("1234567890ABCDEF");
    auto plain = hex("4E6F77206973207468652074696D6520666F7220616C6C20");
    std::vector<uint8_t> out(plain.size());
    // The output comes first here and the length after the key, unlike netCipher.
    netCipherCbcFrom(out.data(), plain.data(), key.data(), int32_t(plain.size()), 0, iv.data());
    EXPECT_EQ(out, hex("E5C7CDDE872BF27C43E934008C389C0F683788499A7C05F6"));
    std::vector<uint8_t> back(out.size());
    // Decrypting needs the same initialisation vector; another one would spoil the first block of
    // the result.
    netCipherCbcFrom(back.data(), out.data(), key.data(), int32_t(out.size()), 1, iv.data());
    EXPECT_EQ(back, plain);
}

TEST(NetCipher, CbcRoundTripInPlaceAndLengthsNotOfEightRefused)
{
    const uint8_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t buf[24], start[24];
    // The product wraps at 256 (7 * 37 = 259 is stored as 3), and the 24 bytes still all differ.
    for (int32_t i = 0; i < 24; i++)
        buf[i] = start[i] = uint8_t(i * 37);
    ASSERT_EQ(netCipher(buf, 24, key, 0, 1, buf), 0);
    EXPECT_NE(0, std::memcmp(buf, start, 24));
    // Equal plain blocks give different cipher blocks when chained.
    uint8_t same[16] = {}, sameOut[16];
    netCipher(same, 16, key, 0, 1, sameOut);
    EXPECT_NE(0, std::memcmp(sameOut, sameOut + 8, 8));
    ASSERT_EQ(netCipher(buf, 24, key, 1, 1, buf), 0);
    EXPECT_EQ(0, std::memcmp(buf, start, 24));
    uint8_t before[24];
    // The refused call has the same buffer as input and output, so only a copy taken beforehand
    // can show that nothing was written.
    std::memcpy(before, buf, 24);
    EXPECT_EQ(netCipher(buf, 12, key, 0, 1, buf), -1);
    EXPECT_EQ(0, std::memcmp(buf, before, 24));
}

TEST(NetZlib, RoundTripAndRefusals)
{
    std::vector<uint8_t> plain(764);
    // Runs of 16 equal bytes, values 0 to 47, pack well; the packed buffer is no larger than the
    // plain one and relies on that.
    for (size_t i = 0; i < plain.size(); i++)
        plain[i] = uint8_t(i / 16);
    std::vector<uint8_t> packed(plain.size());
    // The length goes in as the room in the output and comes back as the bytes written.
    uint32_t packedLength = uint32_t(packed.size());
    ASSERT_EQ(netDeflate(packed.data(), &packedLength, plain.data(), uint32_t(plain.size())), 0);
    EXPECT_LT(packedLength, plain.size());
    std::vector<uint8_t> back(2032);
    uint32_t backLength = uint32_t(back.size());
    ASSERT_EQ(netInflate(back.data(), &backLength, packed.data(), packedLength), 0);
    back.resize(backLength);
    EXPECT_EQ(back, plain);

    // Too small an output: the stream does not finish.
    uint32_t small = 100;
    EXPECT_EQ(netInflate(back.data(), &small, packed.data(), packedLength), -5);
    // Ten different bytes cannot shrink, and zlib adds a two-byte header and a four-byte checksum,
    // so ten bytes of room are too few. They are no zlib stream either: a header read as a 16-bit
    // number must divide by 31, and 20 * 256 + 0 = 5120 does not.
    uint8_t distinct[10] = {20, 0, 3, 9, 27, 81, 11, 33, 99, 45};
    uint32_t cap = 10;
    EXPECT_NE(netDeflate(packed.data(), &cap, distinct, 10), 0);
    uint32_t any = 2032;
    EXPECT_LT(netInflate(back.data(), &any, distinct, 10), 0);
}

// What a stream set up for the one buffer makes: the bytes the peer has
// always received.
std::vector<uint8_t> freshDeflate(const std::vector<uint8_t> &in, int32_t level)
{
    // The 64 spare bytes leave room for input that grows when deflated, such as the noise below.
    std::vector<uint8_t> out(in.size() + 64);
    z_stream z{};
    z.next_in = const_cast<Bytef *>(in.data());
    z.avail_in = uInt(in.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    if (deflateInit(&z, level) != Z_OK)
        return {};
    int rc = deflate(&z, Z_FINISH);
    // An unfinished stream gives an empty result, which cannot match a real message. The total is
    // read before deflateEnd releases the stream.
    out.resize(rc == Z_STREAM_END ? z.total_out : 0);
    deflateEnd(&z);
    return out;
}

// The kept stream makes each message's bytes as a new stream would, after
// any earlier message, a call that ran out of room, or a call at another
// level.
TEST(NetZlib, EachMessageDeflatesAsAFreshStreamWould)
{
    // The fixed seed draws the same bytes on every run, so a failing case can be repeated.
    std::mt19937 draw(7);
    std::vector<uint8_t> frameState(764), text(40), zeros(2000), noise(300);
    // Records of 44 bytes, the first 12 random and the rest slowly changing, give the stream both
    // literals and matches to code.
    for (size_t i = 0; i < frameState.size(); i++)
        frameState[i] = uint8_t(i % 44 < 12 ? draw() : i / 64);
    for (size_t i = 0; i < text.size(); i++)
        text[i] = uint8_t("the host's chat line, a few words long.."[i]);
    for (uint8_t &b : noise)
        b = uint8_t(draw());
    struct Case {
        const std::vector<uint8_t> *in;
        int32_t level;
        uint32_t room;   // 0: enough
    };
    // The order matters: the noise call with 20 bytes of room stops part-way, so the zeros after
    // it show whether anything was left behind. Levels 9 and 1 are likewise followed by the
    // default level on the same input.
    const Case kCases[] = {{&frameState, Z_DEFAULT_COMPRESSION, 0}, {&text, Z_DEFAULT_COMPRESSION, 0},
                           {&noise, Z_DEFAULT_COMPRESSION, 20},     {&zeros, Z_DEFAULT_COMPRESSION, 0},
                           {&noise, Z_DEFAULT_COMPRESSION, 0},      {&frameState, 9, 0},
                           {&frameState, 1, 0},                     {&frameState, Z_DEFAULT_COMPRESSION, 0},
                           {&text, Z_DEFAULT_COMPRESSION, 0}};
    int32_t n = 0;
    for (const Case &c : kCases) {
        std::vector<uint8_t> out(c.in->size() + 64);
        uint32_t length = c.room ? c.room : uint32_t(out.size());
        int32_t rc = netDeflateLevel(out.data(), &length, c.in->data(), uint32_t(c.in->size()), c.level);
        if (c.room) {
            // No finished stream exists to compare here; the cases that follow do the real
            // checking.
            EXPECT_EQ(rc, Z_BUF_ERROR) << "case " << n;
        } else {
            ASSERT_EQ(rc, 0) << "case " << n;
            out.resize(length);
            EXPECT_EQ(out, freshDeflate(*c.in, c.level)) << "case " << n;
        }
        n++;
    }
}

}  // namespace
