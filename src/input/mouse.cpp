// The mouse: three buttons and the position over the game window in
// 512 x 448 virtual-screen units, read at most once per frame.  While a
// screen keeps the mouse in use its buttons also press pad port 0's buttons
// (input_devices.cpp).
#include "plat/input.h"
#include "gfx/gfx.h"
#include "input/pad.h"
#include "input/pad_local.h"

struct MouseState {
    uint32_t held, pressed;
    int16_t  x, y;
    bool     changed, stale;
    int32_t  inUse;
};

static MouseState s_mouse;
static PadMouseSizeFn s_sizeSource;

static void displaySize(uint32_t *w, uint32_t *h)
{
    if (s_sizeSource) {
        s_sizeSource(w, h);
        return;
    }
    *w = gfxDisplayWidth();
    *h = gfxDisplayHeight();
}

void padMouseSetSizeSource(PadMouseSizeFn fn) { s_sizeSource = fn; }

void padMouseInit()
{
    int32_t inUse = s_mouse.inUse;
    s_mouse = MouseState{};
    s_mouse.inUse = inUse;
}

void padMouseUpdate()
{
    if (!s_mouse.stale)
        return;
    PlatMouseState m{};
    platInputGetOps()->mousePoll(&m);
    // Buttons count only while the game window is in front; the position is
    // taken then, or when the cursor is over the game window.
    uint32_t buttons = m.windowActive ? (m.buttons & 0xbu) : 0;
    bool take = m.windowActive || m.overWindow;
    s_mouse.pressed = buttons & ~s_mouse.held;
    s_mouse.held = buttons;
    s_mouse.changed = false;
    uint32_t w = 0, h = 0;
    displaySize(&w, &h);
    // No display size yet (no device): the position cannot be scaled.
    if (take && w && h) {
        int16_t x = int16_t(int64_t(m.x) * 512 / int64_t(w));
        int16_t y = int16_t(int64_t(m.y) * 448 / int64_t(h));
        if (x != s_mouse.x || y != s_mouse.y) {
            s_mouse.x = x;
            s_mouse.y = y;
            s_mouse.changed = true;
        }
    }
    s_mouse.stale = false;
}

void padMouseFrame()
{
    if (s_mouse.inUse > 0)
        s_mouse.inUse--;
    s_mouse.stale = true;
    padMouseUpdate();
}

int32_t padMouseMoved()
{
    padMouseUpdate();
    return s_mouse.changed;
}

uint32_t padMousePos()
{
    padMouseUpdate();
    return uint32_t(uint16_t(s_mouse.x)) | uint32_t(uint16_t(s_mouse.y)) << 16;
}

int32_t padMouseButton(int32_t bit, int32_t word)
{
    padMouseUpdate();
    if (bit < 0 || bit > 31)
        return 0;
    uint32_t w = word ? s_mouse.pressed : s_mouse.held;
    return (w >> bit) & 1u;
}

void padMouseSetActive(int32_t frames) { s_mouse.inUse = frames; }
int32_t padMouseIsActive() { return s_mouse.inUse > 0; }

void padMouseResetState()
{
    s_mouse = MouseState{};
    s_sizeSource = nullptr;
}
