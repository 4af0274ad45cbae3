// SDL2 back end under the offscreen driver: hidden window, events that
// never block, quit requests and boxes that fall back to stderr.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <unistd.h>

#include "plat/plat_fake.h"
#include "plat/plat_sdl.h"

namespace {

int g_hookEvents;
bool g_setupBeforeWindow;

// SDL ends each pump's batch with a marker, so an event pushed after a
// poll may only come with the next one.
bool pollFor(PlatEventKind kind)
{
    PlatEvent ev;
    for (int i = 0; i < 3; i++)
        if (platPollEvent(&ev))
            return ev.kind == kind;
    return false;
}

TEST(SdlBackEnd, WindowEventsAndQuit)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platSdlInstall();
    EXPECT_STREQ(platGetOps()->name, "sdl");
    platSdlSetWindowSetupHook([] { g_setupBeforeWindow = platSdlWindow() == nullptr; });
    platSdlSetEventHook([](const SDL_Event *) { g_hookEvents++; });

    ASSERT_TRUE(platInit());
    ASSERT_TRUE(platWindowCreate(640, 480, "test"));
    EXPECT_TRUE(g_setupBeforeWindow);
    SDL_Window *w = platSdlWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(platWindowNative(), static_cast<void *>(w));
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN);
    int cw = 0, ch = 0;
    SDL_GetWindowSize(w, &cw, &ch);
    EXPECT_EQ(cw, 640);
    EXPECT_EQ(ch, 480);

    PlatEvent ev;
    while (platPollEvent(&ev)) {
    }
    // Plain keys stay with the input devices; Alt+Return and F10 are the window's.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&key);
    key.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&key);
    key.key.keysym.sym = SDLK_F10;
    key.key.keysym.mod = 0;
    SDL_PushEvent(&key);
    key.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&key);
    g_hookEvents = 0;
    ASSERT_TRUE(platPollEvent(&ev));
    EXPECT_EQ(ev.kind, PLAT_EV_SYSKEY);
    EXPECT_EQ(ev.key, PLAT_KEY_RETURN);
    EXPECT_EQ(ev.alt, 1);
    ASSERT_TRUE(platPollEvent(&ev));
    EXPECT_EQ(ev.key, PLAT_KEY_F10);
    ASSERT_TRUE(platPollEvent(&ev));
    EXPECT_EQ(ev.key, PLAT_KEY_F11);
    EXPECT_EQ(g_hookEvents, 4);
    // An exposed or resized window must be shown again: both come as an expose.
    for (Uint8 what : {Uint8(SDL_WINDOWEVENT_EXPOSED), Uint8(SDL_WINDOWEVENT_SIZE_CHANGED)}) {
        SDL_Event win{};
        win.type = SDL_WINDOWEVENT;
        win.window.event = what;
        win.window.windowID = SDL_GetWindowID(w);
        SDL_PushEvent(&win);
        EXPECT_TRUE(pollFor(PLAT_EV_EXPOSED)) << int(what);
    }

    platPushQuit();
    EXPECT_TRUE(pollFor(PLAT_EV_QUIT));

    uint64_t t0 = platClockNs();
    platSleepMs(20);
    EXPECT_GE(platClockNs() - t0, 20000000u);

    testing::internal::CaptureStderr();
    platMessageBox(PLAT_BOX_ERROR, "Caption", "headless text");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caption: headless text\n");

    platShutdown();
    EXPECT_EQ(platSdlWindow(), nullptr);
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    platFakeReset();
}

// A signal while nothing reads events (a start-up or loading step) still
// ends the process within a second, with the status of a normal quit.
TEST(SdlBackEndDeathTest, SignalEndsTheProcessWhenTheLoopDoesNotAnswer)
{
    for (int sig : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                platSdlInstall();
                raise(sig);
                sleep(3);   // no event is read; the deadline ends it first
                _exit(7);
            },
            testing::ExitedWithCode(0), "")
            << sig;
    }
}

// The loop takes a signal as a quit, once; a shut-down that then hangs
// (a thread that never joins) is still ended by the deadline, status 0.
// Exit status 5 or 6 says the loop did not read the quit as it should.
TEST(SdlBackEndDeathTest, SignalEndsTheProcessWhenShutdownHangs)
{
    for (int sig : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                platSdlInstall();
                raise(sig);
                PlatEvent ev;
                if (!platPollEvent(&ev) || ev.kind != PLAT_EV_QUIT)
                    _exit(5);
                if (platPollEvent(&ev))
                    _exit(6);
                raise(sig);   // a second signal keeps the first deadline
                sleep(3);
                _exit(7);
            },
            testing::ExitedWithCode(0), "")
            << sig;
    }
}

}  // namespace
