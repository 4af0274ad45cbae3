// mkdata --out <install folder> --src <data folder>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tools/mkdata/mkdata.h"
#include "core/cmdline.h"

namespace {

namespace fs = std::filesystem;

// The source folders the steps read, checked before any work.
const char *const kSourceFolders[] = {"", "text", "ui"};

bool checkSource(const std::string &srcDir)
{
    for (const char *sub : kSourceFolders) {
        fs::path p = *sub ? fs::path(srcDir) / sub : fs::path(srcDir);
        std::error_code ec;
        if (!fs::is_directory(p, ec)) {
            bool there = fs::exists(fs::symlink_status(p, ec));
            std::fprintf(stderr, "mkdata: %s: %s\n", p.c_str(), there ? "is not a folder" : "no such folder");
            return false;
        }
    }
    return true;
}

// Makes the install folder and, inside it, a new folder the steps write
// into; false with the reason when either cannot be made.
bool makeStaging(const std::string &installDir, std::string *staging)
{
    std::error_code ec;
    fs::create_directories(installDir, ec);
    if (ec || !fs::is_directory(installDir, ec)) {
        std::fprintf(stderr, "mkdata: cannot make the folder %s: %s\n", installDir.c_str(),
                     ec ? ec.message().c_str() : "the name is taken by a file");
        return false;
    }
    std::string tmpl = (fs::path(installDir) / ".mkdata-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::fprintf(stderr, "mkdata: cannot make a folder in %s: %s\n", installDir.c_str(), std::strerror(errno));
        return false;
    }
    *staging = tmpl;
    return true;
}

// Moves every file the steps made into the install folder, each by a
// rename (so each appears whole), then removes the staging folder.
bool moveIntoPlace(const std::string &staging, const std::string &installDir)
{
    std::error_code ec;
    for (const auto &e : fs::recursive_directory_iterator(staging, ec)) {
        if (!e.is_regular_file())
            continue;
        fs::path to = fs::path(installDir) / fs::relative(e.path(), staging);
        fs::create_directories(to.parent_path(), ec);
        if (std::rename(e.path().c_str(), to.c_str()) != 0) {
            std::fprintf(stderr, "mkdata: cannot move %s into place: %s\n", to.c_str(), std::strerror(errno));
            return false;
        }
    }
    if (ec) {
        std::fprintf(stderr, "mkdata: cannot read %s: %s\n", staging.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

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
    // Both folders are needed, and checked, before the first step runs.
    if (out.installDir.empty() || out.srcDir.empty())
        return toolUsage(usage, false);
    if (!checkSource(out.srcDir))
        return 1;
    // The steps write into a staging folder; only a run that made
    // everything moves its files into the install folder, so a failure
    // leaves nothing half-made there.
    std::string installDir = out.installDir, staging;
    if (!makeStaging(installDir, &staging))
        return 1;
    out.installDir = staging;
    bool ok = mkRunSteps(out) && moveIntoPlace(staging, installDir);
    std::error_code ec;
    fs::remove_all(staging, ec);
    return ok ? 0 : 1;
}
