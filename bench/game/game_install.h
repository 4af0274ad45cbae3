// The real game started headless for the game benchmarks: a temporary
// install over the build's data set (English texts unless asked for more,
// windowed defaults, 800x600), the game's own wiring, and its window.
//
// The shell keeps process-wide state and ends with a quit request that
// stays set, so the game can start only once in a process.  Each start
// therefore runs in a child process: the benchmark's process forks in
// benchGameStart and waits through its own timed loop, and the child runs
// the benchmark's body, sends back its counters and error at benchGameEnd
// and exits.  Repetitions and several game benchmarks in one run each meet
// a fresh game.  The library's CPU column is then the waiting parent's: the
// CPU figures are the counters the child measured.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

// The registry's text-language lines: English alone (the language screen
// passes without asking), or both as the game installs them (a new user
// meets the language screen).
inline constexpr const char *BENCH_TEXTS_ENGLISH = "text_e=1\n";
inline constexpr const char *BENCH_TEXTS_BOTH = "text_e=1\ntext_s=1\n";

// In the benchmark's process: runs the benchmark in a child, puts the
// child's counters and error on `state` and returns "" (the body then
// returns).  In the child: makes the install with these text-language lines
// of the registry and starts the game up to its loop, returning the install
// folder; a start that fails ends the child with the reason.
std::string benchGameStart(benchmark::State &state, const char *texts = BENCH_TEXTS_ENGLISH);
// Skips the benchmark with this reason, in the child as in one process.
void benchGameFail(benchmark::State &state, const char *why);
// Ends the game, removes the install and ends the child, sending back the
// counters and the error.
void benchGameEnd(const std::string &dir);
