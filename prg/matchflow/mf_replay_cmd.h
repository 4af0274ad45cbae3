// The command list's instant replay (mf_replay_cmd.cpp): refused while the
// replay ring holds no frame; otherwise the list hides, the match plays
// its replay phase with the instant kind, and the list returns when it ends.
#pragma once

#include <cstdint>

struct UiTask;

struct ReplayCommand {
    uint8_t savedKind;   // the replay kind byte before the instant replay
    UiTask *task;
    int32_t step;        // 0 hold, 1 wait for the phase to end, 2-4 settle
};

int32_t mflReplayOpen(int32_t controller, int32_t button, int32_t mode, int32_t id);
// The running instant replay (null while none).
ReplayCommand *mflReplayCommand();
