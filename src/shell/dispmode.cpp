// Display modes and the display settings.
//
// The list holds the sizes from 640 x 480 to 1280 x 1024 that the display
// reports in a 15-, 16-, 24- or 32-bit format, ordered by width x 1024 +
// height.  Some displays report none (the headless driver, some remote
// desktops): the list then holds the common sizes, so a mode is always
// chosen and the game starts in a window rather than at 0 x 0.
#include "shell/dispmode.h"

#include "plat/plat.h"
#include "gfx/gfx.h"
#include "shell/shell_settings.h"

// Keeps a sorted list of display sizes and carries out the display settings through a replaceable
// table of graphics calls. sysDisplayModesInit has to fill the list before a mode is applied,
// because an empty list makes the applied size 0 x 0. Setters that store a value read the whole
// settings record, change their own field and put the record back before they touch the graphics,
// so the other fields survive. Toggling full screen goes straight to the graphics table and writes
// no setting here.
struct DisplayMode {
    uint32_t w, h;
};

static DisplayMode s_modes[SYS_DISPLAY_MODES_MAX];
static int32_t s_modeCount;
static bool s_windowFullScreen;   // the window's state while no device exists

static const DisplayMode s_fallbackModes[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};

// ------------------------------------------------------ graphics engine

static int32_t engineIsFullScreen() { return gfxGetDevice() ? gfxIsFullScreen() : s_windowFullScreen; }

static int32_t engineChooseFullScreen(int32_t want)
{
    if (gfxGetDevice())
        return gfxChooseFullScreen(want);
    // Without a device the wish is remembered here, which is where engineIsFullScreen then reads
    // it.
    s_windowFullScreen = want != 0;
    platWindowSetFullScreen(s_windowFullScreen);
    return 0;
}

static const SysDisplayGfx s_engineGfx = {
    gfxSetResolution, gfxSetFrameTargetSize, gfxPresentAndRecover, engineIsFullScreen,
    engineChooseFullScreen, gfxSetColorScale, gfxColorLutOn, gfxColorLutOff,
};
static const SysDisplayGfx *s_gfx = &s_engineGfx;

void sysDisplaySetGfx(const SysDisplayGfx *gfx) { s_gfx = gfx ? gfx : &s_engineGfx; }

// ------------------------------------------------------------- the list

static uint64_t keyOf(const DisplayMode &m) { return uint64_t(m.w) * 1024 + m.h; }

static void insertMode(uint32_t w, uint32_t h)
{
    DisplayMode m{w, h};
    int32_t i = 0;
    while (i < s_modeCount && keyOf(s_modes[i]) < keyOf(m))
        i++;
    // Accepted heights run from 480 to 1024, a span below 1024, so equal keys mean equal sizes:
    // 640 x 480 gives 655840 and 800 x 600 gives 819800. A size reported in several formats is
    // therefore kept once, and a full list drops further sizes.
    if ((i < s_modeCount && keyOf(s_modes[i]) == keyOf(m)) || s_modeCount == SYS_DISPLAY_MODES_MAX)
        return;
    // Shifting starts at the end so that no entry is overwritten before it has been copied.
    for (int32_t j = s_modeCount; j > i; j--)
        s_modes[j] = s_modes[j - 1];
    s_modes[i] = m;
    s_modeCount++;
}

void sysDisplayModesInit()
{
    s_modeCount = 0;
    PlatDisplayMode modes[256];
    int32_t n = platDisplayModes(modes, 256);
    for (int32_t i = 0; i < n; i++) {
        const PlatDisplayMode &m = modes[i];
        bool format = m.bitsPerPixel == 15 || m.bitsPerPixel == 16 || m.bitsPerPixel == 24 ||
                      m.bitsPerPixel == 32;
        if (format && m.width >= 640 && m.width <= 1280 && m.height >= 480 && m.height <= 1024)
            insertMode(uint32_t(m.width), uint32_t(m.height));
    }
    if (s_modeCount == 0)
        for (const DisplayMode &m : s_fallbackModes)
            insertMode(m.w, m.h);
}

int32_t sysDisplayModeCount() { return s_modeCount; }

void sysDisplayModeAt(int32_t n, uint32_t *w, uint32_t *h)
{
    // An index outside the list yields 0 x 0 rather than a stale size.
    bool in = n >= 0 && n < s_modeCount;
    *w = in ? s_modes[n].w : 0;
    *h = in ? s_modes[n].h : 0;
}

void sysDisplayModeAtF(int32_t n, float *w, float *h)
{
    uint32_t iw, ih;
    sysDisplayModeAt(n, &iw, &ih);
    *w = float(iw);
    *h = float(ih);
}

// -------------------------------------------------------------- setters

