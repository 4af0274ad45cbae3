// The real game started headless for the game benchmarks: a temporary
// install over the build's data set (English only, windowed defaults,
// 800x600), the game's own wiring, and its window.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

// Makes the install and starts the game up to its loop; skips the
// benchmark with the reason and returns "" when it cannot.
std::string benchGameStart(benchmark::State &state);
// Ends the game and removes the install.
void benchGameEnd(const std::string &dir);
