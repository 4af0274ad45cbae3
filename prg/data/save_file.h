// Save files: the 8-byte block header, the scrambled body and the file layer
// over the slot folders "save/folder1" .. "save/folder8" of the install
// folder.
//
// A save file is one block: a SaveBlockHeader, then the body XOR-scrambled
// with a stream of our own.  The header's byte sum is taken over the plain
// body, so a wrong length, a damaged byte or a body scrambled for another
// kind is caught before anything is copied out.  Files are replaced by
// writing a temporary file in the same folder, flushing it and renaming it
// over the old one, so an interrupted write leaves the previous save whole.
#pragma once

#include <cstddef>
#include <cstdint>

struct SaveBlockHeader {
    uint32_t length;    // body bytes that follow the header
    uint16_t sum;       // sum of the plain body bytes, modulo 65536
    uint8_t  version;   // layout version of the saved kind
    uint8_t  kind;      // save kind
};
static_assert(sizeof(SaveBlockHeader) == 8);

enum : int {
    SAV_FOLDER_COUNT = 8,                  // "folder1" .. "folder8"
    SAV_PATH_MAX     = 512,
    SAV_BODY_MAX     = 64 * 1024 * 1024,   // larger files are refused unread
};

// Outcome of a file-layer call; the controller turns it into a result code.
enum SavStatus : int32_t {
    SAV_OK,
    SAV_MISSING,        // no such file (or folder)
    SAV_TRUNCATED,      // shorter than its header says, or no whole header
    SAV_DAMAGED,        // longer than its header says, wrong length or kind
    SAV_BAD_SUM,        // byte sum differs
    SAV_BAD_VERSION,    // written by another layout version
    SAV_IO_ERROR,       // the system refused a read or a write
    SAV_BAD_ARGUMENT,   // folder out of range, no data to save, name too long
};
const char *savStatusText(SavStatus s);

// ---------------------------------------------------------------------------
// Block format (pure functions over memory)
// ---------------------------------------------------------------------------

uint16_t savByteSum(const uint8_t *bytes, size_t n);
// XORs `n` bytes with the stream for `kind`; applying it twice restores them.
void savScramble(uint8_t *bytes, size_t n, uint8_t kind);

// Writes the header and the scrambled copy of `body` into `out`, which must
// hold n + 8 bytes.
void savBlockEncode(uint8_t kind, uint8_t version, const uint8_t *body, size_t n, uint8_t *out);

// Checks a whole file image and, only when it is sound, writes its plain
// body into `out`.  The body must be exactly `outSize` bytes: every saved
// kind is a byte image of fixed size.  `out` is untouched on failure.
SavStatus savBlockDecode(const uint8_t *file, size_t fileSize, uint8_t kind, uint8_t version,
                         uint8_t *out, size_t outSize);

// ---------------------------------------------------------------------------
// File layer
// ---------------------------------------------------------------------------

// The folder that holds "save": the install folder, which is the program's
// working directory, unless set otherwise (tests use a temporary folder).
// Null or "" restores the working directory; a path too long to hold the
// file names below is refused (0) and the previous root kept.
int savRootSet(const char *dir);
const char *savRoot();

// "<root>/save/folder<n>", n 1-8.  0 when n is out of range or the path
// does not fit.
int savFolderPath(int folder, char *out, size_t cap);

int savFileExists(int folder, const char *name);

// Replaces `name` in the folder (creating the folders) through a temporary
// file, flushed and renamed; the directory is flushed too.  On failure the
// previous file is untouched and the temporary file removed.
SavStatus savFileWrite(int folder, const char *name, const uint8_t *bytes, size_t n);

// Reads and decodes one block (see savBlockDecode) from the folder.
SavStatus savFileLoad(int folder, const char *name, uint8_t kind, uint8_t version,
                      uint8_t *out, size_t outSize);
// Encodes one block and writes it (see savFileWrite).
SavStatus savFileStore(int folder, const char *name, uint8_t kind, uint8_t version,
                       const uint8_t *body, size_t n);
