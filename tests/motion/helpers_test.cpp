// Matrix helpers and camera clip players.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "prg/motion/camclip.h"
#include "prg/motion/matrix.h"
#include "prg/motion/motion.h"

namespace {

// Checks the matrix helpers, the camera clip player and the actor poses against values worked out
// by hand. The matrix tests push points through apply, whose row-vector convention the expected
// numbers depend on. The camera tests build a two-key clip in memory, attach it to a player and
// advance it, then damage one field at a time and expect the attach to refuse. The pose tests
// start or fade clips on an actor instance, recompute its pose and read bone positions. The two
// cross-fade tests install into the shared clip table, so they reset it before and after.
const float kHalfPi = 1.57079632679f;

// Multiplies v as a row vector, so translation sits in row 3 and the left matrix of a product acts
// first. v and out must be different arrays, because v is read again after out[0] is written.
void apply(const MotMatrix &m, const float v[3], float out[3])
{
    for (int j = 0; j < 3; j++)
        out[j] = v[0] * m.m[0][j] + v[1] * m.m[1][j] + v[2] * m.m[2][j] + m.m[3][j];
}

TEST(Matrix, RotationOrders)
{
    const float x[3] = {1, 0, 0};
    float r[3];
    MotMatrix m;
    objRotationMatrixXYZ(kHalfPi, 0, kHalfPi, &m);   // about z first, then x
    // The z turn takes (1, 0, 0) to (0, 1, 0), and the x turn then takes that to (0, 0, 1).
    apply(m, x, r);
    EXPECT_NEAR(r[0], 0, 1e-6);
    EXPECT_NEAR(r[1], 0, 1e-6);
    EXPECT_NEAR(r[2], 1, 1e-6);
    const float ang[3] = {kHalfPi, 0, kHalfPi};
    objRotationMatrixZYX(ang, &m);                   // about x first, then z
    // The x turn now comes first and leaves the x axis where it is, so just the z turn shows: (0,
    // 1, 0).
    apply(m, x, r);
    EXPECT_NEAR(r[0], 0, 1e-6);
    EXPECT_NEAR(r[1], 1, 1e-6);
    EXPECT_NEAR(r[2], 0, 1e-6);
    float c[3];
    const float a[3] = {1, 0, 0}, b[3] = {0, 1, 0};
    objVecCross(a, b, c);
    EXPECT_EQ(c[2], 1.0f);
}

TEST(Matrix, RigidInverseInPlace)
{
    MotMatrix m, inv, prod;
    objRotationMatrixXYZ(0.3f, -1.1f, 2.0f, &m);
    m.m[3][0] = 120, m.m[3][1] = -40, m.m[3][2] = 7;
    mdlMatrixRigidInverse(&m, &inv);
    motMatrixMul(m, inv, &prod);
    // The tolerance is wider than for pure rotations because a translation of 120 magnifies float
    // rounding.
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR(prod.m[i][j], i == j ? 1.0f : 0.0f, 1e-4) << i << j;
    MotMatrix same = m;
    mdlMatrixRigidInverse(&same, &same);
    // Comparing bytes demands the very same bits as the two-matrix call, so the in-place inverse
    // must not read an element it has already overwritten.
    EXPECT_EQ(std::memcmp(&same, &inv, sizeof same), 0);
    const float s[4] = {2, 3, 4, 1};
    EXPECT_EQ(mdlScaleMatrixRows(&same, s, &same), &same);
    // Row 1 is scaled by s[1], which is 3.
    EXPECT_FLOAT_EQ(same.m[1][2], inv.m[1][2] * 3);
}

// Lays out a 16-byte header and two 64-byte keys back to back. BadDataLeavesNoClip patches fields
// by these byte offsets, so a change of layout must be followed there.
std::vector<uint8_t> camClip()
{
    MotCamFileHeader h = {MOT_CAM_MAGIC, 1, 2, 10.0f, 0};
    MotCamKey k0 = {0, {0, -100, 0}, {100, -100, 0}, 0, 0.8f, 10, 5000, {1, 1, 1, 1}, 0};
    MotCamKey k1 = {10, {100, -100, 0}, {200, -100, 0}, 0, 1.2f, 10, 5000, {1, 1, 1, 1}, 0};
    std::vector<uint8_t> b(sizeof h + 2 * sizeof k0);
    std::memcpy(b.data(), &h, sizeof h);
    std::memcpy(b.data() + sizeof h, &k0, sizeof k0);
    std::memcpy(b.data() + sizeof h + sizeof k0, &k1, sizeof k1);
    return b;
}

TEST(CamClip, AdvanceHoldsOrLoops)
{
    std::vector<uint8_t> clip = camClip();
    MotCamPlayer p;
    motCamPlayerReset(&p);
    EXPECT_FLOAT_EQ(p.rate, 1.0f);
    ASSERT_EQ(motCamClipAttach(&p, clip.data(), clip.size(), 3), 1);
    EXPECT_FLOAT_EQ(p.length, 10.0f);
    // Five steps at rate 1 reach frame 5 of 10, so the eye is at x 50 between 0 and 100, and the
    // view angle is 1.0 between 0.8 and 1.2.
    for (int i = 0; i < 5; i++)
        motCamClipAdvance(&p, 0);
    EXPECT_NEAR(p.pose.m[3][0], 50.0f, 1e-3);   // eye half way
    EXPECT_NEAR(p.fov, 1.0f, 1e-5);
    EXPECT_NEAR(p.pose.m[2][0], 1.0f, 1e-5);    // looking along +x
    for (int i = 0; i < 10; i++)
        motCamClipAdvance(&p, 0);
    EXPECT_EQ(p.ended, 1);
    EXPECT_FLOAT_EQ(p.time, 10.0f);
    // Moving the time back inside the clip has to clear the ended mark as well.
    motCamClipSetTime(&p, 8.0f);
    EXPECT_EQ(p.ended, 0);
    // With looping on, 8 + 3 = 11 passes the length of 10 and comes out at 1, without setting
    // ended.
    for (int i = 0; i < 3; i++)
        motCamClipAdvance(&p, 1);
    EXPECT_EQ(p.ended, 0);
    EXPECT_NEAR(p.time, 1.0f, 1e-5);
}

TEST(CamClip, BadDataLeavesNoClip)
{
    const struct {
        const char *what;
        size_t at;
        float value;
    } cases[] = {{"magic", 0, 1.0f}, {"length", 8, -1.0f}, {"key order", 16 + 64, 11.0f},
                 // A key's values past any scene: the roll's sine and the
                 // view arithmetic would leave their integer ranges.
                 {"roll not a number", 16 + 28, std::nanf("")}, {"eye far away", 16 + 4, 1e30f},
                 {"far plane infinite", 16 + 64 + 40, HUGE_VALF}};
    for (const auto &c : cases) {
        std::vector<uint8_t> clip = camClip();
        // Overwrites four bytes of an otherwise good clip. Offset 16 + 64 is the second key's
        // time, and 11 there lies beyond the clip length of 10.
        std::memcpy(clip.data() + c.at, &c.value, 4);
        MotCamPlayer p;
        motCamPlayerReset(&p);
        EXPECT_EQ(motCamClipAttach(&p, clip.data(), clip.size(), 0), 0) << c.what;
        EXPECT_EQ(p.clip, nullptr) << c.what;
        motCamClipAdvance(&p, 1);   // harmless without a clip
    }
    std::vector<uint8_t> clip = camClip();
    MotCamPlayer p;
    motCamPlayerReset(&p);
    EXPECT_EQ(motCamClipAttach(&p, clip.data(), clip.size() - 1, 0), 0);
    // Eight bytes end just before the length field at offset 8, so the answer is 0 and not a read
    // past the data.
    EXPECT_EQ(motCamClipLength(clip.data(), 8), 0.0f);
}

}  // namespace

