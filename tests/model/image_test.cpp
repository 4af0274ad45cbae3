// Model images and working records: our images pass the renderer's checks,
// instantiating one on a device makes a ready record whose rest pose gives
// identity palettes, and damaged images are refused.
#include <gtest/gtest.h>

#include <cstring>

#include "gd/recording.h"
#include "tests/support/testkit.h"
#include "prg/model/mdl_image.h"
#include "prg/model/mdl_work.h"
#include "gfx/gfx.h"
#include "core/heap.h"

namespace {

class ModelImages : public ::testing::Test {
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
    }
    void TearDown() override
    {
        tkRecordingStop();
    }
};

TEST_F(ModelImages, OurImagesPassTheRenderersCheck)
{
    const std::vector<uint8_t> images[] = {mdlPlayerImage(), mdlBallImage(), mdlShadowImage(), mdlPitchImage()};
    for (const auto &img : images) {
        EXPECT_EQ(gfxModelImageCheck(img.data(), uint32_t(img.size())), 0);
        EXPECT_EQ(gfxModelMorphCount(img.data()), 0u);
    }
    EXPECT_EQ(gfxModelBoneCount(images[0].data()), 19u);
    EXPECT_EQ(gfxModelIdIndex(images[0].data(), MDL_TEXID_KIT), 0u);
    EXPECT_EQ(gfxModelBoneCount(images[3].data()), 0u);
}

TEST_F(ModelImages, PlayerRecordIsReadyWithIdentityRestPalettes)
{
    std::vector<uint8_t> img = mdlPlayerImage();
    MdlWork a, b;
    ASSERT_EQ(mdlInstantiateImage(img.data(), uint32_t(img.size()), &a), MDL_IMG_OK);
    ASSERT_EQ(mdlInstantiateImage(img.data(), uint32_t(img.size()), &b), MDL_IMG_OK);
    EXPECT_EQ(a.work.ready & 1, 1);
    EXPECT_EQ(mdlRegistryCount(), 1u);          // the device data is shared
    EXPECT_EQ(mdlRegistryRefs(img.data()), 2u);
    EXPECT_EQ(a.work.matrixA, b.work.matrixA);
    EXPECT_NE(a.work.matrixB, b.work.matrixB);  // own poses
    for (uint32_t bone = 0; bone < 19; bone++) {
        GdMatrix p;
        gfxMatrixMultiply(&p, &a.work.matrixA[bone], &a.work.matrixB[bone]);
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 4; c++)
                EXPECT_NEAR(p.m[r][c], r == c ? 1.0f : 0.0f, 1e-4f) << bone;
    }
    mdlReleaseImage(&a);
    EXPECT_EQ(mdlRegistryRefs(img.data()), 1u);
    mdlReleaseImage(&b);
    EXPECT_EQ(mdlRegistryCount(), 0u);
    // A record still held at program end is reported.
    ASSERT_EQ(mdlInstantiateImage(img.data(), uint32_t(img.size()), &a), MDL_IMG_OK);
    EXPECT_EQ(DarQuit(), 1u);
    EXPECT_EQ(mdlRegistryCount(), 0u);
}

TEST_F(ModelImages, DamagedImagesAreRefused)
{
    const std::vector<uint8_t> good = mdlPlayerImage();
    auto word = [&](int i) {
        uint32_t v;
        std::memcpy(&v, &good[4 * i], 4);
        return v;
    };
    struct Case {
        const char *what;
        uint32_t at;      // byte to change
        uint32_t value;   // 32-bit value written there
        int32_t expect;
    };
    const Case cases[] = {
        {"magic", 0, 0x12345678, MDL_IMG_NOT_IMAGE},
        {"index section past the end", 20, uint32_t(good.size()), MDL_IMG_BAD},
        {"vertex data past the end", word(4) + 4, uint32_t(good.size()) - 8, MDL_IMG_BAD},
        {"index naming no vertex", word(5) + 4, 0xfffffff0u, MDL_IMG_BAD},
        {"huge index count", word(5), 0x40000000u, MDL_IMG_BAD},
        {"bone count past the end", word(1), 0x7fff, MDL_IMG_BAD},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> img = good;
        std::memcpy(&img[c.at], &c.value, 4);
        MdlWork w{};   // a refused image leaves the record as it was
        EXPECT_EQ(mdlInstantiateImage(img.data(), uint32_t(img.size()), &w), c.expect) << c.what;
        EXPECT_FALSE(w.work.ready & 1) << c.what;
    }
    EXPECT_EQ(mdlRegistryCount(), 0u);
}

