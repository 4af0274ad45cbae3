// Window operations on an SDL window for the engine's mode switches.
#include "gd/gl.h"

#include <SDL2/SDL.h>

static bool glWinGetRect(void *window, GdRect *r)
{
    if (!window)
        return false;
    int x, y, w, h;
    SDL_GetWindowPosition((SDL_Window *)window, &x, &y);
    SDL_GetWindowSize((SDL_Window *)window, &w, &h);
    *r = GdRect{x, y, x + w, y + h};
    return true;
}

static void glWinSetRect(void *window, int32_t x, int32_t y, int32_t w, int32_t h, bool show)
{
    if (!window)
        return;
    SDL_Window *win = (SDL_Window *)window;
    if (!(SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN)) {
        SDL_SetWindowSize(win, w, h);
        SDL_SetWindowPosition(win, x, y);
    }
    if (show)
        SDL_ShowWindow(win);
}

static void glWinScreenSize(int32_t *w, int32_t *h)
{
    SDL_DisplayMode m;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &m) == 0) {
        *w = m.w;
        *h = m.h;
    } else {
        *w = 1024;
        *h = 768;
    }
}

static void glWinRaise(void *window)
{
    if (window)
        SDL_RaiseWindow((SDL_Window *)window);
}

static void glWinShowCursor(bool show)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// The back buffer fixes the window's size while the device owns it.
static void glWinSizeLimits(void *window, int32_t w, int32_t h)
{
    if (!window)
        return;
    SDL_SetWindowMinimumSize((SDL_Window *)window, w, h);
    SDL_SetWindowMaximumSize((SDL_Window *)window, w, h);
}

static const GdWindowOps glWindowOps = {glWinGetRect, glWinSetRect, glWinScreenSize, glWinRaise, glWinShowCursor,
                                        glWinSizeLimits};

const GdWindowOps *gdGlWindowOps()
{
    return &glWindowOps;
}

// A window depth buffer would never be drawn into, and with one the
// software renderer leaves its fast paths for every draw to the window.
void gdGlWindowSetup()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}
