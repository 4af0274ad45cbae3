// Asynchronous content loading by file id, and the registration of the
// archives that the ids address.
//
// A caller queues a request with a completion callback and up to 76 bytes
// of its own data; once per frame fsLoadService steps the one running
// request: it reads the file's sectors from its archive, turns the packed
// block into the result (deciphering and inflating it, see datablock.h)
// unless the load is raw, and calls the callback with the caller's data,
// the file id, the result and its size.
//
// Failing loads end.  A file that cannot be opened is retried for a bounded
// number of frames (without counting while its archive is being
// re-registered), a read error is retried a bounded number of times, and a
// damaged block is not delivered: each of these frees the request and its
// buffers, then stops the program with fatal error 3 ("Can't read file.")
// and the file id in the detail.
#pragma once

#include <cstdint>

#include "core/ptr32.h"

struct AfsPartitionInfo;

typedef uint32_t FileId;   // bits 16-18 archive number, bits 0-15 index

constexpr uint32_t fsFileArchive(FileId id) { return (id >> 16) & 7; }
constexpr uint32_t fsFileIndex(FileId id) { return id & 0xffff; }

enum : uint32_t {
    FS_LOAD_RAW = 1u << 0,         // the file's sector-padded bytes are the result
    FS_LOAD_URGENT = 1u << 1,      // queued ahead of normal requests
    FS_LOAD_OWN_FILEBUF = 1u << 24,  // set by the loader: the caller gave the file buffer
    FS_LOAD_OWN_RESULT = 1u << 25,   // set by the loader: the caller gave the result buffer
};

enum : int32_t {
    FS_REQUEST_COUNT = 256,
    FS_CALLER_DATA = 76,
    FS_SOURCE_AFS = 4,             // the only source mode this program uses
    FS_SOURCE_MODES = 7,
    FS_OPEN_RETRY_FRAMES = 120,    // frames an unopenable file is retried
    FS_READ_RETRIES = 3,           // restarts after read errors
    FS_ALLOC_RETRY_FRAMES = 120,   // frames a file buffer allocation is retried
};

// Largest file the loader reads (sector-padded); larger is a damaged table.
constexpr uint32_t FS_FILE_MAX = 0x4000000;

struct LoadOptions {
    uint32_t flags;          // FS_LOAD_RAW, FS_LOAD_URGENT
    void *fileBuffer;        // null: allocated (64-byte aligned) in fileArea
    void *resultBuffer;      // null: allocated (16-byte aligned) in resultArea; raw loads read here
    int32_t fileArea;        // 0: the current area at the time of the request
    int32_t resultArea;      // 0: the current area
    // Capacities of the caller's buffers in bytes.  When given, a file or
    // result that would not fit fails the load instead of overrunning the
    // buffer; 0 means the caller vouches for the size.
    uint32_t fileBufferSize;
    uint32_t resultBufferSize;
};

// What the callback receives: the request's 76-byte caller-data area.
struct LoadCallbackRecord {
    uint8_t data[64];        // the caller's data
    uint32_t fileId;
    Ptr32<uint8_t> result;   // the result (buffer 1; the file buffer for raw loads)
    uint32_t resultSize;     // set when the loader allocated the result
};
static_assert(sizeof(LoadCallbackRecord) == FS_CALLER_DATA);

typedef void (*FsLoadCallback)(LoadCallbackRecord *rec);

// --- requests --------------------------------------------------------------
// Each returns 1 when queued, 0 when all 256 requests are in use (the
// caller retries on a later frame).  Caller buffers must lie below 4 GB
// (heap areas and static data of the program).
int32_t fsLoad(FileId id, FsLoadCallback cb, const void *data, uint32_t dataLen);
int32_t fsLoadEx(FileId id, FsLoadCallback cb, const void *data, uint32_t dataLen,
                 const LoadOptions *options);
int32_t fsLoadWithFlags(FileId id, FsLoadCallback cb, const void *data, uint32_t dataLen,
                        uint32_t flags);
int32_t fsLoadRequest(const LoadOptions *options, FileId id, FsLoadCallback cb, const void *data,
                      uint32_t dataLen);

int32_t fsLoadAllIdle(void);          // 1 when nothing is waiting or running
int32_t fsLoadIsDone(FileId id);      // 1 when no request for id is waiting or running
int32_t fsLoadCancel(FileId id);      // the first running and the first waiting request for id
void fsLoadCancelQueued(void);        // every running, then every waiting request
// The file's size in whole sectors x 2048; 0 when it cannot be opened.
uint32_t fsFileSize(FileId id);
// One service step; once per frame (sysLoadService is the frame's entry).
void fsLoadService(void);
void sysLoadService(void);
int32_t fsLoadFreeCount(void);        // requests on the free queue

