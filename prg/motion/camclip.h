// Camera clips: a camera motion played by a camera player.  A clip is our
// own block (checked in full when attached): a header and keys of eye,
// target, roll (radians), field of view (radians), clip distances (render
// units) and four view-scale values; eye and target are in pitch units.
// Invalid data leaves the player without a clip.
//
// A camera motion file holds up to MOT_CAM_SET_CLIPS clips: a header, a
// table of {offset, size} entries (offsets from the file's start, 4-byte
// aligned) and the clips.  motCamSetCheck checks every count, offset and
// clip before anything reads the file.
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

constexpr uint32_t MOT_CAM_SET_MAGIC = 0x53434c54u;   // "TLCS"
enum : uint32_t { MOT_CAM_SET_CLIPS = 20 };

struct MotCamSetHeader {
    uint32_t magic;
    uint16_t version;     // 1
    uint16_t clipCount;   // 0..MOT_CAM_SET_CLIPS
    uint32_t reserved[2];
};
static_assert(sizeof(MotCamSetHeader) == 16);

struct MotCamSetEntry {
    uint32_t offset;      // 0 with size 0: no clip in this slot
    uint32_t size;
};
static_assert(sizeof(MotCamSetEntry) == 8);

struct MotCamPlayer {
    const uint8_t *clip;      // null: no clip
    float     time;
    float     length;
    float     rate;           // 1.0 after a reset
    int32_t   word;           // the value given at attach
    uint8_t   ended;
    uint8_t   spare[3];
    MotMatrix pose;           // camera placement (rows: right, up, forward, eye)
    // The clip camera's view as the view set-up places it: the render-space
    // view matrix of the evaluated eye, target and roll, turned half about
    // the vertical (the set-up turns it back).
    MotMatrix view;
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
// 1 when the bytes are a whole, valid clip.
int   motCamClipCheck(const uint8_t *clip, size_t size);

// 1 when the camera motion file is whole and every clip in it valid; else 0
// with the reason in err.
int   motCamSetCheck(const uint8_t *data, size_t size, char *err, size_t errSize);
// Clip n of a checked file: 1 with its bytes, 0 for an empty or missing slot.
int   motCamSetClip(const uint8_t *data, size_t size, uint32_t n, const uint8_t **clip, uint32_t *clipSize);
