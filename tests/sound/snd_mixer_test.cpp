// The mixer on its own: resampling edges that the driver's fixed output
// rate does not reach.
#include "snd/snd_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SndMixer, ShortLoopsWrapWhenTheSourceOutrunsTheOutput)
{
    static SndMixer m;   // large: keep it off the stack
    m = SndMixer{};
    m.rate = 8000;
    m.channels = 2;
    // A one-sample loop at 48 kHz advances six samples per output sample.
    static const int16_t pcm[3] = {1000, 2000, 3000};
    for (uint32_t loopStart : {0u, 2u}) {
        sndMixVoiceStart(&m.effects[0], SndMixSource{pcm, 3, loopStart, 48000, 1}, SND_GAIN_ONE);
        std::vector<int16_t> out(2 * 500);
        sndMixRender(&m, out.data(), 500);
        EXPECT_TRUE(m.effects[0].active);
        for (int16_t s : out)
            EXPECT_GE(s, 1000) << loopStart;
        EXPECT_EQ(out[998], out[999]);   // both channels carry the mono mix
    }
    // A one-shot ends at its last sample and goes quiet.
    sndMixVoiceStart(&m.effects[0], SndMixSource{pcm, 3, 0, 48000, 0}, SND_GAIN_ONE);
    std::vector<int16_t> out(2 * 10);
    sndMixRender(&m, out.data(), 10);
    EXPECT_FALSE(m.effects[0].active);
    EXPECT_EQ(out[19], 0);
}

}  // namespace
