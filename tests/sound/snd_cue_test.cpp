// Cue front end and stream channels on the fake output.
#include "snd_fixture.h"

using namespace sndtest;

namespace {

constexpr CueCode KICK = 0x84080002;
constexpr CueCode CROWD = 0x84070000;
constexpr CueCode MENU_MUSIC = 0x9a040404;   // stream channel 1, loops
constexpr CueCode THEME = 0x94140c3b;        // stream channel 3

class CueTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        // The third argument is a sample index for effects and a file id for streams; length and
        // fade follow in driver frames, 60 to the second. No file is supplied for id 7, so the
        // tests of THEME look only at whether its channel is busy.
        auto b = bank({cue(SD_DECIDE, SND_MODE_ONESHOT, 0), cue(KICK, SND_MODE_ONESHOT, 1),
                       cue(CROWD, SND_MODE_LOOP, 1),
                       cue(SND_CUE_INTRO, SND_MODE_STREAM, 5, 180),
                       cue(MENU_MUSIC, SND_MODE_STREAM_LOOP, 6, 0, 30),
                       cue(THEME, SND_MODE_STREAM, 7, 120, 10)},
                      {pcmRecord(22050, 2205, 8000), pcmRecord(22050, 11025, 12000, 100)});
        ASSERT_EQ(sndBankLoadMemory(b.data(), uint32_t(b.size())), 0);
        files()[5] = pcmRecord(22050, 66150, 9000);   // the intro: 3 s
        files()[6] = pcmRecord(22050, 22050, 9000);
    }
};

TEST_F(CueTest, CodeZeroAndUnknownCodesChangeNothing)
{
    SndSnapshot before, after;
    sndGetSnapshot(&before);
    for (CueCode code : {0u, 0x8c00ffffu, 0x9a04ffffu, 0x82000099u, 0x11000000u}) {
        sndPlay(code);
        sndStop(code);
        sndPlayWithFade(code, 10);
    }
    sndGetSnapshot(&after);
    // The snapshots are compared as raw bytes, so a change in any field fails, not just in the
    // channels.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_EQ(peak(512), 0);
    // One line for each unknown code, however often it is played; none for 0.
    EXPECT_EQ(logLines().size(), 4u);
    sndPlay(0x8c00ffff);
    EXPECT_EQ(logLines().size(), 4u);
}

TEST_F(CueTest, IntroBecomesIdleWithinItsLength)
{
    EXPECT_EQ(sndStreamIdle(SND_CUE_INTRO), 1);
    sndPlay(SND_CUE_INTRO);
    EXPECT_EQ(sndStreamIdle(SND_CUE_INTRO), 0);
    EXPECT_EQ(sndChannel1Busy(), 1);
    EXPECT_EQ(sndChannelBusy(1), 1);
    EXPECT_EQ(sndCueBusy(), 1);
    EXPECT_GT(peak(1024), 0);
    // The row says 180 frames: still busy after 179 and idle after one more, so an error of a
    // single frame shows. The peak() above does not count as a frame.
    frames(179);
    EXPECT_EQ(sndStreamIdle(SND_CUE_INTRO), 0);
    frames(1);
    EXPECT_EQ(sndStreamIdle(SND_CUE_INTRO), 1);
    EXPECT_EQ(sndChannel1Busy(), 0);
    EXPECT_EQ(sndCueBusy(), 0);
    EXPECT_EQ(peak(1024), 0);
}

// The length comes from the cue row and not from the file. Code that waits for the stream to end
// is therefore released on time even when there is no data.
TEST_F(CueTest, StreamWithoutDataStillKeepsItsLength)
{
    files().clear();
    sndPlay(SND_CUE_INTRO);
    EXPECT_EQ(sndChannel1Busy(), 1);
    EXPECT_EQ(peak(512), 0);
    frames(180);
    EXPECT_EQ(sndChannel1Busy(), 0);
    ASSERT_FALSE(logLines().empty());
    EXPECT_NE(logLines()[0].find("plays silent"), std::string::npos);
}

// Data that fails its checks is treated like missing data: nothing is heard, but the channel stays
// busy for the full 180 frames.
TEST_F(CueTest, StreamWithBadDataPlaysSilentForItsLength)
{
    auto bad = pcmRecord(22050, 100, 9000);
    bad[16] = 0xff;   // frame count far past the file's end
    files()[5] = bad;
    sndPlay(SND_CUE_INTRO);
    EXPECT_EQ(peak(512), 0);
    frames(180);
    EXPECT_EQ(sndChannel1Busy(), 0);
}

