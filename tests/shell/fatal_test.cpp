// Fatal error texts and how the process ends.
#include <csignal>
#include <cstdio>
#include <cstring>

#include "shell_fixture.h"

namespace {

TEST(Fatal, TextByCodeAndDetail)
{
    // Only codes 1, 2 and 3 have a text of their own; 0, 4 and -1 share the general one. A null
    // detail must give the same empty parentheses as "".
    struct Case {
        int32_t     code;
        const char *detail;
        std::string want;
    } cases[] = {
        {0, "init class", "Fatal error has occured. (init class)"},
        {1, "init", "Can't initialized Direct3D. (init)"},
        {2, "", "File IO error. ()"},
        {3, nullptr, "Can't read file. ()"},
        {4, "x", "Fatal error has occured. (x)"},
        {-1, "x", "Fatal error has occured. (x)"},
    };
    char out[1100];
    for (const Case &c : cases) {
        sysFatalErrorText(c.code, c.detail, out, sizeof out);
        EXPECT_EQ(std::string(out), c.want) << c.code;
    }
    // Text + detail + 4 may be 1024; one more leaves the code's text alone.
    std::string fits(1024 - 4 - std::strlen("File IO error."), 'd');
    // "File IO error." has 14 characters, so the detail has 1006 and 14 + 1006 + 4 makes exactly
    // 1024, well inside the 1100-byte buffer.
    sysFatalErrorText(2, fits.c_str(), out, sizeof out);
    EXPECT_EQ(std::string(out), "File IO error. (" + fits + ")");
    std::string tooLong = fits + "d";
    // At 1025 the detail is dropped whole, not cut short.
    sysFatalErrorText(2, tooLong.c_str(), out, sizeof out);
    EXPECT_EQ(std::string(out), "File IO error.");
}

TEST(FatalDeathTest, FatalExitsOneAndRefusalExitsTwo)
{
    platFakeReset();
    sysSetFatalHook(nullptr);
    // EXPECT_EXIT runs the call in a child process and matches the pattern against its stderr, so
    // the parentheses are escaped.
    EXPECT_EXIT(sysFatalError(0, "mutex"), testing::ExitedWithCode(1),
                "Fatal error: Fatal error has occured. \\(mutex\\)");
    EXPECT_EXIT(sysFatalMessage("stop"), testing::ExitedWithCode(1), "Touchline: stop");
    EXPECT_EXIT(sysStartupRefusal("The game is not properly installed."), testing::ExitedWithCode(2),
                "The game is not properly installed.");
}

// SIGTERM or Ctrl+C while the box is up ends the process with the box's
// own status (the hook stands where the modal box would wait).
TEST(FatalDeathTest, SignalDuringTheBoxEndsWithItsStatus)
{
    platFakeReset();
    struct Case {
        int signal;
        int status;
    } cases[] = {{SIGTERM, 2}, {SIGINT, 2}, {SIGTERM, 1}};
    for (const Case &c : cases) {
        // The hook lambda captures nothing, so the signal number reaches it through a static.
        static int s_signal;
        s_signal = c.signal;
        // If raise() returned, this line would reach stderr and break the "^$" match, which
        // demands empty output.
        sysSetFatalHook([](int32_t, const char *) {
            raise(s_signal);
            std::fprintf(stderr, "still running\n");
        });
        // ExitedWithCode rejects death by signal, and SIGTERM must give 2 or 1 depending on the
        // call.
        if (c.status == 2)
            EXPECT_EXIT(sysStartupRefusal("The game is not properly installed."), testing::ExitedWithCode(2),
                        "^$");
        else
            EXPECT_EXIT(sysFatalError(2, "x"), testing::ExitedWithCode(1), "^$");
    }
    // The hook was set in the parent process, so it would outlive this test.
    sysSetFatalHook(nullptr);
}

}  // namespace
