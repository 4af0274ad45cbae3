// The ceremony's style sets as mkdata makes them: each set's clips are
// made for the cut that plays them (walks walk, idles and poses stand,
// gestures move the arms; every clip runs past the frames its routine
// reaches and loops where its routine leaves it running), and the line-up
// and key-player updates steer their clips at the frames they name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/random.h"
#include "prg/entrance/ent_local.h"
#include "prg/entrance/ent_work.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_files.h"
#include "prg/motion/motion_record.h"
#include "prg/motion/pose.h"
#include "prg/scenes/phases.h"
#include "shell/shell_frame.h"
#include "shell/shell_modes.h"
#include "tests/entrance/ceremony_actors.h"
#include "tests/entrance/ceremony_content.h"
#include "tools/mkdata/motion/gen_motion_content.h"

namespace {

// The turn (degrees) between two rotations.
float turnDeg(const MotQuat &a, const MotQuat &b)
{
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return float(2.0 * std::acos(std::min(1.0f, d)) * 180.0 / 3.14159265358979323846);
}

// How far a bone turns from its pose at `from` over clip frames [from, to).
float boneRange(uint16_t clip, int bone, float from, float to)
{
    MotPose first, p;
    motSampleClipPose(clip, from, 0, &first);
    float most = 0.0f;
    for (float t = from; t < to; t += 2.0f) {
        motSampleClipPose(clip, t, 0, &p);
        most = std::max(most, turnDeg(first.rot[bone], p.rot[bone]));
    }
    return most;
}

float hipsHeight(uint16_t clip, float t)
{
    MotPose p;
    motSampleClipPose(clip, t, 0, &p);
    float pos[MOT_SKEL_BONES][3];
    motPoseBones(p, pos);
    return -pos[MOT_BONE_HIPS][1];
}

enum Look { WALK, JOG, IDLE, STAND, CROUCH, HUDDLE, GESTURE };

// Every clip of each set's ranges: its look, whether it loops and the
// frame its routine reaches.
TEST(EntranceStyleSets, EachSetsClipsAreMadeForTheCutThatPlaysThem)
{
    struct Case {
        uint32_t file;
        uint16_t first, last;
        Look     look;
        bool     loops;
        uint32_t reach;
    };
    const Case cases[] = {
        {65653, 1434, 1444, IDLE, false, 0},   {65653, 1446, 1449, WALK, true, 270},
        {65654, 1434, 1438, STAND, true, 0},   {65654, 1439, 1444, CROUCH, true, 0},
        {65655, 1434, 1438, STAND, true, 0},   {65655, 1439, 1444, CROUCH, true, 0},
        {65656, 1434, 1434, STAND, false, 149}, {65656, 1441, 1444, CROUCH, false, 0},
        {65657, 1434, 1455, HUDDLE, true, 0},
        {65659, 1434, 1440, GESTURE, true, 0}, {65659, 1442, 1442, GESTURE, true, 196},
        {65659, 1443, 1443, GESTURE, true, 310}, {65659, 1444, 1444, GESTURE, true, 172},
        {65659, 1445, 1445, GESTURE, true, 228}, {65660, 1434, 1436, GESTURE, true, 0},
        {65661, 1438, 1438, IDLE, true, 270},  {65661, 1443, 1443, IDLE, false, 0},
        {65661, 1457, 1457, IDLE, true, 310},  {65661, 1440, 1442, GESTURE, true, 0},
        {65662, 1434, 1434, IDLE, false, 0},   {65662, 1435, 1447, IDLE, true, 0},
        {65663, 1435, 1435, IDLE, true, 260},  {65663, 1448, 1448, IDLE, true, 270},
        {65664, 1434, 1439, IDLE, false, 55},
        // The warm-up's second partner starts 80 frames after the first, who
        // starts within the clip's first half: the drills run past 160.
        {65665, 1434, 1441, GESTURE, false, 160},
        {65665, 1444, 1444, GESTURE, true, 257}, {65665, 1445, 1445, JOG, true, 133},
        {65665, 1447, 1447, GESTURE, true, 262},
    };
    MotPose rest;
    motRestPose(&rest);
    for (const Case &c : cases) {
        entTestInstall(5, c.file);
        for (uint16_t clip = c.first; clip <= c.last; clip++) {
            std::string what = std::to_string(c.file) + " clip " + std::to_string(clip);
            uint32_t n = motFrameCount(clip);
            ASSERT_GT(n, c.reach) << what;
            EXPECT_EQ(motRecLoops(*motGetClip(clip)), c.loops) << what;
            int32_t moving = 0;
            for (uint32_t f = 0; f + 2 <= n; f += 2) {
                int32_t dir, speed;
                phsClipBytes(clip, int32_t(f), &dir, &speed);
                moving += speed > 0;
            }
            bool carries = c.look == WALK || c.look == JOG;
            EXPECT_EQ(moving, carries ? int32_t(n / 2) : 0) << what;
            float legs = boneRange(clip, MOT_BONE_THIGH_R, 0.0f, float(n));
            float arms = boneRange(clip, MOT_BONE_ARM_R, 0.0f, float(n));
            float stood = hipsHeight(clip, 0.0f), upright = -1.0f;
            {
                float pos[MOT_SKEL_BONES][3];
                motPoseBones(rest, pos);
                upright = -pos[MOT_BONE_HIPS][1];
            }
            switch (c.look) {
            case WALK: case JOG: EXPECT_GT(legs, 15.0f) << what; break;
            case GESTURE: EXPECT_GT(arms, 8.0f) << what; break;
            case IDLE: case STAND: case HUDDLE:
                EXPECT_LT(legs, 4.0f) << what;
                EXPECT_LT(arms, 4.0f) << what;
                break;
            case CROUCH: EXPECT_LT(legs, 3.0f) << what; break;
            }
            if (c.look == CROUCH) {
                EXPECT_LT(stood, upright - 40.0f) << what << " crouches";
            } else if (c.look == STAND) {
                EXPECT_NEAR(stood, upright, 10.0f) << what << " stands";
            }
        }
    }
}

// The placed photo's walk-ins back in on walking legs and settle into
// their poses (the front row's crouch) once the walk is over; the loops of
// the row's shuffles jump between like poses.
TEST(EntranceStyleSets, PhotoWalkInsWalkThenHoldAndTheShufflesLoopOnAStride)
{
    entTestInstall(5, 65656);
    for (uint16_t clip = 1435; clip <= 1440; clip++) {
        std::string what = "65656 clip " + std::to_string(clip);
        EXPECT_GT(boneRange(clip, MOT_BONE_THIGH_R, 0.0f, 48.0f), 20.0f) << what << " walks";
        EXPECT_LT(boneRange(clip, MOT_BONE_THIGH_R, 64.0f, float(motFrameCount(clip))), 3.0f) << what << " holds";
        int32_t dir, speed;
        phsClipBytes(clip, 10, &dir, &speed);
        EXPECT_EQ(dir, 128) << what << " backs in";
        EXPECT_GT(speed, 0) << what;
        phsClipBytes(clip, 70, &dir, &speed);
        EXPECT_EQ(speed, 0) << what << " stands after the walk";
    }
    EXPECT_LT(hipsHeight(1439, 80.0f), hipsHeight(1436, 80.0f) - 40.0f) << "the front row crouches after its walk";
    // The front row's legs bend into the crouch over the walk's last
    // frames, not in one jump.
    for (uint16_t clip : {uint16_t(1439), uint16_t(1440)})
        for (float t = 40.0f; t < 72.0f; t += 2.0f) {
            MotPose a, b;
            motSampleClipPose(clip, t, 0, &a);
            motSampleClipPose(clip, t + 2.0f, 0, &b);
            EXPECT_LT(turnDeg(a.rot[MOT_BONE_THIGH_R], b.rot[MOT_BONE_THIGH_R]), 20.0f) << clip << " at " << t;
        }
    entTestInstall(5, 65653);
    for (uint16_t clip = 1446; clip <= 1449; clip++) {
        MotPose a, b;
        motSampleClipPose(clip, 30.0f, 0, &a);
        motSampleClipPose(clip, 270.0f, 0, &b);
        EXPECT_LT(turnDeg(a.rot[MOT_BONE_THIGH_R], b.rot[MOT_BONE_THIGH_R]), 2.0f) << clip;
    }
}

class StyleSetCuts : public testing::Test {
protected:
    void SetUp() override { entTestCeremonyStart(); }

