// Common fixture of the shell tests: a fresh fake platform, stand-in hooks,
// a temporary install folder named by a temporary registry file, and fatal
// errors turned into exceptions.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "plat/plat_fake.h"
#include "core/fatal.h"
#include "shell/shell_frame.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"
#include "shell/shell_settings.h"

struct FatalCalled : std::runtime_error {
    int32_t code;
    FatalCalled(int32_t c, const char *text) : std::runtime_error(text), code(c) {}
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes registry.ini naming the install folder, or with other lines.
    void writeRegistry(const std::string &body);
    std::string installDir() const { return m_dir + "/"; }

    // The stand-in calls recorded since the last sysTraceClear().
    static std::vector<std::string> traceNames();

    std::string m_dir;
    std::string m_oldCwd;
    PlatFakeState *m_fake = nullptr;
};

std::string readFile(const std::string &path);
void writeFileBytes(const std::string &path, const std::string &bytes);
