// The asynchronous file loader (see loader.h).
#include "fs/loader.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "fs/afs.h"
#include "fs/cipher.h"
#include "fs/crifs.h"
#include "fs/datablock.h"
#include "core/fatal.h"
#include "core/heap.h"

// The queue a request sits in is its state. LoadRequest::queue must name the list that holds it,
// since unlinking uses it to find the head and tail to repair.
enum : uint8_t {
    FS_Q_FREE = 0,
    FS_Q_WAITING = 1,
    FS_Q_RUNNING = 2,
    FS_Q_RESERVED = 3,
    FS_QUEUES = 4,
};

enum : uint8_t {
    FS_CANCEL_NONE = 0,
    FS_CANCEL_REQUESTED = 1,
    FS_CANCEL_RETRY = 2,
};

typedef bool (*FsCompleteFn)(LoadRequest *req);

// One slot of the fixed pool, reused for request after request. fsLoadRequest fills it, the
// source's loadStep brings the file into buf[0], and complete turns that into buf[1].
struct LoadRequest {
    LoadRequest *prev;
    LoadRequest *next;
    uint8_t data[FS_CALLER_DATA];   // a LoadCallbackRecord
    FileId id;
    uint32_t flags;
    uint8_t urgent;
    void *buf[2];          // 0 file buffer, 1 result
    uint32_t bufSize[2];   // bytes; for caller buffers, the capacity given (0 unknown)
    // True only for buffers the loader took from the heap. fsFreeBuffer relies on it to leave the
    // caller's own buffers alone.
    bool bufAllocated[2];
    int32_t area[2];
    const SourceOps *ops;
    FsCompleteFn complete;
    FsLoadCallback callback;
    uint8_t queue;
    uint8_t cancel;
    // The step the source is at: 0 opens the file and starts the read, 1 waits for the read to
    // end.
    uint8_t phase;
    ADXF handle;
    uint32_t sectors;
    uint32_t openFrames;   // frames the open has failed
    uint32_t allocFrames;  // frames the file buffer could not be had
    uint32_t readErrors;
    const char *failure;   // why the request failed (fatal error detail)
};

