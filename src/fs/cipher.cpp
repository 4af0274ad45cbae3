// Blowfish for the data set's blocks (see cipher.h for what it is and is not).
#include "fs/cipher.h"

#include <bit>
#include <cerrno>
#include <cstdlib>

#include <cstdio>
#include <cstring>

#include "cipher_init.inc"
#include "fs/cipher_wide.h"
#include "plat/plat_sys.h"

namespace {

FsCipherSchedule s_sched;
uint32_t s_pairSum[65536];   // s[0][i >> 8] + s[1][i & 0xff] of s_sched
FsCipherWideTables s_wide;   // s_sched's S-boxes as byte planes
bool s_ready;
// Whether fsDecipher takes 64 blocks at a time through the byte-plane code:
// only where the CPU has the instructions, and not after fsCipherUseWide(0).
bool s_useWide = fsCipherWideSupported() != 0;

// The standard Blowfish round function: S-box 0 takes the high byte.
inline uint32_t cipherF(const FsCipherSchedule *k, uint32_t x)
{
    return ((k->s[0][x >> 24] + k->s[1][(x >> 16) & 0xff]) ^ k->s[2][(x >> 8) & 0xff]) +
           k->s[3][x & 0xff];
}

// The data set's words are little-endian; on a little-endian machine a
// word is one load (the byte form is not always merged into one).
inline uint32_t loadLe32(const uint8_t *p)
{
    uint32_t v;
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(&v, p, 4);
    else
        v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return v;
}

inline void storeLe32(uint8_t *p, uint32_t v)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &v, 4);
    } else {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
        p[3] = uint8_t(v >> 24);
    }
}

}  // namespace

void fsCipherEncryptWith(const FsCipherSchedule *k, uint32_t *l, uint32_t *r)
{
    uint32_t xl = *l, xr = *r;
    for (int i = 0; i < 16; i++) {
        xl ^= k->p[i];
        xr ^= cipherF(k, xl);
        uint32_t t = xl;
        xl = xr;
        xr = t;
    }
    uint32_t t = xl;  // undo the last swap
    xl = xr;
    xr = t;
    xr ^= k->p[16];
    xl ^= k->p[17];
    *l = xl;
    *r = xr;
}

void fsCipherDecryptWith(const FsCipherSchedule *k, uint32_t *l, uint32_t *r)
{
    uint32_t xl = *l, xr = *r;
    for (int i = 17; i >= 2; i--) {
        xl ^= k->p[i];
        xr ^= cipherF(k, xl);
        uint32_t t = xl;
        xl = xr;
        xr = t;
    }
    uint32_t t = xl;
    xl = xr;
    xr = t;
    xr ^= k->p[1];
    xl ^= k->p[0];
    *l = xl;
    *r = xr;
}

bool fsCipherExpandKey(FsCipherSchedule *k, const uint8_t *key, uint32_t len)
{
    if (!k || !key || len < FS_CIPHER_KEY_MIN || len > FS_CIPHER_KEY_MAX)
        return false;
    std::memcpy(k->p, kCipherInitP, sizeof k->p);
    std::memcpy(k->s, kCipherInitS, sizeof k->s);
    // The key bytes cycle through the P-array, big-endian within each word.
    uint32_t j = 0;
    for (int i = 0; i < 18; i++) {
        uint32_t w = 0;
        for (int b = 0; b < 4; b++) {
            w = (w << 8) | key[j];
            j = (j + 1) % len;
        }
        k->p[i] ^= w;
    }
    uint32_t l = 0, r = 0;
    for (int i = 0; i < 18; i += 2) {
        fsCipherEncryptWith(k, &l, &r);
        k->p[i] = l;
        k->p[i + 1] = r;
    }
    for (int b = 0; b < 4; b++) {
        for (int i = 0; i < 256; i += 2) {
            fsCipherEncryptWith(k, &l, &r);
            k->s[b][i] = l;
            k->s[b][i + 1] = r;
        }
    }
    return true;
}

