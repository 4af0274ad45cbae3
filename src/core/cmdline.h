// How every program answers a command line it will not run, as Linux tools
// do: --help prints the usage on standard output with status 0; an unknown
// option, a missing or refused value prints one line naming it on standard
// error with status 2; missing operands print the usage on standard error
// with status 2.
#pragma once

#include <cstdarg>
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

// Prints "prog: <message>" as one line on stderr and returns the usage
// status.
__attribute__((format(printf, 2, 3))) inline int toolRefuse(const char *prog, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::fprintf(stderr, "%s: ", prog);
    std::vfprintf(stderr, fmt, ap);
    std::fprintf(stderr, " (%s --help shows the usage)\n", prog);
    va_end(ap);
    return TOOL_EXIT_USAGE;
}

// The one-line answer to an argument the program does not know.
inline int toolUnknownOption(const char *prog, const char *arg)
{
    if (arg[0] == '-')
        return toolRefuse(prog, "unknown option '%s'", arg);
    return toolRefuse(prog, "unexpected argument '%s'", arg);
}

// The one-line answer to an option given without its value.
inline int toolMissingValue(const char *prog, const char *opt)
{
    return toolRefuse(prog, "option '%s' needs a value", opt);
}
