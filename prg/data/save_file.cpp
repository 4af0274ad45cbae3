// Save block format and the file layer over the slot folders.
#include "prg/data/save_file.h"

#include "plat/plat_sys.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns fixed-size byte images into save files and back, under folders below one shared root path.
// A store checks the arguments, builds header and scrambled body in a heap buffer, then creates
// the folders and hands the block to the platform's atomic write. A load bounds the file's size,
// reads it whole and lets the decoder check it before the caller's buffer is written. Every path
// is built from this root, so changing it redirects all later calls.
char s_root[SAV_PATH_MAX] = ".";

// The scramble stream: a 32-bit linear congruential generator whose seed
// depends on the kind, so a body cannot be read back as another kind.
uint32_t streamSeed(uint8_t kind) { return 0x7a3c5e91u ^ (uint32_t(kind) * 0x01000193u); }
// Arithmetic wraps modulo 2^32 by design. Callers take only the top byte of each state, because
// the low bits of such a generator repeat with short periods.
uint32_t streamNext(uint32_t x) { return x * 1664525u + 1013904223u; }

// Sum of the plain bytes of a scrambled body, without writing anything.
uint16_t scrambledSum(const uint8_t *bytes, size_t n, uint8_t kind)
{
    uint32_t x = streamSeed(kind);
    uint32_t sum = 0;
    for (size_t i = 0; i < n; i++) {
        x = streamNext(x);
        sum += uint8_t(bytes[i] ^ (x >> 24));
    }
    // The sum keeps its low 16 bits: 300 bytes of 255 add up to 76500 and give 10964. This must
    // reduce exactly as savByteSum does, or sound files would fail the check.
    return uint16_t(sum);
}

// A new folder is flushed into its parent at once, like a renamed file.
int makeDir(const char *path) { return platMakeDir(path) ? 1 : 0; }

// Creates "<root>/save" and "<root>/save/folder<n>".
int makeFolders(int folder, char *path, size_t cap)
{
    char save[SAV_PATH_MAX];
    int n = std::snprintf(save, sizeof save, "%s/save", s_root);
    // snprintf returns the length it wanted to write, so a result equal to the buffer size already
    // means the text was cut.
    if (n < 0 || size_t(n) >= sizeof save)
        return 0;
    if (!makeDir(save))
        return 0;
    return savFolderPath(folder, path, cap) && makeDir(path);
}

// Refuses an empty name or one with a slash, so the result is always an entry directly inside the
// slot folder.
int joinName(int folder, const char *name, const char *suffix, char *out, size_t cap)
{
    char dir[SAV_PATH_MAX];
    if (!name || !*name || std::strchr(name, '/') || !savFolderPath(folder, dir, sizeof dir))
        return 0;
    int n = std::snprintf(out, cap, "%s/%s%s", dir, name, suffix);
    return n > 0 && size_t(n) < cap;
}

}  // namespace

const char *savStatusText(SavStatus s)
{
    switch (s) {
    case SAV_OK:           return "ok";
    case SAV_MISSING:      return "no save file";
    case SAV_TRUNCATED:    return "save file is truncated";
    case SAV_DAMAGED:      return "save file is damaged";
    case SAV_BAD_SUM:      return "save file byte sum differs";
    case SAV_BAD_VERSION:  return "save file is of another version";
    case SAV_IO_ERROR:     return "save file could not be read or written";
    case SAV_BAD_ARGUMENT: return "bad save request";
    }
    return "unknown save status";
}

// ---------------------------------------------------------------------------
// Block format
// ---------------------------------------------------------------------------

uint16_t savByteSum(const uint8_t *bytes, size_t n)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < n; i++)
        sum += bytes[i];
    return uint16_t(sum);
}

// The stream restarts at the first byte on each call, so a body must be passed whole; scrambling
// it in pieces would give different bytes.
void savScramble(uint8_t *bytes, size_t n, uint8_t kind)
{
    uint32_t x = streamSeed(kind);
    for (size_t i = 0; i < n; i++) {
        x = streamNext(x);
        bytes[i] ^= uint8_t(x >> 24);
    }
}

// The sum is taken from the plain body before scrambling. `body` may be null when n is 0, and it
// must not overlap `out`, since both copies use memcpy.
void savBlockEncode(uint8_t kind, uint8_t version, const uint8_t *body, size_t n, uint8_t *out)
{
    SaveBlockHeader h;
    h.length = uint32_t(n);
    h.sum = savByteSum(body, n);
    h.version = version;
    h.kind = kind;
    std::memcpy(out, &h, sizeof h);
    if (n)
        std::memcpy(out + sizeof h, body, n);
    savScramble(out + sizeof h, n, kind);
}

