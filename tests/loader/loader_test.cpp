// The loader over generated archives, frame by frame with the step-driven
// sector reader: order, callbacks, cancelling, and loads that must fail.
#include <cstring>
#include <string>
#include <thread>

#include "loader_fixture.h"
#include "fs/afs.h"
#include "fs/afs_pack.h"
#include "fs/crifs.h"
#include "fs/datablock.h"
#include "fs/datablock_pack.h"
#include "core/heap.h"
#include "fs/loader.h"

namespace {

// Files of the common data archive (archive 1).
enum : uint32_t {
    // The bits from 16 up choose the archive and the low 16 bits the entry, so 0x10002 is entry 2
    // of archive 1. The entries must keep the order of the text list in SetUpTestSuite.
    F_STORED = 0x10000,
    F_ZLIB = 0x10001,
    F_ZLIB_CIPHER = 0x10002,
    F_STORED_CIPHER = 0x10003,
    F_RELOC = 0x10004,
    F_RAW = 0x10005,
    F_BAD_ZLIB = 0x10006,
    F_BAD_STORED_SIZE = 0x10007,
    F_BIG = 0x10008,
    F_EMPTY = 0x10009,
    F_MISSING = 0x10032,       // beyond the archive's count
    F_NO_ARCHIVE = 0x40001,    // archive 4 names no archive
    F_LANG_TEXT = 0x30000,
};

// A copy of what one callback saw, taken because onLoaded may free the result before the test gets
// to look at it.
struct Delivery {
    uint32_t id;
    // First byte of the caller's data, which lets a test tag its requests.
    uint8_t first;
    std::vector<uint8_t> content;
    uint32_t size;
    int frame;
    int doneDuringCallback;
    std::vector<uint8_t> record;
};

// Globals, because the callback is a plain function that receives only the record. SetUp resets
// the first three before each test.
std::vector<Delivery> g_got;
int g_frame;
bool g_keepResults;
// Results held back while g_keepResults is set; the test that set it must free them and clear the
// list.
std::vector<void *> g_kept;

// The receiver owns the result: it is either freed here or handed to g_kept for the test to free.
void onLoaded(LoadCallbackRecord *rec)
{
    Delivery d;
    d.id = rec->fileId;
    d.first = rec->data[0];
    d.size = rec->resultSize;
    d.frame = g_frame;
    d.doneDuringCallback = fsLoadIsDone(rec->fileId);
    // The record is 76 bytes: 64 of caller data, then the loader's own fields, with the file id at
    // 64 and the result size at 72.
    d.record.assign(reinterpret_cast<uint8_t *>(rec), reinterpret_cast<uint8_t *>(rec) + 76);
    if (rec->result)
        d.content.assign(rec->result.get(), rec->result.get() + rec->resultSize);
    g_got.push_back(d);
    if (g_keepResults)
        g_kept.push_back(rec->result.get());
    else
        memFree(rec->result.get());
}

class Loader : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testHeapInit();
        // The server kind is chosen before sysCriInit; the thread test shuts the system down
        // before it changes the choice.
        criFsSelectServer(CRIFS_SERVER_STEP);
        sysCriInit();
        s_dir = new std::string(testScratchDir("loader"));
        const std::string &dir = *s_dir;
        std::string ini = std::string("cipher_key=") + kTestKey + "\n";
        testWriteFile(dir + "DATASET.INI", std::vector<uint8_t>(ini.begin(), ini.end()));

        // An 8-byte head and 40 letters. Offset 8 is 'A' and offset 30 is letter 22, 'W'; the 0
        // between them stays a null entry.
        std::vector<uint8_t> reloc(8 + 40, 0);
        for (int i = 0; i < 40; i++)
            reloc[8 + i] = uint8_t('A' + i % 26);
        ASSERT_TRUE(fsRelocBuild(&reloc, {8, 0, 30}));
        std::vector<uint8_t> badZlib = testBlock(content(1), true, false);
        DataChunkHeader h;
        std::memcpy(&h, badZlib.data(), 32);
        // The header still describes bytes that are present, so this file fails in inflation,
        // while the next one already fails its header check.
        h.storedSize /= 2;   // the stream stops half way
        std::memcpy(badZlib.data(), &h, 32);
        std::vector<uint8_t> badStored = testBlock(content(0), false, false);
        std::memcpy(&h, badStored.data(), 32);
        h.storedSize = 100000;   // more than the file holds
        std::memcpy(badStored.data(), &h, 32);

