// Keys that take the real game from its title to a computer match and
// through it: the match item's "Match", both sides left to the computer,
// the first teams right of team 0 and their kits, the settings, the team
// plan's help and the pre-match menu's kick-off; in the match, the break
// menu goes on at half time and quits at the end.  One call a frame,
// before the frame runs.
//
// The match-frame benchmark's run and the test that checks it against the
// game's own run of the same match share these keys, the counted clock and
// the frame loop, so both play the same frames.
#pragma once

#include <cstdint>
#include <functional>

struct GfxClock;

void matchDriveReset();
void matchDriveFrame();
// The match mode has started since the reset.
bool matchDriveStarted();

// The limiter's clock of the run: a counter that moves only when the game
// sleeps, so the frames run back to back and every run paces the same.
// matchDriveReset sets it back to 0.
const GfxClock *matchDriveClock();

// Runs the game's frames with the keys from the game's start until the
// match has ended, `enough` says so before a frame, the game's loop stops
// or the match is not reached within a boot's frames.
void matchDriveRun(const std::function<bool()> &enough);
