// The rig that the player models skin to gives the match its body points:
// a standing 183 cm player has his feet on the ground and his head at head
// height, and the 23 points the ball tests are distinct and within reach.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/pose.h"

namespace {

// The 23 body points: a bone joint, a point in a bone's frame (model bone
// units), or the midpoint of two earlier points.
struct BodyPoint {
    int bone;            // -1: midpoint of a and b
    float local[3];
    int a, b;
};
const BodyPoint kPoints[23] = {
    {0, {}, 0, 0},  {2, {}, 0, 0},  {4, {}, 0, 0},  {-1, {}, 1, 2},  {6, {}, 0, 0},   {-1, {}, 2, 4},
    {3, {}, 0, 0},  {5, {}, 0, 0},  {-1, {}, 6, 7}, {7, {}, 0, 0},   {-1, {}, 7, 9},  {8, {}, 0, 0},
    {16, {0, -0.3f, 0}, 0, 0},      {12, {}, 0, 0}, {14, {}, 0, 0},  {-1, {}, 13, 14},
    {18, {0.3f, 0, 0}, 0, 0},       {-1, {}, 14, 16}, {11, {}, 0, 0}, {13, {}, 0, 0}, {-1, {}, 18, 19},
    {17, {0.3f, 0, 0}, 0, 0},       {-1, {}, 19, 21},
};

void bodyPoints(const PlayerObject *p, float out[23][3])
{
    for (int i = 0; i < 23; i++) {
        const BodyPoint &b = kPoints[i];
        if (b.bone < 0) {
            for (int k = 0; k < 3; k++)
                out[i][k] = (out[b.a][k] + out[b.b][k]) * 0.5f;
        } else if (b.local[0] != 0 || b.local[1] != 0) {
            motBodyPoint(p, b.bone, b.local, out[i]);
        } else {
            motBoneWorld(p, b.bone, nullptr, out[i]);
        }
    }
}

TEST(BodyPoints, StandingPlayer)
{
    motActorsCreate();
    motPoseInit();
    struct Place {
        float x, z;
        uint16_t facing;
        uint8_t mirror;
    };
    const Place places[] = {{0, 0, 0, 0}, {-5000, 3000, 0x6000, 1}, {12000, -8000, 0xc000, 0}};
    for (const Place &pl : places) {
        PlayerObject *p = &motPlayers[5];
        p->posX = pl.x, p->posY = 0, p->posZ = pl.z;
        p->facing = pl.facing;
        p->motion->mirror = pl.mirror;
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);   // no clip loaded: the rest pose
        motUpdatePose(p);
        float foot[2][3], head[3];
        motBoneWorld(p, MOT_BONE_FOOT_L, nullptr, foot[0]);
        motBoneWorld(p, MOT_BONE_FOOT_R, nullptr, foot[1]);
        motBoneWorld(p, MOT_BONE_HEAD, nullptr, head);
        EXPECT_NEAR(foot[0][1], 0.0f, 40.0f);
        EXPECT_NEAR(foot[1][1], 0.0f, 40.0f);
        EXPECT_NEAR(head[1], -435.0f, 40.0f);   // 1.70 m

        float pts[23][3];
        bodyPoints(p, pts);
        for (int i = 0; i < 23; i++) {
            float dx = pts[i][0] - pl.x, dy = pts[i][1], dz = pts[i][2] - pl.z;
            EXPECT_LT(std::sqrt(dx * dx + dy * dy + dz * dz), 500.0f) << "point " << i;
            for (int j = 0; j < i; j++) {
                float ex = pts[i][0] - pts[j][0], ey = pts[i][1] - pts[j][1], ez = pts[i][2] - pts[j][2];
                EXPECT_GT(ex * ex + ey * ey + ez * ez, 1.0f) << "points " << j << " and " << i;
            }
        }
    }
}

}  // namespace
