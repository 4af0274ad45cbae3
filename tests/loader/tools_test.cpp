// The archive and block tools, run as programs: afspack then afsdump, and
// blockpack pack then unpack for every encoding; and every tool's answer to
// --help and to a command line it refuses, and to inputs it cannot use.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "loader_fixture.h"
#include "fs/afs_pack.h"

namespace {

std::string toolsDir()
{
    const char *d = std::getenv("TL_TOOLS_DIR");
    return d ? std::string(d) + "/" : std::string();
}

// Runs a command; its exit status and standard output.
int run(const std::string &cmd, std::string *out = nullptr)
{
    FILE *p = popen(cmd.c_str(), "r");
    if (!p)
        return -1;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) {
        if (out)
            out->append(buf, n);
    }
    int st = pclose(p);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

class Tools : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (toolsDir().empty())
            GTEST_SKIP() << "TL_TOOLS_DIR not set (run through ctest)";
        dir = testScratchDir("tools");
    }
    std::string dir;
};

// The name of a temporary file the tools write through: "<out>.XXXXXX".
static bool isTemporaryName(const std::filesystem::path &p)
{
    std::string ext = p.extension().string();
    return ext.size() == 7;
}

// A user's file under the name a temporary file might have had ("<out>.tmp")
// and one under the tools' temporary pattern stay as they were.
TEST_F(Tools, WritersLeaveTheUsersFilesBesideTheOutputAlone)
{
    testWriteFile(dir + "small.txt", testPattern(100, 3));
    testWriteFile(dir + "notes.tmp", {'m', 'i', 'n', 'e'});
    testWriteFile(dir + "notes.XXXXXX", {'t', 'o', 'o'});
    ASSERT_EQ(0, run(toolsDir() + "afspack/afspack -o " + dir + "notes " + dir + "small.txt"));
    ASSERT_EQ(0, run(toolsDir() + "blockpack/blockpack " + dir + "small.txt " + dir + "notes"));
    EXPECT_EQ(testReadFile(dir + "notes.tmp"), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
    EXPECT_EQ(testReadFile(dir + "notes.XXXXXX"), (std::vector<uint8_t>{'t', 'o', 'o'}));
    size_t names = 0;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        names += e.is_regular_file();
    EXPECT_EQ(names, 4u) << "small.txt, notes, notes.tmp, notes.XXXXXX and nothing else";
}

TEST_F(Tools, AfspackThenAfsdumpListsThePackedLayout)
{
    const size_t sizes[] = {5000, 0, 2048, 1, 70000};
    std::string args;
    for (size_t i = 0; i < std::size(sizes); i++) {
        std::string path = dir + "f" + std::to_string(i) + ".bin";
        testWriteFile(path, testPattern(sizes[i], uint32_t(i)));
        args += " " + path;
    }
    ASSERT_EQ(0, run(toolsDir() + "afspack/afspack -o " + dir + "T.AFS" + args));
    std::string listing;
    ASSERT_EQ(0, run(toolsDir() + "afsdump/afsdump " + dir + "T.AFS", &listing)) << listing;
    uint32_t sector = afsFirstSector(uint32_t(std::size(sizes)));
    for (size_t i = 0; i < std::size(sizes); i++) {
        uint32_t sectors = uint32_t((sizes[i] + 2047) / 2048);
        char line[64];
        std::snprintf(line, sizeof line, "%5zu  %6u  %7u  ", i, sector, sectors);
        EXPECT_NE(std::string::npos, listing.find(line)) << line << "\n" << listing;
        sector += sectors;
    }
    EXPECT_EQ(sector * 2048u, testReadFile(dir + "T.AFS").size()) << "padded to whole sectors";
}

TEST_F(Tools, AfsdumpRefusesADamagedArchive)
{
    std::vector<uint8_t> bad(4096, 0);
    bad[0] = 'Z';
    testWriteFile(dir + "BAD.AFS", bad);
    std::string listing;
    EXPECT_EQ(1, run(toolsDir() + "afsdump/afsdump " + dir + "BAD.AFS 2>&1", &listing));
    EXPECT_NE(std::string::npos, listing.find("E0040701:Illigal format(not AFS)")) << listing;
}

TEST_F(Tools, BlockpackRoundTripIsByteIdentical)
{
    std::vector<uint8_t> in = testPattern(30001, 4);
    testWriteFile(dir + "in.bin", in);
    const char *encodings[] = {"", "--zlib", "--cipher", "--zlib --cipher"};
    for (const char *enc : encodings) {
        std::string blk = dir + "out.blk";
        ASSERT_EQ(0, run(toolsDir() + "blockpack/blockpack " + enc + " " + dir + "in.bin " + blk))
            << enc;
        std::string back;
        ASSERT_EQ(0, run(toolsDir() + "blockpack/blockpack --unpack " + blk, &back)) << enc;
        EXPECT_EQ(std::string(in.begin(), in.end()), back) << enc;
    }
    // A damaged block is refused, not unpacked.
    std::vector<uint8_t> blk = testReadFile(dir + "out.blk");
    blk.resize(blk.size() / 2);
    testWriteFile(dir + "cut.blk", blk);
    EXPECT_EQ(1, run(toolsDir() + "blockpack/blockpack --unpack " + dir + "cut.blk 2>/dev/null"));
}

TEST_F(Tools, BlockpackWritesTheOffsetTable)
{
    std::vector<uint8_t> in(40, 0x11);
    testWriteFile(dir + "r.bin", in);
    ASSERT_EQ(0, run(toolsDir() + "blockpack/blockpack --zlib --reloc 8,0,36 " + dir + "r.bin " +
                     dir + "r.blk"));
    std::string back;
    ASSERT_EQ(0, run(toolsDir() + "blockpack/blockpack --unpack " + dir + "r.blk", &back));
    ASSERT_EQ(52u, back.size());
    const uint32_t expect[] = {3, 40, 8, 0, 36};
    for (int i = 0; i < 2; i++)
        EXPECT_EQ(expect[i], *reinterpret_cast<const uint32_t *>(back.data() + 4 * i));
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(expect[2 + i], *reinterpret_cast<const uint32_t *>(back.data() + 40 + 4 * i));
    EXPECT_EQ(1, run(toolsDir() + "blockpack/blockpack --reloc 40 " + dir + "r.bin " + dir +
                     "x.blk 2>/dev/null"))
        << "a target outside the content is refused";
}

// Every program's answer to a command line: --help prints the usage on
// stdout with status 0; missing operands print it on stderr with status 2;
// an unknown option, or an option without its value or with a refused one,
// is one line on stderr naming it, status 2, before any work is done.
TEST_F(Tools, UsageAnswers)
{
    struct Case {
        std::string program;   // below the tools folder, or a full path
        const char *args;
        int status;
        std::string says;      // how the answer starts
    };
    const std::string game = TL_GAME_EXE, settings = TL_MKSETTINGS_EXE;
    const Case cases[] = {
        {"mkdata", "--help", 0, "usage: mkdata"},
        {"mkdata", "", 2, "usage: mkdata"},
        {"mkdata", "--out OUT", 2, "usage: mkdata"},   // no --src
        {"mkdata", "--src SRC", 2, "usage: mkdata"},   // no --out
        {"mkdata", "--out OUT --src", 2, "mkdata: option '--src' needs a value"},
        {"mkdata", "--out OUT --src SRC --bogus x", 2, "mkdata: unknown option '--bogus'"},
        {"afspack", "--help", 0, "usage: afspack"},
        {"afspack", "", 2, "usage: afspack"},
        {"afspack", "IN", 2, "usage: afspack"},         // no -o
        {"afspack", "IN -o", 2, "afspack: option '-o' needs a value"},
        {"afspack", "--bogus -o OUT IN", 2, "afspack: unknown option '--bogus'"},
        {"afsdump", "--help", 0, "usage: afsdump"},
        {"afsdump", "", 2, "usage: afsdump"},
        {"afsdump", "--key-file", 2, "afsdump: option '--key-file' needs a value"},
        {"afsdump", "--bogus A.AFS", 2, "afsdump: unknown option '--bogus'"},
        {"blockpack", "--help", 0, "usage: blockpack"},
        {"blockpack", "", 2, "usage: blockpack"},
        {"blockpack", "--zlib IN", 2, "usage: blockpack"},   // no OUT
        {"blockpack", "--bogus IN OUT", 2, "blockpack: unknown option '--bogus'"},
        {"blockpack", "--reloc 4,x IN OUT", 2, "blockpack: --reloc 4,x: expects offsets"},
        {"match_runner", "--help", 0, "usage: match_runner"},
        {"match_runner", "--seed", 2, "match_runner: option '--seed' needs a value"},
        {"match_runner", "--bogus", 2, "match_runner: unknown option '--bogus'"},
        {"match_runner", "--length 12", 2, "match_runner: --length 12: must be 0 to 5"},
        {"match_runner", "--fps 30", 2, "match_runner: --fps 30: must be 60 or 50"},
        {"match_runner", "--jobs two", 2, "match_runner: --jobs two: not a whole number"},
        {"match_runner", "--act --idle", 2, "match_runner: --act and --idle exclude each other"},
        {"match_runner", "--trace-actors 40", 2, "match_runner: --trace-actors 40: takes all or actor ids"},
        {settings, "--help", 0, "usage: mksettings"},
        {settings, "--bogus", 2, "mksettings: unknown option '--bogus'"},
        {settings, "", 2, "usage: mksettings"},
        {settings, "OUT OTHER", 2, "mksettings: unexpected argument 'OTHER'"},
        {game, "--help", 0, "usage: touchline"},
        {game, "--bogus", 2, "touchline: unknown option '--bogus'"},
        {game, "level1", 2, "touchline: unexpected argument 'level1'"},
    };
    for (const Case &c : cases) {
        std::string exe = c.program[0] == '/' ? c.program : toolsDir() + c.program + "/" + c.program;
        // The usage is read from stdout for --help and from stderr otherwise;
        // a game that started anyway is ended by the time limit (status 124).
        std::string cmd = "cd " + dir + " && timeout 20 " + exe + " " + c.args;
        cmd += c.status == 0 ? " 2>/dev/null" : " 2>&1 1>/dev/null";
        std::string out;
        EXPECT_EQ(c.status, run(cmd, &out)) << c.program << " " << c.args;
        EXPECT_EQ(0u, out.find(c.says)) << c.program << " " << c.args << ": " << out;
        if (c.says.rfind("usage: ", 0) != 0) {
            EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << out;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "OUT")) << "a refused command line wrote nothing";
    EXPECT_FALSE(std::filesystem::exists(dir + "--bogus")) << "an option is never taken for a file";
}

// Every tool over inputs it cannot use: a folder, a pipe (which must not
// block: each run is bounded by `timeout`, whose status 124 fails the row),
// a 4-byte file and a key file that does not exist.  One line on stderr
// naming the input, the status, and no temporary file left anywhere.
TEST_F(Tools, UnusableInputsAreNamedOnOneLine)
{
    mkdir((dir + "folder").c_str(), 0755);
    mkfifo((dir + "fifo").c_str(), 0644);
    testWriteFile(dir + "four", {'A', 'F', 'S', 0});
    testWriteFile(dir + "zeros", std::vector<uint8_t>(65536, 0));
    // 2 GB that take no room: larger than every tool's limit.
    int fd = open((dir + "big").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t(2) << 30), 0);
    close(fd);
    testWriteFile(dir + "in.bin", testPattern(3000, 7));
    ASSERT_EQ(0, run(toolsDir() + "afspack/afspack -o " + dir + "GOOD.AFS " + dir + "in.bin"));
    ASSERT_EQ(0, run(toolsDir() + "blockpack/blockpack " + dir + "in.bin " + dir + "good.blk"));
    const std::string pack = "afspack/afspack -o " + dir + "OUT.AFS ";
    const std::string dump = "afsdump/afsdump ";
    const std::string block = "blockpack/blockpack ";
    const std::string missingKey = "--key-file " + dir + "none.ini ";
    struct Row {
        std::string args;
        int status;
        std::string says;   // on the one line of stderr
    } rows[] = {
        {pack + dir + "folder", 1, "afspack: " + dir + "folder: is a folder, not a file"},
        {pack + dir + "fifo", 1, "afspack: " + dir + "fifo: is not a regular file"},
        {pack + dir + "four", 0, ""},
        {"afspack/afspack " + missingKey + "-o " + dir + "OUT.AFS " + dir + "four", 2,
         "afspack: unknown option '--key-file'"},
        {"afspack/afspack -o " + dir + "folder " + dir + "four", 1, "afspack: cannot write " + dir + "folder"},
        {dump + dir + "folder", 1, "afsdump: " + dir + "folder: is a folder, not a file"},
        {dump + dir + "fifo", 1, "afsdump: " + dir + "fifo: is not a regular file"},
        {dump + dir + "four", 1, "four: E0040701:Illigal format(not AFS).(ADXF_GetPtStat)"},
        {dump + missingKey + dir + "GOOD.AFS", 1, "afsdump: " + dir + "none.ini: No such file"},
        {block + dir + "folder " + dir + "x.blk", 1, "blockpack: " + dir + "folder: is a folder, not a file"},
        {block + dir + "fifo " + dir + "x.blk", 1, "blockpack: " + dir + "fifo: is not a regular file"},
        {block + dir + "four " + dir + "x.blk", 0, ""},
        {block + "--unpack " + dir + "four", 1, "blockpack: " + dir + "four: "},
        {block + missingKey + dir + "four " + dir + "x.blk", 1, "blockpack: " + dir + "none.ini: No such file"},
        {block + "--unpack " + missingKey + dir + "good.blk", 1, "blockpack: " + dir + "none.ini: No such file"},
        {pack + "/dev/zero", 1, "afspack: /dev/zero: is not a regular file"},
        {pack + dir + "big", 1, "afspack: " + dir + "big: is larger than its limit of "},
        {block + "/dev/zero " + dir + "x.blk", 1, "blockpack: /dev/zero: is not a regular file"},
        {block + dir + "big " + dir + "x.blk", 1, "blockpack: " + dir + "big: is larger than its limit of "},
        {block + "--unpack " + dir + "big", 1, "blockpack: " + dir + "big: is larger than its limit of "},
        {block + "--unpack " + dir + "zeros", 1, "blockpack: " + dir + "zeros: more bytes follow the block's end"},
        {block + "--key-file " + dir + "big " + dir + "four " + dir + "x.blk", 1,
         "blockpack: " + dir + "big: is larger than its limit of 65536 bytes"},
        {block + "--key-file /dev/zero " + dir + "four " + dir + "x.blk", 1,
         "blockpack: /dev/zero: is not a regular file"},
        {dump + "--key-file " + dir + "big " + dir + "GOOD.AFS", 1,
         "afsdump: " + dir + "big: is larger than its limit of 65536 bytes"},
        {block + dir + "four " + dir + "folder", 1, "blockpack: cannot write " + dir + "folder"},
    };
    for (const Row &row : rows) {
        std::string err;
        auto start = std::chrono::steady_clock::now();
        int st = run("timeout 20 " + toolsDir() + row.args + " 2>&1 >/dev/null", &err);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(st, row.status) << row.args << "\n" << err;
        EXPECT_LT(seconds, 5.0) << row.args << ": refused at once";
        if (row.says.empty()) {
            EXPECT_EQ(err, "") << row.args;
        } else {
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
            EXPECT_NE(err.find(row.says), std::string::npos) << row.args << "\n" << err;
        }
        for (const auto &e : std::filesystem::recursive_directory_iterator(dir))
            EXPECT_FALSE(isTemporaryName(e.path())) << e.path() << " left by " << row.args;
    }
}

