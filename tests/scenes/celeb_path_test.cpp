// The celebration's root tracks and root points, the root path and the
// frame steps along it, and the go-to behaviour's field setters.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "prg/match/move/act_reach.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/match/record/match_random.h"
#include "prg/scenes/celebration/celeb_local.h"
#include "prg/scenes/phases.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tools/match_runner/runner_setup.h"

namespace {

class CelebActors : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerSetup setup;
        setup.motions = 1;
        ASSERT_TRUE(runnerSetup(setup));
        runnerActorsShow();
        for (int32_t id : {3, 5, 7}) {
            SceneActor *a = phsActorGet(id);
            a->player->posX = 1000.0f + 100.0f * float(id);
            a->player->posZ = 500.0f;
            a->player->facing = 0x1000;
            a->player->heading = 0x1000;
            a->player->speed = 2000;
            *a->work = SceneActorWork{};
            motStart(a->player->motion.get(), MOT_ID_WALK, 0.0f);
        }
        phsCelebWorkClear();
        matchState.kickerId = 5;
    }
    void TearDown() override { motFreeBank(5); }
    static bool loadStyle(int32_t set)
    {
        motSetBankFile(5, motGetMotionSetFile(set));
        return motLoadBank(5) == 1 && phsCelebStyleLoaded() == uint32_t(set);
    }
    static void track(uint16_t id, int32_t s, int16_t out[3])
    {
        uint8_t kind = 0;
        phsCelebRootTrack(id, s, &kind, out);
    }
};

#define EXPECT_SAMPLE(id, s, x, y, z)            \
    do {                                         \
        int16_t v_[3];                           \
        track(id, s, v_);                        \
        EXPECT_EQ(v_[0], x) << (id) << " " << (s); \
        EXPECT_EQ(v_[1], y) << (id) << " " << (s); \
        EXPECT_EQ(v_[2], z) << (id) << " " << (s); \
    } while (0)

TEST_F(CelebActors, RootTracksByStyleAndId)
{
    // No style set in bank 5: a generic motion has the default sample.
    EXPECT_SAMPLE(1434, 0, 0, -32, -152);
    EXPECT_SAMPLE(1248, 0, -15, -445, -121);
    EXPECT_SAMPLE(1248, 40, -15, -445, -121);
    EXPECT_SAMPLE(1252, 0, 0, -32, -152);
    ASSERT_TRUE(loadStyle(65));
    EXPECT_SAMPLE(1434, 0, 15, -298, -513);
    EXPECT_SAMPLE(1434, 1, 12, -298, -474);
    EXPECT_SAMPLE(1434, 2, 10, -298, -434);
    EXPECT_SAMPLE(1434, 3, 7, -298, -394);
    ASSERT_TRUE(loadStyle(66));
    EXPECT_SAMPLE(1434, 0, 125, -314, -478);
    EXPECT_SAMPLE(1434, 9, 125, -314, -478);
    // Set 120, motion 1435: samples 0-34 from the track, then the end sample.
    ASSERT_TRUE(loadStyle(120));
    int16_t s34[3], s35[3], s36[3], s90[3];
    track(1435, 34, s34);
    track(1435, 35, s35);
    track(1435, 36, s36);
    track(1435, 90, s90);
    EXPECT_NE(s34[2], s35[2]);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(s35[i], s36[i]);
        EXPECT_EQ(s35[i], s90[i]);
    }
}

