// Movie files, the player's hand-off and the FFmpeg decoder, headless: the
// opening movie is made by the same code as mkdata's and played on the
// OpenGL device (SDL offscreen), with its sound on SDL's dummy driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

#include "gd/gl.h"
#include "prg/frontend/movie_ff.h"
#include "gfx/gfx.h"
#include "gfx/gfx_movie.h"
#include "tests/support/testkit.h"

namespace {

std::string tempPath(const char *name)
{
    const char *dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/tl_movie_" + std::to_string(getpid()) + "_" + name;
}

void writeFile(const std::string &path, const std::vector<uint8_t> &bytes)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

std::vector<uint8_t> randomBytes(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto &b : v)
        b = uint8_t(rng());
    return v;
}

// The opening movie, made once for the whole run.
const std::vector<uint8_t> &openingMovie()
{
    static std::vector<uint8_t> file;
    if (file.empty()) {
        EXPECT_EQ(frontOpeningMovieMake(&file), 0);
    }
    return file;
}

}  // namespace

// ------------------------------------------------------------ file format

TEST(MovieFile, ScrambledDataReadsBackAtAnyPositionAndChunking)
{
    std::vector<uint8_t> plain = randomBytes(3 * MOVIE_TABLE_SIZE + 123, 7);
    std::vector<uint8_t> file;
    gfxMovieScramble(plain.data(), plain.size(), 0xdeadbeefu, &file);
    ASSERT_EQ(file.size(), MOVIE_HEADER_SIZE + plain.size());
    // The data really is scrambled.
    EXPECT_NE(0, std::memcmp(file.data() + MOVIE_HEADER_SIZE, plain.data(), 64));
    std::string path = tempPath("roundtrip");
    writeFile(path, file);

    MovieFileStream *s = gfxMovieStreamOpen(path.c_str());
    ASSERT_TRUE(s);
    uint64_t avail = 99;
    EXPECT_EQ(gfxMovieStreamSize(s, &avail), plain.size());
    EXPECT_EQ(avail, 0u);

    // Odd chunk sizes from the start: every byte comes back.
    std::vector<uint8_t> back;
    uint8_t buf[8192];
    uint32_t got = 0, chunk = 1;
    while (gfxMovieStreamRead(s, buf, chunk, &got) == 0 && got) {
        back.insert(back.end(), buf, buf + got);
        chunk = chunk * 7 % 997 + 1;
    }
    EXPECT_EQ(back, plain);

    // Reads that start off the table's grid, one crossing its end.
    struct { uint64_t pos; uint32_t n; } cases[] = {{4094, 4}, {4095, 1}, {1, 4096}, {8191, 3}, {4096, 8}};
    for (const auto &c : cases) {
        ASSERT_EQ(gfxMovieStreamSetPointer(s, c.pos), 0);
        ASSERT_EQ(gfxMovieStreamRead(s, buf, c.n, &got), 0);
        ASSERT_EQ(got, c.n);
        EXPECT_EQ(0, std::memcmp(buf, plain.data() + c.pos, c.n)) << "at " << c.pos;
        EXPECT_EQ(gfxMovieStreamTell(s), c.pos + c.n);
    }
    // The count is cut to what is left; past the end is refused.
    ASSERT_EQ(gfxMovieStreamSetPointer(s, plain.size() - 5), 0);
    ASSERT_EQ(gfxMovieStreamRead(s, buf, 100, &got), 0);
    EXPECT_EQ(got, 5u);
    EXPECT_EQ(gfxMovieStreamSetPointer(s, plain.size() + 1), 1);
    gfxMovieStreamClose(s);
    std::remove(path.c_str());
}