        // The position in this list is the entry number in the F_ ids. The last entry is a file of
        // no bytes, F_EMPTY.
        std::vector<std::vector<uint8_t>> text = {
            testBlock(content(0), false, false),
            testBlock(content(1), true, false),
            testBlock(content(2), true, true),
            testBlock(content(3), false, true),
            testBlock(reloc, true, false),
            content(5),
            badZlib,
            badStored,
            testBlock(testPattern(64 * 1024, 8), false, false),
            {},
        };
        // Kept with its table still holding offsets, because that is the form in which the loader
        // delivers it.
        s_relocContent = new std::vector<uint8_t>(reloc);
        writeArchive(dir + "0_TEXT.AFS", text);
        writeArchive(dir + "0_SOUND.AFS", {testBlock(content(0), false, false)});
        writeArchive(dir + "E_SOUND.AFS", {});
        writeArchive(dir + "E_TEXT.AFS", {testBlock(content(2), true, true)});
        sysCriFsStart(dir.c_str());
        // Drops any key set earlier in the process, so the enciphered loads depend on a key
        // obtained after this point.
        fsCipherClear();
        fsArchivesInit();
    }

    static void writeArchive(const std::string &path, const std::vector<std::vector<uint8_t>> &files)
    {
        std::vector<uint8_t> a;
        ASSERT_TRUE(afsBuild(files, &a));
        testWriteFile(path, a);
    }

    static std::vector<uint8_t> content(int n)
    {
        // n must be 0 to 5. Each n also gets its own seed, so different files do not share the
        // same bytes.
        static const size_t sizes[] = {1000, 20000, 5000, 13, 0, 3000};
        return testPattern(sizes[n], uint32_t(n + 100));
    }

    void SetUp() override
    {
        ASSERT_EQ(1, fsArchiveReady(1)) << "the common data archive is registered";
        g_got.clear();
        g_frame = 0;
        g_keepResults = false;
        // Measured anew for each test, so memory that the registered archives hold does not count
        // as a leak.
        live = memAreaLiveCount(MEMMAN_TEMP);
    }

    // Holds after every test: nothing queued, every request back in the pool, no result or file
    // buffer left and no reader handle open. A test that keeps results has to free them before it
    // returns.
    void TearDown() override
    {
        EXPECT_EQ(1, fsLoadAllIdle());
        EXPECT_EQ(FS_REQUEST_COUNT, fsLoadFreeCount());
        EXPECT_EQ(live, memAreaLiveCount(MEMMAN_TEMP)) << "buffers left behind";
        EXPECT_EQ(0, adxfHandlesInUse());
    }

    // The sector reader runs before the loader, so a read started by the loader in one frame
    // advances in the next and is seen as finished by the service call that follows. The count
    // goes up first, so the first frame is 1.
    void frame()
    {
        g_frame++;
        sysCriExecServer();
        sysLoadService();
    }

    void runUntilIdle(int maxFrames = 100)
    {
        // The limit turns a stuck loader into a failed test instead of an endless loop.
        for (int i = 0; i < maxFrames && !fsLoadAllIdle(); i++)
            frame();
        ASSERT_EQ(1, fsLoadAllIdle());
    }

    // Runs frames until the loader stops the program; returns the error.
    FatalThrown runUntilFatal(int maxFrames = 1000)
    {
        // Fatal errors throw only inside this function. The exception passes through the loader's
        // service call, and tests go on running frames afterwards, so the loader must be left
        // usable.
        FatalThrows guard;
        for (int i = 0; i < maxFrames; i++) {
            try {
                frame();
            } catch (const FatalThrown &f) {
                return f;
            }
        }
        ADD_FAILURE() << "no fatal error after " << maxFrames << " frames";
        return {};
    }

    uint32_t live = 0;
    // Held by pointer, so no destructor runs for them at program exit.
    static std::string *s_dir;
    static std::vector<uint8_t> *s_relocContent;
};

std::string *Loader::s_dir;
std::vector<uint8_t> *Loader::s_relocContent;

