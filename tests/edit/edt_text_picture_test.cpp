// The keyboard screen drawn on the OpenGL device (512 x 448, one virtual
// unit per pixel) from mkdata's layouts and the data set's fonts, compared
// with golden pictures under tests/golden/edit/ (TL_UPDATE_GOLDEN=1
// rewrites them): the key cursor's place, the key and label colours, the
// field and its caret.
#include <gtest/gtest.h>

#include <vector>

#include "core/heap.h"
#include "edt_fixture.h"
#include "gfx/gfx.h"
#include "gfx/tex.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/msg_bank.h"
#include "tests/support/testkit.h"
#include "tests/support/testkit_ui.h"
#include "tools/mkdata/ui/gen_atlas.h"
#include "tools/mkdata/ui/gen_layout_compile.h"

namespace {

const uint8_t kClear[3] = {16, 24, 32};

enum : uint32_t { WIND_IMAGE = 20000, WIND_PACK = 0x30000, MSG_FILE = 0x30002 };

class TextEntryPicture : public TextEntryTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tkGlStart(512, 448, kClear));
        TextEntryTest::SetUp();
        gfxPresentFrame();
        if (!tkUiDataSetFonts())
            GTEST_SKIP() << "no data set (build the data target)";
        // The shared frame texture the layouts' quads are cut from.
        std::vector<uint8_t> image, pack;
        ASSERT_TRUE(texImage32(WIND_IMAGE, UI_ATLAS_WIND_SIZE, UI_ATLAS_WIND_SIZE, atlas::windPixels(), &image));
        ASSERT_TRUE(texPackBuild({{"wind", image}}, true, &pack));
        const char *why = nullptr;
        ASSERT_NE(uiTexPackRegister(WIND_PACK, pack.data(), uint32_t(pack.size()), memGetCurrentArea(), &why), nullptr)
            << why;
        // The special keys' labels, in English.
        uint32_t size = 0;
        void *texts = tkDataSetEntry("E_TEXT.AFS", 2, &size);
        ASSERT_NE(texts, nullptr);
        ASSERT_NE(uiMsgParseFile(MSG_FILE, texts, size, memGetCurrentArea()), nullptr);
        memFree(texts);
        edtTestRegisterLayouts();
    }
    void TearDown() override
    {
        uiMsgUnload(MSG_FILE);
        TextEntryTest::TearDown();
        gfxTexRegistryShutdown();
        tkGlStop();
    }
    void expectPicture(const char *name)
    {
        edtTextInputScreen(1);
        uiUpdateRunAll();
        tkUiFlushQueues();
        gfxPresentFrame();
        std::vector<uint8_t> px;
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(tkReadBack(&px, &w, &h));
        EXPECT_TRUE(tkGoldenCompare("edit", name, px, w, h, 3));
    }
};

// The profile name kind: "Kim" typed, the cursor on the grid's "m".
TEST_F(TextEntryPicture, LatinKeysWithTheCursorOnTheGrid)
{
    begin(8, "Kim");
    g_edtText.column = 3;
    g_edtText.row = 4;
    expectPicture("text_entry_latin");
}

// The accented keys, the cursor on the special column's "Symbols".
TEST_F(TextEntryPicture, AccentedKeysWithTheCursorOnASpecialKey)
{
    begin(8, "Zoë");
    ASSERT_TRUE(pressSpecial(9));
    g_edtText.column = 0;
    g_edtText.row = 4;
    expectPicture("text_entry_accented");
}

}  // namespace
