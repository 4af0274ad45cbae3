// Scene props: every celebration prop set loads into its heap area, makes
// its prop and frees, leaving the area and the texture registry as before;
// the motion pack unpacks at once or on request; a damaged set is dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/heap.h"
#include "fs/datablock.h"
#include "fs/loader.h"
#include "gfx/gfx.h"
#include "gfx/tex.h"
#include "prg/scenes/props/prop_files.h"
#include "prg/scenes/phases.h"
#include "prg/scenes/props/props.h"
#include "prg/model/mdl_work.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "tests/support/testkit.h"
#include "tools/mkdata/model/gen_props_file.h"

namespace {

enum : int32_t { AREA = 10 };

class Props : public ::testing::Test {
protected:
    void SetUp() override
    {
        tkHeapFresh();
        memAreaDestroy(AREA);
        ASSERT_NE(memAreaCreate(AREA), nullptr);
        gfxTexRegistryInit();
        mdlStartup();
        std::string why;
        ASSERT_TRUE(mkPropSetFile(&setFile, &why)) << why;
        uint32_t n = 0;
        const uint32_t *table = phsSceneFileTable(&n);
        phsSceneFileTableSet(table, n);
        phsPropSetSelect(AREA);
    }
    void TearDown() override
    {
        memAreaDestroy(AREA);
        gfxTexRegistryShutdown();
    }
    // What the loader hands the set's callback: the content in the area.
    void deliverSet(const std::vector<uint8_t> &bytes)
    {
        uint8_t *block = static_cast<uint8_t *>(memAllocIn(AREA, uint32_t(bytes.size())));
        ASSERT_NE(block, nullptr);
        std::memcpy(block, bytes.data(), bytes.size());
        LoadCallbackRecord rec{};
        rec.fileId = PHS_FILE_CELEB_PROPS;
        rec.result.set(block);
        rec.resultSize = uint32_t(bytes.size());
        phsPropSetLoaded(&rec);
    }
    // The raw motion pack file (a stored data block) as a raw load gives it.
    void deliverPack(int32_t mode, const std::vector<uint8_t> &pack = mkPropMotionPack())
    {
        uint32_t bytes = uint32_t(FS_CHUNK_HEADER_SIZE + pack.size());
        uint8_t *block = static_cast<uint8_t *>(memAllocIn(AREA, bytes));
        ASSERT_NE(block, nullptr);
        DataChunkHeader h{};
        h.storedSize = uint32_t(pack.size());
        std::memcpy(block, &h, sizeof h);
        std::memcpy(block + FS_CHUNK_HEADER_SIZE, pack.data(), pack.size());
        LoadCallbackRecord rec{};
        rec.data[0] = uint8_t(mode);
        rec.fileId = PHS_FILE_CELEB_MOTIONS;
        rec.result.set(block);
        rec.resultSize = bytes;
        phsPropMotionsLoaded(&rec);
    }
    std::vector<uint8_t> setFile;
};

TEST_F(Props, EveryCelebrationSetLoadsMakesItsPropAndFreesWithoutTrace)
{
    EXPECT_EQ(phsSceneFileId(36), uint32_t(PHS_FILE_CELEB_PROPS));
    EXPECT_EQ(phsSceneFileId(37), uint32_t(PHS_FILE_CELEB_MOTIONS));
    const uint32_t live = memAreaLiveCount(AREA), freeSize = memAreaFreeSize(AREA);
    const uint32_t entries = gfxTexEntryCount();
    for (uint32_t set = 0; set < 3; set++) {
        const PhsPropDescriptor *d = phsCelebPropDescriptor(set);
        ASSERT_NE(d, nullptr);
        deliverSet(setFile);
        ASSERT_EQ(phsPropMeshCount(), 3u) << set;
        ASSERT_EQ(phsPropTextureCount(), 3u) << set;
        EXPECT_EQ(gfxTexRefCount(PHS_PROP_TEXTURE_FIRST + 2), 1u) << set;
        ASSERT_NE(phsPropSetTable2(), nullptr);
        deliverPack(0);
        EXPECT_EQ(phsPropMotionsReady(), 1);
        ASSERT_NE(phsPropMotionEntry(1), nullptr);
        EXPECT_EQ(phsPropMotionEntry(1)->frames, 60u);
        PhsPropSlot *slots = phsCelebPropSlots();
        const PhsPropEntry &e = d->entries[0];
        phsPropCreate(&slots[0], e.meshIndex, e.skeletonKind, e.flags, e.scale);
        ModelInstance *in = slots[0].instance;
        ASSERT_NE(in, nullptr) << set;
        EXPECT_EQ(in->drawList, 1);
        EXPECT_EQ(in->drawEnable, 0) << "a new prop stays hidden";
        EXPECT_EQ(slots[0].useCount, 0u);
        EXPECT_EQ(slots[0].translation[3], 1.0f);
        phsCelebPropFree(set);
        EXPECT_EQ(slots[0].instance, nullptr);
        EXPECT_EQ(in->live, 0);
        EXPECT_EQ(phsPropMotionsReady(), 0);
        EXPECT_EQ(memAreaLiveCount(AREA), live) << set;
        EXPECT_EQ(memAreaFreeSize(AREA), freeSize) << set;
        EXPECT_EQ(gfxTexRefCount(PHS_PROP_TEXTURE_FIRST + 2), 0u) << set;
    }
    EXPECT_EQ(gfxTexEntryCount(), entries);
}

// Mode 1 keeps the packed block until the unpack; other modes, and scene
// files our content lacks, load nothing.
TEST_F(Props, MotionPackUnpacksOnRequest)
{
    const uint32_t live = memAreaLiveCount(AREA);
    EXPECT_EQ(phsPropMotionsLoad(37, 2), 0);
    EXPECT_EQ(phsPropMotionsLoad(30, 0), 0);
    deliverPack(1);
    EXPECT_EQ(phsPropMotionsReady(), 0);
    phsPropMotionsUnpack();
    EXPECT_EQ(phsPropMotionsReady(), 1);
    EXPECT_EQ(phsPropMotionEntry(0)->frames, 1u);
    EXPECT_EQ(phsPropMotionEntry(20), nullptr);
    phsPropMotionsFree();
    EXPECT_EQ(memAreaLiveCount(AREA), live);
}

// A set cut short or with an address outside itself registers nothing and
// leaves the area as it was.
TEST_F(Props, ADamagedSetIsDroppedWhole)
{
    const uint32_t live = memAreaLiveCount(AREA);
    std::vector<uint8_t> cut(setFile.begin(), setFile.begin() + setFile.size() / 2);
    std::vector<uint8_t> wild = setFile;
    const uint32_t far = 0x7fffff0;
    std::memcpy(&wild[12], &far, 4);   // sub-block 1's address
    for (const std::vector<uint8_t> *bad : {&cut, &wild}) {
        deliverSet(*bad);
        EXPECT_EQ(phsPropMeshCount(), 0u);
        EXPECT_EQ(phsPropTextureCount(), 0u);
        EXPECT_EQ(phsPropSetTable1(), nullptr);
        EXPECT_EQ(gfxTexRefCount(PHS_PROP_TEXTURE_FIRST), 0u);
        EXPECT_EQ(memAreaLiveCount(AREA), live);
    }
}

// Set 2 stands at the corner side of the target's half; a held prop shows
// only while its actor's model is shown and plays its motion on.
TEST_F(Props, CornerPlacementAndHeldPropFollowTheirTargets)
{
    motActorsCreate();
    mdlCreateActorModels();
    deliverSet(setFile);
    deliverPack(0);
    PlayerObject &p = motPlayers[5];
    // The prop turns by -(A + a quarter turn): half a turn for A = 0x4000 on
    // the negative-z half, none for A = 0xC000 on the other.
    struct Case {
        float tx, tz, x, z, cosTurn;
    };
    const Case cases[] = {{-100.0f, -50.0f, 2019.75f, -1797.0f, -1.0f}, {300.0f, 0.0f, -2019.75f, 1797.0f, 1.0f}};
    for (const Case &c : cases) {
        p.targetX = c.tx;
        p.targetZ = c.tz;
        phsCelebPropAttach(2, 0, 5);
        ModelInstance *in = phsCelebPropSlots()[0].instance;
        ASSERT_NE(in, nullptr);
        EXPECT_FLOAT_EQ(in->matrix.m[3][0], c.x);
        EXPECT_FLOAT_EQ(in->matrix.m[3][2], c.z);
        EXPECT_NEAR(in->matrix.m[0][0], c.cosTurn, 1e-5f);
        EXPECT_EQ(in->drawEnable, 1);
        phsCelebPropStep(2, 5);
        phsCelebPropStep(2, 5);
        EXPECT_EQ(phsPropMotionTime(in), 1.0f) << "the standing prop stops at its end";
        mdlDestroyInstance(in);
        phsCelebPropSlots()[0] = PhsPropSlot{};
    }
    ModelObject *m = mdlActorModel(&p);
    ASSERT_NE(m, nullptr);
    m->shown = 0;
    phsCelebPropAttach(0, 0, 5);
    ModelInstance *held = phsCelebPropSlots()[0].instance;
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->drawEnable, 0);
    m->shown = 1;
    for (int32_t i = 0; i < 62; i++)
        phsCelebPropStep(0, 5);
    EXPECT_EQ(held->drawEnable, 1);
    EXPECT_EQ(phsPropMotionTime(held), 1.0f) << "the held prop's 60-frame swing loops";
    phsCelebPropFree(0);
}

