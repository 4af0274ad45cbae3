// AFS archives through the reader, with the step-driven sector reader.
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "loader_fixture.h"
#include "plat/plat_sys.h"
#include "fs/afs.h"
#include "fs/afs_pack.h"
#include "fs/crifs.h"
#include "core/heap.h"
#include "fs/loader.h"

namespace {

// Builds small AFS archives in a scratch folder, loads them as numbered partitions and checks the
// sectors, file contents, statuses and error messages the reader gives back. The fixture brings up
// the step server before each test, so a read moves on when sysCriExecServer is called; one test
// swaps in the thread server for itself. Errors reach the tests through a callback that appends to
// a global list, which must be cleared before a case that reads its first message. Tests write an
// archive, load it into a Record, then open entries by partition and file number. Teardown checks
// that no handle or file is left open.
std::vector<std::string> g_messages;
void recordMessage(void *, const char *msg) { g_messages.push_back(msg); }

// Storage for one partition's info, sized for a given number of files. It is held as 32-bit words
// so that the cast in info() has word alignment, and so that two loaded records can be compared
// whole. The words start at zero, so parts the loader does not write compare equal.
struct Record {
    explicit Record(uint32_t capacity) : bytes(afsPartitionBytes(capacity)), words(bytes / 4) {}
    AfsPartitionInfo *info() { return reinterpret_cast<AfsPartitionInfo *>(words.data()); }
    // Must stay declared before words: members are initialised in declaration order, and the size
    // of words is computed from bytes.
    uint32_t bytes;
    std::vector<uint32_t> words;
};

class Afs : public ::testing::Test {
protected:
    void SetUp() override
    {
        testHeapInit();
        // The server kind is chosen before sysCriInit; the thread test keeps the same order when
        // it shuts down and starts again with another kind.
        criFsSelectServer(CRIFS_SERVER_STEP);
        sysCriInit();
        dir = testScratchDir("afs");
        sysCriFsStart(dir.c_str());
        adxfPartitionsReset();
        g_messages.clear();
        adxfSetErrorCallback(recordMessage, nullptr);
    }
    void TearDown() override
    {
        adxfSetErrorCallback(nullptr, nullptr);
        // Partitions are dropped and the reader shut down before the two counts below, so whatever
        // is still counted is a handle or file that a test or the loader did not close.
        adxfPartitionsReset();
        sysCriShutdown();
        EXPECT_EQ(0, adxfHandlesInUse());
        EXPECT_EQ(0u, criFsOpenCount());
    }

    // Writes an archive of the files; returns its bytes.
    std::vector<uint8_t> writeArchive(const char *name, const std::vector<std::vector<uint8_t>> &files)
    {
        std::vector<uint8_t> a;
        EXPECT_TRUE(afsBuild(files, &a));
        testWriteFile(dir + name, a);
        return a;
    }

    // Loads partition ptid to its end with a header buffer of bufSectors.
    int32_t loadPartition(int32_t ptid, const char *name, Record &rec, int32_t bufSectors)
    {
        // This buffer lives only for this call, so once a load has started the function must not
        // return while the read can still write here.
        std::vector<uint8_t> buf(size_t(bufSectors) * AFS_SECTOR);
        int32_t r = adxfLoadPartitionFile(ptid, name, nullptr, rec.info(), rec.bytes, buf.data(),
                                          int32_t(buf.size()));
        if (r != 0)
            return r;
        // The thread server needs real time; the step server needs frames.
        for (int frame = 0; frame < 100000; frame++) {
            int32_t st = ADXF_GetPtStat(ptid);
            // STOP counts as still under way, like READING; any other status ends the wait.
            if (st != ADXF_STAT_STOP && st != ADXF_STAT_READING)
                return st;
            sysCriExecServer();
            std::this_thread::yield();
        }
        adxfPartitionsReset();   // stops the read before the buffer goes
        return -100;
    }

    // Reads one entry whole and returns it rounded up to full sectors, so callers cut the result
    // to the true size. An empty result means either a failed open or an entry of no sectors.
    std::vector<uint8_t> readFile(int32_t ptid, int32_t flid)
    {
        ADXF h = adxfOpenById(ptid, flid);
        if (!h)
            return {};
        std::vector<uint8_t> out(size_t(ADXF_GetFsizeSct(h)) * AFS_SECTOR);
        // An empty entry has nothing to read, but its handle still has to go back to the pool.
        if (out.empty()) {
            adxfHandleClose(h);
            return out;
        }
        ADXF_ReadNw32(h, ADXF_GetFsizeSct(h), out.data());
        while (ADXF_GetStat(h) == ADXF_STAT_READING)
            sysCriExecServer();
        EXPECT_EQ(ADXF_STAT_READEND, ADXF_GetStat(h));
        adxfHandleClose(h);
        return out;
    }

