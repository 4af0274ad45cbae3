// How the tools read their inputs and finish their output: inputs are
// regular files of at most a limit per kind, refused at once (a folder, a
// pipe or a device never blocks or half-reads); standard output is checked
// at the end, so a full disc or a closed pipe fails the run.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "plat/plat_sys.h"

// Reads a whole input of at most maxBytes; false after printing
// "<tool>: <path>: <why>" (the limit named when the file is larger).
inline bool toolReadInput(const char *tool, const char *path, uint64_t maxBytes, std::vector<uint8_t> *out)
{
    uint8_t *bytes;
    size_t size;
    if (!platReadRegularFile(path, maxBytes, &bytes, &size)) {
        char why[1024];
        platFileRefusal(why, sizeof why, path, errno, maxBytes);
        std::fprintf(stderr, "%s: %s\n", tool, why);
        return false;
    }
    out->assign(bytes, bytes + size);
    delete[] bytes;
    return true;
}

// The status to end with after writing to standard output: `status`, or 1
// (with a message) when anything written could not be delivered.
inline int toolFinishStdout(const char *tool, int status)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write standard output\n", tool);
        return 1;
    }
    return status;
}
