// Fake back end: everything in memory, time advances only when slept.
#include "plat/plat_fake.h"

#include <cstring>

// Implements PlatOps on the single state s_fake, which tests also read and change directly through
// platFake. Calls record what was asked, and the Ok fields decide what the calls that can fail
// return. Events wait in a ring buffer that platFakePushEvent fills and fakePollEvent empties, and
// the clock advances by the length of each sleep. platFakeReset starts a test from a known state.
static PlatFakeState freshState()
{
    PlatFakeState s{};
    s.initOk = true;
    s.windowCreateOk = true;
    s.cursorShown = true;
    s.desktopBpp = 32;
    return s;
}

static PlatFakeState s_fake = freshState();

static void copyText(char *dst, size_t size, const char *src)
{
    // strncpy leaves no terminator when the text fills the buffer, so the last byte is set
    // separately. Null becomes empty text.
    std::strncpy(dst, src ? src : "", size - 1);
    dst[size - 1] = 0;
}

static bool fakeInit() { return s_fake.initOk; }
static void fakeShutdown()
{
    s_fake.windowCreated = false;
    s_fake.windowShown = false;
    s_fake.shutdowns++;
}
static bool fakeWindowCreate(int32_t w, int32_t h, const char *)
{
    if (!s_fake.windowCreateOk)
        return false;
    s_fake.windowCreated = true;
    s_fake.clientW = w;
    s_fake.clientH = h;
    return true;
}
static void fakeWindowShow() { s_fake.windowShown = true; }
static void fakeWindowSetFullScreen(bool on) { s_fake.fullScreen = on; }
static void fakeWindowRestore() {}
// The address serves as a non-null mark of an existing window; it is not an SDL window.
static void *fakeWindowNative() { return s_fake.windowCreated ? &s_fake : nullptr; }

static bool fakePollEvent(PlatEvent *ev)
{
    if (s_fake.eventCount == 0)
        return false;
    *ev = s_fake.events[s_fake.eventHead];
    // The head moves round the ring: after slot 63 comes slot 0.
    s_fake.eventHead = (s_fake.eventHead + 1) % PLAT_FAKE_MAX_EVENTS;
    s_fake.eventCount--;
    return true;
}

static void fakePushQuit()
{
    PlatEvent ev{};
    ev.kind = PLAT_EV_QUIT;
    platFakePushEvent(ev);
}

static bool fakeMessageBox(PlatBoxIcon icon, const char *caption, const char *text)
{
    // Boxes beyond the array are not recorded but still report as shown.
    if (s_fake.boxCount < PLAT_FAKE_MAX_BOXES) {
        PlatFakeBox &b = s_fake.boxes[s_fake.boxCount++];
        b.icon = icon;
        copyText(b.caption, sizeof b.caption, caption);
        copyText(b.text, sizeof b.text, text);
    }
    return true;
}

static int32_t fakeDesktopBpp() { return s_fake.desktopBpp; }

static int32_t fakeDisplayModes(PlatDisplayMode *out, int32_t max)
{
    int32_t n = s_fake.modeCount < max ? s_fake.modeCount : max;
    for (int32_t i = 0; i < n; i++)
        out[i] = s_fake.modes[i];
    return n;
}

static void fakeShowCursor(bool shown) { s_fake.cursorShown = shown; }
static void fakeDisableScreenSaver() { s_fake.screenSaverOff = true; }
static void fakeTextInput(bool on) { s_fake.textInputOn = on; }
static uint64_t fakeClockNs() { return s_fake.clockNs; }
static void fakeSleepMs(uint32_t ms)
{
    // Widened before multiplying, as 5000 ms is already 5000000000 ns and exceeds 32 bits.
    s_fake.clockNs += uint64_t(ms) * 1000000u;
    s_fake.sleptMs += ms;
}

static bool fakeWindowSetGamma(float r, float g, float b)
{
    // Recorded even when gammaOk is false, so a test can see a refused request.
    s_fake.gamma[0] = r;
    s_fake.gamma[1] = g;
    s_fake.gamma[2] = b;
    return s_fake.gammaOk;
}

const PlatOps g_platFakeOps = {
    "fake",
    fakeInit,
    fakeShutdown,
    fakeWindowCreate,
    fakeWindowShow,
    fakeWindowSetFullScreen,
    fakeWindowRestore,
    fakeWindowNative,
    fakePollEvent,
    fakePushQuit,
    fakeMessageBox,
    fakeDesktopBpp,
    fakeDisplayModes,
    fakeShowCursor,
    fakeDisableScreenSaver,
    fakeTextInput,
    fakeClockNs,
    fakeSleepMs,
    fakeWindowSetGamma,
};

PlatFakeState *platFakeReset()
{
    // The state is overwritten in place, so pointers from earlier calls stay valid but see the
    // fresh values. Queued events are dropped.
    s_fake = freshState();
    platSetOps(&g_platFakeOps);
    return &s_fake;
}

PlatFakeState *platFake() { return &s_fake; }

void platFakePushEvent(const PlatEvent &ev)
{
    // A full ring drops the new event and keeps the older ones.
    if (s_fake.eventCount == PLAT_FAKE_MAX_EVENTS)
        return;
    // With the head at 60 and 10 events queued, the new one goes to slot 70 % 64 = 6.
    s_fake.events[(s_fake.eventHead + s_fake.eventCount) % PLAT_FAKE_MAX_EVENTS] = ev;
    s_fake.eventCount++;
}
