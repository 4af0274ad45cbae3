// Runs the match runner built beside the tests (TL_BINARY_DIR, else the
// working folder), or the program at `runner`, and returns what it printed
// on stdout and stderr; *status is pclose's raw status, -1 when it could
// not start.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

inline std::string runnerBuiltPath()
{
    const char *bin = std::getenv("TL_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/tools/match_runner/match_runner";
}

inline std::string runnerExec(const std::string &args, int *status, const std::string &runner = runnerBuiltPath())
{
    std::string cmd = runner + " " + args + " 2>&1";
    std::string out;
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) {
        *status = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    *status = pclose(p);
    return out;
}

// Writes a runner script into the test's temporary folder, named after this
// process so parallel test programs never share one, and returns its path.
inline std::string runnerScriptFile(const std::string &name, const std::string &text)
{
    std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
    std::ofstream(path) << text;
    return path;
}
