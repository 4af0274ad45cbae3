// POSIX answers to the system questions of the shell.
#include "plat/plat_sys.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ctime>
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <sched.h>
#include <strings.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

// Answers the shell's questions about paths, locks, settings, names, language, files and time with
// POSIX calls. Reading goes through platOpenRegular, which accepts regular files, and
// platReadOpenFile, which loads one up to a limit; the registry lookups build on both and cache
// the text. The file helpers report failure through errno, so cleanup code saves it across close
// and unlink, while the registry keeps its reason as text in s_registryError. The instance lock,
// the registry cache and the overrides are static state without locking.
enum : long { ISO9660_MAGIC = 0x9660, UDF_MAGIC = 0x15013346 };

static bool copyOut(char *out, size_t size, const char *src)
{
    // Copies whole or not at all: text of 4 characters needs a size of at least 5, and a shorter
    // buffer is left untouched.
    size_t n = std::strlen(src);
    if (!out || size == 0 || n >= size)
        return false;
    std::memcpy(out, src, n + 1);
    return true;
}

bool platExePath(char *out, size_t size)
{
    char buf[PATH_MAX];
    // readlink does not terminate its result; the byte held back leaves room for the zero added
    // below.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return false;
    buf[n] = 0;
    return copyOut(out, size, buf);
}

bool platOnOpticalMedia()
{
    char path[PATH_MAX];
    if (!platExePath(path, sizeof path))
        return false;
    char *slash = std::strrchr(path, '/');
    // Cuts after the slash, not at it, so a program directly in the root still leaves "/" rather
    // than an empty path.
    if (slash)
        slash[1] = 0;
    struct statfs fs;
    if (statfs(path, &fs) != 0)
        return false;
    return long(fs.f_type) == ISO9660_MAGIC || long(fs.f_type) == UDF_MAGIC;
}

bool platChdir(const char *dir) { return dir && chdir(dir) == 0; }

// ---------------------------------------------------------------- locks

static int s_lockFd = -1;

static std::string inDir(const char *dir, const char *name)
{
    // A null folder means the current one. "/opt/game" and "/opt/game/" give the same path.
    std::string p = dir ? dir : "./";
    if (p.empty() || p.back() != '/')
        p += '/';
    return p + name;
}

PlatLockResult platInstanceLock(const char *installDir)
{
    // Drops our own lock first: flock treats a second opening of the file as a rival even within
    // one process, so a repeated call would report PLAT_LOCK_HELD. The old lock is gone even if
    // this call then fails.
    platInstanceUnlock();
    // The lock belongs inside an install folder: never at the root, and a
    // link put in its place is not followed out of the folder.
    if (!installDir || !*installDir || std::strspn(installDir, "/") == std::strlen(installDir))
        return PLAT_LOCK_FAILED;
    std::string path = inDir(installDir, ".touchline.lock");
    // O_CLOEXEC matters here because a flock lives as long as any copy of the descriptor; a child
    // program that inherited it would keep the lock after this process ends.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0)
        return PLAT_LOCK_FAILED;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return PLAT_LOCK_FAILED;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may change errno, and the value separates a lock held elsewhere from
        // other failures.
        int err = errno;
        close(fd);
        return err == EWOULDBLOCK ? PLAT_LOCK_HELD : PLAT_LOCK_FAILED;
    }
    // The descriptor stays open on purpose, as closing it releases the lock. The system does so
    // too when the process ends.
    s_lockFd = fd;
    return PLAT_LOCK_ACQUIRED;
}

void platInstanceUnlock()
{
    // The lock file itself stays in the folder; its existence means nothing, only the lock on it
    // does.
    if (s_lockFd >= 0)
        close(s_lockFd);
    s_lockFd = -1;
}

