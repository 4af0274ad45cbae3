/*
 * Gives each shell test its own temporary folder, a fresh fake platform and reset shell state.
 * SetUp points the registry at a file in that folder, whose installdir line names the same folder.
 * TearDown takes back the process-wide overrides, returns to the old working directory and deletes
 * the folder.
 */
#include "shell_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "plat/plat_sys.h"

// Throwing leaves the code under test at the fatal call, so a test can catch the code and text.
static void throwFatal(int32_t code, const char *text) { throw FatalCalled(code, text); }

void ShellTest::SetUp()
{
    char tmpl[] = "/tmp/tl_shell_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
    char cwd[4096];
    m_oldCwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
    m_fake = platFakeReset();
    sysHooksReset();
    sysModeHandlersReset();
    sysModesReset();
    sysFrameReset();
    sysSettingsReset();
    g_sysFrameState = SysFrameState{};
    g_sysShell = SysShellState{};
    sysSetFatalHook(throwFatal);
    platSetNameOverride("player", "host");
    writeRegistry("installdir=" + installDir() + "\nlang_e=1\ntext_e=1\n");
    platRegistrySetPath((m_dir + "/registry.ini").c_str());
}

void ShellTest::TearDown()
{
    platInstanceUnlock();
    sysSetFatalHook(nullptr);
    platSetNameOverride(nullptr, nullptr);
    platRegistrySetPath(nullptr);
    // Goes back before the folder is deleted, since a test may have moved into it. The error_code
    // overload keeps a failed delete from throwing.
    if (chdir(m_oldCwd.c_str()) != 0)
        ADD_FAILURE() << "cannot go back to " << m_oldCwd;
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

void ShellTest::writeRegistry(const std::string &body)
{
    writeFileBytes(m_dir + "/registry.ini", "[HKLM\\SOFTWARE\\DAREVARA8VO\\RO8ZO]\n" + body);
}

std::vector<std::string> ShellTest::traceNames()
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < sysTraceCount(); i++)
        out.push_back(sysTraceAt(i)->name);
    return out;
}

std::string readFile(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void writeFileBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}
