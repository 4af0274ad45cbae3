// Frames no check looks at, in the whole-game runs: each frame still runs
// whole (the game's code, the device's calls, its state and its counts),
// but the software rasteriser fills no pixel and clears nothing, which was
// most of the CPU time of a run of thousands of frames.  Only for the rest
// of a run whose pictures are all read: the device's own bookkeeping of
// what its targets hold (held clears and draws) no longer matches their
// pixels.  Call it once a frame, between frames: a new context starts
// drawing again.
#pragma once

void gameFramesUnseen(bool unseen);