// A placed prop turns by its placement every frame from its own scale, not
// from the last frame's turn.
TEST_F(Props, PlacingAgainKeepsTheSameTurnAndScale)
{
    deliverSet(setFile);
    PhsPropSlot slot{};
    const float scale[3] = {2.0f, 2.0f, 2.0f};
    phsPropCreate(&slot, 0, 1, PHS_PROP_SPRITE, scale);
    ASSERT_NE(slot.instance, nullptr);
    const float place[8] = {10.0f, 0.0f, 20.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f};
    phsPropPlace(&slot, place, nullptr, nullptr);
    EXPECT_EQ(slot.instance->drawEnable, 1);
    const GdMatrix first = slot.instance->matrix;
    EXPECT_NEAR(first.m[0][0] * first.m[0][0] + first.m[0][2] * first.m[0][2], 4.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(first.m[0][0]), 2.0f * std::cos(0.5f), 1e-4f);
    phsPropPlace(&slot, place, nullptr, nullptr);
    for (int32_t r = 0; r < 4; r++)
        for (int32_t c = 0; c < 4; c++)
            EXPECT_EQ(slot.instance->matrix.m[r][c], first.m[r][c]) << r << " " << c;
    EXPECT_EQ(slot.translation[2], 20.0f);
    mdlDestroyInstance(slot.instance);
}

