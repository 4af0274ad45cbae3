// The driver's mix-in: sound written from outside the driver (the movie
// player's decoding thread) comes out of the game's output with everything
// else; what does not fit is dropped and the writer never waits.
#include "snd_fixture.h"

#include "snd/snd_mixer.h"

namespace {

using sndtest::SoundTest;

TEST_F(SoundTest, MixInPlaysWhatIsWrittenAtTheOutputRate)
{
    ASSERT_EQ(sndMixInOpen(), SND_OUTPUT_RATE);
    std::vector<int16_t> pcm(1000, 8000);
    EXPECT_EQ(sndMixInWrite(pcm.data(), 1000), 1000);
    // Every written sample but the last (the mixer interpolates toward the
    // next one) plays once, on both channels, then the output is silent.
    std::vector<int16_t> out(2 * 1000);
    platAudioFakeRender(out.data(), 1000);
    EXPECT_EQ(out[0], 8000);
    EXPECT_EQ(out[2 * 998 + 1], 8000);
    EXPECT_EQ(out[2 * 999], 0);
    EXPECT_EQ(peak(100), 0);
    // A write beyond the ring's room is cut, not waited on.
    std::vector<int16_t> big(SND_MIX_IN_RING + 500, 100);
    int32_t taken = sndMixInWrite(big.data(), int32_t(big.size()));
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, int32_t(SND_MIX_IN_RING));
    EXPECT_EQ(sndMixInWrite(big.data(), 10), 0);
    // Closed, it neither plays nor takes.
    sndMixInClose();
    EXPECT_EQ(peak(100), 0);
    EXPECT_EQ(sndMixInWrite(pcm.data(), 10), 0);
}

// The movie's sound and a cue the driver plays meanwhile are heard together.
TEST_F(SoundTest, MixInAddsToTheDriversOwnSound)
{
    using namespace sndtest;
    auto b = bank({cue(SD_DECIDE, SND_MODE_ONESHOT, 0)}, {pcmRecord(SND_OUTPUT_RATE, 4800, 3000)});
    ASSERT_EQ(sndBankLoadMemory(b.data(), uint32_t(b.size())), 0);
    ASSERT_GT(sndMixInOpen(), 0);
    std::vector<int16_t> pcm(2000, 5000);
    sndMixInWrite(pcm.data(), 2000);
    sndPlay(SD_DECIDE);
    std::vector<int16_t> out(2 * 1000);
    platAudioFakeRender(out.data(), 1000);
    // The cue is a square wave of +-3000 over the movie's 5000.
    EXPECT_EQ(out[0], 2000);
    EXPECT_EQ(out[2 * 20], 8000);
    sndMixInClose();
}

TEST_F(SoundTest, MixInStaysShutWithoutAnOutput)
{
    sndDriverStop();
    EXPECT_EQ(sndMixInOpen(), 0);
    std::vector<int16_t> pcm(10, 1000);
    EXPECT_EQ(sndMixInWrite(pcm.data(), 10), 0);
}

}  // namespace