namespace {

// The round function as the schedule gives it: four S-box look-ups.
struct CipherSboxF {
    const FsCipherSchedule *k;
    uint32_t operator()(uint32_t x) const { return cipherF(k, x); }
};

// The same function with S-box 0 and S-box 1 summed ahead for every pair
// of high bytes: three look-ups a round instead of four, and one shift
// fewer.  The sum wraps exactly as the addition in cipherF does.
struct CipherPairF {
    const uint32_t *s01, *s2, *s3;
    uint32_t operator()(uint32_t x) const
    {
        return (s01[x >> 16] ^ s2[(x >> 8) & 0xff]) + s3[x & 0xff];
    }
};

// Blocks are independent (each 8 bytes on its own), and one block is a
// chain of 16 dependent look-ups: run alone it waits on each load.  Eight
// blocks go through the rounds side by side, so the look-ups of one overlap
// the others'.  The lanes are named variables, not an array, so they stay
// in registers whatever the optimiser unrolls, and two rounds make a step,
// the halves trading roles instead of being swapped.  Each block still gets
// exactly the rounds of fsCipherEncryptWith / fsCipherDecryptWith: `w`
// holds the 16 round words in order, then the words for the right and the
// left half.  Returns where the whole groups end.
template <class F>
uint8_t *cipherLanes(F f, const uint32_t *w, uint8_t *p, uint32_t groups)
{
    for (; groups; groups--, p += 64) {
        uint32_t a0 = loadLe32(p), b0 = loadLe32(p + 4), a1 = loadLe32(p + 8), b1 = loadLe32(p + 12);
        uint32_t a2 = loadLe32(p + 16), b2 = loadLe32(p + 20), a3 = loadLe32(p + 24), b3 = loadLe32(p + 28);
        uint32_t a4 = loadLe32(p + 32), b4 = loadLe32(p + 36), a5 = loadLe32(p + 40), b5 = loadLe32(p + 44);
        uint32_t a6 = loadLe32(p + 48), b6 = loadLe32(p + 52), a7 = loadLe32(p + 56), b7 = loadLe32(p + 60);
        for (int i = 0; i < 16; i += 2) {
            const uint32_t pa = w[i], pb = w[i + 1];
            a0 ^= pa, a1 ^= pa, a2 ^= pa, a3 ^= pa, a4 ^= pa, a5 ^= pa, a6 ^= pa, a7 ^= pa;
            b0 ^= f(a0), b1 ^= f(a1), b2 ^= f(a2), b3 ^= f(a3);
            b4 ^= f(a4), b5 ^= f(a5), b6 ^= f(a6), b7 ^= f(a7);
            b0 ^= pb, b1 ^= pb, b2 ^= pb, b3 ^= pb, b4 ^= pb, b5 ^= pb, b6 ^= pb, b7 ^= pb;
            a0 ^= f(b0), a1 ^= f(b1), a2 ^= f(b2), a3 ^= f(b3);
            a4 ^= f(b4), a5 ^= f(b5), a6 ^= f(b6), a7 ^= f(b7);
        }
        // After an even number of rounds the halves are back in place; the
        // last round's swap is undone by writing b first.
        storeLe32(p, b0 ^ w[17]), storeLe32(p + 4, a0 ^ w[16]);
        storeLe32(p + 8, b1 ^ w[17]), storeLe32(p + 12, a1 ^ w[16]);
        storeLe32(p + 16, b2 ^ w[17]), storeLe32(p + 20, a2 ^ w[16]);
        storeLe32(p + 24, b3 ^ w[17]), storeLe32(p + 28, a3 ^ w[16]);
        storeLe32(p + 32, b4 ^ w[17]), storeLe32(p + 36, a4 ^ w[16]);
        storeLe32(p + 40, b5 ^ w[17]), storeLe32(p + 44, a5 ^ w[16]);
        storeLe32(p + 48, b6 ^ w[17]), storeLe32(p + 52, a6 ^ w[16]);
        storeLe32(p + 56, b7 ^ w[17]), storeLe32(p + 60, a7 ^ w[16]);
    }
    return p;
}

// len / 8 whole blocks: groups of 64 through the byte-plane code when
// `wide` has the schedule's tables, then groups of eight, then the rest one
// at a time.
template <class F>
void cipherRun(const FsCipherSchedule *k, F f, void *buf, uint32_t len, bool decrypt,
               const FsCipherWideTables *wide = nullptr)
{
    uint32_t w[18];
    for (int i = 0; i < 16; i++)
        w[i] = k->p[decrypt ? 17 - i : i];
    w[16] = decrypt ? k->p[1] : k->p[16];
    w[17] = decrypt ? k->p[0] : k->p[17];
    uint8_t *p = static_cast<uint8_t *>(buf), *end = p + len / 8 * 8;
    if (wide)
        p = fsCipherWideRun(wide, w, p, len / 8 / FS_CIPHER_WIDE_BLOCKS);
    uint32_t n = uint32_t(end - p) / 8;   // what the wide code left
    p = cipherLanes(f, w, p, n / 8);
    for (n %= 8; n; n--, p += 8) {
        uint32_t l = loadLe32(p), r = loadLe32(p + 4);
        (decrypt ? fsCipherDecryptWith : fsCipherEncryptWith)(k, &l, &r);
        storeLe32(p, l);
        storeLe32(p + 4, r);
    }
}

}  // namespace