TEST_F(Loader, UrgentRequestsGoFirstInTheirOrder)
{
    uint8_t tag[4] = {'A', 'B', 'U', 'V'};
    fsLoad(F_STORED, onLoaded, &tag[0], 1);
    fsLoad(F_ZLIB, onLoaded, &tag[1], 1);
    fsLoadWithFlags(F_ZLIB_CIPHER, onLoaded, &tag[2], 1, FS_LOAD_URGENT);
    fsLoadWithFlags(F_STORED_CIPHER, onLoaded, &tag[3], 1, FS_LOAD_URGENT);
    // The urgent pair overtakes A and B but keeps its own order; the four deliveries fall in
    // frames 2, 4, 6 and 8.
    runUntilIdle();
    ASSERT_EQ(4u, g_got.size());
    std::string order;
    for (const Delivery &d : g_got)
        order += char(d.first);
    EXPECT_EQ("UVAB", order);
    // One request is stepped per frame: a read starts in one frame and is
    // delivered in the next, then the next request starts.
    for (size_t i = 0; i < g_got.size(); i++)
        EXPECT_EQ(int(2 * i + 2), g_got[i].frame) << "request " << i;
}

TEST_F(Loader, EveryEncodingDeliversItsContent)
{
    struct Case {
        uint32_t id;
        std::vector<uint8_t> expect;
    } cases[] = {
        {F_STORED, content(0)},      {F_ZLIB, content(1)},
        {F_ZLIB_CIPHER, content(2)}, {F_STORED_CIPHER, content(3)},
        {F_RELOC, *s_relocContent},  {F_LANG_TEXT, content(2)},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(1, fsLoad(c.id, onLoaded, nullptr, 0));
        // Queued but not delivered, so not done yet; no frame has run at this point.
        EXPECT_EQ(0, fsLoadIsDone(c.id));
    }
    runUntilIdle();
    ASSERT_EQ(std::size(cases), g_got.size());
    // Without urgent requests, deliveries come in queue order, so index i matches the case table.
    for (size_t i = 0; i < g_got.size(); i++) {
        EXPECT_EQ(cases[i].id, g_got[i].id);
        EXPECT_EQ(cases[i].expect, g_got[i].content) << std::hex << cases[i].id;
        EXPECT_EQ(cases[i].expect.size(), g_got[i].size);
        EXPECT_EQ(0, g_got[i].doneDuringCallback) << "not done until the callback returns";
        EXPECT_EQ(1, fsLoadIsDone(cases[i].id));
    }
}

TEST_F(Loader, RelocatedResultPointsIntoItself)
{
    // The default callback would free the block before it could be relocated.
    g_keepResults = true;
    fsLoad(F_RELOC, onLoaded, nullptr, 0);
    runUntilIdle();
    ASSERT_EQ(1u, g_got.size());
    uint8_t *b = static_cast<uint8_t *>(g_kept.at(0));
    // The loader delivers the table with offsets; turning them into addresses is left to the
    // receiver.
    ASSERT_EQ(b, fsBlockRelocate(b, g_got[0].size));
    const RelocBlock *rb = reinterpret_cast<const RelocBlock *>(b);
    EXPECT_EQ('A', *reinterpret_cast<const char *>(uintptr_t(rb->table[0])));
    EXPECT_EQ(0u, rb->table[1]);
    // Offset 30 less the 8-byte head is letter 22, 'W'.
    EXPECT_EQ('A' + 22, *reinterpret_cast<const char *>(uintptr_t(rb->table[2])));
    memFree(b);
    g_kept.clear();
}

TEST_F(Loader, CallerDataAndTheRecord)
{
    // As long as the whole record, so the test can show that only the first 64 bytes reach the
    // callback.
    uint8_t data[76];
    std::memset(data, 0xab, sizeof data);
    fsLoad(F_STORED, onLoaded, data, sizeof data);   // longer than 64 bytes
    fsLoad(F_STORED, onLoaded, data, 10);
    fsLoad(F_STORED, onLoaded, nullptr, 10);
    runUntilIdle();
    ASSERT_EQ(3u, g_got.size());
    const std::vector<uint8_t> &full = g_got[0].record;
    EXPECT_EQ(std::vector<uint8_t>(64, 0xab), std::vector<uint8_t>(full.begin(), full.begin() + 64));
    uint32_t id, size;
    std::memcpy(&id, &full[64], 4);
    std::memcpy(&size, &full[72], 4);
    EXPECT_EQ(F_STORED, id) << "bytes 64-75 are overwritten before the callback";
    EXPECT_EQ(1000u, size);
    // With 10 bytes passed, index 9 is the last one copied and index 10 the first zero.
    EXPECT_EQ(0xab, g_got[1].record[9]);
    EXPECT_EQ(0, g_got[1].record[10]) << "the rest of the data is zero-filled";
    EXPECT_EQ(0, g_got[2].record[0]) << "no data pointer: zero-filled";
}

