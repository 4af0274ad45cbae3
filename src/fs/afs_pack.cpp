// Writing AFS archives.
#include "fs/afs_pack.h"

#include <cstring>

#include "fs/afs.h"

// Builds an archive in memory in two passes: the first assigns each file its sector and checks the
// limits, the second copies the contents into a zero-filled buffer, which leaves the padding as
// zeros.
uint32_t afsFirstSector(uint32_t count)
{
    // 255 files fill 2048 bytes exactly and give sector 1; 256 give sector 2.
    return uint32_t((8 + 8 * uint64_t(count) + AFS_SECTOR - 1) / AFS_SECTOR);
}

bool afsBuild(const std::vector<std::vector<uint8_t>> &files, std::vector<uint8_t> *out)
{
    if (files.size() > AFS_COUNT_MAX)
        return false;
    uint32_t count = uint32_t(files.size());
    uint64_t sector = afsFirstSector(count);
    std::vector<AfsEntry> entries(count);
    for (uint32_t i = 0; i < count; i++) {
        if (files[i].size() > 0xffffffffu)
            return false;
        entries[i].offset = uint32_t(sector * AFS_SECTOR);
        entries[i].size = uint32_t(files[i].size());
        sector += (files[i].size() + AFS_SECTOR - 1) / AFS_SECTOR;
        // Checked after each file, so the next offset fits its 32-bit field.
        if (sector * AFS_SECTOR > 0xffffffffu)
            return false;
    }
    out->assign(sector * AFS_SECTOR, 0);
    AfsHeader h = {{'A', 'F', 'S', 0}, count};
    std::memcpy(out->data(), &h, sizeof h);
    if (count)
        std::memcpy(out->data() + sizeof h, entries.data(), count * sizeof(AfsEntry));
    for (uint32_t i = 0; i < count; i++) {
        if (!files[i].empty())
            std::memcpy(out->data() + entries[i].offset, files[i].data(), files[i].size());
    }
    return true;
}
