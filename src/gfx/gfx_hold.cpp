// Held frame pictures: a screen whose picture stays the same but for one
// rectangle (a still picture with a blinking line) says so for the next
// frame, with a key that names the picture.  A frame target that holds the
// picture of that key outside its changed rectangles then has only those
// cleared and drawn: the device limits the frame's draws and clears into
// it, so the software renderer fills those pixels alone.
//
// The frame begins at the end of the last present, before the screen's
// step of the frame runs, so the request is made one frame ahead; a frame
// without one is drawn whole and leaves its target holding no key.  A
// target holds a key only after a whole frame of that key was drawn into
// it; its record goes with the targets (a resize, a device reset), with a
// dropped frame drawn whole (the clear was made, the draws were not), and
// with the fade overlay (drawn over the whole target, the limit lifted
// first: outside the limit the target holds the key's picture, which is
// what this frame drew there).  Layers that draw into the frame target or
// read it keep every frame whole.
//
// A still frame promises the whole picture of its key: a target that holds
// it draws nothing.  When the frame shown last was a still frame of the
// same key too, the window already shows that picture, and the frame also
// leaves out the copy to the window and the present (the fade overlay
// arriving in the frame takes that back: the target holds the picture to
// draw it over).  The limiter still paces such a frame, so it is only taken
// while the frame interval is not 0 (at 0 the pacing is the present's wait
// for the display).
#include "gfx/gfx_local.h"

#include <algorithm>
#include <cmath>

namespace {

enum { SCREEN_W = 512, SCREEN_H = 448, EDGE = 2 };   // EDGE: pixels around the rectangle for filtering and snapping

struct HeldTarget {
    RenderTarget *target;
    uint64_t      key;       // 0: holds no known picture
    GdRect        changed;   // pixels that may differ from the key's picture
};

struct {
    uint64_t   nextKey;
    int32_t    next[4];      // the request's rectangle on the 512 x 448 screen
    bool       nextStill;
    uint64_t   key;          // this frame's
    bool       still;        // this frame's request is a still frame
    bool       unchanged;    // this frame leaves the window as it is
    uint64_t   shownKey;     // the window shows the still picture of this key (0: none known)
    GdRect     rect;         // this frame's rectangle in target pixels
    bool       limited;
    bool       layers;       // a layer draws into or reads the target this frame
    HeldTarget held[2];
} gfxHold;

bool empty(const GdRect &r) { return r.right <= r.left || r.bottom <= r.top; }

GdRect unite(const GdRect &a, const GdRect &b)
{
    if (empty(a))
        return b;
    if (empty(b))
        return a;
    return GdRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom)};
}

// The screen rectangle in target pixels, widened by EDGE and cut to the target.
GdRect targetRect(const int32_t r[4])
{
    int32_t W = (int32_t)gfxFrameTargetWidth(), H = (int32_t)gfxFrameTargetHeight();
    auto px = [](int32_t v, int32_t size, int32_t screen, bool up) {
        double p = (double)v * size / screen;
        return (int32_t)(up ? std::ceil(p) : std::floor(p));
    };
    return GdRect{std::max(px(r[0], W, SCREEN_W, false) - EDGE, 0), std::max(px(r[1], H, SCREEN_H, false) - EDGE, 0),
                  std::min(px(r[2] + 1, W, SCREEN_W, true) + EDGE, W),
                  std::min(px(r[3] + 1, H, SCREEN_H, true) + EDGE, H)};
}

HeldTarget *heldFor(RenderTarget *t)
{
    HeldTarget *free = nullptr;
    for (HeldTarget &h : gfxHold.held) {
        if (h.target == t)
            return &h;
        if (!free && (!h.target || !h.key))
            free = &h;
    }
    if (!free)
        free = &gfxHold.held[0];
    *free = HeldTarget{t, 0, {}};
    return free;
}

bool layersTouchFrame()
{
    for (GfxLayer *layer : gfxLayerTable)
        if ((layer->now || layer->wanted) && (layer->compose || layer->firstPass || layer->frameBegin))
            return true;
    return false;
}

void limitOff()
{
    if (gfxHold.limited && gfxDevice())
        gfxDevice()->limitDrawsInto(nullptr, nullptr);
    gfxHold.limited = false;
}

}  // namespace

void gfxFrameHoldNext(uint64_t key, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    gfxHold.nextKey = key;
    gfxHold.next[0] = x0;
    gfxHold.next[1] = y0;
    gfxHold.next[2] = x1;
    gfxHold.next[3] = y1;
    gfxHold.nextStill = false;
}

void gfxFrameStillNext(uint64_t key)
{
    gfxFrameHoldNext(key, 0, 0, 0, 0);
    gfxHold.nextStill = true;
}

void gfxHoldBegin(bool overlayDrawn)
{
    gfxHold.key = gfxHold.nextKey;
    gfxHold.still = gfxHold.nextStill;
    gfxHold.nextKey = 0;
    gfxHold.nextStill = false;
    gfxHold.unchanged = false;
    gfxHold.layers = layersTouchFrame();
    RenderTarget *t = gfxCurrentFrameTarget();
    if (!gfxHold.key || !t || !t->texture)
        return;
    gfxHold.rect = gfxHold.still ? GdRect{} : targetRect(gfxHold.next);
    HeldTarget *h = heldFor(t);
    if (h->key != gfxHold.key || gfxHold.layers || overlayDrawn || gfxFadeState() == 1)
        return;
    h->changed = unite(h->changed, gfxHold.rect);
    gfxHold.limited = true;
    gfxHold.unchanged = gfxHold.still && empty(h->changed) && gfxHold.shownKey == gfxHold.key &&
                        gfxGetFrameInterval() != 0;
    gfxDevice()->limitDrawsInto(t->texture, &h->changed);
}

void gfxHoldOverlay()
{
    limitOff();
    gfxHold.key = 0;
    gfxHold.unchanged = false;
}

void gfxHoldEnd()
{
    RenderTarget *t = gfxCurrentFrameTarget();
    if (gfxHold.layers) {
        gfxHoldForget();
        return;
    }
    bool dropped = gfxPresentSkipped() != 0;
    gfxHold.shownKey = gfxHold.still && !dropped ? gfxHold.key : 0;
    if (t) {
        HeldTarget *h = heldFor(t);
        if (!gfxHold.key || (dropped && !gfxHold.limited)) {
            h->key = 0;
        } else {
            h->key = gfxHold.key;
            // A dropped frame cleared its limit and drew nothing there.
            if (!dropped)
                h->changed = gfxHold.rect;
        }
    }
    limitOff();
    gfxHold.key = 0;
}

void gfxHoldForget()
{
    limitOff();
    gfxHold.key = 0;
    gfxHold.unchanged = false;
    gfxHold.shownKey = 0;
    for (HeldTarget &h : gfxHold.held)
        h = HeldTarget{};
}

int32_t gfxFrameHeld() { return gfxHold.limited ? 1 : 0; }
int32_t gfxFrameUnchanged() { return gfxHold.unchanged ? 1 : 0; }

// A frame already taken as unchanged is presented after all: its target
// holds the whole picture.
void gfxWindowExposed()
{
    gfxHold.unchanged = false;
    gfxHold.shownKey = 0;
}
