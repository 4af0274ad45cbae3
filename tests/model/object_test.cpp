// Model objects: kinds, body shapes, pose palettes, level of detail,
// culling and projection.
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "prg/motion/pose.h"

namespace {

struct Models : ::testing::Test {
    void SetUp() override
    {
        mdlStartup();
        testFormation();
        mdlCreateActorModels();
        for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++)
            mdlObject(a)->state = MDL_STATE_WANTED;
        mdlMatchModelPrepJob();
    }
};

TEST_F(Models, ActorsGetTheirKindsAndBecomeReady)
{
    for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
        ModelObject *m = mdlActorModel(&motPlayers[a]);
        ASSERT_NE(m, nullptr) << a;
        EXPECT_EQ(m->state, MDL_STATE_READY);
        EXPECT_EQ(m->modelType, MDL_TYPE_SKINNED);
        EXPECT_EQ(m->kind, a == 0 ? MDL_KIND_ACTOR0 : (a == 1 || a == 12) ? MDL_KIND_KEEPER : MDL_KIND_OUTFIELD);
        EXPECT_EQ(motPlayers[a].motion->modelSlot, a);
    }
    // An actor's object stays listed when destroyed; an extra one is freed.
    mdlDestroy(mdlObject(5));
    EXPECT_TRUE(mdlObject(5)->live);
    EXPECT_EQ(mdlObject(5)->state, MDL_STATE_NONE);
    EXPECT_EQ(mdlBuildInstance(mdlObject(5)), 0);   // not wanted: stays
    ModelObject *extra = mdlCreateObject(MDL_KIND_PRESENTER);
    ASSERT_NE(extra, nullptr);
    EXPECT_GE(extra - mdlObject(0), 23);
    mdlDestroy(extra);
    EXPECT_FALSE(extra->live);
    for (uint32_t i = 23; i < MDL_OBJECT_COUNT; i++)
        ASSERT_NE(mdlCreateObject(MDL_KIND_EXTRA), nullptr);
    EXPECT_EQ(mdlCreateObject(MDL_KIND_EXTRA), nullptr);
}

// The rest pose: every bone's pose matrix is its rest matrix placed by the
// world matrix, so inverse rest x pose x inverse world is the identity, and
// the drawn bones stand where the match's body points are.
TEST_F(Models, RestPosePalettesAreIdentityAndBonesMatchTheBody)
{
    PlayerObject *p = &motPlayers[7];
    p->facing = 0x3000;
    motStart(p->motion.get(), MOT_ID_REST, 0.0f);   // no clip loaded: the rest pose
    mdlActorBoneJob();
    ModelObject *m = mdlActorModel(p);
    GdMatrix invWorld;
    ASSERT_TRUE(gfxMatrixInverse(&invWorld, &m->world));
    for (uint32_t b = 0; b < MDL_BONES; b++) {
        GdMatrix invRest, t, palette;
        gfxMatrixRigidInverse(&invRest, &m->restMatrix[b]);
        gfxMatrixMultiply(&t, &invRest, &m->poseMatrix[b]);
        gfxMatrixMultiply(&palette, &t, &invWorld);
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 4; c++)
                EXPECT_NEAR(palette.m[r][c], r == c ? 1.0f : 0.0f, 0.02f) << "bone " << b;
        float drawn[3], body[3];
        mdlBonePitchPosition(m, static_cast<int32_t>(b), drawn);
        motBoneWorld(p, static_cast<int>(b), nullptr, body);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(drawn[k], body[k], 3.0f) << "bone " << b;
    }
}

TEST(ModelBody, ShapesFromHeightAndWeight)
{
    mdlStartup();
    EXPECT_LT(mdlBodyCurveA(180), mdlBodyCurveB(180));
    EXPECT_FLOAT_EQ(mdlBodyCurveA(100), mdlBodyCurveA(148));
    EXPECT_FLOAT_EQ(mdlBodyCurveB(250), mdlBodyCurveB(211));
    ModelObject *m = mdlCreateObject(MDL_KIND_EXTRA);
    MdlAppearance a{};
    struct Case {
        uint8_t height, weight;
        float scale, torso;
    };
    const Case cases[] = {
        {183, 80, 183 * 0.005441f, 1.0f},      // mid-band: torso as built
        {148, 40, 148 * 0.005441f, 0.88f},     // far below the band: narrowest
        {211, 200, 211 * 0.005441f, 1.12f},    // far above: widest
    };
    for (const Case &c : cases) {
        a.height = c.height;
        a.weight = c.weight;
        mdlSetAppearance(m, &a);
        mdlApplyBodyShape(m);
        EXPECT_FLOAT_EQ(m->bodyScale, c.scale);
        EXPECT_FLOAT_EQ(m->scaleVec[MOT_BONE_CHEST][3], c.scale / 8);
        if (c.torso == 1.0f)
            EXPECT_NEAR(m->scaleVec[MOT_BONE_CHEST][0], 1.0f, 0.03f);
        else
            EXPECT_FLOAT_EQ(m->scaleVec[MOT_BONE_CHEST][0], c.torso);
        EXPECT_FLOAT_EQ(m->scaleVec[MOT_BONE_SHIN_L][0], 1.0f);   // limbs keep their width
    }
}