namespace {

struct Queue {
    LoadRequest *head;
    LoadRequest *tail;
};

LoadRequest s_requests[FS_REQUEST_COUNT];
Queue s_queues[FS_QUEUES];
int32_t s_sourceMode = FS_SOURCE_AFS;
FsRedirectHook s_redirect;
FsLoadStats s_stats;

// --- queues ---------------------------------------------------------------

void fsQueueUnlink(LoadRequest *r)
{
    Queue &q = s_queues[r->queue];
    (r->prev ? r->prev->next : q.head) = r->next;
    (r->next ? r->next->prev : q.tail) = r->prev;
    r->prev = r->next = nullptr;
}

// A null at inserts at the head. The neighbours' links and the queue's ends are set here, but
// r->queue is left to the caller.
void fsQueueInsertAfter(Queue &q, LoadRequest *at, LoadRequest *r)
{
    r->prev = at;
    r->next = at ? at->next : q.head;
    (r->next ? r->next->prev : q.tail) = r;
    (at ? at->next : q.head) = r;
}

void fsQueueAppend(uint8_t qn, LoadRequest *r)
{
    r->queue = qn;
    fsQueueInsertAfter(s_queues[qn], s_queues[qn].tail, r);
}

// Waiting queue: urgent requests first in their order, then normal ones.
void fsQueueInsert(LoadRequest *r, bool urgent)
{
    Queue &q = s_queues[FS_Q_WAITING];
    r->queue = FS_Q_WAITING;
    r->urgent = urgent ? 1 : 0;
    LoadRequest *at = q.tail;
    // With U1, U2, N1 waiting, an urgent request goes in after U2, while a normal one goes in
    // after N1. The scan can stop at the first normal request because the urgent ones form an
    // unbroken run at the head.
    if (urgent) {
        at = nullptr;
        for (LoadRequest *p = q.head; p && p->urgent; p = p->next)
            at = p;
    }
    fsQueueInsertAfter(q, at, r);
}

void fsQueueMove(LoadRequest *r, uint8_t qn)
{
    fsQueueUnlink(r);
    fsQueueAppend(qn, r);
}

// Clears the slots without closing handles or freeing buffers, so fsSystemInit does both before
// calling it.
void fsQueuesInit()
{
    std::memset(s_queues, 0, sizeof s_queues);
    for (LoadRequest &r : s_requests) {
        r = LoadRequest();
        fsQueueAppend(FS_Q_FREE, &r);
    }
}

// --- buffers ----------------------------------------------------------------

void fsFreeBuffer(LoadRequest *r, int i)
{
    if (r->bufAllocated[i])
        memFree(r->buf[i]);
    r->buf[i] = nullptr;
    r->bufAllocated[i] = false;
}

// Ends a request: closes its file, frees what the loader allocated and
// returns it to the free queue.  The result survives only when delivered.
void fsRequestRelease(LoadRequest *r, bool keepResult)
{
    adxfHandleClose(r->handle);
    r->handle = nullptr;
    fsFreeBuffer(r, 0);
    if (!keepResult)
        fsFreeBuffer(r, 1);
    r->urgent = 0;
    r->cancel = FS_CANCEL_NONE;
    r->phase = 0;
    fsQueueMove(r, FS_Q_FREE);
}

// Does not return, which fsLoadService relies on: the code after its calls would otherwise go on
// with a request already released.
[[noreturn]] void fsRequestFail(LoadRequest *r)
{
    // Names the archive and the entry as well as the id, so that a broken
    // data set can be found without a table of ids.
    char detail[400];
    const char *archive =
        s_sourceMode == FS_SOURCE_AFS ? adxfPartitionName(int32_t(fsFileArchive(r->id))) : "";
    if (archive[0])
        std::snprintf(detail, sizeof detail, "%s%s entry %u, file id 0x%05x: %s", criFsRoot(), archive,
                      unsigned(fsFileIndex(r->id)), unsigned(r->id), r->failure ? r->failure : "load failed");
    else
        std::snprintf(detail, sizeof detail, "file id 0x%05x: %s", unsigned(r->id),
                      r->failure ? r->failure : "load failed");
    fsRequestRelease(r, false);
    sysFatalError(3, detail);
}

// --- completion ----------------------------------------------------------------

bool fsCompleteFail(LoadRequest *r, const char *why)
{
    r->failure = why;
    return false;
}

// Normal load: decipher, then inflate or copy into the result, then free
// the file buffer.
bool fsCompleteUnpack(LoadRequest *r)
{
    uint8_t *file = static_cast<uint8_t *>(r->buf[0]);
    uint32_t fileBytes = r->sectors * AFS_SECTOR;
    if (fsChunkCheck(file, fileBytes) != FS_CHUNK_OK)
        return fsCompleteFail(r, "damaged block header");
    const DataChunkHeader *h = reinterpret_cast<const DataChunkHeader *>(file);
    if (h->cipher && !fsCipherReady())
        return fsCompleteFail(r, "enciphered block without the data set's key");
    fsChunkDecipher(file, fileBytes);
    uint32_t size = fsChunkResultSize(file);
    if (r->flags & FS_LOAD_OWN_RESULT) {
        // A capacity of 0 skips this test, so the caller's buffer must then be large enough for
        // whatever size the header declares.
        if (r->bufSize[1] && size > r->bufSize[1])
            return fsCompleteFail(r, "result larger than the caller's buffer");
    } else {
        // Empty content still gets one byte, so a null pointer here can only mean that the
        // allocation failed.
        r->buf[1] = memAlignedAllocIn(r->area[1], 16, size ? size : 1);
        if (!r->buf[1])
            return fsCompleteFail(r, "no memory for the result");
        r->bufAllocated[1] = true;
        r->bufSize[1] = size;
    }
    if (!fsChunkUnpack(file, fileBytes, r->buf[1], size))
        return fsCompleteFail(r, h->cipher ? "damaged enciphered block (or a wrong key in DATASET.INI)"
                                           : "damaged block");
    // Counted only after the unpacking has succeeded, and before the file buffer is freed, because
    // h points into it.
    s_stats.blocks++;
    s_stats.bytesRead += fileBytes;
    // Only whole 8-byte blocks are enciphered: a payload of 21 bytes counts as 16.
    if (h->cipher)
        s_stats.bytesDeciphered += h->storedSize & ~7u;
    if (h->method == FS_CHUNK_ZLIB) {
        s_stats.bytesInflatedIn += h->storedSize;
        s_stats.bytesInflatedOut += size;
    }
    fsFreeBuffer(r, 0);
    return true;
}

// Raw load: the sector-padded file is the result.
bool fsCompleteRaw(LoadRequest *r)
{
    s_stats.bytesRead += uint64_t(r->sectors) * AFS_SECTOR;
    r->buf[1] = r->buf[0];
    r->bufSize[1] = r->bufSize[0];
    r->bufAllocated[1] = r->bufAllocated[0];
    r->buf[0] = nullptr;
    r->bufAllocated[0] = false;
    return true;
}

// --- the archive source (mode 4) -----------------------------------------------------

bool fsPartitionBusy(FileId id)
{
    int32_t loading = adxfLoadingPartition();
    return loading >= 0 && uint32_t(loading) == fsFileArchive(id);
}

FsStepResult fsAfsLoadPoll(LoadRequest *r);

// Phase 0: open, obtain the file buffer, start the read.
FsStepResult fsAfsLoadStart(LoadRequest *r)
{
    // The handle and the file buffer may still be held here, for example while waiting for memory.
    // fsRequestRelease closes and frees them.
    if (r->cancel == FS_CANCEL_REQUESTED)
        return FS_STEP_DONE;
    // The handle survives a busy return, so a request waiting for its buffer does not open the
    // file again each frame.
    if (!r->handle) {
        r->handle = adxfOpenById(int32_t(fsFileArchive(r->id)), int32_t(fsFileIndex(r->id)));
        if (!r->handle) {
            // A partition being re-registered (language change) opens
            // again once its table is in; anything else is given a
            // bounded number of frames.
            if (!fsPartitionBusy(r->id) && ++r->openFrames > FS_OPEN_RETRY_FRAMES) {
                r->failure = "cannot open the file";
                return FS_STEP_FAILED;
            }
            return FS_STEP_BUSY;
        }
        int32_t sct = ADXF_GetFsizeSct(r->handle);
        // Multiplied in 64 bits so that a huge sector count cannot wrap below the limit. Past this
        // test the 32-bit product used elsewhere cannot overflow.
        if (sct < 0 || uint64_t(sct) * AFS_SECTOR > FS_FILE_MAX) {
            r->failure = "file size out of range";
            return FS_STEP_FAILED;
        }
        r->sectors = uint32_t(sct);
    }
    uint32_t bytes = r->sectors * AFS_SECTOR;
    if (r->flags & FS_LOAD_OWN_FILEBUF) {
        if (r->bufSize[0] && bytes > r->bufSize[0]) {
            r->failure = "file larger than the caller's buffer";
            return FS_STEP_FAILED;
        }
    } else {
        // A retried read may find the file at another size.
        if (r->buf[0] && r->bufSize[0] != bytes)
            fsFreeBuffer(r, 0);
    }
    // Skipped for a caller's buffer and for one kept from an earlier read of the same size.
    if (!r->buf[0]) {
        r->buf[0] = memAlignedAllocIn(r->area[0], 64, bytes ? bytes : uint32_t(AFS_SECTOR));
        if (!r->buf[0]) {
            // Nothing is freed on the main thread while we wait, so a few
            // frames are all a retry can hope for.
            if (++r->allocFrames > FS_ALLOC_RETRY_FRAMES) {
                r->failure = "no memory for the file buffer";
                return FS_STEP_FAILED;
            }
            return FS_STEP_BUSY;
        }
        r->bufAllocated[0] = true;
        r->bufSize[0] = bytes;
    }
    if (adxfRead(r->handle, int32_t(r->sectors), r->buf[0]) < 0) {
        r->failure = "cannot start the read";
        return FS_STEP_FAILED;
    }
    r->phase = 1;
    // Polled at once, so a read that has already ended completes in this frame.
    return fsAfsLoadPoll(r);
}

// Phase 1: wait for the read; restart it after an error, a bounded number of times.
FsStepResult fsAfsLoadPoll(LoadRequest *r)
{
    int32_t st = ADXF_GetStat(r->handle);
    if (r->cancel == FS_CANCEL_REQUESTED) {
        ADXF_Stop(r->handle);   // the reader lets go of the buffer
    } else if (st == ADXF_STAT_READING) {
        return FS_STEP_BUSY;
    } else if (st != ADXF_STAT_READEND) {
        adxfHandleClose(r->handle);
        r->handle = nullptr;
        r->phase = 0;
        // Three errors each lead to a fresh open and read, and the fourth fails the load. The file
        // buffer is kept for the next attempt.
        if (++r->readErrors > FS_READ_RETRIES) {
            r->failure = "read error";
            return FS_STEP_FAILED;
        }
        return FS_STEP_BUSY;   // reopened and read again from phase 0
    }
    adxfHandleClose(r->handle);
    r->handle = nullptr;
    r->phase = 0;
    // The buffer is freed only after the stop and the close, so the reader is no longer using it.
    if (r->cancel == FS_CANCEL_REQUESTED)
        fsFreeBuffer(r, 0);
    return FS_STEP_DONE;
}

FsStepResult fsAfsLoadStep(LoadRequest *r)
{
    return r->phase == 0 ? fsAfsLoadStart(r) : fsAfsLoadPoll(r);
}

uint32_t fsAfsFileSize(FileId id)
{
    ADXF h = adxfOpenById(int32_t(fsFileArchive(id)), int32_t(fsFileIndex(id)));
    if (!h)
        return 0;
    // Seeks to the end of the file and takes the resulting position, in sectors, as its size.
    int32_t sct = ADXF_Seek(h, 0, 2);
    adxfHandleClose(h);
    uint64_t bytes = sct > 0 ? uint64_t(sct) * AFS_SECTOR : 0;
    // A size that does not fit 32 bits is reported as 0, the same answer as for a file that cannot
    // be opened.
    return bytes > 0xffffffffu ? 0 : uint32_t(bytes);
}

// A mode this program never fills: its requests fail.
FsStepResult fsEmptyLoadStep(LoadRequest *r)
{
    r->failure = "no source for the file";
    return FS_STEP_FAILED;
}

uint32_t fsEmptyFileSize(FileId) { return 0; }

// Indexed by source mode. fsSetSourceMode refuses values outside the table, so s_sourceMode can
// index it unchecked.
const SourceOps kSourceOps[FS_SOURCE_MODES] = {
    {nullptr, fsEmptyLoadStep, fsEmptyFileSize},
    {nullptr, fsEmptyLoadStep, fsEmptyFileSize},   // development sources: left empty
    {nullptr, fsEmptyLoadStep, fsEmptyFileSize},
    {nullptr, fsEmptyLoadStep, fsEmptyFileSize},
    {nullptr, fsAfsLoadStep, fsAfsFileSize},       // archives by file id
    {nullptr, fsEmptyLoadStep, fsEmptyFileSize},
    {nullptr, fsEmptyLoadStep, fsEmptyFileSize},
};

// Asked once, when the request is queued. A later change of mode or hook does not affect requests
// that already hold their ops.
const SourceOps *fsSourceOpsFor(FileId id)
{
    if (s_redirect && s_redirect(id))
        return &kSourceOps[1];
    return &kSourceOps[s_sourceMode];
}

// The callback record carries the result as a 32-bit pointer, so a buffer has to be addressable in
// 32 bits.
bool fsFitsSlot(const void *p) { return reinterpret_cast<uintptr_t>(p) <= 0xffffffffu; }

}  // namespace

