#include "prg/game/frame_meter.h"

#include "prg/game/overlay_text.h"
#include "shell/shell_main.h"

#include <cstdio>
#include <ctime>

namespace {

// A reading covers at least this much wall time, so it holds steady enough
// to read.
const double WINDOW_MS = 500.0;
// Gap from the screen's top and right edges, in virtual pixels.
const float MARGIN = 4.0f;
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

// Drawn over everything else, at the top right corner.
void gameFrameMeterDraw()
{
    if (!g_sysShell.frameMeterShown)
        return;
    int32_t font = gameOverlayFont();
    if (font < 0)
        return;
    char s[48];
    gameFrameMeterText(s_meter.reading, s, sizeof s);
    gameOverlayTextDraw(font, gameOverlayScreenWidth() - MARGIN, MARGIN, s, kColour, true);
}
