// SDL2 back end of the platform layer.
#include <SDL.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "plat/plat.h"
#include "plat/plat_sdl.h"

static SDL_Window *s_window;
static bool s_sdlUp;
static PlatSdlEventHook s_eventHook;
static PlatSdlWindowSetupHook s_windowSetupHook;
static volatile sig_atomic_t s_quitSignal;
static volatile sig_atomic_t s_boxUp;
static volatile sig_atomic_t s_deadlineArmed;

// A SIGTERM or SIGINT ends the game within a second in every state: the
// frame loop takes it as a quit, but start-up and loading steps read no
// events and the shut-down after a quit (thread joins, sound, GL) has no
// bound of its own, so a deadline from the first signal ends the process
// regardless, with the status of a normal quit.  Files are only ever
// replaced whole, so nothing is left half-written.
enum { QUIT_DEADLINE_NS = 900000000 };

// The deadline's timer; a forked child has none of its parent's timers, so
// the owner's pid says whether this process has made its own.
static timer_t s_deadlineTimer;
static pid_t s_deadlineTimerPid;

static void deadlineTimerCreate()
{
    if (s_deadlineTimerPid == getpid())
        return;
    struct sigevent sev {};
    sev.sigev_notify = SIGEV_SIGNAL;
    sev.sigev_signo = SIGALRM;
    s_deadlineTimerPid = timer_create(CLOCK_MONOTONIC, &sev, &s_deadlineTimer) == 0 ? getpid() : 0;
}

static void onQuitDeadline(int) { _exit(0); }

// Only async-signal-safe calls: timer_settime, or alarm when the timer
// could not be made.  A second signal keeps the first deadline.
static void armQuitDeadline()
{
    if (s_deadlineArmed)
        return;
    s_deadlineArmed = 1;
    struct itimerspec deadline {};
    deadline.it_value.tv_nsec = QUIT_DEADLINE_NS;
    if (!s_deadlineTimerPid || timer_settime(s_deadlineTimer, 0, &deadline, nullptr) != 0)
        alarm(1);
}

// A modal box runs its own loop and reads no flag: a signal then ends the
// process at once, as a quit at that point would (nothing is open to save).
static void onQuitSignal(int)
{
    if (s_boxUp)
        _exit(0);
    s_quitSignal = 1;
    armQuitDeadline();
}

SDL_Window *platSdlWindow() { return s_window; }
void platSdlSetEventHook(PlatSdlEventHook hook) { s_eventHook = hook; }
void platSdlSetWindowSetupHook(PlatSdlWindowSetupHook hook) { s_windowSetupHook = hook; }

// The window icon, drawn by code: a pitch with its halfway line and circle.
static void setIcon(SDL_Window *w)
{
    enum { N = 32 };
    static Uint32 px[N * N];
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            int dx = 2 * x - (N - 1), dy = 2 * y - (N - 1);
            int r2 = dx * dx + dy * dy;
            bool line = x == 1 || x == N - 2 || y == 1 || y == N - 2 || x == N / 2 ||
                        (r2 >= 14 * 14 && r2 <= 17 * 17);
            bool border = x == 0 || y == 0 || x == N - 1 || y == N - 1;
            px[y * N + x] = border ? 0xff1a4d1aU : line ? 0xffffffffU : (y / 4) % 2 ? 0xff2e8b2eU : 0xff267a26U;
        }
    SDL_Surface *s = SDL_CreateRGBSurfaceFrom(px, N, N, 32, N * 4, 0x00ff0000, 0x0000ff00, 0x000000ff,
                                              0xff000000);
    if (s) {
        SDL_SetWindowIcon(w, s);
        SDL_FreeSurface(s);
    }
}

static bool sdlInit()
{
    if (s_sdlUp)
        return true;
    // Our own handlers stay: SIGTERM ends the loop from the first instant on.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return false;
    s_sdlUp = true;
    return true;
}

static void sdlShutdown()
{
    if (s_window)
        SDL_DestroyWindow(s_window);
    s_window = nullptr;
    if (s_sdlUp)
        SDL_Quit();
    s_sdlUp = false;
}

static bool sdlWindowCreate(int32_t w, int32_t h, const char *title)
{
    if (!sdlInit())
        return false;
    if (s_windowSetupHook)
        s_windowSetupHook();
    // Not resizable: the window keeps its client size; full screen is the
    // desktop's own mode.
    s_window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!s_window)
        return false;
    SDL_SetWindowMinimumSize(s_window, 320, 240);
    setIcon(s_window);
    return true;
}

static void sdlWindowShow()
{
    if (!s_window)
        return;
    SDL_ShowWindow(s_window);
    SDL_RaiseWindow(s_window);
}

