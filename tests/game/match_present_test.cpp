// The match's presentation on the game's renderer and model layer: the ball
// trail and the offside line drawn through the game's primitive drawer (a
// picture against its golden PNG), and the head look-at turning the posed
// head of a model toward the ball.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gd/gl.h"
#include "gfx/gfx.h"
#include "gfx/r3d.h"
#include "core/framejob.h"
#include "core/random.h"
#include "gd/recording.h"
#include "prg/game/match_ball.h"
#include "prg/game/match_present.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/look_at.h"
#include "prg/match/present/match_small.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_gfx.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/present/trail.h"
#include "prg/matchflow/matchflow.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/pose.h"
#include "tests/support/testkit.h"

namespace {

// A camera 50 scene units above the pitch looking straight down (the pitch's
// up is -y): the strips lie flat in view.
class MatchStripPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const uint8_t clear[3] = {20, 60, 30};
        ASSERT_TRUE(tkGlStart(96, 72, clear));
        gfxPresentFrame();
        GdMatrix view = {{{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 50, 1}}}, proj{};
        gfxSetViewMatrix(&view);
        float n = 1, f = 100;
        proj.m[0][0] = 0.75f;
        proj.m[1][1] = 1;
        proj.m[2][2] = f / (f - n);
        proj.m[2][3] = 1;
        proj.m[3][2] = -n * f / (f - n);
        gfxSetCustomProjection(&proj);
        primFogOff();
        MtGfxService gfx{};
        gfx.primDraw = gameMatchPrimDraw;
        mtGfxServiceSet(&gfx);
    }
    void TearDown() override
    {
        mtGfxServiceSet(nullptr);
        gfxSetCustomProjection(nullptr);
        tkGlStop();
    }
};

TEST_F(MatchStripPicture, TrailAndOffsideLineThroughTheGamesDrawer)
{
    // The offside line 100 units up the pitch, shown as the offside replay
    // shows it and drawn by the job the play frame lists for it (a line an
    // earlier match left shown is first taken off the list).
    if (!sysFrameJobSentinel()->next)
        sysFrameJobsInit();
    replayLineShow(0);
    ASSERT_EQ(mflReplayLineTaskSync(), 1);
    replayLineBuild(100.0f);
    replayLineShow(1);
    ASSERT_EQ(mflReplayLineTaskSync(), 0);
    int32_t lineJobs = 0;
    FrameJob *end = sysFrameJobSentinel();
    for (FrameJob *j = end->next; j != end; j = j->next)
        if (j->function == replayLineDraw && j->priority == 10) {
            j->function();
            lineJobs++;
        }
    EXPECT_EQ(lineJobs, 1);
    replayLineShow(0);
    EXPECT_EQ(mflReplayLineTaskSync(), 1);

    // A ball curving across the view leaves a trail of its last 20 places.
    static BallTrail trail;
    std::memset(&trail, 0, sizeof trail);
    trail.prim.kind = 83;
    trail.prim.vertices = trail.vertices;
    trail.growing = 1;
    sysRandomSeed(0, 7);
    const float eye[3] = {0.0f, -250.0f, 0.0f}, down[3] = {0.0f, 1.0f, 0.0f};
    for (int32_t i = 0; i < 24; i++) {
        const float b[4] = {-200.0f + 14.0f * float(i), -50.0f, 90.0f * std::sin(float(i) * 0.25f), 1.0f};
        trailUpdate(&trail, b, eye, down);
    }
    ASSERT_EQ(trail.count, 20);
    TrailControl saved = trailControl;
    trailControl = TrailControl{1, 0xffffffffu, 0xffffffffu, &trail};
    trailDrawJob();
    trailControl = saved;

    gfxPresentFrame();
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(tkReadBack(&px, &w, &h));
    EXPECT_TRUE(tkGoldenCompare("game", "trail_offside_line", px, w, h, 2, w * h / 200));
}

