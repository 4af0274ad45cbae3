// DES of FIPS 46 over 8-byte blocks, in ECB and CBC, for the transport's
// enciphered payloads.  Bits are numbered from 1 at the most significant bit
// of the first byte, as the standard's tables number them.
#include "prg/net/net_codec.h"

#include <cstring>

namespace {

// Enciphers and deciphers payloads with one block routine. netCipher checks its arguments and
// picks ECB or CBC; either mode first expands the key into s_roundKeys, then passes each block
// through netDesBlock, with permute doing the table-driven bit moves. The round keys are a single
// shared set, so netDesBlock works with whatever key was scheduled last, and calls with different
// keys must not overlap.
const uint8_t kIp[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4, 62, 54, 46, 38, 30, 22, 14, 6,
    64, 56, 48, 40, 32, 24, 16, 8, 57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7,
};
// The inverse of kIp: kIp's first entry moves bit 58 to place 1, and the 58th entry here moves bit
// 1 back to place 58.
const uint8_t kFp[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31, 38, 6, 46, 14, 54, 22, 62, 30,
    37, 5, 45, 13, 53, 21, 61, 29, 36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25,
};
// Widens 32 bits to eight groups of six by using the bits at the group edges twice: bits 4 and 5
// are in both of the first two groups, and the last group wraps round to bit 1.
const uint8_t kE[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1,
};
const uint8_t kP[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6, 22, 11, 4,  25,
};
// Bits 8, 16 and so on to 64 are absent, so the lowest bit of each key byte has no effect on the
// cipher.
const uint8_t kPc1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4,
};
const uint8_t kPc2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32,
};
// The shifts add up to 28, so after sixteen rounds both key halves are back at their starting
// position.
const uint8_t kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
// Each box is four rows of 16 values stored end to end; the source lines do not break at the rows.
const uint8_t kS[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,  0, 15, 7,  4,  14, 2,  13, 1,  10, 6, 12, 11,
     9,  5,  3,  8, 4,  1,  14, 8,  13, 6,  2,  11, 15, 12, 9, 7,  3, 10, 5,  0,  15, 12, 8,  2,  4,  9, 1,  7,
     5,  11, 3,  14, 10, 0, 6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7, 2,  13, 12, 0, 5,  10, 3,  13, 4,  7, 15, 2,  8,  14, 12, 0, 1, 10,
     6,  9,  11, 5,  0,  14, 7,  11, 10, 4, 13, 1,  5,  8, 12, 6,  9,  3,  2,  15, 13, 8, 10, 1,  3,  15, 4, 2,
     11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6,  3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,  13, 7,  0, 9,  3,  4, 6,  10, 2, 8, 5, 14,
     12, 11, 15, 1,  13, 6,  4,  9,  8,  15, 3,  0,  11, 1,  2,  12, 5,  10, 14, 7, 1,  10, 13, 0, 6, 9, 8, 7,
     4,  15, 14, 3,  11, 5,  2,  12},
    {7,  13, 14, 3, 0,  6,  9,  10, 1,  2, 8, 5,  11, 12, 4,  15, 13, 8, 11, 5,  6,  15, 0, 3,  4, 7, 2, 12,
     1,  10, 14, 9, 10, 6,  9,  0,  12, 11, 7, 13, 15, 1,  3,  14, 5,  2, 8,  4,  3,  15, 0, 6,  10, 1, 13, 8,
     9,  4,  5,  11, 12, 7, 2,  14},
    {2,  12, 4,  1,  7,  10, 11, 6, 8,  5,  3,  15, 13, 0, 14, 9,  14, 11, 2,  12, 4, 7,  13, 1, 5, 0, 15, 10,
     3,  9,  8,  6,  4,  2,  1,  11, 10, 13, 7, 8,  15, 9, 12, 5,  6,  3,  0,  14, 11, 8, 12, 7, 1, 14, 2, 13,
     6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6,  8,  0,  13, 3, 4,  14, 7,  5,  11, 10, 15, 4,  2,  7,  12, 9, 5, 6, 1, 13, 14,
     0,  11, 3,  8,  9,  14, 15, 5,  2,  8,  12, 3, 7,  0,  4,  10, 1,  13, 11, 6,  4,  3, 2, 12, 9, 5, 15, 10,
     11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0,  8, 13, 3,  12, 9,  7,  5,  10, 6, 1,  13, 0, 11, 7,  4,  9,  1, 10, 14, 3, 5, 12,
     2,  15, 8,  6,  1,  4,  11, 13, 12, 3, 7,  14, 10, 15, 6, 8,  0,  5, 9,  2,  6,  11, 13, 8, 1, 4, 10, 7,
     9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2,  8,  4,  6,  15, 11, 1,  10, 9,  3,  14, 5, 0,  12, 7,  1,  15, 13, 8, 10, 3, 7, 4,  12, 5, 6, 11,
     0,  14, 9,  2,  7,  11, 4,  1,  9,  12, 14, 2,  0, 6,  10, 13, 15, 3,  5,  8, 2,  1, 14, 7, 4, 10, 8, 13,
     15, 12, 9,  0,  3,  5,  6,  11},
};

