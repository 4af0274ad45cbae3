// Camera clip and camera motion file writer.
#include "prg/motion/camclip_writer.h"

#include <cstring>

// Stores the key count and length as given, so the caller keeps them in the ranges the header
// states.
std::vector<uint8_t> motCamClipWrite(const std::vector<MotCamKey> &keys, float length)
{
    MotCamFileHeader h = {MOT_CAM_MAGIC, 1, uint16_t(keys.size()), length, 0};
    std::vector<uint8_t> out(sizeof h + keys.size() * sizeof(MotCamKey));
    std::memcpy(out.data(), &h, sizeof h);
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!keys.empty())
        std::memcpy(out.data() + sizeof h, keys.data(), keys.size() * sizeof(MotCamKey));
    return out;
}

std::vector<uint8_t> motCamSetWrite(const std::vector<std::vector<uint8_t>> &clips)
{
    MotCamSetHeader h = {MOT_CAM_SET_MAGIC, 1, uint16_t(clips.size()), {0, 0}};
    // The whole table is reserved first, so offsets already count from the file's start: with two
    // clips the first begins at 16 + 2 x 8 = 32.
    std::vector<uint8_t> out(sizeof h + clips.size() * sizeof(MotCamSetEntry));
    std::memcpy(out.data(), &h, sizeof h);
    for (size_t i = 0; i < clips.size(); i++) {
        MotCamSetEntry e = {0, 0};
        if (!clips[i].empty()) {
            // Rounds up to the entry's 4-byte alignment with zero bytes, 177 to 180 for instance;
            // the padding is not counted in any clip's size.
            out.resize((out.size() + 3) & ~size_t(3));
            e = {uint32_t(out.size()), uint32_t(clips[i].size())};
            out.insert(out.end(), clips[i].begin(), clips[i].end());
        }
        // Fetches data() afresh because the growth above may have moved the buffer; an empty clip
        // writes {0, 0}, so later clips keep their slot numbers.
        std::memcpy(out.data() + sizeof h + i * sizeof e, &e, sizeof e);
    }
    return out;
}