// The drawer takes the match's triangle strips of up to 40 vertices (what
// its records hold); anything else is refused before it reaches the device.
TEST(MatchPrimDrawer, DrawsStripsOfUpToFortyVerticesOnly)
{
    RecordingDevice *dev = tkRecordingStart(96, 72);
    ASSERT_NE(dev, nullptr);
    static MtPrimVertex v[40];
    const struct { uint16_t kind, triangles; const MtPrimVertex *vertices; uint32_t drawn; } cases[] = {
        {67, 38, v, 38},        // the offside line: 40 vertices, one colour
        {83, 2, v, 2},          // a short trail: vertex colours
        {67, 39, v, 0},         // 41 vertices: past the record
        {67, 0xffff, v, 0},
        {3, 10, v, 0},          // a triangle list
        {0x83, 10, v, 0},       // a fan
        {0x42, 10, v, 0},       // a line strip
        {67, 38, nullptr, 0},
    };
    for (const auto &c : cases) {
        dev->clearLog();
        MtPrimRecord r{};
        r.kind = c.kind;
        r.triangles = c.triangles;
        r.vertices = c.vertices;
        gameMatchPrimDraw(&r);
        std::vector<GdCallRec> d = dev->calls(GD_CALL_DRAWPRIMITIVE);
        ASSERT_EQ(d.size(), c.drawn ? 1u : 0u) << c.kind << " " << c.triangles;
        if (c.drawn) {
            EXPECT_EQ(d[0].a[0], uint32_t(GD_PT_TRIANGLESTRIP));
            EXPECT_EQ(d[0].a[2], c.drawn);
        }
    }
    dev->clearLog();
    gameMatchPrimDraw(nullptr);
    EXPECT_EQ(dev->count(GD_CALL_DRAWPRIMITIVE), 0u);
    tkRecordingStop();
}

// The head's forward direction (the bone's -z) on the pitch, horizontal.
void headForward(const ModelObject *m, float out[2])
{
    const float *z = m->poseMatrix[MOT_BONE_HEAD].m[2];
    float x = z[0] * 5.0f, w = -z[2] * 5.0f;   // -z in pitch terms: model x is mirrored
    float len = std::sqrt(x * x + w * w);
    out[0] = x / len;
    out[1] = w / len;
}

// Actor 5 posed at the centre spot facing +x; the others stand aside.
class MatchPosedActor : public ::testing::Test {
protected:
    ModelObject *m = nullptr;

    void SetUp() override
    {
        mdlStartup();
        motActorsCreate();
        motPoseInit();
        mtLookAtInit();
        for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
            motPlayers[a].posX = float(a) * 400.0f - 4000.0f;
            motPlayers[a].posY = 0.0f;
            motPlayers[a].posZ = 2000.0f;
            motStart(motPlayers[a].motion.get(), MOT_ID_STAND, 0.0f);
        }
        PlayerObject *p = &motPlayers[5];
        p->posX = p->posZ = 0.0f;
        p->facing = 0;
        p->motion->live = 1;
        mdlCreateActorModels();
        mdlObject(5)->state = MDL_STATE_WANTED;
        mdlMatchModelPrepJob();
        m = mdlObject(5);
        ASSERT_EQ(m->state, MDL_STATE_READY);
        mdlSetPartFlag(m, MOT_NODE_HEAD_OVERRIDE, 1);
        MtModelService mdl{};
        mdl.headGet = gameMatchHeadGet;
        mdl.ballPoint = gameMatchBallPoint;
        mdl.headOverrideSet = gameMatchHeadOverrideSet;
        mdl.boneMatrix = gameMatchBoneMatrix;
        mtModelServiceSet(&mdl);
        mdlActorBoneJob();
    }
    void TearDown() override
    {
        mtModelServiceSet(nullptr);
        mtLookAtEnable(0);
        mdlSetBallInstances(nullptr, nullptr);
        mdlStartup();
    }
};

TEST_F(MatchPosedActor, TheLookAtTurnsTheDrawnHeadTowardTheBall)
{
    // The ball at head height 45 degrees to his left (-z), in model space.
    ModelInstance *ball = mdlCreateInstance(0, 0, 0, 1, 2);
    ASSERT_NE(ball, nullptr);
    const float at[3] = {800.0f, -440.0f, -800.0f};
    mdlPitchToModel(at, ball->matrix.m[3]);
    mdlSetBallInstances(ball, nullptr);
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        motPlayers[a].motion->lookMode = a == 5 ? 1 : 0;

    float before[2], after[2];
    headForward(m, before);
    EXPECT_NEAR(before[0], 1.0f, 0.05f);   // the animated head looks ahead
    mtLookAtEnable(1);                     // snaps to the target at once
    mtLookAtFrame();
    headForward(m, after);
    EXPECT_NEAR(std::atan2(after[1], after[0]) * 57.29578f, -45.0f, 3.0f);

    // With the override switched off the head keeps the animation.
    mdlActorBoneJob();
    mdlSetPartFlag(m, MOT_NODE_HEAD_OVERRIDE, 0);
    mtLookAtFrame();
    headForward(m, after);
    EXPECT_NEAR(after[0], before[0], 1e-5f);
    EXPECT_NEAR(after[1], before[1], 1e-5f);
}

