// Streams and voice clips read from registered archives through the
// sector reader (step-driven here).
#include "snd_fixture.h"

#include "fs/afs.h"
#include "fs/afs_pack.h"
#include "fs/crifs.h"
#include "fs/loader.h"

#include <filesystem>
#include <fstream>

using namespace sndtest;

namespace {

// Plays a streamed cue and voice clips whose bytes come from archives on disk. SetUp starts the
// driver on the fake output, then the file system in step mode on a temporary folder. archive()
// packs records, writes them there and steps the file server until the partition is loaded, so it
// has to run before anything plays from that archive. TearDown releases the driver, then the
// partitions and the file system, and expects no file left open.
class GameFilesTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        criFsSelectServer(CRIFS_SERVER_STEP);
        sysCriInit();
        dir = std::filesystem::path(::testing::TempDir()) / "tl_sound_files";
        std::filesystem::create_directories(dir);
        ASSERT_EQ(sysCriFsStart((dir.string() + "/").c_str()), 1);
        adxfPartitionsReset();
        sndUseGameFiles();
    }
    void TearDown() override
    {
        SoundTest::TearDown();   // closes every stream first
        adxfPartitionsReset();
        sysCriShutdown();
        EXPECT_EQ(criFsOpenCount(), 0u);
    }
    void archive(int32_t ptid, const char *name, const std::vector<std::vector<uint8_t>> &files)
    {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(afsBuild(files, &bytes));
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()),
                                                          std::streamsize(bytes.size()));
        // The division rounds down and the extra word covers the remainder: 10 bytes would give 2
        // + 1 = 3 words, or 12 bytes.
        words.assign(afsPartitionBytes(uint32_t(files.size())) / 4 + 1, 0);
        // Each archive keeps its own table. When the outer vector grows, the inner ones are moved
        // with their storage, so pointers handed out earlier stay valid.
        records.push_back(words);
        std::vector<uint8_t> buf(2048);
        ASSERT_EQ(adxfLoadPartitionFile(ptid, name, nullptr,
                                        reinterpret_cast<AfsPartitionInfo *>(records.back().data()),
                                        afsPartitionBytes(uint32_t(files.size())), buf.data(), 2048),
                  0);
        // STOP counts as still waiting, and the limit of 1000 steps turns a stuck load into a
        // failure below.
        for (int i = 0;
             i < 1000 && (ADXF_GetPtStat(ptid) == ADXF_STAT_STOP || ADXF_GetPtStat(ptid) == ADXF_STAT_READING); i++)
            sysCriExecServer();
        ASSERT_NE(adxfPartition(ptid), nullptr);
    }
    std::filesystem::path dir;
    std::vector<uint32_t> words;
    std::vector<std::vector<uint32_t>> records;
};

TEST_F(GameFilesTest, StreamAndClipsPlayFromArchives)
{
    // A 2 s stream spanning many sectors, at common sound index 2.
    archive(0, "SND0.AFS", {{}, {1, 2, 3}, pcmRecord(22050, 44100, 9000)});
    archive(2, "SPEECH.AFS", {pcmRecord(24000, 12000, 6000), std::vector<uint8_t>(100, 7)});
    auto b = bank({cue(SND_CUE_INTRO, SND_MODE_STREAM, 2, 120), cue(0x9a040401, SND_MODE_STREAM, 1, 60)}, {});
    ASSERT_EQ(sndBankLoadMemory(b.data(), uint32_t(b.size())), 0);

    sndPlay(SND_CUE_INTRO);
    EXPECT_TRUE(logLines().empty());
    // 44100 samples at 22050 Hz last 2 s, or 120 driver frames: 100 here and 20 below use them up.
    for (int f = 0; f < 100; f++) {   // the ring keeps being refilled as it plays
        EXPECT_GT(peak(800), 0) << f;
        sndDriverFrame();
    }
    frames(20);
    EXPECT_EQ(sndChannel1Busy(), 0);

    // A record too short for its header plays silent, with a message.
    sndPlay(0x9a040401);
    EXPECT_EQ(logLines().size(), 1u);
    EXPECT_EQ(peak(800), 0);

    EXPECT_EQ(sndVoiceCmd(0, 0, SND_VOICE_CLIP_FIRST, 0, 100, 0), 0);
    EXPECT_EQ(sndVoiceCmd(0, 16, 0, 0, 0, 0), 1);
    EXPECT_EQ(sndVoiceLength(0), 12000);
    logLines().clear();
    // Both calls return 0 like an accepted clip; what tells them apart is one log line each and a
    // waiting count still at 1.
    EXPECT_EQ(sndVoiceCmd(0, 0, SND_VOICE_CLIP_FIRST + 1, 0, 100, 0), 0);   // not a sample record
    EXPECT_EQ(sndVoiceCmd(0, 0, SND_VOICE_CLIP_FIRST + 9, 0, 100, 0), 0);   // past the archive's end
    EXPECT_EQ(logLines().size(), 2u);
    EXPECT_EQ(sndVoiceCmd(0, 16, 0, 0, 0, 0), 1);
}

}  // namespace