TEST_F(Loader, RawLoadsDeliverTheSectorPaddedFile)
{
    // The file holds 3000 bytes, which fill two sectors of 2048, so 1096 zeros follow the content.
    std::vector<uint8_t> padded = content(5);
    padded.resize(4096, 0);
    fsLoadWithFlags(F_RAW, onLoaded, nullptr, 0, FS_LOAD_RAW);
    void *mine = memAlloc(4096);
    LoadOptions o = {};
    o.flags = FS_LOAD_RAW;
    o.resultBuffer = mine;
    o.resultBufferSize = 4096;
    // Also keeps the callback from freeing the caller's own buffer.
    g_keepResults = true;
    fsLoadEx(F_RAW, onLoaded, nullptr, 0, &o);
    runUntilIdle();
    ASSERT_EQ(2u, g_got.size());
    EXPECT_EQ(padded, g_got[0].content);
    EXPECT_EQ(g_kept[1], mine) << "read into the caller's buffer";
    EXPECT_EQ(0, std::memcmp(mine, padded.data(), 4096));
    // The loader allocated the first result and passed it on. The second is the caller's buffer,
    // freed once through mine and not again through g_kept.
    memFree(g_kept[0]);
    memFree(mine);
    g_kept.clear();
}

TEST_F(Loader, CancellingWaitingAndRunningRequests)
{
    // The counters run on across tests, so they are cleared before anything is compared.
    fsLoadStatsReset();
    fsLoad(F_BIG, onLoaded, nullptr, 0);
    fsLoad(F_STORED, onLoaded, nullptr, 0);
    fsLoad(F_ZLIB, onLoaded, nullptr, 0);
    EXPECT_EQ(1, fsLoadCancel(F_STORED));   // waiting: gone at once
    frame();                                 // F_BIG's read is in flight
    EXPECT_GT(memAreaLiveCount(MEMMAN_TEMP), live) << "file buffer allocated";
    // A request whose read has started can still be cancelled and returns 1; an id that is not
    // queued returns 0.
    EXPECT_EQ(1, fsLoadCancel(F_BIG));
    EXPECT_EQ(0, fsLoadCancel(F_EMPTY));
    runUntilIdle();
    ASSERT_EQ(1u, g_got.size()) << "no callback for cancelled requests";
    EXPECT_EQ(F_ZLIB, g_got[0].id);
    // A read cancelled in flight is no delivered work.
    EXPECT_EQ(1u, fsLoadStats().blocks);
    // F_BIG and F_STORED add nothing; only the sectors of the delivered F_ZLIB count.
    EXPECT_EQ(fsFileSize(F_ZLIB), fsLoadStats().bytesRead);

    for (int i = 0; i < 5; i++)
        fsLoad(F_BIG, onLoaded, nullptr, 0);
    // Starts one of the five reads, so fsLoadCancelQueued meets one running request and four
    // waiting ones. None of them may reach the callback.
    frame();
    fsLoadCancelQueued();
    runUntilIdle();
    EXPECT_EQ(1u, g_got.size());
}

