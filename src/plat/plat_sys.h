// Platform layer: facts of the system answered by plain POSIX calls, the
// same for every back end.  Tests redirect the registry file and the user
// and host names through the setters below.
#pragma once

#include <cstddef>
#include <cstdint>

// Full path of the running program; false when it cannot be found.
bool platExePath(char *out, size_t size);
// True when the program's own folder lies on an optical disc (ISO 9660 or
// UDF).  Temporary file systems are not refused: tests and containers run there.
bool platOnOpticalMedia();
bool platChdir(const char *dir);

// Single-instance lock, one per install folder: flock on a file in it.  The
// kernel drops the lock when the process ends, however it ends.
enum PlatLockResult : uint8_t { PLAT_LOCK_ACQUIRED, PLAT_LOCK_HELD, PLAT_LOCK_FAILED };
PlatLockResult platInstanceLock(const char *installDir);
void platInstanceUnlock();
// The separate settings program counts as running while some process holds
// the lock on "<installDir>.settings.lock"; no such program exists here.
bool platSettingsToolRunning(const char *installDir);

// Registry stand-in: a read-only INI file, "registry.ini" beside the program:
//   [HKLM\<key path>]
//   name=value
// A value is found by key path and name (case-insensitive).  A file that
// others may write is refused, since it decides where the game writes.
bool platRegistryReadString(const char *keyPath, const char *name, char *out, size_t size);
bool platRegistryReadDword(const char *keyPath, const char *name, uint32_t *out);
// Null restores "registry.ini" beside the program.
void platRegistrySetPath(const char *path);

// User and computer names as the system reports them (may be long or empty);
// false when unknown.
bool platUserName(char *out, size_t size);
bool platHostName(char *out, size_t size);
// Tests replace the names; null restores the system's answer.  An empty
// string makes the call fail.
void platSetNameOverride(const char *user, const char *host);

// Primary language of the user's locale as a Windows primary language id
// (English 9, German 7, Spanish 10, French 12, Italian 16, Japanese 17,
// Dutch 19, Portuguese 22).  Null restores the system locale.
int32_t platLocaleLanguage();
void platSetLocaleOverride(const char *localeName);

struct PlatLocalTime {
    int32_t year, month, day, hour, minute, second;
};
bool platLocalTime(PlatLocalTime *out);

// Writes a whole file through "<path>.tmp", fsync and rename, so the old
// file survives any failure; false (and errno kept) when anything failed.
bool platWriteFileAtomic(const char *path, const void *data, size_t size);

// The real monotonic clock and sleep, used by the real back ends.
uint64_t platMonotonicNs();
void platRealSleepMs(uint32_t ms);