// The root point: the track's x to the side (negated when mirrored), its y
// up and its z ahead of the actor along his heading (heading 0 faces +x,
// 0x4000 faces -z).
TEST_F(CelebActors, RootPointFollowsHeadingAndMirror)
{
    SceneActor *a = phsActorGet(5);
    const float x = a->player->posX, y = a->player->posY, z = a->player->posZ;
    ASSERT_TRUE(loadStyle(66));   // 1434: (125, -314, -478)
    struct Case {
        uint16_t heading;
        uint8_t  mirror;
        float    dx, dz;
    };
    const Case cases[] = {{0, 0, 478, -125}, {0, 1, 478, 125}, {0x4000, 0, -125, -478}, {0x8000, 1, -478, -125}};
    for (const Case &c : cases) {
        phsCelebRootAt(a, 1434, 0.0f, c.heading, c.mirror, 1);
        EXPECT_NEAR(matchState.contactPointX, x + c.dx, 0.1f) << c.heading << " " << int(c.mirror);
        EXPECT_NEAR(matchState.contactPointY, y - 314.0f, 0.1f);
        EXPECT_NEAR(matchState.contactPointZ, z + c.dz, 0.1f) << c.heading << " " << int(c.mirror);
    }
}

// Between two samples the root point is interpolated by the frame's place
// in its two-frame sample: at an odd whole frame half-way, a half frame on a
// quarter further; an even whole frame, which the frame before shares no
// sample with, takes its sample as it is.
TEST_F(CelebActors, RootPointBetweenSamplesByTheFramesParity)
{
    SceneActor *a = phsActorGet(5);
    const float x = a->player->posX, z = a->player->posZ;
    ASSERT_TRUE(loadStyle(65));   // 1434 samples 1 and 2: (12, -298, -474), (10, -298, -434)
    a->player->motion->rate = 1.0f;
    struct Case {
        float frame, dx, dz;
    };
    const Case cases[] = {{2.0f, 474.0f, -12.0f}, {3.0f, 454.0f, -11.0f}, {3.5f, 444.0f, -10.5f}};
    for (const Case &c : cases) {
        phsCelebRootAt(a, 1434, c.frame, 0, 0, 1);
        EXPECT_NEAR(matchState.contactPointX, x + c.dx, 0.05f) << c.frame;
        EXPECT_NEAR(matchState.contactPointZ, z + c.dz, 0.05f) << c.frame;
    }
}

// The path builder stops at the eighth point and leaves the actor in place.
TEST_F(CelebActors, PathBuildKeepsTheActorAndEightPointsAtMost)
{
    SceneActor *a = phsActorGet(5);
    float x = a->player->posX, z = a->player->posZ;
    phsRecords.celebPath.count = 10;
    EXPECT_EQ(phsCelebPathBuild(a), 10u);
    EXPECT_EQ(a->player->posX, x);
    EXPECT_EQ(a->player->posZ, z);
    // Every point is the root one step on from where he stands.
    a->player->posX += a->player->velX;
    a->player->posZ += a->player->velZ;
    phsCelebRootAt(a, MOT_ID_WALK, 14.0f, a->player->facing, 0, 0);
    EXPECT_EQ(phsRecords.celebPath.pathX[7], matchState.contactPointX);
    EXPECT_EQ(phsRecords.celebPath.pathZ[7], matchState.contactPointZ);
}

// Only actors the update loop has already passed (ids below the main
// actor's) run the extra frame.
TEST_F(CelebActors, PathFollowRunsTheExtraFrameOnlyBeforeTheMainActor)
{
    phsRecords.celebPath.count = 1;
    phsRecords.celebPath.pathX[0] = 4000.0f;
    phsRecords.celebPath.pathZ[0] = 500.0f;
    for (int32_t id : {3, 5, 7}) {   // 5 is the main actor
        SceneActor *a = phsActorGet(id);
        float t = a->player->motion->time;
        float x = a->player->posX;
        phsCelebPathFollow(a, a->player->facing, 0.0f, 10.0f, 0);
        EXPECT_EQ(a->player->motion->time > t, id < 5) << id;
        EXPECT_EQ(a->player->posX != x, id < 5) << id;
        if (id == 7) {   // the extra frame's steering sets 3's own
            EXPECT_GT(a->player->topSpeed, 0);
        }
    }
}