TEST(MovieFile, BadHeadersAreRefused)
{
    std::vector<uint8_t> good;
    gfxMovieScramble(nullptr, 0, 0x01020304u, &good);
    uint8_t table[MOVIE_TABLE_SIZE + 4];
    ASSERT_EQ(gfxMovieHeaderCheck(good.data(), table), 0);

    struct { const char *what; size_t flip; } flips[] = {
        {"first byte", 0}, {"middle", 0x4000}, {"last byte", MOVIE_HEADER_SIZE - 1},
        {"a seed byte", g_movieKey.seedPos[2]},
    };
    for (const auto &f : flips) {
        std::vector<uint8_t> bad = good;
        bad[f.flip] ^= 0x40;
        EXPECT_EQ(gfxMovieHeaderCheck(bad.data(), table), 1) << f.what;
        std::string path = tempPath("flip");
        writeFile(path, bad);
        EXPECT_EQ(gfxMovieStreamOpen(path.c_str()), nullptr) << f.what;
        std::remove(path.c_str());
    }
    std::string shortPath = tempPath("short");
    writeFile(shortPath, std::vector<uint8_t>(good.begin(), good.end() - 1));
    EXPECT_EQ(gfxMovieStreamOpen(shortPath.c_str()), nullptr);
    std::remove(shortPath.c_str());
    EXPECT_EQ(gfxMovieStreamOpen(tempPath("missing").c_str()), nullptr);
    EXPECT_EQ(gfxMovieStreamOpen("/"), nullptr);
}

TEST(MoviePlayer, VolumeAndMediaTypes)
{
    struct { float v; int32_t cb; } vols[] = {{1.0f, 0}, {0.5f, -1000}, {0.7f, -514}, {0.0f, -10000}, {-1.0f, -10000},
                                              {0.25f, -2000}};
    for (const auto &c : vols)
        EXPECT_EQ(gfxMovieVolumeCentibels(c.v), c.cb) << c.v;
    EXPECT_EQ(gfxMovieMediaCheck(MOVIE_SUB_RGB32), 0);
    EXPECT_EQ(gfxMovieMediaCheck(MOVIE_SUB_RGB565), 0);
    EXPECT_EQ(gfxMovieMediaCheck(MOVIE_SUB_RGB555), 0);
    EXPECT_EQ(gfxMovieMediaCheck(MOVIE_SUB_RGB24), 1);
    EXPECT_EQ(gfxMovieMediaCheck(MOVIE_SUB_OTHER), 1);
}

// ------------------------------------------------------------ playing

namespace {

class MoviePlayTest : public ::testing::Test {
protected:
    std::string path;

    void SetUp() override
    {
        ASSERT_TRUE(tkGlStart(512, 448, nullptr));
        gfxPresentFrame();
        gfxMovieSetDecoder(frontMovieDecoder());
        ASSERT_EQ(gfxMovieInit(), 0);
        EXPECT_EQ(gfxMovieInit(), 1);
        path = tempPath("opmov");
        writeFile(path, openingMovie());
    }

    void TearDown() override
    {
        gfxMovieShutdown();
        gfxMovieSetDecoder(nullptr);
        tkGlStop();
        std::remove(path.c_str());
    }

    // One frame of the attract cycle's movie loop: clear, step, present.
    void frame()
    {
        gfxBeginSceneIfIdle();
        gfxGetDevice()->clear(GD_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
        gfxMovieUpdate();
        gfxPresentFrame();
    }
};

}  // namespace

TEST_F(MoviePlayTest, OpeningMoviePlaysInItsRectangleAndEnds)
{
    // The attract cycle's rectangle: full width, the middle two thirds.
    const float w = 512, h = 448;
    gfxMovieSetVolume(0.7f);
    gfxMovieSetRect(0, h / 6, w, h - h / 6);
    ASSERT_EQ(gfxMoviePlay(path.c_str()), 0);
    EXPECT_EQ(gfxMovieGetState(), MOVIE_RUNNING);
    EXPECT_EQ(gfxMovieVideoWidth(), OPENING_W);
    EXPECT_EQ(gfxMovieVideoHeight(), OPENING_H);

    auto t0 = std::chrono::steady_clock::now();
    while (gfxMovieGetState() == MOVIE_RUNNING && gfxMovieFramesShown() < OPENING_FRAMES / 2 &&
           std::chrono::steady_clock::now() - t0 < std::chrono::seconds(30))
        frame();
    ASSERT_GE(gfxMovieFramesShown(), uint32_t(OPENING_FRAMES / 2));

    std::vector<uint8_t> px;
    uint32_t pw = 0, ph = 0;
    ASSERT_EQ(gfxGetDevice()->readPixels(nullptr, &px, &pw, &ph), GD_OK);
    ASSERT_EQ(pw, 512u);
    auto at = [&](int x, int y) { return &px[(size_t(y) * pw + size_t(x)) * 4]; };
    // Above and below the rectangle stays black.
    EXPECT_LT(at(256, 20)[0] + at(256, 20)[1] + at(256, 20)[2], 30);
    EXPECT_LT(at(256, 430)[0] + at(256, 430)[1] + at(256, 430)[2], 30);
    // The bars fill the upper half of the picture, the right way up.
    const int top = int(h / 6), rectH = int(h - h / 6) - top;
    for (int bar = 0; bar < OPENING_BARS; bar++) {
        uint8_t want[3];
        frontOpeningBarColour(bar, want);
        const uint8_t *got = at(bar * 64 + 32, top + rectH / 4);
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(got[c], want[c], 24) << "bar " << bar << " channel " << c;
    }
    // The pitch below is green.
    const uint8_t *pitch = at(40, top + rectH * 7 / 8);
    EXPECT_GT(pitch[1], pitch[0] + 40);

    // The movie ends by itself; the time limit only guards the loop.  The
    // playback is paced by the wall clock and the decoder drops the pictures
    // that come due before the player is set up, so neither its length nor
    // its count of shown frames says anything on a loaded machine.
    while (gfxMovieGetState() == MOVIE_RUNNING && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(30))
        frame();
    EXPECT_EQ(gfxMovieGetState(), MOVIE_ENDED);
    EXPECT_EQ(gfxMovieStop(), 0);
    EXPECT_EQ(gfxMovieTexture(), nullptr);
}

TEST_F(MoviePlayTest, FilesThatCannotPlayAreSkipped)
{
    const std::vector<uint8_t> &good = openingMovie();
    std::vector<uint8_t> flipped = good;
    flipped[0x1234] ^= 1;
    std::vector<uint8_t> truncated(good.begin(), good.begin() + MOVIE_HEADER_SIZE + 300);
    std::vector<uint8_t> noise;
    std::vector<uint8_t> junk = randomBytes(20000, 3);
    gfxMovieScramble(junk.data(), junk.size(), 99, &noise);
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + MOVIE_HEADER_SIZE);

