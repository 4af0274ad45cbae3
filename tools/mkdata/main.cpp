// mkdata --out <install folder> --src <data folder>
#include <cstring>

#include "mkdata.h"
#include "core/cmdline.h"

int main(int argc, char **argv)
{
    static const char usage[] = "usage: mkdata --out <install folder> --src <data folder>\n";
    if (toolAskedHelp(argc, argv))
        return toolUsage(usage, true);
    MkOut out;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 < argc && !std::strcmp(argv[i], "--out"))
            out.installDir = argv[i + 1];
        else if (i + 1 < argc && !std::strcmp(argv[i], "--src"))
            out.srcDir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out") || !std::strcmp(argv[i], "--src"))
            return toolMissingValue("mkdata", argv[i]);
        else
            return toolUnknownOption("mkdata", argv[i]);
    }
    // Both folders are needed before the first step runs.
    if (out.installDir.empty() || out.srcDir.empty())
        return toolUsage(usage, false);
    return mkRunSteps(out) ? 0 : 1;
}