// The top speed covers the distance to the point over the clip's travel; a
// clip that travels nothing counts as one unit instead of dividing by 0.
TEST_F(CelebActors, PathFollowSpeedOverTheClipsTravel)
{
    SceneActor *a = phsActorGet(7);
    PlayerObject *p = a->player;
    phsRecords.celebPath.pathX[0] = 4000.0f;
    phsRecords.celebPath.pathZ[0] = 900.0f;
    const float div = gameSettings.speedDivisor;
    for (float frames : {10.0f, -1.0f}) {
        const float x = p->posX, z = p->posZ;
        mtPlayerMoveStep(p);
        phsCelebRootAt(a, p->motion->motionId, 4.0f, p->facing, 0, 1);
        p->posX = x, p->posZ = z;
        const float rx = matchState.contactPointX, rz = matchState.contactPointZ;
        int32_t d = phsClipTravel(a, p->motion->motionId, frames);
        const int32_t dist = int32_t(std::sqrt(mtDistSqF(rx, rz, 4000.0f, 900.0f)));
        phsCelebPathFollow(a, p->facing, 4.0f, frames, 0);
        if (frames < 0.0f) {
            EXPECT_EQ(d, 0);
            d = 1;
        }
        EXPECT_EQ(p->topSpeed, int32_t(float(dist) * (div / float(d)) * 256.0f)) << frames;
        EXPECT_EQ(a->work->pathHeading, uint16_t(mtAngleTo(rx, rz, 4000.0f, 900.0f)));
        EXPECT_EQ(p->posX, x);
    }
}

// The height gap of two records' 6-bit heights; the offset test rounds the
// offset point to whole units and tells whether it lies on the -z side.
TEST_F(CelebActors, HeightGapAndOffsetTest)
{
    SceneActor *a = phsActorGet(3), *b = phsActorGet(5);
    mtPlayerRecordOf(a->player)->heightCode = uint32_t(190 - 148) << 26 | 0x3ffu;
    mtPlayerRecordOf(b->player)->heightCode = uint32_t(172 - 148) << 26;
    EXPECT_EQ(phsCelebHeightGap(a, b), 18u);
    EXPECT_EQ(phsCelebHeightGap(b, a), 18u);
    a->player->facing = 0;
    float near[2], whole[2];
    // Facing +x: b ahead along +x, a toward -z.
    EXPECT_EQ(phsCelebOffsetFromActorTest(a, 0.0f, 2.005f, whole), 0);
    EXPECT_EQ(whole[0], a->player->posX + 200.0f);
    EXPECT_EQ(phsCelebOffsetFromActorTest(a, 1.5f, 0.0f, whole), 1);
    phsCelebOffsetFromActor(a, 1.5f, 0.0f, 100.0f, near);
    EXPECT_NEAR(whole[1], near[1], 1.0f);
    EXPECT_LT(whole[1], a->player->posZ);
}

TEST_F(CelebActors, PathAimSpeedByStopDistance)
{
    SceneActor *a = phsActorGet(5);
    const float rate = a->player->motion->rate;
    phsCelebRootAt(a, MOT_ID_WALK, 0.0f, a->player->facing, 0, 1);
    phsRecords.celebPath.pathX[2] = matchState.contactPointX + 300.0f;
    phsRecords.celebPath.pathZ[2] = matchState.contactPointZ;
    const float div = gameSettings.speedDivisor;
    const float dist = float(int32_t(std::sqrt(mtDistSqF(matchState.contactPointX, matchState.contactPointZ,
                                                         phsRecords.celebPath.pathX[2],
                                                         phsRecords.celebPath.pathZ[2]))));
    struct Case {
        float stop, frames;
        int32_t speed;
    };
    const Case cases[] = {
        {-60.0f, 5.0f, int32_t((dist + 60.0f) * div / 3.0f)},
        {100.0f, 4.0f, int32_t((dist - 100.0f) * div / 4.0f)},
        {100.0f, 0.0f, int32_t((dist - 100.0f) * div / 1.0f)},   // frames below 1 count as 1
        {400.0f, 4.0f, 0},
    };
    for (const Case &c : cases) {
        matchState.sideDefending[a->player->team & 1] = 1;
        phsCelebPathAim(a, a->player->facing, 0.0f, 2, c.stop, c.frames);
        EXPECT_EQ(a->player->topSpeed, int32_t(float(c.speed) * rate)) << c.stop << " " << c.frames;
        EXPECT_EQ(matchState.sideDefending[a->player->team & 1], 0);
    }
}

