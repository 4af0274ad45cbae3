// Fatal errors: show the text and end the process; they never return.
#pragma once

#include <cstdint>

// code 0..3 selects the error's text; detail may be null.
[[noreturn]] void sysFatalError(int32_t code, const char *detail);
// Shows text as it stands and ends the process.
[[noreturn]] void sysFatalMessage(const char *text);

// Tests replace the end of a fatal error (for example with a throw) so that
// the path to it can be checked in-process.  Null restores the default.
typedef void (*SysFatalHook)(int32_t code, const char *text);
void sysSetFatalHook(SysFatalHook hook);
