// Runs the match runner built beside the tests (TL_BINARY_DIR, else the
// working folder), or the program at `runner`, and returns what it printed
// on stdout and stderr; *status is pclose's raw status, -1 when it could
// not start.
#pragma once

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/match/runner_served.h"

inline std::string runnerBuiltPath()
{
    const char *bin = std::getenv("TL_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/tools/match_runner/match_runner";
}

// The optimised runner of scripts/test.sh's second tree
// (TL_RELEASE_BINARY_DIR), or "" when there is none.
inline std::string runnerReleasePath()
{
    const char *dir = std::getenv("TL_RELEASE_BINARY_DIR");
    return dir && dir[0] ? std::string(dir) + "/tools/match_runner/match_runner" : std::string();
}

// The optimised runner when there is one, else the one beside the tests.
// Both builds play the same bits, so a test that only reads what long runs
// print plays most of them here and keeps one in the sanitized runner.
inline std::string runnerFastPath()
{
    std::string release = runnerReleasePath();
    return release.empty() ? runnerBuiltPath() : release;
}

// Single runs play at computer level 0 unless the arguments name a level:
// the scripted scenarios, their seeds and pinned hashes were chosen when every
// match played level 0, and the level changes the computer players' waits and
// choices (at the default level 2 the pressing scenario's dribbler never gets
// past his presser).  The batches (--matches, --cpu-matches) play the
// runner's default level.
inline std::string runnerLevelArgs(const std::string &args)
{
    bool batch = args.find("--matches") != std::string::npos || args.find("--cpu-matches") != std::string::npos;
    if (batch || args.find("--level") != std::string::npos)
        return args;
    return "--level 0 " + args;
}

// The command started through the shell.
inline std::string runnerShellExec(const std::string &args, int *status, const std::string &runner)
{
    std::string out;
    std::string cmd = runner + " " + runnerLevelArgs(args) + " 2>&1";
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) {
        *status = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    *status = pclose(p);
    return out;
}

// A plain command is played by the runner's server (runner_served.h), any
// other through the shell.
inline std::string runnerExec(const std::string &args, int *status, const std::string &runner = runnerBuiltPath())
{
    std::string out;
    if (runnerServable(runner, args) && runnerServedExec(runner, runnerLevelArgs(args), &out, status))
        return out;
    return runnerShellExec(args, status, runner);
}

// Writes a runner script into the test's temporary folder, named after this
// process so parallel test programs never share one, and returns its path.
inline std::string runnerScriptFile(const std::string &name, const std::string &text)
{
    std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
    std::ofstream(path) << text;
    return path;
}

// One line of the runner's actor trace (--trace-actors): the frame, the
// actor, his action state and sub-state, his motion, its clip time and his
// place, the ball's owner and his kick-kind byte (-1 when the line names
// none).
struct RunnerActorRow {
    int   frame = 0, actor = 0, state = 0, sub = 0, motion = -1, owner = -1, kick = -1;
    float x = 0.0f, z = 0.0f;
    float time = 0.0f;   // the clip's time
};

// The number std::stoi (std::stod) reads at `at` in the runner's output,
// from the next 32 characters only: a trace's numbers are short, and copying
// the rest of a long trace for every line a search visits made such searches
// quadratic.
inline int runnerIntAt(const std::string &out, size_t at) { return std::stoi(out.substr(at, 32)); }
inline double runnerDoubleAt(const std::string &out, size_t at) { return std::stod(out.substr(at, 32)); }

// The lines of the runner's output, as views into it: the traces run to a
// few hundred kilobytes a run and are read line by line in the sanitized
// test build, where a copy per line (or per reading) costs more than the
// reading itself.
template <class Fn>
inline void runnerForEachLine(std::string_view text, Fn &&fn)
{
    while (!text.empty()) {
        size_t end = text.find('\n');
        fn(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// The first `most` blank-separated words of a line (as a stream reads them),
// as views into it; returns how many there are.
inline int runnerLineWords(std::string_view line, std::string_view *words, int most)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    int n = 0;
    size_t at = 0;
    while (n < most) {
        while (at < line.size() && blank(line[at]))
            at++;
        if (at == line.size())
            break;
        size_t from = at;
        while (at < line.size() && !blank(line[at]))
            at++;
        words[n++] = line.substr(from, at - from);
    }
    return n;
}

// A whole word read as an int; false when it is not one or does not fit.
inline bool runnerWordInt(std::string_view word, int *v)
{
    std::string w(word);
    char *end = nullptr;
    errno = 0;
    long x = std::strtol(w.c_str(), &end, 10);
    if (w.empty() || *end != 0 || errno == ERANGE || x < INT_MIN || x > INT_MAX)
        return false;
    *v = static_cast<int>(x);
    return true;
}

// What follows `key` in the line, up to its end (at most the buffer's
// size less one), in `buf` with a terminating zero: the C readers then see
// what they would in a copy of the line.  nullptr when the line does not
// hold the key.
struct RunnerAfterBuf {
    char text[128];
};
inline const char *runnerAfter(std::string_view line, std::string_view key, RunnerAfterBuf *buf)
{
    // The C library's search: the test build is unoptimised, where the
    // view's own find costs a call per character.
    const void *hit = memmem(line.data(), line.size(), key.data(), key.size());
    if (!hit)
        return nullptr;
    size_t at = static_cast<size_t>(static_cast<const char *>(hit) - line.data());
    std::string_view rest = line.substr(at + key.size(), sizeof buf->text - 1);
    rest.copy(buf->text, rest.size());
    buf->text[rest.size()] = 0;
    return buf->text;
}

// The actor-trace lines of the runner's output, in order.
inline std::vector<RunnerActorRow> runnerActorRows(const std::string &out)
{
    std::vector<RunnerActorRow> rows;
    runnerForEachLine(out, [&rows](std::string_view line) {
        std::string_view w[6];
        RunnerActorRow r;
        if (runnerLineWords(line, w, 6) < 6 || w[0] != "f" || !runnerWordInt(w[1], &r.frame) || w[2] != "a" ||
            !runnerWordInt(w[3], &r.actor) || w[4] != "st")
            return;
        std::string state(w[5]);
        size_t dot = state.find('.');
        r.state = std::atoi(state.substr(0, dot).c_str());
        if (dot != std::string::npos)
            r.sub = std::atoi(state.c_str() + dot + 1);
        RunnerAfterBuf buf;
        if (const char *v = runnerAfter(line, " own ", &buf))
            r.owner = std::atoi(v);
        if (const char *v = runnerAfter(line, " mot ", &buf))
            r.motion = std::atoi(v);
        if (const char *v = runnerAfter(line, " kick ", &buf))
            r.kick = std::atoi(v);
        if (const char *v = runnerAfter(line, " t ", &buf))
            r.time = static_cast<float>(std::atof(v));
        if (const char *v = runnerAfter(line, " pos ", &buf)) {
            char *end = nullptr;
            r.x = std::strtof(v, &end);
            std::strtof(end, &end);
            r.z = std::strtof(end, &end);
        }
        rows.push_back(r);
    });
    return rows;
}

// A ball played from infield into the path of a crosser (8, pad 0) on the
// wing, who faces the byline, so that it comes to him from the side, with
// two team-mates waiting in the box; `extra` adds frame-0 lines.
inline std::string runnerWingCrossScript(const std::string &extra = "")
{
    return "0 phase 1\n"
           "0 place 8 10000 -6000 0\n"
           "0 ball 9600 -4800\n"
           "0 kick 4000 13000 0 7\n"
           "0 place 10 11300 400 0\n"
           "0 place 11 11000 -1500 0\n" +
           extra +
           "0 slot 0 0 0 8 1\n"
           "12 state 8 9 0\n";
}

// One trace line of an actor (--trace-actors): the frame, his state and
// sub-state, his position, the ball's owner, his kick kind and the ball's
// position.
struct RunnerTraceRow {
    int   frame = 0, state = 0, sub = 0, owner = 0, kind = 0;
    float x = 0.0f, z = 0.0f;
    float ballX = 0.0f, ballY = 0.0f, ballZ = 0.0f;
};

// The trace lines of actor id, in frame order.
inline std::vector<RunnerTraceRow> runnerTraceRows(const std::string &out, int id)
{
    std::vector<RunnerTraceRow> rows;
    std::istringstream in(out);
    std::string line, key = " a " + std::to_string(id) + " st ";
    while (std::getline(in, line)) {
        if (line.find(key) == std::string::npos)
            continue;
        RunnerTraceRow r;
        std::istringstream w(line);
        std::string tok, st;
        w >> tok >> r.frame >> tok >> tok >> tok >> st;
        size_t dot = st.find('.');
        r.state = std::atoi(st.substr(0, dot).c_str());
        r.sub = std::atoi(st.substr(dot + 1).c_str());
        std::istringstream(line.substr(line.find(" pos ") + 5)) >> r.x >> tok >> r.z;
        std::istringstream(line.substr(line.find(" own ") + 5)) >> r.owner;
        std::istringstream(line.substr(line.find(" ball ") + 6)) >> r.ballX >> r.ballY >> r.ballZ;
        size_t kick = line.rfind(" kick ");
        if (kick != std::string::npos)
            r.kind = std::atoi(line.c_str() + kick + 6);
        rows.push_back(r);
    }
    return rows;
}
