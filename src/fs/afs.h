// AFS archives: the archive format, the partition table that registers an
// archive's file table under a number, and the reader that opens files by
// name or by (partition, file index) and reads them in 2048-byte sectors
// through the sector reader (crifs.h).  Its operations keep the ADXF_ names
// that its messages carry.
//
// Archive layout (little-endian): "AFS" + one unchecked byte, uint32 count,
// then count x {uint32 byte offset, uint32 byte size}.  Files lie back to
// back from the first file's offset, each from a sector boundary: file i
// starts at sector firstOffset / 2048 + sum of ceil(size_k / 2048), k < i.
//
// Archives are outside input: the count is checked against the record's
// capacity, every entry's offset against the sector the layout gives it,
// and the whole table against the archive's length, before any file of the
// partition can be opened.
#pragma once

#include <cstdint>

enum : int32_t {
    ADXF_STAT_STOP = 1,
    ADXF_STAT_READING = 2,
    ADXF_STAT_READEND = 3,
    ADXF_STAT_ERROR = 4,
};

enum : int32_t {
    ADXF_ERR_PRM = -3,      // a parameter is wrong
    ADXF_ERR_FAIL = -1,     // busy or the file cannot be opened
    ADXF_ERR_STM = -5,      // the stream is in error
    ADXF_PART_MAX = 256,    // partition ids 0-255
    ADXF_HANDLE_MAX = 16,
    ADXF_READ_UNIT = 512,   // sectors per transfer request
    AFS_SECTOR = 2048,
    AFS_COUNT_MAX = 65535,  // the count is kept in 16 bits as well, so 65,536 is refused
};

struct AfsHeader {
    char magic[4];          // "AFS" and one byte that is not checked
    uint32_t count;
};
static_assert(sizeof(AfsHeader) == 8);

struct AfsEntry {
    uint32_t offset;
    uint32_t size;
};
static_assert(sizeof(AfsEntry) == 8);

// Work record of one partition: a 284-byte head, then (at 288) one sector
// count per file.  Its total size is 288 + 4 x count.
struct AfsPartitionInfo {
    uint32_t totalSize;
    uint32_t count;          // 0 until the table is read
    uint16_t count16;
    uint8_t zero;
    uint8_t width;           // 1: 32-bit sector counts; otherwise 16-bit
    char name[256];
    uint32_t dirHandle;
    uint32_t containerStart; // sector of the archive inside a container file
    uint32_t baseSector;     // first file's offset / 2048
    uint32_t reserved[2];
};
static_assert(sizeof(AfsPartitionInfo) == 288);
enum : uint32_t { AFS_PARTITION_HEAD = 284 };

inline uint32_t *afsPartitionTable(AfsPartitionInfo *p)
{
    return reinterpret_cast<uint32_t *>(p + 1);
}
// Bytes a work record needs for count files.
constexpr uint32_t afsPartitionBytes(uint32_t count) { return 288 + 4 * count; }

struct AdxfHandle;
typedef AdxfHandle *ADXF;

// --- errors ----------------------------------------------------------------
// The reader's messages ("E9040801:...") go to this callback (at most 255
// characters are passed); null removes it.
typedef void (*AdxfErrorFn)(void *obj, const char *msg);
void adxfSetErrorCallback(AdxfErrorFn fn, void *obj);
// What the message being reported is about, valid inside the callback: the
// archive (or file) name as the reader was given it ("" when the message
// concerns no file), the entry (-1: the archive itself) and, when a file
// could not be opened, the system's error number (else 0).
struct AdxfErrorSubject {
    const char *file;
    int32_t entry;
    int32_t osError;
};
const AdxfErrorSubject *adxfErrorSubject(void);

// --- partitions --------------------------------------------------------------
int32_t adxf_ChkPrmPt(int32_t ptid, const AfsPartitionInfo *ptinfo);
// Starts reading an archive's table into partition ptid: by file name, or
// (fname null) as file containerFid of the registered partition
// containerPt.  ptinfo holds ptinfoBytes bytes (its table's capacity
// follows from that); tmpbuf is a header buffer of tbsize bytes, read
// tbsize / 2048 sectors at a time.  0, or a negative code.
int32_t adxfLoadPartition(int32_t ptid, const char *fname, const void *dir, int32_t containerPt,
                          int32_t containerFid, AfsPartitionInfo *ptinfo, uint32_t ptinfoBytes,
                          void *tmpbuf, int32_t tbsize, int32_t width);
int32_t adxfLoadPartitionFile(int32_t ptid, const char *fname, const void *dir,
                              AfsPartitionInfo *ptinfo, uint32_t ptinfoBytes, void *tmpbuf,
                              int32_t tbsize);
// 1 or 2 while reading, 3 when the whole table is in, 4 on error (the
// partition then has no table); -3 for an id that is not loading.
int32_t ADXF_GetPtStat(int32_t ptid);
// The partition being loaded, or -1.
int32_t adxfLoadingPartition(void);
// The archive name last given to partition ptid, kept when its load
// failed; "" when none was.
const char *adxfPartitionName(int32_t ptid);
// The registered record of ptid, or null (never loaded, or failed).
const AfsPartitionInfo *adxfPartition(int32_t ptid);
// Forgets every partition and stops a partition load (tests, shut-down).
void adxfPartitionsReset(void);

// --- handles -----------------------------------------------------------------
ADXF adxf_CreateAdxFs(void);
int32_t ADXF_Open(ADXF adxf, const char *fname, const void *dir);
ADXF adxfOpenByName(const char *fname, const void *dir);
ADXF adxfOpenById(int32_t ptid, int32_t flid);
int32_t ADXF_ReadNw32(ADXF adxf, int32_t nsct, void *buf);
int32_t adxfRead(ADXF adxf, int32_t nsct, void *buf);
int32_t ADXF_Stop(ADXF adxf);
int32_t ADXF_Seek(ADXF adxf, int32_t nsct, int32_t type);   // type 0 set, 1 current, 2 end
int32_t ADXF_GetFsizeSct(ADXF adxf);
int32_t ADXF_GetStat(ADXF adxf);
void adxfHandleClose(ADXF adxf);
int32_t adxfCheckFileId(int32_t ptid, int32_t flid);
// The archive name, start sector and length in sectors of file flid of
// ptid; false when the ids do not check.
bool adxfFileRange(int32_t ptid, int32_t flid, const char **fname, uint32_t *startSector,
                   uint32_t *nSectors);
// For every handle that is reading: takes the stream's status and, at the
// read's end or error, the position reached.
void adxfServerStep(void);
void adxfCloseAll(void);
// Handles in use (tests check that nothing leaks).
int32_t adxfHandlesInUse(void);

// --- the streaming kit's start, server step and stop -------------------------
// sysCriInit starts the sector reader's server (the thread unless tests
// selected the step-driven one with criFsSelectServer); sysCriExecServer is
// the once-per-frame service; sysCriShutdown closes every handle and stops
// the server.
void sysCriInit(void);
void sysCriExecServer(void);
void sysCriShutdown(void);
