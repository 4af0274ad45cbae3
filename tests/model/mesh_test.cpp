// Our meshes: the player skinned rigidly to the motion skeleton, the kit
// atlas his uvs sample, and the ball.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/model/mdl_mesh.h"
#include "prg/motion/pose.h"

namespace {

// Distance from a point to a bone: the segments from its joint to each
// child's joint, or the joint itself for an end bone.
float distanceToBone(const float joint[][3], int bone, const float p[3])
{
    auto segment = [&](const float *a, const float *b) {
        float ab[3], ap[3], t = 0, len = 0;
        for (int k = 0; k < 3; k++) {
            ab[k] = b[k] - a[k];
            ap[k] = p[k] - a[k];
            t += ab[k] * ap[k];
            len += ab[k] * ab[k];
        }
        t = len > 0 ? std::fmin(std::fmax(t / len, 0.0f), 1.0f) : 0.0f;
        return std::hypot(ap[0] - ab[0] * t, ap[1] - ab[1] * t, ap[2] - ab[2] * t);
    };
    float best = segment(joint[bone], joint[bone]);
    for (int c = 0; c < MOT_SKEL_BONES; c++)
        if (motSkeleton[c].parent == bone)
            best = std::fmin(best, segment(joint[bone], joint[c]));
    return best;
}

TEST(PlayerMesh, EveryVertexRidesABoneWithinReach)
{
    MdlMesh m = mdlPlayerMesh();
    ASSERT_EQ(m.indices.size() % 3, 0u);
    EXPECT_GE(m.indices.size() / 3, 250u);
    MotPose rest;
    motRestPose(&rest);
    float joint[MOT_SKEL_BONES][3];
    motPoseBones(rest, joint);
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    bool boneUsed[MOT_SKEL_BONES] = {};
    for (const MdlMeshVertex &v : m.vertices) {
        ASSERT_LT(v.bone, MOT_SKEL_BONES);
        ASSERT_LT(v.part, MDL_PART_COUNT);
        boneUsed[v.bone] = true;
        // A vertex far from its bone swings wrongly when the limb turns.
        EXPECT_LT(distanceToBone(joint, v.bone, v.pos), 60.0f) << "bone " << int(v.bone);
        for (int k = 0; k < 3; k++) {
            lo[k] = std::fmin(lo[k], v.pos[k]);
            hi[k] = std::fmax(hi[k], v.pos[k]);
        }
    }
    for (const uint16_t i : m.indices)
        ASSERT_LT(i, m.vertices.size());
    // Every bone but the root and the head top carries a part of the body.
    for (int b = 0; b < MOT_SKEL_BONES; b++)
        EXPECT_EQ(boneUsed[b], b != MOT_BONE_ROOT && b != MOT_BONE_HEAD_TOP) << b;
    EXPECT_NEAR(hi[1], 0.0f, 0.5f);           // boots on the ground
    EXPECT_NEAR(lo[1], -486.0f, 10.0f);       // 1.9 m to the top of the hair
    EXPECT_LT(hi[0] - lo[0], 120.0f);         // shoulders about 45 cm wide
}

TEST(PlayerMesh, PartsSampleTheirKitColours)
{
    MdlKitColours c = {{200, 20, 20}, {250, 250, 250}, {20, 20, 200}, {240, 240, 40}, 3, 12, 0};
    std::vector<uint8_t> atlas(MDL_KIT_SIZE * MDL_KIT_SIZE * 4);
    mdlKitAtlas(c, atlas.data());
    uint8_t skin[3], hair[3];
    mdlSkinColour(c.skinShade, skin);
    mdlHairColour(c.hairShade, hair);
    const uint8_t boots[3] = {28, 28, 30};
    const uint8_t *want[MDL_PART_COUNT] = {nullptr, c.shorts, c.socks, boots, skin, hair, nullptr};
    MdlMesh m = mdlPlayerMesh();
    for (const MdlMeshVertex &v : m.vertices) {
        int x = static_cast<int>(v.uv[0] * MDL_KIT_SIZE), y = static_cast<int>(v.uv[1] * MDL_KIT_SIZE);
        ASSERT_GE(x, 0);
        ASSERT_GE(y, 0);
        ASSERT_LT(x, int(MDL_KIT_SIZE));
        ASSERT_LT(y, int(MDL_KIT_SIZE));
        int32_t r[4];
        mdlKitRegion(v.part, r);
        EXPECT_TRUE(x >= r[0] && x < r[2] && y >= r[1] && y < r[3]) << "part " << int(v.part);
        if (!want[v.part])
            continue;
        const uint8_t *p = &atlas[(y * MDL_KIT_SIZE + x) * 4];
        EXPECT_EQ(p[0], want[v.part][0]) << "part " << int(v.part);
        EXPECT_EQ(p[2], want[v.part][2]) << "part " << int(v.part);
    }
    EXPECT_NE(skin[0], hair[0]);
}

TEST(BallMesh, SphereOfTheBallsRadius)
{
    MdlMesh m = mdlBallMesh();
    EXPECT_EQ(m.indices.size(), 12u * 8u * 6u);
    for (const MdlMeshVertex &v : m.vertices)
        EXPECT_NEAR(std::hypot(v.pos[0], v.pos[1], v.pos[2]), 5.6f, 1e-3f);
}

}  // namespace
