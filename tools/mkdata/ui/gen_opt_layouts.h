// Layout texts of the options item's screens, shared by the language
// pack's members and the plain layouts of the other modes.
#pragma once

#include <string>

// The game options: the body with the four rows' labels and three values,
// the cursor bar and its pulsing edge (four places each), a frame.
std::string optGameLayoutText();
// The sound options: body, backing and strip each with two frames (all
// seven rows, and without the output row), the cursor bar and its edge
// (seven places each).
std::string optSoundLayoutText();
// The user profiles: the list of eight names, its cursor bar and edge
// (eight places each) and three frames.
std::string optProfilesLayoutText();
