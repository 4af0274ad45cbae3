// The generated sound content as the driver sees it, and the SDL output.
#include "snd_fixture.h"

#include "prg/sound/sound_cues.h"
#include "tools/mkdata/sound/gen_sound.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace sndtest;

namespace {

// The set is generated on the first call and then shared by all tests of this program run. It is
// handed out const, so no test can change it for the next.
const GenSoundSet &generated()
{
    static GenSoundSet set = [] {
        GenSoundSet s;
        genSoundSet(&s);
        return s;
    }();
    return set;
}

class ContentTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        const GenSoundSet &set = generated();
        ASSERT_EQ(sndBankLoadMemory(set.bank.data(), uint32_t(set.bank.size())), 0);
        for (const GenSoundStream &s : set.streams)
            files()[sndFileId(SND_ARCHIVE_COMMON_SOUND, s.index)] = s.pcm;
        // The log line is read only when the check fails, and then there is at least one, so index
        // 0 exists.
        EXPECT_TRUE(logLines().empty()) << logLines()[0];
    }
};

TEST_F(ContentTest, EveryNamedCueHasARow)
{
    std::vector<CueCode> named = {SD_DECIDE, SD_CANCEL, SD_SELECT_01, SD_SELECT_02, SD_PAUSE, SD_ERROR,
                                  SD_INPUT_01, SD_INPUT_02, SND_CUE_INTRO, SND_CUE_TITLE_MUSIC,
                                  0x9a040436, 0x9a040437, 0x9a040438, 0x9a040439, 0x9a040455, 0x96140ccb,
                                  0x84040c29, 0x84045c2a, 0x8404602b, 0x84046c2f, 0x84046c30, 0x84050420,
                                  0x84050422, SND_CUE_WHISTLE_SHORT, SND_CUE_WHISTLE_DOUBLE, SND_CUE_WHISTLE_LONG};
    for (CueCode c = 0x9a040401; c <= 0x9a04040a; c++)
        named.push_back(c);
    for (CueCode c = 0x9a040452; c <= 0x9a040454; c++)
        named.push_back(c);
    // Both ends are included: 0x3b to 0x4f makes 21 codes.
    for (CueCode c = 0x94140c3b; c <= 0x94140c4f; c++)
        named.push_back(c);
    for (int32_t i = 0; i < SND_CROWD_CUES; i++)
        named.push_back(SND_CUE_CROWD_BASE + CueCode(i));
    for (int32_t v = 0; v < 3; v++)
        named.push_back(SND_CUE_WHISTLE_END_BASE + CueCode(v));
    for (int32_t slot = 0; slot < SND_MATCH_SLOTS; slot++)
        if (sndSlotHasSound(slot))
            named.push_back(SND_CUE_SLOT_BASE + CueCode(slot));
    for (CueCode c : named) {
        const SoundCue *row = sndCueFind(c);
        // This has to be an ASSERT, because the next check reads through row.
        ASSERT_NE(row, nullptr) << std::hex << c;
        EXPECT_NE(row->mode, SND_MODE_SILENT) << std::hex << c;
    }
}

TEST_F(ContentTest, EveryStreamEndsOrCanBeStopped)
{
    for (int32_t i = 0; i < sndCueCount(); i++) {
        const SoundCue row = *sndCueAt(i);
        if (row.mode != SND_MODE_STREAM && row.mode != SND_MODE_STREAM_LOOP)
            continue;
        int32_t ch = sndStreamChannelOf(row.code);
        sndPlay(row.code);
        ASSERT_EQ(sndChannelBusy(ch), 1) << std::hex << row.code;
        // Measuring the peak uses up none of the stream's frames: the count below must still come
        // to the full lengthFrames.
        EXPECT_GT(peak(4096), 0) << std::hex << row.code;
        int n = 0;
        if (row.mode == SND_MODE_STREAM) {
            // The limit of 3600 frames, one minute at 60 a second, turns a stream that never ends
            // into a failed check instead of a hang.
            while (sndChannelBusy(ch) && n < 60 * 60)
                frames(1), n++;
            EXPECT_EQ(uint32_t(n), row.lengthFrames) << std::hex << row.code;
            EXPECT_LE(n, 30 * 60) << std::hex << row.code;
        } else {
            EXPECT_GT(row.lengthFrames, 0u) << std::hex << row.code;   // capped
            // After 1200 frames, or 20 s, a looping stream must still be running, so its length
            // cap has to lie beyond that.
            frames(20 * 60);
            EXPECT_EQ(sndChannelBusy(ch), 1) << std::hex << row.code;
            sndStop(row.code);
            while (sndChannelBusy(ch) && n < 60 * 60)
                frames(1), n++;
            // n starts at 0 and counts only the frames after sndStop, so it must equal the fade of
            // the row exactly.
            EXPECT_EQ(n, row.fadeFrames) << std::hex << row.code;
        }
        EXPECT_TRUE(logLines().empty()) << logLines()[0];
    }
}

TEST_F(ContentTest, IntroIsIdleWithinThreeSeconds)
{
    sndPlay(SND_CUE_INTRO);
    frames(3 * 60);
    EXPECT_EQ(sndStreamIdle(SND_CUE_INTRO), 1);
}

TEST_F(ContentTest, MatchSlotCuesAreHeard)
{
    for (int32_t slot : {2, 3, 4, 5, 7, 8, 16}) {
        sndPlay(SND_CUE_SLOT_BASE + CueCode(slot));
        EXPECT_GT(peak(1024), 1000) << slot;
        // Stopped before the next slot plays, so that a peak cannot come from the cue before it.
        sndStop(SND_CUE_SLOT_BASE + CueCode(slot));
    }
}

// SDL's disk driver writes what the mixer makes to a file.
TEST(SoundDiskOutput, KickCueReachesTheOutputFile)
{
    std::string path = std::string(::testing::TempDir()) + "tl_sound_disk.raw";
    // Removes a file left by an earlier run, which could otherwise pass the checks below without
    // any new output.
    std::remove(path.c_str());
    // SDL reads both variables when it opens the audio device, so they must be set before
    // sndDriverStart().
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    // This test does not use the sound fixture, so it first drops whatever driver state earlier
    // tests left and then selects the real SDL output.
    sndDriverRelease();
    sndDriverSetOutput(platAudioSdl());
    ASSERT_EQ(sndDriverStart(), 1);
    EXPECT_STREQ(platAudioSdl()->driverName(), "disk");
    const GenSoundSet &set = generated();
    ASSERT_EQ(sndBankLoadMemory(set.bank.data(), uint32_t(set.bank.size())), 0);
    sndPlay(SND_CUE_SLOT_BASE + 2);   // the kick
    // Waits in real time, as the SDL device is paced by the clock and not by frames().
    SDL_Delay(400);
    // The output is stopped and released before the file is read, so that the written sound is
    // complete on disk.
    sndDriverStop();
    sndDriverRelease();
    // The output choice and the environment belong to the whole process. Later tests expect the
    // fake output again.
    sndDriverSetOutput(&platAudioFake);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream f(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 4096u);
    int32_t loud = 0;
    // The bytes are read as 16-bit samples, and the bound skips an odd last byte. More than 100
    // samples must be louder than 1000, so a single click is not enough.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t s;
        std::memcpy(&s, &bytes[i], 2);
        loud += (s > 1000 || s < -1000) ? 1 : 0;
    }
    EXPECT_GT(loud, 100);
    std::remove(path.c_str());
}

}  // namespace
