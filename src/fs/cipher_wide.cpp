// Blowfish rounds on byte planes with AVX-512 VBMI (see cipher_wide.h).
//
// Only the functions marked CIPHER_WIDE_TARGET use AVX-512; the file is
// built with the tree's flags, so nothing else here assumes the CPU has it.
// The loops over bytes and vectors are unrolled (the pragmas) and the
// helpers inlined, so every vector stays in a register.
#include "fs/cipher_wide.h"

#if defined(__x86_64__)

#include <immintrin.h>

#define CIPHER_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))
#define CIPHER_WIDE_INLINE CIPHER_WIDE_TARGET __attribute__((always_inline)) inline

namespace {

// One vector holds byte j of 64 blocks' left or right word.
struct CipherWord {
    __m512i b[4];   // b[0] least significant
};

// An index plane with its bit 7, for wideLookup.
struct CipherIndex {
    __m512i v;
    __mmask64 bit7;
};

CIPHER_WIDE_INLINE CipherIndex wideIndex(__m512i v) { return {v, _mm512_movepi8_mask(v)}; }

// A look-up of 64 indices in a 256-byte table with two-table byte
// permutes, which read the low 7 index bits: one for each 128-byte half,
// and index bit 7 picks the half.  The one-table permutes would need twice
// as many, each with its own merge by index bit 6; where a two-table
// permute costs as much as two one-table ones that is no faster, and where
// it costs one (AMD's Zen 5) it is 1.5 times slower.
CIPHER_WIDE_INLINE __m512i wideLookup(const uint8_t *t, const CipherIndex &x)
{
    const __m512i *v = reinterpret_cast<const __m512i *>(t);
    __m512i lo = _mm512_permutex2var_epi8(_mm512_load_si512(v), x.v, _mm512_load_si512(v + 1));
    __m512i hi = _mm512_permutex2var_epi8(_mm512_load_si512(v + 2), x.v, _mm512_load_si512(v + 3));
    return _mm512_mask_blend_epi8(x.bit7, lo, hi);
}

// The carry out of each byte of a + b (+ carry in) from a, b and their sum
// s: the top bit of (a & b) | ((a | b) & ~s), as in a ripple adder.
CIPHER_WIDE_INLINE __mmask64 wideCarry(__m512i a, __m512i b, __m512i s)
{
    return _mm512_movepi8_mask(_mm512_ternarylogic_epi32(a, b, s, 0xd4));
}

// One byte of a + b mod 2^32 on byte planes: the byte-wise sum plus the
// carry from the byte below, and the carry this byte passes up.  Adding a
// carry cannot lose one: wideCarry reads the sum with the carry in, so a
// byte that wraps to 0 carries on.
CIPHER_WIDE_INLINE __m512i wideAddByte(__m512i a, __m512i b, int j, __mmask64 *carry)
{
    __m512i s = _mm512_add_epi8(a, b);
    if (j > 0)
        s = _mm512_mask_add_epi8(s, *carry, s, _mm512_set1_epi8(1));
    if (j < 3)
        *carry = wideCarry(a, b, s);
    return s;
}

CIPHER_WIDE_INLINE __m512i wideBoxByte(const FsCipherWideTables *t, int box, int j, const CipherIndex &x)
{
    return wideLookup(t->t[box][j], x);
}

// y ^= F(x) ^ word, where F(x) is ((S0[x >> 24] + S1[x >> 16 & 255]) ^
// S2[x >> 8 & 255]) + S3[x & 255], exactly, on 64 words at once.  It goes
// byte by byte from the least significant, both additions together, so
// few vectors are live at a time and one byte's look-ups overlap the
// carries of the byte below.  `word` holds each byte of the round word
// repeated four times; the two XORs into y are one three-way logic op.
CIPHER_WIDE_INLINE void wideHalfRound(const FsCipherWideTables *t, const uint32_t *word, const CipherWord &x,
                                      CipherWord &y)
{
    const CipherIndex i0 = wideIndex(x.b[3]), i1 = wideIndex(x.b[2]);
    const CipherIndex i2 = wideIndex(x.b[1]), i3 = wideIndex(x.b[0]);
    __mmask64 carry01 = 0, carry3 = 0;
    #pragma GCC unroll 8
    for (int j = 0; j < 4; j++) {
        __m512i s01 = wideAddByte(wideBoxByte(t, 0, j, i0), wideBoxByte(t, 1, j, i1), j, &carry01);
        __m512i u = _mm512_xor_si512(s01, wideBoxByte(t, 2, j, i2));
        __m512i f = wideAddByte(u, wideBoxByte(t, 3, j, i3), j, &carry3);
        y.b[j] = _mm512_ternarylogic_epi32(y.b[j], f, _mm512_set1_epi32(int(word[j])), 0x96);
    }
}

// Swaps the qword index bit `bit` with the vector index bit `bit` between
// the vectors a (bit clear) and b (bit set): one step of an 8 x 8 qword
// transpose.
CIPHER_WIDE_INLINE void wideSwapStep(__m512i &a, __m512i &b, int bit)
{
    alignas(64) static const int64_t kLo[3][8] = {
        {0, 8, 2, 10, 4, 12, 6, 14}, {0, 1, 8, 9, 4, 5, 12, 13}, {0, 1, 2, 3, 8, 9, 10, 11}};
    alignas(64) static const int64_t kHi[3][8] = {
        {1, 9, 3, 11, 5, 13, 7, 15}, {2, 3, 10, 11, 6, 7, 14, 15}, {4, 5, 6, 7, 12, 13, 14, 15}};
    __m512i lo = _mm512_permutex2var_epi64(a, _mm512_load_si512(kLo[bit]), b);
    __m512i hi = _mm512_permutex2var_epi64(a, _mm512_load_si512(kHi[bit]), b);
    a = lo;
    b = hi;
}

// 64 blocks (8 per vector) to and from 8 byte planes.  Within each vector
// an 8 x 8 byte transpose makes qword j byte j of its 8 blocks; then an
// 8 x 8 qword transpose across the vectors makes vector j byte plane j.
// Both steps are their own inverse, so the way back is the same two steps
// in the other order.  Byte j of block i lands in lane i of plane j.
CIPHER_WIDE_INLINE void wideByteTranspose(__m512i *v)
{
    alignas(64) static const uint8_t kIdx[64] = {
        0, 8,  16, 24, 32, 40, 48, 56, 1, 9,  17, 25, 33, 41, 49, 57, 2, 10, 18, 26, 34, 42,
        50, 58, 3, 11, 19, 27, 35, 43, 51, 59, 4, 12, 20, 28, 36, 44, 52, 60, 5, 13, 21, 29,
        37, 45, 53, 61, 6, 14, 22, 30, 38, 46, 54, 62, 7, 15, 23, 31, 39, 47, 55, 63};
    const __m512i idx = _mm512_load_si512(kIdx);
    #pragma GCC unroll 8
    for (int i = 0; i < 8; i++)
        // Zero-masked with every lane on: GCC 12 warns about the plain
        // intrinsic's undefined pass-through operand.
        v[i] = _mm512_maskz_permutexvar_epi8(~0ull, idx, v[i]);
}

CIPHER_WIDE_INLINE void wideQwordTranspose(__m512i *v)
{
    #pragma GCC unroll 8
    for (int bit = 0; bit < 3; bit++)
        #pragma GCC unroll 8
        for (int i = 0; i < 8; i++)
            if (!(i & (1 << bit)))
                wideSwapStep(v[i], v[i | (1 << bit)], bit);
}

// The rounds of one group of 64 blocks at p, in place.
CIPHER_WIDE_INLINE void wideGroup(const FsCipherWideTables *t, const uint32_t (*rep)[4], const uint32_t *const *next,
                                  uint8_t *p)
{
    __m512i v[8];
    #pragma GCC unroll 8
    for (int i = 0; i < 8; i++)
        v[i] = _mm512_loadu_si512(p + 64 * i);
    wideByteTranspose(v);
    wideQwordTranspose(v);
    CipherWord a, b;
    #pragma GCC unroll 4
    for (int j = 0; j < 4; j++) {
        a.b[j] = _mm512_xor_si512(v[j], _mm512_set1_epi32(int(rep[0][j])));
        b.b[j] = v[4 + j];
    }
    // Two half-rounds a pass: unrolled further it runs no faster and is
    // 12 KB more code next to the inflater's.
    #pragma GCC unroll 1
    for (int i = 0; i < 16; i += 2) {
        wideHalfRound(t, next[i], a, b);
        wideHalfRound(t, next[i + 1], b, a);
    }
    // The last round's swap is undone by writing b first, as cipherLanes does.
    #pragma GCC unroll 4
    for (int j = 0; j < 4; j++) {
        v[j] = _mm512_xor_si512(b.b[j], _mm512_set1_epi32(int(rep[17][j])));
        v[4 + j] = a.b[j];
    }
    wideQwordTranspose(v);
    wideByteTranspose(v);
    #pragma GCC unroll 8
    for (int i = 0; i < 8; i++)
        _mm512_storeu_si512(p + 64 * i, v[i]);
}

}  // namespace

