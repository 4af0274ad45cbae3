#include "tools/match_runner/runner_cache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fs/cipher.h"
#include "fs/datablock.h"
#include "fs/datablock_pack.h"
#include "fs/loader.h"
#include "plat/plat_sys.h"
#include "prg/data/db_gen.h"
#include "prg/data/gamedb.h"
#include "prg/motion/motion_files.h"
#include "tools/afs_file.h"
#include "tools/match_runner/runner_setup.h"
#include "tools/mkdata/gen_motion_content.h"

namespace {

// The bound image lives as long as the process (an install's, or one
// generated when the cache is not usable; a usable cache is bound where it
// is mapped).
std::vector<uint8_t> s_image;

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
    uint64_t payloadCheck;   // payloadCheck() of the payload
    uint32_t seed;           // the generator's seed (the database)
    uint32_t reserved;       // 0
};
static_assert(sizeof(CacheHeader) % 16 == 0);

enum : uint32_t { CACHE_FORMAT = 2, CACHE_PAYLOAD_MAX = 0x10000000 };
enum CacheKind : uint32_t { CACHE_DATABASE = 1, CACHE_MOTIONS = 2 };
const char kMagic[8] = {'T', 'L', 'R', 'U', 'N', 'C', 'A', 'C'};

struct CacheFile {
    const char *suffix;   // after the cache file's stem
    const char *what;     // for the message
    const char *redo;
};
const CacheFile kCacheFiles[] = {
    {},
    {".db-cache", "database", "generating the database again"},
    {".motion-cache", "motion catalogue", "building the motion catalogue again"},
};

// The user's cache folder for the game's programs, made when missing:
// $XDG_CACHE_HOME/touchline, else ~/.cache/touchline (a relative
// XDG_CACHE_HOME is ignored, as the convention says).  Empty when there is
// none to be had.
std::string cacheFolder()
{
    const char *xdg = std::getenv("XDG_CACHE_HOME");
    const char *home = std::getenv("HOME");
    std::string base;
    if (xdg && xdg[0] == '/')
        base = xdg;
    else if (home && home[0] == '/')
        base = std::string(home) + "/.cache";
    else
        return "";
    std::string dir = base + "/touchline";
    for (size_t at = 1; at <= dir.size(); at++)
        if (at == dir.size() || dir[at] == '/')
            mkdir(dir.substr(0, at).c_str(), 0755);
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? dir : "";
}

// Each build of the runner (a test build, a release build) keeps files of
// its own, named after where it lies, so two builds never replace each
// other's caches.
std::string cacheStem(const char *exe)
{
    uint64_t h = 0xcbf29ce484222325ull;   // FNV-1a of the path
    for (const char *p = exe; *p; p++)
        h = (h ^ uint8_t(*p)) * 0x100000001b3ull;
    char stem[40];
    std::snprintf(stem, sizeof stem, "match_runner-%016llx", static_cast<unsigned long long>(h));
    return stem;
}

// What the running build writes into a header of `kind`; false when the
// program cannot name itself or there is no cache folder (then nothing is
// cached).
bool cacheHeaderFor(CacheKind kind, CacheHeader *h, std::string *path)
{
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    struct stat st;
    if (n <= 0 || stat("/proc/self/exe", &st) != 0)
        return false;
    exe[n] = 0;
    std::string dir = cacheFolder();
    if (dir.empty())
        return false;
    *path = dir + "/" + cacheStem(exe) + kCacheFiles[kind].suffix;
    *h = CacheHeader{};
    std::memcpy(h->magic, kMagic, sizeof kMagic);
    h->format = CACHE_FORMAT;
    h->kind = kind;
    h->buildSize = uint64_t(st.st_size);
    h->buildTimeSec = st.st_mtim.tv_sec;
    h->buildTimeNsec = st.st_mtim.tv_nsec;
    h->seed = kind == CACHE_DATABASE ? uint32_t(DB_GEN_DEFAULT_SEED) : 0u;
    return true;
}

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

// The payload's check: four lanes over 8-byte words, the tail zero-padded
// to a whole stripe, then the lanes and the size summed (one-to-one in
// each lane) and mixed.  A change confined to one word - any damaged byte -
// therefore always changes it; other damage goes unseen with odds of
// about 2^-64 for random damage (it is no cryptographic hash: it finds
// damage, not a forgery).  It replaced zlib's crc32, which was a large
// share of a start.  Not instrumented: the loop reads only inside the
// payload, and under the sanitizers it would cost more than the rest of
// the start.
CACHE_UNINSTRUMENTED uint64_t payloadCheck(const uint8_t *bytes, size_t size)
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

// A cache file mapped whole, private to this process; its payload is used
// where it lies (the database bound there, the motion files read from
// there), so a start neither copies nor zero-fills it, and the pages come
// straight from the file cache.  A used mapping stays for the process.
struct CacheMap {
    uint8_t *base = nullptr;
    size_t   size = 0;
};

void cacheUnmap(CacheMap *m)
{
    if (m->base)
        munmap(m->base, m->size);
    *m = CacheMap{};
}

// Maps the cache into *m; "" when it is usable, else why not.  A missing
// file (the first run) and one of another build, kind or format (a rebuilt
// runner) are expected: they return "stale" and are replaced without a
// word, so a run's output does not depend on what ran before.
std::string cacheMap(const std::string &path, const CacheHeader &want, CacheMap *m)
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
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0)
        why = "not a cache file";
    else if (h.format != want.format || h.kind != want.kind || h.seed != want.seed ||
             h.buildSize != want.buildSize || h.buildTimeSec != want.buildTimeSec ||
             h.buildTimeNsec != want.buildTimeNsec)
        why = "stale";
    else if (h.payloadSize == 0 || h.payloadSize > CACHE_PAYLOAD_MAX)
        why = "size out of range";
    else if (m->size - sizeof h != h.payloadSize)
        why = "size mismatch";
    else if (payloadCheck(m->base + sizeof h, size_t(h.payloadSize)) != h.payloadCheck)
        why = "checksum mismatch";
    if (!why.empty())
        cacheUnmap(m);
    return why;
}

