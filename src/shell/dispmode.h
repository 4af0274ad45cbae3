// Display modes and the display settings (size, full screen, brightness,
// render-target quality) applied to the graphics engine.
#pragma once

#include <cstdint>

enum { SYS_DISPLAY_MODES_MAX = 64 };

void sysDisplayModesInit();
int32_t sysDisplayModeCount();
// The n-th mode in list order; (0, 0) past the end.
void sysDisplayModeAt(int32_t n, uint32_t *w, uint32_t *h);
void sysDisplayModeAtF(int32_t n, float *w, float *h);
int32_t sysDisplayModeApply(uint32_t w, uint32_t h);
void sysDisplaySizeGet(float *w, float *h);
int32_t sysIsFullScreen();
void sysToggleFullScreen();
void sysFullScreenSet(int32_t wish);
int32_t sysBrightnessGet();
void sysBrightnessSet(int32_t step);
int32_t sysQualityGet();
void sysQualitySet(int32_t quality);
void sysFrameTargetQualityApply(int32_t quality);
// The start-up's application of the stored settings (the shell's
// displayApply step).
void sysDisplayApply(uint16_t w, uint16_t h, uint8_t quality, uint8_t fullScreen, uint8_t brightness);

// What the display code asks of the graphics engine.  The default table
// calls the engine, and while no device exists switches the platform
// window itself; tests install a recorder.
struct SysDisplayGfx {
    int32_t (*setResolution)(uint32_t w, uint32_t h);
    void (*setFrameTargetSize)(uint32_t w, uint32_t h);
    void (*presentAndRecover)();
    int32_t (*isFullScreen)();
    int32_t (*chooseFullScreen)(int32_t want);
    void (*setColorScale)(float r, float g, float b);
    void (*colorLutOn)();
    void (*colorLutOff)();
};
void sysDisplaySetGfx(const SysDisplayGfx *gfx);   // null restores the default

void sysDisplayReset();   // tests
