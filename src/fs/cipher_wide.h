// Deciphering 64 blocks at a time with AVX-512 byte permutes (fs-internal).
//
// The blocks are turned into byte planes (byte j of every block in one
// vector) and each S-box is looked up as four 256-byte tables, one per
// byte of its words, with byte permutes: no gathers and no chain of
// dependent loads.  Only CPUs with AVX-512 VBMI run it; cipher.cpp picks
// it at run time and keeps its own code for everything else.
#pragma once

#include <cstdint>

#include "fs/cipher.h"

// The S-boxes as byte planes: t[box][j][i] is byte j (0 = least
// significant) of s[box][i].
struct FsCipherWideTables {
    alignas(64) uint8_t t[4][4][256];
};

enum : uint32_t {
    FS_CIPHER_WIDE_BLOCKS = 64,   // blocks per pass of fsCipherWideRun
};

void fsCipherWideBuild(FsCipherWideTables *out, const FsCipherSchedule *k);
// 1 when this CPU has the instructions fsCipherWideRun uses.
int32_t fsCipherWideSupported(void);
// groups * 64 whole blocks from p, in place, with the round words `w` in
// the order cipherRun gives them (16 rounds, then the right half's and the
// left half's last word).  Returns where the blocks it did end: where
// fsCipherWideSupported() is 0 it may not be called, and on a machine
// without AVX-512 at all it does nothing and returns p.
uint8_t *fsCipherWideRun(const FsCipherWideTables *t, const uint32_t *w, uint8_t *p, uint32_t groups);