// Each kit pack registers its kit texture; an extra model of kind 3 set up,
// built and freed with its textures leaves the area and the kit's texture
// as before.  A kit pack that does not check is not kept.
TEST_F(Props, ExtraModelKitPacksLoadAndFree)
{
    const uint32_t live = memAreaLiveCount(AREA), freeSize = memAreaFreeSize(AREA);
    EXPECT_EQ(phsSceneFileId(21), uint32_t(PHS_FILE_KIT_FIRST));
    EXPECT_EQ(phsSceneFileId(24), uint32_t(PHS_FILE_KIT_FIRST + 3));
    for (uint32_t k = 0; k < 4; k++) {
        std::vector<uint8_t> file;
        std::string why;
        ASSERT_TRUE(mkKitPackFile(k, &file, &why)) << why;
        uint8_t *block = static_cast<uint8_t *>(memAllocIn(AREA, uint32_t(file.size())));
        std::memcpy(block, file.data(), file.size());
        LoadCallbackRecord rec{};
        rec.fileId = PHS_FILE_KIT_FIRST + k;
        rec.result.set(block);
        rec.resultSize = uint32_t(file.size());
        phsExtraKitLoaded(&rec);
        ASSERT_EQ(phsExtraKitTextureCount(), 1u) << k;
        EXPECT_EQ(gfxTexRefCount(PHS_KIT_TEXTURE_FIRST + k), 1u) << k;
        ModelObject *m = mdlCreateObject(MDL_KIND_EXTRA);
        ASSERT_NE(m, nullptr);
        MdlAppearance look{};
        look.height = 183;
        look.weight = 78;
        phsExtraModelSetup(m, 3, &look);
        phsExtraModelBuild(m);
        EXPECT_EQ(m->lodLock, 1);
        phsExtraModelFree(m, 1);
        EXPECT_EQ(m->live, 0);
        EXPECT_EQ(phsExtraKitTextureCount(), 0u);
        EXPECT_EQ(gfxTexRefCount(PHS_KIT_TEXTURE_FIRST + k), 0u) << k;
        EXPECT_EQ(memAreaLiveCount(AREA), live) << k;
        EXPECT_EQ(memAreaFreeSize(AREA), freeSize) << k;
    }
    std::vector<uint8_t> file;
    std::string why;
    ASSERT_TRUE(mkKitPackFile(0, &file, &why));
    file.resize(40);
    uint8_t *block = static_cast<uint8_t *>(memAllocIn(AREA, uint32_t(file.size())));
    std::memcpy(block, file.data(), file.size());
    LoadCallbackRecord rec{};
    rec.result.set(block);
    rec.resultSize = uint32_t(file.size());
    phsExtraKitLoaded(&rec);
    EXPECT_EQ(phsExtraKitTextureCount(), 0u);
    EXPECT_EQ(memAreaLiveCount(AREA), live);
}