void sysFrameTargetQualityApply(int32_t quality)
{
    static const DisplayMode sizes[3] = {{512, 512}, {1024, 512}, {1024, 1024}};
    // A quality outside 0 to 2 leaves the frame target size as it was.
    if (quality >= 0 && quality <= 2)
        s_gfx->setFrameTargetSize(sizes[quality].w, sizes[quality].h);
}

int32_t sysDisplayModeApply(uint32_t w, uint32_t h)
{
    DisplayMode chosen{0, 0};
    bool found = false, vga = false;
    for (int32_t i = 0; i < s_modeCount; i++) {
        found = found || (s_modes[i].w == w && s_modes[i].h == h);
        vga = vga || (s_modes[i].w == 640 && s_modes[i].h == 480);
    }
    // The exact size wins, then 640 x 480, then the first entry, which has the smallest key. With
    // 640 x 480 and 800 x 600 listed, a request for 1024 x 768 ends at 640 x 480.
    if (found)
        chosen = {w, h};
    else if (vga)
        chosen = {640, 480};
    else if (s_modeCount > 0)
        chosen = s_modes[0];
    SettingsFile s;
    sysSettingsGet(&s);
    // The size stored is the one chosen, which may differ from the one asked for.
    s.width = uint16_t(chosen.w);
    s.height = uint16_t(chosen.h);
    sysSettingsPut(&s);
    s_gfx->setResolution(chosen.w, chosen.h);
    sysFrameTargetQualityApply(s.quality);
    s_gfx->presentAndRecover();
    return 1;
}

void sysDisplaySizeGet(float *w, float *h)
{
    SettingsFile s;
    sysSettingsGet(&s);
    *w = float(s.width);
    *h = float(s.height);
}

int32_t sysIsFullScreen() { return s_gfx->isFullScreen() ? 1 : 0; }

void sysToggleFullScreen() { s_gfx->chooseFullScreen(!s_gfx->isFullScreen()); }

void sysFullScreenSet(int32_t wish)
{
    SettingsFile s;
    sysSettingsGet(&s);
    // Only 1 means full screen; any other value asks for a window.
    s.fullScreen = wish == 1;
    sysSettingsPut(&s);
    bool now = s_gfx->isFullScreen() != 0;
    // The graphics call is made only when the state really has to change.
    if (now != (wish == 1))
        s_gfx->chooseFullScreen(!now);
}

int32_t sysBrightnessGet()
{
    SettingsFile s;
    sysSettingsGet(&s);
    return s.brightness;
}

void sysBrightnessSet(int32_t step)
{
    if (step < 0)
        step = 0;
    if (step > 255)
        step = 255;
    SettingsFile s;
    sysSettingsGet(&s);
    s.brightness = uint8_t(step);
    sysSettingsPut(&s);
    // Step 8 gives (1 + 1) x 0.5 = 1.0, the neutral picture; step 0 gives 0.5 and step 255 gives
    // 16.4375.
    float scale = (float(step) * 0.125f + 1.0f) * 0.5f;
    // The window's gamma where the platform has one; otherwise the
    // renderer scales the finished picture.
    if (platWindowSetGamma(scale, scale, scale)) {
        // The renderer's own scaling is reset here, or the brightness would be applied twice.
        s_gfx->setColorScale(1.0f, 1.0f, 1.0f);
        s_gfx->colorLutOff();
        return;
    }
    s_gfx->setColorScale(scale, scale, scale);
    // At step 8 the scale is exactly 1, so the lookup table would change nothing.
    if (step == 8)
        s_gfx->colorLutOff();
    else
        s_gfx->colorLutOn();
}

int32_t sysQualityGet() { return sysSettingsQuality(); }

void sysQualitySet(int32_t quality)
{
    SettingsFile s;
    sysSettingsGet(&s);
    // An unchanged quality skips both the settings write and the new frame target size.
    if (quality == s.quality)
        return;
    s.quality = uint8_t(quality);
    sysSettingsPut(&s);
    sysFrameTargetQualityApply(quality);
}

void sysDisplayApply(uint16_t w, uint16_t h, uint8_t quality, uint8_t fullScreen, uint8_t brightness)
{
    (void)quality;   // the mode's application requests the stored quality's frame targets
    sysDisplayModeApply(w, h);
    // Zero does not switch to a window; it leaves the current state alone.
    if (fullScreen)
        s_gfx->chooseFullScreen(1);
    sysBrightnessSet(brightness);
}

void sysDisplayReset()
{
    // The list is empty after this, so sysDisplayModesInit has to run again before a mode is
    // applied.
    s_modeCount = 0;
    s_windowFullScreen = false;
    s_gfx = &s_engineGfx;
}