// --- requests --------------------------------------------------------------------

int32_t fsLoadRequest(const LoadOptions *options, FileId id, FsLoadCallback cb, const void *data,
                      uint32_t dataLen)
{
    static const LoadOptions kNone = {};
    const LoadOptions &o = options ? *options : kNone;
    // The slot stays on the free queue while it is filled in and is moved only at the end.
    LoadRequest *r = s_queues[FS_Q_FREE].head;
    if (!r)
        return 0;
    if (!fsFitsSlot(o.fileBuffer) || !fsFitsSlot(o.resultBuffer))
        sysFatalError(0, "load buffer above 4 GB");
    // Masked so that a caller cannot pass the two ownership bits itself; they are derived from the
    // buffer pointers alone.
    uint32_t flags = o.flags & (FS_LOAD_RAW | FS_LOAD_URGENT);
    if (o.fileBuffer)
        flags |= FS_LOAD_OWN_FILEBUF;
    if (o.resultBuffer)
        flags |= FS_LOAD_OWN_RESULT;
    r->id = id;
    r->ops = fsSourceOpsFor(id);
    r->callback = cb;
    // A raw load has one buffer, so the caller's result buffer takes the place of the file buffer,
    // along with its capacity and area. Any fileBuffer in the options is ignored.
    if (flags & FS_LOAD_RAW) {
        r->complete = fsCompleteRaw;
        // The file is read straight into the caller's result buffer.
        flags &= ~FS_LOAD_OWN_FILEBUF;
        if (flags & FS_LOAD_OWN_RESULT)
            flags = (flags & ~FS_LOAD_OWN_RESULT) | FS_LOAD_OWN_FILEBUF;
        r->buf[0] = o.resultBuffer;
        r->bufSize[0] = o.resultBufferSize;
        r->buf[1] = nullptr;
        r->bufSize[1] = 0;
        r->area[0] = o.resultArea;
        r->area[1] = o.resultArea;
    } else {
        r->complete = fsCompleteUnpack;
        r->buf[0] = o.fileBuffer;
        r->bufSize[0] = o.fileBufferSize;
        r->buf[1] = o.resultBuffer;
        r->bufSize[1] = o.resultBufferSize;
        r->area[0] = o.fileArea;
        r->area[1] = o.resultArea;
    }
    r->flags = flags;
    r->bufAllocated[0] = r->bufAllocated[1] = false;
    // Area 0 is resolved now because the allocation happens in a later service call, when another
    // area may be current.
    for (int32_t &a : r->area) {
        if (a == 0)
            a = memGetCurrentArea();
    }
    std::memset(r->data, 0, sizeof r->data);
    // Longer data is cut to 76 bytes. Only the first 64 reach the callback unchanged for certain,
    // because the file id, the result and its size are written over the rest.
    if (data && dataLen)
        std::memcpy(r->data, data, dataLen < uint32_t(FS_CALLER_DATA) ? dataLen : uint32_t(FS_CALLER_DATA));
    r->cancel = FS_CANCEL_NONE;
    r->phase = 0;
    r->handle = nullptr;
    r->sectors = 0;
    r->openFrames = r->allocFrames = r->readErrors = 0;
    r->failure = nullptr;
    // Unlinking has to come first, as the insertion overwrites the links and the queue number it
    // depends on.
    fsQueueUnlink(r);
    fsQueueInsert(r, flags & FS_LOAD_URGENT);
    return 1;
}