// The fixed spot of a kind-2 look lies at one end of the scene, in model
// space: (-2897.8, 51.2, 0) is 14489 units ahead of him for a side-1 actor,
// and the side-0 spot is as far behind him, out of reach, so his head stops
// at its 40-degree limit.
TEST_F(MatchPosedActor, TheFixedSpotLiesAtTheEndOfTheScene)
{
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        motPlayers[a].motion->lookMode = 0;
    motPlayers[5].motion->lookMode = 2;
    motPlayers[5].motion->lookActor = 31;
    const struct { uint8_t side; float yaw; } cases[] = {{1, 0.0f}, {0, 40.0f}};
    for (const auto &c : cases) {
        motPlayers[5].side = c.side;
        mdlActorBoneJob();
        mtLookAtEnable(1);
        mtLookAtFrame();
        float f[2];
        headForward(m, f);
        EXPECT_NEAR(std::fabs(std::atan2(f[1], f[0])) * 57.29578f, c.yaw, 3.0f) << int(c.side);
    }
}

// Between snaps the eye moves half way (step 8 / 16) toward its new angle: a
// ball gone to his side, beyond the eye's 45 degrees, after one ahead.
TEST_F(MatchPosedActor, TheEyeMovesHalfWayAFrame)
{
    ModelInstance *ball = mdlCreateInstance(0, 0, 0, 1, 2);
    ASSERT_NE(ball, nullptr);
    mdlSetBallInstances(ball, nullptr);
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        motPlayers[a].motion->lookMode = a == 5 ? 1 : 0;
    const float ahead[3] = {800.0f, -440.0f, 0.0f}, side[3] = {0.0f, -440.0f, -800.0f};
    mdlPitchToModel(ahead, ball->matrix.m[3]);
    mtLookAtEnable(1);
    mtLookAtFrame();
    float first = motPlayers[5].motion->eyeAngle;
    mdlPitchToModel(side, ball->matrix.m[3]);
    mdlActorBoneJob();
    mtLookAtFrame();
    float second = motPlayers[5].motion->eyeAngle;
    EXPECT_NEAR(std::fabs(second - 0.5f * first), 0.5f * 0.7853982f, 1e-4f);
}

// A ball gone round behind him, 175 degrees off: the head turns to its
// 40-degree limit and stops there, and the eyes, 135 degrees short of the
// ball and so within the eyes' 140-degree reach, settle at their
// 45-degree side.
TEST_F(MatchPosedActor, TheEyesFollowABallBehindWithinTheirReach)
{
    ModelInstance *ball = mdlCreateInstance(0, 0, 0, 1, 2);
    ASSERT_NE(ball, nullptr);
    mdlSetBallInstances(ball, nullptr);
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        motPlayers[a].motion->lookMode = a == 5 ? 8 : 0;   // a plain look at the ball
    const float ahead[3] = {800.0f, -440.0f, 0.0f};
    const float behind[3] = {800.0f * std::cos(175.0f / 57.29578f), -440.0f, -800.0f * std::sin(175.0f / 57.29578f)};
    mdlPitchToModel(ahead, ball->matrix.m[3]);
    mtLookAtEnable(1);
    mtLookAtFrame();
    EXPECT_NEAR(motPlayers[5].motion->eyeAngle, 0.0f, 1e-3f);
    mdlPitchToModel(behind, ball->matrix.m[3]);
    for (int frame = 0; frame < 120; frame++) {
        mdlActorBoneJob();
        mtLookAtFrame();
    }
    EXPECT_NEAR(std::fabs(motPlayers[5].motion->lookYaw) * 57.29578f, 40.0f, 0.5f);
    EXPECT_NEAR(std::fabs(motPlayers[5].motion->eyeAngle), 0.7853982f, 1e-3f);
}

// A ball on the ground in front of him: the head drops to its pitch limit
// (30 degrees) and the neck bends 10 more.
TEST_F(MatchPosedActor, LookingDownBendsTheNeckToo)
{
    ModelInstance *ball = mdlCreateInstance(0, 0, 0, 1, 2);
    ASSERT_NE(ball, nullptr);
    const float at[3] = {150.0f, 0.0f, 0.0f};
    mdlPitchToModel(at, ball->matrix.m[3]);
    mdlSetBallInstances(ball, nullptr);
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        motPlayers[a].motion->lookMode = a == 5 ? 1 : 0;
    auto drop = [this] {   // degrees below the horizontal (pitch y is down)
        const float *z = m->poseMatrix[MOT_BONE_HEAD].m[2];
        float x = z[0] * 5.0f, y = -z[1] * 5.0f, w = -z[2] * 5.0f;   // the forward -z
        return std::atan2(y, std::sqrt(x * x + w * w)) * 57.29578f;
    };
    float before = drop();
    mtLookAtEnable(1);
    mtLookAtFrame();
    EXPECT_NEAR(drop() - before, 40.0f, 2.0f);
}

