// Overlay status panel: a small HUD that network and match screens lay over
// whatever is shown: a number counter (0-999) and two text lines, each of
// which can blink against a fixed caption as an alert.  Built from layout
// 66027 and message file 21 of the text language; runs as a UI task; the
// setters do nothing (and return 0) until the panel is ready.
#pragma once

#include <cstdint>

struct UiLayout;
struct UiSprite;
struct UiSpriteAttach;

enum : uint32_t {
    UI_STATUS_LAYOUT = 66027,
    UI_STATUS_MSG_FILE = 21,
    UI_STATUS_COUNT_FORMAT = 0x670000,
    UI_STATUS_CAPTION = 0x1F90000,
};

struct UiStatusCounter {
    int32_t state;
    UiLayout *layout;
    UiSprite *sprite;
    UiSpriteAttach *text;
    int32_t value, shownValue;
    float x, y;
    float presetPos[8][2];
    float presetDepth[8];
    float depth;
    uint8_t layer;
    uint8_t wantVisible, isVisible, dirty;
};

struct UiStatusLines {
    int32_t state;
    UiLayout *layout;
    UiSprite *sprite[2];
    UiSpriteAttach *text[2], *caption[2];
    float x[2], y[2];
    float depth[2];
    uint8_t layer[2];
    float presetPos[2][3][2];
    float presetDepth[2][3];
    int32_t blink;
    uint8_t wantVisible[2], isVisible[2], dirty[2], alert[2];
    int32_t outlineStyle[2];
    uint8_t outlineColours[2][12];
    char line[2][36];
};

int32_t uiStatusStart();
int32_t uiStatusStop();
int32_t uiStatusOnLoaded(void *work, void *owner, struct UiTask *task);
int32_t uiStatusUpdate(void *work);
int32_t uiStatusUnload(void *work);
int32_t uiStatusIsReady();
int32_t uiStatusSetCount(int32_t n);
int32_t uiStatusShowCount(int32_t show);
uint8_t uiStatusCountVisible();
int32_t uiStatusSetCountPos(const float pos[2]);
int32_t uiStatusSetCountSlot(int32_t n);
int32_t uiStatusSetCountLayer(uint8_t layer);
int32_t uiStatusShowLine0(int32_t show);
int32_t uiStatusShowLine1(int32_t show);
int32_t uiStatusSetLine0(const char *s);
int32_t uiStatusSetLine1(const char *s);
int32_t uiStatusSetLine0Alert(int32_t on);
int32_t uiStatusSetLine1Alert(int32_t on);
int32_t uiStatusSetLine0Slot(int32_t n);
int32_t uiStatusSetLine1Slot(int32_t n);
int32_t uiStatusSetLine0Depth(float z);
int32_t uiStatusSetLine1Depth(float z);
int32_t uiStatusSetLine0Layer(uint8_t layer);
int32_t uiStatusSetLine1Layer(uint8_t layer);
int32_t uiStatusCountPreset(int32_t n);
// The seconds of entry n (0-11) of the panel's waiting-time table, 0 for
// any other n.
int32_t uiStatusWaitSeconds(int32_t n);
// For tests and diagnostics: the components (null until built).
const UiStatusCounter *uiStatusCounter();
const UiStatusLines *uiStatusLines();
