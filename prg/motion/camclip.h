// Camera clips: a camera motion played by a camera player.  A clip is our
// own block (checked in full when attached): a header and keys of eye,
// target, roll, field of view, clip distances and four view-scale values.
// Invalid data leaves the player without a clip.
#pragma once

#include <cstddef>
#include <cstdint>

#include "prg/motion/matrix.h"

constexpr uint32_t MOT_CAM_MAGIC = 0x43434c54u;   // "TLCC"

struct MotCamFileHeader {
    uint32_t magic;
    uint16_t version;   // 1
    uint16_t keyCount;  // 1..4096
    float    length;    // clip length (time units of the global time step)
    uint32_t reserved;
};
static_assert(sizeof(MotCamFileHeader) == 16);

struct MotCamKey {
    float time;         // ascending, 0..length
    float eye[3];
    float at[3];
    float roll;
    float fov;
    float nearZ, farZ;
    float viewScale[4];
    float spare;
};
static_assert(sizeof(MotCamKey) == 64);

struct MotCamPlayer {
    const uint8_t *clip;      // null: no clip
    float     time;
    float     length;
    float     rate;           // 1.0 after a reset
    int32_t   word;           // the value given at attach
    uint8_t   ended;
    uint8_t   spare[3];
    MotMatrix pose;           // camera placement (rows: right, up, forward, eye)
    float     viewScale[4];
    float     fov;
    float     nearZ, farZ;
};

void  motCamPlayerReset(MotCamPlayer *p);
// 1 when the clip was attached; 0 leaves the player without a clip.
int   motCamClipAttach(MotCamPlayer *p, const uint8_t *clip, size_t size, int32_t value);
void  motCamClipAdvance(MotCamPlayer *p, int loop);
float motCamClipLength(const uint8_t *clip, size_t size);
void  motCamClipSetTime(MotCamPlayer *p, float time);
