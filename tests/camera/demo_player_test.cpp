// The replay demo player: a playlist played clip by clip to its end, a
// stop ending the clip 16 frames on, a clip's recorded span, the pause
// holding the frame while the callback and camera run, a clip that is no
// whole ring image skipped, and the orbit camera's eye.
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "prg/camera/demo_camera.h"
#include "prg/camera/demo_player.h"
#include "prg/match/record/replay_ring.h"
#include "tests/camera/cam_fixture.h"

namespace {

struct Shown {
    int32_t clip, current, start, end;
};

std::map<uint32_t, std::vector<uint8_t>> s_files;
std::vector<Shown> s_shown;
int32_t s_allocs;

int32_t fakeQueue(uint32_t id, uint8_t *buffer, uint32_t capacity)
{
    auto it = s_files.find(id);
    uint32_t bytes = it == s_files.end() || it->second.size() > capacity ? 0 : uint32_t(it->second.size());
    if (bytes)
        std::memcpy(buffer, it->second.data(), bytes);
    rplDemoClipLoaded(bytes);
    return 1;
}
int32_t idle() { return 1; }
uint8_t *alloc(uint32_t n)
{
    s_allocs++;
    return new uint8_t[n];
}
void release(uint8_t *b)
{
    s_allocs--;
    delete[] b;
}
void onOff(int32_t) {}
void none() {}
void style(uint16_t) {}
bool bone(int32_t, int32_t, float *y)
{
    *y = -180.0f;
    return true;
}
void fade(int32_t, int32_t, int32_t) {}
void record(int32_t clip, int32_t current, int32_t start, int32_t end)
{
    s_shown.push_back({clip, current, start, end});
}

// A ring image whose frames first..last are recorded, the ball at x.
std::vector<uint8_t> clipImage(uint16_t first, uint16_t last, int16_t ballX)
{
    std::vector<uint8_t> image(RPL_IMAGE_BYTES);
    ReplayRing *ring = reinterpret_cast<ReplayRing *>(image.data());
    rplRingReset(ring);
    ring->recorded = 1;
    for (uint16_t f = first; f <= last; f++) {
        ring->frame[f].ball[0] = int16_t(ballX + f);
        ring->frame[f].ball[1] = -20;
        ring->frame[f].ball[2] = 0;
        for (ReplayActorRecord &a : ring->frame[f].actor)
            a.pos[0] = RPL_EMPTY_TAG;
    }
    return image;
}

class DemoPlayerTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        motActorsCreate();
        static const RplDemoServices fakes = {fakeQueue, idle, alloc, release, onOff, none, onOff,
                                              style, bone, none, none, fade};
        rplDemoServicesSet(&fakes);
        s_files.clear();
        s_shown.clear();
        s_allocs = 0;
        camDemo = DemoCameraState{};
        for (uint32_t i = 0; i < 10; i++) {
            m_clips[i] = ReplayDemoClip{};
            m_clips[i].fileId = 100 + i;
            s_files[100 + i] = clipImage(0, 299, 2000);
        }
        m_list = ReplayDemoPlaylist{m_clips, 10, 0};
    }
    void TearDown() override
    {
        if (rplDemo.buffer)
            release(rplDemo.buffer);
        rplDemoServicesSet(nullptr);
        rplDemo = ReplayDemoPlayer{};
        rplCursor = ReplayCursor{};
        rplRingReset(rplRing());
        CameraTest::TearDown();
    }
    // Steps until the player reports the end (or the frame budget runs out).
    static int32_t runToEnd(int32_t budget = 40000)
    {
        int32_t frames = 0;
        while (!rplDemoStep() && frames < budget)
            frames++;
        return frames;
    }
    // The clips whose first frame was shown, in order.
    static std::vector<int32_t> clipsStarted()
    {
        std::vector<int32_t> out;
        for (size_t i = 0; i < s_shown.size(); i++)
            if (i == 0 || s_shown[i].clip != s_shown[i - 1].clip)
                out.push_back(s_shown[i].clip);
        return out;
    }
    ReplayDemoClip m_clips[10];
    ReplayDemoPlaylist m_list;
};