static void sdlWindowSetFullScreen(bool on)
{
    if (s_window)
        SDL_SetWindowFullscreen(s_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

static void sdlWindowRestore()
{
    if (s_window)
        SDL_RestoreWindow(s_window);
}

static void *sdlWindowNative() { return s_window; }

static PlatKey keyOf(SDL_Keycode k)
{
    switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return PLAT_KEY_RETURN;
    case SDLK_F4:
        return PLAT_KEY_F4;
    case SDLK_F10:
        return PLAT_KEY_F10;
    case SDLK_F11:
        return PLAT_KEY_F11;
    default:
        return PLAT_KEY_OTHER;
    }
}

// Turns one SDL event into the window's own events; false when it is not
// one of them (the input hook has already seen it).
static bool translate(const SDL_Event &e, PlatEvent *ev)
{
    *ev = PlatEvent{};
    switch (e.type) {
    case SDL_QUIT:
        ev->kind = PLAT_EV_QUIT;
        return true;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            ev->kind = PLAT_EV_CLOSE;
            return true;
        case SDL_WINDOWEVENT_MAXIMIZED:
            ev->kind = PLAT_EV_MAXIMIZE;
            return true;
        case SDL_WINDOWEVENT_LEAVE:
            ev->kind = PLAT_EV_MOUSELEAVE;
            return true;
        // A resized window holds no picture at its new size either: it is
        // shown again as after an expose.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ev->kind = PLAT_EV_EXPOSED;
            return true;
        default:
            return false;
        }
    case SDL_MOUSEMOTION:
        ev->kind = PLAT_EV_MOUSEMOVE;
        return true;
    case SDL_KEYMAPCHANGED:
        ev->kind = PLAT_EV_KEYMAP;
        return true;
    case SDL_TEXTINPUT:
        ev->kind = PLAT_EV_TEXT;
        static_assert(sizeof ev->text == sizeof e.text.text);
        std::memcpy(ev->text, e.text.text, sizeof ev->text);
        ev->text[sizeof ev->text - 1] = 0;
        return true;
    case SDL_KEYDOWN: {
        PlatKey key = keyOf(e.key.keysym.sym);
        bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        // F10 and F11 are ordinary keys here; Return and F4 count only with Alt.
        if (key == PLAT_KEY_OTHER || (key != PLAT_KEY_F10 && key != PLAT_KEY_F11 && !alt))
            return false;
        ev->kind = PLAT_EV_SYSKEY;
        ev->key = key;
        ev->alt = alt;
        return true;
    }
    default:
        return false;
    }
}

static bool sdlPollEvent(PlatEvent *ev)
{
    if (s_quitSignal) {
        s_quitSignal = 0;   // the deadline stays: shutting down has a second too
        *ev = PlatEvent{};
        ev->kind = PLAT_EV_QUIT;
        return true;
    }
    if (!s_sdlUp)
        return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (s_eventHook)
            s_eventHook(&e);
        if (translate(e, ev))
            return true;
    }
    return false;
}

static void sdlPushQuit()
{
    if (!s_sdlUp) {
        s_quitSignal = 1;
        return;
    }
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// A box only where a person can see it: the offscreen and dummy drivers have
// none, and SDL would fall back to a box on whatever display is around.
static bool sdlMessageBox(PlatBoxIcon icon, const char *caption, const char *text)
{
    const char *driver = s_sdlUp ? SDL_GetCurrentVideoDriver() : SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0))
        return false;
    if (!s_sdlUp && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        return false;
    Uint32 flags = icon == PLAT_BOX_ERROR ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
    s_boxUp = 1;
    bool shown = SDL_ShowSimpleMessageBox(flags, caption, text, s_window) == 0;
    s_boxUp = 0;
    return shown;
}

static int32_t sdlDesktopBpp()
{
    SDL_DisplayMode m;
    if (!s_sdlUp || SDL_GetDesktopDisplayMode(0, &m) != 0)
        return 32;
    return int32_t(SDL_BITSPERPIXEL(m.format));
}

static int32_t sdlDisplayModes(PlatDisplayMode *out, int32_t max)
{
    if (!s_sdlUp)
        return 0;
    int32_t n = 0;
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count && n < max; i++) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w <= 0 || m.h <= 0)
            continue;
        int32_t bpp = int32_t(SDL_BITSPERPIXEL(m.format));
        if (bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32)
            continue;
        out[n++] = PlatDisplayMode{m.w, m.h, bpp};
    }
    return n;
}

static void sdlShowCursor(bool shown)
{
    if (s_sdlUp)
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

static void sdlDisableScreenSaver()
{
    if (s_sdlUp)
        SDL_DisableScreenSaver();
}

static void sdlTextInput(bool on)
{
    if (!s_sdlUp)
        return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// The window's gamma ramps; the display keeps them while the window is
// in front.
static bool sdlWindowSetGamma(float r, float g, float b)
{
    if (!s_window)
        return false;
    Uint16 ramps[3][256];
    SDL_CalculateGammaRamp(r, ramps[0]);
    SDL_CalculateGammaRamp(g, ramps[1]);
    SDL_CalculateGammaRamp(b, ramps[2]);
    return SDL_SetWindowGammaRamp(s_window, ramps[0], ramps[1], ramps[2]) == 0;
}

static const PlatOps s_sdlOps = {
    "sdl",
    sdlInit,
    sdlShutdown,
    sdlWindowCreate,
    sdlWindowShow,
    sdlWindowSetFullScreen,
    sdlWindowRestore,
    sdlWindowNative,
    sdlPollEvent,
    sdlPushQuit,
    sdlMessageBox,
    sdlDesktopBpp,
    sdlDisplayModes,
    sdlShowCursor,
    sdlDisableScreenSaver,
    sdlTextInput,
    platMonotonicNs,
    platRealSleepMs,
    sdlWindowSetGamma,
};

void platSdlInstall()
{
    struct sigaction sa {};
    sa.sa_handler = onQuitSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sa.sa_handler = onQuitDeadline;
    sigaction(SIGALRM, &sa, nullptr);
    deadlineTimerCreate();
    platSetOps(&s_sdlOps);
}
