// Keys that take the real game from its title to a computer match and
// through it: the match item's "Match", both sides left to the computer,
// the first teams right of team 0 and their kits, the settings, the team
// plan's help and the pre-match menu's kick-off; in the match, the break
// menu goes on at half time and quits at the end.  One call a frame,
// before the frame runs.
#pragma once

#include <cstdint>

void matchDriveReset();
void matchDriveFrame();
// The match mode has started since the reset.
bool matchDriveStarted();
