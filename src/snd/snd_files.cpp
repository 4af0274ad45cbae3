// Sound data from the game's archives: banks through the file loader,
// streams and voice clips through the sector reader.
#include "snd/snd_local.h"

#include "fs/afs.h"
#include "fs/crifs.h"
#include "core/heap.h"
#include "fs/loader.h"

#include <cstring>
#include <ctime>

namespace {

constexpr uint32_t CACHE_SECTORS = 16;
constexpr int32_t  OPEN_FILES = SND_STREAM_CHANNELS + 2;
constexpr long     READ_WAIT_NS = 200000;         // between looks at a threaded read
constexpr long     READ_TIMEOUT_NS = 2000000000;  // a read that takes longer counts as failed

struct SndFile {
    CriFsStream *fs;
    uint32_t     sectors;
    uint32_t     cacheFirst;   // first sector held in cache
    uint32_t     cacheCount;
    uint8_t      cache[CACHE_SECTORS * uint32_t(CRIFS_SECTOR)];
};

SndFile s_files[OPEN_FILES];

// Reads sectors and waits for them: the step server is stepped here, the
// thread server is given time.
bool readSectors(SndFile *f, uint32_t first, uint32_t count)
{
    f->cacheCount = 0;
    if (!criFsReadStart(f->fs, first, count, f->cache))
        return false;
    long waited = 0;
    while (criFsStatus(f->fs) == CRIFS_STAT_READING) {
        if (criFsServerKind() == CRIFS_SERVER_STEP) {
            criFsServerStep();
            continue;
        }
        if (waited >= READ_TIMEOUT_NS) {
            criFsStop(f->fs);
            return false;
        }
        timespec ts{0, READ_WAIT_NS};
        nanosleep(&ts, nullptr);
        waited += READ_WAIT_NS;
    }
    if (criFsStatus(f->fs) != CRIFS_STAT_END)
        return false;
    f->cacheFirst = first;
    f->cacheCount = count;
    return true;
}

int32_t fileRead(void *user, uint32_t offset, void *dst, uint32_t bytes)
{
    SndFile *f = static_cast<SndFile *>(user);
    uint64_t size = uint64_t(f->sectors) * CRIFS_SECTOR;
    if (offset > size || bytes > size - offset)
        return -1;
    uint8_t *out = static_cast<uint8_t *>(dst);
    uint32_t done = 0;
    while (done < bytes) {
        uint32_t pos = offset + done;
        uint32_t sector = pos / CRIFS_SECTOR;
        if (!f->cacheCount || sector < f->cacheFirst || sector >= f->cacheFirst + f->cacheCount) {
            uint32_t count = f->sectors - sector < CACHE_SECTORS ? f->sectors - sector : CACHE_SECTORS;
            if (!readSectors(f, sector, count))
                return -1;
        }
        uint32_t at = pos - f->cacheFirst * CRIFS_SECTOR;
        uint32_t n = f->cacheCount * CRIFS_SECTOR - at;
        n = n < bytes - done ? n : bytes - done;
        std::memcpy(out + done, f->cache + at, n);
        done += n;
    }
    return int32_t(bytes);
}

void fileClose(void *user)
{
    SndFile *f = static_cast<SndFile *>(user);
    criFsClose(f->fs);
    f->fs = nullptr;
    f->cacheCount = 0;
}

bool fileOpen(uint32_t fileId, SndStreamSource *out)
{
    const char *name = nullptr;
    uint32_t start = 0, sectors = 0;
    if (!adxfFileRange(int32_t(fsFileArchive(fileId)), int32_t(fsFileIndex(fileId)), &name, &start, &sectors))
        return false;
    SndFile *f = nullptr;
    for (SndFile &slot : s_files)
        if (!slot.fs) {
            f = &slot;
            break;
        }
    if (!f || sectors == 0 || uint64_t(sectors) * CRIFS_SECTOR > 0x7fffffff)
        return false;
    f->fs = criFsOpen(name, start, int32_t(sectors));
    if (!f->fs)
        return false;
    f->sectors = sectors;
    f->cacheCount = 0;
    out->user = f;
    out->size = sectors * CRIFS_SECTOR;   // sector-padded: records carry their own length
    out->read = fileRead;
    out->close = fileClose;
    return true;
}

void bankLoaded(LoadCallbackRecord *rec)
{
    uint8_t *data = rec->result.get();
    sndBankArrived(rec->fileId, data, data ? rec->resultSize : 0);
    // The bank was copied: the loader's buffer is not needed any more.
    if (data && rec->resultSize)
        memFree(data);
}

int32_t bankRequest(uint32_t fileId) { return fsLoad(fileId, bankLoaded, nullptr, 0); }

}  // namespace

void sndUseGameFiles(void)
{
    sndSetFileRequest(bankRequest);
    sndSetStreamOpener(fileOpen);
}
