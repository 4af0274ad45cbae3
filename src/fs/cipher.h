// Block cipher of the data set: 16-round Blowfish over 8-byte blocks, each
// block read as two little-endian 32-bit words (first word = left half).
//
// The cipher hides content from casual reading; it is not a security
// boundary.  It carries no integrity check: a deciphered block is outside
// input like any other and every reader validates it.
//
// The key is not part of the program.  It is a setting of the data set
// ("cipher_key" in dat/DATASET.INI, written by the data-set builder), and
// the schedule is expanded from it at start-up with the standard Blowfish
// key expansion.
#pragma once

#include <cstdint>

// The pre-expanded key schedule: 18 P-words and four 256-word S-boxes.
struct FsCipherSchedule {
    uint32_t p[18];
    uint32_t s[4][256];
};
static_assert(sizeof(FsCipherSchedule) == 4168);

enum : uint32_t {
    FS_CIPHER_KEY_MIN = 1,
    FS_CIPHER_KEY_MAX = 56,   // Blowfish keys are 1 to 56 bytes
};

// Standard Blowfish key expansion of key[0..len) into sched; false (and
// sched untouched) when len is outside 1..56.
bool fsCipherExpandKey(FsCipherSchedule *sched, const uint8_t *key, uint32_t len);
void fsCipherEncryptWith(const FsCipherSchedule *sched, uint32_t *l, uint32_t *r);
void fsCipherDecryptWith(const FsCipherSchedule *sched, uint32_t *l, uint32_t *r);
// len / 8 whole blocks from buf's start; a shorter tail is left as it is.
void fsCipherEncipherWith(const FsCipherSchedule *sched, void *buf, uint32_t len);
void fsCipherDecipherWith(const FsCipherSchedule *sched, void *buf, uint32_t len);

// --- the program's schedule -------------------------------------------------
// Expands and installs the data set's key; false when the key is unusable.
bool fsCipherSetKey(const uint8_t *key, uint32_t len);
// Reads "cipher_key=<text>" (a line of its own) from a setting file and
// expands it into sched; false when the file or the value is missing or
// unusable, with the reason for a message "<file>: <why>" in *why.  A file
// larger than FS_CIPHER_SETTING_MAX_BYTES is refused unread.
const uint32_t FS_CIPHER_SETTING_MAX_BYTES = 64u << 10;
bool fsCipherReadSetting(const char *path, FsCipherSchedule *sched, const char **why = nullptr);
// Reads "cipher_key=<text>" from a setting file (the data set's DATASET.INI)
// and installs it; false as for fsCipherReadSetting.
bool fsCipherLoadSetting(const char *path, const char **why = nullptr);
// 1 once a key is installed.  Without one, enciphered blocks fail to load.
int32_t fsCipherReady(void);
void fsCipherClear(void);

// One block with the program's schedule, in place.
void fsBlowfishDecrypt(uint32_t *l, uint32_t *r);
// length / 8 whole blocks in place from the buffer's start (no header).
// On a CPU with AVX-512 VBMI it takes 64 blocks at a time with byte
// permutes; the bytes are the same either way.
void fsDecipher(void *buffer, uint32_t length);
// For tests and benchmarks: 0 makes fsDecipher keep to the code every CPU
// runs, 1 lets it use AVX-512 where the CPU has it (the default).  Returns
// 1 when the AVX-512 code is now in use.
int32_t fsCipherUseWide(int32_t on);