TEST(ModelImagesNoDevice, RecordMadeButNotReady)
{
    std::vector<uint8_t> img = mdlBallImage();
    MdlWork w;
    EXPECT_EQ(mdlInstantiateImage(img.data(), uint32_t(img.size()), &w), MDL_IMG_NO_DEVICE);
    EXPECT_EQ(w.work.ready & 1, 0);
    mdlReleaseImage(&w);
}

}  // namespace

#include "prg/model/mdl_draw.h"
#include "prg/model/mdl_mesh.h"
#include "prg/model/model.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue_sets.h"
#include "tests/r3d/r3d_fixture.h"

namespace {

// The venue drawn on the recording device: a goal whose simulated cloth
// is shown hides its static net, and the cloth is drawn as lines.
class VenueNets : public R3dTest {
protected:
    void SetUp() override
    {
        R3dTest::SetUp();
        // The venue's block comes from the heap: a fresh one, so the test
        // does not depend on a test before it having made one.
        memStaticHeapInit();
        memAreaLayoutInit();
        objReset();
        objEnable(1);
        objCreateDefaultSet();
        ASSERT_EQ(objVenueInstallDefault(), SCN_OK);
        mdlStartup();
        // The venue's common set with the pitch, as the venue hands it over.
        venue = vsetBuild(VSET_KIND_COMMON, {{VSET_MESH, VSET_ROLE_PITCH, 0, 0, mdlPitchImage()}});
        ObjVenueSources src{};
        src.sets[0] = reinterpret_cast<const VsetHeader *>(venue.data());
        src.setBytes[0] = uint32_t(venue.size());
        ASSERT_EQ(objVenueBuild(&src), 1);
    }
    void TearDown() override
    {
        mdlDrawRelease();
        objVenueRelease();
        objVenueDataRelease();
        R3dTest::TearDown();
    }
    std::vector<uint8_t> venue;
};

TEST_F(VenueNets, ClothReplacesTheStaticNetOfItsGoal)
{
    // A cloth of 208 quads over 235 vertices; one quad names no vertex.
    static uint8_t verts[235 * 36], quads[208 * 16];
    for (uint32_t v = 0; v < 235; v++) {
        const float p[3] = {13440.0f + float(v % 16) * 50, -float(v / 16) * 40, float(v % 16) * 100 - 800};
        std::memcpy(verts + 36 * v, p, 12);
    }
    for (uint32_t q = 0; q < 208; q++)
        for (uint32_t k = 0; k < 4; k++) {
            uint16_t idx = uint16_t((q + k) % 235);
            if (q == 5)
                idx = 900;
            std::memcpy(quads + 16 * q + 4 * k, &idx, 2);
        }
    objGoalNetSetCloth(1, 208, 235, 0xffffffffu, verts, quads);
    objGoalNetsSetup();

    struct Case {
        int32_t word;
        uint32_t draws, skipped, lines;
    };
    // Solid venue, net 0, net 1; with the cloth on, net 1 is skipped.
    const Case cases[] = {{0, 3, 0, 0}, {1, 2, 1, 2 * 207}};
    for (const Case &c : cases) {
        objGoalNetSetWord(1, c.word);
        gfxModelStatsReset();
        objDrawPass1();
        objDrawPass3();
        EXPECT_EQ(gfxModelStats.drawCalls, c.draws) << c.word;
        EXPECT_EQ(gfxModelStats.skipped, c.skipped) << c.word;
        EXPECT_EQ(mdlDrawStats()->clothLines, c.lines) << c.word;
    }
    // Nothing is drawn while the layer is off.
    objEnable(0);
    gfxModelStatsReset();
    objDrawPass1();
    objDrawPass3();
    EXPECT_EQ(gfxModelStats.drawCalls, 0u);
    EXPECT_EQ(mdlDrawStats()->clothLines, 0u);
}

// The venue's meshes after the pitch wait for the actors, who stand in
// front of them, and of those the boards come first, before the stand
// that comes between them in the venue's sets: the depth test then drops
// the pixels they hide before these are shaded.  The pitch with its
// see-through nets stays first.
class VenueOrder : public VenueNets {
protected:
    void SetUp() override
    {
        VenueNets::SetUp();
        objVenueRelease();
        const uint8_t grey[4] = {128, 128, 128, 255};
        MdlMesh stand, board;
        const float lo[3] = {-100, -300, 9000}, hi[3] = {100, 0, 9100};
        mdlVenueBox(&stand, lo, hi, grey);
        const float a[3] = {-100, -100, 8900}, b[3] = {100, -100, 8900}, c[3] = {100, 0, 8900},
                    e[3] = {-100, 0, 8900}, n[3] = {0, 0, -1}, uv[4] = {0, 0, 1, 1};
        mdlVenueQuad(&board, a, b, c, e, n, grey, uv);
        MdlImageSpec standSpec{&stand, MDL_VF_NORMAL | MDL_VF_COLOUR, 0, 0, nullptr, {0, -150, 9050, 200}};
        MdlImageSpec boardSpec{&board, MDL_VF_NORMAL | MDL_VF_COLOUR, 0, 0, nullptr, {0, -50, 8900, 150}};
        venue = vsetBuild(VSET_KIND_COMMON, {{VSET_MESH, VSET_ROLE_PITCH, 0, 0, mdlPitchImage()},
                                             {VSET_MESH, VSET_ROLE_SOLID, 0, 0, mdlImageBuild(standSpec)},
                                             {VSET_MESH, VSET_ROLE_BANNER, 0, 0, mdlImageBuild(boardSpec)}});
        ObjVenueSources src{};
        src.sets[0] = reinterpret_cast<const VsetHeader *>(venue.data());
        src.setBytes[0] = uint32_t(venue.size());
        ASSERT_EQ(objVenueBuild(&src), 3);   // its meshes
    }
};

TEST_F(VenueOrder, BoardsStraightAfterThePitch)
{
    dev->clearLog();
    objDrawPass1();
    mdlDrawPass0Job();
    std::vector<uint32_t> triangles;
    for (const GdCallRec &r : dev->calls(GD_CALL_DRAWINDEXEDPRIMITIVE))
        triangles.push_back(r.a[4]);
    // The pitch's ground and its two static nets, the board, the stand.
    ASSERT_EQ(triangles.size(), 5u);
    EXPECT_EQ(triangles[3], 2u);
    EXPECT_EQ(triangles[4], 12u);
}

// A venue built again between the pitch's pass and the actors' draws
// nothing of its rest that frame (the records are the old venue's), and
// all of it the next.
TEST_F(VenueOrder, AVenueBuiltAgainMidFrameWaitsForTheNext)
{
    ObjVenueSources src{};
    src.sets[0] = reinterpret_cast<const VsetHeader *>(venue.data());
    src.setBytes[0] = uint32_t(venue.size());
    objDrawPass1();
    objVenueRelease();
    ASSERT_EQ(objVenueBuild(&src), 3);
    dev->clearLog();
    mdlDrawPass0Job();
    objDrawPass2();
    EXPECT_EQ(dev->calls(GD_CALL_DRAWINDEXEDPRIMITIVE).size(), 0u);
    objDrawPass1();
    mdlDrawPass0Job();
    EXPECT_EQ(mdlDrawStats()->venue, 3u);
}

// The models switched off between the pitch's pass and the actors' (a UI
// task in between may do it): the frame still draws the rest of its venue,
// in the ball's pass, and the next frame draws none of it.
TEST_F(VenueOrder, ModelsSwitchedOffMidFrameStillDrawTheRest)
{
    objDrawPass1();
    mdlEnable(0);
    dev->clearLog();
    mdlDrawPass0Job();
    EXPECT_EQ(dev->calls(GD_CALL_DRAWINDEXEDPRIMITIVE).size(), 0u);
    objDrawPass2();
    EXPECT_EQ(dev->calls(GD_CALL_DRAWINDEXEDPRIMITIVE).size(), 2u);
    EXPECT_EQ(mdlDrawStats()->venue, 3u);
    dev->clearLog();
    objDrawPass1();
    mdlDrawPass0Job();
    objDrawPass2();
    EXPECT_EQ(dev->calls(GD_CALL_DRAWINDEXEDPRIMITIVE).size(), 0u);
    mdlEnable(1);
}

// A person model in the actors' pass is drawn before the board and the
// stand behind him.
TEST_F(VenueOrder, AnActorIsDrawnBeforeTheBoardsAndStands)
{
    std::vector<uint8_t> player = mdlPlayerImage();
    ASSERT_EQ(mdlDrawSetPlayerImage(player.data(), uint32_t(player.size())), 0);
    ModelObject *m = mdlCreateObjectAt(24, MDL_KIND_EXTRA);
    ASSERT_NE(m, nullptr);
    mdlBuildInstance(m);
    objDrawPass1();
    dev->clearLog();
    mdlDrawPass0Job();
    std::vector<uint32_t> triangles;
    for (const GdCallRec &r : dev->calls(GD_CALL_DRAWINDEXEDPRIMITIVE))
        triangles.push_back(r.a[4]);
    EXPECT_EQ(mdlDrawStats()->extras, 1u);
    ASSERT_GE(triangles.size(), 3u);
    EXPECT_GT(triangles[0], 12u) << "the person first";
    EXPECT_EQ(triangles[triangles.size() - 2], 2u);
    EXPECT_EQ(triangles.back(), 12u);
    mdlDestroy(m);
}

// Which pass of a frame draws the venue after its pitch: the actors' pass,
// or, when that did not run, the ball's pass before the ball; a frame that
// ran neither leaves nothing over for the next, even one with the layer off.
TEST_F(VenueOrder, TheRestOfTheVenueFollowsTheActorsOnce)
{
    enum { PITCH_DRAWS = 3, REST_DRAWS = 2 };
    struct Case {
        const char *frame;
        bool layer, actors, ball;
        size_t pass1, actorPass, ballPass;
        uint32_t meshes;
    };
    const Case cases[] = {
        {"every pass", true, true, true, PITCH_DRAWS, REST_DRAWS, 0, 3},
        {"no actor pass", true, false, true, PITCH_DRAWS, 0, REST_DRAWS, 3},
        {"neither", true, false, false, PITCH_DRAWS, 0, 0, 1},
        {"layer off after one with neither", false, true, true, 0, 0, 0, 0},
        {"layer on again", true, true, true, PITCH_DRAWS, REST_DRAWS, 0, 3},
    };
    auto draws = [this](void (*pass)()) {
        dev->clearLog();
        pass();
        return dev->calls(GD_CALL_DRAWINDEXEDPRIMITIVE).size();
    };
    for (const Case &c : cases) {
        objEnable(c.layer);
        EXPECT_EQ(draws(objDrawPass1), c.pass1) << c.frame;
        EXPECT_EQ(c.actors ? draws(mdlDrawPass0Job) : 0u, c.actorPass) << c.frame;
        EXPECT_EQ(c.ball ? draws(objDrawPass2) : 0u, c.ballPass) << c.frame;
        EXPECT_EQ(mdlDrawStats()->venue, c.meshes) << c.frame;
    }
}

}  // namespace
