// The OpenGL device (library gd_gl): OpenGL 3.3 core through an SDL2 window.
#pragma once

#include "gd/gd.h"

// window is an SDL_Window * made with SDL_WINDOW_OPENGL (the platform's game
// window).  Null: the device makes its own hidden window at createDevice
// (tests and tools; use SDL_VIDEODRIVER=offscreen without a display).
GdDevice *gdGlCreate(void *window);
void gdGlDestroy(GdDevice *dev);

// Window operations on an SDL window, for the engine's mode switches.
const GdWindowOps *gdGlWindowOps();

// The GL attributes of the game window, set before it is made (the
// platform's window set-up hook): the device draws every picture into its
// own targets, so the window has no depth or stencil buffer.
void gdGlWindowSetup();

// Counts of the device's work, for benchmarks and tests.  Each draw the
// caller made counts once: a held draw made again into the back buffer is
// counted in backBufferRedraws alone.
struct GdGlStats {
    uint32_t programs;      // generated programs built so far
    uint32_t draws;
    uint32_t depthDraws;    // draws made with the depth surface attached
    uint32_t blendDraws;    // draws sent with blending on
    uint32_t inertDraws;    // draws left out: they could change no pixel, or no one will see it
    uint32_t heldDepthWrites;   // held screen rectangles whose depth was written when a draw needed it
    uint32_t repeatedClears;    // colour clears left out: the target already held that colour alone
    uint32_t heldClears;        // held depth surface clears carried out, when a draw needed the surface
    uint32_t windowDraws;       // draws over the whole back buffer made straight into the window instead
    uint32_t backBufferRedraws; // of those, drawn again into the back buffer, when it was read or drawn on
    uint32_t pieceDraws;        // rectangles drawn in pieces, cut where their wrap or clamp is seen
    uint32_t oneColourFills;    // draws giving their whole target one colour, made as a clear of it
    uint32_t triangles;         // triangles of the draws counted in draws
    uint32_t alphaTestsLeftOut; // vertex-shader draws whose alpha test could discard nothing, made without it
    // The GL state changes the device made: each is one call, whether for
    // a draw, a clear, an upload, a read or the present.
    uint32_t programChanges;    // programs put in use
    uint32_t textureBinds;      // textures bound to a unit
    uint32_t blendChanges;      // blending switched on or off
    uint32_t framebufferBinds;  // framebuffers bound (the device's own, the window's)
    uint32_t attachments;       // textures and depth surfaces attached to a framebuffer
    uint32_t clears;            // clears made (colour, depth or both)
};
GdGlStats gdGlStats(GdDevice *dev);
