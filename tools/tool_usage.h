// How every tool answers a command line it will not run: --help prints the
// usage on standard output with status 0; an unknown option or a missing
// argument prints it on standard error with status 2.
#pragma once

#include <cstdio>
#include <cstring>

enum { TOOL_EXIT_USAGE = 2 };

// --help anywhere on the command line.
inline bool toolAskedHelp(int argc, char **argv)
{
    for (int i = 1; i < argc; i++)
        if (!std::strcmp(argv[i], "--help"))
            return true;
    return false;
}

// Prints usage (asked: on stdout) and returns the status to end with.
inline int toolUsage(const char *usage, bool asked)
{
    std::fputs(usage, asked ? stdout : stderr);
    return asked ? 0 : TOOL_EXIT_USAGE;
}
