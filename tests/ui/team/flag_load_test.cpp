// Flag banks loaded by file id from the archive through the asynchronous
// loader: a sound bank is relocated and usable, a damaged one is refused
// and the bank stays unloaded; a second request while loading queues
// nothing.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/ui/flag_fixture.h"
#include "fs/afs.h"
#include "fs/afs_pack.h"
#include "fs/cipher.h"
#include "fs/crifs.h"
#include "fs/datablock_pack.h"
#include "fs/loader.h"

namespace {

// Packs one file's content into the block form the archive members need here. It uses EXPECT
// because ASSERT cannot be used in a function that returns a value.
std::vector<uint8_t> flagBlock(const std::vector<uint8_t> &content)
{
    std::vector<uint8_t> out;
    EXPECT_TRUE(fsBlockPack(content.data(), content.size(), true, false, nullptr, &out));
    return out;
}

// The stream closes when the function returns, so the archive is complete on disk before the file
// system is started.
void flagWriteArchive(const std::string &path, const std::vector<std::vector<uint8_t>> &files)
{
    std::vector<uint8_t> a;
    ASSERT_TRUE(afsBuild(files, &a));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char *>(a.data()), std::streamsize(a.size()));
}

TEST_F(FlagTest, BanksLoadByFileId)
{
    namespace fs = std::filesystem;
    // The process id keeps runs at the same time apart, and clearing the directory first removes
    // what an aborted run left.
    fs::path dir = fs::temp_directory_path() / ("tl_flag_load_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<uint8_t> damaged = flagTestLargeFile();
    damaged[4] = 200;   // cell wider than its texture
    // Every member is a valid block of one zero byte; the two flag banks then take the places
    // named by the low 16 bits of their file ids.
    std::vector<std::vector<uint8_t>> text(305, flagBlock({0}));
    text[FLAG_FILE_SMALL & 0xffff] = flagBlock(flagTestSmallFile());
    text[FLAG_FILE_LARGE & 0xffff] = flagBlock(damaged);
    flagWriteArchive((dir / "0_TEXT.AFS").string(), text);
    flagWriteArchive((dir / "0_SOUND.AFS").string(), {flagBlock({0})});
    flagWriteArchive((dir / "E_SOUND.AFS").string(), {});
    flagWriteArchive((dir / "E_TEXT.AFS").string(), {flagBlock({0})});
    criFsSelectServer(CRIFS_SERVER_STEP);
    sysCriInit();
    sysCriFsStart((dir.string() + "/").c_str());
    fsCipherClear();
    fsArchivesInit();
    ASSERT_EQ(1, fsArchiveReady(1));

    // Three calls follow for two banks, so the free count may drop by two only.
    int32_t free0 = fsLoadFreeCount();
    EXPECT_EQ(uiFlagBankLoadCur(1), nullptr);
    EXPECT_EQ(uiFlagBankLoadCur(1), nullptr);
    EXPECT_EQ(uiFlagBankLoadCur(2), nullptr);
    EXPECT_EQ(fsLoadFreeCount(), free0 - 2) << "one request per bank";
    // Each round steps the file server and then the loader. The limit of 200 turns a stalled load
    // into a failed test, not a hang.
    for (int i = 0; i < 200 && !fsLoadAllIdle(); i++) {
        sysCriExecServer();
        sysLoadService();
    }
    ASSERT_EQ(1, fsLoadAllIdle());

    EXPECT_NE(uiFlagBankLoadCur(1), nullptr);
    EXPECT_EQ(uiFlagBankGet(1)->cellW, 22);
    // Image 281 is the last of the 282. Its id is checked because a missing one would fall back to
    // the first entry.
    UiFlagTex *t = uiFlagBankMakeTexture(1, 281, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->entry->id, 281);
    EXPECT_FALSE(uiFlagBankIsLoaded(2));
    EXPECT_TRUE(uiFlagBankFailed(2));

    // The texture's entry points into the bank's data, so the texture goes before the bank.
    uiFlagFree(t);
    uiFlagBankUnload(1);
    EXPECT_FALSE(uiFlagBankIsLoaded(1));
    sysCriShutdown();
    fs::remove_all(dir);
}

}  // namespace