// Writes the cache through a temporary file renamed over it, so a run
// stopped half-way or running beside another leaves no half file.  A cache
// that cannot be written (a read-only folder) only costs the next run the
// making, and is not reported: the output stays the match's.
void cacheWrite(const std::string &path, CacheHeader h, const std::vector<uint8_t> &payload)
{
    if (payload.empty() || payload.size() > CACHE_PAYLOAD_MAX)
        return;
    h.payloadSize = payload.size();
    h.payloadCheck = payloadCheck(payload.data(), payload.size());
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

// The content of `kind`: `use` takes the cached payload where it is mapped
// (false when it is refused, with the reason); else `make` makes the
// payload anew and it is cached.  A cache file that is there but unusable
// is named.
template <typename Use, typename Make>
bool cached(CacheKind kind, Use use, Make make)
{
    CacheHeader want;
    std::string path, why;
    std::vector<uint8_t> payload;
    if (!cacheHeaderFor(kind, &want, &path))
        return make(&payload);
    CacheMap map;
    why = cacheMap(path, want, &map);
    if (why.empty() && use(map.base + sizeof(CacheHeader), map.size - sizeof(CacheHeader), &why))
        return true;
    cacheUnmap(&map);
    if (why != "stale")
        std::fprintf(stderr, "match_runner: %s: damaged %s cache (%s); %s\n", path.c_str(), kCacheFiles[kind].what,
                     why.c_str(), kCacheFiles[kind].redo);
    if (!make(&payload))
        return false;
    cacheWrite(path, want, payload);
    return true;
}

bool dbFromInstall(const char *dir)
{
    std::string dat = std::string(dir) + "/dat/";
    std::vector<uint32_t> record;
    std::vector<uint8_t> block;
    std::string why = "cannot be read as an archive";
    // The reader names its own failures (a missing file with the system's
    // reason) as the game does.
    adxfSetErrorCallback(fsReportReaderError, nullptr);
    if (toolAfsOpen(dat, "0_TEXT.AFS", &record)) {
        why = "holds no database entry";
        if (toolAfsReadFile(DB_FILE_DATABASE & 0xffff, &block)) {
            // The key sits beside the archives, as the game finds it.
            FsCipherSchedule sched;
            bool keyed = fsCipherReadSetting((dat + "DATASET.INI").c_str(), &sched);
            why.clear();
            fsBlockUnpack(block.data(), block.size(), keyed ? &sched : nullptr, &s_image, &why);
        }
    }
    sysCriShutdown();
    const char *err = nullptr;
    if (why.empty() && dbImageBind(s_image.data(), s_image.size(), &err))
        return true;
    std::fprintf(stderr, "match_runner: %s0_TEXT.AFS: %s\n", dat.c_str(),
                 !why.empty() ? why.c_str() : err ? err : "the database is refused");
    return false;
}

}  // namespace

bool runnerDatabaseBind(const char *install)
{
    if (install)
        return dbFromInstall(install);
    auto use = [](const uint8_t *image, size_t size, std::string *why) {
        const char *err = nullptr;
        if (dbImageBind(image, size, &err))
            return true;
        *why = std::string("refused: ") + (err ? err : "?");
        return false;
    };
    auto make = [](std::vector<uint8_t> *image) {
        DbGenOutput db;
        if (!dbGenerate(DB_GEN_DEFAULT_SEED, &db))
            return false;
        s_image = db.image;
        *image = std::move(db.image);
        return dbImageBind(s_image.data(), s_image.size()) != 0;
    };
    if (cached(CACHE_DATABASE, use, make))
        return true;
    std::fprintf(stderr, "match_runner: the generated database did not bind\n");
    return false;
}

namespace {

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

// The catalogue as a payload: the file count, then per file its id, bank,
// set and size, zeros up to a multiple of 16, and its bytes.
std::vector<uint8_t> motionsPack(const std::vector<MotContentFile> &files)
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

// The files of a payload, each pointing at its bytes inside it.
bool motionsUnpack(const uint8_t *in, size_t inSize, std::vector<RunnerMotionFile> *files)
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

}  // namespace

bool runnerMotionsCached(std::vector<RunnerMotionFile> *files, std::string *err)
{
    auto use = [&](const uint8_t *payload, size_t size, std::string *why) {
        if (motionsUnpack(payload, size, files))
            return true;
        files->clear();   // they point into the mapping, which goes
        *why = "malformed";
        return false;
    };
    auto make = [&](std::vector<uint8_t> *payload) {
        // Built once per process and kept: the files point into it.
        static std::vector<MotContentFile> built;
        if (!motBuildContent(&built, err))
            return false;
        // The runner installs the fixed banks and loads the set-piece packs
        // of bank 4 on demand; the other motion sets are most of the
        // catalogue and are left out.
        std::erase_if(built, [](const MotContentFile &f) {
            return f.set >= 0 && (f.set < MOT_PACK_FIRST || f.set > MOT_PACK_LAST);
        });
        *payload = motionsPack(built);
        runnerMotionViews(built, files);
        return true;
    };
    return cached(CACHE_MOTIONS, use, make);
}