int32_t fsLoad(FileId id, FsLoadCallback cb, const void *data, uint32_t dataLen)
{
    return fsLoadRequest(nullptr, id, cb, data, dataLen);
}

int32_t fsLoadEx(FileId id, FsLoadCallback cb, const void *data, uint32_t dataLen,
                 const LoadOptions *options)
{
    return fsLoadRequest(options, id, cb, data, dataLen);
}

int32_t fsLoadWithFlags(FileId id, FsLoadCallback cb, const void *data, uint32_t dataLen,
                        uint32_t flags)
{
    LoadOptions o = {};
    o.flags = flags;
    return fsLoadRequest(&o, id, cb, data, dataLen);
}

int32_t fsLoadAllIdle(void)
{
    return !s_queues[FS_Q_WAITING].head && !s_queues[FS_Q_RUNNING].head &&
           !s_queues[FS_Q_RESERVED].head;
}

// A request still counts as running during its own callback, so asking for the same id there gives
// 0.
int32_t fsLoadIsDone(FileId id)
{
    for (uint8_t qn : {FS_Q_WAITING, FS_Q_RUNNING}) {
        for (LoadRequest *r = s_queues[qn].head; r; r = r->next) {
            if (r->id == id)
                return 0;
        }
    }
    return 1;
}

