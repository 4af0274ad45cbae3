/*
 * Points the install path at a new temporary folder for each test through a small registry file,
 * then resets the fake back ends before the modules. Teardown resets the pads and chat again,
 * drops the overrides and deletes the folder. The helpers build ids, controllers and pad reports.
 */
#include "input_fixture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "plat/plat_sys.h"
#include "input/chat.h"
#include "shell/dispmode.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_settings.h"

void InputTest::SetUp()
{
    char tmpl[] = "/tmp/tl_input_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
    char cwd[4096];
    m_oldCwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
    {
        // The inner scope closes the stream, so the text is on disk before the path is handed
        // over.
        std::ofstream f(m_dir + "/registry.ini");
        f << "[HKLM\\SOFTWARE\\DAREVARA8VO\\RO8ZO]\ninstalldir=" << m_dir << "/\n";
    }
    platRegistrySetPath((m_dir + "/registry.ini").c_str());
    platSetNameOverride("player", "host");
    m_plat = platFakeReset();
    m_in = platInputFakeReset();
    platTextRasterFakeReset();
    sysHooksReset();
    sysSettingsReset();
    sysSettingsDefaults();
    padReset();
    sysChatReset();
    sysDisplayReset();
    sysAnyButtonLatchEnable(0);
}

void InputTest::TearDown()
{
    padReset();
    sysChatReset();
    platSetNameOverride(nullptr, nullptr);
    platRegistrySetPath(nullptr);
    // Leave the folder before it is deleted.
    if (chdir(m_oldCwd.c_str()) != 0)
        ADD_FAILURE() << "cannot go back to " << m_oldCwd;
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

void InputTest::guid(uint8_t id, uint8_t *out)
{
    // Id 1 gives 0x41 to 0x50 and id 2 starts at 0x42, so byte order follows id order.
    for (int i = 0; i < 16; i++)
        out[i] = uint8_t(0x40 + id + i);
}

PlatInputFakeDevice *InputTest::addPad(uint8_t id, int32_t buttons, int32_t povs, uint8_t axes, int32_t sliders)
{
    uint8_t g[16];
    guid(id, g);
    PlatPadCaps caps{axes, buttons, povs, sliders};
    return platInputFakeAddPad(g, caps, "Test Pad");
}

void InputTest::service(int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        padServiceAll();
}

PadBuffer padReport(uint16_t pressedBits, uint8_t mode)
{
    PadBuffer b{};
    b.status = 0;
    b.mode = mode;
    // Pressed bits are sent as 0: 0x0020 becomes 0xFFDF.
    padBufferSetWord(b, uint16_t(~pressedBits));
    // 128 is stick centre, inside the dead zone.
    b.leftX = b.leftY = b.rightX = b.rightY = 128;
    return b;
}
