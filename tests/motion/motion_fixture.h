// Small banks made in memory for the motion tests.
#pragma once

#include <stdexcept>
#include <vector>

#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_internal.h"
#include "prg/motion/motion_writer.h"

// Describes a clip in one table row and turns rows into an installed bank: testClipSource lays the
// row's values over a rest-pose clip, and installTestBank writes the clips to motion file bytes
// and installs them.
struct TestClip {
    uint16_t id;
    uint32_t frames;
    bool     loop;
    uint8_t  syncStart, syncEnd, keyFrame;
    uint8_t  kind;
    uint16_t baseSpeed = 0;
    uint16_t followId = 0;
};

inline MotClipSource testClipSource(const TestClip &t)
{
    MotClipSource s = motClipRest(t.id, t.frames);
    s.record.flags = t.loop ? MOT_FLAG_LOOP : 0;
    s.record.syncStart = t.syncStart;
    s.record.syncEnd = t.syncEnd;
    s.record.keyFrame = t.keyFrame;
    s.record.baseSpeed = t.baseSpeed;
    s.record.followId = t.followId;
    // The kind is stored above bit 0, so kind 5 becomes 10. The half-rate bit is added afterwards,
    // or this assignment would wipe it.
    s.record.kindFlags = uint8_t(t.kind << 1);
    if (t.id >= MOT_ID_HALF_FIRST && t.id <= MOT_ID_HALF_LAST)
        s.record.kindFlags |= MOT_KIND_HALF_RATE;
    return s;
}

inline void installTestBank(int bank, const std::vector<TestClip> &clips)
{
    std::vector<MotClipSource> src;
    for (const TestClip &t : clips)
        src.push_back(testClipSource(t));
    std::vector<uint8_t> bytes = motFileWrite(src, {});
    char err[160];
    // Throwing also stops the caller's set-up, which a fatal assertion inside this function would
    // not do.
    if (motBankInstall(bank, bytes.data(), bytes.size(), err, sizeof err) != 0)
        throw std::runtime_error(err);
}
