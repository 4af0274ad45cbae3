// mkdata: builds the game's default data set from code and from data/.
//
// Each kind of content lives in its own gen_<kind>.cpp and registers one or
// more steps.  A step adds loose files and archive entries to the output;
// main() runs every step in name order and then writes the archives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How an archive entry is stored: the loader unpacks each of these.
enum MkPack : uint8_t {
    MK_PACK_STORED,        // data block, stored as is
    MK_PACK_ZLIB,          // data block, deflated
    MK_PACK_ZLIB_CIPHER,   // data block, deflated then enciphered
    MK_PACK_RAW,           // no block header at all (streams, movies)
};

struct MkBlock {
    std::vector<uint8_t>  bytes;
    std::vector<uint32_t> relocs;   // offsets of 4-byte pointer slots to relocate
    MkPack                pack = MK_PACK_STORED;
};

struct MkOut {
    std::string installDir;   // where the install folder is made
    std::string srcDir;       // data/ in the source tree
};

typedef bool (*MkStepFn)(MkOut &out);

struct MkStepReg {
    MkStepReg(const char *name, MkStepFn fn);
};
#define MKDATA_STEP(name, fn) static MkStepReg mkStepReg_##fn(name, fn)

// A loose file below the install folder ("registry.ini", "dat/x.bin").
bool mkWriteFile(MkOut &out, const std::string &relPath, const std::vector<uint8_t> &bytes);

// An entry of archive `archive` ("0_TEXT.AFS") at `index`; written by
// mkWriteArchives once every step has run.
void mkAddEntry(MkOut &out, const std::string &archive, uint32_t index, MkBlock block);

// Writes every archive added with mkAddEntry below installDir/dat/.
bool mkWriteArchives(MkOut &out);

// Printed with the step name on failure.
void mkError(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