TEST_F(CelebActors, GoToSettersDeferRefuseAndReset)
{
    SceneActor *a = phsActorGet(5);
    SceneActorWork *w = a->work;
    phsCelebBehaviourSet(a, 1, 0, 3, 0, 0x40);
    EXPECT_EQ(w->goMoveKind, 1);
    EXPECT_EQ(w->goMoveMotion, 808);
    EXPECT_EQ(w->goRepeat, 3);
    EXPECT_EQ(a->player->moveStep, 128);
    // The same kind only clears a pending one.
    w->goPendingKind = 4;
    phsCelebMoveKindSet(a, 1);
    EXPECT_EQ(w->goPendingKind, 0);
    // Outside phases 0 and 2 the change waits.
    w->goPhase = 3;
    phsCelebMoveKindSet(a, 4);
    EXPECT_EQ(w->goMoveKind, 1);
    EXPECT_EQ(w->goPendingKind, 4);
    EXPECT_EQ(w->goRepeat, 0);
    w->goPhase = 2;
    EXPECT_EQ(phsCelebMoveKindUp(a), 2);
    EXPECT_EQ(w->goMoveMotion, 1033);
    EXPECT_EQ(phsCelebIsSpecialMove(a), 1);
    w->goPhase = 4;
    w->goRepeat = 9;
    EXPECT_EQ(phsCelebActionSet(a, 600), 0);
    EXPECT_EQ(w->goRepeat, 0);
    w->goPhase = 5;
    EXPECT_EQ(phsCelebStopMotionSet(a, 700), 0);
    w->goPhase = 0;
    EXPECT_EQ(phsCelebStopMotionSet(a, 700), 1);
    EXPECT_EQ(w->goStopMotion, 700);
    w->goRepeat = 9;
    phsCelebFlagBitSet(a, 0x20, 1);
    EXPECT_EQ(w->goFlags, 0x60u);
    EXPECT_EQ(w->goRepeat, 0);
    phsCelebBehaviourSet(a, 4, 0, 255, 0, 0x40);
    EXPECT_EQ(w->goMoveMotion, 1032);
    EXPECT_EQ(w->goStopMotion, 0);
    EXPECT_EQ(w->goPhase, 0);
    EXPECT_EQ(a->player->moveStep, 135);
}

// A new movement kind taken while a go-to action is set (phases 0 and 2):
// the action is picked again for the new motion and its repeats stay.
TEST_F(CelebActors, MoveKindChangeRepicksTheAction)
{
    SceneActor *a = phsActorGet(5);
    SceneActorWork *w = a->work;
    for (uint8_t phase : {0, 2}) {
        phsCelebBehaviourSet(a, 1, 0, 0, 0, 0x40);
        w->goActionMotion = 4321;
        w->goRepeat = 9;
        w->goPhase = phase;
        phsCelebMoveKindSet(a, 4);
        EXPECT_EQ(w->goMoveMotion, 1032) << int(phase);
        EXPECT_NE(w->goActionMotion, 4321) << int(phase);
        EXPECT_NE(w->goActionMotion, 0) << int(phase);
        EXPECT_EQ(w->goRepeat, 9) << int(phase);
    }
}

