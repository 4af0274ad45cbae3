// Commands of the runner's scripts that set up a shot: put an actor or the
// ball somewhere, give the ball an owner, kick it.  The runner's script
// reader looks a line's COMMAND up in this table and hands over its ARGS
// (integers); tests call the same entries directly.
//
//   place ID X Z [FACING]    actor ID (0-22) to (X, Z), standing, facing
//                            FACING (Angle16, default his play direction)
//   ball X Y Z               the ball at rest at (X, Y, Z); Y 0 = on the ground
//   owner ID                 ballOwnerId = ID (0 = nobody)
//   kick ID DIR SPEED LIFT [SPIN]
//                            actor ID (1-22) strikes the ball toward DIR
//                            (Angle16) at SPEED (0-65535) with LIFT (-64..64,
//                            steps of 188 upward), then the ball's spin is
//                            SPIN when given
#pragma once

#include <cstddef>
#include <cstdint>

struct StandinScriptCommand {
    const char *name;
    int32_t     minArgs;
    int32_t     maxArgs;
    // 0 when an argument is out of range (the line is refused), else 1.
    int32_t (*run)(const int32_t *args, int32_t count);
};

extern const StandinScriptCommand standinGoalCommands[];
extern const size_t standinGoalCommandCount;

// The entry named name, or null.
const StandinScriptCommand *standinGoalCommandFind(const char *name);
