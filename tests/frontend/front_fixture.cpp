#include "front_fixture.h"

#include "fe_setup_fixture.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "gd/gl.h"
#include "plat/input_fake.h"
#include "plat/plat_sys.h"
#include "prg/frontend/fe_services.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "prg/data/save_ctrl.h"
#include "prg/data/save_file.h"
#include "prg/frontend/front.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/txt_decode.h"
#include "fs/datablock.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/uitex.h"
#include "gfx/gfx.h"
#include "core/heap.h"
#include "shell/lang_select.h"
#include "input/pad.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"
#include "shell/shell_settings.h"
#include "gfx/tex.h"
#include "tests/support/testkit.h"
#include "tests/support/testkit_ui.h"
#include "tools/mkdata/art/gen_logo_art.h"

namespace {

const uint8_t kClear[3] = {0, 0, 0};
FrontTest *g_current;

}  // namespace

void FrontTest::SetUp()
{
    g_current = this;
    setupHeapFresh();

    ASSERT_TRUE(tkGlStart(512, 448, kClear));
    gfxTexRegistryInit();
    uiSystemInit();
    gfxPresentFrame();

    sysHooksReset();
    sysModeHandlersReset();
    sysModesReset();
    sysLanguageServicesReset();
    sysLanguageReset();
    frontHooksReset();
    sysAnyButtonLatchEnable(0);
    // Pads over the fake keyboard: Return and the arrows on pad port 0.
    platInputFakeReset();
    sysSettingsReset();
    sysSettingsDefaults();
    padReset();
    padInit();
    g_sysFrameServices.padService = padServiceAll;
    for (int i = 0; i < 6; i++)
        padServiceAll();
    SysModeServices &m = g_sysModeServices;
    m.logoSeqStart = sysLogoSeqStart;
    m.logoSeqStep = sysLogoSeqStep;
    m.logoSeqEnd = sysLogoSeqEnd;
    m.titleStart = sysTitleStart;
    m.titleStep = sysTitleStep;
    m.titleResult = sysTitleResult;
    m.demoIndexReset = sysDemoIndexReset;
    sysModeHandlerSet(SYS_MODE_ATTRACT_DEMOS, sysAttractDemos);
    // Mode select idles until the front end exists; tests start there.
    sysModeHandlerSet(SYS_MODE_SELECT, [] {});
    sysModeSet(0, SYS_MODE_SELECT);
}

void FrontTest::TearDown()
{
    frontHooksReset();
    // The screen kit's tasks (loading display, ticker, colour cycle) live in
    // this test's heap: stop them here, or the next test's fresh heap leaves
    // the kit pointing into memory that now holds something else.
    uiScreensStop();
    // The font table (and any font a test attached) lives in this heap too:
    // forgotten, a later test's texts would read fonts from freed memory.
    uiFontTableClear();
    for (int pass = 0; pass < 2; pass++)
        for (int i = 0; i < 4; i++)
            uiDrawQueueFlush(uint8_t(i));
    gfxTexRegistryShutdown();
    tkGlStop();
    sysHooksReset();
    sysModeHandlersReset();
    sysLanguageServicesReset();
    g_current = nullptr;
}

void FrontTest::registerPacks()
{
    struct {
        uint32_t id;
        std::vector<LogoArtImage> images;
    } packs[] = {
        {frontLangResourceId(0), {logoArtWindowFrame()}},
        {frontLangResourceId(91), logoArtLogos()},
        {frontLangResourceId(92), {logoArtTitle()}},
    };
    for (auto &p : packs) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(logoArtPack(p.images, false, &bytes));
        const char *why = nullptr;
        ASSERT_NE(uiTexPackRegister(p.id, bytes.data(), uint32_t(bytes.size()), memGetCurrentArea(), &why), nullptr)
            << (why ? why : "");
    }
    g_frontHooks.packLoad = [](uint32_t id, int32_t, int32_t) {
        g_current->packLog.push_back("load " + std::to_string(id & 0xffff));
    };
    g_frontHooks.packUnload = [](uint32_t id) {
        g_current->packLog.push_back("unload " + std::to_string(id & 0xffff));
    };
}

bool FrontTest::loadDataSetFonts() { return tkUiDataSetFonts(0); }

void FrontTest::key(uint8_t code, bool down) { platInputFakeKey(code, down); }

void FrontTest::frame(bool draw, void (*scene)())
{
    g_sysFrameServices.padService();
    sysModeDispatch();
    uiUpdateRunAll();
    gfxFadeStep();
    gfxBeginSceneIfIdle();
    gfxGetDevice()->clear(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER, 0xff000000u, 1.0f, 0);
    if (!draw) {
        // Nobody looks at this frame: its draws run (their callbacks and the
        // device's state) but the software rasteriser fills no pixel, which
        // was most of the time of the tests that run thousands of frames.
        // The next drawn frame clears and draws everything again.
        glEnable(GL_RASTERIZER_DISCARD);
        for (int i = 0; i < 4; i++)
            uiDrawQueueFlush(uint8_t(i));
        glDisable(GL_RASTERIZER_DISCARD);
        return;
    }
    if (scene)
        scene();
    tkUiFlushQueues();
    gfxPresentFrame();
    ASSERT_TRUE(tkReadBack(&px, &w, &h));
    ASSERT_EQ(w, 512u);
    ASSERT_EQ(h, 448u);
}

void FrontTest::expectGolden(const char *name, int32_t tolerance)
{
    EXPECT_TRUE(tkGoldenCompare("front", name, px, w, h, tolerance));
}

static void put32(std::vector<uint8_t> &v, size_t at, uint32_t x) { std::memcpy(&v[at], &x, 4); }
static void put16(std::vector<uint8_t> &v, size_t at, uint16_t x) { std::memcpy(&v[at], &x, 2); }

// One stored group behind its 32-byte block header, as the content tool
// writes message files.
std::vector<uint8_t> frontTestMsgFile(uint16_t group, const std::vector<FrontMsgEntry> &entries)
{
    std::vector<uint8_t> g(8 + entries.size() * 12, 0);
    put32(g, 0, uint32_t(entries.size()));
    put16(g, 4, group);
    for (size_t i = 0; i < entries.size(); i++) {
        put16(g, 8 + i * 12, entries[i].id);
        put32(g, 8 + i * 12 + 8, uint32_t(g.size()));
        g.insert(g.end(), entries[i].text, entries[i].text + std::strlen(entries[i].text) + 1);
    }
    std::vector<uint8_t> out(12, 0);
    put32(out, 0, 1);
    put32(out, 4, 8);
    put32(out, 8, 12);
    std::vector<uint8_t> head(32, 0);
    put32(head, 4, uint32_t(g.size()));
    put32(head, 8, uint32_t(g.size()));
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), g.begin(), g.end());
    return out;
}

FrontSaveRoot::FrontSaveRoot()
{
    char tmpl[] = "/tmp/tl_front_save_XXXXXX";
    if (mkdtemp(tmpl))
        path = tmpl;
    EXPECT_FALSE(path.empty()) << "no temporary save folder";
    EXPECT_TRUE(!path.empty() && savRootSet(path.c_str()));
    savReset();
}

FrontSaveRoot::~FrontSaveRoot()
{
    savReset();
    savRootSet(nullptr);
    if (!path.empty())
        std::filesystem::remove_all(path);
}