// GCC's and Clang's check includes the system saving the AVX-512 state.
int32_t fsCipherWideSupported(void)
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
}

// The same rounds as cipherLanes in cipher.cpp, two half-rounds a step with
// the halves trading roles; the XOR with the next round word is folded into
// each half-round, the first word goes in before the rounds and the left
// half's last one after them.
CIPHER_WIDE_TARGET uint8_t *fsCipherWideRun(const FsCipherWideTables *t, const uint32_t *w, uint8_t *p,
                                            uint32_t groups)
{
    uint32_t rep[18][4];   // each byte of each round word, four times
    for (int i = 0; i < 18; i++)
        for (int j = 0; j < 4; j++)
            rep[i][j] = (w[i] >> (8 * j) & 0xff) * 0x01010101u;
    // After the 16th half-round the right half's last word (w[16]) goes in.
    const uint32_t *next[16];
    for (int i = 0; i < 15; i++)
        next[i] = rep[i + 1];
    next[15] = rep[16];
    for (; groups; groups--, p += 512)
        wideGroup(t, rep, next, p);
    return p;
}

#else   // no AVX-512 on this architecture: cipher.cpp keeps to its own code

int32_t fsCipherWideSupported(void) { return 0; }

uint8_t *fsCipherWideRun(const FsCipherWideTables *, const uint32_t *, uint8_t *p, uint32_t) { return p; }

#endif

void fsCipherWideBuild(FsCipherWideTables *out, const FsCipherSchedule *k)
{
    for (int box = 0; box < 4; box++)
        for (int j = 0; j < 4; j++)
            for (int i = 0; i < 256; i++)
                out->t[box][j][i] = uint8_t(k->s[box][i] >> (8 * j));
}
