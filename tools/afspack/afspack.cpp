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
#include "tools/tool_files.h"

static const char USAGE[] = "usage: afspack -o OUT.AFS file...\n";

// The largest input file, and all inputs together: far above any file of
// the data set (the largest is some 15 MB), and the archive is built in
// memory beside its inputs.
static const uint64_t kInputMaxBytes = 256u << 20;
static const uint64_t kTotalMaxBytes = 1024u << 20;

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
    uint64_t total = 0;
    for (size_t i = 0; i < inputs.size(); i++) {
        if (!toolReadInput("afspack", inputs[i], kInputMaxBytes, &files[i]))
            return 1;
        total += files[i].size();
        if (total > kTotalMaxBytes) {
            std::fprintf(stderr, "afspack: the inputs up to %s are larger than the limit of %llu bytes together\n",
                         inputs[i], static_cast<unsigned long long>(kTotalMaxBytes));
            return 1;
        }
    }
    std::vector<uint8_t> archive;
    if (!afsBuild(files, &archive)) {
        std::fprintf(stderr, "afspack: too many files or too large for an archive\n");
        return 1;
    }
    // Written through a unique temporary file and renamed; a failure removes the
    // temporary file and leaves any old archive as it was.
    if (!platWriteFileAtomic(outPath, archive.data(), archive.size())) {
        std::fprintf(stderr, "afspack: cannot write %s: %s\n", outPath, platFileErrorText(errno));
        return 1;
    }
    return 0;
}