    struct { const char *what; const std::vector<uint8_t> *bytes; } cases[] = {
        {"flipped header byte", &flipped}, {"truncated stream", &truncated},
        {"noise after a good header", &noise}, {"header only", &headerOnly}, {"missing", nullptr},
    };
    for (const auto &c : cases) {
        std::string p = tempPath("bad");
        if (c.bytes)
            writeFile(p, *c.bytes);
        auto t0 = std::chrono::steady_clock::now();
        if (gfxMoviePlay(p.c_str()) == 0) {
            // Some broken streams still open: they must end by themselves.
            while (gfxMovieGetState() == MOVIE_RUNNING &&
                   std::chrono::steady_clock::now() - t0 < std::chrono::seconds(5))
                frame();
            EXPECT_NE(gfxMovieGetState(), MOVIE_RUNNING) << c.what;
        }
        if (c.bytes == &flipped || !c.bytes || c.bytes == &headerOnly) {
            EXPECT_EQ(gfxMovieGetState(), MOVIE_IDLE) << c.what << " must be refused";
        }
        gfxMovieStop();
        std::remove(p.c_str());
    }
    // Without a decoder every movie is skipped.
    gfxMovieSetDecoder(nullptr);
    EXPECT_EQ(gfxMoviePlay(path.c_str()), 1);
}

TEST_F(MoviePlayTest, StoppingMidMovieAndPlayingAgain)
{
    for (int i = 0; i < 12; i++) {
        ASSERT_EQ(gfxMoviePlay(path.c_str()), 0) << i;
        for (int f = 0; f < i % 4; f++)
            frame();
        gfxMovieStop();
        EXPECT_EQ(gfxMovieTexture(), nullptr);
    }
    // Shut down while running.
    ASSERT_EQ(gfxMoviePlay(path.c_str()), 0);
    frame();
}

namespace {

// `bytes`, then zeros up to `total` bytes that take no room on disk.
void writePadded(const std::string &path, const std::vector<uint8_t> &bytes, off_t total)
{
    writeFile(path, bytes);
    ASSERT_EQ(truncate(path.c_str(), total), 0);
}

// CPU seconds, not wall seconds: searching the noise through costs seconds
// of CPU, while a loaded machine stretches the wall time of a quick give-up
// just as much.  The set-up runs on the calling thread; a stop that waited
// for the decoder's search would show as that thread's CPU in the process's.
double cpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

TEST_F(MoviePlayTest, LongNoiseNeitherDelaysTheStartNorTheStop)
{
    // Just under the size limit: searched through, these take seconds.
    const off_t total = off_t(GFX_MOVIE_MAX_BYTES) - 1;
    const std::vector<uint8_t> &good = openingMovie();
    std::string p = tempPath("long");

    // A good header and nothing but noise: the set-up gives up after its
    // share of the file.
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + MOVIE_HEADER_SIZE);
    writePadded(p, headerOnly, total);
    double t0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    EXPECT_EQ(gfxMoviePlay(p.c_str()), 1);
    EXPECT_LT(cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - t0, 1.0) << "the set-up read the noise through";

