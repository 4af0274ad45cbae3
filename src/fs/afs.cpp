// The AFS archive reader (see afs.h).
#include "fs/afs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "fs/crifs.h"

// Reads AFS archives through a fixed pool of handles, each wrapping one file stream and counting
// in sectors. A partition is an archive whose table has been parsed into a record supplied by the
// caller: adxfLoadPartition starts the parse, and repeated ADXF_GetPtStat calls carry it forward
// chunk by chunk. Then adxfOpenById turns a partition and file number into a sector range and
// opens it on a handle. ADXF_ReadNw32 starts a read, and adxfUpdate, run by ADXF_GetStat or the
// server step, brings its end back into the handle. A single load state is shared by all
// partitions.
struct AdxfHandle {
    bool used;
    uint8_t stat;
    CriFsStream *stm;
    uint8_t *sink;            // destination of the current read
    // The size in whole sectors limits reads and seeks; fsizeByte tells how much of the last
    // sector is real data.
    int32_t fsizeSct;
    int64_t fsizeByte;
    int32_t pos;              // in sectors from the file's start
    // Start and length of the latest request, kept because pos has already moved on when
    // ADXF_GetPtStat works out which bytes arrived.
    int32_t reqStart;
    int32_t reqLen;
    int32_t readUnit;
    uint32_t startSector;     // of the file inside its archive
    char name[256];
};

