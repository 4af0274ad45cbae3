// The steps' registry and the helpers every step uses: runs the steps in
// name order, then writes the archives.  A library of its own, so tests can
// run steps of their own through it.
#include "tools/mkdata/mkdata.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <thread>

#include "plat/plat_sys.h"

namespace {

struct Step {
    const char *name;
    MkStepFn    fn;
};

std::vector<Step> &steps()
{
    static std::vector<Step> list;
    return list;
}

const char *g_currentStep = "mkdata";

}  // namespace

MkStepReg::MkStepReg(const char *name, MkStepFn fn) { steps().push_back({name, fn}); }

const char *mkCurrentStep() { return g_currentStep; }

void mkError(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::fprintf(stderr, "mkdata: %s: ", g_currentStep);
    std::vfprintf(stderr, fmt, ap);
    std::fputc('\n', stderr);
    va_end(ap);
}

unsigned mkJobLimit(const char *setting, unsigned cores)
{
    unsigned fallback = std::max(1u, std::min(unsigned(MK_JOBS_MAX_DEFAULT), cores));
    if (!setting || !*setting)
        return fallback;
    char *end = nullptr;
    errno = 0;
    unsigned long n = std::strtoul(setting, &end, 10);
    if (errno != 0 || *end != '\0' || setting[0] == '-' || n < 1 || n > 1024) {
        mkError("TL_MKDATA_JOBS \"%s\" is not a job count from 1 up; using %u", setting, fallback);
        return fallback;
    }
    return unsigned(n);
}

unsigned mkJobLimit() { return mkJobLimit(std::getenv("TL_MKDATA_JOBS"), std::thread::hardware_concurrency()); }

bool mkWriteFile(MkOut &out, const std::string &relPath, const std::vector<uint8_t> &bytes)
{
    namespace fs = std::filesystem;
    fs::path path = fs::path(out.installDir) / relPath;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // Through a unique temporary file and a rename; a failure leaves no temporary file.
    if (!platWriteFileAtomic(path.c_str(), bytes.data(), bytes.size())) {
        mkError("cannot write %s: %s", path.c_str(), platFileErrorText(errno));
        return false;
    }
    return true;
}

bool mkReadFile(const std::string &path, std::string *text)
{
    uint8_t *bytes;
    size_t size;
    // Source files are text of a few hundred kilobytes at most.
    const uint64_t kSourceMaxBytes = 16u << 20;
    if (!platReadRegularFile(path.c_str(), kSourceMaxBytes, &bytes, &size)) {
        char why[1024];
        platFileRefusal(why, sizeof why, path.c_str(), errno, kSourceMaxBytes);
        mkError("%s", why);
        return false;
    }
    text->assign(reinterpret_cast<const char *>(bytes), size);
    delete[] bytes;
    return true;
}

bool mkRunSteps(MkOut &out)
{
    std::sort(steps().begin(), steps().end(),
              [](const Step &a, const Step &b) { return std::strcmp(a.name, b.name) < 0; });
    for (const Step &s : steps()) {
        g_currentStep = s.name;
        if (!s.fn(out) || !mkEntriesWrittenOnce()) {
            mkError("failed");
            return false;
        }
    }
    g_currentStep = "archives";
    return mkWriteArchives(out);
}
