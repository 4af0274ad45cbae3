// The costing of the match's play frames, as the match-frame benchmark
// (game_bench) takes it and as the boot test checks it against its own
// counts: installed on the game's present hook, its frame-jobs service and
// the match mode's handler, so the game itself runs unchanged.  A frame
// runs from the end of one present to the end of the next and is kept when
// the match mode is in its play state at its present; the first present
// after the start only starts the clocks.
//   cpu      CPU ms of the whole process (the game's thread and the
//            software renderer's, the file reader's and the mixer's)
//   sim      CPU ms of the game's thread in the match mode's step
//   draw     CPU ms of the game's thread in the frame jobs
//   driver   the present on the game's thread and every other thread
//   draws, states, triangles   the device's own counts (gdGlStats)
// and, through tests/game/match_scenes.h, the scene and the counts by job.
#pragma once

#include "tests/game/match_scenes.h"

#include <vector>

// Puts the costing on the hooks, from no frames; countFill: the fragments
// written are counted too (see sceneJobsInstall).
void matchCostStart(bool countFill);
// Takes it off the hooks again; the frames stay.
void matchCostStop();
const std::vector<FrameCost> &matchCostFrames();
// Whether the frame being presented now is a play frame of the match.
bool matchCostPlaying();