#include "prg/motion/pose.h"

namespace {

TEST(Pose, BodyPointsOfTheRestPose)
{
    motActorsCreate();
    motPoseInit();
    PlayerObject *p = &motPlayers[9];
    p->posX = 300, p->posY = 0, p->posZ = -200;
    // Angles divide a full turn into 65536 parts, so this is a quarter turn.
    p->facing = 16384;
    motStart(p->motion.get(), 7, 0.0f);   // no bank loaded: the rest pose
    motUpdatePose(p);
    const float headPoint[3] = {0.0f, -0.3f, 0.0f};
    float head[3], hips[3], footR[3];
    motBodyPoint(p, MOT_NODE_HEAD_OVERRIDE, headPoint, head);
    motBoneWorld(p, MOT_BONE_HIPS, nullptr, hips);
    motBoneWorld(p, MOT_BONE_FOOT_R, nullptr, footR);
    // Up is negative y: with posY at 0 the head is at -478, above the hips at -250.
    EXPECT_NEAR(head[1], -478.0f, 0.5f);
    EXPECT_NEAR(hips[1], -250.0f, 0.5f);
    EXPECT_NEAR(head[0], 300.0f, 0.5f);
    // Facing 16384 looks along -z; the right foot is then toward +x.
    EXPECT_NEAR(footR[0], 324.0f, 0.5f);
    EXPECT_NEAR(footR[2], -200.0f, 0.5f);
    EXPECT_EQ(motNodeBone(55), -1);
}

}  // namespace

#include "prg/motion/motion_internal.h"
#include "prg/motion/motion_writer.h"