SavStatus savBlockDecode(const uint8_t *file, size_t fileSize, uint8_t kind, uint8_t version,
                         uint8_t *out, size_t outSize)
{
    SaveBlockHeader h;
    if (!file || fileSize < sizeof h)
        return SAV_TRUNCATED;
    std::memcpy(&h, file, sizeof h);
    if (h.kind != kind)
        return SAV_DAMAGED;
    // Checked before the lengths, so a block of another version with a different body size is
    // reported as a version mismatch, not as damage.
    if (h.version != version)
        return SAV_BAD_VERSION;
    size_t have = fileSize - sizeof h;
    if (h.length > have)
        return SAV_TRUNCATED;
    // With outSize 100, a 58-byte file whose header says 100 has 50 body bytes and is truncated
    // above; one whose header says 50 is consistent but fails here.
    if (h.length < have || h.length != outSize)
        return SAV_DAMAGED;
    const uint8_t *body = file + sizeof h;
    // A separate pass over the scrambled bytes, so `out` is not touched until the sum has matched.
    if (scrambledSum(body, h.length, kind) != h.sum)
        return SAV_BAD_SUM;
    if (h.length) {
        std::memcpy(out, body, h.length);
        savScramble(out, h.length, kind);
    }
    return SAV_OK;
}

// ---------------------------------------------------------------------------
// File layer
// ---------------------------------------------------------------------------

int savRootSet(const char *dir)
{
    if (!dir || !*dir)
        dir = ".";
    // Keeps 64 bytes free for what is appended. The longest root is 447 characters;
    // "/save/folder8/" adds 14, which leaves 50 for the file name and one for the terminator.
    if (std::strlen(dir) >= sizeof s_root - 64)
        return 0;
    std::snprintf(s_root, sizeof s_root, "%s", dir);
    return 1;
}

const char *savRoot() { return s_root; }

int savFolderPath(int folder, char *out, size_t cap)
{
    if (folder < 1 || folder > SAV_FOLDER_COUNT || !out)
        return 0;
    int n = std::snprintf(out, cap, "%s/save/folder%d", s_root, folder);
    return n > 0 && size_t(n) < cap;
}

// Tells only that a regular file is there; its contents are not checked, so a damaged save also
// counts.
int savFileExists(int folder, const char *name)
{
    char path[SAV_PATH_MAX];
    struct stat st;
    return joinName(folder, name, "", path, sizeof path) && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

SavStatus savFileWrite(int folder, const char *name, const uint8_t *bytes, size_t n)
{
    char dir[SAV_PATH_MAX], path[SAV_PATH_MAX];
    if (!joinName(folder, name, "", path, sizeof path) || (!bytes && n))
        return SAV_BAD_ARGUMENT;
    if (!makeFolders(folder, dir, sizeof dir))
        return SAV_IO_ERROR;
    return platWriteFileAtomic(path, bytes, n) ? SAV_OK : SAV_IO_ERROR;
}

SavStatus savFileLoad(int folder, const char *name, uint8_t kind, uint8_t version,
                      uint8_t *out, size_t outSize)
{
    char path[SAV_PATH_MAX];
    if (!joinName(folder, name, "", path, sizeof path) || (!out && outSize) || outSize > SAV_BODY_MAX)
        return SAV_BAD_ARGUMENT;
    // Never waits on a pipe or device in the save's place.
    int fd = platOpenRegular(path);
    if (fd < 0) {
        // ENOTDIR means a part of the path is not a folder, so no save can be there either.
        if (errno == ENOENT || errno == ENOTDIR)
            return SAV_MISSING;
        return SAV_IO_ERROR;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        return SAV_IO_ERROR;
    }
    // A file longer than the block it must hold is refused before it is read.
    size_t want = outSize + sizeof(SaveBlockHeader);
    // For outSize 100 the limit is 108 bytes. Shorter files pass on to the decoder, which reports
    // them as truncated.
    if (uint64_t(st.st_size) > want) {
        close(fd);
        return SAV_DAMAGED;
    }
    size_t size = size_t(st.st_size);
    std::unique_ptr<uint8_t[]> buf(new uint8_t[size ? size : 1]);
    size_t got = 0;
    // read may deliver less than asked, so it is repeated until the size is reached. If the file
    // shrank after fstat, only the `got` bytes are decoded.
    while (got < size) {
        ssize_t r = read(fd, buf.get() + got, size - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += size_t(r);
    }
    close(fd);
    return savBlockDecode(buf.get(), got, kind, version, out, outSize);
}

SavStatus savFileStore(int folder, const char *name, uint8_t kind, uint8_t version,
                       const uint8_t *body, size_t n)
{
    // The same limit as in savFileLoad, so no block is written that a load would refuse for its
    // size; it also keeps n within the header's 32-bit length.
    if ((!body && n) || n > SAV_BODY_MAX)
        return SAV_BAD_ARGUMENT;
    std::unique_ptr<uint8_t[]> buf(new uint8_t[n + sizeof(SaveBlockHeader)]);
    savBlockEncode(kind, version, body, n, buf.get());
    return savFileWrite(folder, name, buf.get(), n + sizeof(SaveBlockHeader));
}
