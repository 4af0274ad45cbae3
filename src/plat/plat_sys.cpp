// POSIX answers to the system questions of the shell.
#include "plat/plat_sys.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

enum : long { ISO9660_MAGIC = 0x9660, UDF_MAGIC = 0x15013346 };

static bool copyOut(char *out, size_t size, const char *src)
{
    size_t n = std::strlen(src);
    if (!out || size == 0 || n >= size)
        return false;
    std::memcpy(out, src, n + 1);
    return true;
}

bool platExePath(char *out, size_t size)
{
    char buf[PATH_MAX];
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
    std::string p = dir ? dir : "./";
    if (p.empty() || p.back() != '/')
        p += '/';
    return p + name;
}

PlatLockResult platInstanceLock(const char *installDir)
{
    platInstanceUnlock();
    std::string path = inDir(installDir, ".touchline.lock");
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return PLAT_LOCK_FAILED;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        close(fd);
        return err == EWOULDBLOCK ? PLAT_LOCK_HELD : PLAT_LOCK_FAILED;
    }
    s_lockFd = fd;
    return PLAT_LOCK_ACQUIRED;
}

void platInstanceUnlock()
{
    if (s_lockFd >= 0)
        close(s_lockFd);
    s_lockFd = -1;
}

bool platSettingsToolRunning(const char *installDir)
{
    std::string path = inDir(installDir, ".settings.lock");
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

// ------------------------------------------------------------- registry

static std::string s_registryPath;

void platRegistrySetPath(const char *path) { s_registryPath = path ? path : ""; }

static std::string registryPath()
{
    if (!s_registryPath.empty())
        return s_registryPath;
    char exe[PATH_MAX];
    if (!platExePath(exe, sizeof exe))
        return "registry.ini";
    char *slash = std::strrchr(exe, '/');
    if (slash)
        slash[1] = 0;
    return std::string(exe) + "registry.ini";
}

static std::string trim(const std::string &s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Finds name in section "HKLM\<keyPath>"; the file is re-read on every call,
// which is rare (start-up and language checks).
static bool registryLookup(const char *keyPath, const char *name, std::string *value)
{
    if (!keyPath || !name)
        return false;
    std::string path = registryPath();
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || (st.st_mode & S_IWOTH)) {
        std::fclose(f);
        return false;
    }
    std::string section = std::string("HKLM\\") + keyPath;
    bool inSection = false, found = false;
    char line[2048];
    while (!found && std::fgets(line, sizeof line, f)) {
        std::string l = trim(line);
        if (l.empty() || l[0] == ';' || l[0] == '#')
            continue;
        if (l[0] == '[') {
            size_t close = l.find(']');
            inSection = close != std::string::npos &&
                        strcasecmp(trim(l.substr(1, close - 1)).c_str(), section.c_str()) == 0;
            continue;
        }
        size_t eq = l.find('=');
        if (!inSection || eq == std::string::npos)
            continue;
        if (strcasecmp(trim(l.substr(0, eq)).c_str(), name) == 0) {
            *value = trim(l.substr(eq + 1));
            found = true;
        }
    }
    std::fclose(f);
    return found;
}

bool platRegistryReadString(const char *keyPath, const char *name, char *out, size_t size)
{
    std::string v;
    return registryLookup(keyPath, name, &v) && copyOut(out, size, v.c_str());
}

bool platRegistryReadDword(const char *keyPath, const char *name, uint32_t *out)
{
    std::string v;
    if (!registryLookup(keyPath, name, &v) || v.empty())
        return false;
    char *end = nullptr;
    errno = 0;
    unsigned long n = std::strtoul(v.c_str(), &end, 10);
    if (errno || *end || n > 0xffffffffUL)
        return false;
    *out = uint32_t(n);
    return true;
}

// ---------------------------------------------------------------- names

static bool s_namesOverridden;
static std::string s_userOverride, s_hostOverride;

void platSetNameOverride(const char *user, const char *host)
{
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
    buf[sizeof buf - 1] = 0;
    return copyOut(out, size, buf);
}

// --------------------------------------------------------------- locale

static std::string s_localeOverride;

void platSetLocaleOverride(const char *localeName) { s_localeOverride = localeName ? localeName : ""; }

int32_t platLocaleLanguage()
{
    std::string name = s_localeOverride;
    if (name.empty()) {
        const char *cur = std::setlocale(LC_MESSAGES, nullptr);
        // The program's locale stays "C"; ask the environment's without keeping it.
        const char *env = std::getenv("LC_ALL");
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
    out->year = tm.tm_year + 1900;
    out->month = tm.tm_mon + 1;
    out->day = tm.tm_mday;
    out->hour = tm.tm_hour;
    out->minute = tm.tm_min;
    out->second = tm.tm_sec;
    return true;
}

// ---------------------------------------------------------------- files

bool platWriteFileAtomic(const char *path, const void *data, size_t size)
{
    std::string tmp = std::string(path) + ".tmp";
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const char *p = static_cast<const char *>(data);
    size_t left = size;
    bool ok = true;
    while (ok && left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok) {
            p += n;
            left -= size_t(n);
        }
    }
    ok = ok && fsync(fd) == 0;
    int err = errno;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tmp.c_str(), path) == 0;
    if (!ok) {
        err = errno ? errno : err;
        unlink(tmp.c_str());
        errno = err;
    }
    return ok;
}

// ---------------------------------------------------------------- clock

uint64_t platMonotonicNs()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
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
    ts.tv_nsec = long(ms % 1000) * 1000000L;
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &ts, &ts) == EINTR) {
    }
}
