// Sound test helpers: banks, streams and clips built in memory, and a
// fixture that starts the driver on the fake output.
#pragma once

#include "plat/audio.h"
#include "snd/snd.h"
#include "snd/snd_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace sndtest {

// Builds sample records, cues and whole banks as byte vectors and runs the driver on them without
// files on disk or a sound device. A bank is handed over as one block of memory; streams and clips
// are instead put into files() by id, where memOpen finds them and memRead copies from them.
// SoundTest installs those hooks before it starts the driver, and tests then step it with frames()
// and listen with peak().
inline std::vector<uint8_t> pcmRecord(uint32_t rate, uint32_t frames, int16_t amp, uint32_t loopStart = 0)
{
    SndPcmHeader h{};
    std::memcpy(h.magic, "TLPC", 4);
    h.version = SND_PCM_VERSION;
    h.channels = 1;
    h.rate = rate;
    h.frames = frames;
    h.loopStart = loopStart;
    std::vector<uint8_t> out(sizeof h + size_t(frames) * 2);
    std::memcpy(out.data(), &h, sizeof h);
    for (uint32_t i = 0; i < frames; i++) {
        // Starts low and flips every 20 samples: 0 to 19 are -amp, 20 to 39 are +amp. Tests that
        // check single output samples rely on this.
        int16_t s = (i / 20) % 2 ? amp : int16_t(-amp);   // a square wave
        std::memcpy(out.data() + sizeof h + i * 2, &s, 2);
    }
    return out;
}

inline SoundCue cue(CueCode code, uint8_t mode, uint16_t sample, uint32_t lengthFrames = 0,
                    uint16_t fade = 0, uint8_t volume = 127)
{
    SoundCue c{};
    c.code = code;
    c.mode = mode;
    c.sample = sample;
    c.lengthFrames = lengthFrames;
    c.fadeFrames = fade;
    c.volume = volume;
    std::strncpy(c.name, "test", sizeof c.name);
    return c;
}

inline std::vector<uint8_t> bank(const std::vector<SoundCue> &cues, const std::vector<std::vector<uint8_t>> &samples)
{
    SndBankHeader h{};
    std::memcpy(h.magic, "TLSB", 4);
    h.version = SND_BANK_VERSION;
    h.cueCount = uint16_t(cues.size());
    h.sampleCount = uint16_t(samples.size());
    h.cueOffset = sizeof h;
    h.sampleOffset = uint32_t(h.cueOffset + cues.size() * sizeof(SoundCue));
    std::vector<uint8_t> out(h.sampleOffset + samples.size() * sizeof(SndSampleEntry));
    if (!cues.empty())
        std::memcpy(out.data() + h.cueOffset, cues.data(), cues.size() * sizeof(SoundCue));
    for (size_t i = 0; i < samples.size(); i++) {
        // Pads so that each record starts on a multiple of 4: after an end at 45 the next starts
        // at 48. The entry's offset is taken only after this.
        while (out.size() % 4)
            out.push_back(0);
        SndSampleEntry e{uint32_t(out.size()), uint32_t(samples[i].size())};
        std::memcpy(out.data() + h.sampleOffset + i * sizeof e, &e, sizeof e);
        out.insert(out.end(), samples[i].begin(), samples[i].end());
    }
    h.size = uint32_t(out.size());
    std::memcpy(out.data(), &h, sizeof h);
    return out;
}

// Files the driver may open, by file id.
inline std::map<uint32_t, std::vector<uint8_t>> &files()
{
    static std::map<uint32_t, std::vector<uint8_t>> f;
    return f;
}

inline int32_t memRead(void *user, uint32_t offset, void *dst, uint32_t bytes)
{
    auto *f = static_cast<std::vector<uint8_t> *>(user);
    // Subtracting avoids the overflow that offset + bytes could have. With 100 bytes held, offset
    // 90 and 20 wanted, 20 > 10 fails the whole read rather than cutting it short.
    if (offset > f->size() || bytes > f->size() - offset)
        return -1;
    std::memcpy(dst, f->data() + offset, bytes);
    return int32_t(bytes);
}

inline bool memOpen(uint32_t fileId, SndStreamSource *out)
{
    auto it = files().find(fileId);
    if (it == files().end())
        return false;
    // Points into the map, whose values stay put when others are added but not when it is cleared,
    // so streams must be closed before files().clear().
    out->user = &it->second;
    out->size = uint32_t(it->second.size());
    out->read = memRead;
    out->close = nullptr;
    return true;
}

inline std::vector<std::string> &logLines()
{
    static std::vector<std::string> l;
    return l;
}

inline void logHook(const char *line) { logLines().push_back(line); }

// Driver on the fake output, with a fresh state, the in-memory files and a
// captured log.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops what an earlier test left playing before the files it may point to are cleared.
        sndDriverRelease();
        files().clear();
        logLines().clear();
        sndSetLogHook(logHook);
        sndSetStreamOpener(memOpen);
        sndDriverSetOutput(&platAudioFake);
        ASSERT_EQ(sndDriverStart(), 1);
    }
    void TearDown() override
    {
        sndDriverRelease();
        sndSetLogHook(nullptr);
        sndSetStreamOpener(nullptr);
    }
    static void frames(int n)
    {
        for (int i = 0; i < n; i++)
            sndDriverFrame();
    }
    // Peak absolute sample of the next `n` output frames.
    static int32_t peak(int32_t n)
    {
        // Two samples per frame, left and right. Rendering moves the output on, so successive
        // calls hear successive stretches.
        std::vector<int16_t> buf(size_t(n) * 2);
        platAudioFakeRender(buf.data(), n);
        int32_t p = 0;
        for (int16_t s : buf)
            p = std::max<int32_t>(p, s < 0 ? -s : s);
        return p;
    }
};

}  // namespace sndtest
