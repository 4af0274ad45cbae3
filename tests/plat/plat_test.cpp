// Platform layer: registry file, install-folder locks, atomic writes,
// locale mapping and the fake back end's event queue.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "plat/plat_fake.h"
#include "plat/plat_sys.h"

namespace {

class PlatSys : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/tl_plat_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override
    {
        platInstanceUnlock();
        platRegistrySetPath(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    void write(const std::string &name, const std::string &text)
    {
        std::ofstream(m_dir + "/" + name) << text;
    }
    std::string read(const std::string &name)
    {
        std::ifstream f(m_dir + "/" + name);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::string m_dir;
};

TEST_F(PlatSys, RegistryFileLookups)
{
    write("registry.ini",
          "; comment\n"
          "[HKLM\\SOFTWARE\\Other]\n"
          "installdir=/wrong/\n"
          "[hklm\\software\\DAREVARA8VO\\RO8ZO]\n"
          "  InstallDir = /games/tl/ \n"
          "lang_e=1\n"
          "text_s=x1\n"
          "big=4294967296\n");
    platRegistrySetPath((m_dir + "/registry.ini").c_str());
    const char *key = "SOFTWARE\\DAREVARA8VO\\RO8ZO";
    char buf[64];
    ASSERT_TRUE(platRegistryReadString(key, "installdir", buf, sizeof buf));
    EXPECT_STREQ(buf, "/games/tl/");
    EXPECT_FALSE(platRegistryReadString(key, "installdir", buf, 10));   // does not fit
    uint32_t v = 0;
    EXPECT_TRUE(platRegistryReadDword(key, "lang_e", &v));
    EXPECT_EQ(v, 1u);
    EXPECT_FALSE(platRegistryReadDword(key, "text_s", &v));
    EXPECT_FALSE(platRegistryReadDword(key, "big", &v));
    EXPECT_FALSE(platRegistryReadDword(key, "lang_f", &v));
    EXPECT_FALSE(platRegistryReadString("SOFTWARE\\Missing", "installdir", buf, sizeof buf));

    // A file anybody may change is not trusted.
    chmod((m_dir + "/registry.ini").c_str(), 0666);
    EXPECT_FALSE(platRegistryReadString(key, "installdir", buf, sizeof buf));
    platRegistrySetPath((m_dir + "/none.ini").c_str());
    EXPECT_FALSE(platRegistryReadString(key, "installdir", buf, sizeof buf));
}

// Lines are whole whatever their length, a name counts only at a line's
// start, and CRLF ends are taken as line ends.
TEST_F(PlatSys, RegistryLinesAreWhole)
{
    const std::string head = "[HKLM\\SOFTWARE\\DAREVARA8VO\\RO8ZO]\n";
    // A line longer than any fixed buffer, ending in what would be a key.
    const std::string longComment = "; " + std::string(5000, 'x') + "installdir=/moved/\n";
    const std::string longValue(3000, 'v');
    struct Case {
        std::string text;
        const char *want;   // installdir, or null when it is not found
    } cases[] = {
        {head + longComment + "installdir=/games/tl/\n", "/games/tl/"},
        {head + longComment, nullptr},
        {head + "x" + std::string(4094, ' ') + "installdir=/moved/\n", nullptr},
        {head + "lang_e=1 installdir=/moved/\n", nullptr},
        {"[HKLM\\SOFTWARE\\DAREVARA8VO\\RO8ZO]\r\ninstalldir=/games/tl/\r\nlang_e=1\r\n", "/games/tl/"},
        {head + "installdir=/games/tl/", "/games/tl/"},   // no end to the last line
        {head + "installdir=/" + longValue + "/\n", nullptr},   // longer than the caller's buffer
    };
    platRegistrySetPath((m_dir + "/registry.ini").c_str());
    const char *key = "SOFTWARE\\DAREVARA8VO\\RO8ZO";
    for (const Case &c : cases) {
        write("registry.ini", c.text);
        char buf[1040];
        bool found = platRegistryReadString(key, "installdir", buf, sizeof buf);
        EXPECT_EQ(found, c.want != nullptr) << c.text.substr(0, 80);
        if (found && c.want) {
            EXPECT_STREQ(buf, c.want);
            EXPECT_STREQ(platRegistryLastError(), "");
        } else {
            EXPECT_NE(std::string(platRegistryLastError()).find("registry.ini"), std::string::npos);
        }
    }
    uint32_t v = 0;
    write("registry.ini", "[HKLM\\SOFTWARE\\DAREVARA8VO\\RO8ZO]\r\nlang_e=1\r\n");
    EXPECT_TRUE(platRegistryReadDword(key, "lang_e", &v));
    EXPECT_EQ(v, 1u);
}

// Names are opened without ever blocking, and only regular files are taken.
TEST_F(PlatSys, OnlyRegularFilesOpen)
{
    write("file", "abc");
    mkdir((m_dir + "/folder").c_str(), 0755);
    mkfifo((m_dir + "/fifo").c_str(), 0644);
    ASSERT_EQ(symlink((m_dir + "/fifo").c_str(), (m_dir + "/link").c_str()), 0);
    struct Case {
        const char *name;
        int err;   // 0: opens
    } cases[] = {
        {"file", 0}, {"folder", EISDIR}, {"fifo", PLAT_ENOTREG}, {"link", PLAT_ENOTREG},
        {"missing", ENOENT}, {"/dev/null", PLAT_ENOTREG},
    };
    for (const Case &c : cases) {
        std::string path = c.name[0] == '/' ? c.name : m_dir + "/" + c.name;
        errno = 0;
        int fd = platOpenRegular(path.c_str());
        EXPECT_EQ(fd >= 0, c.err == 0) << c.name;
        if (fd >= 0)
            close(fd);
        else
            EXPECT_EQ(errno, c.err) << c.name;
        uint8_t *bytes = nullptr;
        size_t size = 0;
        EXPECT_EQ(platReadRegularFile(path.c_str(), 100, &bytes, &size), c.err == 0) << c.name;
        delete[] bytes;
    }
    EXPECT_STREQ(platFileErrorText(EISDIR), "is a folder, not a file");
    EXPECT_NE(std::string(platFileErrorText(PLAT_ENOTREG)).find("not a regular file"), std::string::npos);
    uint8_t *bytes = nullptr;
    size_t size = 0;
    EXPECT_FALSE(platReadRegularFile((m_dir + "/file").c_str(), 2, &bytes, &size));   // too long
    EXPECT_EQ(errno, EFBIG);
    ASSERT_TRUE(platReadRegularFile((m_dir + "/file").c_str(), 3, &bytes, &size));
    EXPECT_EQ(std::string(reinterpret_cast<char *>(bytes), size), "abc");
    delete[] bytes;
    // A folder is made once and found again; a file in its place is no folder.
    EXPECT_TRUE(platMakeDir((m_dir + "/made").c_str()));
    EXPECT_TRUE(platMakeDir((m_dir + "/made").c_str()));
    EXPECT_FALSE(platMakeDir((m_dir + "/file").c_str()));
}

TEST_F(PlatSys, InstanceLockIsPerInstallFolder)
{
    std::string other = m_dir + "/other";
    mkdir(other.c_str(), 0755);
    EXPECT_EQ(platInstanceLock(m_dir.c_str()), PLAT_LOCK_ACQUIRED);
    // Another open file of the same lock (another process, in effect) is refused.
    int fd = open((m_dir + "/.touchline.lock").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0);
    close(fd);
    platInstanceUnlock();
    fd = open((other + "/.touchline.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(platInstanceLock(other.c_str()), PLAT_LOCK_HELD);
    EXPECT_EQ(platInstanceLock(m_dir.c_str()), PLAT_LOCK_ACQUIRED);
    close(fd);
    EXPECT_EQ(platInstanceLock((m_dir + "/missing/dir").c_str()), PLAT_LOCK_FAILED);
    // Never at the root, and a link in the lock's place is not followed out.
    EXPECT_EQ(platInstanceLock("/"), PLAT_LOCK_FAILED);
    EXPECT_EQ(platInstanceLock("//"), PLAT_LOCK_FAILED);
    platInstanceUnlock();
    std::filesystem::remove(other + "/.touchline.lock");
    ASSERT_EQ(symlink((m_dir + "/outside").c_str(), (other + "/.touchline.lock").c_str()), 0);
    EXPECT_EQ(platInstanceLock(other.c_str()), PLAT_LOCK_FAILED);
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/outside"));

    EXPECT_FALSE(platSettingsToolRunning(m_dir.c_str()));
    fd = open((m_dir + "/.settings.lock").c_str(), O_RDWR | O_CREAT, 0644);
    EXPECT_FALSE(platSettingsToolRunning(m_dir.c_str()));   // the file alone is not enough
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(platSettingsToolRunning(m_dir.c_str()));
    close(fd);
}

TEST_F(PlatSys, AtomicWriteReplacesOrKeeps)
{
    std::string path = m_dir + "/f.dat";
    ASSERT_TRUE(platWriteFileAtomic(path.c_str(), "one", 3));
    ASSERT_TRUE(platWriteFileAtomic(path.c_str(), "second", 6));
    EXPECT_EQ(read("f.dat"), "second");
    auto names = [&] {
        std::set<std::string> out;
        for (const auto &e : std::filesystem::directory_iterator(m_dir))
            out.insert(e.path().filename().string());
        return out;
    };
    EXPECT_EQ(names(), std::set<std::string>{"f.dat"}) << "no temporary file is left";
    platSetWriteFailure(true);   // as on a full disc
    EXPECT_FALSE(platWriteFileAtomic(path.c_str(), "third", 5));
    platSetWriteFailure(false);
    EXPECT_EQ(read("f.dat"), "second");
    // Files, pipes and links of the user's beside it, under any name a
    // temporary file once had, are left alone: never removed, waited on or
    // written through.
    std::ofstream(path + ".tmp") << "notes";
    mkfifo((path + ".fifo").c_str(), 0644);
    ASSERT_EQ(symlink((m_dir + "/target").c_str(), (path + ".link").c_str()), 0);
    EXPECT_TRUE(platWriteFileAtomic(path.c_str(), "fourth", 6));
    EXPECT_EQ(read("f.dat"), "fourth");
    EXPECT_EQ(read("f.dat.tmp"), "notes");
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/target"));
    EXPECT_EQ(names(), (std::set<std::string>{"f.dat", "f.dat.fifo", "f.dat.link", "f.dat.tmp"}));
    EXPECT_FALSE(platWriteFileAtomic((m_dir + "/no/such/file").c_str(), "x", 1));
}

TEST(Plat, LocaleLanguageIds)
{
    struct Case {
        const char *locale;
        int32_t     id;
    } cases[] = {{"de_DE.UTF-8", 7},  {"en_GB", 9},      {"es_ES.UTF-8", 10}, {"fr", 12},
                 {"it_IT@euro", 16},  {"ja_JP.eucJP", 17}, {"nl_NL", 19},     {"pt_BR", 22},
                 {"C", 9},            {"POSIX", 9},      {"sv_SE", 9}};
    for (const Case &c : cases) {
        platSetLocaleOverride(c.locale);
        EXPECT_EQ(platLocaleLanguage(), c.id) << c.locale;
    }
    platSetLocaleOverride(nullptr);
}

TEST(Plat, FakeBackEnd)
{
    PlatFakeState *f = platFakeReset();
    EXPECT_STREQ(platGetOps()->name, "fake");
    PlatEvent ev{};
    EXPECT_FALSE(platPollEvent(&ev));
    for (int i = 0; i < PLAT_FAKE_MAX_EVENTS + 5; i++) {
        ev.kind = i % 2 ? PLAT_EV_MOUSEMOVE : PLAT_EV_TEXT;
        platFakePushEvent(ev);
    }
    platPushQuit();   // the queue is full: dropped, never overwriting
    int n = 0;
    while (platPollEvent(&ev))
        EXPECT_EQ(ev.kind, n++ % 2 ? PLAT_EV_MOUSEMOVE : PLAT_EV_TEXT);
    EXPECT_EQ(n, PLAT_FAKE_MAX_EVENTS);

    platSleepMs(1500);
    EXPECT_EQ(platTimeMs(), 1500u);
    EXPECT_EQ(f->sleptMs, 1500u);
    PlatDisplayMode modes[4];
    EXPECT_EQ(platDisplayModes(modes, 4), 0);
    EXPECT_EQ(platDisplayModes(nullptr, 4), 0);
}

}  // namespace
