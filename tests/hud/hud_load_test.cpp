// The match flow's HUD loaders over content already in memory (the tests
// run no file loader): the load record keeps a font and a bank that were
// loaded before it, refuses a second start while busy; the resource set
// builds the HUD on the loaded logo layout, releases its while-built font,
// reloads only that on a second run, and releases everything it loaded.
#include "core/heap.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_labels.h"
#include "prg/matchflow/mf_hud_load.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/msg_bank.h"
#include "tests/hud/hud_fixture.h"
#include "tests/ui/font_fixture.h"

namespace {

class HudLoad : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        uiFontFree(UI_FONT_WKL);   // font 24 is the resource set's to load
    }
    void TearDown() override
    {
        for (int32_t i = 0; i < 10 && !mflHudResourcesRelease(); i++) {
        }
        HudTest::TearDown();
    }
    // The HUD's message file (group 10 of the language) as a bank.
    static void bankHud()
    {
        using textfix::Entry;
        auto file = textfix::msgFile({textfix::groupData(0x0a, {Entry{0x12, 0, "1ST"}, Entry{0x09, 0, "Match"}})},
                                     {true});
        void *block = uiTestHeapCopy(file);
        ASSERT_NE(uiMsgParseFile(uiLangMsgFile(10), block, uint32_t(file.size()), memGetCurrentArea()), nullptr);
        memFree(block);
    }
    static void placeholder(uint32_t id)
    {
        ASSERT_NE(uiTestRegister(id, uiTestCompile("texture wind\ncell\nanim\n  frame cell=0 dur=1\n")), nullptr);
    }
    static void content()
    {
        registerScoreLayout();
        hudLayoutIdSet(0);
        placeholder(0x1015B);
        placeholder(0x1015C);
        bankHud();
        ASSERT_EQ(textfix::attachFont(UI_FONT_WKL, textfix::font23()), 1);
    }
    static int32_t runResources(int32_t limit)
    {
        int32_t n = 0;
        while (!mflHudResourcesStep() && n < limit)
            n++;
        return n;
    }
};

TEST_F(HudLoad, RecordKeepsWhatWasLoadedBeforeAndBakesTheLabels)
{
    bankHud();
    ASSERT_EQ(mflHudLoadRecordInit(), 1);
    EXPECT_EQ(mflHudLoadRecordInit(), 0);   // busy
    int32_t frames = 0;
    while (!mflHudLoadStep() && frames < 20)
        frames++;
    EXPECT_EQ(frames, 3);   // ask, wait for the loader, bake
    EXPECT_EQ(mflHudLoadRecord()->keep & (MFL_HUD_KEEP_FONT | MFL_HUD_KEEP_BANK),
              MFL_HUD_KEEP_FONT | MFL_HUD_KEEP_BANK);
    EXPECT_TRUE(uiFontIsLoaded(UI_FONT_WKM));
    EXPECT_NE(uiMsgFindBank(uiLangMsgFile(10)), nullptr);
    EXPECT_NE(hudLabelSet(4), nullptr);
    EXPECT_NE(hudLabelSet(5), nullptr);
    EXPECT_EQ(hudLabelSet(0), nullptr);   // the digits come with the resource set
    EXPECT_EQ(mflHudLoadRecordInit(), 1);  // free again
    for (int32_t i = 0; i < 20 && !mflHudLoadStep(); i++) {
    }
    uiMsgUnload(uiLangMsgFile(10));
}

// A bank the step asked for (here made ready while it waited) is unloaded
// again once the labels are baked; the font it found loaded stays.
TEST_F(HudLoad, RecordUnloadsTheBankItLoaded)
{
    ASSERT_EQ(mflHudLoadRecordInit(), 1);
    EXPECT_EQ(mflHudLoadStep(), 0);   // ask: the font is there, the bank is not
    EXPECT_EQ(mflHudLoadRecord()->keep & (MFL_HUD_KEEP_FONT | MFL_HUD_KEEP_BANK), MFL_HUD_KEEP_FONT);
    bankHud();
    int32_t frames = 0;
    while (!mflHudLoadStep() && frames < 20)
        frames++;
    EXPECT_EQ(frames, 2);   // the wait, the bake
    EXPECT_EQ(mflHudLoadRecord()->keep & MFL_HUD_KEEP_RETRY, 0u);
    EXPECT_EQ(uiMsgFindBank(uiLangMsgFile(10)), nullptr);
    EXPECT_TRUE(uiFontIsLoaded(UI_FONT_WKM));
}

TEST_F(HudLoad, ResourceSetBuildsReloadsAndReleasesTheHud)
{
    uint32_t live = memAreaLiveCount(memGetCurrentArea());
    content();
    mflHudResourcesCreate();
    EXPECT_LT(runResources(20), 20);
    EXPECT_EQ(mflHudResourceFlags(), MFL_HUD_RES_LOADED | MFL_HUD_RES_LABELS | MFL_HUD_RES_BUILT | MFL_HUD_RES_RELOAD);
    EXPECT_TRUE(hudIsBuilt());
    EXPECT_EQ(hudShown(), 0);
    EXPECT_EQ(mflHudResourceValue(), 0x10157u);
    EXPECT_EQ(hudLayoutId(), 0x10157u);
    EXPECT_FALSE(uiFontIsLoaded(UI_FONT_WKL));   // needed only while the HUD is built
    EXPECT_NE(hudLabelSet(1), nullptr);          // baked while it was loaded

    // Two release actions take the HUD and the label sets; a new run then
    // loads only the while-built font (a missing layout would stop it).
    EXPECT_EQ(mflHudResourcesRelease(), 0);
    EXPECT_FALSE(hudIsBuilt());
    EXPECT_EQ(mflHudResourcesRelease(), 0);
    EXPECT_EQ(hudLabelSet(1), nullptr);
    uiLayoutUnload(0x1015B);
    ASSERT_EQ(textfix::attachFont(UI_FONT_WKL, textfix::font23()), 1);
    EXPECT_LT(runResources(20), 20);
    EXPECT_TRUE(hudIsBuilt());
    EXPECT_EQ(hudLayoutId(), 0x10157u);
    placeholder(0x1015B);

    int32_t actions = 1;
    while (!mflHudResourcesRelease() && actions < 10)
        actions++;
    EXPECT_EQ(actions, 3);
    EXPECT_FALSE(hudIsBuilt());
    EXPECT_EQ(uiLayoutFind(0x10157), nullptr);
    EXPECT_EQ(uiLayoutFind(0x1015B), nullptr);
    EXPECT_EQ(uiMsgFindBank(uiLangMsgFile(10)), nullptr);
    EXPECT_EQ(mflHudResourceStage(), -1);
    EXPECT_EQ(mflHudResourcesRelease(), 1);   // nothing left to release
    EXPECT_EQ(memAreaLiveCount(memGetCurrentArea()), live);
}

TEST_F(HudLoad, LogoLayoutsByIndex)
{
    const uint32_t expected[18] = {0x10157, 0x10149, 0x1014A, 0x1014B, 0x1014C, 0x1014D, 0x1014E, 0x1014F, 0x10150,
                                   0x10151, 0x10152, 0x10153, 0x10154, 0x10155, 0x10156, 0x10158, 0x10159, 0x1015A};
    for (int32_t i = 0; i < 18; i++)
        EXPECT_EQ(mflLogoLayout(i), expected[i]) << i;
}

}  // namespace