// The locomotion motion of each movement kind: plain picks (goFlags 0x40)
// take the first motion without a draw; the scorer's jog is 1034 or 1036,
// a team-mate's any of 1034-1036; the kinds with one motion still make one
// draw of the match random.
TEST_F(CelebActors, MoveMotionPicksByKindAndActor)
{
    const struct {
        int32_t id;
        uint8_t kind;
        uint32_t flags;
        std::set<uint16_t> motions;
        int32_t draws;
    } rows[] = {
        {5, 1, 0, {808}, 1},
        {3, 2, 0, {1033}, 1},
        {5, 3, 0x40, {1034}, 0},
        {5, 3, 0, {1034, 1036}, 1},
        {3, 3, 0, {1034, 1035, 1036}, 1},
        {3, 4, 0x40, {1032}, 0},
        {7, 4, 0, {1032, 1159, 1160}, 1},
        {7, 5, 0, {1158}, 1},
        {3, 6, 0, {19}, 1},
    };
    for (const auto &row : rows) {
        SceneActor *a = phsActorGet(row.id);
        a->work->goMoveKind = row.kind;
        a->work->goFlags = row.flags;
        std::set<uint16_t> seen;
        for (uint32_t seed = 1; seed <= 64; seed++) {
            mtRandomSeedSet(seed);
            for (int32_t d = 0; d < row.draws; d++)
                mtRandom(1);
            uint32_t after = mtRandomSeedGet();
            mtRandomSeedSet(seed);
            seen.insert(phsCelebPickMoveMotion(a));
            EXPECT_EQ(mtRandomSeedGet(), after) << "kind " << int(row.kind);
        }
        EXPECT_EQ(seen, row.motions) << "actor " << row.id << " kind " << int(row.kind);
    }
}

// The travel speed of each movement kind (the player's run speed for 6,
// his current speed for any other), and the kind a locomotion motion
// belongs to (1 for any other motion).
TEST_F(CelebActors, MoveSpeedAndKindOfEachMotion)
{
    SceneActor *a = phsActorGet(3);
    a->player->runSpeed = 5555;
    a->player->speed = 1234;
    const uint16_t speeds[] = {1234, 1664, 3328, 4352, 6400, 7424, 5555, 1234};
    for (uint8_t k = 0; k < 8; k++) {
        a->work->goMoveKind = k;
        EXPECT_EQ(phsCelebMoveSpeedOf(a), speeds[k]) << int(k);
    }
    const struct {
        uint16_t motion;
        uint8_t kind;
    } kinds[] = {{808, 1},  {1033, 2}, {1034, 3}, {1035, 3}, {1036, 3}, {1032, 4},
                 {1159, 4}, {1160, 4}, {1158, 5}, {19, 6},   {1037, 1}, {600, 1}};
    for (const auto &row : kinds)
        EXPECT_EQ(phsCelebMoveKindOf(row.motion), row.kind) << row.motion;
}

// One movement kind faster: 1 to 5 step up, 5 and 6 give 6, anything else
// (no kind) gives 0.
TEST_F(CelebActors, MoveKindUpStepsToTheNextFasterKind)
{
    SceneActor *a = phsActorGet(5);
    const uint8_t next[8] = {0, 2, 3, 4, 5, 6, 6, 0};
    for (uint8_t k = 0; k < 8; k++) {
        phsCelebBehaviourSet(a, 1, 0, 0, 0, 0x40);
        a->work->goMoveKind = k;
        EXPECT_EQ(phsCelebMoveKindUp(a), next[k]) << int(k);
        EXPECT_EQ(a->work->goMoveKind, next[k]) << int(k);
    }
}