// Processor seconds of the children this process has waited for.
static double childCpuSeconds()
{
    rusage u = {};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// mkdata checks its folders before any work: a missing or unusable source
// folder, or an install folder that cannot be made, fails at once with the
// reason, and nothing is left in the install folder.
TEST_F(Tools, MkdataChecksItsFoldersFirst)
{
    testWriteFile(dir + "afile", {'x'});
    mkdir((dir + "src").c_str(), 0755);
    mkdir((dir + "src/text").c_str(), 0755);
    testWriteFile(dir + "src/ui", {'x'});
    for (const char *d : {"good", "good/text", "good/ui"})
        mkdir((dir + d).c_str(), 0755);
    const std::string mk = "mkdata/mkdata --out ";
    struct Row {
        std::string args, says;
    } rows[] = {
        {mk + dir + "OUT --src " + dir + "none", "mkdata: " + dir + "none: no such folder"},
        {mk + dir + "OUT --src " + dir + "afile", "mkdata: " + dir + "afile: is not a folder"},
        {mk + dir + "OUT --src " + dir + "src", "mkdata: " + dir + "src/ui: is not a folder"},
        {mk + dir + "afile/OUT --src " + dir + "good", "mkdata: cannot make the folder " + dir + "afile/OUT: "},
    };
    for (const Row &row : rows) {
        std::string err;
        // The processor time the tool used, not the wall clock: a loaded machine
        // stretches the wall clock, while a refusal before any work stays far
        // under a second of processor time (the whole build takes several).
        double before = childCpuSeconds();
        EXPECT_EQ(1, run("timeout 60 " + toolsDir() + row.args + " 2>&1 >/dev/null", &err)) << row.args;
        EXPECT_LT(childCpuSeconds() - before, 1.0) << row.args << ": refused before any work";
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_NE(err.find(row.says), std::string::npos) << row.args << "\n" << err;
        EXPECT_FALSE(std::filesystem::exists(dir + "OUT") && !std::filesystem::is_empty(dir + "OUT"))
            << row.args << " left files";
    }
}

// A listing or a block written to standard output that cannot be delivered
// (a full disc) fails the run.
TEST_F(Tools, OutputThatCannotBeWrittenFails)
{
    testWriteFile(dir + "in.bin", testPattern(3000, 7));
    ASSERT_EQ(0, run(toolsDir() + "afspack/afspack -o " + dir + "GOOD.AFS " + dir + "in.bin"));
    ASSERT_EQ(0, run(toolsDir() + "blockpack/blockpack " + dir + "in.bin " + dir + "good.blk"));
    std::string err;
    EXPECT_EQ(1, run(toolsDir() + "afsdump/afsdump " + dir + "GOOD.AFS 2>&1 >/dev/full", &err));
    EXPECT_NE(err.find("afsdump: cannot write standard output"), std::string::npos) << err;
    EXPECT_EQ(1, run(toolsDir() + "blockpack/blockpack --unpack " + dir + "good.blk 2>&1 >/dev/full", &err));
    EXPECT_NE(err.find("blockpack: cannot write standard output"), std::string::npos) << err;
}

// An archive is sound only when every entry is: a damaged block makes
// afsdump fail, after listing it.
TEST_F(Tools, AfsdumpFailsOnADamagedEntry)
{
    std::vector<uint8_t> good = testBlock(testPattern(5000, 3), true, false);
    std::vector<uint8_t> bad = good;
    for (size_t i = 40; i < 80; i++)   // inside the zlib stream; the header stays sound
        bad[i] ^= 0x5a;
    std::vector<std::vector<uint8_t>> files = {good, good};
    std::vector<uint8_t> archive;
    ASSERT_TRUE(afsBuild(files, &archive));
    testWriteFile(dir + "OK.AFS", archive);
    EXPECT_EQ(0, run(toolsDir() + "afsdump/afsdump " + dir + "OK.AFS"));
    files[1] = bad;
    ASSERT_TRUE(afsBuild(files, &archive));
    testWriteFile(dir + "HURT.AFS", archive);
    std::string listing;
    EXPECT_EQ(1, run(toolsDir() + "afsdump/afsdump " + dir + "HURT.AFS", &listing));
    EXPECT_NE(listing.find("DAMAGED"), std::string::npos) << listing;
}

}  // namespace