// The counts the loader benchmark compares: only delivered work counts, an
// enciphered payload's tail of fewer than 8 bytes is not deciphered, and a
// raw load is read but is no block.
TEST_F(Loader, StatsCountTheWorkOfDeliveredLoads)
{
    DataChunkHeader h;
    // Packing gives the same block as in the archive, so its header supplies the expected byte
    // counts.
    std::vector<uint8_t> zlibCipher = testBlock(content(2), true, true);
    std::memcpy(&h, zlibCipher.data(), sizeof h);
    fsLoadStatsReset();
    fsLoad(F_ZLIB_CIPHER, onLoaded, nullptr, 0);
    fsLoad(F_STORED_CIPHER, onLoaded, nullptr, 0);   // 13 bytes: one 8-byte block
    fsLoad(F_ZLIB, onLoaded, nullptr, 0);
    fsLoadWithFlags(F_RAW, onLoaded, nullptr, 0, FS_LOAD_RAW);
    // Cancelled while waiting, so its sectors and its inflated bytes must be missing from the
    // totals.
    EXPECT_EQ(1, fsLoadCancel(F_ZLIB));
    g_keepResults = true;
    runUntilIdle();
    ASSERT_EQ(3u, g_got.size());
    for (void *p : g_kept)
        memFree(p);
    g_kept.clear();
    FsLoadStats st = fsLoadStats();
    EXPECT_EQ(2u, st.blocks);
    // Rounds up to whole sectors: 1 to 2048 bytes count as 1, and 2049 bytes as 2.
    uint64_t zlibCipherSectors = (zlibCipher.size() + 2047) / 2048;
    EXPECT_EQ((zlibCipherSectors + 1 + 2) * 2048, st.bytesRead) << "the stored block is 1 sector, raw 2";
    // The mask rounds the stored size down to a multiple of 8. The other 8 come from the 13-byte
    // stored block, whose last 5 bytes are left as they are.
    EXPECT_EQ((h.storedSize & ~7u) + 8u, st.bytesDeciphered);
    EXPECT_EQ(h.storedSize, st.bytesInflatedIn);
    EXPECT_EQ(content(2).size(), st.bytesInflatedOut);
}

TEST_F(Loader, PoolOfRequestsIsBounded)
{
    for (int i = 0; i < FS_REQUEST_COUNT; i++)
        ASSERT_EQ(1, fsLoad(F_STORED, onLoaded, nullptr, 0));
    EXPECT_EQ(0, fsLoad(F_STORED, onLoaded, nullptr, 0)) << "no free request: not queued";
    fsLoadCancelQueued();
    // No frame has run, so no read is in flight and the cancelled requests leave the loader idle
    // at once.
    EXPECT_EQ(1, fsLoadAllIdle());
}

TEST_F(Loader, FileSizeIsWholeSectors)
{
    // The 32-byte header and 1000 bytes of content fit in one sector; the raw file of 3000 bytes
    // needs two.
    EXPECT_EQ(2048u, fsFileSize(F_STORED));
    EXPECT_EQ(4096u, fsFileSize(F_RAW));
    EXPECT_EQ(0u, fsFileSize(F_EMPTY));
    // An entry beyond the archive's count gives 0, the same as an empty file, so the size alone
    // cannot tell them apart.
    EXPECT_EQ(0u, fsFileSize(F_MISSING));
}

TEST_F(Loader, LoadsThatCannotSucceedEndInTheFatalError)
{
    struct Case {
        uint32_t id;
        const char *why;
        // Failed opens are retried for a number of frames before they become fatal; damaged data
        // fails without that wait.
        int minFrames;
    } cases[] = {
        {F_MISSING, "cannot open the file", FS_OPEN_RETRY_FRAMES},
        {F_NO_ARCHIVE, "cannot open the file", FS_OPEN_RETRY_FRAMES},
        {F_BAD_ZLIB, "damaged block", 1},
        {F_BAD_STORED_SIZE, "damaged block header", 1},
        {F_EMPTY, "damaged block header", 1},
    };
    for (const Case &c : cases) {
        g_frame = 0;
        fsLoad(c.id, onLoaded, nullptr, 0);
        // A good request behind the bad one shows that the failure does not block the queue.
        fsLoad(F_STORED, onLoaded, nullptr, 0);
        FatalThrown f = runUntilFatal();
        EXPECT_EQ(3, f.code) << c.why;
        char idText[32];
        std::snprintf(idText, sizeof idText, "file id 0x%05x: ", c.id);
        EXPECT_NE(std::string::npos, f.text.find(std::string(idText) + c.why)) << f.text;
        // An id of a registered archive also names the archive and the entry.
        if (c.id != F_NO_ARCHIVE) {
            // For F_BAD_ZLIB this gives "0_TEXT.AFS entry 6, file id", and for F_MISSING entry 50,
            // the decimal form of 0x32.
            std::string entry = "0_TEXT.AFS entry " + std::to_string(fsFileIndex(c.id)) + ", file id";
            EXPECT_NE(std::string::npos, f.text.find(entry)) << f.text;
        }
        EXPECT_GE(g_frame, c.minFrames) << c.why;
        EXPECT_TRUE(g_got.empty()) << "not delivered: " << c.why;
        // The failed request is gone; the rest of the queue goes on.
        runUntilIdle();
        ASSERT_EQ(1u, g_got.size());
        // The next case expects an empty list when its own failure arrives.
        g_got.clear();
        EXPECT_EQ(live, memAreaLiveCount(MEMMAN_TEMP)) << c.why;
    }
}

