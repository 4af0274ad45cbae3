// The real game binary over a damaged install: each row puts a pipe, a
// folder, an empty, a cut or a random file in place of one file the game
// opens by name, runs the game, and checks that it ends with the expected
// status or goes on running, and that exactly one line of its stderr names
// the file and says what is wrong.  A run that outlasts its time limit
// counts as a hang and fails the row.
//
// Each row gets its own install folder: a copy of the game binary, a
// registry file, the build's windowed settings and links to the build's
// data files (the damaged one is a file of its own).  Rows run a few at a
// time, as separate processes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "prg/data/option_data.h"
#include "prg/data/save_ctrl.h"
#include "prg/data/save_file.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum Damage { FIFO, FOLDER, EMPTY, CUT, RANDOM, TEXT, HUGE };
enum : int { RUNS_ON = -1, HANG = -2 };

struct Row {
    const char *file;      // inside the install folder
    Damage damage;
    int status;            // exit status, or RUNS_ON
    const char *says;      // part of the one line naming the file ("" : no line)
    std::string text = {};   // the file's content for TEXT rows; "@DIR@" is the install
    std::string absent = {}; // a file (inside the install) that must not exist afterwards
};

std::string installDir()
{
    const char *b = std::getenv("TL_BINARY_DIR");
    return b ? std::string(b) + "/install" : std::string();
}

