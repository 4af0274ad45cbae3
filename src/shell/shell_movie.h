// The attract cycle's opening movie, played through the graphics engine's
// movie player (gfx/gfx_movie.h).
#pragma once

// Volume 0.7 and the middle two thirds of the render area.
void sysMovieSetup();
// Plays "opmov" from the data folder to its end inside this one frame step,
// unless a button pressed during the logo screens is still latched (the
// latch is cleared instead).  Any newly pressed button on pad ports 0-7
// stops it; a quit request seen meanwhile ends the program after the frame.
// A missing or unplayable file is skipped without a word.
void sysMoviePlay();