TEST_F(Loader, ReadErrorsAreRetriedABoundedNumberOfTimes)
{
    // As many errors as there are retries still end in a correct delivery; one more, as below, is
    // fatal.
    criFsInjectReadErrors(FS_READ_RETRIES);
    fsLoad(F_ZLIB, onLoaded, nullptr, 0);
    runUntilIdle();
    ASSERT_EQ(1u, g_got.size());
    EXPECT_EQ(content(1), g_got[0].content);

    criFsInjectReadErrors(FS_READ_RETRIES + 1);
    fsLoad(F_ZLIB, onLoaded, nullptr, 0);
    FatalThrown f = runUntilFatal();
    EXPECT_EQ(3, f.code);
    EXPECT_NE(std::string::npos, f.text.find("file id 0x10001: read error")) << f.text;
    // Removes any injected errors that remain, so they cannot hit a later test.
    criFsInjectReadErrors(0);
}

TEST_F(Loader, CallerBuffersTooSmallFailInsteadOfOverrunning)
{
    void *small = memAlloc(512);
    LoadOptions o = {};
    o.resultBuffer = small;
    // The unpacked content is 20000 bytes and the raw file 4096, so neither fits in 512.
    o.resultBufferSize = 512;
    fsLoadEx(F_ZLIB, onLoaded, nullptr, 0, &o);
    FatalThrown f = runUntilFatal();
    EXPECT_NE(std::string::npos, f.text.find("result larger than the caller's buffer")) << f.text;

    o = {};
    o.flags = FS_LOAD_RAW;
    o.resultBuffer = small;
    o.resultBufferSize = 512;
    fsLoadEx(F_RAW, onLoaded, nullptr, 0, &o);
    f = runUntilFatal();
    EXPECT_NE(std::string::npos, f.text.find("file larger than the caller's buffer")) << f.text;
    // The buffer stays the caller's through both failed loads, so it is freed exactly once, here.
    memFree(small);
}

TEST_F(Loader, EncipheredBlocksNeedTheDataSetKey)
{
    fsCipherClear();
    fsLoad(F_ZLIB_CIPHER, onLoaded, nullptr, 0);
    FatalThrown f = runUntilFatal();
    EXPECT_NE(std::string::npos, f.text.find("without the data set's key")) << f.text;
    // The key is shared by the whole process, so it is put back for the tests that load enciphered
    // files later.
    ASSERT_TRUE(fsCipherLoadSetting((*s_dir + "DATASET.INI").c_str()));
}

TEST_F(Loader, OpensWaitWhileTheirArchiveIsBeingRegistered)
{
    ASSERT_EQ(1, fsLanguageArchiveLoad(0, 1, FS_KIND_DATA));   // re-register E_TEXT
    fsLoad(F_LANG_TEXT, onLoaded, nullptr, 0);
    {
        FatalThrows guard;   // nobody polls the registration yet: no fatal error
        // Runs 10 frames more than an open is normally retried for. Waiting for a registration
        // must not use up those retries.
        EXPECT_NO_THROW(for (int i = 0; i < FS_OPEN_RETRY_FRAMES + 10; i++) frame());
    }
    EXPECT_TRUE(g_got.empty());
    // The registration completes only through the poll, while the frames between polls keep the
    // sector reader moving.
    while (!fsLanguageArchivePoll())
        frame();
    runUntilIdle();
    ASSERT_EQ(1u, g_got.size());
    EXPECT_EQ(content(2), g_got[0].content);
}

}  // namespace

