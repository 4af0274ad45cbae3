// Operations of other subsystems the stoppage scenes call; stop_pending.cpp
// stands in until their owners build them.
#pragma once

#include <cstdint>

#include "prg/motion/actor.h"

struct SceneActor;


// The goal-kick scene's ball fetch by the last toucher: 1 when he goes for
// the ball.
int32_t  phsBallFetchStart(SceneActor *actor);

// The scripted corner shot of a quadrant 0-3 from the script set of motion
// 1456 (set 0) or the other (1), for a number of frames.
void     camMatchScriptShot(int32_t quadrant, int32_t set, int32_t frames);
