// The sector reader (see crifs.h).  Reads are pread() calls; the worker
// thread takes queued reads one at a time and checks for a stop between
// units of 512 sectors, so a stop waits at most one unit.
#include "fs/crifs.h"

#include "plat/plat_sys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

struct CriFsStream {
    int fd;
    uint64_t startSector;
    uint32_t nSectors;
    uint64_t fileBytes;        // bytes of the file that the range may read
    std::atomic<uint8_t> status{CRIFS_STAT_STOP};
    std::atomic<uint32_t> transferred{0};
    // The current read; owned by the server while queued or busy.
    uint8_t *dst;
    uint32_t sector;
    uint32_t count;
    bool queued;
    bool busy;
    bool stopRequested;
};

namespace {

const uint32_t kUnitSectors = 512;

std::mutex s_lock;
std::condition_variable s_wake;   // work for the thread, or a stream released
std::deque<CriFsStream *> s_queue;
std::thread s_thread;
bool s_threadRun;
CriFsServer s_selected = CRIFS_SERVER_THREAD;
CriFsServer s_running = CRIFS_SERVER_STEP;
std::string s_root = "./dat/";
uint32_t s_failReads;
std::atomic<uint32_t> s_openCount{0};

// A process that ends through exit() while the reader thread runs (SDL
// exits so when the display goes away) must stop the thread before its
// object is destroyed: destroying a joinable std::thread aborts.  Declared
// after the state it uses, so it is destroyed first.
struct CriFsExitGuard {
    ~CriFsExitGuard() { criFsShutdown(); }
} s_exitGuard;

// Reads one unit; false on a read past the file's end or an I/O error.
bool criFsReadUnit(CriFsStream *s, uint32_t first, uint32_t n)
{
    uint64_t off = (s->startSector + first) * uint64_t(CRIFS_SECTOR);
    uint64_t want = uint64_t(n) * CRIFS_SECTOR;
    uint8_t *dst = s->dst + uint64_t(first - s->sector) * CRIFS_SECTOR;
    if (off >= s->fileBytes)
        return false;
    uint64_t avail = s->fileBytes - off;
    uint64_t take = avail < want ? avail : want;
    // Only the file's last sector may be partial.
    if (want - take >= CRIFS_SECTOR)
        return false;
    uint64_t done = 0;
    while (done < take) {
        ssize_t r = pread(s->fd, dst + done, take - done, off_t(off + done));
        if (r <= 0)
            return false;
        done += uint64_t(r);
    }
    std::memset(dst + take, 0, want - take);
    return true;
}

// Runs one queued read to its end; s->busy is set by the caller.
void criFsRun(CriFsStream *s, std::unique_lock<std::mutex> &lk)
{
    bool fail = false;
    if (s_failReads) {
        s_failReads--;
        fail = true;
    }
    uint32_t done = 0;
    while (!fail && done < s->count) {
        if (s->stopRequested)
            break;
        uint32_t n = s->count - done < kUnitSectors ? s->count - done : kUnitSectors;
        lk.unlock();
        bool ok = criFsReadUnit(s, s->sector + done, n);
        lk.lock();
        if (!ok) {
            fail = true;
            break;
        }
        done += n;
        s->transferred.store(done);
    }
    s->busy = false;
    if (s->stopRequested)
        s->status.store(CRIFS_STAT_STOP);
    else
        s->status.store(fail ? CRIFS_STAT_ERROR : CRIFS_STAT_END);
    s_wake.notify_all();
}

void criFsThreadMain()
{
    std::unique_lock<std::mutex> lk(s_lock);
    for (;;) {
        s_wake.wait(lk, [] { return !s_threadRun || !s_queue.empty(); });
        if (s_queue.empty() && !s_threadRun)
            return;
        CriFsStream *s = s_queue.front();
        s_queue.pop_front();
        s->queued = false;
        s->busy = true;
        criFsRun(s, lk);
    }
}

void criFsUnqueue(CriFsStream *s)
{
    for (auto it = s_queue.begin(); it != s_queue.end(); ++it) {
        if (*it == s) {
            s_queue.erase(it);
            break;
        }
    }
    s->queued = false;
}

bool criFsNameUsable(const char *name)
{
    if (!name || !*name || name[0] == '/')
        return false;
    return std::strstr(name, "..") == nullptr;
}

}  // namespace

void criFsSelectServer(CriFsServer server) { s_selected = server; }
CriFsServer criFsServerKind(void) { return s_running; }

