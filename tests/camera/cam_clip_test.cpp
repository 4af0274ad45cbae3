// Camera motion clips: the camera motion file's checks (a table of damaged
// files, each refused with the table kept), the clip placement's time, loop
// and hold, its clamps and its pose (absolute, and relative to the computed
// camera as the match camera plays it), a cut-director path shot playing its
// clip, and the clip eye of the highlight shots.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cam_fixture.h"
#include "core/heap.h"
#include "fs/loader.h"
#include "gfx/gfx.h"
#include "prg/camera/cam_event.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_view_local.h"
#include "prg/camera/highlight_show.h"
#include "prg/match/people/people.h"
#include "prg/match/record/highlight.h"
#include "prg/motion/camclip_writer.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_files.h"
#include "tests/support/testkit.h"

namespace {

MotCamKey key(float t, float ex, float ey, float ez, float ax, float ay, float az)
{
    MotCamKey k{};
    k.time = t;
    k.eye[0] = ex, k.eye[1] = ey, k.eye[2] = ez;
    k.at[0] = ax, k.at[1] = ay, k.at[2] = az;
    k.fov = 1.0f;
    k.nearZ = 50.0f;
    k.farZ = 16000.0f;
    k.viewScale[0] = k.viewScale[1] = k.viewScale[2] = 1.0f;
    return k;
}

// A straight eye move along x over 200 frames, looking along +z.
std::vector<uint8_t> slide()
{
    return motCamClipWrite({key(0, 0, -1000, 0, 0, -1000, 5000), key(200, 1000, -1000, 0, 1000, -1000, 5000)},
                           200.0f);
}

// Clip 1 shifts the shot's camera 50 units sideways; clip 3 (shot 18) is
// the slide; slot 2 stays empty.
std::vector<uint8_t> file()
{
    std::vector<uint8_t> shift = motCamClipWrite({key(0, 50, 0, 0, 50, 0, 1000)}, 100.0f);
    return motCamSetWrite({slide(), shift, {}, slide()});
}

class CamClipTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        camMatchServicesInstall();
        camMatchResetClipTable();
        m_file = file();
        char err[160];
        ASSERT_EQ(camMatchClipsInstall(m_file.data(), uint32_t(m_file.size()), err, sizeof err), 1) << err;
        gameSettings.frameRate = 60;
        motTimeStep = 1.0f;
    }
    void TearDown() override
    {
        camMatchResetClipTable();
        CameraTest::TearDown();
    }
    std::vector<uint8_t> m_file;
};

