#include "tools/match_runner/serve.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/match_runner/runner_cache.h"
#include "tools/match_runner/runner_setup.h"

namespace {

// The blank-separated words of a request line.
std::vector<std::string> requestWords(const char *line)
{
    std::vector<std::string> words;
    std::string word;
    for (const char *p = line;; p++) {
        bool blank = *p == 0 || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r';
        if (!blank) {
            word += *p;
            continue;
        }
        if (!word.empty())
            words.push_back(word);
        word.clear();
        if (*p == 0)
            return words;
    }
}

// Everything that can be read from fd up to its end.
std::string readToEnd(int fd)
{
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0)
            out.append(buf, size_t(n));
        else if (n == 0 || errno != EINTR)
            return out;
    }
}

// The child's side: stdin empty, stdout and stderr into the pipe, then the
// run as main would play it.
[[noreturn]] void childRun(char *program, RunnerRunFn run, const std::vector<std::string> &words, int out)
{
    int none = open("/dev/null", O_RDONLY);
    if (none < 0 || dup2(none, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0)
        _exit(127);
    close(none);
    close(out);
    std::vector<char *> argv{program};
    for (const std::string &w : words)
        argv.push_back(const_cast<char *>(w.c_str()));
    argv.push_back(nullptr);
    std::exit(run(int(argv.size()) - 1, argv.data()));
}

// Plays one run in a forked child: its output and its raw wait status;
// false when no child could be started.
bool serveOne(char *program, RunnerRunFn run, const std::vector<std::string> &words, std::string *out, int *status)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    // Nothing buffered may be written twice, by the child as well.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        childRun(program, run, words, fds[1]);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    *out = readToEnd(fds[0]);
    close(fds[0]);
    while (waitpid(pid, status, 0) < 0)
        if (errno != EINTR)
            return false;
    return true;
}

}  // namespace

int runnerServe(char *program, RunnerRunFn run)
{
    // What every run does first, done once: each child finds the database
    // bound and the motion catalogue fetched, as its own loading would.
    if (!runnerDatabaseBind(nullptr))
        return 1;
    runnerMotionSourceSet(runnerMotionsCached);
    if (!runnerMotionsFetch())
        return 1;
    char  *line = nullptr;
    size_t cap = 0;
    while (getline(&line, &cap, stdin) >= 0) {
        std::vector<std::string> words = requestWords(line);
        if (words.empty())
            continue;
        std::string out;
        int status = -1;
        if (!serveOne(program, run, words, &out, &status)) {
            out = "match_runner: --serve: no run could be started\n";
            status = -1;
        }
        std::printf("served %d %zu\n", status, out.size());
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
    }
    std::free(line);
    return 0;
}
