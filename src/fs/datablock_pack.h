// Making data blocks (the content tools' side of datablock.h): the same
// header, cipher and relocation table the loader reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FsCipherSchedule;

// Packs content into a block: the 32-byte header, then the payload stored
// or deflated, then (cipher) its whole 8-byte blocks enciphered.  false
// when the content is too large or the cipher has no schedule.
bool fsBlockPack(const uint8_t *content, size_t n, bool zlib, bool cipher,
                 const FsCipherSchedule *sched, std::vector<uint8_t> *out);

// Makes content a RelocBlock: its first 8 bytes (reserved by the maker)
// receive the entry count and the table's offset, and the table of target
// offsets is appended on a 4-byte boundary.  Every target must lie inside
// the content; false otherwise.
bool fsRelocBuild(std::vector<uint8_t> *content, const std::vector<uint32_t> &targets);

// Checks, deciphers (when flagged) and unpacks a block into out; false with
// a reason in *why when the block is damaged.
bool fsBlockUnpack(const uint8_t *block, size_t n, const FsCipherSchedule *sched,
                   std::vector<uint8_t> *out, std::string *why);
