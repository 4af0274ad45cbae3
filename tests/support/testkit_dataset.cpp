/*
 * Fetches one entry of a data-set archive and unpacks it for a test. archiveBytes keeps an
 * archive's whole content in a map until the program ends; tkDataSetEntry checks the entry's table
 * row and chunk against that content and only then takes heap memory.
 */
#include "tests/support/testkit.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

#include "fs/datablock.h"
#include "core/heap.h"

std::string tkDataSetPath(const char *name)
{
    const char *bin = std::getenv("TL_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/install/dat/" + name;
}

static const std::vector<uint8_t> &archiveBytes(const char *archive)
{
    static std::map<std::string, std::vector<uint8_t>> cache;
    // A file that cannot be opened leaves an empty vector here, so the next request tries it
    // again.
    std::vector<uint8_t> &afs = cache[archive];
    if (afs.empty()) {
        std::ifstream f(tkDataSetPath(archive), std::ios::binary | std::ios::ate);
        if (f) {
            afs.resize(size_t(f.tellg()));
            f.seekg(0);
            f.read(reinterpret_cast<char *>(afs.data()), std::streamsize(afs.size()));
        }
    }
    return afs;
}

void *tkDataSetEntry(const char *archive, uint32_t index, uint32_t *size)
{
    const std::vector<uint8_t> &afs = archiveBytes(archive);
    if (afs.size() < 8 || std::memcmp(afs.data(), "AFS", 3) != 0)
        return nullptr;
    uint32_t count, off, len;
    std::memcpy(&count, &afs[4], 4);
    // Row 2 lies at bytes 24 to 31, so the archive must have 16 + 8 * 2 = 32 bytes.
    if (index >= count || 16 + 8 * size_t(index) > afs.size())
        return nullptr;
    std::memcpy(&off, &afs[8 + 8 * size_t(index)], 4);
    std::memcpy(&len, &afs[12 + 8 * size_t(index)], 4);
    // The sum is made in 64 bits, since a 32-bit one could wrap and pass.
    if (len == 0 || uint64_t(off) + len > afs.size() || fsChunkCheck(&afs[off], len) != FS_CHUNK_OK)
        return nullptr;
    *size = fsChunkResultSize(&afs[off]);
    void *out = memAlloc(*size);
    if (out && !fsChunkUnpack(&afs[off], len, out, *size)) {
        memFree(out);
        return nullptr;
    }
    return out;
}