void fsCipherEncipherWith(const FsCipherSchedule *k, void *buf, uint32_t len)
{
    cipherRun(k, CipherSboxF{k}, buf, len, false);
}

void fsCipherDecipherWith(const FsCipherSchedule *k, void *buf, uint32_t len)
{
    cipherRun(k, CipherSboxF{k}, buf, len, true);
}

namespace {

// The program's schedule is installed once and deciphers every block the
// data set holds, so it carries the summed S-boxes 0 and 1 as well (256 KB,
// in place of two look-ups a round), and the S-boxes as byte planes (4 KB)
// for the byte-plane code.
void cipherInstall(const FsCipherSchedule &k)
{
    s_sched = k;
    for (uint32_t i = 0; i < 65536; i++)
        s_pairSum[i] = k.s[0][i >> 8] + k.s[1][i & 0xff];
    fsCipherWideBuild(&s_wide, &k);
    s_ready = true;
}

}  // namespace

bool fsCipherSetKey(const uint8_t *key, uint32_t len)
{
    FsCipherSchedule k;
    if (!fsCipherExpandKey(&k, key, len))
        return false;
    cipherInstall(k);
    return true;
}

bool fsCipherReadSetting(const char *path, FsCipherSchedule *sched, const char **why)
{
    const char *unused;
    if (!why)
        why = &unused;
    uint8_t *bytes = nullptr;
    size_t size = 0;
    if (!platReadRegularFile(path, FS_CIPHER_SETTING_MAX_BYTES, &bytes, &size)) {
        static char tooLarge[64];
        std::snprintf(tooLarge, sizeof tooLarge, "is larger than its limit of %u bytes",
                      unsigned(FS_CIPHER_SETTING_MAX_BYTES));
        *why = errno == EFBIG ? tooLarge : platFileErrorText(errno);
        return false;
    }
    // Whole lines ("\n" or "\r\n" ends): the name counts only at a line's
    // start, and a NUL byte ends the line it is in.
    static const char kName[] = "cipher_key=";
    const size_t kNameLen = sizeof kName - 1;
    const char *text = reinterpret_cast<const char *>(bytes);
    bool found = false, ok = false;
    for (size_t at = 0; !found && at < size;) {
        const char *nl = static_cast<const char *>(std::memchr(text + at, '\n', size - at));
        size_t end = nl ? size_t(nl - text) : size;
        size_t len = strnlen(text + at, end - at);
        if (len == end - at && len > 0 && text[at + len - 1] == '\r')
            len--;
        if (len >= kNameLen && std::memcmp(text + at, kName, kNameLen) == 0) {
            found = true;
            ok = fsCipherExpandKey(sched, bytes + at + kNameLen, uint32_t(len - kNameLen));
        }
        at = end + 1;
    }
    delete[] bytes;
    if (!ok)
        *why = found ? "holds an unusable cipher_key" : "holds no cipher_key";
    return ok;
}

bool fsCipherLoadSetting(const char *path, const char **why)
{
    FsCipherSchedule k;
    if (!fsCipherReadSetting(path, &k, why))
        return false;
    cipherInstall(k);
    return true;
}

int32_t fsCipherReady(void) { return s_ready ? 1 : 0; }

void fsCipherClear(void)
{
    std::memset(&s_sched, 0, sizeof s_sched);
    std::memset(s_pairSum, 0, sizeof s_pairSum);
    std::memset(&s_wide, 0, sizeof s_wide);
    s_ready = false;
}

void fsBlowfishDecrypt(uint32_t *l, uint32_t *r) { fsCipherDecryptWith(&s_sched, l, r); }

void fsDecipher(void *buffer, uint32_t length)
{
    if (buffer)
        cipherRun(&s_sched, CipherPairF{s_pairSum, s_sched.s[2], s_sched.s[3]}, buffer, length, true,
                  s_useWide ? &s_wide : nullptr);
}

int32_t fsCipherUseWide(int32_t on)
{
    s_useWide = on && fsCipherWideSupported();
    return s_useWide ? 1 : 0;
}
