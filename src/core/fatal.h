// Fatal errors and start-up refusals: show the text, then end the process.
// They never return, and they skip the shut-down list on purpose: after a
// fatal error nothing of the running game can be trusted to stop cleanly.
#pragma once

#include <cstdint>

// The game window's title, also the caption of the text-only forms.
#define SYS_WINDOW_TITLE "Touchline"

enum : int32_t {
    SYS_EXIT_FATAL   = 1,   // process status after a fatal error
    SYS_EXIT_REFUSAL = 2,   // process status after a start-up refusal
};

// Codes passed to the test hook for the two text-only forms.
enum : int32_t { SYS_FATAL_CODE_MESSAGE = -1, SYS_FATAL_CODE_REFUSAL = -2 };

// code 0..3 selects the error's text (any other code counts as 0); detail
// may be null.  The box reads "<text> (<detail>)" under the caption
// "Fatal error"; status 1.
[[noreturn]] void sysFatalError(int32_t code, const char *detail);
// Shows text as it stands, captioned with the window title; status 1.
[[noreturn]] void sysFatalMessage(const char *text);
// A start-up refusal ("The game is not properly installed."): the text
// captioned with the window title; status 2.
[[noreturn]] void sysStartupRefusal(const char *text);

// The text sysFatalError shows for code and detail (exposed for tests).
void sysFatalErrorText(int32_t code, const char *detail, char *out, uint32_t size);

// Tests replace the end of a fatal error (for example with a throw) so that
// the path to it can be checked in-process; the hook gets the code and the
// final text.  When the hook returns, the process ends as usual.  Null
// restores the default.
typedef void (*SysFatalHook)(int32_t code, const char *text);
void sysSetFatalHook(SysFatalHook hook);
