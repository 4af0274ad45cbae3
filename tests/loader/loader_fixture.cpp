/*
 * Supplies the loader tests with a heap, scratch files, repeatable data and fatal errors they can
 * catch. Heap setup and the cipher schedule are kept in statics, so they are made on first use and
 * shared by the whole process. Test data flows from testPattern through testBlock, which packs it
 * with the shared schedule, and on to disk through testWriteFile.
 */
#include "loader_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fs/datablock_pack.h"
#include "core/fatal.h"
#include "core/heap.h"


void testHeapInit()
{
    static bool done;
    // Both test suites and the data set test call this in one process, so repeated calls must do
    // nothing.
    if (done)
        return;
    memStaticHeapInit();
    memAreaLayoutInit();
    done = true;
}

static void throwFatal(int32_t code, const char *text)
{
    // Throwing unwinds out of the code that reported the error, so it does not carry on. A null
    // text becomes an empty string, since std::string must not be built from null.
    throw FatalThrown{code, text ? text : ""};
}

FatalThrows::FatalThrows() { sysSetFatalHook(throwFatal); }
// Clears the hook instead of restoring an earlier one, so guards must not be nested: the end of an
// inner guard would switch off the outer one.
FatalThrows::~FatalThrows() { sysSetFatalHook(nullptr); }

std::string testScratchDir(const char *tag)
{
    namespace fs = std::filesystem;
    static int serial;
    fs::path p = fs::temp_directory_path() /
                 ("tl_loader_" + std::to_string(getpid()) + "_" + tag + "_" +
                  std::to_string(serial++));
    // The process id and serial keep live folders apart; a leftover from an earlier process with
    // the same id is removed here.
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string() + "/";
}

void testWriteFile(const std::string &path, const std::vector<uint8_t> &bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_TRUE(f.good()) << path;
}

std::vector<uint8_t> testReadFile(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which the data set test uses to detect
    // missing data.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

std::vector<uint8_t> testPattern(size_t n, uint32_t seed)
{
    std::vector<uint8_t> v(n);
    // The xorshift steps below would stay at zero forever from a zero start; the + 1 makes seed 0
    // start at 1.
    uint32_t x = seed * 2654435761u + 1;
    // One group of 7 bytes in three holds letters: bytes 0 to 6 are "abcdeab", 7 to 20 come from
    // the generator, and 21 starts letters again.
    for (size_t i = 0; i < n; i++) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Runs of repeated bytes keep the data compressible.
        v[i] = uint8_t((i / 7) % 3 == 0 ? 'a' + i % 5 : x);
    }
    return v;
}

const FsCipherSchedule *testSchedule()
{
    static FsCipherSchedule sched;
    // Expanded once, on the first call; a failed expansion is remembered and gives null from then
    // on.
    static bool made = fsCipherExpandKey(&sched, reinterpret_cast<const uint8_t *>(kTestKey),
                                         uint32_t(sizeof kTestKey - 1));
    return made ? &sched : nullptr;
}

std::vector<uint8_t> testBlock(const std::vector<uint8_t> &content, bool zlib, bool cipher)
{
    std::vector<uint8_t> out;
    EXPECT_TRUE(fsBlockPack(content.data(), content.size(), zlib, cipher, testSchedule(), &out));
    return out;
}
