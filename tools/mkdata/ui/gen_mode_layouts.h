// Layout text of the main menu's mode-select screen (a member of the
// language layout pack): the carousel of nine items on their 90-frame
// tracks, their highlights, names and titles, the entry's frame and the
// list frames.
#pragma once

#include <string>

std::string modeSelectLayoutText();
