// The match runner's command line: its options with their defaults, the
// usage text, and the parse that takes them or refuses one with a clear
// line on stderr.
#pragma once

#include <cstdint>

#include "tools/match_standin/setup.h"

struct RunnerOptions {
    uint32_t seed = 1;
    uint32_t maxFrames = 0;         // 0: to the final whistle
    uint32_t stallFrames = 3000;
    int32_t  stopOnPhase = -1;
    uint32_t hashEvery = 0;
    uint8_t  effects = 0;
    int      fps = 60;
    int      fast = 0;
    const char *padsFile = nullptr;
    const char *scriptFile = nullptr;
    const char *traceList = nullptr;
    int traceRestarts = 0;
    uint32_t matches = 0;
    bool     check = false;    // --check: the batch of --matches against the range table
    uint32_t jobs = 1;         // --jobs: processes that play a --matches batch side by side
    uint32_t cpuMatches = 0;
    StandinSetupOptions fixture = standinSetupDefaults();
    uint32_t rollSpeed = 0;    // --roll: non-zero runs the ball roll alone
    bool     events = false;
    bool     stats = false;
    bool     act = false;      // --act: acting puppets
    bool     oneTeam = false;  // --one-team: the first team on both sides, as --matches plays
    bool     idle = false;     // --idle: nobody touches the ball
    uint32_t restoreSpan = 0;   // --restore-check N[:M]
    uint32_t restoreEvery = 0;
    const char *install = nullptr;   // --install DIR: the database of its data set
    const char *netMode = nullptr;   // --net host|client
    const char *netLog = nullptr;    // --net-log FILE
    int32_t  commentary = -1;  // --commentary L: the commentary in language L (0-5), logged
};

extern const char RUNNER_USAGE[];

// 0 when the command line is taken, else the usage status after one line
// on stderr naming the argument and why.
int runnerParseArgs(int argc, char **argv, RunnerOptions *opt);
