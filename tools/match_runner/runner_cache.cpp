#include "tools/match_runner/runner_cache.h"
#include "tools/match_runner/runner_cache_file.h"

#include <fcntl.h>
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
#include "tools/afs_file.h"
#include "tools/match_runner/runner_setup.h"
#include "tools/mkdata/motion/gen_motion_content.h"

namespace {

// The bound image lives as long as the process (an install's, or one
// generated when the cache is not usable; a usable cache is bound where it
// is mapped).
std::vector<uint8_t> s_image;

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
    std::memcpy(h->magic, kRunnerCacheMagic, sizeof kRunnerCacheMagic);
    h->format = CACHE_FORMAT;
    h->kind = kind;
    h->buildSize = uint64_t(st.st_size);
    h->buildTimeSec = st.st_mtim.tv_sec;
    h->buildTimeNsec = st.st_mtim.tv_nsec;
    h->seed = kind == CACHE_DATABASE ? uint32_t(DB_GEN_DEFAULT_SEED) : 0u;
    return true;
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
    why = runnerCacheMap(path, want, &map);
    if (why.empty() && use(map.base + sizeof(CacheHeader), map.size - sizeof(CacheHeader), &why))
        return true;
    runnerCacheUnmap(&map);
    if (why != "stale")
        std::fprintf(stderr, "match_runner: %s: damaged %s cache (%s); %s\n", path.c_str(), kCacheFiles[kind].what,
                     why.c_str(), kCacheFiles[kind].redo);
    if (!make(&payload))
        return false;
    runnerCacheWrite(path, want, payload);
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
    // A server of runs (serve.h) binds the generated database once for all
    // its runs.
    static bool generatedBound = false;
    if (install) {
        generatedBound = false;
        return dbFromInstall(install);
    }
    if (generatedBound)
        return true;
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
    generatedBound = cached(CACHE_DATABASE, use, make);
    if (generatedBound)
        return true;
    std::fprintf(stderr, "match_runner: the generated database did not bind\n");
    return false;
}

bool runnerMotionsCached(std::vector<RunnerMotionFile> *files, std::string *err)
{
    auto use = [&](const uint8_t *payload, size_t size, std::string *why) {
        if (runnerMotionsUnpack(payload, size, files))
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
        // Every motion set stays, as the game's data holds them: the
        // set-piece packs of bank 4 and the sets the match's scenes load
        // into bank 5 (the injury set, the foul sets, the goal
        // celebrations' style sets, the offside set, the shoot-out's line
        // and the period-end scenes).  A scene whose set is missing plays
        // without its clips, or, as a celebration does, waits for it and
        // never plays its pose.
        *payload = runnerMotionsPack(built);
        runnerMotionViews(built, files);
        return true;
    };
    return cached(CACHE_MOTIONS, use, make);
}
