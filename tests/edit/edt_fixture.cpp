/*
 * Drives the text entry screen from tests, with key presses going in and sound cues coming out.
 * SetUp rebuilds the heap and the UI, then hooks the sound log; begin opens an entry on a test
 * buffer. press and pressSpecial find a key in the shared g_edtText, put the cursor on it and
 * press it, while the hook keeps the latest cue for lastCue. Layouts must be registered after
 * SetUp, which starts a fresh heap and clears the layout list.
 */
#include "edt_fixture.h"

#include <cstdio>

#include "core/heap.h"
#include "gfx/tex.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/sprite/lay_layout.h"
#include "shell/shell_frame.h"
#include "snd/snd.h"
#include "snd/snd_local.h"
#include "tests/support/testkit.h"
#include "tests/support/testkit_ui.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/ui/text_entry_layouts.h"

namespace {

uint32_t s_cue;

void onSoundLog(const char *line)
{
    unsigned code = 0;
    if (std::sscanf(line, "sound cue %x", &code) == 1)
        s_cue = code;
}

void registerLayout(uint32_t id, const std::string &text)
{
    std::vector<uint8_t> bytes;
    std::string err;
    ASSERT_TRUE(layCompile(text, &bytes, &err)) << err;
    // The compiled bytes live in a vector that dies with this function, so a heap copy is what
    // gets registered.
    void *copy = memAllocIn(memGetCurrentArea(), uint32_t(bytes.size()));
    ASSERT_NE(copy, nullptr);
    std::memcpy(copy, bytes.data(), bytes.size());
    const char *why = nullptr;
    ASSERT_NE(uiLayoutRegister(id, copy, uint32_t(bytes.size()), memGetCurrentArea(), &why), nullptr) << why;
}

}  // namespace

void TextEntryTest::SetUp()
{
    tkHeapFresh();
    gfxTexRegistryInit();
    uiLayoutPackListClear();
    uiSystemInit();
    tkUiFontsStart();   // no font attached: every text measures 0 wide
    uiCellPoolForget();
    uiScreensForget();
    uiScreensInit();
    uiTaskRunFrame();   // the binding task's start stage
    sysSetFrameRateMode(0);
    uiHelpBarInit();
    std::memset(&g_edtText, 0, sizeof g_edtText);
    g_edtTextState = EDT_TEXT_BEGIN;
    sndSetLogHook(onSoundLog);
}

void TextEntryTest::TearDown()
{
    edtTextInputEnd();
    uiHelpBarShutdown();
    sndSetLogHook(nullptr);
}

void TextEntryTest::begin(int32_t kind, const char *text, const char *defaultText)
{
    std::memset(buf, 0, sizeof buf);
    // Copying one byte less than the buffer keeps the last zero from the memset, so a text that is
    // too long is cut but still terminated.
    std::strncpy(buf, text, sizeof buf - 1);
    edtTextInputBegin(kind, 0, buf, backup, defaultText);
}

bool TextEntryTest::press(const char *key)
{
    TextEntry &e = g_edtText;
    for (int32_t k = 0; k < e.gridRows * EDT_TEXT_GRID_COLUMNS; k++)
        if (k % EDT_TEXT_GRID_COLUMNS < e.columnCount && std::strcmp(e.keys[k], key) == 0) {
            // Grid columns count from 1 in the cursor, because column 0 holds the special keys: a
            // key at array column 2 needs column 3. If no key matches, the cursor stays where it
            // was.
            e.column = k % EDT_TEXT_GRID_COLUMNS + 1;
            e.row = k / EDT_TEXT_GRID_COLUMNS;
            edtTextPressKey();
            return true;
        }
    return false;
}

bool TextEntryTest::pressSpecial(int32_t action)
{
    TextEntry &e = g_edtText;
    for (int32_t i = 0; i < edtTextSpecialKeyCount(e.kind); i++)
        if (edtTextSpecialKeyAction(e.kind, i) == action) {
            e.column = 0;
            e.row = i;
            edtTextPressKey();
            return true;
        }
    return false;
}

void TextEntryTest::clearCue()
{
    s_cue = 0;
    g_snd.unknownCount = 0;   // the driver logs each unknown code once
}

uint32_t TextEntryTest::lastCue() { return s_cue; }

void edtTestRegisterLayouts()
{
    registerLayout(EDT_TEXT_LAYOUT, textEntryLayoutText());
    registerLayout(EDT_TEXT_CURSOR_LAYOUT, textEntryCursorLayoutText());
}
