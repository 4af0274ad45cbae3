// Ticker line: the single line of news or hint text in a band near the
// bottom of menu screens.  It fades the band and the text in and out,
// tightens or scrolls texts that are too wide, and cross-fades when the
// text changes.  One module-global instance stepped by its own UI task.
#pragma once

#include <cstdint>

struct UiSprite;
struct UiText;
struct UiTask;

enum : uint32_t {
    UI_TICKER_REBUILD = 1,
    UI_TICKER_SCROLLING = 2,
    UI_TICKER_CHANGED = 4,
    UI_TICKER_LAYOUT = 65558,
};

struct UiTicker {
    UiSprite *band;
    float bandDepth;
    uint32_t bandFlags;          // bit 0 exists, bit 1 fixed alpha, bit 2 colour mode to refresh
    int32_t bandAlpha;
    float baseY;
    uint32_t on;                 // bit 1
    int32_t enabled;
    int32_t level;
    UiText *texts[2];
    float lineWidth;
    char *text;
    const char *callerText;
    uint32_t lineFlags;
    int32_t fade;
    int32_t fadingOut;
    int32_t hold;
    float speed;
    int32_t colour;
    UiTask *task;
};

const char *uiTickerSetText(const char *text);
void uiTickerSetMsg(uint32_t msgId);
void uiTickerClear();
int32_t uiTickerEnable(int32_t on);
void uiTickerSetBandAlpha(int32_t n);
void uiTickerResetBandAlpha();
void uiTickerInit();
void uiTickerShutdown();
int32_t uiTickerStep(void *work);
const UiTicker *uiTickerState();
