// settings.dat: the default image, loading rules, validation, saving, the
// input-device records and the install folder.
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include "shell_fixture.h"
#include "plat/plat_sys.h"

namespace {

using Settings = ShellTest;

// The default file as the format defines it, built byte by byte.
std::string goldenDefaults(const char *playerName)
{
    // Starts as all zeros, so a byte not written below must also be zero in the program's own
    // image.
    std::string b(912, '\0');
    // Writes the low byte first: 5739 is 0x166B, so offset 780 gets 0x6B and 781 gets 0x16. Wider
    // fields can use it too, since their upper bytes are already zero.
    auto put16 = [&](size_t at, uint16_t v) {
        b[at] = char(v & 0xff);
        b[at + 1] = char(v >> 8);
    };
    put16(0, 2);
    put16(4, 800);
    put16(6, 600);
    b[8] = 1;
    b[9] = 8;
    b[10] = 1;
    for (int i = 0; i < 16; i++) {
        // Entries are 44 bytes from offset 12: the port byte, the GUID at +4 and the 24-byte map
        // at +20. Entry 1 starts at 56, and the sixteenth ends at 716, where the next field
        // begins.
        size_t e = 12 + 44 * size_t(i);
        // Port 0xff means that no port is assigned.
        b[e] = char(0xff);
        for (int m = 0; m < 24; m++)
            b[e + 20 + m] = char(0xff);
    }
    const uint8_t kbdGuid[16] = {0x61, 0x2B, 0x1D, 0x6F, 0xA0, 0xD5, 0xCF, 0x11,
                                 0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00};
    const uint8_t kbdMap[16] = {59, 255, 255, 57, 200, 205, 208, 203, 44, 46, 16, 18, 17, 32, 45, 30};
    // Entry 0 is the keyboard, on port 0. Its GUID lies at 12 + 4 = 16 and its map at 12 + 20 =
    // 32.
    b[12] = 0;
    std::memcpy(&b[16], kbdGuid, 16);
    // Sets 16 of the 24 map bytes; the other eight keep the 0xff from the loop above.
    std::memcpy(&b[32], kbdMap, 16);
    for (int i = 0; i < 4; i++)
        b[716 + i] = char(128);
    put16(780, 5739);
    // The name field runs from 784 to 847 and the font field from 848 to 911, 64 bytes each; the
    // zeros already there end both strings.
    std::memcpy(&b[784], playerName, std::strlen(playerName));
    std::memcpy(&b[848], "MS UI Gothic", 12);
    uint32_t sum = 0;
    for (size_t i = 4; i < 912; i++)
        sum += uint8_t(b[i]);
    // Keeps the low 16 bits. The sum starts at offset 4, so neither the version nor the checksum
    // itself is part of it.
    put16(2, uint16_t(sum));
    return b;
}

// The raw bytes of the settings in memory. SettingsFile has the layout of the file, so the result
// can be compared with, or written as, settings.dat.
std::string image()
{
    SettingsFile s;
    sysSettingsGet(&s);
    return std::string(reinterpret_cast<const char *>(&s), sizeof s);
}

// Takes a copy and makes its checksum valid again, so a changed image passes that test and the
// loader judges its content.
std::string withChecksum(std::string b)
{
    uint32_t sum = 0;
    for (size_t i = 4; i < b.size(); i++)
        sum += uint8_t(b[i]);
    b[2] = char(sum & 0xff);
    b[3] = char((sum >> 8) & 0xff);
    return b;
}

TEST_F(Settings, DefaultFileMatchesTheFormat)
{
    // Called for its effect: it reads the registry and makes the install folder the working
    // directory.
    sysInstallDir();
    sysSettingsDefaults();
    ASSERT_EQ(sysSettingsSave(), 1);
    std::string file = readFile(installDir() + "settings.dat");
    EXPECT_EQ(file.size(), 912u);
    // Compares inside EXPECT_TRUE, so a failure prints the message and not 912 raw bytes twice.
    EXPECT_TRUE(file == goldenDefaults("player")) << "the default image differs from the format";
    // Looks for names that begin with "settings.dat."; the final dot keeps settings.dat itself
    // from matching.
    for (const auto &e : std::filesystem::directory_iterator(installDir()))
        EXPECT_EQ(e.path().filename().string().rfind("settings.dat.", 0), std::string::npos)
            << "temporary file left: " << e.path();
}

TEST_F(Settings, AnyFlippedByteFromOffsetFourGivesDefaults)
{
    sysInstallDir();
    sysSettingsDefaults();
    const std::string defaults = image();
    // A stored file that differs from the defaults.
    std::string stored = defaults;
    stored[4] = char(0x00);   // width 1024
    stored[5] = char(0x04);
    // Seven bytes, so the new name brings its own end.
    std::memcpy(&stored[784], "stored\0", 7);
    stored = withChecksum(stored);

    const std::string path = installDir() + "settings.dat";
    writeFileBytes(path, stored);
    sysSettingsLoad();
    // The stored file must load as it is first. Otherwise the defaults seen in the loop would
    // prove nothing about the flipped bytes.
    ASSERT_EQ(image(), stored);

    int wrong = 0;
    for (size_t at = 4; at < 912; at++) {
        std::string bad = stored;
        // Flips the lowest bit at odd offsets and the highest at even ones, which moves the sum by
        // 1 or 128. Neither is a multiple of 65536, so the stored checksum cannot still match.
        bad[at] = char(bad[at] ^ (at % 2 ? 0x01 : 0x80));
        writeFileBytes(path, bad);
        sysSettingsLoad();
        // Counts the failures, so a broken loader gives one number and not up to 908 separate
        // reports.
        wrong += image() != defaults;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(Settings, WrongSizesGiveDefaultsAndVersionIsNotChecked)
{
    sysInstallDir();
    sysSettingsDefaults();
    const std::string defaults = image();
    std::string stored = defaults;
    stored[9] = 3;   // brightness
    stored = withChecksum(stored);
    const std::string path = installDir() + "settings.dat";

    for (size_t size : {size_t(0), size_t(911), size_t(913)}) {
        std::string b = stored;
        // Cuts the image or pads it with a zero. The extra zero in the 913-byte file does not
        // change the sum, so only the size can be the reason for refusing it.
        b.resize(size, '\0');
        writeFileBytes(path, b);
        sysSettingsLoad();
        EXPECT_EQ(image(), defaults) << size << " bytes";
    }
    stored[0] = 3;   // version 3; the checksum does not cover it
    writeFileBytes(path, stored);
    sysSettingsLoad();
    EXPECT_EQ(image(), stored);
}

// Whatever is in settings.dat's place, the load gives the defaults without
// waiting, and says once, naming the file, that it did; a missing file is
// the first start and says nothing.
TEST_F(Settings, DamagedFileSaysTheDefaultsAreUsed)
{
    sysInstallDir();
    sysSettingsDefaults();
    const std::string defaults = image();
    const std::string path = installDir() + "settings.dat";
    struct Case {
        const char *what;
        const char *says;
    } cases[] = {
        {"pipe", "is not a regular file (a pipe or a device)"},
        {"folder", "is a folder, not a file"},
        {"empty", "is empty"},
        {"short", "has the wrong size"},
        {"long", "has the wrong size"},
        {"sum", "fails its checksum"},
        {"missing", nullptr},
    };
    for (const Case &c : cases) {
        std::string what = c.what;
        // The last row may have left a file, a pipe or a folder. unlink removes the first two and
        // rmdir an empty folder; the call that does not fit simply fails.
        unlink(path.c_str());
        rmdir(path.c_str());
        // Opening a pipe with no writer for reading normally blocks, so this row would hang a
        // loader that does not look at the file type. The "sum" row has the right size, but its
        // bytes add up to 908 * 17 = 15436, not the 0x1111 stored in it.
        if (what == "pipe")
            mkfifo(path.c_str(), 0644);
        else if (what == "folder")
            mkdir(path.c_str(), 0755);
        else if (what != "missing")
            writeFileBytes(path, what == "empty" ? "" : what == "short" ? defaults.substr(0, 900)
                                 : what == "long" ? defaults + "x" : std::string(912, '\x11'));
        testing::internal::CaptureStderr();
        sysSettingsLoad();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(image(), defaults) << what;
        if (!c.says) {
            EXPECT_EQ(err, "") << what;
            continue;
        }
        // Compares all of stderr, so a second message or a different wording fails too.
        EXPECT_EQ(err, path + ": " + c.says + "; the default settings are used\n") << what;
    }
    rmdir(path.c_str());
}

// installdir must name an existing folder other than the root; anything
// else is the not-installed refusal, with a reason naming the file.
TEST_F(Settings, InstallFolderMustExist)
{
    // Stands in for a folder in the "is not a folder" row.
    writeFileBytes(installDir() + "file", "x");
    // Among the rows, "/./" must resolve to the plain install folder. The long ".." row climbs to
    // the root, where ".." stays put, so the root check has to work on the resolved path and not
    // on the text.
    struct Case {
        std::string value;
        const char *why;   // null: installed
    } cases[] = {
        {installDir(), nullptr},
        {m_dir + "/./", nullptr},
        {m_dir + "/missing/", "does not exist"},
        {installDir() + "file", "is not a folder"},
        {"/", "is the root folder"},
        {m_dir + "/../../../../../../../..", "is the root folder"},
        {"relative/dir", "is not an absolute path"},
    };
    for (const Case &c : cases) {
        writeRegistry("installdir=" + c.value + "\n");
        EXPECT_EQ(sysIsInstalled(), c.why ? 0 : 1) << c.value;
        std::string problem = sysInstallProblem();
        if (c.why) {
            EXPECT_NE(problem.find("registry.ini"), std::string::npos) << problem;
            EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
        } else {
            // An empty problem text goes with an installed result; each refusal gives a text.
            EXPECT_EQ(problem, "");
            EXPECT_EQ(std::string(sysInstallDir()), installDir());
        }
    }
    writeRegistry("lang_e=1\n");
    EXPECT_EQ(sysIsInstalled(), 0);
    EXPECT_NE(std::string(sysInstallProblem()).find("no installdir"), std::string::npos);
}

TEST_F(Settings, LoadedValuesAreBroughtIntoRange)
{
    sysInstallDir();
    sysSettingsDefaults();
    SettingsFile s;
    sysSettingsGet(&s);
    // Brightness is limited to 0..16 and quality to 0..2, so 17 becomes 16 and 3 becomes 2. A port
    // outside 1..65535 is not moved to the nearest limit but replaced by the default: 0 and 65536
    // both give 5739.
    struct Case {
        uint8_t  brightness, quality;
        uint32_t port;
        uint8_t  wantBrightness, wantQuality;
        uint32_t wantPort;
    } cases[] = {
        {16, 2, 1, 16, 2, 1},
        {17, 3, 0, 16, 2, 5739},
        {255, 255, 65536, 16, 2, 5739},
        {0, 0, 65535, 0, 0, 65535},
    };
    for (const Case &c : cases) {
        s.brightness = c.brightness;
        s.quality = c.quality;
        s.udpPort = c.port;
        // Fills both text fields to the last byte with no terminating zero. The load must end them
        // itself, which leaves 63 of the 64 characters.
        std::memset(s.playerName, 'x', sizeof s.playerName);
        std::memset(s.fontFace, 'y', sizeof s.fontFace);
        std::string b(reinterpret_cast<const char *>(&s), sizeof s);
        // The checksum is made valid, or the file would be refused before its values were looked
        // at.
        writeFileBytes(installDir() + "settings.dat", withChecksum(b));
        sysSettingsLoad();
        SettingsFile got;
        sysSettingsGet(&got);
        EXPECT_EQ(got.brightness, c.wantBrightness);
        EXPECT_EQ(got.quality, c.wantQuality);
        EXPECT_EQ(got.udpPort, c.wantPort);
        EXPECT_EQ(std::strlen(sysSettingsPlayerName()), 63u);
        EXPECT_EQ(std::strlen(sysSettingsFontFace()), 63u);
        // The load recomputes the checksum after its corrections, so the settings in memory stay
        // consistent.
        EXPECT_EQ(got.checksum, sysSettingsChecksum());
    }
}

TEST_F(Settings, CorruptFileIsKeptUntilASaveAndAFailedSaveKeepsTheOldFile)
{
    sysInstallDir();
    sysSettingsDefaults();
    const std::string path = installDir() + "settings.dat";
    std::string bad = image();
    // The checksum is left as it was, so the load refuses the file.
    bad[100] = char(bad[100] ^ 0x5a);
    writeFileBytes(path, bad);

    sysSettingsLoad();
    // Loading falls back to the defaults in memory only and writes nothing to the file.
    EXPECT_EQ(readFile(path), bad);

    platSetWriteFailure(true);   // as on a full disc
    testing::internal::CaptureStderr();
    EXPECT_EQ(sysSettingsSave(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("settings.dat"), std::string::npos);
    // A failed save leaves the earlier content whole, even when that content is itself unusable.
    EXPECT_EQ(readFile(path), bad);
    // Switched off again before the next save, which has to succeed and replace the file.
    platSetWriteFailure(false);

    EXPECT_EQ(sysSettingsSave(), 1);
    EXPECT_EQ(readFile(path), image());
}

TEST_F(Settings, DefaultPlayerName)
{
    struct Case {
        const char *user, *host, *want;
    } cases[] = {
        {"player", "host", "player"},
        {"", "host", "host"},
        {"abcdefghijklmnop", "host", "host"},             // 16 characters do not fit
        {"abcdefghijklmno", "host", "abcdefghijklmno"},   // 15 do
        {"", "abcdefghijklmnop", "unknown"},
        {"", "", "unknown"},
        {"\xc3\xa9t\xc3\xa9", "host", "??t??"},
    };
    for (const Case &c : cases) {
        platSetNameOverride(c.user, c.host);
        // The names are read when the defaults are built, so the override has to come before this
        // call.
        sysSettingsDefaults();
        EXPECT_STREQ(sysSettingsPlayerName(), c.want) << "user '" << c.user << "'";
    }
}

// Makes test GUIDs that differ only in byte 0. The last byte is nonzero as well, so a cleared GUID
// can be told by looking at both ends.
void guid(uint8_t *g, int n)
{
    std::memset(g, 0, 16);
    g[0] = uint8_t(n);
    g[15] = 0x5a;
}

TEST_F(Settings, DeviceRegistrationAndPorts)
{
    sysSettingsDefaults();
    uint8_t a[16], b[16], g[16], map[24];
    guid(a, 1);
    guid(b, 2);

    sysInputDeviceRegister(a);
    sysInputDeviceRegister(a);   // known: nothing changes
    sysInputDeviceRegister(b);
    SettingsFile s;
    sysSettingsGet(&s);
    EXPECT_EQ(std::memcmp(s.devices[1].guid, a, 16), 0);
    // Entry 0 belongs to the keyboard, so a went to 1. b being in 2 shows that the second
    // registration of a used no entry.
    EXPECT_EQ(std::memcmp(s.devices[2].guid, b, 16), 0);
    EXPECT_EQ(s.devices[1].map[0], 13);   // the game-controller map
    EXPECT_EQ(s.devices[1].map[23], 23);

    sysInputDeviceAssignPort(a, 2);
    sysInputDeviceAssignPort(b, 2);   // b takes the port from a
    // 0xff means known but without a port, while an unknown device gives -1, as checked at the
    // end.
    EXPECT_EQ(sysInputDevicePortForGuid(a), 0xff);
    EXPECT_EQ(sysInputDevicePortForGuid(b), 2);
    sysInputDeviceGuidForPort(2, g);
    EXPECT_EQ(std::memcmp(g, b, 16), 0);
    // Port 5 has no device, so the GUID is overwritten with zeros and b's value from the call
    // before is gone.
    sysInputDeviceGuidForPort(5, g);
    EXPECT_EQ(g[0] | g[15], 0);

    // Maps: keyboard default for entry 0, all 0xff for an unknown device.
    uint8_t custom[24];
    std::memset(custom, 7, 24);
    // Stores a foreign map first, so the call that follows has something to restore.
    sysInputDeviceMapSet(g_sysKeyboardGuid, custom);
    sysInputDeviceMapDefault(g_sysKeyboardGuid);
    sysInputDeviceMapGet(g_sysKeyboardGuid, map);
    EXPECT_EQ(map[0], 59);
    EXPECT_EQ(map[16], 255);
    uint8_t unknown[16];
    guid(unknown, 99);
    sysInputDeviceMapGet(unknown, map);
    // An unknown device still gets a fully written map, with each of the 24 bytes set to 0xff, so
    // nothing of the keyboard map remains in the buffer.
    EXPECT_EQ(std::count(map, map + 24, uint8_t(0xff)), 24);
    EXPECT_EQ(sysInputDevicePortForGuid(unknown), -1);
}

TEST_F(Settings, KnownUnassignedDeviceKeepsItsEntryWhileAnEmptyOneExists)
{
    sysSettingsDefaults();
    SettingsFile s;
    sysSettingsGet(&s);
    // Fills entries 1 to 15 with known devices on ports 0 to 7. Ports repeat, which is fine here
    // because sysSettingsPut takes the table as given.
    for (int i = 1; i < 16; i++) {
        guid(s.devices[i].guid, i);
        s.devices[i].port = uint8_t(i % 8);
    }
    s.devices[1].port = 0xff;   // known, unassigned, with its own map
    std::memset(s.devices[1].map, 7, 24);
    // Entry 3 has no port and no GUID, entry 1 only no port. Since 1 comes first, a search for the
    // first port of 0xff would take it and destroy its map.
    std::memset(s.devices[3].guid, 0, 16);   // never used
    s.devices[3].port = 0xff;
    sysSettingsPut(&s);

    uint8_t g[16];
    guid(g, 40);
    sysInputDeviceRegister(g);
    SettingsFile after;
    sysSettingsGet(&after);
    EXPECT_EQ(std::memcmp(after.devices[3].guid, g, 16), 0);
    // The custom map of entry 1 is untouched, so the new device did go to the empty entry.
    EXPECT_EQ(after.devices[1].map[0], 7);
}

TEST_F(Settings, FullTableStoresNothingAndReusesAFreedEntry)
{
    sysSettingsDefaults();
    SettingsFile s;
    sysSettingsGet(&s);
    for (int i = 1; i < 16; i++) {
        guid(s.devices[i].guid, i);
        s.devices[i].port = uint8_t(i % 8);
    }
    sysSettingsPut(&s);
    uint8_t g[16];
    guid(g, 40);
    sysInputDeviceRegister(g);
    // Each entry holds a device with a port, so the new one is not stored and stays unknown.
    EXPECT_EQ(sysInputDevicePortForGuid(g), -1);

    // Now entry 5 is known but has no port. With no empty entry in the table, it is the one given
    // up, and its GUID is replaced by the new device's.
    s.devices[5].port = 0xff;
    sysSettingsPut(&s);
    sysInputDeviceRegister(g);
    SettingsFile after;
    sysSettingsGet(&after);
    EXPECT_EQ(std::memcmp(after.devices[5].guid, g, 16), 0);
}

TEST_F(Settings, InstallFolderFromRegistry)
{
    struct Case {
        std::string stored, want;
    } cases[] = {
        {installDir(), installDir()},
        {m_dir, installDir()},              // one trailing '/' added
        {m_dir + "///", installDir()},      // and only one kept
    };
    for (const Case &c : cases) {
        writeRegistry("installdir=" + c.stored + "\n");
        EXPECT_EQ(std::string(sysInstallDir()), c.want);
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        // sysInstallDir also changes the working directory to the folder it returns. getcwd gives
        // the path without a trailing slash, so one is added for the comparison.
        EXPECT_EQ(std::string(cwd) + "/", c.want);
    }
    // A relative or missing value falls back to the program's own folder.
    char exe[4096];
    // readlink writes no terminating zero; one byte of the buffer is held back for the one set
    // below.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    exe[n] = 0;
    // The range ends one past the last '/', so the folder keeps its trailing slash like the other
    // results.
    std::string exeDir(exe, std::strrchr(exe, '/') + 1);
    for (const char *body : {"installdir=relative/dir\n", "lang_e=1\n"}) {
        writeRegistry(body);
        EXPECT_EQ(std::string(sysInstallDir()), exeDir) << body;
    }

    writeRegistry("installdir=" + installDir() + "\n");
    // The loop above left the program's own folder in use, so the install folder is looked up
    // again before the data path is built on it.
    sysInstallDir();
    char data[4096];
    EXPECT_EQ(sysDataDir(data, sizeof data), 1);
    EXPECT_EQ(std::string(data), installDir() + "dat/");
    // The 4 is the length of "dat/"; the terminating zero is not included.
    size_t len = installDir().size() + 4;
    // A buffer of exactly len has no room for the terminating zero, so the call returns the length
    // of the path instead of 1. One byte more is enough.
    EXPECT_EQ(sysDataDir(data, len), int32_t(len));
    EXPECT_EQ(sysDataDir(data, len + 1), 1);
}

}  // namespace
