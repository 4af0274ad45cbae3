// Reading synthesised speech: WAV parsing and cutting a run into clips.
#include "snd/snd_format.h"
#include "tools/mkdata/sound/gen_sound.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The low byte goes first, as WAV files need: 0x1234 is stored as 34 12. put32 builds on this and
// writes the low half first.
void put16(std::vector<uint8_t> &v, uint32_t x) { v.push_back(uint8_t(x)); v.push_back(uint8_t(x >> 8)); }
void put32(std::vector<uint8_t> &v, uint32_t x) { put16(v, x & 0xffff); put16(v, x >> 16); }
void tag(std::vector<uint8_t> &v, const char *t)
{
    for (int i = 0; i < 4; i++)
        v.push_back(uint8_t(t[i]));
}

// The default dataSize means the true byte count of the samples. Any other value is written as it
// stands, so a header can claim more data than follows.
std::vector<uint8_t> wav(const std::vector<int16_t> &s, uint16_t channels = 1, uint16_t bits = 16,
                         uint32_t dataSize = 0xffffffff, bool extraChunk = false)
{
    std::vector<uint8_t> v;
    tag(v, "RIFF");
    put32(v, 0x7ffff024);   // as a piped writer leaves it
    tag(v, "WAVE");
    if (extraChunk) {   // an odd-sized chunk before the format is skipped with its pad byte
        tag(v, "LIST");
        put32(v, 3);
        for (uint8_t b : {1, 2, 3, 0})
            v.push_back(b);
    }
    tag(v, "fmt ");
    put32(v, 16);
    put16(v, 1);
    put16(v, channels);
    put32(v, 22050);
    // Byte rate and block size stay those of 16-bit mono, so the stereo and 8-bit cases differ
    // from the plain file in one field only.
    put32(v, 22050 * 2);
    put16(v, 2);
    put16(v, bits);
    tag(v, "data");
    put32(v, dataSize == 0xffffffff ? uint32_t(s.size() * 2) : dataSize);
    for (int16_t x : s)
        put16(v, uint16_t(x));
    return v;
}

TEST(GenSpeech, WavFilesAreCheckedBeforeUse)
{
    std::vector<int16_t> s(1000, 5000);
    std::vector<uint8_t> truncated = wav(s);
    // 30 bytes end inside the format chunk, whose 16-byte body runs from offset 20 to 36.
    truncated.resize(30);
    struct Case {
        const char          *name;
        std::vector<uint8_t> file;
        size_t               samples;
    } cases[] = {
        {"plain", wav(s), 1000},
        {"piped length", wav(s, 1, 16, 0x7ffff000), 1000},
        {"odd chunk first", wav(s, 1, 16, 0xffffffff, true), 1000},
        {"stereo", wav(s, 2), 0},
        {"8-bit", wav(s, 1, 8), 0},
        {"not RIFF", std::vector<uint8_t>(64, 'x'), 0},
        {"truncated", truncated, 0},
        {"empty", {}, 0},
    };
    for (const Case &c : cases) {
        uint32_t rate = 0;
        std::string err;
        std::vector<int16_t> got = genWavSamples(c.file, &rate, &err);
        EXPECT_EQ(got.size(), c.samples) << c.name;
        // An error text must come with each rejected file and with no accepted one.
        EXPECT_EQ(err.empty(), c.samples > 0) << c.name << ": " << err;
    }
}

TEST(GenSpeech, RunIsCutAtLongSilencesOnly)
{
    // Three utterances; the second has a short pause inside it.
    std::vector<int16_t> s;
    auto sound = [&](size_t n) { for (size_t i = 0; i < n; i++) s.push_back(i % 2 ? 4000 : -4000); };
    // The quiet parts have level 10, not 0, so silence has to be judged by a threshold.
    auto quiet = [&](size_t n) { s.insert(s.end(), n, 10); };
    quiet(5000);
    sound(2000);
    quiet(30000);
    sound(1000);
    quiet(4000);
    sound(1000);
    quiet(30000);
    sound(3000);
    quiet(100);
    // At 22050 Hz the gaps of 30000 samples last about 1.36 s and cut the run. The pause of 4000
    // lasts about 0.18 s and stays inside its clip.
    auto clips = genSplitSpeech(s, 22050, 0.9);
    ASSERT_EQ(clips.size(), 3u);
    const uint32_t margin = 22050 / 50;
    // The margin is 441 samples. The second clip is 1000 + 4000 + 1000 plus both margins, 6882 in
    // all. Only 100 samples follow the last sound, so the third clip gets those in place of a full
    // end margin: 3541.
    const uint32_t expect[] = {2000 + 2 * margin, 6000 + 2 * margin, 3000 + margin + 100};
    for (size_t i = 0; i < 3; i++) {
        SndPcmHeader h;
        ASSERT_GE(clips[i].size(), sizeof h);
        std::memcpy(&h, clips[i].data(), sizeof h);
        EXPECT_EQ(h.frames, expect[i]) << i;
        EXPECT_EQ(h.rate, 22050u);
        EXPECT_EQ(clips[i].size(), sizeof h + h.frames * 2);
    }
    EXPECT_TRUE(genSplitSpeech(std::vector<int16_t>(5000, 0), 22050, 0.9).empty());
}

}  // namespace