std::string readAll(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeAll(const std::string &path, const std::string &bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}

std::string registryText(const std::string &dir)
{
    return "[HKLM\\SOFTWARE\\DAREVARA8VO\\RO8ZO]\ninstalldir=" + dir + "/\nlang_e=1\ntext_e=1\n";
}

// A sound option file of the current version, for the cut rows.
std::string goodOptionFile()
{
    std::string body(sizeof(OptionData), '\0');
    std::string file(body.size() + sizeof(SaveBlockHeader), '\0');
    savBlockEncode(SAV_KIND_OPTION, SAV_OPTION_VERSION, reinterpret_cast<const uint8_t *>(body.data()),
                   body.size(), reinterpret_cast<uint8_t *>(file.data()));
    return file;
}

// One row's install: a temporary folder set up as a complete install with
// the row's file damaged.
struct Install {
    std::string dir;

    explicit Install(const Row &row)
    {
        char tmpl[] = "/tmp/tl_faults_XXXXXX";
        dir = mkdtemp(tmpl) ? tmpl : "";
        std::string from = installDir();
        fs::copy_file(from + "/touchline", dir + "/touchline");
        fs::copy_file(from + "/settings.dat", dir + "/settings.dat");
        fs::create_directories(dir + "/dat");
        fs::create_directories(dir + "/save/folder1");
        for (const auto &e : fs::directory_iterator(from + "/dat"))
            fs::create_symlink(e.path(), dir + "/dat/" + e.path().filename().string());
        writeAll(dir + "/registry.ini", registryText(dir));
        damage(row);
    }
    ~Install()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void damage(const Row &row)
    {
        std::string path = dir + "/" + row.file;
        std::string good = std::string(row.file) == "save/folder1/option.sav" ? goodOptionFile()
                           : fs::exists(path)                         ? readAll(path)
                                                                      : std::string();
        std::error_code ec;
        fs::remove(path, ec);
        switch (row.damage) {
        case FIFO: mkfifo(path.c_str(), 0644); break;
        case FOLDER: fs::create_directory(path); break;
        case EMPTY: writeAll(path, ""); break;
        // Cut inside the first half: every format's head or table is then short.
        case CUT: writeAll(path, good.substr(0, good.size() < 0x8000 ? good.size() / 2 : 0x4000)); break;
        case RANDOM: {
            std::mt19937 rng(1234);
            std::string bytes(good.size() ? good.size() : 4096, '\0');
            for (char &c : bytes)
                c = char(rng());
            writeAll(path, bytes);
            break;
        }
        // 2 GB that take no room: past every file's size limit.
        case HUGE: {
            int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                if (ftruncate(fd, off_t(2) << 30) != 0)
                    writeAll(path, "");
                close(fd);
            }
            break;
        }
        case TEXT: {
            std::string text = row.text;
            for (size_t at; (at = text.find("@DIR@")) != std::string::npos;)
                text.replace(at, 5, dir);
            writeAll(path, text);
            break;
        }
        }
    }

    bool lockHeld() const
    {
        int fd = open((dir + "/.touchline.lock").c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
        close(fd);
        return held;
    }
};

pid_t startGame(const Install &in)
{
    std::string exe = in.dir + "/touchline", err = in.dir + "/err.txt";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char *argv[] = {exe.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv, environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

int exitStatus(int st) { return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st); }

// Lines of text holding `name`.
std::vector<std::string> linesNaming(const std::string &text, const std::string &name)
{
    std::vector<std::string> out;
    std::istringstream s(text);
    for (std::string l; std::getline(s, l);)
        if (l.find(name) != std::string::npos)
            out.push_back(l);
    return out;
}

// One row being run: started, then either ended, or seen going on and ended
// with SIGTERM.
struct Run {
    const Row *row;
    std::unique_ptr<Install> install;
    pid_t pid = -1;
    Clock::time_point started, seenAt{};
    bool seen = false, terminating = false, done = false;
    int status = HANG;      // the game's own end
    int termStatus = HANG;  // after SIGTERM, for rows that go on
    std::string err;

    std::string name() const { return fs::path(row->file).filename().string(); }

    // The sign that a run goes on: its line (or, with none expected, its lock).
    bool goingOn() const
    {
        if (!*row->says)
            return install->lockHeld();
        return !linesNaming(readAll(install->dir + "/err.txt"), name()).empty();
    }

    void step(std::chrono::seconds limit)
    {
        int st = 0;
        if (waitpid(pid, &st, WNOHANG) == pid) {
            (terminating ? termStatus : status) = exitStatus(st);
            done = true;
        } else if (Clock::now() - started > limit) {
            kill(pid, SIGKILL);   // a hang: the row fails with HANG
            waitpid(pid, nullptr, 0);
            done = true;
        } else if (!terminating && row->status == RUNS_ON) {
            if (!seen && goingOn()) {
                seen = true;
                seenAt = Clock::now();
            }
            // Seen, and still running a second later: it goes on.
            if (seen && Clock::now() - seenAt > std::chrono::seconds(1)) {
                status = RUNS_ON;
                terminating = true;
                kill(pid, SIGTERM);
            }
        }
        if (done)
            err = readAll(install->dir + "/err.txt");
    }
};

// Runs every row, at most `parallel` at a time; the opening movie comes only
// after the logos and the title (about 30 s on an idle machine), so its rows
// get the longest limit.  The limits tell a hang from a slow start: six games
// under the sanitizers on a loaded two-core machine took over 150 s to reach
// the movie.
bool isMovie(const Row &row) { return std::string(row.file) == "dat/opmov"; }

std::vector<std::unique_ptr<Run>> runRows(const std::vector<Row> &rows, size_t parallel)
{
    // The long movie rows start first, so the others run beside them.
    std::vector<const Row *> order;
    for (const Row &row : rows)
        if (isMovie(row))
            order.push_back(&row);
    for (const Row &row : rows)
        if (!isMovie(row))
            order.push_back(&row);
    std::vector<std::unique_ptr<Run>> runs;
    size_t next = 0, active = 0;
    while (next < order.size() || active) {
        while (active < parallel && next < order.size()) {
            auto r = std::make_unique<Run>();
            r->row = order[next++];
            r->install = std::make_unique<Install>(*r->row);
            r->started = Clock::now();
            r->pid = startGame(*r->install);
            r->done = r->pid < 0;
            active += r->done ? 0 : 1;
            runs.push_back(std::move(r));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (auto &r : runs) {
            if (r->done)
                continue;
            r->step(std::chrono::seconds(isMovie(*r->row) ? 420 : 180));
            active -= r->done ? 1 : 0;
        }
    }
    return runs;
}

void checkRuns(const std::vector<std::unique_ptr<Run>> &runs)
{
    static const char *const kDamage[] = {"pipe", "folder", "empty", "cut", "random", "text", "a 2 GB file"};
    for (const auto &r : runs) {
        const Row &row = *r->row;
        SCOPED_TRACE(std::string(row.file) + " as " + kDamage[row.damage] + "\n" + r->err);
        ASSERT_NE(r->status, HANG) << "no end and no sign of going on within the limit";
        if (!row.absent.empty()) {
            EXPECT_FALSE(fs::exists(r->install->dir + "/" + row.absent));
        }
        EXPECT_EQ(r->status, row.status);
        if (row.status == RUNS_ON) {
            EXPECT_EQ(r->termStatus, 0) << "SIGTERM ends a running game normally";
        }
        std::vector<std::string> lines = linesNaming(r->err, r->name());
        if (!*row.says) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << "the file is named once";
        EXPECT_NE(lines[0].find(row.says), std::string::npos) << lines[0];
    }
}

class InstallFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (installDir().empty() || !fs::exists(installDir() + "/touchline"))
            GTEST_SKIP() << "no built install (run through ctest)";
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
    }
};

TEST_F(InstallFaults, DamagedFilesAreNamedAndNothingHangs)
{
    const char *notFile = "is not a regular file";
    const char *folder = "is a folder, not a file";
    const std::vector<Row> rows = {
        // The registry decides the install: the not-installed refusal, with its reason.
        {"registry.ini", FIFO, 2, notFile},
        {"registry.ini", FOLDER, 2, folder},
        {"registry.ini", EMPTY, 2, "no installdir"},
        {"registry.ini", CUT, 2, "installdir"},
        {"registry.ini", RANDOM, 2, "no installdir"},
        {"registry.ini", HUGE, 2, "is larger than its limit of 65536 bytes"},
        // Damaged settings: the defaults, said once.
        {"settings.dat", FIFO, RUNS_ON, notFile},
        {"settings.dat", FOLDER, RUNS_ON, folder},
        {"settings.dat", EMPTY, RUNS_ON, "is empty; the default settings are used"},
        {"settings.dat", CUT, RUNS_ON, "has the wrong size; the default settings are used"},
        {"settings.dat", RANDOM, RUNS_ON, "fails its checksum; the default settings are used"},
        // Without the key the first enciphered block stops the game.
        {"dat/DATASET.INI", FIFO, 1, notFile},
        {"dat/DATASET.INI", FOLDER, 1, folder},
        {"dat/DATASET.INI", EMPTY, 1, "holds no cipher_key"},
        {"dat/DATASET.INI", CUT, 1, "holds no cipher_key"},
        {"dat/DATASET.INI", RANDOM, 1, "holds no cipher_key"},
        {"dat/DATASET.INI", HUGE, 1, "is larger than its limit of 65536 bytes"},
        // A bad option file: the defaults are kept.
        {"save/folder1/option.sav", FIFO, RUNS_ON, "could not be read"},
        {"save/folder1/option.sav", FOLDER, RUNS_ON, "could not be read"},
        {"save/folder1/option.sav", EMPTY, RUNS_ON, "truncated; option defaults kept"},
        {"save/folder1/option.sav", CUT, RUNS_ON, "truncated; option defaults kept"},
        {"save/folder1/option.sav", RANDOM, RUNS_ON, "option defaults kept"},
        // The common sound archive: the reader's own reason, and the game goes on.
        {"dat/0_SOUND.AFS", FIFO, RUNS_ON, "E9040804:can't open file.(load partition) (is not a regular file"},
        {"dat/0_SOUND.AFS", FOLDER, RUNS_ON, "E9040804:can't open file.(load partition) (is a folder"},
        {"dat/0_SOUND.AFS", EMPTY, RUNS_ON, "E0040701:Illigal format(not AFS)"},
        {"dat/0_SOUND.AFS", CUT, RUNS_ON, "E0040704:AFS files run past the archive's end"},
        {"dat/0_SOUND.AFS", RANDOM, RUNS_ON, "E0040701:Illigal format(not AFS)"},
        // The opening movie is skipped, said once.
        {"dat/opmov", FIFO, RUNS_ON, "is not a regular file (a pipe or a device); the opening movie is skipped"},
        {"dat/opmov", FOLDER, RUNS_ON, "is a folder, not a file; the opening movie is skipped"},
        {"dat/opmov", EMPTY, RUNS_ON, "is shorter than a movie header; the opening movie is skipped"},
        {"dat/opmov", CUT, RUNS_ON, "is shorter than a movie header; the opening movie is skipped"},
        {"dat/opmov", RANDOM, RUNS_ON, "has a damaged header; the opening movie is skipped"},
        {"dat/opmov", HUGE, RUNS_ON, "is larger than its limit of 1073741824 bytes; the opening movie is skipped"},
    };
    checkRuns(runRows(rows, 6));
}

TEST_F(InstallFaults, RegistryLinesAndTheInstallFolder)
{
    const std::string head = "[HKLM\\SOFTWARE\\DAREVARA8VO\\RO8ZO]\n";
    const std::string rest = "lang_e=1\ntext_e=1\n";
    // A 5,000-character comment ending in a value that would move the
    // install (and its lock) into dat/, were the line split.
    std::string comment = "; " + std::string(4970, 'x') + "installdir=@DIR@/dat/";
    std::string crlf = head + "installdir=@DIR@/\n" + rest;
    for (size_t at = 0; (at = crlf.find('\n', at)) != std::string::npos; at += 2)
        crlf.replace(at, 1, "\r\n");
    const std::vector<Row> rows = {
        {"registry.ini", TEXT, RUNS_ON, "", head + comment + "\ninstalldir=@DIR@/\n" + rest, "dat/.touchline.lock"},
        {"registry.ini", TEXT, RUNS_ON, "", crlf},
        {"registry.ini", TEXT, 2, "does not exist", head + "installdir=@DIR@/missing/\n" + rest},
        {"registry.ini", TEXT, 2, "is not a folder", head + "installdir=@DIR@/settings.dat\n" + rest},
        {"registry.ini", TEXT, 2, "is the root folder", head + "installdir=/\n" + rest},
        {"registry.ini", TEXT, 2, "is the root folder", head + "installdir=@DIR@/../../\n" + rest},
        // No text language, or none that reads as a number: the reason is said.
        {"registry.ini", TEXT, 2, "no text language is installed", head + "installdir=@DIR@/\nlang_e=1\n"},
        {"registry.ini", TEXT, 2, "text_e=99999999999 is not a whole number",
         head + "installdir=@DIR@/\nlang_e=99999999999\ntext_e=99999999999\n"},
    };
    bool rootLock = fs::exists("/.touchline.lock");
    checkRuns(runRows(rows, 6));
    if (!rootLock) {
        EXPECT_FALSE(fs::exists("/.touchline.lock")) << "no lock at the file system's root";
    }
}

}  // namespace
