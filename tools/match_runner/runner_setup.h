// The match runner's set-up, shared with the whole-match benchmark: the
// match records, two teams of the generated database in a kick-off shape,
// their ability words behind the match flow's player-record service, the
// seeded match random channel, and one displayed frame of play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/match_standin/setup.h"

struct RunnerSetup {
    uint32_t seed = 1;
    int      fps = 60;
    int      fast = 0;
    int      motions = 0;   // load the motion catalogue (the fixed banks) and stand everyone in motion 0
    // The camera director in place of the recording stand-in's switch: its
    // CameraState (reset, camera kind 2) in the snapshot and the hash; the
    // caller runs camPlayFrame after each tick, as the match flow does.
    int      director = 0;
    StandinSetupOptions fixture = standinSetupDefaults();   // teams, length, extra time, goal rule, match type
};

// A file of the motion catalogue as the set-up sees it: its bytes stay
// where the source keeps them (built in memory, or a mapped cache file)
// for the life of the process, 4-aligned, so the fixed banks are installed
// from them without a copy.
struct RunnerMotionFile {
    uint32_t       fileId;
    int            bank;   // the bank the file loads into
    int            set;    // motion set number, -1 for a fixed bank
    const uint8_t *data;
    size_t         size;
};
// Where the motion catalogue comes from: built by motBuildContent unless
// set (the runner sets its cache, runner_cache.h).  It is fetched once per
// process.
using RunnerMotionSource = bool (*)(std::vector<RunnerMotionFile> *files, std::string *err);
void runnerMotionSourceSet(RunnerMotionSource source);
// Fetches the catalogue from the source now, if this process has not yet
// (the set-up fetches it otherwise); false with a message on stderr.
bool runnerMotionsFetch();
// The views of a catalogue built in memory, which the caller keeps.
struct MotContentFile;
void runnerMotionViews(const std::vector<MotContentFile> &built, std::vector<RunnerMotionFile> *files);

// Sets everything up; false (with a message on stderr) when the database,
// the venue data or the motion catalogue does not install.
bool runnerSetup(const RunnerSetup &opt);
// The names of the two teams.
const char *runnerTeamName(int side);
// Shows the 23 actors (their motion instances live), as the match set-up
// does for the players on the pitch; scenarios and the benchmark start so.
void runnerActorsShow();
// With `on` set, a phase of the match scene that has no handler yet runs a
// stand-in frame of play in its place: the actor update, then the ball
// step.  Off by default (and after runnerSetup).
void runnerPhaseStandIn(int on);
// The frame-rate control the set-up registers as the scene hook, and the
// routine the scenes last selected (0 after a scene, 1 during one).
void    runnerFrameRateControlSet(int32_t routine);
int32_t runnerFrameRateControl();