    static void useStyle(uint32_t style)
    {
        entTestInstall(5, style);
        entWork.activeStyle = style;
    }

    static PlayerObject &atSlot(int32_t slot) { return motPlayers[entWork.place.slots[slot]]; }
};

// Row slot 10 of the line-up stands apart by parameter (nearer the centre
// line, further in z, turned, with his own clip, mirrored on one side);
// parameters 1 and 4 keep him in the row; the others play the parameter's
// row clips.
TEST_F(StyleSetCuts, LineUpsRowSlotTenStandsApartByParameter)
{
    struct Case {
        uint8_t  p2;
        bool     apart;
        float    nearer, further;
        uint16_t heading[2], clip;
        uint8_t  mirror[2];
    };
    const Case cases[] = {
        {0, true, 272.0f, 400.0f, {26030, 6738}, 1435, {1, 0}},
        {5, true, 272.0f, 400.0f, {26030, 6738}, 1435, {1, 0}},
        {3, true, 352.0f, 480.0f, {25213, 7554}, 1434, {0, 1}},
        {2, true, 384.0f, 528.0f, {24574, 8194}, 1434, {1, 0}},
        {1, false, 0.0f, 0.0f, {0xc000, 0xc000}, 0, {0, 0}},
        {4, false, 0.0f, 0.0f, {0xc000, 0xc000}, 0, {0, 0}},
    };
    for (const Case &c : cases) {
        useStyle(c.p2 == 1 || c.p2 == 2 ? 65662 : 65663);
        entWork.place.rowAdvance[0] = entWork.place.rowAdvance[1] = 99.0f;   // an earlier line-up's
        scnPlaceActors(9, 3, c.p2);
        for (int32_t side = 0; side < 2; side++) {
            std::string what = "parameter " + std::to_string(c.p2) + " side " + std::to_string(side);
            float inward = side == 0 ? 1.0f : -1.0f;
            const PlayerObject &p = atSlot(side * 11 + 10);
            float rowX = (side == 0 ? -1.0f : 1.0f) * (512.0f + 10 * 256.0f);
            EXPECT_FLOAT_EQ(p.posX, rowX + inward * c.nearer) << what;
            EXPECT_FLOAT_EQ(p.posZ, 4364.5f + c.further) << what;
            EXPECT_EQ(p.facing, c.heading[side]) << what;
            EXPECT_FLOAT_EQ(p.targetX, p.posX) << what << ": his walk target is his spot";
            if (c.apart) {
                EXPECT_EQ(p.motion->motionId, c.clip) << what;
                EXPECT_EQ(p.motion->mirror, c.mirror[side]) << what;
            }
            for (int32_t s = 0; s < 11; s++) {
                uint16_t m = atSlot(side * 11 + s).motion->motionId;
                if (s < 10 || !c.apart) {
                    EXPECT_TRUE(m >= 1436 && m <= 1447) << what << " row slot " << s << " plays " << m;
                }
            }
            EXPECT_EQ(entWork.place.rowAdvance[side], 0.0f) << what;
        }
    }
    // The apart player's mirror flag is his spot's, never the row's coin.
    for (const Case &c : cases) {
        if (!c.apart)
            continue;
        useStyle(c.p2 == 2 ? 65662 : 65663);
        for (uint32_t seed = 1; seed <= 8; seed++) {
            sysRandomSeed(RANDOM_CHANNEL_GENERAL, seed * 0x9e3779b9u);
            scnPlaceActors(9, 3, c.p2);
            for (int32_t side = 0; side < 2; side++)
                EXPECT_EQ(atSlot(side * 11 + 10).motion->mirror, c.mirror[side])
                    << "parameter " << int(c.p2) << " side " << side << " seed " << seed;
        }
    }
}

// The row's clips are the parameter's table from row slot r + the call's
// one draw mod 3: a draw one higher (mod 3) plays each slot the clip of the
// slot to its right under the lower draw.
TEST_F(StyleSetCuts, LineUpRowClipsShiftAlongTheRowWithTheCallsDraw)
{
    useStyle(65662);
    uint16_t clips[3][11] = {};
    bool drawn[3] = {};
    for (uint32_t i = 1; i < 64 && !(drawn[0] && drawn[1] && drawn[2]); i++) {
        uint32_t seed = i * 0x9e3779b9u;
        sysRandomSeed(RANDOM_CHANNEL_GENERAL, seed);
        int32_t shift = sysRandomBelow(1000) % 3;
        sysRandomSeed(RANDOM_CHANNEL_GENERAL, seed);
        scnPlaceActors(9, 1, 1);
        for (int32_t s = 0; s < 11; s++)
            clips[shift][s] = atSlot(s).motion->motionId;
        drawn[shift] = true;
    }
    ASSERT_TRUE(drawn[0] && drawn[1] && drawn[2]);
    for (int32_t shift = 1; shift < 3; shift++)
        for (int32_t s = 0; s + shift < 11; s++)
            EXPECT_EQ(clips[shift][s], clips[0][s + shift]) << "draw mod 3 = " << shift << ", row slot " << s;
}

// The line-up's update: parameter 0 holds 1435 between frames 140 and 259,
// 5 jumps it to 260; with 2 (limit 170) and 3 (limit 60) the 1434 player
// adds his frames to his side's advance and starts again on his mark when
// it reaches the limit.
TEST_F(StyleSetCuts, LineUpUpdateSteersTheApartPlayersClip)
{
    struct Case {
        uint8_t p2;
        float   from, expect;
    };
    const Case cases[] = {{0, 259.5f, 140.0f}, {0, 200.0f, 200.0f}, {5, 140.0f, 260.0f}, {5, 139.0f, 139.0f},
                          {5, 265.0f, 265.0f}};
    for (const Case &c : cases) {
        useStyle(65663);
        scnPlaceActors(9, 1, c.p2);
        MotionInstance *mi = atSlot(10).motion.get();
        mi->time = c.from;
        scnPlaceUpdate(9, 1, c.p2);
        EXPECT_FLOAT_EQ(mi->time, c.expect) << "parameter " << int(c.p2) << " from " << c.from;
    }
    for (uint8_t p2 : {uint8_t(2), uint8_t(3)}) {
        useStyle(p2 == 2 ? 65662 : 65663);
        scnPlaceActors(9, 1, p2);
        PlayerObject &p = atSlot(10);
        float limit = p2 == 2 ? 170.0f : 60.0f;
        float markX = p.posX, markZ = p.posZ;
        int32_t frames = 0;
        while (entWork.place.rowAdvance[0] < limit && frames < 400) {
            scnActorsMotionStep();
            p.posX = markX + 50.0f, p.posZ = markZ + 50.0f;   // moved off his mark
            scnPlaceUpdate(9, 1, p2);
            frames++;
        }
        ASSERT_GE(entWork.place.rowAdvance[0], limit) << int(p2);
        EXPECT_EQ(p.motion->motionId, 1434) << int(p2);
        EXPECT_FLOAT_EQ(p.motion->time, 0.0f) << int(p2) << " starts again";
        EXPECT_FLOAT_EQ(p.posX, markX) << int(p2) << " on his walk target";
        EXPECT_FLOAT_EQ(p.posZ, markZ) << int(p2);
        float advance = entWork.place.rowAdvance[0];
        for (int f = 0; f < 30; f++) {
            scnActorsMotionStep();
            scnPlaceUpdate(9, 1, p2);
        }
        EXPECT_EQ(entWork.place.rowAdvance[0], advance) << int(p2) << " adds no more once it is reached";
    }
    // The restart comes on the update whose frame takes the advance to the
    // limit, not before: one short of it he plays on, one more restarts him.
    for (uint8_t p2 : {uint8_t(2), uint8_t(3)}) {
        useStyle(p2 == 2 ? 65662 : 65663);
        scnPlaceActors(9, 1, p2);
        MotionInstance *mi = atSlot(10).motion.get();
        float limit = p2 == 2 ? 170.0f : 60.0f;
        mi->time = limit - 1.0f;
        scnPlaceUpdate(9, 1, p2);
        EXPECT_FLOAT_EQ(mi->time, limit - 1.0f) << int(p2) << " below the limit plays on";
        mi->time = 1.0f;
        scnPlaceUpdate(9, 1, p2);
        EXPECT_FLOAT_EQ(mi->time, 0.0f) << int(p2) << " reaching the limit starts again";
        EXPECT_FLOAT_EQ(entWork.place.rowAdvance[0], limit) << int(p2);
    }
}

// The key player's gestures 1442-1445 go back to their own start frames
// at their restart frames, and play on before them.
TEST_F(StyleSetCuts, KeyPlayersGesturesRestartAtTheirFrames)
{
    useStyle(65659);
    struct Case {
        uint16_t clip;
        float    start, at;
    };
    const Case cases[] = {{1442, 30.0f, 196.0f}, {1443, 20.0f, 310.0f}, {1444, 30.0f, 172.0f}, {1445, 28.0f, 228.0f}};
    for (const Case &c : cases) {
        uint8_t id = 1;
        entWork.place.featured = id;
        scnActorClip(id, c.clip, c.at - 3.0f, 0);
        MotionInstance *mi = motPlayers[id].motion.get();
        float last = mi->time;
        int32_t steps = 0;
        bool restarted = false;
        while (steps < 6 && !restarted) {
            motStepForward(mi);
            scnPlaceUpdate(14, 1, 0);
            restarted = mi->time < last;
            last = mi->time;
            steps++;
        }
        EXPECT_TRUE(restarted) << c.clip;
        EXPECT_EQ(steps, 3) << c.clip << " restarts on the step that reaches frame " << c.at;
        EXPECT_FLOAT_EQ(mi->time, c.start) << c.clip;
    }
}

}  // namespace
