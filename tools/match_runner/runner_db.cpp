#include "tools/match_runner/runner_db.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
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

namespace {

// The bound image lives as long as the process.
std::vector<uint8_t> s_image;

// The cache file: this header, then the image.  `build` names the program
// that wrote it (its executable's size and change time): a rebuilt runner
// may carry another generator, so it never reads an older build's image.
struct DbCacheHeader {
    char     magic[8];     // "TLDBCACH"
    uint32_t format;       // DB_CACHE_FORMAT
    uint32_t seed;         // the generator's seed
    uint64_t buildSize;
    int64_t  buildTimeSec;
    int64_t  buildTimeNsec;
    uint64_t imageSize;
    uint32_t imageCrc;     // zlib crc32 of the image
    uint32_t reserved;
};
static_assert(sizeof(DbCacheHeader) == 56);

enum : uint32_t { DB_CACHE_FORMAT = 1 };
const char kMagic[8] = {'T', 'L', 'D', 'B', 'C', 'A', 'C', 'H'};

bool buildIdentity(DbCacheHeader *h)
{
    struct stat st;
    if (stat("/proc/self/exe", &st) != 0)
        return false;
    h->buildSize = uint64_t(st.st_size);
    h->buildTimeSec = st.st_mtim.tv_sec;
    h->buildTimeNsec = st.st_mtim.tv_nsec;
    return true;
}

uint32_t imageCrc(const std::vector<uint8_t> &image)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    const uint8_t *p = image.data();
    for (size_t left = image.size(); left;) {
        uInt n = left > (1u << 30) ? (1u << 30) : uInt(left);
        crc = crc32(crc, p, n);
        p += n;
        left -= n;
    }
    return uint32_t(crc);
}

// Reads the cache into s_image; "" when it is usable, else why not.  A
// missing file (the first run) and one of another build, seed or format (a
// rebuilt runner) are expected: they return "stale" and are replaced
// without a word, so a run's output does not depend on what ran before.
std::string cacheRead(const std::string &path, const DbCacheHeader &want)
{
    FILE *f = platFopenRegular(path.c_str());
    if (!f)
        return errno == ENOENT ? "stale" : std::string("unreadable: ") + platFileErrorText(errno);
    DbCacheHeader h;
    std::string why;
    if (std::fread(&h, sizeof h, 1, f) != 1)
        why = "cut short";
    else if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0)
        why = "not a cache file";
    else if (h.format != DB_CACHE_FORMAT || h.seed != want.seed || h.buildSize != want.buildSize ||
             h.buildTimeSec != want.buildTimeSec || h.buildTimeNsec != want.buildTimeNsec)
        why = "stale";
    else if (h.imageSize == 0 || h.imageSize > FS_UNPACK_MAX)
        why = "size out of range";
    if (why.empty()) {
        s_image.assign(size_t(h.imageSize), 0);
        int extra = 0;
        if (std::fread(s_image.data(), 1, s_image.size(), f) != s_image.size() || std::fread(&extra, 1, 1, f) != 0)
            why = "size mismatch";
        else if (imageCrc(s_image) != h.imageCrc)
            why = "checksum mismatch";
    }
    std::fclose(f);
    return why;
}

// Writes the cache through a temporary file renamed over it, so a run
// stopped half-way or running beside another leaves no half file.  A cache
// that cannot be written (a read-only folder) only costs the next run the
// generation, and is not reported: the output stays the match's.
void cacheWrite(const std::string &path, DbCacheHeader h)
{
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = DB_CACHE_FORMAT;
    h.imageSize = s_image.size();
    h.imageCrc = imageCrc(s_image);
    std::string tmp = path + ".XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0)
        return;
    FILE *f = fdopen(fd, "wb");
    bool ok = f && std::fwrite(&h, sizeof h, 1, f) == 1 &&
              std::fwrite(s_image.data(), 1, s_image.size(), f) == s_image.size();
    if (f)
        ok = std::fclose(f) == 0 && ok;
    else
        close(fd);
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
    }
}

bool generateAndBind()
{
    DbGenOutput db;
    if (!dbGenerate(DB_GEN_DEFAULT_SEED, &db))
        return false;
    s_image = std::move(db.image);
    return dbImageBind(s_image.data(), s_image.size()) != 0;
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

bool dbFromCache(const std::string &path)
{
    DbCacheHeader want = {};
    want.seed = DB_GEN_DEFAULT_SEED;
    if (path.empty() || !buildIdentity(&want))
        return generateAndBind();
    std::string why = cacheRead(path, want);
    const char *err = nullptr;
    if (why.empty() && dbImageBind(s_image.data(), s_image.size(), &err))
        return true;
    if (why.empty())
        why = std::string("refused: ") + (err ? err : "?");
    if (why != "stale")
        std::fprintf(stderr, "match_runner: %s: damaged database cache (%s); generating the database again\n", path.c_str(),
                     why.c_str());
    if (!generateAndBind())
        return false;
    cacheWrite(path, want);
    return true;
}

// The cache file: beside the executable, named after it.
std::string dbCachePath()
{
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return "";
    exe[n] = 0;
    return std::string(exe) + ".db-cache";
}

}  // namespace

bool runnerDatabaseBind(const char *install)
{
    if (install)
        return dbFromInstall(install);
    if (dbFromCache(dbCachePath()))
        return true;
    std::fprintf(stderr, "match_runner: the generated database did not bind\n");
    return false;
}
