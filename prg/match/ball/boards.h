// The ball against the pitch-side boards, and the wet pitch.
//
// ballBoardsCollide acts only when the ball's move of this frame crosses a
// board from the pitch side, so it is safe to run in every phase: the ball
// update runs it every frame (in play after the goal-line outcome), and a
// ball whose goal-line decision is suspended (offside window, pending foul,
// after a throw-in) still cannot leave through the boards.
#pragma once

#include <cstdint>

// Bit 0: the pitch is wet (latched when play starts).  Kept with the match
// records (hashed, copied by the snapshot).
extern uint32_t ballPitchFlags;

void    ballBoardsCollide();
// Clears the flags and sets the wet bit when the venue's weather effect is on.
void    ballPitchWetLatch();
int32_t ballPitchWet();
