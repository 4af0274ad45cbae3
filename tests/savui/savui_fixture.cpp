/*
 * Gives each save screen test a fresh heap, a GL target, the UI with its fonts and messages, and a
 * temporary save root, then steps the screens one frame at a time. Input is dispatched first and
 * takes effect in the frame that follows, which is how press works; untilReady and untilDone
 * repeat frame up to a limit. Saves and loads go through one static 16-byte image that tests read
 * and fill through image(). A golden comparison uses the pixels of the latest frame(true), so that
 * call must come first.
 */
#include "savui_fixture.h"

#include <cstring>
#include <filesystem>

#include "prg/data/save_ctrl.h"
#include "prg/savui/sav_screen.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_decode.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"
#include "gfx/gfx.h"
#include "core/heap.h"
#include "shell/shell_frame.h"
#include "gfx/tex.h"
#include "tests/support/testkit.h"
#include "tests/support/testkit_ui.h"

namespace {

uint8_t g_image[16];
// Describes the image as a single span and returns the span count. The static buffer outlives a
// test, which is why SetUp clears it.
int kindSpans(int32_t, int32_t, SavSpan *out)
{
    out[0] = {g_image, sizeof g_image};
    return 1;
}
const SavKindDesc kKind = {1, kindSpans, nullptr};

}  // namespace

void SavUiTest::SetUp()
{
    tkHeapFresh();

    static const uint8_t kClear[3] = {16, 24, 32};
    ASSERT_TRUE(tkGlStart(512, 448, kClear));
    gfxTexRegistryInit();
    uiSystemInit();
    gfxPresentFrame();

    // The kit's first start-up stage, the fonts, the frame atlas (resource
    // 0 of the text archive) and message file 1, as the game has them
    // while its menus run.
    uiCellPoolForget();
    uiScreensForget();
    uiScreensInit();
    sysSetFrameRateMode(0);
    uiHelpBarInit();
    ASSERT_TRUE(tkUiDataSetFonts(0)) << "no data set: build the data target";   // 27, the help bar's, is an alias of 23
    uint32_t size = 0;
    void *pack = tkDataSetEntry("E_TEXT.AFS", 0, &size);
    ASSERT_NE(pack, nullptr);
    const char *why = nullptr;
    ASSERT_NE(uiTexPackRegister(uiLangResourceId(0), pack, size, memGetCurrentArea(), &why), nullptr) << why;
    memFree(pack);
    uiFrameKitInit();
    void *msg = tkDataSetEntry("E_TEXT.AFS", 2, &size);
    ASSERT_NE(msg, nullptr);
    uiMsgParseFile(uiLangMsgFile(1), msg, size, memGetCurrentArea());
    memFree(msg);

    // mkdtemp replaces the X characters in place, so the template has to be a writable array.
    char tmpl[] = "/tmp/tl_savui_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    ASSERT_TRUE(savRootSet(root.c_str()));
    savReset();
    savKindRegister(KIND, &kKind);
    savScreenOpsSet(savScreensOps());
    std::memset(g_image, 0, sizeof g_image);
}

void SavUiTest::TearDown()
{
    // An operation a failed test left running ends with its screens.
    for (int32_t i = 0; i < 200 && savOpState(); i++) {
        uiBindingDispatch(0, SAV_BUTTON_BACK, 0);
        frame();
    }
    savReset();
    savRootSet(nullptr);
    std::filesystem::remove_all(root);
    uiMsgUnload(uiLangMsgFile(1));
    uiHelpBarShutdown();
    for (int pass = 0; pass < 2; pass++)
        for (int i = 0; i < 4; i++)
            uiDrawQueueFlush(uint8_t(i));
    gfxTexRegistryShutdown();
    tkGlStop();
}

// Returns what savOpRun gave, which is nonzero in the frame the operation ends. The pixels are
// read back after the queues are flushed and the frame is presented.
int32_t SavUiTest::frame(bool draw)
{
    uiTaskRunFrame();
    int32_t r = savOpRun();
    uiUpdateRunAll();
    tkUiFlushQueues();
    gfxPresentFrame();
    if (draw) {
        EXPECT_TRUE(tkReadBack(&px, &w, &h));
    }
    return r;
}

bool SavUiTest::untilReady(int32_t limit)
{
    for (int32_t i = 0; i < limit; i++) {
        if (savScreenReady())
            return true;
        frame();
    }
    // Checks once more, since the last permitted frame may be the one that made the screen ready.
    return savScreenReady() != 0;
}

int32_t SavUiTest::press(int32_t button)
{
    uiBindingDispatch(0, button, 0);
    return frame();
}

// Counts frames from 1, so a positive result means the operation ended and -1 means the limit ran
// out.
int32_t SavUiTest::untilDone(int32_t limit)
{
    for (int32_t f = 1; f <= limit; f++)
        if (frame())
            return f;
    return -1;
}

std::string SavUiTest::path(int32_t folder, const char *name) const
{
    return root + "/save/folder" + std::to_string(folder) + "/" + name;
}

// Writes the file directly from a local buffer, leaving the image untouched: a test can store 0xAA
// in a folder and still hold 0x55 in memory.
void SavUiTest::storeKind(int32_t folder, uint8_t fill)
{
    uint8_t body[sizeof g_image];
    std::memset(body, fill, sizeof body);
    ASSERT_EQ(savFileStore(folder, "kind05.sav", KIND, kKind.version, body, sizeof body), SAV_OK);
}

uint8_t *SavUiTest::image() { return g_image; }

void SavUiTest::expectGolden(const char *name, int32_t tolerance)
{
    EXPECT_TRUE(tkGoldenCompare("savui", name, px, w, h, tolerance));
}