bool platSettingsToolRunning(const char *installDir)
{
    std::string path = inDir(installDir, ".settings.lock");
    int fd = platOpenRegular(path.c_str());
    if (fd < 0)
        return false;
    // A shared request fails with EWOULDBLOCK while someone holds the exclusive lock. Being
    // shared, two probes at once do not take each other for the tool. The close below gives up a
    // lock gained here.
    bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

// ------------------------------------------------------------- registry

static std::string s_registryPath;

struct RegistryCache;
static void registryForget();

void platRegistrySetPath(const char *path)
{
    // Null or an empty path goes back to the default beside the executable.
    s_registryPath = path ? path : "";
    registryForget();
}

static std::string registryPath()
{
    if (!s_registryPath.empty())
        return s_registryPath;
    char exe[PATH_MAX];
    // Without a known executable path, the file is looked for in the current folder.
    if (!platExePath(exe, sizeof exe))
        return "registry.ini";
    char *slash = std::strrchr(exe, '/');
    if (slash)
        slash[1] = 0;
    return std::string(exe) + "registry.ini";
}

static std::string trim(const std::string &s)
{
    // Carriage returns count as blanks, so files with CRLF line ends read the same.
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

static std::string s_registryError;

// The pointer is into a string that later registry reads change, so copy the text to keep it.
const char *platRegistryLastError() { return s_registryError.c_str(); }

// The file as last read, and what it was when read: a lookup reads it again
// only when it changed (the language screen asks many times a second).
struct RegistryCache {
    std::string path;
    // Taken from the open descriptor before reading, so it describes the file the text came from.
    struct stat st;
    bool        valid;
    std::string text;    // the file's bytes, or empty with `error` set
    std::string error;   // why the file cannot be used
};
static RegistryCache s_registryCache;

static void registryForget() { s_registryCache.valid = false; }

static bool sameFile(const struct stat &a, const struct stat &b)
{
    // A replaced file shows in the inode, a rewritten one in size or times. The mode counts
    // because it decides whether the file may be used, and the change time catches edits that put
    // the modification time back.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mode == b.st_mode &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The registry file's text, read again only when the file changed; null
// with s_registryError set when it cannot be used.
static const std::string *registryText()
{
    RegistryCache &c = s_registryCache;
    std::string path = registryPath();
    struct stat now;
    // A refusal is cached like a good text and its message is set again, so an unusable file is
    // not reread until it changes.
    if (c.valid && c.path == path && stat(path.c_str(), &now) == 0 && sameFile(now, c.st))
        return c.error.empty() ? &c.text : (s_registryError = c.error, nullptr);
    c.valid = false;
    c.path = path;
    c.text.clear();
    c.error.clear();
    int fd = platOpenRegular(path.c_str());
    uint8_t *bytes = nullptr;
    size_t size = 0;
    // A file that cannot be opened has no identity to compare: it is tried
    // again on the next lookup.
    bool known = fd >= 0 && fstat(fd, &c.st) == 0;
    if (!known) {
        c.error = path + ": " + platFileErrorText(errno);
    } else if (c.st.st_mode & S_IWOTH) {
        // Tested before any byte is read. The mode is part of the cached identity, so a chmod is
        // noticed on the next lookup.
        c.error = path + ": others may write it, so it is not used";
    } else if (!platReadOpenFile(fd, PLAT_REGISTRY_MAX_BYTES, &bytes, &size)) {
        char why[PATH_MAX + 64];
        // errno comes from the failed reader, and EFBIG gets a message that names the limit.
        platFileRefusal(why, sizeof why, path.c_str(), errno, PLAT_REGISTRY_MAX_BYTES);
        c.error = why;
        fd = -1;   // closed by the reader
    } else {
        c.text.assign(reinterpret_cast<const char *>(bytes), size);
        delete[] bytes;
        fd = -1;
    }
    // Reached with an open descriptor when fstat failed or the file was refused for its mode; the
    // other branches have set it to -1.
    if (fd >= 0)
        close(fd);
    c.valid = known;
    if (!c.error.empty()) {
        s_registryError = c.error;
        return nullptr;
    }
    return &c.text;
}

// Finds name in section "HKLM\<keyPath>".
static bool registryLookup(const char *keyPath, const char *name, std::string *value)
{
    if (!keyPath || !name)
        return false;
    const std::string *text = registryText();
    if (!text)
        return false;
    std::string section = std::string("HKLM\\") + keyPath;
    bool inSection = false, found = false;
    // The first match wins over later duplicates. A section may appear several times in the file,
    // and each part is searched.
    for (size_t at = 0; !found && at < text->size();) {
        size_t end = text->find('\n', at);
        // The last line may lack its line end.
        if (end == std::string::npos)
            end = text->size();
        // A NUL byte inside a line ends it.
        std::string l = trim(std::string(text->c_str() + at, strnlen(text->c_str() + at, end - at)));
        at = end + 1;
        if (l.empty() || l[0] == ';' || l[0] == '#')
            continue;
        if (l[0] == '[') {
            size_t close = l.find(']');
            // Any header ends the previous section, and one without a closing bracket matches
            // nothing. The npos test must come first, since the length passed to substr depends on
            // it.
            inSection = close != std::string::npos &&
                        strcasecmp(trim(l.substr(1, close - 1)).c_str(), section.c_str()) == 0;
            continue;
        }
        // Splits at the first equals sign, so "mode = a=b" has the name "mode" and the value
        // "a=b".
        size_t eq = l.find('=');
        if (!inSection || eq == std::string::npos)
            continue;
        if (strcasecmp(trim(l.substr(0, eq)).c_str(), name) == 0) {
            *value = trim(l.substr(eq + 1));
            found = true;
        }
    }
    // A successful lookup clears the error of an earlier one; a failed lookup tells which file,
    // name and section were tried.
    if (found)
        s_registryError.clear();
    else
        s_registryError = s_registryCache.path + ": no " + name + " in [" + section + "]";
    return found;
}

bool platRegistryReadString(const char *keyPath, const char *name, char *out, size_t size)
{
    std::string v;
    if (!registryLookup(keyPath, name, &v))
        return false;
    // A value that does not fit is refused rather than cut, and out keeps its old content.
    if (!copyOut(out, size, v.c_str())) {
        s_registryError = registryPath() + ": " + name + " is too long";
        return false;
    }
    return true;
}

bool platRegistryReadDword(const char *keyPath, const char *name, uint32_t *out)
{
    std::string v;
    if (!registryLookup(keyPath, name, &v))
        return false;
    char *end = nullptr;
    errno = 0;
    unsigned long n = std::strtoul(v.c_str(), &end, 10);
    // strtoul needs help here. It returns 0 for empty text, wraps negative numbers and stops
    // quietly at other characters, so "12x" shows in *end. Where long has 64 bits, 4294967296
    // converts without an error and the range test catches it.
    if (v.empty() || v[0] == '-' || errno || *end || n > 0xffffffffUL) {
        // The quoted value is cut to 32 characters to keep the message short.
        s_registryError = s_registryCache.path + ": " + name + "=" + v.substr(0, 32) +
                          " is not a whole number from 0 to 4294967295";
        return false;
    }
    *out = uint32_t(n);
    return true;
}

// ---------------------------------------------------------------- names

static bool s_namesOverridden;
static std::string s_userOverride, s_hostOverride;

void platSetNameOverride(const char *user, const char *host)
{
    // One name given switches both to the override: with a user and a null host, platHostName
    // fails instead of asking the system. Two nulls end the override.
    s_namesOverridden = user || host;
    s_userOverride = user ? user : "";
    s_hostOverride = host ? host : "";
}

bool platUserName(char *out, size_t size)
{
    if (s_namesOverridden)
        return !s_userOverride.empty() && copyOut(out, size, s_userOverride.c_str());
    struct passwd pw, *res = nullptr;
    char buf[4096];
    // getpwuid_r returns 0 with a null result when the user has no entry, so both are tested. The
    // name points into buf and must be copied before returning.
    if (getpwuid_r(geteuid(), &pw, buf, sizeof buf, &res) != 0 || !res || !res->pw_name)
        return false;
    return copyOut(out, size, res->pw_name);
}

bool platHostName(char *out, size_t size)
{
    if (s_namesOverridden)
        return !s_hostOverride.empty() && copyOut(out, size, s_hostOverride.c_str());
    char buf[256];
    if (gethostname(buf, sizeof buf) != 0)
        return false;
    // gethostname need not terminate a name that it had to cut.
    buf[sizeof buf - 1] = 0;
    return copyOut(out, size, buf);
}

// --------------------------------------------------------------- locale

static std::string s_localeOverride;

// Null or empty text goes back to the environment.
void platSetLocaleOverride(const char *localeName) { s_localeOverride = localeName ? localeName : ""; }

int32_t platLocaleLanguage()
{
    std::string name = s_localeOverride;
    if (name.empty()) {
        const char *cur = std::setlocale(LC_MESSAGES, nullptr);
        // The program's locale stays "C"; ask the environment's without keeping it.
        const char *env = std::getenv("LC_ALL");
        // An empty variable counts as unset and the next is tried, in the order LC_ALL,
        // LC_MESSAGES, LANG.
        if (!env || !*env)
            env = std::getenv("LC_MESSAGES");
        if (!env || !*env)
            env = std::getenv("LANG");
        name = env && *env ? env : (cur ? cur : "C");
    }
    static const struct {
        const char *iso;
        int32_t     id;
    } table[] = {{"de", 7}, {"en", 9}, {"es", 10}, {"fr", 12}, {"it", 16},
                 {"ja", 17}, {"nl", 19}, {"pt", 22}};
    // Keeps the part before the territory, encoding or modifier: "de_AT.UTF-8" becomes "de" and
    // gives 7. "C" is not in the table and falls through to 9, the entry for English.
    std::string lang = name.substr(0, name.find_first_of("_.@"));
    for (const auto &row : table)
        if (strcasecmp(lang.c_str(), row.iso) == 0)
            return row.id;
    return 9;
}

bool platLocalTime(PlatLocalTime *out)
{
    time_t now = time(nullptr);
    struct tm tm;
    if (now == time_t(-1) || !localtime_r(&now, &tm))
        return false;
    // struct tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    out->year = tm.tm_year + 1900;
    out->month = tm.tm_mon + 1;
    out->day = tm.tm_mday;
    out->hour = tm.tm_hour;
    out->minute = tm.tm_min;
    out->second = tm.tm_sec;
    return true;
}

// ---------------------------------------------------------------- files

int platOpenRegular(const char *path)
{
    if (!path) {
        errno = ENOENT;
        return -1;
    }
    // O_NONBLOCK keeps the open from hanging on a pipe without a writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. The type can only be tested after opening.
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st;
    int err = 0;
    // Asks the descriptor, not the path, so the file tested is the file that will be read even if
    // the name changes meanwhile.
    if (fstat(fd, &st) != 0)
        err = errno;
    else if (S_ISDIR(st.st_mode))
        err = EISDIR;
    else if (!S_ISREG(st.st_mode))
        err = PLAT_ENOTREG;
    if (err) {
        close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

FILE *platFopenRegular(const char *path)
{
    int fd = platOpenRegular(path);
    if (fd < 0)
        return nullptr;
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // to close.
    FILE *f = fdopen(fd, "rb");
    if (!f) {
        int err = errno;
        close(fd);
        errno = err;
    }
    return f;
}

const char *platFileErrorText(int err)
{
    // These codes get plain wording before strerror is asked; PLAT_ENOTREG is this layer's own
    // code for files of the wrong kind.
    if (err == EISDIR)
        return "is a folder, not a file";
    if (err == PLAT_ENOTREG)
        return "is not a regular file (a pipe or a device)";
    if (err == EFBIG)
        return "is too large";
    return std::strerror(err);
}

bool platReadOpenFile(int fd, uint64_t maxBytes, uint8_t **out, size_t *size)
{
    *out = nullptr;
    *size = 0;
    struct stat st;
    // Takes over fd: every path from here closes it, so the caller must not.
    if (fstat(fd, &st) != 0 || uint64_t(st.st_size) > maxBytes) {
        close(fd);
        errno = EFBIG;
        return false;
    }
    size_t want = size_t(st.st_size);
    // An empty file still gets one byte, so success gives a non-null buffer. The caller frees it
    // with delete[].
    uint8_t *buf = new (std::nothrow) uint8_t[want ? want : 1];
    if (!buf) {
        close(fd);
        errno = ENOMEM;
        return false;
    }
    size_t got = 0;
    int err = 0;
    // read may return less than asked, so it repeats until the size found above is reached. A
    // signal repeats the read, and end of file leaves the loop without an error.
    while (got < want) {
        ssize_t r = read(fd, buf + got, want - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            err = errno;
        if (r <= 0)
            break;
        got += size_t(r);
    }
    close(fd);
    if (err) {
        delete[] buf;
        errno = err;
        return false;
    }
    // A file that shrank while it was read is taken as far as it went; one
    // that grew is taken as long as it was.
    *out = buf;
    *size = got;
    return true;
}

bool platReadRegularFile(const char *path, uint64_t maxBytes, uint8_t **out, size_t *size)
{
    *out = nullptr;
    *size = 0;
    int fd = platOpenRegular(path);
    // out and size are already cleared, so they are null and 0 if the open fails and the reader is
    // not called.
    return fd >= 0 && platReadOpenFile(fd, maxBytes, out, size);
}

void platFileRefusal(char *out, size_t size, const char *path, int err, uint64_t maxBytes)
{
    if (err == EFBIG)
        std::snprintf(out, size, "%s: is larger than its limit of %llu bytes", path,
                      static_cast<unsigned long long>(maxBytes));
    else
        std::snprintf(out, size, "%s: %s", path, platFileErrorText(err));
}

bool platReadLine(FILE *f, char **line, size_t *cap)
{
    // getline allocates and grows the buffer, so line and cap are passed again for each line and
    // the caller frees the buffer at the end. End of file and a read error both give false.
    ssize_t n = getline(line, cap, f);
    if (n < 0)
        return false;
    // The line feed must go first, or the carriage return of a CRLF pair would not be last.
    if (n > 0 && (*line)[n - 1] == '\n')
        (*line)[--n] = 0;
    if (n > 0 && (*line)[n - 1] == '\r')
        (*line)[--n] = 0;
    return true;
}

void platSyncParent(const char *path)
{
    std::string dir = path ? path : "";
    // Trailing slashes go first, so "a/b/" names the parent "a" and not "a/b".
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    size_t slash = dir.rfind('/');
    // "x" gives ".", "/x" gives "/" and "/a/b" gives "/a".
    dir = slash == std::string::npos ? "." : slash == 0 ? "/" : dir.substr(0, slash);
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // A new or renamed entry survives a power loss only once its folder is synced. Failures
        // are ignored: the entry itself has already been made.
        fsync(fd);
        close(fd);
    }
}

bool platMakeDir(const char *path)
{
    // Makes one level; a missing parent is a failure.
    if (mkdir(path, 0755) == 0) {
        platSyncParent(path);
        return true;
    }
    if (errno != EEXIST)
        return false;
    struct stat st;
    // stat follows links, so a link to a folder counts as an existing folder.
    if (stat(path, &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

namespace {
bool s_failWrites;   // tests: every atomic write fails as on a full disc
}

void platSetWriteFailure(bool fail)
{
    s_failWrites = fail;
}

bool platWriteFileAtomic(const char *path, const void *data, size_t size)
{
    if (s_failWrites) {
        errno = ENOSPC;
        return false;
    }
    // A fresh, unique temporary name beside the file: nothing the user or
    // a failed run left there is touched, followed or waited on.
    std::string tmp = std::string(path) + ".XXXXXX";
    // Replaces the X characters in tmp itself, which is why the later calls can use that name.
    int fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const char *p = static_cast<const char *>(data);
    size_t left = size;
    // mkostemp creates the file readable by its owner alone; this gives it the usual mode before
    // it takes the final name.
    bool ok = fchmod(fd, 0644) == 0;
    while (ok && left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing counts as a failure, or the loop might not end.
        ok = n > 0;
        if (ok) {
            p += n;
            left -= size_t(n);
        }
    }
    // The data must reach the disc before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && fsync(fd) == 0;
    int err = errno;
    // close stands first in the expression so that it runs after an earlier failure too.
    ok = close(fd) == 0 && ok;
    // Readers see the old file or the complete new one. The temporary file is in the same folder,
    // as rename cannot cross file systems.
    ok = ok && rename(tmp.c_str(), path) == 0;
    if (!ok) {
        err = errno ? errno : err;
        // Removes the temporary file; errno is set again afterwards because unlink may change it.
        unlink(tmp.c_str());
        errno = err;
        return false;
    }
    platSyncParent(path);
    return true;
}

// ---------------------------------------------------------------- clock

uint64_t platMonotonicNs()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Seconds are widened before multiplying, so the product does not overflow a narrower type.
    return uint64_t(ts.tv_sec) * 1000000000u + uint64_t(ts.tv_nsec);
}

void platRealSleepMs(uint32_t ms)
{
    if (ms == 0) {
        sched_yield();
        return;
    }
    struct timespec ts;
    ts.tv_sec = ms / 1000;
    // The nanoseconds must stay below one billion, so 2500 ms becomes 2 s and 500000000 ns.
    ts.tv_nsec = long(ms % 1000) * 1000000L;
    // An interrupted sleep writes the time left back into ts and goes on with it, so signals do
    // not shorten the sleep. The error comes as the return value, not in errno.
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &ts, &ts) == EINTR) {
    }
}
