// The opening movie of the attract cycle: set-up and the loop that plays it
// inside one frame step.
#include "shell/shell_movie.h"

#include <cstdio>

#include "gd/gd.h"
#include "plat/plat.h"
#include "gfx/gfx.h"
#include "gfx/gfx_movie.h"
#include "input/pad.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_settings.h"

enum { MOVIE_PAD_PORTS = 8 };

void sysMovieSetup()
{
    gfxMovieSetVolume(0.7f);
    float w = float(gfxRenderWidth()), h = float(gfxRenderHeight());
    float sixth = float(uint32_t(h) / 6);
    gfxMovieSetRect(0.0f, sixth, w, h - sixth);
}

static bool anyPortPressed()
{
    for (int32_t p = 0; p < MOVIE_PAD_PORTS; p++)
        if (padGetPressed(p))
            return true;
    return false;
}

void sysMoviePlay()
{
    if (sysAnyButtonLatchGet() != 0) {
        // A button pressed during the logos skips this movie only.
        sysAnyButtonLatchEnable(1);
        sysAnyButtonLatchEnable(0);
        return;
    }
    // The install folder plus "dat/opmov"; too long a path skips the movie
    // instead of overrunning the name.
    char dir[SYS_PATH_MAX];
    char path[SYS_PATH_MAX + 16];
    if (sysDataDir(dir, sizeof dir) != 1)
        return;
    if (std::snprintf(path, sizeof path, "%sopmov", dir) >= int(sizeof path))
        return;
    if (gfxMoviePlay(path) != 0) {
        // Said once: the attract cycle comes back here every round.
        static bool s_told;
        const char *why = gfxMovieStreamProblem();
        if (!s_told)
            std::fprintf(stderr, "%s: %s; the opening movie is skipped\n", path,
                         *why ? why : "cannot be played");
        s_told = true;
        return;
    }
    gfxOverlaySetLevel(128.0f);
    bool quit = false;
    for (;;) {
        PlatEvent ev;
        while (platPollEvent(&ev)) {
            if (ev.kind == PLAT_EV_QUIT)
                quit = true;
            else
                sysHandleEvent(ev);
        }
        GdDevice *dev = gfxGetDevice();
        if (dev) {
            gfxBeginSceneIfIdle();
            dev->clear(GD_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
        }
        gfxMovieUpdate();
        if (quit || anyPortPressed() || gfxMovieGetState() != MOVIE_RUNNING)
            break;
        g_sysGfxHooks.presentFrame(0);
        g_sysFrameServices.padService();
    }
    gfxMovieStop();
    if (quit)
        sysRequestQuit(1);
}
