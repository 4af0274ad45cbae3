// Blowfish for the data set's blocks (see cipher.h for what it is and is not).
#include "fs/cipher.h"

#include <cerrno>
#include <cstdlib>

#include <cstdio>
#include <cstring>

#include "cipher_init.inc"
#include "plat/plat_sys.h"

namespace {

FsCipherSchedule s_sched;
bool s_ready;

// The standard Blowfish round function: S-box 0 takes the high byte.
inline uint32_t cipherF(const FsCipherSchedule *k, uint32_t x)
{
    return ((k->s[0][x >> 24] + k->s[1][(x >> 16) & 0xff]) ^ k->s[2][(x >> 8) & 0xff]) +
           k->s[3][x & 0xff];
}

inline uint32_t loadLe32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void storeLe32(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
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

// Blocks are independent (each 8 bytes on its own), and one block is a
// chain of 16 dependent S-box look-ups: run alone it waits on each load.
// Four blocks go through the rounds side by side, so the look-ups of one
// overlap the others'; each block still gets exactly the rounds of
// fsCipherEncryptWith / fsCipherDecryptWith.  `first`, `step` and the two
// final words give the direction: encryption takes P[0..15] then P[16],
// P[17]; decryption P[17..2] then P[1], P[0].
enum { LANES = 4 };

void cipherRun(const FsCipherSchedule *k, void *buf, uint32_t len, bool decrypt)
{
    uint8_t *p = static_cast<uint8_t *>(buf);
    uint32_t n = len / 8;
    const int first = decrypt ? 17 : 0, step = decrypt ? -1 : 1;
    const uint32_t lastR = decrypt ? k->p[1] : k->p[16], lastL = decrypt ? k->p[0] : k->p[17];
    for (; n >= LANES; n -= LANES, p += 8 * LANES) {
        uint32_t xl[LANES], xr[LANES];
        for (int j = 0; j < LANES; j++)
            xl[j] = loadLe32(p + 8 * j), xr[j] = loadLe32(p + 8 * j + 4);
        for (int i = 0, at = first; i < 16; i++, at += step) {
            uint32_t pw = k->p[at];
            for (int j = 0; j < LANES; j++) {
                xl[j] ^= pw;
                xr[j] ^= cipherF(k, xl[j]);
                uint32_t t = xl[j];
                xl[j] = xr[j];
                xr[j] = t;
            }
        }
        // Undo the last swap, then the two final words.
        for (int j = 0; j < LANES; j++) {
            storeLe32(p + 8 * j, xr[j] ^ lastL);
            storeLe32(p + 8 * j + 4, xl[j] ^ lastR);
        }
    }
    for (; n; n--, p += 8) {
        uint32_t l = loadLe32(p), r = loadLe32(p + 4);
        (decrypt ? fsCipherDecryptWith : fsCipherEncryptWith)(k, &l, &r);
        storeLe32(p, l);
        storeLe32(p + 4, r);
    }
}

}  // namespace

void fsCipherEncipherWith(const FsCipherSchedule *k, void *buf, uint32_t len) { cipherRun(k, buf, len, false); }
void fsCipherDecipherWith(const FsCipherSchedule *k, void *buf, uint32_t len) { cipherRun(k, buf, len, true); }

bool fsCipherSetKey(const uint8_t *key, uint32_t len)
{
    FsCipherSchedule k;
    if (!fsCipherExpandKey(&k, key, len))
        return false;
    s_sched = k;
    s_ready = true;
    return true;
}

bool fsCipherReadSetting(const char *path, FsCipherSchedule *sched, const char **why)
{
    const char *unused;
    if (!why)
        why = &unused;
    FILE *f = platFopenRegular(path);
    if (!f) {
        *why = platFileErrorText(errno);
        return false;
    }
    // Whole lines of any length: the name counts only at a line's start.
    static const char kName[] = "cipher_key=";
    char *line = nullptr;
    size_t cap = 0;
    bool found = false, ok = false;
    while (!found && platReadLine(f, &line, &cap)) {
        if (std::strncmp(line, kName, sizeof kName - 1) != 0)
            continue;
        found = true;
        const char *v = line + sizeof kName - 1;
        ok = fsCipherExpandKey(sched, reinterpret_cast<const uint8_t *>(v), uint32_t(std::strlen(v)));
    }
    bool readError = std::ferror(f) != 0;
    std::free(line);
    std::fclose(f);
    if (!ok)
        *why = readError ? "cannot be read" : found ? "holds an unusable cipher_key" : "holds no cipher_key";
    return ok;
}

bool fsCipherLoadSetting(const char *path, const char **why)
{
    FsCipherSchedule k;
    if (!fsCipherReadSetting(path, &k, why))
        return false;
    s_sched = k;
    s_ready = true;
    return true;
}

int32_t fsCipherReady(void) { return s_ready ? 1 : 0; }

void fsCipherClear(void)
{
    std::memset(&s_sched, 0, sizeof s_sched);
    s_ready = false;
}

void fsBlowfishDecrypt(uint32_t *l, uint32_t *r) { fsCipherDecryptWith(&s_sched, l, r); }

void fsDecipher(void *buffer, uint32_t length)
{
    if (buffer)
        fsCipherDecipherWith(&s_sched, buffer, length);
}