TEST_F(CueTest, LoopingStreamRunsUntilStoppedThenFades)
{
    sndPlay(MENU_MUSIC);
    frames(600);   // 10 s of a 1 s loop
    EXPECT_EQ(sndStreamIdle(MENU_MUSIC), 0);
    EXPECT_GT(peak(4096), 0);
    sndStop(0x9a040401);   // another code of the channel leaves it alone
    EXPECT_EQ(sndChannelBusy(1), 1);
    sndStop(MENU_MUSIC);
    SndSnapshot s;
    sndGetSnapshot(&s);
    // The state changes within sndStop itself, before any frame has run. The channel then stays
    // busy for the 30 fade frames of its row.
    EXPECT_EQ(s.channelState[1], SND_CH_FADING);
    frames(29);
    EXPECT_EQ(sndChannelBusy(1), 1);
    frames(1);
    EXPECT_EQ(sndChannelBusy(1), 0);
}

TEST_F(CueTest, LoopingStreamWithALengthEndsThere)
{
    // Here the looping row has a length of 150, where the fixture's row has 0 and runs on until
    // stopped. The channel must be free at exactly 150, so the 30 fade frames are not added after
    // the length.
    auto b = bank({cue(MENU_MUSIC, SND_MODE_STREAM_LOOP, 6, 150, 30)}, {});
    ASSERT_EQ(sndBankLoadMemory(b.data(), uint32_t(b.size())), 0);
    sndPlay(MENU_MUSIC);
    frames(149);   // past the 60-frame data: it has looped
    EXPECT_GT(peak(1024), 0);
    EXPECT_EQ(sndChannelBusy(1), 1);
    frames(1);
    EXPECT_EQ(sndChannelBusy(1), 0);
}

TEST_F(CueTest, PlayWithFadeUsesTheGivenFramesAndZeroStopsAtOnce)
{
    sndPlay(THEME);
    EXPECT_EQ(sndChannelBusy(3), 1);
    EXPECT_EQ(sndChannelBusy(1), 0);
    // On a cue that is already sounding this call fades it out. The row's own fade is 10 frames,
    // so a free channel after 5 shows that the argument is the one used.
    sndPlayWithFade(THEME, 5);
    frames(5);
    EXPECT_EQ(sndChannelBusy(3), 0);
    sndPlay(THEME);
    sndPlayWithFade(THEME, 0);
    // No frame runs between the call and this check, so a fade of zero has to free the channel
    // inside the call.
    EXPECT_EQ(sndChannelBusy(3), 0);
}

TEST_F(CueTest, NewStreamReplacesTheOneOnItsChannel)
{
    sndPlay(MENU_MUSIC);
    // Both cues use channel 1. The intro takes it at once, without waiting for the 30 fade frames
    // of the music.
    sndPlay(SND_CUE_INTRO);
    SndSnapshot s;
    sndGetSnapshot(&s);
    EXPECT_EQ(s.channelCue[1], SND_CUE_INTRO);
    frames(180);
    // The replaced music does not come back once the intro has ended.
    EXPECT_EQ(sndChannel1Busy(), 0);
}

TEST_F(CueTest, EffectsSoundForTheirLengthAndStop)
{
    sndPlay(KICK);   // 0.5 s at 22050 Hz = 30 frames
    EXPECT_GT(peak(256), 0);
    EXPECT_EQ(sndEffectBusy(KICK), 1);
    // The row gives no length for this effect, so the time comes from its sample: 11025 / 22050 =
    // 0.5 s.
    frames(29);
    EXPECT_EQ(sndEffectBusy(KICK), 1);
    frames(1);
    EXPECT_EQ(sndEffectBusy(KICK), 0);

    sndPlay(CROWD);   // a loop sounds until stopped
    // Ten times the 30 frames of the sample, so the effect can only still be busy because it
    // loops.
    frames(300);
    EXPECT_EQ(sndEffectBusy(CROWD), 1);
    EXPECT_GT(peak(48000), 0);
    sndStop(CROWD);
    EXPECT_EQ(sndEffectBusy(CROWD), 0);
    EXPECT_EQ(peak(256), 0);
}

TEST_F(CueTest, EffectFadeEndsTheLoopAfterTheFrames)
{
    sndPlay(CROWD);
    // As with streams, this ends the running loop and does not start a second one. The row has no
    // fade of its own, so the 10 frames come from the argument.
    sndPlayWithFade(CROWD, 10);
    frames(9);
    EXPECT_EQ(sndEffectBusy(CROWD), 1);
    frames(1);
    EXPECT_EQ(sndEffectBusy(CROWD), 0);
}

TEST_F(CueTest, ManyEffectsStealTheOldestVoice)
{
    // Starts four more effects than there are voices. The number sounding must stop at the limit.
    for (int i = 0; i < SND_EFFECT_VOICES + 4; i++)
        sndPlay(KICK);
    SndSnapshot s;
    sndGetSnapshot(&s);
    EXPECT_EQ(s.effectsSounding, SND_EFFECT_VOICES);
    EXPECT_GT(peak(256), 0);
}

