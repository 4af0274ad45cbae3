// Builds a motion bank file from clips held in memory: the data tool writes
// the game's banks with it and tests make small banks with it.
#pragma once

#include <cstdint>
#include <vector>

#include "prg/motion/motion_file.h"

struct MotClipSource {
    uint16_t                id = 0;
    uint32_t                frameCount = 0;
    uint8_t                 keyStep = 2;
    float                   baseRate = 1.0f;
    float                   modelScale = 0.125f;
    MotionRecord            record = {};
    std::vector<MotFileKey> keys;     // frameCount / keyStep + 1 (rounded up)
    std::vector<int16_t>    track;    // 3 per sample: none, one sample, or frameCount / 2 + 1
    std::vector<uint8_t>    disp;     // 2 per sample: none or frameCount / 2 + 1
};

// specialMap: empty, or 64 ids (MOT_ID_NONE for a type with no clip).
std::vector<uint8_t> motFileWrite(const std::vector<MotClipSource> &clips,
                                  const std::vector<uint16_t> &specialMap);

// A clip of `frames` frames holding the rest pose, for tests and stand-ins.
MotClipSource motClipRest(uint16_t id, uint32_t frames);
