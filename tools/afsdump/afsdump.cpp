// afsdump [--key-file DATASET.INI] ARCHIVE.AFS
// Lists an archive as the game reads it: its table goes through the game's
// own partition reader (with a one-sector header buffer, so long tables are
// read in chunks), and every file is read by id and checked as a data block.
//
// One line per file: index, start sector, sectors, bytes, and what the file
// holds ("stored N", "zlib N->M", "+cipher", "raw" when it is not a valid
// block, "empty", "DAMAGED: why" for a block that fails its checks).  Exit
// status 1 when the archive cannot be read or its table does not register,
// when an entry cannot be read or is a damaged block, and when the key file
// named by --key-file cannot be used.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plat/plat_sys.h"
#include "fs/afs.h"
#include "fs/cipher.h"
#include "fs/crifs.h"
#include "fs/datablock.h"
#include "fs/datablock_pack.h"
#include "tools/afs_file.h"
#include "core/cmdline.h"
#include "tools/tool_files.h"

namespace {

const char USAGE[] = "usage: afsdump [--key-file DATASET.INI] ARCHIVE.AFS\n";

// One line per reader message, naming the file (and entry) it is about.
void printMessage(void *, const char *msg)
{
    const AdxfErrorSubject *about = adxfErrorSubject();
    std::string line = "afsdump: ";
    if (about->file && about->file[0]) {
        line += std::string(criFsRoot()) + about->file;
        if (about->entry >= 0)
            line += " entry " + std::to_string(about->entry);
        line += ": ";
    }
    line += msg;
    if (about->osError)
        line += std::string(" (") + platFileErrorText(about->osError) + ")";
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::string describe(const std::vector<uint8_t> &file, const FsCipherSchedule *sched, bool *damaged)
{
    if (file.empty())
        return "empty";
    uint32_t n = uint32_t(file.size());
    if (fsChunkCheck(file.data(), n) != FS_CHUNK_OK)
        return "raw";
    DataChunkHeader h;
    std::memcpy(&h, file.data(), sizeof h);
    char text[96];
    if (h.method == FS_CHUNK_ZLIB)
        std::snprintf(text, sizeof text, "zlib %u->%u", h.storedSize, h.unpackedSize);
    else
        std::snprintf(text, sizeof text, "stored %u", h.storedSize);
    std::string s = text;
    if (h.cipher)
        s += "+cipher";
    if (h.cipher && !sched)
        return s + " (not checked: no key)";
    std::vector<uint8_t> content;
    std::string why;
    if (!fsBlockUnpack(file.data(), file.size(), sched, &content, &why)) {
        *damaged = true;
        return s + " DAMAGED: " + why;
    }
    return s;
}

}  // namespace

int main(int argc, char **argv)
{
    if (toolAskedHelp(argc, argv))
        return toolUsage(USAGE, true);
    const char *keyFile = nullptr;
    const char *path = nullptr;
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--key-file") && i + 1 < argc)
            keyFile = argv[++i];
        else if (!std::strcmp(argv[i], "--key-file"))
            return toolMissingValue("afsdump", argv[i]);
        else if (argv[i][0] == '-' && argv[i][1])
            return toolUnknownOption("afsdump", argv[i]);
        else
            path = argv[i];
    }
    if (!path)
        return toolUsage(USAGE, false);
    std::string p = path, dir = "./", name = p;
    size_t slash = p.rfind('/');
    if (slash != std::string::npos) {
        dir = p.substr(0, slash + 1);
        name = p.substr(slash + 1);
    }
    // The archive must be a regular file: a folder or a pipe is named and
    // refused here instead of waiting or failing without a reason.
    int fd = platOpenRegular(path);
    if (fd < 0) {
        std::fprintf(stderr, "afsdump: %s: %s\n", path, platFileErrorText(errno));
        return 1;
    }
    close(fd);
    // The key sits beside the archives unless named; a named key file that
    // cannot be used is an error, as in blockpack.
    FsCipherSchedule sched;
    const FsCipherSchedule *key = nullptr;
    const char *why;
    std::string keyPath = keyFile ? keyFile : dir + "DATASET.INI";
    if (fsCipherReadSetting(keyPath.c_str(), &sched, &why))
        key = &sched;
    else if (keyFile) {
        std::fprintf(stderr, "afsdump: %s: %s\n", keyFile, why);
        return 1;
    }

    adxfSetErrorCallback(printMessage, nullptr);
    std::vector<uint32_t> record;
    if (!toolAfsOpen(dir, name, &record))
        return 1;
    const AfsPartitionInfo *info = reinterpret_cast<const AfsPartitionInfo *>(record.data());
    std::printf("%s: %u files, first sector %u\n", name.c_str(), info->count, info->baseSector);
    std::printf("index  sector  sectors  contents\n");
    int status = 0;
    for (uint32_t i = 0; i < info->count; i++) {
        const char *archive;
        uint32_t start, len;
        adxfFileRange(0, int32_t(i), &archive, &start, &len);
        std::vector<uint8_t> file;
        std::string what;
        if (!toolAfsReadFile(int32_t(i), &file)) {
            what = "READ ERROR";
            status = 1;
        } else {
            bool damaged = false;
            what = describe(file, key, &damaged);
            if (damaged)
                status = 1;
        }
        std::printf("%5u  %6u  %7u  %s\n", i, start, len, what.c_str());
    }
    sysCriShutdown();
    return toolFinishStdout("afsdump", status);
}
