// The main function on the fake platform: guards, window, loop, shut-down.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "shell_fixture.h"

namespace {

using Main = ShellTest;

int g_frames;
int g_closeAfter;

// Counts frames through the pad service and closes the window when told.
void countFrames()
{
    // The equality holds on a single frame, so the close event is pushed once even if more frames
    // follow.
    if (++g_frames == g_closeAfter) {
        PlatEvent ev{};
        ev.kind = PLAT_EV_CLOSE;
        platFakePushEvent(ev);
    }
}

TEST_F(Main, RunsFramesAndEndsThroughTheShutdownList)
{
    // Both counters are globals and keep their values between tests, so they are set before each
    // use.
    g_frames = 0;
    g_closeAfter = 30;
    g_sysFrameServices.padService = countFrames;
    // Starts as true, so the check below also fails if the refresh-rate hook is not called at all.
    bool shownBeforeStartup = true;
    // The hook is a lambda without captures, so it reaches the local through this static pointer,
    // which is valid only while this test runs.
    static bool *shown;
    shown = &shownBeforeStartup;
    g_sysGfxHooks.setRefreshRate = [](uint32_t) { *shown = platFake()->windowShown; };

    EXPECT_EQ(sysMain(), 0);

    EXPECT_FALSE(shownBeforeStartup);   // hidden until start-up is done
    EXPECT_TRUE(m_fake->screenSaverOff);
    EXPECT_EQ(m_fake->clientW, 640);
    EXPECT_EQ(m_fake->clientH, 480);
    // Exactly 30: the close event pushed in frame 30 lets no further frame reach the pad service.
    EXPECT_EQ(g_frames, 30);
    EXPECT_EQ(m_fake->shutdowns, 1);
    EXPECT_EQ(m_fake->boxCount, 0);
    std::vector<std::string> names = traceNames();
    auto clear = std::find(names.begin(), names.end(), "gfxClearRunning");
    ASSERT_NE(clear, names.end());
    // Chat is released directly after the running flag is cleared, and timeEndPeriod closes the
    // list.
    EXPECT_EQ(*(clear + 1), "sysChatRelease");
    EXPECT_EQ(names.back(), "timeEndPeriod");
    // Frames were paced by the null present on the fake clock.
    EXPECT_GE(m_fake->clockNs, 28u * 1000000000u / 60);
}

TEST_F(Main, QuitFlagEndsAfterThePass)
{
    // Asks for the end from inside a frame; the shut-down list must still run once and in full.
    g_sysFrameServices.padService = [] { sysRequestQuit(1); };
    EXPECT_EQ(sysMain(), 0);
    EXPECT_EQ(m_fake->shutdowns, 1);
    EXPECT_EQ(traceNames().back(), "timeEndPeriod");
}

TEST_F(Main, SecondInstanceEndsQuietly)
{
    // An flock belongs to the open file description, not to the process, so a lock taken through
    // this descriptor blocks sysMain as another instance's would.
    int fd = open((installDir() + ".touchline.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(sysMain(), 0);
    // The lock is tested before the window is made, so the second instance has nothing to shut
    // down and shows no message.
    EXPECT_FALSE(m_fake->windowCreated);
    EXPECT_EQ(m_fake->boxCount, 0);
    EXPECT_EQ(m_fake->shutdowns, 0);
    close(fd);
}

TEST_F(Main, RefusalsAndWindowFailures)
{
    // No registry file: not installed.
    unlink((m_dir + "/registry.ini").c_str());
    // Each refusal leaves sysMain as a thrown FatalCalled; a normal return runs into FAIL.
    try {
        sysMain();
        FAIL();
    } catch (const FatalCalled &f) {
        EXPECT_EQ(f.code, SYS_FATAL_CODE_REFUSAL);
        EXPECT_STREQ(f.what(), "The game is not properly installed.");
    }
    // Installed, but with no text language: nothing could be shown.
    writeRegistry("installdir=" + installDir() + "\nlang_e=1\n");
    try {
        sysMain();
        FAIL();
    } catch (const FatalCalled &f) {
        EXPECT_EQ(f.code, SYS_FATAL_CODE_REFUSAL);
        EXPECT_STREQ(f.what(), "The game is not properly installed.");
    }
    // A complete registry again, so the next refusal can come only from the locks.
    writeRegistry("installdir=" + installDir() + "\nlang_e=1\ntext_e=1\n");

    // The settings program holds its lock while another instance runs.
    int game = open((installDir() + ".touchline.lock").c_str(), O_RDWR | O_CREAT, 0644);
    int tool = open((installDir() + ".settings.lock").c_str(), O_RDWR | O_CREAT, 0644);
    // The game lock alone ends sysMain quietly, as the test above shows. With the settings lock
    // held as well, it becomes a refusal with a message.
    ASSERT_EQ(flock(game, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(flock(tool, LOCK_EX | LOCK_NB), 0);
    try {
        sysMain();
        FAIL();
    } catch (const FatalCalled &f) {
        EXPECT_STREQ(f.what(), "This program cannot be started if \"Settings\" is performing.");
    }
    // Frees only the game lock; the settings lock stays held through the next start.
    close(game);
    // The settings program alone does not stop a first start: the window fails next.
    m_fake->windowCreateOk = false;
    try {
        sysMain();
        FAIL();
    } catch (const FatalCalled &f) {
        EXPECT_STREQ(f.what(), "Fatal error has occured. (init window)");
    }
    close(tool);
    // Drops the instance lock, since the throw skipped the normal end of sysMain, so the next call
    // is a first start again.
    platInstanceUnlock();
    // windowCreateOk is still false, so getting the "init class" text shows that this step is
    // checked before the window is created.
    m_fake->initOk = false;
    try {
        sysMain();
        FAIL();
    } catch (const FatalCalled &f) {
        EXPECT_STREQ(f.what(), "Fatal error has occured. (init class)");
    }
}

TEST_F(Main, WindowEvents)
{
    // Calls the handler directly, without the event queue, so each effect can be checked right
    // after its event.
    auto send = [](PlatEventKind kind, PlatKey key = PLAT_KEY_OTHER, bool alt = false) {
        PlatEvent ev{};
        ev.kind = kind;
        ev.key = key;
        ev.alt = alt;
        sysHandleEvent(ev);
    };
    // Starts with the cursor marked as shown, so the mouse move has something to hide.
    g_sysShell.cursorShown = 1;
    send(PLAT_EV_MOUSEMOVE);
    EXPECT_FALSE(m_fake->cursorShown);
    EXPECT_EQ(g_sysShell.cursorShown, 0);
    send(PLAT_EV_MOUSELEAVE);
    EXPECT_TRUE(m_fake->cursorShown);

    send(PLAT_EV_SYSKEY, PLAT_KEY_RETURN, true);
    EXPECT_TRUE(m_fake->fullScreen);
    send(PLAT_EV_MAXIMIZE);
    EXPECT_FALSE(m_fake->fullScreen);
    send(PLAT_EV_SYSKEY, PLAT_KEY_F10);
    // F11 shows the frame meter and hides it again.
    g_sysShell.frameMeterShown = 0;
    send(PLAT_EV_SYSKEY, PLAT_KEY_F11);
    EXPECT_EQ(g_sysShell.frameMeterShown, 1);
    send(PLAT_EV_SYSKEY, PLAT_KEY_F11);
    EXPECT_EQ(g_sysShell.frameMeterShown, 0);
    sysTraceClear();
    send(PLAT_EV_EXPOSED);
    EXPECT_EQ(traceNames(), std::vector<std::string>{"gfxWindowExposed"});
    sysTraceClear();
    send(PLAT_EV_SYSKEY, PLAT_KEY_F4, true);
    EXPECT_EQ(traceNames(), std::vector<std::string>{"gfxClearRunning"});
    PlatEvent ev;
    // Alt+F4 does not end the program by itself: it clears the running flag and queues a quit
    // event, which is read back here.
    ASSERT_TRUE(platPollEvent(&ev));
    EXPECT_EQ(ev.kind, PLAT_EV_QUIT);
}

TEST(Shell, LocalTimeBcdAndLatch)
{
    uint8_t rec[8];
    // Neither half of 0xEE is a decimal digit, so a byte left unwritten fails the digit check
    // below.
    std::fill(std::begin(rec), std::end(rec), 0xEE);
    ASSERT_EQ(sysLocalTimeBcd(rec), 1);
    EXPECT_EQ(rec[0], 0);
    EXPECT_EQ(rec[4], 0xEE);   // left as it was
    // Index 4 is left out because it keeps its filler. In BCD each half byte holds one decimal
    // digit, so 59 is stored as 0x59.
    for (int i : {1, 2, 3, 5, 6, 7})
        EXPECT_TRUE((rec[i] & 0x0F) <= 9 && (rec[i] >> 4) <= 9) << i;

    // Collected before the latch is enabled, so it must not show up in the value read below.
    sysAnyButtonLatchCollect(0x10);
    sysAnyButtonLatchEnable(1);
    EXPECT_EQ(sysAnyButtonLatchGet(), 0);
    sysAnyButtonLatchCollect(0x10);
    sysAnyButtonLatchCollect(0x01);
    sysAnyButtonLatchEnable(0);
    sysAnyButtonLatchCollect(0x80);
    // Bits are joined with OR while the latch is on: 0x10 | 0x01 = 0x11. The 0x80 comes after it
    // is switched off and is dropped, while the collected value stays readable.
    EXPECT_EQ(sysAnyButtonLatchGet(), 0x11);
}

}  // namespace
