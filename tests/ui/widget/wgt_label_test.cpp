// Label widgets: placement inside the parent, setters, destruction, and a
// label drawn inside a frame.
#include <cstring>

#include "tests/ui/font_fixture.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"
#include "tools/mkdata/ui/gen_atlas.h"
#include "tests/ui/ui_picture.h"

namespace {

// Checks labels both by their records after an update pass and by the pixels of one drawn in a
// frame. The fixture gives the record test a visible root and a 200 x 40 box to hold its label.
// Placement and alignment reach the label's text object through uiUpdateRunAll, so the checks on
// those follow an update. The picture test builds its own tree on the rendering fixture, because
// it needs a real frame to sample.
class UiLabels : public ::testing::Test {
protected:
    UiWidget *root = nullptr, *box = nullptr;
    void SetUp() override
    {
        textfix::setUpFonts();
        root = uiWidgetRootCreate();
        uiWidgetSetVisible(root, 1);
        box = uiBoxCreate(root);
        const float r[4] = {-100, -20, 200, 40};
        uiWidgetSetRect(box, r, nullptr);
        uiWidgetSetVisible(box, 1);
    }
    void TearDown() override
    {
        uiWidgetRootDestroy(root);
        // No frame is rendered under this fixture, so what the updates queued is flushed by hand
        // and cannot carry over into the next test.
        for (uint8_t q = 0; q < 4; q++)
            uiDrawQueueFlush(q);
    }
};

TEST_F(UiLabels, ALabelFillsItsParentLessTheMargins)
{
    const float margins[2] = {8, 4};
    UiWidget *w = uiLabelCreate(box, UI_FONT_WKM, margins, "AB");
    ASSERT_NE(w, nullptr);
    uiWidgetSetVisible(w, 1);
    UiLabel *l = reinterpret_cast<UiLabel *>(w);
    uiUpdateRunAll();
    // A margin comes off both sides: 200 - 2 x 8 = 184 and 40 - 2 x 4 = 32. The origin moves by
    // one margin: -100 + 8 = -92 and -20 + 4 = -16.
    EXPECT_EQ(l->text->boxWidth, 184);
    EXPECT_EQ(l->text->boxHeight, 32);
    EXPECT_EQ(l->text->x, -92);
    EXPECT_EQ(l->text->y, -16);
    EXPECT_EQ(uiLabelGetTextWidth(w), 16.0f);
    EXPECT_EQ(w->dirty, 0);

    uiLabelSetAlignH(w, TXT_ALIGN_CENTRE);
    // The update above left dirty at 0, so the setter must raise this one bit and no other.
    EXPECT_EQ(w->dirty, UI_WIDGET_DIRTY_ALIGN);
    const uint8_t red[4] = {255, 0, 0, 255};
    uiLabelSetColor(w, red);
    uiUpdateRunAll();
    EXPECT_EQ(l->text->alignH, TXT_ALIGN_CENTRE);
    EXPECT_EQ(l->text->colour[1], 0);
    const float spacing[2] = {2, 0};
    uiLabelSetSpacing(w, spacing);
    float got[2];
    uiLabelGetSpacing(w, got);
    EXPECT_EQ(got[0], 2);
    uiLabelSetText(w, nullptr);   // ignored
    EXPECT_STREQ(uiTextGetString(l->text), "AB");

    // No parent or no font: no label.
    EXPECT_EQ(uiLabelCreate(nullptr, UI_FONT_WKM, margins, "A"), nullptr);
    EXPECT_EQ(uiLabelCreate(box, 3, margins, "A"), nullptr);
    uiLabelDestroy(box);   // not a label
    EXPECT_EQ(box->type, UI_WIDGET_BOX);
}

class UiLabelPicture : public UiPictureTest {};

TEST_F(UiLabelPicture, LabelInsideAFrame)
{
    textfix::setUpFonts();
    std::vector<uint8_t> pack = uiTestTexPack({{"wind", uiTestImage(20000, 256, 256, atlas::windPixels())}});
    ASSERT_NE(uiTexPackRegister(0x30000, pack.data(), (uint32_t)pack.size(), memGetCurrentArea(), nullptr), nullptr);
    uiFrameTexSet(20000);
    UiWidget *root = uiWidgetRootCreate();
    uiWidgetSetVisible(root, 1);
    UiWidget *frame = uiFrameCreate(root);
    uiFrameSetStyle(frame, 0);
    const float r[4] = {-100, -30, 200, 60};
    uiWidgetSetRect(frame, r, kUiFrameMinSize[0]);
    uiWidgetSetVisible(frame, 1);
    const float margins[2] = {20, 20};
    UiWidget *label = uiLabelCreate(frame, UI_FONT_WKM, margins, "AWB");
    uiLabelSetAlignH(label, TXT_ALIGN_CENTRE);
    uiWidgetSetVisible(label, 1);
    renderFrame();
    // "AWB" is 28 wide, centred in the box at 256 - 14, its glyphs 10 rows from the box top 214.
    int32_t glyphs = 0;
    // The 28 wide text centred on 256 covers about x 242 to 270, so this range holds it with a few
    // columns to spare. Row 218 is 4 rows below the box top and so cuts through the 10 row glyphs.
    for (uint32_t x = 236; x < 276; x++)
        glyphs += at(x, 218).r > 200 && at(x, 218).g > 200;
    EXPECT_GT(glyphs, 10);
    expectGolden("wgt_label");
    uiWidgetRootDestroy(root);
}

}  // namespace
