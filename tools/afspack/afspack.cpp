// afspack -o OUT.AFS file...
// Packs the files, in order, into an archive in the game's format.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plat/plat_sys.h"
#include "fs/afs_pack.h"
#include "core/cmdline.h"

static const char USAGE[] = "usage: afspack -o OUT.AFS file...\n";

// Reads a whole input; only regular files (a folder or a pipe is refused
// at once instead of failing or waiting) of at most 4 GB, the largest an
// archive entry can record.
static bool readWhole(const char *path, std::vector<uint8_t> *out)
{
    uint8_t *bytes;
    size_t size;
    if (!platReadRegularFile(path, 0xffffffffu, &bytes, &size))
        return false;
    out->assign(bytes, bytes + size);
    delete[] bytes;
    return true;
}

int main(int argc, char **argv)
{
    if (toolAskedHelp(argc, argv))
        return toolUsage(USAGE, true);
    const char *outPath = nullptr;
    std::vector<const char *> inputs;
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "-o") && i + 1 < argc)
            outPath = argv[++i];
        else if (!std::strcmp(argv[i], "-o"))
            return toolMissingValue("afspack", argv[i]);
        else if (argv[i][0] == '-' && argv[i][1])
            return toolUnknownOption("afspack", argv[i]);
        else
            inputs.push_back(argv[i]);
    }
    if (!outPath)
        return toolUsage(USAGE, false);
    std::vector<std::vector<uint8_t>> files(inputs.size());
    for (size_t i = 0; i < inputs.size(); i++) {
        if (!readWhole(inputs[i], &files[i])) {
            std::fprintf(stderr, "afspack: %s: %s\n", inputs[i], platFileErrorText(errno));
            return 1;
        }
    }
    std::vector<uint8_t> archive;
    if (!afsBuild(files, &archive)) {
        std::fprintf(stderr, "afspack: too many files or too large for an archive\n");
        return 1;
    }
    // Written through "<out>.tmp" and renamed; a failure removes the
    // temporary file and leaves any old archive as it was.
    if (!platWriteFileAtomic(outPath, archive.data(), archive.size())) {
        std::fprintf(stderr, "afspack: cannot write %s: %s\n", outPath, platFileErrorText(errno));
        return 1;
    }
    return 0;
}