// The round keys, rebuilt by every encipher or decipher call.
uint64_t s_roundKeys[16];

// Picks table[i] (1-based, counted from the top of an inBits-wide value)
// into the output's bits from the top.
uint64_t permute(uint64_t in, const uint8_t *table, int32_t n, int32_t inBits)
{
    uint64_t out = 0;
    // inBits must be the width the table was written for. Entry 1 of a 64-bit input shifts by 63
    // and reads the top bit; entry 64 shifts by 0.
    for (int32_t i = 0; i < n; i++)
        out = out << 1 | ((in >> (inBits - table[i])) & 1);
    return out;
}

// The mask drops what the left shift pushes past bit 27: 0x08000001 rotated by 1 gives 0x00000003.
uint32_t rotate28(uint32_t v, int32_t by) { return ((v << by) | (v >> (28 - by))) & 0x0FFFFFFF; }

uint32_t feistel(uint32_t r, uint64_t key)
{
    uint64_t x = permute(r, kE, 48, 32) ^ key;
    uint32_t out = 0;
    for (int32_t box = 0; box < 8; box++) {
        uint32_t six = uint32_t(x >> (42 - 6 * box)) & 0x3F;
        // The outer two of the six bits choose the row and the inner four the column. For 110101
        // the row is 3 and the column 10, so the first box gives entry 58, which is 3.
        uint32_t row = (six >> 4 & 2) | (six & 1);
        uint32_t col = six >> 1 & 0xF;
        out = out << 4 | kS[box][row * 16 + col];
    }
    return uint32_t(permute(out, kP, 32, 32));
}

uint64_t load64(const uint8_t *b)
{
    // The first byte ends up on top whatever the machine's byte order, which is what makes bit 1
    // of the tables the top bit of byte 0.
    uint64_t v = 0;
    for (int32_t i = 0; i < 8; i++)
        v = v << 8 | b[i];
    return v;
}

void store64(uint64_t v, uint8_t *b)
{
    for (int32_t i = 7; i >= 0; i--, v >>= 8)
        b[i] = uint8_t(v);
}

}  // namespace

void netDesKeySchedule(const uint8_t *key)
{
    uint64_t k = permute(load64(key), kPc1, 56, 64);
    uint32_t c = uint32_t(k >> 28) & 0x0FFFFFFF;
    uint32_t d = uint32_t(k) & 0x0FFFFFFF;
    for (int32_t round = 0; round < 16; round++) {
        // The rotations add up from round to round, so c and d must carry over and the rounds must
        // run in order.
        c = rotate28(c, kShifts[round]);
        d = rotate28(d, kShifts[round]);
        s_roundKeys[round] = permute(uint64_t(c) << 28 | d, kPc2, 48, 56);
    }
}

