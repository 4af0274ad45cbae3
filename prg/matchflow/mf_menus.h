// The command list's camera menu (mf_camera_menu.cpp): the camera kind,
// the followed controller and the swing setting, chosen into the pause
// flow's camera copy (mf_pause.h) with a view-cone preview; and the three
// routines that keep the choice and the display options in step.
#pragma once

#include <cstdint>

#include "prg/matchflow/mf_menu_kit.h"

enum : int32_t {
    MFL_CAMERA_CONE_QUADS = 8,
    MFL_CAMERA_HANDLERS = 8,
    MFL_CAMERA_SPRITES = 4,     // panel, preview camera, swing gauge, cursor
    MFL_CAMERA_SLOTS = 5,
};

struct CameraMenu {
    int32_t row;                // 0 the kind, 1 the followed controller
    float centre[3];            // the preview's centre x, y and depth
    UiGroup *cone_group;
    UiQuad *cone[MFL_CAMERA_CONE_QUADS];
    MenuSpriteList sprites;
    UiSprite *spriteStore[MFL_CAMERA_SPRITES];
    MenuTextSlot slots[MFL_CAMERA_SLOTS];
    int32_t handles[MFL_CAMERA_HANDLERS];
    int32_t controller;
    uint8_t noPlayer;           // one human slot, steering no player
    uint8_t close;
    uint32_t frames;            // the preview's clock (the match's stands still in a pause)
    UiTask *task;
};

int32_t mflCameraMenuOpen(int32_t controller, int32_t button, int32_t mode, int32_t id);
CameraMenu *mflCameraMenu();
// The current row's value stepped by d (-1 or +1): the kind past the ones
// not offered, the followed controller past the ports no human uses.
void    mflCameraMenuChange(int32_t d);
// 1 when the chosen camera kind is 9, 10 or 11.
int32_t mflCameraKind9To11();

// Stores the kind (and the chosen swing setting and followed controller)
// into the display options and marks the choice changed.
void    hudCamMenuStoreOptions(uint8_t kind);
// The camera menu's decide: stores, releases the menu's other bindings and
// ends it (3).
int32_t hudCamMenuCommit(int32_t controller, int32_t button, int32_t mode, int32_t id);
// The menu task's finish: bindings resumed, the menu released, the command
// list active again.
int32_t hudCamMenuClose();
