// The graphics engine's side of the game window: size limits and cursor per
// window mode, device-arrival requests, the running flag and the placement
// helpers used around mode switches.  The window itself is the platform's;
// the engine reaches it through a table of window operations.
#include "gfx/gfx_local.h"

#include <cstring>
#include <mutex>
#include <string>

struct GfxWindowRequest {
    uint8_t     classId[16];
    std::string name;
    uint32_t    value;
};

static GdWindowOps gfxWinOps;
static bool gfxHooked;
static std::mutex gfxRequestMutex;
static std::vector<GfxWindowRequest> gfxRequests;   // list 0; nothing drains it in the engine
static void *gfxWindowCursor;
static void *gfxCurrentCursor;
static uint8_t gfxRunning;
static uint8_t gfxArrival;

void gfxSetWindowOps(const GdWindowOps *ops)
{
    gfxWinOps = ops ? *ops : GdWindowOps{};
}

const GdWindowOps &gfxWindowOps()
{
    return gfxWinOps;
}

static void gfxShowCurrentCursor()
{
    if (gfxWinOps.showCursor)
        gfxWinOps.showCursor(gfxCurrentCursor != nullptr);
}

// The size limits follow the back buffer: the window cannot be dragged to
// another size while the device owns it.
static void gfxFixTrackingSize(uint32_t, int32_t)
{
    if (gfxWinOps.setSizeLimits && gfxDev.device)
        gfxWinOps.setSizeLimits(gfxDev.window, (int32_t)gfxDev.displayWidth, (int32_t)gfxDev.displayHeight);
}

int32_t gfxHookWindow()
{
    if (gfxHooked)
        return 1;
    gfxHooked = true;
    gfxAddModeChangeCallback(gfxCursorOnModeChange, 0);
    gfxAddModeChangeCallback(gfxFixTrackingSize, 0);
    gfxCurrentCursor = gfxDev.fullScreenNow ? nullptr : gfxWindowCursor;
    gfxShowCurrentCursor();
    gfxFixTrackingSize(0, 0);
    return 0;
}

void gfxUnhookWindow()
{
    gfxHooked = false;
}

void gfxUnregisterDeviceNotify()
{
    // Device arrivals come as platform events; there is no registration to undo.
}

void gfxQueueWindowRequest(const uint8_t classId[16], const char *name, uint32_t value)
{
    std::lock_guard<std::mutex> lock(gfxRequestMutex);
    if (gfxRequests.size() > 256)
        return;   // "too many requests!"
    GfxWindowRequest r;
    memcpy(r.classId, classId, 16);
    r.name = name ? name : "";
    r.value = value;
    gfxRequests.push_back(std::move(r));
}

uint32_t gfxWindowRequestCount()
{
    std::lock_guard<std::mutex> lock(gfxRequestMutex);
    return (uint32_t)gfxRequests.size();
}

void gfxWindowRequestsClear()
{
    std::lock_guard<std::mutex> lock(gfxRequestMutex);
    gfxRequests.clear();
}

void gfxNoteDeviceArrival() { gfxArrival = 1; }
int32_t gfxDeviceArrived() { return gfxArrival; }
void gfxSetWindowCursor(void *cursor) { gfxWindowCursor = cursor; }

void gfxCursorOnModeChange(uint32_t, int32_t windowed)
{
    gfxCurrentCursor = windowed ? gfxWindowCursor : nullptr;
    gfxShowCurrentCursor();
}

int32_t gfxCursorShown() { return gfxCurrentCursor != nullptr; }
void gfxSetRunning() { gfxRunning = 1; }
void gfxClearRunning() { gfxRunning = 0; }
int32_t gfxIsRunning() { return gfxRunning; }

void gfxForceForeground(void *window)
{
    if (gfxWinOps.raise)
        gfxWinOps.raise(window);
}

void gfxSaveWindowPlacement()
{
    if (gfxDev.fullScreenNow)
        return;
    GdRect r{};
    if (!gfxWinOps.getRect || !gfxWinOps.getRect(gfxDev.window, &r))
        r = GdRect{};
    gfxDev.savedLeft = r.left;
    gfxDev.savedTop = r.top;
}

static void gfxClampAxis(int32_t *pos, int32_t size, int32_t screen)
{
    if (size >= screen || *pos <= 0)
        *pos = 0;
    else if (*pos + size > screen)
        *pos = screen - size;
}

void gfxClampWindowPos(int32_t *x, int32_t *y, int32_t outerWidth, int32_t outerHeight)
{
    int32_t sw = 0, sh = 0;
    if (gfxWinOps.screenSize)
        gfxWinOps.screenSize(&sw, &sh);
    gfxClampAxis(x, outerWidth, sw);
    gfxClampAxis(y, outerHeight, sh);
}
