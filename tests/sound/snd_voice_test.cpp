// Voice channels: the clip queue on the frame-driven clock.
#include "snd_fixture.h"

using namespace sndtest;

namespace {

// Speech clip ids: entry n of the speech archive is clip FIRST + n.
constexpr int32_t FIRST = SND_VOICE_CLIP_FIRST;
uint32_t clipFile(int32_t clip) { return sndFileId(SND_ARCHIVE_SPEECH, uint32_t(clip - FIRST)); }

class VoiceTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        // Clip 1: 1 s at 24 kHz = 24000 units = 60 frames.  Clip 2: 0.5 s at
        // 22050 Hz = 12000 units = 30 frames.
        files()[clipFile(FIRST + 1)] = pcmRecord(24000, 24000, 7000);
        files()[clipFile(FIRST + 2)] = pcmRecord(22050, 11025, 7000);
    }
    // Frames until command 6 turns 0; -1 if it never does within `limit`.
    static int busyFrames(int limit = 10000)
    {
        for (int n = 0; n < limit; n++) {
            if (sndVoiceCmd(0, 6, 0, 0, 0, 0) == 0)
                return n;
            sndDriverFrame();
        }
        return -1;
    }
};

TEST_F(VoiceTest, NinthWaitingClipIsRefused)
{
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(sndVoiceCmd(0, 0, FIRST + 1, -1, 100, -1), 0) << i;
    EXPECT_EQ(sndVoiceCmd(0, 16, 0, 0, 0, 0), 8);
    EXPECT_EQ(sndVoiceCmd(0, 0, FIRST + 1, -1, 100, -1), -1);
    EXPECT_EQ(sndVoiceCmd(0, 16, 0, 0, 0, 0), 8);
    // Once the first clip sounds it no longer waits: one more fits.
    sndDriverFrame();
    EXPECT_EQ(sndVoiceCmd(0, 16, 0, 0, 0, 0), 7);
    EXPECT_EQ(sndVoiceCmd(0, 0, FIRST + 2, -1, 100, -1), 0);
    EXPECT_EQ(sndVoiceCmd(0, 0, FIRST + 2, -1, 100, -1), -1);
    // The other channel has its own queue.
    EXPECT_EQ(sndVoiceCmd(1, 0, FIRST + 2, -1, 100, -1), 0);
    EXPECT_EQ(sndVoiceCmd(2, 0, FIRST + 2, -1, 100, -1), -1);
}

TEST_F(VoiceTest, BusyLastsExactlyTheDurationsLeadsAndPauses)
{
    struct Case {
        const char *name;
        int32_t     clip, lead, pause;
        int         frames;
    } cases[] = {
        {"clip alone", FIRST + 1, -1, -1, 60},
        {"negative lead and pause count as none", FIRST + 1, -500, -7, 60},
        {"lead 100 ms and pause 50 ms", FIRST + 1, 100, 50, 69},
        {"a fraction of a frame rounds up", FIRST + 1, 10, 0, 61},   // 24240 units
        {"22050 Hz clip in 24 kHz units", FIRST + 2, 0, 0, 30},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(sndVoiceCmd(0, 0, c.clip, c.lead, 100, c.pause), 0);
        EXPECT_EQ(busyFrames(), c.frames) << c.name;
    }
    // Queued clips follow each other with no gap lost or gained:
    // (2400 + 24000 + 1200) + 12000 + (24000 + 288) units = 159.72 frames.
    sndVoiceCmd(0, 0, FIRST + 1, 100, 100, 50);
    sndVoiceCmd(0, 0, FIRST + 2, -1, 100, -1);
    sndVoiceCmd(0, 0, FIRST + 1, 0, 100, 12);
    EXPECT_EQ(busyFrames(), 160);
}

TEST_F(VoiceTest, LengthAndPositionFollowTheHeadClip)
{
    sndVoiceCmd(0, 0, FIRST + 1, 100, 100, 0);
    EXPECT_EQ(sndVoiceLength(0), 24000);
    EXPECT_EQ(sndVoicePosition(0), 0);
    frames(6);   // the lead: 2400 units
    EXPECT_EQ(sndVoicePosition(0), 0);
    frames(1);
    EXPECT_EQ(sndVoicePosition(0), 400);
    frames(10);
    EXPECT_EQ(sndVoicePosition(0), 4400);
    EXPECT_EQ(sndVoiceLength(1), 0);
    EXPECT_EQ(sndVoiceLength(5), 0);
    EXPECT_GT(peak(1024), 0);
}

