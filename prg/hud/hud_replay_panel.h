// The replay control panel: while a replay is watched, 19 button pictures
// of layout 0x1015B mirror the viewer's controller (a held button's picture
// is lit and blinks), a play/pause pair shows whether the replay runs, and
// a thin bar shows how far the cursor has come through the clip.  The
// replay drives it through the HUD request poller only (build, close,
// shown, help, the controller of the frame); it keeps no game state.
#pragma once

#include <cstdint>

struct UiGroup;
struct UiLayout;
struct UiQuad;
struct UiSprite;

enum : int32_t {
    RPP_PICTURES = 19,
    RPP_LAYOUT = 0x1015B,
    RPP_BAR_SPRITE = 15,
    RPP_MARK_SPRITE = 16,
    RPP_PLAY_PICTURE = 2,
    RPP_PAUSE_PICTURE = 3,
};

enum : uint8_t { RPP_SHOWN = 1, RPP_BUILT = 2, RPP_RUNNING = 4 };

struct ReplayPanel {
    uint8_t state;          // RPP_SHOWN, RPP_BUILT, RPP_RUNNING
    uint16_t frames;        // since the last press of a mapped button
    uint32_t held;          // the controller's held word of the last frame
    uint32_t changed;       // the buttons that changed this frame
    uint32_t lit;           // one bit per picture
    UiLayout *layout;
    UiSprite *sprites[RPP_PICTURES];
    UiGroup *barGroup;
    UiQuad *bar;
    float barWidth, barHeight;
    float markOrigin[2];    // box 2 of the end mark
};
extern ReplayPanel mflReplayPanel;

void mflReplayPanelCreate();
void mflReplayPanelShow(int32_t shown);
void mflReplayPanelFrame(int32_t controller);
// The frame's work on a held word and the stop button's byte (the frame
// reads both from the controller).
void mflReplayPanelStep(uint32_t held, int32_t stopHeld);
void mflReplayPanelMapButtons();
void mflReplayPanelBar();
void mflReplayPanelAnimate();
void mflReplayPanelHelp(int32_t on);
void mflReplayPanelDestroy();
// The poller's build request: a built panel is destroyed and made again,
// then shown or hidden.
void mflReplayPanelRebuild(int32_t shown);