// The stretcher's set loads in the steps of the scene's loader, its one
// mesh a model image the drawing accepts; once the set is made its motion
// pack is asked for.  Attached, the stretcher shows with bearer 0 and
// moves with him, its motion stopping at its end; it hides when he leaves
// the scene, and freeing leaves the area and the registry as before.
TEST_F(Props, StretcherLoadsFollowsItsBearerAndFrees)
{
    EXPECT_EQ(phsSceneFileId(34), uint32_t(PHS_FILE_STRETCHER_PROPS));
    EXPECT_EQ(phsSceneFileId(35), uint32_t(PHS_FILE_STRETCHER_MOTIONS));
    const uint32_t live = memAreaLiveCount(AREA), freeSize = memAreaFreeSize(AREA);
    const uint32_t entries = gfxTexEntryCount();
    std::vector<uint8_t> file;
    std::string why;
    ASSERT_TRUE(mkStretcherSetFile(&file, &why)) << why;
    EXPECT_EQ(phsStretcherPropLoad(0), 0);   // step 0: the set is asked for
    fsLoadCancelQueued();
    deliverSet(file);
    ASSERT_EQ(phsPropMeshCount(), 1u);
    EXPECT_EQ(gfxTexRefCount(PHS_STRETCHER_TEXTURE), 1u);
    EXPECT_EQ(phsStretcherPropLoad(0), 0);   // 1: the loader is idle
    EXPECT_EQ(phsStretcherPropLoad(0), 0);   // 2: the prop is made
    EXPECT_EQ(phsStretcherPropLoad(0), 1);   // 3: done, the motion pack asked for
    fsLoadCancelQueued();
    deliverPack(0, mkStretcherMotionPack());
    EXPECT_EQ(phsStretcherPropLoad(1), 1);
    ModelInstance *in = phsStretcherPropSlot()->instance;
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->drawEnable, 0);
    MdlWork work;
    int32_t r = mdlInstantiateImage(in->meshData[0], in->meshBytes[0], &work);
    EXPECT_TRUE(r == MDL_IMG_OK || r == MDL_IMG_NO_DEVICE) << r;
    if (r == MDL_IMG_OK || r == MDL_IMG_NO_DEVICE)
        mdlReleaseImage(&work);

    phsExtraActorCreate(0);
    PhsExtraActor *bearer = phsExtraActorGet(0);
    bearer->posX = 1000.0f, bearer->posY = 0.0f, bearer->posZ = -500.0f;
    bearer->heading = 0xc000;
    phsStretcherPropAttach();
    EXPECT_EQ(in->drawEnable, 1);
    EXPECT_FLOAT_EQ(in->matrix.m[3][0], -200.0f);
    EXPECT_FLOAT_EQ(in->matrix.m[3][2], -100.0f);
    bearer->posX = 1500.0f;
    for (int32_t f = 0; f < 400; f++)
        phsStretcherPropFollow();
    EXPECT_FLOAT_EQ(in->matrix.m[3][0], -300.0f);
    EXPECT_EQ(phsPropMotionTime(in), 300.0f) << "its motion stops at its end";
    phsExtraActorDisable(0);
    phsStretcherPropFollow();
    EXPECT_EQ(in->drawEnable, 0);
    phsStretcherPropFree();
    EXPECT_EQ(phsStretcherPropSlot()->instance, nullptr);
    EXPECT_EQ(in->live, 0);
    EXPECT_EQ(gfxTexRefCount(PHS_STRETCHER_TEXTURE), 0u);
    EXPECT_EQ(memAreaLiveCount(AREA), live);
    EXPECT_EQ(memAreaFreeSize(AREA), freeSize);
    EXPECT_EQ(gfxTexEntryCount(), entries);
}

