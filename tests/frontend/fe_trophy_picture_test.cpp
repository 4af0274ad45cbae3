// The trophy cabinet drawn: one earned trophy, chosen, on the content
// tool's own cabinet layout with the window frame and the data set's font.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fe_setup_fixture.h"
#include "front_fixture.h"
#include "core/heap.h"
#include "fs/loader.h"
#include "gfx/gfx.h"
#include "gfx/r3d.h"
#include "prg/camera/cam_render.h"
#include "prg/camera/cam_view.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_trophy.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/model/mdl_draw.h"
#include "prg/model/model.h"
#include "prg/ui/text/msg_bank.h"
#include "tools/mkdata/model/gen_props_file.h"
#include "tools/mkdata/ui/gen_extras_layout.h"

namespace {

enum : uint32_t { CABINET = 0x101ea, MSG_FILE = 0x30001 };
enum : int32_t { STEP_PACK = 3, STEP_MODELS = 4, STEP_CHOOSE = 6, FRAMES_MAX = 600 };

// The game's 3D frame: the camera's committed view goes to the renderer,
// then the model pass that runs the room's draw-list callback.
void modelScene()
{
    camFrameUpdate();
    gfxModelFrameSetup();
    mdlDrawPass0Job();
}

// A content tool's file handed over as the loader's callback would.
uint8_t *heapCopy(const std::vector<uint8_t> &file)
{
    auto *block = static_cast<uint8_t *>(memAlloc(uint32_t(file.size())));
    if (block)
        std::memcpy(block, file.data(), file.size());
    return block;
}

// The room's texts and one earned trophy (1) in a fresh option data.
struct CabinetData {
    std::unique_ptr<OptionData> opt{new OptionData};
    OptionData *before = optData();
};

void cabinetSetUp(CabinetData *d)
{
    std::memset(static_cast<void *>(d->opt.get()), 0, sizeof(OptionData));
    optDataBind(d->opt.get());
    optShopRecord()->competitionWins = 1u << 1;
    std::vector<uint8_t> msg = frontTestMsgFile(0x66, {{0x01, "Champions Cup"},
                                                      {0x02, "Cup Winners' Trophy"},
                                                      {0x80, "Winners"},
                                                      {0x81, "Won on"}});
    void *copy = memAlloc(uint32_t(msg.size()));
    ASSERT_NE(copy, nullptr);
    std::memcpy(copy, msg.data(), msg.size());
    ASSERT_NE(uiMsgParseFile(MSG_FILE, copy, uint32_t(msg.size()), memGetCurrentArea()), nullptr);
    memFree(copy);
    setupLayoutRegister(CABINET, trophyLayoutText());
}

void cabinetTearDown(CabinetData *d)
{
    feTrophyReset();
    uiLayoutUnload(CABINET);
    uiMsgUnload(MSG_FILE);
    optDataBind(d->before);
}

TEST_F(FrontTest, TrophyCabinetWithOneEarnedTrophy)
{
    registerPacks();
    if (!loadDataSetFonts())
        GTEST_SKIP() << "no data set (build the data target)";
    CabinetData data;
    cabinetSetUp(&data);

    feTrophyReset();
    g_feInput = FeInput{};
    for (int32_t n = 0; n < FRAMES_MAX && feTrophyState().step != STEP_CHOOSE; n++) {
        feTrophyRoom();
        frame();
    }
    ASSERT_EQ(feTrophyState().step, STEP_CHOOSE);
    g_feInput.listMove[0] = FE_MOVE_RIGHT;
    feTrophyChoose();
    g_feInput = FeInput{};
    ASSERT_EQ(feTrophyState().cursor, 1);
    frame(true);
    expectGolden("trophy_cabinet");
    cabinetTearDown(&data);
}

// The same cabinet with the 3D trophies: the content tool's model block and
// metals reach the room as its loads would deliver them, and the chosen
// earned trophy turns in front of the cabinet under its own camera.
TEST_F(FrontTest, TrophyCabinetTurnsTheEarnedTrophyIn3D)
{
    registerPacks();
    if (!loadDataSetFonts())
        GTEST_SKIP() << "no data set (build the data target)";
    CabinetData data;
    cabinetSetUp(&data);
    std::vector<uint8_t> models, pack;
    std::string why;
    ASSERT_TRUE(mkTrophyModelFile(&models, &why)) << why;
    ASSERT_TRUE(mkTrophyPackFile(&pack, &why)) << why;
    CamRenderService render{};
    render.setNearClip = gfxSetNearClip;
    render.setFarClip = gfxSetFarClip;
    render.setProjectionDistance = gfxSetProjectionDistance;
    render.setViewScale = gfxSetWorldScale;
    render.setViewMatrix = gfxSetViewMatrix;
    render.screenSize = gfxGetScreenSize;
    camRenderServiceSet(&render);
    camResetCommittedViews();
    int32_t passesBefore = mdlDrawEnabled();

    // The extras list covers the screen before it opens the room; the
    // room takes the cover off once its trophies are in place.
    for (int32_t n = 0; n < FRAMES_MAX && !uiCoverScreen(feBackgroundPicture()); n++)
        frame();
    ASSERT_EQ(uiCoverGetState(), UI_COVER_COVERED);
    feTrophyReset();
    g_feInput = FeInput{};
    for (int32_t n = 0; n < FRAMES_MAX && feTrophyState().step != STEP_CHOOSE; n++) {
        if (fsLoadAllIdle() && feTrophyState().step == STEP_PACK && !feTrophyImagesReady()) {
            uint8_t *block = heapCopy(models);
            ASSERT_EQ(feTrophyModelsTake(block, uint32_t(models.size())), 1);
            memFree(block);
        }
        if (fsLoadAllIdle() && feTrophyState().step == STEP_MODELS && !feTrophyModelsReady()) {
            ASSERT_EQ(feTrophyPackTake(heapCopy(pack), uint32_t(pack.size())), 1);
        }
        feTrophyRoom();
        frame();
    }
    ASSERT_EQ(feTrophyState().step, STEP_CHOOSE);
    ASSERT_EQ(feTrophyState().models, 1);
    g_feInput.listMove[0] = FE_MOVE_RIGHT;
    feTrophyChoose();
    g_feInput = FeInput{};
    ASSERT_EQ(feTrophyModelsShown(), 1);
    frame(true, modelScene);
    expectGolden("trophy_cabinet_3d");
    // An empty slot draws no trophy: the model passes are off there.
    g_feInput.listMove[0] = FE_MOVE_LEFT;
    feTrophyChoose();
    g_feInput = FeInput{};
    EXPECT_EQ(feTrophyModelsShown(), -1);
    EXPECT_EQ(mdlDrawEnabled(), 0);

    feTrophyModelsHide();
    mdlEnable(passesBefore);
    camRenderServiceSet(nullptr);
    cabinetTearDown(&data);
}

}  // namespace