TEST_F(CueTest, VolumeLevelZeroSilencesAtOnce)
{
    sndPlay(CROWD);
    sndPlay(MENU_MUSIC);
    EXPECT_GT(peak(2048), 0);
    sndSetStreamVolumeA(0);
    sndSetStreamVolumeB(0);
    EXPECT_EQ(peak(2048), 0);
    // The cues kept running while muted, so raising one level brings sound back without another
    // sndPlay.
    sndSetStreamVolumeB(15);
    EXPECT_GT(peak(2048), 0);
}

TEST_F(CueTest, CommandsSetDriverState)
{
    // Command codes go through sndPlay like cues but set driver state. They need no row in the
    // bank and must not be logged as unknown.
    sndPlay(0x82000003);
    EXPECT_EQ(sndOutputMode(), 1);
    sndPlay(0x82000004);
    EXPECT_EQ(sndOutputMode(), 0);
    sndPlay(SND_CMD_ENTRANCE_CLOSING);
    EXPECT_EQ(sndLastCommand(), SND_CMD_ENTRANCE_CLOSING);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(CueTest, TitleMusicIsAStreamTheOwnerStops)
{
    // The fixture's bank has no title music, so this loads one that does. After the stop the
    // channel needs the 20 fade frames of the row before it is free.
    auto b = bank({cue(SND_CUE_TITLE_MUSIC, SND_MODE_STREAM_LOOP, 9, 0, 20)}, {});
    ASSERT_EQ(sndBankLoadMemory(b.data(), uint32_t(b.size())), 0);
    sndTitleMusicStart();
    EXPECT_EQ(sndChannel1Busy(), 1);
    sndTitleMusicStop();
    frames(20);
    EXPECT_EQ(sndChannel1Busy(), 0);
}

// ---- banks ---------------------------------------------------------------------

TEST_F(SoundTest, MalformedBanksAreRejectedWhole)
{
    // A valid bank that each case copies and damages in one place. A cut above zero shortens the
    // copy; otherwise value is written at offset.
    auto good = bank({cue(SD_DECIDE, SND_MODE_ONESHOT, 0)}, {pcmRecord(22050, 100, 1000)});
    struct Case {
        const char *name;
        size_t      offset;
        uint32_t    value;
        size_t      cut;
    } cases[] = {
        {"magic", 0, 0x41414141, 0},
        {"version", 4, 7, 0},
        {"cue count past the end", 6, 0xffff, 0},
        {"sample table past the end", 16, 0xfffffff0, 0},
        {"size field", 20, 12, 0},
        {"truncated", 0, 0, 10},
    };
    for (const Case &c : cases) {
        auto b = good;
        if (c.cut)
            b.resize(c.cut);
        else if (c.offset == 4 || c.offset == 6)
            std::memcpy(b.data() + c.offset, &c.value, 2);
        else
            std::memcpy(b.data() + c.offset, &c.value, 4);
        // Emptied for every case, so the check below counts exactly one line for each rejected
        // bank.
        logLines().clear();
        EXPECT_EQ(sndBankLoadMemory(b.data(), uint32_t(b.size())), -1) << c.name;
        EXPECT_EQ(logLines().size(), 1u) << c.name;
    }
    EXPECT_EQ(sndBankLoadMemory(nullptr, 0), -1);
    // The undamaged bank still loads after all the failures, which shows that each case was
    // refused for its own change.
    EXPECT_EQ(sndBankLoadMemory(good.data(), uint32_t(good.size())), 0);
    EXPECT_EQ(sndCueCount(), 1);
}

TEST_F(SoundTest, BadSamplesAndRowsAreSkippedTheRestPlays)
{
    auto stereo = pcmRecord(22050, 100, 1000);
    stereo[6] = 2;
    auto slow = pcmRecord(22050, 100, 1000);
    const uint32_t oneHz = 1;
    std::memcpy(slow.data() + 8, &oneHz, 4);
    // The loop starts at frame 100 of a sample whose last frame is 99, the first value that is out
    // of range.
    auto loopPastEnd = pcmRecord(22050, 100, 1000, 100);
    // The first three rows use the three bad samples and the fourth uses the good one. Of the
    // rest, one names sample 99, which does not exist, one has the unknown mode 77, and the last
    // is a stream of length 0.
    auto b = bank({cue(0x8c000010, SND_MODE_ONESHOT, 0), cue(0x8c000011, SND_MODE_ONESHOT, 1),
                   cue(0x8c000012, SND_MODE_ONESHOT, 2), cue(0x8c000013, SND_MODE_ONESHOT, 3),
                   cue(0x8c000014, SND_MODE_ONESHOT, 99), cue(0x8c000015, 77, 3),
                   cue(0x9a040410, SND_MODE_STREAM, 1, 0)},
                  {stereo, slow, loopPastEnd, pcmRecord(22050, 2205, 1000)});
    ASSERT_EQ(sndBankLoadMemory(b.data(), uint32_t(b.size())), 0);
    EXPECT_EQ(logLines().size(), 6u);   // three samples, three rows
    for (CueCode code = 0x8c000010; code <= 0x8c000015; code++) {
        sndPlay(code);
        // Only the fourth row may sound. It names sample 3, so skipped samples must keep their
        // place in the table and not move the later ones down.
        EXPECT_EQ(sndEffectBusy(code), code == 0x8c000013) << std::hex << code;
    }
    sndPlay(0x9a040410);   // a stream with no length would never end: silent
    EXPECT_EQ(sndChannelBusy(1), 0);
}

TEST_F(SoundTest, BankArrivalsCompleteTheLoadSteps)
{
    // A lambda passed as a plain function pointer cannot capture a local, so the id goes through a
    // static. It is set back to 0 below because a static keeps its value if the test is repeated.
    static int32_t requested;
    requested = 0;
    sndSetFileRequest([](uint32_t id) { requested = int32_t(id); return int32_t(1); });
    sndStartup();
    EXPECT_EQ(sndBootBankLoad(), 1);
    EXPECT_EQ(requested, int32_t(SND_BOOT_BANK_FILE));
    // The step stays nonzero while the file is awaited and becomes 0 when the bank arrives.
    EXPECT_NE(sndBankLoadStep(), 0);
    auto b = bank({cue(SD_DECIDE, SND_MODE_ONESHOT, 0)}, {pcmRecord(22050, 100, 1000)});
    sndBankArrived(SND_BOOT_BANK_FILE, b.data(), uint32_t(b.size()));
    EXPECT_EQ(sndBankLoadStep(), 0);
    EXPECT_EQ(sndCueCount(), 1);

    // A failed read also ends the wait.
    sndBootBankLoad();
    // A null pointer with size 0 reports the failed read. The step must still reach 0, or a caller
    // that polls it would wait forever.
    sndBankArrived(SND_BOOT_BANK_FILE, nullptr, 0);
    EXPECT_EQ(sndBankLoadStep(), 0);
    sndSetFileRequest(nullptr);
    // With no request function the load reports 0 and leaves nothing to wait for.
    EXPECT_EQ(sndBootBankLoad(), 0);
    EXPECT_EQ(sndBankLoadStep(), 0);
}

TEST(SoundNoOutput, StateRunsWithoutAnyOutput)
{
    // An output that refuses to open; its other functions do nothing.
    static const PlatAudioOut none = {
        "none", [](const PlatAudioFormat *, PlatAudioFormat *, PlatAudioMixFn, void *) { return false; },
        [] {}, [] {}, [] {}, [] { return "none"; },
    };
    sndDriverRelease();
    // This test runs without the fixture, so it sets the log hook itself and takes it out again at
    // the end.
    sndSetLogHook(logHook);
    sndDriverSetOutput(&none);
    EXPECT_EQ(sndDriverStart(), 0);
    auto b = bank({cue(SND_CUE_INTRO, SND_MODE_STREAM, 5, 60)}, {});
    ASSERT_EQ(sndBankLoadMemory(b.data(), uint32_t(b.size())), 0);
    sndPlay(SND_CUE_INTRO);
    EXPECT_EQ(sndChannel1Busy(), 1);
    // The driver did not start, yet the cue still ends after its 60 frames. Its time is counted by
    // sndDriverFrame() and not by sound that has been mixed.
    for (int i = 0; i < 60; i++)
        sndDriverFrame();
    EXPECT_EQ(sndChannel1Busy(), 0);
    sndDriverRelease();
    sndSetLogHook(nullptr);
}

}  // namespace

// A bank may hold no cues, no samples, or a sample of no frames: each
// loads, and nothing sounds.
TEST_F(SoundTest, EmptyTablesLoadAndStaySilent)
{
    // KICK has no row in the first and third banks, a silent row in the second, and a sample of no
    // frames in the fourth. Each load replaces the bank before it.
    const std::vector<uint8_t> banks[] = {
        bank({}, {}),
        bank({cue(KICK, SND_MODE_SILENT, 0)}, {}),
        bank({}, {pcmRecord(22050, 0, 0)}),
        bank({cue(KICK, SND_MODE_ONESHOT, 0)}, {pcmRecord(22050, 0, 0)}),
    };
    for (const auto &b : banks) {
        ASSERT_EQ(sndBankLoadMemory(b.data(), uint32_t(b.size())), 0);
        sndPlay(KICK);
        EXPECT_EQ(peak(512), 0);
    }
}
