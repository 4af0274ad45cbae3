// Platform layer: the current back end and the calls that go through it.
#include "plat/plat.h"

#include <cstdio>

#include "plat/plat_fake.h"

// Forwards each platform call to the table in s_ops, which starts as the fake back end. Most calls
// pass straight through; a few add a check, a unit conversion or output to stderr. Install a back
// end before platInit, since switching tables carries no window or other state across.
static const PlatOps *s_ops = &g_platFakeOps;

// Null goes back to the fake, so s_ops is never null and the forwarding calls need no test.
void platSetOps(const PlatOps *ops) { s_ops = ops ? ops : &g_platFakeOps; }
const PlatOps *platGetOps() { return s_ops; }

bool platInit() { return s_ops->init(); }
void platShutdown() { s_ops->shutdown(); }
bool platWindowCreate(int32_t w, int32_t h, const char *title) { return s_ops->windowCreate(w, h, title); }
void platWindowShow() { s_ops->windowShow(); }
void platWindowSetFullScreen(bool on) { s_ops->windowSetFullScreen(on); }
void platWindowRestore() { s_ops->windowRestore(); }
// A table without this entry counts as a platform that cannot set gamma.
bool platWindowSetGamma(float r, float g, float b) { return s_ops->windowSetGamma && s_ops->windowSetGamma(r, g, b); }
void *platWindowNative() { return s_ops->windowNative(); }
bool platPollEvent(PlatEvent *ev) { return s_ops->pollEvent(ev); }
void platPushQuit() { s_ops->pushQuit(); }
int32_t platDesktopBitsPerPixel() { return s_ops->desktopBitsPerPixel(); }
void platShowCursor(bool shown) { s_ops->showCursor(shown); }
void platDisableScreenSaver() { s_ops->disableScreenSaver(); }
void platTextInput(bool on) { s_ops->textInput(on); }
uint64_t platClockNs() { return s_ops->clockNs(); }
// The cast wraps after 4294967295 ms, about 49.7 days; compare times by unsigned subtraction.
uint32_t platTimeMs() { return uint32_t(s_ops->clockNs() / 1000000u); }
void platSleepMs(uint32_t ms) { s_ops->sleepMs(ms); }

int32_t platDisplayModes(PlatDisplayMode *out, int32_t max)
{
    if (!out || max <= 0)
        return 0;
    return s_ops->displayModes(out, max);
}

void platMessageBox(PlatBoxIcon icon, const char *caption, const char *text)
{
    // stderr first: a box may block until someone clicks it.
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    s_ops->messageBox(icon, caption, text);
}
