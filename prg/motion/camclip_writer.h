// Builds camera clips and camera motion files in memory: the data tool
// writes the game's camera motions with it and tests make small files.
#pragma once

#include <cstdint>
#include <vector>

#include "prg/motion/camclip.h"

// A clip of the keys (times ascending, the last at most `length`).
std::vector<uint8_t> motCamClipWrite(const std::vector<MotCamKey> &keys, float length);
// A camera motion file of up to MOT_CAM_SET_CLIPS clips; an empty clip
// leaves its slot empty.
std::vector<uint8_t> motCamSetWrite(const std::vector<std::vector<uint8_t>> &clips);