namespace {

// A cross-fade shows the held old clip blended into the new one by weight.
TEST(Pose, CrossFadeBlendsTheHeldClipIntoTheNew)
{
    motTableResetForTests();
    MotClipSource rest = motClipRest(0, 20);
    MotClipSource kick = motClipRest(9, 20);
    MotPose p;
    motRestPose(&p);
    p.rot[MOT_BONE_THIGH_R] = motQuatAxisAngle(1, 0, 0, -1.5707963);   // leg straight forward
    // Every key gets the same pose, so the result does not depend on which frame is sampled.
    for (MotFileKey &k : kick.keys)
        motPoseToKey(p, &k);
    std::vector<uint8_t> f = motFileWrite({rest, kick}, {});
    ASSERT_EQ(motBankInstall(0, f.data(), f.size(), nullptr, 0), 0);
    motActorsCreate();
    MotionInstance *mi = &motInstances[2];
    motStart(mi, MOT_ID_REST, 0.0f);
    // The fade lasts 4 steps, so the weight grows by 0.25 a step: 0.5 after two, done after four.
    motBlendTo(mi, 9, 0.0f, 4);
    auto footForward = [&] {
        motUpdateInstancePose(2);
        // Forward is -z in the instance's own space, so the sign is turned to make a raised leg
        // positive.
        return -motActorPoses[2].bone[MOT_BONE_FOOT_R][2];
    };
    EXPECT_NEAR(footForward(), 0.0f, 1.0f);        // weight 0: the old clip
    motStepForward(mi);
    motStepForward(mi);
    float half = footForward();                    // weight 0.5
    // A thigh turned half way, 45 degrees, would bring the foot to about 232 * 0.707 = 164. The
    // limits are wide enough not to pin the exact way of blending.
    EXPECT_GT(half, 80.0f);
    EXPECT_LT(half, 200.0f);
    motStepForward(mi);
    motStepForward(mi);
    EXPECT_FALSE(mi->fading);
    EXPECT_NEAR(footForward(), 232.0f, 1.0f);      // thigh + shin straight ahead
    motTableResetForTests();
}

// A pair of recorded poses takes the place of the instance's clip, the
// cross-fade still blends over it, and the pair lapses once the instance
// steps on.
TEST(Pose, PairOfRecordedPosesUnderTheCrossFade)
{
    motTableResetForTests();
    MotClipSource kick = motClipRest(9, 20);
    MotPose p;
    motRestPose(&p);
    p.rot[MOT_BONE_THIGH_R] = motQuatAxisAngle(1, 0, 0, -1.5707963);
    for (MotFileKey &k : kick.keys)
        motPoseToKey(p, &k);
    std::vector<uint8_t> f = motFileWrite({motClipRest(0, 20), kick}, {});
    ASSERT_EQ(motBankInstall(0, f.data(), f.size(), nullptr, 0), 0);
    motActorsCreate();
    motPoseInit();
    MotionInstance *mi = &motInstances[2];
    // The instance's own clip stays the rest clip throughout, so a foot held forward can come only
    // from the pair.
    motStart(mi, MOT_ID_REST, 0.0f);
    auto footForward = [&] {
        motRefreshPose(&motPlayers[2]);
        return -motActorPoses[2].bone[MOT_BONE_FOOT_R][2];
    };
    EXPECT_NEAR(footForward(), 0.0f, 1.0f);
    motPosePairSet(2, {9, 0, 4.0f}, {9, 0, 6.0f}, 0.5f);
    EXPECT_NEAR(footForward(), 232.0f, 1.0f);    // both poses of the pair: the leg ahead
    // Rest and kick at weight 0.5 must land between the 0 and 232 seen with either pose alone.
    motPosePairSet(2, {0, 0, 4.0f}, {9, 0, 6.0f}, 0.5f);
    float half = footForward();
    EXPECT_GT(half, 80.0f);
    EXPECT_LT(half, 200.0f);
    // A cross-fade from the rest clip at weight 0 shows its source alone.
    mi->fading = 1;
    mi->fadeMotionId = MOT_ID_REST;
    mi->fadeWeight = 0.0f;
    motPosePairSet(2, {9, 0, 4.0f}, {9, 0, 6.0f}, 1.0f);
    EXPECT_NEAR(footForward(), 0.0f, 1.0f);
    mi->fadeWeight = 1.0f;
    mi->fading = 0;
    motPosePairSet(2, {9, 0, 4.0f}, {9, 0, 6.0f}, 1.0f);
    EXPECT_NEAR(footForward(), 232.0f, 1.0f);
    // One step drops the pair, though nothing cleared it by hand.
    motStepForward(mi);
    EXPECT_NEAR(footForward(), 0.0f, 1.0f);      // stepped on: its own clip again
    motTableResetForTests();
}

}  // namespace