    // The start of the movie, then the noise: it plays, and a stop while the
    // decoder searches the noise is honoured at once.
    std::vector<uint8_t> start(good.begin(), good.begin() + MOVIE_HEADER_SIZE + (good.size() - MOVIE_HEADER_SIZE) / 3);
    writePadded(p, start, total);
    t0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    ASSERT_EQ(gfxMoviePlay(p.c_str()), 0);
    EXPECT_LT(cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - t0, 1.0) << "the set-up read the noise through";
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    t0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    EXPECT_EQ(gfxMovieStop(), 0);
    EXPECT_LT(cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - t0, 1.0) << "the stop waited for the search";
    std::remove(p.c_str());
}

// ------------------------------------------------------------ the attract loop

#include <filesystem>

#include "plat/plat_fake.h"
#include "plat/plat_sys.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_movie.h"
#include "shell/shell_settings.h"

namespace {

// The movie in <temp install>/dat/opmov, named by a registry file.
class AttractMovieTest : public MoviePlayTest {
protected:
    std::string dir, oldCwd;

    void SetUp() override
    {
        MoviePlayTest::SetUp();
        if (HasFatalFailure())
            return;
        char tmpl[] = "/tmp/tl_opmov_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        std::filesystem::create_directories(dir + "/dat");
        writeFile(dir + "/dat/opmov", openingMovie());
        FILE *f = std::fopen((dir + "/registry.ini").c_str(), "w");
        ASSERT_TRUE(f);
        std::fprintf(f, "[HKLM\\SOFTWARE\\DAREVARA8VO\\RO8ZO]\ninstalldir=%s/\n", dir.c_str());
        std::fclose(f);
        platRegistrySetPath((dir + "/registry.ini").c_str());
        platFakeReset();
        sysSettingsReset();
        char cwd[4096];
        oldCwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
        sysInstallDir();
        sysHooksReset();
        g_sysShell.quitFlag = 0;
        g_sysGfxHooks.presentFrame = [](uint32_t) { gfxPresentFrame(); };
        sysAnyButtonLatchEnable(0);
    }

    void TearDown() override
    {
        platRegistrySetPath(nullptr);
        sysSettingsReset();
        sysHooksReset();
        g_sysShell.quitFlag = 0;
        if (chdir(oldCwd.c_str()) != 0)
            ADD_FAILURE() << "cannot go back to " << oldCwd;
        std::filesystem::remove_all(dir);
        MoviePlayTest::TearDown();
    }
};

}  // namespace

TEST_F(AttractMovieTest, ALatchedButtonSkipsOneMovie)
{
    sysAnyButtonLatchEnable(1);
    sysAnyButtonLatchCollect(1u << 14);
    sysAnyButtonLatchEnable(0);
    sysMovieSetup();
    sysMoviePlay();
    EXPECT_EQ(gfxMovieFramesShown(), 0u);
    EXPECT_EQ(sysAnyButtonLatchGet(), 0);
    // The next pass plays; a quit seen during it ends the program only
    // after the loop, through the quit flag.
    PlatEvent quit{};
    quit.kind = PLAT_EV_QUIT;
    platFakePushEvent(quit);
    sysMoviePlay();
    EXPECT_EQ(g_sysShell.quitFlag, 1);
    EXPECT_EQ(gfxMovieGetState(), MOVIE_IDLE);
    EXPECT_EQ(gfxMovieTexture(), nullptr);
}

TEST_F(AttractMovieTest, PlaysToTheEndInOneCall)
{
    sysMovieSetup();
    auto t0 = std::chrono::steady_clock::now();
    sysMoviePlay();
    EXPECT_GE(gfxMovieFramesShown(), uint32_t(OPENING_FRAMES - 5));
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(2500));
    EXPECT_EQ(g_sysShell.quitFlag, 0);
}
