// The ceremony show's props: each show type's trophy file and mesh, the
// trophy and its stand loaded from the data set, hidden until a shot's set
// places them, standing at the stage's fixed points, following the cast
// slot's actor (hidden with him), and freed without trace.  The data set's
// part is skipped without the build's data.
#include <gtest/gtest.h>

#include <cstring>

#include "core/heap.h"
#include "fs/datablock.h"
#include "fs/loader.h"
#include "gfx/r3d.h"
#include "gfx/tex.h"
#include "prg/camera/show.h"
#include "prg/game/show_extra.h"
#include "prg/game/show_motion.h"
#include "prg/game/show_scene.h"
#include "prg/game/show_props.h"
#include "prg/model/mdl_image.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/mdl_work.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scenes/props/prop_files.h"
#include "prg/scenes/props/props.h"
#include "tests/support/testkit.h"

namespace {

enum : int32_t { AREA = 10 };
FileId s_asked;   // the last file the loader was asked for

TEST(ShowProps, EachTypeTakesItsFileAndTrophy)
{
    struct Row {
        int32_t type;
        uint32_t file;
        int32_t mesh;
    };
    const Row rows[] = {
        {0, PHS_FILE_SHOW_PROPS_A, 0}, {1, PHS_FILE_SHOW_PROPS_A, 1}, {2, PHS_FILE_SHOW_PROPS_B, 0},
        {3, PHS_FILE_SHOW_PROPS_B, 1}, {5, PHS_FILE_SHOW_PROPS_A, 1}, {14, PHS_FILE_SHOW_PROPS_B, 0},
        {19, PHS_FILE_SHOW_PROPS_B, 1},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(rplShowPropFile(r.type), r.file) << r.type;
        EXPECT_EQ(rplShowTrophyMesh(r.type), r.mesh) << r.type;
    }
    uint32_t n = 0;
    const uint32_t *table = phsSceneFileTable(&n);
    ASSERT_GE(n, 40u);
    EXPECT_EQ(table[38], uint32_t(PHS_FILE_SHOW_PROPS_A));
    EXPECT_EQ(table[39], uint32_t(PHS_FILE_SHOW_PROPS_B));
}

class ShowPropsLoaded : public ::testing::Test {
protected:
    void SetUp() override
    {
        tkHeapFresh();
        uint32_t size = 0;
        void *probe = tkDataSetEntry("0_TEXT.AFS", 0, &size);
        haveData = probe != nullptr;
        memFree(probe);
        memAreaDestroy(AREA);
        ASSERT_NE(memAreaCreate(AREA), nullptr);
        gfxTexRegistryInit();
        mdlStartup();
        motActorsCreate();
        mdlCreateActorModels();
        uint32_t n = 0;
        const uint32_t *table = phsSceneFileTable(&n);
        phsSceneFileTableSet(table, n);
        phsPropSetSelect(AREA);
        rplShowReset();
    }
    void TearDown() override
    {
        rplShowReset();
        mdlShutdown();
        memAreaDestroy(AREA);
        gfxTexRegistryShutdown();
    }
    // Steps the type's load, handing it the data set's file as the loader would.
    void load(uint8_t type)
    {
        EXPECT_EQ(rplShowPropsLoad(type), 0);   // the file is asked for
        deliverSet(rplShowPropFile(type));
        int32_t steps = 0;
        while (!rplShowPropsLoad(type) && steps < 8)
            steps++;
        ASSERT_LT(steps, 8);
    }
    // Hands the data set's prop file `id`, asked for, to the scene props'
    // callback as the loader would.
    void deliverSet(uint32_t id)
    {
        fsLoadCancelQueued();
        uint32_t size = 0;
        void *file = tkDataSetEntry("0_TEXT.AFS", id & 0xffff, &size);
        ASSERT_NE(file, nullptr);
        uint8_t *block = static_cast<uint8_t *>(memAllocIn(AREA, size));
        ASSERT_NE(block, nullptr);
        std::memcpy(block, file, size);
        memFree(file);
        LoadCallbackRecord rec{};
        rec.fileId = id;
        rec.result.set(block);
        rec.resultSize = size;
        phsPropSetLoaded(&rec);
    }
    // Hands the data set's prop animation file `id` to the loader's
    // callback as a raw staged load delivers it: the content in a stored
    // chunk.
    void deliverData(uint32_t id)
    {
        uint32_t size = 0;
        void *file = tkDataSetEntry("0_TEXT.AFS", id & 0xffff, &size);
        ASSERT_NE(file, nullptr) << std::hex << id;
        uint8_t *block = static_cast<uint8_t *>(memAllocIn(AREA, FS_CHUNK_HEADER_SIZE + size));
        ASSERT_NE(block, nullptr);
        DataChunkHeader h{};
        h.storedSize = size;
        std::memcpy(block, &h, sizeof h);
        std::memcpy(block + FS_CHUNK_HEADER_SIZE, file, size);
        memFree(file);
        LoadCallbackRecord rec{};
        rec.data[0] = 1;
        rec.fileId = id;
        rec.result.set(block);
        rec.resultSize = FS_CHUNK_HEADER_SIZE + size;
        phsPropMotionsLoaded(&rec);
    }
    // The game's preload of a shot's prop data (its motions already in).
    static int32_t preload(uint32_t id, int32_t commit) { return gameShowPreloadMotions(motGetBankFile(5), id, commit); }
    bool haveData = false;
};

TEST_F(ShowPropsLoaded, TrophyAndStandFollowTheShotsSets)
{
    if (!haveData)
        GTEST_SKIP() << "no data set (build the data target)";
    const uint32_t live = memAreaLiveCount(AREA), freeSize = memAreaFreeSize(AREA);
    for (uint8_t type : {uint8_t(0), uint8_t(5), uint8_t(2), uint8_t(3)}) {
        load(type);
        ASSERT_EQ(phsPropMeshCount(), 3u) << int(type);
        ModelInstance *trophy = rplShowPropInstance(RPL_SHOW_PROP_TROPHY);
        ModelInstance *stand = rplShowPropInstance(RPL_SHOW_PROP_STAND);
        ASSERT_NE(trophy, nullptr);
        ASSERT_NE(stand, nullptr);
        for (ModelInstance *in : {trophy, stand}) {
            EXPECT_EQ(in->drawEnable, 0) << "hidden until a shot places it";
            MdlWork work;
            int32_t r = mdlInstantiateImage(in->meshData[0], in->meshBytes[0], &work);
            EXPECT_TRUE(r == MDL_IMG_OK || r == MDL_IMG_NO_DEVICE) << r;
            if (r == MDL_IMG_OK || r == MDL_IMG_NO_DEVICE)
                mdlReleaseImage(&work);
        }

        // The hand-over's and the closing's sets: both at the stage's
        // fixed points; the presenters' and the squad's first sets show
        // nothing; a shot's set-up hides every prop.
        for (uint8_t set : {uint8_t(3), uint8_t(5), uint8_t(13), uint8_t(14), uint8_t(2), uint8_t(4)}) {
            rplShowPropsClear(type);
            EXPECT_EQ(stand->drawEnable, 0) << int(set);
            EXPECT_EQ(trophy->drawEnable, 0) << int(set);
            rplShowPropsRun(set, 1, 0);
            bool shown = set != 2 && set != 4;
            EXPECT_EQ(stand->drawEnable, shown ? 1 : 0) << int(set);
            EXPECT_EQ(trophy->drawEnable, shown ? 1 : 0) << int(set);
            if (!shown)
                continue;
            EXPECT_FLOAT_EQ(stand->matrix.m[3][2], -34.0f);
            EXPECT_FLOAT_EQ(trophy->matrix.m[3][1], -40.0f);
            EXPECT_FLOAT_EQ(trophy->matrix.m[3][2], -34.0f);
        }
        rplShowPropsClear(type);

        // The celebration's set: held high by the actor of cast slot 1,
        // hidden while he is, or while only his model is (he has left the
        // shot).
        PlayerObject &captain = motPlayers[5];
        ModelObject *captainModel = mdlActorModel(&captain);
        ASSERT_NE(captainModel, nullptr);
        rplShow.cast[1] = &captain;
        captain.motion->shown = 1;
        mdlSetVisible(captainModel, 1);
        captain.posX = 1000.0f, captain.posY = 0.0f, captain.posZ = 500.0f;
        rplShowPropsRun(10, 1, 0);
        EXPECT_EQ(trophy->drawEnable, 1);
        EXPECT_FLOAT_EQ(trophy->matrix.m[3][0], -200.0f);
        EXPECT_FLOAT_EQ(trophy->matrix.m[3][1], -98.0f);
        EXPECT_FLOAT_EQ(trophy->matrix.m[3][2], 96.0f);
        mdlSetVisible(captainModel, 0);
        rplShowPropsRun(10, 0, 0);
        EXPECT_EQ(trophy->drawEnable, 0) << "his model hidden";
        mdlSetVisible(captainModel, 1);
        rplShowPropsRun(10, 0, 0);
        EXPECT_EQ(trophy->drawEnable, 1);
        captain.motion->shown = 0;
        rplShowPropsRun(10, 0, 0);
        EXPECT_EQ(trophy->drawEnable, 0);
        EXPECT_EQ(stand->drawEnable, 1);

        rplShowPropsFree(type);
        EXPECT_EQ(rplShowPropInstance(RPL_SHOW_PROP_TROPHY), nullptr);
        EXPECT_EQ(rplShowPropInstance(RPL_SHOW_PROP_STAND), nullptr);
        EXPECT_EQ(memAreaLiveCount(AREA), live) << int(type);
        EXPECT_EQ(memAreaFreeSize(AREA), freeSize) << int(type);
    }
}

// The stand's image draws team texture 36038, and the load points it at
// the kit atlas of the shown squad's PlayerObject 2; when that atlas moves
// (the other team's colours) the running set follows it.  The trophy has
// no team texture and is drawn as it is.
TEST_F(ShowPropsLoaded, TheStandWearsTheShownTeamsTexture)
{
    if (!haveData)
        GTEST_SKIP() << "no data set (build the data target)";
    // The default kit colours, which differ between the two teams (a test
    // that wired the game may have left the front end's source in).
    mdlSetKitSource(nullptr);
    ModelObject *m = mdlActorModel(&motPlayers[2]);
    ASSERT_NE(m, nullptr);
    m->look.team = 0;
    const uint32_t kit0 = mdlAcquireKitTexture(m);
    ASSERT_NE(kit0, 0u);
    load(5);
    ModelInstance *stand = rplShowPropInstance(RPL_SHOW_PROP_STAND);
    ModelInstance *trophy = rplShowPropInstance(RPL_SHOW_PROP_TROPHY);
    ASSERT_NE(stand, nullptr);
    ASSERT_NE(trophy, nullptr);
    EXPECT_EQ(stand->texReplaceId, MDL_TEXID_SHOW_TEAM);
    EXPECT_EQ(stand->texReplaceNumber, kit0);
    EXPECT_LT(gfxModelIdIndex(stand->meshData[0], MDL_TEXID_SHOW_TEAM), gfxModelIdCount(stand->meshData[0]));
    EXPECT_GE(gfxModelIdIndex(trophy->meshData[0], MDL_TEXID_SHOW_TEAM), gfxModelIdCount(trophy->meshData[0]));

    m->look.team = 1;
    const uint32_t kit1 = mdlAcquireKitTexture(m);
    ASSERT_NE(kit1, kit0);
    rplShowPropsRun(5, 0, 0);
    EXPECT_EQ(stand->texReplaceNumber, kit1);
    rplShowPropsFree(5);
    mdlReleaseModelTextures(m);
}

// Every prop animation file a shot can ask for (any show type, any shot
// with a prop set) is in the data set.  The preload stages a file while
// the shot before plays and puts it in place only at its own shot; the
// captain's trophy then swings on a loop and the closing trophy stands
// still; a new set starts its animation again; a file that never comes is
// given up without holding the show; the next file replaces the pack in
// the area without growing it.
TEST_F(ShowPropsLoaded, EachShotsPropDataIsStagedCommittedAndAnimatesTheTrophy)
{
    if (!haveData)
        GTEST_SKIP() << "no data set (build the data target)";
    for (int32_t type = 0; type < 32; type++)
        for (int32_t shot = 0; shot < RPL_SHOW_SHOTS; shot++) {
            int32_t set = rplShowShotOf(shot)->propSet;
            if (!set)
                continue;
            uint32_t id = PHS_FILE_SHOW_PROP_DATA + uint32_t(set + rplShowFileVariant(type, set));
            EXPECT_GE(id, uint32_t(PHS_FILE_SHOW_PROP_DATA_FIRST)) << type << " " << shot;
            ASSERT_LE(id, uint32_t(PHS_FILE_SHOW_PROP_DATA_LAST)) << type << " " << shot;
            uint32_t size = 0;
            void *file = tkDataSetEntry("0_TEXT.AFS", id & 0xffff, &size);
            EXPECT_NE(file, nullptr) << std::hex << id;
            memFree(file);
        }

    fsSystemInit(0);   // requests to ask with; none is serviced here
    load(5);
    fsLoadCancelQueued();
    const uint32_t set10 = PHS_FILE_SHOW_PROP_DATA + 10 + uint32_t(rplShowFileVariant(5, 10));
    EXPECT_EQ(preload(set10, 0), 0);   // asked for
    EXPECT_EQ(rplShowPropDataStaged(), set10);
    EXPECT_EQ(preload(PHS_FILE_SHOW_PROP_DATA + 13, 0), 0);
    EXPECT_EQ(rplShowPropDataStaged(), set10) << "a load starts only while the loader is idle";
    fsLoadCancelQueued();
    deliverData(set10);
    EXPECT_EQ(preload(set10, 0), 1);   // staged ahead, not in place
    EXPECT_EQ(phsPropMotionsReady(), 0);
    EXPECT_EQ(preload(set10, 1), 1);
    EXPECT_EQ(rplShowPropDataCurrent(), set10);
    ASSERT_NE(phsPropMotionEntry(PHS_SHOW_PROP_ANIM_RAISE), nullptr);
    EXPECT_EQ(phsPropMotionEntry(PHS_SHOW_PROP_ANIM_RAISE)->frames, 90u);
    const uint32_t live = memAreaLiveCount(AREA), freeSize = memAreaFreeSize(AREA);

    ModelInstance *trophy = rplShowPropInstance(RPL_SHOW_PROP_TROPHY);
    ASSERT_NE(trophy, nullptr);
    PlayerObject &captain = motPlayers[5];
    rplShow.cast[1] = &captain;
    captain.motion->shown = 1;
    rplShowPropsClear(5);
    rplShowPropsRun(10, 1, 0);
    EXPECT_EQ(trophy->drawEnable, 1);
    EXPECT_FLOAT_EQ(phsPropMotionTime(trophy), 0.0f);
    for (int32_t f = 0; f < 3; f++)
        rplShowPropsRun(10, 0, 0);
    EXPECT_FLOAT_EQ(phsPropMotionTime(trophy), 3.0f);
    for (int32_t f = 0; f < 87; f++)
        rplShowPropsRun(10, 0, 0);
    EXPECT_FLOAT_EQ(phsPropMotionTime(trophy), 0.0f) << "the swing loops";
    rplShowPropsRun(10, 0, 0);
    rplShowPropsRun(10, 1, 0);
    EXPECT_FLOAT_EQ(phsPropMotionTime(trophy), 0.0f) << "a reset starts it again";
    // The next shot of the same set hides the props at its set-up but
    // keeps their clocks: the swing goes on where it was.
    rplShowPropsRun(10, 0, 0);
    rplShowPropsRun(10, 0, 0);
    rplShowPropsClear(5);
    EXPECT_EQ(trophy->drawEnable, 0);
    rplShowPropsRun(10, 0, 0);
    EXPECT_EQ(trophy->drawEnable, 1);
    EXPECT_FLOAT_EQ(phsPropMotionTime(trophy), 3.0f) << "the same set goes on";

    // The closing set's data replaces the pack; the trophy stands still.
    const uint32_t set13 = PHS_FILE_SHOW_PROP_DATA + 13;
    EXPECT_EQ(preload(set13, 1), 0);
    fsLoadCancelQueued();
    deliverData(set13);
    EXPECT_EQ(preload(set13, 1), 1);
    EXPECT_EQ(rplShowPropDataCurrent(), set13);
    rplShowPropsClear(5);
    rplShowPropsRun(13, 1, 0);
    for (int32_t f = 0; f < 5; f++)
        rplShowPropsRun(13, 0, 0);
    EXPECT_FLOAT_EQ(phsPropMotionTime(trophy), 1.0f) << "played once, held at its end";
    EXPECT_FLOAT_EQ(trophy->matrix.m[3][1], -40.0f);
    EXPECT_EQ(memAreaLiveCount(AREA), live);
    EXPECT_EQ(memAreaFreeSize(AREA), freeSize);

    // A file that never comes: given up once its load is over, the data in
    // place kept.
    const uint32_t lost = PHS_FILE_SHOW_PROP_DATA + 14;
    EXPECT_EQ(preload(lost, 1), 0);
    fsLoadCancelQueued();
    EXPECT_EQ(preload(lost, 1), 1);
    EXPECT_EQ(preload(lost, 1), 1);
    EXPECT_EQ(rplShowPropDataCurrent(), set13);
    EXPECT_NE(phsPropMotionEntry(PHS_SHOW_PROP_ANIM_STILL), nullptr);

    rplShowPropsFree(5);
    EXPECT_EQ(rplShowPropDataCurrent(), 0u);
    EXPECT_EQ(phsPropMotionsReady(), 0);
}

// The game's cast preparation makes extra actor 0 a model of the extra
// kind (steps 2-4): it asks for the show type's prop file, then wears that
// file's trophy for the type, built with its level of detail locked; the
// release takes the model and its mesh away again.
TEST_F(ShowPropsLoaded, TheExtraActorWearsItsTypesTrophyFromThePropFile)
{
    if (!haveData)
        GTEST_SKIP() << "no data set (build the data target)";
    struct Row {
        uint8_t type;
        uint32_t file;
        uint8_t propKind;
        uint32_t mesh;
    };
    const Row rows[] = {
        {0, PHS_FILE_SHOW_PROPS_A, 27, 0}, {1, PHS_FILE_SHOW_PROPS_A, 28, 1}, {2, PHS_FILE_SHOW_PROPS_B, 29, 0},
        {3, PHS_FILE_SHOW_PROPS_B, 30, 1}, {6, PHS_FILE_SHOW_PROPS_B, 29, 0}, {13, PHS_FILE_SHOW_PROPS_A, 28, 1},
    };
    gameShowInstall();
    // The loader's source hook sees every file asked for.
    fsSetRedirectHook([](FileId id) {
        s_asked = id;
        return false;
    });
    fsSystemInit(0);   // requests to ask with; none is serviced here
    const RplShowExtra *extra = rplShowExtraState();
    PlayerObject &actor = rplShowExtras[0];
    for (const Row &r : rows) {
        rplShow.type = r.type;
        s_asked = 0;
        ASSERT_EQ(rplShowServices.castStep(2), 1) << int(r.type);
        ModelObject *m = extra->model;
        ASSERT_NE(m, nullptr) << int(r.type);
        EXPECT_EQ(mdlActorModel(&actor), m) << "the extra actor carries it";
        EXPECT_EQ(m->kind, MDL_KIND_EXTRA);
        EXPECT_EQ(m->state, MDL_STATE_WANTED);
        EXPECT_EQ(rplShowServices.castStep(3), 1);
        EXPECT_EQ(extra->file, r.file) << int(r.type);
        EXPECT_EQ(extra->propKind, r.propKind) << int(r.type);
        EXPECT_EQ(s_asked, r.file) << "the type's file is asked for: " << int(r.type);
        deliverSet(r.file);
        ASSERT_EQ(phsPropMeshCount(), 3u) << "the type's own file came";
        ASSERT_EQ(rplShowServices.castStep(4), 1);
        EXPECT_EQ(m->state, MDL_STATE_READY) << int(r.type);
        EXPECT_EQ(m->kind, MDL_KIND_EXTRA);
        EXPECT_EQ(m->lodLock, 1);
        EXPECT_EQ(m->lod, 0);
        uint32_t bytes = 0, want = 0;
        const void *mesh = mdlObjectMesh(m, &bytes);
        const void *trophy = phsPropMesh(r.mesh, &want);
        ASSERT_NE(mesh, nullptr) << int(r.type);
        ASSERT_EQ(bytes, want) << int(r.type);
        EXPECT_NE(mesh, trophy) << "its own copy outlives the set";
        EXPECT_EQ(std::memcmp(mesh, trophy, bytes), 0) << int(r.type);
        MdlWork work;
        int32_t img = mdlInstantiateImage(mesh, bytes, &work);
        EXPECT_TRUE(img == MDL_IMG_OK || img == MDL_IMG_NO_DEVICE) << img;
        if (img == MDL_IMG_OK || img == MDL_IMG_NO_DEVICE)
            mdlReleaseImage(&work);

        rplShowServices.castRelease(0);
        EXPECT_EQ(extra->model, nullptr);
        EXPECT_EQ(mdlActorModel(&actor), nullptr) << int(r.type);
        EXPECT_EQ(m->live, 0);
        EXPECT_EQ(m->state, MDL_STATE_NONE);
        EXPECT_EQ(mdlObjectMesh(m, nullptr), nullptr);
        phsPropSetClear();
    }
    fsSetRedirectHook([](FileId) { return false; });
    rplShowServicesSet(nullptr);
}

}  // namespace
