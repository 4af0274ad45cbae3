#include "prg/game/frame_meter.h"

#include "gfx/tex.h"
#include "prg/hud/hud.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/txt_object.h"
#include "shell/shell_main.h"

#include <cstdio>
#include <ctime>

namespace {

// A reading covers at least this much wall time, so it holds steady enough
// to read.
const double WINDOW_MS = 500.0;
// Gap from the screen's top and right edges, in virtual pixels.
const float MARGIN = 4.0f;
// The kit's screen centre before its screen is set up.
const float SCREEN_CENTRE_X = 256.0f, SCREEN_CENTRE_Y = 224.0f;
const uint8_t kColour[4] = {255, 255, 120, 255};

double clockMs(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

struct {
    double wall0, cpu0;   // the window's start (wall0 0: none yet)
    int32_t frames;
    FrameMeterReading reading;
} s_meter;

// The HUD's small font when it is in, else the first font in.
int32_t meterFont()
{
    if (uiFontIsLoaded(HUD_FONT))
        return HUD_FONT;
    for (int32_t f = 0; f < uiFontCount(); f++)
        if (uiFontIsLoaded(f))
            return f;
    return -1;
}

}  // namespace

void gameFrameMeterPresented()
{
    double wall = clockMs(CLOCK_MONOTONIC), cpu = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    if (s_meter.wall0 == 0) {
        s_meter.wall0 = wall;
        s_meter.cpu0 = cpu;
        return;
    }
    s_meter.frames++;
    double span = wall - s_meter.wall0;
    if (span < WINDOW_MS)
        return;
    s_meter.reading.fps = float((double)s_meter.frames * 1000.0 / span);
    s_meter.reading.cpuMs = float((cpu - s_meter.cpu0) / (double)s_meter.frames);
    s_meter.wall0 = wall;
    s_meter.cpu0 = cpu;
    s_meter.frames = 0;
}

FrameMeterReading gameFrameMeterReading() { return s_meter.reading; }

void gameFrameMeterText(const FrameMeterReading &r, char *out, uint32_t size)
{
    std::snprintf(out, size, "%.0f fps  %.1f ms", (double)r.fps, (double)r.cpuMs);
}

// The text is made, drawn and freed within the frame: the fonts come and go
// with the game's modes, and no text may outlive its font.  Drawn after
// every other drawing of the frame, so it sends its glyphs' textures itself.
void gameFrameMeterDraw()
{
    if (!g_sysShell.frameMeterShown)
        return;
    int32_t font = meterFont();
    if (font < 0)
        return;
    char s[48];
    gameFrameMeterText(s_meter.reading, s, sizeof s);
    // The kit's screen is centred on the origin.
    float cx = g_uiScreen.centreX ? g_uiScreen.centreX : SCREEN_CENTRE_X;
    float cy = g_uiScreen.centreY ? g_uiScreen.centreY : SCREEN_CENTRE_Y;
    const UiTextPos pos = {0.0f, MARGIN - cy, 0.0f};
    UiText *t = uiTextCreateManual(font, &pos, s);
    if (!t)
        return;
    uiTextSetColor(t, kColour);
    uiTextSetPos(t, cx - uiTextGetWidth(t) - MARGIN, MARGIN - cy);
    uiTextRefresh(t);
    // Its glyphs' page textures are sent to the device before it is drawn.
    gfxTexFlushUpdates();
    uiTextDraw(t);
    uiTextDestroy(t);
}