float dist(const float a[3], const float b[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace

TEST_F(CamClipTest, DamagedFilesAreRefusedAndTheTableKept)
{
    const std::vector<uint8_t> good = file();
    // Entry 0 sits at byte 16, its clip at 16 + 4 x 8 = 48.
    struct Case {
        const char *what;
        size_t      at;        // 32-bit word written there
        uint32_t    value;
        size_t      size;      // 0: the whole file
    } cases[] = {
        {"shorter than the header", 0, MOT_CAM_SET_MAGIC, 10},
        {"magic", 0, 0x12345678u, 0},
        {"version", 4, 2u | (4u << 16), 0},
        {"too many clips", 4, 1u | (21u << 16), 0},
        {"clip table past the end", 0, MOT_CAM_SET_MAGIC, 30},
        {"clip past the end", 16, uint32_t(good.size()), 0},
        {"clip misaligned", 16, 50, 0},
        {"clip over the table", 16, 8, 0},
        {"clip longer than the file", 20, uint32_t(good.size()), 0},
        {"clip size wraps", 20, 0xffffffffu, 0},
        {"clip cut short", 0, MOT_CAM_SET_MAGIC, good.size() - 4},
        {"clip's field of view 0", 48 + 16 + 32, 0, 0},
    };
    const CamClip *before = camMatchMotionClip(1);
    ASSERT_NE(before, nullptr);
    const uint8_t *data = before->data;
    for (const Case &c : cases) {
        std::vector<uint8_t> bad = good;
        std::memcpy(bad.data() + c.at, &c.value, 4);
        if (c.size)
            bad.resize(c.size);
        char err[160] = "";
        EXPECT_EQ(motCamSetCheck(bad.data(), bad.size(), err, sizeof err), 0) << c.what;
        EXPECT_NE(std::string(err), "") << c.what;
        EXPECT_EQ(camMatchClipsInstall(bad.data(), uint32_t(bad.size()), err, sizeof err), 0) << c.what;
        ASSERT_NE(camMatchMotionClip(1), nullptr) << c.what;
        EXPECT_EQ(camMatchMotionClip(1)->data, data) << c.what;
    }
    EXPECT_EQ(camMatchMotionClip(2), nullptr);    // the empty slot
    EXPECT_EQ(camMatchMotionClip(20), nullptr);
    // A whole, valid clip that starts off the 4-byte grid is refused too.
    std::vector<uint8_t> odd = motCamSetWrite({slide()});
    odd.insert(odd.begin() + 24, {0, 0});
    const uint32_t at = 26;
    std::memcpy(odd.data() + 16, &at, 4);
    ASSERT_EQ(motCamClipCheck(odd.data() + at, odd.size() - at), 1);
    EXPECT_EQ(motCamSetCheck(odd.data(), odd.size(), nullptr, 0), 0);
}

TEST_F(CamClipTest, PlacementSetsTheTimeAndHoldsOrLoopsAtTheLength)
{
    MotCamPlayer p;
    const CamClip *clip = camMatchMotionClip(0);
    camStartCameraMotion(&p, clip);
    EXPECT_EQ(p.rate, 0.0f);
    EXPECT_EQ(camClipLength(clip), 200.0f);
    const struct {
        float time;
        int32_t loop;
        float held;
        uint8_t ended;
    } cases[] = {{50, 0, 50, 0}, {250, 0, 200, 1}, {250, 1, 50, 0}, {200, 1, 0, 0}};
    for (const auto &c : cases) {
        camApplyViewRecord(&p, nullptr, 1.0f, c.time, c.loop, 0, 7);
        EXPECT_FLOAT_EQ(p.time, c.held) << c.time << " " << c.loop;
        EXPECT_EQ(p.ended, c.ended) << c.time << " " << c.loop;
        EXPECT_EQ(camViewCacheWord(), uint32_t(CAM_CACHE_MATRIX));
        float e[3];
        camGetEye(e);
        EXPECT_NEAR(e[0], c.held / 200.0f * 1000.0f, 0.05f) << c.time;
        EXPECT_NEAR(e[1], -1000.0f, 0.05f);
        EXPECT_NEAR(camGetDirZ(), 1.0f, 1e-5f);
    }
    // Without a clip nothing moves.
    MotCamPlayer none;
    motCamPlayerReset(&none);
    camSetEye(1, 2, 3);
    camApplyViewRecord(&none, nullptr, 1.0f, 10.0f, 0, 0, 0);
    EXPECT_EQ(camGetEyeX(), 1.0f);
    EXPECT_EQ(camViewCacheWord(), 0u);
}

TEST_F(CamClipTest, PlacementClampsThePlanesAndTheLens)
{
    const struct {
        float nearZ, farZ, fov;
        float wantNear, wantFar, wantProj;
    } cases[] = {
        {0.5f, 50.0f, 3.0f, 1.0f, 101.0f, 200.0f},            // near below 1, far too close, lens below 200
        {60.0f, 9000.0f, 1.0f, 60.0f, 9000.0f, 585.756f},     // 320 / tan(0.5)
    };
    for (const auto &c : cases) {
        MotCamKey k = key(0, 0, -500, 0, 0, -500, 1000);
        k.nearZ = c.nearZ, k.farZ = c.farZ, k.fov = c.fov;
        k.viewScale[0] = 2, k.viewScale[1] = 3, k.viewScale[2] = 4, k.viewScale[3] = 0.5f;
        std::vector<uint8_t> bytes = motCamClipWrite({k}, 10.0f);
        CamClip clip = {bytes.data(), uint32_t(bytes.size())};
        MotCamPlayer p;
        camResetView();
        camStartCameraMotion(&p, &clip);
        camApplyViewRecord(&p, nullptr, 1.0f, 0.0f, 0, 0, 0);
        EXPECT_FLOAT_EQ(camViewLive()->nearClip, c.wantNear);
        EXPECT_FLOAT_EQ(camViewLive()->farClip, c.wantFar);
        EXPECT_NEAR(camGetProjectionDistance(), c.wantProj, 0.01f);
        EXPECT_EQ(camViewLive()->viewScale[2], 4.0f);
        EXPECT_EQ(camViewLive()->viewScale[3], 0.5f);
        // Skip 7 keeps all three.
        camResetView();
        camApplyViewRecord(&p, nullptr, 1.0f, 0.0f, 0, 0, 7);
        EXPECT_EQ(camViewLive()->nearClip, 50.0f);
        EXPECT_EQ(camGetProjectionDistance(), 1430.0f);
        EXPECT_EQ(camViewLive()->viewScale[0], 1.0f);
    }
}

// The clip's view scale divides view space before the projection: screen
// x and y of a point off the centre shrink by the first two values.
TEST_F(CamClipTest, ViewScaleDividesTheViewBeforeTheProjection)
{
    MotCamKey k = key(0, 0, -2000, 6000, 0, -100, 0);
    k.viewScale[0] = 2, k.viewScale[1] = 4, k.viewScale[2] = 1, k.viewScale[3] = 0;
    std::vector<uint8_t> bytes = motCamClipWrite({k}, 10.0f);
    CamClip clip = {bytes.data(), uint32_t(bytes.size())};
    MotCamPlayer p;
    camStartCameraMotion(&p, &clip);
    const float point[3] = {700.0f, -400.0f, 300.0f};
    float plain[3], scaled[3];
    camApplyViewRecord(&p, nullptr, 1.0f, 0.0f, 0, 0, 7);
    camBuildViewProjection();
    camProjectToScreen(plain, point);
    camApplyViewRecord(&p, nullptr, 1.0f, 0.0f, 0, 0, 3);
    camBuildViewProjection();
    camProjectToScreen(scaled, point);
    ASSERT_GT(std::fabs(plain[0]), 10.0f);
    ASSERT_GT(std::fabs(plain[1]), 10.0f);
    EXPECT_NEAR(scaled[0], plain[0] / 2.0f, 1e-2f);
    EXPECT_NEAR(scaled[1], plain[1] / 4.0f, 1e-2f);
    EXPECT_NEAR(scaled[2], plain[2], 1e-4f);
}

TEST_F(CamClipTest, PlacedViewMatchesTheViewBuiltFromItsEyeAndTarget)
{
    MotCamKey k = key(0, 1200, -800, -3000, -2000, -100, 4000);
    k.roll = 0.3f;
    std::vector<uint8_t> bytes = motCamClipWrite({k}, 10.0f);
    CamClip clip = {bytes.data(), uint32_t(bytes.size())};
    MotCamPlayer p;
    camStartCameraMotion(&p, &clip);
    camApplyViewRecord(&p, nullptr, 1.0f, 0.0f, 0, 0, 7);
    GdMatrix placed = camViewLive()->view;
    float e[3];
    camGetEye(e);
    EXPECT_NEAR(e[0], 1200.0f, 0.05f);
    EXPECT_NEAR(e[2], -3000.0f, 0.05f);
    // The target lies 10000 along the clip's view.
    const float d[3] = {-3200, 700, 7000};
    float n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    EXPECT_NEAR(camGetTargetX(), 1200.0f + 10000.0f * d[0] / n, 0.5f);
    EXPECT_NEAR(camGetTargetY(), -800.0f + 10000.0f * d[1] / n, 0.5f);
    camSetEye(1200, -800, -3000);
    camSetTarget(-2000, -100, 4000);
    camSetRoll(0.3f);
    camBuildViewMatrix();
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR(placed.m[i][j], camViewLive()->view.m[i][j], 2e-3f) << i << j;
}

// The clip's view matrix (with its roll) is kept by the frame step until a
// setter drops it: the roll setter alone gives the built view back.
TEST_F(CamClipTest, SuppliedViewStaysUntilTheRollIsSet)
{
    MotCamKey k = key(0, 1200, -800, -3000, -2000, -100, 4000);
    k.roll = 0.3f;
    std::vector<uint8_t> bytes = motCamClipWrite({k}, 10.0f);
    CamClip clip = {bytes.data(), uint32_t(bytes.size())};
    MotCamPlayer p;
    camStartCameraMotion(&p, &clip);
    camApplyViewRecord(&p, nullptr, 1.0f, 0.0f, 0, 0, 7);
    const GdMatrix placed = camViewLive()->view;
    camFrameUpdate();
    EXPECT_EQ(std::memcmp(&placed, &camViewLive()->view, sizeof placed), 0);
    EXPECT_EQ(camViewCacheWord() & CAM_CACHE_MATRIX, uint32_t(CAM_CACHE_MATRIX));
    camSetRoll(0.3f);
    EXPECT_EQ(camViewCacheWord() & CAM_CACHE_MATRIX, 0u);
    camSetRoll(0.0f);
    camBuildViewMatrix();
    float apart = 0.0f;   // the clip's roll is gone
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            apart += std::fabs(camViewLive()->view.m[i][j] - placed.m[i][j]);
    EXPECT_GT(apart, 0.1f);
    // A clip looking down more steeply than 85 degrees keeps its pitch too:
    // the frame step's pitch limit leaves a supplied view alone.
    std::vector<uint8_t> steep = motCamClipWrite({key(0, 0, -5000, 0, 0, 0, 100)}, 10.0f);
    CamClip down = {steep.data(), uint32_t(steep.size())};
    camStartCameraMotion(&p, &down);
    camApplyViewRecord(&p, nullptr, 1.0f, 0.0f, 0, 0, 7);
    const ViewState before = *camViewLive();
    camFrameUpdate();
    EXPECT_EQ(std::memcmp(&before.target, &camViewLive()->target, sizeof before.target), 0);
    EXPECT_EQ(std::memcmp(&before.view, &camViewLive()->view, sizeof before.view), 0);
}

namespace {

void cutShotStart(uint16_t type, uint16_t param)
{
    mtPeople.sub = MtSubScene{};
    camSwitchMode(MT_CAM_MODE_CUT_DIRECTOR);
    camEvents.cut = CamCutState{};
    camEvents.cut.shots[0] = {type, param};
    camState.subState = 2;
    camUpdate();
}

}  // namespace

TEST_F(CamClipTest, CutPathShotPlaysItsClipFromTheComputedCamera)
{
    cutShotStart(19, 300);   // the still path
    ASSERT_TRUE(camGetControlFlags() & CAMF_CLIP_PLAY);
    EXPECT_EQ(camMatch.clipPlayer.clip, camMatchMotionClip(CAM_CLIP_PATH)->data);
    for (int frame = 1; frame <= 3; frame++) {
        EXPECT_FLOAT_EQ(camMatch.clipTime, float(frame));
        // The clip moves the computed camera 50 units sideways and keeps
        // its direction.
        const float computed[3] = {camMatch.eye.x, camMatch.eye.y, camMatch.eye.z};
        float e[3], dir[3];
        camGetEye(e);
        camGetDirection(dir);
        const float off[3] = {e[0] - computed[0], e[1] - computed[1], e[2] - computed[2]};
        EXPECT_NEAR(dist(e, computed), 50.0f, 0.05f) << frame;
        EXPECT_NEAR(off[0] * dir[0] + off[1] * dir[1] + off[2] * dir[2], 0.0f, 0.05f) << frame;
        EXPECT_NEAR(off[1], 0.0f, 1.0f) << frame;   // sideways, not up or down
        // The target stays as far ahead as the computed camera's.
        const float target[3] = {camMatch.target.x, camMatch.target.y, camMatch.target.z};
        EXPECT_NEAR(camGetDistance(), dist(computed, target), 0.5f) << frame;
        camUpdate();
    }
    // Clip play off: the computed camera stays as it is.
    camSetClipPlay(0);
    camUpdate();
    const float computed[3] = {camMatch.eye.x, camMatch.eye.y, camMatch.eye.z};
    float e[3];
    camGetEye(e);
    EXPECT_EQ(dist(e, computed), 0.0f);
}

TEST_F(CamClipTest, HighlightShotsTakeTheEyeOfTheirClip)
{
    float e[3];
    ASSERT_EQ(camHighlightClipEye(18, 0.5f, e), 1);
    EXPECT_NEAR(e[0], 500.0f, 0.05f);
    EXPECT_NEAR(e[1], -1000.0f, 0.05f);
    EXPECT_EQ(camHighlightClipEye(17, 0.5f, e), 0);   // slot 2 is empty
    EXPECT_EQ(camHighlightClipEye(16, 0.5f, e), 0);

    // Shot 18 without a reference point, on the positive side: the clip's
    // start (x mirrored) in the first frame, then a tenth of the way toward
    // the clip's eye at 4/200 of its length.
    HighlightShow &s = mtHighlightShow;
    s = HighlightShow{};
    s.shotId = 18;
    s.shotMode = 1;
    s.sideFlag = 1;
    s.shotSpeed = 4;
    s.shotLens = 15.0f;
    s.replayPos = 20 * 8;
    matchState.replaySpeed = 4;
    mtHighlightShotCamera();
    EXPECT_NEAR(s.camPoint[0], 0.0f, 0.05f);
    EXPECT_NEAR(s.camPoint[1], -1000.0f, 0.05f);
    mtHighlightShotCamera();
    EXPECT_EQ(s.strengthCounter, 4);
    EXPECT_NEAR(s.camPoint[0], 0.1f * -20.0f, 0.01f);

    // With the reference point: how near the smoothed look-at point has
    // come to it, here half the range (the clip's middle, x 500).
    s.refFlag = 1;
    s.refRange = 1500.0f;
    s.refPoint[0] = 13465.0f, s.refPoint[1] = -250.0f, s.refPoint[2] = 0.0f;
    s.lookSmooth[0] = 13465.0f - 750.0f, s.lookSmooth[1] = -250.0f, s.lookSmooth[2] = 0.0f;
    s.camPoint[0] = 0.0f;
    mtHighlightShotCamera();
    EXPECT_NEAR(s.camPoint[0], 0.1f * -500.0f, 0.05f);
}

// The data set's camera motion file as the match's load installs it: the
// five clips the shots attach, the two looped sways without a jump at the
// seam, the highlight eyes above the ground on the goal's side of the pitch.
TEST_F(CamClipTest, DataSetHoldsTheClipsTheShotsAttach)
{
    tkHeapFresh();
    uint32_t size = 0;
    void *bytes = tkDataSetEntry("0_TEXT.AFS", fsFileIndex(MOT_FILE_CAMERA), &size);
    ASSERT_NE(bytes, nullptr);
    std::vector<uint8_t> data(static_cast<uint8_t *>(bytes), static_cast<uint8_t *>(bytes) + size);
    memFree(bytes);
    char err[160] = "";
    ASSERT_EQ(camMatchClipsInstall(data.data(), size, err, sizeof err), 1) << err;
    for (int32_t n = 0; n <= CAM_CLIP_HIGHLIGHT_FIRST + 2; n++) {
        const CamClip *clip = camMatchMotionClip(n);
        ASSERT_NE(clip, nullptr) << n;
        MotCamPlayer p;
        camStartCameraMotion(&p, clip);
        float len = camClipLength(clip);
        EXPECT_GT(len, 60.0f) << n;
        const float start[3] = {p.pose.m[3][0], p.pose.m[3][1], p.pose.m[3][2]};
        motCamClipSetTime(&p, len);
        const float end[3] = {p.pose.m[3][0], p.pose.m[3][1], p.pose.m[3][2]};
        if (n < CAM_CLIP_HIGHLIGHT_FIRST) {
            EXPECT_LT(dist(start, end), 0.01f) << n;
        } else {
            EXPECT_LT(end[0], -12000.0f) << n;
            EXPECT_LT(end[1], -300.0f) << n;
            EXPECT_LT(start[1], end[1]) << n;   // the shot comes down toward the play
        }
    }
}

// Each skip bit keeps its own value of the view: bit 0 the clip planes,
// bit 1 the projection distance, bit 2 the view scale.
TEST_F(CamClipTest, EachSkipBitKeepsItsOwnValue)
{
    MotCamKey k = key(0, 0, -500, 0, 0, -500, 1000);
    k.nearZ = 70.0f, k.farZ = 9000.0f, k.fov = 1.0f, k.viewScale[0] = 2.0f;
    std::vector<uint8_t> bytes = motCamClipWrite({k}, 10.0f);
    CamClip clip = {bytes.data(), uint32_t(bytes.size())};
    const struct {
        uint32_t skip;
        float nearClip, proj, scale;
    } cases[] = {{1, 50.0f, 585.756f, 2.0f}, {2, 70.0f, 1430.0f, 2.0f}, {4, 70.0f, 585.756f, 1.0f}};
    for (const auto &c : cases) {
        MotCamPlayer p;
        camResetView();
        camStartCameraMotion(&p, &clip);
        camApplyViewRecord(&p, nullptr, 1.0f, 0.0f, 0, 0, c.skip);
        EXPECT_FLOAT_EQ(camViewLive()->nearClip, c.nearClip) << c.skip;
        EXPECT_NEAR(camGetProjectionDistance(), c.proj, 0.01f) << c.skip;
        EXPECT_EQ(camViewLive()->viewScale[0], c.scale) << c.skip;
    }
}

// The pose's extra matrix and translation scale: M turns and moves the clip
// camera in render space before the scale multiplies its translation row.
TEST_F(CamClipTest, PlacementTakesTheMatrixThenTheScale)
{
    GdMatrix shift;
    gfxMatrixIdentity(&shift);
    shift.m[3][0] = 4.0f, shift.m[3][1] = 2.0f, shift.m[3][2] = -6.0f;   // render units
    const struct {
        const GdMatrix *m;
        float scale;
        float eye[3];
    } cases[] = {
        {nullptr, 1.0f, {250.0f, -1000.0f, 0.0f}},
        {nullptr, 2.0f, {500.0f, -2000.0f, 0.0f}},
        {&shift, 1.0f, {230.0f, -990.0f, -30.0f}},
        {&shift, 2.0f, {460.0f, -1980.0f, -60.0f}},
    };
    for (const auto &c : cases) {
        MotCamPlayer p;
        camStartCameraMotion(&p, camMatchMotionClip(0));
        camApplyViewRecord(&p, c.m, c.scale, 50.0f, 0, 0, 7);
        float e[3];
        camGetEye(e);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(e[k], c.eye[k], 0.05f) << c.scale << " " << k;
    }
}

// The match camera's clip runs on past its length from its start, and
// stands still while no preset or move is evaluated.
TEST_F(CamClipTest, MatchClipLoopsAndWaitsForAMove)
{
    cutShotStart(19, 300);
    camMatch.clipTime = 150.0f;   // the path clip is 100 long
    camUpdate();
    EXPECT_FLOAT_EQ(camMatch.clipPlayer.time, 50.0f);
    EXPECT_FLOAT_EQ(camMatch.clipTime, 151.0f);
    camMatch.moveState = CAM_MOVE_NONE;
    camUpdate();
    EXPECT_FLOAT_EQ(camMatch.clipTime, 151.0f);
    const float computed[3] = {camMatch.eye.x, camMatch.eye.y, camMatch.eye.z};
    float e[3];
    camGetEye(e);
    EXPECT_EQ(dist(e, computed), 0.0f);
}

// Shots 17-19 without the reference point: the ramp waits until the replay
// is past frame 10, then grows by the replay speed a frame.
TEST_F(CamClipTest, HighlightClipRampStartsPastReplayFrameTen)
{
    const struct {
        uint16_t frame, counter;
    } cases[] = {{10, 0}, {11, 4}};
    for (const auto &c : cases) {
        HighlightShow &s = mtHighlightShow;
        s = HighlightShow{};
        s.shotId = 18;
        s.shotMode = 1;
        s.shotSpeed = 4;
        s.shotLens = 15.0f;
        s.replayPos = uint16_t(c.frame * 8);
        matchState.replaySpeed = 4;
        mtHighlightShotCamera();
        mtHighlightShotCamera();
        EXPECT_EQ(s.strengthCounter, c.counter) << c.frame;
        EXPECT_NEAR(s.camPoint[0], 0.1f * 5.0f * c.counter, 0.01f) << c.frame;
    }
}