namespace {

AdxfHandle s_handles[ADXF_HANDLE_MAX];
// These point at the callers' records without owning them, so a record must stay in place for as
// long as its partition is registered.
AfsPartitionInfo *s_parts[ADXF_PART_MAX];

AdxfErrorFn s_errFn;
void *s_errObj;
// Describes the error being reported and is reset after the callback returns, so the callback has
// to read it, through adxfErrorSubject, while it runs.
AdxfErrorSubject s_subject = {"", -1, 0};
// The archive name last given to each partition, kept when its load fails,
// so that later failures of its files can still name it.
char s_partNames[ADXF_PART_MAX][256];

// The partition load in progress (one at a time).
struct PartLoad {
    // A negative id means that no load is running; assigning a fresh PartLoad is how a load is
    // ended.
    int32_t id = -1;
    ADXF h = nullptr;
    AfsPartitionInfo *info = nullptr;
    uint32_t capacity = 0;    // entries the record's table can hold
    uint8_t *buf = nullptr;
    int32_t bufSct = 0;
    bool first = true;
    uint32_t stored = 0;      // entries stored so far
    uint64_t running = 0;     // sectors of the entries stored so far
} s_load;

// Reports msg; file, entry and osError tell the callback what it is about.
void adxfError(const char *msg, const char *file = nullptr, int32_t entry = -1, int osError = 0)
{
    char text[256];
    std::snprintf(text, sizeof text, "%s", msg);
    s_subject = AdxfErrorSubject{file ? file : "", entry, osError};
    if (s_errFn)
        s_errFn(s_errObj, text);
    s_subject = AdxfErrorSubject{"", -1, 0};
}

const char *adxfLoadName(void) { return s_load.info ? s_load.info->name : ""; }

inline uint32_t rd32(const uint8_t *p)
{
    // Builds the little-endian value byte by byte, so neither alignment nor host byte order
    // matters: 00 08 00 00 gives 0x800.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Moves the stream's status into the handle once a read has ended.
void adxfUpdate(AdxfHandle *h)
{
    // Acts just once per read, since the status leaves READING below; a second pass would add the
    // transferred sectors to pos again.
    if (!h->used || h->stat != ADXF_STAT_READING)
        return;
    CriFsStatus cs = criFsStatus(h->stm);
    if (cs == CRIFS_STAT_READING)
        return;
    h->pos += int32_t(criFsTransferred(h->stm));
    h->sink = nullptr;
    h->stat = cs == CRIFS_STAT_END ? ADXF_STAT_READEND
              : cs == CRIFS_STAT_ERROR ? ADXF_STAT_ERROR : ADXF_STAT_STOP;
}

void adxfCopyName(char *dst, const char *src)
{
    // Every destination must have room for 256 bytes; longer names are cut to 255 characters.
    std::snprintf(dst, 256, "%s", src ? src : "");
}

// Opens a range of an archive, or a whole file (nSectors < 0), on a new handle.
ADXF adxfOpenRange(const char *fname, uint32_t start, int32_t nSectors)
{
    ADXF h = adxf_CreateAdxFs();
    if (!h)
        return nullptr;
    h->stm = criFsOpen(fname, start, nSectors);
    if (!h->stm) {
        adxfHandleClose(h);
        return nullptr;
    }
    // The mask clears the top bit so that the signed size cannot turn negative.
    h->fsizeSct = int32_t(criFsSizeSectors(h->stm) & 0x7fffffff);
    h->fsizeByte = int64_t(criFsSizeBytes(h->stm));
    // Remembered so that an archive opened as a file inside another one can later be placed
    // relative to the outer file.
    h->startSector = nSectors < 0 ? 0 : start;
    adxfCopyName(h->name, fname);
    return h;
}

int32_t adxfLoadFail(void)
{
    // Must run before s_load is reset, which would lose the handle and the record. For the same
    // reason callers report their error first, while adxfLoadName still has a name to give.
    adxfHandleClose(s_load.h);
    if (s_load.id >= 0 && s_load.id < ADXF_PART_MAX)
        s_parts[s_load.id] = nullptr;
    // With a count of 0, no file number passes the range check on this record any more.
    if (s_load.info)
        s_load.info->count = s_load.info->count16 = 0;
    s_load = PartLoad();
    return ADXF_STAT_ERROR;
}

// Reads the first chunk's head: magic, count, base sector.
bool adxfParseHead(const uint8_t *chunk, uint32_t chunkBytes)
{
    AfsPartitionInfo *info = s_load.info;
    if (chunkBytes < 8 || std::memcmp(chunk, "AFS", 3) != 0) {
        adxfError("E0040701:Illigal format(not AFS).(ADXF_GetPtStat)", adxfLoadName());
        return false;
    }
    uint32_t count = rd32(chunk + 4);
    // The capacity test is what keeps adxfParseEntries from storing past the end of the caller's
    // record.
    if (count > AFS_COUNT_MAX || count > s_load.capacity) {
        adxfError("E0040702:Illigal number of file.(ADXF_GetPtStat)", adxfLoadName());
        return false;
    }
    info->count = count;
    info->count16 = uint16_t(count);
    info->totalSize = afsPartitionBytes(count);
    // The first entry's offset, bytes 8 to 11, places all files. The division drops any remainder,
    // so a first offset off a sector boundary is caught by the offset check in adxfParseEntries
    // when that file has a size.
    info->baseSector = count && chunkBytes >= 16 ? rd32(chunk + 8) / AFS_SECTOR : 0;
    return true;
}

// Stores the entries of one chunk, from byte `from`; false on a bad entry.
bool adxfParseEntries(const uint8_t *chunk, uint32_t chunkBytes, uint32_t from)
{
    AfsPartitionInfo *info = s_load.info;
    uint32_t *table = afsPartitionTable(info);
    // Ends at the chunk's last whole entry or at the table's last entry, whichever comes first;
    // s_load.stored carries the position over to the next chunk.
    for (uint32_t at = from; at + 8 <= chunkBytes && s_load.stored < info->count; at += 8) {
        uint32_t offset = rd32(chunk + at);
        uint32_t size = rd32(chunk + at + 4);
        // Rounds up to whole sectors, so AFS_SECTOR + 1 bytes take 2 sectors and an empty file
        // takes 0. The 64-bit sum cannot wrap for sizes close to 4 GB.
        uint32_t sectors = uint32_t((uint64_t(size) + AFS_SECTOR - 1) / AFS_SECTOR);
        if (info->width != 1 && sectors >= 0x10000) {
            adxfError("E2122501:AFS file has 128MB or more of inside file.(ADXF_GetPtStat)",
                      adxfLoadName(), int32_t(s_load.stored));
            return false;
        }
        // Only the first offset places the files; an offset that disagrees
        // with the packed layout would silently read the wrong bytes.
        if (size && uint64_t(offset) != (info->baseSector + s_load.running) * AFS_SECTOR) {
            adxfError("E0040703:AFS entry offset is not packed.(ADXF_GetPtStat)", adxfLoadName(),
                      int32_t(s_load.stored));
            return false;
        }
        // Only sector counts are kept, because files follow each other without gaps. With base 10
        // and counts 3, 0 and 2, the third file must have offset 13 * AFS_SECTOR.
        table[s_load.stored++] = sectors;
        s_load.running += sectors;
    }
    return true;
}

}  // namespace

void adxfSetErrorCallback(AdxfErrorFn fn, void *obj)
{
    s_errFn = fn;
    s_errObj = obj;
}

// --- partitions ----------------------------------------------------------------

int32_t adxf_ChkPrmPt(int32_t ptid, const AfsPartitionInfo *ptinfo)
{
    if (ptid < 0 || ptid >= ADXF_PART_MAX) {
        adxfError("E9040801:partition ID is range outside.(adxf_ChkPrmPt)");
        return ADXF_ERR_PRM;
    }
    if (!ptinfo) {
        adxfError("E9040802:'ptinfo' is NULL.(adxf_ChkPrmPt)");
        return ADXF_ERR_PRM;
    }
    return 0;
}

int32_t adxfLoadPartition(int32_t ptid, const char *fname, const void *dir, int32_t containerPt,
                          int32_t containerFid, AfsPartitionInfo *ptinfo, uint32_t ptinfoBytes,
                          void *tmpbuf, int32_t tbsize, int32_t width)
{
    if (!tmpbuf) {
        adxfError("E1110701:'tmpbuf' is null.(load partition)");
        return ADXF_ERR_PRM;
    }
    if (tbsize < AFS_SECTOR) {  // fewer bytes than one sector reads nothing
        adxfError("E1110702:'tbsize' <= 0.(load partition)");
        return ADXF_ERR_PRM;
    }
    if (adxf_ChkPrmPt(ptid, ptinfo) != 0)
        return ADXF_ERR_PRM;
    if (ptinfoBytes < sizeof(AfsPartitionInfo)) {
        adxfError("E9040802:'ptinfo' is NULL.(adxf_ChkPrmPt)");
        return ADXF_ERR_PRM;
    }
    // The load state is single, so a second load is refused until the first has ended through
    // ADXF_GetPtStat or a reset.
    if (s_load.id >= 0) {
        adxfError("E0042401:multi-load partition.(load partition)");
        return ADXF_ERR_FAIL;
    }
    std::memset(ptinfo, 0, AFS_PARTITION_HEAD);
    s_parts[ptid] = ptinfo;
    ADXF h;
    // Cleared so that the report below cannot carry an error number left by some earlier call.
    errno = 0;
    if (fname) {
        adxfCopyName(s_partNames[ptid], fname);
        h = adxfOpenRange(fname, 0, -1);
        if (h)
            adxfCopyName(ptinfo->name, fname);
    } else {
        // For the same partition, source and destination would be the same buffer, which snprintf
        // does not allow.
        if (containerPt != ptid)
            adxfCopyName(s_partNames[ptid], adxfPartitionName(containerPt));
        h = adxfOpenById(containerPt, containerFid);
        if (h) {
            // The handle carries the name of the outer file, so files of a nested archive are
            // opened straight from it, with containerStart added to their position.
            adxfCopyName(ptinfo->name, h->name);
            ptinfo->containerStart = h->startSector;
        }
    }
    if (!h) {
        s_parts[ptid] = nullptr;
        adxfError("E9040804:can't open file.(load partition)", s_partNames[ptid], -1, errno);
        return ADXF_ERR_FAIL;
    }
    ptinfo->width = uint8_t(width);
    ptinfo->dirHandle = uint32_t(reinterpret_cast<uintptr_t>(dir));
    s_load = PartLoad();
    s_load.id = ptid;
    s_load.h = h;
    s_load.info = ptinfo;
    // Each table entry is one 32-bit sector count, so 40 bytes beyond the fixed part make room for
    // 10 files.
    s_load.capacity = (ptinfoBytes - sizeof(AfsPartitionInfo)) / 4;
    s_load.buf = static_cast<uint8_t *>(tmpbuf);
    // At least 1, thanks to the size check above; bytes beyond the last whole sector of the buffer
    // stay unused.
    s_load.bufSct = tbsize / AFS_SECTOR;
    // The result can be ignored here: a read that fails to start leaves its status in the handle,
    // where the first ADXF_GetPtStat finds it.
    ADXF_ReadNw32(h, s_load.bufSct, tmpbuf);
    return 0;
}

int32_t adxfLoadPartitionFile(int32_t ptid, const char *fname, const void *dir,
                              AfsPartitionInfo *ptinfo, uint32_t ptinfoBytes, void *tmpbuf,
                              int32_t tbsize)
{
    if (!fname) {
        adxfError("E9081901:illigal parameter fname=null.(ADXF_Open)");
        return ADXF_ERR_PRM;
    }
    return adxfLoadPartition(ptid, fname, dir, 0, 0, ptinfo, ptinfoBytes, tmpbuf, tbsize, 1);
}

int32_t ADXF_GetPtStat(int32_t ptid)
{
    if (ptid < 0 || ptid >= ADXF_PART_MAX) {
        adxfError("E0041303:illigal parameter 'ptid'.(ADXF_GetPtStat)");
        return ADXF_ERR_PRM;
    }
    // The load state is cleared when a load ends, so READEND or ERROR is reported once and a
    // further poll of the same partition lands here.
    if (ptid != s_load.id)
        return ADXF_ERR_PRM;
    ADXF h = s_load.h;
    int32_t st = ADXF_GetStat(h);
    if (st == ADXF_STAT_ERROR)
        return adxfLoadFail();
    if (st != ADXF_STAT_READEND)
        return st;
    // The chunk just read: the sectors requested (a chunk ends early only
    // at the archive's end), and only the bytes the file really holds, so
    // that a table is never completed from the zeros filling its last sector.
    uint32_t chunkBytes = uint32_t(h->reqLen) * AFS_SECTOR;
    // For a file of two sectors plus 100 bytes, a one-sector chunk starting at sector 2 holds 100
    // bytes. A start beyond the data makes this negative, which counts as 0.
    int64_t held = h->fsizeByte - int64_t(h->reqStart) * AFS_SECTOR;
    if (held < int64_t(chunkBytes))
        chunkBytes = held > 0 ? uint32_t(held) : 0;
    uint32_t from = 0;
    if (s_load.first) {
        if (!adxfParseHead(s_load.buf, chunkBytes))
            return adxfLoadFail();
        s_load.first = false;
        // Skips the magic and the file count, which stand before the entries in the first chunk
        // only.
        from = 8;
    }
    if (!adxfParseEntries(s_load.buf, chunkBytes, from))
        return adxfLoadFail();
    AfsPartitionInfo *info = s_load.info;
    // An archive with no files gets here on its first chunk, with nothing stored.
    if (s_load.stored == info->count) {
        // Summing the packed files once here is what lets adxfFileRange add up positions without a
        // bounds check.
        if (info->baseSector + s_load.running > uint64_t(h->fsizeSct)) {
            adxfError("E0040704:AFS files run past the archive's end.(ADXF_GetPtStat)", adxfLoadName());
            return adxfLoadFail();
        }
        adxfHandleClose(h);
        s_load = PartLoad();
        return ADXF_STAT_READEND;
    }
    // The table goes on: the next chunk into the same buffer.
    if (ADXF_ReadNw32(h, s_load.bufSct, s_load.buf) <= 0) {
        adxfError("E0040705:AFS table runs past the archive's end.(ADXF_GetPtStat)", adxfLoadName());
        return adxfLoadFail();
    }
    return ADXF_GetStat(h);
}

int32_t adxfLoadingPartition(void) { return s_load.id; }

const char *adxfPartitionName(int32_t ptid)
{
    return ptid >= 0 && ptid < ADXF_PART_MAX ? s_partNames[ptid] : "";
}

const AdxfErrorSubject *adxfErrorSubject(void) { return &s_subject; }

const AfsPartitionInfo *adxfPartition(int32_t ptid)
{
    if (ptid < 0 || ptid >= ADXF_PART_MAX)
        return nullptr;
    return s_parts[ptid];
}

void adxfPartitionsReset(void)
{
    // The handle is closed while s_load still refers to it; resetting first would leave it
    // occupied in the pool.
    if (s_load.id >= 0)
        adxfHandleClose(s_load.h);
    s_load = PartLoad();
    std::memset(s_parts, 0, sizeof s_parts);
    std::memset(s_partNames, 0, sizeof s_partNames);
}

// --- handles -----------------------------------------------------------------------

ADXF adxf_CreateAdxFs(void)
{
    for (AdxfHandle &h : s_handles) {
        if (h.used)
            continue;
        // Clears everything the slot's previous user left behind. Handles are addresses inside the
        // pool, so a pointer kept after closing may come to denote somebody else's file.
        h = AdxfHandle();
        h.used = true;
        h.stat = ADXF_STAT_STOP;
        h.readUnit = ADXF_READ_UNIT;
        return &h;
    }
    adxfError("E04041201:not enough ADXF handle (adxf_CreateAdxFs)");
    return nullptr;
}

int32_t ADXF_Open(ADXF adxf, const char *fname, const void *)
{
    if (!fname) {
        adxfError("E9081901:illigal parameter fname=null.(ADXF_Open)");
        return ADXF_ERR_FAIL;
    }
    if (!adxf)
        return ADXF_ERR_FAIL;
    // The old stream is given up before the new one opens, so a failed open leaves the handle
    // without a stream but still in use; adxfOpenByName then closes it.
    criFsClose(adxf->stm);
    adxf->stm = criFsOpen(fname, 0, -1);
    if (!adxf->stm)
        return ADXF_ERR_FAIL;
    adxf->fsizeSct = int32_t(criFsSizeSectors(adxf->stm) & 0x7fffffff);
    adxf->fsizeByte = int64_t(criFsSizeBytes(adxf->stm));
    adxf->pos = 0;
    adxf->startSector = 0;
    adxf->stat = ADXF_STAT_STOP;
    adxfCopyName(adxf->name, fname);
    return 0;
}

ADXF adxfOpenByName(const char *fname, const void *dir)
{
    ADXF h = adxf_CreateAdxFs();
    if (h && ADXF_Open(h, fname, dir) != 0) {
        adxfHandleClose(h);
        return nullptr;
    }
    return h;
}

ADXF adxfOpenById(int32_t ptid, int32_t flid)
{
    const char *name;
    uint32_t start, len;
    if (!adxfFileRange(ptid, flid, &name, &start, &len))
        return nullptr;
    // An empty file passes a length of 0 and stays an empty range, because only a negative length
    // asks for the whole file.
    return adxfOpenRange(name, start, int32_t(len));
}

int32_t ADXF_ReadNw32(ADXF adxf, int32_t nsct, void *buf)
{
    if (!adxf) {
        adxfError("E9040816:'adxf' is NULL.(ADXF_ReadNw32)");
        return ADXF_ERR_PRM;
    }
    if (nsct < 0) {
        adxfError("E9040817:'nsct' is negative.(ADXF_ReadNw32)");
        return ADXF_ERR_PRM;
    }
    if (!buf) {
        adxfError("E9040818:'buf' is NULL.(ADXF_ReadNw32)");
        return ADXF_ERR_PRM;
    }
    // Zero is also the result at the end of the file; the handle's status tells the two cases
    // apart.
    if (adxf->stat == ADXF_STAT_READING)
        return 0;
    int32_t left = adxf->fsizeSct - adxf->pos;
    // Requests are cut at the end of the file: with 10 sectors and pos 8, asking for 5 reads 2.
    int32_t count = nsct < left ? nsct : left;
    adxf->reqStart = adxf->pos;
    adxf->reqLen = count > 0 ? count : 0;
    if (count <= 0) {
        // Nothing is started, yet the status reads as finished, so a caller that polls for READEND
        // does not wait forever.
        adxf->stat = ADXF_STAT_READEND;
        return 0;
    }
    adxf->sink = static_cast<uint8_t *>(buf);
    if (!criFsReadStart(adxf->stm, uint32_t(adxf->pos), uint32_t(count), buf)) {
        adxf->sink = nullptr;
        adxf->stat = ADXF_STAT_ERROR;
        return ADXF_ERR_FAIL;
    }
    adxf->stat = ADXF_STAT_READING;
    return count;
}

int32_t adxfRead(ADXF adxf, int32_t nsct, void *buf) { return ADXF_ReadNw32(adxf, nsct, buf); }

int32_t ADXF_Stop(ADXF adxf)
{
    if (!adxf) {
        adxfError("E9040822:'adxf' is NULL.(ADXF_Stop)");
        return ADXF_ERR_PRM;
    }
    if (!adxf->stm) {
        adxfError("E9040823:'adxf->stm' is NULL.(ADXF_Stop)");
        return ADXF_ERR_PRM;
    }
    if (adxf->stat == ADXF_STAT_READING) {
        criFsStop(adxf->stm);
        // Sectors that arrived before the stop still count, so a later read goes on behind them.
        adxf->pos += int32_t(criFsTransferred(adxf->stm));
        adxf->sink = nullptr;
        adxf->stat = ADXF_STAT_STOP;
    }
    return adxf->pos;
}

int32_t ADXF_Seek(ADXF adxf, int32_t nsct, int32_t type)
{
    if (!adxf) {
        adxfError("E9040825:'adxf' is NULL.(ADXF_Seek)");
        return ADXF_ERR_PRM;
    }
    int64_t base;
    switch (type) {
    case 0: base = 0; break;
    case 1: base = adxf->pos; break;
    case 2: base = adxf->fsizeSct; break;
    default:
        adxfError("E9040826:'type' is illigal.(ADXF_Seek)");
        return ADXF_ERR_PRM;
    }
    if (adxf->stat == ADXF_STAT_READING)
        ADXF_Stop(adxf);
    // Summed in 64 bits so that no offset can overflow, then limited to the file: in 100 sectors,
    // type 2 with -30 gives 70, and type 1 with +20 at pos 90 gives 100.
    int64_t pos = base + nsct;
    if (pos < 0)
        pos = 0;
    if (pos > adxf->fsizeSct)
        pos = adxf->fsizeSct;
    adxf->pos = int32_t(pos);
    return adxf->pos;
}

int32_t ADXF_GetFsizeSct(ADXF adxf)
{
    if (!adxf) {
        adxfError("E9040828:'adxf' is NULL.(ADXF_GetFsizeSct)");
        return ADXF_ERR_PRM;
    }
    if (criFsStatus(adxf->stm) == CRIFS_STAT_ERROR)
        return ADXF_ERR_STM;
    return adxf->fsizeSct;
}

int32_t ADXF_GetStat(ADXF adxf)
{
    if (!adxf) {
        adxfError("E9040832:'adxf' is NULL.(ADXF_GetStat)");
        return ADXF_ERR_PRM;
    }
    adxfUpdate(adxf);
    return adxf->stat;
}

void adxfHandleClose(ADXF adxf)
{
    if (!adxf)
        return;
    criFsClose(adxf->stm);  // stops a running read first
    *adxf = AdxfHandle();
}

int32_t adxfCheckFileId(int32_t ptid, int32_t flid)
{
    if (ptid < 0 || ptid >= ADXF_PART_MAX || !s_parts[ptid]) {
        // The number may be out of range here, so the name comes from the checked lookup; the
        // second report can index s_partNames directly.
        adxfError("E9040828:'ptid' is range outside.", adxfPartitionName(ptid), flid);
        return ADXF_ERR_PRM;
    }
    if (flid < 0 || uint32_t(flid) >= s_parts[ptid]->count) {
        adxfError("E9040828:'flid' is range outside.", s_partNames[ptid], flid);
        return ADXF_ERR_PRM;
    }
    return 0;
}

bool adxfFileRange(int32_t ptid, int32_t flid, const char **fname, uint32_t *startSector,
                   uint32_t *nSectors)
{
    if (adxfCheckFileId(ptid, flid) != 0)
        return false;
    AfsPartitionInfo *info = s_parts[ptid];
    const uint32_t *table = afsPartitionTable(info);
    // Registration checked that the whole table lies inside the archive,
    // so this sum stays below the archive's sector count.
    uint64_t start = uint64_t(info->containerStart) + info->baseSector;
    // Positions are not stored, so the cost grows with the file number. With containerStart 100,
    // base 10 and counts 3, 0 and 2, file 2 starts at sector 113 and is 2 long.
    for (int32_t i = 0; i < flid; i++)
        start += table[i];
    *fname = info->name;
    *startSector = uint32_t(start);
    *nSectors = table[flid];
    return true;
}

void adxfServerStep(void)
{
    for (AdxfHandle &h : s_handles)
        adxfUpdate(&h);
}

void adxfCloseAll(void)
{
    // A running load reads through a handle of this pool, so it is closed here too and s_load
    // needs no more than a reset. Registered partitions stay registered.
    for (AdxfHandle &h : s_handles) {
        if (h.used)
            adxfHandleClose(&h);
    }
    s_load = PartLoad();
}

int32_t adxfHandlesInUse(void)
{
    int32_t n = 0;
    for (const AdxfHandle &h : s_handles)
        n += h.used ? 1 : 0;
    return n;
}

// --- the kit's start, server and stop ----------------------------------------------

void sysCriInit(void) { criFsStart(); }

void sysCriExecServer(void)
{
    // Streams advance first, so a read that finishes in this step reaches its handle in the same
    // call.
    criFsServerStep();
    adxfServerStep();
}

void sysCriShutdown(void)
{
    // Closing a handle still uses its stream, so the handles go before the stream layer is shut
    // down.
    adxfCloseAll();
    criFsShutdown();
}