void netDesBlock(const uint8_t *block, int32_t decipher, uint8_t *output)
{
    uint64_t v = permute(load64(block), kIp, 64, 64);
    uint32_t l = uint32_t(v >> 32);
    uint32_t r = uint32_t(v);
    for (int32_t round = 0; round < 16; round++) {
        // Deciphering runs the same rounds with the keys in reverse order. The new half needs the
        // old l, so it is worked out before l is overwritten.
        uint32_t next = l ^ feistel(r, s_roundKeys[decipher ? 15 - round : round]);
        l = r;
        r = next;
    }
    // The halves go out swapped, r on top. This undoes the last round's exchange, and without it
    // the reversed keys would not restore the block.
    store64(permute(uint64_t(r) << 32 | l, kFp, 64, 64), output);
}

void netCipherEcb(const uint8_t *key, const uint8_t *input, uint8_t *output, int32_t length, int32_t mode)
{
    netDesKeySchedule(key);
    // Both buffers must hold whole blocks: a length of 12 reads and writes 16 bytes. Blocks are
    // independent, so equal input blocks give equal output blocks.
    for (int32_t at = 0; at < length; at += NET_CIPHER_BLOCK)
        netDesBlock(input + at, mode & 1, output + at);
}

// CBC from a given chain value; the transport's own starts from kNetCbcIv.
void netCipherCbcFrom(uint8_t *output, const uint8_t *input, const uint8_t *key, int32_t length, int32_t mode,
                      const uint8_t *iv)
{
    netDesKeySchedule(key);
    uint8_t chain[NET_CIPHER_BLOCK], block[NET_CIPHER_BLOCK];
    std::memcpy(chain, iv, sizeof chain);
    for (int32_t at = 0; at < length; at += NET_CIPHER_BLOCK) {
        // The input block is kept aside because deciphering needs it as the next chain value, and
        // output may already have overwritten it when both are the same buffer.
        std::memcpy(block, input + at, sizeof block);
        if (mode & 1) {
            netDesBlock(block, 1, output + at);
            for (int32_t i = 0; i < NET_CIPHER_BLOCK; i++)
                output[at + i] ^= chain[i];
            std::memcpy(chain, block, sizeof chain);
        } else {
            // Enciphering mixes the chain in before the block cipher and deciphering after it; in
            // both directions the chain carried on is the enciphered block.
            for (int32_t i = 0; i < NET_CIPHER_BLOCK; i++)
                block[i] ^= chain[i];
            netDesBlock(block, 0, output + at);
            std::memcpy(chain, output + at, sizeof chain);
        }
    }
}

// Both stations begin the chain with these bytes (our own choice).
const uint8_t kNetCbcIv[NET_CIPHER_BLOCK] = {0x54, 0x4C, 0x2D, 0x4E, 0x45, 0x54, 0x49, 0x56};

void netCipherCbc(uint8_t *output, const uint8_t *input, const uint8_t *key, int32_t length, int32_t mode)
{
    // The chain restarts with each call, so a message enciphered in two calls differs from the
    // same message enciphered in one.
    netCipherCbcFrom(output, input, key, length, mode, kNetCbcIv);
}

int32_t netCipher(uint8_t *buffer, int32_t length, const uint8_t *key, int32_t decipher, int32_t chained,
                  uint8_t *output)
{
    // A length of 12 is refused, 16 makes two blocks, and 0 succeeds without writing any output.
    if (length < 0 || length % NET_CIPHER_BLOCK != 0 || !buffer || !key || !output)
        return -1;
    // The modes test only bit 0, so decipher is reduced to 0 or 1; passed on as it is, a value of
    // 2 would encipher.
    if (chained)
        netCipherCbc(output, buffer, key, length, decipher ? 1 : 0);
    else
        netCipherEcb(key, buffer, output, length, decipher ? 1 : 0);
    return 0;
}