// The data set the build makes: the boot path's files register and load.
namespace {

TEST(DataSet, BootFilesLoadFromTheGeneratedArchives)
{
    const char *bin = std::getenv("TL_BINARY_DIR");
    std::string dat = std::string(bin ? bin : ".") + "/install/dat/";
    // This data comes from a separate build target, so the test is skipped, not failed, when the
    // variable or the archive is absent.
    if (!bin || testReadFile(dat + "E_TEXT.AFS").empty())
        GTEST_SKIP() << "no data set in " << dat << " (build the data target)";
    testHeapInit();
    criFsSelectServer(CRIFS_SERVER_STEP);
    sysCriInit();
    sysCriFsStart(dat.c_str());
    // Starts without a key from earlier tests, so the enciphered files cannot load with a leftover
    // one.
    fsCipherClear();
    fsArchivesInit();
    for (int p = 0; p < 4; p++)
        EXPECT_EQ(1, fsArchiveReady(p)) << "partition " << p;
    const uint32_t boot[] = {0x30000, 0x30001, 0x30002, 0x30003, 0x30074, 0x30075, 0x10010,
                             0x10011, 0x10014, 0x10015, 0x10016, 0x10017, 0x10018, 0x1001d,
                             0x1012f, 0x10130, 0x111d6};
    g_got.clear();
    for (uint32_t id : boot)
        ASSERT_EQ(1, fsLoad(id, onLoaded, nullptr, 0));
    {
        // A boot file that cannot be loaded then shows up as a test failure instead of ending the
        // program.
        FatalThrows guard;
        for (int i = 0; i < 200 && !fsLoadAllIdle(); i++) {
            sysCriExecServer();
            EXPECT_NO_THROW(fsLoadService());
        }
    }
    EXPECT_EQ(1, fsLoadAllIdle());
    ASSERT_EQ(std::size(boot), g_got.size());
    for (size_t i = 0; i < g_got.size(); i++) {
        EXPECT_EQ(boot[i], g_got[i].id);
        EXPECT_GT(g_got[i].size, 0u) << std::hex << boot[i];
    }
}

}  // namespace

namespace {

// GoogleTest runs the tests of a suite together, so this one uses the archives made by
// SetUpTestSuite although the data set test stands in between.
TEST_F(Loader, ThreadServerDeliversAndCancels)
{
    // Shut down first, because the server kind takes effect at sysCriInit.
    sysCriShutdown();
    criFsSelectServer(CRIFS_SERVER_THREAD);
    sysCriInit();
    for (uint32_t id : {F_BIG, F_ZLIB_CIPHER, F_BIG, F_STORED})
        fsLoad(id, onLoaded, nullptr, 0);
    frame();                 // the first F_BIG is being read by the thread
    // Cancels the running F_BIG (its read is stopped before the buffer is
    // freed) and the first waiting one.
    fsLoadCancel(F_BIG);
    // The thread reads at its own pace, so the frame limit is generous, and yielding gives the
    // thread time to run.
    for (int i = 0; i < 100000 && !fsLoadAllIdle(); i++) {
        frame();
        std::this_thread::yield();
    }
    sysCriShutdown();
    // The step server comes back before the assertions, because a failed ASSERT returns at once
    // and would leave the other tests on the thread server.
    criFsSelectServer(CRIFS_SERVER_STEP);
    sysCriInit();
    ASSERT_EQ(1, fsLoadAllIdle());
    // The single cancel removed both F_BIG requests, the running and the waiting one; the other
    // two arrive in queue order.
    ASSERT_EQ(2u, g_got.size());
    EXPECT_EQ(content(2), g_got[0].content);
    EXPECT_EQ(content(0), g_got[1].content);
}

TEST_F(Loader, BuffersAbove4GbAreRefused)
{
    static_assert(sizeof(void *) == 8);
    LoadOptions o = {};
    // 2^32 is the first address that does not fit in 4 bytes.
    o.resultBuffer = reinterpret_cast<void *>(uintptr_t(0x100000000ull));
    FatalThrows guard;
    try {
        // Must be refused by the call itself, without a frame being run; TearDown then checks that
        // no request was used up.
        fsLoadEx(F_STORED, onLoaded, nullptr, 0, &o);
        ADD_FAILURE() << "queued a buffer whose address the record cannot hold";
    } catch (const FatalThrown &f) {
        // Code 0 sets this misuse by the caller apart from failed loads, which end with code 3.
        EXPECT_EQ(0, f.code);
    }
}

}  // namespace
