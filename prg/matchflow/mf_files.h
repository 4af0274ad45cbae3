// File ids of the match flow's own data files (archive 1).
#pragma once

#include <cstdint>

constexpr uint32_t MFL_FILE_MATCH_DATA = 0x1001E;   // queued when a match starts
constexpr uint32_t MFL_FILE_MODEL_DATA = 0x10161;   // the model-data file the scene start selects