// The stretcher bearers: their look follows the variant's table, their
// models (objects 24-27) are built once the kit pack has come, each shows
// and stands where its scene record is (hidden when the record is not
// active), and freeing leaves the area and the registry as before.
TEST_F(Props, StretcherBearersFollowTheirRecordsAndFree)
{
    struct LookCase {
        int32_t variant, i;
        uint16_t face;
    };
    for (const LookCase &c : {LookCase{3, 0, 11}, {3, 1, 17}, {3, 3, 9}, {0, 1, 11}, {2, 3, 8}}) {
        MdlAppearance look;
        phsBearerLook(c.variant, c.i, 74, &look);
        EXPECT_EQ(look.faceId, c.face) << c.variant << " " << c.i;
        EXPECT_EQ(look.team, 74u);
        EXPECT_EQ(look.height, 189);
        EXPECT_EQ(look.weight, 94);
        EXPECT_EQ(look.expressions[3], 6);
        EXPECT_EQ(look.expressions[9], 3);
    }
    const uint32_t live = memAreaLiveCount(AREA), freeSize = memAreaFreeSize(AREA);
    phsBearersSetup(2, 74);
    fsLoadCancelQueued();
    std::vector<uint8_t> file;
    std::string why;
    ASSERT_TRUE(mkKitPackFile(2, &file, &why)) << why;
    uint8_t *block = static_cast<uint8_t *>(memAllocIn(AREA, uint32_t(file.size())));
    std::memcpy(block, file.data(), file.size());
    LoadCallbackRecord rec{};
    rec.fileId = PHS_FILE_KIT_FIRST + 2;
    rec.result.set(block);
    rec.resultSize = uint32_t(file.size());
    phsExtraKitLoaded(&rec);
    ASSERT_EQ(phsBearersBuild(), 1);
    for (uint32_t i = 0; i < 4; i++) {
        const ModelObject *m = mdlObject(24 + i);
        EXPECT_EQ(m->live, 1) << i;
        EXPECT_EQ(m->state, MDL_STATE_READY) << i;
        EXPECT_EQ(m->look.height, 189) << i;
        phsExtraActorCreate(int32_t(i));
        PhsExtraActor *r = phsExtraActorGet(int32_t(i));
        r->posX = 1000.0f + 100.0f * float(i), r->posZ = -500.0f;
        r->heading = 0xc000;
        phsExtraActorSetMotion(r, uint16_t(1434 + i), 0.0f);
    }
    phsExtraActorDisable(3);
    phsBearersPose();
    const ModelObject *m0 = mdlObject(24);
    EXPECT_EQ(m0->shown, 1);
    EXPECT_FLOAT_EQ(m0->pos[0], -200.0f);
    EXPECT_FLOAT_EQ(m0->pos[2], -100.0f);
    EXPECT_EQ(m0->angle, 0xc000);
    EXPECT_FLOAT_EQ(mdlObject(25)->pos[0], -220.0f);
    EXPECT_EQ(mdlObject(27)->shown, 0) << "a bearer whose record is not active is hidden";
    phsExtraActorGet(0)->posZ = 0.0f;
    phsBearersPose();
    EXPECT_FLOAT_EQ(m0->pos[2], 0.0f) << "posed again from the record each frame";
    phsBearersFree();
    for (uint32_t i = 0; i < 4; i++)
        EXPECT_EQ(mdlObject(24 + i)->live, 0) << i;
    EXPECT_EQ(phsExtraKitTextureCount(), 0u);
    EXPECT_EQ(gfxTexRefCount(PHS_KIT_TEXTURE_FIRST + 2), 0u);
    EXPECT_EQ(memAreaLiveCount(AREA), live);
    EXPECT_EQ(memAreaFreeSize(AREA), freeSize);
}

