// afspack -o OUT.AFS file...
// Packs the files, in order, into an archive in the game's format.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fs/afs_pack.h"
#include "tools/tool_usage.h"

static const char USAGE[] = "usage: afspack -o OUT.AFS file...\n";

static bool readWhole(const char *path, std::vector<uint8_t> *out)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    out->assign(std::istreambuf_iterator<char>(f), {});
    return !f.bad();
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
        else if (argv[i][0] == '-' && argv[i][1])
            return toolUsage(USAGE, false);
        else
            inputs.push_back(argv[i]);
    }
    if (!outPath)
        return toolUsage(USAGE, false);
    std::vector<std::vector<uint8_t>> files(inputs.size());
    for (size_t i = 0; i < inputs.size(); i++) {
        if (!readWhole(inputs[i], &files[i])) {
            std::fprintf(stderr, "afspack: cannot read %s\n", inputs[i]);
            return 1;
        }
    }
    std::vector<uint8_t> archive;
    if (!afsBuild(files, &archive)) {
        std::fprintf(stderr, "afspack: too many files or too large for an archive\n");
        return 1;
    }
    std::string tmp = std::string(outPath) + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char *>(archive.data()), std::streamsize(archive.size()));
        if (!f) {
            std::fprintf(stderr, "afspack: cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), outPath) != 0) {
        std::fprintf(stderr, "afspack: cannot rename to %s\n", outPath);
        return 1;
    }
    return 0;
}
