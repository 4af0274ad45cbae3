// The real game started headless for the game benchmarks: a temporary
// install over the build's data set (English texts unless asked for more,
// windowed defaults, 800x600), the game's own wiring, and its window.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

// The registry's text-language lines: English alone (the language screen
// passes without asking), or both as the game installs them (a new user
// meets the language screen).
inline constexpr const char *BENCH_TEXTS_ENGLISH = "text_e=1\n";
inline constexpr const char *BENCH_TEXTS_BOTH = "text_e=1\ntext_s=1\n";

// Makes the install with these text-language lines of the registry and
// starts the game up to its loop; skips the benchmark with the reason and
// returns "" when it cannot.
std::string benchGameStart(benchmark::State &state, const char *texts = BENCH_TEXTS_ENGLISH);
// Ends the game and removes the install.
void benchGameEnd(const std::string &dir);