TEST_F(DemoPlayerTest, PlaysEveryClipOnceAndFinishes)
{
    rplDemoStart(RPL_DEMO_ATTRACT, &m_list, record);
    EXPECT_EQ(s_allocs, 1);
    int32_t frames = runToEnd();
    EXPECT_EQ(clipsStarted(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_LT(frames, 40000);
    EXPECT_EQ(camState.mode, MT_CAM_MODE_ATTRACT_DEMO);
    // Three-quarter speed: 299 frames of clip take 299 x 8 / 6 frames.
    size_t perClip = 0;
    for (const Shown &s : s_shown)
        perClip += s.clip == 0;
    EXPECT_EQ(perClip, 1u + (299 * 8 + 5) / 6);
    EXPECT_EQ(s_allocs, 0);   // the buffer freed
    EXPECT_EQ(rplDemo.playlist, nullptr);
    EXPECT_EQ(gameSettings.highlightShowActive, 1);
}

TEST_F(DemoPlayerTest, StopEndsTheClipSixteenFramesOn)
{
    struct Case {
        uint16_t last;       // the clip's last recorded frame
        int32_t  stopAt;     // the frame index at the stop request
        bool     clipEndFirst;
    } cases[] = {{299, 100, false}, {120, 110, true}};
    for (const Case &c : cases) {
        s_shown.clear();
        for (uint32_t i = 0; i < 10; i++)
            s_files[100 + i] = clipImage(0, c.last, 2000);
        rplDemoStart(RPL_DEMO_ATTRACT, &m_list, record);
        while (s_shown.empty() || s_shown.back().current < c.stopAt)
            ASSERT_EQ(rplDemoStep(), 0);
        rplDemoStopSoon();
        ASSERT_EQ(rplDemoStep(), 0);
        int32_t applied = s_shown.back().current;
        int32_t endsAt = c.clipEndFirst ? c.last : applied + 16;
        EXPECT_EQ(s_shown.back().end, endsAt);
        runToEnd();
        EXPECT_EQ(clipsStarted(), std::vector<int32_t>{0});
        EXPECT_EQ(s_shown.back().current, endsAt);
        EXPECT_EQ(s_allocs, 0);
    }
}

TEST_F(DemoPlayerTest, ClipPlaysItsRecordedSpanAndEntryBounds)
{
    struct Case {
        uint16_t first, last, entryStart, entryEnd;
        int32_t  start, end;
    } cases[] = {
        {40, 180, 0, 0, 40, 180},      // fewer than 300 frames recorded
        {40, 180, 60, 150, 60, 150},   // the entry narrows the span
        {40, 180, 20, 250, 40, 180},   // but never widens it
    };
    for (const Case &c : cases) {
        s_shown.clear();
        s_files[100] = clipImage(c.first, c.last, 2000);
        m_clips[0].startFrame = c.entryStart;
        m_clips[0].endFrame = c.entryEnd;
        ReplayDemoPlaylist one{m_clips, 1, 0};
        rplDemoStart(RPL_DEMO_ATTRACT, &one, record);
        runToEnd();
        ASSERT_FALSE(s_shown.empty());
        EXPECT_EQ(s_shown.front().start, c.start);
        EXPECT_EQ(s_shown.front().current, c.start);
        EXPECT_EQ(s_shown.back().current, c.end);
        EXPECT_EQ(s_shown.back().end, c.end);
    }
}

TEST_F(DemoPlayerTest, PauseHoldsTheFrameWhileCallbackAndCameraRun)
{
    rplDemoStart(RPL_DEMO_ATTRACT, &m_list, record);
    while (s_shown.size() < 20)
        rplDemoStep();
    rplDemoSetPaused(1);
    EXPECT_EQ(rplDemoIsPaused(), 1);
    int32_t held = s_shown.back().current;
    uint32_t camPos = camDemo.position;
    for (int32_t i = 0; i < 30; i++)
        rplDemoStep();
    EXPECT_EQ(s_shown.size(), 50u);
    EXPECT_EQ(s_shown.back().current, held);
    EXPECT_EQ(camDemo.position, camPos + 30 * 6);   // the camera still moves
    rplDemoSetPaused(0);
    rplDemoStep();
    rplDemoStep();
    EXPECT_GT(s_shown.back().current, held);
    rplDemoStopSoon();
    runToEnd();
}

TEST_F(DemoPlayerTest, ClipThatIsNoWholeRingIsSkipped)
{
    s_files[102].resize(RPL_IMAGE_BYTES - 4);     // short
    s_files.erase(104);                           // missing
    s_files[106] = clipImage(0, 0, 0);            // nothing recorded...
    rplRingReset(reinterpret_cast<ReplayRing *>(s_files[106].data()));
    rplDemoStart(RPL_DEMO_ATTRACT, &m_list, record);
    runToEnd();
    EXPECT_EQ(clipsStarted(), (std::vector<int32_t>{0, 1, 3, 5, 7, 8, 9}));
    EXPECT_EQ(s_allocs, 0);
}

TEST_F(DemoPlayerTest, LoopingPlaylistStartsOverAndOrbitCircles)
{
    m_clips[0].eyeActor = 23;      // actor 0's slot, empty: the ball
    m_clips[0].targetActor = 23;
    m_clips[0].orbitDistance = 100;   // raised to 512
    m_clips[0].orbitAngle = 0;
    ReplayDemoPlaylist one{m_clips, 1, 0};
    rplDemoStart(1, &one, record);
    while (clipsStarted().size() < 3 && s_shown.size() < 5000)
        rplDemoStep();
    EXPECT_EQ(clipsStarted(), (std::vector<int32_t>{0}));   // one clip, shown again and again
    int32_t starts = 0;
    for (const Shown &s : s_shown)
        starts += s.current == 0;
    EXPECT_GE(starts, 2);
    camState.mode = MT_CAM_MODE_CLOSE_UP_DEMO;
    ballObject.posX = 1000.0f, ballObject.posZ = 500.0f, ballObject.posY = -30.0f;
    rplDemoOrbitCamera();
    // Angle 0x4000: a quarter turn, the eye 512 along +x of the ball.
    EXPECT_NEAR(camGetEyeX(), 1512.0f, 0.01f);
    EXPECT_NEAR(camGetEyeY(), -64.0f - 512.0f / 6.0f, 0.01f);
    EXPECT_NEAR(camGetEyeZ(), 500.0f, 0.01f);
    EXPECT_LE(camGetTargetY(), -128.0f);
    rplDemoStopSoon();
    runToEnd();
}

// The attract playlists: n modulo 8 picks the clip group in the order
// 0, 1, 6, 2, 3, 7, 4, 5; group g holds ten consecutive clips from
// 0x11715 + 10 g, and the last clip of groups 0-5 follows one player.
TEST(DemoPlaylists, GroupsIdsAndTheFollowedPlayers)
{
    const uint8_t group[8] = {0, 1, 6, 2, 3, 7, 4, 5};
    const uint8_t follows[8] = {11, 22, 6, 20, 9, 18, 0, 0};
    for (int32_t n = 0; n < 9; n++) {
        const ReplayDemoPlaylist *list = rplDemoAttractPlaylist(n);
        uint32_t g = group[n % 8];
        ASSERT_EQ(list->count, 10) << n;
        EXPECT_EQ(list->flag, 0) << n;
        for (int32_t c = 0; c < 10; c++) {
            const ReplayDemoClip &e = list->clips[c];
            EXPECT_EQ(e.fileId, 0x11715u + 10 * g + uint32_t(c)) << n << " " << c;
            bool follower = c == 9 && g < 6;
            EXPECT_EQ(e.eyeActor, follower ? 4 : 0) << n << " " << c;
            EXPECT_EQ(e.targetActor, follower ? follows[g] : 0) << n << " " << c;
            EXPECT_EQ(e.swapped | e.startFrame | e.endFrame | e.orbitDistance | e.orbitAngle, 0u) << n << " " << c;
        }
    }
}

// The orbit camera's target height: two thirds of the bone's height
// blended with nine parts of the last target height, never below 128 high.
TEST_F(DemoPlayerTest, OrbitTargetHeightBlendsWithTheLastOne)
{
    struct Case {
        uint8_t target;   // 5: a player (his bone at -180), 23: the ball
        float   lastY, ballY, wantY;
    } cases[] = {
        {5, -300.0f, 0.0f, (2.0f * -180.0f / 3.0f + 9.0f * -300.0f) / 10.0f},
        {5, -100.0f, 0.0f, -128.0f},
        {23, -300.0f, -600.0f, (2.0f * -600.0f / 3.0f + 9.0f * -300.0f) / 10.0f},
    };
    motPlayers[5].posX = 700.0f, motPlayers[5].posZ = -400.0f;
    ballObject.posX = 1000.0f, ballObject.posZ = 500.0f;
    m_clips[0].eyeActor = 5;
    ReplayDemoPlaylist one{m_clips, 1, 0};
    rplDemo.playlist = &one;
    for (const Case &c : cases) {
        m_clips[0].targetActor = c.target;
        ballObject.posY = c.ballY;
        camSetTarget(0.0f, c.lastY, 0.0f);
        rplDemoOrbitCamera();
        EXPECT_NEAR(camGetTargetY(), c.wantY, 0.001f) << int(c.target) << " " << c.lastY;
        EXPECT_FLOAT_EQ(camGetTargetX(), c.target == 5 ? 700.0f : 1000.0f);
    }
    EXPECT_FLOAT_EQ(camGetProjectionDistance(), 1125.0f);
    rplDemo.playlist = nullptr;
}

}  // namespace
