// The match runner's cache files (runner_cache.h): a header naming the
// build that wrote the file, then the payload.  Reading a file (mapped,
// checked whole) and the motion catalogue's payload are apart from the
// runner's set-up so the fuzz target reads them alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct MotContentFile;
struct RunnerMotionFile;

// A cache file: this header, then the payload.  The build fields name the
// program that wrote it (its executable's size and change time): a rebuilt
// runner may carry another generator, so it never reads an older build's
// content.
struct CacheHeader {
    char     magic[8];     // "TLRUNCAC"
    uint32_t format;       // CACHE_FORMAT
    uint32_t kind;         // CacheKind
    uint64_t buildSize;
    int64_t  buildTimeSec;
    int64_t  buildTimeNsec;
    uint64_t payloadSize;
    uint64_t payloadCheck;   // runnerCachePayloadCheck() of the payload
    uint32_t seed;           // the generator's seed (the database)
    uint32_t reserved;       // 0
};
static_assert(sizeof(CacheHeader) % 16 == 0);

enum : uint32_t { CACHE_FORMAT = 2, CACHE_PAYLOAD_MAX = 0x10000000 };
enum CacheKind : uint32_t { CACHE_DATABASE = 1, CACHE_MOTIONS = 2 };
inline const char kRunnerCacheMagic[8] = {'T', 'L', 'R', 'U', 'N', 'C', 'A', 'C'};

// The payload's check (damage, not forgery).
uint64_t runnerCachePayloadCheck(const uint8_t *bytes, size_t size);

// A cache file mapped whole, private to this process; its payload is used
// where it lies (the database bound there, the motion files read from
// there), so a start neither copies nor zero-fills it, and the pages come
// straight from the file cache.  A used mapping stays for the process.
struct CacheMap {
    uint8_t *base = nullptr;
    size_t   size = 0;
};
void runnerCacheUnmap(CacheMap *m);
// Maps the cache into *m; "" when it is usable, else why not.  A missing
// file (the first run) and one of another build, kind or format (a rebuilt
// runner) are expected: they return "stale" and are replaced without a
// word, so a run's output does not depend on what ran before.
std::string runnerCacheMap(const std::string &path, const CacheHeader &want, CacheMap *m);
// Writes the cache through a temporary file renamed over it, so a run
// stopped half-way or running beside another leaves no half file.  A cache
// that cannot be written (a read-only folder) only costs the next run the
// making, and is not reported: the output stays the match's.
void runnerCacheWrite(const std::string &path, CacheHeader h, const std::vector<uint8_t> &payload);

// The catalogue as a payload: the file count, then per file its id, bank,
// set and size, zeros up to a multiple of 16, and its bytes.
std::vector<uint8_t> runnerMotionsPack(const std::vector<MotContentFile> &files);
// The files of a payload, each pointing at its bytes inside it; false when
// the payload is malformed.
bool runnerMotionsUnpack(const uint8_t *in, size_t inSize, std::vector<RunnerMotionFile> *files);