// The shoot-out's bottles load in the steps of the scene's loader (one
// model-image mesh, three entries), then their motion pack.  A drinker's
// bottle shows with him, follows him and runs its own motion to its end;
// the others stay hidden; freeing leaves the area and the registry as
// before.
TEST_F(Props, ShootoutBottlesFollowTheDrinkerAndFree)
{
    EXPECT_EQ(phsSceneFileId(32), uint32_t(PHS_FILE_SHOOTOUT_PROPS));
    EXPECT_EQ(phsSceneFileId(33), uint32_t(PHS_FILE_SHOOTOUT_MOTIONS));
    const uint32_t live = memAreaLiveCount(AREA), freeSize = memAreaFreeSize(AREA);
    const uint32_t entries = gfxTexEntryCount();
    std::vector<uint8_t> file;
    std::string why;
    ASSERT_TRUE(mkShootoutSetFile(&file, &why)) << why;
    EXPECT_EQ(phsShootoutPropsLoad(), 0);   // the set is asked for
    fsLoadCancelQueued();
    deliverSet(file);
    ASSERT_EQ(phsPropMeshCount(), 1u);
    EXPECT_EQ(gfxTexRefCount(PHS_BOTTLE_TEXTURE), 1u);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(phsShootoutPropsLoad(), 0);   // idle, the bottles made, the pack asked for
    fsLoadCancelQueued();
    deliverPack(0, mkShootoutMotionPack());
    EXPECT_EQ(phsShootoutPropsLoad(), 1);
    for (int set = 1; set <= 3; set++) {
        ModelInstance *in = phsShootoutPropSlot(set)->instance;
        ASSERT_NE(in, nullptr) << set;
        EXPECT_EQ(in->drawEnable, 0) << set;
        MdlWork work;
        int32_t r = mdlInstantiateImage(in->meshData[0], in->meshBytes[0], &work);
        EXPECT_TRUE(r == MDL_IMG_OK || r == MDL_IMG_NO_DEVICE) << r;
        if (r == MDL_IMG_OK || r == MDL_IMG_NO_DEVICE)
            mdlReleaseImage(&work);
    }
    EXPECT_EQ(phsShootoutPropSlot(0), nullptr);
    EXPECT_EQ(phsShootoutPropSlot(4), nullptr);

    motActorsCreate();
    mdlCreateActorModels();
    PlayerObject &p = motPlayers[7];
    mdlActorModel(&p)->shown = 1;
    p.posX = 1000.0f, p.posY = 0.0f, p.posZ = 8500.0f;
    p.facing = 0xc000;
    phsShootoutPropAttach(2, 7);
    ModelInstance *in = phsShootoutPropSlot(2)->instance;
    EXPECT_EQ(in->drawEnable, 1);
    EXPECT_EQ(phsShootoutPropSlot(1)->instance->drawEnable, 0);
    EXPECT_FLOAT_EQ(in->matrix.m[3][0], -200.0f);
    EXPECT_FLOAT_EQ(in->matrix.m[3][2], 1700.0f);
    p.posX = 1500.0f;
    for (int32_t f = 0; f < 600; f++)
        phsShootoutPropStep(2, 7);
    EXPECT_FLOAT_EQ(in->matrix.m[3][0], -300.0f);
    EXPECT_EQ(phsPropMotionTime(in), 460.0f) << "set 2's motion stops at its end";
    phsShootoutPropStep(3, 7);   // set 3 was never attached: nothing
    EXPECT_EQ(phsShootoutPropSlot(3)->instance->drawEnable, 0);
    phsShootoutPropsFree();
    EXPECT_EQ(phsShootoutPropSlot(2)->instance, nullptr);
    EXPECT_EQ(in->live, 0);
    EXPECT_EQ(gfxTexRefCount(PHS_BOTTLE_TEXTURE), 0u);
    EXPECT_EQ(memAreaLiveCount(AREA), live);
    EXPECT_EQ(memAreaFreeSize(AREA), freeSize);
    EXPECT_EQ(gfxTexEntryCount(), entries);
}

// The foul scene's switch of an actor's model elements: an extra part shows
// only while switched on (the body unless hidden), anything out of range is
// ignored, and a model destroyed to be built again starts as its image.
TEST_F(Props, ActorModelElementsSwitch)
{
    motActorsCreate();
    mdlCreateActorModels();
    ModelObject *ref = mdlActorModel(&motPlayers[0]);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(mdlElementShown(ref, 0), 1);
    EXPECT_EQ(mdlElementShown(ref, 4), 0);
    phsActorElementShow(0, 4, 1);
    EXPECT_EQ(mdlElementFlags(ref, 4), 536940817u);
    EXPECT_EQ(mdlElementShown(ref, 4), 1);
    phsActorElementShow(0, 4, 0);
    EXPECT_EQ(mdlElementFlags(ref, 4), 536870912u);
    EXPECT_EQ(mdlElementShown(ref, 4), 0);
    phsActorElementShow(0, 16, 1);
    phsActorElementShow(23, 1, 1);
    phsActorElementShow(-1, 1, 1);
    EXPECT_EQ(mdlElementFlags(ref, 15), 0u);
    phsActorElementShow(0, 3, 1);
    mdlDestroy(ref);
    EXPECT_EQ(mdlElementShown(ref, 3), 0);
}