void criFsStart(void)
{
    criFsShutdown();
    std::lock_guard<std::mutex> lk(s_lock);
    s_running = s_selected;
    if (s_running == CRIFS_SERVER_THREAD) {
        s_threadRun = true;
        s_thread = std::thread(criFsThreadMain);
    }
}

void criFsShutdown(void)
{
    {
        std::lock_guard<std::mutex> lk(s_lock);
        s_threadRun = false;
    }
    s_wake.notify_all();
    if (s_thread.joinable())
        s_thread.join();
    // Reads still queued are done by criFsServerStep from now on.
    s_running = CRIFS_SERVER_STEP;
}

void criFsSetRoot(const char *root) { s_root = root ? root : ""; }
const char *criFsRoot(void) { return s_root.c_str(); }

CriFsStream *criFsOpen(const char *name, uint32_t startSector, int32_t nSectors)
{
    if (!criFsNameUsable(name))
        return nullptr;
    std::string path = s_root + name;
    // Never blocks on a pipe or device put in place of an archive.
    int fd = platOpenRegular(path.c_str());
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        return nullptr;
    }
    CriFsStream *s = new CriFsStream;
    s->fd = fd;
    s->startSector = startSector;
    s->fileBytes = uint64_t(st.st_size);
    uint64_t fileSectors = (s->fileBytes + CRIFS_SECTOR - 1) / CRIFS_SECTOR;
    if (nSectors < 0) {
        s->startSector = 0;
        s->nSectors = fileSectors > 0xffffffffu ? 0xffffffffu : uint32_t(fileSectors);
    } else {
        // A range may reach past a truncated file: reads there then fail.
        s->nSectors = uint32_t(nSectors);
    }
    s->dst = nullptr;
    s->sector = s->count = 0;
    s->queued = s->busy = s->stopRequested = false;
    s_openCount++;
    return s;
}

void criFsClose(CriFsStream *s)
{
    if (!s)
        return;
    criFsStop(s);
    close(s->fd);
    delete s;
    s_openCount--;
}

uint32_t criFsSizeSectors(const CriFsStream *s) { return s ? s->nSectors : 0; }

uint64_t criFsSizeBytes(const CriFsStream *s)
{
    if (!s)
        return 0;
    uint64_t start = s->startSector * uint64_t(CRIFS_SECTOR);
    uint64_t range = uint64_t(s->nSectors) * CRIFS_SECTOR;
    uint64_t left = s->fileBytes > start ? s->fileBytes - start : 0;
    return left < range ? left : range;
}

bool criFsReadStart(CriFsStream *s, uint32_t sector, uint32_t count, void *dst)
{
    if (!s || !dst)
        return false;
    std::lock_guard<std::mutex> lk(s_lock);
    if (s->queued || s->busy)
        return false;
    s->dst = static_cast<uint8_t *>(dst);
    s->sector = sector;
    s->count = count;
    s->stopRequested = false;
    s->transferred.store(0);
    s->status.store(CRIFS_STAT_READING);
    s->queued = true;
    s_queue.push_back(s);
    s_wake.notify_all();
    return true;
}

CriFsStatus criFsStatus(const CriFsStream *s)
{
    return s ? CriFsStatus(s->status.load()) : CRIFS_STAT_ERROR;
}

uint32_t criFsTransferred(const CriFsStream *s) { return s ? s->transferred.load() : 0; }

void criFsStop(CriFsStream *s)
{
    if (!s)
        return;
    std::unique_lock<std::mutex> lk(s_lock);
    if (s->queued) {
        criFsUnqueue(s);
        s->status.store(CRIFS_STAT_STOP);
    }
    if (s->busy) {
        s->stopRequested = true;
        s_wake.wait(lk, [s] { return !s->busy; });
    }
    s->stopRequested = false;
    s->dst = nullptr;
    if (s->status.load() == CRIFS_STAT_READING)
        s->status.store(CRIFS_STAT_STOP);
}

void criFsServerStep(void)
{
    std::unique_lock<std::mutex> lk(s_lock);
    if (s_running != CRIFS_SERVER_STEP)
        return;
    while (!s_queue.empty()) {
        CriFsStream *s = s_queue.front();
        s_queue.pop_front();
        s->queued = false;
        s->busy = true;
        criFsRun(s, lk);
    }
}

void criFsInjectReadErrors(uint32_t n)
{
    std::lock_guard<std::mutex> lk(s_lock);
    s_failReads = n;
}

uint32_t criFsOpenCount(void) { return s_openCount.load(); }
