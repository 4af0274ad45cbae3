// Screen cover and loading screen.  The cover hides the screen during a
// screen change, either with the engine fade to black (picture 1) or with a
// full-screen picture faded in and out 63 alpha steps a frame.  The loading
// screen is a UI task that, on request, covers the screen, shows an
// animated loading display with a blinking text while the next screen
// loads, and uncovers again when asked.  Single instances, main thread.
#pragma once

#include <cstdint>

struct UiGroup;
struct UiQuad;
struct UiSprite;
struct UiSpriteAttach;
struct UiTask;

enum : uint8_t {
    UI_COVER_NONE = 0,
    UI_COVER_COVERING = 1,
    UI_COVER_COVERED = 2,
    UI_COVER_UNCOVERING = 3,
};

enum : int32_t {
    UI_COVER_FADE = 1,           // picture id of the engine fade to black
    UI_COVER_STEP = 63,
    UI_COVER_COPY_ID = 29999,    // the cover picture's private copy
    UI_LOADING_LAYOUT = 65560,
    UI_LOADING_BLINK = 8,
    UI_LOADING_START = 1,        // request flags
    UI_LOADING_FINISH = 2,
    UI_LOADING_DONE = 4,
    UI_LANG_RESOURCES = 125,
    UI_LANG_MSG_FILES = 24,
    UI_LANG_BAD_RESOURCE = 7245,
};

struct UiLoadingWork {
    int32_t state, next, subStep;
    int32_t layoutId;            // -1 none, 65560 when built
    UiSprite *sprites[3];
    UiSpriteAttach *text;
    int16_t textAlpha, blinkDir;
    int32_t picture;
    int32_t pictureInUse;
    uint32_t flags;
};

int32_t uiCoverScreen(int32_t picture);
int32_t uiUncoverScreen();
void uiCoverFree();
uint8_t uiCoverGetState();
int32_t uiCoverGetPicture();
int16_t uiCoverGetAlpha();
void uiScreenBlackout(int32_t on);

int32_t uiLoadingEnd(int32_t step);
int32_t uiLoadingEndWithPicture(int32_t step, int32_t picture);
int32_t uiLoadingEndNoCover(int32_t step);
int32_t uiLoadingPoll();
int32_t uiLoadingIsRunning();
int32_t uiLoadingIsCovered();
int32_t uiLoadingIsIdle();
int32_t uiLoadingIsBusy();
void uiLoadingSetPicture(int32_t picture);
UiTask *uiLoadingTaskStart();
void uiLoadingTaskStop();
// The task's work record (null when there is no task): for diagnostics and tests.
UiLoadingWork *uiLoadingWork();
int32_t uiLoadingStep(void *work);

// Shared resource n for the text language in force (the setting, which
// the language screen may change) and message file n for the kit's text
// language (file ids of archive 3).
uint32_t uiLangResourceId(uint32_t n);
uint32_t uiLangMsgFile(uint32_t n);
// The same for a given text language (0-5; others read as 0).
uint32_t uiLangResourceIdFor(uint32_t n, int32_t language);
uint32_t uiLangMsgFileFor(uint32_t n, int32_t language);
