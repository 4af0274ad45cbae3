// The formation animates with the generated clips: the pose matrices move
// from frame to frame, every player keeps his feet near the ground, and
// the same frames give the same values every run.
#include <gtest/gtest.h>

#include <cstring>

#include "model_fixture.h"
#include "prg/motion/motion_files.h"
#include "prg/motion/motion_internal.h"
#include "prg/motion/pose.h"
#include "tools/mkdata/motion/gen_motion_content.h"

namespace {

void installBanks()
{
    static std::vector<MotContentFile> files;
    if (files.empty()) {
        std::string err;
        ASSERT_TRUE(motBuildContent(&files, &err)) << err;
    }
    for (int bank : {0, 1})
        for (const MotContentFile &f : files)
            if (f.fileId == motFixedBankFile(bank)) {
                char err[160];
                ASSERT_EQ(motBankInstall(bank, f.bytes.data(), f.bytes.size(), err, sizeof err), 0) << err;
            }
}

// 60 frames of the formation; returns the pose matrices of every frame.
std::vector<GdMatrix> run(uint16_t clip)
{
    mdlStartup();
    testFormation();
    mdlCreateActorModels();
    for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
        mdlObject(a)->state = MDL_STATE_WANTED;
        motStart(motPlayers[a].motion.get(), clip, float(a));   // out of step with each other
    }
    mdlMatchModelPrepJob();
    std::vector<GdMatrix> frames;
    for (int f = 0; f < 60; f++) {
        for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++)
            motStepForward(motPlayers[a].motion.get());
        mdlActorBoneJob();
        mdlActorHeightJob();
        for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
            const ModelObject *m = mdlObject(a);
            frames.insert(frames.end(), m->poseMatrix, m->poseMatrix + MDL_BONES);
            float footL[3], footR[3];
            mdlBonePitchPosition(m, MOT_BONE_FOOT_L, footL);
            mdlBonePitchPosition(m, MOT_BONE_FOOT_R, footR);
            EXPECT_GT(std::fmax(footL[1], footR[1]), -60.0f) << "actor " << a << " frame " << f;
            EXPECT_LT(m->topY, -420.0f) << "actor " << a;
        }
    }
    return frames;
}

TEST(Animate, FormationPlaysItsClips)
{
    motTableResetForTests();
    installBanks();
    for (uint16_t clip : {uint16_t(540), uint16_t(600)}) {   // standing, jogging on the spot
        std::vector<GdMatrix> a = run(clip), b = run(clip);
        ASSERT_EQ(a.size(), b.size());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(GdMatrix)), 0) << clip;
        // The right hand of actor 7 moves during the clip.
        const size_t stride = size_t(MOT_ACTOR_COUNT) * MDL_BONES, hand = 7 * size_t(MDL_BONES) + MOT_BONE_HAND_R;
        float travel = 0;
        for (size_t f = 1; f < 60; f++)
            travel += std::fabs(a[f * stride + hand].m[3][1] - a[(f - 1) * stride + hand].m[3][1]) +
                      std::fabs(a[f * stride + hand].m[3][0] - a[(f - 1) * stride + hand].m[3][0]);
        EXPECT_GT(travel, 1.0f) << clip;
    }
    motTableResetForTests();
}

}  // namespace