// Counts of the loader's work, for benchmarks and tests.  Every count is of
// requests that were delivered: a failed or cancelled load adds nothing.
struct FsLoadStats {
    uint32_t blocks;            // packed blocks turned into results (raw loads are not counted)
    uint64_t bytesRead;         // sector-padded file bytes read, raw loads included
    uint64_t bytesDeciphered;   // payload bytes deciphered (whole 8-byte blocks)
    uint64_t bytesInflatedIn;   // zlib stream bytes inflated
    uint64_t bytesInflatedOut;  // content bytes the inflation produced
};
FsLoadStats fsLoadStats(void);
void fsLoadStatsReset(void);

// --- source modes ----------------------------------------------------------
struct LoadRequest;
enum FsStepResult : int32_t {
    FS_STEP_DONE = 0,     // finished (or cancelled): complete and call back
    FS_STEP_BUSY = 1,     // step again next frame
    FS_STEP_FAILED = 2,   // give up: free the request, then the fatal error
};
struct SourceOps {
    void (*init)(void);
    FsStepResult (*loadStep)(LoadRequest *req);
    uint32_t (*size)(FileId id);
};

void fsSystemInit(int32_t sourceMode);
void fsSetSourceMode(int32_t mode);
int32_t fsGetSourceMode(void);
int32_t fsGetWaitMode(void);   // always 0: the synchronous variant is never selected
// Ids the hook claims go to source mode 1 (a development source that this
// program leaves empty); null leaves the current hook.
typedef bool (*FsRedirectHook)(FileId id);
void fsSetRedirectHook(FsRedirectHook hook);
// Development path of a file id ("../../../qv<archive>/<dir>/<name>"); 0
// for archive numbers 4-7.  out holds 128 bytes.
int32_t fsFilePath(FileId id, char *out);

// --- archive registration ----------------------------------------------------
// Partitions 0-3 are the archive numbers of FileId: common sound, common
// data, language sound, language data.  Kinds: 0 sound, 1 data.
enum : int32_t {
    FS_KIND_SOUND = 0,
    FS_KIND_DATA = 1,
    FS_LANG_COMMON = 0,
    FS_LANG_NONE = 10,        // no language of the kind is installed
    FS_LANG_ROWS = 11,
};

// Which languages are installed and which are current: the shell's
// language selection provides it.  Languages here are 1-5 (e, f, g, i, s)
// = the language index + 1.  Without a source, only e is installed and the
// current index of both kinds is 0.
struct FsLanguageSource {
    int32_t (*installed)(int32_t kind, int32_t language);  // language 1-5
    int32_t (*current)(int32_t kind);                       // index 0-4
};
void fsSetLanguageSource(const FsLanguageSource *src);

// The archive table: file count (sizes the header buffer) and lower-case
// name of (kind, language); null name when there is no such archive.
uint32_t fsArchiveRowCount(int32_t kind, int32_t language);
const char *fsArchiveRowName(int32_t kind, int32_t language);
int32_t fsArchivePartition(int32_t language, int32_t kind);

void fsArchiveRegReset(void);
// 1 when registered; 0 when the name or record is unusable or a
// registration is already under way.
int32_t fsArchiveRegister(int32_t alternate, int32_t language, int32_t kind, uint32_t count,
                          AfsPartitionInfo *record, uint32_t recordBytes, const char *name);
int32_t fsArchiveLoadStart(void);   // 1 when the table read started
int32_t fsArchivePoll(void);        // 1 when no registration is loading
void fsArchiveFinish(void);
void fsArchiveWait(void);
int32_t fsArchiveLanguage(int32_t partition);
int32_t fsArchiveKind(int32_t partition);
// Starts registering the archive of (kind, language), with the installed-
// language fallback; 1 when started, 0 when the language has no archive of
// the kind (nothing is registered then).
int32_t fsLanguageArchiveLoad(int32_t alternate, int32_t language, int32_t kind);
int32_t fsLanguageArchivePoll(void);
// Start-up: fsSystemInit(4), the data set's cipher key (DATASET.INI in the
// file-system root), then the common and language archives of both kinds.
void fsArchivesInit(void);
// The partition's registered table is complete and usable.
int32_t fsArchiveReady(int32_t partition);

// --- the streaming kit's file system (the frame's and start-up's entries) ----
// Sets the root that archive names are relative to (".\dat\" style
// separators are accepted); returns 1.
// It also sets the archive reader's error callback to fsReportReaderError.
int32_t sysCriFsStart(const char *root);
// The error callback of the game: one line on stderr naming the file (below
// the root) and entry the message is about, the reader's own message and,
// for a file that would not open, the system's reason.  A message about the
// same file is printed once per run.
void fsReportReaderError(void *obj, const char *msg);
void sysCriFsStop(void);