// A waiting request holds no file or loader buffer yet and is freed at once. A running one is only
// marked, and the next fsLoadService winds it down. Neither gets its callback.
static void fsRequestCancel(LoadRequest *r)
{
    if (r->queue == FS_Q_WAITING) {
        r->urgent = 0;
        fsQueueMove(r, FS_Q_FREE);
    } else if (r->queue == FS_Q_RUNNING) {
        r->cancel = FS_CANCEL_REQUESTED;
    }
}

int32_t fsLoadCancel(FileId id)
{
    int32_t found = 0;
    for (uint8_t qn : {FS_Q_RUNNING, FS_Q_WAITING}) {
        for (LoadRequest *r = s_queues[qn].head; r; r = r->next) {
            if (r->id == id) {
                fsRequestCancel(r);
                found = 1;
                // The break is needed: cancelling may have moved r to the free queue, and r->next
                // would no longer lead through this one.
                break;
            }
        }
    }
    return found;
}

void fsLoadCancelQueued(void)
{
    for (uint8_t qn : {FS_Q_RUNNING, FS_Q_WAITING}) {
        LoadRequest *next;
        for (LoadRequest *r = s_queues[qn].head; r; r = next) {
            // Read before the cancel, which relinks a waiting request into the free queue.
            next = r->next;
            fsRequestCancel(r);
        }
    }
}

