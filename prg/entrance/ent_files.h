// The entrance ceremony's own data file (archive 1) and its layout, shared
// by the game and tools/mkdata.
//
// The shot scripts: 132 rows of 100 bytes, little-endian.  A row holds four
// camera keys of the match camera's timed moves (20 bytes each, at 0, 20,
// 40 and 60; the key with time 1.0 is the last), then byte 80 the venue
// hide mask, 82 the camera move flags, 83 the focus slot (an index into
// the 22 entrance actor slots), 84 the camera motion clip + 1 (0 none),
// 88-91 the shake amplitude and 92-95 its decay (f32), 96 the shake mode;
// the other bytes are 0.
#pragma once

#include <cstdint>

constexpr uint32_t ENT_FILE_SHOTS = 0x10180;

enum : uint32_t {
    ENT_SHOT_ROWS = 132,
    ENT_SHOT_ROW_BYTES = 100,
    ENT_SHOT_FILE_BYTES = ENT_SHOT_ROWS * ENT_SHOT_ROW_BYTES,
    ENT_SHOT_KEYS = 4,
    ENT_SHOT_KEY_BYTES = 20,
    ENT_SHOT_HIDE = 80,
    ENT_SHOT_MOVE_FLAGS = 82,
    ENT_SHOT_FOCUS = 83,
    ENT_SHOT_CLIP = 84,
    ENT_SHOT_SHAKE_AMP = 88,
    ENT_SHOT_SHAKE_DECAY = 92,
    ENT_SHOT_SHAKE_MODE = 96,
    ENT_SHOT_FOCUS_SLOTS = 22,
};
