// The runs of a test program played by one match runner started with
// --serve per runner program (tools/match_runner/serve.h), kept for the
// life of the test program: starting a runner (binding the database, mapping
// and checking the motion cache) costs more than the short scripted runs the
// tests play by the hundred.  Each run is a forked child of the server that
// starts where a fresh runner stands after its loading, so it prints what
// the same command would.
#pragma once

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

struct RunnerServer {
    pid_t pid = -1;
    int   fd = -1;   // both ways: requests out, replies in
    ~RunnerServer()
    {
        if (fd >= 0)
            close(fd);   // the server ends at the end of its input
        if (pid > 0)
            waitpid(pid, nullptr, 0);
    }
};

// Whether the command can be served: a program path without blanks (no
// environment set before it) and arguments a shell would only split at
// blanks (no quotes, redirections, patterns or variables).  TL_RUNNER_SERVE=0
// starts a runner for every run instead (to measure, or to rule the server
// out).
inline bool runnerServable(const std::string &runner, const std::string &args)
{
    static const char kShell[] = "\"'\\$`;&|<>*?[]~(){}#=\n";
    static const bool off = std::getenv("TL_RUNNER_SERVE") && std::string(std::getenv("TL_RUNNER_SERVE")) == "0";
    return !off && runner.find_first_of(std::string(kShell) + " \t") == std::string::npos &&
           args.find_first_of(kShell) == std::string::npos && access(runner.c_str(), X_OK) == 0;
}

// The server of `runner`, started on first use; fd -1 once it cannot serve.
inline RunnerServer &runnerServerFor(const std::string &runner)
{
    static std::map<std::string, RunnerServer> servers;
    auto [it, fresh] = servers.try_emplace(runner);
    RunnerServer &s = it->second;
    int sv[2];
    if (!fresh || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0)
        return s;
    s.pid = fork();
    if (s.pid == 0) {
        if (dup2(sv[1], 0) < 0 || dup2(sv[1], 1) < 0)
            _exit(127);
        execl(runner.c_str(), runner.c_str(), "--serve", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(sv[1]);
    if (s.pid < 0)
        close(sv[0]);
    else
        s.fd = sv[0];
    return s;
}

inline bool runnerServedWrite(int fd, const std::string &text)
{
    for (size_t at = 0; at < text.size();) {
        // No SIGPIPE from a server that has gone: the caller falls back.
        ssize_t n = send(fd, text.data() + at, text.size() - at, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += size_t(n);
    }
    return true;
}

inline bool runnerServedRead(int fd, char *to, size_t size)
{
    for (size_t at = 0; at < size;) {
        ssize_t n = read(fd, to + at, size - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += size_t(n);
    }
    return true;
}

// Plays `args` (a runner command line without the program) in the server
// of `runner`: true with the output (stdout and stderr) and the raw wait
// status, false when the server cannot play it (the caller runs it itself).
inline bool runnerServedExec(const std::string &runner, const std::string &args, std::string *out, int *status)
{
    RunnerServer &s = runnerServerFor(runner);
    if (s.fd < 0)
        return false;
    char head[64];
    size_t len = 0, bytes = 0;
    bool ok = runnerServedWrite(s.fd, args + "\n");
    // The reply's first line: "served STATUS BYTES".
    while (ok && len + 1 < sizeof head && runnerServedRead(s.fd, head + len, 1) && head[len] != '\n')
        len++;
    head[len] = 0;
    ok = ok && std::sscanf(head, "served %d %zu", status, &bytes) == 2 && *status != -1;
    if (ok) {
        out->assign(bytes, '\0');
        ok = runnerServedRead(s.fd, out->data(), bytes);
    }
    if (!ok) {
        // Gone or confused: every later run of this program starts its own.
        close(s.fd);
        s.fd = -1;
        out->clear();
    }
    return ok;
}
