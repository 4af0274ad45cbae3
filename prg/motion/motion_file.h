// Motion bank file: our own block format for a bank of clips (a fixed bank,
// a special pack or a style set).  Little-endian, offsets from the start of
// the file, no addresses.  motFileCheck() validates every count and offset
// before anything reads the file; the game and mkdata share these records.
//
//   MotFileHeader
//   MotFileClip[clipCount]            at clipTable
//   uint16_t specialMap[64]           at specialMap (0 = none): action type -> id
//   per clip: keys, contact track, displacement bytes at their offsets
//
// Keys: one every keyStep clip frames, keyCount = frameCount / keyStep + 1
// (rounded up), each MotFileKey.  Contact track: int16 (x, y, z) per two clip
// frames (trackCount = frameCount / 2 + 1) or one sample for the whole clip,
// or none (the default sample).  Displacement: {direction, speed} bytes per
// two clip frames (dispCount = frameCount / 2 + 1) or none.
#pragma once

#include <cstddef>
#include <cstdint>

#include "prg/motion/motion_record.h"

enum : uint32_t {
    MOT_FILE_MAGIC   = 0x424d4c54u,  // "TLMB"
    MOT_FILE_VERSION = 1,
};

enum : uint16_t {
    MOT_SKEL_BONES      = 19,        // bones 0-18
    MOT_SPECIAL_TYPES   = 64,        // action types 0-63
    MOT_MAX_FRAMES      = 8192,
};

struct MotFileHeader {
    uint32_t magic;
    uint16_t version;
    uint16_t boneCount;     // MOT_SKEL_BONES
    uint32_t clipCount;
    uint32_t clipTable;     // offset of MotFileClip[clipCount]
    uint32_t specialMap;    // offset of uint16_t[64], 0 = none
    uint32_t fileSize;      // the whole file
    uint32_t reserved[2];
};
static_assert(sizeof(MotFileHeader) == 32);

struct MotFileClip {
    uint16_t     id;
    uint8_t      keyStep;       // clip frames between keys: 1, 2, 4 or 8
    uint8_t      reserved0;
    uint32_t     frameCount;    // clip frames, 1..MOT_MAX_FRAMES
    float        baseRate;      // clip frames per game frame at 60 Hz (1.0)
    MotionRecord record;
    uint32_t     keyCount;
    uint32_t     keyOffset;
    uint32_t     trackCount;
    uint32_t     trackOffset;
    uint32_t     dispCount;
    uint32_t     dispOffset;
    float        modelScale;    // track offsets x 8 x this = PitchUnits (1/8 here)
    uint32_t     reserved1[2];
};
static_assert(sizeof(MotFileClip) == 64);

// One key: root offset (PitchUnits, track frame) and a unit quaternion per
// bone, components x 32767.
struct MotFileKey {
    int16_t root[4];            // x, y, z, spare
    int16_t rot[MOT_SKEL_BONES][4];
};
static_assert(sizeof(MotFileKey) == 8 + 8 * MOT_SKEL_BONES);

// Checks a whole bank file.  Accepts only ids inside [firstId, lastId].
// Returns true when every offset, count and value is sound; else false with a
// message in err.
bool motFileCheck(const uint8_t *data, size_t size, uint16_t firstId, uint16_t lastId,
                  char *err, size_t errSize);