TEST_F(VoiceTest, FlushEmptiesAtOnce)
{
    for (int i = 0; i < 5; i++)
        sndVoiceCmd(0, 0, FIRST + 1, 0, 100, 0);
    frames(3);
    EXPECT_GT(peak(256), 0);
    EXPECT_EQ(sndVoiceCmd(0, 13, 0, 0, 0, 0), 0);
    EXPECT_EQ(sndVoiceCmd(0, 6, 0, 0, 0, 0), 0);
    EXPECT_EQ(sndVoiceCmd(0, 16, 0, 0, 0, 0), 0);
    EXPECT_EQ(sndVoiceCmd(0, 9, 0, 0, 0, 0), 0);
    EXPECT_EQ(sndVoiceLength(0), 0);
    EXPECT_EQ(peak(256), 0);
    // The queue works again after a flush.
    sndVoiceCmd(0, 0, FIRST + 2, 0, 100, 0);
    EXPECT_EQ(busyFrames(), 30);
}

TEST_F(VoiceTest, BadClipsAreSkippedWithAReason)
{
    auto truncated = pcmRecord(24000, 2400, 7000);
    truncated.resize(100);
    files()[clipFile(FIRST + 3)] = truncated;
    auto wrongMagic = pcmRecord(24000, 2400, 7000);
    wrongMagic[0] = 'X';
    files()[clipFile(FIRST + 4)] = wrongMagic;
    for (int32_t clip : {FIRST + 3, FIRST + 4, FIRST + 5}) {
        logLines().clear();
        EXPECT_EQ(sndVoiceCmd(0, 0, clip, 0, 100, 0), 0) << clip;
        EXPECT_EQ(sndVoiceCmd(0, 6, 0, 0, 0, 0), 0) << clip;
        ASSERT_EQ(logLines().size(), 1u) << clip;
        EXPECT_NE(logLines()[0].find("skipped"), std::string::npos);
    }
}

TEST_F(VoiceTest, OnlyTheSpeechClipIdsSound)
{
    // Files at the first and last entries: ids that would reach them with
    // their low 16 bits alone must still be silent.
    files()[clipFile(SND_VOICE_CLIP_FIRST)] = pcmRecord(24000, 2400, 7000);
    files()[clipFile(SND_VOICE_CLIP_LAST)] = pcmRecord(24000, 2400, 7000);
    for (int32_t clip : {SND_VOICE_CLIP_FIRST, SND_VOICE_CLIP_LAST}) {
        EXPECT_EQ(sndVoiceCmd(0, 0, clip, 0, 100, 0), 0) << clip;
        EXPECT_EQ(sndVoiceCmd(0, 6, 0, 0, 0, 0), 1) << clip;
        sndVoiceCmd(0, 13, 0, 0, 0, 0);
    }
    logLines().clear();
    for (int32_t clip : {0, 1, -1, SND_VOICE_CLIP_FIRST - 1, SND_VOICE_CLIP_LAST + 1, 0x40000, 511437}) {
        EXPECT_EQ(sndVoiceCmd(0, 0, clip, 0, 100, 0), 0) << clip;
        EXPECT_EQ(sndVoiceCmd(0, 6, 0, 0, 0, 0), 0) << clip;
    }
    EXPECT_TRUE(logLines().empty());
    // A full queue still refuses first, whatever the id.
    for (int i = 0; i < SND_VOICE_QUEUE; i++)
        sndVoiceCmd(0, 0, SND_VOICE_CLIP_FIRST, 0, 100, 0);
    EXPECT_EQ(sndVoiceCmd(0, 0, 0, 0, 100, 0), -1);
}

TEST_F(VoiceTest, VolumeLevelsScaleTheClip)
{
    sndVoiceCmd(0, 0, FIRST + 1, 0, 100, 0);
    sndDriverFrame();
    int32_t full = peak(1024);
    sndSetVoiceVolume(0);
    EXPECT_EQ(peak(1024), 0);
    sndSetVoiceVolume(15);
    EXPECT_EQ(peak(1024), full);
    sndVoiceCmd(0, 13, 0, 0, 0, 0);
    sndVoiceCmd(0, 0, FIRST + 1, 0, 50, 0);
    sndDriverFrame();
    EXPECT_NEAR(peak(1024), full / 2, 2);
}

TEST_F(VoiceTest, SpeechArchiveChangeFlushesTheQueues)
{
    sndVoiceCmd(0, 0, FIRST + 1, 0, 100, 0);
    sndAdxHandlesDestroy();
    EXPECT_EQ(sndVoiceCmd(0, 6, 0, 0, 0, 0), 0);
    EXPECT_EQ(sndVoiceCmd(0, 0, FIRST + 1, 0, 100, 0), 0);   // skipped: no source now
    EXPECT_EQ(sndVoiceCmd(0, 6, 0, 0, 0, 0), 0);
    sndAdxHandlesCreate();
    sndVoiceCmd(0, 0, FIRST + 1, 0, 100, 0);
    EXPECT_EQ(sndVoiceCmd(0, 6, 0, 0, 0, 0), 1);
}

}  // namespace