TEST_F(Models, ProjectionAndCullingOfTheFormation)
{
    mdlActorBoneJob();
    mdlProjectJob();   // no view yet: nothing culled
    for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        EXPECT_EQ(mdlObject(a)->culled, 0);

    const float eye[3] = {0, -9000, 21000}, target[3] = {0, -196, 0};
    GdMatrix vp = testViewProj(eye, target, 0.9f, 640, 480);
    mdlSetView(&vp, 640, 480, 100.0f);
    // One player far behind the camera, one hidden.
    motPlayers[9].posZ = 40000;
    mdlSetVisible(mdlObject(10), 0);
    mdlActorBoneJob();
    mdlProjectJob();
    for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
        const ModelObject *m = mdlObject(a);
        if (a == 10)
            continue;
        if (a == 9) {
            EXPECT_EQ(m->culled, 1);
            continue;
        }
        EXPECT_EQ(m->culled, 0) << a;
        EXPECT_GT(m->screenX, 0.0f) << a;
        EXPECT_LT(m->screenX, 640.0f) << a;
        EXPECT_GT(m->screenY, 0.0f) << a;
        EXPECT_LT(m->screenY, 480.0f) << a;
        EXPECT_GT(m->depth, 100.0f) << a;
    }
    // Side 0 stands at negative x: left of the screen from this side.
    EXPECT_LT(mdlObject(2)->screenX, mdlObject(13)->screenX);
    // A hidden model keeps its last values; reset marks it newly shown.
    mdlResetAllCulling();
    EXPECT_EQ(mdlObject(9)->culled, 0);
    EXPECT_EQ(mdlObject(9)->newlyShown, 1);
    // Switched off, the update leaves everything as it is.
    mdlEnableUpdate(0);
    mdlProjectJob();
    EXPECT_EQ(mdlObject(9)->culled, 0);
    EXPECT_FALSE(mdlUpdateEnabled());
    EXPECT_TRUE(mdlDrawEnabled());
}

TEST_F(Models, LevelOfDetailByDepth)
{
    ModelObject *m = mdlObject(3);
    const float depths[2] = {2000, 5000};
    mdlSetLodTable(m, depths, 2);
    const GdMatrix id = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    mdlSetView(&id, 640, 480, 100.0f);
    struct Case {
        float depth;
        uint8_t lock, startLevel;
        int32_t drawn;
        uint8_t level;
    };
    const Case cases[] = {
        {50, 0, 0, 0, 0},      // nearer than the limit: not drawn
        {1999, 0, 2, 1, 0},
        {2000, 0, 0, 1, 1},
        {9000, 0, 0, 1, 2},
        {9000, 1, 1, 1, 1},    // locked: the level stays
    };
    for (const Case &c : cases) {
        m->depth = c.depth;
        mdlLockLod(m, c.lock);
        mdlSetLod(m, c.startLevel);
        EXPECT_EQ(mdlUpdateLod(m), c.drawn) << c.depth;
        EXPECT_EQ(m->lod, c.level) << c.depth;
    }
}

}  // namespace

namespace {

// The head's override turns the head (and what it carries) and nothing else.
TEST_F(Models, HeadOverrideTurnsTheHead)
{
    ModelObject *m = mdlObject(4);
    EXPECT_EQ(mdlPartParamRecord(m, 55), nullptr);
    float *q = mdlPartParamRecord(m, MOT_NODE_HEAD_OVERRIDE);
    ASSERT_NE(q, nullptr);
    motStart(motPlayers[4].motion.get(), MOT_ID_REST, 0.0f);
    mdlActorBoneJob();
    float top0[3], hand0[3];
    mdlBonePitchPosition(m, MOT_BONE_HEAD_TOP, top0);
    mdlBonePitchPosition(m, MOT_BONE_HAND_R, hand0);

    mdlSetPartFlag(m, MOT_NODE_HEAD_OVERRIDE, 1);
    const float s = std::sqrt(0.5f);
    q[0] = 0, q[1] = 0, q[2] = s, q[3] = s;   // a quarter turn about the body's z: the head on a shoulder
    mdlActorBoneJob();
    float top1[3], hand1[3];
    mdlBonePitchPosition(m, MOT_BONE_HEAD_TOP, top1);
    mdlBonePitchPosition(m, MOT_BONE_HAND_R, hand1);
    EXPECT_NEAR(top1[1] - top0[1], 48.0f, 1.0f);   // 48 lower: the head top is level with the head
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(hand1[k], hand0[k], 0.01f);

    mdlSetPartFlag(m, MOT_NODE_HEAD_OVERRIDE, 0);
    mdlActorBoneJob();
    mdlBonePitchPosition(m, MOT_BONE_HEAD_TOP, top1);
    EXPECT_NEAR(top1[1], top0[1], 0.01f);
}

}  // namespace
