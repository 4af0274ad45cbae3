// Fatal errors.
#include "qvlib/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// Both fatal entry points end in one function that offers the code and text to the hook, then
// prints the text and exits.
static SysFatalHook s_fatalHook;

void sysSetFatalHook(SysFatalHook hook) { s_fatalHook = hook; }

[[noreturn]] static void sysFatalEnd(int32_t code, const char *text)
{
    // A hook that returns does not stop the exit; one that throws does.
    if (s_fatalHook)
        s_fatalHook(code, text);
    std::fprintf(stderr, "Fatal error: %s\n", text);
    std::fflush(stderr);
    _exit(1);
}

void sysFatalError(int32_t code, const char *detail)
{
    char text[1100];
    std::snprintf(text, sizeof text, "%d (%s)", code, detail ? detail : "");
    sysFatalEnd(code, text);
}

void sysFatalMessage(const char *text) { sysFatalEnd(-1, text); }
