// blockpack [--zlib] [--cipher] [--reloc OFF,OFF,...] [--key-file F] IN OUT
// blockpack --unpack [--key-file F] IN [OUT]
//
// Packs IN into a data block: stored or deflated (--zlib), with its whole
// 8-byte payload blocks enciphered (--cipher).  --reloc makes IN a block
// with an offset table first: IN's first 8 bytes receive the count and the
// table offset, and the listed target offsets are appended as the table.
// --unpack checks, deciphers and unpacks a block to OUT (stdout when
// omitted).  The key is the data set's (or "cipher_key=" of --key-file).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "plat/plat_sys.h"
#include "fs/cipher.h"
#include "fs/datablock.h"
#include "fs/datablock_pack.h"
#include "tools/mkdata/dataset_config.h"
#include "core/cmdline.h"
#include "tools/tool_files.h"

namespace {

// The largest input: the loader refuses content above FS_UNPACK_MAX, and a
// block holds at most that much and its header.
const uint64_t kInputMaxBytes = FS_UNPACK_MAX + FS_CHUNK_HEADER_SIZE;
// A block in an archive is padded to whole sectors; more than that after
// the block's end means the file is no block (say, one of zero bytes).
const uint32_t kBlockPadding = 2048;

// True when the bytes after the block's stored payload are no more than
// its sector padding.
bool endsAsABlock(const std::vector<uint8_t> &in)
{
    DataChunkHeader h;
    std::memcpy(&h, in.data(), sizeof h);
    uint64_t end = uint64_t(FS_CHUNK_HEADER_SIZE) + h.storedSize;
    return in.size() <= (end + kBlockPadding - 1) / kBlockPadding * kBlockPadding;
}

// Through a unique temporary file and a rename; a failure removes the temporary file.
bool writeWhole(const char *path, const std::vector<uint8_t> &bytes)
{
    if (!path || !std::strcmp(path, "-"))
        return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
               std::fflush(stdout) == 0;
    return platWriteFileAtomic(path, bytes.data(), bytes.size());
}

bool parseOffsets(const char *text, std::vector<uint32_t> *out)
{
    const char *p = text;
    while (*p) {
        char *end;
        unsigned long v = std::strtoul(p, &end, 0);
        if (end == p || v > 0xffffffffu)
            return false;
        out->push_back(uint32_t(v));
        p = *end == ',' ? end + 1 : end;
        if (*end && *end != ',')
            return false;
    }
    return true;
}

const char USAGE[] = "usage: blockpack [--zlib] [--cipher] [--reloc OFF,...] [--key-file F] IN OUT\n"
                     "       blockpack --unpack [--key-file F] IN [OUT]\n";

int usage() { return toolUsage(USAGE, false); }

}  // namespace

int main(int argc, char **argv)
{
    if (toolAskedHelp(argc, argv))
        return toolUsage(USAGE, true);
    bool zlib = false, cipher = false, unpack = false, reloc = false;
    const char *keyFile = nullptr;
    std::vector<uint32_t> targets;
    std::vector<const char *> paths;
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        if (!std::strcmp(a, "--zlib"))
            zlib = true;
        else if (!std::strcmp(a, "--cipher"))
            cipher = true;
        else if (!std::strcmp(a, "--unpack"))
            unpack = true;
        else if (!std::strcmp(a, "--key-file") && i + 1 < argc)
            keyFile = argv[++i];
        else if (!std::strcmp(a, "--reloc") && i + 1 < argc) {
            reloc = true;
            if (!parseOffsets(argv[++i], &targets))
                return toolRefuse("blockpack", "--reloc %s: expects offsets separated by commas", argv[i]);
        } else if (!std::strcmp(a, "--key-file") || !std::strcmp(a, "--reloc"))
            return toolMissingValue("blockpack", a);
        else if (a[0] == '-' && a[1])
            return toolUnknownOption("blockpack", a);
        else
            paths.push_back(a);
    }
    if (paths.empty() || paths.size() > 2 || (!unpack && paths.size() != 2))
        return usage();

    FsCipherSchedule sched;
    if (keyFile) {
        const char *why;
        if (!fsCipherReadSetting(keyFile, &sched, &why)) {
            std::fprintf(stderr, "blockpack: %s: %s\n", keyFile, why);
            return 1;
        }
    } else {
        static const char key[] = MK_DATASET_CIPHER_KEY;
        fsCipherExpandKey(&sched, reinterpret_cast<const uint8_t *>(key), sizeof key - 1);
    }

    std::vector<uint8_t> in, out;
    if (!toolReadInput("blockpack", paths[0], kInputMaxBytes, &in))
        return 1;
    if (unpack) {
        std::string why;
        if (!fsBlockUnpack(in.data(), in.size(), &sched, &out, &why)) {
            std::fprintf(stderr, "blockpack: %s: %s\n", paths[0], why.c_str());
            return 1;
        }
        if (!endsAsABlock(in)) {
            std::fprintf(stderr, "blockpack: %s: more bytes follow the block's end than its padding: not a block\n",
                         paths[0]);
            return 1;
        }
    } else {
        if (reloc && !fsRelocBuild(&in, targets)) {
            std::fprintf(stderr, "blockpack: offset table does not fit the content\n");
            return 1;
        }
        if (!fsBlockPack(in.data(), in.size(), zlib, cipher, &sched, &out)) {
            std::fprintf(stderr, "blockpack: cannot pack %s\n", paths[0]);
            return 1;
        }
    }
    const char *outPath = paths.size() > 1 ? paths[1] : "-";
    if (!writeWhole(outPath, out)) {
        std::fprintf(stderr, "blockpack: cannot write %s: %s\n",
                     std::strcmp(outPath, "-") ? outPath : "standard output", platFileErrorText(errno));
        return 1;
    }
    return 0;
}
