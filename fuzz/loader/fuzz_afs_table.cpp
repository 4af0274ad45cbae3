// An archive of fuzzer bytes goes through the partition reader (one-sector
// header buffer, so long tables are read in chunks), then its first files
// are opened and read by id.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "fs/afs.h"
#include "fs/crifs.h"

// The archive is a file in memory (no disc writes, so runs stay fast),
// found by the reader as "/proc/self/fd/" + its descriptor.
static int s_fd = -1;
static std::string s_name;

static void setUp()
{
    s_fd = memfd_create("tl_fuzz_afs", 0);
    s_name = std::to_string(s_fd);
    criFsSelectServer(CRIFS_SERVER_STEP);
    sysCriInit();
    criFsSetRoot("/proc/self/fd/");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (s_fd < 0)
        setUp();
    if (s_fd < 0 || ftruncate(s_fd, 0) != 0 || (size && pwrite(s_fd, data, size, 0) != ssize_t(size)))
        return 0;

    static std::vector<uint32_t> record(afsPartitionBytes(300) / 4);
    std::vector<uint8_t> header(AFS_SECTOR);
    AfsPartitionInfo *info = reinterpret_cast<AfsPartitionInfo *>(record.data());
    if (adxfLoadPartitionFile(0, s_name.c_str(), nullptr, info, uint32_t(record.size() * 4), header.data(),
                              int32_t(header.size())) != 0)
        return 0;
    int32_t st = ADXF_STAT_READING;
    for (int i = 0; i < 1000 && (st == ADXF_STAT_READING || st == ADXF_STAT_STOP); i++) {
        sysCriExecServer();
        st = ADXF_GetPtStat(0);
    }
    if (st != ADXF_STAT_READEND) {
        adxfPartitionsReset();
        return 0;
    }
    for (int32_t i = 0; i < 8 && uint32_t(i) < info->count; i++) {
        ADXF h = adxfOpenById(0, i);
        if (!h)
            continue;
        int32_t n = ADXF_GetFsizeSct(h);
        if (n > 0 && n <= 64) {
            std::vector<uint8_t> buf(size_t(n) * AFS_SECTOR);
            ADXF_ReadNw32(h, n, buf.data());
            sysCriExecServer();
            ADXF_GetStat(h);
        }
        adxfHandleClose(h);
    }
    adxfPartitionsReset();
    return 0;
}
