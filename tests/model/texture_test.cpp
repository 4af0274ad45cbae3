// Player atlases: registered once per colour set, shared, released.
#include <gtest/gtest.h>

#include "gd/recording.h"
#include "tests/support/testkit.h"
#include "model_fixture.h"
#include "prg/model/mdl_tex.h"
#include "core/heap.h"
#include "gfx/tex.h"

namespace {

class ModelTextures : public ::testing::Test {
protected:
    RecordingDevice *dev = nullptr;

    void SetUp() override
    {
        static bool heap = false;
        if (!heap) {
            memStaticHeapInit();
            memAreaLayoutInit();
            heap = true;
        }
        ASSERT_NE(dev = tkRecordingCreate(), nullptr);
        gfxTexRegistryInit();
        // The kits a test before this one handed out and kept are forgotten.
        mdlResetKitCache();
        mdlStartup();
        testFormation();
        mdlCreateActorModels();
        for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
            mdlObject(a)->state = MDL_STATE_WANTED;
            mdlObject(a)->look.team = a >= 12;
        }
    }
    void TearDown() override
    {
        mdlReleaseKitAndFaceTextures();
        gfxTexRegistryShutdown();
        tkRecordingStop();
    }
};

TEST_F(ModelTextures, OneAtlasPerColourSetSharedAndReleased)
{
    mdlAcquireAllKitTextures();
    // Two outfield kits, two keepers, the referee.
    EXPECT_EQ(mdlKitTexturesInUse(), 5u);
    EXPECT_EQ(mdlKitTexture(mdlObject(2)), mdlKitTexture(mdlObject(11)));
    EXPECT_NE(mdlKitTexture(mdlObject(2)), mdlKitTexture(mdlObject(13)));
    EXPECT_NE(mdlKitTexture(mdlObject(1)), mdlKitTexture(mdlObject(2)));

    // The registered image holds the shirt colour in the shirt region.
    uint32_t n = mdlKitTexture(mdlObject(13));
    const Texture *t = gfxTexGetSource(n);
    ASSERT_NE(t, nullptr);
    MdlKitColours c;
    mdlKitColoursOf(mdlObject(13), &c);
    const uint8_t *px = gfxTexImageData(t) + (4 * MDL_KIT_SIZE + 4) * 4;
    EXPECT_EQ(px[0], c.shirt[0]);
    EXPECT_EQ(px[2], c.shirt[2]);
    EXPECT_EQ(px[3], 128);

    // A darker skin gets its own atlas; the old one stays for the others.
    mdlObject(5)->look.shades[0] = 9;
    uint32_t own = mdlAcquireKitTexture(mdlObject(5));
    EXPECT_NE(own, mdlKitTexture(mdlObject(4)));
    EXPECT_EQ(mdlKitTexturesInUse(), 6u);
    mdlObject(5)->look.shades[0] = 0;
    EXPECT_EQ(mdlAcquireKitTexture(mdlObject(5)), mdlKitTexture(mdlObject(4)));
    EXPECT_EQ(mdlKitTexturesInUse(), 5u);
    EXPECT_EQ(gfxTexGetSource(own), nullptr);

    // A player made goalkeeper wears the keeper's kit once his kind is refreshed.
    mdlMatchModelPrepJob();   // built: ready
    mdlSetKind(mdlObject(3), MDL_KIND_KEEPER);
    mdlRefreshAllKinds();
    EXPECT_EQ(mdlKitTexture(mdlObject(3)), mdlKitTexture(mdlObject(1)));

    mdlReleaseKitAndFaceTextures();
    EXPECT_EQ(mdlKitTexturesInUse(), 0u);
    // The match image table: a shadow, no second material, no gloss.
    mdlMatchImagesBuild();
    ASSERT_NE(mdlMatchImageTable.entry[1], nullptr);
    EXPECT_EQ(gfxTexGetSource(141), mdlMatchImageTable.entry[1]);
    EXPECT_EQ(mdlMatchImageTable.entry[0], nullptr);
    EXPECT_EQ(mdlMatchImageTable.ballDetail, 0);
    mdlMatchImagesRelease();
    EXPECT_EQ(gfxTexGetSource(141), nullptr);
    EXPECT_EQ(gfxTexGetSource(n), nullptr);
    EXPECT_EQ(mdlKitTexture(mdlObject(13)), 0u);
}

// Two presenters of one team wear their own suits, not the team's kit:
// each takes its own atlas.
TEST_F(ModelTextures, PresentersWearTheirSuitsNotTheTeamsKit)
{
    const uint8_t suits[2][3] = {{30, 40, 90}, {120, 24, 40}};
    for (int32_t k = 0; k < 2; k++) {
        ModelObject *m = mdlObject(uint32_t(20 + k));
        mdlSetKind(m, MDL_KIND_PRESENTER);
        for (int32_t c = 0; c < 3; c++)
            m->look.colour[c] = suits[k][c];
        MdlKitColours kit;
        mdlKitColoursOf(m, &kit);
        for (int32_t c = 0; c < 3; c++) {
            EXPECT_EQ(kit.shirt[c], suits[k][c]) << k;
            EXPECT_EQ(kit.shorts[c], suits[k][c]) << k;
        }
    }
    mdlAcquireAllKitTextures();
    EXPECT_NE(mdlKitTexture(mdlObject(20)), mdlKitTexture(mdlObject(21)));
    EXPECT_NE(mdlKitTexture(mdlObject(20)), mdlKitTexture(mdlObject(19)));
}

// A model wanted after the kits were handed out (the referee at the
// match's load) takes its kit when the model layer builds it.
TEST_F(ModelTextures, AModelBuiltLateTakesItsKit)
{
    for (uint32_t a = 1; a < MOT_ACTOR_COUNT; a++)
        mdlObject(a)->state = MDL_STATE_NONE;
    mdlAcquireAllKitTextures();
    mdlObject(2)->state = MDL_STATE_WANTED;
    EXPECT_EQ(mdlKitTexture(mdlObject(2)), 0u);
    mdlMatchModelPrepJob();
    ASSERT_EQ(mdlObject(2)->state, MDL_STATE_READY);
    EXPECT_NE(mdlKitTexture(mdlObject(2)), 0u);
}

}  // namespace

#include "fs/loader.h"

namespace {

TEST_F(ModelTextures, LoadCompletionsStoreAndRegister)
{
    uint32_t bytes = gfxTexImageSize(TEX_TYPE_32, 32, 32);
    void *block = memAlloc(bytes);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(gfxTexImageCreate(block, 140, TEX_TYPE_32, 32, 32), nullptr);
    LoadCallbackRecord rec{};
    rec.result.set(static_cast<uint8_t *>(block));

    void *stored = nullptr, *where = &stored;
    std::memcpy(rec.data, &where, sizeof where);
    mdlStorePointerOnLoad(&rec);
    EXPECT_EQ(stored, block);

    rec.resultSize = 40;   // cut inside the header: refused
    mdlFaceTextureLoaded(&rec);
    EXPECT_EQ(gfxTexGetSource(140), nullptr);
    rec.resultSize = bytes;
    mdlFaceTextureLoaded(&rec);
    EXPECT_EQ(gfxTexGetSource(140), block);
    gfxTexRelease(static_cast<const Texture *>(block));
    memFree(block);
}

}  // namespace
