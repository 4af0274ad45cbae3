// Fatal errors and start-up refusals.
#include "core/fatal.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "plat/plat.h"

static const char *const s_fatalTexts[4] = {
    "Fatal error has occured.",
    "Can't initialized Direct3D.",
    "File IO error.",
    "Can't read file.",
};

enum { SYS_FATAL_TEXT_MAX = 1024 };

static SysFatalHook s_fatalHook;
static volatile sig_atomic_t s_endStatus;

static void onSignalWhileEnding(int) { _exit(s_endStatus); }

// The box is modal and the process ends once it is closed anyway: SIGTERM
// and SIGINT end it at once, with the status OK would give.
static void endOnSignal(int status)
{
    s_endStatus = status;
    struct sigaction sa {};
    sa.sa_handler = onSignalWhileEnding;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

void sysSetFatalHook(SysFatalHook hook) { s_fatalHook = hook; }

void sysFatalErrorText(int32_t code, const char *detail, char *out, uint32_t size)
{
    if (code < 0 || code > 3)
        code = 0;
    if (!detail)
        detail = "";
    const char *text = s_fatalTexts[code];
    // A detail too long for the box leaves the code's text alone.
    if (std::strlen(text) + std::strlen(detail) + 4 > SYS_FATAL_TEXT_MAX)
        std::snprintf(out, size, "%s", text);
    else
        std::snprintf(out, size, "%s (%s)", text, detail);
}

[[noreturn]] static void sysFatalEnd(int32_t code, const char *caption, const char *text, int status)
{
    endOnSignal(status);
    if (s_fatalHook)
        s_fatalHook(code, text);
    platMessageBox(PLAT_BOX_ERROR, caption, text);
    _exit(status);
}

void sysFatalError(int32_t code, const char *detail)
{
    char text[SYS_FATAL_TEXT_MAX + 1];
    sysFatalErrorText(code, detail, text, sizeof text);
    sysFatalEnd(code < 0 || code > 3 ? 0 : code, "Fatal error", text, SYS_EXIT_FATAL);
}

void sysFatalMessage(const char *text)
{
    sysFatalEnd(SYS_FATAL_CODE_MESSAGE, SYS_WINDOW_TITLE, text ? text : "", SYS_EXIT_FATAL);
}

void sysStartupRefusal(const char *text)
{
    sysFatalEnd(SYS_FATAL_CODE_REFUSAL, SYS_WINDOW_TITLE, text ? text : "", SYS_EXIT_REFUSAL);
}