    // File names are appended directly, so this must end in a separator. The loader gets bare
    // names and finds them here through sysCriFsStart.
    std::string dir;
};

// Sizes step by 977 and wrap at 5000: file 0 is empty, file 5 has 4885 bytes and file 6 has 862.
// That mixes entries of zero to three sectors.
std::vector<std::vector<uint8_t>> someFiles(size_t count)
{
    std::vector<std::vector<uint8_t>> files;
    for (size_t i = 0; i < count; i++)
        files.push_back(testPattern((i * 977) % 5000, uint32_t(i)));   // includes empty files
    return files;
}

TEST_F(Afs, StartSectorsFollowTheRoundedSizes)
{
    auto files = someFiles(7);
    writeArchive("T.AFS", files);
    Record rec(16);
    ASSERT_EQ(ADXF_STAT_READEND, loadPartition(5, "T.AFS", rec, 1));
    ASSERT_EQ(7u, rec.info()->count);
    EXPECT_EQ(afsFirstSector(7), rec.info()->baseSector);
    // For these seven files the lengths are 0, 1, 1, 2, 2, 3 and 1 sectors. Files 0 and 1 thus
    // share a start sector, and the last file ends 10 sectors after the first start.
    uint32_t expect = afsFirstSector(7);
    for (int32_t i = 0; i < 7; i++) {
        const char *name;
        uint32_t start, len;
        ASSERT_TRUE(adxfFileRange(5, i, &name, &start, &len));
        EXPECT_STREQ("T.AFS", name);
        EXPECT_EQ(expect, start) << "file " << i;
        EXPECT_EQ((files[i].size() + 2047) / 2048, len) << "file " << i;
        expect += len;
        std::vector<uint8_t> got = readFile(5, i);
        // Drops the padding that fills the last sector, which readFile returns along with the
        // data.
        got.resize(files[i].size());
        EXPECT_EQ(files[i], got) << "file " << i;
    }
    EXPECT_EQ(nullptr, adxfOpenById(5, 7));
    EXPECT_EQ("E9040828:'flid' is range outside.", g_messages.back());
}

TEST_F(Afs, TableLargerThanTheHeaderBufferReadsInChunks)
{
    auto files = someFiles(700);   // 8 + 5600 bytes of table: three sectors
    writeArchive("BIG.AFS", files);
    Record chunked(700), whole(700);
    ASSERT_EQ(ADXF_STAT_READEND, loadPartition(1, "BIG.AFS", chunked, 1));
    ASSERT_EQ(ADXF_STAT_READEND, loadPartition(2, "BIG.AFS", whole, 3));
    // Compares every word of the two records, so an entry lost or doubled where one chunk meets
    // the next would show, not just a wrong count.
    EXPECT_EQ(chunked.words, whole.words);
    EXPECT_EQ(700u, chunked.info()->count);
}

TEST_F(Afs, DamagedArchivesFailTheirPartitionOnly)
{
    auto files = someFiles(5);
    std::vector<uint8_t> good = writeArchive("GOOD.AFS", files);
    // Copies the value in byte by byte, so the offset needs no alignment. The count sits at byte 4
    // and entry i at 8 + 8 * i, offset first and size 4 bytes later.
    auto put = [](std::vector<uint8_t> &a, size_t off, uint32_t v) { std::memcpy(&a[off], &v, 4); };
    struct Case {
        const char *what;
        size_t off;   // SIZE_MAX: the magic
        // The size 0xfffff000 is chosen to overflow: entry 4 starts more than 4096 bytes in, so
        // start plus size in 32 bits would wrap to a small number and seem to fit the archive.
        uint32_t value;
        size_t keepBytes;   // 0 = whole archive
        // Room in the record, set so that the intended check is the one that fails. A count of
        // 65536 gets 70000 places and a count of 5000 gets 6000, so neither is refused for lack of
        // room.
        uint32_t capacity;
        const char *message;
    } cases[] = {
        {"not AFS", SIZE_MAX, 0, 0, 16, "E0040701:Illigal format(not AFS).(ADXF_GetPtStat)"},
        {"count above the record", 4, 17, 0, 16, "E0040702:Illigal number of file.(ADXF_GetPtStat)"},
        {"count of 65536", 4, 65536, 0, 70000, "E0040702:Illigal number of file.(ADXF_GetPtStat)"},
        {"later offset not packed", 8 + 8 * 3, 0x100000, 0, 16,
         "E0040703:AFS entry offset is not packed.(ADXF_GetPtStat)"},
        {"size near 4 GB", 8 + 8 * 4 + 4, 0xfffff000u, 0, 16,
         "E0040704:AFS files run past the archive's end.(ADXF_GetPtStat)"},
        {"archive cut short", 0, 0, 3 * AFS_SECTOR, 16,
         "E0040704:AFS files run past the archive's end.(ADXF_GetPtStat)"},
        {"table cut short", 4, 5000, AFS_SECTOR, 6000,
         "E0040705:AFS table runs past the archive's end.(ADXF_GetPtStat)"},
        // The zeros filling a file's last sector never complete a table.
        {"4-byte file", 0, 0, 4, 16, "E0040701:Illigal format(not AFS).(ADXF_GetPtStat)"},
        {"file ends inside its table", 4, 1, 12, 16,
         "E0040705:AFS table runs past the archive's end.(ADXF_GetPtStat)"},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> bad = good;
        // Three kinds of damage: a spoiled magic, a patched word, or a cut. An offset of 0
        // together with keepBytes means cut only, with the header left as it was; a nonzero offset
        // with keepBytes does both, as in the 12-byte file whose one-entry table would need 16.
        if (c.off == SIZE_MAX)
            bad[1] = 'X';
        else if (c.keepBytes == 0 || c.off != 0)
            put(bad, c.off, c.value);
        if (c.keepBytes)
            bad.resize(c.keepBytes);
        testWriteFile(dir + "BAD.AFS", bad);
        g_messages.clear();
        Record rec(c.capacity);
        EXPECT_EQ(ADXF_STAT_ERROR, loadPartition(3, "BAD.AFS", rec, 1)) << c.what;
        EXPECT_EQ(nullptr, adxfPartition(3)) << c.what;
        EXPECT_EQ(nullptr, adxfOpenById(3, 0)) << c.what;
        ASSERT_FALSE(g_messages.empty()) << c.what;
        // The first message is the load's own reason; the adxfOpenById above can add another after
        // it.
        EXPECT_EQ(c.message, g_messages.front()) << c.what;
        // A load still marked as running would make the next case fail as a multi-load instead of
        // for its own damage.
        EXPECT_EQ(-1, adxfLoadingPartition()) << c.what;
    }
    Record rec(16);
    EXPECT_EQ(ADXF_STAT_READEND, loadPartition(3, "GOOD.AFS", rec, 1)) << "still usable afterwards";
}

std::vector<std::string> g_subjects;
// Asks for the error's subject inside the callback, while it belongs to this message, and joins
// file, entry, system error and text with bars. Entry -1 stands for the archive as a whole.
void recordSubject(void *, const char *msg)
{
    const AdxfErrorSubject *a = adxfErrorSubject();
    g_subjects.push_back(std::string(a->file) + "|" + std::to_string(a->entry) + "|" +
                         std::to_string(a->osError) + "|" + msg);
}

// Each failure says which archive and entry it is about; an archive that
// cannot be opened (a pipe must not block) also says why, and keeps its
// name for the failures of its files.
TEST_F(Afs, FailuresNameTheArchiveAndEntry)
{
    mkdir((dir + "DIR.AFS").c_str(), 0755);
    mkfifo((dir + "PIPE.AFS").c_str(), 0644);
    adxfSetErrorCallback(recordSubject, nullptr);
    const char *cantOpen = "E9040804:can't open file.(load partition)";
    struct Case {
        const char *name;
        int osError;
    } cases[] = {{"NONE.AFS", ENOENT}, {"DIR.AFS", EISDIR}, {"PIPE.AFS", PLAT_ENOTREG}};
    for (const Case &c : cases) {
        g_subjects.clear();
        Record rec(16);
        EXPECT_EQ(ADXF_ERR_FAIL, loadPartition(3, c.name, rec, 1)) << c.name;
        ASSERT_EQ(1u, g_subjects.size()) << c.name;
        EXPECT_EQ(std::string(c.name) + "|-1|" + std::to_string(c.osError) + "|" + cantOpen, g_subjects[0]);
        EXPECT_STREQ(c.name, adxfPartitionName(3));
    }
    g_subjects.clear();
    // Partition 3 still carries the name from the loop's last case. The system error is 0 here
    // because this failure is a refused ID, not a failed open.
    EXPECT_EQ(nullptr, adxfOpenById(3, 7));
    ASSERT_EQ(1u, g_subjects.size());
    EXPECT_EQ("PIPE.AFS|7|0|E9040828:'ptid' is range outside.", g_subjects[0]);

    // The game's callback: one line per file, however often it fails.
    adxfSetErrorCallback(fsReportReaderError, nullptr);
    // The failures so far went to recordSubject, so the reporting callback has not yet printed
    // anything for these archives. Entry 8 and the repeated entry 7 must add no second line.
    testing::internal::CaptureStderr();
    adxfOpenById(3, 7);
    adxfOpenById(3, 8);
    adxfOpenById(3, 7);
    EXPECT_EQ(dir + "PIPE.AFS entry 7: E9040828:'ptid' is range outside.\n",
              testing::internal::GetCapturedStderr());

    // An archive that did not load is named with that reason only, not
    // again for each entry then asked for.
    testing::internal::CaptureStderr();
    Record rec(16);
    EXPECT_EQ(ADXF_ERR_FAIL, loadPartition(3, "DIR.AFS", rec, 1));
    adxfOpenById(3, 0);
    adxfOpenById(3, 1);
    EXPECT_EQ(dir + "DIR.AFS: " + cantOpen + " (is a folder, not a file)\n", testing::internal::GetCapturedStderr());
}

TEST_F(Afs, PartitionLoadParameters)
{
    Record rec(4);
    std::vector<uint8_t> buf(AFS_SECTOR);
    struct Case {
        int32_t ptid;
        bool info, buf;
        int32_t size;
        int32_t expect;
        const char *message;
    } cases[] = {
        {256, true, true, 2048, ADXF_ERR_PRM, "E9040801:partition ID is range outside.(adxf_ChkPrmPt)"},
        {0, false, true, 2048, ADXF_ERR_PRM, "E9040802:'ptinfo' is NULL.(adxf_ChkPrmPt)"},
        {0, true, false, 2048, ADXF_ERR_PRM, "E1110701:'tmpbuf' is null.(load partition)"},
        {0, true, true, 0, ADXF_ERR_PRM, "E1110702:'tbsize' <= 0.(load partition)"},
        {0, true, true, 2048, ADXF_ERR_FAIL, "E9040804:can't open file.(load partition)"},
    };
    // Each of the first four rows spoils one argument; the last has them all valid and fails only
    // because the file does not exist.
    for (const Case &c : cases) {
        g_messages.clear();
        EXPECT_EQ(c.expect, adxfLoadPartitionFile(c.ptid, "NONE.AFS", nullptr,
                                                  c.info ? rec.info() : nullptr, rec.bytes,
                                                  c.buf ? buf.data() : nullptr, c.size));
        ASSERT_FALSE(g_messages.empty());
        EXPECT_EQ(c.message, g_messages.back());
    }
    writeArchive("ONE.AFS", someFiles(2));
    // Returns 0 with the load merely begun. No server step runs before the next call, so partition
    // 0 is still loading and the request for partition 1 must be refused.
    ASSERT_EQ(0, adxfLoadPartitionFile(0, "ONE.AFS", nullptr, rec.info(), rec.bytes, buf.data(), 2048));
    Record other(4);
    std::vector<uint8_t> buf2(AFS_SECTOR);
    EXPECT_EQ(ADXF_ERR_FAIL,
              adxfLoadPartitionFile(1, "ONE.AFS", nullptr, other.info(), other.bytes, buf2.data(), 2048));
    EXPECT_EQ("E0042401:multi-load partition.(load partition)", g_messages.back());
}

TEST_F(Afs, SeekSizeAndHandlePool)
{
    writeArchive("S.AFS", {testPattern(5000, 1), testPattern(10, 2)});
    Record rec(4);
    ASSERT_EQ(ADXF_STAT_READEND, loadPartition(0, "S.AFS", rec, 1));
    ADXF h = adxfOpenById(0, 0);
    ASSERT_NE(nullptr, h);
    // The 5000-byte file takes 3 sectors. Type 2 counts from the end, type 1 from the current
    // position (3 + 5 is held to 3) and type 0 from the start (-9 is held to 0); type 3 does not
    // exist.
    EXPECT_EQ(3, ADXF_Seek(h, 0, 2));
    EXPECT_EQ(3, ADXF_Seek(h, 5, 1)) << "clamped to the size";
    EXPECT_EQ(0, ADXF_Seek(h, -9, 0));
    EXPECT_EQ(ADXF_ERR_PRM, ADXF_Seek(h, 0, 3));
    EXPECT_EQ("E9040826:'type' is illigal.(ADXF_Seek)", g_messages.back());

    // The handle already open counts toward the pool, so the loop starts at 1 and the open after
    // it is the first one too many.
    std::vector<ADXF> open{h};
    for (int i = 1; i < ADXF_HANDLE_MAX; i++) {
        open.push_back(adxfOpenById(0, 1));
        ASSERT_NE(nullptr, open.back());
    }
    EXPECT_EQ(nullptr, adxfOpenById(0, 1));
    EXPECT_EQ("E04041201:not enough ADXF handle (adxf_CreateAdxFs)", g_messages.back());
    for (ADXF o : open)
        adxfHandleClose(o);
}

TEST_F(Afs, ThreadServerReadsAndStops)
{
    // The reader is restarted to change servers. sysCriFsStart is not repeated, so the load below
    // relies on the folder given in SetUp outlasting the restart.
    sysCriShutdown();
    criFsSelectServer(CRIFS_SERVER_THREAD);
    sysCriInit();
    // 3 MiB is exactly 1536 sectors of 2048 bytes, so the buffer needs no room for padding and can
    // be compared whole.
    std::vector<uint8_t> big = testPattern(3 * 1024 * 1024, 9);
    writeArchive("TH.AFS", {big});
    Record rec(2);
    ASSERT_EQ(ADXF_STAT_READEND, loadPartition(0, "TH.AFS", rec, 1));
    for (int round = 0; round < 2; round++) {
        ADXF h = adxfOpenById(0, 0);
        ASSERT_NE(nullptr, h);
        // Freed at the end of each round, so in the second round a reader thread still writing
        // after ADXF_Stop would hit released memory.
        std::unique_ptr<uint8_t[]> buf(new uint8_t[big.size()]);
        ASSERT_EQ(1536, ADXF_ReadNw32(h, 1536, buf.get()));
        if (round == 0) {
            while (ADXF_GetStat(h) == ADXF_STAT_READING)
                std::this_thread::yield();
            EXPECT_EQ(ADXF_STAT_READEND, ADXF_GetStat(h));
            EXPECT_EQ(0, std::memcmp(buf.get(), big.data(), big.size()));
        } else {
            // Stopped at once: the reader lets go of the buffer before it returns.
            int32_t pos = ADXF_Stop(h);
            EXPECT_LE(pos, 1536);
            EXPECT_EQ(ADXF_STAT_STOP, ADXF_GetStat(h));
        }
        adxfHandleClose(h);
    }
    // Leaves the reader initialised on the step server, since TearDown shuts it down once more.
    sysCriShutdown();
    criFsSelectServer(CRIFS_SERVER_STEP);
    sysCriInit();
}

// exit() with the reader thread running ends the process normally.
TEST(CriFsThread, ExitWhileTheReaderRunsEndsNormally)
{
    // The exit is tried in a child so that the parent can see how it ended. Code 7 means the
    // thread server was in use, 8 that another kind was, and a crash or abort during exit shows as
    // a signal.
    pid_t pid = fork();
    if (pid == 0) {
        criFsSelectServer(CRIFS_SERVER_THREAD);
        criFsStart();
        std::exit(criFsServerKind() == CRIFS_SERVER_THREAD ? 7 : 8);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST_F(Afs, LanguageFallbackRegistersTheInstalledArchive)
{
    writeArchive("E_SOUND.AFS", someFiles(3));
    fsSystemInit(FS_SOURCE_AFS);
    fsSetLanguageSource(nullptr);   // only e installed
    ASSERT_EQ(1, fsLanguageArchiveLoad(0, 3, FS_KIND_SOUND));
    // The load call only starts the work; this completes it, so the partition's name and count can
    // be read next.
    fsArchiveFinish();
    const AfsPartitionInfo *p = adxfPartition(2);
    ASSERT_NE(nullptr, p);
    EXPECT_STREQ("E_SOUND.AFS", p->name);
    EXPECT_EQ(3u, p->count);
    EXPECT_EQ(0, fsLanguageArchiveLoad(0, 6, FS_KIND_SOUND)) << "language 6 has no sound archive";
    EXPECT_EQ(0, fsLanguageArchiveLoad(0, 10, FS_KIND_DATA)) << "language 10 has no data archive";
    // The two refused requests must leave nothing pending, so the poll still reports completion.
    EXPECT_EQ(1, fsLanguageArchivePoll());
}

}  // namespace