// A skinned prop placed freely takes a small bone scale (w 0.125) on its
// first placement; one that follows an actor keeps his bones' 1.0.
TEST_F(Props, AFreeSkinnedPropShrinksItsBonesOnItsFirstPlacement)
{
    motActorsCreate();
    mdlCreateActorModels();
    deliverSet(setFile);
    for (int32_t target : {255, 5}) {
        PhsPropSlot slot{};
        const float scale[3] = {1.0f, 1.0f, 1.0f};
        phsPropCreate(&slot, 0, 0, PHS_PROP_SKINNED, scale);
        ASSERT_NE(slot.instance, nullptr);
        ASSERT_NE(slot.boneScale, nullptr);
        phsPropAttach(&slot, 255, target, nullptr, nullptr, 0.0f, 0);
        EXPECT_EQ(slot.boneScale[3], target == 255 ? 0.125f : 1.0f) << target;
        memFree(slot.boneScale);
        mdlDestroyInstance(slot.instance);
    }
}

// Skeleton kinds come in pairs: 1, 18, 7, 12, 54 and 36 bones.  A skinned
// prop of each kind keeps a scale record for every bone, and a free
// placement shrinks every one of them, the last included.
TEST_F(Props, EachSkeletonKindScalesAllItsBones)
{
    const uint32_t bones[12] = {1, 1, 18, 18, 7, 7, 12, 12, 54, 54, 36, 36};
    deliverSet(setFile);
    for (uint8_t kind = 0; kind < 12; kind++) {
        EXPECT_EQ(phsPropSkeletonBones(kind), bones[kind]) << int(kind);
        PhsPropSlot slot{};
        const float scale[3] = {1.0f, 1.0f, 1.0f};
        phsPropCreate(&slot, 0, kind, PHS_PROP_SKINNED, scale);
        ASSERT_NE(slot.boneScale, nullptr);
        phsPropAttach(&slot, 255, 255, nullptr, nullptr, 0.0f, 0);
        for (uint32_t b = 0; b < bones[kind]; b++)
            ASSERT_EQ(slot.boneScale[4 * b + 3], 0.125f) << int(kind) << " bone " << b;
        memFree(slot.boneScale);
        mdlDestroyInstance(slot.instance);
    }
}

// A prop placed on an actor's model by a placement record is lifted for
// the model's height: 2.56 x 0.2 down per centimetre above 183.
TEST_F(Props, APlacedPropIsLiftedByItsTargetsHeight)
{
    motActorsCreate();
    mdlCreateActorModels();
    deliverSet(setFile);
    ModelObject *m = mdlActorModel(&motPlayers[5]);
    ASSERT_NE(m, nullptr);
    m->shown = 1;
    struct Case {
        uint8_t height;
        float y;
    };
    for (const Case c : {Case{183, 20.0f}, Case{193, 14.88f}}) {
        m->look.height = c.height;
        PhsPropSlot slot{};
        const float scale[3] = {1.0f, 1.0f, 1.0f};
        phsPropCreate(&slot, 0, 0, PHS_PROP_SKINNED, scale);
        ASSERT_NE(slot.instance, nullptr);
        const PhsPropPlacement at = {10.0f, 20.0f, 30.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        phsPropAttach(&slot, 255, 5, nullptr, &at, 0.0f, 0);
        EXPECT_FLOAT_EQ(slot.instance->matrix.m[3][0], 10.0f);
        EXPECT_FLOAT_EQ(slot.instance->matrix.m[3][1], c.y) << int(c.height);
        EXPECT_FLOAT_EQ(slot.instance->matrix.m[3][2], 30.0f);
        memFree(slot.boneScale);
        mdlDestroyInstance(slot.instance);
    }
}

}  // namespace