uint32_t fsFileSize(FileId id) { return kSourceOps[s_sourceMode].size(id); }

// Advances at most one request. A new one is started only when the running queue is empty, so
// files are read one at a time, and a step that does not report busy ends its request in the same
// call.
void fsLoadService(void)
{
    Queue &run = s_queues[FS_Q_RUNNING];
    if (!run.head) {
        LoadRequest *w = s_queues[FS_Q_WAITING].head;
        if (!w)
            return;
        w->urgent = 0;
        fsQueueMove(w, FS_Q_RUNNING);
    }
    LoadRequest *r = run.head;
    FsStepResult res = r->ops->loadStep(r);
    if (res == FS_STEP_BUSY)
        return;
    if (res == FS_STEP_FAILED)
        fsRequestFail(r);
    bool delivered = false;
    if (r->cancel != FS_CANCEL_REQUESTED) {
        if (!r->complete(r))
            fsRequestFail(r);
        // Set before the callback, so a cancel requested from inside it no longer takes the result
        // back.
        delivered = true;
        if (r->callback) {
            LoadCallbackRecord *rec = reinterpret_cast<LoadCallbackRecord *>(r->data);
            rec->fileId = r->id;
            rec->result.set(static_cast<uint8_t *>(r->buf[1]));
            // With a caller's buffer the size field is left alone and still holds bytes 72 to 75
            // of the caller's data.
            if (r->bufAllocated[1])
                rec->resultSize = r->bufSize[1];
            r->callback(rec);
        }
    }
    fsRequestRelease(r, delivered);
}

void sysLoadService(void) { fsLoadService(); }

FsLoadStats fsLoadStats(void) { return s_stats; }
void fsLoadStatsReset(void) { s_stats = FsLoadStats(); }

int32_t fsLoadFreeCount(void)
{
    int32_t n = 0;
    for (LoadRequest *r = s_queues[FS_Q_FREE].head; r; r = r->next)
        n++;
    return n;
}

// --- source modes ------------------------------------------------------------------

void fsSetSourceMode(int32_t mode)
{
    if (mode >= 0 && mode < FS_SOURCE_MODES)
        s_sourceMode = mode;
}

int32_t fsGetSourceMode(void) { return s_sourceMode; }
int32_t fsGetWaitMode(void) { return 0; }

void fsSetRedirectHook(FsRedirectHook hook)
{
    if (hook)
        s_redirect = hook;
}

// Drops every request without calling its callback, then rebuilds the pool and resets the archive
// registration. On the first call the zeroed slots already read as free, so nothing is closed.
void fsSystemInit(int32_t sourceMode)
{
    fsSetSourceMode(sourceMode);
    // Requests still in flight are dropped with their buffers.
    for (LoadRequest &r : s_requests) {
        if (r.queue != FS_Q_FREE) {
            adxfHandleClose(r.handle);
            fsFreeBuffer(&r, 0);
        }
    }
    fsQueuesInit();
    if (kSourceOps[s_sourceMode].init)
        kSourceOps[s_sourceMode].init();
    fsArchiveRegReset();
}

// For id 0x2002a the archive is 2 and the index 42, which gives "../../../qvl_sound/dat/00042".
int32_t fsFilePath(FileId id, char *out)
{
    static const char *const kFolders[4] = {"0_sound", "0_text", "l_sound", "l_text"};
    uint32_t a = fsFileArchive(id);
    if (!out || a >= 4)
        return 0;
    std::snprintf(out, 128, "../../../qv%s/%s/%05u", kFolders[a], "dat", unsigned(fsFileIndex(id)));
    return 1;
}
