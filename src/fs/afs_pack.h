// Writing AFS archives (the content tools' side of afs.h): files packed
// back to back from the first sector after the table, each from a sector
// boundary, the archive padded to whole sectors.
#pragma once

#include <cstdint>
#include <vector>

// The archive holding files in order (an empty file takes no sector).
// false when the archive would not fit the format (count or 4 GB).
bool afsBuild(const std::vector<std::vector<uint8_t>> &files, std::vector<uint8_t> *out);
// Sector where file i of such an archive starts.
uint32_t afsFirstSector(uint32_t count);
