// Screen header: icon frames, rebuilding after destroy, variant markers,
// and the title shown once the band has stopped.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/font_fixture.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/uitex.h"
#include "core/heap.h"
#include "tools/mkdata/ui/gen_layout_compile.h"

namespace {

std::string headerLayout()
{
    std::string t = "texture demo_tex\nfont wkm\n";
    t += "cell\n  part tex=0 rect=0,0,8,8\n  box id=0 rect=-100,-200,8,8\n";
    t += "cell\n  part tex=0 rect=0,0,8,8\n";
    t += "cell\n  slot id=0 rect=0,0,200,16\n";
    auto anim = [](bool once, int cell, int frames) {
        std::string a = once ? "anim once tex=0\n" : "anim tex=0\n";
        for (int f = 0; f < frames; f++)
            a += "  frame cell=" + std::to_string(cell) + " dur=1\n";
        return a;
    };
    t += anim(true, 0, 6);
    for (int a = 1; a <= 7; a++)
        t += anim(false, 1, 7);
    t += anim(false, 1, 190) + anim(false, 2, 1) + anim(false, 1, 4) + anim(false, 1, 5);
    return t;
}

class Header : public ::testing::Test {
protected:
    void SetUp() override
    {
        textfix::setUpFonts();
        uiCellPoolForget();
        uiScreensForget();
        uiScreensInit();
        ASSERT_NE(uiTestRegister(65559, uiTestCompile(headerLayout())), nullptr);
        auto file = textfix::msgFile({textfix::groupData(0x70, {{1, 0, "Options"}, {2, 0, "Teams"}})}, {false});
        ASSERT_NE(uiMsgParseFile(0x30071, file.data(), uint32_t(file.size()), memGetCurrentArea()), nullptr);
    }
    void TearDown() override
    {
        uiScreenHeaderDestroy();
        uiMsgUnload(0x30071);
    }
};

// The header's texture pack may come in after its layout: the first set
// binds the layout's textures, so the band draws with them.
TEST_F(Header, FirstSetBindsTheLayoutsTextures)
{
    UiLayout *l = uiLayoutFind(65559);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(uiLayoutTextureId(l, 0), 0u) << "demo_tex is not a name yet";
    std::vector<uint8_t> pack = uiTestTexPack({{"demo_tex", uiTestImage(21600, 32, 32, texDemoPixels())}});
    ASSERT_NE(uiTexPackRegister(0x10023, pack.data(), uint32_t(pack.size()), memGetCurrentArea(), nullptr), nullptr);
    uiScreenHeaderSet(0, 0, uiMsgId(0x70, 1), 1, 1);
    EXPECT_EQ(uiLayoutTextureId(l, 0), 21600u);
    EXPECT_EQ(uiTexGetId(uiLayoutGetTexture(l, 0)), 21600u);
}

TEST_F(Header, IconsVariantsAndRebuild)
{
    uiScreenHeaderShowDecor(1);   // before the first set: nothing
    EXPECT_EQ(uiScreenHeaderSprite(0), nullptr);
    uiScreenHeaderSet(9, 2, uiMsgId(0x70, 1), 1, 1);
    ASSERT_NE(uiScreenHeaderSprite(7), nullptr);
    EXPECT_EQ(uiSpriteGetFrame(uiScreenHeaderSprite(7)), 0);   // icon 9 shows frame 0
    EXPECT_EQ(uiSpriteGetVisible(uiScreenHeaderSprite(3)), 1); // variant 2 -> marker 3
    EXPECT_EQ(uiSpriteGetVisible(uiScreenHeaderSprite(2)), 0);
    EXPECT_EQ(uiSpriteGetVisible(uiScreenHeaderSprite(11)), 1);
    float pos[4];
    uiSpriteGetPos(uiScreenHeaderSprite(7), pos);   // the icon sits at the band's box 0
    EXPECT_FLOAT_EQ(pos[0], -100);
    uiScreenHeaderSet(4, 3, uiMsgId(0x70, 2), 0, 1);
    EXPECT_EQ(uiSpriteGetFrame(uiScreenHeaderSprite(7)), 4);
    EXPECT_EQ(uiSpriteGetVisible(uiScreenHeaderSprite(11)), 0);   // not for variant 3
    EXPECT_EQ(uiSpriteGetVisible(uiScreenHeaderSprite(8)), 0);
    UiHeaderRecord saved;
    uiScreenHeaderSave(&saved);
    EXPECT_EQ(saved.icon, 4);
    EXPECT_EQ(saved.titleMsgId, int32_t(uiMsgId(0x70, 2)));
    // The title shows once the band's opening has stopped.
    EXPECT_EQ(uiSpriteGetVisible(uiScreenHeaderSprite(9)), 0);
    for (int f = 0; f < 12; f++) {
        uiTaskRunFrame();
        uiUpdateRunAll();   // the sprites' update pass plays the band
    }
    uiTaskRunFrame();
    EXPECT_EQ(uiSpriteGetVisible(uiScreenHeaderSprite(9)), 1);

    EXPECT_EQ(uiScreenHeaderDestroy(), 1);
    // Only the icon is reset (to 12); the other saved values stay.
    UiHeaderRecord after;
    uiScreenHeaderSave(&after);
    EXPECT_EQ(after.icon, 12);
    EXPECT_EQ(after.variant, 3);
    EXPECT_EQ(after.titleMsgId, int32_t(uiMsgId(0x70, 2)));
    EXPECT_EQ(after.decorationVisible, 0);
    EXPECT_EQ(after.variantVisible, 1);
    uiScreenHeaderRestore(&saved);   // rebuilt: the icon applies again
    ASSERT_NE(uiScreenHeaderSprite(7), nullptr);
    EXPECT_EQ(uiSpriteGetFrame(uiScreenHeaderSprite(7)), 4);
}

}  // namespace
