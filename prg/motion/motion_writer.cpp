// Motion bank file writer.
#include "prg/motion/motion_writer.h"

#include <cstring>

#include "prg/motion/pose.h"

namespace {

void align(std::vector<uint8_t> &out, size_t a)
{
    while (out.size() % a)
        out.push_back(0);
}

uint32_t append(std::vector<uint8_t> &out, const void *p, size_t n)
{
    align(out, 4);
    uint32_t at = uint32_t(out.size());
    out.resize(at + n);
    if (n)
        std::memcpy(out.data() + at, p, n);
    return at;
}

}  // namespace

std::vector<uint8_t> motFileWrite(const std::vector<MotClipSource> &clips,
                                  const std::vector<uint16_t> &specialMap)
{
    std::vector<uint8_t> out(sizeof(MotFileHeader) + clips.size() * sizeof(MotFileClip), 0);
    MotFileHeader h = {};
    h.magic = MOT_FILE_MAGIC;
    h.version = MOT_FILE_VERSION;
    h.boneCount = MOT_SKEL_BONES;
    h.clipCount = uint32_t(clips.size());
    h.clipTable = uint32_t(sizeof(MotFileHeader));
    if (specialMap.size() == MOT_SPECIAL_TYPES)
        h.specialMap = append(out, specialMap.data(), specialMap.size() * 2);
    for (size_t i = 0; i < clips.size(); i++) {
        const MotClipSource &s = clips[i];
        MotFileClip c = {};
        c.id = s.id;
        c.keyStep = s.keyStep;
        c.frameCount = s.frameCount;
        c.baseRate = s.baseRate;
        c.modelScale = s.modelScale;
        c.record = s.record;
        c.keyCount = uint32_t(s.keys.size());
        c.keyOffset = s.keys.empty() ? 0 : append(out, s.keys.data(), s.keys.size() * sizeof(MotFileKey));
        c.trackCount = uint32_t(s.track.size() / 3);
        c.trackOffset = s.track.empty() ? 0 : append(out, s.track.data(), s.track.size() * 2);
        c.dispCount = uint32_t(s.disp.size() / 2);
        c.dispOffset = s.disp.empty() ? 0 : append(out, s.disp.data(), s.disp.size());
        std::memcpy(out.data() + h.clipTable + i * sizeof c, &c, sizeof c);
    }
    align(out, 4);
    h.fileSize = uint32_t(out.size());
    std::memcpy(out.data(), &h, sizeof h);
    return out;
}

MotClipSource motClipRest(uint16_t id, uint32_t frames)
{
    MotClipSource s;
    s.id = id;
    s.frameCount = frames;
    s.keyStep = 2;
    MotPose rest;
    motRestPose(&rest);
    MotFileKey k;
    motPoseToKey(rest, &k);
    s.keys.assign((frames + 1) / 2 + 1, k);
    s.record.frameCopy = uint16_t(frames);
    return s;
}
