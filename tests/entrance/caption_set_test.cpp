// The competition's caption set loaded from the build's data set through
// the loader, used by a panel, and released by the entrance's shutdown:
// afterwards no resource of the set is registered and the heap areas it
// touched hold as many blocks as before.  Skipped without the build's data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/heap.h"
#include "fs/afs.h"
#include "fs/cipher.h"
#include "fs/crifs.h"
#include "fs/loader.h"
#include "prg/entrance/ent_panel_local.h"
#include "prg/entrance/ent_panels.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_labels.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_decode.h"
#include "tests/support/testkit.h"

namespace {

enum : int32_t { SET_AREA = 4, FONT = 24, MSG_FILE = 4, OWN_PACK = 6, PLAIN_LAYOUT = 0x10092, OPENING = 3 };

bool dataSetMounted()
{
    const char *bin = std::getenv("TL_BINARY_DIR");
    if (!bin)
        return false;
    std::string dat = std::string(bin) + "/install/dat/";
    uint32_t size = 0;
    tkHeapFresh();
    void *probe = tkDataSetEntry("E_TEXT.AFS", 0, &size);
    if (!probe)
        return false;
    memFree(probe);
    criFsSelectServer(CRIFS_SERVER_STEP);
    sysCriInit();
    sysCriFsStart(dat.c_str());
    fsCipherClear();
    fsArchivesInit();
    for (int32_t p = 0; p < 4; p++)
        if (fsArchiveReady(p) != 1)
            return false;
    // The font table as the game starts it, English texts.
    uiLanguageSet(0);
    uiFontInitTable(UI_FONT_COUNT, uiFontDefaultTable());
    if (!memAreaExists(SET_AREA))
        memAreaCreate(SET_AREA);
    return true;
}

struct Registered {
    bool layout, msg, font, ownPack, competitionPack;
};
Registered registered();
// Steps the set with the loader running until it reports built.
bool buildSet()
{
    for (int32_t i = 0; i < 2000; i++) {
        sysCriExecServer();
        sysLoadService();
        if (scnCaptionSetStep() == 1)
            return true;
    }
    return false;
}

Registered registered()
{
    return {uiLayoutFind(PLAIN_LAYOUT) != nullptr, uiMsgFindBank(uiLangMsgFile(MSG_FILE)) != nullptr,
            uiFontIsLoaded(FONT) != 0, uiTexPackFind(uiLangResourceId(OWN_PACK)) != nullptr,
            uiTexPackFind(uiLangResourceId(uint32_t(scnCaptionPackId()))) != nullptr};
}

TEST(CaptionSet, LoadsFromTheDataSetAndTheShutdownReleasesEveryResource)
{
    if (!dataSetMounted())
        GTEST_SKIP() << "no data set (build the data target)";
    mflLogoIndexSet(0);
    Registered before = registered();
    ASSERT_FALSE(before.layout || before.msg || before.font || before.ownPack || before.competitionPack);
    const uint32_t areaBlocks = memAreaLiveCount(SET_AREA), tempBlocks = memAreaLiveCount(MEMMAN_TEMP);

    // Twice: a second match's ceremony loads and frees the same set again.
    for (int32_t round = 0; round < 2; round++) {
        scnCaptionSetStart();
        ASSERT_TRUE(buildSet()) << round;
        Registered in = registered();
        EXPECT_TRUE(in.layout && in.msg && in.font && in.ownPack && in.competitionPack) << round;
        EXPECT_EQ(scnCaptionLayout(0), uint32_t(PLAIN_LAYOUT));
        EXPECT_EQ(scnCaptionLayout(1), 0u);
        EXPECT_NE(scnCaptionTexture(), nullptr);
        EXPECT_GT(memAreaLiveCount(SET_AREA), areaBlocks);

        // A panel built from the set, open at the shutdown.
        scnPanelsInit();
        scnPanelSet(OPENING, 1);
        scnPanelsRun();
        EXPECT_NE(scnPanelOpenMask() & (1u << OPENING), 0u);
        scnPanelsShutdown();

        Registered after = registered();
        EXPECT_FALSE(after.layout || after.msg || after.font || after.ownPack || after.competitionPack) << round;
        EXPECT_EQ(scnCaptionSetPresent(), 0);
        EXPECT_EQ(memAreaLiveCount(SET_AREA), areaBlocks) << round;
        // The digit labels the set bakes are the HUD's, kept for the match
        // and freed with its other label sets.
        hudLabelSetsFree();
        EXPECT_EQ(memAreaLiveCount(MEMMAN_TEMP), tempBlocks) << round;
    }
    sysCriShutdown();
}

// The squad and formation panels' quads draw with corner colours: in the
// plain looks their emblem fades across the quad (153 on the first and third
// corners for side 0, the others for side 1).
TEST(CaptionSet, SquadAndFormationEmblemsFadeAcrossTheirQuadsInThePlainLook)
{
    if (!dataSetMounted())
        GTEST_SKIP() << "no data set (build the data target)";
    mflLogoIndexSet(0);
    scnCaptionSetStart();
    ASSERT_TRUE(buildSet());
    scnPanelsInit();
    const uint8_t want[2][4] = {{153, 0, 153, 0}, {0, 153, 0, 153}};
    for (int32_t side = 0; side < 2; side++) {
        scnPanelSet(5 + side, 1);
        scnPanelSet(7 + side, 1);
        UiGroup *groups[2] = {scnSquadPanelQuadGroup(), scnFormationPanelQuadGroup()};
        for (int32_t k = 0; k < 2; k++) {
            ASSERT_NE(groups[k], nullptr) << side << " " << k;
            EXPECT_NE(groups[k]->kind & UI_GROUP_VERTEX_COLOURS, 0) << side << " " << k;
            const UiQuad *emblem = uiGroupGetQuad(groups[k], 0);
            ASSERT_NE(emblem, nullptr);
            for (int32_t v = 0; v < 4; v++)
                EXPECT_EQ(emblem->colours[v][3], want[side][v]) << side << " " << k << " corner " << v;
        }
    }
    scnPanelsShutdown();
    sysCriShutdown();
}

}  // namespace
