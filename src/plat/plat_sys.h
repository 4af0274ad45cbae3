// Platform layer: facts of the system answered by plain POSIX calls, the
// same for every back end.  Tests redirect the registry file and the user
// and host names through the setters below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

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
// Lines are read whole, of any length, with "\n" or "\r\n" ends; a name
// counts only at the start of its line (after blanks).  A file larger than
// PLAT_REGISTRY_MAX_BYTES is refused unread.  The file is read once and
// again only when it changes (a lookup compares its identity, size and
// times), so frequent lookups cost no reading.
const uint64_t PLAT_REGISTRY_MAX_BYTES = 64u << 10;
bool platRegistryReadString(const char *keyPath, const char *name, char *out, size_t size);
bool platRegistryReadDword(const char *keyPath, const char *name, uint32_t *out);
// Null restores "registry.ini" beside the program.
void platRegistrySetPath(const char *path);
// Why the last registry read failed, as one line naming the file
// ("/opt/game/registry.ini: is a folder, not a file"); "" after a success.
const char *platRegistryLastError();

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

// Writes a whole file through a new temporary file "<path>.XXXXXX" (a
// unique name, so no file of the user's is touched), fsync, rename and an
// fsync of the folder holding it, so the old file survives any failure and
// the new name survives a power loss; false (and errno kept) when anything
// failed, and then no temporary file is left.
bool platWriteFileAtomic(const char *path, const void *data, size_t size);
// Tests: while set, every atomic write fails (ENOSPC) and changes nothing.
void platSetWriteFailure(bool fail);
// Flushes the folder holding `path` (its directory entries: a rename or a
// new folder).  Some file systems refuse to open a folder for this; that
// is no failure of the caller's write, so nothing is returned.
void platSyncParent(const char *path);
// Creates a folder (mode 0755) unless it exists, then flushes its parent.
// False when it cannot be made or the name is taken by something else.
bool platMakeDir(const char *path);

// Files named by the program or a user are opened so that the open cannot
// block: O_NONBLOCK keeps a FIFO or a device from holding it, and fstat then
// refuses anything but a regular file.  Returns the descriptor (read only,
// close-on-exec), or -1 with errno set; a folder gives EISDIR and any other
// kind of file PLAT_ENOTREG.
enum : int { PLAT_ENOTREG = 0x10000 };
int platOpenRegular(const char *path);
// The same as a stdio stream for reading ("rb"); null with errno set.
FILE *platFopenRegular(const char *path);
// What went wrong, for a message "<file>: <text>": "is a folder, not a
// file", "is not a regular file (a pipe or a device)", else strerror(err).
const char *platFileErrorText(int err);
// Reads a whole regular file of at most maxBytes into a buffer from new[];
// false with errno set (EFBIG when it is longer).  *out is delete[]d by
// the caller.
bool platReadRegularFile(const char *path, uint64_t maxBytes, uint8_t **out, size_t *size);
// The same over a descriptor from platOpenRegular, which it closes.
bool platReadOpenFile(int fd, uint64_t maxBytes, uint8_t **out, size_t *size);
// The one-line reason a file was refused, "<path>: <text>", naming the
// limit when the file was too large ("<path>: is larger than its limit of
// 8388608 bytes").
void platFileRefusal(char *out, size_t size, const char *path, int err, uint64_t maxBytes);

// Reads the next whole line of any length from f into *line, without its
// end ("\n", or "\r\n"); false at the end of the file.  The caller frees
// *line with free().  A NUL byte inside a line ends what the caller sees.
bool platReadLine(FILE *f, char **line, size_t *cap);

// The real monotonic clock and sleep, used by the real back ends.
uint64_t platMonotonicNs();
void platRealSleepMs(uint32_t ms);
