// Corner frames: the selection marker of edit and front-end screens, four
// corner sprites of layout 65556 around the selected box that breathe
// outwards and inwards and cycle through pale hues; and the small pieces
// of the screen kit that belong to no larger widget.
#pragma once

#include <cstdint>

struct UiSprite;
struct UiTask;

struct UiCornerFrame {
    uint8_t ended;
    uint8_t phase;               // breathing counter 1-60
    uint8_t shown;
    uint8_t pulsing;
    float x, y, w, h;
    float dx, dy;
    UiSprite *corners[4];        // top-left, top-right, bottom-left, bottom-right
};

UiCornerFrame *uiCornerFrameCreate();
UiCornerFrame *uiCornerFrameCreateAtBox(const UiSprite *sprite, uint16_t n);
void uiCornerFrameAtBox(UiCornerFrame *frame, const UiSprite *sprite, uint16_t n);
void uiCornerFrameSetRect(UiCornerFrame *frame, const float rect[4]);
void uiCornerFrameSetDepth(UiCornerFrame *frame, float z);
void uiCornerFrameShow(UiCornerFrame *frame, int32_t on);
void uiCornerFramePulse(UiCornerFrame *frame, int32_t on);
void uiCornerFrameHide(UiCornerFrame *frame);
int32_t uiCornerFrameStep(void *work);

// Title of message group 108, entry 107 for modes other than the career's;
// " " when it is not loaded.  Career modes (1, 2, 4) ask the competition
// hook the game installs (none: the same fallback).
const char *uiCompetitionTitle(int32_t mode, int32_t kind, int32_t value);
void uiCompetitionTitleSetHook(const char *(*careerTitle)(int32_t mode, int32_t kind, int32_t value));
// The layout a backdrop key names (0 none); loads it unless one was chosen before.
uint32_t uiBackdropLoad(int32_t key);
void uiBackdropHide();
void uiBackdropForget();
int32_t uiIsValue3To5(int32_t n);
