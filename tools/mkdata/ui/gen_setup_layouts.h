// Layout texts of the front end's set-up screens, shared by the language
// pack's members and the plain layouts of the other modes.
#pragma once

#include <string>

// The setting list: 12 animations with the boxes and text slots the list
// code indexes (rows 20 high, 14 shown).
std::string setupListLayoutText();
// The controller set-up: the row (eight frames), the side icons, the cursor.
std::string setupControllerLayoutText();
