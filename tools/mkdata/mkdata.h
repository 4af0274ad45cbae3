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

// One archive entry.  A data block (every pack but MK_PACK_RAW) is written
// as the 32-byte block header and the payload.
//
// relocs non-empty makes the content a relocatable block: its first 8
// bytes are reserved (they receive the table's entry count and offset),
// and the table of relocs is appended on a 4-byte boundary.  Each entry is
// the offset of a target inside the content; the game's relocation turns
// each non-zero entry into the target's address (0 stays null).
struct MkBlock {
    std::vector<uint8_t>  bytes;
    std::vector<uint32_t> relocs;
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
// A whole source file (a regular file only: a pipe or a folder in its place
// is refused at once); false, with the file named through mkError.
bool mkReadFile(const std::string &path, std::string *text);

// An entry of archive `archive` ("0_TEXT.AFS") at `index`; written by
// mkWriteArchives once every step has run.  Each entry has one writer: a
// second add of the same entry is refused with an error naming both steps,
// and mkEntriesWrittenOnce turns false.
void mkAddEntry(MkOut &out, const std::string &archive, uint32_t index, MkBlock block);
bool mkEntriesWrittenOnce();

// A placeholder for an entry that the game asks for: used only when no step
// adds the same entry with mkAddEntry.
void mkAddDefaultEntry(MkOut &out, const std::string &archive, uint32_t index, MkBlock block);

// Writes every archive added with mkAddEntry below installDir/dat/ (the
// four archives the game registers always exist), and the data set's
// setting file with its cipher key.
bool mkWriteArchives(MkOut &out);

// Runs every registered step in name order, then mkWriteArchives; false,
// with the reason through mkError, when a step fails or writes an entry
// another step wrote.
bool mkRunSteps(MkOut &out);

// The step running now ("mkdata" outside the steps).
const char *mkCurrentStep();

// How many worker threads a step may run at once. `setting` is the
// TL_MKDATA_JOBS environment value (null when unset): a whole number from 1
// up; unset or unreadable (reported) gives the machine's cores, at most 8.
enum { MK_JOBS_MAX_DEFAULT = 8 };
unsigned mkJobLimit(const char *setting, unsigned cores);
unsigned mkJobLimit();   // from the environment and the machine

// Printed with the step name on failure.
void mkError(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