// The side of a point is the mirror that turns a motion toward it: 1 for a
// point ahead, to the left (+z, heading 0 facing +x) or straight behind
// (the difference 0x8000 itself), 0 to the right.  A keeper's home is
// 12185 in front of his own goal line, on the centre line of the pitch.
TEST_F(CelebActors, SideOfAPointAndTheKeepersHome)
{
    SceneActor *a = phsActorGet(5);
    PlayerObject *p = a->player;
    p->facing = 0;
    const float x = p->posX, z = p->posZ;
    const struct {
        float dx, dz;
        int32_t side;
    } rows[] = {{1000, 0, 1}, {-1000, 0, 1}, {0, 1000, 1}, {0, -1000, 0}, {-1000, -10, 0}, {-1000, 10, 1}};
    for (const auto &r : rows)
        EXPECT_EQ(phsCelebSideOfPoint(a, x + r.dx, z + r.dz), r.side) << r.dx << " " << r.dz;
    for (int32_t id : {1, 12}) {
        PlayerObject *k = &motPlayers[id];
        const uint8_t side = k->side;
        for (uint8_t s : {0, 1}) {
            k->side = s;
            float hx = 1.0f, hz = 1.0f;
            phsCelebHomeSpot(phsActorGet(id), &hx, &hz);
            EXPECT_EQ(hx, s ? 12185.0f : -12185.0f) << id;
            EXPECT_EQ(hz, 0.0f) << id;
        }
        k->side = side;
    }
}

// A fresh go-to behaviour clears the go-to words only: the cue motion of
// the foul scene, kept after them, and the scene motion before them stay
// for the scenes that set them.
TEST_F(CelebActors, BehaviourSetKeepsTheSceneMotionsAfterTheGoToWords)
{
    SceneActor *a = phsActorGet(5);
    SceneActorWork *w = a->work;
    w->goPhase = 6;
    w->goStep = 3;
    w->goWork[15] = 0x55;
    w->cueMotion = 1098;
    w->celebMotion = 1442;
    phsCelebBehaviourSet(a, 1, 0, 0, 0, 0);
    EXPECT_EQ(w->goPhase, 0);
    EXPECT_EQ(w->goStep, 0);
    EXPECT_EQ(w->goWork[15], 0);
    EXPECT_EQ(w->cueMotion, 1098);
    EXPECT_EQ(w->celebMotion, 1442);
}

// The full-speed run (movement kind 6) heads for the go-to target even
// when the ball's scratch point, which the run reads, holds an old reach
// point somewhere else.
TEST_F(CelebActors, FullSpeedGoToRunsToItsTarget)
{
    SceneActor *a = phsActorGet(5);
    PlayerObject *p = a->player;
    const float tx = 6000.0f, tz = 3000.0f;
    actReachPointSet(-9000.0f, 0.0f, -6000.0f);
    phsCelebBehaviourSet(a, 6, 0, 0, 0, 0);
    for (int32_t f = 0; f < 60; f++)
        phsCelebGoTo(a, tx, tz);
    EXPECT_EQ(actReachX(), tx);
    EXPECT_EQ(actReachZ(), tz);
    // He turns and runs toward the target, not toward the old point.
    int32_t toTarget = mtAngleTo(p->posX, p->posZ, tx, tz);
    EXPECT_LT(mtAngleDiff(p->heading, toTarget), 0x1000);
}

}  // namespace

// The preferred foot is bit 0 of the record's ability word 9, counted from
// 0; the flow hook counts from 1, so only its word 10 may give it.
TEST_F(CelebActors, PreferredFootIsRecordWordNine)
{
    static int32_t s_only;
    MtFlowService flow = mtFlow;
    flow.abilityWord = [](const PlayerObject *, int32_t w) { return w == s_only ? 1u : 0u; };
    mtFlowServiceSet(&flow);
    SceneActor *a = phsActorGet(5);
    const struct {
        int32_t hookWord, want;
    } cases[] = {{10, 1}, {9, 0}, {11, 0}};
    for (const auto &c : cases) {
        s_only = c.hookWord;
        EXPECT_EQ(phsCelebPreferredFoot(a), c.want) << c.hookWord;
    }
}