// The bind of all 23 actors' head overrides: the set-up model takes the
// look, one not set up loses an override left over from before, so the
// look no longer poses him.
TEST_F(MatchPosedActor, TheOverrideBindFollowsEachModelsSetUp)
{
    mdlSetPartFlag(m, MOT_NODE_HEAD_OVERRIDE, 0);
    ModelObject *idle = mdlObject(6);
    ASSERT_NE(idle->state, MDL_STATE_READY);
    mdlSetPartFlag(idle, MOT_NODE_HEAD_OVERRIDE, 1);
    MtModelService mdl = mtMdl;
    mdl.overrideBind = gameMatchOverrideBind;
    mtModelServiceSet(&mdl);
    mtAllModelNodeOverrideBind();
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        EXPECT_EQ(mdlObject(a)->headOverrideOn, a == 5 ? 1 : 0) << "actor " << a;
}

TEST_F(MatchPosedActor, BoneHeadingIsTheFacingTurnedByTheBone)
{
    // A bone turned by d about the body's vertical heads d from the facing.
    PlayerObject *p = &motPlayers[5];
    p->facing = 0x3000;
    MotQuat &head = motActorPoses[m->motionIndex].world[MOT_BONE_HEAD];
    for (int32_t d : {0, 0x1000, -0x2800}) {
        head = motQuatAxisAngle(0.0f, 1.0f, 0.0f, double(d) * 3.14159265358979 / 32768.0);
        int32_t got = int16_t(uint16_t(mtBoneHeading(5, MOT_BONE_HEAD) - uint16_t(0x3000 + d)));
        EXPECT_LE(std::abs(got), 1) << d;
    }
    // In a mirrored replay the bone's own heading, without the facing.
    const MtCameraService saved = mtCam;
    MtCameraService cam = mtCam;
    cam.replayMirrored = [] { return int32_t(1); };
    mtCameraServiceSet(&cam);
    int32_t mirrored = int16_t(uint16_t(mtBoneHeading(5, MOT_BONE_HEAD) - uint16_t(-0x2800)));
    EXPECT_LE(std::abs(mirrored), 1);
    mtCameraServiceSet(&saved);
    // No model ready: the facing.
    m->state = MDL_STATE_WANTED;
    EXPECT_EQ(mtBoneHeading(5, MOT_BONE_HEAD), 0x3000);
}

}  // namespace

// The match ball's model: made once, drawn on the ball's list with its
// shadow on the ground list, moved to the match ball every frame with the
// shadow under it, and gone with the match.
TEST(MatchBallModel, MadeOnceFollowsTheBallAndGoes)
{
    mdlStartup();
    gameBallModelCreate();
    const ModelInstance *ball = mdlBallInstance();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->drawList, 1);
    EXPECT_EQ(ball->drawEnable, 1);
    EXPECT_EQ(ball->flags[0], 1);
    EXPECT_EQ(ball->flags[1], 1) << "no ball detail";
    EXPECT_EQ(ball->textureWord[0], 1u);
    gameBallModelCreate();
    EXPECT_EQ(mdlBallInstance(), ball) << "a second create keeps the model";

    const BallObject saved = ballObject;
    ballObject.posX = 1000.0f;
    ballObject.posY = -300.0f;
    ballObject.posZ = -500.0f;
    gameBallModelJob();
    const float want[3] = {1000.0f * -0.2f, -300.0f * 0.2f, -500.0f * 0.2f};
    for (int k = 0; k < 3; k++)
        EXPECT_FLOAT_EQ(ball->matrix.m[3][k], want[k]) << k;
    float ground[3];
    ASSERT_EQ(gameMatchBallPoint(ground), 1);
    EXPECT_FLOAT_EQ(ground[0], want[0]);

    gameBallModelFree();
    EXPECT_EQ(mdlBallInstance(), nullptr);
    EXPECT_EQ(gameMatchBallPoint(ground), 0);
    gameBallModelJob();   // no model: nothing to move

    // With the ball detail on: the second flag off and the gloss image as the
    // second material image.
    mdlMatchImageTable.ballDetail = 1;
    const void *gloss = mdlMatchImageTable.entry[8];
    mdlMatchImageTable.entry[8] = &saved;
    gameBallModelCreate();
    ball = mdlBallInstance();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->flags[0], 1);
    EXPECT_EQ(ball->flags[1], 0);
    EXPECT_EQ(ball->materialB[0], static_cast<const void *>(&saved));
    EXPECT_EQ(ball->texModes[0], 129u);
    EXPECT_EQ(ball->texModes[1], 128u);
    gameBallModelFree();
    mdlMatchImageTable.ballDetail = 0;
    mdlMatchImageTable.entry[8] = gloss;
    ballObject = saved;
    mdlStartup();
}
