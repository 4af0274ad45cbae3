// The runner's cache files: mapping and checking one, writing one, and the
// motion catalogue's payload.
#include "tools/match_runner/runner_cache_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plat/plat_sys.h"
#include "tools/match_runner/runner_setup.h"
#include "tools/mkdata/motion/gen_motion_content.h"

namespace {

// The check's helpers carry its attribute too: the compiler inlines no
// instrumented function into one that is not, and the calls would cost
// more than the work.
#define CACHE_UNINSTRUMENTED __attribute__((no_sanitize("address", "undefined")))

CACHE_UNINSTRUMENTED uint64_t rotl64(uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }

const uint64_t kCheckMulA = 0x9E3779B185EBCA87ull, kCheckMulB = 0xC2B2AE3D27D4EB4Full;

// One step of a lane: one-to-one in the lane for a fixed word and in the
// word for a fixed lane (odd multipliers, a rotation).
CACHE_UNINSTRUMENTED uint64_t checkStep(uint64_t lane, uint64_t word)
{
    return rotl64(lane + word * kCheckMulB, 31) * kCheckMulA;
}

void put32(std::vector<uint8_t> *out, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        out->push_back(uint8_t(v >> (8 * i)));
}

// Reads a word at *at of in[size], moving on; false past the end.
bool get32(const uint8_t *in, size_t size, size_t *at, uint32_t *v)
{
    if (size - *at < 4)
        return false;
    *v = 0;
    for (int i = 0; i < 4; i++)
        *v |= uint32_t(in[*at + i]) << (8 * i);
    *at += 4;
    return true;
}

// Where a file's bytes start: a multiple of 16 from the payload's start,
// which lies 16-aligned in the mapping, so the fixed banks are installed
// where they lie.
size_t motionsAligned(size_t at) { return (at + 15) & ~size_t(15); }

}  // namespace

// The payload's check: four lanes over 8-byte words, the tail zero-padded
// to a whole stripe, then the lanes and the size summed (one-to-one in
// each lane) and mixed.  A change confined to one word - any damaged byte -
// therefore always changes it; other damage goes unseen with odds of
// about 2^-64 for random damage (it is no cryptographic hash: it finds
// damage, not a forgery).  It replaced zlib's crc32, which was a large
// share of a start.  Not instrumented: the loop reads only inside the
// payload, and under the sanitizers it would cost more than the rest of
// the start.
CACHE_UNINSTRUMENTED uint64_t runnerCachePayloadCheck(const uint8_t *bytes, size_t size)
{
    uint64_t lane[4] = {1, 2, 3, 4};
    size_t at = 0;
    for (; size - at >= 32; at += 32) {
        for (int i = 0; i < 4; i++) {
            uint64_t w;
            std::memcpy(&w, bytes + at + 8 * i, 8);
            lane[i] = checkStep(lane[i], w);
        }
    }
    uint64_t tail[4] = {};
    std::memcpy(tail, bytes + at, size - at);
    uint64_t h = uint64_t(size) * kCheckMulB;
    for (int i = 0; i < 4; i++)
        h += rotl64(checkStep(lane[i], tail[i]), 7 + 12 * i);
    h ^= h >> 29;
    h *= kCheckMulA;
    return h ^ (h >> 32);
}

void runnerCacheUnmap(CacheMap *m)
{
    if (m->base)
        munmap(m->base, m->size);
    *m = CacheMap{};
}

std::string runnerCacheMap(const std::string &path, const CacheHeader &want, CacheMap *m)
{
    FILE *f = platFopenRegular(path.c_str());
    if (!f)
        return errno == ENOENT ? "stale" : std::string("unreadable: ") + platFileErrorText(errno);
    struct stat st;
    std::string why;
    if (fstat(fileno(f), &st) != 0)
        why = std::string("unreadable: ") + platFileErrorText(errno);
    else if (size_t(st.st_size) < sizeof(CacheHeader))
        why = "cut short";
    else if (uint64_t(st.st_size) > sizeof(CacheHeader) + uint64_t(CACHE_PAYLOAD_MAX))
        why = "size mismatch";
    if (why.empty()) {
        // Read only: everything bound to the bytes reads them, so a stray
        // write faults instead of changing them; private, so no change of
        // this process ever reaches the file.
        void *p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fileno(f), 0);
        if (p == MAP_FAILED)
            why = std::string("unreadable: ") + platFileErrorText(errno);
        else
            *m = CacheMap{static_cast<uint8_t *>(p), size_t(st.st_size)};
    }
    std::fclose(f);
    if (!why.empty())
        return why;
    CacheHeader h;
    std::memcpy(&h, m->base, sizeof h);
    if (std::memcmp(h.magic, kRunnerCacheMagic, sizeof kRunnerCacheMagic) != 0)
        why = "not a cache file";
    else if (h.format != want.format || h.kind != want.kind || h.seed != want.seed ||
             h.buildSize != want.buildSize || h.buildTimeSec != want.buildTimeSec ||
             h.buildTimeNsec != want.buildTimeNsec)
        why = "stale";
    else if (h.payloadSize == 0 || h.payloadSize > CACHE_PAYLOAD_MAX)
        why = "size out of range";
    else if (m->size - sizeof h != h.payloadSize)
        why = "size mismatch";
    else if (runnerCachePayloadCheck(m->base + sizeof h, size_t(h.payloadSize)) != h.payloadCheck)
        why = "checksum mismatch";
    if (!why.empty())
        runnerCacheUnmap(m);
    return why;
}

void runnerCacheWrite(const std::string &path, CacheHeader h, const std::vector<uint8_t> &payload)
{
    if (payload.empty() || payload.size() > CACHE_PAYLOAD_MAX)
        return;
    h.payloadSize = payload.size();
    h.payloadCheck = runnerCachePayloadCheck(payload.data(), payload.size());
    std::string tmp = path + ".XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0)
        return;
    FILE *f = fdopen(fd, "wb");
    bool ok = f && std::fwrite(&h, sizeof h, 1, f) == 1 &&
              std::fwrite(payload.data(), 1, payload.size(), f) == payload.size();
    if (f)
        ok = std::fclose(f) == 0 && ok;
    else
        close(fd);
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0)
        std::remove(tmp.c_str());
}

std::vector<uint8_t> runnerMotionsPack(const std::vector<MotContentFile> &files)
{
    std::vector<uint8_t> out;
    put32(&out, uint32_t(files.size()));
    for (const MotContentFile &f : files) {
        put32(&out, f.fileId);
        put32(&out, uint32_t(f.bank));
        put32(&out, uint32_t(f.set));
        put32(&out, uint32_t(f.bytes.size()));
        out.resize(motionsAligned(out.size()), 0);
        out.insert(out.end(), f.bytes.begin(), f.bytes.end());
    }
    return out;
}

bool runnerMotionsUnpack(const uint8_t *in, size_t inSize, std::vector<RunnerMotionFile> *files)
{
    size_t at = 0;
    uint32_t count = 0;
    if (!get32(in, inSize, &at, &count))
        return false;
    files->clear();
    for (uint32_t i = 0; i < count; i++) {
        uint32_t id, bank, set, size;
        if (!get32(in, inSize, &at, &id) || !get32(in, inSize, &at, &bank) || !get32(in, inSize, &at, &set) ||
            !get32(in, inSize, &at, &size))
            return false;
        at = motionsAligned(at);
        if (at > inSize || inSize - at < size)
            return false;
        files->push_back({id, int(int32_t(bank)), int(int32_t(set)), in + at, size});
        at += size;
    }
    return at == inSize;
}
